#pragma once
// The amounts of a note's item line apart from the note form: the unit
// price after the line's discount and the global one, the line total, the
// ICMS, ICMS-ST and IPI of the line and the approximate tax of its NCM.
//
// Each amount is computed exactly from the values it is given and rounded
// once, where it is written: in the note's money format (to its decimals,
// half away from zero, as the format shows it), to cents half to even (the
// IPI amount and the approximate tax), or to the ten-thousandth half to
// even (the amounts kept as plain numbers). A later step is given the
// rounded value, as the boxes read it back, so a line computed here is to
// the cent what the note shows, and the note's totals are the sums of
// these values. Rates and percentages are numbers as typed; so is a
// quantity, which counts to four decimals (a tie to even) in the line's
// value, its total and its ICMS base, and in full elsewhere. An amount out
// of the range of Money throws db::MoneyError.

#include <optional>

#include "fiscal/note_record.h"
#include "platform/db/money.h"

namespace fiscal {

// --- The unit price -------------------------------------------------------------------

// The value less a discount in percent, in the money format of `decimais`:
// the line's discount on the price before it, and a service's global
// discount on its price.
db::Money descontado(db::Money valor, double desconto, int decimais);

// The line discount in percent that `preco` gives against the price before
// the line's discounts (`original`, above zero): of the material's taxable
// percentage when it has one, of 100 otherwise. Not rounded.
double descontodopreco(db::Money preco, db::Money original, std::optional<double> tributavel);

// --- The line's value -----------------------------------------------------------------

// The price times the quantity, plus the IPI amount the line carries, in
// the money format.
db::Money totaldalinha(double quantidade, db::Money preco, db::Money ipi, int decimais);

// The approximate tax of the line's NCM: the percentage of the price times
// the quantity, to cents.
db::Money impostoaproximado(double quantidade, db::Money preco, double percentual);

// --- ICMS -------------------------------------------------------------------------------

// The base: the taxable part of the price times the quantity, in the money
// format.
db::Money baseicms(double quantidade, db::Money preco, double percentualtributavel, int decimais);
// With a global discount the base is taken in two steps, each in the money
// format: the price times the quantity less the discount, then the taxable
// part of that.
db::Money valorcomdesconto(double quantidade, db::Money preco, double descontoglobal, int decimais);
db::Money parcelatributavel(db::Money valor, double percentualtributavel, int decimais);
// The amount: the rate on the base, in the money format.
db::Money icmsdabase(double aliquota, db::Money base, int decimais);

// --- ICMS-ST ----------------------------------------------------------------------------

// The base: the price raised by the state's margin, times the quantity, in
// the money format.
db::Money baseicmsst(double quantidade, db::Money preco, double fatoricmsst, int decimais);
// The amount: the rate on the base less the state's credit on the price
// times the quantity, to the ten-thousandth.
db::Money icmsstdabase(double aliquota, db::Money base, double quantidade, db::Money preco, double creditoicms);

// --- IPI --------------------------------------------------------------------------------

// The base is the price times the quantity, in the money format; the
// amount is the rate on the base, to cents.
db::Money baseipi(double quantidade, db::Money preco, int decimais);
db::Money ipidabase(double aliquota, db::Money base);
// The same as the item code fills them in from the material: both to the
// ten-thousandth.
db::Money baseipipleno(double quantidade, db::Money preco);
db::Money ipidabasepleno(double aliquota, db::Money base);

// --- The item routine's figures ------------------------------------------------------------

// The item routine takes the price times the quantity in full and rounds
// each figure to cents, a tie to even.

// The price times the quantity, to cents.
db::Money valoremcentavos(double quantidade, db::Money preco);
// A percentage of an amount, to cents.
db::Money porcentoemcentavos(double percentual, db::Money valor);
// A percentage of the price times the quantity, to cents.
db::Money porcentodalinha(double percentual, double quantidade, db::Money preco);
// The ICMS base of the line: the price times the quantity less the global
// discount (itself to cents) when there is one, and of that the taxable
// part, to cents.
db::Money basedoitem(double quantidade, db::Money preco, double descontoglobal, double percentualtributavel);

// --- A whole line -------------------------------------------------------------------------

// The values a line is priced from, as the line holds them.
struct EntradaItem {
  bool material = true;       // false: a service, an extra service or a free item
  bool complementar = false;  // a complementary NF-e, whose amounts are typed
  double quantidade = 0;
  db::Money preco;            // the unit price as it stands
  db::Money original;         // the price before the line's discounts; 0 for none yet
  double desconto = 0;        // the line's discount, percent
  double descontoglobal = 0;  // the note's global discount the line carries, percent
  double aliquotaicms = 0;
  double aliquotaipi = 0;
  db::Money valoripi;     // the IPI amount the line holds, which its total keeps when no rate computes one
  double impostoncm = 0;  // the approximate tax of the NCM, percent
  // The material is subject to ICMS-ST (`tributavel em1`; null as the row may have it).
  std::optional<bool> substituicao;
};

struct BaseValor {
  db::Money base;
  db::Money valor;
};

// Every amount of the line; nothing where the line keeps what it holds.
struct ValoresItem {
  db::Money original;  // the price the line's discount is taken from, which the line keeps
  db::Money unitario;
  db::Money total;
  std::optional<db::Money> impostoncm;  // a material whose NCM bears no tax keeps its amount
  std::optional<BaseValor> ipi;         // a material with an IPI rate above zero
  std::optional<BaseValor> icms;        // a material: zero without a rate above zero
  std::optional<double> aliquotast;     // a material subject to ICMS-ST: the state's rate
  std::optional<BaseValor> icmsst;      // ... when that rate is above zero
};

// The line as the discount box prices it. A material: the unit price is
// the price before the line's discount (the price itself when there is
// none) less that discount; the global discount lowers the ICMS base, taken
// on the taxable part; the total includes the IPI amount. A service: the
// global discount lowers the unit price too, and there is no ICMS, IPI or
// ICMS-ST. A complementary NF-e: the price as it stands, which is also its
// total; nothing else is computed.
ValoresItem calculaitem(const EntradaItem& e, const AliquotasNota& a);

}  // namespace fiscal
