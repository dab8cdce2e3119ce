// FormBuilder: makes a form's controls in order, names them, lists them in
// the form and in its tab order, and connects the form's handlers to them.
//
//   FormBuilder b(*this);
//   for (int i = 0; i < 3; ++i) b.add(t, i);
//   Command1 = b.add<QPushButton>("Command1");
//   b.onKeyPress(t, &Cadastro::t_KeyPress);     // void t_KeyPress(int Index, int& KeyAscii)
//   b.onClick(Command1, &Cadastro::Command1_Click);
//   b.onChange(Text1, [this] { ... });
//
// Handlers are members of the form named after the event, or lambdas. A
// control array's handler takes the element's Index first, and elements
// loaded later get the array's handlers too. Change follows the controls'
// changed signals, so setting a value from code runs it too.
//
// What the forms' frames repeat comes from tables, each control made,
// listed and wired in the table's order as add and onClick do:
//
//   b.captioned(grade, frame, {.columns = 3}, {{"Código", {t, 0}, 5}, {"Nome", {t, 1}, 34}});
//   b.buttons(botoes, frame, {{Command1, "Command1", "&Salvar", &Cadastro::Command1_Click}});
//   salva = b.action(opcoes, "salva", "&Salvar", Qt::Key_F2, &Cadastro::Command1_Click);
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <functional>
#include <initializer_list>
#include <type_traits>

#include "platform/ui/control_array.h"
#include "platform/ui/control_events.h"
#include "platform/ui/form_base.h"

class QGridLayout;
class QLabel;
class QLayout;
class QMenu;
class QPushButton;

namespace ui {

namespace detail {
template <class T>
struct ClassOf;
template <class R, class C, class... A>
struct ClassOf<R (C::*)(A...)> {
  using type = C;
};
template <class>
inline constexpr bool kNoChangeEvent = false;
}  // namespace detail

class FormBuilder;

// What a click runs, kept in a table: a member function of the form that
// takes nothing, or any callable; none when left empty.
class Handler {
 public:
  Handler() = default;
  template <class R, class Form>
  Handler(R (Form::*member)()) : run_([member](FormBase& form) { (static_cast<Form&>(form).*member)(); }) {
    static_assert(std::is_base_of_v<FormBase, Form>, "a handler is a member of the form");
  }
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&>>>
  Handler(F callable) : run_([callable](FormBase&) mutable { callable(); }) {}

  explicit operator bool() const { return bool(run_); }
  // The handler as it runs for this form.
  std::function<void()> on(FormBase& form) const {
    return [run = run_, &form] { run(form); };
  }

 private:
  std::function<void(FormBase&)> run_;
};

// A cell of a grid layout: its row and column, and the columns it spans.
struct Cell {
  int row = 0;
  int column = 0;
  int span = 1;
};

// The box of a captioned row: an element of a control array, made when its
// row's turn comes, or a control the form made already.
class Box {
 public:
  template <class W>
  Box(ControlArray<W>& array, int index)
      : make_([&array, index](auto& builder, QWidget* parent) -> QWidget* { return builder.add(array, index, parent); }) {}
  Box(QWidget* control) : made_(control) {}

  QWidget* make(FormBuilder& builder, QWidget* parent) const { return made_ ? made_ : make_(builder, parent); }

 private:
  std::function<QWidget*(FormBuilder&, QWidget*)> make_;
  QWidget* made_ = nullptr;
};

// A row of a table of captioned boxes: the caption ("" for none), the box,
// its maximum length (0 leaves the box's own), in a table laid out by cells
// the caption's cell, the box's least width in twips (0 leaves its own) and
// the mask of a masked box ("" for none).
struct Captioned {
  QString caption;
  Box box;
  int maxLength = 0;
  Cell cell = {};
  int width = 0;
  QString mask = {};
};

// Where a caption stands: over its box, or at its left.
enum class CaptionAt { Above, Left };

// How a table of captioned boxes fills its grid. A caption over its box
// takes the cell's row and the box the next, both spanning the cell's
// columns; a caption at the left takes the cell and the box the column after.
struct BoxGrid {
  // n: the rows fill n boxes to a line in the table's order; 0: each row
  // goes to its cell.
  int columns = 0;
  CaptionAt captions = CaptionAt::Above;
  Qt::Alignment captionAlignment = {};
  // Makes a caption that the form names; a plain label when left empty.
  std::function<QLabel*(QWidget* parent)> caption = {};
};

// A button of a table: where the form keeps it, its name and caption, what
// a click runs and, in a grid, its cell.
struct Button {
  QPushButton*& control;
  QString name;
  QString caption;
  Handler onClick = {};
  Cell cell = {};
};

class FormBuilder {
 public:
  explicit FormBuilder(FormBase& form) : form_(form) {}

  // A control of the form, child of parent (the form itself by default).
  template <class W>
  W* add(const QString& name, QWidget* parent = nullptr) {
    W* control = new W(parent ? parent : &form_);
    control->setObjectName(name);
    append(form_, control);
    return control;
  }

  // Element index of a control array, named "name(index)".
  template <class W>
  W* add(ControlArray<W>& array, int index, QWidget* parent = nullptr) {
    W* control = new W(parent ? parent : &form_);
    array.insert(index, control);
    FormBase* form = &form_;
    array.setListing([form](W* element, bool listed) {
      if (listed)
        form->addControl(element);
      else
        form->removeControl(element);
    });
    append(form_, control);
    return control;
  }

  // The table's captioned boxes, made in its order within parent and laid
  // into grid; the boxes in that order.
  QList<QWidget*> captioned(QGridLayout* grid, QWidget* parent, const BoxGrid& how, std::initializer_list<Captioned> table);

  // The table's buttons, made in its order within parent, each wired to its
  // handler and kept where the table says; added in turn to row, a grid at
  // each button's cell (none leaves placing them to the form).
  QList<QPushButton*> buttons(QLayout* row, QWidget* parent, std::initializer_list<Button> table);

  // A menu item named `name` at the end of menu, with its caption and
  // shortcut, running onClick when chosen.
  QAction* action(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {},
                  const Handler& onClick = {});

  // Click: a button's clicked, a menu action's triggered, an item view's
  // clicked, a left click on any other control.
  template <class W, class H>
  void onClick(W* control, H handler) {
    connectClick(form_, control, bind<void()>(std::move(handler)));
  }
  template <class W, class H>
  void onClick(ControlArray<W>& array, H handler) {
    forEach(array, bind<void(int)>(std::move(handler)),
            [](FormBase& f, W* w, int i, const std::function<void(int)>& h) { connectClick(f, w, [h, i] { h(i); }); });
  }

  template <class W, class H>
  void onChange(W* control, H handler) {
    connectChange(form_, control, bind<void()>(std::move(handler)));
  }
  template <class W, class H>
  void onChange(ControlArray<W>& array, H handler) {
    forEach(array, bind<void(int)>(std::move(handler)),
            [](FormBase& f, W* w, int i, const std::function<void(int)>& h) { connectChange(f, w, [h, i] { h(i); }); });
  }

  // KeyPress(int& KeyAscii): the character typed; 0 drops it, another code
  // types that character in its place.
  template <class W, class H>
  void onKeyPress(W* control, H handler) {
    events(form_, control).keyPress = bind<void(int&)>(std::move(handler));
  }
  template <class W, class H>
  void onKeyPress(ControlArray<W>& array, H handler) {
    forEach(array, bind<void(int, int&)>(std::move(handler)),
            [](FormBase& f, W* w, int i, const std::function<void(int, int&)>& h) {
              events(f, w).keyPress = [h, i](int& KeyAscii) { h(i, KeyAscii); };
            });
  }

  // KeyDown/KeyUp(int& KeyCode, int Shift): virtual-key code and Shift bits;
  // KeyCode set to 0 keeps the key from the control.
  template <class W, class H>
  void onKeyDown(W* control, H handler) {
    events(form_, control).keyDown = bind<void(int&, int)>(std::move(handler));
  }
  template <class W, class H>
  void onKeyDown(ControlArray<W>& array, H handler) {
    forEach(array, bind<void(int, int&, int)>(std::move(handler)),
            [](FormBase& f, W* w, int i, const std::function<void(int, int&, int)>& h) {
              events(f, w).keyDown = [h, i](int& KeyCode, int Shift) { h(i, KeyCode, Shift); };
            });
  }
  template <class W, class H>
  void onKeyUp(W* control, H handler) {
    events(form_, control).keyUp = bind<void(int&, int)>(std::move(handler));
  }
  template <class W, class H>
  void onKeyUp(ControlArray<W>& array, H handler) {
    forEach(array, bind<void(int, int&, int)>(std::move(handler)),
            [](FormBase& f, W* w, int i, const std::function<void(int, int&, int)>& h) {
              events(f, w).keyUp = [h, i](int& KeyCode, int Shift) { h(i, KeyCode, Shift); };
            });
  }

  // GotFocus/LostFocus: not for the focus leaving for a message box, a
  // popup or a menu and coming back.
  template <class W, class H>
  void onGotFocus(W* control, H handler) {
    events(form_, control).gotFocus = bind<void()>(std::move(handler));
  }
  template <class W, class H>
  void onGotFocus(ControlArray<W>& array, H handler) {
    forEach(array, bind<void(int)>(std::move(handler)),
            [](FormBase& f, W* w, int i, const std::function<void(int)>& h) { events(f, w).gotFocus = [h, i] { h(i); }; });
  }
  template <class W, class H>
  void onLostFocus(W* control, H handler) {
    events(form_, control).lostFocus = bind<void()>(std::move(handler));
  }
  template <class W, class H>
  void onLostFocus(ControlArray<W>& array, H handler) {
    forEach(array, bind<void(int)>(std::move(handler)),
            [](FormBase& f, W* w, int i, const std::function<void(int)>& h) { events(f, w).lostFocus = [h, i] { h(i); }; });
  }

  template <class W, class H>
  void onDblClick(W* control, H handler) {
    connectDblClick(form_, control, bind<void()>(std::move(handler)));
  }
  template <class W, class H>
  void onDblClick(ControlArray<W>& array, H handler) {
    forEach(array, bind<void(int)>(std::move(handler)),
            [](FormBase& f, W* w, int i, const std::function<void(int)>& h) { connectDblClick(f, w, [h, i] { h(i); }); });
  }

 private:
  // A member function of the form, or any callable, as a std::function.
  template <class Sig, class H>
  std::function<Sig> bind(H handler) {
    if constexpr (std::is_member_function_pointer_v<H>) {
      using Form = typename detail::ClassOf<H>::type;
      static_assert(std::is_base_of_v<FormBase, Form>, "a handler is a member of the form");
      Form* form = static_cast<Form*>(&form_);
      return [form, handler](auto&&... args) { (form->*handler)(std::forward<decltype(args)>(args)...); };
    } else {
      return std::function<Sig>(std::move(handler));
    }
  }

  // Wires the elements there are and every element loaded later.
  template <class W, class Sig, class Connect>
  void forEach(ControlArray<W>& array, std::function<Sig> handler, Connect connect) {
    FormBase* form = &form_;
    auto wire = [form, handler, connect](W* element, int index) { connect(*form, element, index, handler); };
    for (const int index : array.indices()) wire(array[index], index);
    array.whenLoaded(wire);
  }

  template <class W>
  static void connectClick(FormBase& form, W* control, std::function<void()> h) {
    QObject* context = &form.controlEvents();
    if constexpr (std::is_base_of_v<QAction, W>)
      QObject::connect(control, &QAction::triggered, context, [h] { h(); });
    else if constexpr (std::is_base_of_v<QAbstractButton, W>)
      QObject::connect(control, &QAbstractButton::clicked, context, [h] { h(); });
    else if constexpr (std::is_base_of_v<QAbstractItemView, W>)
      QObject::connect(control, &QAbstractItemView::clicked, context, [h] { h(); });
    else
      events(form, control).click = std::move(h);
  }

  template <class W>
  static void connectDblClick(FormBase& form, W* control, std::function<void()> h) {
    if constexpr (std::is_base_of_v<QAbstractItemView, W>)  // its clicks reach the viewport
      QObject::connect(control, &QAbstractItemView::doubleClicked, &form.controlEvents(), [h] { h(); });
    else
      events(form, control).dblClick = std::move(h);
  }

  template <class W>
  static void connectChange(FormBase& form, W* control, std::function<void()> h) {
    QObject* context = &form.controlEvents();
    const auto run = [h] { h(); };
    if constexpr (std::is_base_of_v<QLineEdit, W>)
      QObject::connect(control, &QLineEdit::textChanged, context, run);
    else if constexpr (std::is_base_of_v<QComboBox, W>)
      QObject::connect(control, &QComboBox::currentIndexChanged, context, run);
    else if constexpr (std::is_base_of_v<QAbstractButton, W>)
      QObject::connect(control, &QAbstractButton::toggled, context, run);
    else if constexpr (std::is_base_of_v<QAbstractSlider, W>)
      QObject::connect(control, &QAbstractSlider::valueChanged, context, run);
    else if constexpr (std::is_base_of_v<QSpinBox, W>)
      QObject::connect(control, &QSpinBox::valueChanged, context, run);
    else if constexpr (std::is_base_of_v<QDoubleSpinBox, W>)
      QObject::connect(control, &QDoubleSpinBox::valueChanged, context, run);
    else if constexpr (std::is_base_of_v<QDateTimeEdit, W>)
      QObject::connect(control, &QDateTimeEdit::dateTimeChanged, context, run);
    else if constexpr (std::is_base_of_v<QTextEdit, W>)
      QObject::connect(control, &QTextEdit::textChanged, context, run);
    else if constexpr (std::is_base_of_v<QPlainTextEdit, W>)
      QObject::connect(control, &QPlainTextEdit::textChanged, context, run);
    else
      static_assert(detail::kNoChangeEvent<W>, "this control has no Change event");
  }

  static ControlEvents::Handlers& events(FormBase& form, QWidget* control) { return form.controlEvents().of(control); }
  // Lists the control in the form, after the last one in the tab order.
  static void append(FormBase& form, QWidget* control);

  FormBase& form_;
};

}  // namespace ui
