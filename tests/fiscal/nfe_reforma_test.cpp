// The consumption taxes of a note's date in the NF-e and NFC-e: the IBS and
// CBS of each item over the base the law gives, the totals the sums of the
// rounded items, the value the customer pays, PIS and COFINS at zero once
// they end, the refusals before anything is written, and the authority's
// checks of a plain sale over the built document.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "company/tax_reform_record.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfe/montagem.h"
#include "nfe_fixture.h"
#include "nfe_schema.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/fiscal/nfe/chave.h"
#include "platform/xml/document.h"

namespace {

db::Money dinheiro(const QString& texto) { return *db::Money::parse(texto); }

// The three lines of the worked sale: 300,00 + 480,00 + 124,00 with ICMS 18 %.
struct Linha {
  const char* produto;
  const char* valor;
  const char* icms;
};
constexpr Linha Linhas[] = {{"P1", "300", "54"}, {"P2", "480", "86.4"}, {"P3", "124", "22.32"}};

class Reforma : public testnfe::Nfe {
 public:
  QTemporaryDir pasta;
  qint64 linhas = 0;  // the saved lines' ids

  void SetUp() override {
    Nfe::SetUp();
    nfe::setcodigonumerico([] { return QStringLiteral("87654321"); });
    common::empresa().idtokennfce = QStringLiteral("000001");
    common::empresa().cscnfce = QStringLiteral("CSC-DE-TESTE");
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, ENDERECO, numero, BAIRRO, CIDADE, ESTADO, TELEFONE, CEP, CGC, "
                                 "[INSC ESTADUAL], iestST, [codigo municipio], cnae) VALUES ('EXTINTORES MODELO LTDA', "
                                 "'RUA DAS FLORES', '100', 'CENTRO', 'SAO PAULO', 'SP', '(11)3456-7890', '01001-000', ?, "
                                 "'110042490114', '0', '3550308', '4789-0/99')"),
                  {testnfe::CnpjEmpresa});
    bnc().execute(
        QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], numero, bairro, "
                       "[codigo municipio], cidade, estado, cep, CGC, INCESTAT, tipo) VALUES ('00001', "
                       "'CLIENTE TESTE LTDA', 'AV PAULISTA', '1000', 'BELA VISTA', '3550308', 'SAO PAULO', 'SP', "
                       "'01310-100', '12.345.678/0001-95', '123456789110', FALSE)"));
    natureza(QStringLiteral("5102"), QStringLiteral("000"), QStringLiteral("000001"));
  }
  void TearDown() override {
    nfe::setcodigonumerico(nullptr);
    Nfe::TearDown();
  }

  void natureza(const QString& codigo, const QVariant& cst, const QVariant& classe) {
    bnc().execute(QStringLiteral("DELETE FROM NATUREZAS WHERE NATUREZA = ?"), {codigo});
    bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, [CST IBS CBS], [CCLASSTRIB IBS CBS]) VALUES (?, ?, ?)"),
                  {codigo, cst, classe});
  }
  // The CBS the user typed for 2027-2028.
  void cbs(const QVariant& aliquota) {
    common::bancsenha().execute(QStringLiteral("UPDATE [ALIQUOTAS IBS CBS] SET PCBS = ? WHERE INICIO = ?"),
                                {aliquota, QDate(2027, 1, 1)});
  }

  // The worked sale saved on `dia`, as an NF-e (3) or NFC-e (5), with one
  // instalment a month later of what the customer owes (`apagar`: 904,00
  // by default).
  void nota(int tiponota, const QString& numero, const QDate& dia, const QString& natureza = QStringLiteral("5102"),
            const char* apagar = "904") {
    const QDateTime quando(dia, QTime(10, 0));
    const QString tabela = tiponota == 5 ? QStringLiteral("NFCE") : QStringLiteral("NOTAS");
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, cnpj, [CODIGO DO CLIENTE], [DATA EMISSAO], "
                                 "[DATA SAIDA], CPOF, NATUREZA, saida, serienfe, finalidade, indFinal, indPres, "
                                 "[VALOR TOTAL DA NOTA], [VALOR TOTAL DOS PRODUTOS], [BASE CALCULO ICMS], [VALOR ICMS], "
                                 "[FRETE POR CONTA], cstpis) VALUES (?, TRUE, ?, '00001', ?, ?, ?, 'VENDA', TRUE, '1', 1, ?, "
                                 "1, 904, 904, 904, 162.72, '2', '01')")
                      .arg(tabela),
                  {numero, testnfe::CnpjEmpresa, quando, quando, natureza, tiponota == 5 ? 1 : 0});
    bnc().execute(QStringLiteral("UPDATE [%1] SET [VALOR DA PRIMEIRA] = ?, venc1 = ?, [CONDICOES DE PAGAMENTO 1] = 30 WHERE "
                                 "[NUMERO DA NOTA] = ?")
                      .arg(tabela),
                  {QString::fromLatin1(apagar), quando.addDays(30), numero});
    if (tiponota == 5)
      bnc().execute(
          QStringLiteral("UPDATE NFCE SET cpf = '123.456.789-09', nome = 'CONSUMIDOR', [ENDEREÇO] = 'RUA A', "
                         "numeroend = '1', bairro = 'CENTRO', cidade = 'SAO PAULO', [codigo municipio] = '3550308', "
                         "estado = 'SP', cep = '01001-000', telefone = '', EMAIL = '', PAIS = '1058 - BRASIL'"));
    for (const Linha& l : Linhas)
      bnc().execute(
          QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, un, "
                         "QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], bcicm, valoricms, ST, bcicmsst, pericmsst, "
                         "valoricmsst, SERVICO, status, cnpj, id) "
                         "VALUES (?, ?, 'EXTINTOR', '84241000', ?, 'UN', 1, ?, ?, 18, ?, ?, '00', 0, 0, 0, FALSE, TRUE, ?, ?)")
              .arg(tiponota == 5 ? QStringLiteral("MOVIMENTOS VENDAS NFCE") : QStringLiteral("MOVIMENTOS VENDAS")),
          {numero, QString::fromLatin1(l.produto), natureza, QString::fromLatin1(l.valor), QString::fromLatin1(l.valor),
           QString::fromLatin1(l.valor), QString::fromLatin1(l.icms), testnfe::CnpjEmpresa, ++linhas});
  }

  std::string mostrado(const std::vector<common::Aviso>& a) const { return avisos(a).join(QLatin1Char('|')).toStdString(); }

  // The document of the saved note, built as the program builds it; with
  // `rateado`, the stages run one by one and the hook changes the note's
  // shares before the items are built.
  QByteArray documento(int tiponota, const QString& numero, std::vector<common::Aviso>* avisos = nullptr,
                       const std::function<void(fiscal::MontagemNfe&)>& rateado = {}) {
    if (!rateado) {
      const fiscal::GeracaoNfe g = fiscal::documentodanota(bnc(), tiponota, numero, escolhas());
      if (avisos) *avisos = g.avisos;
      return g.documento.toUtf8();
    }
    std::optional<fiscal::NotaNfe> n = fiscal::lenotanfe(bnc(), tiponota, numero, common::empresa());
    EXPECT_TRUE(n.has_value());
    if (!n) return {};
    fiscal::MontagemNfe m(bnc(), std::move(*n), escolhas());
    bool feito = fiscal::reformanfe(m) && fiscal::cabecalhonfe(m);
    if (feito) {
      m.totalnota = m.nota.cabecalho[QStringLiteral("VALOR TOTAL DA NOTA")].toMoney();
      fiscal::rateianota(m);
      rateado(m);
      for (std::size_t i = 0; feito && i < m.nota.itens.size(); ++i) {
        fiscal::LinhaNfe linha;
        linha.nitem = int(i) + 1;
        feito = fiscal::produtodoitem(m, m.nota.itens[i], linha) && fiscal::impostosdoitem(m, m.nota.itens[i], linha);
      }
      feito = feito && fiscal::totaisnfe(m) && fiscal::documentonfe(m);
    }
    if (avisos) *avisos = m.avisos;
    return feito ? m.documento.toUtf8() : QByteArray();
  }

  // The 2026 sale: each item carries its PIS (0,65 %) and COFINS (3 %) over
  // its value less its ICMS, as a note charging them shares them out.
  QByteArray documentode2026(int tiponota, const QString& numero) {
    return documento(tiponota, numero, nullptr, [](fiscal::MontagemNfe& m) {
      for (std::size_t i = 0; i < m.rateio.size(); ++i) {
        const db::Money base = dinheiro(QString::fromLatin1(Linhas[i].valor)) - dinheiro(QString::fromLatin1(Linhas[i].icms));
        m.rateio[i].basepis = m.rateio[i].basecofins = base;
        m.rateio[i].pis = base.percent(0.65);
        m.rateio[i].cofins = base.percent(3);
      }
    });
  }
};

QString texto(const xml::Element& e, const char* caminho) {
  xml::Element x = e;
  for (const QString& nome : QString::fromLatin1(caminho).split(u'/')) {
    if (!x.valid()) return {};
    x = nome == QLatin1String("*") ? (x.children().empty() ? xml::Element() : x.children().front())
                                   : x.child(nome.toUtf8().constData());
  }
  return x.valid() ? x.text() : QString();
}
db::Money valor(const xml::Element& e, const char* caminho) {
  const QString t = texto(e, caminho);
  return t.isEmpty() ? db::Money() : dinheiro(t);
}

// The items' figures of a document, each as the list of the items' texts.
QStringList dositens(const QByteArray& documento, const char* caminho) {
  const xml::Document d = xml::Document::read(documento);
  QStringList r;
  for (const xml::Element& det : d.root().child("infNFe").children("det")) r << texto(det, caminho);
  return r;
}
QString dototal(const QByteArray& documento, const char* caminho) {
  const xml::Document d = xml::Document::read(documento);
  return texto(d.root().child("infNFe").child("total"), caminho);
}

// --- The worked example ---------------------------------------------------------------

TEST_F(Reforma, TheWorkedSaleOf2027ToTheCent) {
  cbs(11.20);
  for (const int tipo : {3, 5}) {
    SCOPED_TRACE(tipo);
    nota(tipo, QStringLiteral("000900"), QDate(2027, 1, 3), QStringLiteral("5102"), "987.76");
    std::vector<common::Aviso> a;
    const QByteArray doc = documento(tipo, QStringLiteral("000900"), &a);
    ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();

    const char* g = "imposto/IBSCBS/gIBSCBS/";
    const auto item = [&](const char* campo) { return dositens(doc, (QByteArray(g) + campo).constData()); };
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/CST"), QStringList({"000", "000", "000"}));
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/cClassTrib"), QStringList({"000001", "000001", "000001"}));
    EXPECT_EQ(item("vBC"), QStringList({"246.00", "393.60", "101.68"}));
    EXPECT_EQ(item("gIBSUF/pIBSUF"), QStringList({"0.0500", "0.0500", "0.0500"}));
    EXPECT_EQ(item("gIBSUF/vIBSUF"), QStringList({"0.12", "0.20", "0.05"}));
    EXPECT_EQ(item("gIBSMun/pIBSMun"), QStringList({"0.0500", "0.0500", "0.0500"}));
    EXPECT_EQ(item("gIBSMun/vIBSMun"), QStringList({"0.12", "0.20", "0.05"}));
    EXPECT_EQ(item("vIBS"), QStringList({"0.24", "0.40", "0.10"}));
    EXPECT_EQ(item("gCBS/pCBS"), QStringList({"11.2000", "11.2000", "11.2000"}));
    EXPECT_EQ(item("gCBS/vCBS"), QStringList({"27.55", "44.08", "11.39"}));
    // The customer pays the taxes on top; the goods keep their value.
    EXPECT_EQ(dositens(doc, "vItem"), QStringList({"327.79", "524.48", "135.49"}));
    EXPECT_EQ(dositens(doc, "prod/vProd"), QStringList({"300.00", "480.00", "124.00"}));
    // No PIS nor COFINS: their groups at zero under the settings' situation.
    EXPECT_EQ(dositens(doc, "imposto/PIS/PISNT/CST"), QStringList({"08", "08", "08"}));
    EXPECT_EQ(dositens(doc, "imposto/COFINS/COFINSNT/CST"), QStringList({"08", "08", "08"}));
    EXPECT_EQ(dototal(doc, "ICMSTot/vPIS"), QStringLiteral("0.00"));
    EXPECT_EQ(dototal(doc, "ICMSTot/vCOFINS"), QStringLiteral("0.00"));

    EXPECT_EQ(dototal(doc, "IBSCBSTot/vBCIBSCBS"), QStringLiteral("741.28"));
    EXPECT_EQ(dototal(doc, "IBSCBSTot/gIBS/gIBSUF/vIBSUF"), QStringLiteral("0.37"));
    EXPECT_EQ(dototal(doc, "IBSCBSTot/gIBS/gIBSMun/vIBSMun"), QStringLiteral("0.37"));
    EXPECT_EQ(dototal(doc, "IBSCBSTot/gIBS/vIBS"), QStringLiteral("0.74"));
    EXPECT_EQ(dototal(doc, "IBSCBSTot/gCBS/vCBS"), QStringLiteral("83.02"));
    EXPECT_EQ(dototal(doc, "ICMSTot/vNF"), QStringLiteral("904.00"));
    EXPECT_EQ(dototal(doc, "vNFTot"), QStringLiteral("987.76"));
    // What is paid is what is owed.
    db::Money pago;
    const xml::Document d = xml::Document::read(doc);
    for (const xml::Element& p : d.root().child("infNFe").child("pag").children("detPag")) pago += valor(p, "vPag");
    EXPECT_EQ(pago, dinheiro(QStringLiteral("987.76")));
    if (tipo == 3) {
      EXPECT_EQ(texto(d.root().child("infNFe"), "cobr/dup/vDup"), QStringLiteral("987.76"));
    }
  }
}

TEST_F(Reforma, TheWorkedSaleOf2026ToTheCent) {
  for (const int tipo : {3, 5}) {
    SCOPED_TRACE(tipo);
    nota(tipo, QStringLiteral("000901"), QDate(2026, 9, 15));
    const QByteArray doc = documentode2026(tipo, QStringLiteral("000901"));
    ASSERT_FALSE(doc.isEmpty());
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();

    // The base from the item's own ICMS, PIS and COFINS.
    EXPECT_EQ(dositens(doc, "imposto/ICMS/*/vICMS"), QStringList({"54.00", "86.40", "22.32"}));
    EXPECT_EQ(dositens(doc, "imposto/PIS/*/vPIS"), QStringList({"1.60", "2.56", "0.66"}));
    EXPECT_EQ(dositens(doc, "imposto/COFINS/*/vCOFINS"), QStringList({"7.38", "11.81", "3.05"}));
    const char* g = "imposto/IBSCBS/gIBSCBS/";
    const auto item = [&](const char* campo) { return dositens(doc, (QByteArray(g) + campo).constData()); };
    EXPECT_EQ(item("vBC"), QStringList({"237.02", "379.23", "97.97"}));
    EXPECT_EQ(item("gIBSUF/pIBSUF"), QStringList({"0.1000", "0.1000", "0.1000"}));
    EXPECT_EQ(item("gIBSUF/vIBSUF"), QStringList({"0.24", "0.38", "0.10"}));
    EXPECT_EQ(item("gIBSMun/pIBSMun"), QStringList({"0.0000", "0.0000", "0.0000"}));
    EXPECT_EQ(item("gIBSMun/vIBSMun"), QStringList({"0.00", "0.00", "0.00"}));
    EXPECT_EQ(item("gCBS/pCBS"), QStringList({"0.9000", "0.9000", "0.9000"}));
    EXPECT_EQ(item("gCBS/vCBS"), QStringList({"2.13", "3.41", "0.88"}));
    // In 2026 the new taxes add nothing to what is paid.
    EXPECT_EQ(dositens(doc, "vItem"), QStringList({"300.00", "480.00", "124.00"}));
    EXPECT_EQ(dototal(doc, "IBSCBSTot/vBCIBSCBS"), QStringLiteral("714.22"));
    EXPECT_EQ(dototal(doc, "IBSCBSTot/gIBS/gIBSUF/vIBSUF"), QStringLiteral("0.72"));
    EXPECT_EQ(dototal(doc, "IBSCBSTot/gIBS/gIBSMun/vIBSMun"), QStringLiteral("0.00"));
    EXPECT_EQ(dototal(doc, "IBSCBSTot/gCBS/vCBS"), QStringLiteral("6.42"));
    EXPECT_EQ(dototal(doc, "ICMSTot/vNF"), QStringLiteral("904.00"));
    EXPECT_EQ(dototal(doc, "vNFTot"), QStringLiteral("904.00"));
  }
}

// --- The law of the date -----------------------------------------------------------------

TEST_F(Reforma, EachDateAndRegimeCarriesTheGroupsTheLawGivesIt) {
  cbs(11.20);
  struct Caso {
    const char* caso;
    const char* crt;
    QDate dia;
    bool grupos;
    const char* cstpis;  // the PIS group's situation
  };
  const Caso casos[] = {
      {"a note of 2025", "3", QDate(2025, 11, 10), false, "01"},
      {"normal regime before the groups' day", "3", QDate(2026, 8, 2), false, "01"},
      {"normal regime from the groups' day", "3", QDate(2026, 8, 3), true, "01"},
      {"Simples in 2027 before its day", "1", QDate(2027, 2, 28), false, "08"},
      {"Simples from its day", "1", QDate(2027, 3, 1), true, "08"},
      {"Simples over its limit from its day", "2", QDate(2027, 3, 1), true, "08"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    common::empresa().crtempresa = QString::fromLatin1(c.crt);
    const QString numero = QStringLiteral("0008%1").arg(++n, 2, 10, QLatin1Char('0'));
    nota(3, numero, c.dia);
    std::vector<common::Aviso> a;
    const QByteArray doc = documento(3, numero, &a);
    ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
    EXPECT_EQ(doc.contains("<IBSCBS>"), c.grupos);
    EXPECT_EQ(doc.contains("<IBSCBSTot>"), c.grupos);
    EXPECT_EQ(doc.contains("<vItem>"), c.grupos);
    EXPECT_EQ(doc.contains("<vNFTot>"), c.grupos);
    EXPECT_EQ(dositens(doc, "imposto/PIS/*/CST").value(0), QLatin1String(c.cstpis));
    EXPECT_EQ(dototal(doc, "ICMSTot/vNF"), QStringLiteral("904.00"));
    if (c.grupos) {
      const bool de2027 = c.dia.year() >= 2027;
      EXPECT_EQ(dototal(doc, "vNFTot"), de2027 ? QStringLiteral("987.76") : QStringLiteral("904.00"));
    }
  }
}

TEST_F(Reforma, EachNoteIsBuiltOnTheSettingsAsTheyStandThoughAnotherStationChangedThem) {
  // The other station, on a connection of its own.
  const std::unique_ptr<db::Database> outra = testDatabase().connect();
  const QString senhas = common::bancsenha().catalog();
  outra->openCatalog(senhas);
  const auto naoutra = [&](const char* sql, const db::Params& p = {}) { outra->execute(senhas, QString::fromUtf8(sql), p); };
  nota(3, QStringLiteral("000950"), QDate(2027, 1, 3));
  std::vector<common::Aviso> a;
  // The first build reads the settings as they come: no CBS for 2027.
  EXPECT_TRUE(documento(3, QStringLiteral("000950"), &a).isEmpty());
  ASSERT_EQ(a.size(), 1u);
  EXPECT_TRUE(a.front().texto.contains(QStringLiteral("Não há alíquota de CBS"))) << mostrado(a);

  struct Caso {
    const char* caso;
    std::function<void()> muda;
    const char* pcbs;  // the items' CBS rate; none: the note carries no groups
  };
  const Caso casos[] = {
      {"the other station types the CBS",
       [&] { naoutra("UPDATE [ALIQUOTAS IBS CBS] SET PCBS = 11.2 WHERE INICIO = ?", {QDate(2027, 1, 1)}); }, "11.2000"},
      {"and changes it", [&] { naoutra("UPDATE [ALIQUOTAS IBS CBS] SET PCBS = 9.5"); }, "9.5000"},
      {"and writes the periods anew",
       [&] {
         naoutra("DELETE FROM [ALIQUOTAS IBS CBS]");
         naoutra("INSERT INTO [ALIQUOTAS IBS CBS] (INICIO, FIM, PIBSUF, PIBSMUN, PCBS) VALUES (?, NULL, 0.05, 0.05, 8.8)",
                 {QDate(2027, 1, 1)});
       },
       "8.8000"},
      {"this station saves its periods",
       [&] {
         company::PeriodoIbsCbs p;
         p.inicio = QDate(2027, 1, 1);
         p.pibsuf = p.pibsmun = 0.05;
         p.pcbs = 7.7;
         ASSERT_TRUE(company::gravaperiodos(common::bancsenha(), {p}));
       },
       "7.7000"},
      {"the other station moves the groups' day",
       [&] { naoutra("UPDATE [REFORMA TRIBUTARIA] SET [GRUPOS REGIME NORMAL] = ?", {QDate(2028, 1, 3)}); }, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    c.muda();
    const QByteArray doc = documento(3, QStringLiteral("000950"), &a);
    ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
    if (c.pcbs)
      EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/gCBS/pCBS"), QStringList(3, QString::fromLatin1(c.pcbs)));
    else
      EXPECT_FALSE(doc.contains("<IBSCBS>"));
  }
}

TEST_F(Reforma, ANoteThatCannotCarryItsTaxesIsRefusedInWordsBeforeAnythingIsWritten) {
  struct Caso {
    const char* caso;
    std::function<void(Reforma&)> prepara;
    const char* palavras;
  };
  const Caso casos[] = {
      {"no CBS typed for 2027", [](Reforma&) {}, "Não há alíquota de CBS para notas de 03/01/2027. Digite-a em menu Configur, "
                                                  "Configurações do Sistema, aba Notas Fiscais, quadro \"Alíquotas IBS/CBS\"."},
      {"a nature without classification",
       [](Reforma& t) {
         t.cbs(11.20);
         t.natureza(QStringLiteral("5102"), QVariant(), QVariant());
       },
       "O item P1 (natureza 5102) não tem a classificação do IBS e da CBS (CST e cClassTrib)."},
      {"a class of another situation",
       [](Reforma& t) {
         t.cbs(11.20);
         t.natureza(QStringLiteral("5102"), QStringLiteral("000"), QStringLiteral("200001"));
       },
       "O item P1 (natureza 5102) tem o cClassTrib 200001, que não é do CST 000"},
      {"a situation of two digits",
       [](Reforma& t) {
         t.cbs(11.20);
         t.natureza(QStringLiteral("5102"), QStringLiteral("00"), QStringLiteral("000001"));
       },
       "tem a classificação do IBS e da CBS incompleta"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    c.prepara(*this);
    const QString numero = QStringLiteral("0007%1").arg(++n, 2, 10, QLatin1Char('0'));
    nota(3, numero, QDate(2027, 1, 3));
    const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), 3, numero, escolhas(), pasta.filePath(QStringLiteral("nfe")));
    EXPECT_NE(g.resultado, 1);
    const QStringList t = avisos(g.avisos);
    ASSERT_EQ(t.size(), 1) << mostrado(g.avisos);
    EXPECT_TRUE(t.front().contains(QString::fromUtf8(c.palavras))) << t.front().toStdString();
    // Nothing written: neither the header's marks nor a file.
    db::RecordSet r = bnc().query(QStringLiteral("SELECT nfegerada, CHAVEACESSO, indIEDest FROM NOTAS WHERE [NUMERO DA NOTA] = ?"),
                                  {numero});
    EXPECT_FALSE(r[0].toBool());
    EXPECT_TRUE(r[1].text().isEmpty());
    EXPECT_TRUE(r[2].text().isEmpty());
    EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("nfe"))).exists());
  }
}

TEST_F(Reforma, AProductsClassificationGoesBeforeItsNatures) {
  cbs(11.20);
  bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [CST IBS CBS], [CCLASSTRIB IBS CBS]) VALUES "
                               "('P2', '410', '410001')"));
  nota(3, QStringLiteral("000950"), QDate(2027, 1, 3));
  std::vector<common::Aviso> a;
  const QByteArray doc = documento(3, QStringLiteral("000950"), &a);
  ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
  QString erros;
  EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
  EXPECT_EQ(dositens(doc, "imposto/IBSCBS/CST"), QStringList({"000", "410", "000"}));
  // An immune item carries no taxed group and adds nothing to the totals.
  EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/vBC"), QStringList({"246.00", "", "101.68"}));
  EXPECT_EQ(dototal(doc, "IBSCBSTot/vBCIBSCBS"), QStringLiteral("347.68"));
  EXPECT_EQ(dototal(doc, "IBSCBSTot/gCBS/vCBS"), QStringLiteral("38.94"));
}

TEST_F(Reforma, EachOfManyItemsTakesItsOwnClassification) {
  cbs(11.20);
  // Past the first fifty items too: the products 2 and 55 are immune, the
  // 56th's register leaves it to its nature, the 57th has a nature of its own.
  bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [CST IBS CBS], [CCLASSTRIB IBS CBS]) VALUES "
                               "('P2', '410', '410001'), ('P55', '410', '410001'), ('P56', NULL, ' ')"));
  natureza(QStringLiteral("5405"), QStringLiteral("200"), QStringLiteral("200001"));
  nota(3, QStringLiteral("000960"), QDate(2027, 1, 3));
  for (int i = 4; i <= 60; ++i)
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, "
                                 "un, QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], bcicm, valoricms, ST, bcicmsst, "
                                 "pericmsst, valoricmsst, SERVICO, status, cnpj, id) VALUES ('000960', ?, 'EXTINTOR', "
                                 "'84241000', ?, 'UN', 1, 0, 0, 0, 0, 0, '00', 0, 0, 0, FALSE, TRUE, ?, ?)"),
                  {QStringLiteral("P%1").arg(i), i == 57 ? QStringLiteral("5405") : QStringLiteral("5102"), testnfe::CnpjEmpresa,
                   ++linhas});
  std::vector<common::Aviso> a;
  const QByteArray doc = documento(3, QStringLiteral("000960"), &a);
  ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
  QStringList esperados(60, QStringLiteral("000"));
  esperados[1] = esperados[54] = QStringLiteral("410");
  esperados[56] = QStringLiteral("200");
  EXPECT_EQ(dositens(doc, "imposto/IBSCBS/CST"), esperados);
}

// --- The authority's checks of a plain sale -------------------------------------------------

// The codes of the rules of a plain sale the document breaks, at the rates
// of its date.
struct Aliquotas {
  const char *uf, *mun, *cbs;
};
QStringList regrasquebradas(const QByteArray& documento, const Aliquotas& a) {
  static const QStringList Csts{"000", "010", "011", "200", "210", "220", "221", "222", "400", "410",
                                "510", "515", "550", "620", "800", "810", "811", "820", "830"};
  static const QRegularExpression Classe(QStringLiteral("^[0-9]{6}$"));
  QStringList r;
  const auto quebra = [&r](const char* codigo) {
    if (!r.contains(QLatin1String(codigo))) r << QLatin1String(codigo);
  };
  const xml::Document d = xml::Document::read(documento);
  const xml::Element inf = d.root().child("infNFe");
  db::Money bc, uf, mun, ibs, cbs, itens;
  bool comgrupos = false;
  for (const xml::Element& det : inf.children("det")) {
    const xml::Element g = det.child("imposto").child("IBSCBS");
    if (!det.child("vItem").valid()) quebra("1137");
    itens += valor(det, "vItem");
    if (!g.valid()) {
      quebra("1115");
      continue;
    }
    comgrupos = true;
    const QString cst = texto(g, "CST"), classe = texto(g, "cClassTrib");
    if (!Csts.contains(cst)) quebra("1020");
    if (!Classe.match(classe).hasMatch()) quebra("1023");
    if (!classe.startsWith(cst)) quebra("1024");
    const xml::Element t = g.child("gIBSCBS");
    const bool isento = cst == QLatin1String("400") || cst == QLatin1String("410");
    if (t.valid() && isento) quebra("1021");
    if (!t.valid() && !isento) quebra("1022");
    if (!t.valid()) continue;
    if (texto(t, "gIBSUF/pIBSUF").toDouble() != QString::fromLatin1(a.uf).toDouble()) quebra("1026");
    if (texto(t, "gIBSMun/pIBSMun").toDouble() != QString::fromLatin1(a.mun).toDouble()) quebra("1036");
    if (texto(t, "gCBS/pCBS").toDouble() != QString::fromLatin1(a.cbs).toDouble()) quebra("1037");
    const db::Money base = valor(t, "vBC");
    // The base the law gives, from the item's own groups.
    const db::Money esperada = valor(det, "prod/vProd") + valor(det, "prod/vFrete") + valor(det, "prod/vSeg") +
                               valor(det, "prod/vOutro") - valor(det, "prod/vDesc") - valor(det, "imposto/PIS/*/vPIS") -
                               valor(det, "imposto/COFINS/*/vCOFINS") - valor(det, "imposto/ICMS/*/vICMS") -
                               valor(det, "imposto/ICMSUFDest/vICMSUFDest") - valor(det, "imposto/ICMSUFDest/vFCPUFDest") -
                               valor(det, "imposto/ISSQN/vISSQN");
    if (base != esperada) quebra("base");
    if (valor(t, "gIBSUF/vIBSUF") != base.percent(texto(t, "gIBSUF/pIBSUF").toDouble())) quebra("1041");
    if (valor(t, "gIBSMun/vIBSMun") != base.percent(texto(t, "gIBSMun/pIBSMun").toDouble())) quebra("1052");
    if (valor(t, "vIBS") != valor(t, "gIBSUF/vIBSUF") + valor(t, "gIBSMun/vIBSMun")) quebra("1150");
    if (valor(t, "gCBS/vCBS") != base.percent(texto(t, "gCBS/pCBS").toDouble())) quebra("1069");
    bc += base;
    uf += valor(t, "gIBSUF/vIBSUF");
    mun += valor(t, "gIBSMun/vIBSMun");
    ibs += valor(t, "vIBS");
    cbs += valor(t, "gCBS/vCBS");
  }
  const xml::Element tot = inf.child("total").child("IBSCBSTot");
  if (tot.valid() && !comgrupos) quebra("1118");
  if (!tot.valid() && comgrupos) quebra("1119");
  if (tot.valid()) {
    if (valor(tot, "vBCIBSCBS") != bc) quebra("1076");
    if (valor(tot, "gIBS/gIBSUF/vIBSUF") != uf) quebra("1080");
    if (valor(tot, "gIBS/gIBSMun/vIBSMun") != mun) quebra("1084");
    if (valor(tot, "gIBS/vIBS") != ibs) quebra("1085");
    if (valor(tot, "gCBS/vCBS") != cbs) quebra("1091");
  }
  const xml::Element vnftot = inf.child("total").child("vNFTot");
  if (!vnftot.valid()) quebra("1004");
  else if (dinheiro(vnftot.text()) != itens) quebra("1094");
  return r;
}

// The document with the first (or every) match of `de` replaced.
QByteArray estraga(const QByteArray& documento, const char* de, const char* para, bool todos = false) {
  QString t = QString::fromUtf8(documento);
  const QRegularExpression re(QString::fromUtf8(de));
  if (todos) {
    t.replace(re, QString::fromUtf8(para));
  } else {
    const QRegularExpressionMatch m = re.match(t);
    EXPECT_TRUE(m.hasMatch()) << de;
    if (m.hasMatch()) t.replace(m.capturedStart(), m.capturedLength(), QString::fromUtf8(para));
  }
  return t.toUtf8();
}

TEST_F(Reforma, TheBuiltDocumentPassesTheAuthoritysChecksAndEachSpoiledFigureBreaksItsRule) {
  nota(3, QStringLiteral("000902"), QDate(2026, 9, 15));
  const QByteArray doc = documentode2026(3, QStringLiteral("000902"));
  ASSERT_FALSE(doc.isEmpty());
  const Aliquotas de2026{"0.10", "0", "0.90"};
  EXPECT_EQ(regrasquebradas(doc, de2026), QStringList());

  struct Caso {
    const char* regra;
    const char *de, *para;
    bool todos;
  };
  const Caso casos[] = {
      {"1020", "<CST>000</CST>", "<CST>999</CST>", false},
      {"1023", "<cClassTrib>000001</cClassTrib>", "<cClassTrib>00001</cClassTrib>", false},
      {"1024", "<cClassTrib>000001</cClassTrib>", "<cClassTrib>200001</cClassTrib>", false},
      {"1021", "<CST>000</CST><cClassTrib>000001</cClassTrib>", "<CST>410</CST><cClassTrib>410001</cClassTrib>", false},
      {"1022", "<gIBSCBS>.*?</gIBSCBS>", "", false},
      {"1026", "<pIBSUF>0.1000</pIBSUF>", "<pIBSUF>0.2000</pIBSUF>", false},
      {"1036", "<pIBSMun>0.0000</pIBSMun>", "<pIBSMun>0.0500</pIBSMun>", false},
      {"1037", "<pCBS>0.9000</pCBS>", "<pCBS>0.8000</pCBS>", false},
      {"base", "<gIBSCBS><vBC>237.02</vBC>", "<gIBSCBS><vBC>237.03</vBC>", false},
      {"1041", "<vIBSUF>0.24</vIBSUF>", "<vIBSUF>0.25</vIBSUF>", false},
      {"1052", "<vIBSMun>0.00</vIBSMun>", "<vIBSMun>0.01</vIBSMun>", false},
      {"1150", "<vIBS>0.24</vIBS>", "<vIBS>0.25</vIBS>", false},
      {"1069", "<vCBS>2.13</vCBS>", "<vCBS>2.14</vCBS>", false},
      {"1118", "<IBSCBS>.*?</IBSCBS>", "", true},
      {"1119", "<IBSCBSTot>.*?</IBSCBSTot>", "", false},
      {"1076", "<vBCIBSCBS>714.22</vBCIBSCBS>", "<vBCIBSCBS>714.23</vBCIBSCBS>", false},
      {"1080", "<vIBSUF>0.72</vIBSUF>", "<vIBSUF>0.73</vIBSUF>", false},
      {"1084", "<vDevTrib>0.00</vDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>",
       "<vDevTrib>0.00</vDevTrib><vIBSMun>0.01</vIBSMun></gIBSMun><vIBS>", false},
      {"1085", "<vIBS>0.72</vIBS>", "<vIBS>0.73</vIBS>", false},
      {"1091", "<vCBS>6.42</vCBS>", "<vCBS>6.43</vCBS>", false},
      {"1137", "<vItem>300.00</vItem>", "", false},
      {"1004", "<vNFTot>904.00</vNFTot>", "", false},
      {"1094", "<vNFTot>904.00</vNFTot>", "<vNFTot>904.01</vNFTot>", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.regra);
    const QStringList quebradas = regrasquebradas(estraga(doc, c.de, c.para, c.todos), de2026);
    EXPECT_TRUE(quebradas.contains(QLatin1String(c.regra))) << quebradas.join(u' ').toStdString();
  }
  // The 2027 document at its own rates.
  cbs(11.20);
  nota(3, QStringLiteral("000903"), QDate(2027, 1, 3));
  EXPECT_EQ(regrasquebradas(documento(3, QStringLiteral("000903")), Aliquotas{"0.05", "0.05", "11.20"}), QStringList());
}

// --- Stored with the note, and the notes stored before -----------------------------------

TEST_F(Reforma, TheWrittenDocumentsFiguresAreKeptWithTheNoteAndItsLines) {
  cbs(11.20);
  for (const int tipo : {3, 5}) {
    SCOPED_TRACE(tipo);
    const QString cabecalho = tipo == 5 ? QStringLiteral("NFCE") : QStringLiteral("NOTAS");
    const QString itens = tipo == 5 ? QStringLiteral("MOVIMENTOS VENDAS NFCE") : QStringLiteral("MOVIMENTOS VENDAS");
    nota(tipo, QStringLiteral("000960"), QDate(2027, 1, 3), QStringLiteral("5102"), "987.76");
    nota(tipo, QStringLiteral("000961"), QDate(2025, 11, 10));
    for (const char* n : {"000960", "000961"}) {
      const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), tipo, QString::fromLatin1(n), escolhas(), pasta.filePath(QStringLiteral("nfe")));
      ASSERT_EQ(g.resultado, 1) << mostrado(g.avisos);
    }
    const auto cab = [&](const char* n) {
      return bnc().query(QStringLiteral("SELECT vBCIBSCBS, vIBSUF, vIBSMun, vIBS, vCBS, vNFTot, [VALOR TOTAL DA NOTA] FROM [%1] "
                                        "WHERE [NUMERO DA NOTA] = ?")
                             .arg(cabecalho),
                         {QString::fromLatin1(n)});
    };
    const db::RecordSet com = cab("000960");
    const char* esperados[] = {"741.28", "0.37", "0.37", "0.74", "83.02", "987.76", "904"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(db::toMoney(com.valueAt(0, i)), dinheiro(QString::fromLatin1(esperados[i]))) << i;
    const db::RecordSet linhasdanota = bnc().query(
        QStringLiteral("SELECT [CST IBS CBS], [CCLASSTRIB IBS CBS], vBCIBSCBS, pIBSUF, vIBSUF, pIBSMun, vIBSMun, pCBS, vCBS "
                       "FROM [%1] WHERE [NUMERO NOTA] = ? ORDER BY id")
            .arg(itens),
        {QStringLiteral("000960")});
    ASSERT_EQ(linhasdanota.count(), 3);
    EXPECT_EQ(linhasdanota.valueAt(1, 0).toString(), QStringLiteral("000"));
    EXPECT_EQ(linhasdanota.valueAt(1, 1).toString(), QStringLiteral("000001"));
    EXPECT_EQ(db::toMoney(linhasdanota.valueAt(1, 2)), dinheiro(QStringLiteral("393.60")));
    EXPECT_DOUBLE_EQ(linhasdanota.valueAt(1, 3).toDouble(), 0.05);
    EXPECT_EQ(db::toMoney(linhasdanota.valueAt(1, 4)), dinheiro(QStringLiteral("0.20")));
    EXPECT_DOUBLE_EQ(linhasdanota.valueAt(1, 7).toDouble(), 11.2);
    EXPECT_EQ(db::toMoney(linhasdanota.valueAt(1, 8)), dinheiro(QStringLiteral("44.08")));
    // A note of 2025 keeps nothing of them.
    const db::RecordSet sem = cab("000961");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(sem.valueAt(0, i).isNull()) << i;
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [NUMERO NOTA] = '000961' AND (vCBS IS NOT NULL OR "
                                          "[CST IBS CBS] IS NOT NULL)")
                               .arg(itens))
                  .toInt(),
              0);
  }
}

TEST_F(Reforma, TheUpgradeClassifiesTheSalesNaturesOnlyAndAStoredNoteBuildsAsBefore) {
  // The natures as the earlier version stored them: no classification;
  // one the company classified already.
  bnc().execute(QStringLiteral("DELETE FROM NATUREZAS"));
  for (const char* n : {"5102", "6102", "5405", "5933", "6108", "5915", "5910", "5949", "1202", "7101"})
    bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO) VALUES (?, 'X')"), {QString::fromLatin1(n)});
  bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, [CST IBS CBS], [CCLASSTRIB IBS CBS]) VALUES "
                               "('5101', 'X', '200', '200001')"));
  nota(3, QStringLiteral("000970"), QDate(2025, 11, 10));
  const QByteArray antes = documento(3, QStringLiteral("000970"));
  ASSERT_FALSE(antes.isEmpty());

  bool achou = false;
  for (const db::Schema::DataStep& passo : db::schema().dataSteps())
    if (passo.name == QLatin1String("registers: natureza de venda tributada integralmente pelo IBS e CBS")) {
      passo.run(database());
      achou = true;
    }
  ASSERT_TRUE(achou);
  QStringList classes;
  const db::RecordSet rs = bnc().query(QStringLiteral(
      "SELECT NATUREZA, COALESCE([CST IBS CBS], '-'), COALESCE([CCLASSTRIB IBS CBS], '-') FROM NATUREZAS ORDER BY NATUREZA"));
  for (int i = 0; i < rs.count(); ++i)
    classes << rs.valueAt(i, 0).toString() + u' ' + rs.valueAt(i, 1).toString() + u' ' + rs.valueAt(i, 2).toString();
  EXPECT_EQ(classes, QStringList({"1202 - -", "5101 200 200001", "5102 000 000001", "5405 000 000001", "5910 - -", "5915 - -",
                                  "5933 000 000001", "5949 - -", "6102 000 000001", "6108 000 000001", "7101 - -"}));

  const QByteArray depois = documento(3, QStringLiteral("000970"));
  EXPECT_EQ(depois, antes);
  EXPECT_FALSE(depois.contains("IBSCBS"));
  EXPECT_EQ(dositens(depois, "imposto/COFINS/*/CST"), QStringList({"01", "01", "01"}));
}

}  // namespace
