#pragma once
// The seam to the lookup of a domain's preferred mail server, which the
// mail class asks when it has no server set. Until a lookup is installed
// none is found; tests install a fake.

#include <QString>
#include <functional>

namespace mail {

// Takes a domain ("" for the machine's own) and gives the host name of its
// preferred mail exchanger, "" when there is none. It may throw: the
// failure's text reaches the holder as a Status.
using ConsultaMX = std::function<QString(const QString& dominio)>;

// Installs the lookup; an empty one restores the default.
void setConsultamx(ConsultaMX consulta);
QString consultamx(const QString& dominio);

}  // namespace mail
