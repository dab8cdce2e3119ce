// The product register's screen: what it shows when it opens, the entry
// rules of its boxes, a code that loads a product or opens the search
// panel, the CEST fill, the generic search and the NCM panel.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <functional>

#include "classification_refusals.h"
#include "common/menu_path.h"
#include "common/system_settings.h"
#include "platform/ui/keys.h"
#include "products_fixture.h"
#include "security/forms.h"
#include "security/search.h"
#include "support/two_stations.h"

namespace {

using registers::FichaProduto;

class TelaProdutos : public testprodutos::Produtos {
 protected:
  void SetUp() override {
    Produtos::SetUp();
    h.clock().setNow(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
    produto(QStringLiteral("EX002"), QStringLiteral("EXTINTOR PQS 4KG"), [](FichaProduto& p) {
      p.empenho = QStringLiteral("84241000");
      p.unitario = QStringLiteral("150");
    });
    produto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR CO2 6KG"));
    produto(QStringLiteral("0A001"), QStringLiteral("ANEL 50%_A"));
    produto(QStringLiteral("0A002"), QStringLiteral("ANEL 50 A"));
  }
  void ncm(const char* codigo, const char* cest) {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO NCM (codigo, descricao, cest, alicotanac) VALUES (?, 'D', ?, 18)"),
                 {QString::fromLatin1(codigo), cest ? QVariant(QString::fromLatin1(cest)) : QVariant()});
  }
  QStringList unidades() {
    QStringList l;
    for (int i = 0; i < f->C[0]->count(); ++i) l << f->C[0]->itemText(i);
    return l;
  }
};

TEST_F(TelaProdutos, OpensEmptyWithTheTableUnitsFirstAndTakesItsCaptionOnActivation) {
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO UNIDADES (UNIDADE) VALUES ('TON'), ('CX')"));
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Produtos -"));
  // Loaded before it had a caption.
  EXPECT_EQ(conta("logevento",
                  QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = 'Acessou ' AND COALESCE(formulario, '') = ''")),
            1);
  EXPECT_EQ(unidades(), (QStringList{"CX", "TON", "KG", "Un", "PÇ", "CJ", "L", "G", "M", "M³", "M²", "Cm³", "Kgf"}));
  EXPECT_EQ(f->C[0]->currentText(), QStringLiteral("CX"));
  for (int i : {0, 1, 13}) EXPECT_EQ(f->t[i]->text(), QString()) << i;
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("0,00"));
  EXPECT_FALSE(f->t[11]->isVisibleTo(f));
  EXPECT_FALSE(f->m[1]->isEnabled());
  EXPECT_FALSE(f->painelx->isVisibleTo(f));
  // "Em Estoque" opens the stock box.
  f->L_Click(12);
  EXPECT_TRUE(f->m[1]->isEnabled());
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(1)"));
}

TEST_F(TelaProdutos, TheAmountBoxesTakeDigitsAndOneDecimalComma) {
  abre();
  struct Caso {
    const char* texto;
    int tecla;
    int fica;  // the key the box keeps; 0 drops it
  };
  for (const Caso& c : {Caso{"12", '5', '5'}, Caso{"12", ',', ','}, Caso{"12,5", ',', 0}, Caso{"12,5", '.', 0},
                        Caso{"12", '.', '.'}, Caso{"1.2", '.', 0}, Caso{"1.2", ',', ','}, Caso{"12", 'a', 0}, Caso{"12", '-', 0},
                        Caso{"12", ui::vbKeyBack, ui::vbKeyBack}}) {
    SCOPED_TRACE(std::string(c.texto) + " + " + char(c.tecla));
    f->m[5]->setFocus();  // typed in, as its user types: the amount is shown once the box is left
    h.settle();
    f->m[5]->setText(QString::fromLatin1(c.texto));
    // The minus is told, not dropped without a word.
    if (c.tecla == '-') h.dialogs().expectMessage(QStringLiteral("não aceita valor negativo"), ui::ScriptedDialogs::Contains);
    int tecla = c.tecla;
    f->m_KeyPress(5, tecla);
    EXPECT_EQ(tecla, c.fica);
  }
  // Enter moves on; Esc closes the screen.
  h.type(QStringLiteral("m(5)"), QString());
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(6)"));
  h.pressKey(Qt::Key_Escape);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("materiais")), nullptr);
}

TEST_F(TelaProdutos, LeavingTheProfitSetsTheSuggestedMinimumFromTheCost) {
  abre();
  struct Caso {
    const char* custo;
    const char* lucro;
    const char* minimo;
  };
  for (const Caso& c :
       {Caso{"100", "25", "125,00"}, Caso{"100", "", "100,00"}, Caso{"10,01", "15", "11,5115"}, Caso{"", "10", "0,00"}}) {
    SCOPED_TRACE(std::string(c.custo) + " " + c.lucro);
    f->m[8]->setText(QString::fromUtf8(c.custo));
    f->m[13]->setText(QString::fromUtf8(c.lucro));
    f->m_LostFocus(13);
    EXPECT_EQ(f->m[12]->text(), QString::fromUtf8(c.minimo));
    EXPECT_FALSE(f->m[13]->text().isEmpty());
  }
  // The cost alone recomputes nothing.
  f->m[8]->setText(QStringLiteral("300"));
  f->m_LostFocus(8);
  EXPECT_EQ(f->m[12]->text(), QStringLiteral("0,00"));
}

TEST_F(TelaProdutos, ACodeLoadsItsProductStartsANewOneOrOpensTheSearchPanel) {
  common::configuracoes().configuracao[29] = QStringLiteral("P");
  abre();
  // A product of the table: filled, the caption names its group.
  digitacodigo(QStringLiteral("ex002"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("EX002"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR PQS 4KG"));
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("150,00"));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Produtos => EXTINTORES"));
  // A new code keeps the code and the description; the rest is cleared.
  f->t[1]->setText(QStringLiteral("NOVO ITEM"));
  digitacodigo(QStringLiteral("EX777"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("EX777"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("NOVO ITEM"));
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->t[3]->text(), QString());

  struct Caso {
    const char* codigo;
    QStringList lista;  // empty: refused
  };
  for (const Caso& c : {Caso{"0A", {"0A001", "0A002"}}, Caso{"ZZ", {}}, Caso{"PC", {}}}) {  // PC: a group without products
    SCOPED_TRACE(c.codigo);
    f->painelx->hide();
    if (QString::fromLatin1(c.codigo) == QLatin1String("ZZ")) h.dialogs().expectMessage(QStringLiteral("Nível Não Cadastrado!"));
    digitacodigo(QString::fromLatin1(c.codigo));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    if (QString::fromLatin1(c.codigo) == QLatin1String("ZZ")) {
      EXPECT_EQ(f->t[0]->text(), QString());
      EXPECT_FALSE(f->painelx->isVisibleTo(f));
    } else {
      EXPECT_TRUE(f->painelx->isVisibleTo(f));
      EXPECT_EQ(h.focusedName(), QStringLiteral("tab3"));
      EXPECT_EQ(coluna(f->tab3, 0), c.lista);
    }
  }
  // The settings letter (two characters here) lists every product.
  common::configuracoes().configuracao[29] = QStringLiteral("TD");
  digitacodigo(QStringLiteral("td"));
  EXPECT_EQ(coluna(f->tab3, 0), (QStringList{"0A001", "0A002", "EX001", "EX002"}));
  // The filter finds by description over every group, "%" and "_" as typed.
  h.type(QStringLiteral("Text1"), QStringLiteral("50%_"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("50%_"));
  EXPECT_EQ(coluna(f->tab3, 0), QStringList{"0A001"});
  f->Text1->setText(QStringLiteral("extintor"));
  EXPECT_EQ(coluna(f->tab3, 1), (QStringList{"EXTINTOR CO2 6KG", "EXTINTOR PQS 4KG"}));
  EXPECT_EQ(f->tab3->model()->columnCount(), 2);
  f->Option4->setChecked(true);
  EXPECT_EQ(coluna(f->tab3, 0), (QStringList{"0A002", "0A001", "EX001", "EX002"}));
  // Enter on a row hands its code to t(0), which loads it when left.
  f->tab3->setCurrentIndex(f->tab3->model()->index(2, 0));
  f->tab3->setFocus();
  h.pressEnter();
  EXPECT_FALSE(f->painelx->isVisibleTo(f));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  h.leave();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR CO2 6KG"));
}

// Product B put in the code box over product A without its load (picked
// from the stock group's list) and saved by F2: asked, and "Não" writes
// nothing. Typed over A and saved by F2 at once, B is loaded first, as
// leaving the box would, and saved as it is stored.
// The product's classification is checked at its save as a note checks
// it: refused in words, its box in focus, nothing written.
TEST_F(TelaProdutos, AClassificationNoNoteTakesIsRefusedAtTheSave) {
  const auto guardado = [&] {
    return db::toText(key(QStringLiteral("BNC")).scalar(
        QStringLiteral("SELECT [CST IBS CBS] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX001'")));
  };
  abre();
  testclassificacao::recusacada(
      h,
      {{"00", "000001",
        "A classificação do IBS e da CBS (CST \"00\", cClassTrib \"000001\") não vai numa nota: o CST tem 3 dígitos e o "
        "cClassTrib 6, ou os dois ficam vazios.",
        "t(14)"},
       {"000", "01000A",
        "A classificação do IBS e da CBS (CST \"000\", cClassTrib \"01000A\") não vai numa nota: o CST tem 3 dígitos e o "
        "cClassTrib 6, ou os dois ficam vazios.",
        "t(15)"},
       {"410", "000001", "O cClassTrib 000001 não é do CST 410: os três primeiros dígitos do cClassTrib são o CST.", "t(15)"}},
      [&](const QString& cst, const QString& classe) {
        digitacodigo(QStringLiteral("EX001"));
        f->t[14]->setText(cst);
        f->t[15]->setText(classe);
      },
      [&] { h.pressKey(Qt::Key_F2); }, [&] { return guardado().isEmpty(); });
  f->t[14]->setText(QStringLiteral("410"));
  f->t[15]->setText(QStringLiteral("410001"));
  h.pressKey(Qt::Key_F2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(guardado(), QStringLiteral("410"));
}

TEST_F(TelaProdutos, ProductBOverProductAIsLoadedOrAskedBeforeF2Writes) {
  const auto deb = [&] {
    const db::RecordSet r = key(QStringLiteral("BNC")).query(
        QStringLiteral("SELECT [PRODUTO E PECAS], [PESO UNITARIO], EMPENHO FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX001'"));
    return db::toText(r.valueAt(0, 0)) + u'|' + db::toText(r.valueAt(0, 1)) + u'|' + db::toText(r.valueAt(0, 2));
  };
  const QString guardado = deb();
  abre();
  digitacodigo(QStringLiteral("EX002"));
  ASSERT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR PQS 4KG"));
  digitacodigo(QStringLiteral("EX"));
  ASSERT_TRUE(f->painelx->isVisibleTo(f));
  ASSERT_EQ(coluna(f->tab3, 0), (QStringList{"EX001", "EX002"}));
  f->tab3->setCurrentIndex(f->tab3->model()->index(0, 0));
  f->tab3->setFocus();
  h.pressEnter();
  ASSERT_EQ(f->t[0]->text(), QStringLiteral("EX001"));
  ASSERT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.pressKey(Qt::Key_F2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(deb(), guardado);

  digitacodigo(QStringLiteral("EX002"));
  f->t[1]->setFocus();
  h.type(QStringLiteral("t(0)"), QStringLiteral("EX001"));
  h.pressKey(Qt::Key_F2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR CO2 6KG"));
  EXPECT_EQ(deb(), guardado);
}

// A product still on screen after its deletion and saved again: the
// question names who deleted it, this station (its own "Excluir") or
// another one with when; No writes nothing, Yes makes it again with the
// screen's boxes.
TEST_F(TelaProdutos, ASaveOverADeletedProductNamesWhoDeletedIt) {
  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  const auto semnome = qScopeGuard([] { db::connections().setWriter(QString()); });
  const auto descricao = [&](const QString& codigo) {
    return db::toText(key(QStringLiteral("BNC")).scalar(
        QStringLiteral("SELECT COALESCE([PRODUTO E PECAS], '-') FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo}));
  };
  const struct {
    const char* codigo;
    std::function<void()> exclusao;
    const char* pergunta;
  } casos[] = {
      {"EX002",
       [&] {
         h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir Este Produto?")).answer(ui::vbYes);
         h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
         f->exclui_Click();
       },
       "Este registro foi excluído por esta estação depois que você o abriu.\rDeseja gravá-lo de novo?"},
      {"EX001",
       [&] {
         testregistros::comooutraestacao(
             [&] { registers::excluiproduto(key(QStringLiteral("BNC")), QStringLiteral("EX001")); },
             QStringLiteral("BETO em ESTACAO2"));
       },
       "Este registro foi excluído por outra estação (BETO em ESTACAO2, em "},
  };
  abre();
  for (const auto& c : casos) {
    const QString codigo = QString::fromLatin1(c.codigo);
    SCOPED_TRACE(c.codigo);
    digitacodigo(codigo);
    c.exclusao();
    ASSERT_EQ(descricao(codigo), QString());
    f->t[1]->setText(QStringLiteral("DE NOVO ") + codigo);
    h.dialogs().expectQuestion(QString::fromUtf8(c.pergunta), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
    h.pressKey(Qt::Key_F2);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(descricao(codigo), QString());
    h.dialogs().expectQuestion(QString::fromUtf8(c.pergunta), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    h.pressKey(Qt::Key_F2);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(descricao(codigo), QStringLiteral("DE NOVO ") + codigo);
  }
}

// The code box keeps five characters, the width of the code: a sixth typed
// or pasted is told there and then, and nothing is saved under a cut code
// without the user seeing it.
TEST_F(TelaProdutos, ACodeLongerThanTheBoxIsToldAsItIsTyped) {
  abre();
  const QString aviso = QStringLiteral("O Código do Produto tem no máximo 5 caracteres: o que passar disso não entra no código.");
  h.dialogs().expectMessage(aviso);
  h.type(QStringLiteral("t(0)"), QStringLiteral("EX0001"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("EX000"));
  // A code that fits says nothing.
  f->t[0]->clear();
  h.type(QStringLiteral("t(0)"), QStringLiteral("EX003"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().messages().count(aviso), 1);
}

// Station 2 changed the product's price while station 1 changed it too:
// the question names the field by its caption. Station 2 changed its
// description while station 1 changed the price: station 1's save is told
// that the description changed, and its screen shows it.
TEST_F(TelaProdutos, TheConflictNamesTheFieldsCaptionAndAMergeIsToldAndShown) {
  abre();
  digitacodigo(QStringLiteral("EX002"));
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC")).execute(QString::fromUtf8(sql)); });
  };
  outraestacao("UPDATE MATERIAIS SET [VALOR UNITARIO] = 170 WHERE [CODIGO DO PRODUTO] = 'EX002'");
  f->m[5]->setText(QStringLiteral("160"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Unitário."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.pressKey(Qt::Key_F2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(h.dialogs().questions().last().contains(QLatin1String("VALOR UNITARIO")));

  outraestacao("UPDATE MATERIAIS SET [PRODUTO E PECAS] = 'EXTINTOR PQS 6KG' WHERE [CODIGO DO PRODUTO] = 'EX002'");
  f->m[5]->setText(QStringLiteral("180"));
  h.dialogs().expectMessage(QStringLiteral("este campo foi alterado: Descrição."), ui::ScriptedDialogs::Contains);
  h.pressKey(Qt::Key_F2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR PQS 6KG"));
  EXPECT_EQ(db::toDouble(key(QStringLiteral("BNC")).scalar(
                QStringLiteral("SELECT [VALOR UNITARIO] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX002'"))),
            180.0);
  // Saved again, the description stays station 2's.
  f->m[5]->setText(QStringLiteral("190"));
  h.pressKey(Qt::Key_F2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(key(QStringLiteral("BNC")).scalar(
                QStringLiteral("SELECT [PRODUTO E PECAS] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = 'EX002'"))),
            QStringLiteral("EXTINTOR PQS 6KG"));
}

TEST_F(TelaProdutos, TheDateAndHandOverBoxesFillThemselvesOnEntry) {
  abre();
  h.type(QStringLiteral("t(6)"), QString());
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("20/05/2024"));
  f->t[7]->setText(QStringLiteral("01/01/2020"));
  h.type(QStringLiteral("t(7)"), QString());
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("20/05/2024"));
  h.type(QStringLiteral("t(6)"), QStringLiteral("050324"));
  h.type(QStringLiteral("t(2)"), QString());  // leaving t(6) normalises it
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("05/03/2024"));
  h.leave();
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("00"));
  s.textoaux = QStringLiteral("12345");
  h.type(QStringLiteral("t(8)"), QString());
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("12345"));
  EXPECT_EQ(s.textoaux, QString());
  f->t[1]->setText(QStringLiteral("válvula 1/2\" d'água"));
  h.type(QStringLiteral("t(1)"), QString());
  h.leave();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("VÁLVULA 1/2  D ÁGUA"));
}

TEST_F(TelaProdutos, TheNcmAndCestBoxesAreLookedUpInTheNcmTable) {
  ncm("84241000", "2100100");
  ncm("84249090", nullptr);
  abre();
  f->t[10]->setText(QStringLiteral("9999999"));
  h.dialogs().expectQuestion(QStringLiteral("CEST Não Cadastrado!!"));
  f->t_LostFocus(10);
  EXPECT_EQ(f->t[10]->text(), QString());
  f->t[10]->setText(QStringLiteral("2100100"));
  f->t_LostFocus(10);
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("2100100"));

  f->t[3]->setText(QStringLiteral("11111111"));
  h.dialogs().expectQuestion(common::comcaminho(QStringLiteral("NCM Não Cadastrado!!"), common::caminhos::ncm()));
  f->t_LostFocus(3);
  EXPECT_EQ(f->t[3]->text(), QString());
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("2100100"));  // the CEST stays
  f->t[3]->setText(QStringLiteral("84249090"));
  f->t_LostFocus(3);
  EXPECT_EQ(f->t[10]->text(), QString());  // an NCM without CEST empties it
  f->t[3]->setText(QStringLiteral("84241000"));
  f->t_LostFocus(3);
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("2100100"));
}

TEST_F(TelaProdutos, OpeningFillsTheMissingCestsWithTheLowestOfTheirNcm) {
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  ncm("84241000", nullptr);
  ncm("84249090", "0000001");
  bnc.execute(
      QStringLiteral("INSERT INTO CEST (NCM, cest) VALUES ('84241000', '2100200'), ('84241000', '2100100'), "
                     "('84249090', '2100300'), ('73110000', '0100100')"));
  bnc.execute(QStringLiteral("UPDATE MATERIAIS SET CEST = NULL WHERE [CODIGO DO PRODUTO] <> 'EX001'"));
  bnc.execute(QStringLiteral("UPDATE MATERIAIS SET CEST = '1111111', EMPENHO = '84241000' WHERE [CODIGO DO PRODUTO] = 'EX001'"));
  abre();
  EXPECT_EQ(valor("BNC", QStringLiteral("SELECT cest FROM NCM WHERE codigo = '84241000'")).toString(), QStringLiteral("2100100"));
  EXPECT_EQ(valor("BNC", QStringLiteral("SELECT cest FROM NCM WHERE codigo = '84249090'")).toString(), QStringLiteral("0000001"));
  EXPECT_EQ(coluna(QStringLiteral("EX002"), QStringLiteral("CEST")).toString(), QStringLiteral("2100100"));
  EXPECT_EQ(coluna(QStringLiteral("EX001"), QStringLiteral("CEST")).toString(), QStringLiteral("1111111"));
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("0A001"), QStringLiteral("CEST"))));  // no NCM: stays without
  f->closeForm();

  // With every product holding a CEST nothing runs, NCM codes without one included.
  bnc.execute(QStringLiteral("UPDATE MATERIAIS SET CEST = '' WHERE CEST IS NULL"));
  bnc.execute(QStringLiteral("UPDATE NCM SET cest = NULL"));
  abre();
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM NCM WHERE cest IS NULL")), 2);
}

TEST_F(TelaProdutos, TheGenericSearchOpensOnTheProductsAndItsPickIsLoadedOnReturn) {
  security::registerForms(ui::forms());
  abre();
  direitos(true, true, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  f->consult_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pesquisa")), nullptr);
  direitos(true, true, true);
  f->consult_Click();
  const security::PedidoPesquisa& p = security::pedidopesquisa();
  EXPECT_EQ(p.catalogo, QStringLiteral("mestre1"));
  EXPECT_EQ(p.tabela, QStringLiteral("MATERIAIS"));
  EXPECT_EQ(p.abertura.sql, QStringLiteral("[CODIGO DO PRODUTO] = ?"));
  EXPECT_EQ(p.abertura.params, QVariantList{QString()});
  EXPECT_TRUE(acoes(QStringLiteral("Cadastro de Produtos -")).contains(QStringLiteral("Entrou em pesquisar ")));
  // A deletion from the search meets the register's checks.
  lote(QStringLiteral("EX001"), QStringLiteral("L1"), 1);
  EXPECT_THROW(p.excluir(QStringLiteral("EX001")), std::runtime_error);
  p.excluir(QStringLiteral("0A002"));
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM MATERIAIS")), 3);

  // The pick comes back in codigoselecionado: every activation loads it.
  ui::forms().unload(QStringLiteral("pesquisa"));
  s.codigoselecionado = QStringLiteral("EX002");
  f->Form_Activate();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("EX002"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR PQS 4KG"));
  f->t[1]->setText(QStringLiteral("ALTERADO"));
  f->Form_Activate();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR PQS 4KG"));
  // Without one, activation only empties the code.
  s.codigoselecionado.clear();
  f->Form_Activate();
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR PQS 4KG"));
}

}  // namespace
