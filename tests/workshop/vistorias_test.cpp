// The inspections of service orders: the order look-up and its first
// inspection, the header save and its checks, the component tests written,
// loaded back and deleted, the inspection's deletion and its print.

#include "workshop/vistorias.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "records_fixture.h"
#include "registers/client_record.h"
#include "support/business_rows.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "workshop/order_record.h"
#include "workshop/vistoria_record.h"

namespace {

using workshop::EnsaioComponente;
using workshop::Inspecao;

// The first five characters, 00012, are the code of the client that SetUp registers as ACME.
const QString kOrdem = QStringLiteral("00012240001");

// The data is spread over three connections: BNC holds the clients, BNC4 the orders and their
// units, BNC6 the inspections and their component tests. The helpers drive the form by filling its
// fields and calling its lost-focus handlers, then read BNC6 back to see what was really stored.
class Inspecoes : public testregistros::Registros {
 protected:
  // Set by the last step of SetUp from the reference that h.open returns; no test deletes it.
  workshop::inspecoes* f = nullptr;

  // The base set-up comes first, then the rows and the rights, and the form is opened last so that
  // it starts on data and rights already in place.
  void SetUp() override {
    Registros::SetUp();
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.endereco = QStringLiteral("RUA A, 10"); });
    // A client without an address: null, which the register's save never leaves.
    key(QStringLiteral("BNC"))
        .execute(
            QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00077', 'D''AVILA')"));
    // Both numbers begin with 00012 and both rows exist, but only the first can be inspected: the
    // one flagged in [producao p1] is answered as not registered.
    const auto& bnc4 = key(QStringLiteral("BNC4"));
    testsupport::umaordem(kOrdem, QStringLiteral("00012"),
                          [](workshop::CabecalhoOrdem& c) { c.entrada = QStringLiteral("04/03/2024"); });
    // A second-line order under the client, whose code the second line's header save does not write.
    bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [DATA ENTRADA], [DATA SAIDA], "
                                "[producao p1]) VALUES ('00012240002', '00012', ?, ?, TRUE)"),
                 {QDate(2024, 3, 1), QDate(2024, 3, 9)});
    // An order of no registered client, which names none.
    testsupport::umaordem(QStringLiteral("00099240001"), QString(),
                          [](workshop::CabecalhoOrdem& c) { c.entrada = QStringLiteral("01/03/2024"); });
    // C2 goes in before C1 and both share the code 10025, so a picker showing C1 first must have
    // sorted by the number at the client. Unit X belongs to the other order and must not be
    // listed.
    bnc4.execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], TIPO) "
                                "VALUES (?, '10025', 'C2', 'AG'), (?, '10025', 'C1', 'CO2'), ('00099240001', '1', 'X', 'AG')"),
                 {kOrdem, kOrdem});
    // The first flag is the right to save, the second the right to delete. Tests call this again
    // with the form already open, and the form obeys the new rights at its next action.
    direitos("inspecoes", true, true);
    f = static_cast<workshop::inspecoes*>(&h.open(QStringLiteral("inspecoes")));
  }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  // Setting the text alone runs no look-up or save, so the handler is called directly. What it
  // does depends on the index: 0 looks the order up, 3 saves the header, 9 opens the cylinder
  // picker when empty, and 10 writes the component test.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  // Fields 0 to 6 in order: order number, entry date, exit date, responsible person, client code,
  // name and address.
  QStringList cabecalho() {
    QStringList l;
    for (int i = 0; i <= 6; ++i) l << f->t[i]->text();
    return l;
  }
  // Every component test, in the order they were added.
  QStringList testes() {
    db::RecordSet rs = bnc6().query(QStringLiteral("SELECT * FROM CONTROLE ORDER BY [__chave]"));
    QStringList l;
    // SELECT * is read by position, so the expected texts depend on the column order of CONTROLE.
    // Column 5 gives A and follows Ch[1]; column 6 gives V and follows Ch[0], the reverse of the
    // boxes' own order. A cleared box shows as a dash.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text(), rs[4].text(), rs[5].toBool() ? "A" : "-",
                    rs[6].toBool() ? "V" : "-", rs[7].text(), rs[8].text());
    return l;
  }
  // Types a component test and leaves "Resp.".
  void componente(int entrada, const QString& cilindro, const QString& resp, const QString& resultado = QStringLiteral("10")) {
    // Leaving c1 is what fills in the offered pressure, so it has to come before leaving field 10,
    // which writes the row. Field 8 and the two boxes are not touched here; a test that wants
    // other values there sets them before the call.
    f->c1->setCurrentIndex(entrada);
    f->c1_LostFocus();
    f->t[7]->setText(resultado);
    f->t[9]->setText(cilindro);
    sai(10, resp);
  }
};

TEST_F(Inspecoes, AFirstInspectionTakesTheOrdersDatesAndTheClientOfItsFirstFiveCharacters) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Recebimento"));
  // Opening is audited under Pan1 and not under the window title, which is why the check at the
  // end of this test can expect no rows under the title.
  EXPECT_EQ(acoes(QStringLiteral("Pan1")), QStringList{QStringLiteral("Acessou ")});
  EXPECT_FALSE(f->PAN->isVisible());
  EXPECT_TRUE(f->Ch[0]->isChecked() && f->Ch[1]->isChecked());
  for (int i : {4, 5, 6}) EXPECT_FALSE(f->t[i]->isEnabled()) << i;

  // With no inspection stored yet, the entry date comes from the order, while the exit date and
  // the responsible person stay empty.
  sai(0, kOrdem.toLower());
  EXPECT_EQ(cabecalho(), (QStringList{kOrdem, "04/03/2024", "", "", "00012", "ACME", "RUA A, 10"}));

  // A stored header comes back; its client columns give way to the register's.
  workshop::gravainspecao(bnc6(), {kOrdem, QDate(2024, 3, 5), QDate(2024, 3, 8), QStringLiteral("JOAO"), QStringLiteral("00012"),
                                   QStringLiteral("NOME ANTIGO"), QString()});
  // The stored entry date, 05/03, differs from the order's 04/03, so the result shows which of the
  // two wins once a header exists.
  sai(0, kOrdem);
  EXPECT_EQ(cabecalho(), (QStringList{kOrdem, "05/03/2024", "08/03/2024", "JOAO", "00012", "ACME", "RUA A, 10"}));

  f->closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Ensaio de Recebimento")), QStringList());  // no closing row
}

TEST_F(Inspecoes, AnOrderOfTheSecondLineOrWithoutClientIsRefusedAndAnEmptyOneOpensThePicker) {
  sai(0, kOrdem);
  // A refused number must leave the other six fields as the last good look-up filled them. Field 0
  // is left out of the comparison with mid(1) because it holds the number just typed.
  const QStringList antes = cabecalho();
  struct Caso {
    const char* ordem;
    const char* mensagem;
  };
  for (const Caso& k :
       {Caso{"00012240002", "Ordem de Serviço não Cadastrada!"}, Caso{"NADA", "Ordem de Serviço não Cadastrada!"}}) {
    // Queued before the field is left, because the message box opens inside that call.
    h.dialogs().expectMessage(QString::fromUtf8(k.mensagem));
    sai(0, QString::fromLatin1(k.ordem));
    EXPECT_EQ(cabecalho().mid(1), antes.mid(1)) << k.ordem;
  }
  // This order does exist, so the look-up gets past the order check and stops at the client: no
  // client 00099 is registered, hence the different message.
  h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado!"));
  sai(0, QStringLiteral("00099240001"));

  sai(0, QString());
  ASSERT_TRUE(f->PAN->isVisible());
  EXPECT_EQ(coluna(f->table2, 0), (QStringList{"00099240001", kOrdem}));  // main line only
  // Rows count from zero, so this is kOrdem.
  linha(f->table2, 1);
  f->table2_DblClick();
  EXPECT_FALSE(f->PAN->isVisible());
  EXPECT_EQ(f->t[0]->text(), kOrdem);
}

TEST_F(Inspecoes, TheHeaderSaveChecksInOrderAndKeepsOneRowPerOrder) {
  sai(0, kOrdem);
  struct Caso {
    const char* ordem;
    const char* responsavel;
    const char* saida;
    const char* mensagem;
    int foco;
  };
  // The checks run order, responsible, exit date, which is not the order of the fields: focus goes
  // to 0, 3 and then 2. The second case lacks both the responsible person and the date but reports
  // only the former. 31/02/2024 is no real date and is refused just like an empty one.
  const Caso casos[] = {{"", "ANA", "10/03/2024", "Campo Ordem de Serviço é obrigatório!", 0},
                        {"00012240001", "", "", "Campo Responsável é obrigatório!", 3},
                        {"00012240001", "ANA", "", "Campo Data Saída é obrigatório!", 2},
                        {"00012240001", "ANA", "31/02/2024", "Campo Data Saída é obrigatório!", 2}};
  // Run from the menu while another window is active, so each refusal's
  // focus is where it leaves it and no box is left on the way.
  QLineEdit outra;
  outra.show();
  QApplication::setActiveWindow(&outra);
  h.settle();
  for (const Caso& k : casos) {
    f->t[0]->setText(QString::fromLatin1(k.ordem));
    f->t[2]->setText(QString::fromLatin1(k.saida));
    f->t[3]->setText(QString::fromLatin1(k.responsavel));
    h.dialogs().expectMessage(QString::fromUtf8(k.mensagem));
    f->salvar_Click();
    // A window remembers its own focus widget while it is inactive, so the field can be read here
    // although the other window is the active one.
    ASSERT_NE(f->focusWidget(), nullptr);
    EXPECT_EQ(f->focusWidget()->objectName(), QStringLiteral("t(%1)").arg(k.foco)) << k.mensagem;
  }
  outra.hide();
  QApplication::setActiveWindow(f);
  h.settle();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INSPECOES")), 0);

  f->t[0]->setText(kOrdem);
  // Six digits are read as day, month and two-digit year: 100324 becomes 10/03/2024.
  sai(2, QStringLiteral("100324"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("10/03/2024"));
  // Each leaving of field 3 saves the header, and the menu saves it once more below. Three saves
  // of one order must still end in one row, holding the last name in upper case.
  sai(3, QStringLiteral("ana"));
  sai(3, QStringLiteral("bia"));
  f->salvar_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INSPECOES")), 1);
  const std::optional<Inspecao> i = workshop::leinspecao(bnc6(), kOrdem);
  ASSERT_TRUE(i.has_value());
  EXPECT_EQ(i->responsavel, QStringLiteral("BIA"));
  EXPECT_EQ(i->entrada, QDate(2024, 3, 4));
  EXPECT_EQ(i->saida, QDate(2024, 3, 10));
  EXPECT_EQ(i->nome, QStringLiteral("ACME"));

  // Without the right to save nothing changes.
  direitos("inspecoes", false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Está Autorizado a Gravar!"));
  sai(3, QStringLiteral("CIDA"));
  EXPECT_EQ(workshop::leinspecao(bnc6(), kOrdem)->responsavel, QStringLiteral("BIA"));
}

TEST_F(Inspecoes, AComponentOffersItsPressureAndIsReplacedOnlyByTheSameComponentAndCylinder) {
  sai(0, kOrdem);
  // Entries 1 to 7 offer their pressure; later ones and typed texts none.
  for (const auto& [entrada, pressao] : {std::pair{1, "10,5"}, std::pair{4, "28,0"}, std::pair{6, "159-189"},
                                         std::pair{7, "16-17"}, std::pair{8, ""}, std::pair{11, ""}}) {
    // Entry 0 is the blank one that the form returns to after a write, so the components start at
    // 1.
    f->c1->setCurrentIndex(entrada);
    f->c1_LostFocus();
    EXPECT_EQ(f->c->currentText(), QString::fromLatin1(pressao)) << entrada;
  }
  // Both combo boxes accept typed text and cut it when left: 70 letters come back as 60, and 19
  // digits as the first 15.
  f->c1->setEditText(QString(70, u'V'));
  f->c1_LostFocus();
  EXPECT_EQ(f->c1->currentText(), QString(60, u'V'));
  EXPECT_EQ(f->c->currentText(), QString());
  f->c->setEditText(QStringLiteral("1234567890123456789"));
  f->c_LostFocus();
  EXPECT_EQ(f->c->currentText(), QStringLiteral("123456789012345"));

  // Leaving "Resp." empty writes nothing; with text it writes and clears.
  componente(1, QStringLiteral("C1"), QString());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE")), 0);
  // Ch[0] is stored in the column shown as V, so the row below reads A and then a dash.
  f->Ch[0]->setChecked(false);
  f->t[8]->setText(QStringLiteral("OK"));
  componente(1, QStringLiteral("C1"), QStringLiteral("ze"));
  EXPECT_EQ(testes(), QStringList{kOrdem + QStringLiteral("|Manômetro|10,5|10|OK|A|-|C1|ZE")});
  for (int i = 7; i <= 10; ++i) EXPECT_EQ(f->t[i]->text(), QString()) << i;
  // After a write the form is ready for the next test: blank component, both boxes ticked, focus
  // back on c1. The rows written further down therefore carry A and V and an empty field 8 without
  // setting them.
  EXPECT_EQ(f->c1->currentIndex(), 0);
  EXPECT_TRUE(f->Ch[0]->isChecked() && f->Ch[1]->isChecked());
  EXPECT_EQ(h.focusedName(), QStringLiteral("c1"));

  // The same component and cylinder, not loaded, replace the test when
  // asked; another cylinder or component adds one, and the list shows the
  // one just written.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  // The write above cleared the form, so the existing Manômetro and C1 row counts as not loaded
  // and the form asks first. Yes replaces the whole row, blanks included: 10 becomes 11, OK
  // becomes empty, the dash becomes V and ZE becomes LU. It also keeps its place as the first row.
  componente(1, QStringLiteral("C1"), QStringLiteral("LU"), QStringLiteral("11"));
  componente(1, QStringLiteral("C2"), QStringLiteral("LU"));
  componente(2, QStringLiteral("C2"), QStringLiteral("LU"));
  EXPECT_EQ(testes(), (QStringList{kOrdem + QStringLiteral("|Manômetro|10,5|11||A|V|C1|LU"),
                                   kOrdem + QStringLiteral("|Manômetro|10,5|10||A|V|C2|LU"),
                                   kOrdem + QStringLiteral("|Válvula de descarga de Baixa Pressão|28,0|10||A|V|C2|LU")}));
  EXPECT_EQ(coluna(f->table1, 0), QStringList{"Válvula de descarga de Baixa Pressão"});
  // Looking the order up again brings back its full list, all three tests.
  sai(0, kOrdem);
  EXPECT_EQ(f->table1->model()->rowCount(), 3);

  // Without the right to save the entry stays and nothing is written.
  direitos("inspecoes", false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Está Autorizado a Gravar!"));
  componente(3, QStringLiteral("C9"), QStringLiteral("LU"));
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("C9"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE")), 3);
}

TEST_F(Inspecoes, ADoubleClickedTestIsDeletedWithTheRightOrLoadedAndWrittenBackAsANewCylinder) {
  sai(0, kOrdem);
  componente(1, QStringLiteral("C1"), QStringLiteral("LU"));
  // Clearing one box marks the second test. Since the form ticks both by default, an unticked
  // Ch[1] after loading can only have come from the row.
  f->Ch[1]->setChecked(false);
  componente(2, QStringLiteral("C1"), QStringLiteral("LU"));
  sai(0, kOrdem);

  // Without the delete right: loaded, asked nothing.
  direitos("inspecoes", true, false);
  // The list follows the order in which the tests were added, so row 1 is the valve.
  linha(f->table1, 1);
  f->table1_DblClick();
  EXPECT_EQ(f->c1->currentText(), QStringLiteral("Válvula de descarga de Baixa Pressão"));
  EXPECT_EQ(f->c->currentText(), QStringLiteral("28,0"));
  EXPECT_FALSE(f->Ch[1]->isChecked());
  EXPECT_TRUE(f->Ch[0]->isChecked());
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("C1"));
  // Another cylinder adds a test; the loaded one stays.
  f->t[9]->setText(QStringLiteral("C2"));
  sai(10, QStringLiteral("LU"));
  // One valve for C1 and one for C2. With the Manômetro the table now holds three rows, which is
  // why two remain after the deletion below.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE WHERE EQUIPAMENTO LIKE 'Válvula%'")), 2);

  // With it: No loads, Yes deletes that row only.
  direitos("inspecoes", true, true);
  sai(0, kOrdem);
  linha(f->table1, 0);
  // With the delete right the question comes first, and No falls through to loading the test. Row
  // 0 stays selected, so the second double click acts on the same test.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_EQ(f->c1->currentText(), QStringLiteral("Manômetro"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbYes);
  f->table1_DblClick();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE WHERE EQUIPAMENTO = 'Manômetro'")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE")), 2);
  EXPECT_EQ(f->table1->model()->rowCount(), 2);
  // Deleting a single test leaves no audit row under the title, unlike deleting a whole
  // inspection.
  EXPECT_EQ(acoes(f->windowTitle()), QStringList());
}

TEST_F(Inspecoes, TheCylinderPickerListsTheOrdersUnitsByTheirNumber) {
  sai(0, kOrdem);
  // Leaving the cylinder empty opens the picker. A double click there closes it and puts the
  // chosen number in field 9.
  sai(9, QString());
  ASSERT_TRUE(f->Pan1->isVisible());
  EXPECT_EQ(coluna(f->table3, 0), (QStringList{"C1", "C2"}));
  linha(f->table3, 1);
  f->table3_DblClick();
  EXPECT_FALSE(f->Pan1->isVisible());
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("C2"));
}

TEST_F(Inspecoes, DeletingAnInspectionTakesTheHeaderAndEveryTestOfTheOrderOnlyAfterTwoYeses) {
  workshop::gravainspecao(bnc6(), {kOrdem, QDate(2024, 3, 4), QDate(2024, 3, 9), QStringLiteral("JOAO"), {}, {}, {}});
  for (const char* cilindro : {"C1", "C2"})
    workshop::gravacomponente(bnc6(),
                              {kOrdem, QStringLiteral("Manômetro"), {}, {}, {}, true, true, QString::fromLatin1(cilindro), {}});
  // A test of another order, which must survive the deletion.
  workshop::gravacomponente(bnc6(), {QStringLiteral("OUTRA"), QStringLiteral("Manômetro"), {}, {}, {}, true, true, {}, {}});
  sai(0, kOrdem);

  direitos("inspecoes", true, false);
  // The right is checked before anything is asked, so no question is queued for this attempt.
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Excluir"));
  f->excluir_Click();
  direitos("inspecoes", true, true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbNo);
  f->excluir_Click();
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->excluir_Click();
  // The missing right, a No to the first question and a No to the second each leave all three
  // tests: two of this order and the one of OUTRA.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE")), 3);

  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->excluir_Click();
  EXPECT_FALSE(workshop::leinspecao(bnc6(), kOrdem).has_value());
  EXPECT_EQ(testes(), QStringList{QStringLiteral("OUTRA|Manômetro||||A|V||")});
  EXPECT_EQ(f->table1->model()->rowCount(), 0);
  EXPECT_EQ(f->t[0]->text(), QString());
  // Only the deletion that went through is audited, with the number that field 0 held before it
  // was emptied.
  EXPECT_EQ(acoes(f->windowTitle()), QStringList{"Excluiu : " + kOrdem + ", "});

  // An order without a header: nothing asked, its tests stay.
  workshop::gravacomponente(bnc6(), {kOrdem, QStringLiteral("X"), {}, {}, {}, true, true, {}, {}});
  f->t[0]->setText(kOrdem);
  f->excluir_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE")), 2);
}

TEST_F(Inspecoes, AnInspectionWhoseTestsRefuseToGoKeepsItsHeaderUnaudited) {
  workshop::gravainspecao(bnc6(), {kOrdem, QDate(2024, 3, 4), QDate(2024, 3, 9), QStringLiteral("JOAO"), {}, {}, {}});
  workshop::gravacomponente(bnc6(), {kOrdem, QStringLiteral("Manômetro"), {}, {}, {}, true, true, {}, {}});
  // The deletion goes by the number in field 0, so no look-up is needed first.
  f->t[0]->setText(kOrdem);
  // From here CONTROLE refuses every DELETE, so the deletion fails only after both questions are
  // answered Yes. Header and tests go together or not at all: losing the header alone would leave
  // tests that the form no longer offers to delete.
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("CONTROLE"), {QStringLiteral("DELETE")});
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Erro"), ui::ScriptedDialogs::Contains);
  f->excluir_Click();
  EXPECT_TRUE(workshop::leinspecao(bnc6(), kOrdem).has_value());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE")), 1);
  EXPECT_EQ(acoes(f->windowTitle()), QStringList());
}

TEST_F(Inspecoes, ThePrintSelectsTheOrderAsOneQuotedTextAndNeedsOrderAndClient) {
  // The quote inside the number is doubled, so the words after it stay part of the one text
  // compared.
  EXPECT_EQ(workshop::selecaoinspecao(QStringLiteral("A'1 OR 1=1")),
            QStringLiteral("{INSPECOES.ORDEM DE SERVICO} = 'A''1 OR 1=1'"));

  f->t[0]->setText(kOrdem);
  f->imprimir_Click();  // no client code: nothing printed, nothing shown
  EXPECT_EQ(common::relatorio().nomerelatorio, QString());

  workshop::gravainspecao(bnc6(), {kOrdem, QDate(2024, 3, 4), QDate(2024, 3, 9), QStringLiteral("JOAO"), QStringLiteral("00012"),
                                   QStringLiteral("ACME"), QStringLiteral("RUA A, 10")});
  // This inspection serves twice: its name must be absent from the first print, and it is the one
  // selected by the second.
  workshop::gravainspecao(bnc6(),
                          {QStringLiteral("D'1"), QDate(2024, 3, 4), QDate(2024, 3, 9), QStringLiteral("OUTRO"), {}, {}, {}});
  workshop::gravacomponente(bnc6(), {kOrdem, QStringLiteral("Tubo Sifão"), QStringLiteral("28,0"), QStringLiteral("27"),
                                     QStringLiteral("OK"), false, true, QStringLiteral("C1"), QStringLiteral("LU")});
  // The look-up fills in the client code, without which the print does nothing.
  sai(0, kOrdem);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir_Click();
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("inpecao"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Impressão de Inspeções"));
  EXPECT_EQ(r.formulaselecao, "{INSPECOES.ORDEM DE SERVICO} = '" + kOrdem + "'");
  const QString texto = impresso();
  // Reprovado comes from the first of the two flags, stored as false above.
  for (const char* visto : {"00012240001", "JOAO", "09/03/2024", "ACME", "Tubo Sifão", "Reprovado", "LU"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("OUTRO")));

  // A number holding a quote selects its own inspection.
  f->t[0]->setText(QStringLiteral("D'1"));
  // The print needs some client code but does not look it up: this text is no registered client
  // and still lets the report through.
  f->t[4]->setText(QStringLiteral("D'1"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir_Click();
  EXPECT_TRUE(impresso().contains(QStringLiteral("OUTRO")));
}

// Two stations, each on a physical connection of its own, saving the same
// order's header and the same component test at the same time: the order
// keeps one of each.
TEST_F(Inspecoes, TwoStationsSavingOneOrderKeepOneHeaderAndOneTest) {
  // Each station must write through the connection it is handed, not through bnc6(). The stations
  // use the same order, component and cylinder and differ only in the responsible person, so their
  // ten rounds compete for the same two rows. If both found no row and both inserted, the counts
  // below would exceed one.
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC6"), [](const db::Connection& c, int n) {
    const QString resp = QStringLiteral("R%1").arg(n);
    for (int i = 0; i < 10; ++i) {
      workshop::gravainspecao(c, {kOrdem, QDate(2024, 3, 4), QDate(2024, 3, 9), resp, {}, {}, {}});
      workshop::gravacomponente(c, {kOrdem, QStringLiteral("Manômetro"), {}, {}, {}, true, true, QStringLiteral("C1"), resp});
    }
  }));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INSPECOES")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTROLE")), 1);
}

// The header and the test the form loaded write only what its user
// changed: another station's change to another field is kept without a
// question; the same field changed both ways is asked about, and No shows
// it as stored.
TEST_F(Inspecoes, ASaveWritesOnlyWhatItsUserChangedOfTheHeaderAndTheTestItLoaded) {
  // Running the statement inside comooutraestacao makes it count as another station's change. The
  // updates need no WHERE, since each table holds a single row while they run.
  const auto outraestacao = [&](const QString& sql, const db::Params& p = {}) {
    testregistros::comooutraestacao([&] { bnc6().execute(sql, p); });
  };
  // Table and column names cannot be bound as parameters, so they are put into the text. The
  // scalar is enough because there is only one row.
  const auto valor = [&](const char* tabela, const char* coluna) {
    return db::toText(
        bnc6().scalar(QStringLiteral("SELECT [%1] FROM %2").arg(QString::fromUtf8(coluna), QString::fromUtf8(tabela))));
  };
  workshop::gravainspecao(bnc6(), {kOrdem, QDate(2024, 3, 4), QDate(2024, 3, 9), QStringLiteral("JOAO"), QStringLiteral("00012"),
                                   QStringLiteral("ACME"), QStringLiteral("RUA A, 10")});
  sai(0, kOrdem);
  ASSERT_EQ(f->t[3]->text(), QStringLiteral("JOAO"));

  // The form still shows 09/03/2024 as loaded. Writing every field back would undo this
  // 20/03/2024, so the save may write only the responsible person.
  outraestacao(QStringLiteral("UPDATE INSPECOES SET [DATA SAIDA] = ?"), {QDate(2024, 3, 20)});
  sai(3, QStringLiteral("BIA"));
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_EQ(workshop::leinspecao(bnc6(), kOrdem)->saida, QDate(2024, 3, 20));
  EXPECT_EQ(valor("INSPECOES", "RESPONSAVEL"), QStringLiteral("BIA"));

  outraestacao(QStringLiteral("UPDATE INSPECOES SET RESPONSAVEL = 'CIDA'"));
  // Three values meet here: BIA as the form last saved it, CIDA as now stored and DORA as typed.
  // Answering No keeps CIDA and refreshes the form, which then also shows the other station's exit
  // date.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Responsável."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  sai(3, QStringLiteral("DORA"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(valor("INSPECOES", "RESPONSAVEL"), QStringLiteral("CIDA"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("CIDA"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("20/03/2024"));

  // A test loaded from the list.
  direitos("inspecoes", true, false);
  componente(1, QStringLiteral("C1"), QStringLiteral("LU"));
  linha(f->table1, 0);
  f->table1_DblClick();
  outraestacao(QStringLiteral("UPDATE CONTROLE SET [INSP DIMENSIONAL] = 'RISCO'"));
  // The list still holds the question about the responsible person, so the check compares its
  // length before and after instead of expecting it empty.
  const qsizetype perguntas = h.dialogs().questions().size();
  f->t[7]->setText(QStringLiteral("12"));
  sai(10, QStringLiteral("LU"));
  EXPECT_EQ(h.dialogs().questions().size(), perguntas);
  // Both changes survive: 12 from this form and RISCO from the other station.
  EXPECT_EQ(testes(), QStringList{kOrdem + QStringLiteral("|Manômetro|10,5|12|RISCO|A|V|C1|LU")});

  // The write cleared the form, so the test has to be loaded again to give the next save values to
  // compare with.
  linha(f->table1, 0);
  f->table1_DblClick();
  outraestacao(QStringLiteral("UPDATE CONTROLE SET [PRESSAO RES] = '13'"));
  f->t[7]->setText(QStringLiteral("14"));
  // Loaded as 12, stored as 13, typed as 14: the field changed on both sides, so the form asks.
  // After No it keeps the test on screen with the stored values instead of clearing itself.
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: PRESSAO RES."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  sai(10, QStringLiteral("LU"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(testes(), QStringList{kOrdem + QStringLiteral("|Manômetro|10,5|13|RISCO|A|V|C1|LU")});
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("13"));
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("RISCO"));
}

TEST_F(Inspecoes, EnterMovesOnAndLeavingTheOrderLooksItUp) {
  // Typed and left through the keyboard, not through a direct call of the handler, so this also
  // covers the wiring between Enter, the focus change and the look-up. The harness finds controls
  // by object name, written t(0), not by array index.
  h.type(QStringLiteral("t(0)"), kOrdem);
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("ACME"));
}

}  // namespace
