#pragma once
// What the note form's field rules read and write in the registers: the
// ICMS figures of a state, the client's overdue receivables, the
// salesman of a quote, the saved notes of a number or of a quote and the
// working items of the note in hand.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace fiscal {

// The ICMS figures of the note's destination state, and what else the
// amounts of an item line are computed with (item_amounts_record.h): the
// taxable percentage of the item and the decimals of the note's money
// format ("###,##0.00" has 2, "###,###.####" 4).
struct AliquotasNota {
  double aliquotaicms = 0;
  double aliquotaicmsst = 0;
  double fatoricmsst = 0;
  double creditoicms = 0;
  double percentualtributavel = 100;
  int decimais = 2;
};

// Which field rule loads the figures: they differ in how a state's row,
// a row without a rate and a state without a row are taken.
enum class OrigemAliquotas {
  Cliente,        // the client code: the rate follows the nature, m(7) rewritten
  Orcamento,      // the quote code: the rate whatever the nature, m(7) untouched
  EstadoVeiculo,  // the vehicle state: as the quote code, a state without a row is no refusal
};

struct CargaAliquotas {
  QString mensagem;          // to show, when not empty
  bool reescrevem7 = false;  // m(7) takes aliquotaicms as plain number text
  bool encerra = false;      // the exit rule ends after the message
};

// Loads the figures of `estado` into the first four members of `a` as
// `origem` takes them. A state without a row that is exactly "EX" (a
// foreign party) takes the issuing company's state `ufempresa`, the same
// for every origin. `tributada`: the chosen nature bears ICMS. Throws
// db::DbError.
CargaAliquotas carregaaliquotas(const db::Connection& bnc, OrigemAliquotas origem, const QVariant& estado,
                                const QString& ufempresa, bool tributada, int tiponota, AliquotasNota& a);

// The interstate ICMS rate of the client's state: 0 for a client in the
// company's state (letter case aside), without a state, or a state
// without a row or a rate. Throws db::DbError.
double interestadual(const db::Connection& bnc, const QVariant& estado, const QString& ufempresa);
// The interstate ICMS rate of one item: 4 % for goods of foreign origin or
// of more than 40 % import content (origin 1, 2, 3 or 8: Senate Resolution
// 13/2012), the state pair's rate `dopar` for any other.
double interestadualdoitem(const QString& origem, double dopar);
// The origin of each product as its register gives it (MATERIAIS' ORIGEM,
// the NF-e's orig), "0" (national) where none is given or the product is
// not registered; each product read once. Throws db::DbError.
std::vector<QString> origensdosprodutos(const db::Connection& bnc, const std::vector<QString>& produtos);

// An exempt registration ("ISENTO", exactly) is emptied in the register,
// by one statement that changes nothing when the row holds another text
// by then. Throws db::DbError.
void limpaisento(const db::Connection& bnc, const QString& codigo);

// The sum of the client's unpaid instalments due before the server's
// time less one day; null when there are none. Throws db::DbError.
QVariant somaematraso(const db::Connection& bnc, const QString& codigo);

// The salesman of the quote: its vendedor ("" for null); nothing when no
// quote has that number. Throws db::DbError.
std::optional<QString> vendedordoorcamento(const db::Connection& bnc7, const QString& orcamento);

// Opens rs on the saved note of the mode with this number, of the
// issuing company: NOTAS (1, 3), NOTAS1 (2, 4), NFCE (5), by their
// status; a service invoice by the municipality's number when pornfse.
void abrenotapornumero(db::RecordSet& rs, const db::Connection& bnc, int tiponota, const QString& numero, bool pornfse);

// Opens rs on the notes of the mode (1 to 4) issued for this quote, of
// the issuing company.
void abrenotasdopedido(db::RecordSet& rs, const db::Connection& bnc, int tiponota, const QString& pedido);

// Whether the note of this number and mode has working items, of the
// issuing company. Throws db::DbError.
bool temitens(const db::Connection& bnc1, const QString& numero, int tiponota);

// An operation nature as the note takes it, read by position: code,
// description, the taxable and the creates-receivables flags; entrada by
// name.
struct NaturezaNota {
  QString codigo;
  QString descricao;
  QVariant tributavel;
  QVariant criacontas;
  QVariant entrada;
};
// Nothing when no nature has the code. Throws db::DbError.
std::optional<NaturezaNota> lenatureza(const db::Connection& bnc, const QString& codigo);

// The working items of the note of this number and mode, of the issuing
// company: the tax amount of each zeroed, or the nature given to those
// without a CFOP. Throw db::DbError.
void zeraimposto(const db::Connection& bnc1, const QString& numero, int tiponota);
void cfopdositens(const db::Connection& bnc1, const QString& numero, int tiponota, const QString& cfop);

// The note an NF-e references: the access key of the transmitted NFC-e
// of that number, of the issuing company (null when it has none);
// nothing when there is no such note. Throws db::DbError.
std::optional<QVariant> chavereferenciada(const db::Connection& bnc, const QString& numero);
// The note a service invoice substitutes: the protocol of the service
// invoice of that number, of the issuing company (null when it has none);
// nothing when there is no such note. Throws db::DbError.
std::optional<QVariant> protocolosubstituida(const db::Connection& bnc, const QString& numero);

// The quantity left in the lot of the product (its earliest row);
// nothing when the product has no such lot. Throws db::DbError.
std::optional<QVariant> quantidadelote(const db::Connection& bnc, const QString& produto, const QString& lote);

}  // namespace fiscal
