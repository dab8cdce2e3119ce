// "Responsáveis por Ordem de Serviço": a stage row per order and day, the
// valve row per order, the refusals without an order or a right, the grid
// double click (copy back or delete), opening on an order's rows and the
// print of the order's responsible persons.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/forms.h"
#include "secondline/respon.h"
#include "secondline/respon_record.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

const QString kOS = QStringLiteral("000000000042");

class Respon : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      security::declareSchema(sc);
      secondline::declareSchema(sc);
    });
    secondline::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    testsupport::concede(QStringLiteral("respon"));
  }

  secondline::respon& abre(const QString& os) {
    s.codigoselecionado = os;
    return static_cast<secondline::respon&>(h.open(QStringLiteral("respon")));
  }

  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  qint64 conta(const char* tabela) {
    return db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(tabela))));
  }
  // The stage rows as "day:first stage", in day order.
  QStringList etapas() {
    QStringList l;
    db::RecordSet rs =
        bnc5().query(QStringLiteral("SELECT dIA, [RASTREABILIDADE LOTES] FROM [RESPONSA SERVICOS] WHERE OS = ? ORDER BY dIA"), {kOS});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u':' + rs[1].text();
    return l;
  }
};

// One row per order and day: the same day rewrites its row, another day
// (the empty day too) adds one; the stage grid then shows the day saved.
TEST_F(Respon, TheStageSaveKeepsOneRowPerOrderAndDay) {
  secondline::respon& f = abre(kOS);
  struct Caso {
    const char* dia;
    const char* nome;
    QStringList linhas;
  } casos[] = {
      {"01", "ANA", {"01:ANA"}},
      {"01", "BIA", {"01:BIA"}},
      {"02", "CAIO", {"01:BIA", "02:CAIO"}},
      {"", "DITO", {":DITO", "01:BIA", "02:CAIO"}},
      {"", "EVA", {":EVA", "01:BIA", "02:CAIO"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dia + std::string(" ") + c.nome);
    f.T[13]->setText(QString::fromLatin1(c.dia));
    f.T[1]->setText(QString::fromLatin1(c.nome));
    f.T[12]->setText(QStringLiteral("VT"));
    f.Command1_Click();
    EXPECT_EQ(etapas(), c.linhas);
    ASSERT_EQ(f.data1->recordset().count(), 1);
    EXPECT_EQ(f.data1->recordset()[1].text(), QString::fromLatin1(c.nome));
    EXPECT_EQ(f.data1->recordset()[12].text(), QStringLiteral("VT"));
  }
  EXPECT_EQ(conta("RESPONSA VALV"), 0);
}

// The valve button saves the stage row first, then the order's one valve
// row; without an order, or without the right to save, nothing is written.
TEST_F(Respon, TheValveSaveNeedsAnOrderAndTheRight) {
  struct Caso {
    const char* os;
    bool gravar;
    const char* mensagem;  // "" none
    int linhas;            // in each table
  } casos[] = {
      {"", true, "Sem o Número da OS impossivel continuar", 0},
      {"000000000042", false, "Você Não Esta Autorizado a Gravar!", 0},
      {"000000000042", true, "", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.os);
    testsupport::concede(QStringLiteral("respon"), testsupport::Concessao().gravar(c.gravar));
    secondline::respon& f = abre(QString::fromLatin1(c.os));
    f.T[14]->setText(QStringLiteral("FL"));
    f.T[16]->setText(QStringLiteral("TV1"));
    for (int vez = 0; vez < 2; ++vez) {
      if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
      f.salva_Click();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      f.T[16]->setText(QStringLiteral("TV2"));
    }
    EXPECT_EQ(conta("RESPONSA SERVICOS"), c.linhas);
    EXPECT_EQ(conta("RESPONSA VALV"), c.linhas);
    if (c.linhas) {
      EXPECT_EQ(bnc5().scalar(QStringLiteral("SELECT [TESTE VALVULAS] FROM [RESPONSA VALV] WHERE OS = ?"), {kOS}).toString(),
                QStringLiteral("TV2"));
      EXPECT_EQ(f.data2->recordset().count(), 1);
    }
    ui::forms().unload(QStringLiteral("respon"));
  }
}

// Opening shows the order's rows and the first stage row's names (the day
// stays empty). A double click answered No copies the row back (a null
// stage leaves its box, a null valve name empties it); Yes deletes it only
// with the right to delete.
TEST_F(Respon, TheGridsCopyARowBackOrDeleteItWithTheRight) {
  secondline::ResponsaveisDia d;
  d.os = kOS;
  d.etapas[0] = QStringLiteral("ANA");
  d.dia = QStringLiteral("01");
  secondline::gravaresponsaveis(bnc5(), d);
  bnc5().execute(QStringLiteral("UPDATE [RESPONSA SERVICOS] SET PUNCAO = NULL"));
  bnc5().execute(QStringLiteral("INSERT INTO [RESPONSA VALV] (OS, [FORMACAO DE LOTES]) VALUES (?, 'FL')"), {kOS});
  bnc5().execute(QStringLiteral("INSERT INTO [RESPONSA VALV] (OS, [FORMACAO DE LOTES]) VALUES ('OUTRA', 'XX')"));

  secondline::respon& f = abre(kOS);
  EXPECT_EQ(f.T[1]->text(), QStringLiteral("ANA"));
  EXPECT_EQ(f.T[13]->text(), QString());
  EXPECT_EQ(f.data1->recordset().count(), 1);
  EXPECT_EQ(f.data2->recordset().count(), 1);

  f.T[1]->setText(QStringLiteral("OUTRO"));
  f.T[3]->setText(QStringLiteral("MANTIDO"));
  f.T[13]->setText(QStringLiteral("02"));
  f.T[15]->setText(QStringLiteral("SOME"));
  f.DBGrid1->setRow(0);
  f.DBGrid2->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f.DBGrid1_DblClick();
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f.DBGrid2_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f.T[1]->text(), QStringLiteral("ANA"));
  EXPECT_EQ(f.T[3]->text(), QStringLiteral("MANTIDO"));
  EXPECT_EQ(f.T[13]->text(), QStringLiteral("02"));
  EXPECT_EQ(f.T[14]->text(), QStringLiteral("FL"));
  EXPECT_EQ(f.T[15]->text(), QString());

  for (bool excluir : {false, true}) {
    SCOPED_TRACE(excluir);
    security::direitos().podeexcluir = excluir;
    for (ui::DataGrid* grade : {f.DBGrid1, f.DBGrid2}) {
      grade->setRow(0);
      h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
      if (!excluir) h.dialogs().expectMessage(QStringLiteral("Sem permissão para Excluir!"));
      grade == f.DBGrid1 ? f.DBGrid1_DblClick() : f.DBGrid2_DblClick();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    }
    EXPECT_EQ(conta("RESPONSA SERVICOS"), excluir ? 0 : 1);
    EXPECT_EQ(conta("RESPONSA VALV"), excluir ? 1 : 2);
  }
  // An empty grid asks nothing.
  f.DBGrid1_DblClick();
  f.DBGrid2_DblClick();
}

// The stage row and the valve row the screen loaded write only what its
// user changed: another station's change to other fields is kept without
// a question; the same field changed both ways is asked about, No showing
// the row as stored.
TEST_F(Respon, ASaveWritesOnlyWhatItsUserChangedOfTheRowsItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* tabela, const char* nome) {
    return bnc5().scalar(QStringLiteral("SELECT [%1] FROM [%2]").arg(QString::fromUtf8(nome), QString::fromUtf8(tabela))).toString();
  };
  secondline::ResponsaveisDia d;
  d.os = kOS;
  d.etapas[0] = QStringLiteral("ANA");
  secondline::gravaresponsaveis(bnc5(), d);
  secondline::gravavalvulas(bnc5(), {kOS, {QStringLiteral("FL"), QString(), QString()}});
  secondline::respon& f = abre(kOS);
  ASSERT_EQ(f.T[1]->text(), QStringLiteral("ANA"));
  f.DBGrid2->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f.DBGrid2_DblClick();
  ASSERT_EQ(f.T[14]->text(), QStringLiteral("FL"));

  outraestacao("UPDATE [RESPONSA SERVICOS] SET PUNCAO = 'PU'");
  outraestacao("UPDATE [RESPONSA VALV] SET [TESTE VALVULAS] = 'TV'");
  f.T[1]->setText(QStringLiteral("BIA"));
  f.T[15]->setText(QStringLiteral("MV"));
  f.salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("RESPONSA SERVICOS"), 1);
  EXPECT_EQ(coluna("RESPONSA SERVICOS", "RASTREABILIDADE LOTES"), QStringLiteral("BIA"));
  EXPECT_EQ(coluna("RESPONSA SERVICOS", "PUNCAO"), QStringLiteral("PU"));
  EXPECT_EQ(coluna("RESPONSA VALV", "MANUTENCAO VALVULAS"), QStringLiteral("MV"));
  EXPECT_EQ(coluna("RESPONSA VALV", "TESTE VALVULAS"), QStringLiteral("TV"));

  outraestacao("UPDATE [RESPONSA SERVICOS] SET [RASTREABILIDADE LOTES] = 'CAIO'");
  outraestacao("UPDATE [RESPONSA VALV] SET [FORMACAO DE LOTES] = 'F2'");
  f.T[1]->setText(QStringLiteral("DITO"));
  f.T[14]->setText(QStringLiteral("F3"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: RASTREABILIDADE LOTES."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f.Command1_Click();
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: Formação de Lotes."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f.salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("RESPONSA SERVICOS", "RASTREABILIDADE LOTES"), QStringLiteral("CAIO"));
  EXPECT_EQ(f.T[1]->text(), QStringLiteral("CAIO"));
  EXPECT_EQ(f.T[3]->text(), QStringLiteral("PU"));
  EXPECT_EQ(coluna("RESPONSA VALV", "FORMACAO DE LOTES"), QStringLiteral("F2"));
  EXPECT_EQ(f.T[14]->text(), QStringLiteral("F2"));
}

// The boxes' own keys: what is typed is standardised on leaving, Enter
// moves on; the print empties the request and selects the order in hand.
TEST_F(Respon, TheBoxesStandardiseAndThePrintSelectsTheOrder) {
  secondline::respon& f = abre(QStringLiteral("0'1"));
  EXPECT_FALSE(f.T[0]->isEnabled());
  f.T[1]->setFocus();
  h.settle();
  h.type(QStringLiteral("T(1)"), QStringLiteral("jo'se  "));
  h.pressEnter();
  EXPECT_EQ(f.T[1]->text(), QStringLiteral("JOSE"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(2)"));

  common::relatorio().formula1 = QStringLiteral("velha = 'x'");
  common::ReportRequest visto;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) { visto = common::relatorio(); });
  h.pressKey(Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(visto.nomerelatorio, QStringLiteral("responsa"));
  EXPECT_EQ(visto.titulorelatorio, QStringLiteral("Relatório de responsávels"));
  EXPECT_EQ(visto.formulaselecao, QStringLiteral("{RESPONSA SERVICOS.OS} = '0''1'"));
  EXPECT_EQ(visto.formula1, QString());
}

}  // namespace
