// The import of a note's items from quotes, topic quotes and an order's
// withdrawn parts: "Continuar..." of the import panel and Formagrade.
#include "pedidos_items_fixture.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/nature_record.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "support/business_rows.h"

namespace testpedidos {
namespace {

const QString Quote = QStringLiteral("0000124001");

class ImportaNota : public Itens {
 protected:
  void SetUp() override {
    Itens::SetUp();
    testsupport::installProgramTables({{"ORCAMENTOS", "XPRODUTOS ORC AVULSO"},
                                       {"ORCAMENTOS", "ORCAMENTOS ENVIADOS"},
                                       {"ORCAMENTOS", "observacoes no corpo"},
                                       {"ORCAMENTOS", "observacoes no rodape"},
                                       {"ORCAMENTOS", "EQUIPAMENTOS POR ORCAMENTO"},
                                       {"mestre3", "PECAS"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "VENDEDOR"},
                                       {"mestre1", "COMPONENTE DE SERVICO"}});
    clientecompleto(QStringLiteral("00001"));
    aliquota(QStringLiteral("SP"), 18.0);
    f->escreve(11, QStringLiteral("100"));
    f->estado.aliquotas.aliquotaicms = 18;
    for (int i = 0; i < 14; ++i)
      if (f->chnota.exists(i)) f->chnota[i]->setChecked(false);
    f->chnota[0]->setChecked(true);
  }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  void cabecalho(const QString& orcamento, const QString& condicoes = {}, double desconto = 0) {
    testsupport::umorcamento(orcamento, [&](sales::CabecalhoOrcamento& q) {
      q.condicoes = condicoes;
      q.desconto = desconto;
      q.pedido = QStringLiteral("PED-9");
    });
  }
  void linhadoorcamento(const QString& orcamento, const QString& servico, const QString& novo, double unitario,
                        double quantidade, const QString& descricao) {
    sales::GravacaoLinha g;
    g.linha.servico = servico;
    g.linha.cliente = orcamento.left(5);
    g.linha.descricao = descricao;
    g.linha.unitario = db::Money::fromDouble(unitario);
    g.linha.original = g.linha.unitario;
    g.linha.quantidade = quantidade;
    g.linha.novo = novo;
    g.linha.orcamento = orcamento;
    g.pedido = QStringLiteral("PED-9");  // a line's save rewrites its header's order number
    ASSERT_EQ(sales::gravalinha(bnc7(), g, QDateTime(QDate(2024, 3, 1), QTime(9, 0))), sales::ResultadoLinha::Gravada);
  }
  void peca(const QString& ordem, const QString& produto, const QVariant& quantidade, bool transferido, bool baixado) {
    bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO PECA], [NOME DA PEÇA], LOTE, QUANTIDADE, "
                                  "TRANSFERIDO, BAIXADO) VALUES (?, ?, ?, 'LT1', ?, ?, ?)"),
                   {ordem, produto, QStringLiteral("PECA ") + produto, quantidade, transferido, baixado});
  }
  void continuar() {
    f->escreve(0, Quote);
    f->CommandXPFree6_Click();
  }
  // The note's rows as "code description quantity unit-price".
  QStringList itens() {
    const db::RecordSet rs = bnc1().query(
        QStringLiteral("SELECT [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, [VALOR UNITÁRIO] FROM [MOVIMENTO VENDAS NOTAS] "
                       "ORDER BY id"));
    QStringList r;
    for (int i = 0; i < rs.count(); ++i)
      r << QStringLiteral("%1 %2 %3 %4")
               .arg(db::toText(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1)))
               .arg(db::toDouble(rs.valueAt(i, 2)))
               .arg(db::toDouble(rs.valueAt(i, 3)));
    return r;
  }
};

TEST_F(ImportaNota, AQuoteWithoutHeaderOrLinesIsTold) {
  h.dialogs().expectMessage(QStringLiteral("Orçamento não Localizado!!"));
  f->escreve(0, Quote);
  f->Formagrade(1);
  EXPECT_EQ(s.etapa, 0);
  EXPECT_EQ(f->estado.origemorcamento, 1);
  cabecalho(Quote);
  h.dialogs().expectMessage(QStringLiteral("Orçamento Não Localizado!"));
  f->Formagrade(1);
  EXPECT_TRUE(itens().isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ImportaNota, ContinuarImportsTheMergedLinesOfThePickedQuotesWithTheHeader) {
  const QString outro = QStringLiteral("0000124002");
  cabecalho(Quote, QStringLiteral("30/60/90"), 5);
  cabecalho(outro);
  linhadoorcamento(Quote, QStringLiteral("A100"), QStringLiteral("F"), 10, 1, QStringLiteral("TUBO"));
  linhadoorcamento(outro, QStringLiteral("A100"), QStringLiteral("F"), 20, 3, QStringLiteral("TUBO"));
  linhadoorcamento(Quote, QStringLiteral("A200"), QStringLiteral("B"), 7, 1, QStringLiteral("NOVO"));
  f->estado.orcamentosselecionados = {Quote, outro};
  f->escreve(40, QStringLiteral("7"));
  f->chnota[10]->setChecked(true);  // "Remover os Produtos Novos"
  continuar();
  EXPECT_EQ(itens(), QStringList{"A100 TUBO 4 17.5"});
  EXPECT_EQ(f->texto(2), QStringLiteral("00001"));
  EXPECT_EQ(f->texto(18), QStringLiteral("PED-9"));
  EXPECT_EQ(f->m[17]->text(), QStringLiteral("5"));
  EXPECT_EQ(f->texto(12) + u'/' + f->texto(7) + u'/' + f->texto(9) + u'/' + f->texto(40), QStringLiteral("30/60/90/7"));
  EXPECT_FALSE(f->panvisio->isVisible());
}

TEST_F(ImportaNota, EveryImportHonoursTheRemovalOfLinesEarlierNotesHold) {
  cabecalho(Quote);
  linhadoorcamento(Quote, QStringLiteral("1001"), QStringLiteral("C"), 10, 1, QStringLiteral("RECARGA"));
  linhadoorcamento(Quote, QStringLiteral("1002"), QStringLiteral("C"), 10, 1, QStringLiteral("TESTE"));
  bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS SERVICOS] ([CODIGO PEDIDO], [CODIGO DO PRODUTO], [DESCRIÇÃO]) "
                                "VALUES (?, '1001', 'RECARGA')"),
                 {Quote});
  f->chnota[5]->setChecked(true);
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    f->escreve(0, Quote);
    f->Formagrade(1);
    EXPECT_EQ(itens(), QStringList{"1002 TESTE 1 10"});
    EXPECT_TRUE(f->estado.gradeligada);
  }
}

TEST_F(ImportaNota, ACancelAtATwinQuestionEndsThatImportOnly) {
  cabecalho(Quote);
  for (const char* codigo : {"1001", "1002", "1003"})
    linhadoorcamento(Quote, QString::fromLatin1(codigo), QStringLiteral("C"), 10, 1, QStringLiteral("SERV"));
  f->escreve(0, Quote);
  f->Formagrade(1);
  ASSERT_EQ(itens().size(), 3);
  // The second import meets its twins: a Cancel at the first ends it.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Adicionar + Um?"), ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  f->Formagrade(1);
  EXPECT_EQ(itens().size(), 3);
  EXPECT_EQ(s.etapa, 3);
  EXPECT_EQ(f->respostaduplicado, 0);
  // A Cancel on the last row leaves its answer; the next import still adds its first row.
  bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS] WHERE [CODIGO DO PRODUTO] <> '1003'"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Adicionar + Um?"), ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  f->Formagrade(1);
  EXPECT_EQ(f->respostaduplicado, ui::vbCancel);
  bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
  f->Formagrade(1);
  EXPECT_EQ(itens().size(), 3);
}

TEST_F(ImportaNota, TheReplacedPartsOfTheOrderFollowTheQuotesLines) {
  cabecalho(Quote);
  linhadoorcamento(Quote, QStringLiteral("1001"), QStringLiteral("C"), 10, 1, QStringLiteral("RECARGA"));
  material(QStringLiteral("P0001"), {{QStringLiteral("VALOR UNITARIO"), 12.5}, {QStringLiteral("EMPENHO"), QStringLiteral("123")}});
  peca(Quote, QStringLiteral("P0001"), 0, false, true);
  peca(Quote + u'A', QStringLiteral("P0001"), 2, false, true);
  peca(Quote, QStringLiteral("P0001"), 5, true, true);   // transferred
  peca(Quote, QStringLiteral("P0001"), 7, false, false); // not written off
  f->chnota[7]->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Adicionar + Um?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  continuar();
  EXPECT_EQ(itens(), (QStringList{"1001 RECARGA 1 10", "P0001 PECA P0001 1 12.5", "P0001 PECA P0001 2 12.5"}));
}

TEST_F(ImportaNota, UnusedQuoteOnlyRecountsAndNamesTheSalesman) {
  f->chnota[0]->setChecked(false);
  f->escreve(4, QStringLiteral("00099"));
  continuar();
  EXPECT_TRUE(itens().isEmpty());
  EXPECT_EQ(f->l[4]->text(), QStringLiteral("Vendedor Não Cadastrado"));
  testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("JOAO"));
  f->escreve(4, QStringLiteral("00007"));
  continuar();
  EXPECT_EQ(f->l[4]->text(), QStringLiteral("JOAO"));
}

}  // namespace
}  // namespace testpedidos
