#pragma once
// The formula language of the templates and of the report request: record
// selection formulas, slot values and display expressions, parsed once and
// evaluated per row.
//
//   {TABLE.FIELD}  {@formula}  12  3.5  'text' (with '')  True  False
//   = <> < > <= >=  + - * / &  and or not (any case)  x in A to B
//   Date(y,m,d)  DateTime(y,m,d[,h,mi,s])  CDate  CDateTime  IsNull  len
//   tonumber  ToText  Trim  UpperCase  LowerCase  Left  Right  IIF
//   fone(number) fone(area code, number)  endereco(street, number, complement)
//   and the functions registered by the program.
//
// Formula text never becomes SQL text.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/numbered_error.h"
#include "platform/report/value.h"

namespace report {

namespace err {
// A formula that does not parse or cannot be evaluated.
inline constexpr int Formula = 20515;
// A template that cannot be read.
inline constexpr int Template = 20525;
// No printer to print on.
inline constexpr int NoPrinter = 20526;
// Export to a file failed.
inline constexpr int Export = 20545;
// The data of the report could not be read.
inline constexpr int Data = 20599;
}  // namespace err

class ReportError : public platform::NumberedError {
 public:
  using platform::NumberedError::NumberedError;
};

// What a formula reads while it is evaluated: the current row's fields and
// the template's formula fields.
class EvalContext {
 public:
  virtual ~EvalContext() = default;
  virtual Value field(int column) const = 0;
  virtual Value formulaField(int index) const = 0;
};

class Formula {
 public:
  // Throws ReportError(err::Formula) for text that does not parse.
  static Formula parse(const QString& text);
  Formula();
  ~Formula();
  Formula(const Formula&);
  Formula(Formula&&) noexcept;
  Formula& operator=(const Formula&);
  Formula& operator=(Formula&&) noexcept;

  const QString& text() const { return text_; }
  bool isEmpty() const { return nodes_.empty(); }
  // The field references, as written between the braces ("TABLE.FIELD").
  QStringList fields() const;
  // The formula-field references ({@name}), lower case.
  QStringList formulaFields() const;
  // True when the formula is one literal (a number, a text, True/False,
  // Date(...) of numbers): the values slots may hand a formula field.
  bool isLiteral() const;

  // Binds each field reference to a column and each formula reference to
  // a formula-field index; a name the resolver returns -1 for is an error.
  void bind(const std::function<int(const QString& field)>& columnOf,
            const std::function<int(const QString& formula)>& formulaOf);

  // Throws ReportError(err::Formula) when a value cannot be computed.
  Value evaluate(const EvalContext& context) const;
  // A formula without references (a literal slot value, a default).
  Value evaluateConstant() const;

  struct Node;

 private:
  QString text_;
  std::vector<Node> nodes_;
  int root_ = -1;
  Value eval(int node, const EvalContext& context) const;
};

// A telephone or fax as the papers print it: its text trimmed, or "" when
// it holds no digit but zero (an empty box's bare mask, a lone 0).
QString printedPhone(const QString& text);

// Functions templates may call, by name without regard to case.
using Function = std::function<Value(const std::vector<Value>& args)>;
void registerFunction(const QString& name, int minArgs, int maxArgs, Function function);

// A formula slot "name = value": the name before the first "=", trimmed;
// the value from there to the next "=" outside a quoted text (trimmed
// when asked). nullopt for an empty text or one without "=".
struct Slot {
  QString name;
  QString value;
};
std::optional<Slot> parseSlot(const QString& text, bool trimValue);

}  // namespace report
