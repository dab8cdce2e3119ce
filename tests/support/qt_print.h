/*
 * Lets GoogleTest print Qt values; the overloads stand in the global namespace, beside Qt's types,
 * where argument-dependent lookup finds them.
 */
#pragma once
// Readable Qt values in test failure messages.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }
// The type name tells equal texts apart: int(1) against QString(1).
inline void PrintTo(const QVariant& v, std::ostream* os) {
  *os << v.metaType().name() << '(' << v.toString().toStdString() << ')';
}
