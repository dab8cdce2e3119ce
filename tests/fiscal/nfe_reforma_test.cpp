// The consumption taxes of a note's date in the NF-e and NFC-e: the IBS and
// CBS of each item over the base the law gives, the totals the sums of the
// rounded items, the value the customer pays, PIS and COFINS at zero once
// they end, the refusals before anything is written, and the authority's
// checks of a plain sale over the built document.

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "company/tax_reform_record.h"
#include "fiscal/final_items_record.h"
#include "fiscal/ibscbs_record.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfe/montagem.h"
#include "fiscal/nfe/regras_nfe.h"
#include "nfe_fixture.h"
#include "nfe_schema.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/fiscal/nfe/chave.h"
#include "platform/xml/document.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "fiscal/totais_nota.h"
#include "platform/db/sql_condition.h"
#include "support/program_tables.h"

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
  using Nfe::bnc;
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
  // The company's effective rates inside the Simples from 2027-03-01, and
  // the activity of the sales nature's items.
  void simples(const QVariant& ibs, const QVariant& cbs) {
    common::bancsenha().execute(QStringLiteral("INSERT INTO [ALIQUOTAS SIMPLES] (cnpj, INICIO, PIBSSN, PCBSSN) VALUES (?, ?, ?, ?)"),
                                {common::empresa().cnpjempresa, QDate(2027, 3, 1), ibs, cbs});
    bnc().execute(QStringLiteral("UPDATE NATUREZAS SET CATIVSN = '01'"));
  }
  // The CBS the user typed for 2027-2028.
  void cbs(const QVariant& aliquota) {
    common::bancsenha().execute(QStringLiteral("UPDATE [ALIQUOTAS IBS CBS] SET PCBS = ? WHERE INICIO = ?"),
                                {aliquota, QDate(2027, 1, 1)});
  }

  // The worked sale saved on `dia`, as an NF-e (3) or NFC-e (5), with one
  // instalment a month later of what the customer owes (`apagar`: by
  // default 904,00 on a note before 2027, none on a later one: the tests of
  // what is billed say it).
  void nota(int tiponota, const QString& numero, const QDate& dia, const QString& natureza = QStringLiteral("5102"),
            const char* apagar = nullptr) {
    if (!apagar) apagar = dia.year() < 2027 ? "904" : "0";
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

  // The saved note a sale to a final consumer in another state (MG, no
  // state registration), the destination's rate 18 %.
  void paraconsumidordeoutroestado(const QString& numero) {
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET estado = 'MG', cidade = 'BELO HORIZONTE', "
                                 "[codigo municipio] = '3106200', cep = '30130-000', INCESTAT = '' WHERE [CODIGO DO CLIENTE] = "
                                 "'00001'"));
    bnc().execute(QStringLiteral("UPDATE NOTAS SET CPOF = '6108', indFinal = 1, indIEDest = '9', pICMSUFDest = 18 WHERE [NUMERO DA NOTA] = ?"),
                  {numero});
    bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET cfop = '6108' WHERE [NUMERO NOTA] = ?"), {numero});
  }

  // The company and its client in one state: SP, RJ or MG.
  void noestado(const QString& uf) {
    static const QHash<QString, std::pair<const char*, const char*>> cidades{
        {QStringLiteral("SP"), {"SAO PAULO", "3550308"}},
        {QStringLiteral("RJ"), {"RIO DE JANEIRO", "3304557"}},
        {QStringLiteral("MG"), {"BELO HORIZONTE", "3106200"}}};
    const auto& [cidade, municipio] = cidades.value(uf);
    bnc().execute(QStringLiteral("UPDATE EMPRESA SET ESTADO = ?, CIDADE = ?, [codigo municipio] = ?"),
                  {uf, QString::fromLatin1(cidade), QString::fromLatin1(municipio)});
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET estado = ?, cidade = ?, [codigo municipio] = ?"),
                  {uf, QString::fromLatin1(cidade), QString::fromLatin1(municipio)});
    common::empresa().ufempresa = uf;
    common::empresa().cidadeemitente = QString::fromLatin1(cidade);
  }
  // The worked sale composed on the note form on `dia`: its lines written
  // as the item line writes them (the base its goods' value, the ICMS at
  // 18 %), their ICMS brought to their state's base as the form's totals
  // bring it, the header given the totals of those lines, and the lines
  // saved with the note.
  void doform(const QString& numero, const QDate& dia, db::Money descontoprodutos = {}) {
    nota(3, numero, dia, QStringLiteral("5102"), dia.year() < 2027 ? "904" : "0");
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = ?"), {numero});
    const db::Connection& bnc1 = common::bnc1();
    bnc1.execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    for (const Linha& l : Linhas)
      bnc1.execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                                  "servico, NCM, UN, QUANTIDADE, [VALOR UNITÁRIO], total, ST, IMPOSTO, bcicm, valoricms, "
                                  "bcicmsst, pericmsst, valoricmsst, cfop) VALUES (?, 3, ?, 'EXTINTOR', FALSE, '84241000', "
                                  "'UN', 1, ?, ?, '00', 18, ?, ?, 0, 0, 0, '5102')"),
                   {numero, QString::fromLatin1(l.produto), QString::fromLatin1(l.valor), QString::fromLatin1(l.valor),
                    QString::fromLatin1(l.valor), QString::fromLatin1(l.icms)});
    const db::SqlCondition filtro = fiscal::filtroempresa(common::empresa());
    if (descontoprodutos > db::Money()) {
      // The note's recalculation with "Desc Peças" typed.
      fiscal::EntradaRateio e;
      e.descontoprodutos = descontoprodutos;
      fiscal::rateiadespesas(bnc1, numero, 3, filtro, e);
    }
    fiscal::apuraibscbsdositens(bnc(), bnc1, common::bancsenha(), numero, 3, filtro, dia, common::empresa().crtempresa,
                                descontoprodutos);
    const fiscal::SomaMercadorias somas = fiscal::somamercadorias(bnc1, numero, 3, filtro);
    bnc().execute(QStringLiteral("UPDATE NOTAS SET [BASE CALCULO ICMS] = ?, [VALOR ICMS] = ?, [VALOR DESCONTO PECAS] = ? "
                                 "WHERE [NUMERO DA NOTA] = ?"),
                  {QVariant::fromValue(*somas.bcicm), QVariant::fromValue(*somas.icms), QVariant::fromValue(descontoprodutos),
                   numero});
    fiscal::ItensFinais itens;
    itens.numero = numero;
    itens.tiponota = 3;
    itens.cnpjempresa = common::empresa().cnpjempresa;
    fiscal::gravaitensfinais(bnc(), itens);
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

// The law the rules check a document of 2026 or of 2027 by.
fiscal::LeiDaNota de2026() {
  fiscal::LeiDaNota l;
  l.aliquotas = company::PeriodoIbsCbs{QDate(2026, 1, 1), QDate(2026, 12, 31), 0.10, 0.0, 0.90};
  return l;
}
fiscal::LeiDaNota de2027() {
  fiscal::LeiDaNota l;
  l.aliquotas = company::PeriodoIbsCbs{QDate(2027, 1, 1), QDate(2028, 12, 31), 0.05, 0.05, 11.20};
  l.tributosnoproduto = true;
  return l;
}
QStringList codigos(const std::vector<fiscal::RegraQuebrada>& q) {
  QStringList r;
  for (const fiscal::RegraQuebrada& x : q) r << x.regra;
  return r;
}

// --- The worked example ---------------------------------------------------------------

TEST_F(Reforma, TheWorkedSaleOf2027ToTheCentWithWhatTheCustomerPaysAsTheNotesTotal) {
  cbs(11.20);
  for (const int tipo : {3, 5}) {
    SCOPED_TRACE(tipo);
    nota(tipo, QStringLiteral("000900"), QDate(2027, 1, 4), QStringLiteral("5102"), "329.26");
    if (tipo == 3) {
      // Three instalments of what the customer pays.
      bnc().execute(QStringLiteral("UPDATE NOTAS SET [VALOR DA SEGUNDA] = 329.25, venc2 = ?, [CONDICOES DE PAGAMENTO 2] = 60, "
                                   "[VALOR DA TERCEIRA] = 329.25, venc3 = ?, [CONDICOES DE PAGAMENTO 3] = 90"),
                    {QDateTime(QDate(2027, 3, 5), QTime(10, 0)), QDateTime(QDate(2027, 4, 4), QTime(10, 0))});
    } else {
      // Paid 1.000,00 in cash at the counter.
      bnc().execute(QStringLiteral("UPDATE NFCE SET [VALOR DA PRIMEIRA] = 1000, [CONDICOES DE PAGAMENTO 1] = 0"));
    }
    std::vector<common::Aviso> a;
    const QByteArray doc = documento(tipo, QStringLiteral("000900"), &a);
    ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();

    const char* g = "imposto/IBSCBS/gIBSCBS/";
    const auto item = [&](const char* campo) { return dositens(doc, (QByteArray(g) + campo).constData()); };
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/CST"), QStringList({"000", "000", "000"}));
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/cClassTrib"), QStringList({"000001", "000001", "000001"}));
    // The bases from the goods' value, though the lines' values hold the taxes.
    EXPECT_EQ(item("vBC"), QStringList({"246.00", "393.60", "101.68"}));
    EXPECT_EQ(dositens(doc, "imposto/ICMS/*/vBC"), QStringList({"300.00", "480.00", "124.00"}));
    EXPECT_EQ(item("gIBSUF/pIBSUF"), QStringList({"0.0500", "0.0500", "0.0500"}));
    EXPECT_EQ(item("gIBSUF/vIBSUF"), QStringList({"0.12", "0.20", "0.05"}));
    EXPECT_EQ(item("gIBSMun/pIBSMun"), QStringList({"0.0500", "0.0500", "0.0500"}));
    EXPECT_EQ(item("gIBSMun/vIBSMun"), QStringList({"0.12", "0.20", "0.05"}));
    EXPECT_EQ(item("vIBS"), QStringList({"0.24", "0.40", "0.10"}));
    EXPECT_EQ(item("gCBS/pCBS"), QStringList({"11.2000", "11.2000", "11.2000"}));
    EXPECT_EQ(item("gCBS/vCBS"), QStringList({"27.55", "44.08", "11.39"}));
    // Each line's value holds its IBS and CBS, its unit value with it.
    EXPECT_EQ(dositens(doc, "prod/vProd"), QStringList({"327.79", "524.48", "135.49"}));
    EXPECT_EQ(dositens(doc, "prod/vUnCom"), QStringList({"327.7900000000", "524.4800000000", "135.4900000000"}));
    EXPECT_EQ(dositens(doc, "vItem"), QStringList({"327.79", "524.48", "135.49"}));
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
    EXPECT_EQ(dototal(doc, "ICMSTot/vBC"), QStringLiteral("904.00"));
    EXPECT_EQ(dototal(doc, "ICMSTot/vProd"), QStringLiteral("987.76"));
    EXPECT_EQ(dototal(doc, "ICMSTot/vNF"), QStringLiteral("987.76"));
    EXPECT_EQ(dototal(doc, "vNFTot"), QStringLiteral("987.76"));
    // What is billed and paid is the note's total.
    const xml::Document d = xml::Document::read(doc);
    const xml::Element inf = d.root().child("infNFe");
    QStringList pagos;
    for (const xml::Element& p : inf.child("pag").children("detPag")) pagos << texto(p, "tPag") + u' ' + texto(p, "vPag");
    if (tipo == 3) {
      EXPECT_EQ(pagos, QStringList({"14 987.76"}));
      EXPECT_EQ(texto(inf, "cobr/fat/vOrig"), QStringLiteral("987.76"));
      EXPECT_EQ(texto(inf, "cobr/fat/vLiq"), QStringLiteral("987.76"));
      QStringList dups;
      for (const xml::Element& dup : inf.child("cobr").children("dup")) dups << texto(dup, "vDup");
      EXPECT_EQ(dups, QStringList({"329.26", "329.25", "329.25"}));
    } else {
      EXPECT_EQ(pagos, QStringList({"01 1000.00"}));
      EXPECT_EQ(texto(inf, "pag/vTroco"), QStringLiteral("12.24"));
    }
    EXPECT_TRUE(fiscal::regrasquebradas(doc, de2027()).empty());
  }
}

TEST_F(Reforma, A2027ItemThatWouldCarryPisAndCofinsGoesWithoutThemAndItsBaseKeepsThem) {
  // The note's shares of a PIS and COFINS the law no longer charges.
  cbs(11.20);
  nota(3, QStringLiteral("000905"), QDate(2027, 1, 4));
  const QByteArray doc = documentode2026(3, QStringLiteral("000905"));
  ASSERT_FALSE(doc.isEmpty());
  EXPECT_EQ(dositens(doc, "imposto/PIS/PISNT/CST"), QStringList({"08", "08", "08"}));
  EXPECT_EQ(dositens(doc, "imposto/COFINS/COFINSNT/CST"), QStringList({"08", "08", "08"}));
  EXPECT_EQ(dositens(doc, "imposto/PIS/*/vPIS"), QStringList({"", "", ""}));
  EXPECT_EQ(dototal(doc, "ICMSTot/vPIS"), QStringLiteral("0.00"));
  EXPECT_EQ(dototal(doc, "ICMSTot/vCOFINS"), QStringLiteral("0.00"));
  // The base takes off no PIS nor COFINS.
  EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/vBC"), QStringList({"246.00", "393.60", "101.68"}));
  EXPECT_EQ(dototal(doc, "vNFTot"), QStringLiteral("987.76"));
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

TEST_F(Reforma, AnInterstateSaleToAFinalConsumerSharesEachItemsOwnValueAndTheNoteKeepsTheSums) {
  cbs(11.20);
  natureza(QStringLiteral("6108"), QStringLiteral("000"), QStringLiteral("000001"));
  nota(3, QStringLiteral("000908"), QDate(2027, 1, 4));
  paraconsumidordeoutroestado(QStringLiteral("000908"));
  const fiscal::GeracaoNfe g =
      fiscal::geraxmlnfe(bnc(), 3, QStringLiteral("000908"), escolhas(), pasta.filePath(QStringLiteral("nfe")));
  ASSERT_EQ(g.resultado, 1) << mostrado(g.avisos);
  QFile f(g.arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray doc = f.readAll();
  // No interstate rate for MG: 7 %; the destination takes (18 - 7) % of
  // each item's own value.
  EXPECT_EQ(dositens(doc, "imposto/ICMSUFDest/vBCUFDest"), QStringList({"300.00", "480.00", "124.00"}));
  EXPECT_EQ(dositens(doc, "imposto/ICMSUFDest/vICMSUFDest"), QStringList({"33.00", "52.80", "13.64"}));
  EXPECT_EQ(dototal(doc, "ICMSTot/vICMSUFDest"), QStringLiteral("99.44"));
  // Each item's IBS and CBS base takes off its own share.
  EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/vBC"), QStringList({"213.00", "340.80", "88.04"}));
  const db::RecordSet cab =
      bnc().query(QStringLiteral("SELECT vICMSUFDest, vICMSUFRemet, vBCOpeInter, pICMSUFDest FROM NOTAS WHERE [NUMERO DA NOTA] = ?"),
                  {QStringLiteral("000908")});
  EXPECT_EQ(db::toMoney(cab.valueAt(0, 0)), dinheiro(QStringLiteral("99.44")));
  EXPECT_EQ(db::toMoney(cab.valueAt(0, 1)), db::Money());
  EXPECT_EQ(db::toMoney(cab.valueAt(0, 2)), dinheiro(QStringLiteral("904")));
  EXPECT_DOUBLE_EQ(cab.valueAt(0, 3).toDouble(), 18);
}

// --- The law of the date -----------------------------------------------------------------

TEST_F(Reforma, EachDateAndRegimeCarriesTheGroupsTheLawGivesIt) {
  cbs(11.20);
  simples(0.5, 1.1);
  struct Caso {
    const char* caso;
    const char* crt;
    QDate dia;
    bool grupos;
    const char* cstpis;  // the PIS group's situation
    const char* total;   // what the customer pays
  };
  const Caso casos[] = {
      {"a note of 2025", "3", QDate(2025, 11, 10), false, "01", "904.00"},
      {"normal regime before the groups' day", "3", QDate(2026, 8, 2), false, "01", "904.00"},
      {"normal regime from the groups' day", "3", QDate(2026, 8, 3), true, "01", "904.00"},
      {"normal regime in 2027", "3", QDate(2027, 1, 4), true, "08", "987.76"},
      {"Simples in 2027 before its day", "1", QDate(2027, 2, 28), false, "08", "904.00"},
      {"Simples from its day: the taxes inside the price", "1", QDate(2027, 3, 1), true, "08", "904.00"},
      {"Simples over its limit from its day: the IBS on top", "2", QDate(2027, 3, 1), true, "08", "904.74"},
      {"MEI", "4", QDate(2027, 3, 1), false, "08", "904.00"},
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
    // From 2027 the note's total is what the customer pays.
    EXPECT_EQ(dototal(doc, "ICMSTot/vNF"), QLatin1String(c.total));
    if (c.grupos) {
      EXPECT_EQ(dototal(doc, "vNFTot"), QLatin1String(c.total));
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
      // After an item whose classification passes, another's is checked.
      {"a later item's class of another situation",
       [](Reforma& t) {
         t.natureza(QStringLiteral("5102"), QStringLiteral("000"), QStringLiteral("000001"));
         t.bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [CST IBS CBS], [CCLASSTRIB IBS CBS]) "
                                        "VALUES ('P2', '000', '200001')"));
       },
       "O item P2 (natureza 5102) tem o cClassTrib 200001, que não é do CST 000"},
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
  // Past the first fifty items too: the products 2, 55 and 105 are immune,
  // the 56th's register leaves it to its nature, the 57th has a nature of
  // its own; the lines keep what their items carry past the first hundred.
  bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [CST IBS CBS], [CCLASSTRIB IBS CBS]) VALUES "
                               "('P2', '410', '410001'), ('P55', '410', '410001'), ('P56', NULL, ' '), "
                               "('P105', '410', '410001')"));
  natureza(QStringLiteral("5405"), QStringLiteral("200"), QStringLiteral("200001"));
  nota(3, QStringLiteral("000960"), QDate(2027, 1, 3));
  for (int i = 4; i <= 110; ++i)
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, "
                                 "un, QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], bcicm, valoricms, ST, bcicmsst, "
                                 "pericmsst, valoricmsst, SERVICO, status, cnpj, id) VALUES ('000960', ?, 'EXTINTOR', "
                                 "'84241000', ?, 'UN', 1, 0, 0, 0, 0, 0, '00', 0, 0, 0, FALSE, TRUE, ?, ?)"),
                  {QStringLiteral("P%1").arg(i), i == 57 ? QStringLiteral("5405") : QStringLiteral("5102"), testnfe::CnpjEmpresa,
                   ++linhas});
  std::vector<common::Aviso> a;
  const QByteArray doc = documento(3, QStringLiteral("000960"), &a);
  ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
  QStringList esperados(110, QStringLiteral("000"));
  esperados[1] = esperados[54] = esperados[104] = QStringLiteral("410");
  esperados[56] = QStringLiteral("200");
  EXPECT_EQ(dositens(doc, "imposto/IBSCBS/CST"), esperados);
  const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), 3, QStringLiteral("000960"), escolhas(), pasta.filePath(QStringLiteral("nfe")));
  ASSERT_EQ(g.resultado, 1) << mostrado(g.avisos);
  const db::RecordSet guardadas = bnc().query(
      QStringLiteral("SELECT [CST IBS CBS] FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = ? ORDER BY id"), {QStringLiteral("000960")});
  QStringList csts;
  for (int i = 0; i < guardadas.count(); ++i) csts << guardadas.valueAt(i, 0).toString();
  EXPECT_EQ(csts, esperados);
}

// --- The authority's rules --------------------------------------------------------------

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

// A note of the table: how it is saved beside the worked sale.
struct NotaDaTabela {
  const char* caso;
  int tipo;
  QDate dia;
  const char* crt;
  std::function<void(Reforma&, const QString&)> prepara;
};

TEST_F(Reforma, EveryNoteOfTheTableIsValidAndPassesTheAuthoritysRules) {
  cbs(11.20);
  simples(0.5, 1.1);
  natureza(QStringLiteral("6108"), QStringLiteral("000"), QStringLiteral("000001"));
  // The values are copied: an initializer list's array ends with the
  // expression that made it.
  const auto parcelas = [](const char* tabela, std::initializer_list<const char*> lista) {
    return [tabela, valores = std::vector<const char*>(lista)](Reforma& t, const QString& numero) {
      int i = 0;
      static const char* colunas[] = {"PRIMEIRA", "SEGUNDA", "TERCEIRA"};
      for (const char* v : valores) {
        t.bnc().execute(QStringLiteral("UPDATE [%1] SET [VALOR DA %2] = ?, venc%3 = ?, [CONDICOES DE PAGAMENTO %3] = ? "
                                       "WHERE [NUMERO DA NOTA] = ?")
                            .arg(QLatin1String(tabela), QLatin1String(colunas[i]))
                            .arg(i + 1),
                        {QString::fromLatin1(v), QDateTime(QDate(2027, 2, 4).addMonths(i), QTime(10, 0)), 30 * (i + 1), numero});
        ++i;
      }
    };
  };
  const NotaDaTabela notas[] = {
      {"normal regime, 30/12/2026, at sight", 3, QDate(2026, 12, 30), "3", parcelas("NOTAS", {"904"})},
      {"normal regime, 04/01/2027, at sight", 3, QDate(2027, 1, 4), "3", parcelas("NOTAS", {"987.76"})},
      {"normal regime, 04/01/2027, three instalments", 3, QDate(2027, 1, 4), "3",
       parcelas("NOTAS", {"329.26", "329.25", "329.25"})},
      {"NFC-e paid with change", 5, QDate(2027, 1, 4), "3",
       [](Reforma& t, const QString&) {
         t.bnc().execute(QStringLiteral("UPDATE NFCE SET [VALOR DA PRIMEIRA] = 1000, [CONDICOES DE PAGAMENTO 1] = 0"));
       }},
      {"discount, freight and IPI", 3, QDate(2027, 1, 4), "3",
       [](Reforma& t, const QString& numero) {
         t.bnc().execute(QStringLiteral("UPDATE NOTAS SET [valor do frete] = 30, [VALOR DESCONTO PECAS] = 20, "
                                        "cstipi = '50 - Saída tributada' WHERE [NUMERO DA NOTA] = ?"),
                         {numero});
         t.bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET bcipi = 300, alicipi = 5, valoripi = 15 WHERE "
                                        "[NUMERO NOTA] = ? AND [CODIGO DO PRODUTO] = 'P1'"),
                         {numero});
       }},
      {"Simples before its day", 3, QDate(2027, 2, 28), "1", parcelas("NOTAS", {"904"})},
      {"Simples from its day", 3, QDate(2027, 3, 2), "1", parcelas("NOTAS", {"904"})},
      {"Simples over its limit", 3, QDate(2027, 3, 2), "2", parcelas("NOTAS", {"904.74"})},
      {"MEI", 3, QDate(2027, 3, 2), "4", parcelas("NOTAS", {"904"})},
      {"a return of goods", 3, QDate(2027, 1, 4), "3",
       [](Reforma& t, const QString& numero) {
         t.natureza(QStringLiteral("5202"), QStringLiteral("000"), QStringLiteral("000001"));
         t.bnc().execute(QStringLiteral("UPDATE NOTAS SET CPOF = '5202', NATUREZA = 'DEVOLUCAO', finalidade = 4, "
                                        "chareferencia = '35270112345678000195550010000001231876543210', "
                                        "[VALOR DA PRIMEIRA] = 0 WHERE [NUMERO DA NOTA] = ?"),
                         {numero});
         t.bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET cfop = '5202' WHERE [NUMERO NOTA] = ?"), {numero});
       }},
      {"interstate sale of three items to a final consumer", 3, QDate(2027, 1, 4), "3",
       [](Reforma& t, const QString& numero) { t.paraconsumidordeoutroestado(numero); }},
  };
  int n = 0;
  for (const NotaDaTabela& c : notas) {
    SCOPED_TRACE(c.caso);
    common::empresa().crtempresa = QString::fromLatin1(c.crt);
    const QString numero = QStringLiteral("0006%1").arg(++n, 2, 10, QLatin1Char('0'));
    nota(c.tipo, numero, c.dia);
    if (c.prepara) c.prepara(*this, numero);
    std::vector<common::Aviso> a;
    const QByteArray doc = documento(c.tipo, numero, &a);
    ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
    fiscal::LeiDaNota lei;
    if (doc.contains("<IBSCBS>")) lei = c.dia.year() >= 2027 ? de2027() : de2026();
    if (doc.contains("<gTribSN>")) {
      lei.simples = company::PeriodoSimples{QDate(2027, 3, 1), std::nullopt, 0.5, 1.1};
      lei.tributosnoproduto = QByteArray(c.crt) == "2";
    }
    EXPECT_EQ(codigos(fiscal::regrasquebradas(doc, lei)), QStringList());
  }
}

// The ICMS base of each state's notes: where the issuer's state answers
// that the IBS and CBS compose it (SP, once they are owed: 2027), each line
// of the note form takes its ICMS on its goods' value plus its IBS and CBS,
// while their own base still leaves the ICMS out; the two hold at one base,
// found at once. The lines so written are saved and sent as they stand: the
// document carries their ICMS, its IBS and CBS over the base less it, and
// passes the package in force and the authority's rules. In 2026, or in a
// state without such an answer, the ICMS stays on the goods' value.
TEST_F(Reforma, TheIcmsBaseHoldsTheIbsAndCbsWhereAndWhenTheIssuersStateSaysSo) {
  cbs(11.20);
  testsupport::installProgramTables({{"mestre", "MOVIMENTO VENDAS NOTAS"}, {"mestre1", "SERVICOS"}});
  const struct {
    const char* caso;
    const char* uf;
    QDate dia;
    QStringList baseicms, icms, baseibscbs;
    const char *totalbase, *totalicms;
  } casos[] = {
      {"SP, 2027", "SP", QDate(2027, 1, 4), {"327.24", "523.58", "135.26"}, {"58.90", "94.24", "24.35"},
       {"241.10", "385.76", "99.65"}, "986.08", "177.49"},
      {"SP, 2026", "SP", QDate(2026, 12, 30), {"300.00", "480.00", "124.00"}, {"54.00", "86.40", "22.32"},
       {"237.02", "379.23", "97.97"}, "904.00", "162.72"},
      {"RJ, 2027", "RJ", QDate(2027, 1, 4), {"300.00", "480.00", "124.00"}, {"54.00", "86.40", "22.32"},
       {"246.00", "393.60", "101.68"}, "904.00", "162.72"},
      {"MG, 2027", "MG", QDate(2027, 1, 4), {"300.00", "480.00", "124.00"}, {"54.00", "86.40", "22.32"},
       {"246.00", "393.60", "101.68"}, "904.00", "162.72"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    noestado(QString::fromLatin1(c.uf));
    const QString numero = QStringLiteral("0007%1").arg(++n, 2, 10, QLatin1Char('0'));
    doform(numero, c.dia);
    std::vector<common::Aviso> a;
    const QByteArray doc = c.dia.year() < 2027 ? documentode2026(3, numero) : documento(3, numero, &a);
    ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
    EXPECT_EQ(codigos(fiscal::regrasquebradas(doc, c.dia.year() < 2027 ? de2026() : de2027())), QStringList());
    EXPECT_EQ(dositens(doc, "imposto/ICMS/*/vBC"), c.baseicms);
    EXPECT_EQ(dositens(doc, "imposto/ICMS/*/vICMS"), c.icms);
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/vBC"), c.baseibscbs);
    EXPECT_EQ(dototal(doc, "ICMSTot/vBC"), QString::fromLatin1(c.totalbase));
    EXPECT_EQ(dototal(doc, "ICMSTot/vICMS"), QString::fromLatin1(c.totalicms));
  }
}

// The note's products discount ("Desc Peças" 90,40 on the worked sale of
// 2027-01-04) leaves each line's ICMS base once, as its share by value
// (30,00, 48,00, 12,40, the same the item sends as vDesc), so the lines'
// bases sum to the note's base. In MG the base is the goods less the
// share; in SP it also holds the line's IBS and CBS, on the base that
// leaves out the share and the ICMS. The figures are worked by hand.
TEST_F(Reforma, TheProductsDiscountLeavesEachLinesIcmsBaseOnce) {
  cbs(11.20);
  testsupport::installProgramTables({{"mestre", "MOVIMENTO VENDAS NOTAS"}, {"mestre1", "SERVICOS"}});
  const struct {
    const char* uf;
    QStringList baseicms, icms, baseibscbs;
    const char *totalbase, *totalicms;
  } casos[] = {
      {"MG", {"270.00", "432.00", "111.60"}, {"48.60", "77.76", "20.09"}, {"221.40", "354.24", "91.51"}, "813.60", "146.45"},
      {"SP", {"294.52", "471.22", "121.73"}, {"53.01", "84.82", "21.91"}, {"216.99", "347.18", "89.69"}, "887.47", "159.74"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.uf);
    noestado(QString::fromLatin1(c.uf));
    const QString numero = QStringLiteral("0012%1").arg(++n, 2, 10, QLatin1Char('0'));
    doform(numero, QDate(2027, 1, 4), dinheiro(QStringLiteral("90.40")));
    std::vector<common::Aviso> a;
    const QByteArray doc = documento(3, numero, &a);
    ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
    EXPECT_EQ(codigos(fiscal::regrasquebradas(doc, de2027())), QStringList());
    EXPECT_EQ(dositens(doc, "prod/vDesc"), (QStringList{"30.00", "48.00", "12.40"}));
    EXPECT_EQ(dositens(doc, "imposto/ICMS/*/vBC"), c.baseicms);
    EXPECT_EQ(dositens(doc, "imposto/ICMS/*/vICMS"), c.icms);
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/vBC"), c.baseibscbs);
    EXPECT_EQ(dototal(doc, "ICMSTot/vBC"), QString::fromLatin1(c.totalbase));
    EXPECT_EQ(dototal(doc, "ICMSTot/vICMS"), QString::fromLatin1(c.totalicms));
    EXPECT_EQ(dototal(doc, "ICMSTot/vDesc"), QStringLiteral("90.40"));
  }
}

// The worked sale of 2027-01-04 to a final consumer in MG, its second item
// imported (origin 1): that item shares at 4 % (Senate Resolution
// 13/2012), (18 - 4) % of 480,00 = 67,20 to the destination, the others at
// the state pair's rate; each item's IBS and CBS base leaves out its own
// share, and the note form's IBS and CBS take the same base as the
// document, item by item.
TEST_F(Reforma, AnImportedItemSharesAtItsOwnInterstateRate) {
  cbs(11.20);
  natureza(QStringLiteral("6108"), QStringLiteral("000"), QStringLiteral("000001"));
  testsupport::installProgramTables({{"mestre", "MOVIMENTO VENDAS NOTAS"}, {"mestre1", "SERVICOS"}});
  bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], ORIGEM) VALUES ('P2', '1')"));
  const QString numero = QStringLiteral("001301");
  doform(numero, QDate(2027, 1, 4));
  paraconsumidordeoutroestado(numero);
  std::vector<common::Aviso> a;
  const QByteArray doc = documento(3, numero, &a);
  ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
  QString erros;
  EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
  EXPECT_EQ(codigos(fiscal::regrasquebradas(doc, de2027())), QStringList());
  double par = fiscal::interestadual(bnc(), QStringLiteral("MG"), QStringLiteral("SP"));
  if (par == 0) par = 7;
  const QString dopar = QString::number(par, 'f', 2);
  EXPECT_EQ(dositens(doc, "imposto/ICMS/ICMS00/orig"), (QStringList{"0", "1", "0"}));
  EXPECT_EQ(dositens(doc, "imposto/ICMSUFDest/pICMSInter"), (QStringList{dopar, "4.00", dopar}));
  EXPECT_EQ(dositens(doc, "imposto/ICMSUFDest/vICMSUFDest").value(1), QStringLiteral("67.20"));
  fiscal::PartilhaDaVenda p;
  p.interna = 18;
  p.interestadual = par;
  p.ano = 2027;
  const fiscal::IbsCbsDaNota form =
      fiscal::ibscbsdositens(bnc(), common::bnc1(), common::bancsenha(), numero, 3, fiscal::filtroempresa(common::empresa()),
                             QDate(2027, 1, 4), common::empresa().crtempresa, db::Money(), p);
  EXPECT_EQ(form.base, dinheiro(dototal(doc, "IBSCBSTot/vBCIBSCBS")));
  EXPECT_EQ(form.ibs + form.cbs, dinheiro(dototal(doc, "IBSCBSTot/gIBS/vIBS")) + dinheiro(dototal(doc, "IBSCBSTot/gCBS/vCBS")));
}

// The change is no income: an NFC-e of 2027 whose instalment holds what the
// consumer owes, paid at the counter with 1.000,00 handed over, carries the
// cash handed over as its cash payment and the change beside it; its
// instalment (and so its receivable and cash entry) stays the note's total.
// Without the cash typed, the payment is the instalment, the change 0.
TEST_F(Reforma, TheCashHandedOverIsPaidWithItsChangeAndTheInstalmentKeepsTheTotal) {
  cbs(11.20);
  const QString numero = QStringLiteral("001401");
  nota(5, numero, QDate(2027, 1, 4));
  std::vector<common::Aviso> a;
  const QByteArray semtroco = documento(5, numero, &a);
  ASSERT_FALSE(semtroco.isEmpty()) << mostrado(a);
  const db::Money total = dinheiro(dototal(semtroco, "ICMSTot/vNF"));
  bnc().execute(QStringLiteral("UPDATE NFCE SET [VALOR DA PRIMEIRA] = ?, [CONDICOES DE PAGAMENTO 1] = 0 WHERE [NUMERO DA NOTA] = ?"),
                {QVariant::fromValue(total), numero});
  const QByteArray avista = documento(5, numero, &a);
  ASSERT_FALSE(avista.isEmpty()) << mostrado(a);
  const xml::Document sem = xml::Document::read(avista);
  EXPECT_EQ(texto(sem.root().child("infNFe"), "pag/detPag/vPag"), total.toString().chopped(2));
  EXPECT_EQ(texto(sem.root().child("infNFe"), "pag/vTroco"), QStringLiteral("0.00"));

  bnc().execute(QStringLiteral("UPDATE NFCE SET [valor recebido] = 1000 WHERE [NUMERO DA NOTA] = ?"), {numero});
  const QByteArray doc = documento(5, numero, &a);
  ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
  QString erros;
  EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
  EXPECT_EQ(codigos(fiscal::regrasquebradas(doc, de2027())), QStringList());
  const xml::Document lido = xml::Document::read(doc);
  const xml::Element pag = lido.root().child("infNFe").child("pag");
  ASSERT_EQ(pag.children("detPag").size(), 1u);
  EXPECT_EQ(texto(pag, "detPag/tPag"), QStringLiteral("01"));
  EXPECT_EQ(texto(pag, "detPag/vPag"), QStringLiteral("1000.00"));
  EXPECT_EQ(dinheiro(texto(pag, "vTroco")), dinheiro(QStringLiteral("1000")) - total);
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR DA PRIMEIRA] FROM NFCE WHERE [NUMERO DA NOTA] = ?"), {numero})),
            total);
}

// An item whose IPI the note's situation does not bill (53, no amount in
// its group) would leave the form's total above the document's: the build
// refuses it in words that name the item and the boxes to change, and a
// refusal by the authority's rules says what to change for each rule,
// never only to recalculate.
TEST_F(Reforma, AnIpiTheNotesSituationDoesNotBillIsRefusedNamingTheBoxes) {
  cbs(11.20);
  const QString numero = QStringLiteral("001501");
  nota(3, numero, QDate(2027, 1, 4));
  bnc().execute(QStringLiteral("UPDATE NOTAS SET cstipi = '53 - Saída não tributada' WHERE [NUMERO DA NOTA] = ?"), {numero});
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET bcipi = 300, alicipi = 5, valoripi = 15 WHERE [NUMERO NOTA] = ? "
                               "AND [CODIGO DO PRODUTO] = 'P1'"),
                {numero});
  std::vector<common::Aviso> a;
  EXPECT_TRUE(documento(3, numero, &a).isEmpty());
  EXPECT_EQ(mostrado(a),
            "Item P1: O item tem IPI de R$ 15,00 (caixa \"Val IPI\"), mas a situação tributária do IPI da nota, \"53 - Saída "
            "não tributada\" (caixa \"CstIPI\"), não cobra IPI: o documento sairia sem ele e a nota não poderia ser emitida. "
            "Zere o \"Alic IPI\" e o \"Val IPI\" do item, ou escolha em \"CstIPI\" uma situação tributada (00, 49, 50 ou 99).");
  bnc().execute(QStringLiteral("UPDATE NOTAS SET cstipi = '50 - Saída tributada' WHERE [NUMERO DA NOTA] = ?"), {numero});
  EXPECT_FALSE(documento(3, numero, &a).isEmpty()) << mostrado(a);

  const QString recusa = fiscal::recusapelasregras({{QStringLiteral("851"), QStringLiteral("soma de vDup")},
                                                    {QStringLiteral("866"), QStringLiteral("sem troco")},
                                                    {QStringLiteral("869"), QStringLiteral("vTroco")}});
  EXPECT_EQ(recusa.split(u'\n').size(), 6);
  EXPECT_TRUE(recusa.contains(QStringLiteral("\"Val IPI\""))) << recusa.toStdString();
  EXPECT_TRUE(recusa.contains(QStringLiteral("\"Recebido\""))) << recusa.toStdString();
  EXPECT_FALSE(recusa.contains(QStringLiteral("Recalcule a Nota e Salve de novo"))) << recusa.toStdString();
}

// The Simples' groups by the issuer's regime on the worked sale of
// 2027-03-02: inside the Simples the items carry gTribSN (the effective
// rates over the item's value) in place of gIBSCBS and the customer pays
// the goods' value; over its limit the IBS regular and billed on top, the
// CBS at zero in gIBSCBS and in gTribSN; a MEI no group; a company of the
// Simples that opted for the regular regime the regular groups, with its
// option and every item's activity.
TEST_F(Reforma, EachRegimeOfTheSimplesCarriesItsOwnGroups) {
  cbs(11.20);
  simples(0.5, 1.1);
  struct Caso {
    const char* caso;
    const char* crt;
    QVariant opcao;
    const char* cbsitem;      // the first item's CBS in gIBSCBS, empty without the group
    const char* cbssimples;   // its CBS in gTribSN, empty without it
    const char* ibssimples;   // its IBS in gTribSN
    const char* vnf;          // what the customer pays
    const char* tpregime;     // the option the document gives
    bool atividade;
  };
  const Caso casos[] = {
      {"Simples", "1", QVariant(), "", "3.30", "1.50", "904.00", "", true},
      {"Simples over its limit", "2", QVariant(), "0.00", "3.30", "", "904.74", "", true},
      {"MEI", "4", QVariant(), "", "", "", "904.00", "", false},
      {"Simples that opted for the regular regime", "1", 1, "27.55", "", "", "987.76", "1", true},
      {"normal regime with a pending option for the Simples", "3", 2, "", "3.30", "1.50", "904.00", "2", true},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    common::empresa().crtempresa = QString::fromLatin1(c.crt);
    bnc().execute(QStringLiteral("UPDATE EMPRESA SET [regime ibscbs] = ?"), {c.opcao});
    const QString numero = QStringLiteral("0010%1").arg(++n, 2, 10, QLatin1Char('0'));
    nota(3, numero, QDate(2027, 3, 2));
    std::vector<common::Aviso> a;
    const QByteArray doc = documento(3, numero, &a);
    ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/gCBS/vCBS").value(0), QLatin1String(c.cbsitem));
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gTribSN/gCBSSN/vCBSSN").value(0), QLatin1String(c.cbssimples));
    EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gTribSN/gIBSSN/vIBSSN").value(0), QLatin1String(c.ibssimples));
    EXPECT_EQ(doc.contains("<IBSCBS>"), QByteArray(c.crt) != "4");
    EXPECT_EQ(dototal(doc, "ICMSTot/vNF"), QLatin1String(c.vnf));
    const xml::Document d = xml::Document::read(doc);
    EXPECT_EQ(texto(d.root().child("infNFe"), "emit/tpRegimeIBSCBS"), QLatin1String(c.tpregime));
    const QStringList atividades = c.atividade ? QStringList{"01", "01", "01"} : QStringList{"", "", ""};
    EXPECT_EQ(dositens(doc, "prod/cAtivSN"), atividades);
    if (c.cbssimples[0]) {
      EXPECT_EQ(dototal(doc, "IBSCBSTot/gTribSN/vCBSSN"), QStringLiteral("9.94"));
    }
  }
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET [regime ibscbs] = NULL"));
}

TEST_F(Reforma, ASimplesNoteWithoutItsRatesOrActivityIsRefusedInWords) {
  cbs(11.20);
  common::empresa().crtempresa = QStringLiteral("1");
  nota(3, QStringLiteral("001101"), QDate(2027, 3, 2));
  std::vector<common::Aviso> a;
  EXPECT_TRUE(documento(3, QStringLiteral("001101"), &a).isEmpty());
  EXPECT_EQ(mostrado(a), "Não há alíquota efetiva do Simples Nacional de IBS, CBS para notas de 02/03/2027. Digite-a em menu "
                         "Configur, Configurações do Sistema, aba Notas Fiscais, quadro \"Alíquotas efetivas do Simples\".");
  common::bancsenha().execute(QStringLiteral("INSERT INTO [ALIQUOTAS SIMPLES] (cnpj, INICIO, PIBSSN, PCBSSN) VALUES (?, ?, 0.5, 1.1)"),
                              {common::empresa().cnpjempresa, QDate(2027, 3, 1)});
  EXPECT_TRUE(documento(3, QStringLiteral("001101"), &a).isEmpty());
  EXPECT_EQ(mostrado(a), "O item P1 (natureza 5102) não tem a atividade do Simples Nacional (cAtivSN: 01, 02, 03, 04 ou 90). "
                         "Preencha-a no cadastro da Natureza de Operação ou no do Produto.");
  // The product's activity goes before its nature's.
  bnc().execute(QStringLiteral("UPDATE NATUREZAS SET CATIVSN = '01'"));
  bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], CATIVSN) VALUES ('P2', '02')"));
  const QByteArray doc = documento(3, QStringLiteral("001101"), &a);
  ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
  EXPECT_EQ(dositens(doc, "prod/cAtivSN"), (QStringList{"01", "02", "01"}));
}

TEST_F(Reforma, EachSpoiledFigureBreaksItsRule) {
  cbs(11.20);
  // The documents spoiled: the 2026 sale with its PIS and COFINS, the 2027
  // NF-e in three instalments, the 2027 NFC-e paid with change and the
  // interstate sale.
  nota(3, QStringLiteral("000902"), QDate(2026, 9, 15));
  const QByteArray de26 = documentode2026(3, QStringLiteral("000902"));
  nota(3, QStringLiteral("000903"), QDate(2027, 1, 4), QStringLiteral("5102"), "329.26");
  bnc().execute(QStringLiteral("UPDATE NOTAS SET [VALOR DA SEGUNDA] = 329.25, venc2 = venc1, [VALOR DA TERCEIRA] = 329.25, "
                               "venc3 = venc1 WHERE [NUMERO DA NOTA] = '000903'"));
  const QByteArray nfe = documento(3, QStringLiteral("000903"));
  nota(5, QStringLiteral("000904"), QDate(2027, 1, 4));
  bnc().execute(QStringLiteral("UPDATE NFCE SET [VALOR DA PRIMEIRA] = 1000, [CONDICOES DE PAGAMENTO 1] = 0"));
  const QByteArray nfce = documento(5, QStringLiteral("000904"));
  natureza(QStringLiteral("6108"), QStringLiteral("000"), QStringLiteral("000001"));
  nota(3, QStringLiteral("000905"), QDate(2027, 1, 4));
  paraconsumidordeoutroestado(QStringLiteral("000905"));
  const QByteArray interestadual = documento(3, QStringLiteral("000905"));
  simples(0.5, 1.1);
  common::empresa().crtempresa = QStringLiteral("1");
  nota(3, QStringLiteral("000907"), QDate(2027, 3, 2));
  const QByteArray sn = documento(3, QStringLiteral("000907"));
  common::empresa().crtempresa = QStringLiteral("2");
  nota(3, QStringLiteral("000908"), QDate(2027, 3, 2));
  const QByteArray excesso = documento(3, QStringLiteral("000908"));
  common::empresa().crtempresa = QStringLiteral("3");
  for (const QByteArray* d : {&de26, &nfe, &nfce, &interestadual, &sn, &excesso}) ASSERT_FALSE(d->isEmpty());
  fiscal::LeiDaNota dosimples = de2027();
  dosimples.tributosnoproduto = false;
  dosimples.simples = company::PeriodoSimples{QDate(2027, 3, 1), std::nullopt, 0.5, 1.1};
  fiscal::LeiDaNota doexcesso = de2027();
  doexcesso.simples = dosimples.simples;
  ASSERT_EQ(codigos(fiscal::regrasquebradas(sn, dosimples)), QStringList());
  ASSERT_EQ(codigos(fiscal::regrasquebradas(excesso, doexcesso)), QStringList());
  ASSERT_EQ(codigos(fiscal::regrasquebradas(de26, de2026())), QStringList());
  ASSERT_EQ(codigos(fiscal::regrasquebradas(nfe, de2027())), QStringList());
  ASSERT_EQ(codigos(fiscal::regrasquebradas(nfce, de2027())), QStringList());
  ASSERT_EQ(codigos(fiscal::regrasquebradas(interestadual, de2027())), QStringList());

  struct Caso {
    const char* regra;
    const QByteArray* documento;
    const char *de, *para;
    bool todos = false;
  };
  const Caso casos[] = {
      {"610", &nfe, "<vNF>987.76</vNF>", "<vNF>987.75</vNF>"},
      {"528", &nfe, "<vICMS>54.00</vICMS>", "<vICMS>54.02</vICMS>"},
      {"531", &nfe, "<ICMSTot><vBC>904.00</vBC>", "<ICMSTot><vBC>904.01</vBC>"},
      {"532", &nfe, "<vICMS>162.72</vICMS>", "<vICMS>162.73</vICMS>"},
      {"851", &nfe, "<vDup>329.26</vDup>", "<vDup>329.27</vDup>"},
      {"865", &nfe, "<vPag>987.76</vPag>", "<vPag>904.00</vPag>"},
      {"866", &nfce, "<vTroco>12.24</vTroco>", ""},
      {"869", &nfce, "<vTroco>12.24</vTroco>", "<vTroco>0.00</vTroco>"},
      {"VB01-10", &nfe, "<vItem>327.79</vItem>", "<vItem>300.00</vItem>"},
      {"1094", &nfe, "<vNFTot>987.76</vNFTot>", "<vNFTot>904.00</vNFTot>"},
      {"NA15-10", &interestadual, "<vICMSUFDest>([0-9.]+)</vICMSUFDest>", "<vICMSUFDest>999.99</vICMSUFDest>"},
      {"NA17-10", &interestadual, "<vICMSUFRemet>0.00</vICMSUFRemet>", "<vICMSUFRemet>1.00</vICMSUFRemet>"},
      {"1020", &de26, "<CST>000</CST>", "<CST>999</CST>"},
      {"1023", &de26, "<cClassTrib>000001</cClassTrib>", "<cClassTrib>00001</cClassTrib>"},
      {"1024", &de26, "<cClassTrib>000001</cClassTrib>", "<cClassTrib>200001</cClassTrib>"},
      {"1021", &de26, "<CST>000</CST><cClassTrib>000001</cClassTrib>", "<CST>410</CST><cClassTrib>410001</cClassTrib>"},
      {"1022", &de26, "<gIBSCBS>.*?</gIBSCBS>", ""},
      {"1026", &de26, "<pIBSUF>0.1000</pIBSUF>", "<pIBSUF>0.2000</pIBSUF>"},
      {"1036", &de26, "<pIBSMun>0.0000</pIBSMun>", "<pIBSMun>0.0500</pIBSMun>"},
      {"1037", &de26, "<pCBS>0.9000</pCBS>", "<pCBS>0.8000</pCBS>"},
      {"LC214-12", &de26, "<gIBSCBS><vBC>237.02</vBC>", "<gIBSCBS><vBC>237.03</vBC>"},
      {"LC214-12", &nfe, "<gIBSCBS><vBC>246.00</vBC>", "<gIBSCBS><vBC>300.00</vBC>"},
      {"1041", &de26, "<vIBSUF>0.24</vIBSUF>", "<vIBSUF>0.25</vIBSUF>"},
      {"1052", &de26, "<vIBSMun>0.00</vIBSMun>", "<vIBSMun>0.01</vIBSMun>"},
      {"1150", &de26, "<vIBS>0.24</vIBS>", "<vIBS>0.25</vIBS>"},
      {"1069", &de26, "<vCBS>2.13</vCBS>", "<vCBS>2.14</vCBS>"},
      {"1118", &de26, "<IBSCBS>.*?</IBSCBS>", "", true},
      {"1119", &de26, "<IBSCBSTot>.*?</IBSCBSTot>", ""},
      {"1076", &de26, "<vBCIBSCBS>714.22</vBCIBSCBS>", "<vBCIBSCBS>714.23</vBCIBSCBS>"},
      {"1080", &de26, "<vIBSUF>0.72</vIBSUF>", "<vIBSUF>0.73</vIBSUF>"},
      {"1084", &de26, "<vDevTrib>0.00</vDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>",
       "<vDevTrib>0.00</vDevTrib><vIBSMun>0.01</vIBSMun></gIBSMun><vIBS>"},
      {"1085", &de26, "<vIBS>0.72</vIBS>", "<vIBS>0.73</vIBS>"},
      {"1091", &de26, "<vCBS>6.42</vCBS>", "<vCBS>6.43</vCBS>"},
      {"1137", &de26, "<vItem>300.00</vItem>", ""},
      {"1004", &de26, "<vNFTot>904.00</vNFTot>", ""},
      {"1275", &sn, "<vIBSSN>1.50</vIBSSN>", "<vIBSSN>1.51</vIBSSN>"},
      {"1275", &sn, "<pIBSSN>0.5000</pIBSSN>", "<pIBSSN>0.6000</pIBSSN>"},
      {"1276", &sn, "<vCBSSN>3.30</vCBSSN>", "<vCBSSN>3.31</vCBSSN>"},
      {"1276", &sn, "<pCBSSN>1.1000</pCBSSN>", "<pCBSSN>1.2000</pCBSSN>"},
      {"1277", &sn, "<vIBSSN>4.52</vIBSSN>", "<vIBSSN>4.53</vIBSSN>"},
      {"1278", &sn, "<vCBSSN>9.94</vCBSSN>", "<vCBSSN>9.95</vCBSSN>"},
      {"1279", &sn, "<CRT>1</CRT>", "<CRT>3</CRT>"},
      {"1279", &sn, "<CRT>1</CRT>", "<CRT>4</CRT>"},
      {"1280", &sn, "</cClassTrib><gTribSN>", "</cClassTrib><gIBSCBS><vBC>0.00</vBC></gIBSCBS><gTribSN>"},
      {"1281", &excesso, "<pCBS>0.0000</pCBS>", "<pCBS>11.2000</pCBS>"},
      {"1282", &excesso, "<gCBSSN>", "<gIBSSN><pIBSSN>0.5000</pIBSSN><vIBSSN>1.50</vIBSSN></gIBSSN><gCBSSN>"},
      {"1283", &sn, "<cAtivSN>01</cAtivSN>", ""},
      {"1284", &sn, "<gTribSN><vIBSSN>4.52</vIBSSN><vCBSSN>9.94</vCBSSN></gTribSN>", ""},
      {"1284", &excesso, "<gTribSN><gCBSSN>.*?</gCBSSN></gTribSN>", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.regra);
    const fiscal::LeiDaNota lei = c.documento == &de26 ? de2026() : c.documento == &sn ? dosimples : c.documento == &excesso ? doexcesso : de2027();
    const QStringList quebradas = codigos(fiscal::regrasquebradas(estraga(*c.documento, c.de, c.para, c.todos), lei));
    EXPECT_TRUE(quebradas.contains(QLatin1String(c.regra))) << quebradas.join(u' ').toStdString();
  }
}

TEST_F(Reforma, ANoteThatBreaksTheAuthoritysRulesIsRefusedInWordsAndNoFileIsWritten) {
  cbs(11.20);
  // Instalments of the goods' value alone: the billing breaks 851.
  nota(3, QStringLiteral("000906"), QDate(2027, 1, 4), QStringLiteral("5102"), "904");
  const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), 3, QStringLiteral("000906"), escolhas(), pasta.filePath(QStringLiteral("nfe")));
  EXPECT_NE(g.resultado, 1);
  const QStringList t = avisos(g.avisos);
  ASSERT_EQ(t.size(), 1) << mostrado(g.avisos);
  EXPECT_TRUE(t.front().startsWith(QStringLiteral("A nota não segue as regras da autoridade e não foi gerada:"))) << t.front().toStdString();
  EXPECT_TRUE(t.front().contains(QStringLiteral("regra 851: soma de vDup contra fat/vLiq é 904,00 e a regra dá 987,76")))
      << t.front().toStdString();
  EXPECT_FALSE(bnc().scalar(QStringLiteral("SELECT nfegerada FROM NOTAS WHERE [NUMERO DA NOTA] = '000906'")).toBool());
  EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("nfe"))).exists());
}

// --- Rounding ----------------------------------------------------------------------------

TEST_F(Reforma, AmountsOnHalfACentRoundToTheEvenCentPerItemAndTheTotalsSumTheRoundedItems) {
  // Each item's amount rounds once, half to even: 25,00 x 0,90 % = 0,225
  // gives 0,22 and 10,00 x 0,05 % = 0,005 gives 0,00 (half up would give
  // 0,23 and 0,01).
  const struct {
    const char *base, *pibsuf, *pibsmun, *pcbs, *vibsuf, *vibsmun, *vcbs;
  } casos[] = {
      {"25.00", "0.10", "0", "0.90", "0.02", "0.00", "0.22"},
      {"10.00", "0.05", "0.05", "11.20", "0.00", "0.00", "1.12"},
      {"35.00", "0.10", "0", "0.90", "0.04", "0.00", "0.32"},
      {"30.00", "0.05", "0.05", "0.90", "0.02", "0.02", "0.27"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.base);
    company::PeriodoIbsCbs p;
    p.pibsuf = QString::fromLatin1(c.pibsuf).toDouble();
    p.pibsmun = QString::fromLatin1(c.pibsmun).toDouble();
    p.pcbs = QString::fromLatin1(c.pcbs).toDouble();
    const nfe::Util::IbsCbs v =
        fiscal::ibscbsdoitem({QStringLiteral("000"), QStringLiteral("000001")}, dinheiro(QString::fromLatin1(c.base)), p);
    EXPECT_EQ(v.vIBSUF, dinheiro(QString::fromLatin1(c.vibsuf)));
    EXPECT_EQ(v.vIBSMun, dinheiro(QString::fromLatin1(c.vibsmun)));
    EXPECT_EQ(v.vCBS, dinheiro(QString::fromLatin1(c.vcbs)));
  }
  // A note of two such items of 2026: the totals are the sums of the
  // rounded items (0,44 of CBS, not the 0,45 the sum of the exact ones
  // rounds to; 0,04 of IBS, not 0,05).
  nota(3, QStringLiteral("000907"), QDate(2026, 9, 15));
  bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = '000907' AND [CODIGO DO PRODUTO] = 'P3'"));
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET [VALOR UNITÁRIO] = 25, total = 25, [ALICOTA ICMS] = 0, bcicm = 0, "
                               "valoricms = 0 WHERE [NUMERO NOTA] = '000907'"));
  bnc().execute(QStringLiteral("UPDATE NOTAS SET [VALOR TOTAL DA NOTA] = 50, [VALOR TOTAL DOS PRODUTOS] = 50, "
                               "[BASE CALCULO ICMS] = 0, [VALOR ICMS] = 0, [VALOR DA PRIMEIRA] = 50 WHERE [NUMERO DA NOTA] = '000907'"));
  std::vector<common::Aviso> a;
  const QByteArray doc = documento(3, QStringLiteral("000907"), &a);
  ASSERT_FALSE(doc.isEmpty()) << mostrado(a);
  EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/gCBS/vCBS"), QStringList({"0.22", "0.22"}));
  EXPECT_EQ(dositens(doc, "imposto/IBSCBS/gIBSCBS/gIBSUF/vIBSUF"), QStringList({"0.02", "0.02"}));
  EXPECT_EQ(dototal(doc, "IBSCBSTot/gCBS/vCBS"), QStringLiteral("0.44"));
  EXPECT_EQ(dototal(doc, "IBSCBSTot/gIBS/gIBSUF/vIBSUF"), QStringLiteral("0.04"));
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
