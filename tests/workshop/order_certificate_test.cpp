// The withdrawal order's certificate panel: opening it for an order with
// and without a certificate, the six save checks, creating and updating a
// certificate with the order's row in one transaction, a number of another
// order refused, the lines and the rights they need, and the template.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/report_request.h"
#include "letterhead_print.h"
#include "common/shared.h"
#include "core/schema_update.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/twins.h"
#include "platform/db/values.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/key_turns.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/certificate_record.h"
#include "workshop/forms.h"
#include "workshop/named_order.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/order_record.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

const QString kOrdem = QStringLiteral("0001324005");
const QString kOutra = QStringLiteral("0001324006");

class Certificado : public testsupport::DbTest {
 protected:
  FormHarness h;
  workshop::ordemretira* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    h.clock().setNow(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    testsupport::installProgramTables({{"mestre1", "EMPRESA"}});
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    testsupport::concede(QStringLiteral("ordemretira"));
    for (const QString& o : {kOrdem, kOutra})
      testsupport::umaordem(o, QStringLiteral("00013"),
                            [](workshop::CabecalhoOrdem& c) { c.nome = QStringLiteral("ACME NAVEGAÇÃO"); });
    // One approved unit, one rejected, each with its asset number, seal
    // and permanent expansion; one approved hose.
    const auto unidade = [&](const char* serie, bool aprovado) {
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO, [CAPACIDADE NORMAL], "
                                    "UNIDADE, RECARGA, TESTE, APROVADO, [NUMERO FABRICANTE], [NUMERO DO SELO], "
                                    "[PERC DE DEFORMACAO]) VALUES (?, ?, 'PQS', 6, 'KG', TRUE, TRUE, ?, 'PAT-' || ?, 'SEL-' || ?, 2.5)"),
                     {kOrdem, QString::fromLatin1(serie), aprovado, QString::fromLatin1(serie), QString::fromLatin1(serie)});
    };
    unidade("A100", true);
    unidade("A200", false);
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO, DIAMETRO, [COMPRIMENTO NOMINAL], "
                                "[RESULTADO FINAL APROV]) VALUES (?, 'M-7', 1.5, 15, TRUE)"),
                 {kOrdem});
    testworkshop::umaempresa(key(QStringLiteral("BNC")));
  }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }

  workshop::ordemretira& abre(const QString& ordem = kOrdem) {
    if (!f) f = static_cast<workshop::ordemretira*>(&h.open(QStringLiteral("ordemretira")));
    f->t[0]->setText(ordem);
    f->t[5]->setText(QStringLiteral("ACME NAVEGAÇÃO"));
    f->t[32]->clear();  // as the order lookup leaves it for an order without one
    return *f;
  }
  void preenche(const char* numero) {
    const std::pair<int, const char*> campos[] = {{0, numero},       {1, "15/06/2024"}, {2, "MARIA"},
                                                  {4, "JOSE"},       {5, "15/06/2025"}, {6, "PORTO"},
                                                  {7, "14/06/2024"}, {8, "ENG. PAULO"}, {9, "CMTE. LIMA"}};
    for (const auto& [i, v] : campos) f->Text3[i]->setText(QString::fromUtf8(v));
  }
  QString texto3(int i) { return f->Text3[i]->text(); }
  qint64 linhas(const QString& ordem) {
    return bnc6()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [certificado dados] WHERE [ordem retirada] = ?"), {ordem})
        .toLongLong();
  }
};

TEST_F(Certificado, OpeningNeedsTenCharactersAndPreparesANewCertificate) {
  abre(QStringLiteral("000132400"));
  h.dialogs().expectMessage(QStringLiteral("Ordem de Serviço Inválida"));
  f->CommandXPFree10_Click();
  EXPECT_FALSE(f->vbcd->isVisible());

  abre();
  f->CommandXPFree10_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->vbcd->isVisible());
  EXPECT_EQ(texto3(1), QStringLiteral("15/06/2024"));
  EXPECT_EQ(texto3(3), QStringLiteral("--"));  // no certificate yet
  EXPECT_EQ(texto3(8), QStringLiteral("ENG. PAULO"));
  EXPECT_EQ(texto3(10), QStringLiteral("ARMADOR/PROPRIETARIO/OUWNER:"));
  EXPECT_EQ(texto3(12), QStringLiteral("Responsável de Bordo/Responsible of Edge:"));
  // Each caption shows whole in its box.
  h.settle();
  for (int i : {10, 11, 12}) {
    const QLineEdit* e = f->Text3[i];
    EXPECT_GE(e->width() - 8, e->fontMetrics().horizontalAdvance(e->text())) << i;
  }
  EXPECT_EQ(texto3(13), QStringLiteral("ACME NAVEGAÇÃO"));
  EXPECT_TRUE(f->Text3[0]->isEnabled());
  EXPECT_TRUE(f->Text3[2]->isEnabled());
  // The approved unit and the approved hose became lines, once however
  // often the panel opens.
  f->CommandXPFree10_Click();
  const db::RecordSet rs = bnc6().query(QStringLiteral(
      "SELECT tipo, capacidade, [serviço], [numero serie], patrimonio, selo, resultado FROM [certificado dados] ORDER BY id"));
  const auto linha = [&](int r) {
    QStringList l;
    for (int c = 0; c < 7; ++c) l << db::toText(rs.valueAt(r, c));
    return l.join(u'|');
  };
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(linha(0), QStringLiteral("PQS|6 KG|RECARGA / TESTE HIDROSTÁTICO|A100|PAT-A100|SEL-A100|APROVADO 2,50%"));
  EXPECT_EQ(linha(1), QStringLiteral("MANGUEIRA|1,5\"x15m|INSPEÇÃO E TESTE HIDROSTÁTICO|M-7|||APROVADO"));
}

// A unit's services make its line's text whole within the column's 50
// characters: the full names while they fit, the short ones beyond.
TEST_F(Certificado, AUnitsServicesFitTheLineUncut) {
  struct Caso {
    const char* serie;
    bool inspecao, recarga, teste, pintura, troca;
    const char* servico;
  } casos[] = {
      {"S1", false, true, false, false, false, "RECARGA"},
      {"S2", false, true, true, true, false, "RECARGA / TESTE HIDROSTÁTICO / PINTURA"},
      {"S3", false, true, true, true, true, "RECARGA/TESTE HIDR./PINTURA/TROCA AGENTE"},
      {"S4", true, true, true, true, true, "INSP./RECARGA/TESTE HIDR./PINTURA/TROCA AGENTE"},
  };
  for (const Caso& c : casos)
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO, [INSPEÇAO], RECARGA, "
                                  "TESTE, PINTURA, [TROCA DE AGENTE], APROVADO) VALUES (?, ?, 'PQS', ?, ?, ?, ?, ?, TRUE)"),
                   {kOutra, QString::fromLatin1(c.serie), c.inspecao, c.recarga, c.teste, c.pintura, c.troca});
  workshop::envialinhasunidades(bnc4(), kOutra, true);
  for (const Caso& c : casos)
    EXPECT_EQ(bnc6()
                  .scalar(QStringLiteral("SELECT [serviço] FROM [certificado dados] WHERE [ordem retirada] = ? AND "
                                         "[numero serie] = ?"),
                          {kOutra, QString::fromLatin1(c.serie)})
                  .toString(),
              QString::fromUtf8(c.servico))
        << c.serie;
}

// "Refazer..." lists each approved unit and hose once, as it is stored
// after each change made to it since its line was made; a line typed on
// the panel stays as typed.
TEST_F(Certificado, RefazerListsEachApprovedUnitOnceAsItIsStored) {
  const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
  bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO, [CAPACIDADE NORMAL], "
                                "UNIDADE, RECARGA, APROVADO) VALUES (?, 'B300', 'CO2', 6, 'KG', TRUE, TRUE)"),
                 {kOrdem});
  abre();
  f->CommandXPFree10_Click();
  workshop::lancalinha(
      bnc6(), {kOrdem, QStringLiteral("PQS"), QStringLiteral("6 KG"), QStringLiteral("RECARGA"), QStringLiteral("A-MAO")});
  const auto listadas = [&] {
    const db::RecordSet rs = bnc6().query(
        QStringLiteral("SELECT tipo, capacidade, [numero serie] FROM [certificado dados] WHERE [ordem retirada] = ?"), {kOrdem});
    QStringList l;
    for (int i = 0; i < rs.count(); ++i)
      l << db::toText(rs.valueAt(i, 0)) + u'|' + db::toText(rs.valueAt(i, 1)) + u'|' + db::toText(rs.valueAt(i, 2));
    l.sort();
    return l;
  };
  ASSERT_EQ(listadas(), (QStringList{QStringLiteral("CO2|6 KG|B300"), QStringLiteral("MANGUEIRA|1,5\"x15m|M-7"),
                                     QStringLiteral("PQS|6 KG|A-MAO"), QStringLiteral("PQS|6 KG|A100")}));
  struct Caso {
    const char* mudanca;
    const db::Connection* conexao;
    const char* sql;
    QStringList linhas;
  } casos[] = {
      {"capacity 6 -> 4",
       &bnc4(),
       "UPDATE [NOVA HIDRO] SET [CAPACIDADE NORMAL] = 4 WHERE [NUMERO NO CLIENTE] = 'A100'",
       {"CO2|6 KG|B300", "MANGUEIRA|1,5\"x15m|M-7", "PQS|4 KG|A100", "PQS|6 KG|A-MAO"}},
      {"type",
       &bnc4(),
       "UPDATE [NOVA HIDRO] SET TIPO = 'ABC' WHERE [NUMERO NO CLIENTE] = 'A100'",
       {"ABC|4 KG|A100", "CO2|6 KG|B300", "MANGUEIRA|1,5\"x15m|M-7", "PQS|6 KG|A-MAO"}},
      {"serial number",
       &bnc4(),
       "UPDATE [NOVA HIDRO] SET [NUMERO NO CLIENTE] = 'S1' WHERE [NUMERO NO CLIENTE] = 'A100'",
       {"ABC|4 KG|S1", "CO2|6 KG|B300", "MANGUEIRA|1,5\"x15m|M-7", "PQS|6 KG|A-MAO"}},
      {"hose identification",
       &bnc5,
       "UPDATE [TESTE DE MANGUEIRA] SET IDENTIFICACAO = 'M-8'",
       {"ABC|4 KG|S1", "CO2|6 KG|B300", "MANGUEIRA|1,5\"x15m|M-8", "PQS|6 KG|A-MAO"}},
      {"rejected",
       &bnc4(),
       "UPDATE [NOVA HIDRO] SET APROVADO = FALSE WHERE [NUMERO NO CLIENTE] = 'S1'",
       {"CO2|6 KG|B300", "MANGUEIRA|1,5\"x15m|M-8", "PQS|6 KG|A-MAO"}},
      {"hose rejected",
       &bnc5,
       "UPDATE [TESTE DE MANGUEIRA] SET [RESULTADO FINAL APROV] = FALSE",
       {"CO2|6 KG|B300", "PQS|6 KG|A-MAO"}},
      {"deleted", &bnc4(), "DELETE FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = 'B300'", {"PQS|6 KG|A-MAO"}},
      {"approved again",
       &bnc4(),
       "UPDATE [NOVA HIDRO] SET APROVADO = TRUE WHERE [NUMERO NO CLIENTE] = 'S1'",
       {"ABC|4 KG|S1", "PQS|6 KG|A-MAO"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mudanca);
    c.conexao->execute(QString::fromUtf8(c.sql));
    f->CommandXPFree17_Click();
    EXPECT_EQ(listadas(), c.linhas);
    EXPECT_EQ(f->dtcertificado->recordset().count(), c.linhas.size());
    f->CommandXPFree17_Click();
    EXPECT_EQ(listadas(), c.linhas) << "pressed again";
  }
  // A seal put on the unit since is the one certified.
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = 'SEL-9' WHERE [NUMERO NO CLIENTE] = 'S1'"));
  f->CommandXPFree17_Click();
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT selo FROM [certificado dados] WHERE [numero serie] = 'S1'")).toString(),
            QStringLiteral("SEL-9"));
}

// Two stations making the order's lines at once (both opening the panel
// of a new certificate, or both pressing "Refazer..."): each unit once.
TEST_F(Certificado, TwoStationsMakingTheLinesAtOnceListEachUnitOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  const auto estacao = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4")});
  db::Database& d = *estacao->database();
  d.begin();
  workshop::envialinhasunidades(estacao->get(QStringLiteral("BNC4")), kOrdem, true);
  {
    testsupport::SegundaEstacao junto([&] { workshop::envialinhasunidades(bnc4(), kOrdem, true); });
    junto.esperabloqueio(d);
    d.commit();
  }
  EXPECT_EQ(linhas(kOrdem), 1);
}

TEST_F(Certificado, TheSixChecksOfASaveInTheirOrder) {
  abre();
  f->CommandXPFree10_Click();
  struct Caso {
    int campo;
    const char* valor;
    const char* mensagem;
  };
  // Each case starts from a complete certificate and spoils one field.
  const Caso casos[] = {{1, "", "Entre a data do certificado!!"},  {1, "32/13/2024", "Data de Emissão Inválida!!"},
                        {5, "", "Data de Garantia Inválida!!"},    {7, "31/02/2024", "Data de Execução Inválida!!"},
                        {2, " ", "Entre o Nome do Responsável!!"}, {0, "", "Entre o Número do Certificado!!"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    preenche("C-1");
    f->Text3[c.campo]->setText(QString::fromUtf8(c.valor));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree11_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM certificados")).toInt(), 0);
}

// The order's header is loaded while this station saves its certificate
// through the panel, which writes the certificate's columns of the order's
// row: the header's save of its vehicle asks nothing and keeps them.
TEST_F(Certificado, ACertificateSavedWhileTheOrderIsOpenStaysAtTheHeadersSave) {
  const db::SqlCondition linha{QStringLiteral("[NUMERO RETIRADA] = ?"), {kOrdem}};
  workshop::CabecalhoOrdem c;
  c.numero = kOrdem;
  c.cliente = kOrdem.left(5);
  c.nome = QStringLiteral("ACME NAVEGAÇÃO");
  c.lido = db::loadedRow(bnc4(), QStringLiteral("ORDEM"), linha);
  abre();
  f->CommandXPFree10_Click();
  preenche("C-1");
  f->CommandXPFree11_Click();
  const auto ordem = [&](const char* coluna) {
    return db::toText(bnc4().scalar(
        QStringLiteral("SELECT [%1] FROM ORDEM WHERE [NUMERO RETIRADA] = ?").arg(QString::fromUtf8(coluna)), {kOrdem}));
  };
  ASSERT_EQ(ordem("certificado"), QStringLiteral("C-1"));
  c.veiculo = QStringLiteral("CAMINHAO1");
  EXPECT_TRUE(workshop::gravacabecalho(bnc4(), key(QStringLiteral("BNC")), c).gravada);
  EXPECT_EQ(ordem("VEICULO"), QStringLiteral("CAMINHAO1"));
  EXPECT_EQ(ordem("certificado"), QStringLiteral("C-1"));
  EXPECT_EQ(ordem("Responsavel tecnico"), QStringLiteral("ENG. PAULO"));
}

TEST_F(Certificado, ANewNumberIsInsertedThenUpdatedAndReopensLocked) {
  abre();
  f->CommandXPFree10_Click();
  preenche("C-1");
  f->Text3[14]->setText(QStringLiteral("NAVIO ESTRELA"));
  f->CommandXPFree11_Click();
  EXPECT_TRUE(h.dialogs().shown().isEmpty());  // inserting says nothing
  EXPECT_EQ(f->t[32]->text(), QStringLiteral("C-1"));
  const db::RecordSet c = bnc6().query(
      QStringLiteral("SELECT usuario, [ordem servico], garantia, [Responsavel bordo] FROM certificados WHERE numero = 'C-1'"));
  ASSERT_EQ(c.count(), 1);
  EXPECT_EQ(db::toText(c.valueAt(0, 0)), QStringLiteral("ANA"));
  EXPECT_EQ(db::toText(c.valueAt(0, 1)), kOrdem);
  EXPECT_EQ(db::toDate(c.valueAt(0, 2)), QDate(2025, 6, 15));
  const db::RecordSet o = bnc4().query(
      QStringLiteral("SELECT certificado, Dataexec, frresp1, frresp5 FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {kOrdem});
  EXPECT_EQ(db::toText(o.valueAt(0, 0)), QStringLiteral("C-1"));
  EXPECT_EQ(db::toDate(o.valueAt(0, 1)), QDate(2024, 6, 14));
  EXPECT_EQ(db::toText(o.valueAt(0, 2)), QStringLiteral("ARMADOR/PROPRIETARIO/OUWNER:"));
  EXPECT_EQ(db::toText(o.valueAt(0, 3)), QStringLiteral("NAVIO ESTRELA"));

  f->Text3[4]->setText(QStringLiteral("JOAO"));
  h.dialogs().expectQuestion(QStringLiteral("Este Alterado com sucesso!!"));
  f->CommandXPFree11_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT executante FROM certificados WHERE numero = 'C-1'")).toString(),
            QStringLiteral("JOAO"));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM certificados")).toInt(), 1);

  // Reopened: the stored number locked, today's issue date, the order's captions.
  f->dt0->setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {kOrdem});
  f->dt0->refresh();
  h.dialogs().expectMessage(QStringLiteral("Esta Ordem ja tem Certificado Não será possivel alterar o numero!!"));
  f->CommandXPFree10_Click();
  EXPECT_EQ(texto3(0), QStringLiteral("C-1"));
  EXPECT_FALSE(f->Text3[0]->isEnabled());
  EXPECT_EQ(texto3(4), QStringLiteral("JOAO"));
  EXPECT_EQ(texto3(5), QStringLiteral("15/06/2025"));
  EXPECT_EQ(texto3(14), QStringLiteral("NAVIO ESTRELA"));
}

// The panel writes what its user changed of the certificate and of the
// order's row it loaded: another station's change to other fields of
// either stays without a question; the same field changed meanwhile is
// asked about, and No shows the certificate as stored.
TEST_F(Certificado, ASaveWritesOnlyWhatItsUserChangedOfTheRowsItLoaded) {
  const auto outraestacao = [&](const db::Connection& c, const QString& sql) {
    testregistros::comooutraestacao([&] { c.execute(sql); });
  };
  const auto certificado = [&](const char* coluna) {
    return db::toText(bnc6().scalar(QStringLiteral("SELECT [%1] FROM certificados").arg(QString::fromUtf8(coluna))));
  };
  const auto ordem = [&](const char* coluna) {
    return db::toText(bnc4().scalar(
        QStringLiteral("SELECT [%1] FROM ORDEM WHERE [NUMERO RETIRADA] = ?").arg(QString::fromUtf8(coluna)), {kOrdem}));
  };
  abre();
  f->CommandXPFree10_Click();
  preenche("C-1");
  f->CommandXPFree11_Click();
  ASSERT_EQ(certificado("executante"), QStringLiteral("JOSE"));
  h.dialogs().expectMessage(QStringLiteral("Esta Ordem ja tem Certificado Não será possivel alterar o numero!!"));
  f->CommandXPFree10_Click();
  ASSERT_EQ(texto3(4), QStringLiteral("JOSE"));

  outraestacao(bnc6(), QStringLiteral("UPDATE certificados SET local = 'RIO'"));
  outraestacao(bnc4(), QStringLiteral("UPDATE ORDEM SET local = 'RIO', frresp5 = 'NAVIO LUA'"));
  f->Text3[4]->setText(QStringLiteral("JOAO"));
  h.dialogs().expectQuestion(QStringLiteral("Este Alterado com sucesso!!"));
  f->CommandXPFree11_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(certificado("executante"), QStringLiteral("JOAO"));
  EXPECT_EQ(certificado("local"), QStringLiteral("RIO"));
  EXPECT_EQ(ordem("executante"), QStringLiteral("JOAO"));
  EXPECT_EQ(ordem("local"), QStringLiteral("RIO"));
  EXPECT_EQ(ordem("frresp5"), QStringLiteral("NAVIO LUA"));

  // Saved again from the same panel: what it wrote is its own.
  f->Text3[8]->setText(QStringLiteral("ENG. RUI"));
  h.dialogs().expectQuestion(QStringLiteral("Este Alterado com sucesso!!"));
  f->CommandXPFree11_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(ordem("Responsavel tecnico"), QStringLiteral("ENG. RUI"));
  EXPECT_EQ(ordem("executante"), QStringLiteral("JOAO"));

  for (const char* tabela : {"certificados", "ORDEM"}) {
    SCOPED_TRACE(tabela);
    const db::Connection& c = QByteArray(tabela) == "ORDEM" ? bnc4() : bnc6();
    outraestacao(c, QStringLiteral("UPDATE %1 SET executante = 'PEDRO'").arg(QString::fromLatin1(tabela)));
    f->Text3[4]->setText(QStringLiteral("MARCOS"));
    h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Executante."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
    f->CommandXPFree11_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(certificado("executante") + u'|' + ordem("executante"),
              QByteArray(tabela) == "ORDEM" ? QStringLiteral("PEDRO|PEDRO") : QStringLiteral("PEDRO|JOAO"));
    EXPECT_EQ(texto3(4), QStringLiteral("PEDRO"));
    EXPECT_EQ(texto3(8), QStringLiteral("ENG. RUI"));
  }
}

TEST_F(Certificado, AnotherOrdersNumberIsRefusedAndNothingChanges) {
  abre();
  f->CommandXPFree10_Click();
  preenche("C-1");
  f->CommandXPFree11_Click();

  abre(kOutra);
  f->CommandXPFree10_Click();
  preenche("C-1");
  f->Text3[2]->setText(QStringLiteral("INTRUSO"));
  h.dialogs().expectMessage(QStringLiteral("O Certificado Nº C-1 Pertence à Ordem 0001324005, Digite Outro Número!"));
  f->CommandXPFree11_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT [elaborado por] FROM certificados WHERE numero = 'C-1'")).toString(),
            QStringLiteral("MARIA"));
  EXPECT_TRUE(db::isNull(bnc4().scalar(QStringLiteral("SELECT certificado FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {kOutra})));
}

// One number an earlier version let two orders type, stored for each with
// its own people and dates: the structure update keeps both, neither a
// twin of the other; the second order's panel opens its own certificate
// and lines, and its save writes its own row, the first order's staying
// as it was.
TEST_F(Certificado, ANumberTwoOrdersSharedStaysEachOrdersOwn) {
  const db::TableDef& tabela = db::declaredTable(QStringLiteral("mestre5"), QStringLiteral("certificados"));
  testsupport::semchaveunica(database(), tabela);
  for (const auto& [ordem, executante, garantia, tecnico, bordo] :
       {std::tuple{kOrdem, "JOSE", QDate(2025, 6, 15), "ENG. PAULO", "CMTE. LIMA"},
        std::tuple{kOutra, "RUI", QDate(2025, 7, 1), "ENG. ANA", "CMTE. REIS"}})
    bnc6().execute(QStringLiteral("INSERT INTO certificados (numero, data, [elaborado por], usuario, [ordem servico], executante, "
                                  "garantia, dataexec, local, [Responsavel tecnico], [Responsavel bordo]) "
                                  "VALUES ('0001/2024', ?, 'MARIA', 'ANA', ?, ?, ?, ?, 'PORTO', ?, ?)"),
                   {QDate(2024, 6, 1), ordem, QString::fromLatin1(executante), garantia, garantia.addYears(-1),
                    QString::fromLatin1(tecnico), QString::fromLatin1(bordo)});
  bnc6().execute(QStringLiteral("INSERT INTO [certificado dados] ([ordem retirada], tipo, capacidade, [serviço], [numero serie]) "
                                "VALUES (?, 'PQS', '6 KG', 'RECARGA', 'SN-00200')"),
                 {kOutra});
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM certificados WHERE numero = '0001/2024'")).toInt(), 2);
  EXPECT_TRUE(db::markedTwins(database(), tabela).empty());

  abre(kOutra);
  f->CommandXPFree10_Click();
  EXPECT_EQ(texto3(0), QStringLiteral("0001/2024"));
  EXPECT_FALSE(f->Text3[0]->isEnabled());
  EXPECT_EQ(texto3(4), QStringLiteral("RUI"));
  EXPECT_EQ(texto3(5), QStringLiteral("01/07/2025"));
  EXPECT_EQ(texto3(7), QStringLiteral("01/07/2024"));
  EXPECT_EQ(texto3(8), QStringLiteral("ENG. ANA"));
  EXPECT_EQ(texto3(9), QStringLiteral("CMTE. REIS"));
  ASSERT_EQ(f->DataGrid2->model()->rowCount(), 1);
  EXPECT_EQ(f->DataGrid2->model()->index(0, 5).data().toString(), QStringLiteral("SN-00200"));
  f->Text3[4]->setText(QStringLiteral("RUI FILHO"));
  h.dialogs().expectQuestion(QStringLiteral("Este Alterado com sucesso!!"));
  f->CommandXPFree11_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const auto executante = [&](const QString& ordem) {
    return bnc6().scalar(QStringLiteral("SELECT executante FROM certificados WHERE [ordem servico] = ?"), {ordem}).toString();
  };
  EXPECT_EQ(executante(kOutra), QStringLiteral("RUI FILHO"));
  EXPECT_EQ(executante(kOrdem), QStringLiteral("JOSE"));
}

// The previous version's update made the key of the number alone: the
// update drops it for the key of order and number, which holds one order's
// number once and lets a number two orders shared be stored.
TEST_F(Certificado, TheKeyOfTheNumberAloneGivesWayToTheOrdersKey) {
  const db::TableDef& tabela = db::declaredTable(QStringLiteral("mestre5"), QStringLiteral("certificados"));
  testsupport::semchaveunica(database(), tabela);
  db::TableDef anterior = tabela;
  anterior.indexes.clear();
  anterior.retiredIndexes.clear();
  anterior.retiredUniqueIndexes.clear();
  anterior.uniqueIndexes = {{QStringLiteral("numero")}};
  for (const QString& sql : db::createIndexSql(backend(), anterior)) database().executeNative(sql);
  const QString insere = QStringLiteral("INSERT INTO certificados (numero, [ordem servico]) VALUES ('0001/2024', ?)");
  bnc6().execute(insere, {kOrdem});
  ASSERT_ANY_THROW(bnc6().execute(insere, {kOutra}));
  core::atualizaestrutura(database(), db::schema());
  bnc6().execute(insere, {kOutra});
  EXPECT_ANY_THROW(bnc6().execute(insere, {kOrdem}));
}

// The certificate row and the order's row commit together: a failing
// update of ORDEM leaves no certificate behind.
TEST_F(Certificado, TheInsertAndTheOrderUpdateCommitTogether) {
  workshop::Certificado c;
  c.numero = QStringLiteral("C-9");
  c.data = c.garantia = c.dataexec = QStringLiteral("15/06/2024");
  c.elaboradopor = QStringLiteral("MARIA");
  c.frresp[0] = QString(5000, u'X');
  database().executeNative(QStringLiteral("DROP TABLE mestre3.\"ordem\""));
  EXPECT_ANY_THROW(workshop::gravacertificado(bnc6(), bnc4(), kOrdem, QStringLiteral("ANA"), c));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM certificados")).toInt(), 0);
}

TEST_F(Certificado, LinesAreCheckedAddedAndDeletedWithTheirRights) {
  abre();
  f->CommandXPFree10_Click();
  const qint64 antes = linhas(kOrdem);
  h.dialogs().expectQuestion(QStringLiteral("Entre o Tipo"));
  f->CommandXPFree16_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text4(0)"));
  const char* const valores[] = {"CO2", "6 KG", "RECARGA", "B-1"};
  for (int i = 0; i < 4; ++i) f->Text4[i]->setText(QString::fromLatin1(valores[i]));
  f->CommandXPFree16_Click();
  EXPECT_EQ(linhas(kOrdem), antes + 1);
  EXPECT_EQ(f->Text4[0]->text(), QStringLiteral("CO2"));  // kept for the next line
  EXPECT_EQ(f->dtcertificado->recordset().count(), antes + 1);

  // Deleting asks; No keeps the line.
  f->DataGrid2->setRow(int(antes));
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão??")).answer(ui::vbNo);
  f->DataGrid2_DblClick();
  EXPECT_EQ(linhas(kOrdem), antes + 1);
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM [certificado dados] WHERE [numero serie] = 'B-1'")).toInt(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão??")).answer(ui::vbYes);
  f->DataGrid2_DblClick();
  EXPECT_EQ(linhas(kOrdem), antes);
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM [certificado dados] WHERE [numero serie] = 'B-1'")).toInt(), 0);

  // Without the rights nothing is written or deleted.
  security::direitos().podegravar = false;
  security::direitos().podeexcluir = false;
  for (void (workshop::ordemretira::*acao)() :
       {&workshop::ordemretira::CommandXPFree11_Click, &workshop::ordemretira::CommandXPFree16_Click,
        &workshop::ordemretira::CommandXPFree17_Click}) {
    h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    (f->*acao)();
  }
  f->DataGrid2->setRow(0);
  h.dialogs().expectMessage(QStringLiteral("Você Não Está Autorizado Excluir!"));
  f->DataGrid2_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(kOrdem), antes);
}

TEST_F(Certificado, TheFieldsTurnUpperCaseExceptTheThirdCaptionAndEscHidesThePanel) {
  abre();
  f->CommandXPFree10_Click();
  f->Text3[6]->setText(QStringLiteral("porto de santos"));
  f->Text3_LostFocus(6);
  f->Text3[12]->setText(QStringLiteral("Comandante:"));
  f->Text3_LostFocus(12);
  f->Text3[5]->setText(QStringLiteral("150625"));
  f->Text3_LostFocus(5);
  EXPECT_EQ(texto3(6), QStringLiteral("PORTO DE SANTOS"));
  EXPECT_EQ(texto3(12), QStringLiteral("Comandante:"));
  EXPECT_EQ(texto3(5), QStringLiteral("15/06/2025"));
  // Esc in a line field does nothing; in a header field it hides the panel.
  int esc = 27;
  f->Text4_KeyPress(0, esc);
  EXPECT_TRUE(f->vbcd->isVisible());
  esc = 27;
  f->Text3_KeyPress(6, esc);
  h.settle();
  EXPECT_FALSE(f->vbcd->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
}

// Lines stored before they named their unit or hose: the structure update
// ties each to the unit or hose of its order it was made from, once, and
// "Refazer..." then keeps them as for lines made since.
class CertificadoAntigo : public testsupport::DbTest {};

TEST_F(CertificadoAntigo, TheUpdateTiesTheStoredLinesToTheirUnitsOnce) {
  const QString mestre5 = QStringLiteral("mestre5");
  install([&](db::Schema& s) {
    workshop::declareSchema(s);
    s.table(mestre5, QStringLiteral("certificado dados"))  // as the earlier program declared it
        .col(QStringLiteral("id"), db::ColumnType::Identity)
        .col(QStringLiteral("ordem retirada"), db::ColumnType::Text, 13)
        .col(QStringLiteral("tipo"), db::ColumnType::Text, 15)
        .col(QStringLiteral("capacidade"), db::ColumnType::Text, 10)
        .col(QStringLiteral("serviço"), db::ColumnType::Text, 50)
        .col(QStringLiteral("numero serie"), db::ColumnType::Text, 15)
        .index({QStringLiteral("ordem retirada")});
  });
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
  const db::Connection& bnc6 = key(QStringLiteral("BNC6"));
  const auto unidade = [&](const QString& ordem, const char* serie, const char* tipo) {
    testworkshop::ordemnomeada(bnc4, ordem);
    return db::toInteger(bnc4.scalar(
        QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO, [CAPACIDADE NORMAL], UNIDADE, "
                       "RECARGA, APROVADO) VALUES (?, ?, ?, 6, 'KG', TRUE, TRUE) RETURNING INDICE"),
        {ordem, QString::fromLatin1(serie), QString::fromLatin1(tipo)}));
  };
  const qint64 outraA100 = unidade(kOutra, "A100", "PQS");
  const qint64 a100 = unidade(kOrdem, "A100", "PQS");
  const qint64 d1 = unidade(kOrdem, "D1", "PQS");
  unidade(kOrdem, "D1", "PQS");  // a second unit of that kind and number: the old lines listed one
  bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO FABRICANTE] = 'PAT-1', [NUMERO DO SELO] = 'SEL-1', TESTE = TRUE, "
                              "[PERC DE DEFORMACAO] = 3 WHERE INDICE = ?"),
               {a100});
  bnc5.execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO, DIAMETRO, [COMPRIMENTO NOMINAL], "
                              "[RESULTADO FINAL APROV]) VALUES (?, 'M-7', 1.5, 15, TRUE)"),
               {kOrdem});
  const qint64 m7 = db::toInteger(bnc5.scalar(QStringLiteral("SELECT [__chave] FROM [TESTE DE MANGUEIRA]")));
  // The order's lines as the earlier program stored them, before any
  // certificate of the order.
  testsupport::comoantes(database(), [&] {
    for (const char* l : {"PQS|6 KG|a100", "PQS|6 KG|D1", "MANGUEIRA|1,5\"x15m|M-7", "CO2|4 KG|H-MAO", "PQS|6 KG|VELHO"}) {
      const QStringList c = QString::fromUtf8(l).split(u'|');
      bnc6.execute(QStringLiteral("INSERT INTO [certificado dados] ([ordem retirada], tipo, capacidade, [serviço], [numero serie]) "
                                  "VALUES (?, ?, ?, 'RECARGA', ?)"),
                   {kOrdem, c[0], c[1], c[2]});
    }
  });

  db::Schema novo;
  workshop::declareSchema(novo);
  core::atualizaestrutura(database(), novo);
  const auto origens = [&] {
    const db::RecordSet rs =
        bnc6.query(QStringLiteral("SELECT [numero serie], [indice unidade], [chave mangueira] FROM "
                                  "[certificado dados] ORDER BY id"));
    QStringList l;
    for (int i = 0; i < rs.count(); ++i)
      l << db::toText(rs.valueAt(i, 0)) + u'|' + db::toText(rs.valueAt(i, 1)) + u'|' + db::toText(rs.valueAt(i, 2));
    return l;
  };
  const QStringList ligadas{QStringLiteral("a100|%1|").arg(a100), QStringLiteral("D1|%1|").arg(d1),
                            QStringLiteral("M-7||%1").arg(m7), QStringLiteral("H-MAO||"), QStringLiteral("VELHO||")};
  EXPECT_EQ(origens(), ligadas);
  EXPECT_NE(a100, outraA100);
  // Each tied line certifies its unit's or hose's asset number, seal and
  // result; the others, typed on the panel, certify none.
  const db::RecordSet certificam =
      bnc6.query(QStringLiteral("SELECT [numero serie], patrimonio, selo, resultado FROM [certificado dados] ORDER BY id"));
  QStringList certificados;
  for (int i = 0; i < certificam.count(); ++i) {
    QStringList l;
    for (int c = 0; c < 4; ++c) l << db::toText(certificam.valueAt(i, c));
    certificados << l.join(u'|');
  }
  EXPECT_EQ(certificados, (QStringList{QStringLiteral("a100|PAT-1|SEL-1|APROVADO 3,00%"), QStringLiteral("D1|||APROVADO"),
                                       QStringLiteral("M-7|||APROVADO"), QStringLiteral("H-MAO|||"),
                                       QStringLiteral("VELHO|||")}));

  // Again: the update's record keeps it from running, and the step itself
  // finds nothing more to tie.
  core::atualizaestrutura(database(), novo);
  for (const db::Schema::DataStep& p : novo.dataSteps()) p.run(database());
  EXPECT_EQ(origens(), ligadas);

  workshop::envialinhasunidades(bnc4, kOrdem, true);
  workshop::envialinhasmangueiras(bnc5, kOrdem, true);
  const db::RecordSet rs = bnc6.query(QStringLiteral("SELECT [numero serie] FROM [certificado dados] ORDER BY [numero serie]"));
  QStringList series;
  for (int i = 0; i < rs.count(); ++i) series << db::toText(rs.valueAt(i, 0));
  EXPECT_EQ(series, (QStringList{QStringLiteral("A100"), QStringLiteral("D1"), QStringLiteral("D1"), QStringLiteral("H-MAO"),
                                 QStringLiteral("M-7"), QStringLiteral("VELHO")}));
}

// Printing stages the order and its lines for certifc, which prints the
// certificate's header, captions and lines.
class CertificadoImpresso : public Certificado {
 protected:
  QStringList fora;  // the texts of the print that leave the page or their box

  // The certificate as printed, with the company's letterhead: the PDF's text.
  QString imprimeagora() {
    QString texto;
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      EXPECT_EQ(r.nomerelatorio, QStringLiteral("certifc"));
      EXPECT_EQ(r.titulorelatorio, QStringLiteral("Certificado de Equipamentos Aprovados!"));
      EXPECT_TRUE(testDatabase().stagingHeldElsewhere());
      auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/certifc.xml"));
      ASSERT_TRUE(rel);
      testworkshop::aplicatimbre(*rel);
      const report::Document doc = rel->render();
      fora = testworkshop::naocabem(doc);
      QTemporaryDir pasta;
      const QString pdf = pasta.filePath(QStringLiteral("c.pdf"));
      report::writePdf(doc, pdf);
      texto = pdftools::text(pdf);
    });
    f->CommandXPFree13_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    return texto;
  }
  // The certificate C-77 of the order saved, printed.
  QString imprime() {
    abre();
    f->CommandXPFree10_Click();
    preenche("C-77");
    f->Text3[14]->setText(QStringLiteral("NAVIO ESTRELA"));
    f->CommandXPFree11_Click();
    return imprimeagora();
  }
};

TEST_F(CertificadoImpresso, ItsHeaderCaptionsAndApprovedLines) {
  const QString texto = imprime();
  for (const char* esperado : {"Certificado Nº: C-77", "ARMADOR/PROPRIETARIO/OUWNER:", "ACME NAVEGAÇÃO", "NAVIO ESTRELA",
                               "CMTE. LIMA", "15/06/2025"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
  // Each approved unit on its row with its serial and asset numbers, seal
  // and test result; the hose with its own result.
  EXPECT_TRUE(texto.contains(QRegularExpression(
      QStringLiteral("PQS\\s+6 KG\\s+RECARGA / TESTE HIDROSTÁTICO\\s+A100\\s+PAT-A100\\s+SEL-A100\\s+APROVADO 2,50%"))))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("MANGUEIRA.*M-7\\s+APROVADO"))));
  for (const char* t : testworkshop::kTimbre)
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("A200")));
  EXPECT_TRUE(fora.isEmpty()) << fora.join(u'\n').toStdString();
}

// A unit changed after its line was made prints once, as it is stored,
// once "Refazer..." has run.
TEST_F(CertificadoImpresso, AUnitChangedPrintsOnceAsStoredAfterRefazer) {
  abre();
  f->CommandXPFree10_Click();
  bnc4().execute(
      QStringLiteral("UPDATE [NOVA HIDRO] SET [CAPACIDADE NORMAL] = 4, TIPO = 'ABC', [NUMERO NO CLIENTE] = 'S1', "
                     "[NUMERO FABRICANTE] = 'PAT-9', [NUMERO DO SELO] = 'SEL-9' WHERE [NUMERO NO CLIENTE] = 'A100'"));
  f->CommandXPFree17_Click();
  const QString texto = imprime();
  EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("\\bS1\\b"))), 1) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("ABC\\s+4 KG\\s+RECARGA / TESTE HIDROSTÁTICO\\s+S1"))))
      << texto.toStdString();
  for (const char* antigo : {"A100", "PQS", "6 KG"})
    EXPECT_FALSE(texto.contains(QString::fromLatin1(antigo))) << antigo << "\n" << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("M-7")));
}

// Printed before its "ok", the certificate still names its issuer, the
// order and its client under the panel's default captions.
TEST_F(CertificadoImpresso, PrintedBeforeItsOkItNamesTheIssuerTheOrderAndTheClient) {
  abre();
  f->CommandXPFree10_Click();
  const QString texto = imprimeagora();
  for (const char* esperado : {"Ordem de Serviço: 0001324005", "ACME NAVEGAÇÃO", "ARMADOR/PROPRIETARIO/OUWNER:",
                               "NOME DO NAVIO/SHIPING:", "Responsável de Bordo/Responsible of Edge:", "A100"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
  for (const char* t : testworkshop::kTimbre)
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  EXPECT_TRUE(fora.isEmpty()) << fora.join(u'\n').toStdString();
}

// A service text longer than its column wraps within it: every word of it
// is printed, and the serial number beside it stays in its own column.
TEST_F(CertificadoImpresso, ALongServiceWrapsWithinItsColumn) {
  const QString servico = QStringLiteral("RECARGA / TESTE HIDROSTÁTICO / INSPEÇÃO / PINTURA");  // its column's 50
  workshop::lancalinha(bnc6(), {kOrdem, QStringLiteral("PQS"), QStringLiteral("12 KG"), servico, QStringLiteral("SN12345")});
  const QString texto = imprime();
  // The serial number stands on its row's first line, apart from the service.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("12 KG\\s+RECARGA[^\\n]*\\S {2,}SN12345"))))
      << texto.toStdString();
  QString palavras = texto;
  palavras.remove(QStringLiteral("SN12345"));
  for (const QString& palavra : servico.split(u' ', Qt::SkipEmptyParts))
    EXPECT_TRUE(palavras.contains(palavra)) << palavra.toStdString() << "\n" << texto.toStdString();
}

}  // namespace
