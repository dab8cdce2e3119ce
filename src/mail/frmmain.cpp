#include "mail/frmmain.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTextEdit>

#include "common/folders.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "mail/mail_state.h"
#include "mail/rascunho.h"
#include "platform/ui/form_builder.h"

namespace mail {

FrmMain::FrmMain() : ui::FormBase(QStringLiteral("FrmMain")) {
  ui::FormBuilder b(*this);
  setWindowTitle(QStringLiteral("Enviar Email"));
  resize(640, 480);
  int y = 8;
  const auto row = [&](const QString& caption, const QString& name) {
    auto* l = b.add<QLabel>(name + QStringLiteral("_rotulo"));
    l->setText(caption);
    l->setGeometry(8, y, 70, 22);
    auto* e = b.add<QLineEdit>(name);
    e->setGeometry(80, y, 550, 22);
    y += 28;
    return e;
  };
  txtTo = row(QStringLiteral("Para:"), QStringLiteral("txtTo"));
  txtCC = row(QStringLiteral("CC:"), QStringLiteral("txtCC"));
  txtfrom = row(QStringLiteral("De:"), QStringLiteral("txtfrom"));
  txtsubject = row(QStringLiteral("Assunto:"), QStringLiteral("txtsubject"));
  anexos = b.add<QListWidget>(QStringLiteral("anexos"));
  anexos->setGeometry(80, y, 550, 44);
  y += 50;
  Editor = b.add<QTextEdit>(QStringLiteral("Editor"));
  Editor->setGeometry(8, y, 622, 470 - y);
  List1 = b.add<QListWidget>(QStringLiteral("List1"));
  List1->hide();
}

void FrmMain::Form_Load() {
  estadoemail().emailhtml = true;
  estadoemail().codificacaoemail = 0;
}

void FrmMain::Form_Activate() {
  common::Shared& sh = common::shared();
  // The page handed over (a mail answered or forwarded) into the editor.
  if (!sh.caminhoarquivo.isEmpty() && QFileInfo(sh.caminhoarquivo).isFile() &&
      common::dentrodapasta(sh.caminhoarquivo, core::startup().pastadados)) {
    QFile pagina(sh.caminhoarquivo);
    if (pagina.open(QIODevice::ReadOnly)) Editor->setHtml(QString::fromUtf8(pagina.read(32 * 1024 * 1024)));
  }
}

void FrmMain::recebe(const Rascunho& r) {
  const std::pair<QLineEdit*, const std::optional<QString>*> caixas[] = {
      {txtTo, &r.para}, {txtfrom, &r.de}, {txtsubject, &r.assunto}};
  for (const auto& [caixa, valor] : caixas)
    if (*valor) caixa->setText(**valor);
  if (r.corpo) Editor->setHtml(*r.corpo);
  for (const Anexo& a : r.anexos) {
    if (!QFileInfo(a.arquivo).isFile()) continue;
    const QString ext = QFileInfo(a.nome).suffix().toLower();
    const QStyle::StandardPixmap icon = ext == QLatin1String("pdf") || ext == QLatin1String("doc") || ext == QLatin1String("xls")
                                            ? QStyle::SP_FileIcon
                                            : QStyle::SP_FileLinkIcon;
    auto* item = new QListWidgetItem(style()->standardIcon(icon), a.nome);
    item->setData(Qt::UserRole, a.arquivo);
    anexos->addItem(item);
  }
}

}  // namespace mail
