// The note form's menu commands, its bank slips, the client panel's
// countdown, the transmission pictures and the closing.

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "common/dates.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "finance/slip_page.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/service_list_record.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/cadastro/cadastro.h"
#include "sales/commission_record.h"
#include "security/form_frame.h"

namespace fiscal {
namespace {

// Runs an action whenever the mouse moves over the widget it watches.
class AoMover : public QObject {
 public:
  AoMover(QObject* pai, std::function<void()> acao) : QObject(pai), acao_(std::move(acao)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) acao_();
    return false;
  }

 private:
  std::function<void()> acao_;
};

// The form of another area, when the program has it; otherwise the user is told.
bool disponivel(const char* nome, const char* legenda) {
  return registers::cadastro::disponivel(QString::fromLatin1(nome), QString::fromUtf8(legenda));
}

}  // namespace

void pedidos::aomover(QWidget* w, std::function<void()> acao) {
  w->setMouseTracking(true);
  w->installEventFilter(new AoMover(w, std::move(acao)));
}

void pedidos::novant_Click() {
  iniciarnota(true);
  for (QPushButton* b : {CommandXPFree10, CAncelarnf, CommandXPFree18}) b->setEnabled(true);
  if (!common::readDayMonthYear(t[1]->text())) {
    const QDate hoje = ui::clock().today();
    t[1]->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    estado.dataultimanota = hoje;
  }
  t[0]->setFocus();
}

// The slip form on the range of the note's receivables; the note form closes.
void pedidos::bol_Click() {
  if (!disponivel("contfaixa", "Boletos")) return;
  ui::forms().show(QStringLiteral("contfaixa"));
  if (ui::FormBase* faixa = ui::forms().loaded(QStringLiteral("contfaixa"))) {
    const QString numero = t[11]->text();
    if (auto* inicial = faixa->control<QLineEdit>(QStringLiteral("t(0)"))) inicial->setText(numero + QStringLiteral("/1"));
    if (auto* final = faixa->control<QLineEdit>(QStringLiteral("t(1)"))) final->setText(numero + QStringLiteral("/4"));
  }
  closeForm();
}

void pedidos::criasimt_Click() {
  if (disponivel("Gerador", "Criar Arquivo Sintegra")) ui::forms().show(QStringLiteral("Gerador"), ui::ShowMode::Modal);
}

void pedidos::redf_Click() {
  if (disponivel("arqredf", "Criar arquivo Redf")) ui::forms().show(QStringLiteral("arqredf"), ui::ShowMode::Modal);
}

void pedidos::CommandXPFree9_Click() {
  ui::forms().show(QStringLiteral("itemlista"), ui::ShowMode::Modal);
  carregalistaservicos();
}

void pedidos::carregalistaservicos() {
  Combo1->clear();
  Combo1->addItems(entradasitemlista(common::bnc()));
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

// The note's slips on the online slip service's page, in the browser form.
bool pedidos::registraboletos(const QString& numero) {
  chama(QStringLiteral("registraboletos ") + numero);
  const int tiponota = common::shared().tiponota;
  const TabelaNota tabela = tabeladanota(tiponota);
  QStringList contas;
  for (int parcela = 1; parcela <= 10; ++parcela) contas << sales::codigoconta(numero, parcela, tiponota);
  const std::vector<common::Aviso> avisos =
      finance::registraboletosdanota(numero, {tabela.tabela, tabela.status, contas}, filtroempresa(common::empresa()));
  common::mostraavisos(avisos);
  return avisos.empty();
}

void pedidos::CommandXPFree19_Click() {
  const QString numero = t[11]->text();
  // A page opened after a failed registration would show stale slips.
  if (!registraboletos(numero)) return;
  const QString site = common::instalacao().siteboletopadrao.trimmed();
  if (site.isEmpty()) {
    common::exibemensagem(
        QStringLiteral("O serviço de boletos on-line não está configurado nesta instalação: os boletos não podem ser emitidos."));
    return;
  }
  if (!disponivel("brow", "Imprimir Boletos")) return;
  finance::abrepaginaboletos(finance::enderecoboletos(site, common::empresa().cnpjempresa, numero));
  security::ponteiropadrao();
}

void pedidos::fechavbf() {
  vbf->hide();
  Timer3->stop();
  Slider1->setValue(1);
}

// The client panel stays nine ticks.
void pedidos::Timer3_Timer() {
  Slider1->setValue(Slider1->value() + 1);
  if (Slider1->value() >= 10) {
    vbf->hide();
    Timer3->stop();
  }
}

void pedidos::Timer2_Timer() {
  QLabel* mostra = Image2->isHidden() ? Image2 : Image1;
  QLabel* esconde = mostra == Image1 ? Image2 : Image1;
  mostra->show();
  esconde->hide();
  mostra->repaint();
}

void pedidos::Form_Unload(int&) {
  concluilinha();
  ui::resumeNext([] { common::barraprincipal(true); });
  ui::resumeNext([this] { security::frameUnload(*this); });
}

}  // namespace fiscal
