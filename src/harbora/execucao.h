#pragma once
// The update run from Harbora's state: the destination opened from the
// installation's settings, the origin from servidorx.dap (read-only; unset:
// the transfer is off), the run made, and what it did written as lines for
// harbora.log and the closing box. Passwords never reach a line.

#include <QString>
#include <QStringList>
#include <functional>

#include "harbora/catalogos.h"
#include "harbora/transferencia.h"

namespace harbora {

struct Execucao {
  ResultadoAtualizacao resultado;
  QStringList linhas;     // what was done and what failed, for the log
  QStringList falhas;     // one line per failure, for the closing box
  // The error table's boxes for the catalogs that could not be opened, each
  // kind once; `fatal` when one of them ends the program (a damaged
  // catalog, an unknown failure), which starts no other program.
  std::vector<MensagemErro> caixas;
  bool fatal = false;
  // The damaged catalogs' checks and repairs, made before the run ends,
  // each with its text for the closing box (textodoreparo).
  std::vector<ResultadoReparo> reparos;
  QStringList textosdosreparos;
  bool transferenciadesligada = false;
  bool ok() const { return resultado.ok(); }
};

// The destination from harbora()'s login. Throws db::DbError.
std::unique_ptr<db::Database> abredestino();

// The catalog checked and repaired (reparabanco) with its copy made in a
// folder of this user's own on this machine, removed with the copy once
// the repair is done: no copy of a catalog stays in the program's folder,
// which the network shares.
ResultadoReparo reparaempastaprivada(db::Database& destino, const QString& catalogo);

// A repair's outcome as one line for the log, with what the checks found
// in the engine's own words.
QString linhadoreparo(const ResultadoReparo& r);
// The same for the user, in a few lines that fit a box: the tables (and
// indexes) the damage is in, as the destination's catalog file shows them,
// and what the user can do.
QString textodoreparo(const ResultadoReparo& r, db::Database& destino);

// The rows of one table that a catalog recovered into a new file lost:
// those its damaged pages held, less those the recovery read from them.
// `ate`: the damaged pages were read past, so that the count is the most
// they held (the row keys between their neighbours'), exact for a table
// whose keys run without gaps.
struct LinhasPerdidas {
  QString tabela;
  qint64 perdidas = 0;
  qint64 total = 0;  // the rows the table held: those recovered and those lost
  bool ate = false;
  bool desconhecido = false;  // its damaged pages end it: how many is not known
};
// Reads the damaged file page by page (its b-trees, without the engine,
// which stops at a damaged page) against the file recovered from it:
// each table of `catalogo` that lost rows, by its declared name.
std::vector<LinhasPerdidas> linhasperdidas(const QString& catalogo, const QString& danificado, const QString& recuperado);
// The closing box of a recovery that went through: how many rows of which
// tables could not be read, and where the damaged file was kept.
QString textodarecuperacao(const QString& catalogo, const QString& danificado, const std::vector<LinhasPerdidas>& perdidas);

// "TABLE;CATALOG" of the tables a run refreshes when nobody chose any.
QStringList tabelaspadrao();

// What a caller adds to a run: which run it is, the tables the program
// declares (empty: db::schema()'s), the stop request, the progress
// reports, and whether "Checar Dados" was ticked by hand.
struct OpcoesExecucao {
  Corrida corrida = Corrida::Atualizacao;
  std::vector<const db::TableDef*> declaradas;
  std::function<bool()> parar;
  std::function<void(const QString& catalogo, const QString& tabela)> progresso;
  std::function<void(const QString& tabela, qint64 copiadas)> andamento;
  bool checardados = false;
};

// The run with harbora()'s logins and `escolhidas`; `pasta` holds the
// checkpoint file. The update run resumes at harbora().pontoreinicio and
// leaves there what it left in the file: nothing once it went to its end.
Execucao executaatualizacao(const QString& pasta, const QStringList& escolhidas, const OpcoesExecucao& opcoes = {});

// What the update run over harbora()'s catalogs tells when it starts, where
// it resumes at the checkpoint and what it will not walk; empty when it
// starts at the top.
QString avisoderetomada();

// The closing box's text: the failures listed, or "Pronto!!" when none
// (with a line saying so when the transfer was off); a run that resumed
// says where, and what it did not walk, in place of "Pronto!!"; last, the
// data steps the next start runs over the rows copied (linhadospassos).
QString textofinal(const Execucao& e);

// `harbora automatic`: the run without a window, its lines appended to
// `pasta`/harbora.log; 0 when nothing failed, 1 otherwise.
int executaautomatico(const QString& pasta);

}  // namespace harbora
