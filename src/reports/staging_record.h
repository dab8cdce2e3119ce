#pragma once
// The report catalogue's staging apart from its form: the steps each data
// set and report call for (stored procedures and copy statements that fill
// the work tables the templates read, formulas of their own) and the
// report request they leave. What a step needs to know from the user
// (a period, a client, a yes or no) it asks through PerguntasCatalogo, at
// the point it needs it; the catalogue's form answers from its dialogs, and
// any later subsystem prints a catalogue report through these with the
// choice the catalogue's boxes would give and answers of its own.

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace reports {

// A report chosen in the catalogue.
struct EscolhaCatalogo {
  QString tabela;     // the data set as the catalogue shows it; compared exactly, case and accents included
  QString descricao;  // the report's description
  int posicao = -1;   // its place among the data set's reports (by template name); -1 for none
  QString modelo;     // its template name
  QString condicoes;  // the record selection formula of the conditions; may be empty
  // The manager's commissions count only what the clients paid (the "Sim"
  // of the catalogue's third condition).
  bool somentequitadas = false;
};

// The keys the staging runs on.
struct ConexoesCatalogo {
  const db::Connection& bnc;   // mestre1
  const db::Connection& bnc1;  // mestre
  const db::Connection& bnc3;  // mestre2, the staging catalog
  const db::Connection& bnc4;  // mestre3
  const db::Connection& bnc7;  // ORCAMENTOS
};

// A period as typed: day/month/year texts (years alone for the yearly
// reports); a step may add the time of day to them.
struct Periodo {
  QString inicial;
  QString final;
};

// A period asked: the texts as the question left them (both empty when it
// was refused), and whether they were given.
struct PeriodoPedido {
  Periodo periodo;
  bool aceito = false;
};

// The yes/no questions of the staging.
enum class Confirmacao {
  NotasSerieU,                // the taxed reports include the notes of series U
  NotasSerieUNaoTributaveis,  // the untaxed report includes them
  NotasSerieA,                // the notes of series A
  Parcelamento,               // the general taxed notes with their instalments
  EspecificarObservacao,      // the quotes sent are those of one remark
};

// The texts the staging asks to be typed; an empty answer is a cancel.
enum class Entrada {
  CodigoDoCliente,     // the orders' client
  Observacao,          // the remark of the quotes sent
  PercentualPecas,     // the manager's commission on parts
  PercentualServicos,  // and on services
};

class PerguntasCatalogo {
 public:
  virtual ~PerguntasCatalogo() = default;
  // The period of the report; aceito false when refused or not two dates.
  virtual PeriodoPedido periodo() = 0;
  // The first and last year of the yearly reports, written over `atual` as
  // they are typed; aceito false when one was left empty.
  virtual PeriodoPedido anos(const Periodo& atual) = 0;
  virtual bool confirma(Confirmacao pergunta) = 0;
  virtual QString texto(Entrada pergunta) = 0;
  // The cash register of the cash flow; nothing when refused.
  virtual std::optional<qint16> caixa() = 0;
  // The release password the management reports ask for was typed.
  virtual bool liberagerencial() = 0;
};

// Why a staging stopped: nothing is to be printed, and what was staged
// before stays.
enum class Parada {
  Nenhuma,               // staged: the request is filled
  Recusada,              // a question refused or left empty, or a step that failed and was told
  ClienteNaoCadastrado,  // the orders' client is not registered
  SemTotalProduzido,     // the production reports found no total produced
  SemPercentual,         // the manager's commission without a percentage
};

struct Preparacao {
  Parada parada = Parada::Nenhuma;
  Periodo periodo;  // the period as the steps left it, stopped or not
};

// Clears the report request, runs the chosen report's staging steps in
// their fixed order from the program's period `periodo`, and fills the
// request (template, title, selection formulas, slots). A failing
// procedure is reported by executaprocedure and the steps go on; any other
// failure throws (platform::NumberedError). Run it under the station-wide
// staging lock until the report is rendered.
Preparacao preparacatalogo(const ConexoesCatalogo& c, const EscolhaCatalogo& escolha, const Periodo& periodo,
                           PerguntasCatalogo& perguntas);

}  // namespace reports
