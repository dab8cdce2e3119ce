/*
 * Each accessor looks its key up in db::connections() by the name from namespace chave, at every
 * call. Nothing is kept here between calls, so a key has to be declared in that set before its
 * accessor is first used, not before the program's statics are built.
 */
#include "common/keys.h"

#include "platform/db/connection.h"

namespace common {

const db::Connection& bnc() { return db::connections().get(chave::BNC); }
const db::Connection& bnc1() { return db::connections().get(chave::BNC1); }
const db::Connection& bnc2() { return db::connections().get(chave::BNC2); }
const db::Connection& bnc3() { return db::connections().get(chave::BNC3); }
const db::Connection& bnc4() { return db::connections().get(chave::BNC4); }
const db::Connection& bnc5() { return db::connections().get(chave::BNC5); }
const db::Connection& bnc6() { return db::connections().get(chave::BNC6); }
const db::Connection& bnc7() { return db::connections().get(chave::BNC7); }
const db::Connection& logevento() { return db::connections().get(chave::logevento); }
const db::Connection& bancsenha() { return db::connections().get(chave::BANCSENHA); }
const db::Connection& bancmail() { return db::connections().get(chave::BANCMAIL); }

}  // namespace common
