// Fixed entries: the due dates and codes of a series, and the series
// written once per company into the payables or the receivables.

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "finance/contasext/contasext.h"
#include "finance/forms.h"
#include "finance/payable_record.h"
#include "finance/schema.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "registers/supplier_record.h"
#include "security/rights.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "finance/supplier_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

// Stands for today in the calls that take a current date, and the form's clock is set to the same
// day. It matters to the rows with esteano on: the year they may not leave is the year of this
// date, 2026.
const QDate Hoje(2026, 1, 5);

TEST(SerieFixa, TheDueDatesFollowTheIntervalTheKeptDayAndTheYear) {
  // With manterdia off, entry i falls i times the interval after the first date: 10/01 plus 30, 60
  // and 90 days gives 09/02, 11/03 and 10/04. The row that starts on 01/01 differs: 30 days on is
  // 31/01, still in January, and its dates are expected 31 days apart instead.
  const struct {
    const char* primeiro;
    int intervalo, quantidade;
    // With manterdia on, the days are added first and the first date's day is then put back into
    // the month reached. 30/01/2026 plus 30 days is 01/03 and plus 60 is 31/03, so both become
    // 30/03 and February gets no entry. At 45 days the flag changes nothing: 10/01 plus 45 stays
    // 24/02.
    bool manterdia, esteano;
    // The dates are joined by single spaces, and an empty text means no entry at all. With esteano
    // on, six entries from 15/10/2026 end at 14/12 because the fourth would be 13/01/2027, and a
    // first date in 2027 gives none.
    const char* datas;
  } casos[] = {
      {"10/01/2026", 30, 4, false, false, "10/01/2026 09/02/2026 11/03/2026 10/04/2026"},
      {"10/01/2026", 30, 4, true, false, "10/01/2026 10/02/2026 10/03/2026 10/04/2026"},
      {"01/01/2026", 30, 4, false, false, "01/01/2026 01/02/2026 04/03/2026 04/04/2026"},
      {"29/01/2026", 30, 3, true, false, "29/01/2026 28/02/2026 29/03/2026"},
      {"30/01/2026", 30, 3, true, false, "30/01/2026 30/03/2026 30/03/2026"},
      {"30/01/2028", 30, 2, true, false, "30/01/2028 28/02/2028"},
      // A kept 31 falls on the last day of a shorter month.
      {"31/01/2026", 30, 4, true, false, "31/01/2026 31/03/2026 30/04/2026 31/05/2026"},
      {"15/01/2026", 60, 4, true, false, "15/01/2026 15/03/2026 15/05/2026 15/07/2026"},
      {"15/01/2026", 90, 4, true, false, "15/01/2026 15/04/2026 15/07/2026 15/10/2026"},
      {"10/01/2026", 45, 3, true, false, "10/01/2026 24/02/2026 10/04/2026"},
      {"15/10/2026", 30, 6, false, true, "15/10/2026 14/11/2026 14/12/2026"},
      {"15/01/2027", 30, 2, false, true, ""},
      {"10/01/2026", 0, 2, false, false, "10/01/2026 10/01/2026"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.primeiro);
    QStringList datas;
    for (const QDate& d : finance::vencimentosdaserie(QDate::fromString(QString::fromLatin1(c.primeiro), QStringLiteral("dd/MM/yyyy")),
                                                     c.intervalo, c.quantidade, c.manterdia, c.esteano, Hoje))
      datas << d.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(datas.join(u' '), QString::fromLatin1(c.datas));
  }
  // A code is origin, entry number, year and letter put together, and entry numbers start at 0.
  // The number is not padded, so entry 10 makes 001231026A, one character longer than the code of
  // entry 0.
  EXPECT_EQ(finance::codigodaserie(QStringLiteral("00123"), 0, QStringLiteral("26"), QStringLiteral("A")), QStringLiteral("00123026A"));
  EXPECT_EQ(finance::codigodaserie(QStringLiteral("00123"), 10, QStringLiteral("26"), QStringLiteral("A")),
            QStringLiteral("001231026A"));
}

// Fixture for writing series straight through the finance functions. It declares the finance
// tables only; the form fixture further down builds on it and adds the tables for rights and
// registers.
class Serie : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { finance::declareSchema(s); });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // A valid template that the tests take a copy of and alter. Three entries 30 days apart with the
  // day kept fall on 10/01, 10/02 and 10/03/2026, with the codes 00123026A, 00123126A and
  // 00123226A. The flag sends them to the payables when true and to the receivables when false.
  static finance::SerieFixa modelo(bool apagar) {
    finance::SerieFixa s;
    s.apagar = apagar;
    s.origem = QStringLiteral("00123");
    s.descricao = QStringLiteral("ALUGUEL");
    s.centrocusto = QStringLiteral("3.1");
    s.emissao = QStringLiteral("05/01/2026");
    s.vencimento = QStringLiteral("10/01/2026");
    s.valor = Money::fromUnits(800);
    s.quantidade = 3;
    s.intervalo = 30;
    s.manterdia = true;
    s.ano = QStringLiteral("26");
    s.letra = QStringLiteral("A");
    return s;
  }
  QStringList codigos(const char* tabela, const QString& cnpj) {
    // The table name is put into the text because a placeholder can only stand for a value, and
    // the brackets are needed for the spaces in names such as CONTAS A RECEBER. The order is by
    // text, which matches the entry order as long as the entry numbers have one digit.
    const db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT CODIGO FROM [%1] WHERE cnpj = ? ORDER BY CODIGO").arg(QString::fromLatin1(tabela)), {cnpj});
    QStringList l;
    for (int i = 0; i < rs.count(); ++i) l << db::toText(rs.valueAt(i, 0));
    return l;
  }
};

TEST_F(Serie, ASeriesIsWrittenOncePerCompanyIntoItsTable) {
  const QString a = QStringLiteral("11222333000181"), b = QStringLiteral("99888777000166");
  const QStringList esperados{QStringLiteral("00123026A"), QStringLiteral("00123126A"), QStringLiteral("00123226A")};
  // The two kinds go to separate tables, so the same company and the same codes start afresh in
  // the second pass.
  for (bool apagar : {true, false}) {
    SCOPED_TRACE(apagar ? "payables" : "receivables");
    const char* tabela = apagar ? "CONTAS PAGAR" : "CONTAS A RECEBER";
    finance::ResultadoSerie r = finance::lancaserie(bnc(), modelo(apagar), a, Hoje);
    EXPECT_EQ(r.lancadas, 3);
    EXPECT_EQ(codigos(tabela, a), esperados);
    // Again: nothing new, every code reported.
    r = finance::lancaserie(bnc(), modelo(apagar), a, Hoje);
    EXPECT_EQ(r.lancadas, 0);
    EXPECT_EQ(r.existentes, esperados);
    // A longer series adds only its new entries; another company gets its own.
    finance::SerieFixa mais = modelo(apagar);
    // Entries 0 to 2 are stored by now, so 00123326A is the one code still free.
    mais.quantidade = 4;
    EXPECT_EQ(finance::lancaserie(bnc(), mais, a, Hoje).lancadas, 1);
    // These three codes are free for this company although the first one holds them: a code is
    // taken only within its cnpj.
    EXPECT_EQ(finance::lancaserie(bnc(), modelo(apagar), b, Hoje).lancadas, 3);
    EXPECT_EQ(codigos(tabela, b), esperados);
  }
  // Both companies now hold this code, so the cnpj condition is what brings the result down to one
  // row. The second entry also shows the kept day, 10/02 rather than the 09/02 that 30 plain days
  // would give, and the origin stored as the payable's supplier code.
  const db::RecordSet rs = bnc().query(
      QStringLiteral("SELECT [DATA VENCIMENTO], [VALOR TOTAL A PAGAR], PAGO, [CODIGO DO CEDENTE] FROM [CONTAS PAGAR] WHERE CODIGO = "
                     "'00123126A' AND cnpj = ?"),
      {a});
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(db::toDate(rs.valueAt(0, 0)), QDate(2026, 2, 10));
  EXPECT_EQ(db::toMoney(rs.valueAt(0, 1)), Money::fromUnits(800));
  EXPECT_FALSE(db::toFlag(rs.valueAt(0, 2)));
  EXPECT_EQ(db::toText(rs.valueAt(0, 3)), QStringLiteral("00123"));
}

TEST_F(Serie, ATemplateWithoutYearWithABadDateOrTooManyEntriesWritesNothing) {
  const struct {
    const char* caso;
    // Each change spoils one field of an otherwise valid template, so the refusal can come from
    // that field only. 31/02/2026 has the right form but is no day of the calendar.
    std::function<void(finance::SerieFixa&)> muda;
    finance::RecusaSerie recusa;
  } casos[] = {
      {"no year", [](auto& s) { s.ano.clear(); }, finance::RecusaSerie::SemAno},
      {"a bad due date", [](auto& s) { s.vencimento = QStringLiteral("31/02/2026"); }, finance::RecusaSerie::DataInvalida},
      {"a bad issue date", [](auto& s) { s.emissao = QStringLiteral("x"); }, finance::RecusaSerie::DataInvalida},
      {"too many", [](auto& s) { s.quantidade = 32768; }, finance::RecusaSerie::QuantidadeAlta},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    finance::SerieFixa s = modelo(true);
    c.muda(s);
    EXPECT_EQ(finance::lancaserie(bnc(), s, QStringLiteral("1"), Hoje).recusa, c.recusa);
  }
  EXPECT_EQ(finance::mensagemrecusaserie(finance::RecusaSerie::DataInvalida), QStringLiteral("Data Inválida!"));
  // Counted over the whole table after the four cases, with no company filter, so a row written
  // under any cnpj would show.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR]"))), 0);
}

// --- The form ----------------------------------------------------------------------------------

class TelaSerie : public Serie {
 protected:
  FormHarness h;
  finance::contasext* f = nullptr;
  // The order matters: the tables exist first, then the logged user, the company and the clock are
  // set, then the forms are registered, because a form is opened by its registered name. The boxes
  // are filled last, so each test starts on a complete template.
  void SetUp() override {
    Serie::SetUp();
    install([](db::Schema& s) {
      security::declareSchema(s);
      registers::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    h.clock().setNow(QDateTime(Hoje, QTime(9, 0)));
    finance::registerForms(ui::forms());
    // The cast is unchecked and relies on this name being registered for finance::contasext.
    f = static_cast<finance::contasext*>(&h.open(QStringLiteral("contasext")));
    preenche();
  }
  // The template of two monthly payables of 800 from supplier 00123.
  void preenche() {
    // The same origin, description, cost centre and dates as modelo, but with two entries instead
    // of three. Controls are addressed by their number in the form, so a renumbering there has to
    // be carried over here. The test that saves twice calls this again in between, because a
    // finished save empties the origin.
    const struct {
      int i;
      const char* texto;
    } textos[] = {{0, "00123"}, {3, "ALUGUEL"}, {4, "3.1"}, {1, "05/01/2026"}, {2, "10/01/2026"}};
    for (const auto& t : textos) f->T[t.i]->setText(QString::fromLatin1(t.texto));
    f->M[1]->setText(QStringLiteral("800"));
    f->M[0]->setText(QStringLiteral("2"));
    f->tipo[0]->setChecked(true);
    f->op[2]->setChecked(true);
    f->ch1->setChecked(true);
    f->Option2[0]->setChecked(true);
  }
  qint64 contas() { return db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR]"))); }
};

TEST_F(TelaSerie, OkNeedsTheSaveRightOfThePayablesAndReportsWhatIsThere) {
  EXPECT_EQ(f->ch1->text(), QStringLiteral("26"));
  // The right is changed while the form stays open, and the next click already follows it.
  testsupport::concede(QStringLiteral("apagar"), testsupport::Concessao().gravar(false));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  f->sair_Click(0);
  EXPECT_EQ(contas(), 0);

  testsupport::concede(QStringLiteral("apagar"));
  h.dialogs().expectMessage(QStringLiteral("Terminado!\rLançamentos Efetuados!"));
  f->sair_Click(0);
  EXPECT_EQ(contas(), 2);
  EXPECT_EQ(f->T[0]->text(), QString());

  preenche();
  // Both codes are stored by the save before, so each gets its own notice, in entry order. The
  // closing message comes even though nothing new was written, so the count below is what shows
  // that no row was added.
  h.dialogs().expectMessage(QStringLiteral("Conta  00123026A Já Lançada Impossivel Alterar por Este Módulo!!"));
  h.dialogs().expectMessage(QStringLiteral("Conta  00123126A Já Lançada Impossivel Alterar por Este Módulo!!"));
  h.dialogs().expectMessage(QStringLiteral("Terminado!\rLançamentos Efetuados!"));
  f->sair_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(contas(), 2);
}

// The origin list: suppliers or clients by code or by name, shown when the
// origin is left empty, a picked code into the origin box, and after a
// look-up the looked-up row alone.
TEST_F(TelaSerie, TheOriginListFollowsTheTypeAndTheOrderAndGivesItsCode) {
  // In both registers the names sort opposite to the codes, so a list in the wrong order can't
  // pass: by code ZETA comes before ALFA, by name after it.
  financetest::umfornecedor(bnc(), "00124", "ALFA");
  financetest::umfornecedor(bnc(), "00123", "ZETA");
  testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("BETA"));
  testsupport::umcliente(QStringLiteral("00008"), QStringLiteral("ALFREDO"));
  const auto lista = [&] {
    const db::RecordSet& rs = f->data1->recordset();
    QStringList l;
    for (int i = 0; i < rs.count(); ++i) l << db::toText(rs.valueAt(i, 0)) + u' ' + db::toText(rs.valueAt(i, 1));
    return l.join(u',');
  };
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  const struct {
    int tipo, ordem;  // -1: not clicked
    const char* linhas;
  } casos[] = {{0, -1, "00123 ZETA,00124 ALFA"},
               {0, 1, "00124 ALFA,00123 ZETA"},
               {1, -1, "00007 BETA,00008 ALFREDO"},
               {1, 1, "00008 ALFREDO,00007 BETA"},
               {1, 0, "00007 BETA,00008 ALFREDO"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas);
    f->tipo[c.tipo]->setChecked(true);
    // setChecked emits toggled but not clicked, so the click handler is called by hand.
    f->tipo_Click(c.tipo);
    // The third case follows one sorted by name, clicks no order and still expects code order, so
    // changing the type has to reset it.
    if (c.ordem >= 0) f->Option1_Click(c.ordem);
    EXPECT_EQ(lista(), QString::fromLatin1(c.linhas));
  }

  f->T[0]->clear();
  f->T_LostFocus(0);
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  EXPECT_EQ(f->vbActiveContainer1->caption(), QStringLiteral("Cadastro de Clientes"));
  // Rows count from 0, so with the clients in code order row 1 is 00008 ALFREDO.
  f->DBGrid1->setRow(1);
  f->DBGrid1_DblClick();
  EXPECT_EQ(f->T[0]->text(), QStringLiteral("00008"));
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());

  f->tipo[0]->setChecked(true);
  // A typed code is completed with zeros to five digits before the look-up, so 124 finds 00124.
  // The supplier's name goes into the description and the list shrinks to that row; 999 finds
  // nobody, which empties both.
  f->T[0]->setText(QStringLiteral("124"));
  f->T_LostFocus(0);
  EXPECT_EQ(f->T[0]->text(), QStringLiteral("00124"));
  EXPECT_EQ(f->T[3]->text(), QStringLiteral("ALFA"));
  EXPECT_EQ(lista(), QStringLiteral("00124 ALFA"));
  f->T[0]->setText(QStringLiteral("999"));
  f->T_LostFocus(0);
  EXPECT_EQ(f->T[3]->text(), QString());
  EXPECT_EQ(lista(), QString());
}

}  // namespace
