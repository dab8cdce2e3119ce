#pragma once
// The REDF file: the model-1 notes of a period (sales notes of series U in
// NOTAS, of series A in NOTAS1, or purchase notes in COMPRAS) as
// "|"-separated records for the state tax authority, UTF-8 without a
// byte-order mark, every line ended by CR LF.
//
// Record code only: nothing here shows a message or asks a question. The
// REDF form lists the period's notes with listanotasredf, then hands the
// user's choices to gravaredf and tells the user what came back.
//
// A period runs from 00:00 of its first day to before 00:00 of the day
// after its last, so every moment of the last day belongs to it.

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace common {
struct IssuingCompany;
}
namespace db {
class Connection;
}

namespace fiscal {

// "Entradas" (purchase notes) or "Saidas" (sales notes).
enum class DirecaoRedf { Entradas, Saidas };
// "Serie U" or "Serie A": the sales-note tables, and for purchase notes
// whether the items and totals follow each note.
enum class SerieRedf { U, A };

struct PeriodoRedf {
  QDate inicio;  // first day
  QDate fim;     // last day, whole
};

// --- The notes list ---------------------------------------------------------

// One line of the form's list: the note's text and the key of its row,
// by which the file run finds the note again.
struct LinhaRedf {
  QString texto;  // "000123-<CFOP>-<nature>-00045-NAME", or "...-00045- Nota Cancelada"
  QVariant chave;
};

struct ListaRedf {
  std::vector<LinhaRedf> linhas;
  bool cnpjinvalido = false;  // a party's CNPJ or CPF does not check
  bool semcadastro = false;   // a party is no longer registered
};

// The period's notes in the order of their emission and number, each
// checked against its client (sales) or supplier (purchases). A note with
// an empty number, party, CFOP, nature (or emission date) or total is left
// out; a cancelled one, or one whose flag was never set, is marked "- Nota
// Cancelada" without its party being looked up. Sales notes are those of
// `empresa`, the company filter of the company in hand (filtroempresa);
// purchase notes carry no company. Throws db::DbError.
ListaRedf listanotasredf(const db::Connection& bnc, DirecaoRedf direcao, SerieRedf serie, const PeriodoRedf& periodo,
                         const db::SqlCondition& empresa = {});

// --- The file run -----------------------------------------------------------

struct PedidoRedf {
  DirecaoRedf direcao = DirecaoRedf::Saidas;
  SerieRedf serie = SerieRedf::U;
  PeriodoRedf periodo;
  // The period boxes as typed, for record 10.
  QString datainicial, datafinal;
  // "Selecionar Todas": sales notes of the whole period; purchase notes
  // are always those of `chaves`.
  bool todas = false;
  // The row keys of the marked lines (every line with "Selecionar Todas").
  QVariantList chaves;
  QString versao;    // the layout version chosen, record 10
  QString situacao;  // the first character of the reason for sending, record 20
  // The company whose sales notes the file holds (empresadoarquivo):
  // record 10's CNPJ and the filter "Selecionar Todas" reads within.
  QString cnpjpadrao;
  db::SqlCondition empresa;
  double aliquotaiss = 0;  // the settings' default ISS rate, sales record 40
  QString pastadados;
  QString arquivo;  // "redf" + ddmmyyyyhhmmss + ".TXT"
};

// The file's company: the installation's default company while it has one;
// with several, the company in hand, whose notes alone the file holds.
void empresadoarquivo(PedidoRedf& pedido, const common::IssuingCompany& e);

// Why a run stopped before its trailer.
enum class ParadaRedf {
  Nenhuma,                  // written whole, trailer included
  PastaNaoCriada,           // the redf folder cannot be made (nothing written)
  ArquivoNaoCriado,         // the file cannot be opened for writing
  NenhumaMarcada,           // no line marked: record 10 alone
  ClienteNaoCadastrado,     // codigo, nota
  ClienteCnpjInvalido,      // codigo, nota
  ClienteIncompleto,        // codigo, nome: the question of the client's data
  FornecedorNaoCadastrado,  // codigo, nota
  FornecedorCnpjInvalido,   // codigo, nota
  FornecedorIncompleto,     // codigo, nome
  SemJustificativa,         // nota: a cancelled note without observações
  JustificativaCurta,       // nota: fewer than 15 characters
  ContagemExcedida,         // more records of a type than the trailer's five digits hold
};

struct ResultadoRedf {
  ParadaRedf parada = ParadaRedf::Nenhuma;
  QString codigo;   // the client's or supplier's code
  QString nome;     // its name
  QString nota;     // the note's number
  QString caminho;  // the file (or the folder that could not be made)
  QString pasta;    // the folder of the file
};

// The run behind "Criar o Arquivo Agora": sets the note tables' NULL
// amounts to 0, replaces the file with record 10, then the records of the
// chosen notes and record 90. A stop leaves the records written so far,
// without the trailer. `passo` follows the run's steps (1 clean-up, 2 the
// file, 3 the choice of notes, 4 a note's party, 5 its records, 6 the
// trailer) for the error report. Throws db::DbError, and
// platform::NumberedError 75 when the file cannot be written.
ResultadoRedf gravaredf(const db::Connection& bnc, const PedidoRedf& pedido, int& passo);

// The folder of the REDF files: redf/ in the data folder.
QString pastaredf(const QString& pastadados);

// --- Fields -----------------------------------------------------------------

// The file's numbers: at least one integer digit, no thousands separator,
// the decimals given (rounded half away from zero) after a comma.
QString numeroredf(db::Money valor, int casas);
// The unit of an item: "UN" for one character or none (trimmed), else the
// first six characters as stored; a NULL unit gives "".
QString unidaderedf(const QVariant& un);

}  // namespace fiscal
