// The purge of received client mail by year: the six oldest years offered,
// each ticked year deleted whole with its audit row, other parties kept.

#include "mail/apagemail.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <tuple>
#include <vector>

#include "mail/anexo_record.h"
#include "mail/archive_record.h"
#include "mail/archive_writers.h"
#include "mail/forms.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

// Drives the purge form over a seeded database and compares its year captions, the rows left and
// the audit rows. SetUp stores the mail and its attachments before it opens and activates the
// form, so that the year list has something to count. Each test ticks boxes, queues the dialogs it
// expects and then clicks, because the answers must be waiting when the form asks. The counts are
// taken per year and party kind, which shows both what went and what stayed.
class Purga : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("EMAIL RECEBIDO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")},
                                       {QStringLiteral("mestre5"), QStringLiteral("eventos")}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Client mail in 2010..2017, two in 2010; a supplier's mail in 2010 and
    // 2011; an attachment of the client's first mail of 2010 and 2011 and of
    // each of the supplier's.
    std::vector<std::tuple<qint64, int, int>> comanexo;
    // Eight years against six boxes: 2016 and 2017 start outside the list and can only appear once
    // older years are gone.
    for (int ano = 2010; ano <= 2017; ++ano) {
      const qint64 id = recebido(ano, 1);
      if (ano <= 2011) comanexo.emplace_back(id, ano, 1);
    }
    // This second client mail of 2010 gives that year its count of 2. It gets no attachment, so
    // ANEXOS starts with one client row for 2010, not two.
    recebido(2010, 1, QStringLiteral("09:00:00"));
    comanexo.emplace_back(recebido(2010, 2), 2010, 2);
    comanexo.emplace_back(recebido(2011, 2), 2011, 2);
    // Each attachment is stored under the key made from its mail's id and bears the mail's own
    // day, 1 March, so it falls in the same year as the mail.
    for (const auto& [id, ano, tipo] : comanexo)
      mail::anexaemail(mail(), mail::chaverecebido(id), QStringLiteral("recebidos/%1/a.pdf").arg(id), QStringLiteral("a.pdf"), tipo,
                       QDateTime(QDate(ano, 3, 1), QTime(8, 0)));
    // The forms must be registered before the open by name below, and the unchecked cast relies on
    // that name giving this class.
    mail::registerForms(ui::forms());
    f = &static_cast<mail::apagemail&>(h.open(QStringLiteral("apagemail")));
    f->Form_Activate();
  }
  qint64 recebido(int ano, int tipo, const QString& hora = QStringLiteral("08:00:00")) {
    mail::EmailRecebido e;
    e.remetente = QStringLiteral("p%1@x.com").arg(tipo);
    e.datahora = QStringLiteral("01/03/%1 %2").arg(ano).arg(hora);
    e.tipo = QString::number(tipo);
    e.conteudo = QStringLiteral("corpo");
    return mail::SALVAEMAILRECEBIDO1(e).id.value_or(0);
  }
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }
  // Captions of the boxes on offer, in box order. isHidden() tells whether the box itself was
  // hidden, so the answer does not depend on the window being visible on screen.
  QStringList anos() {
    QStringList r;
    for (QCheckBox* c : f->c)
      if (!c->isHidden()) r << c->text();
    return r;
  }
  // Table and column names cannot be bound as parameters, so they are put into the text, in
  // brackets because some contain a space; the year and the kind are bound.
  int conta(const char* tabela, const char* coluna, int ano, int tipo) {
    return int(db::toInteger(mail().scalar(
        QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE YEAR([%2]) = ? AND tipo = ?").arg(QLatin1String(tabela), QLatin1String(coluna)),
        {ano, tipo})));
  }
  // Queues a yes to both questions, in the order they are asked; call it before the click.
  void confirma() {
    h.dialogs().expectQuestion(QStringLiteral("Este procedimento"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    h.dialogs().expectQuestion(QStringLiteral("Confirma??")).answer(ui::vbYes);
  }
  FormHarness h;
  mail::apagemail* f = nullptr;
};

TEST_F(Purga, TheSixOldestYearsAreOfferedAndTickedYearsGoWithAnAuditRowEach) {
  EXPECT_EQ(anos(), (QStringList{"Ano..:2010 Emails - 2", "Ano..:2011 Emails - 1", "Ano..:2012 Emails - 1",
                                 "Ano..:2013 Emails - 1", "Ano..:2014 Emails - 1", "Ano..:2015 Emails - 1"}));
  // Boxes follow the year order, so 0 is 2010 and 5 is 2015: the two ends of the list.
  f->c[0]->setChecked(true);
  f->c[5]->setChecked(true);
  confirma();
  // One closing message is expected for the whole run, though two years are deleted.
  h.dialogs().expectMessage(QStringLiteral("Pronto.."));
  f->CommandXPFree1_Click();
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Apagar Emails Recebidos")),
            (QStringList{"Excluiu Todos os emails do ano:2010", "Excluiu Todos os emails do ano:2015"}));
  // The list is filled again after the purge: the remaining years move up and 2016 and 2017 take
  // the freed places.
  EXPECT_EQ(anos(), (QStringList{"Ano..:2011 Emails - 1", "Ano..:2012 Emails - 1", "Ano..:2013 Emails - 1",
                                 "Ano..:2014 Emails - 1", "Ano..:2016 Emails - 1", "Ano..:2017 Emails - 1"}));
  EXPECT_EQ(conta("EMAIL RECEBIDO", "DATA recebimento", 2010, 1), 0);
  EXPECT_EQ(conta("ANEXOS", "dataemail", 2010, 1), 0);
  EXPECT_EQ(conta("EMAIL RECEBIDO", "DATA recebimento", 2010, 2), 1);  // other parties' mail stays
  EXPECT_EQ(conta("ANEXOS", "dataemail", 2010, 2), 1);
  // A tick left over would now mark another year: box 0 stood for 2010 and stands for 2011 after
  // the refill.
  for (QCheckBox* c : f->c) EXPECT_FALSE(c->isChecked());
}

// A year's purge takes the attachments of the mails it deletes and no
// other's: a sent client mail of that year keeps its attachment.
TEST_F(Purga, AYearsPurgeTakesOnlyTheAttachmentsOfTheMailsItDeletes) {
  // The sent mail shares address, year and kind with the mail to be purged, so a delete by year
  // and kind alone would take its attachment too; only the key tells them apart.
  const QDateTime quando(QDate(2010, 6, 1), QTime(9, 0));
  mail().execute(QStringLiteral("INSERT INTO [EMAIL ENVIADO] (Email, IDENTRY, [data envio], origem, tipo) "
                                "VALUES ('p1@x.com', 'proposta@empresa', ?, '00001', 1)"),
                 {quando});
  mail::anexaemail(mail(), QStringLiteral("proposta@empresa"), QStringLiteral("enviados/proposta@empresa/proposta.pdf"),
                   QStringLiteral("proposta.pdf"), 1, quando);
  f->c[0]->setChecked(true);  // 2010
  confirma();
  h.dialogs().expectMessage(QStringLiteral("Pronto.."));
  f->CommandXPFree1_Click();
  EXPECT_EQ(conta("EMAIL RECEBIDO", "DATA recebimento", 2010, 1), 0);
  // Two client attachments of 2010 existed before the click, one received and one sent; the one
  // left must carry the sent mail's key.
  const db::RecordSet ficam = mail().query(QStringLiteral("SELECT idmail FROM ANEXOS WHERE YEAR(dataemail) = 2010 AND tipo = 1"));
  ASSERT_EQ(ficam.count(), 1);
  EXPECT_EQ(ficam.valueAt(0, 0).toString(), QStringLiteral("proposta@empresa"));
  EXPECT_EQ(conta("EMAIL ENVIADO", "data envio", 2010, 1), 1);
  EXPECT_EQ(conta("ANEXOS", "dataemail", 2011, 1), 1);
}

TEST_F(Purga, AYearWhoseDeleteFailsIsLeftWholeWithoutItsAuditRow) {
  // Only DELETE on the received mail is refused, and only after SetUp has stored its rows, so the
  // failure comes in the middle of the year's purge.
  testsupport::recusaescrita(database(), QStringLiteral("EMAILS"), QStringLiteral("EMAIL RECEBIDO"), {QStringLiteral("DELETE")});
  f->c[1]->setChecked(true);  // 2011: its attachments go first, then its mail fails
  confirma();
  h.dialogs().expectMessage(QStringLiteral("Os emails do ano 2011 não foram excluídos"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  // Still 1 although the attachments are deleted before the mail: the failed mail delete has to
  // undo that earlier step as well.
  EXPECT_EQ(conta("ANEXOS", "dataemail", 2011, 1), 1);
  EXPECT_EQ(conta("EMAIL RECEBIDO", "DATA recebimento", 2011, 1), 1);
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Apagar Emails Recebidos")).isEmpty());
}

TEST_F(Purga, ARefusalAtEitherQuestionDeletesNothingAndOnlyTheSecondIsRecorded) {
  f->c[2]->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Este procedimento"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Ação Cancelada!!"));
  f->CommandXPFree1_Click();
  // The box is not ticked again, so the second click also shows that the tick for 2012 outlives
  // the first refusal.
  h.dialogs().expectQuestion(QStringLiteral("Este procedimento"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirma??")).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Ação Cancelada!!"));
  f->CommandXPFree1_Click();
  // Two refusals, one row: a no to the first question leaves no trace, a no to the second is
  // recorded with the year.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Apagar Emails Recebidos")),
            QStringList{"Cancelou exclusão Todos os emails do ano:2012"});
  EXPECT_EQ(conta("EMAIL RECEBIDO", "DATA recebimento", 2012, 1), 1);
}

}  // namespace
