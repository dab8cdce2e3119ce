/*
 * Shows a form that deletes received mail by year. Each activation runs preenche, which asks
 * anosdeemails for the years and puts them on a fixed set of six boxes. The year travels in a
 * box's Tag property, which the button's handler reads back and gives to apagaano. After the
 * deletions the handler calls preenche again, so the boxes show what is left.
 */
#include "mail/apagemail.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/archive_record.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace mail {
namespace {

constexpr const char* Tag = "Tag";

void audita(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("False"));
}

}  // namespace

apagemail::apagemail() : ui::FormBase(QStringLiteral("apagemail")) {
  setWindowTitle(QStringLiteral("Apagar Emails Recebidos"));
  ui::FormBuilder b(*this);
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  GroupXPFree1->setTitle(QStringLiteral("Selecione"));
  auto* v = new QVBoxLayout(GroupXPFree1);
  // The six boxes are made once and start hidden, with placeholder text. preenche later fills and
  // shows as many as there are years.
  for (int i = 0; i < 6; ++i) {
    QCheckBox* caixa = b.add(c, i, GroupXPFree1);
    caixa->setText(QStringLiteral("Ano..:0000 Emails - 00000"));
    caixa->hide();
    v->addWidget(caixa);
  }
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Ok Apagar"));
  b.onClick(CommandXPFree1, &apagemail::CommandXPFree1_Click);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupXPFree1);
  layout->addWidget(CommandXPFree1, 0, Qt::AlignRight);
  resize(300, 260);
}

void apagemail::Form_Activate() { preenche(); }

void apagemail::preenche() {
  // Hidden before the query runs, so a failed query leaves no box on screen. The click handler
  // passes over hidden boxes and then asks for a year to be selected.
  for (QCheckBox* caixa : c) caixa->hide();
  std::vector<AnoEmails> anos;
  try {
    anos = anosdeemails(common::bancmail());
  } catch (const std::exception&) {
    return;
  }
  for (size_t i = 0; i < anos.size() && i < 6; ++i) {
    QCheckBox* caixa = c[int(i)];
    caixa->setText(QStringLiteral("Ano..:%1 Emails - %2").arg(anos[i].ano).arg(anos[i].quantidade));
    // The handler takes the year from here and not from the caption, so the caption's wording can
    // change freely.
    caixa->setProperty(Tag, anos[i].ano);
    caixa->show();
  }
}

void apagemail::CommandXPFree1_Click() {
  QList<QCheckBox*> marcados;
  for (QCheckBox* caixa : c)
    if (caixa->isChecked() && !caixa->isHidden()) marcados.append(caixa);
  if (marcados.isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Ano para Excluir!!"));
    return;
  }
  // The second button, No, is the default in both questions, so pressing Enter by habit deletes
  // nothing.
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  QString mensagem = QStringLiteral("Ação Cancelada!!");
  if (ui::dialogs().msgBox(QStringLiteral("Este procedimento excluirá DEFINITIVAMENTE todos os emails no periodo especificado "
                                          "Deseja continuar??"),
                           estilo, common::shared().titulomsg) == ui::vbYes) {
    // A No to the first question only shows the cancelled message. A No here, after a first Yes,
    // is also written to the audit.
    if (ui::dialogs().msgBox(QStringLiteral("Confirma??"), estilo, common::shared().titulomsg) != ui::vbYes) {
      audita(QStringLiteral("Cancelou exclusão Todos os emails do ano:") + marcados.first()->property(Tag).toString(),
             windowTitle());
    } else {
      mensagem = QStringLiteral("Pronto..");
      for (QCheckBox* caixa : marcados) {
        const int ano = caixa->property(Tag).toInt();
        // apagaano commits one year at a time. With 2019, 2020 and 2021 ticked and a failure in
        // 2020, 2019 stays deleted, 2021 is not tried, and the message names 2020.
        try {
          apagaano(common::bancmail(), ano, security::usuario().usuariologado, windowTitle());
        } catch (const std::exception& e) {
          mensagem = QStringLiteral("Os emails do ano %1 não foram excluídos: %2").arg(ano).arg(platform::errorText(e));
          break;
        }
        // preenche changes captions and visibility but not ticks, and this box may carry another
        // year after the refill.
        caixa->setChecked(false);
      }
      preenche();
    }
  }
  common::exibemensagem(mensagem);
}

}  // namespace mail
