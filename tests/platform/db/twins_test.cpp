// Rows an earlier version stored twice under a key now declared unique:
// the merge keeps every final row and whatever points to a row it merges,
// and the twins no rule can decide stay beside the kept row, marked, so
// that the key's index holds every new row while a user decides them; the
// mark is the layer's own column, which no record set shows.

#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/twins.h"
#include "platform/db/values.h"
#include "support/test_database.h"

using db::ColumnType;

namespace {

const QString kTitulos = QStringLiteral("TITULOS");
const QString kLotes = QStringLiteral("LOTES");

// A title found by its code; paid, it is final. Its items name it by its
// row key; a title of another note is found apart. `regra` is the twin
// rule; `comchave` declares the key (the earlier version had none).
void declaraTitulos(db::Schema& s, bool comchave, const db::Twins& regra = {}) {
  auto t = s.table(QStringLiteral("mestre1"), kTitulos);
  t.col(QStringLiteral("codigo"), ColumnType::Text, 10)
      .col(QStringLiteral("nota"), ColumnType::Text, 10)
      .col(QStringLiteral("valor"), ColumnType::Money)
      .col(QStringLiteral("pago"), ColumnType::Bool)
      .finalWhen(QStringLiteral("[pago] = TRUE"), {QStringLiteral("codigo"), QStringLiteral("valor")}, {{QStringLiteral("pago"), true}});
  if (comchave) t.unique({QStringLiteral("codigo")}).twins(regra);
  s.table(QStringLiteral("mestre1"), QStringLiteral("ITENS")).col(QStringLiteral("titulo"), ColumnType::Int64).col(QStringLiteral("item"), ColumnType::Text, 10);
  // A lot keyed by product and lot, its serial unique; written off, final.
  auto l = s.table(QStringLiteral("mestre1"), kLotes);
  l.col(QStringLiteral("produto"), ColumnType::Text, 5)
      .col(QStringLiteral("lote"), ColumnType::Text, 5)
      .col(QStringLiteral("serie"), ColumnType::Text, 10)
      .col(QStringLiteral("baixado"), ColumnType::Bool)
      .key({QStringLiteral("produto"), QStringLiteral("lote")})
      .finalWhen(QStringLiteral("[baixado] = TRUE"), {QStringLiteral("serie")}, {{QStringLiteral("baixado"), true}});
  if (comchave) l.unique({QStringLiteral("serie")}).twins({db::Twins::Keep::Oldest, {}, {}});
}

db::Twins regradostitulos() {
  db::Twins r{db::Twins::Keep::Oldest,
              {{QStringLiteral("mestre1"), QStringLiteral("ITENS"), QStringLiteral("titulo"), QString::fromLatin1(db::HiddenKeyColumn)}},
              {}};
  r.apart = {QStringLiteral("nota")};
  return r;
}

// What the merge leaves of anteriores(), in the table's order.
QStringList mescladas() {
  return {QStringLiteral("A1 1 50,00 pago 2"),   QStringLiteral("B2 1 50,00 pago 1"),
                             QStringLiteral("B2 1 60,00 aberto 1"), QStringLiteral("C3 1 50,00 pago 1"),
                             QStringLiteral("C3 1 50,00 pago 1"),   QStringLiteral("D4 1 50,00 aberto 1"),
                             QStringLiteral("D4 2 50,00 aberto 1"), QStringLiteral("E5 1 50,00 aberto 2"),
                             QStringLiteral("F6 1 50,00 aberto 1")};
}

class Gemeas : public testsupport::DbTest {
 protected:
  // The tables as the earlier version left them: no unique keys.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { declaraTitulos(s, false); });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  int conta(const QString& tabela, const QString& onde = QStringLiteral("1 = 1")) {
    return bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(tabela, onde)).toInt();
  }
  // A title stored as the earlier version stored it, with an item: its key.
  qint64 titulo(const char* codigo, const char* nota, int valor, bool pago) {
    const qint64 k = db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO TITULOS (codigo, nota, valor, pago) VALUES (?, ?, ?, ?) RETURNING [__chave]"),
        {QString::fromLatin1(codigo), QString::fromLatin1(nota), QVariant::fromValue(db::Money::fromUnits(valor)), pago}));
    bnc().execute(QStringLiteral("INSERT INTO ITENS (titulo, item) VALUES (?, ?)"), {k, QString::fromLatin1(codigo)});
    return k;
  }
  void lote(const char* lote, const char* serie, bool baixado) {
    bnc().execute(QStringLiteral("INSERT INTO LOTES (produto, lote, serie, baixado) VALUES ('00001', ?, ?, ?)"),
                  {QString::fromLatin1(lote), QString::fromLatin1(serie), baixado});
  }
  // The stored rows the earlier version left, every kind of twin.
  void anteriores() {
    titulo("A1", "1", 50, true);   // paid, and unpaid of equal figures: the paid one alone
    titulo("A1", "1", 50, false);
    titulo("B2", "1", 50, true);   // paid, and unpaid of other figures: both
    titulo("B2", "1", 60, false);
    titulo("C3", "1", 50, true);   // two paid: both
    titulo("C3", "1", 50, true);
    titulo("D4", "1", 50, false);  // two notes' titles: both
    titulo("D4", "2", 50, false);
    titulo("E5", "1", 50, false);  // unpaid of equal figures: the first
    titulo("E5", "1", 50, false);
    titulo("F6", "1", 50, false);
    lote("L1", "S1", true);  // two written off: both
    lote("L2", "S1", true);
    lote("L3", "S2", false);  // one not: the written-off one alone
    lote("L4", "S2", true);
  }
  // The structure update over them, with the keys.
  void atualiza(const db::Twins& regra = regradostitulos()) {
    db::schema().clear();
    declaraTitulos(db::schema(), true, regra);
    db::installTables(database(), {db::schema().find(QStringLiteral("mestre1"), kTitulos),
                                   db::schema().find(QStringLiteral("mestre1"), kLotes)});
  }
  // Each title's code, figures, paid state and items, in the table's order.
  QStringList titulos() {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral(
        "SELECT codigo, nota, valor, pago, (SELECT COUNT(*) FROM ITENS i WHERE i.titulo = t.[__chave]) FROM TITULOS t ORDER BY [__chave]"));
    for (int i = 0; i < rs.count(); ++i)
      l << QStringLiteral("%1 %2 %3 %4 %5")
               .arg(db::toText(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1)), db::toMoney(rs.valueAt(i, 2)).format(),
                    db::toFlag(rs.valueAt(i, 3)) ? QStringLiteral("pago") : QStringLiteral("aberto"))
               .arg(db::toInteger(rs.valueAt(i, 4)));
    return l;
  }
  const db::TableDef& tabela(const QString& nome) { return *db::schema().find(QStringLiteral("mestre1"), nome); }
};

TEST_F(Gemeas, NoFinalRowGoesAndTwinsNoRuleDecidesStayMarkedWhileTheKeyHoldsEveryNewRow) {
  anteriores();
  for (int vez = 0; vez < 2; ++vez) {
    atualiza();
    EXPECT_EQ(titulos(), mescladas());
    EXPECT_EQ(conta(QStringLiteral("ITENS")), 11);
    EXPECT_EQ(conta(kTitulos, QStringLiteral("[__gemea] <> 0")), 3);
    EXPECT_EQ(conta(kLotes), 3);
    EXPECT_EQ(conta(kLotes, QStringLiteral("baixado = TRUE")), 3);
    EXPECT_EQ(conta(kLotes, QStringLiteral("[__gemea] <> 0 AND lote = 'L2'")), 1);
  }
  // Every new row of a key the twins hold is refused; another goes in.
  for (const char* codigo : {"A1", "B2", "C3", "D4", "E5"}) {
    SCOPED_TRACE(codigo);
    try {
      bnc().execute(QStringLiteral("INSERT INTO TITULOS (codigo, nota, valor) VALUES (?, '9', 1)"), {QString::fromLatin1(codigo)});
      ADD_FAILURE() << "a new row of a key the twins hold was written";
    } catch (const db::DbError& e) {
      // Told as any second row of the key, the mark never named.
      EXPECT_TRUE(e.duplicateKey()) << e.description().toStdString();
      EXPECT_FALSE(e.description().contains(QString::fromLatin1(db::TwinColumn))) << e.description().toStdString();
    }
  }
  EXPECT_THROW(lote("L9", "S1", false), db::DbError);
  bnc().execute(QStringLiteral("INSERT INTO TITULOS (codigo, nota, valor) VALUES ('G7', '1', 1)"));
  // The groups a user is to decide: the kept row first.
  const std::vector<db::TwinGroup> grupos = db::markedTwins(database(), tabela(kTitulos));
  ASSERT_EQ(grupos.size(), 3u);
  QStringList vistos;
  for (const db::TwinGroup& g : grupos) {
    ASSERT_EQ(g.rows.size(), 2u);
    EXPECT_FALSE(g.rows[0].marked);
    EXPECT_TRUE(g.rows[1].marked);
    vistos << g.key.join(u',') + u':' + g.rows[0].values.join(u'/') + u'|' + g.rows[1].values.join(u'/') +
                  (g.rows[1].final ? QStringLiteral(" pago") : QString());
  }
  EXPECT_EQ(grupos.front().columns, (QStringList{QStringLiteral("nota"), QStringLiteral("valor")}));
  EXPECT_EQ(vistos, (QStringList{QStringLiteral("B2:1/50,00|1/60,00"), QStringLiteral("C3:1/50,00|1/50,00 pago"),
                                 QStringLiteral("D4:1/50,00|2/50,00")}));
  ASSERT_EQ(db::markedTwins(database(), tabela(kLotes)).size(), 1u);
}

// The mark is the layer's column: a record set neither shows it nor counts
// it, its positions are the declared columns', and a new row written
// through one is unmarked. A staging copy of the table takes the twins as
// they stand.
TEST_F(Gemeas, TheMarkIsNeverShownAndACopyTakesTheTwins) {
  anteriores();
  atualiza();
  db::schema().copy(QStringLiteral("mestre1"), kTitulos, QStringLiteral("mestre2"));
  db::installTables(database(), {db::schema().find(QStringLiteral("mestre2"), kTitulos)});
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM TITULOS WHERE codigo = 'B2' ORDER BY valor"));
  EXPECT_EQ(rs.fieldCount(), 4);
  EXPECT_EQ(rs.fieldIndex(QString::fromLatin1(db::TwinColumn)), -1);
  EXPECT_EQ(db::toMoney(rs.value(2)), db::Money::fromUnits(50));
  EXPECT_FALSE(rs.hiddenValue(db::TwinColumn).value_or(QVariant()).isNull());
  db::RecordSet novo = bnc().query(QStringLiteral("SELECT * FROM TITULOS WHERE codigo = 'Z0'"));
  novo.addNew();
  novo.set(QStringLiteral("codigo"), QStringLiteral("Z0"));
  novo.update();
  EXPECT_EQ(conta(kTitulos, QStringLiteral("codigo = 'Z0' AND [__gemea] = 0")), 1);
  bnc().execute(QStringLiteral("INSERT INTO mestre2.TITULOS (%1) SELECT %1 FROM TITULOS")
                    .arg(db::columnList(tabela(kTitulos))));
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM TITULOS WHERE codigo = 'C3'")).toInt(), 2);
}

// A table whose rows are kept in part only (a part payment, dated): an open
// twin merges into the row kept in part, whichever was stored first; two
// kept in part both stay, the later marked. No statement of the merge asks
// the database to delete a row it keeps.
TEST_F(Gemeas, ARowKeptInPartIsNeverMergedAway) {
  const QString parcelas = QStringLiteral("PARCELAS");
  const auto declara = [&](bool comchave) {
    db::schema().clear();
    auto t = db::schema().table(QStringLiteral("mestre1"), parcelas);
    t.col(QStringLiteral("codigo"), ColumnType::Text, 10)
        .col(QStringLiteral("pago em"), ColumnType::DateTime)
        .col(QStringLiteral("recebido"), ColumnType::Money)
        .finalInPartWhen(QStringLiteral("[pago em] IS NOT NULL"), {QStringLiteral("codigo"), QStringLiteral("recebido")},
                         {{QStringLiteral("pago em"), QDateTime(QDate(2026, 1, 5), QTime(9, 0))}});
    if (comchave) t.unique({QStringLiteral("codigo")}).twins({db::Twins::Keep::Oldest, {}, {}});
    db::installTables(database(), {db::schema().find(QStringLiteral("mestre1"), parcelas)});
  };
  declara(false);
  for (const auto& [codigo, parcial] : {std::pair{"A", false}, {"A", true}, {"B", true}, {"B", false}, {"C", true}, {"C", true}})
    bnc().execute(QStringLiteral("INSERT INTO PARCELAS (codigo, [pago em], recebido) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(codigo), parcial ? QVariant(QDateTime(QDate(2026, 1, 5), QTime(9, 0))) : QVariant(QMetaType::fromType<QDateTime>()),
                   QVariant::fromValue(db::Money::fromUnits(parcial ? 40 : 0))});
  ASSERT_NO_THROW(declara(true));
  const db::RecordSet rs = bnc().query(QStringLiteral("SELECT codigo, recebido, CASE WHEN [__gemea] <> 0 THEN 1 ELSE 0 END FROM PARCELAS "
                                                      "ORDER BY codigo, [__chave]"));
  QStringList l;
  for (int i = 0; i < rs.count(); ++i)
    l << db::toText(rs.valueAt(i, 0)) + u' ' + db::toMoney(rs.valueAt(i, 1)).format() + u' ' + db::toText(rs.valueAt(i, 2));
  EXPECT_EQ(l, (QStringList{QStringLiteral("A 40,00 0"), QStringLiteral("B 40,00 0"), QStringLiteral("C 40,00 0"), QStringLiteral("C 40,00 1")}));
  EXPECT_THROW(bnc().execute(QStringLiteral("INSERT INTO PARCELAS (codigo) VALUES ('A')")), db::DbError);
}

// A user's decision: the row chosen goes (a paid one under its named undo,
// recorded), its items moving to the twin that stays, which, alone now,
// loses its mark; a group read before another decision changed it is
// refused as it stands.
TEST_F(Gemeas, AUserDecidesATwinAndWhatNamedItMovesToTheOneThatStays) {
  anteriores();
  atualiza();
  std::vector<db::TwinGroup> grupos = db::markedTwins(database(), tabela(kTitulos));
  ASSERT_EQ(grupos.size(), 3u);
  const db::TwinGroup c3 = grupos[1];
  ASSERT_EQ(c3.key, QStringList{QStringLiteral("C3")});
  // The kept C3 goes: the marked one stays, unmarked, with both items.
  ASSERT_TRUE(db::dropTwin(database(), c3, 0));
  EXPECT_EQ(conta(kTitulos, QStringLiteral("codigo = 'C3'")), 1);
  EXPECT_EQ(conta(kTitulos, QStringLiteral("codigo = 'C3' AND [__gemea] = 0")), 1);
  EXPECT_EQ(conta(QStringLiteral("ITENS"), QStringLiteral("titulo = (SELECT [__chave] FROM TITULOS WHERE codigo = 'C3')")), 2);
  EXPECT_FALSE(db::dropTwin(database(), c3, 1));
  EXPECT_THROW(bnc().execute(QStringLiteral("INSERT INTO TITULOS (codigo) VALUES ('C3')")), db::DbError);
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  EXPECT_EQ(database()
                .selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE tabela = 'titulos' AND desfazer = ?")
                                  .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)),
                              {QStringLiteral("gêmea decidida pelo usuário")})
                .values.at(0)
                .toInt(),
            1);
  // The marked B2 (unpaid) goes: the paid one stays as it was.
  ASSERT_TRUE(db::dropTwin(database(), grupos[0], 1));
  EXPECT_EQ(titulos().filter(QStringLiteral("B2")), QStringList{QStringLiteral("B2 1 50,00 pago 2")});
  grupos = db::markedTwins(database(), tabela(kTitulos));
  ASSERT_EQ(grupos.size(), 1u);
  EXPECT_EQ(grupos.front().key, QStringList{QStringLiteral("D4")});
}

// A merge cut short (here: what moves a twin's references fails) leaves the
// rows as the earlier version left them, and the next start merges them
// as an uninterrupted one does.
TEST_F(Gemeas, AMergeCutShortLeavesWhatTheNextStartMergesAsOneRunWould) {
  anteriores();
  const QStringList antes = titulos();
  db::Twins falha = regradostitulos();
  falha.carry = [](db::Database&, const QVariant&, const QVariant&) { throw db::DbError(db::err::GeneralFailure, QStringLiteral("cortada")); };
  EXPECT_THROW(atualiza(falha), db::DbError);
  EXPECT_EQ(titulos(), antes);
  EXPECT_FALSE(db::hasTwinColumn(database(), tabela(kTitulos)));
  atualiza();
  EXPECT_EQ(titulos(), mescladas());
}

// An installation whose key's index is made already holds no twins: the
// start leaves its rows and its index as they are, and adds no mark.
TEST_F(Gemeas, AKeyMadeAlreadyIsLeftAsItIs) {
  titulo("A1", "1", 50, false);
  atualiza();
  EXPECT_FALSE(db::hasTwinColumn(database(), tabela(kTitulos)));
  EXPECT_THROW(titulo("A1", "1", 50, false), db::DbError);
  atualiza();
  EXPECT_EQ(conta(kTitulos), 1);
}


}  // namespace
