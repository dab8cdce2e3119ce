// "Lançar P1": leaving a box, the order's loading and counts, and the
// cylinder look-up on its number.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "secondline/ident1/ident1.h"
#include "secondline/ident1/ident1_failures.h"

namespace secondline {

namespace {

// A DbError is left to pass through; the callers catch it, tell the user and stop.
void aponta(db::DataControl* d, const Consulta& q) {
  d->setRecordSource(q.sql, q.params);
  d->refresh();
}

// Setting an equal text again would still move the cursor to the end and drop the selection and
// undo history.
void poe(QLineEdit* caixa, const QString& texto) {
  if (caixa->text() != texto) caixa->setText(texto);
}

}  // namespace

// The text is normalised first, so the steps below work on the cleaned value. They are chosen by
// the index of the box, and aprov_Click also calls this directly with 16.
void ident1::t_LostFocus(int Index) {
  {
    QString texto = T[Index]->text();
    poe(T[Index], common::padronizatexto(texto));
  }
  if (Index == 2 || Index == 11) datacompleta(Index);
  if (Index == 16) nconf_T16_LostFocus();
  common::shared().opcaoform = QStringLiteral("T");
  if (Index == 0) carregaordem();
  if (Index == 3 || Index == 4) {
    if (!mesano(Index)) return;
  }
  if (Index == 1) procuracilindro();
}

// The order of T(0): its values, its second-line cylinders in the grid and
// its counts.
void ident1::carregaordem() {
  if (T[0]->text().isEmpty()) return;
  const QString numero = numeroordemp1(T[0]->text());
  poe(T[0], numero);
  try {
    aponta(dt[0], consultaordemp1(numero));
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  // Clearing waits until the order has been read, so a failed read leaves the screen as it was.
  reprovadodeformacao.reset();
  common::limpatela(*this);
  // Put back after the clearing, because poeordem and the counts take the order number from this
  // box.
  poe(T[0], numero);
  db::RecordSet& o = dt[0]->recordset();
  // The rows held belong to the order shown before; a save must not compare the new order with
  // them.
  ordemlida_ = {};
  cilindrolido_.reset();
  inspecaolida_ = {};
  nconflida_ = {};
  // An order not found is opened new: its first save adds its row, and a
  // row another station added meanwhile is not written over unasked.
  ordemlida_.opened(numero);
  if (o.count() == 0) return;
  poeordem(o);

  try {
    const Consulta q = consultacilindrosp1(numero);
    // dt(1) and dt(3) get the same list. Cylinder look-ups later point dt(1) at a single cylinder,
    // while dt(3) is not touched by them.
    aponta(dt[1], q);
    table1->setDataSource(dt[1]);
    aponta(dt[3], q);
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  // An order row without second-line cylinders is treated as not found: the number is cleared and
  // the focus returns to it for another try.
  if (dt[1]->recordset().count() == 0) {
    const common::Shared& s = common::shared();
    common::shared().resposta =
        qint16(ui::dialogs().msgBox(QStringLiteral("Ordem de Serviço não Encontrada"), ui::vbExclamation, s.titulomsg));
    for (QLineEdit* e : {T[0], T[14], T[15], Text1[0], Text1[1]}) e->clear();
    quanti->setText(textocontagem(0));
    T[0]->setFocus();
    return;
  }
  atualizacontagem();
}

// Needs at least one row in the recordset, which both callers check, and the order number already
// in T(0), since the row is held under it.
void ident1::poeordem(db::RecordSet& o) {
  o.moveFirst();
  ordemlida_.loaded(T[0]->text(), db::loadedRow(o));
  const OrdemP1 v = leordem(o);
  poe(T[14], v.seloinicial);
  poe(T[15], v.selofinal);
  poe(T[2], v.dataentrada);
  if (T.exists(11)) poe(T[11], v.datasaida);
  poe(Text1[0], v.lote);
  poe(Text1[1], v.ridopo);
  poe(Text1[2], v.lote1);
}

// Used when a save finds the order changed meanwhile. poeordem also renews the row held, so the
// next save is compared with what is now on screen; if the row is gone, boxes and held row stay.
void ident1::mostraordem() {
  const QString numero = T[0]->text();
  try {
    aponta(dt[0], consultaordemp1(numero));
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  db::RecordSet& o = dt[0]->recordset();
  if (o.count() > 0) poeordem(o);
}

void ident1::atualizacontagem() {
  try {
    const Contagem c = contaordem(common::bnc4(), T[0]->text());
    // Both labels come from one count, so an error in it leaves the two old figures together.
    quanti->setText(textocontagem(c.total));
    conden->setText(textocontagem(c.condenados));
  } catch (const db::DbError& e) {
    avisafalha(e);
  }
}

// The cylinder of T(1) within the order (and the service, when one is
// given), of either line: the first row found fills the boxes.
void ident1::procuracilindro() {
  if (T[1]->text().isEmpty()) return;
  try {
    aponta(dt[1], consultacilindro(T[0]->text(), T[1]->text(), C[3]->currentText()));
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  db::RecordSet& r = dt[1]->recordset();
  if (r.count() == 0) return;
  r.moveFirst();
  // A verdict left from the previous cylinder would make the next save add or withdraw the
  // deformation remark on this one.
  reprovadodeformacao.reset();
  cilindrolido_ = db::loadedRow(r);
  mostracilindro(lecilindro(r));
}

void ident1::mostracilindro(const CilindroP1& c) {
  // In this order, each box's own rule running as it changes: a change of
  // level 3 unticks level 1, a rejected cylinder loses its next dates.
  poe(T[1], c.numero);
  poe(T[3], c.fabricacao);
  poe(T[4], c.ultimoteste);
  poe(T[5], c.fabricante);
  poe(T[6], c.tipo);
  poe(T[7], c.capacidade);
  poe(M[5], c.pressaoteste);
  poe(M[6], c.testadoa);
  poe(M[7], c.expansaototal);
  poe(M[8], c.expansaopermanente);
  poe(M[9], c.deformacao);
  poe(T[10], c.selo);
  poe(T[9], c.proximainsp);
  poe(T[12], c.proximoteste);
  ch[13]->setChecked(c.trocaagente);
  poe(T[8], c.ultimavistoriadora);
  poe(T[13], c.ultimarecarga);
  // Indexes 0 to 12 are the services; ch(13) is the change of agent and is set on its own above.
  // cilindro() splits them the same way.
  for (int n = 0; n < 13; ++n) ch[n]->setChecked(c.servicos[size_t(n)]);
  OP[c.aprovado ? 0 : 1]->setChecked(true);
}

// True only with the cursor on a row, so that callers may read a field straight away.
bool ident1::ordemcarregada() {
  const db::RecordSet& o = dt[0]->recordset();
  return o.isOpen() && o.count() > 0 && !o.eof() && !o.bof();
}

std::optional<QDate> ident1::saidadaordem() {
  if (!ordemcarregada()) return std::nullopt;
  // The exit date is read by its column position. A null or invalid one counts as no date, the
  // same answer as with no order loaded.
  const QVariant v = dt[0]->recordset().value(14);
  if (db::isNull(v)) return std::nullopt;
  const QDate d = db::toDate(v);
  return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

CilindroP1 ident1::cilindro() const {
  CilindroP1 c;
  c.ordem = T[0]->text();
  c.servico = C[3]->currentText();
  c.numero = T[1]->text();
  c.fabricacao = T[3]->text();
  c.ultimoteste = T[4]->text();
  c.fabricante = T[5]->text();
  c.tipo = T[6]->text();
  c.capacidade = T[7]->text();
  c.pressaotrabalho = M[0]->text();
  c.pressaoteste = M[5]->text();
  c.testadoa = M[6]->text();
  c.expansaototal = M[7]->text();
  c.expansaopermanente = M[8]->text();
  c.deformacao = M[9]->text();
  c.selo = T[10]->text();
  c.proximainsp = T[9]->text();
  c.proximoteste = T[12]->text();
  for (int n = 0; n < 13; ++n) c.servicos[size_t(n)] = ch[n]->isChecked();
  c.aprovado = OP[0]->isChecked();
  c.trocaagente = ch[13]->isChecked();
  c.ultimavistoriadora = T[8]->text();
  c.ultimarecarga = T[13]->text();
  // Passed on still optional: unset has its own meaning for the save and must not be turned into
  // false.
  c.reprovadodeformacao = reprovadodeformacao;
  return c;
}

// The counterpart of poeordem: a field added to one belongs in the other too, or a save would not
// carry what was loaded.
OrdemP1 ident1::ordem() const {
  OrdemP1 o;
  o.numero = T[0]->text();
  o.dataentrada = T[2]->text();
  o.datasaida = T.exists(11) ? T[11]->text() : QString();
  o.seloinicial = T[14]->text();
  o.selofinal = T[15]->text();
  o.lote = Text1[0]->text();
  o.ridopo = Text1[1]->text();
  o.lote1 = Text1[2]->text();
  return o;
}

}  // namespace secondline
