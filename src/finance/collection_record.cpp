/*
 * Reads and marks receivables for the collection screen and looks up the files of the remittance
 * folder. Conditions are built once as text with placeholders, then shared by the SELECT that
 * lists rows and the UPDATE that marks them, so both work on the same terms. Their values travel
 * in separate lists that must keep the order of the placeholders, with the company filter's last.
 * lecontas turns rows into display texts for both the period and the code range listings. The file
 * functions use no database and accept only names that pass nomesimples.
 */
#include "finance/collection_record.h"

#include <QDir>
#include <QRegularExpression>
#include <QTime>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace finance {
namespace {

// The column name is one of two literals, which is why it can be put into the SQL text while the
// dates themselves are bound as values.
QString colunadata(const PeriodoCobranca& p) {
  return p.pelaemissao ? QStringLiteral("[DATA EMISSAO]") : QStringLiteral("[DATA VENCIMENTO]");
}

// The receivables of the bank in the period, unpaid, within the filter.
QString condicao(const PeriodoCobranca& p, bool sorecusadas) {
  // The placeholders stand for first day, last day, paid flag and bank, in that order. `valores`
  // supplies them and must change together with this text.
  QString sql = QStringLiteral(" WHERE %1 >= ? AND %1 <= ? AND PAGO = ? AND [NUMERO DO BANCO] = ?")
                    .arg(colunadata(p));
  // The parentheses keep the OR to itself. Without them, rows with occurrence "03" would match
  // whatever their bank or date.
  if (sorecusadas) sql += QStringLiteral(" AND (ocorrencia IS NULL OR ocorrencia = ?)");
  return sql;
}

db::Params valores(const PeriodoCobranca& p, const QString& banco, bool sorecusadas, const db::SqlCondition& filtro) {
  // The last day runs to 23:59:00, so a receivable dated 18:30 on that day is still within the
  // period.
  db::Params v{QDateTime(p.inicio, QTime(0, 0)), QDateTime(p.fim, QTime(23, 59)), false, banco};
  // Added only when `condicao` was built with the same flag, since its extra placeholder exists
  // only then.
  if (sorecusadas) v << QStringLiteral("03");
  return v + filtro.params;
}

// A date as day/month/year, with its time when it has one.
QString textodata(const db::Value& v) {
  if (v.isNull()) return {};
  const QDateTime d = v.toDateTime();
  // A value that cannot be read as a date is shown as it is stored rather than lost.
  if (!d.isValid()) return v.text();
  // Midnight is taken to mean that there is no time: 5 March 2024 at 00:00 shows as "05/03/2024",
  // and at 14:30 as "05/03/2024 14:30:00".
  return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy")) : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// An amount as amounts are shown ("150,50"); "" for a null.
QString textovalor(const db::Value& v) { return v.isNull() ? QString() : v.toMoney().format(); }

// The receivables of the condition, by code, as the list shows them.
QList<ContaCobranca> lecontas(const db::Connection& bnc, const QString& onde, const db::Params& v) {
  // The cells are read by position, so the order of these columns must match both the indexes
  // below and the order of the fields in ContaCobranca.
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT CODIGO, [DATA EMISSAO], [DATA VENCIMENTO], [NOME CLIENTE], "
                                              "[VALOR TOTAL A PAGAR], TITULO, [NUMERO DO BANCO], CAIXA FROM [CONTAS A RECEBER]") +
                                   onde + QStringLiteral(" ORDER BY CODIGO"),
                               v);
  QList<ContaCobranca> contas;
  contas.reserve(rs.count());
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    contas.append({rs[0].text(), textodata(rs[1]), textodata(rs[2]), rs[3].text(), textovalor(rs[4]), rs[5].text(), rs[6].text(),
                   rs[7].text()});
  return contas;
}

}  // namespace

// The list is built at the first call and the same one is returned by reference ever after. An
// entry must begin with its two-digit code, because itau::instrucao takes just the first two
// characters: "70 A 75 -USO DO BANCO" yields "70".
const QStringList& instrucoesbancarias() {
  static const QStringList lista = {
      QStringLiteral("02-DEVOLVER  APÓS 05 DIAS DO VENCIMENTO"),
      QStringLiteral("03-DEVOLVER  APÓS 30 DIAS DO VENCIMENTO"),
      QStringLiteral("05-RECEBER CONFORME INSTRUÇÕES NO PRÓPRIO TÍTULO"),
      QStringLiteral("06-DEVOLVER  APÓS 10 DIAS DO VENCIMENTO"),
      QStringLiteral("07-DEVOLVER  APÓS 15 DIAS DO VENCIMENTO"),
      QStringLiteral("08-DEVOLVER  APÓS 20 DIAS DO VENCIMENTO"),
      QStringLiteral("09-PROTESTAR"),
      QStringLiteral("10-NÃO PROTESTAR "),
      QStringLiteral("11-DEVOLVER  APÓS 25 DIAS DO VENCIMENTO"),
      QStringLiteral("12-DEVOLVER  APÓS 35 DIAS DO VENCIMENTO"),
      QStringLiteral("13-DEVOLVER  APÓS 40 DIAS DO VENCIMENTO"),
      QStringLiteral("14-DEVOLVER  APÓS 45 DIAS DO VENCIMENTO"),
      QStringLiteral("15-DEVOLVER  APÓS 50 DIAS DO VENCIMENTO"),
      QStringLiteral("16-DEVOLVER  APÓS 55 DIAS DO VENCIMENTO"),
      QStringLiteral("17-DEVOLVER  APÓS 60 DIAS DO VENCIMENTO"),
      QStringLiteral("18-DEVOLVER  APÓS 90 DIAS DO VENCIMENTO"),
      QStringLiteral("19-NÃO RECEBER APÓS 05 DIAS DO VENCIMENTO"),
      QStringLiteral("20-NÃO RECEBER APÓS 10 DIAS DO VENCIMENTO"),
      QStringLiteral("21-NÃO RECEBER APÓS 15 DIAS DO VENCIMENTO"),
      QStringLiteral("22-NÃO RECEBER APÓS 20 DIAS DO VENCIMENTO"),
      QStringLiteral("23-NÃO RECEBER APÓS 25 DIAS DO VENCIMENTO"),
      QStringLiteral("24-NÃO RECEBER APÓS 30 DIAS DO VENCIMENTO"),
      QStringLiteral("25-NÃO RECEBER APÓS 35 DIAS DO VENCIMENTO"),
      QStringLiteral("26-NÃO RECEBER APÓS 40 DIAS DO VENCIMENTO"),
      QStringLiteral("27-NÃO RECEBER APÓS 45 DIAS DO VENCIMENTO"),
      QStringLiteral("28-NÃO RECEBER APÓS 50 DIAS DO VENCIMENTO"),
      QStringLiteral("29-NÃO RECEBER APÓS 55 DIAS DO VENCIMENTO"),
      QStringLiteral("30-IMPORTÂNCIA DE DESCONTO POR DIA"),
      QStringLiteral("31-NÃO RECEBER APÓS 60 DIAS DO VENCIMENTO"),
      QStringLiteral("32-NÃO RECEBER APÓS 90 DIAS DO VENCIMENTO"),
      QStringLiteral("37-RECEBER ATÉ O ÚLTIMO DIA DO MÊS DE VENCIMENTO"),
      QStringLiteral("38-CONCEDER DESCONTO MESMO APÓS VENCIMENTO"),
      QStringLiteral("39-NÃO RECEBER APÓS O VENCIMENTO"),
      QStringLiteral("40-CONCEDER DESCONTO CONFORME NOTA DE CRÉDITO"),
      QStringLiteral("43-SUJEITO A PROTESTO SE NÃO FOR PAGO NO VENCIMENTO"),
      QStringLiteral("44-IMPORTÂNCIA POR DIA DE ATRASO A PARTIR DE DDMMAA"),
      QStringLiteral("45-TEM DIA DA GRAÇA"),
      QStringLiteral("46-USO DO BANCO"),
      QStringLiteral("47-DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"),
      QStringLiteral("51-RECEBER SOMENTE COM A PARCELA ANTERIOR QUITADA"),
      QStringLiteral("52-FAVOR EFETUAR PGTO  SOMENTE ATRAVÉS DESTA COBRANÇA BANCÁRIA"),
      QStringLiteral("53-USO DO BANCO"),
      QStringLiteral("54-APÓS VENCIMENTO PAGÁVEL SOMENTE NA EMPRESA"),
      QStringLiteral("56-USO DO BANCO"),
      QStringLiteral("57-SOMAR VALOR DO TÍTULO AO VALOR DO CAMPO MORA/MULTA CASO EXISTA"),
      QStringLiteral("58-DEVOLVER APÓS 365 DIAS DE VENCIDO"),
      QStringLiteral("59-COBRANÇA NEGOCIADA. PAGÁVEL SOMENTE POR ESTE BLOQUETO NA REDE BANCÁRIA"),
      QStringLiteral("61-TÍTULO ENTREGUE EM PENHOR EM FAVOR DO CEDENTE ACIMA"),
      QStringLiteral("70 A 75 -USO DO BANCO"),
      QStringLiteral("78-VALOR DA IDA ENGLOBA MULTA DE 10% PRO RATA"),
      QStringLiteral("79-COBRAR JUROS APÓS 15 DIAS DA EMISSÃO"),
      QStringLiteral("80-PAGAMENTO EM CHEQUE: SOMENTE RECEBER COM CHEQUE DE EMISSÃO DO SACADO"),
      QStringLiteral("81-PROTESTAR APÓS XX DIAS CORRIDOS DO VENCIMENTO "),
      QStringLiteral("82-PROTESTAR APÓS XX DIAS ÚTEIS DO VENCIMENTO"),
      QStringLiteral("83-OPERAÇÃO REF A VENDOR"),
      QStringLiteral("84-APÓS VENCIMENTO CONSULTAR A AGÊNCIA CEDENTE"),
      QStringLiteral("86-ANTES DO VENCIMENTO OU APÓS 15 DIAS, PAGÁVEL SOMENTE EM NOSSA SEDE"),
      QStringLiteral("87-USO DO BANCO"),
      QStringLiteral("88-NÃO RECEBER ANTES DO VENCIMENTO"),
      QStringLiteral("89-USO DO BANCO"),
      QStringLiteral("90-NO VENCIMENTO PAGÁVEL EM QUALQUER AGÊNCIA BANCÁRIA"),
      QStringLiteral("91-NÃO RECEBER APÓS XX DIAS DO VENCIMENTO"),
      QStringLiteral("92-DEVOLVER APÓS XX DIAS DO VENCIMENTO"),
      QStringLiteral("93-MENSAGENS NOS BLOQUETOS COM 30 POSIÇÕES"),
      QStringLiteral("94-MENSAGENS NOS BLOQUETOS COM 40 POSIÇÕES"),
      QStringLiteral("98-DUPLICATA / FATURA Nº"),
  };
  return lista;
}

QList<ContaCobranca> listacobranca(const db::Connection& bnc, const QString& banco, const PeriodoCobranca& periodo,
                                   bool sorecusadas, const db::SqlCondition& filtro) {
  // The filter's text goes last here, as its values go last in `valores`.
  const QString onde = condicao(periodo, sorecusadas) + filtro.sql;
  const db::Params v = valores(periodo, banco, sorecusadas, filtro);
  // The transaction opens before the reading and is committed after the marking, so the commit is
  // reached only when both statements have gone through.
  db::Transaction tx(bnc.database());
  // The test on the code is added to the list alone. The update runs over the rows without a code
  // as well, because those are the ones whose mark it must clear.
  QList<ContaCobranca> contas = lecontas(bnc, onde + QStringLiteral(" AND CODIGO IS NOT NULL"), v);
  // Marked when listed, cleared when not (no code); a row already so is
  // left alone.
  bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET separar = CASE WHEN CODIGO IS NULL THEN 0 ELSE 1 END") + onde +
                  QStringLiteral(" AND (separar IS NULL OR separar <> CASE WHEN CODIGO IS NULL THEN 0 ELSE 1 END)"),
              v);
  tx.commit();
  return contas;
}

QStringList caixasdoperiodo(const db::Connection& bnc, const QString& banco, const PeriodoCobranca& periodo,
                            const db::SqlCondition& filtro) {
  // `arg` replaces both occurrences of %1 with the same column. The bank's placeholder comes first
  // here, unlike in `condicao`, so the values are put together on the spot instead of by
  // `valores`.
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT DISTINCT CAIXA FROM [CONTAS A RECEBER] WHERE [NUMERO DO BANCO] = ? AND "
                                              "%1 >= ? AND %1 <= ?")
                                       .arg(colunadata(periodo)) +
                                   filtro.sql + QStringLiteral(" ORDER BY CAIXA"),
                               db::Params{banco, QDateTime(periodo.inicio, QTime(0, 0)), QDateTime(periodo.fim, QTime(0, 0))} +
                                   filtro.params);
  QStringList caixas;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) caixas << rs[0].text();
  return caixas;
}

void marcacobranca(const db::Connection& bnc, const QString& codigo, bool marcada, const db::SqlCondition& filtro) {
  // The mark is bound first because SET comes before WHERE. A code that matches no row changes
  // nothing, and the caller is not told.
  bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET separar = ? WHERE CODIGO = ?") + filtro.sql,
              db::Params{marcada ? 1 : 0, codigo} + filtro.params);
}

namespace {

// The range's receivables: codes from `inicial` to `final`, no slip number yet.
db::SqlCondition dafaixa(const QString& inicial, const QString& final_, const db::SqlCondition& filtro) {
  // An empty slip number counts as none, just like a null. The condition is kept in one place so
  // that what faixacobranca shows and what marcafaixa marks are chosen by the same rule.
  return {QStringLiteral(" WHERE CODIGO >= ? AND CODIGO <= ? AND (TITULO IS NULL OR TITULO = '')") + filtro.sql,
          db::Params{inicial, final_} + filtro.params};
}

}  // namespace

std::optional<FaixaCobranca> faixacobranca(const db::Connection& bnc, const QString& inicial, const QString& final_,
                                           const db::SqlCondition& filtro) {
  const db::SqlCondition onde = dafaixa(inicial, final_, filtro);
  QList<ContaCobranca> contas = lecontas(bnc, onde.sql, onde.params);
  // An empty range is reported as no result, which also keeps `first()` below from being called on
  // an empty list.
  if (contas.isEmpty()) return std::nullopt;
  FaixaCobranca f;
  // The bank must be taken before the list is moved into the result on the next line. If the range
  // spans several banks, the one of the lowest code is given.
  f.banco = contas.first().banco;
  f.contas = std::move(contas);
  return f;
}

// The condition is evaluated afresh at this call, not against the rows read earlier: a receivable
// that has received a slip number since the listing is no longer marked.
void marcafaixa(const db::Connection& bnc, const QString& inicial, const QString& final_, const db::SqlCondition& filtro) {
  const db::SqlCondition onde = dafaixa(inicial, final_, filtro);
  bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET separar = 1") + onde.sql, onde.params);
}

namespace {

// Spaces, accented letters and path separators all fail the pattern. "." and ".." consist of
// allowed characters, so they need their own refusal.
bool nomesimples(const QString& nome) {
  static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9._-]+$"));
  return simples.match(nome).hasMatch() && nome != QLatin1String(".") && nome != QLatin1String("..");
}

}  // namespace

QStringList arquivosremessa(const QString& pasta, const QString& padrao) {
  // "*.rem" leaves the ending ".rem". "*.*", and also any pattern that does not start with "*.",
  // leaves it empty, and an empty ending lets every plain name through.
  const QString fim = padrao.startsWith(QLatin1String("*.")) && padrao != QLatin1String("*.*") ? padrao.mid(1) : QString();
  QStringList nomes;
  // Subfolders and symbolic links are not listed, so arquivoremessa cannot return a path to one
  // either.
  for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name))
    if (nomesimples(nome) && (fim.isEmpty() || nome.endsWith(fim, Qt::CaseInsensitive))) nomes << nome;
  return nomes;
}

QString arquivoremessa(const QString& pasta, const QString& nome) {
  // The name has to be plain and also be present in the folder at this moment. The comparison is
  // case-sensitive: "A.rem" is not found when the file is listed as "a.rem", although the
  // pattern's ending ignores case.
  if (!nomesimples(nome) || !arquivosremessa(pasta, QStringLiteral("*.*")).contains(nome)) return {};
  return QDir(pasta).filePath(nome);
}

}  // namespace finance
