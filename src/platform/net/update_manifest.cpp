/*
 * Checks a downloaded update folder against a signed list of its files. Manifesto::verifica
 * decodes the key and the signature, verifies the raw bytes of the list and only then parses its
 * lines into items. Manifesto::confere then finds the item of a file and compares its size and
 * SHA-256 with the file on disk. Callers that pass a motivo get a message for the user with each
 * refusal.
 */
#include "platform/net/update_manifest.h"

#include <sodium.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace net {

namespace {

// The function-local static makes sodium_init run a single time, also when two threads get here
// together. Both functions that use libsodium call this first.
void iniciasodium() {
  static const bool pronto = sodium_init() >= 0;
  (void)pronto;
}

void diz(QString* motivo, const QString& texto) {
  if (motivo) *motivo = texto;
}

// The decoded size must be exact because the caller hands libsodium bare pointers, and libsodium
// reads a fixed number of bytes from them.
std::optional<QByteArray> base64(const QByteArray& texto, qsizetype tamanho) {
  const auto r = QByteArray::fromBase64Encoding(texto.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!r || r.decoded.size() != tamanho) return std::nullopt;
  return r.decoded;
}

}  // namespace

bool nomepublicavel(const QString& nome) {
  // Anchored at the very end: "$" would let a final line break through.
  static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._-]+")));
  return nome.size() <= 255 && nome != QLatin1String(".") && nome != QLatin1String("..") && re.match(nome).hasMatch();
}

std::optional<Manifesto> Manifesto::verifica(const QByteArray& texto, const QByteArray& assinatura, const QString& chavepublica,
                                             QString* motivo) {
  iniciasodium();
  const auto chave = base64(chavepublica.toLatin1(), crypto_sign_PUBLICKEYBYTES);
  if (!chave) {
    diz(motivo, QStringLiteral("A chave pública das atualizações da instalação não é válida"));
    return std::nullopt;
  }
  const auto sig = base64(assinatura, crypto_sign_BYTES);
  // The conditions run left to right: the signature pointer is used only after decoding succeeded,
  // and an oversized text is refused before it is hashed. Nothing of the text is parsed before
  // this point.
  if (!sig || texto.size() > TamanhoMaximoManifesto ||
      crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig->constData()),
                                  reinterpret_cast<const unsigned char*>(texto.constData()), quint64(texto.size()),
                                  reinterpret_cast<const unsigned char*>(chave->constData())) != 0) {
    diz(motivo, QStringLiteral("A assinatura do manifesto da atualização não confere"));
    return std::nullopt;
  }
  static const QRegularExpression linha(QStringLiteral("^([0-9a-f]{64}) ([0-9]{1,15}) (\\S+)$"));
  QList<QByteArray> linhas = texto.split('\n');
  // A text that ends in a line break splits into one empty last element, which is dropped. An
  // empty line anywhere else fails the pattern below.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  if (linhas.isEmpty() || linhas.first().trimmed() != CabecalhoManifesto) {
    diz(motivo, QStringLiteral("O manifesto da atualização não tem o formato esperado"));
    return std::nullopt;
  }
  Manifesto m;
  QSet<QString> nomes;
  for (qsizetype i = 1; i < linhas.size(); ++i) {
    // Removing the carriage returns lets a list with CRLF line ends pass the pattern.
    const QString l = QString::fromLatin1(linhas[i]).remove(u'\r');
    const QRegularExpressionMatch x = linha.match(l);
    // Names are compared in lower case since item() ignores case: "A.exe" and "a.exe" in one list
    // would make the lookup ambiguous, so the whole manifest is refused.
    if (!x.hasMatch() || !nomepublicavel(x.captured(3)) || nomes.contains(x.captured(3).toLower())) {
      diz(motivo, QStringLiteral("O manifesto da atualização tem uma linha inválida: %1").arg(l.left(120)));
      return std::nullopt;
    }
    nomes.insert(x.captured(3).toLower());
    // The pattern bounds the conversions: 15 digits fit in a qint64 and 64 hex digits give 32
    // bytes.
    m.itens_.append({x.captured(3), x.captured(2).toLongLong(), QByteArray::fromHex(x.captured(1).toLatin1())});
  }
  return m;
}

const ItemManifesto* Manifesto::item(const QString& nome) const {
  for (const ItemManifesto& i : itens_)
    if (i.nome.compare(nome, Qt::CaseInsensitive) == 0) return &i;
  return nullptr;
}

bool Manifesto::confere(const QString& caminho, const QString& nome, QString* motivo) const {
  const ItemManifesto* i = item(nome);
  if (!i) {
    diz(motivo, QStringLiteral("O arquivo %1 não consta do manifesto assinado da atualização").arg(nome));
    return false;
  }
  // A file of the wrong size is refused without being read. A missing file has size 0 here; if the
  // line also says 0, sha256arquivo fails to open it and the answer is still no.
  const auto hash = QFileInfo(caminho).size() == i->tamanho ? sha256arquivo(caminho) : std::nullopt;
  if (!hash || *hash != i->sha256) {
    diz(motivo, QStringLiteral("O arquivo %1 não confere com o manifesto assinado da atualização").arg(nome));
    return false;
  }
  return true;
}

std::optional<QByteArray> sha256arquivo(const QString& caminho) {
  iniciasodium();
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  crypto_hash_sha256_state st;
  crypto_hash_sha256_init(&st);
  QByteArray bloco(64 * 1024, Qt::Uninitialized);
  for (;;) {
    const qint64 n = f.read(bloco.data(), bloco.size());
    // A read error must not pass for the end of the file, or the hash of a truncated prefix would
    // be returned.
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(bloco.constData()), quint64(n));
  }
  QByteArray out(crypto_hash_sha256_BYTES, Qt::Uninitialized);
  crypto_hash_sha256_final(&st, reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

bool gravavelpor(const QString& caminho, uint uid, const QList<uint>& grupos) {
  struct stat st {};
  if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return true;
  if (st.st_uid == uid && (st.st_mode & S_IWUSR)) return true;
  if (grupos.contains(uint(st.st_gid)) && (st.st_mode & S_IWGRP)) return true;
  return (st.st_mode & S_IWOTH) != 0;
}

}  // namespace net
