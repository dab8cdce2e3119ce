#include "workshop/batch_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

// Batch and quantity columns, line by line.
const char* const kColunas[MateriaisUtilizados][2] = {
    {"LOTE PO", "QUANTIDADE PO"},
    {"LOTE ESPUMA", "QUANTIDADE ESPUMA"},
    {"LOTE CO2", "QUANTIDADE CO2"},
    {"LOTE MANOMETRO", "QUANTIDADE MANOMETRO"},
    {"LOTE MANG AP", "QUANTIDADE MANG AP"},
    {"LOTE MANG PQS", "QUANTIDADE MANG PQS"},
    {"LOTE MANG CO2", "QUANTIDADE MANG CO2"},
    {"LOTE VALVULA M30", "QUANTIDADE M30"},
    {"LOTE VALVULA CO2", "QUANTIDADE VALVULA CO2"},
    {"LOTE VALVULAP1", "QUANTIDADE VALVULAP1"},
    {"LOTE PQSABC", "QUANTIDADE PQSABC"},
    {"LOTE PQSBC", "QUANTIDADE PQSBC"},
};

}  // namespace

QString colunalote(int i) { return QString::fromLatin1(kColunas[i][0]); }
QString colunaquantidade(int i) { return QString::fromLatin1(kColunas[i][1]); }

std::optional<MateriaUtilizada> lemateria(const db::Connection& bnc4, const QString& ordem, db::LoadedRow* lido) {
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT * FROM [MATERIA UTILIZADA] WHERE [ORDEM RETIRADA] = ? ORDER BY id LIMIT 1"), {ordem});
  if (lido) *lido = db::loadedRow(rs);
  if (rs.eof()) return std::nullopt;
  MateriaUtilizada m;
  for (int i = 0; i < MateriaisUtilizados; ++i) {
    m.lote[i] = rs[colunalote(i)].text();
    const QVariant q = rs.value(colunaquantidade(i));
    m.quantidade[i] = db::isNull(q) ? QStringLiteral("0") : db::toText(q);
  }
  return m;
}

GravacaoMateria gravamateria(const db::Connection& bnc4, const QString& ordem, const MateriaUtilizada& m,
                             const std::optional<MateriaLida>& lida) {
  GravacaoMateria g;
  db::Transaction tx(bnc4.database());
  db::takeKeyTurn(bnc4, QStringLiteral("MATERIA UTILIZADA"), {ordem});
  const QVariant primeiro =
      bnc4.scalar(QStringLiteral("SELECT id FROM [MATERIA UTILIZADA] WHERE [ORDEM RETIRADA] = ? ORDER BY id LIMIT 1"), {ordem});
  // The row to write: the one the panel loaded, else the order's first.
  QVariant id = primeiro;
  if (lida && lida->linha.stored) id = lida->linha.value(QStringLiteral("id")).value_or(QVariant());
  db::ColumnValues tela;
  for (int i = 0; i < MateriaisUtilizados; ++i) {
    const bool carregada = lida && lida->linha.stored;
    if (!carregada || m.lote[i] != lida->tela.lote[i]) tela.push_back({colunalote(i), m.lote[i]});
    if (!carregada || m.quantidade[i] != lida->tela.quantidade[i]) tela.push_back({colunaquantidade(i), m.quantidade[i]});
  }
  std::optional<db::RowClaim> claim;
  if (lida && (lida->linha.stored || !db::isNull(id))) {
    claim = db::claimRow(bnc4, QStringLiteral("MATERIA UTILIZADA"), {QStringLiteral("id = ?"), {id}}, lida->linha, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    tela = claim->writes;
  }
  if (db::isNull(id) || (claim && !lida->linha.stored)) {
    db::Params valores{ordem};
    QStringList nomes{QStringLiteral("[ORDEM RETIRADA]")};
    for (int i = 0; i < MateriaisUtilizados; ++i) {
      nomes << u'[' + colunalote(i) + u']' << u'[' + colunaquantidade(i) + u']';
      valores << m.lote[i] << m.quantidade[i];
    }
    id = bnc4.scalar(QStringLiteral("INSERT INTO [MATERIA UTILIZADA] (%1) VALUES (?%2) RETURNING id")
                         .arg(nomes.join(u','), QStringLiteral(", ?").repeated(nomes.size() - 1)),
                     valores);
    claim.reset();
  } else if (!tela.empty()) {
    QStringList atribuicoes;
    db::Params valores;
    for (const db::ColumnValue& v : tela) {
      atribuicoes << u'[' + v.name + QStringLiteral("] = ?");
      valores << v.value;
    }
    valores << id;
    bnc4.execute(QStringLiteral("UPDATE [MATERIA UTILIZADA] SET %1 WHERE id = ?").arg(atribuicoes.join(u',')), valores);
  }
  const db::LoadedRow agora = db::loadedRow(bnc4, QStringLiteral("MATERIA UTILIZADA"), {QStringLiteral("id = ?"), {id}});
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

}  // namespace workshop
