// The quick search: the register of the calling form, the search and the choice.
#include "shell/rapida.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include "common/pickers.h"
#include "platform/db/data_control.h"
#include "platform/ui/form_builder.h"
#include "registers/client_record.h"
#include "shell_fixture.h"
#include "support/business_rows.h"
#include "support/program_tables.h"

namespace {

// The form that calls the search: its name is the only input that varies between tests. "cadastro"
// and "avulsos" lead to the clients, "fornec" to the suppliers and "avulso1" to the posts. Its
// data1 matters in the last test alone, where the search hands its list back through it.
class Chamador : public ui::FormBase {
 public:
  explicit Chamador(const QString& nome) : ui::FormBase(nome) {
    data1 = new db::DataControl(this);
    data1->setObjectName(QStringLiteral("data1"));
  }
  db::DataControl* data1;
};

class Rapida : public ShellTest {
 protected:
  // The tables come first, then the rows. The clients go in as 00003, 00001, 00002, neither by
  // code nor by name, so a sorted result cannot come from the order of insertion.
  void SetUp() override {
    ShellTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES")},
                                       {QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE FORNECEDOR")}});
    // The posts' register is no table of the program yet: the search needs its columns only.
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre4"), QStringLiteral("CADASTRO DE POSTOS"))
          .col(QStringLiteral("CODIGO DO CLIENTE"), db::ColumnType::Text, 5)
          .col(QStringLiteral("CLIENTE"), db::ColumnType::Text, 100)
          .col(QStringLiteral("RESPONSAVEL"), db::ColumnType::Text, 80)
          .col(QStringLiteral("ENDEREÇO"), db::ColumnType::Text, 100)
          .col(QStringLiteral("CIDADE"), db::ColumnType::Text, 50);
    });
    // The rows are built for the searches below: an accented D'ÁGUA in a name against a plain
    // D'AGUA in a responsible person, a literal percent sign, and two clients in SANTOS to show
    // the order.
    const struct {
      const char *codigo, *nome, *responsavel, *endereco, *cidade;
    } clientes[] = {{"00003", "D'ÁGUA EXTINTORES", "JOSE", "RUA A", "SANTOS"},
                    {"00001", "BETA LTDA", "MARIA D'AGUA", "RUA B", "CAMPINAS"},
                    {"00002", "ALFA 100%", "PEDRO", "RUA C", "SANTOS"}};
    // Only the name is read as UTF-8, because it holds an accented letter; the other fields are
    // plain ASCII, for which Latin-1 gives the same text.
    for (const auto& c : clientes)
      testsupport::umcliente(QString::fromLatin1(c.codigo), QString::fromUtf8(c.nome), [&c](registers::FichaCliente& f) {
        f.responsavel = QString::fromLatin1(c.responsavel);
        f.endereco = QString::fromLatin1(c.endereco);
        f.cidade = QString::fromLatin1(c.cidade);
      });
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    // The posts are read from BNC5, while clients and suppliers are in BNC.
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('P0001', 'POSTO UM')"));
    bnc.execute(
        QStringLiteral("INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR, [NOME FANTASIA], ENDERECO, RESPONSAVEL) VALUES "
                       "('F01', 'ACME', 'ACME FANTASIA', 'RUA F', 'ZE')"));
  }
  // Opens the search from a form of that name, as its caller.
  Chamador& chamador(const QString& nome) { return static_cast<Chamador&>(h.open(new Chamador(nome))); }
  // Queues what the user does in the search, so it has to run before common::pesquisarapida(),
  // which opens the modal window. The script runs after this method has returned, hence the
  // capture by value. Form_Activate is called by hand first, so that usuario finds the list
  // loaded.
  void pesquisa(std::function<void(shell::rapida&)> usuario) {
    h.dialogs().expectModal(QStringLiteral("rapida")).then([usuario](ui::FormBase& f) {
      auto& r = static_cast<shell::rapida&>(f);
      r.Form_Activate();
      usuario(r);
    });
  }
  // Reads the record set and not the grid, in the order the query gave. Column 1 is the name;
  // column 0 is the code.
  static QStringList nomes(shell::rapida& r) {
    QStringList n;
    db::RecordSet& rs = r.data1->recordset();
    for (int i = 0; i < rs.count(); ++i) n << db::toText(rs.valueAt(i, 1));
    return n;
  }
};

}  // namespace

TEST_F(Rapida, ClosingAtOnceReturnsADot) {
  chamador(QStringLiteral("cadastro"));
  pesquisa([](shell::rapida& r) {
    EXPECT_EQ(r.data1->recordset().count(), 3);  // the whole register
    r.closeForm();
  });
  // The dot means no choice. Three rows were listed, but listing alone selects nothing; a
  // successful search does.
  EXPECT_EQ(common::pesquisarapida(), QStringLiteral("."));
}

TEST_F(Rapida, AFragmentWithAQuoteIsFoundInTheTickedColumnsInNameOrder) {
  chamador(QStringLiteral("avulsos"));
  pesquisa([this](shell::rapida& r) {
    EXPECT_EQ(r.op[0]->text(), QStringLiteral("&Nome do Cliente"));
    r.t->setText(QStringLiteral("d'agua"));
    h.dialogs().expectMessage(QStringLiteral("Palavra/Frase Não Encontrada!"));
    r.pesquisa();  // the name alone, accents compared: no client is named so
    // Ticked boxes widen the search: with name and responsible both ticked, BETA LTDA is found
    // through MARIA D'AGUA although its name does not match.
    r.op[1]->setChecked(true);
    r.t->setText(QStringLiteral("D'AGUA"));
    r.pesquisa();
    EXPECT_EQ(nomes(r), QStringList{QStringLiteral("BETA LTDA")});
    // The search itself sets the shared code, before any row is picked.
    EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00001"));
    r.op[0]->setChecked(false);
    r.op[1]->setChecked(false);
    // For this caller the fourth box is the city; for "fornec" the same box is the trade name.
    r.op[3]->setChecked(true);
    r.t->setText(QStringLiteral("santos"));
    r.pesquisa();
    EXPECT_EQ(nomes(r), (QStringList{QStringLiteral("ALFA 100%"), QStringLiteral("D'ÁGUA EXTINTORES")}));
    r.t->setText(QStringLiteral("%"));
    // The city box stays ticked as well. Taken as a wildcard, the percent sign would bring back
    // all three clients.
    r.op[0]->setChecked(true);
    r.pesquisa();  // a percent sign is a character, not a wildcard
    EXPECT_EQ(nomes(r), QStringList{QStringLiteral("ALFA 100%")});
    r.closeForm();
  });
  EXPECT_EQ(common::pesquisarapida(), QStringLiteral("00002"));  // the first found, though nothing was picked
}

TEST_F(Rapida, NoTickedBoxOrNothingFoundSaySo) {
  chamador(QStringLiteral("cadastro"));
  pesquisa([this](shell::rapida& r) {
    // The name box starts ticked, so it has to be cleared to reach the message about choosing an
    // option.
    r.op[0]->setChecked(false);
    h.dialogs().expectMessage(QStringLiteral("Selecione Uma Opção Acima"));
    r.pesquisa();
    r.op[0]->setChecked(true);
    r.t->setText(QStringLiteral("zzz"));
    h.dialogs().expectMessage(QStringLiteral("Palavra/Frase Não Encontrada!"));
    r.pesquisa();
    r.closeForm();
  });
  // Neither failed search leaves a code behind, so the answer is the same as for closing at once.
  EXPECT_EQ(common::pesquisarapida(), QStringLiteral("."));
}

TEST_F(Rapida, TheCallerChoosesTheRegisterAndADoubleClickPicks) {
  chamador(QStringLiteral("fornec"));
  pesquisa([](shell::rapida& r) {
    EXPECT_EQ(r.op[3]->text(), QStringLiteral("&Nome Fantasia"));
    EXPECT_EQ(r.op[2]->text(), QStringLiteral("&Endereço Fornecedor"));
    EXPECT_EQ(nomes(r), QStringList{QStringLiteral("ACME")});
    // The double click handler takes no row, so the current row has to be set before it is called.
    r.table1->setCurrentIndex(r.table1->model()->index(0, 0));
    r.table1_DblClick();
  });
  EXPECT_EQ(common::pesquisarapida(), QStringLiteral("F01"));
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("F01"));

  // The search window is registered again after the clear, because the second caller needs it.
  ui::forms().clear();
  shell::registerForms(ui::forms());
  chamador(QStringLiteral("avulso1"));
  pesquisa([](shell::rapida& r) {
    EXPECT_EQ(nomes(r), QStringList{QStringLiteral("POSTO UM")});
    r.closeForm();
  });
  common::pesquisarapida();
}

TEST_F(Rapida, TheButtonHandsTheListToTheClientRegister) {
  // The reference is kept because the result is read from the caller's own control after the
  // search has ended.
  Chamador& cadastro = chamador(QStringLiteral("cadastro"));
  pesquisa([](shell::rapida& r) {
    r.op[3]->setChecked(true);
    r.t->setText(QStringLiteral("campinas"));
    r.pesquisa();
    r.cm_Click();
  });
  EXPECT_EQ(common::pesquisarapida(), QStringLiteral("00001"));
  // The caller's control now holds the search result, one client out of three, and not the whole
  // register.
  ASSERT_EQ(cadastro.data1->recordset().count(), 1);
  EXPECT_EQ(db::toText(cadastro.data1->recordset().valueAt(0, 0)), QStringLiteral("00001"));
}
