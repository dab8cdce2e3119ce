#pragma once
// The commission separation of one salesman and one period: the clean-up
// of the entries of notes set aside, the separation by notes (by the
// client's payment date or by the note's issue date), the recomputation of
// the salesman's notes from one note on, the publication of the result in
// the working copy of catalog mestre, the separations staged in mestre2
// (by suggested minimum and by quote), and the removal of one separated
// entry.
//
// Each step runs on its own: a failing step is reported to the caller,
// which shows its box, and the run goes on with the next one; the run then
// ends without its closing message. The work of one receivable (its
// entries rebuilt and its notes recomputed) is one transaction, so a
// failure inside it leaves that receivable's entries as they were. No
// entry paid to the salesman is deleted or changed.
//
// The live entries and the receivables are on bnc (mestre1), the working
// copy the grid shows on bnc1 (mestre).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"
#include "platform/numbered_error.h"
#include "sales/commission_record.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace sales {

// What one separation works on.
struct Separacao {
  QString vendedor;  // T(0)
  QDate inicio;      // T(1)
  QDate fim;         // T(2)
  // The company filter of the receivables: empty with one company.
  db::SqlCondition filtrocnpj;
};

// Takes a failing step at its line to the form, which shows its box.
using RelatoSeparacao = std::function<void(int linha, const platform::NumberedError& erro)>;

// The note kind of a receivable code, by the first mark it contains:
// "MNFSE" 4, "M" 2, "NFCE" 5, "NFE" 3, else 1.
int tiporeceber(const QString& codigo);
// The note table of a kind: NOTAS1 for kinds 2 and 4, NFCE for 5, else
// NOTAS; and the status of the kind's rows there (true for the
// electronic kinds 3, 4 and 5).
QString tabelanotas(int tiponota);
bool statusdanota(int tiponota);
// The goods lines table of a kind's notes: [MOVIMENTOS VENDAS1] for kinds
// 2 and 4, [MOVIMENTOS VENDAS NFCE] for 5, else [MOVIMENTOS VENDAS].
QString tabelaprodutos(int tiponota);
// Whether a note earns commission: it is not cancelled and, a note of
// NOTAS, not withheld (RETER: the authority denied it, or its nature is
// untaxed); a note that earns nothing has no entry on any separation,
// recomputation or write-off. As flags read from its header row of the
// table, and as a condition over the header row `alias` of the table.
bool ganhacomissao(const QString& tabela, const QVariant& cancelada, const QVariant& reter);
QString ganhacomissao(const QString& tabela, const QString& alias);
// Deletes the unpaid entries among those of `entradas` (a condition over
// [COMISSOES DE VENDA], with its values) whose note, of the kind the
// entry's code names and of the company in hand, earns nothing; an entry
// whose note is not on file stays. A paid one stays too (its payment is
// final): the paid entries of notes that earn nothing are returned, as
// "entry (nota number)", for the user to be told.
QStringList apaganaoganham(const db::Connection& bnc, const QString& entradas, const QVariantList& valores);
// The entry codes of a note of that kind: its one row and its ten
// instalments'.
QStringList lancamentosdanota(const QString& numero, int tiponota);

// Deletes, for every salesman and date, the unpaid entries of the notes of
// NOTAS flagged RETER of the company in hand: each note's own codes, by
// its kind; what was paid of them stays paid.
// The paid entries kept, as "entry (nota number)", for the user to be told.
QStringList limpareter(const db::Connection& bnc);

// The shared values a separation works through: the note header the
// recomputation reads, the salesman's row, the receivable being walked and
// the note mode it sets per receivable.
struct AmbienteSeparacao {
  db::RecordSet& rsnotas;
  db::RecordSet& rsvendedor;
  db::RecordSet& rsgeral2;
  qint16& tiponota;
  TrabalhoComissao& w;
};

// How a separation by notes ended.
struct ResultadoSeparacao {
  bool vazio = false;   // nothing to show: "Não Há Comissões Neste Período!"
  bool falhou = false;  // a step failed and was reported
  db::Money total;      // the unpaid commissions shown
  // Paid entries of notes that earn nothing, kept (apaganaoganham).
  QStringList pagasmantidas;
};

// The separation by the client's payment date: the salesman's receivables
// paid in the period whose commission is unpaid get their commission
// recomputed: per instalment the receivable's own entry (made from the
// receivable when it has none), per note the note's one row on the note's
// total (the receivable's own unpaid entry removed, so the note is counted
// once). The salesman's entries with a payment date in the period are then
// copied into mestre, and total sums the unpaid ones.
ResultadoSeparacao separaporpagamento(const db::Connection& bnc, const db::Connection& bnc1, const Separacao& s,
                                      AmbienteSeparacao& a, const RelatoSeparacao& relato);

// The separation by the note's issue date: for each instalment of the
// salesman issued in the period, per note its own unpaid entry goes and the
// salesman's notes are recomputed from its note on (pornota, whose failures
// go to relatonota); per instalment its note's unpaid one row goes and its
// own entry is recomputed as the separation by payment date does. So each
// note is counted once, in either way. The salesman's entries of the period
// that carry an order number are then copied into mestre, and total sums
// the unpaid ones. A receivable selection that cannot be opened is
// reported and ends the separation with falhou.
ResultadoSeparacao separaporemissao(const db::Connection& bnc, const db::Connection& bnc1, const Separacao& s,
                                    AmbienteSeparacao& a, const RelatoSeparacao& relato, const RelatoSeparacao& relatonota);

// The recomputation of the salesman's notes issued in the period, not
// cancelled, from the note of the current rsgeral2 row on (the notes of
// tiponota's table and status): the unpaid entries of that note's one row
// (lancamentonota) are deleted once, then each note's one row is
// recomputed on its own header row. Failures go to relato (the form's
// "pornta:" box); false when one did.
bool pornota(const db::Connection& bnc, const Separacao& s, AmbienteSeparacao& a, const RelatoSeparacao& relato);

// The separated rows the grid shows, loaded whole from the mestre copy.
void abreresultado(db::RecordSet& dados, const db::Connection& bnc1, const Separacao& s, bool porpagamento);

// Removes one separated entry, the salesman's of that code in the company
// in hand: its rows of both catalogs go, paid or not (under a named undo),
// and the company's receivable of that code is marked commission-paid, all
// or nothing.
void excluilancamento(const db::Connection& bnc, const db::Connection& bnc1, const QString& lancamento, const QString& vendedor);

// The salesman's unpaid entries with a payment date in the period, by
// entry code.
void abrependentes(db::RecordSet& data3, const db::Connection& bnc, const Separacao& s);

// --- By suggested minimum -------------------------------------------------------

// Pass n (1 to 4) of the paid instalments: the salesman's receivables paid
// in the period whose code holds instalment n exactly ("/1" is not the
// tenth's "/10"), each copied once into [ACUMULA CONTAS] with its share of
// the note in percent (0 for a note total of 0 or none) and the position
// of its marker. All or nothing; the rows copied.
qint64 acumulaparcelas(const db::Connection& bnc, const Separacao& s, int n);

// The minimum rules over the staged lines of [COMISSAO POR MINIMO], from
// the service kinds' row of mestre1 (none: nothing changes): a line whose
// description holds "RECOND", a kind's abbreviation or a kind's name takes
// that kind's minimum (V1, then V5, V3, V4 for kinds 1, 2 and 3), lines
// holding several abbreviations their sum; an empty abbreviation or name
// never matches.
void aplicaminimos(const db::Connection& bnc3);

// The commission of the staged lines that meet the condition: the margin
// over the minimum, less V1 percent of it, at V2 percent.
void calculaminimos(const db::Connection& c, const QString& condicao);

// The separation by suggested minimum: the staging procedures, the four
// passes, the minimum rules and the commission of the lines whose V3 to V5
// are all other than 0. Failing steps are reported and the way goes on;
// false when one failed.
bool separaporminimo(const Separacao& s, const RelatoSeparacao& relato);
// Its rows in note order.
void abreminimos(db::RecordSet& dados);

// --- By quote --------------------------------------------------------------------

// The separation by quote: the staging procedures (crossed with the notes
// issued in the period when cruzar), the salesman copy and the report rows
// of preparacomissoes. Failing steps are reported and the way goes on;
// false when one failed.
bool separaporcotacao(const Separacao& s, bool cruzar, const RelatoSeparacao& relato);
// Its rows; when crossed, only those tied to a note.
void abrecotacao(db::RecordSet& dados, bool cruzar);

// The open cash boxes, each as code, "-", description.
QStringList caixasabertas(const db::Connection& bnc);
// Whether the cash box of that code is open.
bool caixaaberta(const db::Connection& bnc, qint64 codigo);

}  // namespace sales
