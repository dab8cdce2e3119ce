/*
 * Prints a topic quote, its cover version, its envelope and a blank form. Each staged print
 * follows the same path: check the right to print, take the staging lock, run the procedures that
 * fill the staged copies, set template and heading in the shared report request, and render. The
 * request is shared state, so a field that a function does not set keeps its earlier value.
 */
#include "sales/topic_quote_print.h"

#include <QAbstractButton>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "sales/quote_covers.h"
#include "sales/quote_print.h"
#include "security/rights.h"

namespace sales {

namespace chave = common::chave;

namespace {

// From the first staging step to the end of rendering no other station
// touches the staged copies.
struct Trava {
  // Without an open database `lock` stays empty. Otherwise the lock lives as long as the object,
  // so it must be a named local of the printing function.
  Trava() {
    if (db::Database* d = db::connections().database()) lock.emplace(*d);
  }
  std::optional<db::StagingLock> lock;
};

// Tells the user about a refusal itself, so callers just return.
bool podeimprimir() {
  if (security::direitos().podeimprimir) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  return false;
}

void proc(const QString& key, const char* nome, const common::ProcedureValues& valores = {}) {
  common::executaprocedure(key, QString::fromLatin1(nome), valores);
}

// The company the templates print in their heading.
void empresanomodelo(const QString& nome) {
  common::relatorio().formula1 = QStringLiteral("empresa = ") + report::textLiteral(nome);
}

// The cover company's name: the first row of COBERTURA; "" without one.
QString nomecobertura() {
  // The query names no order, so with several rows the database decides which comes first.
  db::RecordSet rs = common::bnc().query(QStringLiteral("SELECT NOME FROM COBERTURA"));
  if (rs.count() == 0) return {};
  rs.moveFirst();
  return rs[0].text();
}

}  // namespace

// An option outside 0 to 4 gives an empty name, just as estagiostopico gives it no procedures; the
// two must be extended together.
QString modelotopico(int opcao) {
  static const char* const modelos[] = {"NOVOORC", "NOVOORC1", "NOVOORC2", "NOVOORC3", "NOVOORC4"};
  return opcao >= 0 && opcao < 5 ? QString::fromLatin1(modelos[opcao]) : QString();
}

QStringList estagiostopico(int opcao) {
  // Template and staging belong together: options 1 to 3 share one pair of procedures, and option
  // 4 uses the pair that the cover print also runs.
  switch (opcao) {
    case 0:
      return {QStringLiteral("ENVORCTOPICOS2")};
    case 1:
    case 2:
    case 3:
      return {QStringLiteral("ENVORCTOPICOS"), QStringLiteral("MANDAEQUIP")};
    case 4:
      return {QStringLiteral("ENVORCTOPICOS1"), QStringLiteral("MANDAEQUIP1")};
    default:
      return {};
  }
}

// There is no cover template for option 4, so it gives an empty name here.
QString modelocoberturatopico(int opcao) {
  static const char* const modelos[] = {"NOVOORCa", "NOVOORC1a", "NOVOORC2a", "NOVOORC3a"};
  return opcao >= 0 && opcao < 4 ? QString::fromLatin1(modelos[opcao]) : QString();
}

void imprimetopico(int opcao, const TopicoImpresso& q) {
  if (!podeimprimir()) return;
  // Held until the function returns, which is after rendering; released earlier, another station
  // could replace the staged rows while the report reads them.
  Trava trava;
  proc(chave::BNC, "EXPORTA_CLIENTE_MESTRE2", {q.cliente});
  proc(chave::BNC7, "mandorcamento", {q.codigo});
  for (const QString& p : estagiostopico(opcao)) common::executaprocedure(chave::BNC7, p, {q.codigo});
  proc(chave::BNC, "MOVE_VENDEDORES_DE_ORC", {q.vendedor});
  common::relatorio().nomerelatorio = modelotopico(opcao);
  empresanomodelo(common::empresa().nomeempresa);
  exportarword(true);
  core::imprimerelatorio();
}

void imprimecoberturatopico(std::optional<int> opcao, const TopicoImpresso& q) {
  if (!podeimprimir()) return;
  common::ReportRequest& r = common::relatorio();
  // Without an option the template name already in the request is used, so the caller must have
  // set it.
  if (opcao) r.nomerelatorio = modelocoberturatopico(*opcao);
  Trava trava;
  proc(chave::BNC, "EXPORTA_CLIENTE_MESTRE2", {q.cliente});
  proc(chave::BNC7, "mandorcamento", {q.codigo});
  proc(chave::BNC7, "MANDAEQUIP1", {q.codigo});
  proc(chave::BNC, "MOVE_VENDEDORES_DE_ORC", {q.vendedor});
  proc(chave::BNC7, "ENVORCTOPICOS1", {q.codigo});
  r.titulorelatorio = QStringLiteral("Orçamento COBERTURA - ") + q.nome;
  // The heading carries the cover company, not the issuing one used by the ordinary print.
  empresanomodelo(nomecobertura());
  core::imprimerelatorio();
}

// The template depends on the issuing company's name, while the staged data depends only on the
// client.
void imprimeenvelopetopico(const QString& cliente) {
  if (!podeimprimir()) return;
  common::relatorio().nomerelatorio = modeloenvelope(common::empresa().nomeempresa);
  Trava trava;
  proc(chave::BNC4, "LIMPA_CADASTRO_DE_CLIENTES");
  proc(chave::BNC, "EXPORTA_CLIENTE", {cliente});
  proc(chave::BNC1, "EXCLUI_CLIENTES_DE_ORCAMENTO_FX");
  proc(chave::BNC4, "EXPORTA_CLIENTE_ENVELOPE");
  core::imprimerelatorio();
}

// Nothing is staged for the blank form, so no staging lock is needed.
void imprimebrancotopico() {
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Orçamento em branco");
  r.nomerelatorio = QStringLiteral("orcbranc");
  core::imprimerelatorio();
}

// Stages the same data as the cover print apart from the salesman, but takes no lock and renders
// nothing. The caller must hold the staging lock from before this call until its report is
// rendered, and must choose the template itself.
void estagiatopicoregistro(const QString& cliente, const QString& codigo) {
  proc(chave::BNC, "EXPORTA_CLIENTE_MESTRE2", {cliente});
  proc(chave::BNC7, "mandorcamento", {codigo});
  proc(chave::BNC7, "MANDAEQUIP1", {codigo});
  proc(chave::BNC7, "ENVORCTOPICOS1", {codigo});
  empresanomodelo(common::empresa().nomeempresa);
}

}  // namespace sales
