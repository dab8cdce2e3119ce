/*
 * Fills the staged tables that a note's print templates read, and picks the procedure and values
 * that stage its header. Item tables are read through `bnc` and staged tables written through
 * `bnc1`. The functions that update NOTAS FISCAIS need its row already staged under the note's
 * number; they never insert one, and their result tells whether a row was changed. The print lines
 * take another path: items are read in id order, given a line number, placed in one of three rows
 * held in memory, then inserted together in one transaction.
 */
#include "fiscal/note_print_record.h"

#include <QXmlStreamReader>
#include <array>
#include <vector>

#include "fiscal/ibscbs_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace fiscal {
namespace {

// The order is a contract: escreveproduto picks these by index and colunasdaimpressao lists them
// in this order. The closing blank belongs to the column name, so "LOTE" without one gives "LOTE1"
// while "ST " gives "ST 1".
const char* const PrefixosProduto[] = {"COD PROD ", "DESCRICAO PROD ", "LOTE",          "ST ",          "UND ",
                                       "QUANT ",    "VLR UNIT ",       "VALOR TOTAL ", "ALICOTA ICMS "};
const char* const PrefixosServico[] = {"COD SERV ",   "DESCRICAO SERVICO ", "UNID SERV ",
                                       "QUANT SERV ", "VLR UNIT SERV ",     "VALOR TOTAL SERV "};

QString coluna(const char* prefixo, int numero) { return QString::fromLatin1(prefixo) + QString::number(numero); }

// The print table and the column number of product line n (1 to 30) and
// of service line n (1 to 20).
std::pair<int, int> bandadoproduto(int n) { return {n <= 10 ? 0 : n <= 20 ? 1 : 2, n <= 20 ? n : n - 20}; }
std::pair<int, int> bandadoservico(int n) { return {n <= 5 ? 0 : n <= 15 ? 1 : 2, n <= 15 ? n : n - 15}; }

// The row of one print table, column by column as written.
struct LinhaPendente {
  // Both lists grow together in `escreve`, so the nth column always matches the nth parameter of
  // the INSERT.
  QStringList colunas;
  db::Params valores;
  // Takes the plain column name; the brackets are added here because the names hold blanks.
  void escreve(const QString& c, const QVariant& v) {
    colunas << QLatin1Char('[') + c + QLatin1Char(']');
    valores << v;
  }
};

QVariant nulo() { return QVariant(); }
QVariant dinheiro(db::Money v) { return QVariant::fromValue(v); }

// A text column of a product: an empty text gives `vazio`.
void textodoproduto(LinhaPendente& l, const QString& c, const db::Value& v, const QVariant& vazio, bool apara = false) {
  // A column skipped here is absent from the INSERT and takes the table's default, unlike an empty
  // text, which writes `vazio` explicitly. Emptiness is judged before the trim, so a text of
  // blanks alone does not become `vazio`.
  if (v.isNull()) return;
  const QString t = v.text();
  l.escreve(c, t.isEmpty() ? vazio : QVariant(apara ? t.trimmed() : t));
}

// The line total at the precision of amounts: Null when either factor is.
QVariant totaldalinha(const db::Value& quantidade, const db::Value& unitario) {
  if (quantidade.isNull() || unitario.isNull()) return nulo();
  return dinheiro(unitario.toMoney() * quantidade.toDouble());
}

// Reads the record set's current row and does not move it. The line total is the one column
// written in every case, Null included.
void escreveproduto(LinhaPendente& l, int n, const db::RecordSet& rs) {
  const db::Value quantidade = rs["QUANTIDADE"];
  const db::Value unitario = rs["VALOR UNITÁRIO"];
  textodoproduto(l, coluna(PrefixosProduto[0], n), rs["CODIGO DO PRODUTO"], nulo());
  textodoproduto(l, coluna(PrefixosProduto[1], n), rs["DESCRIÇÃO"], nulo());
  textodoproduto(l, coluna(PrefixosProduto[2], n), rs["LOTE"], nulo(), true);
  textodoproduto(l, coluna(PrefixosProduto[3], n), rs["ST"], QStringLiteral("00"));
  textodoproduto(l, coluna(PrefixosProduto[4], n), rs["UN"], QStringLiteral("UN"));
  if (!quantidade.isNull()) l.escreve(coluna(PrefixosProduto[5], n), quantidade.toDouble());
  if (!unitario.isNull()) l.escreve(coluna(PrefixosProduto[6], n), dinheiro(unitario.toMoney()));
  l.escreve(coluna(PrefixosProduto[7], n), totaldalinha(quantidade, unitario));
  const db::Value icms = rs["ALICOTA ICMS"];
  if (!icms.isNull()) l.escreve(coluna(PrefixosProduto[8], n), icms.toDouble());
}

// Unlike a product line, all six columns are written whatever the source holds, Null where it is
// null. An empty description is kept as it is and still brings the unit "UN", since the test is
// for null.
void escreveservico(LinhaPendente& l, int n, const db::RecordSet& rs) {
  const db::Value codigo = rs["CODIGO DO PRODUTO"];
  const db::Value descricao = rs["DESCRIÇÃO"];
  const db::Value quantidade = rs["QUANTIDADE"];
  const db::Value unitario = rs["VALOR UNITÁRIO"];
  l.escreve(coluna(PrefixosServico[0], n), codigo.isNull() ? nulo() : QVariant(codigo.text()));
  l.escreve(coluna(PrefixosServico[1], n), descricao.isNull() ? nulo() : QVariant(descricao.text()));
  l.escreve(coluna(PrefixosServico[2], n), descricao.isNull() ? nulo() : QVariant(QStringLiteral("UN")));
  l.escreve(coluna(PrefixosServico[3], n), quantidade.isNull() ? nulo() : QVariant(quantidade.toDouble()));
  l.escreve(coluna(PrefixosServico[4], n), unitario.isNull() ? nulo() : dinheiro(unitario.toMoney()));
  l.escreve(coluna(PrefixosServico[5], n), totaldalinha(quantidade, unitario));
}

// The note's items of a printed note's table: its number, status false,
// the company filter.
db::RecordSet itensimpressos(const db::Connection& bnc, const QString& tabela, const QString& numero,
                             const db::SqlCondition& empresa) {
  // The number goes first because its placeholder precedes the filter's. The filter's SQL is
  // appended straight after the status test, so it must bring its own leading AND, or be empty.
  db::Params p{numero};
  p += empresa.params;
  return bnc.query(QStringLiteral("SELECT * FROM [%1] WHERE [NUMERO NOTA] = ? AND status = FALSE%2 ORDER BY id")
                       .arg(tabela, empresa.sql),
                   p);
}

}  // namespace

// --- The print procedure --------------------------------------------------------------

QString procedimentodeimpressao(int tiponota, int numeroempresas) {
  QString base;
  switch (tiponota) {
    case 1:
    case 3:
      base = QStringLiteral("gravanfe");
      break;
    case 5:
      base = QStringLiteral("gravanfce");
      break;
    case 2:
    case 4:
      base = QStringLiteral("gravanfe1");
      break;
    default:
      return {};
  }
  // Zero companies count as one here and take the "a" variant.
  return numeroempresas > 1 ? base : base + QLatin1Char('a');
}

// Must be given the same `numeroempresas` as procedimentodeimpressao: above 1 both switch to the
// company variant, with four values instead of three.
common::ProcedureValues argumentosdeimpressao(int tiponota, const QString& numero, bool criacontas, int numeroempresas,
                                              const QString& cnpj) {
  const bool eletronica = tiponota >= 3 && tiponota <= 5;
  common::ProcedureValues v{QVariant(numero), QVariant(eletronica), QVariant(criacontas ? 1 : 0)};
  if (numeroempresas > 1) v.emplace_back(QVariant(cnpj));
  return v;
}

// --- The approximate tax ----------------------------------------------------------------

std::optional<ImpostoAproximado> impostoaproximado(const db::Connection& bnc, int tiponota, const QString& numero,
                                                   const db::SqlCondition& empresa) {
  QString tabela;
  bool status = false;
  switch (tiponota) {
    case 1:
    case 3:
      tabela = QStringLiteral("MOVIMENTOS VENDAS");
      status = tiponota == 3;
      break;
    case 2:
      tabela = QStringLiteral("MOVIMENTOS VENDAS1");
      break;
    case 4:
      tabela = QStringLiteral("MOVIMENTO VENDAS SERVICOS1");
      status = true;
      break;
    default:
      return std::nullopt;
  }
  // Same order as the placeholders: number, status, then the filter's own.
  db::Params p{numero, status};
  p += empresa.params;
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT COUNT(*) AS linhas, SUM(valoimpncm) AS valor, AVG(impncm) AS media FROM [%1] "
                               "WHERE [NUMERO NOTA] = ? AND status = ?%2")
                    .arg(tabela, empresa.sql),
                p);
  // An aggregate without GROUP BY returns a row even when nothing matches, so the line count tells
  // a note without lines from one whose figures are all null. The mean is not weighted: lines at
  // 10 and 20 percent give 15 whatever their amounts.
  if (rs.count() == 0 || rs["linhas"].toInt() == 0) return std::nullopt;
  ImpostoAproximado r;
  if (!rs["valor"].isNull()) r.valor = rs["valor"].toMoney();
  if (!rs["media"].isNull()) r.media = rs["media"].toDouble();
  return r;
}

bool gravaimpostoaproximado(const db::Connection& bnc1, const QString& numero, const ImpostoAproximado& imposto) {
  // A mean without a sum is not written either.
  if (!imposto.valor) return false;
  return bnc1.execute(QStringLiteral("UPDATE [NOTAS FISCAIS] SET valoimpncm = ?, media = ? WHERE [NUMERO NOTA] = ?"),
                      {dinheiro(*imposto.valor), imposto.media ? QVariant(*imposto.media) : QVariant(), numero}) > 0;
}

bool gravaibscbsnaimpressao(const db::Connection& bnc1, const QString& numero, const IbsCbsDaNota& ibscbs, db::Money mercadorias) {
  const db::Money acrescimo = ibscbs.acrescimo();
  if (acrescimo == db::Money()) return false;
  if (!bnc1.scalar(QStringLiteral("SELECT 1 FROM [NOTAS FISCAIS] WHERE [NUMERO NOTA] = ?"), {numero}).isValid()) return false;
  // The goods are rounded to cents before the addition: 100.004 with 1.50 on top gives 101.50. The
  // same amount goes to vNFTot and to the note's total, so the two agree.
  const db::Money apagar = mercadorias.rounded(2) + acrescimo;
  return bnc1.execute(QStringLiteral("UPDATE [NOTAS FISCAIS] SET vIBS = ?, vCBS = ?, vNFTot = ?, [VALOR TOTAL DA NOTA] = ? "
                                     "WHERE [NUMERO NOTA] = ?"),
                      {dinheiro(ibscbs.ibs), dinheiro(ibscbs.cbs), dinheiro(apagar), dinheiro(apagar), numero}) > 0;
}

// --- The NFC-e's QR code -------------------------------------------------------------------

QString qrcodedodocumento(const QByteArray& xml) {
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    r.readNext();
    // The name is compared without its namespace prefix and the first match ends the reading, so
    // damage later in the document goes unnoticed. Damage before it ends the loop and gives the
    // empty text.
    if (r.isStartElement() && r.name() == QLatin1String("qrCode")) return r.readElementText().trimmed();
  }
  return {};
}

// The status test matches the true that argumentosdeimpressao passes for mode 5; a staged printed
// note of the same number is left alone.
bool gravaqrcode(const db::Connection& bnc1, const QString& numero, const QString& qrcode) {
  return bnc1.execute(QStringLiteral("UPDATE [NOTAS FISCAIS] SET qrcode = ? WHERE [NUMERO NOTA] = ? AND status = ?"),
                      {qrcode, numero, true}) > 0;
}

// --- The print lines ----------------------------------------------------------------------

const char* const TabelasDeImpressao[3] = {"QUANTIDADE DE NOTAS", "QUANTIDADE NOTAS 1", "QUANTIDADE DE NOTAS2"};

QStringList colunasdaimpressao(int tabela) {
  QStringList c{QStringLiteral("NUMERO NOTA")};
  const int produtos = tabela == 1 ? 11 : 1;
  // First and last service column, both included. These bounds and `produtos` must follow
  // bandadoproduto and bandadoservico, or lines would be written to columns not listed here.
  const int servicos[2] = {tabela == 1 ? 6 : 1, tabela == 1 ? 15 : 5};
  for (int n = produtos; n < produtos + 10; ++n)
    for (const char* p : PrefixosProduto) c << coluna(p, n);
  for (int n = servicos[0]; n <= servicos[1]; ++n)
    for (const char* p : PrefixosServico) c << coluna(p, n);
  return c;
}

LinhasImpressas gravalinhasimpressao(const db::Connection& bnc, const db::Connection& bnc1, int tiponota, const QString& numero,
                                     const db::SqlCondition& empresa) {
  const bool seriea = tiponota == 2;
  std::array<LinhaPendente, 3> linhas;
  // Each row starts with the number, so all three tables receive a row even when the note has too
  // few items to reach them.
  for (LinhaPendente& l : linhas) l.escreve(QStringLiteral("NUMERO NOTA"), numero);

  LinhasImpressas r;
  {
    db::RecordSet rs = itensimpressos(bnc, seriea ? QStringLiteral("MOVIMENTOS VENDAS1") : QStringLiteral("MOVIMENTOS VENDAS"),
                                      numero, empresa);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      // The count stops at the form's limit and the rest is only tallied: 33 items give 30 in
      // `produtos` and 3 in `produtosfora`.
      if (r.produtos == ProdutosNoFormulario) {
        ++r.produtosfora;
        continue;
      }
      // The count is raised first, so it is the line number from 1: the 11th item goes to table 1,
      // column 11.
      const auto [tabela, n] = bandadoproduto(++r.produtos);
      escreveproduto(linhas[size_t(tabela)], n, rs);
    }
  }
  {
    db::RecordSet rs = itensimpressos(
        bnc, seriea ? QStringLiteral("MOVIMENTO VENDAS SERVICOS1") : QStringLiteral("MOVIMENTO VENDAS SERVICOS"), numero, empresa);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      if (r.servicos == ServicosNoFormulario) {
        ++r.servicosfora;
        continue;
      }
      const auto [tabela, n] = bandadoservico(++r.servicos);
      escreveservico(linhas[size_t(tabela)], n, rs);
    }
  }

  // Opened after all items are read, so a failed read leaves the previous staging untouched. The
  // deletes and the inserts stand or fall together.
  db::Transaction t(bnc1.database());
  for (const char* tabela : TabelasDeImpressao) bnc1.execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela)));
  for (size_t i = 0; i < linhas.size(); ++i) {
    const LinhaPendente& l = linhas[i];
    // One placeholder is made per column collected, so the statement's length varies with the
    // items: a table no item reached gets the note number alone.
    bnc1.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                     .arg(QLatin1String(TabelasDeImpressao[i]), l.colunas.join(QStringLiteral(", ")),
                          QStringList(l.colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                 l.valores);
  }
  t.commit();
  return r;
}

}  // namespace fiscal
