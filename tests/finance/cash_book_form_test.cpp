// The cash-book form: the periods of its list, a typed movement posted or
// refused with the entry kept, the bank balance behind the release
// password, and the grid's edits under the right to change.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>

#include "common/datainc.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "finance/caixa/caixa.h"
#include "finance/cash_book_record.h"
#include "finance/cash_movements_record.h"
#include "finance/cost_centre_record.h"
#include "finance/forms.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/twips.h"
#include "reports/procedures.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/key_turns.h"
#include "support/printed_text.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

// Shared fixture for the form tests. SetUp builds a database with one register, one cost centre,
// one release password and full rights; a test then adds movements if it needs them, opens the
// form with abre() and drives it through its public controls and handlers. Dialogs are queued on h
// before the click that raises them, because the handler runs them modally before it returns. BNC
// holds registers, balances and cost centres, while BNC1 holds the movements.
class LivroCaixa : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Borrowed pointer to the form that h opened. It is null until abre() runs, so seed data, rights
  // and global settings that the form reads on opening have to be in place before that call.
  finance::caixa* f = nullptr;
  // Code of the register LOJA as the database assigned it. Tests use it instead of assuming a
  // number.
  qint64 registro = 0;

  // The order matters: tables exist before rows go in, and the company's cnpj is set before the
  // register is inserted under it. The globals written here belong to the process, so setting them
  // again for each test also undoes what an earlier test changed, such as numeroempresas.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      company::declareSchema(s);
      security::declareSchema(s);
    });
    finance::registerForms(ui::forms());
    security::registerForms(ui::forms());
    testsupport::installProgramTables({{QStringLiteral("SENHAS"), QStringLiteral("MULTAS")}});
    // The clock is pinned to 20 March 2026, 09:00. Period starts, the date given to an undated
    // posting and the expected row counts are worked out from this day.
    h.clock().setNow(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    // The hash of the release password goes both into the settings in memory and into MULTAS
    // below. The passwords typed by senha() are judged against this one, "Gerente1".
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("Gerente1"));
    // Rows already in MULTAS are cleared first, so the password inserted next is the only one
    // there.
    key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM MULTAS"));
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO MULTAS (liberacao) VALUES (?)"), {common::configuracoes().senhaliberacao1});
    // The two opening balances differ on purpose: 100 is the company balance that postings move,
    // 40 the bank balance that they must leave alone. A mix-up of the two columns therefore shows
    // up in the figures.
    registro = db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('LOJA', 100, 40, ?) "
                       "RETURNING codigo"),
        {common::empresa().cnpjempresa}));
    // Registers centre 3.1 as ALUGUEL. It is the only centre in the base fixture, so a code such
    // as 9.9 counts as unknown.
    finance::gravacentrodecusto(bnc(), {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("3.1"),
                                        QStringLiteral("ALUGUEL")},
                                true);
    // Rights are granted before a form opens. A test that needs fewer calls concede again ahead of
    // abre().
    testsupport::concede(QStringLiteral("caixa"));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  // The cast holds because SetUp registered the finance forms and "caixa" names this class. After
  // an unload, f has to be assigned again through another call.
  void abre() { f = static_cast<finance::caixa*>(&h.open(QStringLiteral("caixa"))); }
  // Writes a movement straight into the table, at 10:00 of the given day. It bypasses the posting
  // code, so no balance moves, and it names neither a register nor a movement type. Use it for
  // list and grid tests, not where balances are compared.
  void movimento(const char* codigo, QDate dia) {
    bnc1().execute(QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [DATA MOVIMENTO], VALOR, cnpj) "
                                  "VALUES (?, '3.1', ?, 1, ?)"),
                   {QString::fromLatin1(codigo), QDateTime(dia, QTime(10, 0)), common::empresa().cnpjempresa});
  }
  // Counts the whole table without a filter on company, register or period, so a refused posting
  // shows as an unchanged number and a stray row would be noticed.
  int movimentos() { return int(db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")))); }
  // Fills the entry area without posting: document, cost centre 3.1, date and amount. The type is
  // not touched, so a test that depends on inflow or outflow sets op itself. Without a third
  // argument the date box is left empty.
  void digita(const char* documento, const char* valor, const char* data = "") {
    f->T[0]->setText(QString::fromLatin1(documento));
    f->T[1]->setText(QStringLiteral("3.1"));
    f->T[2]->setText(QString::fromLatin1(data));
    f->M[0]->setText(QString::fromLatin1(valor));
  }
  // Queues an answer to the release-password dialog and must be called before the click that opens
  // it. The lambda keeps the bare pointer, so the text has to outlive the dialog; the string
  // literals passed here do.
  void senha(const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      auto& l = static_cast<security::liberaalt&>(d);
      l.Text1->setText(QString::fromLatin1(digitada));
      l.CommandXPFree6_Click();
    });
  }
};

// Each entry of the period list and the first day it shows, "Ultimos 05
// Dias" seven days back and "Ultimos 07 Dias" five.
TEST_F(LivroCaixa, ThePeriodsOfTheList) {
  // The same day as the pinned clock, so the offsets computed here agree with what the form takes
  // for today.
  const QDate hoje(2026, 3, 20);
  // Days back for each list position, in list order. Positions 3 and 4 hold 7 and 5, the reverse
  // of their captions, and positions 5 and 6 share 2.
  const int dias[] = {30, 20, 10, 7, 5, 2, 2, 0, 60};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(finance::iniciodoperiodo(i, hoje), hoje.addDays(-dias[i])) << i;
  // A position past the end of the list yields no date at all, rather than falling back to one of
  // the periods.
  EXPECT_FALSE(finance::iniciodoperiodo(9, hoje));

  // The ages are picked to fall on either side of the limits: 6 lies between 5 and 7 days, 8 is
  // beyond both but inside 60, and 61 is just outside the longest period. The temporary byte array
  // lives until the call ends, so the pointer passed is valid.
  for (int atras : {0, 4, 6, 8, 61}) movimento(QString::number(atras).toLatin1().constData(), hoje.addDays(-atras));
  abre();
  // The form opens on what its period list shows: the last 60 days.
  EXPECT_EQ(f->CO->currentText(), QStringLiteral("Ultimos 60 Dias/Todos"));
  // The rows 0, 4, 6 and 8 days old are inside the 60 days; the one 61 days old is not.
  EXPECT_EQ(f->dados->recordset().count(), 4);
  // Changing the index in code is followed by an explicit CO_Click, which is the handler that
  // reloads the list. The count is read from the record set behind the grid.
  const auto mostra = [&](int posicao) {
    f->CO->setCurrentIndex(posicao);
    f->CO_Click();
    return f->dados->recordset().count();
  };
  EXPECT_EQ(mostra(3), 3);  // "Ultimos 05 Dias": 0, 4 and 6 days back
  EXPECT_EQ(mostra(4), 2);  // "Ultimos 07 Dias": 0 and 4
  // Position 7 goes back zero days, so only today's row is left.
  EXPECT_EQ(mostra(7), 1);
  // With tt checked the period no longer limits the list: the row 61 days old appears as well,
  // making five.
  f->tt->setChecked(true);
  f->tt_Click();
  EXPECT_EQ(f->dados->recordset().count(), 5);
}

// A posting through the entry area: refusals keep what was typed and
// write nothing; a posted movement clears the entry and is audited.
TEST_F(LivroCaixa, TypedMovementsArePostedOrRefusedWithTheEntryKept) {
  abre();
  // Each case breaks one rule and leaves the others satisfied, so the message identifies the check
  // that fired. An amount that can be read comes back formatted, "10" as "10,00", while "dez"
  // stays as typed.
  const struct {
    const char* documento;
    const char* valor;
    const char* data;
    QString mensagem;
    const char* mostra;  // the amount box as the refusal leaves it
  } recusas[] = {
      {"", "10", "", QStringLiteral("Falta o Número do Documento!"), "10,00"},
      {"D1", "0", "", QStringLiteral("Falta o Valor do Lançamento"), "0,00"},
      {"D1", "dez", "", QStringLiteral("Falta o Valor do Lançamento"), "dez"},
      {"D1", "10", "32/13/2026", QStringLiteral("Data Inválida!"), "10,00"},
      {"D1", "-5", "", QStringLiteral("Atenção o valor esta Negativo lancamento Não realizado!!"), "-5,00"},
  };
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.mensagem.toStdString());
    digita(r.documento, r.valor, r.data);
    // The posting's own refusal comes in its warning box.
    if (r.mensagem.startsWith(QStringLiteral("Atenção")))
      h.dialogs().expectQuestion(r.mensagem);
    else
      h.dialogs().expectMessage(r.mensagem);
    // The click runs the whole posting, dialog included, so the box and the table can be checked
    // right after it. The count stays at zero through the loop because no case leaves a row behind
    // for the next.
    f->CMD1_Click();
    EXPECT_EQ(f->M[0]->text(), QString::fromLatin1(r.mostra));
    EXPECT_EQ(movimentos(), 0);
  }
  // An empty date is today's; "0,50" is half a real.
  digita("D1", "0,50");
  // Option 0 makes the movement an inflow: the balance below rises from 100 to 100,50. The handler
  // is called by hand after the button is checked.
  f->op[0]->setChecked(true);
  f->op_Click(0);
  f->CMD1_Click();
  // A hard assertion, because the next lines read columns without a WHERE clause and rely on there
  // being exactly one row.
  ASSERT_EQ(movimentos(), 1);
  EXPECT_EQ(db::toDateTime(bnc1().scalar(QStringLiteral("SELECT [DATA MOVIMENTO] FROM caixa"))).date(), QDate(2026, 3, 20));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas"))), *Money::parse(u"100.5"));
  EXPECT_EQ(f->T[0]->text(), QString());
  // The balance box is refreshed by the posting itself, without reopening the form.
  EXPECT_EQ(f->M[2]->text(), QStringLiteral("100,50"));
  // The same document and destination again: said, kept, not audited.
  digita("D1", "3");
  // The clash is on document plus destination, D1 with 3.1, and a different amount does not make
  // it a new movement. The balance would otherwise have gone on to 103,50.
  h.dialogs().expectMessage(QStringLiteral("Este lançamento já existe no caixa: nada foi lançado."));
  f->CMD1_Click();
  EXPECT_EQ(f->T[0]->text(), QStringLiteral("D1"));
  EXPECT_EQ(movimentos(), 1);
  // Counting the audit text, rather than looking for its presence, shows that the refused repeat
  // added no second entry.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Movimento do Caixa")).count(QStringLiteral("Salvou no Caixa D1 - 3.1 ,")),
            1);
}

// Another station posts into the register after this form's own post: the
// balance beside the list, refreshed with it, is the book's as it stands.
TEST_F(LivroCaixa, TheBalanceBesideTheListIsTheBooksAsItStandsNow) {
  abre();
  digita("D1", "10");
  f->op[0]->setChecked(true);
  f->op_Click(0);
  f->CMD1_Click();
  ASSERT_EQ(f->M[2]->text(), QStringLiteral("110,00"));
  // The second posting calls the finance function directly, so the form gets no notice of it. It
  // goes to the register selected in the form, and type S with saldoempresa set takes 50 off the
  // company balance: 110 - 50 = 60.
  finance::FichaMovimento outra;
  outra.documento = QStringLiteral("D2");
  outra.destino = QStringLiteral("3.1");
  outra.valor = QStringLiteral("50");
  outra.tipo = QStringLiteral("S");
  outra.caixa = f->Combo1->currentText();
  outra.saldoempresa = true;
  ASSERT_EQ(finance::lancamovimento(bnc(), bnc1(), QStringLiteral("Movimento do Caixa"), outra, true).lancamento.lancamento,
            finance::Lancamento::Lancado);
  // Reloading the list is what brings the new balance in. A figure the form had merely kept from
  // its own posting would still read 110,00 here.
  f->tt->setChecked(true);
  f->tt_Click();
  EXPECT_EQ(f->M[2]->text(), QStringLiteral("60,00"));
  EXPECT_EQ(movimentos(), 2);
}

// The cost-centre box: the picker left without a choice leaves it empty
// and says nothing, so the user can go on; a choice fills the description;
// a code not registered says where cost centres are kept and empties it.
TEST_F(LivroCaixa, TheCostCentrePickerCanBeLeftAndAnUnknownCodeSaysWhereCentresAreKept) {
  abre();
  const auto picker = [&](const char* escolhido) {
    h.dialogs().expectModal(QStringLiteral("selcusto")).then([escolhido](ui::FormBase& p) {
      common::shared().codigoescolhido = QString::fromLatin1(escolhido);
      p.close();
    });
  };
  picker("");
  // Leaving the box while it is empty is what opens the picker. The consumed queue below shows
  // that it did open.
  f->T_LostFocus(1);
  EXPECT_EQ(f->T[1]->text(), QString());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  picker("3.1");
  f->T_LostFocus(1);
  EXPECT_EQ(f->T[1]->text(), QStringLiteral("3.1"));
  EXPECT_EQ(f->T[3]->text(), QStringLiteral("ALUGUEL"));

  // A box with text in it is looked up instead of opening the picker, so no modal is queued this
  // time, only the message. Emptying the box afterwards means the next departure would offer the
  // picker again.
  f->T[1]->setText(QStringLiteral("9.9"));
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!\rOnde fica: menu Arquivos > Cadastros > Centro de Custo"));
  f->T_LostFocus(1);
  EXPECT_EQ(f->T[1]->text(), QString());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The bank balance shows once the release password is given.
TEST_F(LivroCaixa, TheBankBalanceIsRevealedByTheReleasePassword) {
  abre();
  // The box is filled from the opening balance of 40 before a password is asked for. The dialog
  // governs whether the box is shown, not whether it has been loaded.
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("40,00"));
  senha("errada");
  h.dialogs().expectMessage(QStringLiteral("Senha Invalida!!"));
  f->Command1_Click();
  // isHidden reports the widget's own hide state, independent of whether its parents are on
  // screen. The button and the box swap states: one is hidden exactly when the other is not.
  EXPECT_FALSE(f->Command1->isHidden());
  EXPECT_TRUE(f->M[1]->isHidden());
  // Typed in lower case although the stored hash was made from "Gerente1": letter case does not
  // decide the match.
  senha("gerente1");
  f->Command1_Click();
  EXPECT_TRUE(f->Command1->isHidden());
  EXPECT_FALSE(f->M[1]->isHidden());
}

// A cell of the grid changes the movement only with the right to change.
TEST_F(LivroCaixa, GridEditsNeedTheRightToChange) {
  movimento("M1", QDate(2026, 3, 20));
  // This replaces the full grant from SetUp and has to come before abre(), so the form starts
  // without the right to change.
  testsupport::concede(QStringLiteral("caixa"), testsupport::Concessao().alterar(false));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a alterar!"));
  // Table1_Edit answers with an optional value: empty means the edit is refused, otherwise it
  // holds the text converted to the column's type.
  EXPECT_FALSE(f->Table1_Edit(QStringLiteral("VALOR"), QStringLiteral("5")));
  testsupport::concede(QStringLiteral("caixa"));
  // The form is already open, so a new grant alone is not relied on; the permissions in memory are
  // loaded again before the next edit.
  security::carregapermissoes(QStringLiteral("caixa"));
  EXPECT_EQ(f->Table1_Edit(QStringLiteral("VALOR"), QStringLiteral("1,50"))->value<Money>(), *Money::parse(u"1.5"));
  h.dialogs().expectMessage(QStringLiteral("Valor Inválido!"));
  // Here the right is present and the text is what fails: "ontem" cannot be read as a date, so the
  // same empty result comes with a different message.
  EXPECT_FALSE(f->Table1_Edit(QStringLiteral("DATA MOVIMENTO"), QStringLiteral("ontem")));
}

// A movement goes after the question, the release password and the
// confirmation, and only the row chosen; one another station deleted first
// is told.
TEST_F(LivroCaixa, ADeletedMovementIsTheRowChosenAndOneAlreadyGoneIsTold) {
  movimento("M1", QDate(2026, 3, 20));
  movimento("M2", QDate(2026, 3, 19));
  abre();
  ASSERT_EQ(f->dados->recordset().count(), 2);
  // The code is taken from row 1 before deleting, so the test does not depend on how the list
  // orders M1 and M2. Column 0 is CODIGO.
  const QString escolhido = f->dados->recordset().valueAt(1, 0).toString();
  // One complete deletion, with the dialogs queued in the order in which the form raises them. The
  // optional notice comes last, since the form finds out whether the row still exists only once
  // the user has confirmed.
  const auto exclui = [&](int linha, const QString& aviso = {}) {
    f->Table1->setRow(linha);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item ?")).answer(ui::vbYes);
    senha("Gerente1");
    h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
    if (!aviso.isEmpty()) h.dialogs().expectMessage(aviso);
    f->Table1_DblClick();
  };
  exclui(1);
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE CODIGO = ?"), {escolhido}).toInt(), 0);

  // The table is emptied behind the form's back and the list is not reloaded, so row 0 still shows
  // a movement that is gone from the database.
  bnc1().execute(QStringLiteral("DELETE FROM caixa"));
  exclui(0, QStringLiteral("O registro foi alterado ou excluído por outro usuário"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The book and the register's balances stay one: a movement's amount
// changed in the grid moves the balance it moved by the difference, a
// movement deleted takes its amount back, each with the hand sum of the
// book; a closed register's movement stays as it is, and says so.
TEST_F(LivroCaixa, AnAmountChangedOrAMovementDeletedTakesTheRegistersBalanceWithIt) {
  // Posts through the finance function, unlike movimento(), because this test needs the balances
  // to have moved with the rows. The assertion sits in a void lambda, so a failure leaves only the
  // lambda and the test carries on.
  const auto lanca = [&](const char* codigo, const char* valor, const char* tipo) {
    ASSERT_EQ(finance::lancacaixa(bnc(), bnc1(), QString(), finance::Evento::digitado(), qint16(registro), 1, QString(), 0, QString(),
                                  QString::fromLatin1(codigo), QStringLiteral("3.1"), QStringLiteral("ALUGUEL"),
                                  *Money::parse(QString::fromLatin1(valor)), QString::fromLatin1(tipo), QStringLiteral("VENDA"),
                                  QStringLiteral("20/03/2026"))
                  .lancamento,
              finance::Lancamento::Lancado);
  };
  lanca("E1", "50", "E");
  lanca("S1", "20", "S");
  // Rebuilds the balance from the rows and holds it against each stored copy. Outflows, as told by
  // subtrai, count negative: 100 + 50 - 20 = 130. The literal argument guards against the rows and
  // the balance being wrong together, and the bank balance must still be 40.
  const auto confere = [&](const char* titular) {
    Money soma;
    const db::RecordSet m = bnc1().query(QStringLiteral("SELECT VALOR, [TIPO DE MOVIMENTO] FROM caixa"));
    for (qsizetype i = 0; i < m.count(); ++i)
      soma += finance::subtrai(db::toText(m.valueAt(i, 1))) ? -db::toMoney(m.valueAt(i, 0)) : db::toMoney(m.valueAt(i, 0));
    const Money empresa = db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas")));
    EXPECT_EQ(empresa, Money::fromUnits(100) + soma);
    EXPECT_EQ(empresa, *Money::parse(QString::fromLatin1(titular)));
    EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [saldo atual] FROM saldos"))), empresa);
    EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [saldo Atual] FROM caixas"))), Money::fromUnits(40));
  };
  confere("130");
  abre();
  f->tt->setChecked(true);
  f->tt_Click();
  // Finds a movement's row by its code in the current record set, or gives -1. It is called again
  // after each refresh because positions may change when the list is reloaded.
  const auto linha = [&](const char* codigo) {
    const db::RecordSet& rs = f->dados->recordset();
    for (int i = 0; i < rs.count(); ++i)
      if (db::toText(rs.valueAt(i, 0)) == QLatin1String(codigo)) return i;
    return -1;
  };
  ASSERT_TRUE(f->Table1_Write(linha("E1"), QStringLiteral("VALOR"), QStringLiteral("75")));
  // Reloads the list between the two writes, so the second one starts from rows that already carry
  // the first change.
  f->dados->refresh();
  ASSERT_TRUE(f->Table1_Write(linha("S1"), QStringLiteral("VALOR"), QStringLiteral("5")));
  // E1 goes from 50 to 75 and adds 25; S1 goes from 20 to 5 and gives back 15: 130 + 25 + 15 =
  // 170. Applying the new amounts in full instead of the differences would miss this figure.
  confere("170");
  f->dados->refresh();
  f->Table1->setRow(linha("E1"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item ?")).answer(ui::vbYes);
  senha("Gerente1");
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
  f->Table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(movimentos(), 1);
  // Deleting takes back the amount E1 holds now, 75, not the 50 it was posted with: 170 - 75 = 95.
  // That equals the opening 100 less the remaining outflow of 5.
  confere("95");

  // Closed, the register keeps its last movement and balances.
  bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ?"), {QDateTime(QDate(2026, 3, 21), QTime(0, 0))});
  f->dados->refresh();
  const QString encerrado = QStringLiteral("O caixa deste lançamento está encerrado: o lançamento não pode ser alterado nem excluído.");
  h.dialogs().expectMessage(encerrado);
  // Had the write gone through, S1 at 9 would have brought the balance to 91. The closing check
  // for 95 rules that out.
  EXPECT_FALSE(f->Table1_Write(linha("S1"), QStringLiteral("VALOR"), QStringLiteral("9")));
  f->Table1->setRow(linha("S1"));
  // For a deletion the closed register is reported only after the question, the password and the
  // confirmation, so all three are queued ahead of the message.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item ?")).answer(ui::vbYes);
  senha("Gerente1");
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
  h.dialogs().expectMessage(encerrado);
  f->Table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(movimentos(), 1);
  confere("95");
}

// "Imprimir Pelo caixa selecionado": the period asked, then the register's
// movements of it, its last day whole, without another register's; a
// quote in a description prints as typed.
TEST_F(LivroCaixa, TheRegisterReportPrintsThePeriodOfTheRegister) {
  // Inserts directly with a chosen time and register, which the report's limits depend on. No
  // balance is involved, so the posting code is not needed.
  const auto lanca = [&](const char* codigo, const char* nome, QDateTime quando, qint64 caixa) {
    bnc1().execute(QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [NOME DO DESTINO], [DATA MOVIMENTO], VALOR, "
                                  "[TIPO DE MOVIMENTO], caixa, cnpj) VALUES (?, '3.1', ?, ?, 12.5, 'E', ?, ?)"),
                   {QString::fromLatin1(codigo), QString::fromLatin1(nome), quando, caixa, common::empresa().cnpjempresa});
  };
  // The four rows test the limits of 1 to 10 March: midnight on the first day belongs to the
  // period, 18:30 on the last day does too, midnight on the 11th does not, and the fourth falls
  // inside the dates but carries another register number.
  lanca("INICIO", "CAIXA D'AGUA", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), registro);
  lanca("FIM", "ALUGUEL", QDateTime(QDate(2026, 3, 10), QTime(18, 30)), registro);
  lanca("DEPOIS", "ALUGUEL", QDateTime(QDate(2026, 3, 11), QTime(0, 0)), registro);
  lanca("OUTRO", "ALUGUEL", QDateTime(QDate(2026, 3, 5), QTime(9, 0)), registro + 1);
  abre();
  // Queues the answer to the period dialog. It presses the dialog's real button, so the dialog's
  // own handling of the two dates runs as well.
  const auto periodo = [&](const char* de, const char* ate) {
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([de, ate](ui::FormBase& d) {
      auto& p = static_cast<common::DATAINC&>(d);
      p.Text1->setText(QString::fromLatin1(de));
      p.Text2->setText(QString::fromLatin1(ate));
      p.CommandXPFree1->click();
    });
  };
  // A bare form takes the place of the report window under the same name. The print request can
  // then be inspected while the dialog is up, without a viewer.
  ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                           [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
  QString impresso;
  periodo("01/03/2026", "10/03/2026");
  // The shared request is read while the dialog is open, which is when the report would use it.
  // The text is rendered from that request, and simplified() reduces runs of white space to one
  // blank so a printed line can be matched as a single string.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("caixa2"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Movimentos do Caixa"));
    impresso = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao, {}, {r.formula1}).simplified();
  });
  // Planted as a leftover of an earlier report. Printing has to clear it, or this report would
  // carry a formula it did not ask for.
  common::relatorio().formula2 = QStringLiteral("X='Y'");
  f->selcaixas->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().formula2, QString());
  EXPECT_TRUE(impresso.contains(QStringLiteral("Caixa do Período de ..: 01/03/2026 até ..: 10/03/2026"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("INICIO 3.1 CAIXA D'AGUA E 12,50"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("10/03/2026 FIM"))) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QStringLiteral("DEPOIS"))) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QStringLiteral("OUTRO"))) << impresso.toStdString();

  // Without a register in the entry area nothing is printed.
  f->Combo1->clear();
  // The period dialog is queued here too: the form asks for the dates first and only then notices
  // that no register is selected.
  periodo("01/03/2026", "10/03/2026");
  h.dialogs().expectMessage(QStringLiteral("Selecione um Caixa por Favor!"));
  f->selcaixas->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// --- The report panel and the management report -------------------------------

class RelatoriosCaixa : public LivroCaixa {
 protected:
  // A second company's cnpj, used for a row that has to stay out of the first company's report.
  const QString outra = QStringLiteral("99888777000166");
  qint64 segundo = 0;
  // Text of the latest report; each print replaces it, whereas imprimiu keeps the names of all of
  // them in order. An empty or unchanged imprimiu is how a test shows that nothing was printed.
  QString impresso;
  QStringList imprimiu;

  // Extends the base setup, which must run first because the second register uses the company set
  // there. It adds the work tables and procedures of the reports, a second register and a second
  // cost centre, so that each filter has something to leave out.
  void SetUp() override {
    LivroCaixa::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("GASTOS POR CUSTO")},
                                       {QStringLiteral("mestre2"), QStringLiteral("NIVEL DE CENTRO DE CUSTO")},
                                       {QStringLiteral("mestre2"), QStringLiteral("ORCAMENTO CONTABIL")}});
    reports::registerProcedures(db::procedures());
    segundo = db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO caixas (Descricao, cnpj) VALUES ('BANCO', ?) RETURNING codigo"), {common::empresa().cnpjempresa}));
    finance::gravacentrodecusto(bnc(), {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("3.2"),
                                        QStringLiteral("LUZ")},
                                true);
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
  }
  // Direct insert with every filtered column chosen by the caller, the company included. The
  // amount is parsed and bound as Money rather than as text.
  void lanca(const char* codigo, const char* destino, const char* nome, QDateTime quando, qint64 caixa, const char* tipo,
             const char* valor, const QString& cnpj) {
    bnc1().execute(QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [NOME DO DESTINO], [DATA MOVIMENTO], VALOR, "
                                  "[TIPO DE MOVIMENTO], caixa, cnpj) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(codigo), QString::fromLatin1(destino), QString::fromLatin1(nome), quando,
                    QVariant::fromValue(*Money::parse(QString::fromLatin1(valor))), QString::fromLatin1(tipo), caixa, cnpj});
  }
  // The movements of March: two registers, two cost centres, the last
  // day's evening, the day after, and another company's row.
  void marco() {
    // Only INICIO and NOITE are this company's rows between 1 and 10 March. They differ in
    // register, centre and type, so filtering by any one of these separates them. DEPOIS misses
    // the period by the stroke of midnight, and ALHEIO differs by company.
    const QString cnpj = common::empresa().cnpjempresa;
    lanca("INICIO", "3.1", "CAIXA D'AGUA", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), registro, "S", "12.5", cnpj);
    lanca("NOITE", "3.2", "LUZ", QDateTime(QDate(2026, 3, 10), QTime(21, 0)), segundo, "E", "40", cnpj);
    lanca("DEPOIS", "3.1", "ALUGUEL", QDateTime(QDate(2026, 3, 11), QTime(0, 0)), registro, "S", "7", cnpj);
    lanca("ALHEIO", "3.1", "ALUGUEL", QDateTime(QDate(2026, 3, 5), QTime(9, 0)), registro, "S", "9", outra);
  }
  // The print dialog renders what the request asks, as the template would.
  void imprime() {
    // To be called before the click that prints, once per expected report. Both selection formulas
    // and formula1 are passed on, so the rendered text obeys the same filters as the request.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      imprimiu << r.nomerelatorio;
      EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Movimentos do Caixa"));
      impresso = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao, r.formulaselecao2, {r.formula1}).simplified();
    });
  }
  // Opens the panel from a menu entry and fills it for 1 to 10 March. An empty caixa picks the
  // blank first item, meaning all registers; otherwise the first item starting with the given text
  // is taken. It does not print, so the caller still clicks the button.
  void painel(QAction* menu, const char* centro, const char* caixa) {
    menu->trigger();
    ASSERT_TRUE(f->vbcx->isVisible());
    f->Text1->setText(QString::fromLatin1(centro));
    f->Text2->setText(QStringLiteral("01/03/2026"));
    f->Text3->setText(QStringLiteral("10/03/2026"));
    f->Combo2->setCurrentIndex(*caixa ? f->Combo2->findText(QString::fromLatin1(caixa), Qt::MatchStartsWith) : 0);
  }
};

// "&Imprimir": the period's movements of every register, or of the one
// chosen; the last day whole, a quote printed as typed; Esc hides the
// panel, which comes back as it was left.
TEST_F(RelatoriosCaixa, ThePlainReportPrintsThePeriodOfAllRegistersOrOne) {
  marco();
  abre();
  EXPECT_FALSE(f->vbcx->isVisible());
  ASSERT_EQ(f->Combo2->itemText(0), QString());
  EXPECT_EQ(f->Combo2->currentIndex(), 0);
  // The panel's list is the entry area's list plus one blank item in front, which is the choice
  // for all registers.
  EXPECT_EQ(f->Combo2->count(), f->Combo1->count() + 1);

  painel(f->impri, "", "");
  // isVisibleTo asks about the box relative to the panel, so the answer does not depend on the
  // window. The plain report has no use for a cost centre and hides its box.
  EXPECT_FALSE(f->Text1->isVisibleTo(f->vbcx));
  // Both menu entries share one panel and one button. The shared opcaoform records which report
  // was asked for: "2" here, "1" for the cost-centre report.
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("2"));
  imprime();
  f->CommandXPFree1->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(imprimiu, QStringList{QStringLiteral("caixa")});
  EXPECT_FALSE(f->vbcx->isVisible());
  EXPECT_TRUE(impresso.contains(QStringLiteral("Caixa do Período de ..: 01/03/2026 até ..: 10/03/2026 do caixa:"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("INICIO 3.1 CAIXA D'AGUA S 12,50"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("NOITE"))) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QStringLiteral("DEPOIS"))) << impresso.toStdString();

  painel(f->impri, "", "2");
  const QString escolhido = f->Combo2->currentText();
  // Confirms that the prefix "2" really found the second register, whose code is assigned by the
  // database. Without this the exclusions below could pass for the wrong reason.
  ASSERT_TRUE(escolhido.startsWith(QString::number(segundo))) << escolhido.toStdString();
  imprime();
  f->CommandXPFree1->click();
  EXPECT_TRUE(impresso.contains(QStringLiteral("do caixa: ") + escolhido)) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("NOITE"))) << impresso.toStdString();
  // INICIO is within the dates but belongs to the first register, so the register filter alone
  // removes it.
  EXPECT_FALSE(impresso.contains(QStringLiteral("INICIO"))) << impresso.toStdString();

  // Esc in a box hides the panel without printing; it comes back as left.
  f->impri->trigger();
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f->vbcx->isVisible());
  f->impri->trigger();
  // The date typed before Esc is still there, so reopening the panel does not reset its boxes.
  EXPECT_EQ(f->Text2->text(), QStringLiteral("01/03/2026"));

  // Without two dates nothing is printed.
  f->Text3->setText(QStringLiteral("32/03/2026"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  f->CommandXPFree1->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Still the two earlier reports: neither Esc nor the invalid date added a third.
  EXPECT_EQ(imprimiu.size(), 2);
}

// "Imprimir Por Centro de Custo": an unknown centre is refused on leaving
// its box and again on "ok"; with several companies only the company in
// hand's movements are staged and selected.
TEST_F(RelatoriosCaixa, TheCostCentreReportKeepsToTheCentreAndTheCompany) {
  marco();
  // Set before the form opens, so it works as one of several companies. SetUp puts the value back
  // to 1 for the next test.
  common::empresa().numeroempresas = 2;
  abre();
  painel(f->porcentro, "", "");
  EXPECT_TRUE(f->Text1->isVisibleTo(f->vbcx));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
  // Typed and left through the harness, so that the box's own leave check runs. The setText
  // further down moves no focus, which lets the same wrong code reach the check behind the button.
  h.type(QStringLiteral("Text1"), QStringLiteral("9.9"));
  h.dialogs().expectMessage(QStringLiteral("Centro de Custo Não Cadastrado!"));
  h.leave();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->Text1->text(), QString());
  f->Text1->setText(QStringLiteral("9.9"));
  h.dialogs().expectMessage(QStringLiteral("Centro de Custo Não Cadastrado!"));
  f->CommandXPFree1->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(imprimiu.isEmpty());

  f->Text1->setText(QStringLiteral("3.1"));
  imprime();
  f->CommandXPFree1->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(imprimiu, QStringList{QStringLiteral("caixa1")});
  EXPECT_TRUE(impresso.contains(QStringLiteral("INICIO"))) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QStringLiteral("NOITE"))) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QStringLiteral("ALHEIO"))) << impresso.toStdString();
  // No register was chosen, so the heading ends with nothing after "do caixa:".
  EXPECT_TRUE(common::relatorio().formula1.endsWith(QStringLiteral("do caixa:   '"))) << common::relatorio().formula1.toStdString();
  // Only the company's movements were staged.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM mestre1.CAIXA WHERE cnpj = ?"), {outra})), 0);
  // Three rows are staged: INICIO, NOITE and DEPOIS. Staging therefore filters by company alone;
  // the period and the centre are applied by the report's selection, which is why NOITE is staged
  // yet not printed.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM mestre1.CAIXA"))), 3);
}

// "Relatorio Gerencial": the period's outflows per cost centre beside the
// budget of the month the period starts in; inflows and other periods'
// outflows left out.
TEST_F(RelatoriosCaixa, TheManagementReportSumsThePeriodsOutflowsWithTheStartMonthsBudget) {
  const QString cnpj = common::empresa().cnpjempresa;
  // The period runs from 15 December to 10 January, across the year's end. A, type S, and B, type
  // T in the evening of the last day, both count as outflows: 10 + 5,50 = 15,50. C falls one day
  // late and D is an inflow.
  lanca("A", "3.1", "AGUA", QDateTime(QDate(2025, 12, 15), QTime(8, 0)), registro, "S", "10", cnpj);
  lanca("B", "3.1", "AGUA", QDateTime(QDate(2026, 1, 10), QTime(20, 0)), registro, "T", "5.5", cnpj);
  lanca("C", "3.1", "AGUA", QDateTime(QDate(2026, 1, 11), QTime(8, 0)), registro, "S", "100", cnpj);
  lanca("D", "3.2", "LUZ", QDateTime(QDate(2025, 12, 20), QTime(8, 0)), registro, "E", "70", cnpj);
  // Two budgets for December that differ only in the year. Looking up the month without its year
  // could bring in 80 instead of 37,50.
  bnc().execute(QStringLiteral("INSERT INTO [ORCAMENTO CONTABIL] (NIVEL, MES, ANO, PERCENTUAL) VALUES "
                               "('1.1', '12', '2025', 37.5), ('1.1', '12', '2026', 80)"));
  abre();
  h.dialogs().expectModal(QStringLiteral("DATAINC")).then([](ui::FormBase& d) {
    auto& p = static_cast<common::DATAINC&>(d);
    p.Text1->setText(QStringLiteral("15/12/2025"));
    p.Text2->setText(QStringLiteral("10/01/2026"));
    p.CommandXPFree1->click();
  });
  imprime();
  f->goger->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(imprimiu, QStringList{QStringLiteral("go0001")});
  // The request carries no selection: the rows are already narrowed to the period before the
  // report is asked for.
  EXPECT_EQ(common::relatorio().formulaselecao, QString());
  EXPECT_TRUE(impresso.contains(QStringLiteral(
      "Relatório de Caixa por Centro de custo Período Inicial 15/12/2025 Período Final 10/01/2026")))
      << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("37,50"))) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QStringLiteral("80,00"))) << impresso.toStdString();
  // The name printed is the one registered for the centre, ALUGUEL, and not the AGUA written in
  // the movements themselves.
  EXPECT_TRUE(impresso.contains(QStringLiteral("3.1 ALUGUEL 15,50"))) << impresso.toStdString();
  // The only movement of 3.2 is the inflow D, so the centre does not appear at all, not even with
  // a zero.
  EXPECT_FALSE(impresso.contains(QStringLiteral("3.2"))) << impresso.toStdString();
}

// --- The receipt ----------------------------------------------------------------

class ReciboCaixa : public LivroCaixa {
 protected:
  // Connection to the database of the receipts, separate from those of the registers and the
  // movements.
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  // Tests here change the installation settings, which outlive the fixture. They are reset so the
  // receipt switch does not stay on for tests that follow.
  void TearDown() override {
    common::resetInstalacao();
    LivroCaixa::TearDown();
  }
  // A receipt that passes the checks when given a valid amount; a test spoils one field at a time.
  // The payer's name has an apostrophe, so storing and printing it also exercises quoting.
  static finance::FichaRecibo ficha(const char* valor, const char* documento = "77", const char* data = "15/03/2026") {
    finance::FichaRecibo r;
    r.recebemos = QStringLiteral("JOSE D'AVILA");
    r.valor = QString::fromLatin1(valor);
    r.documento = QString::fromLatin1(documento);
    r.referente = QStringLiteral("RECARGA");
    r.obs = QStringLiteral("EM DINHEIRO");
    r.data = QString::fromLatin1(data);
    return r;
  }
  int recibos() { return int(db::toInteger(bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM recibos")))); }
};

// Each check refuses with nothing written; the amount is read once as the
// box holds it, so fifty cents passes and 1,50 is kept as 1.50.
TEST_F(ReciboCaixa, TheReceiptIsCheckedAndItsAmountReadOnce) {
  using R = finance::RecusaRecibo;
  // A description made only of blanks counts as missing, and the same goes for the blank document
  // number in the table below.
  finance::FichaRecibo semreferente = ficha("10");
  semreferente.referente = QStringLiteral("  ");
  const struct {
    finance::FichaRecibo f;
    R recusa;
  } recusas[] = {{ficha("10", "77", "31/02/2026"), R::DataInvalida}, {ficha("10", "77", ""), R::DataInvalida},
                 {ficha("10", " "), R::SemDocumento},                {semreferente, R::SemReferente},
                 {ficha("0"), R::SemValor},                          {ficha("0,00"), R::SemValor},
                 {ficha("dez"), R::SemValor},                        {ficha(""), R::SemValor}};
  for (const auto& c : recusas) {
    SCOPED_TRACE(c.f.valor.toStdString() + " " + c.f.data.toStdString());
    EXPECT_EQ(finance::guardarecibo(bnc6(), c.f), c.recusa);
  }
  EXPECT_EQ(recibos(), 0);

  // With a comma present it is the decimal mark and the point groups thousands: "1.234,56" is
  // 1234.56. Without a comma the point is the decimal mark, as in "7.25".
  const struct {
    const char* digitado;
    const char* guardado;
  } valores[] = {{"0,50", "0.5"}, {"1,50", "1.5"}, {"1.234,56", "1234.56"}, {"7.25", "7.25"}};
  for (const auto& v : valores) {
    SCOPED_TRACE(v.digitado);
    // The typed amount doubles as the document number, so each case gets a row of its own and the
    // query below can find it.
    ASSERT_EQ(finance::guardarecibo(bnc6(), ficha(v.digitado, v.digitado)), R::Nenhuma);
    EXPECT_EQ(db::toMoney(bnc6().scalar(QStringLiteral("SELECT valor FROM recibos WHERE documento = ?"),
                                        {QString::fromLatin1(v.digitado)})),
              *Money::parse(QString::fromLatin1(v.guardado)));
  }
}

// A second receipt of a document rewrites the first, payer included, and
// the stored receipt reads back as the panel shows it.
TEST_F(ReciboCaixa, ASecondReceiptOfADocumentRewritesTheFirst) {
  ASSERT_EQ(finance::guardarecibo(bnc6(), ficha("10")), finance::RecusaRecibo::Nenhuma);
  finance::FichaRecibo segunda = ficha("12,30", "77", "16/03/2026");
  segunda.recebemos = QStringLiteral("MARIA");
  segunda.referente = QStringLiteral("MANUTENCAO");
  // The remark is emptied on purpose: the rewrite must replace the old text with nothing and not
  // keep EM DINHEIRO from the first receipt.
  segunda.obs.clear();
  ASSERT_EQ(finance::guardarecibo(bnc6(), segunda), finance::RecusaRecibo::Nenhuma);
  EXPECT_EQ(recibos(), 1);
  const std::optional<finance::FichaRecibo> r = finance::lerecibo(bnc6(), QStringLiteral("77"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->recebemos, QStringLiteral("MARIA"));
  EXPECT_EQ(r->referente, QStringLiteral("MANUTENCAO"));
  EXPECT_EQ(r->obs, QString());
  EXPECT_EQ(r->valor, QStringLiteral("12,30"));
  EXPECT_EQ(r->data, QStringLiteral("16/03/2026"));
  // A document without a receipt reads back as an empty optional, not as a blank receipt.
  EXPECT_FALSE(finance::lerecibo(bnc6(), QStringLiteral("78")));
}

// Receipts an earlier version stored twice for a document (two prints at
// once): the schema update keeps the last one written, once; the next save
// rewrites that row alone.
TEST_F(ReciboCaixa, ReceiptsStoredTwiceBecomeTheLastOneWritten) {
  const db::TableDef& t = db::declaredTable(QStringLiteral("mestre5"), QStringLiteral("recibos"));
  // Has to come before the inserts below, which put the same document in twice; the installed
  // table is meant to hold one receipt per document.
  testsupport::semchaveunica(database(), t);
  // The order of insertion carries the test: 20 goes in last, so it is the value that must
  // survive.
  for (const char* valor : {"10", "20"})
    bnc6().execute(QStringLiteral("INSERT INTO recibos (documento, valor, referente) VALUES ('77', ?, 'RECARGA')"),
                   {QString::fromLatin1(valor).toInt()});
  bnc6().execute(QStringLiteral("INSERT INTO recibos (documento, valor, referente) VALUES ('78', 5, 'OUTRO')"));
  // Installing twice shows that the clean-up can be repeated without loss. Two rows remain each
  // time, one for 77 and the untouched one for 78.
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {&t});
    EXPECT_EQ(recibos(), 2);
    EXPECT_EQ(finance::lerecibo(bnc6(), QStringLiteral("77"))->valor, QStringLiteral("20,00"));
  }
  // The count stays at two, so the save replaced the surviving 77 and did not add another beside
  // it.
  ASSERT_EQ(finance::guardarecibo(bnc6(), ficha("30")), finance::RecusaRecibo::Nenhuma);
  EXPECT_EQ(recibos(), 2);
  EXPECT_EQ(finance::lerecibo(bnc6(), QStringLiteral("77"))->valor, QStringLiteral("30,00"));
}

// The installation's switch, off unless set, shows the receipt button.
TEST_F(ReciboCaixa, TheReceiptButtonNeedsTheInstallationSwitch) {
  EXPECT_FALSE(common::instalacao().habilitarecibo);
  abre();
  EXPECT_TRUE(f->Command2->isHidden());
  // The form is discarded so that the next abre() builds it anew under the changed switch. Until
  // then f must not be used.
  ui::forms().unload(QStringLiteral("caixa"));

  // The folder and the file in it are removed when the test ends.
  QTemporaryDir pasta;
  QFile ini(pasta.filePath(QString::fromLatin1(common::InstallationFileName)));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  QTextStream(&ini) << "[caixa]\nrecibo=1\n";
  // Closed before loading, so that the text is on disk when the settings are read. The temporary
  // stream above has already handed its buffer to the file at the end of its statement.
  ini.close();
  common::carregainstalacao(pasta.path());
  ASSERT_TRUE(common::instalacao().habilitarecibo);
  abre();
  EXPECT_FALSE(f->Command2->isHidden());
}

// The panel takes the entry's document, description and remark, and the
// stored receipt's values; printing keeps the receipt and asks for
// recibo2 alone, whatever an earlier print left in the request.
TEST_F(ReciboCaixa, TheReceiptIsKeptAndPrinted) {
  // The document number contains a quote, which has to survive storing, the lookup from the panel
  // and the report's selection.
  finance::FichaRecibo guardado = ficha("10", "D'1");
  ASSERT_EQ(finance::guardarecibo(bnc6(), guardado), finance::RecusaRecibo::Nenhuma);
  // Set directly in memory, without a settings file, and before the form opens.
  common::instalacao().habilitarecibo = true;
  abre();
  f->T[0]->setText(QStringLiteral("D'1"));
  f->T[3]->setText(QStringLiteral("ALUGUEL"));
  f->T4->setPlainText(QStringLiteral("NOTA"));
  // Opens the panel and looks the document in T[0] up among the stored receipts. Where one exists
  // its values win: the description shown is RECARGA, not the ALUGUEL standing in the entry.
  f->Command2_Click();
  EXPECT_TRUE(f->vbActiveContainer4->isVisible());
  EXPECT_EQ(f->vbActiveContainer4->pos(), QPoint(ui::twips(2640), ui::twips(1560)));
  EXPECT_EQ(f->Text4->text(), QStringLiteral("D'1"));
  EXPECT_EQ(f->referente->toPlainText(), QStringLiteral("RECARGA"));
  EXPECT_EQ(f->Text5->text(), QStringLiteral("JOSE D'AVILA"));
  EXPECT_EQ(f->Text6->text(), QStringLiteral("15/03/2026"));

  // Only the amount is changed from the stored 10, so the row count and the value checked later
  // tell a rewrite from a second receipt.
  f->M[3]->setText(QStringLiteral("0,50"));
  common::relatorio().formula1 = QStringLiteral("PERI = 'OUTRO'");
  QString impresso;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("recibo2"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Recibo"));
    EXPECT_EQ(r.formula1, QString());
    // The quote is doubled inside the formula's string, so that D'1 does not end the literal
    // early.
    EXPECT_EQ(r.formulaselecao, QStringLiteral("{recibos.documento} = 'D''1'"));
    impresso = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao).simplified();
  });
  ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
  f->Command12_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(recibos(), 1);
  EXPECT_EQ(db::toMoney(bnc6().scalar(QStringLiteral("SELECT valor FROM recibos"))), *Money::parse(u"0.5"));
  EXPECT_TRUE(impresso.contains(QStringLiteral("R$ 0,50"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("Recebemos de JOSE D'AVILA"))) << impresso.toStdString();
  // The amount in words is made from the same 0,50, with no part for whole units.
  EXPECT_TRUE(impresso.contains(QStringLiteral("a importância de Cincöenta Centavos"))) << impresso.toStdString();

  // A zero amount is refused before printing. No report window is queued for this click, only the
  // message.
  h.dialogs().expectMessage(QStringLiteral("Entre o Valor!"));
  f->M[3]->setText(QStringLiteral("0"));
  f->Command12_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
