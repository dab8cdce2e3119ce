/*
 * Edits one client's price list. Form_Load takes the client from the shared codigoselecionado into
 * cliente_, which every later read, save and report uses. The upper grid (data4) shows the source
 * items of the chosen option, the lower one (dados2) the client's lines. Leaving the code box
 * loads the item's prices and remembers the client's line in linha_; the save compares with that
 * line, so a change made elsewhere in the meantime comes up as a conflict. A double click adds a
 * source item to the list or deletes a line from it.
 */
#include "registers/lista.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/history_record.h"
#include "registers/list_row_record.h"
#include "registers/price_list_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// Service is the answer for op(0) and also when no button is checked, so there is always a source.
FonteItem fontedaopcao(const ui::ControlArray<QRadioButton>& op) {
  if (op[1]->isChecked()) return FonteItem::Extra;
  if (op[2]->isChecked()) return FonteItem::Produto;
  return FonteItem::Servico;
}

}  // namespace

LISTA::LISTA() : ui::FormBase(QStringLiteral("LISTA")) {
  setWindowTitle(QStringLiteral("Lista de Preços de Cliente"));
  resize(820, 560);
  dados2 = new db::DataControl(this);
  dados2->setObjectName(QStringLiteral("dados2"));
  data4 = new db::DataControl(this);
  data4->setObjectName(QStringLiteral("data4"));

  auto* barra = new QMenuBar(this);
  ui::FormBuilder b(*this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  impr = opc->addAction(QStringLiteral("&Imprimir Lista de Preços"));
  impr->setObjectName(QStringLiteral("impr"));
  impr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  opc->addSeparator()->setObjectName(QStringLiteral("a"));
  sair = opc->addAction(QStringLiteral("&Sair"));
  sair->setObjectName(QStringLiteral("sair"));
  sair->setShortcut(QKeySequence(Qt::Key_F12));
  QMenu* hp = barra->addMenu(QStringLiteral("?"));
  hp->setObjectName(QStringLiteral("hp"));
  conteudo = hp->addAction(QStringLiteral("Conteudo"));
  conteudo->setObjectName(QStringLiteral("conteudo"));
  hp->addSeparator()->setObjectName(QStringLiteral("b"));
  sobre = hp->addAction(QStringLiteral("Sobre o Tarvendo 10.0"));
  sobre->setObjectName(QStringLiteral("sobre"));
  b.onClick(impr, &LISTA::impr_Click);
  b.onClick(sair, &LISTA::sair_Click);

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("Itens"));
  auto* v = new QVBoxLayout(gr);

  // The source items and their filter.
  auto* fonte = new QHBoxLayout;
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), gr);
  Label3->setText(QStringLiteral("Digite:"));
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), gr);
  fonte->addWidget(Label3);
  fonte->addWidget(Text2, 1);
  // The order is fixed by the indexes: fontedaopcao and op_Click take 1 for extras, 2 for products
  // and anything else for services.
  const char* opcoes[] = {"Serviços", "Extras", "Produtos"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* o = b.add(op, i, gr);
    o->setText(QString::fromUtf8(opcoes[i]));
    fonte->addWidget(o);
  }
  v->addLayout(fonte);
  painel3d1 = b.add<QFrame>(QStringLiteral("painel3d1"), gr);
  painel3d1->setFrameShape(QFrame::StyledPanel);
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), painel3d1);
  table2->setDataSource(data4);
  (new QVBoxLayout(painel3d1))->addWidget(table2);
  v->addWidget(painel3d1, 1);

  // The entry of a code and its prices.
  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  GroupXPFree2->setTitle(QStringLiteral("Editar /Alterar preços"));
  auto* g = new QGridLayout(GroupXPFree2);
  b.add(Label1, 0, GroupXPFree2)->setText(QStringLiteral("Código"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), GroupXPFree2);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), GroupXPFree2);
  g->addWidget(Label1[0], 0, 0);
  g->addWidget(Text1, 1, 0);
  g->addWidget(Label2, 2, 0, 1, 8);
  // Label1(0) is the caption of the code, so price box M(i) has its caption at Label1(i + 1), an
  // offset that nomeiatipos and layoutservico count on.
  for (int i = 0; i < 6; ++i) {
    QLabel* rotulo = b.add(Label1, i + 1, GroupXPFree2);
    // The captions are still empty here and come later from nomeiatipos, so the width is set from
    // a sample word plus 8 pixels.
    rotulo->setMinimumWidth(rotulo->fontMetrics().horizontalAdvance(QStringLiteral("Decapagem")) + 8);
    ui::MaskedEdit* caixa = b.add(M, i, GroupXPFree2);
    caixa->setAlignment(Qt::AlignRight);
    g->addWidget(rotulo, 0, i + 1);
    g->addWidget(caixa, 1, i + 1);
  }
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GroupXPFree2);
  CommandXPFree1->setText(QStringLiteral("ok"));
  g->addWidget(CommandXPFree1, 1, 7);
  v->addWidget(GroupXPFree2);

  // The client's list; only the description changes in place, under the right to alter.
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), GroupXPFree1);
  table1->setDataSource(dados2);
  table1->setEditable(
      {QStringLiteral("DESCRICAO")},
      [](const QString&, const QString& texto) -> std::optional<QVariant> {
        // The right is asked at each edit, not once when the grid is built; nullopt gives the grid
        // no value to store.
        if (!security::direitos().podealterar) {
          common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
          return std::nullopt;
        }
        return QVariant(texto);
      },
      [](const QString& falha) { common::exibemensagem(falha); });
  (new QVBoxLayout(GroupXPFree1))->addWidget(table1);
  v->addWidget(GroupXPFree1, 1);

  b.onClick(op, &LISTA::op_Click);
  b.onChange(Text2, &LISTA::Text2_Change);
  security::frameKeys(b, *this, Text1);
  b.onLostFocus(Text1, &LISTA::Text1_LostFocus);
  b.onClick(CommandXPFree1, &LISTA::CommandXPFree1_Click);
  b.onDblClick(table2, &LISTA::table2_DblClick);
  b.onDblClick(table1, &LISTA::table1_DblClick);
  b.onKeyPress(M, &LISTA::M_KeyPress);
  b.onKeyDown(M, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  for (ui::MaskedEdit* caixa : M) security::frameSelectOnFocus(b, caixa, ui::FocusSelection::WholeText);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

void LISTA::Form_Load() {
  security::frameLoad(*this);
  common::limpatela(*this);
  op[0]->setChecked(true);
  // The shared code is read once, here. Later changes of codigoselecionado by other forms don't
  // switch the client under this one.
  carregacliente(common::shared().codigoselecionado);
  // A source list that can't be read doesn't keep the form from opening.
  ui::resumeNext([&] { listafonte(*data4, FonteItem::Servico); });
  layoutservico(true);
  nomeiatipos();
}

void LISTA::Form_Activate() { security::frameActivate(*this, gr); }

void LISTA::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void LISTA::Form_Unload(int&) { security::frameUnload(*this, QStringLiteral("Saiu  ")); }

void LISTA::carregacliente(const QString& codigo) {
  cliente_ = codigo;
  ui::resumeNext([&] { listalinhas(*dados2, cliente_); });
}

// When the names can't be read, the captions stay as they are. On success the six names go to
// Label1(1) to Label1(6), past the caption of the code.
void LISTA::nomeiatipos() {
  std::optional<std::array<QString, 6>> nomes;
  ui::resumeNext([&] { nomes = nomesdostipos(common::bnc()); });
  if (!nomes) return;
  for (int i = 0; i < 6; ++i) Label1[i + 1]->setText((*nomes)[size_t(i)]);
}

// A service shows six prices; other items show only the first, captioned "Valor". That caption
// overwrites the first type name and isn't put back here, so callers that return to services run
// nomeiatipos afterwards.
void LISTA::layoutservico(bool servico) {
  for (int i = 2; i <= 6; ++i) Label1[i]->setVisible(servico);
  for (int i = 1; i <= 5; ++i) M[i]->setVisible(servico);
  Label1[1]->setVisible(true);
  M[0]->setVisible(true);
  if (!servico) Label1[1]->setText(QStringLiteral("Valor"));
}

void LISTA::op_Click(int Index) {
  const FonteItem fonte = Index == 1 ? FonteItem::Extra : Index == 2 ? FonteItem::Produto : FonteItem::Servico;
  layoutservico(fonte == FonteItem::Servico);
  if (fonte == FonteItem::Servico) nomeiatipos();
  ui::resumeNext([&] { listafonte(*data4, fonte); });
}

void LISTA::Text2_Change() {
  // Lists again at every change of the text, with the source the radio buttons show at that
  // moment.
  ui::resumeNext([&] { listafonte(*data4, fontedaopcao(op), Text2->text()); });
}

void LISTA::Text1_LostFocus() {
  const QString codigo = Text1->text();
  // The source follows from the code itself, not from the radio buttons, so a code can be typed
  // whatever list is shown above.
  const FonteItem fonte = fontedoitem(codigo);
  std::optional<ItemFonte> item;
  // An item that cannot be read counts as one not found.
  ui::resumeNext([&] { item = leitemfonte(common::bnc(), codigo); });
  if (!item) {
    // A service or extra service not found takes the user back to the code.
    if (fonte != FonteItem::Produto) Text1->setFocus();
    return;
  }
  // The client's line as it stands: the prices the save compares with.
  ui::resumeNext([&] { linha_.loaded(cliente_ + u'/' + codigo, lelinha(common::bnc(), cliente_, codigo)); });
  Label2->setText(item->descricao);
  if (fonte == FonteItem::Produto) {
    layoutservico(false);
    return;
  }
  // Only a service fills all six boxes; an extra service has its one price in M(0), and the other
  // boxes are hidden just below.
  const int precos = fonte == FonteItem::Servico ? 6 : 1;
  for (int i = 0; i < precos; ++i) M[i]->setText(textodovalor(QVariant::fromValue(item->precos[size_t(i)])));
  layoutservico(fonte == FonteItem::Servico);
  if (fonte == FonteItem::Servico) nomeiatipos();
}

void LISTA::CommandXPFree1_Click() {
  const QString codigo = Text1->text();
  if (codigo.isEmpty()) return;
  std::array<db::Money, 6> precos{};
  // All six boxes are read before anything is stored, so one price that can't be read stops the
  // whole save and takes the focus.
  for (int i = 0; i < 6; ++i) {
    const std::optional<db::Money> p = precodigitado(M[i]->text());
    if (!p) {
      common::exibemensagem(QStringLiteral("Valor Inválido!"));
      M[i]->setFocus();
      return;
    }
    precos[size_t(i)] = *p;
  }
  // A line read when the code was entered takes only the prices its user changed.
  ResultadoLinha r = ResultadoLinha::SemItem;
  // The callback returns nullopt both when there is no conflict and when the database fails. This
  // flag tells the two apart, so that a failure ends the method after its message.
  bool falhou = false;
  if (!common::gravaperguntando(
          linha_.forSave(cliente_ + u'/' + codigo),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            db::RowClaim conflito;
            db::LoadedRow gravada;
            try {
              r = gravalinha(common::bnc(), cliente_, codigo, precos, security::direitos(), windowTitle(), lido, &conflito,
                             &gravada);
            } catch (const db::DbError& e) {
              common::exibemensagem(QStringLiteral("A linha não foi gravada: ") + e.description());
              falhou = true;
              return std::nullopt;
            }
            // The line as just stored replaces the one read earlier. Otherwise a second "ok" on
            // the same code would compare with the old prices and meet this user's own change as a
            // conflict.
            if (r == ResultadoLinha::Alterada || r == ResultadoLinha::Acrescentada)
              linha_.loaded(cliente_ + u'/' + codigo, gravada);
            if (r == ResultadoLinha::Conflito) return conflito;
            return std::nullopt;
          },
          [&] { mostralinha(codigo); }) ||
      falhou)
    return;
  if (r == ResultadoLinha::SemDireito) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  // No item, no line: nothing was stored, so the list needn't be read again.
  if (r == ResultadoLinha::SemItem) return;
  listalinhas(*dados2, cliente_, false);
}

// Shows the line as it is stored now, after a conflict. linha_ takes the fresh state even when the
// line is gone, but then the boxes keep what the user typed. A failed read is passed over.
void LISTA::mostralinha(const QString& codigo) {
  ui::resumeNext([&] {
    const db::LoadedRow l = lelinha(common::bnc(), cliente_, codigo);
    linha_.loaded(cliente_ + u'/' + codigo, l);
    if (!l.stored) return;
    const bool servico = fontedoitem(codigo) == FonteItem::Servico;
    // The order must match the boxes: tipos[i] is the column shown in M(i). Extra services and
    // products have a single price, PRECO, in M(0).
    const char* tipos[] = {"inspecao", "recarga", "teste", "pintura", "decapagem", "troca"};
    for (int i = 0; i < (servico ? 6 : 1); ++i)
      M[i]->setText(
          textodovalor(l.value(servico ? QString::fromLatin1(tipos[i]) : QStringLiteral("PRECO")).value_or(QVariant())));
  });
}

void LISTA::table2_DblClick() {
  // The record set has to stand on the clicked row before its code, description and value are
  // read.
  if (!table2->moveToCurrentRow()) return;
  const db::RecordSet& rs = *table2->recordset();
  const QString codigo = rs[0].text();
  ResultadoLinha r = ResultadoLinha::SemItem;
  try {
    // Here the source comes from the radio buttons, which also chose the list the row was taken
    // from. The rights go along, and a refusal comes back as SemDireito.
    r = acrescentadafonte(common::bnc(), cliente_, codigo, fontedaopcao(op), rs[QStringLiteral("descricao")].text(),
                          rs[QStringLiteral("valor")].toMoney(), security::direitos(), windowTitle());
  } catch (const db::DbError& e) {
    common::exibemensagem(QStringLiteral("A linha não foi gravada: ") + e.description());
    return;
  }
  switch (r) {
    case ResultadoLinha::SemDireito:
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    case ResultadoLinha::JaCadastrado:
      // Listed before the message, so the line that already exists is in the grid while the
      // message is up.
      listalinha(*dados2, cliente_, codigo);
      common::exibemensagem(QStringLiteral("Já Cadastrado"));
      return;
    case ResultadoLinha::Acrescentada:
      listalinhas(*dados2, cliente_, false);
      return;
    default:
      return;
  }
}

void LISTA::table1_DblClick() {
  // Without the right to delete, the double click does nothing and gives no message.
  if (!security::direitos().podeexcluir) return;
  if (!table1->moveToCurrentRow()) return;
  db::RecordSet& rs = dados2->recordset();
  // The item goes into the code box before the question, so after a No the user stands on its code
  // and can go on to edit its prices.
  Text1->setText(rs[QStringLiteral("ITEM")].text());
  if (!common::confirma(QStringLiteral("Deseja Excluir?"))) {
    dados2->refresh();
    Text1->setFocus();
    return;
  }
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  // Built before the deletion, because removing the row makes the next one current and rs[0] would
  // then name the wrong item.
  const AuditoriaExclusao auditoria = excluiu(security::usuario().usuariologado, rs[0].text(), windowTitle());
  try {
    excluilinhadalista(common::bnc(), rs, auditoria);
  } catch (const db::DbError& erro) {
    common::exibemensagem(QStringLiteral("Não foi possível excluir: ") + erro.description());
  }
  // Runs after a failure too, so the grid goes back to what is stored.
  dados2->refresh();
  Text1->setFocus();
}

// Allows one comma, and one point that must come before it. With "1.234" in the box a comma is
// taken but a second point is not; with "12,5" both are refused. The two separators return early,
// so they don't reach the number filter at the end.
void LISTA::M_KeyPress(int Index, int& KeyAscii) {
  const QString texto = M[Index]->text();
  if (KeyAscii == u',') {
    if (texto.contains(u',')) KeyAscii = 0;
    return;
  }
  if (KeyAscii == u'.') {
    if (texto.contains(u'.') || texto.contains(u',')) KeyAscii = 0;
    return;
  }
  // Keys the form frame has handled stop here; only the others go through the number filter.
  if (security::frameKeyPress(*this, KeyAscii)) return;
  KeyAscii = common::filtranumero(KeyAscii);
}

void LISTA::impr_Click() {
  // Cleared before the client is checked, so that without a client no earlier request is left
  // standing.
  common::limparelatorio();
  if (cliente_.isEmpty()) return;
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Lista de Cliente");
  r.nomerelatorio = QStringLiteral("lista");
  // textLiteral turns the client's code into a text literal of the formula, which limits the
  // report to this client's lines. The shared request must be complete before imprimerelatorio is
  // called, as the call passes nothing itself.
  r.formulaselecao = QStringLiteral("{LISTA.CODIGO CLIENTE} = ") + report::textLiteral(cliente_);
  core::imprimerelatorio();
}

void LISTA::sair_Click() { closeForm(); }

}  // namespace registers
