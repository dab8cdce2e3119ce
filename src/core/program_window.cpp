/*
 * Loads the settings, opens the configured catalogs and reports the outcome in a plain window,
 * whose event loop it then runs. The string where carries the outcome: it stays empty until a step
 * fails, and only if still empty is it filled with the connection's description. A failure is
 * therefore shown to the user and does not stop the window from opening.
 */
#include "core/program_window.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"

namespace core {

int runProgramWindow(const QString& program, const QString& purpose) {
  QString where;
  if (!carregaarquivoconfiguracao()) {
    where = QStringLiteral("Não há arquivo de configurações (%1) na pasta do programa %2.")
                .arg(QString::fromLatin1(SettingsFileName), startup().pastaprograma);
  } else {
    const StartupState& st = startup();
    db::ConnectionSet& set = db::connections();
    // The server must be set before the loop, which defines and opens each catalog on this set.
    set.setServer(serverSettings({st.servidorsql, st.tipoinstalacao, st.usuariosql, st.senhasql, st.pastadados}));
    // The first catalog that fails ends the loop: those after it are not tried, and the
    // exception's text becomes the message.
    try {
      for (const QString& catalog : st.nomesbancos) {
        if (catalog.isEmpty()) continue;
        set.define(catalog, catalog);
        set.open(catalog);
      }
    } catch (const std::exception& e) {
      where = QStringLiteral("Não foi possível abrir os bancos de dados: %1").arg(QString::fromUtf8(e.what()));
    }
    const db::ServerSettings& s = set.server();
    if (where.isEmpty())
      where = s.backend == db::Backend::Sqlite
                  ? QStringLiteral("Conectado ao banco embutido em %1").arg(s.dataFolder)
                  : QStringLiteral("Conectado ao servidor PostgreSQL %1:%2, banco %3").arg(s.host).arg(s.port).arg(s.database);
  }
  QMainWindow window;
  window.setWindowTitle(program);
  auto* central = new QWidget(&window);
  auto* layout = new QVBoxLayout(central);
  // The name is placed inside markup, so it is escaped: "A<B" would otherwise be read as the start
  // of a tag.
  auto* title = new QLabel(QStringLiteral("<h2>%1</h2>").arg(program.toHtmlEscaped()), central);
  auto* text = new QLabel(purpose, central);
  text->setWordWrap(true);
  auto* state = new QLabel(where, central);
  state->setWordWrap(true);
  layout->addWidget(title);
  layout->addWidget(text);
  layout->addWidget(state);
  layout->addStretch();
  // Nothing else to do here: "Fechar", or the window's own close, ends the program.
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), central);
  fechar->setObjectName(QStringLiteral("fechar"));
  fechar->setDefault(true);
  QObject::connect(fechar, &QPushButton::clicked, &window, &QWidget::close);
  layout->addWidget(fechar, 0, Qt::AlignRight);
  window.setCentralWidget(central);
  // Closing the window is what makes exec() return; the window is a local object and lives until
  // then.
  QApplication::setQuitOnLastWindowClosed(true);
  window.resize(640, 320);
  window.show();
  return QApplication::exec();
}

}  // namespace core
