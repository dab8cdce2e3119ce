// The conversion of a quote: the refusals, the extra-service table asked,
// the append procedures chosen per line, each line lowered by what was
// appended for it alone, and the station-wide staging lock.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "approval_fixture.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "registers/extra_service_record.h"
#include "registers/service_record.h"
#include "sales/procedures.h"
#include "sales/quote_conversion_record.h"
#include "sales/quote_items_record.h"
#include "sales/quote_state.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/audit_rows.h"

namespace {

// Client 00012, year 24 and number 001 run together; converte() passes the same three parts
// separately.
const QString Orcamento = QStringLiteral("0001224001");
const QString Pergunta =
    QStringLiteral("Este Procedimento irá desfragmentar os Serviços do Orçamento!\rEste Processo é Irreversivel Deseja Continuar?");
const QString Tabela = QStringLiteral("Em caso de Serviços Extras Utilizar Qual Tabela 1 , 2 ou 3 ?");
const QString Originais = QStringLiteral("Incluir os Serviços Originais?");

// The tests reach the conversion by two roads: converte() runs it on the lines directly, while
// Command8_Click goes through the form with its checks and questions. Both are judged by what
// linhas() reads back.
class QuoteConversion : public QuoteApproval {
 protected:
  void SetUp() override {
    QuoteApproval::SetUp();
    // Free changes to quotes: the release password has a test of its own.
    security::usuario().bloqueioaplicativos = true;
    sales::registerProcedures(db::procedures());
    // A recharge line of this service is replaced by one at valor[1], and relacionado brings the
    // extra 60001 along. A quantity of 2 thus gives 50 each and 100 in all, plus the extra at 5
    // each and 10 in all.
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("PQS 4KG"), [](registers::FichaServico& s) {
      s.valor[1] = QStringLiteral("50");
      s.valor[2] = QStringLiteral("80");
      s.relacionado = QStringLiteral("60001");
    });
    // Has no related extra, and its description calls for no append procedure, so its line should
    // come through at its own price.
    testsupport::umservico(QStringLiteral("20001"), QStringLiteral("SUPORTE"),
                           [](registers::FichaServico& s) { s.valor[1] = QStringLiteral("30"); });
    // One price for each table, all different, so the unit price of the appended extra tells which
    // table was used: 5 means table 1.
    testsupport::umextra(QStringLiteral("60001"), QStringLiteral("PINTURA ESPECIAL"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("5");
      e.valor[1] = QStringLiteral("6");
      e.valor[2] = QStringLiteral("7");
    });
  }
  // Gives each line of the quote as description:unit price:subtotal, such as "SUPORTE:30:30". The
  // order is by description and then price, so it does not depend on the order in which the
  // conversion wrote the lines.
  QStringList linhas() {
    db::RecordSet rs = bnc7().query(QStringLiteral("SELECT DESCRICAO, UNITARIO, SUBTOTAL FROM [XPRODUTOS ORC AVULSO] "
                                                   "WHERE ORCAMENTO = ? ORDER BY DESCRICAO, UNITARIO"),
                                    {Orcamento});
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
      r << QStringLiteral("%1:%2:%3").arg(rs[0].text()).arg(rs[1].toDouble()).arg(rs[2].toDouble());
    return r;
  }
  // Calls the conversion without the form, so no dialog has to be scripted. The table goes in as
  // given, without passing through tabelaextra(), and the answer about the originals is handed
  // over as a function.
  void converte(const char* tabela, bool originais) {
    sales::Conversao c{QStringLiteral("00012"), QStringLiteral("24"), QStringLiteral("001"), QString::fromLatin1(tabela)};
    sales::convertelinhas(bnc7(), bnc(), c, [originais] { return originais; });
  }
  // Has no WHERE clause, so it relies on the table holding one quote header.
  bool padrao() { return db::toFlag(bnc7().scalar(QStringLiteral("SELECT padrao FROM [DADOS ORC AVULSOS]"))); }
};

// An empty answer means table 1. The other outcomes fit a comparison as text: "15" and "2a" sort
// between "1" and "3" and are accepted as typed, while "0" sorts before them and "4" and "a"
// after, so the question is put again.
TEST_F(QuoteConversion, TheTableIsAskedUntilItLiesBetweenOneAndThree) {
  struct Caso {
    QStringList respostas;
    const char* tabela;
  } casos[] = {{{QString()}, "1"},
               {{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("a"), QStringLiteral("2")}, "2"},
               {{QStringLiteral("2a")}, "2a"},
               {{QStringLiteral("15")}, "15"},
               {{QStringLiteral("3")}, "3"}};
  for (const Caso& c : casos) {
    int perguntas = 0;
    // value() returns an empty string past the end of the list, and an empty answer is accepted as
    // "1". An answer wrongly refused therefore ends the loop instead of hanging it, and shows as
    // one question too many in the count below.
    const QString t = sales::tabelaextra([&] { return c.respostas.value(perguntas++); });
    EXPECT_EQ(t, QString::fromLatin1(c.tabela)) << c.respostas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(perguntas, c.respostas.size());
  }
}

// Three attempts on one form: the question answered No, a quote already converted, and a quote
// whose header is gone. After each of the last two the line must still be the original one.
TEST_F(QuoteConversion, AQuoteNotSavedOrAlreadyConvertedIsRefusedWithNothingWritten) {
  linha("10001", "RECARGA", 1, 100);
  abre();
  EXPECT_TRUE(f->Command8->isEnabled());
  h.dialogs().expectQuestion(Pergunta).answer(ui::vbNo);
  f->Command8_Click();
  EXPECT_FALSE(padrao());

  // Written behind the form's back, so the form has to load the quote again before it knows.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET padrao = TRUE"));
  f->lis_DblClick();  // loaded again: converted
  EXPECT_FALSE(f->Command8->isEnabled());
  // The handler is called directly although the button is disabled: the refusal must come from the
  // handler too, not just from the button.
  h.dialogs().expectQuestion(Pergunta).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Este Orçamento já foi convertido!! Impossivel Continuar"));
  f->Command8_Click();
  EXPECT_FALSE(f->Command8->isEnabled());
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("RECARGA:100:100")});

  // The form is not loaded again this time. It still shows the quote, so the refusal has to come
  // from looking for the stored header at the click.
  bnc7().execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS]"));
  h.dialogs().expectQuestion(Pergunta).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Orçamento Ainda não foi Salvo Salve Por Favor!"));
  f->Command8_Click();
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("RECARGA:100:100")});
}

// The four append procedures are replaced by recorders that write nothing, so the test sees which
// ones are called, in what order and with which values, apart from any effect on the lines.
TEST_F(QuoteConversion, EachLineRunsTheAppendProceduresItsDescriptionCallsFor) {
  std::vector<QString> chamadas;
  // The widths match the values passed: client 5, year 2, number 3, item number up to 20 and
  // service 5.
  const std::vector<db::ProcedureParam> params{{QStringLiteral("@c"), db::ColumnType::Text, 5},
                                               {QStringLiteral("@a"), db::ColumnType::Text, 2},
                                               {QStringLiteral("@n"), db::ColumnType::Text, 3},
                                               {QStringLiteral("@i"), db::ColumnType::Text, 20},
                                               {QStringLiteral("@s"), db::ColumnType::Text, 5}};
  for (const char* nome : {"ANEXANOVOORCAMENTO", "ANEXANOVOORCAMENTO1", "ANEXA_NOVO_ORCAMENTO_SERV2", "ANEXA_NOVO_ORCAMENTO_SERV2T"}) {
    const QString n = QString::fromLatin1(nome);
    // Added under the catalogue and names the conversion calls, after SetUp registered the real
    // procedures. The name is captured by value, since n ends with each turn of the loop.
    db::procedures().add(QStringLiteral("mestre1"), n, params, [this, &chamadas, n](db::ProcedureCall& call) {
      // The description is looked up by item number in the staged copy of the lines, so the lines
      // must already be staged when a procedure runs.
      const QString descricao = bnc7()
                                    .scalar(QStringLiteral("SELECT DESCRICAO FROM [XPRODUTOS DO ORCAMENTO] WHERE [NUMERO ITEM] = ?"),
                                            {call[3].toInt()})
                                    .toString();
      // An entry reads "RECARGA ANEXANOVOORCAMENTO 0001224001 10001": description, procedure, the
      // first three values joined into the quote number, and the service.
      chamadas.push_back(descricao + QLatin1Char(' ') + n + QLatin1Char(' ') + call[0].text() + call[1].text() + call[2].text() +
                         QLatin1Char(' ') + call[4].text());
    });
  }
  // Chosen for the edges of the match. PRECO counts as a recharge because REC stands inside it.
  // REPROVADO REC calls nothing, but in lower case it does: REC is found in either case, REPROVADO
  // just in capitals. REC E TST calls for both kinds, and SUPORTE for neither.
  for (const char* d : {"RECARGA", "TESTE HIDRO", "REC E TST", "PRECO", "REPROVADO REC", "reprovado rec", "SUPORTE"})
    linha("10001", d, 1, 100);
  // Contains REC but has no service code, and none of the expected calls is for it.
  bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, DESCRICAO, NOVO) VALUES (?, 'REC SEM CODIGO', 'S')"),
                 {Orcamento});
  // Table 2 picks the procedures ending in SERV2 and SERV2T, which follow the plain ones of the
  // same line.
  converte("2", false);
  const QString fim = QStringLiteral(" 0001224001 10001");
  EXPECT_EQ(chamadas, (std::vector<QString>{
                          QStringLiteral("RECARGA ANEXANOVOORCAMENTO") + fim,
                          QStringLiteral("RECARGA ANEXA_NOVO_ORCAMENTO_SERV2") + fim,
                          QStringLiteral("TESTE HIDRO ANEXANOVOORCAMENTO1") + fim,
                          QStringLiteral("TESTE HIDRO ANEXA_NOVO_ORCAMENTO_SERV2T") + fim,
                          QStringLiteral("REC E TST ANEXANOVOORCAMENTO") + fim,
                          QStringLiteral("REC E TST ANEXANOVOORCAMENTO1") + fim,
                          QStringLiteral("REC E TST ANEXA_NOVO_ORCAMENTO_SERV2") + fim,
                          QStringLiteral("REC E TST ANEXA_NOVO_ORCAMENTO_SERV2T") + fim,
                          QStringLiteral("PRECO ANEXANOVOORCAMENTO") + fim,
                          QStringLiteral("PRECO ANEXA_NOVO_ORCAMENTO_SERV2") + fim,
                          QStringLiteral("reprovado rec ANEXANOVOORCAMENTO") + fim,
                          QStringLiteral("reprovado rec ANEXA_NOVO_ORCAMENTO_SERV2") + fim,
                      }));
  // An accepted answer outside 1 to 3 runs no table procedure.
  chamadas.clear();
  converte("2a", false);
  // The plain append procedures may still run; the names with SERV are the ones that depend on the
  // table.
  for (const QString& c : chamadas) EXPECT_FALSE(c.contains(QStringLiteral("SERV"))) << c.toStdString();
}

TEST_F(QuoteConversion, EachLineIsLoweredOnlyByWhatWasAppendedForIt) {
  linha("10001", "RECARGA PQS 4KG", 2, 200);
  linha("20001", "SUPORTE", 1, 30);
  linha("00001", "DESPESA", 1, 9, "X");
  converte("1", false);
  // Without the originals: the appended recharge and extra, the plain line
  // at its own price, the expense line untouched.
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("DESPESA:9:9"), QStringLiteral("PINTURA ESPECIAL:5:10"),
                                   QStringLiteral("RECARGA PQS 4KG:50:100"), QStringLiteral("SUPORTE:30:30")}));
  // Removes the converted lines so that the same two can be entered again at their old prices,
  // this time keeping the originals.
  bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
  linha("10001", "RECARGA PQS 4KG", 2, 200);
  linha("20001", "SUPORTE", 1, 30);
  // The recharge line held 200 for a quantity of 2. What was appended for it came to 100 + 10 =
  // 110, which leaves 90, or 45 each. Nothing was appended for SUPORTE, so it keeps its 30 and is
  // not lowered by the other line's 110.
  converte("1", true);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("PINTURA ESPECIAL:5:10"), QStringLiteral("RECARGA PQS 4KG:45:90"),
                                   QStringLiteral("RECARGA PQS 4KG:50:100"), QStringLiteral("SUPORTE:30:30")}));
}

// A consignment line goes through the conversion with what it consigned
// and the row it moved: deleted afterwards, it gives that row back.
TEST_F(QuoteConversion, AConvertedConsignmentLineStillGivesBackItsRow) {
  sales::GravacaoLinha g;
  // A reference into g, so the fields set through it are the ones gravalinha() receives.
  sales::LinhaOrcamento& l = g.linha;
  l.servico = QStringLiteral("30001");
  l.cliente = QStringLiteral("00012");
  l.descricao = QStringLiteral("CONSIGNAÇÃO EXTINTOR");
  l.unitario = l.original = l.subtotal = db::Money::fromUnits(40);
  l.quantidade = 2;
  l.ano = QStringLiteral("24");
  l.numero = QStringLiteral("001");
  l.orcamento = Orcamento;
  l.novo = QStringLiteral("J");
  g.consignacao = sales::Consignacao::Nova;
  g.clientecabecalho = l.cliente;
  // An ASSERT, because without a saved consignment line the rest would have nothing to convert or
  // delete.
  ASSERT_EQ(sales::gravalinha(bnc7(), g, QDateTime(QDate(2024, 3, 15), QTime(9, 0))).resultado, sales::ResultadoLinha::Gravada);
  converte("1", false);
  // The item number is read after the conversion because the lines are rebuilt by it, and a number
  // taken earlier might no longer be the line's.
  const qint64 item = conta(bnc7(), "SELECT [NUMERO ITEM] FROM [XPRODUTOS ORC AVULSO] WHERE SERVICO = '30001'");
  EXPECT_TRUE(sales::excluilinha(bnc7(), item, QStringLiteral("Excluiu : 30001"), QStringLiteral("Orçamentos avulsos")));
  EXPECT_EQ(sales::consignado(bnc7(), QStringLiteral("00012"), QStringLiteral("30001")), 0.0);
}

TEST_F(QuoteConversion, OnTheFormTheQuoteIsMarkedAndTheLinesRebuilt) {
  linha("10001", "RECARGA PQS 4KG", 1, 100);
  abre();
  h.dialogs().expectQuestion(Pergunta).answer(ui::vbYes);
  // The dialogs are scripted in the order the form must raise them: the confirmation, the table,
  // then the originals. The empty answer here stands for table 1, hence the extra at 5.
  h.dialogs().expectInput(Tabela).answer(QString());
  // Without the originals the line of 100 disappears, and the two appended ones, 50 and 5, are all
  // that remains.
  h.dialogs().expectQuestion(Originais).answer(ui::vbNo);
  f->Command8_Click();
  EXPECT_TRUE(padrao());
  EXPECT_TRUE(f->Check3D4->isChecked());
  EXPECT_FALSE(f->Command8->isEnabled());
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("PINTURA ESPECIAL:5:5"), QStringLiteral("RECARGA PQS 4KG:50:50")}));
}

TEST_F(QuoteConversion, WhileAnotherStationStagesTheConversionWaitsAndWritesNothing) {
  linha("10001", "RECARGA PQS 4KG", 1, 100);
  abre();
  // The timeout is a static setting shared by the whole test program, so the old value is kept and
  // put back at the end.
  const int antes = db::StagingLock::defaultTimeout();
  // With no time to wait, the click gives up at once instead of holding up the test.
  db::StagingLock::setDefaultTimeout(0);
  {
    // A second connection plays the other station. The block closes it before the timeout is
    // restored, and the lock, declared last, is released before its connection goes.
    auto outra = testDatabase().connect();
    db::StagingLock trava(*outra, 0);
    h.dialogs().expectQuestion(Pergunta).answer(ui::vbYes);
    h.dialogs().expectQuestion(QStringLiteral("Outra estação está preparando"), ui::ScriptedDialogs::Contains);
    f->Command8_Click();
    // The quote must not be marked either: a mark without rebuilt lines would bar the next attempt
    // as already converted.
    EXPECT_FALSE(padrao());
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("RECARGA PQS 4KG:100:100")});
  }
  db::StagingLock::setDefaultTimeout(antes);
}

// The conversion rewrites the stored quote's lines as the quote's other
// roads change them: a closed quote is refused, so is another user's quote
// when only its creator may change it, and a user without free changes to
// quotes converts only with the release password, each answer audited.
TEST_F(QuoteConversion, AStoredQuoteIsConvertedOnlyWhereItsLinesMayChange) {
  linha("10001", "RECARGA PQS 4KG", 1, 100);
  abre();
  // Takes back the free changes granted in SetUp, so that the password is asked further down.
  security::usuario().bloqueioaplicativos = false;
  // No confirmation is scripted for this click or for the next: both refusals come before the
  // question.
  sales::estado().orcamentofechado = true;
  h.dialogs().expectMessage(QStringLiteral("Orçamento Já foi Encerrado!"));
  f->Command8_Click();
  sales::estado().orcamentofechado = false;
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET USUARIO = 'bia'"));
  common::configuracoes().configuracao[14] = true;
  h.dialogs().expectMessage(QStringLiteral("Sr(a): bia"), ui::ScriptedDialogs::Contains);
  f->Command8_Click();
  // Cleared like the closed state above, so that the password is the one obstacle left.
  common::configuracoes().configuracao[14] = false;
  h.dialogs().expectQuestion(Pergunta).answer(ui::vbYes);
  // Scripted after the confirmation, because the password is asked once the user has said yes.
  senha("errada");
  f->Command8_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(padrao());
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("RECARGA PQS 4KG:100:100")});

  h.dialogs().expectQuestion(Pergunta).answer(ui::vbYes);
  senha("segredo");
  h.dialogs().expectInput(Tabela).answer(QString());
  h.dialogs().expectQuestion(Originais).answer(ui::vbNo);
  f->Command8_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(padrao());
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("PINTURA ESPECIAL:5:5"), QStringLiteral("RECARGA PQS 4KG:50:50")}));
  const QStringList auditadas = testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos"));
  // The trailing blank belongs to the stored text, and count() compares whole strings. One entry
  // of each kind is expected, since the two refusals before the question asked for no password.
  EXPECT_EQ(auditadas.count(QStringLiteral("Tentou Alterar Mediante Senha Sem Sucesso ")), 1);
  EXPECT_EQ(auditadas.count(QStringLiteral("Alterou Mediante Senha na Tela")), 1);
}

TEST_F(QuoteConversion, ConvertingNeedsTheRightToChange) {
  linha("10001", "RECARGA PQS 4KG", 1, 100);
  abre();
  // Withdrawn after the form was opened, so the right has to be checked at the click. The message
  // comes in place of the confirmation, which is not scripted.
  security::direitos().podealterar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->Command8_Click();
  EXPECT_FALSE(padrao());
}

}  // namespace
