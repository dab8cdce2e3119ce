#pragma once
// The lookup of a domain's preferred mail server, which the mail class asks
// when it has no server set: a DNS query for the domain's MX records, sent
// by UDP to the first DNS server of the machine (or of the installation),
// retried with each parent name inside the machine's own base domain while
// the reply holds no answer. Tests may install a lookup of their own in its
// place.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mail {

// Takes a domain ("" for the machine's own) and gives the host name of its
// preferred mail exchanger, "" when there is none. It may throw: the
// failure's text reaches the holder as a Status.
using ConsultaMX = std::function<QString(const QString& dominio)>;

// Installs a lookup in place of the DNS one; an empty one restores it.
void setConsultamx(ConsultaMX consulta);
// The installed lookup, or else MXQuery.
QString consultamx(const QString& dominio);

struct RegistroMX {
  QString host;
  quint16 preferencia = 0;
};

// The lookup's state, kept for the life of the program.
struct EstadoMX {
  QStringList servidoresdns;  // "host" or "host:port", the first one asked
  QString dominiolocal;
  QString dominiobase;  // the last two labels of dominiolocal
  QString nomeconsultado;
  QList<RegistroMX> listamx;  // the last reply's records, by preference
  QString melhormx;
};
EstadoMX& estadomx();

// Where the DNS servers come from: the list set here (host[:port],
// separated by commas or spaces), else the installation's [dns] servidores,
// else the resolver configuration file (nameserver, domain and search
// lines). Setting either forgets the servers found so far.
void setServidoresdnsinstalacao(const QString& lista);
void setArquivoresolver(const QString& caminho);  // "/etc/resolv.conf" by default
// How long a lookup waits for its reply, in milliseconds (5000 by default).
void setEsperamx(int ms);
// Back to the defaults, with no servers found.
void resetConsultamx();

// Fills servidoresdns, dominiolocal and dominiobase.
void pegaservidoresdns();

// The host name of the domain's best mail server, "" when the lookup ends
// without one. Throws platform::NumberedError 20000 "No DNS entries found,
// MX Query cannot contine.", "No Valid Domain Specified", "Problem sending
// MX query" or "Problem receiving MX query" (also for a reply that does not
// arrive in time or cannot be read).
QString MXQuery(const QString& dominio);

// The name as length-prefixed labels without the final 0 octet; empty when
// a label is empty or longer than 63 octets.
QByteArray codificanomedns(const QString& nome);

// Reads one name of the reply at pos into nome and moves pos past it.
// False for a name running out of the reply, a pointer that does not lead
// backward, more than 16 pointers or a name longer than 255 octets.
bool lenomedns(const QByteArray& resposta, int& pos, QString& nome);

// Walks the answers of a reply (past its question at offset 12), fills
// listamx and melhormx and returns melhormx. Records other than MX are
// passed over by their length. Throws "Problem receiving MX query" for a
// reply that cannot be read.
QString lerespostamx(const QByteArray& resposta, int respostas);

// The host name that reverse lookup gives for a dotted IPv4 address; ""
// when the text is no such address or nothing is found.
QString nomedoendereco(const QString& endereco);

}  // namespace mail
