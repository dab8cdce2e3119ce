// The entry fields of the services register: loading a service by its
// code, the keys of the boxes, the save and the pop-up list.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/cadserv/cadserv.h"
#include "registers/service_record.h"
#include "registers/step_error.h"
#include "security/rights.h"

namespace registers {
namespace {

// The number boxes and the texts they hold, but the prices.
struct Caixa {
  int indice;
  // A pointer to member lets one table serve both directions: ficha reads boxes into f.*c.campo
  // and mostra writes them back.
  QString FichaServico::*campo;
};
// The indices are those of the M boxes. With kPrecos they cover M(0) to M(15) once each, so a new
// box belongs in exactly one of the two tables.
constexpr Caixa kNumeros[] = {
    {13, &FichaServico::capacidade},   {6, &FichaServico::lucro},          {7, &FichaServico::valordecusto},
    {8, &FichaServico::custoinspecao}, {9, &FichaServico::custoteste},     {11, &FichaServico::periodoinsp},
    {12, &FichaServico::periodoteste}, {14, &FichaServico::validadecarga}, {15, &FichaServico::custotroca}};
// These indices are those of the t boxes, not of M. The code in t(0) is left out because ficha and
// mostra treat it apart.
constexpr Caixa kTextos[] = {{1, &FichaServico::discriminacao},
                             {6, &FichaServico::relacionado},
                             {2, &FichaServico::descricaoingles},
                             {3, &FichaServico::ncm}};
// The boxes of VALOR 1 to VALOR 7: kinds 5 and 6 sit in M(5) and M(4).
constexpr int kPrecos[7] = {0, 1, 2, 3, 5, 4, 10};

// Selects the entries one after another and stops at the first equal to
// the value; none equal leaves the last one selected.
void escolhe(QComboBox& caixa, const std::optional<QString>& valor) {
  // No value leaves the current selection alone, unlike a value the list lacks.
  if (!valor) return;
  for (int i = 0; i < caixa.count(); ++i) {
    caixa.setCurrentIndex(i);
    if (caixa.itemText(i) == *valor) return;
  }
}

}  // namespace

// Takes the boxes as they stand, without checking or converting them. The field lido stays unset
// here; salva_Click fills it before saving.
FichaServico cadserv::ficha() const {
  FichaServico f;
  f.codigo = t[0]->text();
  for (const Caixa& c : kTextos) f.*c.campo = t[c.indice]->text();
  for (const Caixa& c : kNumeros) f.*c.campo = M[c.indice]->text();
  // Slot and box differ from the fifth price on: valor[4] comes from M(5), valor[5] from M(4) and
  // valor[6] from M(10).
  for (int i = 0; i < 7; ++i) f.valor[size_t(i)] = M[kPrecos[i]]->text();
  f.unidade = c1->currentText();
  f.tipo = C->currentText();
  f.marcar = CH->isChecked();
  f.pagarcomissao = ch1->isChecked();
  f.podedardesconto = ch2->isChecked();
  f.web = Check1->isChecked();
  return f;
}

// Fills the boxes from a record, the reverse of ficha. It serves both carregaservico and the pick
// in table1_DblClick.
void cadserv::mostra(const FichaServico& f) {
  // Keeps the row as it was read under its code; salva_Click and the deletion ask tela_ for it
  // with forSave. A record without one is kept with an empty LoadedRow.
  tela_.loaded(f.codigo, f.lido.value_or(db::LoadedRow{}));
  for (const Caixa& c : kTextos) t[c.indice]->setText(f.*c.campo);
  for (const Caixa& c : kNumeros) M[c.indice]->setText(f.*c.campo);
  for (int i = 0; i < 7; ++i) M[kPrecos[i]]->setText(f.valor[size_t(i)]);
  escolhe(*c1, f.unidade);
  // For a type the list lacks this leaves the last entry selected, which is why table1_DblClick
  // writes the type over it afterwards.
  escolhe(*C, f.tipo);
  CH->setChecked(f.marcar);
  ch1->setChecked(f.pagarcomissao);
  ch2->setChecked(f.podedardesconto);
  Check1->setChecked(f.web);
}

// Prepares the boxes for the next service: number boxes go to "0" except M(13), which goes empty,
// and the combos return to their first entry when they have one.
void cadserv::limpacampos() {
  for (int i : {6, 0, 1, 2, 3}) t[i]->clear();
  for (int i = 0; i <= 15; ++i)
    if (M.exists(i)) M[i]->setText(i == 13 ? QString() : QStringLiteral("0"));
  if (C->count() > 0) C->setCurrentIndex(0);
  if (c1->count() > 0) c1->setCurrentIndex(0);
  for (QCheckBox* caixa : {CH, ch1, ch2}) caixa->setChecked(false);
  t[0]->setFocus();
}

// Loads the service typed in t(0) in numbered steps. The number is what avisaerro receives on a
// failure, and the run then goes on with the next step, so a failed list does not keep the fields
// from being filled.
void cadserv::carregaservico() {
  const QString codigo = t[0]->text();
  // Lives outside the steps because step 2 fills it and step 3 reads it.
  std::optional<FichaServico> achado;
  ui::StepRunner r;
  r.step(1, [&] { mostralista(false, codigo); })
      .step(2,
            [&] {
              // No service of that code: the fields stay as they are, for a
              // new service, and the list stays empty.
              achado = lefichaservico(common::bnc(), codigo);
              if (!achado) {
                tela_.opened(codigo);
                // No step has the number 99, so filling the fields and both later lists are passed
                // over.
                r.jump(99);
              }
            })
      .step(3, [&] { mostra(achado.value()); })
      .step(4, [&] { listacomponentes(codigo); })
      .step(5, [&] { mostralista(false); });
  r.run([](int passo, const platform::NumberedError& e) {
    avisaerro(passo, e);
    return ui::StepRunner::next();
  });
}

// Escape closes the form except in boxes 2 and 3, where it is only swallowed. Enter moves on as
// Tab does, and in a filled code box it loads the service first.
void cadserv::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    if (Index != 2 && Index != 3) closeForm();
    return;
  }
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  if (Index == 0 && !t[0]->text().isEmpty()) carregaservico();
  common::enviatecla(ui::vbKeyTab, true);
}

void cadserv::t_GotFocus(int Index) {
  // Going back to the code box puts the composition panel away, as its components belong to the
  // service shown until then.
  if (Index == 0 && pan->isVisible()) pan->hide();
  ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
}

// The text is normalised before anything else, so the save started by leaving box 6 reads the
// normalised form. Enter in box 6 therefore saves too, through the Tab it sends.
void cadserv::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if (Index == 6) salva_Click();
}

void cadserv::M_KeyPress(int Index, int& KeyAscii) { teclavalor(*this, *M[Index], KeyAscii); }

void cadserv::C_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
  } else if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// Unlike in C, Escape here is swallowed and the form stays open.
void cadserv::c1_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
  } else if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

void cadserv::CH_Click() {
  CH->setText(CH->isChecked() ? QStringLiteral("Marcado Para Não Inspecionar") : QStringLiteral("Marcar Para Não Inspecionar"));
}

void cadserv::L_DblClick(int Index) {
  if (Index != 0) return;
  t[1]->clear();
  M[0]->clear();
}

// Takes the picked line into the box that opcaoform names: "2" fills t(2), "6" fills t(6), and
// other values pick nothing. The option is cleared in each case, so a second double-click has no
// target until it is set again.
void cadserv::LI_DblClick() {
  common::Shared& s = common::shared();
  const QListWidgetItem* linha = LI->currentItem();
  const int caixa = s.opcaoform == QLatin1String("2") ? 2 : s.opcaoform == QLatin1String("6") ? 6 : -1;
  if (linha && caixa >= 0) {
    // The first five characters of the line are taken: "00123 ABC" gives "00123".
    t[caixa]->setText(linha->text().left(5));
    PN->hide();
    t[caixa]->setFocus();
  }
  s.opcaoform.clear();
}

// Runs in a fixed order: right, check, zeros for empty number boxes, save, then clearing. A
// refusal or a failed save returns before the clearing, so the other entries are not lost.
void cadserv::salva_Click() {
  common::Shared& s = common::shared();
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, s.titulomsg);
    return;
  }
  s.opcaoform = QStringLiteral("6");
  FichaServico f = ficha();
  // The record is checked as typed, before the empty boxes are filled with zeros, so the check can
  // still tell an empty box from a 0.
  switch (checaservico(f)) {
    case RecusaServico::Incompleta:
      t[0]->setFocus();
      return;
    case RecusaServico::CodigoIncorreto:
      common::exibemensagem(QStringLiteral("Impossivel salvar Código Incorreto!! Por favor inicie os codigos com 10"), 48,
                            s.titulomsg);
      t[0]->clear();
      t[0]->setFocus();
      return;
    case RecusaServico::Nenhuma:
      break;
  }
  for (int i = 0; i <= 14; ++i)
    if (M[i]->text().isEmpty()) M[i]->setText(QStringLiteral("0"));
  // Read again because the loop changed the boxes; the first record still holds their empty texts.
  f = ficha();
  f.lido = tela_.forSave(f.codigo);
  try {
    if (!common::gravaperguntando(
            f.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              // Each attempt saves against the row version it is handed, which need not be the one
              // from tela_.
              f.lido = lido;
              const db::RowClaim c = gravaservico(common::bnc(), f);
              // A free claim means the row was written and is reported as no conflict; any other
              // claim goes back to gravaperguntando.
              if (c.free()) return std::nullopt;
              return c;
            },
            [&] { carregaservico(); }))
      return;
    // The saved service is no longer the loaded one, so the next save must not be compared with
    // its row.
    tela_ = {};
  } catch (const std::exception& e) {
    // Nothing was written: the fields stay for the user to try again.
    avisaerro(8, e);
    return;
  }
  // The service is already stored here, so a failing list must not stop the fields from being
  // cleared.
  ui::resumeNext([&] { mostralista(false); });
  limpacampos();
  listatipos(false);
}

}  // namespace registers
