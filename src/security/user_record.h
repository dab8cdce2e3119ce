#pragma once
// The users of the system (table SENHAS of catalog SENHAS) and their rights
// rows (controlsenha) apart from the user register and the login: the
// login check and what a login reads of the user, the save and the delete
// of a user, allowed to administrators (and to whoever registers the very
// first user) and never taking away the user logged in or the last
// administrator, and the administrator chooser's update.
//
// Names and passwords match without regard to case; a password is kept as
// its hash (passwords.h), one per name.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/record_set.h"
#include "security/rights_list.h"

namespace db {
class Connection;
}

namespace security {

struct LoggedUser;

struct Usuario {
  QString nome;
  bool administrador = false;
  QString email;
};

int contausuarios();
bool existeadministrador();
// Every user, in order of name; with `pornome` false in the table's order.
std::vector<Usuario> listausuarios(bool pornome = true);
// The same rows (nome, admin, email) by name, for a list on screen.
db::RecordSet abreusuarios();
// The user of that name (blanks around it ignored); nothing when there is none.
std::optional<Usuario> usuariodenome(const QString& nome);
// The user whose name and password these are, blanks around either
// ignored; nothing otherwise. An unknown name is checked against a hash as
// a known one is, so the time of the answer does not tell them apart.
std::optional<Usuario> autentica(const QString& nome, const QString& senha);
// The name belongs to a user with another password.
bool outrasenha(const QString& nome, const QString& senha);
// The address of the first administrator (empty when it has none);
// nothing while there is no administrator.
std::optional<QString> emaildoadministrador();
// The user's permission to change and delete quotes without the release
// password; nothing when the user has no row of it.
std::optional<bool> alteraorcamentos(const QString& nome);
// Makes every user of the address an administrator; for an empty address,
// the user of that name who has none.
void tornaadministrador(const QString& email, const QString& nome);

// Users are saved and deleted by an administrator, or by whoever registers
// the very first user. What counts is the acting user's row as stored now
// (read through `senhas`, the key BANCSENHA), not the flag its login read:
// an administrator deleted or demoted since changes nothing.
bool podealterarusuarios(const db::Connection& senhas, const LoggedUser& quem);

struct GravacaoUsuario {
  QString nome;  // stored trimmed and in upper case
  QString senha;
  QString email;
  bool administrador = false;
  bool alteraorcamentos = false;
};

enum class RecusaUsuario {
  Nenhuma,
  SemDireito,          // not allowed to save or delete users
  SemItens,            // no right ticked in the list
  OutraSenha,          // the name belongs to a user with another password
  UsuarioLogado,       // the user logged in is not deleted
  UnicoAdministrador,  // nor the last administrator
};

// A user's save, its rights' save and its deletion take the user's turn
// (by name) for their transaction and read the user again within it: of
// two stations saving one user at once the later one finds what the first
// one stored, so the user keeps one password row, one permission row and
// one row per right, and a user deleted meanwhile keeps none.

// Saves the user in one transaction: its rights rows are replaced by the
// rows of `lista` that hold a right (the rows whose rights are all false
// leave the list), its permission on quotes is written again, and a user
// not yet stored is added with the hashed password; a stored user keeps
// its address and administrator flag. A refusal writes nothing; a failure
// throws with nothing written.
RecusaUsuario gravausuario(const db::Connection& senhas, const GravacaoUsuario& u, ListaDireitos& lista, const LoggedUser& quem);

// Deletes the user of that name with its rights, its permission on quotes
// and its automatic logins, in one transaction. A refusal deletes nothing.
RecusaUsuario excluiusuario(const db::Connection& senhas, const QString& nome, const LoggedUser& quem);

// The rights rows.
// Every item of ITENS DE SENHA, without rights, in order of item.
std::vector<ItemDireitos> itensdesenha();
// The items of a role preset (one of ITENS DE SENHA's role columns,
// Administrador ... Oficina): those whose role column is true. Throws
// std::invalid_argument for any other name.
std::vector<ItemDireitos> itensdopapel(const QString& papel);
// The user's rights rows.
std::vector<ItemDireitos> direitosdousuario(const QString& usuario);
// Replaces every rights row of the user with the given rows that hold a
// right, in one transaction. Throws with nothing changed.
void gravadireitos(const db::Connection& senhas, const QString& usuario, const std::vector<ItemDireitos>& linhas);
// The working rows stored without a user are dropped.
void apagadireitossemusuario();

// What a login grants: every item rights govern, then the user's own, in
// order of item (null items left out).
QStringList itensgovernados();
QStringList itensdousuario(const QString& nome);
// The tips window is for users whose name holds none of the tips' marks
// (DICAS of mestre5, on bnc6).
bool dicasparausuario(const db::Connection& bnc6, const QString& nome);
// Opens the shared record set rsexibir on the user's help row (EXIBIR of
// mestre5, on bnc2); the help is on without a row, or when its switch is.
bool ajudadousuario(const db::Connection& bnc2, const QString& nome);

}  // namespace security
