#pragma once
// One hose test of a service order (TESTE DE MANGUEIRA) as the hose test
// form keeps it: the 32 columns in their fixed order, the save of one test
// by order and identification, the pre-launch of an order's hoses, loading
// and deleting by the hidden key. Every write runs in one transaction; a
// failure leaves the table as it was and comes back as the text the form
// shows.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace workshop {

struct TesteMangueira {
  qint64 id = 0;  // the hidden key; 0 until stored
  QString osnumero, identificacao, marcaduto, marcauniao;
  double diametro = 0, comprimentonominal = 0;
  QString tipo, mesanofabricacao;
  double pressaoensaio = 0, comprimentoreal = 0, comprimentoluva = 0;
  bool carcaca = false, unioes = false, vedacao = false, marcacao = false, ensaiohidrostatico = false, reempatacao = false;
  double comprimentofinal = 0;
  bool substituicaounioes = false, substituicaovedacoes = false, substituicaoaneis = false, novoensaiosim = false,
       novoensaioaprov = false, secagem = false, limpeza = false, resultadofinal = false;
  QString observacoes, numerocliente, numerolacre, proximainspecao, proximomanutencao, servico;

  bool operator==(const TesteMangueira&) const = default;
};

// The 32 columns in table order, as the statements name them (bracketed).
const QStringList& colunasmangueira();

// The client code of an order: its first five characters.
QString clientedaordem(const QString& osnumero);

// Every text of the test but the type and the identification that is
// empty becomes one blank, as stored rows hold them.
void preenchebrancos(TesteMangueira& t);

struct GravacaoMangueira {
  enum Resultado { Gravado, Recusado, Erro } resultado = Gravado;
  QString mensagem;  // the refusal or the error box's text
  QString foco;      // the control the focus goes to after a refusal
  bool atualizado = false;
  int linhas = 0;  // rows inserted or updated
  // The test the form loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the first row of the pair as the form holds it from then on
};

// The text of a failed write: a lock or busy station gives the blocked
// text with the database's own message after a line break, any other
// failure "Erro N na linha L".
QString textoerromangueira(int numero, const QString& descricao, int linha);

// The save's checks in order, on the boxes as typed: the right, diameter
// or nominal length empty, identification empty, order empty.
std::optional<GravacaoMangueira> conferegravacao(bool podegravar, const QString& diametro, const QString& nominal,
                                                 const QString& identificacao, const QString& osnumero);

// Saves the test in hand: every row of its order and identification is
// updated (all columns but those two), or one row is inserted. The look-up
// and the write take turns with other stations on the pair, so two
// stations saving a new test at once make one row. Blanks are filled in
// `t` as stored, and the client code set from the order. A test the form
// loaded (`lido`, the pair's first row) gives only the columns its user
// changed since; one deleted meanwhile is stored again only when asked.
GravacaoMangueira gravatestemangueira(const db::Connection& bnc5, TesteMangueira& t,
                                      const std::optional<db::LoadedRow>& lido = std::nullopt);

// The pre-launch frame: the order in hand, the hoses' makes, type, month,
// diameter, nominal length and how many to launch.
struct PreLancamento {
  QString osnumero, marcaduto, marcauniao, tipo, mesanofabricacao;
  double diametro = 0, comprimentonominal = 0;
  int quantidade = 0;
};

inline constexpr int MaxPreLancamento = 32767;

// Inserts `quantidade` alike rows for the order, with an empty
// identification, pressure 28, the real length the nominal one, no sleeve,
// and the result fields and service of `modelo`; all rows or none. A
// quantity of zero or less inserts nothing and reports nothing.
GravacaoMangueira prelanca(const db::Connection& bnc5, const TesteMangueira& modelo, const PreLancamento& p, bool podegravar);

// The order's tests in the table's row order; a null column gives the
// empty value of its kind (empty text, 0, false).
std::vector<TesteMangueira> testesdaordem(const db::Connection& bnc5, const QString& osnumero);
std::optional<TesteMangueira> letestemangueira(const db::Connection& bnc5, qint64 id);
// Deletes one test by its hidden key; tells whether a row went.
bool excluitestemangueira(const db::Connection& bnc5, qint64 id);
// Deletes every test of an order; the number of rows deleted.
qint64 excluiordemmangueiras(const db::Connection& bnc5, const QString& osnumero);

// The current row of a record set over the table's columns, by position;
// a null gives the empty value of its kind.
TesteMangueira testedoregistro(const db::RecordSet& rs);

// The form's lists, each a data control over its own key. The tests of an
// order in the table's row order (BNC5).
void apontatestes(db::DataControl& lista, const QString& osnumero);
// The order of that number (BNC4).
int apontaordem(db::DataControl& lista, const QString& numero);
// The client's orders of the main workshop, by number or by client name
// (BNC4); the number of orders.
int apontaordensdocliente(db::DataControl& lista, const QString& cliente, bool pornome = false);
// The hose services (BNC), by code or by description; with a code, that
// service alone. The number of services listed.
int apontaservicos(db::DataControl& lista, const std::optional<QString>& codigo, bool pornome = false);

// ---- The order in hand -----------------------------------------------------

// Whether ORDEM holds the number.
bool existeordem(const db::Connection& bnc4, const QString& numero);
// The order's workshop progress row, added when it has none; stations take
// turns on the number, so the order keeps one.
void garanteandamento(const db::Connection& bnc4, const QString& numero);
// Starts an order of that number for hoses, in one transaction with its
// progress row: issued, entered and out today, RETIRADO true, of the main
// workshop, with the client's name when the client register has one. An
// order another station started meanwhile is kept as it is.
GravacaoMangueira criaordemmangueira(const db::Connection& bnc, const db::Connection& bnc4, const QString& numero,
                                     const QDate& hoje, bool podegravar);

// ---- Field rules of a hose as it is typed ---------------------------------

// The observation notes the checks append, each with its leading blank.
inline const QString NotaCondenada = QStringLiteral(" Condenada Cód. 03");
inline const QString NotaUniao = QStringLiteral(" União não atende Anexo C da Nbr 12779");

// Appends `nota` to the observations unless its text without the leading
// blank is already there (case counts); tells whether it was appended.
bool acrescentanota(QString& observacoes, const QString& nota);

// The month and year of manufacture as typed: four characters take the
// century 19 for a year "70" to "99" and 20 otherwise (0395 03/1995); five
// or more are read as a whole number and written "00/0000" (31995
// 03/1995); an empty text, one with a slash or of up to three characters
// stays as typed, and so does one that is no number.
QString mesanomangueira(const QString& texto);

// The test pressure of a type list position: 1 "12"; 2, 4 and 5 "17";
// 3 "18"; the empty item (0) or none leaves the pressure as it is.
std::optional<QString> pressaodotipo(int posicao);

// The shortening of a measured length against the nominal one, in
// percent (negative when longer); nothing for a nominal of 0 or less.
std::optional<double> diferencacomprimento(double medido, double nominal);
// A shortening over 3 % condemns the hose.
inline bool condena(double diferenca) { return diferenca > 3; }

// A hose of type 2, 4 or 5 needs a coupling sleeve of 40 or more.
bool luvacurta(int posicaotipo, double luva);

// A next inspection or maintenance month: the order's exit date plus the
// service's period in days, "mm/yyyy"; nothing without a date or a period.
std::optional<QString> proximomes(const QDate& saida, int dias);

// The first test that carries a previous seal number, to copy from; an
// empty or blank seal finds nothing.
std::optional<TesteMangueira> testedolacre(const db::Connection& bnc5, const QString& lacre);

}  // namespace workshop
