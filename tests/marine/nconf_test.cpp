// The non-conformities report: the header created on the first opening
// with the ship's client and names, the opening date, the items stored
// once per serial number and type, loaded and deleted from the grid, the
// report's deletion, and its three prints with the rights they need.

#include "marine/nconf.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <tuple>

#include "common/datainc.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/schema_update.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/nonconformity_record.h"
#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "print_capture.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/two_stations.h"

namespace {

const QDate kHoje(2026, 3, 10);
const QString kCaption = QStringLiteral("Relatório de Não Conformidades");

class NaoConformes : public testmarine::Marinha {
 protected:
  FormHarness h;
  marine::Nconf* f = nullptr;
  int aurora = 0, boreal = 0;
  int r1 = 0, rb = 0;  // a liferaft of each

  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) { registers::declareSchema(s); });
    marine::registerForms(ui::forms());
    testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ARMADORA"));
    aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
    boreal = navio(QString(), QString());
    r1 = balsa(aurora, QStringLiteral("SERIE-A1")).balsanumero;
    rb = balsa(boreal, QStringLiteral("SERIE-B1")).balsanumero;
    h.clock().setNow(QDateTime(kHoje, QTime(9, 0)));
    marine::EstradaBalsa& e = marine::estrada();
    e.numeronavio = aurora;
    e.numerobalsa = r1;
    e.ordemlista = 5;
    security::direitos() = {true, true, true, true, true};
  }

  void abre() { f = static_cast<marine::Nconf*>(&h.open(QStringLiteral("Nconf"))); }
  // Opened on the checklist in hand of that ship and liferaft.
  void abre(int navio, int balsa) {
    marine::estrada().numeronavio = navio;
    marine::estrada().numerobalsa = balsa;
    abre();
  }
  // The header of the ship's report of that number, of the liferaft in hand
  // or the ship's one.
  marine::RelatorioNaoConforme cabecalho(int navio, int ordem = 5, int balsa = 0) {
    return marine::abrerelatorionc(
        bnc5(),
        {ordem, QStringLiteral("?"), navio, QStringLiteral("?"), QStringLiteral("?"), {}, balsa ? balsa : dobarco(navio)});
  }
  int dobarco(int navio) const { return navio == boreal ? rb : r1; }
  // An item stored to the ship's report of that number.
  void guarda(int navio, int ordem, const marine::ItemNaoConforme& i, int balsa = 0) {
    marine::gravaitemnc(bnc5(), navio, balsa ? balsa : dobarco(navio), ordem, ordem, i);
  }
  int cabecalhos() { return conta(QStringLiteral("SELECT COUNT(*) FROM [RELATORIO Não CONFORMES]")); }
  int itens(int ordem = 5) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS Não CONFORMES] WHERE [Ordem de Servico] = ?"), {ordem});
  }
  void item(const QString& tipo, const QString& serie, const QString& defeito) {
    f->t[0]->setText(tipo);
    f->t[2]->setText(serie);
    f->t[3]->setText(defeito);
    f->Command1_Click();
  }
  QStringList caixas(int de, int ate) {
    QStringList l;
    for (int i = de; i <= ate; ++i) l << f->t[i]->text();
    return l;
  }
};

TEST_F(NaoConformes, TheFirstOpeningCreatesTheHeaderWithTheShipsClientAndNamesAndReopeningKeepsIt) {
  abre();
  EXPECT_EQ(cabecalho(aurora), (marine::RelatorioNaoConforme{5, QStringLiteral("00123"), aurora, QStringLiteral("ARMADORA"),
                                                             QStringLiteral("AURORA"), kHoje, r1}));
  EXPECT_EQ(caixas(7, 12), (QStringList{"5", "00123", "ARMADORA", QString::number(aurora), "AURORA", "10/03/2026"}));
  for (int i : {8, 9, 10, 11}) EXPECT_FALSE(f->t[i]->isEnabled()) << i;
  EXPECT_TRUE(testsupport::acoesauditadas(kCaption).contains(QStringLiteral("Acessou : ")));
  f->closeForm();

  h.clock().setNow(QDateTime(kHoje.addDays(3), QTime(9, 0)));
  abre();
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("10/03/2026"));
  EXPECT_EQ(cabecalhos(), 1);
  f->closeForm();

  // A ship without a name or a client.
  marine::estrada().numeronavio = boreal;
  marine::estrada().numerobalsa = rb;
  abre();
  EXPECT_EQ(caixas(8, 11), (QStringList{"", "", QString::number(boreal), "Sem nome"}));
  EXPECT_TRUE(f->t[8]->isEnabled());
  EXPECT_TRUE(f->t[9]->isEnabled());
  EXPECT_EQ(cabecalho(boreal),
            (marine::RelatorioNaoConforme{5, QString(), boreal, QString(), QStringLiteral("Sem nome"), kHoje.addDays(3), rb}));
}

TEST_F(NaoConformes, LeavingTheOpeningDateStoresItOrRefusesWhatIsNoDate) {
  abre();
  f->t[12]->setText(QStringLiteral("010224"));
  f->t_LostFocus(12);
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("01/02/2024"));
  EXPECT_EQ(cabecalho(aurora).abertura, QDate(2024, 2, 1));
  f->t[12]->setText(QStringLiteral("31/02"));
  h.dialogs().expectMessage(QStringLiteral("Entre a data de abertura"));
  f->t_LostFocus(12);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("10/03/2026"));  // emptied, and today's again as it takes the focus back
  EXPECT_EQ(cabecalho(aurora).abertura, QDate(2024, 2, 1));
}

TEST_F(NaoConformes, OkStoresOneLinePerSerialAndTypeAndRefusesBadDates) {
  abre();
  f->t_GotFocus(5);
  f->t_GotFocus(6);
  EXPECT_EQ(caixas(5, 6), (QStringList{"10/03/2026", "ANA"}));
  item(QStringLiteral("CO2"), QStringLiteral("S-1"), QStringLiteral("VALVULA"));
  EXPECT_EQ(itens(), 1);
  EXPECT_EQ(f->Data2->recordset().count(), 1);
  EXPECT_EQ(caixas(0, 6), (QStringList{"", "", "", "", "", "10/03/2026", "ANA"}));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);  // the same serial and type, not loaded
  item(QStringLiteral("CO2"), QStringLiteral("S-1"), QStringLiteral("MANOMETRO"));
  EXPECT_EQ(itens(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT [defeito encontrado] FROM [PRODUTOS Não CONFORMES]")).toString(),
            QStringLiteral("MANOMETRO"));
  item(QStringLiteral("PQS"), QStringLiteral("S-1"), QStringLiteral("X"));  // another type
  item(QStringLiteral("CO2"), QStringLiteral("S-2"), QStringLiteral("X"));  // another serial
  EXPECT_EQ(itens(), 3);

  struct Caso {
    const char *nome, *abertura, *acao;
    bool gravar;
    const char* mensagem;
  } casos[] = {{"opening date", "", "10/03/2026", true, "Entre a data de abertura!!"},
               {"action date", "10/03/2026", "40/13/2026", true, "Entre a Data da Ação!!"},
               {"no right", "10/03/2026", "10/03/2026", false, "Você Não Esta Autorizado a Gravar!"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f->t[12]->setText(QString::fromUtf8(c.abertura));
    f->t[5]->setText(QString::fromUtf8(c.acao));
    security::direitos().podegravar = c.gravar;
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    item(QStringLiteral("NOVO"), QStringLiteral("S-9"), QStringLiteral("X"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(itens(), 3);
  }
  security::direitos().podegravar = true;
  f->t[12]->setText(QStringLiteral("10/03/2026"));
  f->t[5]->setText(QStringLiteral("10/03/2026"));
  f->t[7]->setText(QStringLiteral("0"));
  item(QStringLiteral("NOVO"), QStringLiteral("S-9"), QStringLiteral("X"));  // no report number: nothing, silently
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(), 3);
}

TEST_F(NaoConformes, ADoubleClickLoadsTheLineAndWithTheRightAndYesDeletesIt) {
  guarda(aurora, 5,
         {QStringLiteral("CO2"), QStringLiteral("6"), QStringLiteral("S-1"), QStringLiteral("VALVULA"), QStringLiteral("TROCA"),
          QStringLiteral("01/03/2026"), QString()});
  abre();
  f->t[6]->setText(QStringLiteral("ALGUEM"));
  f->Table1->setRow(0);
  security::direitos().podeexcluir = false;
  f->Table1_DblClick();  // no question without the right
  EXPECT_EQ(caixas(0, 6), (QStringList{"CO2", "6", "S-1", "VALVULA", "TROCA", "01/03/2026", ""}));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Equipamento??")).answer(ui::vbNo);
  f->Table1_DblClick();
  EXPECT_EQ(itens(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Equipamento??")).answer(ui::vbYes);
  f->Table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(f->Data2->recordset().count(), 0);
}

// An item loaded by a double click writes only what its user changed:
// another station's change to other fields is kept without a question; the
// same field changed both ways is asked about, and No shows it as stored.
TEST_F(NaoConformes, OkWritesOnlyWhatItsUserChangedOfTheItemItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    return valor(QStringLiteral("SELECT [%1] FROM [PRODUTOS Não CONFORMES]").arg(QString::fromUtf8(nome))).toString();
  };
  guarda(aurora, 5,
         {QStringLiteral("CO2"), QStringLiteral("6"), QStringLiteral("S-1"), QStringLiteral("VALVULA"), QStringLiteral("TROCA"),
          QStringLiteral("01/03/2026"), QStringLiteral("ANA")});
  abre();
  f->t[12]->setText(QStringLiteral("10/03/2026"));
  const auto carrega = [&] {
    f->Table1->setRow(0);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Equipamento??")).answer(ui::vbNo);
    f->Table1_DblClick();
  };
  carrega();
  outraestacao("UPDATE [PRODUTOS Não CONFORMES] SET [acoes corretivas] = 'REPARO'");
  f->t[3]->setText(QStringLiteral("MANOMETRO"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(), 1);
  EXPECT_EQ(coluna("defeito encontrado"), QStringLiteral("MANOMETRO"));
  EXPECT_EQ(coluna("acoes corretivas"), QStringLiteral("REPARO"));

  carrega();
  outraestacao("UPDATE [PRODUTOS Não CONFORMES] SET [defeito encontrado] = 'GATILHO'");
  f->t[3]->setText(QStringLiteral("MANGUEIRA"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: Defeito Encontrado."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("defeito encontrado"), QStringLiteral("GATILHO"));
  EXPECT_EQ(caixas(0, 6), (QStringList{"CO2", "6", "S-1", "GATILHO", "REPARO", "01/03/2026", "ANA"}));
}

// A report's items name it whole: "Exclui Relatorio" removes the header
// and the items of the ship's, liferaft's and number's report in hand, and
// the reports of that number of another ship or another liferaft, or of
// another number, keep theirs.
TEST_F(NaoConformes, ExcluiRelatorioRemovesTheReportInHandWithItsItemsAndNoOther) {
  const int r2 = balsa(aurora, QStringLiteral("SERIE-A2")).balsanumero;
  cabecalho(aurora);
  cabecalho(aurora, 5, r2);
  cabecalho(boreal);
  cabecalho(aurora, 6);
  const struct {
    int navio, ordem, balsa;
  } relatorios[] = {{aurora, 5, r1}, {aurora, 5, r1}, {aurora, 5, r2}, {boreal, 5, rb}, {aurora, 6, r1}};
  for (const auto& r : relatorios)
    guarda(r.navio, r.ordem, {QStringLiteral("T"), {}, QString::number(itens(r.ordem)), {}, {}, {}, {}}, r.balsa);
  abre();
  EXPECT_EQ(f->Data2->recordset().count(), 2);
  security::direitos().podeexcluir = false;
  f->exclui->trigger();  // nothing, silently
  EXPECT_EQ(cabecalhos(), 4);
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbNo);
  f->exclui_Click();
  EXPECT_EQ(cabecalhos(), 4);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Será necessario Sair desta Tela!!"));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->isLoaded());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELATORIO Não CONFORMES] WHERE navio = ? AND balsa = ?"), {aurora, r1}),
            1);  // its report of number 6
  EXPECT_EQ(cabecalhos(), 3);
  EXPECT_EQ(itens(5), 2);  // the other liferaft's and BOREAL's
  EXPECT_EQ(itens(6), 1);
  marine::excluirelatorionc(bnc5(), boreal, rb, 5);
  EXPECT_EQ(cabecalhos(), 2);
  EXPECT_EQ(itens(5), 1);
  EXPECT_EQ(itens(6), 1);
}

// Two liferafts of one ship and another ship each have a checklist, and a
// report, of number 5 (checklist numbers run per liferaft): the form of
// each lists, saves and prints only its own report's items, and an item of
// the same serial and type saved in one is a new item of that report.
TEST_F(NaoConformes, ReportsOfOneNumberOnTwoLiferaftsOrShipsKeepTheirOwnItems) {
  const int r2 = balsa(aurora, QStringLiteral("SERIE-A2")).balsanumero;
  const struct {
    int navio, balsa;
    const char* defeito;
  } relatorios[] = {{aurora, r1, "VALVULA"}, {aurora, r2, "GATILHO"}, {boreal, rb, "MANOMETRO"}};
  for (const auto& r : relatorios) {
    SCOPED_TRACE(r.defeito);
    abre(r.navio, r.balsa);
    EXPECT_EQ(f->Data2->recordset().count(), 0);
    f->t_GotFocus(5);
    item(QStringLiteral("CO2"), QStringLiteral("S-1"), QString::fromLatin1(r.defeito));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());  // no other report's item is there to ask about
    EXPECT_EQ(f->Data2->recordset().count(), 1);
    f->closeForm();
  }
  EXPECT_EQ(cabecalhos(), 3);
  EXPECT_EQ(itens(), 3);
  for (const auto& r : relatorios) {
    SCOPED_TRACE(r.defeito);
    abre(r.navio, r.balsa);
    ASSERT_EQ(f->Data2->recordset().count(), 1);
    EXPECT_EQ(f->Data2->recordset().value(QStringLiteral("defeito encontrado")).toString(), QString::fromLatin1(r.defeito));
    f->closeForm();
  }
}

// An earlier version's report no. 5 of AURORA, whose two liferafts both
// have a checklist no. 5, with its two defects: the update cannot tell the
// liferaft. The form opened on either liferaft shows that report as it was,
// with its defects, and adds no header; a defect saved there is the
// liferaft's own, an old one loaded and changed stays where it was, and
// "Exclui Relatorio" takes the report with its old defects.
TEST_F(NaoConformes, AnEarlierReportOfAShipOfTwoLiferaftsOpensWithItsDefectsOnEither) {
  const int r2 = balsa(aurora, QStringLiteral("SERIE-A2")).balsanumero;
  for (const int b : {r1, r2})
    bnc5().execute(QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM) VALUES (?, ?, 5)"), {aurora, b});
  // As the earlier version stored them: the header by ship and number, the items by number.
  bnc5().execute(QStringLiteral("INSERT INTO [RELATORIO Não CONFORMES] ([Ordem de Servico], cliente, navio, [nome cliente], "
                                "[nome navio], [data abertura]) VALUES (5, '00123', ?, 'ARMADORA', 'AURORA', ?)"),
                 {aurora, QDate(2024, 4, 1)});
  for (const char* defeito : {"VALVULA", "GATILHO"})
    bnc5().execute(QStringLiteral("INSERT INTO [PRODUTOS Não CONFORMES] ([Ordem de Servico], [tipo equipamento], [numero serie], "
                                  "[defeito encontrado]) VALUES (5, 'CO2', ?, ?)"),
                   {QStringLiteral("S-") + QLatin1String(defeito), QString::fromLatin1(defeito)});
  marine::ligarelatoriosncantigos(database());
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS Não CONFORMES] WHERE navio = ? AND balsa = -1"), {aurora}), 2);
  const auto defeitos = [&] {
    QStringList l;
    db::RecordSet& rs = f->Data2->recordset();
    for (int i = 0; i < rs.count(); ++i) l << db::toText(rs.valueAt(i, rs.fieldIndex(QStringLiteral("defeito encontrado"))));
    l.sort();
    return l;
  };
  for (const int b : {r1, r2}) {
    SCOPED_TRACE(b);
    abre(aurora, b);
    EXPECT_EQ(f->t[12]->text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(f->Data1->recordset().count(), 1);
    EXPECT_EQ(defeitos(), (QStringList{"GATILHO", "VALVULA"}));
    f->closeForm();
  }
  EXPECT_EQ(cabecalhos(), 1);

  abre(aurora, r2);
  f->t_GotFocus(5);
  item(QStringLiteral("PQS"), QStringLiteral("S-9"), QStringLiteral("MANOMETRO"));
  EXPECT_EQ(defeitos(), (QStringList{"GATILHO", "MANOMETRO", "VALVULA"}));
  EXPECT_EQ(valor(QStringLiteral("SELECT balsa FROM [PRODUTOS Não CONFORMES] WHERE [numero serie] = 'S-9'")).toInt(), r2);
  f->t[12]->setText(QStringLiteral("02/04/2024"));
  f->t_LostFocus(12);
  EXPECT_EQ(cabecalho(aurora, 5, r1).abertura, QDate(2024, 4, 2));
  f->closeForm();

  abre(aurora, r1);
  EXPECT_EQ(defeitos(), (QStringList{"GATILHO", "VALVULA"}));
  f->Table1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Equipamento??")).answer(ui::vbNo);
  f->Table1_DblClick();
  const QString serie = f->t[2]->text();
  f->t[4]->setText(QStringLiteral("TROCA"));
  f->t_GotFocus(5);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS Não CONFORMES] WHERE [numero serie] = ? AND balsa = -1 AND "
                                 "[acoes corretivas] = 'TROCA'"),
                  {serie}),
            1);
  EXPECT_EQ(itens(), 3);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Será necessario Sair desta Tela!!"));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cabecalhos(), 0);
  EXPECT_EQ(itens(), 1);  // the other liferaft's own
}

// Reports an earlier version stored by ship and number, with items by
// number alone: the structure update gives each header the liferaft whose
// checklist holds its number and each item the one report of its number,
// once, and marks what the stored rows cannot tell so that no report on
// screen takes it.
class RelatoriosAntigos : public testsupport::DbTest {};

TEST_F(RelatoriosAntigos, TheUpdateNamesEachReportsLiferaftAndEachItemsReportOnce) {
  const QString mestre4 = QStringLiteral("mestre4");
  install([&](db::Schema& s) {
    marine::declareSchema(s);
    security::declareSchema(s);
    registers::declareSchema(s);
    // As the earlier program declared them.
    s.table(mestre4, QStringLiteral("RELATORIO Não CONFORMES"))
        .col(QStringLiteral("Ordem de Servico"), db::ColumnType::Int32)
        .col(QStringLiteral("cliente"), db::ColumnType::Text, 10)
        .col(QStringLiteral("navio"), db::ColumnType::Int32)
        .col(QStringLiteral("nome cliente"), db::ColumnType::Text, 80)
        .col(QStringLiteral("nome navio"), db::ColumnType::Text, 80)
        .col(QStringLiteral("data abertura"), db::ColumnType::Date)
        .index({QStringLiteral("navio"), QStringLiteral("Ordem de Servico")});
    s.table(mestre4, QStringLiteral("PRODUTOS Não CONFORMES"))
        .col(QStringLiteral("Ordem de Servico"), db::ColumnType::Int32)
        .col(QStringLiteral("tipo equipamento"), db::ColumnType::Text, 10)
        .col(QStringLiteral("capacidade"), db::ColumnType::Text, 5)
        .col(QStringLiteral("id"), db::ColumnType::Identity)
        .col(QStringLiteral("numero serie"), db::ColumnType::Text, 15)
        .col(QStringLiteral("defeito encontrado"), db::ColumnType::Text, 200)
        .col(QStringLiteral("acoes corretivas"), db::ColumnType::Text, 200)
        .col(QStringLiteral("data acao"), db::ColumnType::Text, 10)
        .col(QStringLiteral("responsavel"), db::ColumnType::Text, 50)
        .index({QStringLiteral("Ordem de Servico"), QStringLiteral("numero serie"), QStringLiteral("tipo equipamento")})
        .versioned();
  });
  const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
  // AURORA (ship 1) has liferafts 11 and 12, BOREAL (ship 2) liferaft 21.
  for (const auto& [navio, balsa, ordem] : {std::tuple{1, 11, 5}, {1, 12, 6}, {1, 11, 7}, {1, 12, 7}, {2, 21, 5}})
    bnc5.execute(QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM) VALUES (?, ?, ?)"),
                 {navio, balsa, ordem});
  for (const auto& [navio, ordem] : {std::pair{1, 5}, {1, 6}, {1, 7}, {2, 5}, {1, 8}})
    bnc5.execute(QStringLiteral("INSERT INTO [RELATORIO Não CONFORMES] ([Ordem de Servico], navio) VALUES (?, ?)"),
                 {ordem, navio});
  for (const int ordem : {5, 6, 7, 9})
    bnc5.execute(QStringLiteral("INSERT INTO [PRODUTOS Não CONFORMES] ([Ordem de Servico], [tipo equipamento], [numero serie]) "
                                "VALUES (?, 'CO2', ?)"),
                 {ordem, QStringLiteral("S-%1").arg(ordem)});
  const auto linhas = [&](const QString& sql) {
    QStringList l;
    const db::RecordSet rs = bnc5.query(sql);
    for (int i = 0; i < rs.count(); ++i)
      l << QStringLiteral("%1/%2/%3")
               .arg(db::toText(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1)), db::toText(rs.valueAt(i, 2)));
    return l;
  };
  const auto cabecalhos = [&] {
    return linhas(
        QStringLiteral("SELECT navio, balsa, [Ordem de Servico] FROM [RELATORIO Não CONFORMES] ORDER BY navio, "
                       "[Ordem de Servico]"));
  };
  const auto itens = [&] {
    return linhas(QStringLiteral("SELECT navio, balsa, [Ordem de Servico] FROM [PRODUTOS Não CONFORMES] ORDER BY id"));
  };
  // Number 7 is two liferafts' checklists and 8 none's; number 5 is two
  // ships' reports and 9 none's.
  const QStringList decabecalhos{"1/11/5", "1/12/6", "1/-1/7", "1/-1/8", "2/21/5"},
      deitens{"-1/-1/5", "1/12/6", "1/-1/7", "-1/-1/9"};
  db::Schema novo;
  for (const auto declara : {marine::declareSchema, security::declareSchema, registers::declareSchema}) declara(novo);
  core::atualizaestrutura(database(), novo);
  EXPECT_EQ(cabecalhos(), decabecalhos);
  EXPECT_EQ(itens(), deitens);
  // Again: the update's record keeps it from running, and the step itself
  // finds nothing more to tell.
  core::atualizaestrutura(database(), novo);
  for (const db::Schema::DataStep& p : novo.dataSteps()) p.run(database());
  EXPECT_EQ(cabecalhos(), decabecalhos);
  EXPECT_EQ(itens(), deitens);

  // An item of a number the update could give no ship is listed under
  // each report of that number, as the earlier version listed it.
  const auto listados = [&](int navio, int balsa, int ordem) {
    const db::SqlCondition c = marine::itensdabalsanc(navio, balsa, ordem);
    return bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS Não CONFORMES] WHERE ") + c.sql, c.params).toInt();
  };
  EXPECT_EQ(listados(1, 11, 5), 1);
  EXPECT_EQ(listados(2, 21, 5), 1);
  EXPECT_EQ(listados(1, 12, 6), 1);
  // A report told takes its items along. The ship's report of a number
  // whose liferaft is left untold opens as it is on either liferaft that
  // has none of its own, nothing added; deleted, it takes the items the
  // update gave it and none it gave no ship.
  const auto abre = [&](int navio, int balsa, int ordem) {
    return marine::abrerelatorionc(bnc5, {ordem, QString(), navio, QString(), QString(), QDate(2026, 3, 10), balsa});
  };
  EXPECT_EQ(abre(1, 12, 6).abertura, QDate());
  for (const int balsa : {11, 12}) {
    const marine::RelatorioNaoConforme r = abre(1, balsa, 7);
    EXPECT_EQ(std::pair(r.balsa, r.abertura), std::pair(-1, QDate())) << balsa;
  }
  EXPECT_EQ(cabecalhos(), decabecalhos);
  marine::excluirelatorionc(bnc5, 1, 11, 7);
  marine::excluirelatorionc(bnc5, 1, 12, 6);
  EXPECT_EQ(cabecalhos(), (QStringList{"1/11/5", "1/-1/8", "2/21/5"}));
  EXPECT_EQ(itens(), (QStringList{"-1/-1/5", "-1/-1/9"}));
}

TEST(FormulaPeriodoNc, SelectsTheHeadersOpenedFromTheFirstDayToTheLast) {
  EXPECT_EQ(marine::formulaperiodonc(QDate(2024, 3, 1), QDate(2024, 3, 31)),
            QStringLiteral("{RELATORIO Não CONFORMES.data abertura} >= DATE(2024,03,01) AND "
                           "{RELATORIO Não CONFORMES.data abertura} <= date(2024,03,31)"));
}

class NaoConformesImpressos : public NaoConformes {
 protected:
  QTemporaryDir pasta;
  testmarine::Impressao saida;

  void SetUp() override {
    NaoConformes::SetUp();
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    marine::abrerelatorionc(bnc5(), {5, QStringLiteral("00123"), aurora, QStringLiteral("ARMADORA"), QStringLiteral("AURORA"),
                                     QDate(2024, 3, 1), r1});
    marine::abrerelatorionc(bnc5(), {6, QString(), boreal, QString(), QStringLiteral("BOREAL"), QDate(2024, 4, 1), rb});
    guarda(aurora, 5,
           {QStringLiteral("CO2"), QStringLiteral("6"), QStringLiteral("S-77"), QStringLiteral("VALVULA"),
            QStringLiteral("TROCA"), QStringLiteral("01/03/2024"), QStringLiteral("ANA")});
    guarda(boreal, 6, {QStringLiteral("PQS"), {}, QStringLiteral("S-88"), {}, {}, {}, {}});
  }
  void imprime() { testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida); }
  void contem(const QStringList& textos, bool sim = true) {
    for (const QString& t : textos) EXPECT_EQ(saida.pdf.contains(t), sim) << t.toStdString() << "\n" << saida.pdf.toStdString();
  }
};

TEST_F(NaoConformesImpressos, ImprimirPrintsTheReportInTheBoxOrTheOneAskedFor) {
  abre();
  common::relatorio().formula1 = QStringLiteral("PERI ='velho'");
  imprime();
  f->imprime->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("RELNCONF"));
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{RELATORIO Não CONFORMES.Ordem de Servico} = 5"));
  EXPECT_TRUE(common::relatorio().formula1.isEmpty());
  contem({QStringLiteral("ARMADORA"), QStringLiteral("AURORA"), QStringLiteral("S-77"), QStringLiteral("VALVULA"),
          QStringLiteral("01/03/2024")});
  contem({QStringLiteral("S-88"), QStringLiteral("BOREAL")}, false);

  f->t[7]->clear();
  h.dialogs().expectInput(QStringLiteral("Entre o Número do Relatório a Imprimir!!")).answer(QStringLiteral("6"));
  imprime();
  f->imprime_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  contem({QStringLiteral("S-88"), QStringLiteral("BOREAL")});
  for (const char* resposta : {"0", "", "abc"}) {
    SCOPED_TRACE(resposta);
    h.dialogs().expectInput(QStringLiteral("Entre o Número do Relatório a Imprimir!!")).answer(QString::fromLatin1(resposta));
    h.dialogs().expectMessage(QStringLiteral("Ação Cancelada!!"));
    f->imprime_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.dialogs().shown().last().title, QString());
  }
  EXPECT_EQ(saida.vezes, 2);
}

// Another liferaft of the ship has a report of number 5 too: the print of
// number 5 shows each report under its liferaft with its own items only.
TEST_F(NaoConformesImpressos, EachReportOfTheNumberPrintsWithItsOwnItems) {
  const int r2 = balsa(aurora, QStringLiteral("SERIE-A2")).balsanumero;
  cabecalho(aurora, 5, r2);
  guarda(aurora, 5, {QStringLiteral("PQS"), {}, QStringLiteral("S-99"), QStringLiteral("GATILHO"), {}, {}, {}}, r2);
  abre();
  imprime();
  f->imprime->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  for (const char* t : {"SERIE-A1", "SERIE-A2", "S-77", "S-99"}) EXPECT_EQ(saida.pdf.count(QLatin1String(t)), 1) << t;
  EXPECT_EQ(saida.pdf.count(QStringLiteral("N.Relatorio: 5")), 2);
  // In the order of the liferafts, each header followed by its item.
  const qsizetype a1 = saida.pdf.indexOf(QLatin1String("SERIE-A1")), a2 = saida.pdf.indexOf(QLatin1String("SERIE-A2"));
  EXPECT_LT(a1, saida.pdf.indexOf(QLatin1String("S-77")));
  EXPECT_LT(saida.pdf.indexOf(QLatin1String("S-77")), a2);
  EXPECT_LT(a2, saida.pdf.indexOf(QLatin1String("S-99")));
}

TEST_F(NaoConformesImpressos, ThePeriodPrintSelectsTheReportsOpenedInItAndNamesItAsTyped) {
  abre();
  h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this](ui::FormBase& d) {
    auto& dialogo = static_cast<common::DATAINC&>(d);
    dialogo.Text1->setText(QStringLiteral("01/03/2024"));
    dialogo.Text2->setText(QStringLiteral("31/03/2024"));
    h.open(&d);
    h.click(QStringLiteral("CommandXPFree1"));
  });
  imprime();
  f->periodo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("RELNCGER"));
  EXPECT_EQ(common::relatorio().formulaselecao, marine::formulaperiodonc(QDate(2024, 3, 1), QDate(2024, 3, 31)));
  EXPECT_EQ(common::relatorio().formula1, QStringLiteral("PERI ='Período Inicial.: 01/03/2024 até ..: 31/03/2024'"));
  contem({QStringLiteral("S-77"), QStringLiteral("Período Inicial.: 01/03/2024 até ..: 31/03/2024")});
  contem({QStringLiteral("S-88")}, false);

  h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this](ui::FormBase& d) {
    h.open(&d);
    h.click(QStringLiteral("CommandXPFree2"));
  });
  h.dialogs().expectMessage(QStringLiteral("Cancelado!!"));
  f->periodo_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(saida.vezes, 1);
}

TEST_F(NaoConformesImpressos, TheBlankFormIsAuditedAndEveryPrintNeedsTheRight) {
  abre();
  imprime();
  f->branco->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("RELNCOF1"));
  EXPECT_TRUE(common::relatorio().formulaselecao.isEmpty());
  contem({QStringLiteral("Defeito Encontrado")});
  contem({QStringLiteral("S-77")}, false);
  EXPECT_TRUE(testsupport::acoesauditadas(kCaption).contains(QStringLiteral("Imprimiu invoice: 5")));

  security::direitos().podeimprimir = false;
  for (QAction* a : {f->imprime, f->branco, f->periodo}) {
    SCOPED_TRACE(a->objectName().toStdString());
    h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
    a->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(saida.vezes, 1);
}

}  // namespace
