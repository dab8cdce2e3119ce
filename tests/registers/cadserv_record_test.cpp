// The service record of the services register: a service loaded by its
// code, its boxes and their columns, the checks and the save.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "registers/amount_boxes.h"
#include "registers/cadserv/cadserv.h"
#include "registers/service_kinds_record.h"
#include "registers/service_record.h"
#include "services_fixture.h"
#include "support/business_rows.h"

namespace {

// Checks a service's way between the form's boxes and its row in SERVICOS. The set-up prepares the
// kinds and the rights but leaves the form closed, so that a test can first seed services with
// servico and then call abre. Saves go through salva or salva_Click, and coluna reads the stored
// row back independently of the form.
class Servico : public testservicos::Servicos {
 protected:
  registers::cadserv* f = nullptr;

  void SetUp() override {
    Servicos::SetUp();
    registers::garantetipos(key(QStringLiteral("BNC")));
    direitos("cadserv", true, true);
  }

  registers::cadserv& abre() {
    f = static_cast<registers::cadserv*>(&h.open(QStringLiteral("cadserv")));
    return *f;
  }

  void servico(const QString& codigo, const testsupport::Ajuste<registers::FichaServico>& ajuste = {}) {
    testsupport::umservico(codigo, QStringLiteral("RECARGA PQS 4KG"), ajuste);
  }
  // The column name is placed in the SQL between brackets, since a name cannot be bound as a
  // parameter; the code is bound. A code without a row gives an empty QVariant. In this fixture
  // the name hides the grid-reading coluna used with the tables elsewhere.
  QVariant coluna(const QString& codigo, const char* nome) {
    return valor("BNC", QStringLiteral("SELECT [%1] FROM SERVICOS WHERE CODIGO = ?").arg(QString::fromUtf8(nome)), {codigo});
  }
  // Types the code and the description and saves.
  void salva(const QString& codigo) {
    // Setting the text does not load the service. Saving over an existing code this way therefore
    // brings up the question that it is not loaded on this screen, which the caller must script
    // beforehand.
    f->t[0]->setText(codigo);
    f->t[1]->setText(QStringLiteral("RECARGA"));
    f->salva_Click();
  }
};

TEST_F(Servico, TheCodeMustBeginWith10AndItsLastTwoCharactersAreTheSubtype) {
  abre();
  struct Caso {
    const char* codigo;
    const char* subtipo;  // nullptr: refused
  };
  // The subtype is counted from the end: "10001" gives "01", "10A7" gives "A7", and the shortest
  // accepted code, "10", is its own subtype. "1" is too short to hold the prefix and "20001" has
  // another one.
  for (const Caso& c : {Caso{"10", "10"}, Caso{"10A7", "A7"}, Caso{"10001", "01"}, Caso{"1", nullptr}, Caso{"20001", nullptr}}) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QString::fromLatin1(c.codigo);
    if (!c.subtipo)
      h.dialogs().expectMessage(QStringLiteral("Impossivel salvar Código Incorreto!! Por favor inicie os codigos com 10"));
    salva(codigo);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The code box is emptied in both outcomes, after a save and after a refusal.
    EXPECT_EQ(f->t[0]->text(), QString());
    if (c.subtipo)
      EXPECT_EQ(coluna(codigo, "SUBTIPO").toString(), QString::fromLatin1(c.subtipo));
    else
      EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM SERVICOS WHERE CODIGO = ?"), {codigo}), 0);
  }
  // Without a description nothing is written and nothing is said.
  f->t[0]->setText(QStringLiteral("10009"));
  f->t[1]->clear();
  f->salva_Click();
  // Three rows are the accepted codes 10, 10A7 and 10001; the attempt with 10009 added none.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM SERVICOS")), 3);
  // Unlike a code with the wrong prefix, one that merely lacks its description stays in the box.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10009"));

  direitos("cadserv", false, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  salva(QStringLiteral("10010"));
  EXPECT_EQ(coluna(QStringLiteral("10010"), "CODIGO"), QVariant());
}

TEST_F(Servico, EveryBoxGoesToItsColumnAndTheFormIsClearedForTheNext) {
  abre();
  f->t[0]->setText(QStringLiteral("10001"));
  f->t[1]->setText(QStringLiteral("RECARGA PQS"));
  f->t[2]->setText(QStringLiteral("DRY POWDER"));
  f->t[3]->setText(QStringLiteral("84241000"));
  f->t[6]->setText(QStringLiteral("01002"));
  // Each number box holds its own number; M(0) and M(15) are cleared.
  for (int i = 1; i <= 14; ++i) f->M[i]->setText(QString::number(i) + QStringLiteral(",5"));
  // The two blanks end differently: M(0) is stored as 0 in VALOR 1, while M(15) leaves "Custo
  // troca" null.
  f->M[0]->clear();
  f->M[15]->clear();
  f->c1->setEditText(QStringLiteral("LT"));
  f->C->setEditText(QStringLiteral("PQS"));
  // Three of the four boxes are ticked. The fourth, ch1, is left alone and accounts for the false
  // expected in PAGAR COMISSAO.
  f->CH->setChecked(true);
  f->ch2->setChecked(true);
  f->Check1->setChecked(true);
  f->salva_Click();

  struct Caso {
    const char* coluna;
    QVariant esperado;
  };
  // Since M(i) holds i,5, a number tells which box it came from: VALOR 2 must be 1.5 from M(1),
  // and LUCRO 6.5 from M(6). Two boxes exchanged by mistake would show up as two wrong values.
  const Caso casos[] = {
      {"DISCRIMINACAO", "RECARGA PQS"},
      {"DESCRICAO INGLES", "DRY POWDER"},
      {"ncm", "84241000"},
      {"RELACIONADO", "01002"},
      {"UNIDADE", "LT"},
      {"TIPO", "PQS"},
      {"VALOR 1", 0.0},
      {"VALOR 2", 1.5},
      {"VALOR 3", 2.5},
      {"VALOR 4", 3.5},
      // The boxes of kinds 5 and 6 are M(5) and M(4).
      {"VALOR 5", 5.5},
      {"VALOR 6", 4.5},
      {"LUCRO", 6.5},
      {"VALOR DE CUSTO", 7.5},
      {"CUSTO INSPECAO", 8.5},
      {"CUSTO TESTE", 9.5},
      {"VALOR 7", 10.5},
      {"PERIODO DA INSP", 11.5},
      {"PERIODO DO TESTE", 12.5},
      {"CAPACIDADE", 13.5},
      {"validade carga", 14.5},
      {"MARCAR", true},
      {"PAGAR COMISSAO", false},
      {"PODE DAR DESCONTO", true},
      {"WEB", true},
      {"SUBTIPO", "01"},
  };
  // The type of the expected value chooses the comparison, so a number or a flag is compared by
  // its meaning, whatever form the database returns it in.
  for (const Caso& c : casos) {
    const QVariant v = coluna(QStringLiteral("10001"), c.coluna);
    if (c.esperado.typeId() == QMetaType::Double)
      EXPECT_DOUBLE_EQ(db::toDouble(v), c.esperado.toDouble()) << c.coluna;
    else if (c.esperado.typeId() == QMetaType::Bool)
      EXPECT_EQ(db::toFlag(v), c.esperado.toBool()) << c.coluna;
    else
      EXPECT_EQ(v.toString(), c.esperado.toString()) << c.coluna;
  }
  // A cleared replacement cost stays blank and gives the new row none.
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("10001"), "Custo troca")));

  // Cleared for the next service; the portal box keeps its tick and the
  // type box is blank.
  for (int i : {0, 1, 2, 3, 6}) EXPECT_EQ(f->t[i]->text(), QString()) << i;
  // The number boxes clear in three ways: the capacity, M(13), goes blank, the amounts show
  // "0,00", and the test period and charge validity, M(12) and M(14), show a plain "0".
  EXPECT_EQ(f->M[13]->text(), QString());
  for (int i : {0, 4, 15}) EXPECT_EQ(f->M[i]->text(), QStringLiteral("0,00")) << i;
  for (int i : {12, 14}) EXPECT_EQ(f->M[i]->text(), QStringLiteral("0")) << i;
  EXPECT_FALSE(f->CH->isChecked());
  EXPECT_FALSE(f->ch2->isChecked());
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_EQ(f->C->currentText(), QString());
  EXPECT_EQ(f->c1->currentText(), QStringLiteral("KG"));

  // Saved again over it (typed, not loaded: asked), a cleared replacement
  // cost leaves the stored one as it was, and a typed 0 writes 0.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE SERVICOS SET [Custo troca] = 7"));
  f->M[15]->clear();
  EXPECT_EQ(f->M[15]->text(), QString());
  // The form was cleared by the previous save, so 10001 counts as typed and not loaded, and the
  // save asks before overwriting it.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  salva(QStringLiteral("10001"));
  EXPECT_DOUBLE_EQ(db::toDouble(coluna(QStringLiteral("10001"), "Custo troca")), 7);
  EXPECT_EQ(f->M[15]->text(), QStringLiteral("0,00"));  // cleared for the next service
  // M(15) is not touched between the two saves. The "0,00" left by the first is a value and not a
  // blank, so the second replaces the stored 7 with 0.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  salva(QStringLiteral("10001"));
  EXPECT_DOUBLE_EQ(db::toDouble(coluna(QStringLiteral("10001"), "Custo troca")), 0);
  EXPECT_EQ(coluna(QStringLiteral("10001"), "DISCRIMINACAO").toString(), QStringLiteral("RECARGA"));
}

TEST_F(Servico, ACodeTypedAndEnteredLoadsItsServiceAndAnUnknownOneKeepsTheFields) {
  servico(QStringLiteral("10001"), [](registers::FichaServico& s) {
    s.unidade = QStringLiteral("PC");
    s.tipo = QStringLiteral("CO2");
    // The array counts from zero, so index 4 is the column VALOR 5, which the form shows in M(5)
    // as "12,50".
    s.valor[4] = QStringLiteral("12,5");
    s.marcar = true;
    s.pagarcomissao = true;
  });
  abre();
  h.type(QStringLiteral("t(0)"), QStringLiteral("10001"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("RECARGA PQS 4KG"));
  EXPECT_EQ(f->M[5]->text(), QStringLiteral("12,50"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->t[3]->text(), QString());
  // A unit the box does not offer selects its last entry.
  EXPECT_EQ(f->c1->currentText(), QStringLiteral("UN"));
  EXPECT_EQ(f->C->currentText(), QStringLiteral("CO2"));
  EXPECT_TRUE(f->CH->isChecked());
  EXPECT_EQ(f->CH->text(), QStringLiteral("Marcado Para Não Inspecionar"));
  EXPECT_TRUE(f->ch1->isChecked());

  // A code without a service keeps the values, to be saved under it.
  f->t[0]->setText(QStringLiteral("10002"));
  f->carregaservico();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("RECARGA PQS 4KG"));
  EXPECT_EQ(f->table1->model()->rowCount(), 0);

  // Leaving the stock reference code saves.
  h.type(QStringLiteral("t(6)"), QStringLiteral("01001"));
  h.leave();
  // The row gets what the boxes show: the unit fell back to UN when PC was loaded, so UN is
  // written for 10002. No question comes up, as that code had no service yet.
  EXPECT_EQ(coluna(QStringLiteral("10002"), "UNIDADE").toString(), QStringLiteral("UN"));
  EXPECT_EQ(coluna(QStringLiteral("10002"), "RELACIONADO").toString(), QStringLiteral("01001"));
  EXPECT_DOUBLE_EQ(db::toDouble(coluna(QStringLiteral("10002"), "VALOR 5")), 12.5);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
}

TEST_F(Servico, ASaveTheDatabaseRefusesKeepsTheFieldsAndSaysSo) {
  servico(QStringLiteral("10001"));
  abre();
  // The refusal is set up after the seeding, which has to write to the same table.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("SERVICOS"));
  f->t[0]->setText(QStringLiteral("10001"));
  f->t[1]->setText(QStringLiteral("OUTRA"));
  f->M[2]->setText(QStringLiteral("9"));
  // The question about overwriting comes before the write is tried, so the error can only follow a
  // Yes.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Erro "), ui::ScriptedDialogs::Contains);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10001"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("OUTRA"));
  // The number survives the failed save; just its format has changed, from "9" to "9,00".
  EXPECT_EQ(f->M[2]->text(), QStringLiteral("9,00"));
  EXPECT_EQ(coluna(QStringLiteral("10001"), "DISCRIMINACAO").toString(), QStringLiteral("RECARGA PQS 4KG"));
}

// A plain test without fixture, as the filter needs neither form nor database: it takes the box's
// text and the key, and gives back the key to accept or 0 to drop it.
TEST(AmountBoxes, KeepTheKeysOfADecimalNumber) {
  struct Caso {
    const char* texto;
    int tecla;
    int fica;
  };
  // Comma and point count as the same separator, so after "1,5" neither is accepted, though a
  // first one is, even in an empty box. Letters and the minus sign are dropped. Enter (13) and
  // Backspace (8) must pass, or the box could not be left or corrected from the keyboard.
  for (const Caso& c : {Caso{"1,5", ',', 0}, Caso{"1,5", '.', 0}, Caso{"1.5", '.', 0}, Caso{"", '.', '.'}, Caso{"15", ',', ','},
                        Caso{"1", 'a', 0}, Caso{"1", '-', 0}, Caso{"1", '7', '7'}, Caso{"1", 13, 13}, Caso{"1", 8, 8}})
    EXPECT_EQ(registers::filtravalor(QString::fromLatin1(c.texto), c.tecla), c.fica) << c.texto << " " << c.tecla;
}

}  // namespace
