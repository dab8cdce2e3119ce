// The note form's frame: the closing tabs and their walk, the purpose and
// the money format, the slips, the client panel and the closing.

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include "common/installation.h"
#include "pedidos_fixture.h"
#include "platform/db/data_control.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"

namespace testpedidos {
namespace {

using Moldura = Nota;

// Checks how the note form behaves as a window: where its controls sit, where the tab buttons
// lead, and what its purposes, slips, client panel, clearing and closing leave in the widgets, the
// shared state and the audit table. Each test starts from the form the fixture opened on kind 3,
// then either clicks a control by name through the harness or calls the handler itself. Messages
// and modals are scripted before the action that raises them. Placement checks go through dentro,
// which answers false on a null pointer, so a control that isn't found fails an expectation
// instead of crashing.
bool dentro(const QWidget* w, const QWidget* quadro) { return w && quadro && quadro->isAncestorOf(w); }

TEST_F(Moldura, TheSixClosingTabsHoldTheirFramesInsideFinalizacaoDaNota) {
  auto* tabs = f->control<QTabWidget>(QStringLiteral("SSTab1"));
  ASSERT_EQ(tabs, f->SSTab1);
  auto* fim = f->control<QGroupBox>(QStringLiteral("GroupXPFree3"));
  ASSERT_NE(fim, nullptr);
  EXPECT_EQ(fim->title(), QStringLiteral("Finalização da Nota"));
  EXPECT_TRUE(dentro(tabs, fim));
  const struct {
    const char* legenda;
    const char* quadro;  // "" for the import page
  } abas[] = {{"Calculo do Imposto e Salvar", "Frame3D2(0)"}, {"Dados do Transportador", "GroupXPFree7"},
              {"Forma de Pagamento", "GroupXPFree1(0)"},      {"Dados do Final da Nota", "Frame3D2(1)"},
              {"Dados Adicionais/Descontos", "GroupXPFree2(0)"}, {"Declaração de Importação", ""}};
  // Stops the test here if a page is missing, because the loop below dereferences tabs->widget(i),
  // which is null for an index out of range.
  ASSERT_EQ(tabs->count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(abas[i].legenda)) << i;
    // The import page has no frame name to compare, so an empty name skips this check; the page is
    // recognised by Check4 lying inside it instead.
    if (*abas[i].quadro) {
      EXPECT_EQ(tabs->widget(i)->objectName(), QString::fromLatin1(abas[i].quadro)) << i;
    }
  }
  EXPECT_TRUE(dentro(f->Check4, tabs->widget(5)));
  // The frames inside the pages, and what sits where.
  const struct {
    const char* controle;
    const char* quadro;
  } lugares[] = {{"CM", "Frame3D2(0)"},       {"Frame3", "Frame3D2(0)"},     {"grs", "Frame3D2(0)"},
                 {"t(6)", "GroupXPFree7"},    {"PR(0)", "GroupXPFree7"},     {"PR(1)", "GroupXPFree7"},
                 {"t(12)", "GroupXPFree1(0)"}, {"proxp", "GroupXPFree1(0)"}, {"Frame3D7", "Frame3D2(1)"},
                 {"Frame3D4", "Frame3D2(1)"}, {"t(28)", "Frame3D2(1)"},      {"PR(2)", "Frame3D2(1)"},
                 {"PR(3)", "Frame3D2(1)"},    {"Frame5", "GroupXPFree2(0)"}, {"Frame7", "GroupXPFree2(0)"},
                 {"t(41)", "Frame5"},         {"t(61)", "Frame5"},           {"Combo15", "Frame5"},
                 {"t(17)", "GroupXPFree2(0)"}, {"PR(4)", "GroupXPFree2(0)"}, {"PR(5)", "GroupXPFree2(0)"},
                 {"t(16)", "Frame3D4"},       {"Combo2", "Frame2"},          {"cbws", "Frame2"},
                 {"Option4", "Frame4"},       {"Option5", "Frame4"},         {"Combo8", "Gr8"},
                 {"Combo9", "Gr8"},           {"grd(0)", "PAN0"},            {"t(49)", "Frame1"},
                 {"Combo1", "PAN0"},          {"CommandXPFree9", "PAN0"},    {"CheckboxXPFree3", "Frame3D1"},
                 {"Label14(35)", "Frame3"},   {"Label14(37)", "Frame3"},     {"idanfe", "grs"},
                 {"CommandXPFree33", "grs"},  {"t(43)", "vbact"},            {"Text13(0)", "vbActiveContainer6"},
                 {"PAN0", "gr"},              {"GroupXPFree3", "gr"},        {"GroupXPFree4", "gr"}};
  // Ancestry counts at any depth, so t(41) may be listed under Frame5 while Frame5 itself is
  // listed under GroupXPFree2(0). Moving a frame with its contents breaks only the frame's own
  // entry.
  for (const auto& c : lugares)
    EXPECT_TRUE(dentro(f->control(QString::fromLatin1(c.controle)), f->control(QString::fromLatin1(c.quadro))))
        << c.controle << " in " << c.quadro;
  // The remarks buttons: one pair beside the note's remarks, the other under the service description.
  for (QPushButton* b : {f->CommandXPFree20, f->CommandXPFree21}) EXPECT_EQ(b->parentWidget(), f->Frame3D4);
  // The direct parent is compared here, which is stricter than dentro: a pair nested in a further
  // frame would fail.
  for (QPushButton* b : {f->CommandXPFree23, f->CommandXPFree24}) EXPECT_EQ(b->parentWidget(), f->PAN0);
  EXPECT_EQ(f->Frame3D4->title(), QStringLiteral("Obs"));
  EXPECT_EQ(f->Frame3D1->title(), QStringLiteral("Lançar Produtos"));
}

TEST_F(Moldura, TheItemGridShowsTheWorkingItemsOfNoNoteUnderItsThirtyCaptions) {
  // The row has the kind the form is open on and the company in hand, so an empty grid after the
  // refresh shows that such a row isn't listed until the form is working on its note.
  key(QStringLiteral("BNC1")).execute(
      QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, cnpj) VALUES ('000001', 3, ?)"),
      {common::empresa().cnpjempresa});
  // The row above went in through BNC1. If the grid read another connection, its zero rows would
  // prove nothing.
  EXPECT_EQ(f->Movimentos->connectionKey(), QStringLiteral("BNC1"));
  f->Movimentos->refresh();
  ui::DataGrid* grade = f->grd[0];
  EXPECT_EQ(grade->model()->rowCount(), 0);
  const char* legendas[] = {"NUMERO NOTA", "Item",     "Descrição", "ST",      "UN",        "Quant",   "Unitário", "Lote",
                            "B",           "Imposto",  "B",         "CODIGO PEDIDO", "valoricms", "Cest", "NCM",   "CFOP",
                            "L Pedido",    "DEVOLVIDO", "id",       "servico", "total",     "tipo",    "Desc",     "bcipi",
                            "alicipi",     "valoripi", "impNcm",    "ValNCM",  "Original",  "DescGLB"};
  // The captions are matched by position, so a column inserted in the middle shifts the later ones
  // and fails them too.
  ASSERT_EQ(grade->model()->columnCount(), 30);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(grade->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8(legendas[i])) << i;
  // Caption and field are separate things: column 6 is headed "Unitário" but reads VALOR UNITÁRIO.
  EXPECT_EQ(grade->fieldOf(6).compare(QStringLiteral("VALOR UNITÁRIO"), Qt::CaseInsensitive), 0);
}

// Where each button of the walk leads, for the kinds with a carrier (series
// U and NF-e) and the others.
TEST_F(Moldura, TheWalkThroughTheTabsFollowsTheNotesKind) {
  // The tab index counts from 0, in the order the first test fixes; foco is the control that must
  // hold the focus on arrival.
  struct Destino {
    int aba;
    const char* foco;
  };
  // For example, PR(5) pressed on tab 4 goes back to the carrier on tab 1 for kinds 1 and 3, but
  // to payment on tab 2 for kinds 2, 4 and 5, which skip the carrier.
  const struct {
    const char* botao;
    int de;
    Destino comtransporte, outros;
  } casos[] = {
      {"proxp", 2, {1, "t(6)"}, {4, "t(17)"}}, {"PR(0)", 1, {2, "t(12)"}, {2, "t(12)"}},
      {"PR(1)", 1, {4, "t(17)"}, {4, "t(17)"}}, {"PR(2)", 3, {0, "CM"}, {0, "CM"}},
      {"PR(3)", 3, {4, "t(17)"}, {0, "CM"}},   {"PR(4)", 4, {3, "t(28)"}, {3, "t(28)"}},
      {"PR(5)", 4, {1, "t(6)"}, {2, "t(12)"}},
  };
  for (int tipo = 1; tipo <= 5; ++tipo) {
    // Only the shared kind changes while the same form stays open, so the buttons have to read it
    // at each press. A kind remembered from the opening would send every case the way of kind 3.
    s.tiponota = qint16(tipo);
    for (const auto& c : casos) {
      const Destino& d = tipo == 1 || tipo == 3 ? c.comtransporte : c.outros;
      // The previous press left the form on another tab, so each case sets its own starting point.
      f->SSTab1->setCurrentIndex(c.de);
      h.click(QString::fromLatin1(c.botao));
      EXPECT_EQ(f->SSTab1->currentIndex(), d.aba) << c.botao << " kind " << tipo;
      EXPECT_EQ(h.focusedName(), QString::fromLatin1(d.foco)) << c.botao << " kind " << tipo;
    }
  }
}

TEST_F(Moldura, ThePaymentTabFocusesTheDatesWhileTheDaysAreNotTypedAndAHiddenEndOfNoteStopsTheWalk) {
  // Dates mode: the days read-only, the due dates typed.
  f->t[12]->setReadOnly(true);
  // PR(0) is the button that ends on t(12) in the walk above; with the days read-only and the
  // dates editable, the same button has to choose t(70).
  f->t[70]->setReadOnly(false);
  f->SSTab1->setCurrentIndex(1);
  f->PR_Click(0);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(70)"));

  // Hiding a tab in a QTabWidget keeps the indexes of the others, so 4 is still the additional
  // data page. PR(4) would normally lead from there to tab 3 and now has to stay put.
  f->SSTab1->setTabVisible(3, false);
  f->SSTab1->setCurrentIndex(4);
  f->PR_Click(4);
  EXPECT_EQ(f->SSTab1->currentIndex(), 4);
}

TEST_F(Moldura, TheAdditionalDataTabNamesTheNoteReferredToByKind) {
  const struct {
    int tipo;
    const char* legenda;
    bool chave;  // t(61) stays
  } casos[] = {{3, "NFe Referencia (em caso de Nota fiscal complementar):", true},
               {4, "NFSe Substituida:", false},
               {1, "", true}};
  for (const auto& c : casos) {
    // abre sets the shared kind before it builds the form, so a new form per case covers both what
    // is decided at opening and what is decided on reaching tab 4.
    f->close();
    abre(c.tipo);
    f->SSTab1->setCurrentIndex(4);
    EXPECT_EQ(f->Frame5->title(), QString::fromUtf8(c.legenda)) << c.tipo;
    // isHidden reads the widget's own flag, whereas isVisible would also depend on its parents
    // being shown.
    EXPECT_EQ(f->t[61]->isHidden(), !c.chave) << c.tipo;
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(17)")) << c.tipo;
  }
}

TEST_F(Moldura, EachPurposeOpensWhatItsNoteNeeds) {
  const struct {
    int indice;
    bool referencia;  // Frame5 shown
    bool totais;      // m(5) and m(29) editable
    const char* natureza;
  } casos[] = {{0, false, false, "5102"},
               {1, true, true, "5102"},
               {2, false, false, "999 - Estorno de NF-e não cancelada no prazo legal"},
               {3, true, false, "5102"}};
  for (const auto& c : casos) {
    {
      // Going to -1 with signals blocked runs no purpose rule, and it makes the later
      // setCurrentIndex a real change, so the signal fires even for the index the box already had.
      const QSignalBlocker calado(f->Combo7);
      f->Combo7->setCurrentIndex(-1);
    }
    // Back to the closed state each time, so that what is open afterwards comes from this purpose
    // and not from the case before.
    f->Frame5->hide();
    for (int i : {5, 29}) f->m[i]->setEnabled(false);
    // The nature is put in silently so that its own change handler doesn't run; only purpose index
    // 2 may then replace 5102.
    f->t[29]->blockSignals(true);
    f->t[29]->setText(QStringLiteral("5102"));
    f->t[29]->blockSignals(false);
    f->Combo7->setCurrentIndex(c.indice);
    EXPECT_EQ(!f->Frame5->isHidden(), c.referencia) << c.indice;
    EXPECT_EQ(f->m[5]->isEnabled() && f->m[29]->isEnabled(), c.totais) << c.indice;
    EXPECT_EQ(f->t[29]->text(), QString::fromUtf8(c.natureza)) << c.indice;
  }
  // The list's numbering starts at 1 while the index starts at 0, so index 3 is the entry that
  // begins with 4.
  EXPECT_EQ(f->Combo7->itemText(3), QStringLiteral("4-Devolução de mercadoria"));
}

TEST_F(Moldura, FiveDecimalsSwitchTheMoneyFormat) {
  f->CheckboxXPFree3->setChecked(true);
  EXPECT_EQ(f->estado.formatovalor, QStringLiteral("###,###.####"));
  // The format is kept in the form's state, so unticking has to write the two-decimal one back.
  f->CheckboxXPFree3->setChecked(false);
  EXPECT_EQ(f->estado.formatovalor, QStringLiteral("###,##0.00"));
}

// A form of another area as the note form finds it: its two range boxes.
struct Faixa : ui::FormBase {
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  // The name is a parameter so that one type can stand in for both contfaixa and brow.
  explicit Faixa(const QString& nome) : ui::FormBase(nome) {
    ui::FormBuilder b(*this);
    for (int i = 0; i < 2; ++i) b.add(t, i);
    // The two pointers are declared below with nullptr initialisers, but those run before the
    // constructor body, so the values stored here last.
    b.buttons(nullptr, this, {{extrair, "CommandXPFree1", "Extrair os Dados"}});
    quadro = b.add<QGroupBox>(QStringLiteral("Frame1"));
    // The frame starts hidden and the button starts shown, the opposite of what the slip page test
    // expects, so that test can see the note form change both.
    quadro->hide();
  }
  QPushButton* extrair = nullptr;
  QGroupBox* quadro = nullptr;
};

TEST_F(Moldura, BoletosOpensTheSlipsOnTheNotesRangeAndClosesTheNote) {
  // Without the slip form the user is told and the note stays.
  h.dialogs().expectMessage(QStringLiteral("Esta tela ainda não está disponível: Boletos"));
  f->t[11]->setText(QStringLiteral("123"));
  h.click(QStringLiteral("bol"));
  EXPECT_TRUE(f->isVisible());

  // Registering the form is the only thing that differs between the two presses of the same
  // button.
  ui::forms().registerForm(QStringLiteral("contfaixa"), [] { return std::make_unique<Faixa>(QStringLiteral("contfaixa")); });
  // The press may delete the note as well as close it. A QPointer turns null on deletion, so the
  // last check can accept either outcome.
  QPointer<fiscal::pedidos> nota = f;
  h.click(QStringLiteral("bol"));
  auto* faixa = static_cast<Faixa*>(ui::forms().loaded(QStringLiteral("contfaixa")));
  ASSERT_NE(faixa, nullptr);
  // The range is built from the note number alone: 123 gives 123/1 in the first box and 123/4 in
  // the second.
  EXPECT_EQ(faixa->t[0]->text(), QStringLiteral("123/1"));
  EXPECT_EQ(faixa->t[1]->text(), QStringLiteral("123/4"));
  EXPECT_TRUE(!nota || !nota->isVisible());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Moldura, TheSlipsOfTheNoteOpenOnTheSlipServicesPage) {
  // The setting holds the bare host; the scheme, the path and the query are added by the form.
  common::instalacao().siteboletopadrao = QStringLiteral("boletos.exemplo.com.br");
  ui::forms().registerForm(QStringLiteral("brow"), [] { return std::make_unique<Faixa>(QStringLiteral("brow")); });
  f->t[11]->setText(QStringLiteral("123"));
  h.dialogs().expectModal(QStringLiteral("brow")).then([](ui::FormBase& form) {
    auto& brow = static_cast<Faixa&>(form);
    EXPECT_EQ(brow.windowTitle(), QStringLiteral("Imprimir Boletos"));
    EXPECT_TRUE(brow.extrair->isHidden());
    EXPECT_FALSE(brow.quadro->isHidden());
  });
  f->CommandXPFree19->click();
  // value(0) gives an empty string when no routine was started, so the test fails here instead of
  // reading past the list.
  EXPECT_EQ(iniciadas.value(0), QStringLiteral("registraboletos 123"));
  // The slash of the CNPJ is escaped as %2F because it stands inside a query value; dots and
  // hyphen pass unchanged.
  EXPECT_EQ(s.caminhoarquivo, QStringLiteral("http://boletos.exemplo.com.br/boleto/boleto.asp?empresacnpj=11.111.111%2F0001-11&nota=123&bol=0"));
  EXPECT_EQ(s.textoaux, s.caminhoarquivo);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A registration that stops is told by the form, and no page opens.
TEST_F(Moldura, ASlipRegistrationThatStopsIsToldAndOpensNoPage) {
  common::instalacao().servidorremoto = QStringLiteral("127.0.0.1:1/central");
  common::instalacao().siteboletopadrao = QStringLiteral("boletos.exemplo.com.br");
  ui::forms().registerForm(QStringLiteral("brow"), [] { return std::make_unique<Faixa>(QStringLiteral("brow")); });
  // No note 999 exists in the fresh database, which is what makes the registration stop.
  f->t[11]->setText(QStringLiteral("999"));
  h.dialogs().expectMessage(QStringLiteral("Esta Nota Não Esta Salva!!(boleto)"));
  f->CommandXPFree19->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The address is still empty, so the form stopped before composing it; an unscripted brow is not
  // expected either.
  EXPECT_TRUE(s.caminhoarquivo.isEmpty());
  // The installation settings live outside the form and outlast it, so the remote server is taken
  // out again.
  common::instalacao().servidorremoto.clear();
}

TEST_F(Moldura, TheClientPanelHidesAfterNineTicksOrAtOnceUnderTheMouse) {
  // Panel, slider and timer are put back together, so each of the three ways of hiding starts from
  // the same count.
  const auto mostra = [this] {
    f->vbf->show();
    f->Slider1->setValue(1);
    f->Timer3->start();
  };
  mostra();
  // Ticks are called by hand instead of waited for. Eight leave the panel up; the ninth hides it
  // and stops the timer, about nine seconds at the interval checked below.
  for (int i = 1; i <= 8; ++i) f->Timer3_Timer();
  EXPECT_TRUE(f->vbf->isVisible());
  f->Timer3_Timer();
  EXPECT_FALSE(f->vbf->isVisible());
  EXPECT_FALSE(f->Timer3->isEnabled());
  EXPECT_EQ(f->Timer3->interval(), 1000);

  mostra();
  QMouseEvent movimento(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers at once, so the result can be read on the next line, and it needs no mouse
  // tracking on the panel.
  QApplication::sendEvent(f->vbf, &movimento);
  EXPECT_FALSE(f->vbf->isVisible());
  EXPECT_FALSE(f->Timer3->isEnabled());
  EXPECT_EQ(f->Slider1->value(), 1);

  mostra();
  f->CommandXPFree31->click();
  EXPECT_FALSE(f->vbf->isVisible());
}

TEST_F(Moldura, TheTransmissionPicturesTakeTurns) {
  EXPECT_EQ(f->Timer2->interval(), 300);
  EXPECT_TRUE(f->Image2->isHidden());
  // Two ticks make one full cycle: the first swaps Image1 for Image2, the second swaps them back.
  f->Timer2_Timer();
  EXPECT_FALSE(f->Image2->isHidden());
  EXPECT_TRUE(f->Image1->isHidden());
  f->Timer2_Timer();
  EXPECT_TRUE(f->Image2->isHidden());
  EXPECT_FALSE(f->Image1->isHidden());
}

TEST_F(Moldura, NovaNotaStartsAClearedNoteAndKeepsAValidDate) {
  // The clock stands at 15 March 2024, and each start, whether an earlier date, an empty box or an
  // impossible day, ends on that date.
  const struct {
    const char* emissao;
    const char* fica;
  } casos[] = {{"01/03/2024", "15/03/2024"}, {"", "15/03/2024"}, {"31/02/20", "15/03/2024"}};
  for (const auto& c : casos) {
    // Disabled first, so that finding them enabled afterwards shows the new note did it.
    for (QPushButton* b : {f->CommandXPFree10, f->CAncelarnf, f->CommandXPFree18}) b->setEnabled(false);
    f->t[1]->blockSignals(true);
    f->t[1]->setText(QString::fromLatin1(c.emissao));
    f->t[1]->blockSignals(false);
    f->t[13]->setText(QStringLiteral("5102"));
    f->t[11]->setText(QStringLiteral("000077"));
    f->novant->trigger();
    // The new note: the form cleared and the type's next number proposed.
    EXPECT_EQ(f->t[13]->text(), QString()) << c.emissao;
    // The proposal is 000001 and not 000078: it follows the saved notes, of which there are none,
    // and not the number left in the box. Its width comes from the six digits set in the fixture.
    EXPECT_EQ(f->t[11]->text(), QStringLiteral("000001")) << c.emissao;
    for (QPushButton* b : {f->CommandXPFree10, f->CAncelarnf, f->CommandXPFree18}) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(f->t[1]->text(), QString::fromLatin1(c.fica)) << c.emissao;
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  }
}

TEST_F(Moldura, ClosingAuditsTheExitUnderTheFormsCaption) {
  // The exit must leave exactly one row, under the form's caption and the logged user; the action
  // text is compared with its trailing space.
  f->closeForm();
  EXPECT_EQ(db::toInteger(key(QStringLiteral("logevento"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = ? AND formulario = ? AND usuario = ?"),
                                      {QStringLiteral("Saiu "), QStringLiteral("Emitir Nota"), QStringLiteral("ANA")})),
            1);
}

}  // namespace
}  // namespace testpedidos
