#pragma once
// The batch of a second-line order: its final inspection (one row of
// LOTES INSPECIONADOS, mestre4, per order) and the header values the
// identification form writes into the order's ORDEM row (mestre3).

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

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

// What a write of the order's header found.
struct GravacaoCabecalho {
  bool gravado = false;  // the order's row was there (or was made) and took the header
  // The row the form loaded was changed where its user changed it, or
  // deleted, since: nothing was written.
  std::optional<db::RowClaim> conflito;
  db::LoadedRow ordem;  // gravado: the order's row as the form holds it from then on
};
// Writes the header values into the second-line order row of `ordem`
// (producao p1 true). With `criar`, an order without that row gets one
// (number, `hoje` as its issue date, second line); without it nothing is
// written for a missing row. Finaliza::Sim also writes DATA FINALIZACAO.
// A row the form loaded (`lido`) takes only the columns its user changed
// since, and nothing while another writer changed one of those; without
// it every column is written. An entry date that is no date throws
// DbError; the caller's transaction, if any, then rolls the row back.
GravacaoCabecalho gravacabecalhoordem(const db::Connection& bnc4, const QString& ordem, const CabecalhoOrdem& c, bool criar,
                                      Finaliza finaliza, const QDate& hoje,
                                      const std::optional<db::LoadedRow>& lido = std::nullopt);

// The rows the final inspection's form loaded: the batch's inspection (not
// stored: opened as new) and the order's (none: not loaded, written whole).
struct InspecaoLida {
  std::optional<db::LoadedRow> lote, ordem;
};
struct GravacaoInspecaoLote {
  // The inspection's or the order's row changed where the user changed it,
  // or was deleted (or the inspection made meanwhile), since it was loaded:
  // nothing was written.
  std::optional<db::RowClaim> conflito;
  bool dolote = false;        // the conflict is the inspection's (else the order's)
  db::LoadedRow lote, ordem;  // saved: the rows as the form holds them from then on
};

// Confirms the final inspection: the batch's row rewritten or added, and
// the order finished (created when missing), in one transaction. Rows the
// form loaded take only what its user changed since.
GravacaoInspecaoLote gravainspecao(const db::Connection& bnc5, const db::Connection& bnc4, const InspecaoLote& insp,
                                   const CabecalhoOrdem& c, const QDate& hoje, const InspecaoLida& lido = {});

}  // namespace secondline
