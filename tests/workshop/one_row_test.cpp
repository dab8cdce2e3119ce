// One row per key in the workshop, however many stations save it at once:
// a seal purchase of one invoice and issue date, a loan of one material,
// client, order and day, and a norm entry saved without a row read.

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/key_turns.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "workshop/loan_record.h"
#include "workshop/norm_record.h"
#include "workshop/schema.h"
#include "workshop/seal_record.h"

namespace {

const QString kOrdem = QStringLiteral("00013240050");

workshop::Emprestimo emprestimo() {
  workshop::Emprestimo e;
  e.material = QStringLiteral("EM001");
  e.ordem = kOrdem;
  e.cliente = QStringLiteral("00013");
  e.emprestimo = QDate(2024, 5, 20);
  // Returned from the start: the row is no loan out, and moves no stock.
  e.devolucao = QDate(2024, 5, 21);
  e.quantidade = 2;
  return e;
}

workshop::Norma norma() {
  workshop::Norma n;
  n.capacidade = 6;
  n.tipo = QStringLiteral("PQS");
  n.fabricante = QStringLiteral("KIDDE");
  n.projeto = QStringLiteral("P-1");
  n.capextintora = QStringLiteral("2A:20B:C");
  n.norma = QStringLiteral("NBR 15808");
  n.data = QDate(2024, 1, 2);
  return n;
}

const testsupport::EscritaDaChave kCasos[] = {
    {"a loan of one material, client, order and day",
     [](db::ConnectionSet& s) {
       workshop::gravaemprestimo(s.get(QStringLiteral("BNC")), s.get(QStringLiteral("BNC7")), emprestimo(), QString(),
                                 QDate(2024, 5, 21));
     },
     "BNC7", "SELECT COUNT(*) FROM EMPRESTIMO WHERE [CILINDRO EMPRESTADO] = 'EM001'"},
    {"a norm entry saved without a row read",
     [](db::ConnectionSet& s) { workshop::gravanorma(s.get(QStringLiteral("BNC4")), norma(), QString(), std::nullopt); }, "BNC4",
     "SELECT COUNT(*) FROM normas WHERE norma = 'NBR 15808'"},
};

class UmaLinha : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
    });
    testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral(
            "INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], QUANTIDADE) VALUES ('EM001', 'CILINDRO', 10)"));
  }
};

}  // namespace

TEST_F(UmaLinha, ALoanAndANormStationsSaveAtOnceAreStoredOnce) {
  testsupport::umalinhaporchave(testDatabase(), kCasos, {QStringLiteral("BNC"), QStringLiteral("BNC4"), QStringLiteral("BNC7")});
}

// A purchase is final once saved: between the passes its rows go under the
// test's named undo. Entered twice by one station, then by two at once with
// the first held open, an invoice and issue date make one purchase, and its
// seals stand once each under that purchase.
TEST_F(UmaLinha, AnInvoiceStationsEnterAtOnceIsOnePurchase) {
  const workshop::CompraSelos compra{QStringLiteral("NF-7"), QDate(2024, 3, 1), QStringLiteral("10"), QStringLiteral("12")};
  const auto conta = [&](const char* sql) { return db::toInteger(key(QStringLiteral("BNC6")).scalar(QString::fromLatin1(sql))); };
  const auto confere = [&] {
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [aquisicao selos]"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM selos WHERE idcompra = (SELECT MIN(id) FROM [aquisicao selos])"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM selos"), 3);
  };
  EXPECT_FALSE(workshop::gravacompra(key(QStringLiteral("BNC6")), compra).jalancada);
  EXPECT_TRUE(workshop::gravacompra(key(QStringLiteral("BNC6")), compra).jalancada);
  confere();
  if (testsupport::testBackend() != db::Backend::Postgres) return;
  testsupport::esvazia(key(QStringLiteral("BNC6")), {QStringLiteral("selos"), QStringLiteral("[aquisicao selos]")});
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC6")});
  workshop::CompraGravada segunda;
  {
    db::Transaction segurada(*outra->database());
    workshop::gravacompra(outra->get(QStringLiteral("BNC6")), compra);
    testsupport::SegundaEstacao esta([&] {
      try {
        segunda = workshop::gravacompra(key(QStringLiteral("BNC6")), compra);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    });
    EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
    segurada.commit();
  }
  EXPECT_TRUE(segunda.jalancada);
  confere();
}
