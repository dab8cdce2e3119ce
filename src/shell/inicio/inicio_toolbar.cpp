// The main window's toolbar: its buttons, recognised by their caption.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include "common/download.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/twips.h"
#include "security/logged_user.h"
#include "shell/abertura.h"
#include "shell/help_record.h"
#include "shell/inicio/inicio.h"

namespace shell {
namespace {

// Only the file's existence counts: trocaajuda deletes it to turn help on and creates it to turn
// help off.
QString arquivoatalho() { return QDir(core::startup().pastaprograma).filePath(QStringLiteral("atalho.txt")); }

// Opens the form when this version has it; otherwise says so.
void abre(inicio& janela, const QString& nome, ui::ShowMode modo = ui::ShowMode::Free) {
  // Asking the registry first turns a form that was not built in into a message to the user
  // instead of a failed show.
  if (!ui::forms().has(nome)) {
    janela.mensagem(QStringLiteral("Esta tela ainda não está disponível: ") + nome);
    return;
  }
  ui::forms().show(nome, modo);
}

}  // namespace

// The caption is read at the moment of the click, so the help button, which trocaajuda relabels,
// takes the opposite branch next time. A caption that matches no branch does nothing, so renaming
// a button means changing its text here too.
void inicio::Toolbar1_ButtonClick(QAction* botao) {
  if (!botao) return;
  const QString legenda = botao->text();
  if (legenda == QLatin1String("Pedidos Web")) {
    pedidosweb();
  } else if (legenda == QStringLiteral("Configurações")) {
    popup(confg, 0);
  } else if (legenda == QStringLiteral("Atualizações")) {
    // The update check stays off for the rest of the run.
    semverificacao_ = true;
    // Stopping the timer alone would not last: Timer4_Timer ends by starting it again unless
    // semverificacao_ is set.
    Timer4->setEnabled(false);
    common::download& d = common::formdownload();
    d.pastadados = core::startup().pastadados;
    d.pastaprograma = core::startup().pastaprograma;
    ui::forms().show(QStringLiteral("download"), ui::ShowMode::Modal);
  } else if (legenda == QLatin1String("Arquivos")) {
    // The offset moves the menu right of the toolbar's left edge: 1200 twips, at 1440 to the inch,
    // are 80 pixels at 96 dpi.
    popup(cad, ui::twips(1200));
  } else if (legenda == QLatin1String("Desat Ajuda")) {
    trocaajuda(false);
  } else if (legenda == QLatin1String("Ativar Ajuda")) {
    trocaajuda(true);
  } else if (legenda == QLatin1String("Emails")) {
    common::shared().opcaoform = QStringLiteral("0");
    abre(*this, QStringLiteral("FrmMain"));
  } else if (legenda == QStringLiteral("Relação Anual")) {
    abre(*this, QStringLiteral("Analise"));
  } else if (legenda == QLatin1String("Efetuar Login")) {
    hide();
    abre(*this, QStringLiteral("senhas"));
  }
}

// The menu's object name must be a nome of the menu table. habilitado climbs from that row through
// its parents and gives false for an unknown name, which keeps the menu shut. The height of the
// toolbar as y places the menu just under its lower edge.
void inicio::popup(QMenu* m, int x) {
  // A menu the user may not use does not open.
  if (!habilitado(m->objectName())) return;
  m->popup(Toolbar1->mapToGlobal(QPoint(x, Toolbar1->height())));
}

// The choice is kept in several places that must agree: the marker file, the button's caption, the
// user's stored option and the flag of the logged-in user.
void inicio::trocaajuda(bool ativa) {
  const QString marca = arquivoatalho();
  if (ativa) {
    QFile::remove(marca);
  } else {
    // A marker that is already there is left as it is, and one that cannot be created does not
    // stop the rest of the switch.
    if (!QFile::exists(marca)) {
      QFile f(marca);
      if (f.open(QIODevice::WriteOnly)) f.write(" \n");
    }
    common::shared().mostraratalhos = false;
  }
  // Index 12 is the thirteenth action, separators included, so an action inserted before it shifts
  // the target. With fewer actions value() gives null and nothing is relabelled. The caption names
  // what the next click will do, not the present state.
  if (QAction* botao = Toolbar1->actions().value(12))
    botao->setText(ativa ? QStringLiteral("Desat Ajuda") : QStringLiteral("Ativar Ajuda"));
  Toolbar1->update();

  const QString usuario = security::usuario().usuariologado;
  try {
    // A failed write is reported but not passed on, so ajudaativa below still takes the new value
    // for this session.
    gravaajuda(common::bnc2(), usuario, ativa);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível gravar a opção de ajuda: %1").arg(platform::errorText(e)));
  }
  security::usuario().ajudaativa = ativa;
}

void inicio::pedidosweb() {
  // The panel lives inside the Abertura page; when that page is not loaded the click does nothing.
  auto* pagina = qobject_cast<Abertura*>(ui::forms().loaded(QStringLiteral("Abertura")));
  if (!pagina) return;
  Abertura::PedidosWeb& painel = pagina->pedidosweb();
  pagina->mostrapainel(painel.vbActiveContainer2);
  painel.Combo1->clear();
  painel.Text1->clear();
  painel.Text2->clear();
  try {
    db::RecordSet& rsgeral2 = db::sharedRecordSet(QStringLiteral("rsgeral2"));
    // The record set is shared by name, so whatever an earlier user left open is closed before the
    // new query.
    rsgeral2.close();
    rsgeral2.open(common::bnc(),
                  QStringLiteral("SELECT * FROM VENDEDOR WHERE [CODIGO DO VENDEDOR] IS NOT NULL ORDER BY [CODIGO DO VENDEDOR]"));
    // Columns are taken by position from SELECT *, so the order of the first two columns in
    // VENDEDOR matters. A row with code 7 and "Ana" becomes "7-ANA"; one whose second column is
    // null is left out.
    for (rsgeral2.moveFirst(); !rsgeral2.eof(); rsgeral2.moveNext())
      if (!rsgeral2[1].isNull()) painel.Combo1->addItem(rsgeral2[0].text() + u'-' + rsgeral2[1].text().toUpper());
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível ler os vendedores: %1").arg(platform::errorText(e)));
  }
}

void inicio::Toolbar1_MouseMove() {
  // Moving over the toolbar closes the tips window.
  ui::resumeNext([] {
    // The mouse handler runs very often, so it unloads only when the window is loaded.
    if (ui::forms().loaded(QStringLiteral("dicas"))) ui::forms().unload(QStringLiteral("dicas"));
  });
}

}  // namespace shell
