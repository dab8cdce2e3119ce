/*
 * Checks the search form from the condition it builds to the row it hands back. montabusca() is
 * tested alone first; the Search fixture then runs the form over small tables of two companies,
 * and SearchOverClients over a register several pages long. A search is requested by filling
 * security::pedidopesquisa() before the form pesquisa is shown. The form turns field, criterion
 * and value into a bound condition, fills the grid, and on a double click leaves the row's key in
 * common::shared().codigoselecionado. Rights come from the global security::direitos(), and chosen
 * columns are kept in a file per calling form.
 */
#include "security/pesquisa.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/win/windows1252.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "security/search.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

using db::ColumnType;
using security::Busca;
using security::Criterio;

TEST(SearchCondition, EachColumnTypeMakesItsOwnBoundCondition) {
  auto col = [](ColumnType t) {
    db::ColumnDef c;
    c.name = QStringLiteral("CAMPO");
    c.type = t;
    return c;
  };
  // A day is the half-open span from its midnight to the next one, so a time of day cannot slip
  // through. "Greater than 01/05/2024" therefore becomes >= 2 May 00:00, and "different from"
  // becomes < 1 May or >= 2 May.
  const QDateTime dia(QDate(2024, 5, 1), QTime(0, 0));
  const QDateTime seguinte(QDate(2024, 5, 2), QTime(0, 0));
  // The value is bound and never part of the SQL, so a text with quotes travels unchanged apart
  // from its upper case. In a "contains" search the percent sign is escaped: "50%" is bound as
  // "50\%". Money reads "1.234,50" as 1234.5, Double reads "12.5" as 12.5, and an integer column
  // binds 7 as a double. Six digits are a date as well: "010524" is 1 May 2024. A criterion or
  // value that does not suit the column gives Mensagem, while "." on a date gives Nada.
  struct Case {
    ColumnType tipo;
    Criterio criterio;
    QString valor;
    Busca::Resultado resultado;
    QString sql;
    QVariantList valores;
  } cases[] = {
      {ColumnType::Text,
       Criterio::IniciandoCom,
       QStringLiteral("jo"),
       Busca::Condicao,
       QStringLiteral("[CAMPO] >= ?"),
       {QStringLiteral("JO")}},
      {ColumnType::Text,
       Criterio::IniciandoCom,
       QStringLiteral("x' OR '1'='1"),
       Busca::Condicao,
       QStringLiteral("[CAMPO] >= ?"),
       {QStringLiteral("X' OR '1'='1")}},
      {ColumnType::Text,
       Criterio::QueContenha,
       QStringLiteral("50%"),
       Busca::Condicao,
       QStringLiteral("[CAMPO] LIKE '%' || ? || '%'"),
       {QStringLiteral("50\\%")}},
      {ColumnType::Text,
       Criterio::DiferenteDe,
       QStringLiteral("a"),
       Busca::Condicao,
       QStringLiteral("[CAMPO] <> ?"),
       {QStringLiteral("A")}},
      {ColumnType::Money,
       Criterio::MaiorQue,
       QStringLiteral("1.234,50"),
       Busca::Condicao,
       QStringLiteral("[CAMPO] > ?"),
       {1234.5}},
      {ColumnType::Double, Criterio::MenorQue, QStringLiteral("12.5"), Busca::Condicao, QStringLiteral("[CAMPO] < ?"), {12.5}},
      {ColumnType::Int32, Criterio::IniciandoCom, QStringLiteral("7"), Busca::Condicao, QStringLiteral("[CAMPO] >= ?"), {7.0}},
      {ColumnType::Money, Criterio::IniciandoCom, QStringLiteral("abc"), Busca::Mensagem, {}, {}},
      {ColumnType::Money, Criterio::QueContenha, QStringLiteral("1"), Busca::Mensagem, {}, {}},
      {ColumnType::DateTime,
       Criterio::IniciandoCom,
       QStringLiteral("010524"),
       Busca::Condicao,
       QStringLiteral("[CAMPO] >= ?"),
       {dia}},
      {ColumnType::DateTime,
       Criterio::MenorQue,
       QStringLiteral("01/05/2024"),
       Busca::Condicao,
       QStringLiteral("[CAMPO] < ?"),
       {dia}},
      {ColumnType::DateTime,
       Criterio::MaiorQue,
       QStringLiteral("01/05/2024"),
       Busca::Condicao,
       QStringLiteral("[CAMPO] >= ?"),
       {seguinte}},
      {ColumnType::DateTime,
       Criterio::DiferenteDe,
       QStringLiteral("01/05/2024"),
       Busca::Condicao,
       QStringLiteral("([CAMPO] < ? OR [CAMPO] >= ?)"),
       {dia, seguinte}},
      {ColumnType::DateTime, Criterio::IniciandoCom, QStringLiteral("."), Busca::Nada, {}, {}},
      {ColumnType::DateTime, Criterio::QueContenha, QStringLiteral("01/05/2024"), Busca::Mensagem, {}, {}},
      {ColumnType::Bool, Criterio::IniciandoCom, QStringLiteral("1"), Busca::Mensagem, {}, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.valor.toStdString());
    const Busca b = security::montabusca(col(c.tipo), c.criterio, c.valor);
    EXPECT_EQ(b.resultado, c.resultado);
    // Only a Condicao result carries SQL and parameters to compare.
    if (c.resultado != Busca::Condicao) continue;
    EXPECT_EQ(b.condicao.sql, c.sql);
    EXPECT_EQ(b.condicao.params, c.valores);
  }
}

// Opens the search on behalf of a calling form, with ANA logged in and company A in hand. The data
// folder is temporary, so column files written by one test do not reach the next.
class Search : public testsupport::DbTest {
 protected:
  FormHarness h;
  QTemporaryDir dados;
  ui::FormBase* caller = nullptr;
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      security::declareSchema(s);
      s.table(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"))
          .col(QStringLiteral("codigo"), ColumnType::Text, 10)
          .col(QStringLiteral("CLIENTE"), ColumnType::Text, 40)
          .col(QStringLiteral("VALOR"), ColumnType::Money)
          .col(QStringLiteral("VENCIMENTO"), ColumnType::DateTime)
          .col(QStringLiteral("CNPJ"), ColumnType::Text, 18);
      s.table(QStringLiteral("mestre1"), QStringLiteral("cadastro de clientes"))
          .col(QStringLiteral("CODIGO DO CLIENTE"), ColumnType::Text, 5)
          .col(QStringLiteral("CLIENTE"), ColumnType::Text, 60)
          .col(QStringLiteral("BAIRRO"), ColumnType::Text, 30)
          .col(QStringLiteral("OBS"), ColumnType::Memo)
          .col(QStringLiteral("cnpj"), ColumnType::Text, 18);
      // Seventy numbered columns and one accented name make 71, more than the 64 check boxes of
      // the column chooser. The accent also tests the encoding of the column file.
      auto largo = s.table(QStringLiteral("mestre1"), QStringLiteral("LARGA"));
      for (int i = 0; i < 70; ++i) largo.col(QStringLiteral("C%1").arg(i), ColumnType::Text, 10);
      largo.col(QStringLiteral("AÇÃO"), ColumnType::Text, 10);
    });
    // Four rows belong to company A and one, JOSE, to company B. The due dates are stored at 10:00
    // and not at midnight, so a date search that compared moments and not whole days would miss
    // them. Row 5 holds a piece of SQL as an ordinary client name.
    const struct {
      const char* codigo;
      const char* cliente;
      int valor;
      int dia;
      const char* cnpj;
    } rows[] = {{"1", "JOANA", 100, 1, "A"},
                {"2", "MARIA", 200, 2, "A"},
                {"3", "ANTONIO", 300, 3, "A"},
                {"4", "JOSE", 400, 1, "B"},
                {"5", "x' OR '1'='1", 50, 5, "A"}};
    for (const auto& r : rows)
      key(QStringLiteral("BNC"))
          .execute(
              QStringLiteral("INSERT INTO [CONTAS A RECEBER] (codigo, CLIENTE, VALOR, VENCIMENTO, CNPJ) VALUES (?, ?, ?, ?, ?)"),
              {QString::fromUtf8(r.codigo), QString::fromUtf8(r.cliente), QVariant::fromValue(db::Money::fromUnits(r.valor)),
               QDateTime(QDate(2024, 5, r.dia), QTime(10, 0)), QString::fromUtf8(r.cnpj)});
    core::startup().pastadados = dados.path() + u'/';
    // With two companies and A in hand, searches over CONTAS A RECEBER show only rows whose CNPJ
    // is A, so JOSE must not turn up.
    common::empresa().numeroempresas = 2;
    common::empresa().cnpjempresa = QStringLiteral("A");
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::registerForms(ui::forms());
    // The caller's name, contasR, names the file that keeps the chosen columns, so the column test
    // asks arquivoordem() for that same name.
    caller = new ui::FormBase(QStringLiteral("contasR"));
    caller->setWindowTitle(QStringLiteral("Contas a Receber"));
    h.open(caller);
  }
  // The request has to be complete before show(), because the form reads it while opening. Without
  // an opening condition the grid starts with every row of the company in hand; the tests that
  // want an empty grid pass a condition that matches no row.
  security::pesquisa& open(const QString& tabela, db::SqlCondition abertura = {}) {
    security::pedidopesquisa().catalogo = QStringLiteral("mestre1");
    security::pedidopesquisa().tabela = tabela;
    security::pedidopesquisa().abertura = std::move(abertura);
    ui::forms().show(QStringLiteral("pesquisa"));
    auto* f = static_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
    EXPECT_NE(f, nullptr);
    return *f;
  }
  static QStringList column(const security::pesquisa& f, int c) {
    QStringList out;
    const QAbstractItemModel* m = f.DataGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
    return out;
  }
  // Combo1 is set by the number of the criterion, so its entries have to stand in the order of the
  // Criterio values. The lost-focus handler is called directly and starts the search; field and
  // criterion have to be set before it, as it reads both.
  void search(security::pesquisa& f, const QString& campo, Criterio c, const QString& valor) {
    f.indice->setCurrentText(campo);
    f.Combo1->setCurrentIndex(int(c));
    f.T[0]->setText(valor);
    f.T_LostFocus(0);
  }
};

}  // namespace

TEST_F(Search, SearchesStayWithinTheCompanyAndBindTheValue) {
  auto& f = open(QStringLiteral("CONTAS A RECEBER"), {QStringLiteral("codigo = ?"), {QString()}});
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 0);  // the opening condition selects nothing
  EXPECT_EQ(f.colunas().size(), 5);
  EXPECT_EQ(f.indice->currentText(), QStringLiteral("CLIENTE"));
  EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("Iniciando Com"));
  EXPECT_FALSE(f.avancada->isVisibleTo(&f));

  // From "JO" on in name order (not a prefix filter), company A only.
  search(f, QStringLiteral("CLIENTE"), Criterio::IniciandoCom, QStringLiteral("jo"));
  // ANTONIO comes before "JO" and is left out, MARIA comes after it and stays, and JOSE would fit
  // but belongs to company B.
  EXPECT_EQ(column(f, 1), (QStringList{QStringLiteral("JOANA"), QStringLiteral("MARIA"), QStringLiteral("x' OR '1'='1")}));
  EXPECT_EQ(f.indice->currentText(), QStringLiteral("CLIENTE"));  // the second field again
  // Pasted into the SQL, this text would make the condition true for every row; bound, it finds
  // only the client whose name contains it.
  search(f, QStringLiteral("CLIENTE"), Criterio::QueContenha, QStringLiteral("' OR '1'='1"));
  EXPECT_EQ(column(f, 0), QStringList{QStringLiteral("5")});
  // The search before left the criterion on "contains", and the letter button would otherwise look
  // for names with an M anywhere.
  f.Combo1->setCurrentIndex(0);
  f.A_Click(12);  // "M"
  EXPECT_EQ(column(f, 1), (QStringList{QStringLiteral("MARIA"), QStringLiteral("x' OR '1'='1")}));

  // Drops MARIA, due on 2 May at 10:00: the whole day is excluded, not just its midnight.
  search(f, QStringLiteral("VENCIMENTO"), Criterio::DiferenteDe, QStringLiteral("02/05/2024"));
  EXPECT_EQ(column(f, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")}));
  search(f, QStringLiteral("VALOR"), Criterio::MaiorQue, QStringLiteral("150"));
  EXPECT_EQ(column(f, 0), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));

  // A value that is no number says so and leaves the grid as it was.
  h.dialogs().expectMessage(QStringLiteral("Digite um Número Para Pesquisar Este Campo!"));
  search(f, QStringLiteral("VALOR"), Criterio::MaiorQue, QStringLiteral("abc"));
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 2);
  // A date that is no date: every row with a date, from the oldest.
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  // Read as day 12 and month 34, this is no date. The form clears the box and falls back to the
  // four dated rows of company A.
  search(f, QStringLiteral("VENCIMENTO"), Criterio::IniciandoCom, QStringLiteral("12345678"));
  EXPECT_TRUE(f.T[0]->text().isEmpty());
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 4);

  // Choosing a row hands its key back and closes the search.
  f.DataGrid1->setCurrentIndex(f.DataGrid1->model()->index(1, 1));
  f.DataGrid1_DblClick();
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("2"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pesquisa")), nullptr);
}

TEST_F(Search, DeletingNeedsTheCallersRightAndTwoAnswersAndIsAudited) {
  auto& f = open(QStringLiteral("CONTAS A RECEBER"));
  ASSERT_EQ(f.DataGrid1->model()->rowCount(), 4);
  f.DataGrid1->setRow(0);
  f.excl_Click();  // no right: nothing, and nothing said
  // Granted while the form is already open, so the form has to look at the right at the click and
  // not at its opening. The first round answers Yes and then takes the default No, and must delete
  // nothing; only the second round removes JOANA.
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?: JOANA")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?"));  // No by default
  f.excl_Click();
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?: JOANA")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f.excl_Click();
  // Five rows less one leave 4 in the table, while the grid falls from 4 to 3, since it never
  // showed company B's row.
  EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")).toInt(), 4);
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 3);
  EXPECT_EQ(key(QStringLiteral("logevento"))
                .scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE 'Excluiu : 1 em %'"))
                .toInt(),
            1);
  // Without the register's own rule for changes the grid stays read-only.
  security::direitos().podealterar = true;
  // setChecked() does not emit clicked(), so the handler is called by hand. The right to change is
  // there, but the request carries no alterar function, and the handler takes the tick back.
  f.Check1->setChecked(true);
  f.Check1_Click();
  EXPECT_FALSE(f.Check1->isChecked());
}

// A register that hands no deletion of its own: the row under the cursor
// goes by its key within the company in hand, never another company's row
// of that key.
TEST_F(Search, ADeletionByTheKeyStaysWithinTheCompanyInHand) {
  // Code 1 now exists in both companies. A deletion by the code alone would take this row along
  // with JOANA's; limited to company A it leaves OUTRA as the only row of that code, and 5 of the
  // 6 rows remain.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (codigo, CLIENTE, VALOR, CNPJ) VALUES ('1', 'OUTRA', 480, 'B')"));
  security::direitos().podeexcluir = true;
  auto& f = open(QStringLiteral("CONTAS A RECEBER"));
  ASSERT_EQ(column(f, 1).first(), QStringLiteral("JOANA"));
  f.DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Item?: JOANA")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f.excl_Click();
  EXPECT_EQ(
      db::toText(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT CLIENTE FROM [CONTAS A RECEBER] WHERE codigo = '1'"))),
      QStringLiteral("OUTRA"));
  EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")).toInt(), 5);
}

TEST_F(Search, TheAdvancedSearchLooksForThePhraseInTheClientColumns) {
  // The phrase to find lies in OBS for ACME and in BAIRRO for BETA, so a hit in one column has to
  // be enough, and BETA's NULL in OBS must not spoil its match. ACME belongs to company B and
  // still has to be found.
  key(QStringLiteral("BNC"))
      .execute(
          QStringLiteral("INSERT INTO [cadastro de clientes] ([CODIGO DO CLIENTE], CLIENTE, BAIRRO, OBS, cnpj) "
                         "VALUES ('00001', 'ACME', 'CENTRO', 'paga em dia', 'B'), ('00002', 'BETA', 'Jardim 50%', NULL, 'A')"));
  auto& f = open(QStringLiteral("cadastro de clientes"), {QStringLiteral("[CODIGO DO CLIENTE] = ?"), {QString()}});
  EXPECT_TRUE(f.avancada->isVisibleTo(&f));
  f.avancada_Click();
  EXPECT_FALSE(f.indice->isEnabled());
  // Stored as "em dia" and searched in capitals: the phrase is matched without regard to case.
  // Starting the search also gives the field list back, which opening the panel had disabled.
  f.Text1->setText(QStringLiteral("EM DIA"));
  f.inicie_Click();
  EXPECT_TRUE(f.indice->isEnabled());
  EXPECT_EQ(column(f, 0), QStringList{QStringLiteral("00001")});  // a client register: no company filter
  f.Text1->setText(QStringLiteral("50%"));
  f.inicie_Click();
  EXPECT_EQ(column(f, 0), QStringList{QStringLiteral("00002")});

  // Closed by its close box, the panel gives the condition search back.
  f.avancada_Click();
  QTest::mouseClick(f.pn->closeBox(), Qt::LeftButton);
  EXPECT_FALSE(f.pn->isVisible());
  EXPECT_TRUE(f.indice->isEnabled());
  EXPECT_TRUE(f.T[0]->isEnabled());
  EXPECT_EQ(column(f, 0), QStringList{QStringLiteral("00002")});  // no search ran
}

TEST_F(Search, TheChosenColumnsAreKeptPerRegisterAndCheckedAgainstTheTable) {
  auto& f = open(QStringLiteral("LARGA"));
  EXPECT_EQ(f.colunas().size(), 71);
  f.CommandXPFree1_Click();
  int visiveis = 0;
  // isVisibleTo() asks whether a box would show with the form shown, so the count does not depend
  // on the form being on screen.
  for (int i = 0; i < 64; ++i) visiveis += f.Check2[i]->isVisibleTo(&f) ? 1 : 0;
  EXPECT_EQ(visiveis, 64);
  EXPECT_TRUE(f.Check2[0]->isChecked());
  EXPECT_FALSE(f.Check2[0]->isEnabled());
  EXPECT_EQ(f.Check2[0]->text(), QStringLiteral("c0 - 1o"));
  // The order of ticking decides the order of the columns: C5 is ticked first and becomes the
  // second, C2 the third, after C0, which is ticked and locked from the start.
  for (int i : {5, 2}) {
    f.Check2[i]->setChecked(true);
    f.Check2_Click(i);
  }
  f.Check2[5]->setChecked(false);  // unticked, still in its place
  f.Check2_Click(5);
  EXPECT_EQ(f.Check2[2]->text(), QStringLiteral("c2 - 3o"));
  f.CommandXPFree2_Click();
  EXPECT_EQ(f.colunas(), (QStringList{QStringLiteral("C0"), QStringLiteral("C5"), QStringLiteral("C2")}));
  QFile arquivo(security::arquivoordem(QStringLiteral("contasR")));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  // Names in brackets, parted by commas and closed by CR LF, in the chosen order; the later steps
  // write the file by hand in this same form.
  EXPECT_EQ(arquivo.readAll(), QByteArray("[C0],[C5],[C2]\r\n"));
  arquivo.close();
  f.closeForm();

  // The next opening from that register shows them; a file naming a lost column is ignored.
  EXPECT_EQ(open(QStringLiteral("LARGA")).colunas().size(), 3);
  ui::forms().unload(QStringLiteral("pesquisa"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  // The file is read as Windows-1252, where each accented letter is one byte. Written as UTF-8 the
  // name would not match the column AÇÃO, and the file would be ignored.
  arquivo.write(win::toWindows1252(QStringLiteral("[C0],[AÇÃO]\r\n")));
  arquivo.close();
  EXPECT_EQ(open(QStringLiteral("LARGA")).colunas(), (QStringList{QStringLiteral("C0"), QStringLiteral("AÇÃO")}));
  ui::forms().unload(QStringLiteral("pesquisa"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  // C0 exists and SUMIU does not: one unknown name discards the whole file, so all 71 columns come
  // back and not just C0.
  arquivo.write("[C0],[SUMIU]\r\n");
  arquivo.close();
  auto& g = open(QStringLiteral("LARGA"));
  EXPECT_EQ(g.colunas().size(), 71);
  g.CommandXPFree5_Click();  // back to every column: the file goes
  EXPECT_FALSE(QFile::exists(security::arquivoordem(QStringLiteral("contasR"))));
}

namespace {

// The search over the client register as the program declares it, with
// more clients than a few pages of rows.
class SearchOverClients : public testsupport::DbTest {
 protected:
  // Three full pages and nine more rows, so the last page is a partial one.
  static constexpr int Clientes = db::RecordSet::PageRows * 3 + 9;
  FormHarness h;
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES")}});
    // Inserted in bulk: saving each client through the register would cost
    // more than the search under test; every fifth without a password.
    db::Transaction tx(database());
    // Each statement inserts up to 100 clients with three bound values apiece, and std::min cuts
    // the last batch at the total. Clients 0, 5, 10 and so on get NULL as password, which the
    // masking test needs beside the filled ones.
    for (int de = 0; de < Clientes; de += 100) {
      QStringList linhas;
      QVariantList valores;
      for (int i = de; i < std::min(de + 100, Clientes); ++i) {
        linhas << QStringLiteral("(?, ?, ?)");
        valores << codigo(i) << nome(i) << (i % 5 == 0 ? QVariant() : QVariant(QStringLiteral("selada:%1").arg(i)));
      }
      bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, SENHAVELMORA) VALUES ") +
                        linhas.join(u','),
                    valores);
    }
    tx.commit();
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::registerForms(ui::forms());
    auto* caller = new ui::FormBase(QStringLiteral("cadastro"));
    caller->setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    h.open(caller);
    security::pedidopesquisa().catalogo = QStringLiteral("mestre1");
    security::pedidopesquisa().tabela = QStringLiteral("CADASTRO DE CLIENTES");
    security::pedidopesquisa().abertura = {QStringLiteral("[CODIGO DO CLIENTE] = ?"), {QString()}};
  }
  // Codes start at 1 and are padded to five digits: i = 0 gives "00001".
  static QString codigo(int i) { return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')); }
  // Names in an order unlike the codes'.
  static QString nome(int i) { return QStringLiteral("CLIENTE %1").arg((i * 37) % Clientes, 4, 10, QLatin1Char('0')); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  security::pesquisa& open() {
    ui::forms().show(QStringLiteral("pesquisa"));
    auto* f = static_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
    EXPECT_NE(f, nullptr);
    f->indice->setCurrentText(QStringLiteral("CLIENTE"));
    f->Combo1->setCurrentIndex(int(Criterio::IniciandoCom));
    f->A_Click(0);  // "A": every client, by name
    return *f;
  }
  static QString cell(const security::pesquisa& f, int r, int c, int role = Qt::DisplayRole) {
    return f.DataGrid1->model()->index(r, c).data(role).toString();
  }
};

}  // namespace

TEST_F(SearchOverClients, TheLetterButtonOverTheRegisterReadsTheRowsAsTheyAreShown) {
  auto& f = open();
  const QAbstractItemModel* m = f.DataGrid1->model();
  ASSERT_EQ(m->rowCount(), Clientes);
  EXPECT_TRUE(f.consulta->recordset().readsByPage());
  // A query of its own, in the same order as the letter search, says which client belongs in which
  // row. The rows compared lie at the start, in the middle and at the end, so they come from
  // different pages.
  const db::RecordSet porNome =
      bnc().query(QStringLiteral("SELECT [CODIGO DO CLIENTE], CLIENTE FROM [CADASTRO DE CLIENTES] ORDER BY CLIENTE"));
  for (int r : {0, 1, Clientes / 2, Clientes - 1}) {
    EXPECT_EQ(cell(f, r, 0), porNome.valueAt(r, 0).toString()) << r;
    EXPECT_EQ(cell(f, r, 1), porNome.valueAt(r, 1).toString()) << r;
  }
  // A client changed after the search: rows not yet shown are read when they are.
  const int adiante = db::RecordSet::PageRows * 2 + 50;
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET BAIRRO = 'CENTRO' WHERE [CODIGO DO CLIENTE] = ?"),
                {porNome.valueAt(adiante, 0)});
  f.DataGrid1->scrollTo(m->index(adiante, 0));
  // Rendering the grid makes it ask for the rows scrolled to. BAIRRO was filled after the search,
  // so CENTRO shows that this page was read only now and not when the search ran.
  f.DataGrid1->grab();
  EXPECT_EQ(cell(f, adiante, int(f.colunas().indexOf(QStringLiteral("BAIRRO")))), QStringLiteral("CENTRO"));

  // Deleting a row far down takes it out; the next client comes up in its place.
  security::direitos().podeexcluir = true;
  const int linha = db::RecordSet::PageRows * 2 + 4;
  f.DataGrid1->setRow(linha);
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Excluir Este Item?: ") + porNome.valueAt(linha, 1).toString())
      .answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f.excl_Click();
  EXPECT_EQ(m->rowCount(), Clientes - 1);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]")).toInt(), Clientes - 1);
  // The row after the deleted one has moved up by one, so grid row linha is linha + 1 in porNome.
  EXPECT_EQ(cell(f, linha, 0), porNome.valueAt(linha + 1, 0).toString());

  // Choosing the last row hands its key back.
  f.DataGrid1->setRow(Clientes - 2);
  f.DataGrid1_DblClick();
  EXPECT_EQ(common::shared().codigoselecionado, porNome.valueAt(Clientes - 1, 0).toString());
}

TEST_F(SearchOverClients, ThePortalPasswordIsShownMaskedAndNeverPutIntoAnEditor) {
  QStringList alteracoes;
  // Takes the place of the register's own way of saving and notes each change as "key
  // COLUMN=value". It has to be in the request before the form opens.
  security::pedidopesquisa().alterar = [&](const QVariant& chave, const QString& coluna, const QVariant& valor) {
    alteracoes << db::toText(chave) + u' ' + coluna + u'=' + valor.toString();
  };
  auto& f = open();
  const int senha = int(f.colunas().indexOf(QStringLiteral("SENHAVELMORA")));
  ASSERT_GE(senha, 0);
  const db::RecordSet& rs = f.consulta->recordset();
  for (int r : {0, 1, 2, 3, 4, Clientes - 1}) {
    SCOPED_TRACE(r);
    // The raw value tells whether a password exists. One that does shows as the mask and a missing
    // one as empty text, while the edit role stays empty for both, so opening an editor reveals
    // nothing.
    const bool tem = !db::isNull(rs.valueAt(r, senha));
    EXPECT_EQ(cell(f, r, senha), tem ? ui::DataGrid::mask() : QString());
    EXPECT_EQ(cell(f, r, senha, Qt::EditRole), QString());
  }
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < f.DataGrid1->model()->columnCount(); ++c)
      EXPECT_FALSE(cell(f, r, c).contains(QLatin1String("selada")) ||
                   cell(f, r, c, Qt::EditRole).contains(QLatin1String("selada")))
          << r << "," << c;

  // Typed over with editing allowed, the new password goes to the register's change; the cell stays masked.
  security::direitos().podealterar = true;
  // Unlike in the test without an alterar function, the tick stays here, because the request
  // brings one along with the right to change.
  f.Check1->setChecked(true);
  f.Check1_Click();
  ASSERT_TRUE(f.Check1->isChecked());
  QAbstractItemModel* m = f.DataGrid1->model();
  EXPECT_TRUE(m->setData(m->index(1, senha), QStringLiteral("nova"), Qt::EditRole));
  EXPECT_FALSE(m->setData(m->index(2, senha), QString(), Qt::EditRole));  // left empty: unchanged
  // Exactly one entry: the typed password of row 1, under that row's key. The empty text for row 2
  // was refused and never reached the callback, so leaving an editor empty cannot wipe a password.
  EXPECT_EQ(alteracoes, QStringList{cell(f, 1, 0) + QStringLiteral(" SENHAVELMORA=nova")});
  EXPECT_NE(cell(f, 1, senha), QStringLiteral("nova"));
}
