// The update of a quote from its service order: the request on the quote
// form, the removals, the procedures that add the order's lines, the lock
// flags, the order's observation and the re-pricing, in one transaction.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "approval_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/service_record.h"
#include "sales/procedures.h"
#include "sales/quote_update_record.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/held_lock.h"

namespace {

// The code is made of client 00012, year 24 and number 001, the same parts that `atualizacao()`
// fills in separately. They have to be changed together.
const QString Orcamento = QStringLiteral("0001224001");

// Builds on the approval tests' fixture, which supplies the form, the scripted dialogs and the
// stored quote. Some tests go through the form and so cover its refusals and messages; others call
// the update directly with chosen options and compare the quote's lines.
class QuoteUpdate : public QuoteApproval {
 protected:
  // The fields are filled by position: the quotes, the orders, the hose tests, then the clients
  // with their price lists. All four have the same type, so two of them swapped would still
  // compile.
  sales::ConexoesAtualizacao conexoes() { return {bnc7(), bnc4(), key(QStringLiteral("BNC5")), bnc()}; }
  // The service types give the update its wording: a recharge becomes "REC" in a line's
  // description. Service 10001 costs 5 to inspect, 50 to recharge and 80 to test, and these prices
  // apply where the client's own list does not replace them.
  void SetUp() override {
    QuoteApproval::SetUp();
    testsupport::installProgramTables({{"mestre3", "NOVA HIDRO"},
                                       {"mestre3", "PECAS"},
                                       {"mestre3", "SERVICOS ATRIBUIDOS"},
                                       {"mestre4", "TESTE DE MANGUEIRA"}});
    sales::registerProcedures(db::procedures());
    bnc().execute(QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [ABREVIATURA 1], [SERVICO 2], [ABREVIATURA 2], "
                                 "[SERVICO 3], [ABREVIATURA 3], [SERVICO 4], [ABREVIATURA 4], [SERVICO 5], [ABREVIATURA 5]) "
                                 "VALUES ('INSPECAO', 'INSP', 'RECARGA', 'REC', 'TESTE', 'TH', 'PINTURA', 'PINT', "
                                 "'DECAPAGEM', 'DEC')"));
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("PQS 4KG"), [](registers::FichaServico& s) {
      s.valor[0] = QStringLiteral("5");
      s.valor[1] = QStringLiteral("50");
      s.valor[2] = QStringLiteral("80");
    });
  }

  // The quote's lines as "kind:service:description:unit:subtotal", in order.
  QStringList linhas() {
    db::RecordSet rs = bnc7().query(QStringLiteral("SELECT NOVO, SERVICO, DESCRICAO, UNITARIO, SUBTOTAL FROM "
                                                   "[XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? ORDER BY [NUMERO ITEM]"),
                                    {Orcamento});
    QStringList r;
    // A null price or subtotal is written as "null" and not as 0, because the tests tell a price
    // that is missing from one that is zero.
    for (; !rs.eof(); rs.moveNext())
      r << QStringLiteral("%1:%2:%3:%4:%5")
               .arg(rs[0].text(), rs[1].text(), rs[2].text(), rs[3].isNull() ? QStringLiteral("null") : QString::number(rs[3].toDouble()),
                    rs[4].isNull() ? QStringLiteral("null") : QString::number(rs[4].toDouble()));
    return r;
  }
  // A null price means that the client's list has the item but no price for that service, which is
  // different from an item missing from the list.
  void lista(const char* item, QVariant preco, QVariant inspecao, QVariant recarga) {
    bnc().execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM, PRECO, inspecao, recarga) VALUES ('00012', ?, ?, ?, ?)"),
                  {QString::fromLatin1(item), preco, inspecao, recarga});
  }
  sales::Atualizacao atualizacao(sales::OpcoesAtualizacao o = {}) {
    sales::Atualizacao a;
    a.cliente = QStringLiteral("00012");
    a.orcamento = a.orcamentoano = Orcamento;
    a.numero = QStringLiteral("001");
    a.ano = QStringLiteral("24");
    a.opcoes = o;
    return a;
  }
  QVariant cabecalho(const char* coluna) {
    // The column name is put into the SQL because it cannot be bound; the callers pass fixed
    // names. The result stays a QVariant so that a test can tell null from empty.
    return bnc7().scalar(QStringLiteral("SELECT [%1] FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?").arg(QString::fromUtf8(coluna)),
                         {Orcamento});
  }
  void todososkinds() {
    // One line for each kind, with the kind repeated as its description, so the lines left after
    // an update show which kinds it removes. Code 30000 is in no price list of these tests, so
    // re-pricing leaves these lines alone.
    for (const char* k : {"A", "B", "C", "D", "F", "X", "S"}) linha("30000", k, 1, 10, k);
  }
};

TEST_F(QuoteUpdate, TheRequestRefusesAClosedOrUpdatedQuoteAndOtherwiseAsksBeforeShowingThePanel) {
  abre();
  f->Check1->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Orçamento foi Encerrado Impossivel alterar!"));
  f->Command2_Click();
  ASSERT_FALSE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(h.dialogs().shown().last().text, QStringLiteral("Orçamento foi Encerrado Impossivel alterar!"));
  EXPECT_EQ(h.dialogs().shown().last().style & 0xff, 36);
  EXPECT_FALSE(f->FormXPFree1->isVisible());

  f->Check1->setChecked(false);
  // The flag is changed in the table while the form is open, so the request has to read it there
  // and not rely on what the form loaded.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET Atualizado = TRUE"));
  h.dialogs().expectMessage(QStringLiteral("Este orçamento já teve atualização."), ui::ScriptedDialogs::Contains);
  f->Command2_Click();
  EXPECT_EQ(h.dialogs().shown().last().text,
            QStringLiteral("Este orçamento já teve atualização.\rPortanto a atualização já Está Pronta!\rSe Desejar Mesmo assim "
                           "atualizar Este Orçamento Exclua todos os \rDados Usando a Opção Cancelar Este Orçamento No Menu!"));
  EXPECT_FALSE(f->FormXPFree1->isVisible());

  // A null flag counts as not yet updated, the same as false, and lets the request go on to its
  // question.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET Atualizado = NULL"));
  const QString pergunta = QStringLiteral(
      "O pedido de atualização\rImplica em Agregar ao Orçamento Original\rTodas as Peças Substituidas e os equipamentos "
      "Identificados Na OS Deste Orçamento!\rDeseja Continuar");
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f->Command2_Click();
  EXPECT_FALSE(f->FormXPFree1->isVisible());
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f->Command2_Click();
  EXPECT_TRUE(f->FormXPFree1->isVisible());
  EXPECT_TRUE(f->livres->isChecked());
  EXPECT_FALSE(f->chorc->isChecked());
  f->CommandXPFree7_Click();
  EXPECT_FALSE(f->FormXPFree1->isVisible());

  // A quote locked by an earlier update shows the lock ticked and fixed.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [nao atualizar mais] = TRUE"));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f->Command2_Click();
  EXPECT_TRUE(f->chorc->isChecked());
  EXPECT_FALSE(f->chorc->isEnabled());
}

// The update writes the quote's header several times in its transaction
// and ends with the quote's save: neither that save nor a later one takes
// the station's own writes for another station's, while another station's
// change, before the update or after it, is still asked about.
TEST_F(QuoteUpdate, TheSavesAfterAnUpdateAskOnlyAboutAnotherStationsChangeOfTheUsersField) {
  // The order carries an observation so that the update writes the header once more, through the
  // observation option. That is one more of the station's own writes that the closing save must
  // not ask about.
  bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [OBSERVA PRODUCAO]) VALUES (?, 'TROCAR VALVULA')"),
                 {Orcamento});
  const QString pergunta = QStringLiteral("Este registro foi alterado por outra estação");
  // The update, then the save it ends with, answering `resposta` when that save asks.
  const auto atualiza = [&](std::optional<int> resposta) {
    senha("segredo");
    h.dialogs().expectMessage(QStringLiteral("Pronto!"));
    if (resposta) h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(*resposta);
    f->CommandXPFree6_Click();
  };
  abre();
  f->agregarmang[3]->setChecked(true);  // the order's observation into the header

  // Another station's change of a field the user left: kept, the update's save silent.
  outraestacao(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET VALIDADE = '30 DIAS' WHERE ORCAMENTO = ?"), {Orcamento});
  atualiza(std::nullopt);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(cabecalho("VALIDADE")), QStringLiteral("30 DIAS"));
  // Of the field the user changed too: asked, and No reloads.
  f->t[11]->setText(QStringLiteral("20 DIAS"));
  atualiza(ui::vbNo);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("30 DIAS"));

  // Locked as well: the flags and the observation, then the save.
  f->chorc->setChecked(true);
  f->t[11]->setText(QStringLiteral("10 DIAS"));
  atualiza(std::nullopt);
  f->salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The count covers the whole test so far, so the one question is the earlier conflict over 20
  // DIAS.
  EXPECT_EQ(h.dialogs().questions().filter(pergunta).size(), 1);
  EXPECT_TRUE(db::toFlag(cabecalho("nao atualizar mais")));
  EXPECT_EQ(db::toText(cabecalho("VALIDADE")), QStringLiteral("10 DIAS"));

  outraestacao(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET VALIDADE = '45 DIAS' WHERE ORCAMENTO = ?"), {Orcamento});
  f->t[11]->setText(QStringLiteral("12 DIAS"));
  // Cancel must leave the other station's 45 DIAS in the table; the 12 DIAS typed here is not
  // written.
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  f->salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(cabecalho("VALIDADE")), QStringLiteral("45 DIAS"));
}

TEST_F(QuoteUpdate, TakingAQuoteOffTheWorklistRemovesOnlyItsQuoteToMakeRows) {
  // Three of the five rows are of type 1, and those are the ones the grid shows. Taking off the
  // selected one removes both type 1 rows of quote 001, so one remains in the grid, while types 0
  // and 2 of the same quote stay in the table.
  for (const auto& [orc, tipo] : std::vector<std::pair<const char*, int>>{
           {"0001224001", 1}, {"0001224001", 1}, {"0001224001", 0}, {"0001224001", 2}, {"0001224002", 1}})
    bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, tipo) VALUES (?, FALSE, ?)"),
                   {QString::fromLatin1(orc), tipo});
  abre();
  f->data5->refresh();
  ASSERT_EQ(f->DbGrid5->model()->rowCount(), 3);
  f->DbGrid5->setCurrentIndex(f->DbGrid5->model()->index(0, 0));
  f->baixafat_Click();
  db::RecordSet rs =
      bnc7().query(QStringLiteral("SELECT orcamento, tipo FROM [FATURAR ESTES] ORDER BY orcamento, tipo"));
  QStringList resto;
  for (; !rs.eof(); rs.moveNext()) resto << rs[0].text() + QLatin1Char('/') + rs[1].text();
  EXPECT_EQ(resto, (QStringList{QStringLiteral("0001224001/0"), QStringLiteral("0001224001/2"), QStringLiteral("0001224002/1")}));
  EXPECT_EQ(f->DbGrid5->model()->rowCount(), 1);
}

TEST_F(QuoteUpdate, TheDefaultsReplaceTheWorkshopKindsWithTheOrdersEquipmentAndKeepTheOthers) {
  todososkinds();
  testsupport::umaordem(Orcamento, QStringLiteral("00012"));
  // The same extinguisher is entered twice, both recharged, so the update must make one line with
  // quantity 2. The client's price of 45 replaces the service's 50, giving 2 x 45 = 90.
  bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], RECARGA) VALUES (?, '10001', TRUE)"),
                 {Orcamento});
  bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], RECARGA) VALUES (?, '10001', TRUE)"),
                 {Orcamento});
  lista("10001", QVariant(), 10, 45);
  abre();
  senha("segredo");
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->CommandXPFree6_Click();
  // Of the seven kinds only X and S remain; A, B, C, D and F were removed before the order's line
  // was added. The kept lines come first because the new one is added after them.
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("X:30000:X:10:10"), QStringLiteral("S:30000:S:10:10"),
                                   QStringLiteral("C:10001:REC PQS 4KG:45:90")}));
  EXPECT_TRUE(h.dialogs().messages().contains(QStringLiteral("Pronto!")));
  EXPECT_FALSE(f->FormXPFree1->isVisible());
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("5"));
  // The lines the update added are the kinds the next one removes.
  sales::atualizaorcamento(conexoes(), atualizacao());
  EXPECT_EQ(linhas().size(), 3);
}

// The order's units, one line per service code and set of services done,
// in code order, priced by the service (the tested ones stripped and
// painted too where asked), then re-priced from the client's list: a
// repeated unit is counted, a unit of another order is not taken, and an
// order without units leaves none.
TEST_F(QuoteUpdate, TheOrdersUnitsMakeALinePerServiceAndServicesDoneOfThatOrderAlone) {
  // This service is not in the client's list, so its line keeps the sum of its own prices:
  // recharge 60 and test 90 make 150. Painting at 20 and stripping at 30 bring it to 200.
  testsupport::umservico(QStringLiteral("10002"), QStringLiteral("CO2 6KG"), [](registers::FichaServico& s) {
    s.valor = {QStringLiteral("7"), QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("20"), QStringLiteral("30")};
  });
  // Codes of the 60000 range become lines of kind D instead of C, which is why this one stands
  // apart in the expected lists.
  testsupport::umservico(QStringLiteral("60001"), QStringLiteral("MANUTENCAO VALVULA"),
                         [](registers::FichaServico& s) { s.valor[1] = QStringLiteral("15"); });
  lista("10001", QVariant(), 10, 45);
  const auto unidade = [&](const QString& ordem, const char* codigo, bool recarga, bool teste) {
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [INSPEÇAO], RECARGA, TESTE) "
                                  "VALUES (?, ?, FALSE, ?, ?)"),
                   {ordem, QString::fromLatin1(codigo), recarga, teste});
  };
  testsupport::umaordem(Orcamento, QStringLiteral("00012"));
  testsupport::umaordem(QStringLiteral("0001224009"), QStringLiteral("00012"));
  // The units are entered out of code order on purpose, so the sorted result cannot come from the
  // order of insertion.
  unidade(Orcamento, "60001", true, false);
  unidade(Orcamento, "10002", true, true);
  unidade(Orcamento, "10001", true, false);
  unidade(Orcamento, "10009", false, true);  // a service not registered
  unidade(Orcamento, "10001", true, false);
  unidade(QStringLiteral("0001224009"), "10001", true, false);
  // A line of kind S survives the update, but its price of 100 does not: the client's list gives
  // 45 for a recharge, so re-pricing reaches kept lines as well.
  linha("10001", "RECARGA", 1, 100, "S");
  struct Caso {
    const char* nome;
    bool decapagem;
    QStringList esperadas;
  };
  const std::vector<Caso> casos{
      {"services done", false,
       {QStringLiteral("S:10001:RECARGA:45:45"), QStringLiteral("C:10001:REC PQS 4KG:45:90"),
        QStringLiteral("C:10002:REC/TH CO2 6KG:150:150"), QStringLiteral("C:10009:TH:0:0"),
        QStringLiteral("D:60001:REC MANUTENCAO VALVULA:15:15")}},
      {"stripped and painted", true,
       {QStringLiteral("S:10001:RECARGA:45:45"), QStringLiteral("C:10001:REC PQS 4KG:45:90"),
        QStringLiteral("C:10002:REC/TH/PINT/DEC CO2 6KG:200:200"), QStringLiteral("C:10009:TH/PINT/DEC:0:0"),
        QStringLiteral("D:60001:REC MANUTENCAO VALVULA:15:15")}},
  };
  // Both cases run on the same quote, so the second also has to remove the first one's lines. With
  // `chedec` set, painting and stripping are added to the tested units alone: 10002 and 10009 gain
  // them, while 10001 and 60001, recharged but not tested, stay as they were. The unregistered
  // 10009 has no name and costs 0.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    sales::OpcoesAtualizacao o;
    o.chedec = c.decapagem;
    sales::atualizaorcamento(conexoes(), atualizacao(o));
    EXPECT_EQ(linhas(), c.esperadas);
  }
  // With the order's units gone, the lines of the earlier runs must still be removed. Only the S
  // line remains, which no update takes away.
  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {Orcamento});
  sales::atualizaorcamento(conexoes(), atualizacao());
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("S:10001:RECARGA:45:45")});
}

// The order's replaced parts (kind "F") and extra services (kind "D" for
// the 60000 codes, "C" the others), one line per code, name and price in
// code order with the quantities summed (none counted: one), of that order
// alone.
TEST_F(QuoteUpdate, TheOrdersPartsAndExtraServicesMakeALinePerCodeNameAndPrice) {
  // The two tables share this layout apart from the name of the quantity column, so both names are
  // put into the SQL. The values are bound.
  const auto peca = [&](const char* tabela, const char* quantidade, const QString& ordem, const char* codigo, const char* nome,
                        QVariant valor, QVariant n) {
    bnc4().execute(QStringLiteral("INSERT INTO [%1] ([CODIGO RETIRADA], [CODIGO PECA], [NOME DA PEÇA], [VALOR DA PEÇA], %2) "
                                  "VALUES (?, ?, ?, ?, ?)")
                       .arg(QString::fromLatin1(tabela), QString::fromLatin1(quantidade)),
                   {ordem, QString::fromLatin1(codigo), QString::fromUtf8(nome), valor, n});
  };
  peca("PECAS", "QUANTIDADE", Orcamento, "P0002", "VALVULA", 12.5, 2);
  peca("PECAS", "QUANTIDADE", Orcamento, "P0001", "GATILHO", 3, 1);
  // With neither price nor quantity the part still gets its line. The missing price stays null
  // through to the subtotal instead of turning into 0.
  peca("PECAS", "QUANTIDADE", Orcamento, "P0003", "ANEL", QVariant(), QVariant());
  peca("PECAS", "QUANTIDADE", Orcamento, "P0001", "GATILHO", 3, 4);
  // The same part under another order. If it were counted, GATILHO would come to 14 units and 42;
  // the right sum is 1 + 4 = 5 units at 3, which is 15.
  peca("PECAS", "QUANTIDADE", QStringLiteral("0001224009"), "P0001", "GATILHO", 3, 9);
  peca("SERVICOS ATRIBUIDOS", "quantidade", Orcamento, "60010", "LIMPEZA", 20, 2);
  peca("SERVICOS ATRIBUIDOS", "quantidade", Orcamento, "30005", "PINTURA ESPECIAL", 35, 1);
  peca("SERVICOS ATRIBUIDOS", "quantidade", QStringLiteral("0001224009"), "30005", "PINTURA ESPECIAL", 35, 1);
  sales::OpcoesAtualizacao o;
  // Parts and extra services are both off by default, so a plain update would bring in neither.
  o.pecas = o.extras = true;
  for (int vez = 0; vez < 2; ++vez) {  // the second removes what the first added
    SCOPED_TRACE(vez);
    sales::atualizaorcamento(conexoes(), atualizacao(o));
    // The parts come before the extra services, and each group follows its own code order. That is
    // why 30005 comes after the P codes but before 60010. None of these codes is in the client's
    // list, so the order's prices stand.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("F:P0001:GATILHO:3:15"), QStringLiteral("F:P0002:VALVULA:12.5:25"),
                                     QStringLiteral("F:P0003:ANEL:null:null"), QStringLiteral("C:30005:PINTURA ESPECIAL:35:35"),
                                     QStringLiteral("D:60010:LIMPEZA:20:40")}));
  }
}

// The client's order 002, saved where the counter did not count it, is what
// the form proposes for a new quote; brought up to date from the order, the
// quote is the order's: header and lines stay under its number, whatever
// the saves that follow, and the client's counter moves on to it.
TEST_F(QuoteUpdate, ANewQuoteBroughtUpToDateFromItsOrderKeepsTheOrdersNumber) {
  const QString ordem = QStringLiteral("0001224002");
  testsupport::umaordem(ordem, QStringLiteral("00012"));
  for (int i = 0; i < 2; ++i)
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], RECARGA) VALUES (?, '10001', TRUE)"),
                   {ordem});
  // A second form is opened and replaces the fixture's one in `f`, because this test needs an
  // empty form and not the stored quote 001.
  f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
  f->Form_Activate();
  f->t[0]->setText(QStringLiteral("00012"));
  f->t_LostFocus(0);
  ASSERT_EQ(f->codigo(), ordem);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  // The update comes before any save, so no header exists yet under 002. The number has to be kept
  // by the update, since a later save that took it for a new quote would find it used and move on
  // to 003.
  f->CommandXPFree6_Click();
  senha("segredo");
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->codigo(), ordem);
  // The two headers are the fixture's 001 and this one. A third would mean that the save after the
  // update had made another quote.
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE [NUMERO DO CLIENTE] = '00012'"), 2);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ? AND formato = 3", {ordem}), 1);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ?", {ordem}), 1);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?", {ordem}), 1);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT [ULTIMO ORÇAMENTO] FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00012'"))
                .toString(),
            QStringLiteral("002"));
}

// Two stations updating one quote at once, the first one's update held
// open: the second waits for the quote's turn, removes the lines the first
// added and adds them once.
TEST_F(QuoteUpdate, TwoStationsUpdatingOneQuoteAtOnceLeaveTheOrdersLinesOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  testsupport::umaordem(Orcamento, QStringLiteral("00012"));
  bnc4().execute(
      QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], RECARGA) VALUES (?, '10001', TRUE)"),
      {Orcamento});
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  {
    // The outer transaction keeps the first update uncommitted, and with it the quote's lock,
    // until the second station has been seen waiting.
    db::Transaction tr(database());
    sales::atualizaorcamento(conexoes(), atualizacao());
    testsupport::OutrasEstacoes segunda(
        testDatabase().settings(),
        {QStringLiteral("BNC"), QStringLiteral("BNC4"), QStringLiteral("BNC5"), QStringLiteral("BNC7")}, 1,
        [&](db::ConnectionSet& set, int) {
          // The connections go in the same order as in `conexoes()`, but come from the second
          // station's own set, so its locks really compete with this station's.
          sales::atualizaorcamento({set.get(QStringLiteral("BNC7")), set.get(QStringLiteral("BNC4")),
                                    set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC"))},
                                   atualizacao());
        });
    EXPECT_EQ(segunda.esperambloqueio(*observador), 1);
    tr.commit();
  }
  // Without the wait the second station could not see the uncommitted line, would find nothing to
  // remove, and would add its own, leaving two lines.
  EXPECT_EQ(linhas().size(), 1);
}

// The procedures are replaced by ones that note their call and do nothing else, so this test shows
// which are run, on which connection, in what order and with what argument. It says nothing about
// the lines they make.
TEST_F(QuoteUpdate, TheProceduresRunOnTheirKeysInOrderForTheOptions) {
  std::vector<QString> chamadas;
  for (const auto& [catalogo, nome] : std::vector<std::pair<const char*, const char*>>{
           {"mestre3", "TOTALIZA_NOVA_HIDRO"}, {"mestre3", "TOTALIZA_NOVA_HIDRO1"}, {"mestre3", "pecasbaixadas"},
           {"mestre3", "pecasbaixadas1"}, {"mestre4", "EXCLUI_NOVA_TEMP"}, {"mestre4", "TOTALIZA_TESTE_DE_MANGUEIRAS"},
           {"mestre4", "EXPORTA_NOVA_TEMP"}, {"mestre3", "acrescentaservicoextra"}, {"mestre3", "acrescentaservicoextra1"}}) {
    const QString n = QString::fromLatin1(nome);
    std::vector<db::ProcedureParam> params;
    // This one takes no argument, so its note ends after the name. All the others are noted with
    // the quote's code.
    if (n != QLatin1String("EXCLUI_NOVA_TEMP")) params.emplace_back(QStringLiteral("@orcamento"), db::ColumnType::Text, 13);
    db::procedures().add(QString::fromLatin1(catalogo), n, params, [&chamadas, n](db::ProcedureCall& call) {
      // The connection's key comes first in the note, so a procedure run on BNC4 instead of BNC5
      // fails the test even when its name is right.
      chamadas.push_back(call.connection().key() + QLatin1Char(' ') + n + (call.count() ? QLatin1Char(' ') + call[0].text() : QString()));
    });
  }
  struct Caso {
    const char* nome;
    sales::OpcoesAtualizacao o;
    std::vector<QString> esperadas;
  };
  // Starts from the default options and lets a case change what it needs, so each row below shows
  // just its difference from the defaults.
  auto op = [](auto f) {
    sales::OpcoesAtualizacao o;
    f(o);
    return o;
  };
  const QString h4 = QStringLiteral("BNC4 TOTALIZA_NOVA_HIDRO ") + Orcamento;
  // `chedec` swaps the first procedure for its second form instead of adding a call. The second
  // forms for parts and extras run after the first ones, and need both their own option and
  // `chorc`; `chorc` alone adds nothing. The hoses run on BNC5, in the order listed.
  const std::vector<Caso> casos{
      {"defaults", {}, {h4}},
      {"chedec", op([](auto& o) { o.chedec = true; }), {QStringLiteral("BNC4 TOTALIZA_NOVA_HIDRO1 ") + Orcamento}},
      {"parts", op([](auto& o) { o.pecas = true; }), {h4, QStringLiteral("BNC4 pecasbaixadas ") + Orcamento}},
      {"parts locked", op([](auto& o) { o.pecas = o.chorc = true; }),
       {h4, QStringLiteral("BNC4 pecasbaixadas ") + Orcamento, QStringLiteral("BNC4 pecasbaixadas1 ") + Orcamento}},
      {"hoses", op([](auto& o) { o.mangueiras = true; }),
       {h4, QStringLiteral("BNC5 EXCLUI_NOVA_TEMP"), QStringLiteral("BNC5 TOTALIZA_TESTE_DE_MANGUEIRAS ") + Orcamento,
        QStringLiteral("BNC5 EXPORTA_NOVA_TEMP ") + Orcamento}},
      {"extras locked", op([](auto& o) { o.extras = o.chorc = true; }),
       {h4, QStringLiteral("BNC4 acrescentaservicoextra ") + Orcamento, QStringLiteral("BNC4 acrescentaservicoextra1 ") + Orcamento}},
      {"locked alone", op([](auto& o) { o.chorc = true; }), {h4}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    chamadas.clear();
    // The cases share one quote, and some of them lock it, yet the later ones still run. The
    // update itself does not refuse a locked quote; the form checks that before calling it.
    sales::atualizaorcamento(conexoes(), atualizacao(c.o));
    EXPECT_EQ(chamadas, c.esperadas);
  }
  // The lock flags are stored by the update itself, whatever the total.
  EXPECT_TRUE(db::toFlag(cabecalho("Atualizado")));
  EXPECT_TRUE(db::toFlag(cabecalho("nao atualizar mais")));
  EXPECT_TRUE(sales::orcamentobloqueado(bnc7(), Orcamento));
}

TEST_F(QuoteUpdate, TheOrdersObservationIsSetOrJoinedByACarriageReturn) {
  sales::OpcoesAtualizacao o;
  o.observacao = true;
  // The result carries the observation only if there was one to take. Neither a missing order nor
  // a null observation is an error, and both leave the header's field null.
  EXPECT_FALSE(sales::atualizaorcamento(conexoes(), atualizacao(o)).observacao);  // no order
  // An order whose observation is null, which the header save never leaves.
  bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {Orcamento});
  EXPECT_FALSE(sales::atualizaorcamento(conexoes(), atualizacao(o)).observacao);  // a null observation
  EXPECT_TRUE(db::isNull(cabecalho("OBS 1")));
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [OBSERVA PRODUCAO] = 'TROCAR VALVULA'"));
  EXPECT_EQ(sales::atualizaorcamento(conexoes(), atualizacao(o)).observacao.value_or(QString()),
            QStringLiteral("TROCAR VALVULA"));
  EXPECT_EQ(db::toText(cabecalho("OBS 1")), QStringLiteral("TROCAR VALVULA"));
  // A further update joins the text again even when the field already ends with the same words, so
  // two runs give it twice. The separator is a lone carriage return, without a line feed.
  sales::atualizaorcamento(conexoes(), atualizacao(o));
  EXPECT_EQ(db::toText(cabecalho("OBS 1")), QStringLiteral("TROCAR VALVULA\rTROCAR VALVULA"));

  // A quote without a header gets one before the order is read.
  bnc7().execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS]"));
  // The missing header is created with the client's number before the flags and the observation
  // are written, since an UPDATE would find no row to change. The field starts empty, so the
  // observation stands there once.
  sales::atualizaorcamento(conexoes(), atualizacao(o));
  EXPECT_EQ(db::toText(cabecalho("NUMERO DO CLIENTE")), QStringLiteral("00012"));
  EXPECT_FALSE(db::toFlag(cabecalho("Atualizado")));
  EXPECT_EQ(db::toText(cabecalho("OBS 1")), QStringLiteral("TROCAR VALVULA"));
}

TEST_F(QuoteUpdate, RepricingTakesTheFirstServiceNamedInTheClientsList) {
  // For 10001 the list gives 10 for inspection, 45 for recharge and 70 for test, so the price on a
  // line shows which service was picked. The null recharge of 10002 and the PRECO of 20001 cover
  // the two other sources.
  bnc().execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM, PRECO, inspecao, recarga, teste) VALUES "
                               "('00012', '10001', 1, 10, 45, 70), ('00012', '10002', 1, 10, NULL, 70), "
                               "('00012', '20001', 7.5, 1, 1, 1)"));
  linha("10001", "TESTE E RECARGA", 2, 200, "S");  // recharge comes before test
  linha("10001", "INSP", 2, 200, "S");             // an abbreviation
  linha("10001", "LAVAGEM", 2, 200, "S");          // none of the five
  linha("10001", "recarga", 2, 200, "S");          // case counts
  linha("10002", "RECARGA", 2, 200, "S");          // a null price
  linha("20001", "RECARGA", 2, 200, "S");          // a product takes preco
  linha("30000", "RECARGA", 2, 200, "S");          // not in the list
  linha("10001", "RECARGA", 2, 200, "X");          // an expense line
  sales::OpcoesAtualizacao o;
  // These options are off and the order has no units, so the test's own lines stay and re-pricing
  // is the only thing that changes them.
  o.livres = o.novos = o.serv100 = o.serv60 = o.pecmat = false;
  sales::atualizaorcamento(conexoes(), atualizacao(o));
  // "TESTE E RECARGA" names two services and takes the recharge's 45, not the test's 70, whatever
  // their order in the text. A listed item whose service is not recognised drops to 0 and a null
  // price clears the line, while an item missing from the list and an X line keep their 100.
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("S:10001:TESTE E RECARGA:45:90"), QStringLiteral("S:10001:INSP:10:20"),
                                   QStringLiteral("S:10001:LAVAGEM:0:0"), QStringLiteral("S:10001:recarga:0:0"),
                                   QStringLiteral("S:10002:RECARGA:null:null"), QStringLiteral("S:20001:RECARGA:7.5:15"),
                                   QStringLiteral("S:30000:RECARGA:100:200"), QStringLiteral("X:10001:RECARGA:100:200")}));
}

TEST_F(QuoteUpdate, AFailingProcedureLeavesTheQuoteAsItWasWithOneBox) {
  todososkinds();
  db::procedures().add(QStringLiteral("mestre3"), QStringLiteral("TOTALIZA_NOVA_HIDRO"),
                       {{QStringLiteral("@orcamento"), db::ColumnType::Text, 13}}, [](db::ProcedureCall& call) {
                         // The line is inserted before the failure on purpose: if it were still
                         // there afterwards, the procedure's work would not be in the update's
                         // transaction. The table carries its catalogue's name because the call
                         // runs on the connection of another one.
                         call.connection().execute(QStringLiteral("INSERT INTO ORCAMENTOS.[XPRODUTOS ORC AVULSO] (ORCAMENTO, NOVO) "
                                                                  "VALUES ('0001224001', 'C')"));
                         throw db::DbError(db::err::CommandError, QStringLiteral("falhou"));
                       });
  const QStringList antes = linhas();
  abre();
  h.dialogs().expectModal(QStringLiteral("liberaalt")).then([](ui::FormBase& d) {
    static_cast<security::liberaalt&>(d).Text1->setText(QStringLiteral("segredo"));
    d.hide();
  });
  // The observation and the lock are asked for as well, so a flag stored outside the transaction
  // would show up after the failure.
  f->agregarmang[3]->setChecked(true);
  f->chorc->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Erro ao Salvar Atualização na linha: 330: "), ui::ScriptedDialogs::Contains);
  f->CommandXPFree6_Click();
  EXPECT_EQ(linhas(), antes);
  EXPECT_FALSE(db::toFlag(cabecalho("nao atualizar mais")));
  // The boxes are counted by title, so a second report of the same failure on its way up would be
  // noticed even with a different text.
  int caixas = 0;
  for (const ui::ShownDialog& d : h.dialogs().shown())
    if (d.title == QLatin1String("COMMANDXPFREE6CLICK")) {
      ++caixas;
      EXPECT_TRUE(d.text.startsWith(QStringLiteral("Erro ao Salvar Atualização na linha: 330: "))) << d.text.toStdString();
    }
  EXPECT_EQ(caixas, 1);
  EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Pronto!")));
}

TEST_F(QuoteUpdate, NoRightToChangeOrAWrongReleasePasswordRemovesNothing) {
  todososkinds();
  const QStringList antes = linhas();
  abre();
  // The dialog is answered with a wrong password and the lines must be unchanged, so the password
  // has to be checked before the removals begin.
  senha("errada");
  f->CommandXPFree6_Click();
  EXPECT_EQ(linhas(), antes);

  security::direitos().podealterar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->CommandXPFree6_Click();
  EXPECT_EQ(linhas(), antes);
  EXPECT_TRUE(h.dialogs().messages().contains(QStringLiteral("Você Não Esta Autorizado a Alterar!")));

  // The right is given back before the next step; otherwise its refusal would come first and the
  // lock would not be tested.
  security::direitos().podealterar = true;
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [nao atualizar mais] = TRUE"));
  h.dialogs().expectMessage(QStringLiteral("Orçamento Bloqueado para Atualizações"));
  f->CommandXPFree6_Click();
  EXPECT_EQ(linhas(), antes);
  EXPECT_TRUE(h.dialogs().messages().contains(QStringLiteral("Orçamento Bloqueado para Atualizações")));

  // Nor does a quote the settings keep for its creator.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [nao atualizar mais] = FALSE, USUARIO = 'BETO'"));
  common::configuracoes().configuracao[14] = true;
  h.dialogs().expectMessage(QStringLiteral("somente pela pessoa que Criou o orçamento"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree6_Click();
  EXPECT_EQ(linhas(), antes);
}

}  // namespace

namespace {

// The road of a quote made from a worked order: the workshop's
// ready-for-quote notice carries the order's number; "Fazer este agora"
// puts it into the code box, whose leaving opens the quote under that
// number with the order's client; the update then brings in the equipment
// the order identified, priced by its services.
TEST_F(QuoteUpdate, AQuoteMadeFromTheWorklistCarriesTheOrdersClientAndEquipment) {
  const QString ordem = QStringLiteral("0001224002");
  testsupport::umaordem(ordem, QStringLiteral("00012"));
  // Two units of the same service, both recharged, which the update must count together as one
  // line with quantity 2.
  for (int i = 0; i < 2; ++i)
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], RECARGA) VALUES (?, '10001', TRUE)"),
                   {ordem});
  bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, tipo, cliente) VALUES (?, FALSE, 1, '00012')"),
                 {ordem});
  f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
  f->Form_Activate();
  ASSERT_EQ(f->data5->recordset().count(), 1);
  f->DbGrid5->selectRow(0);
  // Answering No leaves the notice on the worklist; the quote is opened all the same.
  h.dialogs().expectQuestion(QStringLiteral("Marcar para não aparecer mais nesta lista??")).answer(ui::vbNo);
  f->FAtagra->trigger();
  // The test calls the handler itself, because putting the number into the box does not move the
  // focus. The handler takes the order's code apart: client 00012 in the first box, year 24 and
  // number 002 in the two lists.
  f->t_LostFocus(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("ACME"));
  EXPECT_EQ(f->List2->currentText(), QStringLiteral("24"));
  EXPECT_EQ(f->lis->currentItem()->text(), QStringLiteral("002"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->CommandXPFree6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  db::RecordSet rs = bnc7().query(
      QStringLiteral("SELECT NOVO, SERVICO, DESCRICAO, QUANTIDADE, SUBTOTAL FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ?"), {ordem});
  ASSERT_EQ(rs.count(), 1);
  // This client has no price list here, so the service's own recharge price of 50 applies: 2 x 50
  // = 100.
  EXPECT_EQ(rs[0].text() + u':' + rs[1].text() + u':' + rs[2].text() + u':' + QString::number(rs[3].toDouble()) + u':' +
                QString::number(rs[4].toDouble()),
            QStringLiteral("C:10001:REC PQS 4KG:2:100"));
  // No save was called separately, yet the header is there with the order's client, so the quote
  // is complete once the update ends.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT [NUMERO DO CLIENTE] FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {ordem}).toString(),
            QStringLiteral("00012"));
}

}  // namespace
