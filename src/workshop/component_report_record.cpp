/*
 * Keeps component reports, each a heading in RELAT COMPONENTES and lines in RELAT COMPONENTES
 * DADOS joined by CODIGO. Saving a heading either draws a new number or works on the typed code,
 * and a refusal or conflict returns before the commit. Lines are added one at a time or in bulk
 * from the hose tests of an order, which can be repeated without doubling lines. For output, the
 * copies in mestre3 are emptied and then filled from mestre2.
 */
#include "workshop/component_report_record.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "workshop/discharge_test_record.h"

namespace workshop {
namespace {

const QString kCabecalho = QStringLiteral("RELAT COMPONENTES");
const QString kLinhas = QStringLiteral("RELAT COMPONENTES DADOS");
const QString kCodigo = QStringLiteral("CODIGO");

QString texto(const db::RecordSet& rs, int i) { return rs[i].isNull() ? QString() : rs[i].text(); }

// A typed code is saved in the numbering's lock, so that it never meets
// the same code numbered meanwhile, and in the turn of its key.
void turnodocodigo(const db::Connection& bnc3, const QString& codigo) {
  // The numbering comes before the key turn, as it does when gravacabecalho draws a number.
  // Opposite orders could leave two saves waiting for each other.
  db::lock_numbering(bnc3, kCabecalho, kCodigo);
  db::takeKeyTurn(bnc3, kCabecalho, {codigo});
}

// The order here must match the column list in insere() and `colunas` in gravacabecalho, since
// both pair values with columns by position.
db::Params valores(const CabecalhoRelatorio& c) {
  return {c.codigo, c.data, c.numeroos, c.codigocliente, c.nomecliente, c.referencia, c.observacao, c.titulo};
}

void insere(const db::Connection& bnc3, const CabecalhoRelatorio& c) {
  bnc3.execute(QStringLiteral("INSERT INTO [RELAT COMPONENTES] (CODIGO, [DATA RELATORIO], [NUMERO OS], [CODIGO CLIENTE], "
                              "[NOME CLIENTE], REFERENCIA, OBSERVACAO, TITULO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               valores(c));
}

QString textodiametro(const QVariant& v) {
  if (db::isNull(v)) return QString();
  // Gives a decimal comma and no thousands separator: 38.1 becomes "38,1". The result is cut, not
  // rounded, at six characters: 63.4567 is first "63,4567" and then "63,456".
  QLocale l(QLocale::Portuguese, QLocale::Brazil);
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(db::toDouble(v), 'g', 6).left(6);
}

}  // namespace

QString formatacodigo(const QString& codigo) {
  const QString t = codigo.trimmed();
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  // Text that is not a number, or is negative, comes back exactly as given, spaces included.
  // Otherwise five digits is a minimum width: " 42 " gives "00042" and "123456" stays whole.
  if (!ok || n < 0) return codigo;
  return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

QString proximocodigo(const db::Connection& bnc3) {
  db::Transaction tr(bnc3.database());
  const qint64 n = db::next_number(bnc3, kCabecalho, kCodigo);
  // The number is only shown, not reserved. Another station may take it first, which is why
  // gravacabecalho draws its own when saving.
  tr.rollback();
  return formatacodigo(QString::number(n));
}

std::optional<CabecalhoRelatorio> lecabecalho(const db::Connection& bnc3, const QString& codigo, db::LoadedRow* lido) {
  // Should a code occur twice, the row with the lowest key is read. gravacabecalho picks its row
  // by the same rule, so both work on the same one.
  db::RecordSet rs =
      bnc3.query(QStringLiteral("SELECT * FROM [RELAT COMPONENTES] WHERE CODIGO = ? ORDER BY [__chave] LIMIT 1"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  // `lido` is filled only when a row was found; otherwise the caller's value stays as it was.
  if (lido) *lido = db::loadedRow(rs);
  // The fields are taken by position from SELECT *, so the table's column order has to follow that
  // of the struct.
  return CabecalhoRelatorio{texto(rs, 0), texto(rs, 1), texto(rs, 2), texto(rs, 3),
                            texto(rs, 4), texto(rs, 5), texto(rs, 6), texto(rs, 7)};
}

bool existecabecalho(const db::Connection& bnc3, const QString& codigo) {
  return db::toInteger(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES] WHERE CODIGO = ?"), {codigo})) > 0;
}

GravacaoCabecalho gravacabecalho(const db::Connection& bnc3, CabecalhoRelatorio& c, bool codigoproposto, bool podegravar,
                                 bool podealterar, const std::optional<db::LoadedRow>& lido) {
  const GravacaoCabecalho semgravar{GravacaoCabecalho::Recusado, QStringLiteral("Você Não Esta Autorizado a Gravar!")};
  // Gives the key of the code's first row, or null when there is none; that null is how the save
  // below tells an insert from an update.
  const auto primeira = [&bnc3](const QString& codigo) {
    return bnc3.scalar(QStringLiteral("SELECT [__chave] FROM [RELAT COMPONENTES] WHERE CODIGO = ? ORDER BY [__chave] LIMIT 1"),
                       {codigo});
  };
  const auto dalinha = [](const QVariant& chave) { return db::SqlCondition{QStringLiteral("[__chave] = ?"), {chave}}; };
  db::Transaction tr(bnc3.database());
  if (codigoproposto) {
    if (!podegravar) return semgravar;
    // The number is drawn afresh, so it can differ from the one proposed on the form. It goes into
    // a copy, and `c` receives it only after the commit, so a failed save leaves the caller's
    // heading untouched.
    CabecalhoRelatorio novo = c;
    novo.codigo = formatacodigo(QString::number(db::next_number(bnc3, kCabecalho, kCodigo)));
    db::takeKeyTurn(bnc3, kCabecalho, {novo.codigo});
    insere(bnc3, novo);
    GravacaoCabecalho g{GravacaoCabecalho::Inserido, {}};
    // The row is read back after the insert so that the caller's next save compares against what
    // is really stored.
    g.linha = db::loadedRow(bnc3, kCabecalho, dalinha(primeira(novo.codigo)));
    tr.commit();
    c = novo;
    return g;
  }
  // The lock and the turn come before the lookup, so no other save that takes them can add the
  // same code between the check and the insert.
  turnodocodigo(bnc3, c.codigo);
  const QVariant chave = primeira(c.codigo);
  const QStringList colunas{kCodigo,
                            QStringLiteral("DATA RELATORIO"),
                            QStringLiteral("NUMERO OS"),
                            QStringLiteral("CODIGO CLIENTE"),
                            QStringLiteral("NOME CLIENTE"),
                            QStringLiteral("REFERENCIA"),
                            QStringLiteral("OBSERVACAO"),
                            QStringLiteral("TITULO")};
  const db::Params v = valores(c);
  db::ColumnValues tela;
  for (qsizetype i = 0; i < colunas.size(); ++i) tela.push_back({colunas[i], v[i]});
  GravacaoCabecalho g;
  if (db::isNull(chave)) {
    // This comes before the permission check, so a heading deleted meanwhile is reported as a
    // conflict even to a user who may not insert.
    if (lido && lido->stored) {
      // Deleted since the form loaded it: stored again only when asked.
      db::RowClaim apagado;
      apagado.state = db::RowClaim::State::Deleted;
      g.conflito = apagado;
      return g;
    }
    if (!podegravar) return semgravar;
    insere(bnc3, c);
    g.resultado = GravacaoCabecalho::Inserido;
    g.linha = db::loadedRow(bnc3, kCabecalho, dalinha(primeira(c.codigo)));
    tr.commit();
    return g;
  }
  if (!podealterar) return {GravacaoCabecalho::Recusado, QStringLiteral("Você Não Esta Autorizado a Alterar!")};
  // Without a loaded row all eight columns are written; with one, only those the claim hands back,
  // so columns left alone here do not overwrite another station's change.
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  if (lido) {
    claim = db::claimRow(bnc3, kCabecalho, dalinha(chave), *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  const db::SetClause sets = db::setClause(escritas);
  // With no column to write the UPDATE is skipped, since its SET list would be empty, but the save
  // still counts as Alterado.
  if (!sets.empty())
    bnc3.execute(QStringLiteral("UPDATE [RELAT COMPONENTES] SET %1 WHERE [__chave] = ?").arg(sets.sql),
                 sets.params + db::Params{chave});
  g.resultado = GravacaoCabecalho::Alterado;
  const db::LoadedRow agora = db::loadedRow(bnc3, kCabecalho, dalinha(chave));
  g.linha = claim ? claim->saved(agora) : agora;
  tr.commit();
  return g;
}

void gravalinha(const db::Connection& bnc3, const LinhaRelatorio& l) {
  // An unapproved line stores null in APROVADO, not false; lancamangueiras does the same.
  bnc3.execute(QStringLiteral("INSERT INTO [RELAT COMPONENTES DADOS] (CODIGO, [NUMERO OS], QUANTIDADE, DESCRICAO, APROVADO, "
                              "DIAMETRO, COMPRIMENTO, [PRESSAO TESTE], OBSERVACAO, PATRIMONIO) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {l.codigo, l.numeroos, l.quantidade, l.descricao, l.aprovado ? QVariant(true) : QVariant(), l.diametro,
                l.comprimento, l.pressaoteste, l.observacao, l.patrimonio});
}

void listalinhas(db::DataControl& dat2, const QString& codigo) {
  dat2.setConnectionKey(common::chave::BNC3);
  dat2.setRecordSource(QStringLiteral("SELECT * FROM [RELAT COMPONENTES DADOS] WHERE CODIGO = ? ORDER BY [__chave]"), {codigo});
  dat2.refresh();
}

bool excluirelatorio(const db::Connection& bnc3, const QString& codigo) {
  db::Transaction tr(bnc3.database());
  const qint64 cabecalhos = bnc3.execute(QStringLiteral("DELETE FROM [RELAT COMPONENTES] WHERE CODIGO = ?"), {codigo});
  // Without a heading nothing is deleted, not even lines that carry the code. The lines go only
  // together with their heading.
  if (cabecalhos == 0) return false;
  bnc3.execute(QStringLiteral("DELETE FROM [RELAT COMPONENTES DADOS] WHERE CODIGO = ?"), {codigo});
  tr.commit();
  return true;
}

int lancamangueiras(const db::Connection& conn, const QString& ordem, const QString& codigo) {
  db::Transaction tr(conn.database());
  // A return of 0 can mean that the report has no heading or that every hose was already in it.
  if (db::toInteger(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre2.[RELAT COMPONENTES] WHERE CODIGO = ?"), {codigo})) ==
      0)
    return 0;
  // A hose is its line's description: the lines of this order already in
  // the report stand for as many hoses of the same description.
  QHash<QString, int> jatem;
  db::RecordSet linhas =
      conn.query(QStringLiteral("SELECT DESCRICAO FROM mestre2.[RELAT COMPONENTES DADOS] WHERE CODIGO = ? AND [NUMERO OS] = ?"),
                 {codigo, ordem});
  // Counts the lines per description in upper case, so a difference in case does not make a hose
  // look new.
  for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext()) ++jatem[linhas[0].text().toUpper()];

  db::RecordSet mangueiras =
      conn.query(QStringLiteral("SELECT IDENTIFICACAO, DIAMETRO, [COMPRIMENTO REAL], [COMPRIMENTO FINAL], [PRESSAO DE ENSAIO], "
                                "[RESULTADO FINAL APROV], OBSERVACOES FROM mestre4.[TESTE DE MANGUEIRA] "
                                "WHERE OSNUMERO = ? ORDER BY [__chave]"),
                 {ordem});
  const QString insercao = QStringLiteral(
      "INSERT INTO mestre2.[RELAT COMPONENTES DADOS] (CODIGO, [NUMERO OS], QUANTIDADE, DESCRICAO, APROVADO, "
      "DIAMETRO, COMPRIMENTO, [PRESSAO TESTE], OBSERVACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  int lancadas = 0;
  for (mangueiras.moveFirst(); !mangueiras.eof(); mangueiras.moveNext()) {
    const QString identificacao = mangueiras[0].isNull() ? QString() : mangueiras[0].text().trimmed();
    // A hose without identification becomes plain "MANGUEIRA". The cut to 60 characters comes
    // before the lookup, so the text compared is the text that gets stored.
    const QString descricao = (QStringLiteral("MANGUEIRA ") + identificacao).trimmed().left(60);
    // Each line already present uses up one hose. With two "MANGUEIRA 7" lines in the report and
    // three such tests, the first two are skipped and the third is added; a description not seen
    // before starts at 0.
    int& restam = jatem[descricao.toUpper()];
    if (restam > 0) {
      --restam;
      continue;
    }
    const double final_ = db::toDouble(mangueiras.value(3));
    // The final length counts only when above zero: 14.5 is used as it is, while 0 falls back to
    // the real length.
    const double comprimento = final_ > 0 ? final_ : db::toDouble(mangueiras.value(2));
    // A test without a result counts as not approved.
    const bool aprovado = !mangueiras[5].isNull() && mangueiras[5].toBool();
    conn.execute(insercao, {codigo, ordem, QStringLiteral("1"), descricao, aprovado ? QVariant(true) : QVariant(),
                            textodiametro(mangueiras.value(1)), textoinvariante(comprimento),
                            textoinvariante(db::toDouble(mangueiras.value(4))),
                            mangueiras[6].isNull() ? QString() : mangueiras[6].text().simplified().left(60)});
    ++lancadas;
  }
  tr.commit();
  return lancadas;
}

std::optional<QString> codigoclientedaordem(const db::Connection& bnc4, const QString& numero) {
  db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT [CODIGO CLIENTE] FROM ORDEM WHERE [NUMERO RETIRADA] = ? LIMIT 1"), {numero});
  // No such order gives nothing, while an order whose customer code is null gives an empty string;
  // callers can tell the two apart.
  if (rs.count() == 0) return std::nullopt;
  return texto(rs, 0);
}

void limpaestagiorelatorio(const db::Connection& conn) {
  // Both tables are emptied for all codes. Run this before exportarelatorio, which only adds rows
  // and would otherwise leave earlier reports beside the new one.
  conn.execute(QStringLiteral("DELETE FROM mestre3.[RELAT COMPONENTES DADOS]"));
  conn.execute(QStringLiteral("DELETE FROM mestre3.[RELAT COMPONENTES]"));
}

void exportarelatorio(const db::Connection& conn, const QString& codigo) {
  for (const QString& tabela : {kCabecalho, kLinhas}) {
    // The columns come from the declaration of the mestre2 table and are named on both sides, so
    // the mestre3 table must have columns of the same names, though their order may differ.
    const QString lista = db::columnList(db::declaredTable(QStringLiteral("mestre2"), tabela));
    conn.execute(QStringLiteral("INSERT INTO mestre3.[%1] (%2) SELECT %2 FROM mestre2.[%1] WHERE CODIGO = ? ORDER BY [__chave]")
                     .arg(tabela, lista),
                 {codigo});
  }
}

}  // namespace workshop
