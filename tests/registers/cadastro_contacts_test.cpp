// The client register's extra phones and e-mail addresses.

#include <QCheckBox>
#include <QTabWidget>
#include <QTableView>

#include "cadastro_fixture.h"

namespace testcadastro {
namespace {

class Contacts : public Cadastro {
 protected:
  void SetUp() override {
    Cadastro::SetUp();
    cliente(QStringLiteral("00050"), QStringLiteral("FONES"), [](registers::FichaCliente& c) {
      c.telefone = QStringLiteral(" ");
      c.ramal = QStringLiteral("9");
    });
    abre();
    mostra(QStringLiteral("00050"));
  }
  int fones(const QString& numero = QStringLiteral("%")) {
    return conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [TELEFONES CLIENTES] WHERE TELEFONE LIKE ?"),
                 {numero});
  }
  void fone(const char* ddd, const char* numero, const char* ramal, bool fax) {
    f->t[27]->setText(QString::fromLatin1(ddd));
    f->t[9]->setText(QString::fromLatin1(numero));
    f->t[22]->setText(QString::fromLatin1(ramal));
    f->Check1->setChecked(fax);
    h.click(QStringLiteral("CommandXPFree1"));
  }
  static void linhadagrade(QTableView* g, int r) { g->setCurrentIndex(g->model()->index(r, 1)); }
};

TEST_F(Contacts, PhonesAreStoredOncePerNumberPickedAndDeleted) {
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO [TELEFONES CLIENTES] (TELEFONE) VALUES ('lixo')"));
  f->SSTab2->setCurrentIndex(3);  // entering the tab clears rows without a client
  EXPECT_EQ(fones(), 0);

  fone("11", "3333-4444", "", false);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(27)"));
  fone("21", "3333-4444", "12", true);
  EXPECT_EQ(fones(), 1);
  db::RecordSet r = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM [TELEFONES CLIENTES]"));
  EXPECT_EQ(r[0].text(), QStringLiteral("00050"));
  EXPECT_EQ(r[1].text(), QStringLiteral("21"));
  EXPECT_EQ(r[3].text(), QStringLiteral("12"));
  EXPECT_TRUE(r[4].toBool());
  // A blank main phone became this one; the extension of the record stays.
  EXPECT_EQ(linha(QStringLiteral("00050"))["TELEFONE 1"].text(), QStringLiteral("3333-4444"));
  EXPECT_EQ(linha(QStringLiteral("00050"))["DDD 1"].text(), QStringLiteral("11"));
  EXPECT_EQ(linha(QStringLiteral("00050"))["RAMAL"].text(), QStringLiteral("9"));
  fone("11", "5555-6666", "", false);
  EXPECT_EQ(linha(QStringLiteral("00050"))["TELEFONE 1"].text(), QStringLiteral("3333-4444"));
  ASSERT_EQ(f->DBGrid1->model()->rowCount(), 2);
  // The four columns of the grid, the client's code not among them.
  ASSERT_EQ(f->DBGrid1->model()->columnCount(), 4);
  EXPECT_EQ(f->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Numero"));
  EXPECT_EQ(f->DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("Sim"));

  // Picking copies the phone into the boxes; No keeps it there.
  f->t[9]->clear();
  linhadagrade(f->DBGrid1, 0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Telefone?")).answer(ui::vbNo);
  f->DBGrid1_DblClick();
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("3333-4444"));
  EXPECT_EQ(f->t[27]->text(), QStringLiteral("21"));
  EXPECT_TRUE(f->Check1->isChecked());
  // Without the right, nothing goes.
  security::direitos().podeexcluir = false;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Telefone?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->DBGrid1_DblClick();
  EXPECT_EQ(fones(QStringLiteral("3333-4444")), 1);
  // With it, the number goes.
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Telefone?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DBGrid1_DblClick();
  EXPECT_EQ(fones(), 1);
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 1);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Telefone: 3333-4444, ")), 1);

  // Storing needs the right to save a new number and to alter a stored one.
  security::direitos().podegravar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  fone("11", "7777-8888", "", false);
  EXPECT_EQ(fones(QStringLiteral("7777-8888")), 0);
  security::direitos() = {};
  security::direitos().podegravar = true;
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Alterar!"));
  fone("99", "5555-6666", "", false);
  EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [TELEFONES CLIENTES] WHERE DDD = '99'")), 0);

  // No client code, no phone.
  f->t[0]->clear();
  h.dialogs().expectMessage(QStringLiteral("Cliente Sem Código Impossivel Salvar o Telefone!!"));
  h.click(QStringLiteral("CommandXPFree1"));
}

TEST_F(Contacts, AddressesAreStoredSplitAndDeleted) {
  f->t[51]->clear();
  h.dialogs().expectMessage(QStringLiteral("Digite um email Válido para Salvar!!"));
  h.click(QStringLiteral("CommandXPFree9"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(51)"));

  f->t[28]->setFocus();  // out of the e-mail box, which upper-cases what it holds when left
  h.settle();
  f->t[51]->setText(QStringLiteral("Compras@Cliente.com"));
  f->t[28]->setText(QStringLiteral("MARIA"));
  f->t[29]->setText(QStringLiteral("COMPRADORA"));
  f->CommandXPFree9_Click();
  f->t[28]->setText(QStringLiteral("MARIA S"));
  f->CommandXPFree9_Click();  // the same address: its contact changes
  db::RecordSet r = key(QStringLiteral("BANCMAIL")).query(QStringLiteral("SELECT * FROM Emails"));
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r["email"].text(), QStringLiteral("Compras@Cliente.com"));
  EXPECT_EQ(r["nome"].text(), QStringLiteral("MARIA S"));
  EXPECT_EQ(r["tipo"].toInt(), 1);
  EXPECT_EQ(linha(QStringLiteral("00050"))["ENDEREÇO E MAIL"].text(), QStringLiteral("Compras@Cliente.com"));
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 1);
  EXPECT_EQ(f->DataGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("EMAIL"));

  // The split after a confirmation; the client's record is not written.
  f->t[51]->setText(QStringLiteral(";fiscal@cliente.com"));
  h.dialogs().expectQuestion(QStringLiteral("confirme!!")).answer(ui::vbYes);
  f->Label11_DblClick();
  EXPECT_EQ(f->t[51]->text(), QString());
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 2);
  EXPECT_EQ(linha(QStringLiteral("00050"))["ENDEREÇO E MAIL"].text(), QStringLiteral("Compras@Cliente.com"));

  // Deleting takes that row alone, after two questions and with the right.
  linhadagrade(f->DataGrid1, 0);
  const QString apagado = f->DataGrid1->model()->index(0, 0).data().toString();
  security::direitos().podeexcluir = false;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->DataGrid1_DblClick();
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DataGrid1_DblClick();
  EXPECT_EQ(conta(QStringLiteral("BANCMAIL"), QStringLiteral("SELECT COUNT(*) FROM Emails")), 1);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Email: ") + apagado + QStringLiteral(", ")), 1);

  // A new address needs the right to save.
  security::direitos().podegravar = false;
  f->t[51]->setText(QStringLiteral("novo@cliente.com;outro@cliente.com"));
  h.dialogs().expectQuestion(QStringLiteral("confirme!!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Label11_DblClick();
  EXPECT_EQ(conta(QStringLiteral("BANCMAIL"), QStringLiteral("SELECT COUNT(*) FROM Emails")), 1);
}

}  // namespace
}  // namespace testcadastro
