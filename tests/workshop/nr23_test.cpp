// The NR 23 label form: the order handed over, the generation with its
// question, rights and messages, the label cursor and its part
// corrections, the warranty text and the ten print items.

#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "common/code128_text.h"
#include "common/installation.h"
#include "platform/db/procedures.h"
#include "platform/report/formula.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "platform/ui/widgets/floating_panel.h"
#include "records_fixture.h"
#include "registers/client_record.h"
#include "support/business_rows.h"
#include "support/two_stations.h"
#include "workshop/named_order.h"
#include "workshop/nr23.h"
#include "workshop/procedures.h"

namespace {

// The first five characters are the client's number, so SetUp registers client 00012 for it.
const QString kOrdem = QStringLiteral("00012/24/001");

// Unlike the form itself, the data here is ready from the start: one order with two units, C1 and
// C2, and a part on C1 only. A test first grants rights, then opens the form with abre, generates
// the labels with gera and moves the cursor. Results are read from the boxes, from the label rows
// in mestre2 and from the shared print request.
class FormNr23 : public testregistros::Registros {
 protected:
  // Null until the test calls abre, so that rights can be granted before the form opens.
  workshop::nr23* f = nullptr;
  void SetUp() override {
    Registros::SetUp();
    workshop::registerProcedures(db::procedures());
    // The templates come from the source tree, so the tests look up and print the real ones.
    report::setTemplateFolders({QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
    report::registerFunction(QStringLiteral("geracodigo128"), 1, 1, [](const std::vector<report::Value>& a) {
      return report::Value::text(common::geracodigo128(a[0].display()));
    });
    // With a portal address set, generating labels enables the QR item; a test that wants none
    // clears it. The installation data is shared by the whole program, hence the clearing in
    // TearDown.
    common::instalacao().enderecoportal = QStringLiteral("https://portal.example.com");
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.empresa = QStringLiteral("77"); });
    // Has to come before the units are inserted, as they name this order.
    testworkshop::ordemnomeada(key(QStringLiteral("BNC4")), kOrdem);
    // Gives units C1 and C2 the maker's numbers F-C1 and F-C2; the print of the current label
    // later selects by that number.
    for (const char* c : {"C1", "C2"})
      key(QStringLiteral("BNC4"))
          .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], "
                                  "APROVADO) VALUES (?, ?, ?, TRUE)"),
                   {kOrdem, QString::fromLatin1(c), QStringLiteral("F-") + QString::fromLatin1(c)});
    // Only C1 has a part. Two labels are still generated, so a unit without parts gets one too.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], QUANTIDADE) "
                                "VALUES (?, 'C1', 'P1', 'VALVULA', 1)"),
                 {kOrdem});
  }
  void TearDown() override {
    common::instalacao().enderecoportal.clear();
    Registros::TearDown();
  }
  // The right to print is granted in every case, and the right to change unless the test says
  // otherwise.
  void direitos(bool gravar, bool excluir, bool alterar = true) {
    testsupport::concede(QStringLiteral("nr23"),
                         testsupport::Concessao().gravar(gravar).excluir(excluir).alterar(alterar).imprimir(true));
  }
  // The order travels in the session's selected code, which must be set before the form opens
  // because the form takes it from there. Without an argument the form starts with no order.
  void abre(const QString& ordem = QString()) {
    s.codigoselecionado = ordem;
    f = static_cast<workshop::nr23*>(&h.open(QStringLiteral("nr23")));
  }
  // Counts the generated labels, which live in mestre2.PECAS, and not the order's own parts that
  // SetUp inserts.
  int etiquetas() { return int(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM mestre2.PECAS")).toLongLong()); }
  // "ok" with the question answered, and the message that follows.
  void gera(int resposta, const QString& mensagem) {
    // Both dialogs are scripted before the click, in the order they appear: first the question,
    // then the message. The closing check fails if either did not show.
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir as etiquetas geradas anteriormente???")).answer(resposta);
    h.dialogs().expectMessage(mensagem);
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << mensagem.toStdString();
  }
};

// The order arrives with stray quote marks, "00012/24/001" followed by a double and a single one,
// and the box shows it without them. Opening only fills the box and puts the focus on the ok
// button.
TEST_F(FormNr23, TheOrderHandedOverIsStandardisedAndNothingIsGeneratedUntilOk) {
  direitos(true, true);
  abre(QStringLiteral("00012/24/001\"'"));
  h.settle();
  EXPECT_EQ(f->T[0]->text(), kOrdem);
  EXPECT_EQ(h.focusedName(), QStringLiteral("CommandXPFree1"));
  // The form takes the handed-over code out of the session.
  EXPECT_TRUE(s.codigoselecionado.isEmpty());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Etiquetas NR 23"));
  EXPECT_EQ(etiquetas(), 0);
  EXPECT_TRUE(f->Option1[1]->isChecked());
  EXPECT_FALSE(f->pan->isVisibleTo(f));

  // A second activation empties every box, the order's too.
  f->Form_Activate();
  EXPECT_TRUE(f->T[0]->text().isEmpty());

  // Planted straight into the staging table, so there is something for the closing form to remove.
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] ([ORDEM RETIRADA]) VALUES ('X')"));
  ASSERT_TRUE(ui::forms().unload(QStringLiteral("nr23")));
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM mestre2.[NOVA HIDRO]")).toLongLong(), 0)
      << "closing empties the staged units";
  // Opening and closing are logged under different titles, so each is looked up under its own.
  EXPECT_EQ(acoes(QStringLiteral("Termo de Garantia")), QStringList{QStringLiteral("Acessou ")});
  EXPECT_EQ(acoes(QStringLiteral("Etiquetas NR 23")), QStringList{QStringLiteral("Saiu ")});
}

// Follows the order of the checks behind ok: an empty order ends it in silence, then comes the
// right to save, then whether the order has units, and only then the question about the earlier
// labels.
TEST_F(FormNr23, OkGeneratesAsTheAnswersAndRightsAllow) {
  direitos(false, false);
  abre(kOrdem);
  f->T[0]->clear();
  // Even without the right to save no message appears, so the empty order is checked before the
  // rights.
  f->CommandXPFree1_Click();  // an empty order: nothing at all
  EXPECT_TRUE(h.dialogs().shown().isEmpty());

  f->T[0]->setText(kOrdem);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The form is closed and opened again after each change of rights, so that it starts with the
  // new ones.
  ui::forms().unload(QStringLiteral("nr23"));

  direitos(true, false);
  abre(QStringLiteral("00099/24/001"));
  h.dialogs().expectMessage(QStringLiteral("Ordem de Serviço não encontrada!"));
  // This number has no units, so the message comes without the question before it.
  f->CommandXPFree1_Click();  // asks nothing
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  f->T[0]->setText(kOrdem);
  // No keeps the earlier labels and still generates. The count is padded to three digits: two
  // units give 002.
  gera(ui::vbNo, QStringLiteral("Foram Geradas ..: 002 Etiquetas!"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Generating leaves the cursor on the first label, C1, with its part already in the boxes.
  EXPECT_EQ(f->T[1]->text(), QStringLiteral("C1")) << "the first row is shown";
  EXPECT_EQ(f->T[8]->text(), QStringLiteral("P1"));
  EXPECT_EQ(f->T[9]->text(), QStringLiteral("VALVULA"));
  EXPECT_TRUE(f->gqr->isEnabled());

  // Yes without the right to delete leaves the rows alone.
  gera(ui::vbYes, QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  // The refusal stops the whole run: nothing was deleted and nothing generated either.
  EXPECT_EQ(etiquetas(), 2);

  ui::forms().unload(QStringLiteral("nr23"));
  direitos(true, true);
  abre(kOrdem);
  // Cleared after the form opened, and the QR item still ends up disabled: the address is looked
  // at when the labels are generated.
  common::instalacao().enderecoportal.clear();  // no portal: no QR text
  gera(ui::vbYes, QStringLiteral("Foram Geradas ..: 002 Etiquetas!"));
  EXPECT_EQ(etiquetas(), 2);
  EXPECT_FALSE(f->gqr->isEnabled());
}

// A correction typed into the part's name stays in the box until the cursor moves, and only then
// goes to the label row. The test takes that path without the right to change, with it, and with a
// box emptied by the form itself.
TEST_F(FormNr23, PartCorrectionsReachTheRowWhenTheCursorLeavesIt) {
  direitos(true, true, false);
  abre(kOrdem);
  gera(ui::vbYes, QStringLiteral("Foram Geradas ..: 002 Etiquetas!"));
  // Reads the stored row of C1, not the box, so it shows what was really written.
  const auto nomepeca = [this] {
    return key(QStringLiteral("BNC3"))
        .scalar(QStringLiteral("SELECT [NOME DA PEÇA1] FROM mestre2.PECAS WHERE CILINDRO = 'C1'"))
        .toString();
  };
  // Without the right to change, the correction is refused.
  f->T[9]->setFocus();
  f->T[9]->clear();
  h.type(QStringLiteral("T(9)"), QStringLiteral("valvula nova"));
  // The refusal comes when the cursor leaves the row, not while typing, so it is scripted just
  // before proxima.
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->proxima();
  EXPECT_EQ(nomepeca(), QStringLiteral("VALVULA"));
  // The cursor moves on all the same; the refused text is simply not stored.
  EXPECT_EQ(f->T[1]->text(), QStringLiteral("C2"));

  direitos(true, true, true);
  // The form is still open here, so the new rights have to be loaded by hand.
  security::carregapermissoes(QStringLiteral("nr23"));
  f->primeira();
  f->T[9]->setFocus();
  f->T[9]->clear();
  h.type(QStringLiteral("T(9)"), QStringLiteral("valvula 'nova'"));
  h.pressEnter();
  // The box puts the text in capitals and drops the quote marks: valvula 'nova' becomes VALVULA
  // NOVA.
  EXPECT_EQ(f->T[9]->text(), QStringLiteral("VALVULA NOVA"));
  f->proxima();
  EXPECT_EQ(nomepeca(), QStringLiteral("VALVULA NOVA"));

  // Activation empties the boxes and writes nothing into the row.
  f->primeira();
  // The box is now empty while the row still holds a name. Moving on must not take that emptiness
  // for a correction, or each return to the form would wipe a part's name.
  f->Form_Activate();
  EXPECT_TRUE(f->T[9]->text().isEmpty());
  f->proxima();
  EXPECT_EQ(nomepeca(), QStringLiteral("VALVULA NOVA"));
}

// Opening the panel creates the single row of garantia if there is none, and later openings reuse
// it. No order is needed for this, so abre is called without one.
TEST_F(FormNr23, TheWarrantyTextIsCreatedOnceAndKeptAsTyped) {
  direitos(true, true);
  abre();
  f->cadtex->trigger();
  EXPECT_TRUE(f->pan->isVisibleTo(f));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM garantia")), 1);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(f->Text1[i]->text().isEmpty());
  // The lines have their own limits: 38 characters for the first, 20 for the last.
  EXPECT_EQ(f->Text1[0]->maxLength(), 38);
  EXPECT_EQ(f->Text1[9]->maxLength(), 20);
  // Kept in small letters, unlike the part's name, which is put in capitals.
  f->Text1[0]->setText(QStringLiteral("garantia de um ano"));
  f->Text1[9]->setText(QStringLiteral("fim"));
  f->CommandXPFree2_Click();
  EXPECT_FALSE(f->pan->isVisibleTo(f));

  ui::forms().unload(QStringLiteral("nr23"));
  abre();
  f->cadtex->trigger();
  // Still one row after the second opening, and the lines never typed come back empty.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM garantia")), 1);
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("garantia de um ano"));
  EXPECT_EQ(f->Text1[9]->text(), QStringLiteral("fim"));
  EXPECT_TRUE(f->Text1[5]->text().isEmpty());

  // Without the right to save, nothing is stored.
  ui::forms().unload(QStringLiteral("nr23"));
  direitos(false, false);
  abre();
  f->cadtex->trigger();
  f->Text1[0]->setText(QStringLiteral("outro"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree2_Click();
  // Read from the table, because the box still shows the refused text.
  EXPECT_EQ(key(QStringLiteral("BNC6")).scalar(QStringLiteral("SELECT LINHA1 FROM garantia")).toString(),
            QStringLiteral("garantia de um ano"));
}

// The warranty text the form loaded writes only the lines its user
// changed: another station's change to another line is kept without a
// question; the same line changed both ways is asked about, and No shows
// it as stored.
TEST_F(FormNr23, TheWarrantyTextWritesOnlyTheLinesItsUserChanged) {
  direitos(true, true);
  const db::Connection& bnc6 = key(QStringLiteral("BNC6"));
  // The row exists before the panel opens, so the form loads this text instead of creating an
  // empty one.
  bnc6.execute(QStringLiteral("INSERT INTO garantia (LINHA1, LINHA2) VALUES ('UM ANO', 'LACRE')"));
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc6.execute(QString::fromUtf8(sql)); });
  };
  // Columns count from 1 and the boxes from 0: linha(1) reads LINHA1, which the form shows in
  // Text1[0].
  const auto linha = [&](int n) { return bnc6.scalar(QStringLiteral("SELECT LINHA%1 FROM garantia").arg(n)).toString(); };
  abre();
  f->cadtex->trigger();
  ASSERT_EQ(f->Text1[0]->text(), QStringLiteral("UM ANO"));

  // Changes the second line after the form loaded it as LACRE. The form's box still says LACRE,
  // and saving must not write that old text back.
  outraestacao("UPDATE garantia SET LINHA2 = 'SEM LACRE'");
  f->Text1[0]->setText(QStringLiteral("DOIS ANOS"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->pan->isVisibleTo(f));
  EXPECT_EQ(linha(1), QStringLiteral("DOIS ANOS"));
  EXPECT_EQ(linha(2), QStringLiteral("SEM LACRE"));

  // Opening the panel again loads the text as it now stands, DOIS ANOS and SEM LACRE. The other
  // station's change has to come after this, or there would be no conflict.
  f->cadtex->trigger();
  outraestacao("UPDATE garantia SET LINHA1 = 'TRES ANOS'");
  f->Text1[0]->setText(QStringLiteral("QUATRO ANOS"));
  // The question names the one line in conflict. No keeps TRES ANOS in the row and brings it into
  // the box in place of QUATRO ANOS.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: LINHA1."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linha(1), QStringLiteral("TRES ANOS"));
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("TRES ANOS"));
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("SEM LACRE"));
}

// Each of the ten items fills the shared print request and opens the print dialog. The test
// compares template, title and selection for each, then prints one label for real and tries the
// three buttons.
TEST_F(FormNr23, EachPrintItemHandsItsTemplateAndTitleToThePrintDialog) {
  direitos(true, true);
  abre();
  h.dialogs().expectMessage(QStringLiteral("Não há itens a imprimir!"));
  // With no label generated, the item for the current row and the item for all rows both refuse
  // with the same message, and no print dialog opens.
  f->atualon->trigger();  // no row yet
  h.dialogs().expectMessage(QStringLiteral("Não há itens a imprimir!"));
  f->prn1->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  f->T[0]->setText(kOrdem);
  gera(ui::vbYes, QStringLiteral("Foram Geradas ..: 002 Etiquetas!"));
  // Moves to C2, so the selection expected below cannot be met by a form that always takes the
  // first label.
  f->proxima();
  const QString atual = QStringLiteral("{PECAS.NUMERO FABRICANTE} = 'F-C2'");
  // The last field tells whether the item prints only the current label. Two items may share a
  // template and differ in that alone: atualon and alsep1 both use etiq2x6, but only atualon sets
  // a selection.
  const struct {
    QAction* item;
    const char* modelo;
    const char* titulo;
    bool atual;
  } casos[] = {
      {f->prn1, "etiqcili", "Relatório de Etiqueta nr23", false},
      {f->qrc, "etiqciliQR", "Relatório de Etiqueta nr23", false},
      {f->validade, "valida", "Etiqueta de Validade", false},
      {f->ncil, "valida1", "Relatório de Etiqueta de Validade", false},
      {f->atualon, "etiq2x6", "Relatorio Etiqueta Código de Barras", true},
      {f->alsep1, "etiq2x6", "Relatorio Etiqueta Código de Barras", false},
      {f->codatua, "GARANTIA", "Relatorio Etiqueta Código de Barras", true},
      {f->allsep, "garantia", "Relatorio Etiqueta Código de Barras", false},
      {f->sauqr, "GARANTIAQR", "Relatório Etiqueta Código Qr", true},
      {f->tdqr, "garantiaqr", "Relatório Etiqueta Código Qr", false},
  };
  for (const auto& c : casos) {
    // A leftover is planted in the shared request before each print. It must be gone afterwards,
    // or one print's settings would leak into the next.
    common::relatorio().formula1 = QStringLiteral("resto");
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    c.item->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.modelo;
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromUtf8(c.modelo));
    EXPECT_EQ(r.titulorelatorio, QString::fromUtf8(c.titulo));
    EXPECT_EQ(r.formulaselecao, c.atual ? atual : QString()) << c.modelo;
    EXPECT_TRUE(r.formula1.isEmpty()) << "the request was cleared first";
    // The name must also lead to an existing template, whether it is written in capitals or not:
    // GARANTIA and garantia both have to be found.
    EXPECT_FALSE(report::findTemplate(r.nomerelatorio, report::templateFolders()).isEmpty()) << c.modelo;
  }
  // The current row's print selects its label alone.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  // The last item in the table left no selection in the request, so the filter on C2 has to come
  // from this call.
  f->atualon->trigger();
  const QString texto = impresso();
  EXPECT_TRUE(texto.contains(QStringLiteral("Cilindro: C2"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("Cilindro: C1")));
  // The frame's buttons repeat three items.
  for (const auto& [botao, modelo] : {std::pair{"CommandXPFree3", "etiqcili"}, {"CommandXPFree4", "garantia"},
                                      {"CommandXPFree5", "etiqciliQR"}}) {
    // The name is compared exactly: garantia in small letters is what the item for all labels
    // hands over, while GARANTIA belongs to the current one.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    h.click(QString::fromLatin1(botao));
    EXPECT_EQ(common::relatorio().nomerelatorio, QString::fromLatin1(modelo));
  }
}

}  // namespace
