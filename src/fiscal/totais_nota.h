#pragma once
// The note's totals from its working items (MOVIMENTO VENDAS NOTAS): the
// sums of the goods lines, the service lines in groups of the same taxable
// share and discount with their ISS, the description a service invoice
// carries of its lines, the note total with its federal retentions, and
// the instalment count of the payment terms. The item routine runs them
// after every line; the tax recalculation reuses the sums and the rules.
//
// Reads bind the note number, the note mode and the company filter; the
// amounts are Money, each line's value its price times its quantity to
// the ten-thousandth, and a total the sum of its lines' values.

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class RecordSet;
}

namespace fiscal {

// --- The sums of the working items ------------------------------------------------------

// The goods lines of the note summed; nothing where no line has a value
// (a note without goods lines has none at all).
struct SomaMercadorias {
  std::optional<db::Money> bcicm;
  std::optional<db::Money> vbcufdest;
  std::optional<double> picmsufdest;  // the largest rate
  std::optional<db::Money> icms;
  std::optional<db::Money> desconto;  // the lines' discount values (vdesconto)
  std::optional<db::Money> valoripi;  // the lines' IPI amounts
  std::optional<db::Money> valoricmsst;
  std::optional<db::Money> bcicmsst;
  std::optional<db::Money> subtotal;  // the lines' price times quantity
  std::optional<db::Money> despesas;  // the lines' freight, insurance and other costs
};
SomaMercadorias somamercadorias(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro);
// The same sums over the note's working items already read with every
// column (its grid's rows, of the mode, company and station).
SomaMercadorias somamercadorias(const db::RecordSet& linhasdanota);

// The service lines of one taxable share (PERCENTUAL) and one discount
// (DESCONTO): their value, their discount summed and their ISS, the value
// times the lines' mean of rate × share; nothing where no line gives one.
struct GrupoServico {
  std::optional<db::Money> iss;
  std::optional<double> desconto;
  std::optional<db::Money> subtotal;
};
// The groups in the order of their share, then their discount, nulls first.
std::vector<GrupoServico> gruposservicos(const db::Connection& bnc1, const QString& numero, int tiponota,
                                         const db::SqlCondition& filtro);
// The same groups over the note's working items already read whole.
std::vector<GrupoServico> gruposservicos(const db::RecordSet& linhasdanota);

// A service line as the description of a service invoice names it.
struct LinhaServico {
  QString descricao;
  double quantidade = 0;
  db::Money unitario;
  db::Money total;
};
// In the order the lines were entered.
std::vector<LinhaServico> linhasdeservico(const db::Connection& bnc1, const QString& numero, int tiponota,
                                          const db::SqlCondition& filtro);
// The lines one after another, CR LF between them: the quantity in three
// digits at least, a space and the description, with the unit price and
// the line total after them when comvalores. Every entry but the values of
// the last one cleaned of accents and signs (formatacampoalfa).
QString descricaodosservicos(const std::vector<LinhaServico>& linhas, bool comvalores);

// --- The totals ---------------------------------------------------------------------------

// What the totals take from the note beside its lines (its boxes as held).
struct EntradaTotais {
  int tiponota = 0;
  bool complementar = false;        // "2-NF-e complementar;": the products total is typed
  bool issretido = false;           // "Iss Retido"
  bool zerar = false;               // "Zerar": no ISS
  bool semisspf = false;            // no ISS for the natural-person client
  double limiteretencao = 0;        // a retained ISS below it is dropped; 0 none
  int decimais = 2;                 // of the money format the retentions are shown in
  db::Money produtos;               // m(5) as typed, kept for a complementary NF-e
  // The total a complementary NF-e keeps, as its user typed it (m(29));
  // none gives such a note its services alone.
  std::optional<db::Money> totaldigitado;
  db::Money descontoprodutos;       // m(24), kept when the lines give no discount
  db::Money frete, seguro, outras;  // m(11), m(12), m(13)
  // The service invoice's deductions m(40), other retentions m(41), INSS
  // m(42), conditional discount m(44), and its unconditional one m(43)
  // kept when the services are 0; m(17) the negotiated discount, percent.
  db::Money deducoes, outrasretencoes, inss, descontocondicionado, descontoincondicional;
  double descontonegociado = 0;
  // The federal retentions PIS, COFINS, CSLL, IRRF as held, and whether
  // they are computed (an NF-e, service invoice or NFC-e of a company on
  // actual profit with its value above 0, for a client not abroad) at the
  // rates given, percent.
  std::array<db::Money, 4> retencoes{};
  bool calcularetencoes = false;
  std::array<double, 4> aliquotasretencao{};
};

struct TotaisNota {
  // The goods.
  db::Money icms, bcicm, icmsst, bcicmsst, ipi, vbcufdest, produtos, descontoprodutos;
  double picmsufdest = 0;
  // The services and their ISS, not retained and retained.
  db::Money servicos, descontoservicos, iss, issretido;
  db::Money descontoincondicional;
  // The total before the federal retentions (their base), the retentions
  // (computed, or as held) and the note total.
  db::Money baseretencao;
  std::array<db::Money, 4> retencoes{};
  db::Money total;
};

// The goods totals, then the services with their ISS, then the note total:
// the goods' value less the products discount (for a complementary NF-e
// the total typed with the costs its lines carry), plus the services, and
// by the document: a service invoice less its deductions, discounts,
// retained ISS, INSS and federal retentions; any other plus IPI, freight,
// insurance, other costs and ICMS-ST less the retained ISS.
// The retentions are taken on the total before them, so a run repeated
// gives the same figures.
TotaisNota calculatotais(const SomaMercadorias& mercadorias, const std::vector<GrupoServico>& grupos, const EntradaTotais& e);

// --- The note's amounts over its goods lines ------------------------------------------------

// One line's shares of the note's freight, insurance and other costs.
struct DespesasLinha {
  db::Money frete, seguro, outras;
};
// The shares of the note's freight and insurance, when above zero, and of
// its other costs, of either sign, over its lines in proportion to their
// quantities (a line of no quantity or less shares nothing): each to the
// cent, and the shares of each amount add up exactly to it (db::apportion:
// the cents the rounding leaves go to the lines that lost most to it, the
// earlier of equals; with no line of a quantity the last takes the whole).
// The stored goods lines and the NF-e take their shares from here alone, so
// both carry the same: 10,00 over three lines of one is 3,34, 3,33, 3,33.
std::vector<DespesasLinha> despesasdaslinhas(db::Money frete, db::Money seguro, db::Money outras,
                                             const std::vector<double>& quantidades);
// The note's products discount ("Desc Peças") over its goods lines in
// proportion to their goods' value (a service line's weight is 0), each to
// the cent, the shares adding up exactly to it (db::apportion); all 0 where
// the discount is not above zero or some line has a discount of its own
// (`descontonaslinhas`: the lines keep theirs). The stored lines' ICMS
// base, the IBS and CBS base and the NF-e's items take their shares from
// here alone.
std::vector<db::Money> descontosdaslinhas(db::Money desconto, const std::vector<db::Money>& mercadorias, bool descontonaslinhas);

// What the recalculation spreads over the goods lines: the note's freight,
// insurance and other costs (m(11), m(12), m(13)), its products discount
// (m(24)), and for a complementary NF-e its ICMS base and value (m(1), m(0)).
struct EntradaRateio {
  bool complementar = false;  // every line takes the whole amounts and the note's ICMS
  db::Money frete, seguro, outras;
  db::Money descontoprodutos;  // shared by the recalculation alone (rateiadespesas)
  db::Money bcicm, icms;
};
// Writes on every goods line of the note, in the order of the lines, its
// shares of the freight, insurance and other costs (despesasdaslinhas, by
// quantity); its ICMS base, its taxable value (its own PERCENTUAL, null
// 100, of its price times quantity less its discount percentage) plus the
// shares less its share of the products discount (descontosdaslinhas, the
// discount counted once: the NF-e's item carries the same share as vDesc)
// when it has a rate and the shares are not below 0, 0 without a
// rate, holding no IBS nor CBS (apuraibscbsdositens puts them in where the
// state says so); and its ICMS, the base by its rate rounded once to the cent. One
// transaction, written only on the lines whose stored figures differ (none
// when none does); returns the goods lines.
int rateiadespesas(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro,
                   const EntradaRateio& e);
// The same spread over the note's working items already read whole (its
// grid's rows, as they stand); returns the lines it wrote.
int rateiadespesas(const db::Connection& bnc1, const db::RecordSet& linhasdanota, const QString& numero, int tiponota,
                   const db::SqlCondition& filtro, const EntradaRateio& e);

// The change of the cash handed over at the counter (an NFC-e's `valor
// recebido`) on the amount it pays: what the cash passes it by; none where
// no cash was given or it does not pass the amount. The change is no
// income: the instalments, the receivables and the cash book keep the
// amount, and the document's cash payment carries the cash with the change.
std::optional<db::Money> trocodacaixa(db::Money recebido, db::Money devido);

// An item's IPI (`valoripi`, the item's "Val IPI") under the note's IPI
// situation (`cstipi`, the box "CstIPI"): a situation whose group carries
// no amount (any but 00, 49, 50, 99) leaves the IPI out of the document's
// total, so an item that bills one is refused, the message naming both
// boxes; empty where the item may be saved.
QString recusaipidoitem(const QString& cstipi, db::Money valoripi);

// --- The total of an import note -------------------------------------------------------------

// The boxes an import note's total adds up.
struct EntradaImportacao {
  int tiponota = 0;
  db::Money frete, seguro, outras, ipi, produtos;
  std::array<db::Money, 4> retencoes{};  // PIS, COFINS, CSLL, IRRF
  db::Money descontoprodutos;            // m(24)
  db::Money descontoservicos;            // m(25), taken off an NF-e
  db::Money descontoincondicional;       // m(43), taken off any other note
};
// Freight, insurance, other costs, IPI, the retentions and the products,
// less the products discount and the NF-e's services discount (another
// note's unconditional one).
db::Money somaimportacao(const EntradaImportacao& e);
// The total that carries its ICMS inside: the sum over one less the rate
// (percent), to the ten-thousandth; error 11 (division by zero) at 100 %.
db::Money totalcomicms(db::Money soma, double aliquota);

// --- The instalments ----------------------------------------------------------------------

// The instalments of the payment terms of instalments 2 to 10: the first,
// and each term whose leading number ("." the decimal point) is above 0.
int contaparcelas(const std::array<QString, 9>& prazos);

}  // namespace fiscal
