#pragma once
// The rules of a note's import from the documents it bills (Formagrade):
// which rows of a quote, a topic quote or an order's withdrawn parts are
// loaded into the item entry, the instalment days a quote's payment terms
// give. Nothing here shows or asks anything.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/money.h"

namespace db {
class Connection;
}  // namespace db

namespace registers {
struct Produto;
}  // namespace registers

namespace fiscal {

// --- What a row is loaded by ---------------------------------------------------------

// The source of the import: 1 the lines of the quote (or picked quotes), 3
// the parts withdrawn for its order; any other value loads nothing.
inline constexpr int ImportaOrcamento = 1;
inline constexpr int ImportaPecas = 3;

// How the quote keeps its lines (0 plain, 1 a topic quote's equipment rows,
// 2 plain lines all taken), the removal options in force (encontrado: the
// services earlier notes of the quote hold; situacaoform: their products)
// and the kind of note.
struct RegraImportacao {
  int indice = ImportaOrcamento;
  int modotopicos = 0;
  bool encontrado = false;
  bool situacaoform = false;
  int tiponota = 0;
};
// How many times a source row is loaded into the item entry (0, 1 or 2;
// a row loaded twice is still added once). A null code fails every test
// on it; "1" a service, "6" an extra service, "L" a code without a
// register row, compared exactly except where the short-code rule upper
// cases. naservico and noproduto look the line up among the items earlier
// notes of the quote hold, only where the rules ask.
int cargasdalinha(const RegraImportacao& r, const std::optional<QString>& codigo, const std::function<bool()>& naservico,
                  const std::function<bool()>& noproduto);

// --- The rows an import takes --------------------------------------------------------

// One source row as the item entry reads it, each value null as it comes:
// for a quote line SERVICO, DESCRICAO, unitario, QUANTIDADE, DESCONTO,
// ORIGINAL and REQUISICAO.
struct LinhaImportada {
  std::optional<QString> servico, descricao, requisicao;
  std::optional<db::Money> unitario, original;
  std::optional<double> quantidade, desconto;
};
// The letters of the kinds the ticked removal boxes leave out, the boxes
// given in the order C, D, F, A, G, B.
QStringList tiposfora(const std::array<bool, 6>& marcadas);
// The lines of the quotes a note bills, merged per code and description,
// the kinds of `fora` and the expense lines left out.
std::vector<LinhaImportada> linhasimportadas(const db::Connection& bnc7, const QStringList& orcamentos, const QStringList& fora);
// The topics of a topic quote as lines, in their numbers' order: the
// topic's code, description, requisition, quantity and value.
std::vector<LinhaImportada> topicosimportados(const db::Connection& bnc7, const QString& orcamento);
// Whether the service items (servicos) or the product items of the notes
// saved earlier from the quote hold anything of it; with a line, that
// code and description (null as empty text). The company filter applies.
struct LinhaAnterior {
  std::optional<QString> codigo, descricao;
};
bool nanotaanterior(const db::Connection& bnc, bool servicos, const QString& pedido,
                    const std::optional<LinhaAnterior>& linha = std::nullopt);

// --- The quote's header ----------------------------------------------------------------

// The number at the start of a text: blanks, tabs and line feeds anywhere
// ignored, an optional sign and digits with "." as the decimal point; 0
// when it starts with none.
double numeroinicial(const QString& texto);
// The days of the first four instalments that the payment terms give, in
// the order t(12), t(7), t(9), t(40); none where a box keeps its text. The
// terms split at "," when they hold one, else at "/", else at blanks:
// "30/60/90" gives 30, 60, 90; "28 DDL" gives 28, 0; "30//60" 30, 0, 60.
std::array<std::optional<double>, 4> prazosdascondicoes(const QString& condicoes);


// --- An imported line's figures -----------------------------------------------------

// The prices of a quote line in the item entry: the price before the
// discount (m(66)), the unit price (m(16)) and the discount (m(31), none
// where it keeps what it holds). A price before the discount that is
// missing or below the unit price gives way to it, and the discount goes.
struct PrecosImportados {
  db::Money original;
  db::Money unitario;
  std::optional<double> desconto;
};
PrecosImportados precosdalinha(const std::optional<db::Money>& original, const std::optional<db::Money>& unitario,
                               const std::optional<double>& desconto);
// The ICMS rate of the line (m(7)) by its tax situation's own rate: the
// state's rate, or 0 for a situation without ICMS. None when the line
// keeps its rate: no such situation, or a nature without ICMS (which
// zeroes the note's rate, `aliquotaicms`).
std::optional<double> aliquotadalinha(bool situacaoexiste, const std::optional<double>& aliquotasituacao, bool tributavel,
                                      double& aliquotaicms);
// The quantity of a withdrawn part: 1 for none, zero or less.
double quantidadedapeca(const std::optional<double>& quantidade);

// --- A withdrawn part as a product line ------------------------------------------------

// The PECAS row of the part: its product code, description, batch and
// quantity fitted, each null as the row may hold it.
struct PecaImportada {
  std::optional<QString> codigo, descricao, lote;
  std::optional<double> quantidade;
};
// The client's state's ICMS-ST figures, percent, and the company's regime.
struct ImpostosPeca {
  double aliquotaicmsst = 0, fatoricmsst = 0, creditoicms = 0;
  bool empresaepp = false;
};
// The item entry of the part's line; none where a box keeps what it holds.
struct ItemPeca {
  QString codigo, descricao, lote;
  double quantidade = 1;
  db::Money unitario, original;
  std::optional<QString> situacao;  // the tax situation to choose in Combo4
  bool semncm = false;              // the product lacks its NCM: the user is warned
  std::optional<QString> ncm;
  std::optional<double> impostoncm;  // the NCM's approximate tax, percent
  std::optional<db::Money> valorncm;
  std::optional<QString> gtin;
  std::optional<double> aliquotast;
  std::optional<db::Money> basest, valorst;
  std::optional<double> aliquotaipi;
  std::optional<db::Money> baseipi, valoripi;
};
// The line of a withdrawn part: its product's price, tax situation, NCM
// and approximate tax (`ncm`: the NCM table's row, holding its rate or
// null; none without a row), GTIN, ICMS-ST (the price raised by the margin
// times the quantity, in the money format; the rate on it less the credit)
// and IPI (on the unit price alone; none for a small company). A part
// whose product is not registered gets prices of 0 and keeps the rest.
ItemPeca itemdapeca(const PecaImportada& p, const std::optional<registers::Produto>& produto,
                    const std::optional<std::optional<double>>& ncm, const ImpostosPeca& t);

// --- The import's writes -------------------------------------------------------------------

// Runs `linhas`, the import's writes of the note's working rows, as one
// unit on the connection's database: what they wrote is kept when they end
// and when they stop part-way, the error then reaching the caller, so the
// lines added before a Cancel or a failure stay.
void gravalinhasimportadas(const db::Connection& bnc1, const std::function<void()>& linhas);

}  // namespace fiscal
