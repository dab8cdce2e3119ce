#pragma once
// The price list of services (SERVICOS) apart from the register's form:
// a service as its boxes hold it, reading one by its code, the checks and
// the save of one, the list of services and of their kinds, the deletion,
// and the copies of the list that the statements of other catalogs read.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace registers {

// The columns of SERVICOS that mestre3 and ORCAMENTOS hold, CODIGO to
// PERIODO DO TESTE.
inline constexpr int kColunasCopiadas = 23;

// A service as the register's boxes hold it: numbers as typed (decimal
// comma), flags as ticked. A number box whose text is no number leaves
// its column as it was (without a value on a new service).
struct FichaServico {
  QString codigo;         // t(0)
  QString discriminacao;  // t(1)
  QString capacidade;     // M(13)
  // c1 and C; nothing when a loaded service has no unit or type.
  std::optional<QString> unidade;
  std::optional<QString> tipo;
  // VALOR 1 to VALOR 7: the six kinds' prices (M(0) to M(3), M(5), M(4))
  // and the sale price of a new unit (M(10)).
  std::array<QString, 7> valor{};
  bool marcar = false;           // CH
  QString relacionado;           // t(6)
  bool pagarcomissao = false;    // ch1
  bool podedardesconto = false;  // ch2
  QString lucro;                 // M(6)
  QString valordecusto;          // M(7)
  QString custoinspecao;         // M(8)
  QString custoteste;            // M(9)
  QString periodoinsp;           // M(11)
  QString periodoteste;          // M(12)
  QString descricaoingles;       // t(2)
  QString validadecarga;         // M(14)
  bool web = false;              // Check1
  QString ncm;                   // t(3)
  QString custotroca;            // M(15)
  // The row as read (fichade) or as the screen loaded it for a save (none:
  // no check); see gravaservico.
  std::optional<db::LoadedRow> lido;
};

// The service with that code (compared as the database compares texts),
// its numbers as their text ("0" for none), its texts "" for none.
std::optional<FichaServico> lefichaservico(const db::Connection& bnc, const QString& codigo);
// The same of the current row of a record set of SERVICOS.
FichaServico fichade(const db::RecordSet& rs);

enum class RecusaServico {
  Nenhuma,
  Incompleta,       // no code or no description
  CodigoIncorreto,  // a code that does not begin with "10"
};
RecusaServico checaservico(const FichaServico& ficha);

// Writes the service whole, a new row or over the row of its code, with
// SUBTIPO the code's last two characters; nothing is written when the
// database refuses any of it (DbError). With the row as the screen loaded
// it, only the columns its user changed, while nobody changed those (as
// gravapelocodigo says).
db::RowClaim gravaservico(const db::Connection& bnc, const FichaServico& ficha);

// Deletes the service; its components stay. `vendido`: the user was asked
// about the service's sales and agreed. A service a note's item names now,
// when the user was not asked, is left as it is: false, so that the user
// is asked before it goes. The service's row is locked before the sales
// are looked for, as the writing of a note's items locks it. With the
// service as the screen loaded it, only while nobody changed or deleted
// it since (reclamaexclusao): otherwise false, nothing deleted, and
// `conflito` tells what became of it.
bool excluiservico(const db::Connection& bnc, const QString& codigo, bool vendido,
                   const std::optional<db::LoadedRow>& lido = std::nullopt, db::RowClaim* conflito = nullptr);

// The service appears on a note's items.
bool temmovimentovenda(const db::Connection& bnc, const QString& codigo);

// The distinct types of the services, in order, without the empty ones.
QStringList tiposservicos(const db::Connection& bnc);

// Points the list at every service by code, or at the one of `codigo`.
void listaservicos(db::DataControl& lista, const std::optional<QString>& codigo = std::nullopt);

// Empties the table in each catalog and fills it with those columns of
// every row of the table of bnc's catalog, in the order given, within the
// caller's transaction.
void renovacopias(const db::Connection& bnc, const QString& tabela, const QStringList& colunas, const QString& ordem,
                  const QStringList& catalogos);

// Replaces SERVICOS of mestre3 and of ORCAMENTOS by the first columns of
// every service, in one transaction: when any statement fails both
// copies keep what they held (DbError).
void copiaservicos(const db::Connection& bnc);

}  // namespace registers
