#pragma once
// The error regime of the commission routines: numbered statements, each
// run on its own; a failure shows the routine's box and the run goes on.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "platform/db/money.h"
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
  // The row of that id, only the columns set.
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
// Goods lines of [MOVIMENTOS VENDAS] of the NOTAS note, over the
// materials' suggested minimum.
Margem margemprodutos(const db::Connection& bnc, const QString& numero, double imposto, double percentual);
// Service lines of the note (of NOTAS1 with [MOVIMENTO VENDAS SERVICOS1]
// when notas1), over the service's value in [AGRUPA COMPONENTES].
Margem margemservicos(const db::Connection& bnc, const QString& numero, bool notas1, double imposto, double percentual);

// What the rows of a unit of sale (its codes and salesman) that the
// salesman was paid already hold.
struct Pagas {
  bool alguma = false;
  db::Money total, produtos, maodeobra, novos;
};
Pagas pagas(const db::Connection& bnc, const QStringList& lancamentos, const QString& vendedor);
// Writes the unit's unpaid row, `id` (null when it has none): with nothing
// paid, the entry itself; else what is left to pay, its total and
// commissions less the paid rows'. Made when missing, deleted when nothing
// is left to pay.
void gravanaopaga(Entrada& e, const db::Connection& bnc, const QVariant& id, const Pagas& p);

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
