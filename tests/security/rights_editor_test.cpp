/*
 * Drives the form cadsenha, where an administrator ticks what each user may do, and the working
 * list ListaDireitos behind its grids. The fixture stores two users and BRUNO's rights, logs ANA
 * in and then opens the form. Choosing a role tab fills the list with that role's items, while
 * loading a user fills it with the user's own rights. Clicks change only the list; a save then
 * replaces the user's rows in controlsenha as a whole. The last two tests use the list without
 * touching the form, to check that lists are independent and that a failed save changes nothing.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "security/cadsenha.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights_list.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

class RightsEditor : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Null until SetUp opens the form. The harness hands it out by reference, so tests use the
  // pointer without deleting it.
  security::cadsenha* f = nullptr;
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    security::registerForms(ui::forms());
    sql(QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES ('ANA', ?, TRUE, 'a@x')"),
        {security::hashsenha(QStringLiteral("abc"))});
    sql(QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES ('BRUNO', ?, FALSE, 'b@x')"),
        {security::hashsenha(QStringLiteral("xyz"))});
    sql(QStringLiteral(
        "INSERT INTO controlsenha (usuario, item, nomefrm, gravar) VALUES ('BRUNO', 'Clientes', 'cadastro', TRUE)"));
    // This item is missing from the item list, so when it shows up in the grid it can only have
    // come from BRUNO's own rows.
    sql(QStringLiteral(
        "INSERT INTO controlsenha (usuario, item, nomefrm, gravar) VALUES ('BRUNO', 'Item Antigo', 'velho', TRUE)"));
    // The logged user is set before the form opens, so that anything the form reads about it while
    // opening is already there.
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().administrador = true;
    f = static_cast<security::cadsenha*>(&h.open(QStringLiteral("cadsenha")));
  }
  void sql(const QString& s, const db::Params& p = {}) { key(QStringLiteral("BANCSENHA")).execute(s, p); }
  QStringList items() {
    QStringList out;
    for (const auto& l : f->lista().linhas()) out << l.item;
    return out;
  }
  // The role is a column of the item table, and a column name cannot be bound as a parameter, so
  // it is put into the SQL text. Pass only fixed names of existing columns. The result is sorted
  // without regard to case because the tests compare it, order included, with the working list.
  QStringList itemsOfRole(const QString& role) {
    db::RecordSet rs =
        key(QStringLiteral("BANCSENHA")).query(QStringLiteral("SELECT item FROM [ITENS DE SENHA] WHERE [%1] = TRUE").arg(role));
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs["item"].text();
    out.sort(Qt::CaseInsensitive);
    return out;
  }
  QStringList storedItems(const QString& user) {
    db::RecordSet rs = key(QStringLiteral("BANCSENHA"))
                           .query(QStringLiteral("SELECT item FROM controlsenha WHERE usuario = ? ORDER BY item"), {user});
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs["item"].text();
    return out;
  }
  // Setting the texts alone loads nothing: the rights come in once Text3 has been typed and left,
  // so h.leave() must stay last.
  void loadBruno() {
    f->Text1->setText(QStringLiteral("BRUNO"));
    f->Text2->setText(QStringLiteral("xyz"));
    h.type(QStringLiteral("Text3"), QStringLiteral("xyz"));
    h.leave();
  }
  void save() {
    // The message is announced before the click, because it appears while the click handler is
    // still running.
    h.dialogs().expectMessage(QStringLiteral("Pronto, Gravado!"));
    f->CommandXPFree1_Click();
  }
};

}  // namespace

TEST_F(RightsEditor, RoleTabsLoadTheirPresetsAndDropUnsavedTicks) {
  EXPECT_EQ(f->SSTab1->count(), 9);
  EXPECT_EQ(f->SSTab1->tabText(7), QStringLiteral("Recepção de Mercadoria"));
  EXPECT_EQ(int(f->lista().linhas().size()),
            key(QStringLiteral("BANCSENHA")).scalar(QStringLiteral("SELECT COUNT(*) FROM [ITENS DE SENHA]")).toInt());
  // A right that was never set is shown as "Não", just like one set to false; only the list tells
  // the two apart.
  EXPECT_EQ(f->gradeatual()->model()->index(0, 2).data().toString(), QStringLiteral("Não"));

  f->SSTab1->setCurrentIndex(7);
  EXPECT_EQ(items(), itemsOfRole(QStringLiteral("recepcao")));
  EXPECT_FALSE(f->Check6->isVisible());
  // Ticks a right on the role tab so that the change of tab below has something to drop.
  f->DataGrid10_CellClick(0, 2);
  f->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(items(), itemsOfRole(QStringLiteral("Administrador")));
  EXPECT_FALSE(f->lista().algumdireito());  // the tick went with the tab
  f->SSTab1->setCurrentIndex(0);
  EXPECT_EQ(items(), itemsOfRole(QStringLiteral("Administrador")));
  EXPECT_TRUE(f->Check6->isVisible());

  // A heading answered No writes False, not empty; the right button turns a row over.
  h.dialogs().expectQuestion(QStringLiteral("Colocar Sim ou Não?")).answer(ui::vbNo);
  f->DataGrid10_HeadClick(2);
  EXPECT_EQ(f->lista().linhas()[0].gravar, std::optional<bool>(false));
  // The right button inverts each right in the row, with an unset one counting as No: gravar goes
  // from false to true, and imprimir from unset to true.
  f->DataGrid10_RightButton(0);
  const auto& l = f->lista().linhas()[0];
  EXPECT_EQ(l.gravar, std::optional<bool>(true));
  EXPECT_EQ(l.imprimir, std::optional<bool>(true));
}

TEST_F(RightsEditor, ClicksOnTheGridsCellsHeadingsAndRightButtonReachTheirHandlers) {
  ui::DataGrid* g = f->gradeatual();
  // indexOf gives -1 for a missing item, which would make the size_t index below huge, hence the
  // ASSERT before any use.
  const int linha = int(items().indexOf(QStringLiteral("Clientes")));
  ASSERT_GE(linha, 0);
  const auto celula = [&](int coluna) {
    const QModelIndex i = g->model()->index(linha, coluna);
    // The row may lie outside the visible part of the grid, where a click would miss it, so it is
    // scrolled into view before its rectangle is taken.
    g->scrollTo(i);
    return g->visualRect(i).center();
  };
  const auto texto = [&](int coluna) { return g->model()->index(linha, coluna).data().toString(); };

  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(3));  // Consultar
  h.settle();
  EXPECT_EQ(f->lista().linhas()[size_t(linha)].consultar, std::optional<bool>(true));
  EXPECT_EQ(texto(3), QStringLiteral("Sim"));
  EXPECT_EQ(g->row(), linha);                                       // the row clicked stays current
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(1));  // the item's name changes nothing
  h.settle();
  EXPECT_EQ(texto(3), QStringLiteral("Sim"));
  EXPECT_EQ(texto(2), QStringLiteral("Não"));

  h.dialogs().expectQuestion(QStringLiteral("Colocar Sim ou Não?")).answer(ui::vbYes);
  QHeaderView* cabecalho = g->horizontalHeader();
  // Aims at the middle of heading 6: with the section starting at 300 and 80 wide, x is 340. The
  // event goes to the viewport, which is the widget that receives a header's mouse input.
  QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                    QPoint(cabecalho->sectionViewportPosition(6) + cabecalho->sectionSize(6) / 2, cabecalho->height() / 2));
  h.settle();
  for (const auto& l : f->lista().linhas()) EXPECT_EQ(l.imprimir, std::optional<bool>(true)) << l.item.toStdString();
  EXPECT_EQ(g->row(), 0);

  // Before this click gravar is unset while consultar and imprimir are true, from the cell and the
  // heading clicked above. Inverting the row therefore gives true, false and false.
  QTest::mousePress(g->viewport(), Qt::RightButton, {}, celula(2));
  QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, celula(2));
  h.settle();
  const auto& l = f->lista().linhas()[size_t(linha)];
  EXPECT_EQ(l.gravar, std::optional<bool>(true));
  EXPECT_EQ(l.consultar, std::optional<bool>(false));
  EXPECT_EQ(l.imprimir, std::optional<bool>(false));
  EXPECT_EQ(texto(3), QStringLiteral("Não"));
}

TEST_F(RightsEditor, AUsersOwnRightsLockTheRoleTabsAndASaveReplacesThemWhole) {
  // Starts away from tab 0, so that the return to it after loading the user is really tested.
  f->SSTab1->setCurrentIndex(3);
  loadBruno();
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  // The grid of tab 0 is element 9 of the array, not element 0.
  EXPECT_EQ(f->gradeatual(), f->DataGrid10[9]);
  for (int aba = 1; aba <= 8; ++aba) EXPECT_FALSE(f->SSTab1->isTabEnabled(aba));
  EXPECT_TRUE(items().contains(QStringLiteral("Item Antigo")));  // kept though the item list lost it

  // Novo unlocks them; a role tab's ticks replace every right the user had.
  f->CommandXPFree2_Click();
  for (int aba = 1; aba <= 8; ++aba) EXPECT_TRUE(f->SSTab1->isTabEnabled(aba));
  f->SSTab1->setCurrentIndex(4);  // Estoque
  const int row = int(items().indexOf(QStringLiteral("Niveis de Estoque")));
  ASSERT_GE(row, 0);
  f->DataGrid10_CellClick(row, 3);
  // The fields are filled without leaving them as loadBruno does; loading BRUNO here would bring
  // back his stored rights in place of the tick.
  f->Text1->setText(QStringLiteral("BRUNO"));
  f->Text2->setText(QStringLiteral("xyz"));
  f->Text3->setText(QStringLiteral("xyz"));
  f->Text4->setText(QStringLiteral("b@x"));
  save();
  // Only the ticked item is stored. Both rights from SetUp are gone, and the role's unticked items
  // get no row.
  EXPECT_EQ(storedItems(QStringLiteral("BRUNO")), QStringList{QStringLiteral("Niveis de Estoque")});
}

TEST_F(RightsEditor, TwoEditingSessionsKeepTheirOwnTicks) {
  security::ListaDireitos a, b;
  a.listaitens();
  b.listapapel(QStringLiteral("Vendas"));
  a.linhas()[0].gravar = true;
  b.linhas()[0].consultar = true;
  // The lists are saved in turn, b before a, so ticks shared between them would show up in a here
  // or in DINA's rows below. Neither name is among the users SetUp inserts: gravadireitos takes
  // the name as given.
  b.gravadireitos(key(QStringLiteral("BANCSENHA")), QStringLiteral("CAIO"));
  EXPECT_EQ(a.linhas()[0].gravar, std::optional<bool>(true));
  EXPECT_FALSE(a.linhas()[0].consultar.has_value());
  a.gravadireitos(key(QStringLiteral("BANCSENHA")), QStringLiteral("DINA"));
  EXPECT_EQ(storedItems(QStringLiteral("CAIO")), QStringList{b.linhas()[0].item});
  EXPECT_EQ(storedItems(QStringLiteral("DINA")), QStringList{a.linhas()[0].item});
}

TEST_F(RightsEditor, ASaveThatFailsHalfWayKeepsTheOldRights) {
  // The database refuses one of the rows being written.
  if (backend() == db::Backend::Sqlite) {
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the rows
    // removed or written before it come back only if the save itself rolls back.
    database().executeNative(
        QStringLiteral("CREATE TRIGGER senhas.recusa BEFORE INSERT ON controlsenha WHEN NEW.item = 'Bancos' BEGIN SELECT "
                       "RAISE(ABORT, 'recusado'); END"));
  } else {
    // PostgreSQL keeps the trigger's body in a function. RETURN NEW is needed for the other items,
    // as a BEFORE row trigger that returns null silently skips the row.
    database().executeNative(
        QStringLiteral("CREATE FUNCTION senhas.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.item = 'Bancos' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$"));
    database().executeNative(QStringLiteral(
        "CREATE TRIGGER recusa BEFORE INSERT ON senhas.controlsenha FOR EACH ROW EXECUTE FUNCTION senhas.recusa()"));
  }
  security::ListaDireitos l;
  l.listaitens();
  // Ticking the whole list makes sure that 'Bancos', the refused item, is among the rows written.
  for (auto& linha : l.linhas()) linha.gravar = true;
  EXPECT_THROW(l.gravadireitos(key(QStringLiteral("BANCSENHA")), QStringLiteral("BRUNO")), std::exception);
  // Both of BRUNO's rows from SetUp are back and no new one remains: removing the old rights and
  // writing the new ones succeed or fail together.
  EXPECT_EQ(storedItems(QStringLiteral("BRUNO")), (QStringList{QStringLiteral("Clientes"), QStringLiteral("Item Antigo")}));
}
