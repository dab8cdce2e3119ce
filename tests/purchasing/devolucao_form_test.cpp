// The returns form: the checks of the note, the product, the batch and the
// cost centre as they are left, the kinds of note, the save with its
// right, question and refusals, the return just saved under the double
// click, the print of a period, and the wiring through the widgets.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/datainc.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "devolucao_fixture.h"
#include "platform/db/data_control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/devolucao.h"

namespace {

class DevolucaoForm : public testdevolucao::Devolucoes {
 protected:
  purchasing::devolucao* f = nullptr;

  void SetUp() override {
    Devolucoes::SetUp();
    h.dialogs().setStrict(false);
    for (const char* nome : {"selcusto", "Nrelatorios"}) {
      const QString n = QString::fromLatin1(nome);
      ui::forms().registerForm(n, [n] { return std::make_unique<ui::FormBase>(n); });
    }
    centro("CC1", "OFICINA");
    vendido();
  }

  void abre() { f = static_cast<purchasing::devolucao*>(&h.open(QStringLiteral("devolucao"))); }
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  QStringList mensagens() { return h.dialogs().messages(); }
  // The batches of the items grid's rows.
  QStringList itensnagrade() {
    QStringList l;
    db::RecordSet& rs = f->data1->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs.value(QStringLiteral("LOTE")).toString();
    if (rs.count() > 0) rs.moveFirst();  // where the grid leaves it
    return l;
  }
  // The entry of the return of 2 of L1 of 00123 on note 000012.
  void entrada(const char* quantidade = "2") {
    f->t[0]->setText(QStringLiteral("000012"));
    f->t[1]->setText(QStringLiteral("00123"));
    f->t[2]->setText(QStringLiteral("L1"));
    f->M->setText(QString::fromLatin1(quantidade));
    f->t[3]->setText(QStringLiteral("10/03/2024"));
    f->t[4]->setText(QStringLiteral("CC1"));
  }
  void confirma(int resposta = ui::vbYes) { h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(resposta); }
};

TEST_F(DevolucaoForm, LeavingTheBoxesSeeksTheNoteTheProductOnItTheBatchAndTheCostCentre) {
  item("MOVIMENTOS VENDAS", "000012", "00124", "L5", 1, false, true, true);
  testsupport::umproduto(QStringLiteral("00124"), QStringLiteral("VALVULA"));
  testsupport::umproduto(QStringLiteral("00125"), QStringLiteral("MANGUEIRA"));
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Devolução de Mercadoria"));
  EXPECT_EQ((QList<bool>{f->Option1[0]->isChecked(), f->Option1[1]->isChecked(), f->Option1[2]->isChecked()}),
            (QList<bool>{true, false, false}));
  EXPECT_TRUE(itensnagrade().isEmpty());

  // The note number, zero-filled, lists the items not yet returned.
  sai(0, QStringLiteral("12"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("000012"));
  EXPECT_EQ(itensnagrade(), QStringList{"L1"});
  sai(0, QStringLiteral("99"));
  EXPECT_EQ(mensagens().value(0), QStringLiteral("Nota Fiscal Não Encontrada!\rSerá Impossivel Salvar!"));
  EXPECT_EQ(f->t[0]->text(), QString());
  sai(0, QStringLiteral("abc"));  // no number: nothing sought
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("ABC"));
  EXPECT_EQ(mensagens().size(), 1);

  // The product on the note proposes its batch and quantity.
  sai(0, QStringLiteral("12"));
  sai(1, QStringLiteral("00123"));
  EXPECT_EQ(f->l->text(), QStringLiteral("CARGA PQS 4KG"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("L1"));
  EXPECT_EQ(f->M->text(), QStringLiteral("2"));
  struct Caso {
    const char* produto;
    const char* mensagem;
    const char* fica;  // what the product box keeps
  };
  for (const Caso& c : {Caso{"99999", "Produto Não Cadastrado!", "99999"}, Caso{"00125", "Produto Não Consta Nesta Nota!", ""},
                        Caso{"00124", "Este produto Já Foi Devolvido!", "00124"}}) {
    SCOPED_TRACE(c.produto);
    sai(1, QString::fromLatin1(c.produto));
    EXPECT_EQ(mensagens().last(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(f->t[1]->text(), QString::fromLatin1(c.fica));
  }
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("L1"));  // a returned item proposes nothing

  // The batch and the cost centre only warn.
  f->t[1]->setText(QStringLiteral("00123"));
  sai(2, QStringLiteral("lx"));
  EXPECT_EQ(mensagens().last(), QStringLiteral("Lote Não Existe Será Impossivel Salvar!"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("LX"));
  const qsizetype antes = mensagens().size();
  sai(4, QStringLiteral("cc1"));
  EXPECT_EQ(mensagens().size(), antes);
  sai(4, QStringLiteral("XX"));
  EXPECT_EQ(mensagens().last(), QStringLiteral("Não Cadastrado"));
  EXPECT_EQ(f->t[4]->text(), QString());
  h.dialogs().expectModal(QStringLiteral("selcusto"));  // closed without a choice
  common::shared().codigoescolhido.clear();
  sai(4, QString());
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("."));

  // A kind chosen clears the others and lists its written-off items.
  nota("NOTAS", "000012", true);
  item("MOVIMENTOS VENDAS", "000012", "00123", "N1", 1, true);
  f->Option1_Click(2);
  EXPECT_EQ((QList<bool>{f->Option1[0]->isChecked(), f->Option1[1]->isChecked(), f->Option1[2]->isChecked()}),
            (QList<bool>{false, false, true}));
  EXPECT_EQ(itensnagrade(), QStringList{"N1"});
  f->Option1_Click(0);
  EXPECT_EQ(itensnagrade(), QStringList{"L1"});  // the NF-e's item of the number is not the series A/U note's
}

TEST_F(DevolucaoForm, TheSaveWantsTheRightAYesAndAQuantityThenReturnsTheItemOnce) {
  abre();
  entrada();
  const QString antes = pegadas();

  testsupport::concede(QStringLiteral("devolucao"), testsupport::Concessao().gravar(false));
  security::carregapermissoes(QStringLiteral("devolucao"));
  f->Command1_Click(0);
  EXPECT_EQ(mensagens().value(0), QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  testsupport::concede(QStringLiteral("devolucao"), testsupport::Concessao());
  security::carregapermissoes(QStringLiteral("devolucao"));

  confirma(ui::vbNo);
  f->Command1_Click(0);
  for (const char* q : {"", "abc", "0", "-1"}) {
    SCOPED_TRACE(q);
    f->M->setText(QString::fromLatin1(q));
    confirma();
    f->Command1_Click(0);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Quantidade Inválida!"));
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(pegadas(), antes);
  EXPECT_EQ(h.dialogs().shown().value(1).style & ui::vbDefaultButton2, ui::vbDefaultButton2);  // No by default

  // The return: the form keeps the note number and shows the return.
  item("MOVIMENTOS VENDAS", "000012", "00123", "L1", 1, false);
  sai(0, QStringLiteral("12"));
  entrada();
  confirma();
  f->Command1_Click(0);
  EXPECT_EQ(pegadas(), QStringLiteral("12/3/3/3/D/-/2/1/2"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("000012"));
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->l->text(), QString());
  EXPECT_EQ(itensnagrade(), QStringList{"L1"});  // the other row of L1, not yet returned
  EXPECT_EQ(f->data2->recordset().count(), 1);
  // A double click on the return takes its product while items are listed.
  f->table1->setCurrentIndex(f->table1->model()->index(0, 0));
  f->table1_DblClick();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("00123"));
  // None when the items grid is empty.
  f->t[1]->clear();
  purchasing::listaitensdanota(*f->data1, purchasing::TipoNota::SerieBU, purchasing::ItensDaNota::Abertos,
                               QStringLiteral("000012"));
  f->table1_DblClick();
  EXPECT_EQ(f->t[1]->text(), QString());

  // The item just returned is no longer on the note for the save.
  h.dialogs().setStrict(false);
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET DEVOLVIDO = TRUE"));
  entrada();
  confirma();
  f->Command1_Click(0);
  EXPECT_EQ(mensagens().last(), QStringLiteral("Este Produto Não Consta nesta Nota!\rImpossivel Continuar!"));
  EXPECT_EQ(linhas("MOVIMENTO ESTOQUE"), 2);
}

TEST_F(DevolucaoForm, ThePrintAsksAPeriodAndSendsAFreshRequestForIt) {
  abre();
  const auto periodo = [&](const char* de, const char* ate) {
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([de, ate](ui::FormBase& d) {
      auto& p = static_cast<common::DATAINC&>(d);
      p.Text1->setText(QString::fromLatin1(de));
      p.Text2->setText(QString::fromLatin1(ate));
      p.CommandXPFree1->click();
    });
  };
  // Cancelled: no print.
  h.dialogs().expectModal(QStringLiteral("DATAINC")).then([](ui::FormBase& d) {
    static_cast<common::DATAINC&>(d).CommandXPFree2->click();
  });
  f->imprimir_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(common::relatorio().nomerelatorio.isEmpty());

  common::relatorio().formula2 = QStringLiteral("X='Y'");
  common::empresa().cnpjempresa = QStringLiteral("11222333000181");
  periodo("05/03/2024", "31/03/2024");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("devoluca"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Devoluções"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{DEVOLUCAO.DATA DO LANCAMENTO} in datetime(2024,3,5) to datetime(2024,3,31) and "
                                             "{DEVOLUCAO.cnpj nota} = '11222333000181'"));
  EXPECT_EQ(r.formula1, QStringLiteral("PERI='Período Inicial.: 05/03/2024 até ..: 31/03/2024'"));
  EXPECT_EQ(r.formula2, QString());
}

TEST_F(DevolucaoForm, TheKeysButtonsAndMenusReachTheirHandlers) {
  abre();
  h.type(QStringLiteral("t(0)"), QStringLiteral("12"));
  h.pressEnter();
  h.settle();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("000012"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  h.type(QStringLiteral("t(1)"), QStringLiteral("00123"));
  h.pressEnter();
  h.settle();
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("L1"));
  // The quantity box drops a second comma and letters.
  f->M->setFocus();
  f->M->setText(QString());
  for (const char* k : {"1", ",", ",", "a", "5"}) QTest::keyClicks(f->M, QString::fromLatin1(k));
  EXPECT_EQ(f->M->text(), QStringLiteral("1,5"));
  confirma(ui::vbNo);
  h.click(QStringLiteral("Command1(0)"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->salvar->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(f->imprimir->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  h.click(QStringLiteral("cm(1)"));
  h.settle();
  EXPECT_FALSE(f->isVisible());
}

}  // namespace
