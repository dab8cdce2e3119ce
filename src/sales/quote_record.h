#pragma once
// The quote of the quote form: its number (client code, two-digit year and
// three-digit number run together), its header in DADOS ORC AVULSOS, its
// follow-up row in ORCAMENTOS ENVIADOS, the client's last quote, the
// cancellation, and the payment conditions the quotes offer.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"
#include "registers/client_counter.h"

namespace db {
class Connection;
class Database;
}

namespace sales {

// --- The quote number ------------------------------------------------------------

// The whole year of a two-digit quote year: the list starts at 1990, so
// 90 to 99 are 19yy and the rest 20yy; -1 for a text that is no year.
int anocompleto(const QString& ano);
// The number that follows a client's last quote number (its leading
// digits; none, 0 or negative give 1); 0 when the last one was 999 or
// more, so no number is proposed.
int proximonumero(const QVariant& ultimo);
// The number "&Novo" proposes to a client's new quote of year `ano`: the
// one after the client's last quote as stored now, or, where the client
// has a quote of that year under it or a later one (another station's,
// saved since the client was read), the one after the highest; 0 past 999.
int numeronovo(const db::Connection& bnc7, const db::Connection& bnc, const QString& cliente, const QString& ano);
// The number a new quote takes for good, inside the transaction of the
// write that creates its header, the client's counter held from then on
// (registers::travacliente): the number on screen, unless a quote of
// either kind holds it or an order holds it that the quote is not made
// for (`ordemvista` false: the number was the form's proposal); then the
// client's next free number
// (registers::numerolivre), which `orcamento` and `numero` (its last three
// digits) then name, `quem` saying who took the screen's. The client's
// counter then moves on to the number taken (registers::avancacontador).
// False, with nothing changed, when no number of the year is left.
bool tomanumero(const db::Connection& bnc7, const db::Connection& bnc, QString& orcamento, QString& numero, bool ordemvista,
                registers::NumeroTomado& quem);
// The quote's number as a write left it, and who took the screen's when
// it is another.
struct NumeroNovo {
  QString orcamento;
  registers::NumeroTomado tomadopor = registers::NumeroTomado::Ninguem;
};
// The refusal of an approval whose number a quote of the other kind holds
// too (a topic quote's when `topico`): both would have one withdrawal
// order.
QString avisonumerocompartilhado(const QString& numero, bool topico);
// What a quote form tells its user when the quote was saved under another
// number than the screen's: who holds the screen's, and the number taken.
QString avisonumerotomado(const QString& natela, const QString& gravado, registers::NumeroTomado quem);
// The days at the start of a payment condition ("30/60 Dias" 30, "7 dias"
// 7, "À VISTA" 0): the number in its first two characters.
int diasdacondicao(const QString& condicao);

// --- Saving ------------------------------------------------------------------------

// What the form holds of the quote in hand when it saves.
struct CabecalhoOrcamento {
  QString cliente;  // five digits
  QString ano;      // two digits
  QString numero;   // three digits
  QString nomecliente;
  QString condicoes, validade, prazoentrega, obs;
  double desconto = 0;
  double mediadesconto = 0;
  db::Money total;
  db::Money valordesconto;
  bool fechado = false;
  QString vendedor, nomevendedor;
  QString pedido, transportadora;
  int formato = 0;
  QString usuario;
  // The number was proposed as a new quote (no header row when loaded).
  bool novo = false;
  // A new quote made for the withdrawal order under its number, which it
  // shares: its user chose the number rather than taking the one the form
  // proposed from the client's counter, which an order holds only when
  // another road gave it to the order (an order saved since the proposal,
  // or one the counter does not count).
  bool ordemvista = false;
  // The header as the form loaded it (or as its own last write left it):
  // a stored quote gets the columns its user changed since, and only while
  // nobody changed those meanwhile. None: written as is.
  std::optional<db::LoadedRow> lido;

  QString orcamento() const { return cliente + ano + numero; }
};

// The products and services totals: the whole line sum goes to products
// when the smallest kind letter of the quote's lines is B or F, to
// services otherwise; both 0 without lines.
struct TotaisPorTipo {
  db::Money produtos;
  db::Money servicos;
};
TotaisPorTipo totaisportipo(const db::Connection& bnc7, const QString& orcamento);

struct Gravacao {
  bool gravado = false;
  // The quote's number as saved: for a new quote another than the screen's
  // when a document took that one meanwhile (`tomadopor` says which). Not
  // saved and empty: no number of the client's year is left.
  QString orcamento;
  registers::NumeroTomado tomadopor = registers::NumeroTomado::Ninguem;
  // Not Free: a column of the header its user changed was changed by
  // another writer since it was loaded, or the header deleted, and nothing
  // was written (common::resolveconflito).
  db::RowClaim conflito;
  // Saved: the header as the form holds it from then on (RowClaim::saved).
  db::LoadedRow atual;
};

// Writes the quote in one transaction: the header row when new, its
// columns and kind totals, the follow-up row (created "EM ANDAMENTO",
// closing expected after the condition's days), the client's last quote
// and the observations copied into the header. A failure writes nothing
// and throws. A new quote takes its number for good here (tomanumero). A
// quote whose header another writer changed (in a column its user
// changed) or deleted since the form loaded it writes nothing and says so
// in the result. The kind totals and the time of the change are written at each save.
// The header and the follow-up row go through bnc7 (ORCAMENTOS), the
// client's row through bnc (mestre1).
Gravacao gravaorcamento(const db::Connection& bnc7, const db::Connection& bnc, const CabecalhoOrcamento& q, const QDate& hoje);

// The header the form holds through another write of its own to it (an
// update from the order, lines generated into the quote), made inside that
// write's transaction: `atual`, read before the commit, is the header the
// form holds afterwards. A stored header stays as held: the columns that
// write changed are no change of the form's user, and a column another
// station changed is still told at the next save. A header that write
// created is taken as it stands. A form that holds no header of the quote
// follows none (nullopt).
class CabecalhoSeguido {
 public:
  CabecalhoSeguido(const db::Connection& bnc7, const QString& orcamento, const std::optional<db::LoadedRow>& lido);
  std::optional<db::LoadedRow> atual() const;

 private:
  const db::Connection& bnc7_;
  QString orcamento_;
  std::optional<db::LoadedRow> lido_;
};

// The client's last quote after saving one of year `ano` number `numero`:
// raised when the saved one is later, comparing whole years.
struct UltimoOrcamento {
  QString ano;
  QString numero;
};
UltimoOrcamento ultimodepois(const QVariant& ultimoano, const QVariant& ultimo, const QString& ano, const QString& numero);

// The settings let only a quote's creator change it (place 14) and its
// creator `usuario` is another user than the one logged in, case aside; an
// empty creator passes.
bool somentecriador(const QString& usuario);
// The refusal that names the creator.
QString mensagemsomentecriador(const QString& usuario);

// --- Reading -----------------------------------------------------------------------

// The header row of a quote, as the form fills its fields.
struct OrcamentoLido {
  QString condicoes, validade, prazoentrega, obs, vendedor, usuario;
  double desconto = 0;
  double mediadesconto = 0;
  db::Money valordesconto;
  QDateTime emissao, alteracao;
  bool naoatualizar = false;
  bool fechado = false;
  bool padrao = false;
  std::optional<int> formato;
  int topicos = 0;
  QString pedido, transportadora;
};
std::optional<OrcamentoLido> leorcamento(const db::Connection& bnc7, const QString& orcamento);

// The client's mail addresses of kind 1 (EMAILS), each followed by ";".
QString emailsdocliente(const db::Connection& bancmail, const QString& cliente);

// The client's approval record: counts of refused and approved quotes
// (flag set), and the probability text ("25,00%"), empty without rows.
struct Aprovacoes {
  int aprovados = 0;
  int naoaprovados = 0;
  QString probabilidade;
};
// `log` names the log of the quotes (the topic quotes keep their own).
Aprovacoes aprovacoesdocliente(const db::Connection& bnc7, const QString& cliente,
                               const QString& log = QStringLiteral("ORCAMENTOS ENVIADOS"));

// --- Cancellation ------------------------------------------------------------------

// A main-workshop withdrawal order was made from the quote (mestre3).
bool temordemdaoficina(const db::Connection& bnc4, const QString& orcamento);
// The cancellation of a quote.
enum class CancelamentoOrcamento {
  Cancelado,
  ContaPaga,  // a receivable of its final approval is paid: nothing changed
  Recebido,   // its own posting put its total in the cash book: nothing changed
};
// The refusal's message; empty for a cancellation made.
QString mensagemcancelamento(CancelamentoOrcamento c);
// Cancels the quote in one transaction, in the turn of its approvals
// (travaenviado): takes back the unpaid instalments of its final approval
// (bnc, within the company filter; a note's receivables naming the quote
// stay the note's) and the consigned stock its
// consignment lines raised (each as a deleted line gives it back), then
// deletes the header, the lines and the follow-up row. Money the client
// paid on it, a receivable or its own cash posting, cannot be taken back:
// then nothing changes. Its billing notices and withdrawal order stay.
CancelamentoOrcamento cancelaorcamento(const db::Connection& bnc7, const db::Connection& bnc, const QString& orcamento,
                                       const db::SqlCondition& filtrocnpj);

// --- Quotes an earlier version split --------------------------------------------

// The schema update's step over the quotes of withdrawal orders that an
// earlier version split when it brought them up to date from the order:
// the lines under the order's number with no header, the header under a
// later number with no line. The headers that can be such lines' are the
// client's of the year numbered after them, holding no line, of no topic
// quote, and not the one header later such lines can have (the lines are
// gone through from the latest back). Where one header can be theirs, is
// in the release format the update's save writes and nothing went on from
// it (no approval, order, note, receivable or billing notice under its
// number), and the lines' number has no follow-up row, the header comes
// to the lines' number with its follow-up and observations. Any other
// such lines are listed in orcamentos separados with the headers that
// could be theirs (none, or several, or one that went on), for the quote
// form to tell.
void juntaorcamentosseparados(db::Database& d);
// The headers (", " between them) that could be the quote's, when the
// step above listed its lines and the quote still has no header.
std::optional<QString> separadodocabecalho(const db::Connection& bnc7, const QString& orcamento);
// What the quote form tells of such a quote as it loads it.
QString avisoseparado(const QString& cabecalhos);

// --- Payment conditions --------------------------------------------------------

// Adds the six standard conditions when the table holds none, checking and
// adding in one transaction, each in its condition's turn, so two stations
// never both add one.
void semeiacondicoes(const db::Connection& bnc7);
// The conditions offered on quotes: upper case, CODIGO order, those with a rate.
QStringList condicoesofertadas(const db::Connection& bnc7);
struct Condicao {
  QString condicao;
  QString taxa;  // as typed
  bool vendor = false;
  bool especial = false;
};
// Stores the condition on the lowest CODIGO holding its text, or as a new
// row. Throws std::invalid_argument for a rate that is no number.
void gravacondicao(const db::Connection& bnc7, const Condicao& c);
// Deletes the condition with that CODIGO.
void excluicondicao(const db::Connection& bnc7, const QVariant& codigo);

// The conditions, validity, delivery and remark of the client's quote
// before its last one (by number); nothing with fewer than two quotes.
std::optional<std::array<QString, 4>> condicoesanteriores(const db::Connection& bnc7, const QString& cliente);

// --- Observations of a quote ---------------------------------------------------

enum class LinhasObs { Corpo, Rodape };
QString tabelaobs(LinhasObs l);
// Copies the first body line and the first four footer lines (id order,
// upper case) into the quote's header, in the header table `cabecalho`
// (the quote form's, or the topic quote form's [orcamentos topicos]).
void alteraobs(const db::Connection& bnc7, const QString& orcamento,
               const QString& cabecalho = QStringLiteral("DADOS ORC AVULSOS"));
// Deletes every line of the quote in the table.
void apagaobservacoes(const db::Connection& bnc7, LinhasObs l, const QString& orcamento);
// Deletes the one line with that id.
void apagaobservacao(const db::Connection& bnc7, LinhasObs l, const QVariant& id);

}  // namespace sales
