#include "workshop/andamento_record.h"

#include <QTime>
#include <array>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

struct Periodo {
  const char* texto;
  int dias;  // 0: no period
};

constexpr std::array<Periodo, 8> kPeriodos{{{"Todos", 0},
                                            {"Ult 30 Dias", 30},
                                            {"Ult 20 Dias", 20},
                                            {"Ult 10 Dias", 10},
                                            {"Ult 7 Dias", 7},
                                            {"Ult 5 Dias", 5},
                                            {"Ult 2 Dias", 2},
                                            {"Ontem e Hoje", 1}}};

// The first moment of the period: today minus the days back, at 00:00.
QDateTime iniciodoperiodo(const QDate& hoje, int dias) { return QDateTime(hoje.addDays(-dias), QTime(0, 0)); }

void aponta(db::DataControl& d, const QString& chave, const QString& sql, const QVariantList& parametros) {
  d.setConnectionKey(chave);
  d.setRecordSource(sql, parametros);
  d.refresh();
}

}  // namespace

const QStringList& periodosandamento() {
  static const QStringList lista = [] {
    QStringList l;
    for (const Periodo& p : kPeriodos) l << QString::fromLatin1(p.texto);
    return l;
  }();
  return lista;
}

std::optional<int> diasdoperiodo(const QString& entrada) {
  for (const Periodo& p : kPeriodos)
    if (entrada == QLatin1String(p.texto)) return p.dias > 0 ? std::optional<int>(p.dias) : std::nullopt;
  return std::nullopt;
}

void listaandamentos(db::DataControl& dat, SituacaoAndamento situacao, std::optional<int> dias, const QDate& hoje) {
  QString onde;
  QVariantList parametros;
  switch (situacao) {
    case SituacaoAndamento::Todas:
      if (dias) onde = QStringLiteral(" WHERE [DATA FINALIZACÃO] IS NULL OR [DATA FINALIZACÃO] >= ?");
      break;
    case SituacaoAndamento::Abertas:
      onde = QStringLiteral(" WHERE [DATA FINALIZACÃO] IS NULL");
      dias.reset();
      break;
    case SituacaoAndamento::Fechadas:
      onde = QStringLiteral(" WHERE [DATA FINALIZACÃO] IS NOT NULL");
      if (dias) onde += QStringLiteral(" AND [DATA FINALIZACÃO] >= ?");
      break;
  }
  if (dias) parametros << iniciodoperiodo(hoje, *dias);
  aponta(dat, common::chave::BNC4,
         QStringLiteral("SELECT * FROM ANDAMENTO") + onde + QStringLiteral(" ORDER BY [DATA FINALIZACÃO], id"), parametros);
}

void listaordensandamento(db::DataControl& data1, SituacaoAndamento situacao, std::optional<int> dias, const QDate& hoje) {
  QString onde;
  switch (situacao) {
    case SituacaoAndamento::Todas:
      if (dias) onde = QStringLiteral(" WHERE [DATA FINALIZACAO] IS NULL OR [DATA ENTRADA] >= ?");
      break;
    case SituacaoAndamento::Abertas:
      onde = QStringLiteral(" WHERE [DATA FINALIZACAO] IS NULL");
      if (dias) onde += QStringLiteral(" AND [DATA ENTRADA] >= ?");
      break;
    case SituacaoAndamento::Fechadas:
      onde = QStringLiteral(" WHERE [DATA FINALIZACAO] IS NOT NULL");
      if (dias) onde += QStringLiteral(" AND [DATA ENTRADA] >= ?");
      break;
  }
  QVariantList parametros;
  if (dias) parametros << iniciodoperiodo(hoje, *dias);
  aponta(data1, common::chave::BNC4,
         QStringLiteral("SELECT * FROM ORDEM") + onde + QStringLiteral(" ORDER BY [DATA ENTRADA] DESC"), parametros);
}

void apontaandamentos(db::DataControl& dat, const QString& numero) {
  aponta(dat, common::chave::BNC4, QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ? ORDER BY id"), {numero});
}

void apontatodosandamentos(db::DataControl& dat) {
  aponta(dat, common::chave::BNC4, QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] <> '' ORDER BY id"), {});
}

void apontaordemandamento(db::DataControl& data1, const QString& numero) {
  aponta(data1, common::chave::BNC4,
         QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? ORDER BY [DATA ENTRADA] DESC"), {numero});
}

void apontaordemprincipal(db::DataControl& data1, const QString& numero) {
  aponta(data1, common::chave::BNC4, QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND [producao p1] = FALSE"),
         {numero});
}

void apontaclienteandamento(db::DataControl& anda1, const QString& codigo) {
  aponta(anda1, common::chave::BNC, QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [codigo do cliente] = ?"),
         {codigo});
}

UsoDosSelos ultimousodosselos(const db::Connection& bnc6, const QString& numero) {
  db::RecordSet rs =
      bnc6.query(QStringLiteral("SELECT os, [data uso] FROM selos WHERE os = ? ORDER BY [data uso] DESC LIMIT 1"), {numero});
  UsoDosSelos uso;
  if (rs.count() == 0) return uso;
  rs.moveFirst();
  uso.temselos = true;
  uso.ultimouso = rs["data uso"].toDateTime();
  return uso;
}

void excluiandamento(const db::Connection& bnc4, qint64 id) {
  bnc4.execute(QStringLiteral("DELETE FROM ANDAMENTO WHERE id = ?"), {id});
}

}  // namespace workshop
