#include "registers/cadob.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/twips.h"
#include "registers/list_row_record.h"
#include "registers/remark_record.h"
#include "registers/step_error.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

db::RecordSet& rsgeral() { return db::sharedRecordSet(QStringLiteral("rsgeral")); }

// The text of a box of the note form, whichever kind of box it is.
QString textode(QWidget* caixa) {
  if (auto* e = qobject_cast<QLineEdit*>(caixa)) return e->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(caixa)) return p->toPlainText();
  return {};
}
void escreve(QWidget* caixa, const QString& texto) {
  if (auto* e = qobject_cast<QLineEdit*>(caixa))
    e->setText(texto);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(caixa))
    p->setPlainText(texto);
}

// The rights of the note form that opened the register.
security::Direitos direitosdanota() { return security::direitosDe(QStringLiteral("pedidos")); }

}  // namespace

CADOB::CADOB() : ui::FormBase(QStringLiteral("CADOB")) {
  setWindowTitle(QStringLiteral("Cadastrar Obs"));
  resize(ui::twips(9600), ui::twips(6600));
  ui::FormBuilder b(*this);
  // Placed by position: the opener of the pick moves the grid over the box.
  CADOBS = b.add<QGroupBox>(QStringLiteral("CADOBS"));
  CADOBS->setTitle(QStringLiteral("Obs"));
  CADOBS->setGeometry(ui::twips(120), ui::twips(120), ui::twips(9360), ui::twips(6360));
  t0 = b.add<QPlainTextEdit>(QStringLiteral("t(0)"), CADOBS);
  t0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t0->setTabChangesFocus(true);
  t0->setGeometry(ui::twips(120), ui::twips(240), ui::twips(7800), ui::twips(1800));
  CommandXPFree20 = b.add<QPushButton>(QStringLiteral("CommandXPFree20"), CADOBS);
  CommandXPFree20->setText(QStringLiteral("Ok"));
  CommandXPFree20->setGeometry(ui::twips(8040), ui::twips(240), ui::twips(1200), ui::twips(450));
  Label1 = b.add<QLabel>(QStringLiteral("Label1"), CADOBS);
  Label1->setGeometry(ui::twips(120), ui::twips(2100), ui::twips(9120), ui::twips(300));
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), CADOBS);
  DataGrid1->setGeometry(ui::twips(120), ui::twips(2400), ui::twips(9120), ui::twips(3000));

  b.onClick(CommandXPFree20, &CADOB::CommandXPFree20_Click);
  b.onClick(DataGrid1, &CADOB::DataGrid1_Click);
  b.onGotFocus(t0, [this] {
    QPalette p = t0->palette();
    p.setColor(QPalette::Base, Qt::yellow);
    t0->setPalette(p);
    ui::selectOnFocus(t0);
  });
  b.onLostFocus(t0, [this] { t0->setPalette(QPalette()); });
  b.onKeyPress(t0, [](int& KeyAscii) {
    if (KeyAscii > 0) KeyAscii = QChar(KeyAscii).toUpper().unicode();
  });
}

void CADOB::Form_Load() {
  // Shown modally by the note form: the form in hand is the one to write into.
  ui::FormBase* atual = ui::forms().formatual();
  if (atual && atual->objectName().compare(QLatin1String("pedidos"), Qt::CaseInsensitive) == 0) nota_ = atual;
  common::limpatela(*this);
  lista();
}

void CADOB::lista() {
  try {
    abreobservacoes(rsgeral(), common::bnc1());
  } catch (const std::exception& e) {
    avisaerro(2, e);
  }
  DataGrid1->setDataSource(rsgeral());
}

void CADOB::CommandXPFree20_Click() {
  const common::Shared& s = common::shared();
  const QString texto = t0->toPlainText();
  if (texto.trimmed().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("É necessario Preencher o Primeiro campo no minimo!!"), ui::vbExclamation, s.titulomsg);
    t0->setFocus();
    return;
  }
  if (!direitosdanota().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  try {
    adicionaobservacao(common::bnc1(), texto);  // a first line kept already adds nothing
  } catch (const std::exception& e) {
    avisaerro(3, e);
    return;
  }
  common::limpatela(*this);
  t0->setFocus();
  lista();
}

void CADOB::DataGrid1_Click() {
  const int linha = DataGrid1->row();
  db::RecordSet& rs = rsgeral();
  if (linha < 0 || !rs.isOpen() || linha >= rs.count()) return;
  rs.setBookmark(linha);
  if (!CommandXPFree20->isEnabled()) {
    escolhe();
    return;
  }
  if (!direitosdanota().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não esta Autorizado a Excluir"));
    return;
  }
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir esta observação!!"),
                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) != ui::vbYes)
    return;
  try {
    excluilinhadalista(common::bnc1(), rs,
                       AuditoriaExclusao{security::usuario().usuariologado, QStringLiteral("Excluiu observação de nota Fiscal"),
                                         QStringLiteral("Cadastro de Observações")});
  } catch (const std::exception& e) {
    avisaerro(3, e);
    return;
  }
  lista();
}

void CADOB::escolhe() {
  const LinhasObservacao linhas = linhasobservacao(rsgeral());
  if (ui::FormBase* nota = nota_.data()) {
    // The service description box, when the note shows its frame and the
    // target is not the remarks box.
    const QWidget* frame = nota->control(QStringLiteral("Frame1"));
    const bool descricao = common::shared().opcaoform != QLatin1String("2") && frame && !frame->isHidden();
    QWidget* caixa = nota->control(descricao ? QStringLiteral("t(49)") : QStringLiteral("t(16)"));
    escreve(caixa, poeobservacao(textode(caixa), linhas, !descricao));
  }
  closeForm();
}

}  // namespace registers
