#pragma once
// The update run: every catalog of the destination (the installation's own
// database) adjusted, in the list's order, to the declarations compiled into
// the program, and the chosen tables' rows refreshed from the origin.
//
// Structure never comes from the origin: a missing catalog is created and
// installed, a missing table created and missing columns added through the
// installer; nothing is dropped, narrowed, retyped or renumbered, and the
// origin's tables and columns that the program does not declare are only
// reported. A chosen table's rows are replaced in one transaction, values
// copied exactly and identities kept as the origin has them; an empty or
// unreadable origin table, or a refused row, leaves the old rows. Rows say
// what they mean by the data steps their database has had: before the
// first rows come over, the destination forgets each step the origin has
// not had, so that its next start runs it over the rows as they stand; the
// record of the steps itself never comes from the origin. Stored
// procedures are the program's registered functions: each one registered
// for a catalog must resolve; nothing of the origin is copied or run.
//
// The checkpoint (reiniciar.txt) is the update run's: it names the table in
// hand before its step runs, applies to its own catalog only and is deleted
// when that catalog's walk ends, so a cut-short update run resumes at the
// table it was in. The copies of the transfer form walk every catalog and
// copy every table they are asked, and leave the checkpoint as it is.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "harbora/estado.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"

namespace harbora {

class Origem;

// One step that failed: where, and the text to list.
struct Falha {
  QString catalogo;
  QString tabela;  // or the procedure's name; empty for the whole catalog
  QString erro;
  int numero = 0;  // the layer's error number, 0 when none
};

// Which run: the update run, or one of the copies of the transfer form.
enum class Corrida {
  Atualizacao,  // "Iniciar" of "Servidores" and the unattended run: resumes at the checkpoint
  Escolhidas,   // the chosen tables ("Feche....", the reference tables of "Transferir a Base toda")
  Toda,         // every table of the ticked catalogs ("Iniciar" of "Bases de Dados"), EMAILS row by row too
};

// Where an update run resumes: the checkpoint, when its catalog is one of
// the run's, and the catalogs before it, which the run does not walk.
struct Retomada {
  PontoReinicio ponto;  // its table empty when the walk of its catalog starts at the top
  QStringList pulados;  // in upper case, in the list's order
  bool retoma() const { return !ponto.catalogo.isEmpty(); }
};
// The checkpoint's table is kept when it is one of the catalog's tables
// that `declaradas` hold and not the first of them in the walk's order.
Retomada retomadade(const QStringList& catalogos, const PontoReinicio& ponto, const std::vector<const db::TableDef*>& declaradas);

struct ResultadoAtualizacao {
  QStringList catalogoscriados;
  QStringList tabelascriadas;      // catalog.table
  QStringList colunasincluidas;    // catalog.table.column
  QStringList extrasdaorigem;      // what the origin has and the program does not declare
  QStringList copiadas;            // catalog.table of the chosen tables refreshed
  QStringList mantidas;            // chosen tables kept with their rows (empty origin table)
  QStringList ausentes;            // chosen tables the origin lacks (an earlier version's), left as they are
  QStringList vazias;              // chosen tables empty at the origin and here alike
  int senhasreseladas = 0;         // sealed secrets opened with the origin's key and sealed again
  QStringList procedimentosvistos; // catalog.procedure checked
  int emailsincluidos = 0;         // contacts the merge added to the origin
  // The data steps the destination had and the origin lacked, forgotten on
  // the destination before rows came over: its next start runs them.
  QStringList passosarefazer;
  Retomada retomada;               // the update run resumed there
  std::vector<Falha> falhas;
  bool parado = false;
  bool ok() const { return falhas.empty() && !parado; }
};

struct PedidoAtualizacao {
  Corrida corrida = Corrida::Atualizacao;
  QStringList catalogos;   // nomesbancos: empty entries are skipped
  QStringList escolhidas;  // xtab: "TABLE;CATALOG" entries, any case
  QString pasta;           // where reiniciar.txt lives
  PontoReinicio reinicio;  // read by the update run alone
  QString prefixo;        // "quilmar_" when the destination is the hosted server
  QString prefixoorigem;  // "quilmar_" when the origin is
  std::function<bool()> parar;
  std::function<void(const QString& catalogo, const QString& tabela)> progresso;
  // After each batch of rows a copy has written (still uncommitted).
  std::function<void(const QString& tabela, qint64 copiadas)> andamento;
  // "Checar Dados" ticked by hand: the chosen e-mail contacts are merged
  // into the origin through a writable connection of its own, opened only
  // then; never in the unattended run.
  bool checardados = false;
  QString cidadeempresa;
  std::function<std::unique_ptr<db::Database>()> origemgravavel;
};

// The closing box's line telling that the next start carries the copied
// rows through the data steps the origin lacked; empty when none.
QString linhadospassos(const ResultadoAtualizacao& r);

// The run. `origem` null: the transfer is off and only structure and
// procedures are seen to. Database failures of one catalog or table are
// listed and the run goes on, except a damaged catalog, which ends it.
// After the last catalog, the keys of the tables copied are made
// (fazchavesdascopias); a run stopped or ended before leaves them to the
// next start.
// `declaradas`: the tables the program declares (db::schema().tables()).
ResultadoAtualizacao AJUSTEDEBASES(db::Database& destino, Origem* origem, const std::vector<const db::TableDef*>& declaradas,
                                   const db::ProcedureRegistry& procedimentos, const PedidoAtualizacao& pedido);

// The table step's structure half: the table created or its missing columns
// added; what changed is added to `r`. True when DDL ran.
bool alinhatabela(db::Database& destino, const db::TableDef& tabela, ResultadoAtualizacao& r);

// Replaces the table's rows with the origin's in one transaction, its final
// rows too under the named undo "cópia do Harbora"; rows the origin holds
// twice under a key declared unique (an earlier version's) come over as
// they are, the key's index dropped, to be made again, its twins merged,
// once every table has come over (fazchavesdascopias). The number of rows
// copied, or -1 when the origin table was empty and the rows were kept.
// The delivered rows a table tells apart (TableDef::seedMatch) that the
// origin lacks are added, as the installer adds them. A sealed secret in a
// text column (a mail, portal or document password) is opened with the
// origin's key and sealed again with the installation's, so that it opens
// where it now lies; `selos` counts those and the ones neither key opens,
// which are copied as they are. Throws db::DbError (nothing changed) on
// any failure.
struct SelosCopiados {
  int reselados = 0;
  int ilegiveis = 0;
};
qint64 transferirdata(db::Database& destino, Origem& origem, const db::TableDef& tabela, const QString& catalogoorigem,
                      const std::function<void(qint64 copiadas)>& andamento = {}, SelosCopiados* selos = nullptr);

// The unique keys of the tables a run copied, made in one transaction in
// the order `declaradas` declares them (their catalogs under `prefixo`),
// each after its twins are merged by its rule, as the schema update makes
// them: with every table over, a rule finds whatever names a twin (a
// liferaft's checklists) and carries it. Throws db::DbError, nothing made.
void fazchavesdascopias(db::Database& destino, std::vector<db::TableDef> tabelas, const std::vector<const db::TableDef*>& declaradas,
                        const QString& prefixo);

// The e-mail contacts: the chosen entry of table Emails is never copied
// row by row but by the whole copy. With "Checar Dados", every destination address holding "@"
// that the origin's table lacks (for the company's city, where the origin's
// table keeps one) is added there once, in one transaction; the number
// added. Throws db::DbError (nothing added) on a failure.
int mesclaemails(db::Database& destino, db::Database& origem, const db::TableDef& tabela, const QString& catalogoorigem,
                 const QString& cidadeempresa);

// The catalog's declared tables with the catalog renamed for hosted mode.
std::deque<db::TableDef> tabelasdocatalogo(const std::vector<const db::TableDef*>& declaradas, const QString& catalogo, const QString& prefixo);

// The texts of the error table for a failure: lines and title; `fatal`
// when the run cannot go on (a damaged catalog, an unknown failure while
// opening one).
struct MensagemErro {
  QStringList linhas;
  QString titulo;
  bool fatal = false;
  bool mostra = true;
};
MensagemErro mensagemdeerro(int numero, const QString& texto, const QString& telefonesuporte);

}  // namespace harbora
