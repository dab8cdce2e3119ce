#pragma once
// User passwords are kept as Argon2id hashes, never in the clear. They
// compare without regard to case, so they are hashed in lower case (the
// password boxes lower-case what is typed).

#include <QString>

namespace security {

QString hashsenha(const QString& senha);
bool conferesenha(const QString& senha, const QString& hash);

}  // namespace security
