// The replacement form's report items: parts of a period or of an order and
// their cost, the parts of a valve batch, the seals of the finalised orders,
// the production summary, and the NR 23 label of the order in hand.
//
// Every print empties the request first. A print that stages holds the
// station-wide staging lock from its first step to the end of rendering,
// and a failing step ends it with its message instead of printing what an
// earlier staging left.

#include "workshop/trocapecas/trocapecas_reports.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <functional>
#include <optional>
#include <stdexcept>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/wait_cursor.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "workshop/production_summary_record.h"
#include "workshop/trocapecas/trocapecas.h"

namespace workshop {

namespace {

namespace chave = common::chave;

// The period the user gives in the period dialog; false when left without
// two dates.
bool pedeperiodo(QDate& inicio, QDate& fim) {
  if (!common::pegaperiodo()) return false;
  const common::Shared& s = common::shared();
  inicio = common::readDayMonthYear(s.datainicial)->date();
  fim = common::readDayMonthYear(s.datafinal)->date();
  return true;
}

// The numbered steps of one print. A procedure that fails has shown its
// own message; any other failure shows "Erro N na linha L - text". Either
// ends the print. The staging lock, once taken, lasts as long as this.
class Impressao {
 public:
  Impressao() = default;
  Impressao(const Impressao&) = delete;
  Impressao& operator=(const Impressao&) = delete;

  Impressao& trava(int passo) {
    passos_.step(passo, [this] {
      if (db::Database* d = db::connections().database()) trava_.emplace(*d);
    });
    return *this;
  }
  Impressao& procedure(int passo, const QString& chave, const char* nome, const common::ProcedureValues& valores = {}) {
    passos_.step(passo, [this, chave, nome = QString::fromUtf8(nome), valores] {
      if (!common::executaprocedure(chave, nome, valores)) {
        procedurefalhou_ = true;
        throw std::runtime_error("procedure");
      }
    });
    return *this;
  }
  Impressao& passo(int numero, std::function<void()> corpo) {
    passos_.step(numero, std::move(corpo));
    return *this;
  }
  // What the parts templates read holds nothing of an earlier print.
  Impressao& limpapecas(int passo) {
    return procedure(passo, chave::BNC3, "EXCLUI_PECASCIL")
        .procedure(passo + 1, chave::BNC3, "LIMPA_PECAS1")
        .procedure(passo + 2, chave::BNC3, "LIMPA_NOVA_HIDRO");
  }
  void imprime(int passo, const QString& modelo, const QString& titulo) {
    passos_.step(passo, [modelo, titulo] {
      common::ReportRequest& r = common::relatorio();
      r.nomerelatorio = modelo;
      r.titulorelatorio = titulo;
      core::imprimerelatorio();
    });
    passos_.run([this](int numero, const platform::NumberedError& e) {
      if (!procedurefalhou_) registers::avisaerro(numero, e);
      return ui::StepRunner::stop();
    });
  }

 private:
  ui::StepRunner passos_;
  std::optional<db::StagingLock> trava_;
  bool procedurefalhou_ = false;
};

const QString kSeloQuantidades = QStringLiteral("Deseja o relatorio com quantidades produzidas?");

// "Sim" or "Não" to a question whose default answer is No.
bool confirma(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

}  // namespace

QString formulaselos(const QDate& inicio, const QDate& fim) {
  return QStringLiteral("{ORDEM.DATA FINALIZACAO} >= ") + report::dateLiteral(inicio) +
         QStringLiteral(" and {ORDEM.DATA FINALIZACAO} <= ") + report::dateLiteral(fim);
}

QString formulaperiodo(const QString& inicio, const QString& fim) {
  return QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("de .: ") + inicio + QStringLiteral(" até ..: ") + fim);
}

QString formulalotevalvula(const QString& lote) {
  return QStringLiteral("{NOVA HIDRO VALV.LOTE} = ") + report::textLiteral(lote);
}

void trocapecas::montarelatorios(ui::FormBuilder& b, QMenu* opc) {
  // Before the separator that leads to "Sai&r".
  QAction* antes = opc->actions().value(opc->actions().indexOf(cmd1) - 1);
  auto item = [&](const char* nome, const char* legenda, QKeySequence tecla = {}) {
    return registers::itemmenu(opc, nome, legenda, tecla, antes);
  };
  apor = item("apor", "Relatório de peças por periodo");
  relpecsub = item("relpecsub", "Relatório de peças Substituidas", QKeySequence(Qt::CTRL | Qt::Key_P));
  relcostu = item("relcostu", "Relatório Custo por O. Serviços", QKeySequence(Qt::CTRL | Qt::Key_D));
  relselprevs = item("relselprevs", "Relatorio de Selos por Data de finalização");
  resper = item("resper", "Relatório de Serviços Executados (Rastreabilidade)");
  cilin = item("cilin", "&Gerar Etiqueta NR 23", QKeySequence(Qt::CTRL | Qt::Key_I));
  pecast = registers::itemmenu(Imprimir, "pecast", "Relatório de Peças");
  b.onClick(apor, &trocapecas::apor_Click);
  b.onClick(relpecsub, &trocapecas::relpecsub_Click);
  b.onClick(relcostu, &trocapecas::relcostu_Click);
  b.onClick(pecast, &trocapecas::pecast_Click);
  b.onClick(relselprevs, &trocapecas::relselprevs_Click);
  b.onClick(resper, &trocapecas::resper_Click);
  b.onClick(cilin, &trocapecas::cilin_Click);
}

void trocapecas::apor_Click() {
  ui::WaitCursor ampulheta;
  common::limparelatorio();
  QDate inicio, fim;
  if (!pedeperiodo(inicio, fim)) return;
  Impressao()
      .trava(10)
      .limpapecas(20)
      .procedure(30, chave::BNC, "EXPORTA_PECAS_PARA_MESTRE2A", {inicio, fim})
      .procedure(40, chave::BNC3, "ATUALIZA_PECASCIL")
      .imprime(50, QStringLiteral("pecacil4"), QStringLiteral("Relatorio de peças substituidas por periodo"));
}

void trocapecas::relpecsub_Click() { imprimepecasos(false); }

void trocapecas::relcostu_Click() { imprimepecasos(true); }

void trocapecas::imprimepecasos(bool custo) {
  const common::Shared& s = common::shared();
  QString ordem = T[1]->text();
  if (ordem.isEmpty()) ordem = ui::dialogs().inputBox(QStringLiteral("Entre o número da O. Serviço!"), s.titulomsg);
  if (ordem.isEmpty()) {
    common::exibemensagem(QStringLiteral("Ação Cancelada!!"), ui::vbExclamation, s.titulomsg);
    T[1]->setFocus();
    return;
  }
  ui::WaitCursor ampulheta;
  common::limparelatorio();
  Impressao()
      .trava(10)
      .limpapecas(20)
      .procedure(30, chave::BNC4, "EXPORTA_PECAS_PARA_MESTRE2", {ordem})
      .procedure(40, chave::BNC4, "EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO", {ordem, true, true, true, true})
      .procedure(50, chave::BNC3, "ATUALIZA_PECASCIL")
      .imprime(60, custo ? QStringLiteral("pecacil3") : QStringLiteral("pecacil2"),
               custo ? QStringLiteral("Relatorio de Custo por peças substituidas")
                     : QStringLiteral("Relatorio de peças substituidas"));
}

void trocapecas::pecast_Click() {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("pecasval");
  r.titulorelatorio = QStringLiteral("Relatório de Peças");
  r.formulaselecao = formulalotevalvula(T[1]->text());
  core::imprimerelatorio();
}

void trocapecas::relselprevs_Click() {
  common::limparelatorio();
  QDate inicio, fim;
  if (!pedeperiodo(inicio, fim)) return;
  ui::WaitCursor ampulheta;
  Impressao impressao;
  const bool quantidades = confirma(kSeloQuantidades);
  if (quantidades)
    impressao.trava(10).procedure(20, chave::BNC4, "LIMPA_QUANTIDADE_DE_PRODUCAO").passo(30, [&] {
      resumoselos(common::bnc4(), inicio, fim);
    });
  impressao.passo(40, [&] { common::relatorio().formulaselecao = formulaselos(inicio, fim); })
      .imprime(50, quantidades ? QStringLiteral("seloq") : QStringLiteral("selo"),
               QStringLiteral("Relatório de Selos Utilizados"));
}

void trocapecas::resper_Click() {
  common::limparelatorio();
  QDate inicio, fim;
  if (!pedeperiodo(inicio, fim)) return;
  Impressao()
      .trava(10)
      .procedure(20, chave::BNC4, "EXCLUI_ORDEM1")
      .procedure(30, chave::BNC4, "ANEXA_Á_ORDEM2", {inicio, fim})
      .procedure(40, chave::BNC4, "LIMPA_QUANTIDADE_DE_PRODUCAO")
      .passo(50, [&] { resumoproducao(common::bnc(), common::bnc4(), inicio, fim); })
      .passo(60,
             [&] {
               const common::Shared& s = common::shared();
               common::relatorio().formula1 = formulaperiodo(s.datainicial, s.datafinal);
             })
      .imprime(70, QStringLiteral("resumoprodu"), QStringLiteral("Relatório de Resumo"));
}

// The label form takes the order from codigoselecionado when it activates.
void trocapecas::cilin_Click() {
  const QString ordem = T[1]->text();
  if (ordem.isEmpty()) return;
  common::shared().codigoselecionado = ordem;
  ui::forms().unload(objectName());
  ui::forms().show(QStringLiteral("nr23"));
}

}  // namespace workshop
