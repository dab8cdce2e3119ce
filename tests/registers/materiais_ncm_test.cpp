// The product register's NCM panel: registering and altering a code, the
// refusals, the lookup of a code, the search from a code onwards and a
// code handed to the product.

#include <QLineEdit>

#include "products_fixture.h"
#include "registers/product_record.h"
#include "support/two_stations.h"

namespace {

class Ncm : public testprodutos::Produtos {
 protected:
  void SetUp() override {
    Produtos::SetUp();
    abre();
    f->CommandXPFree2_Click();
    EXPECT_EQ(h.focusedName(), QStringLiteral("Text2(0)"));
    // Leaving the empty code box looks it up too.
    h.dialogs().expectQuestion(kNaoCadastrado);
    f->Text2[1]->setFocus();
    h.settle();
  }
  const QString kNaoCadastrado = QStringLiteral("NCM Não Cadastrado Pode ser Cadastrado Agora!");
  void preenche(const char* codigo, const char* descricao, const char* cest, const char* alicota) {
    f->Text2[0]->setText(QString::fromLatin1(codigo));
    f->Text2[1]->setText(QString::fromLatin1(descricao));
    f->Text2[2]->setText(QString::fromLatin1(cest));
    f->Mask1->setText(QString::fromLatin1(alicota));
  }
  QStringList codigos() { return coluna(f->DataGrid1, 0); }
};

TEST_F(Ncm, ACodeOfSevenCharactersOrMoreWithARateIsRegisteredAndAlteredAfterItsWrite) {
  EXPECT_TRUE(f->vbA1->isVisibleTo(f));
  struct Caso {
    const char* codigo;
    const char* alicota;
    const char* recusa;  // nullptr: registered
    bool procura;        // the focus leaves the code box, which looks it up
  };
  for (const Caso& c :
       {Caso{"842410", "18", "Entre um Código Valido com sete ou oito digitos!! ", false}, Caso{"8424100", "18", nullptr, false},
        Caso{"842410001", "4,5", nullptr, false}, Caso{"84249090", "0", "Atenção  a Alicota esta Zero !! \rO NCM não foi cadastrado.", true},
        Caso{"84249090", "", "Atenção  a Alicota esta Zero !! \rO NCM não foi cadastrado.", false}}) {
    SCOPED_TRACE(c.codigo);
    preenche(c.codigo, "BOMBAS", "2100100", c.alicota);
    if (c.recusa) h.dialogs().expectMessage(QString::fromUtf8(c.recusa));
    if (c.procura) h.dialogs().expectQuestion(kNaoCadastrado);
    f->Command2_Click();
    h.settle();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM NCM WHERE codigo = ?"), {QString::fromLatin1(c.codigo)}),
              c.recusa ? 0 : 1);
  }
  EXPECT_EQ(f->Mask1->text(), QStringLiteral("0"));  // an empty rate became 0
  EXPECT_EQ(h.focusedName(), QStringLiteral("Mask1"));
  f->CommandXPFree2_Click();
  EXPECT_EQ(codigos(), (QStringList{"8424100", "842410001"}));
  EXPECT_EQ(coluna(f->DataGrid1, 3), (QStringList{"18,00", "4,50"}));  // the rate as amounts show
  EXPECT_DOUBLE_EQ(valor("BNC", QStringLiteral("SELECT alicotanac FROM NCM WHERE codigo = '842410001'")).toDouble(), 4.5);

  // An existing code typed, not loaded, is overwritten when asked, empty
  // texts included, and said so.
  preenche("8424100", "", "", "12");
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("NCM Alterado com Sucesso!"));
  f->Command2_Click();
  EXPECT_EQ(valor("BNC", QStringLiteral("SELECT descricao FROM NCM WHERE codigo = '8424100'")).toString(), QString());
  EXPECT_DOUBLE_EQ(valor("BNC", QStringLiteral("SELECT alicotanac FROM NCM WHERE codigo = '8424100'")).toDouble(), 12);

  // A write the database refuses is reported, never as altered.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("NCM"));
  preenche("8424100", "OUTRA", "", "7");
  h.dialogs().expectQuestion(QStringLiteral("recusou a gravação"), ui::ScriptedDialogs::Contains);
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(valor("BNC", QStringLiteral("SELECT alicotanac FROM NCM WHERE codigo = '8424100'")).toDouble(), 12);
}

TEST_F(Ncm, TheLookupFillsTheBoxesAndTheSearchListsFromACodeOnwards) {
  for (const char* c : {"84241000", "84249090", "90000000"})
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO NCM (codigo, descricao, cest, alicotanac) VALUES (?, ?, NULL, NULL)"),
                 {QString::fromLatin1(c), QStringLiteral("D") + QString::fromLatin1(c)});
  f->Text2[0]->setText(QStringLiteral("84249090"));
  f->Text2_LostFocus(0);
  EXPECT_EQ(f->Text2[1]->text(), QStringLiteral("D84249090"));
  EXPECT_EQ(f->Mask1->text(), QStringLiteral("0"));  // no rate shows 0
  EXPECT_EQ(codigos(), QStringList{"84249090"});
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text2(1)"));
  // An unknown code keeps the boxes of the last one, and empties the grid.
  f->Text2[0]->setText(QStringLiteral("84249091"));
  h.dialogs().expectQuestion(kNaoCadastrado);
  f->Text2_LostFocus(0);
  EXPECT_EQ(f->Text2[1]->text(), QStringLiteral("D84249090"));
  EXPECT_TRUE(codigos().isEmpty());

  // From a code onwards in code order, whether or not it exists.
  f->CommandXPFree3_Click();
  EXPECT_EQ(codigos(), QStringList{"90000000"});
  f->Text2[0]->setText(QStringLiteral("9000001"));
  h.dialogs().expectMessage(QStringLiteral("Ncm Não Cadastrado!!"));
  f->CommandXPFree3_Click();
  f->Text2[0]->setText(QStringLiteral("842"));
  h.dialogs().expectMessage(QStringLiteral("Entre um Código Valido com sete ou oito digitos!! "));
  f->CommandXPFree3_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text2(0)"));

  // A double click hands the current code to the product's NCM box.
  f->Text2[0]->setText(QStringLiteral("84241000"));
  f->DataGrid1->setFocus();
  h.settle();
  EXPECT_EQ(codigos(), QStringList{"84241000"});
  f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(0, 0));
  f->DataGrid1_DblClick();
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("84241000"));
  EXPECT_FALSE(f->vbA1->isVisibleTo(f));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(3)"));
  // On an empty grid nothing is copied, but the panel still goes.
  f->CommandXPFree2_Click();
  f->Text2[0]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(kNaoCadastrado);
  h.leave();
  f->DataGrid1_DblClick();
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("84241000"));
  EXPECT_FALSE(f->vbA1->isVisibleTo(f));
}

// A code the panel loaded writes only what its user changed: the CEST the
// product register fills in on this station meanwhile stays without a
// question, as does another station's change to another field; the same
// field changed by another station is asked about, and No shows the code
// as stored.
TEST_F(Ncm, ASaveWritesOnlyWhatItsUserChangedOfTheCodeItLoaded) {
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc.execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    return bnc.scalar(QStringLiteral("SELECT [%1] FROM NCM WHERE codigo = '84241000'").arg(QString::fromLatin1(nome)));
  };
  bnc.execute(
      QStringLiteral("INSERT INTO NCM (codigo, descricao, cest, alicotanac) VALUES ('84241000', 'EXTINTORES', NULL, 18)"));
  bnc.execute(QStringLiteral("INSERT INTO CEST (NCM, cest) VALUES ('84241000', '2100100')"));
  bnc.execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], EMPENHO) VALUES ('01001', '84241000')"));
  f->Text2[0]->setText(QStringLiteral("84241000"));
  f->Text2_LostFocus(0);
  ASSERT_EQ(f->Text2[1]->text(), QStringLiteral("EXTINTORES"));
  ASSERT_EQ(f->Text2[2]->text(), QString());

  registers::preenchecest(bnc);
  ASSERT_EQ(coluna("cest").toString(), QStringLiteral("2100100"));
  outraestacao("UPDATE NCM SET alicotanac = 12 WHERE codigo = '84241000'");
  f->Text2[1]->setText(QStringLiteral("EXTINTORES PORTATEIS"));
  h.dialogs().expectQuestion(QStringLiteral("NCM Alterado com Sucesso!"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("descricao").toString(), QStringLiteral("EXTINTORES PORTATEIS"));
  EXPECT_EQ(coluna("cest").toString(), QStringLiteral("2100100"));
  EXPECT_DOUBLE_EQ(coluna("alicotanac").toDouble(), 12);

  // The panel still holds the code it saved.
  outraestacao("UPDATE NCM SET descricao = 'BOMBAS' WHERE codigo = '84241000'");
  f->Text2[1]->setText(QStringLiteral("EXTINTORES"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Descrição."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("descricao").toString(), QStringLiteral("BOMBAS"));
  EXPECT_EQ(f->Text2[1]->text(), QStringLiteral("BOMBAS"));
  EXPECT_EQ(f->Text2[2]->text(), QStringLiteral("2100100"));
  EXPECT_EQ(f->Mask1->text(), QStringLiteral("12"));
}

}  // namespace
