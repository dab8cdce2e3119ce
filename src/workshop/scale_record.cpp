/*
 * Keeps instruments in CONTROLE DE AFERIACOES and their calibrations in AFERICAO, joined by
 * CODIGO, and fills the work tables MAPA1 and MAPA2 from both. The two saves only build lists of
 * column positions and values and hand them to grava, which does the locking, the conflict check
 * and the write in one transaction. Rows are read and written largely by column position, so the
 * column order of both tables is part of the contract. The map functions only insert, so
 * esvaziamapas has to run before them for a map to hold nothing but its own rows.
 */
#include "workshop/scale_record.h"

#include <QRegularExpression>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/free_naming.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"

namespace workshop {
namespace {

// The fifteen instrument columns the period map copies, in their order.
const QString kCopiadas = QStringLiteral(
    "CODIGO, MARCA, TIPO, [CARGA MAXIMA], [MENOR DIVISAO], [PERIODICIDADE DAS AFERICOES], LOCALIZACAO, "
    "[PROCEDIMENTO DE USO], [PROCEDIMENTO DE CONSERVACAO], [DATA DA COMPRA], [NOTA FISCAL], [DATA DO LANCAMENTO], "
    "[PERIODICIDADE DA MANUTENCAO], EQUIPAMENTO, INATIVO");

// A missing date becomes an invalid QVariant, the reverse of dataopcional, which reads a null back
// as no date.
QVariant dataounulo(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); }

std::optional<QDate> dataopcional(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toDate();
}

// Needs a row from SELECT *, since the text fields are found by the positions in
// kCamposInstrumento and the purchase date at 9. The row as loaded goes into lido, which a later
// save passes back so that grava can tell what changed in between.
Instrumento instrumentode(const db::RecordSet& rs) {
  Instrumento i;
  i.codigo = rs[0].text();
  for (const CampoInstrumento& c : kCamposInstrumento) i.*c.texto = rs[c.coluna].text();
  i.datacompra = dataopcional(rs[9]);
  i.inativo = rs["INATIVO"].toBool();
  i.lido = db::loadedRow(rs);
  return i;
}

// The first row of `sql` in `tabela`, or a new one, made the given values
// by position (for a row loaded as `lido`, those its user changed), with
// the save's stamps, in one transaction.
GravacaoAfericao grava(const db::Connection& c, const QString& tabela, const QString& sql, const db::Params& chave,
                       const std::vector<std::pair<int, QVariant>>& valores,
                       const std::vector<std::pair<int, QVariant>>& carimbos, const std::optional<db::LoadedRow>& lido,
                       bool codigolivre = false) {
  const db::TableDef* def = db::schema().find(c.catalog(), tabela);
  db::ColumnValues tela;
  // Positions are turned into column names through the schema's definition, so a position in
  // valores must exist in tabela.
  for (const auto& [posicao, valor] : valores) tela.push_back({def->columns[size_t(posicao)].name, valor});
  db::Transaction tx(c.database());
  // A calibration is kept under the code typed, whether or not an
  // instrument was ever saved under it.
  std::optional<db::FreeNaming> livre;
  if (codigolivre)
    livre.emplace(c.database(), tabela, QStringList{QStringLiteral("CODIGO")}, QStringLiteral("CONTROLE DE AFERIACOES"));
  db::RecordSet rs;
  GravacaoAfericao g;
  db::RowClaim claim;
  if (lido) {
    claim = db::openForSave(rs, c, sql, chave, *lido, tela);
    // The row can't be claimed as loaded, so the claim goes back in conflito and the function
    // leaves before update and commit, with nothing written.
    if (!claim.free()) {
      g.conflito = claim;
      return g;
    }
  } else {
    // Written over whatever row the key has: in the key's turn, so that two
    // stations adding it at once leave one row.
    db::takeKeyTurn(c, tabela, chave);
    // The row lock is held until the transaction ends, so another save of the same row waits for
    // this one.
    rs.open(c, sql + QStringLiteral(" FOR UPDATE"), chave);
    claim.writes = tela;
  }
  db::setWrites(rs, claim);
  // The stamps are set apart from tela, so openForSave is never given them as values the user
  // entered.
  for (const auto& [posicao, valor] : carimbos) rs.set(posicao, valor);
  rs.update();
  // Taken after the update and returned to the caller, as the state a following save can be
  // compared with.
  g.linha = claim.saved(db::loadedRow(rs));
  tx.commit();
  return g;
}

// The instruments of the map: only the code's, or all of them.
db::RecordSet instrumentosdomapa(const db::Connection& bnc6, const std::optional<QString>& codigo) {
  if (codigo)
    return bnc6.query(QStringLiteral("SELECT * FROM [CONTROLE DE AFERIACOES] WHERE CODIGO = ? ORDER BY CODIGO"), {*codigo});
  return bnc6.query(QStringLiteral("SELECT * FROM [CONTROLE DE AFERIACOES] ORDER BY CODIGO"));
}

}  // namespace

// Pads an all-digit code of fewer than five digits with zeros: "42" gives "00042". Anything else,
// such as "12345", "A7" or empty text, comes back exactly as typed, with its outer spaces, because
// the trimmed copy is used only for the test and the padding.
QString codigoinstrumento(const QString& digitado) {
  static const QRegularExpression numero(QStringLiteral("^\\d+$"));
  const QString t = digitado.trimmed();
  if (!numero.match(t).hasMatch() || t.size() >= 5) return digitado;
  return t.rightJustified(5, u'0');
}

std::optional<Instrumento> leinstrumento(const db::Connection& bnc6, const QString& codigo) {
  db::RecordSet rs = bnc6.query(QStringLiteral("SELECT * FROM [CONTROLE DE AFERIACOES] WHERE CODIGO = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return instrumentode(rs);
}

// Joins the three fields that aren't plain text (code at 0, purchase date at 9, inactive flag at
// 15) with the text fields listed in kCamposInstrumento. User and day go separately as stamps, to
// 11 and 12. Without lido, an instrument already stored under the code is overwritten.
GravacaoAfericao gravainstrumento(const db::Connection& bnc6, const Instrumento& i, const QString& usuario,
                                  const QDate& hoje, const std::optional<db::LoadedRow>& lido) {
  std::vector<std::pair<int, QVariant>> valores = {{0, i.codigo}, {9, dataounulo(i.datacompra)}, {15, i.inativo}};
  for (const CampoInstrumento& c : kCamposInstrumento) valores.emplace_back(c.coluna, i.*c.texto);
  return grava(bnc6, QStringLiteral("CONTROLE DE AFERIACOES"),
               QStringLiteral("SELECT * FROM [CONTROLE DE AFERIACOES] WHERE CODIGO = ?"), {i.codigo}, valores,
               {{11, usuario}, {12, hoje}}, lido);
}

// Deletes the instrument and its calibrations together. When no instrument has the code it returns
// false before touching AFERICAO, so calibrations kept under a code without an instrument stay.
bool excluiinstrumento(const db::Connection& bnc6, const QString& codigo) {
  db::Transaction tx(bnc6.database());
  if (bnc6.execute(QStringLiteral("DELETE FROM [CONTROLE DE AFERIACOES] WHERE CODIGO = ?"), {codigo}) == 0) return false;
  bnc6.execute(QStringLiteral("DELETE FROM AFERICAO WHERE CODIGO = ?"), {codigo});
  tx.commit();
  return true;
}

// The braces fill Afericao in the order its fields are declared, so columns 0 to 5 and those
// fields must keep the same order. Only the next calibration's date may be absent.
Afericao afericaode(const db::RecordSet& rs) {
  return {rs[0].text(), rs[1].toDate(), rs[2].text(), rs[3].text(), dataopcional(rs[4]), rs[5].text()};
}

// The key is code and calibration date together, so one instrument has one row per date, and a new
// entry for the same pair overwrites the earlier one.
GravacaoAfericao gravaafericao(const db::Connection& bnc6, const Afericao& a, const QString& usuario, const QDate& hoje,
                               const std::optional<db::LoadedRow>& lido) {
  return grava(bnc6, QStringLiteral("AFERICAO"),
               QStringLiteral("SELECT * FROM AFERICAO WHERE CODIGO = ? AND [DATA DA AFERICAO] = ?"), {a.codigo, a.data},
               {{0, a.codigo},
                {1, a.data},
                {2, a.laboratorio},
                {3, a.certificado},
                {4, dataounulo(a.proxima)},
                {5, a.observacoes}},
               {{6, usuario}, {7, hoje}}, lido, true);
}

void listaafericoes(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC6);
  lista.setRecordSource(QStringLiteral("SELECT * FROM AFERICAO WHERE CODIGO = ? ORDER BY [DATA DA AFERICAO] DESC"), {codigo});
  lista.refresh();
}

void listainstrumentos(db::DataControl& lista, const std::optional<QString>& codigo) {
  lista.setConnectionKey(common::chave::BNC6);
  if (codigo)
    lista.setRecordSource(QStringLiteral("SELECT * FROM [CONTROLE DE AFERIACOES] WHERE CODIGO = ? ORDER BY CODIGO"), {*codigo});
  else
    lista.setRecordSource(QStringLiteral("SELECT * FROM [CONTROLE DE AFERIACOES] ORDER BY CODIGO"));
  lista.refresh();
}

// Without a purchase date its label stays, followed by nothing.
QString descricaoinstrumento(const Instrumento& i, bool sounico) {
  const QString compra = i.datacompra ? i.datacompra->toString(QStringLiteral("dd/MM/yyyy")) : QString();
  QString d = QStringLiteral(" Marca: ") + i.marca + QStringLiteral(" Tipo: ") + i.tipo + QStringLiteral(" Carga Maxima: ") +
              i.cargamaxima + QStringLiteral(" Menor Divisão:  ") + i.menordivisao + QStringLiteral(" Data Compra: ") + compra +
              QStringLiteral(" Menor Divisão:  ") + i.menordivisao + QStringLiteral(" Localização:  ") + i.localizacao +
              QStringLiteral(" Procedimento de Uso:  ") + i.procedimentouso + QStringLiteral(" Procedimento de Conservação:  ") +
              i.procedimentoconservacao;
  // The invoice's date as the database keeps it, year first.
  if (sounico)
    d += QStringLiteral(" Data da Notal: ") + (i.datacompra ? i.datacompra->toString(QStringLiteral("yyyy-MM-dd")) : QString());
  return d + QStringLiteral(" Nota Fiscal:  ") + i.notafiscal;
}

void esvaziamapas(const db::Connection& bnc6) {
  db::Transaction tx(bnc6.database());
  bnc6.execute(QStringLiteral("DELETE FROM MAPA1"));
  bnc6.execute(QStringLiteral("DELETE FROM MAPA2"));
  tx.commit();
}

// Whether a code was given also picks the form of the description: sounico is true only for a
// single instrument's map.
void mapainstrumentos(const db::Connection& bnc6, const std::optional<QString>& codigo) {
  db::Transaction tx(bnc6.database());
  db::RecordSet rs = instrumentosdomapa(bnc6, codigo);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const Instrumento i = instrumentode(rs);
    bnc6.execute(QStringLiteral("INSERT INTO MAPA1 (CODIGO, EQUIPAMENTO, [PERIODICIDADE DA MANUTENCAO], "
                                "[PERIODICIDADE DAS AFERICOES], INSTRUMENTO) VALUES (?, ?, ?, ?, ?)"),
                 {i.codigo, i.equipamento, i.periodicidademanutencao, i.periodicidadeafericoes,
                  descricaoinstrumento(i, codigo.has_value())});
  }
  tx.commit();
}

// Writes one row per code that has calibrations. The inner join leaves out those whose code has no
// instrument.
void mapaultimas(const db::Connection& bnc6, const std::optional<QString>& codigo) {
  QString sql = QStringLiteral(
      "INSERT INTO MAPA2 (CODIGO, LABORATORIO, [DATA DA AFERICAO], [PROXIMA AFERICAO]) "
      "SELECT a.CODIGO, MAX(a.LABORATORIO), MAX(a.[DATA DA AFERICAO]), MAX(a.[PROXIMA AFERICAO]) FROM AFERICAO a "
      "INNER JOIN [CONTROLE DE AFERIACOES] c ON c.CODIGO = a.CODIGO");
  db::Params p;
  if (codigo) {
    sql += QStringLiteral(" WHERE a.CODIGO = ?");
    p << *codigo;
  }
  db::Transaction tx(bnc6.database());
  // GROUP BY is added last because the optional WHERE has to come before it.
  bnc6.execute(sql + QStringLiteral(" GROUP BY a.CODIGO"), p);
  tx.commit();
}

void mapaperiodoinstrumentos(const db::Connection& bnc6, const QDate& inicio, const QDate& fim) {
  QString colunas = kCopiadas;
  // Puts the alias before each name, so "CODIGO, MARCA" becomes "c.CODIGO, c.MARCA". AFERICAO has
  // a CODIGO too, and the bare name would be ambiguous in the join.
  colunas.replace(QRegularExpression(QStringLiteral("(^|, )")), QStringLiteral("\\1c."));
  db::Transaction tx(bnc6.database());
  // The join gives one row per calibration in the period, not one per instrument.
  bnc6.execute(QStringLiteral("INSERT INTO MAPA1 (%1) SELECT %2 FROM [CONTROLE DE AFERIACOES] c "
                              "INNER JOIN AFERICAO a ON a.CODIGO = c.CODIGO "
                              "WHERE a.[DATA DA AFERICAO] >= ? AND a.[DATA DA AFERICAO] < ?")
                   .arg(kCopiadas, colunas),
               {inicio, fim.addDays(1)});
  tx.commit();
}

// The end day is included by comparing below the day after it: for 1 to 31 March the limit is
// before 1 April, so a time on the 31st still counts. There is no join here, so calibrations
// without an instrument are listed too.
void mapaperiodoafericoes(const db::Connection& bnc6, const QDate& inicio, const QDate& fim) {
  db::Transaction tx(bnc6.database());
  bnc6.execute(QStringLiteral("INSERT INTO MAPA2 ([DATA DA AFERICAO], CODIGO, LABORATORIO, CERTIFICADO, [PROXIMA AFERICAO]) "
                              "SELECT [DATA DA AFERICAO], CODIGO, LABORATORIO, CERTIFICADO, [PROXIMA AFERICAO] FROM AFERICAO "
                              "WHERE [DATA DA AFERICAO] >= ? AND [DATA DA AFERICAO] < ?"),
               {inicio, fim.addDays(1)});
  tx.commit();
}

}  // namespace workshop
