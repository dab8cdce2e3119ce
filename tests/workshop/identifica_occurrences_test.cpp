// The identification sheet's occurrences panel: a serial number's records
// in one order or in all, the client of the first, and the bulk deletion
// and approval switches with their rights, questions and audit rows.

#include <QPushButton>
#include <QRadioButton>

#include "identifica_sheet.h"
#include "registers/client_record.h"
#include "support/business_rows.h"

namespace {

class Ocorrencias : public testfolha::Folha {
 protected:
  void SetUp() override {
    Folha::SetUp();
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("EXTINTORES SOL"));
    // A client without a name, which the register's save never leaves.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE]) VALUES ('00002')"));
    unidade("0000119001", "P1", "S9");
    unidade("0000120001", "P1", "S9", false, true);
    unidade("0000221001", "P2", "S9");
    unidade("0000322001", nullptr, "S9", true, true);
    unidade("0000423001", "P4", "S9", false, false);
    unidade("0000120001", "P1", "S8");  // another serial number
    f->componentes_Click();
  }
  // The search as leaving the serial box runs it.
  void procura(const char* ordem, const char* serie) {
    f->Text1[0]->setText(QString::fromLatin1(ordem));
    f->Text1[1]->setText(QString::fromLatin1(serie));
    f->Text1_LostFocus(1);
  }
  void executa(int opcao, int linha) {
    f->opcv[opcao]->setChecked(true);
    f->DBGrid1->setRow(linha);
    f->Command1_Click();
  }
  QStringList restantes() {
    db::RecordSet rs = bnc4().query(
        QStringLiteral("SELECT [ORDEM RETIRADA], [NUMERO NO CLIENTE], APROVADO, TRANSFERIDO FROM [NOVA HIDRO] ORDER BY INDICE"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3%4").arg(rs[0].text(), rs[1].text(), rs[2].toBool() ? "A" : "R", rs[3].toBool() ? "T" : "");
    return l;
  }
};

TEST_F(Ocorrencias, TheSerialNumberIsFoundInEveryOrderOrInOne) {
  EXPECT_FALSE(f->componentes->isEnabled());
  h.settle();
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text1(0)"));
  procura("", "s9");
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("S9"));
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 5);
  EXPECT_EQ(f->DBGrid1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("numedo de serie"));
  EXPECT_EQ(f->lb2->text(), QStringLiteral("Cliente.: EXTINTORES SOL"));
  procura("0000221001", "S9");
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 1);
  EXPECT_EQ(f->lb2->text(), QStringLiteral("Cliente.: Não Cadastrado"));  // a client without a name
  // Nothing found: the message, and the client line as it was.
  h.dialogs().expectMessage(QStringLiteral("Não Encontrado!"));
  procura("", "S7");
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
  EXPECT_EQ(f->lb2->text(), QStringLiteral("Cliente.: Não Cadastrado"));
  // Leaving the order box never searches.
  f->Text1[0]->setText(QStringLiteral("abc"));
  f->Text1_LostFocus(0);
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("ABC"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // A double click shows the client of the row clicked.
  procura("", "S9");
  f->DBGrid1->setRow(3);
  f->DBGrid1_DblClick();
  EXPECT_EQ(f->lb2->text(), QStringLiteral("Cliente.: Não Cadastrado"));  // client 00003 is not registered
  h.click(QStringLiteral("Command2"));
  EXPECT_FALSE(f->Panexc->isVisible());
  EXPECT_TRUE(f->componentes->isEnabled());

  // The menu item opens it too; Esc in a box closes it.
  f->compo->setEnabled(true);
  f->compo->trigger();
  EXPECT_TRUE(f->Panexc->isVisible());
  h.settle();
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f->Panexc->isVisible());
  EXPECT_TRUE(f->componentes->isEnabled());
}

TEST_F(Ocorrencias, DeletingAllFromTheThirdRowLeavesTheFirstTwo) {
  procura("", "S9");
  direitos(true, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  executa(0, 2);
  EXPECT_EQ(restantes().size(), 6);

  direitos(true, true);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  executa(0, 2);
  EXPECT_EQ(restantes().size(), 6);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  executa(0, 2);
  EXPECT_EQ(restantes(), (QStringList{"0000119001 S9 AT", "0000120001 S9 RT", "0000120001 S8 AT"}));
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);  // the list read again
  EXPECT_EQ(acoes().mid(1), (QStringList{"Excluiu Cilindro em [ORDEM RETIRADA] = 0000221001 e [numero fabricante] = P2",
                                         "Excluiu Cilindro em [ORDEM RETIRADA] = 0000322001 e [numero fabricante] = ",
                                         "Excluiu Cilindro em [ORDEM RETIRADA] = 0000423001 e [numero fabricante] = P4"}));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Ocorrencias, DeletingTheCurrentOneMatchesANullAssetNumberAndNothingElse) {
  unidade("0000322001", nullptr, "S5");  // same order, no asset number, another serial
  procura("0000322001", "S9");
  h.dialogs().expectQuestion(QStringLiteral("confirme Por Favor!!")).answer(ui::vbNo);
  executa(1, 0);
  EXPECT_EQ(restantes().size(), 7);
  EXPECT_EQ(acoes().size(), 1);  // answering No records nothing
  h.dialogs().expectQuestion(QStringLiteral("confirme Por Favor!!")).answer(ui::vbYes);
  executa(1, 0);
  const QStringList r = restantes();
  EXPECT_FALSE(r.contains(QStringLiteral("0000322001 S9 AT")));
  EXPECT_TRUE(r.contains(QStringLiteral("0000322001 S5 AT")));
  EXPECT_EQ(r.size(), 6);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Two units of one order with the same asset and serial number under two
// services are two occurrences: deleting the one in hand leaves the other,
// and the seal it carried goes back to stock.
TEST_F(Ocorrencias, DeletingTheCurrentOneLeavesAnotherServicesUnitAndFreesItsSeal) {
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = '900' WHERE [ORDEM RETIRADA] = '0000221001'"));
  key(QStringLiteral("BNC6"))
      .execute(QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado, os, equipamento) VALUES "
                              "('900', TRUE, FALSE, '0000221001', 'P2')"));
  unidade("0000221001", "P2", "S9");
  bnc4().execute(
      QStringLiteral("UPDATE [NOVA HIDRO] SET [CODIGO EXTINTOR] = '10030' WHERE INDICE = "
                     "(SELECT MAX(INDICE) FROM [NOVA HIDRO])"));
  procura("0000221001", "S9");
  ASSERT_EQ(f->DBGrid1->model()->rowCount(), 2);
  h.dialogs().expectQuestion(QStringLiteral("confirme Por Favor!!")).answer(ui::vbYes);
  executa(1, 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc4()
                .scalar(QStringLiteral("SELECT [CODIGO EXTINTOR] FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = '0000221001'"))
                .toString(),
            QStringLiteral("10030"));
  EXPECT_EQ(restantes().size(), 6);
  EXPECT_FALSE(
      key(QStringLiteral("BNC6")).scalar(QStringLiteral("SELECT usado FROM selos WHERE [numero selo] = '900'")).toBool());
}

TEST_F(Ocorrencias, ApprovalSwitchesNeedTheSaveRight) {
  procura("", "S9");
  direitos(false, true);
  h.dialogs().expectMessage(QStringLiteral("Voce não tem permissão para gravar!"));
  executa(2, 0);
  direitos(true, true);
  executa(2, 0);  // approved: reproved, transferred as it was
  executa(2, 1);  // reproved: approved and no longer transferred
  EXPECT_EQ(restantes().mid(0, 2), (QStringList{"0000119001 S9 RT", "0000120001 S9 A"}));
  executa(3, 3);  // the fourth and the fifth switched
  EXPECT_EQ(restantes(), (QStringList{"0000119001 S9 RT", "0000120001 S9 A", "0000221001 S9 AT", "0000322001 S9 RT",
                                      "0000423001 S9 A", "0000120001 S8 AT"}));
  EXPECT_EQ(acoes().size(), 5);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Ocorrencias, TheButtonNeedsAListAndASearchText) {
  h.dialogs().expectMessage(QStringLiteral("Não Existem Dados no Banco!"));
  executa(0, 0);
  procura("", "S9");
  f->Text1[1]->clear();
  f->opcv[0]->setChecked(true);
  f->Command1_Click();  // both boxes blank: nothing, not even the question
  EXPECT_EQ(restantes().size(), 6);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
