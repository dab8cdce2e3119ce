#include "mail/mail_state.h"

#include <QSettings>

#include "common/installation.h"

namespace mail {

EstadoEmail& estadoemail() {
  static EstadoEmail e;
  return e;
}

void resetEstadoemail() {
  estadoemail() = EstadoEmail{};
  resetContarapida();
}

ContaRapida& contarapida() {
  static ContaRapida c;
  return c;
}

void resetContarapida() { contarapida() = ContaRapida{}; }

void carregacontarapida(const QString& arquivo) {
  QSettings s(arquivo, QSettings::IniFormat);
  s.beginGroup(QStringLiteral("enviorapido"));
  ContaRapida& c = contarapida();
  c.servidorrapido = s.value(QStringLiteral("servidor")).toString();
  c.usuariorapido = s.value(QStringLiteral("usuario")).toString();
  c.remetenterapido = s.value(QStringLiteral("remetente")).toString();
  c.nomerapido = s.value(QStringLiteral("nome")).toString();
  const QString guardada = s.value(QStringLiteral("senha")).toString();
  c.senharapida = guardada.isEmpty() ? QString() : common::decifrasenhasmtp(guardada);
}

}  // namespace mail
