#pragma once
// Which edition of the national NFS-e layout each environment of the
// national issuer takes from which day, as the national portal's notes
// published it; the DPS and the event requests are built to the edition
// of their environment on their day. Every edition keeps the version
// attribute 1.01: what tells them apart is the day and the environment.

#include <QDate>
#include <vector>

#include "common/issuing_company.h"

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

struct VigenciaNacional {
  common::NfseDestino ambiente;  // NacionalProducao or NacionalRestrita
  QDate desde;
  EdicaoNacional edicao;
  const char* fonte;  // the note that set the day
};

// The schedule, by environment and day.
const std::vector<VigenciaNacional>& vigenciasnacionais();

// The edition the environment takes on that day (the earliest one before
// the schedule starts).
EdicaoNacional edicaonacional(common::NfseDestino ambiente, const QDate& dia);

// From that day on a DPS without the IBS/CBS group is refused by the
// issuer (the end of the 2026 tolerance, the Simples Nacional included).
QDate ibscbsobrigatoriodesde();

}  // namespace fiscal
