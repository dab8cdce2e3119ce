/*
 * Small helpers that the forms call to talk to the user, read and show dates, fetch rights and lay
 * out common controls. The help buttons take two steps: botaoajuda puts each button into the
 * form's array under its index, and ligaajuda connects the array so that this index picks the help
 * shown.
 */
#include "staff/form_parts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/host_services.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_base.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace staff {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

void audita(const ui::FormBase& form, const QString& acao) {
  security::gravaevento(security::usuario().usuariologado, acao, form.windowTitle(), QStringLiteral("false"));
}

// An empty box and an unreadable date both give an invalid QDate; a caller that must warn about
// the second has to look at the text itself.
QDate diadacaixa(const QLineEdit* caixa) {
  if (caixa->text().trimmed().isEmpty()) return {};
  const std::optional<QDateTime> d = common::readDayMonthYear(caixa->text());
  return d ? d->date() : QDate();
}

QString textodata(const QDate& dia) { return dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

Permissao permissao() {
  // The braces fill Permissao by position, gravar then alterar; both are bool, so reordering its
  // fields would swap the rights without a compile error.
  const security::Direitos& d = security::direitos();
  return {d.podegravar, d.podealterar};
}

db::RecordSet* linhaatual(ui::DataGrid& grade, db::DataControl& dados) {
  const QModelIndex atual = grade.currentIndex();
  if (!atual.isValid()) return nullptr;
  db::RecordSet& rs = dados.recordset();
  // The grid's row number serves as the record set's position, so the two must hold their rows in
  // the same order. The pointer returned belongs to dados and follows its later moves.
  rs.setBookmark(atual.row());
  return rs.eof() ? nullptr : &rs;
}

QPushButton* botaoajuda(ui::FormBuilder& b, ui::ControlArray<QPushButton>& chelp, int indice, QWidget* pai) {
  QPushButton* ajuda = b.add(chelp, indice, pai);
  ajuda->setText(QStringLiteral("?"));
  ajuda->setFixedWidth(24);
  return ajuda;
}

void ligaajuda(ui::FormBuilder& b, ui::FormBase& form, ui::ControlArray<QPushButton>& chelp) {
  ui::FormBase* f = &form;
  // The caption is read at each click, so help follows a title changed later; the form must
  // outlive the connection.
  b.onClick(chelp, [f](int Index) { common::mostraajuda(Index, f->windowTitle()); });
}

QGroupBox* quadrocomgrade(ui::FormBuilder& b, QWidget* pai, const char* nome, const char* titulo, ui::DataGrid*& grade,
                          const char* nomegrade, db::DataControl* dados) {
  auto* f = b.add<QGroupBox>(QString::fromLatin1(nome), pai);
  f->setTitle(QString::fromUtf8(titulo));
  grade = b.add<ui::DataGrid>(QString::fromLatin1(nomegrade), f);
  grade->setDataSource(dados);
  (new QVBoxLayout(f))->addWidget(grade);
  return f;
}

}  // namespace staff
