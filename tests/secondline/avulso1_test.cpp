// The order form: opening, the post and its salesman and next order, the
// number list, a line posted through the entry row with the stock it moves,
// a closed order, and the grid's deletion giving the stock back.
#include "secondline/avulso1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "secondline/forms.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

using secondline::avulso1;

class FormularioPedidos : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      sales::declareSchema(sc);
      secondline::declareSchema(sc);
    });
    secondline::registerForms(ui::forms());
    h.clock().setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral(
            "INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], VENDEDOR, "
            "[ULTIMO ORÇAMENTO]) VALUES ('00150', 'POSTO B', 'RUA 1', '7', '3'), ('00012', 'POSTO A', NULL, '4', NULL)"));
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral(
            "INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR, [COMISSAO  VENDAS]) VALUES ('00007', 'RUI', 2.5), "
            "('00004', 'ANA', NULL)"));
    direitos(true, true);
  }

  void direitos(bool gravar, bool excluir) {
    const db::Connection& senhas = key(QStringLiteral("BANCSENHA"));
    senhas.execute(QStringLiteral("DELETE FROM controlsenha WHERE nomefrm = 'avulso1'"));
    senhas.execute(QStringLiteral("INSERT INTO controlsenha (usuario, nomefrm, gravar, excluir) VALUES ('ANA', 'avulso1', ?, ?)"),
                   {gravar, excluir});
    security::carregapermissoes(QStringLiteral("avulso1"));
  }

  avulso1& abre() { return static_cast<avulso1&>(h.open(QStringLiteral("avulso1"))); }

  // The post typed and left, as the form loads it, with the focus moved on.
  void posto(avulso1& f, const QString& codigo) {
    f.t[0]->setFocus();
    h.settle();
    f.t[0]->setText(codigo);
    f.t1[0]->setFocus();
    h.settle();
  }

  void linha(avulso1& f, const QString& produto, const QString& q, const QString& unit, int tipo) {
    f.t1[0]->setText(produto);
    f.t1[1]->setText(q);
    f.t1[2]->setText(QStringLiteral("ITEM ") + produto);
    f.M[14]->setText(unit);
    f.M[0]->setText(unit);
    f.opt[tipo]->setChecked(true);
    f.M_LostFocus(0);
    f.M_LostFocus(1);
  }

  double estoque(const QString& titular, const QString& produto) {
    return db::toDouble(
        key(QStringLiteral("BNC5"))
            .scalar(QStringLiteral("SELECT QUANTIDADE FROM [PRODUTOS DOS POSTOS] WHERE [CODIGO DO CLIENTE] = ? AND "
                                   "[CODIGO DO PRODUTO] = ?"),
                    {titular, produto}));
  }
};

TEST_F(FormularioPedidos, AbreCarregaPostoVendedorEProximoPedido) {
  avulso1& f = abre();
  EXPECT_EQ(s.modoavulso1, secondline::Novo);
  EXPECT_EQ(f.lis->count(), 999);
  EXPECT_EQ(f.lis->currentItem()->text(), QStringLiteral("001"));
  EXPECT_EQ(f.List2->count(), 81);
  EXPECT_EQ(f.List2->currentItem()->text(), QStringLiteral("24"));
  EXPECT_EQ(f.Text1->text(), QStringLiteral("10/05/2024"));

  posto(f, QStringLiteral("150"));
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00150"));
  EXPECT_EQ(f.t[5]->text(), QStringLiteral("POSTO B"));
  EXPECT_EQ(f.t[18]->text(), QStringLiteral("00007"));
  EXPECT_EQ(f.M[7]->text(), QStringLiteral("2,5"));
  EXPECT_EQ(f.lis->currentItem()->text(), QStringLiteral("004"));
  EXPECT_TRUE(f.ck[0]->isChecked());
  EXPECT_EQ(f.codigo(), QStringLiteral("0015024PD004"));

  posto(f, QStringLiteral("12"));  // no last order: "001"; a null rate shows 0
  EXPECT_EQ(f.t[18]->text(), QStringLiteral("00004"));
  EXPECT_EQ(f.M[7]->text(), QStringLiteral("0"));
  EXPECT_EQ(f.lis->currentItem()->text(), QStringLiteral("001"));

  posto(f, QStringLiteral("999"));  // an unknown post is emptied
  EXPECT_TRUE(f.t[0]->text().isEmpty());
}

TEST_F(FormularioPedidos, LinhaLancadaMoveEstoqueEApareceNaGradeEnoTotal) {
  avulso1& f = abre();
  posto(f, QStringLiteral("00150"));
  f.desconto->setText(QStringLiteral("10"));
  linha(f, QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("100"), 3);   // consignment
  linha(f, QStringLiteral("M2"), QStringLiteral("1"), QStringLiteral("50,5"), 0);  // sale
  EXPECT_EQ(f.TOTAL->text(), QStringLiteral("135,45"));
  EXPECT_EQ(f.table1->model()->rowCount(), 2);
  EXPECT_EQ(f.DbGrid2->model()->rowCount(), 1);  // the post holds the consignment
  EXPECT_DOUBLE_EQ(estoque(QStringLiteral("00150"), QStringLiteral("M1")), 1);
  EXPECT_DOUBLE_EQ(estoque(QStringLiteral("00007"), QStringLiteral("M1")), -1);
  EXPECT_DOUBLE_EQ(estoque(QStringLiteral("00007"), QStringLiteral("M2")), -1);
  EXPECT_TRUE(f.t1[0]->text().isEmpty());
  EXPECT_EQ(f.M[1]->text(), QStringLiteral("0"));

  // The first line again, from the grid: deleted, its stock given back.
  f.table1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Esta Linha Será Excluida?")).answer(ui::vbYes);
  f.Table1_DblClick();
  EXPECT_EQ(f.t1[0]->text(), QStringLiteral("M1"));
  EXPECT_EQ(f.table1->model()->rowCount(), 1);
  EXPECT_DOUBLE_EQ(estoque(QStringLiteral("00150"), QStringLiteral("M1")), 0);
  EXPECT_DOUBLE_EQ(estoque(QStringLiteral("00007"), QStringLiteral("M1")), 0);
  EXPECT_EQ(f.TOTAL->text(), QStringLiteral("45,45"));  // recounted after the delete

  // "Novo" on the same post drops the lines of its own order code.
  f.novi_Click();
  EXPECT_EQ(f.table1->model()->rowCount(), 0);
}

TEST_F(FormularioPedidos, PedidoFechadoMostraLinhasSalvasERecusaLancamento) {
  const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
  bnc5.execute(
      QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], NUMERO, ANO, [PEDIDO FECHADO], "
                     "[VALOR DO PEDIDO], VENDEDOR) VALUES ('0015024PD003', '00150', '003', '24', TRUE, 77.5, '00007')"));
  bnc5.execute(
      QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], QUANTIDADE, SUBTOTAL, "
                     "[NUMERO ITEM]) VALUES ('0015024PD003', 'M9', 1, 77.5, 1)"));
  avulso1& f = abre();
  f.t[0]->setText(QStringLiteral("00150"));
  f.lis->setCurrentRow(secondline::indicenumero(3));
  f.lis_DblClick();
  EXPECT_EQ(s.modoavulso1, secondline::Salvo);
  EXPECT_TRUE(f.FEC->isChecked());
  EXPECT_EQ(f.table1->model()->rowCount(), 1);
  s.etapa = 2;
  f.Timer1_Timer();
  EXPECT_EQ(f.TOTAL->text(), QStringLiteral("77,5"));  // a saved order keeps its total
  h.dialogs().expectMessage(QStringLiteral("Este pedido Já Foi Fechado Não Será possivel Alterá-lo!"));
  linha(f, QStringLiteral("M1"), QStringLiteral("5"), QStringLiteral("10"), 3);
  EXPECT_EQ(estoque(QStringLiteral("00150"), QStringLiteral("M1")), 0);
  EXPECT_EQ(db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1]"))), 0);
}

TEST_F(FormularioPedidos, SemDireitoDeGravarNadaELancado) {
  avulso1& f = abre();
  direitos(false, false);
  posto(f, QStringLiteral("00150"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  linha(f, QStringLiteral("M1"), QStringLiteral("5"), QStringLiteral("10"), 3);
  EXPECT_EQ(f.table1->model()->rowCount(), 0);
  EXPECT_EQ(estoque(QStringLiteral("00150"), QStringLiteral("M1")), 0);
}

}  // namespace
