// "Identificação de Extintor": the batch's reports and the parts hand-overs.

#include <QAction>
#include <QLineEdit>
#include <functional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "secondline/ident/ident.h"
#include "secondline/ident1/ident1.h"
#include "secondline/ident1/ident1_failures.h"
#include "secondline/ident_reports_record.h"
#include "security/rights.h"
#include "workshop/order_parts_reports.h"

namespace secondline {

namespace chave = common::chave;

namespace {

// Staging empties the work tables other users' reports read: it needs the
// right to print.
bool podeestagiar() {
  if (security::direitos().podeimprimir) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"), 48, common::shared().titulomsg);
  return false;
}

// The order reports' staging emptied (a failing procedure was told; the
// staging goes on) and the batch's order row copied in. Throws DbError.
void estagia(const QString& lote) {
  common::executaprocedure(chave::BNC3, QStringLiteral("LIMPA_NOVA_HIDRO"));
  estagialote(common::bnc4(), lote);
}

// Under the staging lock: the batch staged, then `depois` (a failing
// copy is told, and nothing follows it).
void estagiaepois(const QString& lote, const std::function<void()>& depois) {
  workshop::comestagio([&] {
    try {
      estagia(lote);
    } catch (const db::DbError& e) {
      avisafalha(e);
      return;
    }
    depois();
  });
}

// The request of a report selected by one field of the batch number.
void relatoriodolote(const char* modelo, const char* campo, const QString& lote) {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QString::fromLatin1(modelo);
  r.formulaselecao = QStringLiteral("{%1} = ").arg(QString::fromUtf8(campo)) + report::textLiteral(lote);
  core::imprimerelatorio();
}

// The first steps of both parts hand-overs: nothing without a batch, a
// message for a batch with no saved cylinder; otherwise the batch and the
// cylinder are handed over in the shared texts.
bool entregalote(ident& f) {
  const QString lote = f.T[0]->text();
  if (lote.isEmpty()) return false;
  if (f.dt[1]->recordset().count() == 0) {
    common::exibemensagem(QStringLiteral("O.S Não esta Salva"), 0, QString());
    return false;
  }
  f.prazos.etapa = PrazosCilindro::Pecas;
  common::Shared& s = common::shared();
  s.codigoselecionado = lote;
  s.opcaoform = lote.left(5);
  s.linha = f.T[1]->text();
  return true;
}

// The parts forms open over the entry form: modally while it is modal.
ui::ShowMode sobre(const ident& f) { return f.isModal() ? ui::ShowMode::Modal : ui::ShowMode::Free; }

}  // namespace

// The menu items of this concern.
void ident::ligarelatorios(ui::FormBuilder& b) {
  const std::pair<QAction*, void (ident::*)()> itens[] = {
      {peca, &ident::pec1_click},         {inspfinal, &ident::inspfinal_Click}, {nconf, &ident::nconf_Click},
      {reponsa, &ident::reponsa_Click},   {i, &ident::i_Click},                 {tarvo, &ident::tarvo_Click},
  };
  for (const auto& [acao, handler] : itens) b.onClick(acao, handler);
}

void ident::imprime() {
  if (podeestagiar()) estagiaepois(T[0]->text(), [] {});
}

// "&O.S Completo": the batch staged, then printed under the same lock.
void ident::i_Click() {
  common::limparelatorio();
  if (!podeestagiar()) return;
  estagiaepois(T[0]->text(), [] {
    common::ReportRequest& r = common::relatorio();
    r.nomerelatorio = QStringLiteral("HIDROP1f");
    r.titulorelatorio = QStringLiteral("Relatório de Ordem de Serviço");
    core::imprimerelatorio();
  });
}

void ident::inspfinal_Click() { relatoriodolote("inspecio", "LOTES INSPECIONADOS.OS/LOTE", T[0]->text()); }

void ident::nconf_Click() { relatoriodolote("nconf", "NCONFORMIDADES.OS", T[0]->text()); }

void ident::reponsa_Click() { relatoriodolote("RESPONSA", "RESPONSA SERVICOS.OS", T[0]->text()); }

// The painting report: any failure of its steps is told as the report
// not found.
void ident::pntura_Click() {
  common::limparelatorio();
  if (!podeestagiar()) return;
  try {
    workshop::comestagio([this] {
      estagia(T[0]->text());
      if (db::sharedRecordSet(QStringLiteral("rsordem")).eof()) return;
      common::ReportRequest& r = common::relatorio();
      r.nomerelatorio = QStringLiteral("hidron1");
      r.titulorelatorio = QStringLiteral("Relatório de Ordem de Serviço");
      r.formulaselecao = QStringLiteral(
          "{NOVA HIDRO.INSPEÇAO} = FALSE AND {NOVA HIDRO.RECARGA} = false AND {NOVA HIDRO.TESTE} = FALSE AND "
          "{NOVA HIDRO.PINTURA} = true");
      r.formula1 = QStringLiteral("relat='RELATÓRIO DE PINTURAS'");
      core::imprimerelatorio();
    });
  } catch (const platform::NumberedError&) {
    common::exibemensagem(QStringLiteral("Relatório Não Encontrado.."), 0, QString());
  }
}

// The parts of the batch's cylinders for the services flagged (true is
// -1): a failing procedure was told and the next one runs.
void ident::ns(short& recarga, short& teste, short& pintura, short& inspecao) {
  common::limparelatorio();
  if (!podeestagiar()) return;
  const QString lote = T[0]->text();
  workshop::comestagio([&] {
    common::executaprocedure(chave::BNC3, QStringLiteral("EXCLUI_PECASCIL"));
    common::executaprocedure(chave::BNC3, QStringLiteral("LIMPA_NOVA_HIDRO"));
    common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("EXPORTA_PECAS_PARA_MESTRE2"), {lote.left(5), lote});
    const bool todos = recarga != 0 && teste != 0 && pintura != 0 && inspecao != 0;
    common::executaprocedure(
        chave::BNC4,
        todos ? QStringLiteral("EXPORTA_NOVA_HIDRO_P/_MESTRE2_PECAS_COMPLETO") : QStringLiteral("EXPORTA_NOVA_HIDRO_P/_MESTRE2"),
        {lote, recarga != 0, teste != 0, pintura != 0, inspecao != 0});
    common::executaprocedure(chave::BNC3, QStringLiteral("ATUALIZA_PECASCIL"));
    common::executaprocedure(chave::BNC3, QStringLiteral("EXCLUIR_NULOS"));
    common::relatorio().nomerelatorio = QStringLiteral("pecascil");
    core::imprimerelatorio();
  });
}

// F4: the parts replaced on the cylinder in hand.
void ident::pec1_click() {
  if (!entregalote(*this)) return;
  abretrocapecas(T[0]->text(), T[1]->text(), sobre(*this));
}

// The parts noted for the batch, with the withdrawal-order form closed.
void ident::pecd_Click() {
  if (!entregalote(*this)) return;
  ui::forms().unload(QStringLiteral("ordemretira"));
  ui::FormBase* anotar = ui::forms().get(QStringLiteral("anotarpecas"));
  if (!anotar) return;
  if (auto* t1 = anotar->control<QLineEdit>(QStringLiteral("t(1)"))) t1->setText(common::shared().codigoselecionado);
  ui::forms().show(QStringLiteral("anotarpecas"), sobre(*this));
}

void ident::tarvo_Click() {
  if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
}

}  // namespace secondline
