// The progress save of a service order: the stage columns from their boxes,
// the order's finalisation over the progress row, the order, its seals and
// its units, the region and the portal button, the refusals, and a failed
// step that leaves nothing written.

#include "workshop/andamento/andamento_save.h"

#include <gtest/gtest.h>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "registers/client_counter.h"
#include "registers/client_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using workshop::CaixasAndamento;

const QString kOrdem = QStringLiteral("00012150001");
const QString kOutra = QStringLiteral("00077150009");
const QString kLegenda = QStringLiteral("Ordem de Serviço");
const QString kPergunta = QStringLiteral("Confirme?? Apos confirmação Ordem não poderá ser alterada!");

QDateTime quando(int dia, int hora = 0, int minuto = 0) { return QDateTime(QDate(2015, 3, dia), QTime(hora, minuto)); }

class GravaAndamento : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    testsupport::installProgramTables({{"mestre3", "ANDAMENTO"},
                                       {"mestre3", "ORDEM"},
                                       {"mestre3", "NOVA HIDRO"},
                                       {"mestre5", "selos"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre5", "eventos"},
                                       {"SENHAS", "controlsenha"}});
    direitodegravar(true);
  }

  void direitodegravar(bool v) {
    testsupport::concede(QStringLiteral("andamento"), testsupport::Concessao().gravar(v));
    security::carregapermissoes(QStringLiteral("andamento"));
  }

  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }

  // An order of the main line (or of the second) with two units and two
  // seals; the other order's unit and seal stand beside them. The order
  // goes in without the progress row the header saves give it: the tests
  // write their own.
  void ordem(const QString& numero, bool segundalinha = false) {
    bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [NOME DO CLIENTE], [producao p1], TRIAGEM, "
                                  "[DATA ENTREGA]) VALUES (?, 'EXTINTORES LTDA', ?, ?, ?)"),
                   {numero, segundalinha, quando(1), quando(2)});
    for (const char* n : {"1", "2"})
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE]) VALUES (?, ?)"),
                     {numero, QString::fromLatin1(n)});
    for (const char* n : {"A", "B"})
      bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], os, usado) VALUES (?, ?, TRUE)"),
                     {numero + QString::fromLatin1(n), numero});
  }
  // A client of the register; one without a portal company is an older
  // row, with the nulls the register's save never leaves.
  void cliente(const char* codigo, const QVariant& antigo, const QVariant& portal) {
    if (portal.isNull()) {
      key(QStringLiteral("BNC"))
          .execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [CODIGO ANTIGO]) "
                                  "VALUES (?, 'EXTINTORES LTDA', ?)"),
                   {QString::fromLatin1(codigo), antigo});
      return;
    }
    testsupport::umcliente(QString::fromLatin1(codigo), QStringLiteral("EXTINTORES LTDA"), [&](registers::FichaCliente& c) {
      c.regiao = antigo.toString();
      c.empresa = portal.toString();
    });
  }
  void linhadeandamento(const QString& numero, const char* triagem) {
    bnc4().execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA], Triagem) VALUES (?, ?)"),
                   {numero, QString::fromLatin1(triagem)});
  }

  CaixasAndamento caixas(const QString& finalizacao = {}) {
    CaixasAndamento t;
    t[0] = kOrdem;
    t[29] = finalizacao;
    return t;
  }

  QVariant valor(const db::Connection& c, const QString& sql, const db::Params& p = {}) { return c.scalar(sql, p); }
  QDateTime data(const db::Connection& c, const QString& sql, const QString& numero) {
    return db::toDateTime(c.scalar(sql, {numero}));
  }
  // How many rows of the order carry the date.
  qint64 datados(const db::Connection& c, const QString& tabela, const QString& coluna, const QString& chave,
                 const QString& numero) {
    return db::toInteger(c.scalar(
        QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] IS NOT NULL AND [%3] = ?").arg(tabela, coluna, chave), {numero}));
  }
};

// Every box reaches its own column, names as typed and dates with their
// time of day; a date box that holds no date stores null. A second save
// updates the order's progress row.
TEST_F(GravaAndamento, EveryStageBoxReachesItsColumnAndASecondSaveUpdatesTheFirstRow) {
  const std::pair<int, const char*> colunas[] = {
      {1, "Triagem"},
      {2, "Data Triagem"},
      {3, "Remocao rotulos"},
      {4, "Data Remocao"},
      {5, "marcacao"},
      {6, "data marcacao"},
      {7, "Rastreabilidade"},
      {8, "data rastreabilidade"},
      {9, "TESTE Baixa"},
      {10, "data baxia"},
      {11, "Teste alta"},
      {12, "data teste alta"},
      {13, "PINTURA"},
      {14, "LIBERADO PNT"},
      {15, "RECARGA CO2"},
      {16, "data co2"},
      {17, "recarga ABC"},
      {18, "data abc"},
      {19, "recarga BC"},
      {20, "data bc"},
      {21, "recarga AP"},
      {22, "data ap"},
      {23, "Recarga Esa"},
      {24, "data ESa"},
      {25, "INSPECAO"},
      {26, "LIBERADO INSP"},
      {27, "V INTERNA"},
      {28, "LIBERADO VINT"},
      {33, "V EXTERNA"},
      {34, "LIBERADO EXTER"},
      {35, "V ROSCAS"},
      {36, "LIBERADO ROSC"},
      {37, "DECAPAGEM"},
      {38, "LIBERADO DEC"},
      {39, "FOSFATIZACAO"},
      {40, "LIBERADO FOS"},
      {41, "PINTURA INTERNA"},
      {42, "LIBERADO PNTINT"},
      {43, "TESTE DESCARGA"},
      {44, "LIBERADO DESC"},
      {45, "SECAGEM INTERNA"},
      {46, "LIBERADO INT"},
      {47, "TESTE ESTANQUEIDADE"},
      {48, "LIBERADO EST"},
      {49, "Pressurizacao"},
      {50, "data press"},
      {51, "selagem"},
      {52, "data selo"},
      {53, "INSPECAO FINAL"},
      {54, "LIBERADO FIN"},
      {55, "expedicao"},
      {56, "data expedicao"},
      {57, "DATA ENTREGA"},
  };
  ordem(kOrdem);
  CaixasAndamento t = caixas();
  // Box i holds the name "N<i>" or the date of day i/2 at i minutes past eight.
  const auto esperado = [](int i) {
    return i % 2 && i != 57 ? QVariant(QStringLiteral("N%1").arg(i))
                            : QVariant(QDateTime(QDate(2015, 4, 1 + i / 2), QTime(8, i)));
  };
  for (const auto& [i, coluna] : colunas) {
    const QVariant v = esperado(i);
    t[i] = v.metaType().id() == QMetaType::QString ? v.toString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  }
  EXPECT_TRUE(workshop::gravaandamento(t, kLegenda).gravou);

  db::RecordSet rs = bnc4().query(QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {kOrdem});
  ASSERT_EQ(rs.count(), 1);
  for (const auto& [i, coluna] : colunas) {
    const QVariant v = esperado(i);
    if (v.metaType().id() == QMetaType::QString)
      EXPECT_EQ(rs[QString::fromUtf8(coluna)].text(), v.toString()) << coluna;
    else
      EXPECT_EQ(rs[QString::fromUtf8(coluna)].toDateTime(), v.toDateTime()) << coluna;
  }
  EXPECT_TRUE(rs[QStringLiteral("DATA FINALIZACÃO")].isNull());
  // The triage and delivery dates reach the order too.
  EXPECT_EQ(data(bnc4(), QStringLiteral("SELECT TRIAGEM FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), kOrdem),
            esperado(2).toDateTime());
  EXPECT_EQ(data(bnc4(), QStringLiteral("SELECT [DATA ENTREGA] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), kOrdem),
            esperado(57).toDateTime());

  // Saved again, the order's row takes the boxes' values.
  t[1] = QStringLiteral("OUTRO");
  t[4] = QStringLiteral("sem data");
  t[2].clear();
  t[57].clear();
  EXPECT_TRUE(workshop::gravaandamento(t, kLegenda).gravou);
  db::RecordSet linhas =
      bnc4().query(QStringLiteral("SELECT Triagem, [Data Remocao], [Remocao rotulos] FROM ANDAMENTO ORDER BY id"));
  ASSERT_EQ(linhas.count(), 1);
  EXPECT_EQ(linhas[0].text(), QStringLiteral("OUTRO"));
  EXPECT_TRUE(linhas[1].isNull());
  EXPECT_EQ(linhas[2].text(), QStringLiteral("N3"));
  // Empty triage and delivery boxes leave the order's dates alone.
  EXPECT_EQ(data(bnc4(), QStringLiteral("SELECT TRIAGEM FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), kOrdem),
            esperado(2).toDateTime());
  EXPECT_EQ(data(bnc4(), QStringLiteral("SELECT [DATA ENTREGA] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), kOrdem),
            esperado(57).toDateTime());
}

// The finalisation date reaches the progress row, the order and its seals;
// the units get their exit date only when the user confirms, and the
// question is asked whether the progress row is new or not.
TEST_F(GravaAndamento, FinalisingAsksOnBothPathsAndOnlyYesDatesTheUnits) {
  struct Caso {
    const char* nome;
    bool linhaexistente;
    int resposta;
  };
  for (const Caso& c : {Caso{"existing row, Yes", true, ui::vbYes}, Caso{"existing row, No", true, ui::vbNo},
                        Caso{"new row, Yes", false, ui::vbYes}, Caso{"new row, No", false, ui::vbNo}}) {
    SCOPED_TRACE(c.nome);
    for (const char* tabela : {"ANDAMENTO", "NOVA HIDRO", "ORDEM"})
      bnc4().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(tabela)));
    testsupport::esvazia(bnc6(), {QStringLiteral("selos")});
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    ordem(kOrdem);
    ordem(kOutra);
    cliente("00012", QStringLiteral("R7"), QStringLiteral("EMPRESA DO PORTAL"));
    if (c.linhaexistente) linhadeandamento(kOrdem, "ZE");

    h.dialogs().expectQuestion(kPergunta).answer(c.resposta);
    const workshop::GravacaoAndamento g = workshop::gravaandamento(caixas(QStringLiteral("10/03/2015 14:30")), kLegenda);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(g.gravou);
    EXPECT_EQ(g.transferir, std::optional<bool>(true));

    const QDateTime fim = quando(10, 14, 30);
    EXPECT_EQ(data(bnc4(), QStringLiteral("SELECT [DATA FINALIZACÃO] FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), kOrdem), fim);
    EXPECT_EQ(valor(bnc4(), QStringLiteral("SELECT regiao FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {kOrdem}).toString(),
              QStringLiteral("R7"));
    EXPECT_EQ(data(bnc4(), QStringLiteral("SELECT [DATA FINALIZACAO] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), kOrdem), fim);
    EXPECT_EQ(datados(bnc6(), QStringLiteral("selos"), QStringLiteral("data finalizacao"), QStringLiteral("os"), kOrdem), 2);
    EXPECT_EQ(db::toInteger(valor(bnc6(), QStringLiteral("SELECT COUNT(*) FROM selos WHERE [data finalizacao] = ?"), {fim})), 2);
    EXPECT_EQ(
        datados(bnc4(), QStringLiteral("NOVA HIDRO"), QStringLiteral("DATA SAIDA"), QStringLiteral("ORDEM RETIRADA"), kOrdem),
        c.resposta == ui::vbYes ? 2 : 0);
    // The other order keeps its dates.
    EXPECT_EQ(datados(bnc6(), QStringLiteral("selos"), QStringLiteral("data finalizacao"), QStringLiteral("os"), kOutra), 0);
    EXPECT_EQ(
        datados(bnc4(), QStringLiteral("NOVA HIDRO"), QStringLiteral("DATA SAIDA"), QStringLiteral("ORDEM RETIRADA"), kOutra), 0);
    EXPECT_EQ(
        datados(bnc4(), QStringLiteral("ORDEM"), QStringLiteral("DATA FINALIZACAO"), QStringLiteral("NUMERO RETIRADA"), kOutra),
        0);
  }
  // Each save wrote its audit row.
  EXPECT_EQ(testsupport::acoesauditadas(kLegenda), QStringList(4, QStringLiteral("Salvou Andamento 00012150001, ")));
}

// A main-line order saved without a finalisation date loses the order's
// one; its seals and units keep theirs, and nothing is asked. A second-line
// order gets its order and seals finalised but no unit exit date, region
// or portal button, even when the user confirms.
TEST_F(GravaAndamento, OpenMainLineOrderAndSecondLineOrder) {
  ordem(kOrdem);
  cliente("00012", QVariant(), QVariant());
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ?"), {quando(5)});
  bnc6().execute(QStringLiteral("UPDATE selos SET [data finalizacao] = ?"), {quando(5)});
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [DATA SAIDA] = ?"), {quando(5)});
  const workshop::GravacaoAndamento aberta = workshop::gravaandamento(caixas(), kLegenda);
  EXPECT_TRUE(aberta.gravou);
  EXPECT_EQ(aberta.transferir, std::optional<bool>(false));  // the client has no portal company
  EXPECT_TRUE(db::isNull(valor(bnc4(), QStringLiteral("SELECT [DATA FINALIZACAO] FROM ORDEM"))));
  EXPECT_EQ(valor(bnc4(), QStringLiteral("SELECT regiao FROM ANDAMENTO")).toString(), QString());
  EXPECT_EQ(datados(bnc6(), QStringLiteral("selos"), QStringLiteral("data finalizacao"), QStringLiteral("os"), kOrdem), 2);
  EXPECT_EQ(datados(bnc4(), QStringLiteral("NOVA HIDRO"), QStringLiteral("DATA SAIDA"), QStringLiteral("ORDEM RETIRADA"), kOrdem),
            2);

  ordem(kOutra, true);
  cliente("00077", QStringLiteral("R9"), QStringLiteral("EMPRESA DO PORTAL"));
  CaixasAndamento t = caixas(QStringLiteral("10/03/2015"));
  t[0] = kOutra;
  h.dialogs().expectQuestion(kPergunta).answer(ui::vbYes);
  const workshop::GravacaoAndamento segunda = workshop::gravaandamento(t, kLegenda);
  EXPECT_TRUE(segunda.gravou);
  EXPECT_FALSE(segunda.transferir.has_value());
  EXPECT_EQ(data(bnc4(), QStringLiteral("SELECT [DATA FINALIZACAO] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), kOutra), quando(10));
  EXPECT_EQ(datados(bnc6(), QStringLiteral("selos"), QStringLiteral("data finalizacao"), QStringLiteral("os"), kOutra), 2);
  EXPECT_EQ(datados(bnc4(), QStringLiteral("NOVA HIDRO"), QStringLiteral("DATA SAIDA"), QStringLiteral("ORDEM RETIRADA"), kOutra),
            0);
  EXPECT_EQ(valor(bnc4(), QStringLiteral("SELECT regiao FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {kOutra}).toString(),
            QString());
}

// A step that fails after every other table was written (the seals) takes
// the whole save back: the user sees the step, and no table, nor the audit,
// keeps anything of it.
TEST_F(GravaAndamento, AFailureAtTheLastStepLeavesNothingWritten) {
  ordem(kOrdem);
  cliente("00012", QStringLiteral("R7"), QVariant());
  linhadeandamento(kOrdem, "ZE");
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("selos"), {QStringLiteral("UPDATE")});
  h.dialogs().expectQuestion(kPergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral(" na linha 1050 - "), ui::ScriptedDialogs::Contains);
  CaixasAndamento t = caixas(QStringLiteral("10/03/2015"));
  t[1] = QStringLiteral("OUTRO");
  EXPECT_FALSE(workshop::gravaandamento(t, kLegenda).gravou);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  db::RecordSet rs = bnc4().query(QStringLiteral("SELECT Triagem, [DATA FINALIZACÃO], regiao FROM ANDAMENTO"));
  EXPECT_EQ(rs[0].text(), QStringLiteral("ZE"));
  EXPECT_TRUE(rs[1].isNull());
  EXPECT_TRUE(rs[2].isNull());
  EXPECT_EQ(
      datados(bnc4(), QStringLiteral("ORDEM"), QStringLiteral("DATA FINALIZACAO"), QStringLiteral("NUMERO RETIRADA"), kOrdem), 0);
  EXPECT_EQ(datados(bnc4(), QStringLiteral("NOVA HIDRO"), QStringLiteral("DATA SAIDA"), QStringLiteral("ORDEM RETIRADA"), kOrdem),
            0);
  EXPECT_EQ(datados(bnc6(), QStringLiteral("selos"), QStringLiteral("data finalizacao"), QStringLiteral("os"), kOrdem), 0);
  EXPECT_TRUE(testsupport::acoesauditadas(kLegenda).isEmpty());
}

// Without the save right, or for an order with no progress row that is not
// registered, the save says why and writes nothing.
TEST_F(GravaAndamento, RefusalsWriteNothing) {
  struct Caso {
    const char* nome;
    bool podegravar;
    bool ordemexiste;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"no save right", false, true, "Você Não Esta Autorizado a Salvar!"},
                        Caso{"unknown order", true, false, "Ordem de Retirada ja foi finalizada ou não esta cadastrada!"}}) {
    SCOPED_TRACE(c.nome);
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    bnc4().execute(QStringLiteral("DELETE FROM ORDEM"));
    if (c.ordemexiste) ordem(kOrdem);
    direitodegravar(c.podegravar);
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    EXPECT_FALSE(workshop::gravaandamento(caixas(QStringLiteral("10/03/2015")), kLegenda).gravou);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(db::toInteger(valor(bnc4(), QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO"))), 0);
    EXPECT_EQ(
        datados(bnc4(), QStringLiteral("ORDEM"), QStringLiteral("DATA FINALIZACAO"), QStringLiteral("NUMERO RETIRADA"), kOrdem),
        0);
    EXPECT_TRUE(testsupport::acoesauditadas(kLegenda).isEmpty());
  }
}

}  // namespace

// The order before its progress. While another station holds the order as
// its dates panel does when it saves (the order's turn, then the order's
// row, then the progress row's delivery date), the sheet's save waits for
// it holding nothing of the order's progress: the panel's write of the
// progress row goes through, and the two saves never wait for each other.
TEST_F(GravaAndamento, TheSheetWaitsForTheOrderBeforeItTakesTheOrdersProgress) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  ordem(kOrdem);
  linhadeandamento(kOrdem, "ANA");
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4")});
  const auto observador = testDatabase().connect();
  const db::Connection& dela = outra->get(QStringLiteral("BNC4"));
  CaixasAndamento t = caixas();
  t[1] = QStringLiteral("BRUNO");
  t[workshop::CaixaTriagem] = QStringLiteral("05/03/2015");
  {
    db::Transaction aberta(dela.database());
    registers::travaordem(dela, kOrdem);
    dela.execute(QStringLiteral("UPDATE ORDEM SET [RETIRADO POR] = 'JOAO' WHERE [NUMERO RETIRADA] = ?"), {kOrdem});
    testsupport::SegundaEstacao folha([&] { workshop::gravaregistroandamento(bnc4(), bnc6(), key(QStringLiteral("BNC")), t, false); });
    ASSERT_TRUE(folha.esperabloqueio(*observador));
    EXPECT_NO_THROW(observador->selectNative(
        QStringLiteral("SELECT id FROM mestre3.\"andamento\" WHERE \"numero retirada\" = ? FOR UPDATE NOWAIT"), {kOrdem}))
        << "the waiting sheet holds the order's progress";
    dela.execute(QStringLiteral("UPDATE ANDAMENTO SET [DATA ENTREGA] = ? WHERE [NUMERO RETIRADA] = ?"), {quando(9), kOrdem});
    aberta.commit();
  }
  EXPECT_EQ(db::toText(valor(bnc4(), QStringLiteral("SELECT Triagem FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {kOrdem})),
            QStringLiteral("BRUNO"));
  EXPECT_EQ(db::toText(valor(bnc4(), QStringLiteral("SELECT [RETIRADO POR] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {kOrdem})),
            QStringLiteral("JOAO"));
}
