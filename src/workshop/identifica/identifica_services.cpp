// The identification sheet's panel pan3 "Lançar Serviços": extra services
// attributed to one unit of the order, or to the order as a whole, kept in
// SERVICOS ATRIBUIDOS. Leaving the equipment field saves the service in
// hand; a double click on the list deletes a row or loads it back.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/twips.h"
#include "registers/register_values.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "workshop/attributed_service_record.h"
#include "workshop/identifica/identifica.h"
#include "workshop/part_record.h"

namespace workshop {
namespace {

// A database failure of a step: its message, and the step stops.
void falha(const std::exception& e) { common::exibemensagem(platform::errorText(e)); }

}  // namespace

// Needs panx with its layout, and the button servc, to exist already. Builds two hidden panels:
// pan3 with the entry boxes and the list of services, and Pn1(1), where a unit is picked. In t1, 0
// is the service code, 1 the order, 2 the description, 3 the client, 4 the equipment and 5 the
// unit's service code; m1(0) is the quantity.
void identifica::montaservicos(ui::FormBuilder& b) {
  pan3 = b.add<ui::FloatingPanel>(QStringLiteral("pan3"), this);
  pan3->setCaption(QStringLiteral("Lançar Serviços"));
  auto* v = new QVBoxLayout(pan3);
  auto* g = new QGridLayout;
  v->addLayout(g);
  // Puts the caption in the given row and the widget in the row below, so fields take rows in
  // pairs: linha 0 uses rows 0 and 1, linha 2 uses rows 2 and 3.
  const auto campo = [&](QWidget* w, const char* legenda, int linha, int coluna, int largura = 1) {
    g->addWidget(new QLabel(QString::fromUtf8(legenda), pan3), linha, coluna, 1, largura);
    g->addWidget(w, linha + 1, coluna, 1, largura);
  };
  const auto caixa = [&](int i, int limite) {
    QLineEdit* e = b.add(t1, i, pan3);
    // A limit of 0 means that none is set, as for the description.
    if (limite > 0) e->setMaxLength(limite);
    security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
    return e;
  };
  campo(caixa(1, 12), "Nº O.S", 0, 0);
  campo(caixa(0, 5), "Código", 0, 1);
  ui::MaskedEdit* quant = b.add(m1, 0, pan3);
  security::frameSelectOnFocus(b, quant, ui::FocusSelection::WholeText);
  campo(quant, "Quant", 0, 2);
  campo(caixa(4, 8), "Equipamento", 0, 3);
  campo(caixa(5, 15), "Cod. Serv", 0, 4);
  campo(caixa(2, 0), "Descrição", 2, 0, 3);
  campo(caixa(3, 15), "Cliente", 2, 3);
  CLIENTE = b.add<QLabel>(QStringLiteral("CLIENTE"), pan3);
  g->addWidget(CLIENTE, 3, 4);
  Command3 = b.add<QPushButton>(QStringLiteral("Command3"), pan3);
  Command3->setText(QStringLiteral("&imprimir"));
  g->addWidget(Command3, 3, 5);
  table6 = b.add<ui::DataGrid>(QStringLiteral("table6"), pan3);
  v->addWidget(table6, 1);

  // "&imprimir" pops up the sheet's menu "Imprimir Peças".
  pprint = new QMenu(QStringLiteral("Imprimir Peças"), this);
  pprint->setObjectName(QStringLiteral("pprint"));
  pvinculadas = pprint->addMenu(QStringLiteral("Relação de Peças Vinculadas ao Serviços"));
  pvinculadas->setObjectName(QStringLiteral("pvinculadas"));
  // Chains the boxes as order, code, quantity, equipment, service code, description, client; -1
  // stands for the quantity box, which is not in t1. Each pair starts where the one before ended,
  // which setTabOrder needs to form a single chain.
  for (auto [de, para] : {std::pair{1, 0}, {0, -1}, {-1, 4}, {4, 5}, {5, 2}, {2, 3}})
    setTabOrder(de < 0 ? static_cast<QWidget*>(quant) : t1[de], para < 0 ? static_cast<QWidget*>(quant) : t1[para]);
  pan3->resize(800, 340);
  pan3->hide();

  Pn1_1 = b.add<ui::FloatingPanel>(QStringLiteral("Pn1(1)"), this);
  Pn1_1->setCaption(QStringLiteral("Selecione o Equip."));
  auto* vp = new QVBoxLayout(Pn1_1);
  table5 = b.add<ui::DataGrid>(QStringLiteral("table5"), Pn1_1);
  vp->addWidget(table5);
  Pn1_1->resize(420, 240);
  Pn1_1->hide();

  // "Agr. Serviços" in the frame "Finalizar", under the approval buttons.
  pecd = b.add<QPushButton>(QStringLiteral("pecd"), panx);
  pecd->setText(QStringLiteral("Agr. Serviços"));
  panx->layout()->addWidget(pecd);

  b.onKeyPress(t1, &identifica::t1_KeyPress);
  b.onKeyDown(t1, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(t1, &identifica::t1_LostFocus);
  b.onKeyPress(m1, &identifica::m1_KeyPress);
  b.onKeyDown(m1, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onClick(servc, &identifica::servc_Click);
  b.onClick(pecd, &identifica::pecd_Click);
  // The point (0, height) is the button's lower left corner, so the menu drops from under it.
  b.onClick(Command3, [this] { pprint->popup(Command3->mapToGlobal(QPoint(0, Command3->height()))); });
  b.onDblClick(table5, &identifica::table5_DblClick);
  // Enter picks the unit just as a double click does.
  b.onKeyPress(table5, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) table5_DblClick();
  });
  b.onDblClick(table6, &identifica::table6_DblClick);
}

// ---- Opening ------------------------------------------------------------------

void identifica::mostraservicos() {
  prazos.etapa = EstadoPrazos::Pecas;
  t1[1]->setText(t[0]->text());
  // The client's code is the first five characters of the order number: 0012345 gives 00123.
  t1[3]->setText(t[0]->text().left(5));
  pan3->show();
  pan3->raise();
}

void identifica::servc_Click() {
  if (t[0]->text().isEmpty()) return;
  try {
    // Services hang on a stored order, so the order is looked up in the database before the panel
    // opens.
    if (!leordem(common::bnc4(), t[0]->text())) {
      common::exibemensagem(QStringLiteral("O.S Não esta Salva"));
      return;
    }
  } catch (const std::exception& e) {
    falha(e);
    return;
  }
  mostraservicos();
}

void identifica::pecd_Click() {
  if (t[0]->text().isEmpty()) return;
  // Here the unit list already loaded in the sheet stands for the stored order, and no query is
  // made.
  if (!unidades.isOpen() || unidades.count() == 0) {
    common::exibemensagem(QStringLiteral("O.S Não esta Salva"));
    return;
  }
  pan3->move(control(QStringLiteral("GR"))->geometry().topLeft());
  mostraservicos();
  t1[0]->setFocus();
}

// ---- Keys ---------------------------------------------------------------------

void identifica::t1_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    // Zeroing the key swallows it; the Tab sent instead moves the focus and so runs t1_LostFocus
    // for this box.
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    pan3->hide();
    c3->setFocus();
  }
}

void identifica::m1_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
    return;
  }
  // The comma is let through as the decimal sign; other keys go to filtranumero.
  if (KeyAscii != u',') KeyAscii = common::filtranumero(KeyAscii);
}

// ---- Fields -------------------------------------------------------------------

void identifica::t1_LostFocus(int Index) {
  // Done for each box before anything else, so the comparisons and lookups below work on capitals.
  t1[Index]->setText(t1[Index]->text().toUpper());
  if (Index == 0) {
    const QString codigo = t1[0]->text();
    try {
      // A two-character code equal to setting 28 opens the product picker instead of a lookup. The
      // focus then returns to the code box, and leaving it again looks up the code that was
      // picked.
      if (codigo.size() == 2 && codigo == db::toText(common::configuracoes().configuracao[28])) {
        common::shared().opcaoform = QStringLiteral("3");
        t1[0]->setText(common::escolheproduto(t1[0]));
        t1[0]->setFocus();
        return;
      }
      // Only five-character codes are looked up; any other length leaves the description and price
      // as they are, without a message.
      if (codigo.size() != 5) return;
      const std::optional<ItemLancado> s = leservicoatribuido(common::bnc(), codigo);
      if (!s) {
        common::exibemensagem(QStringLiteral("Não Cadastrado!"));
        return;
      }
      t1[2]->setText(s->descricao);
      // The commission flag and the price have no box of their own. They wait in these two fields
      // until salvaservico stores them.
      encontrado = s->comissao;
      valortemp = s->valor;
    } catch (const std::exception& e) {
      falha(e);
    }
  } else if (Index == 1) {
    const QString ordem = t1[1]->text();
    if (ordem.isEmpty()) return;
    t1[3]->setText(ordem.left(5));
    try {
      if (!leordem(common::bnc4(), ordem)) {
        common::exibemensagem(QStringLiteral("Ordem Não Cadastrada!"));
        // An order that is not found is cleared and the focus brought back, so the panel does not
        // go on with it.
        t1[1]->clear();
        t1[1]->setFocus();
        return;
      }
      const std::optional<QString> nome = registers::nomedocliente(common::bnc(), t1[3]->text());
      if (!nome) {
        common::exibemensagem(QStringLiteral("Cliente não Cadastrado!\rImpossivel Continuar!"));
        t1[1]->clear();
        t1[3]->clear();
        t1[1]->setFocus();
        return;
      }
      CLIENTE->setText(*nome);
      mostraportal(t1[3]->text());
      listaservicos(ordem);
    } catch (const std::exception& e) {
      falha(e);
    }
  } else if (Index == 4) {
    salvaservico();
  }
}

void identifica::listaservicos(const QString& ordem) {
  // Kept in a member because table6_DblClick reads the clicked row from it by the grid's row
  // number.
  rsatribuidos = lancamentosdaordem(common::bnc4(), ordem);
  table6->setDataSource(rsatribuidos);
}

// The equipment field left: its check, then the service in hand saved.
void identifica::salvaservico() {
  if (m1[0]->text().trimmed().isEmpty()) m1[0]->setText(QStringLiteral("0"));
  // An empty, unreadable or zero quantity ends the save silently, so passing through the equipment
  // box without a quantity does nothing.
  if (quantidadedigitada(m1[0]->text()).value_or(0) == 0) return;
  const QString ordem = t1[1]->text(), cilindro = t1[4]->text();
  try {
    // A typed unit must belong to this order and client. A "." skips this check and the pick list
    // below, and the service is saved with "." as its unit.
    if (!cilindro.isEmpty() && cilindro != QLatin1String(".")) {
      const std::optional<QString> servico = servicodaunidade(common::bnc4(), ordem, cilindro, t1[3]->text());
      if (!servico) {
        common::exibemensagem(QStringLiteral("Este Cilindro Não Esta Registrado Na Ordem de Serviço Deste Cliente!"));
        t1[4]->clear();
        t1[4]->setFocus();
        return;
      }
      // The unit's service code goes into its box first, because the record below is filled from
      // there.
      t1[5]->setText(*servico);
    }
    if (cilindro.isEmpty()) {
      // With no unit typed, the order's units are offered and nothing is saved yet. Picking one
      // returns the focus to the equipment box, and leaving that box starts the save again. An
      // order with no units goes on with the field empty.
      const db::RecordSet escolha = unidadesparaescolha(common::bnc4(), ordem);
      if (escolha.count() > 0) {
        table5->setDataSource(escolha);
        Pn1_1->show();
        Pn1_1->raise();
        table5->setFocus();
        return;
      }
    }
  } catch (const std::exception& e) {
    falha(e);
    return;
  }
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
    return;
  }
  if (ui::dialogs().msgBox(QStringLiteral("Confirme!"), ui::vbYesNo | ui::vbQuestion, common::shared().titulomsg) != ui::vbYes) {
    // Focus is given only to a box that can take it, as the panel may have been hidden meanwhile.
    if (t1[1]->isVisible() && t1[1]->isEnabled()) t1[1]->setFocus();
    return;
  }
  if (t1[2]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre a Descrição!"));
    t1[2]->setFocus();
    return;
  }
  const double quantidade = quantidadedigitada(m1[0]->text()).value_or(0);
  // The first test stops only zero; a negative quantity would end here.
  if (quantidade <= 0) return;
  // Filled by position, and several neighbours are all strings, so two swapped values would still
  // compile. Keep this order in step with the struct.
  const LancamentoAtribuido l{ordem,     t1[5]->text(), cilindro,   t1[0]->text(), t1[2]->text(),
                              valortemp, t1[3]->text(), quantidade, encontrado};
  try {
    // A failure returns before the boxes are cleared, so what was typed stays for another try.
    lancaservico(common::bnc4(), l, ui::clock().today());
  } catch (const std::exception& e) {
    falha(e);
    return;
  }
  // Order, client and equipment stay, ready for another service on the same unit. The quantity
  // goes back to 0, so leaving the equipment box again saves nothing until a new one is typed.
  t1[0]->clear();
  t1[2]->clear();
  m1[0]->setText(QStringLiteral("0"));
  valortemp = db::Money();
  t1[0]->setFocus();
  // The service is already stored at this point; an error here concerns only the list.
  try {
    listaservicos(ordem);
  } catch (const std::exception& e) {
    falha(e);
  }
}

// ---- Lists --------------------------------------------------------------------

void identifica::table5_DblClick() {
  const db::RecordSet* rs = table5->recordset();
  const int linha = table5->row();
  if (rs && linha >= 0 && linha < rs->count()) {
    const QString numero = db::toText(rs->valueAt(linha, 0));
    // A row without a number leaves the equipment box unchanged.
    if (!numero.isEmpty()) t1[4]->setText(numero);
  }
  // The panel closes even when no row was selected, and the focus goes back to the equipment box.
  Pn1_1->hide();
  t1[4]->setFocus();
}

void identifica::table6_DblClick() {
  // This right is asked for before the question, so it is needed for loading a row back as well as
  // for deleting it.
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  const int linha = table6->row();
  const bool temlinha = rsatribuidos.isOpen() && linha >= 0 && linha < rsatribuidos.count();
  // Reads the clicked row by column name. It does not check the row itself, so it may be called
  // only where temlinha is true.
  const auto valor = [&](const char* coluna) {
    return rsatribuidos.valueAt(linha, rsatribuidos.fieldIndex(QString::fromUtf8(coluna)));
  };
  // Yes deletes the row; No goes on below and loads it into the boxes.
  if (common::confirma(QStringLiteral("Deseja Excluir!"))) {
    if (!temlinha) return;
    try {
      // The row is identified by its chave, not by its place in the list, and the list is then
      // read again for the order in t1(1).
      excluilancamento(common::bnc4(), db::toInteger(valor("chave")));
      listaservicos(t1[1]->text());
    } catch (const std::exception& e) {
      falha(e);
      return;
    }
    t1[0]->setFocus();
    return;
  }
  if (!temlinha) return;
  t1[0]->setText(db::toText(valor("CODIGO PECA")));
  // The point becomes a comma, the form typed in this box: 2.5 is shown as 2,5.
  m1[0]->setText(db::toText(valor("quantidade")).replace(u'.', u','));
  t1[4]->setText(db::toText(valor("CILINDRO")));
  t1[5]->setText(db::toText(valor("CODIGO EXTINTOR")));
  t1[2]->setText(db::toText(valor("NOME DA PEÇA")));
  // Price and commission flag go back to the same fields a code lookup fills, so a save takes them
  // from there. A null flag leaves encontrado as it was.
  valortemp = db::toMoney(valor("VALOR DA PEÇA"));
  if (!db::isNull(valor("PAGA COMISSAO"))) encontrado = valor("PAGA COMISSAO").toBool();
  t1[0]->setFocus();
}

}  // namespace workshop
