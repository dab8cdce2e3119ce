#pragma once
// The counter sale apart from its form: the header row of BALCAO and its
// item lines in BALCAO MOVIMENTOS (mestre1), the open cash registers it is
// paid into, the line and sale amounts, and the closing of a sale into a
// register. Reads and writes take the connection; every write is one
// transaction.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "finance/cash_registers_record.h"
#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "registers/register_values.h"

namespace db {
class Connection;
class RecordSet;
class Value;
}  // namespace db

namespace sales {

// The number a code box starts with: leading digits, "." the decimal
// point, blanks ignored; 0 when it starts with anything else ("12AB" 12).
qint64 numerovenda(const QString& texto);

// An amount box of the payment as the sale reads it: the locale's number,
// with or without the currency ("R$ 30,00", "1.262,10"), an empty box 0.
// Throws a NumberedError 13 for a text that is no amount.
db::Money valorvenda(const QString& texto);
// An amount as the sale's money boxes and price choices show it, and
// valorvenda reads it back: "125,50", "1.234,50", all four decimals of
// one that has more ("0,1235"); null shows "0,00".
QString textovenda(const QVariant& valor);

// An open cash register (no closing date) as the sale's register list
// shows it: "3-Loja".
struct CaixaAberto {
  qint64 codigo = 0;
  QString descricao;
  QString centrocusto;  // empty when null
  QString entrada() const { return QString::number(codigo) + u'-' + descricao; }
};
// Every open register of every company, in the order the database gives,
// leaving out those whose code or description is null.
std::vector<CaixaAberto> caixasabertos(const db::Connection& bnc);
// The open register of that code, if there is one.
std::optional<CaixaAberto> caixaaberto(const db::Connection& bnc, qint64 codigo);
// The register code of an entry of the list.
using finance::codigocaixa;

// The header as the form's boxes hold it, as typed.
struct CabecalhoVenda {
  QString codigocliente;  // t(12)
  QString cliente;        // t(1)
  QString endereco;       // t(2)
  QString ddd;            // t(3)
  QString telefone;       // t(4)
  QString bairro;         // t(5)
  QString cidade;         // t(6)
  QString uf;             // t(7)
  QString placa;          // t(8)
  QString cpf;            // t(9)
  QString cep;            // t(10)
  QString datavenda;      // t(11): stored as a date, today when it is none
  QString observacao;     // t(14)
  QString condicoes;      // t(15)
  QString vencimento;     // t(16): a date or null
  bool dinheiro = true;   // op1(0): "D", else "C"
  QString emdinheiro;     // M(3), decimal comma; empty is 0
  QString emcheque;       // M(4)
  QString numerocheque;   // t(17)
  QString banco;          // t(18)
  QString conta;          // t(19)
  QString bompara;        // t(21): a date or null
  QString nomecheque;     // t(20)
  QString cgccpf;         // t(22)
  QString recarregarem;   // t(23)
  QString caixa;          // Combo1's entry
};

// A stored sale, its dates as day/month/year and its amounts as a box
// shows them ("25,5"; "0" for null); every null column an empty text.
struct VendaGravada {
  qint64 codigo = 0;
  CabecalhoVenda cabecalho;
  bool fechada = false;  // a null mark counts as closed
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};
std::optional<VendaGravada> levenda(const db::Connection& bnc, qint64 codigo);

enum class GravacaoVenda {
  Gravada,
  SemDireito,    // "Você Não Esta Autorizado a Gravar!"
  SemCaixa,      // "Selecione um Caixa por Favor!!"
  CaixaFechado,  // "Caixa não Cadastrado!" + CR + "Impossivel Lançar!"
  Conflito,      // the sale loaded changed where its user changed it, or was deleted: nothing written
};
struct ResultadoGravacao {
  GravacaoVenda estado = GravacaoVenda::Gravada;
  qint64 codigo = 0;  // the sale's code once saved
  std::optional<db::RowClaim> conflito{};  // Conflito: what the save found (common::resolveconflito)
  db::LoadedRow linha{};                   // Gravada: the row as the form holds it from then on
};
// Saves the header: the row of `codigo` when it exists, else a new row
// whose code the database gives (read back from the insert). Checks the
// save right and the chosen register (known and open) first and writes
// nothing when one fails. A sale the form loaded (`lido`) takes only the
// columns its user changed since, so the closing's mark and another
// station's change to other fields stay; while another writer changed one
// of those, or deleted the sale, nothing is written. Throws the database's
// error (nothing written) or a NumberedError 13 for an amount that is no
// number.
ResultadoGravacao gravavenda(const db::Connection& bnc, qint64 codigo, const CabecalhoVenda& c, QDate hoje, bool podegravar,
                             const std::optional<db::LoadedRow>& lido = std::nullopt);

// An item line as typed.
struct LinhaVenda {
  QString servico;     // t1(0)
  QString descricao;   // t1(2)
  QString quantidade;  // t1(1)
  db::Money unitario;
  double desconto = 0;    // percent
  QString selo;           // t(13)
  QString lote;           // t(24)
  QString codigocliente;  // t(12)
};
// What a product's line tells: the counter sale writes no stock off, so
// the product's stock stays as it was.
QString mensagemestoque(const registers::Produto& p);

// A quantity the line stores: digits with at most one "." among them.
bool quantidadevalida(const QString& quantidade);
// Whether the sale holds a line of that code and description.
bool linhaexiste(const db::Connection& bnc, qint64 venda, const QString& servico, const QString& descricao);
enum class GravacaoLinhaVenda {
  Gravada,
  SemDireito,  // "Você Não Esta Autorizado a Gravar!": nothing written
  Existente,   // the sale holds a line of that code and description its user was not asked about: nothing written
};
// Writes the line of the sale, BAIXADO true: with `substitui` (its user
// said to replace the sale's line of the same code and description) over
// that line, or as a new one when there is none; without it, as a new line
// only while the sale holds none of them. The writers of one line (sale,
// code and description, the table's key) take its turn among stations and
// the line is looked up again in that turn, so two stations writing one
// line leave one. Throws the database's error, nothing written.
GravacaoLinhaVenda gravalinha(const db::Connection& bnc, qint64 venda, const LinhaVenda& l, bool podegravar, bool substitui);
// Deletes the line the record set (over bnc) stands on and writes its audit
// row, in one transaction. Every line is written off, so final: the grid's
// removal lets go of that one line, read locked, under its own undo
// ("exclusão do item da venda de balcão"). Throws the database's error,
// nothing removed.
void excluilinha(const db::Connection& bnc, db::RecordSet& linhas, const QString& acao, const QString& legenda);

// The amount of a line as the item row shows it and the total counts it:
// the unit price times the quantity, less the discount in percent of that
// amount, to the cent (a half away from zero). The discount falls on the
// line's amount, not on its unit price.
db::Money subtotal(db::Money unitario, double quantidade, double desconto);
// The sale's total after one more stored line: the line's amount added. A
// line with a null quantity or price adds nothing; a null discount is none.
db::Money somalinha(db::Money total, const db::Value& quantidade, const db::Value& unitario, const db::Value& desconto);
// The sale's total over its stored lines.
db::Money totalvenda(const db::Connection& bnc, qint64 venda);

// What closing a sale posts: the cash part of the payment into a register.
struct Fechamento {
  qint64 venda = 0;
  qint16 caixa = 0;
  qint16 saldoempresa = 0;  // 1 the company balance, 0 the bank balance
  QString codigomovimento;  // t(0) t(12) "BC" and today's date
  QString destino;          // the register's cost centre
  QString historico;        // the client's name
  db::Money valor;          // the cash part
  QString origem;           // the remark
  QString data;             // today's date
  QString legenda;          // the caption of the form closing it, for the audit row
};
enum class ResultadoFechamento {
  Fechada,     // posted (or a zero amount / a movement already posted) and marked closed
  SemDireito,  // "Você Não Esta Autorizado a Gravar!"
  JaFechada,   // another closing came first: "Venda Já Fechada Impossivel Alterar!"
  NaoLancada,  // the posting was refused or failed: the sale stays open
};
// Marks the sale closed and posts its cash part (the book through bnc1),
// in one transaction: the mark is set only on an open row (the row lock
// decides between two stations), and a posting refused (a register closed
// or unknown, an amount below 0) or failed leaves the sale open, its cash
// still to be posted. aviso: the posting's notice for the form to show
// (finance::avisacaixa), empty when it has none.
ResultadoFechamento fechavenda(const db::Connection& bnc, const db::Connection& bnc1, const Fechamento& f, bool podegravar,
                               QString& aviso);

// A unit brought in for exchange, as the exchange tab holds it: a row of
// NOVA HIDRO (mestre3), every service mark set and the unit approved.
struct UnidadeTroca {
  QString ordem;        // t(34) ORDEM RETIRADA
  QString servico;      // C(3) CODIGO EXTINTOR
  QString serie;        // t(29) NUMERO NO CLIENTE
  QString fabricacao;   // t(38) MES/ANO FABRICACAO
  QString ultimoteste;  // t(37) MES/ANO ULTIMO TESTE
  QString fabricante;   // t(30) MARCA/FABRICANTE
  QString tipo;         // t(33) TIPO
  QString capacidade;   // t(32) CAPACIDADE NORMAL, a number or null
  QString pressao;      // t(35) PRESSAO TRABALHO
  QString unidade;      // t(31) UNIDADE
  QString cliente;      // t(12) ULTIMA VISTORIADORA
};
// The working pressure of a type of agent: "28" for a type that holds
// "AP", "PQS" or "AG" (as written, capitals), else empty.
QString pressaotrabalho(const QString& tipo);
// The first unit of the same order, service, cylinder and manufacture
// month (an empty month matches an empty one, not a null), by its INDICE.
std::optional<qint64> unidaderepetida(const db::Connection& bnc4, const UnidadeTroca& u);
// Adds the unit, or overwrites the unit `sobre`. Throws the database's
// error, nothing written.
void gravaunidade(const db::Connection& bnc4, const UnidadeTroca& u, std::optional<qint64> sobre = std::nullopt);

// The withdrawal-order number of a sale: its code with five digits at
// least, the two-digit year and "BC" (sale 12 in 2026: 0001226BC).
QString ordemdavenda(qint64 venda, QDate hoje);

}  // namespace sales
