#include "core/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <future>
#include <optional>

#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/note_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/connection_set.h"
#include "core/first_run.h"
#include "core/programs.h"
#include "core/schema_update.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "core/step_error.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"

namespace core {
namespace {

const QString CR = QStringLiteral("\r");
const QString AdviceTitle = QStringLiteral("Atenção LEIA ESTA MENSAGEM POR COMPLETO");
// The step that brings the database's structure up to the program's.
constexpr int AtualizacaoDaEstrutura = 1175;

QString text(const db::RecordSet& rs, const char* column) {
  const db::Value v = rs[column];
  return v.isNull() ? QString() : v.text();
}

// The start-up's answer to an error of one of its steps, as network advice.
class StartupErrors {
 public:
  ui::StepRunner::Decision handle(int step, const platform::NumberedError& e) {
    // A step that reads the settings file names its own step; going on after
    // it goes on after the whole reading.
    const int runnerStep = step;
    if (auto* se = dynamic_cast<const StepError*>(&e)) step = se->step();
    // A structure update that failed is told as a failed opening of the
    // database is: the program cannot go on over it.
    if (runnerStep == AtualizacaoDaEstrutura && e.number() != db::err::GeneralFailure) return falhaAbreconexoes(step, e);
    const ui::StepRunner::Decision d = decide(step, e);
    if (d.kind == ui::StepRunner::Decision::Next && runnerStep == 610) return ui::StepRunner::goTo(970);
    return d;
  }

 private:
  ui::StepRunner::Decision decide(int step, const platform::NumberedError& e) {
    ui::Dialogs& dlg = ui::dialogs();
    if (!armed_) {
      dlg.msgBox(QStringLiteral("Erro %1: %2").arg(e.number()).arg(e.description()), ui::vbCritical, QStringLiteral("Tarvendo"));
      ui::shell().endProgram(1);
    }
    if (e.number() == db::err::GeneralFailure) {  // the server does not answer
      armed_ = false;
      return ui::StepRunner::goTo(3260);
    }
    if (e.number() < 1) {
      dlg.msgBox(QStringLiteral("Erro: %1 - %2 Na linha: %3").arg(e.description()).arg(e.number()).arg(step), ui::vbExclamation,
                 QStringLiteral("main"));
      return ui::StepRunner::next();
    }
    if (step == 1220) return ui::StepRunner::goTo(1230);
    if (e.number() == 76) {
      dlg.msgBox(QStringLiteral("Não foi possivel acessar o Servidor ou a pasta ") + startup().pastadados + CR +
                     QStringLiteral("VERIFIQUE :") + CR + QStringLiteral("Se 1 - O Servidor esta ligado,") + CR +
                     QStringLiteral("Se 2 - A rede esta estabelecida, ") + CR +
                     QStringLiteral("Se 3 - Os Cabos de Rede Estão devidamente Conectados, ") + CR +
                     QStringLiteral("Se 4 - Este computador pode acessar esta Pasta,") + CR +
                     QStringLiteral("Se 5 - As placas de rede estão Ok"),
                 ui::vbExclamation, QStringLiteral("main"));
      startup().pastadados.clear();
      armed_ = false;
      return ui::StepRunner::goTo(130);
    }
    if (e.number() == 52) {
      dlg.msgBox(QStringLiteral("Não foi possivel Localizar os Bancos de Dados ") + CR +
                     QStringLiteral("O seu Servidor esta Off Line (desligado ou fora da rede)"),
                 ui::vbExclamation, AdviceTitle);
      dlg.msgBox(QStringLiteral("ESTE PROBLEMA NÃO É CAUSADO PELO PROGRAMA TARVENDO E SIM POR SUA REDE QUE NÃO ESTA "
                                "FUNCIONANDO CORRETAMENTE LIGAR PARA O SUPORTE VAI RESOLVER MUITO POUCO!") +
                     CR,
                 ui::vbExclamation, AdviceTitle);
    } else {
      dlg.msgBox(QStringLiteral("Ocorreu o erro : %1 - %2 Na linha: %3").arg(e.number()).arg(e.description()).arg(step),
                 ui::vbExclamation, QStringLiteral("main"));
    }
    return locate();
  }

  // Asks whether to locate the databases again.
  ui::StepRunner::Decision locate() {
    ui::Dialogs& dlg = ui::dialogs();
    const int question = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    const QString wait = QStringLiteral(
                             "Então Aguarde a rede ser estabelecida para executar o Programa contate a pessoa da "
                             "sua empresa que cuida da Rede!") +
                         CR + QStringLiteral("OBRIGADO");
    if (dlg.msgBox(QStringLiteral("Deseja Localizar o Servidor Agora?"), question, AdviceTitle) != ui::vbYes) {
      dlg.msgBox(wait, ui::vbExclamation, AdviceTitle);
      dlg.msgBox(QStringLiteral("Somente tente Reiniciar o programa quando a rede estiver Estabelecida!"), ui::vbExclamation,
                 AdviceTitle);
      ui::shell().endProgram(1);
    }
    dlg.msgBox(QStringLiteral("Voce optou por Localizar novamente os Bancos de Dados!"), ui::vbExclamation, AdviceTitle);
    if (dlg.msgBox(QStringLiteral("Voce Sabe em que local da rede estão os bancos de dados?"), question, AdviceTitle) !=
        ui::vbYes) {
      dlg.msgBox(wait, ui::vbExclamation, AdviceTitle);
      dlg.msgBox(QStringLiteral("procure assistir a Video aula - EXECUTANDO O TARVENDO PELA PRIMEIRA VEZ NO SITE ") +
                     common::instalacao().enderecovideoaulas + QStringLiteral(" OBRIGADO!"),
                 ui::vbExclamation, AdviceTitle);
      ui::shell().endProgram(1);
    }
    if (dlg.msgBox(QStringLiteral("Este procedimento irá excluir o arquivo de configurações atual pra que Você localize "
                                  "novamente os bancos de dados Deseja continuar?"),
                   question, AdviceTitle) == ui::vbYes) {
      guardaconfiguracao();
      core::main();
      return ui::StepRunner::stop();
    }
    return ui::StepRunner::next();
  }

  bool armed_ = true;
};

// The embedded database this start is to open, opened with the catalogs
// it reads before its first window attached (their structure read), on a
// thread of its own while the first steps and the splash run. The step
// that opens the main catalog's key takes it when it goes where that step
// goes; else, or when anything failed here, it is closed, and the start
// opens its own as it always did, meeting where it did whatever failed
// here.
class ConexaoAdiantada {
 public:
  ConexaoAdiantada(const QString& pastaprograma, const QStringList& catalogos) {
    QThread* principal = QThread::currentThread();
    f_ = std::async(std::launch::async, [pastaprograma, catalogos, principal]() -> std::unique_ptr<db::Database> {
      try {
        std::optional<SettingsFile> f = readSettingsFile(pastaprograma);
        if (!f || !isEmbeddedServer(f->servidorsql)) return nullptr;
        if (!f->pastadados.trimmed().endsWith(u'/')) f->pastadados += u'/';
        const db::ServerSettings destino = serverSettings(*f);
        // A relative folder is one the start makes current first.
        if (!QDir::isAbsolutePath(destino.dataFolder) || !QFileInfo(destino.dataFolder).isDir()) return nullptr;
        std::unique_ptr<db::Database> d = db::Database::open(destino);
        for (const QString& c : catalogos) {
          if (!d->catalogExists(c)) return nullptr;
          d->openCatalog(c);
        }
        d->moveToThread(principal);
        return d;
      } catch (...) {
        return nullptr;
      }
    });
  }
  ConexaoAdiantada(const ConexaoAdiantada&) = delete;
  ConexaoAdiantada& operator=(const ConexaoAdiantada&) = delete;

  // The connection, when it goes to `destino`.
  std::unique_ptr<db::Database> toma(const db::ServerSettings& destino) {
    if (!f_.valid()) return nullptr;
    std::unique_ptr<db::Database> d = f_.get();
    if (d && d->settings() == destino) return d;
    return nullptr;
  }

 private:
  std::future<std::unique_ptr<db::Database>> f_;
};

}  // namespace

void guardaconfiguracao() {
  const QString file = QDir(startup().pastaprograma).filePath(QString::fromLatin1(SettingsFileName));
  const QString backup = file + QStringLiteral(".bak");
  QFile::remove(backup);
  QFile::rename(file, backup);
}

bool criadsn() {
  StartupState& st = startup();
  StartupState::DataSource& ds = st.fontedados;
  ds = StartupState::DataSource{};
  ds.servidor = st.servidorsql;
  // The engine reads through the connection set; it can reach the
  // catalogs when the main catalog's key is open on them.
  try {
    db::ConnectionSet& set = db::connections();
    ds.alcancavel = set.has(QStringLiteral("BNC")) && set.get(QStringLiteral("BNC")).isOpen() &&
                    set.database()->catalogExists(st.nomesbancos[0]);
  } catch (const std::exception&) {
    ds.alcancavel = false;
  }
  return ds.alcancavel;
}

void main() {
  StartupState& st = startup();
  common::IssuingCompany& empresa = common::empresa();
  db::ConnectionSet& set = db::connections();
  db::RecordSet& rsempresa = db::sharedRecordSet(QStringLiteral("rsempresa"));
  db::RecordSet& rsgeral3 = db::sharedRecordSet(QStringLiteral("rsgeral3"));
  bool settingsFound = false;
  StartupErrors errors;
  ui::StepRunner r;
  // The structure update compares the schema's digest with the database's:
  // it is computed meanwhile.
  const AssinaturaAdiantada assinatura;
  std::optional<ConexaoAdiantada> conexao;

  r.step(40, [&] { st.numeroorcamento = QStringLiteral("0"); });
  r.step(130, [&] { st.certificadoescolhido = false; });
  r.step(140, [&] { st.formatovalor = QStringLiteral("###,##0.00"); });
  r.step(150, [&] { st.ambiente = 2; });
  r.step(160, [&] {
    const char* names[] = {"mestre", "mestre1", "mestre2", "mestre3", "mestre4", "mestre5", "SENHAS", "", "EMAILS", "ORCAMENTOS"};
    for (size_t i = 0; i < st.nomesbancos.size(); ++i) st.nomesbancos[i] = i < 10 ? QString::fromLatin1(names[i]) : QString();
    // The company's catalog, the structure's record and the settings row.
    conexao.emplace(st.pastaprograma, QStringList{st.nomesbancos[1], st.nomesbancos[5], st.nomesbancos[6]});
  });
  r.step(260, [] {
    if (!QGuiApplication::overrideCursor()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  });
  r.step(270, [&] { st.provedor = QStringLiteral("Provider=SQLNCLI10.1;"); });
  r.step(350, [] { common::limparelatorio(); });
  r.step(360, [] {
    if (ui::forms().has(QStringLiteral("spash"))) ui::forms().show(QStringLiteral("spash"));
  });
  r.step(380, [] { common::shared().titulomsg = QStringLiteral("Atenção"); });
  r.step(450, [&] { st.arquivoconector = QStringLiteral("quenlax.txt"); });
  r.step(460, [&] {
    common::carregainstalacao(st.pastaprograma);
    st.catalogoremoto = QStringLiteral("quilmar_quilmar1");
    st.provedorremoto = QStringLiteral("SQLOLEDB.1");
  });
  r.step(510, [&] {
    // The central server's connection text, as support reads it: no password.
    st.conexaocentral = QStringLiteral("Provider=") + st.provedorremoto + QStringLiteral(" ;Data Source=") +
                        common::instalacao().servidorremoto + QStringLiteral(";Network Library=DBMSSOCN;Initial Catalog=") +
                        st.catalogoremoto + QStringLiteral(";User ID=") + common::instalacao().usuarioremoto +
                        QStringLiteral(";Password=;CommandTimeout=0;");
  });
  r.step(580, [&] { st.pastadados = QDir(st.pastaprograma).path() + u'/'; });
  r.step(590, [&] { st.pastadocumentos = QStringLiteral("documentos/"); });
  r.step(610, [&] {
    settingsFound = carregaarquivoconfiguracao();
    if (settingsFound) r.jump(970);
  });
  r.step(870, [&] { st.pastadados.clear(); });
  r.step(880, [&] {
    if (configuraconexao()) r.jump(970);
  });
  r.step(900, [&] {
    ui::dialogs().msgBox(
        QStringLiteral("Não Foi Possivel Iniciar Verifique se Você tem internet ou Preencha os Dados Corretamente!!"),
        ui::vbExclamation, common::shared().titulomsg);
    ui::shell().endProgram(0);
  });
  r.step(970, [&] {
    if (!st.pastadados.trimmed().endsWith(u'/')) st.pastadados += u'/';
    common::usapastadados(st.pastadados);
  });
  r.step(1010, [&] {
    if (!QDir::setCurrent(st.pastadados.trimmed())) throw StepError(76, QStringLiteral("Caminho não encontrado"), 1010);
  });
  r.step(1080, [] { QGuiApplication::restoreOverrideCursor(); });
  r.step(1100, [] { common::shared().titulomsg = QStringLiteral("Atenção"); });
  r.step(1130, [&] { set.closeAll(); });
  r.step(1140, [&] { st.provedor = QStringLiteral("Provider=SQLOLEDB.1;"); });
  r.step(1150, [&] {
    st.conexaobnc = st.provedor + QStringLiteral("Initial Catalog=") + st.nomesbancos[1] + QStringLiteral(";Data Source=") +
                    st.servidorsql + QStringLiteral("; User ID=") + st.usuariosql + QStringLiteral(";pwd=");
  });
  r.step(1160, [&] {
    const db::ServerSettings destino =
        serverSettings({st.servidorsql, st.tipoinstalacao, st.usuariosql, st.senhasql, st.pastadados});
    set.setServer(destino);
    if (std::unique_ptr<db::Database> d = conexao ? conexao->toma(destino) : nullptr) set.adopt(std::move(d));
    set.define(QStringLiteral("BNC"), st.nomesbancos[1]);
  });
  r.step(1170, [&] { set.open(QStringLiteral("BNC")); });
  // The database follows the program before the start reads a row of it:
  // an installation of an earlier version lacks what this one added.
  r.step(AtualizacaoDaEstrutura, [] { atualizaestruturanaabertura(); });

  // 1190-1410: the company with the lowest id is the default company; its
  // flag is set only when it needs setting.
  const db::Connection* bnc = nullptr;
  auto bncKey = [&]() -> const db::Connection& {
    bnc = &set.get(QStringLiteral("BNC"));
    return *bnc;
  };
  r.step(1190, [&] { rsempresa.close(); });
  r.step(1200,
         [&] { rsempresa.open(bncKey(), QStringLiteral("SELECT * FROM EMPRESA WHERE padrao = TRUE ORDER BY id LIMIT 1")); });
  r.step(1220, [&] { rsempresa.close(); });
  r.step(1230, [&] { rsempresa.open(bncKey(), QStringLiteral("SELECT * FROM EMPRESA ORDER BY id LIMIT 1")); });
  r.step(1240, [&] {
    if (rsempresa.count() > 0) return;
    abreregistroempresa();
    ui::shell().endProgram(0);
  });
  // Two stations starting at once on companies without a default set it
  // once: the statement takes the row, so the second waits for the first
  // and then finds it set, writing nothing, and goes on.
  r.step(1250, [&] {
    if (rsempresa["padrao"].toBool()) return;
    const db::Connection& c = bncKey();
    db::Transaction tx(c.database());
    c.execute(QStringLiteral("UPDATE EMPRESA SET padrao = TRUE WHERE id = ? AND (padrao IS NULL OR padrao = FALSE)"),
              {rsempresa["id"].variant()});
    tx.commit();
  });
  r.step(1480, [&] { rsempresa.close(); });
  r.step(1490, [&] { rsempresa.open(bncKey(), QStringLiteral("SELECT * FROM EMPRESA WHERE padrao = TRUE ORDER BY id")); });
  r.step(1500, [&] {
    if (rsempresa.count() == 0) r.jump(3260);
  });
  r.step(1510, [&] { empresa.cnpjpadrao = text(rsempresa, "cgc"); });
  // The city as the SIAFI table and the fiscal records spell it: accents dropped.
  r.step(1520, [&] { empresa.cidadeemitente = common::formatacampoalfa(text(rsempresa, "CIDADE"), 0); });
  r.step(1530, [&] { empresa.cnpjempresa = empresa.cnpjpadrao; });
  r.step(1550, [&] { empresa.imunicempresa = text(rsempresa, "IMunic"); });
  r.step(1560, [&] { empresa.enderecoemitente = text(rsempresa, "endereco"); });
  r.step(1570, [&] { empresa.numeroemitente = text(rsempresa, "numero"); });
  r.step(1580, [&] { empresa.imunicemitente = text(rsempresa, "IMunic"); });
  r.step(1590, [&] { empresa.codmunicipioemitente = text(rsempresa, "codigo municipio"); });
  r.step(1610, [&] { empresa.idtokennfce = text(rsempresa, "ITOKEN"); });
  r.step(1620, [&] { empresa.cscnfce = text(rsempresa, "CSC"); });
  r.step(1630, [&] { empresa.empresaepp = rsempresa["epp"].toBool(); });
  r.step(1640, [&] { empresa.telefoneempresa = text(rsempresa, "TELEFONE"); });

  // 1650-1890: the municipality's service-invoice layout and SIAFI code.
  r.step(1650, [&] {
    if (!rsempresa["codigo municipio"].isNull()) return;
    empresa.provedornfse = 0;
    r.jump(1910);
  });
  r.step(1660, [&] { rsgeral3.close(); });
  r.step(1670, [&] {
    rsgeral3.open(bncKey(), QStringLiteral("SELECT * FROM [webservices] WHERE [municipio] = ?"),
                  {rsempresa["codigo municipio"].toInt()});
  });
  r.step(1680, [&] {
    if (rsgeral3.count() > 0) return;
    empresa.provedornfse = 0;
    r.jump(1910);
  });
  r.step(1690, [&] {
    const db::Value ws = rsgeral3["webservices"];
    if (ws.isNull())
      empresa.provedornfse = 4;
    else if (ws.text() == QLatin1String("DSF"))
      empresa.provedornfse = 1;  // exactly, case included
    else if (ws.text() == QLatin1String("PAULISTANA"))
      empresa.provedornfse = 2;
    else
      empresa.provedornfse = 0;
  });
  r.step(1780, [&] { rsgeral3.close(); });
  r.step(1790, [&] { rsgeral3.open(bncKey(), QStringLiteral("SELECT * FROM siafi WHERE nome = ?"), {empresa.cidadeemitente}); });
  r.step(1800, [&] {
    if (rsgeral3.count() == 0) r.jump(1910);
  });
  r.step(1810, [&] { empresa.codsiafi = rsgeral3["cod siafi"].text().trimmed() + QStringLiteral("      "); });
  r.step(1820, [&] {
    // Cut to the 30 characters of its field rather than failing the start.
    empresa.nomepreenchido = rsgeral3["nome"].text().trimmed().left(30).leftJustified(30, u' ');
  });
  r.step(1910, [&] {
    const db::Value v = rsempresa["incentivadorcultural"];
    empresa.incentivocultural = !v.isNull() && v.toBool() ? QStringLiteral("1") : QStringLiteral("2");
  });
  r.step(2000, [&] {
    const db::Value v = rsempresa["crt"];
    empresa.crtempresa = v.isNull() ? QStringLiteral("1") : v.text();
  });
  r.step(2050, [&] {
    const db::Value v = rsempresa["regime Prefeitura"];
    empresa.regimeprefeitura = v.isNull() ? QStringLiteral("0") : v.text();
    const db::Value destino = rsempresa["nfse nacional"];
    empresa.destinonfse =
        common::destinonfse(destino.isNull() ? std::nullopt : std::optional<qint64>(destino.toInt()), empresa.crtempresa.toInt());
  });
  r.step(2100, [&] { rsempresa.close(); });
  r.step(2110, [&] { rsempresa.open(bncKey(), QStringLiteral("SELECT * FROM EMPRESA ORDER BY id")); });
  r.step(2120, [&] {
    if (rsempresa.count() > 0) {
      rsempresa.moveLast();
      empresa.numeroempresas = qint16(rsempresa.count());
    }
    // The company whose rows are those stored without one.
    empresa.cnpjprimeira = common::primeiraempresa(bncKey());
  });
  r.step(3260, [&] { common::criapasta(st.pastadados + st.pastadocumentos + QStringLiteral("NORMAS/")); });
  r.step(3270, [] { criadsn(); });
  r.step(3280, [] { abreconexoes(); });

  r.run([&](int step, const platform::NumberedError& e) { return errors.handle(step, e); });
}

}  // namespace core
