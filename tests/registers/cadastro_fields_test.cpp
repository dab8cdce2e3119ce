// The client register's boxes as they are left: masks, normalisation,
// CNPJ and CPF, addresses, municipality, foreign address, e-mail split.

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "cadastro_fixture.h"

namespace testcadastro {
namespace {

using Fields = Cadastro;

TEST_F(Fields, LeaveRulesShapeEachBox) {
  abre();
  const char* isento = "Inscrição Estadual \"ISENTO\" não é gravada: o cliente isento fica com a Inscrição Estadual em branco.";
  const struct {
    int box;
    const char* typed;
    const char* left;
    const char* message = nullptr;  // what leaving the box tells
  } cases[] = {
      {8, "12345678", "12345-678"},
      {8, "12345", "12345"},
      {8, "1234-5678", "1234-5678"},
      {34, "20000000", "20000-000"},
      {39, "2400012", " 2400-012"},
      {9, "123456789", "12345-6789"},
      {9, "12345678", " 1234-5678"},
      {9, "3333-4444", "3333-4444"},
      {13, "ISENTO", "", isento},
      {13, "isento ", "", isento},
      {13, "123456789012", "123.456.789.012"},
      {13, "12.345", "12.345"},
      {15, "5", "05"},
      {15, "13", ""},
      {15, "", ""},
      {16, "", "S/N"},
      {2, "", "CLIENTE"},
      {3, "", "SEG TRABALHO/COMPRAS"},
      {1, "joão d'ávila  ", "JOÃO D ÁVILA"},
      {5, "centro º 2\"", "CENTRO O 2"},
      {32, "sociedade ltda ", "SOCIEDADE LTDA"},
      {33, "comércio d'água", "comércio d água"},
      {57, "11444777000161", "11.444.777/0001-61"},
      {57, "11444777000162", ""},
      {57, "ISENTO", "ISENTO"},
      {14, "32132024", "15/03/2024", "Data Inválida!"},  // an invalid date says so, then the box shows today as always
      {18, "linha um\nlinha dois", "LINHA UM\nLINHA DOIS"},
  };
  for (const auto& c : cases) {
    if (c.message) h.dialogs().expectMessage(QString::fromUtf8(c.message));
    EXPECT_EQ(sai(c.box, QString::fromUtf8(c.typed)), QString::fromUtf8(c.left)) << "t(" << c.box << ") " << c.typed;
  }
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(15)"));  // a month out of range keeps the focus
}

TEST_F(Fields, CnpjAndCpfAreCheckedFormattedAndShowTheDuplicates) {
  const auto cnpj = [](registers::FichaCliente& c) { c.cnpj = QStringLiteral("11.444.777/0001-61"); };
  cliente(QStringLiteral("00010"), QStringLiteral("PRIMEIRA"), [&](registers::FichaCliente& c) {
    cnpj(c);
    c.endereco = QStringLiteral("RUA UM");
    c.telefone = QStringLiteral("2222-1111");
  });
  cliente(QStringLiteral("00011"), QStringLiteral("SEGUNDA"), cnpj);
  cliente(QStringLiteral("00012"), QStringLiteral("TERCEIRA"), cnpj);
  abre();
  f->t[0]->setText(QStringLiteral("00012"));

  // A valid CPF selects a person and stays as typed; no one else has it.
  EXPECT_EQ(sai(12, QStringLiteral("52998224725")), QStringLiteral("52998224725"));
  EXPECT_TRUE(f->op[0]->isChecked());
  EXPECT_FALSE(f->p->isVisible());
  EXPECT_EQ(f->t[57]->text(), QStringLiteral("52998224725"));

  // An invalid number is cleared, without a message.
  f->t[57]->clear();
  EXPECT_EQ(sai(12, QStringLiteral("11444777000100")), QString());
  EXPECT_TRUE(f->op[1]->isChecked());
  EXPECT_EQ(f->t[57]->text(), QString());

  // A valid CNPJ is formatted; the other clients holding it show in turn.
  f->op[0]->setChecked(true);
  EXPECT_EQ(sai(12, QStringLiteral("11444777000161")), QStringLiteral("11.444.777/0001-61"));
  EXPECT_TRUE(f->op[1]->isChecked());
  EXPECT_TRUE(f->p->isVisible());
  EXPECT_EQ(f->lb[0]->text(), QStringLiteral("PRIMEIRA"));
  EXPECT_EQ(f->lb[1]->text(), QStringLiteral("RUA UM"));
  EXPECT_EQ(f->lb[2]->text(), QStringLiteral("11.444.777/0001-61"));
  EXPECT_EQ(f->lb[3]->text(), QStringLiteral("2222-1111"));
  EXPECT_EQ(f->lb[4]->text(), QStringLiteral("00010"));
  h.click(QStringLiteral("dadoscnpj_passo"));
  EXPECT_EQ(f->lb[4]->text(), QStringLiteral("00011"));
  f->dadoscnpj_Click();
  EXPECT_EQ(f->lb[4]->text(), QStringLiteral("00010"));  // a ring
  EXPECT_EQ(f->lb[3]->text(), QStringLiteral("2222-1111"));
  // The phone list is never fed by this look-up.
  EXPECT_FALSE(f->dados->recordset().isOpen());

  // Exempt stays and fills an empty billing CNPJ.
  f->t[57]->clear();
  EXPECT_EQ(sai(12, QStringLiteral("isento")), QStringLiteral("ISENTO"));
  EXPECT_EQ(f->t[57]->text(), QStringLiteral("ISENTO"));
}

TEST_F(Fields, AddressesMunicipalityAndForeignAddress) {
  abre();
  // Street and number split at the first comma.
  EXPECT_EQ(sai(4, QStringLiteral("rua das flores , 120, fundos")), QStringLiteral("RUA DAS FLORES"));
  EXPECT_EQ(f->t[16]->text(), QStringLiteral("120, FUNDOS"));
  f->t[16]->setText(QStringLiteral("9"));
  EXPECT_EQ(sai(4, QStringLiteral("av brasil, 500")), QStringLiteral("AV BRASIL"));
  EXPECT_EQ(f->t[16]->text(), QStringLiteral("9"));

  // The municipality is found by its name or its accent-free name within the state.
  ASSERT_TRUE(f->Combo2->currentText().startsWith(QLatin1String("1058")));
  f->t[7]->setText(QStringLiteral("SP"));
  f->t[10]->setText(QStringLiteral("1"));
  EXPECT_EQ(sai(6, QStringLiteral("são paulo")), QStringLiteral("SÃO PAULO"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("3550308"));
  f->t[7]->setText(QStringLiteral("RJ"));
  EXPECT_EQ(sai(6, QStringLiteral("niteroi")), QStringLiteral("NITEROI"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("3303302"));
  // Not in that state: refused, city and code cleared, the focus back on the city.
  h.dialogs().expectMessage(QStringLiteral("Estado e Cidade Não Cadastrados Impossivel Continuar!!"));
  EXPECT_EQ(sai(6, QStringLiteral("são paulo")), QString());
  EXPECT_EQ(f->t[10]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(6)"));

  // A foreign country: no look-up, the foreign values.
  f->Combo2->setEditText(QStringLiteral("0132 - ARGENTINA"));
  f->Combo2_LostFocus();
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("EX"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("EXTERIOR"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("9999999"));
  f->t[7]->setText(QStringLiteral("BA"));
  f->t[10]->setText(QStringLiteral("77"));
  EXPECT_EQ(sai(6, QStringLiteral("buenos aires")), QStringLiteral("BUENOS AIRES"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("77"));
  // Brazil again clears what still holds a foreign value.
  f->t[6]->setText(QStringLiteral("EXTERIOR"));
  f->Combo2->setEditText(QStringLiteral("1058 - BRASIL"));
  f->Combo2_LostFocus();
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("BA"));
  EXPECT_EQ(f->t[6]->text(), QString());
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("77"));

  // The state "ex" is the foreign address too.
  EXPECT_EQ(sai(7, QStringLiteral("ex")), QStringLiteral("EX"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("EXTERIOR"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("9999999"));
  f->t[10]->clear();
  EXPECT_EQ(sai(6, QStringLiteral("lisboa")), QStringLiteral("LISBOA"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("9999999"));
}

TEST_F(Fields, EmailBoxSplitsIntoTheClientsAddresses) {
  abre();
  // Without a client code nothing is stored.
  h.dialogs().expectMessage(QStringLiteral("Cliente Sem Código Impossivel Salvar o Email!!"));
  EXPECT_EQ(sai(51, QStringLiteral("a@x.com;b@y.com")), QStringLiteral("a@x.com;b@y.com"));
  EXPECT_EQ(conta(QStringLiteral("BANCMAIL"), QStringLiteral("SELECT COUNT(*) FROM Emails")), 0);

  key(QStringLiteral("BANCMAIL"))
      .execute(QStringLiteral(
          "INSERT INTO Emails (codigo, email, tipo, nome, cargo) VALUES ('00007', 'b@y.com', 1, 'BIA', 'COMPRAS')"));
  f->t[0]->setText(QStringLiteral("00007"));
  EXPECT_EQ(sai(51, QStringLiteral("Compras@X.com; b@y.com;;")), QStringLiteral("COMPRAS@X.COM"));
  db::RecordSet rs =
      key(QStringLiteral("BANCMAIL"))
          .query(QStringLiteral("SELECT email, nome, cargo FROM Emails WHERE codigo = ? AND tipo = 1 ORDER BY email"),
                 {QStringLiteral("00007")});
  ASSERT_EQ(rs.count(), 3);
  EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral(" b@y.com"));  // kept as typed, with its blank
  EXPECT_EQ(rs.valueAt(1, 0).toString(), QStringLiteral("b@y.com"));
  EXPECT_EQ(rs.valueAt(1, 1).toString(), QStringLiteral("BIA"));  // stored already: name and position kept
  EXPECT_EQ(rs.valueAt(2, 0).toString(), QStringLiteral("Compras@X.com"));
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 3);
  // A single address stores nothing here.
  EXPECT_EQ(sai(51, QStringLiteral("outro@z.com")), QStringLiteral("OUTRO@Z.COM"));
  EXPECT_EQ(conta(QStringLiteral("BANCMAIL"), QStringLiteral("SELECT COUNT(*) FROM Emails")), 3);
}

TEST_F(Fields, KeysOfTheBoxes) {
  abre();
  // Enter moves on; in the remarks it makes a new line and Ctrl+Enter moves on.
  h.type(QStringLiteral("t(1)"), QStringLiteral("acme"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(11)"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ACME"));  // normalised on leaving
  h.type(QStringLiteral("t(18)"), QStringLiteral("a"));
  h.pressEnter();
  h.type(QStringLiteral("t(18)"), QStringLiteral("b"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(18)"));
  h.pressKey(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_NE(h.focusedName(), QStringLiteral("t(18)"));
  EXPECT_EQ(f->obs->toPlainText(), QStringLiteral("A\nB"));

  // The masked boxes take digits, one comma and one point, no point after the comma.
  h.type(QStringLiteral("M(25)"), QStringLiteral("1.2a34,5,6.7"));
  EXPECT_EQ(f->M[25]->text(), QStringLiteral("1.234,567"));
  f->M[29]->clear();
  h.type(QStringLiteral("M(29)"), QStringLiteral("3,.1"));
  EXPECT_EQ(f->M[29]->text(), QStringLiteral("3,1"));

  // The date box shows today on entering.
  h.type(QStringLiteral("t(14)"), QString());
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("15/03/2024"));

  // The salesman is chosen once.
  f->c1->setEnabled(true);
  f->c1->setFocus();
  h.settle();
  h.leave();
  EXPECT_FALSE(f->c1->isEnabled());

  // Enter on the mail buttons moves on instead of pressing them.
  f->SSTab1->setCurrentIndex(5);
  f->CommandXPFree3->setFocus();
  h.settle();
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("CommandXPFree4"));
  f->SSTab1->setCurrentIndex(0);

  // Esc closes the form.
  h.type(QStringLiteral("t(5)"), QString());
  h.pressKey(Qt::Key_Escape);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("cadastro")), nullptr);
}

}  // namespace
}  // namespace testcadastro
