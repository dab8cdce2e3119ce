#pragma once
// The commission report's request: the template and formulas the form's
// type and options choose.

#include <QDate>
#include <QString>

namespace common {
struct ReportRequest;
}

namespace sales {

struct PedidoComissoes {
  int tipo = 1;               // 0 by suggested minimum, 1 by notes, 2 by quote; -1 none
  bool sintetico = false;     // "Relatório Sintético"
  bool retirarpagas = false;  // "Retirar as Pagas"
  bool porquitacao = false;   // "Por Data de Quitação"
  QString vendedor;           // T(0)
  QString inicio, fim;        // T(1), T(2) as the boxes show them
  QDate diainicio, diafim;    // the same days, read
};

// The period formula: peri = 'Período Inicial de.: <inicio> Final <fim>'.
QString formulaperiodo(const QString& inicio, const QString& fim);

// Fills the request's template, selections and period formula by the type
// and options (the title is the caller's): ca0005 by minimum, ca0001 by
// notes, ca0004 (synthetic) or ca0006 by quote, each only "Por Data de
// Quitação"; without it ca0007 and no selections. By notes the payment
// dates of the period are the second selection and "Retirar as Pagas"
// leaves out the salesman's paid entries. The texts enter the formulas as
// quoted literals; the salesman's code loses its quote characters first.
void preenchepedido(common::ReportRequest& r, const PedidoComissoes& p);

}  // namespace sales
