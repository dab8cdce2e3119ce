// The XML export of a period into the dated export folder.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/folders.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "fiscal/exportacao_record.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/db/connection.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/floating_panel.h"

namespace fiscal {
namespace {

// The day's export folder of the kind ("nfe" or "nfse"), created.
QString preparapasta(const QString& tipo) {
  // A reference into the shared fiscal state: assigning it also records the folder that
  // CommandXPFree8_Click opens later.
  QString& pasta = estadofiscal().pastaexportacao;
  // For "nfe" on 5 March 2024 the folder is named nfe05032024, so exports of one kind on the same
  // day share a folder.
  pasta = QDir(core::startup().pastadados).filePath(tipo + ui::clock().now().date().toString(QStringLiteral("ddMMyyyy")));
  common::criapasta(pasta);
  return pasta;
}

// KeyAscii is a reference, and setting it to 0 swallows the key. Return is replaced by a Tab, so
// focus moves on and the box's LostFocus handler can normalise the date.
void teclanadata(pedidos& f, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    f.closeForm();
  } else if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// formatadata rewrites its argument in place, hence the local copy that is then put back into the
// box.
void normalizadata(QLineEdit* campo) {
  QString texto = campo->text();
  common::formatadata(texto);
  campo->setText(texto);
}

}  // namespace

// The folder is prepared before the panel shows, so the stored export path already points to
// today's nfe folder even if no export is run.
void pedidos::sepnfe_Click() {
  preparapasta(QStringLiteral("nfe"));
  vbActiveContainer2->show();
  vbActiveContainer2->raise();
}

// Index 1 is the service choice, the same button the export reads as servico. It forces the first
// file kind on and hides the other two.
void pedidos::Option3_Click(int Index) {
  if (Index == 1) Check2[0]->setChecked(true);
  Check2[1]->setVisible(Index != 1);
  Check2[2]->setVisible(Index != 1);
}

void pedidos::txtin_KeyPress(int& KeyAscii) { teclanadata(*this, KeyAscii); }
void pedidos::txtfin_KeyPress(int& KeyAscii) { teclanadata(*this, KeyAscii); }
void pedidos::txtin_LostFocus() { normalizadata(txtin); }
void pedidos::txtfin_LostFocus() { normalizadata(txtfin); }

// Both dates and the choice of file kinds are checked before the query and the folder, so a
// refusal leaves nothing behind. The end date is tested first, so with two unreadable dates the
// user is sent to txtfin.
void pedidos::CommandXPFree5_Click() {
  const QString titulo = common::shared().titulomsg;
  const std::optional<QDateTime> fim = common::readDayMonthYear(txtfin->text());
  if (!fim) {
    common::exibemensagem(QStringLiteral("Data Invalida...."), 48, titulo);
    txtfin->setFocus();
    return;
  }
  const std::optional<QDateTime> inicio = common::readDayMonthYear(txtin->text());
  if (!inicio) {
    common::exibemensagem(QStringLiteral("Data Invalida...."), 48, titulo);
    txtin->setFocus();
    return;
  }
  EscolhaExportacao escolha;
  escolha.xml = Check2[0]->isChecked();
  escolha.assinado = Check2[1]->isChecked();
  escolha.procnfe = Check2[2]->isChecked();
  if (!escolha.xml && !escolha.assinado && !escolha.procnfe) {
    common::exibemensagem(QStringLiteral("Selecione uma opcao por favor!!"), 48, titulo);
    return;
  }
  const bool servico = Option3[1]->isChecked();
  const QList<NotaExportada> notas =
      notasdoperiodo(common::bnc(), servico, inicio->date(), fim->date(), filtroempresa(common::empresa()));
  // This replaces the path stored when the panel was opened; a service export switches it from the
  // nfe to the nfse folder.
  const QString pasta = preparapasta(servico ? QStringLiteral("nfse") : QStringLiteral("nfe"));
  const EstadoFiscal& ef = estadofiscal();
  const ResultadoExportacao r =
      exportanotas(notas, servico, escolha, servico ? ef.pastanfse : ef.pastanfe, pasta, [](const QString& caminho) {
        // The missing path goes to the clipboard before the message shows, so it can be pasted
        // while the box is open. With several missing files, each path replaces the one before.
        ui::shell().clearClipboard();
        ui::shell().setClipboardText(caminho);
        ui::dialogs().msgBox(QStringLiteral("Arquivo Não Localizado :") + caminho, ui::vbOKOnly, QString());
      });
  // A file found but not copied is told, so the export is never taken for whole.
  if (!r.falhas.isEmpty())
    common::exibemensagem(QStringLiteral("Não foi possível copiar para ") + pasta + QStringLiteral(":") + QChar(13) +
                              r.falhas.join(QChar(13)),
                          48, titulo);
  // Marks the end of the run, not a full copy: it also follows the list of failures, and an empty
  // period.
  common::exibemensagem(QStringLiteral("Pronto!!"), 48, titulo);
}

void pedidos::CommandXPFree8_Click() { ui::shell().openDocument(estadofiscal().pastaexportacao); }

}  // namespace fiscal
