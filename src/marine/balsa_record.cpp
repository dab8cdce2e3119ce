#include "marine/balsa_record.h"

#include <QDate>
#include <QDateTime>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

const QString kDoNavio = QStringLiteral(" FROM [BALSAS DE CLIENTES] WHERE [numero navio] = ?");
const QString kDaSerie = kDoNavio + QStringLiteral(" AND [numero balsa] = ?");
const QString kBalsas = QStringLiteral("BALSAS DE CLIENTES");

db::SqlCondition dabalsa(int balsanumero) { return {QStringLiteral("[balsa numero] = ?"), {balsanumero}}; }

void audita(const QString& acao, const QString& formulario) {
  security::gravaevento(security::usuario().usuariologado, acao, formulario, QStringLiteral("false"));
}

// Keeps other stations from saving the same serial on the same ship until
// this transaction ends (SQLite's write transaction already does).
void trancaserie(const db::Connection& bnc5, int numeronavio, const QString& serie) {
  db::lockUntilCommit(bnc5.database(),
                      QStringLiteral("%1.balsas de clientes.%2.%3").arg(bnc5.catalog()).arg(numeronavio).arg(serie.toLower()));
}

}  // namespace

std::optional<double> numerodigitado(const QString& texto) {
  const QString t = texto.trimmed();
  bool digito = false;
  for (const QChar c : t) {
    if (c.isDigit())
      digito = true;
    else if (c != u',')
      return std::nullopt;
  }
  if (!digito || t.count(u',') > 1) return std::nullopt;
  bool ok = false;
  const double v = QString(t).replace(u',', u'.').toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

void preencheclientes(const db::Connection& bnc5, int numeronavio, const QString& cliente) {
  bnc5.execute(QStringLiteral("UPDATE [BALSAS DE CLIENTES] SET cliente = ? WHERE [numero navio] = ? AND cliente = ''"),
               {cliente, numeronavio});
}

void listabalsas(db::DataControl& con, int numeronavio) {
  con.setConnectionKey(common::chave::BNC5);
  con.setRecordSource(QStringLiteral("SELECT [numero balsa], classe, modelo, capacidade, [DATA FABRICAÇÃO], MARCA, casulo, "
                                     "EQUIPAMENTO, cliente, [numero navio], [balsa numero], [%1]")
                              .arg(QString::fromLatin1(db::VersionColumn)) +
                          kDoNavio,
                      {numeronavio});
  con.refresh();
}

BalsaGravada gravabalsa(const db::Connection& bnc5, int numeronavio, const QString& cliente, const FichaBalsa& f,
                        const QString& formulario, const std::optional<db::LoadedRow>& lido) {
  BalsaGravada g;
  if (f.modelo.isEmpty() || f.serie.isEmpty()) {
    g.recusa = RecusaBalsa::SemModeloOuSerie;
    return g;
  }
  const std::optional<double> classe = numerodigitado(f.classe);
  if (!classe) {
    g.recusa = RecusaBalsa::SemClasse;
    return g;
  }
  const db::ColumnValues tela{{QStringLiteral("cliente"), cliente},
                              {QStringLiteral("classe"), *classe},
                              {QStringLiteral("modelo"), f.modelo},
                              {QStringLiteral("capacidade"), f.capacidade},
                              {QStringLiteral("DATA FABRICAÇÃO"), f.datafabricacao},
                              {QStringLiteral("marca"), f.marca},
                              {QStringLiteral("EQUIPAMENTO"), f.equipamento},
                              {QStringLiteral("casulo"), f.casulo}};
  db::Transaction tx(bnc5.database());
  trancaserie(bnc5, numeronavio, f.serie);
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  QVariant existente;
  if (lido && lido->stored) {
    const int carregada = int(db::toInteger(lido->value(QStringLiteral("balsa numero")).value_or(QVariant())));
    claim = db::claimRow(bnc5, kBalsas, dabalsa(carregada), *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
    existente = carregada;
  } else {
    existente = bnc5.scalar(QStringLiteral("SELECT MIN([balsa numero])") + kDaSerie, {numeronavio, f.serie});
    // A serial number typed over the raft shown is written only over no raft.
    if (!db::isNull(existente))
      if (std::optional<db::RowClaim> outra = db::claimUnread(bnc5, kBalsas, dabalsa(int(db::toInteger(existente))), lido)) {
        g.conflito = std::move(outra);
        return g;
      }
  }
  g.nova = db::isNull(existente);
  if (g.nova) {
    QStringList colunas{QStringLiteral("[numero navio]"), QStringLiteral("[numero balsa]")};
    db::Params valores{numeronavio, f.serie};
    for (const db::ColumnValue& c : tela) {
      colunas << QStringLiteral("[%1]").arg(c.name);
      valores << c.value;
    }
    g.balsanumero = int(db::toInteger(bnc5.scalar(QStringLiteral("INSERT INTO [BALSAS DE CLIENTES] (%1) VALUES (%2) "
                                                                 "RETURNING [balsa numero]")
                                                      .arg(colunas.join(QStringLiteral(", ")),
                                                           QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
                                                  valores)));
  } else {
    g.balsanumero = int(db::toInteger(existente));
    const db::SetClause sets = db::setClause(escritas);
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE [BALSAS DE CLIENTES] SET ") + sets.sql +
                       QStringLiteral(" WHERE [numero navio] = ? AND [numero balsa] = ?"),
                   sets.params + db::Params{numeronavio, f.serie});
  }
  const db::LoadedRow agora = db::loadedRow(bnc5, kBalsas, dabalsa(g.balsanumero));
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  audita((g.nova ? QStringLiteral("Cadastrou Balsa : ") : QStringLiteral("Atualizou Balsa : ")) + f.serie + QStringLiteral(", "),
         formulario);
  return g;
}

bool gravaprazo(const db::Connection& bnc5, int balsanumero, int numeronavio, const QString& data, const QString& usuariosql) {
  if (data.trimmed().isEmpty()) return false;
  QDate dia;
  try {
    dia = db::dateFromText(data);
  } catch (const db::DbError&) {
    return false;
  }
  if (!dia.isValid()) return false;
  db::Transaction tx(bnc5.database());
  const qint64 devolvidas = db::toInteger(
      bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM balsas_fazer WHERE [balsa numero] = ? AND navio = ? AND fazer = FALSE"),
                  {balsanumero, numeronavio}));
  if (devolvidas > 0)
    bnc5.execute(QStringLiteral("DELETE FROM balsas_fazer WHERE [balsa numero] = ? AND navio = ?"), {balsanumero, numeronavio});
  bnc5.execute(QStringLiteral("INSERT INTO balsas_fazer ([balsa numero], navio, fazer, [data maxima], feito, usuario) "
                              "VALUES (?, ?, TRUE, ?, FALSE, ?)"),
               {balsanumero, numeronavio, QDateTime(dia, QTime(0, 0)), usuariosql});
  tx.commit();
  return true;
}

void excluibalsa(const db::Connection& bnc5, int balsanumero, int numeronavio, const QString& formulario) {
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ?"), {numeronavio, balsanumero});
  bnc5.execute(QStringLiteral("DELETE FROM VERSO WHERE NAVIO = ? AND balsa = ?"), {numeronavio, balsanumero});
  bnc5.execute(QStringLiteral("DELETE FROM [BALSAS DE CLIENTES] WHERE [balsa numero] = ?"), {balsanumero});
  tx.commit();
  const QString qual = QString::number(balsanumero) + QStringLiteral(" do Navio ") + QString::number(numeronavio);
  audita(QStringLiteral("Excluiu todos os dados da balsa : ") + qual, formulario);
  audita(QStringLiteral("Excluiu Verso da Balsa : ") + qual, formulario);
}

}  // namespace marine
