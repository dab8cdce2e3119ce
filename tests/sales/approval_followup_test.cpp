// A quote's approval as the approving forms record it: the follow-up note
// of the day, the log of quotes sent and the audit row.

#include "sales/approval_followup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "security/logged_user.h"
#include "support/audit_rows.h"
#include "support/fake_clock.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using sales::AprovacaoOrcamento;

// Checks what registraaprovacao leaves behind: a note in CONTATOS MARKETING, an entry in
// ORCAMENTOS ENVIADOS and an audit row. The fixture puts a fake clock, set to 15/03/2024, in place
// of the program's own; the tests build an approval with aprovacao, save it through registra and
// read the tables back with notas and log. Repeated approvals, a free-text date, a refused write
// and two stations at once show when a row is added, rewritten or withheld.
class ApprovalFollowUp : public testsupport::DbTest {
 protected:
  ui::FakeClock relogio;
  ui::Clock* anterior = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    anterior = &ui::clock();
    ui::setClock(&relogio);
    relogio.setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    security::usuario().usuariologado = QStringLiteral("ANA");
    // These are the days added to reach the call-back date: with 10, an approval of 15/03/2024
    // gives 25/03/2024.
    common::configuracoes().configuracao[36] = 10;
    testsupport::installProgramTables(
        {{"mestre1", "CONTATOS MARKETING"}, {"ORCAMENTOS", "ORCAMENTOS ENVIADOS"}, {"mestre5", "eventos"}});
  }
  void TearDown() override {
    // The fake clock is a member of the fixture and dies with it, so the global clock must stop
    // pointing at it here.
    ui::setClock(anterior);
    DbTest::TearDown();
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // The date is passed as text because the approval keeps it as typed, so a test can also give
  // something that is not a date.
  static AprovacaoOrcamento aprovacao(const char* data, const char* contato = "JOAO") {
    AprovacaoOrcamento a;
    a.codigocliente = QStringLiteral("00012");
    a.orcamento = QStringLiteral("0001224007");
    a.dataaprovacao = QString::fromLatin1(data);
    a.contato = QString::fromLatin1(contato);
    a.cliente = QStringLiteral("ACME");
    a.vendedor = QStringLiteral("00003");
    a.total = db::Money::fromDouble(1500.5);
    a.telefone = QStringLiteral("5555-1234");
    return a;
  }
  db::RecordSet notas() {
    // The order matters to tests that read the first and last rows: the oldest contact date comes
    // first, and the contact's name breaks ties.
    return bnc().query(QStringLiteral("SELECT * FROM [CONTATOS MARKETING] ORDER BY [CONTATADO EM], [PESSOA DE CONTATO]"));
  }
  db::RecordSet log() { return bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS] ORDER BY CODIGO")); }
  void registra(const AprovacaoOrcamento& a) { sales::registraaprovacao(bnc(), bnc7(), a); }
};

TEST_F(ApprovalFollowUp, ASameDayApprovalRewritesTheNoteAndTheLogEntry) {
  registra(aprovacao("15/03/2024", "JOAO"));
  AprovacaoOrcamento outra = aprovacao("15/03/2024", "MARIA");
  outra.total = db::Money::fromDouble(900);
  // Same quote and same day but another contact and total: the second save must overwrite the
  // first, which shows that the contact is not part of what identifies a note.
  registra(outra);

  db::RecordSet n = notas();
  ASSERT_EQ(n.count(), 1);
  EXPECT_EQ(n["OBS"].text(), QStringLiteral("Aprovação do Orçamento.: 0001224007"));
  EXPECT_EQ(n["CODIGO"].text(), QStringLiteral("00012"));
  EXPECT_EQ(n["PESSOA DE CONTATO"].text(), QStringLiteral("MARIA"));
  EXPECT_EQ(n["POR"].text(), QStringLiteral("ANA"));
  EXPECT_EQ(n["CONTATADO EM"].toDate(), QDate(2024, 3, 15));
  EXPECT_EQ(n["VOLTAR A LIGAR EM"].toDate(), QDate(2024, 3, 25));

  db::RecordSet l = log();
  ASSERT_EQ(l.count(), 1);
  EXPECT_EQ(l["aprovado"].text(), QStringLiteral("S"));
  EXPECT_EQ(l["APROVADOR POR"].text(), QStringLiteral("MARIA"));
  EXPECT_EQ(l["VALOR TOTAL"].toMoney(), db::Money::fromDouble(900));
  EXPECT_EQ(l["DATA DA APROVACAO"].toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
  EXPECT_EQ(l["PREVISÃO DE FECHAMENTO"].toDateTime().date(), QDate(2024, 3, 25));
  EXPECT_EQ(l["prazo entrega"].text(), QStringLiteral("15/03/2024"));
  EXPECT_EQ(l["TELEFONE"].text(), QStringLiteral("5555-1234"));
  EXPECT_EQ(l["VENDEDOR"].text(), QStringLiteral("00003"));
  EXPECT_FALSE(l["DATA"].isNull());
  // Rewriting does not merge the audit trail: two saves leave two audit rows beside the single
  // note and log entry.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Emissão orçamento")),
            QStringList(2, QStringLiteral("Salvou Informações para Telemarketing do Orçamento 0001224007")));
}

TEST_F(ApprovalFollowUp, AnotherDayOrAnotherQuoteAddsANote) {
  // A note of today for another quote of the client is not this quote's.
  AprovacaoOrcamento vizinho = aprovacao("15/03/2024", "PEDRO");
  vizinho.orcamento = QStringLiteral("0001224008");
  registra(vizinho);
  registra(aprovacao("14/03/2024", "JOAO"));
  // The workstation's day is the 15th, so a note dated the 14th is not rewritten even by a second
  // approval with that same date. With PEDRO's note that makes three.
  registra(aprovacao("14/03/2024", "MARIA"));

  db::RecordSet n = notas();
  ASSERT_EQ(n.count(), 3);
  EXPECT_EQ(n["CONTATADO EM"].toDate(), QDate(2024, 3, 14));
  // The call-back date counts from the approval's own date, not from today: the 14th plus 10 days
  // is the 24th.
  EXPECT_EQ(n["VOLTAR A LIGAR EM"].toDate(), QDate(2024, 3, 24));
  n.moveLast();
  EXPECT_EQ(n["PESSOA DE CONTATO"].text(), QStringLiteral("PEDRO"));
  // The log keeps one entry per quote whatever the day: one for 0001224008, and one for 0001224007
  // after its two saves.
  EXPECT_EQ(log().count(), 2);
}

TEST_F(ApprovalFollowUp, ANonDateTakesTheServerClockAndKeepsTheText) {
  common::configuracoes().configuracao[36] = 0;
  // Read before the save as the lower bound. It comes from the database server, whose time is
  // unrelated to the fake clock's 2024 date.
  const QDateTime antes = db::toDateTime(bnc().scalar(QStringLiteral("SELECT NOW()")));
  registra(aprovacao("A COMBINAR"));
  db::RecordSet l = log();
  ASSERT_EQ(l.count(), 1);
  const QDateTime d = l["DATA DA APROVACAO"].toDateTime();
  // The second of slack below lets a stored time without fractions fall just under the bound; the
  // minute above allows for a slow run.
  EXPECT_GE(d, antes.addSecs(-1));
  EXPECT_LE(d, antes.addSecs(60));
  EXPECT_EQ(l["prazo entrega"].text(), QStringLiteral("A COMBINAR"));
  // No call-back days: the workstation's date itself.
  EXPECT_EQ(l["PREVISÃO DE FECHAMENTO"].toDateTime().date(), QDate(2024, 3, 15));
  EXPECT_EQ(notas()["VOLTAR A LIGAR EM"].toDate(), QDate(2024, 3, 15));
}

TEST_F(ApprovalFollowUp, TextsWithQuotesAreStoredAsTyped) {
  AprovacaoOrcamento a = aprovacao("15/03/2024", "O'NEIL \"ZÉ\"");
  // Spliced into a statement, this name would close its literal and run the rest as SQL; it must
  // come back character for character.
  a.cliente = QStringLiteral("D'ÁGUA'); DELETE FROM [CONTATOS MARKETING]; --");
  registra(a);
  // The first save inserts and the second rewrites, so both paths have to cope with the quotes,
  // and the second must still find the note.
  registra(a);
  EXPECT_EQ(notas()["CLIENTE"].text(), a.cliente);
  EXPECT_EQ(notas()["PESSOA DE CONTATO"].text(), a.contato);
  EXPECT_EQ(log()["CLIENTE"].text(), a.cliente);
  EXPECT_EQ(notas().count(), 1);
}

TEST_F(ApprovalFollowUp, ARefusedLogWriteLeavesNoNote) {
  // The log table refuses writes while the notes table still accepts them, so a note left behind
  // could only come from a half-finished approval.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"));
  EXPECT_ANY_THROW(registra(aprovacao("15/03/2024")));
  EXPECT_EQ(notas().count(), 0);
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Emissão orçamento")).isEmpty());
}

// Two stations approving one quote at once, each holding its save open a
// moment after the approval: one log entry and one note of the day.
TEST_F(ApprovalFollowUp, TwoStationsApprovingOneQuoteWriteOneLogEntry) {
  // Skipping returns from the test at once, so nothing below runs on another backend.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  security::usuario().usuariologado.clear();  // the audit rows go through the program's own connection
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int n) {
    c.owner().open(QStringLiteral("BNC7"));
    db::Transaction t(c.database());
    sales::registraaprovacao(c, c.owner().get(QStringLiteral("BNC7")), aprovacao("15/03/2024", n == 1 ? "JOAO" : "MARIA"));
    // The pause keeps this station's transaction uncommitted while the other one saves. Without it
    // the two could simply run one after the other and never overlap.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    t.commit();
  }));
  // Either station may finish last, so the counts are checked and not whether JOAO or MARIA
  // remains.
  EXPECT_EQ(log().count(), 1);
  EXPECT_EQ(notas().count(), 1);
}

}  // namespace
