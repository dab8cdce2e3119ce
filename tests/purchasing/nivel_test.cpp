// The stock groups' form: the look-up on leaving the code, the save with
// its refusals and rights, the load and delete of a group from the list,
// the print of the group list, and the form's wiring through its widgets.

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>

#include "common/report_request.h"
#include "platform/ui/widgets/data_grid.h"
#include "stock_groups_fixture.h"
#include "support/printed_text.h"
#include "support/two_stations.h"

namespace {

// The print dialog, which belongs to the reports area: a test plays its part.
class Impressora : public ui::FormBase {
 public:
  Impressora() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

class Nivel : public testniveis::Niveis {
 protected:
  purchasing::nivel* f = nullptr;

  void abre() { f = static_cast<purchasing::nivel*>(&h.open(QStringLiteral("nivel"))); }
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  QStringList grade(int c = 0) { return coluna(f->table1, c); }
  // A row of the list chosen as a click chooses it: the list takes the focus.
  void linha(int r) {
    f->table1->setFocus();
    f->table1->setCurrentIndex(f->table1->model()->index(r, 0));
  }
  // Boxes and marks as "code/description/IP" (I printable, P liferaft).
  QString caixas() {
    return QStringLiteral("%1/%2/%3%4")
        .arg(f->t[0]->text(), f->t[1]->text(), f->IMCH->isChecked() ? "I" : "-", f->Check1->isChecked() ? "P" : "-");
  }
};

TEST_F(Nivel, LeavingTheCodeListsTheGroupsFromItAndShowsTheDescriptionOfItsOwn) {
  grupo("EX", "EXTINTORES");
  grupo("PC", "PECAS");
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Níveis de Estoque"));
  EXPECT_EQ(grade().size(), 2);
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});

  h.type(QStringLiteral("t(0)"), QStringLiteral("ex'"));
  h.leave();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("EX"));  // upper case, quotes removed
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTORES"));
  EXPECT_EQ(grade(), (QStringList{"EX", "PC"}));
  sai(0, QStringLiteral("B"));  // another group first: the description empties
  EXPECT_EQ(f->t[1]->text(), QString());
  f->t[1]->setText(QStringLiteral("NOVO"));
  sai(0, QStringLiteral("ZZ"));  // none follows: the description stays
  EXPECT_TRUE(grade().isEmpty());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("NOVO"));

  sai(0, QStringLiteral("PC"));
  h.dialogs().expectQuestion(QStringLiteral("A letra L Não é permitida neste cadastramento de niveis!"));
  sai(0, QStringLiteral("l1"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("L1"));
  EXPECT_EQ(grade(), QStringList{"PC"});  // the list stays
}

TEST_F(Nivel, TheSaveRefusesLettersAndNumbersAndWantsTheRightOfANewOrAnExistingGroup) {
  grupo("EX", "EXTINTORES");
  abre();
  struct Caso {
    const char* codigo;
    const char* descricao;
    const char* mensagem;  // nullptr: nothing shown
  };
  for (const Caso& c : {Caso{"", "SEM CODIGO", nullptr}, Caso{"0A", "", nullptr},
                        Caso{"L1", "X", "Não Será possivel Salvar Niveis com a letra L no inicio!!"},
                        Caso{"l1", "X", "Não Será possivel Salvar Niveis com a letra L no inicio!!"},
                        Caso{"12", "X", "Numeros Não São permitidos"}, Caso{"1A", "X", "Numeros Não São permitidos"}}) {
    SCOPED_TRACE(c.codigo);
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    f->t[1]->setText(QString::fromLatin1(c.descricao));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->Command1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c.codigo));  // the boxes keep what was typed
  }
  EXPECT_EQ(niveis(), QStringList{"EX"});

  // A new group needs the save right, an existing one the alter right.
  direitos(testsupport::Concessao().gravar(false));
  f->t[0]->setText(QStringLiteral("0A"));
  f->t[1]->setText(QStringLiteral("ACESSORIOS"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  f->Command1_Click();
  f->t[0]->setText(QStringLiteral("EX"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->Command1_Click();  // no save right, but the alter right: stored when asked
  EXPECT_EQ(caixas(), QStringLiteral("//--"));
  direitos(testsupport::Concessao().alterar(false));
  f->t[0]->setText(QStringLiteral("EX"));
  f->t[1]->setText(QStringLiteral("EXTINTORES NOVOS"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Alterar!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(niveis(), QStringList{"EX"});

  // Saved: the boxes empty, the focus back in the code, the list on the group.
  f->IMCH->setChecked(true);  // the focus leaves the code for OK
  EXPECT_EQ(h.focusedName(), QStringLiteral("Command1"));
  f->Check1->setChecked(true);
  f->t[0]->setText(QStringLiteral("0A"));
  f->t[1]->setText(QStringLiteral("ACESSORIOS"));
  f->Command1_Click();
  EXPECT_EQ(caixas(), QStringLiteral("//--"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  ASSERT_EQ(grade(), QStringList{"0A"});
  EXPECT_EQ((QStringList{grade(1)[0], grade(2)[0], grade(3)[0]}), (QStringList{"ACESSORIOS", "Sim", "Sim"}));
  EXPECT_EQ(niveis(), (QStringList{"0A", "EX"}));
}

TEST_F(Nivel, ADoubleClickLoadsTheGroupAndDeletesItWithItsProductsOnlyAfterTwoYeses) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Preste Atenção NÃO HA DADOS NESTA GRADE"));
  f->table1_DblClick();
  EXPECT_EQ(caixas(), QStringLiteral("//--"));

  grupo("EX", "EXTINTORES", false, true);
  key(QStringLiteral("BNC1"))
      .execute(QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES ('PC', 'PECAS')"));
  for (const char* p : {"EX001", "PC001"}) produto(p);
  movimento("PC001");
  f->CommandXPFree1_Click();
  const QString pergunta = QStringLiteral("Deseja excluir este item e todos os subitens relacionados no estoque?");

  // Without the delete right the group is only loaded: null marks show
  // printable and not for liferafts.
  direitos(testsupport::Concessao().excluir(false));
  linha(1);
  h.dialogs().expectMessage(QStringLiteral("Vc não tem autorização para Excluir!"));
  f->table1_DblClick();
  EXPECT_EQ(caixas(), QStringLiteral("PC/PECAS/I-"));

  direitos(testsupport::Concessao());
  linha(1);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Impossivel excluir este nivel, pois existe produtos deste nivel ja vendidos!"));
  f->table1_DblClick();
  linha(0);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_EQ(caixas(), QStringLiteral("EX/EXTINTORES/-P"));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(niveis(), (QStringList{"EX", "PC"}));
  EXPECT_EQ(produtos(), (QStringList{"EX001", "PC001"}));

  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->table1_DblClick();
  EXPECT_EQ(niveis(), QStringList{"PC"});
  EXPECT_EQ(produtos(), QStringList{"PC001"});
  EXPECT_EQ(grade(), QStringList{"PC"});
  EXPECT_EQ(caixas(), QStringLiteral("EX/EXTINTORES/-P"));  // the boxes keep the deleted group
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), (QStringList{"Acessou ", "Excluiu : EX, "}));
}

// A group the register loaded, by its code or from the list, writes only
// what its user changed: another station's change to another field stays
// without a question; the same field changed by another station is asked
// about, and No shows the group as stored.
TEST_F(Nivel, ASaveWritesOnlyWhatItsUserChangedOfTheGroupItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC1")).execute(QString::fromUtf8(sql)); });
  };
  grupo("EX", "EXTINTORES", false, false);
  abre();
  sai(0, QStringLiteral("EX"));
  ASSERT_EQ(caixas(), QStringLiteral("EX/EXTINTORES/--"));
  outraestacao("UPDATE [NIVEIS DE MATERIAIS] SET balsa = TRUE WHERE NIVEL = 'EX'");
  f->t[1]->setText(QStringLiteral("EXTINTORES E CARGAS"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f->CommandXPFree1_Click();
  EXPECT_EQ((QStringList{grade(1)[0], grade(2)[0], grade(3)[0]}), (QStringList{"EXTINTORES E CARGAS", "Não", "Sim"}));

  linha(0);
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja excluir este item e todos os subitens relacionados no estoque?"))
      .answer(ui::vbNo);
  f->table1_DblClick();
  outraestacao("UPDATE [NIVEIS DE MATERIAIS] SET [DESCRIMINAÇÃO] = 'CARGAS' WHERE NIVEL = 'EX'");
  f->t[1]->setText(QStringLiteral("EXTINTORES NOVOS"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: DESCRIMINAÇÃO."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(caixas(), QStringLiteral("EX/CARGAS/-P"));
  EXPECT_EQ(codigos("BNC1", "NIVEIS DE MATERIAIS", "DESCRIMINAÇÃO"), QStringList{"CARGAS"});
}

TEST_F(Nivel, ThePrintAsksForTheGroupListAloneWhichListsEveryGroupByCode) {
  grupo("EX", "EXTINTORES", true, false);
  grupo("0A", "ACESSORIOS", false, true);
  // A group without marks prints as the register loads it: printable.
  key(QStringLiteral("BNC1"))
      .execute(QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES ('PC', 'PECAS')"));
  ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressora>(); });
  abre();
  // What an earlier print left in the request does not go along.
  common::relatorio().formulaselecao = QStringLiteral("{CADASTRO DE CLIENTES.CODIGO DO CLIENTE} = '00001'");
  common::relatorio().formula1 = QStringLiteral("periodo='janeiro'");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->pnr_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("niveis"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de niveis de Materiais"));
  EXPECT_EQ(r.formulaselecao, QString());
  EXPECT_EQ(r.formula1, QString());

  const QString texto = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao);
  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de niveis de Materiais"))) << texto.toStdString();
  const QRegularExpression linhas(QStringLiteral("0A\\s+ACESSORIOS\\s+Não\\s+Sim\\s*\\n\\s*EX\\s+EXTINTORES\\s+Sim\\s+Não\\s*\\n\\s*PC\\s+PECAS\\s+Sim\\s+Não"));
  EXPECT_TRUE(texto.contains(linhas)) << texto.toStdString();
}

TEST_F(Nivel, TheButtonsMenusAndKeysReachTheirHandlers) {
  grupo("PC", "PECAS");
  grupo("EX", "EXTINTORES");
  abre();
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_EQ(grade(), (QStringList{"EX", "PC"}));
  h.type(QStringLiteral("t(0)"), QStringLiteral("0a"));
  h.pressEnter();  // Enter moves on, leaving the code normalised
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  h.type(QStringLiteral("t(1)"), QStringLiteral("acessorios"));
  h.leave();
  f->IMCH->click();  // ticking the mark moves to OK
  EXPECT_EQ(h.focusedName(), QStringLiteral("Command1"));
  h.click(QStringLiteral("salva"));
  EXPECT_EQ(niveis(), (QStringList{"0A", "EX", "PC"}));
  EXPECT_EQ(grade(1), QStringList{"ACESSORIOS"});
  h.type(QStringLiteral("t(0)"), QString());
  h.pressKey(Qt::Key_Escape);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("nivel")), nullptr);
}

}  // namespace
