#pragma once
// The stock groups (NIVEIS DE MATERIAIS, mestre) apart from their form: the
// two characters that open every product code, each with a description, a
// printable mark and a mark for the liferaft equipment lists. The rules of
// a group's code, the lists of groups, the save of one, and its deletion
// with the stock items that hang on it.

#include <QString>
#include <functional>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class ProcedureRegistry;
class RecordSet;
}  // namespace db

namespace purchasing {

// --- The code ----------------------------------------------------------------

enum class RecusaNivel {
  Nenhuma,
  LetraL,  // begins with "L" or "l"
  Numero,  // its first character, or its first two, read as a number above zero
};
// The rules of a group's code, in their order ("0A", "00", "AB" and "A"
// pass; "L1", "5X" and "05" do not).
RecusaNivel checanivel(const QString& codigo);

// --- A group -----------------------------------------------------------------

struct Nivel {
  QString nivel;            // t(0) NIVEL, the code
  QString descricao;        // t(1) DESCRIMINAÇÃO
  bool imprimivel = false;  // IMCH IMPRIMIVEL
  bool balsa = false;       // Check1 balsa
  // The row as read (nivelde) or as the form loaded it for a save (none:
  // no check); see gravanivel.
  std::optional<db::LoadedRow> lido{};
};
// The group of the record set's current row, with the row as read: a null
// description reads empty, a null printable mark as printable, a null
// liferaft mark as not.
Nivel nivelde(const db::RecordSet& rs);

// Writes the group whole over the row of its code, or as a new row, in one
// transaction (DbError when the database refuses it, and nothing changes).
// With the row as the form loaded it, only the columns its user changed,
// while nobody changed those meanwhile (as registers::gravapelocodigo
// says): the claim tells what became of it.
db::RowClaim gravanivel(const db::Connection& bnc1, const Nivel& nivel);

// --- The lists of the form -----------------------------------------------------

enum class ListaNiveis {
  Todos,      // every group, in no order
  PorCodigo,  // every group by code
  Desde,      // the groups from the code onwards, by code
  SoEste,     // the group of the code
};
// Points the list (catalog mestre) at the groups asked for and refreshes it.
void listaniveis(db::DataControl& lista, ListaNiveis quais, const QString& codigo = {});

// What the description box shows after the groups from the code onwards
// were listed: the first group's description when that group is the
// code's (empty when it has none), an empty text when it is another
// group, and nothing (the box keeps its text) when no group follows or
// the first has no code.
std::optional<QString> descricaolistada(db::RecordSet& desde, const QString& codigo);
// The code's group as that list read it, when the list opens with it; no
// stored row otherwise (a new group).
db::LoadedRow nivellistado(db::RecordSet& desde, const QString& codigo);

// --- Deleting a group ------------------------------------------------------------

// True when a stock movement (MOVIMENTO ESTOQUE, bnc) is of a product
// whose code's first two characters are the group's code (without regard
// to case): such a group is kept.
bool nivelvendido(const db::Connection& bnc, const QString& nivel);

// Deletes the group with its stock items in one transaction: `auditoria`
// (the audit row), LIMPA_MATERIAS with the code on BNC, then the group's
// row. False when the procedure failed, which executaprocedure has told
// the user: then nothing of it stays, the audit row neither. A database
// error throws (DbError) and leaves everything as it was too.
// A product of the group that a movement names, looked at again inside the
// transaction with the group's products taken, keeps it: false, `vendido`
// set, nothing deleted. Only the products and batches first read are
// deleted, their stock turns taken before any row; a product another
// station puts in the group meanwhile (seen once the turns are taken, or
// still there once those are deleted) keeps it too: false, `mudou` set,
// nothing deleted (mensagemnivelmudou tells it).
bool excluinivel(const db::Connection& bnc1, const QString& nivel, const std::function<void()>& auditoria,
                 bool* vendido = nullptr, bool* mudou = nullptr);
QString mensagemnivelmudou();

// LIMPA_MATERIAS (mestre1), @nivel Text(2), @produtos Text (optional):
// deletes, in the caller's transaction, the products (MATERIAIS) of the
// group, those whose code's first two characters are its code (without
// regard to case), and their stock batches (LOTES DE MATERIAIS). The code
// is matched as it is: "%" or "_" stand for themselves. With @produtos
// (codes, one a line) only those of the group's products and batches go,
// and no stock turn is taken (the caller holds them); without it, every
// one of the group, under their stock turns (excluilotesdonivel).
void registerStockGroupProcedures(db::ProcedureRegistry& registry);

}  // namespace purchasing
