#pragma once
// The lines of a quote apart from the quote form: the item an entry line's
// code names, the kind letter a line is stored with, saving a line (with
// the header it may create and the consignment it records), the grid's
// in-place changes and deletions, the quote's totals, and the expense
// lines. Every write is one transaction; values reach SQL as parameters.

#include <QDateTime>
#include <QString>
#include <optional>

namespace sales {

// --- The item an entry code names -------------------------------------------------

// The client's own price list row of an item.
struct ItemDaLista {
  std::optional<QString> descricao;
  std::optional<double> preco;
  // The kind prices of a service: inspecao, recarga, teste, pintura, decapagem.
  std::optional<double> servicos[5];
};
std::optional<ItemDaLista> itemdalista(const QString& cliente, const QString& item);

struct Produto {
  std::optional<QString> descricao, unidade, ncm;
  std::optional<double> preco, custo, minimo;
  bool podedesconto = false, pagacomissao = false;
};
std::optional<Produto> produto(const QString& codigo);

struct Servico {
  std::optional<QString> descricao, relacionado;
  std::optional<double> custo;
  bool marcar = false, podedesconto = false, pagacomissao = false;
};
std::optional<Servico> servico(const QString& codigo);
// Empties the related product of a service ("0" or "-1" name none).
void esquecerelacionado(const QString& codigo);

struct ServicoExtra {
  std::optional<QString> descricao;
  std::optional<double> custo;
  std::optional<double> precos[3];
  bool podedesconto = false, pagacomissao = false;
};
std::optional<ServicoExtra> servicoextra(const QString& codigo);

// The names of the seven service kinds (empty where none is stored).
struct TiposServico {
  QString nome[7];
};
TiposServico tiposdeservico();

// --- Kind letter --------------------------------------------------------------------

// The letter of a line and its description after the hose rule. `grupo` is
// the description of the product group the code's first two characters
// name (nothing when the group is missing or has none); read only for a
// product code. Texts are compared exactly, case included.
struct Tipificacao {
  QString letra;
  QString descricao;
};
Tipificacao tipifica(const QString& codigo, const QString& descricao, const std::optional<QString>& grupo);
// The description of the product group `nivel`, nothing when none.
std::optional<QString> descricaodogrupo(const QString& nivel);

// The subtotal of an entry line: the discount applies only while the
// table price and unit price boxes hold the same text.
double subtotallinha(const QString& textooriginal, const QString& textounitario, double quantidade, double unitario,
                     double desconto);

// --- Saving a line ------------------------------------------------------------------

struct LinhaOrcamento {
  QString servico, cliente, descricao;
  double unitario = 0, quantidade = 0, desconto = 0, subtotal = 0, original = 0, ipi = 0;
  QString ano, numero, novo, orcamento, requisicao, unidade, ncm;
  bool pagacomissao = false;
};

// What a consignment line does to the client's consigned stock, as the
// user answered.
enum class Consignacao {
  Nenhuma,  // not a consignment line, or all three questions answered No
  Nova,     // a row of its own
  Soma,     // every row of the pair raised by the line's quantity
  Altera,   // every row of the pair set to the line's quantity
};

struct GravacaoLinha {
  LinhaOrcamento linha;
  // Replace the earlier lines of the same code and of this description
  // (as typed, before the hose rule changed it).
  bool substitui = false;
  QString anterior;
  Consignacao consignacao = Consignacao::Nenhuma;
  // The header: created when the quote had none when its number was
  // proposed (a header found by then means another station took it).
  bool criacabecalho = false;
  QString clientecabecalho;  // the whole text of the client box
  QString pedido, transportadora;
  double total = 0;
  int formato = 0;
};

enum class ResultadoLinha { Gravada, NumeroTomado, Topicos };
// Deletes the replaced lines, records the consignment, inserts the line
// and writes the header, in one transaction; a refusal or a failure
// writes nothing (failures throw).
ResultadoLinha gravalinha(const GravacaoLinha& g, const QDateTime& agora);

// The client is in the register (its first five characters).
bool clienteexiste(const QString& cliente);
// The quote's lines (expense lines left out) of that code and description.
bool linhaexiste(const QString& orcamento, const QString& servico, const QString& descricao);
// The quote's lines, expense lines left out.
qint64 contalinhas(const QString& orcamento);
// The quote's header `topicos` (0 when null), nothing without a header.
std::optional<int> topicosdoorcamento(const QString& orcamento);

// --- The grid -------------------------------------------------------------------------

// Writes an in-place change of a line's column; a change of a price or of
// the discount recomputes SUBTOTAL by the entry line's rule.
void alteralinha(qint64 numeroitem, const QString& campo, const QVariant& valor);

// Deletes the line, writes its audit row and lowers the client's consigned
// stock of the product by the line's quantity (to 0 at least), in one
// transaction.
void excluilinha(qint64 numeroitem, const QString& cliente, const QString& produto, double quantidade, const QString& acao,
                 const QString& legenda);

// The client's consigned quantity of the product, first row; nothing
// without a row.
std::optional<double> consignado(const QString& cliente, const QString& produto);

// --- Totals -----------------------------------------------------------------------------

struct SomaOrcamento {
  bool temlinhas = false;       // lines other than expense lines
  double soma = 0;              // quantity times unit price of the billed lines
  std::optional<double> media;  // their average discount
};
SomaOrcamento somaorcamento(const QString& orcamento);

// --- Expense lines ------------------------------------------------------------------

struct Despesa {
  QString servico, cliente, descricao, orcamento;
  double valor = 0, quantidade = 1;
};
// The first expense line of the quote with that description.
std::optional<qint64> despesaexistente(const QString& orcamento, const QString& descricao);
// Writes the line (over `sobre` when given) and the quote's header when
// it has none, in one transaction.
void gravadespesa(const Despesa& d, std::optional<qint64> sobre, const QDateTime& agora);
// Deletes every expense line of the quote with that description and quantity.
void excluidespesas(const QString& orcamento, const QString& descricao, double quantidade);

}  // namespace sales
