#pragma once
// Reading the authority's replies as the note form records them: the text
// of a tag, a fixed number of characters after one, and the date-time
// rewrites of the receipt, registration and invalidation stamps.

#include <QString>
#include <optional>

namespace fiscal {

// The text between the first <tag> and the </tag> after it; nullopt when
// the opening tag is missing, or it has no closing one.
std::optional<QString> textodatag(const QString& texto, const QString& tag);
// The n characters after the first <tag> (fewer at the end of the text);
// empty when the tag is missing.
QString depoisdatag(const QString& texto, const QString& tag, int n);

// A stamp "yyyy-mm-ddThh:mm:ss[offset]" rewritten as "dd/mm/yyyy" and the rest:
enum class Carimbo {
  // the time and what follows it, everything after the first "T" (the
  // whole stamp when there is none): a batch result, a signed-note query;
  ComFuso,
  // the 19 characters with "T" as a blank, trimmed, and characters 12 to
  // 19: the offset dropped (a cancellation);
  SemFuso,
  // the date from the first ten characters, then from the twelfth on (an
  // invalidation's receipt).
  DoDecimoSegundo,
};
QString reescrevecarimbo(const QString& carimbo, Carimbo forma);

}  // namespace fiscal
