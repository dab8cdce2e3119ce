#pragma once
// The products, parts and materials (MATERIAIS) apart from the register's
// form: a product as its boxes hold it, the stock of its open batches, the
// checks and the save of one, its deletion, the name of its group, and the
// fill of the CEST codes that products and NCM codes lack.

#include <QString>
#include <optional>

#include "platform/db/row_version.h"

#include "platform/db/money.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace registers {

// A product as the register's boxes hold it: numbers as typed (decimal
// comma, "1.234,50" and "(12,00)" read too), dates as day/month/year,
// flags as ticked.
struct FichaProduto {
  QString codigo;        // t(0) CODIGO DO PRODUTO
  QString produto;       // t(1) PRODUTO E PECAS
  QString codigofiscal;  // t(2) CODIGO FISCAL
  QString empenho;       // t(3) EMPENHO, the NCM code
  QString pendencia;     // t(4)
  QString pedidos;       // t(9)
  QString peso;          // m(0) PESO UNITARIO
  // C(0) UNIDADE MEDIDA; nothing when a stored product has no unit.
  std::optional<QString> unidade;
  QString datacadastro;       // t(6)
  QString dataatualizacao;    // t(7)
  QString quantidade;         // m(1)
  QString maxima;             // m(2)
  QString minima;             // m(3)
  QString acumulo;            // m(4) QUANTIDADE DE ACUMULO
  QString unitario;           // m(5) VALOR UNITARIO
  QString financeiro;         // m(6) VALOR FINANCEIRO
  QString reposicao;          // m(7) VALOR REPOSICAO
  QString lucro;              // m(13) LUCRO %
  QString minimo;             // m(12) MINIMO SUGERIDO
  QString custo;              // m(8) VALORCUSTO
  QString icmsst;             // m(9) VALOR EM DOLAR: the ICMS substitution percentage
  QString icms;               // m(10) ALICOTA ICMS
  QString tributavel;         // m(11) TRIBUTAVEL EM
  QString ingles;             // t(13) DESCRICAO INGLES
  QString cest;               // t(10) CEST
  QString cc;                 // t(11) cost centre of the automatic write-offs
  QString serie;              // t(8) numero serie
  QString gtin;               // t(5)
  bool web = false;           // Check2
  bool substituicao = false;  // Check1 TRIBUTAVEL EM1
  bool pagacomissao = false;  // ch(0) PAGAR COMISSAO
  bool podedesconto = false;  // ch(1) PODE DAR DESCONTO
  bool baixar = false;        // ch(2) automatic write-off
  QString ipi;                // m(14)
  // t(14), t(15): the product's own IBS and CBS classification (CST IBS
  // CBS, CCLASSTRIB IBS CBS), over its nature's; empty for none.
  QString cstibscbs, cclasstribibscbs;
  // t(16): its activity in the Simples (cAtivSN), over its nature's; empty
  // for none.
  QString cativsn;
  // t(17): the goods' origin (the NF-e's orig, 0 to 8); empty for national.
  QString origem;
  // The row as the screen loaded it (none: no check); see gravaproduto.
  std::optional<db::LoadedRow> lido;
};

// The product of the record set's current row: texts "" and numbers "0"
// for none, numbers as a box shows them ("1234,5"), dates day/month/year
// ("" for none), flags unticked for none; the stock as stored.
FichaProduto fichaproduto(const db::RecordSet& rs);

// The suggested minimum price (MINIMO SUGERIDO) of a cost and a profit
// percentage: the cost plus the cost times the percentage, that product
// computed in floating point and taken as an amount.
db::Money minimosugerido(db::Money custo, double lucro);

// The sum of the product's batches whose quantity is above zero; 0 for none.
double estoquelotes(const db::Connection& bnc, const QString& codigo);

// Points the list at the product's batches whose quantity is above zero,
// by purchase date and batch, and refreshes it.
void listalotes(db::DataControl& lista, const QString& codigo);

enum class RecusaProduto {
  Nenhuma,
  CodigoIncorreto,   // its first two characters read as a number above zero
  NivelInexistente,  // no product group of its first two characters
  SemCentroCusto,    // automatic write-off without a cost centre
  SemCodigo,
  CodigoCurto,  // not five characters
  ClassificacaoIbsCbs,  // a CST and cClassTrib no note takes (recusaclassificacaoibscbs)
  Origem,               // an origin other than a digit 0 to 8 (OrigemInvalida)
  AtividadeSimples,     // a cAtivSN that is not two digits (recusaatividadesimples)
};
// The words of a refused origin.
extern const QString OrigemInvalida;
// The checks of the save, in their order; the group is looked up through
// bnc1 (mestre).
RecusaProduto checaproduto(const db::Connection& bnc1, const FichaProduto& ficha);

// The column of MATERIAIS the save writes a member of the ficha into ("" for
// a member it writes into none).
QString colunadoproduto(QString FichaProduto::*campo);
QString colunadoproduto(bool FichaProduto::*campo);

// The first number whose box holds a text that is no number; nullptr when
// every one is a number or empty, which stores 0.
QString FichaProduto::*colunainvalida(const FichaProduto& ficha);

// Writes the product whole, a new row or over the row of its code, with
// NIVEL its code's first two characters and a date that is no date stored
// as none; TRANSFERIDO and the columns the register does not show keep what
// they have. Nothing is written when the database refuses any of it
// (DbError); a number that is no number is std::invalid_argument. With
// the row as the screen loaded it, only the columns its user changed,
// while nobody changed those (as gravapelocodigo says): the stock
// QUANTIDADE the write-offs and entries keep is never written back from a
// screen that only shows it.
db::RowClaim gravaproduto(const db::Connection& bnc, const FichaProduto& ficha);

// The name of the product group (the group's second column, "" when it has
// none), or nothing when there is no such group.
std::optional<QString> nomenivel(const db::Connection& bnc1, const QString& nivel);

// Conflito: the product the screen loaded was changed or deleted since.
enum class RecusaExclusao { Nenhuma, TemLotes, TemMovimento, SemProduto, Conflito };
// Whether the product may be deleted: not with batches in stock or any
// stock movement; SemProduto when no product has the code.
RecusaExclusao checaexclusao(const db::Connection& bnc, const QString& codigo);
// Deletes the product, its emptied batches with it, when checaexclusao
// allows it (and no batch of its is named by a movement), checked again under
// the product's stock lock in the deletion's transaction: stock another
// station enters meanwhile keeps its product. What refused it, Nenhuma
// once deleted. With the product as the screen loaded it, only while
// nobody changed or deleted it since (reclamaexclusao): otherwise
// Conflito, nothing deleted, and `conflito` tells what became of it.
RecusaExclusao excluiproduto(const db::Connection& bnc, const QString& codigo,
                             const std::optional<db::LoadedRow>& lido = std::nullopt, db::RowClaim* conflito = nullptr);
// The register's words for a refusal ("" for Nenhuma and SemProduto,
// which are told nothing, and for Conflito, told as the claim says).
QString textodarecusa(RecusaExclusao r);

// Every NCM code and every product without a CEST takes the lowest CEST
// that the reference list CEST gives its NCM code (codes it does not list
// stay without), in one transaction; nothing runs while every product has
// a CEST.
void preenchecest(const db::Connection& bnc);

}  // namespace registers
