// The topic quote form's finishing work: the conditions shortcuts, the
// body and footer observation lines with their change rules and their copy
// into the header, the stacked panels, the header and footer texts, the
// menu bar, and the notes and withdrawal order opened from the quote.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/forms.h"
#include "sales/observacoes.h"
#include "sales/quote_state.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "quote_form_fixture.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using sales::avulsos2;

// The digits are client 00012, year 25 and number 001; the header and line rows written by the
// helpers use the same code, so the form finds them as its own.
const QString kCodigo = QStringLiteral("0001225001");

// Stands in for a form of another area: the note mode it loaded in, its
// code box t(0), and whether the focus left that box (which loads a record).
class Destino : public ui::FormBase {
 public:
  // The second box gives the focus somewhere to go: with `caixa` alone, a Tab could not leave it
  // and `deixou` would stay empty.
  explicit Destino(const QString& nome) : ui::FormBase(nome) {
    caixa = new QLineEdit(this);
    caixa->setObjectName(QStringLiteral("t(0)"));
    auto* outra = new QLineEdit(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(caixa);
    l->addWidget(outra);
    caixa->installEventFilter(this);
  }
  // The mode is copied during the load, so a caller that sets it only afterwards is caught; -1
  // means that the load never ran.
  void Form_Load() override { modocarregado = common::shared().tiponota; }
  // Returning false lets the event go on to the box, so watching it changes nothing in how the
  // focus behaves.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == caixa && e->type() == QEvent::FocusOut) deixou = caixa->text();
    return false;
  }
  QLineEdit* caixa = nullptr;
  int modocarregado = -1;
  QString deixou;  // the box's text when the focus left it
};

// The harness `h` opens the form and holds the scripted dialogs, and `f` is null until abre() has
// run. Rows written straight to the database after that reach the form's lists only once their
// data control is refreshed.
class Avulsos2Fluxo : public testsales::QuoteFormTest {
 protected:
  FormHarness h;
  avulsos2* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    // The date is fixed before a form opens, and its year agrees with the 25 in kCodigo, which
    // abre() checks.
    h.clock().setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 30)));
    instalaorcamento();
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("avulsos2"));
    // The setting holds the hash, while the tests type the plain word: "segredo" releases and
    // "errada" is refused.
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
  }

  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // The form on quote 0001225001 of client 00012 (year 25, number 001).
  void abre() {
    f = static_cast<avulsos2*>(&h.open(QStringLiteral("avulsos2")));
    f->Form_Activate();
    f->t[0]->setText(QStringLiteral("00012"));
    // A fatal assertion leaves only this helper, not the test that called it; if the code differs,
    // procli() is skipped and the test still goes on.
    ASSERT_EQ(f->codigo().value_or(QString()), kCodigo);
    f->procli();  // the lists on the quote
  }
  void cabecalho(const QString& codigo, const QVariant& condicoes, const QVariant& validade, const QVariant& prazo,
                 const QVariant& garantia, QDate emissao, const char* cliente = "00012") {
    // An empty QVariant is stored as a null column, which lets a case test a missing condition.
    // The null time makes the issue date midnight of that day.
    bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], CONDICOES, VALIDADE, "
                                  "[PRAZO ENTREGA], garantia, [DATADE EMISSAO]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, QString::fromLatin1(cliente), condicoes, validade, prazo, garantia, QDateTime(emissao, QTime())});
  }
  void linhas(const char* tabela, QStringList textos) {
    // A table name cannot be a bound parameter, so it is put into the statement, while the text
    // and the code are bound.
    for (const QString& t : textos)
      bnc7().execute(QStringLiteral("INSERT INTO [%1] (Observacao, orcamento) VALUES (?, ?)").arg(QString::fromLatin1(tabela)),
                     {t, kCodigo});
  }
  // This reads the form's own data control and not the table, so it shows what the form holds. It
  // moves the control's current row and leaves it past the end.
  QStringList lidas(db::DataControl* d) {
    QStringList r;
    db::RecordSet& rs = d->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) r << rs[QStringLiteral("Observacao")].text();
    return r;
  }
  void catalogo(const char* tabela, QStringList textos) {
    // Rows start unmarked, so a mark found later can only come from the catalogue form.
    for (const QString& t : textos)
      bnc7().execute(QStringLiteral("INSERT INTO [%1] (Observacao, incluir) VALUES (?, FALSE)").arg(QString::fromLatin1(tabela)),
                     {t});
  }
  // The catalogue opens; the user marks its first `quantas` texts and closes it.
  void marca(int quantas) {
    // The script is queued here and runs when the form opens its modal catalogue, after this
    // helper has returned; that is why `quantas` is captured by value.
    h.dialogs().expectModal(QStringLiteral("observacoes")).then([quantas](ui::FormBase& d) {
      auto& o = static_cast<sales::observacoes&>(d);
      for (int i = 0; i < quantas; ++i) {
        // Every pass goes back to the first row and steps down i rows, so it does not depend on
        // where the last double click left the grid. With quantas = 2, pass 0 marks the first row
        // and pass 1 steps once to the second.
        o.data1->recordset().moveFirst();
        for (int k = 0; k < i; ++k) o.data1->recordset().moveNext();
        o.DBGrid1_DblClick(0);
      }
      o.closeForm();
    });
  }
  void senha(const char* digitada) {
    // One call answers one password dialog, so a case that is asked twice queues two. The captured
    // pointer must still be valid when the dialog opens; the callers pass literals.
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  }
  // The order is payment, validity, delivery time and warranty, the same as the arguments of
  // cabecalho().
  QStringList condicoes() { return {f->t[1]->text(), f->t[11]->text(), f->t[12]->text(), f->t[13]->text()}; }
};

// --- Conditions ---------------------------------------------------------------------

TEST_F(Avulsos2Fluxo, TheShortcutsFillFourAndThreeFieldsAndExcludeEachOther) {
  cabecalho(QStringLiteral("0001224001"), QStringLiteral("A VISTA"), QStringLiteral("10 DIAS"), QStringLiteral("5 DIAS"),
            QStringLiteral("1 ANO"), QDate(2024, 1, 10));
  cabecalho(QStringLiteral("0001224002"), QStringLiteral("BOLETO 30"), QStringLiteral("15 DIAS"), QVariant(),
            QStringLiteral("2 ANOS"), QDate(2024, 6, 1));
  // This quote is newer than both of client 00012's, so a lookup by date alone, without the
  // client, would pick it and fail.
  cabecalho(QStringLiteral("0009925001"), QStringLiteral("OUTRO"), QStringLiteral("X"), QStringLiteral("X"),
            QStringLiteral("X"), QDate(2025, 1, 1), "00099");
  // The general conditions bring no warranty, and their observation text must not turn up in any
  // of the four fields.
  bnc7().execute(QStringLiteral("INSERT INTO [CONDICOES GERAIS] ([condicoes de pagamento], [validade da proposta], "
                                "[prazo de entrega], observacao) VALUES ('GERAL PAG', 'GERAL VAL', 'GERAL PRAZO', 'OBS')"));
  abre();
  const QStringList ultimas{QStringLiteral("BOLETO 30"), QStringLiteral("15 DIAS"), QString(), QStringLiteral("2 ANOS")};
  // The steps build on one another: each starts with the boxes and fields as the one before left
  // them, so their order matters. The member pointer names the box to change, and `ch` and
  // `gerais` are the expected states of both boxes afterwards.
  struct Passo {
    const char* nome;
    const char* cliente;
    QCheckBox* avulsos2::*caixa;
    bool marca;
    bool ch, gerais;
    QStringList campos;
  } passos[] = {
      // The last of the client's quotes by issue date; a null prazo is empty text.
      {"client's last", "00012", &avulsos2::ch, true, true, false, ultimas},
      // The general ones uncheck the client's (which empties all four first).
      {"general over client's", "00012", &avulsos2::Check3D2, true, false, true,
       {QStringLiteral("GERAL PAG"), QStringLiteral("GERAL VAL"), QStringLiteral("GERAL PRAZO"), QString()}},
      {"client's over general", "00012", &avulsos2::ch, true, true, false, ultimas},
      {"unticked", "00012", &avulsos2::ch, false, false, false, {QString(), QString(), QString(), QString()}},
      {"client without topic quotes", "00077", &avulsos2::ch, true, true, false, {QString(), QString(), QString(), QString()}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    // The client goes in before the box changes, so that the shortcut looks up this client and not
    // the one of the step before.
    f->t[0]->setText(QString::fromLatin1(p.cliente));
    (f->*p.caixa)->setChecked(p.marca);
    EXPECT_EQ(f->ch->isChecked(), p.ch);
    EXPECT_EQ(f->Check3D2->isChecked(), p.gerais);
    EXPECT_EQ(condicoes(), p.campos);
  }
  // The general ones alone leave the warranty as typed.
  f->ch->setChecked(false);
  // The warranty is typed after the client's box is unticked, because unticking empties all four
  // fields and would wipe it.
  f->t[13]->setText(QStringLiteral("MINHA"));
  f->Check3D2->setChecked(true);
  EXPECT_EQ(condicoes(), (QStringList{QStringLiteral("GERAL PAG"), QStringLiteral("GERAL VAL"), QStringLiteral("GERAL PRAZO"),
                                      QStringLiteral("MINHA")}));
  // Through the widget once.
  f->Check3D2->setChecked(false);
  // The last step left client 00077, who has no topic quotes, so the client is put back first.
  // Panel 0 is then brought forward so that the box can take a real click, near its left edge
  // where the tick mark is.
  f->t[0]->setText(QStringLiteral("00012"));
  f->OPCOES_CLICK(0);
  QTest::mouseClick(f->ch, Qt::LeftButton, {}, QPoint(4, f->ch->height() / 2));
  EXPECT_EQ(condicoes(), ultimas);
}

// --- Observation lines ----------------------------------------------------------------

TEST_F(Avulsos2Fluxo, TheBodyLineIsReplacedOnlyUnderTheChangeRule) {
  catalogo("observacoes corpo cadastro", {QStringLiteral("NOVA"), QStringLiteral("OUTRA")});
  // The two passwords guard different things: the first the deletion of the old line, the second
  // the opening of the catalogue. So "errada" then "segredo" opens the catalogue but keeps VELHA,
  // and since the body takes one line, NOVA is not added.
  struct Caso {
    const char* nome;
    bool bloqueio, fechado, guardado;
    int resposta;
    std::vector<const char*> senhas;  // the release passwords asked, in order
    bool catalogo;
    QStringList fica;
  } casos[] = {
      {"No keeps all", false, false, true, ui::vbNo, {}, false, {QStringLiteral("VELHA")}},
      {"free user", true, false, true, ui::vbYes, {}, true, {QStringLiteral("NOVA")}},
      // The catalogue opens for a free user even on a closed quote; nothing is
      // deleted, and a body that holds its line takes no other.
      {"free user, closed", true, true, true, ui::vbYes, {}, true, {QStringLiteral("VELHA")}},
      {"stored, password twice", false, false, true, ui::vbYes, {"segredo", "segredo"}, true, {QStringLiteral("NOVA")}},
      {"stored, refused twice", false, false, true, ui::vbYes, {"errada", "errada"}, false, {QStringLiteral("VELHA")}},
      {"stored, refused then given", false, false, true, ui::vbYes, {"errada", "segredo"}, true, {QStringLiteral("VELHA")}},
      // Not stored: nothing to release, so no deletion and the catalogue at once.
      {"not stored", false, false, false, ui::vbYes, {}, true, {QStringLiteral("VELHA")}},
      {"closed", false, true, true, ui::vbYes, {}, false, {QStringLiteral("VELHA")}},
  };
  abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Both tables are emptied for each case, so only `guardado` decides whether this quote has a
    // header row of its own.
    bnc7().execute(QStringLiteral("DELETE FROM [observacoes no corpo]"));
    bnc7().execute(QStringLiteral("DELETE FROM [orcamentos topicos]"));
    linhas("observacoes no corpo", {QStringLiteral("VELHA")});
    if (c.guardado) cabecalho(kCodigo, {}, {}, {}, {}, QDate(2025, 3, 1));
    // Another stored quote of the client, as the client's-last shortcut reads.
    cabecalho(QStringLiteral("0001224009"), {}, {}, {}, {}, QDate(2024, 3, 1));
    // Ticking runs the lookup that reads the other quote, and unticking empties the fields again.
    // Afterwards the "not stored" case must still be judged by kCodigo and not by the client's
    // other row.
    f->ch->setChecked(true);
    f->ch->setChecked(false);
    // True stands for the user who is asked for no password, as the "free user" rows show. Both
    // flags are shared state, so they are set anew for every case.
    security::usuario().bloqueioaplicativos = c.bloqueio;
    sales::estado().orcamentofechado = c.fechado;
    // The lines were changed by direct statements, so the control must read them again before the
    // click.
    f->data2->refresh();
    // The answers are queued before the click, because the modal dialogs open and close while the
    // click is still running.
    h.dialogs().expectQuestion(QStringLiteral("Para Trocar Esta Obs a Atual Será Excluida Ok?")).answer(c.resposta);
    for (const char* s : c.senhas) senha(s);
    if (c.catalogo) marca(1);
    f->CommandXPFree1_Click();
    // This fails if a queued password or catalogue was never asked for, so `senhas` and `catalogo`
    // also state that those dialogs must appear.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Mode 1 is the body and 0 the footer. It is set, and the quote's code handed over, even when
    // the user answers No.
    EXPECT_EQ(sales::estado().modoobservacao, 1);
    EXPECT_EQ(common::shared().linha, kCodigo);
    EXPECT_EQ(lidas(f->data2), c.fica);
  }
}

TEST_F(Avulsos2Fluxo, AFullFooterMustBeEmptiedFirstAndThreeLinesTakeOneMore) {
  catalogo("observacoes no rodape cadastro", {QStringLiteral("N1"), QStringLiteral("N2")});
  const QStringList quatro{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4")};
  // With three lines there is nothing to delete, so one password, for the catalogue, is enough.
  // With four lines a stored quote asks twice, and the second is asked even after the first was
  // refused.
  struct Caso {
    const char* nome;
    int existentes;
    bool bloqueio, fechado;
    int resposta;  // -1: no question
    const char* mensagem;
    std::vector<const char*> senhas;
    bool catalogo;
    QStringList fica;
  } casos[] = {
      {"three lines", 3, false, false, -1, nullptr, {"segredo"}, true, quatro},
      {"four, No", 4, false, false, ui::vbNo, "Então, Se Desejar Exclua pelo menos uma pra Poder Troca-la!", {}, false, quatro},
      {"four, closed", 4, true, true, ui::vbYes, "orçamento fechado não pode ser alterado!", {}, false, quatro},
      {"four, free user", 4, true, false, ui::vbYes, nullptr, {}, true, {QStringLiteral("N1"), QStringLiteral("N2")}},
      {"four, refused twice", 4, false, false, ui::vbYes, nullptr, {"errada", "errada"}, false, quatro},
      {"four, given", 4, false, false, ui::vbYes, nullptr, {"segredo", "segredo"}, true,
       {QStringLiteral("N1"), QStringLiteral("N2")}},
  };
  abre();
  // The header is stored once for all cases, as here the quote counts as stored throughout; only
  // the footer lines are rebuilt for each case.
  cabecalho(kCodigo, {}, {}, {}, {}, QDate(2025, 3, 1));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc7().execute(QStringLiteral("DELETE FROM [observacoes no rodape]"));
    // Three existing lines are R1 to R3 and four are the whole list.
    linhas("observacoes no rodape", quatro.mid(0, c.existentes));
    security::usuario().bloqueioaplicativos = c.bloqueio;
    sales::estado().orcamentofechado = c.fechado;
    f->data3->refresh();
    if (c.resposta >= 0)
      h.dialogs()
          .expectQuestion(QStringLiteral("Vc ja tem 4 Observações Deseja Excluir todas para colocar Novamente?"))
          .answer(c.resposta);
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    for (const char* s : c.senhas) senha(s);
    if (c.catalogo) marca(2);
    f->CommandXPFree2_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(sales::estado().modoobservacao, 0);
    // Two texts are marked but only one place is free, so the check asks for the three old lines
    // untouched and a total of four, without saying which marked text got in. `fica` is not
    // compared here.
    if (c.existentes == 3) {
      EXPECT_EQ(lidas(f->data3).mid(0, 3), quatro.mid(0, 3));
      EXPECT_EQ(lidas(f->data3).size(), 4);
    } else {
      EXPECT_EQ(lidas(f->data3), c.fica);
    }
    // Whatever was taken, the catalogue keeps no mark.
    EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [observacoes no rodape cadastro] WHERE incluir = TRUE"))
                  .toLongLong(),
              0);
  }
}

TEST_F(Avulsos2Fluxo, SavingCopiesTheBodyLineAndTheFirstFourFooterLinesInUpperCase) {
  abre();
  // There are more lines than the header has columns: two for one body column and six for four
  // footer columns, so "corpo dois", "r5" and "r6" must be left out. No control is refreshed here,
  // so the save has to find the lines itself.
  linhas("observacoes no corpo", {QStringLiteral("corpo um"), QStringLiteral("corpo dois")});
  linhas("observacoes no rodape", {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"), QStringLiteral("r4"),
                                   QStringLiteral("r5"), QStringLiteral("r6")});
  const char* colunas =
      "SELECT [OBSERVA CORPO], [OBSERVA RODAPE1], [OBSERVA RODAPE2], [OBSERVA RODAPE3], [OBSERVA RODAPE4] "
      "FROM [orcamentos topicos]";
  // The query has no filter and reads the first row only, which is enough because this test has a
  // single header, the one that salvartudo() writes.
  auto cabecalhos = [&] {
    db::RecordSet rs = bnc7().query(QString::fromLatin1(colunas));
    QStringList r;
    for (int i = 0; i < 5; ++i) r << rs[i].text();
    return r;
  };
  f->salvartudo();
  EXPECT_EQ(cabecalhos(), (QStringList{QStringLiteral("CORPO UM"), QStringLiteral("R1"), QStringLiteral("R2"),
                                       QStringLiteral("R3"), QStringLiteral("R4")}));
  bnc7().execute(QStringLiteral("DELETE FROM [observacoes no corpo]"));
  bnc7().execute(QStringLiteral("DELETE FROM [observacoes no rodape]"));
  // Called alone, without a full save, it must empty the columns whose lines are gone instead of
  // leaving the old texts there.
  f->ALTERAOBS();
  EXPECT_EQ(cabecalhos(), (QStringList{QString(), QString(), QString(), QString(), QString()}));
}

// --- Panels, texts, buttons and menus ----------------------------------------------------

TEST_F(Avulsos2Fluxo, ThePanelButtonsBringTheirPanelForwardWithItsFocus) {
  abre();
  // The steps run on one open form. Command1 and opcoes(0) come when panel 0 is already in front,
  // so they also show that the focus moves without a change of panel.
  struct Passo {
    const char* controle;
    int painel;
    const char* foco;  // nullptr: not looked at
  } passos[] = {{"opcoes(2)", 2, "t(3)"},      {"Command9", 1, nullptr}, {"Command6", 2, "t(3)"},
                {"opcoes(1)", 1, nullptr},     {"Command7", 0, "t(12)"}, {"Command1", 0, "t(12)"},
                {"Command5", 1, nullptr},      {"condic", 0, "t(12)"},   {"opcoes(0)", 0, "t(12)"}};
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.controle);
    // The focus is first parked on another control; otherwise a step that follows one with the
    // same target would pass without moving it.
    if (p.foco) f->MaskEdBox1->setFocus();
    h.click(QString::fromLatin1(p.controle));
    EXPECT_EQ(f->pansda->currentIndex(), p.painel);
    if (p.foco) {
      EXPECT_EQ(h.focusedName(), QString::fromLatin1(p.foco));
    }
  }
  // Panel 0 is already in front after the last step, so this checks that index 3 brings no other
  // one forward.
  f->OPCOES_CLICK(3);
  EXPECT_EQ(f->pansda->currentIndex(), 0);
}

TEST_F(Avulsos2Fluxo, TheHeaderAndFooterButtonsOpenAndSwitchTheFloatingText) {
  abre();
  // The two text buttons are reached from panel 2, and its layout must settle before the pointer
  // is moved over one of them.
  f->OPCOES_CLICK(2);
  h.settle();
  // Closed panel: pointing at "Rodapé" changes nothing.
  QTest::mouseMove(f->CommandXPFree5, QPoint(5, 5));
  h.settle();
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());

  h.click(QStringLiteral("CommandXPFree4"));
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  EXPECT_EQ(f->vbActiveContainer1->y(), 64);
  EXPECT_TRUE(f->RichTextBox1[0]->isVisible());
  EXPECT_FALSE(f->RichTextBox1[1]->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("RichTextBox1(0)"));

  // The panel opened at 64, so moving it to 70 shows whether switching the text puts it back in
  // its opening place.
  f->vbActiveContainer1->move(f->vbActiveContainer1->x(), 70);
  // The point is one pixel away from the earlier (5, 5), so that it counts as a movement over the
  // button.
  QTest::mouseMove(f->CommandXPFree5, QPoint(6, 6));
  h.settle();
  EXPECT_TRUE(f->RichTextBox1[1]->isVisible());
  EXPECT_FALSE(f->RichTextBox1[0]->isVisible());
  EXPECT_EQ(f->vbActiveContainer1->y(), 70);  // it keeps its place
  EXPECT_EQ(h.focusedName(), QStringLiteral("RichTextBox1(1)"));
}

TEST_F(Avulsos2Fluxo, AtualizarOnlySaysNotImplementedAndEachHelpButtonItsIndex) {
  QList<std::pair<int, QString>> ajudas;
  common::servicos().mostraajuda = [&](int botao, const QString& tela) { ajudas.append({botao, tela}); };
  abre();
  h.dialogs().expectQuestion(QStringLiteral("Não Implementado"));
  h.click(QStringLiteral("Command2"));
  // last() must not be called on an empty list, so the test stops here if no dialog was shown.
  ASSERT_FALSE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(h.dialogs().shown().last().title, QCoreApplication::applicationName());
  // "Conteúdo" and "&Localizar" show nothing (strict dialogs would fail).
  f->conteudo->trigger();
  f->loca->trigger();
  // Any help calls recorded up to here are dropped, so that the list compared below holds only the
  // four buttons clicked next, in their order.
  ajudas.clear();
  for (int i : {0, 6, 13, 28}) f->chelp[i]->click();
  EXPECT_EQ(ajudas, (QList<std::pair<int, QString>>{{0, f->windowTitle()},
                                                    {6, f->windowTitle()},
                                                    {13, f->windowTitle()},
                                                    {28, f->windowTitle()}}));
}

TEST_F(Avulsos2Fluxo, TheMenuBarReadsInItsOrder) {
  abre();
  // An entry reads as text, bar, shortcut, so one without a shortcut ends in the bar. actions()
  // also returns hidden entries, which get a suffix, as in "Cobe&rtura|F6 (hidden)". The menu is
  // found by its object name, which must exist.
  auto entradas = [](const char* menu, const avulsos2& form) {
    QStringList r;
    for (QAction* a : form.findChild<QMenu*>(QString::fromLatin1(menu))->actions())
      r << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->shortcut().toString()) +
               (a->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    return r;
  };
  EXPECT_EQ(entradas("opc", *f), (QStringList{QStringLiteral("&Salvar|F2"),
                                              QStringLiteral("&Cancelar Este Orçamento|F3"),
                                              QStringLiteral("Aprovação &Final|F4"),
                                              QStringLiteral("C&ondições de Pagamento|F5"),
                                              QStringLiteral("Cobe&rtura|F6 (hidden)"),
                                              QStringLiteral("Orçamento em &Branco|F7"),
                                              QStringLiteral("&Aprovar Orçamento|F8"),
                                              QStringLiteral("-"),
                                              QStringLiteral("Nota Fisca&l Serie U|Ctrl+F"),
                                              QStringLiteral("Nota Fiscal Serie A|"),
                                              QStringLiteral("Ordem de Retirada|Ctrl+O"),
                                              QStringLiteral("-"),
                                              QStringLiteral("Im&primir|Ctrl+P"),
                                              QStringLiteral("Imprimir &Envelope|Ctrl+E"),
                                              QStringLiteral("-"),
                                              QStringLiteral("Sa&ir|F12")}));
  EXPECT_EQ(entradas("Ajuda", *f),
            (QStringList{QStringLiteral("Conteúdo|F1"), QStringLiteral("&Localizar|Ctrl+L"), QStringLiteral("-"),
                         QStringLiteral("Sobre o Tarvendo(r)|Ctrl+N")}));
}

// --- Documents ---------------------------------------------------------------------------

class Avulsos2Documentos : public Avulsos2Fluxo {
 protected:
  void SetUp() override {
    Avulsos2Fluxo::SetUp();
    for (const char* nome : {"pedidos", "ordemretira", "cadastro", "avulsos"})
      ui::forms().registerForm(QString::fromLatin1(nome), [nome] { return std::make_unique<Destino>(QString::fromLatin1(nome)); });
    // Forms open active, as in the main window's area.
    ui::forms().setFreeFormHost([](ui::FormBase& form) {
      // A box reports the focus only while its window is active, so the host activates the form
      // and waits for that before the tests look at hasFocus().
      form.show();
      form.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    });
  }
  // The cast holds only for the four names registered as Destino; avulsos2 is looked up without
  // it. A form that is not loaded gives null.
  Destino* aberto(const char* nome) { return static_cast<Destino*>(ui::forms().loaded(QString::fromLatin1(nome))); }
  // These two forms are opened beforehand so that finding them closed afterwards proves that the
  // menu entry closed them.
  void vizinhos() {
    for (const char* nome : {"cadastro", "avulsos"}) ui::forms().get(QString::fromLatin1(nome));
  }
};

TEST_F(Avulsos2Documentos, TheNoteEntriesNeedTheSeriesURight) {
  // The user may open the note form but holds only the Serie A item. Both entries must still be
  // refused, the Serie A one included, because the right that counts for them is Serie U.
  testsupport::concede(QStringLiteral("pedidos"),
                       testsupport::Concessao().item(QStringLiteral("Notas Fiscais de Vendas Serie A")));
  abre();
  for (QAction* item : {f->nfi, f->natser}) {
    SCOPED_TRACE(item->objectName().toStdString());
    h.dialogs().expectMessage(QStringLiteral("Sem autorização para Emitir Notas Fiscais!\rContate o Administrador do Sistema."));
    item->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The refusal has to come before the note form is loaded, not after.
    EXPECT_EQ(aberto("pedidos"), nullptr);
  }
}

TEST_F(Avulsos2Documentos, TheNoteFormLoadsInItsSeriesWithTheQuoteAndTheTopicFormStays) {
  testsupport::concede(QStringLiteral("pedidos"),
                       testsupport::Concessao().item(QStringLiteral("Notas Fiscais de Vendas Serie U")));
  abre();
  struct Caso {
    QAction* avulsos2::*item;
    int modo;
  } casos[] = {{&avulsos2::nfi, 1}, {&avulsos2::natser, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    // The shared mode is cleared so that the value seen in the form was set by this entry and not
    // left over from the turn before.
    common::shared().tiponota = 0;
    vizinhos();
    (f->*c.item)->trigger();
    h.settle();
    Destino* nota = aberto("pedidos");
    ASSERT_NE(nota, nullptr);
    // The form copied this while loading, so it passes only if the entry sets the mode before it
    // opens the form.
    EXPECT_EQ(nota->modocarregado, c.modo);
    EXPECT_EQ(nota->caixa->text(), kCodigo);
    EXPECT_TRUE(nota->caixa->hasFocus());
    EXPECT_EQ(aberto("cadastro"), nullptr);
    EXPECT_EQ(aberto("avulsos"), nullptr);
    EXPECT_NE(ui::forms().loaded(QStringLiteral("avulsos2")), nullptr);
    // Without this the second entry would find the form already loaded, and the mode copied in its
    // Form_Load would still be 1.
    ui::forms().unload(QStringLiteral("pedidos"));
  }
}

TEST_F(Avulsos2Documentos, TheWithdrawalOrderOpensLoadedOnlyForAnApprovedQuote) {
  abre();
  // The right is checked before the approval: the quote is not approved yet either, but the
  // message is the one about the right.
  h.dialogs().expectMessage(
      QStringLiteral("Sem autorização para Emitir Ordems de Retirada!\rContate o Administrador do Sistema."));
  f->orderdere->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  testsupport::concede(QStringLiteral("ordemretira"), testsupport::Concessao().item(QStringLiteral("Ordens de Retirada")));
  // An order of the second line under the code is no approval.
  testsupport::umaordemdasegundalinha(kCodigo);
  // The neighbours are opened before the refused attempt and must still be there after it; the
  // same two forms are gone once the order really opens.
  vizinhos();
  h.dialogs().expectMessage(QStringLiteral("Este Orçamento Ainda Não Foi Aprovado. Aprove-o Primeiro!"));
  f->orderdere->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(aberto("ordemretira"), nullptr);
  EXPECT_NE(aberto("avulsos"), nullptr);

  // This order makes the quote approved, so the entry is now expected to go through with no
  // message at all.
  testsupport::umaordem(kCodigo);
  f->orderdere->trigger();
  h.settle();
  Destino* ordem = aberto("ordemretira");
  ASSERT_NE(ordem, nullptr);
  // `deixou` is checked instead of the box's text, since a code that was only filled in, with the
  // focus still in the box, would load nothing.
  EXPECT_EQ(ordem->deixou, kCodigo);  // the Tab left the box, which loads the order
  EXPECT_EQ(aberto("cadastro"), nullptr);
  EXPECT_EQ(aberto("avulsos"), nullptr);
  EXPECT_NE(ui::forms().loaded(QStringLiteral("avulsos2")), nullptr);
}

}  // namespace
