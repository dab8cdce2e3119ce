/*
 * Copies a row of the unit list into an Equipamento, and writes a single cell changed in that list
 * back to NOVA HIDRO. The list shows some columns under other names, so colunadecampo translates
 * them wherever a change is checked or stored. linhadalista gives a list row its table column
 * names, the form in which alteraunidade takes the values as they were read. alteraunidade then
 * checks the field, converts the typed text with valordigitado, claims the row against that
 * reading and updates the unit, followed by its parts or its seal, before one commit.
 */
#include "workshop/unit_list_record.h"

#include <QDate>
#include <QMetaType>

#include "common/save_conflict.h"
#include "company/numeros.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "workshop/part_record.h"

namespace workshop {

// Blanks go first, then the first comma becomes a point unless a point stands before it: "1 2,5"
// is read as "12.5", while "1.234,5" keeps its comma.
QString numerocaixa(const QString& texto) {
  QString s;
  for (const QChar c : texto)
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s += c;
  // The decimal comma a user typed is the same point as the stored ".".
  const qsizetype virgula = s.indexOf(u',');
  if (virgula >= 0 && !s.left(virgula).contains(u'.')) s[virgula] = u'.';
  return company::textolocal(company::numeroinicial(s));
}

namespace {

// How a box takes its field's text: as it stands, or as a number box shows it.
enum class Forma { Texto, Numero };

// A list value as its text: numbers in the station's format.
QString textodolista(const QVariant& v) {
  const int tipo = v.metaType().id();
  if (tipo == QMetaType::Double || tipo == QMetaType::Float) return company::textolocal(v.toDouble());
  return db::toText(v);
}

}  // namespace

// Targets not emptied here, such as t[4], t[6] and m[0], keep their earlier text when the row or
// field cannot be read, because poe then leaves its target alone. A null that was read does
// overwrite them.
void pegaiten1(const db::RecordSet& lista, int linha, Equipamento& e) {
  for (int i : {9, 2, 3, 12, 11, 5, 8, 13, 15, 14, 16, 19, 21, 20, 25, 24, 28, 26, 27, 23}) e.t[size_t(i)].clear();
  e.norma.clear();
  e.projeto.clear();
  e.m[10] = QStringLiteral("0");
  e.ch.fill(0);
  e.aprovado = false;
  e.c3.clear();

  const bool legivel = lista.isOpen() && linha >= 0 && linha < lista.count();
  // The field's value; nothing when the row or the field cannot be read.
  const auto le = [&](const char* nome, int posicao) -> std::optional<QVariant> {
    if (!legivel) return std::nullopt;
    // A name wins over a position, so the 0 passed beside a name is never used. Fields without a
    // name depend on the column order of the list's query: a column inserted there shifts every
    // later position used below.
    const int i = nome ? lista.fieldIndex(QString::fromUtf8(nome)) : posicao;
    if (i < 0 || i >= lista.fieldCount()) return std::nullopt;
    return lista.valueAt(linha, i);
  };
  // nulo is written as given, without the number format. Forma::Numero passes the value through
  // numerocaixa, so the box shows it as it would a typed number.
  const auto poe = [&](QString& alvo, const char* nome, int posicao, Forma forma = Forma::Texto, const char* nulo = "") {
    const std::optional<QVariant> v = le(nome, posicao);
    if (!v) return;
    if (db::isNull(*v))
      alvo = QString::fromUtf8(nulo);
    else
      alvo = forma == Forma::Numero ? numerocaixa(textodolista(*v)) : textodolista(*v);
  };
  // Unlike poe this always writes: an unreadable or null field unticks the box.
  const auto caixa = [&](int& alvo, const char* nome, int posicao) {
    const std::optional<QVariant> v = le(nome, posicao);
    alvo = v && !db::isNull(*v) && db::toFlag(*v) ? 1 : 0;
  };
  constexpr Forma N = Forma::Numero;
  // e.t11 and e.t[11] are different members; the second is filled from position 22 below.
  poe(e.t11, "CILINDRO", 0);
  poe(e.t[2], "patrimonio", 0);
  poe(e.t[3], "MES/ANO FABRICACAO", 0);
  poe(e.t[4], "MES/ANO ULTIMO TESTE", 0);
  poe(e.fabricante, "MARCA/FABRICANTE", 0);
  poe(e.c3, "CODIGO EXTINTOR", 0);
  poe(e.t[6], "TIPO", 0);
  poe(e.t[7], "CAPACIDADE", 0);
  poe(e.m[0], "PRESSAO TRABALHO", 0, N);
  poe(e.m[2], "PESO CILINDRO VAZIO", 0, N);
  poe(e.m[1], "PESO CILINDRO CHEIO", 0, N);
  poe(e.m[3], "VOLUME", 0, N);
  poe(e.m[11], "TARA", 0, N);
  poe(e.m[12], "PERDA MASSA", 0, N);
  poe(e.m[4], "CAPACIDADE CARGA", 0);
  poe(e.m[5], "PRESSAO TESTE", 0, N, "0");
  poe(e.m[6], "TESTADO A PRESS DE", 0, N, "0");
  poe(e.m[7], "VOLUMETRICA INSTANTANEA", 0, N);
  poe(e.m[8], "VOLUMETRICA PERMANENTE", 0, N);
  poe(e.m[9], "PERC DE DEFORMACAO", 0);
  poe(e.t[10], "SELO", 0);
  poe(e.t[9], nullptr, 20);
  poe(e.t[12], nullptr, 21);
  poe(e.t[11], nullptr, 22);
  poe(e.t[5], nullptr, 40);
  caixa(e.ch[13], nullptr, 41);
  poe(e.t[8], nullptr, 42);
  poe(e.t[13], nullptr, 43);
  poe(e.m[10], nullptr, 44, Forma::Texto, "0");
  poe(e.t[15], nullptr, 46);
  poe(e.t[14], nullptr, 45);
  poe(e.t[16], nullptr, 47);
  poe(e.norma, nullptr, 48);
  poe(e.t[19], nullptr, 49);
  poe(e.t[21], nullptr, 67);
  poe(e.t[20], nullptr, 68);
  poe(e.t[25], "valida carga", 0);
  poe(e.t[24], "ensaio componentes", 0);
  poe(e.t[28], "pecas", 0);
  poe(e.t[26], "LOTE MP", 0);
  poe(e.t[27], "LOTE MP1", 0);
  poe(e.projeto, nullptr, 69);
  poe(e.t[23], "CODIGO REPROVACAO", 0);

  // The thirteen boxes lie side by side in the list, so ch[5] comes from position 28; position 36,
  // right after them, is the approval.
  for (int i = 0; i <= 12; ++i) caixa(e.ch[size_t(i)], nullptr, 23 + i);
  int aprovado = 0;
  caixa(aprovado, nullptr, 36);
  e.aprovado = aprovado == 1;
  for (auto [i, posicao] : {std::pair{16, 51}, {15, 52}, {17, 53}, {18, 63}, {19, 64}, {20, 65}, {14, 54}})
    caixa(e.ch[size_t(i)], nullptr, posicao);
  const char* const ultimas[] = {"Verif Conj segurança", "Ensaio Pneum Manometro", "Ensaio Pneum Valvula",
                                 "Subst Conj segurança", "Ensaio Hidrost Valvula", "Ensaio Hidrost Mangueira"};
  for (int i = 0; i < 6; ++i) caixa(e.ch[size_t(21 + i)], ultimas[i], 0);
}

// ---- Cells changed in place ----------------------------------------------------

namespace {

// The list's display names and the columns they show.
QString colunadecampo(const QString& campo) {
  static const std::pair<const char*, const char*> nomes[] = {{"Cilindro", "NUMERO NO CLIENTE"},
                                                              {"Patrimonio", "NUMERO FABRICANTE"},
                                                              {"SELO", "NUMERO DO SELO"},
                                                              {"Capacidade", "CAPACIDADE NORMAL"}};
  for (const auto& [nome, coluna] : nomes)
    if (campo.compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0) return QString::fromUtf8(coluna);
  return campo;
}

// Looks the name up in the schema, ignoring case; null when the table or the column is not there,
// so callers must test it or have passed campoalteravel first.
const db::ColumnDef* coluna(const QString& nome) {
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"));
  if (!t) return nullptr;
  for (const db::ColumnDef& c : t->columns)
    if (c.name.compare(nome, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

}  // namespace

// The name is translated before the comparison, so "SELO" is refused as NUMERO DO SELO. A name the
// schema does not know is refused too.
bool campoalteravel(const QString& campo) {
  const QString c = colunadecampo(campo);
  for (const char* fixo : {"ORDEM RETIRADA", "INDICE", "NUMERO DO SELO", "APROVADO", "TRANSFERIDO"})
    if (c.compare(QString::fromUtf8(fixo), Qt::CaseInsensitive) == 0) return false;
  return coluna(c) != nullptr;
}

QStringList camposalteraveis() {
  // The three display names come first, even if the schema has no such table; the table's columns
  // follow under their own names.
  QStringList campos{QStringLiteral("Cilindro"), QStringLiteral("Patrimonio"), QStringLiteral("Capacidade")};
  if (const db::TableDef* t = db::schema().find(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO")))
    for (const db::ColumnDef& c : t->columns)
      if (campoalteravel(c.name)) campos << c.name;
  return campos;
}

// Two kinds of nothing are told apart: an empty optional means the text does not fit the column,
// while an optional holding an empty QVariant is a valid answer that clears the field. Blank text
// clears yes/no, number and date columns, but a text column gets an empty string.
std::optional<QVariant> valordigitado(const db::ColumnDef& c, const QString& texto) {
  const QString t = texto.trimmed();
  switch (c.type) {
    case db::ColumnType::Bool: {
      const QString k = t.toUpper();
      if (t.isEmpty()) return QVariant();
      for (const char* sim : {"SIM", "S", "1", "VERDADEIRO", "TRUE"})
        if (k == QString::fromUtf8(sim)) return QVariant(true);
      for (const char* nao : {"NÃO", "NAO", "N", "0", "FALSO", "FALSE"})
        if (k == QString::fromUtf8(nao)) return QVariant(false);
      return std::nullopt;
    }
    case db::ColumnType::Double:
    case db::ColumnType::Money:
    case db::ColumnType::Int16:
    case db::ColumnType::Int32:
    case db::ColumnType::Int64:
    case db::ColumnType::Identity: {
      if (t.isEmpty()) return QVariant();
      const std::optional<double> v = company::numerolocal(t);
      if (!v) return std::nullopt;
      if (c.type == db::ColumnType::Double || c.type == db::ColumnType::Money) return QVariant(*v);
      // Whole-number columns refuse a fraction instead of cutting it: 2.5 becomes 2, which differs
      // from 2.5.
      if (*v != double(qint64(*v))) return std::nullopt;
      return QVariant(qint64(*v));
    }
    case db::ColumnType::Date:
    case db::ColumnType::DateTime: {
      if (t.isEmpty()) return QVariant();
      // The form with a time is tried first; "05/03/2024" fails it and is then read as a plain
      // date.
      const QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
      if (dt.isValid()) return QVariant(dt);
      const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
      if (!d.isValid()) return std::nullopt;
      return QVariant(d);
    }
    default:
      // A length of 0 sets no limit; longer text is refused, not shortened, and is measured after
      // trimming.
      if (c.length > 0 && t.size() > c.length) return std::nullopt;
      return QVariant(t);
  }
}

// The values are stored under the table's column names, since alteraunidade claims the row by
// those names and not by the list's captions.
db::LoadedRow linhadalista(const db::RecordSet& lista, int linha) {
  db::LoadedRow r{true, 0};
  for (int i = 0; i < lista.fieldCount(); ++i) r.take(colunadecampo(lista.fieldName(i)), lista.valueAt(linha, i));
  return r;
}

QString cilindroexcluido(const db::RowClaim& claim) {
  return QStringLiteral("Cilindro não encontrado: excluído por ") + common::quemalterou(claim) + u'.';
}

// Three outcomes come back: a message when the change is refused or the unit is gone, the claim
// when it is not free, and an empty result when the value was stored or was there already. lido
// must be the row as the user saw it, not a fresh reading, or a change made by someone else in
// between would go unnoticed.
AlteracaoUnidade alteraunidade(const db::Connection& bnc4, const db::Connection& bnc6, qint64 indice, const QString& campo,
                               const QString& texto, const db::LoadedRow& lido) {
  if (!campoalteravel(campo)) return {QStringLiteral("Este campo não pode ser alterado na lista.")};
  // The pointer cannot be null here, as campoalteravel has just found the same column.
  const db::ColumnDef& c = *coluna(colunadecampo(campo));
  const std::optional<QVariant> valor = valordigitado(c, texto);
  if (!valor) return {QStringLiteral("Valor inválido para ") + c.name + u'!'};
  const db::SqlCondition doindice{QStringLiteral("INDICE = ?"), {indice}};
  db::Transaction tx(bnc4.database());
  const QString patrimonio = QStringLiteral("NUMERO FABRICANTE");
  const bool mudapatrimonio = c.name.compare(patrimonio, Qt::CaseInsensitive) == 0;
  // The unit's seal is held before the unit, as a save of the unit holds
  // them, so the two never wait on each other.
  if (mudapatrimonio)
    bnc6.query(QStringLiteral("SELECT [numero selo] FROM selos WHERE [numero selo] = ? FOR UPDATE"),
               {bnc4.scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE INDICE = ?"), {indice})});
  const db::RowClaim claim = db::claimRow(bnc4, QStringLiteral("NOVA HIDRO"), doindice, lido, {{c.name, *valor}});
  // A unit deleted since: a single field cannot make it again.
  if (claim.state == db::RowClaim::State::Deleted) return {cilindroexcluido(claim)};
  if (!claim.free()) return {{}, claim};
  if (claim.writes.empty()) return {};  // the value it holds already
  // Read before the UPDATE, because the seal register is searched by the old asset number, which
  // the unit no longer holds afterwards. The old service code and serial number are read early for
  // the same reason.
  db::RecordSet antes;
  if (mudapatrimonio)
    antes = bnc4.query(
        QStringLiteral("SELECT [NUMERO DO SELO], [ORDEM RETIRADA], [NUMERO FABRICANTE] FROM [NOVA HIDRO] WHERE INDICE = ?"),
        {indice});
  // The service code and the serial number name the unit's parts.
  const bool mudapecas = c.name.compare(QStringLiteral("NUMERO NO CLIENTE"), Qt::CaseInsensitive) == 0 ||
                         c.name.compare(QStringLiteral("CODIGO EXTINTOR"), Qt::CaseInsensitive) == 0;
  db::RecordSet unidade;
  if (mudapecas)
    unidade = bnc4.query(
        QStringLiteral("SELECT [ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE] FROM [NOVA HIDRO] WHERE INDICE = ?"),
        {indice});
  // A column name cannot be a bound parameter, so it is put into the text; it is taken from the
  // schema, not from campo. The claim was given one column, so its first write is the only one.
  bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [%1] = ? WHERE INDICE = ?").arg(c.name),
               {claim.writes.front().value, indice});
  // Its parts follow it, so a rejection or a deletion finds them.
  if (mudapecas && unidade.count() > 0) {
    const QString novo = db::toText(claim.writes.front().value);
    const bool serie = c.name.compare(QStringLiteral("NUMERO NO CLIENTE"), Qt::CaseInsensitive) == 0;
    // Old code and serial number come first, then the new pair with just one of them changed:
    // serial "A1" to "B2" under code "P6" passes P6, A1, P6, B2.
    moveapecas(bnc4, unidade[0].text(), unidade[1].text(), unidade[2].text(), serie ? unidade[1].text() : novo,
               serie ? novo : unidade[2].text());
  }
  // The seal on the unit follows its new asset number in the register.
  if (mudapatrimonio && antes.count() > 0 && !antes[0].text().trimmed().isEmpty())
    bnc6.execute(QStringLiteral("UPDATE selos SET equipamento = ? WHERE [numero selo] = ? AND os = ? AND equipamento = ?"),
                 {claim.writes.front().value, antes[0].text(), antes[1].text(), antes[2].text()});
  tx.commit();
  return {};
}

}  // namespace workshop
