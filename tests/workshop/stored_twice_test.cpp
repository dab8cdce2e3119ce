// Rows an earlier version stored twice under a key the workshop's tables
// now hold unique: the structure update makes each group one by the
// table's rule, losing no revision and keeping what the users saved last,
// and a second start changes nothing.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/schema_update.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/twins.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "support/key_turns.h"
#include "support/test_database.h"
#include "workshop/schema.h"

namespace {

class GuardadasDuasVezes : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(workshop::declareSchema);
  }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  // The table as the earlier version made it: no unique index on the key.
  void semchaveunica(const QString& tabela) {
    const db::TableDef* t = db::schema().find(QStringLiteral("mestre5"), tabela);
    for (const QStringList& colunas : t->uniqueIndexes)
      database().executeNative(QStringLiteral("DROP INDEX %1.%2")
                                   .arg(db::quoteIdentifier(t->catalog), db::quoteIdentifier(db::uniqueIndexName(*t, colunas))));
  }
  // The update, as the newer program's starts run it.
  void atualiza() {
    for (int vez = 0; vez < 2; ++vez) core::atualizaestrutura(database(), db::schema());
  }
  QStringList linhas(const QString& sql) {
    const db::RecordSet rs = bnc6().query(sql);
    QStringList l;
    for (int i = 0; i < rs.count(); ++i) {
      QStringList c;
      for (int j = 0; j < rs.fieldCount(); ++j) c << db::toText(rs.valueAt(i, j));
      l << c.join(u'|');
    }
    return l;
  }
};

// An instrument's and a calibration's saves wrote whichever twin their
// look-up found: the one written last is kept, whatever its place.
TEST_F(GuardadasDuasVezes, OfAnInstrumentOrACalibrationTheRowWrittenLastIsKept) {
  for (const char* t : {"CONTROLE DE AFERIACOES", "AFERICAO"}) semchaveunica(QString::fromLatin1(t));
  const QDate dia(2024, 2, 10);
  const QString instrumento =
      QStringLiteral("INSERT INTO [CONTROLE DE AFERIACOES] (CODIGO, MARCA, [__versao], [__alteradoem]) VALUES ('00003', ?, ?, ?)");
  bnc6().execute(instrumento, {QStringLiteral("TOLEDO"), 2, QDateTime(QDate(2024, 1, 5), QTime(9, 0))});
  bnc6().execute(instrumento, {QStringLiteral("FILIZOLA"), 1, QDateTime(QDate(2024, 1, 5), QTime(9, 0))});
  // The other instrument the calibrations name.
  bnc6().execute(QStringLiteral("INSERT INTO [CONTROLE DE AFERIACOES] (CODIGO) VALUES ('00005')"));
  const QString afericao = QStringLiteral(
      "INSERT INTO AFERICAO (CODIGO, [DATA DA AFERICAO], LABORATORIO, [__versao], [__alteradoem]) VALUES (?, ?, ?, ?, ?)");
  const QVariant nunca(QMetaType(QMetaType::QDateTime));
  for (const auto& [codigo, lab, versao, em] :
       {std::tuple{"00003", "EDITADA", 4, QDateTime(QDate(2024, 3, 1), QTime(8, 0))},
        std::tuple{"00003", "PARADA", 1, QDateTime(QDate(2024, 2, 10), QTime(8, 0))},
        std::tuple{"00005", "PRIMEIRA", 0, QDateTime()}, std::tuple{"00005", "SEGUNDA", 0, QDateTime()}})
    bnc6().execute(afericao, {QString::fromLatin1(codigo), dia, QString::fromLatin1(lab), versao, em.isValid() ? QVariant(em) : nunca});
  // Another date of the code is another calibration.
  bnc6().execute(afericao, {QStringLiteral("00003"), dia.addDays(1), QStringLiteral("OUTRA"), 0, nunca});
  atualiza();
  EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, LABORATORIO FROM AFERICAO ORDER BY CODIGO, [DATA DA AFERICAO]")),
            (QStringList{QStringLiteral("00003|EDITADA"), QStringLiteral("00003|OUTRA"), QStringLiteral("00005|SEGUNDA")}));
  EXPECT_EQ(linhas(QStringLiteral("SELECT MARCA FROM [CONTROLE DE AFERIACOES] WHERE CODIGO = '00003'")),
            QStringList{QStringLiteral("TOLEDO")});
}

// A document's revisions stored under one number: the same revision twice
// is one, a different one takes the document's next number, in the order
// they were entered; revisions without a number are left as they are.
TEST_F(GuardadasDuasVezes, RevisionsOfOneNumberAreEachKeptUnderANumberOfTheirOwn) {
  semchaveunica(QStringLiteral("REVISAO"));
  const QString revisao = QStringLiteral(
      "INSERT INTO REVISAO (DOCUMENTO, REVISAO, DATA, DESCRICAO, RESPONSAVEL, RELACIONADO, [TIPO RELACAO]) VALUES (?, ?, ?, ?, 'BIA', ?, 1)");
  const QVariant semnumero(QMetaType(QMetaType::Int));
  const QDate dia(2024, 3, 1);
  for (const auto& [documento, numero, descricao, parte] :
       {std::tuple{"MANUAL.DOC", QVariant(9), "NOVE", "00012"}, std::tuple{"MANUAL.DOC", QVariant(10), "DEZ", "00012"},
        std::tuple{"MANUAL.DOC", QVariant(10), "OUTRA DEZ", "00012"}, std::tuple{"MANUAL.DOC", QVariant(10), "DEZ", "00012"},
        std::tuple{"MANUAL.DOC", QVariant(10), "DE OUTRA PARTE", "00099"}, std::tuple{"MANUAL.DOC", semnumero, "A MAO", "00012"},
        std::tuple{"MANUAL.DOC", semnumero, "A MAO", "00012"}})
    bnc6().execute(revisao, {QString::fromLatin1(documento), numero, dia, QString::fromLatin1(descricao), QString::fromLatin1(parte)});
  atualiza();
  EXPECT_EQ(linhas(QStringLiteral("SELECT RELACIONADO, REVISAO, DESCRICAO FROM REVISAO ORDER BY RELACIONADO, REVISAO, DESCRICAO")),
            (QStringList{QStringLiteral("00012||A MAO"), QStringLiteral("00012||A MAO"), QStringLiteral("00012|9|NOVE"),
                         QStringLiteral("00012|10|DEZ"), QStringLiteral("00012|11|OUTRA DEZ"),
                         QStringLiteral("00099|10|DE OUTRA PARTE")}));
}

// An invoice entered twice by an earlier version (two stations at once):
// a saved purchase is final, so both stay, the later marked as a twin and
// listed for a user to decide, each with the seals it brought in; the key
// holds every new purchase; a purchase of another issue date stays apart.
TEST_F(GuardadasDuasVezes, AnInvoiceEnteredTwiceKeepsBothPurchasesEachOwningItsSeals) {
  semchaveunica(QStringLiteral("aquisicao selos"));
  const auto compra = [&](const char* inicial, const QDate& emissao) {
    return db::toInteger(bnc6().scalar(QStringLiteral("INSERT INTO [aquisicao selos] (nota, [data emissao], inicial, final) "
                                                      "VALUES ('NF-1', ?, ?, '9') RETURNING id"),
                                       {emissao, QString::fromLatin1(inicial)}));
  };
  const QDate dia(2024, 3, 1);
  const qint64 primeira = compra("1", dia), segunda = compra("5", dia), outra = compra("7", dia.addDays(1));
  for (const auto& [numero, id] : {std::pair{"1", primeira}, std::pair{"2", primeira}, std::pair{"5", segunda},
                                   std::pair{"6", segunda}, std::pair{"7", outra}})
    bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], idcompra, [nf aquisicao], usado, danificado) "
                                  "VALUES (?, ?, 'NF-1', FALSE, FALSE)"),
                   {QString::fromLatin1(numero), id});
  atualiza();
  EXPECT_EQ(linhas(QStringLiteral("SELECT id, inicial, CASE WHEN [%1] <> 0 THEN 1 ELSE 0 END AS gemea FROM [aquisicao selos] ORDER BY id").arg(QLatin1String(db::TwinColumn))),
            (QStringList{QString::number(primeira) + QStringLiteral("|1|0"), QString::number(segunda) + QStringLiteral("|5|1"),
                         QString::number(outra) + QStringLiteral("|7|0")}));
  EXPECT_EQ(linhas(QStringLiteral("SELECT [numero selo], idcompra FROM selos ORDER BY [numero selo]")),
            (QStringList{QStringLiteral("1|%1").arg(primeira), QStringLiteral("2|%1").arg(primeira),
                         QStringLiteral("5|%1").arg(segunda), QStringLiteral("6|%1").arg(segunda),
                         QStringLiteral("7|%1").arg(outra)}));
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre5"), QStringLiteral("aquisicao selos"));
  ASSERT_EQ(db::markedTwins(database(), *t).size(), 1u);
  EXPECT_THROW(compra("3", dia), db::DbError);
}

// An order's progress stored in two rows by an earlier version (the
// progress sheet's first save beside the order's or the staging's empty
// row): the first row stays, the one every road reads, and takes what it
// lacked from the others, the first holding it; another order's row is
// left as it is.
TEST_F(GuardadasDuasVezes, AnOrdersProgressRowsBecomeTheFirstHoldingWhatEachHeld) {
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  testsupport::semchaveunica(database(), db::declaredTable(QStringLiteral("mestre3"), QStringLiteral("ANDAMENTO")));
  const QString linha = QStringLiteral(
      "INSERT INTO ANDAMENTO ([NUMERO RETIRADA], Triagem, [Data Triagem], PINTURA, INSPECAO) "
      "VALUES (?, ?, ?, ?, ?)");
  const QVariant nada(QMetaType(QMetaType::QString)), semdia(QMetaType(QMetaType::QDateTime));
  const QDateTime triagem(QDate(2024, 3, 4), QTime(9, 30));
  bnc4.execute(linha, {QStringLiteral("0001324001"), nada, semdia, QStringLiteral(""), nada});
  bnc4.execute(linha, {QStringLiteral("0001324001"), QStringLiteral("JOAO"), triagem, QStringLiteral("ZE"), nada});
  bnc4.execute(linha, {QStringLiteral("0001324001"), QStringLiteral("OUTRO"), semdia, nada, QStringLiteral("BIA")});
  bnc4.execute(linha, {QStringLiteral("0001324002"), QStringLiteral("SO"), semdia, nada, nada});
  const qint64 primeira =
      db::toInteger(bnc4.scalar(QStringLiteral("SELECT MIN(id) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = '0001324001'")));
  atualiza();
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT id, Triagem, [Data Triagem], PINTURA, INSPECAO FROM ANDAMENTO "
                                "ORDER BY [NUMERO RETIRADA]"));
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(db::toInteger(rs.valueAt(0, 0)), primeira);
  EXPECT_EQ(db::toText(rs.valueAt(0, 1)), QStringLiteral("JOAO"));
  EXPECT_EQ(db::toDateTime(rs.valueAt(0, 2)), triagem);
  EXPECT_EQ(db::toText(rs.valueAt(0, 3)), QStringLiteral("ZE"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 4)), QStringLiteral("BIA"));
  EXPECT_EQ(db::toText(rs.valueAt(1, 1)), QStringLiteral("SO"));
}

}  // namespace
