// One row per key in the registers, however many stations save it at once:
// the day's first contact with a client, the coverage company, a standard
// remark, a lead source, a replacement reason, a product, a client, a
// supplier or a post under a typed code; a code numbered while another
// station typed it gives way to the next; and rows an earlier version
// stored twice made one.

#include <gtest/gtest.h>

#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "registers/client_record.h"
#include "registers/coverage_record.h"
#include "registers/marketing_contact_record.h"
#include "registers/post_record.h"
#include "registers/product_record.h"
#include "registers/remark_record.h"
#include "registers/schema.h"
#include "registers/source_record.h"
#include "registers/supplier_record.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/key_turns.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using namespace registers;

// Puts writers of the same key against each other and counts the rows left. A table of cases pairs
// each save with a count query, and the first test hands the whole table to a shared two-station
// helper. The later tests cover what one count can't show: many stations at once, the operator's
// choice for a day already contacted, the number given when a typed code is in the way, and
// duplicates merged when the tables are installed. The saves run on whichever connection set they
// are given, so the same code plays either station.
const QDate kHoje(2027, 1, 4);
// Grants all five rights, so that the client and supplier saves here turn on the key alone.
security::Direitos todos() { return {true, true, true, true, true}; }
const db::Connection& bnc(db::ConnectionSet& s) { return s.get(QStringLiteral("BNC")); }

// What lido holds decides how the save treats a code already on file: nullopt is a save without a
// load, while unreadKey() marks a typed code whose row was never read. An empty codigo asks the
// save to number the client itself.
GravacaoCliente cliente(const QString& codigo, std::optional<db::LoadedRow> lido = std::nullopt) {
  FichaCliente f;
  f.codigo = codigo;
  f.cliente = QStringLiteral("ACME");
  GravacaoCliente g = colunasdaficha(f);
  g.lido = std::move(lido);
  return g;
}

// Each entry holds the label, the save, the database to count in and the count query. The query
// must pick out exactly the key its save writes, so cases sharing a table use different codes,
// such as 00061 and 00062. COBERTURA is counted whole because it holds a single row.
const testsupport::EscritaDaChave kCasos[] = {
    {"the day's first contact with a client",
     [](db::ConnectionSet& s) {
       // With Primeiro, a contact already standing for the day makes the save return false, so the
       // later station's result can be dropped here.
       gravacontatomarketing(bnc(s),
                             {QStringLiteral("00050"), QStringLiteral("ACME"), QStringLiteral("ANA"), QStringLiteral("JOSE")},
                             kHoje, 7, ContatoDoDia::Primeiro);
     },
     "BNC", "SELECT COUNT(*) FROM [CONTATOS MARKETING] WHERE CODIGO = '00050'"},
    {"the coverage company given its row", [](db::ConnectionSet& s) { garantecobertura(bnc(s)); }, "BNC",
     "SELECT COUNT(*) FROM COBERTURA"},
    {"the coverage company saved without a row read",
     [](db::ConnectionSet& s) { gravacobertura(bnc(s), {QStringLiteral("COBERTURA LTDA")}); }, "BNC",
     "SELECT COUNT(*) FROM COBERTURA"},
    {"a standard remark",
     [](db::ConnectionSet& s) { adicionaobservacao(s.get(QStringLiteral("BNC1")), QStringLiteral("ISENTO DE ICMS")); }, "BNC1",
     "SELECT COUNT(*) FROM obsnotas WHERE OBS1 = 'ISENTO DE ICMS'"},
    {"a lead source", [](db::ConnectionSet& s) { adicionadescricao(bnc(s), Descricoes::Fontes, QStringLiteral("JORNAL")); },
     "BNC", "SELECT COUNT(*) FROM Fontes WHERE descricao = 'JORNAL'"},
    {"a replacement reason",
     [](db::ConnectionSet& s) { adicionadescricao(bnc(s), Descricoes::Motivos, QStringLiteral("QUEBRA")); }, "BNC",
     "SELECT COUNT(*) FROM MOTIVOS WHERE descricao = 'QUEBRA'"},
    {"a product saved without a load",
     [](db::ConnectionSet& s) {
       // lido is left unset here, which is what makes this a save without a load; the next case
       // differs only in setting it.
       FichaProduto f;
       f.codigo = QStringLiteral("EX001");
       f.produto = QStringLiteral("EXTINTOR");
       gravaproduto(bnc(s), f);
     },
     "BNC", "SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX001'"},
    {"a product opened as new (the later one told it was created meanwhile)",
     [](db::ConnectionSet& s) {
       FichaProduto f;
       f.codigo = QStringLiteral("EX002");
       f.produto = QStringLiteral("EXTINTOR");
       // An empty LoadedRow is not the same as none: it says the form was opened as new, so a
       // product found under the code was created meanwhile.
       f.lido = db::LoadedRow{};
       gravaproduto(bnc(s), f);
     },
     "BNC", "SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX002'"},
    {"a client under a typed code (the later one told it is on file)",
     [](db::ConnectionSet& s) {
       db::RecordSet rs;
       int passo = 0;
       // unreadKey() makes the later station hear that the code is on file; the next case leaves
       // it out and saves over the same kind of key.
       gravacliente(bnc(s), rs, cliente(QStringLiteral("00061"), db::LoadedRow::unreadKey()), todos(), {}, passo);
     },
     "BNC", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00061'"},
    {"a client under a typed code saved without a load",
     [](db::ConnectionSet& s) {
       db::RecordSet rs;
       int passo = 0;
       gravacliente(bnc(s), rs, cliente(QStringLiteral("00062")), todos(), {}, passo);
     },
     "BNC", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00062'"},
    {"a supplier under a typed code saved without a load",
     [](db::ConnectionSet& s) {
       Fornecedor f;
       f[Fornecedor::Codigo] = QStringLiteral("00071");
       f[Fornecedor::Nome] = QStringLiteral("ACO");
       gravafornecedor(bnc(s), f, todos());
     },
     "BNC", "SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = '00071'"},
    {"a post under a typed code saved without a load",
     [](db::ConnectionSet& s) {
       FichaPosto f;
       f.codigo = QStringLiteral("00081");
       f.cliente = QStringLiteral("POSTO");
       db::RecordSet rs;
       int passo = 0;
       // The save takes two connections, but the post's row is counted in BNC5, not in BNC.
       gravaposto(s.get(QStringLiteral("BNC5")), bnc(s), rs, f, passo);
     },
     "BNC5", "SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = '00081'"},
};

class UmaLinhaPorChave : public testsupport::DbTest {
 protected:
  // The base set-up comes first because install needs its database. The logged user is global
  // state, set before any save runs.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      security::declareSchema(s);
    });
  }
  // The databases a second station opens: BNC, BNC1 and BNC5 are the ones the cases count in, and
  // a case on another database needs its key here too. BANCMAIL holds the Emails table.
  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC5"), QStringLiteral("BANCMAIL")};
};

}  // namespace

TEST_F(UmaLinhaPorChave, AKeyStationsSaveAtOnceIsStoredOnce) { testsupport::umalinhaporchave(testDatabase(), kCasos, chaves); }

// The day's first contact and the coverage company from 2 and 8 stations
// at once: one contact (the others told one stands, for their operators to
// choose again) and one coverage row.
TEST_F(UmaLinhaPorChave, ManyStationsLeaveOneContactAndOneCoverageRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  for (const int quantas : {2, 8}) {
    SCOPED_TRACE(quantas);
    // Both rounds share one database. Without emptying the contacts, the round of 8 would find the
    // contact left by the round of 2 and gravados would stay 0.
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [CONTATOS MARKETING]"));
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM COBERTURA"));
    // Atomic because the stations add to it at the same time.
    std::atomic<int> gravados{0};
    EXPECT_TRUE(
        testregistros::estacoes(testDatabase().settings(), {QStringLiteral("BNC")}, quantas, [&](db::ConnectionSet& s, int n) {
          garantecobertura(bnc(s));
          // Each station gives its own number as the person, while client and day are the same. A
          // single row at the end therefore shows that the person does not make a contact a
          // different one.
          if (gravacontatomarketing(bnc(s),
                                    {QStringLiteral("00050"), QStringLiteral("ACME"), QStringLiteral("ANA"), QString::number(n)},
                                    kHoje, 7, ContatoDoDia::Primeiro))
            ++gravados;
        }));
    // One save returned true; the row count below confirms that those returning false wrote
    // nothing.
    EXPECT_EQ(gravados.load(), 1);
    EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTATOS MARKETING]")).toInt(), 1);
    EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM COBERTURA")).toInt(), 1);
  }
}

// The operator's choice for a day that has a contact: change its first
// one, or add another of the same day.
TEST_F(UmaLinhaPorChave, ADaysContactIsChangedOrAnotherAddedAsTheOperatorChose) {
  const ContatoMarketing c{QStringLiteral("00050"), QStringLiteral("ACME"), QStringLiteral("ANA"), QStringLiteral("JOSE")};
  ASSERT_TRUE(gravacontatomarketing(key(QStringLiteral("BNC")), c, kHoje, 7, ContatoDoDia::Primeiro));
  // Primeiro on a day that has a contact is refused, and BIA must not reach the table.
  EXPECT_FALSE(gravacontatomarketing(key(QStringLiteral("BNC")), {c.codigo, c.cliente, QStringLiteral("BIA"), c.pessoa}, kHoje, 7,
                                     ContatoDoDia::Primeiro));
  EXPECT_TRUE(gravacontatomarketing(key(QStringLiteral("BNC")), {c.codigo, c.cliente, QStringLiteral("CAIO"), c.pessoa}, kHoje, 7,
                                    ContatoDoDia::Altera));
  EXPECT_TRUE(gravacontatomarketing(key(QStringLiteral("BNC")), {c.codigo, c.cliente, QStringLiteral("DINO"), c.pessoa}, kHoje, 7,
                                    ContatoDoDia::Outro));
  // Ordered by POR, the rows trace the calls: ANA's row became CAIO through Altera, BIA was
  // refused, and DINO was added by Outro.
  db::RecordSet rs = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT POR FROM [CONTATOS MARKETING] ORDER BY POR"));
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(rs[0].text(), QStringLiteral("CAIO"));
  rs.moveNext();
  EXPECT_EQ(rs[0].text(), QStringLiteral("DINO"));
}

// A new client, supplier or post numbered while another station saves the
// next number as a typed code: the numbered one waits, then takes the
// number after it; neither is refused.
TEST_F(UmaLinhaPorChave, ANumberAnotherStationTypedMeanwhileGivesWayToTheNext) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  struct Caso {
    const char* nome;
    std::function<void(db::ConnectionSet&, const QString&)> digitado;  // saved under that code
    std::function<QString(db::ConnectionSet&)> numerado;               // numbered by its save: the code given
  };
  const Caso casos[] = {
      {"client",
       [](db::ConnectionSet& s, const QString& codigo) {
         db::RecordSet rs;
         int passo = 0;
         gravacliente(bnc(s), rs, cliente(codigo, db::LoadedRow::unreadKey()), todos(), {}, passo);
       },
       [](db::ConnectionSet& s) {
         db::RecordSet rs;
         int passo = 0;
         // The empty code makes the save choose a number, and the result carries the one it
         // settled on after any retry.
         return gravacliente(bnc(s), rs, cliente(QString()), todos(), {}, passo).codigo;
       }},
      {"supplier",
       [](db::ConnectionSet& s, const QString& codigo) {
         Fornecedor f;
         f[Fornecedor::Codigo] = codigo;
         f[Fornecedor::Nome] = QStringLiteral("DIGITADO");
         gravafornecedor(bnc(s), f, todos(), db::LoadedRow::unreadKey());
       },
       [](db::ConnectionSet& s) {
         Fornecedor f;
         // Codigo stays unset, so the save numbers the supplier.
         f[Fornecedor::Nome] = QStringLiteral("NUMERADO");
         return gravafornecedor(bnc(s), f, todos()).codigo;
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A connection set of its own, so that its open transaction can block the saves made through
    // db::connections().
    const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), chaves);
    QString dado;
    {
      // Keeps 00001 written but uncommitted while the other save tries to number itself.
      db::Transaction segurada(*outra->database());
      c.digitado(*outra, QStringLiteral("00001"));
      testsupport::SegundaEstacao esta([&] {
        // An exception is turned into a test failure here, leaving dado empty, rather than
        // escaping the station's function.
        try {
          dado = c.numerado(db::connections());
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
        }
      });
      // The commit must wait until the numbering save is really blocked. Committed earlier, 00001
      // could already be visible when the number is chosen, and the collision would never be
      // exercised.
      EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
      segurada.commit();
    }
    // 00001 was the next number until the other station's commit took it, so the waiting save
    // moves on to 00002. The value is read only after the block has ended and esta is gone.
    EXPECT_EQ(dado, QStringLiteral("00002"));
  }
}

// Rows an earlier version stored twice: a party's address keeps the first
// row (the one the writers found and changed), a lead source one of its
// twins; a second start changes nothing.
TEST_F(UmaLinhaPorChave, RowsStoredTwiceBecomeOneAtTheUpdate) {
  const db::TableDef& emails = db::declaredTable(QStringLiteral("EMAILS"), QStringLiteral("Emails"));
  const db::TableDef& fontes = db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("Fontes"));
  // The unique keys have to go first, or the duplicate rows below could not be inserted.
  for (const db::TableDef* t : {&emails, &fontes}) testsupport::semchaveunica(database(), *t);
  const db::Connection& mail = key(QStringLiteral("BANCMAIL"));
  // The first two rows share code and type and differ in the address only by case, so they count
  // as one; the third has another type and must survive.
  mail.execute(
      QStringLiteral("INSERT INTO Emails (codigo, email, tipo, nome) VALUES ('00050', 'a@acme.com', 1, 'PRIMEIRO'), "
                     "('00050', 'A@ACME.COM', 1, 'SEGUNDO'), ('00050', 'a@acme.com', 2, 'OUTRO TIPO')"));
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO Fontes (descricao) VALUES ('JORNAL'), ('Jornal'), ('RADIO')"));
  // The first pass merges the twins; the second installs over the merged tables and must meet the
  // same expectations.
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {&emails, &fontes});
    db::RecordSet rs = mail.query(QStringLiteral("SELECT nome FROM Emails WHERE codigo = '00050' AND tipo = 1"));
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs[0].text(), QStringLiteral("PRIMEIRO"));
    // Three rows become two: PRIMEIRO and OUTRO TIPO.
    EXPECT_EQ(mail.scalar(QStringLiteral("SELECT COUNT(*) FROM Emails")).toInt(), 2);
    // JORNAL and Jornal become one row beside RADIO; which spelling stays is not checked.
    EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM Fontes")).toInt(), 2);
  }
}
