/*
 * Marks line edits as number or amount boxes through dynamic properties on the widget, so kind,
 * blank rule and range travel with the box and no table is kept. The setNumberBox overloads write
 * those properties, the ones taking a column working out the range first. Texts go through one
 * pair of patterns, then become a double for the range check or a Money for display. An amount box
 * is reformatted on textChanged while it lacks the focus, and again in leaveNumberBox, which also
 * refuses bad input. The notice handler is the state all boxes share.
 */
#include "platform/ui/widgets/number_box.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/box_caption.h"

namespace ui {
namespace {

constexpr const char* kKind = "numberBox";  // 1 a number, 2 an amount
constexpr const char* kBlankKept = "numberBoxBlankKept";
constexpr const char* kLowest = "numberBoxLowest";
constexpr const char* kHighest = "numberBoxHighest";

std::function<void(const QString&)>& notice() {
  static std::function<void(const QString&)> n;
  return n;
}

// Digits in the Brazilian way (points grouping thousands, a decimal comma)
// or as a program writes them (a decimal point).
const QRegularExpression& local() {
  // A point counts here just between full groups of three: "1.234,5" matches, "12.34" does not and
  // is left to written().
  static const QRegularExpression r(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d*)(,\\d*)?$"));
  return r;
}
const QRegularExpression& written() {
  static const QRegularExpression r(QStringLiteral("^[+-]?\\d*\\.\\d+$"));
  return r;
}

// Whether the text holds a digit at all and reads as one of the two ways.
bool numeric(const QString& t) {
  // Both patterns leave digits optional in places, so "", "-" and "," match local(); asking for a
  // digit refuses them.
  static const QRegularExpression digit(QStringLiteral("\\d"));
  return t.contains(digit) && (local().match(t).hasMatch() || written().match(t).hasMatch());
}

// The property alone is not enough: once such a box holds text, it is formatted like another
// amount box.
bool blankKept(const QLineEdit& box) { return box.property(kBlankKept).toBool() && box.text().trimmed().isEmpty(); }

// Shows the amount of a box a form filled (the box without the focus).
void showAmount(QLineEdit& box) {
  // A box with the focus is skipped so the text does not change under the user's typing.
  if (box.hasFocus() || blankKept(box)) return;
  const QString shown = amountText(box.text());
  // setText fires textChanged, which calls this again; the comparison ends that recursion once the
  // text is in its final form.
  if (shown != box.text()) box.setText(shown);
}

}  // namespace

void setNumberBox(QLineEdit& box, NumberBox kind) {
  // Read before the property is overwritten: declaring an amount box as an amount again must not
  // connect a second handler.
  const bool wasAmount = numberBoxOf(box) == NumberBox::Amount;
  box.setProperty(kKind, kind == NumberBox::Amount ? 2 : 1);
  if (kind != NumberBox::Amount || wasAmount) return;
  // The kind is asked at each change, so a box later redeclared as a plain number is no longer
  // reformatted. With the box as context, the connection ends with it.
  QObject::connect(&box, &QLineEdit::textChanged, &box, [b = &box] {
    if (numberBoxOf(*b) == NumberBox::Amount) showAmount(*b);
  });
  showAmount(box);
}

void setNumberBox(QLineEdit& box, db::ColumnType column) {
  // What each numeric column type holds on either backend (a smallint on
  // the server, the same range kept on the embedded one).
  const auto range = [&](double lowest, double highest) {
    setNumberBox(box);
    box.setProperty(kLowest, lowest);
    box.setProperty(kHighest, highest);
  };
  switch (column) {
    case db::ColumnType::Int16:
      return range(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case db::ColumnType::Int32:
    case db::ColumnType::Identity:
      return range(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case db::ColumnType::Int64:
      return range(static_cast<double>(std::numeric_limits<qint64>::min()),
                   static_cast<double>(std::numeric_limits<qint64>::max()));
    case db::ColumnType::Double:
      return range(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    case db::ColumnType::Money:
      // No range is stored for money: amountOf gives nothing for a number Money cannot hold, and
      // leaveNumberBox tests that.
      return setNumberBox(box, NumberBox::Amount);
    default:
      // A text column without a length also ends here, by way of the overload that looks the
      // column up.
      throw db::DbError(db::err::CommandError,
                        QStringLiteral("a caixa %1 é declarada por uma coluna que não guarda números").arg(box.objectName()));
  }
}

void setNumberBox(QLineEdit& box, const QString& catalog, const QString& table, const QString& column) {
  const db::ColumnDef* c = db::declaredTable(catalog, table).column(column);
  if (!c)
    throw db::DbError(db::err::CommandError,
                      QStringLiteral("coluna %1 da tabela %2.%3 não declarada").arg(column, catalog, table));
  if (c->type == db::ColumnType::Text && c->length > 0) {
    // A number kept as the text of its digits: as many as the column holds
    // (beyond 15 of them, what a double holds).
    if (c->length > 15) return setNumberBox(box, db::ColumnType::Double);
    // The minus sign takes up one character of the column. For length 5, digitos is 100000, so the
    // box takes -9999 to 99999.
    const double digitos = std::pow(10.0, c->length);
    setNumberBox(box);
    box.setProperty(kLowest, -(digitos / 10 - 1));
    box.setProperty(kHighest, digitos - 1);
    return;
  }
  setNumberBox(box, c->type);
}

std::optional<NumberRange> numberRangeOf(const QLineEdit& box) {
  // Both limits are written together, so testing one is enough.
  if (!box.property(kHighest).isValid()) return std::nullopt;
  return NumberRange{box.property(kLowest).toDouble(), box.property(kHighest).toDouble()};
}

std::optional<double> numberOf(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty() || !numeric(t)) return std::nullopt;
  // The grouped pattern knows no plus sign: left in place, "+1.234" would be read as 1.234 and not
  // 1234.
  if (t.startsWith(u'+')) t.remove(0, 1);
  // "1.234" groups thousands; "0.125" and "12.5" have a decimal point.
  static const QRegularExpression grouped(QStringLiteral("^-?[1-9]\\d{0,2}(\\.\\d{3})+$"));
  // "1.234,5" becomes "1234.5" and "1.234" becomes "1234", while "0.125" keeps its point.
  if (!written().match(t).hasMatch() || grouped.match(t).hasMatch()) t = t.remove(u'.').replace(u',', u'.');
  if (t.endsWith(u'.')) t.chop(1);
  bool ok = false;
  const double n = t.toDouble(&ok);
  // The text has already passed numeric(), so a failed conversion is taken as too big for a
  // double. Infinity, with the text's sign, then fails the range check in leaveNumberBox, where
  // nullopt would pass as blank.
  if (!ok && !t.isEmpty() && t != QLatin1String("-"))
    return std::numeric_limits<double>::infinity() * (t.startsWith(u'-') ? -1 : 1);
  return ok ? std::optional<double>(n) : std::nullopt;
}

void setBlankKept(QLineEdit& box) {
  // Set before clear(), whose textChanged would otherwise put "0,00" in an amount box. A box
  // already showing "0,00" is not blank and keeps it.
  box.setProperty(kBlankKept, true);
  if (box.text().trimmed().isEmpty()) box.clear();
}

void setNumberBoxes(std::initializer_list<QLineEdit*> boxes, NumberBox kind) {
  for (QLineEdit* box : boxes) setNumberBox(*box, kind);
}

std::optional<NumberBox> numberBoxOf(const QLineEdit& box) {
  // A box never declared has no such property, which converts to 0 and falls to the default.
  switch (box.property(kKind).toInt()) {
    case 1:
      return NumberBox::Number;
    case 2:
      return NumberBox::Amount;
    default:
      return std::nullopt;
  }
}

bool readsAsNumber(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() || numeric(t);
}

std::optional<db::Money> amountOf(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return db::Money();
  if (!numeric(t)) return std::nullopt;
  if (t.startsWith(u'+')) t.remove(0, 1);
  // "1.234" groups thousands; "0.125" and "12.5" have a decimal point.
  static const QRegularExpression grouped(QStringLiteral("^-?[1-9]\\d{0,2}(\\.\\d{3})+$"));
  if (written().match(t).hasMatch() && !grouped.match(t).hasMatch()) {
    // Gives the parser a digit before the point: ".5" becomes "0.5" and "-.5" becomes "-0.5".
    if (t.startsWith(u'.') || t.startsWith(QLatin1String("-."))) t.insert(t.indexOf(u'.'), u'0');
    return db::Money::parse(t);
  }
  // "12," is passed on as "12", and below ",5" as "0,5"; a lone comma was refused by numeric().
  if (t.endsWith(u',')) t.chop(1);
  if (t.startsWith(u',') || t.startsWith(QLatin1String("-,"))) t.insert(t.indexOf(u','), u'0');
  return db::Money::parseLocal(t);
}

QString amountText(const QString& text) {
  const std::optional<db::Money> amount = amountOf(text);
  return amount ? amount->formatKept() : text;
}

namespace {

QString named(const QLineEdit& box) {
  const QString caption = captionOf(box);
  return caption.isEmpty() ? QStringLiteral("Este campo") : QStringLiteral("O campo ") + caption;
}

// A limit of a range as the user reads it: "32.767", "1,79769E+308".
QString limitText(double limit) {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  // Keeps the cast within qint64: the limits of an Int64 column, about 9.2E+18 as doubles, take
  // the exponent form below.
  if (std::abs(limit) < 1e18) return br.toString(static_cast<qint64>(limit));
  return br.toString(limit, 'g', 6);
}

void tell(const QString& text) {
  if (notice())
    notice()(text);
  else
    dialogs().exibemensagem(text, vbExclamation, QString());
}

}  // namespace

bool leaveNumberBox(QLineEdit& box) {
  const std::optional<NumberBox> kind = numberBoxOf(box);
  if (!kind) return true;
  const bool number = readsAsNumber(box.text());
  // An amount that reads as a number but is beyond what an amount column holds.
  const bool tooLarge = number && *kind == NumberBox::Amount && !amountOf(box.text());
  // A number beyond what the box's column holds.
  const std::optional<NumberRange> range = numberRangeOf(box);
  const std::optional<double> n = number && range ? numberOf(box.text()) : std::nullopt;
  // A blank box has no n and passes. In an Int16 box "40.000" reads as 40000, above 32767, and is
  // refused.
  if (n && (*n > range->highest || *n < range->lowest)) {
    const bool above = *n > range->highest;
    tell(named(box) + (above ? QStringLiteral(" aceita valores até ") : QStringLiteral(" aceita valores a partir de ")) +
         limitText(above ? range->highest : range->lowest) + QStringLiteral(": \"") + box.text().trimmed() +
         (above ? QStringLiteral("\" é grande demais.") : QStringLiteral("\" é pequeno demais.")) +
         QStringLiteral(" Corrija-o para continuar."));
    // The focus is set after the message, so a message box that took it does not keep it.
    box.setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (number && !tooLarge) {
    // Formats without asking about the focus, unlike showAmount, since the box may still have it
    // during its exit.
    if (*kind == NumberBox::Amount && !blankKept(box)) {
      const QString shown = amountText(box.text());
      if (shown != box.text()) box.setText(shown);
    }
    return true;
  }
  if (tooLarge)
    tell(named(box) + QStringLiteral(" aceita valores até ") + largestAmount().formatKept() + QStringLiteral(": \"") +
         box.text().trimmed() + QStringLiteral("\" é grande demais. Corrija-o para continuar."));
  else
    tell(named(box) + QStringLiteral(" aceita somente números: \"") + box.text().trimmed() +
         QStringLiteral("\" não é um número. Corrija-o para continuar."));
  box.setFocus(Qt::OtherFocusReason);
  return false;
}

db::Money largestAmount() { return db::Money::fromRaw(std::numeric_limits<qint64>::max()); }

void tellNoNegative(const QLineEdit& box) {
  tell(named(box) + QStringLiteral(" não aceita valor negativo: o sinal de menos não foi digitado."));
}

// An empty function brings the platform's dialogs back.
void setNumberBoxNotice(std::function<void(const QString& text)> n) { notice() = std::move(n); }

QList<QLineEdit*> numberBoxesOf(QWidget& root) {
  QList<QLineEdit*> boxes;
  // findChildren does not return the root itself, so it is tested apart.
  if (auto* self = qobject_cast<QLineEdit*>(&root); self && numberBoxOf(*self)) boxes << self;
  for (QLineEdit* b : root.findChildren<QLineEdit*>())
    if (numberBoxOf(*b)) boxes << b;
  return boxes;
}

}  // namespace ui
