// The conditions all fixed quotes share, and the recalculation that saves
// them and brings every staged quote up to date.
#include <QLabel>
#include <QLineEdit>

#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/save_conflict.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/numbered_error.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "sales/fixed_quote_record.h"
#include "sales/orcamento/orcamento.h"
#include "security/rights.h"

namespace sales {

namespace {

// The number boxes by band: discount and addition.
constexpr int kDesconto[3] = {0, 1, 2};
// The addition boxes run backwards: band 0 is M(5) and band 2 is M(3), while the discounts go
// upwards from M(0).
constexpr int kAcrescimo[3] = {5, 4, 3};
// The conditions boxes by band.
constexpr int kCondicoes[3] = {14, 13, 12};
// Not in sequence either: band 1 uses t(11) and band 2 uses t(10). Loading and saving both index
// these arrays, so a changed entry moves the text in both directions together.
constexpr int kObservacoes[3] = {9, 11, 10};

}  // namespace

// Reads the whole row before touching a box. When the read fails, the message is shown and the
// boxes and condicoes_ keep their earlier contents.
void orcamento::carregacondicoes() {
  CondicoesFixas c;
  try {
    c = mantemcondicoes(common::bnc7());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
    return;
  }
  // Keeps the row as read, under its id as text; recalcula later hands it to the save so that
  // changes made elsewhere can be noticed.
  condicoes_.loaded(QString::number(c.id), c.lido);
  t[15]->setText(c.validade);
  t[16]->setText(c.prazo);
  for (int i = 0; i < 3; ++i) {
    t[kCondicoes[i]]->setText(c.condicoes[size_t(i)]);
    t[kObservacoes[i]]->setText(c.observacoes[size_t(i)]);
    M[kDesconto[i]]->setText(common::textoptbr(c.descontos[size_t(i)]));
    M[kAcrescimo[i]]->setText(common::textoptbr(c.acrescimos[size_t(i)]));
  }
}

void orcamento::legendas() {
  const auto& cfg = common::configuracoes().configuracao;
  const std::array<QString, 3> l = legendasfaixas(cfg[3], cfg[4]);
  for (int i = 0; i < 3; ++i) l1[i]->setText(l[size_t(i)]);
}

void orcamento::TEL_Click() {
  pan[3]->raise();
  pan[3]->show();
}

void orcamento::CommandXPFree3_Click() {
  pan[3]->raise();
  pan[3]->show();
}

// At most one point and one comma get in, and no point after a comma. With "1.234" in the box a
// second point is dropped but a comma goes on to the filter; with "12,5" a point is dropped.
// Return becomes Tab.
void orcamento::M_KeyPress(int Index, int& KeyAscii) {
  const QString texto = M[Index]->text();
  if (KeyAscii == '.' || KeyAscii == ',') {
    if (texto.contains(QChar(KeyAscii))) {
      KeyAscii = 0;
      return;
    }
    if (KeyAscii == '.') {
      if (texto.contains(QLatin1Char(','))) KeyAscii = 0;
      return;
    }
  }
  KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// Index 1 closes the panel without saving; any other index needs the right to save.
void orcamento::ok_Click(int Index) {
  if (Index == 1) {
    pan[3]->hide();
    return;
  }
  // The recalculation rewrites the conditions and every staged quote.
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Desculpe você Não esta Autorizado a Salvar."), 48);
    return;
  }
  recalcula();
}

// Runs from the panel's button and from the middle of separa, and checks no rights itself: both
// callers do so beforehand. It saves the conditions, then has the procedures recalculate from what
// was saved.
void orcamento::recalcula() {
  for (int i : {0, 1, 2, 5, 4, 3}) {
    const std::optional<double> v = common::numeroptbr(M[i]->text());
    // A blank, unreadable or zero box is shown as "0", so what the user sees agrees with the 0
    // stored below.
    if (!v || *v == 0) M[i]->setText(QStringLiteral("0"));
  }
  CondicoesFixas c;
  c.validade = t[15]->text();
  c.prazo = t[16]->text();
  for (int i = 0; i < 3; ++i) {
    c.condicoes[size_t(i)] = t[kCondicoes[i]]->text();
    c.observacoes[size_t(i)] = t[kObservacoes[i]]->text();
    c.descontos[size_t(i)] = common::numeroptbr(M[kDesconto[i]]->text()).value_or(0);
    c.acrescimos[size_t(i)] = common::numeroptbr(M[kAcrescimo[i]]->text()).value_or(0);
  }
  // The conditions loaded take only what their user changed.
  c.id = condicoes_.key.toLongLong();
  if (!common::gravaperguntando(
          condicoes_.forSave(condicoes_.key),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            GravacaoCondicoes g;
            try {
              g = gravacondicoes(common::bnc7(), c, lido);
            } catch (const std::exception& e) {
              // Told; the panel goes on as after a save.
              common::exibemensagem(platform::errorText(e), 48);
              return std::nullopt;
            }
            // The kept row moves on to the saved one only when there was no conflict; otherwise
            // the next comparison would start from a row this form never wrote.
            if (!g.conflito && lido) condicoes_.loaded(QString::number(g.id), g.linha);
            return g.conflito;
          },
          [&] { carregacondicoes(); }))
    return;
  pan[3]->hide();
  // The conditions go first, then the BNC3 procedures in the order listed. These run one after
  // another, so the totals come after the values they follow in the list.
  common::executaprocedure(QStringLiteral("BNC7"), QStringLiteral("ATUALIZACONDICOES"));
  for (const char* p : {"ATUALIZA_O_VALOR2_COM_ACRESCIMOS", "ATUALIZA_SUB_TOTAIS", "EXCLUI_SOMAS", "SOMA_DOS_TOTAIS",
                        "ATUALIZA_TOTAIS_DE_ORCAMENTOS"})
    common::executaprocedure(QStringLiteral("BNC3"), QString::fromLatin1(p));
  try {
    // Refreshed last, so that the list shows the figures after the recalculation.
    orcam[1]->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
}

}  // namespace sales
