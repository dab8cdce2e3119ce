/*
 * Prepares the shell for a test and offers the shortcuts the tests share. SetUp declares the
 * schemas first, then points the startup state at the temporary folders, then registers forms and
 * services; a derived fixture calls it before adding its own rows or files. Tests then reach the
 * main window through janela, which only loads it, or abrejanela, which opens it through the
 * harness.
 */
#pragma once
// A main window on a fresh database, with a program folder and a data
// folder of its own, the shell's hooks installed and a logged user.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolBar>
#include <memory>

#include "common/host_services.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "shell/ajustes.h"
#include "shell/inicio/inicio.h"
#include "shell/schema.h"
#include "shell/services.h"
#include "support/form_harness.h"
#include "support/test_database.h"

// A form that only has to exist.
class Vazio : public ui::FormBase {
 public:
  explicit Vazio(const QString& nome) : ui::FormBase(nome) { resize(200, 120); }
};

class ShellTest : public testsupport::DbTest {
 protected:
  FormHarness h;
  QTemporaryDir programa;
  QTemporaryDir dados;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      security::declareSchema(s);
      shell::declareSchema(s);
      company::declareSchema(s);
    });
    core::startup().pastaprograma = programa.path();
    // The data folder is stored with a trailing slash, the program folder without one.
    core::startup().pastadados = dados.path() + u'/';
    shell::registerForms(ui::forms());
    shell::registerServices();
  }

  // The main window, loaded: it comes up behind the active window.
  shell::inicio& janela() { return *qobject_cast<shell::inicio*>(ui::forms().get(QStringLiteral("inicio"))); }
  // The main window shown and active.
  shell::inicio& abrejanela() { return static_cast<shell::inicio&>(h.open(QStringLiteral("inicio"))); }

  void usuario(const QString& nome) { security::usuario().usuariologado = nome; }
  // Grants the save right alone; the other rights are not set by this insert.
  void concede(const QString& usuario, const QString& item, const QString& formulario = QString()) {
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO controlsenha (usuario, item, nomefrm, gravar) VALUES (?, ?, ?, TRUE)"),
                 {usuario, item, formulario});
  }
  // The name is captured by value because the factory runs later, when the form is first asked
  // for.
  void registra(const QString& nome) {
    ui::forms().registerForm(nome, [nome] { return std::make_unique<Vazio>(nome); });
  }
  // Asks isHidden and not isVisible, since a toolbar inside a window that is not shown is never
  // visible.
  bool barravisivel() { return !janela().Toolbar1->isHidden(); }
  QString emprograma(const QString& arquivo) const { return QDir(programa.path()).filePath(arquivo); }
  QString emdados(const QString& arquivo) const { return QDir(dados.path()).filePath(arquivo); }
  // Creates missing parent folders and replaces the whole content. Writing also renews the
  // modification time, so a test that needs a given date sets it afterwards.
  static void escreve(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo);
  }
};
