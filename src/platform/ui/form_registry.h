// FormRegistry: the forms of the program by name. A form is made and loaded
// the first time anything asks for it, so an area opens another area's form
// by name without including it. Each area exports
// registerForms(FormRegistry&), called by the program at start-up.
#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ui/form_base.h"

namespace ui {

enum class ShowMode { Free, Modal };

class FormRegistry {
 public:
  using Factory = std::function<std::unique_ptr<FormBase>()>;

  // Names match without regard to case.
  void registerForm(const QString& name, Factory factory);
  // The form, made and loaded on first use; nullptr when it unloaded itself
  // in Form_Load. Throws std::out_of_range for a name never registered.
  FormBase* get(const QString& name);
  // The form if loaded, else nullptr; never loads.
  FormBase* loaded(const QString& name) const;
  // A form of that name was registered.
  bool has(const QString& name) const;
  // The names registered, as first spelt, in the order of registration.
  QStringList names() const { return names_; }
  // Modal: through dialogs().runModal, returning the modal result. Free:
  // handed to the host (the main window's MDI area) or shown as a window of
  // its own; returns 0.
  int show(const QString& name, ShowMode mode = ShowMode::Free);
  // Unloads a loaded form; false when a handler cancelled.
  bool unload(const QString& name);
  // The current form: the last one activated, while loaded.
  FormBase* formatual() const;
  void setFreeFormHost(std::function<void(FormBase&)> host);
  // Where the program's windows open, in global coordinates: the rectangle
  // the area function gives (the main window's client area), or the
  // primary screen's available geometry while it gives an empty one or
  // none is set.
  QRect windowArea() const;
  void setWindowArea(std::function<QRect()> area);
  // Places a top-level window about to open, its title bar included:
  // centred on windowArea() (the main window's area below its toolbar while
  // it is up), and inside that area as far as its size allows; a larger
  // window keeps its top-left corner in it. A window that code already
  // moved to a place inside the area keeps it.
  void place(QWidget& window) const;
  // Deletes the loaded forms without asking them and forgets every name,
  // the current form, the host and the window area. For tests.
  void clear();

  // Called by FormBase when a form becomes active.
  void noteActivated(FormBase& form) { current_ = &form; }

 private:
  QHash<QString, Factory> factories_;
  QStringList names_;
  QHash<QString, QPointer<FormBase>> loaded_;
  QPointer<FormBase> current_;
  std::function<void(FormBase&)> host_;
  std::function<QRect()> area_;
};

// The program's registry.
FormRegistry& forms();

}  // namespace ui
