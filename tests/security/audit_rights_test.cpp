/*
 * These tests check the audit trail and the per-form rights against a test database, first through
 * direct calls and then through a form that uses the standard frame. Audit rows go into the table
 * eventos, or into a local file when the database refuses them. Rights are read from controlsenha
 * for the logged user and one form, and are then held in state that every form shares. That is why
 * the logged user has to be set before rights are loaded or a framed form opens. The last test
 * joins both halves by opening, closing and reactivating two forms.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

#include "common/host_services.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

class AuditAndRights : public testsupport::DbTest {
 protected:
  // The fallback file lies outside the database, so a fresh schema does not clear it. Without the
  // removal, lines from an earlier test would break the line count and the check that no file
  // exists.
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    QFile::remove(security::arquivoeventosnaogravados());
  }
  db::RecordSet events() { return key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos ORDER BY acao")); }
  // The rights are spliced into the SQL as text, which lets a test pass NULL as well as TRUE and
  // FALSE. They must be five literals in the column order gravar, alterar, excluir, imprimir,
  // consultar. The form name fills both item and nomefrm.
  void grant(const QString& user, const QString& form, const QString& rights) {
    key(QStringLiteral("BANCSENHA"))
        .execute(
            QStringLiteral("INSERT INTO controlsenha (usuario, item, nomefrm, gravar, alterar, excluir, imprimir, consultar) "
                           "VALUES (?, ?, ?, %1)")
                .arg(rights),
            {user, form, form});
  }
};

// A form that follows the standard frame.
class FramedForm : public ui::FormBase {
 public:
  explicit FramedForm(const QString& name) : ui::FormBase(name) {
    setWindowTitle(QStringLiteral("Tela ") + name);
    ui::FormBuilder b(*this);
    field = b.add<QLineEdit>(QStringLiteral("Text1"));
    // Four characters is exactly the length of the "abcd" typed later, so selecting up to the
    // field's length takes the whole text.
    field->setMaxLength(4);
    other = b.add<QLineEdit>(QStringLiteral("Text2"));
    security::frameKeys(b, *this, field);
    gr = new QWidget(this);
    gr->setGeometry(0, 0, 300, 100);
    resize(200, 400);  // the panel is wider than the form
  }
  // Each event handler only forwards to the frame, so what the last test observes is the frame's
  // own behaviour. The panel is passed on activation, which is where it gets centred.
  void Form_Load() override { security::frameLoad(*this); }
  void Form_Activate() override { security::frameActivate(*this, gr); }
  void Form_QueryUnload(int&, int) override { security::frameQueryUnload(); }
  void Form_Unload(int&) override { security::frameUnload(*this); }
  QLineEdit* field;
  QLineEdit* other;
  QWidget* gr;
};

}  // namespace

TEST_F(AuditAndRights, TheAuditRowCarriesTheServerClockAndACutCaption) {
  security::gravaevento(QString(), QStringLiteral("Acessou "), QStringLiteral("Clientes"), QStringLiteral("false"));
  EXPECT_EQ(events().count(), 0);  // nobody logged in: no row

  // The caption has 152 characters, 151 of x and one y. The stored text must be the first 150, so
  // both the y and the last x are cut.
  const QString caption = QString(151, u'x') + QStringLiteral("y");
  // The apostrophe in the name would end a quoted SQL literal early, so reading it back unchanged
  // shows that it is stored as data.
  security::gravaevento(QStringLiteral("D'ÁVILA"), QStringLiteral("Acessou "), caption, QStringLiteral("false"));
  db::RecordSet rs = events();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["usuario"].text(), QStringLiteral("D'ÁVILA"));
  EXPECT_EQ(rs["acao"].text(), QStringLiteral("Acessou "));
  EXPECT_EQ(rs["formulario"].text(), QString(150, u'x'));
  EXPECT_EQ(rs["com senha"].text(), QStringLiteral("false"));
  // The difference is taken without its sign and may reach almost two minutes, which leaves room
  // for a slow run.
  EXPECT_LT(std::abs(rs["data"].toDateTime().secsTo(QDateTime::currentDateTime())), 120);
  EXPECT_FALSE(QFile::exists(security::arquivoeventosnaogravados()));
}

TEST_F(AuditAndRights, ARowTheDatabaseRefusesGoesToTheStationsFile) {
  // With the connection closed the insert cannot succeed, and this drives both calls below into
  // the file.
  db::connections().close(QStringLiteral("logevento"));
  security::gravaevento(QStringLiteral("ANA"), QStringLiteral("Saiu "), QStringLiteral("Clientes\tDois"),
                        QStringLiteral("false"));
  security::gravaevento(QStringLiteral("ANA"), QStringLiteral("Acessou "), QStringLiteral("Pedidos"), QStringLiteral("false"));
  QFile f(security::arquivoeventosnaogravados());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The mask keeps only the read bits of group and others. Comparing with an empty set means that
  // neither may be granted.
  EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  // Fields are separated by tabs, so the tab inside the caption must have become a space, or
  // "Clientes" and "Dois" would land in two fields. The comparison starts at index 1 and leaves
  // the first field unchecked.
  const QStringList fields = lines[0].split(u'\t');
  ASSERT_GE(fields.size(), 6);
  EXPECT_EQ(fields.mid(1, 4), (QStringList{QStringLiteral("ANA"), QStringLiteral("Saiu "), QStringLiteral("Clientes Dois"),
                                           QStringLiteral("false")}));
}

TEST_F(AuditAndRights, RightsComeFromTheUsersRowForTheForm) {
  // The row is stored for "ana" and "CADASTRO" but looked up as "ANA" and "cadastro", so the match
  // must ignore case in both columns.
  grant(QStringLiteral("ana"), QStringLiteral("CADASTRO"), QStringLiteral("TRUE, NULL, FALSE, TRUE, TRUE"));
  security::usuario().usuariologado = QStringLiteral("ANA");
  security::carregapermissoes(QStringLiteral("cadastro"));
  const security::Direitos d = security::direitos();
  EXPECT_TRUE(d.podegravar);
  EXPECT_FALSE(d.podealterar);  // null is no right
  EXPECT_FALSE(d.podeexcluir);
  EXPECT_TRUE(d.podeimprimir);
  EXPECT_TRUE(d.podeconsultar);

  // Another form's rights leave the loaded ones alone; no row is no right.
  EXPECT_FALSE(security::direitosDe(QStringLiteral("pedidos")).podeconsultar);
  EXPECT_TRUE(security::direitos().podegravar);
  // Loading a form without a row must replace the rights held before, not keep them: podegravar
  // was true one line earlier.
  security::carregapermissoes(QStringLiteral("pedidos"));
  EXPECT_FALSE(security::direitos().podegravar);
  security::usuario().usuariologado = QStringLiteral("BRUNO");
  security::carregapermissoes(QStringLiteral("cadastro"));
  EXPECT_FALSE(security::direitos().podeconsultar);
}

TEST_F(AuditAndRights, TheFrameAuditsTheFormAndHoldsTheRightsOfTheFormActivatedLast) {
  security::usuario().usuariologado = QStringLiteral("ANA");
  grant(QStringLiteral("ANA"), QStringLiteral("formA"), QStringLiteral("TRUE, FALSE, FALSE, FALSE, FALSE"));
  grant(QStringLiteral("ANA"), QStringLiteral("formB"), QStringLiteral("FALSE, FALSE, FALSE, FALSE, TRUE"));
  int offers = 0;
  // The handler captures a local counter by reference, so it must not outlive this test. The reset
  // after the block removes it.
  common::servicos().ajudageral = [&](const QString&) { ++offers; };
  {
    FormHarness h;
    auto* a = new FramedForm(QStringLiteral("formA"));
    h.open(a);
    EXPECT_TRUE(security::direitos().podegravar);
    // Half the form's width of 200 is 100 and half the panel's 300 is 150, which gives x = -50. A
    // result clamped at 0 would fail here.
    EXPECT_EQ(a->gr->x(), 100 - 150);  // centred, offset negative
    auto* b = new FramedForm(QStringLiteral("formB"));
    h.open(b);
    EXPECT_FALSE(security::direitos().podegravar);
    EXPECT_TRUE(security::direitos().podeconsultar);

    // Enter moves on, the focus selects up to the field's length, Esc closes.
    h.type(QStringLiteral("Text1"), QStringLiteral("abcd"));
    h.pressEnter();
    EXPECT_EQ(h.focusedName(), QStringLiteral("Text2"));
    h.click(QStringLiteral("Text1"));
    h.settle();
    EXPECT_EQ(b->field->selectedText(), QStringLiteral("abcd"));
    h.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(b->isLoaded());

    // Nothing is loaded anew here. Form A is only activated again, and its rights must replace
    // those left by form B.
    a->activateWindow();
    h.settle();
    ASSERT_TRUE(a->isActiveWindow());
    EXPECT_TRUE(security::direitos().podegravar);
    EXPECT_FALSE(security::direitos().podeconsultar);
    EXPECT_EQ(offers, 2);  // the general help once per loading, not per activation
  }
  common::resetServicos();
  db::RecordSet rs =
      key(QStringLiteral("logevento"))
          .query(QStringLiteral("SELECT acao, formulario FROM eventos WHERE formulario = ?"), {QStringLiteral("Tela formB")});
  QStringList acoes;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) acoes << rs["acao"].text();
  // The query sets no order, so sorting makes the comparison independent of the order in which the
  // rows come back.
  acoes.sort();
  EXPECT_EQ(acoes, (QStringList{QStringLiteral("Acessou "), QStringLiteral("Saiu ")}));
}
