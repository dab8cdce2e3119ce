#pragma once
// What the note form hands the NF-e builder and what it gets back.

#include <QString>
#include <optional>
#include <vector>

#include "common/avisos.h"
#include "platform/db/money.h"

namespace fiscal {

// What the note form hands over that the save does not keep.
struct EscolhasNfe {
  int ambiente = 2;     // 1 production, 2 homologation
  QString fusohorario;  // "-03:00"
  QString finalidade;   // the purpose box's entry, "1-NF-e normal;" ...
  // The service boxes of the item step: deductions, other retentions,
  // unconditional and conditional discounts, ISS to retain.
  db::Money deducoes, outrasretencoes, descontoincondicionado, descontocondicionado, issretido;
  QString codigo;  // the code box t(0): the client folder takes its first five characters
  // The installation's NFC-e addresses for the environment in hand (the QR
  // code's and the key look-up's); empty, those of the issuer's state the
  // component knows.
  QString urlqrcodenfce, urlchavenfce;
};

struct GeracaoNfe {
  // 1 when the file was written and the note marked; 0 after an unsaved
  // note or a missing client; none after every other stop.
  std::optional<int> resultado;
  QString chave;
  QString arquivo;    // the XML file's path
  QString documento;  // the document built (empty after a stop)
  // The refusals and failed steps met, in order, for the form to show.
  std::vector<common::Aviso> avisos;
};

}  // namespace fiscal
