#pragma once
// Which edition of the national NFS-e layout each environment of the
// national issuer takes from which day, as the installation's settings
// hold it (the days the national portal's notes published, moved by the
// user when a notice moves them); the DPS and the event requests are
// built to the edition of their environment on their day. Every edition
// keeps the version attribute 1.01: what tells them apart is the day and
// the environment.

#include <QDate>
#include <QString>
#include <optional>

#include "common/issuing_company.h"

namespace db {
class Connection;
}

namespace fiscal {

enum class EdicaoNacional {
  // The restricted environment's first reform edition: the event request
  // carries nPedRegEvento and an Id of 62 characters.
  Rtc2025,
  // The reform layout of production (and of the restricted environment
  // from the PIS/COFINS note): the event request without nPedRegEvento,
  // its Id of 59 characters.
  Reforma2026,
  // The IBS/CBS rework: finNFSe and indDest at the root of infDPS, the
  // service description last in cServ, CST and cClassTrib straight in
  // IBSCBS/valores/trib, cIndOp optional.
  Revisao2026,
};

// The edition an environment takes from a day, as the installation's
// settings hold it (company/nfse_editions_record.h): the days the
// national portal's notices published, each beside its notice, moved by
// the user when a notice moves them.
struct VigenciaNacional {
  common::NfseDestino ambiente;  // NacionalProducao or NacionalRestrita
  QDate desde;
  EdicaoNacional edicao;
  QString fonte;  // the notice that set the day
};

// The row the environment takes on that day (the earliest one before the
// schedule starts); none when the settings hold no row of it.
std::optional<VigenciaNacional> vigencianacional(const db::Connection& bancsenha, common::NfseDestino ambiente, const QDate& dia);

// The edition the environment takes on that day.
EdicaoNacional edicaonacional(const db::Connection& bancsenha, common::NfseDestino ambiente, const QDate& dia);

// The edition as the user reads it.
QString nomedaedicao(EdicaoNacional edicao);

// What a DPS refused for its layout adds to the issuer's words: the
// edition it was built to, from which day, and where that day is moved.
QString edicaodarecusa(const db::Connection& bancsenha, common::NfseDestino ambiente, const QDate& dia);

// From that day on a DPS without the IBS/CBS group is refused by the
// issuer (the end of the 2026 tolerance, the Simples Nacional included).
QDate ibscbsobrigatoriodesde();

}  // namespace fiscal
