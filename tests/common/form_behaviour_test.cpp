#include "common/form_behaviour.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

// A data-entry form wired as the program's forms are: Enter and the arrows
// move on through enviatecla and navegaseta.
class Entrada : public ui::FormBase {
 public:
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QComboBox* c1;
  QPushButton* ok;
  QList<int> alterados;

  Entrada() : ui::FormBase(QStringLiteral("entrada")) {
    ui::FormBuilder b(*this);
    for (int i = 0; i < 2; ++i) b.add(t, i)->setGeometry(10, 10 + 30 * i, 120, 24);
    c1 = b.add<QComboBox>(QStringLiteral("c1"));
    c1->addItems({QStringLiteral("KG"), QStringLiteral("LT"), QStringLiteral("UN")});
    c1->setGeometry(10, 70, 120, 24);
    ok = b.add<QPushButton>(QStringLiteral("ok"));
    ok->setGeometry(10, 100, 80, 24);
    b.onKeyPress(t, [](int, int& KeyAscii) {
      if (KeyAscii == ui::vbKeyReturn) common::enviatecla(ui::vbKeyTab, true);
    });
    b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
    b.onKeyDown(c1, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
    b.onChange(t, [this](int i) { alterados.append(i); });
    resize(200, 140);
  }
};

TEST(FormBehaviour, EnterAndBothArrowsMoveOnAfterTheKeyReachedItsControl) {
  FormHarness h;
  auto* f = new Entrada;
  h.open(f);
  h.type(QStringLiteral("t(0)"), QStringLiteral("12"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("12"));  // Enter typed nothing
  h.pressKey(Qt::Key_Up);
  EXPECT_EQ(h.focusedName(), QStringLiteral("c1"));  // the up arrow moves forward too
  h.pressKey(Qt::Key_Down);
  EXPECT_EQ(f->c1->currentIndex(), 1);  // the combo took the arrow before the focus left
  EXPECT_EQ(h.focusedName(), QStringLiteral("ok"));
  h.type(QStringLiteral("t(1)"), QString());
  h.pressKey(Qt::Key_Left);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));  // other keys stay
}

// One control of every kind limpatela knows, and some it leaves alone.
class Tela : public ui::FormBase {
 public:
  QGroupBox* gr;
  ui::FloatingPanel* pn;
  QLabel* rotulo;
  QLabel* figura;
  QTableView* grade;
  QLineEdit* texto;
  ui::MaskedEdit* semMascara;
  ui::MaskedEdit* mascara;      // a mask that takes 0
  ui::MaskedEdit* mascaraData;  // a mask that refuses it
  QPlainTextEdit* memo;
  QComboBox* cheia;
  QComboBox* vazia;
  QPushButton* botao;
  int alteracoes = 0;

  explicit Tela(const QString& nome) : ui::FormBase(nome) {
    ui::FormBuilder b(*this);
    gr = b.add<QGroupBox>(QStringLiteral("gr"));
    pn = b.add<ui::FloatingPanel>(QStringLiteral("pn"));
    rotulo = b.add<QLabel>(QStringLiteral("Label1"), gr);
    rotulo->setText(QStringLiteral("Código"));
    figura = b.add<QLabel>(QStringLiteral("Picture1"));
    QPixmap p(4, 4);
    p.fill(Qt::red);
    figura->setPixmap(p);
    grade = b.add<QTableView>(QStringLiteral("DataGrid1"));
    texto = b.add<QLineEdit>(QStringLiteral("t(0)"));
    texto->setText(QStringLiteral("abc"));
    b.onChange(texto, [this] { ++alteracoes; });
    semMascara = b.add<ui::MaskedEdit>(QStringLiteral("MaskEdBox1"));
    semMascara->setText(QStringLiteral("12,5"));
    mascara = b.add<ui::MaskedEdit>(QStringLiteral("M(0)"));
    mascara->setMask(QStringLiteral("9999"));
    mascara->setText(QStringLiteral("12"));
    mascaraData = b.add<ui::MaskedEdit>(QStringLiteral("M(1)"));
    mascaraData->setMask(QStringLiteral("##/##/####"));
    mascaraData->setText(QStringLiteral("01022024"));
    memo = b.add<QPlainTextEdit>(QStringLiteral("t(1)"));
    memo->setPlainText(QStringLiteral("linhas"));
    cheia = b.add<QComboBox>(QStringLiteral("c1"));
    cheia->addItems({QStringLiteral("KG"), QStringLiteral("LT")});
    cheia->setCurrentIndex(1);
    vazia = b.add<QComboBox>(QStringLiteral("C"));
    botao = b.add<QPushButton>(QStringLiteral("Command1"));
  }
};

bool pintado(const QWidget& w, QPalette::ColorRole papel = QPalette::Window) {
  return w.autoFillBackground() && w.palette().color(papel) == common::corpadrao;
}

TEST(FormBehaviour, LimpatelaPaintsAndClearsEachKindOfControl) {
  testsupport::resetProgramState();
  common::shared().limpezatexto = QStringLiteral("sobra");
  Tela f(QStringLiteral("cadastro"));
  common::limpatela(f);

  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(239, 235, 222));
  EXPECT_TRUE(pintado(*f.gr));
  EXPECT_TRUE(pintado(*f.pn));
  EXPECT_EQ(f.pn->frameShape(), QFrame::NoFrame);  // a floating panel loses its border
  EXPECT_TRUE(pintado(*f.rotulo));
  EXPECT_FALSE(pintado(*f.figura));
  EXPECT_TRUE(pintado(*f.grade, QPalette::Base));
  EXPECT_FALSE(pintado(*f.botao));
  EXPECT_FALSE(pintado(*f.texto));

  EXPECT_EQ(f.texto->text(), QString());
  EXPECT_EQ(f.alteracoes, 1);  // clearing ran the change handler
  EXPECT_EQ(f.semMascara->text(), QStringLiteral("0"));
  EXPECT_EQ(f.mascara->text(), QStringLiteral("0___"));
  EXPECT_EQ(f.mascaraData->text(), QStringLiteral("01/02/2024"));  // the mask refuses 0
  EXPECT_EQ(f.memo->toPlainText(), QString());
  EXPECT_EQ(f.cheia->currentIndex(), 0);
  EXPECT_EQ(f.vazia->currentIndex(), -1);

  EXPECT_EQ(common::shared().limpezatexto, QString());
  EXPECT_EQ(common::shared().indiceaux, f.controls().size());

  // Painting again changes nothing a second time.
  common::limpatela(f);
  EXPECT_EQ(f.alteracoes, 1);
}

TEST(FormBehaviour, LimpatelaLeavesTheLabelsOfTheIdentificationSheetAlone) {
  Tela f(QStringLiteral("identifica"));
  common::limpatela(f);
  EXPECT_FALSE(pintado(*f.rotulo));
  EXPECT_TRUE(pintado(*f.gr));
  EXPECT_TRUE(pintado(*f.grade, QPalette::Base));

  ui::FormBase vazio(QStringLiteral("vazio"));
  common::shared().indiceaux = 7;
  common::limpatela(vazio);
  EXPECT_EQ(vazio.palette().color(QPalette::Window), common::corpadrao);
  EXPECT_EQ(common::shared().indiceaux, 0);
}

// The controls of a note header in the order they were made: the text box
// at position 3, the combo box at 10, a picture at 6.
class Cabecalho : public ui::FormBase {
 public:
  QCheckBox* marca;
  QRadioButton* opcao;
  QLineEdit* texto;
  QLabel* figura;
  QComboBox* lista;

  Cabecalho() : ui::FormBase(QStringLiteral("cabecalho")) {
    ui::FormBuilder b(*this);
    b.add<QLabel>(QStringLiteral("Label1"))->setText(QStringLiteral("Nota"));
    marca = b.add<QCheckBox>(QStringLiteral("Check1"));
    marca->setChecked(true);
    opcao = b.add<QRadioButton>(QStringLiteral("op(0)"));
    opcao->setChecked(true);
    texto = b.add<QLineEdit>(QStringLiteral("t(0)"));
    texto->setText(QStringLiteral("000123"));
    b.add<QPushButton>(QStringLiteral("Command1"));
    b.add<QGroupBox>(QStringLiteral("Frame1"));
    figura = b.add<QLabel>(QStringLiteral("Picture1"));
    QPixmap p(4, 4);
    p.fill(Qt::red);
    figura->setPixmap(p);
    b.add<QLabel>(QStringLiteral("Label2"));
    b.add<QCheckBox>(QStringLiteral("Check2"));
    b.add<QTableView>(QStringLiteral("grd(0)"));
    lista = b.add<QComboBox>(QStringLiteral("Combo1"));
    lista->addItems({QStringLiteral("001"), QStringLiteral("002")});
    lista->setCurrentIndex(1);
  }
};

TEST(FormBehaviour, LimpacontrolesClearsTheEntryControlsAndListsTheirPositions) {
  testsupport::resetProgramState();
  common::Shared& s = common::shared();
  s.limpezatexto = QStringLiteral("sobra");
  s.pedidobaixado = true;
  Cabecalho f;
  common::limpacontroles(f);
  EXPECT_EQ(s.limpezatexto, QStringLiteral("0310"));
  EXPECT_EQ(s.textoaux, QStringLiteral("10"));
  EXPECT_EQ(f.texto->text(), QString());
  EXPECT_EQ(f.lista->currentIndex(), 0);
  EXPECT_TRUE(f.figura->pixmap().isNull());  // emptied, not listed
  EXPECT_TRUE(f.marca->isChecked());
  EXPECT_TRUE(f.opcao->isChecked());
  EXPECT_FALSE(f.palette().color(QPalette::Window) == common::corpadrao);  // no colours
  EXPECT_FALSE(s.pedidobaixado);
  EXPECT_EQ(s.encontrado, 0);
  EXPECT_EQ(s.indiceaux, f.controls().size());

  ui::FormBase vazio(QStringLiteral("vazio"));
  common::limpacontroles(vazio);
  EXPECT_EQ(s.limpezatexto, QString());
  EXPECT_EQ(s.indiceaux, 0);
}

TEST(FormBehaviour, LimpacontrolesStopsAtAMaskThatRefusesZeroAndLeavesTheRest) {
  testsupport::resetProgramState();
  Tela f(QStringLiteral("cadastro"));
  try {
    common::limpacontroles(f);
    ADD_FAILURE() << "the date mask takes no 0";
  } catch (const platform::NumberedError& e) {
    EXPECT_EQ(e.number(), 380);
  }
  // t(0) at 5, the boxes at 6 and 7 cleared; the date box at 8 stops it.
  EXPECT_EQ(common::shared().limpezatexto, QStringLiteral("050607"));
  EXPECT_EQ(f.texto->text(), QString());
  EXPECT_EQ(f.semMascara->text(), QStringLiteral("0"));
  EXPECT_EQ(f.mascara->text(), QStringLiteral("0___"));
  EXPECT_EQ(f.mascaraData->text(), QStringLiteral("01/02/2024"));
  EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("linhas"));
  EXPECT_EQ(f.cheia->currentIndex(), 1);

  // Once the box takes 0 the pass goes through, an empty list left as it is.
  f.mascaraData->setMask(QString());
  common::limpacontroles(f);
  EXPECT_EQ(common::shared().limpezatexto, QStringLiteral("05060708091011"));
  EXPECT_EQ(f.mascaraData->text(), QStringLiteral("0"));
  EXPECT_EQ(f.memo->toPlainText(), QString());
  EXPECT_EQ(f.cheia->currentIndex(), 0);
  EXPECT_EQ(f.vazia->currentIndex(), -1);
  EXPECT_TRUE(f.figura->pixmap().isNull());
}

}  // namespace
