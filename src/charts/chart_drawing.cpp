/*
 * Turns the rows of a query into a chart model, or into a refusal the caller has to show. The
 * title is written first, the row count is checked, and one pass over the rows collects values,
 * labels and the total for the footnote. Fields are mostly read by position, and each Membro has
 * its own layout, so the column order of the queries and the switches here must change together.
 */
#include "charts/chart_drawing.h"

#include <cmath>

#include "common/numbers.h"
#include "platform/db/record_set.h"

namespace charts {
namespace {

// The limit is inclusive: 32,767 rows are drawn and 32,768 are refused.
constexpr int kMaisColunas = 32767;

// The three sales groupings share these rules: a single row is enough, and the total adds whole
// units.
bool vendas(Membro m) {
  return m == Membro::grafvendasVendedor || m == Membro::grafvendasRegiao || m == Membro::grafvendasVendas;
}

// Positions count from 0. grafvendasVendas is not listed with the other sales groupings and takes
// the default, column 1.
int colunadovalor(Membro m) {
  switch (m) {
    case Membro::gracusto:
      return 4;
    case Membro::grafvendasVendedor:
    case Membro::grafvendasRegiao:
      return 2;
    default:
      return 1;
  }
}

// Reads the current row without moving the record set. For GRAFMANG with cap set, the fields abc
// and 2m give "ABC 2m - Total: " and the amount: only the first field is put in capitals.
QString rotulo(db::RecordSet& r, Membro m, const CriteriosDesenho& c) {
  // The value column is a number however the backend hands an amount over.
  const int valor = colunadovalor(m);
  // Only the value column is forced to a number; a null there goes through textodocampo like the
  // other fields.
  const auto campo = [&r, valor](int i) {
    const db::Value v = r[i];
    return i == valor && !v.isNull() ? common::textoptbr(v.toDouble()) : textodocampo(v);
  };
  const QString um = QStringLiteral(" ");
  switch (m) {
    case Membro::grafic:
    case Membro::grafico:
    case Membro::GRAFMANG:
      return campo(0).toUpper() + (c.cap ? um + campo(2) : QString()) + QStringLiteral(" - Total: ") + campo(1);
    case Membro::gracusto:
      return (campo(2) + um + campo(4)).toLower();
    case Membro::consumograf:
      return (campo(0) + um + campo(1)).toLower();
    case Membro::grafvendasVendedor:
    case Membro::grafvendasRegiao:
      return (campo(2) + um + campo(1)).toLower();
    case Membro::grafvendasVendas: {
      // Read by name, so the sales query must supply a VENDEDOR column whatever its position.
      const QString vendedor = textodocampo(r[QStringLiteral("VENDEDOR")]);
      // Movement 3 leaves the third field out. With fields A, B, C and salesman D the label is "A
      // B: D"; for other movements it is "A-C: B: D".
      if (c.movimento == 3) return campo(0) + um + campo(1) + QStringLiteral(": ") + vendedor;
      return campo(0) + QStringLiteral("-") + campo(2) + QStringLiteral(": ") + campo(1) + QStringLiteral(": ") + vendedor;
    }
  }
  return {};
}

}  // namespace

QString titulodesenho(Membro m, const CriteriosDesenho& c) {
  const QString periodo = c.de + QStringLiteral(" à ") + c.ate;
  switch (m) {
    case Membro::grafic:
    case Membro::grafico:
      // The carriage return parts the period from the ticked services; with none ticked, the
      // second line is empty.
      return QStringLiteral("Gráfico de ") +
             (c.entradas ? QStringLiteral("Entradas no Período") : QStringLiteral("Finalizados no Período")) +
             QStringLiteral(" de ") + periodo +
             (c.aprovados ? QStringLiteral(" (Aprovados) ") : QStringLiteral(" (Reprovados) ")) + QLatin1Char('\r') +
             c.servicos.join(QStringLiteral(", "));
    case Membro::GRAFMANG:
      return QStringLiteral("Gráfico de Mangueiras de ") + periodo +
             (c.aprovados ? QStringLiteral(" (Aprovadas) ") : QStringLiteral(" (Reprovadas) "));
    case Membro::gracusto:
      return QStringLiteral("Gastos por Centro de Custo ") + periodo;
    case Membro::consumograf:
      return QStringLiteral("Gráfico: Estoque de consumo de Estoque por Baixa em O.S ") + periodo;
    case Membro::grafvendasVendedor:
    case Membro::grafvendasRegiao:
    case Membro::grafvendasVendas: {
      static const char* const kMovimentos[] = {"Vendas no Período", "Trocas no Período", "Consignações no Período",
                                                "Todos no Período"};
      // A movement outside 0 to 3 falls back to the first text, so 7 would read "Vendas no
      // Período".
      return QStringLiteral("Gráfico de ") +
             QString::fromUtf8(kMovimentos[c.movimento >= 0 && c.movimento <= 3 ? c.movimento : 0]) + QStringLiteral(" de ") +
             periodo;
    }
  }
  return {};
}

QString acaodesenho(Membro m, const CriteriosDesenho& c) {
  // Of the sales groupings, only the one by salesman yields an action text.
  if (m == Membro::grafvendasRegiao || m == Membro::grafvendasVendas) return {};
  const QString inicio =
      m == Membro::GRAFMANG ? QStringLiteral("Gerou Grafico Mangueiras : ") : QStringLiteral("Gerou Grafico: ");
  return inicio + c.de + QStringLiteral(" a ") + c.ate + QStringLiteral(", ");
}

Desenho desenhadados(db::RecordSet& linhas, Membro m, const CriteriosDesenho& c, const QDate& hoje) {
  Desenho d;
  ModeloGrafico& g = d.grafico;
  g.titulo = titulodesenho(m, c);
  const int n = linhas.count();
  if (n <= 0) {
    d.recusa = RecusaDesenho::SemDados;
    return d;
  }
  // Checked before the rows are walked, so an oversized result costs no reading of its fields
  // here.
  if (n > kMaisColunas) {
    d.recusa = RecusaDesenho::Excesso;
    return d;
  }
  // Outside the sales groupings one row is refused, as there is nothing to compare it with.
  if (!vendas(m) && n < 2) {
    d.recusa = RecusaDesenho::Poucos;
    return d;
  }
  const int coluna = colunadovalor(m);
  double total = 0;
  for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext()) {
    const db::Value valor = linhas[coluna];
    double x = 0;
    // A null draws as 0 and adds nothing to the total, but still gets its column, which keeps
    // valores and rotulos the same length.
    if (!valor.isNull()) {
      x = valor.toDouble();
      // Sales round each row down before adding: 2.7 and 1.6 total 3, not 4, while the bars keep
      // their fractions.
      total += vendas(m) ? std::floor(x) : x;
    }
    g.valores.push_back(x);
    g.rotulos << rotulo(linhas, m, c);
  }
  linhas.moveFirst();
  g.rodape = QStringLiteral("Exame Realizado em ") + hoje.toString(QStringLiteral("dd/MM/yyyy"));
  // The remaining windows show the date alone; their total is added up but not written.
  if (m == Membro::grafic || m == Membro::consumograf) g.rodape += QStringLiteral(" Total : ") + common::textoptbr(total);
  if (vendas(m)) g.rodape += QStringLiteral(" Total de Equipamentos:  ") + common::textoptbr(total);
  return d;
}

// Decides by the type the variant holds. An amount held in a type not listed here comes out as its
// own text, which is why rotulo converts the value column itself.
QString textodocampo(const db::Value& v) {
  switch (v.variant().typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return common::textoptbr(v.toDouble());
    default:
      return v.text();
  }
}

}  // namespace charts
