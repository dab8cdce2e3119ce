// The liferaft checklist: its opening, the choice of a raft and of a
// checklist (a closed one reopened under the release password), a new
// checklist with the raft's equipment and its deletion, the equipment
// entry row, and the save of the checklist with its date stamps.

#include "marine/listaequip/listaequip.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include <atomic>
#include <barrier>

#include "common/shared.h"
#include "common/system_settings.h"
#include "core/schema_update.h"
#include "lista_fixture.h"
#include "fiscal/stock_writeoff_record.h"
#include "marine/checklist_record.h"
#include "marine/egpan/egpan.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine_fixture.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/stock_record.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/stock_lock_order.h"
#include "support/two_stations.h"

namespace {

using testmarine::kForm;
using testmarine::Lista;

// The clean-up goes by order 0 alone, whatever the ship: boreal's BA002 goes although aurora is
// opened. BA003 has a quantity written off, so it stays and is the 1 line counted. The raft chosen
// earlier is kept, while the order number goes back to 0.
TEST_F(Lista, OpeningDropsEquipmentWithoutChecklistAndShowsTheOrder) {
  lista(aurora, r1, 1);
  equipamento(aurora, r1, 1, QStringLiteral("EN001"));
  equipamento(aurora, r1, 0, QStringLiteral("EN001"));
  equipamento(boreal, rb, 0, QStringLiteral("BA002"));
  // A line of no checklist that a write-off took stock for stays, and the
  // opening goes on over it without an error.
  equipamento(boreal, rb, 0, QStringLiteral("BA003"));
  bnc5().execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET [QUANTIDADE BAIXADA] = 1 WHERE [CODIGO PRODUTO] = 'BA003'"));
  marine::estrada().numerobalsa = r2;
  abre();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE ordem = 0 AND [QUANTIDADE BAIXADA] IS NULL")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE ordem = 0")), 1);
  EXPECT_EQ(equipamentos(aurora, r1, 1), 1);
  EXPECT_EQ(f->Text1->text(), QStringLiteral("00123260001"));
  EXPECT_EQ(f->gr->title(), QStringLiteral("Referente á Ordem de Retirada/Entrega: 00123260001"));
  EXPECT_EQ(marine::estrada().numerobalsa, r2);
  EXPECT_EQ(marine::estrada().ordemlista, 0);
  EXPECT_EQ(marine::estrada().clientebalsa, QStringLiteral("00123"));
  EXPECT_EQ(f->conn->recordset().count(), 2);
  EXPECT_EQ(f->Data1->recordset().count(), 0);
  EXPECT_EQ(f->windowTitle(), kForm);
  // Entering the empty code box puts the level prefix in, so the user types the rest of the code.
  f->t_GotFocus(25);
  EXPECT_EQ(f->t[25]->text(), QStringLiteral("EN"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The rights live in one shared record. With the table of rights emptied, opening has to overwrite
// the five left at true, and the new checklist is then refused. A raft is chosen first, so that a
// missing raft cannot be what stops it.
TEST_F(Lista, OpeningLoadsTheChecklistFormsOwnRights) {
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM controlsenha"));
  marine::estrada().numeronavio = aurora;
  security::direitos() = {true, true, true, true, true};  // as the ship register left them
  f = static_cast<marine::listaequip*>(&h.open(QStringLiteral("listaequip")));
  EXPECT_FALSE(security::direitos().podegravar);
  escolhe(r1);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command2_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO]")), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Lista, EveryActivationLoadsTheFormsOwnRightsAgain) {
  abre();
  // Simulates coming back from another form that replaced the shared rights.
  security::direitos() = {};  // as another form left them
  f->Form_Activate();
  EXPECT_TRUE(security::direitos().podegravar);
  EXPECT_TRUE(security::direitos().podeimprimir);
}

TEST_F(Lista, AFailingOpeningStepIsTriedThreeTimesThenReported) {
  equipamento(aurora, r1, 0, QStringLiteral("EN001"));
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("EQUIPAMENTOS BALSA"),
                             {QStringLiteral("DELETE")});
  h.dialogs().expectMessage(QStringLiteral(" na linha 240"), ui::ScriptedDialogs::Contains);
  abre();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->Text1->text(), QStringLiteral("Numero OR"));  // the steps after the failed one did not run
}

// The newest is the highest order number: 2 wins over 1, and with it come invoice 0 and collective
// invoice 7 rather than the 3 of the first. The raft's serial also goes into estrada().
TEST_F(Lista, ChoosingARaftTakesItsNewestChecklistAndItsInvoices) {
  lista(aurora, r1, 1, QStringLiteral("[DATA ATENDIMENTO], [numero invoice], invoice2, fechado"),
        {QDateTime(QDate(2026, 1, 5), QTime()), 3, 0, false});
  lista(aurora, r1, 2, QStringLiteral("[DATA ATENDIMENTO], [numero invoice], invoice2"),
        {QDateTime(QDate(2026, 2, 5), QTime()), 0, 7});
  abre();
  escolhe(r1);
  EXPECT_EQ(marine::estrada().ordemlista, 2);
  EXPECT_EQ(marine::estrada().numeroinvoice, 0);
  EXPECT_EQ(marine::estrada().invoicecoletivo, 7);
  EXPECT_EQ(marine::estrada().numeroorcamento, QStringLiteral("SERIE-A1"));
  EXPECT_TRUE(f->Table3->isEnabled());
  escolhe(r2);  // no checklist yet
  EXPECT_EQ(marine::estrada().numerobalsa, r2);
  // A raft without a checklist gets 1, the number its first one would have. The collective invoice
  // of the raft before stays in estrada(), as there is no checklist to replace it from.
  EXPECT_EQ(marine::estrada().ordemlista, 1);
  EXPECT_EQ(marine::estrada().invoicecoletivo, 7);
}

// NULL acts differently by kind of box: a text box is emptied, the service date shows today, and a
// hull tick keeps its state. A stored false does untick.
TEST_F(Lista, OpeningAChecklistFillsThePanel) {
  lista(aurora, r1, 4, QStringLiteral("CILINDRO, [P CHEIO1], PINTURA, previo, CONDENADA, EGPANCP, cp, CLIENTE, [numero invoice]"),
        {QStringLiteral("CIL-9"), QVariant(), false, true, true, true, QVariant(), QStringLiteral("00123"), 0});
  abre();
  // Both boxes are ticked beforehand so that the two outcomes can be told apart: a stored false
  // clears the first, and an empty column leaves the second as it was.
  f->Check3D1[1]->setChecked(true);
  f->Check3D1[2]->setChecked(true);
  f->t[20]->setText(QStringLiteral("velho"));
  escolhe(r1, 0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("CIL-9"));
  EXPECT_TRUE(f->t[20]->text().isEmpty());
  EXPECT_EQ(f->t[11]->text(), ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));  // no service date: today
  EXPECT_FALSE(f->Check3D1[1]->isChecked());                                                // false unticks
  EXPECT_TRUE(f->Check3D1[2]->isChecked());                                                 // empty keeps the box
  EXPECT_TRUE(f->Option1[3]->isChecked());                                                  // "Prévio" wins over "Condenada"
  EXPECT_FALSE(f->Option1[4]->isChecked());
  EXPECT_TRUE(f->Check3D5->isChecked());
  EXPECT_FALSE(f->Check3->isChecked());
  EXPECT_EQ(marine::estrada().ordemlista, 4);
  EXPECT_EQ(acoes(kForm), QStringList{QStringLiteral("Consultou Lista da ordem : 4 navio %1, ").arg(aurora)});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The boxes that show a default for the checklist's NULLs (the service
// day as today, a hull tick kept from the list shown before) are no
// change of the user's: the save keeps another station's service day, and
// the tick another station cleared stays cleared, with no question.
TEST_F(Lista, DefaultsShownForNullsKeepAnotherStationsValues) {
  struct Caso {
    const char* nome;
    const char* escrita;  // another station's, after the load
    const char* coluna;
    // The value the other station stored, as text: an ISO date for the day, "0" for the tick. The
    // check below converts the column to the same form.
    QString fica;
  };
  const Caso casos[] = {
      {"service day", "UPDATE [LISTA DE VERIFICAÇÃO] SET [DATA ATENDIMENTO] = ?", "DATA ATENDIMENTO", "2026-12-20"},
      {"hull tick", "UPDATE [LISTA DE VERIFICAÇÃO] SET PINTURA = FALSE", "PINTURA", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO]"));
    lista(aurora, r1, 4, QStringLiteral("CLIENTE, previo"), {QStringLiteral("00123"), true});
    abre();
    // Ticked before the choice of the checklist. Its PINTURA is NULL, so the tick stays on screen
    // though nothing of the kind is stored.
    f->Check3D1[1]->setChecked(true);  // from the list shown before
    escolhe(r1, 0);
    ASSERT_EQ(f->t[11]->text(), ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_TRUE(f->Check3D1[1]->isChecked());
    // Written between the load and the save, so the panel knows nothing of it. The save has to
    // compare the boxes with what it showed at the load, not with the NULL it read, or today's
    // date and the old tick would count as changes.
    testregistros::comooutraestacao([&] {
      if (QLatin1String(c.coluna) == QLatin1String("PINTURA"))
        bnc5().execute(QString::fromUtf8(c.escrita));
      else
        bnc5().execute(QString::fromUtf8(c.escrita), {QDateTime(QDate(2026, 12, 20), QTime(0, 0))});
    });
    // A real change, so that the save has something to write. Finding CIL-7 afterwards shows that
    // the save did run while leaving the other station's value alone.
    f->t[0]->setText(QStringLiteral("CIL-7"));
    h.dialogs().expectMessage(QStringLiteral("Pronto!"));
    f->Command4_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const db::RecordSet r = bnc5().query(
        QStringLiteral("SELECT [%1], CILINDRO FROM [LISTA DE VERIFICAÇÃO] WHERE ORDEM = 4").arg(QString::fromLatin1(c.coluna)));
    const QVariant v = r.valueAt(0, 0);
    EXPECT_EQ(QLatin1String(c.coluna) == QLatin1String("PINTURA") ? QString::number(int(db::toFlag(v)))
                                                                  : db::toDate(v).toString(Qt::ISODate),
              c.fica);
    EXPECT_FALSE(db::isNull(v));
    EXPECT_EQ(db::toText(r.valueAt(0, 1)), QStringLiteral("CIL-7"));
    f->closeForm();
  }
}

// Three outcomes: No shows no equipment, a wrong password shows the line but leaves the list
// closed and the grid disabled, and the right password clears the flag on the checklist and on its
// equipment.
TEST_F(Lista, AClosedChecklistReopensOnlyUnderTheReleasePassword) {
  // The password is kept as a hash, so the text typed in the dialog has to be hashed before the
  // comparison.
  common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
  struct Caso {
    const char* resposta;  // to "Esta Lista Esta Fechada Deseja Abri-la??"
    const char* senha;     // nullptr: no password asked
    bool aberta;
    int linhas;  // equipment shown
  };
  for (const Caso& c : {Caso{"no", nullptr, false, 0}, Caso{"yes", "errada", false, 1}, Caso{"yes", "segredo", true, 1}}) {
    SCOPED_TRACE(c.senha ? c.senha : "no");
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO]"));
    bnc5().execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS BALSA]"));
    lista(aurora, r1, 2, QStringLiteral("fechado"), {true});
    bnc5().execute(
        QStringLiteral(
            "INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], fechado) VALUES (?, ?, 2, 'EN001', TRUE)"),
        {aurora, r1});
    abre();
    h.dialogs()
        .expectQuestion(QStringLiteral("Esta Lista Esta Fechada Deseja Abri-la??"))
        .answer(std::string(c.resposta) == "yes" ? ui::vbYes : ui::vbNo);
    if (c.senha) {
      const QString senha = QString::fromLatin1(c.senha);
      // The text is captured by value, as the callback runs later, when the modal form opens
      // inside escolhe().
      h.dialogs().expectModal(QStringLiteral("liberaalt")).then([senha](ui::FormBase& d) {
        static_cast<security::liberaalt&>(d).Text1->setText(senha);
      });
      if (!c.aberta) h.dialogs().expectMessage(QStringLiteral("Cancelado!!"));
    }
    escolhe(r1, 0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->Encerra->isChecked(), !c.aberta);
    EXPECT_EQ(f->Table3->isEnabled(), c.aberta);
    EXPECT_EQ(f->Data1->recordset().count(), c.linhas);
    EXPECT_EQ(db::toFlag(coluna(QStringLiteral("fechado"), 2)), !c.aberta);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE fechado = TRUE")), c.aberta ? 0 : 1);
  }
  EXPECT_TRUE(acoes(kForm).contains(QStringLiteral("Abriu Lista : 2 navio %1, ").arg(aurora)));
}

// The next number is the highest of this raft plus one: 1, 2 and 5 give 6, not the free 3, and a
// raft without checklists starts at 1. The 9 of the other raft does not count.
TEST_F(Lista, ANewChecklistTakesTheNextNumberAndTheRaftEquipment) {
  struct Caso {
    std::vector<int> existentes;
    int nova;
  };
  for (const Caso& c : {Caso{{1, 2, 5}, 6}, Caso{{}, 1}}) {
    SCOPED_TRACE(c.nova);
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO]"));
    bnc5().execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS BALSA]"));
    for (int o : c.existentes) lista(aurora, r1, o);
    lista(aurora, r2, 9);  // another raft's numbers count for nothing
    abre();
    escolhe(r1);
    f->Command2_Click();
    EXPECT_EQ(marine::estrada().ordemlista, c.nova);
    EXPECT_EQ(coluna(QStringLiteral("ordem retirada"), c.nova).toString(), QStringLiteral("00123260001"));
    db::RecordSet& rs = f->Data1->recordset();
    ASSERT_EQ(rs.count(), 2);  // the materials of the raft levels, in code order
    rs.moveFirst();
    EXPECT_EQ(rs.value(QStringLiteral("CODIGO PRODUTO")).toString(), QStringLiteral("BA002"));
    // The price is copied from the material into the line, while the total starts at 0 and the
    // line as not written off.
    EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("unitario"))), 30);
    rs.moveNext();
    EXPECT_EQ(rs.value(QStringLiteral("EQUIPAMENTO DA BALSA")).toString(), QStringLiteral("FOGUETE"));
    EXPECT_EQ(rs.value(QStringLiteral("DESCRICAO INGLES")).toString(), QStringLiteral("FOGUETE EN"));
    EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("unitario"))), 12.5);
    EXPECT_EQ(db::toDouble(rs.value(QStringLiteral("TOTAL"))), 0);
    EXPECT_FALSE(db::toFlag(rs.value(QStringLiteral("baixado"))));
    // The list stands on its last record, which is the new checklist.
    EXPECT_EQ(f->Data2->recordset().position(), f->Data2->recordset().count() - 1);
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The tick is cleared even though the checklist is refused: the panel is emptied before the raft
// is checked.
TEST_F(Lista, ANewChecklistWithoutARaftWritesNothing) {
  abre();
  f->Check3D1[0]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Escolha uma Balsa Click duas vezes Na grade Acima"));
  f->Command2_Click();
  EXPECT_FALSE(f->Check3D1[0]->isChecked());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO]")), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The question is about the identification of cylinders and valves. With Yes those boxes are
// copied into the new row; the charge in box 1 is not, although its text stays on screen.
TEST_F(Lista, ANewChecklistCarriesTheCylindersOnlyWhenAsked) {
  // A header of this ship and of number 1, the number the new checklist will get. With Yes the
  // checklist and estrada() take it; with No both hold 0.
  bnc5().execute(QStringLiteral("INSERT INTO [TOPO INVOICE] (NAVIO, ORDEM) VALUES (?, 1)"), {aurora});
  const int invoice = conta(QStringLiteral("SELECT MAX(ID) FROM [TOPO INVOICE]"));
  for (const bool mesmos : {false, true}) {
    SCOPED_TRACE(mesmos);
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO]"));
    abre();
    escolhe(r1);
    // Each box gets a text with its own index, so a column filled from the wrong box shows at
    // once: CILINDRO1 must hold V17 and N VALVULA must hold V4.
    for (int i = 0; i <= 21; ++i) f->t[i]->setText(QStringLiteral("V%1").arg(i));
    h.dialogs().expectQuestion(QStringLiteral("Nova lista Com os mesmos cilindros")).answer(mesmos ? ui::vbYes : ui::vbNo);
    f->Command2_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->Text1->text(), QStringLiteral("00123260001"));
    EXPECT_EQ(f->t[1]->text(), mesmos ? QStringLiteral("V1") : QString());  // the other boxes keep their text
    EXPECT_TRUE(f->t[11]->text().isEmpty());
    for (const auto& [indice, nome] : std::initializer_list<std::pair<int, const char*>>{{0, "CILINDRO"},
                                                                                         {4, "N VALVULA"},
                                                                                         {5, "FABRICANTE"},
                                                                                         {17, "CILINDRO1"},
                                                                                         {13, "N VALVULA1"},
                                                                                         {19, "FABRICANTE1"},
                                                                                         {8, "VALVULA HIDROSTATICA"},
                                                                                         {9, "N SERIE"},
                                                                                         {10, "FABRICANTE V"}})
      EXPECT_EQ(coluna(QString::fromLatin1(nome), 1).toString(), mesmos ? QStringLiteral("V%1").arg(indice) : QString()) << nome;
    // The CO2 charge is no part of the cylinders' identification, so it is NULL in both cases.
    EXPECT_TRUE(coluna(QStringLiteral("CARGA CO2"), 1).isNull());
    EXPECT_EQ(db::toInteger(coluna(QStringLiteral("numero invoice"), 1)), mesmos ? invoice : 0);
    EXPECT_EQ(marine::estrada().numeroinvoice, mesmos ? invoice : 0);
  }
}

// Three checklists share the number 3, two on rafts of one ship and one on another ship. Deleting
// must go by ship, raft and number together, or it would take the others and their equipment too.
TEST_F(Lista, DeletingRemovesOneChecklistWithItsEquipment) {
  for (int b : {r1, r2}) {
    lista(aurora, b, 3);
    equipamento(aurora, b, 3, QStringLiteral("EN001"));
  }
  lista(boreal, rb, 3);
  abre();
  escolhe(r1);
  // With No nothing is deleted and all three checklists are still counted.
  h.dialogs().expectQuestion(QStringLiteral("Por Favor\rConfirme!")).answer(ui::vbNo);
  f->Command3_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO]")), 3);
  h.dialogs().expectQuestion(QStringLiteral("Por Favor\rConfirme!")).answer(ui::vbYes);
  f->Command3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE BALSA = ?"), {r1}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO]")), 2);
  EXPECT_EQ(equipamentos(aurora, r1, 3), 0);
  EXPECT_EQ(equipamentos(aurora, r2, 3), 1);
  EXPECT_EQ(acoes(kForm), QStringList{QStringLiteral("Excluiu lista de verificação da ordem : 3 navio %1, ").arg(aurora)});
  EXPECT_EQ(f->Text1->text(), QStringLiteral("00123260001"));
}

// One row of boxes both adds and changes a line: leaving the code box looks the material up, and
// storing writes the line of that checklist and code. The second store has to update the first
// line, so its ID must stay the same.
TEST_F(Lista, TheEntryRowLooksUpAndStoresOneLinePerMaterial) {
  lista(aurora, r1, 1, QStringLiteral("[DATA ATENDIMENTO]"), {QDateTime(QDate(2026, 3, 2), QTime())});
  abre();
  escolhe(r1, 0);
  f->t[11]->setText(QStringLiteral("02/03/2026"));
  f->t[25]->setText(QStringLiteral("EN001"));
  f->t_LostFocus(25);
  EXPECT_EQ(f->t[26]->text(), QStringLiteral("FOGUETE"));
  EXPECT_EQ(f->t[30]->text(), QStringLiteral("PC"));
  f->m[27]->setText(QStringLiteral("2"));
  f->m[28]->setText(QStringLiteral("1,5"));
  // The total is stored as typed: 9, not the 1.5 replaced plus the 3 completed later. A grid edit
  // of those quantities computes it instead.
  f->m[24]->setText(QStringLiteral("9"));
  f->t[22]->setText(QStringLiteral("05/27"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->t[25]->text(), QStringLiteral("EN"));  // focused again, empty
  EXPECT_EQ(f->m[27]->text(), QStringLiteral("0"));
  EXPECT_TRUE(f->t[22]->text().isEmpty());
  ASSERT_EQ(f->Data1->recordset().count(), 1);
  const int id = conta(QStringLiteral("SELECT ID FROM [EQUIPAMENTOS BALSA]"));
  // Set before the line is looked up again. The save marks the line as not written off, which
  // differs from the true it read, so it is written. A write-off made after the look-up is no such
  // difference and stays.
  bnc5().execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET baixado = TRUE"));

  f->t[25]->setText(QStringLiteral("EN001"));  // listed already: its quantities come back
  f->t_LostFocus(25);
  EXPECT_EQ(f->m[27]->text(), QStringLiteral("2"));
  EXPECT_EQ(f->m[28]->text(), QStringLiteral("1,5"));
  EXPECT_EQ(f->t[22]->text(), QStringLiteral("05/27"));
  f->m[29]->setText(QStringLiteral("3"));
  f->CommandXPFree1_Click();
  db::RecordSet rs = bnc5().query(QStringLiteral("SELECT * FROM [EQUIPAMENTOS BALSA]"));
  ASSERT_EQ(rs.count(), 1);
  // The same ID shows that the line was updated, not deleted and inserted again.
  EXPECT_EQ(rs.value(QStringLiteral("ID")).toInt(), id);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("SUBSTITUIDO"))), 1.5);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("COMPLETADO"))), 3);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("TOTAL"))), 9);  // as typed
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("unitario"))), 12.5);
  EXPECT_FALSE(db::toFlag(rs.value(QStringLiteral("baixado"))));
  EXPECT_EQ(db::toDate(rs.value(QStringLiteral("DATA LANCAMENTO"))), QDate(2026, 3, 2));

  // An unknown code resets the quantities, so that the 4 typed for it cannot end up on another
  // material. The unit box keeps its PC.
  f->t[25]->setText(QStringLiteral("ZZ999"));  // neither a material nor a line
  f->m[27]->setText(QStringLiteral("4"));
  f->t_LostFocus(25);
  EXPECT_EQ(f->m[27]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->t[30]->text(), QStringLiteral("PC"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Lista, EquipmentIsNeverStoredWithoutAChecklist) {
  abre();
  escolhe(r2);
  // Choosing r2 has set this to 1, the number of a first checklist, although no checklist is
  // stored. It goes back to 0 to reach the refusal.
  marine::estrada().ordemlista = 0;
  f->t[25]->setText(QStringLiteral("EN001"));
  h.dialogs().expectMessage(QStringLiteral("Selecione uma Ordem de Serviço Por Favor"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA]")), 0);
}

// Two letters are taken as a level and list its materials, here one for EN and one for XT. The
// configured code 99 lists all 3. One letter or a full code goes to the look-up without the
// picker.
TEST_F(Lista, TheCodeBoxOpensThePickerForALevelOrTheAccessCode) {
  common::configuracoes().configuracao[29] = QStringLiteral("99");
  abre();
  struct Caso {
    const char* codigo;
    int materiais;  // -1: looked up, no picker
  };
  for (const Caso& c : {Caso{"EN", 1}, Caso{"XT", 1}, Caso{"99", 3}, Caso{"E", -1}, Caso{"EN001", -1}}) {
    SCOPED_TRACE(c.codigo);
    // Hidden before each case, as a picker left open by the case before would make the check pass.
    f->panserv->hide();
    f->t[25]->setText(QString::fromLatin1(c.codigo));
    f->t_LostFocus(25);
    EXPECT_EQ(f->panserv->isVisibleTo(f), c.materiais >= 0);
    if (c.materiais >= 0) {
      EXPECT_EQ(f->Data4->recordset().count(), c.materiais);
    }
  }
  f->t[25]->setText(QStringLiteral("XT"));
  f->t_LostFocus(25);
  f->Table1->setRow(0);
  // The choice puts the full code in the box and closes the picker.
  f->Table1_DblClick();
  EXPECT_EQ(f->t[25]->text(), QStringLiteral("XT003"));
  EXPECT_FALSE(f->panserv->isVisibleTo(f));
}

// A line goes when found, replaced and completed are all 0. NULL is not 0: the line without
// quantities stays, so 3 of the 4 lines are left.
TEST_F(Lista, RemovingLinesWithoutMovementKeepsTheOthers) {
  lista(aurora, r1, 1);
  equipamento(aurora, r1, 1, QStringLiteral("A0001"));                                      // all 0: goes
  equipamento(aurora, r1, 1, QStringLiteral("A0002"), 0, 0, 1);                             // completed: stays
  equipamento(aurora, r1, 1, QStringLiteral("A0003"), 1);                                   // found: stays
  equipamento(aurora, r1, 1, QStringLiteral("A0004"), QVariant(), QVariant(), QVariant());  // no quantities: stays
  equipamento(aurora, r2, 1, QStringLiteral("A0001"));                                      // another raft: stays
  abre();
  // Opening alone leaves the order number at 0, and the button then does nothing.
  f->CommandXPFree2_Click();  // no checklist in hand: nothing
  EXPECT_EQ(equipamentos(aurora, r1, 1), 4);
  escolhe(r1, 0);
  f->CommandXPFree2_Click();
  EXPECT_EQ(equipamentos(aurora, r1, 1), 3);
  EXPECT_EQ(equipamentos(aurora, r2, 1), 1);
  EXPECT_EQ(f->Data1->recordset().count(), 3);
}

// SetUp ends in a state that can be saved: ship, raft and order 1 in hand, a valid service date
// and one type selected. Each test then changes just what it is about.
class Salvar : public Lista {
 public:
  void SetUp() override {
    Lista::SetUp();
    lista(aurora, r1, 1, QStringLiteral("CLIENTE"), {QStringLiteral("00123")});
    abre();
    escolhe(r1, 0);
    f->t[11]->setText(QStringLiteral("10/03/2026"));
    f->Option1[2]->setChecked(true);
  }
  QStringList mensagens() {
    QStringList m;
    for (const auto& d : h.dialogs().shown()) m << d.text;
    return m;
  }
};

// Each case spoils one condition and restores the state afterwards. The text in box 1 is the
// witness: had anything been written, CARGA CO2 would no longer be NULL.
TEST_F(Salvar, RefusesWhatIsMissingAndWritesNothing) {
  struct Caso {
    const char* mensagem;
    std::function<void(Salvar&)> prepara;
  };
  const Caso casos[] = {
      {"Escolha um Navio por favor", [](Salvar&) { marine::estrada().numeronavio = 0; }},
      {"Escolha uma Balsa por favor",
       [](Salvar& s) {
         // No ship has number 0, so the raft list is empty while estrada() still names a raft. The
         // save goes by the list.
         s.f->conn->setRecordSource(QStringLiteral("SELECT * FROM [BALSAS DE CLIENTES] WHERE [numero navio] = 0"));
         s.f->conn->refresh();
       }},
      {"Selecione uma Ordem de Serviço Por Favor", [](Salvar&) { marine::estrada().ordemlista = 0; }},
      {"Selecione o Tipo Por Favor",
       [](Salvar& s) {
         // An auto-exclusive radio button that is checked cannot be unchecked by code, so the
         // exclusivity is lifted for a moment to leave no type selected.
         s.f->Option1[2]->setAutoExclusive(false);
         s.f->Option1[2]->setChecked(false);
         s.f->Option1[2]->setAutoExclusive(true);
       }},
      {"Entre a Data Por Favor", [](Salvar& s) { s.f->t[11]->setText(QStringLiteral("31/02/2026")); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // Kept because the cases set these shared numbers to 0, and the next case needs them again.
    const int navio = marine::estrada().numeronavio, ordem = marine::estrada().ordemlista;
    c.prepara(*this);
    f->t[1]->setText(QStringLiteral("CO2"));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->Command4_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(coluna(QStringLiteral("CARGA CO2"), 1).isNull());
    marine::estrada().numeronavio = navio;
    marine::estrada().ordemlista = ordem;
    // Activation reads the raft list again, which the second case had emptied. The type and the
    // date are then set once more.
    f->Form_Activate();
    f->Option1[2]->setChecked(true);
    f->t[11]->setText(QStringLiteral("10/03/2026"));
  }
}

// One save does three things: it writes the panel, copies name, address, telephone and city of
// client 00123 into the checklist, and stamps the service date on this checklist's equipment and
// service rows.
TEST_F(Salvar, WritesTheChecklistTheClientCopyAndTheStamps) {
  equipamento(aurora, r1, 1, QStringLiteral("EN001"));
  equipamento(aurora, r2, 1, QStringLiteral("EN001"));
  bnc5().execute(QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA, SERVICO) VALUES (1, ?, ?, 'S1')"), {aurora, r1});
  // Stored directly and then loaded by choosing the raft again, so that the save starts from a
  // panel showing this next inspection.
  bnc5().execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET PROXIMA = ?"), {QDate(2027, 1, 1)});
  escolhe(r1, 0);  // shown with its next inspection
  f->t[11]->setText(QStringLiteral("10/03/2026"));
  f->Option1[2]->setChecked(true);
  // Text in the pressure boxes. The next two lines replace two of them: "xyz" becomes 0, "12,5"
  // stays with its comma, and "-3" also becomes 0.
  for (int i : {6, 7, 20, 18}) f->t[i]->setText(QStringLiteral("xyz"));
  f->t[7]->setText(QStringLiteral("12,5"));
  f->t[20]->setText(QStringLiteral("-3"));
  f->t[0]->setText(QStringLiteral("CIL-1"));
  f->t[17]->setText(QStringLiteral("CIL-2"));
  // No date, so the save leaves the stored next inspection of 1 January 2027 as it is instead of
  // emptying it.
  f->t[21]->setText(QStringLiteral("nada"));
  f->Check3D1[3]->setChecked(true);
  f->Check2->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->Command4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("12,5"));
  EXPECT_EQ(f->t[20]->text(), QStringLiteral("0"));
  EXPECT_EQ(coluna(QStringLiteral("P VAZIO"), 1).toString(), QStringLiteral("12,5"));
  EXPECT_EQ(coluna(QStringLiteral("P CHEIO1"), 1).toString(), QStringLiteral("0"));
  EXPECT_EQ(coluna(QStringLiteral("CILINDRO1"), 1).toString(), QStringLiteral("CIL-2"));
  EXPECT_EQ(coluna(QStringLiteral("ordem retirada"), 1).toString(), QStringLiteral("00123260001"));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("DATA ATENDIMENTO"), 1)), QDate(2026, 3, 10));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("PROXIMA"), 1)), QDate(2027, 1, 1));  // no date typed: kept
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("LIMPEZA"), 1)));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("efetivado"), 1)));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("pan"), 1)));
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("fechado"), 1)));
  EXPECT_EQ(coluna(QStringLiteral("NOME CLIENTE"), 1).toString(), QStringLiteral("ARMADORA"));
  EXPECT_EQ(coluna(QStringLiteral("ENDERECO"), 1).toString(), QStringLiteral("RUA DO CAIS 1"));
  EXPECT_EQ(coluna(QStringLiteral("TELEFONE"), 1).toString(), QStringLiteral("3222-1000"));
  EXPECT_EQ(coluna(QStringLiteral("CIDADE"), 1).toString(), QStringLiteral("SANTOS"));
  EXPECT_EQ(db::toDate(valor(QStringLiteral("SELECT [DATA LANCAMENTO] FROM [EQUIPAMENTOS BALSA] WHERE BALSA = ?"), {r1})),
            QDate(2026, 3, 10));
  // The raft is part of the stamp's condition: r2's line has the same ship and order and must stay
  // unstamped.
  EXPECT_TRUE(valor(QStringLiteral("SELECT [DATA LANCAMENTO] FROM [EQUIPAMENTOS BALSA] WHERE BALSA = ?"), {r2}).isNull());
  EXPECT_EQ(db::toDate(valor(QStringLiteral("SELECT [DATA LANCAMENTO] FROM VERSO"))), QDate(2026, 3, 10));
  EXPECT_EQ(f->Data2->recordset().count(), 1);
  EXPECT_TRUE(acoes(kForm).filter(QStringLiteral("Cadastrou")).isEmpty());  // the row was there already

  // A valid date does replace the one kept before.
  f->t[21]->setText(QStringLiteral("10/03/2027"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->Command4_Click();
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("PROXIMA"), 1)), QDate(2027, 3, 10));
}

// A checklist the panel loaded writes only what its user changed: the
// EG/PAN/CP sheet's mark, written on this station while the panel still
// shows it unticked, stays without a question, as does another station's
// change to another field; the same field changed meanwhile by another
// station is asked about, and No shows the checklist as stored.
TEST_F(Salvar, ASaveWritesOnlyWhatItsUserChangedOfTheChecklistItLoaded) {
  // Runs the statement as another station would, while the panel here goes on showing what it
  // loaded.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  security::usuario().podetesteegpan = true;
  // The sheet is filled in and saved inside its modal form, so pan_Click returns with the mark
  // already stored by this same station.
  h.dialogs().expectModal(QStringLiteral("egpan")).then([](ui::FormBase& d) {
    auto& folha = static_cast<marine::egpan&>(d);
    folha.OP[0]->setChecked(true);  // the filling test executed
    folha.Command1_Click();
  });
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->pan_Click();
  ASSERT_TRUE(db::toFlag(coluna(QStringLiteral("EGPANCP"), 1)));
  // The stored mark and the box now disagree. A save that wrote the whole panel would set the mark
  // back to false.
  ASSERT_FALSE(f->Check3D5->isChecked());

  outraestacao("UPDATE [LISTA DE VERIFICAÇÃO] SET [CARGA N2] = 'N2-OUTRA'");
  f->t[1]->setText(QStringLiteral("CO2-1"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->Command4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna(QStringLiteral("CARGA CO2"), 1).toString(), QStringLiteral("CO2-1"));
  EXPECT_EQ(coluna(QStringLiteral("CARGA N2"), 1).toString(), QStringLiteral("N2-OUTRA"));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("EGPANCP"), 1)));

  // Three values meet here: the panel started from CO2-1, the other station stored CO2-OUTRA and
  // the user typed CO2-2. The stored value differs from the starting one and the user changed the
  // same field, so the save has to ask.
  outraestacao("UPDATE [LISTA DE VERIFICAÇÃO] SET [CARGA CO2] = 'CO2-OUTRA'");
  f->t[1]->setText(QStringLiteral("CO2-2"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Carga CO2."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna(QStringLiteral("CARGA CO2"), 1).toString(), QStringLiteral("CO2-OUTRA"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("CO2-OUTRA"));
  // No reloads the whole checklist, so the earlier change of the other station and the sheet's
  // mark now show too, not just the disputed field.
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("N2-OUTRA"));
  EXPECT_TRUE(f->Check3D5->isChecked());
}

TEST_F(Salvar, ANewServiceIsCreatedAndAuditedOnce) {
  // No checklist 7 exists, so the first save inserts it and writes the audit row. The second finds
  // it and updates, which leaves one row and one audit entry.
  marine::estrada().ordemlista = 7;
  for (int vez = 0; vez < 2; ++vez) {
    h.dialogs().expectMessage(QStringLiteral("Pronto!"));
    f->Command4_Click();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE ORDEM = 7")), 1);
  EXPECT_TRUE(coluna(QStringLiteral("PROXIMA"), 7).isNull());
  EXPECT_EQ(acoes(kForm).filter(QStringLiteral("Cadastrou")),
            QStringList{QStringLiteral("Cadastrou Ordem Serviço Balsa : 7 navio %1, ").arg(aurora)});
}

// The first save closes the checklist, because its box is ticked. The second is refused by the
// flag in the database: unticking the box on screen does not reopen it.
TEST_F(Salvar, AClosedChecklistIsNeverChanged) {
  f->Encerra->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->Command4_Click();
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("fechado"), 1)));
  f->Encerra->setChecked(false);
  f->t[1]->setText(QStringLiteral("CO2"));
  h.dialogs().expectMessage(QStringLiteral("Ordem Encerrada Impossivel Alterar!!"));
  f->Command4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->Table3->isEnabled());
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("fechado"), 1)));
  EXPECT_NE(coluna(QStringLiteral("CARGA CO2"), 1).toString(), QStringLiteral("CO2"));
}

TEST_F(Salvar, AFailedStampLeavesTheChecklistAsItWas) {
  // A service row of order 8 gives the stamp something to update. With no such row the refused
  // UPDATE might never be met.
  bnc5().execute(QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA) VALUES (8, ?, ?)"), {aurora, r1});
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("VERSO"), {QStringLiteral("UPDATE")});
  f->t[1]->setText(QStringLiteral("CO2"));
  marine::estrada().ordemlista = 8;
  // Called directly, not through the button, so that the exception can be seen. The checklist is
  // written before the stamp fails, so finding neither its row nor its audit entry shows that all
  // of it is undone together.
  EXPECT_ANY_THROW(marine::gravalista(
      bnc5(), key(QStringLiteral("BNC")),
      [&] {
        marine::FichaLista x;
        x.navio = aurora;
        x.balsa = r1;
        x.ordem = 8;
        x.caixa[11] = QStringLiteral("10/03/2026");
        return x;
      }(),
      kForm));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE ORDEM = 8")), 0);
  EXPECT_TRUE(acoes(kForm).filter(QStringLiteral("Cadastrou")).isEmpty());
}

}  // namespace

namespace {

// Closing a checklist and writing its equipment off the stock.
class Baixa : public Lista {
 public:
  void SetUp() override {
    Lista::SetUp();
    // Registered only if the name is still free, as a bare form: centro() supplies the cost centre
    // itself.
    if (!ui::forms().has(QStringLiteral("selcusto")))
      ui::forms().registerForm(QStringLiteral("selcusto"),
                               [] { return std::make_unique<ui::FormBase>(QStringLiteral("selcusto")); });
    // The checklist starts closed, since a write-off through the button accepts nothing else.
    lista(aurora, r1, 1, QStringLiteral("CLIENTE, fechado"), {QStringLiteral("00123"), true});
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // The cost of 7 is what a movement later shows as CUSTO MEDIO. The accumulated quantity starts
  // at 10 by default, so the tests expect 10 plus what was taken.
  void estoque(const char* codigo, const QVariant& quantidade, const QVariant& pendencia = 0, const QVariant& acumulo = 10) {
    bnc().execute(
        QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = ?, PENDENCIA = ?, [QUANTIDADE DE ACUMULO] = ?, VALORCUSTO = 7 "
                       "WHERE [CODIGO DO PRODUTO] = ?"),
        {quantidade, pendencia, acumulo, QString::fromLatin1(codigo)});
  }
  // The day is what ranks the batches: a write-off takes from the oldest one that has stock.
  void lote(const char* codigo, const char* numero, double quantidade, const QDate& dia) {
    bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(numero), QString::fromLatin1(codigo), quantidade, QDateTime(dia, QTime(0, 0))});
  }
  // A line of the material on checklist `ordem` (one line per material of a checklist).
  int linha(const char* codigo, const QVariant& total, int ordem = 1) {
    // The price of 2.5 reappears as the purchase price of the movement. The flag is written as
    // FALSE and the taken quantity is left out, as for a line that never touched the stock.
    bnc5().execute(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], TOTAL, unitario, baixado) "
                       "VALUES (?, ?, ?, ?, ?, 2.5, FALSE)"),
        {aurora, r1, ordem, QString::fromLatin1(codigo), total});
    // The line just inserted has the highest ID.
    return conta(QStringLiteral("SELECT MAX(ID) FROM [EQUIPAMENTOS BALSA]"));
  }
  double material(const char* coluna, const char* codigo = "EN001") {
    return db::toDouble(
        bnc().scalar(QStringLiteral("SELECT [%1] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?").arg(QLatin1String(coluna)),
                     {QString::fromLatin1(codigo)}));
  }
  // Looks up by the batch number alone, so it suits the tests whose batch numbers differ between
  // products.
  double delote(const char* numero) {
    return db::toDouble(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = ?"),
                                     {QString::fromLatin1(numero)}));
  }
  // Returns how many of the lines were written off in this run; lines already done or passed over
  // are not counted.
  int baixa(const QList<int>& ids) {
    return marine::baixaequipamentos(bnc5(), bnc(), ids, QStringLiteral("00123"), QStringLiteral("3.1.05"), QDate(2026, 4, 1));
  }
  // Queues the confirmation, the prompt and the cost centre form in the order the button shows
  // them. An empty code amounts to choosing none, which the button takes as a cancellation.
  void centro(const QString& codigo) {
    h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
    h.dialogs().expectMessage(QStringLiteral("Entre o Centro de Custo!"));
    h.dialogs().expectModal(QStringLiteral("selcusto")).then([codigo](ui::FormBase&) {
      common::shared().codigoescolhido = codigo;
    });
  }
};

// The flag may be NULL, which no comparison with FALSE would match, so closing has to treat it as
// open. Closing also marks the checklist's equipment and disables its grid.
TEST_F(Baixa, ClosingTreatsANullFlagAsOpen) {
  bnc5().execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET fechado = NULL"));
  equipamento(aurora, r1, 1, QStringLiteral("EN001"));
  abre();
  escolhe(r1, 0);
  // The button goes by the box on screen: ticked, it takes the checklist as closed already and
  // writes nothing.
  f->Encerra->setChecked(true);  // ticked already: nothing
  f->Command8_Click();
  EXPECT_TRUE(coluna(QStringLiteral("fechado"), 1).isNull());
  f->Encerra->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Ordem foi Encerrada"));
  f->Command8_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("fechado"), 1)));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE fechado = TRUE")), 1);
  EXPECT_FALSE(f->Table3->isEnabled());
}

// With 10 in stock and a total of 4, 6 are left and the pending 1 stays. With 3 in stock and a
// total of 5, the stock stops at 0 and the 2 missing become the pending quantity. The accumulated
// quantity and the movement carry the full total either way, and a total of 0 still leaves a
// movement.
TEST_F(Baixa, StockFallsByTheTotalAndAShortfallIsLeftPending) {
  struct Caso {
    double estoque, total, ficaestoque, pendencia;
  };
  for (const Caso& c : {Caso{10, 4, 6, 1}, Caso{3, 5, 0, 2}, Caso{-2, 5, -2, -2}, Caso{8, 0, 8, 1}}) {
    SCOPED_TRACE(c.estoque);
    // Emptied through the helper: a plain DELETE is refused for a line that stock left for.
    testsupport::esvazia(bnc5(), {QStringLiteral("[EQUIPAMENTOS BALSA]")});
    testsupport::esvazia(bnc(), {QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("[MOVIMENTO ESTOQUE]")});
    estoque("EN001", c.estoque, 1, 10);
    lote("EN001", "L-NOVO", 10, QDate(2026, 2, 1));
    lote("EN001", "L-VELHO", 1, QDate(2025, 2, 1));
    // The oldest of the three, but empty, so the write-off has to pass it over and take L-VELHO.
    lote("EN001", "L-VAZIO", 0, QDate(2024, 2, 1));
    EXPECT_EQ(baixa({linha("EN001", c.total)}), 1);
    EXPECT_DOUBLE_EQ(material("QUANTIDADE"), c.ficaestoque);
    EXPECT_DOUBLE_EQ(material("PENDENCIA"), c.pendencia);
    EXPECT_DOUBLE_EQ(material("QUANTIDADE DE ACUMULO"), 10 + c.total);
    EXPECT_DOUBLE_EQ(delote("L-VELHO"), 1 - c.total);  // the oldest lot with stock, whatever it leaves
    EXPECT_DOUBLE_EQ(delote("L-NOVO"), 10);
    db::RecordSet m = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE]"));
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.value(QStringLiteral("TIPO MOVIMENTO")).toString(), QStringLiteral("S"));
    EXPECT_EQ(m.value(QStringLiteral("LOTE")).toString(), QStringLiteral("L-VELHO"));
    EXPECT_EQ(m.value(QStringLiteral("CENTRO DE CUSTO")).toString(), QStringLiteral("3.1.05"));
    EXPECT_EQ(m.value(QStringLiteral("NOME DESTINO")).toString(), QStringLiteral("ARMADORA"));
    EXPECT_DOUBLE_EQ(db::toDouble(m.value(QStringLiteral("QUANTIDADE"))), c.total);
    EXPECT_DOUBLE_EQ(db::toDouble(m.value(QStringLiteral("ESTOQUE"))), c.ficaestoque);
    EXPECT_DOUBLE_EQ(db::toDouble(m.value(QStringLiteral("PREÇO DE COMPRA"))), 2.5);
    EXPECT_DOUBLE_EQ(db::toDouble(m.value(QStringLiteral("CUSTO MEDIO"))), 7);
    EXPECT_EQ(db::toDate(m.value(QStringLiteral("DATA DO LANCAMENTO"))), QDate(2026, 4, 1));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE baixado = TRUE")), 1);
  }
}

// A written-off line deleted, alone or with its checklist, gives back what
// it took into the batch it took it from; a line not written off moves
// nothing.
TEST_F(Baixa, ADeletedLineOrChecklistGivesBackWhatItsWriteOffTook) {
  // EN001 goes from 10 to 8 and back to 10. Deleting the checklist afterwards returns BA002's 3
  // and must not return EN001 again, as its line is gone. CX003 was never written off, so the
  // count stays at two movements out and two back.
  estoque("EN001", 10);
  estoque("BA002", 10);
  lote("EN001", "L1", 10, QDate(2026, 1, 1));
  lote("BA002", "L2", 10, QDate(2026, 1, 1));
  const int en = linha("EN001", 2), ba = linha("BA002", 3);
  ASSERT_EQ(baixa({en, ba}), 2);
  linha("CX003", 4);  // not written off
  ASSERT_DOUBLE_EQ(material("QUANTIDADE"), 8);
  marine::excluiequipamento(bnc5(), bnc(), en, QStringLiteral("00123"), QDate(2026, 4, 2));
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 10);
  // The accumulated quantity goes back with the stock, from 12 to 10.
  EXPECT_DOUBLE_EQ(material("QUANTIDADE DE ACUMULO"), 10);
  EXPECT_DOUBLE_EQ(delote("L1"), 10);
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E' AND LOTE = 'L1'")), 1);

  marine::excluilista(bnc5(), bnc(), aurora, r1, 1, QStringLiteral("00123"), QDate(2026, 4, 2));
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 10);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE", "BA002"), 10);
  EXPECT_DOUBLE_EQ(delote("L2"), 10);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA]")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ?"), {aurora, r1}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE]")), 4);  // two out, two back
}

// A line written off (4), saved again from its entry row (which marks it
// not written off) and then deleted gives its 4 back through its
// write-off, once. A line whose write-off no movement holds any more (the
// movement journal cleared by the stock reset) is kept, alone or with its
// checklist: nothing is given back, and its product is named.
TEST_F(Baixa, ALineSavedAgainFromItsEntryRowThenDeletedGivesBackItsFour) {
  estoque("EN001", 10);
  lote("EN001", "L1", 10, QDate(2026, 1, 1));
  const int id = linha("EN001", 4);
  ASSERT_EQ(baixa({id}), 1);
  ASSERT_DOUBLE_EQ(material("QUANTIDADE"), 6);
  // Read and saved without a change. Passing l->lido, the line as it was read, lets the save tell
  // its own changes from those of others. The save sets the written-off flag back but keeps the
  // quantity taken, and that is what the deletion returns.
  std::optional<marine::LinhaEquipamento> l = marine::leequipamento(bnc5(), aurora, r1, 1, QStringLiteral("EN001"));
  ASSERT_TRUE(l);
  ASSERT_FALSE(marine::gravaequipamento(bnc5(), *l, l->lido).conflito);
  // An empty result means that the line was removed. A refusal returns the product's code instead,
  // as further down.
  EXPECT_EQ(marine::excluiequipamento(bnc5(), bnc(), id, QStringLiteral("00123"), QDate(2026, 4, 2)), std::nullopt);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 10);
  EXPECT_DOUBLE_EQ(delote("L1"), 10);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {id}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E' AND devolve IS NOT NULL")),
            1);

  const int outra = linha("EN001", 3);
  ASSERT_EQ(baixa({outra}), 1);
  // Just the third flag is set, and the reset then clears the movements while the stock of 7 is
  // left as it is.
  registers::Limpezas movimentos{};
  movimentos[2] = true;
  registers::zeraestoque(bnc(), key(QStringLiteral("BNC1")), movimentos);
  // Both roads refuse with the product's code, since no movement tells which batch the 3 came
  // from. The line, the checklist and the stock of 7 stay.
  EXPECT_EQ(marine::excluiequipamento(bnc5(), bnc(), outra, QStringLiteral("00123"), QDate(2026, 4, 2)), QStringLiteral("EN001"));
  EXPECT_EQ(marine::excluilista(bnc5(), bnc(), aurora, r1, 1, QStringLiteral("00123"), QDate(2026, 4, 2)), QStringLiteral("EN001"));
  EXPECT_EQ(marine::textolistasemmovimento(QStringLiteral("EN001")),
            QStringLiteral("O material EN001 saiu do estoque sem um movimento que o devolva: nada foi devolvido nem excluído."));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {outra}), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ?"), {aurora, r1}), 1);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 7);
}

// Two stations writing one material's row to one checklist at once: the
// later one, waiting for the first one's turn, rewrites the first one's
// row, so the material is billed and written off once.
TEST_F(Baixa, TwoStationsWritingOneMaterialsRowLeaveOneRow) {
  // The test needs one connection to wait for another's uncommitted row, so it runs on the server
  // backend alone.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  marine::LinhaEquipamento l;
  l.navio = aurora;
  l.balsa = r1;
  l.ordem = 1;
  l.codigo = QStringLiteral("EN001");
  l.substituido = l.total = 2;
  marine::LinhaEquipamento dela = l;
  dela.substituido = dela.total = 3;
  // The transaction stays open across the first write, so the second station cannot finish before
  // the commit below.
  database().begin();
  ASSERT_TRUE(marine::gravaequipamento(bnc5(), l).gravada);
  marine::GravacaoEquipamento dasegunda;
  {
    // The second station writes at the same time as this one. The commit comes only after it is
    // seen waiting, so the two writes do overlap, and its result is read after the block has
    // ended.
    testsupport::SegundaEstacao junto([&] { dasegunda = marine::gravaequipamento(outra->get(QStringLiteral("BNC5")), dela); });
    junto.esperabloqueio(database());
    database().commit();
  }
  EXPECT_TRUE(dasegunda.gravada);
  EXPECT_FALSE(dasegunda.conflito);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE [CODIGO PRODUTO] = 'EN001'")), 1);
  // The later station's quantity stands: 3, neither the first one's 2 nor the sum of 5.
  EXPECT_DOUBLE_EQ(db::toDouble(valor(QStringLiteral("SELECT TOTAL FROM [EQUIPAMENTOS BALSA] WHERE [CODIGO PRODUTO] = 'EN001'"))),
                   3);
}

// The same three lines are passed each time. The first run takes EN001 alone, the second takes
// BA002 once it has a batch, and the third takes none, so a line passed over does no harm to the
// others and can be tried again.
TEST_F(Baixa, ASecondRunTakesOnlyTheLinesPassedOver) {
  estoque("EN001", 10);
  estoque("BA002", 10);
  lote("EN001", "L1", 10, QDate(2026, 1, 1));
  const QList<int> ids{linha("EN001", 2), linha("BA002", 3), linha("ZZ999", 1)};
  EXPECT_EQ(baixa(ids), 1);  // BA002 has no lot yet; ZZ999 is no material
  lote("BA002", "L2", 10, QDate(2026, 1, 1));
  EXPECT_EQ(baixa(ids), 1);
  EXPECT_EQ(baixa(ids), 0);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 8);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE", "BA002"), 7);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE]")), 2);
}

TEST_F(Baixa, AFailureLeavesStockAsItWas) {
  estoque("EN001", 10);
  estoque("BA002", 10);
  lote("EN001", "L1", 10, QDate(2026, 1, 1));
  lote("BA002", "L2", 10, QDate(2026, 1, 1));
  linha("EN001", 2);
  linha("BA002", 3);
  // The batch is updated after the product's quantity has been lowered, so the refusal comes in
  // the middle of the write-off. Both quantities back at 10 and no movement show that the whole
  // run is undone.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("LOTES DE MATERIAIS"),
                             {QStringLiteral("UPDATE")});
  // Opened again, because the checklist starts closed and the button below is to close it.
  bnc5().execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET fechado = FALSE"));
  abre();
  escolhe(r1, 0);
  h.dialogs().expectMessage(QStringLiteral("Ordem foi Encerrada"));
  f->Command8_Click();
  centro(QStringLiteral("3.1.05"));
  // The movement's step, which marks the lot it names as named.
  h.dialogs().expectQuestion(QStringLiteral(" na linha..: 70"), ui::ScriptedDialogs::Contains);  // a plain box, OK only
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 10);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE", "BA002"), 10);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE]")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE baixado = TRUE")), 0);
}

// Four clicks: on an open checklist, with the confirmation denied, without a cost centre, and
// complete. Stock is still 10 after the first three and 8 after the last.
TEST_F(Baixa, TheButtonWritesOffOnlyAClosedChecklistUnderACostCentre) {
  estoque("EN001", 10);
  lote("EN001", "L1", 10, QDate(2026, 1, 1));
  linha("EN001", 2);
  abre();
  bnc5().execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET fechado = FALSE"));
  escolhe(r1, 0);
  h.dialogs().expectMessage(QStringLiteral("Lista Ainda Não Encerrada!!"));
  f->Command5_Click();
  // Written straight into the database without reloading the form, and the next click gets past
  // the refusal: the button reads the stored flag, not the panel.
  bnc5().execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET fechado = TRUE"));
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbNo);
  f->Command5_Click();
  centro(QString());
  h.dialogs().expectMessage(QStringLiteral("Ação Cancelada"));
  f->Command5_Click();
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 10);
  centro(QStringLiteral("3.1.05"));
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 8);
  EXPECT_EQ(common::shared().textoaux, QStringLiteral("3.1.05"));
  // The grid has been read again, so its line already shows the write-off.
  EXPECT_TRUE(db::toFlag(f->Data1->recordset().value(QStringLiteral("baixado"))));
}

// A line the entry row looked up writes only what its user changed: closed
// and written off on this station while it is on screen, it stays so, and
// the next write-off passes it over; another station's change to another
// quantity stays without a question; the same quantity changed meanwhile
// by another station is asked about, and No shows the line as stored.
TEST_F(Baixa, ALineSaveWritesOnlyWhatItsUserChangedOfTheLineItLookedUp) {
  // Changes the line as another station would, between the look-up and the save on this one.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto dalinha = [&](const char* nome) {
    return valor(QStringLiteral("SELECT [%1] FROM [EQUIPAMENTOS BALSA]").arg(QLatin1String(nome)));
  };
  estoque("EN001", 10);
  lote("EN001", "L1", 10, QDate(2026, 1, 1));
  linha("EN001", 2);
  bnc5().execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET fechado = FALSE"));
  abre();
  escolhe(r1, 0);
  f->t[25]->setText(QStringLiteral("EN001"));
  f->t_LostFocus(25);
  ASSERT_EQ(f->m[24]->text(), QStringLiteral("2"));

  // The line is on screen while the checklist is closed and written off. The entry row still holds
  // the flags as false, and saving them would let the second write-off take the 2 again.
  h.dialogs().expectMessage(QStringLiteral("Ordem foi Encerrada"));
  f->Command8_Click();
  centro(QStringLiteral("3.1.05"));
  f->Command5_Click();
  ASSERT_DOUBLE_EQ(material("QUANTIDADE"), 8);
  f->m[29]->setText(QStringLiteral("3"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toDouble(dalinha("COMPLETADO")), 3);
  EXPECT_TRUE(db::toFlag(dalinha("baixado")));
  EXPECT_TRUE(db::toFlag(dalinha("fechado")));
  centro(QStringLiteral("3.1.05"));
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 8);  // written off once

  f->t[25]->setText(QStringLiteral("EN001"));
  f->t_LostFocus(25);
  // The other station changes the quantity found and this one the quantity replaced. Different
  // fields do not collide, so both stay and nothing is asked.
  outraestacao("UPDATE [EQUIPAMENTOS BALSA] SET ENCONTRADO = 5");
  f->m[28]->setText(QStringLiteral("1"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toDouble(dalinha("SUBSTITUIDO")), 1);
  EXPECT_DOUBLE_EQ(db::toDouble(dalinha("ENCONTRADO")), 5);

  f->t[25]->setText(QStringLiteral("EN001"));
  f->t_LostFocus(25);
  // Now both change the quantity replaced, to 4 there and to 2 here, which raises the question. No
  // brings back the whole stored line, so the 6 of RETIRADO, about which nothing was asked,
  // appears as well.
  outraestacao("UPDATE [EQUIPAMENTOS BALSA] SET SUBSTITUIDO = 4, RETIRADO = 6");
  f->m[28]->setText(QStringLiteral("2"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: SUBSTITUIDO."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toDouble(dalinha("SUBSTITUIDO")), 4);
  EXPECT_EQ(f->m[28]->text(), QStringLiteral("4"));
  EXPECT_EQ(f->m[23]->text(), QStringLiteral("6"));
}

// A line written off and then changed through the entry row moves only
// the difference at the next write-off: more is taken from the oldest
// batch, less goes back into the batch it came from, and the stock always
// equals what the lines hold.
TEST_F(Baixa, AWrittenOffLineChangedMovesOnlyItsDifference) {
  estoque("EN001", 100);
  lote("EN001", "L1", 100, QDate(2026, 1, 1));
  const int id = linha("EN001", 4);
  ASSERT_EQ(baixa({id}), 1);
  ASSERT_DOUBLE_EQ(material("QUANTIDADE"), 96);
  // From 4 taken, a total of 6 takes 2 more (96 to 94) and a total of 5 returns 1 (94 to 95).
  // Saving 5 once more moves nothing, although the line still counts as one written off, because
  // the save had marked it open.
  const struct {
    double total, estoque;
    const char* tipo;
    double movido;
  } casos[] = {{6, 94, "S", 2}, {5, 95, "E", 1}, {5, 95, nullptr, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.total);
    std::optional<marine::LinhaEquipamento> l = marine::leequipamento(bnc5(), aurora, r1, 1, QStringLiteral("EN001"));
    ASSERT_TRUE(l);
    l->total = c.total;
    ASSERT_FALSE(marine::gravaequipamento(bnc5(), *l, l->lido).conflito);
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE]"));
    EXPECT_EQ(baixa({id}), 1);
    EXPECT_DOUBLE_EQ(material("QUANTIDADE"), c.estoque);
    EXPECT_DOUBLE_EQ(delote("L1"), c.estoque);
    // Accumulated plus stock stays at 110, so at a stock of 94 it is 16.
    EXPECT_DOUBLE_EQ(material("QUANTIDADE DE ACUMULO"), 10 + 100 - c.estoque);
    const db::RecordSet m = bnc().query(
        QStringLiteral("SELECT [TIPO MOVIMENTO], QUANTIDADE, LOTE FROM [MOVIMENTO ESTOQUE] ORDER BY id DESC LIMIT 1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE]")), antes + (c.tipo ? 1 : 0));
    if (c.tipo) {
      EXPECT_EQ(m.value(0).toString(), QString::fromLatin1(c.tipo));
      EXPECT_DOUBLE_EQ(db::toDouble(m.value(1)), c.movido);
      EXPECT_EQ(m.value(2).toString(), QStringLiteral("L1"));
    }
    EXPECT_EQ(baixa({id}), 0) << "written off: the next run passes it over";
  }
}

// A line written off before the quantity taken was kept with it, then
// upgraded and changed through the entry row or in the grid: what it took
// is its TOTAL as stored, so the next write-off moves only the difference.
TEST_F(Baixa, ALineWrittenOffBeforeTheTakenQuantityWasKeptMovesOnlyItsDifference) {
  // The grid and the entry row are two separate ways of saving a line, and both must keep the
  // quantity already taken.
  for (const bool nagrade : {false, true}) {
    SCOPED_TRACE(nagrade ? "grid" : "entry row");
    testsupport::esvazia(bnc5(), {QStringLiteral("[EQUIPAMENTOS BALSA]")});
    testsupport::esvazia(bnc(), {QStringLiteral("[LOTES DE MATERIAIS]")});
    // The record of the update steps already run is cleared, or the update further down would skip
    // the step that fills the quantity taken.
    for (const char* t : {"PASSOS DE ATUALIZACAO", "ESTRUTURA"})
      if (db::tableExists(database(), QStringLiteral("mestre5"), QString::fromLatin1(t)))
        database().execute(QStringLiteral("mestre5"), QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    // The 4 of the line are taken as gone already, so the stock and the batch start at 96. Raising
    // the line to 6 then has to take 2, not 6, and leave 94.
    estoque("EN001", 96);
    lote("EN001", "L1", 96, QDate(2026, 1, 1));
    const int id = linha("EN001", 4);
    // The flag alone is set, with the taken quantity still NULL, as on a line from before that
    // column was kept.
    bnc5().execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET baixado = TRUE WHERE ID = ?"), {id});
    core::atualizaestrutura(database(), db::schema());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE [QUANTIDADE BAIXADA] = 4")), 1);
    EXPECT_EQ(baixa({id}), 0);
    if (nagrade) {
      ASSERT_TRUE(marine::alteraequipamento(bnc5(), id, QStringLiteral("TOTAL"), QStringLiteral("6")));
    } else {
      std::optional<marine::LinhaEquipamento> l = marine::leequipamento(bnc5(), aurora, r1, 1, QStringLiteral("EN001"));
      ASSERT_TRUE(l);
      l->total = 6;
      ASSERT_FALSE(marine::gravaequipamento(bnc5(), *l, l->lido).conflito);
    }
    EXPECT_EQ(baixa({id}), 1);
    EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 94);
    EXPECT_DOUBLE_EQ(delote("L1"), 94);
    EXPECT_EQ(baixa({id}), 0);
  }
}

// A list's write-off locks its lines' products in the database's order of
// their codes, whatever the order of its lines, their case or an "_" among
// them: the one order of every road that moves several products.
TEST_F(Baixa, TheProductsAreLockedInTheDatabasesOrderOfTheirCodes) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the stock locks are the server's";
  // Compared byte by byte, the first code of each pair comes first: "P" is below "p" and "B" is
  // below "_". A language's collation may rank them the other way, so an order computed in the
  // program could differ from the database's.
  for (const QStringList& par : {QStringList{QStringLiteral("PQS4"), QStringLiteral("p77")},
                                 QStringList{QStringLiteral("AB1"), QStringLiteral("A_1")}}) {
    SCOPED_TRACE(par.join(u'/').toStdString());
    QList<int> ids;
    for (const QString& p : par) {
      testsupport::umproduto(p, QStringLiteral("EQUIPAMENTO ") + p);
      // The temporary byte array lives to the end of the statement, so the pointer is valid during
      // the call.
      estoque(p.toLatin1().constData(), 10);
      lote(p.toLatin1().constData(), "L", 10, QDate(2026, 1, 1));
      ids << linha(p.toLatin1().constData(), 1);
    }
    // Watches which products are locked while the list is written off. The check below expects an
    // empty list, and otherwise prints what it holds.
    const QStringList tomadas = testsupport::travasantesdaprimeira(
        testDatabase(), bnc(), par, {QStringLiteral("BNC"), QStringLiteral("BNC5")}, [&](db::ConnectionSet& set) {
          EXPECT_EQ(marine::baixaequipamentos(set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC")), ids,
                                              QStringLiteral("00123"), QStringLiteral("3.1.05"), QDate(2026, 4, 1)),
                    2);
        });
    EXPECT_TRUE(tomadas.isEmpty()) << tomadas.join(u',').toStdString();
  }
}

// A note's write-off on one station and a list's write-off on another, of
// the same two products, at once, round after round: neither ever waits on
// the other crosswise (no deadlock), and the stock ends at what both took.
TEST_F(Baixa, ANotesAndAListsWriteOffsOfTheSameProductsAtOnceNeverDeadlock) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  testsupport::installProgramTables({{"mestre", "MOVIMENTO VENDAS NOTAS"}});
  // A crosswise wait depends on timing, so one round could pass by chance.
  constexpr int Rodadas = 25;
  for (const QStringList& par : {QStringList{QStringLiteral("p77"), QStringLiteral("PQS4")},
                                 QStringList{QStringLiteral("A_1"), QStringLiteral("AB1")}}) {
    SCOPED_TRACE(par.join(u'/').toStdString());
    for (const QString& p : par) {
      testsupport::umproduto(p, QStringLiteral("EQUIPAMENTO ") + p, [](registers::FichaProduto& f) { f.baixar = true; });
      estoque(p.toLatin1().constData(), 1000);
      lote(p.toLatin1().constData(), "L", 1000, QDate(2026, 1, 1));
    }
    // Each round's list lines and note lines, the note's in the other order.
    std::vector<QList<int>> listas(Rodadas);
    std::vector<std::vector<fiscal::LinhaDeBaixa>> notas(Rodadas);
    for (int r = 0; r < Rodadas; ++r) {
      // The first letter of the pair followed by the round in five digits, such as p00007, keeps
      // the notes of the two pairs apart.
      const QString numero = QStringLiteral("%1%2").arg(par.front().left(1)).arg(r, 5, 10, QChar(u'0'));
      for (const QString& p : par) listas[size_t(r)] << linha(p.toLatin1().constData(), 1, r + 1);
      // Counts down, so the note holds the products in the opposite order to the list. If each
      // side locked in the order of its lines, they would soon wait on each other.
      for (qsizetype i = par.size() - 1; i >= 0; --i) {
        const QVariant id = key(QStringLiteral("BNC1")).scalar(
            QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], LOTE, QUANTIDADE, "
                           "BAIXAR, BAIXADO) VALUES (?, 1, ?, 'L', 1, TRUE, FALSE) RETURNING id"),
            {numero, par[i]});
        notas[size_t(r)].push_back({id.toLongLong(), numero, par[i], QStringLiteral("L"), 1, QStringLiteral("00123-0001")});
      }
    }
    // Both stations wait here before every round. Neither may leave its loop early, as the other
    // would then wait for ever; a failure is therefore counted and the loop goes on.
    std::barrier rodada(2);
    // Atomic because both stations add to it from their own threads.
    std::atomic<int> falhas{0};
    EXPECT_TRUE(testregistros::estacoes(
        testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC5")}, 2,
        [&](db::ConnectionSet& set, int n) {
          for (int r = 0; r < Rodadas; ++r) {
            rodada.arrive_and_wait();
            if (n == 1) {
              fiscal::PedidoDeBaixa p;
              p.linhas = notas[size_t(r)];
              p.numero = p.linhas.front().nota;
              p.tiponota = 1;
              p.agora = QDateTime(QDate(2026, 4, 1), QTime(10, 0));
              if (fiscal::baixaestoquenota(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC1")), p).resultado !=
                  fiscal::BaixaDaNota::Baixada)
                ++falhas;
            } else {
              // A deadlock reported by the database arrives here as an exception. Caught, it
              // counts as a failure and the station still reaches the next round.
              try {
                if (marine::baixaequipamentos(set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC")), listas[size_t(r)],
                                              QStringLiteral("00123"), QStringLiteral("3.1.05"), QDate(2026, 4, 1)) != 2)
                  ++falhas;
              } catch (const db::DbError&) {
                ++falhas;
              }
            }
          }
        }));
    EXPECT_EQ(falhas.load(), 0);
    for (const QString& p : par) {
      // Each round takes one piece for the note and one for the list, so 25 rounds leave 950 of
      // the 1000.
      EXPECT_DOUBLE_EQ(material("QUANTIDADE", p.toLatin1().constData()), 1000 - 2 * Rodadas);
      EXPECT_DOUBLE_EQ(db::toDouble(bnc().scalar(
                           QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ?"), {p})),
                       1000 - 2 * Rodadas);
    }
  }
}

// Two stations writing one closed list off at once: each line leaves the
// stock once, whichever station took it.
TEST_F(Baixa, TwoStationsWritingOneListOffTakeEachLineOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  estoque("EN001", 100);
  estoque("BA002", 100);
  lote("EN001", "L1", 100, QDate(2026, 1, 1));
  lote("BA002", "L2", 100, QDate(2026, 1, 1));
  // EN001 is on checklists 1 and 2, so its two lines lower the same product by 1 each. Together
  // with BA002 that gives 97, 99 and three movements.
  const QList<int> ids{linha("EN001", 1), linha("BA002", 1), linha("EN001", 2, 2)};
  // Two sets of their own, each on a separate connection. The fixture's connection stays free to
  // watch for the wait.
  db::ConnectionSet primeira, segunda;
  for (db::ConnectionSet* set : {&primeira, &segunda}) {
    set->adopt(testDatabase().connect());
    testsupport::defineStandardKeys(*set);
    set->open(QStringLiteral("BNC"));
    set->open(QStringLiteral("BNC5"));
  }
  const auto baixana = [](db::ConnectionSet& set, const QList<int>& l) {
    return marine::baixaequipamentos(set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC")), l, QStringLiteral("00123"),
                                     QStringLiteral("3.1.05"), QDate(2026, 4, 1));
  };
  // Left uncommitted, so the second station has to wait on what this one has changed.
  primeira.database()->begin();
  EXPECT_EQ(baixana(primeira, ids), 3);
  int dasegunda = -1;
  {
    testsupport::SegundaEstacao junto([&] { dasegunda = baixana(segunda, ids); });
    junto.esperabloqueio(database());
    primeira.database()->commit();
  }
  // Once the first has committed, the second finds the lines written off and takes none. Deciding
  // on what it saw before the wait would have taken them twice.
  EXPECT_EQ(dasegunda, 0);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 97);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE", "BA002"), 99);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE]")), 3);
}

// Two checklists of the client write the same material off: the first
// one's line empties the oldest batch, the other's takes the next. Each
// road that gives the first one's line back returns into the batches its
// own write-offs took, whatever the other checklist took since: the line
// deleted, its checklist deleted, its quantity lowered, and a line raised
// after its write-off (the difference taken from the next batch) deleted.
TEST_F(Baixa, AGiveBackReturnsIntoTheBatchesItsOwnWriteOffsTook) {
  lista(aurora, r2, 1, QStringLiteral("CLIENTE, fechado"), {QStringLiteral("00123"), true});
  // Changes the total and writes the difference off at once. An ASSERT in a lambda leaves the
  // lambda alone, not the test, so after a failure in here the case still runs on to its checks.
  const auto muda = [&](int id, const char* total) {
    ASSERT_TRUE(marine::alteraequipamento(bnc5(), id, QStringLiteral("TOTAL"), QString::fromLatin1(total)));
    ASSERT_EQ(baixa({id}), 1);
  };
  const auto exclui = [&](int id) { marine::excluiequipamento(bnc5(), bnc(), id, QStringLiteral("00123"), QDate(2026, 4, 2)); };
  // Every case starts after both write-offs, with the old batch at 0 and the new one at 7.
  // Deleting returns 2 to the old batch. Lowering the line to 1 returns 1. Raising it to 5 first
  // takes 3 from the new batch, down to 4, and the deletion then returns 2 to the old and 3 to the
  // new.
  const struct {
    const char* nome;
    std::function<void(int)> devolve;
    double velho, novo;  // the batches after the give-back
  } casos[] = {
      {"line deleted", exclui, 2, 7},
      {"checklist deleted",
       [&](int) { marine::excluilista(bnc5(), bnc(), aurora, r1, 1, QStringLiteral("00123"), QDate(2026, 4, 2)); }, 2, 7},
      {"quantity lowered", [&](int id) { muda(id, "1"); }, 1, 7},
      {"raised, then deleted",
       [&](int id) {
         muda(id, "5");
         ASSERT_DOUBLE_EQ(delote("L-NOVO"), 4);
         exclui(id);
       },
       2, 7},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    testsupport::esvazia(bnc5(), {QStringLiteral("[EQUIPAMENTOS BALSA]")});
    testsupport::esvazia(bnc(), {QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("[MOVIMENTO ESTOQUE]")});
    // The case that deletes the checklist leaves none for the cases after it, so it is made again.
    if (!conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE BALSA = ?"), {r1}))
      lista(aurora, r1, 1, QStringLiteral("CLIENTE, fechado"), {QStringLiteral("00123"), true});
    estoque("EN001", 12);
    lote("EN001", "L-VELHO", 2, QDate(2025, 1, 1));
    lote("EN001", "L-NOVO", 10, QDate(2026, 1, 1));
    const int dela = linha("EN001", 2);
    ASSERT_EQ(baixa({dela}), 1);
    bnc5().execute(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], TOTAL, unitario, baixado) "
                       "VALUES (?, ?, 1, 'EN001', 3, 2.5, FALSE)"),
        {aurora, r2});
    ASSERT_EQ(baixa({conta(QStringLiteral("SELECT MAX(ID) FROM [EQUIPAMENTOS BALSA]"))}), 1);
    ASSERT_DOUBLE_EQ(delote("L-VELHO"), 0);
    ASSERT_DOUBLE_EQ(delote("L-NOVO"), 7);
    c.devolve(dela);
    EXPECT_DOUBLE_EQ(delote("L-VELHO"), c.velho);
    EXPECT_DOUBLE_EQ(delote("L-NOVO"), c.novo);
    // The product's stock has to match the sum of its batches. The 3 of the other checklist stay
    // out: 12 less 3 is 9, or 2 plus 7.
    EXPECT_DOUBLE_EQ(material("QUANTIDADE"), c.velho + c.novo);
  }
}

// A line stock left for stays that line: the database refuses its
// deletion, and a change of its material or checklist, outside the
// removals that give its write-offs back first. Each of those (the line's
// double click, the checklist's "Excluir", "Retirar o itens sem
// Movimentação") gives the stock back and removes it under its own named
// undo, which the deletions table records.
TEST_F(Baixa, AWrittenOffLineGoesOnlyThroughARemovalThatGivesItsStockBack) {
  // The three removals share one signature so that the same steps can run on each. Their text is
  // the name under which the removal is recorded.
  const struct {
    const char* desfazer;
    std::function<std::optional<QString>(int)> remove;
  } casos[] = {
      {"exclusão da linha da lista de verificação",
       [&](int id) { return marine::excluiequipamento(bnc5(), bnc(), id, QStringLiteral("00123"), QDate(2026, 4, 2)); }},
      {"exclusão da lista de verificação",
       [&](int) { return marine::excluilista(bnc5(), bnc(), aurora, r1, 1, QStringLiteral("00123"), QDate(2026, 4, 2)); }},
      {"retirada dos itens sem movimentação",
       [&](int) { return marine::retirasemmovimento(bnc5(), bnc(), aurora, r1, 1, QStringLiteral("00123"), QDate(2026, 4, 2)); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desfazer);
    testsupport::esvazia(bnc5(), {QStringLiteral("[EQUIPAMENTOS BALSA]")});
    testsupport::esvazia(bnc(), {QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("[MOVIMENTO ESTOQUE]")});
    estoque("EN001", 10);
    lote("EN001", "L1", 10, QDate(2026, 1, 1));
    const int id = linha("EN001", 2);
    ASSERT_EQ(baixa({id}), 1);
    // Deleting the line, moving it to another checklist and forgetting the quantity taken would
    // each cut the stock off from the line that can return it. The guard is in the database, so
    // plain SQL meets it as well.
    for (const char* sql : {"DELETE FROM [EQUIPAMENTOS BALSA] WHERE ID = ?", "UPDATE [EQUIPAMENTOS BALSA] SET ordem = 7 WHERE ID = ?",
                            "UPDATE [EQUIPAMENTOS BALSA] SET [QUANTIDADE BAIXADA] = NULL WHERE ID = ?"}) {
      try {
        bnc5().execute(QString::fromLatin1(sql), {id});
        // Reached only if the database accepted the statement.
        ADD_FAILURE() << "written: " << sql;
      } catch (const db::DbError& e) {
        EXPECT_TRUE(e.finalRow()) << e.description().toStdString();
      }
    }
    // The guard covers what ties the line to its stock, not its quantities. This edit and the next
    // statement also bring the three quantities to 0, which the removal of lines without movement
    // needs in order to pick the line.
    ASSERT_TRUE(marine::alteraequipamento(bnc5(), id, QStringLiteral("SUBSTITUIDO"), QStringLiteral("0")))
        << "its quantities still change";
    bnc5().execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET ENCONTRADO = 0, COMPLETADO = 0 WHERE ID = ?"), {id});
    EXPECT_EQ(c.remove(id), std::nullopt);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {id}), 0);
    EXPECT_DOUBLE_EQ(delote("L1"), 10);
    EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre4"), QStringLiteral("EQUIPAMENTOS BALSA"),
                                     QString::fromUtf8(c.desfazer)),
              1);
  }
}

// A line written off and then zeroed in the grid (it was not used after
// all) leaves with the lines without movement, and gives back what its
// write-off took; a line never written off moves nothing.
TEST_F(Baixa, ALineWrittenOffRemovedWithTheLinesWithoutMovementGivesBackWhatItTook) {
  estoque("EN001", 10);
  lote("EN001", "L1", 10, QDate(2026, 1, 1));
  const int id = linha("EN001", 2);
  // The quantities are filled in so that at first the line does count as having movement. The edit
  // further down brings the last one to 0.
  bnc5().execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET ENCONTRADO = 0, SUBSTITUIDO = 2, COMPLETADO = 0"));
  // Has no quantities and was never written off: it goes with the other line but adds no movement,
  // so there are two in all.
  equipamento(aurora, r1, 1, QStringLiteral("BA002"));
  ASSERT_EQ(baixa({id}), 1);
  ASSERT_DOUBLE_EQ(material("QUANTIDADE"), 8);
  ASSERT_TRUE(marine::alteraequipamento(bnc5(), id, QStringLiteral("SUBSTITUIDO"), QStringLiteral("0")));
  marine::retirasemmovimento(bnc5(), bnc(), aurora, r1, 1, QStringLiteral("00123"), QDate(2026, 4, 2));
  EXPECT_EQ(equipamentos(aurora, r1, 1), 0);
  EXPECT_DOUBLE_EQ(material("QUANTIDADE"), 10);
  EXPECT_DOUBLE_EQ(delote("L1"), 10);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE]")), 2);  // one out, one back
}

// Write-offs an earlier version stored under "inv:0": the structure update
// ties each to its line where the lines tell it (one line of that client,
// product and quantity; two of one batch, in order), once, and names the
// line in it; the others stay as stored, and their lines give nothing
// back: deleting one is refused, and it stays. A line tied gives back
// into its own batch, though the client's last write-off took another.
TEST_F(Baixa, TheUpdateTiesTheWriteOffsStoredUnderTheOldNoteToTheirLines) {
  lista(aurora, r2, 1, QStringLiteral("CLIENTE, fechado"), {QStringLiteral("00123"), true});
  lista(aurora, r1, 2, QStringLiteral("CLIENTE, fechado"), {QStringLiteral("00123"), true});
  lista(boreal, rb, 1, QStringLiteral("CLIENTE, fechado"), {QStringLiteral("00123"), true});
  lista(boreal, rb, 2, QStringLiteral("CLIENTE, fechado"), {QStringLiteral("00123"), true});
  // Stock and batches start at 0, so whatever a batch holds later is exactly what was given back
  // into it.
  estoque("EN001", 0);
  for (const char* l : {"L-VELHO", "L-NOVO", "L-B"}) lote(l[2] == 'B' ? "BA002" : "EN001", l, 0, QDate(2025, 1, 1));
  // Writes a line as already written off together with the movement that took it, stored under the
  // old note inv:0. The two share just client, product and quantity, and these are all the update
  // has to match them by.
  const auto escrita = [&](int navio, int balsa, int ordem, const char* codigo, double total, const char* lote,
                           const char* cliente = "00123") {
    const int id = db::toInteger(bnc5().scalar(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], TOTAL, unitario, baixado, "
                       "[QUANTIDADE BAIXADA]) VALUES (?, ?, ?, ?, ?, 2.5, TRUE, ?) RETURNING ID"),
        {navio, balsa, ordem, QString::fromLatin1(codigo), total, total}));
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DESTINO/ORIGEM], "
                                 "[TIPO MOVIMENTO], QUANTIDADE, LOTE) VALUES (?, 'inv:0', ?, 'S', ?, ?)"),
                  {QString::fromLatin1(codigo), QString::fromLatin1(cliente), total, QString::fromLatin1(lote)});
    return id;
  };
  const int a = escrita(aurora, r1, 1, "EN001", 2, "L-VELHO");
  const int b = escrita(aurora, r2, 1, "EN001", 3, "L-NOVO");
  const int c1 = escrita(aurora, r1, 1, "BA002", 1, "L-B");
  const int c2 = escrita(aurora, r2, 1, "BA002", 1, "L-B");
  // Two lines of 4 and two movements of 4 from different batches: either line could own either
  // movement, so neither is tied. The pair of BA002 above is alike but from one batch, where the
  // order decides without changing what is returned.
  const int d1 = escrita(aurora, r1, 2, "EN001", 4, "L-VELHO");  // two lines of 4 from two batches: not told
  escrita(boreal, rb, 1, "EN001", 4, "L-NOVO");
  escrita(boreal, rb, 2, "EN001", 9, "L-NOVO", "00999");  // another client's: no line of its checklist
  // Lists the notes by movement id, which is the order of the calls to escrita, so the expected
  // list below can follow the same order.
  const auto notas = [&] {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT [NUMERO DA NOTA] FROM [MOVIMENTO ESTOQUE] ORDER BY id"));
    for (int i = 0; i < rs.count(); ++i) l << db::toText(rs.valueAt(i, 0));
    return l;
  };
  const QStringList ligadas{QStringLiteral("inv:%1").arg(a),  QStringLiteral("inv:%1").arg(b), QStringLiteral("inv:%1").arg(c1),
                            QStringLiteral("inv:%1").arg(c2), QStringLiteral("inv:0"),         QStringLiteral("inv:0"),
                            QStringLiteral("inv:0")};
  // A schema of its own, whose data steps can also be run one by one further down.
  db::Schema novo;
  for (const auto declara : {marine::declareSchema, purchasing::declareSchema, registers::declareSchema}) declara(novo);
  core::atualizaestrutura(database(), novo);
  EXPECT_EQ(notas(), ligadas);
  // Again: the update's record keeps it from running, and the step itself
  // finds nothing more to tie.
  core::atualizaestrutura(database(), novo);
  // Runs the steps directly, past the record that would skip them. A movement already tied no
  // longer carries inv:0, so a second run changes nothing.
  for (const db::Schema::DataStep& p : novo.dataSteps()) p.run(database());
  EXPECT_EQ(notas(), ligadas);

  // A tied movement also holds the line's ID as its key, with nothing of it returned yet.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre1.[MOVIMENTO ESTOQUE] WHERE [baixa chave] = ? AND devolvido = 0"),
                  {QString::number(a)}),
            1);
  const auto exclui = [&](int id) {
    return marine::excluiequipamento(bnc5(), bnc(), id, QStringLiteral("00123"), QDate(2026, 4, 2));
  };
  // The 2 go back to L-VELHO, named by the line's own movement, and not to L-NOVO, from which this
  // client's later lines were taken.
  EXPECT_EQ(exclui(a), std::nullopt);
  EXPECT_DOUBLE_EQ(delote("L-VELHO"), 2);
  EXPECT_DOUBLE_EQ(delote("L-NOVO"), 0);
  // The untied line is refused with its product's code, both batches keep their quantities and the
  // line is still there.
  EXPECT_EQ(exclui(d1), QStringLiteral("EN001")) << "no write-off of its own: nothing to give back through";
  EXPECT_DOUBLE_EQ(delote("L-VELHO"), 2);
  EXPECT_DOUBLE_EQ(delote("L-NOVO"), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {d1}), 1);
}

}  // namespace

namespace {

// The number is read from the start of the text, so the header's number followed by "abc" is still
// found. A header of another ship is not, though it exists. A hit takes the header's raft in hand
// with its checklist, here 3.
TEST_F(Lista, TheInvoiceSearchOpensTheRaftOfAHeaderOfTheShip) {
  const auto cabecalho = [&](int navio, int balsa) {
    return int(db::toInteger(
        bnc5().scalar(QStringLiteral("INSERT INTO [TOPO INVOICE] (NAVIO, BALSA) VALUES (?, ?) RETURNING ID"), {navio, balsa})));
  };
  const int doa2 = cabecalho(aurora, r2);
  const int deboreal = cabecalho(boreal, rb);
  lista(aurora, r2, 3);
  abre();
  struct Caso {
    QString texto;
    const char* mensagem;  // nullptr: found
  };
  for (const Caso& c : {Caso{QString::number(doa2) + QStringLiteral("abc"), nullptr}, Caso{QString(), "Invoice Não Localizado!!"},
                        Caso{QString::number(deboreal), "Invoice Não Localizado!!"}}) {
    SCOPED_TRACE(c.texto.toStdString());
    // Cleared in each round, so that a failed search has to leave 0 and cannot pass on what the
    // round before had found.
    marine::estrada().numerobalsa = 0;
    marine::estrada().ordemlista = 0;
    f->consinv_Click();
    EXPECT_TRUE(f->Text2->text().isEmpty());
    f->Text2->setText(c.texto);
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree7_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(marine::estrada().numerobalsa, c.mensagem ? 0 : r2);
    EXPECT_EQ(marine::estrada().ordemlista, c.mensagem ? 0 : 3);
    EXPECT_FALSE(f->vbActiveContainer1->isVisibleTo(f));
  }
}

// A date that does not exist and an empty box are treated alike: the box is set to today and the
// page stays closed, so the user sees the date before trying again.
TEST_F(Lista, TheBackPageNeedsAServiceDate) {
  bool aberto = false;
  ui::forms().registerForm(QStringLiteral("servbalsas"),
                           [] { return std::make_unique<ui::FormBase>(QStringLiteral("servbalsas")); });
  abre();
  for (const char* data : {"31/02/2026", ""}) {
    SCOPED_TRACE(data);
    f->t[11]->setText(QString::fromLatin1(data));
    h.dialogs().expectMessage(QStringLiteral("Por Favor Entre a data do Atendimento!"));
    f->Command1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->t[11]->text(), ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  }
  f->t[11]->setText(QStringLiteral("28/02/2026"));
  h.dialogs().expectModal(QStringLiteral("servbalsas")).then([&](ui::FormBase&) { aberto = true; });
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(aberto);
  // The date goes to the services form through estrada(), as a date and no longer as text.
  EXPECT_EQ(marine::estrada().dataservico, QDate(2026, 2, 28));
}

}  // namespace

namespace {

// Editing replaced or completed sets the total to their sum: 2 + 3 = 5, 1.5 + 0 = 1.5, and 2 with
// completed NULL gives 2. Editing the quantity found leaves the total at 9. ID and baixado are
// refused, since a change there would bypass the line's identity and its write-off.
TEST_F(Lista, AGridEditOfReplacedOrCompletedMakesTheTotal) {
  struct Caso {
    const char* coluna;
    const char* texto;
    QVariant completado;
    bool aceita;
    double total;
  };
  for (const Caso& c : {Caso{"SUBSTITUIDO", "2", 3, true, 5}, Caso{"COMPLETADO", "1,5", 3, true, 1.5},
                        Caso{"SUBSTITUIDO", "2", QVariant(), true, 2}, Caso{"ENCONTRADO", "4", 3, true, 9},
                        Caso{"ID", "77", 3, false, 9}, Caso{"baixado", "1", 3, false, 9}}) {
    SCOPED_TRACE(c.coluna);
    bnc5().execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS BALSA]"));
    bnc5().execute(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], SUBSTITUIDO, COMPLETADO, "
                       "TOTAL) VALUES (?, ?, 1, 'EN001', 0, ?, 9)"),
        {aurora, r1, c.completado});
    const int id = conta(QStringLiteral("SELECT ID FROM [EQUIPAMENTOS BALSA]"));
    EXPECT_EQ(marine::alteraequipamento(bnc5(), id, QString::fromLatin1(c.coluna), QString::fromLatin1(c.texto)), c.aceita);
    EXPECT_DOUBLE_EQ(db::toDouble(valor(QStringLiteral("SELECT TOTAL FROM [EQUIPAMENTOS BALSA]"))), c.total);
    EXPECT_EQ(conta(QStringLiteral("SELECT ID FROM [EQUIPAMENTOS BALSA]")), id);
  }
}

}  // namespace

namespace {

// The checklist's row is written before its equipment, and it is the equipment that is refused.
// Still one checklist and still number 2 in hand show that each failed try was undone as a whole.
TEST_F(Lista, AFailingNewChecklistIsTriedThreeTimesThenReportedWritingNothing) {
  lista(aurora, r1, 2);
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("EQUIPAMENTOS BALSA"),
                             {QStringLiteral("INSERT")});
  abre();
  escolhe(r1);
  h.dialogs().expectMessage(QStringLiteral(" na linha: 260"), ui::ScriptedDialogs::Contains);
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(marine::estrada().ordemlista, 2);  // the checklist in hand stays
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO]")), 1);
}

}  // namespace

namespace {

// Counts the Enter key presses a widget receives.
class Enters : public QObject {
 public:
  int n = 0;
  // Returning false lets the event go on to the grid, so counting changes nothing in how the grid
  // reacts.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) ++n;
    return false;
  }
};

TEST_F(Lista, AnArrowKeyReleasedInTheEquipmentGridSendsItEnter) {
  lista(aurora, r1, 1);
  equipamento(aurora, r1, 1, QStringLiteral("EN001"));
  equipamento(aurora, r1, 1, QStringLiteral("BA002"));
  abre();
  escolhe(r1, 0);
  Enters enters;
  // The filter sits on the grid itself, so it sees just the keys that reach the grid.
  f->Table3->installEventFilter(&enters);
  f->Table3->setFocus();
  // The focus has to have arrived before the keys are sent, or they would go elsewhere.
  h.settle();
  int esperado = 0;
  for (const auto& [tecla, envia] :
       {std::pair{Qt::Key_Down, true}, std::pair{Qt::Key_Up, true}, std::pair{Qt::Key_Left, true}, std::pair{Qt::Key_Right, true},
        std::pair{Qt::Key_A, false}, std::pair{Qt::Key_PageDown, false}}) {
    SCOPED_TRACE(tecla);
    h.pressKey(tecla);
    // The expected count is a running sum, so a key that sends Enter twice or wrongly fails at its
    // own step. The four arrows bring it to 4, and A and Page Down leave it there.
    esperado += envia ? 1 : 0;
    EXPECT_EQ(enters.n, esperado);
  }
}

TEST_F(Lista, TheWorkingFrameStaysCentredOnTheWindow) {
  abre();
  // Two sizes, so that a fixed position that happens to be central in one of them does not pass.
  for (const QSize tamanho : {QSize(1340, 680), QSize(1366, 740)}) {
    f->resize(tamanho);
    f->Form_Activate();
    h.settle();
    const QRect g = f->gr->geometry();
    // QRect::right() is left plus width less one, hence the -1: in a window 1000 wide, a frame 800
    // wide at 100 has its right at 899, and 1000 - 899 - 1 is 100. The tolerance of one covers an
    // odd remainder.
    EXPECT_NEAR(g.left(), f->width() - g.right() - 1, 1) << tamanho.width();
  }
}

}  // namespace
