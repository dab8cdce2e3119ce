#pragma once
// The online slips' page and the company in hand as the slips carry it,
// shared by every screen that sends slips to the central service.

#include <QString>

#include "finance/online_slips_record.h"

namespace finance {

// The company in hand and the settings' late-payment rates.
EmpresaBoleto empresaboleto();

// Keeps the page's address in caminhoarquivo and textoaux and shows the
// page window `brow` modally, prepared for printing slips: its extraction
// button hidden, its caption "Imprimir Boletos", its print, mail and close
// frame in front. Nothing opens when no area registered the window.
void abrepaginaboletos(const QString& endereco);

}  // namespace finance
