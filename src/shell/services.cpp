/*
 * Connects the shared hooks to the help and menu routines, and disables main menu items by walking
 * the menu tree. A filled Tag or a listed caption only spares an item from being disabled, so the
 * Tags have to be in place before the walk: one set later does not bring the item back here.
 */
#include "shell/services.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <functional>

#include "common/host_services.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "shell/ajuda.h"

namespace shell {

void aplicaevitarmenu() {
  ui::FormBase* janela = nullptr;
  ui::resumeNext([&] {
    if (ui::forms().has(QStringLiteral("inicio"))) janela = ui::forms().get(QStringLiteral("inicio"));
  });
  if (!janela) return;

  QSet<QString> livres;
  // Without the list every item not granted is disabled.
  const bool lido = ui::resumeNext([&] {
    db::RecordSet rs = common::bancsenha().query(QStringLiteral("SELECT menu FROM EVITARMENU"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (!rs["menu"].isNull()) livres.insert(rs["menu"].text().toCaseFolded());
  });

  const std::function<void(const QList<QAction*>&)> percorre = [&](const QList<QAction*>& acoes) {
    for (QAction* a : acoes) {
      if (a->property("Tag").toString().isEmpty()) {
        // The comparison drops the mnemonic mark and the case, so "&Estoque" matches a stored
        // "ESTOQUE". Separators have no caption of their own and are looked up as "-".
        const QString legenda = a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove(u'&');
        if (!lido || !livres.contains(legenda.toCaseFolded())) a->setEnabled(false);
      }
      // The descent does not depend on the parent's state, so items below a disabled submenu are
      // judged too.
      if (a->menu()) percorre(a->menu()->actions());
    }
  };
  for (QMenuBar* barra : janela->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) percorre(barra->actions());
}

void registerServices() {
  common::HostServices& s = common::servicos();
  s.aplicaevitarmenu = [] { aplicaevitarmenu(); };
  s.ajudageral = [](const QString& legenda) { mostraajuda(999, legenda); };
  s.ocultabotoesajuda = [](ui::FormBase& formulario) { ocultabotoesajuda(formulario); };
  s.mostraajuda = [](int botao, const QString& tela) { mostraajuda(botao, tela); };
}

}  // namespace shell
