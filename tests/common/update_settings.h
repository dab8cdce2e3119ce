#pragma once
// Installing an update publisher's key in a program folder, in tests.

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "common/installation.h"
#include "platform/net/update_publisher.h"

// Writes instalacao.ini into the program folder, read-only (as an installer
// leaves it), and loads it.
inline void installSettings(const QString& programFolder, const QByteArray& ini, bool readOnly = true) {
  const QString path = QDir(programFolder).filePath(QString::fromLatin1(common::InstallationFileName));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  Publisher::write(path, ini);
  ::chmod(QFile::encodeName(path).constData(), readOnly ? 0444 : 0664);
  common::carregainstalacao(programFolder);
}
