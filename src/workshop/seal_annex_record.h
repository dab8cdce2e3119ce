#pragma once
// The seal annex: the seal numbers the annex panel offers (stock and the
// last two purchases) and the staging of a period's seal usage into
// mestre3's QUANTIDADE DE PRODUCAO, per order for the Anexo O and per order
// and extinguisher type for the listing by service type.
//
// The period runs from 00:00:00 of its first day to 23:59:00 of its last,
// on the order's entry date (the panel's mode "Anexo P") or its expected
// exit date (every other mode). The work table is shared by every station:
// callers hold the station-wide staging lock from the emptying to the end
// of what they make of it.

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace workshop {

// A first and a last seal number, as the register holds them.
struct FaixaSelos {
  QString inicial;
  QString final;
};

// What the panel is prefilled with; a range the database has nothing for
// stays empty and the panel keeps what it showed.
struct PreenchimentoAnexo {
  std::optional<FaixaSelos> estoque;    // lowest and highest seal in stock
  std::optional<FaixaSelos> ultima;     // the newest purchase
  std::optional<FaixaSelos> penultima;  // the purchase before it
};

// On BNC6. Seal numbers are plain digits: the lowest and highest in
// numeric order (999 before 1000). Purchases by purchase date, newest first.
PreenchimentoAnexo preencheanexo(const db::Connection& bnc6);

// The date column of ORDEM that bounds the period for the panel's caption.
QString colunadataanexo(const QString& legenda);

struct PeriodoAnexo {
  QDate inicio;
  QDate fim;
  QString coluna = QStringLiteral("DATA SAIDA");  // colunadataanexo
};

// The seal numbers typed on the panel, as typed, for the staged rows.
struct SelosDoPainel {
  QString estoqueinicial, estoquefinal;      // Text2(0), Text2(1)
  QString ultimainicial, ultimafinal;        // Text2(2), Text2(3): the newest purchase
  QString penultimainicial, penultimafinal;  // Text2(4), Text2(5)
};

// The seals declared unusable on the days of the period, all days together
// (on BNC4).
qint64 selosinutilizados(const db::Connection& bnc4, const QDate& inicio, const QDate& fim);

// One row per order of the period with approved units not of the second
// line: its exit date, smallest client number and client name, its units,
// its seal range, exit invoice and order number; in order of the order.
void encheordensanexo(const db::Connection& bnc4, const PeriodoAnexo& periodo);

// The units per extinguisher type of each order of the period (approved,
// not only inspected), folded into the nine type columns, and the panel's
// seal numbers, into the rows encheordensanexo staged. The newest purchase
// goes to the "penultimo" columns and the one before it to "ultimo".
void tiposefaixasanexo(const db::Connection& bnc4, const PeriodoAnexo& periodo, const SelosDoPainel& selos);

// One row per order and unit type of the period, with the counts of each
// service and of units; in order of the order.
void encheordenstipo(const db::Connection& bnc4, const PeriodoAnexo& periodo);

// The staged orders without an invoice number (null, not an empty text)
// get the number of the first note made for them, when there is one.
void notasdasordens(const db::Connection& bnc, const db::Connection& bnc4);

// The report's record selection over the period on the order's column:
// "{ORDEM.DATA SAIDA} >= date(2025,01,01) and {ORDEM.DATA SAIDA} <= date(2025,01,31)".
QString formulaselosanexo(const PeriodoAnexo& periodo);

// The seal listings of the panel: by order, by service type, or the Anexo O.
enum class ListagemSelos { PorOrdem, PorTipo, AnexoO };

// What the staging of a listing did: the step it failed at (0 when every
// step ran) with its error, and the period's unusable seals once counted.
struct EstagioSelos {
  int passo = 0;
  int erro = 0;
  QString descricao;
  bool procedimento = false;  // the failed step was a procedure, which has shown its own message
  std::optional<qint64> inutilizados;
};
// Stages the listing's rows in one transaction, which a failed step rolls
// back whole: the work table emptied (1), then for the Anexo O the unusable
// seals counted (2), the orders (3) and their types and the panel's seal
// numbers (4); for the listing by type the orders by type (5) and their
// invoices (6); the listing by order stages nothing more.
EstagioSelos estagiaselos(const db::Connection& bnc, const db::Connection& bnc4, ListagemSelos listagem,
                          const PeriodoAnexo& periodo, const SelosDoPainel& selos);

}  // namespace workshop
