/*
 * Builds the commission window, connects its controls and handles the events around the
 * separation: typing the salesman and period, choosing the type, picking a cash register and
 * removing an entry. The chosen opr button steers much of the form: opr_Click shows the options
 * that belong to it, mostragrade picks the grid's columns by it, and the write-off handlers branch
 * on it. The rows live in dados, which the grid displays, so mostragrade has to run again after
 * the type or the rows change. Database errors in the handlers here are caught and shown in a
 * message box, and the window stays open.
 */
#include "sales/comisorc/comisorc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/form_menus.h"
#include "sales/commission_separation_record.h"
#include "sales/vendedor_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace sales {

namespace {

// The index i is the button's place in the control array and the number opr_Click receives, so it
// must stay in step with the tests on 0, 1 and 2.
QRadioButton* opcao(ui::FormBuilder& b, ui::ControlArray<QRadioButton>& a, int i, QWidget* pai, const char* texto,
                    const char* dica) {
  QRadioButton* r = b.add(a, i, pai);
  r->setText(QString::fromUtf8(texto));
  r->setToolTip(QString::fromUtf8(dica));
  return r;
}

// The starting tick is set while the window is being built, before the constructor connects any
// handler, so it sets off no click code.
QCheckBox* caixa(ui::FormBuilder& b, const char* nome, QWidget* pai, const char* texto, bool marcada,
                 const char* dica = nullptr) {
  auto* c = b.add<QCheckBox>(QString::fromLatin1(nome), pai);
  c->setText(QString::fromUtf8(texto));
  c->setChecked(marcada);
  if (dica) c->setToolTip(QString::fromUtf8(dica));
  return c;
}

// The grid's columns: captions over the entry's fields, then the rest
// under their own names.
QVector<ui::GridColumn> colunas() {
  // Each pair is the record set's field name and the caption over it. The first text has to match
  // the field as the database spells it, accents and blanks included; the second can be changed
  // freely.
  const char* const pares[][2] = {{"COMISSIONADO", "Vendedor"},
                                  {"LANCAMENTO", "Lançamento"},
                                  {"DATA DA NOTA", "Data Nota"},
                                  {"CLIENTE", "Cliente"},
                                  {"NUMERO DO ORC/PED", "Numero Pedido"},
                                  {"valor da parcela", "V. Parcela"},
                                  {"VALOR DOS PRODUTOS LISTA", "Total Prod "},
                                  {"VALOR DOS PRODUTOS NEGOCIADO", "V. Prod Parcela"},
                                  {"VALOR DESCONTO PECAS", "Desc Prod"},
                                  {"PRODUTOS % COMISSÃO", "Prod % Comissao"},
                                  {"COMISSAO PRODUTOS", "Comissao Produtos"},
                                  {"VALOR DOS SERVICOS LISTA", "Total Serv"},
                                  {"VALOR DOS SERVICOS NEGOCIADO", "V. Serv Parcela"},
                                  {"VALOR DESCONTO servicos", "Desc Serv"},
                                  {"MAO DE OBRA % COMISSÃO", "Serviços % Comissao"},
                                  {"COMISSAO MAO DE OBRA", "Comissao Serv."},
                                  {"DIFERENÇA", "Diferença"},
                                  {"TOTAL", "Total"},
                                  {"PAGO", "Pago"}};
  QVector<ui::GridColumn> c;
  for (const auto& p : pares) c.append({QString::fromUtf8(p[0]), QString::fromUtf8(p[1])});
  for (const char* f : {"DATA DO PAGAMENTO", "NOME CLIENTE", "QUITADO", "NOVOS COMISSAO", "NOVOS NEGOCIADO", "NOVOS PERCENTUAL",
                        "NUMERO NOTA", "id"})
    c.append({QString::fromUtf8(f)});
  return c;
}

}  // namespace

comisorc::comisorc() : ui::FormBase(QStringLiteral("comisorc")) {
  setWindowTitle(QStringLiteral("Comissões Sobre Vendas"));
  resize(1100, 640);

  // The controls are created first, the handlers connected after them and the outer layout set
  // last, since each connection needs a control that already exists.
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* principal = new QVBoxLayout(gr);

  // The salesman, the period and the salesman's name.
  auto* topo = new QGridLayout;
  // Label and box indexes are independent: campo(17, "Comissionado", 0, 0) puts L(17) above T(0)
  // in grid column 0. The help buttons take the odd columns between the boxes.
  const auto campo = [&](int rotulo, const char* texto, int i, int coluna) {
    QLabel* l = b.add(L, rotulo, gr);
    l->setText(QString::fromUtf8(texto));
    topo->addWidget(l, 0, coluna);
    topo->addWidget(b.add(T, i, gr), 1, coluna);
  };
  // The index given here reaches common::mostraajuda through chelp_Click, so it selects the help
  // and is not just a position; that is why the numbers are 3, 4, 5 and 8.
  const auto ajuda = [&](int i, QWidget* pai) {
    QPushButton* p = b.add(chelp, i, pai);
    p->setText(QStringLiteral("?"));
    p->setFixedWidth(24);
    return p;
  };
  campo(17, "Comissionado", 0, 0);
  topo->addWidget(ajuda(3, gr), 1, 1);
  campo(0, "Data Inicial", 1, 2);
  topo->addWidget(ajuda(4, gr), 1, 3);
  campo(1, "Data Final", 2, 4);
  topo->addWidget(ajuda(5, gr), 1, 5);
  topo->addWidget(b.add(T, 3, gr), 1, 6);
  // Five characters is also the width to which T_LostFocus pads a numeric code with zeros.
  T[0]->setMaxLength(5);
  T[3]->setMinimumWidth(380);
  topo->setColumnStretch(6, 1);
  principal->addLayout(topo);

  auto* meio = new QHBoxLayout;
  GroupXPFree3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), gr);
  GroupXPFree3->setTitle(QStringLiteral("Tipo"));
  auto* tipo = new QVBoxLayout(GroupXPFree3);
  tipo->addWidget(
      opcao(b, opr, 0, GroupXPFree3, "Por Mínimo Sugerido", "Calcula a comissão Baseada no sistema de minimo sugerido"));
  tipo->addWidget(opcao(b, opr, 1, GroupXPFree3, "Por Notas", "Filtra por notas Emitidas"));
  tipo->addWidget(
      opcao(b, opr, 2, GroupXPFree3, "Por Orçamento", "filtra somente por Orçamento Emitido despresa se a nota foi emitida"));
  meio->addWidget(GroupXPFree3);

  grps = b.add<QGroupBox>(QStringLiteral("grps"), gr);
  grps->setTitle(QStringLiteral("Adicionais"));
  auto* adicionais = new QVBoxLayout(grps);
  Check2 = caixa(b, "Check2", grps, "Relatório Sintético", true);
  Check1 = caixa(b, "Check1", grps, "Cruzar com Notas Emitidas", true);
  adicionais->addWidget(Check2);
  adicionais->addWidget(Check1);
  meio->addWidget(grps);

  grsd = b.add<QGroupBox>(QStringLiteral("grsd"), gr);
  grsd->setTitle(QStringLiteral("Separar"));
  auto* separar = new QVBoxLayout(grsd);
  Check9 = caixa(b, "Check9", grsd, "Por Data de Emissão", false);
  Check5 = caixa(b, "Check5", grsd, "Por Data de Quitação", false, "Filtra por data de pagamento do Cliente");
  // The user cannot tick this box; Check4_Click gives it the state of Check4.
  Check5->setEnabled(false);
  Check4 = caixa(b, "Check4", grsd, "Somente Quitadas no Periodo", false, "Somente as faturas pagas no período");
  Check3 = caixa(b, "Check3", grsd, "Retirar as Pagas", true, "Elimina as comissão ja pagas");
  for (QCheckBox* c : {Check9, Check5, Check4, Check3}) separar->addWidget(c);
  meio->addWidget(grsd);

  // The payment out of a cash box.
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  auto* pagamento = new QGridLayout(GroupXPFree1);
  // Check7 and Check6 share a parent, so Qt lets only one of the two be marked at a time. Check8
  // is a check box and stands apart from that choice.
  Check7 = b.add<QRadioButton>(QStringLiteral("Check7"), GroupXPFree1);
  Check7->setText(QStringLiteral("Saldo da Empresa"));
  Check6 = b.add<QRadioButton>(QStringLiteral("Check6"), GroupXPFree1);
  Check6->setText(QStringLiteral("Saldo do Banco"));
  Check8 = caixa(b, "Check8", GroupXPFree1, "Lançar no Caixa", true);
  pagamento->addWidget(Check7, 0, 0);
  pagamento->addWidget(Check6, 0, 1);
  pagamento->addWidget(Check8, 0, 2);
  QLabel* rotulocaixa = b.add(Label2, 1, GroupXPFree1);
  rotulocaixa->setText(QStringLiteral("Caixa:"));
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), GroupXPFree1);
  Combo1->setMinimumWidth(220);
  pagamento->addWidget(rotulocaixa, 1, 0);
  pagamento->addWidget(Combo1, 1, 1, 1, 2);
  Label1 = b.add<QLabel>(QStringLiteral("Label1"), GroupXPFree1);
  Label1->setText(QStringLiteral("Valor"));
  m = b.add<ui::MaskedEdit>(QStringLiteral("m"), GroupXPFree1);
  m->setAlignment(Qt::AlignRight);
  // The box holds an amount; Command2_Click reads it back with ui::amountOf.
  ui::setNumberBox(*m, ui::NumberBox::Amount);
  pagamento->addWidget(Label1, 2, 0);
  pagamento->addWidget(m, 2, 1);
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), GroupXPFree1);
  Label3->setText(QStringLiteral("cc"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), GroupXPFree1);
  pagamento->addWidget(Label3, 3, 0);
  pagamento->addWidget(Text1, 3, 1);
  pagamento->addWidget(ajuda(8, GroupXPFree1), 3, 2, Qt::AlignLeft);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), GroupXPFree1);
  Command1->setText(QStringLiteral("&Separar"));
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), GroupXPFree1);
  Command2->setText(QStringLiteral("&Baixar"));
  pagamento->addWidget(Command1, 0, 3);
  pagamento->addWidget(Command2, 1, 3);
  meio->addWidget(GroupXPFree1, 1);
  principal->addLayout(meio);

  GroupXPFree5 = b.add<QGroupBox>(QStringLiteral("GroupXPFree5"), gr);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), GroupXPFree5);
  DataGrid1->setColumns(colunas());
  (new QVBoxLayout(GroupXPFree5))->addWidget(DataGrid1);
  principal->addWidget(GroupXPFree5, 1);
  semempresa = b.add<QGroupBox>(QStringLiteral("semempresa"), gr);
  semempresa->setTitle(QStringLiteral("Lançamentos sem Empresa"));
  listasemempresa = b.add<QTreeWidget>(QStringLiteral("listasemempresa"), semempresa);
  daempresa = b.add<QPushButton>(QStringLiteral("daempresa"), semempresa);
  daempresa->setText(QStringLiteral("Passar para esta Empresa"));
  auto* indecisas = new QHBoxLayout(semempresa);
  indecisas->addWidget(listasemempresa, 1);
  indecisas->addWidget(daempresa, 0, Qt::AlignTop);
  principal->addWidget(semempresa);

  auto* barra = new QMenuBar(this);
  QMenu* op1 = barra->addMenu(QStringLiteral("&Opções"));
  op1->setObjectName(QStringLiteral("op1"));
  salva = registers::itemmenu(op1, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  baixa = registers::itemmenu(op1, "baixa", "&Baixar agora", QKeySequence(Qt::Key_F4));
  relato = registers::itemmenu(op1, "relato", "Imprimir Relatório", QKeySequence(Qt::CTRL | Qt::Key_P));
  sai = registers::itemmenu(op1, "sai", "Sai&r", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  // T(3), the name box, gets the same key handling as the three boxes that are typed in.
  for (int i = 0; i <= 3; ++i) security::frameKeys(b, *this, T[i]);
  b.onLostFocus(T, &comisorc::T_LostFocus);
  b.onClick(opr, &comisorc::opr_Click);
  b.onClick(Check4, &comisorc::Check4_Click);
  b.onClick(Check8, &comisorc::Check8_Click);
  b.onLostFocus(Combo1, &comisorc::Combo1_LostFocus);
  // Enter is swallowed and replaced by a Tab, so the focus moves on and Text1_LostFocus gets its
  // chance to ask for a cost centre.
  b.onKeyPress(Text1, [](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) {
      KeyAscii = 0;
      common::enviatecla(ui::vbKeyTab, true);
    }
  });
  b.onLostFocus(Text1, &comisorc::Text1_LostFocus);
  b.onDblClick(DataGrid1, &comisorc::DataGrid1_DblClick);
  b.onClick(chelp, &comisorc::chelp_Click);
  b.onClick(Command1, &comisorc::Command1_Click);
  b.onClick(Command2, &comisorc::Command2_Click);
  // The lambda drops the bool that daempresa_Click returns, which a click has no use for.
  b.onClick(daempresa, [this] { daempresa_Click(); });
  b.onClick(baixa, [this] { baixa_Click(); });
  b.onClick(relato, [this] { relato_Click(); });
  b.onClick(sai, [this] { closeForm(); });

  auto* fora = new QVBoxLayout(this);
  fora->setMenuBar(barra);
  fora->addWidget(gr);
}

void comisorc::Form_Load() {
  security::frameLoad(*this);
  // These record sets are shared by name, so whatever was left open under the names is closed
  // first. rsvendedor is filled again when a salesman code is typed.
  for (const char* nome : {"rsnotas", "rsreceber", "rsvendedor", "rsgeral2"})
    db::sharedRecordSet(QString::fromLatin1(nome)).close();
  // The type is marked before mostragrade runs because the columns depend on opr(1). opr_Click is
  // called directly so that the option groups match the mark whatever setChecked sets off.
  opr[1]->setChecked(true);
  opr_Click(1);
  mostragrade();
  mostrasemempresa();
  // When the registers cannot be read the list stays empty and the window still opens;
  // Combo1_LostFocus then does nothing and Command2_Click asks for a register.
  try {
    Combo1->clear();
    for (const QString& c : caixasabertas(common::bnc())) Combo1->addItem(c);
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

// The zero amount and the company balance are set after limpatela, so its pass over the form
// cannot undo them.
void comisorc::Form_Activate() {
  common::limpatela(*this);
  m->setText(QStringLiteral("0"));
  Check7->setChecked(true);
  security::frameActivate(*this, gr);
}

// The window closes as soon as it is deactivated, so what was typed and separated does not outlive
// a move to another window.
void comisorc::Form_Deactivate() {
  security::ponteiropadrao();
  closeForm();
}

void comisorc::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void comisorc::Form_Unload(int&) {
  security::frameUnload(*this);
  security::ponteiropadrao();
}

void comisorc::mostragrade() {
  // The separation by notes shows commission entries under their
  // captions; the staged ways show their own columns.
  if (opr[1]->isChecked())
    DataGrid1->setColumns(colunas());
  else
    DataGrid1->setColumns({});
  // The source is assigned after the columns on every call, so the grid takes up the present rows
  // of dados under the column list just chosen.
  DataGrid1->setDataSource(dados);
}

// Index 0 hides both groups, 1 shows only grsd and 2 shows only grps. The shown group is also
// raised above its siblings.
void comisorc::opr_Click(int Index) {
  grps->setVisible(Index == 2);
  grsd->setVisible(Index == 1);
  if (Index == 2) grps->raise();
  if (Index == 1) grsd->raise();
}

void comisorc::Check4_Click() { Check5->setChecked(Check4->isChecked()); }

// The cost centre is asked for only when the tick goes on and none is filled in; one already typed
// is kept.
void comisorc::Check8_Click() {
  if (Check8->isChecked() && Text1->text().isEmpty()) Text1->setText(common::escolhecusto());
}

// A picker left without a choice can leave the box empty. Command2_Click tests it again before
// paying a separation by notes.
void comisorc::Text1_LostFocus() {
  if (Text1->text().isEmpty()) Text1->setText(common::escolhecusto());
}

void comisorc::Combo1_LostFocus() {
  if (Combo1->currentIndex() < 0) return;
  try {
    // The register number is the part of the item before the first hyphen: "3-LOJA" is looked up
    // as 3. A register that is not open brings a warning only; the choice stays as it is.
    if (!caixaaberta(common::bnc(), Combo1->currentText().section(QLatin1Char('-'), 0, 0).toLongLong()))
      common::exibemensagem(QStringLiteral("Caixa não Cadastrado!\nImpossivel Lançar!"));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

// Serves the four boxes: the text is normalised in each, T(1) and T(2) are formatted as dates as
// well, and only T(0) goes on to the salesman lookup.
void comisorc::T_LostFocus(int Index) {
  QString texto = T[Index]->text();
  common::padronizatexto(texto);
  if (Index == 1 || Index == 2) common::formatadata(texto);
  T[Index]->setText(texto);
  if (Index != 0 || texto.isEmpty()) return;
  bool numero = false;
  const qint64 n = texto.toLongLong(&numero);
  // Numeric codes are padded to five digits, so 42 becomes 00042 and 12345 stays. A code with
  // letters or a negative number is searched for as typed.
  if (numero && n >= 0) texto = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
  T[0]->setText(texto);
  try {
    db::RecordSet& rsvendedor = db::sharedRecordSet(QStringLiteral("rsvendedor"));
    abrevendedor(rsvendedor, common::bnc(), texto);
    if (rsvendedor.count() == 0) {
      common::exibemensagem(QStringLiteral("Vendedor Não Cadastrado!"));
      // The box is emptied before it takes the focus back. Leaving it again while empty ends at
      // the test above, so the message does not repeat and the user is not held in the box.
      T[0]->clear();
      T[0]->setFocus();
      return;
    }
    // Column 1 of the row found is the salesman's name, shown in T(3); Command2_Click later uses
    // that box as the text of the payment.
    const QVariant nome = rsvendedor.value(1);
    if (!db::isNull(nome)) T[3]->setText(db::toText(nome));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

void comisorc::DataGrid1_DblClick() {
  // Places the record set on the row chosen in the grid. The values below are read from the
  // current row, so without this step another entry could be removed.
  if (!DataGrid1->moveToCurrentRow()) return;
  // A user without the right to delete gets no message; the double click simply does nothing.
  if (!security::direitos().podeexcluir) return;
  // Only commission entries are removed: the staged rows of the other
  // ways carry no entry code.
  const db::RecordSet& linhas = *DataGrid1->recordset();
  // Rows are told apart by the name of their second field, compared without regard to case. The
  // length test comes first so that fieldName(1) is never asked of a narrower or empty set.
  if (linhas.fieldCount() < 2 || linhas.fieldName(1).compare(QLatin1String("LANCAMENTO"), Qt::CaseInsensitive) != 0) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir?"))) return;
  const QString lancamento = db::toText(linhas.value(1));
  try {
    // The entry code and the salesman in column 0 go together to the removal, which works on both
    // bnc and bnc1.
    excluilancamento(common::bnc(), common::bnc1(), lancamento, db::toText(linhas.value(0)));
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("A comissão não foi excluída: ") + platform::errorText(e));
    return;
  }
  // The refresh has its own try because the entry is already gone: a failure here shows the plain
  // error and not the message that the removal failed.
  try {
    dados.requery();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  mostragrade();
}

// The window title goes along with the index, so the help knows which window asked.
void comisorc::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

}  // namespace sales
