/*
 * Handles how the topic quote form loads and takes over a code left in the shared
 * codigorelacionado. Form_Activate sorts the code by its length: five characters are looked up as
 * a client in the shared rsclientes, from which CARREGARCLIENTEAVULSO fills the name, and any
 * other non-empty code goes straight into t(0).
 */
#include "sales/avulsos2.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "sales/avulsos.h"
#include "security/form_frame.h"

namespace sales {

avulsos2::avulsos2() : ui::FormBase(QStringLiteral("avulsos2")) {
  setWindowTitle(QStringLiteral("Orçamentos Com Tópicos/Analítico"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Cliente/Orçamento"), b.add(t, 0));
  layout->addRow(QStringLiteral("Nome"), b.add(t, 1));
  t[1]->setReadOnly(true);
  resize(460, 120);
}

void avulsos2::Form_Load() {
  security::frameLoad(*this);
  common::Shared& sh = common::shared();
  if (sh.anoorcamento.isEmpty()) sh.anoorcamento = anocurto(ui::clock().today().year());
}

void avulsos2::Form_Activate() {
  security::frameActivate(*this);
  // A reference, so clear() below empties the shared value itself. Only the second branch does
  // that: a client code stays, and the next activation looks it up again.
  QString& codigo = common::shared().codigorelacionado;
  if (codigo.size() == 5) {
    db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    try {
      // rsclientes is shared and may still be open on another client.
      rsclientes.close();
      rsclientes.open(common::bnc(), QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
                      {codigo});
    } catch (const std::exception&) {
      return;
    }
    // An unknown client leaves both boxes as they were.
    if (rsclientes.count() == 0) return;
    t[0]->setText(codigo);
    CARREGARCLIENTEAVULSO();
  } else if (!codigo.isEmpty()) {
    t[0]->setText(codigo);
    codigo.clear();
  }
}

void avulsos2::CARREGARCLIENTEAVULSO() {
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (!rsclientes.isOpen() || rsclientes.eof()) return;
  t[1]->setText(rsclientes[1].text());
}

void avulsos2::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void avulsos2::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace sales
