#pragma once
// The DPS (the service statement the national NFS-e issuer turns into an
// NFS-e, layout 1.01, namespace http://www.sped.fazenda.gov.br/nfse) of a
// saved service note, in the edition its environment takes on its day
// (edicao_nacional.h): the provider (the company in hand), the taker (the
// note's client, when it has a CPF or CNPJ), the service (the note's lines:
// the national tax code from their list item, their descriptions), the
// amounts, the ISS and its withholding, the federal withholdings, and the
// IBS/CBS classification of the note's nature. Built from the tables the
// note's save wrote; the document comes back unsigned, or a refusal the
// caller shows that names what is missing and where it is typed.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/issuing_company.h"

namespace db {
class Connection;
}

namespace fiscal {

inline constexpr char EspacoNfseNacional[] = "http://www.sped.fazenda.gov.br/nfse";

// The DPS's identifier: "DPS", the issuing municipality (7), the kind of
// federal registration (1 CPF, 2 CNPJ), the registration (14, a CPF with
// zeros on the left), the series (5) and the number (15), digits with
// zeros on the left. Empty when a part does not fit.
QString iddps(const QString& municipio, const QString& inscricao, const QString& serie, qint64 numero);

struct EntradaDps {
  QString nota;  // the note's number
  common::NfseDestino destino = common::NfseDestino::NacionalProducao;
  QDateTime emissao;  // the moment of the DPS, with its offset from UTC
  QString serie;      // the DPS's series and number, fixed before the first send
  qint64 numero = 0;
};

struct DpsMontada {
  QString id;
  QByteArray xml;  // UTF-8, no declaration, unsigned
  QString recusa;  // why no DPS was built (in Portuguese); empty when built
  bool montada() const { return recusa.isEmpty(); }
};

// The DPS of the saved service note of the company in hand.
DpsMontada montadps(const db::Connection& bnc, const EntradaDps& e);

// The digits of a text, in order.
QString digitosde(const QString& s);
// A moment as the national layout writes it: 2027-01-03T10:00:00-03:00.
QString datahoranacional(const QDateTime& d);

// The series of the note's DPS: its NFS-e series when that is one of the
// series a sender's own application may use (1 to 49999), else "1".
QString seriedps(const QString& serienfse);

}  // namespace fiscal
