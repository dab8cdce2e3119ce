#pragma once
// The cost centres apart from their register: the three levels (CENTRO DE
// CUSTO, NIVEL DE CENTRO DE CUSTO, SECCAO DE CUSTO, mestre1, on bnc), their
// readers, saves and cascading deletes, the lists the register shows, and
// the monthly budget spread over second levels (ORCAMENTO CONTABIL).
//
// Codes are free text, stored as the register's boxes hold them after the
// shared normalisation; a child row keeps its parents' codes. Each save or
// delete runs in one transaction: a failure throws the database's error
// and leaves nothing of it behind.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace finance {

// --- The three levels ----------------------------------------------------------

// A first level (CENTRO DE CUSTO), found by its code alone.
struct PrimeiroNivel {
  QString codigo;     // PRIMEIRO NIVEL
  QString descricao;  // DESCRICAO
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};

// The kind of a sub-level, as its two flags say: a row with both set is
// "C. Produção", null flags read as false.
enum class TipoNivel { CustoFixo, NaoFixo, CustoProducao };
TipoNivel tipodonivel(bool custofixo, bool custoproducao);

// A sub-level (NIVEL DE CENTRO DE CUSTO), found by its code alone,
// whatever its first level.
struct SubNivel {
  QString primeironivel;  // PRIMEIRO NIVEL
  QString nivel;          // NIVEL
  QString historico;      // HISTORICO
  TipoNivel tipo = TipoNivel::NaoFixo;  // CUSTO FIXO, CUSTO PRODUCAO
  db::LoadedRow lido{};                 // the row as read (platform/db/row_version.h)
};

// A cost centre proper (SECCAO DE CUSTO), found by its code alone.
struct CentroDeCusto {
  QString primeironivel;  // PRIMEIRO NIVEL
  QString nivel;          // NIVEL
  QString codigo;         // CODIGO
  QString historico;      // HISTÓRICO
  db::LoadedRow lido{};   // the row as read (platform/db/row_version.h)
};

// The row of that code; nothing when there is none. Null columns read as
// empty texts.
std::optional<PrimeiroNivel> leprimeironivel(const db::Connection& bnc, const QString& codigo);
std::optional<SubNivel> lesubnivel(const db::Connection& bnc, const QString& nivel);
std::optional<CentroDeCusto> lecentrodecusto(const db::Connection& bnc, const QString& codigo);

// A save of a row the register loaded.
struct LinhaCusto {
  // The row the register loaded (none: the save writes every column): the
  // save takes only the columns its user changed since.
  std::optional<db::LoadedRow> lido;
  db::RowClaim conflito;  // Conflito: what became of the row (common::resolveconflito)
  db::LoadedRow linha;    // saved: the row as the register holds it from then on
};

// Each save needs the right to save; refused, nothing is written. The row
// of the code is changed, or added when there is none: a sub-level or a
// cost centre saved under other parents moves under the ones given. With
// `linha`, a row loaded that another writer changed where its user changed
// it, or deleted, since is refused with Conflito and nothing written.
enum class RecusaCusto { Nenhuma, SemDireitoGravar, Conflito };
RecusaCusto gravaprimeironivel(const db::Connection& bnc, const PrimeiroNivel& n, bool podegravar,
                               LinhaCusto* linha = nullptr);
RecusaCusto gravasubnivel(const db::Connection& bnc, const SubNivel& n, bool podegravar, LinhaCusto* linha = nullptr);
RecusaCusto gravacentrodecusto(const db::Connection& bnc, const CentroDeCusto& c, bool podegravar,
                               LinhaCusto* linha = nullptr);

// The cascading deletes, each in one transaction; `auditoria` runs inside
// it before anything is deleted (none for a sub-level).
// A first level with its sub-levels and every cost centre of that first level.
void excluiprimeironivel(const db::Connection& bnc, const QString& codigo, const std::function<void()>& auditoria);
// A sub-level and every cost centre whose sub-level is its code.
void excluisubnivel(const db::Connection& bnc, const QString& nivel);
// One cost centre.
void excluicentrodecusto(const db::Connection& bnc, const QString& codigo, const std::function<void()>& auditoria);

// --- The register's lists ------------------------------------------------------
// Each points the list at its rows (every column, in the table's order)
// and refreshes it. No parent code lists the rows whose parent is null.

// Every first level by code, or the one of that code.
void listaprimeirosniveis(db::DataControl& lista, const std::optional<QString>& codigo = std::nullopt);
// The sub-levels of a first level, by code.
void listasubniveis(db::DataControl& lista, const std::optional<QString>& primeironivel);
// The sub-level of that code, whatever its first level; every sub-level
// when no code is given.
void listasubnivel(db::DataControl& lista, const std::optional<QString>& nivel);
// The cost centres of a sub-level of a first level, by code (by sub-level
// then code when `pornivel`); none without a sub-level; without a first
// level, those whose first level is null, whatever their sub-level.
void listacentros(db::DataControl& lista, const std::optional<QString>& primeironivel, const std::optional<QString>& nivel,
                  bool pornivel = false);
// The cost centre of that code.
void listacentro(db::DataControl& lista, const QString& codigo);

// --- The monthly budget --------------------------------------------------------
// The month is the given day's: the year in four digits, the month in two.

// The month's total of percentages: nothing when the month has no row,
// an empty sum when its rows hold no percentage.
struct TotalDoMes {
  bool temlinhas = false;
  std::optional<double> soma;
};
TotalDoMes totaldomes(const db::Connection& bnc, const QDate& hoje);

// The text of 100 less the sum, rounded to four decimals so that sums of
// decimal shares leave no residue ("40", "0", "59,9").
QString faltante(double soma);
// The month's remaining percentage: "100" without a total, else faltante.
QString faltantedomes(const db::Connection& bnc, const QDate& hoje);

// Gives the account (a sub-level's code) its share of the month. Checks in
// this order, each a refusal with nothing written: the right to save, a
// percentage that reads as a number (decimal comma), a percentage not
// above what the month still lacks (read from the month's rows, in the
// save's transaction), an account that is not empty. The account's one
// row of the month is changed, or added.
enum class RecusaOrcamento { Nenhuma, SemDireitoGravar, PercentualInvalido, AcimaDoFaltante, SemConta };
RecusaOrcamento gravaorcamento(const db::Connection& bnc, const QDate& hoje, const QString& nivel, const QString& percentual,
                               bool podegravar);

// The month holds a row.
bool temorcamento(const db::Connection& bnc, const QDate& hoje);

// Recreates the month from the previous one in one transaction: the
// month's rows deleted when `remover`, then `gera` (which runs the copy
// and says whether it succeeded); false, with nothing changed, when it
// did not.
bool refazmes(const db::Connection& bnc, const QDate& hoje, bool remover, const std::function<bool()>& gera);

// Copies the previous month's accounts and percentages into the given
// day's month (January takes December of the year before); an account the
// month holds already keeps its row. Each account's month is copied under
// its turn, which the month's save takes too (gravaorcamento).
void copiamesanterior(const db::Connection& bnc, const QDate& hoje);

// The month's rows, every column, by account; or its total as ANO, MES and
// PERCEN (no row for a month without rows).
void listaorcamento(db::DataControl& lista, const QDate& hoje);
void listatotalorcamento(db::DataControl& lista, const QDate& hoje);

}  // namespace finance
