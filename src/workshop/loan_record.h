#pragma once
// Material lent to a client from the loan stock while the client's
// equipment is in the workshop (EMPRESTIMO, read and written by position),
// and the stock it moves: the material, one of its batches and a stock
// movement. A loan is its material, client, order and loan day together.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace workshop {

// The stock level a material code opens with (its first two characters).
struct NivelMaterial {
  enum Tipo { NaoCadastrado, SemDescricao, OutroUso, Emprestimo };
  Tipo tipo = NaoCadastrado;
  QString descricao;  // for a loan level
};
// A level is for loans when its description holds "EMPR" as written, in
// capitals; a level without a description is let through.
NivelMaterial niveldomaterial(const db::Connection& bnc1, const QString& codigo);

// The batch a new loan proposes: the material's oldest batch with stock,
// with its whole quantity.
struct LoteProposto {
  QString lote;
  double quantidade = 0;
};
std::optional<LoteProposto> loteproposto(const db::Connection& bnc, const QString& codigo);

// The client's name as the loan shows it: "Não Cadastrado!" for a code the
// register lacks (an empty one too), "" for a null name.
QString nomedoclienteemprestimo(const db::Connection& bnc, const QString& codigo);

// One loan, as the form's boxes hold it.
struct Emprestimo {
  QString material;   // CILINDRO EMPRESTADO
  QString ordem;      // CODIGO RETIRADA
  QString descricao;  // DESCRICAO DO MATERIAL
  QString cliente;
  QDate emprestimo;
  std::optional<QDate> devolucao;  // set once the material is back
  QString observacoes;
  QString cilindro;  // NUMERO DO CILINDRO
  QString centro;    // CENTRO CUSTO
  double quantidade = 0;
  QString lote;
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};
// The row as stored, by position.
Emprestimo emprestimodalinha(const db::RecordSet& rs);

// Points the list at the loans of the material to the client on the order,
// the first of them being the one in hand.
void listaemprestimosdomaterial(db::DataControl& lista, const QString& material, const QString& cliente, const QString& ordem);

// Points the list at the loans of the order (of the whole table for an
// empty order) that are returned, outstanding or either, by loan day.
enum class FiltroDevolucao { Devolvidos, NaoDevolvidos, Todos };
void listaemprestimos(db::DataControl& lista, const QString& ordem, FiltroDevolucao quais);

// The stock a save moved: out ("S") when a loan becomes outstanding (a
// returned loan saved outstanding on its loan day is lent again), in ("E")
// when an outstanding loan is returned; nothing when the loan is saved again
// in the state it had, or recorded as returned from the start. SemMaterial:
// the material is not in MATERIAIS, and nothing was written.
enum class MovimentoEmprestimo { Nenhum, Saida, Entrada, SemMaterial };

// What a save of a loan did.
struct GravacaoEmprestimo {
  MovimentoEmprestimo movimento = MovimentoEmprestimo::Nenhum;
  // The loan the form loaded changed where its user changed it, or was
  // deleted, since: nothing was written or moved (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
};

// Stores the loan over the first row of its material, client, order and
// loan day, or as a new row. On a move the material's stock (taken out only
// while it is above 0; the accumulated quantity grows on a loan), the
// first batch of the material with the loan's batch number, oldest first,
// and a new movement follow, the movement carrying nome as the
// destination's name and hoje as its receiving day. A material missing
// from MATERIAIS is refused; a batch number no batch has leaves the
// batches alone. All in one transaction. A loan the form loaded (`lido`)
// takes only the columns its user changed since, and moves stock only as
// its stored state of being out or back changes: a return another station
// saved meanwhile is not undone or moved again.
GravacaoEmprestimo gravaemprestimo(const db::Connection& bnc, const db::Connection& bnc7, const Emprestimo& e,
                                   const QString& nome, const QDate& hoje,
                                   const std::optional<db::LoadedRow>& lido = std::nullopt);

// The print's selection of one order's loans, and of the loans made in a
// period, returned, outstanding or either.
QString formulaemprestimosdaordem(const QString& ordem);
QString formulaemprestimosdoperiodo(const QDate& inicio, const QDate& fim, FiltroDevolucao quais);

}  // namespace workshop
