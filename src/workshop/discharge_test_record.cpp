/*
 * Stores, reads, lists and calculates discharge tests of extinguishers, where one table row holds
 * three extinguishers side by side. The columns of the three slots share base names and differ by
 * suffix, and a TracosEnsaio value tells which table is used and which optional columns and number
 * forms apply. ensaiode turns a row into a sheet, colunasensaio turns a sheet into column values,
 * and gravaensaio writes them in a transaction after checking what other stations stored. The
 * tests come from connection BNC6, the equipment offered for them from BNC4. Results travel as
 * text in Brazilian number form, so the conversion helpers sit between the sheet, the sums and the
 * table.
 */
#include "workshop/discharge_test_record.h"

#include <QLocale>
#include <QMetaType>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/value.h"

namespace workshop {
namespace {

// Built once and without thousands separators, so 1234.5 is written as "1234,5" and not "1.234,5".
const QLocale& local() {
  static const QLocale l = [] {
    QLocale b(QLocale::Portuguese, QLocale::Brazil);
    b.setNumberOptions(QLocale::OmitGroupSeparator);
    return b;
  }();
  return l;
}

// The identification columns of a slot in the order of Extintor's texts.
const char* const kIdentificacao[] = {"ORDEM RETIRADA",   "NUMERO NO CLIENTE",  "NUMERO FABRICANTE", "MARCA/FABRICANTE",
                                      "CAPACIDADE CARGA", "MES/ANO FABRICACAO", "NUMERO DO SELO"};
// Their positions in the row for the Prova.
constexpr int kPosicaoIdentificacao[] = {0, 1, 2, 5, 7, 3, 8};
// The nine result columns, A, B, D to J; the Prova's stand at 11 to 19.
const char* const kResultados[] = {"MASSA CARREGADO", "TEMPO DE DESCARGA",   "MASSA PARCIAL DESCARREGADO",
                                   "MASSA EXPELIDA",  "MASSA DESCARREGADO",  "RESIDUO DE CARGA",
                                   "CARGA REAL",      "TOLERANCIA DE CARGA", "RENDIMENTO"};
constexpr int kPrimeiroResultado = 11;
// The propellant cylinder's columns before their suffix.
const char* const kPropelente[] = {"NUMERO NO CLIENTE", "MES/ANO FABRICACAO", "MARCA/FABRICANTE", "CAPACIDADE CARGA"};

QString coluna(const char* base, const QString& suf) { return QString::fromLatin1(base) + suf; }

// The order must match kIdentificacao and kPosicaoIdentificacao entry by entry, since all three
// are read with the same index. The pointer leads into the caller's object and lives only as long
// as it.
QString* identificacao(Extintor& e, int i) {
  QString* campos[] = {&e.ordem, &e.numero, &e.patrimonio, &e.marca, &e.capacidade, &e.fabricacao, &e.selo};
  return campos[i];
}
// Follows the order of kPropelente. The capacity has to stay last, because colunasensaio writes
// the first three as text and that one as a number.
QString* propelente(Extintor& e, int i) {
  QString* campos[] = {&e.numeroa, &e.fabricacaoa, &e.marcaa, &e.capacidadea};
  return campos[i];
}

QString tabela(const TracosEnsaio& t) { return QLatin1Char('[') + t.tabela + QLatin1Char(']'); }

// Appends its values to p while writing the marks, so p must already hold the values of the marks
// that come earlier in the statement. Two types give "UPPER(TIPO) IN (?, ?)". Only the column is
// raised to capitals, so the types themselves have to be given in capitals to match.
QString tipos(const TracosEnsaio& t, db::Params& p) {
  QStringList marcas;
  for (const QString& tipo : t.tipos) {
    marcas << QStringLiteral("?");
    p.push_back(tipo);
  }
  return QStringLiteral("UPPER(TIPO) IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// equipamentode reads these columns by position; a change of their order has to be made there too.
const QString kColunasEquipamento = QStringLiteral(
    "[NUMERO NO CLIENTE], [NUMERO FABRICANTE], [MES/ANO FABRICACAO], [MARCA/FABRICANTE], [CAPACIDADE NORMAL], "
    "[NUMERO DO SELO]");

// Runs the query on the control, stands on the first row if there is one, and returns the row
// count, so 0 tells the caller that nothing matched.
int aponta(db::DataControl& c, const QString& sql, const db::Params& p) {
  c.setConnectionKey(QStringLiteral("BNC4"));
  c.setRecordSource(sql, p);
  c.refresh();
  db::RecordSet& rs = c.recordset();
  if (rs.count() > 0) rs.moveFirst();
  return rs.count();
}

void abreensaios(db::DataControl& c, const QString& sql, const db::Params& p) {
  c.setConnectionKey(QStringLiteral("BNC6"));
  c.setRecordSource(sql, p);
  c.refresh();
  if (c.recordset().count() > 0) c.recordset().moveFirst();
}

}  // namespace

// Slot 0 has no suffix: "MARCA/FABRICANTE", then "MARCA/FABRICANTE1" and "MARCA/FABRICANTE2". The
// propellant columns put an A before it, giving A, A1 and A2.
QString sufixo(int slot) { return slot == 0 ? QString() : QString::number(slot); }
QString sufixopropelente(int slot) { return QStringLiteral("A") + sufixo(slot); }

// Reads Brazilian notation: "1.234,5" gives 1234.5. An empty text counts as 0, while a text that
// is no finite number gives nothing, so callers can tell the two apart.
std::optional<double> lenumero(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0.0;
  bool ok = false;
  const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 comes out as "0,3".
QString textonumero(double valor) {
  if (valor == 0) return QStringLiteral("0");  // never "-0"
  return local().toString(valor, 'g', 15);
}

// Writes a decimal point and keeps a place for the sign: 87.5 gives " 87.5" and -3.2 gives "-3.2".
QString textoinvariante(double valor) {
  const QString t = QLocale::c().toString(valor == 0 ? 0.0 : valor, 'g', 15);
  return valor < 0 ? t : QLatin1Char(' ') + t;
}

// Brings a stored number with a decimal point to the comma form: " 87.5" gives "87,5". A text with
// a comma is taken as already local, and one that is no number comes back unchanged. A lone point
// is read as decimal, so "1.234" becomes "1,234".
QString textolocal(const QString& guardado) {
  const QString t = guardado.trimmed();
  if (t.contains(u',')) return guardado;
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  return ok ? textonumero(v) : guardado;
}

// For display only: with casas 2 the pattern is "#,##0.00", and a negative value loses its sign
// and goes in parentheses. Empty or unreadable text is returned as it came.
QString mostraresultado(const QString& texto, int casas) {
  if (texto.trimmed().isEmpty()) return texto;
  const std::optional<double> v = lenumero(texto);
  if (!v) return texto;
  const QString formato = QStringLiteral("#,##0.") + QString(casas, u'0');
  if (*v < 0) return QLatin1Char('(') + report::formatNumber(-*v, formato) + QLatin1Char(')');
  return report::formatNumber(*v, formato);
}

// Takes the number at the start of the text and ignores what follows: "6,5 KG" gives 6.5 and "10L"
// gives 10. Without a digit at the start, as in "KG 6", there is no result.
std::optional<double> lecapacidade(const QString& texto) {
  const QString t = texto.trimmed();
  qsizetype i = 0;
  QString numero;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) numero += t[i++];
  qsizetype digitos = 0;
  while (i < t.size() && t[i].isDigit()) {
    numero += t[i++];
    ++digitos;
  }
  // A comma or a point counts as decimal only with a digit after it, so "6." reads as 6. Either
  // one is stored as a point, because the conversion at the end uses the C locale.
  if (i + 1 < t.size() && (t[i] == u',' || t[i] == u'.') && t[i + 1].isDigit()) {
    numero += u'.';
    ++i;
    while (i < t.size() && t[i].isDigit()) {
      numero += t[i++];
      ++digitos;
    }
  }
  if (digitos == 0) return std::nullopt;
  return QLocale::c().toDouble(numero);
}

// Floating-point columns are written in Brazilian form, a null becomes an empty text, and other
// types go through db::toText.
QString textodacoluna(const QVariant& v) {
  if (db::isNull(v)) return QString();
  switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return textonumero(v.toDouble());
    default:
      return db::toText(v);
  }
}

Calculo calculaensaio(const QString& A, const QString& B, const QString& D, const QString& F, const QString& capacidade) {
  Calculo c;
  const std::optional<double> a = lenumero(A), b = lenumero(B), d = lenumero(D), f = lenumero(F);
  // An empty box reads as 0 and an unreadable one as nothing; both end here, before any result is
  // set.
  for (const auto& v : {a, b, d, f}) {
    if (!v || *v == 0) {
      c.falha = Calculo::Falha::ValorZero;
      return c;
    }
  }
  c.E = *a - *d;
  c.G = *d - *f;
  c.H = *c.E + *c.G;
  std::optional<double> cn = lecapacidade(capacidade);
  if (!cn || *cn == 0) {
    c.falha = Calculo::Falha::SemCapacidade;
    return c;
  }
  // H divides in J, so a zero load stops before the division.
  if (*c.H == 0) {
    c.falha = Calculo::Falha::CargaZero;
    return c;
  }
  c.I = *c.H * 100 / (*cn * 1000) - 100;
  c.J = *c.E * 100 / *c.H;
  return c;
}

// Each yield must reach the limit, and equality is enough: with a limit of 95, the yields 96, 95
// and 97 pass. An unreadable yield gives no verdict even when an earlier one was too low, which is
// why the loop does not stop at the first failure. An empty yield counts as 0.
std::optional<bool> aprovado(const std::array<QString, 3>& rendimentos, double limiar) {
  bool todos = true;
  for (const QString& r : rendimentos) {
    const std::optional<double> v = lenumero(r);
    if (!v) return std::nullopt;
    if (*v < limiar) todos = false;
  }
  return todos;
}

// Reads the row the set stands on. Slot 0 is taken by column position and the other slots by name,
// so the query must select the whole table and the table's column order must hold.
EnsaioDescarga ensaiode(const db::RecordSet& rs, const TracosEnsaio& tracos) {
  EnsaioDescarga e;
  e.id = rs[QStringLiteral("ID")].toInt();
  for (int s = 0; s < 3; ++s) {
    Extintor& x = e.extintores[size_t(s)];
    const QString suf = sufixo(s);
    for (int i = 0; i < 7; ++i)
      *identificacao(x, i) =
          textodacoluna(s == 0 ? rs.value(kPosicaoIdentificacao[i]) : rs.value(coluna(kIdentificacao[i], suf)));
    for (int i = 0; i < 9; ++i) {
      const QVariant v = s == 0 ? rs.value(kPrimeiroResultado + i) : rs.value(coluna(kResultados[i], suf));
      // A null result is shown as "0"; a stored one may have a point or a comma and is brought to
      // the comma form.
      x.resultados[size_t(i)] = db::isNull(v) ? QStringLiteral("0") : textolocal(textodacoluna(v));
    }
    if (tracos.temalcance) {
      const QVariant v = rs.value(coluna("ALCANCE", suf));
      x.alcance = db::isNull(v) ? QStringLiteral("0") : textolocal(textodacoluna(v));
    }
    x.pressurizacao = rs[coluna("PRESSURIZACAO", suf)].text();
    if (tracos.gravapropelente) {
      const QString sufa = sufixopropelente(s);
      for (int i = 0; i < 4; ++i) *propelente(x, i) = textodacoluna(rs.value(coluna(kPropelente[i], sufa)));
    }
  }
  e.satisfatorio = rs[QStringLiteral("satisfatorio")].toBool();
  // Keeps the row as read, which a later gravaensaio takes as `lido` to find out what changed
  // meanwhile.
  e.lido = db::loadedRow(rs);
  return e;
}

namespace {

// The columns a save writes, with the values it writes of the sheet.
db::ColumnValues colunasensaio(const TracosEnsaio& tracos, const EnsaioDescarga& e) {
  db::ColumnValues v;
  for (int s = 0; s < 3; ++s) {
    // Works on a copy, so the number forms written to the table do not alter the sheet.
    Extintor x = e.extintores[size_t(s)];
    const QString suf = sufixo(s);
    for (int i = 0; i < 7; ++i) v.push_back({coluna(kIdentificacao[i], suf), *identificacao(x, i)});
    // Index 7 is the tolerance and index 8 the yield, which some tables keep with a decimal point:
    // "-2,5" is written as "-2.5". An unreadable yield is written as 0.
    if (tracos.toleranciacomponto) x.resultados[7].replace(u',', u'.');
    if (tracos.rendimentoinvariante) {
      QString& rendimento = x.resultados[8];
      rendimento = textoinvariante(lenumero(rendimento).value_or(0));
    }
    for (int i = 0; i < 9; ++i) v.push_back({coluna(kResultados[i], suf), x.resultados[size_t(i)]});
    if (tracos.temalcance) v.push_back({coluna("ALCANCE", suf), x.alcance});
    // An empty pressurisation is left out of the write, so a value already stored in the row
    // stays.
    if (!tracos.sempressurizacao && !x.pressurizacao.isEmpty())
      v.push_back({coluna("PRESSURIZACAO", suf), x.pressurizacao});
    if (tracos.gravapropelente) {
      const QString sufa = sufixopropelente(s);
      for (int i = 0; i < 3; ++i) v.push_back({coluna(kPropelente[i], sufa), *propelente(x, i)});
      // The capacity is written as a number taken from the start of its text, or 0 when it begins
      // with none.
      v.push_back({coluna(kPropelente[3], sufa), lecapacidade(x.capacidadea).value_or(0)});
    }
  }
  if (tracos.tipoensaio != 0) v.push_back({QStringLiteral("TIPOENSAIO"), tracos.tipoensaio});
  v.push_back({QStringLiteral("satisfatorio"), e.satisfatorio});
  return v;
}

}  // namespace

// Finds the target row by the Prova's order and number, settles whether it may be written, then
// writes and reads it back. A refusal returns id 0 with the claim and writes nothing.
GravacaoEnsaio gravaensaio(const db::Connection& bnc6, const TracosEnsaio& tracos, const EnsaioDescarga& e,
                           const std::optional<db::LoadedRow>& lido) {
  const Extintor& prova = e.extintores[0];
  const db::ColumnValues tela = colunasensaio(tracos, e);
  // Opened before the turn is taken, so that the search, the check and the write form one unit.
  db::Transaction tx(bnc6.database());
  // Two stations saving the same Prova take the turn of its key, so the
  // second finds the first one's row.
  db::takeKeyTurn(bnc6, tracos.tabela, {prova.ordem, prova.numero});
  // If several rows share the order and number, the one with the lowest ID is used.
  db::RecordSet rs = bnc6.query(QStringLiteral("SELECT * FROM ") + tabela(tracos) +
                                    QStringLiteral(" WHERE [ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ? ORDER BY ID LIMIT 1"),
                                {prova.ordem, prova.numero});
  std::optional<qint64> achado;
  if (rs.count() > 0) {
    rs.moveFirst();
    achado = db::toInteger(rs.value(QStringLiteral("ID")));
  }
  // Stays empty for a sheet that was not loaded from a stored row, which sends it past the checks
  // for a changed or deleted row.
  std::optional<qint64> idlido;
  if (lido && lido->stored)
    if (const std::optional<QVariant> v = lido->value(QStringLiteral("ID"))) idlido = db::toInteger(*v);

  // The row loaded is checked when the save finds it again; a Prova moved
  // to another order or number goes to a new row whole, and to that one's
  // row only when asked, as does a new sheet over a Prova stored.
  db::RowClaim claim;
  claim.writes = tela;
  // Example: a sheet loaded from ID 7 whose order was changed to one with no Prova finds no row;
  // ID 7 still exists, so the sheet is added as a new row and row 7 stays as it was.
  const bool carregado = idlido && achado == idlido;
  if (carregado) {
    claim = db::openForSave(rs, bnc6, QStringLiteral("SELECT * FROM ") + tabela(tracos) + QStringLiteral(" WHERE ID = ?"),
                            {*idlido}, *lido, tela);
  } else if (idlido && !achado &&
             db::toInteger(bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela(tracos) + QStringLiteral(" WHERE ID = ?"),
                                       {*idlido})) == 0) {
    // Deleted since the sheet loaded it: stored again only when asked.
    claim.state = db::RowClaim::State::Deleted;
  } else if (achado && lido) {
    claim = db::openForSave(rs, bnc6, QStringLiteral("SELECT * FROM ") + tabela(tracos) + QStringLiteral(" WHERE ID = ?"),
                            {*achado}, db::LoadedRow::unreadKey(), tela);
  }
  if (!claim.free()) return {0, claim};
  db::setWrites(rs, claim);
  rs.update();
  GravacaoEnsaio g;
  // Read after the update, because a row just added has its ID only then. The row is then read
  // again so that the caller holds the values as stored.
  g.id = db::toInteger(rs.value(QStringLiteral("ID")));
  const db::LoadedRow agora = db::loadedRow(bnc6, tracos.tabela, {QStringLiteral("ID = ?"), {g.id}});
  g.linha = carregado ? claim.saved(agora) : agora;
  tx.commit();
  return g;
}

// Passes no loaded row, so a row found under the same order and number is rewritten without a
// question.
qint64 gravaensaio(const db::Connection& bnc6, const TracosEnsaio& tracos, const EnsaioDescarga& e) {
  return gravaensaio(bnc6, tracos, e, std::nullopt).id;
}

std::optional<EnsaioDescarga> leensaio(const db::Connection& bnc6, const TracosEnsaio& tracos, qint64 id) {
  db::RecordSet rs = bnc6.query(QStringLiteral("SELECT * FROM ") + tabela(tracos) + QStringLiteral(" WHERE ID = ?"), {id});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return ensaiode(rs, tracos);
}

bool excluiensaio(const db::Connection& bnc6, const TracosEnsaio& tracos, qint64 id) {
  return bnc6.execute(QStringLiteral("DELETE FROM ") + tabela(tracos) + QStringLiteral(" WHERE ID = ?"), {id}) > 0;
}

// With an order, lists the tests in which any of the three slots belongs to it; without one, lists
// the whole table. The newest test comes first.
void listaensaios(db::DataControl& lista, const TracosEnsaio& tracos, const std::optional<QString>& ordem) {
  if (ordem)
    abreensaios(
        lista,
        QStringLiteral("SELECT * FROM ") + tabela(tracos) +
            QStringLiteral(" WHERE [ORDEM RETIRADA] = ? OR [ORDEM RETIRADA1] = ? OR [ORDEM RETIRADA2] = ? ORDER BY ID DESC"),
        {*ordem, *ordem, *ordem});
  else
    abreensaios(lista, QStringLiteral("SELECT * FROM ") + tabela(tracos) + QStringLiteral(" ORDER BY ID DESC"), {});
}

void apontaensaio(db::DataControl& enco2, const TracosEnsaio& tracos, qint64 id) {
  abreensaios(enco2, QStringLiteral("SELECT * FROM ") + tabela(tracos) + QStringLiteral(" WHERE ID = ?"), {id});
}

// Looks for an extinguisher in one slot only, both columns taking the slot's suffix. The type is
// added last to the statement and to the parameters, which must keep the same order. Rows come
// oldest first, so the control stands on the earliest test.
void apontaensaiosdoslot(db::DataControl& enco2, const TracosEnsaio& tracos, int slot, const QString& ordem,
                         const QString& numero) {
  const QString suf = sufixo(slot);
  db::Params p{ordem, numero};
  QString tipo;
  if (!tracos.tipoguardado.isEmpty()) {
    tipo = QStringLiteral(" AND tipo = ?");
    p.push_back(tracos.tipoguardado);
  }
  abreensaios(enco2,
              QStringLiteral("SELECT * FROM %1 WHERE [ORDEM RETIRADA%2] = ? AND [NUMERO NO CLIENTE%2] = ?%3 ORDER BY ID")
                  .arg(tabela(tracos), suf, tipo),
              p);
}

int listaequipamentos(db::DataControl& nova, const TracosEnsaio& tracos, const QString& ordem) {
  db::Params p{ordem};
  const QString filtro = tipos(tracos, p);
  return aponta(nova,
                QStringLiteral("SELECT ") + kColunasEquipamento +
                    QStringLiteral(" FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND ") + filtro,
                p);
}

// Finds one piece of equipment by order and number; the traits decide whether its type must also
// match.
int listaequipamento(db::DataControl& nova, const TracosEnsaio& tracos, const QString& ordem, const QString& numero) {
  db::Params p{ordem, numero};
  QString sql = QStringLiteral("SELECT ") + kColunasEquipamento +
                QStringLiteral(" FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ?");
  switch (tracos.filtronumero) {
    case TracosEnsaio::FiltroNumero::Tipos:
      sql += QStringLiteral(" AND ") + tipos(tracos, p);
      break;
    case TracosEnsaio::FiltroNumero::Nenhum:
      break;
  }
  return aponta(nova, sql, p);
}

UnidadeEnsaio equipamentode(const db::RecordSet& rs) {
  return {textodacoluna(rs.value(0)), textodacoluna(rs.value(1)), textodacoluna(rs.value(2)),
          textodacoluna(rs.value(3)), textodacoluna(rs.value(4)), textodacoluna(rs.value(5))};
}

}  // namespace workshop
