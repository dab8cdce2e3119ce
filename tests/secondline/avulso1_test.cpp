// The order form: opening, the post and its salesman and next order, the
// number list, a line posted through the entry row with the stock it moves,
// a closed order, and the grid's deletion giving the stock back.
#include "secondline/avulso1/avulso1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

#include "common/dialog_forms.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/extra_service_record.h"
#include "registers/forms.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "sales/schema.h"
#include "sales/vendedor_record.h"
#include "secondline/forms.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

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
      finance::declareSchema(sc);
      company::declareSchema(sc);
    });
    secondline::registerForms(ui::forms());
    h.clock().setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral(
            "INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], VENDEDOR, "
            "[ULTIMO ORÇAMENTO]) VALUES ('00150', 'POSTO B', 'RUA 1', '7', '3'), ('00012', 'POSTO A', NULL, '4', NULL)"));
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("RUI"),
                            [](sales::FichaVendedor& v) { v.comissaovendas = QStringLiteral("2,5"); });
    testsupport::umvendedor(QStringLiteral("00004"), QStringLiteral("ANA"));
    direitos(true, true);
  }

  void direitos(bool gravar, bool excluir) {
    testsupport::concede(
        QStringLiteral("avulso1"),
        testsupport::Concessao().gravar(gravar).alterar(false).excluir(excluir).consultar(false).imprimir(false));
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

  key(QStringLiteral("BNC5"))
      .execute(QStringLiteral("INSERT INTO [SALDO DEVEDOR] ([CODIGO CLIENTE], [SALDO DEVEDOR], [SALDO DEVEDOR PECAS]) VALUES "
                              "('00150', 100.5, 3)"));
  posto(f, QStringLiteral("150"));
  // The post's debit balance as its row holds it: R$, P 1 and an empty P 2.
  EXPECT_EQ(f.M[4]->text(), QStringLiteral("100,50"));
  EXPECT_EQ(f.M[5]->text(), QStringLiteral("3"));
  EXPECT_TRUE(f.M[11]->text().isEmpty());
  EXPECT_TRUE(f.M[4]->isReadOnly());
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00150"));
  EXPECT_EQ(f.t[5]->text(), QStringLiteral("POSTO B"));
  EXPECT_EQ(f.t[18]->text(), QStringLiteral("00007"));
  EXPECT_EQ(f.M[7]->text(), QStringLiteral("2,50"));
  EXPECT_EQ(f.lis->currentItem()->text(), QStringLiteral("004"));
  EXPECT_TRUE(f.ck[0]->isChecked());
  EXPECT_EQ(f.codigo(), QStringLiteral("0015024PD004"));

  posto(f, QStringLiteral("12"));  // no last order: "001"; a null rate shows 0
  EXPECT_EQ(f.t[18]->text(), QStringLiteral("00004"));
  EXPECT_EQ(f.M[4]->text(), QStringLiteral("0,00"));  // no balance row
  EXPECT_TRUE(f.M[5]->text().isEmpty());
  EXPECT_EQ(f.M[7]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f.lis->currentItem()->text(), QStringLiteral("001"));

  posto(f, QStringLiteral("999"));  // an unknown post is emptied
  EXPECT_TRUE(f.t[0]->text().isEmpty());
}

TEST_F(FormularioPedidos, SobreEArrasteParaOQuadroDosItens) {
  avulso1& f = abre();
  ui::forms().registerForm(QStringLiteral("Tarvendo"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("Tarvendo")); });
  h.dialogs().expectModal(QStringLiteral("Tarvendo"));
  f.tarvo->trigger();
  f.conteudo->trigger();  // no action on this form
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f.tarvo->text(), QStringLiteral("Sobre o Tarvendo 10.0"));

  // A control of the form dropped on the frame moves to the drop point;
  // a drag that names no control of the form is refused.
  const auto arrasta = [&](const char* nome) {
    QMimeData dados;
    dados.setData(avulso1::tipoarraste(), QByteArray(nome));
    QDragEnterEvent entra(QPoint(30, 40), Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Panel3D1, &entra);
    if (!entra.isAccepted()) return false;
    QDropEvent solta(QPointF(30, 40), Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Panel3D1, &solta);
    return true;
  };
  EXPECT_TRUE(arrasta("novi"));
  EXPECT_EQ(f.novi->pos(), QPoint(30, 40));
  EXPECT_FALSE(arrasta("nenhum"));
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
  EXPECT_EQ(f.M[1]->text(), QStringLiteral("0,00"));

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

// The line's date is read from the order's date box as the order's save
// reads it; an empty box posts today's (10/05/2024).
TEST_F(FormularioPedidos, ALinhaTemADataDaCaixaComoOSalvarALe) {
  const struct {
    const char* digitada;
    QDate gravada;
  } casos[] = {
      {"1/3/2024", QDate(2024, 3, 1)},
      {"01/03/24", QDate(2024, 3, 1)},
      {"15/04/2024", QDate(2024, 4, 15)},
      {"", QDate(2024, 5, 10)},
  };
  avulso1& f = abre();
  posto(f, QStringLiteral("00150"));
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitada);
    f.Text1->setText(QString::fromLatin1(c.digitada));
    const QString produto = QStringLiteral("M%1").arg(++n);
    linha(f, produto, QStringLiteral("1"), QStringLiteral("10"), 0);
    EXPECT_EQ(db::toDate(key(QStringLiteral("BNC5"))
                             .scalar(QStringLiteral("SELECT data FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PRODUTO] = ?"), {produto})),
              c.gravada);
  }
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
  EXPECT_EQ(f.TOTAL->text(), QStringLiteral("77,50"));  // a saved order keeps its total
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

// The entry row's item code, panels, boxes and commission, over a small
// catalogue: 10001 a material that is also a service, 10002 a service that
// is also an extra service, 20001 a material, 30001 an extra service;
// post 00150 gives 10 %.
class EntradaDeItens : public FormularioPedidos {
 protected:
  void SetUp() override {
    FormularioPedidos::SetUp();
    for (const auto& [codigo, nome] : {std::pair{"10001", "EXTINTOR PQS 4KG"}, std::pair{"20001", "MANGUEIRA"}})
      testsupport::umproduto(QString::fromLatin1(codigo), QString::fromLatin1(nome), [](registers::FichaProduto& p) {
        p.unitario = QStringLiteral("50");
        p.pagacomissao = true;
      });
    testsupport::umproduto(QStringLiteral("01"), QStringLiteral("NIVEL 01"));
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA PQS"), [](registers::FichaServico& s) {
      s.valor[5] = QStringLiteral("30");
      s.valor[6] = QStringLiteral("60");
    });
    testsupport::umservico(QStringLiteral("10002"), QStringLiteral("RECARGA CO2"), [](registers::FichaServico& s) {
      s.valor[5] = QStringLiteral("40");
      s.valor[6] = QStringLiteral("100");
      s.pagarcomissao = true;
    });
    testsupport::umextra(QStringLiteral("10002"), QStringLiteral("EXTRA CO2"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("1");
      e.valor[1] = QStringLiteral("2");
      e.valor[2] = QStringLiteral("3");
    });
    testsupport::umextra(QStringLiteral("30001"), QStringLiteral("PINTURA"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("4,5");
      e.valor[1] = QStringLiteral("3,5");
    });
    const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
    bnc5.execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET desconto = '10' WHERE [CODIGO DO CLIENTE] = '00150'"));
    bnc5.execute(QStringLiteral(
        "INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR) VALUES ('00005', 'POSTO DO VENDEDOR', '7')"));
  }

  // The code typed and the code box left.
  void codigo(avulso1& f, const QString& c) {
    f.t1[0]->setText(c);
    f.t1_LostFocus(0);
    h.settle();
  }

  QVariant coluna(const QString& nome) {
    return key(QStringLiteral("BNC5"))
        .scalar(QStringLiteral("SELECT [") + nome + QStringLiteral("] FROM [PRODUTOS DOS PEDIDOS1] ORDER BY [NUMERO ITEM] DESC"));
  }
};

TEST_F(EntradaDeItens, CodigoProcuradoNosCatalogos) {
  avulso1& f = abre();
  posto(f, QStringLiteral("00150"));
  codigo(f, QStringLiteral("10001"));  // a material before a service
  EXPECT_EQ(f.t1[2]->text(), QStringLiteral("EXTINTOR PQS 4KG"));
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("50,00"));
  EXPECT_EQ(f.M[14]->text(), QStringLiteral("50,00"));
  EXPECT_TRUE(f.opt[0]->isChecked());
  EXPECT_TRUE(f.itemproduto && !f.itemservico && f.marcador);
  EXPECT_TRUE(f.panserv->isHidden());

  for (const char* curto : {"1", "100", "1000"}) {  // not looked up
    codigo(f, QString::fromLatin1(curto));
    EXPECT_EQ(f.t1[2]->text(), QStringLiteral("EXTINTOR PQS 4KG")) << curto;
    EXPECT_EQ(f.M[0]->text(), QStringLiteral("50,00")) << curto;
  }

  codigo(f, QStringLiteral("10002"));  // a service before an extra service, less the post's 10 %
  EXPECT_EQ(f.t1[2]->text(), QStringLiteral("RECARGA CO2"));
  EXPECT_EQ(f.M[14]->text(), QStringLiteral("40,00"));
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("36,00"));
  EXPECT_EQ(f.M[12]->text(), QStringLiteral("10"));
  EXPECT_TRUE(f.itemservico && !f.itemproduto);
  EXPECT_FALSE(f.panserv->isHidden());
  EXPECT_TRUE(f.panserv1->isHidden());

  // An outside post sells, exchanges and gives; a salesman's post takes levels.
  struct Caso {
    const char* posto;
    bool vendas, niveis;
    int foco;
  };
  for (const Caso& c : {Caso{"00150", true, false, 1}, Caso{"00005", false, true, 3}}) {
    posto(f, QString::fromLatin1(c.posto));
    codigo(f, QStringLiteral("10002"));
    for (int i : {0, 1, 7}) EXPECT_EQ(f.opt[i]->isEnabled(), c.vendas) << c.posto << ' ' << i;
    for (int i : {5, 6}) EXPECT_EQ(f.opt[i]->isEnabled(), c.niveis) << c.posto << ' ' << i;
    for (int i : {2, 3, 4}) EXPECT_TRUE(f.opt[i]->isEnabled()) << c.posto << ' ' << i;
    EXPECT_EQ(QApplication::focusWidget(), f.opt[c.foco]) << c.posto;
  }
}

TEST_F(EntradaDeItens, CodigoDeNivelEAtalhosAbremAsListas) {
  registers::registerForms(ui::forms());
  auto& cfg = common::configuracoes().configuracao;
  cfg[27] = QStringLiteral("19");
  cfg[28] = QStringLiteral("69");
  cfg[29] = QStringLiteral("55");
  avulso1& f = abre();
  posto(f, QStringLiteral("00150"));

  // A shortcut that is not 99, 19 or 69 is a level first: none, so no list.
  h.dialogs().expectMessage(QStringLiteral("Nivel não cadastrado"));
  codigo(f, QStringLiteral("55"));
  EXPECT_TRUE(f.t1[0]->text().isEmpty());

  // A level's materials, and the services' shortcut: each list's choice
  // comes back into the code box.
  struct Caso {
    const char* codigo;
    const char* lista;
  };
  for (const Caso& c : {Caso{"01", "01"}, Caso{"19", "1"}, Caso{"69", "3"}}) {
    h.dialogs().expectModal(QStringLiteral("selcpro")).then([](ui::FormBase&) {
      common::shared().codigoescolhido = QStringLiteral("30001");
    });
    codigo(f, QString::fromLatin1(c.codigo));
    EXPECT_EQ(s.opcaoform, QString::fromLatin1(c.lista)) << c.codigo;
    EXPECT_EQ(f.t1[0]->text(), QStringLiteral("30001")) << c.codigo;
  }

  codigo(f, QStringLiteral("L1"));  // an "L" code never opens a list
  EXPECT_EQ(f.t1[0]->text(), QStringLiteral("L1"));

  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM SERVICOS"));
  h.dialogs().expectMessage(QStringLiteral("Não há registros na tabela de serviços"));
  codigo(f, QStringLiteral("19"));

  // A level code with no materials at all, whatever was looked up last.
  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM MATERIAIS"));
  h.dialogs().expectMessage(QStringLiteral("Não há registros na tabela de Produtos"));
  codigo(f, QStringLiteral("01"));
  EXPECT_EQ(f.t1[0]->text(), QStringLiteral("01"));
}

TEST_F(EntradaDeItens, EnterNaLinhaAvancaSalvoNoCodigoVazio) {
  avulso1& f = abre();
  f.t1[0]->setFocus();
  h.settle();
  h.pressEnter();  // an empty code keeps the focus
  EXPECT_EQ(QApplication::focusWidget(), f.t1[0]);
  f.t1[0]->setText(QStringLiteral("1"));
  h.pressEnter();
  EXPECT_EQ(QApplication::focusWidget(), f.t1[1]);
  h.pressEnter();
  EXPECT_EQ(QApplication::focusWidget(), f.t1[2]);
}

TEST_F(EntradaDeItens, DescricaoComApostrofoEAvisada) {
  avulso1& f = abre();
  f.t1[2]->setText(QStringLiteral("anel o'ring"));
  h.dialogs().expectMessage(
      QStringLiteral("Este Itém possui um Apóstrofo na Descriminação.\rIsto Impede o Salvamento deste Itém.\rRetire-o e Salve "
                     "Novamente"));
  f.t1_LostFocus(2);
  EXPECT_EQ(f.t1[2]->text(), QStringLiteral("ANEL O'RING"));  // upper case, the apostrophe kept
}

TEST_F(EntradaDeItens, PainelDeMovimentoPrecificaEFecha) {
  avulso1& f = abre();
  posto(f, QStringLiteral("00150"));
  codigo(f, QStringLiteral("10002"));
  f.opt[0]->setChecked(true);
  f.Ok_Click();
  EXPECT_EQ(f.t1[2]->text(), QStringLiteral("VENDA RECARGA CO2"));
  EXPECT_EQ(f.M[14]->text(), QStringLiteral("100,00"));
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("90,00"));
  EXPECT_EQ(f.M[12]->text(), QStringLiteral("10"));
  EXPECT_TRUE(f.panserv->isHidden());

  // With no option chosen the description stays and the prices are 0.
  codigo(f, QStringLiteral("10002"));
  for (int i = 0; i < 8; ++i) {
    f.opt[i]->setAutoExclusive(false);
    f.opt[i]->setChecked(false);
    f.opt[i]->setAutoExclusive(true);
  }
  f.Ok_Click();
  EXPECT_EQ(f.t1[2]->text(), QStringLiteral("RECARGA CO2"));
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f.M[12]->text(), QStringLiteral("0"));
  EXPECT_TRUE(f.panserv->isHidden());

  // The post's own price closes the panel too: the word goes in once.
  key(QStringLiteral("BNC5"))
      .execute(
          QStringLiteral("INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], ITEM, VENDA) VALUES ('00150', '10002', 70)"));
  codigo(f, QStringLiteral("10002"));
  f.opt[0]->setChecked(true);
  f.Ok_Click();
  EXPECT_EQ(f.t1[2]->text(), QStringLiteral("VENDA RECARGA CO2"));
  EXPECT_EQ(f.M[14]->text(), QStringLiteral("70,00"));
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("70,00"));
  EXPECT_EQ(f.M[12]->text(), QStringLiteral("0"));
  EXPECT_TRUE(f.panserv->isHidden());
  EXPECT_EQ(QApplication::focusWidget(), f.t1[1]);
}

TEST_F(EntradaDeItens, PainelDeExtrasEscolheUmDosTresPrecos) {
  avulso1& f = abre();
  posto(f, QStringLiteral("00150"));
  codigo(f, QStringLiteral("30001"));
  ASSERT_FALSE(f.panserv1->isHidden());
  EXPECT_EQ(f.t1[2]->text(), QStringLiteral("PINTURA"));
  EXPECT_EQ(f.c1->text(), QStringLiteral("4,5"));
  EXPECT_EQ(f.C2->text(), QStringLiteral("3,5"));
  EXPECT_EQ(f.c3->text(), QStringLiteral("0"));

  f.c1->click();
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("4,50"));
  f.C2->click();  // only the second stays ticked
  EXPECT_FALSE(f.c1->isChecked());
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("3,50"));
  EXPECT_EQ(f.M[14]->text(), QStringLiteral("3,50"));
  f.Check3D1->click();  // "Zerar"
  EXPECT_FALSE(f.C2->isChecked());
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f.M[14]->text(), QStringLiteral("0,00"));
  f.c1->click();
  f.c1->click();  // unticked: the boxes keep the price
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("4,50"));

  // The code left again with a box ticked takes that price from the row.
  f.C2->click();
  f.M[0]->setText(QStringLiteral("9"));
  codigo(f, QStringLiteral("30001"));
  EXPECT_EQ(f.M[0]->text(), QStringLiteral("3,50"));
  EXPECT_FALSE(f.C2->isChecked());

  f.command1[1]->click();
  h.settle();
  EXPECT_TRUE(f.panserv1->isHidden());
}

TEST_F(EntradaDeItens, CaixasDePrecoEDesconto) {
  avulso1& f = abre();
  struct Caso {
    int indice;
    const char *quantidade, *lista, *unitario, *desconto;
    const char *subtotal, *descontoesperado, *quantidadeesperada;
  };
  // The subtotal box starts at "7" to show where it is kept.
  const Caso casos[] = {
      {0, "2", "100", "80", "0", "160,00", "20", "2"},  {0, "1", "100", "120", "5", "120,00", "0", "1"},
      {0, "", "100", "50", "0", "0,00", "50", "0"},     {0, "1", "0", "-5", "3", "-5,00", "0", "1"},
      {0, "1", "100", "0", "3", "7,00", "3", "1"},      {12, "3", "100", "100", "10", "270,00", "10", "3"},
      {12, "1", "100", "90", "10", "90,00", "10", "1"}, {12, "1", "100", "120", "10", "108,00", "10", "1"},
      {12, "2", "50", "0", "0", "100,00", "0", "2"},    {12, "2", "50", "70", "0", "7,00", "0", "2"},
      {12, "1", "100", "100", "-5", "7,00", "0", "1"},
  };
  for (const Caso& c : casos) {
    f.t1[0]->setText(QStringLiteral("10001"));
    f.t1[1]->setText(QString::fromLatin1(c.quantidade));
    f.M[14]->setText(QString::fromLatin1(c.lista));
    f.M[0]->setText(QString::fromLatin1(c.unitario));
    f.M[12]->setText(QString::fromLatin1(c.desconto));
    f.M[1]->setText(QStringLiteral("7"));
    f.M_LostFocus(c.indice);
    const std::string caso = std::to_string(c.indice) + " " + c.quantidade + " x " + c.unitario + " / " + c.lista;
    EXPECT_EQ(f.M[1]->text(), QString::fromLatin1(c.subtotal)) << caso;
    EXPECT_EQ(f.M[12]->text(), QString::fromLatin1(c.descontoesperado)) << caso;
    EXPECT_EQ(f.t1[1]->text(), QString::fromLatin1(c.quantidadeesperada)) << caso;
  }
  // An empty code leaves everything but an empty quantity.
  f.t1[0]->clear();
  f.t1[1]->clear();
  f.M[0]->setText(QStringLiteral("50"));
  f.M_LostFocus(0);
  EXPECT_EQ(f.t1[1]->text(), QStringLiteral("0"));
  EXPECT_EQ(f.M[1]->text(), QStringLiteral("7,00"));
}

TEST_F(EntradaDeItens, DescontoAcimaDoLimiteAvisaPeloTipoDoItem) {
  auto& cfg = common::configuracoes().configuracao;
  cfg[6] = 20.0;  // products
  cfg[8] = 10.0;  // services
  avulso1& f = abre();
  posto(f, QStringLiteral("00150"));
  auto desconto = [&](const char* d) {
    f.M[12]->setText(QString::fromLatin1(d));
    f.M_LostFocus(12);
  };
  desconto("15");  // nothing looked up yet: no warning
  codigo(f, QStringLiteral("10002"));
  h.dialogs().expectMessage(QStringLiteral("Desconto acima do Limite!! COMISSÃO SERÁ ZERADA!"));
  desconto("15");
  desconto("10");
  codigo(f, QStringLiteral("10001"));  // a product: against the products' limit
  desconto("15");
  h.dialogs().expectMessage(QStringLiteral("Desconto acima do Limite!! COMISSÃO SERÁ ZERADA!"));
  desconto("21");
}

TEST_F(EntradaDeItens, LancamentoComComissaoDoProdutoEDescontoDeReferencia) {
  key(QStringLiteral("BNC5"))
      .execute(QStringLiteral("INSERT INTO [produto vendedor] (vendedor, produto, comissao, [SUB COMISSAO]) VALUES "
                              "('00007', '20001', 5, 1)"));
  struct Caso {
    double limite;
    double comissao, percentual;
  };
  // 2 x 40 against 50 (20 % off): 4.8 % of 80 within a limit of 25, nothing above 10.
  for (const Caso& c : {Caso{25, 3.84, 4.8}, Caso{10, 0, 0}}) {
    common::configuracoes().configuracao[6] = c.limite;
    avulso1& f = abre();
    posto(f, QStringLiteral("00150"));
    codigo(f, QStringLiteral("20001"));
    f.t1[1]->setText(QStringLiteral("2"));
    f.M[0]->setText(QStringLiteral("40"));
    f.M_LostFocus(0);
    f.M_LostFocus(1);
    EXPECT_DOUBLE_EQ(db::toDouble(coluna(QStringLiteral("DESCONTO"))), 20) << c.limite;
    EXPECT_NEAR(db::toDouble(coluna(QStringLiteral("COMISSAO"))), c.comissao, 1e-9) << c.limite;
    EXPECT_NEAR(db::toDouble(coluna(QStringLiteral("PERC COMISSAO"))), c.percentual, 1e-9) << c.limite;
    EXPECT_DOUBLE_EQ(db::toDouble(coluna(QStringLiteral("VALOR ORIGINAL"))), 50) << c.limite;
    EXPECT_EQ(db::toText(coluna(QStringLiteral("VENDEDOR"))), QStringLiteral("00007")) << c.limite;
    f.closeForm();
    h.settle();
  }
}

TEST_F(EntradaDeItens, PedidoSemVendedorNaoGravaComissao) {
  avulso1& f = abre();
  posto(f, QStringLiteral("00150"));
  f.t[18]->clear();
  codigo(f, QStringLiteral("10001"));
  f.t1[1]->setText(QStringLiteral("1"));
  f.M_LostFocus(0);
  f.M_LostFocus(1);
  for (const char* c : {"COMISSAO", "PERC COMISSAO", "VENDEDOR", "VALOR ORIGINAL"})
    EXPECT_TRUE(db::isNull(coluna(QString::fromLatin1(c)))) << c;
  EXPECT_DOUBLE_EQ(db::toDouble(coluna(QStringLiteral("SUBTOTAL"))), 50);
}

// The order's save from the form: the refusals before anything is written,
// the zero-payment question, the billed order's due date, the cash posting
// to the register chosen, the boxes made ready for the next order and the
// cancellation of a closed order.
class SalvarPedido : public FormularioPedidos {
 protected:
  const QString pedido = QStringLiteral("0015024PD004");

  void SetUp() override {
    FormularioPedidos::SetUp();
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral(
            "INSERT INTO CAIXAS (codigo, Descricao, [Centro de custo], [Saldo Atual titular], [saldo Atual]) VALUES "
            "(12, 'CAIXA P1', 'CC1', 100, 40)"));
  }

  // The post 00150 with one line of 50, arrears 30 and discount 5.
  avulso1& pronto() {
    avulso1& f = abre();
    posto(f, QStringLiteral("00150"));
    linha(f, QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("50"), 0);
    f.M[2]->setText(QStringLiteral("30"));
    f.M[9]->setText(QStringLiteral("5"));
    f.Combo1->setCurrentIndex(f.Combo1->findText(QStringLiteral("12-CAIXA P1")));
    return f;
  }

  void confirmafechar() {
    h.dialogs()
        .expectQuestion(QStringLiteral("Salvar este pedido significa fecha-lo!\nE Não poderá ser alterado. Deseja Continuar?"))
        .answer(ui::vbYes);
  }

  // The save answered to stay open (the order is not paid today), then
  // `depois` expects what it tells.
  const std::function<void()> pronto_ = [this] { h.dialogs().expectMessage(QStringLiteral("Pronto")); };
  void salvaaberto(avulso1& f, const std::function<void()>& depois) {
    confirmafechar();
    h.dialogs().expectQuestion(QStringLiteral("Valor pago do dia esta zero!\nDeseja Lançar Como Pago?")).answer(ui::vbNo);
    depois();
    f.salvartudo();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }

  qint64 conta(const char* sql) {
    const QString texto = QString::fromUtf8(sql);
    const db::Connection& c =
        key(texto.contains(QLatin1String("ORCAMENTOS"))                                           ? QStringLiteral("BNC7")
            : texto.contains(QLatin1String("RECEBER")) || texto.contains(QLatin1String("caixa ")) ? QStringLiteral("BNC1")
                                                                                                  : QStringLiteral("BNC5"));
    return db::toInteger(c.scalar(texto));
  }

  QVariant cabecalho(const char* tabela, const char* coluna) {
    return key(QStringLiteral("BNC5"))
        .scalar(QStringLiteral("SELECT [%1] FROM [%2] WHERE CODIGO = ?")
                    .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela)),
                {pedido});
  }
};

TEST_F(SalvarPedido, RecusasNadaGravam) {
  const struct {
    const char* nome;
    std::function<void(avulso1&)> prepara;
    bool pergunta;  // the closing question comes first
    const char* mensagem;
  } casos[] = {
      {"fechado",
       [&](avulso1&) {
         key(QStringLiteral("BNC5"))
             .execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE]) VALUES (?, '00150')"), {pedido});
       },
       false, "Este pedido Ja Foi Salvo Impossivel Altera-lo!"},
      {"sem direito", [&](avulso1&) { direitos(false, true); }, false, "Você não esta autorizado a gravar!"},
      {"sem data", [](avulso1& f) { f.Text1->clear(); }, false, "Sem Data impossivel Salvar!"},
      {"data", [](avulso1& f) { f.Text1->setText(QStringLiteral("31/02/2024")); }, false, "Data Inválida Impossivel Salvar!"},
      {"vendedor", [](avulso1& f) { f.t[18]->clear(); }, false, "Sem Vendedor impossivel Salvar!"},
      {"sem itens", [&](avulso1&) { key(QStringLiteral("BNC5")).execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS1]")); },
       false, "Pedido sem Itens Impossivel Salvar!"},
      {"as duas", [](avulso1& f) { f.ck[1]->setChecked(true); }, true, "Por favor Marque somente uma opção CAIXA ou FATURADO!!"},
      {"faturado sem caixa",
       [](avulso1& f) {
         f.ck[0]->setChecked(false);
         f.ck[1]->setChecked(true);
         f.Combo1->setCurrentIndex(-1);
       },
       true, "Selecione um Caixa por Favor!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    avulso1& f = pronto();
    const QVariant dinheiro = cabecalho("DADOS PEDIDOS1", "EM DINHEIRO");
    c.prepara(f);
    if (c.pergunta) confirmafechar();
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f.salvartudo();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS]"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [SALDO DEVEDOR]"), 0);
    EXPECT_EQ(cabecalho("DADOS PEDIDOS1", "EM DINHEIRO"), dinheiro);
    f.close();
    h.settle();
    key(QStringLiteral("BNC5")).execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS]"));
    direitos(true, true);
  }
}

TEST_F(SalvarPedido, PagamentoZeroEFaturado) {
  // "Não": saved open, arrears - discount in cash.
  {
    avulso1& f = pronto();
    confirmafechar();
    h.dialogs().expectQuestion(QStringLiteral("Valor pago do dia esta zero!\nDeseja Lançar Como Pago?")).answer(ui::vbNo);
    h.dialogs().expectMessage(QStringLiteral("Pronto"));
    f.salvartudo();
    EXPECT_FALSE(db::toFlag(cabecalho("DADOS PEDIDOS1", "PEDIDO FECHADO")));
    EXPECT_DOUBLE_EQ(db::toDouble(cabecalho("DADOS PEDIDOS1", "EM DINHEIRO")), 25);
    EXPECT_EQ(f.M[6]->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(f.FEC->isChecked());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1]"), 1);
  }
  // "Sim": closed, arrears + total - discount.
  {
    avulso1& f = static_cast<avulso1&>(h.form());
    confirmafechar();
    h.dialogs().expectQuestion(QStringLiteral("Valor pago do dia esta zero!\nDeseja Lançar Como Pago?")).answer(ui::vbYes);
    h.dialogs().expectMessage(QStringLiteral("Pronto"));
    f.salvartudo();
    EXPECT_TRUE(db::toFlag(cabecalho("DADOS PEDIDOS", "PEDIDO FECHADO")));
    EXPECT_DOUBLE_EQ(db::toDouble(cabecalho("DADOS PEDIDOS", "EM DINHEIRO")), 75);
    EXPECT_EQ(f.M[6]->text(), QStringLiteral("75,00"));
    EXPECT_EQ(f.FEC->text(), QStringLiteral("Fechado"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1]"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS]"), 1);
    // Saving it again is refused.
    h.dialogs().expectMessage(QStringLiteral("Este pedido Ja Foi Salvo Impossivel Altera-lo!"));
    f.salvartudo();
  }
}

// The header the form holds takes only what its user changed: another
// station's change to another field stays without a question; the same
// field changed both ways is asked about, and No shows it as stored.
TEST_F(SalvarPedido, OCabecalhoGravaSoOQueOUsuarioMudou) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC5")).execute(QString::fromUtf8(sql)); });
  };
  avulso1& f = pronto();
  outraestacao("UPDATE [DADOS PEDIDOS1] SET [QUANT PECAS EMPRESTADAS] = 7");
  f.t[11]->setText(QStringLiteral("ENTREGAR CEDO"));
  salvaaberto(f, pronto_);
  EXPECT_EQ(db::toText(cabecalho("DADOS PEDIDOS1", "OBSERVACOES")), QStringLiteral("ENTREGAR CEDO"));
  EXPECT_DOUBLE_EQ(db::toDouble(cabecalho("DADOS PEDIDOS1", "QUANT PECAS EMPRESTADAS")), 7);

  outraestacao("UPDATE [DADOS PEDIDOS1] SET OBSERVACOES = 'A TARDE'");
  f.t[11]->setText(QStringLiteral("DE MANHA"));
  salvaaberto(f, [&] {
    h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Observações."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  });
  EXPECT_EQ(db::toText(cabecalho("DADOS PEDIDOS1", "OBSERVACOES")), QStringLiteral("A TARDE"));
  EXPECT_EQ(f.t[11]->text(), QStringLiteral("A TARDE"));
  EXPECT_EQ(f.M[8]->text(), QStringLiteral("7"));
}

// A line posted while the form holds the order rewrites the header's total
// and salesman and resets its flags: the next save asks nothing and puts
// none of them back from the boxes. An order saved open keeps its lines
// when the post box is left, and its line posted again takes the boxes as
// they show it.
TEST_F(SalvarPedido, UmaLinhaLancadaComOPedidoNaTelaFicaNoCabecalho) {
  avulso1& f = pronto();
  salvaaberto(f, pronto_);
  ASSERT_TRUE(db::toFlag(cabecalho("DADOS PEDIDOS1", "CAIXA")));

  // Left for the item row: the order in hand keeps its line; posted again,
  // the line resets the flags and the save puts none back.
  f.t1[0]->setFocus();
  h.settle();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1]"), 1);
  EXPECT_EQ(f.table1->recordset()->count(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Já existe um lançamento com este código! deseja substitui-lo?")).answer(ui::vbYes);
  linha(f, QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("50"), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_FALSE(db::toFlag(cabecalho("DADOS PEDIDOS1", "CAIXA")));
  ASSERT_TRUE(f.ck[0]->isChecked());
  salvaaberto(f, pronto_);
  EXPECT_FALSE(db::toFlag(cabecalho("DADOS PEDIDOS1", "CAIXA")));

  secondline::Lancamento l;
  l.posto = QStringLiteral("00150");
  l.ano = QStringLiteral("24");
  l.numero = QStringLiteral("004");
  l.vendedor = QStringLiteral("00004");
  l.linha.produto = QStringLiteral("M2");
  l.linha.descricao = QStringLiteral("ITEM M2");
  l.linha.quantidade = 1;
  l.linha.unitario = l.linha.subtotal = db::Money::fromDouble(20);
  l.linha.tipo = QStringLiteral("V");
  ASSERT_EQ(secondline::lancalinha(key(QStringLiteral("BNC5")), l, security::direitos(), QDate(2024, 5, 10)).resultado,
            secondline::ResultadoLancamento::Lancado);
  salvaaberto(f, pronto_);
  EXPECT_FALSE(db::toFlag(cabecalho("DADOS PEDIDOS1", "CAIXA")));
  EXPECT_DOUBLE_EQ(db::toDouble(cabecalho("DADOS PEDIDOS1", "VALOR DO PEDIDO")), 70);
  EXPECT_EQ(db::toText(cabecalho("DADOS PEDIDOS1", "VENDEDOR")), QStringLiteral("00004"));

  // Closed, the order stores what its closing did, whatever a line's
  // posting left in the flags: it went to the cash box.
  ASSERT_TRUE(f.ck[0]->isChecked());
  confirmafechar();
  h.dialogs().expectQuestion(QStringLiteral("Valor pago do dia esta zero!\nDeseja Lançar Como Pago?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f.salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(cabecalho("DADOS PEDIDOS", "PEDIDO FECHADO")));
  EXPECT_TRUE(db::toFlag(cabecalho("DADOS PEDIDOS", "CAIXA")));
  EXPECT_FALSE(db::toFlag(cabecalho("DADOS PEDIDOS", "FATURADO")));
}

TEST_F(SalvarPedido, FaturadoPedeOVencimentoEFazOReceber) {
  common::registerDialogForms(ui::forms());
  avulso1& f = pronto();
  f.ck[1]->setChecked(true);
  f.ck_Click(1);
  EXPECT_FALSE(f.ck[0]->isChecked());
  confirmafechar();
  h.dialogs().expectInput(QStringLiteral("Entre a Data de Vencimento deste Pedido")).answer(QStringLiteral("abc"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja cancelar este lançamento?")).answer(ui::vbNo);
  h.dialogs().expectInput(QStringLiteral("Entre a Data de Vencimento deste Pedido")).answer(QStringLiteral("120324"));
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f.salvartudo();
  EXPECT_FALSE(ui::forms().loaded(QStringLiteral("Encerra")));  // the wait notice is gone
  EXPECT_DOUBLE_EQ(db::toDouble(cabecalho("DADOS PEDIDOS", "EM DINHEIRO")), 25);
  EXPECT_EQ(f.M[6]->text(), QStringLiteral("25,00"));
  const db::RecordSet r =
      key(QStringLiteral("BNC"))
          .query(QStringLiteral("SELECT [DATA VENCIMENTO], CAIXA, [TOTAL DA NOTA] FROM [CONTAS A RECEBER] WHERE CODIGO = ?"),
                 {pedido});
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r.valueAt(0, 0).toDate(), QDate(2024, 3, 12));
  EXPECT_EQ(db::toText(r.valueAt(0, 1)), QStringLiteral("12"));
  EXPECT_DOUBLE_EQ(db::toDouble(r.valueAt(0, 2)), 50);

  // Its receivable paid, the order is not cancelled: the form says why and
  // keeps it on screen.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE"));
  f.t[0]->setText(QStringLiteral("00150"));
  f.lis->setCurrentRow(secondline::indicenumero(4));
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente excluir todos os dados deste pedido?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Este Pedido Tem Conta a Receber Paga, Impossivel Cancelar!!"));
  f.excl->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS PEDIDOS]"), 1);
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00150"));
}

TEST_F(SalvarPedido, CaixaDoDiaOkECancelamento) {
  common::configuracoes().configuracao[35] = true;  // the posts' orders go to the cash book
  avulso1& f = pronto();
  f.M[6]->setText(QStringLiteral("20"));
  f.FEC->setChecked(true);
  // No balance chosen: refused before anything is written.
  h.dialogs().expectMessage(QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!"));
  f.command1_Click(0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM caixa "), 0);
  // "O&k" made the boxes ready for the next order whatever the save did.
  EXPECT_TRUE(f.ck[0]->isChecked());
  EXPECT_FALSE(f.FEC->isChecked());
  EXPECT_EQ(f.M[6]->text(), QStringLiteral("0,00"));

  f.M[6]->setText(QStringLiteral("20"));
  f.M[2]->setText(QStringLiteral("30"));
  f.Check2->setChecked(true);
  f.Check1->setChecked(true);
  f.Check1_Click();
  EXPECT_FALSE(f.Check2->isChecked());
  confirmafechar();
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f.command1_Click(0);
  const db::RecordSet c =
      key(QStringLiteral("BNC1"))
          .query(QStringLiteral(
                     "SELECT [TIPO DE MOVIMENTO], OBSERVACAO, caixa, VALOR, [CODIGO DO DESTINO] FROM caixa WHERE CODIGO = ?"),
                 {pedido});
  ASSERT_EQ(c.count(), 1);
  EXPECT_EQ(db::toText(c.valueAt(0, 0)), QStringLiteral("E"));
  EXPECT_EQ(db::toText(c.valueAt(0, 1)), QStringLiteral("Transferido do P1"));
  EXPECT_EQ(db::toInteger(c.valueAt(0, 2)), 12);
  EXPECT_DOUBLE_EQ(db::toDouble(c.valueAt(0, 3)), 50);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Pedidos")).filter(QStringLiteral("Lançou no caixa")),
            QStringList{QStringLiteral("Lançou no caixa: ") + pedido + QStringLiteral(" - 50")});
  EXPECT_DOUBLE_EQ(
      db::toDouble(key(QStringLiteral("BNC5"))
                       .scalar(QStringLiteral("SELECT [SALDO DEVEDOR] FROM [SALDO DEVEDOR] WHERE [CODIGO CLIENTE] = '00150'"))),
      30);  // the post's first balance row: 50 - 20

  // The closed order cancelled from the menu.
  f.t[0]->setText(QStringLiteral("00150"));
  f.lis->setCurrentRow(secondline::indicenumero(4));
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente excluir todos os dados deste pedido?")).answer(ui::vbYes);
  // The arrears received: what the closing added to the post's money
  // balance is not stored, and the form says so.
  h.dialogs().expectMessage(QStringLiteral("O Saldo Devedor em R$ do Posto Não Foi Acertado"), ui::ScriptedDialogs::Contains);
  f.excl->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS]"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS PEDIDOS]"), 0);
  EXPECT_TRUE(f.t[0]->text().isEmpty());
  EXPECT_EQ(f.table1->model()->rowCount(), 0);  // its lines left the grid too
  // The book's movement went back with it.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM caixa "), 0);
  EXPECT_DOUBLE_EQ(
      db::toDouble(key(QStringLiteral("BNC5"))
                       .scalar(QStringLiteral("SELECT [SALDO DEVEDOR] FROM [SALDO DEVEDOR] WHERE [CODIGO CLIENTE] = '00150'"))),
      30);
}

// An order saved open (its value posted to the cash book), then the item
// row: its lines stay; closed with one more line, the book holds one
// movement of the closed order's value and the register moved by it.
TEST_F(SalvarPedido, PedidoSalvoAbertoEFechadoDepoisGuardaAsLinhasEOCaixaIgualAoPedido) {
  common::configuracoes().configuracao[35] = true;  // the posts' orders go to the cash book
  avulso1& f = pronto();
  f.Check1->setChecked(true);
  salvaaberto(f, pronto_);
  const auto nolivro = [&] {
    return key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT VALOR FROM caixa WHERE CODIGO = ?"), {pedido});
  };
  ASSERT_EQ(nolivro().count(), 1);
  EXPECT_DOUBLE_EQ(db::toDouble(nolivro().valueAt(0, 0)), 50);

  f.t1[0]->setFocus();
  h.settle();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1]"), 1);
  linha(f, QStringLiteral("M2"), QStringLiteral("1"), QStringLiteral("25"), 0);
  ASSERT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1]"), 2);
  confirmafechar();
  h.dialogs().expectQuestion(QStringLiteral("Valor pago do dia esta zero!\nDeseja Lançar Como Pago?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f.salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS]"), 2);
  EXPECT_DOUBLE_EQ(db::toDouble(cabecalho("DADOS PEDIDOS", "VALOR DO PEDIDO")), 75);
  const db::RecordSet c = nolivro();
  ASSERT_EQ(c.count(), 1);
  EXPECT_DOUBLE_EQ(db::toDouble(c.valueAt(0, 0)), 75);
  EXPECT_DOUBLE_EQ(
      db::toDouble(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM CAIXAS WHERE codigo = 12"))),
      175);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Pedidos")).filter(QStringLiteral("no caixa")),
            (QStringList{QStringLiteral("Lançou no caixa: ") + pedido + QStringLiteral(" - 50"),
                         QStringLiteral("Acertou no caixa: ") + pedido + QStringLiteral(" - 75")}));
}

// An order saved open posts its 50 to the cash book; the book then holds
// what the order brings to the cash at last: nothing when it is closed
// billed at 75 (its receivable holds the 75), nothing when its line is
// posted again at 0 and it closes at 0, nothing when its lines are dropped
// because the form was opened again. The register's company balance is
// its 100 plus the hand sum of the book after each case.
TEST_F(SalvarPedido, OPedidoSalvoAbertoDeixaNoCaixaSoOQueLevaAoCaixa) {
  common::registerDialogForms(ui::forms());
  common::configuracoes().configuracao[35] = true;  // the posts' orders go to the cash book
  const auto confere = [&](const char* caso, int movimentos, int receber) {
    SCOPED_TRACE(caso);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM caixa "), movimentos);
    const double soma = db::toDouble(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM caixa")));
    EXPECT_DOUBLE_EQ(
        db::toDouble(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM CAIXAS WHERE codigo = 12"))),
        100 + soma);
    EXPECT_EQ(db::toInteger(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]"))), receber);
  };
  const struct {
    const char* caso;
    std::function<avulso1&(avulso1&)> depois;
    int receber;
  } casos[] = {
      {"faturado a 75",
       [&](avulso1& f) -> avulso1& {
         linha(f, QStringLiteral("M2"), QStringLiteral("1"), QStringLiteral("25"), 0);
         f.ck[1]->setChecked(true);
         f.ck_Click(1);
         confirmafechar();
         h.dialogs().expectInput(QStringLiteral("Entre a Data de Vencimento deste Pedido")).answer(QStringLiteral("120324"));
         h.dialogs().expectMessage(QStringLiteral("Pronto"));
         f.salvartudo();
         return f;
       },
       1},
      {"a zero",
       [&](avulso1& f) -> avulso1& {
         h.dialogs().expectQuestion(QStringLiteral("Já existe um lançamento com este código! deseja substitui-lo?")).answer(ui::vbYes);
         linha(f, QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("0"), 0);
         confirmafechar();
         h.dialogs().expectQuestion(QStringLiteral("Valor pago do dia esta zero!\nDeseja Lançar Como Pago?")).answer(ui::vbYes);
         h.dialogs().expectMessage(QStringLiteral("Pronto"));
         f.salvartudo();
         return f;
       },
       0},
      {"reaberto",
       [&](avulso1& f) -> avulso1& {
         f.close();
         h.settle();
         avulso1& g = abre();
         posto(g, QStringLiteral("00150"));
         return g;
       },
       0},
  };
  for (const auto& c : casos) {
    avulso1& f = pronto();
    f.Check1->setChecked(true);
    salvaaberto(f, pronto_);
    confere(c.caso, 1, 0);
    avulso1& g = c.depois(f);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    confere(c.caso, 0, c.receber);
    g.close();
    h.settle();
    // The closed order of the case goes too, final as it is.
    testsupport::esvazia(key(QStringLiteral("BNC5")),
                         {QStringLiteral("[DADOS PEDIDOS]"), QStringLiteral("[DADOS PEDIDOS1]"), QStringLiteral("[PRODUTOS DOS PEDIDOS]"),
                          QStringLiteral("[PRODUTOS DOS PEDIDOS1]"), QStringLiteral("[PEDIDOS ENVIADOS]"),
                          QStringLiteral("[SALDO DEVEDOR]")});
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM caixa"));
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM saldos"));
    key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE CAIXAS SET [Saldo Atual titular] = 100, [saldo Atual] = 40"));
  }
}

TEST_F(SalvarPedido, LancamentoQueFalhaAvisaAntesDoErroENadaGrava) {
  common::configuracoes().configuracao[35] = true;
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("caixa"));
  avulso1& f = pronto();
  f.M[6]->setText(QStringLiteral("20"));
  f.Check1->setChecked(true);
  confirmafechar();
  // The notice waits for the save's end: no lock is held while it is shown.
  bool emtransacao = true;
  h.dialogs()
      .expectQuestion(QStringLiteral("Erro : "), ui::ScriptedDialogs::Contains)
      .whenShown([&] { emtransacao = database().inTransaction(); });
  h.dialogs().expectMessage(QStringLiteral("Erro ao gravar o pedido: "), ui::ScriptedDialogs::Contains);
  f.command1_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(emtransacao);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM caixa "), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS PEDIDOS]"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS]"), 0);
}

TEST_F(SalvarPedido, ChequeDoPostoNaGrade) {
  avulso1& f = pronto();
  f.t[1]->clear();
  h.dialogs().expectMessage(QStringLiteral("Sem o número do cheque impossivel salvar"));
  f.cmdc_Click();
  f.t[1]->setText(QStringLiteral("850001"));
  f.M[13]->setText(QStringLiteral("150"));
  f.t[2]->setText(QStringLiteral("1234-5"));
  f.t[3]->setText(QStringLiteral("20/05/2024"));
  f.cmdc_Click();
  EXPECT_EQ(f.dbgrid1->model()->rowCount(), 1);
  EXPECT_TRUE(f.t[1]->text().isEmpty());
  EXPECT_EQ(f.M[13]->text(), QStringLiteral("0,00"));
  f.t[0]->clear();
  f.t[1]->setText(QStringLiteral("850002"));
  h.dialogs().expectMessage(QStringLiteral("Cliente não cadatrado! impossivel salvar!"));
  f.cmdc_Click();
}

TEST_F(SalvarPedido, ImpressaoDoPedidoSalvo) {
  avulso1& f = pronto();
  f.M[6]->setText(QStringLiteral("20"));
  confirmafechar();
  h.dialogs().expectMessage(QStringLiteral("Pronto"));
  f.salvartudo();
  common::relatorio().formula1 = QStringLiteral("antigo=1");  // left by an earlier report

  ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                           [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("pvenda.pdf"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("pvenda"));
    EXPECT_EQ(r.formulaselecao, QStringLiteral("{produtos dos pedidos.CODIGO DO PEDIDO} = '0015024PD004'"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Pedido de Venda - POSTO B"));
    EXPECT_TRUE(r.formula1.isEmpty());
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    rel->setRecordSelection(r.formulaselecao);
    report::writePdf(rel->render(), pdf);
  });
  f.prie->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QString texto = pdftools::text(pdf);
  for (const char* parte : {"Pedido de Venda", "0015024PD004", "POSTO B", "ITEM M1", "50,00"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << '\n' << texto.toStdString();
}

TEST_F(SalvarPedido, CaixasDoPagamento) {
  avulso1& f = abre();
  // "Faturado" clears "Caixa" whether it ticks or clears; "Caixa" leaves it.
  f.ck[0]->setChecked(true);
  h.click(QStringLiteral("ck(1)"));
  EXPECT_TRUE(f.ck[1]->isChecked());
  EXPECT_FALSE(f.ck[0]->isChecked());
  f.ck[0]->setChecked(true);
  h.click(QStringLiteral("ck(1)"));
  EXPECT_FALSE(f.ck[1]->isChecked());
  EXPECT_FALSE(f.ck[0]->isChecked());
  h.click(QStringLiteral("ck(1)"));
  h.click(QStringLiteral("ck(0)"));
  EXPECT_TRUE(f.ck[0]->isChecked() && f.ck[1]->isChecked());
  // One balance at most, both may be clear.
  h.click(QStringLiteral("Check1"));
  h.click(QStringLiteral("Check2"));
  EXPECT_FALSE(f.Check1->isChecked());
  h.click(QStringLiteral("Check1"));
  EXPECT_FALSE(f.Check2->isChecked());
  h.click(QStringLiteral("Check1"));
  EXPECT_FALSE(f.Check1->isChecked() || f.Check2->isChecked());
  h.click(QStringLiteral("FEC"));
  EXPECT_EQ(f.FEC->text(), QStringLiteral("Fechado"));
  h.click(QStringLiteral("FEC"));
  EXPECT_EQ(f.FEC->text(), QStringLiteral("Fechar"));
  // Esc in the discount closes the form.
  f.desconto->setFocus();
  h.settle();
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
