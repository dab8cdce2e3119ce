#pragma once
// The online slips' page and the company in hand as the slips carry it,
// shared by every screen that sends slips to the central service.

#include <QString>
#include <vector>

#include "common/avisos.h"

#include "finance/online_slips_record.h"

namespace finance {

// The company in hand and the settings' late-payment rates.
EmpresaBoleto empresaboleto();

// Keeps the page's address in caminhoarquivo and textoaux and shows the
// page window `brow` modally, prepared for printing slips: its extraction
// button hidden, its caption "Imprimir Boletos", its print, mail and close
// frame in front. Nothing opens when no area registered the window.
void abrepaginaboletos(const QString& endereco);

// A saved note's slips registered on the slip service (registraboletos)
// under the busy pointer. `filtro` is the fiscal company filter of the
// note and the banks. Nothing happens while the installation has no
// central server. Shows nothing: when the slips could not be registered
// (the service then shows none of them anew) the stop's or failure's
// notice is returned for the caller to show; none when they were.
std::vector<common::Aviso> registraboletosdanota(const QString& nota, const NotaBoletos& tipo, const db::SqlCondition& filtro);

}  // namespace finance
