#include "workshop/andamento/andamento.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "workshop/andamento_record.h"
#include "workshop/andamento/andamento_stages.h"

namespace workshop {
namespace {

// The form's caption as it is built; it loses its leading blank once active.
const QString kLegendaInicial = QStringLiteral(" Ordem de Serviço");

// The status of the option checked among the three of a group.
SituacaoAndamento situacao(const ui::ControlArray<QRadioButton>& opcoes, int primeira) {
  for (int i = 0; i < 3; ++i)
    if (opcoes[primeira + i]->isChecked()) return static_cast<SituacaoAndamento>(i);
  return SituacaoAndamento::Todas;
}

}  // namespace

andamento::andamento() : ui::FormBase(QStringLiteral("andamento")) {
  setWindowTitle(kLegendaInicial);
  for (db::DataControl** d : {&dat, &data1}) *d = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salv = registers::itemmenu(opcoes, "salv", "&Salvar", QKeySequence(Qt::Key_F2));
  excl = registers::itemmenu(opcoes, "excl", "&Excluir", QKeySequence(Qt::Key_F3));
  period = registers::itemmenu(opcoes, "period", "Imprimir Entradas por periodo", QKeySequence(Qt::Key_F8));
  prn = registers::itemmenu(opcoes, "prn", "&Imprimir Saidas", QKeySequence(Qt::Key_F9));
  opcoes->addSeparator();
  sai = registers::itemmenu(opcoes, "sai", "Fechar", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  montatela();
  // The planned exit comes from the order and is never typed.
  t[kSaidaPrevista]->setEnabled(false);
  CommandXPFree2->hide();
  // Before the handlers: the lists fill only when the user asks.
  Option1[0]->setChecked(true);
  Option1[3]->setChecked(true);

  ui::FormBuilder b(*this);
  b.onChange(t, &andamento::t_Change);
  b.onGotFocus(t, &andamento::t_GotFocus);
  b.onKeyDown(t, &andamento::t_KeyDown);
  b.onKeyPress(t, &andamento::t_KeyPress);
  b.onLostFocus(t, &andamento::t_LostFocus);
  b.onClick(Option1, &andamento::Option1_Click);
  b.onLostFocus(CO, &andamento::CO_LostFocus);
  b.onLostFocus(CO1, &andamento::CO1_LostFocus);
  b.onDblClick(DataGrid1, &andamento::DataGrid1_DblClick);
  b.onDblClick(table1, &andamento::table1_DblClick);
  b.onClick(chelp, [this](int Index) { common::mostraajuda(Index, windowTitle()); });
  b.onClick(CommandXPFree1, &andamento::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &andamento::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &andamento::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &andamento::CommandXPFree4_Click);
  b.onClick(salv, &andamento::salv_Click);
  b.onClick(excl, &andamento::excl_Click);
  b.onClick(period, &andamento::period_Click);
  b.onClick(prn, &andamento::prn_Click);
  b.onClick(sai, [this] { closeForm(); });

  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  raiz->setContentsMargins(4, 2, 4, 4);
  raiz->addWidget(gr);
  resize(1340, 640);
}

void andamento::Form_Load() {
  common::Shared& s = common::shared();
  s.ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  try {
    apontaandamentos(*dat, QString());
    apontaordemprincipal(*data1, QString());
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou , "), windowTitle(), QStringLiteral("false"));
  common::limpatela(*this);
  t[0]->setText(s.codigoselecionado);
  s.codigoselecionado.clear();
  t_LostFocus(0);
  for (QComboBox* c : {CO, CO1}) {
    c->clear();
    c->addItems(periodosandamento());
    c->setCurrentIndex(0);
  }
}

void andamento::Form_Activate() {
  setWindowTitle(QStringLiteral("Ordem de Serviço"));
  security::frameActivate(*this, gr);
}

void andamento::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void andamento::preencheandamento() {
  db::RecordSet& rs = dat->recordset();
  if (!rs.isOpen() || rs.eof() || rs.bof()) return;
  const auto texto = [&rs](const char* coluna) { return db::RecordSetModel::displayText(rs.value(QString::fromUtf8(coluna))); };
  for (const EtapaAndamento& e : kEtapasAndamento) {
    t[e.caixanome]->setText(texto(e.colunanome));
    // The order's own triage date, put there by the order load, stands.
    if (e.caixadata != 2 || !common::readDayMonthYear(t[2]->text())) t[e.caixadata]->setText(texto(e.colunadata));
  }
  t[kEntregaAndamento.caixa]->setText(texto(kEntregaAndamento.coluna));
}

void andamento::filtraperiodo() {
  common::Shared& s = common::shared();
  const int lista = s.etapa;
  s.etapa = 0;
  ui::WaitCursor espera;
  if (lista == 2)
    listagrupo(0, situacao(Option1, 0));
  else if (lista == 1)
    listagrupo(3, situacao(Option1, 3));
}

void andamento::Option1_Click(int Index) { listagrupo(Index - Index % 3, static_cast<SituacaoAndamento>(Index % 3)); }

void andamento::listagrupo(int primeira, SituacaoAndamento escolhida) {
  const QDate hoje = ui::clock().today();
  try {
    if (primeira == 0)
      listaandamentos(*dat, escolhida, diasdoperiodo(CO->currentText()), hoje);
    else
      listaordensandamento(*data1, escolhida, diasdoperiodo(CO1->currentText()), hoje);
  } catch (const std::exception& e) {
    registers::avisaerro(primeira == 0 ? 2 : 1, e);
  }
}

void andamento::CO_LostFocus() {
  common::shared().etapa = 2;
  filtraperiodo();
}

void andamento::CO1_LostFocus() {
  common::shared().etapa = 1;
  filtraperiodo();
}

void andamento::DataGrid1_DblClick() {
  if (!DataGrid1->moveToCurrentRow()) return;
  t[0]->setText(data1->recordset()[0].text());
  t_LostFocus(0);
  t[0]->setFocus();
}

CaixasAndamento andamento::caixas() const {
  CaixasAndamento c;
  for (int i = 0; i < kCaixasDoAndamento; ++i) c[i] = t[i]->text();
  return c;
}

}  // namespace workshop
