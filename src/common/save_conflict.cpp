/*
 * Carries a save or deletion that met another writer's change through to its end. The caller's
 * function attempts the write and hands back a claim when it conflicts; the claim is worded as a
 * question, and the answer leads to a retry, a reload or a return to the screen. A retry takes the
 * claim's current row as the row loaded, so the next attempt starts from what was stored when the
 * conflict was found. Apart from these loops, other functions detect changes by other writers
 * around a save and tell the user which fields they touched.
 */
#include "common/save_conflict.h"

#include <QAbstractButton>
#include <QLabel>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/box_caption.h"

namespace common {
namespace {

// The same stored value, read twice.
bool igual(const QVariant& a, const QVariant& b) {
  // Nulls are settled first: two nulls match, a null and a value do not, and no null reaches the
  // text comparison below.
  if (db::isNull(a) || db::isNull(b)) return db::isNull(a) == db::isNull(b);
  // Equal text is enough, so a value that came back under another variant type does not count as a
  // change.
  return a == b || db::toText(a) == db::toText(b);
}

// A name as it reads without accents, case, blanks or punctuation:
// "Observações:" and "observacoes" read alike.
QString dobrado(const QString& texto) {
  QString d;
  // Form D splits an accented letter into its base letter and a combining mark. The mark is
  // neither letter nor number, so the filter drops it together with blanks and punctuation.
  for (const QChar c : texto.normalized(QString::NormalizationForm_D))
    if (c.isLetterOrNumber()) d += c.toCaseFolded();
  return d;
}

// The caption the current form shows for the column, where one of its
// captions reads as the column's name.
QString legendadaformatual(const QString& coluna) {
  const ui::FormBase* tela = ui::forms().formatual();
  const QString procurada = dobrado(coluna);
  // A column name with no letter or digit folds to an empty text, which would match the first
  // blank caption on the form.
  if (!tela || procurada.isEmpty()) return {};
  for (const QWidget* w : tela->findChildren<QWidget*>()) {
    if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w)) continue;
    const QString legenda = ui::captionOf(*w);
    if (dobrado(legenda) == procurada) return legenda;
  }
  return {};
}

}  // namespace

QString legendadacaixa(const QWidget& caixa) { return ui::captionOf(caixa); }

QString nomedocampo(const Rotulos& rotulos, const QString& coluna) {
  // The lookup lowers the column because the keys of rotulos are in lower case. A caption stored
  // as an empty text counts as none and falls through to the next source.
  QString r = rotulos.value(coluna.toLower());
  if (r.isEmpty()) r = legendadaformatual(coluna);
  return r.isEmpty() ? coluna : r;
}

QString quemalterou(const db::RowClaim& claim) {
  if (claim.byThisStation) return QStringLiteral("esta estação");
  QString detalhe = claim.writer;
  // Writer and time are each optional: with only the time the detail starts at "em", without a
  // comma, and with neither the parentheses are left out altogether.
  if (claim.writtenAt.isValid())
    detalhe += (detalhe.isEmpty() ? QString() : QStringLiteral(", ")) +
               claim.writtenAt.toString(QStringLiteral("'em' dd/MM/yyyy 'às' HH:mm"));
  return QStringLiteral("outra estação") + (detalhe.isEmpty() ? QString() : QStringLiteral(" (") + detalhe + u')');
}

DecisaoConflito decideconflito(const db::RowClaim& claim, const Rotulos& rotulos) {
  const QString titulo = shared().titulomsg;
  // Handled before the writer is named, since this question is about a key the screen never loaded
  // and not about who changed it.
  if (claim.state == db::RowClaim::State::Unread) {
    const int r = ui::dialogs().msgBox(QStringLiteral("O registro informado já existe e não está carregado nesta tela.") +
                                           QChar(13) + QStringLiteral("Sim: grava o que está na tela por cima dele.") +
                                           QChar(13) + QStringLiteral("Não: volta à tela sem gravar."),
                                       ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, titulo);
    // Any answer but Yes cancels, so the stored row is written over only on an explicit choice.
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
  // A claim may list no columns; campos then stays empty and the message goes straight from who
  // changed the row to the choices.
  if (!claim.columns.isEmpty()) {
    QStringList nomes;
    for (const QString& c : claim.columns) nomes << nomedocampo(rotulos, c);
    campos = (nomes.size() == 1 ? QStringLiteral("Campo alterado: ") : QStringLiteral("Campos alterados: ")) +
             nomes.join(QStringLiteral(", ")) + u'.' + QChar(13);
  }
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
                     const std::function<void()>& recarrega, const Rotulos& rotulos) {
  // At most one of the two callbacks runs, and Cancelar runs neither. The function returns
  // nothing, so a caller that must know the choice has to record it inside its callbacks.
  switch (decideconflito(claim, rotulos)) {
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
                      const std::function<void()>& recarrega, const Rotulos& rotulos) {
  // Runs the one-row save through the two-row loop: the second row stays empty and every claim is
  // marked as the first row's, so a retry replaces only the row that grava receives.
  return gravaperguntando(
      std::move(lido), std::nullopt,
      [&](const std::optional<db::LoadedRow>& l, const std::optional<db::LoadedRow>&) -> std::optional<ConflitoEmDuas> {
        std::optional<db::RowClaim> c = grava(l);
        if (!c) return std::nullopt;
        return ConflitoEmDuas{std::move(*c), false};
      },
      [&](bool) { recarrega(); }, rotulos);
}

bool gravaperguntando(std::optional<db::LoadedRow> primeira, std::optional<db::LoadedRow> segunda,
                      const std::function<std::optional<ConflitoEmDuas>(const std::optional<db::LoadedRow>& primeira,
                                                                        const std::optional<db::LoadedRow>& segunda)>& grava,
                      const std::function<void(bool nasegunda)>& recarrega, const Rotulos& rotulos) {
  // Each turn is one attempt at the save. If the second row conflicts and the user says Yes, only
  // segunda is replaced by the stored row; primeira keeps the version the form loaded, so a
  // conflict on it can still be found in the next turn and asked about separately.
  for (;;) {
    const std::optional<ConflitoEmDuas> conflito = grava(primeira, segunda);
    if (!conflito) return true;
    bool denovo = false;
    resolveconflito(
        conflito->claim,
        [&](const db::LoadedRow& atual) {
          (conflito->nasegunda ? segunda : primeira) = atual;
          // Set only when the user chose to write over the change. After a reload or a cancel it
          // stays false and the loop ends with false.
          denovo = true;
        },
        [&] { recarrega(conflito->nasegunda); }, rotulos);
    if (!denovo) return false;
  }
}

bool alteradaporoutraestacao(const db::Connection& conn, const QString& table, const db::SqlCondition& where,
                             const db::LoadedRow& lido) {
  // A row that was not stored when loaded has no earlier version to compare with.
  if (!lido.stored) return false;
  db::RecordSet rs;
  rs.open(conn, QStringLiteral("SELECT * FROM [%1] WHERE %2").arg(table, where.sql), where.params);
  // A row that is gone answers false here, so false does not prove that the row still exists.
  if (rs.count() == 0) return false;
  rs.moveFirst();
  // An unchanged version settles the matter before the writer is looked at. A new version alone is
  // not enough for true, because this station's own writes count as no foreign change.
  if (db::loadedRow(rs).version == lido.version) return false;
  const QString escritor = db::toText(rs.hiddenValue(db::WriterColumn).value_or(QVariant()));
  return escritor != conn.owner().writer();
}

QStringList alteradosdepois(const db::LoadedRow& lido, const db::LoadedRow& agora, const db::RowClaim& gravada,
                            const Rotulos& rotulos) {
  QStringList campos;
  if (!lido.stored || !agora.stored) return campos;
  // Only the columns named in rotulos are compared, so a change in a column the screen does not
  // show goes unreported.
  for (auto it = rotulos.constBegin(); it != rotulos.constEnd(); ++it) {
    // A column this save wrote may differ from the loaded value because of the user's own edit, so
    // it is left out.
    if (gravada.writesColumn(it.key())) continue;
    const std::optional<QVariant> antes = lido.value(it.key());
    const std::optional<QVariant> depois = agora.value(it.key());
    // A column missing from either row cannot be compared and is passed over.
    if (!antes || !depois || igual(*antes, *depois)) continue;
    campos << nomedocampo(rotulos, it.key());
  }
  // Two columns can share one caption, which should be named once. The sort is needed because a
  // QHash has no fixed order.
  campos.removeDuplicates();
  campos.sort(Qt::CaseInsensitive);
  return campos;
}

void avisaalteradosdepois(const QStringList& campos) {
  // An empty list shows nothing, so the result of alteradosdepois can be passed on without a test.
  if (campos.isEmpty()) return;
  exibemensagem(
      QStringLiteral("Gravado. Depois que você abriu este registro, ") +
          (campos.size() == 1 ? QStringLiteral("este campo foi alterado: ") : QStringLiteral("estes campos foram alterados: ")) +
          campos.join(QStringLiteral(", ")) + u'.' + QChar(13) +
          QStringLiteral("A alteração foi mantida, e a tela mostra agora o registro como está gravado."),
      64, shared().titulomsg);
}

void avisaexcluido(const db::RowClaim& claim) {
  exibemensagem(
      QStringLiteral("Este registro foi excluído por ") + quemalterou(claim) + QStringLiteral(" depois que você o abriu."), 48,
      shared().titulomsg);
}

FimExclusao excluiperguntando(std::optional<db::LoadedRow> lido,
                              const std::function<std::optional<db::RowClaim>(const std::optional<db::LoadedRow>& lido)>& exclui,
                              const std::function<void()>& recarrega) {
  // Every turn calls exclui with the latest known row and ends in a return unless the deletion is
  // to be tried again.
  for (;;) {
    const std::optional<db::RowClaim> conflito = exclui(lido);
    if (!conflito) return FimExclusao::Excluido;
    // Checked before the change cases, as there is no row left to delete or reload.
    if (conflito->state == db::RowClaim::State::Deleted) {
      avisaexcluido(*conflito);
      return FimExclusao::JaExcluido;
    }
    // The station's own change is taken over silently: the current row becomes the loaded one and
    // the deletion is tried again. Should another station write in between, the next claim brings
    // up the question below.
    if (conflito->state == db::RowClaim::State::Changed && conflito->byThisStation) {
      lido = conflito->current;
      continue;
    }
    const QString texto = QStringLiteral("Este registro foi alterado por ") + quemalterou(*conflito) +
                          QStringLiteral(" depois que você o abriu.") + QChar(13) +
                          QStringLiteral("Sim: exclui o registro como está gravado agora.") + QChar(13) +
                          QStringLiteral("Não: mostra o registro como está gravado.") + QChar(13) +
                          QStringLiteral("Cancelar: volta à tela sem excluir.");
    switch (ui::dialogs().msgBox(texto, ui::vbYesNoCancel | ui::vbExclamation | ui::vbDefaultButton3, shared().titulomsg)) {
      case ui::vbYes:
        lido = conflito->current;
        // Leaves only the switch, so the loop goes round and deletes against the row just taken
        // from the claim. The other answers must return, or the deletion would be attempted again.
        break;
      case ui::vbNo:
        recarrega();
        return FimExclusao::Mantido;
      default:
        return FimExclusao::Mantido;
    }
  }
}

}  // namespace common
