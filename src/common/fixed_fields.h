#pragma once
// Fields of the fixed-width files written for banks and tax offices, and the
// cleaning of typed texts for documents and registers. Pure functions of
// their arguments; the texts hold Windows-1252 characters.

#include <QString>
#include <stdexcept>

#include "platform/db/money.h"

namespace common {

// What a numeric field does with a value wider than itself.
enum class Overflow {
  Cut,     // keeps the leftmost characters, as the files always had it
  Refuse,  // drops leading zeros to fit, else throws FieldOverflow
};

// A value that does not fit its numeric field.
class FieldOverflow : public std::runtime_error {
 public:
  FieldOverflow(const QString& digits, int width);
  // The field's digits before they were fitted.
  const QString& digits() const { return digits_; }
  int width() const { return width_; }

 private:
  QString digits_;
  int width_;
};

// Accented letters as plain capitals (other letters keep their case), signs
// as spaces or removed; then padded with spaces on the right or cut to the
// width. Width 0 or less maps only; an empty text gives width spaces.
QString formatacampoalfa(const QString& text, int width);

// Digits for a numeric field: the punctuation (the comma, the full stop and
// the minus sign among it) removed, "00" or "0" supplied where the text has
// fewer than two decimals after its comma (not at width 14, the CNPJ
// width), then zeros on the left up to the width or, with Overflow::Cut,
// cut to its leftmost width characters. Width 0 only strips. An empty text,
// or one of punctuation alone, gives the empty text. The sign is lost.
QString formatacamponumero(const QString& text, int width, Overflow overflow = Overflow::Cut);
// An amount in its Brazilian text with two decimals ("1.234,57", rounded
// half away from zero), through the above.
QString formatacamponumero(db::Money value, int width, Overflow overflow = Overflow::Cut);

// Without "-", "." and "/", trimmed, then padded with spaces or cut to the
// width; an empty text gives the empty text.
QString formatacampotexto(const QString& text, int width);

// A day/month/year text as YYYYMMDD; "Data Inv" for a text of fewer than 10
// characters. A longer text that is no date throws platform::NumberedError
// 13 (type mismatch).
QString formatadataarquivo(const QString& text);

// The symbols of a typed text replaced (º and ° as "O", ² as "2", quotes as
// spaces, "!" and £ removed...); accented letters stay. width is not used.
QString trocasimbolos(const QString& text, int width = 0);

}  // namespace common
