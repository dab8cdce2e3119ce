#pragma once
// The authority's rules over a built NF-e or NFC-e, our own reading of
// them, applied rule by rule before the note goes: the totals (W16-10,
// rejection 610), each item's ICMS and the note's (528, 531, 532), the
// billing (851), the payments (865, 866, 869), each
// item's value and the note's with the new taxes (VB01-10, W60-10 with
// 1094), the interstate sharing of each item (NA15-10, NA17-10) and the
// IBS and CBS groups of a sale (1020-1091, 1115-1150), and the groups by
// the issuer's regime with the Simples' own (1275-1284). Each broken rule
// comes back with its code and its words; a document that breaks none
// comes back with none.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "company/tax_reform_record.h"

namespace fiscal {

// What the rules need beside the document: the law of its date.
struct LeiDaNota {
  std::optional<company::PeriodoIbsCbs> aliquotas;  // the IBS and CBS rates of the date (none: no groups)
  bool tributosnoproduto = false;                   // each line's value holds its IBS and CBS (valorbrutodalinha)
  std::optional<company::PeriodoSimples> simples;   // the issuer's effective rates inside the Simples, from its day
};

struct RegraQuebrada {
  QString regra;  // the authority's code: "610", "851", "NA15-10", ...
  QString texto;  // what is wrong, in words
};

std::vector<RegraQuebrada> regrasquebradas(const QByteArray& documento, const LeiDaNota& lei);

// The refusal of a note that breaks rules, in words: one line a rule, then
// what to change on the note form to mend them, once each.
QString recusapelasregras(const std::vector<RegraQuebrada>& quebradas);

}  // namespace fiscal
