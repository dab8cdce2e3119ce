// The release panel "Entre a Senha!!" (the locked salesman of a stored
// client, a linked document's deletion) and the shortcuts of the labels.
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/file_error.h"
#include "common/msgxp.h"
#include "common/system_settings.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/keys.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"

namespace registers {
namespace {

const QString kAviso = QStringLiteral("Este tipo de Ação Requer senha Verifique com o gerente da empresa.");

}  // namespace

void cadastro::abrepanx(PropositoSenha proposito, const QString& documento) {
  propositopanx_ = proposito;
  nomedocumento_ = proposito == PropositoSenha::Documento ? documento : QString();
  Text4->clear();
  Label10[5]->setText(kAviso);
  panx->raise();
  panx->show();
  Text4->setFocus();
}

void cadastro::l_MouseUp(int Index, Qt::MouseButton Button, int Shift) {
  if (Index != 10 || Button != Qt::RightButton || Shift == 0) return;
  abrepanx(PropositoSenha::Vendedor);
}

void cadastro::CommandXPFree8_Click() {
  const bool confere = security::confereliberacao(Text4->text(), common::configuracoes().senhaliberacao1);
  if (propositopanx_ == PropositoSenha::Vendedor) {
    Text4->clear();
    panx->hide();
    if (confere) {
      c1->setEnabled(true);
      c1->setFocus();
      security::gravaevento(security::usuario().usuariologado, QStringLiteral("Alterou Mediante senha "), windowTitle(),
                            QStringLiteral("True"));
    } else {
      security::gravaevento(security::usuario().usuariologado, QStringLiteral("Tentou alterar Com senha Errada"), windowTitle(),
                            QStringLiteral("False"));
      common::exibemensagem(QStringLiteral("Senha Incorreta Ação Cancelada!!"));
    }
    return;
  }
  // A wrong password leaves the panel open for another try.
  if (!confere) return;
  Text4->clear();
  const QString arquivo = nomedocumento_;
  if (!QFile::exists(arquivo)) {
    panx->hide();
    return;
  }
  // Only the files of the client's own documents folder are deleted.
  if (!dentrodapastacliente(arquivo, t[0]->text())) {
    panx->hide();
    common::exibemensagem(QStringLiteral("O arquivo não está na pasta de documentos deste cliente e não foi excluído."));
    return;
  }
  QFile f(arquivo);
  if (!f.remove()) {
    panx->hide();
    common::exibemensagem(QStringLiteral("Ocorreu o Erro: %1 -%2").arg(int(f.error())).arg(platform::fileErrorText(f)));
    return;
  }
  CommandXPFree2_Click();
  panx->hide();
}

void cadastro::l_Click(int Index) {
  if (Index != 0 || !t[0]->text().isEmpty()) return;
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (!rs.isOpen()) {
    t[0]->setText(QString());
    return;
  }
  if (rs.count() == 0 || rs.eof()) {
    t[0]->setText(QStringLiteral("1"));
    return;
  }
  const qint64 ultimo = qint64(numerodotexto(rs.valueAt(rs.count() - 1, 0).toString()));
  t[0]->setText(QString::number(ultimo + 1));
}

}  // namespace registers
