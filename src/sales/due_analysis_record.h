#pragma once
// The monthly due follow-up apart from its screen: the clients whose
// equipment (PRODUTOS DOS CLIENTES) falls due for recharge in a month and
// is not yet followed up, narrowed by city, district, salesman and client;
// the done marks of a month cleared; the cities and districts of the
// register for the filters; and the clients' web flags, which choose the
// clients sent to the hand-held order product.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class Connection;
class DataControl;
class ProcedureRegistry;
}  // namespace db

namespace sales {

// The filter boxes as they stand; a box takes part when it holds more than
// blanks.
struct FiltroVencimentos {
  QString cidade;
  QString bairro;    // only with a city
  QString vendedor;  // the salesman entry: its first five characters are the code
  QString mes;       // the month entry: its first two characters are the month
  QString cliente;   // a client's code, or part of the name stored with the rows
};

// Points the list at the due list: one row per client, due month, done
// mark and web flag ("Cliente", "Nome", "Recarga", "Bairro", feito, web),
// of rows not done (no mark or false) passing the filter, by the client's
// name; refreshed.
void listavencimentos(db::DataControl& lista, const FiltroVencimentos& f);

// Clears the done mark of every client's equipment due in the month (the
// entry's first two characters).
void reiniciames(const db::Connection& bnc7, const QString& mes);

// The register's cities by name, blank ones left out: trimmed and in
// capitals, or as stored (for the prints, whose formulas compare the city
// as stored).
enum class FormaCidade { Maiusculas, ComoGuardada };
QStringList cidadesdosclientes(const db::Connection& bnc, FormaCidade forma = FormaCidade::Maiusculas);

// Rewrites the city of every client whose city is `errada` (as stored, text
// compared without regard to case) as `correta`; the number of clients.
int corrigecidade(const db::Connection& bnc, const QString& errada, const QString& correta);

// The salesmen as the salesman box lists them: code, "-" and the name in
// capitals, by code; salesmen without a name left out.
QStringList entradasdevendedores(const db::Connection& bnc);

// Writes the client's web flag; false when the client is not registered.
bool gravaweb(const db::Connection& bnc, const QString& codigo, bool web);
// Writes the web flag of every client listed, in one transaction.
void gravawebs(const db::Connection& bnc, const QStringList& codigos, bool web);

// ---- The client card ------------------------------------------------------

// What the card shows of a client, each field empty where its source is.
struct CartaoCliente {
  QString nome;
  QString endereco;  // the first 60 characters, then "," and 15 of the number when there is one
  QString cnpj;
  QString telefone;  // of the first phone row, else the register's area code and phone
  QString codigo;
  QString bairro;    // the first 50 characters
  QString cidade;    // the first 50 characters
  QString contato;   // the register's person
  QString obs;
  // The client's addresses joined by ";", or "Pergunte o email para o
  // cliente" without any row.
  QString emails;
};
inline const QString kPergunteEmail = QStringLiteral("Pergunte o email para o cliente");

// The card of the client of that code; nothing when it is not registered.
std::optional<CartaoCliente> lecartao(const db::Connection& bnc, const db::Connection& bancmail, const QString& codigo);

// Points the lists at the client's equipment due in the month and not
// done, and at its contact notes, latest first; each refreshed.
void listaequipamentosdomes(db::DataControl& lista, const QString& codigo, const QString& mes);
void listanotasdocartao(db::DataControl& lista, const QString& codigo);

// Marks every item of the client's equipment done, whatever its month.
void marcafeito(const db::Connection& bnc7, const QString& codigo);

// Writes the card's remarks into the client's register row.
void gravaobservacoes(const db::Connection& bnc, const QString& codigo, const QString& obs);

// ---- The prints of the due list -------------------------------------------

// The selection formula and slot of the monthly inspection prints, each
// value one literal of the formula language:
// "{PRODUTOS DOS CLIENTES.VENCIMENTO RECARGA} ='05'", the city added to a
// formula (or alone, after a blank), and "relat='REFERENTE MES ..: 05'".
QString formulamesdevencimento(const QString& mes);
QString formulacomcidade(const QString& formula, const QString& cidade);
QString formulareferente(const QString& mes);

// The procedures of the analysis run (procedimentosdaanalise but
// ATUALIZADESCRICAO, which is the services register's), and the staging
// procedures of the prints: enviaclientes, enviaclientes1 and enviaclientes2 (ORCAMENTOS: client and
// month, client, month) stage the chosen clients' register rows into
// CLIENTES DE ORCAMENTO FX, and ATUALIZACLIENTESFX (mestre) gives those
// without a mail address their first contact address; the same names with
// "A" stage the clients' equipment as fixed-quote lines into mestre2's
// ORCAMENTOS, and ATUALIZACLIENTESFXA (mestre2) makes their subtotals and
// totals. A client is chosen by its code or part of its name, and by
// equipment not yet followed up that falls due in the month.
void registraprocedimentosvencimentos(db::ProcedureRegistry& r);
// Empty the prints' staging before it is filled again: mestre2's
// ORCAMENTOS (bnc3) for the fixed-quote report, CLIENTES DE ORCAMENTO FX
// (bnc1) for the labels.
void limpaestagiodorelatorio(const db::Connection& bnc3);
void limpaestagiodasetiquetas(const db::Connection& bnc1);

// ---- The transfer to the hand-held product's central client list ---------

// A line of the due list: the client's code and its tick.
struct LinhaTransferencia {
  QString codigo;
  bool marcado = false;
};
struct FimTransferencia {
  int enviados = 0;     // ticked clients written again
  int retirados = 0;    // unticked clients taken out
  QStringList falhas;   // the codes of the clients whose rows could not be changed
};

// For each listed client of the register, its central row of this
// company (by CNPJ and `cnpjpadrao`) is deleted and, when ticked, written
// again from the register, in one central transaction per client: a
// client whose delete or insert fails keeps its old row and is named in
// the result. Clients no longer registered are passed over.
FimTransferencia transfereclientes(const db::Connection& bnc, const db::Connection& central, const QString& cnpjpadrao,
                                   const std::vector<LinhaTransferencia>& linhas);

// ---- The monthly analysis run ----------------------------------------------

// A step of the run as the user follows it: the wait window's text and the
// form's caption ("" keeps the caption as it is).
using AndamentoAnalise = std::function<void(const QString& aguarde, const QString& titulo)>;

enum class ResultadoAnalise { Feita, OutraEstacao, Falhou };
struct FimAnalise {
  ResultadoAnalise resultado = ResultadoAnalise::Feita;
  int linha = 0;   // the failed statement's label (10, 20, ...)
  int numero = 0;  // the error's number
  QString texto;   // and its text
};

// Rebuilds the clients' equipment register from the quotes and the test
// reports: the run's procedures and statements in their fixed order
// (`ultimaos`: the preview from each client's last service order only),
// the one-digit recharge months given their leading zero, and a row of the
// log `analise` for `usuario`. The whole run is one transaction under the
// station-wide staging lock: another station's run (or print) in hand
// refuses it with nothing done, and a failed statement undoes everything,
// so the register is as it was.
FimAnalise fazanalise(bool ultimaos, const QString& usuario, const AndamentoAnalise& andamento);

// The procedures of the run in order, each with its connection key, for
// the given choice of the preview.
struct ChamadaAnalise {
  const char* chave;
  const char* procedimento;
};
std::vector<ChamadaAnalise> procedimentosdaanalise(bool ultimaos);

}  // namespace sales
