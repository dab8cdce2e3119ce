// The official states and municipalities delivered with the program: how a
// database gets them, what the rows hold, and the client register and the
// picker working on them.

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "cadastro_fixture.h"
#include "core/schema_update.h"
#include "core/startup_state.h"
#include "platform/db/installer.h"
#include "registers/municipios.h"

namespace {

// The client register's database as the fixture builds it, with the
// fixture's own municipalities replaced by the delivered list.
class MunicipalityList : public testcadastro::Cadastro {
 protected:
  // The fixture's municipalities must go before the filling, because an update leaves a table that
  // has rows as it is, as the last test shows. The fixture has no states, so those need no
  // deletion.
  void SetUp() override {
    Cadastro::SetUp();
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM MUNICIPIOS"));
    db::fillReferenceData(database(), db::schema().tables());
  }
};

// Reads a single number; the params are bound to the question marks of the statement in their
// order.
int count(const db::Connection& c, const QString& sql, const QVariantList& params = {}) { return c.scalar(sql, params).toInt(); }

// The total and the distinct counts of the code and of ind must agree at 5570; a repeated or lost
// row would break at least one of them. A few rows are then compared column by column.
TEST_F(MunicipalityList, EveryMunicipalityOnceWithItsStateAndReferenceName) {
  const auto& bnc = key(QStringLiteral("BNC"));
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM MUNICIPIOS")), 5570);
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(DISTINCT [Município]) FROM MUNICIPIOS")), 5570);
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(DISTINCT ind) FROM MUNICIPIOS")), 5570);
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM estados")), 27);
  // Each municipality's number and letters are those of one state.
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM MUNICIPIOS m JOIN estados e ON e.numero = m.UF AND e.uf = m.est")),
            5570);
  // One state's count is fixed as well, because a swap of municipalities between states would
  // leave the totals unchanged.
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM MUNICIPIOS WHERE est = ?"), {QStringLiteral("SP")}), 645);

  struct Caso {
    qint64 codigo;
    int uf;
    const char* nomeuf;
    const char* nome;
    const char* cidade;
    const char* est;
  };
  // The samples cover accents and both spellings of the apostrophe. The reference name is in
  // capitals without either, so "Santa Bárbara d'Oeste" becomes "SANTA BARBARA DOESTE".
  for (const Caso& k : {Caso{3550308, 35, "São Paulo", "São Paulo", "SAO PAULO", "SP"},
                        Caso{3536505, 35, "São Paulo", "Paulínia", "PAULINIA", "SP"},
                        Caso{3545803, 35, "São Paulo", "Santa Bárbara d'Oeste", "SANTA BARBARA DOESTE", "SP"},
                        Caso{5300108, 53, "Distrito Federal", "Brasília", "BRASILIA", "DF"},
                        Caso{1100015, 11, "Rondônia", "Alta Floresta D'Oeste", "ALTA FLORESTA DOESTE", "RO"}}) {
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM MUNICIPIOS WHERE [Município] = ?"), {k.codigo});
    // An ASSERT, as the column checks below need a current row.
    ASSERT_EQ(rs.count(), 1) << k.codigo;
    EXPECT_EQ(rs["UF"].toInt(), k.uf);
    EXPECT_EQ(rs["NOME UF"].text(), QString::fromUtf8(k.nomeuf));
    EXPECT_EQ(rs["Nome_Município"].text(), QString::fromUtf8(k.nome));
    EXPECT_EQ(rs["nome_distrito"].text(), QString::fromUtf8(k.nome));
    // The code without its two digits for the state: 3550308 gives "50308". It is kept as text, so
    // 5300108 gives "00108" with its leading zeros.
    EXPECT_EQ(rs["NMunicipio"].text(), QString::number(k.codigo).mid(2));
    EXPECT_EQ(rs["cidade"].text(), QString::fromLatin1(k.cidade));
    EXPECT_EQ(rs["est"].text(), QString::fromLatin1(k.est));
  }
  // Sorted by the letters and not by the number: AC comes first although its number is 12, while
  // RO has 11.
  db::RecordSet estados = bnc.query(QStringLiteral("select numero,uf from [estados] ORDER BY uf"));
  QStringList lista;
  for (estados.moveFirst(); !estados.eof(); estados.moveNext()) lista << estados[0].text() + u'-' + estados[1].text();
  EXPECT_EQ(lista.first(), QStringLiteral("12-AC"));
  EXPECT_TRUE(lista.contains(QStringLiteral("35-SP")));
  EXPECT_TRUE(lista.contains(QStringLiteral("53-DF")));
  EXPECT_EQ(lista.last(), QStringLiteral("17-TO"));
}

// The city is looked up within the state typed beside it, by its full name or by the name without
// accents, in capitals or small letters. What is not found in that state is refused.
TEST_F(MunicipalityList, TheClientRegisterFindsTheCodeByTheNameOrTheAccentFreeName) {
  abre();
  ASSERT_TRUE(f->Combo2->currentText().startsWith(QLatin1String("1058")));
  struct Caso {
    const char* uf;
    const char* cidade;
    const char* codigo;  // empty: not a municipality of that state
  };
  // Paulínia is found under SP by either name. Under RJ the same city must fail, which shows that
  // the state takes part in the search.
  for (const Caso& k : {Caso{"SP", "São Paulo", "3550308"}, Caso{"SP", "Paulínia", "3536505"}, Caso{"DF", "Brasília", "5300108"},
                        Caso{"SP", "SAO PAULO", "3550308"}, Caso{"SP", "paulinia", "3536505"},
                        Caso{"SP", "SANTA BARBARA DOESTE", "3545803"}, Caso{"RJ", "Paulínia", ""}}) {
    // The state has to be in its box before the city's box is left, since the lookup runs on
    // leaving it and uses both.
    f->t[7]->setText(QString::fromLatin1(k.uf));
    const bool existe = *k.codigo != 0;
    // Queued only for the case that must fail; a message in one of the others would be unexpected.
    if (!existe) h.dialogs().expectMessage(QStringLiteral("Estado e Cidade Não Cadastrados Impossivel Continuar!!"));
    sai(6, QString::fromUtf8(k.cidade));
    EXPECT_EQ(f->t[10]->text(), QString::fromLatin1(k.codigo)) << k.uf << ' ' << k.cidade;
    // A refused city is emptied from its box, while a found one stays. The code box is checked
    // just above and must be empty after a refusal.
    EXPECT_EQ(f->t[6]->text().isEmpty(), !existe) << k.cidade;
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(MunicipalityList, ThePickerListsTheMunicipalitiesOfTheCompanysStateAndOfAnother) {
  // Set before the picker opens, because that is when it chooses its state. The small letters must
  // still match "35-SP".
  common::empresa().ufempresa = QStringLiteral("sp");
  auto& m = static_cast<registers::municipios&>(h.open(QStringLiteral("municipios")));
  const QAbstractItemModel* grade = m.DBGrid1->model();
  // Finds a column by its heading regardless of case, so the test does not depend on the order of
  // the columns. For an unknown heading it records a failure and returns 0, which lets the
  // remaining checks run.
  const auto coluna = [grade](const char* nome) {
    for (int c = 0; c < grade->columnCount(); ++c)
      if (grade->headerData(c, Qt::Horizontal).toString().compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0) return c;
    ADD_FAILURE() << "no column " << nome;
    return 0;
  };
  EXPECT_EQ(m.cbUF->count(), 27);
  EXPECT_EQ(m.cbUF->currentText(), QStringLiteral("35-SP"));
  ASSERT_EQ(grade->rowCount(), 645);
  QStringList paulistas;
  // The right number of rows is not enough; each of the 645 is checked to belong to state 35 while
  // the names are collected.
  for (int r = 0; r < grade->rowCount(); ++r) {
    EXPECT_EQ(grade->index(r, coluna("UF")).data().toInt(), 35);
    paulistas << grade->index(r, coluna("Nome_Município")).data().toString();
  }
  EXPECT_TRUE(paulistas.contains(QStringLiteral("São Paulo")));
  EXPECT_TRUE(paulistas.contains(QStringLiteral("Santa Bárbara d'Oeste")));
  // The position in the list is also the row in the grid, as the names were added row by row. A
  // missing name would give -1, an invalid index, and the next checks would fail.
  const int paulinia = int(paulistas.indexOf(QStringLiteral("Paulínia")));
  EXPECT_EQ(grade->index(paulinia, coluna("Município")).data().toLongLong(), 3536505);
  EXPECT_EQ(grade->index(paulinia, coluna("NOME UF")).data().toString(), QStringLiteral("São Paulo"));

  // The state is typed, not picked from the list, and the button then fetches its municipalities.
  // The Distrito Federal has just one.
  m.cbUF->setEditText(QStringLiteral("53-DF"));
  m.CommandXPFree2_Click();
  ASSERT_EQ(grade->rowCount(), 1);
  EXPECT_EQ(grade->index(0, coluna("Nome_Município")).data().toString(), QStringLiteral("Brasília"));
}

// An installation the list reaches: a new one, and one brought up to date.
using ReferenceInstall = testcadastro::Cadastro;

// Compares three starting points: an empty new database, one with municipalities but no states,
// and one with states but no municipalities. A table is filled only when it has no row at all.
TEST_F(ReferenceInstall, ANewDatabaseGetsTheListAndAnUpdateFillsOnlyTablesWithoutRows) {
  {
    // A separate database for the new installation, limited to this block; the rest of the test
    // works on the fixture's own.
    testsupport::TestDatabase nova;
    auto d = nova.connect();
    db::install(*d, db::schema(), testsupport::standardCatalogs());
    EXPECT_EQ(d->select(QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*) FROM MUNICIPIOS")).values.at(0).toInt(), 5570);
    EXPECT_EQ(d->select(QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*) FROM estados")).values.at(0).toInt(), 27);
  }

  // This database was made table by table: the fixture's two municipalities, no state.
  const auto& bnc = key(QStringLiteral("BNC"));
  core::resetStartup();
  // A precondition: with states already present, the count of 27 after the update would prove
  // nothing.
  ASSERT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM estados")), 0);
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM estados")), 27);
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM MUNICIPIOS")), 2);
  // The code stored with ind 2 is still the fixture's, so its rows were kept and not replaced by
  // others.
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT [Município] FROM MUNICIPIOS WHERE ind = 2")), 3303302);

  // A later program finds the municipalities emptied: it fills them, and
  // leaves the states, which have rows, as they are.
  bnc.execute(QStringLiteral("DELETE FROM MUNICIPIOS"));
  // One state is left on purpose. A table that has some rows must not be completed, so the count
  // has to be 1 after the update.
  bnc.execute(QStringLiteral("DELETE FROM estados WHERE uf <> ?"), {QStringLiteral("SP")});
  // Overwrites the signature kept with the structure, so the second update does not take this
  // database for one already brought up to date.
  key(QStringLiteral("BNC2")).execute(QStringLiteral("UPDATE ESTRUTURA SET assinatura = ?"), {QStringLiteral("anterior")});
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM MUNICIPIOS")), 5570);
  EXPECT_EQ(count(bnc, QStringLiteral("SELECT COUNT(*) FROM estados")), 1);
}

}  // namespace
