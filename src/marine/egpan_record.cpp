#include "marine/egpan_record.h"

#include "marine/checklist_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/value.h"

namespace marine {
namespace {

const QString kChave = QStringLiteral(" WHERE ORDEM = ? AND NAVIO = ? AND BALSA = ?");

// The row's columns after its key, in the order the struct holds them.
const char* const kColunas[] = {"executado",
                                "executado satisfatoriamente",
                                "executado por",
                                "conferido por",
                                "executado1",
                                "superior inicio",
                                "inferior inicio",
                                "diferenca inicio",
                                "superior final",
                                "inferior final",
                                "diferenca final",
                                "rachaduras",
                                "vazamento costura",
                                "executado por1",
                                "conferido por1",
                                "executado2",
                                "executado satisfatoriamente2",
                                "executado por2",
                                "conferido por2",
                                "obs",
                                "Teste turco",
                                "teste turco executado satisfatoriamente",
                                "executado por3",
                                "conferido por3"};

QVariant numero(const std::optional<double>& v) { return v.value_or(0); }

db::Params valores(const TestesBalsa& t) {
  return {t.enchimento,
          t.enchimentook,
          t.porenchimento,
          t.conferidoenchimento,
          t.sobrepressao,
          t.superiorinicio,
          t.inferiorinicio,
          numero(t.diferencainicio),
          numero(t.superiorfinal),
          numero(t.inferiorfinal),
          numero(t.diferencafinal),
          t.rachaduras,
          t.vazamento,
          t.porsobrepressao,
          t.conferidosobrepressao,
          t.costura,
          t.costuraok,
          t.porcostura,
          t.conferidocostura,
          t.obs,
          t.turco,
          t.turcook,
          t.porturco,
          t.conferidoturco};
}

}  // namespace

TestesBalsa letestes(const db::Connection& bnc5, int ordem, int navio, int balsa) {
  abretestes(bnc5, ordem, navio, balsa);
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [TESTES EGPANCP]") + kChave, {ordem, navio, balsa});
  if (rs.count() == 0) return {};
  const auto v = [&](const char* c) { return rs.value(QString::fromUtf8(c)); };
  const auto sim = [&](const char* c) { return !db::isNull(v(c)) && v(c).toBool(); };
  const auto texto = [&](const char* c) { return db::isNull(v(c)) ? QString() : v(c).toString(); };
  const auto talvez = [&](const char* c) -> std::optional<double> {
    if (db::isNull(v(c))) return std::nullopt;
    return db::toDouble(v(c));
  };
  TestesBalsa t;
  t.enchimento = sim("executado");
  t.enchimentook = sim("executado satisfatoriamente");
  t.porenchimento = texto("executado por");
  t.conferidoenchimento = texto("conferido por");
  t.sobrepressao = sim("executado1");
  t.superiorinicio = talvez("superior inicio").value_or(0);
  t.inferiorinicio = talvez("inferior inicio").value_or(0);
  t.diferencainicio = talvez("diferenca inicio");
  t.superiorfinal = talvez("superior final");
  t.inferiorfinal = talvez("inferior final");
  t.diferencafinal = talvez("diferenca final");
  t.rachaduras = sim("rachaduras");
  t.vazamento = sim("vazamento costura");
  t.porsobrepressao = texto("executado por1");
  t.conferidosobrepressao = texto("conferido por1");
  t.costura = sim("executado2");
  t.costuraok = sim("executado satisfatoriamente2");
  t.porcostura = texto("executado por2");
  t.conferidocostura = texto("conferido por2");
  t.obs = texto("obs");
  t.turco = sim("Teste turco");
  t.turcook = sim("teste turco executado satisfatoriamente");
  t.porturco = texto("executado por3");
  t.conferidoturco = texto("conferido por3");
  return t;
}

bool existetestes(const db::Connection& bnc5, int ordem, int navio, int balsa) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [TESTES EGPANCP]") + kChave, {ordem, navio, balsa})) > 0;
}

void gravatestes(const db::Connection& bnc5, int ordem, int navio, int balsa, const TestesBalsa& t) {
  const db::Params chave{ordem, navio, balsa};
  db::Transaction tx(bnc5.database());
  if (db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [TESTES EGPANCP]") + kChave, chave)) == 0)
    bnc5.execute(QStringLiteral("INSERT INTO [TESTES EGPANCP] (ORDEM, NAVIO, BALSA) VALUES (?, ?, ?)"), chave);
  QStringList sets;
  for (const char* c : kColunas) sets << QStringLiteral("[%1] = ?").arg(QString::fromUtf8(c));
  bnc5.execute(QStringLiteral("UPDATE [TESTES EGPANCP] SET ") + sets.join(QStringLiteral(", ")) + kChave, valores(t) + chave);
  bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET [Teste turco] = ?, EGPANCP = ?, pan = ?, cp = ?") + kChave,
               db::Params{t.turco, t.enchimento, t.sobrepressao, t.costura} + chave);
  tx.commit();
}

void excluitestes(const db::Connection& bnc5, int ordem, int navio, int balsa) {
  const db::Params chave{ordem, navio, balsa};
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET EGPANCP = FALSE, pan = FALSE, cp = FALSE") + kChave, chave);
  bnc5.execute(QStringLiteral("DELETE FROM [TESTES EGPANCP]") + kChave, chave);
  tx.commit();
}

std::optional<QString> diferencaflutuador(double superior, double inferior) {
  if (superior == 0 || inferior == 0) return std::nullopt;
  // Two decimals, and no integer digit below one.
  QString texto = report::formatNumber(inferior * 100 / superior - 100, QStringLiteral("0.00"));
  if (texto.startsWith(QLatin1String("0,")) || texto.startsWith(QLatin1String("-0,"))) texto.remove(texto.indexOf(u'0'), 1);
  return texto;
}

}  // namespace marine
