#pragma once
// The employee register (CADASTRO FUNCIONAL) and each employee's mail
// accounts (Emails rows of party kind 6, their passwords sealed with the
// installation's key). New rows need the save right, changed ones the
// change right.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/row_version.h"
#include "staff/fleet_record.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace staff {

// The party kind of an employee in the shared mail tables.
inline constexpr int TipoFuncionario = 6;

struct Funcionario {
  qint64 CODIGO = 0;  // 0: not stored yet
  QString USUARIO{}, NOME{};
  QDate nascimento{};
  QString CARGO{}, FUNCAO{}, LOTACAO{};
  QDate admissao{};
  QString ENDERECO{}, BAIRRO{}, CIDADE{}, ESTADO{}, TELEFONE{}, CELULAR{}, EMAIL{}, atividades{};
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};

std::optional<Funcionario> lefuncionario(const db::Connection& bnc6, qint64 codigo);
// The first employee of that name.
std::optional<Funcionario> funcionariopornome(const db::Connection& bnc6, const QString& nome);
// The first employee whose code is the text's leading number or whose name
// contains the text.
std::optional<Funcionario> procurafuncionario(const db::Connection& bnc6, const QString& texto);
// An employee code as typed: its leading digits, 0 when there are none.
qint64 codigodigitado(const QString& texto);

struct GravacaoFuncionario {
  Gravacao gravacao = Gravacao::Nada;
  qint64 codigo = 0;
  // The employee the register loaded changed where its user changed it, or
  // was deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the register holds it from then on
};
// Updates the employee of f.CODIGO when it is stored, else adds a new one
// whose code the database assigns, in one transaction. An employee the
// register loaded (`lido`) takes only the columns its user changed since.
GravacaoFuncionario gravafuncionario(const db::Connection& bnc6, const Funcionario& f, const Permissao& p,
                                     const std::optional<db::LoadedRow>& lido = std::nullopt);
bool excluifuncionario(const db::Connection& bnc6, qint64 codigo);

// A mail account of an employee: its address, incoming server and password.
struct ContaEmail {
  QString email{}, pop3{}, senha{};
};
// Adds or rewrites the account of that address; the password is sealed,
// and refused when the installation has no key to seal it. An empty
// password keeps the one a stored account has; only a typed one replaces it.
Gravacao gravacontaemail(const db::Connection& bancmail, qint64 codigo, const ContaEmail& conta, const Permissao& p);
// The account's password opened back ("" for none); common::SegredoIlegivel
// when the installation's key cannot open it.
QString senhadaconta(const db::Connection& bancmail, qint64 codigo, const QString& email);
bool excluicontaemail(const db::Connection& bancmail, qint64 codigo, const QString& email);
// Points the grid at the employee's accounts, without their passwords.
void listacontas(db::DataControl& lista, qint64 codigo);

}  // namespace staff
