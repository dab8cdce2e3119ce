#pragma once
// The values the liferaft road hands from form to form: the ship and the
// liferaft in hand, the checklist and its invoices. One struct, reset by
// tests through resetEstrada().

#include <QDate>
#include <QString>

#include "security/rights.h"

namespace marine {

struct EstradaBalsa {
  int numeronavio = 0;      // the ship in hand (`numero navio`)
  int numerobalsa = 0;      // the liferaft in hand (`balsa numero`)
  int ordemlista = 0;       // the checklist's number within its ship and liferaft
  int idlista = 0;          // `id` of the checklist loaded last; 0: none yet
  int numeroinvoice = 0;    // the liferaft's own invoice
  int invoicecoletivo = 0;  // the invoice of all liferafts of the ship
  bool invoiceporid = false;
  bool invoicetodasbalsas = false;
  QString clientebalsa;     // the client of the ship's liferafts, taken when the checklist opens
  QString numeroorcamento;  // serial number of the liferaft chosen last
  QDate dataatendimento;    // service date of the checklist opened last
  QDate dataservico;        // service date handed to the liferaft services sheet
};

EstradaBalsa& estrada();
void resetEstrada();

// A save or a deletion the screen's rights allow; otherwise its refusal
// message, and false.
bool podegravar(const security::Direitos& d = security::direitos());
bool podeexcluir(const security::Direitos& d = security::direitos());
// A print the screen's rights allow; otherwise "Você Não tem autorização
// para Imprimir", and false.
bool podeimprimir(const security::Direitos& d = security::direitos());

}  // namespace marine
