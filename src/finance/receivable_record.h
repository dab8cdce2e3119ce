#pragma once
// The receivable titles (CONTAS A RECEBER, mestre1, on bnc): a title as the
// rest of the system reads it and its readers, the receivable form's boxes
// and what loading a title puts into them, the code a new title is
// offered, the late-payment charges, the client's other titles and a
// title's history.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace finance {

// --- A title --------------------------------------------------------------------

// One row of CONTAS A RECEBER, one instalment a client owes. A null text
// reads "", a null amount or number 0, a null flag false and a null date
// as no date. caixa stays text: an empty one and "0" mean different things
// to the form.
struct Titulo {
  QString codigo;  // CODIGO
  QDateTime datalancamento, dataemissao, datavencimento;
  QString codigocliente;  // CODIGO CLIENTE: five digits; "PD" codes name a post
  QString titulo;         // TITULO, the bank-slip number
  QString centrocusto;
  db::Money totalnota, parcela, desconto;         // TOTAL DA NOTA, VALOR DESTA PARCELA, VALOR DESCONTO
  db::Money mora, totalmora, multa, totalapagar;  // VALOR DA MORA, TOTAL DA MORA, VALOR DA MULTA, VALOR TOTAL A PAGAR
  bool pago = false, vencido = false;
  QDateTime datapagamento;
  qint64 atrasos = 0;  // ATRASOS EM DIAS
  QString numerobanco, carteira;
  db::Money dinheiro, comissao;  // VALOR EM DINHEIRO, COMISSAO
  QString codigovendedor, vendedor;
  db::Money cheque;  // VALOR PAGO  EM CHEQUE
  QString numerocheque;
  QDateTime bompara;
  QString banco, contacorrente;  // the cheque's
  bool impresso = false;
  QString nomecliente, numeronota;
  bool separado = false;
  QString caixa, conta;  // the register paid into and its account
  bool parcial = false, gerounova = false;
  QString numeronova;
  qint64 saldoempresa = 0;  // 1: the company's balance; otherwise the bank's
  QString cnpj, finalidade;
  qint64 id = 0;
  QString pedido, formapagamento, observacoes, filtro;
  QDateTime databaixa;
  bool baixado = false;
  QString ocorrencia;
  qint64 separar = 0;
  QString instrucoes1, instrucoes2, instrucoes3;
  bool comissaopaga = false;
  double percp = 0, percs = 0;
  db::Money valp, vals, valnp, valns;
  double mediadesc = 0;
  std::optional<db::LoadedRow> lido;  // the row as read (platform/db/row_version.h), when its version was read
};

// The title of that code within the company filter; nothing when there is
// none. Throws db::DbError.
std::optional<Titulo> letitulo(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro);
// The title at the record set's current row (a set over all the columns).
Titulo letitulo(const db::RecordSet& rs);
// The first instalment of the note of that number within the company
// filter (the first entered); nothing when the note has no title.
std::optional<Titulo> titulodanota(const db::Connection& bnc, const QString& nota, const db::SqlCondition& filtro);

// --- Late-payment charges ----------------------------------------------------------

// The charges of an instalment paid `dias` days late, at the daily interest
// and fine rates in percent: interest of one day, of the whole delay
// (simple interest) and the fine, charged once. Computed in floating point
// and kept to the fourth decimal place, a half to even.
struct Encargos {
  db::Money mora, totalmora, multa;
};
Encargos calculaencargos(db::Money parcela, qint64 dias, double percentualmora, double percentualmulta);
// The amount due: the instalment less the discount, plus the fine and the
// interest of the whole delay.
db::Money totalapagar(db::Money parcela, db::Money desconto, db::Money multa, db::Money totalmora);

// --- Due and payment dates ---------------------------------------------------------

// A title due on `vencimento` is overdue on `hoje` once it is more than 20
// days past due.
bool vencidoem(const QDate& vencimento, const QDate& hoje);

// What a payment date makes of a title: not paid without one; with one,
// paid, on time up to two days after the due date and `dias` late from
// the third day on. A title due on a Saturday or a Sunday and paid that
// late may have its delay waived by the user.
struct Pagamento {
  enum class Caso {
    NaoPago,        // no payment date
    SemVencimento,  // a payment date, but no due date to count from
    EmDia,          // paid; the days late stay as they are
    Atrasado,       // paid `dias` days late
    FimDeSemana,    // paid `dias` days late after a due date on a weekend
  };
  Caso caso = Caso::NaoPago;
  qint64 dias = 0;
};
Pagamento avaliapagamento(const std::optional<QDate>& vencimento, const std::optional<QDate>& pagamento);

// --- The receivable form's boxes ---------------------------------------------------

// The purposes of a title, in the order of the form's list.
const QStringList& finalidades();

// What the text and money boxes of the receivable form hold, text as shown;
// the box beside each. Money boxes hold plain numbers ("1262,103"; "0").
struct FichaTitulo {
  QString codigo;          // t(0)
  QString observacoes;     // t(1)
  QString datalancamento;  // t(2)
  QString dataemissao;     // t(3)
  QString datavencimento;  // t(4)
  QString codigocliente;   // t(5)
  QString numerobanco;     // t(6)
  QString bancocaixa;      // t(7): the register's bank, then the title's
  QString carteira;        // t(8)
  QString datapagamento;   // t(9)
  QString atrasos;         // t(10)
  QString numerocheque;    // t(11)
  QString contacorrente;   // t(12)
  QString bompara;         // t(13)
  QString bancocheque;     // t(14)
  QString titulo;          // t(15)
  QString codigovendedor;  // t(16)
  QString contacaixa;      // t(17)
  QString centrocusto;     // t(19)
  QString numeronota;      // tnota
  QString totalnota;       // M(0)
  QString parcela;         // M(1)
  QString desconto;        // M(3)
  QString mora;            // M(4)
  QString multa;           // M(5)
  QString totalmora;       // M(6)
  QString dinheiro;        // M(7)
  QString totalapagar;     // M(8)
  QString cheque;          // M(9)
  QString comissao;        // M(10)
};

// A money box's amount: its text read the Brazilian way ("1.262,103" is
// 1262.103); an empty box, or one that holds no amount, is 0.
db::Money valorcaixa(const QString& texto);

// The days late (atrasos) typed or set: an empty box becomes "0"; with
// more than 0 days the empty boxes of the instalment, interest and fine
// become "0", the total to pay shows the instalment, and with an
// instalment and a payment date the interest of a day, of the whole delay
// and the fine are computed at the rates given. Fewer days change nothing.
void encargosdoatraso(FichaTitulo& f, double percentualmora, double percentualmulta);
// The total to pay of the boxes: the empty boxes of the instalment,
// discount, interest and fine become "0", and the total is the
// instalment less the discount plus the fine and the whole delay's
// interest (the interest of one day is shown, not added).
void totaldoencargos(FichaTitulo& f);
// A discount greater than what is owed (the instalment with its fine and
// the whole delay's interest) is refused: the words that say so, or
// nothing for a discount the title can take.
std::optional<QString> descontoexcedente(const FichaTitulo& f);

// The form before a load, as far as the load reads it: the register list
// Combo1 ("codigo-descricao" entries) with its selected entry (-1 for
// none) and the register account box t(17).
struct TelaAntes {
  QStringList caixas;
  int caixaindice = -1;
  QString contacaixa;
};

// The form after loading a title: the boxes, and the options, labels and
// enabled states that follow from the row, as the loading leaves them once
// the reactions of the boxes it fills have run.
struct TelaTitulo {
  FichaTitulo ficha;
  bool baixado = false;  // check3 ticked
  QString databaixa;     // check3's caption
  // The client's name that l(4) shows; nothing leaves l(4) as it was (a
  // client code of fewer than five characters is not looked up).
  std::optional<QString> nomecliente;
  bool pago = false;     // op(0) "Sim", otherwise op(1) "Não"
  bool vencido = false;  // op(2) "Sim", otherwise op(3) "Não"
  bool pagamentohabilitado = true;  // t(9): disabled once a payment date is stored
  int caixaindice = -1;             // Combo1's selected entry
  bool caixahabilitado = true;
  // The title's register is closed, of another company or unknown: "Caixa
  // não Cadastrado!" is told once and the first entry taken.
  bool caixanaocadastrado = false;
  QString label5;  // "Conta Paga Parcialmente"
  QString label6;  // "Diferença: " and the new title's code
  bool label6visivel = false;
  bool pagamentoparcial = false;  // the load only ever sets the form's flag
  bool saldoempresa = true;       // Check1 "Saldo da Empresa", otherwise Check2
  // t(16) enabled; nothing leaves it as it was.
  std::optional<bool> vendedorhabilitado;
  QString label14;  // the salesman's name
  int finalidadeindice = 0;
};

// The client code's name: the post's (CADASTRO DE POSTOS, mestre4, on
// bnc5) for a title code that contains "PD", else the client's; "" for a
// null name, nothing when there is no such record.
std::optional<QString> nomeclientedotitulo(const db::Connection& bnc, const db::Connection& bnc5, const QString& codigo,
                                           const QString& cliente);

// What loading the title puts on the form. The register of the title is
// looked for among the open registers of the company filter, and the
// register list's reaction to each entry it selects (the entry's open
// register into t(17), t(7) and t(19)) is followed through. The days late
// recompute the charges at the rates given when a payment date is stored,
// and the stored total to pay stays. Throws db::DbError.
TelaTitulo preenchconta(const db::Connection& bnc, const db::Connection& bnc5, const Titulo& t, const TelaAntes& antes,
                        const db::SqlCondition& filtro, double percentualmora, double percentualmulta);

// --- Numbering -----------------------------------------------------------------------

// The code offered to a new title: one above the highest of the company's
// codes made of digits alone, by value, in five digits ("00001" for the
// first). Throws db::DbError.
QString proximocodigo(const db::Connection& bnc, const db::SqlCondition& filtro);

// The result of issuing a slip number: the number, or why none was issued.
struct NossoNumero {
  enum class Falha {
    Nenhuma,
    SemBanco,       // "Selecione um Banco Por Favor!!"
    SemCarteira,    // "Selecione uma Carteira Por Favor!!"
    NaoCadastrado,  // "Banco ou Carteira não Cadastrado!!"
  };
  Falha falha = Falha::Nenhuma;
  QString numero;
};
// The next slip number of the bank's wallet (CARTEIRAS, mestre, on bnc1)
// within the company filter: "0000001" for a wallet that never issued one,
// else the counter plus one in eight digits, moved on past every number a
// title of the company (on bnc) already holds; the wallet's counter is left
// at the number issued. One transaction, with the wallet's counter locked
// to its end, so two stations never issue the same number. Throws
// db::DbError.
NossoNumero geranossonumero(const db::Connection& bnc1, const db::Connection& bnc, const QString& banco,
                            const QString& carteira, const db::SqlCondition& filtro);
// The turn every writer of a bank's wallet counters takes (the slip numbers
// a title, a note's instalments or a quote's approval draw), until the
// transaction in hand ends: a number's, not a key's, for the counter is an
// UPDATE of the wallet and its numbers are no key of a table.
void vezdonossonumero(const db::Connection& bnc1, const QString& banco);

// --- The client's titles and a title's history --------------------------------------

// One entry of the list of a client's titles: the code, then the posting
// date, the due date, the instalment and the salesman, in lower case ("" for
// a null).
struct LinhaTitulo {
  QString codigo;
  QStringList colunas;
};
// Every title of the client within the company filter, in the order they
// were entered. Throws db::DbError.
std::vector<LinhaTitulo> titulosdocliente(const db::Connection& bnc, const QString& cliente, const db::SqlCondition& filtro);

// Points the history grid's source at the history of the receivable of that
// code within the company filter (historico contas, tipo 1): historico,
// valortarifa, datavencimento as vencimento, and data; an empty code gives
// the empty set of tipo 0.
void mostrahistorico(db::DataControl& grade, const QString& codigo, const db::SqlCondition& filtro);

}  // namespace finance
