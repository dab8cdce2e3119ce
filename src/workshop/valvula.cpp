/*
 * Runs the form of one valve test batch, with a grid of stored batches below it. The batch number
 * drives it: leaving its box, asking for a new number or double-clicking the grid ends in
 * achalote, which fills the boxes from the stored row or offers to start a new batch. Two members
 * carry the outcome to ok_Click: novolote_ marks a number that may only be inserted, and tela_
 * keeps the row as read for the conflict check. Saving, closing and deleting check the user's
 * rights and the closed box before they touch the database.
 */
#include "workshop/valvula.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "workshop/trocapecas/trocapecas.h"
#include "workshop/trocapecas/trocapecas_reports.h"
#include "workshop/valve_batch_record.h"

namespace workshop {
namespace {

const QString kFechado = QStringLiteral("Este Lote Já Está Fechado!\rImpossível Prosseguir!");
const QString kSemNumero = QStringLiteral("LOTE SEM NUMERO!\rImpossível Prosseguir!");
const QString kDataEmBranco = QStringLiteral("O Campo de Data Está em Branco!");
// Shown in M(9) on a cleared form and for a stored batch whose pressure is empty.
const QString kPressao = QStringLiteral("14");

// Indexes of the boxes in t. 5 and 11 are left out because those two are the multi-line boxes t5
// and t11, which are not in the array; M(9) belongs to another array and is not t(9).
constexpr int kLote = 0, kData = 1, kQuant = 2, kTestada = 3, kComRetrab = 4, kSemRetrab = 6, kMotivoSem = 7, kMotivoCom = 8,
              kQuantRetrab = 9, kAposRetrab = 10, kTotalReprov = 12, kTotalAprov = 13, kMarca = 14;

// A Yes/No question of the form with Yes preselected.
bool perguntasim(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion, common::shared().titulomsg) == ui::vbYes;
}

// ok_Click reads the quantity and the totals back with company::numerolocal, so the two functions
// must agree on the decimal sign.
QString numero(double v) { return company::textolocal(v); }

// Tells the user about the refusal itself, so a caller only has to return on false.
bool autorizagravar() {
  if (security::direitos().podegravar) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  return false;
}

}  // namespace

// Builds the controls first, then places them, and binds the handlers last. The order in which
// controls are created is the order Tab follows; their place on the screen comes from the layouts
// alone, so a box moved in a grid keeps its turn.
valvula::valvula() : ui::FormBase(QStringLiteral("valvula")) {
  setWindowTitle(QStringLiteral("Identificação de Válvulas"));
  data2 = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  novo = registers::itemmenu(opcoes, "novo", "&Novo Lote", QKeySequence(Qt::Key_F3));
  salvar = registers::itemmenu(opcoes, "salvar", "&Salvar Lote", QKeySequence(Qt::Key_F2));
  excluir = registers::itemmenu(opcoes, "excluir", "&Excluir Lote", QKeySequence(Qt::Key_F5));
  QMenu* imprimir = opcoes->addMenu(QStringLiteral("&Imprimir"));
  relvalvulas = registers::itemmenu(imprimir, "relvalvulas", "&Relatório de Válvulas");
  pecaslote = registers::itemmenu(imprimir, "pecaslote", "&Peças Por Lote");
  opcoes->addSeparator();
  fechar = registers::itemmenu(opcoes, "fechar", "&Fechar", QKeySequence(Qt::Key_F12));

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  // Captions are named Label1, Label2 and so on as they are created: one added in the middle
  // renumbers those after it. The frames are counted the same way.
  int rotulos = 0;
  const auto rotulo = [&](const char* texto, QWidget* pai) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulos), pai);
    l->setText(QString::fromUtf8(texto));
    return l;
  };
  int quadros = 0;
  const auto quadro = [&](const char* legenda) {
    auto* q = b.add<QGroupBox>(QStringLiteral("Frame%1").arg(++quadros), gr);
    q->setTitle(QString::fromUtf8(legenda));
    return q;
  };
  auto* reprov = quadro("Reprovadas");
  auto* lr = new QGridLayout(reprov);
  auto* aprov = quadro("Quant. Aprovada");
  auto* la = new QGridLayout(aprov);
  auto* motivos = quadro("Motivos Reprov.");
  auto* lm = new QVBoxLayout(motivos);
  lm->setSpacing(0);
  auto* destino = quadro("Destino");
  auto* ld = new QVBoxLayout(destino);
  auto* obs = quadro("1ª p/ Relatorio ------------ 2ª p/ Ordem de Produção");
  auto* lo = new QHBoxLayout(obs);
  auto* visualizar = quadro("Visualizar");
  auto* lv = new QVBoxLayout(visualizar);

  // A box with its caption above it.
  const auto caixa = [&](int i, const char* legenda, QWidget* pai, QGridLayout* l, int linha, int coluna) {
    // The caption takes row linha and the box the row below, so the calls step by two rows. Ten
    // characters hold a full batch number, nine digits and the V.
    QLineEdit* e = b.add(t, i, pai);
    e->setMaxLength(i == kLote ? 10 : 80);
    if (*legenda) l->addWidget(rotulo(legenda, pai), linha, coluna);
    l->addWidget(e, linha + 1, coluna);
    return e;
  };
  const auto botao = [&](QPushButton* p, const char* legenda) {
    p->setText(QString::fromUtf8(legenda));
    return p;
  };

  // In the order Tab and Enter go through the form.
  caixa(kLote, "Lote nº", gr, g, 0, 0);
  caixa(kData, "Data do Lote", gr, g, 0, 1);
  caixa(kQuant, "Qnt Lte", gr, g, 0, 2);
  caixa(kMarca, "Fabricante", gr, g, 0, 3);
  caixa(kTestada, "Quantia Testada", gr, g, 2, 0);
  ui::MaskedEdit* pressao = b.add(M, 9, gr);
  g->addWidget(rotulo("P. Ensaio", gr), 2, 1);
  {
    auto* linha = new QHBoxLayout;
    linha->addWidget(pressao);
    linha->addWidget(rotulo("Kgf/cm²", gr));
    g->addLayout(linha, 3, 1);
  }
  caixa(kComRetrab, "Com Retrab.", reprov, lr, 0, 0);
  caixa(kMotivoSem, "Motivo", reprov, lr, 2, 0);
  caixa(kSemRetrab, "Sem Retrab.", reprov, lr, 0, 1);
  caixa(kMotivoCom, "Motivo", reprov, lr, 2, 1);
  caixa(kAposRetrab, "Após Retrab.", aprov, la, 0, 0);
  botao(b.add(CMD, 0, gr), "&Fechar Lote");
  t5 = b.add<QPlainTextEdit>(QStringLiteral("t(5)"), obs);
  b.add(visi, 0, visualizar)->setText(QStringLiteral("Abertos"));
  // Ticked before visi_Click is bound, and Form_Load opens the empty list, so the grid shows no
  // batches until visi_Click runs.
  visi[0]->setChecked(true);
  b.add(visi, 1, visualizar)->setText(QStringLiteral("&Fechados"));
  Command3D3 = botao(b.add<QPushButton>(QStringLiteral("Command3D3"), gr), "Excluir &Lote");
  botao(b.add(CMD, 1, gr), "&Novo Lote");
  ok = botao(b.add<QPushButton>(QStringLiteral("ok"), gr), "&Salvar Lote");
  pec1 = botao(b.add<QPushButton>(QStringLiteral("pec1"), gr), "Subst. &Peças");
  Command3D1 = botao(b.add<QPushButton>(QStringLiteral("Command3D1"), gr), "&Responsáveis");
  t11 = b.add<QPlainTextEdit>(QStringLiteral("t(11)"), obs);
  b.add(opt, 0, destino)->setText(QStringLiteral("Cliente"));
  opt[0]->setChecked(true);
  b.add(opt, 1, destino)->setText(QStringLiteral("Ferro Velho"));
  FECHADO = b.add<QCheckBox>(QStringLiteral("FECHADO"), gr);
  FECHADO->setText(QStringLiteral("Lote Aberto"));
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), gr);
  DBGrid1->setDataSource(data2);
  // The derived counts, shown only.
  caixa(kQuantRetrab, "Quant. Retrab.", reprov, lr, 0, 2);
  caixa(kTotalReprov, "Total Reprov.", reprov, lr, 2, 2);
  caixa(kTotalAprov, "Total Lote Ap.", aprov, la, 0, 1);
  // Disabled boxes take no focus, so Tab passes over them; t_LostFocus and achalote fill them.
  for (int i : {kQuantRetrab, kTotalReprov, kTotalAprov}) t[i]->setEnabled(false);

  // These are captions only: the two reason boxes take free text, which is not checked against
  // this list.
  for (const char* legenda :
       {"1 - Empatação", "2 - Vedação", "3 - Furada", "4 - Rosca", "5 - Man. Descalibrado", "6 - Man. Furado", "7 - Inadequada"})
    lm->addWidget(rotulo(legenda, motivos));
  for (int i = 0; i < 2; ++i) {
    ld->addWidget(opt[i]);
    lv->addWidget(visi[i]);
  }
  // t11 stands on the left and t5 on the right, matching the frame's title: the first is saved as
  // OBS1, the second as OBS2.
  for (QPlainTextEdit* e : {t11, t5}) {
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setMaximumHeight(70);
    lo->addWidget(e);
  }
  g->addWidget(reprov, 4, 0, 1, 3);
  g->addWidget(aprov, 4, 3);
  g->addWidget(motivos, 0, 4, 6, 1);
  g->addWidget(destino, 2, 2);
  g->addWidget(FECHADO, 3, 3);
  g->addWidget(obs, 5, 0, 1, 4);
  {
    auto* botoes = new QHBoxLayout;
    // The buttons stand in another order than the one Tab follows, which was fixed when they were
    // created.
    for (QPushButton* p : {CMD[1], ok, CMD[0], Command3D3, pec1, Command3D1}) botoes->addWidget(p);
    botoes->addWidget(visualizar);
    g->addLayout(botoes, 6, 0, 1, 5);
  }
  g->addWidget(DBGrid1, 7, 0, 1, 5);
  g->setRowStretch(7, 1);
  for (int c = 0; c < 4; ++c) g->setColumnStretch(c, 1);

  for (int i : t.indices()) security::frameSelectOnFocus(b, t[i]);
  security::frameSelectOnFocus(b, pressao);
  b.onLostFocus(t, &valvula::t_LostFocus);
  b.onKeyPress(t, &valvula::t_KeyPress);
  for (QPlainTextEdit* e : {t11, t5}) {
    // The index lets t_KeyPress serve these two boxes as well: Ctrl+Q closes the form, and Enter
    // moves on instead of starting a new line.
    const int i = e == t5 ? 5 : 11;
    b.onGotFocus(e, [e] { e->moveCursor(QTextCursor::Start); });
    b.onLostFocus(e, [e] {
      QString texto = e->toPlainText();
      const QString normal = common::padronizatexto(texto);
      // Written back only when it differs, since setPlainText resets the cursor and the undo
      // history.
      if (normal != e->toPlainText()) e->setPlainText(normal);
    });
    b.onKeyPress(e, [this, i](int& KeyAscii) { t_KeyPress(i, KeyAscii); });
  }
  b.onKeyPress(M, [](int, int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) {
      common::enviatecla(ui::vbKeyTab, true);
      KeyAscii = 0;
    }
  });
  b.onClick(CMD, &valvula::CMD_Click);
  b.onClick(ok, &valvula::ok_Click);
  b.onClick(Command3D3, &valvula::Command3D3_Click);
  b.onClick(Command3D1, &valvula::Command3D1_Click);
  b.onClick(pec1, &valvula::pec1_Click);
  b.onClick(visi, &valvula::visi_Click);
  b.onDblClick(DBGrid1, &valvula::DBGrid1_DblClick);
  b.onClick(novo, [this] { CMD_Click(1); });
  // ok_Click refreshes the grid itself after a successful save; from the menu the grid is read
  // again even when the save was refused.
  b.onClick(salvar, [this] {
    ok_Click();
    try {
      data2->refresh();
    } catch (const std::exception& e) {
      registers::avisaerro(8, e);
    }
  });
  b.onClick(excluir, &valvula::Command3D3_Click);
  b.onClick(relvalvulas, &valvula::relvalvulas_Click);
  b.onClick(pecaslote, &valvula::pecaslote_Click);
  b.onClick(fechar, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1180, 690);
  ui::setNumberBox(*t[kQuant], QStringLiteral("mestre4"), QStringLiteral("NOVA HIDRO VALV"), QStringLiteral("quant"));
}

// Also forgets the loaded row, so that the next save is not compared with a batch no longer on the
// screen. novolote_ and the text of the closed box are left to the caller.
void valvula::limpa() {
  common::limpatela(*this);
  t5->clear();
  t11->clear();
  M[9]->setText(kPressao);
  tela_ = {};
}

// No audit rows on opening or closing.
void valvula::Form_Load() {
  common::shared().ajudaexibida = false;
  limpa();
  try {
    if (t[kLote]->text().isEmpty()) t[kLote]->setText(proximolote(common::bnc5()));
    listasemlotes(*data2);
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
  }
}

void valvula::Form_Activate() { security::frameActivate(*this, gr); }

void valvula::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// The text is put in its normal form first, so the lookup and the date check below work on what
// the box then shows.
void valvula::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  const QString normal = common::padronizatexto(texto);
  if (normal != t[Index]->text()) t[Index]->setText(normal);
  if (Index == kLote) achalote();
  if (Index == kData && !t[kData]->text().isEmpty()) {
    QString data = t[kData]->text();
    common::formatadata(data);
    t[kData]->setText(data);
    // datavalida is shared by the whole program, so it is read right after formatadata. An invalid
    // date brings the focus back; an empty one is let through here and handled in ok_Click.
    if (!common::shared().datavalida) t[kData]->setFocus();
  }
  if (Index == kComRetrab) t[kQuantRetrab]->setText(t[kComRetrab]->text());
  if (Index == kAposRetrab) {
    // The reworked quantity comes from its own box, a copy of "Com Retrab." made when that one was
    // left. With 50 in the batch, 6 with rework, 2 without and 4 approved after it, the boxes show
    // 4 rejected and 46 approved. ok_Click saves these figures as shown and does not work them out
    // again.
    const TotaisLote c = totaislote(t[kQuant]->text(), t[kQuantRetrab]->text(), t[kSemRetrab]->text(), t[kAposRetrab]->text());
    t[kTotalReprov]->setText(numero(c.totalreprov));
    t[kTotalAprov]->setText(numero(c.totalaprov));
  }
}

// Enter is swallowed and sent on as Tab, so the next box gets the focus and leaving this one runs
// t_LostFocus. On an empty date Enter stays in the box, while Tab or the mouse can still leave it.
void valvula::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == 17) {  // Ctrl+Q
    KeyAscii = 0;
    closeForm();
    return;
  }
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  if (Index == kData && t[kData]->text().isEmpty()) {
    common::exibemensagem(kDataEmBranco);
    t[kData]->setFocus();
    return;
  }
  common::enviatecla(ui::vbKeyTab, true);
}

// Normalises the number, then takes one of three ways: a stored batch fills the form, a missing
// one may be started as new, and a refusal empties the number box. An empty number does nothing,
// and a failed read leaves novolote_ and tela_ as they were.
void valvula::achalote() {
  QString lote = t[kLote]->text();
  if (lote.isEmpty()) return;
  lote = formatalote(lote);
  t[kLote]->setText(lote);
  std::optional<LoteValvula> l;
  try {
    l = achalotevalvula(common::bnc5(), lote);
  } catch (const std::exception& e) {
    registers::avisaerro(2, e);
    return;
  }
  if (!l) {
    common::shared().codigoselecionado = lote;
    if (!perguntasim(QStringLiteral("Lote de Válvula não Encontrado\rDeseja Iniciar como Novo Lote?"))) {
      // Only the number and the saved state are dropped; the other boxes keep what they show.
      t[kLote]->clear();
      novolote_ = false;
      tela_ = {};
      return;
    }
    limpa();
    // limpa clears the boxes, so the number is put back after it. The closed box is reset as well,
    // or a batch shown before as closed would block the new one in fechado().
    t[kLote]->setText(lote);
    FECHADO->setChecked(false);
    FECHADO->setText(QStringLiteral("Lote Aberto"));
    novolote_ = true;
    return;
  }
  novolote_ = false;
  // The row is kept together with its number, which ok_Click hands to forSave, so that a number
  // typed over this one is not taken for the same batch.
  tela_.loaded(lote, l->lido);
  t[kData]->setText(l->data.isValid() ? l->data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  t[kQuant]->setText(numero(l->quant));
  t[kMarca]->setText(l->marca);
  t[kTestada]->setText(l->testada);
  M[9]->setText(l->ensaiado.isEmpty() ? kPressao : l->ensaiado);
  t[kComRetrab]->setText(l->comretrab);
  t[kSemRetrab]->setText(l->semretrab);
  t[kMotivoSem]->setText(l->motivosem);
  t[kMotivoCom]->setText(l->motivocom);
  t[kQuantRetrab]->setText(l->quantretrab);
  t[kAposRetrab]->setText(l->aposretrab);
  t[kTotalReprov]->setText(numero(l->totalreprov));
  t[kTotalAprov]->setText(numero(l->totalaprov));
  // Unticking "Cliente" leaves "Ferro Velho" as it was.
  opt[0]->setAutoExclusive(l->cliente);
  opt[0]->setChecked(l->cliente);
  opt[0]->setAutoExclusive(true);
  t11->setPlainText(l->obs1);
  t5->setPlainText(l->obs2);
  // fechado() goes by this box and not by the stored row, so a batch closed elsewhere counts as
  // closed here only once it is looked up again.
  FECHADO->setChecked(l->fechado);
  FECHADO->setText(l->fechado ? QStringLiteral("Lote Fechado") : QStringLiteral("Lote Aberto"));
}

void valvula::passapelolote() {
  // Leaving the batch box looks the batch up; when the focus is elsewhere
  // the lookup runs here, as leaving it would.
  if (t[kLote]->hasFocus())
    t[kData]->setFocus();
  else {
    // Only one of the two branches may start the lookup: calling it here with the focus still in
    // the number box would run it again, question included, when the focus moves.
    t_LostFocus(kLote);
    t[kData]->setFocus();
  }
}

// Shows the refusal itself and returns true, so callers stop without a message of their own.
bool valvula::fechado() {
  if (!FECHADO->isChecked()) return false;
  common::exibemensagem(kFechado);
  return true;
}

// Index 1 proposes the next number and passes it through the lookup, which finds no batch and asks
// whether to start one; index 0 closes the batch shown. Closing writes only the mark: what was
// typed in the other boxes is not saved by it.
void valvula::CMD_Click(int Index) {
  if (Index == 1) {
    try {
      t[kLote]->setText(proximolote(common::bnc5()));
    } catch (const std::exception& e) {
      registers::avisaerro(3, e);
      return;
    }
    if (!t[kLote]->text().isEmpty()) passapelolote();
    return;
  }
  if (!autorizagravar() || fechado()) return;
  const QString lote = t[kLote]->text();
  if (lote.isEmpty()) {
    common::exibemensagem(kSemNumero);
    return;
  }
  try {
    fechalotevalvula(common::bnc5(), lote);
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
    return;
  }
  // Closing adds a row when none was stored, so the number may no longer be treated as
  // insert-only: the next save would be refused as Ocupado.
  novolote_ = false;
}

// Checks first, then collects the boxes into a LoteValvula and saves it through gravaperguntando.
// The quantity has to be a number, while totals that cannot be read are saved as 0.
void valvula::ok_Click() {
  if (!autorizagravar()) return;
  const QString lote = t[kLote]->text();
  if (!lote.isEmpty() && fechado()) return;
  if (lote.isEmpty()) {
    common::exibemensagem(kSemNumero);
    return;
  }
  for (int i : {kQuant, kTotalAprov, kTotalReprov})
    if (t[i]->text().isEmpty()) t[i]->setText(QStringLiteral("0"));
  std::optional<double> quant = company::numerolocal(t[kQuant]->text());
  if (!quant) {
    common::exibemensagem(QStringLiteral("Qnt Lte Não é um Número!\rImpossível Prosseguir!"));
    t[kQuant]->setFocus();
    return;
  }
  bool salvo = false;
  try {
    // A batch started as new is not looked up, so a number taken meanwhile shows up as a refused
    // insert and not as a batch to rewrite.
    salvo = !novolote_ && lotevalvulasalvo(common::bnc5(), lote);
  } catch (const std::exception& e) {
    registers::avisaerro(5, e);
    return;
  }
  std::optional<QDateTime> data;
  if (!t[kData]->text().isEmpty()) data = common::readDayMonthYear(t[kData]->text());
  // Reached for an empty date and for one that cannot be read.
  if (!data) {
    // A stored batch keeps the date it has unless one is typed; a new one
    // takes today's.
    if (salvo) {
      common::exibemensagem(kDataEmBranco);
      t[kData]->setFocus();
      return;
    }
    t[kData]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    data = QDateTime(ui::clock().today(), QTime(0, 0));
  }
  LoteValvula l;
  l.lote = lote;
  l.data = data->date();
  l.quant = *quant;
  l.marca = t[kMarca]->text();
  l.testada = t[kTestada]->text();
  l.ensaiado = M[9]->text();
  l.comretrab = t[kComRetrab]->text();
  l.semretrab = t[kSemRetrab]->text();
  l.motivosem = t[kMotivoSem]->text();
  l.motivocom = t[kMotivoCom]->text();
  l.quantretrab = t[kQuantRetrab]->text();
  l.aposretrab = t[kAposRetrab]->text();
  l.totalreprov = company::numerolocal(t[kTotalReprov]->text()).value_or(0);
  l.cliente = opt[0]->isChecked();
  l.obs1 = t11->toPlainText();
  l.obs2 = t5->toPlainText();
  // A batch whose closed box is ticked was turned away above, so what gets here is saved as open;
  // the rewrite of a number with no row loaded leaves the column out.
  l.fechado = false;
  l.totalaprov = company::numerolocal(t[kTotalAprov]->text()).value_or(0);
  // A batch loaded here takes only what its user changed: the closed mark
  // the batch got meanwhile (here or at another station) stays.
  GravacaoLote g = GravacaoLote::Incluido;
  ConferenciaLote c;
  try {
    if (!common::gravaperguntando(
            novolote_ ? std::nullopt : tela_.forSave(lote),
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              // Emptied on each call, so that a conflict found by an earlier one cannot be taken
              // for this one's.
              c = {};
              // A number not found a moment ago is saved as new too: if another station stores it
              // in between, the answer is Ocupado and its row is not overwritten.
              g = gravalotevalvula(common::bnc5(), l, novolote_ || !salvo, lido, &c);
              if (g != GravacaoLote::Conflito) return std::nullopt;
              // Conflito comes back only after the claim was stored in c, so the value is there to
              // read.
              return *c.conflito;
            },
            [&] { achalote(); }))
      return;
  } catch (const std::exception& e) {
    registers::avisaerro(6, e);
    return;
  }
  // Nothing was written, so novolote_ and tela_ stay as they are.
  if (g == GravacaoLote::Ocupado) {
    common::exibemensagem(QStringLiteral("O Lote ") + lote +
                          QStringLiteral(" Já Foi Gravado em Outra Estação!\rUse Novo Lote Para Outro Número."));
    return;
  }
  novolote_ = false;
  // From here on the row just written is the one to compare with; with the older one, the next
  // save would take this save's own changes for another station's.
  tela_.loaded(lote, c.linha);
  common::exibemensagem(QStringLiteral("Pronto!"));
  try {
    // The batch is already stored at this point, so an error here concerns only the grid.
    data2->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
  }
}

// A number that is not stored ends without a message. After the deletion the boxes keep their
// contents, and with tela_ emptied a later save finds no stored row and adds the batch again.
void valvula::Command3D3_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  const QString lote = t[kLote]->text();
  if (lote.isEmpty()) {
    common::exibemensagem(QStringLiteral("Sem Nº de Lote, Impossível Prosseguir!"));
    return;
  }
  if (fechado()) return;
  try {
    if (!lotevalvulasalvo(common::bnc5(), lote)) return;
    if (!perguntasim(QStringLiteral("Este Lote ") + lote + QStringLiteral(" Será Excluído?"))) return;
    excluilotevalvula(common::bnc5(), lote);
    tela_ = {};
    data2->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(9, e);
  }
}

void valvula::Command3D1_Click() {
  if (fechado()) return;
  // Set before the form is shown, so that the number is in place when it opens. The focus moves
  // only if the form is loaded and has that box.
  common::shared().codigoselecionado = t[kLote]->text();
  ui::forms().show(QStringLiteral("respon"));
  if (ui::FormBase* respon = ui::forms().loaded(QStringLiteral("respon")))
    if (QWidget* caixa = respon->control(QStringLiteral("T(1)"))) caixa->setFocus();
}

// The batch has to be stored before its parts can be entered, so an unsaved number is refused.
void valvula::pec1_Click() {
  if (fechado()) return;
  const QString lote = t[kLote]->text();
  if (lote.isEmpty()) return;
  try {
    if (!lotevalvulasalvo(common::bnc5(), lote)) {
      common::exibemensagem(QStringLiteral("Lote Não esta Salvo!"));
      return;
    }
  } catch (const std::exception& e) {
    registers::avisaerro(11, e);
    return;
  }
  common::shared().codigoselecionado = lote;
  // The cast is not checked: the name has to be registered for the class trocapecas. The form is
  // fetched and given its number before it is shown.
  auto* troca = static_cast<trocapecas*>(ui::forms().get(QStringLiteral("trocapecas")));
  troca->T[1]->setText(lote);
  troca->Imprimir->menuAction()->setVisible(true);
  ui::forms().show(QStringLiteral("trocapecas"));
}

// Index 0 lists the open batches and index 1 the closed ones.
void valvula::visi_Click(int Index) {
  try {
    listalotesvalvula(*data2, Index == 1);
  } catch (const std::exception& e) {
    registers::avisaerro(10, e);
  }
}

void valvula::DBGrid1_DblClick() {
  if (!common::confirma(QStringLiteral("Deseja Visualizar Este Lote de Válvula!"))) return;
  if (!DBGrid1->moveToCurrentRow()) return;
  // Column 0 of the list is LOTE. Only the number is taken from the grid; passapelolote then reads
  // the batch from the database, so the form does not show an outdated row.
  t[kLote]->setText(db::toText(data2->recordset().value(0)));
  passapelolote();
}

// The request is shared by the program's reports, so it is emptied first; otherwise a selection
// left by another report would filter this one.
void valvula::relvalvulas_Click() {
  common::limparelatorio();
  common::relatorio().nomerelatorio = QStringLiteral("VALVULA");
  core::imprimerelatorio();
}

void valvula::pecaslote_Click() {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("pecasval");
  // Limits the report to the number in the box, whether or not that batch has been saved.
  r.formulaselecao = formulalotevalvula(t[kLote]->text());
  core::imprimerelatorio();
}

}  // namespace workshop
