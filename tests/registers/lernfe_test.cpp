// The item matcher of the supplier-invoice import: what each way out
// answers, the lookup of the own material and the unit check, the
// association stored and found again by the import, its refusals and
// deletion, and the material registered from the invoice item.

#include "registers/lernfe/lernfe.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "registers/forms.h"
#include "registers/item_match_record.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using registers::lernfe;

// The import's default item and the stored associations both use this text, punctuation included,
// so that a lookup by supplier finds them.
const QString kCnpj = QStringLiteral("12.345.678/0001-95");

// The matcher is tested both through its modal entry point, identificaproduto(), and as a form
// opened by abre(). In both cases its answer to the import is left in the shared
// codigoselecionado, which stays empty while nothing has been decided.
class Lernfe : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  // A QPointer turns null when the form is destroyed, so a test may ask aberto() after the matcher
  // has closed without touching a deleted object.
  QPointer<lernfe> f;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The tables have to be declared before the two materials are written, and the forms
    // registered before abre() asks for one by name.
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
    });
    registers::registerForms(ui::forms());
    testsupport::umproduto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS 4KG"),
                           [](registers::FichaProduto& p) { p.unidade = QStringLiteral("Un"); });
    // The two materials differ in unit, Un and KG, which the unit checks depend on. The quantity
    // of 40 shows later that a refused registration left this row as it was.
    testsupport::umproduto(QStringLiteral("EX002"), QStringLiteral("CARGA PQS"), [](registers::FichaProduto& p) {
      p.unidade = QStringLiteral("KG");
      p.quantidade = QStringLiteral("40");
    });
    // The opener's rights are loaded as the current ones, while those on "materiais" are only
    // stored. The matcher uses the first for associations and the second for registering a
    // material.
    opener(true, true);
    testsupport::concede(QStringLiteral("materiais"));
  }

  // The rights of the import's form, which the matcher tests.
  void opener(bool gravar, bool excluir) {
    // Granting changes the stored rights only; loading them afterwards is what makes them the
    // current ones. Without the second call a test would go on with the rights loaded before.
    testsupport::concede(QStringLiteral("notascmp"), testsupport::Concessao().gravar(gravar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("notascmp"));
  }

  static registers::ItemNfe item(const QString& ucom = QStringLiteral("UN"), const QString& cprod = QStringLiteral("A-77")) {
    return {kCnpj, cprod, QStringLiteral("EXTINTOR 4 KG PO"), QStringLiteral("84241000"), ucom};
  }

  // The matcher open on the item, as the import shows it.
  lernfe& abre(const registers::ItemNfe& i = item()) {
    // The item is handed over before the window opens, so the labels and the supplier's list can
    // be filled from it.
    auto* form = qobject_cast<lernfe*>(ui::forms().get(QStringLiteral("lernfe")));
    form->pergunta(i);
    h.open(QStringLiteral("lernfe"));
    f = form;
    return *form;
  }

  // Types the own code and leaves the box, as a user does.
  void codigo(const QString& c) {
    // Leaving the box is what starts the lookup of the material. Tests that call setText() on
    // Text1 skip that step on purpose.
    h.type(QStringLiteral("Text1"), c);
    h.leave();
  }
  bool aberto() const { return f && f->isLoaded(); }

  // The stored associations, each column in table order joined by "|".
  QStringList associacoes() {
    // Rows are ordered by the supplier's product code, so an expected list does not depend on the
    // order of insertion. A row reads supplier, its code and description, own code and
    // description, the two units, factor.
    db::RecordSet rs = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM [produtos assossiados] ORDER BY Produto"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList c;
      for (int i = 0; i < rs.fieldCount(); ++i) c << rs.value(i).toString();
      l << c.join(u'|');
    }
    return l;
  }
  void associacao(const QString& produto, const QString& prodassoc, const QString& cnpj = kCnpj) {
    // The row goes in through the same function the form's rule is built on, so a refusal shows up
    // here. ASSERT_EQ leaves only this helper on failure; the test that called it runs on.
    ASSERT_EQ(
        registers::associa(key(QStringLiteral("BNC")), {cnpj, produto, QStringLiteral("DESC"), prodassoc, QStringLiteral("X"),
                                                        QStringLiteral("UN"), QStringLiteral("Un"), 0}),
        registers::RecusaAssociacao::Nenhuma);
  }
};

TEST_F(Lernfe, EachWayOutAnswersTheImportAndEscStopsIt) {
  // Each case is a way to close the window and the answer it must leave. The comparison is exact
  // in case, since Esc answers "s" and the Fechar button "S".
  struct Caso {
    const char* como;
    std::function<void(lernfe&)> fecha;
    const char* resposta;
  };
  const std::vector<Caso> casos{
      {"Esc in the code box",
       [](lernfe& d) {
         int k = ui::vbKeyEscape;
         d.Text1_KeyPress(k);
       },
       "s"},
      {"Fechar", [](lernfe& d) { d.Command1_Click(); }, "S"},
      {"Associar with no code", [](lernfe& d) { d.CommandXPFree1_Click(); }, "Ok"},
      {"the window's close box", [](lernfe& d) { d.closeForm(ui::vbFormControlMenu); }, ""},
  };
  for (const Caso& c : casos) {
    // Were the old value not emptied, the close box, which sets no answer of its own, would return
    // "00012" instead of an empty text.
    s.codigoselecionado = QStringLiteral("00012");  // left by another window: emptied first
    // The expectation has to be set before identificaproduto() is called, because that call
    // returns only after the window is closed, and the steps given here are what closes it.
    h.dialogs().expectModal(QStringLiteral("lernfe")).then([&](ui::FormBase& d) {
      auto& m = static_cast<lernfe&>(d);
      EXPECT_EQ(m.windowTitle(), QStringLiteral("Identifique o Produto"));
      EXPECT_EQ(m.Label3->text(), QStringLiteral("A-77"));
      EXPECT_EQ(m.Label7[0]->text(), QStringLiteral("UN"));
      EXPECT_EQ(m.Label7[2]->text(), QStringLiteral("UN"));
      // The conversion frame stays disabled until a material with another unit has been looked up.
      EXPECT_FALSE(m.Frame1->isEnabled());
      EXPECT_EQ(m.C[0]->currentText(), QStringLiteral("KG"));
      c.fecha(m);
    });
    EXPECT_EQ(registers::identificaproduto(item()), QString::fromLatin1(c.resposta)) << c.como;
    EXPECT_FALSE(ui::forms().loaded(QStringLiteral("lernfe"))) << c.como;
  }
  EXPECT_TRUE(associacoes().isEmpty());
}

TEST_F(Lernfe, ACodeOfOtherThanFiveCharactersAnswersOkAndStoresNothing) {
  for (const char* c : {"EX01", "EX0011"}) {
    abre();
    // The text is set without leaving the box, so no lookup runs and no message appears. Four and
    // six characters are both treated like an empty code: the window closes and the import goes
    // on.
    f->Text1->setText(QString::fromLatin1(c));
    f->CommandXPFree1_Click();
    EXPECT_EQ(s.codigoselecionado, QStringLiteral("Ok")) << c;
    EXPECT_FALSE(aberto()) << c;
    h.settle();
  }
  EXPECT_TRUE(associacoes().isEmpty());
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(Lernfe, AStoredAssociationIsFoundByTheNextImportOfThatSupplierOnly) {
  abre(item(QStringLiteral("un")));
  codigo(QStringLiteral("EX001"));  // "un" and "Un" differ only in case: no factor asked
  EXPECT_EQ(f->Label2->text(), QStringLiteral("EXTINTOR PQS 4KG"));
  EXPECT_EQ(f->Label7[1]->text(), QStringLiteral("Un"));
  EXPECT_EQ(f->Label7[3]->text(), QStringLiteral("Un"));
  EXPECT_FALSE(f->Frame1->isEnabled());
  // Finding the material is not yet an answer. The shared code stays empty until "Associar" is
  // pressed.
  EXPECT_TRUE(s.codigoselecionado.isEmpty());
  f->CommandXPFree1_Click();
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("Ok"));
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  // Both units are stored as written, "un" and "Un", and the factor is 0 because none was needed.
  EXPECT_EQ(associacoes(), (QStringList{kCnpj + "|A-77|EXTINTOR 4 KG PO|EX001|EXTINTOR PQS 4KG|un|Un|0"}));

  const db::Connection& bnc = key(QStringLiteral("BNC"));
  // The supplier and its product code must both match. Changing either one, as the next two
  // lookups do, finds nothing.
  EXPECT_EQ(registers::produtoassociado(bnc, kCnpj, QStringLiteral("A-77")), QStringLiteral("EX001"));
  EXPECT_EQ(registers::produtoassociado(bnc, QStringLiteral("98.765.432/0001-10"), QStringLiteral("A-77")), std::nullopt);
  EXPECT_EQ(registers::produtoassociado(bnc, kCnpj, QStringLiteral("A-78")), std::nullopt);
}

TEST_F(Lernfe, DifferentUnitsNeedAPositiveFactorWhichIsStored) {
  abre(item(QStringLiteral("CX")));
  // The question comes up while the box is being left, so it has to be expected before the code is
  // typed.
  h.dialogs().expectQuestion(QStringLiteral("As unidades de Medida são Diferentes Por Favor Coloque o Fator de Conversão!!"));
  codigo(QStringLiteral("EX001"));
  EXPECT_TRUE(f->Frame1->isEnabled());
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("1"));
  // Zero and an empty box are refused alike. The window stays open with no answer given, so the
  // user can correct the factor and press "Associar" again.
  for (const char* fator : {"0", ""}) {
    f->m[1]->setText(QString::fromLatin1(fator));
    h.dialogs().expectQuestion(QStringLiteral("Digite o Fator de conversão da unidade de medida"));
    f->CommandXPFree1_Click();
    EXPECT_TRUE(aberto()) << fator;
    EXPECT_TRUE(s.codigoselecionado.isEmpty()) << fator;
  }
  EXPECT_TRUE(associacoes().isEmpty());
  // The factor is typed with a decimal comma and stored as a number: "12,5" reads back as 12.5.
  f->m[1]->setText(QStringLiteral("12,5"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("Ok"));
  EXPECT_EQ(associacoes(), (QStringList{kCnpj + "|A-77|EXTINTOR 4 KG PO|EX001|EXTINTOR PQS 4KG|CX|Un|12.5"}));
}

TEST_F(Lernfe, AssociarRefusesACodeThatIsNoMaterialTheDuplicateAndAUserWithoutTheRight) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Produto Não Cadastrado!!"));
  codigo(QStringLiteral("ZZ999"));
  EXPECT_TRUE(f->Label2->text().isEmpty());  // the labels keep what they showed
  // Leaving the box refused the code; "Associar" reads the materials again.
  h.dialogs().expectMessage(QStringLiteral("Produto Não Cadastrado!!"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(aberto());
  EXPECT_TRUE(s.codigoselecionado.isEmpty());

  // The material is valid this time and its unit agrees, so the missing save right is the only
  // thing left to refuse the association. It is checked when "Associar" is pressed, not when the
  // code is looked up.
  opener(false, true);
  codigo(QStringLiteral("EX001"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(aberto());
  EXPECT_TRUE(associacoes().isEmpty());

  // The supplier's other product has EX001 already: nothing stored, "Ok".
  opener(true, true);
  // B-01 now holds EX001 for this supplier, so giving EX001 to A-77 as well is the duplicate. The
  // answer is the same "Ok" as after a success; only the message and the single stored row tell
  // the two apart.
  associacao(QStringLiteral("B-01"), QStringLiteral("EX001"));
  h.dialogs().expectMessage(
      QStringLiteral("Já Existe um Produto Assossiado a Este neste fornecedor verifique na tabela abaixo!!\rCaso "
                     "deseje exclua o Vinculo!!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("Ok"));
  EXPECT_EQ(associacoes().size(), 1);
  // Another supplier may have the same material.
  EXPECT_EQ(registers::associa(
                key(QStringLiteral("BNC")),
                {QStringLiteral("98.765.432/0001-10"), QStringLiteral("B-01"), {}, QStringLiteral("EX001"), {}, {}, {}, 0}),
            registers::RecusaAssociacao::Nenhuma);
}

TEST_F(Lernfe, AClickOnTheGridDeletesAnAssociationAfterTwoYesesWithTheOpenersRight) {
  abre();
  f->DataGrid1_Click();  // an empty list: nothing at all
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  h.settle();
  f->closeForm();
  h.settle();

  associacao(QStringLiteral("A-01"), QStringLiteral("EX001"));
  associacao(QStringLiteral("A-02"), QStringLiteral("EX002"));
  associacao(QStringLiteral("A-03"), QStringLiteral("EX002"), QStringLiteral("98.765.432/0001-10"));
  abre();
  EXPECT_EQ(f->data1->recordset().count(), 2);  // this supplier's only
  // Grid rows count from 0, so this is A-02. The third association belongs to another supplier and
  // is not in the list.
  f->DataGrid1->setRow(1);
  // Without the delete right the refusal comes at once and neither question is asked.
  opener(true, false);
  h.dialogs().expectMessage(QStringLiteral("Vc não tem autorização para Excluir!"));
  f->DataGrid1_Click();
  opener(true, true);
  // Both questions must be answered yes, in this order. A no to the second keeps all three rows.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir??")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbNo);
  f->DataGrid1_Click();
  EXPECT_EQ(associacoes().size(), 3);
  // The row is chosen again so that the deletion does not depend on where the grid stands after
  // the cancelled attempt.
  f->DataGrid1->setRow(1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir??")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
  f->DataGrid1_Click();
  EXPECT_EQ(associacoes().size(), 2);
  EXPECT_EQ(registers::produtoassociado(key(QStringLiteral("BNC")), kCnpj, QStringLiteral("A-02")), std::nullopt);
  // The list is read again after the deletion and shows A-01 alone, with the window still open for
  // the item.
  EXPECT_EQ(f->data1->recordset().count(), 1);
  EXPECT_TRUE(aberto());
}

TEST_F(Lernfe, AnEmptyBoxOrAGroupOpensThePickerWhoseChoiceLandsInTheBox) {
  abre();
  struct Caso {
    const char* texto;
    const char* lista;
    const char* escolha;
    const char* fica;
  };
  // An empty box asks the picker for list "2", and a group such as "EX" asks for that group. The
  // choice "." leaves the box empty instead of landing in it.
  for (const Caso& c : {Caso{"", "2", "EX002", "EX002"}, Caso{"EX", "EX", ".", ""}}) {
    h.dialogs().expectModal(QStringLiteral("selcpro")).then([&](ui::FormBase&) {
      // The two shared fields link the windows: opcaoform tells the picker what to list, and
      // codigoescolhido brings the choice back. The steps here play the picker's part while it is
      // open.
      EXPECT_EQ(s.opcaoform, QString::fromLatin1(c.lista));
      s.codigoescolhido = QString::fromLatin1(c.escolha);
    });
    codigo(QString::fromLatin1(c.texto));
    EXPECT_EQ(f->Text1->text(), QString::fromLatin1(c.fica)) << c.texto;
  }
  EXPECT_TRUE(associacoes().isEmpty());
}

TEST_F(Lernfe, TheCodeBoxUpperCasesWhatIsTypedAndLooksTheMaterialUpWhenLeft) {
  // The item's "kg" agrees with the KG of EX002 apart from case, so the lookup asks for no factor
  // and the test can look at the box alone.
  abre(item(QStringLiteral("kg")));
  h.type(QStringLiteral("Text1"), QStringLiteral("ex002"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("EX002"));
  // Enter moves the focus on, and so triggers the same lookup as leaving the box in any other way.
  h.pressEnter();
  EXPECT_EQ(f->Label2->text(), QStringLiteral("CARGA PQS"));
  EXPECT_NE(h.focusedName(), QStringLiteral("Text1"));
}

TEST_F(Lernfe, ThePanelProposesTheInvoiceItemAndItsUnitOrKgf) {
  // The clock is fixed because the panel proposes the current date, compared below as 21/12/2026.
  h.clock().setNow(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
  struct Caso {
    const char* ucom;
    const char* unidade;
  };
  // The invoice's unit is matched without regard to case and shown in the list's own spelling, so
  // "m³" gives "M³". "CX" has no match and falls back to "Kgf". The texts are read as UTF-8
  // because of the "³", which Latin-1 decoding would break into two characters.
  for (const Caso& c : {Caso{"kg", "KG"}, Caso{"UN", "Un"}, Caso{"m³", "M³"}, Caso{"CX", "Kgf"}}) {
    abre(item(QString::fromUtf8(c.ucom)));
    f->Command2_Click();
    EXPECT_FALSE(f->vbActiveContainer1->isHidden());
    EXPECT_EQ(f->C[0]->currentText(), QString::fromUtf8(c.unidade)) << c.ucom;
    EXPECT_EQ(f->T[0]->text(), QStringLiteral("A-77"));
    EXPECT_EQ(f->T[1]->text(), QStringLiteral("EXTINTOR 4 KG PO"));
    EXPECT_EQ(f->T[3]->text(), QStringLiteral("84241000"));
    EXPECT_EQ(f->T[6]->text(), QStringLiteral("21/12/2026"));
    EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
    f->closeForm();
    h.settle();
  }
}

TEST_F(Lernfe, ConfirmarRegistersANewMaterialOnlyAndWithTheMaterialsRegistersRight) {
  abre();
  f->Command2_Click();
  // The proposed code is replaced by one already in the register. The message must come without a
  // write, so the description and the quantity of 40 are checked next.
  f->T[0]->setText(QStringLiteral("EX002"));
  h.dialogs().expectMessage(QStringLiteral("Produto Já Cadastrado!"));
  f->Command3_Click();
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  // The column name is put into the text because SQL cannot bind an identifier; the code is bound.
  // An invalid value means that no such material exists.
  const auto coluna = [&](const char* codigo, const char* nome) {
    return bnc.scalar(QStringLiteral("SELECT [%1] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?").arg(QString::fromLatin1(nome)),
                      {QString::fromLatin1(codigo)});
  };
  EXPECT_EQ(coluna("EX002", "PRODUTO E PECAS").toString(), QStringLiteral("CARGA PQS"));
  EXPECT_EQ(coluna("EX002", "QUANTIDADE").toDouble(), 40);
  EXPECT_FALSE(f->vbActiveContainer1->isHidden());

  // The opener may still save here, so the refusal can only come from the right on "materiais".
  // That right is stored and not loaded, and the check must leave the current rights as they were.
  testsupport::concede(QStringLiteral("materiais"), testsupport::Concessao().gravar(false));
  f->T[0]->setText(QStringLiteral("EX003"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command3_Click();
  EXPECT_FALSE(coluna("EX003", "CODIGO DO PRODUTO").isValid());
  EXPECT_TRUE(security::direitos().podegravar);  // the opener's rights untouched

  // The right given back takes effect in the same open panel, so it is read at each confirmation.
  testsupport::concede(QStringLiteral("materiais"));
  f->m[0]->setText(QStringLiteral("2,5"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto!! Produto Cadastrado!"));
  f->Command3_Click();
  // Registering hides the panel but neither answers the import nor fills the code box. The new
  // material still has to be typed and associated.
  EXPECT_TRUE(f->vbActiveContainer1->isHidden());
  EXPECT_TRUE(aberto());
  EXPECT_TRUE(s.codigoselecionado.isEmpty());
  EXPECT_TRUE(f->Text1->text().isEmpty());
  EXPECT_EQ(coluna("EX003", "PRODUTO E PECAS").toString(), QStringLiteral("EXTINTOR 4 KG PO"));
  // The item's 84241000, proposed in T[3], is stored in the EMPENHO column.
  EXPECT_EQ(coluna("EX003", "EMPENHO").toString(), QStringLiteral("84241000"));
  EXPECT_EQ(coluna("EX003", "PESO UNITARIO").toDouble(), 2.5);
  // The invoice said "UN"; the material gets the list's spelling that the panel had proposed.
  EXPECT_EQ(coluna("EX003", "UNIDADE MEDIDA").toString(), QStringLiteral("Un"));
  EXPECT_EQ(db::toDate(coluna("EX003", "DATA CADASTRO")), h.clock().today());
  EXPECT_EQ(coluna("EX003", "PENDENCIA").toDouble(), 0);
}

}  // namespace
