// The client register's related documents on the tab "Documentos
// Relacionados": the list's views and pop-up, and the documents editor
// opened on a document of the client or on a new one; a document's file
// deleted behind the release password.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "registers/history_record.h"

namespace registers {
namespace {

// The editor on the client's document of that name, or on a new one of a kind.
void abreeditor(const QString& cliente, const QString& opcao, int tipo, const QString& nome = {}) {
  common::Shared& sh = common::shared();
  sh.codigorelacionado = cliente;
  sh.opcaoform = opcao;
  sh.tipodocumento = qint16(tipo);
  if (!nome.isNull()) sh.nomedocumento = nome;
  if (cadastro::disponivel(QStringLiteral("editardocs"), QStringLiteral("Vincular Documentos")))
    ui::forms().show(QStringLiteral("editardocs"));
}

}  // namespace

void cadastro::icgrd_Click() { listdocs->setView(ui::ListView::View::Icon); }
void cadastro::icpq_Click() { listdocs->setView(ui::ListView::View::SmallIcon); }
void cadastro::listar_Click() { listdocs->setView(ui::ListView::View::Report); }

void cadastro::listdocs_ItemClick() {
  if (QTreeWidgetItem* item = listdocs->currentItem())
    common::shared().itemselecionado = qint16(listdocs->indexOfTopLevelItem(item) + 1);
}

void cadastro::listdocs_MouseDown(Qt::MouseButton Button) {
  if (Button == Qt::RightButton) mostrapopup(confere);
}

void cadastro::listdocs_DblClick() {
  const QTreeWidgetItem* item = listdocs->currentItem();
  if (!item) {
    common::exibemensagem(QStringLiteral("Selecione Um documento Antes!"));
    return;
  }
  abreeditor(t[0]->text(), QStringLiteral("1X"), tipodedocumento(item->text(0)), item->text(0));
}

void cadastro::edithisis_Click() {
  if (!clientecarregado()) return;
  listdocs_DblClick();
}

void cadastro::edithis_Click() {
  if (!clientecarregado()) return;
  const QTreeWidgetItem* no = nodoindice(common::shared().itemselecionado);
  const QString nome = no ? no->text(0) : QString();
  abreeditor(t[0]->text(), QStringLiteral("1X"), tipodedocumento(nome), nome);
}

void cadastro::nforthis_Click() {
  if (clientecarregado()) abreeditor(t[0]->text(), QStringLiteral("1"), 1);
}

void cadastro::ndocex_Click() {
  if (clientecarregado()) abreeditor(t[0]->text(), QStringLiteral("1"), 2);
}

void cadastro::excdocs_Click() {
  const QTreeWidgetItem* item = listdocs->currentItem();
  if (!clientecarregado() || !item) return;
  // The file is named by the client's folder, not by the path the row keeps.
  abrepanx(PropositoSenha::Documento, pastacliente(t[0]->text()) + u'/' + item->text(0));
}

}  // namespace registers
