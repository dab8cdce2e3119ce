// The outside transmitter's reply to a service-invoice batch, read by
// provider and municipality.

#include <gtest/gtest.h>

#include "common/keys.h"
#include "fiscal/nfse/retorno_lote_record.h"
#include "platform/db/connection.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

// Holds the error table with a single row, E10. That makes E10 a listed code and any other code,
// such as E99, an unlisted one.
class RetornoLote : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "erros nfse"}});
    common::bnc().execute(QStringLiteral(
        "INSERT INTO [erros nfse] (CODIGO, MENSAGEM, SOLUCAO) VALUES ('E10', 'RPS já informado', 'Verifique o número')"));
  }
};

TEST_F(RetornoLote, EachProviderHasItsAcceptedFormAndTheListedCodesWin) {
  using R = fiscal::RetornoLote;
  // Closes each DSF case. Its stamp carries the offset -03:00, which the DSF result drops, while
  // the result for 4314902 keeps it.
  const QString Dsf = QStringLiteral("<DataEnvioLote>2015-03-04T10:20:30-03:00</DataEnvioLote><NumeroLote>88</NumeroLote>");
  // The cases come in contrasts. True and true are both accepted, but a lower-case tag is not
  // recognised. City 4314902 is read without a prefix and 3550308 with ns3, and each is also given
  // the other's form. E10 beats a success flag beside it, while E99 does not.
  const struct {
    const char* caso;
    QString xml;
    int provedor;
    const char* municipio;
    R::Tipo tipo;
    QString data;
    QString protocolo;
    // Has a default so that cases expecting no message can leave it out. A listed error joins
    // message and solution with CR LF, the city's own error joins its parts with CR alone.
    QString mensagem = {};
  } casos[] = {
      {"DSF True", "<Sucesso>True</Sucesso>" + Dsf, 1, "3509502", R::Aceito, "04/03/2015 10:20:30", "88"},
      {"DSF true", "<Sucesso>true</Sucesso>" + Dsf, 1, "3509502", R::Aceito, "04/03/2015 10:20:30", "88"},
      {"DSF false", "<Sucesso>false</Sucesso>" + Dsf, 1, "3509502", R::Verifique, {}, {}},
      {"DSF lower-case tag", "<sucesso>true</sucesso>" + Dsf, 1, "3509502", R::NaoReconhecido, {}, {}},
      {"listed code beside success",
       "<Codigo>E10</Codigo><Sucesso>true</Sucesso>" + Dsf,
       1,
       "3509502",
       R::ErroListado,
       {},
       {},
       "RPS já informado\r\nVerifique o número"},
      {"unlisted code", "<Codigo>E99</Codigo><Sucesso>true</Sucesso>" + Dsf, 1, "3509502", R::Aceito, "04/03/2015 10:20:30",
       "88"},
      {"4314902",
       "<NumeroLote>1</NumeroLote><DataRecebimento>2015-03-04T10:20:30-03:00</DataRecebimento><Protocolo>P</Protocolo>", 0,
       "4314902", R::Aceito, "04/03/2015 10:20:30-03:00", "P"},
      {"4314902 with ns3", "<ns3:NumeroLote>1</ns3:NumeroLote>", 0, "4314902", R::NaoReconhecido, {}, {}},
      {"another city without prefixes", "<NumeroLote>1</NumeroLote>", 0, "3550308", R::ErroRecepcao, {}, {}},
      {"another city",
       "<ns3:NumeroLote>1</ns3:NumeroLote><ns3:DataRecebimento>2015-03-04T10:20:30</ns3:DataRecebimento><ns3:Protocolo>Q</"
       "ns3:Protocolo>",
       0, "3550308", R::Aceito, "04/03/2015 10:20:30", "Q"},
      {"ns2 error",
       "<ns2:Codigo>E4</ns2:Codigo><ns2:Mensagem>M</ns2:Mensagem><ns2:Correcao>C</ns2:Correcao>",
       0,
       "3550308",
       R::ErroCidade,
       {},
       {},
       "Erro:E4\rM\rC"},
  };
  for (const auto& c : casos) {
    // Names the case in a failure. The checks are EXPECT, so one wrong field does not hide the
    // others or the cases that follow.
    SCOPED_TRACE(c.caso);
    const R r = fiscal::leretornolote(common::bnc(), c.xml, c.provedor, QString::fromLatin1(c.municipio));
    EXPECT_EQ(r.tipo, c.tipo);
    EXPECT_EQ(r.data, c.data);
    EXPECT_EQ(r.protocolo, c.protocolo);
    EXPECT_EQ(r.mensagem, c.mensagem);
  }
}

}  // namespace
