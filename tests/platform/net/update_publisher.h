/*
 * Makes a new signing key pair for each object and uses it to publish a folder: the files are
 * hashed into a manifest text, written beside them with a detached signature over exactly those
 * bytes. The folder's contents must be final before sign runs, since a later change no longer
 * matches the hashes.
 */
#pragma once
// Publishing signed update folders in tests, as scripts/sign-update does.

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "platform/net/update_manifest.h"

class Publisher {
 public:
  Publisher() {
    // sodium_init returns 1 when the library is already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0) abort();
    crypto_sign_keypair(pk_, sk_);
  }
  QString publicKey() const { return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pk_), sizeof pk_).toBase64()); }
  QByteArray signature(const QByteArray& text) const {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.constData()), quint64(text.size()), sk_);
    return QByteArray(reinterpret_cast<const char*>(sig), sizeof sig).toBase64() + '\n';
  }
  static QByteArray hexSha256(const QByteArray& bytes) {
    unsigned char h[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(bytes.constData()), quint64(bytes.size()));
    return QByteArray(reinterpret_cast<const char*>(h), sizeof h).toHex();
  }
  // The manifest of the files of `folder`, signed.
  void sign(const QString& folder) const {
    const QDir d(folder);
    QByteArray text = QByteArray(net::CabecalhoManifesto) + '\n';
    for (const QString& name : d.entryList(QDir::Files, QDir::Name)) {
      // A folder signed before holds these two already; skipping them lets it be signed again
      // without listing its own output.
      if (name == QLatin1String(net::ArquivoManifesto) || name == QLatin1String(net::ArquivoAssinatura)) continue;
      QFile f(d.filePath(name));
      f.open(QIODevice::ReadOnly);
      const QByteArray bytes = f.readAll();
      // A 3-byte a.txt gives its 64 hex digits, then " 3 a.txt".
      text += hexSha256(bytes) + ' ' + QByteArray::number(bytes.size()) + ' ' + name.toLatin1() + '\n';
    }
    write(d.filePath(QString::fromLatin1(net::ArquivoManifesto)), text);
    write(d.filePath(QString::fromLatin1(net::ArquivoAssinatura)), signature(text));
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  }

 private:
  unsigned char pk_[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk_[crypto_sign_SECRETKEYBYTES];
};
