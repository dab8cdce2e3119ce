// The cost centres: the three levels' saves and cascading deletes on the
// record code, the register "Centro de Custo" over them, the picker's
// heights and result, and the month's budget with its copy from the month
// before.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/pickers.h"
#include "common/shared.h"
#include "finance/cost_centre_record.h"
#include "finance/custo/custo.h"
#include "finance/forms.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "finance/selcusto.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/fake_clock.h"
#include "support/form_harness.h"
#include "support/held_stations.h"
#include "support/holding_station.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using finance::RecusaCusto;
using finance::RecusaOrcamento;
using finance::TipoNivel;

// Fixture for the three-level code tests. It seeds through the record code itself, not raw SQL, so
// each test starts from 2 first levels, 3 sub-levels and 4 cost centres; the figures expected from
// niveis() are worked out from that start and change with the seed.
class Custos : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      security::declareSchema(s);
    });
    finance::registerProcedures(db::procedures());
    finance::registerForms(ui::forms());
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Two first levels, three sub-levels, four cost centres.
    for (const auto& [codigo, descricao] : {std::pair{"1", "ADMINISTRATIVO"}, {"3", "PRODUCAO"}})
      finance::gravaprimeironivel(bnc(), {QString::fromLatin1(codigo), QString::fromLatin1(descricao)}, true);
    // Each sub-level is given a different kind, so a test that reads a kind back can tell which
    // sub-level it came from.
    const struct {
      const char *primeiro, *nivel, *historico;
      TipoNivel tipo;
    } subniveis[] = {{"1", "1.1", "ESCRITORIO", TipoNivel::CustoFixo},
                     {"3", "3.1", "OFICINA", TipoNivel::CustoProducao},
                     {"3", "3.2", "RECARGA", TipoNivel::NaoFixo}};
    for (const auto& n : subniveis)
      finance::gravasubnivel(
          bnc(), {QString::fromLatin1(n.primeiro), QString::fromLatin1(n.nivel), QString::fromLatin1(n.historico), n.tipo}, true);
    for (const char* codigo : {"1.1.01", "3.1.05", "3.1.06", "3.2.01"}) {
      // The parents are cut from the code by position: "3.1.05" gives "3" from left(1) and "3.1"
      // from left(3). This holds for one-digit levels; a seed such as "10.1.01" would be filed
      // under the wrong parents.
      const QString c = QString::fromLatin1(codigo);
      finance::gravacentrodecusto(bnc(), {c.left(1), c.left(3), c, QStringLiteral("CC ") + c}, true);
    }
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Counts the rows of a table of BNC. The table name and the condition are spliced into the SQL
  // text, so pass literals; the brackets come from here, and fromUtf8 keeps accented names intact.
  // Without a condition "1 = 1" counts the whole table.
  int linhas(const char* tabela, const char* onde = "1 = 1") {
    return bnc()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(QString::fromUtf8(tabela), QString::fromUtf8(onde)))
        .toInt();
  }
  // The rows of the three levels, in that order.
  std::array<int, 3> niveis() { return {linhas("CENTRO DE CUSTO"), linhas("NIVEL DE CENTRO DE CUSTO"), linhas("SECCAO DE CUSTO")}; }
};

TEST_F(Custos, ASavedLevelTakesTheParentsItIsSavedUnder) {
  // A sub-level saved under another first level moves there, a cost
  // centre under another sub-level likewise; a code not stored is added.
  ASSERT_EQ(finance::gravasubnivel(bnc(), {"1", "3.2", "RECARGA", TipoNivel::CustoFixo}, true), finance::RecusaCusto::Nenhuma);
  // 3.1.06 was seeded under 3 and 3.1, so both of its parents change along with its description.
  ASSERT_EQ(finance::gravacentrodecusto(bnc(), {"1", "1.1", "3.1.06", "MUDOU"}, true), finance::RecusaCusto::Nenhuma);
  ASSERT_EQ(finance::gravaprimeironivel(bnc(), {"3", "FABRICA"}, true), finance::RecusaCusto::Nenhuma);
  // The counts match the seed: the three saves changed stored rows and added none.
  EXPECT_EQ(niveis(), (std::array<int, 3>{2, 3, 4}));
  const auto n = finance::lesubnivel(bnc(), QStringLiteral("3.2"));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->primeironivel, QStringLiteral("1"));
  EXPECT_EQ(n->tipo, TipoNivel::CustoFixo);
  const auto c = finance::lecentrodecusto(bnc(), QStringLiteral("3.1.06"));
  ASSERT_TRUE(c);
  // The three fields are joined with bars so that one comparison covers both parents and the
  // description.
  EXPECT_EQ(c->primeironivel + u'|' + c->nivel + u'|' + c->historico, QStringLiteral("1|1.1|MUDOU"));
  EXPECT_EQ(finance::leprimeironivel(bnc(), QStringLiteral("3"))->descricao, QStringLiteral("FABRICA"));

  // Without the right to save nothing is written.
  EXPECT_EQ(finance::gravaprimeironivel(bnc(), {"9", "NOVO"}, false), finance::RecusaCusto::SemDireitoGravar);
  // Neither 9 nor 9.1 is stored, yet the answer expected is the missing right, not some complaint
  // about the parents.
  EXPECT_EQ(finance::gravasubnivel(bnc(), {"9", "9.1", "NOVO"}, false), finance::RecusaCusto::SemDireitoGravar);
  EXPECT_EQ(finance::gravacentrodecusto(bnc(), {"9", "9.1", "9.1.01", "NOVO"}, false), finance::RecusaCusto::SemDireitoGravar);
  EXPECT_EQ(niveis(), (std::array<int, 3>{2, 3, 4}));
}

// The truth table of the two stored flags. Production wins when both are set, and neither set
// means not fixed.
TEST_F(Custos, TheKindReadsFromBothFlags) {
  const struct {
    bool fixo, producao;
    TipoNivel tipo;
  } casos[] = {{true, false, TipoNivel::CustoFixo},
               {false, true, TipoNivel::CustoProducao},
               {true, true, TipoNivel::CustoProducao},
               {false, false, TipoNivel::NaoFixo}};
  for (const auto& c : casos) EXPECT_EQ(finance::tipodonivel(c.fixo, c.producao), c.tipo) << c.fixo << c.producao;
}

// Two stations saving one new first level, and one new cost centre, from
// screens that loaded neither: the later one waits for the first one's row
// and finds it, is told it was created meanwhile, and writes nothing.
TEST_F(Custos, TwoStationsSavingOneNewCodeKeepTheFirstOnesRow) {
  // One row per kind of save. In spite of its name, descricao holds the query that reads the
  // stored description back, and grava takes the description to write and, where given, the state
  // of the row as its screen knows it.
  const struct {
    const char* caso;
    std::function<RecusaCusto(const db::Connection&, const char*, finance::LinhaCusto*)> grava;
    const char* descricao;
  } casos[] = {
      {"first level",
       [](const db::Connection& c, const char* d, finance::LinhaCusto* l) {
         // 7 is not among the seeded first levels, so both stations believe they are adding it.
         return finance::gravaprimeironivel(c, {QStringLiteral("7"), QString::fromLatin1(d)}, true, l);
       },
       "SELECT DESCRICAO FROM [CENTRO DE CUSTO] WHERE [PRIMEIRO NIVEL] = '7'"},
      {"cost centre",
       [](const db::Connection& c, const char* d, finance::LinhaCusto* l) {
         return finance::gravacentrodecusto(c, {QStringLiteral("3"), QStringLiteral("3.1"), QStringLiteral("3.1.09"),
                                                QString::fromLatin1(d)},
                                            true, l);
       },
       "SELECT [HISTÓRICO] FROM [SECCAO DE CUSTO] WHERE CODIGO = '3.1.09'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // An unread key stands for a screen that never looked the code up; it lets the save tell a row
    // created meanwhile from one its user had loaded.
    finance::LinhaCusto segunda{db::LoadedRow::unreadKey(), {}, {}};
    // Stays empty if the second save throws, so the comparison with Conflito below fails instead
    // of passing on a default value.
    std::optional<RecusaCusto> recusa;
    // The first callback is the station that holds its save open, on a connection set of its own;
    // the second runs the later save on the fixture's connection. The result must be true for the
    // case to count as a real wait.
    EXPECT_TRUE(testsupport::segurando(
        testDatabase(), {QStringLiteral("BNC")},
        [&](db::ConnectionSet& s) { EXPECT_EQ(c.grava(s.get(QStringLiteral("BNC")), "PRIMEIRA", nullptr), RecusaCusto::Nenhuma); },
        [&] {
          // An exception is turned into a test failure here, with its text, and does not leave the
          // callback.
          try {
            recusa = c.grava(bnc(), "SEGUNDA", &segunda);
          } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
          }
        }));
    EXPECT_EQ(recusa, RecusaCusto::Conflito);
    // Unread says that the conflict is with a row this screen had never seen, as opposed to one
    // changed since it was loaded.
    EXPECT_EQ(segunda.conflito.state, db::RowClaim::State::Unread);
    EXPECT_EQ(bnc().scalar(QString::fromUtf8(c.descricao)).toString(), QStringLiteral("PRIMEIRA"));
  }
  // Each case leaves exactly one new row: 2 + 1 first levels, 3 sub-levels as before and 4 + 1
  // cost centres.
  EXPECT_EQ(niveis(), (std::array<int, 3>{3, 3, 5}));
}

TEST_F(Custos, EachDeleteTakesWhatDependsOnItOrNothing) {
  // restam is what is left in the three tables. Deleting 3 leaves 1, 1.1 and 1.1.01; deleting 3.1
  // takes 3.1.05 and 3.1.06 with it; deleting 3.2.01 touches neither level above it.
  const struct {
    const char* caso;
    std::function<void(const db::Connection&)> exclui;
    std::array<int, 3> restam;
  } casos[] = {
      {"first level", [](const db::Connection& c) { finance::excluiprimeironivel(c, QStringLiteral("3"), {}); }, {1, 1, 1}},
      {"sub-level", [](const db::Connection& c) { finance::excluisubnivel(c, QStringLiteral("3.1")); }, {2, 2, 2}},
      {"cost centre", [](const db::Connection& c) { finance::excluicentrodecusto(c, QStringLiteral("3.2.01"), {}); }, {2, 3, 3}},
  };
  for (const auto& c : casos) {
    // Each case deletes inside a transaction that is rolled back, so the next one starts from the
    // full seed. The count has to come before the rollback.
    db::Transaction tx(database());
    c.exclui(bnc());
    EXPECT_EQ(niveis(), c.restam) << c.caso;
    tx.rollback();
  }
  // The cost centres refuse to go: neither cascade deletes anything, and
  // the first level's audit row goes with it.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("SECCAO DE CUSTO"));
  // The callback stands in for the audit entry and writes a row into the first levels' own table.
  // Had it outlived the failed delete, niveis() would begin with 3 and not 2.
  EXPECT_ANY_THROW(finance::excluiprimeironivel(bnc(), QStringLiteral("3"), [&] {
    bnc().execute(QStringLiteral("INSERT INTO [CENTRO DE CUSTO] ([PRIMEIRO NIVEL], DESCRICAO) VALUES ('AUDIT', 'X')"));
  }));
  EXPECT_ANY_THROW(finance::excluisubnivel(bnc(), QStringLiteral("3.1")));
  EXPECT_EQ(niveis(), (std::array<int, 3>{2, 3, 4}));
}

// --- The register ------------------------------------------------------------

class TelaCustos : public Custos {
 protected:
  FormHarness h;
  // Set by abre() and null until then; the picker tests leave it unset because they reach their
  // window through the modal callback.
  finance::custo* f = nullptr;

  // The base SetUp comes first because it installs the security schema that the rights belong to.
  void SetUp() override {
    Custos::SetUp();
    testsupport::concede(QStringLiteral("custo"));
  }
  // The cast is unchecked and relies on "custo" being registered as finance::custo.
  void abre() { f = static_cast<finance::custo*>(&h.open(QStringLiteral("custo"))); }
  // Changes the user's rights while the register is open: the new grant is stored and then loaded
  // again for this form.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("custo"), c);
    security::carregapermissoes(QStringLiteral("custo"));
  }
  // Fills a box and calls its leaving handler directly, which is what runs the lookup. No focus
  // moves, so tests about focus use h.type and h.leave instead.
  void digita(int caixa, const QString& texto) {
    f->T[caixa]->setText(texto);
    f->T_LostFocus(caixa);
  }
  // Makes a row of a list the current one, counted from 0 over the rows the list holds at that
  // moment; what was typed or picked before decides which code that is.
  static void escolhe(ui::DataGrid& g, int linha) { g.setRow(linha); }
};

TEST_F(TelaCustos, OpensAndLooksTheLevelsUp) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Centro de Custo"));
  EXPECT_EQ(testsupport::acoesauditadas(finance::custo::Legenda), QStringList{QStringLiteral("Acessou ")});
  EXPECT_EQ(f->dadosnivel1->recordset().count(), 2);
  EXPECT_EQ(f->dadosnivel2->recordset().count(), 0);  // none without a first level

  // An existing first level locks its description and lists its
  // sub-levels and the first one's cost centres.
  h.type(QStringLiteral("T(0)"), QStringLiteral("3"));
  // Leaving through the harness moves the focus for real, which the focus check below depends on.
  h.leave();
  EXPECT_EQ(f->T[1]->text(), QStringLiteral("PRODUCAO"));
  EXPECT_FALSE(f->T[1]->isEnabled());
  // The focus passes over T(1), which the lookup has just locked.
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(2)"));
  EXPECT_EQ(f->dadosnivel2->recordset().count(), 2);
  EXPECT_EQ(f->dadoscentros->recordset().count(), 2);  // those of 3.1
  // A code not stored unlocks it again.
  digita(0, QStringLiteral("7 "));
  // The trailing blank is trimmed from the box as it is left.
  EXPECT_EQ(f->T[0]->text(), QStringLiteral("7"));
  EXPECT_TRUE(f->T[1]->isEnabled());
  EXPECT_TRUE(f->T[1]->text().isEmpty());
  // Looking up an unknown code stores nothing: there are still two first levels.
  EXPECT_EQ(f->dadosnivel1->recordset().count(), 2);

  // A sub-level shows its kind, whatever was selected before; both flags
  // read "C. Produção".
  bnc().execute(QStringLiteral("UPDATE [NIVEL DE CENTRO DE CUSTO] SET [CUSTO FIXO] = TRUE, [CUSTO PRODUCAO] = TRUE WHERE NIVEL = '3.1'"));
  // Null flags must read as not fixed, like two false ones.
  bnc().execute(QStringLiteral("UPDATE [NIVEL DE CENTRO DE CUSTO] SET [CUSTO FIXO] = NULL, [CUSTO PRODUCAO] = NULL WHERE NIVEL = '3.2'"));
  // marcado is the index of the option button: 0 fixed, 1 not fixed, 2 production. The order
  // matters, since each sub-level expects a different button from the one before and a selection
  // left over would show.
  const struct {
    const char* nivel;
    int marcado;
  } casos[] = {{"3.1", 2}, {"1.1", 0}, {"3.2", 1}};
  digita(0, QStringLiteral("3"));
  for (const auto& c : casos) {
    digita(2, QString::fromLatin1(c.nivel));
    EXPECT_TRUE(f->op[c.marcado]->isChecked()) << c.nivel;
  }
  // The cost-centre box shows its description, or nothing.
  digita(4, QStringLiteral("3.1.05"));
  EXPECT_EQ(f->T[5]->text(), QStringLiteral("CC 3.1.05"));
  // 3.1.99 is not stored, so the description shown for 3.1.05 has to be cleared.
  digita(4, QStringLiteral("3.1.99"));
  EXPECT_TRUE(f->T[5]->text().isEmpty());
}

TEST_F(TelaCustos, SavesNeedTheirBoxesAndTheRightToSave) {
  abre();
  // Dialogs are scripted before the action that raises them; the click itself waits for the
  // answer.
  h.dialogs().expectMessage(QStringLiteral("Digite o Código Por Favor!"));
  f->Command1_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(0)"));
  // A sub-level saved under the first level in the box moves there (typed,
  // not loaded: asked first).
  digita(0, QStringLiteral("1"));
  // The box is set without its leaving handler, so 3.2 is never looked up and the form holds no
  // loaded row for it. That is what brings the question up on saving.
  f->T[2]->setText(QStringLiteral("3.2"));
  f->T[3]->setText(QStringLiteral("RECARGA"));
  f->op[0]->setChecked(true);
  // Matched on a fragment because the rest of the text is of no interest here. Yes lets the save
  // go on over the stored row.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->Command2_Click();
  EXPECT_EQ(finance::lesubnivel(bnc(), QStringLiteral("3.2"))->primeironivel, QStringLiteral("1"));
  EXPECT_EQ(f->dadosnivel2->recordset().count(), 1);
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 1);  // the panel's grid shows the same rows

  // The right is taken away with the form still open, so the next save must go by the new rights.
  direitos(testsupport::Concessao().gravar(false));
  f->T[4]->setText(QStringLiteral("1.1.09"));
  f->T[5]->setText(QStringLiteral("NOVO"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command3_Click();
  // The refusal must be more than a message: the cost centre was not written.
  EXPECT_FALSE(finance::lecentrodecusto(bnc(), QStringLiteral("1.1.09")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A level the register looked up writes only what its user changed:
// another station's change to another field is kept without a question;
// the same field changed both ways is asked about, and No shows it as
// stored.
TEST_F(TelaCustos, ASaveWritesOnlyWhatItsUserChangedOfTheLevelItLoaded) {
  // The statement goes through the fixture's own connection, but comooutraestacao makes it count
  // as a change by another station.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc().execute(QString::fromUtf8(sql)); });
  };
  abre();
  // Both lookups have to run before the outside change: the values loaded here are what the save
  // later compares with.
  digita(0, QStringLiteral("3"));
  digita(2, QStringLiteral("3.1"));
  ASSERT_EQ(f->T[3]->text(), QStringLiteral("OFICINA"));
  ASSERT_TRUE(f->op[2]->isChecked());

  // The other station changes the kind while this user changes the description. The fields do not
  // overlap, so the stored row ends up with both changes: OFICINA MECANICA and fixed cost.
  outraestacao("UPDATE [NIVEL DE CENTRO DE CUSTO] SET [CUSTO FIXO] = TRUE, [CUSTO PRODUCAO] = FALSE WHERE NIVEL = '3.1'");
  f->T[3]->setText(QStringLiteral("OFICINA MECANICA"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  std::optional<finance::SubNivel> n = finance::lesubnivel(bnc(), QStringLiteral("3.1"));
  EXPECT_EQ(n->historico, QStringLiteral("OFICINA MECANICA"));
  EXPECT_EQ(n->tipo, TipoNivel::CustoFixo);

  // Now both sides change the description. There is no new lookup in between, so the save above
  // must have renewed what the form holds as loaded, or the kind would be named as changed too.
  outraestacao("UPDATE [NIVEL DE CENTRO DE CUSTO] SET HISTORICO = 'PATIO' WHERE NIVEL = '3.1'");
  f->T[3]->setText(QStringLiteral("GARAGEM"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Histórico."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(finance::lesubnivel(bnc(), QStringLiteral("3.1"))->historico, QStringLiteral("PATIO"));
  // No drops GARAGEM and refreshes the boxes from the row. The kind follows as well: fixed cost,
  // which this user never selected.
  EXPECT_EQ(f->T[3]->text(), QStringLiteral("PATIO"));
  EXPECT_TRUE(f->op[0]->isChecked());

  // A cost centre the same way: the description typed over one changed meanwhile.
  digita(4, QStringLiteral("3.1.05"));
  outraestacao("UPDATE [SECCAO DE CUSTO] SET [HISTÓRICO] = 'TORNO' WHERE CODIGO = '3.1.05'");
  f->T[5]->setText(QStringLiteral("FRESA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Histórico."), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  // Yes writes the user's FRESA over the TORNO stored meanwhile.
  f->Command3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(finance::lecentrodecusto(bnc(), QStringLiteral("3.1.05"))->historico, QStringLiteral("FRESA"));
}

TEST_F(TelaCustos, ADoubleClickPicksAndOffersTheCascade) {
  abre();
  // Typing 3 narrows the lists, so the row numbers used below count within that first level.
  digita(0, QStringLiteral("3"));
  // Without the delete right a double click on each list only picks.
  direitos(testsupport::Concessao().excluir(false));
  h.dialogs().setStrict(true);
  escolhe(*f->table3, 0);
  f->table3_DblClick();
  // Picking a level writes its code and a dot into the box of the level below, ready for the rest
  // to be typed: "3." here and "3.2." further on. A cost centre, having nothing below it, gives
  // its whole code.
  EXPECT_EQ(f->T[2]->text(), QStringLiteral("3."));
  escolhe(*f->table2, 1);
  f->table2_DblClick();
  EXPECT_EQ(f->T[4]->text(), QStringLiteral("3.2."));
  // The pick also loads the kind of 3.2, which is not fixed.
  EXPECT_TRUE(f->op[1]->isChecked());
  // After 3.2 was picked, the list of cost centres holds its single one, 3.2.01, at row 0.
  escolhe(*f->table1, 0);
  f->table1_DblClick();
  EXPECT_EQ(f->T[4]->text(), QStringLiteral("3.2.01"));
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(niveis(), (std::array<int, 3>{2, 3, 4}));

  // With it: a failure deletes nothing and is told; then the cascade runs.
  direitos({});
  // Only deletes on the cost centres are refused, so the cascade fails part of the way and
  // whatever it had already done must be undone.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("SECCAO DE CUSTO"), {QStringLiteral("DELETE")});
  // The script runs in the order of the dialogs: the warning, the second confirmation, then the
  // error report. The text must match to the character, including the carriage return between its
  // two sentences.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Nível?") + QChar(13) +
                             QStringLiteral("Inclui Excluir os Sub-Niveis e Centro de Custo Dependentes"))
      .answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("na linha 60 - "), ui::ScriptedDialogs::Contains);
  digita(0, QStringLiteral("3"));
  escolhe(*f->table3, 0);
  f->table3_DblClick();
  EXPECT_EQ(niveis(), (std::array<int, 3>{2, 3, 4}));
  // The entry "Excluiu 3," belongs to the same unit of work as the delete, so the failure leaves
  // none behind.
  EXPECT_FALSE(testsupport::acoesauditadas(QStringLiteral("Centro de Custo")).contains(QStringLiteral("Excluiu 3,")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(TelaCustos, DeletingALevelTakesItsDependants) {
  abre();
  h.dialogs().setStrict(true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Sub-Nivel?") + QChar(13) +
                             QStringLiteral("Inclui Excluir os Centro de Custo Dependentes"))
      .answer(ui::vbYes);
  // The sub-level's second confirmation is worded differently from the first level's "Confirme?",
  // and the match is exact.
  h.dialogs().expectQuestion(QStringLiteral("confirme!")).answer(ui::vbYes);
  digita(0, QStringLiteral("3"));
  // Row 0 is 3.1. It goes with 3.1.05 and 3.1.06, which leaves 2 first levels, 2 sub-levels and 2
  // cost centres.
  escolhe(*f->table2, 0);
  f->table2_DblClick();
  EXPECT_EQ(niveis(), (std::array<int, 3>{2, 2, 2}));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Nível?") + QChar(13) +
                             QStringLiteral("Inclui Excluir os Sub-Niveis e Centro de Custo Dependentes"))
      .answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  // What remains of 3 is 3.2 with 3.2.01, so this cascade leaves one row in each table.
  escolhe(*f->table3, 0);
  f->table3_DblClick();
  EXPECT_EQ(niveis(), (std::array<int, 3>{1, 1, 1}));
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Centro de Custo")).contains(QStringLiteral("Excluiu 3,")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// --- The picker --------------------------------------------------------------

TEST_F(TelaCustos, ThePickersHeightsAndResults) {
  // The heights are whole pixels: 145, 234 and 322. The picker grows from one to the next as its
  // lists open.
  EXPECT_EQ((std::array<int, 3>{finance::selcusto::Altura1, finance::selcusto::Altura2, finance::selcusto::Altura3}),
            (std::array<int, 3>{2175 / 15, 3510 / 15, 4830 / 15}));
  // The key handlers take the key code by reference, so it needs a variable; the parameter codigo
  // serves as one and the caller can pass a constant.
  const auto tecla = [](void (finance::selcusto::*handler)(int&, int), finance::selcusto& p, int codigo) {
    (p.*handler)(codigo, 0);
  };
  // Esc at the first level, and the window closed, give ".".
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([&](ui::FormBase& base) {
    auto& p = static_cast<finance::selcusto&>(base);
    // The callback runs while the picker is open, before escolhecusto returns. At that point the
    // first list alone is in view.
    EXPECT_EQ(p.height(), finance::selcusto::Altura1);
    EXPECT_TRUE(p.semcentros->isHidden());  // a register with cost centres lists them
    tecla(&finance::selcusto::Table4_KeyDown, p, ui::vbKeyEscape);
  });
  EXPECT_EQ(common::escolhecusto(), QStringLiteral("."));
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([](ui::FormBase& base) { base.close(); });
  EXPECT_EQ(common::escolhecusto(), QStringLiteral("."));

  // Over "Criar Caixa" the second level is the choice.
  auto* caixa = new ui::FormBase(QStringLiteral("replan"));
  // A bare form with this name and title is enough to play the window the picker opens over; no
  // real cash form is loaded.
  caixa->setWindowTitle(QStringLiteral("Criar Caixa"));
  h.open(caixa);
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([&](ui::FormBase& base) {
    auto& p = static_cast<finance::selcusto&>(base);
    p.Table4->setCurrentIndex(p.Table4->model()->index(1, 0));
    tecla(&finance::selcusto::Table4_KeyDown, p, ui::vbKeyReturn);
    EXPECT_EQ(p.height(), finance::selcusto::Altura2);
    // Row 1 of the sub-levels of 3 is 3.2, the value expected back. Return on it closes the
    // picker, so the third list never appears.
    p.table3->setCurrentIndex(p.table3->model()->index(1, 0));
    tecla(&finance::selcusto::table3_KeyDown, p, ui::vbKeyReturn);
    EXPECT_TRUE(p.tab3->isHidden());
  });
  EXPECT_EQ(common::escolhecusto(), QStringLiteral("3.2"));
  caixa->closeForm();

  // No cost centre registered: the picker says what to do and what closing it leaves.
  bnc().execute(QStringLiteral("DELETE FROM [CENTRO DE CUSTO]"));
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([](ui::FormBase& base) {
    auto& p = static_cast<finance::selcusto&>(base);
    EXPECT_FALSE(p.semcentros->isHidden());
    // The notice quotes the very value that closing the window returns, as the call below
    // confirms.
    EXPECT_TRUE(p.semcentros->text().contains(QStringLiteral("\".\" (sem centro de custo)")));
    base.close();
  });
  EXPECT_EQ(common::escolhecusto(), QStringLiteral("."));
  // Over the cash book, which keeps its box empty and posts nothing
  // without a cost centre, it says so.
  auto* livro = new ui::FormBase(QStringLiteral("caixa"));
  h.open(livro);
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([](ui::FormBase& base) {
    auto& p = static_cast<finance::selcusto&>(base);
    EXPECT_TRUE(p.semcentros->text().endsWith(
        QStringLiteral("Fechando sem escolher, o Centro de Custo fica vazio, e o lançamento do caixa não é gravado sem um.")))
        << p.semcentros->text().toStdString();
    // Over the cash book the notice must not promise "." as it does over other forms.
    EXPECT_FALSE(p.semcentros->text().contains(QStringLiteral("\".\"")));
    base.close();
  });
  common::escolhecusto();
  livro->closeForm();
}

// The sub-levels' and the cost centres' lists show each column's caption
// whole ("primeiro nivel" stood cut to "eiro n").
TEST_F(TelaCustos, ThePickersListsKeepTheirCaptionsWhole) {
  // Compares each visible column with the width its header asks for. Hidden columns are skipped:
  // Qt reports their width as 0, which would fail the check for no reason.
  const auto inteiras = [](QTableView& grade) {
    for (int c = 0; c < grade.model()->columnCount(); ++c) {
      if (grade.isColumnHidden(c)) continue;
      EXPECT_GE(grade.columnWidth(c), grade.horizontalHeader()->sectionSizeHint(c))
          << grade.objectName().toStdString() << ": " << grade.model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
  };
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([&](ui::FormBase& base) {
    auto& p = static_cast<finance::selcusto&>(base);
    // A variable, because the handlers take the key by reference and may change it; for the same
    // reason it is set again before the second list.
    int enter = ui::vbKeyReturn;
    p.Table4->setCurrentIndex(p.Table4->model()->index(1, 0));
    p.Table4_KeyDown(enter, 0);
    ASSERT_FALSE(p.table3->isHidden());
    inteiras(*p.table3);
    enter = ui::vbKeyReturn;
    // Row 0 is 3.1, which has cost centres, so the third list opens with rows in it.
    p.table3->setCurrentIndex(p.table3->model()->index(0, 0));
    p.table3_KeyDown(enter, 0);
    ASSERT_FALSE(p.tab3->isHidden());
    inteiras(*p.tab3);
    base.close();
  });
  common::escolhecusto();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// --- The budget --------------------------------------------------------------

class Orcamento : public TelaCustos {
 protected:
  // A January date on purpose for these tests: the month before it lies in another year, so the
  // copy has to step back from 01/2025 to 12/2024.
  const QDate hoje{2025, 1, 10};
  // Saves one account's share of January 2025. The percentage is passed as typed, with a decimal
  // comma, because reading it is part of what is tested.
  RecusaOrcamento grava(const char* nivel, const char* percentual, bool podegravar = true) {
    return finance::gravaorcamento(bnc(), hoje, QString::fromLatin1(nivel), QString::fromLatin1(percentual), podegravar);
  }
  QString faltante() { return finance::faltantedomes(bnc(), hoje); }
};

TEST_F(Orcamento, ShareStaysWithinTheRemainder) {
  EXPECT_EQ(faltante(), QStringLiteral("100"));
  // The steps build on one another: each starts from the remainder the one before left, and a
  // refused step must leave it as it was. 60 leaves 40, so 50 is too much and 40 brings it to 0;
  // "4O" ends in a letter. A share of 0 still fits when nothing is left.
  const struct {
    const char *nivel, *percentual;
    RecusaOrcamento recusa;
    const char* falta;
  } passos[] = {
      {"1.1", "60", RecusaOrcamento::Nenhuma, "40"},
      {"3.1", "50", RecusaOrcamento::AcimaDoFaltante, "40"},
      {"3.1", "4O", RecusaOrcamento::PercentualInvalido, "40"},
      {"3.1", "", RecusaOrcamento::PercentualInvalido, "40"},
      {"", "10", RecusaOrcamento::SemConta, "40"},
      {"3.1", "40", RecusaOrcamento::Nenhuma, "0"},
      {"1.1", "0,5", RecusaOrcamento::AcimaDoFaltante, "0"},  // the account's own share does not count
      {"3.2", "0", RecusaOrcamento::Nenhuma, "0"},
  };
  for (const auto& p : passos) {
    EXPECT_EQ(grava(p.nivel, p.percentual), p.recusa) << p.nivel << " " << p.percentual;
    EXPECT_EQ(faltante(), QString::fromLatin1(p.falta)) << p.nivel << " " << p.percentual;
  }
  EXPECT_EQ(grava("3.3", "0", false), RecusaOrcamento::SemDireitoGravar);
  // One row each for 1.1, 3.1 and 3.2: the refused steps added none.
  EXPECT_EQ(linhas("ORCAMENTO CONTABIL"), 3);
  // The month is stored as text with two digits, "01" and not "1".
  EXPECT_EQ(linhas("ORCAMENTO CONTABIL", "ANO = '2025' AND MES = '01'"), 3);
}

TEST_F(Orcamento, DecimalSharesLeaveNoResidue) {
  // The shares add up to exactly 100 in decimal, but 0.1, 64.1 and 35.8 have no exact binary form.
  // Without rounding, the remainder could show a tiny fraction in place of "0".
  const struct {
    const char *nivel, *percentual;
  } partes[] = {{"1.1", "0,1"}, {"3.1", "64,1"}, {"3.2", "35,8"}};
  for (const auto& p : partes) ASSERT_EQ(grava(p.nivel, p.percentual), RecusaOrcamento::Nenhuma) << p.percentual;
  EXPECT_EQ(faltante(), QStringLiteral("0"));
  EXPECT_EQ(finance::faltante(40.1), QStringLiteral("59,9"));
}

TEST_F(Orcamento, JanuaryCopiesDecemberInOneTransaction) {
  // The clock is set before the form opens, so that the register works on January 2025.
  h.clock().setNow(QDateTime(hoje, QTime(9, 0)));
  const QDate dezembro(2024, 12, 5);
  for (const auto& [nivel, p] : {std::pair{"1.1", "70"}, {"3.1", "30"}})
    ASSERT_EQ(finance::gravaorcamento(bnc(), dezembro, QString::fromLatin1(nivel), QString::fromLatin1(p), true),
              RecusaOrcamento::Nenhuma);
  abre();
  // December is fully shared out, but January has no rows yet, so its whole 100 is still free.
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("100"));
  f->ormes_Click();
  EXPECT_TRUE(f->pan[0]->isVisible());
  // A month without rows is copied at once.
  f->c_Click(1);
  EXPECT_EQ(linhas("ORCAMENTO CONTABIL", "ANO = '2025' AND MES = '01'"), 2);
  // The copied 70 and 30 use up January, and the panel shows the new remainder without being
  // opened again.
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->data3->recordset().count(), 2);

  // Over a month with rows it asks; a failing copy leaves the month as it was.
  ASSERT_EQ(grava("3.1", "0"), RecusaOrcamento::Nenhuma);
  // Inserts alone are refused, so the removal of the month's rows can go through before the copy
  // fails. This is the case where a lost rollback would leave January empty.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("ORCAMENTO CONTABIL"), {QStringLiteral("INSERT")});
  h.dialogs().expectMessage(QStringLiteral("Este Procedimento Já foi Realizado!! ou já Existe Orçamento Deste mes"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja remover Os lançamentos deste mes para Recria-lo com os do mes anterior"))
      .answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure"), ui::ScriptedDialogs::Contains);
  f->c_Click(1);
  // Two rows and 30 left over (100 - 70 - 0) show that the old rows are back, including the 0 just
  // saved for 3.1. A finished copy would have given 0 left over.
  EXPECT_EQ(linhas("ORCAMENTO CONTABIL", "ANO = '2025' AND MES = '01'"), 2);
  EXPECT_EQ(finance::faltantedomes(bnc(), hoje), QStringLiteral("30"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The month copied from the one before on two and eight stations while a
// share of that month is being saved, the share's save held open: each
// copy waits for that account's turn, then copies the other account and
// leaves the share as saved; one row per account.
TEST_F(Orcamento, TheMonthsCopyWaitsForAShareSavedMeanwhile) {
  const QDate dezembro(2024, 12, 5);
  for (const auto& [nivel, p] : {std::pair{"1.1", "70"}, {"3.1", "30"}})
    ASSERT_EQ(finance::gravaorcamento(bnc(), dezembro, QString::fromLatin1(nivel), QString::fromLatin1(p), true),
              RecusaOrcamento::Nenhuma);
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    // Each round starts with no rows in 2025; December's stay, as they are the source of the copy.
    bnc().execute(QStringLiteral("DELETE FROM [ORCAMENTO CONTABIL] WHERE ANO = '2025'"));
    // The first callback saves the share on the fixture's connection and is held open; the second
    // is run by the other stations, each with its own connection set.
    testsupport::comaprimeiraaberta(
        testDatabase(), estacoes, {QStringLiteral("BNC")}, [&] { EXPECT_EQ(grava("3.1", "10"), RecusaOrcamento::Nenhuma); },
        [&](db::ConnectionSet& set, int) { finance::copiamesanterior(set.get(QStringLiteral("BNC")), hoje); });
    EXPECT_EQ(linhas("ORCAMENTO CONTABIL", "ANO = '2025' AND MES = '01'"), 2);
    // 70 copied for 1.1 and the saved 10 for 3.1 leave 20. Had a copy written December's 30 over
    // the share, nothing would be left.
    EXPECT_EQ(finance::faltantedomes(bnc(), hoje), QStringLiteral("20"));
  }
}

TEST_F(Orcamento, ThePanelSavesWhatItsBoxesHold) {
  h.clock().setNow(QDateTime(hoje, QTime(9, 0)));
  abre();
  f->ormes_Click();
  h.type(QStringLiteral("T(6)"), QStringLiteral("9.9"));
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado"));
  // The lookup runs as the box is left: 9.9 is no sub-level, so the user is told and the box
  // emptied.
  h.leave();
  EXPECT_TRUE(f->T[6]->text().isEmpty());
  f->T[6]->setText(QStringLiteral("1.1"));
  f->T_LostFocus(6);
  // A known account shows its description beside the box.
  EXPECT_EQ(f->lb->text(), QStringLiteral("ESCRITORIO"));
  f->m[0]->setText(QStringLiteral("60"));
  f->c1_Click();
  // The remainder on the panel is renewed by the save itself: 100 - 60.
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("40"));
  f->m[0]->setText(QStringLiteral("abc"));
  h.dialogs().expectMessage(QStringLiteral("Digite um Percentual Válido!"));
  f->c1_Click();
  // Read from the database and not from the panel: the refused "abc" neither replaced nor cleared
  // the 60 stored for 1.1.
  EXPECT_EQ(finance::faltantedomes(bnc(), hoje), QStringLiteral("40"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f->m[0]->clear();  // the box refuses a text that is no number as it is left
  // A register box taking the focus hides the panel.
  f->T_GotFocus(0);
  EXPECT_FALSE(f->pan[0]->isVisible());
}

}  // namespace
