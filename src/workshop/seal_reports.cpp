/*
 * Builds the seal reports' menu and turns each choice into a filled report request handed to the
 * print dialog. A handler clears the request, asks for its limits, gives up on a cancel or empty
 * answer, and otherwise fills the request through one helper that also manages the wait pointer.
 * The answers travel in the shared datainicial and datafinal, which hold dates, seal numbers or a
 * client number depending on the report. Three reports select on the units of NOVA HIDRO and the
 * damaged one on SELOS INUTILIZADOS, so none of these selections reads the register itself.
 */
#include "workshop/seal_reports.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <exception>
#include <functional>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "registers/client_record.h"
#include "registers/form_menus.h"
#include "registers/register_values.h"
#include "security/form_frame.h"

namespace workshop {

namespace {

// The formula's date function as these reports write it.
QString datadaformula(const QDate& d) { return QStringLiteral("date(") + report::dateArguments(d) + u')'; }

// A text that cannot be read yields an invalid QDate rather than an exception.
QDate dia(const QString& texto) { return common::readDayMonthYear(texto).value_or(QDateTime()).date(); }

// An input box of the seal reports: the request over "Deixe em Branco Para
// Cancelar"; "" for an empty answer or a cancel.
QString pergunta(const char* pedido) {
  return ui::dialogs().inputBox(QString::fromUtf8(pedido) + QStringLiteral("\rDeixe em Branco Para Cancelar"),
                                common::shared().titulomsg);
}

// The request filled, then the print dialog under the wait pointer.
void imprime(const std::function<void(common::ReportRequest&)>& preenche) {
  // If filling or printing throws, the last line here is skipped; the catch in
  // montarelatoriosselos then restores the pointer.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The request is shared and each report sets only some of its fields, hence limparelatorio at
  // the start of every handler.
  preenche(common::relatorio());
  core::imprimerelatorio();
  security::ponteiropadrao();
}

}  // namespace

// Both ends are included, so the same day given twice selects that one day.
QString faixadedatas(const QString& campo, const QDate& inicio, const QDate& fim) {
  return campo + QStringLiteral(" >= ") + datadaformula(inicio) + QStringLiteral(" and ") + campo + QStringLiteral(" <= ") +
         datadaformula(fim);
}

// Captions and handlers pair by position: a new report needs an entry at the same index in both
// arrays.
void montarelatoriosselos(QMenu& menu, OrigemSelos origem) {
  const std::pair<const char*, const char*> itens[] = {{"selop", "Selos por Período Data"},
                                                       {"selonum", "Selos por Período Número"},
                                                       {"selocli", "Selos por Cliente"},
                                                       {"selod", "Selos Danificados"}};
  const std::function<void()> handlers[] = {[origem] { selop_Click(origem); }, [] { selonum_Click(); }, [] { selocli_Click(); },
                                            [] { selod_Click(); }};
  for (size_t i = 0; i < std::size(itens); ++i) {
    QAction* a = registers::itemmenu(&menu, itens[i].first, itens[i].second);
    // The handler is copied because the array is gone when the action fires. With the menu as
    // context, the connection ends when the menu is destroyed.
    QObject::connect(a, &QAction::triggered, &menu, [h = handlers[i]] {
      try {
        h();
      } catch (const std::exception& e) {
        // The pointer comes back before the message, since the error may have left the wait
        // pointer on.
        security::ponteiropadrao();
        common::exibemensagem(platform::errorText(e), 48, common::shared().titulomsg);
      }
    });
  }
}

void selop_Click(OrigemSelos origem) {
  common::limparelatorio();
  if (!common::pegaperiodo()) return;
  const common::Shared& s = common::shared();
  imprime([&](common::ReportRequest& r) {
    r.nomerelatorio = QStringLiteral("Selo1");
    r.titulorelatorio = QStringLiteral("Relatório de Selos por Data");
    r.formula1 = QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("Período Inicial de..: ") + s.datainicial +
                                                                 QStringLiteral(" até ..: ") + s.datafinal);
    // Only this origin narrows the report to approved units that carry a seal; the period applies
    // to either case.
    if (origem == OrigemSelos::Identifica)
      r.formulaselecao = QStringLiteral("{NOVA HIDRO.aprovado}= True and len({NOVA HIDRO.numero do selo}) > 0");
    r.formulaselecao2 = faixadedatas(QStringLiteral("{NOVA HIDRO.DATA SAIDA}"), dia(s.datainicial), dia(s.datafinal));
    r.campoordenacao = QStringLiteral("+{NOVA HIDRO.DATA SAIDA}");
  });
}

// The seal numbers borrow the shared period fields, and the first stays there even if the second
// question is cancelled. As text, a range from "100" to "200" also takes in "1500".
void selonum_Click() {
  common::limparelatorio();
  common::Shared& s = common::shared();
  s.datainicial = pergunta("Digite o Selo Inicial");
  if (s.datainicial.isEmpty()) return;
  s.datafinal = pergunta("Digite o Selo Final");
  if (s.datafinal.isEmpty()) return;
  imprime([&](common::ReportRequest& r) {
    r.nomerelatorio = QStringLiteral("Selo1");
    // Seal numbers are texts: the range compares as text.
    r.formulaselecao2 = QStringLiteral("{NOVA HIDRO.NUMERO DO SELO} >= ") + report::textLiteral(s.datainicial) +
                        QStringLiteral(" AND {NOVA HIDRO.NUMERO DO SELO} <=") + report::textLiteral(s.datafinal);
    r.titulorelatorio = QStringLiteral("Relatório de Selos por Numero");
    r.formula1 = QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("Período Inicial de Selo..: ") + s.datainicial +
                                                                 QStringLiteral(" até ..: ") + s.datafinal);
  });
}

void selocli_Click() {
  common::limparelatorio();
  common::Shared& s = common::shared();
  const QString resposta = pergunta("Digite o Número do Cliente");
  if (resposta.isEmpty()) return;
  // The normalised number serves both the lookup and the selection, so the client found is the one
  // reported.
  s.datainicial = registers::zeros(resposta, 5);
  // Looked up before printing starts, so an unregistered client gets the message without the wait
  // pointer, and the name can be used in the caption.
  const std::optional<QString> nome = registers::nomedocliente(common::bnc(), s.datainicial);
  if (!nome) {
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!"), 48, s.titulomsg);
    return;
  }
  imprime([&](common::ReportRequest& r) {
    r.nomerelatorio = QStringLiteral("Selo1");
    r.titulorelatorio = QStringLiteral("Relatório de Selos Cliente");
    r.formulaselecao2 = QStringLiteral("{NOVA HIDRO.NUMERO DO CLIENTE} = ") + report::textLiteral(s.datainicial);
    r.formula1 = QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("Selos do cliente..: ") + *nome);
  });
}

void selod_Click() {
  common::limparelatorio();
  common::Shared& s = common::shared();
  s.opcaoform.clear();
  if (!common::pegaperiodo()) return;
  imprime([&](common::ReportRequest& r) {
    r.nomerelatorio = QStringLiteral("danifica");
    r.titulorelatorio = QStringLiteral("Relatório de Selos Danificados");
    r.formula1 = QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("A partir de ..: ") + s.datainicial);
    // DATA is the day danificaselo recorded. A seal marked damaged again had its earlier entry
    // deleted there, so it appears under its latest day only.
    r.formulaselecao = faixadedatas(QStringLiteral("{SELOS INUTILIZADOS.DATA}"), dia(s.datainicial), dia(s.datafinal));
  });
}

}  // namespace workshop
