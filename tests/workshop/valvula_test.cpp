// The valve test batches: numbering, the batch box's padding and lookup,
// the derived totals, every column saved and loaded back, a new batch
// whose number another station took meanwhile, a save that writes only
// what its user changed, the rights, the closed batch's refusals and
// lists, deleting, the hand-offs and the prints.

#include "workshop/valvula.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "records_fixture.h"
#include "support/held_lock.h"
#include "support/two_stations.h"
#include "workshop/valve_batch_record.h"

namespace {

const QString kFechado = QStringLiteral("Este Lote Já Está Fechado!\rImpossível Prosseguir!");
const QString kNovo = QStringLiteral("Lote de Válvula não Encontrado\rDeseja Iniciar como Novo Lote?");

class Valvulas : public testregistros::Registros {
 protected:
  workshop::valvula* f = nullptr;

  void SetUp() override {
    Registros::SetUp();
    // The responsible-persons form, as far as the hand-off reaches it.
    ui::forms().registerForm(QStringLiteral("respon"), [] {
      auto r = std::make_unique<ui::FormBase>(QStringLiteral("respon"));
      ui::FormBuilder b(*r);
      for (const char* n : {"T(0)", "T(1)"}) b.add<QLineEdit>(QString::fromLatin1(n));
      return r;
    });
    direitos("valvula", true, true);
  }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  workshop::valvula& abre() {
    if (ui::forms().loaded(QStringLiteral("valvula"))) ui::forms().unload(QStringLiteral("valvula"));
    f = static_cast<workshop::valvula*>(&h.open(QStringLiteral("valvula")));
    return *f;
  }
  void guarda(const char* lote, bool fechado = false, const char* marca = "KIDDE") {
    workshop::LoteValvula l;
    l.lote = QString::fromLatin1(lote);
    l.data = QDate(2024, 5, 2);
    l.marca = QString::fromLatin1(marca);
    l.fechado = fechado;
    ASSERT_EQ(workshop::gravalotevalvula(bnc5(), l, true), workshop::GravacaoLote::Incluido);
  }
  // Types a batch number and leaves the box, answering the question a
  // number not stored asks.
  void carrega(const char* lote, std::optional<int> resposta = std::nullopt) {
    f->t[0]->setText(QString::fromLatin1(lote));
    if (resposta) h.dialogs().expectQuestion(kNovo).answer(*resposta);
    f->t_LostFocus(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  QString coluna(const char* nome, const char* lote) {
    return db::toText(
        bnc5().scalar(QStringLiteral("SELECT [%1] FROM [NOVA HIDRO VALV] WHERE LOTE = ?").arg(QString::fromLatin1(nome)),
                      {QString::fromLatin1(lote)}));
  }
  int lotes() { return int(db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO VALV]")))); }
  QStringList listados() { return Registros::coluna(f->DBGrid1, 0); }
};

TEST_F(Valvulas, TheNextNumberFollowsTheHighestStoredOne) {
  const struct {
    std::vector<const char*> guardados;
    const char* proposto;
  } casos[] = {
      {{}, "000000001V"},
      {{"000000007V", "000000041V"}, "000000042V"},
      // Numbers typed with letters sort above the digits and are passed over.
      {{"000000041V", "ABC", "ZZZZZZZZZV", "00000004XV"}, "000000042V"},
      {{"ABC"}, "000000001V"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.proposto);
    bnc5().execute(QStringLiteral("DELETE FROM [NOVA HIDRO VALV]"));
    for (const char* l : c.guardados) guarda(l);
    abre();
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c.proposto));
    EXPECT_EQ(f->M[9]->text(), QStringLiteral("14"));
    f->t[0]->clear();
    h.dialogs().expectQuestion(kNovo).answer(ui::vbYes);
    f->CMD_Click(1);  // "&Novo Lote" proposes the same and asks to start it
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c.proposto));
  }
  const std::pair<const char*, const char*> formatos[] = {{"42", "000000042V"},
                                                          {"000000042V", "000000042V"},
                                                          {"123456789", "123456789V"},
                                                          {"1234567890", "1234567890"},
                                                          {"ABC", "ABC"},
                                                          {"4 2", "4 2"},
                                                          {"", ""}};
  for (const auto& [typed, lote] : formatos)
    EXPECT_EQ(workshop::formatalote(QString::fromLatin1(typed)), QString::fromLatin1(lote)) << typed;
}

TEST_F(Valvulas, TypingANumberLoadsTheBatchOrAsksToStartIt) {
  guarda("000000042V", true);
  abre();
  // Typed and left through the keyboard: padded and loaded.
  h.type(QStringLiteral("t(0)"), QStringLiteral("42"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("000000042V"));
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("KIDDE"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("02/05/2024"));
  EXPECT_EQ(f->M[9]->text(), QStringLiteral("14"));  // none stored
  EXPECT_TRUE(f->FECHADO->isChecked());
  EXPECT_EQ(f->FECHADO->text(), QStringLiteral("Lote Fechado"));

  // Not stored, No: only the batch box is emptied.
  carrega("43", ui::vbNo);
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("KIDDE"));
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("000000043V"));
  // Yes: a clear form with the number, open, and the default pressure.
  f->M[9]->setText(QStringLiteral("20"));
  carrega("43", ui::vbYes);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("000000043V"));
  EXPECT_EQ(f->t[14]->text(), QString());
  EXPECT_EQ(f->M[9]->text(), QStringLiteral("14"));
  EXPECT_FALSE(f->FECHADO->isChecked());
  EXPECT_EQ(f->FECHADO->text(), QStringLiteral("Lote Aberto"));
  // The question preselects Yes.
  EXPECT_FALSE(h.dialogs().shown().last().style & ui::vbDefaultButton2);
}

TEST_F(Valvulas, LeavingApprovedAfterReworkWorksOutTheTotals) {
  abre();
  f->t[2]->setText(QStringLiteral("100"));
  f->t[4]->setText(QStringLiteral("10"));
  f->t_LostFocus(4);
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("10"));
  f->t[6]->setText(QStringLiteral("5"));
  f->t[10]->setText(QStringLiteral("8"));
  EXPECT_EQ(f->t[12]->text(), QString());  // only leaving "Após Retrab." counts
  f->t_LostFocus(10);
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("7"));
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("93"));
  for (int i : {9, 12, 13}) EXPECT_FALSE(f->t[i]->isEnabled()) << i;

  // Each box read for its leading number; nothing refused.
  const struct {
    const char *quant, *com, *sem, *apos;
    double reprov, aprov;
  } casos[] = {
      {"100", "10", "5", "8", 7, 93},
      {"", "10", "", "", 10, -10},
      {"50 PÇS", "3X", "ABC", "1", 2, 48},
      {"10", "2", "1", "9", -6, 16},
  };
  for (const auto& c : casos) {
    const workshop::TotaisLote t = workshop::totaislote(QString::fromUtf8(c.quant), QString::fromLatin1(c.com),
                                                        QString::fromLatin1(c.sem), QString::fromLatin1(c.apos));
    EXPECT_EQ(t.quantretrab, QString::fromLatin1(c.com));
    EXPECT_EQ(t.totalreprov, c.reprov) << c.quant;
    EXPECT_EQ(t.totalaprov, c.aprov) << c.quant;
  }
}

TEST_F(Valvulas, ASavedBatchComesBackIntoTheSameBoxes) {
  abre();
  carrega("7", ui::vbYes);
  const std::pair<int, const char*> caixas[] = {{3, "95"}, {4, "10"}, {7, "2"},  {6, "5"},   {8, "4"},
                                                {9, "10"}, {10, "8"}, {12, "7"}, {13, "93"}, {14, "METALCAS"}};
  for (const auto& [i, v] : caixas) f->t[i]->setText(QString::fromLatin1(v));
  f->M[9]->setText(QStringLiteral("21"));
  f->t11->setPlainText(QStringLiteral("PARA O RELATORIO"));
  f->t5->setPlainText(QStringLiteral("PARA A PRODUCAO"));
  f->opt[1]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->ok_Click();  // no date and no batch quantity: today and 0
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("20/05/2024"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("0"));
  db::RecordSet rs = bnc5().query(QStringLiteral("SELECT * FROM [NOVA HIDRO VALV]"));
  ASSERT_EQ(rs.count(), 1);
  QStringList linha;
  for (int c = 0; c < 18; ++c) linha << rs.valueAt(0, c).toString();
  linha[1] = db::toDate(rs.valueAt(0, 1)).toString(Qt::ISODate);
  linha[13] = db::toFlag(rs.valueAt(0, 13)) ? QStringLiteral("true") : QStringLiteral("false");
  linha[16] = db::toFlag(rs.valueAt(0, 16)) ? QStringLiteral("true") : QStringLiteral("false");
  // The reason under "Com Retrab." lies in MOTIVO SEM, the other in MOTIVO COM.
  EXPECT_EQ(linha.join(u'|'), QStringLiteral("000000007V|2024-05-20|0|METALCAS|95|21|10|5|2|4|10|8|7|false|PARA O "
                                             "RELATORIO|PARA A PRODUCAO|false|93"));

  abre();
  f->opt[0]->setChecked(true);
  carrega("000000007V");
  for (const auto& [i, v] : caixas) EXPECT_EQ(f->t[i]->text(), QString::fromLatin1(v)) << i;
  EXPECT_EQ(f->M[9]->text(), QStringLiteral("21"));
  EXPECT_EQ(f->t11->toPlainText(), QStringLiteral("PARA O RELATORIO"));
  EXPECT_EQ(f->t5->toPlainText(), QStringLiteral("PARA A PRODUCAO"));
  EXPECT_FALSE(f->opt[0]->isChecked());
  EXPECT_EQ(f->FECHADO->text(), QStringLiteral("Lote Aberto"));

  // A stored batch saved with its date emptied keeps its date.
  f->t[1]->clear();
  f->t[14]->setText(QStringLiteral("OUTRA"));
  h.dialogs().expectMessage(QStringLiteral("O Campo de Data Está em Branco!"));
  f->ok_Click();
  EXPECT_EQ(coluna("MARCA/FABRI", "000000007V"), QStringLiteral("METALCAS"));
  // Enter in the empty date box says so too and keeps the focus there.
  f->t[1]->setFocus();
  h.settle();
  f->t[1]->clear();
  h.dialogs().expectMessage(QStringLiteral("O Campo de Data Está em Branco!"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Two stations start batches on the same proposed number: one row is
// stored, the other save is refused, and so is the save of a form that
// proposed the same number.
TEST_F(Valvulas, ANewBatchNeverOverwritesANumberTakenMeanwhile) {
  abre();
  ASSERT_EQ(f->t[0]->text(), QStringLiteral("000000001V"));
  carrega("000000001V", ui::vbYes);
  f->t[14]->setText(QStringLiteral("TERCEIRA"));

  std::atomic<int> incluidos{0}, ocupados{0};
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC5"), [&](const db::Connection& c, int n) {
    workshop::LoteValvula l;
    l.lote = workshop::proximolote(c);
    l.marca = QStringLiteral("ESTACAO%1").arg(n);
    const workshop::GravacaoLote g = workshop::gravalotevalvula(c, l, true);
    ++(g == workshop::GravacaoLote::Incluido ? incluidos : ocupados);
  }));
  // Each station proposed 000000001V, or the second saw the first's row.
  EXPECT_EQ(incluidos.load() + ocupados.load(), 2);
  EXPECT_GE(incluidos.load(), 1);
  const QString primeira = coluna("MARCA/FABRI", "000000001V");
  EXPECT_TRUE(primeira.startsWith(QStringLiteral("ESTACAO")));

  h.dialogs().expectMessage(
      QStringLiteral("O Lote 000000001V Já Foi Gravado em Outra Estação!\rUse Novo Lote Para Outro Número."));
  f->ok_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("MARCA/FABRI", "000000001V"), primeira);
  EXPECT_EQ(lotes(), incluidos.load());
}

// Closing a number another station is adding, its save held open on the
// server: the closing waits for the number's turn, then closes that batch.
TEST_F(Valvulas, ClosingANumberBeingAddedWaitsAndClosesThatBatch) {
  if (backend() != db::Backend::Postgres) return;
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  db::Database& d = *outra->database();
  {
    db::Transaction segura(d);
    workshop::LoteValvula l;
    l.lote = QStringLiteral("000000077V");
    l.marca = QStringLiteral("DA OUTRA");
    ASSERT_EQ(workshop::gravalotevalvula(outra->get(QStringLiteral("BNC5")), l, true), workshop::GravacaoLote::Incluido);
    testsupport::SegundaEstacao fecha([&] { workshop::fechalotevalvula(bnc5(), QStringLiteral("000000077V")); });
    EXPECT_TRUE(fecha.esperabloqueio(d));
    segura.commit();
  }
  EXPECT_EQ(lotes(), 1);
  EXPECT_EQ(coluna("MARCA/FABRI", "000000077V"), QStringLiteral("DA OUTRA"));
  EXPECT_TRUE(db::toFlag(bnc5().scalar(QStringLiteral("SELECT FECHADO FROM [NOVA HIDRO VALV] WHERE LOTE = '000000077V'"))));
}

TEST_F(Valvulas, SavingAndClosingNeedTheSaveRightAndDeletingTheDeleteRight) {
  guarda("000000042V");
  const struct {
    bool gravar, excluir;
    void (workshop::valvula::*acao)();
    const char* mensagem;
  } casos[] = {
      {false, true, &workshop::valvula::ok_Click, "Você Não Esta Autorizado a Gravar!"},
      {false, true, nullptr, "Você Não Esta Autorizado a Gravar!"},  // "&Fechar Lote"
      {true, false, &workshop::valvula::Command3D3_Click, "Você Não Esta Autorizado a Excluir!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    testsupport::concede(QStringLiteral("valvula"), testsupport::Concessao().gravar(c.gravar).excluir(c.excluir));
    abre();
    carrega("42");
    f->t[14]->setText(QStringLiteral("OUTRA"));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    if (c.acao)
      (f->*c.acao)();
    else
      f->CMD_Click(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(coluna("MARCA/FABRI", "000000042V"), QStringLiteral("KIDDE"));
    EXPECT_FALSE(db::toFlag(bnc5().scalar(QStringLiteral("SELECT FECHADO FROM [NOVA HIDRO VALV]"))));
  }
}

TEST_F(Valvulas, AClosedBatchIsListedApartAndRefusesEveryChange) {
  guarda("000000041V");
  guarda("000000042V");
  abre();
  EXPECT_EQ(listados(), QStringList());  // the grid starts empty

  // Closing needs a number.
  f->t[0]->clear();
  h.dialogs().expectMessage(QStringLiteral("LOTE SEM NUMERO!\rImpossível Prosseguir!"));
  f->CMD_Click(0);
  EXPECT_EQ(lotes(), 2);

  carrega("42");
  f->CMD_Click(0);  // no message, the box as it was
  EXPECT_FALSE(f->FECHADO->isChecked());
  f->visi[1]->click();
  EXPECT_EQ(listados(), QStringList{"000000042V"});
  f->visi[0]->click();
  EXPECT_EQ(listados(), QStringList{"000000041V"});

  // Loaded from the closed list: ticked, and every change refused.
  f->visi[1]->click();
  Registros::linha(f->DBGrid1, 0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Visualizar Este Lote de Válvula!")).answer(ui::vbYes);
  f->DBGrid1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("000000042V"));
  EXPECT_TRUE(f->FECHADO->isChecked());
  EXPECT_EQ(f->FECHADO->text(), QStringLiteral("Lote Fechado"));
  f->t[14]->setText(QStringLiteral("OUTRA"));
  for (auto acao : {&workshop::valvula::ok_Click, &workshop::valvula::Command3D3_Click, &workshop::valvula::Command3D1_Click,
                    &workshop::valvula::pec1_Click}) {
    h.dialogs().expectMessage(kFechado);
    (f->*acao)();
  }
  h.dialogs().expectMessage(kFechado);
  f->CMD_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("respon")), nullptr);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("trocapecas")), nullptr);
  EXPECT_EQ(coluna("MARCA/FABRI", "000000042V"), QStringLiteral("KIDDE"));
  EXPECT_EQ(lotes(), 2);

  // Unticked by hand and saved: open again.
  f->FECHADO->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->ok_Click();
  f->visi[0]->click();
  EXPECT_EQ(listados(), (QStringList{"000000041V", "000000042V"}));
  EXPECT_EQ(coluna("MARCA/FABRI", "000000042V"), QStringLiteral("OUTRA"));

  // A number not stored is closed into a row of its own.
  f->t[0]->setText(QStringLiteral("000000050V"));
  f->CMD_Click(0);
  EXPECT_TRUE(db::toFlag(bnc5().scalar(QStringLiteral("SELECT FECHADO FROM [NOVA HIDRO VALV] WHERE LOTE = '000000050V'"))));
}

// A batch the form loaded writes only what its user changed: closed
// meanwhile through the form's own "&Fechar Lote" (its box still showing
// it open), with another station's remark, it stays closed and keeps the
// remark, without a question; the same field changed at another station
// is asked about, and No shows the batch as stored. A batch deleted
// meanwhile is stored again only when asked.
TEST_F(Valvulas, ASaveWritesOnlyWhatItsUserChangedOfTheBatchItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto fechado = [&](const char* lote) {
    return db::toFlag(
        bnc5().scalar(QStringLiteral("SELECT FECHADO FROM [NOVA HIDRO VALV] WHERE LOTE = ?"), {QString::fromLatin1(lote)}));
  };
  guarda("000000042V");
  guarda("000000043V");
  abre();
  carrega("42");
  f->CMD_Click(0);
  ASSERT_TRUE(fechado("000000042V"));
  ASSERT_FALSE(f->FECHADO->isChecked());
  outraestacao("UPDATE [NOVA HIDRO VALV] SET OBS1 = 'DA OUTRA' WHERE LOTE = '000000042V'");
  f->t[14]->setText(QStringLiteral("METALCAS"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->ok_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(fechado("000000042V"));
  EXPECT_EQ(coluna("MARCA/FABRI", "000000042V"), QStringLiteral("METALCAS"));
  EXPECT_EQ(coluna("OBS1", "000000042V"), QStringLiteral("DA OUTRA"));

  outraestacao("UPDATE [NOVA HIDRO VALV] SET [MARCA/FABRI] = 'RESMAT' WHERE LOTE = '000000042V'");
  f->t[14]->setText(QStringLiteral("KIDDE"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: MARCA/FABRI."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->ok_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("MARCA/FABRI", "000000042V"), QStringLiteral("RESMAT"));
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("RESMAT"));
  EXPECT_EQ(f->t11->toPlainText(), QStringLiteral("DA OUTRA"));
  EXPECT_EQ(f->FECHADO->text(), QStringLiteral("Lote Fechado"));

  carrega("43");
  outraestacao("DELETE FROM [NOVA HIDRO VALV] WHERE LOTE = '000000043V'");
  f->t[14]->setText(QStringLiteral("METALCAS"));
  h.dialogs().expectQuestion(QStringLiteral("excluído por outra estação"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->ok_Click();
  EXPECT_EQ(lotes(), 1);
  h.dialogs().expectQuestion(QStringLiteral("excluído por outra estação"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->ok_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("MARCA/FABRI", "000000043V"), QStringLiteral("METALCAS"));
  EXPECT_FALSE(fechado("000000043V"));

  // A stored number typed over the one shown and saved without being
  // looked up: asked, and No leaves that batch as stored.
  f->t[0]->setText(QStringLiteral("000000042V"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->ok_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("MARCA/FABRI", "000000042V"), QStringLiteral("RESMAT"));
  EXPECT_TRUE(fechado("000000042V"));
}

TEST_F(Valvulas, DeletingAsksForAStoredBatchOnly) {
  guarda("000000042V");
  abre();
  f->t[0]->clear();
  h.dialogs().expectMessage(QStringLiteral("Sem Nº de Lote, Impossível Prosseguir!"));
  f->Command3D3_Click();
  f->t[0]->setText(QStringLiteral("000000043V"));
  f->Command3D3_Click();  // not stored: nothing asked
  carrega("42");
  h.dialogs().expectQuestion(QStringLiteral("Este Lote 000000042V Será Excluído?")).answer(ui::vbNo);
  f->Command3D3_Click();
  EXPECT_EQ(lotes(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Este Lote 000000042V Será Excluído?")).answer(ui::vbYes);
  f->Command3D3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(lotes(), 0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("000000042V"));
}

TEST_F(Valvulas, TheResponsiblePersonsAndThePartsGetTheBatchNumber) {
  guarda("000000042V");
  abre();
  carrega("42");
  f->Command3D1_Click();
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("000000042V"));
  ASSERT_NE(ui::forms().loaded(QStringLiteral("respon")), nullptr);
  // An unsaved number is handed to the responsible persons, not to the parts.
  f->t[0]->setText(QStringLiteral("000000043V"));
  f->Command3D1_Click();
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("000000043V"));
  h.dialogs().expectMessage(QStringLiteral("Lote Não esta Salvo!"));
  f->pec1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("trocapecas")), nullptr);
}

TEST_F(Valvulas, ThePrintsNameTheirTemplateAndTheBatch) {
  guarda("000000041V", true, "KIDDE");
  abre();
  carrega("42", ui::vbYes);
  f->t[2]->setText(QStringLiteral("100"));
  f->t[14]->setText(QStringLiteral("METALCAS"));
  f->t[4]->setText(QStringLiteral("10"));
  f->t_LostFocus(4);
  f->t[6]->setText(QStringLiteral("5"));
  f->t[10]->setText(QStringLiteral("8"));
  f->t_LostFocus(10);
  f->opt[1]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->ok_Click();

  common::ReportRequest& r = common::relatorio();
  r.formulaselecao = QStringLiteral("{VELHA.X} = 1");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->relvalvulas_Click();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("VALVULA"));
  EXPECT_EQ(r.formulaselecao, QString());
  r.nomerelatorio = r.nomerelatorio.toLower();
  const QString texto = impresso();
  for (const char* v : {"Relatório de Válvulas", "000000041V", "KIDDE", "Fechado", "000000042V", "METALCAS", "Ferro Velho",
                        "Aberto", "93", "02/05/2024", "20/05/2024"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(v))) << v << "\n" << texto.toStdString();
  EXPECT_LT(texto.indexOf(QStringLiteral("000000041V")), texto.indexOf(QStringLiteral("000000042V")));

  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->pecaslote_Click();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("pecasval"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{NOVA HIDRO VALV.LOTE} = '000000042V'"));
  // A quote typed into the batch box stays inside the formula's text.
  f->t[0]->setText(QStringLiteral("A' OR 'A'"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->pecaslote_Click();
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{NOVA HIDRO VALV.LOTE} = 'A'' OR ''A'''"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Valvulas, CtrlQClosesTheFormFromAnyTextBox) {
  for (const char* caixa : {"t(14)", "t(5)"}) {
    abre();
    f->t[0]->clear();  // no lookup on the way
    f->control(QString::fromLatin1(caixa))->setFocus();
    h.settle();
    h.pressKey(Qt::Key_Escape);  // Esc does nothing
    EXPECT_NE(ui::forms().loaded(QStringLiteral("valvula")), nullptr) << caixa;
    h.pressKey(Qt::Key_Q, Qt::ControlModifier);
    h.settle();
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("valvula")), nullptr) << caixa;
  }
}

}  // namespace
