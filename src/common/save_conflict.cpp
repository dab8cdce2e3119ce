#include "common/save_conflict.h"

#include "common/shared.h"
#include "platform/ui/dialogs.h"

namespace common {

QString quemalterou(const db::RowClaim& claim) {
  if (claim.byThisStation) return QStringLiteral("esta estação");
  QString detalhe = claim.writer;
  if (claim.writtenAt.isValid())
    detalhe += (detalhe.isEmpty() ? QString() : QStringLiteral(", ")) +
               claim.writtenAt.toString(QStringLiteral("'em' dd/MM/yyyy 'às' HH:mm"));
  return QStringLiteral("outra estação") + (detalhe.isEmpty() ? QString() : QStringLiteral(" (") + detalhe + u')');
}

DecisaoConflito decideconflito(const db::RowClaim& claim) {
  const QString titulo = shared().titulomsg;
  if (claim.state == db::RowClaim::State::Unread) {
    const int r = ui::dialogs().msgBox(QStringLiteral("O registro informado já existe e não está carregado nesta tela.") +
                                           QChar(13) + QStringLiteral("Sim: grava o que está na tela por cima dele.") +
                                           QChar(13) + QStringLiteral("Não: volta à tela sem gravar."),
                                       ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, titulo);
    return r == ui::vbYes ? DecisaoConflito::Sobrescrever : DecisaoConflito::Cancelar;
  }
  const QString quem = quemalterou(claim);
  if (claim.state == db::RowClaim::State::Deleted) {
    const int r = ui::dialogs().msgBox(QStringLiteral("Este registro foi excluído por ") + quem +
                                           QStringLiteral(" depois que você o abriu.") + QChar(13) +
                                           QStringLiteral("Deseja gravá-lo de novo?"),
                                       ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, titulo);
    return r == ui::vbYes ? DecisaoConflito::Sobrescrever : DecisaoConflito::Cancelar;
  }
  QString campos;
  if (!claim.columns.isEmpty())
    campos = (claim.columns.size() == 1 ? QStringLiteral("Campo alterado: ") : QStringLiteral("Campos alterados: ")) +
             claim.columns.join(QStringLiteral(", ")) + u'.' + QChar(13);
  const QString texto = QStringLiteral("Este registro foi alterado por ") + quem +
                        QStringLiteral(" depois que você o abriu.") + QChar(13) + campos +
                        QStringLiteral("Sim: grava o que está na tela por cima da alteração.") + QChar(13) +
                        QStringLiteral("Não: recarrega o registro como está gravado.") + QChar(13) +
                        QStringLiteral("Cancelar: volta à tela sem gravar.");
  switch (ui::dialogs().msgBox(texto, ui::vbYesNoCancel | ui::vbExclamation | ui::vbDefaultButton3, titulo)) {
    case ui::vbYes:
      return DecisaoConflito::Sobrescrever;
    case ui::vbNo:
      return DecisaoConflito::Recarregar;
    default:
      return DecisaoConflito::Cancelar;
  }
}

void resolveconflito(const db::RowClaim& claim, const std::function<void(const db::LoadedRow& atual)>& gravadenovo,
                     const std::function<void()>& recarrega) {
  switch (decideconflito(claim)) {
    case DecisaoConflito::Sobrescrever:
      gravadenovo(claim.current);
      break;
    case DecisaoConflito::Recarregar:
      recarrega();
      break;
    case DecisaoConflito::Cancelar:
      break;
  }
}

bool gravaperguntando(std::optional<db::LoadedRow> lido,
                      const std::function<std::optional<db::RowClaim>(const std::optional<db::LoadedRow>& lido)>& grava,
                      const std::function<void()>& recarrega) {
  return gravaperguntando(
      std::move(lido), std::nullopt,
      [&](const std::optional<db::LoadedRow>& l, const std::optional<db::LoadedRow>&) -> std::optional<ConflitoEmDuas> {
        std::optional<db::RowClaim> c = grava(l);
        if (!c) return std::nullopt;
        return ConflitoEmDuas{std::move(*c), false};
      },
      [&](bool) { recarrega(); });
}

bool gravaperguntando(std::optional<db::LoadedRow> primeira, std::optional<db::LoadedRow> segunda,
                      const std::function<std::optional<ConflitoEmDuas>(const std::optional<db::LoadedRow>& primeira,
                                                                       const std::optional<db::LoadedRow>& segunda)>& grava,
                      const std::function<void(bool nasegunda)>& recarrega) {
  for (;;) {
    const std::optional<ConflitoEmDuas> conflito = grava(primeira, segunda);
    if (!conflito) return true;
    bool denovo = false;
    resolveconflito(
        conflito->claim,
        [&](const db::LoadedRow& atual) {
          (conflito->nasegunda ? segunda : primeira) = atual;
          denovo = true;
        },
        [&] { recarrega(conflito->nasegunda); });
    if (!denovo) return false;
  }
}

}  // namespace common
