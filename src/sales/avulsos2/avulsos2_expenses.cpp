// The topic quote's expenses: the panel "Lançar Despesa", recording and
// deleting the expense lines of the quote, and closing the panel.

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/twips.h"
#include "registers/register_values.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/topic_expenses_record.h"
#include "sales/topic_quote_record.h"
#include "security/form_frame.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

// The gate that recording and deleting an expense both pass before they write. The creator rule
// comes first, and a quote with no stored header skips it. Opening a closed quote takes a Yes and
// then the release password.
bool avulsos2::podemudar(const QString& codigo) {
  if (const std::optional<CabecalhoTopico> h = lecabecalhotopico(common::bnc7(), codigo); h && somentecriador(h->usuario)) {
    common::exibemensagem(mensagemsomentecriador(h->usuario), 48);
    return false;
  }
  EstadoOrcamentos& e = estado();
  if (e.orcamentofechado) {
    if (ui::dialogs().msgBox(QStringLiteral("Orçamento Fechado Deseja Abrir?"),
                             ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1, common::shared().titulomsg) != ui::vbYes)
      return false;
    if (!security::liberaalteracao(0)) return false;
    // Only the form's state and its tick change here; this method writes nothing to the quote's
    // header.
    e.orcamentofechado = false;
    Check1->setChecked(false);
  }
  return true;
}

namespace {

bool contem(QLayout* l, QWidget* w) {
  if (!l) return false;
  // indexOf() sees only the direct items of a layout, so nested layouts need the recursion below.
  // An item that is a widget or a spacer gives a null layout, which ends it.
  if (l->indexOf(w) >= 0) return true;
  for (int i = 0; i < l->count(); ++i)
    if (contem(l->itemAt(i)->layout(), w)) return true;
  return false;
}

}  // namespace

// Finds the grid that holds a widget, searching nested layouts first so that the innermost grid
// wins. `indice` receives the item's index within that grid, ready for getItemPosition(), and
// keeps its old value when the result is null.
QGridLayout* avulsos2::gradede(QLayout* raiz, QWidget* w, int* indice) {
  if (!raiz) return nullptr;
  for (int i = 0; i < raiz->count(); ++i)
    if (QGridLayout* achada = gradede(raiz->itemAt(i)->layout(), w, indice)) return achada;
  auto* g = qobject_cast<QGridLayout*>(raiz);
  if (!g) return nullptr;
  for (int i = 0; i < g->count(); ++i) {
    QLayoutItem* item = g->itemAt(i);
    // The widget may sit in a smaller layout inside a cell. If that layout is the grid's item 3,
    // `indice` becomes 3 and the position found is that of the whole cell.
    if (item->widget() == w || contem(item->layout(), w)) {
      *indice = i;
      return g;
    }
  }
  return nullptr;
}

// Builds the opener button, the hidden expense panel and, at the end, the worklist. Limpar, GR and
// TopbuttonsXPFree1 must exist already, since their parent, layout or style is used here.
void avulsos2::montadespesas(ui::FormBuilder& b) {
  // The opener stands under "Limpar e Iniciar Novo".
  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"), Limpar->parentWidget());
  CommandXPFree7->setText(QStringLiteral("Acrescentar Despesa"));
  int indice = 0;
  if (QGridLayout* g = gradede(Limpar->parentWidget()->layout(), Limpar, &indice)) {
    int linha = 0, coluna = 0, altura = 0, largura = 0;
    g->getItemPosition(indice, &linha, &coluna, &altura, &largura);
    // Adding the row span gives the first row below Limpar: from row 4 with a span of 2, the
    // opener goes to row 6, over the same columns.
    g->addWidget(CommandXPFree7, linha + altura, coluna, 1, largura);
  }

  Group2 = b.add<ui::FloatingPanel>(QStringLiteral("Group2"), GR);
  Group2->setCaption(QStringLiteral("Lançar Despesa"));
  Group2->resize(560, 300);
  Group2->move(16, ui::twips(960));
  Group2->hide();
  auto* lg = new QGridLayout(Group2);
  lg->setContentsMargins(4, 4, 4, 4);
  lg->addWidget(new QLabel(QStringLiteral("Descrição:"), Group2), 0, 0);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), Group2);
  Text1->setMaxLength(250);
  lg->addWidget(Text1, 0, 1, 1, 4);
  lg->addWidget(new QLabel(QStringLiteral("Valor:"), Group2), 1, 0);
  lg->addWidget(b.add(mm, 0, Group2), 1, 1);
  ui::setNumberBox(*mm[0], ui::NumberBox::Amount);
  lg->addWidget(new QLabel(QStringLiteral("Quantidade:"), Group2), 1, 2);
  lg->addWidget(b.add(mm, 1, Group2), 1, 3);
  CommandXPFree10 = b.add<QPushButton>(QStringLiteral("CommandXPFree10"), Group2);
  CommandXPFree10->setText(QStringLiteral("Ok"));
  lg->addWidget(CommandXPFree10, 1, 4);
  despesas = new db::DataControl(this);
  despesas->setObjectName(QStringLiteral("despesas"));
  despesas->setConnectionKey(QStringLiteral("BNC7"));
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), Group2);
  DataGrid2->setToolTip(QStringLiteral("Despesas"));
  DataGrid2->setDataSource(despesas);
  // The query also brings id and ORCAMENTO, which get no column here; DataGrid2_DblClick reads
  // them to know which line to delete.
  DataGrid2->setColumns({{QStringLiteral("descricao"), QStringLiteral("Descricao"), 300},
                         {QStringLiteral("quantidade"), QStringLiteral("Quantidade")},
                         {QStringLiteral("unitario"), QStringLiteral("Unitario"), 0, QStringLiteral("###,##0.00")}});
  lg->addWidget(DataGrid2, 2, 0, 1, 6);
  // The red picture button closes the panel, in place of its close box.
  Group2->closeBox()->hide();
  TopbuttonsXPFree2 = b.add<QToolButton>(QStringLiteral("TopbuttonsXPFree2"), Group2);
  TopbuttonsXPFree2->setText(QStringLiteral("X"));
  TopbuttonsXPFree2->setToolTip(QStringLiteral("Fechar"));
  TopbuttonsXPFree2->setStyleSheet(TopbuttonsXPFree1->styleSheet());
  lg->addWidget(TopbuttonsXPFree2, 0, 5, Qt::AlignRight);

  b.onClick(CommandXPFree7, &avulsos2::CommandXPFree7_Click);
  b.onClick(CommandXPFree10, &avulsos2::CommandXPFree10_Click);
  b.onClick(TopbuttonsXPFree2, &avulsos2::TopbuttonsXPFree2_Click);
  b.onDblClick(DataGrid2, &avulsos2::DataGrid2_DblClick);
  security::frameSelectOnFocus(b, Text1, ui::FocusSelection::UpToMaxLength);
  for (int i = 0; i < 2; ++i) security::frameSelectOnFocus(b, mm[i], ui::FocusSelection::WholeText);
  b.onKeyDown(mm, &avulsos2::mm_KeyDown);
  b.onKeyPress(mm, &avulsos2::mm_KeyPress);

  // This must come after the opener is in its grid, because the worklist looks up the opener's
  // cell to place itself under it.
  montalistaafazer(b);
}

// Lists the quote's rows marked NOVO = 'X', the mark that sets expenses apart from the other rows
// of the same table. It is called again after each recording or deletion, so the grid shows what
// is stored.
void avulsos2::apontadespesas() {
  despesas->setRecordSource(QStringLiteral("SELECT descricao, quantidade, unitario, id, ORCAMENTO FROM [produtos topicos] "
                                           "WHERE ORCAMENTO = ? AND NOVO = 'X' ORDER BY id"),
                            {codigo().value_or(QString())});
  despesas->refresh();
}

// A failed reading is reported but does not stop the panel from opening. The quantity starts at 1,
// so a plain expense needs only a description and a value.
void avulsos2::CommandXPFree7_Click() {
  try {
    apontadespesas();
  } catch (const std::exception& ex) {
    common::exibemensagem(platform::errorText(ex), 48);
  }
  Group2->raise();
  Group2->move(Group2->x(), ui::twips(960));
  Group2->show();
  mm[1]->setText(QStringLiteral("1"));
}

void avulsos2::TopbuttonsXPFree2_Click() { Group2->hide(); }

void avulsos2::mm_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void avulsos2::mm_KeyPress(int, int& KeyAscii) {
  KeyAscii = common::filtranumero(KeyAscii);
  // Return is tested after the filter and then zeroed, so the box never receives it; the Tab sent
  // in its place moves on to the next box.
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// Records one expense in three stages: checking and completing the boxes, writing under a quote
// number that may change on the way, and reading the form's lists again. Nothing is written before
// the client, the quote code and podemudar() have all passed.
void avulsos2::CommandXPFree10_Click() {
  common::Shared& sh = common::shared();
  if (!security::direitos().podegravar) {
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  if (Text1->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre a Descrição do Lançamento!"), 48);
    return;
  }
  // An empty value becomes 0 and is then refused by the test below, while an empty quantity
  // becomes 1 and is accepted.
  if (mm[0]->text().trimmed().isEmpty()) mm[0]->setText(QStringLiteral("0"));
  if (mm[1]->text().trimmed().isEmpty()) mm[1]->setText(QStringLiteral("1"));
  if (valorcaixa(mm[0]) == 0) {
    ui::dialogs().msgBox(QStringLiteral("Entre o Valor do Lançamento!!"), ui::vbExclamation, sh.titulomsg);
    return;
  }
  // Signs are dropped, not refused: a value typed as -50 is recorded as 50. This runs before the
  // expense is put together, so the positive figures are the ones stored.
  for (int i = 0; i < 2; ++i)
    if (valorcaixa(mm[i]) < 0) mm[i]->setText(textonumero(-valorcaixa(mm[i])));

  std::optional<QString> chave;
  try {
    if (!registers::clienteexiste(common::bnc(), t[0]->text().left(5))) {
      common::exibemensagem(QStringLiteral("Cliente Não Cadatrado!! Impossivel Salvar!"), 48);
      return;
    }
    chave = codigoouaviso();
    if (!chave || !podemudar(*chave)) return;

    DespesaTopico d{*chave,           t1[0]->text(), t[0]->text(), Text1->text(), db::Money::fromDouble(valorcaixa(mm[0])),
                    valorcaixa(mm[1])};
    // Asks whether an existing line may be replaced. On No the quantity goes to 0 and the focus to
    // the description, and the caller stops without writing.
    const auto substitui = [&] {
      if (ui::dialogs().msgBox(QStringLiteral("Já existe este Lançamento! Deseja Substitui-lo?"), ui::vbYesNo | ui::vbQuestion,
                               sh.titulomsg) == ui::vbYes)
        return true;
      mm[1]->setText(QStringLiteral("0"));
      Text1->setFocus();
      return false;
    };
    // A line counts as the same when the quote already has one with this description. Its id is
    // passed on to the writing, and an empty value means a new line.
    std::optional<qint64> existente = despesatopicoexistente(common::bnc7(), *chave, d.descricao);
    if (existente && !substitui()) return;
    // The same line written meanwhile, by another station: asked about as
    // one found before.
    const auto grava = [&] {
      // The number may turn out different from the one on screen, so the expense takes the code
      // handed to the callback, not `chave`. The callback also puts the outcome in `existente`:
      // empty when recorded, or the id of a line that stood in the way.
      const NumeroNovo n = tomanumerotopico(common::bnc7(), *chave, [&](const QString& codigo) {
        d.codigo = codigo;
        existente = gravadespesatopico(common::bnc7(), d, existente, ui::clock().now());
      });
      if (!adotanumero(*chave, n)) return false;
      // The readings further down use `chave`, so it has to follow the number under which the
      // expense was really stored.
      chave = n.orcamento;
      return true;
    };
    if (!grava()) return;
    // Each turn asks again and writes again with the id just found. The loop ends when a writing
    // meets no other line, when the user says No, or when the number is not adopted.
    while (existente) {
      if (!substitui() || !grava()) return;
    }
    seguelinhas();
  } catch (const std::exception& ex) {
    common::exibemensagem(QStringLiteral("ocorreu o Erro: ") + QString::fromUtf8(ex.what()) + QStringLiteral(" Nada foi gravado."),
                          48);
    return;
  }

  // The topics but the expense topic, the header, the lines and the
  // expense list, as stored now.
  try {
    // From here on the expense is stored, so a failure only concerns the display and has its own
    // message. The boxes are still emptied afterwards, which keeps the same expense from being
    // sent twice.
    apontatopicos(*chave);
    orcam0->setRecordSource(QStringLiteral("SELECT * FROM [orcamentos topicos] WHERE orcamento = ?"), {*chave});
    orcam0->refresh();
    // The expense topic is left out because its lines have their own grid in the panel, filled by
    // apontadespesas() below.
    orcam1->setRecordSource(
        QStringLiteral("SELECT * FROM [produtos topicos] WHERE ORCAMENTO = ? AND [numero Item] <> ? ORDER BY [NUMERO ITEM]"),
        {*chave, kTopicoDespesas});
    orcam1->refresh();
    apontadespesas();
  } catch (const std::exception& ex) {
    common::exibemensagem(platform::errorText(ex), 48);
  }
  Text1->clear();
  mm[0]->setText(QStringLiteral("0"));
  mm[1]->setText(QStringLiteral("1"));
  Text1->setFocus();
}

void avulsos2::DataGrid2_DblClick() {
  // The record set must stand on the row that was clicked before its fields are read; without such
  // a row there is nothing to delete.
  if (!DataGrid2->moveToCurrentRow()) return;
  const db::RecordSet& rs = despesas->recordset();
  if (rs.eof() || rs.bof()) return;
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"), 48);
    return;
  }
  // The id and code are copied before the dialogs and the reload, since the reload replaces the
  // rows that `rs` refers to. The code comes from the line itself, not from the boxes on screen.
  const qint64 id = rs[QStringLiteral("id")].toInt();
  const QString orcamento = rs[QStringLiteral("ORCAMENTO")].text();
  try {
    if (!podemudar(orcamento)) return;
    if (!common::confirma(QStringLiteral("Confirme??"))) return;
    excluidespesatopico(common::bnc7(), orcamento, id);
    apontadespesas();
  } catch (const std::exception& ex) {
    common::exibemensagem(platform::errorText(ex), 48);
  }
}

}  // namespace sales
