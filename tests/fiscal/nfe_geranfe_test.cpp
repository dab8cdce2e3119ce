// The NF-e build as a whole: the saved note read from its tables, the
// early refusals, the file in the client's folder and the marks.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <optional>
#include <tuple>
#include <vector>

#include "common/code128_text.h"
#include "common/shared.h"
#include "fiscal/nfe/geranfe.h"
#include "nfe_fixture.h"
#include "nfe_schema.h"
#include "platform/db/record_set.h"
#include "platform/fiscal/nfe/chave.h"
#include "platform/xml/document.h"
#include "fiscal/item_amounts_record.h"

namespace {

// Builds electronic invoices from rows saved in the test database and checks what comes back: the
// result, the notices, the XML file and the marks written to the note. The fixture seeds one
// company, one client and one nature of operation. Each test then inserts a note, adjusts the rows
// with SQL and runs the build. Most tests read the file back, validate it against the schema and
// compare its fields with the tables. The company settings, the message title and the numeric code
// generator are shared outside the fixture, so a test sets them before it builds.
class GeraNfe : public testnfe::Nfe {};

// No note is inserted here, so the read finds nothing and the build ends with 0. That 0 is a
// value, unlike the empty optional other stops return, so the test first asserts that a result is
// there.
TEST_F(GeraNfe, AnUnsavedNoteOrAnotherCompanysIsRefusedWithZero) {
  common::shared().titulomsg = QStringLiteral("Tarvendo");
  const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), 3, QStringLiteral("000999"), escolhas(), QStringLiteral("/tmp"));
  ASSERT_TRUE(g.resultado.has_value());
  EXPECT_EQ(*g.resultado, 0);
  ASSERT_EQ(avisos(g.avisos), QStringList{"Nota Ainda Não esta Salva!!"});
  EXPECT_EQ(g.avisos[0].titulo, QStringLiteral("Tarvendo"));
  EXPECT_EQ(g.avisos[0].estilo, ui::vbExclamation);
  EXPECT_FALSE(g.avisos[0].caixa);
}

// A client code is cut to its first five characters, so "0123456" gives cliente-01234, while a
// shorter one such as "012" is kept whole. For type 5 the punctuation of the CPF is dropped and
// its eleven digits name the folder. An empty string is the refusal: for an empty code, for one
// with a dot, slash or space, for an empty base folder, and for a CPF of four digits, even though
// a valid client code came with it.
TEST(PastaDoCliente, TakesFiveLettersOrDigitsOrTheConsumersCpf) {
  EXPECT_EQ(fiscal::pastadocliente("/nfe", 3, "0123456", ""), QStringLiteral("/nfe/cliente-01234"));
  EXPECT_EQ(fiscal::pastadocliente("/nfe", 3, "012", ""), QStringLiteral("/nfe/cliente-012"));
  EXPECT_EQ(fiscal::pastadocliente("/nfe", 5, "", "123.456.789-09"), QStringLiteral("/nfe/cliente-12345678909"));
  for (const char* ruim : {"", "../x", "a/b", "0 1"}) EXPECT_TRUE(fiscal::pastadocliente("/nfe", 3, ruim, "").isEmpty()) << ruim;
  EXPECT_TRUE(fiscal::pastadocliente("/nfe", 5, "00001", "1234").isEmpty());
  EXPECT_TRUE(fiscal::pastadocliente("", 3, "00001", "").isEmpty());
}

}  // namespace

namespace {

// Saved notes in the tables, built as the save leaves them.
class GeraNfeGravada : public testnfe::Nfe {
 protected:
  // Each test gets its own directory, deleted with the fixture. The build is pointed at an "nfe"
  // folder inside it that does not exist beforehand, so a test can take the absence of that folder
  // as proof that nothing was written.
  QTemporaryDir pasta;

  // The base fixture goes first because everything after it needs the database. The CSC and its
  // identifier are set for the NFC-e notes, which are refused when the CSC is empty.
  void SetUp() override {
    Nfe::SetUp();
    // A fixed numeric code makes the access key predictable. The test of the failed write depends
    // on this, as it works out a note's key before the note is built.
    nfe::setcodigonumerico([] { return QStringLiteral("87654321"); });
    common::empresa().idtokennfce = QStringLiteral("000001");
    common::empresa().cscnfce = QStringLiteral("CSC-DE-TESTE");
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, ENDERECO, numero, BAIRRO, CIDADE, ESTADO, TELEFONE, CEP, CGC, "
                                 "[INSC ESTADUAL], iestST, [codigo municipio], cnae) VALUES ('EXTINTORES MODELO LTDA', "
                                 "'RUA DAS FLORES', '100', 'CENTRO', 'SAO PAULO', 'SP', '(11)3456-7890', '01001-000', ?, "
                                 "'110042490114', '0', '3550308', '4789-0/99')"),
                  {testnfe::CnpjEmpresa});
    // This is the only client, stored under the code '00001' that each inserted note points to.
    // Tests can therefore update the client table without a WHERE.
    bnc().execute(
        QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], numero, bairro, "
                       "[codigo municipio], cidade, estado, cep, CGC, INCESTAT, tipo) VALUES ('00001', "
                       "'CLIENTE TESTE LTDA', 'AV PAULISTA', '1000', 'BELA VISTA', '3550308', 'SAO PAULO', 'SP', "
                       "'01310-100', '12.345.678/0001-95', '123456789110', FALSE)"));
    // The nature is registered without its TRIBUTAVEL flag, the case that the reading test expects
    // to come out as taxable.
    bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA) VALUES ('5102')"));
  }
  // The generator is not held by the fixture, so the fixed code is taken out here or it would
  // outlive the test.
  void TearDown() override {
    nfe::setcodigonumerico(nullptr);
    Nfe::TearDown();
  }

  // An NF-e (NOTAS) or NFC-e (NFCE) of that number, its lines of 10,00
  // with 18% ICMS.
  void nota(int tiponota, const QString& numero, int itens = 2, const QString& cnpj = testnfe::CnpjEmpresa) {
    // The date is fixed because its year and month, 24 and 03, are part of the access key that a
    // later test computes by hand.
    const QDateTime quando(QDate(2024, 3, 15), QTime(10, 0));
    const QString tabela = tiponota == 5 ? QStringLiteral("NFCE") : QStringLiteral("NOTAS");
    // The totals follow the number of lines: two lines give 20 for the note, the products and the
    // ICMS base, and 3.6 of ICMS. With no lines the header is stored with zeros, for a caller that
    // inserts its own lines and totals afterwards.
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, cnpj, [CODIGO DO CLIENTE], [DATA EMISSAO], "
                                 "[DATA SAIDA], CPOF, NATUREZA, saida, serienfe, finalidade, indFinal, indPres, "
                                 "[VALOR TOTAL DA NOTA], [VALOR TOTAL DOS PRODUTOS], [BASE CALCULO ICMS], [VALOR ICMS], "
                                 "[FRETE POR CONTA]) VALUES (?, TRUE, ?, '00001', ?, ?, '5102', 'VENDA', TRUE, '1', 1, ?, 1, "
                                 "?, ?, ?, ?, '2')")
                      .arg(tabela),
                  {numero, cnpj, quando, quando, tiponota == 5 ? 1 : 0, 10 * itens, 10 * itens, 10 * itens, 1.8 * itens});
    // The consumer's data sits on the NFC-e row itself, and its CPF is what names the client
    // folder. There is no WHERE, so each NFC-e in the table is rewritten.
    if (tiponota == 5)
      bnc().execute(
          QStringLiteral("UPDATE NFCE SET cpf = '123.456.789-09', nome = 'CONSUMIDOR', [ENDEREÇO] = 'RUA A', "
                         "numeroend = '1', bairro = 'CENTRO', cidade = 'SAO PAULO', [codigo municipio] = '3550308', "
                         "estado = 'SP', cep = '01001-000', telefone = '', EMAIL = '', PAIS = '1058 - BRASIL'"));
    // Products are numbered from P1, and each line carries a base of 10 and ICMS of 1.8, so the
    // lines add up to the header stored above.
    for (int i = 1; i <= itens; ++i)
      bnc().execute(
          QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, un, "
                         "QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], bcicm, valoricms, ST, bcicmsst, pericmsst, "
                         "valoricmsst, SERVICO, status, cnpj) "
                         "VALUES (?, ?, ?, '84241000', '5102', 'UN', 1, 10, 10, 18, 10, 1.8, '00', 0, 0, 0, FALSE, TRUE, ?)")
              .arg(tiponota == 5 ? QStringLiteral("MOVIMENTOS VENDAS NFCE") : QStringLiteral("MOVIMENTOS VENDAS")),
          {numero, QStringLiteral("P%1").arg(i), QStringLiteral("EXTINTOR PO QUIMICO %1").arg(i), cnpj});
  }

  // Joins the notices into one string for the failure messages, so that a refused build shows its
  // reason in the test log.
  std::string mostrado(const fiscal::GeracaoNfe& g) const { return avisos(g.avisos).join(QLatin1Char('|')).toStdString(); }

  // Runs the build with the fixture's default choices. Tests that change a choice, such as the
  // purpose or the client code, call geraxmlnfe themselves.
  fiscal::GeracaoNfe gera(int tiponota, const QString& numero) {
    return fiscal::geraxmlnfe(bnc(), tiponota, numero, escolhas(), pasta.filePath(QStringLiteral("nfe")));
  }

  // Callers read these columns by position: 0 is the generated flag, 1 the access key, 2 the
  // barcode text and 3 the recipient's indicator. A new column has to go at the end.
  db::RecordSet marcas(int tiponota, const QString& numero) {
    return bnc().query(QStringLiteral("SELECT nfegerada, CHAVEACESSO, codebarra, indIEDest FROM [%1] WHERE [NUMERO DA NOTA] = ?")
                           .arg(tiponota == 5 ? QStringLiteral("NFCE") : QStringLiteral("NOTAS")),
                       {numero});
  }

  // A file that cannot be opened reads as empty, so a missing file shows up as a failed check on
  // the content and not as an error here.
  static QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(GeraNfeGravada, TheNoteIsReadWithItsStatesCodeAndEachItemsNatureFlag) {
  // Lower case with a trailing space: the state must still be recognised and give the code 35.
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET ESTADO = 'sp '"));
  bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, TRIBUTAVEL) VALUES ('5949', FALSE)"));
  nota(3, QStringLiteral("000321"), 3);
  // P1 moves to the nature registered as not taxable and P3 to one that is not registered, while
  // P2 keeps the 5102 of the fixture. The three lines thus cover the three outcomes.
  for (const auto& [produto, cfop] : {std::pair{"P1", "5949"}, std::pair{"P3", "5405"}})
    bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET cfop = ? WHERE [CODIGO DO PRODUTO] = ?"),
                  {QString::fromLatin1(cfop), QString::fromLatin1(produto)});
  const std::optional<fiscal::NotaNfe> n = fiscal::lenotanfe(bnc(), 3, QStringLiteral("000321"), common::empresa());
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->empresa[fiscal::NotaNfe::CodigoDoEstado].toInt(), 35);
  // Not taxable, registered without the flag (taxable), not registered.
  QMap<QString, QString> flags;
  for (const fiscal::RegistroNfe& i : n->itens) {
    const db::Value& f = i[fiscal::NotaNfe::NaturezaTributavel];
    // Null is kept apart from false, since an unregistered nature must not be mistaken for one
    // registered as not taxable.
    flags[i[QStringLiteral("CODIGO DO PRODUTO")].text()] = f.isNull() ? QStringLiteral("null") : QVariant(f.toBool()).toString();
  }
  EXPECT_EQ(flags, (QMap<QString, QString>{{"P1", "false"}, {"P2", "true"}, {"P3", "null"}}));
}

TEST_F(GeraNfeGravada, WritesTheFileUnderTheKeyInTheClientFolderAndMarksTheNote) {
  // Both kinds use the same number. They live in separate tables and get different folders and
  // file suffixes, so neither run disturbs the other.
  for (int tipo : {3, 5}) {
    SCOPED_TRACE(tipo);
    nota(tipo, QStringLiteral("000123"));
    const fiscal::GeracaoNfe g = gera(tipo, QStringLiteral("000123"));
    ASSERT_EQ(g.resultado, 1) << mostrado(g);
    ASSERT_EQ(g.chave.size(), 44);
    const QString pastacliente =
        pasta.filePath(tipo == 5 ? QStringLiteral("nfe/cliente-12345678909") : QStringLiteral("nfe/cliente-00001"));
    EXPECT_EQ(g.arquivo, QDir(pastacliente).filePath(g.chave + (tipo == 5 ? "-nfce.XML" : "-nfe.XML")));
    const QByteArray xml = conteudo(g.arquivo);
    // The file ends with a line break that is not part of the document, which is why the content
    // is trimmed before it is validated.
    EXPECT_TRUE(xml.endsWith("\r\n"));
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(xml.trimmed(), &erros)) << erros.toStdString();
    const db::RecordSet r = marcas(tipo, QStringLiteral("000123"));
    EXPECT_TRUE(r[0].toBool());
    EXPECT_EQ(r[1].text(), g.chave);
    EXPECT_EQ(r[2].text(), common::geracodigo128(g.chave));
    if (tipo == 5) {
      // The inserted NFC-e row gives no indicator, yet after the build the stored one must be 9.
      EXPECT_EQ(r[3].text(), QStringLiteral("9"));
    }
  }
}

TEST_F(GeraNfeGravada, EveryKindOfNoteValidatesAgainstTheSchema) {
  bnc().execute(
      QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR, [ENDEREÇO], CIDADE, ESTADO, "
                     "CGC, [INSC ESTADUAL]) VALUES ('001', 'TRANSPORTES RAPIDOS', 'RUA B', 'CAMPINAS', 'SP', "
                     "'22.333.444/0001-55', '244.555.666.777')"));
  // Each case is a list of SQL adjustments, run in order on a freshly inserted note, plus the
  // purpose passed as a choice. The leading digit of that text matches the purpose stored on the
  // row. The stored total has to agree with the lines: the service case has 10 + 150 = 160, and
  // the return has 20 of goods + 10 of freight + 3 of other costs = 33.
  const struct {
    const char* nome;
    std::vector<const char*> ajustes;
    const char* finalidade;
  } casos[] = {
      {"interstate to a consumer, with the sharing",
       {"UPDATE [CADASTRO DE CLIENTES] SET estado = 'MG', cidade = 'BELO HORIZONTE', [codigo municipio] = '3106200'",
        "UPDATE NOTAS SET indIEDest = '9', indFinal = 1, CPOF = '6102'", "UPDATE [MOVIMENTOS VENDAS] SET cfop = '6102'"},
       "1-NF-e normal;"},
      {"a person's note with carrier and instalments",
       {"UPDATE [CADASTRO DE CLIENTES] SET tipo = TRUE, CGC = '123.456.789-09', INCESTAT = NULL",
        "UPDATE NOTAS SET indIEDest = '9', TRANSPORTADORA = '001', [FRETE POR CONTA] = '2', "
        "[CONDICOES DE PAGAMENTO 1] = 30, [VALOR DA PRIMEIRA] = 10, [CONDICOES DE PAGAMENTO 2] = 60, [VALOR DA SEGUNDA] = 10, "
        "VENC1 = '2024-04-14 00:00:00', VENC2 = '2024-05-14 00:00:00', "
        "[OBSERVAÇÕES] = 'ENTREGAR NO PORTÃO 2 & LIGAR ANTES'"},
       "1-NF-e normal;"},
      {"goods and a service line",
       {"UPDATE [MOVIMENTOS VENDAS] SET SERVICO = TRUE, total = 150, [VALOR UNITÁRIO] = 150, [ALICOTA ICMS] = 5 "
        "WHERE [CODIGO DO PRODUTO] = 'P2'",
        "UPDATE NOTAS SET [VALOR TOTAL DOS SERVICOS] = 150, [VALOR TOTAL DA NOTA] = 160, [BASE CALCULO ICMS] = 10, "
        "[VALOR ICMS] = 1.8"},
       "1-NF-e normal;"},
      {"a complementary note", {"UPDATE NOTAS SET finalidade = 2"}, "2-NF-e complementar;"},
      // A return of goods sends its freight and other costs, as it stores them.
      {"a return of goods with freight and other costs",
       {"UPDATE NOTAS SET finalidade = 4, [VALOR DO FRETE] = 10, [OUTRAS DESP ACESSORIAS] = 3, [VALOR TOTAL DA NOTA] = 33, "
        "chareferencia = '35240311111111000111550010000001231876543210'",
        "UPDATE [MOVIMENTOS VENDAS] SET cfop = '5202'"},
       "4-Devolução de mercadoria"},
  };
  int numero = 200;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The adjustments have no WHERE on the note, and the total is later read from NOTAS without
    // one, so only the current case's note may be in the tables.
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTOS VENDAS]"));
    // The client is put back to its starting values because earlier cases turn it into a person or
    // move it to another state.
    bnc().execute(
        QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET estado = 'SP', cidade = 'SAO PAULO', [codigo municipio] = "
                       "'3550308', tipo = FALSE, CGC = '12.345.678/0001-95', INCESTAT = '123456789110'"));
    // Pads the number to six digits with zeros: the counter is raised first, so the first case is
    // "000201".
    const QString n = QStringLiteral("%1").arg(++numero, 6, 10, QChar(u'0'));
    nota(3, n);
    // This must come after the insert, since the statements update rows that have to exist
    // already.
    for (const char* sql : c.ajustes) bnc().execute(QString::fromUtf8(sql));
    fiscal::EscolhasNfe e = escolhas();
    e.finalidade = QString::fromUtf8(c.finalidade);
    const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), 3, n, e, pasta.filePath(QStringLiteral("nfe")));
    ASSERT_EQ(g.resultado, 1) << mostrado(g);
    QString erros;
    const QByteArray xml = conteudo(g.arquivo).trimmed();
    EXPECT_TRUE(testnfe::validanfe(xml, &erros)) << erros.toStdString();
    // The document's total is the note's stored one, to the cent.
    const xml::Document d = xml::Document::read(xml);
    const xml::Element tot = d.root().child("infNFe").child("total").child("ICMSTot");
    // The stored amount is rounded to two decimals before the comparison, because a stored amount
    // can carry more decimals than the printed total.
    EXPECT_EQ(*db::Money::parse(tot.child("vNF").text()),
              db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR TOTAL DA NOTA] FROM NOTAS"))).rounded(2));
  }
}

// A client registered "ISENTO" on a note saved as a contributor's (1): the
// document and the stored note say exempt (2) and send no IE; the issuer
// carries its trade name, or its name where it keeps none.
TEST_F(GeraNfeGravada, TheRecipientsIndicatorFollowsItsRegistrationAndTheIssuerItsTradeName) {
  // The first four fields are the input and the last four what is expected. A blank registration
  // counts as exempt just like "ISENTO": both turn a saved 1 into 2, while a saved 9 stays 9. The
  // trade name falls back to the company name both when it is an empty string and when it is NULL.
  // "(ausente)" is the expected text when the element is not in the document.
  const struct {
    const char* inscricao;
    const char* indicador;  // as saved
    const char* fantasia;   // NATUREZA of the company row
    const char *enviado, *ie, *guardado, *xfant;
  } casos[] = {
      {"ISENTO", "1", "MODELO EXTINTORES", "2", "(ausente)", "2", "MODELO EXTINTORES"},
      {"  ", "1", "", "2", "(ausente)", "2", "EXTINTORES MODELO LTDA"},
      {"ISENTO", "9", nullptr, "9", "(ausente)", "9", "EXTINTORES MODELO LTDA"},
      {"123456789110", "1", "MODELO", "1", "123456789110", "1", "MODELO"},
  };
  int numero = 400;
  for (const auto& c : casos) {
    // The trace joins the registration and the indicator because "ISENTO" appears in two cases and
    // would not identify the failing one.
    SCOPED_TRACE(c.inscricao + std::string("/") + c.indicador);
    const QString n = QStringLiteral("%1").arg(++numero, 6, 10, QChar(u'0'));
    nota(3, n);
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET INCESTAT = ?"), {QString::fromLatin1(c.inscricao)});
    bnc().execute(QStringLiteral("UPDATE NOTAS SET indIEDest = ? WHERE [NUMERO DA NOTA] = ?"), {QString::fromLatin1(c.indicador), n});
    // An invalid QVariant binds NULL, which keeps the case without a trade name distinct from the
    // one with an empty text.
    bnc().execute(QStringLiteral("UPDATE EMPRESA SET NATUREZA = ?"),
                  {c.fantasia ? QVariant(QString::fromUtf8(c.fantasia)) : QVariant()});
    const fiscal::GeracaoNfe g = gera(3, n);
    ASSERT_EQ(g.resultado, 1) << mostrado(g);
    const QString xml = QString::fromUtf8(conteudo(g.arquivo).trimmed());
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(xml.toUtf8(), &erros)) << erros.toStdString();
    EXPECT_EQ(testnfe::campo(xml, "infNFe/dest/indIEDest"), c.enviado);
    EXPECT_EQ(testnfe::campo(xml, "infNFe/dest/IE"), c.ie);
    EXPECT_EQ(testnfe::campo(xml, "infNFe/emit/xFant"), c.xfant);
    // The row is read again after the build, as the corrected indicator has to reach the stored
    // note as well as the document.
    EXPECT_EQ(marcas(3, n)[3].text(), c.guardado);
  }
}

// The sum over the document's items of the amount at `caminho` below each
// det; "*" stands for the one group an element holds (ICMS00, PISAliq...).
db::Money somadositens(const xml::Element& infnfe, const QString& caminho, bool servicos) {
  // Starts at zero, so a path that no item carries adds up to zero and can still be compared with
  // a total printed as 0.00.
  db::Money soma;
  for (const xml::Element& det : infnfe.children("det")) {
    // An item is a service when its imposto holds a valid ISSQN element. The flag selects one kind
    // or the other, never both, so a total over all the items needs two calls.
    if (det.child("imposto").child("ISSQN").valid() != servicos) continue;
    xml::Element e = det;
    for (const QString& nome : caminho.split(u'/')) {
      // An item without the element, such as a line with no IPI, ends the walk here and adds
      // nothing to the sum.
      if (!e.valid()) break;
      e = nome == QLatin1String("*") ? e.children().front() : e.child(nome.toUtf8().constData());
    }
    if (e.valid()) soma += *db::Money::parse(e.text());
  }
  return soma;
}

TEST_F(GeraNfeGravada, EveryTotalIsTheSumOfWhatTheItemsPrint) {
  // Seven lines of uneven quantities and prices, one with ST and IPI, one
  // a service, and every amount of the note to share out among them.
  struct Linha {
    double quantidade;
    const char *unitario, *st;
    bool servico;
  };
  // Quantities with three decimals and a price with four give products that do not end on a cent,
  // such as 3.333 x 1.15 = 3.83295. The fifth line is the service.
  const Linha linhas[] = {{3.333, "1.15", "00", false}, {1, "10", "00", false},  {2.5, "7.3333", "00", false},
                          {7, "0.99", "10", false},     {1, "150", "00", true}, {0.333, "12.5", "00", false},
                          {11, "3.07", "00", false}};
  for (const int tipo : {3, 5}) {
    SCOPED_TRACE(tipo);
    const QString numero = QStringLiteral("00077%1").arg(tipo);
    const QString tabela = tipo == 5 ? QStringLiteral("NFCE") : QStringLiteral("NOTAS");
    const QString itens = tipo == 5 ? QStringLiteral("MOVIMENTOS VENDAS NFCE") : QStringLiteral("MOVIMENTOS VENDAS");
    // Inserts the header alone. The lines come from the table above, and the note's totals are
    // filled in once the loop has added them up.
    nota(tipo, numero, 0);
    db::Money base, icms;
    for (std::size_t i = 0; i < std::size(linhas); ++i) {
      const Linha& l = linhas[i];
      const db::Money valor = fiscal::valoremcentavos(l.quantidade, *db::Money::parse(QString::fromLatin1(l.unitario)));
      // The service line takes 5% and the goods 18%, so the 150 service carries 7.50 of tax that
      // must stay out of the ICMS total.
      const db::Money imposto = l.servico ? valor.percent(5) : valor.percent(18);
      // The fourth line carries ST and IPI.
      const auto quarta = [i](const char* valor) { return i == 3 ? QString::fromLatin1(valor) : QStringLiteral("0"); };
      // Services are taxed by ISS, so they are left out of the ICMS base and value stored on the
      // note.
      if (!l.servico) {
        base += valor;
        icms += imposto;
      }
      bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, un, "
                                   "QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], bcicm, valoricms, ST, bcicmsst, "
                                   "pericmsst, valoricmsst, bcipi, alicipi, valoripi, valoimpncm, SERVICO, status, cnpj) "
                                   "VALUES (?, ?, 'EXTINTOR', '84241000', '5102', 'UN', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, TRUE, ?)")
                        .arg(itens),
                    {numero, QStringLiteral("P%1").arg(i), l.quantidade, QString::fromLatin1(l.unitario),
                     QVariant::fromValue(valor), l.servico ? 5.0 : 18.0, QVariant::fromValue(valor),
                     QVariant::fromValue(imposto), QString::fromLatin1(l.st),
                     quarta("8.3163"), i == 3 ? 18.0 : 0.0, quarta("0.2569"), quarta("6.93"), i == 3 ? 5.0 : 0.0, quarta("0.3465"),
                     QStringLiteral("1.2345"), l.servico, testnfe::CnpjEmpresa});
    }
    // Freight, insurance, other costs, discount, PIS and COFINS are kept only on the note, so the
    // build has to divide them among the lines. Amounts such as 10 or 7.77 over seven uneven lines
    // leave fractions of a cent, and the checks below require that the shares still add up
    // exactly.
    bnc().execute(QStringLiteral("UPDATE [%1] SET [VALOR DO FRETE] = 10, [VALOR DO SEGURO] = 7.77, "
                                 "[OUTRAS DESP ACESSORIAS] = 1, [VALOR DESCONTO PECAS] = 5, [VALOR TOTAL DOS SERVICOS] = 150, "
                                 "PIS = 3.3, COFINS = 15.2, cstpis = '01', cstipi = '50', [BASE CALCULO ICMS] = ?, [VALOR ICMS] = ? WHERE [NUMERO DA NOTA] = ?")
                      .arg(tabela),
                  {QVariant::fromValue(base), QVariant::fromValue(icms), numero});

    const fiscal::GeracaoNfe g = gera(tipo, numero);
    ASSERT_EQ(g.resultado, 1) << mostrado(g);
    const QByteArray xml = conteudo(g.arquivo).trimmed();
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(xml, &erros)) << erros.toStdString();

    const xml::Document d = xml::Document::read(xml);
    const xml::Element inf = d.root().child("infNFe");
    const xml::Element tot = inf.child("total").child("ICMSTot");
    // Reads one field of ICMSTot as an amount. The field has to be present and numeric, because
    // the parsed value is used without a check.
    const auto total = [&tot](const char* nome) { return *db::Money::parse(tot.child(nome).text()); };
    // Pairs each total with the path of the item field it must add up. The star absorbs the name
    // of the tax group, which changes with the tax situation.
    const struct {
      const char* total;
      const char* item;
    } campos[] = {{"vBC", "imposto/ICMS/*/vBC"},     {"vICMS", "imposto/ICMS/*/vICMS"},   {"vBCST", "imposto/ICMS/*/vBCST"},
                  {"vST", "imposto/ICMS/*/vICMSST"}, {"vProd", "prod/vProd"},             {"vFrete", "prod/vFrete"},
                  {"vSeg", "prod/vSeg"},             {"vDesc", "prod/vDesc"},             {"vOutro", "prod/vOutro"},
                  {"vIPI", "imposto/IPI/IPITrib/vIPI"}, {"vPIS", "imposto/PIS/*/vPIS"}, {"vCOFINS", "imposto/COFINS/*/vCOFINS"}};
    for (const auto& c : campos) {
      // The taxes and vProd of ICMSTot cover the goods alone; the service line's counterparts are
      // checked further down against ISSQNtot.
      db::Money soma = somadositens(inf, QLatin1String(c.item), false);
      // Freight, insurance, other costs and discount reach the service line too.
      if (QByteArray(c.item).startsWith("prod/v") && QByteArray(c.item) != "prod/vProd")
        soma += somadositens(inf, QLatin1String(c.item), true);
      EXPECT_EQ(total(c.total), soma) << c.total;
    }
    // The approximate tax is reported for goods and services together, so both sums are needed.
    EXPECT_EQ(total("vTotTrib"), somadositens(inf, QStringLiteral("imposto/vTotTrib"), false) +
                                     somadositens(inf, QStringLiteral("imposto/vTotTrib"), true));
    // The note's amounts, shared out, to the cent.
    EXPECT_EQ(total("vFrete"), db::Money::fromUnits(10));
    EXPECT_EQ(total("vSeg"), *db::Money::parse(u"7.77"));
    EXPECT_EQ(total("vOutro"), db::Money::fromUnits(1));
    EXPECT_EQ(total("vDesc"), db::Money::fromUnits(5));
    EXPECT_EQ(total("vBC"), base.rounded(2));
    // The services: their value, ISS and shares of PIS and COFINS.
    const xml::Element iss = inf.child("total").child("ISSQNtot");
    // The service's 150 appears here and not in vProd, so the two fields together cover the seven
    // lines.
    EXPECT_EQ(*db::Money::parse(iss.child("vServ").text()), somadositens(inf, QStringLiteral("prod/vProd"), true));
    EXPECT_EQ(*db::Money::parse(iss.child("vISS").text()), somadositens(inf, QStringLiteral("imposto/ISSQN/vISSQN"), true));
    // PIS is split between two groups, the goods' part in ICMSTot and the service's in ISSQNtot.
    // Neither part is fixed here, only that together they give the note's 3.3; COFINS follows the
    // same rule with 15.2.
    EXPECT_EQ(total("vPIS") + *db::Money::parse(iss.child("vPIS").text()), *db::Money::parse(u"3.3"));
    EXPECT_EQ(total("vCOFINS") + *db::Money::parse(iss.child("vCOFINS").text()), *db::Money::parse(u"15.2"));
    // vNF is the layout's sum of the totals.
    EXPECT_EQ(total("vNF"), total("vProd") - total("vDesc") - total("vICMSDeson") + total("vST") + total("vFrete") +
                                total("vSeg") + total("vOutro") + total("vII") + total("vIPI") +
                                *db::Money::parse(iss.child("vServ").text()));
    // An NFC-e is paid in full.
    if (tipo == 5) {
      EXPECT_EQ(*db::Money::parse(inf.child("pag").child("detPag").child("vPag").text()), total("vNF"));
    }
  }
}

TEST_F(GeraNfeGravada, TheIcmsTotalsAreWhatTheItemsGroupsCarry) {
  // Two lines of 10,00 at 18%, the note keeping 20,00 and 3,60 as its
  // ICMS base and value: a Simples Nacional or exempt situation prints
  // no base of its own, and the note's totals follow the groups.
  const struct {
    const char* situacao;
    const char* base;
    const char* icms;
  } casos[] = {{"00", "20.00", "3.60"}, {"90", "20.00", "3.60"}, {"900", "20.00", "3.60"}, {"101", "0.00", "0.00"},
               {"102", "0.00", "0.00"}, {"500", "0.00", "0.00"}, {"40", "0.00", "0.00"},   {"60", "0.00", "0.00"}};
  int numero = 400;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.situacao);
    const QString n = QStringLiteral("%1").arg(++numero, 6, 10, QChar(u'0'));
    nota(3, n);
    // The same situation goes on both lines of the note, so the total is either the full amount or
    // zero.
    bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET ST = ? WHERE [NUMERO NOTA] = ?"),
                  {QString::fromLatin1(c.situacao), n});
    const fiscal::GeracaoNfe g = gera(3, n);
    ASSERT_EQ(g.resultado, 1) << mostrado(g);
    const QByteArray xml = conteudo(g.arquivo).trimmed();
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(xml, &erros)) << erros.toStdString();
    const xml::Document d = xml::Document::read(xml);
    const xml::Element inf = d.root().child("infNFe");
    const xml::Element tot = inf.child("total").child("ICMSTot");
    // Each total is checked twice. Equality with the items alone would still hold if items and
    // totals were wrong together, so the value is also compared with the expected literal.
    for (const auto& [total, item, esperado] :
         {std::tuple{"vBC", "imposto/ICMS/*/vBC", c.base}, std::tuple{"vICMS", "imposto/ICMS/*/vICMS", c.icms}}) {
      const db::Money valor = *db::Money::parse(tot.child(total).text());
      EXPECT_EQ(valor, somadositens(inf, QLatin1String(item), false)) << total;
      EXPECT_EQ(valor, *db::Money::parse(QString::fromLatin1(esperado))) << total;
    }
  }
}

TEST_F(GeraNfeGravada, ARegenerationReplacesTheFileAndAFailedWriteMarksNothing) {
  nota(3, QStringLiteral("000123"));
  const fiscal::GeracaoNfe g = gera(3, QStringLiteral("000123"));
  ASSERT_EQ(g.resultado, 1);
  // Cuts the file to ten bytes. If the second build left an existing file alone, its size would
  // still be 10.
  QFile::resize(g.arquivo, 10);
  ASSERT_EQ(gera(3, QStringLiteral("000123")).resultado, 1);
  EXPECT_GT(QFileInfo(g.arquivo).size(), 10);

  // The numeric code of the key stays the first generation's: the same
  // note keeps its key.
  nfe::setcodigonumerico([] { return QStringLiteral("11223344"); });
  EXPECT_EQ(gera(3, QStringLiteral("000123")).chave, g.chave);
  // Back to the first code, because the key computed below must be the one the build will make for
  // the next note.
  nfe::setcodigonumerico([] { return QStringLiteral("87654321"); });

  // A folder where the next note's file should be: the writer's box, no marks.
  nota(3, QStringLiteral("000124"));
  QString mensagem, codigo, digito, chave;
  // Works out the key of note 124 from the same facts the build has: the state code 35, March 2024
  // from the note's date, the company's CNPJ in digits and the number without its leading zeros. A
  // change to the date or the company in the fixture has to be repeated here.
  ASSERT_EQ(
      nfe::CriaChaveNFe2G("35", "24", "03", "11111111000111", "55", "1", "124", "1", "TARVEND", mensagem, codigo, digito, chave),
      nfe::ChaveGerada);
  // Creates a directory with the exact name of the file to come, so that writing the file must
  // fail while everything before it succeeds.
  QDir(pasta.filePath(QStringLiteral("nfe/cliente-00001"))).mkpath(chave + QStringLiteral("-nfe.XML"));
  const fiscal::GeracaoNfe falha = gera(3, QStringLiteral("000124"));
  // A failed write leaves the result empty, distinct from the 1 of success and from the 0 of a
  // note that was not found.
  EXPECT_FALSE(falha.resultado.has_value());
  EXPECT_FALSE(marcas(3, QStringLiteral("000124"))[0].toBool());
  ASSERT_EQ(avisos(falha.avisos).size(), 1);
  EXPECT_EQ(falha.avisos[0].titulo, QStringLiteral("SALVA_NF"));
}

// Every stop of the build reaches the caller as a notice, text, box and
// title, with nothing shown, no file written and the note unmarked: a
// refusal of a stage, a value the build cannot go without, a bad folder.
TEST_F(GeraNfeGravada, EachStopReachesTheCallerAsItsNoticeAndWritesNothing) {
  common::shared().titulomsg = QStringLiteral("Tarvendo");
  // A null `antes` means that the rows stay as inserted. An empty `resultado` expects no value at
  // all, which differs from the 0 of the missing client. `codigo` is the client code given as a
  // choice, and it reaches the folder's name, which is how "../x" causes the bad folder.
  const struct {
    const char* caso;
    int tiponota;
    const char* antes;
    const char* codigo;
    common::Aviso aviso;
    std::optional<int> resultado;
    bool arquivo = false;  // the stop is the file's: the document alone is built
  } casos[] = {
      {"client gone", 3, "DELETE FROM [CADASTRO DE CLIENTES]", "00001",
       {QStringLiteral("Cliente não Cadastrado: 00001 Na Nota: 000123"), ui::vbExclamation, QStringLiteral("Atenção")}, 0},
      {"no municipality", 3, "UPDATE EMPRESA SET [codigo municipio] = NULL", "00001",
       {QStringLiteral("Codigo de Cidade Não digitado ação cancelada!!"), ui::vbExclamation, QStringLiteral("Tarvendo")}, {}},
      {"company without name", 3, "UPDATE EMPRESA SET NOME = NULL", "00001",
       {QStringLiteral("Erro na linha: 21 Geranfe: 94 Uso inválido de Nulo"), ui::vbExclamation | ui::vbOKOnly,
        QStringLiteral("Tarvendo"), true},
       {}},
      {"bad folder", 3, nullptr, "../x",
       {QStringLiteral("Pasta do cliente inválida: ../x"), ui::vbExclamation, QStringLiteral("Tarvendo")}, {}, true},
      {"NFC-e without CSC", 5, nullptr, "00001",
       {QStringLiteral("Falta o CSC da NFC-e ou o seu identificador"), ui::vbExclamation, QStringLiteral("Tarvendo")}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The transaction is never committed, so leaving the loop body rolls back the note and the
    // damage done to the company or client rows. That is why each case can insert number 000123
    // again.
    db::Transaction caso(database());  // each case on the fixture's rows
    nota(c.tiponota, QStringLiteral("000123"));
    if (c.antes) bnc().execute(QString::fromUtf8(c.antes));
    // The settings are in memory and not covered by the rollback, so each pass sets the CSC one
    // way or the other. Without this an emptied CSC would carry over to the next case.
    common::empresa().cscnfce = c.tiponota == 5 ? QString() : QStringLiteral("CSC-DE-TESTE");
    fiscal::EscolhasNfe e = escolhas();
    e.codigo = QString::fromUtf8(c.codigo);
    const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), c.tiponota, QStringLiteral("000123"), e, pasta.filePath("nfe"));
    // Compares two optionals: an empty one equals only another empty one, so a 0 is not accepted
    // where no result is expected.
    EXPECT_EQ(g.resultado, c.resultado);
    ASSERT_EQ(avisos(g.avisos), QStringList{c.aviso.texto});
    EXPECT_EQ(g.avisos[0].estilo, c.aviso.estilo);
    EXPECT_EQ(g.avisos[0].titulo, c.aviso.titulo);
    EXPECT_EQ(g.avisos[0].caixa, c.aviso.caixa);
    EXPECT_TRUE(g.arquivo.isEmpty());
    // Even the base folder must be missing, so a stop may not leave empty directories behind.
    EXPECT_FALSE(QDir(pasta.filePath("nfe")).exists());
    EXPECT_FALSE(marcas(c.tiponota, QStringLiteral("000123"))[0].toBool());
    // The document alone stops at the same place, unless the stop is the file's.
    const fiscal::GeracaoNfe d = fiscal::documentodanota(bnc(), c.tiponota, QStringLiteral("000123"), e);
    EXPECT_EQ(avisos(d.avisos), c.arquivo ? QStringList() : QStringList{c.aviso.texto});
    EXPECT_EQ(d.documento.isEmpty(), !c.arquivo);
  }
}

// The rows of one read share their column names: found whatever the case,
// accents kept; a value or a column defined on one row stays on it.
TEST_F(GeraNfeGravada, ARowsColumnsAreFoundWithoutRegardToCaseAndItsChangesStayOnIt) {
  nota(3, QStringLiteral("000123"));
  db::RecordSet rs = bnc().query(QStringLiteral(
      "SELECT [CODIGO DO PRODUTO], [DESCRIÇÃO], [VALOR UNITÁRIO] FROM [MOVIMENTOS VENDAS] ORDER BY [CODIGO DO PRODUTO]"));
  // Turns the record set into one row object per record. The ORDER BY makes index 0 the line of P1
  // and index 1 that of P2.
  std::vector<fiscal::RegistroNfe> linhas = fiscal::RegistroNfe::linhas(rs);
  ASSERT_EQ(linhas.size(), 2u);
  // Looks up the same column in several spellings and in both rows, so that a shared name table
  // which mixed up the positions or the rows would show. The price has four decimals because the
  // text is that of a stored money value.
  const struct {
    const char* coluna;
    const char* primeira;
    const char* segunda;
  } casos[] = {{"DESCRIÇÃO", "EXTINTOR PO QUIMICO 1", "EXTINTOR PO QUIMICO 2"},
               {"descrição", "EXTINTOR PO QUIMICO 1", "EXTINTOR PO QUIMICO 2"},
               {"Codigo Do Produto", "P1", "P2"},
               {"valor UNITÁRIO", "10.0000", "10.0000"}};
  for (const auto& c : casos) {
    EXPECT_EQ(linhas[0][QString::fromUtf8(c.coluna)].text(), QString::fromUtf8(c.primeira)) << c.coluna;
    EXPECT_EQ(linhas[1][QString::fromUtf8(c.coluna)].text(), QString::fromUtf8(c.segunda)) << c.coluna;
  }
  // An unknown column reads as null and is no error. A missing accent, a trailing space or an
  // empty name do not match, and "nova" is not there until it is defined below.
  for (const char* ausente : {"DESCRICAO", "DESCRIÇÃO ", "", "nova"}) EXPECT_TRUE(linhas[0][QString::fromUtf8(ausente)].isNull());

  // The name exists in another case, so this replaces the value of DESCRIÇÃO in the first row; the
  // next call adds a column that the query did not return.
  linhas[0].define(QStringLiteral("descrição"), QStringLiteral("OUTRO"));
  linhas[0].define(QStringLiteral("Nova"), 5);
  EXPECT_EQ(linhas[0][QStringLiteral("DESCRIÇÃO")].text(), QStringLiteral("OUTRO"));
  EXPECT_EQ(linhas[0][QStringLiteral("NOVA")].toInt(), 5);
  EXPECT_EQ(linhas[1][QStringLiteral("DESCRIÇÃO")].text(), QStringLiteral("EXTINTOR PO QUIMICO 2"));
  EXPECT_TRUE(linhas[1][QStringLiteral("nova")].isNull());
  // Only letters fold: the signs beside them in the code table stay apart.
  linhas[1].define(QStringLiteral("Col@[Z]`{ A"), 7);
  EXPECT_EQ(linhas[1][QStringLiteral("cOL@[z]`{ a")].toInt(), 7);
  // Each name differs from the defined one in a single sign, or in an accent in the last case, and
  // none of them may find the column.
  for (const char* outro : {"col`[z]`{ a", "col@{z]`{ a", "col@[z]@{ a", "col@[z]`[ a", "col@[z]`{ á"})
    EXPECT_TRUE(linhas[1][QString::fromUtf8(outro)].isNull()) << outro;
  EXPECT_EQ(linhas[1][QStringLiteral("CODIGO DO PRODUTO")].text(), QStringLiteral("P2"));

  // The same columns read again, as a record set and straight from the
  // layer, know nothing of what a row of the first read added.
  const std::vector<fiscal::RegistroNfe> denovo = fiscal::RegistroNfe::linhas(rs);
  const std::vector<fiscal::RegistroNfe> direto = fiscal::RegistroNfe::linhas(bnc().database().select(
      bnc().catalog(),
      QStringLiteral("SELECT [CODIGO DO PRODUTO], [DESCRIÇÃO], [VALOR UNITÁRIO] FROM [MOVIMENTOS VENDAS] ORDER BY [CODIGO DO PRODUTO]")));
  // Both reads must show the database's description and not "OUTRO". The last check asks for the
  // column itself, since a null value alone would not tell a missing column from an empty one.
  for (const auto* outra : {&denovo, &direto}) {
    ASSERT_EQ(outra->size(), 2u);
    EXPECT_EQ((*outra)[0][QStringLiteral("descrição")].text(), QStringLiteral("EXTINTOR PO QUIMICO 1"));
    EXPECT_EQ((*outra)[1][QStringLiteral("codigo do produto")].text(), QStringLiteral("P2"));
    EXPECT_TRUE((*outra)[0][QStringLiteral("nova")].isNull());
    EXPECT_FALSE((*outra)[0].temcoluna(QStringLiteral("nova")));
  }
}

TEST_F(GeraNfeGravada, AnotherCompanysNoteIsNotFoundWithSeveralCompanies) {
  // The row exists under the requested number but carries another company's CNPJ, so only the
  // comparison of companies can keep it from being found.
  nota(3, QStringLiteral("000123"), 1, QStringLiteral("22.222.222/0001-22"));
  // Declares more than one company in the settings, the condition this test is about. The refusal
  // is then the same as for a note that was never saved: 0 and the same text.
  common::empresa().numeroempresas = 2;
  const fiscal::GeracaoNfe g = gera(3, QStringLiteral("000123"));
  EXPECT_EQ(g.resultado, 0);
  EXPECT_EQ(avisos(g.avisos), QStringList{"Nota Ainda Não esta Salva!!"});
}

}  // namespace
