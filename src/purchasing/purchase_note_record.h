#pragma once
// Purchase notes (COMPRAS and MOVIMENTO COMPRAS, mestre1, on bnc) apart
// from their form: the header by position, the item line's write, the
// running totals of a batch, the deletion of an item from the grid, the
// copy of a purchase order's items into a batch, the payable instalments
// of a note, the note's amount boxes, the save with its stock entry and the
// correction of a saved note. The form, the XML import and the tax files
// read and write through the same functions.
//
// A note is found by its batch number (NUMERO DO LOTE, its items' LOTE):
// items are stored line by line before the header exists, with NUMERO
// NOTA null until the save links them. An item entered into stock
// (BAIXADO true) is never deleted here.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class Database;
class DataControl;
class RecordSet;
class Transaction;
}  // namespace db

namespace purchasing {

struct PedidoCompra;

// --- Amount boxes -------------------------------------------------------------------

// An amount as the note's money boxes show it: "1.234,50", "-12,00".
QString textomoeda(db::Money valor);
// A money box read back: a plain "1234,5", "1.234,50", "R$1.234,50",
// "(R$12,00)" (negative) or an empty box (0); nothing for a text that is
// no amount.
std::optional<db::Money> moedadacaixa(const QString& texto);

// --- The header ---------------------------------------------------------------------

// One COMPRAS row. Null columns stay apart where the form shows them
// apart (an empty box or "0").
struct NotaCompra {
  QString lote;         // 0 NUMERO DO LOTE
  QString nota;         // 1 NUMERO DA NOTA
  QString serie;        // 2
  std::optional<QDateTime> emissao;  // 3
  QString centrocusto;  // 4
  QString natureza;     // 6 NATUREZA OPERACAO
  QString cfop;         // 7
  QString fornecedor;   // 8
  std::array<std::optional<QDate>, 3> vencimentos;     // 9, 11, 13
  std::array<std::optional<db::Money>, 3> valores;     // 10, 12, 14
  std::optional<db::Money> baseicms, valoricms, baseiss, valoriss;  // 15 to 18
  std::optional<db::Money> totalprodutos, totalservicos, totalipi, totalnota, frete, seguro;  // 19 to 24
  QString transportadora;  // 25
  QString freteporconta;   // 26: "1" the sender, "2" the recipient
  std::optional<double> quantidade;  // 27, volumes
  QString especie, marca, numero;    // 28 to 30
  std::optional<double> pesobruto, pesoliquido;  // 31, 32
  QString recebidopor;                // 33
  std::optional<QDate> recebimento;   // 34 DATA DO RECEBIMENTO
  // By name.
  bool cancelada = false;
  QString observacoes;
  std::optional<db::Money> icmssubst, icmsretido, baseicmssubst, outras;
  QString modelo;
  db::LoadedRow lido;  // the row as read (platform/db/row_version.h)
};

// The header of that batch number (the first row when several match);
// nothing when there is none. Throws db::DbError.
std::optional<NotaCompra> lenota(const db::Connection& bnc, const QString& lote);
// Writes the header over the row of its batch number, or adds it; one
// statement. Ordinals 5 and 18 are left as they stand. A header the form
// loaded (`lido`) takes only the columns its user changed since, and
// nothing while another writer changed one of those or deleted the row:
// the claim tells (free when written). In one transaction (the caller's,
// when it has one), it takes the supplier's turn (registers::
// travafornecedor) until that ends, so the supplier's deletion waits for
// the note.
db::RowClaim escrevenota(const db::Connection& bnc, const NotaCompra& n,
                         const std::optional<db::LoadedRow>& lido = std::nullopt);

// --- Item lines -----------------------------------------------------------------------

// One MOVIMENTO COMPRAS row as the item line and the grid hold it.
struct ItemNota {
  QString lote;            // 0
  QString nota;            // 1, empty for null
  QString produto;         // 2 CODIGO DO PRODUTO
  QString situacao;        // 3 SITUACAO TRIBUTARIA
  QString classificacao;   // 4 CLASSIFICACAO FISCAL, box t(14)
  double quantidade = 0;   // 5
  db::Money unitario, total;          // 6, 7
  double icms = 0;                    // 8, the rate
  std::optional<double> ipi;          // 9, the rate: an unreadable one leaves 9 and 10 as stored
  std::optional<db::Money> valoripi;  // 10
  bool baixado = false;    // 11
  QString descricao;       // 12
  QString avaliacao;       // 14
  QString un, cest, certificado;
  double percentual = 100;  // the taxable share
  db::Money icmssubst;      // per unit
  // The line as read (platform/db/row_version.h); to a save, the line as
  // the form loaded it (none: not loaded, written whole).
  std::optional<db::LoadedRow> lido;
};

// The item at the record set's current row (a set over all the columns).
ItemNota leitemnota(const db::RecordSet& rs);

enum class GravacaoItem {
  Gravado,
  SemAlterar,  // "Você Não Esta Autorizado a Alterar!": the product's row exists
  SemGravar,   // "Você Não Esta Autorizado a gravar!": a new row
  Conflito,    // the line loaded changed where its user changed it, or was deleted: nothing written
  SemProduto,  // "Produto Não Cadastrado!": the product the line names is gone: nothing written
};
// Stores the line in the batch's row of its product (the same product
// twice overwrites the row), or adds a row with LOTE and BAIXADO false;
// BAIXADO of a stored row is left alone, and so is UN unless the line
// brings one (the supplier file's unit). A line the form loaded
// (item.lido) takes only the columns its user changed since; while another
// writer changed one of those or deleted it, nothing is written and
// `conflito` (when given) tells. A product no row holds (deleted since
// the entry line found it) is refused, its row taken so its deletion
// waits for the save. Refused, nothing is written. The line is
// looked up and written under its batch and product's turn, so two
// stations writing it at once leave one row. Throws db::DbError.
GravacaoItem gravaitemnota(const db::Connection& bnc, const ItemNota& item, bool podegravar, bool podealterar,
                           db::RowClaim* conflito = nullptr);

// The item lines of an imported file, stored as gravaitemnota stores them
// (but the code of an item its user gave up identifying, the supplier's,
// which no product holds) one after the other under one transaction, so that a line costs no commit of its own:
// the first line stored opens it, `conclui` commits the lines stored since.
// The import concludes it before the product matcher opens, and when it
// ends or stops, so a failed line keeps the lines before it; a batch
// dropped unconcluded writes none of its open lines.
class LoteItensNota {
 public:
  LoteItensNota();
  ~LoteItensNota();
  LoteItensNota(const LoteItensNota&) = delete;
  LoteItensNota& operator=(const LoteItensNota&) = delete;
  // Throws db::DbError; the lines stored before stay to be concluded.
  GravacaoItem grava(const db::Connection& bnc, const ItemNota& item, bool podegravar, bool podealterar);
  // Commits the open lines; nothing when none is open. Throws db::DbError,
  // and the batch is then closed all the same.
  void conclui();

 private:
  std::unique_ptr<db::Transaction> aberto_;
};

// Points the list at the batch's rows (with that note number when one is
// given), by product, and refreshes it.
void listaitensnota(db::DataControl& dat, const QString& lote, const std::optional<QString>& nota = std::nullopt);

// Deletes the batch's item of that product while it is not entered into
// stock, then writes the audit row "Excluiu : " + batch + ", " under the
// caption, in one transaction; false when no such row was deleted.
bool excluiitemnota(const db::Connection& bnc, const QString& lote, const QString& produto, const QString& usuario,
                    const QString& legenda);

// The items an earlier version stored twice under one batch and product,
// before the schema update makes them one: where one of them alone entered
// stock, the others, which never did, are deleted. The rest is left to the
// table's twin rule. Throws db::DbError.
void juntaitensrepetidos(db::Database& d);

// --- Running totals -------------------------------------------------------------------

// The batch's sums: IPI over rows with an IPI rate of 0 or more; the ICMS
// base (TOTAL × share), ICMS value (quantity × unit × rate × share) and
// products over rows with an ICMS rate of 0 or more, summed per product,
// each product's sum taken to the ten-thousandth and then added;
// substitution over every row. The note total is products + services (0)
// + IPI + substitution; freight and insurance apart. Each com- flag says
// the batch had such rows.
struct TotaisNota {
  bool comipi = false, comicms = false, comlinhas = false;
  db::Money ipi, baseicms, valoricms, produtos, icmssubst;
  db::Money total() const { return produtos + ipi + icmssubst; }
};
TotaisNota totaisdanota(const db::Connection& bnc, const QString& lote);

// --- A purchase order into a batch ----------------------------------------------------

enum class CopiaPedido {
  Copiado,
  SemGravar,   // "Você Não Esta Autorizado a gravar!": nothing written
  SemProduto,  // "Produto Não Cadastrado!": an item's product is gone (deleted since it was ordered): nothing written
};
// Replaces the batch's items not yet entered into stock by the order's
// items (AVALIACAO "A", BAIXADO false, PERCENTUAL the share given, NUMERO
// NOTA null), in one transaction under the batch's turn: a failure keeps
// the items as they were. A product whose item entered stock keeps that
// item, the order's line of it left out. An item whose product no row
// holds refuses the copy, its code given in `produto`; the products found
// stay taken until the copy ends. Throws db::DbError.
CopiaPedido copiapedidonanota(const db::Connection& bnc, const QString& codigo, double percentual, bool podegravar,
                              QString* produto = nullptr);

// --- Payable instalments --------------------------------------------------------------

struct ParcelaNota {
  std::optional<QDate> vencimento;  // DATA VENCIMENTO
  db::Money valor;                  // VALOR DESTA PARCELA, 0 for null
};
// The code of a note's payable instalments before their letter: the note
// number in nine places with zeros before it, then the batch (each
// without the blanks around it). The note number takes a fixed width so
// that no two notes share a code: note 45 of order 7 gives 0000000457,
// note 4 of order 57 gives 00000000457.
inline constexpr int LarguraNotaParcelas = 9;
QString codigoparcelas(const QString& nota, const QString& lote);

// The instalments "A" to "F" of the note: code = codigoparcelas + letter
// (or the code they kept when the note was renumbered while one of them
// was paid), within the company filter; nothing for a letter without a row.
std::array<std::optional<ParcelaNota>, 6> parcelasdanota(const db::Connection& bnc, const QString& nota,
                                                          const QString& lote, const db::SqlCondition& filtro);

// The instalments a note made from that order starts with: each due date
// as the order keeps it, each value to the cent, the six adding up to the
// sum of the order's values to the cent (the order keeps four places).
std::array<ParcelaNota, 6> parcelasdopedidonanota(const PedidoCompra& pedido);

// The panel's six instalments "A" to "F" as typed, launched as payables.
struct LancamentoParcelas {
  QString nota, lote;         // t(1), t(0): the key's start
  QString emissao;            // t(3)
  QString fornecedor;         // t(8)
  QString nomefornecedor;     // L(23), cut to 40
  QString centrocusto;        // t(4)
  std::array<QString, 6> vencimentos, valores;  // due-date and value boxes
  bool podegravar = false, podealterar = false;
  QString cnpj;               // the company in hand
  QDate hoje;
};
struct RecusaParcelas {
  enum Motivo {
    Nenhuma,
    SemGravar,        // a new instalment without the save right
    SemAlterar,       // an existing one without the alter right
    EmissaoInvalida,  // t(3) is no date
    ValorInvalido,    // a value box that holds no amount
    DeOutroCedente,   // a payable of the instalment's code owed to another creditor
  } motivo = Nenhuma;
  int parcela = 0;  // 1 to 6
  // DeOutroCedente: the payable's code and its creditor's code and name.
  QString codigo = {}, cedente = {};
  // Launched: the instalments paid already, left as they were.
  QStringList pagas = {};
};
// Every instalment whose due-date box holds a date, in one transaction:
// checked all first (the value, the emission, the right its row needs
// within the company filter, and that a stored row of its code is owed to
// the note's supplier), then written, a paid one left as it is; a refusal
// writes nothing.
RecusaParcelas lancaparcelas(const db::Connection& bnc, const LancamentoParcelas& l, const db::SqlCondition& filtro);

// --- Saving the note ------------------------------------------------------------------

// What the save needs to know of a saved note: that it exists, and whether
// it may still be cancelled (cancelada false; a Null one is never offered).
struct NotaSalva {
  bool cancelavel = false;
};
std::optional<NotaSalva> notasalva(const db::Connection& bnc, const QString& lote);

// True for a CFOP of a sale (first digit 5, 6 or 7), as a supplier's
// file brings it: a purchase note is an entry and takes the entry CFOP
// (1, 2 or 3) instead.
bool cfopdesaida(const QString& cfop);

// True when a cost centre (SECCAO DE CUSTO) is registered.
bool existecentrodecusto(const db::Connection& bnc);

// True when an item of the batch has no supplier evaluation yet.
bool temitemsemavaliacao(const db::Connection& bnc, const QString& lote);

// Cancels the saved note of that batch: cancelada true and observações the
// reason, nothing else; one statement.
void cancelanota(const db::Connection& bnc, const QString& lote, const QString& motivo);

// The supplier NF-e file the note was imported from.
struct ArquivoNota {
  QString caminho;  // the full path
  QString arquivo;  // the file name alone (arquivo1)
};

struct GravacaoNota {
  NotaCompra nota;          // the header as the boxes give it
  QString nomefornecedor;   // the supplier's name as the form shows it (evaluations)
  QString usuario;          // usuariologado
  QDate hoje;               // the evaluations' day
  QDateTime agora;          // the file record's moment
  std::optional<ArquivoNota> arquivo;
  bool podealterar = false;  // a saved note, and the purchase order of the batch
  // The saved header as the form loaded it: the save writes only what its
  // user changed since (Conflito when another writer changed that).
  std::optional<db::LoadedRow> lido;
};

// A step that failed and was gone past, as "Erro na linha " shows it.
struct FalhaPasso {
  int linha = 0;
  int numero = 0;
  QString texto;
};

struct ResultadoNota {
  enum Resultado {
    Gravada,
    SemAlterar,     // "Você Não Esta Autorizado a Alterar!": a saved note or the order; nothing written
    CfopDeSaida,    // the note's CFOP is a sale's: nothing written
    Falhou,         // the header could not be stored: nothing written (the failure is the last one)
    Conflito,       // the saved header changed where its user changed it, or was deleted: nothing written, the form asks
    SemFornecedor,  // the supplier given is not (or no longer) registered: nothing written
  } resultado = Gravada;
  db::RowClaim conflito;  // Conflito: what became of the header
  db::LoadedRow linha;    // Gravada: the header as the form holds it from then on
  bool primeira = false;  // a first save: the order was updated and the items entered
  std::vector<FalhaPasso> falhas;
  // The last entered product's taxable share and ICMS rate, for the next
  // item line; nothing when no product was reached.
  std::optional<double> tributavelitem;
  std::optional<QString> aliquotaitem;
};

// The save in one transaction, under a lock on the batch number so that two
// stations never make the first save of one batch twice: the header is
// written, then the batch's items take the number it stands with (all of
// them, so a renumbered note keeps its items), and so do its payable
// instalments while all of them are open and the new codes are free (else
// every one keeps its code and only the note takes the number), then the file record (once per file
// name). On a
// first save, the purchase order of the batch (when there is one) takes the
// note's figures and its number, and every item gets its supplier evaluation
// and enters stock: the product's quantity on order, stock and costs, one
// movement "E" and one stock batch, then BAIXADO. Each step runs under a
// savepoint; a failed one is kept in `falhas` and the save goes on, except
// the header, whose failure undoes everything. An item whose product,
// movement or batch fails is left wholly out of stock with BAIXADO false.
// A saved note needs the alter right, and so does a first save when the
// batch is an order's; a sale's CFOP is refused, and so is a supplier that
// is not the one stored and is not registered (looked up under the
// supplier's turn): checked before anything is written.
ResultadoNota gravanotacompra(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bnc6,
                              const GravacaoNota& g);

// The correction of a saved note: its header and the purchase order of its
// batch (when there is one) take the note's figures, in one transaction;
// the model, the substitution base, the withheld ICMS, other expenses and
// the cancellation keep what the save stored. Not corrected when the batch
// has no saved note. A header the form loaded (`lido`) takes only what its
// user changed since, and nothing is written while another writer changed
// one of those or deleted it (`conflito`). The batch's items and its
// payable instalments follow the number the header stands with, as on a
// save; a supplier changed to one not registered is refused. Throws
// db::DbError, and then nothing is written.
struct CorrecaoNota {
  bool corrigida = false;
  bool semfornecedor = false;  // the supplier given is not (or no longer) registered: not corrected
  std::optional<db::RowClaim> conflito;
  db::LoadedRow linha;  // corrected: the header as the form holds it from then on
};
CorrecaoNota corrigenota(const db::Connection& bnc, const db::Connection& bnc1, const NotaCompra& n,
                         const std::optional<db::LoadedRow>& lido = std::nullopt);

}  // namespace purchasing
