#pragma once
// An error that carries the number the program reports and decides on
// (53 file not found, 76 path not found, the data layer's numbers...).

#include <QString>
#include <stdexcept>

namespace platform {

class NumberedError : public std::runtime_error {
 public:
  NumberedError(int number, QString description)
      : std::runtime_error(QStringLiteral("%1 - %2").arg(number).arg(description).toStdString()),
        number_(number),
        description_(std::move(description)) {}

  int number() const { return number_; }
  // The error's own text.
  const QString& description() const { return description_; }

 private:
  int number_;
  QString description_;
};

// What an error tells the user: a numbered error's description (never its
// bare number, nor a server's text: the data layer words those), any
// other's own text.
inline QString errorText(const std::exception& e) {
  if (const auto* n = dynamic_cast<const NumberedError*>(&e)) return n->description();
  return QString::fromUtf8(e.what());
}

}  // namespace platform
