// The initial approval of the topic quote in hand (F8): the checks that
// open the approval panel panapr, and its "Ok" that records the approval
// and turns the quote into a withdrawal order.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/step_error.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_counter.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_boxes.h"
#include "sales/quote_record.h"
#include "sales/topic_approval_record.h"
#include "sales/topic_quote_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

namespace {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

void avisafalha(const platform::NumberedError& e, int linha) {
  const auto* passo = dynamic_cast<const core::StepError*>(&e);
  avisa(QStringLiteral("Erro: %1 na linha: %2 - %3").arg(e.number()).arg(passo ? passo->step() : linha).arg(e.description()));
}

bool confirma(const QString& pergunta) {
  return ui::dialogs().msgBox(pergunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1, common::shared().titulomsg) ==
         ui::vbYes;
}

}  // namespace

void avulsos2::montaaprovacao(ui::FormBuilder& b) {
  auto* la = static_cast<QGridLayout*>(panapr->layout());
  Command10 = b.add<QPushButton>(QStringLiteral("Command10"), panapr);
  Command10->setText(QStringLiteral("Ok"));
  la->addWidget(Command10, la->rowCount(), 0, Qt::AlignRight);
  panapr->resize(panapr->width(), panapr->sizeHint().height());
  b.onClick(Command10, &avulsos2::Command10_Click);
}

void avulsos2::apr_Click() {
  const std::optional<QString> chave = codigo();
  try {
    if (valortexto(TOTAL->text()) == 0 || !chave || !temlinhastopico(common::bnc7(), *chave))
      avisa(QStringLiteral("Você Esta Aprovando Um Orçamento Sem Valores ou Sem Dados"));
    if (!security::direitos().podegravar) {
      security::ponteiropadrao();
      avisa(QStringLiteral("Desculpe você Não esta Autorizado a Salvar."));
      return;
    }
    if (chave && aprovacaofinaltopico(common::bnc7(), t[0]->text(), *chave)) {
      avisa(QStringLiteral("Este Orçamento Já Teve Aprovação Final!\nImpossivel Continuar!"));
      return;
    }
  } catch (const platform::NumberedError& e) {
    avisafalha(e, 3);
    return;
  }
  panapr->raise();
  panapr->show();
  t[22]->setFocus();
}

void avulsos2::Command10_Click() {
  ui::WaitCursor ampulheta;
  const std::optional<QString> chave = codigoouaviso();
  if (!chave) return;
  AprovacaoTopicoInicial a;
  try {
    // A quote stored under a number a quote holds too (as an earlier
    // version numbered them) cannot have an order of its own.
    const bool guardado = registers::existetopico(common::bnc7(), *chave);
    if (guardado && registers::existeorcamento(common::bnc7(), *chave)) {
      avisa(avisonumerocompartilhado(*chave, false));
      return;
    }
    // Only the creator recorded in the quote's own header may approve it
    // when the settings say so.
    if (const std::optional<CabecalhoTopico> h = lecabecalhotopico(common::bnc7(), *chave); h && somentecriador(h->usuario)) {
      avisa(mensagemsomentecriador(h->usuario));
      return;
    }
    const std::optional<QDateTime> data = common::readDayMonthYear(t[21]->text());
    if (t[22]->text().trimmed().isEmpty() || !data || !data->date().isValid()) {
      avisa(QStringLiteral("É nescessário pelo menos o nome da pessoa que aprovou este orçamento!"));
      t[22]->setFocus();
      return;
    }
    a.codigo = *chave;
    a.cliente = t[0]->text();
    a.nomecliente = t[5]->text();
    a.vendedor = t[18]->text();
    a.validade = t[11]->text();
    a.total = db::Money::fromDouble(valortexto(TOTAL->text()));
    a.transportadora = cb1->currentText();
    a.dataaprovacao = data->date();
    a.aprovador = t[22]->text();
    a.pedido = t[7]->text();
    a.usuario = security::usuario().usuariologado;
    a.hoje = ui::clock().today();
    a.diasretorno = int(db::toInteger(common::configuracoes().configuracao[36]));
    // Both questions come before anything is written.
    a.agenda = confirma(QStringLiteral("Deseja Agendar para o Tele-Marketing!"));
    // A quote not stored yet has no order of its own: one under its number
    // is another document's, and its approval takes another number.
    a.ordem = !(guardado && temordemtopico(common::bnc4(), a.codigo)) ||
              confirma(QStringLiteral("Já Foi Anotado Aprovação!! \rAnotar Novamente?"));
  } catch (const platform::NumberedError& e) {
    avisafalha(e, 2);
    return;
  }
  try {
    bool aprovada = false;
    const NumeroNovo n = tomanumerotopico(common::bnc7(), *chave, [&](const QString& codigo) {
      a.codigo = codigo;
      aprovada = gravaaprovacaotopico(db::connections(), a);
    });
    if (!adotanumero(*chave, n)) return;
    if (!aprovada) {
      avisa(avisonumerocompartilhado(n.orcamento, false));
      return;
    }
  } catch (const platform::NumberedError& e) {
    // Nothing was written: the panel stays as typed.
    avisafalha(e, 4);
    return;
  }
  seguelinhas();
  chk->setChecked(true);
  // Without the order written again the panel stays open.
  if (a.ordem) panapr->hide();
}

}  // namespace sales
