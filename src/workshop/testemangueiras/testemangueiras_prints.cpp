// The hose test form's prints (the order's test report and its rejected
// hoses, both staged by stored procedures, and the barcode labels), the
// parts of the hose in hand, and the two pickers.

#include <QLineEdit>
#include <QRadioButton>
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
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/step_runner.h"
#include "security/rights.h"
#include "workshop/hose_test_record.h"
#include "workshop/testemangueiras/testemangueiras.h"
#include "workshop/trocapecas/trocapecas.h"

namespace workshop {
namespace {

// Prints through one shared report request: a handler clears it, fills in name, title and any
// selection, and calls core::imprimerelatorio. The two order reports first stage their rows in
// shared work tables, so they check the right to print, take the staging lock and hold it until
// the handler returns. The label prints skip staging and select rows with a formula built from the
// current row of table1. The pickers work the other way, copying the chosen row of their grid into
// a box of t; for services, the shared opcaoform tells which box asked.
void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// From the first staging step to the end of rendering no other station
// touches the staged rows.
void travaestagio(std::optional<db::StagingLock>& trava) {
  // The lock is built inside the caller's optional, so it lasts until the caller returns, not
  // merely until this function ends. With no database the optional stays empty.
  if (db::Database* d = db::connections().database()) trava.emplace(*d);
}

const QString kTitulo = QStringLiteral("Relatório de Ordem de Serviço de Mangueira");

}  // namespace

// The staging work tables are shared: a user who may not print leaves
// them as another station staged them.
bool testemangueiras::podeimprimir() const {
  if (security::direitos().podeimprimir) return true;
  avisa(QStringLiteral("Você Não tem autorização para Imprimir"));
  return false;
}

// Runs the staging and the print as numbered steps. The lambdas hold locals by reference, which
// works because r.run is called before this method returns.
void testemangueiras::imprimi_Click() {
  const QString ordem = t[0]->text();
  const QString cliente = clientedaordem(ordem);
  common::limparelatorio();
  if (!podeimprimir()) return;
  std::optional<db::StagingLock> trava;
  ui::StepRunner r;
  auto proc = [](const QString& chave, const char* nome, const common::ProcedureValues& valores = {}) {
    common::executaprocedure(chave, QString::fromLatin1(nome), valores);
  };
  namespace chave = common::chave;
  // Taking the lock is itself a step, so a failure there is reported as 20 and no work table has
  // been cleared yet. Clearing procedures precede the exports that follow them, and the print
  // comes last.
  r.step(20, [&] { travaestagio(trava); })
      .step(30, [&] { proc(chave::BNC3, "LIMPA_TESTE_MANGUEIRA"); })
      .step(40, [&] { proc(chave::BNC3, "LIMPA_ORDEM"); })
      .step(50, [&] { proc(chave::BNC3, "LIMPA_ANDAMENTO"); })
      .step(60, [&] { proc(chave::BNC3, "EXCLUI_PECAS_MANGUEIRA"); })
      .step(70, [&] { proc(chave::BNC4, "ANEXA_ANDAMENTO", {ordem}); })
      .step(80, [&] { proc(chave::BNC4, "LIMPA_CADASTRO_DE_CLIENTES"); })
      .step(90, [&] { proc(chave::BNC, "EXPORTA_CLIENTE_MESTRE3", {cliente}); })
      .step(100, [&] { proc(chave::BNC, "EXPORTA_CLIENTE_MESTRE2", {cliente}); })
      .step(110, [&] { proc(chave::BNC4, "EXPORTA_ORDEM_PARA_MESTRE2", {ordem}); })
      .step(120, [&] { proc(chave::BNC5, "EXPORTA_TESTE_MANGUEIRA", {ordem}); })
      .step(130, [&] { proc(chave::BNC5, "EXPORTA_PECAS_TESTE_DE_MANGUEIRA", {ordem}); })
      .step(140, [&] { common::relatorio().titulorelatorio = kTitulo; })
      .step(150, [&] { common::relatorio().nomerelatorio = QStringLiteral("TESTEMAN"); })
      .step(160, [&] { core::imprimerelatorio(); });
  // Receives the number of the step that failed and stops the run, so a failed export never
  // reaches the print. A failure in EXPORTA_CLIENTE_MESTRE3, for example, shows 90.
  r.run([](int passo, const platform::NumberedError&) {
    ui::dialogs().msgBox(QStringLiteral("erro:  na linha: %1").arg(passo), ui::vbExclamation | ui::vbOKOnly,
                         common::shared().titulomsg);
    return ui::StepRunner::stop();
  });
}

void testemangueiras::repromg_Click() {
  const QString ordem = t[0]->text();
  common::limparelatorio();
  if (!podeimprimir()) return;
  // Declared outside the try so that the lock outlives it and still covers the procedures and the
  // rendering below.
  std::optional<db::StagingLock> trava;
  try {
    travaestagio(trava);
  } catch (const std::exception& e) {
    avisa(platform::errorText(e));
    return;
  }
  namespace chave = common::chave;
  common::executaprocedure(chave::BNC3, QStringLiteral("LIMPA_TESTE_MANGUEIRA"));
  common::executaprocedure(chave::BNC3, QStringLiteral("LIMPA_ORDEM"));
  common::executaprocedure(chave::BNC4, QStringLiteral("EXPORTA_ORDEM_PARA_MESTRE2"), {ordem});
  // A different procedure from the EXPORTA_TESTE_MANGUEIRA of the full report; no client, progress
  // or parts are staged for this one.
  common::executaprocedure(chave::BNC5, QStringLiteral("EXPORTA_TESTE_MANGUEIRA1"), {ordem});
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = kTitulo + QStringLiteral(" REPROVADAS");
  r.nomerelatorio = QStringLiteral("mangrepr");
  core::imprimerelatorio();
}

// Callers first run table1->moveToCurrentRow, so the position tested here is the grid's row. An
// open set standing before the first or after the last row counts as having no test.
bool testemangueiras::temtesteatual() {
  db::RecordSet& rs = data2->recordset();
  if (rs.isOpen() && !rs.bof() && !rs.eof()) return true;
  avisa(QStringLiteral("Não há itens a imprimir!"));
  return false;
}

// Expects a request already cleared by its caller; the formula alone decides which tests get a
// label.
void testemangueiras::imprimeetiquetas(const QString& formula) {
  common::ReportRequest& r = common::relatorio();
  r.formulaselecao = formula;
  r.nomerelatorio = QStringLiteral("etiq2x6m");
  r.titulorelatorio = QStringLiteral("Relatorio Etiqueta Código de Barras");
  core::imprimerelatorio();
}

void testemangueiras::barra_Click() {
  common::limparelatorio();
  table1->moveToCurrentRow();
  if (!temtesteatual()) return;
  // Selects by order number alone, so every test of the current row's order gets a label, not just
  // the row itself.
  imprimeetiquetas(QStringLiteral("{TESTE DE MANGUEIRA.osnumero} = ") +
                   report::textLiteral(data2->recordset()[QStringLiteral("OSNUMERO")].text()));
}

void testemangueiras::codatua_Click() {
  common::limparelatorio();
  table1->moveToCurrentRow();
  if (!temtesteatual()) return;
  const db::RecordSet& rs = data2->recordset();
  // Adds the identification to the order number, which narrows the labels to the test under the
  // cursor.
  imprimeetiquetas(
      QStringLiteral("{TESTE DE MANGUEIRA.IDENTIFICACAO} = ") + report::textLiteral(rs[QStringLiteral("IDENTIFICACAO")].text()) +
      QStringLiteral(" and {TESTE DE MANGUEIRA.osnumero} = ") + report::textLiteral(rs[QStringLiteral("OSNUMERO")].text()));
}

// The shared texts first: the parts form reads them as it loads.
void testemangueiras::lampec_Click() {
  const QString ordem = t[0]->text();
  common::shared().opcaoform = QStringLiteral("M");
  common::shared().codigoselecionado = ordem;
  auto* troca = static_cast<trocapecas*>(ui::forms().get(QStringLiteral("trocapecas")));
  troca->T[1]->setText(ordem);
  // The first five characters are what Option2_Click also passes as the client: order "0012304"
  // gives "00123". A shorter text is taken whole.
  troca->T[3]->setText(ordem.left(5));
  troca->T[5]->setText(t[1]->text());
  ui::forms().show(QStringLiteral("trocapecas"));
}

// ---- The pickers -------------------------------------------------------------

void testemangueiras::Option1_Click(int Index) {
  try {
    apontaservicos(*materiais, std::nullopt, Index == 1);
  } catch (const std::exception& e) {
    avisa(platform::errorText(e));
  }
}

// Copies the service code into the box that asked: t[4] for "2", t[11] for "1". A double click
// also wants a description in the row, while Enter accepts a code alone. The panel closes even
// when nothing was copied.
void testemangueiras::escolheservico(bool duplo) {
  common::Shared& s = common::shared();
  if (TAB3->moveToCurrentRow()) {
    const db::RecordSet& rs = materiais->recordset();
    const db::Value codigo = rs[QStringLiteral("CODIGO")];
    if (!codigo.isNull() && (!duplo || !rs[QStringLiteral("DISCRIMINACAO")].text().isEmpty()))
      t[s.opcaoform == QLatin1String("2") ? 4 : 11]->setText(codigo.text());
  }
  Panel3D7->hide();
  t[s.opcaoform == QLatin1String("1") ? 11 : 4]->setFocus();
  // Cleared last, since both the target box and the focus above are chosen from it.
  s.opcaoform.clear();
}

void testemangueiras::TAB3_DblClick() { escolheservico(true); }

void testemangueiras::TAB3_KeyDown(int& KeyCode, int) {
  if (KeyCode == ui::vbKeyReturn) escolheservico(false);
}

void testemangueiras::Option2_Click(int Index) {
  // Without an order there is no client prefix to list by, so the list stays as it was.
  if (t[0]->text().isEmpty()) return;
  try {
    apontaordensdocliente(*data1, t[0]->text().left(5), Index == 1);
  } catch (const std::exception& e) {
    avisa(platform::errorText(e));
  }
}

void testemangueiras::escolheordem() {
  // With no current row the order box keeps its text, but focus still returns to it and the panel
  // closes.
  if (table4->moveToCurrentRow()) t[0]->setText(data1->recordset()[QStringLiteral("NUMERO RETIRADA")].text());
  t[0]->setFocus();
  panX1->hide();
}

void testemangueiras::table4_DblClick() { escolheordem(); }

void testemangueiras::table4_KeyDown(int& KeyCode, int) {
  if (KeyCode == ui::vbKeyReturn) escolheordem();
}

}  // namespace workshop
