// The NR 23 label rows of an order: one per approved unit, with its parts,
// client and QR text, written in one transaction; and what the label
// templates print of them.

#include <QTemporaryDir>

#include "common/code128_text.h"
#include "common/installation.h"
#include "letterhead_print.h"
#include "platform/db/procedures.h"
#include "platform/report/formula.h"
#include "platform/report/report.h"
#include "records_fixture.h"
#include "registers/client_record.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "workshop/label_record.h"
#include "workshop/named_order.h"
#include "workshop/procedures.h"

namespace {

using workshop::PedidoEtiquetas;
using workshop::ResultadoEtiquetas;

const QString kOrdem = QStringLiteral("00012/24/001");
const QString kRua = QString(70, u'R');
const QString kNome = QString(80, u'N');

class LinhasEtiqueta : public testregistros::Registros {
 protected:
  void SetUp() override {
    Registros::SetUp();
    workshop::registerProcedures(db::procedures());
    report::setTemplateFolders({QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
    report::registerFunction(QStringLiteral("geracodigo128"), 1, 1, [](const std::vector<report::Value>& a) {
      return report::Value::text(common::geracodigo128(a[0].display()));
    });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc3() { return key(QStringLiteral("BNC3")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }

  void cliente(const QString& empresa) {
    testsupport::umcliente(QStringLiteral("00012"), kNome, [&](registers::FichaCliente& c) {
      c.responsavel = QStringLiteral("JOSE");
      c.endereco = kRua;
      c.numero = QStringLiteral("12");
      c.bairro = QStringLiteral("CENTRO");
      c.cidade = QStringLiteral("SANTOS");
      c.estado = QStringLiteral("SP");
      c.cep = QStringLiteral("11000-000");
      c.cnpj = QStringLiteral("12.345.678/0001-90");
      c.ddd = QStringLiteral("13");
      c.telefone = QStringLiteral("3222-0000");
      c.empresa = empresa;
    });
  }
  void unidade(const QString& ordem, const QString& cilindro, const QString& fabricante, const QVariant& aprovado) {
    testworkshop::ordemnomeada(bnc4(), ordem);
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], TIPO, "
                                  "[CAPACIDADE NORMAL], [TESTADO A PRESS DE], [NUMERO DO SELO], [PROXIMA INSP/REC], "
                                  "[PROXIMO TESTE], APROVADO, [INSPEÇAO], [LOTE MP]) "
                                  "VALUES (?, ?, ?, 'PQS', 6, '25', 'S-' || ?, '05/25', '05/29', ?, TRUE, 'L-77')"),
                   {ordem, cilindro, fabricante, cilindro, aprovado});
  }
  void peca(const QString& ordem, const QString& cilindro, int n, const QString& lote = QStringLiteral("LT")) {
    bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], LOTE, "
                                  "QUANTIDADE) VALUES (?, ?, ?, ?, ?, ?)"),
                   {ordem, cilindro, QStringLiteral("P%1").arg(n, 2, 10, QChar(u'0')), QStringLiteral("PECA %1").arg(n),
                    lote.isEmpty() ? QVariant() : QVariant(lote), n});
  }
  int conta(const QString& tabela) { return int(bnc3().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong()); }
  db::RecordSet etiquetas() { return bnc3().query(QStringLiteral("SELECT * FROM mestre2.PECAS ORDER BY [__chave]")); }
  ResultadoEtiquetas gera(bool patrimonio, bool exclui, const QString& portal = QStringLiteral("portal.example.com")) {
    return workshop::geraetiquetas(bnc(), bnc3(), bnc4(), PedidoEtiquetas{kOrdem, patrimonio, exclui, portal});
  }
  // An order of three units: C2 approved with thirteen parts, C1 with no
  // approval mark and no parts, C3 not approved; C2 has parts on another
  // order too.
  void ordem() {
    unidade(kOrdem, QStringLiteral("C2"), QStringLiteral("F-B"), true);
    unidade(kOrdem, QStringLiteral("C1"), QStringLiteral("F-A"), QVariant());
    unidade(kOrdem, QStringLiteral("C3"), QStringLiteral("F-C"), false);
    for (int n = 1; n <= 13; ++n) peca(kOrdem, QStringLiteral("C2"), n, n == 2 ? QString() : QStringLiteral("LT"));
    peca(QStringLiteral("00012/24/002"), QStringLiteral("C2"), 99);
  }
};

TEST_F(LinhasEtiqueta, ApprovedUnitsGetOneRowEachWithTwelvePartsTheClientAndTheQrText) {
  cliente(QStringLiteral("77"));
  ordem();
  const int pecasoficina = int(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM PECAS")).toLongLong());

  const ResultadoEtiquetas r = gera(false, true);
  ASSERT_EQ(r.situacao, ResultadoEtiquetas::Gerada) << r.erro.toStdString();
  EXPECT_EQ(r.gravadas, 2);
  EXPECT_TRUE(r.comportal);
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM PECAS")).toLongLong(), pecasoficina) << "the workshop's parts stay";
  EXPECT_EQ(conta(QStringLiteral("mestre2.[NOVA HIDRO]")), 2) << "the approved and unmarked units are staged";

  db::RecordSet rs = etiquetas();
  ASSERT_EQ(rs.count(), 2);
  rs.moveFirst();  // in order of entry
  EXPECT_EQ(rs[0].text(), kOrdem);
  EXPECT_EQ(rs[2].text(), QStringLiteral("C2"));
  EXPECT_EQ(rs[51].text(), QStringLiteral("C2"));
  EXPECT_EQ(rs[52].text(), QStringLiteral("F-B"));
  EXPECT_EQ(rs[56].text(), QStringLiteral("PQS"));
  EXPECT_DOUBLE_EQ(rs[57].toDouble(), 6.0);
  EXPECT_EQ(rs[60].text(), QStringLiteral("25"));
  EXPECT_EQ(rs[61].text(), QStringLiteral("S-C2"));
  EXPECT_EQ(rs[62].text(), QStringLiteral("05/25"));
  EXPECT_EQ(rs[63].text(), QStringLiteral("05/29"));
  EXPECT_EQ(rs[64].text(), QStringLiteral("00012"));
  for (int n = 1; n <= 12; ++n) {
    const int slot = 3 + 4 * (n - 1);
    EXPECT_EQ(rs[slot].text(), QStringLiteral("P%1").arg(n, 2, 10, QChar(u'0'))) << n;
    EXPECT_EQ(rs[slot + 1].text(), QStringLiteral("PECA %1").arg(n)) << n;
    EXPECT_EQ(rs[slot + 2].isNull(), n == 2) << "a part without lot leaves only its lot empty: " << n;
    EXPECT_DOUBLE_EQ(rs[slot + 3].toDouble(), n);
  }
  EXPECT_TRUE(rs["INSPECAO"].toBool());
  EXPECT_EQ(rs["LOTE MP"].text(), QStringLiteral("L-77"));
  EXPECT_EQ(rs["NOME CLIENTE"].text(), kNome.left(50));
  EXPECT_EQ(rs["endereco"].text(), kRua.left(60) + QStringLiteral(",12"));
  EXPECT_EQ(rs["CGC"].text(), QStringLiteral("12.345.678/0001-90"));
  EXPECT_EQ(rs["DDD 1"].text(), QStringLiteral("13"));
  EXPECT_EQ(rs["edereco"].text(), QStringLiteral("portal.example.com/c.asp?c=F-B;77"));
  rs.moveNext();
  EXPECT_EQ(rs[2].text(), QStringLiteral("C1"));
  for (int pos = 3; pos <= 50; ++pos) EXPECT_TRUE(rs[pos].isNull()) << "no parts: " << pos;
  EXPECT_EQ(rs["edereco"].text(), QStringLiteral("portal.example.com/c.asp?c=F-A;77"));

  // Kept, the next run adds its rows in order of manufacturer's number.
  ASSERT_EQ(gera(true, false).gravadas, 2);
  rs = etiquetas();
  ASSERT_EQ(rs.count(), 4);
  rs.setBookmark(2);
  EXPECT_EQ(rs[52].text(), QStringLiteral("F-A"));
  rs.moveNext();
  EXPECT_EQ(rs[52].text(), QStringLiteral("F-B"));
  EXPECT_EQ(workshop::mensagemetiquetas(workshop::contaetiquetas(bnc3())), QStringLiteral("Foram Geradas ..: 004 Etiquetas!"));
}

TEST_F(LinhasEtiqueta, WithoutPortalCodeOrPortalAddressNoQrText) {
  for (const auto& [empresa, portal] : {std::pair{QString(), QStringLiteral("portal.example.com")},
                                        std::pair{QStringLiteral("77"), QString()}}) {
    bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    cliente(empresa);
    if (conta(QStringLiteral("mestre2.PECAS")) == 0) ordem();
    const ResultadoEtiquetas r = gera(false, true, portal);
    ASSERT_EQ(r.gravadas, 2);
    EXPECT_FALSE(r.comportal);
    db::RecordSet rs = etiquetas();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) EXPECT_TRUE(rs["edereco"].isNull());
  }
}

TEST_F(LinhasEtiqueta, AMissingClientAddsNoRowAndANotApprovedOrderNone) {
  ordem();
  bnc3().execute(QStringLiteral("INSERT INTO mestre2.PECAS ([CODIGO RETIRADA]) VALUES ('ANTIGA')"));
  EXPECT_EQ(gera(false, true).situacao, ResultadoEtiquetas::SemCliente);
  EXPECT_EQ(conta(QStringLiteral("mestre2.PECAS")), 0) << "the deletion answered Yes stands";

  cliente(QStringLiteral("77"));
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET APROVADO = FALSE"));
  const ResultadoEtiquetas r = gera(false, true);
  EXPECT_EQ(r.situacao, ResultadoEtiquetas::SemItens);
  EXPECT_EQ(conta(QStringLiteral("mestre2.PECAS")), 0);
}

TEST_F(LinhasEtiqueta, AFailureWhileWritingLeavesTheLabelsAndTheStagingAsTheyWere) {
  cliente(QStringLiteral("77"));
  ordem();
  for (const char* c : {"A", "B", "C"})
    bnc3().execute(QStringLiteral("INSERT INTO mestre2.PECAS ([CODIGO RETIRADA]) VALUES (?)"), {QString::fromLatin1(c)});
  bnc3().execute(QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] ([ORDEM RETIRADA]) VALUES ('OUTRA')"));
  testsupport::recusaescrita(database(), QStringLiteral("mestre2"), QStringLiteral("PECAS"), {QStringLiteral("INSERT")});

  const ResultadoEtiquetas r = gera(false, true);
  EXPECT_EQ(r.situacao, ResultadoEtiquetas::Falhou);
  EXPECT_EQ(r.etapa, 11);
  EXPECT_FALSE(r.erro.isEmpty());
  EXPECT_EQ(conta(QStringLiteral("mestre2.PECAS")), 3) << "the deletion went back with the half-written set";
  EXPECT_EQ(bnc3().scalar(QStringLiteral("SELECT [ORDEM RETIRADA] FROM mestre2.[NOVA HIDRO]")).toString(),
            QStringLiteral("OUTRA"));
  EXPECT_FALSE(testDatabase().stagingHeldElsewhere());
}

TEST(TextosEtiqueta, AddressQrAndClosingMessage) {
  const QString rua = QString(70, u'R');
  EXPECT_EQ(workshop::enderecoetiqueta(rua, QStringLiteral("12")), rua.left(60) + QStringLiteral(",12"));
  EXPECT_EQ(workshop::enderecoetiqueta(QStringLiteral("RUA A"), QString()), QStringLiteral("RUA A"));
  EXPECT_EQ(workshop::enderecoetiqueta(QString(), QStringLiteral("12")), QString());
  EXPECT_EQ(workshop::textoqr(QStringLiteral("p.com"), QString(), QStringLiteral("9")), QStringLiteral("p.com/c.asp?c=;9"));
  EXPECT_EQ(workshop::hostportal(QStringLiteral("https://portal.example.com/")), QStringLiteral("portal.example.com"));
  EXPECT_EQ(workshop::hostportal(QStringLiteral("portal.example.com")), QStringLiteral("portal.example.com"));
  EXPECT_EQ(workshop::mensagemetiquetas(0), QStringLiteral("Não Existem Etiquetas para Esta O.S Verifique!") + QChar(13) +
                                                QStringLiteral("Provavelmente esta O.S Não Existe!"));
  EXPECT_EQ(workshop::mensagemetiquetas(1), QStringLiteral("Foi Gerada ..: 001 Etiqueta!"));
  EXPECT_EQ(workshop::mensagemetiquetas(12), QStringLiteral("Foram Geradas ..: 012 Etiquetas!"));
  EXPECT_EQ(workshop::mensagemetiquetas(1500), QStringLiteral("Foram Geradas ..: 1500 Etiquetas!"));
}

// The label templates over generated rows: the barcodes and QR symbols
// decode to the unit's manufacturer's number and its portal text, and the
// warranty labels carry the stored text.
TEST_F(LinhasEtiqueta, TheTemplatesPrintTheRowsWithTheirCodes) {
  cliente(QStringLiteral("77"));
  unidade(kOrdem, QStringLiteral("C1"), QStringLiteral("FAB-123"), true);
  ASSERT_EQ(gera(false, true).gravadas, 1);
  key(QStringLiteral("BNC6")).execute(QStringLiteral("INSERT INTO garantia (LINHA1, LINHA10) VALUES (?, ?)"),
                                      {QStringLiteral("Garantia de um ano"), QStringLiteral("fim do termo")});
  const auto imprime = [this](const char* modelo) {
    common::limparelatorio();
    common::relatorio().nomerelatorio = QString::fromLatin1(modelo);
    return impresso();
  };
  const auto simbolos = [](const char* modelo) {
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + QString::fromLatin1(modelo) +
                                    QStringLiteral(".xml"));
    if (!rel) return QStringList{QStringLiteral("no template")};
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    report::writePdf(rel->render(), pdf);
    return pdftools::symbols(pdf);
  };
  const QString qr = QStringLiteral("QR-Code:portal.example.com/c.asp?c=FAB-123;77");
  const QString barras = QStringLiteral("CODE-128:FAB-123");
  EXPECT_EQ(simbolos("etiqciliqr"), QStringList{qr});
  EXPECT_EQ(simbolos("etiq2x6"), QStringList{barras});
  EXPECT_EQ(simbolos("garantia"), QStringList{barras});
  EXPECT_EQ(simbolos("garantiaqr"), QStringList{qr});
  for (const char* m : {"etiqcili", "etiqciliqr", "valida", "valida1", "etiq2x6", "garantia", "garantiaqr"}) {
    const QString texto = imprime(m);
    EXPECT_TRUE(texto.contains(QStringLiteral("S-C1")) || texto.contains(QStringLiteral("FAB-123"))) << m << texto.toStdString();
  }
  EXPECT_TRUE(imprime("valida").contains(QStringLiteral("Cilindro: C1")));
  EXPECT_FALSE(imprime("valida1").contains(QStringLiteral("Cilindro: C1")));
  const QString termo = imprime("garantia");
  EXPECT_TRUE(termo.contains(QStringLiteral("Garantia de um ano"))) << termo.toStdString();
  EXPECT_TRUE(termo.contains(QStringLiteral("fim do termo")));
}

// The NR 23 labels name the servicing company as its letterhead gives it,
// its INMETRO registration with it, above each unit with its asset number
// and seal; nothing runs past its box.
TEST_F(LinhasEtiqueta, TheNr23LabelsNameTheServicingCompanyAsItsLetterheadGivesIt) {
  testsupport::installProgramTables({{"mestre1", "EMPRESA"}});
  cliente(QStringLiteral("77"));
  unidade(kOrdem, QStringLiteral("C1"), QStringLiteral("PAT-77"), true);
  ASSERT_EQ(gera(false, true).gravadas, 1);
  // A client whose name and address fit the label, as most do.
  bnc3().execute(QStringLiteral("UPDATE mestre2.PECAS SET [NOME CLIENTE] = 'ACME', endereco = 'RUA A,12'"));
  testworkshop::umaempresa(bnc());
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET [CERTIFICADO DE CAPACITACAO] = '000123/2024'"));
  common::montatimbre(common::relatorio(), bnc().query(QStringLiteral("SELECT * FROM EMPRESA")), common::TimbreNulo::Vazio);
  for (const char* modelo : {"etiqcili", "etiqciliqr"}) {
    SCOPED_TRACE(modelo);
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + QString::fromLatin1(modelo) +
                                    QStringLiteral(".xml"));
    ASSERT_TRUE(rel);
    testworkshop::aplicatimbre(*rel);
    const report::Document doc = rel->render();
    EXPECT_TRUE(testworkshop::naocabem(doc).isEmpty()) << testworkshop::naocabem(doc).join(u'\n').toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("e.pdf"));
    report::writePdf(doc, pdf);
    const QString texto = pdftools::text(pdf);
    for (const char* t : {"EXTINTORES DO VALE LTDA", "RUA DAS FLORES, 120 - CENTRO - TAUBATE/SP", "CNPJ: 12.345.678/0001-90",
                          "Fone: (12) 3333-4444", "Registro INMETRO: 000123/2024", "Patrimônio: PAT-77", "Selo: S-C1"})
      EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  }
}

}  // namespace
