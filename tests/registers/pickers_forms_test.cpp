/*
 * Drives the item picker and the sources register as a user would, on a test database, and checks
 * the grids, shared fields, focus, messages and stored rows they leave. The fixture installs the
 * schema, fills in services and products and registers the forms before a test body runs. Picker
 * tests put a list code in the shared opcaoform, script the modal form, and then read the code
 * returned by escolheproduto beside the shared fields. Dialogs are scripted before the action that
 * raises them, because the action runs through to its end. The register tests check rights and
 * confirmations against the tables themselves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "common/keys.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "registers/cadastro1/cadastro1.h"
#include "registers/extra_service_record.h"
#include "registers/fontes.h"
#include "registers/forms.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/selcpro.h"
#include "registers/service_record.h"
#include "registers/source_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

class Registers : public testsupport::DbTest {
 protected:
  FormHarness h;
  // The picker and its caller exchange values through this shared object: opcaoform says which
  // list to open, codigoescolhido carries the code back and codigoselecionado the description.
  // Tests write marker values here to see what a call overwrites.
  common::Shared& s = common::shared();

  // The order matters: the base prepares the database, the schema is declared next, and only then
  // can rows be saved.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
    });
    // The insertion order matches neither order the picker offers. By description the codes run
    // 10003, 10002, 10004, 10001 and by code 10001 to 10004, so a list that came back unsorted
    // would fail either check. The names are read as UTF-8 because of the Ç in BALANÇA.
    const struct {
      const char *codigo, *nome, *tipo, *valor;
    } servicos[] = {{"10003", "AGUA 10L", "AP", "5"},
                    {"10001", "RECARGA PQS 4KG", "PQS", "7"},
                    {"10002", "BALANÇA 50KG", "BAL", "9"},
                    {"10004", "CO2 4KG", "CO2", "8"}};
    for (const auto& v : servicos)
      testsupport::umservico(QString::fromLatin1(v.codigo), QString::fromUtf8(v.nome), [&v](registers::FichaServico& f) {
        f.tipo = QString::fromLatin1(v.tipo);
        f.valor[0] = QString::fromLatin1(v.valor);
      });
    // Two products sit under 01 and one under 02, and 4KG occurs once under each, so a filter that
    // forgot the level would show an extra row.
    const struct {
      const char *codigo, *nome, *quantidade, *unitario;
    } produtos[] = {{"01002", "MANOMETRO", "4", "12,5"}, {"02001", "ANEL 4KG", "10", "1"}, {"01001", "VALVULA 4KG", "2", "30"}};
    for (const auto& v : produtos)
      testsupport::umproduto(QString::fromLatin1(v.codigo), QString::fromLatin1(v.nome), [&v](registers::FichaProduto& p) {
        p.quantidade = QString::fromLatin1(v.quantidade);
        p.unitario = QString::fromLatin1(v.unitario);
      });
    registers::registerForms(ui::forms());
  }

  // Runs escolheproduto over the list `opcao`, the user acting on the open picker.
  QString escolhe(const char* opcao, std::function<void(registers::selcpro&)> usuario) {
    // The list code and the script must both be in place before escolheproduto is called, since
    // the picker opens and is used inside that call. The cast relies on the expected form name
    // being selcpro.
    s.opcaoform = QString::fromLatin1(opcao);
    h.dialogs().expectModal(QStringLiteral("selcpro")).then([this, usuario](ui::FormBase& f) {
      h.open(&f);
      usuario(static_cast<registers::selcpro&>(f));
    });
    return common::escolheproduto();
  }
  // Reads the cells from the grid's model, top row first, so comparing the result checks the order
  // of the rows as well as which rows are there.
  static QStringList coluna(const registers::selcpro& f, int c) {
    QStringList l;
    for (int r = 0; r < f.DBGrid4->model()->rowCount(); ++r) l << f.DBGrid4->model()->index(r, c).data().toString();
    return l;
  }
  // Makes a row current without clicking it. The double-click and Enter exits take their choice
  // from the current row.
  static void linha(registers::selcpro& f, int r) { f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(r, 0)); }
};

TEST_F(Registers, SelcproOrdersFiltersAndChoosesByDoubleClick) {
  // A marker value: the check after the call can then tell a description written by the picker
  // from one that was left alone.
  s.codigoselecionado = QStringLiteral("antes");
  const QString codigo = escolhe("1", [this](registers::selcpro& f) {
    EXPECT_EQ(h.focusedName(), QStringLiteral("Text2"));
    EXPECT_TRUE(f.Option3->isChecked());
    EXPECT_EQ(coluna(f, 0), (QStringList{"10003", "10002", "10004", "10001"}));  // by description
    EXPECT_EQ(f.DBGrid4->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(f.DBGrid4->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Unitario"));
    // Option3 is already checked when the picker opens, although the list is by description.
    // Setting it again would change nothing, so the test goes through Option4 to make Option3
    // switch on and reorder by code.
    f.Option4->setChecked(true);
    f.Option3->setChecked(true);
    EXPECT_EQ(coluna(f, 0), (QStringList{"10001", "10002", "10003", "10004"}));
    // The filter ignores case and keeps the code order: 4kg matches RECARGA PQS 4KG and CO2 4KG,
    // but not BALANÇA 50KG.
    h.type(QStringLiteral("Text2"), QStringLiteral("4kg"));
    EXPECT_EQ(coluna(f, 0), (QStringList{"10001", "10004"}));
    h.type(QStringLiteral("Text2"), QStringLiteral("'"));  // an apostrophe reads nothing again
    EXPECT_EQ(coluna(f, 0), (QStringList{"10001", "10004"}));
    // Emptying the box from code does not bring the full list back either, so the rows counted
    // below are still the two filtered ones.
    f.Text2->clear();
    EXPECT_EQ(coluna(f, 0), (QStringList{"10001", "10004"}));
    // Row 1 of the filtered list is 10004. In the full list by code it would be 10002, so the
    // result also shows that the choice follows what is on screen.
    linha(f, 1);
    f.DBGrid4_DblClick();
  });
  EXPECT_EQ(codigo, QStringLiteral("10004"));
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("CO2 4KG"));
  // Choosing unloads the picker as well as hiding it, so the registry no longer holds an instance.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("selcpro")), nullptr);
}

TEST_F(Registers, SelcproListsAndItsOtherExits) {
  s.codigoselecionado = QStringLiteral("antes");
  // List 4 shows only the service whose type is BAL, 10002 of the four in the fixture.
  EXPECT_EQ(escolhe("4",
                    [this](registers::selcpro& f) {
                      EXPECT_EQ(coluna(f, 0), QStringList{"10002"});
                      linha(f, 0);
                      // Enter counts as a choice when it reaches the grid, so the focus has to
                      // leave the text box first.
                      f.DBGrid4->setFocus();
                      h.pressEnter();
                    }),
            QStringLiteral("10002"));
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("antes"));  // Enter leaves the description

  EXPECT_EQ(escolhe("99",
                    [](registers::selcpro& f) {
                      EXPECT_EQ(coluna(f, 0), (QStringList{"02001", "01002", "01001"}));
                      EXPECT_EQ(f.DBGrid4->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Quant"));
                    }),
            QString());  // closed without a choice
  // List 01 holds the products whose code begins with 01. Filtering by 4KG would also match 02001,
  // ANEL 4KG, if the filter searched all products.
  EXPECT_EQ(escolhe("01",
                    [this](registers::selcpro& f) {
                      EXPECT_EQ(coluna(f, 0), (QStringList{"01002", "01001"}));
                      h.type(QStringLiteral("Text2"), QStringLiteral("4KG"));
                      EXPECT_EQ(coluna(f, 0), QStringList{"01001"});  // the level still holds
                      h.pressKey(Qt::Key_Escape);
                    }),
            QString());
  // A full stop in codigoescolhido marks a picker left without a choice, and escolheproduto turns
  // it into an empty string for its caller.
  EXPECT_EQ(s.codigoescolhido, QStringLiteral("."));
  // Cleared so that the full stop found after the next call must have been written by that call.
  s.codigoescolhido.clear();
  EXPECT_EQ(escolhe("1",
                    [](registers::selcpro& f) {
                      QTest::mouseClick(f.pan5->closeBox(), Qt::LeftButton);  // leaves as Esc does
                      // The form is hidden while the panel keeps its own visible state.
                      // isVisibleTo asks whether the panel would show if the form did, which
                      // isVisible cannot tell while the form is hidden.
                      EXPECT_FALSE(f.isVisible());
                      EXPECT_TRUE(f.pan5->isVisibleTo(&f));  // the picker shown again shows its panel
                    }),
            QString());
  EXPECT_EQ(s.codigoescolhido, QStringLiteral("."));
  EXPECT_EQ(escolhe("1",
                    [](registers::selcpro& f) {
                      // With no current row the double-click leaves the picker open, so the script
                      // has to close it itself.
                      f.DBGrid4_DblClick();  // no current row: no choice
                      f.closeForm(ui::vbFormControlMenu);
                    }),
            QString());
}

// An empty register is no dead end: the picker says where its items are
// registered. The fixture holds services and products, and no extra service.
TEST_F(Registers, SelcproOverAnEmptyRegisterSaysWhereItsItemsAreRegistered) {
  // The order of the cases matters because the deletions last: lists 1 and 99 are first opened
  // with rows and no message, and only later rounds empty MATERIAIS and SERVICOS. List 3 needs no
  // deletion, as the fixture stores no extra service.
  const struct {
    const char *esvazia, *opcao, *mensagem;
  } casos[] = {{nullptr, "1", nullptr},
               {nullptr, "99", nullptr},
               {nullptr, "3", "Nenhum serviço extra cadastrado.\rOnde fica: menu Arquivos > Cadastros > Serviços Extras"},
               {"MATERIAIS", "99", "Nenhum produto cadastrado.\rOnde fica: menu Arquivos > Estoque > Cadastro de Produtos"},
               {"SERVICOS", "1", "Nenhum serviço cadastrado.\rOnde fica: menu Arquivos > Cadastros > Serviços"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.opcao);
    if (c.esvazia) key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM ") + QLatin1String(c.esvazia));
    const QStringList esperadas = c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList();
    if (c.mensagem) h.dialogs().expectMessage(esperadas.first());  // before the picker shows
    // Messages pile up over the rounds, so only those added after this mark are compared. For a
    // case without a message that slice must be empty.
    const qsizetype antes = h.dialogs().messages().size();
    EXPECT_EQ(escolhe(c.opcao, [](registers::selcpro& f) { f.closeForm(ui::vbFormControlMenu); }), QString());
    EXPECT_EQ(h.dialogs().messages().mid(antes), esperadas);
  }
}

TEST_F(Registers, SelcproListsOrdersAndFiltersByTheCodeItWasGiven) {
  const struct {
    const char *codigo, *servico, *valor;
  } extras[] = {{"60001", "SOLDA 4KG", "1"}, {"60002", "PINTURA 4KG", "2"}, {"60003", "AREIA", "3"}};
  for (const auto& e : extras)
    testsupport::umextra(QString::fromLatin1(e.codigo), QString::fromLatin1(e.servico),
                         [&e](registers::FichaExtra& f) { f.valor[0] = QString::fromLatin1(e.valor); });
  // A name holding both SQL wildcards. If % or _ reached the query unescaped, the filter would
  // match every product instead of just 02002.
  testsupport::umproduto(QStringLiteral("02002"), QStringLiteral("VEDA_10%"));
  // The letters a user types for services, extra services and products.
  common::configuracoes().configuracao[27] = QStringLiteral("S");
  common::configuracoes().configuracao[28] = QStringLiteral("E");
  common::configuracoes().configuracao[29] = QStringLiteral("P");
  // One list and what it should show at four moments: on opening, after Option4, after Option3,
  // and after typing filtro.
  struct Caso {
    const char* codigo;
    QStringList abre, alfabetica, porcodigo;
    const char* filtro;
    QStringList filtrada;  // after "Ordem Código"
  };
  const QStringList servicosnome{"10003", "10002", "10004", "10001"}, servicoscodigo{"10001", "10002", "10003", "10004"};
  const QStringList produtosnome{"02001", "01002", "01001", "02002"}, produtoscodigo{"01001", "01002", "02001", "02002"};
  // List 4 is not narrowed by typing: X occurs nowhere in BALANÇA 50KG, yet 10002 stays. The rows
  // with letters repeat the same list in all four places, because neither the order buttons nor
  // the filter change it.
  const Caso casos[] = {
      {"1", servicosnome, servicosnome, servicoscodigo, "4kg", {"10001", "10004"}},
      {"2", produtosnome, produtosnome, produtoscodigo, "4KG", {"01001", "02001"}},
      {"99", produtosnome, produtosnome, produtoscodigo, "%", {"02002"}},  // % and _ are taken as typed
      {"3", {"60003", "60002", "60001"}, {"60003", "60002", "60001"}, {"60001", "60002", "60003"}, "4kg", {"60001", "60002"}},
      {"4", {"10002"}, {"10002"}, {"10002"}, "X", {"10002"}},
      {"01", {"01002", "01001"}, {"01002", "01001"}, {"01001", "01002"}, "4KG", {"01001"}},
      {"02", {"02001", "02002"}, {"02001", "02002"}, {"02001", "02002"}, "_", {"02002"}},
      // The letters open the list of their digit; order and filter read it again as it was.
      {"S", servicosnome, servicosnome, servicosnome, "4kg", servicosnome},
      {"E",
       {"60003", "60002", "60001"},
       {"60003", "60002", "60001"},
       {"60003", "60002", "60001"},
       "AREIA",
       {"60003", "60002", "60001"}},
      {"P", produtosnome, produtosnome, produtosnome, "4KG", produtosnome},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    escolhe(c.codigo, [&](registers::selcpro& f) {
      EXPECT_TRUE(f.Option3->isChecked());
      EXPECT_EQ(f.Text2->text(), QString());
      EXPECT_EQ(coluna(f, 0), c.abre);
      // Option4 comes first because Option3 is already on when the picker opens, and checking it
      // again would not switch anything.
      f.Option4->setChecked(true);
      EXPECT_EQ(coluna(f, 0), c.alfabetica);
      f.Option3->setChecked(true);
      EXPECT_EQ(coluna(f, 0), c.porcodigo);
      h.type(QStringLiteral("Text2"), QString::fromLatin1(c.filtro));
      EXPECT_EQ(coluna(f, 0), c.filtrada);
      h.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(s.codigoescolhido, QStringLiteral("."));
  }
}

TEST_F(Registers, SelcproLeftWithoutAChoiceNeverReturnsAnEarlierCode) {
  s.codigoescolhido = QStringLiteral("10001");  // a choice of an earlier call
  s.opcaoform = QStringLiteral("1");
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([this](ui::FormBase& f) {
    h.open(&f);
    // The earlier code is gone as soon as the picker is open, not when it closes, so whatever way
    // it is left cannot hand 10001 back.
    EXPECT_EQ(s.codigoescolhido, QStringLiteral("."));
    f.closeForm();  // closed by code, as when it stops being the active form
  });
  EXPECT_EQ(common::escolheproduto(), QString());
}

TEST_F(Registers, FontesAddsOnceAndDeletesAfterTwoConfirmations) {
  testsupport::concede(QStringLiteral("fontes"),
                       testsupport::Concessao().alterar(false).excluir(true).consultar(false).imprimir(false));
  auto& f = static_cast<registers::fontes&>(h.open(QStringLiteral("fontes")));
  EXPECT_TRUE(security::direitos().podegravar);
  // Four entries leave two rows: the second differs from the first only in case and counts as a
  // duplicate, and the empty one is not stored.
  for (const char* texto : {"INDICAÇÃO", "indicação", "", "JORNAL"}) {
    f.t->setText(QString::fromUtf8(texto));
    h.click(QStringLiteral("CommandXPFree1"));
  }
  EXPECT_EQ(f.t->text(), QString());
  EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM Fontes")).toInt(), 2);
  ASSERT_EQ(f.DataGrid1->model()->rowCount(), 2);

  // Row 1 is JORNAL, the later of the two descriptions.
  f.DataGrid1->setCurrentIndex(f.DataGrid1->model()->index(1, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbNo);
  f.DataGrid1_DblClick();
  // The double-click copies the description into the box even though the second question was
  // answered No and the row stays.
  EXPECT_EQ(f.t->text(), QStringLiteral("JORNAL"));
  EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM Fontes")).toInt(), 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  f.DataGrid1_DblClick();
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 1);
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text1"));

  // Without the save right the typed reason is refused and discarded.
  security::direitos().podegravar = false;
  f.Text1->setText(QStringLiteral("QUEBRA"));
  h.dialogs().expectMessage(QStringLiteral("Voce não em permissão para Gravar"));
  f.CommandXPFree2_Click();
  EXPECT_EQ(f.Text1->text(), QString());
  // MOTIVOS is the table behind the second box and grid. It is still empty, so the refusal came
  // before any write.
  EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM MOTIVOS")).toInt(), 0);
}

TEST_F(Registers, FontesWithoutTheDeleteRightOnlyCopiesAndADeletedReasonCanBeAddedAgain) {
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO MOTIVOS (descricao) VALUES ('QUEBRA'), ('DESGASTE')"));
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO Fontes (descricao) VALUES ('JORNAL')"));
  testsupport::concede(QStringLiteral("fontes"),
                       testsupport::Concessao().alterar(false).excluir(false).consultar(false).imprimir(false));
  auto& f = static_cast<registers::fontes&>(h.open(QStringLiteral("fontes")));
  f.DataGrid1->setCurrentIndex(f.DataGrid1->model()->index(0, 0));
  f.DataGrid1_DblClick();  // nothing asked
  EXPECT_EQ(f.t->text(), QStringLiteral("JORNAL"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text1"));

  // The right is changed while the form is open, and the next double-click already obeys it.
  security::direitos().podeexcluir = true;
  f.DataGrid2->setCurrentIndex(f.DataGrid2->model()->index(0, 0));
  // No to the first question ends the matter: the second one is not scripted here.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f.DataGrid2_DblClick();
  EXPECT_EQ(f.DataGrid2->model()->rowCount(), 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  f.DataGrid2_DblClick();
  EXPECT_EQ(f.Text1->text(), QStringLiteral("DESGASTE"));  // by description, the first
  EXPECT_EQ(f.DataGrid2->model()->rowCount(), 1);
  // The deleted description is still in the box, so pressing the add button alone stores it again.
  f.CommandXPFree2_Click();
  EXPECT_EQ(
      key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM MOTIVOS WHERE descricao = 'DESGASTE'")).toInt(), 1);
  EXPECT_EQ(f.DataGrid2->model()->rowCount(), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The main window's item of the sources register, whose right a test takes away.
class Principal : public ui::FormBase {
 public:
  // The action is a child of the form, which therefore owns it, and the object name is what
  // findChild looks for later.
  Principal() : ui::FormBase(QStringLiteral("inicio")) { (new QAction(this))->setObjectName(QStringLiteral("fontx")); }
};

TEST_F(Registers, ThePostsRegisterReloadsItsSourcesAfterTheSourcesRegisterCloses) {
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Principal>(); });
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO Fontes (descricao) VALUES ('JORNAL'), ('')"));
  auto& posts = static_cast<registers::cadastro1&>(h.open(QStringLiteral("cadastro1")));
  // The script adds a source while the sources register is open, so the posts form can only list
  // it by reading the table again afterwards.
  h.dialogs().expectModal(QStringLiteral("fontes")).then([](ui::FormBase&) {
    registers::adicionadescricao(common::bnc(), registers::Descricoes::Fontes, QStringLiteral("INDICACAO"));
  });
  posts.Command1_Click();
  QStringList fontes;
  for (int i = 0; i < posts.C->count(); ++i) fontes << posts.C->itemText(i);
  EXPECT_EQ(fontes, (QStringList{"", "INDICACAO", "JORNAL"}));  // the empty entry stays first

  // With the menu action disabled the same button opens nothing. No modal form is scripted for
  // this second click, and the list keeps its three entries.
  ui::forms().get(QStringLiteral("inicio"))->findChild<QAction*>(QStringLiteral("fontx"))->setEnabled(false);
  posts.Command1_Click();  // nothing shown
  EXPECT_EQ(posts.C->count(), 3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
