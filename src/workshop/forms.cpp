/*
 * Ties the names of the workshop forms to the code that builds them. registerForms hands the
 * registry one name and one small factory per form, and the registry can later use a factory to
 * make the form asked for by name. No form is built while registering, so neither their
 * constructors nor their database work run at that point. The includes are needed in full because
 * make_unique must see each complete class.
 */
#include "workshop/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "workshop/aferirbalanca.h"
#include "workshop/andamento/andamento.h"
#include "workshop/anexop/anexop.h"
#include "workshop/anotarpecas.h"
#include "workshop/avalifor.h"
#include "workshop/checklist.h"
#include "workshop/consenso.h"
#include "workshop/distribuir.h"
#include "workshop/editardocs.h"
#include "workshop/emprestimo.h"
#include "workshop/ensaiodesc/ensaiodesc.h"
#include "workshop/ensaiodesc/ensaiodescag.h"
#include "workshop/ensaiodesc/ensaiodescesa.h"
#include "workshop/ensaiodesc/ensaiodeschalo.h"
#include "workshop/ensaiodesc/ensaiodescpqs.h"
#include "workshop/etiquetas.h"
#include "workshop/exportar.h"
#include "workshop/identifica/identifica.h"
#include "workshop/inspfornec.h"
#include "workshop/mang.h"
#include "workshop/manutencao.h"
#include "workshop/normas.h"
#include "workshop/nr23.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/recebim.h"
#include "workshop/reclama.h"
#include "workshop/selos.h"
#include "workshop/selosdani.h"
#include "workshop/testemangueiras/testemangueiras.h"
#include "workshop/trocapecas/trocapecas.h"
#include "workshop/valvula.h"
#include "workshop/vistorias.h"

namespace workshop {

// Has to run before a workshop form is looked up in this registry. A new form needs its header
// above and one line here. Each name is spelled exactly like its class, capitals included, as in
// "CHECKLIST" and "AnexoP"; keep to that, since callers ask by this text and the compiler cannot
// check it.
void registerForms(ui::FormRegistry& registry) {
  // The lambda captures nothing, so it can be called at any later time and gives a new form on
  // each call, owned by whoever receives the unique_ptr.
  registry.registerForm(QStringLiteral("exportar"), [] { return std::make_unique<exportar>(); });
  registry.registerForm(QStringLiteral("CHECKLIST"), [] { return std::make_unique<CHECKLIST>(); });
  registry.registerForm(QStringLiteral("DISTRIBUIR"), [] { return std::make_unique<DISTRIBUIR>(); });
  registry.registerForm(QStringLiteral("aferirbalanca"), [] { return std::make_unique<aferirbalanca>(); });
  registry.registerForm(QStringLiteral("anotarpecas"), [] { return std::make_unique<anotarpecas>(); });
  registry.registerForm(QStringLiteral("andamento"), [] { return std::make_unique<andamento>(); });
  registry.registerForm(QStringLiteral("AnexoP"), [] { return std::make_unique<AnexoP>(); });
  registry.registerForm(QStringLiteral("avalifor"), [] { return std::make_unique<avalifor>(); });
  registry.registerForm(QStringLiteral("consenso"), [] { return std::make_unique<consenso>(); });
  registry.registerForm(QStringLiteral("editardocs"), [] { return std::make_unique<editardocs>(); });
  registry.registerForm(QStringLiteral("emprestimo"), [] { return std::make_unique<emprestimo>(); });
  // This and the next four lines register separate classes whose names share the beginning
  // "ensaiodesc"; that shorter text is itself the name of one of them, so a name must be given
  // whole.
  registry.registerForm(QStringLiteral("ensaiodescag"), [] { return std::make_unique<ensaiodescag>(); });
  registry.registerForm(QStringLiteral("ensaiodesc"), [] { return std::make_unique<ensaiodesc>(); });
  registry.registerForm(QStringLiteral("ensaiodescpqs"), [] { return std::make_unique<ensaiodescpqs>(); });
  registry.registerForm(QStringLiteral("ensaiodeschalo"), [] { return std::make_unique<ensaiodeschalo>(); });
  registry.registerForm(QStringLiteral("ensaiodescesa"), [] { return std::make_unique<ensaiodescesa>(); });
  registry.registerForm(QStringLiteral("etiquetas"), [] { return std::make_unique<etiquetas>(); });
  registry.registerForm(QStringLiteral("identifica"), [] { return std::make_unique<identifica>(); });
  // The one class here that has no header of its own name among the includes, so a search for the
  // file by the form's name finds nothing.
  registry.registerForm(QStringLiteral("inspecoes"), [] { return std::make_unique<inspecoes>(); });
  registry.registerForm(QStringLiteral("inspfornec"), [] { return std::make_unique<inspfornec>(); });
  registry.registerForm(QStringLiteral("mang"), [] { return std::make_unique<mang>(); });
  registry.registerForm(QStringLiteral("manutencao"), [] { return std::make_unique<manutencao>(); });
  registry.registerForm(QStringLiteral("normas"), [] { return std::make_unique<normas>(); });
  registry.registerForm(QStringLiteral("nr23"), [] { return std::make_unique<nr23>(); });
  registry.registerForm(QStringLiteral("ordemretira"), [] { return std::make_unique<ordemretira>(); });
  // No menu opens the receiving sheet: it is reached by its name.
  registry.registerForm(QStringLiteral("recebim"), [] { return std::make_unique<recebim>(); });
  registry.registerForm(QStringLiteral("reclama"), [] { return std::make_unique<reclama>(); });
  registry.registerForm(QStringLiteral("selos"), [] { return std::make_unique<selos>(); });
  registry.registerForm(QStringLiteral("selosdani"), [] { return std::make_unique<selosdani>(); });
  registry.registerForm(QStringLiteral("testemangueiras"), [] { return std::make_unique<testemangueiras>(); });
  registry.registerForm(QStringLiteral("trocapecas"), [] { return std::make_unique<trocapecas>(); });
  registry.registerForm(QStringLiteral("valvula"), [] { return std::make_unique<valvula>(); });
}

}  // namespace workshop
