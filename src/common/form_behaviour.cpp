/*
 * Sends keys to the focused control and resets forms in two ways. limpatela colours the form, has
 * captions recorded and empties fields, passing over a control's failure; limpacontroles only
 * empties controls and lets an error stop it. Both walk the form's list of controls with a counter
 * kept in the shared state, where limpacontroles also notes the positions it cleared.
 */
#include "common/form_behaviour.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "common/folders.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_base.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"

namespace common {

void enviatecla(int tecla, bool pressionada) { ui::sendKey(tecla, pressionada); }

void navegaseta(int codigotecla) {
  if (codigotecla == ui::vbKeyUp || codigotecla == ui::vbKeyDown) enviatecla(ui::vbKeyTab, true);
}

namespace {

void paint(QWidget& w, QPalette::ColorRole role = QPalette::Window) {
  QPalette p = w.palette();
  p.setColor(role, corpadrao);
  w.setPalette(p);
  // A plain child widget does not fill its own background unless asked, so the palette colour
  // alone might not show.
  w.setAutoFillBackground(true);
}

// The class is compared exactly because labels and grids derive from QFrame too; a cast would take
// them for frames.
bool isFrame(const QWidget& w) { return qobject_cast<const QGroupBox*>(&w) || w.metaObject() == &QFrame::staticMetaObject; }

// A picture box: a label that shows a picture rather than a caption.
bool isPicture(const QLabel& l) { return !l.pixmap().isNull(); }

// The first matching test wins, so their order matters: a masked box that is also a line edit gets
// 0 instead of being emptied.
void paintAndClear(ui::FormBase& form, QWidget& c) {
  const auto captured = [&] { gravalegendas(form, c); };
  if (auto* panel = qobject_cast<ui::FloatingPanel*>(&c)) {
    paint(c);
    panel->setFrameShape(QFrame::NoFrame);
    captured();
  } else if (isFrame(c)) {
    paint(c);
    captured();
  } else if (auto* label = qobject_cast<QLabel*>(&c)) {
    if (isPicture(*label)) return;
    // On this form the labels keep their own colour, but their captions are still recorded.
    if (form.objectName().compare(QLatin1String("identifica"), Qt::CaseInsensitive) != 0) paint(c);
    captured();
  } else if (qobject_cast<QTableView*>(&c)) {
    paint(c, QPalette::Base);
    captured();
  } else if (auto* masked = qobject_cast<ui::MaskedEdit*>(&c)) {
    // The value 0, unless the box's mask refuses it.
    if (masked->accepts(QStringLiteral("0"))) masked->setText(QStringLiteral("0"));
  } else if (auto* edit = qobject_cast<QLineEdit*>(&c)) {
    edit->setText(QString());
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(&c)) {
    if (!text->toPlainText().isEmpty()) text->clear();
  } else if (auto* combo = qobject_cast<QComboBox*>(&c)) {
    if (combo->count() > 0) combo->setCurrentIndex(0);
  }
}

}  // namespace

void limpatela(ui::FormBase& formulario) {
  Shared& s = shared();
  s.limpezatexto.clear();
  paint(formulario);
  const QList<QWidget*> controls = formulario.controls();
  // The shared counter drives the loop, so nothing run by a control's change handlers may write
  // indiceaux.
  for (s.indiceaux = 0; s.indiceaux < controls.size(); ++s.indiceaux) {
    // A control that refuses a step keeps what it had; painting goes on.
    ui::resumeNext([&] { paintAndClear(formulario, *controls[s.indiceaux]); });
  }
}

void limpacontroles(ui::FormBase& formulario) {
  Shared& s = shared();
  s.limpezatexto.clear();
  s.pedidobaixado = false;
  s.encontrado = 0;
  const QList<QWidget*> controls = formulario.controls();
  for (s.indiceaux = 0; s.indiceaux < controls.size(); ++s.indiceaux) {
    QWidget* c = controls[s.indiceaux];
    // Its kind: 1 text box, 2 combo box, 3 picture box, 4 masked box.
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c)) s.encontrado = 1;
    if (qobject_cast<QComboBox*>(c)) s.encontrado = 2;
    if (auto* label = qobject_cast<QLabel*>(c); label && isPicture(*label)) s.encontrado = 3;
    // Tested last so that it overrides kind 1 for a masked box that is also a line edit.
    if (qobject_cast<ui::MaskedEdit*>(c)) s.encontrado = 4;
    switch (s.encontrado) {
      case 1:
        if (auto* edit = qobject_cast<QLineEdit*>(c))
          edit->setText(QString());
        else
          static_cast<QPlainTextEdit*>(c)->clear();
        break;
      case 2:
        if (auto* combo = static_cast<QComboBox*>(c); combo->count() > 0) combo->setCurrentIndex(0);
        break;
      case 3:
        static_cast<QLabel*>(c)->setPixmap(QPixmap());
        break;
      case 4: {
        auto* masked = static_cast<ui::MaskedEdit*>(c);
        // The throw leaves indiceaux at the refusing control, which shows where the pass ended.
        if (!masked->accepts(QStringLiteral("0"))) throw platform::NumberedError(380, QStringLiteral("Invalid property value"));
        masked->setText(QStringLiteral("0"));
        break;
      }
      default:
        break;
    }
    if (s.encontrado == 1 || s.encontrado == 2 || s.encontrado == 4) {
      // Clearing controls 0, 3 and 12 leaves "000312" in limpezatexto.
      s.textoaux = QStringLiteral("%1").arg(s.indiceaux, 2, 10, QLatin1Char('0'));
      s.limpezatexto += s.textoaux;
    }
    // Without this reset a check box after a combo box would still count as kind 2 and be cast to
    // the wrong class.
    s.encontrado = 0;
  }
}

}  // namespace common
