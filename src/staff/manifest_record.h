#pragma once
// The delivery manifest of a log entry (romaneio): the finished orders of
// a period in the route's regions, each put on the manifest with its
// client's delivery address, its dates and its counts of approved and
// rejected items, its delivery date written into the workshop progress
// (ANDAMENTO) in the same transaction. An order stands on one manifest at
// most: picking it again moves it to the manifest in hand.

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace staff {

// Points the list (mestre3) at the orders finished from the first day to
// the last in one of the regions (empty codes skipped): NUMERO RETIRADA,
// DATA FINALIZACÃO, DATA ENTREGA and REGIAO of ANDAMENTO. False, with the
// list untouched, when no region code is left.
bool listafinalizadas(db::DataControl& lista, const QDate& inicio, const QDate& fim, const QStringList& regioes);

// The order's identified items: the approved ones, and the rejected ones
// (the items marked rejected, or else those with no mark).
struct Itens {
  double aprovados = 0, reprovados = 0;
};
Itens contaitens(const db::Connection& bnc4, const QString& os);

// How a pick writes the client's columns: the single pick writes the
// phone, the include-all walk the street-guide page.
enum class Modo { Uma, Todas };
enum class Separacao { Separada, SemCliente, SemOrdem };

// Puts the order on manifest numero with the delivery date, and writes the
// date into the order's ANDAMENTO row, in one transaction: a failure leaves
// neither written. passo is the step at work when it fails (3 client, 4
// order, 5 counts, 6 and 7 the manifest row, 8 the delivery date).
Separacao separaos(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc5, const QString& os,
                   qint32 numero, const QDate& entrega, Modo modo, int& passo);
// Takes the order off its manifest and clears its delivery date, in one transaction.
void removeos(const db::Connection& bnc4, const db::Connection& bnc5, const QString& os);

// Points the list (mestre4) at the rows of the manifest.
void listaromaneio(db::DataControl& lista, qint32 numero);

// The manifest print's selection: the log entry's own manifest.
QString formularomaneio(qint32 numero);

}  // namespace staff
