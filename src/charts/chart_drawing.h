#pragma once
// The drawing of a chart window's result rows: the checks of the rows,
// the title, the values and their labels, the footnote with its total and
// the audit action, for each of the windows (and each grouping of the
// sales chart). The windows show its refusals and hand its model to the
// chart control.

#include <QDate>
#include <QString>
#include <QStringList>

#include "charts/chart_control.h"

namespace db {
class RecordSet;
class Value;
}  // namespace db

namespace charts {

enum class Membro {
  grafic,
  grafico,
  GRAFMANG,
  gracusto,
  consumograf,
  grafvendasVendedor,  // grafvendas by salesman
  grafvendasRegiao,    // grafvendas by region
  grafvendasVendas,    // grafvendas sales
};

// The choice controls the drawing reads, as they stand when it runs.
struct CriteriosDesenho {
  QString de;             // t(0)
  QString ate;            // t(1)
  bool entradas = true;   // opc(0) "Entradas", else opc(1) "Finalizados"
  bool aprovados = true;  // opt(0) "Aprovados", else opt(1)
  QStringList servicos;   // captions of the ticked ck(0), ck(1), ck(2), ck(4), ck(5), in that order
  bool cap = false;       // cap: the capacity or length in the labels
  int movimento = 0;      // grafvendas: CK(0) "Vendas" to CK(3) "Todos"
};

enum class RecusaDesenho {
  Nenhuma,
  SemDados,  // no row: the chart keeps what it showed
  Poucos,    // one row where two are wanted
  Excesso,   // more rows than a chart's columns can count (32,767)
};

struct Desenho {
  RecusaDesenho recusa = RecusaDesenho::Nenhuma;
  ModeloGrafico grafico;  // kind 0; the legend is the caller's
};

// The rows drawn as the window's chart, with the record set left on its
// first row. A refusal of too few rows still carries the new title. A
// label column the rows lack is a DbError, as reading the rows is.
Desenho desenhadados(db::RecordSet& linhas, Membro m, const CriteriosDesenho& c, const QDate& hoje);

// A field as a label shows it: numbers in the regional format without
// thousands separator, texts as they stand, a null as empty text.
QString textodocampo(const db::Value& v);

// The chart's title.
QString titulodesenho(Membro m, const CriteriosDesenho& c);

// The audit action of a drawing ("Gerou Grafico: 01/01/2024 a 31/01/2024, "),
// empty for the groupings of grafvendas that write none.
QString acaodesenho(Membro m, const CriteriosDesenho& c);

}  // namespace charts
