#pragma once
// The working row of a note's item line (MOVIMENTO VENDAS NOTAS): the row
// written from the line's boxes with its share of the note's freight,
// insurance, other costs and discount (gravdata), the searches the item
// routine points the items at, and the materials a service consumes turned
// into goods lines of the note (carregacomponentes, desfragmentaitem).
//
// The routines work on the line's boxes as the form holds them (text as
// typed, read with the station's number format) and write back the boxes
// they change; the failures they go on after come back as numbered steps
// for the form to tell. Codes and numbers are always bound, and the note's
// rows are those of the company in hand.

#include <QString>
#include <QVariant>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "fiscal/note_record.h"
#include "fiscal/totais_nota.h"
#include "platform/db/money.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace fiscal {

// --- The line's boxes ---------------------------------------------------------------------

// The boxes of the item line: the masked boxes m(0) to m(76), the text
// boxes by index (a box not given reads "") and the lists' texts.
struct LinhaItem {
  std::array<QString, 77> m;
  std::map<int, QString> t;
  QString combo1;  // the service-list item, "14.01 ..."
  QString combo4;  // the tax situation
  QString combo7;  // the note's purpose
  QString texto(int i) const;
};

// The row kind: a service row when the code begins with "1" or "6", or is
// "L" and shorter than four characters; the settings below make some
// goods rows.
bool linhadeservico(const QString& codigo);

// The names and abbreviations of the service kinds (TIPOS DE SERVICOS, its
// one row): the second kind's name and abbreviation, nothing for null.
struct TiposServico {
  std::optional<QString> servico2;
  std::optional<QString> abreviatura2;
};
TiposServico letiposservico(const db::Connection& bnc);

// --- The working row ----------------------------------------------------------------------

// What the row is written with beside the boxes.
struct ContextoLinha {
  int tiponota = 0;
  QString cnpjempresa;
  double percentualtributavel = 100;
  bool servicosprodutos = false;  // "1" codes are goods
  bool extrasprodutos = false;    // "6" codes are goods
  bool recargasprodutos = false;  // a description naming the second service kind is goods
  bool baixar = false;            // stock write-off by every note
  TiposServico tipos;
};

// The row of the items a line is written into: a new one, or the current
// one (a twin altered, a row whose quantity grows).
enum class DestinoLinha { Nova, Atual };

// Fills the row `destino` names from the boxes and writes it; then, but
// for a complementary NF-e, shares the note's freight, insurance and other
// costs again over every goods row of the note by quantity, to the cent
// and adding up to them (despesasdaslinhas, as the NF-e shares them),
// gives the row written its global discount value, its ICMS base (m(32)
// and its shares, without the IBS and CBS its state may put in it: the
// totals put them in, apuraibscbsdositens) and its ICMS, the base by m(7) rounded once, moves the
// base of each other goods row whose shares changed by the change (a base
// of 0 stays 0) with its ICMS by its rate, and refreshes the items. The boxes it
// puts "UN" or "0" into keep them. The steps that failed and are to be
// told, in order, each with what failed: a step failing goes on with the next, a value it should
// give counting as 0; the shares' update fails silently and leaves the row
// as first written.
struct PassoFalho;
std::vector<PassoFalho> gravdata(const db::Connection& bnc1, db::DataControl& movimentos, DestinoLinha destino, LinhaItem& linha,
                                 const ContextoLinha& c);

// Shares the note's freight, insurance and other costs
// again over its goods rows by quantity, as a row's write does for the rows
// it did not write: each row whose shares changed takes its new ones (as
// despesasdaslinhas gives them, so as the NF-e sends them), its ICMS base
// moved by the change (a base of 0 stays 0) and its ICMS, the base by its
// rate rounded once. Nothing for a complementary NF-e, whose rows take the
// whole amounts from its recalculation. One transaction (the caller's, when
// it has one); throws db::DbError.
void repartedespesas(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro,
                     const EntradaRateio& e);

// Points the items at the rows of the note (all of them, or those of the
// code and description) and refreshes them.
void itensdanota(db::DataControl& movimentos, const QString& numero, int tiponota);
void itensiguais(db::DataControl& movimentos, const QString& numero, int tiponota, const QString& codigo,
                 const QString& descricao);

// --- The components of a service ------------------------------------------------------------

// A material a service consumes, one unit of the service using quantidade.
struct ComponenteServico {
  double quantidade = 0;
  QString produto;
  QString descricao;  // the material's PRODUTO E PECAS
  QVariant st;        // CODIGO FISCAL
  QVariant unidade;
  std::optional<db::Money> preco;  // VALOR UNITARIO
  bool comgrupo = false;           // the material has a NIVEL
};
// The components of the service whose material is registered, by product.
std::vector<ComponenteServico> carregacomponentes(const db::Connection& bnc, const QString& servico);

// What the split works with beside the boxes.
struct ContextoComponentes {
  int tiponota = 0;
  QString cnpjempresa;
  bool semlinhas = false;  // "1" codes are goods: no component line is made
  bool empresaepp = false;
  bool tributavel = false;  // the nature bears ICMS and IPI
  double aliquotaiss = 0;   // of the note (aliquotaissdanota)
  AliquotasNota aliquotas;
};

// A failed step and its error number, to be told.
struct PassoFalho {
  int passo = 0;
  int numero = 0;
  QString texto;  // what failed (platform::errorText)
};

// Turns each component whose material has a group into a goods line of
// the note, or adds its quantity to the note's line of the same product
// and description; the service's unit price m(16) (and m(66)) is lowered,
// as money text, by what one unit of it uses of each component that got a
// line, so the note's amount stays whole. A new line's tax data come from
// its material into the rate boxes, and percentualtributavel becomes that
// of the last new line. No new line is made on an NF-e or a service
// invoice, and none is made or raised when c.semlinhas. A failing step is
// returned and the split goes on as if its test held.
std::vector<PassoFalho> desfragmentaitem(const db::Connection& bnc, db::DataControl& movimentos,
                                         const std::vector<ComponenteServico>& componentes, LinhaItem& linha,
                                         const ContextoComponentes& c, double& percentualtributavel);

}  // namespace fiscal
