#pragma once
// The installation's update key and the signed manifests it vouches for
// (platform/net/update_manifest.h holds their format and checks).

#include <QString>
#include <optional>

#include "platform/net/update_manifest.h"

namespace common {

// The installation's update key, when it can be trusted: instalacao.ini in
// `pastaprograma` must not be writable by the user running the program.
// (Its folder may be: Pemvira writes the program there, and whoever can
// replace the programs needs no key.) Empty, with the reason, otherwise.
QString chaveatualizacao(const QString& pastaprograma, QString* motivo = nullptr);

// Reads and verifies the manifest kept in `pasta` with the trusted key.
std::optional<net::Manifesto> manifestolocal(const QString& pasta, const QString& pastaprograma, QString* motivo = nullptr);

// Verifies the file at `arquivo` (the copy about to be used) as the file
// `nome` of the manifest kept in `pasta`.
bool verificaarquivobaixado(const QString& arquivo, const QString& nome, const QString& pasta, const QString& pastaprograma,
                            QString* motivo = nullptr);

}  // namespace common
