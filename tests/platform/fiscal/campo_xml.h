#pragma once
// Reading a group text back in tests: the text of the element at a path
// of local names below the root ("prod/cProd"), or of the root itself for
// an empty path; "(ausente)" when there is no such element, "(inválido)"
// when the text is not a well-formed document.

#include <QString>
#include <QStringList>

#include "platform/xml/document.h"

namespace testnfe {

inline QString campo(const QString& grupo, const QString& caminho = {}) {
  try {
    const xml::Document d = xml::Document::read(grupo.toUtf8());
    xml::Element e = d.root();
    for (const QString& nome : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
      e = e.child(nome.toUtf8().constData());
      if (!e.valid()) return QStringLiteral("(ausente)");
    }
    return e.text();
  } catch (const xml::Refused&) {
    return QStringLiteral("(inválido)");
  }
}

// The element exists at the path.
inline bool tem(const QString& grupo, const QString& caminho) { return campo(grupo, caminho) != QLatin1String("(ausente)"); }

}  // namespace testnfe
