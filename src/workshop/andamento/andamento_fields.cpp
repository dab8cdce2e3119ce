// The progress form's boxes as the user types in them: every entry
// normalised, a stage date refused without its employee's name, the
// finalisation and final-inspection dates stamped on entry, dates after the
// planned exit in red; leaving the order number loads the order; the
// progress grid deletes an open row or loads its order.

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <iterator>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "security/rights.h"
#include "workshop/andamento/andamento.h"
#include "workshop/andamento_record.h"
#include "workshop/andamento/andamento_stages.h"

namespace workshop {
namespace {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// The expedition, the last stage: its date is not coloured as it changes.
const EtapaAndamento& kExpedicao = kEtapasAndamento[kEtapasNosBlocos + 1];

bool datadeetapa(int i) {
  return std::any_of(std::begin(kEtapasAndamento), std::end(kEtapasAndamento),
                     [i](const EtapaAndamento& e) { return e.caixadata == i; });
}

// The date boxes that colour as their text changes: the stage dates but
// the expedition's, the finalisation date and the order's withdrawal and
// entry dates; not the planned exit itself nor the delivery date.
bool colorida(int i) {
  return (datadeetapa(i) && i != kExpedicao.caixadata) || i == kFinalizacaoAndamento.caixa || i == kDataRetirada ||
         i == kDataEntrada;
}

// The boxes that take a date when left: the coloured ones, the
// expedition's date and the delivery date.
bool dedata(int i) { return colorida(i) || i == kExpedicao.caixadata || i == kEntregaAndamento.caixa; }

}  // namespace

void andamento::colore(int Index) {
  const auto data = common::readDayMonthYear(t[Index]->text());
  if (!data) return;
  const auto saida = common::readDayMonthYear(t[kSaidaPrevista]->text());
  if (!saida) return;
  QPalette p = t[Index]->palette();
  p.setColor(QPalette::Text, saida->date() < data->date() ? QColor(255, 0, 0) : QColor(0, 0, 0));
  t[Index]->setPalette(p);
}

void andamento::t_Change(int Index) {
  if (colorida(Index)) colore(Index);
}

void andamento::t_GotFocus(int Index) {
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
  if (Index == kFinalizacaoAndamento.caixa || Index == kEtapasAndamento[kEtapasNosBlocos].caixadata)
    t[Index]->setText(ui::clock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

void andamento::t_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void andamento::t_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) common::enviatecla(ui::vbKeyTab, true);
}

void andamento::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if (dedata(Index)) {
    // A date needs the box before it filled, the triage and finalisation dates apart.
    if (Index != kFinalizacaoAndamento.caixa && Index != 2 && !t[Index]->text().isEmpty() && t[Index - 1]->text().isEmpty()) {
      t[Index]->clear();
      return;
    }
    QString data = t[Index]->text();
    t[Index]->setText(common::formatadata(data));
    if (!common::shared().datavalida) return;
    colore(Index);
    return;
  }
  if (Index == 0 && !t[0]->text().isEmpty()) {
    const QString numero = t[0]->text();
    lido_ = {};
    limpa();
    if (!security::direitos().podeconsultar) {
      avisa(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
      return;
    }
    int passo = 3;
    try {
      apontaordemandamento(*data1, numero);
      if (data1->recordset().count() == 0) {
        avisa(QStringLiteral("Ordem de retirada Não encontrada!"));
        t[0]->clear();
        t[0]->setFocus();
        common::limpatela(*this);
        return;
      }
      data1->recordset().moveFirst();
      // What the boxes show of the order and of its progress row, as read.
      AndamentoLido lido;
      lido.numero = numero;
      lido.ordem = db::loadedRow(data1->recordset());
      lido.chaveordem = data1->recordset().hiddenValue(db::HiddenKeyColumn).value_or(QVariant());
      datasdaordem(true);
      passo = 6;
      apontaandamentos(*dat, numero);
      db::RecordSet& andamentos = dat->recordset();
      if (andamentos.count() == 0) {
        limpa();
        datasdaordem(false);
        lido.caixas = caixas();
        lido_ = lido;
        return;
      }
      andamentos.moveFirst();
      lido.andamento = db::loadedRow(andamentos);
      preencheandamento();
      passo = 7;
      if (const auto portal = registers::clientenoportal(common::bnc(), numero.left(5))) CommandXPFree2->setVisible(*portal);
      const db::Value finalizacao = andamentos[QString::fromUtf8(kFinalizacaoAndamento.coluna)];
      if (!finalizacao.isNull()) t[kFinalizacaoAndamento.caixa]->setText(db::RecordSetModel::displayText(finalizacao.variant()));
      lido.caixas = caixas();
      lido_ = lido;
      if (!finalizacao.isNull()) {
        avisa(QStringLiteral("Ordem de Serviço Já Finalizada Impossivel Alterar!"));
        habilitaetapas(false);
      } else {
        habilitaetapas(true);
      }
    } catch (const std::exception& e) {
      registers::avisaerro(passo, e);
    }
  }
}

void andamento::limpa() {
  const QString numero = t[0]->text();
  common::limpatela(*this);
  t[0]->setText(numero);
}

void andamento::datasdaordem(bool triagem) {
  const db::RecordSet& ordem = data1->recordset();
  const auto poe = [&](int caixa, const char* coluna) {
    t[caixa]->setText(db::RecordSetModel::displayText(ordem.value(QString::fromLatin1(coluna))));
  };
  poe(kDataRetirada, "DATA RETIRADA");
  poe(kDataEntrada, "DATA ENTRADA");
  poe(kSaidaPrevista, "DATA SAIDA");
  if (triagem) poe(2, "TRIAGEM");
}

void andamento::habilitaetapas(bool habilitar) {
  for (int i = 1; i <= 55; ++i) t[i]->setEnabled(habilitar && i != kSaidaPrevista);
}

void andamento::table1_DblClick() {
  if (!table1->moveToCurrentRow()) return;
  db::RecordSet& rs = dat->recordset();
  if (!rs[QString::fromUtf8(kFinalizacaoAndamento.coluna)].isNull()) return;
  if (security::direitos().podeexcluir && common::confirma(QStringLiteral("Deseja Excluir Este Lançamento!"))) {
    try {
      excluiandamento(common::bnc4(), rs["id"].toInt());
      table1->forget(table1->row());
    } catch (const std::exception& e) {
      registers::avisaerro(3, e);
    }
    return;
  }
  t[0]->setText(rs["NUMERO RETIRADA"].text());
  t_LostFocus(0);
  t[0]->setFocus();
}

}  // namespace workshop
