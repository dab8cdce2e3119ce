/*
 * Reads, checks and saves an order's service certificate, keeps its lines in step with the units
 * and hoses they come from, and stages both for printing. A header save does its refusal and
 * conflict tests before its first write, so an early return leaves the tables as they were. Lines
 * made from units and from hoses share one path: the items are read into memory, then reconciled
 * with the stored lines under the order's turn. The link columns tell made lines from typed ones,
 * and the two schema update steps at the end depend on them too, the second on links the first
 * writes.
 */
#include "workshop/certificate_record.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <deque>

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/free_naming.h"
#include "platform/db/installer.h"
#include "platform/db/progress.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

// Text of nothing but spaces counts as empty.
bool vazio(const QString& s) { return s.trimmed().isEmpty(); }
// Empty text is not a valid date here, though dia accepts it and stores null.
bool datavalida(const QString& s) { return !vazio(s) && common::readDayMonthYear(s).has_value(); }

// A typed date as the database keeps it: the day at midnight; null when
// empty.
QVariant dia(const QString& s) {
  // The null carries the date type, so the column still gets a date parameter.
  if (vazio(s)) return QVariant(QMetaType(QMetaType::QDate));
  const auto d = common::readDayMonthYear(s);
  // Text that cannot be read as a date is stored as null without any error, so conferecertificado
  // has to run before a save.
  return d ? QVariant(d->date()) : QVariant(QMetaType(QMetaType::QDate));
}

// The way back from dia: a null date shows as empty text, and a time of day is dropped.
QString textodia(const QVariant& v) {
  if (db::isNull(v)) return {};
  return db::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
}

// The order's main-line row, the one the panel loads.
db::SqlCondition linhadaordem(const QString& ordem) {
  // COALESCE makes a null flag count as false; a plain comparison with FALSE would leave such rows
  // out. Loading and claiming both use this condition, so they look at the same row.
  return {QStringLiteral("[NUMERO RETIRADA] = ? AND COALESCE([producao p1], FALSE) = FALSE"), {ordem}};
}

// The claim of the row the panel loaded; none when it loaded none (the
// save then writes every field).
std::optional<db::RowClaim> reivindica(const db::Connection& c, const QString& tabela, const db::SqlCondition& onde,
                                       const std::optional<db::LoadedRow>& lido, const db::ColumnValues& tela) {
  // No loaded row means no comparison with what is stored, and the caller falls back to its full
  // list of columns.
  if (!lido) return std::nullopt;
  return db::claimRow(c, tabela, onde, *lido, tela);
}

// The latest certificate row picked by `onde`, as read.
db::LoadedRow linhacertificado(const db::Connection& bnc6, const QString& onde, const db::Params& valores) {
  // `onde` goes into the SQL text itself, so it must be a condition written in the code, with the
  // values passed in `valores`. Certificates of the same date are decided by the highest id. With
  // no match the result is a default row, and callers test `stored`.
  db::RecordSet rs;
  rs.open(bnc6, QStringLiteral("SELECT * FROM certificados WHERE %1 ORDER BY data DESC, id DESC LIMIT 1").arg(onde), valores);
  if (rs.count() == 0) return {};
  rs.moveFirst();
  return db::loadedRow(rs);
}

// The services of a unit, as one line's text within the 50 characters of
// its column: the services' full names, or their short names when the full
// ones would not fit (all five short names take 46).
QString servicosdaunidade(const db::RecordSet& rs) {
  // The column to test, then the long and short texts for it. The names hold accents, hence the
  // reading as UTF-8.
  struct Servico {
    const char* coluna;
    const char* nome;
    const char* curto;
  };
  // The order here is the order of the services in the text. The first column's name has no tilde,
  // unlike its printed name, and must stay as the table spells it.
  static const Servico servicos[] = {{"INSPEÇAO", "INSPEÇÃO", "INSP."},
                                     {"RECARGA", "RECARGA", "RECARGA"},
                                     {"TESTE", "TESTE HIDROSTÁTICO", "TESTE HIDR."},
                                     {"PINTURA", "PINTURA", "PINTURA"},
                                     {"TROCA DE AGENTE", "TROCA DE AGENTE", "TROCA AGENTE"}};
  // Both lists are filled together, as the choice between them needs the joined length of the full
  // names.
  QStringList nomes, curtos;
  for (const Servico& s : servicos)
    if (db::toFlag(rs.value(QString::fromUtf8(s.coluna)))) {
      nomes << QString::fromUtf8(s.nome);
      curtos << QString::fromUtf8(s.curto);
    }
  // Inspection, recharge, test and painting give 8 + 7 + 18 + 7 letters and three separators of 3,
  // 49 in all, and keep the full names. With a change of agent instead of painting it is 57, so
  // the short names are used. No service gives empty text.
  const QString texto = nomes.join(QStringLiteral(" / "));
  return texto.size() <= 50 ? texto : curtos.join(u'/');
}

// A line as its columns hold it: each field within its column's width.
LinhaCertificado cabe(LinhaCertificado l) {
  // Longer text is cut without notice and shorter text is left as it is. The order is not cut,
  // because lines are found by it.
  l.tipo = l.tipo.left(15);
  l.capacidade = l.capacidade.left(10);
  l.servico = l.servico.left(50);
  l.numeroserie = l.numeroserie.left(15);
  l.patrimonio = l.patrimonio.left(25);
  l.selo = l.selo.left(18);
  l.resultado = l.resultado.left(30);
  return l;
}

// A line typed on the panel (no origin), or one made from the order's
// item `chave` of the column `origem` names.
void inserelinha(const db::Connection& c, const LinhaCertificado& linha, const QString& origem = {}, qint64 chave = 0) {
  // Cutting here covers typed and made lines alike, and matches the cut refazlinhas applies before
  // comparing.
  const LinhaCertificado l = cabe(linha);
  // The values follow the sequence of `colunas` below; a change to one needs the same change in
  // the other.
  const db::Params valores{l.ordem, l.tipo, l.capacidade, l.servico, l.numeroserie, l.patrimonio, l.selo, l.resultado};
  const QString colunas = QStringLiteral("[ordem retirada], tipo, capacidade, [serviço], [numero serie], patrimonio, selo, resultado");
  // This runs alone for a typed line and inside the transaction of refazlinhas for a made one.
  db::Transaction tr(c.database());
  // An order's lines are made and typed before its certificate is saved:
  // they stand under the order, which no certificate may hold yet.
  db::FreeNaming livre(c.database(), QStringLiteral("certificado dados"), {QStringLiteral("ordem retirada")},
                       QStringLiteral("certificados"));
  // A typed line leaves both link columns null, which is how later steps know it. `origem` becomes
  // a column name in the SQL, so it must be one of the constants below, not text from a user.
  if (origem.isEmpty())
    c.execute(QStringLiteral("INSERT INTO mestre5.[certificado dados] (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(colunas), valores);
  else
    c.execute(QStringLiteral("INSERT INTO mestre5.[certificado dados] (%1, [%2]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(colunas, origem),
              valores + db::Params{chave});
  tr.commit();
}

// An item of the order the certificate lists (a unit or a hose): its row
// key and its line.
struct Item {
  // The value stored in the line's link column: INDICE for a unit, the hidden key for a hose.
  qint64 chave = 0;
  LinhaCertificado linha;
};

// The order's lines made from the items `origem` names brought to `itens`
// as they are stored now, in the turn of the order's lines (the units'
// and the hoses' lines, each kind rebuilt through its own connection, are
// rows apart): a line whose item is not among them (rejected or gone), or
// a second line of one item, goes; a line whose item changed takes its
// values; an item without a line gets one.
void refazlinhas(const db::Connection& c, const QString& ordem, const QString& origem, const std::vector<Item>& itens) {
  // Works as a merge: stored lines are walked once to delete or update them, then the items left
  // without a line are inserted.
  db::Database& d = c.database();
  db::Transaction tr(d);
  // The turn is taken before the lines are read. Taken later, two stations could both see an item
  // without a line and each insert one.
  db::takeKeyTurn(c, QStringLiteral("certificado dados"), {ordem});
  // The hash points into `itens`, which must stay unchanged until the function ends.
  QHash<qint64, const Item*> porchave;
  for (const Item& i : itens) porchave.insert(i.chave, &i);
  // The link column's null test keeps typed lines and lines of the other kind out of reach of the
  // deletes below. Ordering by id makes the oldest line of an item the one that stays.
  const db::RecordSet rs = c.query(QStringLiteral("SELECT id, [%1], tipo, capacidade, [serviço], [numero serie], patrimonio, selo, "
                                                  "resultado FROM mestre5.[certificado dados] WHERE [ordem retirada] = ? AND "
                                                  "[%1] IS NOT NULL ORDER BY id")
                                       .arg(origem),
                                   {ordem});
  // Items that already have their line, used both to spot a second line and to find the items
  // still to insert.
  QSet<qint64> comlinha;
  for (int r = 0; r < rs.count(); ++r) {
    const QVariant id = rs.valueAt(r, 0);
    const qint64 chave = db::toInteger(rs.valueAt(r, 1));
    // A key not in the hash gives a null pointer, meaning the line's item is no longer wanted.
    const Item* item = porchave.value(chave);
    if (!item || comlinha.contains(chave)) {
      c.execute(QStringLiteral("DELETE FROM mestre5.[certificado dados] WHERE id = ?"), {id});
      continue;
    }
    comlinha.insert(chave);
    // The stored values were cut when written. Comparing uncut text would find an overlong field
    // changed on each run.
    const LinhaCertificado l = cabe(item->linha);
    // Same sequence as columns 2 to 8 of the query above, since the loop compares by position. The
    // order is left out because the query already fixes it.
    const QString agora[] = {l.tipo, l.capacidade, l.servico, l.numeroserie, l.patrimonio, l.selo, l.resultado};
    bool igual = true;
    for (int k = 0; k < 7; ++k) igual = igual && db::toText(rs.valueAt(r, 2 + k)) == agora[k];
    // A line that already matches is not written, so running this again on unchanged items updates
    // nothing.
    if (!igual)
      c.execute(QStringLiteral("UPDATE mestre5.[certificado dados] SET tipo = ?, capacidade = ?, [serviço] = ?, "
                               "[numero serie] = ?, patrimonio = ?, selo = ?, resultado = ? WHERE id = ?"),
                {l.tipo, l.capacidade, l.servico, l.numeroserie, l.patrimonio, l.selo, l.resultado, id});
  }
  // New lines come in the sequence of `itens`, so the caller's sorting decides their ids and with
  // them their place on the certificate.
  for (const Item& i : itens)
    if (!comlinha.contains(i.chave)) inserelinha(c, i.linha, origem, i.chave);
  tr.commit();
}

// The link columns of certificado dados. They are placed in SQL as column names and also tell a
// unit's line from a hose's.
const QString kOrigemUnidade = QStringLiteral("indice unidade");
const QString kOrigemMangueira = QStringLiteral("chave mangueira");
// Hose lines are stored with this kind and ligalinhasantigas recognises old hose lines by it, so
// changing it would break that match.
const QString kTipoMangueira = QStringLiteral("MANGUEIRA");

// Up to ten significant digits with a decimal comma and no padding zeros: 2.5 gives "2,5" and 10
// gives "10".
QString numero(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'g', 10); }

// The asset number, seal and test result of a unit from `v`, its [NUMERO
// FABRICANTE], [NUMERO DO SELO], APROVADO, TESTE and [PERC DE DEFORMACAO]
// in that order.
void certificadodaunidade(LinhaCertificado& l, const QVariant* v) {
  // `v` must point to five values. Fresh lines and the schema update both come through here, so an
  // old line ends up with the same texts a new one would get.
  l.patrimonio = db::toText(v[0]);
  l.selo = db::toText(v[1]);
  l.resultado = resultadodoteste(db::toFlag(v[2]), db::toFlag(v[3]), v[4]);
}

}  // namespace

QString legendapadrao(int i) {
  switch (i) {
    case 0:
      return QStringLiteral("ARMADOR/PROPRIETARIO/OUWNER:");
    case 1:
      return QStringLiteral("NOME DO NAVIO/SHIPING:");
    case 2:
      return QStringLiteral("Responsável de Bordo/Responsible of Edge:");
    // Only the first three positions have a default caption; any other index gives empty text.
    default:
      return {};
  }
}

// The first failure ends the check, so the sequence decides which message the user sees.
std::optional<FalhaCertificado> conferecertificado(const Certificado& c) {
  if (vazio(c.data)) return FalhaCertificado{QStringLiteral("Entre a data do certificado!!"), 1};
  if (!datavalida(c.data)) return FalhaCertificado{QStringLiteral("Data de Emissão Inválida!!"), 1};
  // An empty warranty date gets this same message, as datavalida rejects empty text; only the
  // issue date has a message of its own for that. The execution date below behaves alike.
  if (!datavalida(c.garantia)) return FalhaCertificado{QStringLiteral("Data de Garantia Inválida!!"), 5};
  if (!datavalida(c.dataexec)) return FalhaCertificado{QStringLiteral("Data de Execução Inválida!!"), 7};
  if (vazio(c.elaboradopor)) return FalhaCertificado{QStringLiteral("Entre o Nome do Responsável!!"), 2};
  // The save takes its turn on the number and finds the certificate by it, so a blank one must not
  // get through.
  if (vazio(c.numero)) return FalhaCertificado{QStringLiteral("Entre o Número do Certificado!!"), 0};
  return std::nullopt;
}

// The issue date and the captions stay empty in the result; the stored date can still be read from
// the row kept in `lido`.
std::optional<Certificado> certificadodaordem(const db::Connection& bnc6, const QString& ordem) {
  const db::LoadedRow linha = linhacertificado(bnc6, QStringLiteral("[ordem servico] = ?"), {ordem});
  if (!linha.stored) return std::nullopt;
  // A column the row does not have reads as null instead of failing.
  auto valor = [&](const char* coluna) { return linha.value(QString::fromUtf8(coluna)).value_or(QVariant()); };
  Certificado c;
  c.numero = db::toText(valor("numero"));
  c.elaboradopor = db::toText(valor("elaborado por"));
  c.executante = db::toText(valor("executante"));
  c.garantia = textodia(valor("garantia"));
  c.local = db::toText(valor("local"));
  c.dataexec = textodia(valor("dataexec"));
  c.responsaveltecnico = db::toText(valor("Responsavel tecnico"));
  c.responsavelbordo = db::toText(valor("Responsavel bordo"));
  // The whole row goes along because gravacertificado later needs its id and number, besides the
  // values to compare.
  c.lido = linha;
  return c;
}

db::LoadedRow ordemdocertificado(const db::Connection& bnc4, const QString& ordem) {
  return db::loadedRow(bnc4, QStringLiteral("ORDEM"), linhadaordem(ordem));
}

// Newest by id, that is by creation, and not by issue date as when an order's certificate is
// loaded.
QString ultimocertificado(const db::Connection& bnc6) {
  const db::RecordSet rs = bnc6.query(QStringLiteral("SELECT numero FROM certificados ORDER BY id DESC LIMIT 1"));
  if (rs.count() == 0) return QStringLiteral("--");
  return rs[0].text();
}

QString contatoempresa(const db::Connection& bnc) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT CONTATO FROM mestre1.EMPRESA LIMIT 1"));
  return rs.count() == 0 ? QString() : rs[0].text();
}

ResultadoCertificado gravacertificado(const db::Connection& bnc6, const db::Connection& bnc4, const QString& ordem,
                                      const QString& usuario, const Certificado& c) {
  // Opened before any read, so that the checks and the writes stand or fall together. Leaving
  // early returns without a commit.
  db::Transaction tr(bnc6.database());
  // In the number's turn: a station saving the same new number meanwhile is
  // waited for, and its certificate found (this order's, or another's).
  db::takeKeyTurn(bnc6, QStringLiteral("certificados"), {c.numero});
  // Sorted by id, so a refusal names the order of the oldest certificate with this number.
  const db::RecordSet donos =
      bnc6.query(QStringLiteral("SELECT [ordem servico] FROM certificados WHERE numero = ? ORDER BY id"), {c.numero});
  ResultadoCertificado r;
  // A number an earlier version let two orders share stays each one's: the
  // order that holds it saves its own certificate.
  bool daordem = false;
  // If orders A and B both hold number 120, a save from B finds itself and goes on, while one from
  // C is refused with A as the owner. Letter case makes no difference.
  for (int i = 0; i < donos.count(); ++i)
    if (db::toText(donos.valueAt(i, 0)).compare(ordem, Qt::CaseInsensitive) == 0) daordem = true;
  // A number nobody holds passes this test and leads to the insert further down.
  if (donos.count() > 0 && !daordem) {
    r.como = GravacaoCertificado::DeOutraOrdem;
    r.outraordem = db::toText(donos.valueAt(0, 0));
    return r;
  }
  // Number and order together, so that updating a shared number leaves the other order's
  // certificate alone.
  const db::SqlCondition donumero{QStringLiteral("numero = ? AND [ordem servico] = ?"), {c.numero, ordem}};
  // The order's certificate columns and captions.
  const db::ColumnValues naordem{
      {QStringLiteral("certificado"), c.numero},
      {QStringLiteral("data"), dia(c.data)},
      {QStringLiteral("elaborado por"), c.elaboradopor},
      {QStringLiteral("executante"), c.executante},
      {QStringLiteral("garantia"), dia(c.garantia)},
      {QStringLiteral("Dataexec"), dia(c.dataexec)},
      {QStringLiteral("local"), c.local},
      {QStringLiteral("Responsavel tecnico"), c.responsaveltecnico},
      {QStringLiteral("Responsavel bordo"), c.responsavelbordo},
      {QStringLiteral("frresp1"), c.frresp[0]},
      {QStringLiteral("frresp2"), c.frresp[1]},
      {QStringLiteral("frresp3"), c.frresp[2]},
      {QStringLiteral("frresp4"), c.frresp[3]},
      {QStringLiteral("frresp5"), c.frresp[4]},
  };
  const std::optional<db::RowClaim> naordemlida =
      reivindica(bnc4, QStringLiteral("ORDEM"), linhadaordem(ordem), c.ordemlida, naordem);
  // Returned before any write. `naordem` tells the caller the conflict is on the order's row and
  // not on the certificate's.
  if (naordemlida && !naordemlida->free()) {
    r.conflito = naordemlida;
    r.naordem = true;
    return r;
  }
  // The certificate's own columns, of the row the panel loaded when it is
  // still this number's.
  const db::ColumnValues nocertificado{
      {QStringLiteral("data"), dia(c.data)},
      {QStringLiteral("elaborado por"), c.elaboradopor},
      {QStringLiteral("executante"), c.executante},
      {QStringLiteral("garantia"), dia(c.garantia)},
      {QStringLiteral("dataexec"), dia(c.dataexec)},
      {QStringLiteral("local"), c.local},
      {QStringLiteral("Responsavel tecnico"), c.responsaveltecnico},
      {QStringLiteral("Responsavel bordo"), c.responsavelbordo},
  };
  // Stays invalid when the panel loaded no stored certificate; the final reading checks for that.
  const QVariant id = c.lido && c.lido->stored ? c.lido->value(QStringLiteral("id")).value_or(QVariant()) : QVariant();
  // The loaded row counts only if it was empty or still bears this number. If the panel loaded
  // certificate 50 and the user typed 51, the row of 50 must not be compared with what is saved as
  // 51, so it is dropped and no claim is made.
  const std::optional<db::LoadedRow> lido =
      c.lido && (!c.lido->stored || db::toText(c.lido->value(QStringLiteral("numero")).value_or(QVariant())) == c.numero)
          ? c.lido
          : std::nullopt;
  // A certificate opened as new finds the number's row, if another station
  // saved it meanwhile: created meanwhile, told as a change.
  const db::SqlCondition qual = lido && !lido->stored ? donumero : db::SqlCondition{QStringLiteral("id = ?"), {id}};
  // Without `lido` the condition above may hold a null id, which does no harm: reivindica returns
  // before using it.
  const std::optional<db::RowClaim> docertificado = reivindica(bnc6, QStringLiteral("certificados"), qual, lido, nocertificado);
  // The last point where the save can be refused; the writes start below.
  if (docertificado && !docertificado->free()) {
    r.conflito = docertificado;
    return r;
  }

  // With a claim these are just the fields the user changed, otherwise the full list.
  const db::ColumnValues& ordemescrita = naordemlida ? naordemlida->writes : naordem;
  // An unchanged panel leaves nothing to set, and an UPDATE with an empty SET list is not valid
  // SQL.
  if (!ordemescrita.empty()) {
    const db::SetClause sets = db::setClause(ordemescrita);
    bnc4.execute(QStringLiteral("UPDATE ORDEM SET %1 WHERE [NUMERO RETIRADA] = ?").arg(sets.sql), sets.params + db::Params{ordem});
  }
  // The user is stored only on this branch; an update leaves the recorded user as it was.
  if (donos.count() == 0) {
    bnc6.execute(QStringLiteral("INSERT INTO certificados (numero, data, [elaborado por], usuario, [ordem servico], executante, "
                                "garantia, dataexec, local, [Responsavel tecnico], [Responsavel bordo]) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {c.numero, dia(c.data), c.elaboradopor, usuario, ordem, c.executante, dia(c.garantia), dia(c.dataexec), c.local,
                  c.responsaveltecnico, c.responsavelbordo});
    r.como = GravacaoCertificado::Inserido;
  } else {
    // Same choice as for the order's row: the claim's changed fields, or all columns when nothing
    // was claimed.
    const db::ColumnValues& escritas = docertificado ? docertificado->writes : nocertificado;
    if (!escritas.empty()) {
      const db::SetClause sets = db::setClause(escritas);
      bnc6.execute(QStringLiteral("UPDATE certificados SET %1 WHERE %2").arg(sets.sql, donumero.sql), sets.params + donumero.params);
    }
    r.como = GravacaoCertificado::Alterado;
  }
  // Both rows are read again before the commit, still within the transaction, so another station's
  // later change cannot be taken for what this save left.
  const db::LoadedRow ordemagora = ordemdocertificado(bnc4, ordem);
  // A claimed row is read by its id. A new certificate has no id known here, so it is looked up by
  // number and order.
  const db::LoadedRow agora = docertificado && id.isValid() && !db::isNull(id)
                                  ? db::loadedRow(bnc6, QStringLiteral("certificados"), {QStringLiteral("id = ?"), {id}})
                                  : linhacertificado(bnc6, donumero.sql, donumero.params);
  tr.commit();
  // With a claim, `saved` gives the row the panel goes on holding; without one, the row just read
  // serves directly. The next save compares against these.
  r.ordemgravada = naordemlida ? naordemlida->saved(ordemagora) : ordemagora;
  r.gravado = docertificado ? docertificado->saved(agora) : agora;
  return r;
}

// Tests for strictly empty text, without the trimming vazio does. The asset number, seal and
// result are not asked for, since a typed line has none.
std::optional<FalhaCertificado> conferelinha(const LinhaCertificado& l) {
  if (l.tipo.isEmpty()) return FalhaCertificado{QStringLiteral("Entre o Tipo"), 0};
  if (l.capacidade.isEmpty()) return FalhaCertificado{QStringLiteral("Entre a Capacidade"), 1};
  if (l.servico.isEmpty()) return FalhaCertificado{QStringLiteral("Entre o Serviço Executado"), 2};
  if (l.numeroserie.isEmpty()) return FalhaCertificado{QStringLiteral("Entre o Número de Série"), 3};
  return std::nullopt;
}

// Passing no origin marks the line as typed, so refazlinhas never changes or removes it.
void lancalinha(const db::Connection& bnc6, const LinhaCertificado& l) { inserelinha(bnc6, l); }

// Deletes a line of any origin. One made from a unit or hose comes back the next time its lines
// are sent, because the item is then without a line.
void excluilinha(const db::Connection& bnc6, qint64 id) {
  bnc6.execute(QStringLiteral("DELETE FROM mestre5.[certificado dados] WHERE id = ?"), {id});
}

// The id comes first so that a grid row can be passed to excluilinha, and sorting by it shows the
// lines as they were entered.
QString consultalinhas() {
  return QStringLiteral(
      "SELECT id, [ordem retirada], tipo, capacidade, [serviço], [numero serie], patrimonio, selo, resultado FROM "
      "mestre5.[certificado dados] WHERE [ordem retirada] = ? ORDER BY id");
}

// With `aprovados` false, rejected units get lines too, marked "REPROVADO". A later call with true
// removes those, as their units are no longer among the items.
void envialinhasunidades(const db::Connection& bnc4, const QString& ordem, bool aprovados) {
  db::RecordSet rs = bnc4.query(QStringLiteral("SELECT * FROM mestre3.[NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? %1 ORDER BY INDICE")
                                    .arg(aprovados ? QStringLiteral("AND APROVADO = TRUE") : QString()),
                                {ordem});
  std::vector<Item> itens;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    Item i;
    i.chave = db::toInteger(rs.value(QStringLiteral("INDICE")));
    LinhaCertificado& l = i.linha;
    l.ordem = ordem;
    l.tipo = db::toText(rs.value(QStringLiteral("TIPO")));
    // A null capacity leaves the field empty rather than showing a zero with a unit of measure.
    const QVariant cap = rs.value(QStringLiteral("CAPACIDADE NORMAL"));
    l.capacidade =
        db::isNull(cap) ? QString() : numero(db::toDouble(cap)) + u' ' + db::toText(rs.value(QStringLiteral("UNIDADE")));
    // Removes the space left at the end when UNIDADE is empty; 10 with "KG" stays "10 KG".
    l.capacidade = l.capacidade.trimmed();
    l.servico = servicosdaunidade(rs);
    // ligalinhasantigas matches old lines on this same column, so the two must agree on what a
    // unit's serial number is.
    l.numeroserie = db::toText(rs.value(QStringLiteral("NUMERO NO CLIENTE")));
    // The sequence certificadodaunidade expects.
    const QVariant unidade[] = {rs.value(QStringLiteral("NUMERO FABRICANTE")), rs.value(QStringLiteral("NUMERO DO SELO")),
                                rs.value(QStringLiteral("APROVADO")), rs.value(QStringLiteral("TESTE")),
                                rs.value(QStringLiteral("PERC DE DEFORMACAO"))};
    certificadodaunidade(l, unidade);
    itens.push_back(i);
  }
  // Called even with no items, which removes the lines of units the order no longer has.
  refazlinhas(bnc4, ordem, kOrigemUnidade, itens);
}

void envialinhasmangueiras(const db::Connection& bnc5, const QString& ordem, bool aprovados) {
  // The fields are read by position below, so the column sequence matters. The key settles the
  // order of hoses with equal identification.
  db::RecordSet rs = bnc5.query(
      QStringLiteral(
          "SELECT [__chave] AS chave, IDENTIFICACAO, DIAMETRO, [COMPRIMENTO NOMINAL], [RESULTADO FINAL APROV] FROM "
          "mestre4.[TESTE DE MANGUEIRA] "
          "WHERE OSNUMERO = ? %1 ORDER BY IDENTIFICACAO, [__chave]")
          .arg(aprovados ? QStringLiteral("AND [RESULTADO FINAL APROV] = TRUE") : QString()),
      {ordem});
  std::vector<Item> itens;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    Item i;
    i.chave = db::toInteger(rs.value(0));
    LinhaCertificado& l = i.linha;
    l.ordem = ordem;
    l.tipo = kTipoMangueira;
    // A diameter of 1.5 and a length of 15 give 1,5"x15m, cut to the column's width when stored.
    l.capacidade = numero(db::toDouble(rs.value(2))) + u'"' + u'x' + numero(db::toDouble(rs.value(3))) + u'm';
    l.servico = QStringLiteral("INSPEÇÃO E TESTE HIDROSTÁTICO");
    l.numeroserie = db::toText(rs.value(1));
    // Passed as not tested because hoses have no expansion figure here, so the result is the bare
    // word.
    l.resultado = resultadodoteste(db::toFlag(rs.value(4)), false, {});
    itens.push_back(i);
  }
  refazlinhas(bnc5, ordem, kOrigemMangueira, itens);
}

// Both link columns must exist before this runs. Units and hoses are loaded into queues by
// matching key, then the unlinked lines draw from them.
void ligalinhasantigas(db::Database& d) {
  const QString mestre5 = QStringLiteral("mestre5"), linhas = QStringLiteral("certificado dados");
  if (!db::tableExists(d, mestre5, linhas)) return;
  // The separator keeps neighbouring fields apart: without it "A" and "BC" would make the same key
  // as "AB" and "C". Case folding lets texts differing only in letter case match.
  const auto chave = [](const QVariant& ordem, const QVariant& tipo, const QVariant& serie) {
    return db::toText(ordem).toCaseFolded() + u'\x1f' + db::toText(tipo).toCaseFolded() + u'\x1f' +
           db::toText(serie).toCaseFolded();
  };
  // The items not yet named by a line, first come first served, by order,
  // kind and serial number (a hose's kind is the hose lines' own).
  struct Tabela {
    // Describes where one kind of item is stored, so a single query text serves units and hoses.
    const char* catalogo;
    const char* nome;
    const char* chave;
    const char* ordem;
    const char* tipo;  // nullptr: a hose
    const char* serie;
  };
  // Items a line already names are left out, so a repeated run hands out only what remains.
  // Sorting by key puts the lowest key at the front of each queue.
  const auto livres = [&](const Tabela& t, const QString& origem) {
    QHash<QString, std::deque<qint64>> l;
    const QString catalogo = QString::fromLatin1(t.catalogo), nome = QString::fromUtf8(t.nome);
    // Without the table there are no items to offer, and lines of that kind stay unlinked.
    if (!db::tableExists(d, catalogo, nome)) return l;
    const QString k = QString::fromLatin1(t.chave);
    const db::Rows r = d.select(
        catalogo, QStringLiteral("SELECT t.[%1], t.[%2], %3, t.[%4] FROM [%5] t WHERE t.[%2] IN (SELECT [ordem retirada] FROM "
                                 "mestre5.[certificado dados]) AND NOT EXISTS (SELECT 1 FROM mestre5.[certificado dados] c "
                                 "WHERE c.[%6] = t.[%1]) ORDER BY t.[%1]")
                      .arg(k, QString::fromLatin1(t.ordem),
                           t.tipo ? QStringLiteral("t.[%1]").arg(QString::fromLatin1(t.tipo)) : QStringLiteral("NULL"),
                           QString::fromLatin1(t.serie), nome, origem));
    for (int i = 0; i < r.rowCount; ++i) {
      // The values lie in one flat list, four to a row, so row 3 starts at position 12.
      const QVariant* v = &r.values[size_t(i * 4)];
      // The query returns NULL as a hose's kind, so the constant takes its place in the key.
      l[chave(v[1], t.tipo ? v[2] : QVariant(kTipoMangueira), v[3])].push_back(db::toInteger(v[0]));
    }
    return l;
  };
  QHash<QString, std::deque<qint64>> unidades =
      livres({"mestre3", "NOVA HIDRO", "INDICE", "ORDEM RETIRADA", "TIPO", "NUMERO NO CLIENTE"}, kOrigemUnidade);
  QHash<QString, std::deque<qint64>> mangueiras =
      livres({"mestre4", "TESTE DE MANGUEIRA", db::HiddenKeyColumn, "OSNUMERO", nullptr, "IDENTIFICACAO"}, kOrigemMangueira);
  // Lines with neither link are either old ones or typed ones; only a match below tells them
  // apart.
  const db::Rows r =
      d.select(mestre5, QStringLiteral("SELECT id, [ordem retirada], tipo, [numero serie] FROM [certificado dados] "
                                       "WHERE [indice unidade] IS NULL AND [chave mangueira] IS NULL ORDER BY id"));
  const QString andamento = QStringLiteral("linhas de certificado");
  // Each line's link, written a block of lines at a time.
  std::vector<QVariantList> daunidade, damangueira;
  for (int i = 0; i < r.rowCount; ++i) {
    db::progress(andamento, i, r.rowCount);
    const QVariant* v = &r.values[size_t(i * 4)];
    const QString k = chave(v[1], v[2], v[3]);
    const bool mangueira = db::toText(v[2]).compare(kTipoMangueira, Qt::CaseInsensitive) == 0;
    for (auto [itens, origem] : {std::pair{&mangueiras, kOrigemMangueira}, {&unidades, kOrigemUnidade}}) {
      if (itens == &mangueiras && !mangueira) continue;
      auto f = itens->find(k);
      if (f == itens->end() || f->empty()) continue;
      (itens == &mangueiras ? damangueira : daunidade).push_back({v[0], f->front()});
      // Taking the item out of the queue keeps two lines from naming the same one.
      f->pop_front();
      // A line gets at most one link, so a hose match ends the search before the units.
      break;
    }
  }
  // Two calls because each kind fills a different link column.
  db::updateRows(d, mestre5, linhas, QStringLiteral("id"), {kOrigemUnidade}, daunidade);
  db::updateRows(d, mestre5, linhas, QStringLiteral("id"), {kOrigemMangueira}, damangueira);
  db::progress(andamento, r.rowCount, r.rowCount);
}

QString resultadodoteste(bool aprovado, bool testado, const QVariant& deformacao) {
  QString r = aprovado ? QStringLiteral("APROVADO") : QStringLiteral("REPROVADO");
  // Rejected and tested with 10.456 gives "REPROVADO 10,46%". A null expansion leaves the word
  // alone, even for a tested unit.
  if (testado && !db::isNull(deformacao))
    r += u' ' + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(db::toDouble(deformacao), 'f', 2) + u'%';
  return r;
}

// Finds each line's item through the link columns, so ligalinhasantigas has to come first or old
// lines would be passed over.
void completalinhasantigas(db::Database& d) {
  const QString mestre5 = QStringLiteral("mestre5"), linhas = QStringLiteral("certificado dados");
  if (!db::tableExists(d, mestre5, linhas)) return;
  // All three must be null. Each line written here gets a result, so a second run skips it, as it
  // does lines inserted with one. Typed lines drop out in the joins, having no link.
  const QString semcertificado = QStringLiteral("c.patrimonio IS NULL AND c.selo IS NULL AND c.resultado IS NULL");
  std::vector<QVariantList> escritas;
  if (db::tableExists(d, QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"))) {
    const db::Rows r = d.select(mestre5, QStringLiteral("SELECT c.id, %1 FROM [certificado dados] c JOIN mestre3.[NOVA HIDRO] n "
                                                        "ON n.INDICE = c.[indice unidade] WHERE %2 ORDER BY c.id")
                                             .arg(QStringLiteral("n.[NUMERO FABRICANTE], n.[NUMERO DO SELO], n.APROVADO, n.TESTE, "
                                                                 "n.[PERC DE DEFORMACAO]"),
                                                  semcertificado));
    for (int i = 0; i < r.rowCount; ++i) {
      // Six values to a row: the line's id, then the five certificadodaunidade reads from `v + 1`.
      const QVariant* v = &r.values[size_t(i * 6)];
      LinhaCertificado l;
      certificadodaunidade(l, v + 1);
      // Cut as on insert, so that refazlinhas later finds nothing to change in the line.
      l = cabe(l);
      escritas.push_back({v[0], l.patrimonio, l.selo, l.resultado});
    }
  }
  if (db::tableExists(d, QStringLiteral("mestre4"), QStringLiteral("TESTE DE MANGUEIRA"))) {
    const db::Rows r = d.select(mestre5, QStringLiteral("SELECT c.id, m.[RESULTADO FINAL APROV] FROM [certificado dados] c JOIN "
                                                        "mestre4.[TESTE DE MANGUEIRA] m ON m.[%1] = c.[chave mangueira] WHERE %2 "
                                                        "ORDER BY c.id")
                                             .arg(QString::fromLatin1(db::HiddenKeyColumn), semcertificado));
    // Two values to a row, id and approval. The asset number and seal stay empty, as in
    // envialinhasmangueiras.
    for (int i = 0; i < r.rowCount; ++i)
      escritas.push_back({r.values[size_t(i * 2)], QString(), QString(),
                          resultadodoteste(db::toFlag(r.values[size_t(i * 2 + 1)]), false, {})});
  }
  // Each entry holds the id followed by values in the sequence of the columns named here.
  db::updateRows(d, mestre5, linhas, QStringLiteral("id"), {QStringLiteral("patrimonio"), QStringLiteral("selo"),
                                                             QStringLiteral("resultado")},
                 escritas);
}

void exportacertificado(const db::Connection& bnc6, const QString& ordem) {
  // Both staging tables are emptied first, so they hold the rows of one order at a time.
  bnc6.execute(QStringLiteral("DELETE FROM mestre2.ORDEM"));
  bnc6.execute(QStringLiteral("DELETE FROM mestre2.[certificado dados]"));
  // One list serves both the INSERT and the SELECT, so each value lands in the column of its own
  // name however the two tables are laid out.
  const QString ordemcols = db::columnList(db::declaredTable(QStringLiteral("mestre3"), QStringLiteral("ORDEM")));
  bnc6.execute(QStringLiteral("INSERT INTO mestre2.ORDEM (%1) SELECT %1 FROM mestre3.ORDEM WHERE [NUMERO RETIRADA] = ? "
                              "AND COALESCE([producao p1], FALSE) = FALSE")
                   .arg(ordemcols),
               {ordem});
  // The id and the link columns are not copied; the staged lines carry just what the certificate
  // shows.
  const QString linhas = QStringLiteral("[ordem retirada], tipo, capacidade, [serviço], [numero serie], patrimonio, selo, resultado");
  // Inserted in id order, the sequence the grid shows.
  bnc6.execute(QStringLiteral("INSERT INTO mestre2.[certificado dados] (%1) SELECT %1 FROM mestre5.[certificado dados] "
                              "WHERE [ordem retirada] = ? ORDER BY id")
                   .arg(linhas),
               {ordem});
}

}  // namespace workshop
