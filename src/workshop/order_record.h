#pragma once
// The withdrawal order apart from its form: the board's stages, queries and
// sorts, the form of an order number, the production order number, the seal
// check, the header save and the dates-panel save (each in one
// transaction), the order's items, and the deletion of orders and of
// duplicated order rows. A client's order numbers are drawn from the
// counter it shares with its quotes (registers/client_counter.h).

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/row_version.h"
#include "platform/numbered_error.h"
#include "registers/client_counter.h"

namespace db {
class RecordSet;
}

namespace workshop {

// ---- The board ----------------------------------------------------------

// The stages of the legend, in the order of its labels Label14(0) to (6).
struct Estagio {
  const char* legenda;
  QColor cor;
};
const std::array<Estagio, 7>& estagios();

// The dates of an order that decide its stage: present or absent.
struct DatasEstagio {
  bool emissao = false, retirada = false, entrada = false, triagem = false, aprovacaofinal = false, entrega = false;
};
// The legend label of the order's stage (its index in estagios()), or -1
// when no rule holds (the row stays white). The rules are tested in order
// and the last that holds wins.
int estagiodaordem(const DatasEstagio& d);
// The same for row `linha` of the board's record set, read by field name.
int estagiodalinha(const db::RecordSet& rs, int linha);

// The board's fifteen fields: their captions, in the order of the query.
const std::array<const char*, 15>& camposquadro();

// A sort option Option2(i): its caption, the date column the period box
// filters on and the board's order.
struct OpcaoOrdenacao {
  const char* legenda;
  const char* colunadata;
  const char* ordenacao;
};
const std::array<OpcaoOrdenacao, 9>& opcoesordenacao();
inline constexpr int OrdemProducao = 8;  // "Por Ordem de Produção", selected at opening

// The choices of the period box Combo1: "Este Mês" and the day counts.
const std::array<const char*, 6>& periodos();

// A board query with its bound values.
struct ConsultaQuadro {
  QString sql;
  db::Params params;
};
// The main line's orders whose date column (of the sort option) falls in
// the period `periodo` (index in periodos()), in the option's order; the
// start of the period goes to inicio. opcao -1: no sort, the date column
// `colunaanterior` (an option index) kept.
ConsultaQuadro filtroperiodo(int periodo, int opcao, int colunaanterior, const QDate& hoje, QDate& inicio);
// One order by its number exactly as typed, on either production line.
ConsultaQuadro buscaordem(const QString& numero);
// The orders issued in the current month, main line (false or empty),
// highest production order number first.
ConsultaQuadro vistames(const QDate& hoje);

// ---- The order number ---------------------------------------------------

enum class FormaNumero {
  Vazio,           // nothing typed
  Cliente,         // one to five characters: a client code
  Ordem,           // six to eleven characters, no digit in the eleventh place
  DigitoNaDecima,  // a digit in the eleventh place
  Longo,           // more than eleven characters
};
FormaNumero formadonumero(const QString& texto);
// Whether a text is a number the road of an order can carry: a client code
// of up to five digits, or for a new order the ten digits of client, year
// and sequence (the number the identification of its units reads), a letter
// after them at most.
bool codigodeclienteaceito(const QString& texto);
bool numeronovoaceito(const QString& texto);
// The refusal of a number the road cannot carry, with its expected form.
QString numeroinvalido();

// The production order number of an order, created when it has none:
// inside the caller's transaction. Returns the number as text; `criado`
// tells whether this call inserted it.
QString numeroproducao(const db::Connection& bnc4, const QString& retirada, bool* criado = nullptr);
// The header field check: a new production order number for the order, in
// one transaction; nullopt when the order has one already (nothing is
// inserted) or when the number is empty.
std::optional<QString> geranumeroproducao(const db::Connection& bnc4, const QString& retirada);

// ---- Saving -------------------------------------------------------------

// The header fields, as typed.
struct CabecalhoOrdem {
  QString numero;           // t(0)
  QString veiculo;          // t(1)
  QString chapa;            // t(2)
  QString emissao;          // t(3)
  QString cliente;          // t(4)
  QString nome;             // t(5)
  QString retiradopor;      // t(6)
  QString dataretirada;     // t(7)
  QString observacao;       // t(8)
  QString seloinicial;      // t(9)
  QString selofinal;        // t(10)
  QString entrada;          // t(11)
  QString saida;            // t(12)
  QString obsproducao;      // t(13)
  QString triagem;          // t(14)
  QString numeroordem;      // t(15)
  QString nfremessa;        // t(16)
  QString datanota;         // t(17)
  QString procedimento;     // t(18)
  QString sigla;            // t(19)
  QString datanfsaida;      // t(20)
  QString nfsaida;          // t(21)
  QString entrega;          // t(22)
  QString observaproducao;  // t(24)
  bool ativofixo = false;   // CH
  // The number is a new order's, typed or proposed (no order was loaded):
  // when another station has saved it meanwhile, the save takes the
  // client's next free number of the year.
  bool novo = false;
  // The order as the screen loaded it: only the columns its user changed
  // are written, and only while nobody changed those meanwhile
  // (platform/db/row_version.h); the certificate's and the seals' columns
  // other roads write are thus never written back. Nothing: no check.
  std::optional<db::LoadedRow> lido;
};

// Why a header save refuses, before anything is written.
enum class RecusaCabecalho { Nenhuma, ClienteEmBranco, ClienteDeOutraOrdem, NumeroEmBranco };
RecusaCabecalho conferecabecalho(const CabecalhoOrdem& c);

// What a header save did.
struct GravacaoOrdem {
  bool gravada = false;   // false: another writer changed what its user changed, or deleted the order, since it was loaded
  bool retirado = false;  // RETIRADO as written: true when the issue date is a date
  QString numero;         // the number saved: another than the screen's when a new one was taken meanwhile
  // Who took the screen's number when `numero` is another.
  registers::NumeroTomado tomadopor = registers::NumeroTomado::Ninguem;
  db::RowClaim conflito;  // not saved: what became of the order
  db::LoadedRow gravado;  // saved: the order's row as the screen holds it now (RowClaim::saved)
};

// Writes the order's main-line row (created when it has none; among several
// the one whose client name sorts first), with producao p1 false, and gives
// the order its progress row, in one transaction. A new order's number
// another document took meanwhile is never written over: the order takes
// the client's next free number (as gravapaineldatas does), and the
// client's counter, shared with its quotes, moves on to it. Throws
// db::DbError past the client's 999 orders of the year.
GravacaoOrdem gravacabecalho(const db::Connection& bnc4, const db::Connection& bnc, const CabecalhoOrdem& c);

// The dates panel's fields, as typed.
struct PainelDatas {
  QString numero;          // t(25)
  QString emissao;         // t(26)
  QString retirada;        // t(31)
  QString entrada;         // t(40)
  QString triagem;         // t(33)
  QString saida;           // t(34)
  QString finalizacao;     // t(35)
  QString aprovacao;       // t(36)
  QString aprovacaofinal;  // t(41)
  QString retiradopor;     // t(37)
  QString entreguepor;     // t(38)
  QString entrega;         // t(39)
  // The number was proposed by "Abrir Nova": when another station has
  // taken it meanwhile, the save takes the client's next one.
  bool numeronovo = false;
  // lepaineldatas: the order's row as read. To the save: the order as the
  // panel loaded it, of which only the fields its user changed are written,
  // and only while nobody changed those meanwhile
  // (platform/db/row_version.h): the dates other roads write (the progress
  // form's, the triage's, the final approval's) are not written back unless
  // the user changed them here. Nothing: no check (a number proposed or
  // typed).
  std::optional<db::LoadedRow> lido;
};

// The dates panel of the order's main-line row, dates as day/month/year,
// with the row as read; nothing when the order has no main-line row.
std::optional<PainelDatas> lepaineldatas(const db::Connection& bnc4, const QString& numero);

// A failed step of the dates-panel save: the error and the step's line.
class ErroNaLinha : public platform::NumberedError {
 public:
  ErroNaLinha(int numero, QString descricao, int linha) : platform::NumberedError(numero, std::move(descricao)), linha_(linha) {}
  int linha() const { return linha_; }

 private:
  int linha_;
};

// What a dates-panel save did.
struct GravacaoPainel {
  QString numero;  // the number saved: another than the panel's when a proposed number was taken meanwhile
  // The order the panel loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito;
  db::LoadedRow gravado;  // saved: the order's row as the panel holds it now (RowClaim::saved)
};

// The dates-panel save in one transaction: the production order number,
// the order row (updated, or created with producao p1 false and the
// registered client its number opens with), the client's counter and the
// progress row. An order the panel loaded gets the fields its user changed
// (an empty date box leaves its date; a box still showing the day loaded
// leaves the stored value, its time of day too), and the progress row's
// delivery date only when the user changed that box. Returns the number
// saved and fills `producao`. Throws ErroNaLinha, with nothing written,
// when a step fails: an empty number (line 10), a client past 999 orders
// in the year, a date that is no date, a database error.
GravacaoPainel gravapaineldatas(const db::Connection& bnc4, const db::Connection& bnc, const PainelDatas& p,
                                QString* producao = nullptr);

// ---- Items --------------------------------------------------------------

struct ItemOrdem {
  QString numero;      // t(0)
  QString cliente;     // t(4)
  QString codigo;      // t(27)
  QString descricao;   // t(28)
  QString retirado;    // M(0), as typed
  QString capacidade;  // t(29)
  QString tipo;        // t(30)
};
// Adds the item, or changes the first row of the same order, client,
// description and code, in one transaction; the items of one order take
// turns among stations, so two of them writing one item leave one row.
void gravaitem(const db::Connection& bnc4, const ItemOrdem& item);
// The order's items, ordered by code.
QString consultaitens();

// ---- Invoicing ----------------------------------------------------------

// The order invoiced by an outgoing note: NF SAIDA takes the note number and
// DATA NFSAIDA the day. An order number that names no order changes nothing.
void marcanotasaida(const db::Connection& bnc4, const QString& retirada, const QString& nota, const QDate& dia);
// A service invoice joins the outgoing notes of its order: the number
// appended to NF SAIDA with no separator ("120" and 135 make "120135") and
// DATA NFSAIDA the server's time. A null NF SAIDA, a missing order or a
// number NF SAIDA already contains anywhere ("120" holds 12) changes
// nothing. Throws db::DbError.
void acrescentanotasaida(const db::Connection& bnc4, const QString& retirada, const QString& nota);

// ---- Deleting -----------------------------------------------------------

// The order has identified equipment (a NOVA HIDRO row) and cannot be deleted.
bool temequipamento(const db::Connection& bnc4, const QString& retirada);
// Why an order was kept: its identified equipment, or a certificate made
// of it; none when it was deleted.
enum class OrdemMantida { Nenhuma, Equipamento, Certificado };
// Deletes the order's items and its rows of the given production line
// (null counts as the main line), in one transaction: nothing deleted, and
// why, when the order has identified equipment by then (a unit saved
// meanwhile, on this station or another, since temequipamento was asked)
// or a certificate names it, looked at again with the order taken.
OrdemMantida excluiordem(const db::Connection& bnc4, const QString& retirada, bool segundalinha = false);
// What the user is told of an order kept, message by message.
QStringList mensagensordemmantida(OrdemMantida m);
// The duplicate clean-up in one transaction: DUPLIC emptied and filled by
// DUPLICADOS with the row kept of each number that stands more than once
// on one production line; the other rows of that number and line deleted,
// the kept row left whole. Returns the rows deleted.
int eliminaduplicatas(const db::Connection& bnc4);

}  // namespace workshop
