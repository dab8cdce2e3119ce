#pragma once
// Joining a client's open titles into one slip, and deleting a title: the
// local rows change in one transaction, and the titles that went are then
// taken off the online slip service, each under the CNPJ it was sent with.

#include <QString>
#include <QStringList>
#include <vector>

#include "finance/online_slips_record.h"
#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

enum class FimJuncao {
  Pronto,
  SemSobrevivente,  // the first code names no title: nothing said
  SobrevivintePago, // "A Primeira conta selecionada já esta paga!"
  Falhou,           // a step failed: nothing changed
};

struct Juncao {
  FimJuncao fim = FimJuncao::Pronto;
  int passo = 0, erro = 0;  // Falhou
  QString texto;            // Falhou: what failed, as the user is told it
  std::vector<TituloRemoto> removidos;
  // The other codes whose titles have a payment (paid, or paid in part):
  // kept out of the join, as they were, and told (mensagemjuncao).
  QStringList mantidos;
  // The survivor's code, and the other codes whose titles it took.
  QString sobrevivente;
  QStringList juntados;
  // The survivor as written.
  db::Money parcela, desconto, total;
  QString observacoes;
};

// The first code survives and takes the instalments and discounts of the
// other codes' open titles (missing ones are skipped; paid ones, and ones
// paid in part, stay as they were and are named in `mantidos`), which are
// deleted; a paid survivor changes nothing, one paid in part takes them as
// an open one does. The titles
// are locked first, so one another station is settling meanwhile is read
// as its settlement left it; its remark tells the titles it covers. Each deleted
// title's unpaid commission entries go to the survivor: added into the
// survivor's unpaid entry of the same salesman, or become the survivor's,
// and its COMISSAO is added to the survivor's; a note's one entry (per
// note) stays the note's. The amounts of the
// joined titles are rounded half-even to cents before they are summed;
// those of the survivor are used as stored. One transaction: a failure
// leaves every title as it was. Needs two codes or more.
Juncao juntatitulos(const db::Connection& bnc, const QStringList& codigos, const db::SqlCondition& filtro,
                    const QString& cnpjempresa);

// What the form says once a join is written: "Pronto!!", or, when titles
// were kept out of it, which ones and why, and which ones the survivor
// took (or that it took none); and of a paid survivor.
QString mensagemjuncao(const Juncao& j);

// Deletes the unpaid title of that code with its unpaid commission
// entries (those paid to the salesman stay); nothing when it is paid or
// paid in part or there is none, otherwise the title to take off the service. Throws
// db::DbError.
std::vector<TituloRemoto> excluititulo(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro,
                                       const QString& cnpjempresa);

}  // namespace finance
