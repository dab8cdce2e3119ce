#pragma once
// User passwords are kept as Argon2id hashes, never in the clear. They
// compare without regard to case, so they are hashed in lower case (the
// password boxes lower-case what is typed).

#include <QString>
#include <functional>

namespace security {

QString hashsenha(const QString& senha);
bool conferesenha(const QString& senha, const QString& hash);

// A hash of no password anyone knows, held ready with a user hash's
// settings: what a login checks the typed password against when the name
// is unknown, so that the answer costs the same whether the name exists or
// not, the first time too.
const QString& hashficticio();

// The check conferesenha makes of a typed password against a stored hash
// (libsodium's); a test installs its own to see which hashes a road
// checks, and an empty one puts libsodium's back.
using VerificacaoSenha = std::function<bool(const QString& senha, const QString& hash)>;
void setVerificacaoSenha(VerificacaoSenha v);

}  // namespace security
