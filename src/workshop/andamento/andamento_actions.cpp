// What the progress form does with the order in hand: the save, the
// "Salvar" button's checks of the finalisation date against the order's
// seals, reopening a finalised order behind the release password, deleting
// the order's progress row, the portal transfer, the delivery list and the
// two reports by period.

#include <QLineEdit>
#include <QPushButton>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"
#include "workshop/andamento/andamento.h"
#include "workshop/andamento_record.h"
#include "workshop/andamento/andamento_reports.h"
#include "workshop/andamento/andamento_stages.h"

namespace workshop {
namespace {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// The error box of the finalisation checks: "erro N na linha L".
void erronalinha(int passo, const std::exception& e) {
  const auto* numerado = dynamic_cast<const platform::NumberedError*>(&e);
  ui::dialogs().msgBox(
      QStringLiteral("erro %1 na linha %2 - %3").arg(numerado ? numerado->number() : 5).arg(passo).arg(platform::errorText(e)),
      ui::vbExclamation, common::shared().titulomsg);
}

// Another area's form by name, loaded; nullptr when the program has none.
ui::FormBase* formulario(const QString& nome) { return ui::forms().has(nome) ? ui::forms().get(nome) : nullptr; }

}  // namespace

std::optional<AndamentoLido> andamento::lidoparagravar() const {
  if (lido_.numero.isEmpty() || lido_.numero != t[0]->text()) return std::nullopt;
  return lido_;
}

void andamento::salv_Click() {
  const QString numero = t[0]->text();
  // No to a field changed meanwhile shows the order again as its load does.
  const GravacaoAndamento gravacao = gravaandamento(caixas(), windowTitle(), lidoparagravar(), [this, numero] {
    t[0]->setText(numero);
    t_LostFocus(0);
  });
  if (gravacao.transferir) CommandXPFree2->setVisible(*gravacao.transferir);
  if (gravacao.gravou) {
    if (gravacao.lido) lido_ = *gravacao.lido;
    try {
      apontaandamentos(*dat, numero);
      apontaordemprincipal(*data1, numero);
    } catch (const std::exception& e) {
      registers::avisaerro(1140, e);
    }
  }
  t[0]->setFocus();
}

void andamento::CommandXPFree1_Click() {
  // The seals are compared with the finalisation date, so it must be one.
  const auto finalizacao = common::readDayMonthYear(t[kFinalizacaoAndamento.caixa]->text());
  if (!finalizacao) {
    avisa(QStringLiteral("A Data da Finalização Não é Uma Data Válida!"));
    return;
  }
  UsoDosSelos selos;
  try {
    selos = ultimousodosselos(common::bnc6(), t[0]->text());
  } catch (const std::exception& e) {
    erronalinha(10, e);
    return;
  }
  if (selos.temselos) {
    if (!selos.ultimouso.isNull() && selos.ultimouso > *finalizacao) {
      avisa(QStringLiteral("Esta Data Não Pode Ser Utilizada Porque é Inferior a Data de Lancamento Dos Sêlos!!") + QChar(13) +
            QStringLiteral("Data do Uso dos Sêlos: ") + db::RecordSetModel::displayText(selos.ultimouso));
      return;
    }
  } else {
    if (!common::confirma(QStringLiteral("Esta Ordem de Serviço Não tem selos Lançados isto esta correto??"))) {
      avisa(QStringLiteral("Finalização não pode ser completada!!"));
      return;
    }
    avisa(
        QStringLiteral("Caso Não Tenha Lançados os Sêlos Ainda, Não continue Esta Finalização, Pois não Será Possivel "
                       "Lançar Selos Com a Ordem de Serviços Finalizada!!"));
    if (!common::confirma(QStringLiteral("Deseja Finalizar Esta Ordem Mesmo ela Estando Sem Sêlos??"))) return;
  }
  salv_Click();
}

void andamento::CommandXPFree2_Click() {
  common::shared().codigoselecionado = t[0]->text();
  ui::FormBase* f = formulario(QStringLiteral("transfer"));
  if (!f) return;
  if (QWidget* g = f->findChild<QWidget*>(QStringLiteral("gr"))) g->show();
  if (QWidget* g1 = f->findChild<QWidget*>(QStringLiteral("gr1"))) g1->hide();
  ui::forms().show(QStringLiteral("transfer"), ui::ShowMode::Modal);
}

void andamento::CommandXPFree3_Click() {
  const db::RecordSet& rs = dat->recordset();
  if (!rs.isOpen() || rs.eof() || rs.bof()) return;
  avisa(QStringLiteral("Ordem de Serviço Já Finalizada Para alteração será necessaria a Senha!"));
  if (!security::liberaalteracao(2)) return;
  habilitaetapas(true);
}

void andamento::CommandXPFree4_Click() {
  if (ui::forms().has(QStringLiteral("abastec"))) ui::forms().show(QStringLiteral("abastec"), ui::ShowMode::Modal);
}

void andamento::excl_Click() {
  if (!security::direitos().podeexcluir) {
    avisa(QStringLiteral("Você não esta autorizado a excluir!"));
    return;
  }
  const QString numero = t[0]->text();
  try {
    apontaandamentos(*dat, numero);
    db::RecordSet& rs = dat->recordset();
    if (rs.count() == 0) return;
    if (!common::confirma(QStringLiteral("Deseja realmente Excluir?"))) return;
    if (!common::confirma(QStringLiteral("Confirme?"))) return;
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu Andamento ") + numero + u',', windowTitle(),
                          QStringLiteral("false"));
    rs.moveFirst();
    excluiandamento(common::bnc4(), rs["id"].toInt());
    apontatodosandamentos(*dat);
  } catch (const std::exception& e) {
    registers::avisaerro(6, e);
    return;
  }
  common::limpatela(*this);
  lido_ = {};
}

void andamento::period_Click() { imprimeentradasandamento(); }

void andamento::prn_Click() { imprimesaidasandamento(); }

}  // namespace workshop
