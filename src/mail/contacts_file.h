#pragma once
// The workstation's small address book, Contacts.txt in the user's data
// folder: one contact a line, the name, a comma and the address, in the
// system's code page, lines ended by CR LF. A contact is known by its
// address: changing and deleting act on every line holding the address the
// contact had when it was loaded. Each change rewrites the whole file
// through a temporary file that replaces it, so a failed write leaves the
// old file whole. Names and addresses keep at most 250 characters.

#include <QList>
#include <QString>

namespace mail {

inline constexpr int TamanhoCampoContato = 250;

struct Contato {
  QString nome;
  QString email;
};

// The file's path in the user's data folder.
QString arquivocontatos();

// The file's contacts in file order: each line trimmed and cut at its
// commas, the first part the name, the second the address; a blank line
// gives none, a line with no comma a contact with no address. A missing
// file has none.
QList<Contato> lecontatos(const QString& arquivo);

// Every part of the text between commas holds exactly one "@" and at least
// one "."; an empty text passes.
bool EmailValid(const QString& texto);

// Why an added contact was refused, in the order the checks run.
enum class RecusaContato {
  Nenhuma,
  SemNome,        // "Enter Name"
  SemEmail,       // "Enter Email"
  EmailInvalido,  // "Enter Valid E-mail Address"
  JaExiste,       // "This Email Address already exists in the Contact List."
  Gravacao,       // the file could not be written
};

// Appends the trimmed name and address, unless a check refuses them; a
// line holding the address anywhere, in any letter case, refuses it.
RecusaContato adicionacontato(const QString& arquivo, const QString& nome, const QString& email);

// Every line whose address is `carregado` gets the trimmed name and address
// (unchecked). False when the file could not be written.
bool alteracontato(const QString& arquivo, const QString& carregado, const QString& nome, const QString& email);

// Removes every line whose address is `carregado`. False when the file
// could not be written.
bool apagacontato(const QString& arquivo, const QString& carregado);

}  // namespace mail
