// The product register's stock actions: the movements of the product, the
// stock position of a year, the deletion of the product and the reset of
// the stock and movement tables.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopeGuard>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "registers/materiais/materiais.h"
#include "registers/product_record.h"
#include "registers/row_write.h"
#include "registers/step_error.h"
#include "registers/stock_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace registers {
namespace {

constexpr int kPergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;

void audita(const QString& acao, const QString& legenda, const char* comsenha) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QString::fromLatin1(comsenha));
}

}  // namespace

void materiais::CommandXPFree1_Click() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  listamovimentos(*dados, codigo);
  audita(QStringLiteral("Consultou movimento de estoque: ") + codigo, windowTitle(), "false");
}

void materiais::postoq_Click() {
  vbActiveContainer1->move((width() - vbActiveContainer1->width()) / 2, (height() - vbActiveContainer1->height()) / 2);
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
  Text3->setFocus();
}

void materiais::CommandXPFree4_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    return;
  }
  const QString ano = Text3->text();
  if (ano.isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Entre um ano Valido!!"), ui::vbOKOnly | ui::vbExclamation, titulo);
    return;
  }
  // From the staging of the year to the end of the report no other station
  // may touch the staged products.
  std::optional<db::StagingLock> trava;
  // A failed staging is reported and prints nothing: what an earlier run
  // staged is not this year's position.
  int movimentos = -1;
  try {
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([] { security::ponteiropadrao(); });
    if (common::executaprocedure(common::chave::BNC, QStringLiteral("posicaoestoque"), {QVariant(company::numeroinicial(ano))}))
      movimentos = lancaposicao(common::bnc3());
  } catch (const std::exception& e) {
    avisaerro(7, e);
  }
  if (movimentos == 0) {
    ui::dialogs().msgBox(QStringLiteral("Não houve Movimento no periodo!!"), ui::vbOKOnly | ui::vbExclamation, titulo);
  } else if (movimentos > 0) {
    common::limparelatorio();
    common::ReportRequest& r = common::relatorio();
    r.titulorelatorio = QStringLiteral("Relatório de Posição de Estoque");
    r.formula1 = QStringLiteral("DESCRI = ") + report::textLiteral(ano);
    r.nomerelatorio = QStringLiteral("MS0015");
    core::imprimerelatorio();
  }
  vbActiveContainer1->hide();
}

void materiais::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  const QString codigo = t[0]->text();
  // Told before the questions, and again when stock came meanwhile.
  const auto recusada = [](RecusaExclusao r) {
    if (r == RecusaExclusao::Nenhuma) return false;
    if (const QString texto = textodarecusa(r); !texto.isEmpty()) common::exibemensagem(texto);
    return true;
  };
  if (const RecusaExclusao r = checaexclusao(common::bnc(), codigo); r != RecusaExclusao::Nenhuma) {
    // The product the screen shows, deleted since: told so.
    if (r == RecusaExclusao::SemProduto)
      if (const std::optional<db::RowClaim> excluido =
              excluidodesde(common::bnc(), QStringLiteral("MATERIAIS"), QStringLiteral("CODIGO DO PRODUTO"), codigo, tela_))
        common::avisaexcluido(*excluido);
    recusada(r);
    return;
  }
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Realmente Excluir Este Produto?"), kPergunta, titulo) != ui::vbYes) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), kPergunta, titulo) != ui::vbYes) return;
  // The product as the screen loaded it, unless changed or deleted since.
  common::excluiperguntando(
      tela_.forSave(codigo),
      [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
        db::RowClaim conflito;
        if (const RecusaExclusao r = excluiproduto(common::bnc(), codigo, lido, &conflito); r != RecusaExclusao::Conflito) {
          recusada(r);
          return std::nullopt;
        }
        return conflito;
      },
      [&] { t_LostFocus(0); });
}

void materiais::limpext_Click() {
  if (!security::liberaalteracao(3)) return;
  vbActiveContainer2->move((width() - vbActiveContainer2->width()) / 2, (height() - vbActiveContainer2->height()) / 2);
  vbActiveContainer2->show();
  vbActiveContainer2->raise();
}

void materiais::Command1_Click() {
  Limpezas marcadas{};
  bool alguma = false;
  for (int i = 0; i < 7; ++i) alguma |= marcadas[size_t(i)] = Check3[i]->isChecked();
  if (!alguma) {
    common::exibemensagem(QStringLiteral("Nada Será Executado!!"));
    vbActiveContainer2->hide();
    return;
  }
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme a Limpeza dos itens Marcados!!\rEsta Ação é irreversivel!!"), kPergunta,
                           titulo) == ui::vbYes &&
      security::liberaalteracao(3)) {
    try {
      const QString palavras = zeraestoque(common::bnc(), common::bnc1(), marcadas);
      ui::dialogs().msgBox(QStringLiteral("Pronto esta ação é Irreversivel!!"), ui::vbOKOnly | ui::vbExclamation, titulo);
      audita(QStringLiteral("Excluiu ") + palavras, windowTitle(), "true");
    } catch (const std::exception& e) {
      // Nothing was cleared.
      avisaerro(4, e);
    }
  }
  vbActiveContainer2->hide();
}

}  // namespace registers
