// The note's totals from its working items: the goods sums, the service
// groups with their ISS, the service invoice's description, the note total
// with its retentions, and the instalment count; then the item routine's
// totals phase on the note form.

#include "fiscal/totais_nota.h"

#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "pedidos_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/shared_record_sets.h"

namespace testpedidos {
namespace {

using db::Money;
using fiscal::EntradaTotais;
using fiscal::GrupoServico;
using fiscal::SomaMercadorias;

Money r(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

class Totais : public Nota {
 protected:
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  db::SqlCondition filtro() { return fiscal::filtroempresa(common::empresa()); }

  // A working row of the note with the columns given, of the company in hand.
  void item(const QString& numero, int tipo, bool servico, const QVariantMap& colunas,
            const QString& cnpj = QStringLiteral("11.111.111/0001-11")) {
    QVariantMap c = colunas;
    c.insert(QStringLiteral("NUMERO NOTA"), numero);
    c.insert(QStringLiteral("TIPO"), tipo);
    c.insert(QStringLiteral("servico"), servico);
    c.insert(QStringLiteral("cnpj"), cnpj);
    QStringList nomes, marcas;
    QVariantList valores;
    for (auto it = c.begin(); it != c.end(); ++it) {
      nomes << u'[' + it.key() + u']';
      marcas << QStringLiteral("?");
      valores << it.value();
    }
    bnc1().execute(
        QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] (%1) VALUES (%2)").arg(nomes.join(u','), marcas.join(u',')),
        valores);
  }
  // A goods line of note 100: quantity, unit price and IPI amount.
  void mercadoria(double quantidade, double preco, double ipi, int tipo = 3) {
    item(QStringLiteral("100"), tipo, false,
         {{QStringLiteral("QUANTIDADE"), quantidade},
          {QStringLiteral("VALOR UNITÁRIO"), preco},
          {QStringLiteral("valoripi"), ipi},
          {QStringLiteral("alicipi"), ipi / (quantidade * preco) * 100},
          {QStringLiteral("bcipi"), quantidade * preco}});
  }
  void servico(const QString& descricao, double quantidade, double preco, const QVariant& imposto, const QVariant& percentual,
               const QVariant& desconto = 0.0, int tipo = 3) {
    item(QStringLiteral("100"), tipo, true,
         {{QStringLiteral("DESCRIÇÃO"), descricao},
          {QStringLiteral("QUANTIDADE"), quantidade},
          {QStringLiteral("VALOR UNITÁRIO"), preco},
          {QStringLiteral("total"), quantidade * preco},
          {QStringLiteral("IMPOSTO"), imposto},
          {QStringLiteral("PERCENTUAL"), percentual},
          {QStringLiteral("DESCONTO"), desconto}});
  }

  // The client of the note in rsclientes, in the state given.
  void cliente(const QString& uf) {
    if (bnc()
            .query(QStringLiteral("SELECT 1 FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
                   {QStringLiteral("C") + uf})
            .count() == 0)
      clientecompleto(QStringLiteral("C") + uf, uf);
    registers::abrecliente(db::sharedRecordSet(QStringLiteral("rsclientes")), bnc(), QStringLiteral("C") + uf);
  }
  // A recount of note 100 on the form, every box "0" but those given.
  void reconta(std::initializer_list<std::pair<int, const char*>> caixas = {}) {
    f->escreve(11, QStringLiteral("100"));
    for (const auto& [i, v] : caixas) f->m[i]->setText(QString::fromUtf8(v));
    f->chamadas.clear();
    s.etapa = 2;
    f->Rtimer();
  }
  QString mt(int i) { return f->m[i]->text(); }
  void lucroreal(double valor) {
    common::SystemSettings& c = common::configuracoes();
    c.lucroreal = -1;
    c.configuracao[31] = valor;
    c.configuracao[39] = 0.65;
    c.configuracao[40] = 3.0;
    c.configuracao[41] = 1.0;
    c.configuracao[56] = 1.5;
  }
  void SetUp() override {
    Nota::SetUp();
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
  }
};

// --- The sums ---------------------------------------------------------------------------

TEST_F(Totais, TheGoodsSumTheNotesOwnGoodsLinesAndTheirIpiAmounts) {
  common::empresa().numeroempresas = 2;
  // 10 % on 100 and 5 % on 200: the IPI is 20, whatever the rates.
  mercadoria(1, 100, 10);
  mercadoria(2, 100, 10);
  item(QStringLiteral("100"), 3, false,
       {{QStringLiteral("QUANTIDADE"), 1.0},
        {QStringLiteral("VALOR UNITÁRIO"), 0.0},
        {QStringLiteral("bcicm"), 300.004},
        {QStringLiteral("valoricms"), 54.0},
        {QStringLiteral("vdesconto"), 5.0},
        {QStringLiteral("vBCUFDest"), 300.0},
        {QStringLiteral("pICMSUFDest"), 18.0},
        {QStringLiteral("bcicmsst"), 50.0},
        {QStringLiteral("valoricmsst"), 3.0}});
  item(QStringLiteral("100"), 3, false, {{QStringLiteral("pICMSUFDest"), 12.0}});
  // Not of the note: a service, another mode, another company, another number.
  servico(QStringLiteral("INSPECAO"), 1, 1000, 5.0, 100.0);
  mercadoria(1, 1000, 100, 1);
  item(QStringLiteral("100"), 3, false, {{QStringLiteral("QUANTIDADE"), 1.0}, {QStringLiteral("VALOR UNITÁRIO"), 1000.0}},
       QStringLiteral("22.222.222/0001-22"));
  item(QStringLiteral("101"), 3, false, {{QStringLiteral("QUANTIDADE"), 1.0}, {QStringLiteral("VALOR UNITÁRIO"), 1000.0}});

  const SomaMercadorias m = fiscal::somamercadorias(bnc1(), QStringLiteral("100"), 3, filtro());
  EXPECT_EQ(m.valoripi, r("20"));
  EXPECT_EQ(m.subtotal, r("300"));
  EXPECT_EQ(m.bcicm, r("300.004"));
  EXPECT_EQ(m.icms, r("54"));
  EXPECT_EQ(m.desconto, r("5"));
  EXPECT_EQ(m.vbcufdest, r("300"));
  EXPECT_EQ(m.picmsufdest, 18.0);
  EXPECT_EQ(m.bcicmsst, r("50"));
  EXPECT_EQ(m.valoricmsst, r("3"));

  // A note without goods lines has no value at all.
  const SomaMercadorias vazia = fiscal::somamercadorias(bnc1(), QStringLiteral("102"), 3, filtro());
  EXPECT_FALSE(vazia.subtotal || vazia.icms || vazia.bcicm || vazia.valoripi || vazia.picmsufdest || vazia.desconto);
}

TEST_F(Totais, TheServicesGroupByShareAndDiscountWithTheirIss) {
  // One group: 200 at the mean of 5 % and 3 %.
  servico(QStringLiteral("A"), 1, 100, 5.0, 100.0);
  servico(QStringLiteral("B"), 1, 100, 3.0, 100.0);
  // Half taxable, its own discount: 100 at 5 % of 50 %.
  servico(QStringLiteral("C"), 2, 50, 5.0, 50.0, 10.0);
  // No share: no ISS, its value still counts.
  servico(QStringLiteral("D"), 1, 40, 5.0, QVariant());
  mercadoria(1, 999, 0);

  const std::vector<GrupoServico> g = fiscal::gruposservicos(bnc1(), QStringLiteral("100"), 3, filtro());
  ASSERT_EQ(g.size(), 3u);
  EXPECT_FALSE(g[0].iss);
  EXPECT_EQ(g[0].subtotal, r("40"));
  EXPECT_EQ(g[1].iss, r("2.5"));
  EXPECT_EQ(g[1].subtotal, r("100"));
  EXPECT_EQ(g[1].desconto, 10.0);
  EXPECT_EQ(g[2].iss, r("8"));
  EXPECT_EQ(g[2].subtotal, r("200"));
  EXPECT_EQ(g[2].desconto, 0.0);
}

TEST_F(Totais, TheServiceDescriptionNamesEachLine) {
  using L = fiscal::LinhaServico;
  const struct {
    const char* nome;
    std::vector<L> linhas;
    bool comvalores;
    QString texto;
  } casos[] = {
      {"two lines",
       {L{u"INSPEÇÃO"_qs, 2, r("10"), r("20")}, L{u"RECARGA"_qs, 10, r("5"), r("50")}},
       false,
       u"002 INSPECAO\r\n010 RECARGA"_qs},
      {"a large quantity", {L{u"TESTE"_qs, 1500, r("1"), r("1500")}}, false, u"1500 TESTE"_qs},
      {"with values, the last as stored",
       {L{u"INSPEÇÃO"_qs, 1, r("1234.5"), r("1234.5")}},
       true,
       u"001 INSPEÇÃO R$ 1.234,50 -  R$ 1.234,50"_qs},
      {"no lines", {}, false, QString()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(fiscal::descricaodosservicos(c.linhas, c.comvalores), c.texto);
  }
  servico(QStringLiteral("A"), 2, 10, 5.0, 100.0);
  servico(QStringLiteral("B"), 10, 5, 5.0, 100.0);
  const std::vector<L> lidas = fiscal::linhasdeservico(bnc1(), QStringLiteral("100"), 3, filtro());
  EXPECT_EQ(fiscal::descricaodosservicos(lidas, false), QStringLiteral("002 A\r\n010 B"));
}

// --- The totals ---------------------------------------------------------------------------

TEST_F(Totais, TheNoteTotalFollowsTheDocumentAndItsPurpose) {
  SomaMercadorias m;
  m.subtotal = r("300");
  m.valoripi = r("20");
  m.valoricmsst = r("3");
  m.desconto = r("5");
  const std::vector<GrupoServico> servicos{{r("5"), 0.0, r("100")}};
  const auto entrada = [](auto ajuste) {
    EntradaTotais e;
    e.tiponota = 3;
    e.frete = r("10");
    e.seguro = r("2");
    e.outras = r("1");
    e.produtos = r("77");
    e.descontoprodutos = r("9");
    ajuste(e);
    return e;
  };
  const struct {
    const char* nome;
    EntradaTotais e;
    SomaMercadorias m;
    const char* total;
    const char* produtos;
    const char* desconto;
  } casos[] = {
      {"normal", entrada([](EntradaTotais&) {}), m, "431", "300", "5"},
      {"retained iss", entrada([](EntradaTotais& e) { e.issretido = true; }), m, "426", "300", "5"},
      {"return leaves other costs out", entrada([](EntradaTotais& e) { e.devolucao = true; }), m, "430", "300", "5"},
      {"complementary: its services, its typed products", entrada([](EntradaTotais& e) { e.complementar = true; }), m, "100",
       "77", "5"},
      {"no goods discount keeps the typed one", entrada([](EntradaTotais&) {}),
       SomaMercadorias{{}, {}, {}, {}, {}, {}, {}, {}, r("300")}, "404", "300", "9"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const fiscal::TotaisNota t = fiscal::calculatotais(c.m, servicos, c.e);
    EXPECT_EQ(t.total, r(c.total));
    EXPECT_EQ(t.produtos, r(c.produtos));
    EXPECT_EQ(t.descontoprodutos, r(c.desconto));
    EXPECT_EQ(t.servicos, r("100"));
    if (c.e.complementar) {
      EXPECT_EQ(t.ipi, Money());
    }
  }
}

TEST_F(Totais, TheIssAndTheRetainedIss) {
  const auto grupos = [](std::initializer_list<std::optional<Money>> iss) {
    std::vector<GrupoServico> g;
    for (const auto& i : iss) g.push_back({i, std::nullopt, r("100")});
    return g;
  };
  const struct {
    const char* nome;
    std::vector<GrupoServico> g;
    bool retido, zerar, pf;
    double limite;
    const char* iss;
    const char* issretido;
  } casos[] = {
      {"not retained keeps its decimals", grupos({r("12.3456"), r("1")}), false, false, false, 0, "13.3456", "0"},
      {"retained", grupos({r("2"), r("3")}), true, false, false, 0, "0", "5"},
      {"a null group restarts the retained iss", grupos({r("2"), std::nullopt, r("1.5")}), true, false, false, 0, "0", "1.5"},
      {"retained 12,344 to the cent", grupos({r("12.344")}), true, false, false, 0, "0", "12.34"},
      {"retained 12,345 to the cent", grupos({r("12.345")}), true, false, false, 0, "0", "12.35"},
      {"below the limit", grupos({r("99.99")}), true, false, false, 100, "0", "0"},
      {"at the limit", grupos({r("100")}), true, false, false, 100, "0", "100"},
      {"zerar", grupos({r("7")}), false, true, false, 0, "0", "0"},
      {"zerar retained", grupos({r("7")}), true, true, false, 0, "0", "0"},
      {"natural person: no iss", grupos({r("7")}), false, false, true, 0, "0", "0"},
      {"natural person: the retained one stays", grupos({r("7")}), true, false, true, 0, "0", "7"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EntradaTotais e;
    e.tiponota = 3;
    e.issretido = c.retido;
    e.zerar = c.zerar;
    e.semisspf = c.pf;
    e.limiteretencao = c.limite;
    const fiscal::TotaisNota t = fiscal::calculatotais({}, c.g, e);
    EXPECT_EQ(t.iss, r(c.iss));
    EXPECT_EQ(t.issretido, r(c.issretido));
    EXPECT_EQ(t.total, r("100") * qint64(c.g.size()) - t.issretido);
  }
}

TEST_F(Totais, AServiceInvoicesRetentionsAreTakenOnItsTotalBeforeThem) {
  EntradaTotais e;
  e.tiponota = 4;
  e.descontonegociado = 10;
  e.deducoes = r("5");
  e.inss = r("3");
  e.calcularetencoes = true;
  e.aliquotasretencao = {0.65, 3, 1, 1.5};
  const std::vector<GrupoServico> g{{r("10"), 7.0, r("200")}};
  const fiscal::TotaisNota t = fiscal::calculatotais({}, g, e);
  // 200 less 20 unconditional, 5 deductions and 3 INSS; its discounts are no services discount.
  EXPECT_EQ(t.descontoincondicional, r("20"));
  EXPECT_EQ(t.descontoservicos, Money());
  EXPECT_EQ(t.baseretencao, r("172"));
  EXPECT_EQ(t.retencoes, (std::array<Money, 4>{r("1.12"), r("5.16"), r("1.72"), r("2.58")}));
  EXPECT_EQ(t.total, r("161.42"));
  // A second run, the retentions now in their boxes, gives the same figures.
  e.retencoes = t.retencoes;
  const fiscal::TotaisNota outra = fiscal::calculatotais({}, g, e);
  EXPECT_EQ(outra.retencoes, t.retencoes);
  EXPECT_EQ(outra.total, t.total);
  // Not computed: the boxes' retentions are subtracted as they stand.
  e.calcularetencoes = false;
  e.retencoes = {r("1"), r("1"), r("1"), r("1")};
  EXPECT_EQ(fiscal::calculatotais({}, g, e).total, r("168"));
  // No services: the unconditional discount stays as held.
  e.descontoincondicional = r("4");
  EXPECT_EQ(fiscal::calculatotais({}, {}, e).descontoincondicional, r("4"));
}

TEST_F(Totais, TheTermsCountTheInstalments) {
  const struct {
    std::array<QString, 9> prazos;
    int parcelas;
  } casos[] = {
      {{}, 1},
      {{"30", "60"}, 3},
      {{"30", "", "60"}, 3},
      {{"0", "-5", "abc", " "}, 1},
      {{"30 dias", "0.5", "1,5"}, 4},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 10},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.prazos[0].toStdString());
    EXPECT_EQ(fiscal::contaparcelas(c.prazos), c.parcelas);
  }
}

// --- The item routine's totals phase -----------------------------------------------------

TEST_F(Totais, ARecountFillsTheTotalBoxesAndHandsTheTotalToTheInstalments) {
  cliente(QStringLiteral("SP"));
  mercadoria(1, 100, 10);
  mercadoria(2, 100, 10);
  item(QStringLiteral("100"), 3, false, {{QStringLiteral("vdesconto"), 5.0}, {QStringLiteral("valoricmsst"), 3.0}});
  servico(QStringLiteral("A"), 1, 100, 5.0, 100.0);
  f->escreve(7, QStringLiteral("30"));
  f->escreve(9, QStringLiteral("60"));
  f->escreve(10, QStringLiteral("00001"));
  f->escreve(19, QStringLiteral("TUBO"));
  f->escreve(23, QStringLiteral("MARCA"));
  reconta({{11, "10"}, {16, "50"}, {6, "2"}, {18, "7"}, {32, "100"}});
  EXPECT_EQ(s.etapa, 0);
  EXPECT_EQ(f->chamadas, (QStringList{"Rtimer 2", "totalnotaimportacao", "totalnotaimportacao"}));
  EXPECT_EQ(f->numeroitem, 3);
  // 300 less 5, 100 of services, IPI 20, freight 10, ICMS-ST 3.
  const std::pair<int, const char*> caixas[] = {{5, "300"}, {24, "5"}, {14, "20"}, {3, "3"},    {10, "100"},
                                                {9, "5"},   {45, "0"}, {25, "0"},  {29, "428"}};
  for (const auto& [i, v] : caixas) EXPECT_EQ(mt(i), QString::fromLatin1(v)) << "m(" << i << ")";
  // The three instalments of the terms get their shares, a fourth none.
  for (int i : {18, 19, 21}) EXPECT_NE(mt(i), QStringLiteral("0")) << "m(" << i << ")";
  EXPECT_EQ(mt(23), QStringLiteral("0"));
  EXPECT_EQ(f->l1->text(), QStringLiteral("R$ 428,00"));
  EXPECT_EQ(f->Label9->text(), f->l1->text());
  EXPECT_EQ(s.opcaoform, QStringLiteral("428"));
  EXPECT_EQ(f->valortemp, r("428"));
  // The item line is cleared, the volumes' brand kept.
  for (int i : {16, 6, 32}) EXPECT_EQ(mt(i), QStringLiteral("0"));
  EXPECT_EQ(f->texto(10), QString());
  EXPECT_EQ(f->texto(19), QString());
  EXPECT_EQ(f->texto(23), QStringLiteral("MARCA"));
  EXPECT_EQ(f->Movimentos->recordset().count(), 4);

  // With etapa 0 only the closing runs: no total changes.
  f->chamadas.clear();
  f->m[29]->setText(QStringLiteral("1"));
  f->Rtimer();
  EXPECT_EQ(f->chamadas, (QStringList{"Rtimer 0", "totalnotaimportacao"}));
  EXPECT_EQ(mt(29), QStringLiteral("1"));
}

TEST_F(Totais, AComplementaryNfeKeepsItsTypedProductsAndTotalsItsServices) {
  cliente(QStringLiteral("SP"));
  mercadoria(1, 100, 10);
  servico(QStringLiteral("A"), 1, 40, 5.0, 100.0);
  f->Combo7->setCurrentIndex(f->Combo7->findText(fiscal::NotaComplementar));
  ASSERT_EQ(f->Combo7->currentText(), fiscal::NotaComplementar);
  reconta({{5, "77"}, {14, "9"}, {11, "10"}});
  EXPECT_EQ(mt(5), QStringLiteral("77"));
  EXPECT_EQ(mt(14), QStringLiteral("0"));
  EXPECT_EQ(mt(29), QStringLiteral("40"));
}

TEST_F(Totais, AnImportNoteAtHomeBearsNoRetentionsNorTheItemsDiscount) {
  const int caixas[] = {26, 27, 28, 30, 31};
  const struct {
    const char* uf;
    bool importacao;
    const char* depois;
  } casos[] = {{"EX", true, "5"}, {"SP", true, "0"}, {"SP", false, "5"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.uf) + (c.importacao ? " import" : ""));
    cliente(QString::fromLatin1(c.uf));
    f->Check4->setChecked(c.importacao);
    for (int i : caixas) f->m[i]->setText(QStringLiteral("5"));
    reconta();
    for (int i : caixas) EXPECT_EQ(mt(i), QString::fromLatin1(c.depois)) << "m(" << i << ")";
  }
}

TEST_F(Totais, FederalRetentionsOnlyForElectronicDocumentsOfARealProfitCompany) {
  const struct {
    int modo;
    const char* uf;
    double valor;  // configuracao 31
    bool retem;
  } casos[] = {{3, "SP", 1000, true},  {5, "SP", 1000, true},  {4, "SP", 1000, true}, {1, "SP", 1000, false},
               {2, "SP", 1000, false}, {3, "EX", 1000, false}, {3, "SP", 0, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.modo) + " " + c.uf + " " + std::to_string(c.valor));
    f->close();
    abre(c.modo);
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    servico(QStringLiteral("A"), 1, 1000, 0.0, 100.0, 0.0, c.modo);
    cliente(QString::fromLatin1(c.uf));
    lucroreal(c.valor);
    for (int i : {26, 58}) f->m[i]->setText(QStringLiteral("9"));
    reconta();
    EXPECT_EQ(mt(26), c.retem ? QStringLiteral("6,50") : QStringLiteral("9"));
    EXPECT_EQ(mt(58), mt(26));
    if (c.retem) {
      EXPECT_EQ(mt(30), QStringLiteral("15,00"));
    }
    // A service invoice's total is less its retentions, taken on the total before them.
    if (c.modo == 4) {
      EXPECT_EQ(mt(29), QStringLiteral("938,5"));
      EXPECT_EQ(mt(63), mt(29));
      EXPECT_EQ(mt(57), QStringLiteral("1000"));
      reconta();
      EXPECT_EQ(mt(29), QStringLiteral("938,5"));
    }
  }
}

TEST_F(Totais, AServiceInvoiceDescribesItsLinesUnlessItsLayoutIsDsf) {
  f->close();
  abre(4);
  for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
  servico(QStringLiteral("INSPEÇÃO"), 2, 10, 5.0, 100.0, 0.0, 4);
  servico(QStringLiteral("RECARGA"), 10, 5, 5.0, 100.0, 0.0, 4);
  f->escreve(49, QStringLiteral("ANTES"));
  f->chnota[13]->setChecked(false);
  reconta({{7, "18"}, {36, "4"}});
  // The box shows the entries on lines of their own.
  EXPECT_EQ(f->texto(49), QStringLiteral("002 INSPECAO\n010 RECARGA"));
  // The closing clears the item line's goods taxes on a service invoice.
  EXPECT_EQ(mt(7), QStringLiteral("0"));
  EXPECT_EQ(mt(36), QStringLiteral("0"));
  EXPECT_EQ(f->chamadas, QStringList{"Rtimer 2"});

  common::empresa().provedornfse = 1;
  f->escreve(49, QStringLiteral("ANTES"));
  reconta();
  EXPECT_EQ(f->texto(49), QStringLiteral("ANTES"));
}

}  // namespace
}  // namespace testpedidos
