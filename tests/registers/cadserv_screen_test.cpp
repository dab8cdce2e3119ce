// The services register's screen: what it shows when it opens, picking and
// deleting a listed service, prices changed in the list, and the copies of
// the list it makes when it closes.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "registers/cadserv/cadserv.h"
#include "registers/service_kinds_record.h"
#include "registers/service_record.h"
#include "services_fixture.h"
#include "support/business_rows.h"

namespace {

// Follows the form from opening to closing over a list of three services. The set-up seeds them
// and grants the rights, but the form is opened by abre, so a test can first alter the tables or
// the rights that the opening depends on. The double-click tests script their answers beforehand,
// because the handler runs through its questions within the call; the results are then read from
// the database, the audit entries and the boxes.
class Tela : public testservicos::Servicos {
 protected:
  registers::cadserv* f = nullptr;

  void SetUp() override {
    Servicos::SetUp();
    registers::garantetipos(key(QStringLiteral("BNC")));
    testsupport::umservico(QStringLiteral("10002"), QStringLiteral("RECARGA CO2 6KG"), [](registers::FichaServico& s) {
      s.tipo = QStringLiteral("CO2");
      s.valor[1] = QStringLiteral("40");
      s.descricaoingles = QStringLiteral("CO2 RECHARGE");
      s.marcar = true;
    });
    // These two go in after 10002, so the codes are not inserted in order and a list sorted by
    // code proves its own sorting. XYZ is a kind found in no other service seeded here.
    const struct {
      const char *codigo, *nome, *tipo, *valor2;
    } outros[] = {{"10001", "RECARGA PQS 4KG", "PQS", "30"}, {"10003", "TESTE HIDROSTATICO", "XYZ", "15"}};
    for (const auto& o : outros)
      testsupport::umservico(QString::fromLatin1(o.codigo), QString::fromLatin1(o.nome), [&o](registers::FichaServico& s) {
        s.tipo = QString::fromLatin1(o.tipo);
        s.valor[1] = QString::fromLatin1(o.valor2);
      });
    direitos("cadserv", true, true);
  }

  registers::cadserv& abre() {
    f = static_cast<registers::cadserv*>(&h.open(QStringLiteral("cadserv")));
    return *f;
  }
  QStringList itens(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  // The key chooses the database, so the same count serves the main table and the two copies made
  // at closing.
  int servicos(const char* chave = "BNC") { return conta(chave, QStringLiteral("SELECT COUNT(*) FROM SERVICOS")); }
};

TEST_F(Tela, OpensWithTheKindsTheUnitsAndTheKindNamesOverThePrices) {
  // A kind without a name must give an empty label, hence the blank in fifth place among the names
  // expected below.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [TIPOS DE SERVICOS] SET [SERVICO 5] = NULL"));
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Serviços"));
  EXPECT_EQ(acoes(QStringLiteral("PN")), (QStringList{"Acessou "}));
  // XYZ is offered because of service 10003, and FM200 stands last although none of the three
  // services has it.
  EXPECT_EQ(itens(f->C), (QStringList{"CO2", "PQS", "XYZ", "FM200"}));
  EXPECT_EQ(f->C->currentText(), QStringLiteral("CO2"));
  EXPECT_EQ(itens(f->c1), (QStringList{"KG", "LT", "M", "M²", "M³", "UN"}));
  EXPECT_EQ(f->c1->currentText(), QStringLiteral("KG"));
  const QStringList nomes{"Inspeção", "RECARGA", "Teste", "Pintura", "", "Troca"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(f->Label1[k]->text(), nomes[k]) << k;
  EXPECT_EQ(coluna(f->table1, QStringLiteral("Código")), (QStringList{"10001", "10002", "10003"}));
  EXPECT_EQ(coluna(f->table1, QStringLiteral("Não Insp")), (QStringList{"Não", "Sim", "Não"}));
  EXPECT_EQ(coluna(f->table1, QStringLiteral("Recarga")), (QStringList{"30,00", "40,00", "15,00"}));
  // No empty pop-up panel stands over the list.
  EXPECT_TRUE(f->table1->isVisible());
  EXPECT_FALSE(f->PN->isVisible());
}

TEST_F(Tela, AnEmptyKindTableIsToldAtActivationAndAnEmptyListStillOffersFM200) {
  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [TIPOS DE SERVICOS]"));
  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM SERVICOS"));
  // Scripted before the form is opened, since opening it already activates it and shows the
  // message.
  h.dialogs().expectMessage(QStringLiteral("A Tabela de Abreviaturas de Serviços Esta Vazia Por Favor Preencha-a e Volte Aqui!"
                                           "\rOnde fica: menu Arquivos > Cadastros > Abreviaturas e Servicos"));
  abre();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Told once a load: a later activation shows nothing more.
  f->Form_Activate();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(f->C), (QStringList{"FM200"}));
  EXPECT_EQ(f->C->currentText(), QStringLiteral("FM200"));
}

// A service sold while its deletion is being confirmed: the deletion looks
// again and asks about the sale it did not know of; No keeps the service.
TEST_F(Tela, AServiceSoldWhileItsDeletionIsConfirmedIsAskedAboutItsSale) {
  abre();
  // Rows count from zero in code order, so row 2 is 10003.
  linha(f->table1, 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  // The sale is inserted while this question is on screen, after the first look for sales found
  // none. A deletion relying on that first look would go ahead without mentioning the sale.
  h.dialogs()
      .expectQuestion(QStringLiteral("Confirme?"))
      .whenShown([&] {
        key(QStringLiteral("BNC"))
            .execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([CODIGO DO PRODUTO]) VALUES ('10003')"));
      })
      .answer(ui::vbYes);
  // For a sale known from the start this question comes second, before "Confirme?". The late sale
  // brings it up in third place, after the confirmation.
  h.dialogs()
      .expectQuestion(QStringLiteral("Este Serviço Já Possui Movimento de Venda!! Deseja excluir mesmo assim?"))
      .answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM SERVICOS WHERE CODIGO = '10003'")), 1);
  // An abandoned deletion leaves no audit entry.
  EXPECT_TRUE(acoes(QStringLiteral("Cadastro de Serviços")).isEmpty());

  // Yes to it deletes the service as the three questions do.
  linha(f->table1, 2);
  for (const char* p :
       {"Deseja Excluir?", "Este Serviço Já Possui Movimento de Venda!! Deseja excluir mesmo assim?", "Confirme?"})
    h.dialogs().expectQuestion(QString::fromUtf8(p)).answer(ui::vbYes);
  f->table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM SERVICOS WHERE CODIGO = '10003'")), 0);
}

TEST_F(Tela, APickFillsTheFieldsAndADeletionAsksTwiceOrThriceWhenTheServiceWasSold) {
  // Only 10002 has a sale, so it takes three questions to delete where 10003 takes two.
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([CODIGO DO PRODUTO]) VALUES ('10002')"));
  abre();
  // The kind the list lacks is shown all the same; No keeps the service.
  linha(f->table1, 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10003"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("TESTE HIDROSTATICO"));
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("15,00"));
  EXPECT_EQ(f->C->currentText(), QStringLiteral("XYZ"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  struct Caso {
    int linha;
    QStringList perguntas;
  };
  // Both cases use row 1. Once 10002 is deleted the list closes up, and 10003 moves from row 2
  // into its place.
  for (const Caso& c :
       {Caso{1, {"Deseja Excluir?", "Este Serviço Já Possui Movimento de Venda!! Deseja excluir mesmo assim?", "Confirme?"}},
        Caso{1, {"Deseja Excluir?", "Confirme?"}}}) {
    linha(f->table1, c.linha);
    // Read before the double-click, because afterwards the row is gone and the index would point
    // to another service or to none.
    const QString codigo = f->table1->model()->index(c.linha, 0).data().toString();
    for (const QString& p : c.perguntas) h.dialogs().expectQuestion(p).answer(ui::vbYes);
    f->table1_DblClick();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << codigo.toStdString();
    EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM SERVICOS WHERE CODIGO = ?"), {codigo}), 0);
    EXPECT_EQ(f->t[0]->text(), codigo);  // the fields keep the deleted service
  }
  // The No given to 10003 at the start is not among the entries; just the two completed deletions
  // are, in the order they were made.
  EXPECT_EQ(acoes(QStringLiteral("Cadastro de Serviços")), (QStringList{"Excluiu : 10002, ", "Excluiu : 10003, "}));

  // With no current row, nothing is picked nor offered.
  f->t[0]->clear();
  f->table1->setRow(-1);
  f->table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QString());
  // Without the delete right the pick only fills the fields.
  direitos("cadserv", true, false);
  // The double-click fills the boxes before it considers deleting, so a user without that right
  // can still pick a service.
  linha(f->table1, 0);
  f->table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10001"));
  // Of the three services just 10001 is left, which makes row 0 the one to use from this point on.
  EXPECT_EQ(servicos(), 1);

  // A deletion the database refuses is told and audits nothing.
  direitos("cadserv", true, true);
  // The statement list narrows the refusal to deletions. Both confirmations still come first, and
  // the error appears when the delete is carried out.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("SERVICOS"), {QStringLiteral("DELETE")});
  linha(f->table1, 0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QString(), ui::ScriptedDialogs::Contains);
  f->table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(servicos(), 1);
  EXPECT_EQ(acoes(QStringLiteral("Cadastro de Serviços")), (QStringList{"Excluiu : 10002, ", "Excluiu : 10003, "}));
}

TEST_F(Tela, TheListChangesPricesInPlaceButNotTheCodeOrTheDescription) {
  abre();
  auto* m = f->table1->model();
  // Finds a cell by its heading, so the test does not depend on the order of the columns. The
  // heading is not the field name: "Recarga" is stored in VALOR 2.
  const auto celula = [&](int r, const QString& titulo) {
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString() == titulo) return m->index(r, c);
    return QModelIndex();
  };
  // The comma is the decimal sign, so "35,5" must arrive as 35.5. The value is read back with a
  // separate query to prove that the edit reached the table without a save.
  EXPECT_TRUE(m->setData(celula(0, QStringLiteral("Recarga")), QStringLiteral("35,5"), Qt::EditRole));
  EXPECT_DOUBLE_EQ(db::toDouble(valor("BNC", QStringLiteral("SELECT [VALOR 2] FROM SERVICOS WHERE CODIGO = '10001'"))), 35.5);
  EXPECT_TRUE(m->setData(celula(0, QStringLiteral("Não Insp")), QStringLiteral("Sim"), Qt::EditRole));
  EXPECT_TRUE(db::toFlag(valor("BNC", QStringLiteral("SELECT MARCAR FROM SERVICOS WHERE CODIGO = '10001'"))));
  // A flag typed back as the list shows it.
  EXPECT_TRUE(m->setData(celula(0, QStringLiteral("Não Insp")), QStringLiteral("Não"), Qt::EditRole));
  EXPECT_FALSE(db::toFlag(valor("BNC", QStringLiteral("SELECT MARCAR FROM SERVICOS WHERE CODIGO = '10001'"))));
  EXPECT_FALSE(m->setData(celula(0, QStringLiteral("Descrição")), QStringLiteral("OUTRA"), Qt::EditRole));
  EXPECT_FALSE(m->setData(celula(0, QStringLiteral("Código")), QStringLiteral("10009"), Qt::EditRole));
  // The price columns can be edited, so this refusal is due to the text, which is no number.
  EXPECT_FALSE(m->setData(celula(0, QStringLiteral("Teste")), QStringLiteral("abc"), Qt::EditRole));
  EXPECT_EQ(valor("BNC", QStringLiteral("SELECT DISCRIMINACAO FROM SERVICOS WHERE CODIGO = '10001'")).toString(),
            QStringLiteral("RECARGA PQS 4KG"));

  // Without the save right the list is read-only, and the cost update refused.
  h.form().close();
  // The form is closed before the right is withdrawn and opened again afterwards, so the read-only
  // state is that of a list opened without the right.
  direitos("cadserv", false, true);
  abre();
  EXPECT_TRUE(f->table1->isReadOnly());
  h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  f->atuar_Click();
}

TEST_F(Tela, ClosingCopiesTheFirst23ColumnsOfEveryServiceIntoMestre3AndOrcamentos) {
  // A row the copy replaces, in mestre3's copy of the list.
  key(QStringLiteral("BNC4")).execute(QStringLiteral("INSERT INTO SERVICOS (CODIGO) VALUES ('99999')"));
  direitos("cadserv", false, false, false);  // whatever the rights
  abre().closeForm();
  for (const char* chave : {"BNC4", "BNC7"}) {
    SCOPED_TRACE(chave);
    db::RecordSet rs = key(QString::fromLatin1(chave)).query(QStringLiteral("SELECT * FROM SERVICOS ORDER BY CODIGO"));
    // SELECT * takes in whatever the copy holds, so the field count shows where copying stops.
    // Index 22 is the twenty-third and last column, "periodo do teste".
    EXPECT_EQ(rs.fieldCount(), 23);
    EXPECT_EQ(rs.fieldName(22).toLower(), QStringLiteral("periodo do teste"));
    // Three rows mean that the copy replaces and does not merge: with 99999 kept, the first
    // database would hold four. The check is an ASSERT because the lines after it read the last
    // row.
    ASSERT_EQ(rs.count(), 3);
    rs.moveLast();
    EXPECT_EQ(rs["CODIGO"].text(), QStringLiteral("10003"));
    EXPECT_DOUBLE_EQ(rs["VALOR 2"].toDouble(), 15);
  }
  // The closing is audited under the form's title, while the opening is recorded under "PN".
  EXPECT_EQ(acoes(QStringLiteral("Cadastro de Serviços")), (QStringList{"Saiu "}));

  // A copy the database refuses is told, and both copies keep their rows.
  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM SERVICOS WHERE CODIGO = '10003'"));
  // One service fewer in the main list makes the counts telling: a copy that went through would
  // hold 2 rows, one emptied and not refilled 0.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("SERVICOS"));
  h.dialogs().expectQuestion(QStringLiteral("Erro "), ui::ScriptedDialogs::Contains);
  abre().closeForm();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // This database accepts writes and still keeps its old three rows, so the two copies stand or
  // fall together: an error in one undoes or prevents the other.
  EXPECT_EQ(servicos("BNC4"), 3);
  EXPECT_EQ(servicos("BNC7"), 3);
}

}  // namespace
