#include <gtest/gtest.h>

#include <QJsonObject>
#include <atomic>
#include <mutex>

#include "fiscal/nfse/nacional_record.h"
#include "nfse_nacional_fixture.h"
#include "platform/fiscal/nfse/nacional.h"
#include "platform/fiscal/stub_nfse_nacional.h"
#include "support/final_rows.h"
#include "support/two_stations.h"

namespace {

using fiscal::EmissaoNacional;

class EmissaoNacionalTest : public testnfse::Nacional {
 protected:
  testnfse::StubNacional peer;
  nfe::Certificado cert;

  void SetUp() override {
    Nacional::SetUp();
    cert = certificado();
  }

  EmissaoNacional emite(const db::Connection& c) {
    const nfse::Nacional api(peer.configuracao(), cert);
    return fiscal::emitenfsenacional(c, QStringLiteral("1234"), common::NfseDestino::NacionalRestrita, cert, api, agora());
  }
  EmissaoNacional emite() { return emite(bnc()); }

  QVariantList danota(const QString& colunas) {
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT %1 FROM NOTAS1 WHERE [NUMERO DA NOTA] = '1234'").arg(colunas));
    QVariantList l;
    if (rs.count() == 0) return l;
    for (int i = 0; i < rs.fieldCount(); ++i) l << (rs[i].isNull() ? QVariant() : QVariant(rs[i].text()));
    return l;
  }
  QString id() { return QStringLiteral("DPS350950221111111100011100001000000000000001"); }
};

#define PRONTOS()                                                \
  do {                                                           \
    TESTNFE_PKI_PRONTA();                                        \
    ASSERT_TRUE(peer.pronto()) << qPrintable(peer.erro());       \
    ASSERT_TRUE(cert.aberto()) << qPrintable(cert.mensagem());   \
  } while (0)

TEST_F(EmissaoNacionalTest, TheIssuedNfseLeavesItsKeyNumberAndXmlOnTheNoteWhichBecomesFinal) {
  PRONTOS();
  const EmissaoNacional r = emite();
  ASSERT_EQ(r.resultado, EmissaoNacional::Emitida) << qPrintable(r.mensagem);
  EXPECT_EQ(r.chave.size(), 50);
  EXPECT_EQ(r.numero, QStringLiteral("1"));
  EXPECT_EQ(r.iddps, id());
  // The peer took the DPS compressed in JSON over mutual TLS, valid against
  // the schema and with its signature verified.
  const QList<testnfse::StubNacional::Recebido> recebidos = peer.recebidos();
  ASSERT_EQ(recebidos.size(), 1);
  EXPECT_TRUE(recebidos[0].ok) << qPrintable(recebidos[0].motivo);
  EXPECT_EQ(recebidos[0].metodo + u' ' + recebidos[0].caminho, QStringLiteral("POST /nfse"));
  EXPECT_TRUE(recebidos[0].documento.contains("Id=\"" + id().toLatin1() + "\""));

  const QVariantList l = danota(QStringLiteral("[chave nfse], numeronfse, [id dps], [serie dps], [numero dps]"));
  EXPECT_EQ(l, (QVariantList{r.chave, QStringLiteral("1"), id(), QStringLiteral("1"), QStringLiteral("1")}));
  EXPECT_TRUE(danota(QStringLiteral("[xml nfse]")).value(0).toString().contains(QStringLiteral("<nNFSe>1</nNFSe>")));
  EXPECT_FALSE(danota(QStringLiteral("[data autorizacao]")).value(0).isNull());
  EXPECT_TRUE(testsupport::recusadafinal(bnc(), QStringLiteral("UPDATE NOTAS1 SET [chave nfse] = 'X' WHERE [NUMERO DA NOTA] = '1234'")));

  // Again: the note has its NFS-e and nothing goes to the issuer.
  const EmissaoNacional de_novo = emite();
  EXPECT_EQ(de_novo.resultado, EmissaoNacional::JaEmitida);
  EXPECT_EQ(de_novo.chave, r.chave);
  EXPECT_EQ(peer.recebidos().size(), 1);
}

TEST_F(EmissaoNacionalTest, ARefusalIsToldWithTheIssuersCodeAndTheNextTryReusesTheDps) {
  PRONTOS();
  peer.recusa(QStringLiteral("E0312"), QStringLiteral("Código de tributação nacional inexistente"));
  const EmissaoNacional r = emite();
  EXPECT_EQ(r.resultado, EmissaoNacional::Recusada);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("E0312 - Código de tributação nacional inexistente"))) << qPrintable(r.mensagem);
  EXPECT_EQ(danota(QStringLiteral("[chave nfse], numeronfse, [id dps]")), (QVariantList{QVariant(), QVariant(), id()}));
  EXPECT_FALSE(testsupport::recusadafinal(bnc(), QStringLiteral("UPDATE NOTAS1 SET CPOF = '5933' WHERE [NUMERO DA NOTA] = '1234'")));

  // The DPS fixed for the refused send is asked for, then sent again under
  // its own identifier.
  const EmissaoNacional s = emite();
  ASSERT_EQ(s.resultado, EmissaoNacional::Emitida) << qPrintable(s.mensagem);
  EXPECT_EQ(peer.pedidos(), (QStringList{QStringLiteral("POST /nfse"), QStringLiteral("GET /dps/") + id(), QStringLiteral("POST /nfse")}));
  EXPECT_EQ(peer.emitidas(), (QJsonObject{{id(), s.chave}}));
}

TEST_F(EmissaoNacionalTest, ALostAnswerIsFollowedByTheDpsLookUpAndTheNoteIsIssuedOnce) {
  PRONTOS();
  peer.perde();
  const EmissaoNacional r = emite();
  ASSERT_EQ(r.resultado, EmissaoNacional::Emitida) << qPrintable(r.mensagem);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("já tinha sido emitida"))) << qPrintable(r.mensagem);
  EXPECT_EQ(peer.emitidas(), (QJsonObject{{id(), r.chave}}));
  EXPECT_EQ(peer.pedidos(), (QStringList{QStringLiteral("POST /nfse"), QStringLiteral("GET /dps/") + id(),
                                         QStringLiteral("GET /nfse/") + r.chave}));
  EXPECT_EQ(danota(QStringLiteral("[chave nfse], numeronfse")), (QVariantList{r.chave, QStringLiteral("1")}));
}

// No answer at all, and the look-up gets none either: nothing is marked,
// and the next try asks for the DPS before sending.
TEST_F(EmissaoNacionalTest, AnIssuerThatDoesNotAnswerLeavesTheNoteUnmarked) {
  PRONTOS();
  nfse::ConfiguracaoNacional fechado = peer.configuracao();
  fechado.endereco = QStringLiteral("https://127.0.0.1:1/SefinNacional");
  const nfse::Nacional api(fechado, cert);
  const EmissaoNacional r =
      fiscal::emitenfsenacional(bnc(), QStringLiteral("1234"), common::NfseDestino::NacionalRestrita, cert, api, agora());
  EXPECT_EQ(r.resultado, EmissaoNacional::SemResposta);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não respondeu"))) << qPrintable(r.mensagem);
  EXPECT_EQ(danota(QStringLiteral("[chave nfse], numeronfse, [id dps]")), (QVariantList{QVariant(), QVariant(), id()}));
  const EmissaoNacional s = emite();
  ASSERT_EQ(s.resultado, EmissaoNacional::Emitida) << qPrintable(s.mensagem);
  EXPECT_EQ(peer.pedidos(), (QStringList{QStringLiteral("GET /dps/") + id(), QStringLiteral("POST /nfse")}));
}

// The DPS numbers run per company and series.
TEST_F(EmissaoNacionalTest, EachNoteTakesTheNextDpsNumberOfItsSeries) {
  PRONTOS();
  nota(QStringLiteral("1235"));
  servico(QStringLiteral("1235"), QStringLiteral("14.01.01"), QStringLiteral("RECARGA"), 5);
  ASSERT_EQ(emite().resultado, EmissaoNacional::Emitida);
  const nfse::Nacional api(peer.configuracao(), cert);
  const EmissaoNacional r =
      fiscal::emitenfsenacional(bnc(), QStringLiteral("1235"), common::NfseDestino::NacionalRestrita, cert, api, agora());
  ASSERT_EQ(r.resultado, EmissaoNacional::Emitida) << qPrintable(r.mensagem);
  EXPECT_EQ(r.iddps, QStringLiteral("DPS350950221111111100011100001000000000000002"));
}

// The query: nothing before a send; by the DPS an NFS-e the note lost is
// found and recorded; by the key the NFS-e as the issuer holds it.
TEST_F(EmissaoNacionalTest, AQueryFindsTheNfseByItsDpsOrByItsKey) {
  PRONTOS();
  const nfse::Nacional api(peer.configuracao(), cert);
  const auto consulta = [&] { return fiscal::consultanfsenacional(bnc(), QStringLiteral("1234"), api); };
  EXPECT_TRUE(consulta().mensagem.contains(QStringLiteral("ainda não foi enviada")));
  const EmissaoNacional r = emite();
  ASSERT_EQ(r.resultado, EmissaoNacional::Emitida) << qPrintable(r.mensagem);
  // The answer as if it had never been recorded.
  testsupport::escrevefinais(bnc().database(), [&] {
    bnc().execute(QStringLiteral("UPDATE NOTAS1 SET [chave nfse] = NULL, numeronfse = NULL, [xml nfse] = NULL"));
  });
  const EmissaoNacional pordps = consulta();
  EXPECT_EQ(pordps.resultado, EmissaoNacional::Emitida) << qPrintable(pordps.mensagem);
  EXPECT_EQ(danota(QStringLiteral("[chave nfse], numeronfse")), (QVariantList{r.chave, QStringLiteral("1")}));
  const EmissaoNacional porchave = consulta();
  EXPECT_EQ(porchave.resultado, EmissaoNacional::JaEmitida) << qPrintable(porchave.mensagem);
  EXPECT_TRUE(porchave.xml.contains("<nNFSe>1</nNFSe>"));
  EXPECT_EQ(peer.pedidos(), (QStringList{QStringLiteral("POST /nfse"), QStringLiteral("GET /dps/") + id(),
                                         QStringLiteral("GET /nfse/") + r.chave, QStringLiteral("GET /nfse/") + r.chave}));
  EXPECT_EQ(peer.emitidas().size(), 1);
}

TEST_F(EmissaoNacionalTest, TheNationalEventCancelsTheNfseAndTheNoteFollowsAsTheCitysCancellation) {
  PRONTOS();
  const nfse::Nacional api(peer.configuracao(), cert);
  const auto cancela = [&](const QString& motivo) {
    return fiscal::cancelanfsenacional(bnc(), QStringLiteral("1234"), common::NfseDestino::NacionalRestrita, QStringLiteral("2"),
                                       motivo, QStringLiteral("2 - Serviço não prestado"), cert, api, agora());
  };
  // Nothing to cancel before the NFS-e, nor with a reason too short.
  EXPECT_TRUE(cancela(QStringLiteral("Serviço não prestado")).mensagem.contains(QStringLiteral("Não tem NFS-e")));
  const EmissaoNacional r = emite();
  ASSERT_EQ(r.resultado, EmissaoNacional::Emitida) << qPrintable(r.mensagem);
  EXPECT_TRUE(cancela(QStringLiteral("curto")).mensagem.contains(QStringLiteral("15 caracteres")));
  EXPECT_EQ(peer.recebidos().size(), 1);

  const fiscal::CancelamentoNacional c = cancela(QStringLiteral("Serviço não prestado"));
  ASSERT_TRUE(c.cancelada) << qPrintable(c.mensagem);
  const QList<testnfse::StubNacional::Recebido> recebidos = peer.recebidos();
  ASSERT_EQ(recebidos.size(), 2);
  EXPECT_EQ(recebidos[1].metodo + u' ' + recebidos[1].caminho, QStringLiteral("POST /nfse/") + r.chave + QStringLiteral("/eventos"));
  EXPECT_TRUE(recebidos[1].ok) << qPrintable(recebidos[1].motivo);  // the event's schema and signature
  EXPECT_EQ(campo(recebidos[1].documento, QStringLiteral("infPedReg/e101101/cMotivo")), QStringLiteral("2"));
  EXPECT_TRUE(c.evento.contains("<evento"));
  EXPECT_TRUE(db::toFlag(bnc().scalar(QStringLiteral("SELECT CANCELADA FROM NOTAS1 WHERE [NUMERO DA NOTA] = '1234'"))));
  EXPECT_EQ(danota(QStringLiteral("motivo")), (QVariantList{QStringLiteral("2 - Serviço não prestado")}));
  EXPECT_FALSE(danota(QStringLiteral("[data cancelamento]")).value(0).isNull());
}

TEST_F(EmissaoNacionalTest, TwoStationsIssuingOneNoteGetOneNfse) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  PRONTOS();
  std::atomic<int> emitidas{0}, jaemitidas{0};
  std::mutex trava;
  QStringList outras;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int) {
    const EmissaoNacional r = emite(c);
    if (r.resultado == EmissaoNacional::Emitida) ++emitidas;
    else if (r.resultado == EmissaoNacional::JaEmitida) ++jaemitidas;
    else {
      const std::lock_guard<std::mutex> l(trava);
      outras << r.mensagem;
    }
  }));
  EXPECT_EQ(emitidas.load(), 1);
  EXPECT_EQ(jaemitidas.load(), 1);
  EXPECT_EQ(outras, QStringList{});
  EXPECT_EQ(peer.emitidas().size(), 1);
  EXPECT_EQ(peer.pedidos().count(QStringLiteral("POST /nfse")), 1);
}

}  // namespace
