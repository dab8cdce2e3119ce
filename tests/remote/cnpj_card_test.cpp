// The reader of the revenue's registration card: the text the user copied
// off the page, cleaned and split into the card's fields, and the register
// boxes each field reaches.

#include <gtest/gtest.h>

#include "central_fixture.h"
#include "remote/cnpj_card_record.h"

namespace testcentral {
namespace {

// The fields are the parts of the card that the cases vary; the rest is fixed inside texto(). A
// case changes one field of a default card, so a different split can be traced to that change.
struct Cartao {
  QString cabecalho = QStringLiteral("CADASTRO NACIONAL DA PESSOA JURÍDICA");
  QString nome = QStringLiteral("EXTINTORES D'AVILA LTDA");
  QString fantasia = QStringLiteral("********");
  QString secundarias = QStringLiteral("Não informada");
  QString logradouro = QStringLiteral("R DAS FLORES");
  QString municipio = QStringLiteral("SAO PAULO");
  QString uf = QStringLiteral("SP");
  QString motivo = QStringLiteral("MOTIVO DE SITUAÇÃO CADASTRAL");

  // As a browser copies the card: each label and value a line of its own.
  QString texto() const {
    const QStringList linhas{
        QStringLiteral("REPÚBLICA FEDERATIVA DO BRASIL"), cabecalho, QStringLiteral("NÚMERO DE INSCRIÇÃO"),
        QStringLiteral("12.345.678/0001-95"), QStringLiteral("MATRIZ"),
        QStringLiteral("COMPROVANTE DE INSCRIÇÃO E DE SITUAÇÃO CADASTRAL"), QStringLiteral("DATA DE ABERTURA"),
        QStringLiteral("01/02/2000"), QStringLiteral("NOME EMPRESARIAL"), nome,
        QStringLiteral("TÍTULO DO ESTABELECIMENTO (NOME DE FANTASIA)"), fantasia,
        QStringLiteral("CÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL"), QStringLiteral("33.14-7-12 - Manutenção"),
        QStringLiteral("CÓDIGO E DESCRIÇÃO DAS ATIVIDADES ECONÔMICAS SECUNDÁRIAS"), secundarias,
        QStringLiteral("CÓDIGO E DESCRIÇÃO DA NATUREZA JURÍDICA"), QStringLiteral("206-2 - Sociedade Limitada"),
        QStringLiteral("LOGRADOURO"), logradouro, QStringLiteral("NÚMERO"), QStringLiteral("120"), QStringLiteral("COMPLEMENTO"),
        QStringLiteral("SALA 2"), QStringLiteral("CEP"), QStringLiteral("01.001-000"), QStringLiteral("BAIRRO/DISTRITO"),
        QStringLiteral("CENTRO"), QStringLiteral("MUNICÍPIO"), municipio, QStringLiteral("UF"), uf,
        QStringLiteral("SITUAÇÃO CADASTRAL"), QStringLiteral("ATIVA"), QStringLiteral("DATA DA SITUAÇÃO CADASTRAL"),
        QStringLiteral("03/11/2005"), motivo, QStringLiteral("Aprovado pela IN RFB")};
    // The blank before each line break matters: the reader drops the break, and the blank is then
    // what keeps a label apart from its value.
    return linhas.join(QStringLiteral(" \r\n"));
  }
};

TEST(CnpjCard, TheCardsCasesSplitAsItsLabelsSay) {
  struct Caso {
    const char* nome;
    Cartao cartao;
    std::vector<std::pair<int, const char*>> campos;  // field and its value
    int situacao;                                     // the status's field
  };
  Cartao automotivo;
  // AUTOMOTIVO DE contains MOTIVO DE, the words that also open the card's later label. Field 16
  // then keeps MOTIVO DE after the date and field 17 gets the closing line, where the plain card
  // has the date alone and an empty field.
  automotivo.secundarias = QStringLiteral("Comércio de peças AUTOMOTIVO DE carga");
  Cartao recepcao;
  // The letters CEP inside RECEPÇÃO are taken for the postcode's label. The street breaks into R
  // DA RE and ÇÃO, and the number 120 moves from field 9 to field 10.
  recepcao.logradouro = QStringLiteral("R DA RECEPÇÃO");
  Cartao estrelas;
  estrelas.fantasia = QStringLiteral("*****");
  Cartao muitos;
  // Each FILIAL splits off as a field of its own, as MATRIZ does near the top of the card. Seven
  // of them push ATIVA from field 15 to 22 and its date from 16 to 23.
  muitos.secundarias = QStringLiteral("FILIAL FILIAL FILIAL FILIAL FILIAL FILIAL FILIAL");
  // The plain card also shows the cleaning: the apostrophe in D'AVILA becomes a blank, and a trade
  // name of eight stars comes out empty.
  const Caso casos[] = {
      {"base",
       {},
       {{0, "12.345.678/0001-95"},
        {1, "MATRIZ"},
        {2, "01/02/2000"},
        {3, "EXTINTORES D AVILA LTDA"},
        {4, ""},
        {8, "R DAS FLORES"},
        {9, "120"},
        {11, "01.001-000"},
        {13, "SAO PAULO"},
        {14, "SP"},
        {15, "ATIVA"},
        {16, "03/11/2005"},
        {17, ""}},
       15},
      {"AUTOMOTIVO keeps the text after the status date",
       automotivo,
       {{16, "03/11/2005 MOTIVO DE"}, {17, "Aprovado pela IN RFB"}},
       15},
      {"RECEPÇÃO splits at its CEP", recepcao, {{8, "R DA RE"}, {9, "ÇÃO"}, {10, "120"}}, 15},
      {"five stars leave one", estrelas, {{4, "*"}}, 15},
      {"more than 18 fields", muitos, {{6, ""}, {7, "FILIAL"}, {22, "ATIVA"}, {23, "03/11/2005"}}, 23},
  };
  for (const Caso& c : casos) {
    // Names the case in a failure's message, since the checks in the loop share the same lines.
    SCOPED_TRACE(c.nome);
    const remote::CartaoCnpj l = remote::lecartaocnpj(c.cartao.texto());
    ASSERT_EQ(l.leitura, remote::LeituraCartao::Campos) << l.texto.toStdString();
    for (const auto& [campo, valor] : c.campos) EXPECT_EQ(l.campo(campo), QString::fromUtf8(valor)) << campo << " in " << l.texto.toStdString();
    EXPECT_EQ(l.campodasituacao(), c.situacao);
  }
}

TEST(CnpjCard, ATextWithoutTheHeadingLosesItsFirst35Characters) {
  Cartao c;
  c.cabecalho = QStringLiteral("X");
  // The filler is 34 digits and a semicolon, exactly the 35 characters cut when the heading is
  // absent. The label after it is then removed whole, leaving a blank and ACME.
  const QString pagina = QStringLiteral("0123456789012345678901234567890123;") + QStringLiteral("NOME EMPRESARIAL ACME");
  const remote::CartaoCnpj l = remote::lecartaocnpj(pagina);
  EXPECT_EQ(l.texto, QStringLiteral(" ACME"));
  EXPECT_EQ(l.leitura, remote::LeituraCartao::SemCampos);
  // The card itself without its heading: the start of the first label goes.
  EXPECT_FALSE(remote::lecartaocnpj(c.texto()).texto.startsWith(QStringLiteral("12.345")));
}

TEST(CnpjCard, HostileTextsAreRefusedOrCleaned) {
  // A text of 1,048,576 characters is turned away for its size, a result distinct from a page that
  // says the number is not valid and from one that has the heading but no labels.
  EXPECT_EQ(remote::lecartaocnpj(QString(1024 * 1024, u'A')).leitura, remote::LeituraCartao::Recusado);
  EXPECT_EQ(remote::lecartaocnpj(QStringLiteral("O CNPJ não é válido")).leitura, remote::LeituraCartao::Invalido);
  EXPECT_EQ(remote::lecartaocnpj(QStringLiteral("CADASTRO NACIONAL DA PESSOA JURÍDICA sem campos")).leitura,
            remote::LeituraCartao::SemCampos);
  Cartao c;
  // Control characters vanish without leaving a blank, so AC, NUL, ME, ESC and X join into ACMEX.
  c.nome = QStringLiteral("AC") + QChar(0) + QStringLiteral("ME") + QChar(0x1b) + QStringLiteral("X");
  const remote::CartaoCnpj l = remote::lecartaocnpj(c.texto());
  EXPECT_EQ(l.campo(3), QStringLiteral("ACMEX"));
  // The access key: the text cleaned, nothing split.
  const remote::CartaoCnpj chave = remote::lecartaocnpj(QStringLiteral("Chave;  de\r\n  acesso   x"), true);
  // The semicolon counts as a blank, so with the two after it there are three, and Chave runs into
  // de. The line break is dropped, and the two blanks that follow it shrink to one.
  EXPECT_EQ(chave.leitura, remote::LeituraCartao::Campos);
  // Three blanks in a row vanish, two become one.
  EXPECT_EQ(chave.texto, QStringLiteral("Chavede acessox"));
  EXPECT_TRUE(chave.campos.isEmpty());
}

class CnpjCardBoxes : public Central {
 protected:
  void SetUp() override {
    Central::SetUp();
    // The same town name in two states with different codes, so that a lookup by name alone could
    // not pass for a correct one.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO MUNICIPIOS (ind, UF, [Nome_Município], [Município], cidade, est) VALUES "
                                "(1, 35, 'São Paulo', 3550308, 'SAO PAULO', 'SP'), (2, 33, 'São Paulo', 3399999, "
                                "'SAO PAULO', 'RJ')"));
  }
  // Returns the last value for a box, as writing the list in order would leave it; the client map
  // names a box twice, once to empty it and once to fill it. A box that is absent gives an empty
  // string too.
  static QString caixa(const std::vector<remote::CaixaCartao>& v, int indice) {
    QString ultimo;
    for (const remote::CaixaCartao& c : v)
      if (c.indice == indice) ultimo = c.valor;
    return ultimo;
  }
};

TEST_F(CnpjCardBoxes, TheClientMapFindsTheCityByEitherNameWithinItsState) {
  Cartao c;
  // The date is handed in and ends up in box 54, while the connection serves to look up the town's
  // code for box 10.
  std::vector<remote::CaixaCartao> v = remote::caixasdocliente(remote::lecartaocnpj(c.texto()), key(QStringLiteral("BNC")), QDate(2024, 3, 15));
  // Seventeen emptied first, then written.
  ASSERT_GE(v.size(), 17u);
  EXPECT_EQ(v[0].indice, 1);
  EXPECT_TRUE(v[0].valor.isEmpty());
  EXPECT_EQ(caixa(v, 10), QStringLiteral("3550308"));
  EXPECT_EQ(caixa(v, 8), QStringLiteral("01001000"));
  EXPECT_EQ(caixa(v, 7), QStringLiteral("SP"));
  EXPECT_EQ(caixa(v, 1), QStringLiteral("EXTINTORES D AVILA LTDA"));
  EXPECT_EQ(caixa(v, 55), QStringLiteral("ATIVA"));
  EXPECT_EQ(caixa(v, 54), QStringLiteral("15/03/2024"));

  // The accented spelling matches both rows, but neither is in MG, so the code stays empty rather
  // than being borrowed from another state.
  c.municipio = QStringLiteral("São Paulo");
  c.uf = QStringLiteral("MG");
  v = remote::caixasdocliente(remote::lecartaocnpj(c.texto()), key(QStringLiteral("BNC")), QDate(2024, 3, 15));
  EXPECT_TRUE(caixa(v, 10).isEmpty());

  // Each value cut to its column: the state to two letters.
  c.uf = QStringLiteral("RJX");
  v = remote::caixasdocliente(remote::lecartaocnpj(c.texto()), key(QStringLiteral("BNC")), QDate(2024, 3, 15));
  EXPECT_EQ(caixa(v, 7), QStringLiteral("RJ"));
  EXPECT_EQ(caixa(v, 10), QStringLiteral("3399999"));

  // Takes a fresh card, since c was altered above. The supplier map needs neither a date nor a
  // connection, and its list has exactly eight entries, so a supplier's other boxes are left
  // alone.
  const std::vector<remote::CaixaCartao> f = remote::caixasdofornecedor(remote::lecartaocnpj(Cartao{}.texto()));
  ASSERT_EQ(f.size(), 8u);
  EXPECT_EQ(caixa(f, 11), QStringLiteral("12.345.678/0001-95"));
  EXPECT_EQ(caixa(f, 6), QStringLiteral("SP"));
  EXPECT_EQ(caixa(f, 8), QStringLiteral("01001000"));
}

}  // namespace
}  // namespace testcentral
