/*
 * Checks the S/MIME signature of a stored message with OpenSSL and returns a notice to show, or
 * nothing. Nothing is returned for a signature that verifies, but also for an unsigned, unreadable
 * or oversized file, so it does not prove a signature.
 */
#include "mail/smime.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>

#include <QFile>
#include <memory>

#include "mail/caixa_postal.h"
#include "mail/leitura_record.h"

namespace mail {
namespace {

// OpenSSL's account of the last failure, its queue emptied.
QString erroopenssl() {
  QString texto;
  // Errors come oldest first; the first is kept and the rest are read only to empty the queue.
  while (const unsigned long e = ERR_get_error()) {
    char linha[256];
    ERR_error_string_n(e, linha, sizeof linha);
    if (texto.isEmpty()) texto = QString::fromLatin1(linha);
  }
  return texto;
}

}  // namespace

std::optional<QString> verificasmime(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly) || f.size() > MaxMensagem) return std::nullopt;
  const QByteArray bruto = f.readAll();
  const QByteArray tipo = cabecalho(bruto, "Content-Type").toLower();
  const bool pkcs7 = tipo.startsWith("application/pkcs7-mime") || tipo.startsWith("application/x-pkcs7-mime");
  // Signed mail comes with the signature as a separate part or with the content wrapped inside it;
  // a pkcs7 type without "signed-data" is reported as encrypted.
  const bool assinada =
      (tipo.startsWith("multipart/signed") && tipo.contains("pkcs7-signature")) || (pkcs7 && tipo.contains("signed-data"));
  if (pkcs7 && !assinada)
    return QStringLiteral("A mensagem está criptografada (S/MIME) e não há certificado para decifrá-la: ela é mostrada como foi recebida.");
  if (!assinada) return std::nullopt;

  // Drops errors left by earlier OpenSSL calls, which erroopenssl would otherwise report as the
  // cause.
  ERR_clear_error();
  const std::unique_ptr<BIO, decltype(&BIO_free)> entrada(BIO_new_mem_buf(bruto.constData(), int(bruto.size())), BIO_free);
  // Set only when the signature is a separate part; it stays null when the content is inside, and
  // BIO_free accepts null.
  BIO* conteudo = nullptr;
  const std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> cms(SMIME_read_CMS(entrada.get(), &conteudo),
                                                                               CMS_ContentInfo_free);
  const std::unique_ptr<BIO, decltype(&BIO_free)> destacado(conteudo, BIO_free);
  if (!cms) return QStringLiteral("A assinatura da mensagem não pôde ser lida: ") + erroopenssl();
  const std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> autoridades(X509_STORE_new(), X509_STORE_free);
  X509_STORE_set_default_paths(autoridades.get());
  const std::unique_ptr<BIO, decltype(&BIO_free)> nada(BIO_new(BIO_s_null()), BIO_free);
  // The signer's certificate is taken from the message itself and must chain to an authority in
  // OpenSSL's default paths. The content read goes to the null BIO, as only the verdict is wanted.
  if (CMS_verify(cms.get(), nullptr, autoridades.get(), destacado.get(), nada.get(), CMS_BINARY) != 1)
    return QStringLiteral("A assinatura da mensagem não confere: ") + erroopenssl();
  return std::nullopt;
}

}  // namespace mail
