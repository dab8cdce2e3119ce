// The save of a return ("&Ok") and the print of the returns of a period
// ("Imprimir Devoluções").

#include <QLabel>
#include <QLineEdit>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/devolucao.h"
#include "purchasing/return_record.h"
#include "registers/step_error.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace purchasing {
namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

}  // namespace

void devolucao::Command1_Click(int) {
  common::Shared& s = common::shared();
  // 1 and 2: the right, then the confirmation.
  if (!security::direitos().podegravar) return aviso(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  if (ui::dialogs().msgBox(QStringLiteral("Confirme!"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg) !=
      ui::vbYes)
    return;
  // A quantity that is no number above zero writes nothing.
  const std::optional<double> q = quantidadedevolvida(M->text());
  if (!q) {
    aviso(QStringLiteral("Quantidade Inválida!"));
    M->setFocus();
    return;
  }
  const QDate hoje = ui::clock().today();
  Devolucao d;
  d.tipo = tipo();
  d.nota = t[0]->text();
  d.produto = t[1]->text();
  d.lote = t[2]->text();
  d.quantidade = *q;
  d.ccusto = t[4]->text();
  // 11: a date that is not valid is today's.
  const std::optional<QDateTime> data = t[3]->text().trimmed().isEmpty() ? std::nullopt : common::readDayMonthYear(t[3]->text());
  if (!data || !data->isValid()) t[3]->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  d.data = data && data->isValid() ? data->date() : hoje;
  d.digitador = security::usuario().usuariologado;
  d.formulario = windowTitle();
  d.cnpj = common::empresa().cnpjempresa;

  ResultadoDevolucao r;
  try {
    // 3 to 6: the note, the batch, the product and the sold item.
    const ConferenciaDevolucao c = confereDevolucao(common::bnc(), d);
    switch (c.resultado) {
      case ConferenciaDevolucao::Conferida:
        break;
      case ConferenciaDevolucao::SemNota:
        return aviso(QStringLiteral("Nota Fiscal Não Cadastrada! Será Impossivel Salvar!"));
      case ConferenciaDevolucao::SemLote:
        return aviso(QStringLiteral("Lote Não Existe Será Impossivel Salvar!"));
      case ConferenciaDevolucao::SemProduto:
        return aviso(QStringLiteral("Produto Não Cadastrado Será Impossivel Salvar!"));
      case ConferenciaDevolucao::SemItem:
        aviso(QStringLiteral("Este Produto Não Consta nesta Nota!\rImpossivel Continuar!"));
        mostraitens(ItensDaNota::Recusados);
        return;
    }
    // 7 to 12 in one transaction.
    r = devolve(common::bnc(), d, c, hoje);
  } catch (const std::exception& e) {
    // Nothing was written: the entry stays for the user to try again.
    registers::avisaerro(7, e);
    return;
  }
  switch (r.resultado) {
    case ResultadoDevolucao::Devolvida:
      break;
    case ResultadoDevolucao::Conflito:
      return aviso(
          QStringLiteral("Este item da nota foi alterado por outra estação e nada foi gravado. Confira a nota e "
                         "salve novamente."));
    case ResultadoDevolucao::SemProduto:
      return aviso(QStringLiteral("Produto Não Cadastrado Será Impossivel Salvar!"));
    case ResultadoDevolucao::SemLote:
      return aviso(QStringLiteral("Lote Não Existe Será Impossivel Salvar!"));
    case ResultadoDevolucao::Excede:
      M->setFocus();
      return aviso(QStringLiteral("A Quantidade Devolvida é Maior que a Vendida nesta Nota!\rVendida..: ") +
                   common::textoptbr(r.vendida));
    case ResultadoDevolucao::SemBaixa:
      M->setFocus();
      return aviso(QStringLiteral("Desta nota só saíram do estoque %1 deste produto que ainda não voltaram: nada foi gravado.")
                       .arg(common::textoptbr(r.vendida)));
  }
  // 13: the items read again, the return shown, the form cleared but for
  // the note number and the kind.
  ui::resumeNext([&] {
    data1->refresh();
    listadevolucao(*data2, d.tipo, d.cnpj, d.nota, d.produto, d.lote);
  });
  common::limpatela(*this);
  t[0]->setText(d.nota);
  l->clear();
  t[0]->setFocus();
}

void devolucao::imprimir_Click() {
  common::Shared& s = common::shared();
  const ui::WaitCursor ocupado;
  const bool periodo = common::pegaperiodo();
  const std::optional<QDateTime> inicio = periodo ? common::readDayMonthYear(s.datainicial) : std::nullopt;
  const std::optional<QDateTime> fim = periodo ? common::readDayMonthYear(s.datafinal) : std::nullopt;
  if (!inicio || !fim || !inicio->isValid() || !fim->isValid()) return;
  // A request of its own: nothing an earlier print left goes along.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Devoluções");
  r.formulaselecao = selecaodevolucoes(inicio->date(), fim->date(), common::empresa().cnpjempresa);
  // The slot's text from the dates read, so no quote reaches the formula.
  const QString formato = QStringLiteral("dd/MM/yyyy");
  r.formula1 = QStringLiteral("PERI='Período Inicial.: ") + inicio->date().toString(formato) + QStringLiteral(" até ..: ") +
               fim->date().toString(formato) + QStringLiteral("'");
  r.nomerelatorio = QStringLiteral("devoluca");
  core::imprimerelatorio();
}

}  // namespace purchasing
