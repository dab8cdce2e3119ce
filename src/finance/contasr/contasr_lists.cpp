// Numbering a new title, the search, the client's titles, the report
// panel's boxes and the keys and focus of the small boxes.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidgetItem>
#include <stdexcept>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "finance/contasr/contasr.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/search.h"

namespace finance {

// "&Novo": a clean screen with the code the company's next title takes.
void contasR::novo_Click() {
  rsreceber.reset();
  common::limpatela(*this);
  try {
    t[0]->setText(proximocodigo(common::bnc(), filtro()));
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
}

// "&Pesquisar": the generic search over the company's titles, opening on
// none; the title picked comes back through codigoselecionado.
void contasR::pes_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Entrou em pesquisar "), windowTitle(),
                        QStringLiteral("False"));
  security::resetPedidopesquisa();
  security::PedidoPesquisa& pedido = security::pedidopesquisa();
  pedido.catalogo = QStringLiteral("mestre1");
  pedido.tabela = QStringLiteral("CONTAS A RECEBER");
  const db::SqlCondition f = filtro();
  pedido.abertura = db::SqlCondition{QStringLiteral("CODIGO = ?") + f.sql, db::Params{QString()} + f.params};
  // A title deleted from the search goes as from "&Excluir": the unpaid
  // title of that code of the company in hand alone; a refusal keeps its
  // row in the grid.
  pedido.excluir = [this](const QVariant& chave) {
    if (!excluiotitulo(db::toText(chave))) throw std::runtime_error("título não excluído");
  };
  ui::forms().show(QStringLiteral("pesquisa"), ui::ShowMode::Free);
}

void contasR::listatitulosdocliente() {
  const std::vector<LinhaTitulo> linhas = titulosdocliente(common::bnc(), t[5]->text(), filtro());
  if (linhas.empty()) return;
  ListView1->clear();
  itemclicado_ = nullptr;
  for (const LinhaTitulo& linha : linhas) ListView1->addItem(linha.codigo, linha.colunas);
}

void contasR::ListView1_ItemClick(QTreeWidgetItem* Item) { itemclicado_ = Item; }

// The title of the item clicked last, through the code box's leaving.
void contasR::ListView1_DblClick() {
  ui::resumeNext([&] {
    if (!itemclicado_) return;
    t[0]->setText(itemclicado_->text(0));
    buscacodigo();
  });
}

// The report's variants: "Vencimento" ticked, "Pagamento" cleared and
// offered for paid titles alone.
void contasR::opt_Click(int Index) {
  ch[0]->setChecked(true);
  ch[1]->setChecked(false);
  ch[1]->setVisible(Index == 2);
}

void contasR::Text_GotFocus(QLineEdit* Text) { Text->setCursorPosition(0); }

void contasR::Text_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  common::enviatecla(ui::vbKeyTab, true);
  KeyAscii = 0;
}

namespace {

// A date of the report period, normalised when it holds anything.
void normalizadata(QLineEdit* Text) {
  if (Text->text().isEmpty()) return;
  QString texto = Text->text();
  Text->setText(common::formatadata(texto));
}

}  // namespace

void contasR::Text1_LostFocus() { normalizadata(Text1); }

void contasR::Text2_LostFocus() { normalizadata(Text2); }

void contasR::Text3_LostFocus() { Text3->setText(registers::zeros(Text3->text(), 5)); }

void contasR::tnota_GotFocus() {
  ui::resumeNext([&] { ui::selectOnFocus(tnota, ui::FocusSelection::WholeText); });
}

void contasR::tnota_KeyPress(int& KeyAscii) {
  ui::resumeNext([&] {
    const QString c = QString(QChar(KeyAscii)).toUpper();
    if (c.size() == 1) KeyAscii = c.at(0).unicode();
  });
}

void contasR::Combo1_GotFocus() {
  ui::resumeNext([&] {
    if (Combo1->lineEdit()) Combo1->lineEdit()->selectAll();
  });
}

void contasR::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

}  // namespace finance
