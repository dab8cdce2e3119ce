#include "security/rights.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "security/logged_user.h"

namespace security {

Direitos& direitos() {
  static Direitos d;
  return d;
}

void resetDireitos() { direitos() = Direitos{}; }

Direitos direitosDe(const QString& nomefrm) {
  Direitos d;
  // The user was authenticated at login: the row is found by user and
  // form, both without regard to case.
  try {
    db::RecordSet rs = db::connections()
                           .get(QStringLiteral("BANCSENHA"))
                           .query(QStringLiteral("SELECT gravar, excluir, alterar, consultar, imprimir FROM controlsenha "
                                                 "WHERE UPPER(nomefrm) = UPPER(?) AND UPPER(usuario) = UPPER(?) LIMIT 1"),
                                  {nomefrm, usuario().usuariologado});
    if (rs.count() == 0) return d;
    d.podegravar = rs["gravar"].toBool();
    d.podeexcluir = rs["excluir"].toBool();
    d.podealterar = rs["alterar"].toBool();
    d.podeconsultar = rs["consultar"].toBool();
    d.podeimprimir = rs["imprimir"].toBool();
  } catch (const std::exception&) {
    return Direitos{};
  }
  return d;
}

void carregapermissoes(const QString& nomefrm) { direitos() = direitosDe(nomefrm); }

}  // namespace security
