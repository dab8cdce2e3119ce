/*
 * Answers what the logged user may do, from the rows of controlsenha on the connection BANCSENHA.
 * There are two separate questions: which of the five rights the user has on a form (direitosDe),
 * and whether the user may use a menu item at all (concedido). carregapermissoes stores the first
 * answer in one object shared by the whole program, so direitos() speaks of the form loaded last
 * and changes when another is loaded. Both lookups take a failure as a refusal, and both depend on
 * the user name set at login.
 */
#include "security/rights.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "security/logged_user.h"

namespace security {

// The one shared object, built on the first call with all five rights False. Callers get a
// reference, so one they keep shows the rights of whichever form is loaded later; a copy is needed
// to hold on to the rights of one form.
Direitos& direitos() {
  static Direitos d;
  return d;
}

// Assigns a fresh value to the same object, so references already handed out stay valid and read
// False from then on.
void resetDireitos() { direitos() = Direitos{}; }

// Works on a local value and leaves the shared object alone, which lets a caller ask about a
// second form while the first stays loaded.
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
    // No row for this user and form: d still has its defaults, all False.
    if (rs.count() == 0) return d;
    d.podegravar = rs["gravar"].toBool();
    d.podeexcluir = rs["excluir"].toBool();
    d.podealterar = rs["alterar"].toBool();
    d.podeconsultar = rs["consultar"].toBool();
    d.podeimprimir = rs["imprimir"].toBool();
  } catch (const std::exception&) {
    // Returns a new value and not d, which may be half filled: if reading "excluir" throws after
    // "gravar" was read as True, the caller must not be left with that one right.
    return Direitos{};
  }
  return d;
}

// The shared object is replaced as a whole, also when nothing is found, so no right of the
// previous form carries over to this one.
void carregapermissoes(const QString& nomefrm) { direitos() = direitosDe(nomefrm); }


// Having a row in controlsenha is what counts as the grant here; the five rights in that row are
// not looked at. They come into play through direitosDe.
bool concedido(const QString& legenda, const QString& formulario) {
  try {
    const db::Connection& c = db::connections().get(QStringLiteral("BANCSENHA"));
    db::RecordSet governados = c.query(QStringLiteral("SELECT nomefrm FROM [ITENS DE SENHA] WHERE item = ?"), {legenda});
    // A caption that is not in the list is open to everyone, even with no user logged in, which is
    // why this comes before the test of the name.
    if (governados.count() == 0) return true;
    const QString nome = usuario().usuariologado;
    // From here on the item is governed, and with no user name there is nobody who could hold a
    // grant.
    if (nome.trimmed().isEmpty()) return false;
    // Becomes True when the caption names several items and one of them opens the given form.
    // "Normal" stands for both apagar and contasR: asked with contasR, a grant for apagar alone
    // gives 0 rows and False.
    bool peloformulario = false;
    if (governados.count() > 1 && !formulario.isEmpty())
      for (governados.moveFirst(); !governados.eof(); governados.moveNext())
        if (governados["nomefrm"].text().compare(formulario, Qt::CaseInsensitive) == 0) peloformulario = true;
    if (peloformulario)
      return c.scalar(QStringLiteral("SELECT COUNT(*) FROM controlsenha WHERE UPPER(usuario) = UPPER(?) AND item = ? "
                                     "AND UPPER(nomefrm) = UPPER(?)"),
                      {nome, legenda, formulario})
                 .toInt() > 0;
    // Reached when the caption names one item, when no form was given, or when the form is not
    // among those listed. Any grant of the caption is then enough.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM controlsenha WHERE UPPER(usuario) = UPPER(?) AND item = ?"),
                    {nome, legenda})
               .toInt() > 0;
  } catch (const std::exception&) {
    // Covers the first query too: if the list of governed items can't be read, the item is refused
    // and not taken for an ungoverned one.
    return false;
  }
}

}  // namespace security
