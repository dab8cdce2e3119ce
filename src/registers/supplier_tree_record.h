#pragma once
// The supplier's related records apart from the register: the nodes of its
// tree (orders, notes, linked documents, received mail), the kind of a node
// by its key, and the panes of an order and of a note (header, closing
// totals, instalments) with their items. Every read selects by the
// supplier's code and the node's text as bound values.

#include <QString>
#include <QVariant>
#include <optional>
#include <span>
#include <vector>

#include "platform/db/sql_condition.h"
#include "registers/history_record.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace registers {

// What a node of the supplier's tree stands for.
enum class NoFornecedor { Nenhum, Pedidos, Notas, Documentos, Emails, Pedido, Nota, Documento };

// The kind a key names: a root by its whole key ("A" to "D"), a child by
// the text its key contains, case-sensitively, tried in the order "Emails"
// (the mails' root included), "NOTA", "docs", "PED".
NoFornecedor tipodonofornecedor(const QString& chave);

// The catalogs the tree reads, by their keys.
struct ConexoesFornecedor {
  const db::Connection& bnc;       // mestre1: notes
  const db::Connection& bnc1;      // mestre: orders
  const db::Connection& bnc6;      // mestre5: linked documents
  const db::Connection& bancmail;  // EMAILS: received mail
};

// The children of the supplier's tree, in the order they are added: its
// orders by code descending (PED1...), its notes by issue descending
// (NOTA1...), its documents whose file exists, newest first (docs1...),
// and its received mail, latest first (Emails and the mail's ID). A query
// that fails leaves its kind out and the rest is still read.
struct ArvoreFornecedor {
  std::vector<NoHistorico> nos;
  std::vector<DocumentoHistorico> documentos;
};
// `filtropedidos` is appended to the orders' statement (the company in
// hand, or nothing).
ArvoreFornecedor learvoredofornecedor(const ConexoesFornecedor& c, const QString& fornecedor,
                                      const db::SqlCondition& filtropedidos);

// --- The panes ------------------------------------------------------------------------

// Where a pane shows a column: a white box of Label13 (the value as text,
// empty for null), an amount box of m ("0" for null) or a text box of m
// (the stored text, empty for null).
enum class CaixaDoPainel { Rotulo, Valor, Texto };
// The part of the pane a box stands in.
enum class Parte { Cabecalho, Fechamento1, Fechamento2, Parcelas };

struct CampoDoPainel {
  CaixaDoPainel caixa;
  int indice;  // of Label13 or m
  Parte parte;
  const char* legenda;  // over the box; empty for a box beside the one before
  const char* coluna;
};

// The boxes of the order pane (COMPRAS DE MATERIAIS PEDIDO) and of the
// note pane (COMPRAS), in the order they are laid out.
std::span<const CampoDoPainel> camposdopedido();
std::span<const CampoDoPainel> camposdanota();

// The stored value of each box, in the order of its fields, and the key of
// the pane's items: the order's code or the note's batch.
struct Painel {
  std::vector<QVariant> valores;
  QString itens;
};

// The supplier's order of that code, the latest issued of them, or none.
std::optional<Painel> lepedidodofornecedor(const db::Connection& bnc1, const QString& fornecedor, const QString& pedido,
                                           const db::SqlCondition& filtro);
// The supplier's first note of that number, or none.
std::optional<Painel> lenotadofornecedor(const db::Connection& bnc, const QString& fornecedor, const QString& nota);

// What a box of the pane shows for its stored value.
QString textodacaixa(CaixaDoPainel caixa, const QVariant& valor);

// Points the list at an order's items (mestre), with `filtro` appended.
void listaitensdopedido(db::DataControl& lista, const QString& pedido, const db::SqlCondition& filtro);
// Points the list at a note's items (MOVIMENTO COMPRAS of mestre1) by batch.
void listaitensdanota(db::DataControl& lista, const QString& lote);

}  // namespace registers
