// The main window's menus: their tree, who may use them and what each item does.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <functional>

#include "common/issuing_company.h"
#include "common/menu_path.h"
#include "company/forms.h"
#include "company/pegecnpj.h"
#include "platform/db/record_set.h"
#include "platform/ui/status_bar.h"
#include "security/forms.h"
#include "security/passwords.h"
#include "security/rights.h"
#include "security/senhas.h"
#include "shell/menu_table.h"
#include "shell_fixture.h"
#include "support/business_rows.h"
#include "support/program_tables.h"

namespace {

// Flattens the bar depth first: an action goes into the list before the items of its own submenu,
// and those before the action's next sibling. Separators and hidden actions are kept as well, so a
// position in the result can be compared with a row of the menu table.
QList<QAction*> emordem(QMenuBar* barra) {
  QList<QAction*> todas;
  // Held in a std::function because the walk calls itself through its own name, which a plain auto
  // lambda cannot do.
  const std::function<void(const QList<QAction*>&)> percorre = [&](const QList<QAction*>& acoes) {
    for (QAction* a : acoes) {
      todas << a;
      // A plain item or a separator has no menu, which is what ends the descent.
      if (a->menu()) percorre(a->menu()->actions());
    }
  };
  percorre(barra->actions());
  return todas;
}

// Panel 1 of the status bar, where the main window writes why an item opened nothing.
QString painel1(shell::inicio& j) { return j.StatusBar1->panelText(1); }

// The enabled state an action keeps while hidden.
bool mantido(QAction* a) {
  // Qt reports a hidden action as disabled whatever was set on it, so isEnabled() can be trusted
  // directly for a visible action alone.
  if (a->isVisible()) return a->isEnabled();
  // Shown just long enough to read the state and then hidden again, so a check leaves the menu as
  // it found it.
  a->setVisible(true);
  const bool e = a->isEnabled();
  a->setVisible(false);
  return e;
}

}  // namespace

// Pairs the k-th action of the bar with the k-th row of the table. A row moved, added or dropped
// on one side shifts the pairs after it, so the table has to stay in depth-first order: a submenu,
// then its items, then its next sibling.
TEST_F(ShellTest, TheMenuTreeIsTheTableInItsOrder) {
  shell::inicio& j = janela();
  const QList<QAction*> acoes = emordem(j.menu);
  const auto& itens = shell::itensmenu();
  // Must stop the test when it fails, because the loop below indexes the actions with the table's
  // positions.
  ASSERT_EQ(acoes.size(), int(itens.size()));
  for (size_t k = 0; k < itens.size(); ++k) {
    SCOPED_TRACE(itens[k].nome.toStdString());
    QAction* a = acoes[int(k)];
    EXPECT_EQ(a->objectName(), itens[k].nome);
    EXPECT_EQ(a->isSeparator(), itens[k].tipo == shell::TipoItem::Separador);
    if (!a->isSeparator()) {
      EXPECT_EQ(a->text(), itens[k].legenda);
    }
    // The property has to exist but be empty: nothing is granted before a login. The login writes
    // "1" into it, and aplicaevitarmenu() leaves such items enabled.
    EXPECT_TRUE(a->property("Tag").isValid());
    EXPECT_TRUE(a->property("Tag").toString().isEmpty());
    EXPECT_TRUE(a->shortcut().isEmpty());
    // Finding the very same action by name also proves the names unique: with two rows of one
    // name, the lookup would return the wrong action for one of them.
    EXPECT_EQ(j.item(itens[k].nome), a);
  }
  // The two captions that occur twice, each under its own submenu.
  EXPECT_EQ(j.item(QStringLiteral("nap"))->text(), QStringLiteral("Normal"));
  // value(0) gives a null pointer on an empty submenu, so a missing item fails the comparison
  // instead of stopping the run.
  EXPECT_EQ(j.item(QStringLiteral("pagar"))->menu()->actions().value(0), j.item(QStringLiteral("nap")));
  EXPECT_EQ(j.item(QStringLiteral("recc"))->menu()->actions().value(1), j.item(QStringLiteral("bcar")));
  EXPECT_EQ(j.item(QStringLiteral("halon"))->text(), QStringLiteral("Ensaio de Descarga Halogenio"));
  EXPECT_FALSE(j.item(QStringLiteral("emails"))->isVisible());
  // Both top-level menus open from the toolbar only.
  EXPECT_FALSE(j.cad->menuAction()->isVisible());
  EXPECT_FALSE(j.confg->menuAction()->isVisible());
}

// Logs in through the real form and then checks two different answers for the items: isEnabled(),
// which is how the item looks, and podeusar(), which is whether the user may run it. They differ
// on purpose for some captions, so a change to one must not be copied blindly to the other.
TEST_F(ShellTest, ALoginGrantsAnAdministratorExactlyItsItemsOverTheItemsFreeForEverybody) {
  security::registerForms(ui::forms());
  // The password is bound as its hash, since the login is given the plain "xyz" and has to arrive
  // at the same value.
  key(QStringLiteral("BANCSENHA"))
      .execute(QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES ('BRUNO', ?, TRUE, 'b@x.com')"),
               {security::hashsenha(QStringLiteral("xyz"))});
  const QStringList concedidos{QStringLiteral("Clientes"), QStringLiteral("Bancos"), QStringLiteral("Emitir Orçamentos")};
  for (const QString& c : concedidos) concede(QStringLiteral("BRUNO"), c);
  auto& login = static_cast<security::senhas&>(h.open(QStringLiteral("senhas")));
  // Typed in lower case while the row and the grants say BRUNO, so the login has to find the user
  // whatever the case.
  login.t[0]->setText(QStringLiteral("bruno"));
  login.t[1]->setText(QStringLiteral("xyz"));
  login.cmd_Click(1);
  h.settle();

  shell::inicio& j = janela();
  EXPECT_TRUE(j.isVisible());
  // The reference rows of EVITARMENU leave the menus and the ungoverned items free.
  const QStringList livres{QStringLiteral("Sair do Programa"), QStringLiteral("Ativar Sistema de Ajuda")};
  // The login shows these two captions to everybody.
  const QStringList mostrados{QStringLiteral("Normal"), QStringLiteral("Baixar Contas")};
  for (const shell::ItemMenu& i : shell::itensmenu()) {
    // Submenus are checked separately below; separators run nothing, and a hidden action would
    // read as disabled whatever the user's rights.
    if (i.tipo == shell::TipoItem::Submenu || i.tipo == shell::TipoItem::Separador || i.oculto) continue;
    SCOPED_TRACE(i.nome.toStdString());
    const bool esperado = concedidos.contains(i.legenda) || livres.contains(i.legenda) || mostrados.contains(i.legenda);
    EXPECT_EQ(j.item(i.nome)->isEnabled(), esperado);
    // "Ativar Sistema de Ajuda" lies under "Configur", which this administrator's rights rows do not hold.
    EXPECT_EQ(j.podeusar(i.nome), concedidos.contains(i.legenda) || i.legenda == QLatin1String("Sair do Programa"));
  }
  // habilitado() is asked rather than isEnabled(), because cad is hidden and a hidden action reads
  // as disabled.
  for (const char* menu : {"cad", "a", "b", "pagar", "fat"}) EXPECT_TRUE(j.habilitado(QString::fromLatin1(menu))) << menu;
  EXPECT_FALSE(j.habilitado(QStringLiteral("confg")));  // "Configur" is governed and not granted
  EXPECT_EQ(j.item(QStringLiteral("cli"))->property("Tag").toString(), QStringLiteral("1"));
}

// The list works by subtraction: an item stays enabled if its caption is listed or a login tagged
// it, and the rest are disabled.
TEST_F(ShellTest, EvitarmenuDisablesWhatNoLoginGrantedAndEnablesNothing) {
  const db::Connection& senhas = key(QStringLiteral("BANCSENHA"));
  // The rows installed with the table would free further items, so the list starts empty and holds
  // just the two captions below.
  senhas.execute(QStringLiteral("DELETE FROM EVITARMENU"));
  // 'normal' is written in lower case to show that captions are matched without regard to case: it
  // keeps the items captioned "Normal".
  senhas.execute(QStringLiteral("INSERT INTO EVITARMENU (menu) VALUES ('normal'), ('Cadastros')"));
  shell::inicio& j = janela();
  j.item(QStringLiteral("cli"))->setProperty("Tag", QStringLiteral("1"));  // granted by a login
  shell::aplicaevitarmenu();
  QList<bool> antes;
  for (QAction* a : emordem(j.menu)) {
    SCOPED_TRACE(a->objectName().toStdString());
    // The match is by caption, so both items called "Normal" stay enabled with one row of the
    // list; cli stays by its tag, its caption not being listed.
    const bool fica = a->text() == QLatin1String("Normal") || a->text() == QLatin1String("Cadastros") ||
                      a->objectName() == QLatin1String("cli");
    EXPECT_EQ(mantido(a), fica);  // separators and the hidden top-level menus included
    // Kept in walk order, to be compared position by position with the state after the second run.
    antes << mantido(a);
  }
  // A submenu not listed closes its items, listed or not.
  EXPECT_FALSE(j.habilitado(QStringLiteral("nap")));
  EXPECT_FALSE(j.habilitado(QStringLiteral("cli")));  // "Principal" is not listed

  // Twice changes nothing; a list that cannot be read disables every untagged item.
  shell::aplicaevitarmenu();
  QList<bool> depois;
  for (QAction* a : emordem(j.menu)) depois << mantido(a);
  EXPECT_EQ(antes, depois);
  // With the connection closed the list cannot be read. nap, enabled a moment ago by its row, must
  // now go off, while cli survives on its tag: a failed read closes items rather than opening
  // them.
  db::connections().close(QStringLiteral("BANCSENHA"));
  shell::aplicaevitarmenu();
  EXPECT_FALSE(j.item(QStringLiteral("nap"))->isEnabled());
  EXPECT_TRUE(j.item(QStringLiteral("cli"))->isEnabled());
}

// Follows four outcomes of a dispatch: a form inside the main window, a modal form apart, a
// refusal, and a granted item whose form is not registered. The toolbar shows which happened: it
// goes away when a form opens and stays when nothing does.
TEST_F(ShellTest, DispatchOpensFreeFormsInsideAndModalOnesApartOnlyWithTheGrant) {
  for (const char* f : {"abreviaturas", "banco"}) registra(QString::fromLatin1(f));
  // A form that sizes itself by hand, as most forms do.
  ui::forms().registerForm(QStringLiteral("cadastro"), [] {
    auto f = std::make_unique<Vazio>(QStringLiteral("cadastro"));
    f->resize(600, 400);
    return f;
  });
  usuario(QStringLiteral("ANA"));
  concede(QStringLiteral("ANA"), QStringLiteral("Clientes"), QStringLiteral("cadastro"));
  concede(QStringLiteral("ANA"), QStringLiteral("Abreviaturas e Servicos"), QStringLiteral("abreviaturas"));
  concede(QStringLiteral("ANA"), QStringLiteral("Alicotas"), QStringLiteral("alicotas"));
  shell::inicio& j = abrejanela();
  // Has to be visible at the start, or its being hidden further down would prove nothing.
  ASSERT_TRUE(barravisivel());

  j.despacha(QStringLiteral("cli"));
  h.settle();
  ui::FormBase* cadastro = ui::forms().loaded(QStringLiteral("cadastro"));
  ASSERT_NE(cadastro, nullptr);
  EXPECT_TRUE(cadastro->isVisible());
  // The area wraps a form in a QMdiSubWindow, so the cast gives null for a form opened as a window
  // of its own.
  auto* moldura = qobject_cast<QMdiSubWindow*>(cadastro->parentWidget());
  ASSERT_TRUE(moldura);                          // a child window of the main window
  EXPECT_EQ(cadastro->size(), QSize(600, 400));  // the size it gave itself, not its layout's hint
  // A negative position would put the title bar above the edge of the area, out of the user's
  // reach.
  EXPECT_GE(moldura->y(), 0);
  EXPECT_FALSE(barravisivel());

  // The form opened before left the toolbar hidden; it is brought back so that the modal form can
  // be seen hiding it.
  common::barraprincipal(true);
  // Set inside the handler, which runs while the form is open. The handler also has to close the
  // form, as despacha() returns only after that.
  bool aberto = false;
  h.dialogs().expectModal(QStringLiteral("abreviaturas")).then([&](ui::FormBase& f) {
    aberto = true;
    EXPECT_FALSE(barravisivel());
    f.closeForm();
  });
  j.despacha(QStringLiteral("abrev"));
  EXPECT_TRUE(aberto);

  // Enabled but not granted: the public operation opens nothing.
  common::barraprincipal(true);
  // Called directly, past despacha(), so the operation has to check the right by itself and not
  // rely on its caller.
  j.bancos_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("banco")), nullptr);
  EXPECT_TRUE(barravisivel());
  // Granted, but the screen is not in this version: it says so and changes nothing.
  j.despacha(QStringLiteral("alic"));
  EXPECT_EQ(painel1(j), QStringLiteral("Esta tela ainda não está disponível: Alicotas"));
  EXPECT_TRUE(barravisivel());
  // A disabled item does nothing either.
  j.item(QStringLiteral("abrev"))->setEnabled(false);
  j.despacha(QStringLiteral("abrev"));  // no modal expected
}

// Several items hand their form a value through common::shared(), so the value has to be in place
// before the form opens. These checks pin the value each dispatched item leaves there.
TEST_F(ShellTest, TheItemsSetTheirSharedValuesFirst) {
  for (const char* f : {"baixar", "ensaiodeschalo", "cadsenha", "Lumendo", "andamento"}) registra(QString::fromLatin1(f));
  usuario(QStringLiteral("ANA"));
  for (const char* c : {"Baixar Contas", "Ensaio de Descarga Halogenio", "Alterar Dados Cadastrais Empresa", "Configur",
                        "Andamento/Fechamento O.S"})
    concede(QStringLiteral("ANA"), QString::fromUtf8(c));
  concede(QStringLiteral("ANA"), QStringLiteral("Cadastro e Manutenção de Senhas"), QStringLiteral("cadsenha"));
  shell::inicio& j = abrejanela();
  // With a single company no question comes up, and the dispatches below run without a scripted
  // answer.
  common::empresa().numeroempresas = 1;
  // bcap and bcar share the caption "Baixar Contas" and its single grant; opcaoform is what tells
  // them apart, "2" for the first and "1" for the second.
  j.despacha(QStringLiteral("bcap"));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("2"));
  j.despacha(QStringLiteral("bcar"));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
  j.despacha(QStringLiteral("halon"));
  EXPECT_EQ(common::shared().chaveensaio, QStringLiteral("HALLON"));
  j.despacha(QStringLiteral("dados"));
  EXPECT_EQ(common::shared().empresapelomenu, 1);
  // The progress form opens on no order, whatever key another form left behind.
  common::shared().codigoselecionado = QStringLiteral("00001");
  j.despacha(QStringLiteral("fecand"));
  EXPECT_TRUE(common::shared().codigoselecionado.isEmpty());
  // Read inside the handler because that is the moment the form needs it: a value set after the
  // modal call returned would come too late.
  h.dialogs().expectModal(QStringLiteral("cadsenha")).then([](ui::FormBase& f) {
    EXPECT_EQ(common::shared().etapa, 1);
    f.closeForm();
  });
  j.despacha(QStringLiteral("senh"));
}

// Two companies are stored, ALFA and BETA, with ALFA in hand. Whether an item asks for the company
// depends on numeroempresas, which each test sets itself after opening the window; the two rows
// alone do not decide it.
class CompanyQuestion : public ShellTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the tables, forms, user and connections used below build
    // on it.
    ShellTest::SetUp();
    testsupport::installProgramTables(
        {{QStringLiteral("mestre1"), QStringLiteral("webservices")}, {QStringLiteral("mestre1"), QStringLiteral("siafi")}});
    company::registerForms(ui::forms());
    for (const char* f : {"banco", "apagar", "pedidos", "cnab"}) registra(QString::fromLatin1(f));
    usuario(QStringLiteral("ANA"));
    for (const char* c : {"Bancos", "NFeS", "NFe", "NFc-e", "Gerar Arquivos CNAB 400"})
      concede(QStringLiteral("ANA"), QString::fromUtf8(c));
    concede(QStringLiteral("ANA"), QStringLiteral("Normal"), QStringLiteral("apagar"));
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    bnc.execute(
        QStringLiteral("INSERT INTO EMPRESA (CGC, NOME, CIDADE) VALUES ('11.111.111/0001-11', 'ALFA', 'Campinas'), "
                       "('22.222.222/0001-22', 'BETA', 'Campinas')"));
    // The city both companies carry, in upper case here and as 'Campinas' in EMPRESA.
    bnc.execute(QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES ('CAMPINAS', '6291')"));
    common::empresa().cnpjempresa = QStringLiteral("11.111.111/0001-11");
  }
};

// Starts with the filter on, so that an item that keeps it (nfs) can be told from one that empties
// it (bancos).
TEST_F(CompanyQuestion, OneCompanyAsksNothingAndEmptiesTheFilterUnlessKept) {
  shell::inicio& j = abrejanela();
  common::empresa().numeroempresas = 1;
  common::empresa().filtrocnpjativo = true;
  j.despacha(QStringLiteral("nfs"));  // the filter is kept
  EXPECT_TRUE(common::empresa().filtrocnpjativo);
  EXPECT_EQ(common::shared().tiponota, 4);
  j.despacha(QStringLiteral("bancos"));
  EXPECT_FALSE(common::empresa().filtrocnpjativo);
  EXPECT_NE(ui::forms().loaded(QStringLiteral("banco")), nullptr);
  // The two filters part here: filtrocnpj() still carries the company in hand, while
  // filtrocnpjmenu() follows filtrocnpjativo and is empty once that is off.
  EXPECT_TRUE(common::empresa().filtrocnpj().params.value(0) == QStringLiteral("11.111.111/0001-11"));
  EXPECT_TRUE(common::empresa().filtrocnpjmenu().isEmpty());
}

TEST_F(CompanyQuestion, TwoCompaniesAskAndACancelOpensNothing) {
  shell::inicio& j = abrejanela();
  common::empresa().numeroempresas = 2;
  // CommandXPFree2 is the way out of the question without a company; CommandXPFree1, used further
  // down, takes the ticked one.
  h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([](ui::FormBase& f) {
    static_cast<company::pegecnpj&>(f).CommandXPFree2_Click();
  });
  j.despacha(QStringLiteral("bancos"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("banco")), nullptr);
  EXPECT_TRUE(barravisivel());
  // ALFA was in hand before the question, so a cancel also drops the old company instead of
  // quietly going on with it.
  EXPECT_EQ(common::empresa().cnpjempresa, QString());  // no company in hand
  EXPECT_TRUE(j.StatusBar1->panelText(1).startsWith(QStringLiteral("Nenhuma empresa escolhida")));

  // The CNAB item hides the toolbar before asking, and a cancel brings it back.
  h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([](ui::FormBase& f) {
    static_cast<company::pegecnpj&>(f).CommandXPFree2_Click();
  });
  j.despacha(QStringLiteral("gercnab"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("cnab")), nullptr);
  EXPECT_TRUE(barravisivel());

  // The NFC-e's token is checked on the company chosen, not on the one in hand before.
  common::empresa().idtokennfce = QStringLiteral("000001");
  common::empresa().cscnfce = QStringLiteral("ABC");
  h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([](ui::FormBase& f) {
    auto& p = static_cast<company::pegecnpj&>(f);
    p.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    p.CommandXPFree1_Click();
  });
  h.dialogs().expectQuestion(QStringLiteral("O CODIGO IDTOKEN NÃO ESTÁ PREENCHIDO"), ui::ScriptedDialogs::Contains);
  j.despacha(QStringLiteral("nfc"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pedidos")), nullptr);

  h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([](ui::FormBase& f) {
    auto& p = static_cast<company::pegecnpj&>(f);
    p.ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
    p.CommandXPFree1_Click();
  });
  // Row 1 of the list is BETA, which the checks below confirm. The choice replaces the company in
  // hand and turns the filter on, so filtrocnpjmenu() now carries BETA's CNPJ, where it is empty
  // with a single company.
  j.despacha(QStringLiteral("nap"));
  EXPECT_NE(ui::forms().loaded(QStringLiteral("apagar")), nullptr);
  EXPECT_EQ(common::empresa().cnpjempresa, QStringLiteral("22.222.222/0001-22"));
  EXPECT_EQ(common::empresa().nomeempresa, QStringLiteral("BETA"));
  EXPECT_TRUE(common::empresa().filtrocnpjativo);
  EXPECT_EQ(common::empresa().filtrocnpjmenu().params.value(0), QStringLiteral("22.222.222/0001-22"));
}

// Dispatches the same item three times, filling one value more each time. One message per refused
// attempt shows that the checks stop at the first value missing.
TEST_F(CompanyQuestion, NfceNeedsTheTokenThenTheCodeBeforeTheQuestion) {
  shell::inicio& j = abrejanela();
  common::empresa().numeroempresas = 1;
  const QString token = QStringLiteral(
      "Por Favor O CODIGO IDTOKEN NÃO ESTÁ PREENCHIDO ISTO IMPOSSIBILITA A EMISSÃO DE NFCE VÁ NO "
      "CADASTRO DA EMPRESA E CADASTRE-O!!");
  const QString csc = QStringLiteral(
      "Por Favor O CODIGO CSC NÃO ESTÁ PREENCHIDO ISTO IMPOSSIBILITA A EMISSÃO DE NFCE VÁ NO "
      "CADASTRO DA EMPRESA E CADASTRE-O!!");
  // Token and code are both empty at this point, yet just the token's message is expected: it is
  // checked first.
  h.dialogs().expectQuestion(token);
  j.despacha(QStringLiteral("nfc"));
  // Blanks around a value do not spoil it, while a value of nothing but blanks counts as empty: "
  // 000001 " passes and "  " brings the message about the code.
  common::empresa().idtokennfce = QStringLiteral(" 000001 ");
  common::empresa().cscnfce = QStringLiteral("  ");
  h.dialogs().expectQuestion(csc);
  j.despacha(QStringLiteral("nfc"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pedidos")), nullptr);
  common::empresa().cscnfce = QStringLiteral("ABC");
  j.despacha(QStringLiteral("nfc"));
  EXPECT_NE(ui::forms().loaded(QStringLiteral("pedidos")), nullptr);
  EXPECT_EQ(common::shared().tiponota, 5);
}

// Programs are looked up in the program folder when the item is used, so writing the file between
// two dispatches turns the message into a start without reopening the window.
TEST_F(ShellTest, OutsideProgramsStartFromTheProgramFolderOrAreSaidMissing) {
  usuario(QStringLiteral("ANA"));
  for (const char* c : {"Cupom Fiscal", "Procurar Atualizações", "Compactar Banco de Dados", "Configur"})
    concede(QStringLiteral("ANA"), QString::fromUtf8(c));
  shell::inicio& j = abrejanela();
  h.dialogs().expectMessage(QStringLiteral("Arquivo não Encontrado!"));
  j.despacha(QStringLiteral("fisca1"));
  EXPECT_TRUE(h.shell().programs().isEmpty());
  escreve(emprograma(QStringLiteral("cupons")), "#!/bin/sh\n");
  j.despacha(QStringLiteral("fisca1"));
  ASSERT_EQ(h.shell().programs().size(), 1);
  EXPECT_EQ(h.shell().programs()[0].path, emprograma(QStringLiteral("cupons")));

  // Without the maintenance program the update search says so and the program stays.
  testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES")}});
  testsupport::umcliente(QStringLiteral("00001"), {});
  // The question about the clients comes before the search for the maintenance program. After a No
  // the item still goes on to that search, which fails here because harbora has not been written
  // yet.
  h.dialogs().expectQuestion(QStringLiteral("Corrigir Cadastro De clientes")).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Arquivo não Encontrado!"));
  j.despacha(QStringLiteral("procat"));
  escreve(emprograma(QStringLiteral("harbora")), "#!/bin/sh\n");
  h.dialogs().expectQuestion(QStringLiteral("Corrigir Cadastro De clientes")).answer(ui::vbYes);
  // Once the maintenance program is started this one ends, which the test sees as ProgramEnded.
  // The start must come before the end, or the list of programs would lack harbora.
  EXPECT_THROW(j.despacha(QStringLiteral("procat")), ui::ProgramEnded);
  EXPECT_EQ(h.shell().programs().last().path, emprograma(QStringLiteral("harbora")));
  EXPECT_EQ(key(QStringLiteral("BNC"))
                .scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE posto = FALSE"))
                .toInt(),
            1);
  j.despacha(QStringLiteral("compa"));  // the program goes on
  // Three starts in order: cupons, harbora and the one from compa. The failed attempts added
  // nothing to the list.
  EXPECT_EQ(h.shell().programs().size(), 3);
}

// Compares two ways out: the menu item asks first and writes no 'Saiu' event, while closing by the
// window's control asks nothing and writes one.
TEST_F(ShellTest, LeavingAndClosingTheMainWindow) {
  shell::inicio& j = abrejanela();
  // Without a user, No ends the program too.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Sair do Programa")).answer(ui::vbNo);
  EXPECT_THROW(j.despacha(QStringLiteral("exi")), ui::ProgramEnded);
  usuario(QStringLiteral("ANA"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Sair do Programa")).answer(ui::vbNo);
  // Returning normally is the check here: with a user logged in, No keeps the program running,
  // where the same answer ended it above.
  j.despacha(QStringLiteral("exi"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Sair do Programa")).answer(ui::vbYes);
  EXPECT_THROW(j.despacha(QStringLiteral("exi")), ui::ProgramEnded);
  // The two blanks after Saiu are part of the stored text and of the comparison, so both queries
  // must spell it the same way.
  EXPECT_EQ(key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = 'Saiu  '")).toInt(),
            0);

  int cancel = 0;
  EXPECT_THROW(j.Form_QueryUnload(cancel, ui::vbFormControlMenu), ui::ProgramEnded);
  EXPECT_EQ(key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = 'Saiu  '")).toInt(),
            1);
}

// The item acts on the user's mark in DICAS: without a mark it says the help is already active,
// with one it removes the mark silently. The tips window opens in both cases.
TEST_F(ShellTest, TheTipsComeBackThroughTheHelpItem) {
  usuario(QStringLiteral("ANA"));
  shell::inicio& j = abrejanela();
  h.dialogs().expectMessage(QStringLiteral("Ajuda Ja esta Ativa!"));
  j.despacha(QStringLiteral("atvsis"));
  EXPECT_TRUE(security::usuario().dicasativas);
  EXPECT_NE(ui::forms().loaded(QStringLiteral("dicas")), nullptr);
  // Unloaded so that finding it again at the end proves the second dispatch opened it.
  ui::forms().unload(QStringLiteral("dicas"));
  const db::Connection& bnc2 = key(QStringLiteral("BNC2"));
  // 'ANA PAULA' begins with the user's name: a deletion by prefix would take two rows and leave
  // one, where the exact match leaves two.
  bnc2.execute(QStringLiteral("INSERT INTO DICAS (dica, numero) VALUES ('ANA', 0), ('ANA PAULA', 0), ('BRUNO', 0)"));
  j.despacha(QStringLiteral("atvsis"));  // one mark goes, without a message
  EXPECT_EQ(bnc2.scalar(QStringLiteral("SELECT COUNT(*) FROM DICAS")).toInt(), 2);
  EXPECT_NE(ui::forms().loaded(QStringLiteral("dicas")), nullptr);
}

TEST_F(ShellTest, TheLetterheadPrintFillsTheRequest) {
  registra(QStringLiteral("Nrelatorios"));
  usuario(QStringLiteral("ANA"));
  concede(QStringLiteral("ANA"), QStringLiteral("Folha Timbrada"));
  shell::inicio& j = abrejanela();
  // Left over from an earlier report; the item has to clear it, or the letterhead would print with
  // a formula that is not its own.
  common::relatorio().formula1 = QStringLiteral("x = 'y'");
  // The request is checked while the printer form is open, because that form works from these
  // shared values.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([](ui::FormBase& f) {
    EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("ftimbre"));
    EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Folha Timbrada"));
    EXPECT_TRUE(common::relatorio().formula1.isEmpty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione a Impressora"));
    f.closeForm();
  });
  j.despacha(QStringLiteral("timb"));
  EXPECT_TRUE(security::direitos().podeimprimir);
}

// Needs no window or database: it compares the paths named in messages with the static menu table,
// so a renamed or moved item shows up here before a message sends a user to the wrong place.
TEST(MenuPaths, EveryRegisterAMessageSendsTheUserToIsAnItemUnderItsMenus) {
  // Past the toolbar button, each caption of the path is an item inside the
  // one before it.
  for (const common::CaminhoMenu* c :
       {&common::caminhos::abreviaturas(), &common::caminhos::alicotas(), &common::caminhos::bancos(),
        &common::caminhos::caixas(), &common::caminhos::clientes(), &common::caminhos::naturezas(),
        &common::caminhos::transportadoras(), &common::caminhos::vendedores(), &common::caminhos::ncm(),
        &common::caminhos::produtos(), &common::caminhos::servicos(), &common::caminhos::servicosextras(), &common::caminhos::niveis()}) {
    // Name of the item reached so far. Names are compared with item.pai, because captions can
    // occur twice.
    QString pai;
    QStringList achados;
    // Caption 0 is the toolbar button, which the table does not hold. Caption 1 may lie under any
    // parent, and from 2 on the parent must be the item just found: for button, A, B, the row B
    // counts only if its pai is A's name.
    for (qsizetype i = 1; i < c->menu.size(); ++i)
      for (const shell::ItemMenu& item : shell::itensmenu())
        if (item.legenda == c->menu[i] && (i == 1 || item.pai == pai)) {
          pai = item.nome;
          achados << item.legenda;
          break;
        }
    // A caption not found adds nothing to achados, so the list comes out shorter than the path and
    // the message names the path at fault.
    EXPECT_EQ(achados, c->menu.mid(1)) << common::descrevecaminho(*c).toStdString();
    const shell::ItemMenu* fim = shell::itemmenu(pai);
    ASSERT_NE(fim, nullptr);
    // A path that stopped at a submenu would leave the user in front of a list and not on the
    // register.
    EXPECT_EQ(fim->tipo, shell::TipoItem::Formulario) << common::descrevecaminho(*c).toStdString();
  }
}
