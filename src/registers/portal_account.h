#pragma once
// A client's account on the inspection portal Orbelia: the account the
// portal holds for a CNPJ, the portal rows of a new account, the account
// kept in the client's row with its password sealed, the login link of the
// portal's page and the mail that tells the client the login.

#include <QString>
#include <QVariant>
#include <optional>
#include <span>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace security {
struct Direitos;
}

namespace registers {

struct ResultadoGravacao;

// The administrator's rights on the portal, in the portal's column order
// after the user, password, company and region: manager and consult for
// every account, the rest only for a full one. The portal keeps yes as -1,
// no as 0.
struct DireitoPortal {
  const char* coluna;
  bool sempre;
};
std::span<const DireitoPortal> direitosportal();

// The account a company already has on the portal: the first row (by
// company number) whose CNPJ is the client's, in digits or as typed; a null
// column gives an empty text.
struct ContaExistente {
  QString empresa;
  QString usuario;
  QString senha;  // as the portal keeps it, in the clear
};
std::optional<ContaExistente> contaportal(const db::Connection& portal, const QString& cnpj);

// What a new account writes on the portal.
struct ContaPortal {
  QString nome;        // the client's name (the company's name on the portal)
  QString usuario;     // the administrator's user name
  QString senha;       // and password
  QString cnpj;        // the client's CNPJ as typed
  QString cnpjpadrao;  // the installation's default company
  QString email;
  QString cidade;         // the description of the company's first region
  bool restrito = false;  // consult-only rights for the administrator
};

// The company, its administrator and its region 1 (unless the company
// already has one), in one transaction on the portal, under the turn of
// the client's CNPJ: on a failure nothing stays written and the error is
// thrown. Returns the company number the portal database gave; or, when an
// account of the CNPJ stands on the portal (another station created it
// meanwhile), writes nothing and returns that account.
struct ContaCriada {
  qint64 empresa = 0;
  std::optional<ContaExistente> existente;
};
ContaCriada criacontaportal(const db::Connection& portal, const ContaPortal& conta);

// The client's portal password as the client row keeps it (SENHAVELMORA):
// MarcaSenhaPortal and the password sealed with the installation's key.
inline constexpr const char* MarcaSenhaPortal = "$portal1$";
// The password for what goes to the portal: a sealed value opened, an older
// one kept in the clear as it is; one the key cannot open throws
// common::SegredoIlegivel, which tells the user so.
QString abresenhaportal(const QString& guardada);
// The value the row keeps for the password `senha` of a box, the row
// holding `guardada`: an empty password stays empty and a value this
// installation's key opens as it is, as does the row's own value sealed by
// another key; any other password, one that only looks sealed included, is
// sealed. Without the installation's key, a clear password the row holds
// already stays as it is, and any other gives nothing: it cannot be kept.
std::optional<QString> senhaportalguardada(const QString& senha, const QVariant& guardada);

// The client's portal login as its row keeps it, for the portal transfer
// and its notice: the user, the password opened, the company number as
// stored (null while unset) and the consult-only flag. nullopt when the
// client is not stored; common::SegredoIlegivel when its password cannot
// be opened.
struct LoginPortal {
  QString usuario;
  QString senha;
  QVariant empresa;
  bool restrito = true;
};
std::optional<LoginPortal> loginportal(const db::Connection& bnc, const QString& codigo);

// The consult-only flag of the client's row: an unset one counts as
// consult-only.
bool acessorestrito(const QVariant& flag);

// The account into the stored client's row through the register's save
// (the right to alter; no audit row): user, password, company and, when
// given, the consult-only flag. Leaves rs on the row; a client that is not
// stored throws.
struct AcessoCliente {
  QString usuario;
  QString senha;  // as the box holds it: in the clear, or sealed already
  QString empresa;
  std::optional<bool> restrito;
};
ResultadoGravacao gravaacessocliente(const db::Connection& bnc, db::RecordSet& rs, const QString& codigo, const AcessoCliente& a,
                                     const security::Direitos& direitos);

// The portal's login page for the login: the values percent-encoded, in the
// page's key order, "&restrito=1" for a consult-only account.
QString linkportal(const QString& endereco, const QString& senha, const QString& usuario, const QString& empresa, bool restrito);

// The account mail's HTML body (without the html and body elements), the
// values escaped.
QString corpoemailportal(const QString& endereco, const QString& usuario, const QString& senha, const QString& empresa);

}  // namespace registers
