#include "registers/lista.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "registers/client_items_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {

LISTA::LISTA() : ui::FormBase(QStringLiteral("LISTA")) {
  setWindowTitle(QStringLiteral("Lista de Preços de Cliente"));
  resize(760, 460);
  dados2 = new db::DataControl(this);
  dados2->setConnectionKey(common::chave::BNC);

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  ui::FormBuilder b(*this);
  sair = opc->addAction(QStringLiteral("&Sair"));
  sair->setObjectName(QStringLiteral("sair"));
  sair->setShortcut(QKeySequence(Qt::Key_F12));
  b.onClick(sair, &LISTA::sair_Click);

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("Itens"));
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), GroupXPFree1);
  table1->setDataSource(dados2);
  // A double click deletes; only the description changes in place, by
  // typing over it, and it needs the right to alter.
  table1->setEditable(
      {QStringLiteral("DESCRICAO")},
      [](const QString&, const QString& texto) -> std::optional<QVariant> {
        if (!security::direitos().podealterar) {
          common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
          return std::nullopt;
        }
        return QVariant(texto);
      },
      [](const QString& falha) { common::exibemensagem(falha); });
  b.onDblClick(table1, &LISTA::table1_DblClick);

  (new QVBoxLayout(GroupXPFree1))->addWidget(table1);
  (new QVBoxLayout(gr))->addWidget(GroupXPFree1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

void LISTA::Form_Load() {
  security::frameLoad(*this);
  common::limpatela(*this);
  cliente_ = common::shared().codigoselecionado;
  listaprecos(*dados2, cliente_);
}

void LISTA::Form_Activate() { security::frameActivate(*this); }

void LISTA::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void LISTA::Form_Unload(int&) { security::frameUnload(*this, QStringLiteral("Saiu  ")); }

void LISTA::sair_Click() { closeForm(); }

void LISTA::table1_DblClick() {
  if (!security::direitos().podeexcluir) return;
  const QModelIndex atual = table1->currentIndex();
  db::RecordSet& rs = dados2->recordset();
  if (!atual.isValid() || atual.row() >= rs.count()) return;
  rs.setBookmark(atual.row());
  if (!common::confirma(QStringLiteral("Deseja Excluir?"))) {
    dados2->refresh();
    return;
  }
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  const QString acao = QStringLiteral("Excluiu : ") + rs[0].text() + QStringLiteral(", ");
  try {
    rs.remove();
    security::gravaevento(security::usuario().usuariologado, acao, windowTitle(), QStringLiteral("false"));
  } catch (const db::DbError& erro) {
    common::exibemensagem(QStringLiteral("Não foi possível excluir: ") + erro.description());
  }
  dados2->refresh();
}

}  // namespace registers
