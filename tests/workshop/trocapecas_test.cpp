// The parts replacement form: how its callers open it, the proposal of a
// batch and the limit of the quantity, the save with its right and audit
// row, and the deletion of a pending part from the list.

#include "workshop/trocapecas/trocapecas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/order_record.h"
#include "workshop/part_record.h"
#include "workshop/schema.h"
#include "workshop/testemangueiras/testemangueiras.h"
#include "workshop/valvula.h"

namespace {

// The first five digits are the client's code, so kOrdem.left(5) gives 00012, the client SetUp
// stores and links to this order.
const QString kOrdem = QStringLiteral("00012000001");

// Fixture with one order of client 00012 that holds one unit, C1, and one hose, M1, plus one
// product in three batches. The expected numbers in the tests follow from these rows, so a change
// in SetUp moves them.
class Troca : public testsupport::DbTest {
 protected:
  FormHarness h;
  // A reference to the shared texts, not a copy: what a test writes here is what the form reads on
  // opening, and what the form clears shows up here.
  common::Shared& s = common::shared();

  // The order matters: the schemas are declared and the program tables installed before any row
  // goes in, and the rights are granted last. The order, the unit and the hose all hang on kOrdem.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
    });
    // The batches inserted below and the stock movements of the write-offs live in these two
    // tables.
    testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
    workshop::registerForms(ui::forms());
    // A fixed clock keeps dates repeatable. It stands after the batch dates of January, and the
    // panel test finalises its orders on the day before it.
    h.clock().setNow(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    const auto& bnc = key(QStringLiteral("BNC"));
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
    // The stock of 10 is the sum of the batches below, 7 + 3 + 0, yet differs from each of them,
    // so a limit taken from the product instead of the batch would show.
    testsupport::umproduto(QStringLiteral("00101"), QStringLiteral("VALVULA"), [](registers::FichaProduto& p) {
      p.quantidade = QStringLiteral("10");
      p.unitario = QStringLiteral("15");
    });
    // L0 is the oldest batch but empty, and L9 goes in first but is the newest. The oldest one
    // with stock is therefore L1 of 2 January with 3, which neither the insertion order nor the
    // date alone would pick.
    for (const auto& [lote, q, dia] : {std::tuple{"L9", 7, 9}, {"L1", 3, 2}, {"L0", 0, 1}})
      bnc.execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, QUANTIDADE, [DATA LANCAMENTO]) "
                                 "VALUES ('00101', ?, ?, ?)"),
                  {QString::fromLatin1(lote), q, QDateTime(QDate(2024, 1, dia), QTime())});
    testsupport::umaordem(kOrdem, QStringLiteral("00012"));
    // The lookup of C1 brings these values into the form: 10025 into T(8), PQS into T(9) and F77
    // into T(11).
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [CODIGO EXTINTOR], TIPO, "
                                "[CAPACIDADE NORMAL], [NUMERO FABRICANTE]) VALUES (?, 'C1', '10025', 'PQS', 4, 'F77')"),
                 {kOrdem});
    // The hose lies under another connection key than the unit. Its service 20001 is what T(8)
    // shows in hose mode.
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO, SERVICO) VALUES (?, 'M1', '20001')"),
                 {kOrdem});
    // Full rights are the starting point; a test about refusals narrows them itself.
    direitos(true, true);
  }

  // Replaces the stored rights of the form. With the form already open, the tests follow this with
  // carregapermissoes so that the new rights are loaded; granted before the opening, they need no
  // such call.
  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("trocapecas"), testsupport::Concessao().gravar(gravar).excluir(excluir));
  }

  // The form as a caller opens it: shared texts first, then its writes.
  workshop::trocapecas& abre(const QString& opcao, const QString& codigo, const QString& ordem, const QString& cliente,
                             const QString& item) {
    // The shared texts are set before the form is fetched and the boxes are filled before it is
    // opened, because the first activation already works with the order and item it finds there.
    s.opcaoform = opcao;
    s.codigoselecionado = codigo;
    auto* f = static_cast<workshop::trocapecas*>(ui::forms().get(QStringLiteral("trocapecas")));
    // An empty argument leaves its box untouched, like a caller that does not write to it.
    if (!ordem.isEmpty()) f->T[1]->setText(ordem);
    if (!cliente.isEmpty()) f->T[3]->setText(cliente);
    if (!item.isEmpty()) f->T[5]->setText(item);
    h.open(QStringLiteral("trocapecas"));
    return *f;
  }
  workshop::trocapecas& doidentifica() { return abre(kOrdem, kOrdem, kOrdem, kOrdem.left(5), QStringLiteral("C1")); }

  // Closes the form through its own command, which also clears the shared option. Tests that open
  // it several times call this in between, so that one opening does not carry over into the next.
  void sai(workshop::trocapecas& f) { f.cmd1_Click(); }

  // A part of the unit C1 from the batch L1, saved pending or written off.
  void pendente(double quantidade, bool baixada = false) {
    // Stores the part directly, without the form, so an open form must read its list again to see
    // it. Product, batch and quantity go into both the part and its write-off; imediata decides
    // whether the stock leaves now. With 2 of L1 written off, the batch falls from 3 to 1; left
    // pending, it stays at 3.
    workshop::EntradaPeca e;
    e.peca.ordem = kOrdem;
    e.peca.cilindro = QStringLiteral("C1");
    e.peca.produto = QStringLiteral("00101");
    e.peca.lote = QStringLiteral("L1");
    e.peca.quantidade = quantidade;
    e.baixa.produto = e.peca.produto;
    e.baixa.lote = e.peca.lote;
    e.baixa.quantidade = quantidade;
    e.baixa.ordem = kOrdem;
    e.imediata = baixada;
    workshop::gravapeca(key(QStringLiteral("BNC")), key(QStringLiteral("BNC4")), key(QStringLiteral("BNC5")), e);
  }
};

TEST_F(Troca, TheSixCallersGiveTheirModeAndLockedFields) {
  // The option text picks the mode: M gives hose mode, while an empty text and the client code
  // 00012 both give C. The order is locked when the caller hands one over and free when the form
  // is opened without one.
  struct Caso {
    const char* caller;
    QString opcao, codigo, ordem, cliente, item;
    const char* modo;
    bool ordemtravada;
  } casos[] = {
      {"identifica", QString(), kOrdem, kOrdem, kOrdem.left(5), QStringLiteral("C1"), "C", true},
      {"testemangueiras", QStringLiteral("M"), kOrdem, kOrdem, kOrdem.left(5), QStringLiteral("M1"), "M", true},
      {"ident1", kOrdem.left(5), kOrdem, kOrdem, kOrdem.left(5), QStringLiteral("C1"), "C", true},
      {"ident", kOrdem.left(5), kOrdem, kOrdem, kOrdem.left(5), QStringLiteral("C1"), "C", true},
      {"valvula", QString(), QStringLiteral("LV123"), QStringLiteral("LV123"), QString(), QString(), "C", true},
      {"inicio", QString(), QString(), QString(), QString(), QString(), "C", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caller);
    workshop::trocapecas& f = abre(c.opcao, c.codigo, c.ordem, c.cliente, c.item);
    EXPECT_EQ(f.modotroca, QString::fromLatin1(c.modo));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Substituição de Peças"));
    EXPECT_EQ(f.T[1]->isReadOnly(), c.ordemtravada);
    EXPECT_TRUE(f.T[3]->isReadOnly());
    for (int i : {7, 8, 9}) EXPECT_TRUE(f.T[i]->isReadOnly());
    // The box stays hidden but is still in use: the lookup fills it with F77, which a saved part
    // then carries as its patrimonio.
    EXPECT_FALSE(f.T[11]->isVisible());
    if (QString::fromLatin1(c.caller) == QLatin1String("identifica")) {
      // The first activation looks the unit up.
      EXPECT_EQ(f.T[8]->text(), QStringLiteral("10025"));
      EXPECT_EQ(f.T[9]->text(), QStringLiteral("PQS"));
      EXPECT_EQ(f.T[11]->text(), QStringLiteral("F77"));
      EXPECT_EQ(f.CLIENTE->text(), QStringLiteral("ACME"));
    }
    // With no order given, the form starts in the order box, the first one the user has to fill.
    if (!c.ordemtravada) {
      EXPECT_EQ(h.focusedName(), QStringLiteral("T(1)"));
    }
    sai(f);
    // A leftover option would reach the next form that reads the shared text, so closing has to
    // empty it.
    EXPECT_TRUE(s.opcaoform.isEmpty());
  }
}

TEST_F(Troca, TheOldestBatchWithStockIsProposedAndHoldsTheQuantity) {
  workshop::trocapecas& f = doidentifica();
  f.T[0]->setText(QStringLiteral("00101"));
  // Setting a text moves no focus, so the handler for leaving the box is called by hand. Leaving
  // the product box is what looks up the product and proposes the batch.
  f.T_LostFocus(0);
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("L1"));
  EXPECT_DOUBLE_EQ(f.saldodisponivel, 3) << "stock 10, oldest batch with stock 3";
  EXPECT_EQ(f.lb->text(), QStringLiteral("VALVULA"));
  // Dialogs are scripted before the action that raises them, since the handler waits for its
  // answer inside the call.
  h.dialogs().expectMessage(
      QStringLiteral("Este lançamento só Pode Ser de no Máximo: 3\rPois o Lote Disponivel Só Possui Isto!"));
  // 5 is above the 3 left in L1, so after the message the box is cut back to 3 rather than
  // emptied.
  f.m[0]->setText(QStringLiteral("5"));
  f.m_LostFocus(0);
  EXPECT_EQ(f.m[0]->text(), QStringLiteral("3"));
  // A typed batch with stock gives its own limit.
  f.T[6]->setText(QStringLiteral("L9"));
  f.T_LostFocus(6);
  EXPECT_DOUBLE_EQ(f.saldodisponivel, 7);
  // A half typed with a decimal comma is below the limit of 7, so no message is expected, but the
  // box ends at 0.
  f.m[0]->setText(QStringLiteral(",5"));
  f.m_LostFocus(0);
  EXPECT_EQ(f.m[0]->text(), QStringLiteral("0"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Troca, SaveNeedsTheRightWritesOffAndAudits) {
  // Taken away before the opening, so the form starts without the right to save.
  direitos(false, false);
  workshop::trocapecas& f = doidentifica();
  // The product is left before the quantity is typed, so the batch L1 and its limit of 3 are in
  // place when the 2 goes in. Check1 asks for the write-off together with the save.
  auto preenche = [&] {
    f.T[0]->setText(QStringLiteral("00101"));
    f.T_LostFocus(0);
    f.T[10]->setText(QStringLiteral("3.1"));
    f.m[0]->setText(QStringLiteral("2"));
    f.Check1->setChecked(true);
  };
  preenche();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  f.CommandXPFree1_Click();
  EXPECT_TRUE(workshop::pecasdaordem(key(QStringLiteral("BNC4")), kOrdem, false).empty());

  direitos(true, false);
  security::carregapermissoes(QStringLiteral("trocapecas"));
  // The confirmation belongs to the ticked Check1: this save also takes the part out of stock.
  h.dialogs().expectQuestion(QStringLiteral("Voce esta Efetuando uma Baixa Confirme?")).answer(ui::vbYes);
  // The refused save left the boxes as they were, so the same entry goes through now without being
  // typed again.
  f.CommandXPFree1_Click();
  const auto l = workshop::pecasdaordem(key(QStringLiteral("BNC4")), kOrdem, false);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_TRUE(*l[0].baixado);
  // Neither value was typed: both come from the lookup of the unit C1 when the form opened.
  EXPECT_EQ(l[0].patrimonio, QStringLiteral("F77"));
  EXPECT_EQ(l[0].servico, QStringLiteral("10025"));
  // 3 in the batch less the 2 written off.
  EXPECT_DOUBLE_EQ(
      db::toDouble(
          key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'"))),
      1);
  // The audit row is filed under the window title, and its text joins order and product without a
  // separator: 00012000001 followed by 00101.
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Substituição de Peças"))
                  .contains(QStringLiteral("Lançou Peças .:") + kOrdem + QStringLiteral("00101")));
  EXPECT_EQ(f.table1->recordset()->count(), 1);
  EXPECT_EQ(f.m[0]->text(), QStringLiteral("0"));
  // The limit is reset along with the quantity although the batch stays in its box, so the next
  // part gets its limit from a new lookup.
  EXPECT_DOUBLE_EQ(f.saldodisponivel, 0);
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("L1")) << "the next part of the item needs only product, batch and quantity";
}

// A double click on the list does two things: it brings the entry into the boxes, which needs no
// right to delete, and it offers to delete it, which does.
TEST_F(Troca, APendingPartIsDeletedOnlyWithTheRight) {
  workshop::trocapecas& f = doidentifica();
  pendente(1);
  f.T[1]->setReadOnly(false);
  f.T[1]->setText(kOrdem);
  // The part was stored after the form had opened; leaving the order box reads the list again.
  f.T_LostFocus(1);
  ASSERT_EQ(f.table1->recordset()->count(), 1);
  f.table1->setRow(0);

  direitos(true, false);
  security::carregapermissoes(QStringLiteral("trocapecas"));
  // Without the right the entry is still shown in the boxes, and the call ends there.
  f.table1_DblClick();
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("00101"));
  EXPECT_EQ(f.table1->recordset()->count(), 1) << "no question without the right";

  direitos(true, true);
  security::carregapermissoes(QStringLiteral("trocapecas"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este item ?")).answer(ui::vbYes);
  f.table1->setRow(0);
  f.table1_DblClick();
  EXPECT_EQ(f.table1->recordset()->count(), 0);
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("L1")) << "the fields keep the deleted entry";
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Troca, AFailedBulkWriteOffIsShownAndLeavesThePartsPending) {
  workshop::trocapecas& f = doidentifica();
  pendente(1);
  // The refusal hits the stock movement, one step of the write-off, so the checks below show
  // whether the other steps were left half done.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("movimento estoque"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Todos os produtos não Lançados Nesta O.S Serão Baixados Agora. Confirme!!!!"))
      .answer(ui::vbYes);
  // Compared by fragment: the part that matters is that the failing product is named.
  h.dialogs().expectMessage(QStringLiteral("na baixa do produto: 00101"), ui::ScriptedDialogs::Contains);
  f.baxiar_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The success message must not follow the failure.
  EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Pronto Baixas Efetuadas!")));
  const auto l = workshop::pecasdaordem(key(QStringLiteral("BNC4")), kOrdem, std::nullopt);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_FALSE(*l[0].baixado);
  EXPECT_EQ(f.table1->recordset()->count(), 1) << "the list goes on showing the pending parts";
  // Still the full 3: the batch was not reduced for a write-off whose movement could not be
  // stored.
  EXPECT_DOUBLE_EQ(
      db::toDouble(
          key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'"))),
      3);
}

// The right asked for depends on the state of the part. Returning a pending part merely removes it
// and needs the right to delete; returning one written off moves stock and needs the right to
// save, even when the whole quantity comes back and the row disappears.
TEST_F(Troca, AReturnAsksForTheRightOfWhatItDoes) {
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  struct Caso {
    bool baixado, gravar, excluir;
    const char* mensagem;  // "" for none
    bool pergunta;         // the quantity is asked
    bool fica;             // the row is still there afterwards
  } casos[] = {
      {false, true, false, "Você Não Esta Autorizado a Excluir!", false, true},
      {false, false, true, "", false, false},
      {true, false, true, "Você Não Esta Autorizado a Salvar!", false, true},
      {true, true, false, "", true, false},
  };
  workshop::trocapecas& f = doidentifica();
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.baixado << c.gravar << c.excluir);
    // This empties the parts alone. Batch quantities and movements of earlier cases stay, which is
    // why this test checks no stock figures.
    testsupport::esvazia(bnc4, {QStringLiteral("PECAS")});
    pendente(2, c.baixado);
    direitos(c.gravar, c.excluir);
    security::carregapermissoes(QStringLiteral("trocapecas"));
    // Reads the list again for the part just stored, so that row 0 is the one of this case.
    f.T_LostFocus(1);
    f.table1->setRow(0);
    if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    if (c.pergunta)
      h.dialogs()
          .expectInput(QStringLiteral("Entre a quantidade a ser devolvida ou confirme a quantidade atual!"))
          .answer(QStringLiteral("2"));
    f.devolv_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The answer of 2 gives back the full quantity, so in the last case nothing remains of the
    // part and its row goes.
    EXPECT_EQ(workshop::pecasdaordem(bnc4, kOrdem, std::nullopt).size(), c.fica ? 1u : 0u);
  }
}

// A part given back by another road while its quantity is asked here
// comes back once, and this return is told that the part is gone.
TEST_F(Troca, APartGivenBackMeanwhileComesBackOnceAndIsTold) {
  const auto& bnc = key(QStringLiteral("BNC"));
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  workshop::trocapecas& f = doidentifica();
  // The write-off takes L1 from 3 to 1, the state from which both returns start.
  pendente(2, true);
  f.T_LostFocus(1);
  f.table1->setRow(0);
  // The key is read before the click because the other return has to name the same row while this
  // one is still waiting for its answer.
  const qint64 chave = workshop::pecasdaordem(bnc4, kOrdem, std::nullopt).front().chave;
  // The callback runs while the quantity box is open, after the form has chosen its row and before
  // it acts on the answer. The other return thus finishes first, and the 2 answered here meets a
  // part that is gone.
  h.dialogs()
      .expectInput(QStringLiteral("Entre a quantidade a ser devolvida ou confirme a quantidade atual!"))
      .whenShown([&] { ASSERT_EQ(workshop::devolvepeca(bnc, bnc4, chave, 2).resultado, workshop::Devolucao::Devolvida); })
      .answer(QStringLiteral("2"));
  h.dialogs().expectMessage(QStringLiteral("Não ha itens a baixar!"));
  f.devolv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // One entry movement, not two: the late return must not write its own.
  EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E'")).toInt(), 1);
  // 1 + 2 = 3; a second return would have made it 5.
  EXPECT_DOUBLE_EQ(db::toDouble(bnc.scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'"))), 3)
      << "back as it stood before the write-off";
  EXPECT_EQ(f.table1->recordset()->count(), 0);
}

// A part an earlier version wrote off that no movement names has no
// write-off to come back through: the return keeps it, stock as it was,
// and says so.
TEST_F(Troca, AReturnOfAPartNoMovementHoldsOutKeepsItAndSaysSo) {
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  workshop::trocapecas& f = doidentifica();
  pendente(2);
  // Setting the flag by hand builds the case: the part counts as written off, but L1 still holds 3
  // and there is no movement to undo.
  bnc4.execute(QStringLiteral("UPDATE PECAS SET BAIXADO = TRUE"));
  f.T_LostFocus(1);
  f.table1->setRow(0);
  h.dialogs()
      .expectInput(QStringLiteral("Entre a quantidade a ser devolvida ou confirme a quantidade atual!"))
      .answer(QStringLiteral("2"));
  h.dialogs().expectMessage(QStringLiteral("A peça 00101 (lote L1) do cilindro C1 saiu do estoque sem um movimento que a devolva: "
                                           "nada foi devolvido nem excluído."));
  f.devolv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(workshop::pecasdaordem(bnc4, kOrdem, std::nullopt).size(), 1u);
  // Adding the 2 back would have given 5, stock that had not left through this part.
  EXPECT_DOUBLE_EQ(
      db::toDouble(
          key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'"))),
      3);
}

TEST_F(Troca, TheValveRecordsOpenThePartsOfAStoredOpenBatch) {
  // The one stored batch, and open. The 000000041V of the third case is deliberately absent.
  key(QStringLiteral("BNC5"))
      .execute(QStringLiteral("INSERT INTO [NOVA HIDRO VALV] (LOTE, FECHADO) VALUES ('000000042V', FALSE)"));
  // The closed state is read from the box on the form: the first case ticks it over a batch stored
  // as open and is refused. An empty number ends without a message, an unstored one is reported,
  // and the parts open in the last case alone.
  const struct {
    const char* lote;
    bool fechado;
    const char* mensagem;  // "" for none
    bool abre;
  } casos[] = {
      {"000000042V", true, "Este Lote Já Está Fechado!\rImpossível Prosseguir!", false},
      {"", false, "", false},
      {"000000041V", false, "Lote Não esta Salvo!", false},
      {"000000042V", false, "", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lote);
    // Cleared for each case, so that a number from an earlier one cannot reach the valve form or
    // satisfy the check after the opening.
    s.codigoselecionado.clear();
    auto& v = static_cast<workshop::valvula&>(h.open(QStringLiteral("valvula")));
    v.t[0]->setText(QString::fromLatin1(c.lote));
    v.FECHADO->setChecked(c.fechado);
    if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    v.pec1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    auto* f = static_cast<workshop::trocapecas*>(ui::forms().loaded(QStringLiteral("trocapecas")));
    // Ends the test on a mismatch; past this line a null pointer means the case expected the parts
    // to stay closed.
    ASSERT_EQ(f != nullptr, c.abre);
    if (!f) continue;
    EXPECT_EQ(f->T[1]->text(), QStringLiteral("000000042V"));
    // A valve batch has no client to hand over, so the box stays empty.
    EXPECT_TRUE(f->T[3]->text().isEmpty());
    EXPECT_EQ(f->modotroca, QStringLiteral("C"));
    EXPECT_TRUE(f->Imprimir->menuAction()->isVisible());
    EXPECT_EQ(s.codigoselecionado, QStringLiteral("000000042V"));
    sai(*f);
  }
}

TEST_F(Troca, TheHoseTestsOpenThePartsOfTheHoseInHoseMode) {
  // The hose tests close at once without a hose service.
  testsupport::umservico(QStringLiteral("20001"), QStringLiteral("MANG"),
                         [](registers::FichaServico& s) { s.tipo = QStringLiteral("MG"); });
  auto& t = static_cast<workshop::testemangueiras&>(h.open(QStringLiteral("testemangueiras")));
  t.t[0]->setText(kOrdem);
  t.t[1]->setText(QStringLiteral("M1"));
  // The button is pressed by name, so its connection to the handler is tested along with the
  // hand-over itself.
  h.click(QStringLiteral("lampec"));
  auto* f = static_cast<workshop::trocapecas*>(ui::forms().loaded(QStringLiteral("trocapecas")));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->modotroca, QStringLiteral("M"));
  EXPECT_EQ(f->T[1]->text(), kOrdem);
  EXPECT_TRUE(f->T[1]->isReadOnly());
  EXPECT_EQ(f->T[3]->text(), kOrdem.left(5));
  EXPECT_EQ(f->T[5]->text(), QStringLiteral("M1"));
  EXPECT_EQ(f->dat.count(), 1) << "the order's hoses";
  EXPECT_TRUE(t.isVisible()) << "the hose test form stays open";
}

TEST_F(Troca, OrderAndItemAreChosenFromTheirPanels) {
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  // Gives the order of SetUp its client name, which the sorting by name below needs. The statement
  // has no condition and must therefore run before the other orders are added.
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET [NOME DO CLIENTE] = 'ACME'"));
  const QDateTime ontem(QDate(2024, 5, 19), QTime());
  // Finalised but not delivered; another client's; finalised and delivered.
  const struct {
    const char *numero, *cliente, *nome;
    bool finalizada;
    const char* entrega;
  } linhas[] = {{"00012000002", "00012", "ACME", true, ""},
                {"00034000001", "00034", "ABC", false, ""},
                {"00012000003", "00012", "ACME", true, "19/05/2024"}};
  // Each order is there for one filter: 00012000002 is finalised but not delivered, 00034000001
  // belongs to another client, and 00012000003 is delivered and appears in none of the lists
  // below.
  for (const auto& o : linhas) {
    testsupport::umaordem(QString::fromLatin1(o.numero), QString::fromLatin1(o.cliente), [&o](workshop::CabecalhoOrdem& c) {
      c.nome = QString::fromLatin1(o.nome);
      c.entrega = QString::fromLatin1(o.entrega);
    });
    if (o.finalizada) testsupport::finalizacaodaordem(QString::fromLatin1(o.numero), ontem);
  }
  workshop::trocapecas& f = abre(QString(), QString(), QString(), QString(), QString());
  // Reads the order numbers in the sequence shown, since the sorting is checked as well as the
  // content. A grid without a record set counts as empty.
  auto ordens = [&] {
    QStringList l;
    const db::RecordSet* rs = f.table3->recordset();
    for (int i = 0; rs && i < rs->count(); ++i) l << db::toText(rs->valueAt(i, 0));
    return l;
  };
  // The client's five digits instead of a full order number bring up the panel with that client's
  // orders.
  h.type(QStringLiteral("T(1)"), QStringLiteral("00012"));
  h.leave();
  EXPECT_TRUE(f.panel->isVisible());
  EXPECT_EQ(ordens(), QStringList{kOrdem}) << "the client's orders not finalised";
  EXPECT_EQ(h.focusedName(), QStringLiteral("table3"));
  h.click(QStringLiteral("Option1(1)"));
  // Sorted by client name, ABC before ACME, and no longer limited to the typed client or to orders
  // not finalised.
  EXPECT_EQ(ordens(), (QStringList{QStringLiteral("00034000001"), kOrdem, QStringLiteral("00012000002")}));
  h.click(QStringLiteral("Option1(0)"));
  // The same three orders, now by number.
  EXPECT_EQ(ordens(), (QStringList{kOrdem, QStringLiteral("00012000002"), QStringLiteral("00034000001")}));
  // An arrow key takes the current order at once.
  f.table3->setFocus();
  f.table3->setRow(0);
  // The key picks row 0, the current one, instead of moving to row 1: the order box receives
  // 00012000001.
  h.pressKey(Qt::Key_Down);
  EXPECT_FALSE(f.panel->isVisible());
  EXPECT_EQ(f.T[1]->text(), kOrdem);
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(1)"));

  // With the full number in the box, leaving it now loads the client's name and the units of the
  // order.
  f.T_LostFocus(1);
  EXPECT_EQ(f.CLIENTE->text(), QStringLiteral("ACME"));
  ASSERT_EQ(f.dat.count(), 1) << "the order's units";
  f.T[5]->clear();
  // Leaving the item box empty opens the list of units; Enter there picks the row and returns the
  // focus to the box.
  f.T_LostFocus(5);
  EXPECT_TRUE(f.pan1->isVisible());
  f.table2->setFocus();
  f.table2->setRow(0);
  h.pressEnter();
  EXPECT_FALSE(f.pan1->isVisible());
  EXPECT_EQ(f.T[5]->text(), QStringLiteral("C1"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(5)"));
  // The amount boxes move on with the arrow keys.
  f.m[0]->setFocus();
  h.pressKey(Qt::Key_Down);
  EXPECT_NE(h.focusedName(), QStringLiteral("m(0)"));
  sai(f);

  // Hose mode: the order's hoses, in front and focused.
  workshop::trocapecas& g = abre(QStringLiteral("M"), kOrdem, kOrdem, kOrdem.left(5), QString());
  // The same empty item box, but in hose mode the panel offers the hoses in a grid of its own,
  // DBGrid1 instead of table2.
  g.T_LostFocus(5);
  EXPECT_TRUE(g.pan1->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("DBGrid1"));
  g.DBGrid1->setRow(0);
  h.pressEnter();
  EXPECT_EQ(g.T[5]->text(), QStringLiteral("M1"));
  // With M1 in the box, leaving it looks the hose up: T(8) gets the service stored with it, and
  // T(9) the type MG, although this test stores no service record.
  g.T_LostFocus(5);
  EXPECT_EQ(g.T[8]->text(), QStringLiteral("20001"));
  EXPECT_EQ(g.T[9]->text(), QStringLiteral("MG"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
