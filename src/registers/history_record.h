#pragma once
// The client's history apart from the register: the kind of a tree node by
// its key, the company a note node names, and the rows the tree, its
// figures, the documents list and the counter-sales grid are made of.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace registers {

// What a node of the history tree stands for.
enum class TipoNo {
  Nenhum,
  Raiz,        // "A" to "J"
  Reclamacao,  // "rec"
  Orcamento,   // "orc": quotes and topic quotes
  Balcao,      // "Blc"
  Ordem,       // "ord"
  NotaU,       // "nota": NOTAS, status false
  NFe,         // "NFe": NOTAS, status true
  Nfse,        // "Nfse": NOTAS1, status true
  NotaA,       // "notX": NOTAS1, status false
  Documento,   // "docs"
  Email,       // "Emails" and the mail's ID
};

// The kind a key names: a root by the whole key, a child by the prefix it
// starts with, case-sensitively. A key holding a prefix further on (a
// CNPJ with letters after a note's ";") is not of that kind.
TipoNo tipodono(const QString& chave);
// The root a kind's children hang from ("A" complaints ... "F" mail).
QString raizdotipo(TipoNo tipo);
// Everything after a key's first ";": the CNPJ of a note node's company.
QString cnpjdono(const QString& chave);
// The filter of a note node's statements: none with one company, else the
// node's company as a bound value.
db::SqlCondition filtrodono(const QString& chave, int numeroempresas);
// A mail node's key without its "Emails": the mail's ID.
QString iddoemail(const QString& chave);

// The kind of a linked document by its name: 2 (Excel) when the name in
// lower case holds ".xls", else 1 (Word).
int tipodedocumento(const QString& nome);

// A stored value as the history shows it: texts as stored, numbers with a
// decimal comma and no grouping, dates day/month/year (with the time when
// it is not midnight); empty for null.
QString textodovalor(const QVariant& valor);

struct NoHistorico {
  QString pai;    // the root key
  QString chave;  // prefix, running number, and for notes ";" and a CNPJ
  QString texto;
  QString imagem;  // key into the tree's small pictures
};

struct DocumentoHistorico {
  int numero = 0;   // the node's and the list item's running number
  QString nome;     // DOCUMENTO
  QString imagem;   // "a" for a Word document, else "h"
  QString caminho;  // localizacao, the file found
  qint64 tamanho = 0;
  QDateTime alterado;
};

// The linked documents of a party (CONSENSO of mestre5 on bnc6, the party's
// code and kind) whose file exists, newest first, numbered from 1;
// `consultados` receives the rows read, files missing included.
std::vector<DocumentoHistorico> documentosdaparte(const db::Connection& bnc6, const QString& codigo, int tipo,
                                                  int* consultados = nullptr);

// The main window's entries the history follows: with one disabled its
// kind is not listed.
struct EntradasHistorico {
  bool reclamacoes = true;  // reclamacli
  bool orcamentos = true;   // orcav
  bool topicos = true;      // orctop
  bool ordens = true;       // os
};

// One rebuild of the client's history. A count is empty where its kind is
// not listed or its query failed (a failure is silent and the rebuild goes
// on); a count of 0 is a query that found nothing.
struct Historico {
  std::vector<NoHistorico> nos;  // the children, in the order they are added
  std::optional<int> reclamacoes, orcamentos, topicos, balcao, ordens;
  std::optional<int> notasu, nfe, nfse, notasa;  // the rows of the four note queries
  std::vector<DocumentoHistorico> documentos;
  std::optional<int> documentosconsultados;  // CONSENSO rows read (files missing included)
  std::optional<int> emails;
  // Overdue unpaid instalments: their count and sum (nothing summed: none).
  std::optional<int> atrasadas;
  std::optional<db::Money> valoratrasado;

  // "Orçamentos:": the quotes and topic quotes listed.
  std::optional<int> totalorcamentos() const;
  // "Notas:": the rows of the four note queries, NFS-e without a number included.
  std::optional<int> totalnotas() const;
  // "Avaliação:" is red while something is overdue.
  bool ematraso() const { return valoratrasado && valoratrasado->raw() > 0; }
};

// The catalogs the history reads, by their keys.
struct ConexoesHistorico {
  const db::Connection& bnc;       // mestre1
  const db::Connection& bnc4;      // mestre3
  const db::Connection& bnc6;      // mestre5
  const db::Connection& bnc7;      // ORCAMENTOS
  const db::Connection& bancmail;  // EMAILS
};

// Reads the client's history: complaints (mestre5), quotes and topic
// quotes (ORCAMENTOS), counter sales into rsbalcao (mestre1, left open),
// withdrawal orders (mestre3), the four kinds of note of every company (a
// note without a CNPJ keyed with the first company's, or the company in
// hand's when none is registered), the documents whose file exists
// (mestre5), received mail (EMAILS) and the instalments of every company
// overdue before the server's present moment. The client code is always
// bound.
Historico lehistorico(const ConexoesHistorico& c, const QString& cliente, const EntradasHistorico& entradas,
                      const QString& cnpjempresa, db::RecordSet& rsbalcao);

}  // namespace registers
