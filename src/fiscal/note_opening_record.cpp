/*
 * Gathers what a note needs when it is opened: its table, setting-file values, folders,
 * authoriser, service captions and next number. tabeladanota is the root of the lookups, since
 * identidadedanota, notacomautoridade and proximanota take table and status from it. The folder
 * functions write paths into the shared EstadoFiscal, and do so after pastadentro has accepted the
 * CNPJ. The statements on working items carry the condition of daestacao, which ties them to the
 * rows of the running copy.
 */
#include "fiscal/note_opening_record.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>

#include "common/every_company.h"
#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/issuing_company.h"
#include "common/setting_files.h"
#include "common/system_settings.h"
#include "company/company_record.h"
#include "company/numeros.h"
#include "fiscal/fiscal_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/client_record.h"

namespace fiscal {
namespace {

// The number a setting file begins with, or nothing without the file.
std::optional<double> numerodoarquivo(const QString& pasta, const QString& nome) {
  const std::optional<QString> texto = common::learquivoconfig(pasta, nome);
  if (!texto) return std::nullopt;
  // The qualifier matters: the fiscal namespace has a numeroinicial of its own, and this call is
  // to the one in company.
  return company::numeroinicial(*texto);
}

// To the nearest whole number, a half to the even one.
int inteiropar(double v) {
  // Converting a NaN or an out-of-range double to int is undefined, so such values become 0 first.
  if (!std::isfinite(v) || std::fabs(v) > 1e9) return 0;
  // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
  // gives 4.
  return int(std::nearbyint(v));
}

// The folder of the company under `base`; empty when the CNPJ names none
// that stays inside it.
QString pastadentro(const QString& base, const QString& cnpj) {
  const QString nome = pastadaempresa(cnpj);
  // An empty name would resolve to the base folder itself, so it is turned away before the path is
  // built.
  if (nome.isEmpty() || base.isEmpty()) return {};
  // Cleaned before the test below, so that the comparison sees a path without "." or ".." steps.
  const QString pasta = QDir::cleanPath(QDir(base).filePath(nome));
  return common::dentrodapasta(pasta, base) ? pasta : QString();
}

}  // namespace

// Two modes share a table and differ by status: 1 and 3 use NOTAS, 2 and 4 use NOTAS1. A query by
// number alone could therefore hit a note of the other mode. Any value outside 1 to 4 falls to
// NFCE.
TabelaNota tabeladanota(int tiponota) {
  switch (tiponota) {
    case 1:
      return {QStringLiteral("NOTAS"), false};
    case 2:
      return {QStringLiteral("NOTAS1"), false};
    case 3:
      return {QStringLiteral("NOTAS"), true};
    case 4:
      return {QStringLiteral("NOTAS1"), true};
    default:
      return {QStringLiteral("NFCE"), true};
  }
}

db::SqlCondition filtroempresa(const common::IssuingCompany& e) {
  return e.filtrovarias();
}

// The text has neither WHERE nor a leading AND, so it can stand first in a condition. Its
// parameters run number, status, filter.
db::SqlCondition identidadedanota(int tiponota, const QString& numero, const common::IssuingCompany& e) {
  const db::SqlCondition filtro = filtroempresa(e);
  return {QStringLiteral("[NUMERO DA NOTA] = ? AND status = ?") + filtro.sql,
          db::Params{numero, tabeladanota(tiponota).status} + filtro.params};
}

bool notacomautoridade(const db::Connection& bnc, int tiponota, const QString& numero, const common::IssuingCompany& e) {
  if (numero.trimmed().isEmpty()) return false;
  const TabelaNota t = tabeladanota(tiponota);
  const db::TableDef* cabecalho = db::schema().find(bnc.catalog(), t.tabela);
  // A table that the schema does not list, or one without a rule for final rows, answers false
  // without a query.
  if (!cabecalho || !cabecalho->hasFinalRows()) return false;
  const db::SqlCondition onde = identidadedanota(tiponota, numero, e);
  // The rule stands in parentheses so that an OR inside it cannot escape the number and status
  // tests. The three texts go into a single arg call, which does not scan inserted text again for
  // place markers.
  return db::toInteger(bnc.scalar(
             QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2 AND (%3)").arg(t.tabela, onde.sql, cabecalho->finalRule.condition),
             onde.params)) > 0;
}

double aliquotaissdanota(const common::IssuingCompany& e, const common::SystemSettings& s) {
  // The company's own rate counts from two companies up; with one, the rate is setting 2.
  return e.numeroempresas > 1 ? e.aliquotaiss : s.valor(2);
}

// --- Setting files

int leambiente(const QString& pastacertificado) {
  const std::optional<double> n = numerodoarquivo(pastacertificado, QStringLiteral("ambiente.TXT"));
  // 1 needs a file whose number rounds to 1. A missing file, 0, or 1.5, which rounds to 2, all
  // give 2.
  return n && inteiropar(*n) == 1 ? 1 : 2;
}

std::optional<int> leserie(const QString& pastadados, int tiponota) {
  // Modes other than 3 and 4 read no file, and give the same none as a missing file.
  if (tiponota != 3 && tiponota != 4) return std::nullopt;
  const std::optional<double> n =
      numerodoarquivo(pastadados, tiponota == 3 ? QStringLiteral("serienfe.TXT") : QStringLiteral("serienfse.TXT"));
  if (!n) return std::nullopt;
  return inteiropar(*n);
}

int serieinutilizacao(const std::optional<int>& lida, int atual) {
  // A series that was read wins even when it is 0: 0 read with 5 current gives 1, not 5. The
  // current one serves when nothing was read.
  const int serie = lida.value_or(atual);
  return serie < 1 ? 1 : serie;
}

bool lehorarioverao(const QString& pastadados) {
  const std::optional<double> n = numerodoarquivo(pastadados, QStringLiteral("verao.dap"));
  // Not rounded, unlike the environment and the series: 0.4 already counts as on. A missing file
  // is off.
  return n && *n != 0;
}

bool gravahorarioverao(const QString& pastadados, bool verao) {
  // Writes the leading digit that lehorarioverao reads back; the result is that of the file write.
  return common::gravaarquivoconfig(pastadados, QStringLiteral("verao.dap"),
                                    verao ? QStringLiteral("1\r\n") : QStringLiteral("0\r\n"));
}

// Three outcomes: none without the file, the name with no message when it is empty or passes
// nomedearquivo, and otherwise an empty name with a message for the user.
std::optional<CertificadoGuardado> lecertificado(const QString& pastacertificado) {
  const std::optional<QString> valor = common::learquivoconfig(pastacertificado, QStringLiteral("certificado.txt"));
  if (!valor) return std::nullopt;
  if (valor->isEmpty() || common::nomedearquivo(*valor)) return CertificadoGuardado{*valor, {}};
  return CertificadoGuardado{{},
                             QStringLiteral("O nome guardado em certificado.txt não é o de um arquivo da pasta de certificados: "
                                            "escolha o certificado de novo.")};
}

// --- Fiscal folders

QString pastadaempresa(const QString& cnpj) {
  // Upper-cased so that one CNPJ with letters gives the same folder name whatever case it was
  // typed in.
  const QString nome = common::formatacamponumero(cnpj, 0).toUpper();
  // One character outside 0-9 and A-Z voids the whole name. An empty result is what pastadentro
  // reads as a refusal.
  for (const QChar c : nome)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))) return {};
  return nome;
}

SituacaoPastas criapastasfiscais(EstadoFiscal& estado, const QString& pastadados, const QString& cnpj, int tiponota) {
  // This return and the next leave `estado` as it was, so paths from an earlier call remain in it.
  if (tiponota != 3 && tiponota != 4 && tiponota != 5) return SituacaoPastas::Impressas;
  const QString empresa = pastadentro(pastadados, cnpj);
  if (empresa.isEmpty()) return SituacaoPastas::Recusadas;
  const QDir dir(empresa);
  // Modes 3 and 5 have separate folders, nfe and nfce, but both store theirs in estado.pastanfe,
  // so the last call decides which one it holds.
  const QString arquivos = dir.filePath(tiponota == 3   ? QStringLiteral("nfe")
                                        : tiponota == 5 ? QStringLiteral("nfce")
                                                        : QStringLiteral("nfse"));
  // Mode 5 shares the certificate folder of mode 3, under nfe; mode 4 has its own.
  const QString certificado =
      dir.filePath(tiponota == 4 ? QStringLiteral("nfse/certificado") : QStringLiteral("nfe/certificado"));
  const QString inutiliza = QDir(arquivos).filePath(QStringLiteral("inutiliza"));
  for (const QString& p : {empresa, arquivos, certificado, inutiliza}) common::criapasta(p);
  (tiponota == 4 ? estado.pastanfse : estado.pastanfe) = arquivos;
  estado.pastacertificado = certificado;
  estado.pastainutiliza = inutiliza;
  return SituacaoPastas::Criadas;
}

bool pastastransmissor(EstadoFiscal& estado, const QString& pastauninfe, const QString& cnpj) {
  const QString empresa = pastadentro(pastauninfe, cnpj);
  // Refused before either path is set, so on false both fields keep what they held. On success the
  // paths are only stored, no folder is created here.
  if (empresa.isEmpty()) return false;
  estado.pastaenvionfse = QDir(empresa).filePath(QStringLiteral("NFSE/Envio"));
  estado.pastaretornonfse = QDir(empresa).filePath(QStringLiteral("NFSE/retorno"));
  return true;
}

// --- Authoriser and municipality

QString autorizador(const QString& estado) {
  const QString uf = estado.toUpper();
  static const QStringList svan{QStringLiteral("MA"), QStringLiteral("PA"), QStringLiteral("PI")};
  static const QStringList svrs{QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("DF"),
                                QStringLiteral("ES"), QStringLiteral("PB"), QStringLiteral("RJ"), QStringLiteral("RN"),
                                QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("TO"),
                                QStringLiteral("SE")};
  if (svan.contains(uf)) return QStringLiteral("SVAN");
  if (svrs.contains(uf)) return QStringLiteral("SVRS");
  // These three states get a "3" after their letters: SP gives SP3. A state in no list comes back
  // upper-cased, as MG does, and so does empty text.
  if (uf == QLatin1String("SP") || uf == QLatin1String("PR") || uf == QLatin1String("BA")) return uf + u'3';
  return uf;
}

QString autorizadordaempresa(const db::Connection& bnc, const QString& cnpj, const QString& estado) {
  db::RecordSet rs;
  company::abreempresa(rs, bnc, cnpj);
  // The state counts only when the company has a row; without one the answer is SVRS whatever
  // `estado` says.
  return rs.count() > 0 ? autorizador(estado) : QStringLiteral("SVRS");
}

std::optional<QString> municipionfse(const db::Connection& bnc, const QString& estado, const QString& cidade) {
  // The city is compared in upper case on both sides, the state exactly as given. The ordering
  // makes the choice repeatable when several rows match.
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT municipio, CIDADE FROM webservices WHERE ESTADO = ? "
                                                    "AND UPPER(CIDADE) = ? ORDER BY municipio LIMIT 1"),
                                     {estado, cidade.toUpper()});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].text() + QStringLiteral(" - ") + rs[1].text();
}

// --- Service kinds

std::optional<QStringList> legendastiposervico(const db::Connection& bnc) {
  // The columns are read by position below, so this relies on the table's column order: name and
  // abbreviation in pairs, columns 0 and 1 for the first kind, 12 and 13 for the seventh.
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id LIMIT 1"));
  if (rs.count() == 0) return std::nullopt;
  QStringList legendas;
  for (int n = 0; n < 7; ++n) {
    // A kind without a name (the seventh, which the register never names)
    // is captioned by its abbreviation; one with neither stays uncaptioned.
    QString t = rs[2 * n].text().trimmed();
    if (t.isEmpty()) t = rs[2 * n + 1].text().trimmed();
    // "PINTURA" as the first kind becomes "&1-Pintura". A kind with no text still adds an empty
    // entry, so the list keeps seven and an index keeps matching its kind.
    legendas << (t.isEmpty() ? QString() : QStringLiteral("&%1-").arg(n + 1) + t.left(1) + t.mid(1).toLower());
  }
  return legendas;
}

// --- The month

void limitesdomes(EstadoFiscal& estado, const QDate& hoje) {
  estado.iniciomes = QDate(hoje.year(), hoje.month(), 1);
  // daysInMonth follows leap years: any day of February 2024 gives the 1st to the 29th.
  estado.fimmes = QDate(hoje.year(), hoje.month(), hoje.daysInMonth());
}

// --- Working items

QString estacaodositens(const db::Connection& bnc1) {
  // The user and the machine, then the running copy of the program (its
  // process, and its connection set within it, which lives as long as the
  // copy): two copies one user started on one machine keep their own
  // lines. The copy's part is kept whole within the column's 100
  // characters. No writer (before a login) is the empty text, never a null
  // that no row would equal.
  const QString& escritor = bnc1.owner().writer();
  if (escritor.isEmpty()) return QString(QLatin1String(""));
  const QString copia = QStringLiteral(" #%1-%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(quintptr(&bnc1.owner()), 0, 16);
  // The cut falls on the writer: with a copy part of 20 characters, 80 are left for it.
  return escritor.left(100 - copia.size()) + copia;
}

db::SqlCondition daestacao(const db::Connection& bnc1, const QString& prefixo) {
  // Starts with AND, so it must follow another condition. COALESCE lets rows with a null station
  // match the empty writer. `prefixo` goes in as it is, so an alias must bring its own dot, as in
  // "m.".
  return {QStringLiteral(" AND COALESCE(%1estacao, '') = ?").arg(prefixo), {estacaodositens(bnc1)}};
}

void apagaitensdanota(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro) {
  const db::SqlCondition estacao = daestacao(bnc1);
  bnc1.execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND TIPO = ?") + filtro.sql + estacao.sql,
               db::Params{numero, tiponota} + filtro.params + estacao.params);
}

void apagaitenssemnumero(const db::Connection& bnc1) {
  common::semfiltro(common::TodasEmpresas::ItensSemNumero);
  const db::SqlCondition estacao = daestacao(bnc1);
  // The parentheses are needed because AND binds tighter than OR: without them, rows with an empty
  // number would go whatever their station. Neither mode nor company narrows this delete.
  bnc1.execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS] WHERE ([NUMERO NOTA] = '' OR [NUMERO NOTA] IS NULL)") +
                   estacao.sql,
               estacao.params);
}

void renumeraitensdanota(const db::Connection& bnc1, const QString& de, const QString& para, int tiponota,
                         const db::SqlCondition& filtro) {
  const db::SqlCondition estacao = daestacao(bnc1);
  // The new number is bound before the old one, as SET comes before WHERE; swapped, the change
  // would run backwards.
  bnc1.execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET [NUMERO NOTA] = ? WHERE [NUMERO NOTA] = ? AND TIPO = ?") +
                   filtro.sql + estacao.sql,
               db::Params{para, de, tiponota} + filtro.params + estacao.params);
}

// --- The next number

ProximaNota proximanota(const db::Connection& bnc, int tiponota, const db::SqlCondition& filtro, int digitos, const QDate& hoje,
                        const std::optional<QString>& digitado) {
  const TabelaNota t = tabeladanota(tiponota);
  // Used for both the newest note and the next number, so the two look at the same set of notes.
  const db::SqlCondition onde{QStringLiteral("status = ?") + filtro.sql, db::Params{t.status} + filtro.params};
  db::Transaction tr(bnc.database());
  // The newest note: the latest emission date, and there the highest number
  // (a note without a number only when none of that date has one).
  const db::RecordSet ultima = bnc.query(QStringLiteral("SELECT [NUMERO DA NOTA], [DATA EMISSAO] FROM [%1] WHERE %2 "
                                                        "ORDER BY [DATA EMISSAO] DESC, [NUMERO DA NOTA] DESC LIMIT 1")
                                             .arg(t.tabela, onde.sql),
                                         onde.params);
  ProximaNota p;
  // Today stands in when there is no note yet or the newest one has no date.
  p.dataultimanota = ultima.count() > 0 && !ultima[1].isNull() ? db::toDate(ultima[1].variant()) : hoje;
  qint64 numero = 0;
  // The typed number is considered only when the newest note exists but has no number; in other
  // cases it is ignored.
  if (digitado && ultima.count() > 0 && ultima[0].isNull()) {
    const double n = company::numeroinicial(*digitado);
    // The bounds are tested before rounding: 12.6 gives 13, while 0.7 is refused and leaves 0. The
    // upper bound keeps llround within range.
    if (n >= 1 && n < 1e15) numero = std::llround(n);
  }
  // 0 means that no typed number was taken, so the next one comes from the table.
  if (numero <= 0) numero = db::next_number(bnc, t.tabela, QStringLiteral("NUMERO DA NOTA"), onde, db::Codes::AnyWidth);
  tr.commit();
  p.numero = registers::zeros(QString::number(numero), digitos);
  return p;
}

}  // namespace fiscal
