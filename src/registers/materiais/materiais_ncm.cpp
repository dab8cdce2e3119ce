// The product register's NCM panel: the NCM codes with their description,
// CEST and rate, looked up, registered and searched, and a code handed to
// the product's NCM box.
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopeGuard>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "registers/materiais/materiais.h"
#include "registers/ncm_record.h"
#include "registers/step_error.h"
#include "security/form_frame.h"

namespace registers {

void materiais::CommandXPFree2_Click() {
  listancm(*data1);
  vbA1->move((width() - vbA1->width()) / 2, (height() - vbA1->height()) / 2);
  vbA1->show();
  vbA1->raise();
  Text2[0]->setFocus();
}

void materiais::Text2_LostFocus(int Index) {
  if (Index != 0) return;
  const QString codigo = Text2[0]->text();
  listancm(*data1, {.igual = codigo});
  if (data1->recordset().count() == 0) {
    ncm_.opened(codigo);
    ui::dialogs().msgBox(QStringLiteral("NCM Não Cadastrado Pode ser Cadastrado Agora!"), ui::vbExclamation,
                         common::shared().titulomsg);
  } else if (const std::optional<FichaNcm> ncm = lencm(common::bnc(), codigo)) {
    mostrancm(*ncm);
  }
  Text2[1]->setFocus();
}

void materiais::mostrancm(const FichaNcm& ncm) {
  ncm_.loaded(ncm.codigo, ncm.lido.value_or(db::LoadedRow{}));
  Text2[1]->setText(ncm.descricao);
  Text2[2]->setText(ncm.cest);
  Mask1->setText(ncm.alicota);
}

void materiais::Text2_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    vbA1->hide();
  }
}

void materiais::Command2_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (Mask1->text().isEmpty()) Mask1->setText(QStringLiteral("0"));
  FichaNcm ficha{Text2[0]->text(), Text2[1]->text(), Text2[2]->text(), Mask1->text(), ncm_.forSave(Text2[0]->text())};
  switch (checancm(ficha)) {
    case RecusaNcm::CodigoCurto:
      common::exibemensagem(QStringLiteral("Entre um Código Valido com sete ou oito digitos!! "), 48, titulo);
      Text2[0]->setFocus();
      return;
    case RecusaNcm::AlicotaZero:
      common::exibemensagem(QStringLiteral("Atenção  a Alicota esta Zero !! \rO NCM não foi cadastrado."), 48, titulo);
      Mask1->setFocus();
      return;
    case RecusaNcm::Nenhuma:
      break;
  }
  try {
    // A code loaded here takes only what its user changed.
    if (!common::gravaperguntando(
            ficha.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              ficha.lido = lido;
              const GravacaoNcm g = gravancm(common::bnc(), ficha);
              if (!g.linha.free()) return g.linha;
              if (ficha.lido)
                ncm_.loaded(ficha.codigo, g.linha.current);
              else
                ncm_ = {};
              // An existing code is said to be altered once it is.
              if (g.alterado) ui::dialogs().msgBox(QStringLiteral("NCM Alterado com Sucesso!"), ui::vbExclamation, titulo);
              return std::nullopt;
            },
            [&] {
              if (const std::optional<FichaNcm> guardado = lencm(common::bnc(), ficha.codigo)) mostrancm(*guardado);
            }))
      return;
    listancm(*data1);
  } catch (const std::exception& e) {
    avisaerro(6, e);
  }
}

void materiais::CommandXPFree3_Click() {
  const QString codigo = Text2[0]->text();
  if (codigo.size() < 7) {
    common::exibemensagem(QStringLiteral("Entre um Código Valido com sete ou oito digitos!! "), 48, common::shared().titulomsg);
    Text2[0]->setFocus();
    return;
  }
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([] { security::ponteiropadrao(); });
    listancm(*data1, {.desde = codigo});
  }
  if (data1->recordset().count() == 0) common::exibemensagem(QStringLiteral("Ncm Não Cadastrado!!"));
}

void materiais::DataGrid1_DblClick() {
  if (DataGrid1->moveToCurrentRow()) t[3]->setText(data1->recordset()[0].text());
  t[3]->setFocus();
  vbA1->hide();
}

}  // namespace registers
