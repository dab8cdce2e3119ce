// The service-list register: its items kept by code with the user's mark,
// the note form's rights deciding every change, the audited deletion, and
// the entries of the note form's service-list combo.

#include "fiscal/itemlista/itemlista.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fiscal/service_list_record.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

// Both the title of the form and the name under which deletions are audited, so the audit rows are
// looked up by it.
const QString Legenda = QStringLiteral("Cadastrar Itens de Serviço");

class ItensLista : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The deletion's audit row carries this name; it is not passed to excluiitemlista.
    security::usuario().usuariologado = QStringLiteral("ANA");
    testsupport::installProgramTables({{"mestre1", "item_lista_servico"}, {"mestre5", "eventos"}, {"SENHAS", "controlsenha"}});
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // The note form's rights, which the register asks for.
  static void direitos(bool gravar, bool excluir) {
    // Stored as rows for "pedidos", so they count only for the form, which looks them up. The
    // fiscal functions called directly take their rights as an argument and ignore these rows.
    testsupport::concede(QStringLiteral("pedidos"), testsupport::Concessao().gravar(gravar).excluir(excluir));
  }
  static security::Direitos todos() { return {true, true, true, true, true}; }

  // Every row as "code|description|mark", the mark "null", "true" or "false".
  QStringList linhas() {
    // The fields are read by position, so the table's columns must stay in the order code,
    // description, mark. Null is kept apart from false because a new item has no mark at all, and
    // a flip tells the two apart.
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM item_lista_servico ORDER BY codigo"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << rs[0].text() + u'|' + rs[1].text() + u'|' +
               (rs[2].isNull()   ? QStringLiteral("null")
                : rs[2].toBool() ? QStringLiteral("true")
                                 : QStringLiteral("false"));
    return l;
  }
  void item(const QString& codigo, const QString& descricao) {
    // A failed ASSERT in a helper leaves only the helper, so the test goes on after it without the
    // item.
    ASSERT_EQ(fiscal::gravaitemlista(bnc(), codigo, descricao, todos()), fiscal::RecusaItemLista::Nenhuma);
  }
};

TEST_F(ItensLista, SavingByCodeAddsAnUnmarkedItemOrChangesOnlyTheDescription) {
  item(QStringLiteral("14.01"), QStringLiteral("LUBRIFICACAO"));
  item(QStringLiteral("07.02"), QStringLiteral("EXECUCAO DE OBRAS"));
  EXPECT_EQ(linhas(), (QStringList{"07.02|EXECUCAO DE OBRAS|null", "14.01|LUBRIFICACAO|null"}));

  // Gives the item a mark other than null, so that the save that follows would show if it reset
  // the mark along with the description.
  ASSERT_EQ(fiscal::viraitemlista(bnc(), QStringLiteral("14.01"), todos()), fiscal::RecusaItemLista::Nenhuma);
  item(QStringLiteral("14.01"), QStringLiteral("MANUTENCAO DE EXTINTORES"));
  EXPECT_EQ(linhas(), (QStringList{"07.02|EXECUCAO DE OBRAS|null", "14.01|MANUTENCAO DE EXTINTORES|false"}));

  // One row a code: the table itself refuses a second one.
  EXPECT_THROW(bnc().execute(QStringLiteral("INSERT INTO item_lista_servico (codigo, descricao) VALUES ('14.01', 'OUTRA')")),
               db::DbError);
}

TEST_F(ItensLista, TheMarkFlipsFromNoneToFalseToTrueAndTheTwoButtonsSetOrClearEveryMark) {
  item(QStringLiteral("01.01"), QStringLiteral("A"));
  item(QStringLiteral("02.01"), QStringLiteral("B"));
  const QString codigo = QStringLiteral("01.01");
  // Starting from null, three flips cover the whole cycle: null becomes false, false becomes true,
  // and true becomes false again. Null is never reached again by flipping. The other item stays
  // null throughout, so a flip touches one row only.
  for (const char* depois : {"01.01|A|false", "01.01|A|true", "01.01|A|false"}) {
    ASSERT_EQ(fiscal::viraitemlista(bnc(), codigo, todos()), fiscal::RecusaItemLista::Nenhuma);
    EXPECT_EQ(linhas(), (QStringList{QString::fromLatin1(depois), "02.01|B|null"}));
  }
  // 02.01 has no mark yet, so this checks that rows with null are set too and not only those with
  // false.
  ASSERT_EQ(fiscal::marcaitenslista(bnc(), true, todos()), fiscal::RecusaItemLista::Nenhuma);
  EXPECT_EQ(linhas(), (QStringList{"01.01|A|true", "02.01|B|true"}));
  // Clearing writes false and does not bring back the null of an unmarked item.
  ASSERT_EQ(fiscal::marcaitenslista(bnc(), false, todos()), fiscal::RecusaItemLista::Nenhuma);
  EXPECT_EQ(linhas(), (QStringList{"01.01|A|false", "02.01|B|false"}));
}

TEST_F(ItensLista, EveryChangeNeedsItsRightAndAnItemACodeAndADescription) {
  item(QStringLiteral("01.01"), QStringLiteral("A"));
  // Each copy lacks just one right, so a refusal can come only from the right that its case names.
  security::Direitos semgravar = todos();
  semgravar.podegravar = false;
  security::Direitos semexcluir = todos();
  semexcluir.podeexcluir = false;
  using R = fiscal::RecusaItemLista;
  struct Caso {
    const char* o;
    // Each change is held as a function, so that it runs inside the loop, under its own trace, and
    // the table is compared right after it.
    std::function<R()> muda;
    R recusa;
  };
  // The first two cases have every right, so what refuses them is the empty text. The save and
  // flip cases use the stored 01.01, which would visibly change if the refusal came after the
  // write.
  const Caso casos[] = {
      {"no code", [&] { return fiscal::gravaitemlista(bnc(), QString(), QStringLiteral("X"), todos()); },
       R::SemCodigoOuDescricao},
      {"no description", [&] { return fiscal::gravaitemlista(bnc(), QStringLiteral("09.09"), QString(), todos()); },
       R::SemCodigoOuDescricao},
      {"save", [&] { return fiscal::gravaitemlista(bnc(), QStringLiteral("01.01"), QStringLiteral("X"), semgravar); },
       R::SemDireitoGravar},
      {"mark all", [&] { return fiscal::marcaitenslista(bnc(), true, semgravar); }, R::SemDireitoGravar},
      {"flip", [&] { return fiscal::viraitemlista(bnc(), QStringLiteral("01.01"), semgravar); }, R::SemDireitoGravar},
      {"delete", [&] { return fiscal::excluiitemlista(bnc(), QStringLiteral("01.01"), semexcluir, Legenda); },
       R::SemDireitoExcluir},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o);
    EXPECT_EQ(c.muda(), c.recusa);
    EXPECT_EQ(linhas(), (QStringList{"01.01|A|null"}));
  }
  EXPECT_TRUE(testsupport::acoesauditadas(Legenda).isEmpty());
}

TEST_F(ItensLista, DeletingWritesItsAuditRowWithTheItem) {
  item(QStringLiteral("01.01"), QStringLiteral("A"));
  item(QStringLiteral("02.01"), QStringLiteral("B"));
  ASSERT_EQ(fiscal::excluiitemlista(bnc(), QStringLiteral("01.01"), todos(), Legenda), fiscal::RecusaItemLista::Nenhuma);
  EXPECT_EQ(linhas(), (QStringList{"02.01|B|null"}));
  // The audit rows are read through a connection key of their own, not the one that holds the
  // register.
  db::RecordSet rs =
      key(QStringLiteral("logevento")).query(QStringLiteral("SELECT usuario, acao, formulario, [com senha] FROM eventos"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[0].text(), QStringLiteral("ANA"));
  // The text is compared whole, with its closing comma and blank.
  EXPECT_EQ(rs[1].text(), QStringLiteral("Excluiu : 01.01, "));
  EXPECT_EQ(rs[2].text(), Legenda);
  EXPECT_EQ(rs[3].text(), QStringLiteral("false"));
}

TEST_F(ItensLista, TheNoteFormsEntriesHoldEveryItemByCodeMarkedOrNot) {
  // An empty register gives an empty list, with no blank entry in it.
  EXPECT_TRUE(fiscal::entradasitemlista(bnc()).isEmpty());
  item(QStringLiteral("14.01"), QStringLiteral("LUBRIFICACAO"));
  item(QStringLiteral("07.02"), QStringLiteral("OBRAS"));
  item(QStringLiteral("01.05"), QStringLiteral("LICENCIAMENTO"));
  // Two flips take the mark from null through false to true. The item must still be listed, so the
  // mark does not filter these entries.
  ASSERT_EQ(fiscal::viraitemlista(bnc(), QStringLiteral("07.02"), todos()), fiscal::RecusaItemLista::Nenhuma);
  ASSERT_EQ(fiscal::viraitemlista(bnc(), QStringLiteral("07.02"), todos()), fiscal::RecusaItemLista::Nenhuma);
  // Two blanks part the code from the description. Saving a note's line takes the code up to the
  // first blank, so an entry without one would leave the list item of the row unset.
  EXPECT_EQ(fiscal::entradasitemlista(bnc()), (QStringList{"01.05  LICENCIAMENTO", "07.02  OBRAS", "14.01  LUBRIFICACAO"}));
}

// The form, driven through its handlers.
class Registro : public ItensLista {
 protected:
  FormHarness h;
  fiscal::itemlista* f = nullptr;

  void SetUp() override {
    ItensLista::SetUp();
    // Items and rights are stored before the form opens, so the grid already shows both rows
    // without any action by the test.
    item(QStringLiteral("01.01"), QStringLiteral("A"));
    item(QStringLiteral("02.01"), QStringLiteral("B"));
    direitos(true, true);
    f = new fiscal::itemlista;
    h.open(f);
  }

  // The grid's texts of a column, by its heading.
  QStringList coluna(const QString& titulo) {
    // The column is found by its heading, so the tests do not depend on where the grid puts it.
    QAbstractItemModel* m = f->DataGrid1->model();
    int c = 0;
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString() != titulo) ++c;
    // A missing heading comes back as text, so the failed comparison names it instead of showing
    // an empty list.
    if (c == m->columnCount()) return {QStringLiteral("no column ") + titulo};
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r) l << m->index(r, c).data().toString();
    return l;
  }
  void digita(const QString& codigo, const QString& descricao) {
    f->t[0]->setText(codigo);
    f->t[1]->setText(descricao);
  }
};

TEST_F(Registro, OkSavesTheTypedItemAndEmptiesTheBoxesOrTellsWhyNot) {
  EXPECT_EQ(f->windowTitle(), Legenda);
  EXPECT_EQ(coluna(QStringLiteral("Codigo")), (QStringList{"01.01", "02.01"}));
  EXPECT_EQ(coluna(QStringLiteral("Descrição")), (QStringList{"A", "B"}));

  struct Caso {
    const char* codigo;
    const char* descricao;
    bool gravar;
    const char* mensagem;  // nullptr: saved
    QStringList depois;
  };
  // The cases run on one form and one table, so each starts from what the last one left: 03.01,
  // saved by the fourth, is still there in the fifth. Case three differs from the fourth only in
  // the right to save.
  const Caso casos[] = {
      {"", "X", true, "Digite o Código e a descrição !!", {"01.01|A|null", "02.01|B|null"}},
      {"03.01", "", true, "Digite o Código e a descrição !!", {"01.01|A|null", "02.01|B|null"}},
      {"03.01", "C", false, "Você Não Tem Permissão Para Salvar", {"01.01|A|null", "02.01|B|null"}},
      {"03.01", "C", true, nullptr, {"01.01|A|null", "02.01|B|null", "03.01|C|null"}},
      {"01.01", "NOVA", true, nullptr, {"01.01|NOVA|null", "02.01|B|null", "03.01|C|null"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // Changed while the form is open and obeyed at the next click, so the form looks the rights up
    // at each save and not just once on opening.
    direitos(c.gravar, true);
    // An expected dialog is set before the click, because the answer must be ready when the
    // handler opens it.
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    // A stored code typed, not loaded: overwritten when asked.
    if (!c.mensagem && linhas().join(u',').contains(QString::fromUtf8(c.codigo) + u'|')) h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    digita(QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao));
    f->CommandXPFree1_Click();
    EXPECT_EQ(linhas(), c.depois);
    // A refusal leaves the boxes as typed.
    EXPECT_EQ(f->t[0]->text(), c.mensagem ? QString::fromUtf8(c.codigo) : QString());
    EXPECT_EQ(f->t[1]->text(), c.mensagem ? QString::fromUtf8(c.descricao) : QString());
    // The grid must follow the table after a save without being reopened: it goes from 2 rows to 3
    // with 03.01, and stays at 3 when 01.01 is overwritten.
    EXPECT_EQ(coluna(QStringLiteral("Codigo")).size(), c.depois.size());
  }
}

TEST_F(Registro, TheCellButtonFlipsTheCurrentItemAndTheButtonsMarkOrClearAll) {
  f->DataGrid1->setRow(1);
  // Column 2 is the mark. The grid shows "Sim" for true, "False" for false and nothing for null,
  // which is why the untouched first row stays empty.
  for (const char* marca : {"False", "Sim", "False"}) {
    f->DataGrid1_ButtonClick(2);
    EXPECT_EQ(coluna(QStringLiteral("Não Mostrar")), (QStringList{"", QString::fromLatin1(marca)}));
    // The flip shows the grid's new values, and the current row must survive that, or a second
    // click would flip another item.
    EXPECT_EQ(f->DataGrid1->row(), 1);
  }
  // Index 0 marks every item and index 1 clears every mark.
  f->Command1_Click(0);
  EXPECT_EQ(coluna(QStringLiteral("Não Mostrar")), (QStringList{"Sim", "Sim"}));
  f->Command1_Click(1);
  EXPECT_EQ(coluna(QStringLiteral("Não Mostrar")), (QStringList{"False", "False"}));

  // Both ways of changing a mark ask for the right to save. Each shows its own message, and the
  // table keeps the marks cleared above.
  direitos(false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  f->Command1_Click(0);
  h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  f->DataGrid1->setRow(0);
  f->DataGrid1_ButtonClick(2);
  EXPECT_EQ(linhas(), (QStringList{"01.01|A|false", "02.01|B|false"}));
}

TEST_F(Registro, AClickOnTheCellsButtonReachesTheFlipAndEnterMovesOn) {
  QTableView* grade = f->DataGrid1;
  const QRect celula = grade->visualRect(grade->model()->index(0, 2));
  // A real click, where the test above calls the handler directly. The button sits at the right
  // end of the cell, so the point is taken 2 pixels inside the right edge; the second click, near
  // the left corner of the same cell, must miss it.
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, QPoint(celula.right() - 2, celula.center().y()));
  h.settle();
  EXPECT_EQ(linhas(), (QStringList{"01.01|A|false", "02.01|B|null"}));
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.topLeft() + QPoint(2, 2));
  h.settle();
  EXPECT_EQ(linhas(), (QStringList{"01.01|A|false", "02.01|B|null"}));  // beside the button: nothing

  f->t[0]->setFocus();
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
}

TEST_F(Registro, ADoubleClickFillsTheBoxesAndDeletesTheItemAfterYes) {
  // The boxes are filled before the question is asked, so answering No still leaves the item
  // loaded, ready to be changed and saved.
  f->DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão")).answer(ui::vbNo);
  f->DataGrid1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("01.01"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("A"));
  EXPECT_EQ(linhas().size(), 2);

  // Without the right to delete, the message takes the place of the question, yet the boxes are
  // filled all the same: loading an item needs no right to delete it.
  direitos(true, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não esta Autorizado a Excluir"));
  f->DataGrid1->setRow(1);
  f->DataGrid1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("02.01"));
  EXPECT_EQ(linhas().size(), 2);
  EXPECT_TRUE(testsupport::acoesauditadas(Legenda).isEmpty());

  direitos(true, true);
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão")).answer(ui::vbYes);
  // Row 1 is still current from the step before, so this deletes 02.01. The audit then holds this
  // one deletion, and nothing for the No or the refusal.
  f->DataGrid1_DblClick();
  EXPECT_EQ(linhas(), (QStringList{"01.01|A|null"}));
  EXPECT_EQ(coluna(QStringLiteral("Codigo")), (QStringList{"01.01"}));
  EXPECT_EQ(testsupport::acoesauditadas(Legenda), (QStringList{"Excluiu : 02.01, "}));
}

// An item loaded by a double click writes only what its user changed:
// another station's mark stays without a question; the description changed
// both ways is asked about, and No shows it as stored.
TEST_F(Registro, ASaveWritesOnlyWhatItsUserChangedOfTheItemItLoaded) {
  // Runs the statement as another station, so that the form sees the change as someone else's and
  // not its own.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc().execute(QString::fromUtf8(sql)); });
  };
  f->DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão")).answer(ui::vbNo);
  f->DataGrid1_DblClick();
  // The form loaded the mark as null and the table now has true. Writing the whole item back would
  // undo that, so AA with the mark still true shows that only the description was written.
  outraestacao("UPDATE item_lista_servico SET naover = TRUE WHERE codigo = '01.01'");
  f->t[1]->setText(QStringLiteral("AA"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), (QStringList{"01.01|AA|true", "02.01|B|null"}));

  f->DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão")).answer(ui::vbNo);
  // The save above emptied the boxes, so the item is loaded again. The form now knows the
  // description as AA, the table gets X and the user types Y: both sides differ from what was
  // loaded, and only then is the question asked.
  f->DataGrid1_DblClick();
  outraestacao("UPDATE item_lista_servico SET descricao = 'X' WHERE codigo = '01.01'");
  f->t[1]->setText(QStringLiteral("Y"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Descrição."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), (QStringList{"01.01|X|true", "02.01|B|null"}));
  // No drops the typed Y. The box takes the stored X, so a further save would not bring Y back.
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("X"));
}

TEST_F(Registro, AChangeTheDatabaseRefusesIsToldAndLeavesTableBoxesAndAuditAsTheyWere) {
  // Set after SetUp has stored the two items, as from here on the table refuses writes.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("item_lista_servico"));
  h.dialogs().expectMessage(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  digita(QStringLiteral("03.01"), QStringLiteral("C"));
  f->CommandXPFree1_Click();
  // The boxes are emptied only by a save that succeeded, so the user can try again without typing
  // the item anew.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("03.01"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("C"));

  f->DataGrid1->setRow(0);
  // The two dialogs come one after the other: the deletion is confirmed first, and the error
  // appears when the database refuses it.
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  f->DataGrid1_DblClick();
  EXPECT_EQ(linhas(), (QStringList{"01.01|A|null", "02.01|B|null"}));
  EXPECT_TRUE(testsupport::acoesauditadas(Legenda).isEmpty());  // the audit row went with the deletion
}

}  // namespace
