#pragma once
// The issuing company in hand and the installation's default company, as
// the start-up and the company chooser load them; money and fiscal work
// read them everywhere.

#include <QString>
#include <optional>

#include "platform/db/sql_condition.h"

namespace common {

// Where a company's service notes go: the city's own web service, or the
// national NFS-e issuer in production or in its restricted test
// environment. Stored as 0, 1 and 2 in EMPRESA's [nfse nacional].
enum class NfseDestino : qint16 { Prefeitura = 0, NacionalProducao = 1, NacionalRestrita = 2 };

// The company's choice as stored (a null column or a value out of range:
// none), or else the law's default: a company of the Simples Nacional
// (crt 1 or 2, or the MEI's 4) issues through the national issuer, in its
// restricted test environment until production is chosen (the note form's
// environment decides it at the send), any other through its city.
NfseDestino destinonfse(const std::optional<qint64>& gravado, int crt);

struct IssuingCompany {
  QString cnpjpadrao;   // CGC of the default company
  QString cnpjempresa;  // CGC of the company in hand
  qint16 numeroempresas = 0;
  // CGC of the first company (common::primeiraempresa): the rows stored
  // while the installation had one company carry none, and are its.
  QString cnpjprimeira;

  QString nomeempresa;
  qint64 idempresa = 0;
  QString cidadeempresa;
  QString estadoempresa;
  QString ufempresa;
  QString telefoneempresa;
  QString emailempresa;
  QString imunicempresa;
  QString servidorsmtp;
  QString usuariosmtp;
  QString senhasmtp;  // never logged or shown
  QString crtempresa;
  bool empresaepp = false;
  QString regimeprefeitura;
  QString incentivocultural;
  double aliquotaiss = 0;
  QString idtokennfce;
  QString cscnfce;

  // The issuer of fiscal documents.
  QString cidadeemitente;
  QString enderecoemitente;
  QString numeroemitente;
  QString imunicemitente;
  QString codmunicipioemitente;
  qint16 provedornfse = 0;  // service-invoice layout of the municipality
  NfseDestino destinonfse = NfseDestino::Prefeitura;  // where its service notes go
  QString codsiafi;
  QString nomepreenchido;

  // The filter money and fiscal statements append: the company in hand's
  // CNPJ, always bound, a row without one counting as the first company's
  // (common::daempresa).
  db::SqlCondition filtrocnpj() const;
  // The company filter while the installation keeps more than one company,
  // else none.
  db::SqlCondition filtrovarias() const { return numeroempresas > 1 ? filtrocnpj() : db::SqlCondition{}; }

  // Set by the company chooser with the rest of the company in hand.
  QString enderecoempresa;
  QString numeroempresa;
  // The main menu's company question chose the company in hand: the forms
  // it opens restrict their rows to it (filtrocnpjmenu); emptied by the
  // items that start without a filter.
  bool filtrocnpjativo = false;
  db::SqlCondition filtrocnpjmenu() const { return filtrocnpjativo ? filtrocnpj() : db::SqlCondition{}; }
};

IssuingCompany& empresa();
void resetEmpresa();

}  // namespace common
