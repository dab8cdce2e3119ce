/*
 * Runs the quick search window: loading fixes the register from the form that was current,
 * activating lists that register whole, and Enter in the text box narrows the list. The code found
 * leaves through the shared codigorapida and codigoselecionado, set by the first row of a search
 * and again by a double click on another row. Form_Load has to come before Form_Activate, because
 * it chooses the register and the connection key the listing uses. The last search is kept as
 * well, so that the close button can pass it to the client register.
 */
#include "shell/rapida.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/twips.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace shell {
namespace {

// The captions of op(0) to op(3) for the register.
const char* const* legendas(Cadastro c) {
  // Both lists follow the order of colunas in the register's description, since the box index
  // selects the caption and the searched column alike. Posts use the client captions because their
  // four columns are the same.
  static const char* const clientes[] = {"&Nome do Cliente", "&Responsável", "&Endereço do Cliente", "&Cidade"};
  static const char* const fornecedores[] = {"&Fornecedor", "&Responsável", "&Endereço Fornecedor", "&Nome Fantasia"};
  return c == Cadastro::Fornecedores ? fornecedores : clientes;
}

QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

rapida::rapida() : ui::FormBase(QStringLiteral("rapida")) {
  setWindowTitle(QStringLiteral("Pesquisa Rápida"));
  setWindowFlags(Qt::Dialog);
  // Back from one of its messages it lists the whole register again.
  setReactivatesAfterModal(true);
  resize(420, 460);
  ui::FormBuilder b(*this);
  menu = new QMenuBar(this);
  QMenu* opcoes = menu->addMenu(QStringLiteral("&Opções"));
  QAction* sai = opcoes->addAction(QStringLiteral("Sa&ir"));
  sai->setObjectName(QStringLiteral("sai"));
  sai->setShortcut(QKeySequence(Qt::Key_F12));
  connect(sai, &QAction::triggered, this, [this] { closeForm(); });
  security::frameHelpMenu(*this, menu);

  auto* rotulo = new QLabel(QStringLiteral("Digite Aqui a Informação a ser Pesquisada"), this);
  t = b.add<QLineEdit>(QStringLiteral("t"));
  for (int i = 0; i < 4; ++i) b.add(op, i);
  op[0]->setChecked(true);
  data1 = new db::DataControl(this);
  data1->setObjectName(QStringLiteral("data1"));
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"));
  table1->verticalHeader()->hide();
  table1->setDataSource(data1);
  cm = b.add<QPushButton>(QStringLiteral("cm"));
  cm->setText(QStringLiteral("Clique Aqui p/ Fechar"));

  b.onKeyPress(t, &rapida::t_KeyPress);
  b.onGotFocus(t, [this] {
    // The move is queued so that it runs after the focus event is finished, which could otherwise
    // place the cursor or select the text afterwards.
    QMetaObject::invokeMethod(
        t, [this] { t->setCursorPosition(0); }, Qt::QueuedConnection);
  });
  b.onKeyPress(op, &rapida::op_KeyPress);
  // Focus returns to the text at each click, so the next Enter searches; Enter pressed on a box
  // itself closes the form.
  b.onClick(op, [this](int) { t->setFocus(); });
  b.onDblClick(table1, &rapida::table1_DblClick);
  b.onClick(cm, &rapida::cm_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(rotulo);
  layout->addWidget(t);
  auto* caixas = new QGridLayout;
  for (int i = 0; i < 4; ++i) caixas->addWidget(op[i], i / 2, i % 2);
  layout->addLayout(caixas);
  layout->addWidget(table1, 1);
  layout->addWidget(cm);
}

void rapida::Form_Load() {
  common::shared().ajudaexibida = false;
  // Starts empty, so closing without a search or a choice leaves no code here; codigoselecionado
  // keeps its earlier value in that case.
  common::shared().codigorapida.clear();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("acessou Pesquisa Rapida, "), windowTitle(),
                        QStringLiteral("false"));
  // The form that opened the search is the current one until this activates.
  if (ui::FormBase* atual = ui::forms().formatual(); atual && atual != this) chamador_ = atual;
  // Without a caller the name is empty, matches none of the special forms and gives the client
  // register.
  cadastro_ = cadastrode(chamador_ ? chamador_->objectName() : QString());
  data1->setConnectionKey(chavedocadastro(cadastro_));
  for (int i = 0; i < 4; ++i) op[i]->setText(u(legendas(cadastro_)[i]));
}

// A failed query throws out of here to the caller, and both callers turn it into a message; the
// widths are then not touched.
void rapida::mostra(const QString& sql, const QVariantList& params) {
  data1->setRecordSource(sql, params);
  data1->refresh();
  table1->setColumnWidth(0, ui::twips(810));
  table1->setColumnWidth(1, ui::twips(4515));
}

void rapida::Form_Activate() {
  common::limpatela(*this);
  try {
    const ConsultaRapida todos = listacadastro(cadastro_);
    mostra(todos.sql, todos.parametros);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível ler o cadastro: %1").arg(platform::errorText(e)));
  }
  for (int i = 0; i < 4; ++i) op[i]->setText(u(legendas(cadastro_)[i]));
}

void rapida::pesquisa() {
  common::Shared& sh = common::shared();
  const std::optional<ConsultaRapida> consulta =
      pesquisacadastro(cadastro_, t->text(), {op[0]->isChecked(), op[1]->isChecked(), op[2]->isChecked(), op[3]->isChecked()});
  if (!consulta) {
    common::exibemensagem(QStringLiteral("Selecione Uma Opção Acima"), 48, sh.titulomsg);
    return;
  }
  // Stored before the statement runs, so cm_Click hands on the latest search even when it found
  // nothing.
  consulta_ = consulta->sql;
  parametros_ = consulta->parametros;
  try {
    mostra(consulta_, parametros_);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível pesquisar: %1").arg(platform::errorText(e)));
    return;
  }
  db::RecordSet& rs = data1->recordset();
  if (rs.count() > 0) {
    rs.moveFirst();
    // The first match counts as chosen at once, so closing by the button right after a search
    // already leaves its code. A null code becomes an empty text.
    sh.codigoselecionado = rs["codigo"].isNull() ? QString() : rs["codigo"].text();
    sh.codigorapida = sh.codigoselecionado;
    table1->selectRow(0);
    return;
  }
  common::exibemensagem(QStringLiteral("Palavra/Frase Não Encontrada!"), 48, sh.titulomsg);
}

void rapida::table1_DblClick() {
  ui::resumeNext([this] {
    const int linha = table1->currentIndex().row();
    db::RecordSet& rs = data1->recordset();
    // A grid without a current row gives -1, which this test turns away. Column 0 is codigo in
    // both the full list and the search.
    if (linha >= 0 && linha < rs.count()) {
      const QVariant codigo = rs.valueAt(linha, 0);
      const QString texto = db::isNull(codigo) ? QString() : db::toText(codigo);
      common::shared().codigorapida = texto;
      common::shared().codigoselecionado = texto;
    }
  });
  closeForm();
}

void rapida::cm_Click() {
  // The client register goes on browsing the clients of the last list.
  if (cadastro_ == Cadastro::Clientes && chamador_ &&
      chamador_->objectName().compare(QLatin1String("cadastro"), Qt::CaseInsensitive) == 0 && !consulta_.isEmpty()) {
    // The caller is held by a QPointer, which turns null if that form is destroyed, so the
    // hand-over is skipped then. The connection key goes across with the statement, so that both
    // name the same catalog.
    if (auto* dados = chamador_->findChild<db::DataControl*>(QStringLiteral("data1"))) {
      ui::resumeNext([&] {
        dados->setConnectionKey(data1->connectionKey());
        dados->setRecordSource(consulta_, parametros_);
        dados->refresh();
      });
    }
  }
  closeForm();
}

void rapida::t_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    pesquisa();
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
  }
}

void rapida::op_KeyPress(int, int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  closeForm();
}

}  // namespace shell
