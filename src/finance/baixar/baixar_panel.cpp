// The history panel of an account (its notes, label, amounts and party's
// phone, "Gravar" and "Imprimir Boleto"), and the two history reports.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "finance/account_history_record.h"
#include "finance/baixar/baixar.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/twips.h"
#include "security/rights.h"

namespace finance {

// Builds the floating panel and leaves it hidden; ListView1_DblClick fills and shows it for one
// account. data4 has to exist before DataGrid1 is given it as its source.
void baixar::montapainel(ui::FormBuilder& b) {
  vbac = b.add<ui::FloatingPanel>(QStringLiteral("vbac"));
  vbac->setCaption(QStringLiteral("Historico"));
  auto* g = new QGridLayout(vbac);
  data4 = new db::DataControl(this);
  data4->setConnectionKey(common::chave::BNC);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbac);
  DataGrid1->setDataSource(data4);
  DataGrid1->setMinimumSize(ui::twips(3700), ui::twips(1800));
  g->addWidget(DataGrid1, 0, 0, 1, 2);
  Label5 = b.add<QLabel>(QStringLiteral("Label5"), vbac);
  Label5->setText(QStringLiteral("Digite:"));
  g->addWidget(Label5, 1, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Digite:"), vbac), 2, 0);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), vbac);
  Text2->setMaxLength(250);
  g->addWidget(Text2, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Como filtro:"), vbac), 3, 0);
  Combo3 = b.add<QComboBox>(QStringLiteral("Combo3"), vbac);
  Combo3->setEditable(true);
  g->addWidget(Combo3, 3, 1);
  auto* valores = new QGroupBox(QStringLiteral("Digite os Valores"), vbac);
  auto* v = new QGridLayout(valores);
  // The boxes stand as "Desconto:" m(1), "Total da Mora:" m(2) / "Multa:"
  // m(3), "Valor Total:" m(0).
  const struct {
    // indice is the place in m, not the place on screen. The other methods read m[1], m[2], m[3]
    // and m[0] as discount, late charge, fine and total, so to move a box change its linha and
    // coluna and leave its index alone.
    int indice;
    const char* legenda;
    int linha, coluna;
  } caixas[] = {{1, "Desconto:", 0, 0}, {2, "Total da Mora:", 0, 2}, {3, "Multa:", 1, 0}, {0, "Valor Total:", 1, 2}};
  // All four boxes are made before the placing loop runs, because that loop does not go in index
  // order: its first entry already asks for m[1].
  for (int i = 0; i < 4; ++i) {
    ui::setNumberBox(*b.add(m, i, valores), ui::NumberBox::Amount);
    m[i]->setMinimumWidth(ui::twips(1200));
  }
  for (const auto& c : caixas) {
    // The caption takes column coluna and its box the next one, which is why coluna goes in steps
    // of two: "Valor Total:" at row 1, column 2 has its box at row 1, column 3.
    v->addWidget(new QLabel(QString::fromUtf8(c.legenda), valores), c.linha, c.coluna);
    v->addWidget(m[c.indice], c.linha, c.coluna + 1);
  }
  g->addWidget(valores, 4, 0, 1, 2);
  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, vbac,
            {{CommandXPFree3, "CommandXPFree3", "Gravar", &baixar::CommandXPFree3_Click},
             {CommandXPFree10, "CommandXPFree10", "Imprimir Boleto", &baixar::CommandXPFree10_Click}});
  g->addLayout(botoes, 5, 0, 1, 2);
  vbac->hide();
  connect(vbac, &ui::FloatingPanel::closed, this, [this] { vbac_XBoxClick(); });
  b.onKeyPress(m, &baixar::m_KeyPress);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
}

void baixar::ListView1_DblClick() {
  const QTreeWidgetItem* item = ListView1->currentItem();
  if (!item) return;
  // Kept apart from the list's selection: saving, the slip and the history go on with the account
  // the panel shows, even when another row is picked meanwhile.
  contadopainel_ = item->text(0);
  partedopainel_ = item->text(9);
  mostrahistoricoconta(*data4, contadopainel_, tipodomodo(modo_), common::empresa().filtrovarias());
  Label5->setText(telefonedaparte(common::bnc(), modo_, partedopainel_));
  // Columns 3 to 6 hold discount, late charge, fine and total as text. CommandXPFree3_Click writes
  // the same four columns back, so the pairs of column and box must agree in both methods.
  m[1]->setText(item->text(3));
  m[2]->setText(item->text(4));
  m[3]->setText(item->text(5));
  m[0]->setText(item->text(6));
  DataGrid1->setColumnWidth(0, ui::twips(1500));
  DataGrid1->setColumnWidth(1, ui::twips(2000));
  vbac->show();
  vbac->raise();
  Text2->clear();
  Text2->setFocus();
}

void baixar::CommandXPFree3_Click() {
  // Still empty until a row has been double-clicked, and then there is no account to save to.
  if (contadopainel_.isEmpty()) return;
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"), 48, common::shared().titulomsg);
    return;
  }
  PainelConta p;
  p.codigo = contadopainel_;
  p.cnpj = common::empresa().cnpjempresa;
  p.nota = Text2->text();
  p.filtro = Combo3->currentText();
  // The amounts go as the text in the boxes, with no conversion here, so gravapainel has to cope
  // with a point or a comma as decimal mark.
  p.desconto = m[1]->text();
  p.mora = m[2]->text();
  p.multa = m[3]->text();
  p.total = m[0]->text();
  // Each failure returned gets a box of its own: in its own words when mensagem is filled,
  // otherwise as error number and text. An empty list shows nothing.
  for (const FalhaPainel& f : gravapainel(common::bnc(), modo_, p, ui::clock().now(), common::empresa().filtrovarias()))
    ui::dialogs().msgBox(f.mensagem.isEmpty() ? QStringLiteral("Erro Gravando  %1 na linha: 0 - %2").arg(f.erro).arg(f.texto)
                                              : f.mensagem,
                         ui::vbExclamation, common::shared().titulomsg);
  // The row of the account saved shows its amounts as typed.
  for (int i = 0; i < ListView1->count(); ++i) {
    QTreeWidgetItem* item = ListView1->item(i);
    // Found by account code rather than by the current row, which may have moved since the panel
    // was opened.
    if (item->text(0) != contadopainel_) continue;
    item->setText(3, m[1]->text());
    item->setText(4, m[2]->text());
    item->setText(5, m[3]->text());
    item->setText(6, m[0]->text());
  }
  montacombo();
  mostrahistoricoconta(*data4, contadopainel_, tipodomodo(modo_), common::empresa().filtrovarias());
}

void baixar::vbac_XBoxClick() { montacombo(); }

void baixar::m_KeyPress(int Index, int& KeyAscii) {
  const QString texto = m[Index]->text();
  // A mark already in the box is refused a second time, and a point is refused after a comma: with
  // "12,5" in the box either key becomes 0. An accepted point returns at once, before filtranumero
  // sees it, while an accepted comma still goes through that filter.
  if (KeyAscii == '.' || KeyAscii == ',') {
    if (texto.contains(QChar(KeyAscii)) || (KeyAscii == '.' && texto.contains(QLatin1Char(',')))) KeyAscii = 0;
    if (KeyAscii == '.') return;
  }
  // Escape closes the whole form, not just the panel.
  if (KeyAscii == 27) {
    closeForm();
    return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
  // Enter is passed on as key 9, Tab, to move to the next box. It gets this far only if
  // filtranumero lets 13 through.
  if (KeyAscii == 13) common::enviatecla(9, true);
}

void baixar::CommandXPFree6_Click() {
  common::limparelatorio();
  if (!common::pegaperiodo()) return;
  const std::optional<QDateTime> inicial = common::readDayMonthYear(common::shared().datainicial),
                                 final_ = common::readDayMonthYear(common::shared().datafinal);
  if (!inicial || !final_) return;
  ui::WaitCursor ocupado;
  common::ReportRequest& r = common::relatorio();
  // The mode picks both the report and the selection formula, so the two must be changed together.
  r.nomerelatorio = modo_ == ModoBaixa::Receber ? QStringLiteral("historicorec") : QStringLiteral("historicoap");
  r.formulaselecao = formulahistorico(modo_, inicial->date(), final_->date());
  r.titulorelatorio = QStringLiteral("Relatório histórico de Contas");
  r.formula1 = formulaperiodo(inicial->date(), final_->date());
  core::imprimerelatorio();
}

void baixar::CommandXPFree8_Click() {
  // Unlike in CommandXPFree6_Click, the request is emptied only after the dates have been read, so
  // giving up the period leaves the earlier request as it was. The mode plays no part here: one
  // report and one formula serve both.
  if (!common::pegaperiodo()) return;
  const std::optional<QDateTime> inicial = common::readDayMonthYear(common::shared().datainicial),
                                 final_ = common::readDayMonthYear(common::shared().datafinal);
  if (!inicial || !final_) return;
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("historicoca");
  r.formulaselecao = formulahistoricoambos(inicial->date(), final_->date());
  core::imprimerelatorio();
}

}  // namespace finance
