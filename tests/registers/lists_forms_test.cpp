// The client's price list and the equipment lists of clients and posts,
// each opened offscreen as the client register opens it.

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "cadastro_fixture.h"
#include "platform/db/error.h"
#include "platform/ui/form_builder.h"
#include "registers/lista.h"
#include "registers/lists_schema.h"
#include "registers/serv.h"

namespace {

class Listas : public testcadastro::Cadastro {
 protected:
  common::Shared& s = common::shared();

  void SetUp() override {
    Cadastro::SetUp();
    install([](db::Schema& sc) { registers::declareListsSchema(sc); });
  }

  void direitos(const char* formulario, bool gravar, bool alterar, bool excluir) {
    key(QStringLiteral("BANCSENHA"))
        .execute(
            QStringLiteral("INSERT INTO controlsenha (usuario, nomefrm, gravar, alterar, excluir) VALUES ('ANA', ?, ?, ?, ?)"),
            {QString::fromLatin1(formulario), gravar, alterar, excluir});
  }

  QStringList acoes(const QString& formulario) {
    QStringList l;
    db::RecordSet rs =
        key(QStringLiteral("logevento")).query(QStringLiteral("SELECT acao FROM eventos WHERE formulario = ?"), {formulario});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }

  static QStringList coluna(QTableView* grade, const QString& nome) {
    QAbstractItemModel* m = grade->model();
    int c = 0;
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString().compare(nome, Qt::CaseInsensitive) != 0) ++c;
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r) l << m->index(r, c).data().toString();
    return l;
  }

  // The change typed into a cell of the grid.
  static bool altera(QTableView* grade, int linha, const QString& nome, const QString& texto) {
    QAbstractItemModel* m = grade->model();
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString().compare(nome, Qt::CaseInsensitive) == 0)
        return m->setData(m->index(linha, c), texto, Qt::EditRole);
    ADD_FAILURE() << "no column " << nome.toStdString();
    return false;
  }

  static void linha(QTableView* grade, int r) { grade->setCurrentIndex(grade->model()->index(r, 0)); }
};

TEST_F(Listas, TablesKeepThePlacesTheirReadersAddressByPosition) {
  struct Caso {
    const char* chave;
    const char* tabela;
    QStringList colunas;  // from place 0
    int total;
  };
  const Caso casos[] = {
      {"BNC",
       "LISTA",
       {"CODIGO CLIENTE", "ITEM", "DESCRICAO", "PRECO", "inspecao", "recarga", "teste", "pintura", "decapagem", "troca"},
       10},
      {"BNC7",
       "PRODUTOS DOS CLIENTES",
       {"CODIGO DO CLIENTE", "SERVICO", "DATA VENCIMENTO", "VENCIMENTO RECARGA", "QUANTIDADE"},
       12},
      {"BNC5", "PRODUTOS DOS POSTOS", {"CODIGO DO CLIENTE", "CODIGO DO PRODUTO", "QUANTIDADE", "ESTOQUE ANTERIOR"}, 18},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    db::RecordSet rs = key(QString::fromLatin1(c.chave)).query(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(c.tabela)));
    ASSERT_EQ(rs.fieldCount(), c.total);
    for (int i = 0; i < c.colunas.size(); ++i) EXPECT_EQ(rs.fieldName(i).toLower(), c.colunas[i].toLower()) << i;
  }
  // One price line per client and item.
  auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM) VALUES ('00001', '10001')"));
  EXPECT_THROW(bnc.execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM) VALUES ('00001', '10001')")), db::DbError);
}

class ListaPrecos : public Listas {
 protected:
  void SetUp() override {
    Listas::SetUp();
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM, DESCRICAO, PRECO, inspecao) VALUES "
                                "('00001', '60001', 'EXTRA', 3.5, NULL), ('00001', '10001', 'RECARGA 4KG', NULL, 12.346), "
                                "('00002', '10001', 'RECARGA OUTRO', NULL, 9)"));
    s.codigoselecionado = QStringLiteral("00001");
  }
  registers::LISTA& abre() { return static_cast<registers::LISTA&>(h.open(QStringLiteral("LISTA"))); }
  QString descricao(const char* cliente, const char* item) {
    return key(QStringLiteral("BNC"))
        .scalar(QStringLiteral("SELECT DESCRICAO FROM LISTA WHERE [CODIGO CLIENTE] = ? AND ITEM = ?"),
                {QString::fromLatin1(cliente), QString::fromLatin1(item)})
        .toString();
  }
};

TEST_F(ListaPrecos, ShowsTheHandedClientsLinesAndChangesOnlyTheDescriptionInPlace) {
  direitos("LISTA", false, true, false);
  auto& f = abre();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista de Preços de Cliente"));
  EXPECT_EQ(f.cliente(), QStringLiteral("00001"));
  EXPECT_EQ(coluna(f.table1, QStringLiteral("ITEM")), (QStringList{"10001", "60001"}));
  EXPECT_EQ(coluna(f.table1, QStringLiteral("inspecao")), (QStringList{"12,35", ""}));

  EXPECT_TRUE(altera(f.table1, 0, QStringLiteral("DESCRICAO"), QStringLiteral("RECARGA D'AGUA")));
  EXPECT_EQ(descricao("00001", "10001"), QStringLiteral("RECARGA D'AGUA"));
  EXPECT_EQ(descricao("00002", "10001"), QStringLiteral("RECARGA OUTRO"));
  EXPECT_EQ(coluna(f.table1, QStringLiteral("DESCRICAO"))[0], QStringLiteral("RECARGA D'AGUA"));
  EXPECT_FALSE(altera(f.table1, 0, QStringLiteral("ITEM"), QStringLiteral("10009")));
  EXPECT_FALSE(altera(f.table1, 1, QStringLiteral("PRECO"), QStringLiteral("1")));

  // The right to alter is the form's own, loaded at its activation.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET alterar = FALSE WHERE nomefrm = 'LISTA'"));
  security::carregapermissoes(QStringLiteral("LISTA"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  EXPECT_FALSE(altera(f.table1, 1, QStringLiteral("DESCRICAO"), QStringLiteral("OUTRA")));
  EXPECT_EQ(descricao("00001", "60001"), QStringLiteral("EXTRA"));
}

TEST_F(ListaPrecos, DeletesALineAfterTwoYesesAndAuditsIt) {
  auto& f = abre();
  linha(f.table1, 1);
  f.table1_DblClick();  // no delete right: nothing is asked
  EXPECT_EQ(f.table1->model()->rowCount(), 2);

  direitos("LISTA", false, false, true);
  security::carregapermissoes(QStringLiteral("LISTA"));
  for (const int primeira : {ui::vbNo, ui::vbYes}) {
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(primeira);
    if (primeira == ui::vbYes) h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
    linha(f.table1, 1);
    f.table1_DblClick();
  }
  EXPECT_EQ(f.table1->model()->rowCount(), 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  linha(f.table1, 1);
  f.table1_DblClick();
  EXPECT_EQ(coluna(f.table1, QStringLiteral("ITEM")), QStringList{"10001"});
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM LISTA")), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  f.closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Lista de Preços de Cliente")), (QStringList{"Acessou ", "Excluiu : 00001, ", "Saiu  "}));
}

class Equipamentos : public Listas {
 protected:
  void SetUp() override {
    Listas::SetUp();
    key(QStringLiteral("BNC7"))
        .execute(QStringLiteral(
            "INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, [DATA VENCIMENTO], [VENCIMENTO RECARGA], "
            "QUANTIDADE) VALUES ('00001', '10001', '2026', '05', 3), ('00001', '10001', '2026', '05', 3), "
            "('00002', '10004', '2025', '01', 1)"));
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral(
            "INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, SERVICO) VALUES "
            "('00001', '01002', 7, NULL), ('00001', NULL, 2, '10003')"));
    s.codigorelacionado = QStringLiteral("00001");
  }
  // The list as the client register opens it: the register is the form in hand.
  registers::serv& abre(const char* opcao) {
    s.codigoselecionado.clear();  // the register shows no client
    Cadastro::abre();
    s.opcaoform = QString::fromLatin1(opcao);
    return static_cast<registers::serv&>(h.open(QStringLiteral("serv")));
  }
};

TEST_F(Equipamentos, ListsTheClientsOrThePostsRowsByTheOption) {
  struct Caso {
    const char* opcao;
    bool cliente;
    int linhas;
  };
  for (const Caso& c : {Caso{"1", true, 2}, Caso{"2", false, 2}, Caso{"", false, 2}}) {
    SCOPED_TRACE(c.opcao);
    auto& f = abre(c.opcao);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista de Itens"));
    EXPECT_EQ(f.t1->text(), QStringLiteral("00001"));
    EXPECT_EQ(f.listadecliente(), c.cliente);
    EXPECT_EQ(f.DBGrid2->model()->rowCount(), c.linhas);
    EXPECT_EQ(coluna(f.DBGrid2, QStringLiteral("CODIGO DO CLIENTE")), (QStringList{"00001", "00001"}));
    s.codigoselecionado.clear();
    f.closeForm();
    EXPECT_EQ(s.codigoselecionado, QStringLiteral("00001"));
  }
}

TEST_F(Equipamentos, ChangesYearMonthAndQuantityOfOneRowUnderTheOpenersRight) {
  auto& f = abre("1");
  EXPECT_TRUE(altera(f.DBGrid2, 1, QStringLiteral("QUANTIDADE"), QStringLiteral("2,5")));
  EXPECT_TRUE(altera(f.DBGrid2, 1, QStringLiteral("VENCIMENTO RECARGA"), QStringLiteral("07")));
  db::RecordSet rs =
      key(QStringLiteral("BNC7"))
          .query(QStringLiteral(
              "SELECT QUANTIDADE, [VENCIMENTO RECARGA] FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] = '00001' "
              "ORDER BY QUANTIDADE"));
  ASSERT_EQ(rs.count(), 2);  // the twin row keeps its values
  EXPECT_DOUBLE_EQ(rs[0].toDouble(), 2.5);
  EXPECT_EQ(rs[1].text(), QStringLiteral("07"));
  rs.moveNext();
  EXPECT_DOUBLE_EQ(rs[0].toDouble(), 3);
  EXPECT_EQ(rs[1].text(), QStringLiteral("05"));

  for (const char* quantidade : {"0", "", "abc"}) {
    h.dialogs().expectMessage(QStringLiteral("Digite e Quantidade!"));
    EXPECT_FALSE(altera(f.DBGrid2, 0, QStringLiteral("QUANTIDADE"), QString::fromLatin1(quantidade))) << quantidade;
  }
  EXPECT_FALSE(altera(f.DBGrid2, 0, QStringLiteral("SERVICO"), QStringLiteral("10004")));
  EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE SERVICO = '10004'")), 1);

  // The rights are those of the register that opened the list, whatever
  // form activates later.
  f.closeForm();
  key(QStringLiteral("BANCSENHA"))
      .execute(QStringLiteral("UPDATE controlsenha SET gravar = FALSE, excluir = FALSE WHERE nomefrm = 'cadastro'"));
  auto& g = abre("1");
  security::direitos().podegravar = security::direitos().podeexcluir = true;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  EXPECT_FALSE(altera(g.DBGrid2, 0, QStringLiteral("QUANTIDADE"), QStringLiteral("9")));
  linha(g.DBGrid2, 0);
  g.DBGrid2_DblClick();  // nothing asked, nothing deleted
  EXPECT_EQ(g.DBGrid2->model()->rowCount(), 2);
}

TEST_F(Equipamentos, DeletesARowAfterTwoYesesAndAuditsItsService) {
  auto& f = abre("1");
  h.dialogs().expectQuestion(QStringLiteral("Registro Será Excluido")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  linha(f.DBGrid2, 0);
  f.DBGrid2_DblClick();
  EXPECT_EQ(f.DBGrid2->model()->rowCount(), 2);
  h.dialogs().expectQuestion(QStringLiteral("Registro Será Excluido")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  linha(f.DBGrid2, 0);
  f.DBGrid2_DblClick();
  EXPECT_EQ(f.DBGrid2->model()->rowCount(), 1);  // one of the twins
  EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES]")), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f.closeForm();
  EXPECT_EQ(acoes(QStringLiteral("Lista de Itens")), (QStringList{"Acessou ", "Excluiu : 10001, "}));
}

}  // namespace
