// The NF-e build as a whole: the saved note read from its tables, the
// early refusals, the file in the client's folder and the marks.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

#include "common/code128_text.h"
#include "fiscal/nfe/geranfe.h"
#include "nfe_fixture.h"
#include "nfe_schema.h"
#include "platform/db/record_set.h"
#include "platform/fiscal/nfe/chave.h"

namespace {

class GeraNfe : public testnfe::Nfe {};

TEST_F(GeraNfe, AnUnsavedNoteOrAnotherCompanysIsRefusedWithZero) {
  dialogs.expectMessage(QStringLiteral("Nota Ainda Não esta Salva!!"));
  const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), 3, QStringLiteral("000999"), escolhas(), QStringLiteral("/tmp"));
  ASSERT_TRUE(g.resultado.has_value());
  EXPECT_EQ(*g.resultado, 0);
  EXPECT_TRUE(dialogs.verifyAllConsumed());
}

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
  QTemporaryDir pasta;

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
    bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA) VALUES ('5102')"));
  }
  void TearDown() override {
    nfe::setcodigonumerico(nullptr);
    Nfe::TearDown();
  }

  // An NF-e (NOTAS) or NFC-e (NFCE) of that number, its lines of 10,00
  // with 18% ICMS.
  void nota(int tiponota, const QString& numero, int itens = 2, const QString& cnpj = testnfe::CnpjEmpresa) {
    const QDateTime quando(QDate(2024, 3, 15), QTime(10, 0));
    const QString tabela = tiponota == 5 ? QStringLiteral("NFCE") : QStringLiteral("NOTAS");
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, cnpj, [CODIGO DO CLIENTE], [DATA EMISSAO], "
                                 "[DATA SAIDA], CPOF, NATUREZA, saida, serienfe, finalidade, indFinal, indPres, "
                                 "[VALOR TOTAL DA NOTA], [VALOR TOTAL DOS PRODUTOS], [BASE CALCULO ICMS], [VALOR ICMS], "
                                 "[FRETE POR CONTA]) VALUES (?, TRUE, ?, '00001', ?, ?, '5102', 'VENDA', TRUE, '1', 1, ?, 1, "
                                 "?, ?, ?, ?, '2')")
                      .arg(tabela),
                  {numero, cnpj, quando, quando, tiponota == 5 ? 1 : 0, 10 * itens, 10 * itens, 10 * itens, 1.8 * itens});
    if (tiponota == 5)
      bnc().execute(
          QStringLiteral("UPDATE NFCE SET cpf = '123.456.789-09', nome = 'CONSUMIDOR', [ENDEREÇO] = 'RUA A', "
                         "numeroend = '1', bairro = 'CENTRO', cidade = 'SAO PAULO', [codigo municipio] = '3550308', "
                         "estado = 'SP', cep = '01001-000', telefone = '', EMAIL = '', PAIS = '1058 - BRASIL'"));
    for (int i = 1; i <= itens; ++i)
      bnc().execute(
          QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], NCM, cfop, un, "
                         "QUANTIDADE, [VALOR UNITÁRIO], total, [ALICOTA ICMS], bcicm, valoricms, ST, bcicmsst, pericmsst, "
                         "valoricmsst, SERVICO, status, cnpj) "
                         "VALUES (?, ?, ?, '84241000', '5102', 'UN', 1, 10, 10, 18, 10, 1.8, '00', 0, 0, 0, FALSE, TRUE, ?)")
              .arg(tiponota == 5 ? QStringLiteral("MOVIMENTOS VENDAS NFCE") : QStringLiteral("MOVIMENTOS VENDAS")),
          {numero, QStringLiteral("P%1").arg(i), QStringLiteral("EXTINTOR PO QUIMICO %1").arg(i), cnpj});
  }

  QString mostrado() const {
    QStringList t;
    for (const auto& d : dialogs.shown()) t << d.title + QStringLiteral(": ") + d.text;
    return t.join(QLatin1Char('|'));
  }

  fiscal::GeracaoNfe gera(int tiponota, const QString& numero) {
    return fiscal::geraxmlnfe(bnc(), tiponota, numero, escolhas(), pasta.filePath(QStringLiteral("nfe")));
  }

  db::RecordSet marcas(int tiponota, const QString& numero) {
    return bnc().query(QStringLiteral("SELECT nfegerada, CHAVEACESSO, codebarra, indIEDest FROM [%1] WHERE [NUMERO DA NOTA] = ?")
                           .arg(tiponota == 5 ? QStringLiteral("NFCE") : QStringLiteral("NOTAS")),
                       {numero});
  }

  static QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(GeraNfeGravada, WritesTheFileUnderTheKeyInTheClientFolderAndMarksTheNote) {
  for (int tipo : {3, 5}) {
    SCOPED_TRACE(tipo);
    nota(tipo, QStringLiteral("000123"));
    const fiscal::GeracaoNfe g = gera(tipo, QStringLiteral("000123"));
    ASSERT_EQ(g.resultado, 1) << mostrado().toStdString();
    ASSERT_EQ(g.chave.size(), 44);
    const QString pastacliente =
        pasta.filePath(tipo == 5 ? QStringLiteral("nfe/cliente-12345678909") : QStringLiteral("nfe/cliente-00001"));
    EXPECT_EQ(g.arquivo, QDir(pastacliente).filePath(g.chave + (tipo == 5 ? "-nfce.XML" : "-nfe.XML")));
    const QByteArray xml = conteudo(g.arquivo);
    EXPECT_TRUE(xml.endsWith("\r\n"));
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(xml.trimmed(), &erros)) << erros.toStdString();
    const db::RecordSet r = marcas(tipo, QStringLiteral("000123"));
    EXPECT_TRUE(r[0].toBool());
    EXPECT_EQ(r[1].text(), g.chave);
    EXPECT_EQ(r[2].text(), common::geracodigo128(g.chave));
    if (tipo == 5) {
      EXPECT_EQ(r[3].text(), QStringLiteral("9"));
    }
  }
}

TEST_F(GeraNfeGravada, EveryKindOfNoteValidatesAgainstTheSchema) {
  bnc().execute(
      QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR, [ENDEREÇO], CIDADE, ESTADO, "
                     "CGC, [INSC ESTADUAL]) VALUES ('001', 'TRANSPORTES RAPIDOS', 'RUA B', 'CAMPINAS', 'SP', "
                     "'22.333.444/0001-55', '244.555.666.777')"));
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
        "UPDATE NOTAS SET [VALOR TOTAL DOS SERVICOS] = 150, [VALOR TOTAL DA NOTA] = 160"},
       "1-NF-e normal;"},
      {"a complementary note", {"UPDATE NOTAS SET finalidade = 2"}, "2-NF-e complementar;"},
  };
  int numero = 200;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTOS VENDAS]"));
    bnc().execute(
        QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET estado = 'SP', cidade = 'SAO PAULO', [codigo municipio] = "
                       "'3550308', tipo = FALSE, CGC = '12.345.678/0001-95', INCESTAT = '123456789110'"));
    const QString n = QStringLiteral("%1").arg(++numero, 6, 10, QChar(u'0'));
    nota(3, n);
    for (const char* sql : c.ajustes) bnc().execute(QString::fromUtf8(sql));
    fiscal::EscolhasNfe e = escolhas();
    e.finalidade = QString::fromUtf8(c.finalidade);
    const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), 3, n, e, pasta.filePath(QStringLiteral("nfe")));
    ASSERT_EQ(g.resultado, 1) << mostrado().toStdString();
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(conteudo(g.arquivo).trimmed(), &erros)) << erros.toStdString();
  }
}

TEST_F(GeraNfeGravada, ARegenerationReplacesTheFileAndAFailedWriteMarksNothing) {
  nota(3, QStringLiteral("000123"));
  const fiscal::GeracaoNfe g = gera(3, QStringLiteral("000123"));
  ASSERT_EQ(g.resultado, 1);
  QFile::resize(g.arquivo, 10);
  ASSERT_EQ(gera(3, QStringLiteral("000123")).resultado, 1);
  EXPECT_GT(QFileInfo(g.arquivo).size(), 10);

  // The numeric code of the key stays the first generation's: the same
  // note keeps its key.
  nfe::setcodigonumerico([] { return QStringLiteral("11223344"); });
  EXPECT_EQ(gera(3, QStringLiteral("000123")).chave, g.chave);
  nfe::setcodigonumerico([] { return QStringLiteral("87654321"); });

  // A folder where the next note's file should be: the writer's box, no marks.
  nota(3, QStringLiteral("000124"));
  QString mensagem, codigo, digito, chave;
  ASSERT_EQ(
      nfe::CriaChaveNFe2G("35", "24", "03", "11111111000111", "55", "1", "124", "1", "TARVEND", mensagem, codigo, digito, chave),
      nfe::ChaveGerada);
  QDir(pasta.filePath(QStringLiteral("nfe/cliente-00001"))).mkpath(chave + QStringLiteral("-nfe.XML"));
  dialogs.setStrict(false);
  const fiscal::GeracaoNfe falha = gera(3, QStringLiteral("000124"));
  EXPECT_FALSE(falha.resultado.has_value());
  EXPECT_FALSE(marcas(3, QStringLiteral("000124"))[0].toBool());
  ASSERT_FALSE(dialogs.shown().isEmpty());
  EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("SALVA_NF"));
}

TEST_F(GeraNfeGravada, AnotherCompanysNoteIsNotFoundWithSeveralCompanies) {
  nota(3, QStringLiteral("000123"), 1, QStringLiteral("22.222.222/0001-22"));
  common::empresa().numeroempresas = 2;
  dialogs.expectMessage(QStringLiteral("Nota Ainda Não esta Salva!!"));
  EXPECT_EQ(gera(3, QStringLiteral("000123")).resultado, 0);
  EXPECT_TRUE(dialogs.verifyAllConsumed());
}

}  // namespace
