/*
 * Decides whether the installation's update key may be used and checks update files with it. Each
 * step needs the one before: the file check needs a manifest, the manifest needs a key, and the
 * first failure ends the chain. Callers who pass no motivo learn only that it failed.
 */
#include "common/update_key.h"

#include <unistd.h>

#include <QDir>
#include <QFile>

#include "common/installation.h"

namespace common {

namespace {

// The whole of a small file, nullopt when missing, unreadable or too large.
std::optional<QByteArray> lepequeno(const QString& caminho, qint64 limite) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly) || f.size() > limite) return std::nullopt;
  // Reading one byte past the limit catches a file that grew after the size check: with a limit of
  // 100, 101 bytes read means refusal.
  QByteArray b = f.read(limite + 1);
  if (b.size() > limite) return std::nullopt;
  return b;
}

}  // namespace

QString chaveatualizacao(const QString& pastaprograma, QString* motivo) {
  const QString chave = instalacao().chaveatualizacao;
  if (chave.isEmpty()) {
    if (motivo)
      *motivo = QStringLiteral("A instalação não tem a chave pública das atualizações (instalacao.ini, [atualizacao] chave)");
    return {};
  }
  // getgroups need not include the effective group, so it is put in first.
  QList<uint> grupos{uint(getegid())};
  gid_t lista[256];
  const int n = getgroups(256, lista);
  for (int i = 0; i < n; ++i) grupos << uint(lista[i]);
  const QString ini = QDir(pastaprograma).filePath(QString::fromLatin1(InstallationFileName));
  // An empty folder would make ini relative to the working directory, so it is refused before the
  // file is looked at.
  if (pastaprograma.isEmpty() || net::gravavelpor(ini, uint(geteuid()), grupos)) {
    if (motivo)
      *motivo = QStringLiteral(
                    "A chave das atualizações só é aceita de um instalacao.ini que o usuário do programa não pode "
                    "alterar (%1)")
                    .arg(ini);
    return {};
  }
  return chave;
}

std::optional<net::Manifesto> manifestolocal(const QString& pasta, const QString& pastaprograma, QString* motivo) {
  const QString chave = chaveatualizacao(pastaprograma, motivo);
  if (chave.isEmpty()) return std::nullopt;
  const auto texto = lepequeno(QDir(pasta).filePath(QString::fromLatin1(net::ArquivoManifesto)), net::TamanhoMaximoManifesto);
  const auto assinatura =
      lepequeno(QDir(pasta).filePath(QString::fromLatin1(net::ArquivoAssinatura)), net::TamanhoMaximoAssinatura);
  // A file that is too large or unreadable gives the same reason as a missing one.
  if (!texto || !assinatura) {
    if (motivo) *motivo = QStringLiteral("O manifesto assinado da atualização não está em %1").arg(pasta);
    return std::nullopt;
  }
  return net::Manifesto::verifica(*texto, *assinatura, chave, motivo);
}

bool verificaarquivobaixado(const QString& arquivo, const QString& nome, const QString& pasta, const QString& pastaprograma,
                            QString* motivo) {
  const auto m = manifestolocal(pasta, pastaprograma, motivo);
  // Without a manifest confere is not called, and motivo keeps the reason from the earlier step.
  return m && m->confere(arquivo, nome, motivo);
}

}  // namespace common
