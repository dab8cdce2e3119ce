#pragma once
// The OpenSSL objects of an opened A1 certificate, for the signature and
// the transport inside the NF-e layer only.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "platform/fiscal/nfe/certificado.h"

namespace nfe {

struct Certificado::Dados {
  EVP_PKEY* chave = nullptr;
  X509* certificado = nullptr;
  STACK_OF(X509) * cadeia = nullptr;
  Dados() = default;
  Dados(const Dados&) = delete;
  Dados& operator=(const Dados&) = delete;
  ~Dados() {
    EVP_PKEY_free(chave);
    X509_free(certificado);
    sk_X509_pop_free(cadeia, X509_free);
  }
};

}  // namespace nfe
