// The identification sheet's panel "Atribuir Peças": a service's components
// with stock batches offered, marked and recorded as the unit's pending
// parts, the unit's type row rebuilt from its parts' names, the refusals,
// and the staging lock another station waits on.

#include <QComboBox>
#include <QLineEdit>

#include "identifica_sheet.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/db/row_version.h"
#include "support/business_rows.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/two_stations.h"
#include "workshop/component_parts_record.h"
#include "workshop/hydro_record.h"

namespace {

// Opens the panel with pe_Click, toggles rows with table7_DblClick, then ends with Command6_Click,
// which records, or Command7_Click, which cancels. The order matters: preparation builds the work
// list, marking writes into it, and confirmation turns the marked rows into PECAS rows and one row
// of a type table. Two tests skip the sheet and call preparacomponentes and confirmacomponentes
// directly, setting the marks by SQL. Results are compared as joined strings read back from the
// grid or the tables, so a difference in a single field shows in the failure text. The last two
// tests bring in a second station to show who waits for whom.
const QString kOrdem = QStringLiteral("0000124001");

class Componentes : public testfolha::Folha {
 protected:
  void SetUp() override {
    Folha::SetUp();
    testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"},
                                       {"mestre1", "SECCAO DE CUSTO"},
                                       {"mestre1", "MOVIMENTO ESTOQUE"},
                                       {"mestre1", "MATERIAIS"}});
    testsupport::clientenomeado(kOrdem.left(5));  // whom the order names
    workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 6, 1), true);
    // The names matter as much as the codes: the type row's marks come from words in them, VALVULA
    // from 00001 and ANEL from 00003. Quantities 1 and 2 and the unit prices reappear in the
    // expected PECAS rows.
    bnc().execute(
        QStringLiteral("INSERT INTO [COMPONENTE DE SERVICO] (SERVICO, PRODUTO, DESCRICAO, UNITARIO, QUANTIDADE) VALUES "
                       "('10025', '00001', 'VALVULA PQS 4KG', 12.5, 1), ('10025', '00002', 'Manometro 4kg', 8, 1), "
                       "('10025', '00003', 'ANEL DE VEDACAO', 0.5, 2), ('10025', '00004', 'PARAFUSO', 0.1, 4)"));
    for (const char* p : {"00001", "00002", "00003"}) testsupport::produtonomeado(QString::fromLatin1(p));
    // 00001 has two batches and so fills two list rows; A0 has quantity 0 and 00004 has no batch
    // at all, so four rows remain out of five batches and four components.
    bnc().execute(
        QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, QUANTIDADE) VALUES "
                       "('00001', 'L1', 5), ('00001', 'L2', 3), ('00002', 'M1', 2), ('00003', 'A1', 10), "
                       "('00003', 'A0', 0)"));
    bnc().execute(QStringLiteral("INSERT INTO [SECCAO DE CUSTO] (CODIGO, [HISTÓRICO]) VALUES ('3.1.05', 'PECAS')"));
    // The unit in hand, typed in boxes that run nothing when set.
    f->table1->setFocus();
    h.settle();
    f->t[0]->setText(kOrdem);
    f->t11->setText(QStringLiteral("S1"));
    f->c3->setText(QStringLiteral("10025"));
    f->t[2]->setText(QStringLiteral("P-1"));
    f->t[6]->setText(QStringLiteral("PQS"));
  }
  // The service's components, the stock and the type tables are reached through BNC, PECAS and the
  // orders through BNC4, and the marks (SELECIONADO) through BNC1.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // The work list as the grid shows it: product, batch and mark.
  QStringList lista() {
    QStringList l;
    const db::RecordSet* rs = f->table7->recordset();
    // Without a recordset the list is empty. Columns are read by position (5 product, 4 batch, 1
    // mark), so reordering the grid's query changes what this returns.
    for (int i = 0; rs && i < rs->count(); ++i)
      l << QStringLiteral("%1/%2/%3")
               .arg(rs->valueAt(i, 5).toString(), rs->valueAt(i, 4).toString(), db::toFlag(rs->valueAt(i, 1)) ? "S" : "N");
    return l;
  }
  // A double click toggles the mark of the current row, so calling this twice for one row restores
  // it. Rows count from 0 in the order lista() gives.
  void marca(int linha) {
    f->table7->setRow(linha);
    f->table7_DblClick();
  }
  // Reads the whole table without filtering by order or unit, so a stray or leftover row makes the
  // comparison fail. Numbers go through double to give 12.5 however the column prints them. The
  // exchange date is tested just for presence: a dated row ends in a bare "|", one without a date
  // in "sem data".
  QStringList pecas() {
    db::RecordSet rs = bnc4().query(QStringLiteral(
        "SELECT [CODIGO EXTINTOR], [CODIGO PECA], [NOME DA PEÇA], [CODIGO RETIRADA], CILINDRO, MOTIVO, CLIENTE, QUANTIDADE, "
        "BAIXADO, [VALOR DE CUSTO], PATRIMONIO, LOTE, [C CUSTO], [DATA DA TROCA] FROM PECAS ORDER BY [CODIGO PECA], LOTE"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringList{rs[0].text(),
                       rs[1].text(),
                       rs[2].text(),
                       rs[3].text(),
                       rs[4].text(),
                       rs[5].text(),
                       rs[6].text(),
                       QString::number(rs[7].toDouble()),
                       db::toFlag(rs.valueAt(rs.position(), 8)) ? "B" : "-",
                       QString::number(rs[9].toDouble()),
                       rs[10].text(),
                       rs[11].text(),
                       rs[12].text(),
                       rs[13].isNull() ? "sem data" : ""}
               .join(u'|');
    return l;
  }
  // The unit's rows of a type table: its marks.
  QStringList linhasdotipo(const QString& tabela) {
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT * FROM [%1] WHERE [ORDEM SERVICO] = ? AND [NUMERO NO CLIENTE] = 'S1'").arg(tabela), {kOrdem});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList marcas;
      // A mark is a column whose text is exactly "S"; the unit number "S1" does not count. The
      // names come in the table's column order, and a row without marks yields an empty string,
      // which differs from having no row.
      for (int c = 0; c < rs.fieldCount(); ++c)
        if (rs[c].text() == QLatin1String("S")) marcas << rs.fieldName(c).toUpper();
      l << marcas.join(u',');
    }
    return l;
  }
};

TEST_F(Componentes, MarkedComponentsBecomeTheUnitsPartsAndItsTypeRow) {
  f->pe_Click();
  ASSERT_TRUE(f->Panel3D1->isVisible());
  // One row per component and batch in stock; the part without a batch
  // and the empty batch are not offered.
  EXPECT_EQ(lista(), (QStringList{QStringLiteral("00001/L1/N"), QStringLiteral("00001/L2/N"), QStringLiteral("00002/M1/N"),
                                  QStringLiteral("00003/A1/N")}));
  // Rows 0 and 3 end up marked; row 1 is toggled twice and ends as it began.
  marca(0);
  marca(3);
  marca(1);
  marca(1);
  EXPECT_EQ(lista(), (QStringList{QStringLiteral("00001/L1/S"), QStringLiteral("00001/L2/N"), QStringLiteral("00002/M1/N"),
                                  QStringLiteral("00003/A1/S")}));
  // Thirty characters typed, of which the first twenty are stored: "DESGASTE NATURAL DO " with its
  // trailing space.
  f->motivo->setEditText(QStringLiteral("DESGASTE NATURAL DO COMPONENTE"));
  f->t[1]->setText(QStringLiteral("3.1.05"));
  f->Command6_Click();
  EXPECT_FALSE(f->Panel3D1->isVisible());
  // The seventh field is the client, 00001, taken from the first five digits of the order; in the
  // second row it stands beside part 00003, which tells the two apart.
  EXPECT_EQ(pecas(), (QStringList{QStringLiteral("10025|00001|VALVULA PQS 4KG|0000124001|S1|DESGASTE NATURAL DO |00001|1|-|12.5|"
                                                 "P-1|L1|3.1.05|"),
                                  QStringLiteral("10025|00003|ANEL DE VEDACAO|0000124001|S1|DESGASTE NATURAL DO |00001|2|-|0.5|"
                                                 "P-1|A1|3.1.05|")}));
  EXPECT_EQ(linhasdotipo(QStringLiteral("PRESSURIZADO")), QStringList{QStringLiteral("VALVULA,ANEL")});

  // Prepared again, the unit's parts come back marked; a third one added
  // replaces the earlier rows, and "Manometro" is no "MANOMETRO".
  f->pe_Click();
  EXPECT_EQ(lista(), (QStringList{QStringLiteral("00001/L1/S"), QStringLiteral("00001/L2/N"), QStringLiteral("00002/M1/N"),
                                  QStringLiteral("00003/A1/S")}));
  marca(2);
  // The cost centre is not typed again: the box still holds 3.1.05 from the first pass, or this
  // confirmation would be refused.
  f->Command6_Click();
  // Three rows, where adding to the earlier two would have left five.
  EXPECT_EQ(pecas().size(), 3);
  EXPECT_EQ(linhasdotipo(QStringLiteral("PRESSURIZADO")), QStringList{QStringLiteral("VALVULA,ANEL")});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The type decides the table; a type outside the groups gets its parts and no row.
TEST_F(Componentes, TheTypeDecidesWhichTableTheRowGoesTo) {
  // An empty tabela means that none of the three tables may hold a row. The match is
  // case-sensitive, so "co2" gets no row where "CO2" does; for "AP" the same parts mark ANEL
  // alone.
  struct Caso {
    const char* tipo;
    const char* tabela;
    const char* marcas;
  } casos[] = {{"CO2", "ALTA PRESSAO", "VALVULA,ANEL"}, {"AP", "A PRESSURIZAR", "ANEL"}, {"HD", "", ""}, {"co2", "", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    ASSERT_TRUE(workshop::preparacomponentes(QStringLiteral("10025"), kOrdem, QStringLiteral("S1")));
    // Marks both batches of 00001 and the one of 00003, hence three parts. The count stays 3 in
    // every round because each confirmation replaces the unit's earlier parts.
    key(QStringLiteral("BNC1")).execute(QStringLiteral("UPDATE [COMPONENTE DE SERVICO] SET SELECIONADO = (PRODUTO <> '00002')"));
    ASSERT_TRUE(workshop::confirmacomponentes(bnc(), bnc4(),
                                              {kOrdem, QStringLiteral("S1"), QStringLiteral("10025"), QString::fromLatin1(c.tipo),
                                               QStringLiteral("P-1"), QStringLiteral("M"), QStringLiteral("3.1.05")}));
    EXPECT_EQ(pecas().size(), 3);
    for (const char* t : {"ALTA PRESSAO", "PRESSURIZADO", "A PRESSURIZAR"}) {
      const QString tabela = QString::fromLatin1(t);
      EXPECT_EQ(linhasdotipo(tabela),
                tabela == QLatin1String(c.tabela) ? QStringList{QString::fromLatin1(c.marcas)} : QStringList())
          << t;
      // Emptied so that the next case is judged on its own row alone.
      bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(tabela));
    }
  }
}

TEST_F(Componentes, TheRefusalsRecordNothing) {
  f->c3->clear();
  h.dialogs().expectMessage(QStringLiteral("Escolha o Serviço Primeiro!"));
  f->pe_Click();
  f->c3->setText(QStringLiteral("10099"));
  h.dialogs().expectMessage(QStringLiteral("não há produtos cadastrador ou os mesmos Não possuem Lote!!"));
  f->pe_Click();
  EXPECT_FALSE(f->Panel3D1->isVisible());

  f->c3->setText(QStringLiteral("10025"));
  f->pe_Click();
  // One part is marked so that the cost centre is what the following confirmations fail on.
  marca(0);
  struct Caso {
    const char* custo;
    const char* aviso;
    // What the box holds after the refusal: an unknown code is wiped, so "9.9" leaves it empty.
    const char* fica;
  } casos[] = {{"", "Por favor Entre o Centro de Custo", ""},
               {"9.9", "Centro de Custo Não Cadastro!", ""},
               {".", "Centro de Custo Não Cadastro!", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.custo);
    f->t[1]->setText(QString::fromLatin1(c.custo));
    h.dialogs().expectMessage(QString::fromUtf8(c.aviso));
    f->Command6_Click();
    EXPECT_EQ(f->t[1]->text(), QString::fromLatin1(c.fica));
  }
  direitos(false, true);
  // A registered cost centre again, which leaves the missing save right as the reason for the
  // refusal.
  f->t[1]->setText(QStringLiteral("3.1.05"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  f->Command6_Click();
  EXPECT_TRUE(pecas().isEmpty());
  EXPECT_TRUE(f->Panel3D1->isVisible());
  f->Command7_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// While the panel is open the station holds the staging lock: another
// station waits for it, and has it once the panel is cancelled.
TEST_F(Componentes, AnotherStationWaitsOnTheLockUntilThePanelCloses) {
  const auto outraestacao = [this] {
    bool teve = false;
    EXPECT_TRUE(
        testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC1"), [&](const db::Connection& c, int n) {
          // The callback runs for both stations, but one attempt is enough. A lock that cannot be
          // had throws DbError; one that is had is released at the end of the try block, before
          // the result is returned.
          if (n != 1) return;
          try {
            db::StagingLock trava(c.database(), 300);
            teve = true;
          } catch (const db::DbError&) {
            teve = false;
          }
        }));
    return teve;
  };
  f->pe_Click();
  ASSERT_TRUE(f->Panel3D1->isVisible());
  EXPECT_FALSE(outraestacao());
  f->Command7_Click();
  // The same attempt succeeds after the cancel, which shows that the open panel was what held it
  // back.
  EXPECT_TRUE(outraestacao());
  // Cancelled, the marks stay in the work list.
  f->pe_Click();
  marca(0);
  f->Command7_Click();
  EXPECT_EQ(db::toInteger(key(QStringLiteral("BNC1"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM [COMPONENTE DE SERVICO] WHERE SELECIONADO = TRUE"))),
            1);
}

// A confirmation clears the unit's parts and type row and writes them
// again in the unit's turn: while another station confirms the same unit,
// this one waits for it, so the two never write them side by side.
TEST_F(Componentes, AConfirmationWaitsForAnotherStationsOfTheSameUnit) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  ASSERT_TRUE(workshop::preparacomponentes(QStringLiteral("10025"), kOrdem, QStringLiteral("S1")));
  key(QStringLiteral("BNC1")).execute(QStringLiteral("UPDATE [COMPONENTE DE SERVICO] SET SELECIONADO = (PRODUTO <> '00002')"));
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4")});
  // A connection apart from both stations, needed to watch for the wait while each of them is
  // busy.
  const auto observador = testDatabase().connect();
  const db::Connection& dela = outra->get(QStringLiteral("BNC4"));
  db::Transaction aberta(dela.database());
  // The turn is taken inside the open transaction and held until its commit. Its name and keys
  // must be those the confirmation uses for this unit, or nothing would wait.
  db::takeKeyTurn(dela, QStringLiteral("NOVA HIDRO"), {kOrdem, QStringLiteral("S1")});
  bool gravou = false;
  testsupport::SegundaEstacao eu([&] {
    gravou = workshop::confirmacomponentes(bnc(), bnc4(),
                                           {kOrdem, QStringLiteral("S1"), QStringLiteral("10025"), QStringLiteral("PQS"),
                                            QStringLiteral("P-1"), QStringLiteral("M"), QStringLiteral("3.1.05")})
                 .gravada;
  });
  // The wait must be seen before the commit below; committing first would let the confirmation
  // through without having waited.
  EXPECT_TRUE(eu.esperabloqueio(*observador));
  aberta.commit();
  // Must end before gravou and the tables are read, since the other side writes them.
  eu.termina();
  EXPECT_TRUE(gravou);
  EXPECT_EQ(pecas().size(), 3);
  EXPECT_EQ(linhasdotipo(QStringLiteral("PRESSURIZADO")), QStringList{QStringLiteral("VALVULA,ANEL")});
}

}  // namespace
