// The salesman register's linked documents: the list's views and pop-up,
// the documents editor opened on a document of the salesman or on a new
// one, and a document's file deleted behind the release password.
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/file_error.h"
#include "common/folders.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "sales/vendedor_record.h"
#include "sales/vendedores/vendedores.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {
namespace {

const QString kSelecione = QStringLiteral("Selecione Um documento Antes!  CLICANDO SOBRE ELE PRIMEIRO");
const QString kPendente = QStringLiteral("documento");

}  // namespace

void Vendedores::abreeditor(const QString& opcao, int tipo, const QString& nome) {
  // The editor writes with the rights the register loaded.
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  common::Shared& sh = common::shared();
  sh.codigorelacionado = t[0]->text();
  sh.opcaoform = opcao;
  sh.tipodocumento = qint16(tipo);
  if (!nome.isNull()) sh.nomedocumento = nome;
  if (!ui::forms().has(QStringLiteral("editardocs"))) {
    common::exibemensagem(QStringLiteral("Esta tela ainda não está disponível: Vincular Documentos"));
    return;
  }
  ui::forms().show(QStringLiteral("editardocs"));
}

void Vendedores::listdocs_MouseDown(Qt::MouseButton Button) {
  if (Button == Qt::RightButton) ui::dialogs().popupMenu(*modmenu, QCursor::pos());
}

void Vendedores::listdocs_ItemClick() {
  if (QTreeWidgetItem* item = listdocs->currentItem())
    common::shared().itemselecionado = qint16(listdocs->indexOfTopLevelItem(item) + 1);
}

void Vendedores::icgrd_Click() { listdocs->setView(ui::ListView::View::Icon); }
void Vendedores::icpq_Click() { listdocs->setView(ui::ListView::View::SmallIcon); }
void Vendedores::listar_Click() { listdocs->setView(ui::ListView::View::Report); }

void Vendedores::editit_Click() {
  if (!vendedorcarregado()) return;
  const QTreeWidgetItem* item = listdocs->currentItem();
  if (!item) {
    common::exibemensagem(kSelecione);
    return;
  }
  abreeditor(QStringLiteral("3X"), tipodocumentovendedor(item->text(0)), item->text(0));
}

void Vendedores::edithis_Click() {
  if (!vendedorcarregado()) return;
  const int indice = common::shared().itemselecionado;
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole + 2).toInt() != indice) continue;
    if (!(*it)->data(0, Qt::UserRole).toString().contains(QLatin1String("docs"))) break;
    const QString nome = (*it)->text(0);
    abreeditor(QStringLiteral("3X"), tipodocumentovendedor(nome), nome);
    return;
  }
  common::exibemensagem(kSelecione);
}

void Vendedores::nforthis_Click() {
  if (vendedorcarregado()) abreeditor(QStringLiteral("3"), 1);
}

void Vendedores::nexce_Click() {
  if (vendedorcarregado()) abreeditor(QStringLiteral("3"), 2);
}

void Vendedores::excdocs_Click() {
  if (!vendedorcarregado()) return;
  const QTreeWidgetItem* item = listdocs->currentItem();
  if (!item) {
    common::exibemensagem(kSelecione);
    return;
  }
  // The file is named by the salesman's folder, never by the path the row keeps.
  const std::optional<QString> arquivo = documentovendedor(t[0]->text(), item->text(0));
  if (!arquivo) {
    common::exibemensagem(QStringLiteral("O arquivo não está na pasta de documentos deste vendedor e não foi excluído."));
    return;
  }
  Label10[5]->setText(QStringLiteral("Este tipo de Ação Requer senha Verifique com o gerente da empresa."));
  common::Shared& sh = common::shared();
  sh.linha = kPendente;
  sh.nomedocumento = *arquivo;
  documentopendente_ = *arquivo;
  Text4->clear();
  panx->raise();
  panx->show();
  Text4->setFocus();
}

void Vendedores::CommandXPFree8_Click() {
  if (common::shared().linha != kPendente || documentopendente_.isEmpty()) return;
  const bool confere = security::confereliberacao(Text4->text(), common::configuracoes().senhaliberacao1);
  Text4->clear();
  // A wrong password leaves the panel open for another try.
  if (!confere) return;
  const QString arquivo = documentopendente_;
  if (!QFileInfo(arquivo).isFile() || !common::dentrodapasta(arquivo, pastavendedor(t[0]->text()))) {
    panx->hide();
    return;
  }
  QFile f(arquivo);
  if (!f.remove()) {
    panx->hide();
    common::exibemensagem(QStringLiteral("Ocorreu o Erro: %1 -%2").arg(int(f.error())).arg(platform::fileErrorText(f)));
    return;
  }
  documentopendente_.clear();
  CommandXPFree1_Click();
  panx->hide();
}

}  // namespace sales
