#pragma once
// The component checklist of an identified unit: the fixed component list
// of its equipment type (CHECKLIST EXTINTOR), the non-conforming components
// marked per order, asset and month (ITENS INSPECIONADOS) and the heading
// row of each order, asset and month (INSPECOES of mestre3).

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace workshop {

// The list a type reads: "E", the common list, for the eight extinguisher
// types (exact case), else the type's own.
QString listadochecklist(const QString& tipo);

struct ComponenteChecklist {
  QVariant item;  // first column
  QString descricao;
  bool semdescricao = false;  // the description is null
  QVariant local;             // third column
};
// The type's list in DESCRICAO order.
std::vector<ComponenteChecklist> componentesdochecklist(const db::Connection& bnc4, const QString& tipo);

struct MarcaGravada {
  QString descricao;
  bool naoconforme = false;  // LAUDO false; true or null is no mark
  QString inspecionador;
  db::LoadedRow lida{};  // the row as read (platform/db/row_version.h)
};
// In the order they were written.
std::vector<MarcaGravada> marcasgravadas(const db::Connection& bnc4, const QString& ordem, const QString& patrimonio,
                                         const QString& mes);

// "Abc def": the first character as stored, the rest in lower case.
QString legendacomponente(const QString& descricao);
// The employee, "-" and the first 20 characters of the company.
QString inspecionador(const QString& funcionario, const QString& empresa);
// The month, "mm/yyyy", of the day plus the service's inspection period
// (PERIODO DA INSP in days), 30 days when the service or its period is
// missing.
QString proximainspecao(const db::Connection& bnc, const QString& servico, const QDate& hoje);

// A component of the list as the save takes it.
struct ComponenteMarcado {
  QString legenda;       // the caption as shown
  bool marcado = false;  // ticked: it does not conform
  // Its stored mark as the form read it; none when it had none.
  std::optional<db::LoadedRow> lida{};
};

struct ChecklistComponentes {
  QString ordem;
  QString patrimonio;
  QString mes;  // as typed
  QString funcionario;
  QString empresa;  // the company's first column
  QString tipo;
  QString proxima;  // the next inspection's month
  double indice = 0;
  std::vector<ComponenteMarcado> componentes;
  // The marks were read for this order, asset and month (each component's
  // `lida`): the save then writes only what its user changed of them.
  bool lidas = false;
};
struct GravacaoChecklist {
  // A component's mark changed meanwhile where its user changed it, or was
  // made or deleted meanwhile: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  size_t componente = 0;  // the component of the conflict, in list order
};
// Saves the checklist in one transaction: the heading row of the order,
// asset and month (made with the company, kept afterwards, its two marks
// set), then component by component its mark. Of marks not read for this
// order, asset and month, each component's stored mark is deleted and,
// when ticked, written again. Of marks read (`lidas`), a ticked component
// writes the columns of its mark that differ from the mark read (all of
// them for a new mark), a component cleared here deletes the mark read,
// and a component neither ticked nor read as ticked keeps whatever mark
// another station stored meanwhile; nothing is written while another
// writer changed one of the columns the save would write, or made or
// deleted the mark meanwhile.
GravacaoChecklist gravachecklistcomponentes(const db::Connection& bnc4, const ChecklistComponentes& c);

// The inspections' print of an order: mestre2's copy of ITENS INSPECIONADOS
// (through `bnc3`) emptied and filled with the order's marks, in one
// transaction.
void estagiaitensinspecionados(const db::Connection& bnc3, const db::Connection& bnc4, const QString& ordem);

}  // namespace workshop
