#pragma once
// The topic quote apart from its form: the quote code, the header, the
// numbered topics, the totals and the save. A topic quote is its header in
// [orcamentos topicos], its topics in [EQUIPAMENTOS POR ORCAMENTO], its
// lines in [produtos topicos] and its log entry in [ORCAMENTOS ENVIADOS
// TOPICOS] (TIPO 2), all under one ten-character code, on ORCAMENTOS
// (bnc7); the client's latest topic quote is kept in the client register
// (bnc). Every write is one transaction; values reach SQL as parameters.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "sales/quote_record.h"

namespace db {
class Connection;
}

namespace sales {

// The topic that holds the expense lines, left out of topics, lines and totals.
inline constexpr int kTopicoDespesas = 999;

// The quote code of a client code, a two-digit year and a three-digit
// number; nothing unless the parts have exactly those lengths.
std::optional<QString> codigotopico(const QString& cliente, const QString& ano, const QString& numero);

// --- The quote's number --------------------------------------------------------

// Runs `escreve`, a write of the topic quote `codigo` that may store its
// first row, in one transaction with the taking of its number for good: a
// quote with rows stored is written under its code; a new one under it
// while no withdrawal order and no quote of the client holds it, the
// client held to the end (registers::travacliente) so that no other
// document of the client takes it meanwhile, otherwise under the client's
// next free number (registers::numerolivre). `escreve` gets the code to
// write under. Returns the code written and who held the screen's (an
// order, or another document); an empty code, with nothing written, when
// the client's year has no number left.
NumeroNovo tomanumerotopico(const db::Connection& bnc7, const QString& codigo,
                            const std::function<void(const QString&)>& escreve);

// --- Header -------------------------------------------------------------------

struct CabecalhoTopico {
  QString condicoes, validade, prazoentrega, contato, garantia, cabecalho, rodape, vendedor, nomevendedor, pedido, usuario,
      transportadora;
  std::optional<double> desconto, mediadesconto;
  std::optional<db::Money> total, valordesconto;
  std::optional<int> formato;  // as stored, 1 to 5 meaning an option
  bool fechado = false;        // pecas is 1
  bool padrao = false;
  QDateTime alteracao;
  // The row as read (platform/db/row_version.h).
  db::LoadedRow lido;
};
// The quote's own header row, by its code; nothing without one.
std::optional<CabecalhoTopico> lecabecalhotopico(const db::Connection& bnc7, const QString& codigo);
// The quote's log entry as read (no stored row without one).
db::LoadedRow leregistrotopico(const db::Connection& bnc7, const QString& codigo);

// --- Topics -------------------------------------------------------------------

struct Topico {
  QString codigo;  // of the quote
  QString cliente;
  double numero = 0;
  QString descricao, requisicao, consideracoes;
  // The number is the one proposed as the next free one, not typed.
  bool proposto = false;
};
// Writes the topic over the quote's topic of the same number, or as a new
// one; quantity and value are written 0. A proposed number that another
// station's topic took meanwhile is not overwritten: the topic takes the
// next free number, in the same transaction, and `numero` says which.
void gravatopico(const db::Connection& bnc7, Topico& t);
// A topic as a note bills it: its code, description, requisition,
// quantity and value, each null as the row holds it.
struct TopicoParaNota {
  std::optional<QString> codigo, descricao, requisicao;
  std::optional<double> quantidade;
  std::optional<db::Money> valor;
};
// The quote's topics in the order of their numbers.
std::vector<TopicoParaNota> topicosparanota(const db::Connection& bnc7, const QString& codigo);
// The number after the quote's highest topic other than 999, 1 without any.
double proximotopico(const db::Connection& bnc7, const QString& codigo);
// Deletes the topic and every line under it and brings the header's
// totals to the lines left (the discount percentage it holds applied), in
// one transaction, in the quote's turn.
void excluitopico(const db::Connection& bnc7, const QString& codigo, double numero);

// --- Items -------------------------------------------------------------------

// The code belongs to the services group of the discount caps: it begins
// with "1", "6" or "L", or has fewer than five characters.
bool codigodeservico(const QString& servico);
// The kind letter of an item: "F" a material not beginning with "L"; a
// code beginning with "L" is "B" when its description holds "NOVO", "A"
// otherwise; "A" any other code.
QString tipotopico(const QString& servico, const QString& descricao, bool material);
// The material's suggested minimum price (bnc, MATERIAIS); nothing for no
// such material or none set.
std::optional<db::Money> minimosugerido(const db::Connection& bnc, const QString& servico);

struct ItemTopico {
  QString codigo;  // of the quote
  QString cliente, servico, descricao, requisicao, consideracoes, novo;
  double topico = 0;
  db::Money unitario;  // the unit price after the discount
  double quantidade = 0;
  double desconto = 0;  // percent
  db::Money original, custo;
};
// The first line of the quote under the topic with that code and
// description, expense lines left out.
std::optional<qint64> itemexistente(const db::Connection& bnc7, const QString& codigo, double topico, const QString& servico,
                                    const QString& descricao);
// The turn that the writers of one quote's lines, header and totals take
// among stations, held until the transaction in hand ends: the header's
// own key turn (orcamentos topicos, ORCAMENTO), the owner's of the lines.
void travatopico(const db::Connection& bnc7, const QString& codigo);
struct ItemTopicoGravado {
  bool criado = false;  // the write made the quote's header
  // The quote holds a line of the item's topic, code and description
  // other than `sobre` (written since the form looked for one): nothing
  // was written, and its user is asked whether to replace that line.
  std::optional<qint64> existente;
};
// Writes the item over the line `sobre` (the quote's line of the same
// topic, code and description, as the form found it), or as a new one
// when it found none, and the quote's header when missing (with the
// discount box's percentage and the print format), in the quote's turn:
// the line is looked up again there, and one other than `sobre` is told
// (`existente`), nothing written. The line's unit price is stored to the
// cent and its subtotal is the quantity at that price (precodoitem). One
// transaction.
ItemTopicoGravado gravaitemtopico(const db::Connection& bnc7, const ItemTopico& item, std::optional<qint64> sobre,
                                  double percentualdesconto, int formato, const QDateTime& agora);
// Deletes the line.
void excluiitemtopico(const db::Connection& bnc7, qint64 id);
// Sets the unit price of every line of the quote with that code,
// description and old unit price, every topic alike.
void alteraunitario(const db::Connection& bnc7, const QString& codigo, const QString& servico, const QString& descricao,
                    db::Money antigo, db::Money novo);

// --- Totals -------------------------------------------------------------------

// The quote's priced lines (unit price above 0): the total, the sum of
// each line's quantity times its unit price to the cent (precodoitem), the
// average line discount and the cost.
struct SomaTopicos {
  db::Money total;
  double media = 0;
  db::Money custo;
};
SomaTopicos somatopicos(const db::Connection& bnc7, const QString& codigo);

// The summary boxes after an update: the total and the two discount
// boxes as texts, as the form shows them, with the amounts they hold.
struct CaixasDesconto {
  QString total, desconto, valordesconto;
  db::Money totalvalor, valordescontovalor;
  double descontovalor = 0;
};
// etapa 2 applies the percentage typed in `desconto`, 4 turns the amount
// typed in `valordesconto` into a percentage of the gross total (0 when the
// total is 0); any other keeps the gross total and both boxes.
CaixasDesconto aplicadesconto(int etapa, db::Money bruto, const QString& desconto, const QString& valordesconto);

// What the totals store in the header, created when missing.
struct TotaisTopico {
  QString cliente, ano, numero;
  double media = 0;
  double desconto = 0;
  db::Money valordesconto, total, custo;
  int formato = 5;
  QString codigo() const { return cliente + ano + numero; }
};
// The header's totals (bnc7) and the client's latest topic quote (bnc), in
// one transaction.
void gravatotaistopico(const db::Connection& bnc7, const db::Connection& bnc, const TotaisTopico& t, const QDateTime& agora);

// The approval marks of the quote's log entry: "Aprov. Inicial" when
// aprovado is "S", "Aprov. Final" when APROVAÇÃO FINAL is true; neither
// without an entry.
struct AprovacaoTopico {
  bool inicial = false;
  bool final = false;
};
AprovacaoTopico aprovacaotopico(const db::Connection& bnc7, const QString& codigo);

// --- Recount ------------------------------------------------------------------

// What the form holds beside the stored lines when it recounts: etapa, the
// two discount boxes as typed, and the header's client, year, number and
// print format (its amounts are recounted).
struct PedidoRecontagem {
  int etapa = 0;
  QString desconto, valordesconto;
  TotaisTopico cabecalho;
  // The header as the form holds it, and what its boxes showed of it
  // (GravacaoTopico): the discount and the print format are stored only
  // where its user changed them, and only while nobody changed those
  // meanwhile; a discount left as shown counts as the one stored now.
  // None: the form holds no header of this quote, and they are written as
  // they are.
  std::optional<db::LoadedRow> lido;
  db::ColumnValues mostrado;
};
// The quote recounted from its stored lines: the sums, the boxes after the
// discount and what the header stores. `recusa` holds the refusal when only
// the quote's creator may change it; nothing is stored then and the
// approval marks are not read.
struct RecontagemTopico {
  SomaTopicos soma;
  CaixasDesconto caixas;
  std::optional<QString> recusa;
  AprovacaoTopico aprovacao;
  TotaisTopico totais;
  // The discount counted was the header's, stored by another writer since
  // the form showed it, in place of the one the user left in the box.
  std::optional<double> descontoguardado;
  // Stored: the header as the form holds it from then on (the form's own
  // when none was given). A header changed meanwhile where its user
  // changed it too keeps its discount and print format, the question left
  // to its save, and stores the totals counted with its own discount.
  std::optional<db::LoadedRow> cabecalho;
  // gravaitemerecontagem: the item's line written meanwhile
  // (ItemTopicoGravado::existente); nothing was written or recounted.
  std::optional<qint64> existente;
};
// Recounts the quote `codigo`; with `grava` the creator is checked and the
// totals stored, in the quote's turn (travatopico), with the header's
// discount and print format as PedidoRecontagem says, and the client's
// latest topic quote kept.
RecontagemTopico recontatopico(const db::Connection& bnc7, const db::Connection& bnc, const QString& codigo,
                               const PedidoRecontagem& p, bool grava, const QDateTime& agora);
// Writes the item (gravaitemtopico) and stores the totals recounted with
// it, in one transaction: a refused recount keeps no item either, and a
// line written meanwhile (`existente`) is neither replaced nor recounted.
RecontagemTopico gravaitemerecontagem(const db::Connection& bnc7, const db::Connection& bnc, const ItemTopico& item,
                                      std::optional<qint64> sobre, double percentualdesconto, int formato,
                                      const PedidoRecontagem& p, const QDateTime& agora);

// --- Save ---------------------------------------------------------------------

struct GravacaoTopico {
  TotaisTopico totais;
  QString nomecliente, vendedor, nomevendedor;
  QString condicoes, validade, prazoentrega, garantia, contato, pedido, cabecalho, rodape, usuario;
  QString transportadora;      // the carrier code, empty for none
  std::optional<int> formato;  // nothing keeps the stored one
  bool fechado = false;
  int diasprevisao = 0;  // days to the expected closing of a new log entry
  // The header and the log entry as the form loaded them (or as its last
  // save left them): a stored one gets the columns its user changed since,
  // and only while nobody changed those meanwhile. None: written as is.
  std::optional<db::LoadedRow> cabecalholido, registrolido;
  // What the form's boxes showed of each row loaded (colunascabecalho and
  // colunasregistro of the boxes then; empty: nothing to compare): a box
  // that still shows that is no change of its user's, whatever the row
  // held (a text kept before as HTML, a carrier not in the list).
  db::ColumnValues mostradocabecalho, mostradoregistro;
};
// The columns of the header and of the log entry the save takes from the
// form's boxes, as it writes them. The rest it writes at every save: the
// totals recounted from the lines, the time of the change, the date of
// the first save, the observations; of the log entry, the client's code
// and telephone and the total.
db::ColumnValues colunascabecalho(const GravacaoTopico& g);
db::ColumnValues colunasregistro(const GravacaoTopico& g);

struct SalvamentoTopico {
  // Not Free: a column its user changed of the header (of the log entry
  // when `noregistro`) was changed by another writer since it was loaded,
  // or the row deleted, and nothing was written (common::resolveconflito).
  db::RowClaim conflito;
  bool noregistro = false;
  // Saved: the header and the log entry as the form holds them from then
  // on (RowClaim::saved).
  db::LoadedRow cabecalho, registro;
};
// Writes the log entry (created "EM ANDAMENTO", with the client's phone),
// the client's latest topic quote, the header and its observations, in one
// transaction; a failure writes nothing and throws. A row loaded gets what
// its user changed (see GravacaoTopico), or nothing at all when another
// writer changed the same or deleted the row.
SalvamentoTopico salvatopico(const db::Connection& bnc7, const db::Connection& bnc, const GravacaoTopico& g,
                             const QDateTime& agora);

}  // namespace sales
