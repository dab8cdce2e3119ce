/*
 * Keeps the IBS and CBS settings: declares their tables with the values delivered, reads them into
 * one structure, and checks and rewrites them. A note's build asks for the settings with a count
 * of changes, and a copy held by the process under a mutex is returned while that count and the
 * connection's name still match. Writers of what the copy holds discard it before their
 * transaction and after its commit. Lists of periods pass through one common check before they
 * replace the stored rows, since the lookups by day count on start order and on days that belong
 * to one period.
 */
#include "company/tax_reform_record.h"

#include <QLocale>
#include <QMutex>
#include <algorithm>
#include <cmath>

#include "common/one_row.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace company {

using db::ColumnType;

namespace {

// The names hold spaces, so the statements below put them in brackets.
const QString Periodos = QStringLiteral("ALIQUOTAS IBS CBS");
const QString Parametros = QStringLiteral("REFORMA TRIBUTARIA");
const QString Simples = QStringLiteral("ALIQUOTAS SIMPLES");
const QString BaseIcms = QStringLiteral("IBS CBS NA BASE DO ICMS");

// The states' answers as the program delivers them: where a state's
// answer was found, its words and reference; where none was, the IBS and
// CBS stay out of its ICMS base.
std::vector<QVariantList> respostasdosestados() {
  // Stored as the answer of a state missing from the list below; its DESDE stays null, which
  // ibscbsnabaseicms reads as outside the base.
  const QString semresposta = QStringLiteral(
      "Sem resposta publicada encontrada: o IBS e a CBS ficam fora da base do ICMS até que o estado responda de outro modo.");
  struct Resposta {
    const char* uf;
    QDate desde;
    const char* resposta;
    const char* fonte;
  };
  // An invalid date here means an answer was found but gives no day from which the taxes enter the
  // base. DF is stored so: its own words and reference, with DESDE null.
  const Resposta conhecidas[] = {
      {"DF", QDate(),
       "ICMS. Base de cálculo do imposto no ano de 2026, em face do início da implementação do sistema tributário previsto "
       "pela EC nº 132/2023. Exclusão da CBS e do IBS de sua composição.",
       "Receita do Distrito Federal, Solução de Consulta COTRI nº 23, de 31/10/2025 (DODF de 24/11/2025), processo SEI "
       "04044-00038195/2025-53"},
      {"PE", QDate(2027, 1, 1),
       "O ICMS tem como base de cálculo o valor da operação, o valor total cobrado do destinatário, e o IBS e a CBS, tributos "
       "repassados no preço, a compõem. Em 2026 não há valor financeiro de IBS e CBS a integrar a base do ICMS: eles não "
       "compõem o valor total da nota.",
       "SEFAZ-PE, Resolução de Consulta nº 39/2025 e seu esclarecimento de 04/12/2025 (www.sefaz.pe.gov.br)"},
      {"PR", QDate(2027, 1, 1),
       "Resposta publicada não encontrada: relata-se apenas que a Receita Estadual do Paraná sinalizou que o IBS e a CBS não "
       "compõem a base do ICMS em 2026. Entregue como a de São Paulo (compõem quando efetivamente exigíveis, de 2027 em "
       "diante): confira a resposta do estado.",
       "Receita Estadual do Paraná (ato não localizado)"},
      {"SP", QDate(2027, 1, 1),
       "II. O IBS e a CBS, quando efetivamente exigíveis, devem compor o valor da operação ou prestação para fins de ICMS, e, "
       "consequentemente, a base de cálculo do imposto estadual. III. Durante o exercício de 2026, os valores correspondentes "
       "ao IBS e à CBS não integrarão a base de cálculo do ICMS, considerando que a contribuição ao PIS e a COFINS serão "
       "incluídas na base de cálculo do imposto estadual por sua alíquota integral.",
       "SEFAZ-SP, Resposta à Consulta Tributária 33.083/2026, de 04/02/2026 (DOE de 05/02/2026), "
       "legislacao.fazenda.sp.gov.br/Paginas/RC33083_2026.aspx; no mesmo sentido a 32.303/2025"},
  };
  std::vector<QVariantList> linhas;
  // The 27 codes decide which rows exist; an entry of the table above whose code is not in this
  // list would never be used. RJ, for example, matches no entry and keeps the default words with
  // an empty reference, while SP gets its text and 01/01/2027.
  for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"}) {
    QVariantList l{QString::fromLatin1(uf), QVariant(), semresposta, QString()};
    for (const Resposta& r : conhecidas)
      if (qstrcmp(r.uf, uf) == 0)
        l = {QString::fromLatin1(uf), r.desde.isValid() ? QVariant(r.desde) : QVariant(),
             QString::fromUtf8(r.resposta), QString::fromUtf8(r.fonte)};
    linhas.push_back(l);
  }
  return linhas;
}

// Null becomes nullopt and not 0: a rate nobody typed must stay apart from a rate of zero, which
// is a valid one.
std::optional<double> numero(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  return db::toDouble(v);
}
// The way back of numero: a rate without a value is written as null.
QVariant gravado(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// The settings as last read, with the connection and the count of changes
// they were read at.
struct Guardada {
  QString conexao;
  // Starts at -1 with an empty connection name, so a count from 0 up does not match a copy that
  // was never filled.
  qint64 alteracoes = -1;
  ReformaTributaria reforma;
};
// Guards guardada, which is read and replaced by the process's callers; hold it for each access,
// but not during a database read.
QMutex guarda;
Guardada guardada;

// Puts back the unfilled state, count -1, so the next reformavigente goes to the database. It
// takes the mutex itself and QMutex is not recursive by default: calling it with guarda held would
// deadlock.
void descarta() {
  QMutexLocker l(&guarda);
  guardada = Guardada{};
}

}  // namespace

void declareTaxReformSchema(db::Schema& s) {
  // The periods of the rates, percent of the base. The law fixes those of
  // 2026 and of the IBS for 2027-2028; the CBS of 2027 on depends on a
  // yearly act, and the user types it.
  s.table(QStringLiteral("SENHAS"), Periodos)
      .col(QStringLiteral("INICIO"), ColumnType::Date)
      .notNull()
      .col(QStringLiteral("FIM"), ColumnType::Date)
      .col(QStringLiteral("PIBSUF"), ColumnType::Double)
      .col(QStringLiteral("PIBSMUN"), ColumnType::Double)
      .col(QStringLiteral("PCBS"), ColumnType::Double)
      .key({QStringLiteral("INICIO")})
      .counted()
      .seed({QStringLiteral("INICIO"), QStringLiteral("FIM"), QStringLiteral("PIBSUF"), QStringLiteral("PIBSMUN"),
             QStringLiteral("PCBS")},
            {{QDate(2026, 1, 1), QDate(2026, 12, 31), 0.10, 0.0, 0.90},
             {QDate(2027, 1, 1), QDate(2028, 12, 31), 0.05, 0.05, QVariant()}})
      .neverFinal(QStringLiteral("the tax rates of the notes, which the settings form rewrites"))
      .shared(QStringLiteral("the installation's settings, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // The dates the law gives, one row.
  db::TableBuilder p = s.table(QStringLiteral("SENHAS"), Parametros);
  p.col(QStringLiteral("GRUPOS REGIME NORMAL"), ColumnType::Date)
      .col(QStringLiteral("GRUPOS SIMPLES"), ColumnType::Date)
      .col(QStringLiteral("FIM PIS COFINS"), ColumnType::Date)
      .col(QStringLiteral("CST PIS COFINS"), ColumnType::Text, 2)
      .col(QStringLiteral("IBS CBS NO TOTAL"), ColumnType::Date);
  common::linhaunica(p)
      .counted()
      .seed({QStringLiteral("GRUPOS REGIME NORMAL"), QStringLiteral("GRUPOS SIMPLES"), QStringLiteral("FIM PIS COFINS"),
             QStringLiteral("CST PIS COFINS"), QStringLiteral("IBS CBS NO TOTAL")},
            {{QDate(2026, 8, 3), QDate(2027, 3, 1), QDate(2027, 1, 1), QStringLiteral("08"), QDate(2027, 1, 1)}})
      .neverFinal(QStringLiteral("the program's settings, which the settings form rewrites"))
      .shared(QStringLiteral("the installation's settings, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // Whether each state's ICMS base holds the IBS and CBS, beside the
  // state's answer.
  s.table(QStringLiteral("SENHAS"), BaseIcms)
      .col(QStringLiteral("UF"), ColumnType::Text, 2)
      .notNull()
      .col(QStringLiteral("DESDE"), ColumnType::Date)
      .col(QStringLiteral("RESPOSTA"), ColumnType::Memo)
      .col(QStringLiteral("FONTE"), ColumnType::Text, 250)
      .key({QStringLiteral("UF")})
      .counted()
      .seed({QStringLiteral("UF"), QStringLiteral("DESDE"), QStringLiteral("RESPOSTA"), QStringLiteral("FONTE")},
            respostasdosestados())
      .seedMatch({QStringLiteral("UF")})
      .neverFinal(QStringLiteral("the states' answers, which the settings form rewrites"))
      .shared(QStringLiteral("the installation's settings, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // Each company's effective rates inside the Simples, by period.
  s.table(QStringLiteral("SENHAS"), Simples)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 18)
      .notNull()
      .col(QStringLiteral("INICIO"), ColumnType::Date)
      .notNull()
      .col(QStringLiteral("FIM"), ColumnType::Date)
      .col(QStringLiteral("PIBSSN"), ColumnType::Double)
      .col(QStringLiteral("PCBSSN"), ColumnType::Double)
      .key({QStringLiteral("cnpj"), QStringLiteral("INICIO")})
      .neverFinal(QStringLiteral("a company's rates, which the settings form rewrites"))
      .company()
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));
}

// Goes through the whole list without stopping, so the last match wins; with periodos in start
// order that is the latest starting one. With the delivered periods, 10/03/2027 is past the end of
// the first and falls in the second, while 01/01/2029 falls in none and gives nullptr. The pointer
// aims into periodos and lasts only while that vector is neither changed nor destroyed.
const PeriodoIbsCbs* ReformaTributaria::periodo(const QDate& dia) const {
  const PeriodoIbsCbs* achado = nullptr;
  for (const PeriodoIbsCbs& p : periodos)
    if (p.inicio <= dia && (!p.fim || dia <= *p.fim)) achado = &p;
  return achado;
}

// The regime picks which of the two dates counts: 1 and 2 take the Simples one, 4 is refused at
// once, and any other text, an empty one included, is treated as the normal regime. With the
// delivered dates, a note of 01/09/2026 carries the groups under CRT 3 (from 03/08/2026) but not
// under CRT 1 (from 01/03/2027).
bool ReformaTributaria::comgrupos(const QString& crt, const QDate& dia) const {
  const QString c = crt.trimmed();
  if (c == QLatin1String("4")) return false;
  const bool simples = c == QLatin1String("1") || c == QLatin1String("2");
  const QDate& desde = simples ? grupossimples : gruposregimenormal;
  // A null QDate compares as earlier than any valid day, so without the isValid test a date never
  // set would turn the groups on for all notes.
  return desde.isValid() && dia >= desde;
}

// The first row with the state's code decides, whatever its case. A state without a row, or with
// no day in DESDE, answers false. As delivered, SP gives false on 31/12/2026 and true from
// 01/01/2027 on, that day included.
bool ReformaTributaria::ibscbsnabaseicms(const QString& uf, const QDate& dia) const {
  const QString estado = uf.trimmed();
  for (const IbsCbsNaBaseIcms& e : baseicms)
    if (e.uf.compare(estado, Qt::CaseInsensitive) == 0) return e.desde && e.desde->isValid() && dia >= *e.desde;
  return false;
}

// Reads the three tables afresh, without touching the copy kept by the process. Callers building
// notes go through reformavigente, which calls this when its copy does not serve.
ReformaTributaria lereforma(const db::Connection& bancsenha) {
  ReformaTributaria r;
  db::RecordSet p = bancsenha.query(QStringLiteral("SELECT * FROM [%1] ORDER BY unica LIMIT 1").arg(Parametros));
  // Without a row the dates stay invalid, and comgrupos then answers false for every regime.
  if (!p.eof()) {
    r.gruposregimenormal = db::toDate(p.value(QStringLiteral("GRUPOS REGIME NORMAL")));
    r.grupossimples = db::toDate(p.value(QStringLiteral("GRUPOS SIMPLES")));
    r.fimpiscofins = db::toDate(p.value(QStringLiteral("FIM PIS COFINS")));
    r.cstpiscofins = p.value(QStringLiteral("CST PIS COFINS")).toString().trimmed();
    r.tributosnototal = db::toDate(p.value(QStringLiteral("IBS CBS NO TOTAL")));
  }
  // The order matters beyond display: ReformaTributaria::periodo takes the last match as the
  // latest starting period.
  db::RecordSet rs = bancsenha.query(QStringLiteral("SELECT * FROM [%1] ORDER BY INICIO").arg(Periodos));
  for (; !rs.eof(); rs.moveNext()) {
    PeriodoIbsCbs x;
    x.inicio = db::toDate(rs.value(QStringLiteral("INICIO")));
    const QVariant fim = rs.value(QStringLiteral("FIM"));
    // A null FIM stays nullopt, which the lookups take as a period with no last day.
    if (!db::isNull(fim)) x.fim = db::toDate(fim);
    x.pibsuf = numero(rs.value(QStringLiteral("PIBSUF")));
    x.pibsmun = numero(rs.value(QStringLiteral("PIBSMUN")));
    x.pcbs = numero(rs.value(QStringLiteral("PCBS")));
    r.periodos.push_back(x);
  }
  db::RecordSet e = bancsenha.query(QStringLiteral("SELECT UF, DESDE, RESPOSTA, FONTE FROM [%1] ORDER BY UF").arg(BaseIcms));
  for (; !e.eof(); e.moveNext()) {
    IbsCbsNaBaseIcms x;
    // Trimmed because ibscbsnabaseicms trims only the code it is given; padding left here would
    // keep the two from matching.
    x.uf = e.value(QStringLiteral("UF")).toString().trimmed();
    const QVariant desde = e.value(QStringLiteral("DESDE"));
    if (!db::isNull(desde)) x.desde = db::toDate(desde);
    x.resposta = e.value(QStringLiteral("RESPOSTA")).toString();
    x.fonte = e.value(QStringLiteral("FONTE")).toString();
    r.baseicms.push_back(x);
  }
  return r;
}

// Updates by UF and never inserts, so the set of states stays as it is in the table. A state
// without a day is written with DESDE null, which takes the IBS and CBS out of its base again.
void gravabaseicms(const db::Connection& bancsenha, const std::vector<IbsCbsNaBaseIcms>& estados) {
  descarta();
  db::Transaction t(bancsenha.database(), db::Transaction::AllOrNothing);
  for (const IbsCbsNaBaseIcms& x : estados)
    bancsenha.execute(QStringLiteral("UPDATE [%1] SET DESDE = ?, RESPOSTA = ?, FONTE = ? WHERE UF = ?").arg(BaseIcms),
                      {x.desde ? QVariant(*x.desde) : QVariant(), x.resposta, x.fonte, x.uf.trimmed()});
  t.commit();
  // Discarded a second time because another thread may have filled the copy with the old rows
  // while the transaction was still open.
  descarta();
}

// Returns the settings by value, so the caller's structure is not affected when another thread
// replaces the copy. A copy read at count 7 serves while callers pass 7 on the same connection
// name; the first call with 8 reads the tables again and keeps the result under 8.
ReformaTributaria reformavigente(const db::Connection& bancsenha, qint64 alteracoes) {
  const QString& conexao = bancsenha.database().name();
  {
    // The lock ends with this block, so the database read below runs without it. Two threads may
    // then both read the tables, and the one that stores last leaves its copy.
    QMutexLocker l(&guarda);
    if (guardada.alteracoes == alteracoes && guardada.conexao == conexao) return guardada.reforma;
  }
  // Read after the count: a change between the two is read now and read
  // again at the next count.
  Guardada nova{conexao, alteracoes, lereforma(bancsenha)};
  QMutexLocker l(&guarda);
  guardada = nova;
  return nova.reforma;
}

// The CNPJ is trimmed here as in gravasimples, so both address the same rows. A company with
// nothing typed gives an empty list, in which periodosimples finds no period.
std::vector<PeriodoSimples> lesimples(const db::Connection& bancsenha, const QString& cnpj) {
  std::vector<PeriodoSimples> r;
  db::RecordSet rs =
      bancsenha.query(QStringLiteral("SELECT * FROM [%1] WHERE cnpj = ? ORDER BY INICIO").arg(Simples), {cnpj.trimmed()});
  for (; !rs.eof(); rs.moveNext()) {
    PeriodoSimples x;
    x.inicio = db::toDate(rs.value(QStringLiteral("INICIO")));
    const QVariant fim = rs.value(QStringLiteral("FIM"));
    if (!db::isNull(fim)) x.fim = db::toDate(fim);
    x.pibs = numero(rs.value(QStringLiteral("PIBSSN")));
    x.pcbs = numero(rs.value(QStringLiteral("PCBSSN")));
    r.push_back(x);
  }
  return r;
}

// Needs the list in start order, as lesimples returns it, for the last match to be the latest
// starting period. With one period for January 2027 and an open one from 01/02/2027, the day
// 15/02/2027 fails the first and takes the second. The result points into the caller's vector, so
// a temporary list must not be passed.
const PeriodoSimples* periodosimples(const std::vector<PeriodoSimples>& periodos, const QDate& dia) {
  const PeriodoSimples* achado = nullptr;
  for (const PeriodoSimples& p : periodos)
    if (p.inicio <= dia && (!p.fim || dia <= *p.fim)) achado = &p;
  return achado;
}

// Deletes the company's rows and inserts the list in one transaction, so a failure midway does not
// leave part of the periods. An empty list passes the check and clears the company. The process's
// copy needs no discard here, since these rates are not part of ReformaTributaria.
bool gravasimples(const db::Connection& bancsenha, const QString& cnpj, const std::vector<PeriodoSimples>& periodos, int* erro) {
  // Checked before the transaction opens: a refusal touches no row, and erro already holds the
  // index.
  if (!recusaperiodos(periodos, erro).isEmpty()) return false;
  db::Transaction t(bancsenha.database(), db::Transaction::AllOrNothing);
  bancsenha.execute(QStringLiteral("DELETE FROM [%1] WHERE cnpj = ?").arg(Simples), {cnpj.trimmed()});
  for (const PeriodoSimples& x : periodos)
    bancsenha.execute(QStringLiteral("INSERT INTO [%1] (cnpj, INICIO, FIM, PIBSSN, PCBSSN) VALUES (?, ?, ?, ?, ?)").arg(Simples),
                      {cnpj.trimmed(), x.inicio, x.fim ? QVariant(*x.fim) : QVariant(), gravado(x.pibs), gravado(x.pcbs)});
  t.commit();
  return true;
}

// Names the same three tables that lereforma reads. A table added there must be added here too, or
// a change to it would leave the old copy in use. The Simples rates stay out because the copy does
// not hold them.
QString alteracoesdareforma(const db::Connection& bancsenha) {
  return db::changeCountSql(bancsenha.catalog(), {Parametros, Periodos, BaseIcms});
}

namespace {

QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

namespace {

// A period of rates, whatever taxes it gives: its days and each rate with
// the name a refusal gives it.
struct PeriodoDeTaxas {
  QDate inicio;
  std::optional<QDate> fim;
  std::vector<std::pair<const char*, std::optional<double>>> taxas;
};

// Gives, for example, "de 01/01/2026 a 31/12/2026", or "de 01/01/2029 em diante" for an open
// period.
QString periodo(const PeriodoDeTaxas& p) {
  return p.fim ? QStringLiteral("de %1 a %2").arg(dia(p.inicio), dia(*p.fim)) : QStringLiteral("de %1 em diante").arg(dia(p.inicio));
}

// Checks each period by itself first, then neighbours in start order, and stops at the first
// refusal. The second pass relies on the first: by then the starts are valid and no end comes
// before its start. On success the text is empty and erro is left untouched, so callers must test
// the text and not the index.
QString recusa(const std::vector<PeriodoDeTaxas>& periodos, int* erro) {
  const auto recusada = [erro](std::size_t i, const QString& texto) {
    if (erro) *erro = int(i);
    return texto;
  };
  // Writes the rate in the refusal the way the user types it, with a decimal comma: 0,1 and not
  // 0.1.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  for (std::size_t i = 0; i < periodos.size(); ++i) {
    const PeriodoDeTaxas& x = periodos[i];
    if (!x.inicio.isValid() || (x.fim && (!x.fim->isValid() || *x.fim < x.inicio)))
      return recusada(i, QStringLiteral("o período não tem início, ou termina antes de começar."));
    for (const auto& [nome, taxa] : x.taxas) {
      // A rate not typed yet is no reason to refuse; the period is kept with a null there.
      if (!taxa) continue;
      const double v = *taxa;
      const QString qual = QStringLiteral("a alíquota %1 %2 (%3)").arg(QLatin1String(nome), br.toString(v, 'g', 15), periodo(x));
      // Zero is accepted and 100 itself is not.
      if (v < 0 || v >= 100) return recusada(i, qual + QStringLiteral(" não é uma porcentagem de 0 a 100."));
      // Shifts the permitted decimals to the left of the point and looks for a remainder: 0.1234
      // becomes 1234 and passes, 0.12345 becomes 1234.5 and is refused. The tolerance absorbs the
      // tiny error of binary fractions, which an exact comparison would take for extra decimals.
      const double escalada = v * std::pow(10.0, CasasAliquota);
      if (std::abs(escalada - std::round(escalada)) > 1e-6)
        return recusada(i, qual + QStringLiteral(" tem mais de %1 casas decimais, e a nota fiscal eletrônica leva até %1: "
                                                 "arredonde-a.")
                                      .arg(CasasAliquota));
    }
  }
  // In start order: an open period before another, then two sharing a day.
  std::vector<std::size_t> ordem(periodos.size());
  // Sorts indexes and not the periods, so erro can still give the place in the caller's list.
  for (std::size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) { return periodos[a].inicio < periodos[b].inicio; });
  // Comparing neighbours is enough: when each period ends before the next one starts, no two
  // further apart can share a day.
  for (std::size_t k = 0; k + 1 < ordem.size(); ++k) {
    const PeriodoDeTaxas& x = periodos[ordem[k]];
    const PeriodoDeTaxas& depois = periodos[ordem[k + 1]];
    // The open period itself is blamed here, since giving it a last day solves the case. Two
    // periods starting on the same day fall through to the next test.
    if (!x.fim && depois.inicio > x.inicio)
      return recusada(ordem[k], QStringLiteral("o período %1 não tem fim, mas outro começa depois dele (%2): só o último período "
                                               "fica sem fim, e as notas de %3 em diante levariam as alíquotas deste. Digite o "
                                               "último dia deste período.")
                                    .arg(periodo(x), periodo(depois), dia(depois.inicio)));
    // An open period gets this far only when the next starts on the same day. Both ends count as
    // inside: after a period ending 31/12/2026, a start on 31/12/2026 is refused and one on
    // 01/01/2027 passes. The index given is that of the later period.
    if (!x.fim || depois.inicio <= *x.fim)
      return recusada(ordem[k + 1], QStringLiteral("o período %1 tem dias em comum com o período %2: cada dia fica em um período "
                                                   "só. Acerte o início ou o fim de um deles.")
                                        .arg(periodo(depois), periodo(x)));
  }
  return {};
}

}  // namespace

// Copies the periods one for one and in the same order into the common shape, so the index from
// recusa is also the caller's.
QString recusaperiodos(const std::vector<PeriodoIbsCbs>& periodos, int* erro) {
  std::vector<PeriodoDeTaxas> p;
  for (const PeriodoIbsCbs& x : periodos) p.push_back({x.inicio, x.fim, {{"IBS UF", x.pibsuf}, {"IBS Mun", x.pibsmun}, {"CBS", x.pcbs}}});
  return recusa(p, erro);
}

QString recusaperiodos(const std::vector<PeriodoSimples>& periodos, int* erro) {
  std::vector<PeriodoDeTaxas> p;
  for (const PeriodoSimples& x : periodos) p.push_back({x.inicio, x.fim, {{"IBS", x.pibs}, {"CBS", x.pcbs}}});
  return recusa(p, erro);
}

// Empties the table and inserts the list, so a period missing from the list is gone; an empty list
// passes the check and leaves no periods at all. The transaction keeps a failed insert from
// leaving the table half filled.
bool gravaperiodos(const db::Connection& bancsenha, const std::vector<PeriodoIbsCbs>& periodos, int* erro) {
  if (!recusaperiodos(periodos, erro).isEmpty()) return false;
  descarta();
  db::Transaction t(bancsenha.database(), db::Transaction::AllOrNothing);
  bancsenha.execute(QStringLiteral("DELETE FROM [%1]").arg(Periodos));
  for (const PeriodoIbsCbs& x : periodos)
    bancsenha.execute(QStringLiteral("INSERT INTO [%1] (INICIO, FIM, PIBSUF, PIBSMUN, PCBS) VALUES (?, ?, ?, ?, ?)").arg(Periodos),
                      {x.inicio, x.fim ? QVariant(*x.fim) : QVariant(), gravado(x.pibsuf), gravado(x.pibsmun), gravado(x.pcbs)});
  t.commit();
  // Again after the commit, for the same reason as in gravabaseicms: a reader may have kept the
  // old periods in the meantime.
  descarta();
  return true;
}

}  // namespace company
