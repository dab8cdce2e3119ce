// The ABRASF / GINFES-type RPS batch: the road every builder walks (the
// pass, the refusals, the file and the marks) and the record's fields.

#include <functional>
#include <mutex>
#include <set>

#include "common/installation.h"
#include "common/shared.h"
#include "rps_fixture.h"
#include "support/two_stations.h"

namespace {

using testrps::Rps;

// --- The road -----------------------------------------------------------------------------

TEST_F(Rps, EveryAttemptThatFindsTheNoteCountsAPassAndOnlyAGoodOneWritesAndMarks) {
  // First attempt: the note exists, but the company has no municipality code.
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET [codigo municipio] = NULL"));
  dialogs.expectMessage(QStringLiteral("Codigo de municipio Não digitado ação cancelada!!"));
  fiscal::LoteRps l = geranfes(entrada());
  EXPECT_FALSE(l.gerado);
  // The refused attempt has still used up pass 1.
  EXPECT_EQ(passagem().toInt(), 1);
  EXPECT_TRUE(common::empresa().codmunicipioemitente.isEmpty());

  bnc().execute(QStringLiteral("UPDATE EMPRESA SET [codigo municipio] = '3509502'"));
  // A client an earlier version deleted under his notes: the note names a
  // code no register row holds.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [CODIGO DO CLIENTE] = 'X' || [CODIGO DO CLIENTE]"));
  // The rename turned 00042 into X00042, so the note's client code finds nothing. The message
  // names both the code and the note.
  dialogs.expectMessage(QStringLiteral("Cliente Não cadastrado: 00042 Na Nota: 1234"));
  l = geranfes(entrada());
  EXPECT_FALSE(l.gerado);
  EXPECT_EQ(passagem().toInt(), 2);
  EXPECT_FALSE(gerada());

  // Writes a new row for 00042 beside the renamed one, which clears the way for the third attempt.
  cliente();
  l = geranfes(entrada());
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  ASSERT_TRUE(l.gerado);
  EXPECT_EQ(l.passagem, 3);
  // The file name is the note number followed directly by the pass: 1234 and 3 give
  // lote_12343.txt.
  EXPECT_EQ(l.linha, QStringLiteral("lote_12343.txt"));
  EXPECT_EQ(l.arquivo, arquivo(QStringLiteral("lote_12343.txt")));
  EXPECT_FALSE(l.desabilitaenvio);
  EXPECT_TRUE(gerada());
  // The run has copied the address and municipality of the EMPRESA row into the shared company
  // record.
  EXPECT_EQ(common::empresa().enderecoemitente, QStringLiteral("RUA DAS FLORES"));
  EXPECT_EQ(common::empresa().codmunicipioemitente, QStringLiteral("3509502"));
  const QString r = conteudo(l.arquivo);
  // The full length of the record in characters; conteudo has already removed the final line end.
  EXPECT_EQ(r.size(), 3053);
  // Pass 1 was counted but refused, so its number is gone and no file bears it.
  EXPECT_EQ(conteudo(arquivo(QStringLiteral("lote_12341.txt"))), QStringLiteral("<none>"));
  // The file is UTF-8 ending in CR LF.
  QFile f(l.arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().endsWith("\r\n"));
}

TEST_F(Rps, ANoteOfAnotherModeOrCompanyIsNotSavedAndCountsNoPass) {
  // Note 5555 is saved, but under another company's CNPJ. With numeroempresas raised to 2 it must
  // not be taken for a note of the company in hand.
  nota(QStringLiteral("5555"), QStringLiteral("22.222.222/0001-22"));
  common::empresa().numeroempresas = 2;
  // Note 1234 has the right company and fails on its status alone, so the two numbers reach the
  // same message for different reasons.
  naNota(QStringLiteral("status"), false);
  for (const char* numero : {"5555", "1234"}) {
    SCOPED_TRACE(numero);
    dialogs.expectMessage(QStringLiteral("Nota Ainda não esta Salva!!"));
    EXPECT_FALSE(geranfes(entrada(QString::fromLatin1(numero))).gerado);
    // NULL and not 0: the counter was never touched, unlike a refusal that comes after the note
    // has been found.
    EXPECT_TRUE(passagem(QString::fromLatin1(numero)).isNull());
  }
  EXPECT_TRUE(dialogs.verifyAllConsumed());
}

TEST_F(Rps, EachBuilderLeavesItsRefusalForTheFormAndOpensNoDialog) {
  using Construtor = fiscal::LoteRps (*)(const db::Connection&, const fiscal::EntradaRps&);
  const QString titulo = common::shared().titulomsg;
  // Put together at run time because the text ends with the support telephone of the installation.
  const QString siafi = QStringLiteral("Cidade deste cliente nao esta na tabela Siafi entre em contato com a quilmar ") +
                        common::instalacao().telefonesuporte;
  struct Caso {
    const char* nome;
    Construtor construtor;
    const char* numero;
    // Nothing undoes these statements between cases, so their order matters. The short telephone
    // of the fourth case is still there when the fifth expects the message on the area code, and
    // both are still there when the sixth expects the one on the city. A new case has to allow for
    // what the earlier ones left behind.
    const char* antes;  // a statement run before the build, or none
    common::Aviso aviso;
  };
  const Caso casos[] = {
      {"abrasf", &fiscal::geranfes, "99", nullptr, {QStringLiteral("Nota Ainda não esta Salva!!"), 48, titulo, false}},
      {"dsf", &fiscal::geranfesdsf, "99", nullptr, {QStringLiteral("Nota Ainda não esta Salva!!"), 48, titulo, false}},
      {"paulistana", &fiscal::geranfespaulistana, "99", nullptr, {QStringLiteral("Nota Ainda não esta Salva!!"), 48, titulo, false}},
      {"abrasf", &fiscal::geranfes, "1234", "UPDATE [CADASTRO DE CLIENTES] SET [TELEFONE 1] = '3456'",
       {QStringLiteral("Favor informar o Telefone do cliente corretamente!!"), 48, titulo, false}},
      {"paulistana", &fiscal::geranfespaulistana, "1234", "UPDATE [CADASTRO DE CLIENTES] SET [DDD 1] = '  '",
       {QStringLiteral("Favor informar o DDD do cliente corretamente!!"), 48, titulo, false}},
      {"dsf", &fiscal::geranfesdsf, "1234", "DELETE FROM siafi", {siafi, ui::vbExclamation | ui::vbOKOnly, titulo, true}},
  };
  // The builders are called through their pointers and not through the fixture's wrappers, so the
  // notices stay in avisos for the checks below.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.antes) bnc().execute(QString::fromUtf8(c.antes));
    // The strict dialogs fail on any box the builder would open.
    const fiscal::LoteRps l = c.construtor(bnc(), entrada(QString::fromLatin1(c.numero)));
    EXPECT_FALSE(l.gerado);
    ASSERT_EQ(l.avisos.size(), 1u);
    EXPECT_EQ(l.avisos[0].texto, c.aviso.texto);
    EXPECT_EQ(l.avisos[0].estilo, c.aviso.estilo);
    EXPECT_EQ(l.avisos[0].titulo, c.aviso.titulo);
    EXPECT_EQ(l.avisos[0].caixa, c.aviso.caixa);
    // Shows that the builder opened nothing itself; the texts compared above came back in its
    // result.
    EXPECT_TRUE(dialogs.shown().empty());
  }
  // The cases that reach note 1234 are refused as well, so its mark must still be off.
  EXPECT_FALSE(gerada());
}

TEST_F(Rps, ANoteOfTheSameFileNameReplacesTheEarlierFile) {
  // Note 12 on its 31st pass and note 123 on its first are both lote_1231.txt.
  nota(QStringLiteral("12"));
  servico(QStringLiteral("12"), QStringLiteral("14.01"), QStringLiteral("INSPECAO"), 5);
  // The builder adds one before it names the file, so 30 here makes this the 31st pass.
  naNota(QStringLiteral("passagem"), 30, QStringLiteral("12"));
  nota(QStringLiteral("123"));
  servico(QStringLiteral("123"), QStringLiteral("14.01"), QStringLiteral("INSPECAO"), 5);
  const fiscal::LoteRps doze = geranfes(entrada(QStringLiteral("12")));
  ASSERT_TRUE(doze.gerado);
  // Read before the second build, because that build writes to the same path.
  EXPECT_EQ(campo(conteudo(doze.arquivo), "ide_nNF"), QStringLiteral("000000000000012"));
  const fiscal::LoteRps cento = geranfes(entrada(QStringLiteral("123")));
  ASSERT_TRUE(cento.gerado);
  EXPECT_EQ(cento.arquivo, doze.arquivo);
  // Note 123 now stands in the file, so it was replaced and not appended to.
  EXPECT_EQ(campo(conteudo(cento.arquivo), "ide_nNF"), QStringLiteral("000000000000123"));
}

TEST_F(Rps, AFailedWriteOrAnUnsafeFolderMarksNothing) {
  // The NFS-e folder is a file: the client folder cannot be made.
  QFile bloqueio(QDir(pasta.path()).filePath(QStringLiteral("arquivo")));
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  fiscal::EntradaRps e = entrada();
  // The path leads to a plain file, and no client folder can be created beneath it.
  e.pastanfse = bloqueio.fileName();
  // The writer's failure is the build's notice: the builder shows nothing.
  const fiscal::LoteRps falha = fiscal::geranfes(bnc(), e);
  EXPECT_FALSE(falha.gerado);
  EXPECT_FALSE(gerada());
  ASSERT_EQ(falha.avisos.size(), 1u);
  // Just the opening words are compared, as what follows depends on the failure.
  EXPECT_TRUE(falha.avisos[0].texto.startsWith(QStringLiteral("Erro ao gravar o arquivo: "))) << falha.avisos[0].texto.toStdString();
  EXPECT_EQ(falha.avisos[0].titulo, QStringLiteral("SALVA_NF"));
  EXPECT_TRUE(dialogs.shown().isEmpty());

  e = entrada();
  // A client code with a parent step in it could lead out of the folder given for the batches. It
  // has to be refused before a directory is made.
  e.cliente = QStringLiteral("../x");
  dialogs.expectMessage(QStringLiteral("Pasta do cliente inválida: ../x"));
  EXPECT_FALSE(geranfes(e).gerado);
  EXPECT_FALSE(gerada());
  // The blocking file is the one thing in the folder, so neither attempt left a directory or a
  // batch behind.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"arquivo"});
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  // Both attempts found the note and counted a pass, although nothing was written or marked.
  EXPECT_EQ(passagem().toInt(), 2);
}

TEST_F(Rps, TwoStationsBuildingOneNoteNeverShareAPass) {
  // On another backend the test is skipped, not passed.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  constexpr int Vezes = 10;
  std::mutex trava;
  // A set drops duplicates, so a pass given out twice shows as a smaller size at the end.
  std::set<qint64> passes;
  const fiscal::EntradaRps e = entrada();
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int) {
    for (int vez = 0; vez < Vezes; ++vez) {
      // Each turn builds a new Lote on the station's own connection, the way separate builds
      // would.
      fiscal::rps::Lote l(c, e);
      l.contapassagem();
      // Guards the set alone. contapassagem has already run outside the lock, so the two stations
      // do compete for the counter in the database.
      const std::lock_guard<std::mutex> g(trava);
      passes.insert(l.lote.passagem);
    }
  }));
  // Two stations of 10 turns must give 20 different passes, and the stored counter must also end
  // at 20: the first check shows that none was shared, the second that none was lost.
  EXPECT_EQ(int(passes.size()), 2 * Vezes);
  EXPECT_EQ(passagem().toInt(), 2 * Vezes);
}

// --- Note, provider, values and taxes ----------------------------------------------------

TEST_F(Rps, TheNoteProviderAndValueFieldsTakeTheirForms) {
  // Amounts are written in cents over 15 digits, so 12,5 becomes 1250 with zeros before it. A
  // conditional discount of 10,50 on services of 100 leaves 89,50, written as 8950. PIS of 120
  // gives a payable of -20, which appears as 2000 with no sign. A NULL in CANCELADA counts as not
  // cancelled.
  const struct {
    const char* caso;
    // Makes the one change the case is about, on the note, the EMPRESA table or the shared company
    // record. It takes the fixture as an argument because the table is built without capturing it.
    std::function<void(Rps&)> prepara;
    const char* campo;
    QString esperado;
  } casos[] = {
      {"services 1500", [](Rps& t) { t.naNota("VALOR TOTAL DOS SERVICOS", 1500); }, "valorservicos", "000000000150000"},
      {"services 12,5", [](Rps& t) { t.naNota("VALOR TOTAL DOS SERVICOS", 12.5); }, "valorservicos", "000000000001250"},
      {"services 0,05", [](Rps& t) { t.naNota("VALOR TOTAL DOS SERVICOS", 0.05); }, "valorservicos", "000000000000005"},
      {"conditional discount: base", [](Rps& t) { t.naNota("descontocondicionado", 10.5); }, "basecalculo", "000000000008950"},
      {"conditional discount: payable to the cent", [](Rps& t) { t.naNota("descontocondicionado", 10.5); }, "valorliquidonfse",
       "000000000008950"},
      {"conditional discount of 0,49: payable to the cent", [](Rps& t) { t.naNota("descontocondicionado", 0.49); },
       "valorliquidonfse", "000000000009951"},
      {"conditional discount: its field", [](Rps& t) { t.naNota("descontocondicionado", 10.5); }, "descontocondicionado",
       "000000000001050"},
      {"ISS withheld: flag",
       [](Rps& t) {
         t.naNota("issretido", true);
         t.naNota("valorissretido", 30);
       },
       "issretido", "1"},
      {"ISS withheld: value",
       [](Rps& t) {
         // With the tax withheld, valoriss takes the withheld 30, written as 3000, in place of the
         // note's own ISS of 5.
         t.naNota("issretido", true);
         t.naNota("valorissretido", 30);
       },
       "valoriss", "000000000003000"},
      {"ISS withheld: withheld value",
       [](Rps& t) {
         t.naNota("issretido", true);
         t.naNota("valorissretido", 30);
       },
       "valorissretido", "000000000003000"},
      {"ISS withheld: payable",
       [](Rps& t) {
         // The withheld tax comes off the services: 100 less 30 is 70, written as 7000.
         t.naNota("issretido", true);
         t.naNota("valorissretido", 30);
       },
       "valorliquidonfse", "000000000007000"},
      {"ISS not withheld: flag", [](Rps&) {}, "issretido", "2"},
      {"ISS not withheld: value", [](Rps&) {}, "valoriss", "000000000000500"},
      {"ISS not withheld: withheld value", [](Rps&) {}, "valorissretido", "000000000000000"},
      {"negative payable as its digits", [](Rps& t) { t.naNota("PIS", 120); }, "valorliquidonfse", "000000000002000"},
      {"crt 1", [](Rps&) { common::empresa().crtempresa = QStringLiteral("1"); }, "OptanteSimplesNacional", "1"},
      {"crt 2", [](Rps&) { common::empresa().crtempresa = QStringLiteral("2"); }, "OptanteSimplesNacional", "1"},
      {"crt 3", [](Rps&) { common::empresa().crtempresa = QStringLiteral("3"); }, "OptanteSimplesNacional", "2"},
      {"regime 0", [](Rps&) { common::empresa().regimeprefeitura = QStringLiteral("0"); }, "ide_regime", " "},
      {"regime 06", [](Rps&) { common::empresa().regimeprefeitura = QStringLiteral("06"); }, "ide_regime", "6"},
      {"cancelled", [](Rps& t) { t.naNota("CANCELADA", true); }, "Status", "2"},
      {"not cancelled", [](Rps& t) { t.naNota("CANCELADA", QVariant()); }, "Status", "1"},
      {"number", [](Rps&) {}, "ide_nNF", "000000000001234"},
      {"date", [](Rps&) {}, "ide_dEmi", "2016-03-05T14:05:09"},
      {"nature", [](Rps&) {}, "ide_dNatu", "5"},
      {"replaced RPS", [](Rps& t) { t.naNota("nfesubstituida", "123"); }, "rpssubs", "            123000001"},
      {"no replaced RPS", [](Rps&) {}, "rpssubs", "                     "},
      {"provider registration of 16 digits", [](Rps& t) { t.bnc().execute("UPDATE EMPRESA SET IMunic = '1234567890123456'"); },
       "emi_IM", "123456789012345"},
      {"provider registration empty", [](Rps& t) { t.bnc().execute("UPDATE EMPRESA SET IMunic = NULL"); }, "emi_IM",
       "               "},
      {"provider CNPJ digits", [](Rps&) {}, "emi_CNPJ", "11111111000111"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.prepara(*this);
    const fiscal::LoteRps l = geranfes(entrada());
    // An ASSERT, because there would be no file to read. It ends the whole test, so the remaining
    // cases do not run.
    ASSERT_TRUE(l.gerado);
    EXPECT_EQ(campo(conteudo(l.arquivo), c.campo), c.esperado);
    // Back to the note and company of the fixture.
    bnc().execute(QStringLiteral("DELETE FROM NOTAS1"));
    // Writing the note anew clears whatever columns the case has set, along with the pass, so each
    // case starts from the first pass. The company data is outside that row and is put back
    // separately.
    nota(QStringLiteral("1234"));
    bnc().execute(QStringLiteral("UPDATE EMPRESA SET IMunic = '123.456-7'"));
    common::empresa().crtempresa = QStringLiteral("1");
    common::empresa().regimeprefeitura = QStringLiteral("0");
  }
  EXPECT_TRUE(dialogs.verifyAllConsumed());
}

// --- The taker ------------------------------------------------------------------------

TEST_F(Rps, TheTakersDocumentAndMunicipalRegistration) {
  // Each call is a complete build with a pass of its own, so a later call shows the client as it
  // has been changed by then.
  const auto gera = [this](const QString& cbws = QStringLiteral("3550308 - SAO PAULO")) {
    const fiscal::LoteRps l = geranfes(entrada(QStringLiteral("1234"), cbws));
    EXPECT_TRUE(l.gerado);
    return conteudo(l.arquivo);
  };
  QString r = gera();
  // The document goes to one of two fields, and the other stays blank at its full width, 14 for a
  // CNPJ and 11 for a CPF.
  EXPECT_EQ(campo(r, "dest_CNPJ"), QStringLiteral("12345678000195"));
  EXPECT_EQ(campo(r, "dest_CPF"), QString(11, u' '));
  // A client without a municipal registration gets 15 zeros, but 15 blanks when the city chosen is
  // 4314902.
  EXPECT_EQ(campo(r, "dest_cIMun"), QString(15, u'0'));
  EXPECT_EQ(campo(gera(QStringLiteral("4314902 - PORTO ALEGRE")), "dest_cIMun"), QString(15, u' '));

  noCliente(QStringLiteral("CGC"), QStringLiteral("123.456.789-09"));
  // The flag decides which field the number goes to. It is set together with CGC so that the row
  // describes a person throughout.
  noCliente(QStringLiteral("tipo"), true);
  noCliente(QStringLiteral("Insc Municipal"), QStringLiteral("123.456-7"));
  r = gera();
  EXPECT_EQ(campo(r, "dest_CPF"), QStringLiteral("12345678909"));
  EXPECT_EQ(campo(r, "dest_CNPJ"), QString(14, u' '));
  // The seven digits stand at the left and are filled to 15 on the right, with zeros here and with
  // blanks for 4314902.
  EXPECT_EQ(campo(r, "dest_cIMun"), QStringLiteral("123456700000000"));
  EXPECT_EQ(campo(gera(QStringLiteral("4314902 - PORTO ALEGRE")), "dest_cIMun"), QStringLiteral("1234567        "));
  // A box that names no city: the whole text is the city.
  EXPECT_EQ(campo(gera(QStringLiteral("4314902")), "dest_cIMun"), QStringLiteral("1234567        "));
  EXPECT_TRUE(dialogs.verifyAllConsumed());
}

TEST_F(Rps, TheTelephoneIsElevenDigitsOrRefused) {
  const struct {
    // The usual form is a zero, the area code 11 and eight digits: 01134567890. A nine-digit
    // number takes the place of that zero: 11999998888. A NULL area code becomes 000, whereas one
    // made of blanks is refused.
    QVariant ddd;
    QVariant telefone;
    const char* esperado;  // the field, or the refusal's message
  } casos[] = {
      {QStringLiteral("11"), QStringLiteral("3456-7890"), "01134567890"},
      {QStringLiteral("11"), QStringLiteral("99999-8888"), "11999998888"},
      {QStringLiteral("11"), QStringLiteral("1134567890"), "01134567890"},
      {QStringLiteral("1"), QStringLiteral("34567890"), "00134567890"},
      {QStringLiteral("011"), QStringLiteral("34567890"), "01134567890"},
      {QStringLiteral("(011)"), QStringLiteral("34567890"), "00034567890"},
      {QVariant(), QStringLiteral("34567890"), "00034567890"},
      {QStringLiteral("11"), QStringLiteral("3456-789"), "01100000000"},
      {QStringLiteral("11"), QStringLiteral("3456789"), "Favor informar o Telefone do cliente corretamente!!"},
      {QStringLiteral("11"), QVariant(), "Favor informar o Telefone do cliente corretamente!!"},
      {QStringLiteral("  "), QStringLiteral("34567890"), "Favor informar o DDD do cliente corretamente!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado);
    // Both columns are written in each case, so none depends on what the one before it left.
    noCliente(QStringLiteral("DDD 1"), c.ddd);
    noCliente(QStringLiteral("TELEFONE 1"), c.telefone);
    const QString esperado = QString::fromUtf8(c.esperado);
    // The expected text does two jobs: if it starts with Favor it is the message of a refusal,
    // otherwise it is the content of the field.
    const bool recusa = esperado.startsWith(QStringLiteral("Favor"));
    // Announced for refusals only, since an expected message that never comes would fail the final
    // check.
    if (recusa) dialogs.expectMessage(esperado);
    const fiscal::LoteRps l = geranfes(entrada());
    EXPECT_EQ(l.gerado, !recusa);
    if (!recusa) {
      EXPECT_EQ(campo(conteudo(l.arquivo), "dest_fone"), esperado);
    }
  }
  EXPECT_TRUE(dialogs.verifyAllConsumed());
}

TEST_F(Rps, TheTakersAddressContactsAndWork) {
  // Covers three changes at once: accents are dropped, the apostrophe disappears and the ½ sign is
  // spelled 1/2, giving JOAO DAVILA 1/2.
  noCliente(QStringLiteral("CLIENTE"), QStringLiteral("JOÃO D'ÁVILA ½"));
  noCliente(QStringLiteral("complemento"), QVariant());
  noCliente(QStringLiteral("CEP"), QVariant());
  naNota(QStringLiteral("codigoobra"), QStringLiteral("12.3"));
  const fiscal::LoteRps l = geranfes(entrada());
  ASSERT_TRUE(l.gerado);
  const QString r = conteudo(l.arquivo);
  EXPECT_EQ(campo(r, "dest_xNome"), QStringLiteral("JOAO DAVILA 1/2").leftJustified(115, u' '));
  EXPECT_EQ(campo(r, "dest_xLgr"), QStringLiteral("AV PAULISTA").leftJustified(125, u' '));
  // A NULL column is written as blanks over the whole width, so the fields after it keep their
  // places. The same holds for the postal code below.
  EXPECT_EQ(campo(r, "dest_xCpl"), QString(60, u' '));
  EXPECT_EQ(campo(r, "dest_cMun"), QStringLiteral("3550308"));
  EXPECT_EQ(campo(r, "dest_UF"), QStringLiteral("SP"));
  EXPECT_EQ(campo(r, "dest_CEP"), QString(8, u' '));
  EXPECT_EQ(campo(r, "dest_email"), QStringLiteral("compras@cliente.com.br").leftJustified(80, u' '));
  // The full stop is dropped, so 12.3 becomes 123 before the padding.
  EXPECT_EQ(campo(r, "codigoobra"), QStringLiteral("123").leftJustified(15, u' '));
  // nota does not set this column, so it shows what a new note gives.
  EXPECT_EQ(campo(r, "art"), QString(15, u' '));
  EXPECT_EQ(campo(r, "interRazaoSocial"), QString(115, u' '));
}

// --- Service lines -------------------------------------------------------------------

TEST_F(Rps, TheServiceCityRulesForItem140101) {
  // The service line is the fixture's 14.01.01 in each case; just the city changes. The item field
  // is 5 characters wide, which is why 1401 and 14.0 end in a blank here, while the tax code is
  // padded to 20 in the check.
  const struct {
    const char* cidade;
    const char* item;
    const char* codigo;
  } casos[] = {
      {"3304557", "1401 ", "140101"}, {"3300456", "1401 ", "01"},     {"3541406", "14.01", "14.01"}, {"3548500", "1401 ", "1"},
      {"3303500", "14.0 ", "14.01"},  {"4314902", "14.01", "140101"}, {"3550308", "14.01", "14.01"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cidade);
    const fiscal::LoteRps l =
        geranfes(entrada(QStringLiteral("1234"), QLatin1String(c.cidade) + QStringLiteral(" - CIDADE")));
    ASSERT_TRUE(l.gerado);
    const QString r = conteudo(l.arquivo);
    EXPECT_EQ(campo(r, "itemlistaservico"), QLatin1String(c.item));
    EXPECT_EQ(campo(r, "CodigoTributacaoMunicipio"), QString::fromLatin1(c.codigo).leftJustified(20, u' '));
    // 3300456 is the one city in this table whose ISS value is written as zero; the others show
    // the note's 5,00.
    EXPECT_EQ(campo(r, "valoriss"),
              QString::fromLatin1(qstrcmp(c.cidade, "3300456") == 0 ? "000000000000000" : "000000000000500"));
  }
}

TEST_F(Rps, TheLastServiceLineStandsAndItsDescriptionKeepsItsLineBreaksAsBars) {
  // Added after the fixture's line, which stays in the table. The blanks around item and
  // description are there to show that both are trimmed.
  servico(QStringLiteral("1234"), QStringLiteral(" 7.02 "), QStringLiteral(" MANUTENÇÃO\r\nPREVENTIVA "), 2.5);
  const fiscal::LoteRps l = geranfes(entrada());
  ASSERT_TRUE(l.gerado);
  const QString r = conteudo(l.arquivo);
  // Trimmed to 7.02 and then filled again to the width of 5.
  EXPECT_EQ(campo(r, "itemlistaservico"), QStringLiteral("7.02 "));
  // Carriage return and line feed each become a bar, so one line break gives two.
  EXPECT_EQ(campo(r, "Discriminacao"), QStringLiteral("MANUTENCAO||PREVENTIVA").leftJustified(2000, u' '));
  EXPECT_EQ(campo(r, "Aliquota"), QStringLiteral("00250"));
  // A second service line does not lengthen the record, which has room for one service.
  EXPECT_EQ(r.size(), 3053);
}

TEST(RpsFields, TheIssRateIsHundredthsOfAPercentInFiveDigits) {
  // The rate is multiplied by 100 and filled with zeros on the left: 2.75 gives 275 and then
  // 00275, and 10 gives 01000.
  for (const auto& [taxa, esperado] : {std::pair{0.0, "00000"}, std::pair{5.0, "00500"}, std::pair{2.5, "00250"},
                                       std::pair{2.75, "00275"}, std::pair{10.0, "01000"}})
    EXPECT_EQ(fiscal::rps::aliquota(taxa), QLatin1String(esperado)) << taxa;
}

// --- Width checks -------------------------------------------------------------------

TEST_F(Rps, AWrongRecordLengthNamesEveryWrongFieldInOrderAndWritesNothing) {
  // With no service line, four fields stay empty. Their widths of 5, 5, 20 and 2000 put the record
  // 2030 characters short.
  bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS SERVICOS1]"));
  // Seven digits remain without the hyphen, one fewer than the field's 8.
  noCliente(QStringLiteral("CEP"), QStringLiteral("1310-100"));
  // The general notice comes first, then one box for each wrong field in the order of the record.
  // The blanks at the end of the texts belong to them and are compared too.
  dialogs.expectQuestion(QStringLiteral("Erro na formação da Chave Nfse"));
  const QString o = QStringLiteral(" O Correto é : ");
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo: 0") + o + QStringLiteral("5  do campo - Aliquota") +
                         QString(10, u' '));
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo: 0") + o + QStringLiteral("5  do campo - itemlistaservico") +
                         QString(10, u' '));
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo: 0") + o +
                         QStringLiteral("20  do campo - CodigoTributacaoMunicipio  "));
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo: 0") + o +
                         QStringLiteral("2000  do campo - Discriminacao  "));
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo: 7") + o + QStringLiteral("8  do campo - dest_CEP") +
                         QString(10, u' '));
  const fiscal::LoteRps l = geranfes(entrada());
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  // One general notice and five fields.
  ASSERT_EQ(dialogs.shown().size(), 6);
  EXPECT_EQ(dialogs.shown()[0].title, common::shared().titulomsg);
  EXPECT_EQ(dialogs.shown()[0].style, ui::vbExclamation | ui::vbOKOnly);
  EXPECT_EQ(dialogs.shown()[1].style, ui::vbOKOnly);
  EXPECT_FALSE(l.gerado);
  EXPECT_FALSE(gerada());
  // The client folder is missing as well, so the widths are checked before anything is created on
  // disk.
  EXPECT_FALSE(QDir(QDir(pasta.path()).filePath(QStringLiteral("cliente-00042"))).exists());
}

TEST_F(Rps, FieldsWrongByOppositeAmountsPassTheLengthTest) {
  // One character too few here and one too many in art, 16 against 15, cancel out, and the record
  // comes to 3053 again. The fields are looked at one by one only when the total is wrong, so no
  // box appears.
  noCliente(QStringLiteral("CEP"), QStringLiteral("1310-100"));
  naNota(QStringLiteral("art"), QStringLiteral("1234567890123456"));
  const fiscal::LoteRps l = geranfes(entrada());
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  ASSERT_TRUE(l.gerado);
  EXPECT_EQ(conteudo(l.arquivo).size(), 3053);
}

TEST_F(Rps, AFailingStepIsToldAndTheNextOneRuns) {
  // A NULL amount makes the PIS step fail, and after it the step for the payable amount, which
  // also needs PIS.
  naNota(QStringLiteral("PIS"), QVariant());
  // The step and the number, then what failed.
  dialogs.expectQuestion(QStringLiteral("Erro na linha 112 - 94 - "), ui::ScriptedDialogs::Contains);
  // This second message shows that the build went on after the first failure.
  dialogs.expectQuestion(QStringLiteral("Erro na linha 132 - 94 - "), ui::ScriptedDialogs::Contains);
  dialogs.expectQuestion(QStringLiteral("Erro na formação da Chave Nfse"));
  // The failed steps left their fields empty, so the record is 30 characters short and the width
  // check names the two of them.
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo: 0 O Correto é : 15  do campo - valorpis") +
                         QString(10, u' '));
  dialogs.expectQuestion(QStringLiteral("Corrija o Tamanho do campo: 0 O Correto é : 15  do campo - valorliquidonfse") +
                         QString(10, u' '));
  // The build runs to the width check and is refused there, so the note is not marked.
  EXPECT_FALSE(geranfes(entrada()).gerado);
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  EXPECT_FALSE(gerada());
}

}  // namespace
