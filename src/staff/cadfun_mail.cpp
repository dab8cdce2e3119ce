// The employee register's mail tab: the employee's stored mail, each
// message rendered in memory with its header values escaped, no resource
// fetched and no link followed; an attachment opened only as a plain file
// of the mail archive, never run.

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "common/keys.h"
#include "mail/archive_pages.h"
#include "mail/archive_record.h"
#include "mail/email_view.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "staff/cadfun.h"
#include "staff/employee_record.h"
#include "staff/form_parts.h"
#include "staff/stored_mail_view.h"

namespace staff {

void cadfun::montaemails(ui::FormBuilder& b) {
  dt = new db::DataControl(this);
  auto* quadro = b.add<QGroupBox>(QStringLiteral("GroupXPFree9(1)"));
  SSTab1->addTab(quadro, QStringLiteral("Emails"));
  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, quadro,
            {{CommandXPFree3, "CommandXPFree3", "Enviados", &cadfun::CommandXPFree3_Click},
             {CommandXPFree4, "CommandXPFree4", "Recebidos", &cadfun::CommandXPFree4_Click}});
  botoes->addStretch();
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), quadro);
  DBGrid3 = b.add<ui::DataGrid>(QStringLiteral("DBGrid3"), quadro);
  for (ui::DataGrid* g : {DBGrid2, DBGrid3}) {
    g->setDataSource(dt);
    g->setMaximumHeight(140);
  }
  DBGrid2->hide();
  emailview = b.add<mail::VisorEmail>(QStringLiteral("emailview"), quadro);
  RichTextBox2 = b.add<QTextEdit>(QStringLiteral("RichTextBox2"), quadro);
  RichTextBox2->setReadOnly(true);
  RichTextBox2->hide();
  Picture2 = b.add<QPushButton>(QStringLiteral("Picture2"), quadro);
  Picture2->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  Picture2->setToolTip(QStringLiteral("Anexos"));
  Picture2->hide();
  botoes->addWidget(Picture2);
  botoes->addWidget(botaoajuda(b, chelp, 101, quadro));
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), this);
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), vbActiveContainer1);
  ListView1->setColumns({{QStringLiteral("Anexo"), 200}, {QStringLiteral("Arquivo"), 300}});
  ListView1->setView(ui::ListView::View::Report);
  (new QVBoxLayout(vbActiveContainer1))->addWidget(ListView1);
  vbActiveContainer1->resize(520, 180);
  vbActiveContainer1->hide();
  auto* v = new QVBoxLayout(quadro);
  v->addLayout(botoes);
  v->addWidget(DBGrid2);
  v->addWidget(DBGrid3);
  v->addWidget(emailview, 1);
  v->addWidget(RichTextBox2, 1);
  b.onDblClick(DBGrid2, &cadfun::DBGrid2_DblClick);
  b.onDblClick(DBGrid3, &cadfun::DBGrid3_DblClick);
  b.onClick(Picture2, &cadfun::Picture2_Click);
  b.onDblClick(ListView1, &cadfun::ListView1_DblClick);
}

void cadfun::CommandXPFree3_Click() {
  emailview->mostra(QString());
  mail::listaenviados(*dt, QString::number(codigodigitado(t[15]->text())), TipoFuncionario);
  DBGrid3->hide();
  DBGrid2->show();
}

void cadfun::CommandXPFree4_Click() {
  emailview->mostra(QString());
  mail::listarecebidos(*dt, QString::number(codigodigitado(t[15]->text())), TipoFuncionario);
  DBGrid2->hide();
  DBGrid3->show();
}

void cadfun::mostraemail(ui::DataGrid& grade, bool recebido) {
  const QModelIndex atual = grade.currentIndex();
  if (!atual.isValid()) return;
  db::RecordSet& rs = dt->recordset();
  rs.setBookmark(atual.row());
  if (rs.eof()) return;
  const EmailGuardado e = emaildalinha(rs, recebido);
  ListView1->clear();
  db::RecordSet anexos = mail::anexosdoemail(common::bancmail(), e.chave);
  for (anexos.moveFirst(); !anexos.eof(); anexos.moveNext())
    if (!anexos[1].text().isEmpty() && !anexos[QStringLiteral("nome")].text().isEmpty())
      ListView1->addItem(anexos[QStringLiteral("nome")].text(), {anexos[QStringLiteral("anexo")].text()});
  // The picture tells of attachments; a mail without them hides it.
  Picture2->setVisible(anexos.count() > 0);
  Picture2->raise();
  if (e.html) {
    emailview->mostra(QString());  // no page of its own: nothing beside it to load
    emailview->setHtml(paginadoemail(e));
    emailview->show();
    RichTextBox2->hide();
  } else {
    RichTextBox2->setPlainText(textodoemail(e));
    RichTextBox2->show();
    emailview->hide();
  }
}

void cadfun::DBGrid2_DblClick() { mostraemail(*DBGrid2, false); }
void cadfun::DBGrid3_DblClick() { mostraemail(*DBGrid3, true); }

void cadfun::Picture2_Click() {
  vbActiveContainer1->raise();
  vbActiveContainer1->show();
}

void cadfun::ListView1_DblClick() {
  const QTreeWidgetItem* item = ListView1->currentItem();
  if (!item) return;
  const QString caminho = item->text(1);
  if (anexoexecutavel(caminho)) return;
  mail::abreanexo(caminho);
}

}  // namespace staff
