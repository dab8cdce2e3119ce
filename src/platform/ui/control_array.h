// Control arrays: elements by index, gaps allowed, elements
// loaded and unloaded at run time. Element objectNames are "t(0)", "t(3)".
#pragma once

#include <QMetaProperty>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

template <class W>
class ControlArray {
  using Elements = std::map<int, W*>;

 public:
  // Runs for every element loaded at run time, with its index.
  using Wiring = std::function<void(W* element, int index)>;

  explicit ControlArray(QString name) : name_(std::move(name)) {}
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  const QString& name() const { return name_; }

  W* operator[](int index) const {
    const auto it = elements_.find(index);
    if (it == elements_.end()) throw std::out_of_range(missing(index));
    return it->second;
  }
  bool exists(int index) const { return elements_.count(index) != 0; }
  // 0 and -1 when empty, so a loop from lbound to ubound runs no times.
  int lbound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int ubound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
  int count() const { return static_cast<int>(elements_.size()); }
  std::vector<int> indices() const {
    std::vector<int> result;
    for (const auto& [index, element] : elements_) result.push_back(index);
    return result;
  }

  // Iterates the elements in index order.
  class iterator {
   public:
    explicit iterator(typename Elements::const_iterator it) : it_(it) {}
    W* operator*() const { return it_->second; }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const iterator& other) const = default;

   private:
    typename Elements::const_iterator it_;
  };
  iterator begin() const { return iterator(elements_.begin()); }
  iterator end() const { return iterator(elements_.end()); }

  // A new element with the parent and the look of the lowest one, hidden
  // until shown, with the same handlers.
  W* load(int index) {
    if (exists(index)) throw std::logic_error(name_.toStdString() + "(" + std::to_string(index) + ") already loaded");
    if (elements_.empty()) throw std::logic_error(name_.toStdString() + " has no element to copy");
    W* lowest = elements_.begin()->second;
    W* element = new W(lowest->parentWidget());
    copyLook(*lowest, *element);
    element->hide();
    insert(index, element);
    if (list_) list_(element, true);
    for (const Wiring& wire : wirings_) wire(element, index);
    return element;
  }

  // Removes the element at once; the widget goes when control returns to
  // the event loop, so a handler of its own may unload it.
  void unload(int index) {
    W* element = (*this)[index];
    elements_.erase(index);
    if (list_) list_(element, false);
    element->hide();
    element->deleteLater();
  }

  // Used by FormBuilder.
  void insert(int index, W* element) {
    element->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
    elements_[index] = element;
  }
  void whenLoaded(Wiring wire) { wirings_.push_back(std::move(wire)); }
  // Keeps the form's list of controls up to date as elements are loaded
  // (listed true) and unloaded at run time.
  void setListing(std::function<void(W*, bool listed)> list) { list_ = std::move(list); }

 private:
  std::string missing(int index) const {
    return "control array element " + name_.toStdString() + "(" + std::to_string(index) + ") does not exist";
  }

  // Every stored, designable property but the name; not "checked", which
  // would uncheck the lowest element of an exclusive group.
  static void copyLook(const QWidget& from, QWidget& to) {
    const QMetaObject* meta = from.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
      const QMetaProperty p = meta->property(i);
      const QByteArray n = p.name();
      if (!p.isWritable() || !p.isStored() || !p.isDesignable() || n == "objectName" || n == "checked") continue;
      p.write(&to, p.read(&from));
    }
  }

  QString name_;
  Elements elements_;
  std::vector<Wiring> wirings_;
  std::function<void(W*, bool)> list_;
};

}  // namespace ui
