#include "finance/schema.h"

#include "platform/db/schema.h"

namespace finance {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // The three levels of cost centres, read by position: first levels,
  // their sub-levels and the cost centres proper.
  s.table(QStringLiteral("mestre1"), QStringLiteral("CENTRO DE CUSTO"))
      .col(QStringLiteral("PRIMEIRO NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 35)
      .key({QStringLiteral("PRIMEIRO NIVEL")});
  s.table(QStringLiteral("mestre1"), QStringLiteral("NIVEL DE CENTRO DE CUSTO"))
      .col(QStringLiteral("PRIMEIRO NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("HISTORICO"), ColumnType::Text, 35)
      .col(QStringLiteral("CUSTO FIXO"), ColumnType::Bool)
      .col(QStringLiteral("CUSTO PRODUCAO"), ColumnType::Bool)
      .key({QStringLiteral("NIVEL")});
  s.table(QStringLiteral("mestre1"), QStringLiteral("SECCAO DE CUSTO"))
      .col(QStringLiteral("PRIMEIRO NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("NIVEL"), ColumnType::Text, 20)
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 20)
      .col(QStringLiteral("HISTÓRICO"), ColumnType::Text, 35)
      .key({QStringLiteral("CODIGO")});

  // The cash flow of one register over a period, as the cash-flow report
  // reads it: the period's movements, then one row per day with the
  // balance carried from the day before.
  s.table(QStringLiteral("mestre1"), QStringLiteral("PREFLUXO"))
      .col(QStringLiteral("CAIXA"), ColumnType::Int16)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("DOCUMENTO"), ColumnType::Text, 50)
      .col(QStringLiteral("HISTORICO"), ColumnType::Text, 250)
      .col(QStringLiteral("ENTRADA"), ColumnType::Money)
      .col(QStringLiteral("SAIDA"), ColumnType::Money)
      .col(QStringLiteral("id"), ColumnType::Identity);
  s.table(QStringLiteral("mestre1"), QStringLiteral("FLUXO"))
      .col(QStringLiteral("CAIXA"), ColumnType::Int16)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      .col(QStringLiteral("SALDO ANTERIOR"), ColumnType::Money)
      .col(QStringLiteral("ENTRADAS"), ColumnType::Money)
      .col(QStringLiteral("SAIDAS"), ColumnType::Money)
      .col(QStringLiteral("SALDO"), ColumnType::Money)
      .col(QStringLiteral("DATA INICIAL"), ColumnType::Date)
      .col(QStringLiteral("DATA FINAL"), ColumnType::Date)
      .col(QStringLiteral("id"), ColumnType::Identity);
}

}  // namespace finance
