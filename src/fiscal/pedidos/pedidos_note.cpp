// The note in hand: the note number t(11) reloads a saved note or starts a
// new one, and the quote code offers the note already issued for it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <utility>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_record.h"

namespace fiscal {
namespace {

db::RecordSet& rsnotas() { return db::sharedRecordSet(QStringLiteral("rsnotas")); }
db::RecordSet& rsclientes() { return db::sharedRecordSet(QStringLiteral("rsclientes")); }

}  // namespace

void pedidos::passosnumero(ui::StepRunner& r, int Index, const Fim& encerra) {
  if (Index != 11) return;
  common::Shared& s = common::shared();
  r.step(200, [this, &s] {
    // A number the user typed or left is the note they mean.
    estado.notanova = false;
    estado.gradeligada = false;
    if (s.tiponota == 3) cce->setEnabled(true);
  });
  r.step(201, [this, &s, &r] {
    const bool pornfse = s.tiponota == 4 && Option8[1]->isChecked();
    abrenotapornumero(rsnotas(), common::bnc(), s.tiponota, pornfse ? Text5->text() : texto(11), pornfse);
    if (rsnotas().count() == 0) r.jump(204);
  });
  // A reload that fails is told, and the closing of the found note follows.
  r.step(202, [this] { Remonta(); });
  r.step(203, [this, &s, encerra] {
    if (s.tiponota != 4) {
      s.etapa = 3;
      Timer1_Timer();
    }
    encerra();
  });
  r.step(204, [this] {
    escreve(11, QString());
    Label2->setText(QStringLiteral("Nova Nota"));
    Label2->show();
    estado.notacarregada = false;
    Remonta();
  });
}

bool pedidos::descartaitens(const std::optional<QString>& anterior) {
  const common::Shared& s = common::shared();
  bool lancados = false;
  ui::resumeNext([&] { lancados = !texto(11).isEmpty() && temitens(common::bnc1(), texto(11), s.tiponota); });
  if (!lancados) return true;
  // The lines of a note the authority holds are final as it is: a new note
  // starts beside them, and they are neither asked about nor deleted.
  bool final = false;
  ui::resumeNext([&] { final = notacomautoridade(common::bnc(), s.tiponota, texto(11), common::empresa()); });
  if (final) return true;
  // Leaving the box with the same quote keeps the note as it stands.
  if (anterior && *anterior == texto(0)) return false;
  return ui::dialogs().msgBox(QStringLiteral("Esta Nota já tem itens lançados!\rPara compor a nota pelo pedido eles serão "
                                             "apagados.\rDeseja apagar os itens?"),
                              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg) == ui::vbYes;
}

bool pedidos::notadopedido() {
  common::Shared& s = common::shared();
  const QString anterior = std::exchange(orcamentoanterior_, texto(0));
  if (texto(11).isEmpty()) iniciarnota();
  estado.descontoorcamento = 0;
  // From here on a step that fails is skipped without a word.
  bool achou = false;
  ui::resumeNext([&] {
    abrenotasdopedido(rsnotas(), common::bnc(), s.tiponota, texto(0));
    achou = rsnotas().count() > 0;
  });
  bool itens = false;
  const auto carregaitens = [&] { ui::resumeNext([&] { itens = temitens(common::bnc1(), texto(11), s.tiponota); }); };
  if (!achou) {
    if (!descartaitens(anterior)) return false;
    Label2->setText(QStringLiteral("Nota Aberta"));
    Label2->show();
    iniciarnota();
    carregaitens();
    if (itens) return false;
  } else {
    estado.gradeligada = false;
    s.etapa = 0;
    Timer1->stop();
    s.resposta = 0;
    s.resposta = qint16(ui::dialogs().msgBox(
        QStringLiteral("Já Existe uma Nota Emitida com Este Número de Ordem!\rDeseja Nova Nota?\rSe escolher Sim Criará "
                       "uma nota nova!\rSe escolher Não Consultará a Nota anterior!! \rSe escolher Cancelar A operação de "
                       "consulta irá parar!"),
        ui::vbYesNoCancel, s.titulomsg));
    if (s.resposta == ui::vbCancel) {
      orcamentoparado_ = texto(0);
      return false;
    }
    if (s.resposta == ui::vbNo) {
      const db::Value numero = rsnotas()[QStringLiteral("NUMERO DA NOTA")];
      if (numero.isNull()) {
        escreve(11, QString());
        CM->setFocus();
        return false;
      }
      escreve(11, numero.text());
      estado.notacarregada = true;
      Label2->setText(QStringLiteral("Nota Fechada"));
      Label2->show();
      s.etapa = 0;
      ui::resumeNext([this] { Remonta(); });
      return false;
    }
    if (!descartaitens()) return false;
    Label2->setText(QStringLiteral("Nova Nota"));
    Label2->show();
    estado.notacarregada = false;
    const QString pedido = texto(0), venc6 = texto(75);
    const int ie = Combo12->currentIndex();
    iniciarnota(true);
    escreve(75, venc6);
    Combo12->setCurrentIndex(ie);
    escreve(0, pedido);
    escreve(2, texto(0).left(5));
    ui::resumeNext([&] {
      db::RecordSet& c = rsclientes();
      registers::abrecliente(c, common::bnc(), texto(2));
      if (c.count() > 0) mostrainterestadual(c[QStringLiteral("estado")].variant());
    });
    carregaitens();
    if (itens) return false;
  }
  // The note in hand has no working items: the composition from the quote.
  if (texto(0).isEmpty()) {
    unsetCursor();
    return false;
  }
  zera({24});
  if (texto(0).trimmed().size() > 5 || !estado.orcamentosselecionados.isEmpty()) {
    panvisio->raise();
    panvisio->show();
    if (vbf->isVisible()) posicionacliente();
    if (s.tiponota == 3)
      for (int i : {2, 3, 8}) chnota[i]->setChecked(true);
    if (s.tiponota == 4)
      for (int i : {9, 10, 4, 13}) chnota[i]->setChecked(true);
    CommandXPFree6->setFocus();
  }
  return true;
}

}  // namespace fiscal
