#pragma once
// The salesman row of VENDEDOR apart from the form: reading a salesman,
// the rules of the register's boxes, the save with its numbering, the
// deletion and its checks, the copy in mestre4, the salesman's e-mail
// addresses, the period of the register's lists, the sent-quote panel and
// the salesman's linked documents.

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace security {
struct Direitos;
}

namespace sales {

// The party kind of a salesman in the shared tables (addresses, mail,
// documents).
inline constexpr int TipoVendedor = 3;

// A typed code under the mask "00000": a number gets leading zeros up to
// five digits, anything else stays as it is.
QString codigovendedor(const QString& texto);

// What the register's boxes hold, as the save writes them (the box each
// comes from beside it). Numbers and dates are the boxes' texts.
struct FichaVendedor {
  QString codigo;            // t(0)
  QString nome;              // t(1)
  QString endereco;          // t(4)
  QString bairro;            // t(5)
  QString estado;            // t(7)
  QString cidade;            // t(6)
  QString cep;               // t(8)
  QString telefone;          // t(9)
  QString fax;               // t(10)
  QString aniversario;       // t(11)
  QString cgc;               // t(12)
  QString inscricao;         // t(13)
  QString atualizacao;       // t(14)
  QString comissaovendas;    // m(0)
  QString comissaoservicos;  // m(1)
  QString obs;               // t(18)
  bool interno = false;      // CH
  QString comissaonovos;     // m(2)
  QString subpecas;          // m(4)
  QString subservicos;       // m(3)
  QString email;             // t(3)
  bool web = false;          // Check1
  // The row as read (fichadovendedor) or as the screen loaded it for a
  // save, which then writes only while it is still that row; none: no check.
  std::optional<db::LoadedRow> lido;
};

// A salesman as the rest of the system reads him: typed, the commissions
// in percent, nothing where the register left a commission empty.
struct Vendedor {
  QString codigo;  // CODIGO DO VENDEDOR
  QString nome;    // VENDEDOR
  QString endereco;
  QString bairro, estado, cidade, cep;
  QString telefone, fax;
  QDate aniversario;
  QString cgc;
  QString inscricao;  // INSC ESTADUAL
  QDate atualizacao;  // DATA ATUALIZACÃO
  std::optional<double> comissaovendas;    // COMISSAO  VENDAS, on products
  std::optional<double> comissaoservicos;  // COMISSÃO SERVICOS
  QString obs;
  bool interno = false;
  std::optional<double> comissaonovos;  // COMISSAO DE NOVOS, on new units
  std::optional<double> subpecas;       // SUB PECAS
  std::optional<double> subservicos;    // SUB SERVICOS
  QString email;
  bool web = false;
};
// The salesman of that code, nothing when there is none. Throws db::DbError.
std::optional<Vendedor> levendedor(const db::Connection& bnc, const QString& codigo);
// The salesman of the record set's current row.
Vendedor levendedor(const db::RecordSet& rs);

// Opens rs (rsvendedor) on the salesman of that code: empty when none.
void abrevendedor(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo);
// Opens rs on every salesman by code.
void abrevendedores(db::RecordSet& rs, const db::Connection& bnc);
// The current row as the boxes show it: texts as stored, dates
// day/month/year, numbers with a decimal comma and "0" for a null
// commission, a null flag unticked.
FichaVendedor fichadovendedor(const db::RecordSet& rs);

// The save: without the right nothing is written; otherwise the salesman is
// inserted or overwritten in one transaction, an empty code taking the next
// free five-digit number; with the row as the screen loaded it, only the
// columns its user changed, and only while nobody changed those meanwhile.
// Leaves rs on the saved row.
struct GravacaoVendedor {
  bool recusada = false;  // "Você Não Esta Autorizado a Gravar!"
  bool esgotada = false;  // no free five-digit code is left: nothing written
  QString codigo;         // the code as stored
  db::RowClaim conflito;  // not free: another writer changed what his user changed, or deleted him, since he was loaded; nothing written
  db::LoadedRow gravado;  // saved: his row as the screen holds it now (RowClaim::saved)
};
// The message of a save that found no free code.
QString mensagemcodigosesgotados();
GravacaoVendedor gravavendedor(const db::Connection& bnc, db::RecordSet& rs, const FichaVendedor& ficha,
                               const security::Direitos& direitos);

// Why a salesman may not be deleted, in the order the checks run.
enum class RecusaExclusao { Nenhuma, SemDireito, Notas, Clientes, SemCodigo };
// The message of a refusal ("" for SemCodigo and Nenhuma).
QString mensagemexclusao(RecusaExclusao recusa);
// The checks before the questions: the right, goods or service notes that
// name the salesman, his clients, an empty code.
RecusaExclusao podeexcluirvendedor(const db::Connection& bnc, const QString& codigo, const security::Direitos& direitos);
// Deletes the salesman with the audit row, in one transaction. With the
// salesman as the screen loaded it, only while nobody changed or deleted
// him since (registers::reclamaexclusao): otherwise nothing is deleted and
// the claim returned tells what became of the row. A note or a client
// naming him, looked at again inside the transaction with the salesman
// taken (another station may have saved one since the checks), keeps him:
// nothing is deleted and `recusa` says why.
db::RowClaim excluivendedor(const db::Connection& bnc, const QString& codigo, const std::function<void()>& auditoria,
                            const std::optional<db::LoadedRow>& lido = std::nullopt, RecusaExclusao* recusa = nullptr);

// Rebuilds the mestre4 copy (bnc5) from every salesman of mestre1 (bnc),
// in one transaction: a failure keeps the copy as it stood.
void copiavendedores(const db::Connection& bnc, const db::Connection& bnc5);

// --- E-mail addresses (table Emails, kind 3) -------------------------------

enum class RecusaEmail { Nenhuma, SemCodigo, SemDireito };
// "Vendedor Sem Código Impossivel Salvar o Email!!" and the save refusal.
QString mensagememail(RecusaEmail recusa);
// Points the list at the salesman's addresses and refreshes it.
void listaemailsvendedor(db::DataControl& lista, const QString& codigo);
// The e-mail box stored as one address, whatever it holds, when the
// salesman is stored (a salesman not yet saved gets nothing, silently).
RecusaEmail gravaemailvendedor(const db::Connection& bnc, const db::Connection& bancmail, const QString& codigo,
                               const QString& texto, const security::Direitos& direitos);
// The text split at every ";": each part that is not blank, as typed, is
// stored once under the code, in one transaction; the salesman need not be
// stored.
RecusaEmail gravaemailsvendedor(const db::Connection& bancmail, const QString& codigo, const QString& texto,
                                const security::Direitos& direitos);

// --- The lists of the tabs --------------------------------------------------

// The start of the period chosen in a period list: today less 0, 7, 15, 30
// or 60 days by the item's index (another index keeps today).
QDate inicioperiodo(int indice, const QDate& hoje);
// The salesman's quotes sent (BNC7), newest first, since the day when given.
void listaorcamentos(db::DataControl& lista, const QString& codigo, const std::optional<QDate>& desde = {});
// The salesman's notes of the table ("NOTAS" or "NOTAS1"): since the day,
// newest first, or without a day those of the server's current year.
void listanotas(db::DataControl& lista, const QString& tabela, const QString& codigo, const std::optional<QDate>& desde = {});
// The salesman's commission entries, newest first, since the day when given.
void listacomissoes(db::DataControl& lista, const QString& codigo, const std::optional<QDate>& desde = {});

// The values of the sent-quote panel, by the index of their label Label6:
// 0 the quote, 2 the date, 3 the value ("R$ 0,00" when null), 4 the
// expected closing, 5 the remark, 6 approved ("N" when null), 7 the
// position, 8 the approver, 9 the final approval ("S" or "N"), 10 the
// approval date. Index 1 is not used.
struct PainelOrcamento {
  QString valor[11];
};
PainelOrcamento painelorcamento(const db::RecordSet& rs);

// --- Documents --------------------------------------------------------------

// The kind of a document the editor opens: 1 (Word) when the name in lower
// case holds ".doc", else 2.
int tipodocumentovendedor(const QString& nome);
// The salesman's documents folder: <data folder>documentos/vendedores/<code>.
QString pastavendedor(const QString& codigo);
// The file of the salesman's document of that name, when code and name are
// each one path component and the file lies inside his folder; nothing
// otherwise.
std::optional<QString> documentovendedor(const QString& codigo, const QString& nome);

}  // namespace sales
