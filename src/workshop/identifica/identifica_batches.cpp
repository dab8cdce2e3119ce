// The identification sheet's panel "Matéria Utilizada": the batches of agent
// and material the order in hand used, loaded when the panel opens and
// saved under that order.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "security/rights.h"
#include "workshop/batch_record.h"
#include "workshop/identifica/identifica.h"

namespace workshop {
namespace {

// Pairs a batch box and a quantity box with each material caption, fills them from the record of
// one order and writes them back on request. Opening goes through mostramateria, which keeps the
// order number in ordemmateria and the row read, with its texts, in materialida. Saving reads the
// boxes through materianatela and works from those two members, not from the order box of the
// sheet, so a load has to come before a save. Captions, boxes and record fields share one index.
const char* const kMateriais[MateriaisUtilizados] = {
    "Pó quimico",    "Carga Espuma", "CO2",         "Manometro",  "Mangueira AP",   "Mangueira Pqs",
    "Mangueira Co2", "Valvula M-30", "Valvula Co2", "Valvula P1", "Pó quimico Abc", "Pó quimico BC"};

}  // namespace

void identifica::montamateria(ui::FormBuilder& b) {
  // The frame "Finalizar" has no room left on a 1366x768 screen: "Materia
  // Utilizada" takes the free cell of the sheet's options, over "Copiar
  // Pat/Nº Serie".
  QWidget* GR = control(QStringLiteral("GR"));
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), GR);
  CommandXPFree3->setText(QStringLiteral("Materia Utilizada"));
  gradeopcoes->addWidget(CommandXPFree3, 0, 0);

  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), this);
  vbActiveContainer1->setCaption(QStringLiteral("Matéria Utilizada"));
  auto* g = new QGridLayout(vbActiveContainer1);
  g->setVerticalSpacing(2);
  g->addWidget(new QLabel(QStringLiteral("Lote:"), vbActiveContainer1), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Quantidade:"), vbActiveContainer1), 0, 2);
  // Row 0 of the grid holds the headings, so material i stands on row i + 1: "CO2", index 2, is on
  // row 3 and uses lx[2] and mx[2].
  for (int i = 0; i < MateriaisUtilizados; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(kMateriais[i]), vbActiveContainer1), i + 1, 0);
    QLineEdit* lote = b.add(lx, i, vbActiveContainer1);
    lote->setMaxLength(30);
    ui::MaskedEdit* quantidade = b.add(mx, i, vbActiveContainer1);
    quantidade->setMaxLength(20);
    // Wide enough for the 20 characters the box accepts, measured as zeros in its own font.
    quantidade->setMinimumWidth(quantidade->fontMetrics().horizontalAdvance(QString(20, u'0')) + 12);
    g->addWidget(lote, i + 1, 1);
    g->addWidget(quantidade, i + 1, 2);
  }
  auto* CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), vbActiveContainer1);
  CommandXPFree2->setText(QStringLiteral("Salvar"));
  g->addWidget(CommandXPFree2, MateriaisUtilizados + 1, 2);
  vbActiveContainer1->resize(480, 400);
  vbActiveContainer1->hide();

  // Esc hides the panel without saving, and the next opening loads the boxes again; Enter moves on
  // as Tab does. Zeroing KeyAscii, which is passed by reference, marks the key as used.
  const auto teclas = [this](int, int& KeyAscii) {
    if (KeyAscii == 27) {
      KeyAscii = 0;
      vbActiveContainer1->hide();
    } else if (KeyAscii == 13) {
      KeyAscii = 0;
      common::enviatecla(9, true);
    }
  };
  b.onKeyPress(lx, teclas);
  b.onKeyPress(mx, teclas);
  // A batch box is entered with the cursor at its start and nothing selected, so typing adds to
  // the text; a quantity box selects its whole text, so typing replaces it.
  b.onGotFocus(lx, [this](int Index) {
    lx[Index]->deselect();
    lx[Index]->setCursorPosition(0);
  });
  b.onGotFocus(mx, [this](int Index) { ui::selectOnFocus(mx[Index], ui::FocusSelection::WholeText); });
  b.onClick(CommandXPFree3, &identifica::CommandXPFree3_Click);
  b.onClick(CommandXPFree2, &identifica::CommandXPFree2_Click);
}

void identifica::CommandXPFree3_Click() {
  const QString numero = t[0]->text();
  if (numero.isEmpty()) {
    common::exibemensagem(QStringLiteral("O.S Não esta Salva"));
    return;
  }
  if (!mostramateria(numero)) return;
  vbActiveContainer1->move((width() - vbActiveContainer1->width()) / 2, (height() - vbActiveContainer1->height()) / 2);
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
  lx[0]->setFocus();
}

// Nothing is changed before the read has succeeded: when it throws, the boxes, ordemmateria and
// materialida still belong together, for the order loaded before.
bool identifica::mostramateria(const QString& numero) {
  std::optional<MateriaUtilizada> m;
  db::LoadedRow lido;
  try {
    m = lemateria(common::bnc4(), numero, &lido);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return false;
  }
  // An order without a row starts empty: nothing of the last order shown.
  const MateriaUtilizada vazia;
  const MateriaUtilizada& mostrar = m ? *m : vazia;
  for (int i = 0; i < MateriaisUtilizados; ++i) {
    lx[i]->setText(mostrar.lote[i]);
    mx[i]->setText(mostrar.quantidade[i]);
  }
  ordemmateria = numero;
  // The texts are taken back from the boxes, not from the row, so they are in the form in which a
  // save will read them: a batch longer than 30 characters, for example, is already cut to 30.
  materialida = MateriaLida{lido, materianatela()};
  return true;
}

MateriaUtilizada identifica::materianatela() const {
  MateriaUtilizada m;
  for (int i = 0; i < MateriaisUtilizados; ++i) {
    m.lote[i] = lx[i]->text();
    m.quantidade[i] = mx[i]->text();
  }
  return m;
}

void identifica::CommandXPFree2_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
    return;
  }
  const MateriaUtilizada m = materianatela();
  // A copy, because the callback below may put another row into it, while materialida keeps the
  // row read until a write goes through.
  std::optional<MateriaLida> lida = materialida;
  // Only a row loaded here meets a conflict: the row saved over then is
  // its row.
  bool falhou = false;
  if (!common::gravaperguntando(
          lida ? std::optional<db::LoadedRow>(lida->linha) : std::nullopt,
          [&](const std::optional<db::LoadedRow>& linha) -> std::optional<db::RowClaim> {
            if (linha) lida->linha = *linha;
            GravacaoMateria g;
            try {
              g = gravamateria(common::bnc4(), ordemmateria, m, lida);
            } catch (const std::exception& e) {
              common::exibemensagem(QStringLiteral("Não foi possível salvar a Matéria Utilizada: ") +
                                    QString::fromUtf8(e.what()));
              // A good write also returns an empty claim; without this flag an exception would
              // pass for success and close the panel.
              falhou = true;
              return std::nullopt;
            }
            if (g.conflito) return g.conflito;
            // The row and texts just written become the starting point of the next save.
            materialida = MateriaLida{g.linha, m};
            return std::nullopt;
          },
          [&] { mostramateria(ordemmateria); }) ||
      falhou)
    return;
  vbActiveContainer1->hide();
}

}  // namespace workshop
