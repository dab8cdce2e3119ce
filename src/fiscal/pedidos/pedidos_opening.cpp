// The note form's opening, its activation, a new note and its closing:
// the look of each document type, the fiscal folders and setting files,
// the lists, the authoriser, the next number and the working items.

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <functional>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/company_record.h"
#include "core/startup_state.h"
#include "finance/cash_registers_record.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/instalments_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"

#include <QHBoxLayout>
#include "fiscal/service_list_record.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace fiscal {
namespace {

// These numbers are what common::shared().tiponota holds. Some places below compare with the bare
// number (Frame_recebido with 5, mostramunicipio with 4), so a value changed here has to change
// there too.
enum Tipo { SerieU = 1, SerieA = 2, Nfe = 3, Nfse = 4, Nfce = 5 };

// The two paper series fall outside. Form_Load then sets their environment to 1, and Form_Activate
// leaves the buttons of electronic notes hidden.
bool eletronica(int tipo) { return tipo == Nfe || tipo == Nfse || tipo == Nfce; }

// The configured digit count of the note number of the type in hand.
int digitos(const EstadoNota& estado) { return int(common::configuracoes().valor(estado.indicedigitos)); }

QString hoje() { return ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")); }

// One entry, selected, in a list that shows a value.
void mostra(QComboBox* lista, const QString& valor) {
  // Emptying first makes the value the sole entry, so index 0 is sure to be it. Later steps that
  // select index 0 of Combo5 rely on this to get the series put here.
  lista->clear();
  lista->addItem(valor);
  lista->setCurrentIndex(0);
}

// The state shown, locked, in the state list.
void mostraestado(QComboBox* cbUF) {
  // The upper case matters: in a list that is not editable, setCurrentText selects only an entry
  // equal to the text, case included, and leaves the current one when none matches.
  cbUF->setEnabled(true);
  cbUF->setCurrentText(common::empresa().estadoempresa.toUpper());
  cbUF->setEnabled(false);
}

// Puts the items in the list, keeping the entry chosen when it is among
// them: the activation after a message box leaves the user's choice.
void preenchemantendo(QComboBox* lista, const QStringList& itens) {
  // Read before clear(), which would lose it. An entry that is no longer offered is not found
  // below, and the list keeps the selection that filling it gave.
  const QString escolhida = lista->currentText();
  lista->clear();
  lista->addItems(itens);
  const int i = lista->findText(escolhida, Qt::MatchExactly);
  if (i >= 0) lista->setCurrentIndex(i);
}

// The environment list: production locked, else homologation.
void mostraambiente(QComboBox* Combo2) {
  // Any value but 1 counts as homologation. The index and the environment number differ:
  // environment 1 is entry 1, environment 2 is entry 0.
  const bool producao = estadofiscal().ambiente == 1;
  Combo2->setCurrentIndex(producao ? 1 : 0);
  Combo2->setEnabled(!producao);
}

// Runs its action as a list is about to open: a click on it, F4 or
// Alt with an arrow key, before the list takes the event.
class AoAbrirLista : public QObject {
 public:
  // The owner is also the QObject parent and deletes the filter along with itself, so an action
  // that captures the owner does not outlive it.
  AoAbrirLista(QObject* dono, std::function<void()> acao) : QObject(dono), acao_(std::move(acao)) {}
  // It returns false whatever happens, so the list still gets the click or key and opens with the
  // entries the action has just put in it.
  bool eventFilter(QObject* alvo, QEvent* e) override {
    bool abre = false;
    if (e->type() == QEvent::MouseButtonPress) {
      // The other mouse buttons do not open a list.
      abre = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    } else if (e->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(e);
      abre = k->key() == Qt::Key_F4 ||
             ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && k->modifiers().testFlag(Qt::AltModifier));
    }
    const auto* lista = qobject_cast<QComboBox*>(alvo);
    // With the entries already in sight the click or key is not an opening, and refilling would
    // change the list under the user's hand.
    if (abre && lista && !lista->view()->isVisible()) acao_();
    return false;
  }

 private:
  std::function<void()> acao_;
};

// The opening's failures: "Erro: N - text - linha : step", and on.
ui::StepRunner::Decision informaabertura(int passo, const platform::NumberedError& e) {
  // The step number is part of what the user reads: an error 13 in step 220 shows as "Erro: 13 -
  // Tipos incompatíveis - linha : 220". Renumbering the steps changes these messages. The steps
  // after the failing one still run, so none may count on an earlier one having succeeded.
  ui::dialogs().exibemensagem(
      QStringLiteral("Erro: %1 - %2 - linha : %3").arg(e.number()).arg(e.description()).arg(passo), ui::vbExclamation,
      QStringLiteral("Peidos.form_load"));
  return ui::StepRunner::next();
}

}  // namespace

// "Não" of the frame "Cancelada": the note is not cancelled.
void pedidos::naocancelada() {
  // Nothing happens when the form has no such control.
  if (auto* nao = control<QRadioButton>(QStringLiteral("op(5)"))) nao->setChecked(true);
}

// Brings the ten cash register lists up to date with the registers on record, keeping each choice
// that still exists, and fills the carteiras list beside each chosen one. It runs at the opening,
// on every activation and just before one of the lists opens, so it touches only what has changed.
void pedidos::recarregacaixas() {
  const QStringList caixas = finance::listacaixas(common::bnc());
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  for (int i = 2; i <= 11; ++i) {
    QComboBox* lista = c[i];
    // The two arrays are offset by two: c[2] goes with List1[0] and c[11] with List1[9].
    QListWidget* carteiras = List1[i - 2];
    QStringList oferecidas;
    // Entry 0 is the blank one put in below, so the registers start at 1.
    for (int k = 1; k < lista->count(); ++k) oferecidas << lista->itemText(k);
    // The test for an empty list is needed when there are no registers at all: both sides are then
    // empty and equal, yet the blank entry is still to be added.
    if (lista->count() == 0 || oferecidas != caixas) {
      // The blank entry (0) and no selection (-1) both count as nothing chosen.
      const QString escolhida = lista->currentIndex() > 0 ? lista->currentText() : QString();
      // Emptying and refilling move the current index several times. The blocker, which lasts to
      // the end of this block, keeps the list's handlers from taking those moves for choices of
      // the user.
      const QSignalBlocker quieta(lista);
      lista->clear();
      lista->addItem(QString());
      lista->addItems(caixas);
      // The opened list is made as wide as its longest entry plus the frame on both sides, so that
      // names wider than the box can be read.
      lista->view()->setMinimumWidth(lista->view()->sizeHintForColumn(0) + 2 * lista->view()->frameWidth());
      // For example, with "B" chosen and the registers now "A" and "C", the search gives -1: the
      // list is left without a choice, and the carteiras of "B" are cleared below since they
      // belong to no register in sight. Were "B" still there, its index would be set again and its
      // carteiras kept.
      const int k = escolhida.isEmpty() ? -1 : lista->findText(escolhida, Qt::MatchExactly);
      lista->setCurrentIndex(k);
      if (k < 0) carteiras->clear();
    }
    // A carteiras list already filled is left alone, which keeps the row the user chose in it and
    // spares a query on each activation.
    if (lista->currentIndex() <= 0 || carteiras->count() > 0) continue;
    // When no answer comes the list stays empty, and the next call asks again.
    if (const std::optional<QStringList> lidas = carteirasdocaixa(common::bnc(), common::bnc1(), lista->currentText(), filtro)) {
      carteiras->addItems(*lidas);
      if (carteiras->count() > 0) carteiras->setCurrentRow(0);
    }
  }
}

// Reaches controls by their name on the form, index included, as in "Option3(0)". A name without a
// control is passed over, so a misspelt one has no effect and gives no error.
void pedidos::visiveis(std::initializer_list<const char*> nomes, bool visivel) {
  for (const char* nome : nomes)
    if (QWidget* w = control(QString::fromLatin1(nome))) w->setVisible(visivel);
}

// Returns false when the company's row is not found, and then leaves cbws untouched. The callers
// decide what follows: Form_Load shows "SVRS", iniciarnota jumps ahead.
bool pedidos::mostraautorizador() {
  db::RecordSet rs;
  company::abreempresa(rs, common::bnc(), common::empresa().cnpjempresa);
  if (rs.count() == 0) {
    cbUF->setCurrentIndex(0);
    return false;
  }
  mostraestado(cbUF);
  mostra(cbws, autorizador(common::empresa().estadoempresa));
  return true;
}

// semcidade is the text shown when no municipality is found for the company's city; each caller
// passes its own. The national issuer is tested first, so the city is not looked up when the
// company does not use the city hall's service.
void pedidos::mostramunicipio(const QString& semcidade) {
  const common::IssuingCompany& e = common::empresa();
  mostraestado(cbUF);
  // The national issuer needs no city's web service: the box names it.
  const QString nacional = QStringLiteral("Emissor nacional de NFS-e");
  mostra(cbws, e.destinonfse != common::NfseDestino::Prefeitura && common::shared().tiponota == 4
                   ? nacional
                   : municipionfse(common::bnc(), e.estadoempresa, e.cidadeempresa).value_or(semcidade));
  cbws->setEnabled(false);
}

// The steps are only put in order here; they run in r.run at the end, while the locals they
// capture by reference still exist. The order carries data: step 20 picks the setting that step
// 230 reads through digitos, step 40 hands fiscal to criapastasfiscais before step 80 reads its
// certificate folder, and step 80 sets the environment that step 100 shows.
void pedidos::Form_Load() {
  // Message boxes and modal forms closing give the activation back to the form.
  setReactivatesAfterModal(true);
  setReactivatesAfterMessageBox(true);
  orcamentoanterior_.clear();
  orcamentoparado_.clear();
  common::Shared& s = common::shared();
  const int tipo = s.tiponota;
  const common::IssuingCompany& e = common::empresa();
  EstadoFiscal& fiscal = estadofiscal();
  const QString dados = core::startup().pastadados;
  ui::StepRunner r;

  // The document type and the fiscal settings.
  r.step(10, [&] {
    // The cash handed over is an NFC-e's, at the counter.
    Frame_recebido->setVisible(tipo == 5);
    s.ajudaexibida = false;
    // While this is false, Form_Activate does its full set-up instead of jumping to its last step.
    estado.verificaratraso = false;
    estado.numerodigitado = false;
    if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  });
  r.step(20, [&] {
    // Homologation until step 80 knows better. If reading the environment fails there, this value
    // stands, and step 100 shows homologation with the list open to change.
    fiscal.ambiente = 2;
    Command11->hide();
    // The index of the setting with the digit count of the note number: 58 for the NF-e, 54 for
    // every other type. All calls of digitos depend on it, those of Form_Activate and iniciarnota
    // included.
    estado.indicedigitos = tipo == Nfe ? 58 : 54;
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Frame2)}) w->hide();
  });
  r.step(30, [&] {
    if (tipo != Nfe && tipo != Nfce) return;
    const bool verao = lehorarioverao(dados);
    Option4->setChecked(verao);
    Option5->setChecked(!verao);
    mostra(Combo5, QStringLiteral("001"));
  });
  r.step(40, [&] { criapastasfiscais(fiscal, dados, e.cnpjempresa, tipo); });
  r.step(50, [&] {
    if (tipo != Nfse) return;
    mostra(Combo5, QStringLiteral("1"));
    Combo1->show();
    switch (e.provedornfse) {
      case 0:
        Frame1->show();
        Gr8->hide();
        break;
      case 1:
        Gr8->show();
        break;
      case 2:
        Gr8->show();
        Label23->show();
        Combo8->show();
        Label24->hide();
        Combo9->hide();
        break;
      default:
        break;
    }
    Label19[0]->show();
    Combo5->show();
  });
  r.step(60, [&] {
    // Without a stored series the NF-e and the NFS-e fall back to the first entry of Combo5, or to
    // none if it is empty. serieinutilizacao also receives the previous value, so the result can
    // depend on it.
    const std::optional<int> serie = leserie(dados, tipo);
    if (!serie && (tipo == Nfe || tipo == Nfse)) Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1);
    fiscal.serienfse = serieinutilizacao(serie, fiscal.serienfse);
  });
  r.step(70, [&] {
    Label14[35]->clear();
    Label14[37]->clear();
  });
  r.step(80, [&] {
    if (!eletronica(tipo)) {
      // Paper notes have no certificate folder to read from. Being in environment 1, they get the
      // environment list locked in step 100.
      fiscal.ambiente = 1;
      return;
    }
    Frame2->show();
    CommandXPFree3->show();
    Label8->show();
    fiscal.ambiente = leambiente(fiscal.pastacertificado);
  });
  r.step(90, [&] {
    // The tax situations of the company's regime.
    Combo4->clear();
    // crtempresa is compared as text: "1" gets the three-digit codes, anything else, an empty text
    // included, gets the two-digit ones and those with a letter.
    if (e.crtempresa != QLatin1String("1"))
      Combo4->addItems({QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                        QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50"), QStringLiteral("51"),
                        QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("90"), QStringLiteral("P10"),
                        QStringLiteral("P90"), QStringLiteral("S41")});
    else
      Combo4->addItems({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("201"),
                        QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("300"), QStringLiteral("400"),
                        QStringLiteral("500"), QStringLiteral("900")});
  });
  r.step(100, [&] { mostraambiente(Combo2); });

  // The audit row, the cleared form, the company and its authoriser.
  r.step(110, [&] {
    estado.usarorcamento = false;
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Acessou ") + ui::clock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                          QStringLiteral("Emitir Nota"), QStringLiteral("false"));
  });
  r.step(120, [&] { estado.naturezaentrada = false; });
  // Has to stay ahead of the steps that write the date, the number and the rates, or it would run
  // over what they wrote.
  r.step(130, [&] { common::limpacontroles(*this); });
  r.step(140, [&] { l[4]->clear(); });
  r.step(150, [&] {
    // Only these two types call mostraautorizador; the NFS-e gets its web service from
    // mostramunicipio in step 170.
    if ((tipo == Nfe || tipo == Nfce) && !mostraautorizador()) mostra(cbws, QStringLiteral("SVRS"));
  });
  r.step(160, [&] {
    if (tipo != Nfse) return;
    carregalistaservicos();
  });
  r.step(170, [&] {
    if (tipo != Nfse) return;
    Frame1->move(ui::twips(1320), ui::twips(120));
    Frame1->show();
    mostramunicipio(CidadeSemNfse);
  });
  r.step(180, [&] {
    estado.descontoorcamento = 0;
    naocancelada();
    estado.flagsnatureza = {true, true};
    estado.naturezaentrada = false;
    if (estado.aliquotas.aliquotaicms == 0) zera({7});
  });
  r.step(190, [&] { m[8]->setText(QString::number(aliquotaissdanota(e, common::configuracoes()))); });

  // The month, the cash registers, the next number and the working items.
  r.step(200, [&] { limitesdomes(fiscal, ui::clock().today()); });
  r.step(210, [&] {
    for (int i = 2; i <= 11; ++i) c[i]->setCurrentIndex(-1);
    recarregacaixas();
    // The filter is made and installed once for the form. A second opening would otherwise add
    // another one, and each click would then reload the registers once per filter.
    if (aoabrircaixas_) return;
    // The action runs when a list is used, long after r.run has ended, so the runner's error
    // handling does not cover it and it goes through resumeNext instead.
    aoabrircaixas_ = new AoAbrirLista(this, [this] { ui::resumeNext([this] { recarregacaixas(); }); });
    for (int i = 2; i <= 11; ++i) c[i]->installEventFilter(aoabrircaixas_);
  });
  r.step(220, [&] {
    escreve(1, hoje());
    // A first value, replaced in step 230 by the date that comes with the next number. It stands
    // if looking up that number fails.
    estado.dataultimanota = ui::clock().today();
  });
  r.step(230, [&] {
    const ProximaNota p = proximanota(common::bnc(), tipo, filtroempresa(e), digitos(estado), ui::clock().today());
    escreve(11, p.numero);
    estado.notanova = true;
    estado.dataultimanota = p.dataultimanota;
  });
  r.step(240, [&] {
    if (const std::optional<QStringList> legendas = legendastiposervico(common::bnc())) {
      QCheckBox* const caixas[] = {ch0, CH1, CH2, CH3, CH4, CH5, CH6};
      // value(n) gives an empty text past the end, so fewer than seven captions leave the
      // remaining boxes blank rather than reading out of range. With no captions at all the boxes
      // stay as they are, and Form_Activate tells the user.
      for (int n = 0; n < 7; ++n) caixas[n]->setText(legendas->value(n));
    }
  });
  r.step(250, [&] { apagaitenssemnumero(common::bnc1()); });
  // Follows the deletion in step 250, so that the lines just removed do not stay in sight.
  r.step(260, [&] { Movimentos->refresh(); });
  r.step(270, [&] {
    if (tipo == Nfe || tipo == Nfse) Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1);
  });
  r.step(275, [&] { CommandXPFree28_Click(); });
  r.step(280, [&] { SSTab1->setCurrentIndex(0); });

  // The consumer of an NFC-e, with its indicators preset.
  r.step(290, [&] {
    if (tipo != Nfce) return;
    Command11->show();
    CommandXPFree33->show();
    // Form_Load has run limpacontroles by now, so the presets of this step are not lost to it.
    Combo11->setCurrentIndex(2);  // "1 - Presencial;": a sale at the counter needs no carrier
    vbActiveContainer6->move(ui::twips(120), ui::twips(120));
    vbActiveContainer6->show();
    vbActiveContainer6->raise();
    Combo12->setCurrentIndex(2);
    Combo10->setCurrentIndex(1);
    Combo12->setEnabled(false);
    Text13[11]->setText(QStringLiteral("1058"));
  });
  r.run(informaabertura);
}

// Runs each time the form becomes active, also after a message box or a modal form has closed. The
// steps must therefore bear repeating: they set a fixed state instead of toggling one, and
// refilled lists keep the user's choice. Step 60 lays down the common look, and the steps for each
// document type then change it, so they have to come after it.
void pedidos::Form_Activate() {
  common::Shared& s = common::shared();
  const int tipo = s.tiponota;
  const common::IssuingCompany& e = common::empresa();
  EstadoFiscal& fiscal = estadofiscal();
  ui::StepRunner r;
  r.step(10, [&] {
    setWindowTitle(QStringLiteral("Emitir Nota"));
    recolhegrfd();
  });
  r.step(20, [&] {
    Frame5->hide();
    Frame6->hide();
  });
  r.step(30, [&] {
    // Without a configured folder, the paths already held in fiscal stay as they are.
    const QString uninfe = common::configuracoes().pastauninfe;
    if (!uninfe.isEmpty()) pastastransmissor(fiscal, uninfe, e.cnpjempresa);
  });
  r.step(40, [&] { Frame4->show(); });
  // A cash box registered meanwhile (the road the instalments' message names).
  r.step(45, [&] { recarregacaixas(); });
  r.step(50, [&] {
    // Skips the whole set-up, the digit check and the rights too; only the focus step is left. The
    // steps before this one, the reload of the registers among them, run in either case.
    if (estado.verificaratraso) r.jump(180);
  });

  // The set-up, again on every activation.
  r.step(60, [&] {
    Gr8->hide();
    // The recipient's registration stands beside its caption and indicator.
    for (QWidget* w : std::initializer_list<QWidget*>{Label25, Combo12, Label27}) w->show();
    vbActiveContainer1->move(ui::twips(136), ui::twips(112));
    panvisio->move(ui::twips(1800), ui::twips(720));
    vbact->move(ui::twips(1500), ui::twips(96));
    PANNATURA->move(ui::twips(128), ui::twips(56));
    estado.aliquotas.percentualtributavel = 100;
    CommandXPFree4->hide();
    Frame3->hide();
    totaisnota_->show();
    Combo3->hide();
    // Shown here for every type and hidden again in step 70 for the NFS-e.
    t[29]->show();
    chnota[13]->hide();
    Label21->hide();
    Combo7->hide();
    visiveis({"Option3(0)"}, true);
    visiveis({"Option3(1)"}, false);
  });
  r.step(70, [&] {
    if (tipo != Nfse) return;
    CommandXPFree33->hide();
    CommandXPFree24->show();
    CommandXPFree23->show();
    SSTab1->setTabVisible(1, false);
    visiveis({"Option3(0)", "Check2(1)", "Check2(2)"}, false);
    visiveis({"Option3(1)"}, true);
    if (auto* xml = control<QCheckBox>(QStringLiteral("Check2(0)"))) xml->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label25, Combo12, Label27}) w->hide();
    Frame5->show();
    Frame6->show();
    Frame5->setTitle(QStringLiteral("Substituir nota"));
    t[41]->show();
    t[61]->hide();
    switch (e.provedornfse) {
      case 1:
        Gr8->show();
        Frame1->hide();
        break;
      case 2:
        Label23->setText(QStringLiteral("Tipo.:"));
        Combo8->show();
        // Keeps the chosen kind of RPS, which a plain refill on each activation would put back to
        // the first entry.
        preenchemantendo(Combo8, {QStringLiteral("RPS   - Recibo Provisório de Serviços"),
                                  QStringLiteral("RPS-M - Recibo Provisório de Serviços proveniente de Nota Fiscal Conjugada "
                                                 "(Mista)")});
        Label23->show();
        Frame1->hide();
        Gr8->show();
        Label24->setText(QStringLiteral("Tributação"));
        Label24->show();
        Combo9->show();
        preenchemantendo(
            Combo9,
            {QStringLiteral("T - Operação normal (tributação conforme documento emitido)"),
             QStringLiteral("I - Operação isenta ou não tributável, executadas no Município de São Paulo"),
             QStringLiteral("F - Operação isenta ou não tributável pelo Município de São Paulo, executada em outro Município"),
             QStringLiteral("J - ISS Suspenso por Decisão Judicial (neste caso, informar no campo Discriminação dos Serviços, o "
                            "número do processo judicial na 1a. instância).")});
        break;
      case 0:
        Gr8->hide();
        break;
      default:
        break;
    }
    visiveis({"Label1(4)", "l(15)"}, false);
    m[24]->hide();
    Label14[28]->setText(QStringLiteral("Data Cancelamento"));
    chnota[13]->show();
    for (QAction* a : {cce, pegcan, nduloo}) a->setVisible(false);
    idanfe->setText(QStringLiteral("Imprimir NFSe"));
    Frame3->move(0, 0);
    t[13]->hide();
    t[29]->hide();
    visiveis({"Text1"}, false);
    Combo6->show();
    Combo5->show();
    Label19[0]->show();
    visiveis({"l(95)"}, true);
    Combo6->setCurrentIndex(1);
    Label3->setText(QStringLiteral("Codigo de Cancelamento"));
    Command1->hide();
    Frame3->show();
    Frame3->raise();
    totaisnota_->hide();  // nothing of them is seen or reached under the service invoice
    // The web service's whole list takes the cancellation row; the summer
    // time goes to the row of the series, which a service invoice leaves
    // nearly empty.
    for (QObject* fila : GroupXPFree4->layout()->children())
      if (auto* l = qobject_cast<QLayout*>(fila)) l->removeWidget(Frame4);
    // The position is one before the last item of the row: with four items the frame goes in at
    // index 3 and the last one moves to 4. The loop above tries each row of the group because
    // removeWidget does nothing in a row that does not hold the frame.
    linhaserie_->insertWidget(linhaserie_->count() - 1, Frame4);
    Frame4->raise();
    Combo3->show();
    Combo3->raise();
    chnota[11]->show();
    idanfe->show();
    // These options are fixed for a service invoice: 4, 6, 9 and 10 on, 7 off, all locked against
    // the user.
    for (const auto& [i, marcada] : {std::pair{4, true}, std::pair{7, false}, std::pair{6, true}, std::pair{9, true},
                                     std::pair{10, true}}) {
      chnota[i]->setChecked(marcada);
      chnota[i]->setEnabled(false);
    }
    SSTab1->setTabVisible(5, false);
  });
  r.step(80, [&] {
    // Applies to every type; step 100 shows the button and its label again for the electronic
    // ones, and step 90 the tab for the NF-e and the NFC-e. Paper notes keep all three hidden.
    CommandXPFree3->hide();
    Label8->hide();
    SSTab1->setTabVisible(5, false);
  });
  r.step(90, [&] {
    if (tipo != Nfe && tipo != Nfce) return;
    Frame7->show();
    // Undoes what the service invoice's set-up hides, so the result does not depend on which tabs
    // were in sight before.
    SSTab1->setTabVisible(1, true);
    SSTab1->setTabVisible(3, true);
    Label21->show();
    Combo7->show();
    Combo5->show();
    Label19[0]->show();
    visiveis({"l(95)"}, false);
    Frame5->show();
    Frame6->hide();
    Frame5->setTitle(QStringLiteral("Complementar Nota"));
    t[41]->show();
    t[61]->show();
    SSTab1->setTabVisible(5, true);
    CommandXPFree24->hide();
    CommandXPFree23->hide();
    // The purpose list shows the note referred to when it asks for one.
    Frame5->hide();
    Label15->setText(QStringLiteral("Chave de Acesso"));
    Label29->setText(QStringLiteral("Nº da Nota"));
  });
  r.step(100, [&] {
    if (!eletronica(tipo)) return;
    CommandXPFree3->show();
    Label8->show();
    CommandXPFree4->show();
    CommandXPFree4->setEnabled(true);
    if (tipo == Nfse) {
      // Replaces the title that step 10 gave to all types, so it has to come later.
      setWindowTitle(QStringLiteral("Emitir RPS"));
      if (auto* lote = control<QLabel>(QStringLiteral("l(27)"))) lote->setText(QStringLiteral("Numero RPS/Lote"));
      Label15->setText(QStringLiteral("Protocolo"));
      Label29->setText(QStringLiteral("Nº do RPS"));
    }
    // The certificate the form signs with in this run stands; before any,
    // the one the folder keeps.
    if (!estado.nomecertificado.isEmpty()) {
      t[43]->setText(estado.nomecertificado);
    } else if (const std::optional<CertificadoGuardado> guardado = lecertificado(fiscal.pastacertificado)) {
      t[43]->setText(guardado->nome);
      // A placeholder is seen only while the box is empty, so the refusal shows when there is no
      // certificate name to display.
      t[43]->setPlaceholderText(guardado->recusa);
    }
    mostraambiente(Combo2);
    grs->show();
  });

  // What the form cannot work without, the rights and the help.
  r.step(110, [&] { common::barraprincipal(false); });
  r.step(120, [&] {
    // With zero digits a note number cannot be formed, and step 140 would set the number boxes to
    // a length of 0, in which nothing can be typed. The form closes, and the jump keeps the
    // remaining steps from working on a form that is going away.
    if (digitos(estado) != 0) return;
    common::exibemensagem(
        common::comcaminho(QStringLiteral("Por favor Volte ao Menu de configurações e Configure a tamanho do Número da NF"),
                           tipo == Nfe ? common::caminhos::tamanhonfe() : common::caminhos::tamanhonf()),
        ui::vbExclamation);
    closeForm();
    r.jump(1000);  // past the last step
  });
  r.step(130, [&] {
    if (!legendastiposervico(common::bnc()))
      common::exibemensagem(
          common::comcaminho(QStringLiteral("Por favor volte ao menu cadastro e Cadastre suas abreviaturas de Serviços!! "),
                             common::caminhos::abreviaturas()),
          ui::vbExclamation);
  });
  r.step(140, [&] {
    // Box 11 is the note's own number and box 41 that of the note it refers to; both follow the
    // same configured length.
    t[11]->setMaxLength(digitos(estado));
    t[41]->setMaxLength(digitos(estado));
  });
  r.step(150, [&] { security::frameActivate(*this, gr); });
  // The number 180 is the target of the jump in step 50, so the two must change together. Focus
  // moves only when the consumer's panel is open.
  r.step(180, [&] {
    if (tipo == Nfce && vbActiveContainer6->isVisible()) Text13[0]->setFocus();
  });
  // A failing step is told once and the activation goes on.
  r.run([](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2 linha : %3").arg(e.number()).arg(e.description()).arg(passo), ui::vbOKOnly,
                         common::shared().titulomsg);
    return ui::StepRunner::next();
  });
}

// Readies the form for another note. The order matters: the working items are deleted by the
// number still in box 11, before step 40 may clear the form and step 110 puts the next number
// there. With limpa false, the boxes that no step writes keep their content.
void pedidos::iniciarnota(bool limpa) {
  common::Shared& s = common::shared();
  const int tipo = s.tiponota;
  const common::IssuingCompany& e = common::empresa();
  QString ncm;
  ui::StepRunner r;
  r.step(10, [&] {
    idanfe->setEnabled(false);
    naocancelada();
  });
  // The working items of the number in hand, of this type and company,
  // but for the lines of a note the authority holds, which stay.
  r.step(20, [&] {
    if (!notacomautoridade(common::bnc(), tipo, texto(11), e)) apagaitensdanota(common::bnc1(), texto(11), tipo, filtroempresa(e));
  });
  // Box 48 is the one entry carried over to the next note: it is taken aside here and written back
  // in step 50, after the clearing.
  r.step(30, [&] { ncm = texto(48); });
  r.step(40, [&] {
    if (limpa) common::limpatela(*this);
  });
  r.step(50, [&] {
    escreve(48, ncm);
    escreve(1, hoje());
  });
  r.step(60, [&] {
    l[4]->clear();
    Label14[35]->clear();
    Label14[37]->clear();
  });
  r.step(70, [&] { Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1); });
  r.step(80, [&] { m[8]->setText(QString::number(aliquotaissdanota(e, common::configuracoes()))); });
  r.step(90, [&] {
    l1->setText(emreais(db::Money()));
    Label9->setText(l1->text());
  });
  r.step(100, [&] {
    if (tipo == Nfse) {
      CommandXPFree18->setEnabled(true);
      CommandXPFree10->setEnabled(true);
    }
  });
  r.step(110, [&] {
    // The number in box 11 is handed on only when the user typed it; otherwise proximanota gets
    // none and finds the number by itself.
    const std::optional<QString> digitado = estado.numerodigitado ? std::optional<QString>(texto(11)) : std::nullopt;
    escreve(11, proximanota(common::bnc(), tipo, filtroempresa(e), digitos(estado), ui::clock().today(), digitado).numero);
    estado.notanova = true;
  });
  // A text shorter than five characters is copied whole.
  r.step(120, [&] { escreve(2, texto(0).left(5)); });
  r.step(130, [&] {
    for (int i : {44, 45}) escreve(i, QString());
    escreve(82, texto(45));
    for (int i : {46, 62}) escreve(i, QString());
  });
  r.step(140, [&] {
    Movimentos->refresh();
    unsetCursor();
  });
  r.step(150, [&] {
    // The steps jumped over act only on the NFS-e, so nothing is missed for these types. cbws
    // keeps the authoriser it showed.
    if ((tipo == Nfe || tipo == Nfce) && !mostraautorizador()) r.jump(180);
  });
  r.step(160, [&] {
    if (tipo != Nfse) return;
    switch (e.provedornfse) {
      case 1:
        for (QWidget* w : std::initializer_list<QWidget*>{Gr8, Combo8, Label23, Combo9, Label24}) w->show();
        Frame1->hide();
        break;
      case 2:
        Combo8->show();
        // Unlike the activation, a new note does not keep the kind of RPS chosen for the previous
        // one.
        Combo8->clear();
        Combo8->addItems({QStringLiteral("RPS - Recibo Provisório de Serviços"),
                          QStringLiteral("RPS-M - Recibo Provisório de Serviços proveniente de Nota Fiscal Conjugada (Mista)")});
        Gr8->show();
        Label23->show();
        Label23->setText(QStringLiteral("Tipo.:"));
        for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Label24, Combo9}) w->hide();
        break;
      case 0:
        for (QWidget* w : std::initializer_list<QWidget*>{Gr8, Label23, Combo8, Label24, Combo9}) w->hide();
        break;
      default:
        break;
    }
  });
  r.step(170, [&] {
    if (tipo != Nfse) return;
    CommandXPFree10->setEnabled(true);
    mostramunicipio(QStringLiteral("Impossivel Emitir Nota Serviços Nesta Cidade"));
  });
  // Also the target of the jump in step 150, so its number is tied to it.
  r.step(180, [&] { escreve(1, hoje()); });
  r.step(190, [&] { mostraambiente(Combo2); });
  // Each step skips its own failure without a word.
  r.run([](int, const platform::NumberedError&) { return ui::StepRunner::next(); });
}

// Called on each layout request and on showing, so it has to settle: it resizes only when the
// wanted size differs from the present one, as a resize each time could bring on further layout
// requests.
void pedidos::ajustajanela() {
  // The window takes the room the form needs with every box of every
  // document type in it while it is built; once the type's boxes are set it
  // keeps no more than the form's size, or what the boxes in sight need.
  auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Outside an MDI window there is no frame to fit, and a maximised or minimised one keeps its
  // size.
  if (!moldura || moldura->isMaximized() || moldura->isMinimized()) return;
  // What the frame adds around the form, its title bar and borders. The form's sizes below need it
  // added before they can be compared with the window's.
  const QSize bordas = moldura->size() - size();
  const QSize menor = minimumSizeHint() + bordas;
  // Cut to the form's size first, then raised to the minimum, so the minimum wins. With a window
  // of 1200x900, a limit of 1010x730 and a minimum of 1040x600, the cut gives 1010x730 and the
  // result is 1040x730. A window already between the two is left as it is.
  const QSize alvo = moldura->size().boundedTo(TamanhoDoFormulario + bordas).expandedTo(menor);
  if (alvo != moldura->size()) moldura->resize(alvo);
}

bool pedidos::event(QEvent* e) {
  // The base class handles the event first and its answer is returned unchanged; the fitting is
  // only added after it.
  const bool tratado = FormBase::event(e);
  if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) ajustajanela();
  return tratado;
}

// Neither argument is named or written to, so nothing here holds back the closing, not even a
// failure to save the summer-time choice, which is only reported.
void pedidos::Form_QueryUnload(int&, int) {
  common::barraprincipal(true);
  // The summer-time choice of the NF-e is kept for the next opening.
  if (common::shared().tiponota == Nfe && !gravahorarioverao(core::startup().pastadados, Option4->isChecked()))
    common::exibemensagem(QStringLiteral("Não foi possível gravar o horário de verão (verao.dap)."), ui::vbExclamation);
}

}  // namespace fiscal
