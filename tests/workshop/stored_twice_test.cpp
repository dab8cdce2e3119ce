// Rows an earlier version stored twice under a key the workshop's tables
// now hold unique: the structure update makes each group one by the
// table's rule, losing no revision and keeping what the users saved last,
// and a second start changes nothing.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/schema_update.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "registers/schema.h"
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
  const QString instrumento =
      QStringLiteral("INSERT INTO [CONTROLE DE AFERIACOES] (CODIGO, MARCA, [__versao], [__alteradoem]) VALUES ('00003', ?, ?, ?)");
  bnc6().execute(instrumento, {QStringLiteral("TOLEDO"), 2, QDateTime(QDate(2024, 1, 5), QTime(9, 0))});
  bnc6().execute(instrumento, {QStringLiteral("FILIZOLA"), 1, QDateTime(QDate(2024, 1, 5), QTime(9, 0))});
  atualiza();
  EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, LABORATORIO FROM AFERICAO ORDER BY CODIGO, [DATA DA AFERICAO]")),
            (QStringList{QStringLiteral("00003|EDITADA"), QStringLiteral("00003|OUTRA"), QStringLiteral("00005|SEGUNDA")}));
  EXPECT_EQ(linhas(QStringLiteral("SELECT MARCA FROM [CONTROLE DE AFERIACOES]")), QStringList{QStringLiteral("TOLEDO")});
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

}  // namespace
