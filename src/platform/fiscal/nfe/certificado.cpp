/*
 * Turns a password-protected PKCS#12 file into OpenSSL objects and hands out what the signature
 * and the TLS client need from them: names, validity dates, DER and PEM. Opening comes first; a
 * Certificado without its Dados answers every reading call with an empty value. Copies of a
 * Certificado share one Dados through a shared pointer, so the key is freed when the last copy
 * goes. Opened certificates can be kept in one table for the whole process, and each access to its
 * entries takes the table's mutex.
 */
#include "platform/fiscal/nfe/certificado.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QFile>
#include <QHash>
#include <QMutex>

#include "platform/fiscal/nfe/certificado_dados.h"
#include "platform/fiscal/nfe/transmissao.h"

namespace nfe {

namespace {

QString nomecomum(const X509_NAME* nome) {
  // The search starts at -1 so that the first entry counts too; of several common names the first
  // is taken.
  const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
  if (i < 0) return {};
  const ASN1_STRING* s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
  unsigned char* utf8 = nullptr;
  const int n = ASN1_STRING_to_UTF8(&utf8, s);
  if (n < 0) return {};
  const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
  // ASN1_STRING_to_UTF8 allocates the buffer, so it is released here once QString has its copy.
  OPENSSL_free(utf8);
  return texto;
}

QDateTime instante(const ASN1_TIME* t) {
  struct tm tm {};
  // ASN1_TIME_to_tm given null yields the current time, which would pass for a real date; hence
  // the test on t.
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
  // struct tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January 2025.
  return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                   Qt::UTC);
}

QByteArray pem(X509* c) {
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(b, c);
  char* p = nullptr;
  const long n = BIO_get_mem_data(b, &p);
  // The bytes belong to the BIO, so they are copied before it is freed.
  QByteArray r(p, int(n));
  BIO_free(b);
  return r;
}

}  // namespace

Certificado Certificado::abre(const QString& arquivo, const QString& senha, const QDateTime& agora) {
  Certificado c;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    c.status_ = CertificadoAusente;
    c.mensagem_ = QStringLiteral("O certificado %1 não foi encontrado").arg(arquivo);
    return c;
  }
  const QByteArray bytes = f.readAll();
  // d2i_PKCS12 moves the pointer it is given past what it read, so it gets p and not the array's
  // own pointer.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  PKCS12* p12 = bytes.isEmpty() ? nullptr : d2i_PKCS12(nullptr, &p, long(bytes.size()));
  if (!p12) {
    // A failed parse leaves entries in the thread's OpenSSL error queue; cleared here, they cannot
    // be taken for the error of a later call.
    ERR_clear_error();
    c.status_ = CertificadoAusente;
    c.mensagem_ = QStringLiteral("O arquivo %1 não é um certificado A1 (PKCS#12)").arg(arquivo);
    return c;
  }
  auto d = std::make_shared<Dados>();
  QByteArray s = senha.toUtf8();
  const int aberto = PKCS12_parse(p12, s.constData(), &d->chave, &d->certificado, &d->cadeia);
  // The password's bytes do not outlive the opening.
  OPENSSL_cleanse(s.data(), size_t(s.size()));
  PKCS12_free(p12);
  ERR_clear_error();
  // A file that opens but holds no key or no certificate is reported with the same status as a
  // password that fails.
  if (aberto != 1 || !d->chave || !d->certificado) {
    c.status_ = SenhaCertificado;
    c.mensagem_ = textodafalha(SenhaCertificado);
    return c;
  }
  // validode and validoate read through dados_, so it is set before the dates are compared.
  c.dados_ = std::move(d);
  const QDateTime de = c.validode(), ate = c.validoate();
  // Both limits are inclusive, and a certificate not yet valid gets the same status as an expired
  // one.
  if (agora < de || agora > ate) {
    c.status_ = CertificadoVencido;
    c.mensagem_ = QStringLiteral("%1: válido de %2 a %3")
                      .arg(textodafalha(CertificadoVencido), de.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")),
                           ate.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
    // Dropping the objects makes aberto() false, so an out-of-date certificate cannot be used to
    // sign or connect.
    c.dados_.reset();
  }
  return c;
}

QString Certificado::assunto() const { return dados_ ? nomecomum(X509_get_subject_name(dados_->certificado)) : QString(); }
QString Certificado::emissor() const { return dados_ ? nomecomum(X509_get_issuer_name(dados_->certificado)) : QString(); }
QDateTime Certificado::validode() const { return dados_ ? instante(X509_get0_notBefore(dados_->certificado)) : QDateTime(); }
QDateTime Certificado::validoate() const { return dados_ ? instante(X509_get0_notAfter(dados_->certificado)) : QDateTime(); }

QByteArray Certificado::certificadoder() const {
  if (!dados_) return {};
  unsigned char* der = nullptr;
  // With a null pointer i2d_X509 allocates the output itself, and the caller frees it.
  const int n = i2d_X509(dados_->certificado, &der);
  if (n <= 0) return {};
  QByteArray r(reinterpret_cast<const char*>(der), n);
  OPENSSL_free(der);
  return r;
}

QByteArray Certificado::certificadopem() const {
  if (!dados_) return {};
  QByteArray r = pem(dados_->certificado);
  // The certificate's own PEM stays first, as TLS readers of a chain expect; cadeia may be null
  // when the file brought no others.
  for (int i = 0; dados_->cadeia && i < sk_X509_num(dados_->cadeia); ++i) r += pem(sk_X509_value(dados_->cadeia, i));
  return r;
}

QByteArray Certificado::chavepem() const {
  if (!dados_) return {};
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(b, dados_->chave, nullptr, nullptr, 0, nullptr, nullptr);
  char* p = nullptr;
  const long n = BIO_get_mem_data(b, &p);
  QByteArray r(p, int(n));
  // The key leaves no copy behind in memory that is given back.
  OPENSSL_cleanse(p, size_t(n));
  BIO_free(b);
  return r;
}

namespace {

struct Guardados {
  QMutex trava;
  QHash<QString, Certificado> porarquivo;
};

// Built on first use and shared by every Certificados object, since the class itself holds no
// state.
Guardados& guardados() {
  static Guardados g;
  return g;
}

}  // namespace

Certificados& Certificados::daexecucao() {
  static Certificados c;
  return c;
}

void Certificados::guarda(const QString& arquivo, const Certificado& c) {
  QMutexLocker l(&guardados().trava);
  guardados().porarquivo.insert(arquivo, c);
}

std::optional<Certificado> Certificados::aberto(const QString& arquivo) const {
  QMutexLocker l(&guardados().trava);
  const auto i = guardados().porarquivo.constFind(arquivo);
  if (i == guardados().porarquivo.constEnd() || !i->aberto()) return std::nullopt;
  // The copy is made while the lock is held and shares the Dados, so it stays usable after esquece
  // removes the entry.
  return *i;
}

void Certificados::esquece(const QString& arquivo) {
  QMutexLocker l(&guardados().trava);
  guardados().porarquivo.remove(arquivo);
}

void Certificados::esquecetodos() {
  QMutexLocker l(&guardados().trava);
  guardados().porarquivo.clear();
}

}  // namespace nfe
