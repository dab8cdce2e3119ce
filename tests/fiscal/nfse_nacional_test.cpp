#include <gtest/gtest.h>

#include <QJsonObject>
#include <atomic>
#include <mutex>

#include "company/nfse_editions_record.h"
#include "fiscal/nfse/nacional_record.h"
#include "nfse_nacional_fixture.h"
#include "platform/fiscal/nfe/assinatura.h"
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
  EXPECT_FALSE(testsupport::recusadafinal(bnc(), QStringLiteral("UPDATE NOTAS1 SET CPOF = '1' WHERE [NUMERO DA NOTA] = '1234'")));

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

// A DPS the issuer refuses for its schema (E1235) is told with the
// edition it was built to, from which day, and where that day is moved;
// the day moved there, the refusal names what the settings hold.
// Another refusal names no edition.
TEST_F(EmissaoNacionalTest, ARefusalForTheSchemaNamesTheEditionSentAndTheSettingThatMovesIt) {
  PRONTOS();
  peer.recusa(QStringLiteral("E0312"), QStringLiteral("Código de tributação nacional inexistente"));
  EXPECT_FALSE(emite().mensagem.contains(QStringLiteral("edição")));

  peer.recusa(QStringLiteral("E1235"), QStringLiteral("Falha no esquema XML do DF-e."));
  const EmissaoNacional r = emite();
  EXPECT_EQ(r.resultado, EmissaoNacional::Recusada);
  for (const QString& parte : {QStringLiteral("E1235 - Falha no esquema XML do DF-e."),
                               QStringLiteral("A DPS foi montada na edição NT 009 (revisão do IBS/CBS) do leiaute nacional, "
                                              "que o emissor de produção restrita toma desde 24/11/2026"),
                               QStringLiteral("release 2"),
                               QStringLiteral("Configurações do Sistema > aba \"Notas Fiscais\" > quadro \"Edições da NFS-e "
                                              "nacional\"")})
    EXPECT_TRUE(r.mensagem.contains(parte)) << qPrintable(parte) << "\n" << qPrintable(r.mensagem);

  // The issuer's notice moved the day: the next refusal names the day and
  // the source the settings now hold.
  common::bancsenha().execute(
      QStringLiteral("UPDATE [EDICOES NFSE NACIONAL] SET DESDE = ?, FONTE = ? WHERE AMBIENTE = 2 AND EDICAO = ?"),
      {QDate(2026, 12, 1), QStringLiteral("Notícia do CGNFS-e de 01/12/2026"), QString::fromLatin1(company::EdicaoNfseRevisao2026)});
  peer.recusa(QStringLiteral("E1235"), QStringLiteral("Falha no esquema XML do DF-e."));
  const EmissaoNacional s = emite();
  EXPECT_TRUE(s.mensagem.contains(QStringLiteral("que o emissor de produção restrita toma desde 01/12/2026 (Notícia do CGNFS-e "
                                                 "de 01/12/2026)")))
      << qPrintable(s.mensagem);
}

}  // namespace

namespace {

#undef PRONTOS

using fiscal::EmissaoNacional;

class RespostaNacionalTest : public testnfse::Nacional {
 protected:
  testnfse::StubNacional peer;
  nfe::Certificado cert;

  void SetUp() override {
    Nacional::SetUp();
    cert = certificado();
  }

  // A note of its own, with one service line of that item.
  QString novanota(int n, const QString& item = QStringLiteral("14.01.01")) {
    const QString numero = QString::number(2000 + n);
    nota(numero);
    servico(numero, item, QStringLiteral("RECARGA"), 5);
    return numero;
  }
  EmissaoNacional emite(const QString& numero) {
    const nfse::Nacional api(peer.configuracao(), cert);
    return fiscal::emitenfsenacional(bnc(), numero, common::NfseDestino::NacionalRestrita, cert, api, agora());
  }
  QVariantList danota(const QString& numero) {
    const db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT [chave nfse], numeronfse, [xml nfse] FROM NOTAS1 WHERE [NUMERO DA NOTA] = ?"), {numero});
    QVariantList l;
    for (int i = 0; rs.count() > 0 && i < rs.fieldCount(); ++i) l << (rs[i].isNull() ? QVariant() : QVariant(rs[i].text()));
    return l;
  }
};

#define PRONTOS()                                              \
  do {                                                         \
    TESTNFE_PKI_PRONTA();                                      \
    ASSERT_TRUE(peer.pronto()) << qPrintable(peer.erro());     \
    ASSERT_TRUE(cert.aberto()) << qPrintable(cert.mensagem()); \
  } while (0)

// An answer that is not the NFS-e of this DPS is refused in words:
// nothing is recorded, the note stays as it was and not final, and the
// answer comes back to be kept.
TEST_F(RespostaNacionalTest, AnAnswerThatIsNotThisDpssNfseRecordsNothing) {
  PRONTOS();
  struct Caso {
    const char* defeito;
    const char* recusa;
  };
  const std::vector<Caso> casos{
      {"outradps", "O emissor nacional respondeu com uma NFS-e de outra DPS: nada foi gravado."},
      {"letras", "chave de acesso fora do leiaute"},
      {"curta", "chave de acesso fora do leiaute"},
      {"dv", "dígito verificador não confere"},
      {"semassinatura", "assinatura não confere (sem assinatura)"},
      {"assinaturaerrada", "assinatura não confere"},
      // A valid signature, but by a self-signed key, not the issuer's.
      {"autoassinada", "é autoassinado, não de uma AC raiz confiável"},
      // One field spoilt alone, the rest as made and signed by the issuer:
      // each check refuses its own.
      {"iddps-inscricao", "O emissor nacional respondeu com uma NFS-e de outra DPS: nada foi gravado."},
      {"ndps", "O emissor nacional respondeu com uma NFS-e de outra DPS: nada foi gravado."},
      {"serie", "O emissor nacional respondeu com uma NFS-e de outra DPS: nada foi gravado."},
      {"chave-municipio", "chave de acesso que não é de uma NFS-e desta empresa"},
      {"chave-inscricao", "chave de acesso que não é de uma NFS-e desta empresa"},
      {"nnfse", "número de NFS-e que não é o da chave de acesso"},
      {"idnfse", "NFS-e de outra chave de acesso"},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.defeito);
    const QString numero = novanota(int(i));
    peer.emitecomdefeito(QString::fromLatin1(c.defeito));
    const EmissaoNacional r = emite(numero);
    EXPECT_EQ(r.resultado, EmissaoNacional::Invalida) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.recusa))) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.resposta.contains("nfseXmlGZipB64")) << r.resposta.constData();
    EXPECT_EQ(danota(numero), (QVariantList{QVariant(), QVariant(), QVariant()}));
    EXPECT_FALSE(testsupport::recusadafinal(
        bnc(), QStringLiteral("UPDATE NOTAS1 SET CPOF = '1' WHERE [NUMERO DA NOTA] = '%1'").arg(numero)));
  }
  // The same DPS asked again: the NFS-e the issuer holds for it, checked,
  // is the one recorded.
  const EmissaoNacional r = emite(QStringLiteral("2000"));
  ASSERT_EQ(r.resultado, EmissaoNacional::Emitida) << qPrintable(r.mensagem);
  EXPECT_EQ(danota(QStringLiteral("2000")).value(0), QVariant(r.chave));
}

// The look-up of a lost answer fails once; the next try finds the NFS-e the
// issuer made: one NFS-e, and the DPS never sent twice.
TEST_F(RespostaNacionalTest, ALostAnswerWhoseLookUpFailsOnceIsFoundByTheNextTry) {
  PRONTOS();
  const QString numero = novanota(0);
  peer.perde();
  peer.perdeconsultas(1);
  const EmissaoNacional primeira = emite(numero);
  EXPECT_EQ(primeira.resultado, EmissaoNacional::SemResposta) << qPrintable(primeira.mensagem);
  EXPECT_EQ(danota(numero), (QVariantList{QVariant(), QVariant(), QVariant()}));
  const EmissaoNacional segunda = emite(numero);
  ASSERT_EQ(segunda.resultado, EmissaoNacional::Emitida) << qPrintable(segunda.mensagem);
  EXPECT_TRUE(segunda.mensagem.contains(QStringLiteral("já tinha sido emitida")));
  EXPECT_EQ(peer.emitidas().size(), 1);
  EXPECT_EQ(peer.pedidos(), (QStringList{QStringLiteral("POST /nfse"), QStringLiteral("GET /dps/") + segunda.iddps,
                                         QStringLiteral("GET /dps/") + segunda.iddps,
                                         QStringLiteral("GET /nfse/") + segunda.chave}));
  EXPECT_EQ(danota(numero).value(0), QVariant(segunda.chave));
}

// What the layout takes issues: a taker without a document, the items as
// the national list writes them, with or without the leading zero.
TEST_F(RespostaNacionalTest, EveryDpsTheLayoutAllowsIssues) {
  PRONTOS();
  struct Caso {
    const char* nome;
    const char* item;
    bool semdocumento;
  };
  int i = 0;
  for (const Caso& c : {Caso{"7.02", "7.02", false}, Caso{"07.02", "07.02", false}, Caso{"no document", "14.01", true}}) {
    SCOPED_TRACE(c.nome);
    if (c.semdocumento) noCliente(QStringLiteral("CGC"), QString());
    const EmissaoNacional r = emite(novanota(i++, QString::fromLatin1(c.item)));
    EXPECT_EQ(r.resultado, EmissaoNacional::Emitida) << qPrintable(r.mensagem);
  }
  // The peer took each DPS as valid against today's schemas.
  for (const testnfse::StubNacional::Recebido& r : peer.recebidos()) EXPECT_TRUE(r.ok) << qPrintable(r.motivo);
  EXPECT_EQ(peer.emitidas().size(), 3);
}

// A company of an earlier version that never chose its regime: told
// which road its notes would take and where to choose it, before a DPS
// is even fixed; nothing goes to the issuer on that guess.
TEST_F(RespostaNacionalTest, ACompanyThatNeverChoseItsRegimeIsToldBeforeAnyDps) {
  PRONTOS();
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET crt = NULL, [nfse nacional] = NULL"));
  const EmissaoNacional r = emite(novanota(0));
  EXPECT_EQ(r.resultado, EmissaoNacional::Falhou);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("nunca foi escolhido"))) << qPrintable(r.mensagem);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Onde fica: menu Configurações > Alterar Dados Cadastrais Empresa")));
  EXPECT_EQ(peer.pedidos(), QStringList{});
  EXPECT_TRUE(bnc().scalar(QStringLiteral("SELECT [id dps] FROM NOTAS1 WHERE [NUMERO DA NOTA] = '2000'")).isNull());
  // Either choice lets it go.
  for (const char* escolha : {"UPDATE EMPRESA SET crt = 1", "UPDATE EMPRESA SET crt = NULL, [nfse nacional] = 2"}) {
    bnc().execute(QString::fromLatin1(escolha));
    EXPECT_EQ(fiscal::rotanaoescolhida(bnc()), QString()) << escolha;
  }
  EXPECT_EQ(emite(QStringLiteral("2000")).resultado, EmissaoNacional::Emitida);
}

// The environment follows the company's stored choice, else the note's.
TEST_F(RespostaNacionalTest, TheNationalEnvironmentIsTheStoredOneElseTheNotes) {
  using common::NfseDestino;
  struct Caso {
    QVariant gravado;
    int ambientenota;
    NfseDestino destino;
  };
  for (const Caso& c : {Caso{QVariant(), 2, NfseDestino::NacionalRestrita}, Caso{QVariant(), 1, NfseDestino::NacionalProducao},
                        Caso{2, 1, NfseDestino::NacionalRestrita}, Caso{1, 2, NfseDestino::NacionalProducao}}) {
    bnc().execute(QStringLiteral("UPDATE EMPRESA SET [nfse nacional] = ?"), {c.gravado});
    EXPECT_EQ(fiscal::destinonacional(bnc(), c.ambientenota), c.destino) << c.gravado.toString().toStdString() << c.ambientenota;
  }
}

// The cancellation's answer must be the registered cancellation of this
// key: another key's, or one without the issuer's signature, cancels
// nothing.
TEST_F(RespostaNacionalTest, ACancellationAnswerForAnotherKeyOrUnsignedCancelsNothing) {
  PRONTOS();
  const QString numero = novanota(0);
  const EmissaoNacional r = emite(numero);
  ASSERT_EQ(r.resultado, EmissaoNacional::Emitida) << qPrintable(r.mensagem);
  const nfse::Nacional api(peer.configuracao(), cert);
  for (const auto& [defeito, recusa] : std::vector<std::pair<const char*, const char*>>{
           {"outrachave", "não é o cancelamento da NFS-e"}, {"semassinatura", "assinatura não confere"}}) {
    SCOPED_TRACE(defeito);
    peer.eventocomdefeito(QString::fromLatin1(defeito));
    const fiscal::CancelamentoNacional c =
        fiscal::cancelanfsenacional(bnc(), numero, common::NfseDestino::NacionalRestrita, QStringLiteral("2"),
                                    QStringLiteral("Serviço não prestado"), QStringLiteral("2 - Serviço não prestado"), cert,
                                    api, agora());
    EXPECT_FALSE(c.cancelada);
    EXPECT_TRUE(c.mensagem.contains(QString::fromUtf8(recusa))) << qPrintable(c.mensagem);
    EXPECT_FALSE(c.resposta.isEmpty());
    EXPECT_FALSE(db::toFlag(
        bnc().scalar(QStringLiteral("SELECT CANCELADA FROM NOTAS1 WHERE [NUMERO DA NOTA] = ?"), {numero})));
  }
}

// The cancellation request of each edition, signed, is valid against that
// edition's schemas: the first reform edition of the restricted
// environment, production's reform edition (the PIS/COFINS note's
// package) and the rework's.
TEST_F(RespostaNacionalTest, TheCancellationRequestOfEachEditionIsValidAgainstItsSchemas) {
  TESTNFE_PKI_PRONTA();
  ASSERT_TRUE(cert.aberto()) << qPrintable(cert.mensagem());
  using common::NfseDestino;
  const QString chave = QStringLiteral("35095021211111111000111000000000000127010000000017");
  for (const auto& [ambiente, dia] : std::vector<std::pair<NfseDestino, QDate>>{{NfseDestino::NacionalRestrita, QDate(2026, 1, 20)},
                                                                               {NfseDestino::NacionalProducao, QDate(2026, 6, 1)},
                                                                               {NfseDestino::NacionalProducao, agora().date()}}) {
    const QDateTime quando(dia, QTime(11, 0), QTimeZone(-3 * 3600));
    const fiscal::EdicaoNacional edicao = fiscal::edicaonacional(common::bancsenha(), ambiente, dia);
    SCOPED_TRACE(pastadaedicao(edicao).toStdString());
    const QByteArray pedido = fiscal::pedidocancelamentonacional(chave, common::empresa().cnpjempresa, ambiente, quando,
                                                                 QStringLiteral("2"), QStringLiteral("Serviço não prestado"));
    const nfe::Assinado a = nfe::assina(pedido, "infPedReg", cert);
    ASSERT_EQ(a.status, 0) << qPrintable(a.mensagem);
    QString erros;
    EXPECT_TRUE(valida(a.xml, QStringLiteral("pedRegEvento_v1.01.xsd"), &erros, pastadaedicao(edicao))) << qPrintable(erros);
    EXPECT_EQ(campo(a.xml, QStringLiteral("infPedReg/nPedRegEvento")),
              edicao == fiscal::EdicaoNacional::Rtc2025 ? QStringLiteral("1") : QStringLiteral("<none>"));
    EXPECT_EQ(verifica(a.xml, "infPedReg"), QString());
  }
}

// A refusal's list in each shape the issuer writes it shows each code
// and text.
TEST_F(RespostaNacionalTest, ARefusalShowsEachCodeWhateverShapeItsListComesIn) {
  PRONTOS();
  int i = 0;
  for (const char* forma : {"erros", "erro-lista", "erro-objeto"}) {
    SCOPED_TRACE(forma);
    peer.recusa(QStringLiteral("E0312"), QStringLiteral("Código inexistente"), QString::fromLatin1(forma));
    const EmissaoNacional r = emite(novanota(i++));
    EXPECT_EQ(r.resultado, EmissaoNacional::Recusada);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("E0312 - Código inexistente"))) << qPrintable(r.mensagem);
  }
}

// Every road that reads an answer of the issuer, given another document's
// answer, refuses it in words and records nothing: the issuance, the
// recovery of a lost answer (its look-up by DPS answering another DPS's
// key, or its fetch by key another key's NFS-e), the query by DPS, the
// query by key of an issued note and the cancellation.
TEST_F(RespostaNacionalTest, EveryRoadRefusesAnotherDocumentsAnswer) {
  PRONTOS();
  const nfse::Nacional api(peer.configuracao(), cert);
  const QString emitida = novanota(0);
  const EmissaoNacional primeira = emite(emitida);
  ASSERT_EQ(primeira.resultado, EmissaoNacional::Emitida) << qPrintable(primeira.mensagem);
  const QVariantList comonaemissao = danota(emitida);

  const QString outra = novanota(1);
  const auto recusada = [&](const EmissaoNacional& r, const QString& numero, const char* palavras) {
    EXPECT_EQ(r.resultado, EmissaoNacional::Invalida) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(palavras))) << qPrintable(r.mensagem);
    EXPECT_TRUE(r.xml.isEmpty());
    EXPECT_FALSE(r.resposta.isEmpty());
    EXPECT_EQ(danota(numero), numero == emitida ? comonaemissao : (QVariantList{QVariant(), QVariant(), QVariant()}));
  };
  {
    SCOPED_TRACE("issuance");
    peer.emitecomdefeito(QStringLiteral("outradps"));
    recusada(emite(outra), outra, "NFS-e de outra DPS");
  }
  {
    SCOPED_TRACE("recovery: the look-up by DPS names another DPS");
    peer.dpscomdefeito(QStringLiteral("trocada"));
    recusada(emite(outra), outra, "com a DPS");
  }
  {
    SCOPED_TRACE("recovery: the fetch by key brings another key's NFS-e");
    const QString perdida = novanota(2);
    peer.perde();
    peer.consultacomdefeito(QStringLiteral("trocada"));
    recusada(emite(perdida), perdida, "NFS-e de outra chave de acesso");
  }
  {
    SCOPED_TRACE("query by DPS");
    peer.dpscomdefeito(QStringLiteral("trocada"));
    recusada(fiscal::consultanfsenacional(bnc(), outra, api), outra, "com a DPS");
  }
  {
    SCOPED_TRACE("query by key");
    peer.consultacomdefeito(QStringLiteral("trocada"));
    recusada(fiscal::consultanfsenacional(bnc(), emitida, api), emitida, "NFS-e de outra chave de acesso");
  }
  {
    SCOPED_TRACE("cancellation");
    peer.eventocomdefeito(QStringLiteral("outrachave"));
    const fiscal::CancelamentoNacional c = fiscal::cancelanfsenacional(
        bnc(), emitida, common::NfseDestino::NacionalRestrita, QStringLiteral("2"), QStringLiteral("Serviço não prestado"),
        QStringLiteral("2 - Serviço não prestado"), cert, api, agora());
    EXPECT_FALSE(c.cancelada);
    EXPECT_TRUE(c.mensagem.contains(QStringLiteral("não é o cancelamento da NFS-e"))) << qPrintable(c.mensagem);
    EXPECT_TRUE(c.evento.isEmpty());
    EXPECT_FALSE(c.resposta.isEmpty());
    EXPECT_FALSE(db::toFlag(bnc().scalar(QStringLiteral("SELECT CANCELADA FROM NOTAS1 WHERE [NUMERO DA NOTA] = ?"), {emitida})));
  }
  // Each note's own answers, checked, are taken.
  const EmissaoNacional porchave = fiscal::consultanfsenacional(bnc(), emitida, api);
  EXPECT_EQ(porchave.resultado, EmissaoNacional::JaEmitida) << qPrintable(porchave.mensagem);
  EXPECT_EQ(porchave.numero, QStringLiteral("1"));
  const EmissaoNacional recuperada = emite(outra);
  EXPECT_EQ(recuperada.resultado, EmissaoNacional::Emitida) << qPrintable(recuperada.mensagem);
}

// The issuer's signature must chain to a root kept: the NFS-e the peer
// signs under the test CA is refused under the ICP-Brasil roots installed
// with the program, and taken once the test CA is a root kept beside them.
TEST_F(RespostaNacionalTest, TheIssuersSignatureMustChainToARootKept) {
  PRONTOS();
  const QString numero = novanota(0);
  nfse::ConfiguracaoNacional icp = peer.configuracao();
  icp.raizes = {QStringLiteral(TARVENDO_SOURCE_DIR "/raizes/icp-brasil")};
  const nfse::Nacional soicp(icp, cert);
  const EmissaoNacional r = fiscal::emitenfsenacional(bnc(), numero, common::NfseDestino::NacionalRestrita, cert, soicp, agora());
  EXPECT_EQ(r.resultado, EmissaoNacional::Invalida);
  EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não vem de uma AC raiz confiável"))) << qPrintable(r.mensagem);
  EXPECT_EQ(danota(numero), (QVariantList{QVariant(), QVariant(), QVariant()}));
  // No root at all refuses every signature, in words.
  nfse::ConfiguracaoNacional nenhuma = peer.configuracao();
  nenhuma.raizes = {};
  const EmissaoNacional semraiz = fiscal::consultanfsenacional(bnc(), numero, nfse::Nacional(nenhuma, cert));
  EXPECT_TRUE(semraiz.mensagem.contains(QStringLiteral("nenhuma AC raiz confiável"))) << qPrintable(semraiz.mensagem);
  icp.raizes << testnfe::pki().ca;
  const EmissaoNacional aceita = fiscal::consultanfsenacional(bnc(), numero, nfse::Nacional(icp, cert));
  EXPECT_EQ(aceita.resultado, EmissaoNacional::Emitida) << qPrintable(aceita.mensagem);
}

}  // namespace
