#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

#include "catalogue_fixture.h"

namespace {

using catalogo::Catalogo;

QStringList itens(QComboBox* box) {
  QStringList r;
  for (int i = 0; i < box->count(); ++i) r << box->itemText(i);
  return r;
}

class FormularioDoCatalogo : public Catalogo {};

TEST_F(FormularioDoCatalogo, ListsTheDataSetsTheirReportsByTemplateNameAndTheirColumns) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Relatórios do Sistema"));
  EXPECT_EQ(form->C[4]->count(), 13);
  EXPECT_EQ(form->C[4]->currentText(), QStringLiteral("CADASTRO DE CLIENTES"));
  EXPECT_EQ(itens(form->C[0]), QStringList({"Relação de Clientes", "Conciliação de Notas por Cliente"}));
  EXPECT_EQ(form->relatorioescolhido, QStringLiteral("CL0001"));
  EXPECT_EQ(form->C[1]->currentText(), QStringLiteral("CODIGO DO CLIENTE"));
  EXPECT_FALSE(form->C[1]->isEnabled());
  EXPECT_EQ(form->campo(0)->currentIndex(), -1);
  EXPECT_EQ(form->campo(3)->count(), form->C[1]->count());
  EXPECT_TRUE(form->l[1]->text().isEmpty());
  for (int k = 0; k < 4; ++k) EXPECT_EQ(form->Combo1[k]->count(), 7);

  // Choosing the second report picks its template.
  form->C[0]->setCurrentIndex(1);
  EXPECT_EQ(form->relatorioescolhido, QStringLiteral("CL0002"));

  // The management data set has no table: no fields, an order box with nothing to offer.
  form->C[4]->setCurrentIndex(form->C[4]->findText(QStringLiteral("GERENCIAL")));
  EXPECT_EQ(form->C[0]->count(), 7);
  EXPECT_EQ(form->relatorioescolhido, QStringLiteral("GE0001"));
  EXPECT_EQ(form->C[1]->count(), 0);
  EXPECT_TRUE(form->C[1]->isEnabled());
  EXPECT_EQ(form->campo(0)->count(), 0);

  // The tenth data set offers its columns to the conditions but no order.
  form->C[4]->setCurrentIndex(9);
  EXPECT_EQ(form->C[4]->currentText(), QStringLiteral("NOTAS"));
  EXPECT_EQ(form->C[1]->count(), 0);
  EXPECT_GT(form->campo(0)->count(), 100);

  // A date-time column offers the range; a yes/no column the Sim/Não pair.
  form->campo(1)->setCurrentIndex(form->campo(1)->findText(QStringLiteral("DATA EMISSAO")));
  EXPECT_EQ(itens(form->Combo1[1]).last(), QStringLiteral("{} Esta Entre"));
  form->campo(1)->setCurrentIndex(form->campo(1)->findText(QStringLiteral("NATUREZA")));
  EXPECT_EQ(itens(form->Combo1[1]).size(), 6);
  form->campo(2)->setCurrentIndex(form->campo(2)->findText(QStringLiteral("CANCELADA")));
  form->C_LostFocus(5);
  EXPECT_TRUE(form->ops[4]->isVisibleTo(form) && !form->T[2]->isVisibleTo(form));
  form->campo(2)->setCurrentIndex(form->campo(2)->findText(QStringLiteral("NATUREZA")));
  form->C_LostFocus(5);
  EXPECT_TRUE(!form->ops[4]->isVisibleTo(form) && form->T[2]->isVisibleTo(form));
}

TEST_F(FormularioDoCatalogo, ConditionsTypedInTheBoxesReachTheFormulaLabelAtTheNextTick) {
  escolhe(QStringLiteral("CONTAS A RECEBER"));
  form->campo(0)->setCurrentIndex(form->campo(0)->findText(QStringLiteral("NOME CLIENTE")));
  form->Combo1[0]->setCurrentIndex(0);
  form->Combo1_LostFocus(0);
  h.type(QStringLiteral("T(0)"), QStringLiteral("acme "));
  EXPECT_EQ(form->T[0]->text(), QStringLiteral("ACME"));  // upper case, no trailing blank
  h.leave();
  h.clock().advance(50);
  EXPECT_EQ(form->l[0]->text(), QStringLiteral("{CONTAS A RECEBER.NOME CLIENTE} =  'ACME'"));
  EXPECT_EQ(form->l[3]->text(), QStringLiteral("NOME CLIENTE Igual á 'ACME'"));

  // The between operator shows the end box.
  form->campo(1)->setCurrentIndex(form->campo(1)->findText(QStringLiteral("DATA VENCIMENTO")));
  form->Combo1[1]->setCurrentIndex(6);
  EXPECT_TRUE(form->tx[1]->isVisibleTo(form));
  EXPECT_EQ(form->Label2[1]->text(), QStringLiteral("Inicio"));

  h.click(QStringLiteral("CM"));
  h.clock().advance(50);
  EXPECT_TRUE(form->l[0]->text().isEmpty());
  EXPECT_EQ(form->T[0]->text(), QStringLiteral("ACME"));  // the boxes keep their texts
}

TEST_F(FormularioDoCatalogo, TheRegisterKeepsValidTemplateNamesForUsersWithTheRightAndAuditsIt) {
  const auto registrados = [this](const QString& tabela) {
    return linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM RELATORIOS WHERE TABELA = ?"), {tabela});
  };
  form->Command1_Click();
  EXPECT_TRUE(form->vbActiveContainer1->isVisible());
  form->C[7]->setCurrentIndex(form->C[7]->findText(QStringLiteral("CONTAS A PAGAR")));
  EXPECT_EQ(form->DataGrid1->model()->rowCount(), 4);
  form->Text2->setText(QStringLiteral("Contas por Fornecedor"));
  form->Text3->setText(QStringLiteral("cc0009"));
  for (int vez = 0; vez < 2; ++vez) {  // the same row again adds none
    h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
    form->Command2_Click();
  }
  EXPECT_EQ(registrados(QStringLiteral("CONTAS PAGAR")), 5);
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM RELATORIOS WHERE [NOME DO RELATORIO] = 'CC0009'")), 1);
  EXPECT_EQ(auditorias(QStringLiteral("Cadastrou Relatório CC0009 em CONTAS PAGAR")), 2);

  // A name that is no template name, or a user without the right, saves nothing.
  form->Text3->setText(QStringLiteral("../../relatorio"));
  h.dialogs().expectMessage(QStringLiteral("Nome do Relatório Inválido! Use Somente Letras, Números, _ e -"));
  form->Command2_Click();
  form->Text3->setText(QString());
  h.dialogs().expectMessage(QStringLiteral("Nome do Relatório Inválido! Use Somente Letras, Números, _ e -"));
  form->Command2_Click();
  security::direitos().podegravar = false;
  form->Text3->setText(QStringLiteral("CC0010"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  form->Command2_Click();
  EXPECT_EQ(registrados(QStringLiteral("CONTAS PAGAR")), 5);

  // The new report takes its place by template name in the report box.
  escolhe(QStringLiteral("CONTAS A PAGAR"), 4);
  EXPECT_EQ(form->C[0]->currentText(), QStringLiteral("Contas por Fornecedor"));
  EXPECT_EQ(form->relatorioescolhido, QStringLiteral("CC0009"));

  // Deleting needs the delete right and a Yes.
  form->C[7]->setCurrentIndex(form->C[7]->findText(QStringLiteral("CONTAS A PAGAR")));
  form->DataGrid1->setCurrentIndex(form->DataGrid1->model()->index(4, 0));
  security::direitos().podeexcluir = false;
  form->DataGrid1_DblClick();
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Relatório??")).answer(ui::vbNo);
  form->DataGrid1_DblClick();
  EXPECT_EQ(registrados(QStringLiteral("CONTAS PAGAR")), 5);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Relatório??")).answer(ui::vbYes);
  form->DataGrid1_DblClick();
  EXPECT_EQ(registrados(QStringLiteral("CONTAS PAGAR")), 4);
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM RELATORIOS WHERE [NOME DO RELATORIO] = 'CC0009'")), 0);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Relatório CC0009 de CONTAS PAGAR")), 1);
}

TEST_F(FormularioDoCatalogo, EveryRegisteredReportHasATemplateThatReadsItsData) {
  db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT DISTINCT [NOME DO RELATORIO] FROM RELATORIOS"));
  ASSERT_GT(rs.count(), 30);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const QString nome = rs[0].text();
    const QString arquivo = report::findTemplate(nome, {QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
    ASSERT_FALSE(arquivo.isEmpty()) << nome.toStdString();
    report::setTemplateFolders({QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
    auto r = report::Report::open(arquivo);
    EXPECT_NO_THROW(r->render()) << nome.toStdString();
  }
}

TEST_F(FormularioDoCatalogo, ADataSetNamingNoTableIsReportedAndChangesNothing) {
  key(QStringLiteral("BNC3"))
      .execute(
          QStringLiteral("INSERT INTO [TABELA RELAT] ([NA TELA], TABELA, BANCO) VALUES ('A QUEBRADA', 'NAO EXISTE', 'mestre2')"));
  key(QStringLiteral("BNC3"))
      .execute(QStringLiteral("INSERT INTO RELATORIOS (TABELA, [DESCRICAO DO RELATORIO], [NOME DO RELATORIO]) VALUES ('NAO "
                              "EXISTE', 'Quebrado', 'XX0001')"));
  // The first data set by name is chosen at load: its column set cannot be opened.
  h.dialogs().expectMessage(QStringLiteral("Erro "), ui::ScriptedDialogs::Contains);
  form = new reports::relatorios;
  h.open(form);
  EXPECT_EQ(form->C[4]->currentText(), QStringLiteral("A QUEBRADA"));
  escolhe(QStringLiteral("CONTAS A RECEBER"));
  EXPECT_EQ(form->relatorioescolhido, QStringLiteral("CC0002"));
}

}  // namespace
