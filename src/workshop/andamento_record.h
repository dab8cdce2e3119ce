#pragma once
// The progress row of a service order (ANDAMENTO) and the order's
// finalisation: the stage columns and the boxes t(0) to t(57) of the
// progress form that show them, and the save that writes the row, the
// order, its seals and its units in one transaction.

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace workshop {

// The texts of the progress form's boxes t(0) to t(57), by index.
using CaixasAndamento = std::array<QString, 58>;

// One column of the progress row and the box that shows it: a released-by
// name (text, stored as typed) or a date (stored with its time of day, or
// null when the box holds no date).
struct ColunaAndamento {
  int caixa;
  const char* coluna;
  bool data;
};

// The 26 stages as name and date pairs (t(1) to t(28), then t(33) to t(56)),
// then the delivery date t(57) and the finalisation date t(29): every column
// the save writes from a box, in the order it writes them.
const std::array<ColunaAndamento, 54>& colunasandamento();

// Boxes of the progress form with a meaning of their own.
inline constexpr int CaixaOrdem = 0;
inline constexpr int CaixaTriagem = 2;
inline constexpr int CaixaFinalizacao = 29;
inline constexpr int CaixaEntrega = 57;

// The box's date with its time of day, when its text reads as a date.
std::optional<QDateTime> datadacaixa(const QString& texto);

// Whether the order has a progress row.
bool temandamento(const db::Connection& bnc4, const QString& numero);
// Whether the order stands in ORDEM, of either production line.
bool ordemcadastrada(const db::Connection& bnc4, const QString& numero);

struct AndamentoGravado {
  // The client's portal company decides the portal transfer button of a
  // main-line order whose client is found; unset otherwise.
  std::optional<bool> transferir;
};

// Stores the order's progress row from the boxes (the one with the lowest
// id, or a new one), with the client's region for a main-line order. With
// a finalisation date in t(29) the date reaches the order rows and the
// order's seals, and, when `saidaunidades`, the exit date of the order's
// units; a main-line order without one gets its finalisation date cleared.
// The triage and delivery dates reach the order rows when they are dates.
// All in one transaction: a failed step throws ErroNaLinha with its line
// and nothing written.
AndamentoGravado gravaregistroandamento(const db::Connection& bnc4, const db::Connection& bnc6, const db::Connection& bnc,
                                        const CaixasAndamento& t, bool saidaunidades);

}  // namespace workshop
