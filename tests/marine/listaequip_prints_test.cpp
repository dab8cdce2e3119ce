// The checklist's prints: the checklist, the service certificate, the
// equipment to return and the back page; each needs its rights, the
// staged ones run their procedures in order under the staging lock, and
// each template is rendered to a PDF and read back.

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include "lista_fixture.h"
#include "marine/checklist_print_record.h"
#include "marine/procedures.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/report/report.h"
#include "print_capture.h"
#include "security/logged_user.h"

namespace {

// The member saida is of the type testmarine::Impressao, the record of what was printed, and not
// of this fixture class of the same short name. SetUp wraps the staging procedures so that a test
// can compare the calls, their order and their values, while the real bodies still fill the tables
// the report reads.
class Impressao : public testmarine::Lista {
 protected:
  QTemporaryDir pasta;
  testmarine::Impressao saida;
  QStringList chamadas;  // the staging procedures run, with their values

  void SetUp() override {
    Lista::SetUp();
    // A bare form is enough under this name, as the checks look at the captured PDF and not at the
    // form.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // Registration comes first: the loop below dereferences what find() returns, which would be
    // null for a procedure not yet registered.
    marine::registerProcedures(db::procedures());
    // Each staging procedure is recorded with its values, then runs.
    for (const char* nome : {"ENVIA_LISTA", "EXPORTA_NAVIO", "EXPORTA_BALSA", "EXPORTA_EQUIPAMENTOS", "ENVIA_TESTES_EGPANCP"}) {
      // Taken by value, because add() then puts the wrapper under the same catalog and name. The
      // wrapper keeps this copy and calls its body; a reference into the registry could end up at
      // the wrapper itself.
      const db::Procedure p = *db::procedures().find(QStringLiteral("mestre4"), QString::fromLatin1(nome));
      db::procedures().add(p.catalog, p.name, p.params, [this, p](db::ProcedureCall& call) {
        QStringList v;
        // The values are noted before the body runs, so a call is on the list even if its body
        // fails. An entry reads like EXPORTA_BALSA(1,2).
        for (int i = 0; i < call.count(); ++i) v << call.value(i).toString();
        chamadas << p.name + u'(' + v.join(u',') + u')';
        p.body(call);
      });
    }
    security::usuario().podecertificado = true;
  }
  // Prepares the capture of the next print, so it goes before the click. Afterwards saida holds
  // the PDF's text, the number of prints and whether the staging lock was held.
  void imprime() { testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida); }
  // With sim false the texts must be absent. The PDF's text is added to a failure so the cause can
  // be seen.
  void contem(const QStringList& textos, bool sim = true) {
    for (const QString& t : textos) EXPECT_EQ(saida.pdf.contains(t), sim) << t.toStdString() << "\n" << saida.pdf.toStdString();
  }
  // A checklist of r1 with two equipment lines and its tests row, opened.
  void checklist() {
    // Order 3 has two equipment lines of r1; the line of r2 is there to be left out. The three
    // numbers of a line are the quantities found, replaced and completed.
    lista(aurora, r1, 3, QStringLiteral("[DATA ATENDIMENTO], CILINDRO, ESTACAO, [NOME CLIENTE]"),
          {QDateTime(QDate(2026, 3, 10), QTime(9, 0)), QStringLiteral("CIL-77"), QStringLiteral("SANTOS"),
           QStringLiteral("ARMADORA")});
    equipamento(aurora, r1, 3, QStringLiteral("EN001"), 1, 2, 0);
    equipamento(aurora, r1, 3, QStringLiteral("BA002"), 3, 0, 1);
    equipamento(aurora, r2, 1, QStringLiteral("XT003"));  // another raft's
    bnc5().execute(QStringLiteral("INSERT INTO [TESTES EGPANCP] (ORDEM, NAVIO, BALSA, [executado por]) VALUES (3, ?, ?, 'JOAO')"),
                   {aurora, r1});
    abre();
    escolhe(r1, 0);
  }
  // Counts in the staging database, which the procedures fill, and not in the checklist's own
  // tables.
  qint64 staged(const char* tabela) {
    return db::toInteger(
        key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(tabela))));
  }
};

// Two rounds per print. Without the print right there is a message. With it but without the
// certificate right, the checklist and the back page still print, which makes the 2 prints counted
// at the end, while the certificate and the returns do nothing.
TEST_F(Impressao, EachPrintNeedsItsRights) {
  struct Caso {
    const char* nome;
    void (marine::listaequip::*acao)();
    bool certificado;  // needs the certificate right too
  };
  const Caso casos[] = {{"checklist", &marine::listaequip::impre_Click, false},
                        {"certificate", &marine::listaequip::Command6_Click, true},
                        {"returns", &marine::listaequip::Command7_Click, true},
                        {"back page", &marine::listaequip::verso_Click, false}};
  checklist();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    security::direitos().podeimprimir = false;
    h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
    (f->*c.acao)();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    security::direitos().podeimprimir = true;
    security::usuario().podecertificado = false;
    if (!c.certificado) imprime();
    (f->*c.acao)();  // without the certificate right: nothing, and no message
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    security::usuario().podecertificado = true;
  }
  EXPECT_EQ(saida.vezes, 2);
}

TEST_F(Impressao, TheChecklistPrintStagesTheChecklistRaftBeforeShipForTheEquipment) {
  checklist();
  // The request is shared by the reports, so a formula not cleared would filter this one too.
  common::relatorio().formulaselecao = QStringLiteral("{X.Y} = 1");  // left by an earlier report
  imprime();
  f->impre->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("LISRPPOR"));
  EXPECT_TRUE(common::relatorio().formulaselecao.isEmpty());
  const QString o = QStringLiteral("3"), n = QString::number(aurora), b = QString::number(r1);
  // ENVIA_LISTA takes order, ship and raft, but EXPORTA_EQUIPAMENTOS takes order, raft and ship.
  // With the two swapped the call would still run and stage other lines.
  EXPECT_EQ(chamadas, (QStringList{QStringLiteral("ENVIA_LISTA(%1,%2,%3)").arg(o, n, b),
                                   QStringLiteral("EXPORTA_NAVIO(%1)").arg(n), QStringLiteral("EXPORTA_BALSA(%1,%2)").arg(n, b),
                                   QStringLiteral("EXPORTA_EQUIPAMENTOS(%1,%2,%3)").arg(o, b, n)}));
  EXPECT_TRUE(saida.travado);
  EXPECT_EQ(staged("EQUIPAMENTOS BALSA"), 2);
  contem({QStringLiteral("AURORA"), QStringLiteral("SERIE-A1"), QStringLiteral("CIL-77"), QStringLiteral("10/03/2026"),
          QStringLiteral("EN001"), QStringLiteral("BA002")});
  // XT003 is on r2's checklist. The service moment is stored with 09:00, and its absence shows
  // that the date prints without the time.
  contem({QStringLiteral("XT003"), QStringLiteral("09:00")}, false);
}

// Each refusal is silent. In the second half the order number is set by hand to 1, so that the
// missing raft is the one reason left for not printing.
TEST_F(Impressao, TheChecklistPrintNeedsAChecklistAndARaft) {
  abre();
  f->impre_Click();  // no checklist in hand
  abre(boreal);
  bnc5().execute(QStringLiteral("DELETE FROM [BALSAS DE CLIENTES] WHERE [numero navio] = ?"), {boreal});
  // Activation reads the ship's rafts again; without it the form would still show the rafts just
  // deleted.
  f->Form_Activate();
  marine::estrada().ordemlista = 1;
  f->impre_Click();  // a ship without rafts
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(saida.vezes, 0);
}

TEST_F(Impressao, TheCertificateStagesTheServiceWithItsTests) {
  checklist();
  // The certificate's formula filters by order number alone, so this row would print as well if it
  // were staged. The count of 1 below shows that staging by ship and raft keeps it out.
  lista(boreal, rb, 3);  // the same number on another ship is not staged
  imprime();
  f->Command6->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("relSEpor"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{LISTA DE VERIFICAÇÃO.ordem} = 3"));
  EXPECT_EQ(chamadas.size(), 4);
  EXPECT_TRUE(chamadas.last().startsWith(QStringLiteral("ENVIA_TESTES_EGPANCP(3,")));
  EXPECT_TRUE(saida.travado);
  EXPECT_EQ(staged("LISTA DE VERIFICAÇÃO"), 1);
  contem(
      {QStringLiteral("Certificado de Serviço"), QStringLiteral("AURORA"), QStringLiteral("SERIE-A1"), QStringLiteral("JOAO")});
}

TEST_F(Impressao, TheReturnsOfShipTwelveOnTheServiceDate) {
  // Each call adds a ship and returns its number, so the loop goes on until the number is 12 and
  // the formula can be compared with a fixed text.
  int doze = 0;
  while (doze < 12) doze = navio(QStringLiteral("NAVIO %1").arg(doze + 1), QStringLiteral("00123"));
  ASSERT_EQ(doze, 12);
  bnc5().execute(QStringLiteral("UPDATE [NAVIOS DE CLIENTES] SET navio = 'MARE ALTA' WHERE [numero navio] = 12"));
  const int a = balsa(12, QStringLiteral("DOZE-A"), QStringLiteral("1"), QStringLiteral("00123")).balsanumero;
  const int b = balsa(12, QStringLiteral("DOZE-B"), QStringLiteral("1"), QStringLiteral("00123")).balsanumero;
  // The formula compares with a bare date, and yet the checklists of 14:20 have to be found by it.
  const QDateTime dia(QDate(2015, 3, 7), QTime(14, 20)), outro(QDate(2015, 3, 8), QTime(8, 0));
  lista(12, a, 1, QStringLiteral("[DATA ATENDIMENTO]"), {dia});
  lista(12, b, 4, QStringLiteral("[DATA ATENDIMENTO]"), {dia});
  lista(12, a, 2, QStringLiteral("[DATA ATENDIMENTO]"), {outro});
  lista(aurora, r1, 1, QStringLiteral("[DATA ATENDIMENTO]"), {dia});
  // Of the five lines two may print: EN001 (2 to return) and XT003, on the ship's other raft the
  // same day. BA002 has 0 to return, EN009 belongs to 8 March and EN008 to another ship.
  const struct {
    int navio, balsa, ordem;
    const char* codigo;
    double devolver;
  } linhas[] = {{12, a, 1, "EN001", 2},
                {12, a, 1, "BA002", 0},
                {12, b, 4, "XT003", 1},
                {12, a, 2, "EN009", 3},
                {aurora, r1, 1, "EN008", 4}};
  for (const auto& l : linhas)
    bnc5().execute(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], [EQUIPAMENTO DA BALSA], "
                       "devolver) VALUES (?, ?, ?, ?, ?, ?)"),
        {l.navio, l.balsa, l.ordem, QString::fromLatin1(l.codigo), QStringLiteral("ITEM ") + QString::fromLatin1(l.codigo),
         l.devolver});
  abre(12);
  escolhe(a, 0);  // the newest checklist of raft A: 8 March
  f->Table4->setRow(1);
  h.dialogs().expectMessage(QStringLiteral("Selecione um Atendimento por favor!"));
  // An empty checklist list leaves no service to take the date from, hence the message. Choosing
  // the raft again below fills the list.
  f->Data2->setRecordSource(QStringLiteral("SELECT * FROM [LISTA DE VERIFICAÇÃO] WHERE ORDEM = 0"));
  f->Data2->refresh();
  f->Command7_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  escolhe(a, 1);  // 7 March
  imprime();
  f->Command7->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("devolucao"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{equipamentos balsa.devolver} > 0 and {EQUIPAMENTOS BALSA.NAVIO} = 12 and "
                                             "{LISTA_DE_VERIFICAÇÃO.DATA ATENDIMENTO} = CDate (2015,03,07)"));
  EXPECT_TRUE(r.formulaselecao2.isEmpty());
  contem({QStringLiteral("MARE ALTA"), QStringLiteral("07/03/2015"), QStringLiteral("ITEM EN001"), QStringLiteral("ITEM XT003"),
          QStringLiteral("DOZE-B")});
  contem({QStringLiteral("ITEM BA002"), QStringLiteral("ITEM EN009"), QStringLiteral("ITEM EN008")}, false);
}

// Order, ship and raft are all in the formula: the row of order 2 shares ship and raft, and r2's
// shares ship and order, so dropping either condition would let one of them print.
TEST_F(Impressao, TheBackPageListsTheServicesOfTheChecklistInHand) {
  checklist();
  for (const auto& [balsa, ordem, servico] :
       {std::tuple{r1, 3, "TROCA DE GAS"}, std::tuple{r1, 2, "PINTURA VELHA"}, std::tuple{r2, 3, "OUTRA BALSA"}})
    bnc5().execute(
        QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA, SERVICO, DESCRICAO, QUANTIDADE) VALUES (?, ?, ?, 'S', ?, 1)"),
        {ordem, aurora, balsa, QString::fromLatin1(servico)});
  imprime();
  f->verso->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().formulaselecao,
            QStringLiteral("{verso.ordem} = 3 AND {verso.NAVIO} = %1 AND {verso.BALSA} = %2").arg(aurora).arg(r1));
  contem({QStringLiteral("TROCA DE GAS")});
  contem({QStringLiteral("PINTURA VELHA"), QStringLiteral("OUTRA BALSA")}, false);
  marine::estrada().ordemlista = 0;
  f->verso_Click();  // no checklist in hand: nothing
  EXPECT_EQ(saida.vezes, 1);
}

}  // namespace
