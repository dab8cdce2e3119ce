#pragma once
// The update run from Harbora's state: the destination opened from the
// installation's settings, the origin from servidorx.dap (read-only; unset:
// the transfer is off), the run made, and what it did written as lines for
// harbora.log and the closing box. Passwords never reach a line.

#include <QString>
#include <QStringList>
#include <functional>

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
  bool transferenciadesligada = false;
  bool ok() const { return resultado.ok(); }
};

// "TABLE;CATALOG" of the tables a run refreshes when nobody chose any.
QStringList tabelaspadrao();

// The run with harbora()'s logins over the program's declared tables
// (`declaradas` empty: db::schema()'s) and `escolhidas`; `pasta` holds the
// checkpoint file.
Execucao executaatualizacao(const QString& pasta, const QStringList& escolhidas,
                            const std::vector<const db::TableDef*>& declaradas = {},
                            const std::function<bool()>& parar = {},
                            const std::function<void(const QString&, const QString&)>& progresso = {},
                            bool checardados = false);

// The closing box's text: the failures listed, or "Pronto!!" when none.
QString textofinal(const Execucao& e);

// `harbora automatic`: the run without a window, its lines appended to
// `pasta`/harbora.log; 0 when nothing failed, 1 otherwise.
int executaautomatico(const QString& pasta);

}  // namespace harbora
