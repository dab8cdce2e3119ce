#pragma once
// One build of an NF-e or NFC-e, as its stages share it: the saved note
// read once from the tables the save wrote, the choices the note form
// hands over, the component object, the group texts made so far and the
// values one stage leaves for the next. The stages run in the order of
// geraxmlnfe (geranfe.h); each returns false when the build ends there,
// its notice left in `avisos` and the result set.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "company/tax_reform_record.h"
#include "fiscal/ibscbs_record.h"
#include "fiscal/nfe/geracao.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/fiscal/nfe/util.h"
#include "registers/register_values.h"

namespace db {
class Connection;
}

namespace fiscal {

// --- The saved rows ----------------------------------------------------------------------

// One stored row, column by column, read once: names match without regard
// to case, and a column the row lacks reads as null. isNull() keeps a
// column without value apart from an empty text. The rows of one read
// share their column names.
class RegistroNfe {
 public:
  RegistroNfe() = default;
  explicit RegistroNfe(const db::RecordSet& rs);  // the current row
  // Every row of the read, in its order.
  static std::vector<RegistroNfe> linhas(db::RecordSet& rs);
  // Every row a statement read (Database::select), in its order, each
  // taking its values from the read.
  static std::vector<RegistroNfe> linhas(db::Rows rows);

  const db::Value& operator[](const QString& coluna) const;
  bool temvalor(const QString& coluna) const { return !(*this)[coluna].isNull(); }
  bool temcoluna(const QString& coluna) const { return colunas_ && colunas_->count(coluna) > 0; }
  void define(const QString& coluna, const QVariant& v);

 private:
  // A column name's position, found without regard to case.
  struct SemCaixa {
    std::size_t operator()(const QString& s) const;
    bool operator()(const QString& a, const QString& b) const;
  };
  using Colunas = std::unordered_map<QString, std::size_t, SemCaixa, SemCaixa>;
  // The read's n column names (nome(i) the i-th); a later column of a
  // name takes its place.
  template <class Nome>
  static std::shared_ptr<Colunas> colunasdaleitura(int n, Nome nome);
  static std::shared_ptr<Colunas> colunasdaleitura(const db::RecordSet& rs);
  RegistroNfe(const db::RecordSet& rs, std::shared_ptr<Colunas> colunas);

  std::shared_ptr<Colunas> colunas_;  // shared by the rows of a read until one adds a column
  std::vector<db::Value> valores_;
};

// The note as it was saved: the header row of NOTAS (NF-e) or NFCE
// (NFC-e), the columns of the issuing company's EMPRESA row the document
// takes, the client of an NF-e and the item rows in the order the database
// returns them.
struct NotaNfe {
  // Read with the rows: the company's state code (null for a state not
  // listed), each item's nature taxable flag (null for a nature not
  // registered) and, on a note of a day that carries the IBS and CBS
  // groups, its product's classification (classificacaolida). A row made
  // otherwise has them looked up.
  static constexpr QLatin1StringView CodigoDoEstado{"__codigo do estado"};
  static constexpr QLatin1StringView NaturezaTributavel{"__natureza tributavel"};
  static constexpr QLatin1StringView ClassificacaoDoProduto{"__classificacao do produto"};

  int tiponota = 3;  // 3 NF-e (model 55), 5 NFC-e (model 65)
  RegistroNfe cabecalho;
  RegistroNfe empresa;
  std::optional<registers::Cliente> cliente;  // NF-e only; none when not registered
  std::vector<RegistroNfe> itens;
  // The tax-law settings' count of changes, read with the header
  // (company::alteracoesdareforma); none for a note made otherwise.
  std::optional<qint64> alteracoesreforma;
  // Read with the items' product classifications: those of the natures
  // of the items and of the note, by code.
  std::optional<QHash<QString, std::optional<ClassificacaoIbsCbs>>> classificacoesdasnaturezas;
};

// --- The line in hand ---------------------------------------------------------------------

// The product data of one line, named after the tags of its group; set
// again for every item.
struct LinhaNfe {
  int nitem = 0;  // 1 for the first item
  QString nfecprod, nfecean, nfexprod, nfencm, nfecest;
  QString nfecativsn;  // the item's activity in the Simples, where the note gives it
  int nfecfop = 0;
  QString nfeucom;
  double nfeqcom = 0, nfevuncom = 0;
  db::Money nfevprod;
  QString nfeceantrib, nfeutrib;
  double nfeqtrib = 0, nfevuntrib = 0;
  db::Money nfevfrete, nfevseg, nfevdesc, nfevoutro;
  int nfeindtot = 1;
  QString nfedi;  // the import-declaration group
  QString nfexped;
  int nfenitemped = 0;
  db::Money nfevmercadoria;  // the goods value: 0 for a service line
  bool servico = false;
  QString nfeprod;  // the product group the component returned

  // -- Foreign trade of the line --
  QString nfeii;  // the import-tax group (II) of an import, for the item's tax group

  // -- Taxes of the line --
  // The ISS figures of a service line: base (its total), rate and value.
  db::Money nfevbciss, nfeviss;
  double nfealiqiss = 0;
};

// --- What the stages hand on ----------------------------------------------------------------

// The recipient's values the later groups reuse.
struct DestinoNfe {
  QString uf;
  int idDest = 1;  // 1 inside the state, 2 interstate, 3 abroad
  QString cMun;    // the recipient's municipality code
  QString indISS = QStringLiteral("2");
  QString cPais = QStringLiteral("1058");
  bool estrangeiro() const { return cPais != QLatin1String("1058"); }
};

// One line's shares of the note's amounts, each to the cent: the shares
// of each amount add up to it exactly.
struct RateioNfe {
  db::Money frete, seguro, outras;  // by quantity
  db::Money desconto;               // the line's own discount, or its share of the products discount by value
  // The note's PIS and COFINS and their bases, by value.
  db::Money basepis, pis, basecofins, cofins;
};

// The interstate sharing of a sale to a final consumer of another state,
// summed over the items that carry it (the rates as the last item gave them,
// the destination's the highest), for the note's header.
struct PartilhaNfe {
  bool itens = false;  // some item carries it
  db::Money vBCUFDest, vBCOpeInter, vICMSOpeInter;
  double pFCPUFDest = 0, pICMSUFDest = 0, pICMSInterPart = 0;
};

// The PIS or COFINS of the note as its items carry it: base, rate and
// amount before they are shared out.
struct Contribuicao {
  db::Money vBC;
  double aliquota = 0;
  db::Money valor;
};

// Sums kept over the items, of the values each item prints.
struct SomasNfe {
  db::Money baseicms, valoricms, basest, valorst, produtos, frete, seguro, desconto, impostoimportacao, ipi, pis, cofins;
  db::Money iss, tributos, desoneracao;
  db::Money partilhadestino, partilhaorigem;
  // The ICMS base and value the lines keep, whatever their groups print:
  // the note's stored figures agree with these (baseicms and valoricms
  // sum only the groups that carry them, the totals written).
  db::Money baseicmslinhas, valoricmslinhas;

  // -- Sums of the item taxes --
  db::Money outros;      // other costs (vOutro of the lines)
  db::Money servicos;    // product values (vProd) of the service lines with an ISS base
  db::Money baseiss;     // ISS bases of those lines (iss holds their ISS)
  db::Money fcpdestino;  // FCP of the destination state (vFCPUFDest)
  // The IBS and CBS of the items summed (base, state's and municipality's
  // IBS, their sum, CBS), and the items' values (vItem).
  db::Money baseibscbs, ibsuf, ibsmun, ibs, cbs, valoresdositens;
  db::Money ibssimples, cbssimples;  // the Simples' amounts (gTribSN)

  // PIS and COFINS as the item groups carry them, summed: over the goods
  // lines (pisitens, cofinsitens) and over the ISS lines (pisservicos,
  // cofinsservicos). Each item carries its share of the note's figures.
  db::Money pisitens, cofinsitens, pisservicos, cofinsservicos;
  // The service boxes the ISSQN groups carried: the form's deductions,
  // other retentions, discounts and ISS withheld once a line with an ISS
  // base was built, else 0.
  db::Money deducoes, outrasretencoes, descontoincondicionado, descontocondicionado, issretido;
};

struct MontagemNfe {
  MontagemNfe(const db::Connection& bnc, NotaNfe nota, EscolhasNfe escolhas)
      : bnc(bnc), nota(std::move(nota)), escolhas(std::move(escolhas)) {}

  const db::Connection& bnc;
  NotaNfe nota;
  EscolhasNfe escolhas;
  ::nfe::Util componente;

  // The step in hand, for the error report.
  int passo = 0;
  // Set by a stage that ends the build: 0 for an unsaved note or a missing
  // client, none for every other stop.
  std::optional<int> resultado;
  // The refusals and failed steps met, in order, for the form to show.
  std::vector<common::Aviso> avisos;

  // The issuer, its state and municipality codes.
  int cUF = 0;
  QString cMunFG;
  // The access key, its numeric code (without leading zeros) and check digit.
  QString chave, codigonumerico;
  int digito = 0;
  // The payment indicator of the identification values: 1 with a first
  // or second instalment term, else 0; the payment group carries it.
  int indPag = 0;
  int modelo() const { return nota.tiponota == 5 ? 65 : 55; }

  DestinoNfe destino;
  SomasNfe somas;
  // The shares of the note's amounts, one per item in item order.
  std::vector<RateioNfe> rateio;
  db::Money totalnota;
  db::Money vnftot;  // what the customer pays, as the total group carries it
  db::Money vnf;     // the document's total (vNF)

  // The group texts.
  QString emitente, referencia, identificacao, destinatario;
  std::vector<QString> detalhes;  // one per item, in item order
  QString exporta;                // the note's export group
  QString total, transporte, adicionais, cobranca, pagamento;
  QString documento;

  // -- Issuer, references, key, identification and recipient --
  // The recipient's state-registration indicator as the recipient group
  // received it ("9" for an NFC-e).
  QString indIEDest;

  // -- Item product data and foreign trade --
  // The nature's taxable flag (flagsnatureza element 0) as the last item's
  // nature lookup left it: a nature without the flag counts as taxable, and
  // an item whose nature is not registered leaves it as it was.
  bool tributavel = true;
  // The natures looked up so far, by text: the taxable flag of a
  // registered one, none for a text without nature.
  std::map<QString, std::optional<bool>> naturezas;
  // Whether the data folder holds cest.dap (the items then carry their
  // CEST), looked for once per build.
  std::optional<bool> comcest;

  // -- Item taxes --
  // The interstate ICMS rate of the recipient's state, looked up in
  // ALICOTAS when first needed; 7 where the table gives none.
  std::optional<double> aliquotainterestadual;
  // The origin of each item's product ("0" national), by product code:
  // every item's read with the first item's taxes.
  std::map<QString, QString> origens;
  PartilhaNfe partilha;

  // -- The consumption taxes of the note's date (reformanfe) --
  company::ReformaTributaria reforma;
  bool comibscbs = false;           // the items carry IBSCBS, the note IBSCBSTot and vNFTot
  bool semcontribuicoes = false;    // no PIS or COFINS charged: their groups at zero
  bool tributosnototal = false;     // the customer pays the IBS and CBS on top
  company::PeriodoIbsCbs aliquotas;  // the rates of the note's date
  std::vector<ClassificacaoIbsCbs> classificacoes;  // one per item, in item order
  // The issuer's way with the IBS and CBS on the note's day, its option
  // (tpRegimeIBSCBS, written where `comopcao`), its effective rates inside
  // the Simples and each item's activity there (where `comatividade`).
  RegimeIbsCbs regime = RegimeIbsCbs::Nenhum;
  int opcaoregime = 0;
  bool comopcao = false, comatividade = false;
  company::PeriodoSimples simples;
  std::vector<QString> atividades;
  std::vector<::nfe::Util::IbsCbs> ibscbsitens;     // the items' figures as built, in item order
  std::vector<std::optional<db::Money>> vprodsitens;  // beside them, each vProd that holds its IBS and CBS

  // -- Totals, transport, billing and the document --
};

// --- Shared by the stages --------------------------------------------------------------------

// A stage's refusal into m.avisos: the message with the exclamation
// icon, titled titulomsg unless another title is given.
void avisanfe(MontagemNfe& m, const QString& texto, const QString& titulo = {});
// The value of a column the build cannot go without; a column without
// value throws error 94, "Uso inválido de Nulo".
const db::Value& exigido(const RegistroNfe& r, const QString& coluna);
// The note's PIS ("PIS") or COFINS ("COFINS") over its services total (a
// total without value counts as 0): above zero with services above zero,
// the services total, the rate that gives the amount, and the amount; a
// PIS above zero without services keeps the services total as base.
Contribuicao contribuicaodanota(const RegistroNfe& cab, const QString& coluna);
// Whether the note is an import (a recipient abroad, the note's import
// flag set).
bool importacao(const MontagemNfe& m);
// Whether each line's value holds its IBS and CBS: a note with them paid
// on top that is not an import.
bool tributosnalinha(const MontagemNfe& m);
// Stores each item's IBS and CBS as built on its saved line (found by its
// id; a line without one is left).
void gravaibscbsdaslinhas(MontagemNfe& m);
// Stores the columns on the note's saved header row (number, status of its
// type and company filter, values bound) and in the build's copy of it.
void gravanocabecalho(MontagemNfe& m, const std::vector<std::pair<QString, QVariant>>& colunas);

// --- The stages, in build order ---------------------------------------------------------------

// Before the items: the note's freight, insurance, other costs, products
// discount, PIS and COFINS shared out over its lines (m.rateio).
void rateianota(MontagemNfe& m);

// The issuer, the client of an NF-e, the references, the key, the
// identification and the recipient.
bool cabecalhonfe(MontagemNfe& m);
// The day whose law the note follows: its emission's, else today.
QDate diadanota(const NotaNfe& n);
// Before anything is written: which law the note's date follows, and for a
// note with the IBS and CBS the rates of its date and each item's
// classification; false after the refusal, in words.
bool reformanfe(MontagemNfe& m);
// One item: its product data and foreign trade.
bool produtodoitem(MontagemNfe& m, const RegistroNfe& item, LinhaNfe& linha);
// The line's product group (linha.nfeprod) from its product data, with the
// CEST where the data folder holds cest.dap; on a note whose lines hold
// their IBS and CBS, made by the taxes' step once the line's value is known.
void grupodoproduto(MontagemNfe& m, LinhaNfe& linha);
// One item: its ICMS, other taxes and the item group into m.detalhes.
bool impostosdoitem(MontagemNfe& m, const RegistroNfe& item, LinhaNfe& linha);
// After the items: totals, transport, additional information, billing
// and payment.
bool totaisnfe(MontagemNfe& m);
// The document text from the groups (m.documento).
bool documentonfe(MontagemNfe& m);

}  // namespace fiscal
