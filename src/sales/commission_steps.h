#pragma once
// The error regime of the commission routines: numbered statements, each
// run on its own; a failure shows the routine's box and the run goes on.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"
#include "platform/numbered_error.h"

namespace db {
class Connection;
class Database;
}  // namespace db

namespace sales::comissao {

// Shows the box of a failure at the labelled line.
using Relato = std::function<void(int linha, const platform::NumberedError& erro)>;

class Passos {
 public:
  Passos(db::Database& d, Relato relato) : d_(d), relato_(std::move(relato)) {}

  // A statement of no database effect; false when it failed (reported).
  bool faz(int linha, const std::function<void()>& corpo);
  // A statement on the database, under a savepoint of its own when a
  // transaction is open, so its failure undoes only itself.
  bool sql(int linha, const std::function<void()>& corpo);
  // The test of a conditional: its value, or, when it cannot be evaluated,
  // true after the box, so the statements it governs run.
  bool se(int linha, const std::function<bool()>& teste);
  // A gate that ends the routine when false: one that cannot be evaluated
  // is reported and ends it too.
  bool portao(int linha, const std::function<bool()>& teste);

 private:
  bool corre(int linha, bool savepoint, const std::function<void()>& corpo);
  db::Database& d_;
  Relato relato_;
};

// The columns of one row a writer has set (a [COMISSOES DE VENDA] row
// unless told), in the
// order it set them; a column set twice keeps its last value.
class Entrada {
 public:
  void set(const QString& coluna, const QVariant& v);
  void set(const QString& coluna, const db::Money& v);
  bool has(const QString& coluna) const;
  QVariant value(const QString& coluna) const;
  bool isEmpty() const { return colunas_.isEmpty(); }

  // A new row with the columns set; the others take the table's defaults.
  void insere(const db::Connection& bnc, const QString& tabela = QStringLiteral("COMISSOES DE VENDA")) const;
  // The row of that id, only the columns set, while it is unpaid.
  void atualiza(const db::Connection& bnc, qint64 id) const;

 private:
  QVector<QPair<QString, QVariant>> colunas_;
};

// The margin of a note's lines over their minimum: the sale VENDA, the
// minimum MINIMO, and RESULTADO = ((VENDA - MINIMO) less its imposto
// percent) x percentual / 100, to the ten-thousandth. achou is false when
// the note has no line with a minimum.
struct Margem {
  bool achou = false;
  db::Money venda;
  db::Money resultado;
};
// Goods lines of the note of that number and kind (its kind's header and
// lines tables, within the company in hand), over the materials'
// suggested minimum.
Margem margemprodutos(const db::Connection& bnc, const QString& numero, int tiponota, double imposto, double percentual);
// Service lines of the note of that number and kind ([MOVIMENTO VENDAS
// SERVICOS] of NOTAS for kinds 1 and 3, [MOVIMENTO VENDAS SERVICOS1] of
// NOTAS1 for 2 and 4; an NFC-e has none), within the company in hand, over
// the service's value in [AGRUPA COMPONENTES].
Margem margemservicos(const db::Connection& bnc, const QString& numero, int tiponota, double imposto, double percentual);

// The company of the entries written and read: the company in hand's.
QString empresadaentrada();
// The company filter of the notes, their lines and their receivables (on
// the columns of `alias`, "" for none): the company in hand's with several
// companies, none with one (rows of a single company's days carry none).
db::SqlCondition filtrodasnotas(const QString& alias = {});
// The note of that number and kind in its kind's header table (tabelanotas),
// as columns of `alias` ("" for none): its number, its kind's status where
// the table holds two kinds (the NFC-e's holds one) and the company filter
// of the notes; "[NUMERO DA NOTA] = ? AND [status] = ? AND [cnpj] = ?".
db::SqlCondition notadotipo(const QString& numero, int tiponota, const QString& alias = {});
// The entries' own company condition, " AND [cnpj] = ?" over `alias`.
db::SqlCondition filtrodasentradas(const QString& alias = {});

// What the rows of a unit of sale (its codes and salesman) that the
// salesman was paid already hold.
struct Pagas {
  bool alguma = false;
  db::Money total, produtos, maodeobra, novos;
};
// Of the company in hand.
Pagas pagas(const db::Connection& bnc, const QStringList& lancamentos, const QString& vendedor);
// Writes the unit's unpaid row, `id` (null when it has none): with nothing
// paid, the entry itself; else what is left to pay, its total and
// commissions less the paid rows'. Made when missing (of the company in
// hand), deleted when nothing is left to pay. The caller holds the unit's
// rows (travaentradas), so `p` and `id` are what is stored; a row paid
// meanwhile all the same is never rewritten nor deleted. None is made
// beside a row of its code and salesman the schema update could give no
// company (EmpresaIndecisa), which may be this unit's, paid already: that
// waits for a user to give it its company (entradassemempresa).
void gravanaopaga(Entrada& e, const db::Connection& bnc, const QVariant& id, const Pagas& p);
// Whether a row of the code and salesman is of no company (EmpresaIndecisa).
bool temsemempresa(const db::Connection& bnc, const QString& lancamento, const QString& vendedor);

// Locks the rows of the salesman and company in hand under these codes,
// paid or not, in the order of their keys (the write-off's order), until
// the transaction in hand ends: a write-off paying one of them waits for
// the caller, or the caller for it and then finds it paid.
void travaentradas(const db::Connection& bnc, const QStringList& lancamentos, const QString& vendedor);

// When the receivable of that code exists (for the company in hand): its
// payment date (null when unpaid) into [DATA DO PAGAMENTO], QUITADO true,
// and with naopago PAGO false.
void marcareceber(Entrada& e, const db::Connection& bnc, const QString& codigo, bool naopago);
// A payment date read as the row stores it, null kept.
QVariant datapagamento(const QVariant& v);

// Division that fails as a division by zero (error 11) where the divisor is 0.
double divide(double a, double b);
// A box's number as typed ("1.234,56"); error 13 when it is none.
double numero(const QString& texto);
// A box's amount as typed; error 13 when it is none.
db::Money valor(const QString& texto);
// A double as currency, to the ten-thousandth.
db::Money cur(double v);
// Round to 2 decimals, a tie to the even digit.
double round2(double v);

}  // namespace sales::comissao
