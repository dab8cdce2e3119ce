#pragma once
// The supplier row of CADASTRO DE FORNECEDOR apart from the form: reading
// a supplier, the clean-up of its boxes as they are left, the save with
// its numbering, the deletion with the products it supplies, its extra
// mail addresses, and the lists of the register's tabs (orders, notes,
// the products it supplies and those it has supplied).
//
// The mail-address list and the field layouts serve the carrier register
// too: both are party registers, told apart in Emails by their kind.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace security {
struct Direitos;
}

namespace registers {

// The party kinds (TipoCadastro) of the supplier, the carrier and the bank.
inline constexpr int TipoFornecedor = 2;
inline constexpr int TipoTransportador = 4;
inline constexpr int TipoBanco = 5;

// The fifteen columns of a supplier, as texts, in the order of the table;
// the box t(i) holds column i.
struct Fornecedor {
  enum Campo {
    Codigo,
    Nome,
    NomeFantasia,
    Endereco,
    Responsavel,
    Bairro,
    Estado,
    Cidade,
    Cep,
    Telefone,
    Fax,
    Cgc,
    InscricaoEstadual,
    Obs,
    Email,
  };
  static constexpr int Colunas = 15;
  std::array<QString, Colunas> campos;

  QString& operator[](int i) { return campos[std::size_t(i)]; }
  const QString& operator[](int i) const { return campos[std::size_t(i)]; }
};

// The supplier of that code, a null column read as an empty text.
std::optional<Fornecedor> lefornecedor(const db::Connection& bnc, const QString& codigo);

// --- Field layouts --------------------------------------------------------------------

// The layouts a party's box gets once left, after its clean-up.
enum class Leiaute {
  Nenhum,
  Codigo,       // zeros(texto, 5)
  Telefone,     // "@@@@@-@@@@" unless typed with a "-"
  Cep,          // "@@@@@-@@@" unless typed with a "-"
  CepOuCinco,   // as Cep, but five characters stay as typed
  Cnpj,         // checked and laid out unless it contains "ISENTO" (a wrong one emptied)
  CnpjOuBarra,  // as Cnpj, unless exactly "ISENTO" or typed with a "/"
  Inscricao,    // "@@@.@@@.@@@.@@@" unless exactly "ISENTO" or typed with a "."
};
QString aplicaleiaute(Leiaute leiaute, const QString& texto);

// The text of the supplier's box t(indice) as it stands once the box is
// left: symbols replaced, then (but in the mail address t(14)) upper case
// without quotes or trailing blanks, then the box's layout: the code as
// zeros(texto, 5), the phone and fax "@@@@@-@@@@" and the postal code
// "@@@@@-@@@" (five characters kept) unless typed with a "-", the CNPJ
// checked and laid out unless "ISENTO" or typed with a "/" (a wrong one
// emptied), the state registration "@@@.@@@.@@@.@@@" unless "ISENTO" or
// typed with a ".".
QString campodefornecedor(int indice, const QString& texto);

// --- Saving and deleting ----------------------------------------------------------------

// A box's text as its text column keeps it: an empty box an empty text,
// never null.
QVariant textogravado(const QString& texto);

// Conflito: another station changed or deleted the party since the screen
// loaded it (or created the code the screen shows as new).
enum class RecusaParte { Nenhuma, SemDireitoGravar, SemDireitoAlterar, CodigosEsgotados, Conflito };

struct GravacaoParte {
  RecusaParte recusa = RecusaParte::Nenhuma;
  QString codigo;  // the code saved, or numbered for a refused save
  bool novo = false;
  db::RowClaim conflito;  // Conflito: what became of the row
  db::LoadedRow gravado;  // saved: the row as the screen holds it now (RowClaim::saved)
};

// The row of the code in a party register, as a screen loads it: read
// before its values (platform/db/row_version.h).
db::LoadedRow versaodaparte(const db::Connection& bnc, const QString& tabela, const QString& coluna, const QString& codigo);

// Inside the caller's transaction: the next code of a party register, one
// more than the highest five-digit numeric code of the column (codes typed
// with letters or of another width are passed over, so it is free), under
// the numbering lock; nothing once the five digits are used up.
std::optional<QString> proximocodigo(const db::Connection& bnc, const QString& tabela, const QString& coluna);

// The columns of a party register in their order (as its record set reads
// them), from the first, with the values to write.
db::ColumnValues colunasdaparte(const db::Connection& bnc, const QString& tabela, const std::vector<QVariant>& valores);

// Inside the caller's transaction, the first steps of a party's save: an
// empty (or blank) code numbered by proximocodigo, rs opened on the row of
// the code in `coluna` (with the row as the screen loaded it: locked, and
// refused as Conflito when a column of `tela` the user changed was changed
// meanwhile or the row deleted), and the refusal the rights give (a party
// not on file needs the right to save, one on file the right to alter).
// Unless refused, rs stands on a new row or on the stored one, and the
// claim's `writes` are the columns of `tela` to write: those the user
// changed, every one without a row loaded or for a new row.
GravacaoParte abregravacao(const db::Connection& bnc, const QString& tabela, const QString& coluna, const QString& codigo,
                           const security::Direitos& direitos, db::RecordSet& rs,
                           const std::optional<db::LoadedRow>& lido = std::nullopt, const db::ColumnValues& tela = {});

// The supplier's row as a screen loads it, read before its values.
db::LoadedRow versaodofornecedor(const db::Connection& bnc, const QString& codigo);

// Saves the supplier in one transaction on bnc, writing no audit row. An
// empty code is numbered first (proximocodigo). A supplier on file is
// rewritten in place, so a failure keeps the stored row; with the row as
// the screen loaded it, only the columns the user changed, and only while
// nobody changed those meanwhile. A refusal writes nothing but still tells
// the numbered code.
GravacaoParte gravafornecedor(const db::Connection& bnc, Fornecedor f, const security::Direitos& direitos,
                              const std::optional<db::LoadedRow>& lido = std::nullopt);

// A purchase note (COMPRAS) names the supplier.
bool temnotasdecompra(const db::Connection& bnc, const QString& codigo);

// Makes the writers of purchase notes naming the supplier and its
// deletion take turns among stations until the transaction in hand ends:
// the supplier's key turn, the one a save of a new supplier of that code
// takes too.
void travafornecedor(const db::Connection& bnc, const QString& codigo);

// Deletes the supplier and the products it supplies, in one transaction,
// unless a purchase note names it: false then, nothing deleted. Looked at
// again under the supplier's turn, so a note saved since the form looked,
// or being saved by another station, keeps the supplier. With the
// supplier as the screen loaded it, only while nobody changed or deleted
// it since (reclamaexclusao): otherwise false, nothing deleted, and
// `conflito` tells what became of it.
bool excluifornecedor(const db::Connection& bnc, const QString& codigo, const std::optional<db::LoadedRow>& lido = std::nullopt,
                      db::RowClaim* conflito = nullptr);

// --- Mail addresses of a party (Emails, by kind) ----------------------------------------

// The text split at every ";" into the party's addresses (untrimmed,
// blank parts skipped), each stored once, in one transaction; false and
// nothing stored without the right to save.
bool gravaemailsdaparte(const db::Connection& bancmail, const QString& codigo, int tipo, const QString& texto,
                        const security::Direitos& direitos);

// --- The lists of the tabs -----------------------------------------------------------

// The supplier's purchase orders, newest first (mestre).
void listapedidosdofornecedor(db::DataControl& lista, const QString& codigo);
// The supplier's purchase notes, in no order.
void listanotasdofornecedor(db::DataControl& lista, const QString& codigo);
// The materials (code and description) by code, or with a filter those
// whose description contains it, by description.
void listamateriais(db::DataControl& lista, const QString& filtro = {});

// The products the supplier supplies (PRODUTOS A FORNECEDOR) by description.
void listaprodutosdofornecedor(db::DataControl& lista, const QString& codigo);

enum class ProdutoAcrescentado { Acrescentado, JaCadastrado, SemDireitoGravar };
// Adds the material to the supplier's products with its description of
// now, unless it is there already; needs the right to save.
ProdutoAcrescentado acrescentaproduto(const db::Connection& bnc, const QString& fornecedor, const QString& codigo,
                                      const QString& descricao, const security::Direitos& direitos);

// What the supplier has supplied, from the items of its purchase notes
// whose material is registered: per material and evaluation grade, the
// quantity summed and the plain average of the unit prices (each line
// once), with the description; on filling the record the quantity is
// headed "Quant", on the tab "Produtos" "QUANTIDADE" followed by the
// smallest certificate.
enum class Fornecidos { DaFicha, DaAba };
void listafornecidos(db::DataControl& lista, const QString& codigo, Fornecidos forma);

}  // namespace registers
