// The cash-book form: the periods of its list, a typed movement posted or
// refused with the entry kept, the bank balance behind the release
// password, and the grid's edits under the right to change.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/system_settings.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/caixa/caixa.h"
#include "finance/cash_movements_record.h"
#include "finance/cost_centre_record.h"
#include "finance/forms.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

class LivroCaixa : public testsupport::DbTest {
 protected:
  FormHarness h;
  finance::caixa* f = nullptr;
  qint64 registro = 0;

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
    h.clock().setNow(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("Gerente1"));
    key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM MULTAS"));
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO MULTAS (liberacao) VALUES (?)"), {common::configuracoes().senhaliberacao1});
    registro = db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('LOJA', 100, 40, ?) "
                       "RETURNING codigo"),
        {common::empresa().cnpjempresa}));
    finance::gravacentrodecusto(bnc(), {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("3.1"),
                                        QStringLiteral("ALUGUEL")},
                                true);
    testsupport::concede(QStringLiteral("caixa"));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  void abre() { f = static_cast<finance::caixa*>(&h.open(QStringLiteral("caixa"))); }
  void movimento(const char* codigo, QDate dia) {
    bnc1().execute(QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [DATA MOVIMENTO], VALOR, cnpj) "
                                  "VALUES (?, '3.1', ?, 1, ?)"),
                   {QString::fromLatin1(codigo), QDateTime(dia, QTime(10, 0)), common::empresa().cnpjempresa});
  }
  int movimentos() { return int(db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")))); }
  void digita(const char* documento, const char* valor, const char* data = "") {
    f->T[0]->setText(QString::fromLatin1(documento));
    f->T[1]->setText(QStringLiteral("3.1"));
    f->T[2]->setText(QString::fromLatin1(data));
    f->M[0]->setText(QString::fromLatin1(valor));
  }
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
  const QDate hoje(2026, 3, 20);
  const int dias[] = {30, 20, 10, 7, 5, 2, 2, 0, 60};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(finance::iniciodoperiodo(i, hoje), hoje.addDays(-dias[i])) << i;
  EXPECT_FALSE(finance::iniciodoperiodo(9, hoje));

  for (int atras : {0, 4, 6, 8}) movimento(QString::number(atras).toLatin1().constData(), hoje.addDays(-atras));
  abre();
  const auto mostra = [&](int posicao) {
    f->CO->setCurrentIndex(posicao);
    f->CO_Click();
    return f->dados->recordset().count();
  };
  EXPECT_EQ(mostra(3), 3);  // "Ultimos 05 Dias": 0, 4 and 6 days back
  EXPECT_EQ(mostra(4), 2);  // "Ultimos 07 Dias": 0 and 4
  EXPECT_EQ(mostra(7), 1);
  f->tt->setChecked(true);
  f->tt_Click();
  EXPECT_EQ(f->dados->recordset().count(), 4);
}

// A posting through the entry area: refusals keep what was typed and
// write nothing; a posted movement clears the entry and is audited.
TEST_F(LivroCaixa, TypedMovementsArePostedOrRefusedWithTheEntryKept) {
  abre();
  const struct {
    const char* documento;
    const char* valor;
    const char* data;
    QString mensagem;
  } recusas[] = {
      {"", "10", "", QStringLiteral("Falta o Número do Documento!")},
      {"D1", "0", "", QStringLiteral("Falta o Valor do Lançamento")},
      {"D1", "dez", "", QStringLiteral("Falta o Valor do Lançamento")},
      {"D1", "10", "32/13/2026", QStringLiteral("Data Inválida!")},
      {"D1", "-5", "", QStringLiteral("Atenção o valor esta Negativo lancamento Não realizado!!")},
  };
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.mensagem.toStdString());
    digita(r.documento, r.valor, r.data);
    // The posting's own refusal comes in its warning box.
    if (r.mensagem.startsWith(QStringLiteral("Atenção")))
      h.dialogs().expectQuestion(r.mensagem);
    else
      h.dialogs().expectMessage(r.mensagem);
    f->CMD1_Click();
    EXPECT_EQ(f->M[0]->text(), QString::fromLatin1(r.valor));
    EXPECT_EQ(movimentos(), 0);
  }
  // An empty date is today's; "0,50" is half a real.
  digita("D1", "0,50");
  f->op[0]->setChecked(true);
  f->op_Click(0);
  f->CMD1_Click();
  ASSERT_EQ(movimentos(), 1);
  EXPECT_EQ(db::toDateTime(bnc1().scalar(QStringLiteral("SELECT [DATA MOVIMENTO] FROM caixa"))).date(), QDate(2026, 3, 20));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas"))), *Money::parse(u"100.5"));
  EXPECT_EQ(f->T[0]->text(), QString());
  EXPECT_EQ(f->M[2]->text(), QStringLiteral("100,5"));
  // The same document and destination again: said, kept, not audited.
  digita("D1", "3");
  h.dialogs().expectMessage(QStringLiteral("Este lançamento já existe no caixa: nada foi lançado."));
  f->CMD1_Click();
  EXPECT_EQ(f->T[0]->text(), QStringLiteral("D1"));
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Movimento do Caixa")).count(QStringLiteral("Salvou no Caixa D1 - 3.1 ,")),
            1);
}

// The bank balance shows once the release password is given.
TEST_F(LivroCaixa, TheBankBalanceIsRevealedByTheReleasePassword) {
  abre();
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("40"));
  senha("errada");
  h.dialogs().expectMessage(QStringLiteral("Senha Invalida!!"));
  f->Command1_Click();
  EXPECT_FALSE(f->Command1->isHidden());
  EXPECT_TRUE(f->M[1]->isHidden());
  senha("gerente1");
  f->Command1_Click();
  EXPECT_TRUE(f->Command1->isHidden());
  EXPECT_FALSE(f->M[1]->isHidden());
}

// A cell of the grid changes the movement only with the right to change,
// and no balance with it.
TEST_F(LivroCaixa, GridEditsNeedTheRightToChange) {
  movimento("M1", QDate(2026, 3, 20));
  testsupport::concede(QStringLiteral("caixa"), testsupport::Concessao().alterar(false));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a alterar!"));
  EXPECT_FALSE(f->Table1_Edit(QStringLiteral("VALOR"), QStringLiteral("5")));
  testsupport::concede(QStringLiteral("caixa"));
  security::carregapermissoes(QStringLiteral("caixa"));
  EXPECT_EQ(f->Table1_Edit(QStringLiteral("VALOR"), QStringLiteral("1,50"))->value<Money>(), *Money::parse(u"1.5"));
  h.dialogs().expectMessage(QStringLiteral("Valor Inválido!"));
  EXPECT_FALSE(f->Table1_Edit(QStringLiteral("DATA MOVIMENTO"), QStringLiteral("ontem")));
}

}  // namespace
