#pragma once
// The pickers: each opens another area's picking form modally by name,
// waits until it closes and hands back its choice, which the form leaves in
// the shared choices (codigoescolhido, codigorapida, enderecosemail).

#include <QString>
#include <QVariant>

class QWidget;

namespace common {

// The cost centre chosen in "selcusto", or "." when none was.
QString escolhecusto();

// The code the quick search "rapida" found, or "." when it found none.
QString pesquisarapida(QWidget* campo = nullptr);

// The product or service chosen in "selcpro" from the list opcaoform
// names, or "" when none was; never fails.
QString escolheproduto(QWidget* campo = nullptr);

// The addresses ticked in "EmailForm" for the party with this code (of the
// kind in opcaoform), joined by ";", or "".
QString pegaemails(const QVariant& codigo);

// Shows the register of sources "fontes"; true once it is closed.
bool escolhefonte();

// Asks for the issuing company in "pegecnpj": true when one was chosen
// with Ok, which made it the company in hand as a whole. A cancelled or
// closed chooser leaves no company in hand (`cnpjempresa` empty, whatever
// the chooser loaded meanwhile undone) and answers false.
bool escolheempresa();

}  // namespace common
