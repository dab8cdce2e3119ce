#include "security/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace security {
namespace {
void ready() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada");
}

bool verificasodium(const QString& senha, const QString& hash) {
  ready();
  const QByteArray plain = senha.toLower().toUtf8();
  const QByteArray stored = hash.toLatin1();
  if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(stored.constData(), plain.constData(), quint64(plain.size())) == 0;
}

VerificacaoSenha& verificacao() {
  static VerificacaoSenha v;
  return v;
}
}  // namespace

QString hashsenha(const QString& senha) {
  ready();
  const QByteArray plain = senha.toLower().toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("memória insuficiente para proteger a senha");
  return QString::fromLatin1(out);
}

bool conferesenha(const QString& senha, const QString& hash) {
  return verificacao() ? verificacao()(senha, hash) : verificasodium(senha, hash);
}

const QString& hashficticio() {
  // Made once with hashsenha's settings from random bytes nobody kept: a
  // hash in hand, since making one here would cost the first unknown name
  // a hash more than a known name costs.
  static const QString hash =
      QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$XPr2THeCuQlTGoy9x2al+A$h76cw8VXAQvaGAPqb2SBt/4/xV+bUrMBNjQKD4B2J8o");
  return hash;
}

void setVerificacaoSenha(VerificacaoSenha v) { verificacao() = std::move(v); }

}  // namespace security
