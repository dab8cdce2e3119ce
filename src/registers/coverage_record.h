#pragma once
// The coverage company (COBERTURA): the one second company whose name,
// address and conditions a cover quote prints in place of the issuing
// company's, and eight percentage increases by kind of quote line. One
// row, read and written by position: sixteen texts, then eight numbers.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <span>

#include "platform/db/row_version.h"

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

// Gives an empty table its row, with an empty name and the percentages 0.
void garantecobertura(const db::Connection& bnc);

// The first row by position: the sixteen texts ("" for none), then the
// eight numbers as a box shows them ("0" for none). `lido` and `chave`
// (when given) take the row as read and its hidden key.
QStringList lecobertura(const db::Connection& bnc, db::LoadedRow* lido = nullptr, QVariant* chave = nullptr);

// What a text box of the form holds once left: upper case, trimmed, and
// the postcode (5), CNPJ (8) and state registration (9) laid into their
// masks unless typed with their own separators or "ISENTO".
QString textocobertura(int posicao, const QString& texto);

// Leaves the table one row of the boxes' values, by position: texts with
// their symbols replaced and trimmed, numbers read with a decimal comma (0
// for an empty box or no number). The row the form read (`lido`, of hidden
// key `chave`) stays and takes only the columns its user changed since,
// the other rows going; while another writer changed one of those, or
// deleted the row, nothing is written and the claim is returned. Without a
// row read the table is replaced by a new one. One transaction: when the
// database refuses any of it (DbError) the stored row stays.
std::optional<db::RowClaim> gravacobertura(const db::Connection& bnc, const QStringList& valores,
                                           const std::optional<db::LoadedRow>& lido = std::nullopt, const QVariant& chave = {});

}  // namespace registers
