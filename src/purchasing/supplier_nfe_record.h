#pragma once
// A supplier's NF-e (layout 4.00) read into a purchase note, apart from the
// form: the file read and checked whole into plain values before any box
// changes, the file already recorded by a save, the supplier found by the
// emitter's CNPJ, the check that the note was issued to the company in
// hand, the own product each item stands for, and the item line's values.
//
// The file goes through the one XML reader (no network, no DTD, no
// entities, a size limit checked first). Every value is taken from its own
// group by local name, so a prefix or pretty-printing changes nothing and
// one item's value never drifts into another's. Numbers are strict
// (digits, at most one point, C locale); texts are cut to the schema's
// lengths. CNPJs are carried as text, letters included.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "registers/register_values.h"

namespace db {
class Connection;
}

namespace purchasing {

// --- The file read --------------------------------------------------------------------

// One det: its prod group and the ICMS group of its tax.
struct ItemNfeCompra {
  QString cProd;  // the supplier's product code, whole
  QString xProd, NCM, uCom, uTrib, xPed, CEST;
  QString CST;  // ICMS CST, or the CSOSN of a simple-tax issuer
  std::optional<int> CFOP;
  std::optional<double> qCom, qTrib;
  // Unit prices to the ten-thousandth; a file's further decimals round
  // half to even.
  std::optional<db::Money> vUnCom, vUnTrib;
  std::optional<db::Money> vProd;
  std::optional<db::Money> vFrete, vSeg, vOutro;  // the item's own share
  std::optional<double> pICMS;                    // the item's ICMS rate
  // Freight, insurance and other charges per unit of qCom, each to the
  // nearest ten-thousandth: the item's own when any item of the note
  // carries that charge, else the note's total over the sum of qCom.
  db::Money rateio;
};

// ICMSTot, each amount absent when the file lacks it.
struct TotaisNfeCompra {
  std::optional<db::Money> vBC, vICMS, vBCST, vST, vFrete, vSeg, vOutro;
  QString vNF;  // as written, "" when absent
};

struct NfeCompra {
  QString natOp;
  std::optional<int> serie;
  QString nNF;                   // the number's digits, leading zeros dropped; "" when absent
  std::optional<QDateTime> emissao;  // dhEmi's day and time as written, its zone left out
  bool temsaida = false;         // dhSaiEnt (or dSaiEnt) is there
  QString cnpjemitente;          // as written; "" when the emitter has a CPF
  bool temdestinatario = false;  // a dest group
  QString cnpjdestinatario;      // as written; "" for a CPF or a foreign id
  TotaisNfeCompra totais;
  std::vector<ItemNfeCompra> itens;
};

// Why a file was refused: a number for the "erro: " box and the reason.
struct RecusaNfe {
  int numero = 0;
  QString motivo;
};

struct LeituraNfe {
  std::optional<NfeCompra> nfe;
  RecusaNfe recusa;  // when nfe is empty
};

inline constexpr int MaximoItensNfe = 990;

// The NF-e of the file at that path: its size checked before it is read.
LeituraNfe lenfecompra(const QString& caminho);
// The NF-e of those bytes: nfeProc or NFe in the NF-e namespace, one
// infNFe, 1 to 990 det, every value used checked.
LeituraNfe lenfecompra(const QByteArray& bytes);

// 100 × vICMS / vBC of the note, when its ICMS base is above zero.
std::optional<double> aliquotadanota(const TotaisNfeCompra& t);

// --- The file recorded, the supplier, the company -------------------------------------

// The arquivos compras row a save recorded for that file name (on bnc1).
struct ArquivoRegistrado {
  QString data;     // as the row holds it, "dd/MM/yyyy HH:mm:ss"
  QString usuario;  // user
};
std::optional<ArquivoRegistrado> arquivojaimportado(const db::Connection& bnc1, const QString& arquivo);

// The supplier whose CGC equals that laid-out CNPJ (the one of lowest code
// when several share it). Null columns as empty text.
struct FornecedorNfe {
  QString codigo, nome;
};
std::optional<FornecedorNfe> fornecedordocnpj(const db::Connection& bnc, const QString& cnpj);

// True when the note may be imported by the company of that laid-out CNPJ:
// its recipient's CNPJ, laid out, is the company's; a note without a
// recipient is not checked; one issued to a CPF never belongs to it.
bool destinadaaempresa(const NfeCompra& n, const QString& cnpjempresa);

// --- Items ----------------------------------------------------------------------------

// How an item's own product was found.
struct CasamentoItem {
  enum Como {
    Direto,      // the supplier's code is an own product code
    Vinculo,     // through the supplier's stored link
    SemProduto,  // the link names a code MATERIAIS lacks
    Nenhum,      // no link: the user is to be asked
  } como = Nenhum;
  std::optional<registers::Produto> produto;
};
CasamentoItem casaitem(const db::Connection& bnc, const QString& cnpjfornecedor, const QString& cProd);

// The item line's values: qTrib, vUnCom plus the item's share of the
// charges, the item's value in the file (vProd; quantity × unit price
// when the file has none), its ICMS rate when it has one, and its unit.
struct LinhaNfeCompra {
  std::optional<double> quantidade;
  std::optional<db::Money> unitario;
  db::Money total;
  std::optional<double> icms;
  QString un;
};
LinhaNfeCompra linhadoitem(const ItemNfeCompra& i);

}  // namespace purchasing
