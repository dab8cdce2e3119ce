// The sales roads that look a keyed row up and add it when missing take the
// layer's turn of that table and key (platform/db/row_version.h), the turn
// any other road writing the key takes: while another station holds it,
// having written the row, the road waits, then finds the row and writes no
// second one, and the database refuses nothing.

#include <gtest/gtest.h>

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "quote_form_fixture.h"
#include "sales/approval_followup.h"
#include "sales/counter_sale_record.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/topic_expenses_record.h"
#include "sales/topic_quote_record.h"
#include "support/business_rows.h"
#include "support/held_lock.h"

namespace {

using namespace sales;

// Lets two stations meet on one key, for each sales routine listed in the table of cases. The test
// plays the other station: it opens a transaction, takes the key's turn and inserts the row, then
// starts the routine on a second thread over the program's own connections. Once the routine is
// seen to be blocked, the transaction commits and the routine goes on, now finding the row. The
// routine's own result is checked inside its lambda, and the rows of the key are counted at the
// end. The counts need the server, since stations do not meet on the other backend.
const QString Orcamento = QStringLiteral("0001224001");
// A number of its own for the topic quotes, apart from the one the plain quotes use.
const QString Topicos = QStringLiteral("0001224005");
// A fixed moment, so that nothing saved here depends on the day the tests run.
const QDateTime Agora(QDate(2024, 3, 12), QTime(9, 0));

// One meeting of two stations: the key they share, what the other one writes, and the routine that
// has to wait.
struct Turno {
  const char* nome;
  const char* chave;  // the connection of the table's catalog
  const char* tabela;
  // These must match, in value and order, the key the routine builds for itself; with another
  // value the two would take different turns and not meet on it. Numeric parts are given as
  // numbers, such as 999.0 for an item number.
  db::Params valores;  // the key's, in its order
  const char* insere;  // the row the other station writes in the turn
  // Runs on the second thread while the test still holds the turn, so it must not use the other
  // station's connections.
  std::function<void()> estrada;
  const char* conta;  // the rows of the key afterwards: one
};

class TurnoDaCamada : public testsales::QuoteFormTest {
 protected:
  void SetUp() override {
    // Calls DbTest's set-up directly, passing over QuoteFormTest's level, and then installs the
    // quote tables itself with the contacts table added.
    DbTest::SetUp();
    instalaorcamento({{QStringLiteral("mestre1"), QStringLiteral("CONTATOS MARKETING")}});
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
  }
};

// The description is the one part that varies, because it belongs to the key of a topic line:
// "AGUA" makes a new line, while "PO QUIMICO" meets the one the other station wrote.
ItemTopico itemtopico(const char* descricao) {
  ItemTopico i;
  i.codigo = Topicos;
  i.cliente = QStringLiteral("00012");
  i.servico = QStringLiteral("20001");
  i.descricao = QString::fromLatin1(descricao);
  i.topico = 1;
  i.unitario = db::Money::fromUnits(90);
  i.quantidade = 2;
  return i;
}

GravacaoLinha linhaorcamento() {
  GravacaoLinha g;
  // A reference into g, so filling l fills the line that is returned.
  LinhaOrcamento& l = g.linha;
  l.servico = QStringLiteral("30001");
  l.cliente = QStringLiteral("00012");
  l.descricao = QStringLiteral("EXTINTOR");
  l.unitario = db::Money::fromUnits(50);
  l.quantidade = 1;
  l.ano = QStringLiteral("24");
  l.numero = QStringLiteral("001");
  l.novo = QStringLiteral("F");
  // The number is the client, the year and the sequence put together: 00012, 24 and 001 give
  // 0001224001. The parts set above have to agree with it, and with the row the other station
  // inserts.
  l.orcamento = Orcamento;
  g.clientecabecalho = l.cliente;
  // Asks for the header to be made along with the line, which is the step that needs the turn.
  g.criacabecalho = true;
  g.ordemvista = true;
  return g;
}

}  // namespace

TEST_F(TurnoDaCamada, EachRoadWaitsForItsKeysTurnAndFindsTheRowWrittenInIt) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const Turno casos[] = {
      {"a counter sale's line", "BNC", "BALCAO MOVIMENTOS", {41, QStringLiteral("10001"), QStringLiteral("ITEM 10001")},
       "INSERT INTO [BALCAO MOVIMENTOS] ([CODIGO DA VENDA], SERVICO, Descricao, Quantidade, BAIXADO) "
       "VALUES (41, '10001', 'ITEM 10001', 1, TRUE)",
       [] {
         // Same service and description as the stored line but a quantity of 2 against 1, so the
         // match rests on the key and not on the whole row.
         LinhaVenda l;
         l.servico = QStringLiteral("10001");
         l.descricao = QStringLiteral("ITEM 10001");
         l.quantidade = QStringLiteral("2");
         // Existente is the answer for a line found in place, which can be known only after the
         // other station commits.
         EXPECT_EQ(gravalinha(db::connections().get(QStringLiteral("BNC")), 41, l, true, false), GravacaoLinhaVenda::Existente);
       },
       "SELECT COUNT(*) FROM [BALCAO MOVIMENTOS] WHERE [CODIGO DA VENDA] = 41"},
      {"a quote's header made by its first line", "BNC7", "DADOS ORC AVULSOS", {Orcamento},
       "INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO) VALUES ('0001224001', '00012', '24', '001')",
       [] {
         // Gravada although the header was already there: the line itself is new, and finding the
         // header must not make its save fail.
         EXPECT_EQ(gravalinha(db::connections().get(QStringLiteral("BNC7")), linhaorcamento(), Agora).resultado,
                   ResultadoLinha::Gravada);
       },
       "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'"},
      {"a quote's header made by its save", "BNC7", "DADOS ORC AVULSOS", {QStringLiteral("0001224002")},
       "INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO) VALUES ('0001224002', '00012', '24', '002')",
       [] {
         CabecalhoOrcamento q;
         q.cliente = QStringLiteral("00012");
         q.ano = QStringLiteral("24");
         // With client 00012 and year 24 this gives 0001224002, a number apart from the first-line
         // case, whose header is stored by then.
         q.numero = QStringLiteral("002");
         q.nomecliente = QStringLiteral("ACME");
         q.usuario = QStringLiteral("ANA");
         // The caller still believes the quote is new; the row turns up between that belief and
         // the save.
         q.novo = true;
         q.ordemvista = true;
         EXPECT_TRUE(gravaorcamento(db::connections().get(QStringLiteral("BNC7")), db::connections().get(QStringLiteral("BNC")), q,
                                    Agora.date())
                         .gravado);
       },
       "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224002'"},
      {"a topic quote's header made by its first item", "BNC7", "orcamentos topicos", {Topicos},
       "INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE]) VALUES ('0001224005', '00012')",
       [] { EXPECT_FALSE(gravaitemtopico(db::connections().get(QStringLiteral("BNC7")), itemtopico("AGUA"), std::nullopt, 0, 5, Agora).criado); },
       "SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = '0001224005'"},
      {"a topic quote's line", "BNC7", "produtos topicos", {Topicos, 1.0, QStringLiteral("20001"), QStringLiteral("PO QUIMICO")},
       "INSERT INTO [produtos topicos] (ORCAMENTO, [NUMERO ITEM], SERVICO, DESCRICAO, QUANTIDADE) "
       "VALUES ('0001224005', 1, '20001', 'PO QUIMICO', 1)",
       [] {
         // The quote's header is already stored by the case before, so the turn waited for here is
         // that of the line.
         EXPECT_TRUE(
             gravaitemtopico(db::connections().get(QStringLiteral("BNC7")), itemtopico("PO QUIMICO"), std::nullopt, 0, 5, Agora).existente);
       },
       "SELECT COUNT(*) FROM [produtos topicos] WHERE ORCAMENTO = '0001224005' AND DESCRICAO = 'PO QUIMICO'"},
      {"a topic quote's expense topic", "BNC7", "EQUIPAMENTOS POR ORCAMENTO", {Topicos, 999.0},
       "INSERT INTO [EQUIPAMENTOS POR ORCAMENTO] ([NUMERO ORCAMENTO], [NUMERO ITEM]) VALUES ('0001224005', 999)",
       [] {
         // Expenses hang on item number 999 of the quote, and it is that row the other station has
         // added.
         DespesaTopico d{Topicos, QStringLiteral("X"), QStringLiteral("00012"), QStringLiteral("FRETE"), db::Money::fromUnits(30), 1};
         EXPECT_FALSE(gravadespesatopico(db::connections().get(QStringLiteral("BNC7")), d, std::nullopt, Agora));
       },
       "SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = '0001224005' AND [NUMERO ITEM] = 999"},
      {"a quote's entry in the log of quotes sent", "BNC7", "ORCAMENTOS ENVIADOS", {Orcamento},
       "INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, [CODIGO CLIENTE]) VALUES ('0001224001', '00012')",
       [] {
         // The log is keyed by the quote number alone, so the approval has to complete the bare
         // row it finds there.
         registraaprovacao(db::connections().get(QStringLiteral("BNC")), db::connections().get(QStringLiteral("BNC7")),
                           {QStringLiteral("00012"), Orcamento, QStringLiteral("12/03/2024"), QStringLiteral("RUI"),
                            QStringLiteral("ACME"), QStringLiteral("00003"), db::Money::fromUnits(90), QString()});
       },
       "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = '0001224001'"},
  };
  for (const Turno& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString chave = QString::fromLatin1(c.chave);
    // A fresh set of connections for each case, so no lock or open transaction passes from one
    // case to the next.
    const std::unique_ptr<db::ConnectionSet> outra =
        testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC"), QStringLiteral("BNC7")});
    {
      db::Transaction segurada(*outra->database());
      // Taken before the insert, in the order the routines follow; the turn then lasts until the
      // transaction ends.
      db::takeKeyTurn(outra->get(chave), QString::fromLatin1(c.tabela), c.valores);
      outra->get(chave).execute(QString::fromLatin1(c.insere));
      testsupport::SegundaEstacao esta(c.estrada);
      // Proves that the two really met. Without it a routine that started late, after the commit,
      // would also leave one row and the test would show nothing.
      EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
      // Releases the turn and makes the row visible at once. It has to come before the end of the
      // block, where the routine must be able to finish.
      segurada.commit();
    }
    // Two would mean the routine looked before the commit and then added its own; zero would mean
    // the other station's row was lost.
    EXPECT_EQ(db::toInteger(key(chave).scalar(QString::fromLatin1(c.conta))), 1);
  }
}
