// The budget panel: the month of the clock spread over second levels, in
// percentages that reach at most 100, and the month recreated from the
// previous one.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "finance/custo/custo.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/step_error.h"
#include "security/rights.h"

namespace finance {

void custo::montapainel(ui::FormBuilder& b) {
  ui::FloatingPanel* p = b.add(pan, 0, gr);
  p->setCaption(QStringLiteral("Montar Orçamento do Mês"));
  auto* g = new QGridLayout(p);
  const auto rotulo = [&](int i, const char* texto, int linha, int coluna) {
    QLabel* r = b.add(l, i, p);
    r->setText(QString::fromUtf8(texto));
    g->addWidget(r, linha, coluna);
  };
  rotulo(6, "Conta", 0, 0);
  QLineEdit* conta = b.add(T, 6, p);
  conta->setMinimumWidth(ui::boxWidthForChars(*conta, 12));
  g->addWidget(conta, 1, 0);
  lb = b.add<QLabel>(QStringLiteral("lb"), p);
  g->addWidget(lb, 1, 1, 1, 4);
  rotulo(7, "Percentual", 2, 0);
  rotulo(8, "Falta Lançar", 2, 2);
  for (int i : {0, 1}) {
    QLineEdit* e = b.add(m, i, p);
    // The level's percent and what is left of it, as its column holds.
    ui::setNumberBox(*e, QStringLiteral("mestre1"), QStringLiteral("ORCAMENTO CONTABIL"), QStringLiteral("PERCENTUAL"));
    e->setMinimumWidth(ui::boxWidthForChars(*e, 8));
    g->addWidget(e, 3, i * 2);
    g->addWidget(new QLabel(QStringLiteral("%"), p), 3, i * 2 + 1);
  }
  m[1]->setFocusPolicy(Qt::ClickFocus);  // Tab and Enter pass it by
  c1 = b.add<QPushButton>(QStringLiteral("c1"), p);
  c1->setText(QStringLiteral("Salvar"));
  g->addWidget(c1, 3, 4);
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), p);
  DataGrid2->setDataSource(data3);
  DataGrid2->setMinimumHeight(90);
  g->addWidget(DataGrid2, 4, 0, 1, 5);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), p);
  DataGrid1->setDataSource(dadosnivel2);
  DataGrid1->setMinimumHeight(90);
  g->addWidget(DataGrid1, 5, 0, 1, 5);
  for (const auto& [i, texto] : {std::pair{1, "Copiar Mês Anterior"}, {0, "&Fechar"}}) {
    QPushButton* botao = b.add(c, i, p);
    botao->setText(QString::fromUtf8(texto));
    g->addWidget(botao, 6, i == 1 ? 0 : 4, 1, i == 1 ? 2 : 1);
  }
  p->hide();
}

void custo::ormes_Click() {
  const QDate hoje = ui::clock().today();
  try {
    listatotalorcamento(*data3, hoje);
    m[1]->setText(faltantedomes(common::bnc(), hoje));
    if (data3->recordset().count() > 0 && common::numeroptbr(m[1]->text()).value_or(-1) == 0)
      common::exibemensagem(QStringLiteral("Este Procedimento Já foi Realizado Para este mês!!,") + QChar(13) +
                            QStringLiteral("Se pretende Lançar o Orçamento do Próximo Mês ") + QChar(13) +
                            QStringLiteral("Altere a Data do Computador Para o Próximo Mês!"));
  } catch (const std::exception& e) {
    registers::avisaerro(90, e);
  }
  lb->clear();
  pan[0]->show();
  pan[0]->raise();
  T[6]->setFocus();
}

void custo::c1_Click() {
  const QDate hoje = ui::clock().today();
  try {
    switch (gravaorcamento(common::bnc(), hoje, T[6]->text(), m[0]->text(), security::direitos().podegravar)) {
      case RecusaOrcamento::SemDireitoGravar:
        common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
        return;
      case RecusaOrcamento::PercentualInvalido:
        common::exibemensagem(QStringLiteral("Digite um Percentual Válido!"));
        m[0]->setFocus();
        return;
      case RecusaOrcamento::AcimaDoFaltante:
        common::exibemensagem(QStringLiteral("O Percentual a Lançar Não pode Ultrapassar ao Faltante!"));
        return;
      case RecusaOrcamento::SemConta:
        T[6]->setFocus();
        return;
      case RecusaOrcamento::Nenhuma:
        break;
    }
    m[1]->setText(faltantedomes(common::bnc(), hoje));
    T[6]->setFocus();
    listaorcamento(*data3, hoje);
  } catch (const std::exception& e) {
    registers::avisaerro(100, e);
  }
}

void custo::c_Click(int Index) {
  if (Index == 0) {
    pan[0]->hide();
    return;
  }
  const QDate hoje = ui::clock().today();
  const db::Connection& bnc = common::bnc();
  const auto gera = [] { return common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("GERA_ORCAMENTO_PROXIMO_MES")); };
  try {
    if (temorcamento(bnc, hoje)) {
      common::exibemensagem(QStringLiteral("Este Procedimento Já foi Realizado!! ou já Existe Orçamento Deste mes"));
      common::shared().resposta = qint16(
          ui::dialogs().msgBox(QStringLiteral("Deseja remover Os lançamentos deste mes para Recria-lo com os do mes anterior"),
                               ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg));
      if (common::shared().resposta == ui::vbYes) refazmes(bnc, hoje, true, gera);
    } else {
      refazmes(bnc, hoje, false, gera);
    }
    const TotalDoMes total = totaldomes(bnc, hoje);
    if (total.temlinhas) m[1]->setText(total.soma ? faltante(*total.soma) : QStringLiteral("0"));
    listaorcamento(*data3, hoje);
  } catch (const std::exception& e) {
    // Nothing of the copy remains.
    registers::avisaerro(110, e);
  }
}

void custo::m_GotFocus(int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); }

void custo::m_KeyPress(int Index, int& KeyAscii) {
  const QString texto = m[Index]->text();
  if ((KeyAscii == ',' || KeyAscii == '.') && texto.contains(QChar(KeyAscii))) {
    KeyAscii = 0;
    return;
  }
  if (KeyAscii == '.') {
    if (texto.contains(u',')) KeyAscii = 0;
    return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

}  // namespace finance
