// The client's price list and the equipment lists of clients and posts,
// each opened offscreen as the client register opens it.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <tuple>

#include "cadastro_fixture.h"
#include "common/report_request.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_builder.h"
#include "registers/client_items_record.h"
#include "registers/extra_service_record.h"
#include "registers/lista.h"
#include "registers/lists_schema.h"
#include "registers/procedures.h"
#include "registers/product_record.h"
#include "registers/serv.h"
#include "registers/service_record.h"
#include "support/rights_rows.h"
#include "support/two_stations.h"

namespace {

// Common ground for the price list and the equipment lists: adds their tables to the client
// register's fixture and offers helpers that edit grid cells through the model and read the audit
// trail. The client a list works for travels through the shared state s, so tests set it before
// they open a form.
class Listas : public testcadastro::Cadastro {
 protected:
  common::Shared& s = common::shared();

  void SetUp() override {
    Cadastro::SetUp();
    install([](db::Schema& sc) { registers::declareListsSchema(sc); });
  }

  void direitos(const char* formulario, bool gravar, bool alterar, bool excluir) {
    // Stores the rights row without loading it. A form opened afterwards picks it up when it
    // activates; for one already open the test must also call security::carregapermissoes.
    testsupport::concede(
        QString::fromLatin1(formulario),
        testsupport::Concessao().gravar(gravar).alterar(alterar).excluir(excluir).consultar(false).imprimir(false));
  }

  QStringList acoes(const QString& formulario) {
    QStringList l;
    // The audit rows are filed under the form's window title, not its registered name. The blanks
    // and commas that end the actions are part of the stored text and have to match.
    db::RecordSet rs =
        key(QStringLiteral("logevento")).query(QStringLiteral("SELECT acao FROM eventos WHERE formulario = ?"), {formulario});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }

  // Finds the column by its heading, ignoring case, and returns the cells as displayed: a stored
  // 12.346 comes back as "12,35".
  static QStringList coluna(QTableView* grade, const QString& nome) {
    QAbstractItemModel* m = grade->model();
    int c = 0;
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString().compare(nome, Qt::CaseInsensitive) != 0) ++c;
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r) l << m->index(r, c).data().toString();
    return l;
  }

  // The change typed into a cell of the grid.
  static bool altera(QTableView* grade, int linha, const QString& nome, const QString& texto) {
    // Writes through the model with the edit role, so its checks and messages run without an
    // editor widget. The result says whether the model accepted the text; callers check the
    // database separately.
    QAbstractItemModel* m = grade->model();
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString().compare(nome, Qt::CaseInsensitive) == 0)
        return m->setData(m->index(linha, c), texto, Qt::EditRole);
    ADD_FAILURE() << "no column " << nome.toStdString();
    return false;
  }

  static void linha(QTableView* grade, int r) { grade->setCurrentIndex(grade->model()->index(r, 0)); }
};

TEST_F(Listas, TablesKeepThePlacesTheirReadersAddressByPosition) {
  struct Caso {
    const char* chave;
    const char* tabela;
    QStringList colunas;  // from place 0
    int total;
  };
  const Caso casos[] = {
      {"BNC",
       "LISTA",
       {"CODIGO CLIENTE", "ITEM", "DESCRICAO", "PRECO", "inspecao", "recarga", "teste", "pintura", "decapagem", "troca"},
       10},
      {"BNC7",
       "PRODUTOS DOS CLIENTES",
       {"CODIGO DO CLIENTE", "SERVICO", "DATA VENCIMENTO", "VENCIMENTO RECARGA", "QUANTIDADE"},
       12},
      {"BNC5", "PRODUTOS DOS POSTOS", {"CODIGO DO CLIENTE", "CODIGO DO PRODUTO", "QUANTIDADE", "ESTOQUE ANTERIOR"}, 18},
  };
  // SELECT * returns the columns in table order, so this works on empty tables too. The total also
  // guards the columns that are not named here: five of twelve are listed for the clients'
  // products and four of eighteen for the posts'.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    db::RecordSet rs = key(QString::fromLatin1(c.chave)).query(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(c.tabela)));
    // ASSERT rather than EXPECT, so that a table with too few columns never reaches fieldName with
    // a place it lacks.
    ASSERT_EQ(rs.fieldCount(), c.total);
    for (int i = 0; i < c.colunas.size(); ++i) EXPECT_EQ(rs.fieldName(i).toLower(), c.colunas[i].toLower()) << i;
  }
  // One price line per client and item.
  auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM) VALUES ('00001', '10001')"));
  EXPECT_THROW(bnc.execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM) VALUES ('00001', '10001')")), db::DbError);
}

// Starts with two lines for client 00001 and one for 00002 that shares item 10001, so a statement
// that forgets the client in its WHERE changes or shows a line it should not.
class ListaPrecos : public Listas {
 protected:
  void SetUp() override {
    Listas::SetUp();
    // Item 60001 is inserted before 10001, so the grid shows them in item order only if it sorts.
    // The extra keeps its price in PRECO, the services in their own columns, and the nulls test
    // the display of a missing price.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM, DESCRICAO, PRECO, inspecao) VALUES "
                                "('00001', '60001', 'EXTRA', 3.5, NULL), ('00001', '10001', 'RECARGA 4KG', NULL, 12.346), "
                                "('00002', '10001', 'RECARGA OUTRO', NULL, 9)"));
    // Has to be set before abre, because the form takes its client from here when it opens.
    s.codigoselecionado = QStringLiteral("00001");
  }
  registers::LISTA& abre() { return static_cast<registers::LISTA&>(h.open(QStringLiteral("LISTA"))); }
  QString descricao(const char* cliente, const char* item) {
    return key(QStringLiteral("BNC"))
        .scalar(QStringLiteral("SELECT DESCRICAO FROM LISTA WHERE [CODIGO CLIENTE] = ? AND ITEM = ?"),
                {QString::fromLatin1(cliente), QString::fromLatin1(item)})
        .toString();
  }
};

TEST_F(ListaPrecos, ShowsTheHandedClientsLinesAndChangesOnlyTheDescriptionInPlace) {
  // Granting alter without save shows that editing a description in place depends on the right to
  // alter alone.
  direitos("LISTA", false, true, false);
  auto& f = abre();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista de Preços de Cliente"));
  EXPECT_EQ(f.cliente(), QStringLiteral("00001"));
  EXPECT_EQ(coluna(f.table1, QStringLiteral("ITEM")), (QStringList{"10001", "60001"}));
  // Two decimals are a matter of display here: the stored value is 12.346. A null shows as an
  // empty cell, not as zero.
  EXPECT_EQ(coluna(f.table1, QStringLiteral("inspecao")), (QStringList{"12,35", ""}));

  // The apostrophe would end a quoted SQL literal early, so this passes only if the text reaches
  // the statement as a value. The next check shows that the same item of the other client is
  // untouched.
  EXPECT_TRUE(altera(f.table1, 0, QStringLiteral("DESCRICAO"), QStringLiteral("RECARGA D'AGUA")));
  EXPECT_EQ(descricao("00001", "10001"), QStringLiteral("RECARGA D'AGUA"));
  EXPECT_EQ(descricao("00002", "10001"), QStringLiteral("RECARGA OUTRO"));
  EXPECT_EQ(coluna(f.table1, QStringLiteral("DESCRICAO"))[0], QStringLiteral("RECARGA D'AGUA"));
  // ITEM and PRECO are refused although the right to alter is granted, and no message is scripted
  // for them.
  EXPECT_FALSE(altera(f.table1, 0, QStringLiteral("ITEM"), QStringLiteral("10009")));
  EXPECT_FALSE(altera(f.table1, 1, QStringLiteral("PRECO"), QStringLiteral("1")));

  // The right to alter is the form's own, loaded at its activation.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET alterar = FALSE WHERE nomefrm = 'LISTA'"));
  // The list is already open, so the changed row counts only after this reload.
  security::carregapermissoes(QStringLiteral("LISTA"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  EXPECT_FALSE(altera(f.table1, 1, QStringLiteral("DESCRICAO"), QStringLiteral("OUTRA")));
  EXPECT_EQ(descricao("00001", "60001"), QStringLiteral("EXTRA"));
}

TEST_F(ListaPrecos, DeletesALineAfterTwoYesesAndAuditsIt) {
  auto& f = abre();
  // Row 1 is item 60001, as the grid is sorted by item.
  linha(f.table1, 1);
  f.table1_DblClick();  // no delete right: nothing is asked
  EXPECT_EQ(f.table1->model()->rowCount(), 2);

  direitos("LISTA", false, false, true);
  security::carregapermissoes(QStringLiteral("LISTA"));
  // Two ways of backing out: No to the first question, after which no second one may come, and Yes
  // followed by No to "Confirme?". Both must leave the two lines in place.
  for (const int primeira : {ui::vbNo, ui::vbYes}) {
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(primeira);
    if (primeira == ui::vbYes) h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
    linha(f.table1, 1);
    f.table1_DblClick();
  }
  EXPECT_EQ(f.table1->model()->rowCount(), 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  linha(f.table1, 1);
  f.table1_DblClick();
  EXPECT_EQ(coluna(f.table1, QStringLiteral("ITEM")), QStringList{"10001"});
  // Three lines were seeded, so two remain: item 10001 of this client and the one of client 00002.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM LISTA")), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // Closing writes the "Saiu" entry, so the form must be closed before the trail is read. The
  // deletion is logged once, with the client's code and not the item's; the attempts that were
  // called off leave no entry.
  f.closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Lista de Preços de Cliente")), (QStringList{"Acessou ", "Excluiu : 00001, ", "Saiu  "}));
}

// The prices of the client's line of an item, as stored.
class PrecosDoCliente : public ListaPrecos {
 protected:
  void SetUp() override {
    ListaPrecos::SetUp();
    direitos("LISTA", true, true, true);
    auto& bnc = key(QStringLiteral("BNC"));
    // The prices are picked for the rounding tests: 10,005 lies halfway between two cents. Prices
    // 2, 3 and 4 are left empty, to see what the form makes of an empty price.
    testsupport::umservico(QStringLiteral("10002"), QStringLiteral("RECARGA 6KG"), [](registers::FichaServico& s) {
      s.valor[0] = QStringLiteral("10,005");
      s.valor[1] = QStringLiteral("20,5");
      s.valor[5] = QStringLiteral("7");
    });
    testsupport::umproduto(QStringLiteral("20001"), QStringLiteral("MANGUEIRA"),
                           [](registers::FichaProduto& p) { p.unitario = QStringLiteral("3,3333"); });
    // These names caption the price boxes. RECARGA is in capitals and the fourth is empty, to show
    // how the captions are derived: the form displays "Recarga" and leaves the fourth blank.
    bnc.execute(
        QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [SERVICO 2], [SERVICO 3], [SERVICO 4], [SERVICO 5], "
                       "[SERVICO 6]) VALUES ('Inspeção', 'RECARGA', 'Teste', '', 'Decapagem', 'Troca')"));
  }
  QVariant preco(const char* cliente, const char* item, const char* coluna) {
    // Returns the raw value, so a test can tell a null price from zero. The column name is put
    // into the text because SQL parameters stand for values, not for names.
    return key(QStringLiteral("BNC"))
        .scalar(QStringLiteral("SELECT [%1] FROM LISTA WHERE [CODIGO CLIENTE] = ? AND ITEM = ?").arg(QLatin1String(coluna)),
                {QString::fromLatin1(cliente), QString::fromLatin1(item)});
  }
  void digita(registers::LISTA& f, const QString& codigo, const QStringList& precos = {}) {
    f.Text1->setText(codigo);
    // Leaving the code box looks the item up and fills the price boxes, so it must come before the
    // typed prices or it would overwrite them. Boxes beyond the given list keep what the lookup
    // put there.
    f.Text1_LostFocus();
    for (int i = 0; i < precos.size(); ++i) f.M[i]->setText(precos[i]);
  }
};

TEST_F(PrecosDoCliente, OkAddsATypedItemExactlyAndChangesItsPricesRounded) {
  auto& f = abre();
  QStringList rotulos;
  // The captions count from 1 and the boxes from 0, so Label1[1] belongs to M[0], the inspection
  // price.
  for (int i = 1; i <= 6; ++i) rotulos << f.Label1[i]->text();
  EXPECT_EQ(rotulos, (QStringList{"Inspeção", "Recarga", "Teste", "", "Decapagem", "Troca"}));
  digita(f, QStringLiteral("10002"));
  EXPECT_EQ(f.Label2->text(), QStringLiteral("RECARGA 6KG"));
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("10,005"));
  EXPECT_EQ(f.M[2]->text(), QStringLiteral("0"));  // an empty price
  f.M[0]->setText(QStringLiteral("12,346"));
  // The item is not in the list yet, so this click adds it. The same click further down finds the
  // line and changes it, and the two treat the typed 12,346 differently.
  f.CommandXPFree1_Click();
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "inspecao")).toDouble(), 12.346);  // as typed
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "recarga")).toDouble(), 20.5);
  // A service fills the six columns and leaves PRECO null; a product does the opposite and uses
  // PRECO.
  EXPECT_TRUE(db::isNull(preco("00001", "10002", "PRECO")));
  EXPECT_EQ(f.table1->model()->rowCount(), 3);
  f.CommandXPFree1_Click();
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "inspecao")).toDouble(), 12.35);  // an edit rounds
  // A product fills PRECO; a code its source lacks adds nothing.
  digita(f, QStringLiteral("20001"), {QStringLiteral("1.234,5")});
  EXPECT_TRUE(f.M[1]->isHidden());
  EXPECT_EQ(f.Label1[1]->text(), QStringLiteral("Valor"));
  f.CommandXPFree1_Click();
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "20001", "PRECO")).toDouble(), 1234.5);
  digita(f, QStringLiteral("29999"));
  f.CommandXPFree1_Click();
  // Two seeded lines plus 10002 and 20001 make four; 29999 was not found and added none.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM LISTA WHERE [CODIGO CLIENTE] = '00001'")), 4);
  f.closeForm();
  // Additions are audited, but the second click on 10002, which changed its price, leaves no
  // entry.
  EXPECT_EQ(acoes(QStringLiteral("Lista de Preços de Cliente")),
            (QStringList{"Acessou ", "Acrescentou 10002, ", "Acrescentou 20001, ", "Saiu  "}));
}

// The client's line read when its code is entered takes only the prices its
// user changed: another station's change to another price stays without a
// question; the same price changed both ways is asked about, and No shows
// it as stored.
TEST_F(PrecosDoCliente, ASaveWritesOnlyThePricesItsUserChangedOfTheLineItRead) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC")).execute(QString::fromUtf8(sql)); });
  };
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM, DESCRICAO, inspecao, recarga, teste, pintura, "
                              "decapagem, troca) VALUES ('00001', '10002', 'RECARGA 6KG', 10, 20, 0, 0, 0, 7)"));
  auto& f = abre();
  // Entering the code reads the line that later saves are compared with. The boxes are then given
  // the stored values again, so none of them counts as changed by the user yet.
  digita(f, QStringLiteral("10002"), {"10", "20", "0", "0", "0", "7"});
  // The other station raises recarga from 20 to 25 after the line was read, while this user
  // changes inspecao from 10 to 11. Writing all the boxes back would return recarga to 20; the
  // save must leave 11 and 25.
  outraestacao("UPDATE LISTA SET recarga = 25 WHERE ITEM = '10002'");
  f.M[0]->setText(QStringLiteral("11"));
  f.CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "inspecao")).toDouble(), 11);
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "recarga")).toDouble(), 25);

  // Now both sides change the same price: 11 was saved last, the other station stores 13 and the
  // user types 14. That is a conflict, and the question names the field by its caption.
  outraestacao("UPDATE LISTA SET inspecao = 13 WHERE ITEM = '10002'");
  f.M[0]->setText(QStringLiteral("14"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Inspeção."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f.CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // After No, 13 stays stored and the 14 is dropped. The boxes are refilled from the stored line,
  // which also brings in the 25 that was never shown before.
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "inspecao")).toDouble(), 13);
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "recarga")).toDouble(), 25);
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("13"));
  EXPECT_EQ(f.M[1]->text(), QStringLiteral("25"));
}

TEST_F(PrecosDoCliente, APickedSourceItemIsAddedOnceAndNothingWithoutTheRightToSave) {
  auto& f = abre();
  linha(f.table2, 0);  // the services by code: 10002
  f.table2_DblClick();
  // A picked service is rounded when added, unlike one typed in and confirmed with OK: 10,005
  // becomes 10.01, where rounding half to even would give 10.00.
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "inspecao")).toDouble(), 10.01);  // rounded half away
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "10002", "troca")).toDouble(), 7);
  h.dialogs().expectMessage(QStringLiteral("Já Cadastrado"));
  linha(f.table2, 0);
  f.table2_DblClick();
  // The grid is narrowed to the line that already exists; the two seeded lines are still in the
  // table.
  EXPECT_EQ(coluna(f.table1, QStringLiteral("ITEM")), QStringList{"10002"});
  // Switches the source grid to the products, where row 0 is item 20001. Its 3,3333 is kept
  // unrounded, unlike the service price above.
  f.op[2]->click();
  linha(f.table2, 0);
  f.table2_DblClick();
  EXPECT_DOUBLE_EQ(db::toMoney(preco("00001", "20001", "PRECO")).toDouble(), 3.3333);  // as stored

  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET gravar = FALSE WHERE nomefrm = 'LISTA'"));
  security::carregapermissoes(QStringLiteral("LISTA"));
  // The two items are removed first; otherwise the pick could be turned away as a duplicate, and
  // the final count of zero would prove nothing about the right.
  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM LISTA WHERE ITEM IN ('10002', '20001')"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f.table2_DblClick();
  // The refusal has to come on both ways of adding, the double click above and the OK button here,
  // so the message is scripted twice.
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  digita(f, QStringLiteral("10002"));
  f.CommandXPFree1_Click();
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM LISTA WHERE ITEM IN ('10002', '20001')")), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(PrecosDoCliente, TheFilterListsTheDescriptionsFromTheTextOn) {
  // std::tuple is written out so the loop can deduce its element type. The lambda takes the value
  // through an init-capture, because C++17 does not allow a structured binding to be captured by
  // name.
  for (const auto& [codigo, servico, valor] :
       {std::tuple{"60001", "ALUGUEL", "5"}, std::tuple{"60002", "TRANSPORTE", "9"}, std::tuple{"60003", "SINALIZACAO", "2"}})
    testsupport::umextra(QString::fromLatin1(codigo), QString::fromLatin1(servico),
                         [v = QString::fromLatin1(valor)](registers::FichaExtra& e) { e.valor[0] = v; });
  auto& f = abre();
  // Switches the source grid to the extra services, listed by code until a filter is typed.
  f.op[1]->click();
  EXPECT_EQ(coluna(f.table2, QStringLiteral("codigo")), (QStringList{"60001", "60002", "60003"}));
  f.Text2->setText(QStringLiteral("S"));
  // The filter is a lower bound: TRANSPORTE does not begin with S but sorts after it and stays,
  // while ALUGUEL drops out. The order also changes from code to description, which puts 60003
  // before 60002.
  EXPECT_EQ(coluna(f.table2, QStringLiteral("descricao")), (QStringList{"SINALIZACAO", "TRANSPORTE"}));
}

TEST_F(PrecosDoCliente, ThePriceBoxesTakeOneCommaAndAPointOnlyBeforeIt) {
  auto& f = abre();
  struct Caso {
    const char* antes;
    char tecla;
    bool aceita;
  };
  // Each case gives the text already in the box, the key pressed and whether it may pass. "1.234"
  // refuses a second point, "1,5" refuses both another comma and a point after it, and letters and
  // the minus sign are refused outright.
  const Caso casos[] = {{"1", ',', true},    {"1,5", ',', false}, {"1", '.', true},   {"1.234", '.', false},
                        {"1,5", '.', false}, {"12", '5', true},   {"12", 'a', false}, {"12", '-', false}};
  for (const Caso& c : casos) {
    f.M[0]->setText(QString::fromLatin1(c.antes));
    // The handler takes the key by reference and swallows it by setting it to 0, so it needs a
    // variable of its own and a result other than 0 means accepted.
    int tecla = c.tecla;
    f.M_KeyPress(0, tecla);
    EXPECT_EQ(tecla != 0, c.aceita) << c.antes << " " << c.tecla;
  }
}

TEST_F(PrecosDoCliente, AnotherClientAskedForTakesOverTheOpenListAndItsPrint) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME EXTINTORES"));
  cliente(QStringLiteral("00002"), QStringLiteral("OUTRO"));
  // Registers the fixture's Impressora under the name impr_Click opens, so the script below can
  // run while that dialog is up.
  ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<testcadastro::Impressora>(); });
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  // Qualified because ListaPrecos::abre, which opens the list itself, hides the register's abre.
  auto& c = Cadastro::abre();
  mostra(QStringLiteral("00002"));
  c.lipre_Click();
  auto* f = static_cast<registers::LISTA*>(ui::forms().loaded(QStringLiteral("LISTA")));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->cliente(), QStringLiteral("00002"));
  mostra(QStringLiteral("00001"));
  c.lipre_Click();
  // The same form object is still in use: the second click moves the open list to the new client
  // instead of opening another one.
  EXPECT_EQ(f->cliente(), QStringLiteral("00001"));
  EXPECT_EQ(coluna(f->table1, QStringLiteral("ITEM")), (QStringList{"10001", "60001"}));
  f->Text1->setText(QStringLiteral("20001"));
  // Text1_LostFocus is not called here, yet OK must add the item with its description, which the
  // print below shows as MANGUEIRA.
  f->CommandXPFree1_Click();
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM LISTA WHERE ITEM = '20001' AND [CODIGO CLIENTE] = '00001'")), 1);

  // The print names the list's client, whatever was handed over since.
  s.codigoselecionado = QStringLiteral("00002");
  // Set directly in the loaded rights, because direitos always stores the right to print as
  // refused.
  security::direitos().podeimprimir = true;
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
  // The lambda runs while the dialog is open inside impr_Click, when the request has been filled
  // in. It renders the real template with the requested selection, so the selection formula is
  // tested by its effect as well as by its text.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("lista"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Lista de Cliente"));
    EXPECT_EQ(r.formulaselecao, QStringLiteral("{LISTA.CODIGO CLIENTE} = '00001'"));
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    rel->setRecordSelection(r.formulaselecao);
    report::writePdf(rel->render(), pdf);
  });
  f->impr_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QString texto = pdftools::text(pdf);
  // Prices are printed with two decimals: 12.346 as 12,35 and 3.5 as 3,50.
  for (const char* t : {"ACME EXTINTORES", "RECARGA 4KG", "12,35", "MANGUEIRA", "EXTRA", "3,50"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  // Client 00002 has a line for the same item 10001, so its description would turn up here if the
  // selection did not hold.
  EXPECT_FALSE(texto.contains(QLatin1String("RECARGA OUTRO")));
}

// Seeds the equipment rows of clients and of posts, and opens serv over the client register,
// because the list takes its rights from the form that opened it.
class Equipamentos : public Listas {
 protected:
  void SetUp() override {
    Listas::SetUp();
    // The first two rows are identical in all their given values. They show whether a change, a
    // deletion or a replacement reaches exactly one row, which matching on those values could not
    // do.
    key(QStringLiteral("BNC7"))
        .execute(QStringLiteral(
            "INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, [DATA VENCIMENTO], [VENCIMENTO RECARGA], "
            "QUANTIDADE) VALUES ('00001', '10001', '2026', '05', 3), ('00001', '10001', '2026', '05', 3), "
            "('00002', '10004', '2025', '01', 1)"));
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral(
            "INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, SERVICO) VALUES "
            "('00001', '01002', 7, NULL), ('00001', NULL, 2, '10003')"));
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("EXTINTOR PQS 4KG"), [](registers::FichaServico& s) {
      s.tipo = QStringLiteral("PQS");
      s.capacidade = QStringLiteral("4");
      s.valor[1] = QStringLiteral("55");
    });
    // A service whose columns are null, which the services register never leaves.
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO SERVICOS (CODIGO) VALUES ('10004')"));
    // The button that rewrites the descriptions runs a stored procedure, so the procedures must be
    // registered before it is clicked.
    registers::registerProcedures(db::procedures());
    s.codigorelacionado = QStringLiteral("00001");
  }
  // The list as the client register opens it: the register is the form in hand.
  registers::serv& abre(const char* opcao) {
    // With no client selected in the register, the list has to take its client from
    // codigorelacionado, which SetUp filled.
    s.codigoselecionado.clear();  // the register shows no client
    Cadastro::abre();
    // The option decides which table the list reads, so it must be set before the form opens: "1"
    // for the clients' rows, while "2" and an empty text give the posts'.
    s.opcaoform = QString::fromLatin1(opcao);
    return static_cast<registers::serv&>(h.open(QStringLiteral("serv")));
  }
};

TEST_F(Equipamentos, ListsTheClientsOrThePostsRowsByTheOption) {
  struct Caso {
    const char* opcao;
    bool cliente;
    int linhas;
  };
  // Both tables hold two rows for code 00001, so the row count cannot tell them apart;
  // listadecliente does.
  for (const Caso& c : {Caso{"1", true, 2}, Caso{"2", false, 2}, Caso{"", false, 2}}) {
    SCOPED_TRACE(c.opcao);
    auto& f = abre(c.opcao);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista de Itens"));
    EXPECT_EQ(f.t1->text(), QStringLiteral("00001"));
    EXPECT_EQ(f.listadecliente(), c.cliente);
    EXPECT_EQ(f.DBGrid2->model()->rowCount(), c.linhas);
    EXPECT_EQ(coluna(f.DBGrid2, QStringLiteral("CODIGO DO CLIENTE")), (QStringList{"00001", "00001"}));
    // Emptied so that the value found after closing can only be the one the list hands back.
    s.codigoselecionado.clear();
    f.closeForm();
    EXPECT_EQ(s.codigoselecionado, QStringLiteral("00001"));
  }
}

TEST_F(Equipamentos, ChangesYearMonthAndQuantityOfOneRowUnderTheOpenersRight) {
  auto& f = abre("1");
  // Row 1 has a twin with the same values, so the change must be aimed at a single row and not at
  // all that look like it.
  EXPECT_TRUE(altera(f.DBGrid2, 1, QStringLiteral("QUANTIDADE"), QStringLiteral("2,5")));
  EXPECT_TRUE(altera(f.DBGrid2, 1, QStringLiteral("VENCIMENTO RECARGA"), QStringLiteral("07")));
  // Sorting by quantity puts the changed row, now 2,5, ahead of its twin with 3, whichever of the
  // two was changed.
  db::RecordSet rs =
      key(QStringLiteral("BNC7"))
          .query(QStringLiteral(
              "SELECT QUANTIDADE, [VENCIMENTO RECARGA] FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] = '00001' "
              "ORDER BY QUANTIDADE"));
  ASSERT_EQ(rs.count(), 2);  // the twin row keeps its values
  EXPECT_DOUBLE_EQ(rs[0].toDouble(), 2.5);
  EXPECT_EQ(rs[1].text(), QStringLiteral("07"));
  rs.moveNext();
  EXPECT_DOUBLE_EQ(rs[0].toDouble(), 3);
  EXPECT_EQ(rs[1].text(), QStringLiteral("05"));

  // Zero, an empty text and a text that is no number get the same message, and the change is
  // refused.
  for (const char* quantidade : {"0", "", "abc"}) {
    h.dialogs().expectMessage(QStringLiteral("Digite e Quantidade!"));
    EXPECT_FALSE(altera(f.DBGrid2, 0, QStringLiteral("QUANTIDADE"), QString::fromLatin1(quantidade))) << quantidade;
  }
  EXPECT_FALSE(altera(f.DBGrid2, 0, QStringLiteral("SERVICO"), QStringLiteral("10004")));
  // The one row found is the seeded row of client 00002; the refused change would have made it
  // two.
  EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE SERVICO = '10004'")), 1);

  // The rights are those of the register that opened the list, whatever
  // form activates later.
  f.closeForm();
  key(QStringLiteral("BANCSENHA"))
      .execute(QStringLiteral("UPDATE controlsenha SET gravar = FALSE, excluir = FALSE WHERE nomefrm = 'cadastro'"));
  auto& g = abre("1");
  // Overwrites the loaded rights after the list has opened. The refusals below show that the list
  // goes by the rights taken over at opening, not by whatever is loaded at the moment of the
  // change.
  security::direitos().podegravar = security::direitos().podeexcluir = true;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  EXPECT_FALSE(altera(g.DBGrid2, 0, QStringLiteral("QUANTIDADE"), QStringLiteral("9")));
  linha(g.DBGrid2, 0);
  g.DBGrid2_DblClick();  // nothing asked, nothing deleted
  EXPECT_EQ(g.DBGrid2->model()->rowCount(), 2);
}

TEST_F(Equipamentos, DeletesARowAfterTwoYesesAndAuditsItsService) {
  auto& f = abre("1");
  h.dialogs().expectQuestion(QStringLiteral("Registro Será Excluido")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  linha(f.DBGrid2, 0);
  f.DBGrid2_DblClick();
  EXPECT_EQ(f.DBGrid2->model()->rowCount(), 2);
  h.dialogs().expectQuestion(QStringLiteral("Registro Será Excluido")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  linha(f.DBGrid2, 0);
  f.DBGrid2_DblClick();
  EXPECT_EQ(f.DBGrid2->model()->rowCount(), 1);  // one of the twins
  // Three rows were seeded for the two clients; with one twin gone, two remain.
  EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES]")), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f.closeForm();
  // The deletion is logged with the service code, not the client's. Unlike the price list, this
  // form writes no "Saiu" entry when it closes.
  EXPECT_EQ(acoes(QStringLiteral("Lista de Itens")), (QStringList{"Acessou ", "Excluiu : 10001, "}));
}

// Two digits fall between 1971 and 2070: 70 gives 2070 and 71 gives 1971. An accepted empty year,
// an erased one and an invalid one all leave ano empty, so callers must look at regra to tell them
// apart.
TEST(AnoDeTeste, TwoDigitsAreWidenedThreeErasedAndAnythingElseMustBeAYear) {
  using R = registers::AnoTeste::Regra;
  const struct {
    const char* digitado;
    R regra;
    const char* ano;
  } casos[] = {{"05", R::Aceito, "2005"}, {"70", R::Aceito, "2070"}, {"71", R::Aceito, "1971"},
               {"99", R::Aceito, "1999"}, {"00", R::Aceito, "2000"}, {"2026", R::Aceito, "2026"},
               {"", R::Aceito, ""},       {"201", R::Apagado, ""},   {"ab", R::Invalido, ""}};
  for (const auto& c : casos) {
    const registers::AnoTeste a = registers::anodeteste(QString::fromLatin1(c.digitado));
    EXPECT_EQ(a.regra, c.regra) << c.digitado;
    EXPECT_EQ(a.ano, QString::fromLatin1(c.ano)) << c.digitado;
  }
}

TEST(MesDeRecarga, TwoDigitsAndThisMonthForWhatIsNoMonth) {
  // The date is passed in, so "this month" is 03 whenever the test runs.
  const QDate hoje(2024, 3, 15);
  const struct {
    const char* digitado;
    bool comcodigo;
    // With a service code, an empty text and "0" become the current month; without one they stay
    // "" and "00", so an untouched entry is not filled in. "13" is replaced even without a code.
    const char* mes;
  } casos[] = {{"7", true, "07"}, {"12", false, "12"}, {"13", false, "03"}, {"", true, "03"},  {"", false, ""},
               {"0", true, "03"}, {"0", false, "00"},  {"ab", true, "03"},  {"-2", true, "03"}};
  for (const auto& c : casos)
    EXPECT_EQ(registers::mesderecarga(QString::fromLatin1(c.digitado), c.comcodigo, hoje), QString::fromLatin1(c.mes))
        << c.digitado << " " << c.comcodigo;
}

TEST_F(Equipamentos, AnEntryReplacesTheRowOfItsServiceMonthAndYearOrIsAddedAsItsTwin) {
  auto& f = abre("1");
  // Types an entry as a user would, leaving each box after filling it, because that is when the
  // handlers look the code up and complete year and month: "26" becomes 2026 and "5" becomes 05.
  // The quantity is set last, since an unknown code resets it.
  auto entrada = [&](const char* codigo, const char* ano, const char* mes, const char* quantidade) {
    f.t[0]->setText(QString::fromLatin1(codigo));
    f.t_LostFocus(0);
    f.t[1]->setText(QString::fromLatin1(ano));
    f.t_LostFocus(1);
    f.t[2]->setText(QString::fromLatin1(mes));
    f.t_LostFocus(2);
    f.MaskEdBox1->setText(QString::fromLatin1(quantidade));
  };
  auto linhas = [&](const char* onde) {
    return conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE %1").arg(QLatin1String(onde)));
  };
  // An empty code brings the services up; a picked one fills code and description.
  f.t_LostFocus(0);
  EXPECT_FALSE(f.pn->isHidden());
  linha(f.table1, 1);  // by description, the one without a description first
  f.table1_DblClick();
  EXPECT_TRUE(f.pn->isHidden());
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("10001"));
  EXPECT_EQ(f.t[4]->text(), QStringLiteral("EXTINTOR PQS 4KG"));

  entrada("10001", "26", "5", "");
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("2026"));
  EXPECT_EQ(f.t[2]->text(), QStringLiteral("05"));
  h.dialogs().expectMessage(QStringLiteral("Digite e Quantidade!"));
  f.CommandXPFree1_Click();

  f.MaskEdBox1->setText(QStringLiteral("8"));
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Itém. Deseja Substituir?")).answer(ui::vbYes);
  f.CommandXPFree1_Click();
  // Yes overwrites one of the twins and also copies description, type and capacity from the
  // service, so the row must match on all of them. The total for the client stays at two.
  EXPECT_EQ(linhas("QUANTIDADE = 8 AND Descricao = 'EXTINTOR PQS 4KG' AND tipo = 'PQS' AND capacidade = 4"), 1);
  EXPECT_EQ(linhas("[CODIGO DO CLIENTE] = '00001'"), 2);
  EXPECT_TRUE(f.t[0]->text().isEmpty());
  EXPECT_EQ(f.MaskEdBox1->text(), QStringLiteral("0"));
  EXPECT_EQ(f.DBGrid2->model()->rowCount(), 2);

  entrada("10001", "2026", "05", "1");
  // No to replacing leads to a second question, and Yes to that adds a third row with the same
  // service, month and year.
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Itém. Deseja Substituir?")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Itém! Deseja Adicionar?")).answer(ui::vbYes);
  f.CommandXPFree1_Click();
  EXPECT_EQ(linhas("[CODIGO DO CLIENTE] = '00001' AND SERVICO = '10001'"), 3);

  entrada("10001", "2026", "05", "1");
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Itém. Deseja Substituir?")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Itém! Deseja Adicionar?")).answer(ui::vbNo);
  f.CommandXPFree1_Click();
  // Declining both questions stores nothing and leaves the boxes filled, so the user can correct
  // the entry instead of typing it again.
  EXPECT_EQ(linhas("[CODIGO DO CLIENTE] = '00001' AND SERVICO = '10001'"), 3);
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("10001"));  // the entry kept

  // A service without a description writes none; a code not in the services empties the entry.
  entrada("10004", "", "", "2");
  EXPECT_EQ(f.t[4]->text(), QStringLiteral("Sem Descriminação"));
  EXPECT_EQ(f.t[2]->text(), QStringLiteral("03"));  // this month, with a code
  f.CommandXPFree1_Click();
  // The text shown for a missing description is for the screen only: the row gets a null. The year
  // left empty is stored as an empty text, not as a null.
  EXPECT_EQ(linhas("SERVICO = '10004' AND [CODIGO DO CLIENTE] = '00001' AND Descricao IS NULL AND [DATA VENCIMENTO] = ''"), 1);
  entrada("10001", "2026", "05", "4");
  f.t[0]->setText(QStringLiteral("19999"));
  f.t_LostFocus(0);
  EXPECT_TRUE(f.t[1]->text().isEmpty());
  EXPECT_EQ(f.MaskEdBox1->text(), QStringLiteral("0"));

  // "Código" empties code, year and description, and keeps month and quantity.
  entrada("10001", "2030", "09", "6");
  f.L_Click(0);
  EXPECT_TRUE(f.t[0]->text().isEmpty() && f.t[1]->text().isEmpty() && f.t[4]->text().isEmpty());
  EXPECT_EQ(f.t[2]->text(), QStringLiteral("09"));
  EXPECT_EQ(f.MaskEdBox1->text(), QStringLiteral("6"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Equipamentos, TheDescriptionsAreRewrittenUnderTheOpenersRightToSaveAndSayProntoOnlyWhenDone) {
  // The rights row changed is that of cadastro, the opener, and it has to be changed before abre,
  // because the list takes the rights over when it opens.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET gravar = FALSE WHERE nomefrm = 'cadastro'"));
  auto& f = abre("1");
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f.CommandXPFree2_Click();
  EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE Descricao IS NOT NULL")), 0);
  // The open list keeps the rights it started with, so it is closed and opened again for the
  // restored right to count.
  f.closeForm();

  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET gravar = TRUE WHERE nomefrm = 'cadastro'"));
  auto& g = abre("1");
  h.dialogs().expectMessage(QStringLiteral("Pronto.."));
  g.CommandXPFree2_Click();
  // Every client's rows of the service, not only this one's.
  EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE Descricao = 'EXTINTOR PQS 4KG' AND "
                                         "tipo = 'PQS'")),
            2);
  // Puts a procedure that throws under the same name, to follow the failure path. "Pronto.." is
  // not scripted this time, because it may be shown only after a run that succeeded.
  db::procedures().add(QStringLiteral("ORCAMENTOS"), QStringLiteral("ATUALIZADESCRICAO"), {},
                       [](db::ProcedureCall&) { throw db::DbError(db::err::CommandError, QStringLiteral("falhou")); });
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC7 : ATUALIZADESCRICAO"),
                             ui::ScriptedDialogs::Contains);
  g.CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Equipamentos, AnotherClientAskedForTakesOverTheOpenList) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  cliente(QStringLiteral("00002"), QStringLiteral("OUTRO"));
  auto& c = Cadastro::abre();
  mostra(QStringLiteral("00001"));
  c.servi_Click();
  auto* f = static_cast<registers::serv*>(ui::forms().loaded(QStringLiteral("serv")));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->DBGrid2->model()->rowCount(), 2);
  // Leaves an entry half typed, to see that moving to another client empties it rather than
  // carrying it over.
  f->t[0]->setText(QStringLiteral("10001"));
  mostra(QStringLiteral("00002"));
  c.servi_Click();
  EXPECT_EQ(f->t1->text(), QStringLiteral("00002"));
  EXPECT_EQ(coluna(f->DBGrid2, QStringLiteral("SERVICO")), QStringList{"10004"});
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  f->t[0]->setText(QStringLiteral("10001"));
  f->t_LostFocus(0);
  f->MaskEdBox1->setText(QStringLiteral("1"));
  f->CommandXPFree1_Click();
  // The seeded row and the new one make two: the entry was stored for the client the list now
  // shows, not for the one it was first opened with.
  EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] = '00002'")), 2);
  f->closeForm();
  // Closing hands back the client last shown.
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("00002"));
}
}  // namespace
