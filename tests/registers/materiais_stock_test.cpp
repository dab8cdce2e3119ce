// The product register's stock actions: the movements of a product, the
// stock position of a year printed on MS0015, the deletion of a product and
// the reset of the stock and movement tables behind two release passwords.
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/report_request.h"
#include "common/system_settings.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "products_fixture.h"
#include "registers/stock_moves_record.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/passwords.h"
#include "support/held_lock.h"

namespace testprodutos {
namespace {

using registers::FichaProduto;

// A form without controls of its own. SetUp registers it under the name Nrelatorios, so a print
// request opens it, and the year's test does the rendering from its modal handler.
class PrintDialog : public ui::FormBase {
 public:
  PrintDialog() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// The tables the reset may clear, each with the box that clears it (-1:
// none, the commissions of mestre1 stay whatever is marked).
struct Tabela {
  const char* chave;
  const char* nome;
  // Index of the box in the form's Check3 array, 0 to 6. The value -1 equals no index, so a search
  // for it among the marked boxes never succeeds.
  int caixa;
};
// COMISSOES DE VENDA stands under both BNC and BNC1, and box 6 clears only the one of BNC1, so a
// table is identified by key and name together. Boxes 1 and 3 clear two tables each.
constexpr Tabela kTabelas[] = {
    {"BNC", "LOTES DE MATERIAIS", 0},       {"BNC", "MOVIMENTO COMPRAS", 1},   {"BNC", "COMPRAS", 1},
    {"BNC", "MOVIMENTO ESTOQUE", 2},        {"BNC", "CONTAS A RECEBER", 5},    {"BNC", "CONTAS PAGAR", 4},
    {"BNC1", "COMISSOES DE VENDA", 6},      {"BNC", "COMISSOES DE VENDA", -1}, {"BNC1", "COMPRAS DE MATERIAIS PEDIDO", 3},
    {"BNC1", "COMPRAS MATERIAIS ITENS", 3},
};

// Adds to the product fixture what the stock actions need: a release password, the password and
// print forms, the report templates, and helpers that queue the dialog answers before a click sets
// them off.
class Estoque : public Produtos {
 protected:
  void SetUp() override {
    Produtos::SetUp();
    // The setting holds the hash, not the words. The tests type "segredo" and also "SEGREDO", and
    // both open the panel, so the comparison must not depend on the case.
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
    security::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<PrintDialog>(); });
    // The year's position is rendered from the templates of the source tree, so its test checks
    // the text of the delivered MS0015 layout.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  }

  // QUANTIDADE is fixed at 1 while ESTOQUE takes the argument, so a report that read the wrong
  // column would show 1. The time of 10:00 makes a movement of 31 December lie after that day's
  // midnight, and it must still count for the year.
  void movimento(const QString& produto, const QDate& dia, double estoque, const QString& nota = QStringLiteral("NF1")) {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO LANCAMENTO], "
                                "QUANTIDADE, ESTOQUE) VALUES (?, ?, ?, 1, ?)"),
                 {produto, nota, QDateTime(dia, QTime(10, 0)), estoque});
  }

  // One row in every table the reset may clear, and a product with stock.
  void enchetabelas() {
    // All four quantities start different from zero, so a reset to zero can be told from a product
    // that was never touched.
    produto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR"), [](FichaProduto& p) {
      p.quantidade = "4";
      p.pendencia = "2";
      p.pedidos = "3";
      p.acumulo = "1";
    });
    // Each table receives exactly one row, which lets the tests expect 1 for a table kept and 0
    // for a table cleared. The movement and the batch are tied to EX001; the other tables take a
    // row of defaults.
    for (const Tabela& t : kTabelas) {
      if (QLatin1String(t.nome) == QLatin1String("MOVIMENTO ESTOQUE"))
        movimento(QStringLiteral("EX001"), QDate(2024, 1, 1), 4);
      else if (QLatin1String(t.nome) == QLatin1String("LOTES DE MATERIAIS"))
        lote(QStringLiteral("EX001"), QStringLiteral("L1"), 4);
      else
        key(QString::fromLatin1(t.chave)).execute(QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(QLatin1String(t.nome)));
    }
  }
  // The count runs on the connection of the table's own key, which keeps the two commission tables
  // apart.
  int linhas(const Tabela& t) { return conta(t.chave, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(t.nome))); }

  // Only queues the typing of the password. It has to be called before the click, because the
  // modal form opens while the click is still running.
  void libera(const QString& senha) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([senha](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(senha);
    });
  }
  void marca(std::initializer_list<int> caixas) {
    // Unmarks all seven boxes first, so marks left by an earlier step of the same test do not join
    // the new ones.
    for (int i = 0; i < 7; ++i) f->Check3[i]->setChecked(false);
    for (int i : caixas) f->Check3[i]->setChecked(true);
  }
  // "Confirmar" answered Yes and the second password given.
  void confirma(const QString& senha = QStringLiteral("segredo")) {
    h.dialogs()
        .expectQuestion(QStringLiteral("Confirme a Limpeza dos itens Marcados!!\rEsta Ação é irreversivel!!"))
        .answer(ui::vbYes);
    // Queued after the question because the reset asks in that order. After a No the password form
    // does not open, so a test that answers No must not call this helper.
    libera(senha);
  }
  // The audit entries filed under the form's title that begin with "Excluiu"; entries for opening
  // the form or for queries are left out.
  QStringList exclusoes() { return acoes(f->windowTitle()).filter(QRegularExpression(QStringLiteral("^Excluiu"))); }
};

// Each case fills the tables, marks its boxes, runs the reset and compares all ten tables, the
// product's quantities and the audit text. The cases share one open form and one database, so each
// must clean up after itself.
TEST_F(Estoque, EachBoxOfTheResetClearsItsOwnTablesAndNamesThemInTheAudit) {
  struct Caso {
    std::vector<int> caixas;
    const char* auditoria;
  };
  // Box 0 is audited as MATERIAIS although that table keeps its product: its batches are deleted
  // and its quantities set to zero. Boxes 1 and 3 clear two tables each but name only one in the
  // audit.
  const Caso casos[] = {
      {{0}, "Excluiu  MATERIAIS"},
      {{1}, "Excluiu  MOVIMENTO COMPRAS"},
      {{2}, "Excluiu  MOVIMENTO ESTOQUE"},
      {{3}, "Excluiu  COMPRAS DE MATERIAIS PEDIDO"},
      {{4}, "Excluiu  CONTAS PAGAR"},
      {{5}, "Excluiu  CONTAS A RECEBER"},
      {{6}, "Excluiu  COMISSOES DE VENDA"},
      // Every box: in the fixed order, the commissions of mestre before its orders.
      {{3, 6, 4, 5, 2, 1, 0},
       "Excluiu  MATERIAIS MOVIMENTO COMPRAS MOVIMENTO ESTOQUE CONTAS A RECEBER CONTAS PAGAR COMISSOES DE VENDA COMPRAS DE "
       "MATERIAIS PEDIDO"},
  };
  abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.auditoria);
    enchetabelas();
    // Empties the audit so that the comparison below sees the entry of this case alone.
    key(QStringLiteral("logevento")).execute(QStringLiteral("DELETE FROM eventos"));
    libera(QStringLiteral("SEGREDO"));
    f->limpext_Click();
    // An ASSERT, since marking boxes and confirming would prove nothing about the reset if the
    // password had not opened the panel.
    ASSERT_TRUE(f->vbActiveContainer2->isVisibleTo(f));
    // Sets each box either way, because the form is the same one the previous case left marked.
    for (int i = 0; i < 7; ++i) f->Check3[i]->setChecked(std::find(c.caixas.begin(), c.caixas.end(), i) != c.caixas.end());
    confirma();
    // Queued last: the success is announced after the confirmation and the second password. All
    // the answers must be in place before the click below.
    h.dialogs().expectQuestion(QStringLiteral("Pronto esta ação é Irreversivel!!"));
    f->Command1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_FALSE(f->vbActiveContainer2->isVisibleTo(f));
    for (const Tabela& t : kTabelas) {
      // For case {2} only MOVIMENTO ESTOQUE is expected empty and the other nine tables keep their
      // row. The table with caixa -1 is expected to keep its row even when every box is marked.
      const bool limpa = std::find(c.caixas.begin(), c.caixas.end(), t.caixa) != c.caixas.end();
      EXPECT_EQ(linhas(t), limpa ? 0 : 1) << t.chave << " " << t.nome;
    }
    // Only box 0 touches the product's own quantities. Clearing the movements with box 2 leaves
    // QUANTIDADE at 4.
    const bool zerado = std::find(c.caixas.begin(), c.caixas.end(), 0) != c.caixas.end();
    for (const char* q : {"QUANTIDADE", "PENDENCIA", "PEDIDOS", "QUANTIDADE DE ACUMULO"})
      EXPECT_EQ(coluna(QStringLiteral("EX001"), QString::fromLatin1(q)).toDouble() == 0, zerado) << q;
    // The date is null on the fresh product and is filled only by the reset of box 0, so it must
    // be null exactly when the quantities were kept.
    EXPECT_EQ(coluna(QStringLiteral("EX001"), QStringLiteral("DATA ATUALIZACAO")).isNull(), !zerado);
    EXPECT_EQ(exclusoes(), QStringList{QString::fromLatin1(c.auditoria)});
    // Clear what is left for the next case.
    for (const Tabela& t : kTabelas)
      key(QString::fromLatin1(t.chave)).execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t.nome)));
    // The product must go too, as enchetabelas creates EX001 again for the next case.
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM MATERIAIS"));
  }
}

// The reset spans tables of both keys, so a failure at its end must also take back the deletions
// already made under the other key and the zeroed quantities.
TEST_F(Estoque, AResetThatFailsPartWayClearsNothingAndSaysNeitherProntoNorAudits) {
  enchetabelas();
  // The last statement of the reset fails.
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("COMPRAS MATERIAIS ITENS"));
  abre();
  marca({0, 1, 2, 3, 4, 5, 6});
  confirma();
  h.dialogs().expectQuestion(QString(), ui::ScriptedDialogs::Contains);  // the failure, by its step
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The failure question is not matched by its full words, so this makes sure that it was not the
  // announcement of success.
  EXPECT_FALSE(h.dialogs().questions().join(u'\n').contains(QStringLiteral("Pronto")));
  for (const Tabela& t : kTabelas) EXPECT_EQ(linhas(t), 1) << t.chave << " " << t.nome;
  // Box 0 was marked, so the 4 shows that the update of the product was undone together with the
  // deletions.
  EXPECT_EQ(coluna(QStringLiteral("EX001"), QStringLiteral("QUANTIDADE")).toDouble(), 4);
  EXPECT_TRUE(exclusoes().isEmpty());
  EXPECT_FALSE(f->vbActiveContainer2->isVisibleTo(f));
}

// Goes through the ways a reset ends early, in the order the user meets them, and checks once at
// the end that none of them deleted a row or wrote an audit entry.
TEST_F(Estoque, TheResetStopsAtNoMarkAtNoAndAtAWrongPassword) {
  enchetabelas();
  abre();
  // The panel opens only behind the password.
  libera(QStringLiteral("errada"));
  f->limpext_Click();
  EXPECT_FALSE(f->vbActiveContainer2->isVisibleTo(f));
  // The right password after a wrong one opens the panel, so a failed attempt does not lock the
  // action.
  libera(QStringLiteral("segredo"));
  f->limpext_Click();
  EXPECT_TRUE(f->vbActiveContainer2->isVisibleTo(f));

  // Nothing marked: said, and neither the question nor the password.
  marca({});
  h.dialogs().expectMessage(QStringLiteral("Nada Será Executado!!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Confirming with nothing marked closes the panel as well, unlike the refusals of the year's
  // position, which keep theirs open.
  EXPECT_FALSE(f->vbActiveContainer2->isVisibleTo(f));

  marca({0, 2});
  h.dialogs()
      .expectQuestion(QStringLiteral("Confirme a Limpeza dos itens Marcados!!\rEsta Ação é irreversivel!!"))
      .answer(ui::vbNo);
  // Ends at the No. No password is queued for this click, so it must not ask for one; the next
  // click gets its Yes and then fails at the wrong password.
  f->Command1_Click();
  confirma(QStringLiteral("errada"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  for (const Tabela& t : kTabelas) EXPECT_EQ(linhas(t), 1) << t.nome;
  EXPECT_TRUE(exclusoes().isEmpty());
}

// The position is staged under the key BNC3, printed from there, and staged afresh for each year
// asked. The three products cover a movement inside the year, one only before it, and none at all.
TEST_F(Estoque, TheYearsPositionStagesTheLastMovementOfEachProductAndPrintsIt) {
  produto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS 4KG"));
  produto(QStringLiteral("EX002"), QStringLiteral("EXTINTOR CO2 6KG"));
  // The 9 in the register must not reach the report, since a position comes from movements only.
  produto(QStringLiteral("EX003"), QStringLiteral("MANGUEIRA 15M"), [](FichaProduto& p) { p.quantidade = "9"; });
  movimento(QStringLiteral("EX001"), QDate(2023, 3, 1), 12);
  // The last day of the year still counts. Of EX001's balances 12, 17 and 99, the position of 2023
  // must take 17.
  movimento(QStringLiteral("EX001"), QDate(2023, 12, 31), 17);
  movimento(QStringLiteral("EX001"), QDate(2024, 1, 2), 99);  // after the year
  // A product that did not move in 2023 keeps the balance of its last earlier movement, 3.5, which
  // the report prints as 3,50.
  movimento(QStringLiteral("EX002"), QDate(2022, 6, 1), 3.5);
  abre();

  // Refusals keep the panel open.
  f->postoq_Click();
  EXPECT_TRUE(f->vbActiveContainer1->isVisibleTo(f));
  // Opening the panel puts the focus on the year box, which is still empty for the first click
  // below.
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text3"));
  h.dialogs().expectQuestion(QStringLiteral("Entre um ano Valido!!"));
  f->CommandXPFree4_Click();
  EXPECT_TRUE(f->vbActiveContainer1->isVisibleTo(f));
  // The fourth flag is the right to print; a valid year is set here so that the missing right is
  // the only cause of the refusal.
  direitos(true, true, true, false);
  f->Text3->setText(QStringLiteral("2023"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  f->CommandXPFree4_Click();
  EXPECT_TRUE(f->vbActiveContainer1->isVisibleTo(f));
  direitos(true, true);

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("posicao.pdf"));
  // The handler runs while CommandXPFree4_Click is still waiting on the modal form. That is the
  // only moment at which the request and the lock on the staged rows can be checked together.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("MS0015"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Posição de Estoque"));
    EXPECT_EQ(r.formula1, QStringLiteral("DESCRI = '2023'"));
    // Another station waits for the staged rows until the report is done.
    auto outra = testDatabase().connect();
    // Tried from a second connection while the print form is open. If the lock were released
    // before printing, another station could replace the rows this report is reading.
    EXPECT_THROW(db::StagingLock(*outra, 0), db::DbError);
    // The handler prints in place of the form: it finds the template by the requested name, sets
    // the year parsed from the formula text and writes a PDF for the checks after the click.
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    const auto slot = report::parseSlot(r.formula1, false);
    // An ASSERT inside a lambda leaves only the lambda. The test goes on after the click and then
    // also fails on the missing PDF text.
    ASSERT_TRUE(slot && rel->setFormula(slot->name, slot->value));
    report::writePdf(rel->render(), pdf);
  });
  f->CommandXPFree4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->vbActiveContainer1->isVisibleTo(f));
  // Each product with the stock its last movement up to the year left; one
  // without a movement shows none, whatever its register holds.
  EXPECT_EQ(valor("BNC3", QStringLiteral("SELECT QUANTIDADE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX001'")).toDouble(), 17);
  EXPECT_EQ(valor("BNC3", QStringLiteral("SELECT QUANTIDADE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX003'")).toDouble(), 0);
  const QString texto = pdftools::text(pdf);
  EXPECT_TRUE(texto.contains(QLatin1String("2023"))) << texto.toStdString();
  // The pattern allows any run of spaces between the columns, so it fixes their order and values
  // but not their widths.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("EX001 +EXTINTOR PQS 4KG +Un +17,00")))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("EX002 +EXTINTOR CO2 6KG +Un +3,50"))));
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("EX003 +MANGUEIRA 15M +Un +0,00"))));
  EXPECT_FALSE(texto.contains(QLatin1String("Materiais Vendidos")));

  // A year before every movement: said, nothing printed. A year of letters
  // runs as 0 and finds no movement either.
  for (const char* ano : {"2021", "ab"}) {
    f->Text3->setText(QString::fromLatin1(ano));
    h.dialogs().expectQuestion(QStringLiteral("Não houve Movimento no periodo!!"));
    f->CommandXPFree4_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // A year without movements closes the panel, whereas an empty year or a missing right left it
    // open.
    EXPECT_FALSE(f->vbActiveContainer1->isVisibleTo(f));
  }
}

// Batches with stock and movements of any kind block the deletion, each with its own message. A
// batch at zero does not block it and is deleted with its product.
TEST_F(Estoque, AProductWithBatchesInStockOrAnyMovementIsNotDeleted) {
  struct Caso {
    const char* codigo;
    const char* recusa;  // nullptr: deleted after two Yeses
  };
  produto(QStringLiteral("EX001"), QStringLiteral("COM LOTE"));
  lote(QStringLiteral("EX001"), QStringLiteral("L1"), 2);
  produto(QStringLiteral("EX002"), QStringLiteral("COM MOVIMENTO"));
  // The movement leaves a stock of 0 and the product has no batch, so the movement's mere
  // existence is what must block the deletion.
  movimento(QStringLiteral("EX002"), QDate(2020, 1, 1), 0);
  produto(QStringLiteral("EX003"), QStringLiteral("LOTE VAZIO"));
  lote(QStringLiteral("EX003"), QStringLiteral("L0"), 0);
  abre();
  for (const Caso& c : {Caso{"EX001", "Você Não Pode Excluir Este Produto pois ele ainda possui Lotes em Estoque!"},
                        Caso{"EX002", "Você Não Pode Excluir Este Produto pois possui Movimento de Estoque!"}}) {
    SCOPED_TRACE(c.codigo);
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    h.dialogs().expectMessage(QString::fromUtf8(c.recusa));
    f->exclui_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The refusal must leave the row in place, so the count is checked for each product and not
    // only the message.
    EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {c.codigo}), 1);
  }
  // Two questions, No the default; the second No keeps the product.
  f->t[0]->setText(QStringLiteral("EX003"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir Este Produto?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?"));
  f->exclui_Click();
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX003'")), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir Este Produto?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX003'")), 0);
  // Its emptied batch went with it; the other products' batches stay.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = 'EX003'")), 0);
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = 'EX001'")), 1);
  // A code no product has ends silently; without the right nothing is looked at.
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The second flag is the right to delete. EX001 still has a batch in stock, so getting this
  // message instead of the one about batches shows that the right is checked first.
  direitos(true, false);
  f->t[0]->setText(QStringLiteral("EX001"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Stock entered for a product while its deletion is being asked about, or
// while the deletion runs (on the server, the entry held open), keeps the
// product: the deletion looks again under the product's stock lock and
// refuses with the register's words.
TEST_F(Estoque, AProductGivenStockWhileItIsDeletedIsKept) {
  // A complete stock entry: lock, batch, movement and balance, with the same quantity of 5
  // throughout. It does not commit; the caller owns the transaction and decides how long the entry
  // stays open.
  const auto entrada = [](const db::Connection& bnc, const QString& produto) {
    // Taken before anything is written, so a deletion that wants the same product's lock has to
    // wait until the caller's transaction ends.
    registers::travaestoque(bnc, produto);
    registers::NovoLote l;
    l.lote = QStringLiteral("L9");
    l.produto = produto;
    l.quantidade = 5;
    registers::gravalote(bnc, l);
    registers::Movimento m;
    m.produto = produto;
    m.nota = QStringLiteral("NF9");
    m.tipo = QStringLiteral("E");
    m.lote = l.lote;
    m.quantidade = 5;
    registers::lancaestoque(bnc, {.produto = produto, .quantidade = 5}, m);
  };
  const auto produtos = [&](const char* codigo) {
    return conta("BNC", QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo});
  };
  produto(QStringLiteral("EX005"), QStringLiteral("SEM ESTOQUE AINDA"));
  abre();
  f->t[0]->setText(QStringLiteral("EX005"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir Este Produto?")).answer(ui::vbYes);
  h.dialogs()
      .expectQuestion(QStringLiteral("Confirme?"))
      .whenShown([&] {
        // Runs while the second question is on the screen, after the deletion has already found
        // the product free. The commit comes before the Yes, so only a new look after the answer
        // can find the batch.
        db::Transaction tx(key(QStringLiteral("BNC")).database());
        entrada(key(QStringLiteral("BNC")), QStringLiteral("EX005"));
        tx.commit();
      })
      .answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Pode Excluir Este Produto pois ele ainda possui Lotes em Estoque!"));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(produtos("EX005"), 1);

  // The rest needs two connections of which one waits for the other's lock, and it runs only on
  // the Postgres backend.
  if (backend() != db::Backend::Postgres) return;
  produto(QStringLiteral("EX006"), QStringLiteral("OUTRO"));
  // The other station gets its own connection with the same standard keys, as a lock held on the
  // test's own connection would not make the deletion wait.
  db::ConnectionSet outra;
  outra.adopt(testDatabase().connect());
  testsupport::defineStandardKeys(outra);
  outra.open(QStringLiteral("BNC"));
  // Filled by the second station and read only after the block, once exclusao has gone out of
  // scope. An empty value would mean that the deletion was not refused.
  std::optional<registers::RecusaExclusao> r;
  {
    // Opened before the second station starts, so the product's lock is already held when the
    // deletion asks for it.
    db::Transaction segurada(*outra.database());
    entrada(outra.get(QStringLiteral("BNC")), QStringLiteral("EX006"));
    testsupport::SegundaEstacao exclusao([&] { r = registers::excluiproduto(key(QStringLiteral("BNC")), QStringLiteral("EX006")); });
    // Waits until the deletion is really blocked. Without this the commit could come first, and
    // the test would pass without ever showing the wait.
    EXPECT_TRUE(exclusao.esperabloqueio(*outra.database()));
    segurada.commit();
  }
  EXPECT_EQ(r, std::optional(registers::RecusaExclusao::TemLotes));
  EXPECT_EQ(produtos("EX006"), 1);
}

// EX002 has the newest movement of all, so a query that forgot to filter by product would show
// NF-C at the top.
TEST_F(Estoque, TheMovementQueryListsTheProductsMovementsNewestFirstAndAuditsIt) {
  produto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR"));
  movimento(QStringLiteral("EX001"), QDate(2023, 1, 5), 1, QStringLiteral("NF-A"));
  movimento(QStringLiteral("EX001"), QDate(2024, 2, 5), 2, QStringLiteral("NF-B"));
  produto(QStringLiteral("EX002"), QStringLiteral("MANGUEIRA"));
  movimento(QStringLiteral("EX002"), QDate(2024, 3, 5), 3, QStringLiteral("NF-C"));
  abre();
  // Taken before the click without a code, to show that an empty query leaves no audit entry
  // either.
  const int antes = acoes(f->windowTitle()).size();
  f->CommandXPFree1_Click();  // no code: nothing
  EXPECT_EQ(f->DBGrid2->model()->rowCount(), 0);
  EXPECT_EQ(acoes(f->windowTitle()).size(), antes);
  f->t[0]->setText(QStringLiteral("EX001"));
  f->CommandXPFree1_Click();
  // The first column holds the number of the note, which makes the order visible: NF-B of 2024
  // before NF-A of 2023, the reverse of their insertion.
  EXPECT_EQ(coluna(f->DBGrid2, 0), (QStringList{"NF-B", "NF-A"}));
  EXPECT_EQ(f->DBGrid2->model()->columnCount(), 18);
  EXPECT_EQ(acoes(f->windowTitle()).last(), QStringLiteral("Consultou movimento de estoque: EX001"));
}

}  // namespace
}  // namespace testprodutos
