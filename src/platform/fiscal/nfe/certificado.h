#pragma once
// A1 certificates: PKCS#12 files opened with their password. The opened
// key stays in memory for the run (Certificados); the password itself is
// neither kept, logged nor shown.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace nfe {

class Certificado {
 public:
  Certificado() = default;
  // Opens a PKCS#12 file. status() 0 when opened, else CertificadoAusente
  // (no such file, or not a PKCS#12 one), SenhaCertificado or
  // CertificadoVencido (at agora), with mensagem().
  static Certificado abre(const QString& arquivo, const QString& senha, const QDateTime& agora);

  bool aberto() const { return dados_ != nullptr; }
  int status() const { return status_; }
  const QString& mensagem() const { return mensagem_; }

  QString assunto() const;    // the subject's common name
  QString emissor() const;    // the issuer's common name
  QDateTime validode() const;
  QDateTime validoate() const;
  // The certificate in DER (for X509Certificate) and PEM, the chain of
  // intermediates in PEM after it, the private key in PEM (for the TLS
  // client side, kept in memory only).
  QByteArray certificadoder() const;
  QByteArray certificadopem() const;
  QByteArray chavepem() const;

  // The OpenSSL objects, for the signing and the transport.
  struct Dados;
  const Dados* dados() const { return dados_.get(); }

 private:
  std::shared_ptr<Dados> dados_;
  int status_ = 0;
  QString mensagem_;
};

// The certificates opened in this run, by their file's absolute path.
class Certificados {
 public:
  static Certificados& daexecucao();
  void guarda(const QString& arquivo, const Certificado& c);
  // The opened certificate of that file, if any.
  std::optional<Certificado> aberto(const QString& arquivo) const;
  void esquece(const QString& arquivo);
  void esquecetodos();
};

}  // namespace nfe
