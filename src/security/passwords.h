#pragma once
// User passwords are kept as Argon2id hashes, never in the clear. The
// original compared them without regard to case, so they are hashed in
// lower case (its password boxes lower-cased what was typed).

#include <QString>

namespace security {

QString hashsenha(const QString& senha);
bool conferesenha(const QString& senha, const QString& hash);

}  // namespace security
