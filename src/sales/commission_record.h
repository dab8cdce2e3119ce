#pragma once
// The salesmen's commission entries of [COMISSOES DE VENDA]: the entries a
// saved note writes (per instalment or per note), the recomputation of one
// stored note's entry for the commission separation, the entry made from a
// receivable, and the report rows of the separation by quote.
//
// Every routine runs its numbered statements under one error regime: a
// failing statement shows the routine's box and the routine goes on with
// the next one. The writes of one run form one transaction (a savepoint of
// the caller's when it has one), each statement under a savepoint of its
// own, so a failed statement costs only itself and a rolled-back caller
// leaves the rows as they were.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/money.h"

namespace db {
class Connection;
class Database;
class RecordSet;
}  // namespace db

namespace sales {

// The scratch values of the commission routines, overwritten by each run.
struct TrabalhoComissao {
  int acumulado1 = 0;    // the instalments the note's commission is split into
  db::Money acumulado2;  // products margin commission of the whole note
  db::Money acumulado3;  // services margin commission of the whole note
  double valortemp = 0;  // products sale total, then the reduced rate in hand
  db::Money valorbase;   // services base (margin mode)
  db::Money numeroaux;   // the entry's commission by the reduced rates: the sum of its parts as written
  int indiceaux = 0;     // the instalment in hand
  QString linha;         // the receivable code looked up
  // The commission of each instalment of the note just saved, for its
  // receivable: per instalment its row's, per note the note's shared out
  // over the instalments by their amounts.
  std::array<db::Money, 10> comissoes{};
};

// The note being saved, as the note form shows it (each box's text), and
// what the routine writes back to the form.
struct NotaComissao {
  QString orcamento;                   // t(0): quote or order; its first five characters are the client
  QString emissao;                     // t(1): issue date, day/month/year
  QString cliente;                     // t(2)
  QString vendedor;                    // t(4)
  QString numero;                      // t(11)
  QString nomecliente;                 // l(5)
  QString produtos;                    // m(5)
  QString iss;                         // m(9)
  QString servicos;                    // m(10)
  QString desconto;                    // m(17): "0" is written back when it was empty
  bool cancelada = false;              // op(4)
  std::array<QString, 10> dias{};      // t(12), t(7), t(9), t(40), t(64)..t(69)
  std::array<QString, 10> parcelas{};  // m(18), m(19), m(21), m(23), m(51)..m(56)
  bool naturezaentrada = false;
  bool criareceber = false;  // flagsnatureza(1)
  int indicedigitos = 0;     // the settings place of the note number's digit count
  db::Money totalnovos;
  int tiponota = 1;  // 1 series U, 2 series A, 3 NF-e, 4 service invoice, 5 NFC-e

  QString nomevendedor;  // l(4), written once the salesman is found
};

// The commission of a note being saved: the base (client, margin
// commissions, services base), then the rows per instalment when
// "Separar Comissão Por Parcela" is on, else one row per note. The note's
// rows follow its instalments: the unpaid rows of instalments it no longer
// has, and of the other way, go. The rows are the company in hand's, and
// the note read (its header and lines) is the one of its number, kind and
// company. A row paid to the salesman already is never changed: a
// commission worked out otherwise leaves an unpaid row of the difference
// beside it, and a row paid meanwhile by a write-off (which takes the
// rows in the same order) is found paid. Failures show "Erro N na linha:
// L" titled "errcom". Stations saving one note take turns (the turn of the
// note's entry, until the transaction in hand ends), so the note keeps
// one row per instalment or one per note. The first form works on BNC.
void calculacomissaonota(NotaComissao& nota, TrabalhoComissao& w);
void calculacomissaonota(const db::Connection& bnc, NotaComissao& nota, TrabalhoComissao& w);

// The instalment count of the note being saved: the last instalment with
// its days above 0 (the first: 0 or more) and its value above 0; 1 when
// none. A box that is not a number throws error 13.
int contaparcelas(const NotaComissao& nota);

// The mark of a note kind in the codes of its receivables and commission
// entries: none for a series U note (1), "M" series A (2), "NFE" NF-e (3),
// "MNFSE" service invoice (4), "NFCE" NFC-e (5).
QString marcadanota(int tiponota);

// The receivable of instalment `parcela` (1 to 10) of the note numbered
// `numero` (the note-number box's whole text): the number, "/", the
// instalment and the mark of the note kind. The same code keys the
// receivable, the commission entry of the instalment and its title on the
// slip service.
QString codigoconta(const QString& numero, int parcela, int tiponota);

// --- Instalment rows an earlier version coded as another kind's --------------------------

// The earlier version coded the instalment rows of an NF-e, an NFC-e and a
// service invoice as those of a series U or A note of the number
// ("000100/1", "000100/1M"). The schema update's step gives each row of
// such a code the code of its note's kind ("000100/1NFE") where the stored
// notes (NOTAS, NOTAS1, NFCE) and receivables tell which kind of note of
// that number it is: the only kind that holds the number; of several, the
// one whose receivable of that instalment is stored, then whose receivable
// or note names the row's salesman, then its client. A row that two kinds
// could still own keeps its code and records those kinds ([tipos
// anteriores]), for tomacomissoesanteriores. Run again (over rows copied
// in from an earlier version) it leaves what it carried and what was
// decided since: a marked code is not looked at, a row with recorded or
// cleared kinds keeps them, and a kind whose own marked row of that
// instalment and salesman is stored is no owner of the unmarked one.
// Throws db::DbError.
void recodificacomissoesanteriores(db::Database& d);
// Before a note's save or a separation works on its codes (of the
// salesman's rows, every salesman's with `vendedor` empty, of the company
// in hand): under an instalment's code, one row an earlier version left to
// either note of its number (its recorded kinds hold the code's) is taken
// as that instalment's own; under a note's one code, one entry of its
// number the update left "?" is taken as the note's. Of several such rows
// of one salesman the note takes the one that matches it (the commission
// its receivable was given, its products' value or an instalment's share
// of it, the receivable's instalment value, its day), the first stored of
// equals, so the other note of its number keeps its own. A note being
// saved tells what it holds (its receivables are being made again); a
// separation reads it from the stored receivable and note. A taken row
// keeps what it holds, paid or not: it changes code (under a named undo)
// and its recorded kinds are cleared ('': decided).
struct NotaAnterior {
  std::optional<QDate> dia;           // the note's issue day
  std::optional<db::Money> produtos;  // its products' value
  int parcelas = 1;                   // its instalments, each holding its share of the products
};
void tomacomissoesanteriores(const db::Connection& bnc, const QStringList& codigos, const QString& vendedor,
                             const std::optional<NotaAnterior>& nota = std::nullopt);

// --- The company and the payment of the rows an earlier version stored ---------

// The company a commission row no stored note or receivable could give
// one takes at the update, so that no company's save, separation or
// write-off adopts it.
inline constexpr const char* EmpresaIndecisa = "?";
// The installation's companies (EMPRESA's CGC) in the order they were
// registered.
QStringList empresasdainstalacao(db::Database& d);
// The company of a stored note or receivable: its cnpj; one stored
// without (in the days of a single company) is the first company's
// (`primeira`, common::primeiraempresa), the one that was then the only
// one; empty without companies.
QString empresadarow(const QVariant& cnpj, const QString& primeira);
// The kinds of note a commission code may be of: those recorded
// ([tipos anteriores]); for a note's one entry left "?", those of its
// letters; else the one its mark names (tiporeceber).
QList<int> tiposdolancamento(const QString& lancamento, const QString& anteriores);
// The schema update's step that gives each row stored without a company
// its company: with one company, that one; with several, the company of
// the stored receivables of its code and the notes and receivables of its
// number and kind, narrowed where several are by the row's salesman, then
// its client. A row none, or more than one, claims takes EmpresaIndecisa.
void carimbaempresadascomissoes(db::Database& d);
// The schema update's step that ties each paid row to the payment that
// paid it: the rows of one company and salesman paid on one day go with
// the one movement of the cash book the write-off posted for that salesman
// that day ("Baixa de Comissão no Caixa", coded by the salesman, the day
// and the hour), as a payment recorded for that movement; rows of a day
// with no such movement, or with several, name the payment 0.
void ligapagamentosdascomissoes(db::Database& d);
// The schema update's step that gives each row the company step above left
// EmpresaIndecisa its company where the stored rows tell it: of the
// notes of its number and kind (for an instalment's code, the receivables
// of its code) that its salesman, then its client, narrow it to, those
// whose issue day is the row's DATA DA NOTA and whose commission (the
// row's own rates applied to the note's totals; the receivable's) is the
// row's TOTAL, each test made where both hold a value, are one company's.
// A paid row it decides that names no payment is tied, as the step above
// ties them, to the one write-off movement of its salesman that day in
// its company's book: to the payment recorded for it, or to one recorded
// now. What it cannot decide stays EmpresaIndecisa, listed by
// entradassemempresa.
void decideempresadasindecisas(db::Database& d);
// The rows no stored row could give a company, every salesman's and every
// company's: each company's commission screen lists them, and no save
// makes an entry beside one (gravanaopaga).
struct EntradaSemEmpresa {
  qint64 id = 0;
  QString vendedor, lancamento, numero, cliente;
  std::optional<QDate> dianota;
  db::Money total;
  bool pago = false;
  std::optional<QDate> diapagamento;
};
std::vector<EntradaSemEmpresa> entradassemempresa(const db::Connection& bnc);
// A user gives the row its company (a paid one under the named undo
// "empresa dada à comissão pelo usuário"), a paid one tied to its payment
// as decideempresadasindecisas ties them; false, nothing changed, when it
// is no longer a row of no company.
bool daempresaaentrada(const db::Connection& bnc, qint64 id, const QString& cnpj);

// The entry code of instalment i of a saved note: the receivable code of
// the note number's last `digitos` characters.
QString lancamentoparcela(const QString& numero, int digitos, int i, int tiponota);
// The entry code of a note's one row: the note number and the mark of its
// kind, so notes of one number and different kinds keep one row each.
QString lancamentonota(const QString& numero, int tiponota);

// The recomputation of one stored note's commission for one salesman.
// rsnotas stands on the note's header row (NOTAS or NOTAS1); rsvendedor is
// the salesman's row as the separation left it (read by the per-instalment
// way). Writes the entry of lancamento: an instalment's (per instalment,
// valorparcela its amount) or the note's one row (per note, lancamento its
// lancamentonota, valorparcela the note's total: its products at the
// products rate and its services at the services rate, each once), of the
// company in hand; the note's kind is the mark of lancamento. A note that
// earns nothing (ganhacomissao: cancelled, withheld) gets no entry, and
// loses its unpaid one. A row paid to the salesman already is never changed: what is left to pay, if
// anything, is the unpaid row, the unit's rows held from the start.
// Failures show the "errcomx" box. tiponota is not touched.
void recalculacomissao(const db::RecordSet& rsnotas, db::RecordSet& rsvendedor, const QString& numeronota,
                       const QString& vendedor, const QString& lancamento, db::Money valorparcela, TrabalhoComissao& w);

// numeronota without any capital "M".
QString numerolimpo(const QString& numeronota);

// The entry made from a receivable: one insert-select of the receivable of
// that code and salesman joined to its note, a note that earns commission
// (ganhacomissao), the note of its kind's table
// and status (tabelanotas, statusdanota), both of the company in hand, so a
// series U note and an NF-e of one number, or two companies' notes, never
// both join; the entry is the company's. None is made beside a row of the
// code and salesman of no company (EmpresaIndecisa). Returns the rows
// written (0 when the note is missing).
qint64 lancaentradareceber(const db::Connection& bnc, const QString& codigo, const QString& vendedor, int tiponota);

// The report rows of the separation by quote: one row of
// [RELATORIO COMISSOES] per staged line of [COMISSOES] of the salesman
// issued from inicio 00:00:00 to fim 23:59:00. Refuses with its message
// when a commission setting is zero.
void preparacomissoes(const QString& vendedor, const QDate& inicio, const QDate& fim);

}  // namespace sales
