// The telephone follow-up desk on screen: the client looked up by code, the
// note of a call stored once a day unless asked, the call-back day, the
// save right, the sent-quote lists by period and client, their follow-up
// columns changed only with the right, and the quote opened from a list.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/report_request.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "sales/aprovados/aprovados.h"
#include "platform/db/procedures.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/report/output.h"
#include "sales/forms.h"
#include "sales/procedures.h"
#include "support/printed_text.h"
#include "support/recorded_procedures.h"
#include "sales/telemarketing_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

// A quote form that only records the code written into its box.
struct Aberto {
  // Both values are taken when the form is shown: the object name it was registered under and the
  // text its box held at that moment.
  QString formulario, codigo;
};
// Shared by every OrcamentoFalso and alive for the whole test program, so SetUp must clear it or a
// test would count the quotes opened by an earlier one.
QList<Aberto> abertos;

// SetUp registers this class as both "avulsos" and "avulsos2", so a double click that opens a
// quote ends here. It can be told which form was opened and with which code without loading a
// quote.
class OrcamentoFalso : public ui::FormBase {
 public:
  explicit OrcamentoFalso(const QString& nome) : ui::FormBase(nome) {
    caixa = new QLineEdit(this);
    // Code outside this file cannot name this class, so the object name is how the opener can
    // reach the box. Change it and the recorded codes stay empty.
    caixa->setObjectName(QStringLiteral("t(0)"));
  }
  // Records before handing on to the base class. The code must be in the box before the form is
  // shown, since text written later is not seen, and a second show would add a second entry.
  void showEvent(QShowEvent* e) override {
    abertos.append({objectName(), caixa->text()});
    ui::FormBase::showEvent(e);
  }
  QLineEdit* caixa;
};

// Gives a test its own tables, a logged user, a fixed clock, one client and full default rights. A
// test adds its rows, calls abre(), then drives the form by setting boxes and calling the event
// handlers directly, since setting a text does not run them.
class Aprovados : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Null until abre() runs, and only borrowed from the harness, so it is never deleted here.
  // cliente() and nota() use it unchecked and need abre() first.
  sales::aprovados* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    abertos.clear();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The list periods count back from this day, and the rows of the list test are placed around
    // the same 20 May 2026. Move one and the other must follow.
    h.clock().setNow(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    // ORCAMENTOS ENVIADOS and CONTATOS MARKETING are each created in two databases. The report
    // tests read the quote log from one and the staged copy from the other, so a table is only
    // identified together with its database.
    testsupport::installProgramTables({{"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "TELEFONES CLIENTES"},
                                       {"mestre1", "CONTAS A RECEBER"},
                                       {"mestre1", "CONTATOS MARKETING"},
                                       {"ORCAMENTOS", "ORCAMENTOS ENVIADOS"},
                                       {"ORCAMENTOS", "ORCAMENTOS ENVIADOS TOPICOS"},
                                       {"mestre2", "ORCAMENTOS ENVIADOS"},
                                       {"mestre2", "CONTATOS MARKETING"},
                                       {"ORCAMENTOS", "XPRODUTOS ORC AVULSO"},
                                       {"ORCAMENTOS", "RELATORIO DE SAIDAS"},
                                       {"ORCAMENTOS", "TOTAL SAIDAS"},
                                       {"mestre1", "VENDEDOR"},
                                       {"mestre5", "eventos"},
                                       {"SENHAS", "controlsenha"}});
    sales::registerForms(ui::forms());
    // A bare form takes the place of the report screen. The report tests queue a callback on its
    // modal and look at common::relatorio() and the staged rows while it is open.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // The factory runs long after the loop, so it captures the pointer by value. It stays valid
    // because it points to a string literal.
    for (const char* nome : {"avulsos", "avulsos2"})
      ui::forms().registerForm(QString::fromLatin1(nome),
                               [nome] { return std::make_unique<OrcamentoFalso>(QString::fromLatin1(nome)); });
    // JOANA is the contact person that the client lookup puts into Text1[4] and that a saved note
    // then carries.
    testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ACME EXTINTORES"),
                           [](registers::FichaCliente& c) { c.responsavel = QStringLiteral("JOANA"); });
    direitos(testsupport::Concessao());
  }

  // Grants and then loads the rights of this form, so it can also be called with the form already
  // open: the next save sees the change, while the tests run Form_Activate again before they look
  // at the grids.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("aprovados"), c);
    security::carregapermissoes(QStringLiteral("aprovados"));
  }

  // BNC holds the clients and the call notes, BNC7 the log of sent quotes and their product lines.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // Rows for the lists are inserted before this call, because the grids are already filled when
  // the form opens.
  sales::aprovados& abre() {
    f = static_cast<sales::aprovados*>(&h.open(QStringLiteral("aprovados")));
    return *f;
  }
  // Mimics typing a code and leaving the box. The lookup hangs on the lost focus, so setText alone
  // would leave name, contact and phone as they were.
  void cliente(const QString& codigo) {
    f->Text1[0]->setText(codigo);
    f->Text1_LostFocus(0);
  }
  // The boxes of a call, then the save; "Pronto!" when it is to be stored.
  void nota(const char* dia, const char* voltar, const char* obs, bool grava = true) {
    // The message appears inside salva_Click, so it has to be queued beforehand. Questions a test
    // expects are queued before calling nota(), which keeps them ahead of "Pronto!" as the form
    // asks them.
    if (grava) h.dialogs().expectMessage(QStringLiteral("Pronto!"));
    // The client in Text1[0] and the contact in Text1[4] are not touched, so they keep what
    // cliente() brought. The operator is always ANA; a note by someone else has to be typed box by
    // box.
    f->Text1[1]->setText(QString::fromLatin1(dia));
    f->Text1[2]->setText(QStringLiteral("ANA"));
    f->Text1[3]->setText(QString::fromLatin1(voltar));
    f->Text1[5]->setText(QString::fromLatin1(obs));
    f->salva_Click();
  }
  db::RecordSet notas() {
    // Sorted by remark to make the row order certain: ALTERADA comes before SEGUNDA, which lets a
    // test reach the second note with moveLast().
    return bnc().query(QStringLiteral("SELECT * FROM [CONTATOS MARKETING] ORDER BY OBS"));
  }
  void enviado(const char* tabela, const char* codigo, const QDateTime& data, const char* cliente = "00123") {
    // A topic quote's entry is of kind 2.
    const QString nome = QString::fromLatin1(tabela);
    // The plain list gets a null TIPO, not a zero.
    const QVariant tipo = nome.endsWith(QLatin1String("TOPICOS")) ? QVariant(2) : QVariant();
    // A table name cannot be bound as a parameter, so it goes in through arg(), while the values
    // are bound.
    bnc7().execute(QStringLiteral("INSERT INTO [%1] (CODIGO, DATA, [CODIGO CLIENTE], CLIENTE, TELEFONE, OBS, TIPO) "
                                  "VALUES (?, ?, ?, 'ACME EXTINTORES', '5555-0000', '', ?)")
                       .arg(nome),
                   {QString::fromLatin1(codigo), data, QString::fromLatin1(cliente), tipo});
  }
  // Walks the grid's own record set and not a new query, so it gives the rows and order the
  // operator sees. It leaves the cursor past the last row; a test that goes on to a double click
  // sets the row again.
  QStringList codigos(ui::DataGrid* grade) {
    QStringList r;
    db::RecordSet& rs = *grade->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) r << rs["CODIGO"].text();
    return r;
  }
};

TEST_F(Aprovados, ACodeIsPaddedAndBringsTheClientOrIsRefused) {
  registers::acrescentafone(bnc(), QStringLiteral("00123"), QStringLiteral("3333-4444"));
  abre();
  cliente(QStringLiteral("123"));
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("00123"));
  EXPECT_EQ(f->Label2[0]->text(), QStringLiteral("ACME EXTINTORES"));
  EXPECT_EQ(f->Text1[4]->text(), QStringLiteral("JOANA"));
  EXPECT_EQ(f->Label3[0]->text(), QStringLiteral("3333-4444"));

  h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado!"));
  // "999" matches no client, so after the message the box is emptied and the wrong code cannot be
  // used for a note.
  cliente(QStringLiteral("999"));
  EXPECT_TRUE(f->Text1[0]->text().isEmpty());

  // Only a short number is filled up with zeros: "123" becomes "00123". Five digits stay as they
  // are, and so does a text that is not a number, such as "AB1" or the lone ".".
  const struct {
    const char* digitado;
    const char* esperado;
  } casos[] = {{"123", "00123"}, {"00123", "00123"}, {"12345", "12345"}, {"AB1", "AB1"}, {".", "."}};
  for (const auto& c : casos) EXPECT_EQ(sales::codigocinco(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.esperado));
}

// One client and one day throughout, so after the first save each further save meets an existing
// note and must ask. The three rounds cover changing it, adding a second one and giving up.
TEST_F(Aprovados, ASameDayNoteIsChangedAddedOrLeftAsTheOperatorAnswers) {
  abre();
  cliente(QStringLiteral("123"));
  nota("20/05/2026", "27/05/2026", "PRIMEIRA");
  ASSERT_EQ(notas().count(), 1);

  // Yes: the day's note takes the new remark.
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Contato Nesta Data Alterar?")).answer(ui::vbYes);
  nota("20/05/2026", "", "ALTERADA");
  db::RecordSet n = notas();
  // Still one row: Yes rewrites the note in place, and that includes clearing the call-back day of
  // 27/05/2026 stored by the first save.
  ASSERT_EQ(n.count(), 1);
  EXPECT_EQ(n["OBS"].text(), QStringLiteral("ALTERADA"));
  EXPECT_TRUE(n["VOLTAR A LIGAR EM"].isNull());  // an empty call-back day stores none
  EXPECT_EQ(n["CLIENTE"].text(), QStringLiteral("ACME EXTINTORES"));

  // No, then Yes: a second note of the day.
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Contato Nesta Data Alterar?")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Criar Como Novo Lancamento?")).answer(ui::vbYes);
  // 31 February does not exist. A bad call-back day does not stop the save, unlike a bad note day;
  // the note is stored with that column null.
  nota("20/05/2026", "31/02/2026", "SEGUNDA");
  n = notas();
  ASSERT_EQ(n.count(), 2);
  n.moveLast();
  EXPECT_EQ(n["OBS"].text(), QStringLiteral("SEGUNDA"));
  EXPECT_TRUE(n["VOLTAR A LIGAR EM"].isNull());  // no such day

  // No, then No: nothing changes.
  h.dialogs().expectQuestion(QStringLiteral("Já Existe Este Contato Nesta Data Alterar?")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Criar Como Novo Lancamento?")).answer(ui::vbNo);
  // With false no "Pronto!" is queued, because two answers of No end the save before anything is
  // written.
  nota("20/05/2026", "", "TERCEIRA", false);
  EXPECT_EQ(notas().count(), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Aprovados, TheCallBackDayAndTheNameAreStoredAsTheBoxesHoldThem) {
  // Sixty letters, ten more than the note keeps, so the test shows the name being cut to its first
  // 50 characters instead of the save failing.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CLIENTE = ? WHERE [CODIGO DO CLIENTE] = '00123'"),
                {QString(60, QLatin1Char('N'))});
  abre();
  cliente(QStringLiteral("00123"));
  nota("20/05/2026", "03/06/2026", "LIGAR");
  db::RecordSet n = notas();
  ASSERT_EQ(n.count(), 1);
  EXPECT_EQ(n["VOLTAR A LIGAR EM"].toDate(), QDate(2026, 6, 3));
  EXPECT_EQ(n["CLIENTE"].text(), QString(50, QLatin1Char('N')));
  EXPECT_EQ(n["POR"].text(), QStringLiteral("ANA"));
  EXPECT_EQ(n["PESSOA DE CONTATO"].text(), QStringLiteral("JOANA"));
}

// Each try has just one thing wrong, and the count at the end must be zero, so any one of them
// getting through fails the test.
TEST_F(Aprovados, NothingIsSavedWithoutTheRightOrAClientOrADay) {
  abre();
  cliente(QStringLiteral("123"));
  nota("", "", "SEM DIA", false);
  nota("32/05/2026", "", "DIA IMPOSSIVEL", false);
  // Set directly and without the lost focus, so the "." is still in the box when the save looks at
  // it.
  f->Text1[0]->setText(QStringLiteral("."));
  nota("20/05/2026", "", "SEM CLIENTE", false);
  f->Text1[0]->setText(QStringLiteral("00123"));
  // Taken away with the form open. The note that follows has a valid client and day, which leaves
  // the missing right as the only cause of refusal.
  direitos(testsupport::Concessao().gravar(false));
  nota("20/05/2026", "", "SEM DIREITO", false);
  EXPECT_EQ(notas().count(), 0);
  EXPECT_TRUE(h.dialogs().messages().isEmpty());  // refused in silence
}

TEST_F(Aprovados, TheListsFollowThePeriodAndTheClient) {
  const QDate hoje(2026, 5, 20);
  // The rows sit on the period edges. Midnight of 19 May is inside "Ontem e Hoje", and 23:59 on 18
  // May misses it by a minute. Midnight of 13 May is the first moment of "Ultimos 7 Dias", and
  // noon on 12 May is out.
  enviado("ORCAMENTOS ENVIADOS", "0012326001", QDateTime(hoje.addDays(-1), QTime(0, 0)));
  enviado("ORCAMENTOS ENVIADOS", "0012326002", QDateTime(hoje.addDays(-2), QTime(23, 59)));
  // A second client with a quote of today, which must vanish from the list once the client box is
  // ticked.
  testsupport::clientenomeado(QStringLiteral("00456"));
  enviado("ORCAMENTOS ENVIADOS", "0045626003", QDateTime(hoje, QTime(8, 0)), "00456");
  enviado("ORCAMENTOS ENVIADOS TOPICOS", "0012326004", QDateTime(hoje.addDays(-7), QTime(0, 0)));
  enviado("ORCAMENTOS ENVIADOS TOPICOS", "0012326005", QDateTime(hoje.addDays(-8), QTime(12, 0)));
  abre();
  EXPECT_EQ(codigos(f->table1), (QStringList{"0012326002", "0012326001", "0045626003"}));  // "Todos", oldest first

  const struct {
    const char* periodo;
    bool docliente;
    QStringList orcamentos, topicos;
  } casos[] = {
      {"Ontem e Hoje", false, {"0012326001", "0045626003"}, {}},
      {"Ultimos 7 Dias", false, {"0012326002", "0012326001", "0045626003"}, {"0012326004"}},
      {"Ultimos 7 Dias", true, {"0012326002", "0012326001"}, {"0012326004"}},
      {"Todos", true, {"0012326002", "0012326001"}, {"0012326005", "0012326004"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.periodo);
    // The box is filled even in the cases without the tick, which shows that the code alone does
    // not narrow the lists.
    f->Text1[0]->setText(QStringLiteral("00123"));
    f->CO->setCurrentIndex(f->CO->findText(QString::fromLatin1(c.periodo)));
    // The handlers are called by hand after the widgets are set. Both lists are read only after
    // the second one, when period and tick are both in force.
    f->CO_Click();
    f->ch->setChecked(c.docliente);
    f->ch_Click();
    EXPECT_EQ(codigos(f->table1), c.orcamentos);
    EXPECT_EQ(codigos(f->DataGrid1), c.topicos);
  }
  // Ticked with an empty client box: no quotes.
  f->Text1[0]->clear();
  // The last case left the box ticked, so only the client code is missing here. An empty code
  // gives an empty list and not the quotes of all clients.
  f->ch_Click();
  EXPECT_TRUE(codigos(f->table1).isEmpty());
}

TEST_F(Aprovados, OnlyTheFollowUpColumnsChangeAndOnlyWithTheRight) {
  enviado("ORCAMENTOS ENVIADOS", "0012326001", QDateTime(QDate(2026, 5, 19), QTime(9, 0)));
  abre();
  // Activation is where the grids are opened or locked according to the right to change, so it is
  // run here and again after the right is withdrawn.
  f->Form_Activate();
  ASSERT_FALSE(f->table1->isReadOnly());
  QAbstractItemModel* m = f->table1->model();
  for (int col = 0; col < m->columnCount(); ++col) {
    const QString campo = f->table1->fieldOf(col);
    // Every column is compared with kColunasSeguimento in both directions: a listed one must be
    // editable and any other must not. A column added to the query is therefore locked unless it
    // is put in that list.
    const bool seguimento = sales::kColunasSeguimento.contains(campo, Qt::CaseInsensitive);
    EXPECT_EQ(bool(m->flags(m->index(0, col)) & Qt::ItemIsEditable), seguimento) << campo.toStdString();
  }
  // Finds the column by its field and not by position, so reordering the grid does not break the
  // test. The -1 for a missing column is stopped by the assert before it is used as an index.
  const int obs = [&] {
    for (int col = 0; col < m->columnCount(); ++col)
      if (f->table1->fieldOf(col).compare(QLatin1String("OBS"), Qt::CaseInsensitive) == 0) return col;
    return -1;
  }();
  ASSERT_GE(obs, 0);
  EXPECT_TRUE(m->setData(m->index(0, obs), QStringLiteral("LIGAR SEGUNDA"), Qt::EditRole));
  // The edit reaches the table at once, with no save step. The query needs no WHERE because the
  // log holds a single quote in this test.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT OBS FROM [ORCAMENTOS ENVIADOS]")).toString(), QStringLiteral("LIGAR SEGUNDA"));

  direitos(testsupport::Concessao().alterar(false));
  f->Form_Activate();
  EXPECT_TRUE(f->table1->isReadOnly());
  EXPECT_TRUE(f->DataGrid1->isReadOnly());
}

TEST_F(Aprovados, ADoubleClickTakesTheClientAndOpensTheQuoteWhenAsked) {
  enviado("ORCAMENTOS ENVIADOS", "0012326001", QDateTime(QDate(2026, 5, 19), QTime(9, 0)));
  // Seven characters, too short to hold a year and a number. Being an hour later than the first
  // quote, it lands on row 1 of the list.
  enviado("ORCAMENTOS ENVIADOS", "0012326", QDateTime(QDate(2026, 5, 19), QTime(10, 0)));
  enviado("ORCAMENTOS ENVIADOS TOPICOS", "0012325007", QDateTime(QDate(2026, 5, 18), QTime(9, 0)));
  abre();

  h.dialogs().expectQuestion(QStringLiteral("Deseja ver o orçamento detalhado?")).answer(ui::vbNo);
  f->table1->setRow(0);
  f->table1_DblClick();
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("00123"));
  EXPECT_EQ(f->Label2[0]->text(), QStringLiteral("ACME EXTINTORES"));
  // This number comes from the quote's own row, as the client has no phone registered in this
  // test.
  EXPECT_EQ(f->Label3[0]->text(), QStringLiteral("5555-0000"));
  // The client is taken over before the answer matters; No only keeps the quote from being opened.
  EXPECT_TRUE(abertos.isEmpty());

  h.dialogs().expectQuestion(QStringLiteral("Deseja ver o orçamento detalhado?")).answer(ui::vbYes);
  f->table1->setRow(0);
  f->table1_DblClick();
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(abertos[0].formulario, QStringLiteral("avulsos"));
  EXPECT_EQ(abertos[0].codigo, QStringLiteral("0012326001"));
  // The ten characters are cut by position: 0012326001 is client 00123, year 26 and number 001.
  // Number and year go into shared state for the quote form, apart from the full code written into
  // its box.
  EXPECT_EQ(core::startup().numeroorcamento, QStringLiteral("001"));
  EXPECT_EQ(common::shared().anoorcamento, QStringLiteral("26"));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("2"));
  // The list is kept: still the quotes sent.
  EXPECT_EQ(codigos(f->table1), (QStringList{"0012326001", "0012326"}));

  // A code of seven characters asks and opens nothing.
  h.dialogs().expectQuestion(QStringLiteral("Deseja ver o orçamento detalhado?")).answer(ui::vbYes);
  f->table1->setRow(1);
  f->table1_DblClick();
  // Still one entry, the one from the earlier double click, even though the answer was Yes.
  EXPECT_EQ(abertos.size(), 1);

  h.dialogs().expectQuestion(QStringLiteral("Deseja ver o orçamento detalhado?")).answer(ui::vbYes);
  f->DataGrid1->setRow(0);
  f->DataGrid1_DblClick();
  ASSERT_EQ(abertos.size(), 2);
  // A quote from the topics list opens the other form, so the grid clicked decides between avulsos
  // and avulsos2.
  EXPECT_EQ(abertos[1].formulario, QStringLiteral("avulsos2"));
  EXPECT_EQ(abertos[1].codigo, QStringLiteral("0012325007"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A quote of the log for the report: its day, value, mark and salesman.
struct Enviado {
  const char* codigo;
  QDateTime data;
  double valor;
  // "S" counts the value as approved; "N" or null counts it as not approved; any other mark gives
  // neither value.
  QVariant aprovado;
  const char* vendedor = "00001";
  // Independent of aprovado: the staging test has a quote marked "N" that carries the final
  // approval.
  bool final = false;
  const char* obs = "";
  const char* finalidade = "";
};

// Adds the report's side to the same fixture: log() writes quotes to BNC7, and encenados() reads
// back what staging left in BNC3.
class RelatorioEnviados : public Aprovados {
 protected:
  // Everything is bound, so a remark with an apostrophe such as D'ÁGUA goes in unchanged. The
  // texts that may hold accents are read as UTF-8, the rest as Latin-1.
  void log(const Enviado& e) {
    bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, [CODIGO CLIENTE], CLIENTE, [VALOR TOTAL], "
                                  "VENDEDOR, aprovado, [APROVAÇÃO FINAL], OBS, finalidade) VALUES (?, ?, '00123', 'ACME', ?, ?, "
                                  "?, ?, ?, ?)"),
                   {QString::fromLatin1(e.codigo), e.data, QVariant::fromValue(db::Money::fromDouble(e.valor)),
                    QString::fromLatin1(e.vendedor), e.aprovado, e.final, QString::fromUtf8(e.obs),
                    QString::fromUtf8(e.finalidade)});
  }
  // The staged quotes by code: approved and not approved values.
  QStringList encenados() {
    // A null value is written as "-" to keep it apart from 0,00: "A4 - -" has no value on either
    // side, while "A1 100,00 0,00" has a true zero.
    QStringList r;
    db::RecordSet rs = key(QStringLiteral("BNC3")).query(
        QStringLiteral("SELECT CODIGO, TTAPROVADO, NAPROVADO FROM [ORCAMENTOS ENVIADOS] ORDER BY CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      r << rs[0].text() + u' ' + (rs[1].isNull() ? QStringLiteral("-") : rs[1].toMoney().format()) + u' ' +
               (rs[2].isNull() ? QStringLiteral("-") : rs[2].toMoney().format());
    return r;
  }
};

TEST_F(RelatorioEnviados, TheQuotesOfThePeriodAreStagedWithTheirValuesApart) {
  const QDate fim(2026, 5, 20);
  // The period runs from midnight of the first day to 23:59:00 of the last, both included. A1 and
  // A2 lie exactly on the edges; A3, thirty seconds later, and A6, on the evening before, are left
  // out.
  log({"A1", QDateTime(QDate(2026, 5, 1), QTime(0, 0)), 100, QStringLiteral("S")});
  log({"A2", QDateTime(fim, QTime(23, 59, 0)), 200, QVariant()});      // null mark: not approved
  log({"A3", QDateTime(fim, QTime(23, 59, 30)), 300, QStringLiteral("S")});  // after 23:59:00
  log({"A4", QDateTime(fim, QTime(12, 0)), 400, QStringLiteral("X")});  // another mark: neither
  log({"A5", QDateTime(fim, QTime(12, 0)), 500, QStringLiteral("N"), "00002", true, "LIGAR D'ÁGUA", "Permuta"});
  log({"A6", QDateTime(QDate(2026, 4, 30), QTime(23, 0)), 600, QStringLiteral("S")});
  // A staged row of an earlier report goes.
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO) VALUES ('VELHO')"));

  // This local hides the fixture's form pointer of the same name. No form is opened in this test.
  sales::FiltroEnviados f;
  f.inicio = QDate(2026, 5, 1);
  f.fim = fim;
  const struct {
    const char* caso;
    std::function<void(sales::FiltroEnviados&)> ajuste;
    QStringList esperado;
  } casos[] = {
      {"todos", {}, {"A1 100,00 0,00", "A2 0,00 200,00", "A4 - -", "A5 0,00 500,00"}},
      {"vendedor", [](auto& x) { x.vendedor = QStringLiteral("00002"); }, {"A5 0,00 500,00"}},
      {"obs", [](auto& x) { x.obs = QStringLiteral("D'ÁGUA"); }, {"A5 0,00 500,00"}},
      {"final sim", [](auto& x) { x.aprovacaofinal = sales::FiltroEnviados::Final::Sim; }, {"A5 0,00 500,00"}},
      {"final não", [](auto& x) { x.aprovacaofinal = sales::FiltroEnviados::Final::Nao; },
       {"A1 100,00 0,00", "A2 0,00 200,00", "A4 - -"}},
      {"finalidade", [](auto& x) { x.finalidade = QStringLiteral("Permuta"); }, {"A5 0,00 500,00"}},
      {"aprovação", [](auto& x) { x.poraprovacao = true; }, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // A fresh copy for each case, so one filter does not add to the next.
    sales::FiltroEnviados x = f;
    if (c.ajuste) c.ajuste(x);
    // Staging replaces what the previous run left: going from four rows to A5 alone works only if
    // the earlier ones are removed first, as with VELHO.
    sales::encenaenviados(key(QStringLiteral("BNC3")), bnc7(), x);
    EXPECT_EQ(encenados(), c.esperado);
  }
  // The log itself keeps every quote.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]")).toInt(), 6);
}

TEST_F(RelatorioEnviados, TheOkStagesAndRequestsTheReportOrStopsWithoutTwoDays) {
  log({"A1", QDateTime(QDate(2026, 5, 10), QTime(9, 0)), 100, QStringLiteral("S")});
  abre();
  f->prn_Click();
  // Asked relative to the form, which gives the panel's own state even when the form itself is not
  // on screen.
  EXPECT_TRUE(f->pane->isVisibleTo(f));
  EXPECT_EQ(f->pane->caption(), QStringLiteral("Relatorio Imprimir Período"));
  f->t[0]->setText(QStringLiteral("01/05/2026"));
  f->t[1]->setText(QStringLiteral("31/05/2026"));
  // The callback runs inside Command1_Click(0), while the modal is open. That is the moment when
  // the request is filled in and the quotes are staged, so it must be queued before the click.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("os0001"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Orçamentos Enviados"));
    EXPECT_TRUE(r.formula1.isEmpty());
    EXPECT_EQ(encenados(), QStringList{"A1 100,00 0,00"});
    // The template is this report's, not the client's work orders.
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {QStringLiteral(TARVENDO_SOURCE_DIR "/templates")}));
    ASSERT_TRUE(rel);
    // The folder is deleted when the callback ends, so the PDF is both written and read within it.
    QTemporaryDir pasta;
    report::writePdf(rel->render(), pasta.filePath(QStringLiteral("r.pdf")));
    const QString impresso = pdftools::text(pasta.filePath(QStringLiteral("r.pdf")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Relatório de Orçamentos Enviados"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("A1"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("100,00"))) << impresso.toStdString();
  });
  f->Command1_Click(0);
  EXPECT_FALSE(f->pane->isVisibleTo(f));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // A start that is no day: the panel closes and nothing is asked.
  f->prn_Click();
  f->t[0]->clear();
  // No modal is queued, so the report must not open with only the final day filled in.
  f->Command1_Click(0);
  EXPECT_FALSE(f->pane->isVisibleTo(f));
  // Cancelar empties the request too.
  common::relatorio().nomerelatorio = QStringLiteral("outro");
  f->prn_Click();
  f->Command1_Click(1);
  EXPECT_TRUE(common::relatorio().nomerelatorio.isEmpty());
}

// Two entries share one panel: aged_Click selects by the day of the note, agendaa_Click by the
// call-back day. The name box then decides between the procedure for everyone and the one for a
// single operator.
TEST_F(Aprovados, TheScheduleStagesTheNotesOfThePeriodAndPrintsThem) {
  sales::registerProcedures(db::procedures());
  auto chamadas = std::make_shared<QStringList>();
  // Set up after the procedures are registered. The calls are listed and still do their work,
  // because the printed notes are checked as well. The list is shared by pointer between the
  // recorder and the test.
  testsupport::gravachamadas({{"mestre1", "exportamarketing"},
                              {"mestre1", "exportamarketing1"},
                              {"mestre1", "exportamarketing2"},
                              {"mestre1", "exportamarketing3"}},
                             chamadas);
  abre();
  cliente(QStringLiteral("123"));
  nota("18/05/2026", "25/05/2026", "LIGOU ANA");
  // nota() always writes ANA, so Beto's note is typed here. It is on another day than the first,
  // so no question about an existing note is expected.
  f->Text1[2]->setText(QStringLiteral("BETO"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->Text1[1]->setText(QStringLiteral("19/05/2026"));
  f->Text1[3]->setText(QStringLiteral("01/06/2026"));
  f->Text1[5]->setText(QStringLiteral("LIGOU BETO"));
  f->salva_Click();

  QString impresso;
  // Queues the report screen for the next print and leaves the printed text in impresso. The inner
  // callback runs after this lambda has returned, so it takes modelo by value; impresso is held by
  // reference and must outlive the click.
  const auto imprime = [&](const char* modelo) {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&, modelo](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(modelo));
      EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Telemarkting"));
      auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {QStringLiteral(TARVENDO_SOURCE_DIR "/templates")}));
      ASSERT_TRUE(rel);
      QTemporaryDir pasta;
      report::writePdf(rel->render(), pasta.filePath(QStringLiteral("r.pdf")));
      impresso = pdftools::text(pasta.filePath(QStringLiteral("r.pdf")));
    });
  };
  const struct {
    void (sales::aprovados::*entrada)();
    const char* quem;
    const char* chamada;
    const char* modelo;
    bool ana, beto;
  } casos[] = {
      {&sales::aprovados::aged_Click, "todos", "exportamarketing@BNC(18/05/2026,19/05/2026)", "TELEM", true, true},
      {&sales::aprovados::aged_Click, "  ", "exportamarketing@BNC(18/05/2026,19/05/2026)", "TELEM", true, true},
      {&sales::aprovados::aged_Click, "beto", "exportamarketing1@BNC(18/05/2026,19/05/2026,BETO)", "TELEM", false, true},
      {&sales::aprovados::agendaa_Click, "", "exportamarketing3@BNC(18/05/2026,19/05/2026)", "TELEM1", false, false},
      {&sales::aprovados::agendaa_Click, "ana", "exportamarketing2@BNC(18/05/2026,19/05/2026,ANA)", "TELEM1", false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chamada);
    chamadas->clear();
    (f->*c.entrada)();
    EXPECT_FALSE(f->CommandXPFree2->isHidden());
    f->t[0]->setText(QStringLiteral("18/05/2026"));
    f->t[1]->setText(QStringLiteral("19/05/2026"));
    f->t[2]->setText(QString::fromLatin1(c.quem));
    f->t_LostFocus(2);  // no seller lookup here
    imprime(c.modelo);
    f->CommandXPFree2_Click();
    // Exactly one procedure per print, with the days as typed; a second call would fail the
    // comparison.
    EXPECT_EQ(*chamadas, QStringList{QString::fromLatin1(c.chamada)});
    EXPECT_EQ(impresso.contains(QLatin1String("LIGOU ANA")), c.ana) << impresso.toStdString();
    EXPECT_EQ(impresso.contains(QLatin1String("LIGOU BETO")), c.beto) << impresso.toStdString();
    EXPECT_TRUE(f->pane->isVisibleTo(f));  // the panel stays open
  }
  // By the call-back day the whole of June holds Beto's note.
  f->agendaa_Click();
  // The first day is still 18/05/2026 from the last case, so the period reaches from there to 30
  // June and takes in both call-back days, 25 May and 1 June.
  f->t[1]->setText(QStringLiteral("30/06/2026"));
  f->t[2]->clear();
  imprime("TELEM1");
  f->CommandXPFree2_Click();
  EXPECT_TRUE(impresso.contains(QLatin1String("LIGOU BETO"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QLatin1String("LIGOU ANA"))) << impresso.toStdString();

  // Without two days nothing runs.
  chamadas->clear();
  // The first day is checked before the last, and each missing one has its own message. "x" counts
  // as missing just like an empty box.
  h.dialogs().expectMessage(QStringLiteral("Entre a Data Inicial"));
  f->t[0]->clear();
  f->CommandXPFree2_Click();
  h.dialogs().expectMessage(QStringLiteral("Entre a Data Final"));
  f->t[0]->setText(QStringLiteral("18/05/2026"));
  f->t[1]->setText(QStringLiteral("x"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(chamadas->isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(RelatorioEnviados, TheExitsOfAPeriodAreStagedByFinalApprovalAndSummed) {
  sales::registerProcedures(db::procedures());
  auto chamadas = std::make_shared<QStringList>();
  testsupport::gravachamadas({{"ORCAMENTOS", "EXCLUI_RELATORIO_SAIDAS"},
                              {"ORCAMENTOS", "RELATORIO_DE_SAIDAS"},
                              {"ORCAMENTOS", "RELATORIO_DE_SAIDAS1"},
                              {"ORCAMENTOS", "RELATORIO_DE_SAIDAS2"},
                              {"ORCAMENTOS", "LIMPA_TOTAL_SAIDAS"},
                              {"ORCAMENTOS", "TOTALIZA_SAIDAS_MATERIAIS"}},
                             chamadas);
  // One quote with final approval and one without inside May, and an approved one on 1 June, a day
  // past the period, that must not show up in either report.
  log({"0012326001", QDateTime(QDate(2026, 5, 10), QTime(9, 0)), 100, QStringLiteral("S"), "00001", true});
  log({"0012326002", QDateTime(QDate(2026, 5, 11), QTime(9, 0)), 50, QStringLiteral("N")});
  log({"0012326003", QDateTime(QDate(2026, 6, 1), QTime(9, 0)), 70, QStringLiteral("S"), "00001", true});
  const auto linha = [&](const char* orcamento, const char* servico, const char* descricao, double q, double v) {
    bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, DESCRICAO, QUANTIDADE, SUBTOTAL) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(orcamento), QString::fromLatin1(servico), QString::fromLatin1(descricao), q,
                    QVariant::fromValue(db::Money::fromDouble(v))});
  };
  // The same service appears in both May quotes, so the summary has something to add up; the June
  // line would spoil the totals if the period were ignored.
  linha("0012326001", "R0001", "RECARGA PQS 4KG", 2, 80);
  linha("0012326001", "P0002", "PINTURA", 1, 20);
  linha("0012326002", "R0001", "RECARGA PQS 4KG", 1, 50);
  linha("0012326003", "R0001", "RECARGA PQS 4KG", 5, 70);
  abre();

  QString impresso;
  const auto imprime = [&](const char* modelo) {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&, modelo](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(modelo));
      // The period reaches the template as formula text, so it is checked here as a request and
      // again below in the printed page.
      EXPECT_EQ(r.formula1, QStringLiteral("peri ='Inicio.: 01/05/2026 Final.: 31/05/2026'"));
      impresso = testsupport::textoimpresso(r.nomerelatorio, {}, {}, {r.formula1});
    });
  };
  // The first number is the index into Option1: 0 takes the quotes with final approval, 1 those
  // without, 2 both. Each choice runs its own procedure.
  const struct {
    int aprovacao;
    const char* chamada;
    bool primeiro, segundo;
  } casos[] = {{0, "RELATORIO_DE_SAIDAS@BNC7(01/05/2026,31/05/2026)", true, false},
               {1, "RELATORIO_DE_SAIDAS1@BNC7(01/05/2026,31/05/2026)", false, true},
               {2, "RELATORIO_DE_SAIDAS2@BNC7(01/05/2026,31/05/2026)", true, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chamada);
    chamadas->clear();
    // Empties the period boxes, so the days have to be typed after it and not before.
    f->saidasdia_Click();
    EXPECT_TRUE(f->t[0]->text().isEmpty());  // the period is typed afresh
    f->t[0]->setText(QStringLiteral("01/05/2026"));
    f->t[1]->setText(QStringLiteral("31/05/2026"));
    f->Option1[c.aprovacao]->setChecked(true);
    imprime("totalsai");
    f->CommandXPFree1_Click();
    // The clearing call must come first. Without it the first quote would still be staged in the
    // second case, which expects only 0012326002.
    EXPECT_EQ(*chamadas, (QStringList{"EXCLUI_RELATORIO_SAIDAS@BNC7()", QString::fromLatin1(c.chamada)}));
    EXPECT_TRUE(impresso.contains(QLatin1String("Inicio.: 01/05/2026 Final.: 31/05/2026"))) << impresso.toStdString();
    EXPECT_EQ(impresso.contains(QLatin1String("0012326001")), c.primeiro) << impresso.toStdString();
    EXPECT_EQ(impresso.contains(QLatin1String("0012326002")), c.segundo) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(QLatin1String("0012326003")));
  }

  chamadas->clear();
  f->res_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("01/05/2026"));  // the summary keeps the period
  imprime("resumsai");
  f->CommandXPFree1_Click();
  // The summary also clears its totals before filling them, and takes only the two days: final
  // approval plays no part in it.
  EXPECT_EQ(*chamadas, (QStringList{"LIMPA_TOTAL_SAIDAS@BNC7()",
                                    "TOTALIZA_SAIDAS_MATERIAIS@BNC7(01/05/2026,31/05/2026)"}));
  // Summed per service over both May quotes: 2 + 1 gives 3,00 pieces and 80 + 50 gives 130,00.
  // June's 5 pieces for 70 stay out. The pattern allows any number of blanks between the columns.
  EXPECT_TRUE(impresso.contains(QRegularExpression(QStringLiteral("R0001 +RECARGA PQS 4KG +3,00 +130,00"))))
      << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QRegularExpression(QStringLiteral("P0002 +PINTURA +1,00 +20,00")))) << impresso.toStdString();

  // A period box that is no day prints nothing.
  chamadas->clear();
  f->res_Click();
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  // The first day is still valid, so the impossible last day alone stops the print, before even
  // the clearing procedure is called.
  f->t[1]->setText(QStringLiteral("99/99/2026"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(chamadas->isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A plain text function, so this needs neither the fixture nor a database.
TEST(PeriodoDoRelatorio, ThePeriodIsOneFormulaText) {
  EXPECT_EQ(sales::periododorelatorio(QStringLiteral("01/05/2026"), QStringLiteral("31/05/2026")),
            QStringLiteral("peri ='Inicio.: 01/05/2026 Final.: 31/05/2026'"));
  // Empty days are not refused here; the labels stay and the gaps show. The form checks the days
  // before it prints.
  EXPECT_EQ(sales::periododorelatorio({}, {}), QStringLiteral("peri ='Inicio.:  Final.: '"));
  // The whole text stands between single quotes, so an apostrophe inside it is doubled: D'ÁGUA
  // becomes D''ÁGUA. Otherwise the literal would end after the D.
  EXPECT_EQ(sales::periododorelatorio(QStringLiteral("D'ÁGUA"), {}), QStringLiteral("peri ='Inicio.: D''ÁGUA Final.: '"));
}

}  // namespace
