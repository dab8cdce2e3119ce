#pragma once
// The program's connection keys: each one's name and its connection in the
// program's set. A key names its default catalog over the one physical
// connection, so every key shares one transaction scope.

#include <QString>

namespace db {
class Connection;
}

namespace common {

namespace chave {
inline const QString BNC = QStringLiteral("BNC");              // mestre1
inline const QString BNC1 = QStringLiteral("BNC1");            // mestre
inline const QString BNC2 = QStringLiteral("BNC2");            // mestre5
inline const QString BNC3 = QStringLiteral("BNC3");            // mestre2, the staging catalog
inline const QString BNC4 = QStringLiteral("BNC4");            // mestre3
inline const QString BNC5 = QStringLiteral("BNC5");            // mestre4
inline const QString BNC6 = QStringLiteral("BNC6");            // mestre5
inline const QString BNC7 = QStringLiteral("BNC7");            // ORCAMENTOS
inline const QString logevento = QStringLiteral("logevento");  // mestre5, the audit log
inline const QString BANCSENHA = QStringLiteral("BANCSENHA");  // SENHAS
inline const QString BANCMAIL = QStringLiteral("BANCMAIL");    // EMAILS
}  // namespace chave

// The key's connection; throws db::err::ConnectionClosed while it is not declared.
const db::Connection& bnc();
const db::Connection& bnc1();
const db::Connection& bnc2();
const db::Connection& bnc3();
const db::Connection& bnc4();
const db::Connection& bnc5();
const db::Connection& bnc6();
const db::Connection& bnc7();
const db::Connection& logevento();
const db::Connection& bancsenha();
const db::Connection& bancmail();

}  // namespace common
