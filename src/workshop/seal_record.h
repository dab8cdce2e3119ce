#pragma once
// The seal register (selos) and its purchases (aquisicao selos), both in
// mestre5, with the seals declared unusable (SELOS INUTILIZADOS, mestre3).
//
// A seal number is text of at most 18 characters, compared as typed with
// numero selo; a purchase creates the plain decimal text of each number of
// its range. A seal is in stock when neither used nor damaged: a null flag
// reads false where a seal is checked, but a seal with a null flag is not
// counted in stock.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace workshop {

// A row of the register; null flags read false.
struct Selo {
  QString numero;
  qint64 idcompra = 0;
  QString nfaquisicao;
  bool usado = false;
  bool danificado = false;
  QString motivo;
  QDateTime datauso;
  QString usuario;
  QString os;  // the order whose unit carries it
};

// The seal of that number (on BNC6), or nothing when it is not registered.
std::optional<Selo> leselo(const db::Connection& bnc6, const QString& numero);

// A seal an order may name: registered and not marked damaged, used or not.
bool seloaceitonaordem(const db::Connection& bnc6, const QString& numero);

// "Selos em Estoque": the seals whose usado and danificado are both false.
qint64 selosemestoque(const db::Connection& bnc6);

// The seals of an order carry the sale note that invoiced it: nf venda of
// every seal whose os is the order. Throws db::DbError.
void marcanotavenda(const db::Connection& bnc6, const QString& os, const QString& nota);

// --- Purchases ---------------------------------------------------------------

struct CompraSelos {
  QString nota;     // the invoice number
  QDate emissao;    // its issue date
  QString inicial;  // the range as typed ("007")
  QString final;
};

// The whole number a typed seal number stands for: digits only, leading
// zeros allowed, at most 18 of them; nothing for any other text.
std::optional<qint64> numerodeselo(const QString& texto);

// The checks of a purchase before it is saved, on the texts typed: the
// message of the first that fails, or nothing. `maximo` bounds the number
// of seals one purchase brings in.
std::optional<QString> conferecompra(const QString& nota, const QString& emissao, const QString& inicial, const QString& final,
                                     qint64 maximo);

// The id of the purchase of that invoice and issue date entered first,
// or nothing.
std::optional<qint64> compralancada(const db::Connection& bnc6, const QString& nota, const QDate& emissao);

struct CompraGravada {
  qint64 idcompra = 0;
  bool jalancada = false;  // the invoice was there: its row kept its first range
  qint64 criados = 0;      // seals the register lacked and now holds
};

// Records the purchase (once per invoice and issue date) and creates a seal,
// in stock, for every number of its range that the register lacks; numbers
// already registered keep their rows whatever their state. One transaction:
// two stations entering overlapping ranges never register a seal twice.
// The range must have passed conferecompra.
CompraGravada gravacompra(const db::Connection& bnc6, const CompraSelos& compra);

// --- Damaged seals -------------------------------------------------------------

// The first unit of equipment (NOVA HIDRO on BNC4) that carries the seal.
struct UnidadeComSelo {
  qint64 indice = 0;
  QString numeronocliente;
};
std::optional<UnidadeComSelo> unidadecomselo(const db::Connection& bnc4, const QString& numero);

struct Danificacao {
  QString numero;
  QString motivo;
  QDate data;  // the day of the damage
  QString usuario;
  // The unit to take the seal off first, if any.
  std::optional<qint64> retiradaunidade;
};

// Marks the registered seal damaged (its use columns kept), takes it off
// the unit given while that unit still carries it, and records it among
// the seals declared unusable, in one transaction. False, with nothing
// written, when the seal is not registered.
bool danificaselo(const db::Connection& bnc6, const db::Connection& bnc4, const Danificacao& d);

// Removes the seal from the register and from the seals declared unusable,
// in one transaction, once it is on no unit: taken off the unit
// `retiradaunidade` first when given. A used seal stays where it is, its
// unit untouched (Usado, with the order it was used on); while another
// unit carries it nothing is removed and that unit comes back (NaUnidade).
// A damaged seal goes under the named undo "exclusão do selo danificado".
struct ExclusaoSelo {
  enum Resultado { Excluido, Usado, NaUnidade } resultado = Excluido;
  QString os;              // Usado: the order the register names
  UnidadeComSelo unidade;  // NaUnidade: the unit that carries it
};
ExclusaoSelo excluiselo(const db::Connection& bnc6, const db::Connection& bnc4, const QString& numero,
                        std::optional<qint64> retiradaunidade = std::nullopt);
// What the user is told of a used seal a deletion kept.
QString textoseloemuso(const QString& os);

// --- Seals put on a unit in error ----------------------------------------------

enum class Recuperacao {
  NaoCadastrado,  // no such seal in the register
  NaoUsado,       // in stock already: never used, or taken back before
  Recuperada,
};

// Inside the caller's transaction, once a unit is deleted: the seal it
// carried back in stock, its use record emptied (usuario the user deleting
// it), only while the register names that unit (order `os`, asset number
// `patrimonio`) and no unit carries the seal, under the named undo
// "exclusão da unidade do selo". The seal's row is held.
void liberaselo(const db::Connection& bnc6, const QString& numero, const QString& os, const QString& patrimonio,
                const QString& usuario);

// Takes a used seal back into stock: off the units of the order its row
// names, its use record emptied (usuario the user taking it back) and its
// damaged flag kept, in one transaction, under the named undo "recuperação
// do selo". A seal whose used flag is null is taken back too; of two
// stations taking one seal back, one succeeds.
Recuperacao recuperaselo(const db::Connection& bnc6, const db::Connection& bnc4, const QString& numero, const QString& usuario);

}  // namespace workshop
