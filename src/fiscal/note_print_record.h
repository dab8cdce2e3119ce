#pragma once
// The print staging of a saved note apart from its form: which procedure
// stages its header into NOTAS FISCAIS (mestre) and with which values, the
// note's approximate tax onto that staged row, and the print lines of the
// printed series notes in the three tables their templates nota and nota1
// read. The staged tables hold one note for the whole installation: the
// caller holds the station-wide staging lock from the first staging step
// to the end of rendering.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/executaprocedure.h"
#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace fiscal {

struct IbsCbsDaNota;

// --- The print procedure ------------------------------------------------------------

// The procedure that stages the header of a note of mode tiponota: modes 1
// and 3 gravanfea, 5 gravanfcea, 2 and 4 gravanfe1a; with more than one
// company the variant without the final "a" (gravanfe, gravanfce,
// gravanfe1), which takes the company's CNPJ. Empty for any other mode.
QString procedimentodeimpressao(int tiponota, int numeroempresas);

// Its values in order: the note number, the status flag (false for the
// printed notes of modes 1 and 2, true for the electronic documents), the
// receivables flag (1 when the note's nature creates receivables, else 0)
// and, for the variant with the company, its CNPJ.
common::ProcedureValues argumentosdeimpressao(int tiponota, const QString& numero, bool criacontas, int numeroempresas,
                                              const QString& cnpj);

// --- The approximate tax ---------------------------------------------------------------

struct ImpostoAproximado {
  std::optional<db::Money> valor;  // the sum of the lines' valoimpncm; none when every one is null
  std::optional<double> media;     // the mean of the lines' impncm, percent, over those not null
};

// The approximate tax of the note's lines in its mode's own item table:
// MOVIMENTOS VENDAS with status false (mode 1) or true (mode 3),
// MOVIMENTOS VENDAS1 with status false (2), MOVIMENTO VENDAS SERVICOS1
// with status true (4); `empresa` is the company filter of several
// companies. Nothing for mode 5, another mode, or a note without lines.
std::optional<ImpostoAproximado> impostoaproximado(const db::Connection& bnc, int tiponota, const QString& numero,
                                                   const db::SqlCondition& empresa);

// The figures onto the staged NOTAS FISCAIS row of the number (valoimpncm
// and media; a null mean clears media). False, writing nothing, when the
// sum is none or no row is staged under the number.
bool gravaimpostoaproximado(const db::Connection& bnc1, const QString& numero, const ImpostoAproximado& imposto);

// --- The IBS and CBS a printed note bills -----------------------------------------------

// The IBS and CBS the customer of a series U or A note pays on top, onto
// its staged NOTAS FISCAIS row: vIBS, vCBS, and the note's total (and
// vNFTot) what the customer pays, the goods' value `mercadorias` with them.
// False, writing nothing, when the note bills none or no row is staged
// under the number.
bool gravaibscbsnaimpressao(const db::Connection& bnc1, const QString& numero, const IbsCbsDaNota& ibscbs, db::Money mercadorias);

// --- The NFC-e's QR code ---------------------------------------------------------------

// The QR text an NFC-e's document holds (the text of its qrCode element,
// entities and CDATA resolved); empty when the XML has none or cannot be read.
QString qrcodedodocumento(const QByteArray& xml);

// The QR text onto the staged NOTAS FISCAIS row of the number; false when
// no row is staged under it.
bool gravaqrcode(const db::Connection& bnc1, const QString& numero, const QString& qrcode);

// --- The print lines of the printed notes ----------------------------------------------

// The three print tables in their order: QUANTIDADE DE NOTAS (products 1
// to 10, services 1 to 5), QUANTIDADE NOTAS 1 (products 11 to 20, services
// 6 to 15) and QUANTIDADE DE NOTAS2 (products 21 to 30 as 1 to 10,
// services 16 to 20 as 1 to 5).
extern const char* const TabelasDeImpressao[3];
// A print table's columns (tabela 0 to 2) in their declared order: the
// note number "NUMERO NOTA", then per product line the nine columns "COD
// PROD n", "DESCRICAO PROD n", "LOTEn", "ST n", "UND n", "QUANT n", "VLR
// UNIT n", "VALOR TOTAL n", "ALICOTA ICMS n", then per service line the six
// "COD SERV n", "DESCRICAO SERVICO n", "UNID SERV n", "QUANT SERV n", "VLR
// UNIT SERV n", "VALOR TOTAL SERV n" (121, 151 and 121 columns).
QStringList colunasdaimpressao(int tabela);

// What a printed note put on its form.
struct LinhasImpressas {
  int produtos = 0;      // product lines written (at most 30)
  int servicos = 0;      // service lines written (at most 20)
  int produtosfora = 0;  // product items beyond the 30 the form holds
  int servicosfora = 0;  // service items beyond the 20
};
constexpr int ProdutosNoFormulario = 30;
constexpr int ServicosNoFormulario = 20;

// Empties the three print tables and writes the note's one row into each,
// in one transaction: the product items of MOVIMENTOS VENDAS (mode 1) or
// MOVIMENTOS VENDAS1 (mode 2) and the service items of MOVIMENTO VENDAS
// SERVICOS or MOVIMENTO VENDAS SERVICOS1, each of the note's number, with
// status false and the company filter `empresa`, in the order of their
// id. A product's empty code, description or lot is Null, an empty tax
// situation "00" and an empty unit "UN", its lot without outer blanks; a
// null source value leaves its column unwritten, and the line total is
// Null when the quantity or the unit value is. A service line's unit is
// "UN" when it has a description. Items beyond the form's capacity are not
// written and are counted. A failed statement is a DbError; then nothing
// is left written.
LinhasImpressas gravalinhasimpressao(const db::Connection& bnc, const db::Connection& bnc1, int tiponota, const QString& numero,
                                     const db::SqlCondition& empresa);

}  // namespace fiscal
