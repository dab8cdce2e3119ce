// A new company's first day: the program as wired on a new installation,
// its first user logged in with every right, walked through the main
// window's menus. Each setting or register a fresh installation lacks is
// met as a message the moment a form needs it; every such message names
// where the setting or register is, and that place opens from the menu.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <algorithm>

#include "common/menu_path.h"
#include "common/keys.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "registers/materiais/materiais.h"
#include "security/logged_user.h"
#include "security/rights_list.h"
#include "security/user_record.h"
#include "shell/inicio/inicio.h"
#include "shell/menu_table.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "wiring/wiring.h"

namespace {

QString semacelerador(QString texto) { return texto.remove(u'&'); }

class PrimeiroDia : public testsupport::DbTest {
 protected:
  FormHarness h;
  QTemporaryDir programa;
  QTemporaryDir dados;

  void SetUp() override {
    DbTest::SetUp();
    h.dialogs().setStrict(false);  // every message is read from what was shown
    core::startup().pastaprograma = programa.path();
    core::startup().pastadados = dados.path() + u'/';
    wiring::wireProgram();
    db::installTables(database(), db::schema().tables());
    security::ListaDireitos direitos;
    direitos.listaitens();
    for (security::ItemDireitos& l : direitos.linhas()) l.gravar = l.consultar = l.alterar = l.excluir = l.imprimir = true;
    ASSERT_EQ(security::gravausuario(common::bancsenha(), {QStringLiteral("ANA"), QStringLiteral("senha"), QString(), true, true},
                                     direitos, security::usuario()),
              security::RecusaUsuario::Nenhuma);
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().administrador = true;
    // The settings row of the new installation, as the start-up loads it.
    db::RecordSet multas;
    multas.open(common::bancsenha(), QStringLiteral("SELECT * FROM MULTAS"));
    ASSERT_EQ(multas.count(), 1);
    multas.moveFirst();
    common::copiaconfiguracao(multas);
    h.open(QStringLiteral("inicio"));
    h.settle();
  }

  shell::inicio& janela() { return *shell::janelaprincipal(); }

  // Walks the menu path as the user does: the toolbar button pops its menu
  // up, each submenu by its caption, and the item is chosen.
  void escolhe(const QStringList& caminho) {
    ASSERT_GE(caminho.size(), 2);
    const QList<QAction*> botoes = janela().Toolbar1->actions();
    const auto botao = std::find_if(botoes.begin(), botoes.end(), [&](QAction* a) { return a->text() == caminho[0]; });
    ASSERT_NE(botao, botoes.end()) << "no toolbar button " << caminho[0].toStdString();
    janela().Toolbar1_ButtonClick(*botao);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << caminho[0].toStdString() << " pops no menu up";
    for (qsizetype k = 1; k < caminho.size(); ++k) {
      const QList<QAction*> itens = menu->actions();
      const auto item = std::find_if(itens.begin(), itens.end(),
                                     [&](QAction* a) { return a->isVisible() && semacelerador(a->text()) == caminho[k]; });
      ASSERT_NE(item, itens.end()) << "no item " << caminho[k].toStdString() << " in " << caminho.join(" > ").toStdString();
      ASSERT_TRUE((*item)->isEnabled()) << caminho[k].toStdString();
      if (k + 1 < caminho.size()) {
        ASSERT_TRUE((*item)->menu()) << caminho[k].toStdString() << " is no submenu";
        menu = (*item)->menu();
        continue;
      }
      menu->close();
      (*item)->trigger();
    }
    h.settle();
  }

  // The messages shown since `desde` of what was shown.
  QStringList mensagens(qsizetype desde) {
    QStringList m;
    const auto& todas = h.dialogs().shown();
    for (qsizetype k = desde; k < todas.size(); ++k)
      if (todas[k].kind == ui::DialogKind::Message || todas[k].kind == ui::DialogKind::Question) m << todas[k].text;
    return m;
  }
  qsizetype mostrados() { return h.dialogs().shown().size(); }

  // The place the message names opens: its menu item opens its form, with
  // what the place names on it.
  void confereolugar(const common::CaminhoMenu& lugar) {
    SCOPED_TRACE(common::descrevecaminho(lugar).toStdString());
    const auto& itens = shell::itensmenu();
    const auto item = std::find_if(itens.begin(), itens.end(), [&](const shell::ItemMenu& i) {
      return i.legenda == lugar.menu.last() && !i.formulario.isEmpty();
    });
    ASSERT_NE(item, itens.end());
    // A modal form is played through the dialogs: it is looked at while it is up.
    bool visto = false;
    const auto confere = [&](ui::FormBase& form) {
      visto = true;
      confereaspartes(form, lugar);
    };
    const bool modal = item->exibicao == shell::Exibicao::Modal;
    if (modal) h.dialogs().expectModal(item->formulario).then(confere);
    escolhe(lugar.menu);
    ui::FormBase* form = ui::forms().loaded(item->formulario);
    ASSERT_TRUE(form && (modal || form->isVisible())) << item->formulario.toStdString() << " did not open";
    if (!modal) confere(*form);
    EXPECT_TRUE(visto);
    form->close();
    // The window manager gives the main window back its focus.
    janela().activateWindow();
    h.settle();
  }

  // Each tab, frame, box or button named is on the form, one inside the other.
  static void confereaspartes(ui::FormBase& form, const common::CaminhoMenu& lugar) {
    QWidget* dentro = &form;
    for (const common::CaminhoMenu::Parte& p : lugar.dentro) {
      using P = common::CaminhoMenu::Parte;
      QWidget* achado = nullptr;
      switch (p.tipo) {
        case P::Aba:
          for (QTabWidget* abas : dentro->findChildren<QTabWidget*>())
            for (int k = 0; k < abas->count() && !achado; ++k)
              if (abas->tabText(k) == p.legenda) {
                abas->setCurrentIndex(k);
                achado = abas->widget(k);
              }
          break;
        case P::Quadro:
          for (QGroupBox* g : dentro->findChildren<QGroupBox*>())
            if (g->title() == p.legenda) achado = g;
          break;
        case P::Campo:
          for (QLabel* l : dentro->findChildren<QLabel*>())
            if (l->text() == p.legenda) achado = l;
          break;
        case P::Botao:
          for (QAbstractButton* b : dentro->findChildren<QAbstractButton*>())
            if (b->text() == p.legenda) achado = b;
          break;
      }
      ASSERT_TRUE(achado) << "no " << p.legenda.toStdString();
      EXPECT_TRUE(achado->isVisibleTo(&form)) << p.legenda.toStdString();
      dentro = achado;
    }
  }

  // Opens the item and expects exactly that message, which names its place.
  void encontra(const QStringList& item, const QString& mensagem, const common::CaminhoMenu& lugar) {
    SCOPED_TRACE(item.join(" > ").toStdString());
    const qsizetype antes = mostrados();
    escolhe(item);
    EXPECT_EQ(mensagens(antes), QStringList{common::comcaminho(mensagem, lugar)});
  }
};

const QString kNf = QStringLiteral("Por favor Volte ao Menu de configurações e Configure a tamanho do Número da NF");

TEST_F(PrimeiroDia, EachNoteMeetsTheNumberSizeThenTheServiceKindsAndEachMessageSaysWhereToGo) {
  const struct {
    const char* item;
    const common::CaminhoMenu& lugar;
  } notas[] = {
      {"Notas Fiscais de Vendas Serie U", common::caminhos::tamanhonf()},
      {"Notas Fiscais de Vendas Serie A", common::caminhos::tamanhonf()},
      {"NFe", common::caminhos::tamanhonfe()},
      {"NFeS", common::caminhos::tamanhonf()},
  };
  const auto nota = [](const char* item) {
    return QStringList{QStringLiteral("Arquivos"), QStringLiteral("Faturamento"), QString::fromUtf8(item)};
  };
  for (const auto& n : notas) {
    encontra(nota(n.item), kNf, n.lugar);
    EXPECT_FALSE(ui::forms().loaded(QStringLiteral("pedidos")) && ui::forms().loaded(QStringLiteral("pedidos"))->isVisible())
        << n.item << ": the note form closes";
    confereolugar(n.lugar);
  }

  // With the sizes set the note opens, and tells that no service kind is registered yet.
  common::configuracoes().configuracao[54] = 6;
  common::configuracoes().configuracao[58] = 6;
  const QString semservicos = QStringLiteral("Por favor volte ao menu cadastro e Cadastre suas abreviaturas de Serviços!! ");
  encontra(nota("Notas Fiscais de Vendas Serie U"), semservicos, common::caminhos::abreviaturas());
  ui::FormBase* pedidos = ui::forms().loaded(QStringLiteral("pedidos"));
  ASSERT_TRUE(pedidos && pedidos->isVisible()) << "the note stays open";
  pedidos->close();
  h.settle();
  confereolugar(common::caminhos::abreviaturas());
}

TEST_F(PrimeiroDia, TheIdentificationMeetsTheAssetNumberSizeAndSaysWhereToGo) {
  encontra({QStringLiteral("Arquivos"), QStringLiteral("Ordens de Serviço"),
            QStringLiteral("Ordens de Serviço (Identificação Equipamentos)")},
           QStringLiteral("Por favor Volte ao Menu de configurações e Configure a tamanho do Número do Patrimonio"),
           common::caminhos::tamanhopatrimonio());
  ui::FormBase* identifica = ui::forms().loaded(QStringLiteral("identifica"));
  EXPECT_FALSE(identifica && identifica->isVisible()) << "the identification closes";
  confereolugar(common::caminhos::tamanhopatrimonio());
}

TEST_F(PrimeiroDia, AProductMeetsTheEmptyNcmCatalogAndSaysWhereToGo) {
  escolhe({QStringLiteral("Arquivos"), QStringLiteral("Estoque"), QStringLiteral("Cadastro de Produtos")});
  auto* produto = qobject_cast<registers::materiais*>(ui::forms().loaded(QStringLiteral("materiais")));
  ASSERT_TRUE(produto && produto->isVisible());
  const qsizetype antes = mostrados();
  produto->t[3]->setText(QStringLiteral("84241000"));
  produto->t_LostFocus(3);
  EXPECT_EQ(mensagens(antes), QStringList{common::comcaminho(QStringLiteral("NCM Não Cadastrado!!"), common::caminhos::ncm())});
  EXPECT_EQ(produto->t[3]->text(), QString());
  produto->close();
  h.settle();
  confereolugar(common::caminhos::ncm());
}

// Every place a message sends the user to opens from the menu, with what it names on its form.
TEST_F(PrimeiroDia, EveryPlaceAMessageNamesOpens) {
  namespace c = common::caminhos;
  for (const common::CaminhoMenu* lugar :
       {&c::tamanhonf(), &c::tamanhonfe(), &c::tamanhopatrimonio(), &c::ncm(), &c::abreviaturas(), &c::niveis(),
        &c::linhasservicos(), &c::linhasprodutos(), &c::alicotas(), &c::naturezas(), &c::transportadoras(), &c::caixas(),
        &c::bancos(), &c::vendedores()})
    confereolugar(*lugar);
}

}  // namespace
