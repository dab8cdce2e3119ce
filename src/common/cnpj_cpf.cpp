#include "common/cnpj_cpf.h"

#include "common/shared.h"

namespace common {
namespace {

constexpr int cpfWeights1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int cpfWeights2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int cnpjWeights1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int cnpjWeights2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

int digitValue(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0; }

// A CNPJ character: since 2026 the first twelve may be capital letters,
// each counting its character code minus 48 ("A" is 17); digits count as
// themselves and anything else as 0.
int cnpjValue(QChar c) {
  if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return c.unicode() - '0';
  return digitValue(c);
}

int checkDigit(int sum) {
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

template <size_t N>
int cpfDigit(const QString& t, const int (&weights)[N]) {
  int sum = 0;
  for (size_t i = 0; i < N; ++i) sum += digitValue(t.at(qsizetype(i))) * weights[i];
  return checkDigit(sum);
}

// The text without punctuation and with its letters a to z in capitals: a
// CNPJ typed in lower case is the same CNPJ.
QString withoutPunctuation(const QString& texto) {
  Shared& s = shared();
  s.textoaux.clear();
  for (QChar c : texto) {
    if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-')) continue;
    s.textoaux += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
  }
  s.indiceaux = qint16(qMin<qsizetype>(texto.size() + 1, 32767));
  return s.textoaux;
}

// The CNPJ test on a text without punctuation of 14 characters or more: the
// digits from the first 12 and 13 characters, compared with the last two.
bool cnpjValid(const QString& t) {
  Shared& s = shared();
  int sum = 0;
  for (s.laco = 0; s.laco < 12; ++s.laco) sum += cnpjValue(t.at(s.laco)) * cnpjWeights1[s.laco];
  s.digito1 = checkDigit(sum);
  sum = 0;
  for (s.laco = 0; s.laco < 13; ++s.laco) sum += cnpjValue(t.at(s.laco)) * cnpjWeights2[s.laco];
  s.digito2 = checkDigit(sum);
  const QString expected = QString::number(s.digito1) + QString::number(s.digito2);
  return t.right(2) == expected && t != QStringLiteral("00000000000000");
}

}  // namespace

bool validacpf(const QString& texto) {
  if (texto.size() != 11) return false;
  if (cpfDigit(texto, cpfWeights1) != digitValue(texto.at(9))) return false;
  return cpfDigit(texto, cpfWeights2) == digitValue(texto.at(10));
}

bool validacnpjcpf(const QString& texto) {
  if (texto.isEmpty()) return false;
  const QString t = withoutPunctuation(texto);
  if (validacpf(t)) return true;
  if (t.size() < 14) return false;
  return cnpjValid(t);
}

QString formatacnpj(QString& texto) {
  if (texto.isEmpty()) return QString();
  texto = withoutPunctuation(texto);
  // A CNPJ has exactly fourteen characters: a longer text is none, even
  // when its first characters would pass the check.
  if (texto.size() != 14 || !cnpjValid(texto)) return QString();
  const QString& t = texto;
  return t.left(2) + QLatin1Char('.') + t.mid(2, 3) + QLatin1Char('.') + t.mid(5, 3) + QLatin1Char('/') + t.mid(8, 4) +
         QLatin1Char('-') + t.right(2);
}

}  // namespace common
