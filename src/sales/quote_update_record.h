#pragma once
// Bringing a quote up to date from its withdrawal order: the removal of the
// chosen line kinds, the procedures that add the order's lines, the lock
// flags, the order's observation and the re-pricing from the client's own
// price list, all in one transaction.

#include <QString>
#include <QVariant>
#include <exception>
#include <optional>
#include <string>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class ProcedureRegistry;
}

namespace sales {

// The options of the update panel, as ticked.
struct OpcoesAtualizacao {
  bool livres = true;       // removes kind "A"
  bool novos = true;        // CheckboxXPFree1: kind "B"
  bool serv100 = true;      // kind "C"
  bool serv60 = true;       // kind "D"
  bool pecmat = true;       // kind "F"
  bool chedec = false;      // equipment lines with stripping and painting
  bool pecas = false;       // agregarmang(2)
  bool mangueiras = false;  // agregarmang(0)
  bool extras = false;      // agregarmang(1)
  bool observacao = false;  // agregarmang(3)
  bool chorc = false;       // locks the quote against later updates
};

struct Atualizacao {
  QString cliente;     // t(0)
  QString orcamento;   // the quote number the removals, procedures and order use
  QString numero;      // selected in lis
  QString ano;         // anoorcamento, for a header made here
  QString orcamentoano;  // client, anoorcamento and number: the header made here
  OpcoesAtualizacao opcoes;
  // The header the form holds (sales::CabecalhoSeguido); none: followed not.
  std::optional<db::LoadedRow> lido;
};

struct ResultadoAtualizacao {
  // The order's observation carried into the header, for the box t(2).
  std::optional<QString> observacao;
  // The header the form holds from then on (sales::CabecalhoSeguido).
  std::optional<db::LoadedRow> cabecalho;
};

// The step an update failed at, with the error underneath.
class ErroAtualizacao : public std::exception {
 public:
  ErroAtualizacao(int passo, int numero, QString descricao)
      : passo_(passo), numero_(numero), descricao_(std::move(descricao)), texto_(descricao_.toStdString()) {}
  int passo() const { return passo_; }
  int numero() const { return numero_; }
  const QString& descricao() const { return descricao_; }
  const char* what() const noexcept override { return texto_.c_str(); }

 private:
  int passo_, numero_;
  QString descricao_;
  std::string texto_;
};

// The header's lock flag: a stored true refuses the update.
bool orcamentobloqueado(const db::Connection& bnc7, const QString& orcamento);
// The header's Atualizado flag is true.
bool orcamentoatualizado(const db::Connection& bnc7, const QString& orcamento);

// The connections the update runs on.
struct ConexoesAtualizacao {
  const db::Connection& bnc7;  // ORCAMENTOS: the removals, the flags and the header
  const db::Connection& bnc4;  // mestre3: the order and its procedures
  const db::Connection& bnc5;  // mestre4: the hose procedures
  const db::Connection& bnc;   // mestre1: the client's price list
};

// Runs the update, all one transaction, the client held as a new quote's
// number takes it (registers::travacliente), in the quote's turn among its
// line writers (travaorcamento): a quote without a header gets one under
// its number, the order's, and the client's counter moves on to it, so the
// order's lines and the header the later save writes stay one quote. On
// failure nothing stays and ErroAtualizacao names the step.
ResultadoAtualizacao atualizaorcamento(const ConexoesAtualizacao& c, const Atualizacao& a);

// The procedures the update runs: the order's identified equipment
// (TOTALIZA_NOVA_HIDRO, kind "C" or "D" by code), its replaced parts
// (pecasbaixadas, kind "F"), its tested hoses (through the hose staging of
// mestre4, kind "C") and its extra services (acrescentaservicoextra, kind
// "D" or "C" by code), so that the next update's removals find them.
void registraprocedimentosatualizacao(db::ProcedureRegistry& r);

// Takes the quote off the worklist of quotes to make (its tipo 1 rows).
void baixaorcamentoafazer(const db::Connection& bnc7, const QString& orcamento);

}  // namespace sales
