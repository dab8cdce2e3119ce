// The client register as a form: loading and activation, the code
// lookup, navigation, a new record and the searches.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "cadastro_fixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/client_record.h"
#include "registers/portal_account.h"
#include "security/pesquisa.h"
#include "support/real_display.h"

namespace testcadastro {
namespace {

using Form = Cadastro;

TEST_F(Form, LoadsItsListsAndOpensTheClientHandedOver) {
  cliente(QStringLiteral("00008"), QStringLiteral("ENTREGUE"),
          [](registers::FichaCliente& c) { c.vendedor = QStringLiteral("00001"); });
  common::shared().codigoselecionado = QStringLiteral("0000812345");  // a withdrawal order number
  registers::estado().municipioescolhido = 3550308;
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Principal>(); });
  auto* principal = static_cast<Principal*>(ui::forms().get(QStringLiteral("inicio")));
  principal->desliga("reclamacli");
  principal->desliga("PED");
  abre();

  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Clientes"));
  EXPECT_EQ(ui::forms().formatual(), f);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00008"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ENTREGUE"));
  EXPECT_FALSE(f->c1->isEnabled());
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("3550308"));  // the code picked last, in an empty box
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  // The lists, each with its empty entry where it has one.
  QStringList paises, fontes, vendedores, regioes;
  for (int i = 0; i < f->Combo2->count(); ++i) paises << f->Combo2->itemText(i);
  for (int i = 0; i < f->C->count(); ++i) fontes << f->C->itemText(i);
  for (int i = 0; i < f->c1->count(); ++i) vendedores << f->c1->itemText(i);
  for (int i = 0; i < f->Combo1->count(); ++i) regioes << f->Combo1->itemText(i);
  EXPECT_EQ(paises, (QStringList{"0132 - ARGENTINA", "1058 - BRASIL"}));
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("1058 - BRASIL"));
  EXPECT_EQ(fontes, (QStringList{"", "INDICACAO", "JORNAL"}));
  EXPECT_EQ(vendedores, (QStringList{"", "00001-ANA", "00002-PAULO SOUZA"}));
  EXPECT_EQ(regioes, (QStringList{"", "NORTE", "SUL"}));
  // Tabs by the main window's items.
  EXPECT_FALSE(f->SSTab1->isTabEnabled(3));
  EXPECT_TRUE(f->SSTab1->isTabEnabled(1));
  EXPECT_TRUE(f->SSTab1->isTabEnabled(2));
  EXPECT_FALSE(f->SSTab4->isTabEnabled(0));
  EXPECT_TRUE(f->SSTab4->isTabEnabled(1));
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  EXPECT_EQ(f->TreeView1->topLevelItemCount(), 10);
  EXPECT_EQ(f->TreeView1->topLevelItem(2)->data(0, Qt::UserRole).toString(), QStringLiteral("J"));
  EXPECT_EQ(auditorias(QStringLiteral("Acessou 15/03/2024 09:30:00")), 1);

  // A modal window it opens does not wipe what was typed when it closes.
  f->t[3]->setText(QStringLiteral("DIGITADO"));
  auto* modal = new ui::FormBase(QStringLiteral("modalqualquer"));
  h.dialogs().expectModal(QStringLiteral("modalqualquer")).then([&](ui::FormBase& m) {
    h.open(&m);
    m.closeForm();
  });
  ui::dialogs().runModal(*modal);
  h.settle();
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("DIGITADO"));
  delete modal;

  f->sair_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("cadastro")), nullptr);
  EXPECT_EQ(auditorias(QStringLiteral("Saiu ")), 1);
}

TEST_F(Form, UnknownCodeOffersTheNumberForANewClient) {
  abre();
  f->c1->setEnabled(false);
  f->t[3]->setText(QStringLiteral("SOBRA"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Cliente não Cadastrado! Deseja Manter Este Número para Cadastrar Novo Cliente???"))
      .answer(ui::vbNo);
  mostra(QStringLiteral("12"));
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[3]->text(), QString());
  EXPECT_TRUE(f->c1->isEnabled());
  EXPECT_EQ(f->M[29]->text(), QStringLiteral("0"));

  h.dialogs()
      .expectQuestion(QStringLiteral("Cliente não Cadastrado! Deseja Manter Este Número para Cadastrar Novo Cliente???"))
      .answer(ui::vbYes);
  mostra(QStringLiteral("12"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  EXPECT_EQ(auditorias(QStringLiteral("Abriu numeração de cliente: 00012")), 1);

  // Blanks look nothing up.
  f->t[0]->setText(QStringLiteral("   "));
  f->t_LostFocus(0);
  EXPECT_EQ(f->t[0]->text(), QString());

  // Leaving the code box through the keyboard runs the same look-up.
  h.dialogs().expectQuestion(QStringLiteral("Cliente não Cadastrado!"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->t[0]->clear();
  h.type(QStringLiteral("t(0)"), QStringLiteral("5"));
  EXPECT_FALSE(f->avul->isEnabled());  // no quote for a half-typed code
  h.leave();
  EXPECT_TRUE(f->avul->isEnabled());
}

// Through a real display and window manager, as a user does it: a new
// code typed, F2, "Sim" to keep the number (the save then says what the
// new client lacks), then a click in the name box: the code box's exit ran
// once, for that typing, and the code stays.
TEST_F(Form, OnTheDisplayANewCodeKeptAtF2IsAskedOnce) {
  if (!testsupport::onRealDisplay()) GTEST_SKIP() << "run on a display of its own by CadastroNaTela";
  abre();
  if (!f->isActiveWindow()) {
    f->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
  }
  f->t[0]->setFocus();
  h.settle();
  ASSERT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  ui::ProductionDialogs real;
  ui::setDialogs(&real);
  const auto restaura = qScopeGuard([this] { ui::setDialogs(&h.dialogs()); });
  const auto centro = [](const QWidget& w) { return w.mapToGlobal(w.rect().center()); };
  const auto clica = [](const QPoint& p) {
    return testsupport::xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                                 QStringLiteral("click"), QStringLiteral("1")});
  };

  // "Sim" to the first question, the default to any other.
  QStringList perguntas;
  std::vector<std::unique_ptr<QProcess>> respostas;
  QTimer vigia;
  vigia.setInterval(10);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caixa || !caixa->isActiveWindow() || caixa->property("respondida").toBool()) return;
    if (!respostas.empty() && respostas.back()->state() != QProcess::NotRunning) return;
    caixa->setProperty("respondida", true);
    perguntas << caixa->text();
    respostas.push_back(perguntas.size() == 1 ? clica(centro(*caixa->button(QMessageBox::Yes)))
                                              : testsupport::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  });
  vigia.start();
  const auto digita = testsupport::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("12"), QStringLiteral("77")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return digita->state() == QProcess::NotRunning && f->t[0]->text() == QStringLiteral("77"); }, 60000));
  const auto f2 = testsupport::xdotool({QStringLiteral("key"), QStringLiteral("F2")});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !perguntas.isEmpty() && respostas.back()->state() == QProcess::NotRunning && !QApplication::activeModalWidget() &&
               f->isActiveWindow();
      },
      120000));
  const auto nome = clica(centro(*f->t[1]));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return nome->state() == QProcess::NotRunning && !QApplication::activeModalWidget() && h.focusedName() == QStringLiteral("t(1)") &&
               (respostas.empty() || respostas.back()->state() == QProcess::NotRunning);
      },
      120000));
  h.settle();
  vigia.stop();
  EXPECT_TRUE(testsupport::finished(*digita));
  EXPECT_TRUE(testsupport::finished(*f2));
  // The number kept, and the save's own word on what the new client lacks.
  EXPECT_EQ(perguntas.count(QStringLiteral("Cliente não Cadastrado! Deseja Manter Este Número para Cadastrar Novo Cliente???")), 1)
      << perguntas.join(u'|').toStdString();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00077"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
}

TEST(CadastroNaTela, ANewCodeKeptAtF2IsAskedOnce) {
  testsupport::RealDisplay tela;
  ASSERT_TRUE(tela.ok()) << tela.error().toStdString();
  tela.runTest(QStringLiteral("Form.OnTheDisplayANewCodeKeptAtF2IsAskedOnce"));
}

TEST_F(Form, NavigationWalksTheClientsByName) {
  cliente(QStringLiteral("00001"), QStringLiteral("CARLA"));
  cliente(QStringLiteral("00002"), QStringLiteral("ANTONIO"));
  cliente(QStringLiteral("00003"), QStringLiteral("BRUNO"));
  abre();
  h.click(QStringLiteral("coms(2)"));  // a first press shows the first by name
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ANTONIO"));
  f->coms_Click(2);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("BRUNO"));
  f->coms_Click(3);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("CARLA"));
  f->coms_Click(2);  // past the end: nothing changes
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("CARLA"));
  cliente(QStringLiteral("00004"), QStringLiteral("AAA NOVA"));
  f->coms_Click(1);  // the next press reads every client again
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("AAA NOVA"));
  f->coms_Click(1);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("AAA NOVA"));
  f->coms_Click(0);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("AAA NOVA"));
  f->coms_Click(3);
  f->coms_Click(4);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("AAA NOVA"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00004"));

  // A new record: empty code, Brazil, the salesman open, no addresses.
  key(QStringLiteral("BANCMAIL"))
      .execute(QStringLiteral("INSERT INTO Emails (codigo, email, tipo) VALUES ('00004', 'a@b.c', 1)"));
  f->carregaemails();
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 1);
  h.click(QStringLiteral("Novo"));
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("1058 - BRASIL"));
  EXPECT_TRUE(f->c1->isEnabled());
  EXPECT_EQ(f->CommandXPFree6->text(), QStringLiteral("Cadastrar"));
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 0);
}

TEST_F(Form, SearchesHandTheClientBack) {
  cliente(QStringLiteral("00009"), QStringLiteral("PROCURADA"));
  abre();
  security::direitos().podeconsultar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  f->consult_Click();
  EXPECT_EQ(auditorias(QStringLiteral("Entrou em pesquisar")), 0);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pesquisa")), nullptr);

  security::direitos().podeconsultar = true;
  f->consult_Click();
  const security::PedidoPesquisa& pedido = security::pedidopesquisa();
  EXPECT_EQ(pedido.tabela, QStringLiteral("CADASTRO DE CLIENTES"));
  EXPECT_EQ(pedido.abertura.sql, QStringLiteral("[CODIGO DO CLIENTE] = ?"));
  EXPECT_EQ(pedido.abertura.params, QVariantList{QStringLiteral("")});
  EXPECT_EQ(auditorias(QStringLiteral("Entrou em pesquisar")), 1);
  auto* pesquisa = static_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
  ASSERT_NE(pesquisa, nullptr);
  EXPECT_EQ(pesquisa->DataGrid1->model()->rowCount(), 0);
  pesquisa->closeForm();

  // The quick search's pick, or "." when nothing was picked.
  ui::forms().registerForm(QStringLiteral("rapida"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("rapida")); });
  h.dialogs().expectModal(QStringLiteral("rapida")).then([](ui::FormBase& r) {
    common::shared().codigorapida = QStringLiteral("00009");
    r.closeForm();
  });
  f->Spe_Click();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("PROCURADA"));
  h.dialogs().expectModal(QStringLiteral("rapida")).then([](ui::FormBase& r) { r.closeForm(); });
  h.dialogs().expectQuestion(QStringLiteral("Cliente não Cadastrado!"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Spe_Click();
  EXPECT_EQ(f->t[0]->text(), QString());
}

// "Permitir Edição na Grade" of the generic search opened by the register
// stays ticked for a user with the right to alter, and a changed cell goes
// through the register's own save, audited.
TEST_F(Form, TheSearchGridChangesAClientThroughTheRegistersSave) {
  cliente(QStringLiteral("00009"), QStringLiteral("PROCURADA"));
  abre();
  f->consult_Click();
  auto* pesquisa = static_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
  ASSERT_NE(pesquisa, nullptr);
  pesquisa->Text1->setText(QStringLiteral("PROCURADA"));
  pesquisa->inicie_Click();
  QAbstractItemModel* grade = pesquisa->DataGrid1->model();
  ASSERT_EQ(grade->rowCount(), 1);
  int coluna = -1;
  for (int c = 0; c < grade->columnCount(); ++c)
    if (grade->headerData(c, Qt::Horizontal).toString() == QLatin1String("CLIENTE")) coluna = c;
  ASSERT_GE(coluna, 0);

  pesquisa->Check1->setChecked(true);
  pesquisa->Check1_Click();
  EXPECT_TRUE(pesquisa->Check1->isChecked());
  grade->setData(grade->index(0, coluna), QStringLiteral("MUDADA"), Qt::EditRole);
  EXPECT_EQ(linha(QStringLiteral("00009"))["CLIENTE"].text(), QStringLiteral("MUDADA"));
  EXPECT_EQ(auditorias(QStringLiteral("Alterou dados do Cliente 00009")), 1);

  // Without the right the change is refused with the register's message
  // (the search shows it and puts the cell back); the box unticks.
  security::direitos().podealterar = false;
  ASSERT_TRUE(bool(security::pedidopesquisa().alterar));
  QString motivo;
  try {
    security::pedidopesquisa().alterar(QStringLiteral("00009"), QStringLiteral("CLIENTE"), QStringLiteral("OUTRA"));
  } catch (const std::runtime_error& e) {
    motivo = QString::fromUtf8(e.what());
  }
  EXPECT_EQ(motivo, QStringLiteral("Você não esta autorizado a Alterar!"));
  EXPECT_EQ(linha(QStringLiteral("00009"))["CLIENTE"].text(), QStringLiteral("MUDADA"));
  pesquisa->Check1_Click();
  EXPECT_FALSE(pesquisa->Check1->isChecked());
  pesquisa->closeForm();
}

// One column of a stored client changed from the search's grid, by the
// rule the register's save gives that column.
TEST_F(Form, AColumnChangedFromTheSearchFollowsTheSavesRules) {
  // Without a portal password: null, which the register's save never leaves.
  clienteantigo(
      QStringLiteral("00070"), QStringLiteral("GRADE"), QStringLiteral("CGC, INCESTAT, pais, [DATA ATUALIZACÃO]"),
      {QStringLiteral("11.444.777/0001-61"), QStringLiteral("123"), QStringLiteral("1058 - BRASIL"), QDate(2020, 1, 1)});
  security::Direitos todos{true, true, true, true, true};
  auto altera = [&](const char* coluna, const QString& texto) {
    return registers::alteracampocliente(key(QStringLiteral("BNC")), QStringLiteral("00070"), QString::fromUtf8(coluna), texto,
                                         todos, [](const QString&) {});
  };
  using registers::RecusaAlteracao;
  struct Caso {
    const char* coluna;
    const char* texto;
    const char* lida;  // the column read back as text
    QVariant esperado;
  };
  const Caso casos[] = {
      {"desconto", "2.5", "desconto", 2.5},
      {"desconto", "2,5", "DESCONTO ANOTADO", true},  // the mark follows the discount
      {"PERDIDO", "Verdadeiro", "PERDIDO", true},
      {"PERDIDO", "Falso", "PERDIDO", false},
      {"Data Abertura", "01/02/2003", "Data Abertura", QDate(2003, 2, 1)},
      {"vendedor", "00002-PAULO", "vendedor", QStringLiteral("00002")},
      {"pais", "  ", "pais", QStringLiteral("1058 - BRASIL")},
      {"CLIENTE", "", "CLIENTE", QStringLiteral("")},  // an empty text, never null
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.coluna);
    ASSERT_EQ(altera(c.coluna, QString::fromUtf8(c.texto)), RecusaAlteracao::Nenhuma);
    const db::Value v = linha(QStringLiteral("00070"))[c.lida];
    EXPECT_FALSE(v.isNull());
    if (c.esperado.metaType() == QMetaType::fromType<double>())
      EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble());
    else if (c.esperado.metaType() == QMetaType::fromType<bool>())
      EXPECT_EQ(v.toBool(), c.esperado.toBool());
    else if (c.esperado.metaType() == QMetaType::fromType<QDate>())
      EXPECT_EQ(v.toDate(), c.esperado.toDate());
    else
      EXPECT_EQ(v.text(), c.esperado.toString());
  }
  EXPECT_DOUBLE_EQ(linha(QStringLiteral("00070"))["desconto"].toDouble(), 2);

  // Another country leaves the client without CNPJ and state registration.
  EXPECT_EQ(linha(QStringLiteral("00070"))["CGC"].text(), QStringLiteral("11.444.777/0001-61"));
  ASSERT_EQ(altera("pais", QStringLiteral("0132 - ARGENTINA")), RecusaAlteracao::Nenhuma);
  EXPECT_EQ(linha(QStringLiteral("00070"))["CGC"].text(), QString());
  EXPECT_EQ(linha(QStringLiteral("00070"))["INCESTAT"].text(), QString());
  ASSERT_EQ(altera("CGC", QStringLiteral("11.444.777/0001-61")), RecusaAlteracao::Nenhuma);
  EXPECT_EQ(linha(QStringLiteral("00070"))["CGC"].text(), QString());

  // What the register's boxes do not write, a client that is not stored and
  // a user without the right are refused with nothing written.
  for (const char* fixa : {"CODIGO DO CLIENTE", "posto", "web", "DESCONTO ANOTADO", "ULTIMOano", "nao existe"})
    EXPECT_EQ(altera(fixa, QStringLiteral("1")), RecusaAlteracao::ColunaFixa) << fixa;
  EXPECT_EQ(registers::alteracampocliente(key(QStringLiteral("BNC")), QStringLiteral("00071"), QStringLiteral("CLIENTE"),
                                          QStringLiteral("NOVO"), todos, {}),
            RecusaAlteracao::SemCliente);
  EXPECT_EQ(linha(QStringLiteral("00071")).count(), 0);
  todos.podealterar = false;
  EXPECT_EQ(altera("CLIENTE", QStringLiteral("SEM DIREITO")), RecusaAlteracao::SemDireitoAlterar);
  EXPECT_EQ(linha(QStringLiteral("00070"))["CLIENTE"].text(), QString());
  todos.podealterar = true;

  // The portal password is sealed, and refused without the installation's key.
  EXPECT_EQ(altera("SENHAVELMORA", QStringLiteral("NOVA")), RecusaAlteracao::SemChaveSenha);
  EXPECT_TRUE(linha(QStringLiteral("00070"))["SENHAVELMORA"].isNull());
  chaveinstalacao();
  ASSERT_EQ(altera("SENHAVELMORA", QStringLiteral("NOVA")), RecusaAlteracao::Nenhuma);
  EXPECT_NE(linha(QStringLiteral("00070"))["SENHAVELMORA"].text(), QStringLiteral("NOVA"));
  EXPECT_EQ(registers::abresenhaportal(linha(QStringLiteral("00070"))["SENHAVELMORA"].text()), QStringLiteral("NOVA"));
  EXPECT_FALSE(database().inTransaction());
}

}  // namespace
}  // namespace testcadastro
