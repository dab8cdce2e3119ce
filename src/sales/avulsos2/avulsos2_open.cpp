// The topic quote form's opening, activation and closing, its lists and
// "Limpar e Iniciar Novo".

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "registers/client_record.h"
#include "sales/avulsos/avulsos.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_state.h"
#include "sales/topic_quote_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

// Each table is read in a resumeNext of its own, so one that fails does not keep the later steps
// from running. preenchelistas comes last and leaves the lists with a known selection.
void avulsos2::Form_Load() {
  common::Shared& sh = common::shared();
  topicoatual = 0;
  sh.ajudaexibida = false;
  ui::forms().noteActivated(*this);
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::mostraajuda(999, windowTitle());
  sh.ajudaexibida = true;
  // A table that cannot be read leaves its control empty and the form usable.
  ui::resumeNext([] {
    db::RecordSet& rstiposervico = db::sharedRecordSet(QStringLiteral("rstiposervico"));
    // The record set is shared and may still be open from an earlier load, so it is closed before
    // it is opened with this query.
    rstiposervico.close();
    rstiposervico.open(common::bnc(), QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id"));
  });
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(), QStringLiteral("false"));
  estado().orcamentofechado = false;
  // An empty year means that none was handed over. Form_Unload empties it, so a form opened again
  // starts with the current year in its short form and situacaoform 0. A year set before loading
  // is kept, and situacaoform with it.
  if (sh.anoorcamento.isEmpty()) {
    estado().situacaoform = 0;
    sh.anoorcamento = anocurto(ui::clock().today().year());
  }
  common::limpatela(*this);
  legendaspaineis();
  t[0]->clear();
  ui::resumeNext([this] {
    dat->setRecordSource(QStringLiteral("SELECT * FROM [EQUIPAMENTOS TEMP]"));
    dat->refresh();
  });
  ui::resumeNext([this] { apontagrades(QString()); });
  // The shared view of the orders out of production without a withdrawal
  // number, kept open.
  ui::resumeNext([] {
    db::RecordSet& rsordem = db::sharedRecordSet(QStringLiteral("rsordem"));
    rsordem.close();
    rsordem.open(common::bnc4(), QStringLiteral("SELECT * FROM ORDEM WHERE [producao p1] = FALSE AND [NUMERO RETIRADA] = ''"));
  });
  preenchelistas();
}

// Clears each list before filling it, so a second run does not double the entries. selecionanumero
// depends on the order of the numbers made here.
void avulsos2::preenchelistas() {
  lis->clear();
  // The numbers run down from 999 at row 0 to 001 at row 998, padded to three digits: 7 becomes
  // "007" at row 992.
  for (int n = 999; n >= 1; --n) lis->addItem(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
  lis->setCurrentRow(998);
  List2->clear();
  for (int y = 1990; y <= 2070; ++y) List2->addItem(anocurto(y));
  // With no year selected, anoselecionado returns an empty string. The year in use is the shared
  // anoorcamento, which codigo() reads.
  List2->setCurrentRow(-1);
  List2->clearSelection();

  // The carriers after one blank entry, those with a code, in their order.
  cb1->clear();
  // Added outside the resumeNext, so the blank entry is there even when the carriers cannot be
  // read.
  cb1->addItem(QStringLiteral(" "));
  ui::resumeNext([this] {
    db::RecordSet& rstransportador = db::sharedRecordSet(QStringLiteral("rstransportador"));
    rstransportador.close();
    rstransportador.open(common::bnc(), QStringLiteral("SELECT * FROM TRANSPORTADOR ORDER BY [CODIGO DO TRANSPORTADOR]"));
    for (rstransportador.moveFirst(); !rstransportador.eof(); rstransportador.moveNext())
      if (!rstransportador[0].text().isEmpty())
        cb1->addItem(rstransportador[0].text() + QLatin1Char('-') + rstransportador[1].text());
  });
}

void avulsos2::Form_Activate() {
  common::barraprincipal(false);
  recolhegrfd();
  security::ponteiropadrao();
  security::carregapermissoes(objectName());
  // A reference, not a copy: clearing codigo below empties the shared field itself, which is why
  // the text goes to t[0] first.
  QString& codigo = common::shared().codigorelacionado;
  if (codigo.size() == 5) {
    db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    // Stays false when the lookup raises an error, so a failed read is treated like an unknown
    // client and t[0] keeps its text.
    bool achou = false;
    ui::resumeNext([&] {
      registers::abrecliente(rsclientes, common::bnc(), codigo);
      achou = rsclientes.count() > 0;
    });
    if (achou) {
      t[0]->setText(codigo);
      CARREGARCLIENTEAVULSO();
      if (t[0]->isEnabled() && isVisible()) t[0]->setFocus();
    }
  } else {
    t[0]->setText(codigo);
    codigo.clear();
  }
  ui::resumeNext([this] {
    data2->refresh();
    data3->refresh();
  });
}

// Hands on the client code while the field still holds it. A text shorter than five characters
// goes out whole.
void avulsos2::Form_QueryUnload(int&, int) {
  common::shared().codigoselecionado = t[0]->text().left(5);
  security::frameQueryUnload();
}

void avulsos2::Form_Unload(int&) { common::shared().anoorcamento.clear(); }

void avulsos2::Sa_Click() { closeForm(); }

void avulsos2::Limpar_Click() {
  common::shared().opcaoform = QStringLiteral("1");
  common::limpatela(*this);
  esquecelinhas();
  if (isVisible()) t1[5]->setFocus();
}

void avulsos2::lis_MouseMove() { common::shared().opcaoform = QStringLiteral("0"); }

void avulsos2::lis_DblClick() {
  if (!t[0]->text().isEmpty()) procli();
}

// The year must be stored before t_LostFocus(0) runs, called here as if the client field had just
// been left. Without a selected row the year in use stays, but the call is still made.
void avulsos2::List2_DblClick() {
  if (List2->currentRow() >= 0) common::shared().anoorcamento = List2->currentItem()->text();
  t_LostFocus(0);
}

// --- The quote in hand ---------------------------------------------------------

QString avulsos2::numeroselecionado() const { return lis->currentRow() >= 0 ? lis->currentItem()->text() : QString(); }

QString avulsos2::anoselecionado() const { return List2->currentRow() >= 0 ? List2->currentItem()->text() : QString(); }

// Mirrors the order made in preenchelistas: number 1 is row 998 and number 999 is row 0. A number
// outside 1..999 leaves nothing selected, and numeroselecionado then returns an empty string.
void avulsos2::selecionanumero(int n) {
  if (n >= 1 && n <= 999) {
    lis->setCurrentRow(999 - n);
  } else {
    lis->setCurrentRow(-1);
    lis->clearSelection();
  }
}

// The year comes from the shared state, not from the selection in List2. The result may be empty,
// so a caller has to test it before use.
std::optional<QString> avulsos2::codigo() const {
  return codigotopico(t[0]->text(), common::shared().anoorcamento, numeroselecionado());
}

}  // namespace sales
