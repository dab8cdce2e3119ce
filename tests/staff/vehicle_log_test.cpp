// The daily vehicle log: what a save refuses, how an entry opened in the
// morning is closed in the evening, which saves add a row, and the fuel
// sheet's period.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/host_services.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/masked_edit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/abastec.h"
#include "staff/fleet_record.h"
#include "staff/forms.h"
#include "staff/schema.h"
#include "staff/vehicle_log_record.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/test_database.h"

namespace {

// Works the abastec form and the functions behind it against the BNC5 tables, on a clock fixed at
// this date. The fixture stores the vehicles, names, regions and route before the form opens;
// tests then fill an entry with preenche, confirm it with salva and bring it back from the grid
// with carrega. Tests of the matching rules call gravaabastecimento directly or insert rows by
// SQL, to set up states the form would not produce. Days are compared with kHoje, so changing it
// means changing the dates typed as text too.
const QDate kHoje(2015, 3, 10);

class Abastecimentos : public testsupport::DbTest {
 protected:
  FormHarness h;
  staff::abastec* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      staff::declareSchema(s);
      security::declareSchema(s);
    });
    const db::Connection& c = bnc5();
    const staff::Permissao todos{true, true};
    // The form lists a vehicle as name and plate joined by a space, so these two appear as FIORINO
    // ABC1234 and KOMBI XYZ9876.
    staff::gravaveiculo(c, {.VEICULO = QStringLiteral("FIORINO"), .placa = QStringLiteral("ABC1234")}, true);
    staff::gravaveiculo(c, {.VEICULO = QStringLiteral("KOMBI"), .placa = QStringLiteral("XYZ9876")}, true);
    staff::gravanome(c, staff::Nomes::Motoristas, QStringLiteral("RUI"), todos);
    staff::gravanome(c, staff::Nomes::Ajudantes, QStringLiteral("LIA"), todos);
    staff::gravaregiao(c, {QStringLiteral("A"), QStringLiteral("CENTRO")}, todos);
    staff::gravaregiao(c, {QStringLiteral("B"), QStringLiteral("NORTE")}, todos);
    staff::gravarota(c, QStringLiteral("R1"), QStringLiteral("CENTRO E NORTE"), todos);
    // There is only one route, so no condition is needed. Linking it to regions A and B is what
    // later gives regioesrota its two entries.
    const qint64 nrota = bnc5().scalar(QStringLiteral("SELECT nrota FROM ROTAS")).toLongLong();
    for (const char* r : {"A", "B"})
      staff::ligaregiao(
          c, nrota, bnc5().scalar(QStringLiteral("SELECT ID FROM REGIOES WHERE regiao = ?"), {QString::fromLatin1(r)}).toLongLong(),
          todos);
    h.clock().setNow(QDateTime(kHoje, QTime(8, 0)));
    staff::registerForms(ui::forms());
    f = &static_cast<staff::abastec&>(h.open(QStringLiteral("abastec")));
    security::direitos().podegravar = true;
    security::direitos().podeimprimir = true;
  }

  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  qint64 linhas() { return bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM ABASTECIMENTO")).toLongLong(); }

  // Fills the entry: vehicle and route by their list text, the date, the
  // five numbers and the three texts.
  void preenche(const QString& veiculo, const QString& data, const QStringList& numeros, const QStringList& textos = {}) {
    // A text that is not in the list gives index -1, which selects nothing and raises no error. A
    // misspelt vehicle in a test therefore behaves like none chosen.
    f->c[0]->setCurrentIndex(f->c[0]->findText(veiculo));
    // Item 0 is the empty one, so 1 is the first stored name in each list.
    f->c[1]->setCurrentIndex(1);
    f->c[2]->setCurrentIndex(1);
    f->c[3]->setCurrentIndex(1);
    f->t[0]->setText(data);
    // The boxes are opening, closing, kilometres, litres and value, in that order. Numbers left
    // out become 0 and texts left out become empty, so nothing from an earlier entry remains.
    for (int i = 0; i < 5; ++i) f->m[i]->setText(i < numeros.size() ? numeros[i] : QStringLiteral("0"));
    for (int i = 0; i < 3; ++i) f->t[i + 1]->setText(i < textos.size() ? textos[i] : QString());
  }
  // Saves, answering Yes to the question; aviso is the message that follows.
  void salva(const char* pergunta = "Confirma o lançamento??", const char* aviso = nullptr) {
    // Dialogs are queued in the order they will appear, before the click that raises them. The
    // wording of the question matters: an entry with kilometres warns that it cannot be deleted
    // afterwards.
    h.dialogs().expectQuestion(QString::fromUtf8(pergunta)).answer(ui::vbYes);
    if (aviso) h.dialogs().expectMessage(QString::fromUtf8(aviso));
    f->Command1_Click();
  }
  void carrega(int linha) {
    // Rows count from 0 in the grid's present order, so the result depends on which entries the
    // grid is showing.
    f->Table1->setCurrentIndex(f->Table1->model()->index(linha, 0));
    f->Table1_DblClick();
  }
};

TEST_F(Abastecimentos, ASaveIsRefusedWithItsReasonAndChangesNothing) {
  // Each row spoils one thing in an otherwise valid entry, so the message points to that check
  // alone. 31/02/2015 is a well-formed date that does not exist, and an opening of 0,5 is refused
  // just like 0 and an empty box.
  const struct {
    bool direito;
    const char* veiculo;
    const char* data;
    const char* abre;
    const char* mensagem;
  } casos[] = {
      {false, "FIORINO ABC1234", "10/03/2015", "1000", "Você Não Tem Permissão Para Salvar"},
      {true, "FIORINO ABC1234", "", "1000", "Corrija a Data do Lançamento"},
      {true, "FIORINO ABC1234", "31/02/2015", "1000", "Corrija a Data do Lançamento"},
      {true, "", "10/03/2015", "1000", "Selecione um Veiculo por Favor"},
      {true, "FIORINO ABC1234", "10/03/2015", "0", "Entre Um valor para Abertura Por Favor"},
      {true, "FIORINO ABC1234", "10/03/2015", "", "Entre Um valor para Abertura Por Favor"},
      {true, "FIORINO ABC1234", "10/03/2015", "0,5", "Entre Um valor para Abertura Por Favor"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mensagem);
    // Set on every pass, since the first row withdraws the right and the others need it back.
    security::direitos().podegravar = k.direito;
    preenche(QString::fromLatin1(k.veiculo), QString::fromLatin1(k.data), {QString::fromLatin1(k.abre)});
    h.dialogs().expectMessage(QString::fromUtf8(k.mensagem));
    f->Command1_Click();
    EXPECT_EQ(linhas(), 0);
  }
  // Answering No saves nothing either.
  security::direitos().podegravar = true;
  // A valid entry, so the answer No is the only thing that stops it.
  preenche(QStringLiteral("FIORINO ABC1234"), QStringLiteral("10/03/2015"), {QStringLiteral("1000")});
  h.dialogs().expectQuestion(QStringLiteral("Confirma o lançamento??")).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_EQ(linhas(), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Abastecimentos, LeavingTheClosingComputesTheKilometresOrRefusesAClosingBelowTheOpening) {
  f->m[0]->setText(QStringLiteral("1000"));
  // 900 is below the opening of 1000: the message appears and the closing goes back to 0.
  f->m[1]->setText(QStringLiteral("900"));
  h.dialogs().expectMessage(QStringLiteral("Valor a Abertura é Maior que o Valor do Fechamento Impossivel Salvar!"));
  f->m_LostFocus(1);
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("0"));
  // Equal values are allowed and give 0 kilometres without a message.
  f->m[1]->setText(QStringLiteral("1000"));
  f->m_LostFocus(1);
  EXPECT_EQ(f->m[2]->text(), QStringLiteral("0"));
  // Decimals use a comma: 1120,5 less 1000 gives 120,5.
  f->m[1]->setText(QStringLiteral("1120,5"));
  f->m_LostFocus(1);
  EXPECT_EQ(f->m[2]->text(), QStringLiteral("120,5"));

  // A number box takes digits and one comma.
  f->m[3]->setText(QStringLiteral("12,5"));
  // With text selected, a typed comma could replace the one already there; with no selection, the
  // box keeps its comma and a second one must be refused.
  f->m[3]->deselect();
  for (const auto& [tecla, esperada] : {std::pair{int(','), 0}, std::pair{int('7'), int('7')}, std::pair{int('.'), 0}}) {
    int k = tecla;
    // The handler takes the key by reference and sets it to 0 to swallow it. The 7 passes
    // unchanged, while the second comma and the full stop are dropped.
    f->m_KeyPress(3, k);
    EXPECT_EQ(k, esperada);
  }
  f->m[3]->setText(QStringLiteral("12"));
  int virgula = ',';
  // With 12 in the box there is no comma yet, so the same key is now accepted.
  f->m_KeyPress(3, virgula);
  EXPECT_EQ(virgula, int(','));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Abastecimentos, AnEntryOpenedInTheMorningIsClosedInTheEveningWithEveryClosingField) {
  // Only the opening number is given, which makes this an open entry and brings the plain
  // question.
  preenche(QStringLiteral("FIORINO ABC1234"), QStringLiteral("10/03/2015"), {QStringLiteral("1000")},
           {QStringLiteral("POSTO 1"), QStringLiteral("111"), QStringLiteral("ANA")});
  salva();
  EXPECT_TRUE(f->CommandXPFree1->isEnabled());
  // The save empties the boxes, as the next checks show, but the entry's number is kept as the one
  // in hand.
  const qint32 numero = f->numerolancamento;
  ASSERT_GT(numero, 0);
  EXPECT_EQ(f->c[0]->currentIndex(), 0);
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));

  // Equal opening and closing: the kilometres stay 0 and the entry open.
  carrega(0);
  EXPECT_EQ(f->c[0]->currentText(), QStringLiteral("FIORINO ABC1234"));
  EXPECT_EQ(f->Labele->text(), QStringLiteral("CENTRO E NORTE"));
  EXPECT_EQ(f->regioesrota, (QStringList{"A", "B"}));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("POSTO 1"));
  f->m[1]->setText(QStringLiteral("1180"));
  // Leaving the closing box fills the kilometres with 1180 - 1000 = 180. Without this call they
  // would still be 0 when the entry is saved, and the save would not close it.
  f->m_LostFocus(1);
  f->m[3]->setText(QStringLiteral("30,5"));
  f->m[4]->setText(QStringLiteral("150,25"));
  // The three texts differ from those of the morning, so the checks below show that a closing
  // rewrites them as well.
  f->t[1]->setText(QStringLiteral("SHELL"));
  f->t[2]->setText(QStringLiteral("222"));
  f->t[3]->setText(QStringLiteral("RUI"));
  f->Check1->setChecked(true);
  salva("Confirma o lançamento?? Não será possivel Excluir!", "Pronto Alterado..");
  EXPECT_EQ(linhas(), 1);
  const std::optional<staff::Abastecimento> a = staff::leabastecimento(bnc5(), numero);
  // Stops here if the entry is not found, because the lines below read through the optional.
  ASSERT_TRUE(a);
  EXPECT_EQ(a->fecha, 1180);
  EXPECT_EQ(a->km, 180);
  EXPECT_EQ(a->litros, 30.5);
  // The typed 150,25 is compared as 15025 cents, which avoids rounding.
  EXPECT_EQ(a->valor, db::Money::fromCents(15025));
  EXPECT_EQ(a->POSTO, QStringLiteral("SHELL"));
  EXPECT_EQ(a->TELEFONE, QStringLiteral("222"));
  EXPECT_EQ(a->anotadopor, QStringLiteral("RUI"));
  // finalizado follows the box ticked above. encerrado does not need it: a later test finds it set
  // after a save with 180 kilometres and no tick.
  EXPECT_TRUE(a->finalizado);
  EXPECT_TRUE(a->encerrado);

  // Closed: it can no longer be loaded, but it stays the entry in hand.
  f->Command3_Click();
  // Command3_Click lets go of the entry in hand, so the number seen after the refused load must
  // come from that load.
  EXPECT_EQ(f->numerolancamento, 0);
  EXPECT_FALSE(f->CommandXPFree1->isEnabled());
  h.dialogs().expectMessage(QStringLiteral("Impossivel Alterar! Este abastecimento ja foi Encerrado"));
  carrega(0);
  EXPECT_EQ(f->numerolancamento, numero);
  EXPECT_FALSE(f->CommandXPFree1->isEnabled());
  // The number is taken over, but the boxes are not filled.
  EXPECT_EQ(f->c[0]->currentIndex(), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The day's closing saved a second time finds the entry it closed and
// writes over it: one entry, its fuel counted once. An opening typed again
// after the closing is a new entry and leaves the closed one alone.
TEST_F(Abastecimentos, AClosingSavedTwiceLeavesOneEntry) {
  staff::Abastecimento a;
  a.VEICULOS = QStringLiteral("FIORINO ABC1234");
  a.MOTORISTA = QStringLiteral("RUI");
  a.data = kHoje;
  a.abre = 1000;
  // Stores the opening and keeps its number. The variable a is reused for the closings without
  // being given that number, so the save has to find the entry by its contents.
  const qint32 numero = staff::gravaabastecimento(bnc5(), a, kHoje).numero;
  a.fecha = 1180;
  a.km = 180;
  a.litros = 15;
  a.valor = db::Money::fromCents(9000);
  // The first pass closes the open entry. The second finds it already closed with the same figures
  // and must still report a change to the same number, not a new entry.
  for (int vez = 0; vez < 2; ++vez) {
    const staff::LancamentoGravado g = staff::gravaabastecimento(bnc5(), a, kHoje);
    EXPECT_TRUE(g.alterado);
    EXPECT_EQ(g.numero, numero);
  }
  EXPECT_EQ(linhas(), 1);
  // A second row would have doubled the sums, to 30 litres and 18000 cents.
  EXPECT_EQ(bnc5().scalar(QStringLiteral("SELECT SUM(LITROS) FROM ABASTECIMENTO")).toDouble(), 15);
  EXPECT_EQ(db::toMoney(bnc5().scalar(QStringLiteral("SELECT SUM(VALOR) FROM ABASTECIMENTO"))), db::Money::fromCents(9000));

  staff::Abastecimento outra = a;
  // Putting closing, kilometres, litres and value back to zero turns the copy into an opening with
  // the same day, vehicle, driver and opening number.
  outra.fecha = outra.km = outra.litros = 0;
  outra.valor = db::Money();
  // alterado is false because a row was added; the count of 2 and the 15 litres of the first entry
  // confirm it.
  EXPECT_FALSE(staff::gravaabastecimento(bnc5(), outra, kHoje).alterado);
  EXPECT_EQ(linhas(), 2);
  EXPECT_EQ(staff::leabastecimento(bnc5(), numero)->litros, 15);
}

// Open entries an earlier version stored twice for one day, vehicle, crew
// and opening: the update marks the first, which the day's save then
// closes; the second stays as stored, and so does an entry of another
// opening, marked on its own, and a closed one.
TEST_F(Abastecimentos, TheUpdateMarksTheFirstOfTheStoredOpenEntriesOfADay) {
  // Inserts by SQL without naming aberta, to get rows the save function has not marked. The route
  // is an empty text and the helper is null; the save further down leaves both unset in its record
  // and must still match.
  const auto guardada = [&](double abre, double fecha, double km) {
    return bnc5()
        .scalar(QStringLiteral("INSERT INTO ABASTECIMENTO (VEICULOS, ROTA, MOTORISTA, AJUDANTE, [DATA DO ABASTECIMENTO], abre, "
                               "fecha, [KM RODADOS]) VALUES ('FIORINO ABC1234', '', 'RUI', NULL, ?, ?, ?, ?) "
                               "RETURNING NABASTECIMENTO"),
                {kHoje, abre, fecha, km})
        .toLongLong();
  };
  const qint64 primeira = guardada(1000, 0, 0);
  const qint64 segunda = guardada(1000, 0, 0);
  const qint64 outra = guardada(2000, 0, 0);
  // Same day, vehicle, driver and opening as the first two, but with 100 kilometres, so it counts
  // as closed and must stay unmarked.
  guardada(1000, 1100, 100);
  const auto marcadas = [&] {
    QList<qint64> l;
    db::RecordSet rs = bnc5().query(QStringLiteral("SELECT NABASTECIMENTO FROM ABASTECIMENTO WHERE aberta = 1 ORDER BY 1"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].toInt();
    return l;
  };
  // The second round checks that marking can be repeated: with the first entry already marked, the
  // duplicate must not be marked in its turn.
  for (int vez = 0; vez < 2; ++vez) {
    db::Transaction tx(database());
    staff::marcaabertas(database());
    tx.commit();
    EXPECT_EQ(marcadas(), (QList<qint64>{primeira, outra})) << vez;
  }
  staff::Abastecimento a;
  a.VEICULOS = QStringLiteral("FIORINO ABC1234");
  a.MOTORISTA = QStringLiteral("RUI");
  a.data = kHoje;
  a.abre = 1000;
  a.fecha = 1180;
  a.km = 180;
  const staff::LancamentoGravado g = staff::gravaabastecimento(bnc5(), a, kHoje);
  EXPECT_TRUE(g.alterado);
  // Of the two equal openings the save takes the marked one, which loses its mark on closing; only
  // the entry opened at 2000 remains marked.
  EXPECT_EQ(g.numero, primeira);
  EXPECT_EQ(marcadas(), QList<qint64>{outra});
  // The duplicate keeps 0 kilometres, and the unchanged total of 4 shows that the closing added no
  // row.
  EXPECT_EQ(staff::leabastecimento(bnc5(), qint32(segunda))->km, 0);
  EXPECT_EQ(linhas(), 4);
}

// A day closed by its kilometres alone (its closing odometer left 0) stays
// within the save's look-up all day: saved again without kilometres it is
// refused in the log's words and stays closed, and the database refuses
// its deletion.
TEST_F(Abastecimentos, AClosedDayIsNeverOpenedAgainNorDeleted) {
  // The numbers are opening 1000, closing 0, kilometres 180 and litres 15. The kilometres alone
  // bring the warning that the entry cannot be deleted.
  preenche(QStringLiteral("FIORINO ABC1234"), QStringLiteral("10/03/2015"),
           {QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("180"), QStringLiteral("15")});
  salva("Confirma o lançamento?? Não será possivel Excluir!");
  ASSERT_EQ(linhas(), 1);
  const qint32 numero = qint32(bnc5().scalar(QStringLiteral("SELECT NABASTECIMENTO FROM ABASTECIMENTO")).toInt());

  // The same entry without kilometres looks like a new opening, so the plain question comes first
  // and the refusal only after Yes.
  preenche(QStringLiteral("FIORINO ABC1234"), QStringLiteral("10/03/2015"), {QStringLiteral("1000")});
  salva("Confirma o lançamento??", "Impossivel Alterar! Este abastecimento ja foi Encerrado");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 1);
  const std::optional<staff::Abastecimento> a = staff::leabastecimento(bnc5(), numero);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->km, 180);
  EXPECT_EQ(a->litros, 15);
  EXPECT_TRUE(a->encerrado);

  // Sent as plain SQL, so the form's own checks play no part in the refusal.
  EXPECT_TRUE(testsupport::recusadafinal(bnc5(), QStringLiteral("DELETE FROM ABASTECIMENTO")));
  EXPECT_EQ(linhas(), 1);
}

TEST_F(Abastecimentos, EachOfTheFifteenHelpButtonsShowsTheHelpOfItsIndex) {
  QList<std::pair<int, QString>> ajudas, esperadas;
  common::servicos().mostraajuda = [&](int botao, const QString& tela) { ajudas.append({botao, tela}); };
  for (int i = 0; i < 15; ++i) {
    f->chelp[i]->click();
    esperadas.append({i, QString::fromUtf8("Lançar abastecimento")});
  }
  // Removed before the local lists it refers to go out of scope.
  common::servicos().mostraajuda = nullptr;
  // The loop clicks a fixed 15 buttons; this check catches one added later that the loop would
  // miss.
  EXPECT_EQ(f->chelp.count(), 15);
  EXPECT_EQ(ajudas, esperadas);
}

TEST_F(Abastecimentos, AnotherVehicleOrAnEarlierDayAddsARow) {
  preenche(QStringLiteral("FIORINO ABC1234"), QStringLiteral("10/03/2015"), {QStringLiteral("1000")});
  salva();
  // Each new entry differs from the first in one respect, here the vehicle and next the day, with
  // the opening kept at 1000. Either difference alone must be enough for a new row.
  preenche(QStringLiteral("KOMBI XYZ9876"), QStringLiteral("10/03/2015"), {QStringLiteral("1000")});
  salva();
  preenche(QStringLiteral("FIORINO ABC1234"), QStringLiteral("09/03/2015"), {QStringLiteral("1000")});
  salva();
  EXPECT_EQ(linhas(), 3);
  // The earlier day's row is not today's: the grid of the day shows two.
  EXPECT_EQ(f->Table1->model()->rowCount(), 2);
  // Option 1 lifts the limit to the current day, so the row of 09/03/2015 appears as well.
  f->Option3D1_Click(1);
  EXPECT_EQ(f->Table1->model()->rowCount(), 3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Abastecimentos, AStoredValueMissingFromItsListIsShownAndWrittenBackAsItWas) {
  staff::Abastecimento a;
  a.VEICULOS = QStringLiteral("GOL VENDIDO");
  a.MOTORISTA = QStringLiteral("RUI");
  a.data = kHoje;
  a.abre = 500;
  // Inserted by SQL so that the number can be chosen: 40000 is above 32767, the largest value of a
  // signed 16-bit integer.
  bnc5().execute(QStringLiteral("INSERT INTO ABASTECIMENTO (NABASTECIMENTO, VEICULOS, ROTA, MOTORISTA, AJUDANTE, "
                                "[DATA DO ABASTECIMENTO], abre, fecha, [KM RODADOS]) VALUES (40000, ?, '', ?, '', ?, ?, 0, 0)"),
                 {a.VEICULOS, a.MOTORISTA, a.data, a.abre});
  // The row was stored behind the form's back, so the day's grid is filled again before row 0 can
  // be loaded.
  f->Option3D1_Click(0);
  carrega(0);
  EXPECT_EQ(f->numerolancamento, 40000);  // past the 16-bit range
  EXPECT_EQ(f->c[0]->currentText(), QStringLiteral("GOL VENDIDO"));
  EXPECT_EQ(f->c[0]->count(), 4);  // the empty item, two vehicles and the stored one
  // 600 less 500 gives 100 kilometres, enough to close the entry. The save must write the vehicle
  // back although no register holds it.
  f->m[1]->setText(QStringLiteral("600"));
  f->m_LostFocus(1);
  salva("Confirma o lançamento?? Não será possivel Excluir!", "Pronto Alterado..");
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(staff::leabastecimento(bnc5(), 40000)->VEICULOS, QStringLiteral("GOL VENDIDO"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Abastecimentos, TheFuelSheetOfMarchSelectsItsDaysAndNamesThePeriod) {
  // Both ends are included, and month and day are padded to two digits.
  EXPECT_EQ(staff::formulaabastecimentos(QDate(2015, 3, 1), QDate(2015, 3, 31)),
            QStringLiteral("{ABASTECIMENTO.DATA DO ABASTECIMENTO} >= DATE(2015,03,01) AND "
                           "{ABASTECIMENTO.DATA DO ABASTECIMENTO} <= date(2015,03,31)"));
  EXPECT_EQ(staff::formulaperiodo(QStringLiteral("01/03/2015"), QStringLiteral("31/03/2015")),
            QString::fromUtf8("PERI ='Período Inicial.: 01/03/2015 até ..: 31/03/2015'"));
  // A typed quote cannot close the slot's text early.
  EXPECT_EQ(staff::formulaperiodo(QStringLiteral("0'1"), QString()),
            QString::fromUtf8("PERI ='Período Inicial.: 0''1 até ..: '"));

  // Printed: the days of March and their totals, not April's.
  for (const auto& [dia, km] : {std::pair{QDate(2015, 3, 1), 100.0}, std::pair{QDate(2015, 3, 31), 20.5},
                                std::pair{QDate(2015, 4, 1), 7.0}}) {
    staff::Abastecimento a;
    a.VEICULOS = QStringLiteral("FIORINO ABC1234");
    // 1 March and 1 April both give POSTO 1, so the missing April row is checked by its date and
    // not by this text.
    a.POSTO = QStringLiteral("POSTO %1").arg(dia.day());
    a.data = dia;
    a.abre = 1000;
    // Closing and kilometres are kept consistent, for example 1020.5 and 20.5 on 31 March.
    a.fecha = 1000 + km;
    a.km = km;
    staff::gravaabastecimento(bnc5(), a, kHoje);
  }
  const QString texto = testsupport::textoimpresso(
      QStringLiteral("RELKMLT"), staff::formulaabastecimentos(QDate(2015, 3, 1), QDate(2015, 3, 31)), {},
      {staff::formulaperiodo(QStringLiteral("01/03/2015"), QStringLiteral("31/03/2015"))});
  EXPECT_TRUE(texto.contains(QString::fromUtf8("Período Inicial.: 01/03/2015 até ..: 31/03/2015"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("31/03/2015")));
  EXPECT_TRUE(texto.contains(QStringLiteral("POSTO 31")));
  EXPECT_FALSE(texto.contains(QStringLiteral("01/04/2015")));
  // 100 + 20,5 is the total of the two March days; with April's 7 it would be 127,5.
  EXPECT_TRUE(texto.contains(QStringLiteral("120,5")));

  // The sheet above was printed without the form. Here its button is tried without the print
  // right, and only the refusal may appear.
  security::direitos().podeimprimir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
