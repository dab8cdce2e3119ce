// The extra services and their components: the save and its checks, the
// look-up by code, the deletion from the list, and the component panel.

#include "registers/extras.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/db/procedures.h"
#include "registers/cost_recalculation.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "services_fixture.h"
#include "support/business_rows.h"
#include "support/two_stations.h"

namespace {

// Drives the extra-service form through its event handlers and checks the outcome in its widgets,
// in the rows of the BNC database and in the dialogs it raises. The fixture stores two services
// and two products before opening the form, so its grids start filled. Typing a code and leaving
// the box loads the service; the row helpers then read the table with queries of their own, so a
// stored value is checked apart from what the form shows. Dialogs are scripted before the call
// that raises them, and rights can be changed while the form stays open.
class Extras : public testservicos::Servicos {
 protected:
  registers::extras* f = nullptr;

  void SetUp() override {
    Servicos::SetUp();
    testsupport::umextra(QStringLiteral("60001"), QStringLiteral("PINTURA ESPECIAL"), [](registers::FichaExtra& e) {
      // Amounts are typed as text with a decimal comma: 20,5 comes back as "R$ 20,50" in the grid
      // and 20,50 in the box. The profit is left out here, and a later test relies on that.
      e.valor[0] = QStringLiteral("20,5");
      e.custo = QStringLiteral("15");
      e.web = true;
    });
    testsupport::umextra(QStringLiteral("60002"), QStringLiteral("LIMPEZA"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("5");
      e.lucro = QStringLiteral("10");
      e.custo = QStringLiteral("2");
    });
    // Stored in the reverse of code order, so the panel listing 01001 first cannot come from the
    // order of insertion.
    testsupport::umproduto(QStringLiteral("01002"), QStringLiteral("MANOMETRO"));
    testsupport::umproduto(QStringLiteral("01001"), QStringLiteral("VALVULA 4KG"));
    direitos("extras", true, true);
    // The cast is unchecked and holds as long as the name "extras" opens a registers::extras. The
    // pointer is borrowed: the fixture does not delete the form.
    f = static_cast<registers::extras*>(&h.open(QStringLiteral("extras")));
  }
  // The column name is pasted into the statement because a parameter can stand for a value but not
  // for an identifier; the brackets let names with a blank, such as VALOR 1, through. The code
  // itself goes as a parameter.
  QVariant campo(const char* codigo, const char* nome) {
    return valor("BNC", QStringLiteral("SELECT [%1] FROM [SERVICO EXTRA] WHERE CODIGO = ?").arg(QLatin1String(nome)),
                 {QString::fromLatin1(codigo)});
  }
  // setText moves no focus, so the handler that does the look-up is called by hand, after the text
  // is in place.
  void mostra(const char* codigo) {
    f->t[0]->setText(QString::fromLatin1(codigo));
    f->t_LostFocus(0);
  }
  // Gives one "product quantity description" line per component, such as "01001 1 VALVULA 4KG",
  // sorted by product so that comparisons do not hang on the order of adding. A service without
  // components gives an empty list.
  QStringList componentes(const char* servico) {
    db::RecordSet rs =
        key(QStringLiteral("BNC"))
            .query(QStringLiteral(
                       "SELECT PRODUTO, QUANTIDADE, DESCRICAO FROM [COMPONENTE DE SERVICO] WHERE SERVICO = ? ORDER BY PRODUTO"),
                   {QString::fromLatin1(servico)});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3").arg(rs[0].text()).arg(rs[1].toDouble()).arg(rs[2].text());
    return l;
  }
};

TEST_F(Extras, OpensWithTheListAndSavesOnlyCodesThatBeginWith6) {
  EXPECT_EQ(acoes(QStringLiteral("Selecione Serviços e Produtos")), (QStringList{"Acessou "}));
  EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Cadastro de Serviços -")));
  EXPECT_EQ(coluna(f->table1, QStringLiteral("Valor 1")), (QStringList{"R$ 20,50", "R$ 5,00"}));
  EXPECT_EQ(coluna(f->table1, QStringLiteral("Internet")), (QStringList{"Sim", "Não"}));
  // An empty code and one with another first digit meet the same refusal. It empties the code box,
  // so each pass types its code afresh.
  for (const char* codigo : {"", "7001"}) {
    f->t[0]->setText(QString::fromLatin1(codigo));
    f->t[1]->setText(QStringLiteral("NOVO"));
    h.dialogs().expectMessage(QStringLiteral("Impossivel salvar Código Incorreto!"));
    f->salva_Click();
    EXPECT_EQ(f->t[0]->text(), QString());
  }
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [SERVICO EXTRA]")), 2);

  // Empty amounts are saved as 0; the cost and the ticks stay for the next.
  f->t[0]->setText(QStringLiteral("60003"));
  f->t[1]->setText(QStringLiteral("SOLDA"));
  // Emptying the amount boxes first makes the 0 expected in VALOR 1 come from a box without text;
  // 7,25 and 3 are then typed for the second price and the cost.
  for (auto* m : f->M) m->clear();
  f->M[1]->setText(QStringLiteral("7,25"));
  f->M[4]->setText(QStringLiteral("3"));
  f->ch2->setChecked(true);
  f->salva_Click();
  EXPECT_DOUBLE_EQ(db::toDouble(campo("60003", "VALOR 1")), 0);
  EXPECT_DOUBLE_EQ(db::toDouble(campo("60003", "VALOR 2")), 7.25);
  EXPECT_DOUBLE_EQ(db::toDouble(campo("60003", "CUSTO")), 3);
  EXPECT_TRUE(db::toFlag(campo("60003", "PODE DAR DESCONTO")));
  EXPECT_FALSE(db::toFlag(campo("60003", "web")));
  // After a save the name is blank and the price is back to 0,00, while the cost stays, laid out
  // again from 3 to 3,00.
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("3,00"));
  EXPECT_TRUE(f->ch2->isChecked());
  EXPECT_EQ(coluna(f->table1, QStringLiteral("Código")), (QStringList{"60001", "60002", "60003"}));

  // The right to save is withdrawn with the form already open, so the refusal shows that the
  // change reaches it without reopening.
  direitos("extras", false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  f->salva_Click();
}

TEST_F(Extras, ACodeLoadsItsRowAndAnUnknownOneKeepsTheValuesForANewRow) {
  mostra("60001");
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("PINTURA ESPECIAL"));
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("20,50"));
  EXPECT_EQ(f->M[3]->text(), QStringLiteral("0"));  // no profit
  EXPECT_TRUE(f->Check1->isChecked());
  // No row has this code: the boxes keep what 60001 put there, and the save then writes a second
  // service with that name and the price 20.5.
  mostra("60009");
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("PINTURA ESPECIAL"));
  f->salva_Click();
  EXPECT_EQ(campo("60009", "SERVICO").toString(), QStringLiteral("PINTURA ESPECIAL"));
  EXPECT_DOUBLE_EQ(db::toDouble(campo("60009", "VALOR 1")), 20.5);
}

TEST_F(Extras, AListedServiceIsDeletedAfterTwoYesesAndItsComponentsStay) {
  // Written straight to the table, so that 60002 has a component that its deletion could have
  // taken along.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO [COMPONENTE DE SERVICO] (SERVICO, QUANTIDADE, PRODUTO) VALUES ('60002', 1, '01001')"));
  direitos("extras", true, false);
  linha(f->table1, 1);
  h.dialogs().expectMessage(QStringLiteral("Você Não esta Autorizado a Excluir"));
  f->table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QString());  // not even loaded

  direitos("extras", true, true);
  // Each pair holds the answers to the two questions; 0 means that the second is not expected. The
  // first two pairs must leave the service stored, or row 1 could not be picked again in the next
  // pass.
  const int pergunta[][2] = {{ui::vbNo, 0}, {ui::vbYes, ui::vbNo}, {ui::vbYes, ui::vbYes}};
  for (const auto& respostas : pergunta) {
    linha(f->table1, 1);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(respostas[0]);
    if (respostas[1]) h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(respostas[1]);
    f->table1_DblClick();
    // The double-click loads the service before it asks, so the code is in the box even after a
    // No.
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("60002"));
  }
  EXPECT_EQ(coluna(f->table1, QStringLiteral("Código")), (QStringList{"60001"}));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("LIMPEZA"));
  EXPECT_EQ(componentes("60002").size(), 1);
  // The audit is looked up by the window title, which is therefore read while the form still
  // exists.
  const QString titulo = f->windowTitle();
  f->closeForm();
  EXPECT_EQ(acoes(titulo), (QStringList{"Excluiu : 60002, "}));
}

TEST_F(Extras, ThePanelAddsProductsOnceToTheServiceItShowsAndRemovesThem) {
  // A code made of blanks counts as no code, and the panel stays closed.
  f->t[0]->setText(QStringLiteral("  "));
  f->atcomp_Click();
  EXPECT_FALSE(f->pan->isVisible());

  f->t[0]->setText(QStringLiteral("60001"));
  f->atcomp_Click();
  EXPECT_TRUE(f->pan->isVisible());
  EXPECT_EQ(coluna(f->table3, QStringLiteral("codigo")), (QStringList{"01001", "01002"}));
  // With this option chosen, the component added next is stored with RECARGA set, as checked
  // further down.
  f->opv[0]->setChecked(true);
  linha(f->table3, 1);
  f->table3_DblClick();
  h.dialogs().expectMessage(QStringLiteral("Já Cadastrado!"));
  f->table3_DblClick();
  // Checked here to tie the message to the second double-click on 01002, before another product is
  // added.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The code box changed without the panel following: the panel still
  // works on the service it shows.
  f->t[0]->setText(QStringLiteral("60002"));
  linha(f->table3, 0);
  f->table3_DblClick();
  EXPECT_EQ(componentes("60001"), (QStringList{"01001 1 VALVULA 4KG", "01002 1 MANOMETRO"}));
  EXPECT_TRUE(componentes("60002").isEmpty());
  EXPECT_TRUE(db::toFlag(valor("BNC", QStringLiteral("SELECT RECARGA FROM [COMPONENTE DE SERVICO] WHERE PRODUTO = '01002'"))));

  linha(f->table2, 0);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->table2_DblClick();
  EXPECT_EQ(componentes("60001"), (QStringList{"01002 1 MANOMETRO"}));
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Atenção"));

  // Loading another service from the list puts the panel away.
  linha(f->table1, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?")).answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_FALSE(f->pan->isVisible());
}

// A service the register loaded writes only what its user changed: the
// cost the recalculation writes on this station meanwhile stays without a
// question, as does another station's change to another field; the cost
// changed by another station and by the user is asked about, and No shows
// it as stored.
TEST_F(Extras, ASaveWritesOnlyWhatItsUserChangedOfTheServiceItLoaded) {
  // Runs a statement as if from another station and past the form, which still holds the values it
  // loaded earlier.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC")).execute(QString::fromUtf8(sql)); });
  };
  registers::registerCostProcedures(db::procedures());
  testsupport::umproduto(QStringLiteral("01003"), QStringLiteral("ANEL"),
                         [](registers::FichaProduto& p) { p.custo = QStringLiteral("4"); });
  // Three units of a product that costs 4 make the recalculated cost 12, in place of the 2 stored
  // for 60002.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO [COMPONENTE DE SERVICO] (SERVICO, QUANTIDADE, PRODUTO) VALUES ('60002', 3, '01003')"));
  mostra("60002");
  ASSERT_EQ(f->M[4]->text(), QStringLiteral("2,00"));

  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  registers::recalculacustos();
  ASSERT_DOUBLE_EQ(db::toDouble(campo("60002", "CUSTO")), 12);
  outraestacao("UPDATE [SERVICO EXTRA] SET [DESCRICAO INGLES] = 'CLEANING' WHERE CODIGO = '60002'");
  // The cost box was loaded with 2,00 and is not touched. Since the save writes just the changed
  // price, the 12 in the table survives; writing every box would put 2 back.
  f->M[0]->setText(QStringLiteral("6"));
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toDouble(campo("60002", "VALOR 1")), 6);
  EXPECT_DOUBLE_EQ(db::toDouble(campo("60002", "CUSTO")), 12);
  EXPECT_EQ(campo("60002", "DESCRICAO INGLES").toString(), QStringLiteral("CLEANING"));

  mostra("60002");  // the save emptied the boxes
  // The cost now has three values: 12 as loaded, 50 as stored and 9 as typed. Such a clash raises
  // the question, and No keeps 50 in the row and brings it into the box.
  outraestacao("UPDATE [SERVICO EXTRA] SET CUSTO = 50 WHERE CODIGO = '60002'");
  f->M[4]->setText(QStringLiteral("9"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Custo."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toDouble(campo("60002", "CUSTO")), 50);
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("50,00"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("CLEANING"));
}

}  // namespace
