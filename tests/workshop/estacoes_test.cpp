// Stations saving one new key at once, two and eight of them: one row
// stands. A save of a row its screen opened as new finds the first
// station's row and is told it was created meanwhile (the form asks); a
// save that writes over whatever row the key has finds it and writes over
// it. No station fails, so none sees the database's words.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "platform/db/connection.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/andamento_record.h"
#include "workshop/anexo_p_record.h"
#include "workshop/batch_receiving_record.h"
#include "workshop/certificate_record.h"
#include "workshop/complaint_record.h"
#include "workshop/document_record.h"
#include "workshop/hose_test_record.h"
#include "workshop/hydro_record.h"
#include "workshop/label_record.h"
#include "workshop/order_record.h"
#include "workshop/scale_record.h"
#include "workshop/schema.h"

namespace {

// The first five digits, 00012, are the client that SetUp gives the order to. The cases below
// repeat this number as literal text in their WHERE conditions, so a change here must be made
// there too.
const QString kOrdem = QStringLiteral("00012240001");
const QDate kHoje(2024, 6, 15);

// One station's save: true when it wrote the key's row, false when it found
// another station's (told so).
using Grava = std::function<bool(db::ConnectionSet&, int estacao)>;

// One row of the test table: how to save a key, and where to look for what was saved. Stations
// call grava at the same time, so the lambdas capture nothing and work only on their arguments and
// locals.
struct Caso {
  const char* nome;
  QString tabela;  // the table and the key's rows in it
  // Pasted as it stands after WHERE, so quotes and brackets belong in the text; TRUE counts the
  // whole table.
  QString linhas;
  Grava grava;
  // Sets how many stations must return true: one when false, all of them when true. The table must
  // hold a single matching row either way.
  bool todasgravam = false;  // every station writes: over the first one's row
};

const db::Connection& bnc6(db::ConnectionSet& s) { return s.get(QStringLiteral("BNC6")); }
const db::Connection& bnc4(db::ConnectionSet& s) { return s.get(QStringLiteral("BNC4")); }

// A claim told: the row was created meanwhile, nothing written.
bool livreoucriada(const std::optional<db::RowClaim>& conflito) {
  // No conflict means this station's row went in. A conflict in any state but Changed fails the
  // test, but the expectation does not stop the run and the station still counts as one that did
  // not write.
  if (!conflito) return true;
  EXPECT_EQ(conflito->state, db::RowClaim::State::Changed);
  return false;
}

// Stations share the number and the dates; only elaboradopor tells their certificates apart.
workshop::Certificado certificado(const char* numero, int estacao) {
  workshop::Certificado c;
  c.numero = QString::fromLatin1(numero);
  c.data = QStringLiteral("15/06/2024");
  c.garantia = QStringLiteral("15/06/2025");
  c.dataexec = QStringLiteral("14/06/2024");
  c.elaboradopor = QStringLiteral("ESTACAO %1").arg(estacao);
  c.lido = db::LoadedRow{};  // the panel opened the certificate as new
  return c;
}

// Pads the station to two digits: station 3 gives 00012240003. Station 1 gives 00012240001, which
// is kOrdem itself.
QString ordemdaestacao(int estacao) { return QStringLiteral("000122400%1").arg(estacao, 2, 10, QChar(u'0')); }

class Estacoes : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // conta and esvazia look their tables up in db::schema(), so a case can only name a table that
    // one of these three modules declares.
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    testsupport::umaordem(kOrdem, QStringLiteral("00012"));
    // One order for each station of the largest round. A round of more than eight needs this limit
    // raised, or the case with different orders would use orders that were never set up.
    for (int n = 1; n <= 8; ++n) testsupport::umaordem(ordemdaestacao(n), QStringLiteral("00012"));
    // The audit goes through this thread's connections: none from the stations.
    security::usuario().usuariologado.clear();
  }
  // Counts the rows the case's condition picks, through the test's own connection and not a
  // station's.
  int conta(const Caso& c) {
    const db::TableDef* t = nullptr;
    // Finds the catalog from the table name, ignoring case. The bare second compare is nonzero,
    // hence true, for catalogs other than mestre2; the last match wins. t stays null without a
    // match, so a case must name a declared table.
    for (const db::TableDef* d : db::schema().tables())
      if (d->name.compare(c.tabela, Qt::CaseInsensitive) == 0 && d->catalog.compare(QStringLiteral("mestre2"), Qt::CaseInsensitive))
        t = d;
    // The brackets are needed because some table names hold spaces, such as CONTROLE DE
    // AFERIACOES.
    return database()
        .select(t->catalog, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(c.tabela, c.linhas))
        .values.at(0)
        .toInt();
  }
  // Deletes every row of the table, not only those the case's condition picks, in each matching
  // catalog outside mestre2. Both rounds save the same keys, so without this the round of eight
  // would find the row left by the round of two.
  void esvazia(const Caso& c) {
    for (const db::TableDef* d : db::schema().tables())
      if (d->name.compare(c.tabela, Qt::CaseInsensitive) == 0 && d->catalog.compare(QStringLiteral("mestre2"), Qt::CaseInsensitive))
        database().execute(d->catalog, QStringLiteral("DELETE FROM [%1]").arg(c.tabela));
  }
};

TEST_F(Estacoes, OneNewKeySavedAtOnceIsOneRow) {
  const std::vector<Caso> casos = {
      {"aferição aberta como nova", QStringLiteral("AFERICAO"), QStringLiteral("CODIGO = '00003'"),
       [](db::ConnectionSet& s, int n) {
         // The empty LoadedRow at the end says the screen found no row when it opened. The
         // laboratory differs by station, so the rows that compete are not equal.
         return livreoucriada(workshop::gravaafericao(bnc6(s), {QStringLiteral("00003"), kHoje, QStringLiteral("LAB%1").arg(n), {}, {}, {}},
                                                      QStringLiteral("BIA"), kHoje, db::LoadedRow{})
                                  .conflito);
       }},
      {"aferição gravada por cima", QStringLiteral("AFERICAO"), QStringLiteral("CODIGO = '00004'"),
       [](db::ConnectionSet& s, int n) {
         // The same call without the LoadedRow: there is nothing to compare with, so a row already
         // there must not come back as a conflict.
         return !workshop::gravaafericao(bnc6(s), {QStringLiteral("00004"), kHoje, QStringLiteral("LAB%1").arg(n), {}, {}, {}},
                                         QStringLiteral("BIA"), kHoje)
                     .conflito;
       },
       true},
      {"instrumento", QStringLiteral("CONTROLE DE AFERIACOES"), QStringLiteral("CODIGO = '00003'"),
       [](db::ConnectionSet& s, int n) {
         workshop::Instrumento i;
         i.codigo = QStringLiteral("00003");
         i.marca = QStringLiteral("MARCA %1").arg(n);
         return livreoucriada(workshop::gravainstrumento(bnc6(s), i, QStringLiteral("BIA"), kHoje, db::LoadedRow{}).conflito);
       }},
      {"reclamação", QStringLiteral("RECLAMACOES DE CLIENTE"), QStringLiteral("[CODIGO DO CLIENTE] = '00012'"),
       [](db::ConnectionSet& s, int) {
         // All stations send the same complaint, with nothing of their own in it; the one that
         // inserts it gets a value back and the others get none.
         workshop::Reclamacao r;
         r.cliente = QStringLiteral("00012");
         r.data = QStringLiteral("14/06/2024");
         r.teor = QStringLiteral("EXTINTOR ENTREGUE SEM LACRE");
         return workshop::inserereclamacaonova(bnc6(s), r, QStringLiteral("BIA")).has_value();
       }},
      {"andamento da ordem", QStringLiteral("ANDAMENTO"), QStringLiteral("[NUMERO RETIRADA] = '00012240001'"),
       [](db::ConnectionSet& s, int n) {
         // lido takes its copy of the boxes before the stage is filled in, so the sheet as read
         // holds only the order number and the stage shows as this station's change. Filling t
         // first would make the two equal.
         workshop::CaixasAndamento t{};
         t[workshop::CaixaOrdem] = kOrdem;
         workshop::AndamentoLido lido;
         lido.numero = kOrdem;
         lido.caixas = t;
         // Each station releases a stage of its own.
         t[workshop::kEtapasAndamento[size_t(n - 1)].caixanome] = QStringLiteral("ESTACAO %1").arg(n);
         return livreoucriada(workshop::gravaregistroandamento(bnc4(s), bnc6(s), s.get(QStringLiteral("BNC")), t, false, &lido)
                                  .conflito);
       }},
      {"andamento pela ordem de mangueiras e pela folha", QStringLiteral("ANDAMENTO"), QStringLiteral("[NUMERO RETIRADA] = '00012240001'"),
       [](db::ConnectionSet& s, int n) {
         // Odd stations go through the hose-test path and even ones through the sheet, so two
         // stations are one of each and eight are four of each. garanteandamento's result is not
         // used; returning from it counts as a write.
         if (n % 2) {
           workshop::garanteandamento(bnc4(s), kOrdem);
           return true;
         }
         workshop::CaixasAndamento t{};
         t[workshop::CaixaOrdem] = kOrdem;
         return !workshop::gravaregistroandamento(bnc4(s), bnc6(s), s.get(QStringLiteral("BNC")), t, false).conflito;
       },
       true},
      {"certificado da ordem", QStringLiteral("certificados"), QStringLiteral("numero = 'C-77'"),
       [](db::ConnectionSet& s, int n) {
         return livreoucriada(
             workshop::gravacertificado(bnc6(s), bnc4(s), kOrdem, QStringLiteral("BIA"), certificado("C-77", n)).conflito);
       }},
      {"certificado de ordens diferentes", QStringLiteral("certificados"), QStringLiteral("numero = 'C-78'"),
       [](db::ConnectionSet& s, int n) {
         // Here the number is shared but the order is not. The stations that come later learn of
         // it through como, as DeOutraOrdem, and conflito must stay empty for all of them.
         const workshop::ResultadoCertificado r =
             workshop::gravacertificado(bnc6(s), bnc4(s), ordemdaestacao(n), QStringLiteral("BIA"), certificado("C-78", n));
         EXPECT_FALSE(r.conflito);
         return r.como != workshop::GravacaoCertificado::DeOutraOrdem;
       }},
      {"inspeção da nota de compra", QStringLiteral("INSPECOES1"), QStringLiteral("[NOTA FISCAL] = 'NF1'"),
       [](db::ConnectionSet& s, int n) {
         workshop::InspecaoRecebimento i;
         i.notafiscal = QStringLiteral("NF1");
         i.codigofornecedor = QStringLiteral("00001");
         i.lote = QStringLiteral("L1");
         i.responsavel = QStringLiteral("ESTACAO %1").arg(n);
         const workshop::GravacaoInspecao g = workshop::gravainspecao(bnc6(s), i, true, true, db::LoadedRow{});
         // A station counts only if it met no conflict and the save also reports gravado.
         return livreoucriada(g.conflito) && g.gravado;
       }},
      {"componente da nota de compra", QStringLiteral("CONTROLE1"), QStringLiteral("[NOTA FISCAL] = 'NF1'"),
       [](db::ConnectionSet& s, int n) {
         workshop::ComponenteInspecionado c;
         c.notafiscal = QStringLiteral("NF1");
         c.fornecedor = QStringLiteral("00001");
         c.equipamento = QStringLiteral("VALVULA");
         c.responsavel = QStringLiteral("ESTACAO %1").arg(n);
         return workshop::gravacomponente(bnc6(s), c, true, true).gravado;
       },
       true},
      {"tipo de reclamação", QStringLiteral("tiporeclame"), QStringLiteral("tipo = 'ATRASO'"),
       [](db::ConnectionSet& s, int) { return workshop::cadastratipo(bnc6(s), QStringLiteral("ATRASO")); }},
      {"revisão sem número", QStringLiteral("REVISAO"), QStringLiteral("DOCUMENTO = 'MANUAL.DOC'"),
       [](db::ConnectionSet& s, int) {
         return workshop::gravarevisaosemnumero(bnc6(s), QStringLiteral("MANUAL.DOC"), QStringLiteral("00012"), 1, kHoje,
                                                QStringLiteral("REVISAO GERAL"), QStringLiteral("BIA"));
       }},
      {"número de produção", QStringLiteral("OPRODUCAO"), QStringLiteral("ORETIRADA = '00012240001'"),
       [](db::ConnectionSet& s, int) { return workshop::geranumeroproducao(bnc4(s), kOrdem).has_value(); }},
      {"garantia", QStringLiteral("garantia"), QStringLiteral("TRUE"),
       [](db::ConnectionSet& s, int) {
         // Nothing comes back to test, so a station counts once the call returns, and the row
         // count shows whether the calls left one row between them.
         workshop::criagarantia(bnc6(s));
         return true;
       },
       true},
      {"mapeamento do anexo P", QStringLiteral("produtos anexo p"), QStringLiteral("TRUE"),
       [](db::ConnectionSet& s, int) {
         // A load is treated as a save here: on the emptied table, the simultaneous calls must
         // leave exactly one row.
         workshop::carregamapeamento(s.get(QStringLiteral("BNC5")));
         return true;
       },
       true},
  };
  for (const int quantas : {2, 8}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(quantas) + " estações");
      esvazia(c);
      // Starts at zero for each case and round; it is atomic because stations add to it at the
      // same time.
      std::atomic<int> gravaram{0};
      EXPECT_TRUE(testregistros::estacoes(testDatabase().settings(),
                                          {QStringLiteral("BNC"), QStringLiteral("BNC4"), QStringLiteral("BNC5"), QStringLiteral("BNC6")},
                                          quantas, [&](db::ConnectionSet& s, int n) {
                                            s.setWriter(QStringLiteral("ESTACAO%1").arg(n));
                                            if (c.grava(s, n)) ++gravaram;
                                          }));
      // The two checks cover different things: this one finds a duplicated or absent row, the next
      // a station told the wrong outcome. With eight stations, instrumento expects 1 write and
      // garantia expects 8, both over one row.
      EXPECT_EQ(conta(c), 1);
      EXPECT_EQ(gravaram.load(), c.todasgravam ? quantas : 1);
    }
  }
}

// An order the identification form starts as new, at two or eight
// stations at once: one order row, which every station then opens.
TEST_F(Estacoes, AnOrderStartedAtOnceInTheIdentificationIsOneOrder) {
  for (const int quantas : {2, 8}) {
    SCOPED_TRACE(std::to_string(quantas) + " estações");
    // Each round has its own number, 00012240092 for two stations and 00012240098 for eight, so
    // the order starts as new without emptying the table between rounds.
    const QString numero = QStringLiteral("00012240%1").arg(90 + quantas, 3, 10, QChar(u'0'));
    std::atomic<int> abriram{0};
    // The client the order's number leads with, whom the order names.
    testsupport::clientenomeado(numero.left(5));
    EXPECT_TRUE(testregistros::estacoes(
        testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC4")}, quantas, [&](db::ConnectionSet& s, int) {
          // Creation must return true at every station, including those that find the order
          // already started by another.
          EXPECT_TRUE(workshop::criaordemident(bnc4(s), numero, kHoje, true));
          // Opens the order right after creating it, on the same connection; a station counts only
          // if it sees exactly one row.
          if (workshop::abreordemident(bnc4(s), numero).count() == 1) ++abriram;
        }));
    EXPECT_EQ(
        database()
            .select(QStringLiteral("mestre3"), QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero})
            .values.at(0)
            .toInt(),
        1);
    EXPECT_EQ(abriram.load(), quantas);
  }
}

}  // namespace
