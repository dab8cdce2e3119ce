/*
 * Settles what a note needs before it is issued: offset text, setting files, and counts, checks
 * and removals on the working lines. The working-line functions join the caller's company filter
 * with the station's own through dositens, so one station does not count or delete another's
 * lines. The stored-note check reads the header table instead and uses the caller's filter alone.
 */
#include "fiscal/emission_record.h"

#include "common/setting_files.h"
#include "company/numeros.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

namespace fiscal {
namespace {

// The lines of one kind of the note, within the filter.
const QString LinhasDoTipo =
    QStringLiteral("FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND TIPO = ? AND servico = ?");

// The filter's placeholders stand last in each statement, so its values are appended after the
// statement's own; another order would bind them to the wrong columns.
db::Params comfiltro(db::Params p, const db::SqlCondition& filtro) {
  p += filtro.params;
  return p;
}

// The filter of the station's own working items.
db::SqlCondition dositens(const db::Connection& bnc1, const db::SqlCondition& filtro) {
  const db::SqlCondition estacao = daestacao(bnc1);
  return {filtro.sql + estacao.sql, filtro.params + estacao.params};
}

}  // namespace

QString fusohorario(bool semverao, const QString& cidade) {
  const auto e = [&cidade](const char* nome) { return cidade.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; };
  const int horas = e("Fernando de Noronha") ? 2 : e("Manaus") ? 4 : 3;
  // The hour is padded to two digits: Manaus has 4, which gives "-04:00" when semverao is true and
  // "-03:00" when it is false.
  return QStringLiteral("-%1:00").arg(semverao ? horas : horas - 1, 2, 10, QLatin1Char('0'));
}

bool gravaambiente(const QString& pastacertificado, int ambiente) {
  return common::gravaarquivoconfig(pastacertificado, QStringLiteral("AMBIENTE.TXT"),
                                    QString::number(ambiente) + QStringLiteral("\r\n"));
}

bool gravaserie(const QString& pastadados, int tiponota, const QString& serie) {
  const QString nome = tiponota == 3   ? QStringLiteral("serienfe.TXT")
                       : tiponota == 4 ? QStringLiteral("serienfse.TXT")
                       : tiponota == 5 ? QStringLiteral("serienfce.TXT")
                                       : QString();
  // Other types have no series file, so they stop here before anything is written.
  if (nome.isEmpty()) return false;
  // Up to 15 significant digits are kept, and a whole number is written without a decimal part.
  const QString numero = QString::number(company::numeroinicial(serie.trimmed()), 'g', 15);
  return common::gravaarquivoconfig(pastadados, nome, numero + QStringLiteral("\r\n"));
}

int contaitens(const db::Connection& bnc1, const QString& numero, int tiponota, bool servico, const db::SqlCondition& empresa) {
  const db::SqlCondition filtro = dositens(bnc1, empresa);
  const db::RecordSet rs = bnc1.query(QStringLiteral("SELECT COUNT(*) ") + LinhasDoTipo + filtro.sql,
                                      comfiltro({numero, tiponota, servico}, filtro));
  return rs.count() == 0 ? 0 : rs.value(0).toInt();
}

int retiraexcedentes(const db::Connection& bnc1, const QString& numero, int tiponota, bool servico, int excesso,
                     const db::SqlCondition& empresa) {
  const db::SqlCondition filtro = dositens(bnc1, empresa);
  const QString linhas = QStringLiteral("SELECT [CODIGO DO PRODUTO], [DESCRIÇÃO] ") + LinhasDoTipo + filtro.sql +
                         QStringLiteral(" ORDER BY id");
  // Code and description come between the kind's three values and the filter's, and the parameters
  // below keep that order.
  const QString apaga = QStringLiteral("DELETE ") + LinhasDoTipo +
                        QStringLiteral(" AND [CODIGO DO PRODUTO] = ? AND [DESCRIÇÃO] = ?") + filtro.sql;
  db::Transaction tx(bnc1.database());
  int removidas = 0;
  // With lines A, B, C, D and an excess of 2, the first pass removes A and the second, reading B,
  // C, D, removes C; B and D stay. The lines are read again on each pass because a delete may take
  // several at once, so the total removed can exceed excesso.
  for (int passe = 0; passe < excesso; ++passe) {
    db::RecordSet rs = bnc1.query(linhas, comfiltro({numero, tiponota, servico}, filtro));
    // The first line on the first pass, then the one after the first of those left.
    if (passe > 0) rs.moveNext();
    // From the second pass on, a single remaining line also ends the loop, since the step forward
    // has already passed it.
    if (rs.eof()) break;
    removidas += int(bnc1.execute(apaga, comfiltro({numero, tiponota, servico, rs.value(0), rs.value(1)}, filtro)));
  }
  tx.commit();
  return removidas;
}

void apagaprodutos(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& empresa) {
  const db::SqlCondition filtro = dositens(bnc1, empresa);
  // The false bound to servico limits the delete to product lines; service lines stay.
  bnc1.execute(QStringLiteral("DELETE ") + LinhasDoTipo + filtro.sql, comfiltro({numero, tiponota, false}, filtro));
}

bool itemsemncm(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& empresa) {
  const db::SqlCondition filtro = dositens(bnc1, empresa);
  // LinhasDoTipo is not used here because its servico condition would confine the check to one
  // kind of line.
  const db::RecordSet rs = bnc1.query(
      QStringLiteral("SELECT id FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND TIPO = ? AND NCM = ?") + filtro.sql +
          QStringLiteral(" LIMIT 1"),
      comfiltro({numero, tiponota, QString(QLatin1String(""))}, filtro));
  return rs.count() > 0;
}

bool notaeletronicasalva(const db::Connection& bnc, int tiponota, const QString& numero, const db::SqlCondition& filtro) {
  const TabelaNota t = tabeladanota(tiponota);
  // The table name is put in before the filter is appended, so arg never touches the filter's
  // text. The status bound here is the one tabeladanota gives for the type.
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [NUMERO DA NOTA] FROM [%1] WHERE [NUMERO DA NOTA] = ? AND status = ?").arg(t.tabela) + filtro.sql +
          QStringLiteral(" LIMIT 1"),
      comfiltro({numero, t.status}, filtro));
  return rs.count() > 0;
}

}  // namespace fiscal
