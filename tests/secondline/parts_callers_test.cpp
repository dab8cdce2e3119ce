// The second-line forms that open the parts replacement on a cylinder:
// what they check first and what they hand over; the responsible-persons
// form taking the order in hand.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "secondline/forms.h"
#include "secondline/ident/ident.h"
#include "secondline/ident1/ident1.h"
#include "secondline/respon.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/schema.h"
#include "workshop/trocapecas/trocapecas.h"

namespace {

// Drives the two identification forms and the responsible-persons form through the form harness
// and checks what reaches the screen that follows. The fixture seeds one saved order and one
// batch, each with a cylinder row, and registers the forms of both modules, since a click in one
// opens a form of the other. Values pass between forms through the shared state, so a test sets or
// clears it before opening a form. The parts form is then looked up among the loaded forms and its
// boxes are compared with the seeded rows.
const QString kOrdem = QStringLiteral("00012000001");
const QString kLote = QStringLiteral("000000000057");

class ChamadoresPecas : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
    });
    secondline::registerForms(ui::forms());
    workshop::registerForms(ui::forms());
    // A cylinder of a saved order.
    testsupport::umaordem(kOrdem);
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [CODIGO EXTINTOR]) "
                                "VALUES (?, 'C1', '10025')"),
                 {kOrdem});
    // A batch of the cylinder entry form, with its order row.
    testsupport::umaordemdasegundalinha(kLote);
    // Client number C1 and code 10025 repeat those of the saved order's cylinder, so one set of
    // expectations serves both forms.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [CODIGO EXTINTOR], "
                                "NUMERO, PRODUCAO) VALUES (?, 'C1', '10025', 1, TRUE)"),
                 {kLote});
  }
  // Null while the parts form is not loaded; the cases that must not open it rely on that.
  workshop::trocapecas* troca() { return static_cast<workshop::trocapecas*>(ui::forms().loaded(QStringLiteral("trocapecas"))); }
};

TEST_F(ChamadoresPecas, TheIdentificationFormsOpenThePartsOfTheCylinderOfASavedOrder) {
  struct Caso {
    const char* form;
    const char* ordem;
    // Read only for ident; in the ident1 rows it changes nothing but the trace.
    bool deixa;            // ident: the batch located, which reads its list
    const char* mensagem;  // "" for none
    bool abre;
  } casos[] = {
      {"ident1", "", true, "", false},
      {"ident1", "00012000009", true, "O.S Não esta Salva", false},
      {"ident1", "00012000001", false, "", true},  // ident1 reads the order's cylinders itself
      {"ident", "", false, "", false},
      {"ident", "000000000057", false, "O.S Não esta Salva", false},
      {"ident", "57", true, "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.form << " " << c.ordem << " " << c.deixa);
    // The shared state outlives each case, so what an earlier case left there must not reach the
    // form opened next.
    s.opcaoform.clear();
    s.codigoselecionado.clear();
    ui::FormBase& f = h.open(QString::fromLatin1(c.form));
    auto T = [&](int i) { return f.control<QLineEdit>(QStringLiteral("T(%1)").arg(i)); };
    // Null for ident1, which is how the rest of the loop tells the two forms apart.
    auto* lote = dynamic_cast<secondline::ident*>(&f);
    const QString ordem = lote ? kLote : kOrdem;
    if (lote && c.deixa) {
      T(11)->setText(QString::fromLatin1(c.ordem));
      // Typing 57 and running this handler must end in the order 000000000057. The case that types
      // that full number without it is refused as not saved, though its rows exist.
      lote->Command1_Click();
    } else {
      T(0)->setText(QString::fromLatin1(c.ordem));
    }
    T(1)->setText(QStringLiteral("C1"));
    if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    h.click(QStringLiteral("peca"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    workshop::trocapecas* t = troca();
    ASSERT_EQ(t != nullptr, c.abre);
    if (t) {
      EXPECT_EQ(t->T[1]->text(), ordem);
      // The client is the first five characters of the order: 00012 for the saved order, 00000 for
      // the batch.
      EXPECT_EQ(t->T[3]->text(), ordem.left(5));
      EXPECT_EQ(t->T[5]->text(), QStringLiteral("C1"));
      EXPECT_EQ(t->modotroca, QStringLiteral("C")) << "opcaoform holds the client code";
      EXPECT_EQ(t->T[8]->text(), QStringLiteral("10025")) << "the cylinder looked up on activation";
      EXPECT_EQ(s.etapa, 3);
      // The parts form has to be gone before the next case, which may expect troca() to be null.
      t->cmd1_Click();
    }
    ui::forms().unload(QString::fromLatin1(c.form));
  }
  // The button of ident1 does what its menu item does.
  auto& f = static_cast<secondline::ident1&>(h.open(QStringLiteral("ident1")));
  // The focus is on the button first: leaving "Lote nº" would load the order.
  f.pec1->setFocus();
  h.settle();
  f.T[0]->setText(kOrdem);
  h.click(QStringLiteral("pec1"));
  ASSERT_TRUE(troca());
  EXPECT_EQ(troca()->T[1]->text(), kOrdem);
}

TEST_F(ChamadoresPecas, TheResponsiblePersonsFormTakesTheNumberInHand) {
  // Set before opening, because the form takes its number from here; the trailing letter must
  // arrive unchanged, in a box the user cannot edit.
  s.codigoselecionado = QStringLiteral("000000042V");
  auto& f = static_cast<secondline::respon&>(h.open(QStringLiteral("respon")));
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("000000042V"));
  EXPECT_FALSE(f.T[0]->isEnabled());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Responsáveis por Ordem de Serviço"));
}

}  // namespace
