// "Lançar P1": the order's reports.

#include <QDateTime>
#include <QLineEdit>
#include <functional>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "secondline/ident1/ident1.h"
#include "secondline/p1_reports_record.h"
#include "workshop/order_parts_reports.h"

namespace secondline {

namespace chave = common::chave;

namespace {

// How often a failing staging step is tried before the staging is given up.
constexpr int kTentativas = 3;

// "erro", the number as a signed figure (a blank for its sign when it is
// not negative) and the standard text of that number.
QString textoerro(const platform::NumberedError& e) {
  const int numero = e.number();
  return QStringLiteral("erro ") + (numero < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(qAbs(numero)) +
         QStringLiteral(" ") + platform::errorText(e);
}

// The request of a report of the order's own table, selected by the order.
void relatoriodaordem(const char* modelo, const char* titulo, const char* campo, const QString& ordem) {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QString::fromLatin1(modelo);
  r.titulorelatorio = QString::fromUtf8(titulo);
  r.formulaselecao = QStringLiteral("{%1} = ").arg(QString::fromUtf8(campo)) + report::textLiteral(ordem);
  core::imprimerelatorio();
}

// Any failure of a report the handler does not catch itself.
void relata(const std::function<void()>& trabalho) {
  try {
    trabalho();
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(textoerro(e), ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
  }
}

// A date of the seals period: a valid answer, or the default for an empty
// one; asked again until one comes.
QString pegadata(const QString& prompt, const QString& padrao, bool avisa) {
  const common::Shared& s = common::shared();
  for (;;) {
    QString resposta = ui::dialogs().inputBox(prompt, s.titulomsg);
    if (resposta.isEmpty()) return padrao;
    if (common::readDayMonthYear(resposta)) return resposta;
    const bool longo = resposta.size() > 5;  // the normaliser tells of those itself
    common::formatadata(resposta);
    if (!resposta.isEmpty() && common::readDayMonthYear(resposta)) return resposta;
    if (avisa && !longo) common::exibemensagem(QStringLiteral("Data Inválida!"), 48, s.titulomsg);
  }
}

QVariant dia(const QString& texto) {
  const auto d = common::readDayMonthYear(texto);
  return d ? QVariant(QDateTime(d->date(), QTime(0, 0))) : QVariant();
}

}  // namespace

// Stages the order for the complete order report: the staging emptied,
// the order's row copied (a failing copy is tried again, three times at
// most) and its cylinders staged.
bool ident1::imprime() {
  const QString ordem = T[0]->text();
  if (!common::executaprocedure(chave::BNC3, QStringLiteral("LIMPA_NOVA_HIDRO"))) return false;
  for (int tentativa = 1;; ++tentativa) {
    try {
      estagiaordemp1(common::bnc4(), ordem);
      break;
    } catch (const platform::NumberedError& e) {
      ui::dialogs().msgBox(textoerro(e), ui::vbExclamation | ui::vbOKOnly, QStringLiteral("errimp:"));
      if (tentativa >= kTentativas) return false;
    }
  }
  return common::executaprocedure(chave::BNC4, QStringLiteral("ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2"), {ordem});
}

void ident1::i_Click() {
  try {
    workshop::comestagio([this] {
      if (!imprime()) return;
      common::limparelatorio();
      common::ReportRequest& r = common::relatorio();
      r.nomerelatorio = QStringLiteral("HIDROP1");
      r.titulorelatorio = QStringLiteral("Relatório de Ordem de Serviço");
      core::imprimerelatorio();
    });
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(textoerro(e), ui::vbExclamation | ui::vbOKOnly, QStringLiteral("ERORth"));
  }
}

void ident1::inspfinal_Click() {
  relata([this] { relatoriodaordem("inspecio", "Relatório de Inspeção final", "LOTES INSPECIONADOS.OS/LOTE", T[0]->text()); });
}

void ident1::nconf_Click() {
  relata([this] { relatoriodaordem("nconf", "Relatório de Não conformidades", "NCONFORMIDADES.OS", T[0]->text()); });
}

void ident1::reponsa_Click() {
  relata([this] { relatoriodaordem("RESPONSA", "Relatório de Responsaveis", "RESPONSA SERVICOS.OS", T[0]->text()); });
}

// The seals of a period: the start date stays in datainicial.
void ident1::selosx_Click() {
  common::Shared& s = common::shared();
  s.datainicial = pegadata(QStringLiteral("Entre a Data Inicial!") + QChar(13) + QStringLiteral("Deixe em Branco para Todos!"),
                           QStringLiteral("01/01/98"), false);
  const QString fim =
      pegadata(QStringLiteral("Entre a Data Final!") + QChar(13) + QStringLiteral("Deixe em Branco para até a Data de Hoje!"),
               ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")), true);
  relata([&] {
    workshop::comestagio([&] {
      QString bnc5 = QStringLiteral("bnc5");
      if (!common::executaprocedure(chave::BNC4, QStringLiteral("LIMPA_ORDEM1")) ||
          !common::executaprocedure(chave::BNC4, QStringLiteral("LIMPA_ORDEM")) ||
          !common::executaprocedure(bnc5, QStringLiteral("TOTALIZA_SELOS"), {dia(s.datainicial), dia(fim)}) ||
          !common::executaprocedure(chave::BNC4, QStringLiteral("TOTAL_SELOS")))
        return;
      common::limparelatorio();
      common::ReportRequest& r = common::relatorio();
      r.nomerelatorio = QStringLiteral("selosp1");
      r.titulorelatorio = QString();
      core::imprimerelatorio();
    });
  });
}

}  // namespace secondline
