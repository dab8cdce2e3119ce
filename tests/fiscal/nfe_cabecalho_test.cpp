// The build's first stage: the issuer, the client of an NF-e, the
// references, the access key, the identification and the recipient, read
// back from the group texts; its refusals and the NFC-e's stored indicator.

#include "fiscal/nfe/nfe_cabecalho.h"

#include <memory>

#include "fiscal/note_import_record.h"
#include "nfe_fixture.h"
#include "platform/db/record_set.h"
#include "platform/fiscal/nfe/chave.h"
#include "platform/numbered_error.h"

namespace {

using testnfe::campo;
using testnfe::tem;

class NfeCab : public testnfe::Nfe {
 protected:
  void SetUp() override {
    Nfe::SetUp();
    nfe::setcodigonumerico([] { return QStringLiteral("00654321"); });
  }
  void TearDown() override {
    nfe::setcodigonumerico(nullptr);
    Nfe::TearDown();
  }

  // Runs the stage on the note; its answer in `feito`.
  std::unique_ptr<fiscal::MontagemNfe> constroi(fiscal::NotaNfe n = nota()) {
    auto m = montagem(std::move(n));
    feito = fiscal::cabecalhonfe(*m);
    return m;
  }

  // An NFC-e saved in its table, with a consumer.
  fiscal::NotaNfe nfce() {
    if (!nfcegravada)
      bnc().execute(QStringLiteral("INSERT INTO NFCE ([NUMERO DA NOTA], status, indIEDest) VALUES (?, ?, ?)"),
                    {QStringLiteral("000123"), true, QStringLiteral("1")});
    nfcegravada = true;
    fiscal::NotaNfe n = nota(5);
    for (const auto& [coluna, valor] :
         std::initializer_list<std::pair<const char*, QVariant>>{{"cpf", QStringLiteral("123.456.789-09")},
                                                                 {"nome", QStringLiteral("CONSUMIDOR")},
                                                                 {"ENDEREÇO", QStringLiteral("RUA A")},
                                                                 {"numeroend", QStringLiteral("10")},
                                                                 {"bairro", QStringLiteral("CENTRO")},
                                                                 {"cidade", QStringLiteral("SÃO PAULO")},
                                                                 {"codigo municipio", QStringLiteral("3550308")},
                                                                 {"estado", QStringLiteral("SP")},
                                                                 {"cep", QStringLiteral("01001-000")},
                                                                 {"telefone", QStringLiteral(" 1134567890 ")},
                                                                 {"EMAIL", QStringLiteral("a@b.com")},
                                                                 {"PAIS", QStringLiteral("1058 - BRASIL")},
                                                                 {"indIEDest", QStringLiteral("1")}})
      n.cabecalho.define(QString::fromUtf8(coluna), valor);
    return n;
  }

  bool feito = false;
  bool nfcegravada = false;
};

TEST_F(NfeCab, IssuerValuesFromTheCompanyRow) {
  const struct {
    QVariant numero, iest, imunic;
    const char *nro, *IEST, *IM;
  } casos[] = {
      {QVariant(), QStringLiteral("0"), QVariant(), "S/N", "(ausente)", "(ausente)"},
      {QStringLiteral(""), QStringLiteral("  "), QStringLiteral("12.345-6"), "S/N", "(ausente)", "123456"},
      {QStringLiteral("   "), QStringLiteral("123.456"), QVariant(), "S/N", "123456", "(ausente)"},
      {QStringLiteral(" 100 "), QStringLiteral("0"), QVariant(), "100", "(ausente)", "(ausente)"},
  };
  for (const auto& c : casos) {
    fiscal::NotaNfe n = nota();
    n.empresa.define("numero", c.numero);
    n.empresa.define("iestST", c.iest);
    n.empresa.define("IMunic", c.imunic);
    const auto m = constroi(n);
    ASSERT_TRUE(feito);
    EXPECT_EQ(campo(m->emitente, "enderEmit/nro"), QString::fromUtf8(c.nro)) << c.nro;
    EXPECT_EQ(campo(m->emitente, "IEST"), c.IEST);
    EXPECT_EQ(campo(m->emitente, "IM"), c.IM);
    EXPECT_EQ(tem(m->emitente, "CNAE"), !c.imunic.isNull());
  }
  const auto m = constroi();
  EXPECT_EQ(campo(m->emitente, "CNPJ"), "11111111000111");
  EXPECT_EQ(campo(m->emitente, "xFant"), "EXTINTORES MODELO LTDA");
  EXPECT_EQ(campo(m->emitente, "enderEmit/xMun"), "SAO PAULO");
  EXPECT_EQ(campo(m->emitente, "enderEmit/CEP"), "01001000");
  EXPECT_EQ(campo(m->emitente, "IE"), "110042490114");
  EXPECT_EQ(campo(m->emitente, "CRT"), "3");
  EXPECT_EQ(m->cUF, 35);
  EXPECT_EQ(m->cMunFG, "3550308");
}

TEST_F(NfeCab, IdentificationValuesAndKey) {
  fiscal::NotaNfe n = nota();
  n.cabecalho.define("serienfe", QVariant());
  n.cabecalho.define("finalidade", QVariant());
  n.cabecalho.define("CONDICOES DE PAGAMENTO 2", 30);
  n.cabecalho.define("saida", QVariant());
  const auto m = constroi(n);
  ASSERT_TRUE(feito);
  const QString& ide = m->identificacao;
  EXPECT_EQ(campo(ide, "dhEmi"), "2016-05-20T14:30:00-03:00");
  EXPECT_EQ(campo(ide, "dhSaiEnt"), "2016-05-20T14:30:00-03:00");
  EXPECT_EQ(campo(ide, "serie"), "1");
  EXPECT_EQ(campo(ide, "nNF"), "123");
  EXPECT_EQ(campo(ide, "mod"), "55");
  EXPECT_EQ(campo(ide, "tpImp"), "1");
  EXPECT_EQ(campo(ide, "tpNF"), "0");
  EXPECT_EQ(campo(ide, "finNFe"), "1");
  EXPECT_EQ(campo(ide, "tpAmb"), "2");
  EXPECT_EQ(campo(ide, "natOp"), "VENDA DE MERCADORIA");
  EXPECT_EQ(campo(ide, "verProc"), "Tarvendo_V.11");
  EXPECT_EQ(campo(ide, "cNF"), "00654321");
  EXPECT_FALSE(tem(ide, "indPag"));
  EXPECT_EQ(m->indPag, 1);
  EXPECT_EQ(m->codigonumerico, "654321");
  // State, year and month, CNPJ, model, series 001, number, emission type, code, digit.
  ASSERT_EQ(m->chave.size(), 44);
  EXPECT_EQ(m->chave.left(43), "3516051111111100011155001000000123100654321");
  EXPECT_EQ(m->digito, nfe::digitochave(m->chave.left(43)));
  EXPECT_EQ(campo(ide, "cDV"), QString::number(m->digito));
  EXPECT_TRUE(avisos(m->avisos).isEmpty());
}

TEST_F(NfeCab, TheCompanysTaxRegimeAndTheNotesSeriesReachTheDocumentAndItsKey) {
  // The regime chosen on the company register, the series chosen on the note.
  const struct {
    const char* crt;
    const char* serie;
    const char* chaveserie;
  } casos[] = {{"1", "2", "002"}, {"2", "15", "015"}, {"3", "1", "001"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.crt);
    common::empresa().crtempresa = QString::fromLatin1(c.crt);
    fiscal::NotaNfe n = nota();
    n.cabecalho.define("serienfe", QString::fromLatin1(c.serie));
    const auto m = constroi(n);
    ASSERT_TRUE(feito);
    EXPECT_EQ(campo(m->emitente, "CRT"), c.crt);
    EXPECT_EQ(campo(m->identificacao, "serie"), c.serie);
    EXPECT_EQ(m->chave.mid(22, 3), c.chaveserie);
  }
}

TEST_F(NfeCab, AlphanumericCnpjGoesToIssuerAndKeyInCapitals) {
  common::empresa().cnpjempresa = QStringLiteral("12.abc.345/01de-35");
  const auto m = constroi();
  ASSERT_TRUE(feito);
  EXPECT_EQ(campo(m->emitente, "CNPJ"), "12ABC34501DE35");
  EXPECT_EQ(m->chave.mid(6, 14), "12ABC34501DE35");
}

TEST_F(NfeCab, ReferencesTheReceiptTakesThePlaceOfTheNfe) {
  const QString chave = QStringLiteral("35160511111111000111550010000001201000000010");
  fiscal::NotaNfe n = nota();
  n.cabecalho.define("chareferencia", chave);
  auto m = constroi(n);
  EXPECT_EQ(campo(m->identificacao, "NFref/refNFe"), chave);

  n.cabecalho.define("mod", QStringLiteral("2D"));
  n.cabecalho.define("necf", QStringLiteral("12abc"));
  n.cabecalho.define("ncoo", QStringLiteral("345"));
  m = constroi(n);
  EXPECT_FALSE(tem(m->identificacao, "NFref/refNFe"));
  EXPECT_EQ(campo(m->identificacao, "NFref/refECF/nECF"), "012");
  EXPECT_EQ(campo(m->identificacao, "NFref/refECF/nCOO"), "000345");
  EXPECT_EQ(m->identificacao.count(QStringLiteral("<NFref>")), 1);
}

TEST_F(NfeCab, RecipientOfAnNfe) {
  const struct {
    bool pessoafisica;
    const char *pais, *estado, *indIEDest;
    const char *CNPJ, *CPF, *IE, *cPais, *xPais;
    int idDest;
    const char* indISS;
  } casos[] = {
      {false, "", "SP", nullptr, "12345678000195", "(ausente)", "123456789110", "1058", "BRASIL", 1, "2"},
      {true, "", "sp", "9", "(ausente)", "12345678000195", "(ausente)", "1058", "BRASIL", 1, "2"},
      {false, "", "MG", "2", "12345678000195", "(ausente)", "(ausente)", "1058", "BRASIL", 2, "2"},
      {false, "0639 - ARGENTINA", "EX", nullptr, "(ausente)", "(ausente)", "(ausente)", "0639", "ARGENTINA", 3, "4"},
      {true, "0639 - ARGENTINA", "EX", "1", "(ausente)", "12345678000195", "(ausente)", "0639", "ARGENTINA", 3, "4"},
  };
  for (const auto& c : casos) {
    fiscal::NotaNfe n = nota();
    n.cliente->pessoafisica = c.pessoafisica;
    n.cliente->pais = QString::fromUtf8(c.pais);
    n.cliente->estado = QString::fromUtf8(c.estado);
    n.cabecalho.define("indIEDest", c.indIEDest ? QVariant(QString::fromUtf8(c.indIEDest)) : QVariant());
    const auto m = constroi(n);
    ASSERT_TRUE(feito) << c.estado;
    const QString& d = m->destinatario;
    SCOPED_TRACE(d.toStdString());
    EXPECT_EQ(campo(d, "CNPJ"), c.CNPJ);
    EXPECT_EQ(campo(d, "CPF"), c.CPF);
    EXPECT_EQ(campo(d, "IE"), c.IE);
    EXPECT_EQ(campo(d, "indIEDest"), c.indIEDest ? c.indIEDest : "1");
    EXPECT_EQ(campo(d, "enderDest/cPais"), c.cPais);
    EXPECT_EQ(campo(d, "enderDest/xPais"), c.xPais);
    EXPECT_EQ(campo(m->identificacao, "idDest"), QString::number(c.idDest));
    EXPECT_EQ(m->destino.idDest, c.idDest);
    EXPECT_EQ(m->destino.indISS, c.indISS);
    EXPECT_EQ(m->destino.estrangeiro(), QString::fromUtf8(c.cPais) != "1058");
  }
  const auto m = constroi();
  EXPECT_EQ(campo(m->destinatario, "enderDest/fone"), "1134567");
  EXPECT_EQ(campo(m->destinatario, "enderDest/UF"), "SP");
  EXPECT_EQ(campo(m->destinatario, "xNome"), "CLIENTE TESTE LTDA");
  EXPECT_EQ(campo(m->destinatario, "email"), "compras@cliente.com.br");
  EXPECT_EQ(m->destino.cMun, "3550308");
}

TEST_F(NfeCab, AmpersandsAndApostrophesOfNamesAreWrittenEscaped) {
  fiscal::NotaNfe n = nota();
  n.cliente->cliente = QStringLiteral("SILVA & D'ÁVILA <FILHOS> LTDA");
  const auto m = constroi(n);
  ASSERT_TRUE(feito);
  EXPECT_TRUE(m->destinatario.contains(QStringLiteral("<xNome>SILVA &amp; D&apos;AVILA &lt;FILHOS&gt; LTDA</xNome>")))
      << m->destinatario.toStdString();
  EXPECT_EQ(campo(m->destinatario, "xNome"), "SILVA & D'AVILA <FILHOS> LTDA");
  EXPECT_EQ(fiscal::textonfe(QStringLiteral(" O'BRIEN & CIA ")), QStringLiteral("O'BRIEN & CIA"));
}

TEST(NfeCabIndicador, AContributorWithoutARegistrationNumberIsExempt) {
  const struct {
    const char *indicador, *inscricao, *resultado;
  } casos[] = {{"1", "ISENTO", "2"}, {"1", "isento", "2"},  {"1", "", "2"},      {"", "ISENTO", "2"}, {"", "123", "1"},
               {"1", "110.042.490.114", "1"}, {"2", "123", "2"}, {"9", "ISENTO", "9"}, {"9", "", "9"}};
  for (const auto& c : casos)
    EXPECT_EQ(fiscal::indicadordestinatario(QString::fromLatin1(c.indicador), QString::fromLatin1(c.inscricao)), c.resultado)
        << c.indicador << " " << c.inscricao;
}

TEST(NfeCabTelefone, TenCharactersBecomeDigitsOthersOnlyLoseTheirDash) {
  EXPECT_EQ(fiscal::telefonecliente(" (11)3456-7 "), "1134567");
  EXPECT_EQ(fiscal::telefonecliente("11 3456-7890"), "11 34567890");
  EXPECT_EQ(fiscal::telefonecliente("(011) 93456-7890"), "(011) 93456");
  EXPECT_EQ(fiscal::telefonecliente(""), "");
  EXPECT_EQ(fiscal::numeroinicial("12abc"), 12);
  EXPECT_EQ(fiscal::numeroinicial(" 7.5x"), 7.5);
  EXPECT_EQ(fiscal::numeroinicial("abc"), 0);
}

TEST_F(NfeCab, AnNfceStoresIndIEDest9AndSendsTheConsumer) {
  const auto m = constroi(nfce());
  ASSERT_TRUE(feito);
  db::RecordSet rs =
      bnc().query(QStringLiteral("SELECT indIEDest FROM NFCE WHERE [NUMERO DA NOTA] = ?"), {QStringLiteral("000123")});
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[0].text(), "9");
  EXPECT_EQ(m->nota.cabecalho["indIEDest"].text(), "9");
  const QString& d = m->destinatario;
  EXPECT_EQ(campo(d, "CPF"), "12345678909");
  EXPECT_EQ(campo(d, "indIEDest"), "9");
  EXPECT_FALSE(tem(d, "IE"));
  EXPECT_EQ(campo(d, "enderDest/xMun"), "SAO PAULO");
  EXPECT_EQ(campo(m->identificacao, "mod"), "65");
  EXPECT_EQ(campo(m->identificacao, "tpImp"), "4");
  EXPECT_EQ(m->chave.mid(20, 2), "65");

  // A consumer without CPF is no recipient; still inside the state.
  fiscal::NotaNfe anonimo = nfce();
  for (const char* coluna : {"cpf", "nome", "ENDEREÇO", "estado", "PAIS"}) anonimo.cabecalho.define(coluna, QVariant());
  const auto a = constroi(anonimo);
  ASSERT_TRUE(feito);
  EXPECT_TRUE(a->destinatario.isEmpty());
  EXPECT_EQ(a->destino.idDest, 1);
  EXPECT_FALSE(a->destino.estrangeiro());
}

TEST_F(NfeCab, WithoutMunicipalityCodeNothingIsBuilt) {
  fiscal::NotaNfe n = nota();
  n.empresa.define("codigo municipio", QVariant());
  const auto m = constroi(n);
  EXPECT_FALSE(feito);
  EXPECT_FALSE(m->resultado.has_value());
  EXPECT_TRUE(m->emitente.isEmpty());
  EXPECT_TRUE(m->chave.isEmpty());
  EXPECT_EQ(avisos(m->avisos), QStringList{"Codigo de Cidade Não digitado ação cancelada!!"});
}

TEST_F(NfeCab, AMissingClientEndsWithZero) {
  fiscal::NotaNfe n = nota();
  n.cliente.reset();
  const auto m = constroi(n);
  EXPECT_FALSE(feito);
  ASSERT_TRUE(m->resultado.has_value());
  EXPECT_EQ(*m->resultado, 0);
  EXPECT_TRUE(m->identificacao.isEmpty());
  ASSERT_EQ(avisos(m->avisos), QStringList{"Cliente não Cadastrado: 00001 Na Nota: 000123"});
  EXPECT_EQ(m->avisos[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(m->avisos[0].estilo, ui::vbExclamation);
}

TEST_F(NfeCab, AnIncompleteAddressStopsAtItsFirstGap) {
  const struct {
    QString registers::Cliente::*campo;
    const char* mensagem;
  } casos[] = {
      {&registers::Cliente::endereco, "Cliente Sem Endereço Impossivel Continuar !!"},
      {&registers::Cliente::bairro, "Bairro inválido Verifique no cadastro do cliente"},
      {&registers::Cliente::codigomunicipio, "Codigo de Cidade inválido Verifique no cadastro do cliente"},
      {&registers::Cliente::cidade, "Cidade inválida Verifique no cadastro do cliente"},
      {&registers::Cliente::estado, "Estado inválido Verifique no cadastro do cliente"},
      {&registers::Cliente::cep, "CEP inválido Verifique no cadastro do cliente"},
  };
  for (const auto& c : casos) {
    fiscal::NotaNfe n = nota();
    (*n.cliente).*c.campo = QStringLiteral(" ");
    n.cliente->cep.clear();  // the later gap is not reached
    const auto m = constroi(n);
    EXPECT_FALSE(feito);
    EXPECT_FALSE(m->resultado.has_value());
    EXPECT_TRUE(m->destinatario.isEmpty());
    EXPECT_EQ(avisos(m->avisos), QStringList{QString::fromUtf8(c.mensagem)});
  }
}

TEST_F(NfeCab, AKeyThatCannotBeMadeShowsItsGeranfeBox) {
  fiscal::NotaNfe n = nota();
  n.cabecalho.define("serienfe", QStringLiteral("1000"));
  const auto m = constroi(n);
  EXPECT_FALSE(feito);
  EXPECT_FALSE(m->resultado.has_value());
  EXPECT_TRUE(m->identificacao.isEmpty());
  ASSERT_EQ(avisos(m->avisos).size(), 1);
  const common::Aviso& a = m->avisos[0];
  EXPECT_TRUE(a.texto.startsWith(QStringLiteral("Ocorreu um erro ao gerar a chave de acesso "))) << a.texto.toStdString();
  EXPECT_TRUE(a.texto.endsWith(QStringLiteral(" - 5602"))) << a.texto.toStdString();
  EXPECT_EQ(a.titulo, QStringLiteral("Geranfe"));
  EXPECT_EQ(a.estilo, ui::vbInformation);
  EXPECT_FALSE(a.caixa);
}

TEST_F(NfeCab, AMissingCompanyValueEndsInTheErrorReport) {
  fiscal::NotaNfe n = nota();
  n.empresa.define("NOME", QVariant());
  EXPECT_THROW(constroi(n), platform::NumberedError);
}

}  // namespace
