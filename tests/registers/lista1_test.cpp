// The post price list, opened offscreen from the posts register as its
// menu item opens it: services picked once, prices typed in place under
// the right to save, lines deleted under the right to delete.

#include "registers/lista1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/cadastro1/cadastro1.h"
#include "registers/forms.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

// Seeds four services in BNC and, in BNC5, two posts and one price line, and starts with the
// rights to save and to delete. Tests open the form through lanca, act on its grids, and read the
// stored result back with linhas, so that what the grid shows and what LISTA holds are checked
// separately.
class ListaDoPosto : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Both schemas have to be in place before the rows below are written, and the forms registered
    // before lanca can open one by name.
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
    });
    // The posts register lists the post's orders and cheques.
    testsupport::installProgramTables({{"mestre4", "DADOS PEDIDOS"}, {"mestre4", "CHEQUES"}});
    registers::registerForms(ui::forms());
    // The first element spells out std::pair so the loop can deduce its type; the others convert
    // to it. Order by code and order by description differ on purpose: sorted by description the
    // codes run 10002, 10004, 10003, 10001.
    for (const auto& [codigo, nome] :
         {std::pair{"10001", "RECARGA PQS"}, {"10002", "AGUA 10L"}, {"10003", "CO2 6KG"}, {"10004", "BALANCA"}}) {
      registers::FichaServico f;
      f.codigo = QString::fromLatin1(codigo);
      f.discriminacao = QString::fromLatin1(nome);
      registers::gravaservico(key(QStringLiteral("BNC")), f);
    }
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00001', 'POSTO A'), "
                                "('00002', 'POSTO B')"));
    // The line belongs to the second post, so post 00001 starts with an empty list. Its other five
    // prices are left out and read back as 0,00.
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO LISTA (ITEM, DESCRICAO, [CODIGO CLIENTE], TROCA) VALUES "
                                "('10003', 'CO2 6KG', '00002', 5)"));
    direitos(true, true);
  }

  void direitos(bool gravar, bool excluir) {
    testsupport::concede(
        QStringLiteral("lista1"),
        testsupport::Concessao().gravar(gravar).alterar(false).excluir(excluir).consultar(false).imprimir(false));
    // Storing the rights row is not enough for a form already open: the reload puts the new rights
    // in force, which lets a test change them halfway.
    security::carregapermissoes(QStringLiteral("lista1"));
  }

  // The post register's menu item for the code typed in its code box.
  registers::lista1* lanca(const char* posto) {
    // Goes through the register's code box and menu action, so the check that the post exists is
    // exercised too. The result is null when the list did not open, which callers must test before
    // using it.
    auto& posts = static_cast<registers::cadastro1&>(h.open(QStringLiteral("cadastro1")));
    posts.t[0]->setText(QString::fromLatin1(posto));
    posts.lanlist->trigger();
    auto* lista = static_cast<registers::lista1*>(ui::forms().loaded(QStringLiteral("lista1")));
    if (lista) h.open(lista);
    return lista;
  }

  static QStringList coluna(ui::DataGrid* grade, int c) {
    QStringList l;
    // Reads the cells from top to bottom as displayed, so an expected list pins the sort order as
    // well as the content.
    for (int r = 0; r < grade->model()->rowCount(); ++r) l << grade->model()->index(r, c).data().toString();
    return l;
  }
  static int campo(ui::DataGrid* grade, const char* nome) {
    // Columns are looked up by the field behind them, ignoring case, so a test does not depend on
    // column order or headings. A missing name fails the test and yields -1.
    for (int c = 0; c < grade->model()->columnCount(); ++c)
      if (grade->fieldOf(c).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return c;
    ADD_FAILURE() << "no column " << nome;
    return -1;
  }
  static void linha(ui::DataGrid* grade, int r) { grade->setCurrentIndex(grade->model()->index(r, 0)); }
  // The service of that description picked from the services list.
  static void escolhe(registers::lista1& f, const char* descricao) {
    const int r = int(coluna(f.DataGrid1, 1).indexOf(QString::fromLatin1(descricao)));
    // A failed ASSERT leaves this helper alone, not the test that called it; it keeps linha from
    // being handed row -1.
    ASSERT_GE(r, 0) << descricao;
    linha(f.DataGrid1, r);
    f.DataGrid1_DblClick();
  }
  QStringList linhas(const char* posto) {
    QStringList l;
    // Builds one text per stored line, such as "10003|CO2 6KG|5,00|0,00|0,00|0,00|0,00|0,00", with
    // the prices in the order of the SELECT. Sorting by ITEM makes the result independent of the
    // order of insertion.
    db::RecordSet rs = key(QStringLiteral("BNC5"))
                           .query(QStringLiteral("SELECT ITEM, DESCRICAO, TROCA, VENDA, CONSIGNACAO, [SEG NIVEL], [TERC NIVEL], "
                                                 "CORTESIA FROM LISTA WHERE [CODIGO CLIENTE] = ? ORDER BY ITEM"),
                                  {QString::fromLatin1(posto)});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList valores{rs[0].text(), rs[1].text()};
      for (int i = 2; i < 8; ++i) valores << rs[i].toMoney().format();
      l << valores.join(u'|');
    }
    return l;
  }
};

TEST_F(ListaDoPosto, OpensOnlyForARegisteredPostAndFollowsThePostAskedFor) {
  // Dialogs are scripted before the action that raises them; verifyAllConsumed at the end proves
  // that they really appeared.
  h.dialogs().expectMessage(QStringLiteral("Cliente não Cadastrado!"));
  EXPECT_EQ(lanca("00009"), nullptr);

  registers::lista1* f = lanca("00001");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Lista de Preço do Cliente"));
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("00001"));
  EXPECT_EQ(f->DataGrid2->model()->rowCount(), 0);
  EXPECT_EQ(coluna(f->DataGrid1, 1), (QStringList{"AGUA 10L", "BALANCA", "CO2 6KG", "RECARGA PQS"}));

  // The open list asked for another post shows and adds for that one.
  EXPECT_EQ(lanca("00002"), f);
  EXPECT_EQ(f->posto(), QStringLiteral("00002"));
  EXPECT_EQ(coluna(f->DataGrid2, 0), QStringList{"10003"});
  s.codigoselecionado = QStringLiteral("00001");  // a later hand-over does not move it
  escolhe(*f, "AGUA 10L");
  EXPECT_EQ(linhas("00002"),
            (QStringList{"10002|AGUA 10L|0,00|0,00|0,00|0,00|0,00|0,00", "10003|CO2 6KG|5,00|0,00|0,00|0,00|0,00|0,00"}));
  // Had the pick reread codigoselecionado instead of the form's own post, AGUA 10L would have
  // landed here.
  EXPECT_TRUE(linhas("00001").isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ListaDoPosto, AddsAServiceOnceAndOnlyWithTheRightToSave) {
  registers::lista1* f = lanca("00001");
  ASSERT_NE(f, nullptr);
  escolhe(*f, "RECARGA PQS");
  escolhe(*f, "CO2 6KG");
  EXPECT_EQ(linhas("00001"),
            (QStringList{"10001|RECARGA PQS|0,00|0,00|0,00|0,00|0,00|0,00", "10003|CO2 6KG|0,00|0,00|0,00|0,00|0,00|0,00"}));
  EXPECT_EQ(coluna(f->DataGrid2, 0), (QStringList{"10001", "10003"}));

  // Picking an item the post already has stores nothing: it narrows DataGrid2 to the existing
  // line, while LISTA still holds both.
  h.dialogs().expectMessage(QStringLiteral("Já Cadastrado"));
  escolhe(*f, "RECARGA PQS");
  EXPECT_EQ(coluna(f->DataGrid2, 0), QStringList{"10001"});  // the line alone
  EXPECT_EQ(linhas("00001").size(), 2);

  // A service gone since the list was read adds nothing.
  registers::excluiservico(key(QStringLiteral("BNC")), QStringLiteral("10004"), true);
  // DataGrid1 was not reread after the deletion, so escolhe still finds the row; the pick must
  // notice that the service behind it is gone.
  escolhe(*f, "BALANCA");
  EXPECT_EQ(linhas("00001").size(), 2);

  // The right to delete stays granted, so the refusal can come from nothing but the missing right
  // to save.
  direitos(false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  escolhe(*f, "AGUA 10L");
  EXPECT_EQ(linhas("00001").size(), 2);

  // No current row picks nothing.
  f->DataGrid1->setCurrentIndex({});
  f->DataGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // One line per post and item, whoever writes it.
  EXPECT_THROW(
      key(QStringLiteral("BNC5")).execute(QStringLiteral("INSERT INTO LISTA (ITEM, [CODIGO CLIENTE]) VALUES ('10001', '00001')")),
      db::DbError);
}

TEST_F(ListaDoPosto, OnlyTheSixPricesAreTypedIntoUnderTheRightToSave) {
  registers::lista1* f = lanca("00002");
  ASSERT_NE(f, nullptr);
  QAbstractItemModel* m = f->DataGrid2->model();
  // The flag keeps an editor from opening, but setData can be called without one, so the model has
  // to refuse on both paths.
  for (const char* fixo : {"ITEM", "DESCRICAO", "CODIGO CLIENTE"}) {
    SCOPED_TRACE(fixo);
    const QModelIndex celula = m->index(0, campo(f->DataGrid2, fixo));
    EXPECT_FALSE(m->flags(celula) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(celula, QStringLiteral("00001"), Qt::EditRole));
  }
  const char* precos[] = {"TROCA", "VENDA", "CONSIGNACAO", "SEG NIVEL", "TERC NIVEL", "CORTESIA"};
  // Every column gets its own value, 1.020,5 for TROCA up to 1.025,5 for CORTESIA, so a price
  // written to the wrong column would show in the comparison below.
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(m->setData(m->index(0, campo(f->DataGrid2, precos[i])), QStringLiteral("1.02%1,5").arg(i), Qt::EditRole))
        << precos[i];
  EXPECT_EQ(linhas("00002"), QStringList{"10003|CO2 6KG|1.020,50|1.021,50|1.022,50|1.023,50|1.024,50|1.025,50"});

  h.dialogs().expectMessage(QStringLiteral("Valor Inválido!"));
  EXPECT_FALSE(m->setData(m->index(0, campo(f->DataGrid2, "VENDA")), QStringLiteral("doze"), Qt::EditRole));
  direitos(false, true);
  // The typed 9 is a valid price, so this refusal comes from the right and not from the check of
  // the value.
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  EXPECT_FALSE(m->setData(m->index(0, campo(f->DataGrid2, "VENDA")), QStringLiteral("9"), Qt::EditRole));
  EXPECT_EQ(linhas("00002"), QStringList{"10003|CO2 6KG|1.020,50|1.021,50|1.022,50|1.023,50|1.024,50|1.025,50"});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ListaDoPosto, DeletesALineAfterYesAndOnlyWithTheRightToDelete) {
  registers::lista1* f = lanca("00002");
  ASSERT_NE(f, nullptr);
  direitos(true, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  linha(f->DataGrid2, 0);
  f->DataGrid2_DblClick();
  direitos(true, true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  // The row is made current again before the double click, because the handler acts on the current
  // row.
  linha(f->DataGrid2, 0);
  f->DataGrid2_DblClick();
  EXPECT_EQ(linhas("00002").size(), 1);
  EXPECT_EQ(f->DataGrid2->model()->rowCount(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  linha(f->DataGrid2, 0);
  f->DataGrid2_DblClick();
  EXPECT_TRUE(linhas("00002").isEmpty());
  EXPECT_EQ(f->DataGrid2->model()->rowCount(), 0);
  f->DataGrid2_DblClick();  // no row: nothing asked
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ListaDoPosto, TheServicesListStartsAtTheTypedText) {
  registers::lista1* f = lanca("00001");
  ASSERT_NE(f, nullptr);
  // A service whose description is null, which the services register never leaves.
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO SERVICOS (CODIGO) VALUES ('10009')"));
  // The text is a lower bound in description order, whatever its case, and not a search: BALANCA
  // contains a C but sorts before it and is left out, while RECARGA PQS sorts after it and stays.
  h.type(QStringLiteral("Text2"), QStringLiteral("c"));
  EXPECT_EQ(coluna(f->DataGrid1, 1), (QStringList{"CO2 6KG", "RECARGA PQS"}));
  f->Text2->clear();  // every service that has a description
  // Service 10009 stays out even with the box empty, because it has no description.
  EXPECT_EQ(coluna(f->DataGrid1, 0), (QStringList{"10002", "10004", "10003", "10001"}));
}

}  // namespace
