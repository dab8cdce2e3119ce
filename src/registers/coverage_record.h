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

}  // namespace registers
