#pragma once
// The batch of a second-line order: its final inspection (one row of
// LOTES INSPECIONADOS, mestre4, per order) and the header values the
// identification form writes into the order's ORDEM row (mestre3).

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace secondline {

struct InspecaoLote {
  QString os;
  std::array<bool, 11> itens{};                     // columns 1 to 11, ck(0) to ck(10)
  QString total, aprovados, reprovados, liberador;  // columns 12 to 15
};

// The batch's first stored inspection (NULL flags unchecked, NULL texts empty).
std::optional<InspecaoLote> achainspecao(const db::Connection& bnc5, const QString& os);

// The order's own values as the form shows them.
struct CabecalhoOrdem {
  QString entrada;      // T(2) "Data Entrada", a day/month/year text
  QString saida;        // T(11) "Data Finalização": a date, or Null when it reads as none
  QString seloinicial;  // T(14)
  QString selofinal;    // T(15)
  QString lote;         // Text1(0)
  QString ridopo;       // Text1(1)
  QString lote1;        // Text1(2)
};

enum class Finaliza { Nao, Sim };
// Writes the header values into the second-line order row of `ordem`
// (producao p1 true). With `criar`, an order without that row gets one
// (number, `hoje` as its issue date, second line); without it nothing is
// written for a missing row and the result is false. Finaliza::Sim also
// writes DATA FINALIZACAO. An entry date that is no date throws DbError;
// the caller's transaction, if any, then rolls the row back.
bool gravacabecalhoordem(const db::Connection& bnc4, const QString& ordem, const CabecalhoOrdem& c, bool criar, Finaliza finaliza,
                         const QDate& hoje);

// Confirms the final inspection: the batch's row rewritten or added, and
// the order finished (created when missing), in one transaction.
void gravainspecao(const db::Connection& bnc5, const db::Connection& bnc4, const InspecaoLote& insp, const CabecalhoOrdem& c,
                   const QDate& hoje);

}  // namespace secondline
