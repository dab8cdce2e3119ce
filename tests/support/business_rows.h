#pragma once
// Register rows for tests, each saved by its register's own record code on
// the program's connection set: a row holds what the register writes, so a
// new column or default reaches every fixture at once. Each builder takes
// the row's code (and name) and, to change anything else, a function over
// the record's own struct, as the register's boxes hold it:
//
//   testsupport::umcliente("00007", "ACME", [](registers::FichaCliente& c) { c.cidade = "SANTOS"; });
//   testsupport::umproduto("01001", "GATILHO", [](registers::FichaProduto& p) { p.unitario = "12,50"; });
//
// Left alone, a row is what the register saves from empty boxes: texts
// empty, flags unticked, and the numbers and dates as each save keeps an
// empty box. A save's own refusals hold (a builder throws on one); the
// checks a form makes before it saves (the shape of a code, the required
// boxes) are the form's and are not made. The structs are only declared
// here: a test that adjusts one includes its record's header (and
// declares its area).
//
// A few columns no register save writes are set after the save by the
// helpers below the builders, each naming what it sets.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace registers {
struct FichaCliente;
struct FichaProduto;
struct FichaServico;
struct FichaExtra;
}  // namespace registers

namespace sales {
struct FichaVendedor;
struct CabecalhoOrcamento;
}  // namespace sales

namespace workshop {
struct CabecalhoOrdem;
}

namespace secondline {
struct CabecalhoOrdem;
}

namespace testsupport {

template <class Registro>
using Ajuste = std::function<void(Registro&)>;

// --- The registers ----------------------------------------------------------

// A client (CADASTRO DE CLIENTES, BNC) saved by the client register's save
// with every right and no audit: an empty code takes the next free number.
// Returns the code as saved. Its update date is the clock's today.
QString umcliente(const QString& codigo, const QString& nome, const Ajuste<registers::FichaCliente>& ajuste = {});

// The client a fixture's raw rows name (a note's header), saved as
// umcliente saves him where no client holds the code yet (and the client
// register's table is there): the database refuses a note naming a client
// that is not there.
void clientenomeado(const QString& codigo);

// A product (MATERIAIS, BNC) saved by the product register: NIVEL is its
// code's first two characters, empty numbers 0, empty dates none.
void umproduto(const QString& codigo, const QString& nome, const Ajuste<registers::FichaProduto>& ajuste = {});
// The product a fixture's raw rows name (a stock batch), saved as
// umproduto saves it where no product holds the code yet (and the product
// register's table is there): the database refuses a batch naming a
// product that is not there.
void produtonomeado(const QString& codigo);

// A service (SERVICOS, BNC) saved by the services register: SUBTIPO is its
// code's last two characters, empty numbers none, unit and type empty.
void umservico(const QString& codigo, const QString& discriminacao, const Ajuste<registers::FichaServico>& ajuste = {});

// An extra service (SERVICO EXTRA, BNC) saved by its register: empty
// numbers none.
void umextra(const QString& codigo, const QString& servico, const Ajuste<registers::FichaExtra>& ajuste = {});

// A salesman (VENDEDOR, BNC) saved by the salesmen register with the right
// to save: a code is kept in five digits ("7" is 00007), an empty one takes
// the next free number; empty commissions none. Returns the code as saved.
QString umvendedor(const QString& codigo, const QString& nome, const Ajuste<sales::FichaVendedor>& ajuste = {});

// The salesman a client's salesman box names ("00001-ANA": the code and
// the name), saved as umvendedor saves him where no salesman holds the code
// yet (and the salesmen's table is there): the database refuses a client
// naming a salesman that is not there. An empty box names none.
void vendedornomeado(const QString& caixa);

// An open cash register (caixas, BNC) of the company, saved by the
// registers' form save: bank 341, the account and cost centre 3.1 given,
// every balance 0. Returns its code.
qint64 umcaixa(const QString& descricao, const QString& conta, const QString& cnpj);

// --- Headers ------------------------------------------------------------------

// A main-line withdrawal order (ORDEM, BNC4) saved by the order form's
// header save, with its progress row (ANDAMENTO): producao p1 false, the
// dates as day/month/year texts.
void umaordem(const QString& numero, const QString& cliente = {}, const Ajuste<workshop::CabecalhoOrdem>& ajuste = {});

// A second-line order (ORDEM, BNC4, producao p1 true) saved by the second
// line's header save, issued on the clock's today.
void umaordemdasegundalinha(const QString& numero, const Ajuste<secondline::CabecalhoOrdem>& ajuste = {});

// A quote (DADOS ORC AVULSOS, BNC7) of ten characters (client code,
// two-digit year, three-digit number) saved by the quote form's save, on
// the clock's today: its follow-up row (ORCAMENTOS ENVIADOS) and, when the
// client is stored, the client's last quote come with it. It needs the
// quote's lines and observation tables too.
void umorcamento(const QString& orcamento, const Ajuste<sales::CabecalhoOrcamento>& ajuste = {});

// --- Columns no register save writes ------------------------------------------

// The client's last quote as the quote form's save keeps it: its two-digit
// year (ULTIMOano, which the client register never writes) and its number
// (ULTIMO ORÇAMENTO). A null leaves the column null.
void ultimoorcamentodocliente(const QString& codigo, const QVariant& ano, const QVariant& numero);

// The client's last topic quote as the topic quote form's save keeps it:
// its two-digit year (ULTIMOanotopico) and its number (topico), which the
// client register never writes. A null leaves the column null.
void ultimotopicodocliente(const QString& codigo, const QVariant& ano, const QVariant& numero);

// The order's finishing date (DATA FINALIZACAO), which the order form's
// dates panel writes and its header save does not.
void finalizacaodaordem(const QString& numero, const QDateTime& quando);

// The invoice a quote was made from (invoice), which the invoice's
// conversion writes and the quote form's save does not.
void invoicedoorcamento(const QString& orcamento, const QString& invoice);

}  // namespace testsupport
