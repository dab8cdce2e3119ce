#pragma once
// The component test reports (RELAT COMPONENTES, one header per report
// code, and RELAT COMPONENTES DADOS, its item lines): the report code, the
// header's save under the stations' turns, the lines, the deletion of a
// whole report, the hoses of a service order added as lines, and the
// staging the report print reads.

#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace workshop {

struct CabecalhoRelatorio {
  QString codigo;         // CODIGO, five digits
  QString data;           // DATA RELATORIO, as typed
  QString numeroos;       // NUMERO OS
  QString codigocliente;  // CODIGO CLIENTE
  QString nomecliente;    // NOME CLIENTE
  QString referencia;     // REFERENCIA
  QString observacao;     // OBSERVACAO
  QString titulo;         // TITULO

  bool operator==(const CabecalhoRelatorio&) const = default;
};

struct LinhaRelatorio {
  QString codigo, numeroos, quantidade, descricao;
  bool aprovado = false;  // stored true, or left null
  QString diametro;
  QString comprimento, pressaoteste;  // already in the stored number form
  QString observacao, patrimonio;
};

// A code as the Código box shows it: a number in five digits with leading
// zeros (7 gives 00007); a text that is no number stays as it is.
QString formatacodigo(const QString& codigo);

// The code a new report would take now: the highest five-digit code plus
// one, 00001 when there is none. Only a proposal: the save of a new
// report takes its code afresh.
QString proximocodigo(const db::Connection& bnc3);

// The report's header, the first row of its code; `lido`, when given,
// takes the row as read (platform/db/row_version.h).
std::optional<CabecalhoRelatorio> lecabecalho(const db::Connection& bnc3, const QString& codigo, db::LoadedRow* lido = nullptr);
bool existecabecalho(const db::Connection& bnc3, const QString& codigo);

struct GravacaoCabecalho {
  enum Resultado { Inserido, Alterado, Recusado } resultado = Recusado;
  QString mensagem;  // the refusal
  // The header the form loaded changed where its user changed it, or was
  // deleted, or one was stored meanwhile under the code typed for a new
  // report: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
};

// Saves the header in hand. A proposed code (a new report) is taken afresh
// from the numbering when the row is inserted, and written back into `c`,
// so two stations starting reports at once get distinct codes. A typed
// code is looked up: its first row is rewritten (alter right) or a row is
// added (save right). Stations take turns on the report codes. The header
// the form loaded or opened new under the typed code (`lido`) takes only
// the columns its user changed since.
GravacaoCabecalho gravacabecalho(const db::Connection& bnc3, CabecalhoRelatorio& c, bool codigoproposto, bool podegravar,
                                 bool podealterar, const std::optional<db::LoadedRow>& lido = std::nullopt);

// Adds one item line.
void gravalinha(const db::Connection& bnc3, const LinhaRelatorio& l);

// Points the item list at the lines of the code.
void listalinhas(db::DataControl& dat2, const QString& codigo);

// Deletes the report's headers and every line of its code, all or
// nothing; tells whether a header went.
bool excluirelatorio(const db::Connection& bnc3, const QString& codigo);

// Adds the hoses of a service order (TESTE DE MANGUEIRA) as lines of the
// report of the code, when a header with that code exists: one line per
// hose, a hose already in the report's lines of that order not again.
// Returns the lines added. Runs in the caller's transaction, or in one
// of its own.
int lancamangueiras(const db::Connection& conn, const QString& ordem, const QString& codigo);

// The client code of a service order (its CODIGO CLIENTE, empty for a
// null); nothing when ORDEM has no such order.
std::optional<QString> codigoclientedaordem(const db::Connection& bnc4, const QString& numero);

// The staging the template relamang reads (in mestre3): emptied, and
// filled with the header and the lines of one code.
void limpaestagiorelatorio(const db::Connection& conn);
void exportarelatorio(const db::Connection& conn, const QString& codigo);

}  // namespace workshop
