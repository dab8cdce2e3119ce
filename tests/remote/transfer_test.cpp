// The portal view: its load for the order in hand, the requests it refuses
// before any server, and the client's notice after a completed send only.

#include "remote/transfer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/list_view.h"
#include "portal_fixture.h"
#include "remote/forms.h"
#include "security/logged_user.h"
#include "support/smtp_peer.h"

namespace testportal {
namespace {

class VisaoPortal : public Portal {
 protected:
  remote::transfer* f = nullptr;

  void SetUp() override {
    Portal::SetUp();
    // The form reads no rights: the user holds none.
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::instalacao().servidorportal = QStringLiteral("127.0.0.1:1/portal");  // opened by the test opening
    common::instalacao().enderecoportal = QStringLiteral("https://portal.exemplo/?a=1&b=2");
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES MODELO");
    for (const auto& [email, nome, cargo] : {std::tuple{"compras@acme.com", "MARIA", "COMPRAS"}, std::tuple{"", "SEM EMAIL", ""},
                                             std::tuple{"jose@acme.com", "", ""}, std::tuple{"ana@acme.com", "Ana", "Gerente"}})
      linha(QStringLiteral("BANCMAIL"), QStringLiteral("Emails"),
            {{"codigo", "00001"}, {"email", email}, {"tipo", 1}, {"nome", nome}, {"cargo", cargo}});
    remote::registerForms(ui::forms());
  }
  remote::transfer& abre(const QString& ordem = kOrdem) {
    common::shared().codigoselecionado = ordem;
    f = static_cast<remote::transfer*>(&h.open(QStringLiteral("transfer")));
    return *f;
  }
  void marca(int linha) { f->ListView1->item(linha)->setCheckState(0, Qt::Checked); }
};

TEST_F(VisaoPortal, TheLoadPreparesTheOrderInHandWithTheClientsContacts) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Transferir O.S ") + kOrdem);
  EXPECT_EQ(f->t[34]->text(), QStringLiteral("1"));
  EXPECT_EQ(f->t[33]->text(), QStringLiteral("1"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("Reserva"));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(f->Check1[i]->isChecked());
  EXPECT_FALSE(f->Check3[0]->isChecked());
  ASSERT_EQ(f->ListView1->count(), 3);
  EXPECT_EQ(f->ListView1->item(0)->text(1), QStringLiteral("maria"));
  EXPECT_EQ(f->ListView1->item(0)->text(2), QStringLiteral("compras"));
  EXPECT_EQ(f->ListView1->item(1)->text(1), QString());
  EXPECT_TRUE(f->ListView1->checkedItems().isEmpty());
  EXPECT_TRUE(f->Text1->isVisible());
  EXPECT_EQ(f->usuariovelmora, QStringLiteral("ACME<ADM>"));
  EXPECT_EQ(f->senhavelmora, QStringLiteral("s&nha"));  // opened from its seal
  EXPECT_EQ(f->empresavelmora, QStringLiteral("12"));
}

TEST_F(VisaoPortal, AConsultOnlyClientHidesThePlaceAndAnUnknownOneIsTold) {
  cliente(true, QStringLiteral("12"));
  abre();
  EXPECT_FALSE(f->Text1->isVisible());
  EXPECT_FALSE(f->rotulopredio->isVisible());
  EXPECT_EQ(f->Text1->text(), QStringLiteral("Reserva"));
  ui::forms().unload(QStringLiteral("transfer"));
  h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado!!"));
  abre(QStringLiteral("00099240001"));
  EXPECT_TRUE(f->empresavelmora.isEmpty());
}

TEST_F(VisaoPortal, RequestsThatCannotGoReachNoServer) {
  ordem();
  const QString naoautorizado =
      QStringLiteral("Este Cliente ainda não foi autorizado a ter os dados no site!! Vá no cadastro de clientes e autorize!!");
  const struct {
    const char* caso;
    const char* ordem;
    const char* regiao;
    const char* cidade;
    bool caixas;
    const char* empresa;  // EMPRESAVELMORA; nullptr for none
    QString mensagem;
  } casos[] = {
      {"no order", "", "1", "1", true, "12", QStringLiteral("Selecione primeiro uma ordem de serviço!!")},
      {"no box", "o", "1", "1", false, "12", QStringLiteral("Selecione Algo a transferir!!")},
      {"company null", "o", "1", "1", true, nullptr, naoautorizado},
      {"company 0", "o", "1", "1", true, "0", naoautorizado},
      {"company -5", "o", "1", "1", true, "-5", naoautorizado},
      {"region 0", "o", "0", "1", true, "12", QStringLiteral("Entre o Número da Regiao!!")},
      {"region empty", "o", "", "1", true, "12", QStringLiteral("Entre o Número da Regiao!!")},
      {"region 40000", "o", "40000", "1", true, "12", QStringLiteral("Entre o Número da Regiao!!")},
      {"city 0,5", "o", "1", "0,5", true, "12", QStringLiteral("Entre o Número da cidade!!")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET EMPRESAVELMORA = ?"),
                 {c.empresa ? QVariant(QString::fromLatin1(c.empresa)) : QVariant()});
    abre(*c.ordem ? kOrdem : QString());
    f->ordem = *c.ordem ? kOrdem : QString();
    f->t[34]->setText(QString::fromLatin1(c.regiao));
    f->t[33]->setText(QString::fromLatin1(c.cidade));
    for (int i = 0; i < 6; ++i) f->Check1[i]->setChecked(c.caixas);
    h.dialogs().expectMessage(c.mensagem);
    f->CommandXPFree3_Click();
    ui::forms().unload(QStringLiteral("transfer"));
  }
  // An installation that names no portal server sends nothing.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET EMPRESAVELMORA = '12'"));
  common::instalacao().servidorportal.clear();
  abre();
  h.dialogs().expectMessage(QStringLiteral("O acesso ao site Orbelia não está configurado nesta instalação."));
  f->CommandXPFree3_Click();
  EXPECT_EQ(aberturas, 0);
}

TEST_F(VisaoPortal, ACompletedSendMailsEachTickedContactTheTypedRegionEscaped) {
  testsupport::SmtpPeer peer(true);
  peer.trustByDefault();
  common::IssuingCompany& e = common::empresa();
  e.servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
  e.emailempresa = QStringLiteral("vendas@modelo.com.br");
  ordem();
  abre();
  f->t[34]->setText(QStringLiteral("3"));
  f->t[33]->setText(QStringLiteral("7"));
  marca(0);
  marca(2);
  h.dialogs().expectMessage(QStringLiteral("Pronto Transferido..!"));
  f->CommandXPFree3_Click();
  EXPECT_EQ(aberturas, 1);
  EXPECT_EQ(linhas(QStringLiteral("ORDEM")), 1);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("transfer")), nullptr);
  EXPECT_EQ(db::toInteger(key(QStringLiteral("logevento"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE ?"),
                                      {QStringLiteral("Transferiu a O.S 00001240001%região 3, cidade 7")})),
            1);
  EXPECT_EQ(
      db::toInteger(key(QStringLiteral("logevento"))
                        .scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE ?"), {QStringLiteral("%s&nha%")})),
      0);

  const QStringList recebidos = peer.messages();
  ASSERT_EQ(recebidos.size(), 2);
  EXPECT_TRUE(recebidos[0].contains(QStringLiteral("<COMPRAS@ACME.COM>")));
  EXPECT_TRUE(recebidos[1].contains(QStringLiteral("<ANA@ACME.COM>")));
  for (const QString& m : recebidos) {
    EXPECT_TRUE(m.contains(QStringLiteral("Subject: Cadastramento no site Orbelia por : EXTINTORES MODELO")));
    EXPECT_TRUE(m.contains(QStringLiteral("Sua Ordem de serviço 00001240001 foi Atualizada no Site Orbelia.")));
    EXPECT_TRUE(m.contains(QStringLiteral("<a href=\"https://portal.exemplo/?a=1&amp;b=2\">")));
    EXPECT_TRUE(m.contains(QStringLiteral("Usuário: ACME&lt;ADM&gt;<BR>Senha: s&amp;nha<BR>Empresa: 12<BR>Região: 3</body>")));
  }
}

TEST_F(VisaoPortal, ARefusedOrFailedSendMailsNobody) {
  testsupport::SmtpPeer peer(true);
  peer.trustByDefault();
  common::empresa().servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
  common::empresa().emailempresa = QStringLiteral("vendas@modelo.com.br");
  testsupport::umaordem(kOrdem, QStringLiteral("00001"));  // not finalised
  abre();
  marca(0);
  h.dialogs().expectMessage(QStringLiteral("Ordem de serviço ainda Não finalizada, impossivel transferir!!"));
  f->CommandXPFree3_Click();
  EXPECT_NE(ui::forms().loaded(QStringLiteral("transfer")), nullptr);

  testsupport::finalizacaodaordem(kOrdem, QDateTime(QDate(2024, 2, 1), QTime(17, 0)));
  conexao().database().executeNative(
      QStringLiteral("DROP TABLE \"%1\".\"ordem\"").arg(QString::fromLatin1(registers::CatalogoPortal)));
  h.dialogs().expectMessage(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  f->CommandXPFree3_Click();

  // The portal's server out of reach.
  registers::bancoremoto().setAbertura([](const db::ServerSettings&) { return std::unique_ptr<db::Database>(); });
  h.dialogs().expectMessage(QStringLiteral("Erro: 3709 Na linha: 250 - O servidor remoto não respondeu"));
  f->CommandXPFree3_Click();
  EXPECT_NE(ui::forms().loaded(QStringLiteral("transfer")), nullptr);
  EXPECT_TRUE(peer.messages().isEmpty());
}

TEST_F(VisaoPortal, AMailThatCannotGoIsReportedAfterTheSend) {
  ordem();
  abre();
  marca(0);
  h.dialogs().expectMessage(QStringLiteral("Pronto Transferido..!"));
  h.dialogs().expectMessage(
      QStringLiteral("O email não foi enviado: o servidor de email (SMTP) da empresa não está configurado."));
  f->CommandXPFree3_Click();
  EXPECT_EQ(linhas(QStringLiteral("ORDEM")), 1);

  common::instalacao().enderecoportal = QStringLiteral("javascript:alert(1)");
  abre();
  marca(0);
  h.dialogs().expectMessage(QStringLiteral("Pronto Transferido..!"));
  h.dialogs().expectMessage(QStringLiteral("O email não foi enviado: o endereço do site Orbelia não está configurado."));
  f->CommandXPFree3_Click();
}

}  // namespace
}  // namespace testportal
