// The note's totals from its working items: the goods sums, the service
// groups with their ISS, the service invoice's description, the note total
// with its retentions, and the instalment count; then the item routine's
// totals phase on the note form.

#include "fiscal/totais_nota.h"

#include "fiscal/item_row_record.h"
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
    iniciadas.clear();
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
  // Nor a line of no kind, neither goods nor service.
  item(QStringLiteral("100"), 3, false, {{QStringLiteral("QUANTIDADE"), 1.0}, {QStringLiteral("VALOR UNITÁRIO"), 1000.0}});
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET servico = NULL WHERE id = (SELECT MAX(id) FROM [MOVIMENTO VENDAS NOTAS])"));

  // Read by their own query, or summed from the grid's rows of the note.
  db::DataControl grade;
  fiscal::itensdanota(grade, QStringLiteral("100"), 3);
  for (const SomaMercadorias& m : {fiscal::somamercadorias(bnc1(), QStringLiteral("100"), 3, filtro()),
                                   fiscal::somamercadorias(grade.recordset())}) {
    EXPECT_EQ(m.valoripi, r("20"));
    EXPECT_EQ(m.subtotal, r("300"));
    EXPECT_EQ(m.bcicm, r("300.004"));
    EXPECT_EQ(m.icms, r("54"));
    EXPECT_EQ(m.desconto, r("5"));
    EXPECT_EQ(m.vbcufdest, r("300"));
    EXPECT_EQ(m.picmsufdest, 18.0);
    EXPECT_EQ(m.bcicmsst, r("50"));
    EXPECT_EQ(m.valoricmsst, r("3"));
  }

  // A note without goods lines has no value at all.
  fiscal::itensdanota(grade, QStringLiteral("102"), 3);
  for (const SomaMercadorias& vazia : {fiscal::somamercadorias(bnc1(), QStringLiteral("102"), 3, filtro()),
                                       fiscal::somamercadorias(grade.recordset())})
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
  // Neither another mode's service nor one of no kind.
  servico(QStringLiteral("E"), 1, 100, 5.0, 100.0, 0.0, 1);
  servico(QStringLiteral("F"), 1, 100, 5.0, 100.0);
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET servico = NULL WHERE id = (SELECT MAX(id) FROM [MOVIMENTO VENDAS NOTAS])"));

  db::DataControl grade;
  fiscal::itensdanota(grade, QStringLiteral("100"), 3);
  for (const std::vector<GrupoServico>& g :
       {fiscal::gruposservicos(bnc1(), QStringLiteral("100"), 3, filtro()), fiscal::gruposservicos(grade.recordset())}) {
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
      {"complementary: its services, its typed products", entrada([](EntradaTotais& e) { e.complementar = true; }), m, "100",
       "77", "5"},
      {"no goods discount keeps the typed one", entrada([](EntradaTotais&) {}),
       SomaMercadorias{{}, {}, {}, {}, {}, {}, {}, {}, r("300"), {}}, "404", "300", "9"},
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
  EXPECT_EQ(iniciadas, (QStringList{"Rtimer 2", "totalnotaimportacao", "totalnotaimportacao"}));
  EXPECT_EQ(f->numeroitem, 3);
  // 300 less 5, 100 of services, IPI 20, freight 10, ICMS-ST 3.
  const std::pair<int, const char*> caixas[] = {{5, "300,00"}, {24, "5,00"},  {14, "20,00"}, {3, "3,00"},
                                                {10, "100,00"}, {9, "5,00"},   {45, "0,00"},  {25, "0,00"},
                                                {29, "428,00"}};
  for (const auto& [i, v] : caixas) EXPECT_EQ(mt(i), QString::fromLatin1(v)) << "m(" << i << ")";
  // The three instalments of the terms get their shares, a fourth none.
  for (int i : {18, 19, 21}) EXPECT_NE(mt(i), QStringLiteral("0,00")) << "m(" << i << ")";
  EXPECT_EQ(mt(23), QStringLiteral("0,00"));
  EXPECT_EQ(f->l1->text(), QStringLiteral("R$ 428,00"));
  EXPECT_EQ(f->Label9->text(), f->l1->text());
  EXPECT_EQ(s.opcaoform, QStringLiteral("428"));
  EXPECT_EQ(f->valortemp, r("428"));
  // The item line is cleared, its amounts to a zero as amounts show, its
  // quantity and rates to 0; the volumes' brand kept.
  for (int i : {16, 66, 32, 33, 37, 39, 65, 35, 36}) EXPECT_EQ(mt(i), QStringLiteral("0,00")) << "m(" << i << ")";
  for (int i : {6, 38, 64, 34}) EXPECT_EQ(mt(i), QStringLiteral("0")) << "m(" << i << ")";
  EXPECT_EQ(f->texto(10), QString());
  EXPECT_EQ(f->texto(19), QString());
  EXPECT_EQ(f->texto(23), QStringLiteral("MARCA"));
  EXPECT_EQ(f->Movimentos->recordset().count(), 4);

  // With etapa 0 only the closing runs: no total changes.
  iniciadas.clear();
  f->m[29]->setText(QStringLiteral("1"));
  f->Rtimer();
  EXPECT_EQ(iniciadas, (QStringList{"Rtimer 0", "totalnotaimportacao"}));
  EXPECT_EQ(mt(29), QStringLiteral("1,00"));
}

TEST_F(Totais, AComplementaryNfeKeepsItsTypedProductsAndTotalsItsServices) {
  cliente(QStringLiteral("SP"));
  mercadoria(1, 100, 10);
  servico(QStringLiteral("A"), 1, 40, 5.0, 100.0);
  f->Combo7->setCurrentIndex(f->Combo7->findText(fiscal::NotaComplementar));
  ASSERT_EQ(f->Combo7->currentText(), fiscal::NotaComplementar);
  reconta({{5, "77"}, {14, "9"}, {11, "10"}});
  EXPECT_EQ(mt(5), QStringLiteral("77,00"));
  EXPECT_EQ(mt(14), QStringLiteral("0,00"));
  EXPECT_EQ(mt(29), QStringLiteral("40,00"));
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
    // The retentions' zero as amounts show it, the item's discount rate's as a rate's.
    for (int i : caixas) {
      const QString depois = QString::fromLatin1(c.depois);
      EXPECT_EQ(mt(i), depois == "0"               ? fiscal::zerodacaixa(i)
                       : fiscal::caixadequantia(i) ? depois + QStringLiteral(",00")
                                                   : depois)
          << "m(" << i << ")";
    }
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
    EXPECT_EQ(mt(26), c.retem ? QStringLiteral("6,50") : QStringLiteral("9,00"));
    EXPECT_EQ(mt(58), mt(26));
    if (c.retem) {
      EXPECT_EQ(mt(30), QStringLiteral("15,00"));
    }
    // A service invoice's total is less its retentions, taken on the total before them.
    if (c.modo == 4) {
      EXPECT_EQ(mt(29), QStringLiteral("938,50"));
      EXPECT_EQ(mt(63), mt(29));
      EXPECT_EQ(mt(57), QStringLiteral("1.000,00"));
      reconta();
      EXPECT_EQ(mt(29), QStringLiteral("938,50"));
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
  EXPECT_EQ(mt(36), QStringLiteral("0,00"));
  EXPECT_EQ(iniciadas, QStringList{"Rtimer 2"});

  common::empresa().provedornfse = 1;
  f->escreve(49, QStringLiteral("ANTES"));
  reconta();
  EXPECT_EQ(f->texto(49), QStringLiteral("ANTES"));
}

// --- The recalculation --------------------------------------------------------------------

// A goods line of note 100 with its ICMS rate and taxable share, of the company given.
struct Mercadoria {
  double quantidade, preco;
  QVariant imposto, percentual;
  const char* cnpj = "11.111.111/0001-11";
};

TEST_F(Totais, TheCostsSpreadOverTheGoodsLinesByQuantity) {
  common::empresa().numeroempresas = 2;
  const auto custos = [](const char* frete, const char* seguro, const char* outras, auto ajuste) {
    fiscal::EntradaRateio e;
    e.frete = r(frete);
    e.seguro = r(seguro);
    e.outras = r(outras);
    ajuste(e);
    return e;
  };
  const auto nada = [](fiscal::EntradaRateio&) {};
  const struct {
    const char* nome;
    std::vector<Mercadoria> linhas;
    fiscal::EntradaRateio e;
    QStringList depois;  // per line: freight, insurance, other costs, ICMS base, ICMS
  } casos[] = {
      {"quantities 1 and 2, freight 10",
       {{1, 100, 18.0, 100.0}, {2, 100, 18.0, 100.0}},
       custos("10", "0", "0", nada),
       {"3,33 0 0 103,33 18,6", "6,67 0 0 206,67 37,2"}},
      // The shares add up to the amounts: the cent left goes to the first
      // of equals, as the NF-e sends it.
      {"10 over three lines of one",
       {{1, 100, 18.0, 100.0}, {1, 100, 18.0, 100.0}, {1, 100, 18.0, 100.0}},
       custos("10", "10", "10", nada),
       {"3,34 3,34 3,34 110,02 19,8", "3,33 3,33 3,33 109,99 19,8", "3,33 3,33 3,33 109,99 19,8"}},
      {"0,01 over three lines goes to the first",
       {{1, 10, 18.0, 100.0}, {1, 10, 18.0, 100.0}, {1, 10, 18.0, 100.0}},
       custos("0.01", "0", "0", nada),
       {"0,01 0 0 10,01 1,8", "0 0 0 10 1,8", "0 0 0 10 1,8"}},
      {"0,25 over two", {{1, 10, 0.0, 100.0}, {1, 10, 0.0, 100.0}}, custos("0.25", "0", "0", nada),
       {"0,13 0 0 0 0", "0,12 0 0 0 0"}},
      {"0,75 over two", {{1, 10, 0.0, 100.0}, {1, 10, 0.0, 100.0}}, custos("0", "0.75", "0", nada),
       {"0 0,38 0 0 0", "0 0,37 0 0 0"}},
      // Each ICMS is its base by its rate rounded once: 103,33 at 17 % is 17,5661.
      {"the ICMS of the base rounded once", {{1, 100, 17.0, 100.0}, {2, 100, 17.0, 100.0}}, custos("10", "0", "0", nada),
       {"3,33 0 0 103,33 17,57", "6,67 0 0 206,67 35,13"}},
      {"each line its own share, null 100", {{1, 100, 10.0, 100.0}, {1, 100, 10.0, 50.0}, {1, 100, 10.0, QVariant()}},
       custos("0", "0", "0", nada), {"0 0 0 100 10", "0 0 0 50 5", "0 0 0 100 10"}},
      // Freight and insurance below zero are not shared, other costs are.
      {"negative freight is not shared", {{1, 100, 10.0, 100.0}}, custos("-10", "-1", "0", nada), {"0 0 0 100 10"}},
      {"negative other costs leave no base", {{1, 100, 10.0, 100.0}}, custos("0", "0", "-10", nada), {"0 0 -10 0 0"}},
      {"no quantity: the last line takes the whole", {{0, 100, 18.0, 100.0}, {0, 100, 18.0, 100.0}},
       custos("10", "0", "0", nada), {"0 0 0 0 0", "10 0 0 10 1,8"}},
      {"a complementary NF-e: the whole amounts on every line",
       {{1, 100, 18.0, 100.0}, {2, 100, 18.0, 100.0}},
       custos("10", "2", "1",
              [](fiscal::EntradaRateio& e) {
                e.complementar = true;
                e.bcicm = r("500");
                e.icms = r("90.005");
              }),
       {"10 2 1 500 90", "10 2 1 500 90"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    for (const Mercadoria& l : c.linhas)
      item(QStringLiteral("100"), 3, false,
           {{QStringLiteral("QUANTIDADE"), l.quantidade},
            {QStringLiteral("VALOR UNITÁRIO"), l.preco},
            {QStringLiteral("IMPOSTO"), l.imposto},
            {QStringLiteral("PERCENTUAL"), l.percentual}});
    // Neither a service line nor another company's goods line is touched.
    servico(QStringLiteral("A"), 1, 100, 5.0, 100.0);
    item(QStringLiteral("100"), 3, false, {{QStringLiteral("QUANTIDADE"), 5.0}, {QStringLiteral("IMPOSTO"), 18.0}},
         QStringLiteral("22.222.222/0001-22"));
    EXPECT_EQ(fiscal::rateiadespesas(bnc1(), QStringLiteral("100"), 3, filtro(), c.e), int(c.linhas.size()));
    const db::RecordSet rs = bnc1().query(
        QStringLiteral("SELECT vfrete, vseguro, vOutro, bcicm, valoricms, servico, cnpj FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
    QStringList depois;
    for (int i = 0; i < rs.count(); ++i) {
      if (db::toFlag(rs.valueAt(i, 5)) || db::toText(rs.valueAt(i, 6)) != QLatin1String("11.111.111/0001-11")) {
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(db::isNull(rs.valueAt(i, k))) << i;
        continue;
      }
      QStringList v;
      for (int k = 0; k < 5; ++k) v << fiscal::textosimples(db::toMoney(rs.valueAt(i, k)));
      depois << v.join(u' ');
    }
    EXPECT_EQ(depois, c.depois);
  }
}

// A spread over lines that already hold its figures writes none of them; a
// line one of whose figures differs, a null among them, is written again.
TEST_F(Totais, TheSpreadWritesOnlyTheLinesWhoseFiguresDiffer) {
  for (int i = 0; i < 3; ++i)
    item(QStringLiteral("100"), 3, false,
         {{QStringLiteral("QUANTIDADE"), 1.0}, {QStringLiteral("VALOR UNITÁRIO"), 100.0}, {QStringLiteral("IMPOSTO"), 18.0}});
  fiscal::EntradaRateio e;
  e.frete = r("10");
  const auto figuras = [this] {
    const db::RecordSet rs = bnc1().query(QStringLiteral(
        "SELECT vfrete, vseguro, vOutro, bcicm, valoricms, [bcicm ibscbs] FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
    QStringList r;
    for (int i = 0; i < rs.count(); ++i)
      for (int k = 0; k < 6; ++k) r << (db::isNull(rs.valueAt(i, k)) ? QStringLiteral("null") : fiscal::textosimples(db::toMoney(rs.valueAt(i, k))));
    return r.join(u' ');
  };
  db::Database& d = bnc1().database();
  QStringList escritas;
  d.watchStatements([&](const QString& sql, const db::Params&) {
    if (sql.startsWith(QLatin1String("UPDATE"))) escritas << sql;
  });
  const auto espalha = [&] {
    escritas.clear();
    EXPECT_EQ(fiscal::rateiadespesas(bnc1(), QStringLiteral("100"), 3, filtro(), e), 3);
    return escritas.size();
  };
  EXPECT_EQ(espalha(), 3);
  const QString antes = figuras();
  EXPECT_EQ(antes, QStringLiteral("3,34 0 0 103,34 18,6 0 3,33 0 0 103,33 18,6 0 3,33 0 0 103,33 18,6 0"));
  EXPECT_EQ(espalha(), 0);
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET [bcicm ibscbs] = 5 WHERE id = (SELECT MIN(id) FROM [MOVIMENTO VENDAS NOTAS])"));
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET vseguro = NULL WHERE id = (SELECT MAX(id) FROM [MOVIMENTO VENDAS NOTAS])"));
  EXPECT_EQ(espalha(), 2);
  EXPECT_EQ(figuras(), antes);

  // Over the grid's rows of the note it tells the lines it wrote.
  db::DataControl grade;
  const auto espalhanagrade = [&] {
    fiscal::itensdanota(grade, QStringLiteral("100"), 3);
    escritas.clear();
    const int escritos = fiscal::rateiadespesas(bnc1(), grade.recordset(), QStringLiteral("100"), 3, filtro(), e);
    EXPECT_EQ(escritos, escritas.size());
    return escritas.size();
  };
  EXPECT_EQ(espalhanagrade(), 0);
  bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET bcicm = NULL"));
  EXPECT_EQ(espalhanagrade(), 3);
  d.watchStatements({});
  EXPECT_EQ(figuras(), antes);
}

TEST_F(Totais, TheGoodsIcmsBaseIsToTheCentAndItsIcmsInFull) {
  SomaMercadorias m;
  m.bcicm = r("1000.004");
  m.icms = r("180.0007");
  const fiscal::TotaisNota t = fiscal::calculatotais(m, {}, EntradaTotais{});
  EXPECT_EQ(t.bcicm, r("1000"));
  EXPECT_EQ(t.icms, r("180.0007"));
  // Without an ICMS sum the base is 0.
  m.icms.reset();
  EXPECT_EQ(fiscal::calculatotais(m, {}, EntradaTotais{}).bcicm, Money());
}

class Recalculo : public Totais {
 protected:
  // Two goods lines at 18 % ICMS as the item's save leaves them without
  // costs, IPI 10 % on 100 and 5 % on 200, the second with ICMS-ST, and a
  // service at 5 % ISS.
  void SetUp() override {
    Totais::SetUp();
    cliente(QStringLiteral("SP"));
    const auto linha = [this](double quantidade, double alicipi, double st, double bcst) {
      item(QStringLiteral("100"), 3, false,
           {{QStringLiteral("QUANTIDADE"), quantidade},
            {QStringLiteral("VALOR UNITÁRIO"), 100.0},
            {QStringLiteral("IMPOSTO"), 18.0},
            {QStringLiteral("PERCENTUAL"), 100.0},
            {QStringLiteral("bcicm"), 100 * quantidade},
            {QStringLiteral("valoricms"), 18 * quantidade},
            {QStringLiteral("bcipi"), 100 * quantidade},
            {QStringLiteral("alicipi"), alicipi},
            {QStringLiteral("valoripi"), quantidade * alicipi},
            {QStringLiteral("valoricmsst"), st},
            {QStringLiteral("bcicmsst"), bcst}});
    };
    linha(1, 10, 0, 0);
    linha(2, 5, 3, 50);
    servico(QStringLiteral("A"), 1, 100, 5.0, 100.0);
    f->escreve(11, QStringLiteral("100"));
  }
  // The recalculation with the answer given to its question (none asked: 0).
  void recalcula(int resposta, std::initializer_list<std::pair<int, const char*>> caixas = {}) {
    for (const auto& [i, v] : caixas) f->m[i]->setText(QString::fromUtf8(v));
    if (resposta != 0) h.dialogs().expectQuestion(PerguntaImpostos).answer(resposta);
    f->recalcule();
  }
  QString caixas(std::initializer_list<int> indices) {
    QStringList v;
    for (int i : indices) v << mt(i);
    return v.join(u'|');
  }
};

TEST_F(Recalculo, OnYesTheGoodsTaxesFollowTheLinesAndOnNoTheBoxesKeepTheirs) {
  const std::initializer_list<int> impostos = {0, 1, 14, 3, 4};
  const std::initializer_list<int> totais = {5, 24, 10, 9, 29};
  // Freight 10 spread 3,33 and 6,67; IPI the lines' 20, not 300 × 10 %;
  // 300 + 100 of services + 20 + 10 + ICMS-ST 3.
  recalcula(ui::vbYes, {{11, "10"}, {24, "0"}});
  EXPECT_EQ(caixas(impostos), QStringLiteral("55,80|310,00|20,00|3,00|50,00"));
  EXPECT_EQ(caixas(totais), QStringLiteral("300,00|0,00|100,00|5,00|433,00"));
  EXPECT_EQ(f->l1->text(), QStringLiteral("R$ 433,00"));
  EXPECT_EQ(f->Label9->text(), f->l1->text());
  EXPECT_EQ(iniciadas, QStringList{"recalcule"});
  const db::RecordSet rs = bnc1().query(QStringLiteral("SELECT vfrete FROM [MOVIMENTO VENDAS NOTAS] WHERE servico = FALSE ORDER BY id"));
  EXPECT_EQ(db::toMoney(rs.valueAt(0, 0)), r("3.33"));
  EXPECT_EQ(db::toMoney(rs.valueAt(1, 0)), r("6.67"));
  // A second run gives the same boxes.
  recalcula(ui::vbYes);
  EXPECT_EQ(caixas(impostos), QStringLiteral("55,80|310,00|20,00|3,00|50,00"));
  EXPECT_EQ(caixas(totais), QStringLiteral("300,00|0,00|100,00|5,00|433,00"));
  // A typed products discount stays when the lines have none, and is taken off.
  recalcula(ui::vbYes, {{24, "9"}});
  EXPECT_EQ(caixas(totais), QStringLiteral("300,00|9,00|100,00|5,00|424,00"));

  // No: the goods taxes stay as typed, the products and the total follow,
  // the total with the IPI and ICMS-ST of the boxes.
  recalcula(ui::vbNo, {{0, "7"}, {1, "70"}, {14, "4"}, {3, "1"}, {4, "11"}, {73, "12"}, {74, "80"}, {5, "0"}, {24, "0"}});
  EXPECT_EQ(caixas(impostos), QStringLiteral("7,00|70,00|4,00|1,00|11,00"));
  EXPECT_EQ(caixas({73, 74}), QStringLiteral("12|80,00"));
  EXPECT_EQ(caixas(totais), QStringLiteral("300,00|0,00|100,00|5,00|415,00"));
}

// A complementary NF-e keeps the total its user typed and adds the costs
// its lines carry (each line the whole freight, as its NF-e items do) and
// the services, once however often the boxes are left; the item routine
// and the instalments keep it too.
TEST_F(Recalculo, AComplementaryNfeKeepsItsTypedTotalAndItsLinesTakeTheWholeAmounts) {
  f->Combo7->setCurrentIndex(f->Combo7->findText(fiscal::NotaComplementar));
  ASSERT_EQ(f->Combo7->currentText(), fiscal::NotaComplementar);
  for (const auto& [i, v] : {std::pair{1, "500"}, {0, "90"}, {14, "6"}, {5, "77"}}) f->m[i]->setText(QString::fromLatin1(v));
  // Typed as the user does: the total, then the freight, whose box left
  // runs the recalculation. 50 + 2 × 10 + 100 of services.
  for (int i = 0; i < f->SSTab1->count(); ++i)
    if (f->SSTab1->widget(i)->isAncestorOf(f->m[29])) f->SSTab1->setCurrentIndex(i);
  h.type(QStringLiteral("m(29)"), QStringLiteral("50"));
  h.type(QStringLiteral("m(11)"), QStringLiteral("10"));
  h.leave();
  EXPECT_EQ(caixas({0, 1, 14, 5, 29}), QStringLiteral("90,00|500,00|6,00|77,00|170,00"));
  EXPECT_EQ(f->l1->text(), QStringLiteral("R$ 170,00"));
  const db::RecordSet rs = bnc1().query(
      QStringLiteral("SELECT vfrete, bcicm, valoricms FROM [MOVIMENTO VENDAS NOTAS] WHERE servico = FALSE ORDER BY id"));
  for (int i = 0; i < rs.count(); ++i) {
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 0)), r("10"));
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 1)), r("500"));
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 2)), r("90"));
  }
  // Left again, the same total; a total typed anew is the one kept.
  recalcula(0);
  EXPECT_EQ(mt(29), QStringLiteral("170,00"));
  recalcula(0, {{29, "80"}});
  EXPECT_EQ(mt(29), QStringLiteral("200,00"));
  // The item routine keeps it, and its one instalment takes it whole.
  reconta();
  EXPECT_EQ(mt(29), QStringLiteral("200,00"));
  EXPECT_EQ(mt(18), QStringLiteral("200,00"));
}

// A return of goods carries its other costs as the NF-e sends them: its
// lines share them (as the document's items do) and its total holds them,
// so what is stored adds up to the document's total, by the recalculation
// and by the item routine alike.
TEST_F(Recalculo, AReturnOfGoodsIsStoredWithTheOtherCostsItsNfeSends) {
  f->Combo7->setCurrentIndex(f->Combo7->findText(QStringLiteral("4-Devolução de mercadoria")));
  ASSERT_EQ(f->Combo7->currentText(), QStringLiteral("4-Devolução de mercadoria"));
  // 300 of goods + 100 of services + IPI 20 + freight 10 + other costs 3 + ICMS-ST 3.
  recalcula(ui::vbYes, {{11, "10"}, {13, "3"}});
  EXPECT_EQ(caixas({5, 10, 29}), QStringLiteral("300,00|100,00|436,00"));
  const db::RecordSet rs =
      bnc1().query(QStringLiteral("SELECT vfrete, vOutro FROM [MOVIMENTO VENDAS NOTAS] WHERE servico = FALSE ORDER BY id"));
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(db::toMoney(rs.valueAt(0, 1)), r("1"));
  EXPECT_EQ(db::toMoney(rs.valueAt(1, 1)), r("2"));
  const std::vector<fiscal::DespesasLinha> enviadas = fiscal::despesasdaslinhas(r("10"), {}, r("3"), {1, 2});
  for (int i = 0; i < rs.count(); ++i) {
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 0)), enviadas[size_t(i)].frete);
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 1)), enviadas[size_t(i)].outras);
  }
  reconta({{11, "10"}, {13, "3"}, {14, "20"}, {3, "3"}});
  EXPECT_EQ(mt(29), QStringLiteral("436,00"));
}

TEST_F(Recalculo, TheExpenseBoxesBecomeNumbersAndAFailureIsToldAndPassed) {
  // Empty or a lone comma: 0, and the run goes through.
  recalcula(ui::vbYes, {{11, ""}, {12, ","}});
  EXPECT_EQ(caixas({11, 12, 13, 29}), QStringLiteral("0,00|0,00|0,00|423,00"));
  // A box that is no number: each step that reads it is told, the next one
  // runs, and the boxes it would have written keep their texts.
  f->m[29]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(QStringLiteral("Erro 13 na linha 30 - Tipos incompatíveis"));
  h.dialogs().expectQuestion(PerguntaImpostos).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Erro 13 na linha 60 - Tipos incompatíveis"));
  recalcula(0, {{11, "abc"}});
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("errcalc recalcule"));
  EXPECT_EQ(mt(29), QStringLiteral("1,00"));
}

TEST_F(Recalculo, SeriesANotesAndServiceInvoicesAreNotAskedAndTheirLinesKeepTheirShares) {
  for (int modo : {2, 4}) {
    SCOPED_TRACE(modo);
    f->close();
    abre(modo);
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
    bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET tipo = ?"), {modo});
    f->escreve(11, QStringLiteral("100"));
    recalcula(0, {{11, "10"}});
    EXPECT_EQ(mt(10), QStringLiteral("100,00"));
    EXPECT_EQ(
        bnc1().query(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS] WHERE vfrete IS NOT NULL"))[0].toInt(), 0);
  }
}

TEST_F(Recalculo, TheRetainedIssLimitAndTheNfceStateOfTheRetentions) {
  // A service invoice whose client retains the ISS, limit 100: 5 % of 2000
  // stays, of 1999,80 it is dropped; the ISS not retained is 0 either way.
  f->close();
  abre(4);
  common::configuracoes().limiteretencao = 100;
  for (const auto& [preco, iss] : {std::pair{2000.0, "100,00|0,00"}, std::pair{1999.8, "0,00|0,00"}}) {
    SCOPED_TRACE(iss);
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    servico(QStringLiteral("A"), 1, preco, 5.0, 100.0, 0.0, 4);
    f->Check3->setChecked(true);
    f->escreve(11, QStringLiteral("100"));
    recalcula(0);
    EXPECT_EQ(caixas({45, 9}), QString::fromLatin1(iss));
  }
  common::configuracoes().limiteretencao = 0;

  // An NFC-e's retentions go by its consumer's state, not by the client row.
  const struct {
    const char* cliente;
    const char* consumidor;
    const char* pis;
  } casos[] = {{"SP", "EX", "9,00"}, {"EX", "SP", "6,50"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.consumidor);
    f->close();
    abre(5);
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    servico(QStringLiteral("A"), 1, 1000, 0.0, 100.0, 0.0, 5);
    cliente(QString::fromLatin1(c.cliente));
    lucroreal(1000);
    f->Text13[7]->setText(QString::fromLatin1(c.consumidor));
    f->escreve(11, QStringLiteral("100"));
    recalcula(ui::vbYes, {{26, "9"}});
    EXPECT_EQ(mt(26), QString::fromLatin1(c.pis));
  }
}

TEST_F(Recalculo, OneNoteThroughBothRoutinesGivesEqualBoxes) {
  lucroreal(1000);
  const std::initializer_list<int> indices = {0, 1, 3, 4, 5, 9, 10, 14, 24, 25, 26, 27, 28, 30, 45, 29};
  // The lines carry no cost shares, so the note has none; a deduction
  // belongs to a service invoice alone.
  reconta({{40, "1"}});
  const QString item = caixas(indices) + u'|' + f->l1->text();
  EXPECT_EQ(item, QStringLiteral("54,00|300,00|3,00|50,00|300,00|5,00|100,00|20,00|0,00|0,00|2,75|12,69|4,23|6,35|0,00|423,00|R$ 423,00"));
  for (int i : indices) f->m[i]->setText(QStringLiteral("0"));
  recalcula(ui::vbYes);
  EXPECT_EQ(caixas(indices) + u'|' + f->l1->text(), item);
}

// --- The total of an import note ----------------------------------------------------------

TEST_F(Totais, AnImportNotesSumLeavesOutWhatItsKindLeavesOut) {
  const auto entrada = [](int tipo) {
    fiscal::EntradaImportacao e;
    e.tiponota = tipo;
    e.frete = r("1");
    e.seguro = r("2");
    e.outras = r("50");
    e.ipi = r("4");
    e.retencoes = {r("0.5"), r("0.5"), r("0.5"), r("0.5")};
    e.produtos = r("1000");
    e.descontoprodutos = r("10");
    e.descontoservicos = r("20");
    e.descontoincondicional = r("30");
    return e;
  };
  const struct {
    const char* nome;
    fiscal::EntradaImportacao e;
    const char* soma;
  } casos[] = {
      {"NF-e", entrada(3), "1029"},
      {"NFC-e: its unconditional discount", entrada(5), "1019"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(fiscal::somaimportacao(c.e), r(c.soma));
  }
  EXPECT_EQ(fiscal::totalcomicms(r("820"), 18), r("1000"));
  EXPECT_EQ(fiscal::totalcomicms(r("1000"), 12), r("1136.3636"));
  EXPECT_EQ(fiscal::totalcomicms(r("1000"), 0), r("1000"));
  EXPECT_THROW(fiscal::totalcomicms(r("1000"), 100), platform::NumberedError);
}

TEST_F(Totais, AnImportNoteToAClientAbroadCarriesItsIcmsInsideItsTotal) {
  const struct {
    const char* nome;
    const char* uf;  // nullptr: no client row
    bool importacao;
    const char* produtos;
    const char* aliquota;
    QStringList depois;  // m(29), l1, m(0), m(1)
  } casos[] = {
      {"820 at 18 %", "EX", true, "820", "18", {"1.000,00", "R$ 1.000,00", "R$ 180,00", "1.000,00"}},
      {"1000 at 12 %", "EX", true, "1000", "12", {"1.136,3636", "R$ 1.136,36", "R$ 136,36", "1.136,3636"}},
      {"at 0 % the sum", "EX", true, "500", "0", {"500,00", "R$ 500,00", "R$ 0,00", "500,00"}},
      {"a client at home", "SP", true, "820", "18", {"5,00", "R$ 5,00", "6,00", "7,00"}},
      {"not an import note", "EX", false, "820", "18", {"5,00", "R$ 5,00", "6,00", "7,00"}},
      {"no client row", nullptr, true, "820", "18", {"5,00", "R$ 5,00", "6,00", "7,00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    db::RecordSet& clientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    if (c.uf)
      cliente(QString::fromLatin1(c.uf));
    else
      registers::abrecliente(clientes, bnc(), QStringLiteral("NENHUM"));
    f->Check4->setChecked(c.importacao);
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
    f->m[5]->setText(QString::fromLatin1(c.produtos));
    f->m[7]->setText(QString::fromLatin1(c.aliquota));
    f->m[29]->setText(QStringLiteral("5"));
    f->l1->setText(QStringLiteral("R$ 5,00"));
    f->Label9->setText(f->l1->text());
    f->m[0]->setText(QStringLiteral("6"));
    f->m[1]->setText(QStringLiteral("7"));
    f->totalnotaimportacao();
    EXPECT_EQ((QStringList{mt(29), f->l1->text(), mt(0), mt(1)}), c.depois);
    EXPECT_EQ(f->Label9->text(), f->l1->text());
    // A second call on the same boxes gives the same.
    f->totalnotaimportacao();
    EXPECT_EQ((QStringList{mt(29), f->l1->text(), mt(0), mt(1)}), c.depois);
  }
}

TEST_F(Totais, AnImportRateOf100ReachesTheItemRoutine) {
  cliente(QStringLiteral("EX"));
  f->Check4->setChecked(true);
  f->m[5]->setText(QStringLiteral("820"));
  f->m[7]->setText(QStringLiteral("100"));
  f->m[0]->setText(QStringLiteral("6"));
  f->m[1]->setText(QStringLiteral("7"));
  f->escreve(11, QStringLiteral("100"));
  s.etapa = 0;
  h.dialogs().expectQuestion(QStringLiteral("Erro.: 11 na linha : 0 - Divisão por zero"));
  f->Rtimer();
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Rtimer"));
  // The plain sum stays in the total; the ICMS boxes keep their texts.
  EXPECT_EQ(mt(29), QStringLiteral("820,00"));
  EXPECT_EQ(mt(0) + u'|' + mt(1), QStringLiteral("6,00|7,00"));
}

}  // namespace
}  // namespace testpedidos

namespace {

// An item's IPI is refused only where the note's IPI situation bills none;
// the change of the cash handed over is what it passes the amount by.
TEST(ItemDaNota, AnIpiIsRefusedOnlyUnderASituationThatBillsNone) {
  const struct {
    const char* cst;
    const char* ipi;
    bool recusa;
  } casos[] = {{"50 - Saída tributada", "15", false}, {"00", "15", false},  {"49", "15", false}, {"99 - Outras", "15", false},
               {"53 - Saída não tributada", "15", true}, {"52", "0.01", true}, {"53", "0", false}, {"", "15", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cst);
    const QString r = fiscal::recusaipidoitem(QLatin1String(c.cst), *db::Money::parse(QString::fromLatin1(c.ipi)));
    EXPECT_EQ(!r.isEmpty(), c.recusa) << r.toStdString();
  }
  EXPECT_EQ(fiscal::trocodacaixa(*db::Money::parse(QStringLiteral("1000")), *db::Money::parse(QStringLiteral("986.09"))),
            *db::Money::parse(QStringLiteral("13.91")));
  EXPECT_FALSE(fiscal::trocodacaixa(*db::Money::parse(QStringLiteral("986.09")), *db::Money::parse(QStringLiteral("986.09"))));
  EXPECT_FALSE(fiscal::trocodacaixa(db::Money(), *db::Money::parse(QStringLiteral("986.09"))));
}

}  // namespace
