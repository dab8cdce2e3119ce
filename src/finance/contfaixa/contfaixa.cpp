/*
 * Builds the slip form in code, connects its controls, and handles its opening, activation,
 * closing and range commands. The constructor creates the boxes first and connects them
 * afterwards, since the loops over the control arrays reach only what exists by then. Typing in a
 * box bound to the slip sets editado_, which gravaboleto later consults before writing. Filling or
 * clearing boxes from code must therefore end in mostraboleto, which resets that mark. The timer
 * and the etapa flag in common::shared() refresh the fine line after a move.
 */
#include "finance/contfaixa/contfaixa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"
#include "security/form_frame.h"

namespace finance {

namespace {

// Puts a caption into a grid cell, owned by pai. The text is read as UTF-8 because captions such
// as "Importância" carry accents.
QLabel* legenda(QGridLayout* g, const char* texto, int linha, int coluna, QWidget* pai) {
  auto* l = new QLabel(QString::fromUtf8(texto), pai);
  g->addWidget(l, linha, coluna);
  return l;
}

}  // namespace

contfaixa::contfaixa() : ui::FormBase(QStringLiteral("contfaixa")) {
  setWindowTitle(QStringLiteral("Faturas"));
  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  // The text given to imprime becomes the report name, so each bank entry selects its own
  // template.
  b.action(opcoes, QStringLiteral("br"), QStringLiteral("Brasil"), {}, [this] { imprime(QStringLiteral("bbrasil")); });
  b.action(opcoes, QStringLiteral("suda"), QStringLiteral("Sudameris"), {}, [this] { imprime(QStringLiteral("suda")); });
  b.action(opcoes, QStringLiteral("bcn"), QStringLiteral("BCN"), {}, [this] { imprime(QStringLiteral("bcn")); });
  opcoes->addSeparator();
  b.action(opcoes, QStringLiteral("sai"), QStringLiteral("Sai&r"), Qt::Key_F12, [this] { closeForm(); });
  security::frameHelpMenu(*this, barra);

  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  GR = b.add<QGroupBox>(QStringLiteral("GR"));
  raiz->addWidget(GR);
  auto* corpo = new QVBoxLayout(GR);

  // The range and its commands.
  QGroupBox* faixa = b.add(fr, 6, GR);
  faixa->setTitle(QStringLiteral("Número da Conta "));
  auto* gf = new QGridLayout(faixa);
  legenda(gf, "Inicial", 0, 0, faixa);
  legenda(gf, "Final", 0, 1, faixa);
  for (int i = 0; i < 2; ++i) {
    QLineEdit* e = b.add(t, i, faixa);
    e->setMaxLength(25);
    ui::fitBoxToLength(*e);
    gf->addWidget(e, 1, i);
  }
  // Listed in screen order, which is not index order: the second button is cmd[2]. cmd_Click goes
  // by the index, so moving a button means moving its whole pair.
  const struct {
    int indice;
    const char* legenda;
  } comandos[] = {{0, "&Gerar"}, {2, "Separar Pendentes"}, {1, "&Sair"}};
  for (int c = 0; c < 3; ++c) {
    QPushButton* botao = b.add(cmd, comandos[c].indice, faixa);
    botao->setText(QString::fromUtf8(comandos[c].legenda));
    gf->addWidget(botao, 1, 2 + c);
  }
  for (int i = 0; i < 3; ++i) {
    QPushButton* ajuda = b.add(chelp, i, faixa);
    ajuda->setText(QStringLiteral("?"));
    gf->addWidget(ajuda, 0, 2 + i);
  }
  corpo->addWidget(faixa);

  // The slip.
  Frame3D1 = b.add<QGroupBox>(QStringLiteral("Frame3D1"), GR);
  auto* gs = new QGridLayout(Frame3D1);
  // Index 7 is left out, so "Vencimento" is Text1[8], the box the VENCIMENTO column is bound to.
  const struct {
    int indice;
    const char* legenda;
  } documento[] = {{0, "Data Documento"}, {1, "Nr Documento"}, {2, "Especie Doc."}, {3, "Aceite"},
                   {4, "Carteira"},       {5, "Especie"},      {6, "Quantidade"},   {8, "Vencimento"}};
  // Four fields to a line, each taking a caption row and a box row. "Especie" is the sixth, so
  // coluna is 5: caption in row 2, column 1, box in row 3. The eight entries fill rows 0 to 3, and
  // the fields after them start at row 4.
  int coluna = 0;
  for (const auto& d : documento) {
    legenda(gs, d.legenda, 2 * (coluna / 4), coluna % 4, Frame3D1);
    gs->addWidget(b.add(Text1, d.indice, Frame3D1), 2 * (coluna / 4) + 1, coluna % 4);
    ++coluna;
  }
  legenda(gs, "Data Processamento", 4, 0, Frame3D1);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), Frame3D1);
  gs->addWidget(Text3, 5, 0);
  legenda(gs, "Valor", 4, 1, Frame3D1);
  gs->addWidget(b.add(MaskedEdit1, 0, Frame3D1), 5, 1);
  ui::setNumberBox(*MaskedEdit1[0], ui::NumberBox::Amount);
  legenda(gs, "Valor Documento", 4, 2, Frame3D1);
  // M[1] is the slip's own amount and lives here; the other boxes of M belong to the invoice
  // panel.
  gs->addWidget(b.add(M, 1, Frame3D1), 5, 2);

  Frame3D4 = b.add<QGroupBox>(QStringLiteral("Frame3D4"), Frame3D1);
  Frame3D4->setTitle(QStringLiteral("Sacado"));
  auto* gp = new QGridLayout(Frame3D4);
  // Two boxes to a row: Text2[5] gives (5 - 3) / 2 = 1 and (5 - 3) % 2 = 0, the start of the
  // second row.
  for (int i = 3; i <= 6; ++i) gp->addWidget(b.add(Text2, i, Frame3D4), (i - 3) / 2, (i - 3) % 2);
  gs->addWidget(Frame3D4, 6, 0, 1, 4);

  Frame3D3 = b.add<QGroupBox>(QStringLiteral("Frame3D3"), Frame3D1);
  Frame3D3->setTitle(QStringLiteral("Instruções"));
  auto* gi = new QVBoxLayout(Frame3D3);
  for (int i = 0; i <= 2; ++i) gi->addWidget(b.add(Text2, i, Frame3D3));
  // Filled by Timer1_Timer with the fine and interest line.
  Label5 = b.add<QLabel>(QStringLiteral("Label5"), Frame3D3);
  gi->addWidget(Label5);
  gs->addWidget(Frame3D3, 7, 0, 1, 4);
  corpo->addWidget(Frame3D1);

  // Moving through the slips and printing them.
  auto* linha = new QHBoxLayout;
  // The position is the index BT_Click receives: 1 goes back, 0 and 2 go forward. Reordering these
  // names would swap what the buttons do.
  const char* movimentos[] = {"Salvar", "Anterior", "Próximo"};
  for (int i = 0; i < 3; ++i) {
    QPushButton* botao = b.add(BT, i, GR);
    botao->setText(QString::fromUtf8(movimentos[i]));
    linha->addWidget(botao);
  }
  b.buttons(linha, GR,
            {{BotaoImprimir, "BotaoImprimir", "Impr &Boleto", [this] { imprime(QStringLiteral("boleto")); }},
             {Command3D1, "Command3D1", "&Duplicata", &contfaixa::Command3D1_Click},
             {Command3D2, "Command3D2", "Adic. Fatura", &contfaixa::Command3D2_Click}});
  corpo->addLayout(linha);

  // The invoices of a trade bill: date, number and amount, five rows.
  p = b.add<ui::FloatingPanel>(QStringLiteral("p"));
  auto* gn = new QGridLayout(p);
  // The date boxes stand three apart and each number box follows its date. With valores, which
  // skips 1 because M[1] is taken, row n = 2 gets t[8], t[9] and M[3], bound to DATA FATURA3,
  // FATURA3 and IMPORTANCIA3. The table in vinculos repeats this numbering and has to change with
  // it.
  const int datas[] = {2, 5, 8, 11, 14};
  const int valores[] = {0, 2, 3, 4, 5};
  for (int n = 0; n < 5; ++n) {
    legenda(gn, "Data/Fatura:", n, 0, p);
    QLineEdit* data = b.add(t, datas[n], p);
    data->setMaxLength(10);
    ui::fitBoxToLength(*data);
    gn->addWidget(data, n, 1);
    legenda(gn, "Fatura:", n, 2, p);
    QLineEdit* numero = b.add(t, datas[n] + 1, p);
    numero->setMaxLength(7);
    ui::fitBoxToLength(*numero);
    gn->addWidget(numero, n, 3);
    legenda(gn, "Importância:", n, 4, p);
    gn->addWidget(b.add(M, valores[n], p), n, 5);
  }
  b.buttons(nullptr, p, {{CommandXPFree1, "CommandXPFree1", "Ok", &contfaixa::CommandXPFree1_Click}});
  // The invoices take rows 0 to 4, so the button goes below them.
  gn->addWidget(CommandXPFree1, 5, 5);
  // Closing the panel keeps what was typed, as "Ok" does. gravaboleto returns at once when nothing
  // is marked as edited, so a repeated call writes nothing more.
  connect(p, &ui::FloatingPanel::closed, this, [this] { gravaboleto(); });

  Timer1 = ui::clock().createTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // One tick a second. A tick does work only when etapa is 1, so the fine line can trail a move by
  // up to about a second.
  Timer1->setInterval(1000);
  connect(Timer1, &ui::ClockTimer::timeout, this, &contfaixa::Timer1_Timer);

  b.onClick(cmd, &contfaixa::cmd_Click);
  b.onClick(BT, &contfaixa::BT_Click);
  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onLostFocus(t, &contfaixa::t_LostFocus);
  for (ui::MaskedEdit* e : M) ui::setNumberBox(*e, ui::NumberBox::Amount);
  // The quantity is not money: it is set up from its column in BOLETOS and not as an amount.
  ui::setNumberBox(*Text1[6], QStringLiteral("mestre2"), QStringLiteral("BOLETOS"), QStringLiteral("QUANTIDADE"));
  for (ui::MaskedEdit* e : {M[0], M[1], M[2], M[3], M[4], M[5]}) {
    security::frameSelectOnFocus(b, e);
    b.onKeyDown(e, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
    // Enter is swallowed and sent on as Tab, so it moves to the next box.
    b.onKeyPress(e, [](int& KeyAscii) {
      if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        common::enviatecla(ui::vbKeyTab, true);
      }
    });
  }
  b.onLostFocus(M, &contfaixa::M_LostFocus);
  // A typed correction is kept when the slip is left.
  const auto editou = [this] {
    // mostraboleto raises mostrando_ while it fills the boxes. Without this test, merely showing a
    // slip would count as a correction.
    if (!mostrando_) editado_ = true;
  };
  for (auto* a : {&Text1, &Text2}) b.onChange(*a, [editou](int) { editou(); });
  b.onChange(MaskedEdit1, [editou](int) { editou(); });
  b.onChange(M, [editou](int) { editou(); });
  // t[0] and t[1] are the range and belong to no slip; typing there must not mark the current one
  // as edited.
  for (int i : t.indices())
    if (i >= 2) b.onChange(t[i], editou);
}

// The order matters: relboletos opens the slips, limpatela then empties the boxes, and
// mostraboleto fills them again and clears the edited mark the emptying may have left.
void contfaixa::Form_Load() {
  activado_ = false;
  security::frameLoad(*this);
  relboletos();
  p->hide();
  common::limpatela(*this);
  mostraboleto();
  // Asks the first tick of the timer for the fine line of the slip just shown.
  common::shared().etapa = 1;
  Timer1->start();
}

void contfaixa::Form_Activate() {
  setWindowTitle(QStringLiteral("Boleto"));
  security::frameActivate(*this, GR);
  // The standard look empties the range and the unbound boxes; the slip's
  // boxes show the slip again, so nothing blank is written into it. The
  // loading gave the look already: a range a caller wrote after showing
  // the form lasts until the next activation.
  if (activado_) {
    common::limpatela(*this);
    mostraboleto();
  }
  // Set last, so the first activation after a load skips the clearing and later ones do it.
  activado_ = true;
}

// Closing lets the other stations stage again.
void contfaixa::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  // Stopped so that no further tick uses up the etapa flag, which lives outside this form.
  Timer1->stop();
  // Gives up the staging lock, if one was taken. Until then trava() finds it held and returns true
  // at once.
  trava_.reset();
}

void contfaixa::cmd_Click(int Index) {
  switch (Index) {
    case 0:
      gerar();
      break;
    case 1:
      closeForm();
      break;
    case 2:
      separarpendentes();
      break;
    default:
      break;
  }
}

// Leaving the first box copies its code into the second, so a single receivable needs one entry.
// For a range, the final code has to be typed after the initial one.
void contfaixa::t_LostFocus(int Index) {
  if (Index == 0) {
    t[1]->setText(t[0]->text());
    return;
  }
  // Picks out the date boxes 2, 5, 8, 11 and 14: for 11, (11 - 2) % 3 is 0, while for the number
  // box 12 it is 1 and the text is left alone.
  if (Index >= 2 && Index <= 14 && (Index - 2) % 3 == 0) {
    QString texto = t[Index]->text();
    t[Index]->setText(common::formatadata(texto));
  }
}

}  // namespace finance
