/*
 * Runs the small fleet registers from a table of differences and a few virtual methods. A member's
 * constructor calls monta to build the controls; loading and saving then read the list through
 * consulta, "Ok" goes through grava, salvou and limpa, and a double click through escolhe and
 * exclui. The rights tested on the way are loaded at each activation.
 */
#include "staff/cadastrofrota.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "staff/form_parts.h"

namespace staff {

// d has been moved from by the time the body runs, so only d_ may be read there. The controls do
// not exist until the member calls monta.
cadastrofrota::cadastrofrota(const QString& nome, Diferencas d) : ui::FormBase(nome), d_(std::move(d)) {
  setWindowTitle(d_.legenda);
  Data1 = new db::DataControl(this);
  Data1->setConnectionKey(common::chave::BNC5);
}

void cadastrofrota::monta(ui::FormBuilder& b) {
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Frame1->setTitle(d_.quadrocadastro);
  campos = new QGridLayout(Frame1);
  for (int i = 0; i < d_.rotulos.size(); ++i) {
    QLineEdit* e = b.add(t, i, Frame1);
    // limites may be shorter than rotulos; the fields past its end keep the default length.
    if (i < d_.limites.size()) e->setMaxLength(d_.limites[i]);
    if (!d_.rotulos[i].isEmpty()) {
      auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(i + 1), Frame1);
      l->setText(d_.rotulos[i]);
      campos->addWidget(l, i, 0);
    }
    campos->addWidget(e, i, 1);
    if (d_.setas) {
      security::frameKeys(b, *this, e);
    } else {
      b.onKeyPress(e, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
      security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
    }
  }
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), Frame1);
  Command1->setText(d_.botaook);
  campos->addWidget(Command1, int(d_.rotulos.size()), 1, Qt::AlignRight);
  b.onClick(Command1, &cadastrofrota::Command1_Click);
  b.onLostFocus(t, [this](int Index) { t_LostFocus(Index); });

  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"));
  Frame2->setTitle(d_.quadrolista);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), Frame2);
  DataGrid1->setDataSource(Data1);
  if (!d_.colunas.isEmpty()) DataGrid1->setColumns(d_.colunas);
  auto* lista = new QVBoxLayout(Frame2);
  lista->addWidget(DataGrid1);
  if (d_.ajuda) {
    lista->addWidget(botaoajuda(b, chelp, 0, Frame2), 0, Qt::AlignRight);
    ligaajuda(b, *this, chelp);
  }
  b.onDblClick(DataGrid1, &cadastrofrota::DataGrid1_DblClick);
}

void cadastrofrota::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  recarrega();
  common::limpatela(*this);
  if (d_.auditoria) audita(*this, QStringLiteral("Acessou "));
}

void cadastrofrota::Form_Activate() {
  common::ajudageral(windowTitle());
  common::barraprincipal(false);
  // direitos() is asked without naming a form, so this form's rights are loaded again whenever it
  // becomes active.
  security::carregapermissoes(objectName());
  if (d_.centra && screen()) {
    const QRect tela = screen()->geometry();
    // On a 1920 by 1080 screen a form of 420 by 440 lands at 750, 320.
    move((tela.width() - width()) / 2, (tela.height() - height()) / 2);
  }
  if (d_.releaoativar) recarrega();
}

void cadastrofrota::Form_QueryUnload(int&, int) {
  if (d_.mostrabarraaofechar) common::barraprincipal(true);
}

void cadastrofrota::Form_Unload(int&) {
  if (d_.auditoria) security::frameUnload(*this);
}

void cadastrofrota::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
}

void cadastrofrota::recarrega() {
  Data1->setRecordSource(consulta());
  Data1->refresh();
}

void cadastrofrota::limpa() {
  common::limpatela(*this);
  t[0]->setFocus();
}

// Only SemDireito leaves the typed text in place. salvou runs before limpa, so a member can still
// read the fields there.
void cadastrofrota::Command1_Click() {
  if (grava() == Gravacao::SemDireito) {
    avisa(QStringLiteral("Você não esta autorizado a salvar!"));
    return;
  }
  salvou();
  limpa();
  recarrega();
}

bool cadastrofrota::escolhe(db::RecordSet& linha) { return !linha[0].text().isEmpty(); }

// escolhe comes before the delete right, so a member that copies the row into the fields does so
// even for users who may not delete.
void cadastrofrota::DataGrid1_DblClick() {
  db::RecordSet* rs = linhaatual(*DataGrid1, *Data1);
  if (!rs || !escolhe(*rs)) return;
  if (!security::direitos().podeexcluir) return;
  // "No" is the default button, so Enter alone does not delete.
  const int botoes = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  if (ui::dialogs().msgBox(d_.pergunta, botoes, common::shared().titulomsg) != ui::vbYes) return;
  exclui(*rs);
  Data1->refresh();
}

}  // namespace staff
