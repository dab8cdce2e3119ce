#pragma once
// The payables (CONTAS PAGAR, mestre1, on bnc): a payable as the system
// reads it, the payables form's boxes, the checks and the save of the
// payable in hand with its difference payable and its cash-book posting,
// and the deletion.
//
// The save is one transaction: the payable, the payable made for an
// unpaid difference (its code the payable's and "/A") and the movement of
// money leaving the register (lancacaixa, kind "S") are kept or undone
// together. The late-payment charges are the receivables' own
// (finance/receivable_record.h: avaliapagamento, calculaencargos,
// totalapagar).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "finance/cash_book_record.h"
#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace finance {

// --- A payable ------------------------------------------------------------------------

// One row of CONTAS PAGAR. A null text reads "", a null amount 0, a null
// flag false and a null date as no date; the rates are null when unset.
struct ContaPagar {
  QString codigo;
  QDateTime datalancamento, dataemissao, datavencimento;
  QString codigocedente, nomecedente, titulo, centrocusto;
  db::Money parcela, desconto, mora, multa, totalapagar;  // VALOR DESTA PARCELA .. VALOR TOTAL A PAGAR
  bool pago = false, vencido = false;
  QDateTime datapagamento;
  qint64 atrasos = 0;
  db::Money dinheiro, cheque;  // VALOR PAGO EM DINHEIRO, VALOR PAGO  EM CHEQUE
  QString numerocheque, contacorrente, obs;
  std::optional<qint64> caixa;  // the register paid from
  bool parcial = false, gerounova = false;
  QString numeronova;
  qint64 saldoempresa = 0;  // 1: the company's balance; otherwise the bank's
  std::optional<double> taxamora, taxamulta;  // MORA, MULTA: daily interest and fine rates in percent
  QString ipte, cnpj, filtro;
  db::LoadedRow lido;  // the row as read (platform/db/row_version.h)
};

// The payable at the record set's current row (a set over all the columns).
ContaPagar lecontapagar(const db::RecordSet& rs);
// The payable of that code within the company filter; nothing when there
// is none. Throws db::DbError.
std::optional<ContaPagar> lecontapagar(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro);

// The slip's digit line as it goes to the clipboard: without its dots,
// hyphens and slashes ("1.2-3 4/5" gives "123 45").
QString linhadigitavel(const QString& ipte);

// --- The payables form's boxes ---------------------------------------------------------

// What the boxes of the payables form hold, text as typed; the box beside
// each. Money boxes hold plain numbers ("200"; "1262,103").
struct FichaConta {
  QString codigo;          // t(0)
  QString ipte;            // t(1)
  QString datalancamento;  // t(2)
  QString dataemissao;     // t(3)
  QString datavencimento;  // t(4)
  QString codigocedente;   // t(5)
  QString nomecedente;     // t(6)
  QString titulo;          // t(7)
  QString datapagamento;   // t(9)
  QString atrasos;         // t(10)
  QString numerocheque;    // t(11)
  QString contacorrente;   // t(12)
  QString obs;             // t(13)
  QString centrocusto;     // t(14)
  QString taxamora;        // m(0)
  QString parcela;         // m(1)
  QString taxamulta;       // m(2)
  QString desconto;        // m(3)
  QString mora;            // m(4)
  QString multa;           // m(5)
  QString dinheiro;        // m(7)
  QString totalapagar;     // m(8)
  QString cheque;          // m(9)
};

// The boxes a stored payable fills, as the row holds them: a null amount
// leaves its box empty, a null rate gives "0".
FichaConta fichadaconta(const ContaPagar& c);

// --- Saving -----------------------------------------------------------------------------

// The form as the save reads it.
struct PedidoConta {
  FichaConta ficha;
  bool vencido = false;      // op(2) "Sim" of "Vencido?"
  bool saldoempresa = true;  // Check1 "Saldo da Empresa", otherwise "Saldo do Banco"
  QString caixa;             // Combo1's text: "codigo-descricao"
  // The release password was given for this save: a paid payable may be
  // changed.
  bool liberada = false;
  // The payable as the form loaded it (none stored: opened as a new one):
  // a stored payable takes only the columns its user changed since, and
  // nothing while another writer changed one of those, or created or
  // deleted the row (Conflito). None: no check, every column written.
  std::optional<db::LoadedRow> lido;
};

enum class RecusaConta {
  Nenhuma,
  JaPaga,         // "Conta já paga não pode ser alterada sem Senha!": the form asks for the password
  SemCaixa,       // "Selecione um Caixa por Favor!" (none chosen, or an entry without "-")
  CaixaInvalido,  // "Caixa e Conta não Cadastrados!" CR "Impossivel Lançar!"
  NovaExiste,     // "Já existe a conta " + code + "/A!"
  Conflito,       // a column its user changed was changed meanwhile, or the row created or deleted: the form asks
                  // (common::resolveconflito)
  ContaPaga,      // "Esta parcela já tem pagamento: ficou como estava." (its amount, code or due date changed on a
                  // payable paid, or its payment date or money paid on one paid in part)
};
// The message of a refusal; "" for none.
QString mensagemrecusaconta(RecusaConta r, const QString& codigo);

// What the save learns before asking anything.
struct VerificacaoConta {
  RecusaConta recusa = RecusaConta::Nenhuma;
  int passo = 0, erro = 0;  // a box that holds no amount: the step and error 13
  QString texto;            // what failed
  // A stored unpaid payable paid now with less than its total, rounded
  // half-even to cents: the form asks what to do with the difference.
  bool pagamenor = false;
};
// The checks, in order: the stored payable paid without a release, the
// register chosen and open within the company filter, and the shortfall.
// A null PAGO asks for no release and, like a true one, no shortfall.
// Reads only.
VerificacaoConta verificaconta(const db::Connection& bnc, const PedidoConta& p, const db::SqlCondition& filtro);

// What the user answered to the shortfall questions.
struct RespostasConta {
  bool geranova = false;  // a payable for the difference, due on that day
  QDate vencimentonova;
};

enum class FimConta {
  Salvo,     // the payable written (and posted when it was just paid)
  Recusado,  // a check failed inside the transaction: nothing written
  Falhou,    // a step failed: nothing written, nothing posted
  NaoLancada,  // the posting was refused (`caixa` tells why): nothing written, the payable as it was
};

struct ResultadoConta {
  FimConta fim = FimConta::Salvo;
  RecusaConta recusa = RecusaConta::Nenhuma;
  int passo = 0, erro = 0;
  QString texto;  // the error's text
  // The form's flags after the save.
  bool naolancacaixa = true;  // nothing was due to the cash book
  bool geranova = false;      // a difference payable was made
  bool contaparcial = false;  // the payment was partial
  bool lancado = false;       // a movement was posted
  RetornoCaixa caixa;         // what the posting had to say
  db::RowClaim conflito;      // Conflito: what became of the payable
  db::LoadedRow atual;        // Salvo: the payable as written, the row the form holds from then on
};

// Writes the payable in hand, in one transaction under a turn on its code
// so that two stations paying one payable post it once; a payable the form
// loaded (p.lido) takes only what its user changed, the rest as it stands
// (another station's or another road's: a settlement, a purchase note's
// instalment); a payment writes nothing (Conflito) while the amounts, the
// rates or the due date it pays were changed meanwhile, even where its
// user left them, so a payable is never closed on figures nobody saw.
// PARTIAL is written only by a payment. A payable becomes
// paid when the payment date is valid and it was not paid before (a new
// one or one stored with PAGO false; a null PAGO is kept as it is, like a
// true one, and posts nothing); then, when `lancarnocaixa` (setting 33),
// the cash paid plus the cheque paid leaves the chosen register through
// lancacaixa. Failures never escape: they are the result.
ResultadoConta gravaconta(const db::Connection& bnc, const db::Connection& bnc1, const PedidoConta& p,
                          const RespostasConta& r, const db::SqlCondition& filtro, const QString& cnpj, bool lancarnocaixa,
                          const QDate& hoje, const QString& formulario);

// --- Deleting ---------------------------------------------------------------------------

enum class Exclusao {
  Excluida,    // "Pronto Conta Excluida!"
  Inexistente, // no payable of that code: nothing said
  Paga,        // "Impossivel Excluir esta conta ja esta Paga!"
};
// Deletes the unpaid payable of that code within the company filter; its
// difference payable stays. Throws db::DbError.
Exclusao excluiconta(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro);

// --- Instalments of a purchase note -------------------------------------------------

// One instalment a purchase note launches.
struct ParcelaCompra {
  QString codigo;            // the note's instalment code (purchasing::codigoparcelas) + letter
  QDate lancamento;          // DATA LANCAMENTO of a new row
  QDate emissao, vencimento;
  QString cedente, nomecedente, centrocusto;
  db::Money valor;           // VALOR DESTA PARCELA and VALOR TOTAL A PAGAR
  QString cnpj;
};
// Rewrites the unpaid payable of that code within the company filter
// (PAGO false, the other columns as they stand), or adds it with its code
// and DATA LANCAMENTO, under the payable's turn (vezdopagar). A paid
// instalment is left as it is: false, nothing written. Throws db::DbError.
bool gravaparcelacompra(const db::Connection& bnc, const ParcelaCompra& p, const db::SqlCondition& filtro);

// A purchase note's instalments follow its new number: the payables of the
// codes `de` + letter ("A" to "F") take the codes `para` + letter. Nothing
// is renumbered while one of them is paid, or a code it would take is in
// use: those codes are the refusal, in order. Throws db::DbError.
struct RenumeracaoParcelas {
  QStringList pagas;     // instalments of the old number already paid
  QStringList ocupados;  // codes of the new number already in use
  bool ok() const { return pagas.isEmpty() && ocupados.isEmpty(); }
};
RenumeracaoParcelas renumeraparcelascompra(const db::Connection& bnc, const QString& de, const QString& para,
                                           const db::SqlCondition& filtro);

// --- Fixed entries ----------------------------------------------------------------------

// The due dates of a series of `quantidade` entries from `primeiro`, every
// `intervalo` days (7, 15, 30, 45, 60 or 90; 0 puts every entry on the
// first date). The 30-day step is 31 days from a first date on day 1 or
// 2, the 60 and 90-day steps are 62 and 93 days. With `manterdia` a 30,
// 60 or 90-day series keeps the first date's day: 28 in February from day
// 29 on, and the month's last day where the month is shorter. With
// `somenteesteano` the series stops before the first date past the year
// of `hoje`.
std::vector<QDate> vencimentosdaserie(const QDate& primeiro, int intervalo, int quantidade, bool manterdia,
                                      bool somenteesteano, const QDate& hoje);

// The code of entry `i` of a series: the origin, the number, the year's
// two digits and the end letter ("00123", 10, "26", "A" give 001231026A).
QString codigodaserie(const QString& origem, int i, const QString& ano, const QString& letra);

// The template of a series of fixed entries, as typed.
struct SerieFixa {
  bool apagar = false;  // CONTAS PAGAR; otherwise CONTAS A RECEBER
  QString origem;       // the supplier or client code
  QString descricao;    // the name stored with each entry
  QString centrocusto;
  QString emissao;      // day/month/year
  QString vencimento;   // the first due date, day/month/year
  db::Money valor;
  int quantidade = 0;
  int intervalo = 0;
  bool manterdia = false, somenteesteano = false;
  QString ano;    // the year option's two digits; empty when none is chosen
  QString letra;  // "A" to "L", or empty
};

enum class RecusaSerie {
  Nenhuma,
  SemAno,          // "Selecione o Ano do Lançamento!"
  DataInvalida,    // "Data Inválida!"
  QuantidadeAlta,  // more entries than a series holds (32767)
};
QString mensagemrecusaserie(RecusaSerie r);

struct ResultadoSerie {
  RecusaSerie recusa = RecusaSerie::Nenhuma;
  int lancadas = 0;
  QStringList existentes;  // the codes already in the table, in order, left as they are
  bool interrompida = false;  // the year ended the series before its last entry
};

// Writes the series within the company `cnpj`, in one transaction: each
// entry one insert, under its title's turn (vezdopagar, vezdoreceber), of
// a code the company does not hold yet, so a second run writes nothing new.
// Refuses a template without a year, with an unreadable date or too many
// entries before writing. Throws db::DbError.
ResultadoSerie lancaserie(const db::Connection& bnc, const SerieFixa& s, const QString& cnpj, const QDate& hoje);

}  // namespace finance
