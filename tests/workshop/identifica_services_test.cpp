// The identification sheet's services panel: the code lookup and its value
// from the first component, the picker code of the settings, the save that
// replaces a row by its four keys, the unit chooser, the rights, and the
// list's deletion and loading back.

#include <QPushButton>
#include <tuple>

#include "common/shared.h"
#include "common/system_settings.h"
#include "identifica_sheet.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "support/business_rows.h"
#include "support/rights_rows.h"
#include "workshop/attributed_service_record.h"
#include "workshop/hydro_record.h"

namespace {

class PickerStub : public ui::FormBase {
 public:
  PickerStub() : ui::FormBase(QStringLiteral("selcpro")) {}
};

const QString kOrdem = QStringLiteral("0000119001");
const QString kSemUnidades = QStringLiteral("0000120001");

class Servicos : public testfolha::Folha {
 protected:
  void SetUp() override {
    Folha::SetUp();
    common::resetConfiguracoes();
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("EXTINTORES SOL"));
    const struct {
      const char *codigo, *servico, *valor;
      bool comissao;
    } extras[] = {{"60001", "PINTURA", "99", true},
                  {"60002", "LIMPEZA", "5", false},
                  {"60003", "", "7", false},
                  {"60004", "SELAGEM", "8", true}};
    for (const auto& e : extras)
      testsupport::umextra(QString::fromLatin1(e.codigo), QString::fromLatin1(e.servico), [&e](registers::FichaExtra& f) {
        f.valor[0] = QString::fromLatin1(e.valor);
        f.pagarcomissao = e.comissao;
      });
    // 60001's first component by product is P0001; 60003's has a product
    // without a price; 60004's product is not registered.
    bnc.execute(
        QStringLiteral("INSERT INTO [COMPONENTE DE SERVICO] (SERVICO, PRODUTO, QUANTIDADE) VALUES "
                       "('60001', 'P0002', 1), ('60001', 'P0001', 1), ('60003', 'P0003', 1), ('60004', 'P0009', 1)"));
    for (const auto& [codigo, nome, unitario] :
         {std::tuple{"P0001", "TINTA", "12,5"}, std::tuple{"P0002", "LIXA", "40"}, std::tuple{"P0003", "PANO", ""}})
      testsupport::umproduto(QString::fromLatin1(codigo), QString::fromLatin1(nome),
                             [u = QString::fromLatin1(unitario)](registers::FichaProduto& p) { p.unitario = u; });
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    for (const QString& o : {kOrdem, kSemUnidades}) testsupport::umaordem(o);
    unidade("0000119001", "P1", "S9");
    unidade("0000119001", "P2", "S8");
  }
  // The order typed on the sheet, then "Agr. Serviços" and the panel's
  // order field left.
  void abrepainel(const QString& ordem = kOrdem) {
    h.type(QStringLiteral("t(0)"), ordem);
    h.leave();
    f->pecd_Click();
    sai(1, ordem);
  }
  // Types into an emptied field of the panel and tabs out of it.
  void sai(int campo, const QString& texto) {
    f->t1[campo]->clear();
    h.type(QStringLiteral("t1(%1)").arg(campo), texto);
    h.leave();
  }
  // The service in hand: its code, quantity and unit; leaving the unit saves.
  void lanca(const char* codigo, const char* quantidade, const char* unidade) {
    sai(0, QString::fromLatin1(codigo));
    f->m1[0]->clear();
    h.type(QStringLiteral("m1(0)"), QString::fromLatin1(quantidade));
    sai(4, QString::fromLatin1(unidade));
  }
  QStringList linhas() {
    db::RecordSet rs = bnc4().query(QStringLiteral(
        "SELECT [CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], [VALOR DA PEÇA], quantidade, "
        "CLIENTE, [PAGA COMISSAO], [DATA DA TROCA] FROM [SERVICOS ATRIBUIDOS] ORDER BY [__chave]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
               .arg(rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text(), rs[4].text(), QString::number(rs[5].toDouble()),
                    QString::number(rs[6].toDouble()), rs[7].text(), rs[8].toBool() ? "C" : "-",
                    rs[9].toDate().toString(QStringLiteral("dd/MM/yyyy")));
    return l;
  }
};

TEST_F(Servicos, TheValueIsThePriceOfTheFirstComponentsProduct) {
  struct Caso {
    const char* codigo;
    const char* descricao;
    double valor;
    bool comissao;
  } casos[] = {
      {"60001", "PINTURA", 12.5, true},              // P0001 comes before P0002
      {"60002", "LIMPEZA", 0, false},                // no components
      {"60003", "Produto Sem Descrição", 0, false},  // a product without a price
      {"60004", "SELAGEM", 0, true},                 // a product not registered
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const auto s = workshop::leservicoatribuido(key(QStringLiteral("BNC")), QString::fromLatin1(c.codigo));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->descricao, QString::fromUtf8(c.descricao));
    EXPECT_DOUBLE_EQ(s->valor.toDouble(), c.valor);
    EXPECT_EQ(s->comissao, c.comissao);
  }
  EXPECT_FALSE(workshop::leservicoatribuido(key(QStringLiteral("BNC")), QStringLiteral("69999")));

  // On the panel: the description filled, an unknown code keeps it.
  abrepainel();
  sai(0, QStringLiteral("60001"));
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("PINTURA"));
  EXPECT_DOUBLE_EQ(f->valortemp.toDouble(), 12.5);
  EXPECT_TRUE(f->encontrado);
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!"));
  sai(0, QStringLiteral("69999"));
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("PINTURA"));
  EXPECT_DOUBLE_EQ(f->valortemp.toDouble(), 12.5);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Servicos, TheSettingsTwoCharacterCodeOpensThePicker) {
  common::configuracoes().configuracao[28] = QStringLiteral("SX");
  ui::forms().registerForm(QStringLiteral("selcpro"), [] { return std::make_unique<PickerStub>(); });
  abrepainel();
  QString opcao;
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([&opcao](ui::FormBase&) {
    opcao = common::shared().opcaoform;
    common::shared().codigoescolhido = QStringLiteral("60002");
  });
  sai(0, QStringLiteral("sx"));
  EXPECT_EQ(opcao, QStringLiteral("3"));
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("60002"));
  // Other lengths but five look nothing up.
  for (const char* outro : {"S", "SXY", "6000"}) sai(0, QString::fromLatin1(outro));
  EXPECT_TRUE(f->t1[2]->text().isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Servicos, TheOpeningsCheckTheOrder) {
  // The menu item wants a saved order, the button units on it.
  f->t[0]->setText(QStringLiteral("0000199999"));
  h.dialogs().expectMessage(QStringLiteral("O.S Não esta Salva"));
  f->servc_Click();
  EXPECT_FALSE(f->pan3->isVisible());
  f->t[0]->clear();
  h.type(QStringLiteral("t(0)"), kSemUnidades);
  h.leave();
  h.dialogs().expectMessage(QStringLiteral("O.S Não esta Salva"));
  f->pecd_Click();
  EXPECT_FALSE(f->pan3->isVisible());
  f->servc_Click();
  EXPECT_TRUE(f->pan3->isVisible());
  EXPECT_EQ(f->prazos.etapa, workshop::EstadoPrazos::Pecas);
  EXPECT_EQ(f->t1[1]->text(), kSemUnidades);
  EXPECT_EQ(f->t1[3]->text(), QStringLiteral("00001"));

  // The order field: an unknown order, an unknown client, then the list.
  h.dialogs().expectMessage(QStringLiteral("Ordem Não Cadastrada!"));
  sai(1, QStringLiteral("0000188888"));
  EXPECT_TRUE(f->t1[1]->text().isEmpty());
  testsupport::umaordem(QStringLiteral("0000719001"));
  h.dialogs().expectMessage(QStringLiteral("Cliente não Cadastrado!\rImpossivel Continuar!"));
  sai(1, QStringLiteral("0000719001"));
  EXPECT_TRUE(f->t1[1]->text().isEmpty());
  EXPECT_TRUE(f->t1[3]->text().isEmpty());
  sai(1, kOrdem);
  EXPECT_EQ(f->CLIENTE->text(), QStringLiteral("EXTINTORES SOL"));
  EXPECT_EQ(f->t1[3]->text(), QStringLiteral("00001"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Servicos, SavingTheSameServiceForTheSameUnitReplacesItsRow) {
  abrepainel();
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  lanca("60001", "2,5", "s9");
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("0000119001|10025|S9|60001|PINTURA|12.5|2.5|00001|C|15/06/2024")});
  EXPECT_TRUE(f->t1[0]->text().isEmpty());
  EXPECT_EQ(f->m1[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->t1[4]->text(), QStringLiteral("S9"));  // kept for the next service
  EXPECT_EQ(f->table6->model()->rowCount(), 1);

  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  lanca("60001", "3", "S9");
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  lanca("60002", "1", "S8");
  // "." names no unit: its service code stays as it was and "." is a key.
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  lanca("60001", "1", ".");
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  lanca("60001", "4", ".");
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("0000119001|10025|S9|60001|PINTURA|12.5|3|00001|C|15/06/2024"),
                                   QStringLiteral("0000119001|10025|S8|60002|LIMPEZA|0|1|00001|-|15/06/2024"),
                                   QStringLiteral("0000119001|10025|.|60001|PINTURA|12.5|4|00001|C|15/06/2024")}));
  EXPECT_EQ(f->table6->model()->rowCount(), 3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Servicos, AServiceForTheWholeOrderReplacesOnlyARowWithoutUnit) {
  // A row of the same code and service code for a unit of the order.
  bnc4().execute(QStringLiteral("INSERT INTO [SERVICOS ATRIBUIDOS] ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, "
                                "[CODIGO PECA], [NOME DA PEÇA], quantidade) VALUES (?, '', 'S1', '60002', 'LIMPEZA', 7)"),
                 {kSemUnidades});
  h.type(QStringLiteral("t(0)"), kSemUnidades);
  h.leave();
  f->servc_Click();
  sai(1, kSemUnidades);
  for (const char* quantidade : {"1", "2"}) {
    h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
    lanca("60002", quantidade, "");
  }
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("0000120001||S1|60002|LIMPEZA|0|7||-|"),
                                   QStringLiteral("0000120001|||60002|LIMPEZA|0|2|00001|-|15/06/2024")}));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Servicos, TheUnitIsCheckedOrChosenBeforeAnythingIsSaved) {
  abrepainel();
  // No quantity: nothing asked, nothing saved.
  lanca("60001", "", "S9");
  EXPECT_EQ(f->m1[0]->text(), QStringLiteral("0"));
  // A unit the order does not hold for its client: emptied and focused.
  h.dialogs().expectMessage(QStringLiteral("Este Cilindro Não Esta Registrado Na Ordem de Serviço Deste Cliente!"));
  lanca("60001", "1", "S7");
  EXPECT_TRUE(f->t1[4]->text().isEmpty());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t1(4)"));
  // Left empty on an order with units: the chooser, whose row fills the unit.
  h.leave();
  EXPECT_TRUE(f->Pn1_1->isVisible());
  ASSERT_EQ(f->table5->model()->rowCount(), 2);
  f->table5->setRow(1);
  f->table5_DblClick();
  EXPECT_FALSE(f->Pn1_1->isVisible());
  EXPECT_EQ(f->t1[4]->text(), QStringLiteral("S8"));
  // Answering No goes back to the order field.
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbNo);
  h.leave();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t1(1)"));
  // An empty description after Yes.
  f->t1[2]->clear();
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Entre a Descrição!"));
  sai(4, QStringLiteral("S8"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t1(2)"));
  // Without the right to save.
  testsupport::concede(QStringLiteral("identifica"), testsupport::Concessao{}.gravar(false));
  security::carregapermissoes(QStringLiteral("identifica"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  lanca("60001", "1", "S9");
  EXPECT_TRUE(linhas().isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Servicos, TheListDeletesARowOrLoadsItBack) {
  abrepainel();
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  lanca("60001", "2,5", "S9");
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  lanca("60002", "1", "S8");
  ASSERT_EQ(linhas().size(), 2);

  // No: the row back in the fields.
  f->valortemp = db::Money();
  f->encontrado = false;
  f->table6->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir!")).answer(ui::vbNo);
  f->table6_DblClick();
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("60001"));
  EXPECT_EQ(f->m1[0]->text(), QStringLiteral("2,5"));
  EXPECT_EQ(f->t1[4]->text(), QStringLiteral("S9"));
  EXPECT_EQ(f->t1[5]->text(), QStringLiteral("10025"));
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("PINTURA"));
  EXPECT_DOUBLE_EQ(f->valortemp.toDouble(), 12.5);
  EXPECT_TRUE(f->encontrado);

  // Yes deletes the row selected, and only it.
  f->table6->setRow(1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir!")).answer(ui::vbYes);
  f->table6_DblClick();
  ASSERT_EQ(linhas().size(), 1);
  EXPECT_TRUE(linhas()[0].contains(QStringLiteral("|60001|")));
  EXPECT_EQ(f->table6->model()->rowCount(), 1);

  // Without the right to delete.
  testsupport::concede(QStringLiteral("identifica"), testsupport::Concessao{}.excluir(false));
  security::carregapermissoes(QStringLiteral("identifica"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->table6_DblClick();
  EXPECT_EQ(linhas().size(), 1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
