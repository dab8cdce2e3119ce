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
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <functional>
#include <type_traits>

#include "platform/ui/control_array.h"
#include "platform/ui/control_events.h"
#include "platform/ui/form_base.h"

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
