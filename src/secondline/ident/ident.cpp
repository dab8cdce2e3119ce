/*
 * Builds the batch entry form, opens and closes it, and keeps the batch number, entry date,
 * cylinder list and total in step with the database. dt(0) carries the order row and dt(1) the
 * cylinders, and aponta moves either to another query. Opening ends in NEORD_CLICK, which numbers
 * a new batch and goes through LOCALIZAOS; Command1_Click puts a typed number in T(0) and takes
 * the same path. The loading steps catch DbError and tell it through avisafalha, so the form stays
 * open with what was read so far.
 */
#include "secondline/ident/ident.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "secondline/cylinder_record.h"
#include "secondline/ident1/ident1_failures.h"
#include "secondline/ident_batch_record.h"
#include "security/form_frame.h"

namespace secondline {

// The order of the steps matters: controls are created first, then handlers are connected, then
// the tab chain is laid over them. Handlers reach the control arrays by index, so a box has to
// exist before its rule can run.
ident::ident() : ui::FormBase(QStringLiteral("ident")) {
  setWindowTitle(QStringLiteral("Identificação de Extintor"));
  // The loop variable is a reference to the pointer, so the new control lands in dt itself; the
  // form is its parent and deletes it.
  for (db::DataControl*& d : dt) {
    d = new db::DataControl(this);
    d->setConnectionKey(common::chave::BNC4);
  }

  auto* barra = new QMenuBar(this);
  using registers::itemmenu;
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  neord = itemmenu(opc, "neord", "Nova Ordem");
  sal = itemmenu(opc, "sal", "&Salvar Cilindro Atual", QKeySequence(Qt::Key_F2));
  exclu = itemmenu(opc, "exclu", "&Excluir Cilindro Atual", QKeySequence(Qt::Key_F3));
  peca = itemmenu(opc, "peca", "Atribuir &Peças ao Cilindro Atual", QKeySequence(Qt::Key_F4));
  servc = itemmenu(opc, "servc", "Atribuir &Serviços Cilindro Atual");
  opc->addSeparator();
  inspfinal = itemmenu(opc, "inspfinal", "Relatório de Inspeção Final");
  nconf = itemmenu(opc, "nconf", "Relatório de Não Conformes");
  reponsa = itemmenu(opc, "reponsa", "Relatório de Responsáveis");
  opc->addSeparator();
  PNDT = opc->addMenu(QStringLiteral("&Imprimir"));
  PNDT->setObjectName(QStringLiteral("PNDT"));
  i = itemmenu(PNDT, "i", "&O.S Completo", QKeySequence(Qt::Key_F7));
  opc->addSeparator();
  sai = itemmenu(opc, "sai", "Sai&r", QKeySequence(Qt::Key_F12));
  QMenu* Ajuda = barra->addMenu(QStringLiteral("&?"));
  Ajuda->setObjectName(QStringLiteral("Ajuda"));
  conteudo = itemmenu(Ajuda, "conteudo", "Conteúdo");
  Ajuda->addSeparator();
  tarvo = itemmenu(Ajuda, "tarvo", "Sobre o Tarvendo 10.0", QKeySequence(Qt::CTRL | Qt::Key_N));

  ui::FormBuilder b(*this);
  auto* esquerda = new QWidget(this);
  auto* grade = new QGridLayout(esquerda);
  grade->setContentsMargins(0, 0, 0, 0);
  grade->setVerticalSpacing(1);
  // A box under its caption, in one of the four rows of fields.
  const auto poe = [&](const char* legenda, QWidget* caixa, int linha, int coluna) {
    // Each row of fields takes two grid rows, caption above box. Row 2 uses grid rows 4 and 5,
    // which is why the ok button, placed at grid row 5, lines up with the boxes of "Ult Teste" and
    // its neighbours.
    grade->addWidget(new QLabel(QString::fromUtf8(legenda), esquerda), linha * 2, coluna);
    grade->addWidget(caixa, linha * 2 + 1, coluna);
  };
  const auto texto = [&](int n, int tamanho) {
    QLineEdit* e = b.add(T, n, esquerda);
    e->setMaxLength(tamanho);
    // A box shows its whole length.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(tamanho, u'0')) + 14);
    return e;
  };
  poe("Lote nº", texto(0, 12), 0, 0);
  poe("Data Entrada", texto(2, 10), 0, 1);
  poe("Serviço", b.add(C, 3, esquerda), 0, 2);
  // Other services may be typed as well as picked; C_LostFocus fills type and capacity just for
  // 10006 and 10007.
  C[3]->setEditable(true);
  poe("Nº Entrada", texto(10, 6), 0, 3);
  poe("Nº Cilindro", texto(1, 15), 1, 0);
  poe("M/A Fabric", texto(3, 7), 1, 1);
  poe("Fabricante", texto(5, 12), 1, 2);
  poe("Selo", texto(13, 18), 1, 3);
  poe("Ultima Vistoriadora", texto(8, 11), 2, 0);
  poe("Ult Teste", texto(4, 7), 2, 1);
  poe("Prox I/Rec", texto(9, 7), 2, 2);
  poe("Prox Tst", texto(12, 7), 2, 3);
  ok = b.add<QPushButton>(QStringLiteral("ok"), esquerda);
  ok->setText(QStringLiteral("O&k"));
  grade->addWidget(ok, 5, 4);
  poe("Tipo", texto(6, 5), 3, 0);
  poe("Capacidade", texto(7, 10), 3, 1);
  // Held with the cylinder, never shown.
  for (int n : {0, 5}) b.add(M, n, this)->hide();

  auto* total = new QVBoxLayout;
  total->setSpacing(0);
  total->addWidget(new QLabel(QStringLiteral("Total"), esquerda));
  quanti = b.add<QLabel>(QStringLiteral("quanti"), esquerda);
  QFont grande = quanti->font();
  grande.setPointSize(24);
  grande.setBold(true);
  quanti->setFont(grande);
  quanti->setText(QStringLiteral("0000"));
  total->addWidget(quanti);
  grade->addLayout(total, 6, 2, 2, 1);

  auto* manutencao = b.add<QGroupBox>(QStringLiteral("Frame3D2"), esquerda);
  manutencao->setTitle(QStringLiteral("Manutenção"));
  auto* niveis = new QHBoxLayout(manutencao);
  const char* legendas[] = {"Nivel - 1", "Nivel - 2", "Nivel - 3"};
  for (int n = 8; n <= 10; ++n) {
    niveis->addWidget(b.add(ch, n, manutencao));
    // The boxes keep the indexes 8 to 10, so the caption is found at n - 8: ch(10) takes "Nivel -
    // 3".
    ch[n]->setText(QString::fromUtf8(legendas[n - 8]));
  }
  grade->addWidget(manutencao, 6, 3, 2, 2);
  grade->setRowStretch(8, 1);

  auto* equipamentos = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  equipamentos->setTitle(QStringLiteral("Equipamentos"));
  auto* le = new QVBoxLayout(equipamentos);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), equipamentos);
  // The grid follows dt(1), whatever it was last pointed at. A look-up that narrows dt(1) to one
  // cylinder must point it back to the batch afterwards, as procuracilindro does.
  table1->setDataSource(dt[1]);
  le->addWidget(table1, 1);
  auto* localiza = new QHBoxLayout;
  QLineEdit* t11 = b.add(T, 11, equipamentos);
  t11->setMaxLength(12);
  t11->setMinimumWidth(t11->fontMetrics().horizontalAdvance(QString(12, u'0')) + 14);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), equipamentos);
  Command1->setText(QStringLiteral("Localizar"));
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), equipamentos);
  Command2->setText(QStringLiteral("Nova"));
  localiza->addWidget(t11);
  localiza->addWidget(Command1);
  localiza->addWidget(Command2);
  le->addLayout(localiza);

  auto* layout = new QHBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(esquerda);
  layout->addWidget(equipamentos, 1);

  // The form fills them; nobody types into them.
  for (int n : {0, 6, 7, 9, 10, 12}) T[n]->setEnabled(false);
  // Reached with the mouse only: leaving "Fabricante" goes to "Selo".
  for (int n : {8, 10, 13}) T[n]->setFocusPolicy(Qt::ClickFocus);

  // Only the interval is set here; Form_Load starts the timer. A tick returns at once unless
  // prazos.etapa is Tipo or Datas, so handlers ask for work by setting that field and the dates
  // follow at a later tick.
  tm = ui::clock().createTimer(this);
  tm->setInterval(100);
  connect(tm, &ui::ClockTimer::timeout, this, [this] { tm_Timer(); });

  b.onGotFocus(T, &ident::T_GotFocus);
  b.onKeyDown(T, &ident::T_KeyDown);
  b.onKeyPress(T, &ident::T_KeyPress);
  // From here on a change of T(6) made by code also runs T_Change and raises a timer request, as a
  // typed one does.
  b.onChange(T, &ident::T_Change);
  b.onLostFocus(T, &ident::T_LostFocus);
  b.onKeyPress(C, &ident::C_KeyPress);
  b.onLostFocus(C, &ident::C_LostFocus);
  // A box's click rule runs whenever its state changes, from code too.
  b.onChange(ch, &ident::ch_Click);
  b.onGotFocus(ch, &ident::ch_GotFocus);
  b.onClick(neord, &ident::NEORD_CLICK);
  b.onClick(Command2, &ident::NEORD_CLICK);
  b.onClick(Command1, &ident::Command1_Click);
  b.onClick(sai, &ident::sai_Click);
  ligagravacao(b);
  ligarelatorios(b);

  // The Enter order; the disabled and hidden boxes are passed over.
  QList<QWidget*> ordem{T[0], T[2], C[3], T[10], T[1], T[3], T[5], T[13], T[8], T[4], T[9], T[12], ok, T[6],
                        T[7], ch[8], ch[10], M[5], M[0], ch[9], table1, Command1, T[11], Command2};
  // Each call links one pair, so the loop starts at 1 and the chain follows the list from T(0) to
  // Command2.
  for (qsizetype n = 1; n < ordem.size(); ++n) QWidget::setTabOrder(ordem[n - 1], ordem[n]);
  // The client area, or what the fields need when that is more.
  resize(QSize(ui::twips(10665), ui::twips(3360) + barra->sizeHint().height()).expandedTo(sizeHint()));
}

void ident::Form_Load() {
  if (ui::forms().loaded(QStringLiteral("atalhos"))) ui::forms().unload(QStringLiteral("atalhos"));
  // When this changes the box, ch_Click unticks level 1 and asks the timer for the dates, a
  // request that is dropped below.
  ch[10]->setChecked(true);
  ch[8]->setChecked(false);
  ch[9]->setChecked(false);
  // The help buttons and the audit row "Acessou ".
  security::frameLoad(*this);
  // Drops the request raised by setting the levels above, so that opening the form does not by
  // itself derive dates.
  prazos.etapa = PrazosCilindro::Parado;
  common::limpatela(*this);
  C[3]->clear();
  C[3]->addItems({QStringLiteral("10006"), QStringLiteral("10007")});
  T[2]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  T[2]->setEnabled(true);
  db::RecordSet& rsservicos = db::sharedRecordSet(QStringLiteral("rsservicos"));
  rsservicos.close();
  // Read again by the save, which reports a failure.
  ui::resumeNext(
      [&] { rsservicos.open(common::bnc(), QStringLiteral("SELECT * FROM SERVICOS"), {}, db::RecordSet::Reading::ByPage); });
  try {
    aponta(dt[0], consultaordensp1());
    aponta(dt[1], consultacilindrosp1(T[0]->text()));
    const int n = dt[1]->recordset().count();
    // The next entry is one past the row count: four rows give textoentrada(5). The numbering
    // below can still replace it, since LOCALIZAOS writes zeros when the batch has no order.
    T[10]->setText(n > 0 ? textoentrada(n + 1) : QStringLiteral("000001"));
  } catch (const db::DbError& e) {
    avisafalha(e);
  }
  ui::forms().noteActivated(*this);
  // Runs after the boxes were cleared, because it writes the new number into T(0) and reads the
  // list by it.
  NEORD_CLICK();
  // Index 0 is service 10006. Choosing it from code does not run C_LostFocus, so the type and
  // capacity that go with it are written out below.
  C[3]->setCurrentIndex(0);
  // If this changes the type, T_Change sets etapa to Tipo after the reset above, so a request is
  // waiting when the timer starts.
  T[6]->setText(QStringLiteral("PQS"));
  T[7]->setText(QStringLiteral("1"));
  tm->start();
}

void ident::Form_Activate() { security::frameActivate(*this); }

void ident::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  common::shared().recarregarinicio = 1;
}

void ident::Form_Unload(int&) {
  // Stopped first, so no further tick reads the order or writes the boxes of a closed form.
  tm->stop();
  common::shared().ordemidentificacao.clear();
}

// Takes the next batch number and shows its list and total. If the number cannot be read, T(0),
// the list and the total stay as they were.
void ident::NEORD_CLICK() {
  try {
    T[0]->setText(proximolotep1(common::bnc4()));
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  LOCALIZAOS();
  try {
    // LOCALIZAOS leaves before touching dt(1) when the order does not exist, the usual case for a
    // new number. Without this second read the grid would go on showing the previous batch.
    aponta(dt[1], consultacilindrosp1(T[0]->text()));
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  // A batch numbered anew has no cylinders, unless rows of that number were
  // entered without their order.
  const int n = dt[1]->recordset().count();
  // Twelve rows show as 00012, while an empty batch shows the four zeros the constructor starts
  // with.
  quanti->setText(n > 0 ? QString::number(n).rightJustified(5, u'0') : QStringLiteral("0000"));
}

// Brings the order of T(0) into dt(0), then its entry date, cylinders and total. An empty T(0)
// changes nothing.
void ident::LOCALIZAOS() {
  if (T[0]->text().isEmpty()) return;
  // The number is normalised and written back before any query, so the box, the order read and the
  // cylinder read all use the same text.
  T[0]->setText(numeroordemp1(T[0]->text()));
  const QString lote = T[0]->text();
  try {
    aponta(dt[0], consultaordemp1(lote));
    if (!ordemcarregada()) {
      // With no order in hand the entry number goes to zeros, and the date, list and total keep
      // their earlier content; callers that need the list point dt(1) themselves.
      T[10]->setText(QStringLiteral("00000"));
      return;
    }
    // The row is read only after ordemcarregada confirmed that there is one.
    const OrdemP1 o = leordem(dt[0]->recordset());
    T[2]->setText(o.dataentrada);
    aponta(dt[1], consultacilindrosp1(lote));
    quanti->setText(textocontagem(contacilindrosp1(common::bnc4(), lote)));
  } catch (const db::DbError& e) {
    avisafalha(e);
  }
}

void ident::Command1_Click() {
  if (T[11]->text().isEmpty()) return;
  T[11]->setText(numeroordemp1(T[11]->text()));
  T[0]->setText(T[11]->text());
  // The batch's entry date, cylinders and total; the next entry number is
  // one past its highest, so a save never replaces a cylinder of it.
  LOCALIZAOS();
  try {
    // Read again here because LOCALIZAOS may have left early, which would keep the former batch in
    // the grid beside the new number.
    aponta(dt[1], consultacilindrosp1(T[0]->text()));
    table1->setDataSource(dt[1]);
    // Without an order the zeros written by LOCALIZAOS stay in T(10).
    if (ordemcarregada()) T[10]->setText(textoentrada(proximaentrada(common::bnc4(), T[0]->text())));
  } catch (const db::DbError& e) {
    avisafalha(e);
  }
}

void ident::sai_Click() { closeForm(); }

// The statement and its parameters are set before refresh, which runs them. A DbError passes to
// the caller, so the calls here stand inside try blocks.
void ident::aponta(db::DataControl* d, const Consulta& q) {
  d->setRecordSource(q.sql, q.params);
  d->refresh();
}

bool ident::ordemcarregada() { return temordem(dt[0]->recordset()); }

// Empty when no order is in hand, so ultimoteste passes ordemcarregada beside it to tell a missing
// order from a missing date. The answer follows dt(0), which the timer's leordemprazo also moves.
std::optional<QDate> ident::saidadaordem() {
  if (!ordemcarregada()) return std::nullopt;
  return leordem(dt[0]->recordset()).saida;
}

}  // namespace secondline
