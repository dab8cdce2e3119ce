/*
 * Turns form input or query rows into labels held in memory, each a list of text lines, and
 * appends them to the label table. Typed text becomes a number through lenumeroetiqueta and then a
 * bounded whole count through inteiroetiqueta, which also turns lot quantities into copies.
 * repete, numeradas, etiquetasprodutos and etiquetaslotes build the labels without writing to the
 * database, and anexaetiquetas stores the result. The two selecao functions return SQL with its
 * parameters, and the label builders read those result columns by position, so a SELECT list and
 * its reader must change together.
 */
#include "workshop/label_batch_record.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace workshop {

std::optional<double> lenumeroetiqueta(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  // The locale is fixed, so "12,5" reads as 12.5 whatever the system's regional settings are.
  const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> inteiroetiqueta(double valor, Arredondamento modo) {
  if (!std::isfinite(valor)) return std::nullopt;
  double inteiro = 0;
  if (modo == Arredondamento::Piso) {
    inteiro = std::floor(valor);
  } else {
    // Half to the even neighbour, whatever rounding mode the process is in.
    inteiro = std::floor(valor);
    // floor leaves a remainder from 0 up to 1 for negative values too: 2.5 gives 2, 3.5 gives 4,
    // and -2.5 floors to -3, which is odd, so it becomes -2.
    const double resto = valor - inteiro;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(inteiro, 2.0) != 0)) inteiro += 1;
  }
  // The range is tested while the value is still a double, because converting one that does not
  // fit an int is undefined.
  if (inteiro > MaximoEtiquetas || inteiro < -MaximoEtiquetas - 1) return std::nullopt;
  return int(inteiro);
}

QString cincodigitos(int numero) {
  // Widening first keeps the absolute value of the smallest int representable. The sign is added
  // after padding and takes none of the five digits.
  const QString digitos = QStringLiteral("%1").arg(qAbs(qint64(numero)), 5, 10, QLatin1Char('0'));
  return numero < 0 ? QLatin1Char('-') + digitos : digitos;
}

std::vector<Etiqueta> repete(const Etiqueta& etiqueta, int copias) {
  return copias > 0 ? std::vector<Etiqueta>(size_t(copias), etiqueta) : std::vector<Etiqueta>();
}

std::vector<Etiqueta> numeradas(int de, int ate, bool zeros) {
  std::vector<Etiqueta> r;
  if (ate >= de) r.reserve(size_t(qint64(ate) - de + 1));
  // The 64-bit counter lets the loop end even when ate is the largest int. With de above ate the
  // result is empty.
  for (qint64 n = de; n <= ate; ++n) r.push_back({zeros ? cincodigitos(int(n)) : QString::number(n)});
  return r;
}

qint64 contaetiquetaslote(const db::Connection& bnc1) {
  return bnc1.scalar(QStringLiteral("SELECT COUNT(*) FROM [CLIENTES ETIQUETAS]")).toLongLong();
}

void anexaetiquetas(const db::Connection& bnc1, const std::vector<Etiqueta>& etiquetas) {
  static const QString colunas[6] = {QStringLiteral("[LINHA 1]"), QStringLiteral("[LINHA 2]"), QStringLiteral("[LINHA 3]"),
                                     QStringLiteral("[LINHA 4]"), QStringLiteral("[LINHA 5]"), QStringLiteral("[LINHA 6]")};
  // Up to this many labels of as many lines go in one statement.
  constexpr size_t PorComando = 100;
  const auto linhasde = [](const Etiqueta& e) { return int(std::min<qsizetype>(e.size(), 6)); };
  db::Transaction tx(bnc1.database());
  // Each pass takes a run of neighbours with the same line count, since one INSERT has one column
  // list. 250 labels of four lines go as 100, 100 and 50, in their order.
  for (size_t i = 0; i < etiquetas.size();) {
    const int n = linhasde(etiquetas[i]);
    size_t fim = i + 1;
    while (fim < etiquetas.size() && fim - i < PorComando && linhasde(etiquetas[fim]) == n) ++fim;
    // A label without lines adds no row, and lines past the sixth are dropped by linhasde.
    if (n > 0) {
      QStringList nomes, marcas;
      for (int c = 0; c < n; ++c) {
        nomes << colunas[c];
        marcas << QStringLiteral("?");
      }
      const QString grupo = u'(' + marcas.join(QStringLiteral(", ")) + u')';
      QStringList grupos;
      db::Params valores;
      for (size_t k = i; k < fim; ++k) {
        grupos << grupo;
        // A line left empty is empty text on every backend; only the
        // columns past the label's last line stay null.
        for (int c = 0; c < n; ++c) valores << (etiquetas[k][c].isNull() ? QStringLiteral("") : etiquetas[k][c]);
      }
      bnc1.execute(QStringLiteral("INSERT INTO [CLIENTES ETIQUETAS] (%1) VALUES %2")
                       .arg(nomes.join(QStringLiteral(", ")), grupos.join(QStringLiteral(", "))),
                   valores);
    }
    i = fim;
  }
  tx.commit();
}

std::pair<QString, db::Params> selecaoprodutos(const QString& de, const QString& ate) {
  return {QStringLiteral("SELECT [CODIGO DO PRODUTO], [PRODUTO E PECAS] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] >= ? AND "
                         "[CODIGO DO PRODUTO] <= ? ORDER BY [PRODUTO E PECAS], [CODIGO DO PRODUTO]"),
          {de, ate}};
}

std::pair<QString, db::Params> selecaolotes(const QString& de, const QString& ate) {
  return {QStringLiteral("SELECT m.[CODIGO DO PRODUTO], m.[PRODUTO E PECAS], l.LOTE, l.[DATA LANCAMENTO], l.QUANTIDADE "
                         "FROM MATERIAIS m JOIN [LOTES DE MATERIAIS] l ON l.[CODIGO DO PRODUTO] = m.[CODIGO DO PRODUTO] "
                         "WHERE m.[CODIGO DO PRODUTO] >= ? AND m.[CODIGO DO PRODUTO] <= ? "
                         "ORDER BY m.[PRODUTO E PECAS], m.[CODIGO DO PRODUTO], l.[DATA LANCAMENTO], l.LOTE"),
          {de, ate}};
}

namespace {

QString descricao(const QVariant& v) { return db::isNull(v) ? QString() : v.toString().left(80); }
QString texto(const QVariant& v) { return db::isNull(v) ? QString() : v.toString(); }

}  // namespace

std::vector<Etiqueta> etiquetasprodutos(db::RecordSet& produtos, int copias, const QString& lote, const QString& data) {
  std::vector<Etiqueta> r;
  if (copias <= 0) return r;
  for (produtos.moveFirst(); !produtos.eof(); produtos.moveNext()) {
    const Etiqueta e{texto(produtos.value(0)), descricao(produtos.value(1)), QStringLiteral("Lote.: ") + lote,
                     QStringLiteral("Data.: ") + data};
    for (int i = 0; i < copias; ++i) r.push_back(e);
  }
  return r;
}

QString textodatalote(const QVariant& valor) {
  if (db::isNull(valor)) return QString();
  const QDateTime quando = valor.toDateTime();
  // A value that does not convert to a date is printed as its own text instead of being lost.
  if (!quando.isValid()) return valor.toString();
  const QString dia = quando.date().toString(QStringLiteral("dd/MM/yyyy"));
  // Midnight exactly counts as having no time, so only the day is shown.
  return quando.time() == QTime(0, 0) ? dia : dia + u' ' + quando.time().toString(QStringLiteral("HH:mm:ss"));
}

EtiquetasLotes etiquetaslotes(db::RecordSet& lotes, bool porquantidade) {
  EtiquetasLotes r;
  for (lotes.moveFirst(); !lotes.eof(); lotes.moveNext()) {
    int copias = 1;
    if (porquantidade) {
      const QVariant q = lotes.value(4);
      if (db::isNull(q)) continue;
      const std::optional<int> n = inteiroetiqueta(db::toDouble(q), Arredondamento::Par);
      // No whole number for a positive quantity means it is too large: 32767.5 rounds to 32768 and
      // stops the run, while 32767.4 still gives 32767 copies. A very negative quantity also
      // yields none, but falls through to zero copies.
      if (!n && db::toDouble(q) > 0) {
        r.excede = texto(lotes.value(2));
        // Labels already made for earlier lots are discarded, so a caller cannot store half a
        // batch.
        r.etiquetas.clear();
        return r;
      }
      copias = n.value_or(0);
    }
    const Etiqueta e{texto(lotes.value(0)), descricao(lotes.value(1)), QStringLiteral("Lote.: ") + texto(lotes.value(2)),
                     QStringLiteral("Data.: ") + textodatalote(lotes.value(3))};
    for (int i = 0; i < copias; ++i) r.etiquetas.push_back(e);
  }
  return r;
}

}  // namespace workshop
