// The traceability search: each key's rows and their order, the client
// panel, the parts grid and the not-found messages; the double click on a
// found unit.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/ui/widgets/data_grid.h"
#include "records_fixture.h"
#include "support/program_tables.h"
#include "workshop/rastreabilidade.h"

namespace {

class Rastreio : public testregistros::Registros {
 protected:
  workshop::manutencao* f = nullptr;

  void SetUp() override {
    Registros::SetUp();
    testsupport::installProgramTables({{"mestre1", "MOVIMENTOS VENDAS"}, {"mestre1", "notas"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
    const auto& bnc = key(QStringLiteral("BNC"));
    bnc.execute(
        QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, CGC) VALUES "
                       "('00007', 'ACME EXTINTORES', '11.111'), ('00009', 'BETA NAVAL', '22.222')"));
    bnc.execute(
        QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS]) VALUES ('10001', 'VALVULA PQS'), "
                       "('10002', NULL)"));
    bnc.execute(
        QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], LOTE) VALUES "
                       "('55', '10001', 'L-1'), ('56', '10001', 'L-2')"));
    bnc.execute(QStringLiteral("INSERT INTO notas ([NUMERO DA NOTA], [CODIGO DO CLIENTE]) VALUES ('55', '00009')"));
    bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO LANCAMENTO]) "
                               "VALUES ('10001', 'N2', ?), ('10001', 'N1', ?)"),
                {QDateTime(QDate(2024, 5, 2), QTime()), QDateTime(QDate(2024, 5, 1), QTime())});
    const auto& bnc4 = key(QStringLiteral("BNC4"));
    bnc4.execute(
        QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [SELO INICIAL], [SELO FINAL]) VALUES "
                       "('00009-0002', '200', '250'), ('00007-0001', '100', '150')"));
    bnc4.execute(QStringLiteral(
        "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], [NUMERO DO "
        "SELO], "
        "[NUMERO DO CLIENTE], TIPO) VALUES "
        "('00007-0001', '01', 'C2', 'P1', 'S1', '00007', 'PQS'), ('00009-0002', '01', 'C1', 'P1', 'S1', '00009', 'CO2'), "
        "('00009-0003', NULL, 'C3', 'P3', 'S3', '00009', 'AGUA')"));
    bnc4.execute(
        QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, CLIENTE) VALUES "
                       "('00007-0001', '01', 'C2', '00007'), ('00009-0002', '01', 'C1', '00009'), "
                       "('00009-0002', '01', 'C1', '00009')"));
    f = static_cast<workshop::manutencao*>(&h.open(QStringLiteral("manutencao")));
  }

  void busca(int chave, const QString& valor) {
    f->c->setCurrentIndex(chave);
    f->T->setText(valor);
    f->CommandXPFree1_Click();
  }
  // The texts of the results grid's column showing this field.
  QStringList achados(const QString& campo) {
    for (int i = 0; i < f->tb->model()->columnCount(); ++i)
      if (f->tb->fieldOf(i).compare(campo, Qt::CaseInsensitive) == 0) return coluna(f->tb, i);
    return {QStringLiteral("no column ") + campo};
  }
};

TEST_F(Rastreio, OpensEmptyWithTheSixKeys) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Rastrear Equipamentos"));
  EXPECT_EQ(f->c->count(), 6);
  EXPECT_EQ(f->c->currentIndex(), 0);
  EXPECT_EQ(f->T->maxLength(), 15);
  EXPECT_FALSE(f->frmss->isVisibleTo(f));
  EXPECT_TRUE(f->Option1->isChecked());
  EXPECT_EQ(f->tb->model()->rowCount(), 0);
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
  EXPECT_TRUE(f->tb->isReadOnly());
  EXPECT_EQ(acoes(QStringLiteral("Separar")), QStringList{QStringLiteral("Acessou ")});
}

// One search after another on the same form: each key's rows (by the
// field named), the client panel and the parts grid, which a search that
// finds nothing leaves as they were, and what is said.
TEST_F(Rastreio, EachKeyFindsItsRowsClientAndParts) {
  struct Caso {
    int chave;
    const char* valor;
    const char* campo;
    QStringList linhas;
    const char* cliente;
    int pecas;
    QStringList mensagens;
  };
  const QList<Caso> casos = {
      // Ordered by cylinder: C1 before C2; the first row gives the client and parts.
      {0, "S1", "Cilindro", {"C1", "C2"}, "00009", 2, {}},
      {3, "C2", "Selo", {"S1"}, "00007", 1, {}},
      {5, "P1", "Cilindro", {"C1", "C2"}, "00009", 2, {}},
      // A unit without its equipment code: its client is read, the parts stay.
      {5, "P3", "Cilindro", {"C3"}, "00009", 2, {}},
      // First seals at or above the value, ordered by first seal.
      {1, "", "NUMERO RETIRADA", {"00007-0001", "00009-0002"}, "00007", 2, {}},
      {1, "150", "NUMERO RETIRADA", {"00009-0002"}, "00009", 2, {}},
      // Above every first seal: the orders whose last seal is at or above it.
      {1, "100", "NUMERO RETIRADA", {"00007-0001", "00009-0002"}, "00007", 2, {}},
      {1, "240", "NUMERO RETIRADA", {"00009-0002"}, "00009", 2, {}},
      // Above every last seal: nothing found and nothing said.
      {1, "999", "NUMERO RETIRADA", {}, "00009", 2, {}},
      {2, "L-1", "NUMERO NOTA", {"55"}, "00009", 2, {}},
      {2, "L-9", "NUMERO NOTA", {}, "00009", 2, {"Não Encontrei Este Lote em Notas!"}},
      // A product empties the client panel; its movements by day.
      {4, "10001", "NUMERO DA NOTA", {"N1", "N2"}, "", 2, {}},
      // Not registered: the grid goes on showing the previous rows.
      {4, "99999", "NUMERO DA NOTA", {"N1", "N2"}, "", 2, {"Produto Não Cadastrado!"}},
      {4, "10002", "NUMERO DA NOTA", {}, "", 2, {"Não Encontrei Movimento de Estoque Deste Produto!"}},
      {3, "C2", "Selo", {"S1"}, "00007", 1, {}},
      {0, "S9", "Cilindro", {}, "00007", 1, {"Não Encontrei Este Sêlo!"}},
      {3, "C9", "Cilindro", {}, "00007", 1, {"Não Encontrei Este Cilindro!"}},
      {5, "P9", "Cilindro", {}, "00007", 1, {"Não Encontrei Este Patrimonio em O.S!"}},
      // The value is bound as typed: a quote is one more character.
      {0, "S1' OR '1'='1", "Cilindro", {}, "00007", 1, {"Não Encontrei Este Sêlo!"}},
  };
  h.dialogs().setStrict(false);  // each case checks its own messages
  for (const Caso& k : casos) {
    SCOPED_TRACE(QStringLiteral("key %1 value %2").arg(k.chave).arg(QString::fromUtf8(k.valor)).toStdString());
    const qsizetype antes = h.dialogs().messages().size();
    busca(k.chave, QString::fromUtf8(k.valor));
    if (k.linhas.isEmpty()) {
      EXPECT_EQ(f->tb->model()->rowCount(), 0);
    } else {
      EXPECT_EQ(achados(QString::fromUtf8(k.campo)), k.linhas);
    }
    EXPECT_EQ(f->Label18->text(), QString::fromUtf8(k.cliente));
    EXPECT_EQ(f->DBGrid1->model()->rowCount(), k.pecas);
    EXPECT_EQ(h.dialogs().messages().mid(antes), k.mensagens);
  }
  EXPECT_EQ(f->label17->text(), QStringLiteral("Sem Descrição"));
}

TEST_F(Rastreio, OrderOptionsAndTheOrganisationFrame) {
  f->c->setCurrentIndex(2);
  f->c_LostFocus();
  EXPECT_FALSE(f->frmss->isVisibleTo(f));
  f->c->setCurrentIndex(3);
  f->c_LostFocus();
  EXPECT_TRUE(f->frmss->isVisibleTo(f));
  f->c->setCurrentIndex(2);
  f->c_LostFocus();
  EXPECT_TRUE(f->frmss->isVisibleTo(f));  // once shown, it stays
  f->Option2->setChecked(true);
  busca(0, QStringLiteral("S1"));
  EXPECT_EQ(achados(QStringLiteral("ORDEM RETIRADA")), (QStringList{"00007-0001", "00009-0002"}));
  EXPECT_EQ(f->Label18->text(), QStringLiteral("00007"));
  EXPECT_EQ(f->Label7->text(), QStringLiteral("ACME EXTINTORES"));
  EXPECT_EQ(f->Label11->text(), QStringLiteral("11.111"));
}

// The double click fills the unit's boxes and opens its order where the
// user answers Yes; two No answers leave the form open.
TEST_F(Rastreio, DoubleClickOpensTheOrderByName) {
  for (const char* nome : {"identifica", "ordemretira"})
    ui::forms().registerForm(QString::fromLatin1(nome), [nome] {
      auto form = std::make_unique<ui::FormBase>(QString::fromLatin1(nome));
      (new QLineEdit(form.get()))->setObjectName(QStringLiteral("t(0)"));
      return form;
    });
  busca(0, QStringLiteral("S1"));
  linha(f->tb, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver a O.S??")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver a O.R??")).answer(ui::vbNo);
  f->tb_DblClick();
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("C2"));
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("PQS"));
  EXPECT_EQ(f->Text1[3]->text(), QStringLiteral("P1"));
  EXPECT_EQ(f->Text1[6]->text(), QStringLiteral("S1"));
  EXPECT_FALSE(ui::forms().loaded(QStringLiteral("ordemretira")));

  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver a O.S??")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver a O.R??")).answer(ui::vbYes);
  f->tb_DblClick();
  ui::FormBase* o = ui::forms().loaded(QStringLiteral("ordemretira"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->findChild<QLineEdit*>(QStringLiteral("t(0)"))->text(), QStringLiteral("00007-0001"));
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("00007-0001"));
  EXPECT_FALSE(ui::forms().loaded(QStringLiteral("manutencao")));
}

// Rows that are not units of equipment open nothing.
TEST_F(Rastreio, DoubleClickOnOtherRowsDoesNothing) {
  busca(1, QString());
  linha(f->tb, 0);
  f->tb_DblClick();  // strict dialogs: no question may be asked
  EXPECT_EQ(f->Text1[0]->text(), QString());
}

}  // namespace

namespace {

// A search the database cannot answer says its step's error, and never
// passes for a search that found nothing.
TEST_F(Rastreio, ADatabaseFailureIsSaidAndNeverTakenForNothingFound) {
  h.dialogs().setStrict(false);
  database().executeNative(QStringLiteral(R"(DROP TABLE "mestre1"."materiais")"));
  database().executeNative(QStringLiteral(R"(DROP TABLE "mestre3"."nova hidro")"));
  const struct {
    int chave;
    const char* valor;
    const char* linha;
  } casos[] = {{4, "10001", " na linha 80 - "}, {3, "C2", " na linha 100 - "}};
  for (const auto& k : casos) {
    const qsizetype antes = h.dialogs().messages().size(), erros = h.dialogs().questions().size();
    busca(k.chave, QString::fromUtf8(k.valor));
    EXPECT_EQ(h.dialogs().messages().mid(antes), QStringList()) << k.valor;  // no "not found"
    const QStringList ditas = h.dialogs().questions().mid(erros);
    ASSERT_EQ(ditas.size(), 1) << k.valor << ": " << ditas.join(u'|').toStdString();
    EXPECT_TRUE(ditas[0].startsWith(QStringLiteral("Erro ")) && ditas[0].contains(QString::fromUtf8(k.linha)))
        << ditas[0].toStdString();
  }
}

}  // namespace
