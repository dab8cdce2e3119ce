// The composition of a service in the services register: the panel's
// source lists and search, adding, the quantity and removing.

#include <QLineEdit>
#include <QRadioButton>

#include "platform/db/error.h"
#include "registers/cadserv/cadserv.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "registers/service_kinds_record.h"
#include "services_fixture.h"
#include "support/business_rows.h"

namespace {

// Works the composition panel through the form's own handlers and checks the outcome both in the
// grids and in the component table. The set-up seeds one service, two products and two extras
// before it opens the form, so that the source lists have rows to show; putting 10001 in the code
// box and calling servic_Click then brings up the panel. From there a test picks source rows with
// adiciona, sends keys with tecla and reads what was stored with componentes.
class Composicao : public testservicos::Servicos {
 protected:
  registers::cadserv* f = nullptr;

  void SetUp() override {
    Servicos::SetUp();
    auto& bnc = key(QStringLiteral("BNC"));
    registers::garantetipos(bnc);
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA PQS 4KG"));
    const auto produto = [](const char* codigo, const char* nome, const char* unitario, const char* custo) {
      testsupport::umproduto(QString::fromLatin1(codigo), QString::fromLatin1(nome), [&](registers::FichaProduto& p) {
        p.unitario = QString::fromLatin1(unitario);
        p.custo = QString::fromLatin1(custo);
      });
    };
    // The higher code goes in first and has the name that sorts first, so a list that starts with
    // VALVULA 4KG can follow neither insertion order nor name order.
    produto("01002", "MANOMETRO", "12,5", "4");
    produto("01001", "VALVULA 4KG", "30", "10");
    const auto extra = [](const char* codigo, const char* nome, const char* valor, const char* custo) {
      testsupport::umextra(QString::fromLatin1(codigo), QString::fromLatin1(nome), [&](registers::FichaExtra& e) {
        e.valor[0] = QString::fromLatin1(valor);
        e.custo = QString::fromLatin1(custo);
      });
    };
    extra("60001", "PINTURA ESPECIAL", "20", "15");
    extra("60002", "LIMPEZA", "5", "2");
    direitos("cadserv", true, true);
    f = static_cast<registers::cadserv*>(&h.open(QStringLiteral("cadserv")));
    f->t[0]->setText(QStringLiteral("10001"));
    f->servic_Click();
  }

  // Double-clicks the source list's row whose code is given.
  void adiciona(const QString& codigo) {
    // The code column is found by position and its heading read from the model, so this works for
    // both source lists. An unlisted code makes indexOf give -1, so the source and the search must
    // already show the code.
    const QStringList codigos = coluna(f->table3, f->table3->model()->headerData(0, Qt::Horizontal).toString());
    linha(f->table3, int(codigos.indexOf(codigo)));
    f->table3_DblClick();
  }
  // The components of 10001: code, quantity and recharge flag.
  QStringList componentes() {
    // Read from the database and not from the grid, so the checks see what was written. A row
    // becomes "01002 2.5 T", with " custo" added if UNITARIO holds a value; an expected text
    // without that ending therefore also demands a null UNITARIO.
    db::RecordSet rs =
        key(QStringLiteral("BNC"))
            .query(QStringLiteral(
                "SELECT PRODUTO, QUANTIDADE, RECARGA, UNITARIO FROM [COMPONENTE DE SERVICO] WHERE SERVICO = '10001' "
                "ORDER BY PRODUTO"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3%4")
               .arg(rs[0].text())
               .arg(rs[1].toDouble())
               .arg(rs[2].toBool() ? QStringLiteral("R") : QStringLiteral("T"))
               .arg(rs[3].isNull() ? QString() : QStringLiteral(" custo"));
    return l;
  }
  // A key typed in the components grid on the column of that field.
  void tecla(const char* campo, int KeyAscii = 'x') {
    // The column is looked up by its field name, and the first component row becomes current
    // there. The handler takes no cell, only the key, so this must come before the call.
    for (int c = 0; c < f->table2->model()->columnCount(); ++c)
      if (f->table2->fieldOf(c).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) linha(f->table2, 0, c);
    f->table2_KeyPress(KeyAscii);
  }
};

TEST_F(Composicao, AddsProductsAndExtraServicesOnceEachWithQuantityOne) {
  EXPECT_TRUE(f->pan->isVisible());
  EXPECT_EQ(s.opcaoform, QStringLiteral("2"));
  EXPECT_EQ(coluna(f->table3, QStringLiteral("descricao")), (QStringList{"VALVULA 4KG", "MANOMETRO"}));
  adiciona(QStringLiteral("01002"));
  // The choice is made between the two additions: 01002 went in before it and is stored with T,
  // 01001 goes in after it with R.
  f->opv[0]->setChecked(true);  // "Recarga"
  adiciona(QStringLiteral("01001"));
  adiciona(QStringLiteral("01001"));  // a second time: nothing, and nothing said
  EXPECT_EQ(componentes(), (QStringList{"01001 1 R", "01002 1 T"}));
  EXPECT_EQ(f->table2->model()->rowCount(), 2);

  // "Extras" lists the extra services; the search keeps to them.
  f->op[0]->click();
  EXPECT_EQ(s.opcaoform, QStringLiteral("3"));
  f->Text1->setText(QStringLiteral("pint"));
  EXPECT_EQ(coluna(f->table3, QStringLiteral("descricao")), (QStringList{"PINTURA ESPECIAL"}));
  EXPECT_EQ(coluna(f->table3, QStringLiteral("tipo")), (QStringList{"Extra"}));
  f->Text1->setText(QStringLiteral("pint'"));  // an apostrophe searches nothing
  EXPECT_EQ(coluna(f->table3, QStringLiteral("descricao")), (QStringList{"PINTURA ESPECIAL"}));
  f->Text1->setText(QStringLiteral("%"));  // a per cent sign is a character
  // As a wildcard, "%" would match both extras; no rows means it was searched for literally.
  EXPECT_EQ(f->table3->model()->rowCount(), 0);
  // The search is narrowed again because adiciona can only pick a row that is listed.
  f->Text1->setText(QStringLiteral("pint"));
  adiciona(QStringLiteral("60001"));
  EXPECT_EQ(componentes(), (QStringList{"01001 1 R", "01002 1 T", "60001 1 R"}));

  // The code box taking the focus hides the panel; the table keeps one row
  // per service and component.
  h.click(QStringLiteral("t(1)"));
  // Coming from t(1), this click really moves the focus into the code box, whichever control had
  // it before.
  h.click(QStringLiteral("t(0)"));
  EXPECT_FALSE(f->pan->isVisible());
  // Written straight to the database, so the refusal comes from the table itself and not from the
  // form, which passes over a repeated component silently.
  EXPECT_THROW(key(QStringLiteral("BNC"))
                   .execute(QStringLiteral("INSERT INTO [COMPONENTE DE SERVICO] (SERVICO, PRODUTO) VALUES ('10001', '01001')")),
               db::DbError);
}

TEST_F(Composicao, AKeyOnTheQuantityAsksForItAndOnlyANumberOtherThanZeroChangesIt) {
  adiciona(QStringLiteral("01002"));
  struct Caso {
    const char* resposta;
    const char* fica;
  };
  // The cases share one component, so their order matters: "2,5" turns the initial 1 into 2.5, the
  // next three answers must leave that 2.5 alone, and "-1" is a number other than zero and
  // replaces it.
  for (const Caso& c : {Caso{"2,5", "01002 2.5 T"}, Caso{"0", "01002 2.5 T"}, Caso{"", "01002 2.5 T"}, Caso{"abc", "01002 2.5 T"},
                        Caso{"-1", "01002 -1 T"}}) {
    h.dialogs().expectInput(QStringLiteral("Alterar a Quantidade?")).answer(QString::fromLatin1(c.resposta));
    tecla("QUANTIDADE");
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.resposta;
    EXPECT_EQ(componentes(), (QStringList{QString::fromLatin1(c.fica)})) << c.resposta;
  }
  // A key on another column, or Enter, asks nothing.
  tecla("SUB TOTAL");
  tecla("QUANTIDADE", 13);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The right is withdrawn while the form is open, so the key press has to go by the present
  // rights and not by those at opening.
  direitos("cadserv", false, true);
  tecla("QUANTIDADE");  // no save right: no prompt
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Composicao, ADoubleClickRemovesAComponentAfterTwoYesesAndAuditsIt) {
  adiciona(QStringLiteral("01002"));
  linha(f->table2, 0);
  h.dialogs().expectQuestion(QStringLiteral("Registro Será Excluído?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->table2_DblClick();
  EXPECT_EQ(componentes().size(), 1);
  // The row is not selected again: the removal refused at the second question leaves it current
  // for the next double-click.
  h.dialogs().expectQuestion(QStringLiteral("Registro Será Excluído?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->table2_DblClick();
  EXPECT_TRUE(componentes().isEmpty());
  EXPECT_EQ(f->table2->model()->rowCount(), 0);
  // One entry for two attempts, so the refused one left no trace. The entry carries the service's
  // code, 10001, not that of the removed component.
  EXPECT_EQ(acoes(QStringLiteral("Cadastro de Serviços")), (QStringList{"Excluiu : 10001, "}));
  f->table2_DblClick();  // no row: nothing asked
}

}  // namespace
