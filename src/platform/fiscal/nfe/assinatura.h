#pragma once
// The enveloped XML-DSig signature of an NF-e, an event or an
// invalidation: inclusive C14N, RSA-SHA1 and SHA-1, the reference to the
// Id of the element signed (infNFe, infEvento, infInut), the signer's
// certificate in X509Certificate; the Signature is the last child of that
// element's parent.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace nfe {

class Certificado;

struct Assinado {
  int status = 0;       // 0 signed, else XmlMalFormado or AssinaturaFalhou (transmissao.h)
  QString mensagem;
  QByteArray xml;       // the signed document, UTF-8, without an XML declaration
};

// Signs the first element named elemento (local name) of the UTF-8
// document xml. A Signature already there is replaced.
Assinado assina(const QByteArray& xml, const char* elemento, const Certificado& certificado);

// Whether the first element named elemento (local name) of the UTF-8
// document carries the enveloped signature of its signer: a Signature
// beside it whose one reference is "#" + its Id, the digest and the
// signature value right under the certificate in X509Certificate, and that
// certificate chained to one of the roots kept in raizes (each a folder
// of .pem, .crt or .cer files, or one such file: the self-signed
// certificates in them are the roots, the others intermediates a chain may
// pass through, as may the certificates the signature carries beside the
// signer's). The chain is judged at momento (the moment the authority
// says it signed) when given, else without regard to validity. Empty when
// all holds; else the reason, in Portuguese.
QString verificaassinatura(const QByteArray& xml, const char* elemento, const QStringList& raizes, const QDateTime& momento = {});

}  // namespace nfe
