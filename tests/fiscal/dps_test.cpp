/*
 * Builds DPS documents, the declarations behind a national NFS-e, from one fixture note and checks
 * the XML by element path, by schema and, once, by signature. The larger tests are tables of
 * cases: each case changes the note, its client, its nature or its company, calls monta() and
 * compares a few fields. Which schema folder applies depends on the environment and the day, read
 * from the schedule in the installation's settings, so the edition has to be looked up with the
 * same destination and date as the build. The database and the global common::empresa() are shared
 * by the cases, and the tables of variants and refusals put both back after each one.
 */
#include <gtest/gtest.h>

#include "company/nfse_editions_record.h"
#include "fiscal/nfse/dps_record.h"
#include "nfse_nacional_fixture.h"
#include "platform/db/database.h"
#include "platform/fiscal/nfe/assinatura.h"

namespace {

using Dps = testnfse::Nacional;

// The id is DPS, seven digits of municipality, one digit for the kind of registration, fourteen of
// registration, five of series and fifteen of number. The first case splits as 3509502, 2,
// 11111111000111, 00001, 000000000000007. A CPF takes kind 1 and is padded as well: 123.456.789-09
// becomes 00012345678909. Punctuation is dropped before padding.
TEST(DpsIdentifier, MunicipalityRegistrationSeriesAndNumberWithZerosOnTheLeft) {
  struct Caso {
    const char* municipio;
    const char* inscricao;
    const char* serie;
    // Sixty-four bits, because the number may have fifteen digits and the sixteen-digit case must
    // reach iddps whole to be refused there.
    qint64 numero;
    const char* esperado;
  };
  for (const Caso& c : {
           Caso{"3509502", "11.111.111/0001-11", "1", 7, "DPS350950221111111100011100001000000000000007"},
           Caso{"3509502", "123.456.789-09", "900", 123456789012345, "DPS350950210001234567890900900123456789012345"},
           Caso{"3509502", "11111111000111", "123456", 1, ""},        // a series of six digits
           Caso{"350950", "11111111000111", "1", 1, ""},              // no municipality of seven digits
           Caso{"3509502", "11111111000111", "1", 0, ""},             // no number
           Caso{"3509502", "11111111000111", "1", 1234567890123456, ""},  // sixteen digits
       })
    EXPECT_EQ(fiscal::iddps(QString::fromLatin1(c.municipio), QString::fromLatin1(c.inscricao), QString::fromLatin1(c.serie),
                            c.numero),
              QString::fromLatin1(c.esperado))
        << c.inscricao << " " << c.serie << " " << c.numero;
}

// Follows one note from building through signing to verification. The field checks at the end read
// the signed XML, so they also show that signing left the content as it was built.
TEST_F(Dps, TheSignedDpsOfTheNoteIsValidAgainstTheSchemaAndItsSignatureVerifies) {
  TESTNFE_PKI_PRONTA();
  const fiscal::DpsMontada d = monta();
  ASSERT_TRUE(d.montada()) << qPrintable(d.recusa);
  const nfe::Certificado c = certificado();
  ASSERT_TRUE(c.aberto()) << qPrintable(c.mensagem());
  // The element named here is the one signed, and verifica must be given the same name. A status
  // other than 0 stops the test, since there would be no signed XML to examine.
  const nfe::Assinado a = nfe::assina(d.xml, "infDPS", c);
  ASSERT_EQ(a.status, 0) << qPrintable(a.mensagem);
  // Valid against the edition of its environment and day, and against the
  // one production takes on that day.
  QString erros;
  // Looked up with the day of the fixture's clock. Another day could select the folder of another
  // edition, where finNFSe and indDest stand elsewhere in the tree.
  const fiscal::EdicaoNacional edicao = fiscal::edicaonacional(common::bancsenha(), common::empresa().destinonfse, agora().date());
  EXPECT_TRUE(valida(a.xml, QStringLiteral("DPS_v1.01.xsd"), &erros, pastadaedicao(edicao))) << qPrintable(erros)
                                                                                              << a.xml.constData();
  EXPECT_TRUE(valida(a.xml, QStringLiteral("DPS_v1.01.xsd"), &erros)) << qPrintable(erros);
  // verifica answers with a text describing what is wrong, so a signature that verifies gives
  // none.
  EXPECT_EQ(verifica(a.xml, "infDPS"), QString());

  // The same id as the first case of the identifier test: municipality 3509502, the company's
  // CNPJ, series 1, number 7.
  EXPECT_EQ(d.id, QStringLiteral("DPS350950221111111100011100001000000000000007"));
  for (const auto& [caminho, esperado] : std::vector<std::pair<const char*, const char*>>{
           {"infDPS/tpAmb", "2"},
           {"infDPS/finNFSe", "0"},
           {"infDPS/indDest", "0"},
           {"infDPS/dhEmi", "2027-01-03T10:00:00-03:00"},
           {"infDPS/serie", "1"},
           {"infDPS/nDPS", "7"},
           {"infDPS/dCompet", "2016-03-05"},
           {"infDPS/cLocEmi", "3509502"},
           {"infDPS/prest/CNPJ", "11111111000111"},
           {"infDPS/prest/regTrib/opSimpNac", "3"},
           {"infDPS/prest/regTrib/regApTribSN", "1"},
           {"infDPS/toma/CNPJ", "12345678000195"},
           {"infDPS/toma/xNome", "CLIENTE TESTE LTDA"},
           {"infDPS/toma/end/endNac/cMun", "3550308"},
           {"infDPS/toma/end/endNac/CEP", "01310100"},
           {"infDPS/serv/locPrest/cLocPrestacao", "3509502"},
           {"infDPS/serv/cServ/cTribNac", "140101"},
           {"infDPS/serv/cServ/xDescServ", "RECARGA DE EXTINTORES"},
           {"infDPS/serv/cServ/cNBS", "120011000"},
           {"infDPS/valores/vServPrest/vServ", "100.00"},
           {"infDPS/valores/trib/tribMun/tpRetISSQN", "1"},
           {"infDPS/valores/trib/tribMun/pAliq", "<none>"},
           {"infDPS/IBSCBS/cIndOp", "100301"},
           {"infDPS/IBSCBS/finNFSe", "<none>"},
           {"infDPS/IBSCBS/valores/trib/CST", "000"},
           {"infDPS/IBSCBS/valores/trib/cClassTrib", "000001"},
       })
    EXPECT_EQ(campo(a.xml, QString::fromLatin1(caminho)), QString::fromUtf8(esperado)) << caminho;
}

// What the note, its client, its nature and its company say, each variant
// of the DPS valid against the schema.
TEST_F(Dps, WhatTheNoteItsClientNatureAndCompanySayChangesTheDps) {
  struct Caso {
    const char* nome;
    // Takes the fixture as an argument, so the table can be built in full before any case touches
    // the database.
    std::function<void(Dps&)> prepara;
    // Just the fields this variant is about; the rest of the document is covered by the schema
    // check.
    std::vector<std::pair<const char*, const char*>> campos;
    // The moment the DPS is built for. Rows that leave it out use the fixture's own day, in
    // January 2027; those about an edition or about 2026 give theirs.
    QDateTime quando = agora();
  };
  // Service items are normalised to six digits: 7.02 and 07.02 both give 070201, the absent
  // subdivision counting as 01, while 1.05.01 keeps its own and gives 010501. The dated production
  // rows stand on both sides of the change: on 6 December 2026 finNFSe is inside IBSCBS and CST
  // inside gIBSCBS, on 7 December finNFSe is at the root and CST directly under trib.
  const std::vector<Caso> casos{
      {"withheld ISS with its rate",
       [](Dps& t) { t.naNota(QStringLiteral("issretido"), true); },
       {{"infDPS/valores/trib/tribMun/tpRetISSQN", "2"}, {"infDPS/valores/trib/tribMun/pAliq", "5.00"}}},
      {"production",
       [](Dps&) { common::empresa().destinonfse = common::NfseDestino::NacionalProducao; },
       {{"infDPS/tpAmb", "1"}}},
      {"normal regime",
       [](Dps&) { common::empresa().crtempresa = QStringLiteral("3"); },
       {{"infDPS/prest/regTrib/opSimpNac", "1"}, {"infDPS/prest/regTrib/regApTribSN", "<none>"}}},
      {"over the sublimit",
       [](Dps&) { common::empresa().crtempresa = QStringLiteral("2"); },
       {{"infDPS/prest/regTrib/opSimpNac", "3"}, {"infDPS/prest/regTrib/regApTribSN", "2"}}},
      {"nature without classification, in 2026",
       [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE NATUREZAS SET [CST IBS CBS] = NULL")); },
       {{"infDPS/IBSCBS", "<none>"}},
       QDateTime(QDate(2026, 11, 30), QTime(10, 0), QTimeZone(-3 * 3600))},
      {"a taker without a document",
       [](Dps& t) { t.noCliente(QStringLiteral("CGC"), QString()); },
       {{"infDPS/toma", "<none>"}, {"infDPS/indDest", "0"}}},
      {"an item as the national list writes it",
       [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS SERVICOS1] SET ItemListaServico = '7.02'")); },
       {{"infDPS/serv/cServ/cTribNac", "070201"}}},
      {"an item with its leading zero",
       [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS SERVICOS1] SET ItemListaServico = '07.02'")); },
       {{"infDPS/serv/cServ/cTribNac", "070201"}}},
      {"an item of one digit with its subdivision",
       [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS SERVICOS1] SET ItemListaServico = '1.05.01'")); },
       {{"infDPS/serv/cServ/cTribNac", "010501"}}},
      // Each edition's shape, on a day of its own.
      {"production before the IBS/CBS rework",
       [](Dps&) { common::empresa().destinonfse = common::NfseDestino::NacionalProducao; },
       {{"infDPS/finNFSe", "<none>"},
        {"infDPS/indDest", "<none>"},
        {"infDPS/IBSCBS/finNFSe", "0"},
        {"infDPS/IBSCBS/indDest", "0"},
        {"infDPS/IBSCBS/valores/trib/gIBSCBS/CST", "000"}},
       QDateTime(QDate(2026, 12, 6), QTime(10, 0), QTimeZone(-3 * 3600))},
      {"production on the rework's first day",
       [](Dps&) { common::empresa().destinonfse = common::NfseDestino::NacionalProducao; },
       {{"infDPS/finNFSe", "0"}, {"infDPS/IBSCBS/valores/trib/CST", "000"}},
       QDateTime(QDate(2026, 12, 7), QTime(10, 0), QTimeZone(-3 * 3600))},
      {"the restricted environment's first reform edition",
       [](Dps&) {},
       {{"infDPS/IBSCBS/finNFSe", "0"}, {"infDPS/IBSCBS/valores/trib/gIBSCBS/cClassTrib", "000001"}},
       QDateTime(QDate(2026, 1, 20), QTime(10, 0), QTimeZone(-3 * 3600))},
      {"a person as taker, without address",
       [](Dps& t) {
         // The document of eleven digits goes out as CPF instead of CNPJ, with its punctuation
         // removed.
         t.noCliente(QStringLiteral("tipo"), true);
         t.noCliente(QStringLiteral("CGC"), QStringLiteral("123.456.789-09"));
         // Without a municipality the whole end element is left out, although the client still has
         // its other address data.
         t.noCliente(QStringLiteral("codigo municipio"), QVariant());
       },
       {{"infDPS/toma/CPF", "12345678909"}, {"infDPS/toma/end", "<none>"}}},
      {"discounts and federal withholdings",
       [](Dps& t) {
         // Amounts are written with two decimals, so 10 becomes 10.00. The conditional discount is
         // not set and has to be absent, not zero.
         t.naNota(QStringLiteral("descontoincondicionado"), 10);
         t.naNota(QStringLiteral("IRRF"), QStringLiteral("1.5"));
       },
       {{"infDPS/valores/vDescCondIncond/vDescIncond", "10.00"},
        {"infDPS/valores/vDescCondIncond/vDescCond", "<none>"},
        {"infDPS/valores/trib/tribFed/vRetIRRF", "1.50"}}},
      {"an item without its subdivision",
       [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS SERVICOS1] SET ItemListaServico = '14.01'")); },
       {{"infDPS/serv/cServ/cTribNac", "140101"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Copied before prepara runs: several cases change the company in memory, which a database
    // rollback does not bring back.
    const common::IssuingCompany antes = common::empresa();
    // Holds the case's changes to notes, clients and natures, so that they can be undone together.
    db::Transaction tx(bnc().database());
    c.prepara(*this);
    const fiscal::DpsMontada d = monta(7, QStringLiteral("1234"), c.quando);
    ASSERT_TRUE(d.montada()) << qPrintable(d.recusa);
    QString erros;
    // Asked after prepara, because the production cases change destinonfse and the edition follows
    // it.
    const fiscal::EdicaoNacional edicao = fiscal::edicaonacional(common::bancsenha(), common::empresa().destinonfse, c.quando.date());
    EXPECT_TRUE(valida(d.xml, QStringLiteral("DPS_v1.01.xsd"), &erros, pastadaedicao(edicao))) << qPrintable(erros);
    for (const auto& [caminho, esperado] : c.campos)
      EXPECT_EQ(campo(d.xml, QString::fromLatin1(caminho)), QString::fromUtf8(esperado)) << caminho;
    // Both undoings are needed before the next case: the transaction for the tables, the
    // assignment below for the company. Otherwise a case would be built on the changes of those
    // before it.
    tx.rollback();
    common::empresa() = antes;
  }
}

// A DPS that cannot be completed is not built at all. The refusal has to name the missing piece
// and, where one field holds it, the menu path to that field.
TEST_F(Dps, AMissingPieceIsRefusedNamingIt) {
  struct Caso {
    const char* nome;
    std::function<void(Dps&)> prepara;
    const char* recusa;
    const char* onde;  // where the refusal says it is typed
  };
  // The values are wrong in different ways. Item 14 has no second pair of digits, so no national
  // code can be formed; municipality 35 lacks five of its seven digits; document 123 has the
  // length of neither a CPF nor a CNPJ.
  const std::vector<Caso> casos{
      {"no NBS", [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE EMPRESA SET [nfse nbs] = NULL")); }, "código NBS",
       "Onde fica: menu Configurações > Alterar Dados Cadastrais Empresa > campo \"NBS:\""},
      {"no operation indicator", [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE EMPRESA SET [nfse indop] = ''")); },
       "indicador da operação", "Onde fica: menu Configurações > Alterar Dados Cadastrais Empresa > campo \"Ind. Operação IBS/CBS:\""},
      {"no national code",
       [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS SERVICOS1] SET ItemListaServico = '14'")); },
       "código de tributação nacional", "Onde fica: menu Arquivos > Faturamento > NFeS > campo \"item da lista de serviços\""},
      {"two items", [](Dps& t) { t.servico(QStringLiteral("1234"), QStringLiteral("07.02"), QStringLiteral("OBRA"), 5); },
       "um só item", ""},
      {"no municipality", [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE EMPRESA SET [codigo municipio] = '35'")); },
       "código do município", "Onde fica: menu Configurações > Alterar Dados Cadastrais Empresa"},
      {"a wrong taker document", [](Dps& t) { t.noCliente(QStringLiteral("CGC"), QStringLiteral("123")); }, "CNPJ ou CPF",
       "Onde fica: menu Arquivos > Cadastros > Clientes > campo \"CNPJ/cpf\""},
      {"a nature without its IBS/CBS classification in 2027",
       [](Dps& t) { t.bnc().execute(QStringLiteral("UPDATE NATUREZAS SET [CCLASSTRIB IBS CBS] = NULL")); },
       "exige desde 01/01/2027", "Onde fica: menu Arquivos > Cadastros > Naturezas de Operação > campo \"CST IBS/CBS\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const common::IssuingCompany antes = common::empresa();
    db::Transaction tx(bnc().database());
    c.prepara(*this);
    // Built on the fixture's default day, on which the last row depends: its refusal speaks of a
    // rule in force from 01/01/2027. In November 2026 a nature without its CST still gives a DPS,
    // just without the IBSCBS group.
    const fiscal::DpsMontada d = monta();
    EXPECT_FALSE(d.montada());
    // Expected texts are read as UTF-8 because they carry accents; the Latin-1 conversion used for
    // paths would garble them.
    EXPECT_TRUE(d.recusa.contains(QString::fromUtf8(c.recusa))) << qPrintable(d.recusa);
    EXPECT_TRUE(d.recusa.contains(QString::fromUtf8(c.onde))) << qPrintable(d.recusa);
    tx.rollback();
    common::empresa() = antes;
  }
  // Runs after the last rollback, so what is refused here is the note number 999, which the
  // fixture does not have, and not a leftover of a case.
  EXPECT_FALSE(monta(7, QStringLiteral("999")).montada());
}

}  // namespace

namespace {

// The series a sender's own application may use, else the first.
TEST(DpsSeries, TheNotesSeriesWhenTheIssuerLetsASendersApplicationUseIt) {
  // Series 1 to 49999 are kept, written without leading zeros, so 00002 becomes 2. 50000 is the
  // first number beyond the range and falls back to 1, as do zero and a series with a letter.
  for (const auto& [serie, esperada] : std::vector<std::pair<const char*, const char*>>{
           {"1", "1"}, {"00002", "2"}, {"49999", "49999"}, {"50000", "1"}, {"70000", "1"}, {"0", "1"}, {"A1", "1"}, {"", "1"}})
    EXPECT_EQ(fiscal::seriedps(QString::fromLatin1(serie)), QString::fromLatin1(esperada)) << serie;
}

// The schedule as delivered: each environment's edition on the days around
// its changes, each row beside the notice that set it.
TEST_F(Dps, EachEnvironmentTakesTheEditionOfItsDay) {
  using common::NfseDestino;
  using fiscal::EdicaoNacional;
  struct Caso {
    NfseDestino ambiente;
    QDate dia;
    EdicaoNacional edicao;
  };
  // Each change is tested on its eve and on its first day, which already belongs to the new
  // edition: 8 and 9 February, 23 and 24 November, 6 and 7 December 2026. The 2030 row shows that
  // the last edition has no end.
  for (const Caso& c : {
           Caso{NfseDestino::NacionalRestrita, QDate(2025, 12, 1), EdicaoNacional::Rtc2025},
           Caso{NfseDestino::NacionalRestrita, QDate(2026, 2, 8), EdicaoNacional::Rtc2025},
           Caso{NfseDestino::NacionalRestrita, QDate(2026, 2, 9), EdicaoNacional::Reforma2026},
           Caso{NfseDestino::NacionalRestrita, QDate(2026, 11, 23), EdicaoNacional::Reforma2026},
           Caso{NfseDestino::NacionalRestrita, QDate(2026, 11, 24), EdicaoNacional::Revisao2026},
           Caso{NfseDestino::NacionalProducao, QDate(2026, 1, 5), EdicaoNacional::Reforma2026},
           Caso{NfseDestino::NacionalProducao, QDate(2026, 12, 6), EdicaoNacional::Reforma2026},
           Caso{NfseDestino::NacionalProducao, QDate(2026, 12, 7), EdicaoNacional::Revisao2026},
           Caso{NfseDestino::NacionalProducao, QDate(2030, 1, 1), EdicaoNacional::Revisao2026},
       })
    EXPECT_EQ(fiscal::edicaonacional(common::bancsenha(), c.ambiente, c.dia), c.edicao) << int(c.ambiente) << " " << qPrintable(c.dia.toString());
}

// The schedule is the installation's settings: production's NT 009 day
// moved past the DPS's day, the DPS is built to the edition before it
// (finNFSe inside the IBS/CBS group, valid against that edition's schema);
// moved back, to NT 009 again.
TEST_F(Dps, ADayMovedInTheSettingsMovesTheEditionOfTheDpsBuilt) {
  // Production, because the schedule rows that move() changes are those of ambiente 1; with the
  // restricted environment the moves would have no effect on the DPS.
  common::empresa().destinonfse = common::NfseDestino::NacionalProducao;
  // Reads the full list, changes the day of one row and hands the full list back, so the other
  // editions keep their days.
  const auto move = [](const QDate& dia) {
    std::vector<company::EdicaoNfse> edicoes = company::leedicoesnfse(common::bancsenha());
    for (company::EdicaoNfse& e : edicoes)
      if (e.ambiente == 1 && e.edicao == QLatin1String(company::EdicaoNfseRevisao2026)) e.desde = dia;
    company::gravaedicoesnfse(common::bancsenha(), edicoes);
  };
  struct Caso {
    QDate dia;  // production's NT 009 day
    const char* pasta;
    const char* raiz;    // finNFSe at the root of infDPS
    const char* grupo;   // finNFSe in the IBS/CBS group
  };
  // The DPS is dated 3 January 2027. A start on 7 December 2026 has passed, one on 1 February 2027
  // has not, and one on 3 January itself already counts, since the start day is included.
  for (const Caso& c : {Caso{QDate(2026, 12, 7), "NFSe_v1.01_NT009", "0", "<none>"},
                        Caso{QDate(2027, 2, 1), "NFSe_v1.01_producao", "<none>", "0"},
                        Caso{QDate(2027, 1, 3), "NFSe_v1.01_NT009", "0", "<none>"}}) {
    SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString());
    // Must come before monta(), which reads the schedule at the moment it builds.
    move(c.dia);
    const fiscal::DpsMontada d = monta();
    ASSERT_TRUE(d.montada()) << qPrintable(d.recusa);
    EXPECT_EQ(campo(d.xml, QStringLiteral("infDPS/tpAmb")), QStringLiteral("1"));
    EXPECT_EQ(campo(d.xml, QStringLiteral("infDPS/finNFSe")), QString::fromLatin1(c.raiz));
    EXPECT_EQ(campo(d.xml, QStringLiteral("infDPS/IBSCBS/finNFSe")), QString::fromLatin1(c.grupo));
    QString erros;
    // The folder is named by the case and not asked of edicaonacional, so a wrong answer from the
    // schedule cannot hide itself by choosing the matching schema.
    EXPECT_TRUE(valida(d.xml, QStringLiteral("DPS_v1.01.xsd"), &erros, QString::fromLatin1(c.pasta))) << qPrintable(erros);
  }
}

}  // namespace
