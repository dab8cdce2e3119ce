// The client register's actions beside the record: the release panel and
// the label shortcuts, the follow-up contact, the client sheets and the
// seal report, and the code prompt.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "cadastro_fixture.h"
#include "common/report_request.h"
#include "core/startup_state.h"
#include "platform/db/shared_record_sets.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/keys.h"
#include "registers/client_record.h"
#include "security/passwords.h"
#include "support/qt_print.h"
#include "workshop/schema.h"

namespace testcadastro {
namespace {

class Acoes : public Cadastro {
 protected:
  void SetUp() override {
    Cadastro::SetUp();
    install([](db::Schema& s) { workshop::declareSchema(s); });
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressora>(); });
  }
  QStringList auditoria() {
    QStringList linhas;
    db::RecordSet rs =
        key(QStringLiteral("logevento")).query(QStringLiteral("SELECT acao, [com senha] FROM eventos ORDER BY data"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) linhas << rs[0].text() + u'|' + rs[1].text();
    return linhas;
  }
};

// --- The release panel -----------------------------------------------------

TEST_F(Acoes, SalesmanReleaseComparesTheReleasePasswordWithoutCaseAndNeverKeepsTheText) {
  struct Caso {
    const char* guardada;  // "#" marks a hash of what follows
    const char* digitada;
    bool libera;
  };
  const Caso casos[] = {
      {"#segredo", "SEGREDO", true}, {"segredo", "Segredo", true}, {"#segredo", "incorreta9", false}, {"", "", false}};
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitada);
    QString guardada = QString::fromUtf8(c.guardada);
    if (guardada.startsWith(u'#')) guardada = security::hashsenha(guardada.mid(1));
    common::configuracoes().senhaliberacao1 = guardada;
    key(QStringLiteral("logevento")).execute(QStringLiteral("DELETE FROM eventos"));
    abre();
    mostra(QStringLiteral("00001"));
    ASSERT_FALSE(f->c1->isEnabled());

    f->l_MouseUp(10, Qt::RightButton, ui::vbCtrlMask);
    ASSERT_TRUE(f->panx->isVisibleTo(f));
    EXPECT_TRUE(f->Text4->text().isEmpty());
    EXPECT_EQ(f->Text4->echoMode(), QLineEdit::Password);
    f->Text4->setText(QString::fromUtf8(c.digitada));
    if (!c.libera) h.dialogs().expectMessage(QStringLiteral("Senha Incorreta Ação Cancelada!!"));
    f->CommandXPFree8_Click();

    EXPECT_EQ(f->c1->isEnabled(), c.libera);
    EXPECT_FALSE(f->panx->isVisibleTo(f));
    EXPECT_TRUE(f->Text4->text().isEmpty());
    const QStringList a = auditoria().filter(QStringLiteral("senha"), Qt::CaseInsensitive);
    EXPECT_EQ(a, QStringList{c.libera ? QStringLiteral("Alterou Mediante senha |True")
                                      : QStringLiteral("Tentou alterar Com senha Errada|False")});
    if (*c.digitada) {
      EXPECT_EQ(auditoria().filter(QString::fromUtf8(c.digitada), Qt::CaseInsensitive), QStringList{});
    }
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    ui::forms().unload(QStringLiteral("cadastro"));
  }
}

TEST_F(Acoes, OnlyARightClickWithAModifierOverTheSalesmanLabelOpensThePanel) {
  abre();
  f->l_MouseUp(10, Qt::RightButton, 0);
  f->l_MouseUp(10, Qt::LeftButton, ui::vbShiftMask);
  f->l_MouseUp(0, Qt::RightButton, ui::vbShiftMask);
  EXPECT_FALSE(f->panx->isVisibleTo(f));
  f->l_MouseUp(10, Qt::RightButton, ui::vbShiftMask | ui::vbAltMask);
  EXPECT_TRUE(f->panx->isVisibleTo(f));
}

TEST_F(Acoes, DocumentDeletionBehindThePasswordStaysInsideTheClientsFolder) {
  common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
  QTemporaryDir dados;
  core::startup().pastadados = dados.path() + u'/';
  abre();
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  mostra(QStringLiteral("00001"));
  QDir().mkpath(registers::pastacliente(QStringLiteral("00001")));
  auto arquivo = [](const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return caminho;
  };
  const QString dentro = arquivo(registers::pastacliente(QStringLiteral("00001")) + QStringLiteral("/contrato.docx"));
  const QString fora = arquivo(dados.filePath(QStringLiteral("outro.docx")));

  // A wrong password does nothing and keeps the panel open with the text.
  f->abrepanx(registers::cadastro::PropositoSenha::Documento, dentro);
  f->Text4->setText(QStringLiteral("errada"));
  f->CommandXPFree8_Click();
  EXPECT_TRUE(f->panx->isVisibleTo(f));
  EXPECT_EQ(f->Text4->text(), QStringLiteral("errada"));
  EXPECT_TRUE(QFile::exists(dentro));

  f->Text4->setText(QStringLiteral("SEGREDO"));
  f->CommandXPFree8_Click();
  EXPECT_FALSE(QFile::exists(dentro));
  EXPECT_FALSE(f->panx->isVisibleTo(f));

  // A path that climbs out of the client's folder is left alone.
  f->abrepanx(registers::cadastro::PropositoSenha::Documento,
              registers::pastacliente(QStringLiteral("00001")) + QStringLiteral("/../../../outro.docx"));
  f->Text4->setText(QStringLiteral("segredo"));
  h.dialogs().expectMessage(QStringLiteral("não está na pasta de documentos"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree8_Click();
  EXPECT_TRUE(QFile::exists(fora));

  // The salesman purpose afterwards releases the salesman and deletes nothing.
  f->l_MouseUp(10, Qt::RightButton, ui::vbShiftMask);
  EXPECT_TRUE(f->Text4->text().isEmpty());
  f->Text4->setText(QStringLiteral("segredo"));
  f->CommandXPFree8_Click();
  EXPECT_TRUE(f->c1->isEnabled());
  EXPECT_TRUE(QFile::exists(fora));
  EXPECT_EQ(auditorias(QStringLiteral("Alterou Mediante senha")), 1);
}

TEST_F(Acoes, ClickOnTheCodeLabelSuggestsTheCodeAfterTheLastClientRead) {
  abre();
  db::sharedRecordSet(QStringLiteral("rsclientes")).close();
  f->l_Click(0);
  EXPECT_EQ(f->t[0]->text(), QString());
  cliente(QStringLiteral("00123"), QStringLiteral("ACME"));
  mostra(QStringLiteral("00123"));
  f->l_Click(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00123"));  // a code in the box: nothing
  f->t[0]->clear();
  f->l_Click(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("124"));
  // No such client: the set stands at its end.
  h.dialogs().expectQuestion(QStringLiteral("Cliente não Cadastrado!"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  mostra(QStringLiteral("00999"));
  f->t[0]->clear();
  f->l_Click(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("1"));
}

// --- Follow-up contact -------------------------------------------------------

TEST_F(Acoes, FollowUpContactOfTheDayIsAddedUpdatedOrDoubledAsAnswered) {
  h.clock().setNow(QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
  common::configuracoes().configuracao[36] = 7;  // retorno
  common::configuracoes().configuracao[37] = 0;  // linhas servico, beside it
  abre();
  f->t[0]->setText(QStringLiteral("00001"));
  f->t[1]->setText(QString(60, u'N'));
  f->t[3]->setText(QStringLiteral("JOSE"));
  auto contatos = [&] {
    return key(QStringLiteral("BNC"))
        .query(QStringLiteral("SELECT * FROM [CONTATOS MARKETING] WHERE CODIGO = '00001' ORDER BY POR"));
  };
  h.dialogs().expectMessage(QStringLiteral("Pronto contato Agendado!"));
  f->telek_Click();
  db::RecordSet rs = contatos();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[1].text(), QString(50, u'N'));
  EXPECT_EQ(rs[2].toDate(), QDate(2024, 1, 31));
  EXPECT_EQ(rs[3].text(), QStringLiteral("ANA"));
  EXPECT_EQ(rs[4].toDate(), QDate(2024, 2, 7));
  EXPECT_EQ(rs[5].text(), QStringLiteral("JOSE"));

  // Yes updates today's row (the remark another writer left is emptied).
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CONTATOS MARKETING] SET OBS = 'Aprovação', POR = 'ZE'"));
  common::configuracoes().configuracao[36] = QVariant();  // unset: seven days
  f->t[3]->setText(QStringLiteral("MARIA"));
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Contato Nesta Data Alterar?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Pronto contato Agendado!"));
  f->telek_Click();
  rs = contatos();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[3].text(), QStringLiteral("ANA"));
  EXPECT_EQ(rs[5].text(), QStringLiteral("MARIA"));
  EXPECT_EQ(rs[6].text(), QString());
  EXPECT_EQ(rs[4].toDate(), QDate(2024, 2, 7));

  // No, then No: nothing; No, then Yes: a second contact of the day.
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Contato Nesta Data Alterar?")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Criar Como Novo Lançamento?")).answer(ui::vbNo);
  f->telek_Click();
  EXPECT_EQ(contatos().count(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Contato Nesta Data Alterar?")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Criar Como Novo Lançamento?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Pronto contato Agendado!"));
  f->telek_Click();
  EXPECT_EQ(contatos().count(), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// --- Prints --------------------------------------------------------------------

TEST_F(Acoes, ClientSheetsAskForTheLoadedClientByItsPaddedCode) {
  abre();
  f->ipr1_Click();  // empty code box: nothing
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  cliente(QStringLiteral("00123"), QStringLiteral("ACME"));
  mostra(QStringLiteral("00123"));
  f->t[0]->setText(QStringLiteral("123"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->visita_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00123"));
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("cs0011"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Ficha de Visita"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{CADASTRO DE CLIENTES.CODIGO DO CLIENTE} = '00123'"));
  // A typed code is quoted, whatever it holds.
  f->t[0]->setText(QStringLiteral("12'3 OR 1=1"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->ipr1_Click();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("cs0009"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{CADASTRO DE CLIENTES.CODIGO DO CLIENTE} = '12''3 OR 1=1'"));

  h.dialogs().expectQuestion(QStringLiteral("Cliente não Cadastrado!"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  mostra(QStringLiteral("00999"));
  f->t[0]->setText(QStringLiteral("00999"));
  h.dialogs().expectMessage(QStringLiteral("cliente Não Cadastrado!"));
  f->ipr1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Acoes, SealReportAsksThePeriodAndCoversItsWholeLastDay) {
  h.clock().setNow(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
  abre();
  // The period dialog's defaults, the last thirty days, taken with Ok.
  h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this](ui::FormBase& d) {
    h.open(&d);
    h.click(QStringLiteral("CommandXPFree1"));
  });
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->seloper_Click();
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("selo1"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Selos por Período"));
  EXPECT_EQ(r.formulaselecao, QString());
  EXPECT_EQ(r.formulaselecao2,
            QStringLiteral("{NOVA HIDRO.DATA SAIDA} >= date(2024,03,01) and {NOVA HIDRO.DATA SAIDA} < date(2024,04,01)"));
  EXPECT_EQ(r.formula1, QStringLiteral("peri = 'Período de .: 01/03/2024 até ..: 31/03/2024'"));

  // A cancelled period prints nothing.
  common::limparelatorio();
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  f->seloper_Click();
  EXPECT_EQ(r.nomerelatorio, QString());
}

TEST_F(Acoes, TheThreeTemplatesPrintWhatTheRegisterSelects) {
  cliente(QStringLiteral("00123"), QStringLiteral("ACME EXTINTORES"), [](registers::FichaCliente& c) {
    c.cidade = QStringLiteral("SANTOS");
    c.cnpj = QStringLiteral("12.345.678/0001-95");
    c.obs = QStringLiteral("Portaria pelos fundos");
  });
  cliente(QStringLiteral("00124"), QStringLiteral("OUTRO CLIENTE"));
  auto& bnc4 = key(QStringLiteral("BNC4"));
  const QString nova =
      QStringLiteral("INSERT INTO [NOVA HIDRO] ([NUMERO DO CLIENTE], [NUMERO DO SELO], [DATA SAIDA]) VALUES (?, ?, ?)");
  bnc4.execute(nova, {QStringLiteral("00123"), QStringLiteral("SELO-0001"), QDateTime(QDate(2024, 3, 31), QTime(16, 45))});
  bnc4.execute(nova, {QStringLiteral("00124"), QStringLiteral("SELO-0002"), QDateTime(QDate(2024, 3, 1), QTime(8, 0))});
  bnc4.execute(nova, {QStringLiteral("00123"), QStringLiteral("SELO-0003"), QDateTime(QDate(2024, 4, 1), QTime(0, 0))});

  QTemporaryDir out;
  auto imprime = [&](const char* modelo, const QString& selecao, const QString& segunda, const QString& peri) {
    auto r = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + QString::fromLatin1(modelo) +
                                  QStringLiteral(".xml"));
    if (!selecao.isEmpty()) r->setRecordSelection(selecao);
    if (!segunda.isEmpty()) r->setSecondSelection(segunda);
    if (!peri.isEmpty()) r->setFormula(QStringLiteral("peri"), peri);
    const QString pdf = out.filePath(QString::fromLatin1(modelo) + QStringLiteral(".pdf"));
    report::writePdf(r->render(), pdf);
    return pdftools::text(pdf);
  };
  const QString umcliente = QStringLiteral("{CADASTRO DE CLIENTES.CODIGO DO CLIENTE} = '00123'");
  QString texto = imprime("cs0009", umcliente, {}, {});
  EXPECT_TRUE(texto.contains(QStringLiteral("Ficha Completa do Cliente")));
  EXPECT_TRUE(texto.contains(QStringLiteral("ACME EXTINTORES")));
  EXPECT_TRUE(texto.contains(QStringLiteral("12.345.678/0001-95")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Portaria pelos fundos")));
  EXPECT_FALSE(texto.contains(QStringLiteral("OUTRO CLIENTE")));
  texto = imprime("cs0011", umcliente, {}, {});
  EXPECT_TRUE(texto.contains(QStringLiteral("Ficha de Visita")));
  EXPECT_TRUE(texto.contains(QStringLiteral("SANTOS")));
  EXPECT_FALSE(texto.contains(QStringLiteral("OUTRO CLIENTE")));
  texto = imprime("selo1", {},
                  QStringLiteral("{NOVA HIDRO.DATA SAIDA} >= date(2024,03,01) and {NOVA HIDRO.DATA SAIDA} < date(2024,04,01)"),
                  QStringLiteral("'Período de .: 01/03/2024 até ..: 31/03/2024'"));
  EXPECT_TRUE(texto.contains(QStringLiteral("Período de .: 01/03/2024 até ..: 31/03/2024")));
  EXPECT_TRUE(texto.contains(QStringLiteral("SELO-0001")));  // late on the last day
  EXPECT_TRUE(texto.contains(QStringLiteral("SELO-0002")));
  EXPECT_FALSE(texto.contains(QStringLiteral("SELO-0003")));
  EXPECT_TRUE(texto.contains(QStringLiteral("00123 - ACME EXTINTORES")));
}

// --- Code prompt -------------------------------------------------------------------

TEST_F(Acoes, CodePromptShowsTheClientTypedAndLeavesTheDefaultAlone) {
  cliente(QStringLiteral("00007"), QStringLiteral("ACME"));
  abre();
  f->t[1]->setText(QStringLiteral("DIGITADO"));
  h.dialogs().expectInput(QStringLiteral("Entre o Código do Cliente!!")).answer(QStringLiteral("00000"));
  f->CommandXPFree15_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00000"));
  EXPECT_EQ(f->t[1]->text(), QString());
  h.dialogs().expectInput(QStringLiteral("Entre o Código do Cliente!!")).answer(QStringLiteral("   "));
  f->CommandXPFree15_Click();
  EXPECT_EQ(f->t[0]->text(), QString());
  h.dialogs().expectInput(QStringLiteral("Entre o Código do Cliente!!")).answer(QStringLiteral("00007"));
  f->CommandXPFree15_Click();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ACME"));
}

TEST_F(Acoes, TheMailReaderOpensForStaffMembersOnly) {
  ui::forms().registerForm(QStringLiteral("frmEmail"), [] {
    struct Leitor : ui::FormBase {
      Leitor() : ui::FormBase(QStringLiteral("frmEmail")) {}
    };
    return std::make_unique<Leitor>();
  });
  abre();
  h.dialogs().expectMessage(QStringLiteral("Voce não esta Cadastrado Como Funcionário!!"));
  f->CommandXPFree16_Click();
  const QString staff = QStringLiteral("INSERT INTO [CADASTRO FUNCIONAL] (usuario) VALUES ('ANA')");
  key(QStringLiteral("BNC6")).execute(staff);
  key(QStringLiteral("BNC6")).execute(staff);  // two rows, one reader
  h.dialogs().expectModal(QStringLiteral("frmEmail"));
  f->CommandXPFree16_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
}  // namespace testcadastro
