#include "finance/caixa/caixa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/text_routines.h"
#include "finance/cash_movements_record.h"
#include "finance/cash_registers_record.h"
#include "platform/db/data_control.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "security/form_frame.h"

namespace finance {

caixa::caixa() : ui::FormBase(QStringLiteral("caixa")) {
  setWindowTitle(QStringLiteral("Movimento do Caixa"));
  dados = new db::DataControl(this);
  dados->setConnectionKey(common::chave::BNC1);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salv = b.action(opc, "salv", "Sal&var", Qt::Key_F2, &caixa::CMD1_Click);
  porcentro = b.action(opc, "porcentro", "Imprimir Por Centro de Custo", {}, &caixa::porcentro_Click);
  impri = b.action(opc, "impri", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P), &caixa::impri_Click);
  goger = b.action(opc, "goger", "Relatorio Gerencial", {}, &caixa::goger_Click);
  selcaixas = b.action(opc, "selcaixas", "Imprimir Pelo caixa selecionado", {}, &caixa::selcaixas_Click);
  opc->addSeparator();
  Sai = b.action(opc, "Sai", "&Sair", Qt::Key_F12, &caixa::Sai_Click);
  security::frameHelpMenu(*this, barra);
  monta(b);
  montarecibo(b);
  montapainel(b);
  qobject_cast<QVBoxLayout*>(layout())->setMenuBar(barra);

  b.onGotFocus(T, &caixa::T_GotFocus);
  b.onKeyPress(T, &caixa::T_KeyPress);
  b.onKeyDown(T, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(T, &caixa::T_LostFocus);
  b.onKeyPress(T4, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onGotFocus(M, &caixa::M_GotFocus);
  b.onKeyPress(M, &caixa::M_KeyPress);
  b.onKeyDown(M, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onClick(op, &caixa::op_Click);
  b.onClick(check1, &caixa::check1_Click);
  b.onClick(check2, &caixa::check2_Click);
  b.onClick(CMD1, &caixa::CMD1_Click);
  b.onClick(Command1, &caixa::Command1_Click);
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
  connect(CO, qOverload<int>(&QComboBox::activated), this, [this](int) { CO_Click(); });
  b.onClick(tt, &caixa::tt_Click);
  b.onDblClick(Table1, &caixa::Table1_DblClick);
}

void caixa::monta(ui::FormBuilder& b) {
  auto* l = new QVBoxLayout(this);
  auto* gr = b.add<QGroupBox>(QStringLiteral("gr"), this);
  l->addWidget(gr);
  auto* g = new QGridLayout(gr);
  // The entry area: caption above box, in the tab order Enter follows.
  const struct {
    int indice, coluna, largura;
    const char* legenda;
  } caixas[] = {{0, 0, 12, "Documento"}, {1, 1, 10, "Centro de Custo"}, {3, 2, 30, "Descrição"}, {2, 3, 10, "Data Lanç"}};
  for (const auto& c : caixas) {
    g->addWidget(new QLabel(QString::fromUtf8(c.legenda), gr), 0, c.coluna);
    QLineEdit* e = b.add(T, c.indice, gr);
    e->setMinimumWidth(ui::boxWidthForChars(*e, c.largura));
    g->addWidget(e, 1, c.coluna);
  }
  g->addWidget(new QLabel(QStringLiteral("Valor"), gr), 0, 4);
  ui::MaskedEdit* valor = b.add(M, 0, gr);
  ui::setNumberBox(*valor, ui::NumberBox::Amount);
  valor->setAlignment(Qt::AlignRight);
  valor->setMinimumWidth(ui::boxWidthForChars(*valor, 12));
  g->addWidget(valor, 1, 4);
  QLineEdit* tipo = b.add(T, 5, gr);
  tipo->hide();

  auto* f0 = b.add<QGroupBox>(QStringLiteral("f(0)"), gr);
  auto* lf = new QHBoxLayout(f0);
  int i = 0;
  for (const char* legenda : {"Entrada", "Saida", "Estorno"}) {
    QRadioButton* r = b.add(op, i++, f0);
    r->setText(QString::fromUtf8(legenda));
    lf->addWidget(r);
  }
  op[2]->setToolTip(QStringLiteral("Este movimento é de Saída"));
  g->addWidget(f0, 2, 0, 1, 2);

  auto* registro = new QHBoxLayout;
  registro->addWidget(new QLabel(QStringLiteral("Caixa:"), gr));
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), gr);
  Combo1->setMinimumWidth(ui::boxWidthForChars(*T[0], 24));
  registro->addWidget(Combo1, 1);
  check1 = b.add<QRadioButton>(QStringLiteral("check1"), gr);
  check1->setText(QStringLiteral("Saldo da Empresa"));
  check2 = b.add<QRadioButton>(QStringLiteral("check2"), gr);
  check2->setText(QStringLiteral("Saldo do Banco"));
  registro->addWidget(check1);
  registro->addWidget(check2);
  g->addLayout(registro, 2, 2, 1, 3);

  auto* saldos = new QGridLayout;
  saldos->addWidget(new QLabel(QStringLiteral("Saldo Empresa"), gr), 0, 0);
  saldos->addWidget(new QLabel(QStringLiteral("Saldo Banco"), gr), 0, 1);
  for (int s : {2, 1}) {
    ui::MaskedEdit* e = b.add(M, s, gr);
    ui::setNumberBox(*e, ui::NumberBox::Amount);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 14));
    saldos->addWidget(e, 1, s == 2 ? 0 : 1);
  }
  // The bank balance's button stands in its place until the release
  // password.
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), gr);
  Command1->setText(QStringLiteral("Click p/ Ver"));
  saldos->addWidget(Command1, 1, 1);
  M[1]->hide();
  g->addLayout(saldos, 3, 0, 1, 2);

  auto* obs = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  obs->setTitle(QStringLiteral("Observações"));
  auto* lo = new QHBoxLayout(obs);
  T4 = b.add<QPlainTextEdit>(QStringLiteral("T(4)"), obs);
  T4->setTabChangesFocus(true);
  T4->setFixedHeight(48);
  lo->addWidget(T4, 1);
  CMD1 = b.add<QPushButton>(QStringLiteral("CMD1"), obs);
  CMD1->setText(QStringLiteral("Ok"));
  lo->addWidget(CMD1);
  g->addWidget(obs, 3, 2, 1, 3);

  auto* ver = new QHBoxLayout;
  ver->addWidget(new QLabel(QStringLiteral("Ver Lançamentos"), this));
  CO = b.add<QComboBox>(QStringLiteral("CO"), this);
  ver->addWidget(CO);
  tt = b.add<QCheckBox>(QStringLiteral("tt"), this);
  tt->setText(QStringLiteral("Ver Todos"));
  ver->addWidget(tt);
  ver->addStretch();
  l->addLayout(ver);

  auto* lancamentos = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), this);
  lancamentos->setTitle(QStringLiteral("Lançamentos"));
  auto* lg = new QVBoxLayout(lancamentos);
  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"), lancamentos);
  Table1->setDataSource(dados);
  Table1->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("lanç")},
                      {QStringLiteral("CODIGO DO DESTINO"), QStringLiteral("Destino")},
                      {QStringLiteral("NOME DO DESTINO"), QStringLiteral("Destino")},
                      {QStringLiteral("DATA MOVIMENTO"), QStringLiteral("Data"), 0, QStringLiteral("dd/mm/yyyy")},
                      {QStringLiteral("VALOR"), QStringLiteral("Valor"), 0, QStringLiteral("###,##0.00")},
                      {QStringLiteral("TIPO DE MOVIMENTO"), QStringLiteral("Tipo")},
                      {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação")}});
  Table1->setEditableBy({QStringLiteral("NOME DO DESTINO"), QStringLiteral("DATA MOVIMENTO"), QStringLiteral("VALOR"),
                         QStringLiteral("OBSERVACAO")},
                        [this](int linha, const QString& campo, const QString& texto) { return Table1_Write(linha, campo, texto); });
  Table1->setMinimumHeight(180);
  lg->addWidget(Table1);
  l->addWidget(lancamentos, 1);
}

db::SqlCondition caixa::filtro() {
  const common::IssuingCompany& e = common::empresa();
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

void caixa::Form_Load() {
  security::frameLoad(*this);
  Command2->setVisible(common::instalacao().habilitarecibo);
  common::limpatela(*this);
  check1->setChecked(true);
  vbcx->hide();
  CO->clear();
  CO->addItems({QStringLiteral("Ultimos 30 Dias"), QStringLiteral("Ultimos 20 Dias"), QStringLiteral("Ultimos 10 Dias"),
                QStringLiteral("Ultimos 05 Dias"), QStringLiteral("Ultimos 07 Dias"), QStringLiteral("Ultimos 03 Dias"),
                QStringLiteral("Lançamentos de Ontem"), QStringLiteral("Lançamentos de Hoje"),
                QStringLiteral("Ultimos 60 Dias/Todos")});
  T[5]->setText(QStringLiteral("E"));
  Combo1->clear();
  Combo2->clear();
  Combo2->addItem(QString());
  try {
    // The list as the period list reads when the form is shown: the last 60 days.
    mostraperiodo(*dados, *iniciodoperiodo(CO->count() - 1, ui::clock().today()), filtro());
    const QStringList caixas = listacaixas(common::bnc());
    Combo1->addItems(caixas);
    Combo2->addItems(caixas);
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
  if (Combo1->count() > 0) {
    Combo1->setCurrentIndex(0);
    Combo1_Click();
  }
  Combo2->setCurrentIndex(0);
  etapa = 2;
}

void caixa::Form_Activate() {
  setWindowTitle(QStringLiteral("Movimento do Caixa"));
  security::frameActivate(*this, control(QStringLiteral("gr")));
  T[0]->setFocus();
  CO->setCurrentIndex(CO->count() - 1);
  // The first activation keeps the loading's list.
  if (etapa != 2) CO_Click();
  etapa = 0;
  limpaentrada();
  T[5]->setText(QStringLiteral("S"));
  for (QRadioButton* r : op) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
}

void caixa::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void caixa::Form_Unload(int&) { security::frameUnload(*this); }

void caixa::limpaentrada() {
  for (int i : {0, 1, 2, 3}) T[i]->clear();
  T4->clear();
  M[0]->setText(QStringLiteral("0"));
}

void caixa::T_GotFocus(int Index) {
  if (Index == 2) T[2]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  ui::selectOnFocus(T[Index], ui::FocusSelection::WholeText);
}

void caixa::T_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void caixa::M_GotFocus(int Index) {
  if (Index == 1) {
    T4->setFocus();
    return;
  }
  ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText);
}

void caixa::M_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
    return;
  }
  const QString texto = M[Index]->text();
  const QChar c(KeyAscii);
  const bool passa = c.isDigit() || KeyAscii == ui::vbKeyBack || (c == u',' && !texto.contains(u',')) ||
                     (c == u'.' && !texto.contains(u'.') && !texto.contains(u','));
  if (!passa) KeyAscii = 0;
}

void caixa::op_Click(int Index) { T[5]->setText(QString::fromLatin1(Index == 0 ? "E" : Index == 1 ? "S" : "T")); }

void caixa::check1_Click() { check2->setChecked(!check1->isChecked()); }

void caixa::check2_Click() { check1->setChecked(!check2->isChecked()); }

void caixa::Sai_Click() { closeForm(); }

}  // namespace finance
