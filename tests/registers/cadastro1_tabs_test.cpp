// The posts register's tabs: the cheque filters and the paid mark under
// the right to alter, the orders handed to the second line's order form,
// the refusal for a lost post, and the debit-balance frame.

#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>

#include "core/startup_state.h"
#include "platform/db/data_control.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/ui/widgets/data_grid.h"
#include "posts_fixture.h"

namespace {

using postos::Postos;
using postos::umposto;
using registers::FichaPosto;

class Abas : public Postos {
 protected:
  // What the order form received when it was shown.
  struct Recebido {
    // 1 when avul_Click opens the form for a new order, 2 when DataGrid2_DblClick opens one from
    // the list.
    int modo;
    QString posto, relacionado, numero, ano;
  };
  std::vector<Recebido> recebidos;

  void SetUp() override {
    Postos::SetUp();
    ui::forms().registerForm(QStringLiteral("avulso1"), [this] { return std::make_unique<Pedido>(recebidos); });
  }
  // A stand-in for the order form: what it receives when shown.
  struct Pedido : ui::FormBase {
    // A reference to the fixture's list, so what was received can still be read after the form is
    // closed. The fixture must outlive the form.
    std::vector<Recebido>& r;
    explicit Pedido(std::vector<Recebido>& recebidos) : ui::FormBase(QStringLiteral("avulso1")), r(recebidos) {}
    void showEvent(QShowEvent* e) override {
      const common::Shared& s = common::shared();
      // numero comes from the startup state and the other four values from the shared state, so a
      // caller has to fill both before showing the form.
      r.push_back({s.modoavulso1, s.codigoselecionado, s.codigorelacionado, core::startup().numeroorcamento, s.anoorcamento});
      ui::FormBase::showEvent(e);
    }
  };
  static void fechapedido() {
    // Does nothing when the form is not loaded, which lets a loop call it after a case that opened
    // no order.
    if (ui::FormBase* a = ui::forms().loaded(QStringLiteral("avulso1"))) a->closeForm();
  }
  // pago is a QVariant so that a test can also store a Boolean NULL, a third state beside paid and
  // not paid.
  void umcheque(const char* posto, const char* numero, const QVariant& pago) {
    bnc5().execute(QStringLiteral("INSERT INTO CHEQUES ([CODIGO DO CLIENTE], [NUMERO DO CHEQUE], pago) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(posto), QString::fromLatin1(numero), pago});
  }
  static QStringList cheques(registers::cadastro1& f) {
    QStringList l;
    // Walks the form's own recordset and not a fresh query, so the list shows the filter in force.
    // It leaves that recordset past its last row.
    db::RecordSet& rs = f.dt0->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs.value(QStringLiteral("NUMERO DO CHEQUE")).toString();
    return l;
  }
};

TEST_F(Abas, TheChequeFiltersAndTheTabsDoubleClick) {
  umposto(QStringLiteral("00001"), QStringLiteral("A"));
  umposto(QStringLiteral("00002"), QStringLiteral("B"));
  // Stored out of order on purpose: the expected lists below run by cheque number, not by order of
  // entry.
  umcheque("00001", "003", true);
  umcheque("00001", "001", false);
  umcheque("00001", "002", true);
  umcheque("00002", "009", false);
  common::shared().codigoselecionado = QStringLiteral("00001XXXXX");
  auto& f = abre();
  EXPECT_EQ(cheques(f), (QStringList{"001", "002", "003"}));
  struct Caso {
    int opcao;
    QStringList lista;
  };
  // Option 1 keeps the paid cheques, 0 the unpaid one and 2 shows them all. Cheque 009 belongs to
  // the other post and must not appear in any of the three.
  for (const Caso& c : {Caso{1, {"002", "003"}}, Caso{0, {"001"}}, Caso{2, {"001", "002", "003"}}}) {
    f.pd_Click(c.opcao);
    EXPECT_EQ(cheques(f), c.lista) << c.opcao;
  }
  f.pd[1]->setChecked(true);
  f.pd_Click(1);
  f.SSTab1->setCurrentIndex(2);
  f.SSTab1_DblClick();  // the list belongs to the post in hand: the filter stays
  EXPECT_EQ(cheques(f), (QStringList{"002", "003"}));
  f.t[0]->setText(QStringLiteral("00002"));
  // Cheque 009 is unpaid, yet it is listed while button 1 stays ticked: loading a post lists its
  // cheques without the filter and leaves the option buttons as they were.
  f.carregaposto(QStringLiteral("00002"));
  EXPECT_EQ(cheques(f), QStringList{"009"});
  EXPECT_TRUE(f.pd[1]->isChecked());
}

TEST_F(Abas, MarkingAChequeNeedsTheRightToAlterAndAsksByItsMark) {
  umposto(QStringLiteral("00001"), QStringLiteral("A"));
  umcheque("00001", "001", true);
  // A typed NULL: the column is empty, which is neither TRUE nor FALSE in a query.
  umcheque("00001", "002", QVariant(QMetaType(QMetaType::Bool)));
  umcheque("00001", "003", false);
  common::shared().codigoselecionado = QStringLiteral("00001XXXXX");
  auto& f = abre();
  // Reads the table and not the grid, so it proves what was stored. A NULL mark does not match
  // pago = TRUE, so cheque 002 is not in this list even before it is changed.
  auto pagos = [&] {
    QStringList l;
    db::RecordSet rs =
        bnc5().query(QStringLiteral("SELECT [NUMERO DO CHEQUE] FROM CHEQUES WHERE pago = TRUE ORDER BY [NUMERO DO CHEQUE]"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  };
  auto linha = [&](int r) { f.DataGrid3->setCurrentIndex(f.DataGrid3->model()->index(r, 0)); };

  // No right has been granted yet, so the double click ends in the message and cheque 001 stays
  // paid.
  linha(0);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f.DataGrid3_DblClick();
  EXPECT_EQ(pagos(), QStringList{"001"});

  testsupport::concede(QStringLiteral("cadastro1"), testsupport::Concessao().gravar(true).alterar(true).excluir(true));
  // The grant alone is not enough for a form already open: the permissions are loaded again before
  // the next double click.
  security::carregapermissoes(QStringLiteral("cadastro1"));
  struct Caso {
    int linha;
    const char* pergunta;
    int resposta;
    QStringList depois;
  };
  // A paid cheque set back to not paid is the register's own undo of its
  // payment: done, and recorded under its name.
  const Caso casos[] = {
      {0, "Deseja Alterar este cheque para não Pago?", ui::vbNo, {"001"}},
      {0, "Deseja Alterar este cheque para não Pago?", ui::vbYes, {}},
      {1, "Deseja Alterar este cheque para não Pago?", ui::vbYes, {}},  // empty reads as paid
      {2, "Deseja Alterar este cheque para Pago?", ui::vbYes, {"003"}},
  };
  // The cases build on one another. Cheque 001 stays paid after No and leaves the list after Yes;
  // 002 goes from NULL to not paid, so the list stays empty; 003 is then the only paid one.
  for (const Caso& c : casos) {
    linha(c.linha);
    h.dialogs().expectQuestion(QString::fromUtf8(c.pergunta)).answer(c.resposta);
    f.DataGrid3_DblClick();
    EXPECT_EQ(pagos(), c.depois) << c.linha;
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Yes was given to "não Pago" for two cheques, 001 stored as TRUE and 002 as NULL, and exactly
  // one undo entry is expected for the pair.
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre4"));
  EXPECT_EQ(db::toInteger(database()
                              .selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE tabela = 'cheques' AND desfazer = ?")
                                                .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)),
                                            {QStringLiteral("cheque do posto marcado como não pago")})
                              .values.at(0)),
            1);
}

TEST_F(Abas, PedidosHandsTheNextOrderAndRefusesALostPost) {
  umposto(QStringLiteral("00001"), QStringLiteral("VAZIO"));
  umposto(QStringLiteral("00002"), QStringLiteral("DOZE"));
  umposto(QStringLiteral("00003"), QStringLiteral("PERDIDO"), [](FichaPosto& p) { p.perdido = true; });
  bnc5().execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET [ULTIMA PAGINA] = '012' WHERE [CODIGO DO CLIENTE] = '00002'"));
  auto& f = abre();
  // Of these four codes only the first two are stored posts. 00009 and the empty code must open
  // nothing and show no message, which leaves two entries.
  for (const char* posto : {"00001", "00002", "00009", ""}) {
    f.t[0]->setText(QString::fromLatin1(posto));
    f.procuracodigo();
    f.avul_Click();
    fechapedido();
  }
  ASSERT_EQ(recebidos.size(), 2u);
  // A post with no last page starts at 001, with its zeros.
  EXPECT_EQ(recebidos[0].numero, QStringLiteral("001"));
  EXPECT_EQ(recebidos[0].modo, 1);
  EXPECT_EQ(recebidos[0].posto, QStringLiteral("00001"));
  // The last page 012 gives 13: the next number is counted up from it and is not padded to three
  // digits.
  EXPECT_EQ(recebidos[1].numero, QStringLiteral("13"));
  EXPECT_EQ(recebidos[1].relacionado, QStringLiteral("00002"));

  f.t[0]->setText(QStringLiteral("00003"));
  f.procuracodigo();
  // Unlike an unknown code, a lost post is refused aloud, and no order form opens.
  h.dialogs().expectMessage(QStringLiteral("Este Cliente Esta marcado como Inativo (Perdido), \r\n"
                                           "Não é Possivel Emitir Pedidos para Clientes Perdidos!"));
  f.avul_Click();
  EXPECT_EQ(recebidos.size(), 2u);
  EXPECT_EQ(registers::proximopedido(QStringLiteral("007")), QStringLiteral("8"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Abas, AnOrderOfTheListOpensInTheOrderFormAndTheBalanceShows) {
  umposto(QStringLiteral("00001"), QStringLiteral("A"));
  umpedido("00001", "005");
  // 1234.5 must show with a point for thousands and a comma for decimals, and the NULL parts
  // balance must show as blank and not as zero.
  bnc5().execute(QStringLiteral("INSERT INTO [SALDO DEVEDOR] ([CODIGO CLIENTE], [SALDO DEVEDOR], [SALDO DEVEDOR PECAS]) "
                                "VALUES ('00001', 1234.5, NULL)"));
  umposto(QStringLiteral("00002"), QStringLiteral("B"));
  common::shared().codigoselecionado = QStringLiteral("00001XXXXX");
  auto& f = abre();
  EXPECT_EQ(f.saldorS->text(), QStringLiteral("1.234,50"));
  EXPECT_EQ(f.saldop1->text(), QString());
  ASSERT_EQ(f.DataGrid2->model()->rowCount(), 1);
  // The double click opens the order of the current row, so a row has to be chosen first.
  f.DataGrid2->setCurrentIndex(f.DataGrid2->model()->index(0, 0));
  f.DataGrid2_DblClick();
  ASSERT_EQ(recebidos.size(), 1u);
  EXPECT_EQ(recebidos[0].modo, 2);
  EXPECT_EQ(recebidos[0].numero, QStringLiteral("005"));
  EXPECT_EQ(recebidos[0].ano, QStringLiteral("26"));

  f.t[0]->setText(QStringLiteral("00002"));
  // Post 00002 has no balance row, so the box must be emptied and not keep the 1.234,50 of the
  // post before.
  f.procuracodigo();
  EXPECT_EQ(f.saldorS->text(), QString());
  f.DataGrid2_DblClick();  // no order: nothing opens
  EXPECT_EQ(recebidos.size(), 1u);
}

}  // namespace
