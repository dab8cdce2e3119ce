// The traceability search: each key's rows and their order, the client
// panel, the parts grid and the not-found messages; the double click on a
// found unit.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <tuple>

#include "common/dialog_forms.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/ui/widgets/data_grid.h"
#include "records_fixture.h"
#include "registers/client_record.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/two_stations.h"
#include "workshop/manutencao.h"
#include "workshop/named_order.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/order_record.h"
#include "workshop/seal_record.h"

namespace {

class Rastreio : public testregistros::Registros {
 protected:
  workshop::manutencao* f = nullptr;

  void SetUp() override {
    Registros::SetUp();
    testsupport::installProgramTables({{"mestre1", "MOVIMENTOS VENDAS"}, {"mestre1", "notas"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
    const auto& bnc = key(QStringLiteral("BNC"));
    for (const auto& [codigo, nome, cnpj] :
         {std::tuple{"00007", "ACME EXTINTORES", "11.111"}, std::tuple{"00009", "BETA NAVAL", "22.222"}})
      testsupport::umcliente(QString::fromLatin1(codigo), QString::fromLatin1(nome),
                             [c = QString::fromLatin1(cnpj)](registers::FichaCliente& f) { f.cnpj = c; });
    testsupport::umproduto(QStringLiteral("10001"), QStringLiteral("VALVULA PQS"));
    testsupport::umproduto(QStringLiteral("10002"), {});
    bnc.execute(
        QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], LOTE) VALUES "
                       "('55', '10001', 'L-1'), ('56', '10001', 'L-2')"));
    bnc.execute(QStringLiteral("INSERT INTO notas ([NUMERO DA NOTA], [CODIGO DO CLIENTE]) VALUES ('55', '00009')"));
    bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO LANCAMENTO]) "
                               "VALUES ('10001', 'N2', ?), ('10001', 'N1', ?)"),
                {QDateTime(QDate(2024, 5, 2), QTime()), QDateTime(QDate(2024, 5, 1), QTime())});
    const auto& bnc4 = key(QStringLiteral("BNC4"));
    for (const auto& [numero, inicial, final] : {std::tuple{"00009-0002", "200", "250"}, std::tuple{"00007-0001", "100", "150"}})
      testsupport::umaordem(QString::fromLatin1(numero), {},
                            [i = QString::fromLatin1(inicial), f = QString::fromLatin1(final)](workshop::CabecalhoOrdem& c) {
                              c.seloinicial = i;
                              c.selofinal = f;
                            });
    // The third unit's order, bare: no seals of its own.
    testworkshop::ordemnomeada(bnc4, QStringLiteral("00009-0003"));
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

// A lot sold on a note whose number another kind and another company use
// too: the client is its own note's, by number, kind and company; a line
// stored without a company goes with the first company's note.
TEST_F(Rastreio, TheLotsClientIsItsOwnNotesOfItsKindAndCompany) {
  testsupport::installProgramTables({{"mestre1", "EMPRESA"}});
  const auto& bnc = key(QStringLiteral("BNC"));
  for (const char* cgc : {"11.111.111/0001-11", "22.222.222/0001-22"})
    bnc.execute(QStringLiteral("INSERT INTO EMPRESA (CGC) VALUES (?)"), {QString::fromLatin1(cgc)});
  bnc.execute(
      QStringLiteral("INSERT INTO notas ([NUMERO DA NOTA], [CODIGO DO CLIENTE], status, cnpj) VALUES "
                     "('57', '00007', FALSE, NULL), ('57', '00007', TRUE, '11.111.111/0001-11'), "
                     "('57', '00009', TRUE, '22.222.222/0001-22'), ('58', '00009', TRUE, '22.222.222/0001-22'), "
                     "('58', '00007', TRUE, '11.111.111/0001-11')"));
  // The lines of those notes.
  bnc.execute(
      QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], LOTE, status, cnpj) VALUES "
                     "('57', '10001', 'L-3', TRUE, '22.222.222/0001-22'), ('58', '10001', 'L-4', TRUE, NULL)"));
  for (const auto& [lote, cliente] : {std::pair{"L-3", "00009"}, std::pair{"L-4", "00007"}}) {
    busca(2, QString::fromLatin1(lote));
    EXPECT_EQ(f->Label18->text(), QString::fromLatin1(cliente)) << lote;
  }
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

// The order form open on another order takes the unit's order number from
// "Deseja Ver a O.R" without its load: the header's save then asks before
// writing the boxes it shows over that order, and "Não" leaves it as stored.
TEST_F(Rastreio, TheOrderNumberHandedToTheOpenOrderFormIsNotSavedOverUnasked) {
  testsupport::concede(QStringLiteral("ordemretira"));
  testsupport::installProgramTables({{"mestre3", "ITENS"}});
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  const auto dela = [&] {
    const db::RecordSet r = bnc4.query(
        QStringLiteral("SELECT [SELO INICIAL], [SELO FINAL], OBSERVACAO FROM ORDEM WHERE [NUMERO RETIRADA] = '00007-0001'"));
    return db::toText(r.valueAt(0, 0)) + u'|' + db::toText(r.valueAt(0, 1)) + u'|' + db::toText(r.valueAt(0, 2));
  };
  // Another order of the same client, open on the order form.
  testsupport::umaordem(QStringLiteral("00007-0009"), QStringLiteral("00007"), [](workshop::CabecalhoOrdem& c) {
    c.seloinicial = QStringLiteral("900");
    c.selofinal = QStringLiteral("950");
  });
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET [CODIGO CLIENTE] = '00007' WHERE [NUMERO RETIRADA] = '00007-0001'"));
  ui::forms().show(QStringLiteral("ordemretira"));
  auto* o = static_cast<workshop::ordemretira*>(ui::forms().loaded(QStringLiteral("ordemretira")));
  ASSERT_NE(o, nullptr);
  o->t[0]->setText(QStringLiteral("00007-0009"));
  o->t_LostFocus(0);
  ASSERT_EQ(o->t[9]->text(), QStringLiteral("900"));
  o->t[8]->setText(QStringLiteral("OBS DA OUTRA"));

  f = static_cast<workshop::manutencao*>(&h.open(QStringLiteral("manutencao")));
  busca(0, QStringLiteral("S1"));
  linha(f->tb, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver a O.S??")).answer(ui::vbNo);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Ver a O.R??")).answer(ui::vbYes);
  f->tb_DblClick();
  ASSERT_EQ(o->t[0]->text(), QStringLiteral("00007-0001"));
  security::carregapermissoes(QStringLiteral("ordemretira"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  o->salvarc_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(dela(), QStringLiteral("100|150|"));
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

namespace {

// Records the wait window's text each time it is shown.
class FiltroEspera : public QObject {
 public:
  explicit FiltroEspera(QStringList& vistas) : vistas_(vistas) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->objectName() == QLatin1String("Encerra"))
      if (auto* texto = o->findChild<QLabel*>(QStringLiteral("Label1"))) vistas_ << texto->text();
    return false;
  }

 private:
  QStringList& vistas_;
};

// The results grid changed in place: each key's rows write to their own
// table, the unit lists' aliased fields to the columns they stand for.
class RastreioEditado : public Rastreio {
 protected:
  // The cell of row r under this field typed into, as the grid's editor ends.
  bool edita(int r, const QString& campo, const QString& texto) {
    QAbstractItemModel* m = f->tb->model();
    for (int i = 0; i < m->columnCount(); ++i)
      if (f->tb->fieldOf(i).compare(campo, Qt::CaseInsensitive) == 0) {
        const QModelIndex ix = m->index(r, i);
        return m->flags(ix).testFlag(Qt::ItemIsEditable) && m->setData(ix, texto, Qt::EditRole);
      }
    return false;
  }
  QString guardado(const char* conexao, const QString& sql) {
    const QVariant v = key(QString::fromLatin1(conexao)).scalar(sql);
    return v.isNull() ? QStringLiteral("null") : db::toText(v);
  }
  void podealterar(bool pode) {
    testsupport::concede(QStringLiteral("manutencao"), testsupport::Concessao().alterar(pode));
    security::carregapermissoes(QStringLiteral("manutencao"));
  }
};

TEST_F(RastreioEditado, EachKeyWritesItsOwnTableAndIsAudited) {
  podealterar(true);
  struct Caso {
    int chave;
    const char* valor;
    const char* campo;
    const char* texto;
    const char* conexao;
    const char* leitura;  // the column written, read back
    const char* esperado;
  };
  const Caso casos[] = {
      // Aliased fields of the unit lists: C1 is the first row by cylinder.
      {0, "S1", "Cilindro", "C1-NOVO", "BNC4",
       "SELECT [NUMERO NO CLIENTE] FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = '00009-0002'", "C1-NOVO"},
      {0, "S1", "Fabricacao", "03/2020", "BNC4",
       "SELECT [MES/ANO FABRICACAO] FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = '00009-0002'", "03/2020"},
      {3, "C2", "Selo", "S7", "BNC4", "SELECT [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = 'C2'", "S7"},
      {5, "P3", "Patrimonio", "P30", "BNC4", "SELECT [NUMERO FABRICANTE] FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = 'C3'",
       "P30"},
      {3, "C2", "CAPACIDADE NORMAL", "4,5", "BNC4",
       "SELECT [CAPACIDADE NORMAL] FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = 'C2'", "4.5"},
      {1, "150", "SELO FINAL", "260", "BNC4", "SELECT [SELO FINAL] FROM ORDEM WHERE [NUMERO RETIRADA] = '00009-0002'", "260"},
      {2, "L-1", "QUANTIDADE", "3", "BNC", "SELECT QUANTIDADE FROM [MOVIMENTOS VENDAS] WHERE LOTE = 'L-1'", "3"},
      {4, "10001", "NOME DESTINO", "OFICINA", "BNC",
       "SELECT [NOME DESTINO] FROM [MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] = 'N1'", "OFICINA"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.campo);
    busca(k.chave, QString::fromUtf8(k.valor));
    EXPECT_TRUE(edita(0, QString::fromUtf8(k.campo), QString::fromUtf8(k.texto)));
    EXPECT_EQ(guardado(k.conexao, QString::fromUtf8(k.leitura)), QString::fromUtf8(k.esperado));
  }
  // A unit's other rows keep their values: the write went by the row's key.
  EXPECT_EQ(
      guardado("BNC4", QStringLiteral("SELECT [NUMERO NO CLIENTE] FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = '00007-0001'")),
      QStringLiteral("C2"));
  const QStringList auditadas = acoes(QStringLiteral("Rastrear Equipamentos"));
  EXPECT_EQ(auditadas.size(), 8);
  EXPECT_TRUE(auditadas.contains(QStringLiteral("Alterou : 00009-0002, NUMERO NO CLIENTE em NOVA HIDRO")))
      << auditadas.join(u'|').toStdString();
  EXPECT_TRUE(auditadas.contains(QStringLiteral("Alterou : 10001, NOME DESTINO em MOVIMENTO ESTOQUE")));
}

TEST_F(RastreioEditado, KeysNeverChangeAndBadValuesAreRefused) {
  podealterar(true);
  h.dialogs().setStrict(false);
  const struct {
    int chave;
    const char* valor;
    const char* campo;
  } chaves[] = {{0, "S1", "ORDEM RETIRADA"},
                {3, "C2", "INDICE"},
                {1, "150", "NUMERO RETIRADA"},
                {2, "L-1", "NUMERO NOTA"},
                {4, "10001", "id"}};
  for (const auto& k : chaves) {
    busca(k.chave, QString::fromUtf8(k.valor));
    EXPECT_FALSE(edita(0, QString::fromUtf8(k.campo), QStringLiteral("X"))) << k.campo;
    // Nor when the handler is reached some other way.
    EXPECT_FALSE(f->tb_Write(0, QString::fromUtf8(k.campo), QStringLiteral("X"))) << k.campo;
  }
  EXPECT_EQ(guardado("BNC4", QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = 'X'")),
            QStringLiteral("0"));
  EXPECT_EQ(guardado("BNC4", QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = 'X'")), QStringLiteral("0"));
  busca(3, QStringLiteral("C2"));
  const qsizetype antes = h.dialogs().messages().size();
  EXPECT_FALSE(edita(0, QStringLiteral("CAPACIDADE NORMAL"), QStringLiteral("muito")));
  EXPECT_EQ(h.dialogs().messages().mid(antes), QStringList{QStringLiteral("Valor inválido para CAPACIDADE NORMAL!")});
  EXPECT_EQ(acoes(QStringLiteral("Rastrear Equipamentos")), QStringList());
}

TEST_F(RastreioEditado, WithoutTheRightTheGridIsReadOnly) {
  podealterar(false);
  busca(0, QStringLiteral("S1"));
  EXPECT_TRUE(f->tb->isReadOnly());
  EXPECT_FALSE(edita(0, QStringLiteral("TIPO"), QStringLiteral("ABC")));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  EXPECT_FALSE(f->tb_Write(0, QStringLiteral("TIPO"), QStringLiteral("ABC")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(guardado("BNC4", QStringLiteral("SELECT TIPO FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = '00009-0002'")),
            QStringLiteral("CO2"));
  EXPECT_EQ(acoes(QStringLiteral("Rastrear Equipamentos")), QStringList());
}

// A written-off movement keeps what it took but for the grid's own
// correction, made under its named undo and recorded; where a give-back
// relies on the movement (some of it was given back, or it gives back), the
// edit is refused in words and nothing is written.
TEST_F(RastreioEditado, AWrittenOffMovementIsCorrectedUnderItsUndoButNotWhereAGiveBackReliesOnIt) {
  podealterar(true);
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  // N1: 2 written off, nothing given back; N2: 3 written off, 1 of them given back by N3.
  bnc.execute(
      QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [TIPO MOVIMENTO] = 'S', QUANTIDADE = 2, devolvido = 0 "
                     "WHERE [NUMERO DA NOTA] = 'N1'"));
  bnc.execute(
      QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [TIPO MOVIMENTO] = 'S', QUANTIDADE = 3, devolvido = 1 "
                     "WHERE [NUMERO DA NOTA] = 'N2'"));
  const QString n2 = db::toText(bnc.scalar(QStringLiteral("SELECT id FROM [MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] = 'N2'")));
  bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO LANCAMENTO], "
                             "[TIPO MOVIMENTO], QUANTIDADE, devolve) VALUES ('10001', 'N3', ?, 'E', 1, ?)"),
              {QDateTime(QDate(2024, 5, 3), QTime()), n2.toLongLong()});
  busca(4, QStringLiteral("10001"));
  const QStringList notas = achados(QStringLiteral("NUMERO DA NOTA"));
  h.dialogs().expectMessage(
      QStringLiteral("Desta baixa já foram devolvidos 1 ao estoque, que contam com ela: não pode ser alterada aqui."));
  EXPECT_FALSE(edita(int(notas.indexOf(QStringLiteral("N2"))), QStringLiteral("QUANTIDADE"), QStringLiteral("5")));
  h.dialogs().expectMessage(
      QStringLiteral("Este movimento devolve ao estoque parte da baixa %1, que conta com ele: não pode ser alterado aqui.")
          .arg(n2));
  EXPECT_FALSE(edita(int(notas.indexOf(QStringLiteral("N3"))), QStringLiteral("LOTE"), QStringLiteral("L-9")));
  EXPECT_TRUE(edita(int(notas.indexOf(QStringLiteral("N1"))), QStringLiteral("LOTE"), QStringLiteral("L-9")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(guardado("BNC", QStringLiteral("SELECT LOTE FROM [MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] = 'N1'")),
            QStringLiteral("L-9"));
  EXPECT_EQ(guardado("BNC", QStringLiteral("SELECT QUANTIDADE FROM [MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] = 'N2'")),
            QStringLiteral("3"));
  EXPECT_EQ(guardado("BNC", QStringLiteral("SELECT LOTE FROM [MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] = 'N3'")),
            QStringLiteral("null"));
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  EXPECT_EQ(db::toInteger(
                database()
                    .selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE tabela = 'movimento estoque' AND desfazer = ?")
                                      .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)),
                                  {QStringLiteral("alteração na rastreabilidade")})
                    .values.at(0)),
            1);
}

// A cell typed into writes its field only while nobody changed that field
// of the row since the grid read it: another station's change to another
// field is kept without a question; the same field changed is asked about,
// No shows it as stored, Yes writes the user's value over it. Each table
// of the rows that carries versions: a unit's (under the list's own name
// of the field) and a withdrawal order's.
TEST_F(RastreioEditado, ACellWritesOnlyWhatItsUserChangedOfTheRowTheGridRead) {
  podealterar(true);
  const struct {
    int chave;
    const char* valor;
    const char* campo;   // typed into, as the grid names it
    const char* coluna;  // the column it writes
    const char* outra;   // another column, changed by another station
    const char* tabela;
    const char* linha;
  } casos[] = {
      {3, "C2", "Selo", "NUMERO DO SELO", "TIPO", "[NOVA HIDRO]", "[NUMERO NO CLIENTE] = 'C2'"},
      {1, "150", "SELO FINAL", "SELO FINAL", "VEICULO", "ORDEM", "[NUMERO RETIRADA] = '00009-0002'"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.campo);
    const QString campo = QString::fromUtf8(k.campo), coluna = QString::fromUtf8(k.coluna);
    const auto outraestacao = [&](const char* col, const char* valor) {
      testregistros::comooutraestacao([&] {
        key(QStringLiteral("BNC4"))
            .execute(QStringLiteral("UPDATE %1 SET [%2] = ? WHERE %3")
                         .arg(QString::fromUtf8(k.tabela), QString::fromUtf8(col), QString::fromUtf8(k.linha)),
                     {QString::fromUtf8(valor)});
      });
    };
    const auto guardada = [&](const char* col) {
      return guardado("BNC4", QStringLiteral("SELECT [%1] FROM %2 WHERE %3")
                                  .arg(QString::fromUtf8(col), QString::fromUtf8(k.tabela), QString::fromUtf8(k.linha)));
    };
    busca(k.chave, QString::fromUtf8(k.valor));

    outraestacao(k.outra, "OUTRA");
    EXPECT_TRUE(edita(0, campo, QStringLiteral("A1")));
    EXPECT_EQ(guardada(k.coluna), QStringLiteral("A1"));
    EXPECT_EQ(guardada(k.outra), QStringLiteral("OUTRA"));

    outraestacao(k.coluna, "B2");
    h.dialogs()
        .expectQuestion(QStringLiteral("Campo alterado: ") + coluna + u'.', ui::ScriptedDialogs::Contains)
        .answer(ui::vbNo);
    EXPECT_FALSE(edita(0, campo, QStringLiteral("C3")));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(guardada(k.coluna), QStringLiteral("B2"));
    EXPECT_EQ(achados(campo), QStringList{QStringLiteral("B2")});

    outraestacao(k.coluna, "D4");
    h.dialogs()
        .expectQuestion(QStringLiteral("Campo alterado: ") + coluna + u'.', ui::ScriptedDialogs::Contains)
        .answer(ui::vbYes);
    EXPECT_TRUE(edita(0, campo, QStringLiteral("C3")));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(guardada(k.coluna), QStringLiteral("C3"));
    EXPECT_EQ(guardada(k.outra), QStringLiteral("OUTRA"));
    EXPECT_EQ(achados(campo), QStringList{QStringLiteral("C3")});
  }
  EXPECT_EQ(acoes(QStringLiteral("Rastrear Equipamentos")).size(), 4);
}

// Another road of this station writing the row the grid shows (the order's
// exit note, a seal taken off a unit as damaged): a cell typed into
// afterwards is written without a question, and that road's values stay.
TEST_F(RastreioEditado, ARoadOfThisStationWritingTheRowMeanwhileIsKept) {
  podealterar(true);
  key(QStringLiteral("BNC6")).execute(QStringLiteral("INSERT INTO selos ([numero selo]) VALUES ('S1')"));
  const qint64 unidade = db::toInteger(
      key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT INDICE FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = 'C2'")));
  const struct {
    int chave;
    const char* valor;
    std::function<void()> estrada;
    const char* campo;
    const char* leitura;  // the column typed into, then the road's column
    const char* esperado;
  } casos[] = {
      {1, "150",
       [&] {
         workshop::marcanotasaida(key(QStringLiteral("BNC4")), QStringLiteral("00009-0002"), QStringLiteral("777"),
                                  QDate(2024, 5, 20));
       },
       "SELO FINAL", "SELECT [SELO FINAL] || '/' || [NF SAIDA] FROM ORDEM WHERE [NUMERO RETIRADA] = '00009-0002'", "260/777"},
      {3, "C2",
       [&] {
         EXPECT_TRUE(workshop::danificaselo(
             key(QStringLiteral("BNC6")), key(QStringLiteral("BNC4")),
             {QStringLiteral("S1"), QStringLiteral("AMASSADO"), QDate(2024, 5, 20), QStringLiteral("ANA"), unidade}));
       },
       "TIPO", "SELECT TIPO || '/' || [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = 'C2'", "260/"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.campo);
    busca(k.chave, QString::fromUtf8(k.valor));
    k.estrada();
    EXPECT_TRUE(edita(0, QString::fromUtf8(k.campo), QStringLiteral("260")));  // strict dialogs: nothing asked or said
    EXPECT_EQ(guardado("BNC4", QString::fromUtf8(k.leitura)), QString::fromUtf8(k.esperado));
  }
}

// The wait window stands over the search, behind its messages, and goes
// when the search ends.
TEST_F(Rastreio, TheWaitWindowCoversTheSearch) {
  common::registerDialogForms(ui::forms());
  QStringList vistas;
  FiltroEspera filtro(vistas);
  qApp->installEventFilter(&filtro);
  h.dialogs().expectMessage(QStringLiteral("Não Encontrei Este Cilindro!"));
  busca(3, QStringLiteral("C9"));
  busca(3, QStringLiteral("C1"));
  qApp->removeEventFilter(&filtro);
  EXPECT_EQ(vistas, (QStringList{QStringLiteral("Aguarde... Pesquisando..."), QStringLiteral("Aguarde... Pesquisando...")}));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("Encerra")), nullptr);
}

// The cylinder's life: every unit of that cylinder for that client, from an
// empty request; a row without its asset number prints nothing.
TEST_F(Rastreio, TheCylinderLifePrintsItsUnitsOnly) {
  for (const char* ordem : {"00009-0007", "00007-0008", "00009-0009"})
    testworkshop::ordemnomeada(key(QStringLiteral("BNC4")), QString::fromLatin1(ordem));
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral(
          "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], "
          "[NUMERO DO SELO], [NUMERO DO CLIENTE], TIPO, [DATA SAIDA]) VALUES "
          "('00009-0007', '01', 'C1', 'P1', 'S5', '00009', 'CO2-B', '2024-04-02 00:00:00'), "
          "('00007-0008', '01', 'C1', 'P1', 'S6', '00007', 'OUTRO', NULL), ('00009-0009', '01', 'C9', NULL, 'S9', '00009', "
          "'SEM-PAT', NULL)"));
  common::ReportRequest& r = common::relatorio();
  r.formula1 = QStringLiteral("relat='VELHO'");
  r.formulaselecao = QStringLiteral("{NOVA HIDRO.TIPO} = 'VELHO'");
  busca(3, QStringLiteral("C1"));
  linha(f->tb, 0);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->cilindroatu->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("cilindro"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Vida do Cilindro"));
  EXPECT_EQ(r.formulaselecao2,
            QStringLiteral("{NOVA HIDRO.NUMERO NO CLIENTE} = 'C1'  and {NOVA HIDRO.NUMERO DO CLIENTE} = '00009'"));
  EXPECT_EQ(r.formula1, QString());
  EXPECT_EQ(r.formulaselecao, QString());
  const QString texto = impresso();
  for (const char* dentro :
       {"Relatório de Vida do Cilindro", "00009 - BETA NAVAL", "00009-0002", "00009-0007", "CO2-B", "02/04/2024"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(dentro))) << dentro << "\n" << texto.toStdString();
  for (const char* fora : {"00007-0008", "OUTRO", "SEM-PAT"}) EXPECT_FALSE(texto.contains(QString::fromUtf8(fora))) << fora;

  r.nomerelatorio.clear();
  busca(3, QStringLiteral("C9"));
  linha(f->tb, 0);
  f->cilindroatu->trigger();  // strict dialogs: no print dialog
  EXPECT_EQ(r.nomerelatorio, QString());
}

}  // namespace
