/*
 * Keeps the first day of each layout edition per environment in one settings table: declares it
 * with its starting rows, reads it into EdicaoNfse values and writes changed days back.
 * Environment and edition together identify a row throughout, as table key, seed match and UPDATE
 * condition, so a save can change the day and source of a row but never add or rename one. The two
 * naming functions work without the database, turning stored codes into Portuguese text.
 */
#include "company/nfse_editions_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace company {

using db::ColumnType;

namespace {

const QString Edicoes = QStringLiteral("EDICOES NFSE NACIONAL");

// The days the national portal's notices (gov.br/nfse) published.
std::vector<QVariantList> publicadas() {
  // The source text carries accents and "º", so it is decoded as UTF-8; read as Latin-1 it would
  // come out garbled. The edition codes are plain ASCII.
  const auto linha = [](int ambiente, const char* edicao, const QDate& desde, const char* fonte) {
    return QVariantList{ambiente, QString::fromLatin1(edicao), desde, QString::fromUtf8(fonte)};
  };
  // Values stand in the order of the column list given to seed() below. An edition has a row for
  // each environment it reaches: REFORMA2026 starts on 05/01/2026 in production but on 09/02/2026
  // in the restricted one.
  return {
      linha(2, EdicaoNfseRtc2025, QDate(2025, 12, 10),
            "Nota Técnica SE/CGNFS-e nº 004 v2.0 (10/12/2025): produção restrita com os grupos IBSCBS desde 10/12/2025"),
      linha(1, EdicaoNfseReforma2026, QDate(2026, 1, 5),
            "Nota Técnica SE/CGNFS-e nº 004 v2.0: leiaute da reforma em produção a partir de 05/01/2026"),
      linha(2, EdicaoNfseReforma2026, QDate(2026, 2, 9),
            "Nota Técnica SE/CGNFS-e nº 007 v1.0 (07/02/2026): produção e produção restrita a partir de 09/02/2026; "
            "esquemas de produção de 12/02/2026 (pacote v1.01-20260209) e de produção restrita de 13/02/2026"),
      linha(2, EdicaoNfseRevisao2026, QDate(2026, 11, 24),
            "Nota Técnica SE/CGNFS-e nº 009 v1.01, release 2: produção restrita em 24/11/2026 (pacote "
            "esquemas-xsd-producao-restrita-20261124; notícia do CGNFS-e de 25/11/2026)"),
      linha(1, EdicaoNfseRevisao2026, QDate(2026, 12, 7),
            "Nota Técnica SE/CGNFS-e nº 009 v1.01: releases 1 e 2 em produção em 07/12/2026 (notícia do CGNFS-e de "
            "25/11/2026, atualizada em 27/11, que adiou a data de 01/12/2026 da notícia de 29/10/2026)"),
  };
}

}  // namespace

void declareNfseEditionsSchema(db::Schema& s) {
  // DESDE and FONTE stay out of seedMatch because they are the columns gravaedicoesnfse rewrites.
  s.table(QStringLiteral("SENHAS"), Edicoes)
      .col(QStringLiteral("AMBIENTE"), ColumnType::Int16)
      .notNull()
      .col(QStringLiteral("EDICAO"), ColumnType::Text, 20)
      .notNull()
      .col(QStringLiteral("DESDE"), ColumnType::Date)
      .notNull()
      .col(QStringLiteral("FONTE"), ColumnType::Text, 250)
      .key({QStringLiteral("AMBIENTE"), QStringLiteral("EDICAO")})
      .seed({QStringLiteral("AMBIENTE"), QStringLiteral("EDICAO"), QStringLiteral("DESDE"), QStringLiteral("FONTE")}, publicadas())
      .seedMatch({QStringLiteral("AMBIENTE"), QStringLiteral("EDICAO")})
      .neverFinal(QStringLiteral("the program's settings, which the settings form rewrites"))
      .shared(QStringLiteral("the installation's settings, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));
}

std::vector<EdicaoNfse> leedicoesnfse(const db::Connection& bancsenha) {
  std::vector<EdicaoNfse> r;
  // The loop below reads the columns by position, so the SELECT list must keep this order. The
  // brackets are needed because the table name has spaces.
  db::RecordSet rs =
      bancsenha.query(QStringLiteral("SELECT AMBIENTE, EDICAO, DESDE, FONTE FROM [%1] ORDER BY AMBIENTE, DESDE").arg(Edicoes));
  for (; !rs.eof(); rs.moveNext())
    r.push_back({int(db::toInteger(rs.value(0))), rs.value(1).toString().trimmed(), db::toDate(rs.value(2)),
                 rs.value(3).toString().trimmed()});
  return r;
}

void gravaedicoesnfse(const db::Connection& bancsenha, const std::vector<EdicaoNfse>& edicoes) {
  // One transaction spans all the rows, and an exception in the loop leaves before the commit.
  db::Transaction t(bancsenha.database(), db::Transaction::AllOrNothing);
  // A pair the table lacks matches no row and adds none. The source is cut to the 250 characters
  // of its column.
  for (const EdicaoNfse& e : edicoes)
    bancsenha.execute(QStringLiteral("UPDATE [%1] SET DESDE = ?, FONTE = ? WHERE AMBIENTE = ? AND EDICAO = ?").arg(Edicoes),
                      {e.desde, e.fonte.left(250), e.ambiente, e.edicao});
  t.commit();
}

QString nomedaedicaonfse(const QString& edicao) {
  if (edicao == QLatin1String(EdicaoNfseRtc2025)) return QStringLiteral("NT 004 de 2025 (primeira da reforma)");
  if (edicao == QLatin1String(EdicaoNfseReforma2026)) return QStringLiteral("NT 004 v2.0 e NT 007 (reforma)");
  if (edicao == QLatin1String(EdicaoNfseRevisao2026)) return QStringLiteral("NT 009 (revisão do IBS/CBS)");
  // A code outside the three known ones is shown as stored.
  return edicao;
}

QString nomedoambientenfse(int ambiente) {
  // Any value but 1 reads as the restricted environment.
  return ambiente == 1 ? QStringLiteral("Produção") : QStringLiteral("Produção restrita");
}

}  // namespace company
