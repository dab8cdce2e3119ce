/*
 * Maintains the delivery routes and their links to regions through three lists on one connection:
 * Data1 holds the routes, Data2 the regions and Data3 the links of one route. The current row of
 * the routes list decides which route a region is linked to, while Data3 keeps the route it was
 * last pointed at until a double click on a route or a region points it elsewhere. Rights are
 * loaded when the form is activated and consulted at each save, link and deletion. Rows are read
 * by position, so the column order of the tables binds.
 */
#include "staff/rotas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "staff/fleet_record.h"
#include "staff/form_parts.h"

namespace staff {
namespace {

void abre(const char* nome) { ui::forms().show(QString::fromLatin1(nome), ui::ShowMode::Modal); }

void semdireito() { avisa(QStringLiteral("Você não esta autorizado a salvar!")); }

}  // namespace

Rotas::Rotas() : ui::FormBase(QStringLiteral("Rotas")) {
  setWindowTitle(QStringLiteral("Rotas"));
  Data1 = new db::DataControl(this);
  Data2 = new db::DataControl(this);
  Data3 = new db::DataControl(this);
  for (db::DataControl* d : {Data1, Data2, Data3}) d->setConnectionKey(common::chave::BNC5);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  b.action(opcoes, QStringLiteral("cadmot"), QStringLiteral("Cadastrar Motoristas"), QKeySequence(Qt::Key_F3),
           [] { abre("motoristas"); });
  opcoes->addSeparator();
  b.action(opcoes, QStringLiteral("sair"), QStringLiteral("Sair"), QKeySequence(Qt::Key_F12));

  auto* Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Frame1->setTitle(QStringLiteral("Cadastro de Rotas"));
  auto* campos = new QGridLayout(Frame1);
  auto* l1 = b.add<QLabel>(QStringLiteral("Label1"), Frame1);
  l1->setText(QStringLiteral("Rota"));
  QLineEdit* rota = b.add(t, 0, Frame1);
  rota->setMaxLength(35);
  auto* l2 = b.add<QLabel>(QStringLiteral("Label2"), Frame1);
  l2->setText(QStringLiteral("Descrição"));
  Text1 = b.add<QPlainTextEdit>(QStringLiteral("Text1"), Frame1);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 4 + 12);
  // QPlainTextEdit has no length limit of its own, so the text is cut here to 200 characters, the
  // width of the descricao column. Setting the text fires textChanged again, but the second pass
  // finds exactly 200 and stops: 230 characters typed or pasted become 200 in one extra round.
  connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
    const QString texto = Text1->toPlainText();
    if (texto.size() > 200) Text1->setPlainText(texto.left(200));
  });
  campos->addWidget(l1, 0, 0);
  campos->addWidget(rota, 0, 1);
  campos->addWidget(l2, 1, 0);
  campos->addWidget(Text1, 1, 1);
  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, Frame1,
            {{Command1, "Command1", "OK", &Rotas::Command1_Click},
             {Command2, "Command2", "Cad Veiculos", [] { abre("veiculos"); }},
             {Command3, "Command3", "Cad Motorista", [] { abre("motoristas"); }},
             {Command4, "Command4", "Cad Ajudantes", [] { abre("cadajud"); }}});
  campos->addLayout(botoes, 2, 0, 1, 2);

  QGroupBox* Frame2 = quadrocomgrade(b, nullptr, "Frame2", "Rotas Já Cadastradas", DataGrid1, "DataGrid1", Data1);
  QGroupBox* Frame3 = quadrocomgrade(b, nullptr, "Frame3", "Selecione Regiões para esta Rota", DataGrid2, "DataGrid2", Data2);
  QGroupBox* Frame4 = quadrocomgrade(b, nullptr, "Frame4", "Regiões Selecionadas", DataGrid3, "DataGrid3", Data3);

  security::frameKeys(b, *this, rota);
  // frameKeys is given only the route field, so the description gets its own Escape to close the
  // form.
  b.onKeyPress(Text1, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyEscape) closeForm();
  });
  b.onLostFocus(t, &Rotas::t_LostFocus);
  b.onLostFocus(Text1, &Rotas::Text1_LostFocus);
  b.onDblClick(DataGrid1, &Rotas::DataGrid1_DblClick);
  b.onDblClick(DataGrid2, &Rotas::DataGrid2_DblClick);
  b.onClick(DataGrid3, &Rotas::DataGrid3_Click);

  auto* tudo = new QGridLayout(this);
  tudo->setMenuBar(barra);
  tudo->addWidget(Frame1, 0, 0);
  tudo->addWidget(Frame2, 1, 0);
  tudo->addWidget(Frame3, 0, 1);
  tudo->addWidget(Frame4, 1, 1);
  resize(900, 560);
}

void Rotas::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  recarregarotas();
  Data2->setRecordSource(QStringLiteral("SELECT * FROM regioes ORDER BY ID"));
  Data2->refresh();
  // Route 0 stands for no route, as in rotaatual, so the links list is set up before a route is
  // chosen.
  listaligacoes(*Data3, 0);
  common::limpatela(*this);
}

void Rotas::Form_Activate() {
  common::ajudageral(windowTitle());
  common::barraprincipal(false);
  // Loaded under this form's object name at every activation, because the double clicks and the
  // link click read the rights from security::direitos().
  security::carregapermissoes(objectName());
  if (screen()) {
    const QRect tela = screen()->geometry();
    // Centres the form: 900 by 560 on a screen of 1920 by 1080 goes to 510, 260.
    move((tela.width() - width()) / 2, (tela.height() - height()) / 2);
  }
}

// Gives back the main bar that Form_Activate took away.
void Rotas::Form_QueryUnload(int&, int) { common::barraprincipal(true); }

void Rotas::recarregarotas() {
  Data1->setRecordSource(QStringLiteral("SELECT * FROM rotas ORDER BY nrota"));
  Data1->refresh();
}

void Rotas::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
}

void Rotas::Text1_LostFocus() {
  QString texto = Text1->toPlainText();
  const QString normal = common::padronizatexto(texto);
  // Written back only when it differs, since setPlainText drops the cursor position and the undo
  // history even for equal text.
  if (normal != Text1->toPlainText()) Text1->setPlainText(normal);
}

void Rotas::Command1_Click() {
  // A refused save returns with both fields as typed; every other result clears them for the next
  // route and reloads the list.
  if (gravarota(common::bnc5(), t[0]->text(), Text1->toPlainText(), permissao()) == Gravacao::SemDireito) {
    semdireito();
    return;
  }
  common::limpatela(*this);
  Text1->clear();
  t[0]->setFocus();
  recarregarotas();
}

qint64 Rotas::rotaatual() {
  db::RecordSet* rs = linhaatual(*DataGrid1, *Data1);
  // The first column of rotas is nrota, the key the links hold.
  return rs ? (*rs)[0].toInt() : 0;
}

void Rotas::DataGrid1_DblClick() {
  const qint64 nrota = rotaatual();
  if (nrota == 0) return;
  // The links are shown before the right to delete is checked, so a user without that right can
  // still look at a route's regions.
  listaligacoes(*Data3, nrota);
  if (!security::direitos().podeexcluir) return;
  // The second button, No, is the default, so a stray Enter deletes nothing.
  const int botoes = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir esta Rota?"), botoes, common::shared().titulomsg) != ui::vbYes)
    return;
  excluirota(common::bnc5(), nrota);
  // Data3 still points at the route just deleted, so its list is read again along with the routes.
  Data3->refresh();
  recarregarotas();
}

void Rotas::DataGrid2_DblClick() {
  const qint64 nrota = rotaatual();
  if (nrota == 0) {
    common::exibemensagem(QStringLiteral("Selecione uma Rota na grade acima!"), 48, common::shared().titulomsg);
    return;
  }
  db::RecordSet* regiao = linhaatual(*DataGrid2, *Data2);
  if (!regiao) return;
  // The third column of regioes is the ID, by which the link names its region; the first is the
  // text code.
  const qint64 id = (*regiao)[2].toInt();
  if (ligaregiao(common::bnc5(), nrota, id, permissao()) == Gravacao::SemDireito) semdireito();
  // Runs after a refusal too: the list may still show another route's links, and this brings it to
  // the current one.
  listaligacoes(*Data3, nrota, id);
}

void Rotas::DataGrid3_Click() {
  db::RecordSet* ligacao = linhaatual(*DataGrid3, *Data3);
  // Checked before the rights, so a click with no current link gives no message.
  if (!ligacao) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Sem permissão para Excluir!"), 48, common::shared().titulomsg);
    return;
  }
  // The link goes by its own key, whichever route is current in the routes list.
  desligaregiao(common::bnc5(), (*ligacao)[0].toInt());
  Data3->refresh();
}

}  // namespace staff
