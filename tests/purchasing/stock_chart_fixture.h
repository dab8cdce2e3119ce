#pragma once
// The stock movement charts on a fresh database: the stock ledger, prodgraf,
// the sales notes and their items, a logged user with the chart form's
// rights, and movements and sales written row by row.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "purchasing/schema.h"
#include "purchasing/stock_chart_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace testgraficos {

inline QDateTime em(int ano, int mes, int dia, int hora = 10) { return QDateTime(QDate(ano, mes, dia), QTime(hora, 0)); }

class Graficos : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      purchasing::declareSchema(sc);
      security::declareSchema(sc);
    });
    testsupport::installProgramTables(
        {{QStringLiteral("mestre1"), QStringLiteral("NOTAS")}, {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS")}});
    direitos(testsupport::Concessao());
  }

  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("cgrafic"), c);
    security::carregapermissoes(QStringLiteral("cgrafic"));
  }

  // One movement of the ledger; no writer of the stock record makes these
  // rows with a chosen posting date, so the test writes them itself.
  void movimento(const char* produto, const QDateTime& quando, const char* tipo, double quantidade,
                 const QString& nome = QStringLiteral("FORNECEDOR")) {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [DATA DO LANCAMENTO], [NOME DESTINO],"
                                " [TIPO MOVIMENTO], QUANTIDADE) VALUES (?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(produto), quando, nome, QString::fromLatin1(tipo), quantidade});
  }
  // A sales note of one item: the item carries the note's number, order
  // code and status, unless told otherwise.
  void venda(const char* nota, const char* vendedor, const QDateTime& emissao, const char* produto, double quantidade,
             const char* pedidodoitem = nullptr) {
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    bnc.execute(
        QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO PEDIDO], status, VENDEDOR, [DATA EMISSAO])"
                       " VALUES (?, ?, TRUE, ?, ?)"),
        {QString::fromLatin1(nota), QStringLiteral("P") + QString::fromLatin1(nota), QString::fromLatin1(vendedor), emissao});
    bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO PEDIDO], status, [CODIGO DO PRODUTO],"
                               " QUANTIDADE) VALUES (?, ?, TRUE, ?, ?)"),
                {QString::fromLatin1(nota),
                 pedidodoitem ? QString::fromLatin1(pedidodoitem) : QStringLiteral("P") + QString::fromLatin1(nota),
                 QString::fromLatin1(produto), quantidade});
  }

  // The rows as "a|b|c|d", numbers in their plain form.
  static QStringList linhas(db::RecordSet& rs) {
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.fieldCount(); ++i) {
        const QVariant& v = rs[i].variant();
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
        campos << (numero ? QString::number(v.toDouble()) : rs[i].text());
      }
      l << campos.join(u'|');
    }
    rs.moveFirst();
    return l;
  }
};

}  // namespace testgraficos
