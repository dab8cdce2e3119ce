// The municipality picker: the state it opens on, the pick written into
// each register that opens it, and "Retirar Acentos".

#include "registers/municipios.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "cadastro_fixture.h"
#include "platform/ui/form_builder.h"
#include "registers/cadastro1/cadastro1.h"
#include "support/audit_rows.h"
#include "support/refused_writes.h"

namespace {

// Each test drives the picker the way a register opens it: a click in the opener, the modal picker
// handled by the test, then a look at the opener's boxes and the table.
class Municipios : public testcadastro::Cadastro {
 protected:
  void SetUp() override {
    Cadastro::SetUp();
    auto& bnc = key(QStringLiteral("BNC"));
    bnc.execute(QStringLiteral("INSERT INTO estados (numero, uf) VALUES (35, 'SP'), (53, 'DF'), (33, 'RJ')"));
    // Joins the fixture's rows with ind 1 and 2. One name has an apostrophe, and one row has no
    // name at all, to show how sorting and the accent removal treat a NULL. DF gets a state but no
    // municipality.
    bnc.execute(
        QStringLiteral("INSERT INTO MUNICIPIOS (ind, UF, [NOME UF], [Nome_Município], [Município], cidade, est) VALUES "
                       "(3, 35, 'São Paulo', 'Santa Bárbara d''Oeste', 3545803, NULL, 'SP'), "
                       "(4, 35, 'São Paulo', NULL, 3500000, NULL, 'SP')"));
  }
  // The names in the order of the grid. A NULL name comes out as an empty text, which is why the
  // list for SP starts with one.
  static QStringList nomes(registers::municipios& m) {
    QStringList l;
    const QAbstractItemModel* g = m.DBGrid1->model();
    for (int c = 0; c < g->columnCount(); ++c)
      if (g->headerData(c, Qt::Horizontal).toString().compare(QStringLiteral("Nome_Município"), Qt::CaseInsensitive) == 0)
        for (int r = 0; r < g->rowCount(); ++r) l << g->index(r, c).data().toString();
    return l;
  }
  // Runs the picker as the form in hand opens it; the user acts on it.
  void escolhe(const std::function<void()>& abre, const std::function<void(registers::municipios&)>& usuario) {
    // The handler is queued first, because the opener's click does not return until the picker is
    // closed. Both functions are therefore used within this call, and capturing them by reference
    // is enough.
    h.dialogs().expectModal(QStringLiteral("municipios")).then([&](ui::FormBase& form) {
      auto& m = static_cast<registers::municipios&>(h.open(&form));
      EXPECT_EQ(m.windowTitle(), QStringLiteral("Selecione um Municipio"));
      usuario(m);
    });
    abre();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The picker must be unloaded after each use, so that the next opener gets a new one with its
    // own state and target boxes.
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("municipios")), nullptr);
  }
  static void escolhelinha(registers::municipios& m, int r) {
    // A negative row leaves the selection alone, for confirming on an empty grid.
    if (r >= 0) m.DBGrid1->setCurrentIndex(m.DBGrid1->model()->index(r, 0));
    m.CommandXPFree1_Click();
  }
  // One line per municipality in the order of ind, as "name|city". A NULL is written as "<nulo>"
  // so that it can be told from an empty text.
  QStringList tabela() {
    db::RecordSet rs =
        key(QStringLiteral("BNC")).query(QStringLiteral("SELECT [Nome_Município], cidade FROM MUNICIPIOS ORDER BY ind"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << (rs[0].isNull() ? QStringLiteral("<nulo>") : rs[0].text()) + u'|' +
               (rs[1].isNull() ? QStringLiteral("<nulo>") : rs[1].text());
    return l;
  }
};

// The first loop closes the picker without a pick and expects no change; then a pick and a
// confirmation on an empty grid show what reaches the register.
TEST_F(Municipios, OpensOnTheCompanysStateAndWritesThePickIntoTheClientRegister) {
  auto& c = Cadastro::abre();
  struct Caso {
    const char* uf;
    const char* estado;
    QStringList nomes;
  };
  // The states go by their letters: DF, RJ, SP. No match leaves the last.
  for (const Caso& k : {Caso{"sp", "35-SP", {"", "Santa Bárbara d'Oeste", "São Paulo"}}, Caso{"XX", "35-SP", {}},
                        Caso{"", "53-DF", {}}, Caso{"RJ", "33-RJ", {"Niterói"}}}) {
    common::empresa().ufempresa = QString::fromLatin1(k.uf);
    escolhe([&] { c.CommandXPFree7_Click(); },
            [&](registers::municipios& m) {
              EXPECT_EQ(m.cbUF->currentText(), QString::fromLatin1(k.estado)) << k.uf;
              // An empty list in the table above means that the names are not checked for that
              // case; it does not claim an empty grid.
              if (!k.nomes.isEmpty()) {
                EXPECT_EQ(nomes(m), k.nomes) << k.uf;
              }
              m.closeForm();  // closed without a pick
            });
    h.open(&c);
  }
  EXPECT_DOUBLE_EQ(registers::estado().municipioescolhido, 0);
  EXPECT_EQ(c.t[6]->text(), QString());

  common::empresa().ufempresa = QStringLiteral("SP");
  // Row 2 of the list sorted by name: the row without a name is 0, Santa Bárbara d'Oeste is 1 and
  // São Paulo is 2. The city arrives in capitals but keeps its accent.
  escolhe([&] { c.CommandXPFree7_Click(); }, [&](registers::municipios& m) { escolhelinha(m, 2); });
  EXPECT_EQ(c.t[10]->text(), QStringLiteral("3550308"));
  EXPECT_EQ(c.t[6]->text(), QStringLiteral("SÃO PAULO"));
  EXPECT_DOUBLE_EQ(registers::estado().municipioescolhido, 3550308);
  // The four cases of the loop opened and closed the picker without a pick, leaving "Acessou" and
  // "Saiu" each time. These 4 x 2 = 8 entries are skipped.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Selecione um Municipio")).mid(8),
            (QStringList{"Acessou", "Consultou São Paulo", "Saiu"}));

  // A state typed that has no municipality lists nothing; the pick is 0.
  h.open(&c);
  escolhe([&] { c.CommandXPFree7_Click(); },
          [&](registers::municipios& m) {
            // The number alone is typed, without the letters of the state.
            m.cbUF->setEditText(QStringLiteral("53"));
            m.CommandXPFree2_Click();
            EXPECT_EQ(m.DBGrid1->model()->rowCount(), 0);
            escolhelinha(m, -1);
          });
  // Confirming without a row still writes into the register: the code becomes 0 and the city
  // picked before is cleared.
  EXPECT_EQ(c.t[10]->text(), QStringLiteral("0"));
  EXPECT_EQ(c.t[6]->text(), QString());
  EXPECT_DOUBLE_EQ(registers::estado().municipioescolhido, 0);
}

// The same pick goes into different boxes depending on the register that opened the picker: the
// code into t(15) for cadastro1, into t(10) for the client register.
TEST_F(Municipios, WritesIntoTheBoxesOfThePostsAndTheCompanyRegisters) {
  common::empresa().ufempresa = QStringLiteral("SP");
  auto& postos = static_cast<registers::cadastro1&>(h.open(QStringLiteral("cadastro1")));
  escolhe([&] { postos.CommandXPFree7_Click(); }, [&](registers::municipios& m) { escolhelinha(m, 1); });
  EXPECT_EQ(postos.t[15]->text(), QStringLiteral("3545803"));
  EXPECT_EQ(postos.t[6]->text(), QStringLiteral("SANTA BÁRBARA D'OESTE"));

  // A register shaped as the company register: code box t(20), city t(4).
  struct Empresa : ui::FormBase {
    ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
    Empresa() : ui::FormBase(QStringLiteral("Lumendo")) {
      ui::FormBuilder b(*this);
      // Builds the two boxes of the company register and also those used by the other registers,
      // so that a pick written into the wrong place shows up as text there.
      for (int i : {4, 6, 10, 15, 20}) b.add(t, i);
    }
  };
  auto* empresa = new Empresa;
  h.open(empresa);
  // This form has no button for the picker, so the picker is opened directly, with the form as the
  // one in hand.
  escolhe([] { ui::forms().show(QStringLiteral("municipios"), ui::ShowMode::Modal); },
          [&](registers::municipios& m) { escolhelinha(m, 2); });
  EXPECT_EQ(empresa->t[20]->text(), QStringLiteral("3550308"));
  EXPECT_EQ(empresa->t[4]->text(), QStringLiteral("SÃO PAULO"));
  for (int i : {6, 10, 15}) EXPECT_EQ(empresa->t[i]->text(), QString()) << i;
}

// Runs the action from an opener without the right to save, then twice from the client register,
// and last against a table that refuses writes.
TEST_F(Municipios, RetirarAcentosRebuildsTheReferencesOnceWithTheOpenersRightAndAllOrNothing) {
  const QStringList antes = tabela();
  // The expected table after the action. The city column receives the name in capitals without
  // accents or apostrophe, and the row without a name stays NULL in both columns.
  const QStringList depois{"São Paulo|SAO PAULO", "Niterói|NITEROI", "Santa BArbara dOeste|SANTA BARBARA DOESTE",
                           "<nulo>|<nulo>"};
  auto& postos = static_cast<registers::cadastro1&>(h.open(QStringLiteral("cadastro1")));
  // The posts register grants no save right here.
  escolhe([&] { postos.CommandXPFree7_Click(); },
          [&](registers::municipios& m) {
            h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
            m.CommandXPFree3_Click();
            m.closeForm();
          });
  EXPECT_EQ(tabela(), antes);

  auto& c = Cadastro::abre();
  // The second pass starts from the table the first one changed and must produce the same rows, so
  // repeating the action does no further change.
  for (int vez = 0; vez < 2; ++vez) {
    h.open(&c);
    escolhe([&] { c.CommandXPFree7_Click(); },
            [&](registers::municipios& m) {
              h.dialogs().expectMessage(QStringLiteral("Pronto Foram Criadas as Referencias Sem Acento"));
              m.CommandXPFree3_Click();
              // The button disappears after a success, so one opening of the picker can run the
              // action only once; the next opening offers it again.
              EXPECT_TRUE(m.CommandXPFree3->isHidden());
              m.closeForm();
            });
    EXPECT_EQ(tabela(), depois) << vez;
  }
  // One entry for each of the two passes; the attempt refused for lack of rights left none.
  EXPECT_EQ(
      testsupport::acoesauditadas(QStringLiteral("Selecione um Municipio")).count(QStringLiteral("Salvou cidades sem acentos")),
      2);

  // A statement the database refuses: told, and nothing changes.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE MUNICIPIOS SET cidade = NULL"));
  // Must follow the update above, which this refusal would otherwise block as well.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MUNICIPIOS"));
  h.open(&c);
  escolhe([&] { c.CommandXPFree7_Click(); },
          [&](registers::municipios& m) {
            h.dialogs().expectQuestion(QStringLiteral("Erro "), ui::ScriptedDialogs::Contains);
            m.CommandXPFree3_Click();
            // After a failure the button stays, so the user can try again in the same picker.
            EXPECT_FALSE(m.CommandXPFree3->isHidden());
            m.closeForm();
          });
  // The cities were set to NULL beforehand, so a city filled in here would reveal a change kept
  // from the failed run. The audit count must likewise stay at 2.
  EXPECT_EQ(tabela().first(), QStringLiteral("São Paulo|<nulo>"));
  EXPECT_EQ(
      testsupport::acoesauditadas(QStringLiteral("Selecione um Municipio")).count(QStringLiteral("Salvou cidades sem acentos")),
      2);
}

}  // namespace
