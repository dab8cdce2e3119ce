#include "registers/serv.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/db/money.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "registers/client_items_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace registers {

serv::serv() : ui::FormBase(QStringLiteral("serv")) {
  setWindowTitle(QStringLiteral("Lista de Itens"));
  resize(760, 460);
  dat = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* arq = barra->addMenu(QStringLiteral("&Opções"));
  arq->setObjectName(QStringLiteral("arq"));
  ui::FormBuilder b(*this);
  panelc = arq->addAction(QStringLiteral("Sa&ir"));
  panelc->setObjectName(QStringLiteral("panelc"));
  panelc->setShortcut(QKeySequence(Qt::Key_F12));
  b.onClick(panelc, &serv::panelc_Click);

  gr = b.add<QGroupBox>(QStringLiteral("gr(0)"));
  auto* rotulo = b.add<QLabel>(QStringLiteral("L(2)"), gr);
  rotulo->setText(QStringLiteral("Cliente"));
  t1 = b.add<QLineEdit>(QStringLiteral("t1"), gr);
  t1->setReadOnly(true);
  t1->setMaxLength(5);
  QFont grande = t1->font();
  grande.setPointSize(grande.pointSize() * 2);
  t1->setFont(grande);
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1(1)"), gr);
  GroupXPFree1->setTitle(QStringLiteral("Produtos Vinculados ( para excluir de um DubloClik sobre o item desejado)"));
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), GroupXPFree1);
  DBGrid2->setDataSource(dat);
  // Test year, recharge month and quantity change in place, under the
  // right to save; a quantity must be a number other than 0.
  DBGrid2->setEditable(
      {QStringLiteral("DATA VENCIMENTO"), QStringLiteral("VENCIMENTO RECARGA"), QStringLiteral("QUANTIDADE")},
      [this](const QString& coluna, const QString& texto) -> std::optional<QVariant> {
        if (!direitos_.podegravar) {
          common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
          return std::nullopt;
        }
        if (coluna.compare(QLatin1String("QUANTIDADE"), Qt::CaseInsensitive) != 0) return QVariant(texto.trimmed());
        const std::optional<db::Money> n = db::Money::parseLocal(texto.trimmed());
        if (!n || n->raw() == 0) {
          common::exibemensagem(QStringLiteral("Digite e Quantidade!"));
          return std::nullopt;
        }
        return QVariant(n->toDouble());
      },
      [](const QString& falha) { common::exibemensagem(falha); });
  b.onDblClick(DBGrid2, &serv::DBGrid2_DblClick);

  auto* cabeca = new QHBoxLayout;
  cabeca->addWidget(rotulo);
  cabeca->addWidget(t1);
  cabeca->addStretch();
  (new QVBoxLayout(GroupXPFree1))->addWidget(DBGrid2);
  auto* dentro = new QVBoxLayout(gr);
  dentro->addLayout(cabeca);
  dentro->addWidget(GroupXPFree1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

void serv::Form_Load() {
  // The form loads no rights of its own: it keeps those of its opener.
  const ui::FormBase* chamador = ui::forms().formatual();
  direitos_ = chamador ? security::direitosDe(chamador->objectName()) : security::Direitos{};
  security::frameLoad(*this);
  common::limpatela(*this);
  common::shared().etapa = 1;
  t1->setText(common::shared().codigorelacionado);
  cliente_ = common::shared().opcaoform == QLatin1String("1");
  listaequipamentos(*dat, cliente_, t1->text());
}

void serv::Form_Activate() {
  common::barraprincipal(false);
  security::ponteiropadrao();
  common::ajudageral(windowTitle());
  gr->move(width() / 2 - gr->width() / 2, height() / 2 - gr->height() / 2);
}

void serv::Form_QueryUnload(int&, int) { common::shared().codigoselecionado = t1->text(); }

void serv::panelc_Click() { closeForm(); }

void serv::DBGrid2_DblClick() {
  db::RecordSet& rs = dat->recordset();
  const QModelIndex atual = DBGrid2->currentIndex();
  if (rs.count() == 0 || !atual.isValid()) return;
  if (!direitos_.podeexcluir) return;
  rs.setBookmark(atual.row());
  const QString codigo = rs[QStringLiteral("SERVICO")].text();
  if (!common::confirma(QStringLiteral("Registro Será Excluido"))) return;
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  try {
    rs.remove();
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "),
                          windowTitle(), QStringLiteral("false"));
  } catch (const db::DbError& erro) {
    common::exibemensagem(QStringLiteral("Não foi possível excluir: ") + erro.description());
  }
  dat->refresh();
}

}  // namespace registers
