/*
 * Asks the user for a period and hands both dates over as texts in the shared datainicial and
 * datafinal. pegaperiodo builds the dialog, sets any presets and runs it modally; activation fills
 * in defaults, and each box is normalised through ajustadata when it loses focus. "OK" copies the
 * boxes into the shared fields and sets the modal result, which pegaperiodo checks before it reads
 * the fields back.
 */
#include "common/datainc.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/select_on_focus.h"

namespace common {
namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

// Lays the characters into the places "@" of the pattern, from the right;
// a place left over shows a space.
QString layOut(const QString& text, const QString& pattern) {
  QString out = pattern;
  qsizetype next = text.size() - 1;
  for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
    if (pattern[i] != u'@') continue;
    out[i] = next >= 0 ? text[next--] : QChar(u' ');
  }
  return out;
}

}  // namespace

std::optional<QString> ajustadata(QString& texto) {
  if (texto.isEmpty()) return std::nullopt;
  QString t = texto;
  t.remove(u'/').remove(u'-').remove(u'.').remove(u'\\');
  if (t.size() == 6) {
    bool digits = false;
    const int ano = t.right(2).toInt(&digits);
    // "150624" becomes 15/06/2024 and "150699" becomes 15/06/1999. A year part that is not a
    // number takes the 20 pattern and is left for the date test below to refuse.
    t = layOut(t, digits && ano >= 70 && ano <= 99 ? QStringLiteral("@@/@@/19@@") : QStringLiteral("@@/@@/20@@"));
  } else if (t.size() == 8) {
    t = layOut(t, QStringLiteral("@@/@@/@@@@"));
  }
  // Written before the test, so the caller's text changes even when the date is refused.
  texto = t;
  if (readDayMonthYear(t)) return t;
  exibemensagem(QStringLiteral("Data Inválida!"));
  return QString();
}

DATAINC::DATAINC() : ui::FormBase(QStringLiteral("DATAINC")) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle(QString());
  setFixedSize(300, 130);

  ui::FormBuilder b(*this);
  auto* painel = new QFrame(this);
  painel->setFrameShape(QFrame::Panel);
  auto* l1 = new QLabel(QStringLiteral("Data Inicial"), painel);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), painel);
  auto* l2 = new QLabel(QStringLiteral("Data final:"), painel);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), painel);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), painel);
  CommandXPFree1->setText(QStringLiteral("OK"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), painel);
  CommandXPFree2->setText(QStringLiteral("Cancelar"));
  for (QLineEdit* box : {Text1, Text2}) {
    // Ten characters are just enough for dd/mm/yyyy with its separators.
    box->setMaxLength(10);
    b.onGotFocus(box, [this, box] { Text_GotFocus(box); });
    b.onKeyPress(box, &DATAINC::Text_KeyPress);
    b.onLostFocus(box, [this, box] { Text_LostFocus(box); });
  }
  b.onClick(CommandXPFree1, &DATAINC::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &DATAINC::CommandXPFree2_Click);

  auto* grid = new QGridLayout(painel);
  grid->addWidget(l1, 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(l2, 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(CommandXPFree1, 2, 0);
  grid->addWidget(CommandXPFree2, 2, 1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(painel);

  // Relies on the fixed size set above, since rect() must already have its final size for the
  // dialog to be centred.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void DATAINC::Form_Activate() {
  setWindowTitle(QString());
  // Text1 alone decides: when it is empty both boxes are filled, with the last thirty days. On
  // 31/03/2024 that is 01/03/2024 to 31/03/2024.
  if (Text1->text().isEmpty()) {
    const QDate hoje = ui::clock().today();
    Text1->setText(hoje.addDays(-30).toString(kFormato));
    Text2->setText(hoje.toString(kFormato));
  }
  Text1->setFocus(Qt::OtherFocusReason);
}

void DATAINC::Text_GotFocus(QLineEdit* box) { ui::selectOnFocus(box, ui::FocusSelection::WholeText); }

void DATAINC::Text_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    // Enter acts as Tab, so moving on also triggers the normalising done on lost focus.
    enviatecla(ui::vbKeyTab, true);
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    CommandXPFree2_Click();
  }
}

void DATAINC::Text_LostFocus(QLineEdit* box) {
  QString texto = box->text();
  // An empty text and a refused date both leave the box empty, so the user sees either a
  // normalised date or nothing.
  box->setText(ajustadata(texto).value_or(QString()));
}

void DATAINC::CommandXPFree1_Click() {
  // The texts are copied unchecked; pegaperiodo decides afterwards whether both are dates, so "OK"
  // with an empty box makes it return false.
  shared().datainicial = Text1->text();
  shared().datafinal = Text2->text();
  setModalResult(Confirmado);
  closeForm();
}

void DATAINC::CommandXPFree2_Click() {
  shared().datainicial.clear();
  shared().datafinal.clear();
  closeForm();
}

bool pegaperiodo(const QString&, int, const std::optional<QString>& inicial, const std::optional<QString>& final) {
  auto dialogo = std::make_unique<DATAINC>();
  dialogo->load();
  // Presets go in before the modal run, so that activation finds Text1 filled and keeps its
  // defaults out.
  if (inicial) dialogo->Text1->setText(*inicial);
  if (final) dialogo->Text2->setText(*final);
  Shared& s = shared();
  // Covers ways of closing that do not pass through the cancel button; dates left by an earlier
  // call would otherwise be taken for this period.
  if (ui::dialogs().runModal(*dialogo) != DATAINC::Confirmado) {
    s.datainicial.clear();
    s.datafinal.clear();
  }
  return readDayMonthYear(s.datainicial) && readDayMonthYear(s.datafinal);
}

}  // namespace common
