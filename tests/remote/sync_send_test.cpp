// The synchronisation send: what each kind writes in each mode, the shape
// of the price lines, the client rows, a rerun, a failure midway, and the
// send view's own checks before anything is sent.

#include "remote/sync_send_record.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "registers/register_values.h"
#include "remote/forms.h"
#include "remote/selecionar.h"
#include "remote/transfer.h"
#include "security/logged_user.h"
#include "trelvix_fixture.h"

namespace testtrelvix {
namespace {

const QString kOutra = QStringLiteral("99999999999999");

class Envio : public Trelvix {
 protected:
  void SetUp() override {
    Trelvix::SetUp();
    cliente(QStringLiteral("00001"), QStringLiteral("ACME EXTINTORES"), QStringLiteral("22.333.444/0001-05"), true,
            QStringLiteral("ATIVO"), [](registers::FichaCliente& c) {
              c.ddd = QStringLiteral("11");
              c.telefone = QStringLiteral("3333-4444");
              c.responsavel = QStringLiteral("JOANA");
              c.cidade = QStringLiteral("SAO PAULO");
            });
    // An empty state is sent; no state at all is not.
    cliente(QStringLiteral("00002"), QStringLiteral("BETA SEM CNPJ"), QString(), true, QStringLiteral(""),
            [](registers::FichaCliente& c) { c.telefone = QStringLiteral("123"); });
    cliente(QStringLiteral("00003"), QStringLiteral("GAMA INATIVA"), QStringLiteral("33.444.555/0001-06"), true,
            QStringLiteral("INATIVO"));
    cliente(QStringLiteral("00004"), QStringLiteral("DELTA SEM SITUACAO"), QStringLiteral("44.555.666/0001-07"), true, QVariant());
    cliente(QStringLiteral("00005"), QStringLiteral("EPSILON FORA"), QStringLiteral("55.666.777/0001-08"), false);
    condicao(QStringLiteral("30 DIAS"), 1.5);
    condicao(QStringLiteral("A VISTA"), 0, false);
    testsupport::umextra(QStringLiteral("60001"), QStringLiteral("PINTURA ESPECIAL"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("12,50");
      e.web = true;
    });
    testsupport::umextra(QStringLiteral("60002"), QStringLiteral("FORA DA LISTA"));
    testsupport::umproduto(QStringLiteral("01001"), QStringLiteral("Extintor PQS 4KG"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("80,00");
      p.web = true;
    });
    testsupport::umproduto(QStringLiteral("01002"), QStringLiteral("SEM PRECO"), [](registers::FichaProduto& p) { p.web = true; });
    testsupport::umproduto(QStringLiteral("01003"), QStringLiteral("FORA"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("5,00");
    });
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("EXTINTOR AGUA 10L"), [](registers::FichaServico& s) {
      s.tipo = QStringLiteral("AP");
      s.valor[1] = QStringLiteral("20,00");
      s.valor[2] = QStringLiteral("30,00");
      s.valor[5] = QStringLiteral("50,00");
      s.web = true;
    });
    testsupport::umservico(QStringLiteral("10002"), QStringLiteral("MANGUEIRA 15M"), [](registers::FichaServico& s) {
      s.tipo = QStringLiteral("mg 1 1/2");
      s.valor[1] = QStringLiteral("7,00");
      s.valor[2] = QStringLiteral("40,00");
      s.web = true;
    });
  }

  // Rows of this company left from an earlier send, and another company's.
  void anteriores() {
    for (const QString& tabela : {QStringLiteral("ClientesTrelvix"), QStringLiteral("condicoestrelvix"),
                                  QStringLiteral("produtostrelvix")})
      central().execute(QStringLiteral("DELETE FROM quilmar1.") + tabela);
    for (const QString& empresa : {kChave, kOutra}) {
      central().execute(QStringLiteral("INSERT INTO quilmar1.ClientesTrelvix (Codigo, Nome, Cnpj, empresa) VALUES (?, ?, ?, ?)"),
                        {QStringLiteral("00099"), QStringLiteral("ANTIGO"), QStringLiteral("99.000.000/0001-00"), empresa});
      central().execute(QStringLiteral("INSERT INTO quilmar1.condicoestrelvix (Codigo, condicao, empresa) VALUES (?, ?, ?)"),
                        {99, QStringLiteral("ANTIGA"), empresa});
      central().execute(QStringLiteral("INSERT INTO quilmar1.produtostrelvix (Codigo, Descricao, servico, empresa) VALUES (?, ?, ?, ?)"),
                        {QStringLiteral("X"), QStringLiteral("linha antiga"), false, empresa});
    }
  }
  remote::ResultadoEnvio envia(const remote::PedidoEnvio& p) {
    return remote::enviatrelvix(key(QStringLiteral("BNC")), key(QStringLiteral("BNC7")), central(), kCnpjPadrao, p);
  }
  qint64 linhas(const QString& tabela, const QString& empresa) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM quilmar1.%1 WHERE empresa = ?").arg(tabela), {empresa});
  }
  QStringList descricoes() {
    const db::RecordSet rs = nocentral(
        QStringLiteral("SELECT Descricao FROM quilmar1.produtostrelvix WHERE empresa = ? ORDER BY Descricao"), {kChave});
    QStringList d;
    for (int i = 0; i < rs.count(); ++i) d << db::toText(rs.valueAt(i, 0));
    return d;
  }
};

TEST_F(Envio, EachKindInEachModeReplacesOnlyItsOwnRowsOfTheCompany) {
  enum Tipo { Clientes, Condicoes, Extras, Produtos, Servicos };
  struct Caso {
    Tipo tipo;
    bool limpar;
    qint64 clientes, condicoes, precos;  // the company's rows afterwards
  };
  // Clients sent: ACME and BETA; conditions: 30 DIAS; one line per price kind.
  const Caso casos[] = {
      {Clientes, false, 3, 1, 1}, {Clientes, true, 2, 1, 1},  // the price list stays: no price kind sent
      {Condicoes, false, 1, 2, 1}, {Condicoes, true, 1, 1, 1}, {Extras, false, 1, 1, 2},
      {Extras, true, 1, 1, 1},     {Produtos, false, 1, 1, 2}, {Produtos, true, 1, 1, 1},
      {Servicos, false, 1, 1, 3},  {Servicos, true, 1, 1, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.limpar ? " clearing" : " adding"));
    anteriores();
    remote::PedidoEnvio p;
    p.clientes = c.tipo == Clientes;
    p.condicoes = c.tipo == Condicoes;
    p.extras = c.tipo == Extras;
    p.produtos = c.tipo == Produtos;
    p.servicos = c.tipo == Servicos;
    p.limpar = c.limpar;
    const remote::ResultadoEnvio r = envia(p);
    ASSERT_TRUE(r.enviado) << r.passo.toStdString() << ": " << r.motivo.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("ClientesTrelvix"), kChave), c.clientes);
    EXPECT_EQ(linhas(QStringLiteral("condicoestrelvix"), kChave), c.condicoes);
    EXPECT_EQ(linhas(QStringLiteral("produtostrelvix"), kChave), c.precos);
    for (const QString& t : {QStringLiteral("ClientesTrelvix"), QStringLiteral("condicoestrelvix"), QStringLiteral("produtostrelvix")})
      EXPECT_EQ(linhas(t, kOutra), 1) << t.toStdString();
  }
}

TEST_F(Envio, ThePriceLinesOfEachKindCarryTheirDescriptionAndPrice) {
  remote::PedidoEnvio p;
  p.extras = p.produtos = p.servicos = true;
  p.limpar = true;
  ASSERT_TRUE(envia(p).enviado);
  const db::RecordSet rs = nocentral(
      QStringLiteral("SELECT Codigo, Descricao, PrecoCaixa, PrecoUnidade, servico, situacao, QtdeCaixa, EstoqueCaixas "
                     "FROM quilmar1.produtostrelvix WHERE empresa = ? ORDER BY Codigo"),
      {kChave});
  ASSERT_EQ(rs.count(), 4);
  struct Linha {
    const char* codigo;
    const char* descricao;
    qint64 centavos;
    bool servico;
  };
  const Linha esperadas[] = {{"01001", "extintor pqs 4kg Venda", 8000, false},
                             {"10001", "recarga/teste extintor agua 10l", 5000, true},
                             {"10002", "teste mangueira 15m", 4000, true},
                             {"60001", "PINTURA ESPECIAL", 1250, true}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(esperadas[i].codigo);
    EXPECT_EQ(db::toText(rs.valueAt(i, 0)), QString::fromUtf8(esperadas[i].codigo));
    EXPECT_EQ(db::toText(rs.valueAt(i, 1)), QString::fromUtf8(esperadas[i].descricao));
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 2)), db::Money::fromCents(esperadas[i].centavos));
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 3)), db::Money::fromCents(esperadas[i].centavos));
    EXPECT_EQ(db::toFlag(rs.valueAt(i, 4)), esperadas[i].servico);
    EXPECT_EQ(db::toText(rs.valueAt(i, 5)), QStringLiteral("Liberado"));
    EXPECT_EQ(db::toInteger(rs.valueAt(i, 6)), 1);
    EXPECT_EQ(db::toInteger(rs.valueAt(i, 7)), 0);
  }
}

TEST(PrecoServico, TheServiceKindsShapeTheTextAndThePrice) {
  registers::Servico agua;
  agua.discriminacao = QStringLiteral("EXTINTOR AGUA 10L");
  agua.tipo = QStringLiteral("AP");
  agua.valor[1] = db::Money::fromUnits(20);
  agua.valor[2] = db::Money::fromUnits(30);
  agua.valor[5] = db::Money::fromUnits(50);
  registers::Servico mangueira = agua;
  mangueira.discriminacao = QStringLiteral("MANGUEIRA 15M");
  mangueira.tipo = QStringLiteral("Mg");
  registers::Servico semteste = agua;
  semteste.valor[2].reset();
  struct Caso {
    const registers::Servico* s;
    bool recarga, teste, troca;
    const char* descricao;
    qint64 reais;
  };
  const Caso casos[] = {
      {&agua, true, true, false, "recarga/teste extintor agua 10l", 50},
      {&agua, true, false, false, "recargaextintor agua 10l", 20},
      {&agua, false, true, false, "teste extintor agua 10l", 30},
      {&agua, false, false, true, "troca extintor agua 10l", 50},
      {&agua, false, false, false, "extintor agua 10l", 0},
      {&mangueira, true, true, false, "teste mangueira 15m", 30},
      {&mangueira, false, false, true, "teste mangueira 15m", 30},
      {&mangueira, false, false, false, "teste mangueira 15m", 30},
      {&semteste, true, true, false, "recarga/teste extintor agua 10l", 20},  // a missing price counts 0
  };
  for (const Caso& c : casos) {
    const remote::LinhaPreco l = remote::precoservico(*c.s, c.recarga, c.teste, c.troca);
    EXPECT_EQ(l.descricao, QString::fromUtf8(c.descricao));
    EXPECT_EQ(l.preco, db::Money::fromUnits(c.reais)) << c.descricao;
  }
  // The text keeps to 100 characters, the kinds' prefix included.
  agua.discriminacao = QString(120, u'A');
  EXPECT_EQ(remote::precoservico(agua, true, true, false).descricao, QStringLiteral("recarga/teste ") + QString(86, u'a'));
}

TEST_F(Envio, TheActiveMarkedClientsGoOutUnderTheCompanyKey) {
  remote::PedidoEnvio p;
  p.clientes = true;
  p.extras = p.produtos = p.servicos = false;
  ASSERT_TRUE(envia(p).enviado);
  const db::RecordSet rs = nocentral(
      QStringLiteral("SELECT Codigo, Nome, Contato, Cidade, Cnpj, fone, classificacao, limite, empresa, vendor, enviado, "
                     "consultor FROM quilmar1.ClientesTrelvix ORDER BY Codigo"));
  ASSERT_EQ(rs.count(), 2);  // the inactive, the one without a state and the unmarked stay home
  EXPECT_EQ(db::toText(rs.valueAt(0, 0)), QStringLiteral("00001"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 1)), QStringLiteral("ACME EXTINTORES"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 2)), QStringLiteral("JOANA"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 3)), QStringLiteral("SAO PAULO"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 4)), QStringLiteral("22.333.444/0001-05"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 5)), QStringLiteral("(11)3333-4444"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 6)), QStringLiteral("A"));
  EXPECT_EQ(db::toMoney(rs.valueAt(0, 7)), db::Money());
  EXPECT_EQ(db::toText(rs.valueAt(0, 8)), kChave);
  EXPECT_EQ(db::toText(rs.valueAt(0, 10)), QStringLiteral("False"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 11)), QStringLiteral("00001"));
  EXPECT_EQ(db::toText(rs.valueAt(1, 0)), QStringLiteral("00002"));
  EXPECT_EQ(db::toText(rs.valueAt(1, 5)), QStringLiteral("()123"));
}

TEST_F(Envio, ARerunInAddingModeLeavesOneCopyOfEachRow) {
  // Three clients without a CNPJ stay three: they are matched by their code.
  cliente(QStringLiteral("00006"), QStringLiteral("ZETA SEM CNPJ"), QString());
  cliente(QStringLiteral("00007"), QStringLiteral("ETA SEM CNPJ"), QString());
  remote::PedidoEnvio p;
  p.clientes = p.condicoes = p.extras = p.produtos = p.servicos = true;
  for (int vez = 0; vez < 2; ++vez) ASSERT_TRUE(envia(p).enviado);
  EXPECT_EQ(linhas(QStringLiteral("ClientesTrelvix"), kChave), 4);
  EXPECT_EQ(linhas(QStringLiteral("condicoestrelvix"), kChave), 1);
  EXPECT_EQ(descricoes(), (QStringList{QStringLiteral("extintor pqs 4kg Venda"), QStringLiteral("PINTURA ESPECIAL"),
                                       QStringLiteral("recarga/teste extintor agua 10l"), QStringLiteral("teste mangueira 15m")}));
  // A second service of the same text replaces the first one's line.
  testsupport::umservico(QStringLiteral("10003"), QStringLiteral("Extintor Agua 10L"), [](registers::FichaServico& s) {
    s.valor[1] = QStringLiteral("1,00");
    s.web = true;
  });
  ASSERT_TRUE(envia(p).enviado);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM quilmar1.produtostrelvix WHERE Descricao = ? AND empresa = ?"),
                  {QStringLiteral("recarga/teste extintor agua 10l"), kChave}),
            1);
}

TEST_F(Envio, AFailureMidwayLeavesTheCentralRowsAsTheyWereAndNamesItsStep) {
  anteriores();
  {
    std::unique_ptr<db::Database> d = servidor_->banco().connect();
    d->openCatalog(QStringLiteral("quilmar1"));
    d->executeNative(QStringLiteral(R"(DROP TABLE "quilmar1"."produtostrelvix")"));
  }
  remote::PedidoEnvio p;
  p.clientes = p.condicoes = p.extras = true;
  p.limpar = true;
  const remote::ResultadoEnvio r = envia(p);
  EXPECT_FALSE(r.enviado);
  EXPECT_EQ(r.passo, QStringLiteral("Limpando a Lista de Preços"));
  EXPECT_FALSE(r.motivo.isEmpty());
  const db::RecordSet rs = nocentral(QStringLiteral("SELECT Codigo FROM quilmar1.ClientesTrelvix WHERE empresa = ?"), {kChave});
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(db::toText(rs.valueAt(0, 0)), QStringLiteral("00099"));
  EXPECT_EQ(linhas(QStringLiteral("condicoestrelvix"), kChave), 1);
}

// --- The send view -----------------------------------------------------------

class VisaoEnvio : public Envio {
 protected:
  remote::transfer* f = nullptr;

  void SetUp() override {
    Envio::SetUp();
    // The form reads no rights: the user holds none.
    security::usuario().usuariologado = QStringLiteral("ANA");
    remote::registerForms(ui::forms());
    common::shared().codigoselecionado.clear();
    f = static_cast<remote::transfer*>(&h.open(QStringLiteral("transfer")));
  }
};

TEST_F(VisaoEnvio, TheViewOpensOnItsDefaultsAndKeepsTheServiceKindsApart) {
  EXPECT_TRUE(f->gr1->isVisible());
  EXPECT_FALSE(f->gr->isVisible());
  EXPECT_FALSE(f->Check2[0]->isChecked());
  EXPECT_FALSE(f->Check2[1]->isChecked());
  EXPECT_TRUE(f->Check2[2]->isChecked() && f->Check2[3]->isChecked() && f->Check2[7]->isChecked());
  EXPECT_TRUE(f->Option2->isChecked());
  EXPECT_FALSE(f->Frame4->isVisible());
  h.click(QStringLiteral("Check4(2)"));
  EXPECT_FALSE(f->Check4[0]->isChecked() || f->Check4[1]->isChecked());
  EXPECT_TRUE(f->Check4[2]->isChecked());
  h.click(QStringLiteral("Check4(1)"));
  EXPECT_FALSE(f->Check4[2]->isChecked());
  h.click(QStringLiteral("Check4(0)"));
  EXPECT_TRUE(f->Check4[0]->isChecked() && f->Check4[1]->isChecked());
}

TEST_F(VisaoEnvio, OkRefusesWithNothingTickedOrWithoutACentralServer) {
  for (int i : {2, 3, 7}) f->Check2[i]->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Selecione Algo a transferir!!"));
  f->CommandXPFree1_Click();
  f->Check2[0]->setChecked(true);

  common::instalacao().servidorremoto.clear();
  h.dialogs().expectMessage(QStringLiteral("O servidor central não está configurado nesta instalação: nada foi enviado."));
  f->CommandXPFree1_Click();
  EXPECT_EQ(servidor_->aberturas, 0);
  EXPECT_EQ(linhas(QStringLiteral("ClientesTrelvix"), kChave), 0);
  EXPECT_TRUE(f->isLoaded());
}

TEST_F(VisaoEnvio, OkSendsTheTickedKindsSaysProntoAfterTheCommitAndCloses) {
  f->Check2[0]->setChecked(true);
  f->Check2[1]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(linhas(QStringLiteral("ClientesTrelvix"), kChave), 2);
  EXPECT_EQ(linhas(QStringLiteral("condicoestrelvix"), kChave), 1);
  EXPECT_EQ(linhas(QStringLiteral("produtostrelvix"), kChave), 4);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("transfer")), nullptr);
}

TEST_F(VisaoEnvio, AServerOutOfReachIsToldAndNothingIsSent) {
  registers::bancoremoto().setAbertura([](const db::ServerSettings&) { return std::unique_ptr<db::Database>(); });
  h.dialogs().expectMessage(QStringLiteral("Erro de conexão com a internet !! impossivel continuar"));
  h.dialogs().expectMessage(QStringLiteral("Erro "), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(f->isLoaded());
  for (const QString& m : h.dialogs().messages()) EXPECT_FALSE(m.contains(QStringLiteral("s3nha")));
}

TEST_F(VisaoEnvio, TheLevelsFrameHandsThePickerTheSalesmanOrTheTickedLevels) {
  testsupport::umvendedor(QStringLiteral("00001"), QStringLiteral("ANA"));
  testsupport::umvendedor(QStringLiteral("00002"), QStringLiteral("BRUNO"));
  f->CommandXPFree2_Click(0);
  EXPECT_TRUE(f->Frame4->isVisible());
  EXPECT_EQ(f->Combo1->count(), 2);
  EXPECT_EQ(f->Combo1->itemText(1), QStringLiteral("00002-BRUNO"));
  f->Combo1->setCurrentIndex(1);
  remote::FiltroWeb dado;
  QString modo;
  h.dialogs().expectModal(QStringLiteral("Selecionar")).then([&](ui::FormBase& s) {
    dado = static_cast<remote::Selecionar&>(s).filtro;
    modo = common::shared().opcaoform;
  });
  f->Command1_Click();
  EXPECT_EQ(modo, QStringLiteral("1"));
  EXPECT_EQ(dado.vendedor, QStringLiteral("00002"));
  EXPECT_FALSE(f->Frame4->isVisible());

  // The products: at most 24 levels, in level order.
  for (int i = 25; i >= 0; --i)
    key(QStringLiteral("BNC1")).execute(QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL) VALUES (?)"),
                                        {QStringLiteral("%1").arg(QChar(u'A' + i)) + u'0'});
  f->CommandXPFree2_Click(3);
  EXPECT_FALSE(f->Combo1->isVisible());
  EXPECT_EQ(f->Check5[0]->text(), QStringLiteral("A0"));
  EXPECT_EQ(f->Check5[23]->text(), QStringLiteral("X0"));
  f->Check5[1]->setChecked(true);
  f->Check5[23]->setChecked(true);
  h.dialogs().expectModal(QStringLiteral("Selecionar")).then([&](ui::FormBase& s) {
    dado = static_cast<remote::Selecionar&>(s).filtro;
    modo = common::shared().opcaoform;
  });
  f->Command1_Click();
  EXPECT_EQ(modo, QStringLiteral("4"));
  EXPECT_EQ(dado.niveis, (QStringList{QStringLiteral("B0"), QStringLiteral("X0")}));
}

TEST_F(VisaoEnvio, OkForClientsWithoutASalesmanAsksForOne) {
  f->CommandXPFree2_Click(0);
  f->Combo1->setCurrentIndex(-1);  // the clients' salesman listed, none picked
  EXPECT_EQ(f->Combo1->currentText(), QString());
  h.dialogs().expectMessage(QStringLiteral("Escolha um Vendedor!!"));
  f->Command1_Click();
  EXPECT_TRUE(f->Frame4->isVisible());
}

}  // namespace
}  // namespace testtrelvix
