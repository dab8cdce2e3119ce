// The salesman register's tabs of quotes sent, notes and commissions: each
// tab's list when it is chosen, the lists narrowed to a period, and the
// sent-quote panel with its way into the quote form.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>

#include "common/host_services.h"
#include "common/msgxp.h"
#include "mail/archive_record.h"
#include "mail/email_view.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "sales/vendedor_record.h"
#include "sales/vendedores/vendedores.h"

namespace sales {
namespace {

// A list that cannot be read is told, its number and text; its grid stays as it was.
void lista(const std::function<void()>& corpo) {
  ui::ResumeNext erro;
  if (!erro(corpo)) common::exibemensagem(QStringLiteral("%1 - %2").arg(erro.number()).arg(erro.description()));
}

QDate inicio(const QComboBox* c) { return inicioperiodo(c->currentIndex(), ui::clock().today()); }

}  // namespace

void Vendedores::SSTab1_Click(int) {
  const QString codigo = t[0]->text();
  switch (SSTab1->currentIndex()) {
    case 5:
      lista([&] { listacomissoes(*dat, codigo); });
      break;
    case 1:
      if (codigo.trimmed().isEmpty()) break;
      lista([&] { listaorcamentos(*dat, codigo); });
      break;
    case 3:
      lista([&] { mail::listarecebidos(*dat, codigo, TipoVendedor); });
      emailview->show();
      DBGrid3->show();
      DBGrid2->hide();
      break;
    case 2:
      lista([&] {
        listanotas(*dat, QStringLiteral("NOTAS"), codigo);
        listanotas(*data1, QStringLiteral("NOTAS1"), codigo);
      });
      break;
    default:
      break;
  }
}

void Vendedores::Combo2_Click() {
  lista([&] { listaorcamentos(*dat, t[0]->text(), inicio(Combo2)); });
}

void Vendedores::Combo1_Click() {
  const QDate desde = inicio(Combo1);
  lista([&] {
    listanotas(*dat, QStringLiteral("NOTAS"), t[0]->text(), desde);
    listanotas(*data1, QStringLiteral("NOTAS1"), t[0]->text(), desde);
  });
}

void Vendedores::Combo3_Click() {
  lista([&] { listacomissoes(*dat, t[0]->text(), inicio(Combo3)); });
}

void Vendedores::DbGrid5_DblClick() {
  if (!DbGrid5->moveToCurrentRow()) return;
  const db::RecordSet& rs = dat->recordset();
  if (!rs.isOpen() || rs.eof() || rs.bof()) return;
  vbax->show();
  vbax->raise();
  const PainelOrcamento p = painelorcamento(rs);
  for (int i = 0; i <= 10; ++i)
    if (i != 1) Label6[i]->setText(p.valor[i]);
}

void Vendedores::CommandXPFree5_Click() {
  if (!common::itemprincipalativo(QStringLiteral("orcav"))) return;
  const QString avulsos = QStringLiteral("avulsos");
  if (!ui::forms().has(avulsos)) return;
  ui::FormBase* f = ui::forms().get(avulsos);
  auto* caixa = f ? f->findChild<QLineEdit*>(QStringLiteral("t(0)")) : nullptr;
  if (!caixa) return;
  caixa->setText(Label6[0]->text());
  common::barraprincipal(false);
  ui::forms().show(avulsos);
}

}  // namespace sales
