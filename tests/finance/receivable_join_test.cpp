// Joining a client's open titles into one slip and deleting a title: the
// record's amounts and remark, the titles skipped, a failure that changes
// nothing; the screen's messages, rights and audit row; and the titles
// taken off the online slip service under their own CNPJ (PostgreSQL).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <memory>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "finance/central_slips.h"
#include "finance/contasr/contasr.h"
#include "finance/forms.h"
#include "finance/receivable_join_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/forms.h"
#include "security/pesquisa.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");

class Juntar : public testsupport::DbTest {
 protected:
  FormHarness h;
  finance::contasR* f = nullptr;
  std::unique_ptr<testsupport::TestDatabase> central_;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    finance::registerForms(ui::forms());
    testsupport::installProgramTables({{"mestre1", "COMISSOES DE VENDA"}});
    testsupport::clientenomeado(QStringLiteral("00042"));
    // A, B and C of the worked example; D paid.
    titulo("A", "100", "100", QVariant(), false);
    titulo("B", "50", "52.5", QVariant(), false);
    titulo("C", "30", "30", "2", false, Outra);
    titulo("D", "10", "10", QVariant(), true);
  }
  void TearDown() override {
    registers::resetBancoremoto();
    central_.reset();
    DbTest::TearDown();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  void titulo(const char* codigo, const char* parcela, const char* total, const QVariant& desconto, bool pago,
              const QVariant& cnpj = QVariant()) {
    const auto dinheiro = [](const char* v) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(v))); };
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO CLIENTE], [VALOR DESTA PARCELA], "
                                 "[VALOR TOTAL A PAGAR], [VALOR DESCONTO], PAGO) VALUES (?, ?, '00042', ?, ?, ?, ?)"),
                  {QString::fromLatin1(codigo), cnpj, dinheiro(parcela), dinheiro(total),
                   desconto.isNull() ? QVariant() : dinheiro(desconto.toByteArray().constData()), pago});
  }
  QStringList codigos() {
    QStringList l;
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] ORDER BY CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
  QString linha(const char* codigo) {
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT [VALOR DESTA PARCELA], [VALOR DESCONTO], [VALOR TOTAL A PAGAR], "
                                                  "observacoes FROM [CONTAS A RECEBER] WHERE CODIGO = ?"),
                                   {QString::fromLatin1(codigo)});
    if (rs.eof()) return {};
    rs.moveFirst();
    return QStringLiteral("%1|%2|%3|%4").arg(rs[0].toMoney().format(), rs[1].isNull() ? QStringLiteral("null") : rs[1].toMoney().format(),
                                             rs[2].toMoney().format(), rs[3].text());
  }
  // A salesman's commission entry under that code, of the company in hand
  // unless told.
  void comissao(const char* lancamento, const char* vendedor, const char* total, bool pago = false,
                const QVariant& cnpj = Empresa, const char* nota = "000100") {
    const QVariant valor = QVariant::fromValue(*Money::parse(QString::fromLatin1(total)));
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (LANCAMENTO, COMISSIONADO, TOTAL, [COMISSAO PRODUTOS], "
                                 "PAGO, cnpj, [NUMERO NOTA]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(lancamento), QString::fromLatin1(vendedor), valor, valor, pago, cnpj,
                   QString::fromLatin1(nota)});
  }
  // Every entry: code, salesman, total and commission on products, paid,
  // note; in that order.
  QStringList comissoes() {
    QStringList l;
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT LANCAMENTO, COMISSIONADO, TOTAL, [COMISSAO PRODUTOS], PAGO, [NUMERO NOTA] "
                                                  "FROM [COMISSOES DE VENDA] ORDER BY LANCAMENTO, COMISSIONADO, PAGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3/%4%5 %6")
               .arg(rs[0].text(), rs[1].text(), rs[2].toMoney().format(), rs[3].toMoney().format(),
                    rs[4].toBool() ? QStringLiteral(" pago") : QString(), rs[5].text());
    return l;
  }
  // The central service with one row for each code, under the CNPJ given.
  bool central(const std::vector<std::pair<QString, QString>>& linhas) {
    if (backend() != db::Backend::Postgres) return false;
    central_ = financetest::servicoboletos(QStringLiteral("empresacnpj text, seunumero text, parcela integer"));
    auto d = central_->connect();
    for (const auto& [cnpj, codigo] : linhas)
      d->executeNative(QStringLiteral(R"(INSERT INTO "quilmar_quilmar1"."titulosempresas" VALUES ('%1', '%2', 1))").arg(cnpj, codigo));
    return true;
  }
  QStringList remotos() {
    const db::Rows r = central_->connect()->selectNative(
        QStringLiteral(R"(SELECT empresacnpj || ' ' || seunumero FROM "quilmar_quilmar1"."titulosempresas" ORDER BY 1)"));
    QStringList l;
    for (const QVariant& v : r.values) l << v.toString();
    return l;
  }
  void abre(const testsupport::Concessao& direitos = {}) {
    testsupport::concede(QStringLiteral("contasR"), direitos);
    f = static_cast<finance::contasR*>(&h.open(QStringLiteral("contasR")));
    f->Form_Activate();
  }
  // The list with the ticked codes first, in the order given.
  void marca(const QStringList& marcados) {
    f->ListView1->clear();
    QStringList lista = marcados;
    for (const char* c : {"A", "B", "C", "D"})
      if (!lista.contains(QString::fromLatin1(c))) lista << QString::fromLatin1(c);
    for (const QString& c : lista)
      f->ListView1->addItem(c, {})->setCheckState(0, marcados.contains(c) ? Qt::Checked : Qt::Unchecked);
  }
};

TEST_F(Juntar, TheWorkedExampleJoinsBAndCIntoASkippingThePaidD) {
  const finance::Juncao j = finance::juntatitulos(bnc(), {"A", "B", "C", "D"}, {}, Empresa);
  ASSERT_EQ(j.fim, finance::FimJuncao::Pronto);
  EXPECT_EQ(linha("A"), QStringLiteral("180,00|2,00|178,00|Faturas : A R$ 100 / Faturas : A R$ 100 / B R$ 52,5 / C R$ 30"));
  EXPECT_EQ(codigos(), (QStringList{"A", "D"}));
  EXPECT_EQ(j.removidos, (std::vector<finance::TituloRemoto>{{Empresa, "B"}, {Outra, "C"}}));
}

// A survivor that carries other remarks takes the tail without separators;
// with every other title paid it is still rewritten.
TEST_F(Juntar, RemarksAndOnlyPaidOthers) {
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET observacoes = 'velha' WHERE CODIGO = 'A'"));
  ASSERT_EQ(finance::juntatitulos(bnc(), {"A", "D"}, {}, Empresa).fim, finance::FimJuncao::Pronto);
  EXPECT_EQ(linha("A"), QStringLiteral("100,00|0,00|100,00|Faturas : A R$ 100 / velha"));
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET observacoes = 'velha' WHERE CODIGO = 'A'"));
  ASSERT_EQ(finance::juntatitulos(bnc(), {"A", "B"}, {}, Empresa).fim, finance::FimJuncao::Pronto);
  EXPECT_EQ(linha("A"), QStringLiteral("150,00|0,00|150,00|Faturas : A R$ 100 / velhaBR$ 50"));
}

// A paid survivor is refused and a failed update leaves every title as it was.
TEST_F(Juntar, APaidSurvivorOrAFailureChangesNothing) {
  const QString antes = linha("A");
  EXPECT_EQ(finance::juntatitulos(bnc(), {"D", "A"}, {}, Empresa).fim, finance::FimJuncao::SobrevivintePago);
  EXPECT_EQ(finance::juntatitulos(bnc(), {"Z", "A"}, {}, Empresa).fim, finance::FimJuncao::SemSobrevivente);
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"), {QStringLiteral("UPDATE")});
  const finance::Juncao j = finance::juntatitulos(bnc(), {"A", "B", "C"}, {}, Empresa);
  EXPECT_EQ(j.fim, finance::FimJuncao::Falhou);
  EXPECT_EQ(j.passo, 30);
  EXPECT_TRUE(j.removidos.empty());
  EXPECT_EQ(codigos(), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(linha("A"), antes);
}

// A title another station settles while the join runs is read as the
// settlement left it: a survivor paid meanwhile refuses the join, and a
// joined title given its payment date meanwhile (paid in part, its PAGO
// not set) is skipped; nothing the client paid is rewritten or deleted.
// On the server the settling station holds its transaction open while the
// join waits for the titles; on the embedded database the settlement
// comes first.
TEST_F(Juntar, ATitleSettledMeanwhileIsLeftAsItWas) {
  const struct {
    const char* caso;
    const char* codigo;
    bool pago;
    finance::FimJuncao fim;
    QStringList depois;
  } casos[] = {{"the survivor", "A", true, finance::FimJuncao::SobrevivintePago, {"A", "B", "C", "D"}},
               {"a joined title", "B", false, finance::FimJuncao::Pronto, {"A", "B", "D"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    titulo("A", "100", "100", QVariant(), false);
    titulo("B", "50", "52.5", QVariant(), false);
    titulo("C", "30", "30", "2", false, Outra);
    titulo("D", "10", "10", QVariant(), true);
    const auto liquida = [&](const db::Connection& conn) {
      conn.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = ?, [DATA DO PAGAMENTO] = ?, "
                                  "[VALOR EM DINHEIRO] = [VALOR TOTAL A PAGAR] WHERE CODIGO = ?"),
                   {c.pago, QDateTime(QDate(2026, 3, 2), QTime()), QString::fromLatin1(c.codigo)});
    };
    finance::Juncao j;
    const auto junta = [&] { j = finance::juntatitulos(bnc(), {"A", "B", "C"}, {}, Empresa); };
    if (backend() != db::Backend::Postgres) {
      liquida(bnc());
      junta();
    } else {
      const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
      const std::unique_ptr<db::Database> observador = testDatabase().connect();
      db::Transaction aberta(outra->get(QStringLiteral("BNC")).database());
      liquida(outra->get(QStringLiteral("BNC")));
      testsupport::SegundaEstacao eu(junta);
      EXPECT_TRUE(eu.esperabloqueio(*observador));
      aberta.commit();
      eu.termina();
    }
    EXPECT_EQ(j.fim, c.fim);
    EXPECT_EQ(codigos(), c.depois);
    const QString pago =
        c.codigo == QLatin1String("A") ? QStringLiteral("100,00|null|100,00|") : QStringLiteral("50,00|null|52,50|");
    EXPECT_EQ(linha(c.codigo), pago);
  }
  // Joined without B, A takes C alone.
  EXPECT_EQ(linha("A"), QStringLiteral("130,00|2,00|128,00|Faturas : A R$ 100 / Faturas : A R$ 100 / C R$ 30"));
}

// A join carries each joined title's unpaid commission to the survivor:
// a salesman's entry is added into the survivor's entry of that salesman,
// another salesman's becomes the survivor's, and the titles' commission is
// the survivor's; what a salesman was paid stays where it was, and a
// note's one entry is the note's. Nothing is counted twice: the unpaid
// total stays what it was.
TEST_F(Juntar, AJoinCarriesTheJoinedTitlesUnpaidCommissionToTheSurvivor) {
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [NUMERO DA NOTA] = '000100', COMISSAO = 5 WHERE CODIGO = 'A'"));
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [NUMERO DA NOTA] = '000200', COMISSAO = 3.5 WHERE CODIGO = 'B'"));
  comissao("A", "00001", "5");
  comissao("B", "00001", "2.5", false, Empresa, "000200");
  comissao("B", "00001", "0.5", true, Empresa, "000200");
  comissao("B", "00002", "1", false, Empresa, "000200");
  comissao("C", "00003", "1.5", false, Empresa, "000300");
  comissao("000200NFE", "00001", "9", false, Empresa, "000200");
  ASSERT_EQ(finance::juntatitulos(bnc(), {"A", "B", "C"}, {}, Empresa).fim, finance::FimJuncao::Pronto);
  EXPECT_EQ(comissoes(), (QStringList{"000200NFE 00001 9,00/9,00 000200", "A 00001 7,50/7,50 000100",
                                      "A 00002 1,00/1,00 000100", "A 00003 1,50/1,50 000100",
                                      "B 00001 0,50/0,50 pago 000200"}));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COMISSAO FROM [CONTAS A RECEBER] WHERE CODIGO = 'A'")).value<Money>(),
            *Money::parse(QStringLiteral("8.5")));
}

// A deleted title's unpaid commission goes with it; what its salesman was
// paid stays, and so does every other title's entry. With several
// companies an entry goes only with its company's title: another
// company's stays, and so does one the update could give no company.
TEST_F(Juntar, ADeletedTitleTakesItsUnpaidCommissionAlong) {
  comissao("A", "00001", "5");
  comissao("A", "00001", "1", true);
  comissao("B", "00001", "2.5");
  ASSERT_EQ(finance::excluititulo(bnc(), QStringLiteral("A"), {}, Empresa).size(), 1u);
  EXPECT_EQ(comissoes(), (QStringList{"A 00001 1,00/1,00 pago 000100", "B 00001 2,50/2,50 000100"}));

  common::empresa().numeroempresas = 2;
  const db::SqlCondition daempresa{QStringLiteral(" AND cnpj = ?"), {Empresa}};
  {
    db::Transaction t(database());
    db::NamedUndo undo(database(), QStringLiteral("teste: comissões da próxima vez"));
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    t.commit();
  }
  titulo("X", "10", "10", QVariant(), false, Empresa);
  titulo("X", "20", "20", QVariant(), false, Outra);
  titulo("Y", "30", "30", QVariant(), false, Empresa);
  comissao("X", "00001", "1", false, Empresa);
  comissao("X", "00001", "2", false, Outra);
  comissao("X", "00001", "3", false, QStringLiteral("?"));
  comissao("Y", "00001", "4");
  for (const char* codigo : {"X", "Y"})
    ASSERT_EQ(finance::excluititulo(bnc(), QString::fromLatin1(codigo), daempresa, Empresa).size(), 1u) << codigo;
  EXPECT_EQ(comissoes(), (QStringList{"X 00001 2,00/2,00 000100", "X 00001 3,00/3,00 000100"}));
}

// The screen: the rights, the 0- and 1-tick messages, a failure told with
// no "Pronto!!", and the paid survivor's refusal.
TEST_F(Juntar, TheScreensMessages) {
  const struct {
    const char* caso;
    testsupport::Concessao direitos;
    QStringList marcados;
    const char* mensagem;
  } casos[] = {
      {"no delete right", testsupport::Concessao().excluir(false), {"A", "B"}, "Você Não Esta Autorizado a Excluir!"},
      {"no alter right", testsupport::Concessao().alterar(false), {"A", "B"}, "Você Não Esta Autorizado a Alterar!"},
      {"none", {}, {}, "Nada foi Selecionado! "},
      {"one", {}, {"A"}, "Uma unica conta não pode ser Agrupada! "},
      {"paid survivor", {}, {"D", "A"}, "A Primeira conta selecionada já esta paga!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    abre(c.direitos);
    marca(c.marcados);
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree4->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    ui::forms().unload(QStringLiteral("contasR"));
  }
  EXPECT_EQ(codigos(), (QStringList{"A", "B", "C", "D"}));
  abre();
  marca({"A", "B"});
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"), {QStringLiteral("UPDATE")});
  h.dialogs().expectQuestion(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  f->CommandXPFree4->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(codigos(), (QStringList{"A", "B", "C", "D"}));
}

// A joined title with a payment (paid, or paid in part) stays as it was
// and the screen names it, never a bare "Pronto!!": its whole instalment
// absorbed would charge the client again for what was paid. A survivor
// paid in part takes the others as an open one does, its payment kept.
TEST_F(Juntar, TitlesWithAPaymentStayOutOfTheJoinAndAreNamed) {
  for (const char* codigo : {"A", "B"})
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [DATA DO PAGAMENTO] = ?, [VALOR EM DINHEIRO] = 20 WHERE CODIGO = ?"),
                  {QDateTime(QDate(2026, 3, 2), QTime()), QString::fromLatin1(codigo)});
  abre();
  marca({"A", "B", "C", "D"});
  h.dialogs().expectMessage(QStringLiteral("As contas a seguir já têm pagamento e ficaram fora da junção, como estavam: B, D. "
                                           "Foram juntadas à conta A: C."));
  f->CommandXPFree4->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(codigos(), (QStringList{"A", "B", "D"}));
  EXPECT_EQ(linha("A"), QStringLiteral("130,00|2,00|128,00|Faturas : A R$ 100 / Faturas : A R$ 100 / C R$ 30"));
  EXPECT_EQ(linha("B"), QStringLiteral("50,00|null|52,50|"));
  for (const char* codigo : {"A", "B"})
    EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR EM DINHEIRO] FROM [CONTAS A RECEBER] WHERE CODIGO = ?"),
                                       {QString::fromLatin1(codigo)})),
              Money::fromUnits(20));

  // Every other one with a payment: the message says none was joined.
  EXPECT_EQ(finance::mensagemjuncao(finance::juntatitulos(bnc(), {"A", "B", "D"}, {}, Empresa)),
            QStringLiteral("As contas a seguir já têm pagamento e ficaram fora da junção, como estavam: B, D. "
                           "Nenhuma outra conta foi juntada à conta A."));
  EXPECT_EQ(codigos(), (QStringList{"A", "B", "D"}));
}

// Joined and deleted titles leave the service under their own CNPJ; a
// paid title is refused and its row stays.
TEST_F(Juntar, TheServiceLosesTheTitlesThatWent) {
  if (!central({{Empresa, "A"}, {Empresa, "B"}, {Outra, "C"}, {Empresa, "D"}, {Outra, "B"}}))
    GTEST_SKIP() << "the central server is PostgreSQL";
  abre();
  marca({"A", "B", "C"});
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->CommandXPFree4->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(remotos(), (QStringList{Empresa + " A", Empresa + " D", Outra + " B"}));

  // The paid D, shown unlocked, is refused after the audit row.
  f->t[0]->setText(QStringLiteral("D"));
  f->t[9]->setEnabled(true);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Esta Conta Tem Data de Pagamento Impossivel Excluir!!"));
  f->excl->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("D"));
  EXPECT_EQ(remotos(), (QStringList{Empresa + " A", Empresa + " D", Outra + " B"}));

  f->t[0]->setText(QStringLiteral("A"));
  f->t[9]->setEnabled(true);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->excl->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(codigos(), QStringList{"D"});
  EXPECT_EQ(remotos(), (QStringList{Empresa + " D", Outra + " B"}));
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(db::toInteger(key(QStringLiteral("logevento"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE 'Excluiu : %'"))),
            2);
}

// The delete's refusals before anything is written or logged.
TEST_F(Juntar, TheDeletesRefusals) {
  abre(testsupport::Concessao().excluir(false));
  f->t[0]->setText(QStringLiteral("A"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->excl->trigger();
  ui::forms().unload(QStringLiteral("contasR"));
  abre();
  f->t[0]->setText(QStringLiteral("A"));
  f->t[9]->setEnabled(false);
  h.dialogs().expectQuestion(QStringLiteral("Esta Conta Tem Data de Pagamento Impossivel Excluir!!"));
  f->excl->trigger();
  f->t[9]->setEnabled(true);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->excl->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(codigos(), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(db::toInteger(key(QStringLiteral("logevento"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE 'Excluiu : %'"))),
            0);
}

// The generic search over two companies' titles of one code: its
// deletion takes the title under the cursor, of the company in hand, and
// refuses a paid one as "&Excluir" does; the other company's title stays.
TEST_F(Juntar, TheSearchDeletesOnlyTheChosenCompanysUnpaidTitle) {
  common::empresa().numeroempresas = 2;
  titulo("000100/1", "150", "150", QVariant(), false, Empresa);
  titulo("000100/1", "480", "480", QVariant(), false, Outra);
  titulo("000200/1", "70", "70", QVariant(), true, Empresa);
  security::registerForms(ui::forms());
  abre();
  f->pes_Click();
  auto* p = static_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
  ASSERT_NE(p, nullptr);
  p->indice->setCurrentText(QStringLiteral("CODIGO"));
  p->Combo1->setCurrentIndex(0);
  p->T[0]->setText(QStringLiteral("0"));
  p->T_LostFocus(0);
  ASSERT_EQ(p->DataGrid1->model()->rowCount(), 2);  // the company in hand's alone
  const auto valores = [&] {
    QStringList l;
    db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT CODIGO, cnpj, [VALOR DESTA PARCELA] FROM [CONTAS A RECEBER] WHERE CODIGO LIKE '000%' "
                                   "ORDER BY CODIGO, cnpj"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u' ' + rs[1].text() + u' ' + rs[2].toMoney().format();
    return l;
  };
  const QStringList antes = valores();

  // The paid title is refused with the register's message and stays.
  p->DataGrid1->setRow(1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?: "), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Esta Conta Tem Data de Pagamento Impossivel Excluir!!"));
  p->excl_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(valores(), antes);
  EXPECT_EQ(p->DataGrid1->model()->rowCount(), 2);

  p->DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?: "), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  p->excl_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(valores(), (QStringList{QStringLiteral("000100/1 ") + Outra + QStringLiteral(" 480,00"),
                                    QStringLiteral("000200/1 ") + Empresa + QStringLiteral(" 70,00")}));
}


// A join while another station pays the joined title's commission: the
// join waits for the payment, then finds the entry paid and leaves it where
// it was paid, neither moved nor summed nor deleted. On one machine the two
// take turns whole.
TEST_F(Juntar, AJoinLeavesACommissionPaidMeanwhileAsItWasPaid) {
  comissao("A", "00001", "5");
  comissao("B", "00001", "2.5");
  const QString paga = QStringLiteral("UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE, pagamento = 7 WHERE LANCAMENTO = 'B'");
  std::optional<finance::Juncao> j;
  if (backend() == db::Backend::Postgres) {
    const std::unique_ptr<db::ConnectionSet> a = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
    const db::Connection& abnc = a->get(QStringLiteral("BNC"));
    db::Transaction aberta(abnc.database());
    abnc.execute(paga);
    testsupport::SegundaEstacao junta([&] { j = finance::juntatitulos(bnc(), {"A", "B"}, {}, Empresa); });
    ASSERT_TRUE(junta.esperabloqueio(abnc.database()));
    aberta.commit();
    junta.termina();
  } else {
    bnc().execute(paga);
    j = finance::juntatitulos(bnc(), {"A", "B"}, {}, Empresa);
  }
  ASSERT_TRUE(j);
  EXPECT_EQ(j->fim, finance::FimJuncao::Pronto);
  EXPECT_EQ(comissoes(), (QStringList{"A 00001 5,00/5,00 000100", "B 00001 2,50/2,50 pago 000100"}));
}

}  // namespace
