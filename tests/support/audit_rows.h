#pragma once
// The audit rows a test reads back: the actions written with a form text,
// in the order they were written.

#include <QString>
#include <QStringList>

namespace testsupport {

QStringList acoesauditadas(const QString& formulario);

}  // namespace testsupport
