// The labels and reports of the due list: "Etiqueta" and "Relatorio" for
// the clients of the client and month boxes, and the panel vbx of the
// monthly inspection prints by city or by salesman. Each print holds the
// station-wide staging lock from its first staging step to the end of the
// print, and a staging step that fails (told by the procedure runner) ends
// it with nothing printed.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/register_values.h"
#include "sales/analise/analise.h"
#include "sales/due_analysis_record.h"
#include "sales/vendedor_record.h"
#include "security/form_frame.h"

namespace sales {
namespace {

// Prints are made by running stored steps that fill staging tables, then filling the one shared
// report request and calling core::imprimerelatorio. The two direct buttons go through
// imprimeclientes. The city and salesman buttons prepare the same panel in two modes, and
// CommandXPFree14_Click reads the mode, the month and the format from it to choose the steps and
// the report. The mode is the text of Label29 itself, so it has to be set before Combo5_Click or
// the OK button reads it.
const QString kCidade = QStringLiteral("Especificar a Cidade?");
// Both prompts are compared letter by letter with Label29; set the label from these constants, or
// the mode is not recognised.
const QString kVendedor = QStringLiteral("Especificar o Vendedor");

// The result is the runner's own, so steps can be chained with && and the first failure keeps the
// later ones from running.
bool etapa(const QString& chave, const char* nome, const common::ProcedureValues& valores = {}) {
  return common::executaprocedure(chave, QString::fromLatin1(nome), valores);
}

// Takes the lock of the shared staging tables, when there is a database.
void travaestagio(std::optional<db::StagingLock>& trava) {
  // The lock is built inside the caller's optional, so it outlives this function and ends with the
  // caller's block. Without a database the optional stays empty and the caller goes on unlocked.
  if (db::Database* d = db::connections().database()) trava.emplace(*d);
}

}  // namespace

void Analise::montaimpressoes(QGridLayout* g) {
  ui::FormBuilder b(*this);
  // The button is stored through the reference to the field and placed in row 3 of the form's
  // grid, so the columns given below must differ.
  const auto botao = [&](QPushButton*& w, const char* nome, const char* texto, int coluna) {
    w = b.add<QPushButton>(QString::fromLatin1(nome), gr);
    w->setText(QString::fromUtf8(texto));
    g->addWidget(w, 3, coluna);
  };
  botao(CommandXPFree2, "CommandXPFree2", "Etiqueta", 4);
  botao(CommandXPFree3, "CommandXPFree3", "Relatorio", 5);
  botao(CommandXPFree13, "CommandXPFree13", "Imprimir por Cidade", 6);
  botao(CommandXPFree15, "CommandXPFree15", "Imprimir por Vendedor", 7);
  botao(Command1, "Command1", "Transferir Agora", 3);
  b.onClick(Command1, &Analise::Command1_Click);

  vbx = b.add<ui::FloatingPanel>(QStringLiteral("vbx"), gr);
  vbx->setCaption(QStringLiteral("Separar"));
  auto* v = new QGridLayout(vbx);
  v->setContentsMargins(6, 26, 6, 6);
  Label29 = b.add<QLabel>(QStringLiteral("Label29"), vbx);
  v->addWidget(Label29, 0, 0, 1, 2);
  Combo5 = b.add<QComboBox>(QStringLiteral("Combo5"), vbx);
  Combo5->setEditable(true);
  Combo5->setMinimumContentsLength(24);
  v->addWidget(Combo5, 1, 0, 1, 2);
  Label9 = b.add<QLabel>(QStringLiteral("Label9"), vbx);
  Label9->setText(QStringLiteral("Bairro"));
  v->addWidget(Label9, 2, 0);
  Combo7 = b.add<QComboBox>(QStringLiteral("Combo7"), vbx);
  Combo7->setEditable(true);
  v->addWidget(Combo7, 2, 1);
  auto* l27 = b.add<QLabel>(QStringLiteral("Label27"), vbx);
  l27->setText(QStringLiteral("Entre o Mês"));
  v->addWidget(l27, 3, 0);
  Combo4 = b.add<QComboBox>(QStringLiteral("Combo4"), vbx);
  // The months are two-digit texts, "01" to "12", and go to the procedures and formulas in that
  // form.
  for (int m = 1; m <= 12; ++m) Combo4->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
  // The first item added would otherwise be current, and "01" would pass for the user's choice.
  Combo4->setCurrentIndex(-1);
  v->addWidget(Combo4, 3, 1);
  Check5 = b.add<QCheckBox>(QStringLiteral("Check5"), vbx);
  Check5->setText(QStringLiteral("Todos os Equip do Cliente"));
  v->addWidget(Check5, 4, 0, 1, 2);
  auto* formato = b.add<QGroupBox>(QStringLiteral("Frame1"), vbx);
  formato->setTitle(QStringLiteral("Formato"));
  auto* f = new QHBoxLayout(formato);
  const char* const formatos[] = {"Normal", "Em Branco", "Etiqueta"};
  // The group box as common parent makes the three buttons exclude each other. None is checked
  // here, and with none checked the panel's mode alone decides the report.
  for (int i = 0; i < 3; ++i) {
    b.add(RadiobuttonXPFree2, i, formato)->setText(QString::fromLatin1(formatos[i]));
    f->addWidget(RadiobuttonXPFree2[i]);
  }
  v->addWidget(formato, 5, 0, 1, 2);
  CommandXPFree14 = b.add<QPushButton>(QStringLiteral("CommandXPFree14"), vbx);
  CommandXPFree14->setText(QStringLiteral("OK"));
  v->addWidget(CommandXPFree14, 6, 1);
  vbx->resize(vbx->sizeHint().expandedTo(QSize(380, 0)));
  vbx->hide();

  b.onClick(CommandXPFree2, &Analise::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &Analise::CommandXPFree3_Click);
  b.onClick(CommandXPFree13, &Analise::CommandXPFree13_Click);
  b.onClick(CommandXPFree15, &Analise::CommandXPFree15_Click);
  b.onClick(CommandXPFree14, &Analise::CommandXPFree14_Click);
  // activated is emitted for the user's choice only, so filling Combo5 or setting its index from
  // code does not load the districts.
  connect(Combo5, qOverload<int>(&QComboBox::activated), this, [this] { Combo5_Click(); });
}

void Analise::CommandXPFree2_Click() { imprimeclientes(false); }
void Analise::CommandXPFree3_Click() { imprimeclientes(true); }

// The labels (relatorio false) or the fixed-quotes report of the clients
// of the client and month boxes.
void Analise::imprimeclientes(bool relatorio) {
  const QString cliente = Text1->text();
  // Only the first two characters of the month entry are used as the month.
  const QString mes = Combo1->currentText().left(2);
  try {
    std::optional<db::StagingLock> trava;
    travaestagio(trava);
    if (relatorio) limpaestagiodorelatorio(common::bnc3());
    // Blanks alone count as empty, yet a filled client text is passed on untrimmed.
    const bool comcliente = !cliente.trimmed().isEmpty();
    const bool commes = !mes.trimmed().isEmpty();
    if (!comcliente && !commes) return;
    if (!relatorio) limpaestagiodasetiquetas(common::bnc1());
    const QString sufixo = relatorio ? QStringLiteral("A") : QString();
    // The name tells which values follow: client and month for the report give "enviaclientesA",
    // the client alone for labels "enviaclientes1", the month alone for the report
    // "enviaclientes2A".
    const QString nome = QStringLiteral("enviaclientes") +
                         (comcliente && commes ? QString() : comcliente ? QStringLiteral("1") : QStringLiteral("2")) + sufixo;
    common::ProcedureValues valores;
    // The client goes before the month when both are given, and a value left out is not passed at
    // all, in step with the name chosen above.
    if (comcliente) valores.push_back(QVariant(cliente));
    if (commes) valores.push_back(QVariant(mes));
    if (!common::executaprocedure(common::chave::BNC7, nome, valores)) return;
    if (!(relatorio ? etapa(common::chave::BNC3, "ATUALIZACLIENTESFXA") : etapa(common::chave::BNC1, "ATUALIZACLIENTESFX")))
      return;
    // The request is shared by the program's prints, so it is cleared before being filled, lest a
    // formula from an earlier one remain.
    common::limparelatorio();
    common::ReportRequest& r = common::relatorio();
    r.nomerelatorio = relatorio ? QStringLiteral("ORCAMENTX") : QStringLiteral("etiqueta");
    r.titulorelatorio = relatorio ? QStringLiteral("Orçamentos Fixos") : QStringLiteral("Etiquetas de Clientes");
    // trava is still in scope here, so the staged rows stay locked while they are printed.
    core::imprimerelatorio();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("A impressão não foi preparada: ") + platform::errorText(e), 48);
  }
}

void Analise::CommandXPFree13_Click() {
  // The label comes first because the Combo5_Click call below does nothing in another mode.
  Label29->setText(kCidade);
  Label29->show();
  Combo5->show();
  Combo5->clear();
  try {
    // The names are asked for as stored, since the chosen one goes back as a value to the export
    // procedures and into the selection formula.
    Combo5->addItems(cidadesdosclientes(common::bnc(), FormaCidade::ComoGuardada));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
  Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1);
  // Setting the index does not emit activated, so the first city's districts are loaded by hand.
  Combo5_Click();
  Check5->setChecked(true);
  Check5->setEnabled(true);
  Check5->show();
  vbx->show();
  vbx->raise();
}

void Analise::CommandXPFree15_Click() {
  Combo5->clear();
  // The district belongs to the city mode alone; Combo7 may keep an old text while hidden, but the
  // salesman's print does not use it.
  Label9->hide();
  Combo7->hide();
  try {
    // An entry opens with the salesman's code in five characters; one with those blank is left
    // out, as it could not be looked up later.
    for (const QString& v : entradasdevendedores(common::bnc()))
      if (!v.left(5).trimmed().isEmpty()) Combo5->addItem(v);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
  Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1);
  Label29->setText(kVendedor);
  Label29->show();
  Combo5->show();
  Check5->setChecked(true);
  Check5->show();
  vbx->show();
  vbx->raise();
  Combo5->setFocus();
}

void Analise::Combo5_Click() {
  // In the salesman mode the same combo holds other entries, and these have no districts.
  if (Label29->text() != kCidade || Combo5->count() == 0) return;
  Label9->show();
  Combo7->show();
  Combo7->clear();
  // The blank first entry becomes the current one and stands for the whole city; it is there even
  // when the read below fails.
  Combo7->addItem(QString());
  try {
    Combo7->addItems(registers::bairrosdacidade(common::bnc(), Combo5->currentText()));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
}

void Analise::CommandXPFree14_Click() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard restores the cursor on every way out, the early returns included.
  const auto ponteiro = qScopeGuard([] { security::ponteiropadrao(); });
  const QString& titulo = common::shared().titulomsg;
  const QString mes = Combo4->currentText();
  const QString cidade = Combo5->currentText();
  const QString bairro = Combo7->currentText();
  const bool todos = Check5->isChecked();
  const bool etiqueta = RadiobuttonXPFree2[2]->isChecked();
  const bool embranco = RadiobuttonXPFree2[1]->isChecked();
  // r refers to the shared request itself, so it sees the clearing done by limparelatorio below.
  common::ReportRequest& r = common::relatorio();
  try {
    std::optional<db::StagingLock> trava;
    travaestagio(trava);
    common::limparelatorio();
    // Every print stages the month's equipment after refreshing its
    // descriptions.
    const auto estagiames = [&] {
      // The chain stops at the first step that fails. The temporary clients are dealt with before
      // the month is exported, and the lambda runs only once a mode is known.
      return etapa(common::chave::BNC7, "ATUALIZADESCRICAO") && etapa(common::chave::BNC, "EXCLUI_CLIENTES_TEMP") &&
             etapa(common::chave::BNC7, "EXPORTA_MES_DE_CLIENTE", {mes});
    };
    // Labels are staged for the month alone: no city or salesman is passed to the step.
    if (etiqueta) {
      if (!estagiames() || !etapa(common::chave::BNC, "EXPORTA_CLIENTES_ORCAMENTOSM")) return;
      r.nomerelatorio = QStringLiteral("hidroeti");
      // With the label empty neither mode below matches, so the label report's name is not
      // replaced.
      Label29->clear();
    }
    if (Label29->text() == kCidade) {
      if (!estagiames()) return;
      // A district calls for the two-value step whatever Check5 says. Without one, Check5 chooses
      // the database where the step of the same name runs.
      const bool estagiou =
          !bairro.isEmpty() ? etapa(common::chave::BNC, "EXPORTA_CLIENTES_ORCAMENTOSN1", {cidade, bairro})
                            : etapa(todos ? common::chave::BNC : common::chave::BNC7, "EXPORTA_CLIENTES_ORCAMENTOSN", {cidade});
      if (!estagiou) return;
      if (todos) {
        r.nomerelatorio = QStringLiteral("hidropr5");
      } else {
        // hidropr1 is narrowed to the month by its formula, while hidropr5, for all of a client's
        // equipment, gets no month formula.
        r.nomerelatorio = QStringLiteral("hidropr1");
        r.formulaselecao = formulamesdevencimento(mes);
      }
      // The city is joined to the formula built so far; a blank city leaves that formula as it is.
      if (!cidade.trimmed().isEmpty()) r.formulaselecao = formulacomcidade(r.formulaselecao, cidade);
      r.formula1 = formulareferente(mes);
      Label29->clear();
    }
    // After a city print was staged just the report changes: the staged rows and the selection
    // formula stay.
    if (embranco) {
      r.nomerelatorio = QStringLiteral("hidroprb");
      r.formula1 = formulareferente(mes);
    }
    if (Label29->text() == kVendedor) {
      if (cidade.isEmpty()) {
        common::exibemensagem(QStringLiteral("Selecione Um Vendedor!"), 48, titulo);
        return;
      }
      common::limparelatorio();
      // In this mode Combo5 lists salesmen, so cidade holds a salesman's entry, and its first five
      // characters are the code.
      const QString vendedor = cidade.left(5);
      // The box can be typed in, so the code is looked up before anything is staged for it.
      if (!levendedor(common::bnc(), vendedor)) {
        common::exibemensagem(QStringLiteral("Vendedor Não cadastrado!"), 48, titulo);
        return;
      }
      Label29->clear();
      if (!estagiames() || !etapa(common::chave::BNC, "EXPORTA_CLIENTES_ORCAMENTOSM", {vendedor})) return;
      if (todos) {
        r.nomerelatorio = QStringLiteral("hidropr5");
      } else {
        r.nomerelatorio = QStringLiteral("hidropr1");
        r.formulaselecao = formulamesdevencimento(mes);
      }
    }
    if (r.nomerelatorio.isEmpty()) return;  // no mode and no format: nothing asked for
    r.titulorelatorio = QStringLiteral("Relatório de Inspeção Mensal");
    // The panel is hidden only once the staging has succeeded; after a failed step it is still
    // open.
    vbx->hide();
    Combo5->setEditText(QString());
    core::imprimerelatorio();
  } catch (const std::exception& e) {
    // The guard acts only when the method ends, after the box, so the cursor is restored here
    // first. The lock has already been released, as trava belongs to the try block.
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("A impressão não foi preparada: ") + platform::errorText(e), 48, titulo);
  }
}

}  // namespace sales
