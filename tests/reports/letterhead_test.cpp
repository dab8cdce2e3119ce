// The letterhead sheet "Folha Timbrada" printed under the company in hand,
// as the company loaders leave its letterhead, read back from its PDF.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/issuing_company.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/forms.h"
#include "company/pegecnpj.h"
#include "company/schema.h"
#include "core/company_loader.h"
#include "core/print_entry.h"
#include "core/schema.h"
#include "core/startup_state.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "reports/forms.h"
#include "reports/nrelatorios/nrelatorios.h"
#include "reports/print_state.h"
#include "reports/schema.h"
#include "sales/quote_print_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

class FolhaTimbrada : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      security::declareSchema(s);
      reports::declareSchema(s);
      core::declareSchema(s);
      company::declareSchema(s);
    });
    common::resetRelatorio();
    common::resetShared();
    common::resetEmpresa();
    common::resetConfiguracoes();
    core::resetStartup();
    reports::resetImpressao();
    security::resetUsuario();
    core::startup().pastadados = dados.path() + u'/';
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::direitos().podeimprimir = true;
    impressoras.printers = {{QStringLiteral("Balcao"), QStringLiteral("usb://HP/LaserJet")}};
    impressoras.defaultName = QStringLiteral("Balcao");
    report::setPrinting(&impressoras);
    reports::registerForms(ui::forms());
    company::registerForms(ui::forms());
    // The installation's relatorios.txt lists the sheet among the templates that take the letterhead.
    common::relatorio().listarelatorios = {QString(), QStringLiteral("ftimbre.rpt"), QStringLiteral("cl0001.rpt")};
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    bnc.execute(QStringLiteral(
        "INSERT INTO EMPRESA (CGC, NOME, NATUREZA, ENDERECO, numero, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE, EMAIL, "
        "[INSC ESTADUAL], [CERTIFICADO DE CAPACITACAO]) VALUES ('11.111.111/0001-11', 'EXTINTORES D''ÁVILA', "
        "'D''ÁVILA = SEGURANÇA', 'RUA DO CARMO', '45', 'CENTRO', 'SÃO JOÃO DE MERITI', 'RJ', '25520-000', '21 2222-3333', 'a=b@x.com', '123.456', "
        "'INMETRO 0042')"));
    bnc.execute(QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES ('SAO JOAO DE MERITI', '5869')"));
  }
  void TearDown() override {
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    report::setPrinting(nullptr);
    report::setInstalledTemplatesFolder(QString());
    report::setTemplateFolders({});
    DbTest::TearDown();
  }

  // The sheet as the main window's item asks for it, printed and written to a PDF.
  QString imprime(const QString& modelo = QStringLiteral("ftimbre"), const QString& titulo = QStringLiteral("Folha Timbrada")) {
    common::limparelatorio();
    common::relatorio().nomerelatorio = modelo;
    common::relatorio().titulorelatorio = titulo;
    QString texto;
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase& f) {
      auto& d = static_cast<reports::Nrelatorios&>(f);
      d.opt[1]->setChecked(true);
      d.copm->setCurrentRow(0);
      d.CommandXPFree1_Click();
      ASSERT_TRUE(d.relatorioaberto) << "no report was opened";
      ASSERT_TRUE(d.criarpdf(false));
      texto = pdftools::text(common::relatorio().arquivorelatorio);
    });
    core::imprimerelatorio();
    return texto;
  }

  FormHarness h;
  QTemporaryDir dados;
  report::ScriptedPrinting impressoras;
};

}  // namespace

TEST_F(FolhaTimbrada, TheLetterheadPrintsTheCompanysValuesWhateverTheyHold) {
  const auto confere = [](const QString& pdf) {
    for (const char* t :
         {"EXTINTORES D'ÁVILA", "D'ÁVILA = SEGURANÇA", "RUA DO CARMO, 45 - CENTRO - SÃO JOÃO DE MERITI/RJ - CEP 25520-000",
          "CNPJ: 11.111.111/0001-11", "Inscrição Estadual: 123.456", "Telefone: 21 2222-3333", "E-mail: a=b@x.com",
          "Certificado de Capacitação: INMETRO 0042"})
      EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
  };
  // Loaded as the start-up and the fiscal forms load a company.
  ASSERT_TRUE(core::carregaempresa(QStringLiteral("11.111.111/0001-11")));
  confere(imprime());

  // Chosen in the company chooser.
  common::resetRelatorio();
  common::relatorio().listarelatorios = {QString(), QStringLiteral("ftimbre.rpt"), QStringLiteral("cl0001.rpt")};
  h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([](ui::FormBase& f) {
    auto& p = static_cast<company::pegecnpj&>(f);
    p.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    p.CommandXPFree1_Click();
  });
  ASSERT_TRUE(common::escolheempresa());
  confere(imprime());
  EXPECT_EQ(impressoras.jobs.size(), 2);
}

// The papers a client receives from a new installation (the withdrawal
// order, the order of service, the certificate, the quote's release and a
// liferaft's certificate), printed as the print dialog prints them under
// the list installed with the templates, name the company and the client
// with their whole addresses, and leave out a telephone or fax whose box
// was erased (its bare mask) or left at 0 by the first company's program,
// and so any other box it left at 0 (the INMETRO registration, the state
// registration, the e-mail).
TEST_F(FolhaTimbrada, ThePapersAClientReceivesNameTheCompanyAndTheClientWithTheirWholeAddresses) {
  testsupport::installProgramTables({{"mestre2", "ORDEM"},
                                     {"mestre2", "CADASTRO DE CLIENTES"},
                                     {"mestre1", "CADASTRO DE CLIENTES"},
                                     {"mestre3", "ITENS"},
                                     {"mestre2", "certificado dados"},
                                     {"mestre", "NOVA AVULSOS"},
                                     {"mestre2", "LISTA DE VERIFICAÇÃO"},
                                     {"mestre2", "NAVIOS DE CLIENTES"},
                                     {"mestre2", "BALSAS DE CLIENTES"},
                                     {"mestre2", "TESTES EGPANCP"},
                                     {"mestre2", "PECAS"}});
  QFile lista(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/relatorios.txt"));
  ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
  common::relatorio().listarelatorios = QStringList{QString()} + QString::fromLatin1(lista.readAll()).split(u'\n');
  common::empresa().cnpjempresa = QStringLiteral("11.111.111/0001-11");
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE EMPRESA SET TELEFONE = '(  )    -', FAX = '0', "
                                                   "[CERTIFICADO DE CAPACITACAO] = '0', [INSC ESTADUAL] = '0', EMAIL = '0'"));
  ASSERT_TRUE(core::carregaempresa(common::empresa().cnpjempresa));

  // The staged order, its client and one line; the quote's lines with the
  // issuing company as the quote's print stages it, the client's register
  // row as the stagings copy it: telephone and fax erased.
  key(QStringLiteral("BNC3")).execute(
      QStringLiteral("INSERT INTO mestre2.ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [NOME DO CLIENTE], certificado) "
                     "VALUES ('0001324005', '00013', 'ACME', 'C-1')"));
  for (const char* cadastro : {"mestre2", "mestre1"})
    key(QStringLiteral("BNC3")).execute(
        QStringLiteral("INSERT INTO %1.[CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], numero, complemento, "
                       "[DDD 1], [TELEFONE 1], [DDD FAX], FAX) VALUES ('00013', 'ACME', 'AVENIDA PAULISTA', '1000', 'SALA 5', "
                       "'  ', '    -', '(  )', '0')")
            .arg(QLatin1String(cadastro)));
  key(QStringLiteral("BNC3")).execute(
      QStringLiteral("INSERT INTO mestre2.[LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM) VALUES (1, 1, 7)"));
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  bnc1.execute(QStringLiteral("INSERT INTO [NOVA AVULSOS] (ORCAMENTO, [CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], [DDD 1], "
                              "[TELEFONE 1], [DDD FAX], FAX, SERVICO, DESCRICAO) VALUES ('000123', '00013', 'ACME', "
                              "'AVENIDA PAULISTA', '  ', '    -', '(  )', '0', '10001', 'RECARGA PQS')"));
  ASSERT_TRUE(sales::gravaempresaimpressao(key(QStringLiteral("BNC")), bnc1, 1, QStringLiteral("000123")));
  // An NR 23 label row of a unit of the order, as the label form generates it.
  key(QStringLiteral("BNC3")).execute(QStringLiteral(
      "INSERT INTO mestre2.PECAS ([CODIGO RETIRADA], [CODIGO DO CLIENTE], [NOME CLIENTE], endereco, BAIRRO, CIDADE, ESTADO, "
      "[NUMERO NO CLIENTE], [NUMERO FABRICANTE], [NUMERO DO SELO], TIPO) VALUES ('0001324005', '00013', 'ACME', "
      "'AVENIDA PAULISTA, 1000', 'BELA VISTA', 'SAO PAULO', 'SP', 'C-1', 'PAT-1', 'SEL-1', 'PQS')"));

  const struct {
    const char* modelo;
    bool cliente;  // prints the client's address
  } papeis[] = {{"ordereTI", true}, {"orderebr", true}, {"certifc", false}, {"LIBERA", true}, {"relsepor", false},
                {"etiqcili", false}, {"etiqciliQR", false}};
  for (const auto& [modelo, cliente] : papeis) {
    SCOPED_TRACE(modelo);
    const QString texto = imprime(QString::fromLatin1(modelo), QStringLiteral("Papel"));
    for (const char* t : {"EXTINTORES D'ÁVILA", "CNPJ: 11.111.111/0001-11", "RUA DO CARMO, 45 - CENTRO - SÃO JOÃO DE MERITI/RJ"})
      EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    if (cliente) {
      EXPECT_TRUE(texto.contains(QStringLiteral("AVENIDA PAULISTA, 1000, SALA 5"))) << texto.toStdString();
    }
    for (const char* vazio : {"()", "(  )", "Fone", "Fax", " -\n", "INMETRO", "Capacitação", "IE:", "Estadual", "E-mail"})
      EXPECT_FALSE(texto.contains(QString::fromUtf8(vazio))) << vazio << "\n" << texto.toStdString();
  }
}

namespace {

// The list installed with the templates names every template of ours that
// prints the letterhead, the printed notes among them, but those the dialog
// gives it by their name (the fiscal documents, the notes totals, whose
// letterhead texts carry totals); a listed template prints only the
// letterhead texts the list gives (no municipal registration, which only
// the fiscal documents get).
TEST(ListaDeTimbre, NamesEveryTemplateThatPrintsTheLetterhead) {
  const QString pasta = QStringLiteral(TARVENDO_SOURCE_DIR "/templates");
  QFile arquivo(pasta + QStringLiteral("/relatorios.txt"));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QStringList lista = QString::fromLatin1(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
  const QStringList timbre{"nome",     "fantasia", "endere", "numero", "bairro", "cidade", "uf", "cep",
                           "cgc",      "ie",       "email",  "telefone", "fax", "inmetro"};
  const QRegularExpression pelonome(QStringLiteral("novavul|danfe|nfce|cce|duplic|ns0001"),
                                    QRegularExpression::CaseInsensitiveOption);
  QStringList esperada;
  for (const QFileInfo& f : QDir(pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    QFile xml(f.filePath());
    EXPECT_TRUE(xml.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    bool temtimbre = false;
    QStringList sodosfiscais;
    static const QRegularExpression formula(QStringLiteral("<formula name=\"([^\"]+)\""));
    for (auto m = formula.globalMatch(QString::fromUtf8(xml.readAll())); m.hasNext();) {
      const QString nome = m.next().captured(1);
      if (timbre.contains(nome)) temtimbre = true;
      if (nome == QLatin1String("im")) sodosfiscais << nome;
    }
    if (temtimbre && !f.completeBaseName().contains(pelonome)) {
      esperada << f.completeBaseName() + QStringLiteral(".rpt");
      EXPECT_TRUE(sodosfiscais.isEmpty()) << f.fileName().toStdString() << ": " << sodosfiscais.join(u' ').toStdString();
    }
  }
  EXPECT_EQ(lista, esperada);
  for (const char* cliente : {"hidro.rpt", "certifc.rpt", "hidron1.rpt", "reprov.rpt", "recebimento.rpt", "nota.rpt", "nota1.rpt",
                              "ordereti.rpt", "orderebr.rpt", "orderesi.rpt", "orderetnave.rpt"})
    EXPECT_TRUE(lista.contains(QLatin1String(cliente))) << cliente;
}

}  // namespace
