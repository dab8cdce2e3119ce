#pragma once
// What went wrong with a file, in the user's words: Qt's and the system's
// own texts are English and are never shown.

#include <QFileDevice>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace platform {

// The failure of the file's last operation, as a sentence without the
// file's name (the caller names it where its message does).
inline QString fileErrorText(QFileDevice::FileError error, const QString& fileName = {}) {
  switch (error) {
    case QFileDevice::NoError:
      return QStringLiteral("nenhum erro");
    case QFileDevice::ReadError:
      return QStringLiteral("o arquivo não pôde ser lido");
    case QFileDevice::WriteError:
      return QStringLiteral("o arquivo não pôde ser gravado (o disco pode estar cheio ou protegido)");
    case QFileDevice::OpenError:
      if (!fileName.isEmpty() && !QFileInfo::exists(fileName)) {
        const QFileInfo info(fileName);
        if (!info.absoluteDir().exists()) return QStringLiteral("a pasta do arquivo não existe");
        return QStringLiteral("o arquivo não existe ou não pôde ser criado");
      }
      return QStringLiteral("o arquivo não pôde ser aberto (pode estar em uso ou sem permissão de acesso)");
    case QFileDevice::PermissionsError:
      return QStringLiteral("sem permissão de acesso ao arquivo");
    case QFileDevice::ResourceError:
      return QStringLiteral("faltou espaço no disco ou outro recurso do sistema");
    case QFileDevice::AbortError:
      return QStringLiteral("a operação com o arquivo foi interrompida");
    case QFileDevice::TimeOutError:
      return QStringLiteral("o tempo para a operação com o arquivo esgotou");
    case QFileDevice::RemoveError:
      return QStringLiteral("o arquivo não pôde ser excluído");
    case QFileDevice::RenameError:
      return QStringLiteral("o arquivo não pôde ser renomeado ou substituído");
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
      return QStringLiteral("o arquivo não pôde ser posicionado ou redimensionado");
    case QFileDevice::CopyError:
      return QStringLiteral("o arquivo não pôde ser copiado");
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
      break;
  }
  return QStringLiteral("erro de acesso ao arquivo");
}

inline QString fileErrorText(const QFileDevice& file) { return fileErrorText(file.error(), file.fileName()); }

}  // namespace platform
