// The DSF and PAULISTANA RPS batches, and the builder each provider
// chooses.

#include "common/installation.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "rps_fixture.h"

namespace {

// Builds service-note batches from database rows that a case first alters through noCliente,
// naNota or servico, then reads the written file back and compares fixed-width pieces of it.
// Expected boxes and notices are queued on dialogs before the build, and verifyAllConsumed
// afterwards shows that they came up. The DSF cases address characters by position, the PAULISTANA
// cases mostly by field name through campo. Builds also leave traces that the cases read back:
// gerada() for the note and passagem() for the count that ends the file name.
class RpsLayouts : public testrps::Rps {
 protected:
  void SetUp() override {
    Rps::SetUp();
    // A mobile number: the DSF and PAULISTANA layouts do not fill the
    // telephone to its eleven digits.
    noCliente(QStringLiteral("TELEFONE 1"), QStringLiteral("93456-7890"));
  }
};

// --- DSF ----------------------------------------------------------------------------------

TEST_F(RpsLayouts, DsfWritesTheHeaderAndOneLinePerServiceAndDisablesTheSend) {
  naNota(QStringLiteral("PIS"), 6.5);
  // The CR and the LF become a blank apiece and the next observation follows after one more, so
  // the header carries A, two blanks, B, a blank and C. A break left in would add a line to the
  // file and upset the count of three below.
  naNota(QStringLiteral("OBSERVAÇÕES"), QStringLiteral("A\r\nB"));
  naNota(QStringLiteral("OBSERVAÇÕES 1"), QStringLiteral("C"));
  servico(QStringLiteral("1234"), QStringLiteral("7.02"), QStringLiteral("MANUTENÇÃO\nANUAL"), 2.5, 1.5);
  const fiscal::LoteRps l = geranfesdsf(entrada());
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  ASSERT_TRUE(l.gerado);
  EXPECT_TRUE(l.desabilitaenvio);
  EXPECT_TRUE(gerada());
  // The name joins the note number 1234 and the pass number 1; a second build of the same note
  // would be lote_12342.txt.
  EXPECT_EQ(l.linha, QStringLiteral("lote_12341.txt"));
  // The lines are the header, the fixture's own service and the one added above. The last line has
  // no break after it, or the split would give a fourth, empty piece.
  const QStringList linhas = conteudo(l.arquivo).split(u'\n');
  ASSERT_EQ(linhas.size(), 3);
  const QString& h = linhas[0];
  ASSERT_EQ(h.size(), 2459);
  // Positions count from 1, and the length of valor decides how much is compared, so one row may
  // span several neighbouring fields. The row at 681 runs through 16 characters to the company's
  // SIAFI code at 697 (10 wide) and its city name at 707 (30 wide), which ends just before the row
  // at 737. In the row at 2344 the second telephone has ten digits and is filled with a blank to
  // eleven.
  const struct {
    int posicao;
    QString valor;
  } campos[] = {
      {1, QStringLiteral("R")},
      {2, QStringLiteral("1234567    ")},
      {13, QStringLiteral("EXTINTORES MODELO LTDA").leftJustified(120, u' ')},
      {155, QStringLiteral("000000001234")},
      {167, QStringLiteral("2016-03-05T14:05:09")},
      {186, QStringLiteral("N          0000000000")},
      {217, QStringLiteral("1900-01-0199")},
      {229, QString(11, u' ')},
      {240, QStringLiteral("12345678000195")},
      {553, QStringLiteral("7107      SAO PAULO")},
      {613, QStringLiteral("01310100compras@cliente.com.br")},
      {681, QStringLiteral("7.02     025000A6291      CAMPINAS")},
      {737, QStringLiteral("AT000000000000650")},
      {814, QStringLiteral("000650000000")},
      {844, QStringLiteral("A  B C   ").leftJustified(1500, u' ')},
      {2344, QStringLiteral("119345678901932321000 ")},
  };
  for (const auto& c : campos) EXPECT_EQ(h.mid(c.posicao - 1, c.valor.size()), c.valor) << c.posicao;
  // A service line is the letter I, 80 of description, 10 of quantity, two amounts of 15 digits
  // and a final S: 1 + 80 + 10 + 30 + 1 = 122 characters.
  EXPECT_EQ(linhas[1], u'I' + QStringLiteral("RECARGA DE EXTINTORES").leftJustified(80, u' ') + QStringLiteral("0000000001") +
                           QStringLiteral("000000000010000000000000010000S"));
  EXPECT_EQ(linhas[2].size(), 122);
  EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("IMANUTENCAO ANUAL ")));
  EXPECT_EQ(linhas[2].mid(81, 10), QStringLiteral("0000000015"));
}

// The rate is the PIS amount over the total of the services, written as six digits of hundredths
// of a percent. 6.5 over 100 is 6.50 %, hence 000650; 6.51 over 1001 is about 0.6503 %, hence
// 000065.
TEST_F(RpsLayouts, DsfRatesAreHundredthsOfThePercentRoundedToEven) {
  for (const auto& [pis, total, esperado] :
       {std::tuple{6.5, 100.0, "000650"}, std::tuple{6.51, 1001.0, "000065"}, std::tuple{0.0, 100.0, "000000"}}) {
    naNota(QStringLiteral("PIS"), pis);
    naNota(QStringLiteral("VALOR TOTAL DOS SERVICOS"), total);
    const fiscal::LoteRps l = geranfesdsf(entrada());
    ASSERT_TRUE(l.gerado);
    // Index 813 is position 814 of the header, where the first case finds the same rate.
    EXPECT_EQ(conteudo(l.arquivo).mid(813, 6), QLatin1String(esperado)) << pis;
  }
}

// A value of the wrong width refuses the batch with a general box followed by one box per field,
// so both short fields are reported in a single attempt. The CPF has 11 digits where 14 are due,
// and DDD 11 with the eight digits of 3456-7890 makes 10 where 11 are due.
TEST_F(RpsLayouts, DsfWidthBoxesNameTheFieldAndItsLength) {
  noCliente(QStringLiteral("CGC"), QStringLiteral("123.456.789-09"));
  noCliente(QStringLiteral("TELEFONE 1"), QStringLiteral("3456-7890"));
  dialogs.expectQuestion(QStringLiteral("Erro na formação da Chave Nfse"));
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo dest_CNPJ : esta com 11 O Correto é : 14"));
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo dest_fone   : esta com 10 O Correto é : 11"));
  const fiscal::LoteRps l = geranfesdsf(entrada());
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  EXPECT_FALSE(l.gerado);
  EXPECT_FALSE(gerada());
  // A refused build still uses up a pass number, although it leaves the note not generated.
  EXPECT_EQ(passagem().toInt(), 1);
  // These boxes are queued with expectQuestion but offer just an OK button, which the style check
  // pins down.
  for (const auto& d : dialogs.shown()) {
    EXPECT_EQ(d.title, common::shared().titulomsg);
    EXPECT_EQ(d.style, ui::vbExclamation | ui::vbOKOnly);
  }
}

TEST_F(RpsLayouts, DsfRefusalsStopTheBuildWithTheirMessage) {
  // Two of the messages below end with this support number, so it is set before the first build.
  common::instalacao().telefonesuporte = QStringLiteral("(19) 3000-0000");
  // One row per refusal: the exact text, the way it is shown, and the change that provokes it. A
  // NULL quantity is refused as zero, and a PIS of 1 over a total of 0 reaches the rate's division
  // and comes out as a box, not as an exception.
  const struct {
    const char* mensagem;
    bool caixa;  // a message box of the layout's own, not the program's notice
    std::function<void(RpsLayouts&)> prepara;
  } casos[] = {
      {"Cidade deste cliente nao esta na tabela Siafi entre em contato com a quilmar (19) 3000-0000", true,
       [](RpsLayouts& t) { t.noCliente("cidade", "CAMPINAS"); }},
      // A company chosen though its city is missing from the SIAFI table.
      {"A cidade da empresa (CAMPINAS) não está na tabela Siafi, e a nota de serviço deste município leva o código SIAFI da "
       "cidade: nada foi gerado. A tabela Siafi é preenchida fora do programa: entre em contato com a quilmar (19) 3000-0000",
       true,
       [](RpsLayouts&) {
         common::empresa().cidadeempresa = QStringLiteral("CAMPINAS");
         common::empresa().codsiafi.clear();
         common::empresa().nomepreenchido.clear();
       }},
      {"A quantidade esta Zero!! Impossivel Continuar!", true,
       [](RpsLayouts& t) { t.bnc().execute("UPDATE [MOVIMENTO VENDAS SERVICOS1] SET QUANTIDADE = NULL"); }},
      {"Favor informar o DDD do cliente corretamente!!", false, [](RpsLayouts& t) { t.noCliente("DDD 1", " "); }},
      {"Favor informar o Telefone do cliente corretamente!!", false, [](RpsLayouts& t) { t.noCliente("TELEFONE 1", "3456789"); }},
      {"Codigo de municipio Não digitado!! Ação cancelada!!", false,
       [](RpsLayouts& t) { t.bnc().execute("UPDATE EMPRESA SET [codigo municipio] = NULL"); }},
      {"Erro na linha 200 Divisão por zero", true,
       [](RpsLayouts& t) {
         t.naNota("PIS", 1);
         t.naNota("VALOR TOTAL DOS SERVICOS", 0);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    {
      // The client written anew under the notes that name him.
      db::Transaction tx(bnc().database());
      bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
      cliente();
      tx.commit();
    }
    // Writing the client anew drops the mobile number given in SetUp. It goes back before prepara
    // runs, because one case replaces it with a number of its own.
    noCliente(QStringLiteral("TELEFONE 1"), QStringLiteral("93456-7890"));
    c.prepara(*this);
    if (c.caixa)
      dialogs.expectQuestion(QString::fromUtf8(c.mensagem));
    else
      dialogs.expectMessage(QString::fromUtf8(c.mensagem));
    EXPECT_FALSE(geranfesdsf(entrada()).gerado);
    EXPECT_TRUE(dialogs.verifyAllConsumed());
    EXPECT_FALSE(gerada());
    // The client is rewritten at the top of the loop, but the company, the service rows and the
    // total are not. They are put back here so that the next case meets its own refusal and not
    // the previous one. The SIAFI code and the city name are restored at their full widths of 10
    // and 30.
    bnc().execute(QStringLiteral("UPDATE EMPRESA SET [codigo municipio] = '3509502'"));
    bnc().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS SERVICOS1] SET QUANTIDADE = 1"));
    naNota(QStringLiteral("VALOR TOTAL DOS SERVICOS"), 100);
    common::empresa().codsiafi = QStringLiteral("6291      ");
    common::empresa().nomepreenchido = QStringLiteral("CAMPINAS").leftJustified(30, u' ');
  }
}

TEST_F(RpsLayouts, DsfFindsTheCityByItsNameWithOrWithoutAccents) {
  // The table holds the plain spelling and the client the accented one, so the lookup has to
  // disregard accents. The header then carries the plain name: 10 characters of code and 19 of
  // name make the 29 compared.
  bnc().execute(QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES ('SAO JOSE DOS CAMPOS', '7099')"));
  noCliente(QStringLiteral("cidade"), QStringLiteral("São José dos Campos"));
  const fiscal::LoteRps l = geranfesdsf(entrada());
  ASSERT_TRUE(l.gerado);
  EXPECT_EQ(conteudo(l.arquivo).mid(552, 29), QStringLiteral("7099      SAO JOSE DOS CAMPOS"));
}

// --- PAULISTANA ------------------------------------------------------------------------

TEST_F(RpsLayouts, PaulistanaWritesARecordOfOrdinaryDataForACompanyTaker) {
  // The apostrophe is dropped and the ampersand becomes a blank, which with its two neighbours
  // leaves three blanks in DAVILA   FILHOS.
  noCliente(QStringLiteral("CLIENTE"), QStringLiteral("D'ÁVILA & FILHOS"));
  naNota(QStringLiteral("descontocondicionado"), 10.5);
  const fiscal::LoteRps l = geranfespaulistana(entrada());
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  ASSERT_TRUE(l.gerado);
  EXPECT_FALSE(l.desabilitaenvio);
  EXPECT_TRUE(gerada());
  const QString r = conteudo(l.arquivo);
  ASSERT_EQ(r.size(), 3053);
  // Amounts are fifteen digits of hundredths: with the 10.50 discount the base of 8950 reads
  // 89.50. The taker has a CNPJ, so the CPF field stays blank at its full width of 11 instead of
  // being left out, which keeps the later fields in place.
  const std::pair<const char*, QString> campos[] = {
      {"ide_nNF", QStringLiteral("000000000001234")},
      {"ide_serie", QStringLiteral("00001")},
      {"ide_Tipo", QStringLiteral("A")},
      {"ide_dEmi", QStringLiteral("2016-03-05T14:05:09")},
      {"ide_dNatu", QStringLiteral("T")},
      {"ide_regime", QStringLiteral(" ")},
      {"OptanteSimplesNacional", QStringLiteral("1")},
      {"basecalculo", QStringLiteral("000000000008950")},
      {"valorliquidonfse", QStringLiteral("000000000009000")},
      {"valoriss", QStringLiteral("000000000000500")},
      {"valorissretido", QStringLiteral("000000000000000")},
      {"Aliquota", QStringLiteral("00500")},
      {"itemlistaservico", QStringLiteral("14.01")},
      {"CodigoTributacaoMunicipio", QStringLiteral("14.01").leftJustified(20, u' ')},
      {"emi_CNPJ", QStringLiteral("11111111000111")},
      {"emi_IM", QStringLiteral("1234567").leftJustified(15, u' ')},
      {"dest_CPF", QString(11, u' ')},
      {"dest_CNPJ", QStringLiteral("12345678000195")},
      {"dest_cIMun", QString(15, u'0')},
      {"dest_xNome", QStringLiteral("DAVILA   FILHOS").leftJustified(115, u' ')},
      {"dest_fone", QStringLiteral("11934567890")},
      {"rpssubs", QString(21, u' ')},
  };
  for (const auto& [nome, valor] : campos) EXPECT_EQ(campo(r, nome), valor) << nome;
}

// A NULL must not shorten the record: numeric fields fall back to zeros and the name to blanks,
// each at full width. The description is cut from 2100 characters to the 2000 its field holds.
TEST_F(RpsLayouts, PaulistanaGivesZerosOrBlanksForColumnsWithoutValueAndCutsALongDescription) {
  naNota(QStringLiteral("PIS"), QVariant());
  naNota(QStringLiteral("VALOR DO ISS"), QVariant());
  noCliente(QStringLiteral("CLIENTE"), QVariant());
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS SERVICOS1] SET [DESCRIÇÃO] = ?, [ALICOTA ISS] = NULL"),
                {QString(2100, u'X')});
  const fiscal::LoteRps l = geranfespaulistana(entrada());
  ASSERT_TRUE(l.gerado);
  const QString r = conteudo(l.arquivo);
  EXPECT_EQ(campo(r, "valorpis"), QString(15, u'0'));
  EXPECT_EQ(campo(r, "valoriss"), QString(15, u'0'));
  EXPECT_EQ(campo(r, "dest_xNome"), QString(115, u' '));
  EXPECT_EQ(campo(r, "Aliquota"), QStringLiteral("00000"));
  EXPECT_EQ(campo(r, "Discriminacao"), QString(2000, u'X'));
}

TEST_F(RpsLayouts, PaulistanaNamesTheReplacedInvoiceOnFile) {
  // The replaced invoice is found by matching this note's nfesubstituida with the numeronfse of
  // another note, so note 900 has to carry the number as well.
  nota(QStringLiteral("900"));
  naNota(QStringLiteral("numeronfse"), QStringLiteral("123"), QStringLiteral("900"));
  naNota(QStringLiteral("nfesubstituida"), QStringLiteral("123"));
  naNota(QStringLiteral("serienfse"), QStringLiteral("1"));
  fiscal::LoteRps l = geranfespaulistana(entrada());
  ASSERT_TRUE(l.gerado);
  // The number stands right-aligned in 15 characters, 12 blanks and 123, and six more follow,
  // making the field's 21.
  EXPECT_EQ(campo(conteudo(l.arquivo), "rpssubs"), QString(12, u' ') + QStringLiteral("123    11"));
  // A replaced number the record cannot hold is a failure for the caller.
  naNota(QStringLiteral("numeronfse"), QStringLiteral("1234567890123456"), QStringLiteral("900"));
  naNota(QStringLiteral("nfesubstituida"), QStringLiteral("1234567890123456"));
  EXPECT_THROW(geranfespaulistana(entrada()), platform::NumberedError);
  EXPECT_FALSE(QFileInfo::exists(arquivo(QStringLiteral("lote_12342.txt"))));
}

// With two companies the replaced NFS-e is the company's own: a number the
// city gave only the other company's note is not on file for this one.
TEST_F(RpsLayouts, PaulistanaNamesOnlyAReplacedInvoiceOfTheCompanyInHand) {
  // The count of companies is raised above one before the build, since this is the situation in
  // which the owner of the replaced note matters.
  common::empresa().numeroempresas = 2;
  nota(QStringLiteral("900"), QStringLiteral("22.222.222/0001-22"));
  naNota(QStringLiteral("numeronfse"), QStringLiteral("123"), QStringLiteral("900"));
  naNota(QStringLiteral("nfesubstituida"), QStringLiteral("123"));
  naNota(QStringLiteral("serienfse"), QStringLiteral("1"));
  fiscal::LoteRps l = geranfespaulistana(entrada());
  ASSERT_TRUE(l.gerado);
  // A number found just at the other company does not stop the batch; the field is left blank.
  EXPECT_EQ(campo(conteudo(l.arquivo), "rpssubs"), QString(21, u' '));
  // Notes 900 and 901 now share the number 123, and the one of the company in hand is enough to
  // fill the field.
  nota(QStringLiteral("901"));
  naNota(QStringLiteral("numeronfse"), QStringLiteral("123"), QStringLiteral("901"));
  l = geranfespaulistana(entrada());
  ASSERT_TRUE(l.gerado);
  EXPECT_EQ(campo(conteudo(l.arquivo), "rpssubs"), QString(12, u' ') + QStringLiteral("123    11"));
}

TEST_F(RpsLayouts, PaulistanaWidthBoxesAndRefusals) {
  // Without its hyphen this CEP has 7 digits where 8 are due.
  noCliente(QStringLiteral("CEP"), QStringLiteral("1310-100"));
  dialogs.expectQuestion(QStringLiteral("Erro na formação da Chave Nfse"));
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho 7 O Correto é : 8  do campo - dest_CEP"));
  EXPECT_FALSE(geranfespaulistana(entrada()).gerado);
  EXPECT_TRUE(dialogs.verifyAllConsumed());

  noCliente(QStringLiteral("CEP"), QStringLiteral("01310-100"));
  noCliente(QStringLiteral("DDD 1"), QStringLiteral(" "));
  dialogs.expectMessage(QStringLiteral("Favor informar o DDD do cliente corretamente!!"));
  EXPECT_FALSE(geranfespaulistana(entrada()).gerado);
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  EXPECT_FALSE(gerada());
  // Both refused attempts counted as passes.
  EXPECT_EQ(passagem().toInt(), 2);
}

// --- The provider's builder ------------------------------------------------------------

TEST_F(RpsLayouts, TheProviderChoosesTheLayout) {
  // Provider 1 gets the DSF batch, a header of 2459, a line break and one service line of 122,
  // with sending disabled. Providers 2, 0 and 4 get the single PAULISTANA record of 3053. The same
  // note is built four times, so an earlier build does not bar a later one.
  for (const auto& [provedor, comprimento] :
       {std::pair{1, 2459 + 1 + 122}, std::pair{2, 3053}, std::pair{0, 3053}, std::pair{4, 3053}}) {
    const fiscal::LoteRps l = fiscal::geralote(bnc(), provedor, entrada());
    ASSERT_TRUE(l.gerado) << provedor;
    EXPECT_EQ(conteudo(l.arquivo).size(), comprimento) << provedor;
    EXPECT_EQ(l.desabilitaenvio, provedor == 1);
  }
  EXPECT_TRUE(dialogs.verifyAllConsumed());
}

}  // namespace
