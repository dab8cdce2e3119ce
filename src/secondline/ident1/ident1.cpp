/*
 * Builds the full cylinder identification form, loads its starting state and answers its key,
 * focus and change events. The constructor creates the controls first and connects the handlers
 * afterwards; Form_Load then sets the record sources and starts the timer, which Form_Unload
 * stops. Handlers that affect the due dates do not calculate them on the spot: they leave a stage
 * in prazos.etapa. A service code confirmed with Enter is looked up by procuraservico, which
 * writes the type and the capacity, and the new type in turn runs t_Change.
 */
#include "secondline/ident1/ident1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/register_values.h"
#include "secondline/cylinder_record.h"
#include "security/form_frame.h"

namespace secondline {

// Writes the shared stage and texts, then the boxes, and shows the form last in the mode the
// caller chose. A box that the form does not have is skipped, and without a form only the shared
// values change.
void abretrocapecas(const QString& ordem, const QString& cilindro, ui::ShowMode modo) {
  common::Shared& s = common::shared();
  s.etapa = 3;
  s.codigoselecionado = ordem;
  s.opcaoform = ordem.left(5);
  ui::FormBase* troca = ui::forms().get(QStringLiteral("trocapecas"));
  if (!troca) return;
  const std::pair<const char*, QString> campos[] = {{"T(1)", ordem}, {"T(3)", ordem.left(5)}, {"T(5)", cilindro}};
  for (const auto& [nome, valor] : campos)
    if (auto* caixa = troca->control<QLineEdit>(QString::fromLatin1(nome))) caixa->setText(valor);
  ui::forms().show(QStringLiteral("trocapecas"), modo);
}

ident1::ident1() : ui::FormBase(QStringLiteral("ident1")) {
  setWindowTitle(QStringLiteral("Não Conformidades Verificadas"));
  for (db::DataControl** d : {&confo, &data1, &data2, &dt[0], &dt[1], &dt[2], &dt[3]}) {
    *d = new db::DataControl(this);
    (*d)->setConnectionKey(common::chave::BNC4);
  }
  // Overrides the key the loop above gave these three, so only the dt controls stay on BNC4.
  for (db::DataControl* d : {confo, data1, data2}) d->setConnectionKey(common::chave::BNC5);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  sal = b.action(opc, "sal", "&Salvar Cilindro Atual", Qt::Key_F2, &ident1::sal_Click);
  exclu = b.action(opc, "exclu", "&Excluir Cilindro Atual", Qt::Key_F3, &ident1::exclu_Click);
  peca = b.action(opc, "peca", "Atribuir &Peças ao Cilindro Atual", Qt::Key_F4, &ident1::peca_Click);
  servc = b.action(opc, "servc", "Atribuir &Serviços Cilindro Atual");
  opc->addSeparator();
  inspfinal = b.action(opc, "inspfinal", "Relatório de Inspeção Final", {}, &ident1::inspfinal_Click);
  nconf = b.action(opc, "nconf", "Relatório de Não Conformes", {}, &ident1::nconf_Click);
  reponsa = b.action(opc, "reponsa", "Relatório de Responsáveis", {}, &ident1::reponsa_Click);
  selosx = b.action(opc, "selosx", "Relatório de Selos", {}, &ident1::selosx_Click);
  opc->addSeparator();
  QMenu* PNDT = opc->addMenu(QStringLiteral("&Imprimir"));
  PNDT->setObjectName(QStringLiteral("PNDT"));
  i = b.action(PNDT, "i", "&O.S Completo", Qt::Key_F7, &ident1::i_Click);
  opc->addSeparator();
  sai = b.action(opc, "sai", "Sai&r", Qt::Key_F12, &ident1::sai_Click);
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  conteudo = b.action(ajuda, "conteudo", "Conteúdo");
  ajuda->addSeparator();
  tarvo = b.action(ajuda, "tarvo", "Sobre o Tarvendo 10.0", Qt::CTRL | Qt::Key_N, &ident1::tarvo_Click);

  GR = b.add<QFrame>(QStringLiteral("GR"));
  auto* grade = new QGridLayout(GR);
  // Each row of fields takes two grid rows, one for the caption and one for the box, which is why
  // the positions below go 0, 2, 4, 6, 8.
  grade->setVerticalSpacing(1);
  // The boxes under their captions, in five rows of fields.
  b.captioned(grade, GR, {},
              {{"Lote nº", {T, 0}, 12, {0, 0}},
               {"Data Entrada", {T, 2}, 10, {0, 1}},
               {"Selo Inicial", {T, 14}, 80, {0, 2}},
               {"Selo Final", {T, 15}, 80, {0, 3}},
               {"Serviço", {C, 3}, 0, {2, 0}}});
  // Editable so that a code can be typed; procuraservico reads the text and not the chosen item.
  C[3]->setEditable(true);
  b.captioned(grade, GR, {},
              {{"Nº Cilindro", {T, 1}, 15, {2, 1}},
               {"M/A Fabric", {T, 3}, 7, {2, 2}},
               {"Ult Teste", {T, 4}, 7, {2, 3}},
               {"Fabricante", {T, 5}, 12, {4, 0}},
               {"Tipo", {T, 6}, 5, {4, 1}},
               {"Capacidade", {T, 7}, 10, {4, 2}},
               {"P.Teste (KGF/CM²)", {M, 6}, 0, {4, 3}},
               {"Exp. Total", {M, 7}, 0, {6, 0}},
               {"Exp. Perm", {M, 8}, 0, {6, 1}},
               {"%", {M, 9}, 0, {6, 2}},
               {"Selo ", {T, 10}, 18, {6, 3}},
               {"Prox I/Rec", {T, 9}, 7, {6, 4}},
               {"Prox Tst", {T, 12}, 7, {6, 5}},
               {"Última Vistoriadora", {T, 8}, 5, {8, 0}},
               {"Última Rec.", {T, 13}, 5, {8, 1}}});
  quanti = b.add<QLabel>(QStringLiteral("quanti"), GR);
  quanti->setText(QStringLiteral("0000"));
  conden = b.add<QLabel>(QStringLiteral("conden"), GR);
  conden->setText(QStringLiteral("0000"));
  b.captioned(grade, GR, {}, {{"Total", quanti, 0, {8, 2}}, {"Condenados", conden, 0, {8, 3}}});
  // Short boxes show their whole length.
  for (QLineEdit* e : T)
    if (e->maxLength() <= 18) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(e->maxLength(), u'0')) + 14);
  // The user cannot type here: procuraservico fills 6 and 7, while 9 and 12 are the next dates,
  // which op_Click clears on a rejection. Text set from code still arrives.
  for (int n : {6, 7, 9, 12}) T[n]->setEnabled(false);
  // Reached with the mouse only.
  for (int n : {7, 8}) M[n]->setFocusPolicy(Qt::ClickFocus);
  // Held with the cylinder, never shown.
  b.add(M, 0, this)->hide();
  b.add(M, 5, this)->hide();

  auto* GroupXPFree3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), GR);
  GroupXPFree3->setTitle(QStringLiteral("Manutenção"));
  auto* lm = new QVBoxLayout(GroupXPFree3);
  auto* Frame3D2 = b.add<QGroupBox>(QStringLiteral("Frame3D2"), GroupXPFree3);
  Frame3D2->setTitle(QStringLiteral("-"));
  auto* ln = new QHBoxLayout(Frame3D2);
  const char* niveis[] = {"Nivel - 1", "Nivel - 2", "Nivel - 3"};
  // The comma makes b.add create ch[n] before its text is set. The captions start at index 0, so
  // ch[9] takes niveis[1], "Nivel - 2".
  for (int n = 8; n <= 10; ++n) ln->addWidget(b.add(ch, n, Frame3D2)), ch[n]->setText(QString::fromUtf8(niveis[n - 8]));
  lm->addWidget(Frame3D2);
  auto* valvulas = b.add<QGroupBox>(QStringLiteral("Frame3D1(0)"), GroupXPFree3);
  valvulas->setTitle(QStringLiteral("Lote Válvulas"));
  auto* lv = new QHBoxLayout(valvulas);
  for (int n : {0, 2}) lv->addWidget(b.add(Text1, n, valvulas)), Text1[n]->setMaxLength(10);
  lm->addWidget(valvulas);
  auto* po = b.add<QGroupBox>(QStringLiteral("Frame3D1(1)"), GroupXPFree3);
  po->setTitle(QStringLiteral("Rel. Insp. do Pó"));
  auto* lp = new QHBoxLayout(po);
  lp->addWidget(b.add(Text1, 1, po));
  Text1[1]->setMaxLength(8);
  lm->addWidget(po);
  auto* lo = new QHBoxLayout;
  lo->addWidget(b.add(OP, 1, GroupXPFree3));
  lo->addWidget(b.add(OP, 0, GroupXPFree3));
  OP[1]->setText(QStringLiteral("R&epr"));
  OP[0]->setText(QStringLiteral("A&prov"));
  // Checked before the OP handler is connected further down, so op_Click does not run for this
  // first choice.
  OP[0]->setChecked(true);
  lm->addLayout(lo);
  const char* passos[] = {"&1-V. Externa",    "&2-V. Interna",    "&3-V. Roscas", "&4-Fosfatização",
                          "&5-Pint Interna",  "&6-Sec Interna",   "&7-Estanq.",   "&8-Inspeção Final"};
  for (int n = 0; n < 8; ++n) b.add(ch, n, GroupXPFree3)->setText(QString::fromUtf8(passos[n]));
  const std::pair<int, const char*> outros[] = {{11, "Pint&ura Externa"}, {12, "&Decapagem"}, {13, "&Troca de Agente"}};
  for (const auto& [n, legenda] : outros) b.add(ch, n, GroupXPFree3)->setText(QString::fromUtf8(legenda));
  // These steps are hidden and belong to no layout, but they keep their checked state, which
  // Form_Load sets. Only the three levels, 8 to 10, stay visible.
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13}) ch[n]->hide();
  // Column 6 is the first one free beside the fields, and the ten rows are the five field rows at
  // two grid rows each.
  grade->addWidget(GroupXPFree3, 0, 6, 10, 1);

  auto* GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), GR);
  GroupXPFree2->setTitle(QStringLiteral("Finalizar"));
  auto* lf = new QVBoxLayout(GroupXPFree2);
  // The member names do not follow the captions: reprov is the final inspection button and aprov
  // the non-conforming one. Go by the caption and the slot when changing either.
  b.buttons(lf, GroupXPFree2,
            {{reprov, "reprov", "&Insp. Final", &ident1::reprov_Click},
             {aprov, "aprov", "&Não Conforme", &ident1::aprov_Click},
             {pec1, "pec1", "Subst. Peças", &ident1::pec1_click},
             {exc, "exc", "&Excluir Cilindro", &ident1::exc_click},
             {Command3D1, "Command3D1", "Responsa&v.", &ident1::Command3D1_Click},
             {ok, "ok", "O&k", &ident1::Ok_Click}});
  grade->addWidget(GroupXPFree2, 0, 7, 10, 1);

  auto* GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), GR);
  auto* lg = new QVBoxLayout(GroupXPFree1);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), GroupXPFree1);
  table1->setDataSource(dt[3]);
  lg->addWidget(table1);
  // Row 10 is the first below the fields, and the eight columns reach under both side frames. The
  // stretch on this row gives the grid the spare height.
  grade->addWidget(GroupXPFree1, 10, 0, 1, 8);
  grade->setRowStretch(10, 1);

  montaconfor(b, GR);
  montafinal(b, GR);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(GR);

  tm = ui::clock().createTimer(this);
  // Ten ticks a second once started; the timer is only prepared here.
  tm->setInterval(100);
  connect(tm, &ui::ClockTimer::timeout, this, [this] { tm_Timer(); });

  b.onChange(T, &ident1::t_Change);
  b.onGotFocus(T, &ident1::t_GotFocus);
  b.onKeyDown(T, &ident1::t_KeyDown);
  b.onKeyPress(T, &ident1::t_KeyPress);
  b.onLostFocus(T, &ident1::t_LostFocus);
  b.onGotFocus(M, &ident1::m_GotFocus);
  b.onKeyDown(M, &ident1::m_KeyDown);
  b.onKeyPress(M, &ident1::m_KeyPress);
  b.onLostFocus(M, &ident1::m_LostFocus);
  b.onKeyPress(C, &ident1::C_KeyPress);
  // A box's click rule runs whenever its value changes, from code too.
  b.onChange(ch, &ident1::CH_Click);
  b.onGotFocus(ch, &ident1::CH_GotFocus);
  // Choosing one option also switches the other off, and both changes arrive here. The test lets
  // only the one now on through: picking OP[1] runs op_Click(1) and not op_Click(0).
  b.onChange(OP, [this](int Index) {
    if (OP[Index]->isChecked()) op_Click(Index);
  });
  b.onKeyPress(te, &ident1::te_KeyPress);
  b.onKeyPress(Text1, &ident1::Text1_KeyPress);
  b.onLostFocus(Text1, &ident1::Text1_LostFocus);
  connect(table1, &QAbstractItemView::doubleClicked, this, [this] { Table1_DblClick(); });

  // The Enter order of the frame; the disabled boxes are passed over.
  QList<QWidget*> ordem;
  for (int n : {0, 2, 14, 15}) ordem << T[n];
  ordem << C[3];
  for (int n : {1, 3, 4, 5}) ordem << T[n];
  // M[7] and M[8] are left out because they take focus by click only, so M[9] follows M[6].
  ordem << M[6] << M[9] << T[10] << Text1[0] << Text1[2] << Text1[1] << T[8] << T[13] << OP[1] << OP[0] << ch[8]
        << ch[9] << ch[10] << Command3D1 << exc << pec1 << ok << aprov << reprov << table1;
  // Each call links one pair, so the pairs must be set from first to last for the chain to hold.
  for (qsizetype n = 1; n < ordem.size(); ++n) QWidget::setTabOrder(ordem[n - 1], ordem[n]);
  resize(1200, 660);
  ui::setNumberBox(*M[9], QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"), QStringLiteral("PERC DE DEFORMACAO"));
}

void ident1::Form_Load() {
  // The maintenance steps of a new cylinder: all eight, levels 2 and 3.
  for (int n = 0; n < 14; ++n) ch[n]->setChecked(n < 8 || n == 9 || n == 10);
  security::frameLoad(*this);
  // Must follow the check boxes: switching ch[10] on runs CH_Click, which would leave the stage at
  // Datas.
  prazos.etapa = PrazosCilindro::Parado;
  common::limpatela(*this);

  // The record sources of the panels' tables are read when the panels use them.
  confo->setRecordSource(QStringLiteral("SELECT * FROM [NCONFORMIDADES]"));
  data1->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO VALV]"));
  data2->setRecordSource(QStringLiteral("SELECT * FROM [LOTES INSPECIONADOS]"));
  // No order in hand: the order and cylinder sources hold nothing yet.
  const Consulta semordem = consultaordemp1(QString());
  const Consulta semcilindros = consultacilindrosp1(QString());
  dt[0]->setRecordSource(semordem.sql, semordem.params);
  for (int n : {1, 2, 3}) dt[n]->setRecordSource(semcilindros.sql, semcilindros.params);
  try {
    // One try covers all four, so the first failure skips the remaining refreshes; the message is
    // shown and the loading goes on.
    for (int n : {0, 1, 2, 3}) dt[n]->refresh();
  } catch (const db::DbError& e) {
    common::exibemensagem(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()));
  }
  table1->setDataSource(dt[3]);
  T[0]->setEnabled(true);
  C[3]->addItem(QStringLiteral("10006"));
  db::RecordSet& rsservicos = db::sharedRecordSet(QStringLiteral("rsservicos"));
  // The record set is found by name and shared, and procuraservico closes and opens the same one,
  // so it is closed here before being opened afresh.
  rsservicos.close();
  // Read again by the service look-up, which reports a failure.
  ui::resumeNext(
      [&] { rsservicos.open(common::bnc(), QStringLiteral("SELECT * FROM SERVICOS"), {}, db::RecordSet::Reading::ByPage); });
  ui::forms().noteActivated(*this);
  if (C[3]->count() > 0) C[3]->setCurrentIndex(0);
  // Started last, so the first tick finds the sources, the boxes and the stage already set.
  tm->start();
}

void ident1::Form_Activate() {
  setWindowTitle(QStringLiteral("Lançar P1"));
  security::frameActivate(*this, GR);
}

void ident1::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void ident1::Form_Unload(int&) {
  // Stopped first, so no tick reaches a form that is being unloaded.
  tm->stop();
  security::frameQueryUnload();
  common::shared().ordemidentificacao.clear();
}

// Only the type box matters here. It is disabled, so its changes come from code, such as the
// look-up in procuraservico.
void ident1::t_Change(int Index) {
  if (Index != 6) return;
  prazos.etapa = PrazosCilindro::Tipo;
  // The test pressure of a CO2 cylinder is its own box.
  const bool co2 = T[6]->text().contains(QLatin1String("CO2"));
  // Exactly one of the two pressure boxes is enabled: a type "CO2" enables M[5] and disables M[6],
  // any type without it does the reverse. The search is case-sensitive, so "co2" counts as another
  // type.
  M[5]->setEnabled(co2);
  M[6]->setEnabled(!co2);
}

void ident1::t_GotFocus(int Index) { ui::selectOnFocus(T[Index], ui::FocusSelection::UpToMaxLength); }

void ident1::t_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void ident1::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void ident1::m_GotFocus(int Index) { ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText); }

void ident1::m_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void ident1::m_KeyPress(int, int& KeyAscii) {
  // Esc closes before the numeric filter would drop it.
  if (KeyAscii == ui::vbKeyEscape) {
    security::frameKeyPress(*this, KeyAscii);
    return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
  // The frame's handler receives the key as the filter left it, not the one that was pressed.
  security::frameKeyPress(*this, KeyAscii);
}

// Keys other than Esc and Enter pass untouched, so a code can hold letters. Enter is set to 0
// before the look-up, which uses it up here; procuraservico decides where the focus goes.
void ident1::C_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    security::frameKeyPress(*this, KeyAscii);
    return;
  }
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  procuraservico();
}

// Enter in "Serviço": an empty box offers the services picker; a code fills
// the type and capacity of its service.
void ident1::procuraservico() {
  common::Shared& s = common::shared();
  db::RecordSet& rsservicos = db::sharedRecordSet(QStringLiteral("rsservicos"));
  // Closed before anything else, so the picker path and a failed look-up do not leave the rows of
  // the previous service open.
  rsservicos.close();
  QComboBox* c3 = C[3];
  const QString codigo = c3->currentText().trimmed();
  if (codigo.isEmpty()) {
    s.opcaoform = QStringLiteral("1");
    // The chosen code is only written into the box. Type and capacity stay as they were until
    // Enter is pressed again, which is why the focus returns here.
    c3->setEditText(common::escolheproduto(c3));
    s.textoaux.clear();
    c3->setFocus();
    return;
  }
  try {
    registers::abreservico(rsservicos, common::bnc(), codigo);
  } catch (const db::DbError& e) {
    // The typed code and the focus stay as they are, so Enter can simply be pressed again.
    common::exibemensagem(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()));
    return;
  }
  if (rsservicos.count() == 0) {
    common::exibemensagem(QStringLiteral("Não Cadastrado!"), 48, s.titulomsg);
    // An unknown code is removed, so the next Enter offers the picker unless a new code is typed.
    c3->setEditText(QString());
    c3->setFocus();
    return;
  }
  rsservicos.moveFirst();
  // The columns are read by position, 4 for the type and 2 for the capacity, so the column order
  // of the query behind abreservico must not change. Setting the type also runs t_Change, which
  // switches the pressure boxes.
  T[6]->setText(db::toText(rsservicos.value(4)));
  const QVariant capacidade = rsservicos.value(2);
  // A null capacity gives an empty box instead of a zero.
  T[7]->setText(db::isNull(capacidade) ? QString() : common::textoptbr(db::toDouble(capacidade)));
  // A Tab key is sent instead of naming the next box, so the tab order set in the constructor
  // decides; after the service comes T[1].
  common::enviatecla(ui::vbKeyTab, true);
}

void ident1::CH_Click(int Index) {
  // Level 3 (the test) and level 1 (the inspection) exclude each other;
  // a change of level 3 derives the dates again.
  if (Index == 10) {
    // Runs when level 3 goes off as well as on. Clearing ch[8] calls this method again with index
    // 8, which does nothing, so the calls end there.
    ch[8]->setChecked(false);
    prazos.etapa = PrazosCilindro::Datas;
  }
}

// The other half of the exclusion, done on focus and not in CH_Click. Clearing ch[10] makes
// CH_Click clear ch[8]; if that happened in answer to a tick of ch[8], the tick just made would be
// lost. On focus it comes before the tick. Merely tabbing into ch[8] therefore clears level 3 too.
void ident1::CH_GotFocus(int Index) {
  if (Index == 8) ch[10]->setChecked(false);
}

// Index 1 is the rejection: a rejected cylinder has no next inspection or test, so both dates are
// emptied. Index 0, the approval, asks for the dates to be derived again.
void ident1::op_Click(int Index) {
  if (Index == 1) {
    T[9]->clear();
    T[12]->clear();
  } else {
    prazos.etapa = PrazosCilindro::Datas;
  }
}

// Enter moves on like Tab and is used up; other keys, Esc included, are left as they come, since
// the frame's handler is not called here.
void ident1::te_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

void ident1::Text1_KeyPress(int Index, int& KeyAscii) { te_KeyPress(Index, KeyAscii); }

void ident1::sai_Click() { closeForm(); }

void ident1::tarvo_Click() {
  // Nothing happens when no form is registered under this name.
  if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
}

}  // namespace secondline
