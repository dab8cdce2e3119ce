#include "core/connection_set.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/company_loader.h"
#include "core/programs.h"
#include "core/schema_update.h"
#include "core/settings_file.h"
#include "core/spash.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "platform/ui/step_runner.h"

namespace core {
namespace {

const QString CR = QStringLiteral("\r");

struct Key {
  const char* key;
  int catalog;  // index in nomesbancos
};
// The keys in the order they are opened after BNC.
constexpr Key OpenOrder[] = {{"BNC1", 0}, {"BNC2", 5}, {"BNC3", 2},      {"BNC4", 3},      {"BNC5", 4},
                             {"BNC6", 5}, {"BNC7", 9}, {"logevento", 5}, {"BANCSENHA", 6}, {"BANCMAIL", 8}};
constexpr const char* CloseOrder[] = {"BNC",  "BNC1", "BNC2",      "BNC3",      "BNC4",    "BNC5",
                                      "BNC6", "BNC7", "logevento", "BANCSENHA", "BANCMAIL"};

// Connection text of BNC (it carries no time-out) and of every other key.
QString formA(const StartupState& s, const QString& catalog) {
  return s.provedor + QStringLiteral("Persist Security Info=False;User ID=") + s.usuariosql +
         QStringLiteral(";Initial Catalog=") + catalog + QStringLiteral(";Data Source=") + s.servidorsql +
         QStringLiteral(";Initial File Name='';pwd=");
}
QString formB(const StartupState& s, const QString& catalog) {
  return s.provedor + QStringLiteral("Initial Catalog=") + catalog + QStringLiteral(";Data Source=") + s.servidorsql +
         QStringLiteral(";User ID=") + s.usuariosql + QStringLiteral(";PWD=;CommandTimeout=0;");
}

void openKey(const char* key) { db::connections().open(QString::fromLatin1(key)); }

bool blank(const db::Value& v) { return v.isNull() || v.text().trimmed().isEmpty(); }

// The entries of relatorios.txt: "," and line ends separate them, nothing
// is trimmed, entry 0 stays empty.
QStringList readReportList(const QString& path) {
  QStringList list{QString(), QString()};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return list;
  for (QChar c : QString::fromLatin1(f.read(1024 * 1024))) {
    if (c == u',' || c == u'\r' || c == u'\n')
      list.append(QString());
    else
      list.last() += c;
  }
  return list;
}

// The settings steps that follow the opening of the keys.
void carregaconfiguracoes(ui::StepRunner& r) {
  db::RecordSet& rsgeral = db::sharedRecordSet(QStringLiteral("rsgeral"));
  // 480-670: the first company record, which must be complete.
  r.step(480, [&rsgeral] {
    rsgeral.close();
    rsgeral.open(common::bnc(), QStringLiteral("SELECT * FROM [empresa] ORDER BY ID"));
  });
  r.step(490, [&rsgeral] {
    if (rsgeral.count() > 0) return;
    abreregistroempresa();
    ui::shell().endProgram(0);
  });
  r.step(500, [&rsgeral] {
    common::empresa().cidadeempresa = rsgeral["cidade"].text();
    common::empresa().estadoempresa = rsgeral["estado"].text();
  });
  r.step(510, [&rsgeral] {
    // Column 9 is the CNPJ, column 20 the municipality code.
    if (!blank(rsgeral[9]) && !blank(rsgeral[20])) return;
    abreregistroempresa();
    ui::shell().endProgram(0);
  });
  // 690-870: the templates that take the company letterhead: the data
  // folder's own list, or without one the list installed with the templates.
  r.step(690, [] {
    const QString propria = QDir(startup().pastadados).filePath(QStringLiteral("relatorios.txt"));
    const QString instalada = QDir(report::installedTemplatesFolder()).filePath(QStringLiteral("relatorios.txt"));
    common::relatorio().listarelatorios = readReportList(QFileInfo::exists(propria) ? propria : instalada);
  });
  // 900-1150: company and mail settings of that record.
  r.step(900, [&rsgeral] {
    if (!rsgeral.eof() && !rsgeral.bof()) lecompanhia(rsgeral);
  });
  // 1170-1420: the system settings row.
  r.step(1170, [] {
    db::RecordSet& rsmultas = db::sharedRecordSet(QStringLiteral("rsmultas"));
    rsmultas.close();
    rsmultas.open(common::bancsenha(), QStringLiteral("SELECT * FROM MULTAS"));
    common::SystemSettings& c = common::configuracoes();
    if (rsmultas.count() < 1) {
      for (int i = 0; i <= 55; ++i) c.configuracao[size_t(i)] = 0;
    } else {
      for (int i = 0; i < rsmultas.fieldCount() && i <= 70; ++i) {
        const QVariant v = rsmultas.value(i);
        c.configuracao[size_t(i)] = db::isNull(v) ? QVariant(0) : v;
      }
      c.senhaliberacao1 = c.senhaliberacao2 = common::instalacao().senhaliberacaopadrao;
      // A column the row lacks leaves its setting as it was.
      ui::resumeNext([&] { c.senhaliberacao2 = rsmultas["liberacao1"].text(); });
      ui::resumeNext([&] { c.emailauditoria = rsmultas["emailadmin"].text(); });
      ui::resumeNext([&] { c.auditaremail = rsmultas["auditar email"].toBool() ? -1 : 0; });
      ui::resumeNext([&] { c.pastauninfe = rsmultas["localuninfe"].text(); });
      ui::resumeNext([&] { c.senhaliberacao1 = rsmultas["liberacao"].text(); });
      ui::resumeNext([&] {
        if (const db::Value v = rsmultas["LUCROREAL"]; !v.isNull()) c.lucroreal = v.toBool() ? -1 : 0;
      });
    }
    c.percentualmora = c.valor(0);
    c.percentualmulta = c.valor(1);
    common::shared().etapa = 0;
  });
  // 1440-1450: from the splash to the wait window.
  r.step(1440, [] { ui::forms().unload(QStringLiteral("spash")); });
  r.step(1450, [] {
    if (ui::forms().has(QStringLiteral("modelo"))) ui::forms().show(QStringLiteral("modelo"));
  });
}

}  // namespace

ui::StepRunner::Decision falhaAbreconexoes(int step, const platform::NumberedError& e) {
  StartupState& s = startup();
  ui::Shell& sh = ui::shell();
  ui::Dialogs& dlg = ui::dialogs();
  const QString title = common::shared().titulomsg;

  // The diagnostic text: where BNC4's catalog was sought, without the password.
  const QString diagnostic = diagnostico(s);
  sh.clearClipboard();
  sh.setClipboardText(diagnostic);
  dlg.msgBox(diagnostic, ui::vbOKOnly, QGuiApplication::applicationDisplayName());

  const QString advice = QStringLiteral("Desligue este computador e reinicie, Isto deve Corrigir o Problema");
  switch (e.number()) {
    case db::err::DiskReadError:
      dlg.msgBox(
          QStringLiteral("Erro de Leitura em Disco!") + CR + QStringLiteral("Provavelmente o arquivo esta travado") + CR + advice,
          ui::vbExclamation, QStringLiteral("Erro"));
      return ui::StepRunner::next();
    case 52:
    case 3044:
      dlg.msgBox(QStringLiteral("O Arquivo Não Esta no Diretorio!") + CR +
                     QStringLiteral("Provavelmente o arquivo foi Excluido em outro Processo") + CR +
                     QStringLiteral("Reinstale o Sistema, Isto deve Corrigir o Problema"),
                 ui::vbExclamation, QStringLiteral("Erro"));
      return ui::StepRunner::next();
    case db::err::FileInUse:
    case 3211:
      dlg.msgBox(QStringLiteral("O Arquivo Já Esta Em Uso!") + CR + advice, ui::vbExclamation, QStringLiteral("Erro"));
      return ui::StepRunner::next();
    case db::err::TooManyDatabases:
      dlg.msgBox(QStringLiteral("Impossivel Abrir! A quantidade de Bancos Excedeu o limite!") + CR +
                     QStringLiteral("Contate o Administrador do Sistema, Isto deve Corrigir o Problema"),
                 ui::vbExclamation, QStringLiteral("Erro"));
      return ui::StepRunner::next();
    case db::err::CorruptFile: {
      dlg.msgBox(QStringLiteral("Existem Arquivos Corrompidos!") + CR +
                     QStringLiteral("Este processo será encerrado e será executado o Programa de Correção dos Bancos de Dados!"),
                 ui::vbExclamation, QStringLiteral("Erro"));
      const QString repair = QDir(s.pastaprograma).filePath(QStringLiteral("compacta"));
      if (QFileInfo(repair).isExecutable()) {
        dlg.msgBox(QStringLiteral("O Programa Será Encerrado Agora") + CR +
                       QStringLiteral("Tenha a Certeza de que Não Há Outros Terminais Usando o Sistema!"),
                   ui::vbExclamation | ui::vbOKOnly, title);
        sh.startProgram(repair, {});
      } else {
        dlg.msgBox(QStringLiteral("Não Encontrei o Programa de Compactação do Sistema!") + CR +
                       QStringLiteral("Esta seção será finalizada!"),
                   ui::vbExclamation, title);
      }
      sh.endProgram(1);
      return ui::StepRunner::stop();
    }
    case db::err::FileAccess:
      return ui::StepRunner::next();
    default: {
      // The support telephone is a setting of the installation: without
      // one, the sentence that would give it is left out.
      const QString telefone = common::instalacao().telefonesuporte.trimmed();
      dlg.msgBox(
          QStringLiteral("Ocorreu o Erro..: %1-%2 na linha %3").arg(e.number()).arg(e.description()).arg(step) + CR +
              QStringLiteral("Durante a Abertura do Banco de Dados ") + CR +
              QStringLiteral("Isto Impossibilita o Programa de Continuar ") + CR +
              QStringLiteral("Execute o Programa Novamente ") +
              (telefone.isEmpty() ? QString() : CR + QStringLiteral("Se o Problema Persistir Contate a Quilmar: ") + telefone),
          ui::vbExclamation, title);
      sh.endProgram(1);
      return ui::StepRunner::stop();
    }
  }
}

QString diagnostico(const StartupState& s) {
  const db::ServerSettings d = serverSettings({s.servidorsql, s.tipoinstalacao, s.usuariosql, s.senhasql, s.pastadados});
  const QString catalogo = s.nomesbancos[3];
  if (d.backend == db::Backend::Sqlite)
    return QStringLiteral("Catálogo %1 do banco de dados embutido, na pasta %2").arg(catalogo, d.dataFolder);
  return QStringLiteral("Catálogo %1 do banco %2 no servidor %3:%4, usuário %5, por TLS verificado com %6")
      .arg(catalogo, d.database, d.host)
      .arg(d.port)
      .arg(d.user, d.sslRootCert);
}

void abreconexoes() {
  StartupState& s = startup();
  db::ConnectionSet& set = db::connections();
  const auto& nomes = s.nomesbancos;
  ui::StepRunner r;
  // The physical connection the start read the default company on serves
  // the keys again when it goes where they go: what it has read of the
  // catalogs is not read anew.
  std::unique_ptr<db::Database> aberta = set.release();

  // 40-140: close what is open.
  int step = 40;
  for (const char* k : CloseOrder) {
    r.step(step, [&set, k] {
      const QString key = QString::fromLatin1(k);
      if (set.has(key) && set.get(key).isOpen()) set.close(key);
    });
    step += 10;
  }
  // 150-240: the connection texts, and where the connections go.
  r.step(150, [&] {
    s.conexaobnc = formA(s, nomes[1]);
    SettingsFile f{s.servidorsql, s.tipoinstalacao, s.usuariosql, s.senhasql, s.pastadados};
    const db::ServerSettings destino = serverSettings(f);
    set.closeAll();
    set.setServer(destino);
    if (aberta && aberta->settings() == destino) set.adopt(std::move(aberta));
    aberta.reset();
  });
  r.step(160, [&] { s.conexaobnc1 = formB(s, nomes[0]); });
  r.step(170, [&] { s.conexaobnc2 = formB(s, nomes[5]); });
  r.step(180, [&] { s.conexaobnc3 = formB(s, nomes[2]); });
  r.step(190, [&] { s.conexaobnc4 = formB(s, nomes[3]); });
  r.step(200, [&] { s.conexaobnc5 = formB(s, nomes[4]); });
  r.step(210, [&] { s.conexaobnc6 = formB(s, nomes[5]); });
  r.step(220, [&] { s.conexaobancsenha = formB(s, nomes[6]); });
  r.step(230, [&] { s.conexaobancmail = formB(s, nomes[8]); });
  r.step(240, [&] { s.conexaobnc7 = formB(s, nomes[9]); });
  r.step(250, [] {
    if (!QGuiApplication::overrideCursor()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  });
  r.step(260, [&] { set.define(common::chave::BNC, nomes[1]); });
  r.step(270, [] { openKey("BNC"); });
  // 280-370: each key gets its catalog.
  step = 280;
  for (const char* k : {"BNC1", "BNC3", "BNC2", "BNC4", "BNC5", "BNC6", "BANCSENHA", "logevento", "BANCMAIL", "BNC7"}) {
    const int catalog =
        std::find_if(std::begin(OpenOrder), std::end(OpenOrder), [k](const Key& x) { return qstrcmp(x.key, k) == 0; })->catalog;
    r.step(step, [&set, &nomes, k, catalog] { set.define(QString::fromLatin1(k), nomes[size_t(catalog)]); });
    step += 10;
  }
  // 380-470: and is opened.
  step = 380;
  for (const Key& k : OpenOrder) {
    r.step(step, [k] { openKey(k.key); });
    step += 10;
  }
  // 475: a newer program brings the database's tables up to its own (on
  // a new server, or where the start has not done it yet).
  r.step(475, [] { atualizaestruturanaabertura(); });
  carregaconfiguracoes(r);
  r.run([](int failed, const platform::NumberedError& e) {
    // From the company and mail settings on, a failing read is passed over.
    return failed >= 890 ? ui::StepRunner::next() : falhaAbreconexoes(failed, e);
  });
}

void atualizaestruturanaabertura() {
  if (db::Database* d = db::connections().database()) {
    const AndamentoNaAbertura andamento;
    atualizaestrutura(*d, db::schema());
  }
}

void fechaconexoes() {
  if (!QGuiApplication::overrideCursor()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  db::ConnectionSet& set = db::connections();
  for (const char* k : {"BNC", "BNC1", "BNC3", "BNC2", "BNC4", "BNC5", "BNC6", "BNC7", "BANCSENHA"}) {
    ui::resumeNext([&] {
      const QString key = QString::fromLatin1(k);
      if (set.has(key) && set.get(key).isOpen()) set.close(key);
    });
  }
  for (const char* rs :
       {"rstiposervico", "rsempresa", "rsniveis", "rsordem", "rsclientes", "rspostos", "rsbalcao", "rsestados", "rsfornecedores",
        "rsservicos", "rsmateriais", "rsvendedor", "rsregioes", "rsfuncionarios", "rsservextra", "rscusto", "rsmultas"})
    db::sharedRecordSet(QString::fromLatin1(rs)).close();
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace core
