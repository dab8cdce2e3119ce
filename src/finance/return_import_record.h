#pragma once
// The bank return import's work on a file the reader took
// (finance/return_file_record.h): for each returned title, its receivable
// found by the our-number, the bank's occurrence looked up in
// [ocorrencias itau], one history row per title and occurrence of the
// company in hand (another company's return of the same our-number is its
// own), the receivable paid or written off with its charges, interest and
// credit date, the receipt and the tariff posted into the cash book when
// the company posts receivables there, and the title marked paid on the
// online slip service.
//
// The local writes are kept by one transaction per group of lines,
// written together (the receivables' changes in blocks of rows), or each
// line a savepoint of it when they cannot be: a line that fails leaves
// nothing of itself and the import goes on with the next one. A group
// takes its titles' turns among stations, then reads its receivables and
// their history rows in a few statements before its first line, so two
// stations importing one file apply each line once: the second finds the
// lines applied. The online slip service is updated after each commit,
// and only for the titles of an occurrence that settles. A line whose
// history row is stored already (a file imported again, with whatever
// cost centre) was applied before: it writes nothing, counts nothing and
// says so; a line that names no receivable says so, applied before or
// not. A line finds its receivable by the number its TITULO is (zeros
// before it or not), else by the number TITULO begins with, read by the
// index for the lines of a group alone; a number of zeros finds none.
// Where several hold the number (a partial payment's difference title
// keeps the paid title's), an unpaid one is found before a paid one.
// A settlement posts what the bank paid where its return says it
// (retornotitulo::valorpago), else the title with its interest and credits
// less its discount; an open title paid for less is settled as the
// receivable form's part payment settles it: paid for that amount, marked
// partial, and the rest owed on the title of the difference (its code
// with "/A", unpaid, due when the title was), the line saying so. Such a
// line is kept on its own.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "finance/return_file_record.h"
#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

// One row of [ocorrencias itau]: an occurrence of a bank.
struct OcorrenciaRetorno {
  QString ocorrencia;  // the description; empty when null
  bool liquidacao = false;
  bool baixa = false;
};

// What the import is told besides the file.
struct PedidoRetorno {
  QString arquivo;      // the file's full path, kept in the history rows
  QString centrocusto;  // the destination of the cash movements
  qint16 saldocax = 0;  // 1 the company balance, 0 the bank balance
  bool lancarnocaixa = false;  // post receivables into the cash book
  QString cnpj;                // the company in hand: its online titles and history rows
  db::SqlCondition filtro;     // the company filter when there are several
};

// The five totals of the form, of what the import applied, and the lines
// that wrote nothing: applied already, or naming no receivable.
struct TotaisRetorno {
  int carregados = 0, baixados = 0, liquidados = 0, outros = 0;
  db::Money descontos;
  int repetidas = 0, semconta = 0;
};

// One title as the grid shows it, and what became of it.
struct LinhaRetorno {
  QString sacado;  // the receivable's client, or "Sem nome no cliente"
  std::optional<OcorrenciaRetorno> ocorrencia;  // none: the code is not known
  // Messages for the user: a failed line ("erro N Na linha P", nothing of
  // it written), a refused cash posting.
  QStringList avisos;
  // What the grid tells beside the occurrence: a line applied already, or
  // one that names no receivable.
  QString nota;
  bool repetida = false;  // its history row was stored: nothing of it written again
};

struct ResultadoRetorno {
  TotaisRetorno totais;
  // An online service that failed, or a file whose writes could not
  // begin: "erro N Na linha P".
  QStringList avisos;
};

// The our-number without its leading zeros ("00012345" is "12345").
QString semzeros(const QString& nossonumero);
// The number a TITULO is kept under: its leading run of digits without
// zeros ("00012345", "12345" and "12345-6" are 12345); empty when it does
// not begin with a digit.
QString chavedetitulo(const QString& titulo);

// Applies the file's titles in their order; once a line's group is kept
// `linha` is told each line's index, its result and the totals so far. `central` is the
// online slip service's connection, or null when there is none.
ResultadoRetorno aplicaretorno(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection* central,
                               const ArquivoRetorno& arquivo, const PedidoRetorno& pedido,
                               const std::function<void(int, const LinhaRetorno&, const TotaisRetorno&)>& linha = {});

}  // namespace finance
