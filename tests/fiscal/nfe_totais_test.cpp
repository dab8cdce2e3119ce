// The totals, transport, additional information, billing and payment of
// an NF-e build, after the items.

#include <QDate>
#include <vector>

#include "nfe_fixture.h"
#include "platform/fiscal/nfe/formato.h"

namespace {

// Checks what totaisnfe makes of a build once the item stage has left its sums: the total,
// transporte, adicionais, cobranca and pagamento fragments, or a refusal with its warnings. A test
// shapes the note's header and the choices first, because somada moves both into the build and
// reads the stored total there; sums are changed afterwards on the returned build. Then totaisnfe
// runs and the fragments are compared as text. The sums somada sets make a note of 100 + 10 - 5 +
// 4 = 109.00, the figure behind most expected values. Amounts go through dinheiro, which
// dereferences the parse result unchecked, so its text must be a valid number with a decimal
// point.
db::Money dinheiro(const char* texto) { return *db::Money::parse(QString::fromLatin1(texto)); }

// The item stage is not run here: its results are written straight into somas, so these tests
// depend on the totals stage and not on how lines are built.
class NfeTot : public testnfe::Nfe {
 protected:
  // A build whose items left goods 100, freight 10, discount 5 and IPI 4.
  std::unique_ptr<fiscal::MontagemNfe> somada(fiscal::NotaNfe n = nota(), fiscal::EscolhasNfe e = escolhas()) {
    // From here on n and e are moved from; the note must be read through m->nota.
    auto m = montagem(std::move(n), std::move(e));
    m->somas.produtos = dinheiro("100");
    m->somas.frete = dinheiro("10");
    m->somas.desconto = dinheiro("5");
    m->somas.ipi = dinheiro("4");
    // The ICMS base and value are each set twice, as the general sum and as the sum of the lines,
    // with equal figures. A test that changes one of a pair makes them disagree.
    m->somas.baseicms = m->somas.baseicmslinhas = dinheiro("100");
    m->somas.valoricms = m->somas.valoricmslinhas = dinheiro("18");
    // Taken from the header as it stands now, so a test wanting another stored total must define
    // it before calling somada.
    m->totalnota = m->nota.cabecalho[QStringLiteral("VALOR TOTAL DA NOTA")].toMoney();
    return m;
  }

  // The CGC is fixed, with punctuation and letters, so that the tests can see it reduced to its
  // bare characters. The registration is a QVariant because a null one has its own meaning to the
  // build.
  void transportadora(const QString& codigo, const QString& nome, const QVariant& ie = QStringLiteral("ISENTO")) {
    bnc().execute(QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR, CGC, "
                                 "[INSC ESTADUAL], [ENDEREÇO], CIDADE, ESTADO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {codigo, nome, QStringLiteral("12.ABC.345/01DE-35"), ie, QStringLiteral("RUA DA ESTAÇÃO, 5"),
                   QStringLiteral("SÃO PAULO"), QStringLiteral("SP")});
  }
};

// For a normal note the stored total is ignored and vNF is summed: 100 + 10 - 5 + 4 = 109.00, and
// 7.50 of ST makes it 116.50. Only the complementary case takes the stored figure.
TEST_F(NfeTot, NoteTotalFollowsTheLayoutSum) {
  const struct {
    const char* caso;
    const char* st;
    const char* finalidade;
    const char* vnf;
  } casos[] = {{"goods, freight, discount and IPI", "0", "1-NF-e normal;", "109.00"},
               {"with ST", "7.5", "1-NF-e normal;", "116.50"},
               {"complementary keeps the stored total", "7.5", "2-NF-e complementar;", "250.00"}};
  for (const auto& c : casos) {
    fiscal::NotaNfe n = nota();
    // Stored as 250 in all the cases, far from either sum, so that a vNF taken from the wrong
    // source shows at once.
    n.cabecalho.define(QStringLiteral("VALOR TOTAL DA NOTA"), QStringLiteral("250.0000"));
    fiscal::EscolhasNfe e = escolhas();
    e.finalidade = QString::fromUtf8(c.finalidade);
    auto m = somada(std::move(n), e);
    // ST is set after somada because it belongs to the item sums, not to the header.
    m->somas.valorst = dinheiro(c.st);
    ASSERT_TRUE(fiscal::totaisnfe(*m)) << c.caso;
    EXPECT_EQ(testnfe::campo(m->total, QStringLiteral("ICMSTot/vNF")), QLatin1String(c.vnf)) << c.caso;
    EXPECT_EQ(testnfe::campo(m->total, QStringLiteral("ICMSTot/vST")), nfe::valor(dinheiro(c.st))) << c.caso;
    // The build has no services, so the ISSQN group must be absent, not present with zeros.
    EXPECT_FALSE(testnfe::tem(m->total, QStringLiteral("ISSQNtot"))) << c.caso;
  }
}

// The comparison is made on amounts rounded to the cent: 100.004 counts as 100.00 and 17.9951 as
// 18.00. A header with neither value stored passes too. One differing figure is enough to refuse:
// base 80 against 100, or value 9.6 against 18.
TEST_F(NfeTot, AStoredIcmsBaseOrValueOtherThanTheItemsIsRefused) {
  const struct {
    QVariant base, valor;
    bool aceita;
  } casos[] = {{QStringLiteral("100"), QStringLiteral("18"), true},
               {QStringLiteral("100.004"), QStringLiteral("17.9951"), true},  // the same to the cent
               {QVariant(), QVariant(), true},
               {QStringLiteral("80"), QStringLiteral("18"), false},
               {QStringLiteral("100"), QStringLiteral("9.6"), false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.base.toString().toStdString() + " " + c.valor.toString().toStdString());
    fiscal::NotaNfe n = nota();
    n.cabecalho.define(QStringLiteral("BASE CALCULO ICMS"), c.base);
    n.cabecalho.define(QStringLiteral("VALOR ICMS"), c.valor);
    auto m = somada(std::move(n));
    EXPECT_EQ(fiscal::totaisnfe(*m), c.aceita);
    QStringList esperados;
    // The warning quotes the stored figures first and the items' sums last, so the user sees both
    // sides of the difference.
    if (!c.aceita)
      esperados << QStringLiteral("A Base de Cálculo do ICMS (%1) e o Valor do ICMS (%2) da Nota não são a soma dos "
                                  "itens (100,00 e 18,00)! Recalcule a Nota e Salve de novo.")
                       .arg(db::Value(c.base).toMoney().format(), db::Value(c.valor).toMoney().format());
    EXPECT_EQ(avisos(m->avisos), esperados);
    // What is written is the items' sum even when the header holds nulls or extra decimals. On
    // refusal the total must stay empty, so that no half-made group is left in the build.
    if (c.aceita) {
      EXPECT_EQ(testnfe::campo(m->total, QStringLiteral("ICMSTot/vBC")), QStringLiteral("100.00"));
      EXPECT_EQ(testnfe::campo(m->total, QStringLiteral("ICMSTot/vICMS")), QStringLiteral("18.00"));
    } else {
      EXPECT_TRUE(m->total.isEmpty());
      EXPECT_FALSE(m->resultado.has_value());
    }
  }
}

// The services are added to the goods in vNF: 109.00 + 150.00 = 259.00. The ISS withheld is not
// taken off, since the total is the same in both runs.
TEST_F(NfeTot, ServicesAddTheIssqnTotalsAndTheLastServiceLinesBoxes) {
  for (const bool ultimoservico : {true, false}) {
    fiscal::NotaNfe n = nota();
    n.cabecalho.define(QStringLiteral("VALOR TOTAL DOS SERVICOS"), QStringLiteral("150"));
    fiscal::EscolhasNfe e = escolhas();
    // The choice holds 7.5 in both runs, yet vISSRet appears only when the sums hold it too. The
    // choice alone must not produce the element.
    e.issretido = dinheiro("7.5");
    auto m = somada(std::move(n), e);
    m->somas.servicos = dinheiro("150");
    m->somas.baseiss = dinheiro("150");
    m->somas.iss = dinheiro("7.5");
    // The item stage keeps the service boxes once a line with an ISS base was built.
    if (ultimoservico) m->somas.issretido = e.issretido;
    ASSERT_TRUE(fiscal::totaisnfe(*m));
    EXPECT_EQ(testnfe::campo(m->total, QStringLiteral("ISSQNtot/vServ")), QStringLiteral("150.00"));
    EXPECT_EQ(testnfe::campo(m->total, QStringLiteral("ISSQNtot/vISS")), QStringLiteral("7.50"));
    EXPECT_EQ(testnfe::campo(m->total, QStringLiteral("ISSQNtot/dCompet")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(testnfe::tem(m->total, QStringLiteral("ISSQNtot/vISSRet")), ultimoservico);
    EXPECT_EQ(testnfe::campo(m->total, QStringLiteral("ICMSTot/vNF")), QStringLiteral("259.00"));
  }
}

// The freight field holds one more than modFrete: "1" gives 0 and "2" gives 1, while a null also
// gives 1. The carrier group is left out for the names O PRÓPRIO and NOSSO CARRO, for a code not
// in the table and for no code at all.
TEST_F(NfeTot, CarrierGroupUnlessTheIssuerCarries) {
  transportadora(QStringLiteral("001"), QStringLiteral("O PRÓPRIO"));
  // Differs from carrier 001 only in letter case and does get the group, so the match on the name
  // is case-sensitive.
  transportadora(QStringLiteral("002"), QStringLiteral("o próprio"));
  transportadora(QStringLiteral("003"), QStringLiteral("NOSSO CARRO"));
  const struct {
    QVariant codigo;
    QVariant frete;
    const char* modfrete;
    bool transporta;
  } casos[] = {{QStringLiteral("001"), QStringLiteral("1"), "0", false},
               {QStringLiteral("002"), QStringLiteral("2"), "1", true},
               {QStringLiteral("003"), QVariant(), "1", false},
               {QStringLiteral("999"), QStringLiteral("1"), "0", false},
               {QVariant(), QVariant(), "1", false}};
  for (const auto& c : casos) {
    fiscal::NotaNfe n = nota();
    n.cabecalho.define(QStringLiteral("TRANSPORTADORA"), c.codigo);
    n.cabecalho.define(QStringLiteral("FRETE POR CONTA"), c.frete);
    auto m = somada(std::move(n));
    ASSERT_TRUE(fiscal::totaisnfe(*m)) << c.codigo.toString().toStdString();
    EXPECT_EQ(testnfe::campo(m->transporte, QStringLiteral("modFrete")), QLatin1String(c.modfrete));
    EXPECT_EQ(testnfe::tem(m->transporte, QStringLiteral("transporta")), c.transporta) << c.codigo.toString().toStdString();
  }
  fiscal::NotaNfe n = nota();
  n.cabecalho.define(QStringLiteral("TRANSPORTADORA"), QStringLiteral("002"));
  auto m = somada(std::move(n));
  ASSERT_TRUE(fiscal::totaisnfe(*m));
  EXPECT_EQ(testnfe::campo(m->transporte, QStringLiteral("transporta/CNPJ")), QStringLiteral("12ABC34501DE35"));
  // Accented letters become plain capitals whatever their case, so the small ó turns into O in the
  // middle of a lower-case word.
  EXPECT_EQ(testnfe::campo(m->transporte, QStringLiteral("transporta/xNome")), QStringLiteral("o prOprio"));
  EXPECT_EQ(testnfe::campo(m->transporte, QStringLiteral("transporta/IE")), QStringLiteral("ISENTO"));
  EXPECT_EQ(testnfe::campo(m->transporte, QStringLiteral("transporta/xMun")), QStringLiteral("SAO PAULO"));
  EXPECT_EQ(testnfe::campo(m->transporte, QStringLiteral("transporta/UF")), QStringLiteral("SP"));
}

// The carriers differ only in the registration: null for 010, which stops the build with a single
// warning, and not null for 011.
TEST_F(NfeTot, CarrierWithoutRegistrationStopsTheBuild) {
  transportadora(QStringLiteral("010"), QStringLiteral("TRANSPORTES X"), QVariant());
  transportadora(QStringLiteral("011"), QStringLiteral("TRANSPORTES Y"), QStringLiteral(""));
  fiscal::NotaNfe n = nota();
  n.cabecalho.define(QStringLiteral("TRANSPORTADORA"), QStringLiteral("010"));
  auto m = somada(std::move(n));
  EXPECT_FALSE(fiscal::totaisnfe(*m));
  EXPECT_FALSE(m->resultado.has_value());
  EXPECT_EQ(avisos(m->avisos), QStringList{"preenha a Insc Estadual da Transportadora"});

  // An empty registration is a value: it passes and is left out.
  fiscal::NotaNfe vazia = nota();
  vazia.cabecalho.define(QStringLiteral("TRANSPORTADORA"), QStringLiteral("011"));
  auto v = somada(std::move(vazia));
  ASSERT_TRUE(fiscal::totaisnfe(*v));
  EXPECT_TRUE(testnfe::tem(v->transporte, QStringLiteral("transporta/xNome")));
  EXPECT_FALSE(testnfe::tem(v->transporte, QStringLiteral("transporta/IE")));
}

// Line breaks in the remarks are dropped with nothing in their place, hence "55ENTREGAR", and
// accents are removed. One space parts the sentence from the remarks; with null remarks the
// sentence stands alone, without that space.
TEST_F(NfeTot, RemarksRunTogetherAfterTheSentence) {
  const struct {
    QVariant obs;
    const char* infcpl;
  } casos[] = {
      {QStringLiteral("PEDIDO 55\r\nENTREGAR À TARDE"), "NF-e emitida em aplicacao Tarvendo V.11 PEDIDO 55ENTREGAR A TARDE"},
      {QVariant(), "NF-e emitida em aplicacao Tarvendo V.11"}};
  for (const auto& c : casos) {
    fiscal::NotaNfe n = nota();
    n.cabecalho.define(QStringLiteral("OBSERVAÇÕES"), c.obs);
    auto m = somada(std::move(n));
    ASSERT_TRUE(fiscal::totaisnfe(*m));
    EXPECT_EQ(testnfe::campo(m->adicionais, QStringLiteral("infCpl")), QString::fromUtf8(c.infcpl));
  }
}

// A duplicate needs both a due date and a value above zero. Slots 1 and 3 qualify; 2 has a zero
// value, 4 has no date and 6 is negative. The number in nDup is the slot's own, so the third
// instalment stays 3 although it is the second one written.
TEST_F(NfeTot, InstalmentsWithDateAndValueBecomeDuplicates) {
  fiscal::NotaNfe n = nota();
  n.cabecalho.define(QStringLiteral("NUMERO DA NOTA"), QStringLiteral("1234"));
  n.cabecalho.define(QStringLiteral("VENC1"), QDateTime(QDate(2026, 8, 1), QTime(0, 0)));
  n.cabecalho.define(QStringLiteral("VALOR DA PRIMEIRA"), QStringLiteral("50"));
  n.cabecalho.define(QStringLiteral("VENC2"), QDateTime(QDate(2026, 9, 1), QTime(0, 0)));
  n.cabecalho.define(QStringLiteral("VALOR DA SEGUNDA"), QStringLiteral("0"));
  n.cabecalho.define(QStringLiteral("VENC3"), QDateTime(QDate(2026, 10, 1), QTime(0, 0)));
  n.cabecalho.define(QStringLiteral("VALOR DA TERCEIRA"), QStringLiteral("59"));
  n.cabecalho.define(QStringLiteral("VALOR DA QUARTA"), QStringLiteral("30"));  // no due date
  n.cabecalho.define(QStringLiteral("VENC6"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  n.cabecalho.define(QStringLiteral("valparc6"), QStringLiteral("-1"));
  auto m = somada(std::move(n));
  ASSERT_TRUE(fiscal::totaisnfe(*m));
  // Compared whole, so the order of the elements counts as well. The bill shows 100.00 with no
  // discount, not the 109.00 that vNF would show.
  const QString esperado = QStringLiteral(
      "<cobr><fat><nFat>1234</nFat><vOrig>100.00</vOrig><vDesc>0.00</vDesc><vLiq>100.00</vLiq></fat>"
      "<dup><nDup>1234/1NFE</nDup><dVenc>2026-08-01</dVenc><vDup>50.00</vDup></dup>"
      "<dup><nDup>1234/3NFE</nDup><dVenc>2026-10-01</dVenc><vDup>59.00</vDup></dup></cobr>");
  EXPECT_EQ(m->cobranca, esperado);

  // Without instalments the bill itself is still written, with the fixture note's number as
  // stored, leading zeros included.
  auto sem = somada();
  ASSERT_TRUE(fiscal::totaisnfe(*sem));
  EXPECT_EQ(testnfe::campo(sem->cobranca, QStringLiteral("fat/nFat")), QStringLiteral("000123"));
  EXPECT_FALSE(testnfe::tem(sem->cobranca, QStringLiteral("dup")));
}

// An instalment above zero gives tPag 14 with its value, even without a due date. No instalment, a
// zero one, a return or an adjustment gives tPag 90 with 0.00, the last two despite an instalment
// of 109.
TEST_F(NfeTot, PaymentWithAndWithoutReceivables) {
  const struct {
    const char* caso;
    const char* finalidade;
    const char* parcela;
    const char* tpag;
    const char* vpag;
  } casos[] = {{"NF-e with an instalment", "1-NF-e normal;", "109", "14", "109.00"},
               {"NF-e without instalments", "1-NF-e normal;", nullptr, "90", "0.00"},
               {"NF-e with an instalment of zero", "1-NF-e normal;", "0", "90", "0.00"},
               {"return", "4-Devolução/Retorno;", "109", "90", "0.00"},
               {"adjustment", "3-NF-e de ajuste;", "109", "90", "0.00"}};
  for (const auto& c : casos) {
    fiscal::NotaNfe n = nota(3);
    if (c.parcela) n.cabecalho.define(QStringLiteral("valparc7"), QString::fromLatin1(c.parcela));
    fiscal::EscolhasNfe e = escolhas();
    e.finalidade = QString::fromUtf8(c.finalidade);
    auto m = somada(std::move(n), e);
    // Set by hand, since the build's indPag is copied to the output in all the cases, also beside
    // tPag 90.
    m->indPag = 1;
    ASSERT_TRUE(fiscal::totaisnfe(*m)) << c.caso;
    EXPECT_EQ(m->pagamento, QStringLiteral("<pag><detPag><indPag>1</indPag><tPag>%1</tPag><vPag>%2</vPag></detPag></pag>")
                                .arg(QLatin1String(c.tpag), QLatin1String(c.vpag)))
        << c.caso;
  }
}

// An instalment due in 0 days is cash (indPag 0, tPag 01) and a later one is on credit (indPag 1,
// tPag 14). Against the total of 109.00, an instalment of 100 leaves 9.00 to be added in cash
// after it, and one of 120 gives 11.00 of change. Without instalments the whole total is cash.
TEST_F(NfeTot, AnNfcesPaymentsAreItsInstalmentsWithTheRestInCashAndTheChange) {
  // The first arg fills %1; the second call then fills the two markers left, in order.
  const auto detalhe = [](int ind, const char* meio, const char* valor) {
    return QStringLiteral("<detPag><indPag>%1</indPag><tPag>%2</tPag><vPag>%3</vPag></detPag>")
        .arg(ind)
        .arg(QLatin1String(meio), QLatin1String(valor));
  };
  const struct {
    const char* caso;
    std::vector<std::pair<const char*, const char*>> parcelas;  // days, value
    QString detalhes;
    const char* troco;
  } casos[] = {
      {"at the counter", {}, detalhe(0, "01", "109.00"), "0.00"},
      {"today and in 30 days", {{"0", "50"}, {"30", "59"}}, detalhe(0, "01", "50.00") + detalhe(1, "14", "59.00"), "0.00"},
      {"less than the total", {{"30", "100"}}, detalhe(1, "14", "100.00") + detalhe(0, "01", "9.00"), "0.00"},
      {"more than the total", {{"0", "120"}}, detalhe(0, "01", "120.00"), "11.00"},
  };
  for (const auto& c : casos) {
    fiscal::NotaNfe n = nota(5);
    const char* const prazos[] = {"CONDICOES DE PAGAMENTO 1", "CONDICOES DE PAGAMENTO 2"};
    const char* const valores[] = {"VALOR DA PRIMEIRA", "VALOR DA SEGUNDA"};
    for (std::size_t i = 0; i < c.parcelas.size(); ++i) {
      // The days go in as a number and the value as text, unlike the due dates used for the bill.
      n.cabecalho.define(QLatin1String(prazos[i]), QString::fromLatin1(c.parcelas[i].first).toDouble());
      n.cabecalho.define(QLatin1String(valores[i]), QString::fromLatin1(c.parcelas[i].second));
    }
    auto m = somada(std::move(n));
    ASSERT_TRUE(fiscal::totaisnfe(*m)) << c.caso;
    EXPECT_EQ(m->pagamento, QStringLiteral("<pag>") + c.detalhes + QStringLiteral("<vTroco>%1</vTroco></pag>").arg(QLatin1String(c.troco)))
        << c.caso;
  }
}

}  // namespace
