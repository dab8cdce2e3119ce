/*
 * Answers the program's dialogs from a queue of expectations, without opening a window or waiting
 * for anyone. The expect functions add to the back of the queue, and each dialog call goes through
 * take(), which looks at the front entry alone and removes it on a match. The call then turns that
 * entry, or its absence, into an answer and logs what was shown. Expectations must therefore be
 * queued in the order the dialogs appear, and completed before the program shows them. A test ends
 * with verifyAllConsumed() to learn of the ones left over.
 */
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "platform/ui/form_base.h"

namespace ui {
namespace {

QString nameOf(DialogKind kind) {
  // There is no default label, so a compiler that warns about switches can point out a kind added
  // to the enum and forgotten here.
  switch (kind) {
    case DialogKind::Message:
      return QStringLiteral("message");
    case DialogKind::Question:
      return QStringLiteral("question");
    case DialogKind::Input:
      return QStringLiteral("input box");
    case DialogKind::Password:
      return QStringLiteral("password box");
    case DialogKind::OpenFile:
      return QStringLiteral("open-file dialog");
    case DialogKind::SaveFile:
      return QStringLiteral("save-file dialog");
    case DialogKind::Folder:
      return QStringLiteral("folder dialog");
    case DialogKind::Font:
      return QStringLiteral("font dialog");
    case DialogKind::Printer:
      return QStringLiteral("printer dialog");
    case DialogKind::Modal:
      return QStringLiteral("modal form");
    case DialogKind::Popup:
      return QStringLiteral("popup menu");
  }
  return {};
}

}  // namespace

// The overloads share one QVariant, so the last answer given wins. Left unset it stays invalid,
// which is how msgBox and the popups tell "no answer" from an answer of 0.
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::answer(int v) {
  value = v;
  return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::answer(const QString& v) {
  value = v;
  return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::answer(const QFont& v) {
  value = v;
  return *this;
}

// Only runModal runs the action; on an expectation of another kind it has no effect.
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::then(std::function<void(FormBase&)> a) {
  action = std::move(a);
  return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::whenShown(std::function<void()> l) {
  look = std::move(l);
  return *this;
}

// The reference returned lets the caller chain answer(), then() or whenShown(). It lasts until
// take() removes the entry or verifyAllConsumed() clears the queue, so it must not be kept beyond
// that.
ScriptedDialogs::Expectation& ScriptedDialogs::expect(QList<DialogKind> kinds, const QString& text, Match match) {
  Expectation& e = script_.emplace_back();
  e.kinds = std::move(kinds);
  e.text = text;
  e.match = match;
  return e;
}

ScriptedDialogs::Expectation& ScriptedDialogs::expectQuestion(const QString& text, Match match) {
  return expect({DialogKind::Question}, text, match);
}
ScriptedDialogs::Expectation& ScriptedDialogs::expectMessage(const QString& text, Match match) {
  return expect({DialogKind::Message}, text, match);
}
ScriptedDialogs::Expectation& ScriptedDialogs::expectInput(const QString& prompt, Match match) {
  return expect({DialogKind::Input}, prompt, match);
}
ScriptedDialogs::Expectation& ScriptedDialogs::expectPassword(const QString& prompt, Match match) {
  return expect({DialogKind::Password}, prompt, match);
}
ScriptedDialogs::Expectation& ScriptedDialogs::expectFile(const QString& title, Match match) {
  // Either kind satisfies it, but a failure report names the first in the list, so an unused one
  // reads "open-file dialog" even if a save was expected.
  return expect({DialogKind::OpenFile, DialogKind::SaveFile}, title, match);
}
ScriptedDialogs::Expectation& ScriptedDialogs::expectFolder(const QString& title, Match match) {
  return expect({DialogKind::Folder}, title, match);
}
// With an empty text the match mode does not matter: any font or printer dialog fits.
ScriptedDialogs::Expectation& ScriptedDialogs::expectFont() { return expect({DialogKind::Font}, {}, Exact); }
ScriptedDialogs::Expectation& ScriptedDialogs::expectPrinter() { return expect({DialogKind::Printer}, {}, Exact); }
ScriptedDialogs::Expectation& ScriptedDialogs::expectModal(const QString& formName) {
  return expect({DialogKind::Modal}, formName, Exact);
}
ScriptedDialogs::Expectation& ScriptedDialogs::expectPopup(const QString& item, Match match) {
  return expect({DialogKind::Popup}, item, match);
}

void ScriptedDialogs::setFailureHandler(std::function<void(const QString&)> handler) { failureHandler_ = std::move(handler); }

// With a handler set, nothing is added to failures().
void ScriptedDialogs::fail(const QString& message) {
  if (failureHandler_)
    failureHandler_(message);
  else
    failures_.append(message);
}

// An expectation that a strict mismatch already reported stays queued, so unless a later dialog
// used it, it is reported here a second time as never shown.
bool ScriptedDialogs::verifyAllConsumed() {
  const bool none = script_.empty();
  for (const Expectation& e : script_)
    fail(QStringLiteral("expected %1 \"%2\" was never shown").arg(nameOf(e.kinds.first()), e.text));
  script_.clear();
  return none;
}

// A mismatch leaves the front entry where it is, so a later dialog can still use it, and entries
// behind it are not searched. The text is for the reports; the candidates are what an expectation
// is compared with, and one that fits is enough.
std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::take(DialogKind kind, const QString& text,
                                                                  const QStringList& candidates) {
  if (!script_.empty()) {
    const Expectation& next = script_.front();
    const Qt::CaseSensitivity cs = kind == DialogKind::Modal ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool matches = next.kinds.contains(kind) &&
                         (next.text.isEmpty() || std::any_of(candidates.begin(), candidates.end(), [&](const QString& c) {
                            return next.match == Contains ? c.contains(next.text, cs) : c.compare(next.text, cs) == 0;
                          }));
    if (matches) {
      // The entry leaves the queue before its look runs, so a dialog shown from there meets the
      // next expectation, not this one again. The reference "next" is dead after pop_front and
      // must not be read below it.
      Expectation taken = std::move(script_.front());
      script_.pop_front();
      if (taken.look) taken.look();
      return taken;
    }
    // Outside strict mode a mismatch is silent, and the caller falls back on its own default.
    if (strict_)
      fail(QStringLiteral("expected %1 \"%2\", got %3 \"%4\"").arg(nameOf(next.kinds.first()), next.text, nameOf(kind), text));
  } else if (strict_) {
    fail(QStringLiteral("unscripted %1 \"%2\"").arg(nameOf(kind), text));
  }
  return std::nullopt;
}

QStringList ScriptedDialogs::textsOf(DialogKind kind) const {
  QStringList texts;
  for (const ShownDialog& s : shown_)
    if (s.kind == kind) texts.append(s.text);
  return texts;
}

QStringList ScriptedDialogs::messages() const { return textsOf(DialogKind::Message); }
QStringList ScriptedDialogs::questions() const { return textsOf(DialogKind::Question); }

void ScriptedDialogs::exibemensagem(const QString& text, int icon, const QString& title) {
  // The result is dropped because a message has no answer. As in the other dialogs, take() comes
  // before the log entry, so a whenShown look does not yet find this dialog in shown().
  take(DialogKind::Message, text, {text});
  shown_.append({DialogKind::Message, title, text, icon, {}});
}

int ScriptedDialogs::msgBox(const QString& text, int style, const QString& title) {
  const auto e = take(DialogKind::Question, text, {text});
  // The low three bits of a style hold its set of buttons, the higher ones the icon and the
  // default button: 260 (4 + 256) gives 4, which is vbYesNo.
  const int buttons = style & 7;
  const int yes = buttons == vbYesNo || buttons == vbYesNoCancel ? vbYes : buttons == vbOKCancel ? vbOK : defaultAnswer(style);
  // The scripted answer comes first, then Yes or OK if setYesToUnscripted is on, then the default
  // button. An expectation queued without answer() counts as unanswered, so it gets Yes as well.
  const int answer = e && e->value.isValid() ? e->value.toInt() : yes_ ? yes : defaultAnswer(style);
  shown_.append({DialogKind::Question, title, text, style, answer});
  return answer;
}

// The default text the program offers is ignored: without a scripted answer the result is empty,
// not that text.
QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString&) {
  const auto e = take(DialogKind::Input, prompt, {prompt});
  const QString answer = e ? e->value.toString() : QString();
  shown_.append({DialogKind::Input, title, prompt, 0, answer});
  return answer;
}

QString ScriptedDialogs::passwordBox(const QString& prompt, const QString& title) {
  const auto e = take(DialogKind::Password, prompt, {prompt});
  shown_.append({DialogKind::Password, title, prompt, 0, {}});
  return e ? e->value.toString() : QString();
}

// The title alone is matched, and it is logged as both title and text; the folder and the filter
// proposed are not recorded.
QString ScriptedDialogs::openFileName(const QString& title, const QString&, const QString&) {
  const auto e = take(DialogKind::OpenFile, title, {title});
  const QString answer = e ? e->value.toString() : QString();
  shown_.append({DialogKind::OpenFile, title, title, 0, answer});
  return answer;
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString&, const QString&) {
  const auto e = take(DialogKind::SaveFile, title, {title});
  const QString answer = e ? e->value.toString() : QString();
  shown_.append({DialogKind::SaveFile, title, title, 0, answer});
  return answer;
}

QString ScriptedDialogs::folderName(const QString& title, const QString&) {
  const auto e = take(DialogKind::Folder, title, {title});
  const QString answer = e ? e->value.toString() : QString();
  shown_.append({DialogKind::Folder, title, title, 0, answer});
  return answer;
}

// Without a scripted font the result is an empty optional, and the log holds an invalid QVariant,
// so it cannot be mistaken for a font that was chosen.
std::optional<QFont> ScriptedDialogs::font(const QFont& initial) {
  const auto e = take(DialogKind::Font, initial.family(), {initial.family()});
  std::optional<QFont> answer;
  if (e && e->value.isValid()) answer = e->value.value<QFont>();
  shown_.append({DialogKind::Font, {}, initial.family(), 0, answer ? QVariant(*answer) : QVariant()});
  return answer;
}

QString ScriptedDialogs::printerName(const QString& current) {
  const auto e = take(DialogKind::Printer, current, {current});
  const QString answer = e ? e->value.toString() : QString();
  shown_.append({DialogKind::Printer, {}, current, 0, answer});
  return answer;
}

int ScriptedDialogs::runModal(FormBase& form) {
  // The form is loaded before anything is read from it, so the action works on a loaded form. No
  // event loop runs here: the user's part is over when the action returns.
  form.load();
  const QString name = form.objectName();
  const auto e = take(DialogKind::Modal, name, {name});
  // Logged before the action runs, so what the action shows follows it.
  const qsizetype entry = shown_.size();
  shown_.append({DialogKind::Modal, form.windowTitle(), name, 0, {}});
  if (e && e->action) e->action(form);
  // The entry is found again by index because dialogs shown by the action append to the list and
  // may move its elements. If the action shows one message, the form is at n, the message at n +
  // 1, and n gets its answer last.
  shown_[entry].answer = form.modalResult();
  return form.modalResult();
}

int ScriptedDialogs::popupMenu(const QStringList& items, const QPoint&) {
  const QString text = items.join(QLatin1Char('|'));
  // One item of the menu is enough to match; the joined text is only logged. With no answer the
  // result is -1, and an index given by the test is returned as it is, without a check against the
  // number of items.
  const auto e = take(DialogKind::Popup, text, items);
  const int answer = e && e->value.isValid() ? e->value.toInt() : -1;
  shown_.append({DialogKind::Popup, {}, text, 0, answer});
  return answer;
}

QAction* ScriptedDialogs::popupMenu(QMenu& menu, const QPoint&) {
  QList<QAction*> actions;
  QStringList items, logged;
  for (QAction* a : menu.actions()) {
    // Hidden actions are left out of all three lists, so the test's index counts what a user would
    // see, separators included.
    if (!a->isVisible()) continue;
    actions.append(a);
    const QString text = a->isSeparator() ? QStringLiteral("-") : a->text();
    items.append(text);
    // Only the logged copy carries the "~"; the plain text stays in items, so an expectation names
    // a disabled item as it reads on the menu. Open, a separator and a disabled Delete log as
    // "Open|-|~Delete".
    logged.append(a->isSeparator() || a->isEnabled() ? text : u'~' + text);
  }
  const QString text = logged.join(QLatin1Char('|'));
  const auto e = take(DialogKind::Popup, text, items + QStringList{text});
  const int answer = e && e->value.isValid() ? e->value.toInt() : -1;
  shown_.append({DialogKind::Popup, menu.title(), text, 0, answer});
  // No pick, an index out of range, a separator and a disabled item all give null and trigger
  // nothing, though the answer has already been logged. In the menu above, index 2 is Delete and
  // gives null.
  if (answer < 0 || answer >= actions.size() || actions[answer]->isSeparator() || !actions[answer]->isEnabled()) return nullptr;
  // Triggered after the entry is logged, so dialogs its slots show directly come after the menu in
  // shown().
  actions[answer]->trigger();
  return actions[answer];
}

}  // namespace ui
