#pragma once
// The label batches: rows of CLIENTES ETIQUETAS (catalog mestre), one per
// printed label, whose six text columns LINHA 1 to LINHA 6 the label
// templates read by position. The table is one staging area for every
// station; generating appends, clearing empties it for everyone.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/database.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace workshop {

// One label: its lines from LINHA 1 on; the columns past the last line
// stay null.
using Etiqueta = QStringList;

// The most copies of one label, and the largest number of a numbered batch.
inline constexpr int MaximoEtiquetas = 32767;

// A number typed in a box of the form, with the decimal comma; nothing for
// an empty text or one that is no number.
std::optional<double> lenumeroetiqueta(const QString& texto);

// How a typed number becomes a whole count.
enum class Arredondamento {
  Par,   // to the nearest whole number, a half to the even neighbour
  Piso,  // to the largest whole number not above it
};
// The whole number, or nothing when it lies outside -32768..32767.
std::optional<int> inteiroetiqueta(double valor, Arredondamento modo);

// "00000": at least five digits, with the sign in front ("00007", "-00007").
QString cincodigitos(int numero);

// `copias` copies of the label.
std::vector<Etiqueta> repete(const Etiqueta& etiqueta, int copias);
// One label for every number from `de` to `ate`, ascending, in five digits
// or in plain digits.
std::vector<Etiqueta> numeradas(int de, int ate, bool cincodigitos);

// The rows of the table now.
qint64 contaetiquetaslote(const db::Connection& bnc1);
// Appends the labels in their order, all or none (one transaction); throws
// the database's error after rolling back.
void anexaetiquetas(const db::Connection& bnc1, const std::vector<Etiqueta>& etiquetas);

// Stock labels. The products whose codes lie between the two (as text,
// both included), by description: code and description.
std::pair<QString, db::Params> selecaoprodutos(const QString& de, const QString& ate);
// The lots of those products (a product without lots gives none), by
// description: code, description, lot, date of entry and quantity.
std::pair<QString, db::Params> selecaolotes(const QString& de, const QString& ate);
// For each product of a selecaoprodutos read, `copias` labels with its
// code, its description's first 80 characters, "Lote.: " and the lot
// typed, "Data.: " and the date typed.
std::vector<Etiqueta> etiquetasprodutos(db::RecordSet& produtos, int copias, const QString& lote, const QString& data);

// The labels of a selecaolotes read: one per lot, or as many as each lot
// holds (a lot holding nothing, or no quantity, gives none). excede names
// the first lot holding more than MaximoEtiquetas, and then no label is made.
struct EtiquetasLotes {
  std::vector<Etiqueta> etiquetas;
  std::optional<QString> excede;
};
EtiquetasLotes etiquetaslotes(db::RecordSet& lotes, bool porquantidade);
// A lot's date of entry as the labels show it: day/month/year, and the
// time when it has one.
QString textodatalote(const QVariant& valor);

}  // namespace workshop
