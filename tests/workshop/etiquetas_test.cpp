// The label batch form: choosing a kind, the client lookup and the keys of
// its boxes; generating, clearing and printing the batches of every kind.

#include "workshop/etiquetas.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTemporaryDir>

#include "common/code128_text.h"
#include "common/report_request.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "registers/client_record.h"
#include "security/logged_user.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/label_batch_record.h"
#include "workshop/procedures.h"

namespace {

using workshop::Arredondamento;

TEST(LabelBatchCounts, QuantitiesRoundByKindAndStopAtSixteenBits) {
  struct Caso {
    double valor;
    Arredondamento modo;
    // Empty when the rounded value does not fit in -32768 to 32767. That is a result of its own,
    // distinct from zero.
    std::optional<int> inteiro;
  } casos[] = {
      {2.5, Arredondamento::Par, 2},          {3.5, Arredondamento::Par, 4},          {2.7, Arredondamento::Par, 3},
      {2.7, Arredondamento::Piso, 2},         {-2.5, Arredondamento::Piso, -3},       {32767, Arredondamento::Par, 32767},
      {32767.5, Arredondamento::Par, {}},     {32767.9, Arredondamento::Piso, 32767}, {40000, Arredondamento::Piso, {}},
      {-32768, Arredondamento::Piso, -32768}, {-32769, Arredondamento::Piso, {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(workshop::inteiroetiqueta(c.valor, c.modo), c.inteiro) << c.valor;
  // The decimal separator is the comma. An empty text and a word are both not numbers, which is
  // what lets the form treat them as a missing quantity.
  EXPECT_EQ(workshop::lenumeroetiqueta(QStringLiteral("2,5")), 2.5);
  EXPECT_FALSE(workshop::lenumeroetiqueta(QString()));
  EXPECT_FALSE(workshop::lenumeroetiqueta(QStringLiteral("dez")));
  // The padding counts digits only, so the minus sign of -7 comes on top of the five and the text
  // has six characters.
  EXPECT_EQ(workshop::cincodigitos(7), QStringLiteral("00007"));
  EXPECT_EQ(workshop::cincodigitos(-7), QStringLiteral("-00007"));
  EXPECT_EQ(workshop::cincodigitos(32767), QStringLiteral("32767"));
}

// What a quantity or a number past the 16-bit limit is refused with.
const QString Limite = QStringLiteral(
    "A Quantidade de Etiquetas passa do limite de 32.767! Digite uma quantidade de até 32.767 e gere o restante em outro lote.");
// This one answers for the ends of a numbered range, m(1) and m(2); Limite answers for the
// quantity in m(0). The range test needs both, since each box is refused with its own text.
const QString NumeroLimite =
    QStringLiteral("Os Números das Etiquetas vão até 32.767! Digite um Número Inicial e um Final de até 32.767.");

// Fixture for the form tests. The helpers call the form's handlers directly and then read the
// table through the connection, so a test checks what was stored and not only what the form shows.
class Etiquetas : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Borrowed from the harness and null until abre() runs, so escolhe, gera and existentes need an
  // open form. A test that closes the form must call abre() again before using it.
  workshop::etiquetas* f = nullptr;

  // The base class comes first, since the tables need its database. Procedures and forms are
  // registered before any test opens the form by name.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    testsupport::installProgramTables({{"mestre", "CLIENTES ETIQUETAS"},
                                       {"mestre1", "MATERIAIS"},
                                       {"mestre1", "LOTES DE MATERIAIS"},
                                       {"mestre1", "EMPRESA"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"SENHAS", "controlsenha"},
                                       {"mestre5", "eventos"}});
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    // Printing opens this form modally. A bare form under the same name is enough, because the
    // tests check the request left for it and not its contents.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // The validity lines are worked out from this clock: with March 2024 they read MARÇO/2024 and,
    // one year on, MARÇO/2025. Tests that compare those texts depend on this date.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    // Full rights are the starting point; the rights test grants again with one of them taken
    // away.
    testsupport::concede(QStringLiteral("etiquetas"));
  }

  // BNC reaches the registers, such as EMPRESA and the lots, and BNC1 the label table. SQL sent to
  // the wrong one would not find its table.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // The cast is unchecked and relies on the name being registered for this very class. Activation
  // is run by hand after opening, and again by the test that changes the rights of an open form.
  void abre() {
    f = static_cast<workshop::etiquetas*>(&h.open(QStringLiteral("etiquetas")));
    f->Form_Activate();
  }
  // In Qt, setChecked does not emit clicked, so the handler is called separately. Checking the
  // button alone would leave the lines, frames and focus of the previous kind.
  void escolhe(int kind) {
    f->op[kind]->setChecked(true);
    f->op_Click(kind);
  }
  // Index 2 of the button array generates; 3 clears the table and 1 prints.
  void gera() { f->cmd_Click(2); }
  // The rows of the table, their lines joined by "|" (nulls as "~").
  QStringList linhas() {
    db::RecordSet rs = bnc1().query(QStringLiteral("SELECT * FROM [CLIENTES ETIQUETAS]"));
    QStringList r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList l;
      // The first six columns are the label's lines. A null is kept apart from an empty text, so a
      // row of A, empty, C with nulls after it reads "A||C" once the trailing marks are dropped.
      for (int i = 0; i < 6; ++i) l << (rs.value(i).isNull() ? QStringLiteral("~") : rs.value(i).toString());
      while (!l.isEmpty() && l.last() == QLatin1String("~")) l.removeLast();
      r << l.join(u'|');
    }
    return r;
  }
  // The rows are written past the form, so its data control has to be refreshed to take notice of
  // them before a test expects the question about existing labels.
  void existentes(int n) {
    workshop::anexaetiquetas(bnc1(), workshop::repete({QStringLiteral("VELHA")}, n));
    f->dados->refresh();
  }
  void produto(const char* codigo, const QString& descricao) { testsupport::umproduto(QString::fromLatin1(codigo), descricao); }
  void lote(const char* codigo, const char* lote, const QVariant& quantidade, const QDateTime& quando) {
    bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, QUANTIDADE, [DATA LANCAMENTO]) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(codigo), QString::fromLatin1(lote), quantidade, quando});
  }
  // Audit entries are looked up by the form's title. Their texts are compared exactly, including
  // the trailing space in some of them.
  QStringList auditadas() { return testsupport::acoesauditadas(QStringLiteral("Emissão de Etiquetas")); }
};

// Rows of one, two and three lines are mixed in a batch of 252, so a change in the number of lines
// must neither lose a row nor alter the order.
TEST_F(Etiquetas, ABatchIsAppendedWholeAndInItsOrder) {
  std::vector<workshop::Etiqueta> lote = workshop::numeradas(1, 250, true);
  // Inserted after the first 120 numbers, this row takes index 120 and moves the later ones up by
  // one: 00121 is at index 121 and 00250 at index 250.
  lote.insert(lote.begin() + 120, {QStringLiteral("OS"), QStringLiteral("SEGUNDA")});
  lote.push_back({QStringLiteral("A"), QString(), QStringLiteral("C")});
  workshop::anexaetiquetas(bnc1(), lote);
  const QStringList l = linhas();
  ASSERT_EQ(l.size(), 252);
  EXPECT_EQ(l[0], QStringLiteral("00001"));
  EXPECT_EQ(l[119], QStringLiteral("00120"));
  EXPECT_EQ(l[120], QStringLiteral("OS|SEGUNDA"));
  EXPECT_EQ(l[121], QStringLiteral("00121"));
  EXPECT_EQ(l[250], QStringLiteral("00250"));
  EXPECT_EQ(l[251], QStringLiteral("A||C")) << "an empty line is text, the lines after the last are null";
}

// The company boxes are filled from the EMPRESA row marked padrao and can be edited for the
// labels, but the register must keep its own text after the form closes.
TEST_F(Etiquetas, OpensOnValidityWithTheCompanyAndTheCountAndNeverWritesTheCompanyBack) {
  bnc().execute(
      QStringLiteral("INSERT INTO EMPRESA (NOME, ENDERECO, CIDADE, CEP, padrao) VALUES (?, ?, ?, ?, TRUE)"),
      {QStringLiteral("Extintores Sul"), QStringLiteral("Rua A, 10"), QStringLiteral("Curitiba"), QStringLiteral("80000-000")});
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Emissão de Etiquetas"));
  EXPECT_TRUE(f->op[0]->isChecked());
  EXPECT_TRUE(f->m[4]->text().isEmpty()) << "an empty table leaves the count empty";
  EXPECT_TRUE(f->FR[3]->isVisible());
  EXPECT_EQ(f->T[8]->text(), QStringLiteral("Extintores Sul"));
  EXPECT_EQ(f->T[7]->text(), QStringLiteral("80000-000"));
  EXPECT_EQ(auditadas(), QStringList{QStringLiteral("Acessou ")});

  // Upper-casing the company's name on leaving its box stays on the form.
  f->T[8]->setText(QStringLiteral("outro nome"));
  // Leaving the box is simulated by calling its handler, which does the upper-casing. The query
  // after closing then proves that neither the typed text nor its upper-case form reached the
  // table.
  f->T_LostFocus(8);
  EXPECT_EQ(f->T[8]->text(), QStringLiteral("OUTRO NOME"));
  f->closeForm();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT NOME FROM EMPRESA")).toString(), QStringLiteral("Extintores Sul"));
  EXPECT_EQ(auditadas(), QStringList{QStringLiteral("Acessou ")}) << "no audit row on closing";

  // Rows outlive the form: reopening shows their count.
  workshop::anexaetiquetas(bnc1(), workshop::repete({QStringLiteral("A")}, 3));
  abre();
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("3"));
}

TEST_F(Etiquetas, ChoosingAKindFillsOrEmptiesTheLinesAndMovesTheFocus) {
  abre();
  for (const auto& [dia, linha2, linha4] :
       {std::tuple{QDate(2024, 1, 1), "ULTIMA MANUTENÇÃO JANEIRO/2024", "JANEIRO/2025"},
        std::tuple{QDate(2024, 12, 31), "ULTIMA MANUTENÇÃO DEZEMBRO/2024", "DEZEMBRO/2025"}}) {
    // The clock is set before the kind is chosen, because choosing it is what writes the dated
    // lines.
    h.clock().setNow(QDateTime(dia, QTime(8, 0)));
    f->T[1]->setText(QStringLiteral("CLIENTE"));
    escolhe(0);
    EXPECT_TRUE(f->T[1]->text().isEmpty());
    EXPECT_EQ(f->T[2]->text(), QString::fromUtf8(linha2));
    EXPECT_EQ(f->T[3]->text(), QStringLiteral("VALIDADE"));
    EXPECT_EQ(f->T[4]->text(), QString::fromUtf8(linha4));
    EXPECT_EQ(f->T[14]->text(), QStringLiteral("TIPO"));
    EXPECT_EQ(f->T[15]->text(), QStringLiteral("CAPACIDADE"));
  }
  f->T[1]->setText(QStringLiteral("TYPED"));
  escolhe(1);
  for (int i : {1, 2, 3, 4, 14, 15}) EXPECT_TRUE(f->T[i]->text().isEmpty()) << i;

  // An empty quantity becomes 0 and takes the focus. Once a quantity is there, choosing the same
  // kind again goes straight to the initial number in m(1).
  f->m[0]->clear();
  escolhe(3);
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(0)"));
  f->m[0]->setText(QStringLiteral("10"));
  escolhe(3);
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(1)"));
  EXPECT_TRUE(f->FR[1]->isVisible());
  // Kinds 5 and 6 start again from quantity 0, whatever was typed before: the 10 here, and the 4
  // below, are both dropped.
  escolhe(5);
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(11)"));
  // The frame chosen before goes out of sight, and so out of reach of Tab.
  EXPECT_FALSE(f->FR[1]->isVisible());
  EXPECT_FALSE(f->T[1]->isVisible());
  f->m[0]->setText(QStringLiteral("4"));
  escolhe(6);
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  // Enter in the quantity stays there with kind 6, goes to the first field otherwise.
  h.click(QStringLiteral("m(0)"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(0)"));
  escolhe(4);
  h.click(QStringLiteral("m(0)"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(0)"));
}

TEST_F(Etiquetas, AFiveCharacterCodeInLineOneLooksTheClientUp) {
  testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("Posto Central"), [](registers::FichaCliente& c) {
    c.endereco = QStringLiteral("Rua das Flores");
    c.numero = QStringLiteral("12");
  });
  testsupport::umcliente(QStringLiteral("00013"), QStringLiteral("Sem Rua"),
                         [](registers::FichaCliente& c) { c.numero = QStringLiteral("7"); });
  abre();
  escolhe(1);
  struct Caso {
    // Street and number are joined by a comma that stays even without a street, hence ",7" for
    // client 00013.
    const char *digitado, *linha1, *linha2;
  } casos[] = {
      {"00012", "POSTO CENTRAL", "Rua das Flores,12"}, {"00013", "SEM RUA", ",7"}, {"0001", "0001", ""}, {"99999", "99999", ""}};
  for (const Caso& c : casos) {
    // Cleared for each case, or the address found for the previous client could pass for the
    // result of a code that finds nothing.
    f->T[2]->clear();
    h.click(QStringLiteral("T(1)"));
    f->T[1]->setText(QString::fromLatin1(c.digitado));
    // Enter moves the focus on, and leaving the box also upper-cases it, so the registered "Posto
    // Central" ends as "POSTO CENTRAL".
    h.pressEnter();
    EXPECT_NE(h.focusedName(), QStringLiteral("T(1)")) << c.digitado;
    EXPECT_EQ(f->T[1]->text(), QString::fromLatin1(c.linha1)) << c.digitado;  // upper-cased on leaving
    EXPECT_EQ(f->T[2]->text(), QString::fromLatin1(c.linha2)) << c.digitado;
  }
  // The stock date is laid out on leaving its box.
  f->T[13]->setText(QStringLiteral("010324"));
  f->T_LostFocus(13);
  EXPECT_EQ(f->T[13]->text(), QStringLiteral("01/03/2024"));
}

TEST_F(Etiquetas, AQuantityTakesOneCommaAndNoFullStop) {
  abre();
  // Of "1.2,5,a" the full stop and the second comma are dropped, but the letter gets through. Text
  // that is no number is therefore refused only when generating, as "dez" is in the validity test.
  h.type(QStringLiteral("m(0)"), QStringLiteral("1.2,5,a"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("12,5a"));
  // Escape closes the form, so the check asks the registry by name and does not touch f.
  h.pressKey(Qt::Key_Escape);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("etiquetas")), nullptr);
}

TEST_F(Etiquetas, ValidityLabelsNeedALineAndAQuantityAndFollowOrReplaceTheRows) {
  abre();
  escolhe(0);
  // Boxes 14 and 15 still hold TIPO and CAPACIDADE here and the batch is refused all the same:
  // those two alone do not count as a label with data.
  for (int i : {2, 3, 4}) f->T[i]->clear();
  f->m[0]->setText(QStringLiteral("3"));
  h.dialogs().expectMessage(QStringLiteral("Não Tem Dados Nos Campos para Gerar as Etiquetas!"));
  gera();
  // Choosing the kind again refills the lines, so the refusals that follow can only come from the
  // quantity.
  escolhe(0);
  for (const char* q : {"0", "", "dez"}) {
    f->m[0]->setText(QString::fromLatin1(q));
    h.dialogs().expectMessage(QStringLiteral("Esta Faltando a Quantidade de Etiquetas a Serem Geradas!"));
    gera();
  }
  // A quantity past the limit is told so, naming it.
  for (const char* q : {"32768", "99999"}) {
    f->m[0]->setText(QString::fromLatin1(q));
    h.dialogs().expectMessage(Limite);
    gera();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(linhas().isEmpty());

  f->T[1]->setText(QStringLiteral("POSTO"));
  f->m[0]->setText(QStringLiteral("2,5"));  // two: a half goes to the even neighbour
  gera();
  const QString etiqueta = QStringLiteral("POSTO|ULTIMA MANUTENÇÃO MARÇO/2024|VALIDADE|MARÇO/2025|TIPO|CAPACIDADE");
  EXPECT_EQ(linhas(), QStringList(2, etiqueta));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("2"));

  // No keeps the rows and appends; Yes empties the table first.
  f->m[0]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?")).answer(ui::vbNo);
  gera();
  EXPECT_EQ(linhas().size(), 3);
  h.dialogs().expectQuestion(QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?")).answer(ui::vbYes);
  gera();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), QStringList{etiqueta});
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("1"));
  // Each generation leaves one entry however many rows it adds. Answering Yes leaves an entry for
  // the clearing, ahead of the one for the new batch.
  EXPECT_EQ(auditadas(), (QStringList{"Acessou ", "adic Etiq Avuls/Validade", "adic Etiq Avuls/Validade",
                                      "Limpou Banco Etiquetas", "adic Etiq Avuls/Validade"}));
}

TEST_F(Etiquetas, NumberedLabelsCountUpAndASwappedRangeIsPutRight) {
  abre();
  escolhe(3);
  // Quantity 0 gives plain numbers and a non-zero one pads them to five digits. It is a number of
  // copies only when both ends are equal: 7 to 7 with 2 gives two rows of 00007, while 8 to 5 with
  // 3 gives each number from 00005 to 00008 once. An end that is empty or 0 counts as missing.
  struct Caso {
    const char *de, *ate, *quantidade;
    QStringList esperadas;
    QString mensagem;
  } casos[] = {
      {"5", "8", "0", {"5", "6", "7", "8"}, {}},
      {"8", "5", "3", {"00005", "00006", "00007", "00008"}, {}},
      {"7", "7", "2", {"00007", "00007"}, {}},
      {"7",
       "7",
       "",
       {},
       QStringLiteral(
           "Quando o Número Final for Igual ao Inicial\rSe faz Necessária a Quantidade de Etiquetas a Serem Geradas!")},
      {"7", "7", "40000", {}, Limite},
      {"3", "0", "1", {}, QStringLiteral("Não Tem Número Inicial ou Final!")},
      {"", "5", "1", {}, QStringLiteral("Não Tem Número Inicial ou Final!")},
      {"1", "40000", "0", {}, NumeroLimite},
      {"99999", "5", "0", {}, NumeroLimite},
  };
  for (const Caso& c : casos) {
    // Each case starts from an empty table, and the form is refreshed to know it. Otherwise the
    // rows of the case before would bring up the question about clearing, which is not scripted
    // here.
    bnc1().execute(QStringLiteral("DELETE FROM [CLIENTES ETIQUETAS]"));
    f->dados->refresh();
    f->m[1]->setText(QString::fromLatin1(c.de));
    f->m[2]->setText(QString::fromLatin1(c.ate));
    f->m[0]->setText(QString::fromLatin1(c.quantidade));
    if (!c.mensagem.isEmpty()) h.dialogs().expectMessage(c.mensagem);
    gera();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.de << '-' << c.ate;
    EXPECT_EQ(linhas(), c.esperadas) << c.de << '-' << c.ate;
  }
  // The reversed range left the boxes in order and the quantity at 0.
  existentes(1);
  f->m[1]->setText(QStringLiteral("8"));
  f->m[2]->setText(QStringLiteral("5"));
  f->m[0]->setText(QStringLiteral("3"));
  h.dialogs().expectQuestion(QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?")).answer(ui::vbYes);
  gera();
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("5"));
  EXPECT_EQ(f->m[2]->text(), QStringLiteral("8"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  // The one old row was cleared by the Yes, so the count is just the four numbers from 5 to 8.
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("4"));
}

TEST_F(Etiquetas, StockLabelsByTypedQuantityOrByLot) {
  // Descriptions run against the order of the codes, so sorting by description shows: ANEL is
  // 00012 and VALVULA is 00010. The 100-character description tests the cut to 80, and 00020 lies
  // outside the range.
  produto("00010", QStringLiteral("VALVULA"));
  produto("00011", QString(100, u'D'));
  produto("00012", QStringLiteral("ANEL"));
  produto("00020", QStringLiteral("FORA DA FAIXA"));
  // The lots cover a date with a time, a quantity of zero and an ordinary quantity. Product 00011
  // has no lot, so it appears only in the batch made from a typed quantity.
  lote("00010", "L1", 25, QDateTime(QDate(2024, 2, 1), QTime(14, 30)));
  lote("00012", "L2", 0, QDateTime(QDate(2024, 2, 2), QTime(0, 0)));
  lote("00012", "L3", 2, QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
  abre();
  escolhe(5);
  f->T[11]->setText(QStringLiteral("00010"));
  f->T[10]->setText(QStringLiteral("00012"));
  f->T[12]->setText(QStringLiteral("A1"));
  f->T[13]->setText(QStringLiteral("01/03/2024"));

  // A typed quantity: copies of every product of the range, by description.
  f->m[0]->setText(QStringLiteral("2"));
  gera();
  // With a typed quantity, the lot and date come from boxes 12 and 13. The batches made by lot
  // take them from the lots table instead.
  const QString cauda = QStringLiteral("|Lote.: A1|Data.: 01/03/2024");
  const QString longo = QStringLiteral("00011|") + QString(80, u'D') + cauda;
  EXPECT_EQ(linhas(), (QStringList{"00012|ANEL" + cauda, "00012|ANEL" + cauda, longo, longo, "00010|VALVULA" + cauda,
                                   "00010|VALVULA" + cauda}));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("6")) << "the new rows are counted, so they can be printed";

  const QString limpar = QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?");
  const QString uma = QStringLiteral("Deseja Apenas Uma Etiqueta de Cada Item do Período?");
  const QString porlote =
      QStringLiteral("Deseja Etiquetas de Acordo com a Quantidade de Itens em cada Lote?\rEx.: Quant = 25 Gera 25 Etiquetas");
  // No quantity, one label per lot; the quantity box becomes 1.
  f->m[0]->setText(QStringLiteral("0"));
  h.dialogs().expectQuestion(limpar).answer(ui::vbYes);
  h.dialogs().expectQuestion(uma).answer(ui::vbYes);
  gera();
  // One label per lot ignores the quantity held, so the empty lot L2 gets its label too. A date at
  // midnight is printed without a time, while L1 keeps its 14:30:00.
  EXPECT_EQ(linhas(), (QStringList{"00012|ANEL|Lote.: L2|Data.: 02/02/2024", "00012|ANEL|Lote.: L3|Data.: 03/02/2024",
                                   "00010|VALVULA|Lote.: L1|Data.: 01/02/2024 14:30:00"}));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("1"));
  // By lot quantity: 25 labels of L1, none of L2, two of L3.
  f->m[0]->setText(QString());
  h.dialogs().expectQuestion(limpar).answer(ui::vbYes);
  h.dialogs().expectQuestion(uma).answer(ui::vbNo);
  h.dialogs().expectQuestion(porlote).answer(ui::vbYes);
  gera();
  const QStringList porquantidade = linhas();
  EXPECT_EQ(porquantidade.size(), 27);
  EXPECT_EQ(porquantidade.count(QStringLiteral("00010|VALVULA|Lote.: L1|Data.: 01/02/2024 14:30:00")), 25);
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("27"));
  // No twice: nothing is added.
  h.dialogs().expectQuestion(limpar).answer(ui::vbNo);
  h.dialogs().expectQuestion(uma).answer(ui::vbNo);
  h.dialogs().expectQuestion(porlote).answer(ui::vbNo);
  gera();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas().size(), 27);

  // A lot holding more than a batch may copy adds nothing.
  lote("00010", "L9", 40000, QDateTime(QDate(2024, 2, 4), QTime(0, 0)));
  h.dialogs().expectQuestion(limpar).answer(ui::vbNo);
  h.dialogs().expectQuestion(uma).answer(ui::vbNo);
  h.dialogs().expectQuestion(porlote).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("O Lote L9 tem mais de "), ui::ScriptedDialogs::Contains);
  gera();
  // So does a typed quantity past the limit, before any question, told so.
  f->m[0]->setText(QStringLiteral("40000"));
  h.dialogs().expectMessage(Limite);
  gera();
  // An initial code not registered, or a range without products.
  f->m[0]->setText(QStringLiteral("1"));
  f->T[11]->setText(QStringLiteral("00001"));
  h.dialogs().expectQuestion(limpar).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Produto Inicial Não Cadastrado"));
  gera();
  // The initial product exists this time, but the range runs from 00020 down to 00019 and holds no
  // product, which has its own message.
  f->T[11]->setText(QStringLiteral("00020"));
  f->T[10]->setText(QStringLiteral("00019"));
  h.dialogs().expectQuestion(limpar).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Não Existem Lotes Para este Periodo"));
  gera();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas().size(), 27);
  // Three runs above added rows but two entries with this exact text are expected, so not every
  // way of making stock labels writes it.
  EXPECT_EQ(auditadas().count(QStringLiteral("Adic Etiq. Estoque ")), 2);
}

TEST_F(Etiquetas, AddressServiceOrderAndBarcodeLabelsAndTheirRefusals) {
  abre();
  escolhe(2);
  // Listed in the order of the label's lines. With only box 6 filled, the text lands on the third
  // line and the others are stored as empty text, giving "||CURITIBA|".
  for (int i : {8, 5, 6, 7}) f->T[i]->clear();
  f->m[0]->setText(QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral("Não Tem Dados Nos Campos para Gerar as Etiquetas!"));
  gera();
  f->T[6]->setText(QStringLiteral("CURITIBA"));
  gera();
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("||CURITIBA|")});

  escolhe(4);
  for (const char* q : {"", "40000"}) {
    f->m[0]->setText(QString::fromLatin1(q));
    // The first character of q tells the cases apart: it is the terminator for the empty text, so
    // that case expects the message for a missing quantity.
    h.dialogs().expectMessage(*q ? Limite : QStringLiteral("Falta a Quantidade!"));
    gera();
    EXPECT_EQ(h.focusedName(), QStringLiteral("m(0)"));
  }
  f->T[0]->setFocus();
  // This kind rounds down, so 2,7 makes two labels, where rounding to the nearest would make
  // three. The quantity is checked before the order number, which is why a valid one is needed to
  // reach the next message.
  f->m[0]->setText(QStringLiteral("2,7"));
  h.dialogs().expectMessage(QStringLiteral("Não Tem o Número Da O.S!"));
  gera();
  f->T[0]->setText(QStringLiteral("00012/24/001"));
  f->T[9]->setText(QStringLiteral("POSTO"));
  h.dialogs().expectQuestion(QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?")).answer(ui::vbYes);
  gera();
  EXPECT_EQ(linhas(), QStringList(2, QStringLiteral("00012/24/001|POSTO")));

  escolhe(6);
  // The phrase is checked before the quantity, which choosing this kind has just set to 0.
  h.dialogs().expectMessage(QStringLiteral("Falta a Digitar frase!"));
  gera();
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(17)"));
  f->T[17]->setText(QStringLiteral("EXT-000123"));
  f->m[0]->setText(QStringLiteral("40000"));
  h.dialogs().expectMessage(Limite);
  gera();  // refused before the question
  f->m[0]->setText(QStringLiteral("0"));
  // The Yes is carried out before the quantity of 0 ends the run, so the old rows are gone
  // although no new ones come.
  h.dialogs().expectQuestion(QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?")).answer(ui::vbYes);
  gera();  // quantity 0: nothing added, nothing said
  EXPECT_TRUE(linhas().isEmpty());
  f->m[0]->setText(QStringLiteral("3"));
  // Pressed through the harness this time, so the button's connection to its handler is tested
  // too. The table is empty, hence no question.
  h.click(QStringLiteral("cmd(2)"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), QStringList(3, QStringLiteral("EXT-000123")));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("3"));
}

TEST_F(Etiquetas, RightsComeFirstAndAYesWithoutTheDeleteRightKeepsTheRows) {
  testsupport::concede(QStringLiteral("etiquetas"), testsupport::Concessao().gravar(false));
  abre();
  existentes(2);
  // No kind has been given a quantity or all its fields, and old rows exist. Getting only the
  // rights message shows that the right is checked before the fields and before the question.
  for (int kind = 0; kind < 7; ++kind) {
    escolhe(kind);
    h.dialogs().expectMessage(kind == 2 ? QStringLiteral("Você Não Esta Autorizado a Criar Etiquetas!")
                                        : QStringLiteral("Você Não Esta Autorizado a Criar Etiquetas"));
    gera();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << kind;
  }
  testsupport::concede(QStringLiteral("etiquetas"), testsupport::Concessao().excluir(false));
  // The form is already open, so activation is run again for the new rights to take effect.
  f->Form_Activate();
  escolhe(6);
  f->T[17]->setText(QStringLiteral("X"));
  f->m[0]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?")).answer(ui::vbYes);
  // Without the right to delete, a Yes stops the whole run: the old rows stay and the new label is
  // not added. Answering No needs no such right and appends.
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir"));
  gera();
  EXPECT_EQ(linhas(), QStringList(2, QStringLiteral("VELHA")));
  h.dialogs().expectQuestion(QStringLiteral("Já Existem Etiquetas no Banco Deseja Limpar?")).answer(ui::vbNo);
  gera();
  EXPECT_EQ(linhas(), (QStringList{"VELHA", "VELHA", "X"}));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir"));
  f->cmd_Click(3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas().size(), 3);
}

TEST_F(Etiquetas, ClearEmptiesTheTableForEveryoneAndAFailedBatchIsTold) {
  abre();
  // Clearing an empty table is silent. It leaves no audit entry either, as the list checked below
  // holds a single clearing.
  f->cmd_Click(3);  // empty: nothing happens
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  existentes(4);
  h.click(QStringLiteral("limpa"));  // the menu entry runs the button's action
  EXPECT_TRUE(linhas().isEmpty());
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("0"));
  EXPECT_EQ(auditadas(), (QStringList{"Acessou ", "Limpou Banco Etiquetas"}));

  // Only INSERT is refused, so the table can still be read and the failure comes from adding the
  // batch. No row may remain afterwards.
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("CLIENTES ETIQUETAS"),
                             {QStringLiteral("INSERT")});
  escolhe(1);
  f->T[1]->setText(QStringLiteral("LINHA"));
  f->m[0]->setText(QStringLiteral("5"));
  // The failure is told in a box of the question type, matched by a fragment of its text.
  h.dialogs().expectQuestion(QStringLiteral("na linha 5 - "), ui::ScriptedDialogs::Contains);
  gera();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(Etiquetas, PrintUsesTheKindInHandAndTheTemplatesPrintTheRows) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Não Existem Etiquetas para Imprimir!"));
  f->cmd_Click(1);
  // The report request is shared by the whole program, so a refused print must leave it without a
  // report name.
  EXPECT_TRUE(common::relatorio().nomerelatorio.isEmpty());

  escolhe(6);
  f->T[17]->setText(QStringLiteral("EXT-000123"));
  f->m[0]->setText(QStringLiteral("2"));
  gera();
  // Printing has to reset both selection formulas. One left behind names another table and would
  // be applied to the labels.
  common::relatorio().formulaselecao2 = QStringLiteral("{ORDEM.NUMERO RETIRADA} = 'X'");  // left by another form
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->cmd_Click(1);
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("etiqcli6"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Etiquetas"));
  EXPECT_TRUE(r.formulaselecao.isEmpty());
  EXPECT_TRUE(r.formulaselecao2.isEmpty());

  // The real templates are rendered from the source tree, so this part checks the layouts together
  // with the rows.
  report::setTemplateFolders({QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
  // The engine draws the barcodes through the program's encoder.
  report::registerFunction(QStringLiteral("geracodigo128"), 1, 1, [](const std::vector<report::Value>& a) {
    return report::Value::text(common::geracodigo128(a[0].display()));
  });
  QTemporaryDir pasta;
  // Renders one template to a PDF and returns its path. A template that is not found fails the
  // test but returns an empty path, so the report is never used while null.
  auto imprime = [&](const QString& nome) {
    auto rel = report::Report::open(report::findTemplate(nome, report::templateFolders()));
    EXPECT_TRUE(rel) << nome.toStdString();
    if (!rel) return QString();
    const QString arquivo = pasta.filePath(nome + QStringLiteral(".pdf"));
    report::writePdf(rel->render(), arquivo);
    return arquivo;
  };
  // A second text, with a hyphen and a slash, checks that the encoded symbol reads back exactly as
  // stored.
  workshop::anexaetiquetas(bnc1(), {{"LOTE-77/24"}});
  const QString barras = imprime(QStringLiteral("etiqcli6"));
  QStringList lidos = pdftools::symbols(barras);
  lidos.removeDuplicates();  // zbar may read two equal symbols of one row as one
  EXPECT_EQ(lidos, (QStringList{"CODE-128:EXT-000123", "CODE-128:LOTE-77/24"}));
  // The printed text makes up for the removed duplicates: both labels of the batch must be on the
  // page, even if the reader saw one symbol.
  EXPECT_EQ(pdftools::text(barras).count(QStringLiteral("EXT-000123")), 2);

  // The same rows with another kind's template; every template reads the table.
  escolhe(3);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->cmd_Click(1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("etiqcli3"));
  workshop::anexaetiquetas(bnc1(), {{"LINHA UM", "LINHA DOIS", "LINHA TRES", "LINHA QUATRO", "LINHA CINCO", "LINHA SEIS"}});
  for (const char* nome : {"etiqcli", "etiqcli1", "etiqcli2", "etiqcli3", "etiqcli4", "etiqcli5"}) {
    const QString texto = pdftools::text(imprime(QString::fromLatin1(nome)));
    EXPECT_TRUE(texto.contains(QStringLiteral("LINHA UM"))) << nome << texto.toStdString();
    // The two rows from the first batch are still in the table, so each template must print one
    // label per row and not just the latest.
    EXPECT_EQ(texto.count(QStringLiteral("EXT-000123")), 2) << nome;
  }
  EXPECT_TRUE(pdftools::text(imprime(QStringLiteral("etiqcli"))).contains(QStringLiteral("LINHA SEIS")));
}

}  // namespace
