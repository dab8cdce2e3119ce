/*
 * Lets the user maintain one salesman's commission rates by item: a row of boxes to enter or
 * overwrite a rate line, and a grid below to view and delete them. The salesman is taken from the
 * shared selection on load and kept for the form's life. Leaving the code box looks up the
 * description, Ok saves through gravaprodutovendedor, and a double click on the grid deletes.
 * Saving and deleting both end by reloading the grid from the table.
 */
#include "sales/prodvendor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "sales/produto_vendedor_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace sales {
namespace {

// The rights are the salesman register's, whatever form is current.
security::Direitos direitosdoregistro() { return security::direitosDe(QStringLiteral("Vendedores")); }

// The rate boxes from left to right on the screen. Their indexes do not follow that order, so
// loops over the boxes go through this array.
const int kTaxas[] = {5, 6, 0, 1};

}  // namespace

prodvendor::prodvendor() : ui::FormBase(QStringLiteral("prodvendor")) {
  setWindowTitle(QStringLiteral("Comissão Por Produtos"));
  resize(760, 420);
  dados = new db::DataControl(this);
  dados->setConnectionKey(common::chave::BNC5);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout;
  const auto rotulo = [&](const char* nome, const char* texto, int coluna) {
    auto* l = b.add<QLabel>(QString::fromLatin1(nome), gr);
    l->setText(QString::fromUtf8(texto));
    g->addWidget(l, 0, coluna);
  };
  rotulo("Label6", "Código", 0);
  g->addWidget(b.add(t, 3, gr), 1, 0);
  t[3]->setMaxLength(5);
  g->addWidget(b.add(t, 15, gr), 1, 1);
  t[15]->setMinimumWidth(260);
  const char* const nomes[] = {"Label2", "Label3", "Label4", "Label5"};
  const char* const legendas[] = {"Com Vend", "Sub Com", "Com Trc", "Sub Com."};
  // Caption, box and column advance together: k = 0 puts "Com Vend" over m(5) in column 2, and k =
  // 3 puts "Sub Com." over m(1) in column 5.
  for (int k = 0; k < 4; ++k) {
    rotulo(nomes[k], legendas[k], 2 + k);
    ui::MaskedEdit* e = b.add(m, kTaxas[k], gr);
    e->setAlignment(Qt::AlignRight);
    g->addWidget(e, 1, 2 + k);
  }
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), gr);
  Command1->setText(QStringLiteral("Ok"));
  g->addWidget(Command1, 1, 6);
  g->setColumnStretch(1, 3);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), gr);
  table1->setDataSource(dados);
  auto* v = new QVBoxLayout(gr);
  v->addLayout(g);
  v->addWidget(table1, 1);

  // Tab order is set explicitly to match the screen. Return in a rate box is turned into Tab, so
  // this order also decides where Return leads.
  QWidget* ordem[] = {t[3], t[15], m[5], m[6], m[0], m[1], Command1};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  b.onGotFocus(t, [this](int Index) { ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText); });
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(t, &prodvendor::t_KeyPress);
  b.onLostFocus(t, &prodvendor::t_LostFocus);
  b.onGotFocus(m, [this](int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); });
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(m, &prodvendor::m_KeyPress);
  b.onClick(Command1, &prodvendor::Command1_Click);
  b.onDblClick(table1, &prodvendor::table1_DblClick);

  (new QVBoxLayout(this))->addWidget(gr);
}

// Copies the selected code, so a later change of the shared selection does not redirect this
// form's saves and deletions to another salesman.
void prodvendor::Form_Load() {
  vendedor_ = common::shared().codigoselecionado;
  atualiza();
}

void prodvendor::Form_Activate() {
  common::barraprincipal(false);
  common::limpatela(*this);
  // Comes after limpatela, so that the rate boxes show 0 once the form has been cleared.
  for (int i : kTaxas) m[i]->setText(QStringLiteral("0"));
}

void prodvendor::atualiza() {
  try {
    listaprodutosvendedor(*dados, vendedor_);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

void prodvendor::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

// Return is swallowed and sent on as Tab, which moves to the next box.
void prodvendor::m_KeyPress(int, int& KeyAscii) {
  KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// Acts only on the code box, and only when it is filled. An unknown code is cleared, so Ok then
// saves nothing; a known one fills in the description, which the user can still edit before
// saving.
void prodvendor::t_LostFocus(int Index) {
  if (Index != 3 || t[3]->text().isEmpty()) return;
  try {
    const std::optional<QString> descricao = descricaoitem(common::bnc(), t[3]->text());
    if (!descricao)
      t[3]->clear();
    else
      t[15]->setText(*descricao);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

// With no code typed, the click just reloads the grid. With one, any refusal or failure returns
// early and leaves the boxes as they are, so the user can correct and retry.
void prodvendor::Command1_Click() {
  if (!t[3]->text().isEmpty()) {
    if (!direitosdoregistro().podegravar) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    }
    for (int i : kTaxas)
      if (m[i]->text().trimmed().isEmpty()) m[i]->setText(QStringLiteral("0"));
    // The order follows the fields of TaxasProduto: the two Vend rates from m(5) and m(6), then
    // the two Trc rates from m(0) and m(1). All are QStrings, so the compiler would not notice a
    // swap.
    const TaxasProduto taxas{t[3]->text(), t[15]->text(), m[5]->text(), m[6]->text(), m[0]->text(), m[1]->text()};
    try {
      // Only the invalid rate is tested, since the empty code was already ruled out above.
      if (gravaprodutovendedor(common::bnc5(), vendedor_, taxas) == RecusaTaxas::TaxaInvalida) {
        common::exibemensagem(QStringLiteral("Taxa de comissão inválida: digite apenas números, com vírgula decimal."));
        return;
      }
    } catch (const std::exception& e) {
      common::exibemensagem(QStringLiteral("A comissão não foi gravada: %1").arg(platform::errorText(e)));
      return;
    }
    // Reached only after a successful save: the boxes are reset and the cursor returns to the
    // code, ready for the next item.
    for (int i : kTaxas) m[i]->setText(QStringLiteral("0"));
    t[3]->clear();
    t[15]->clear();
    t[3]->setFocus();
  }
  atualiza();
}

void prodvendor::table1_DblClick() {
  // Brings the recordset to the row clicked; the deletion below reads its product code from there.
  // Without a current row nothing is asked or deleted.
  if (!table1->moveToCurrentRow()) return;
  if (!direitosdoregistro().podeexcluir) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir?"))) return;
  try {
    excluiprodutovendedor(common::bnc5(), vendedor_, dados->recordset()[QStringLiteral("produto")].text());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  // Reloads after a failed deletion too, so the grid shows what the table really holds.
  atualiza();
}

}  // namespace sales
