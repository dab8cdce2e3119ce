#pragma once
// The coverage company (COBERTURA): the one second company whose name,
// address and conditions a cover quote prints in place of the issuing
// company's, and eight percentage increases by kind of quote line. One
// row, read and written by position: sixteen texts, then eight numbers.

#include <QString>
#include <QStringList>
#include <span>

namespace db {
class Connection;
}

namespace registers {

struct ColunaCobertura {
  const char* nome;
  int largura;  // texts: their width; 0 for the texts of several lines
  bool numero;
};
// The columns of COBERTURA in their order.
std::span<const ColunaCobertura> colunascobertura();

inline constexpr int kTextosCobertura = 16;
inline constexpr int kNumerosCobertura = 8;

// Gives an empty table its row, with an empty name.
void garantecobertura(const db::Connection& bnc);

// The first row by position: the sixteen texts ("" for none), then the
// eight numbers as a box shows them ("0" for none).
QStringList lecobertura(const db::Connection& bnc);

// What a text box of the form holds once left: upper case, trimmed, and
// the postcode (5), CNPJ (8) and state registration (9) laid into their
// masks unless typed with their own separators or "ISENTO".
QString textocobertura(int posicao, const QString& texto);

// Replaces the table by one row of the boxes' values, by position: texts
// with their symbols replaced and trimmed, numbers read with a decimal
// comma (0 for an empty box or no number). One transaction: when the
// database refuses any of it (DbError) the stored row stays.
void gravacobertura(const db::Connection& bnc, const QStringList& valores);

}  // namespace registers
