// The quote form's billing information ("Informar Faturamento", F4) and its
// final approval on the panel "Finalizar Orçamento".

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "common/dates.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "sales/avulsos/avulsos.h"
#include "sales/billing_record.h"
#include "sales/cash_posting_record.h"
#include "sales/final_approval_record.h"
#include "sales/quote_boxes.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

namespace {

// Places a label 3 pixels below the given y, so that the caller can pass the same y as for the box
// beside it: y 28 puts the "Finalidade:" text at 31, level with Combo2 at 28. A width of 0 lets
// the text set the size; any positive width is kept fixed.
QLabel* legenda(const char* texto, QWidget* pai, int x, int y, int largura = 0) {
  auto* l = new QLabel(QString::fromUtf8(texto), pai);
  l->move(x, y + 3);
  if (largura > 0)
    l->resize(largura, l->sizeHint().height());
  else
    l->adjustSize();
  return l;
}

// The panel's heights and the tops of "Salvar", in twips.
constexpr int AlturaCurta = 2175;
// At 96 dpi, with 15 twips to a pixel, this is 457 pixels. It must hold Frame2, which ends at 84 +
// 322 = 406, and the button row below it, from 416 (SalvarLongo) to 442. A change to Frame2's
// height has to move both constants.
constexpr int AlturaLonga = 6855;
// This is 80 pixels at 96 dpi, exactly where Text5 ends (56 + 24), so the short layout has no room
// for another row above the buttons.
constexpr int SalvarCurto = 1200;
constexpr int SalvarAberto = 1350;
constexpr int SalvarLongo = 6240;

}  // namespace

// Builds the button, the menu entry and the panel with all its boxes, leaves the panel in its
// short layout and connects the handlers last.
void avulsos::montafinal() {
  ui::FormBuilder b(*this);

  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), Frame11);
  CommandXPFree4->setText(QStringLiteral("Informar Faturamento"));
  // The button joins Frame11's grid at row 7, across two columns; if Frame11 has no grid layout
  // the cast gives null and the button is just its child.
  if (auto* formatos = qobject_cast<QGridLayout*>(Frame11->layout())) formatos->addWidget(CommandXPFree4, 7, 0, 1, 2);
  // The menu is found by its object name. Without it no action is created here, which is why
  // finalapr is tested again before it is connected.
  if (auto* opc = findChild<QMenu*>(QStringLiteral("opc"))) {
    finalapr = registers::itemmenu(opc, "finalapr", "Aprovação &Final", QKeySequence(Qt::Key_F4), sa);
  }

  const int largura = ui::twips(6600);
  vbActiveContainer2 = painel(b, "vbActiveContainer2", "Finalizar Orçamento", largura, ui::twips(AlturaCurta));
  vbActiveContainer2->move(184, 96);
  QWidget* p = vbActiveContainer2;
  legenda("Finalidade:", p, 8, 28, 110);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), p);
  // The order carries meaning: the index goes to finalidadeparcelas, is saved as a.posicao, and
  // Combo2_Click treats index 4, "Venda Direta Sem nota", apart. A purpose inserted in the middle
  // would shift all those after it.
  for (const char* f : {"5102 - Venda", "Simples Remessa", "Nota de Serviço", "Nota Consumidor", "Venda Direta Sem nota",
                        "Permuta", "Emprestimo", "Consignação", "Locação", "Consulta de preço", "Outros"})
    Combo2->addItem(QString::fromUtf8(f));
  Combo2->setGeometry(120, 28, 220, 24);
  legenda("Data Finalização:", p, 8, 56, 110);
  Text5 = b.add<QLineEdit>(QStringLiteral("Text5"), p);
  Text5->setMaxLength(19);
  Text5->setGeometry(120, 56, 170, 24);

  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"), p);
  Frame2->setTitle(QStringLiteral("-"));
  Frame2->setGeometry(6, 84, largura - 12, 322);
  legenda("Caixa:", Frame2, 8, 20, 60);
  Combo3 = b.add<QComboBox>(QStringLiteral("Combo3"), Frame2);
  Combo3->setGeometry(70, 20, largura - 100, 24);
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), Frame2);
  Option1->setText(QStringLiteral("Saldo da Empresa"));
  Option1->setGeometry(8, 48, 160, 22);
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), Frame2);
  Option2->setText(QStringLiteral("Saldo do Banco"));
  Option2->setGeometry(180, 48, 160, 22);
  // One of the two options has to start checked, since the save reads Option1 alone and takes
  // anything else as the bank's balance.
  Option1->setChecked(true);

  Frame3 = b.add<QGroupBox>(QStringLiteral("Frame3"), Frame2);
  Frame3->setTitle(QStringLiteral("Comissão"));
  Frame3->setGeometry(6, 74, largura - 24, 82);
  legenda("Valor Total da Comissão:", Frame3, 8, 20, 170);
  b.add(M, 8, Frame3)->setGeometry(180, 20, 110, 24);
  legenda("S:", Frame3, 8, 50, 20);
  b.add(M, 9, Frame3)->setGeometry(30, 50, 110, 24);
  legenda("P:", Frame3, 160, 50, 20);
  b.add(M, 10, Frame3)->setGeometry(180, 50, 110, 24);

  legenda("Data Vencto:", Frame2, 8, 162, 130);
  legenda("Valor Parcela", Frame2, 150, 162, 130);
  // Each installment is a pair, the due date in t[24 + i] and the amount in M[100 + i]: for i = 2
  // they are t[26] and M[102], both at y 250. The save and its error messages rely on the same
  // pairing.
  for (int i = 0; i < 4; ++i) {
    QLineEdit* data = b.add(t, 24 + i, Frame2);
    data->setMaxLength(10);
    data->setGeometry(8, 186 + 32 * i, 130, 24);
    b.add(M, 100 + i, Frame2)->setGeometry(150, 186 + 32 * i, 130, 24);
  }
  ui::setNumberBoxes({M[8], M[9], M[10], M[100], M[101], M[102], M[103]}, ui::NumberBox::Amount);

  CommandXPFree15 = b.add<QPushButton>(QStringLiteral("CommandXPFree15"), p);
  CommandXPFree15->setText(QStringLiteral("Salvar"));
  Command11 = b.add<QPushButton>(QStringLiteral("Command11"), p);
  Command11->setText(QStringLiteral("Recibo"));
  CommandXPFree16 = b.add<QPushButton>(QStringLiteral("CommandXPFree16"), p);
  CommandXPFree16->setText(QStringLiteral("imprimir boleto"));
  // Starts in the layout that Combo2_Click gives to a purpose without installments: buttons high,
  // Frame2 hidden.
  posicionasalvar(SalvarCurto);
  Frame2->hide();

  // Connected only now because adding the first item to Combo2 already changes its index; an
  // earlier connection would run Combo2_Click while Frame2 and the buttons did not exist yet.
  b.onClick(CommandXPFree4, &avulsos::CommandXPFree4_Click);
  if (finalapr) b.onClick(finalapr, &avulsos::finalapr_Click);
  b.onChange(Combo2, &avulsos::Combo2_Click);
  b.onClick(CommandXPFree15, &avulsos::CommandXPFree15_Click);
  b.onClick(Command11, &avulsos::Command11_Click);
  b.onClick(CommandXPFree16, &avulsos::CommandXPFree16_Click);
  security::frameKeys(b, *this, Text5);
  for (int i = 24; i <= 27; ++i) {
    security::frameKeys(b, *this, t[i]);
    b.onLostFocus(t[i], [this, i] { t_LostFocus(i); });
  }
  // The date is filled in before the selection, so that the selection covers it and typing
  // replaces it.
  b.onGotFocus(Text5, [this] {
    Text5_GotFocus();
    ui::selectOnFocus(Text5, ui::FocusSelection::UpToMaxLength);
  });
  b.onLostFocus(Text5, &avulsos::Text5_LostFocus);
  for (int i : {8, 9, 10, 100, 101, 102, 103}) {
    b.onGotFocus(M[i], [this, i] { M_GotFocus(i); });
    b.onKeyPress(M[i], [this, i](int& k) { M_KeyPress(i, k); });
  }
}

// Moves the three buttons as one row. Only the top is in twips; the left edges and sizes are
// pixels.
void avulsos::posicionasalvar(int topo) {
  const int y = ui::twips(topo);
  CommandXPFree15->setGeometry(8, y, 110, 26);
  Command11->setGeometry(126, y, 110, 26);
  CommandXPFree16->setGeometry(244, y, 150, 26);
}

void avulsos::finalapr_Click() { CommandXPFree4_Click(); }

// Opens the final approval. It needs the initial approval first and otherwise leads the user to
// apr_Click. The commission is worked out here and kept in members, because CommandXPFree15_Click
// saves from them later without calculating again.
void avulsos::CommandXPFree4_Click() {
  if (!chk->isChecked()) {
    common::exibemensagem(QStringLiteral("Este Orçamento Ainda não Recebeu Aprovação Inicial!"), 48);
    apr_Click();
    return;
  }
  // No result means that the seller in t[18] is not registered; the return leaves the panel and
  // its boxes as they were.
  const std::optional<ComissaoOrcamento> c =
      calculacomissao(common::bnc7(), common::bnc(), codigo(), t[18]->text(), valorcaixa(M[3]));
  if (!c) {
    ui::dialogs().msgBox(QStringLiteral("Vendedor Não Cadastrado!!"), ui::vbOKOnly | ui::vbExclamation,
                         common::shared().titulomsg);
    return;
  }
  // The whole total is proposed as the first installment. The other three amounts are not touched,
  // and each opening overwrites what was typed in this one.
  M[100]->setText(TOTAL->text());
  // The percentages and bases have no box of their own, so these members are the only way they
  // reach the save. The three commission amounts are read back from M[8], M[9] and M[10] instead.
  percomissaoprodutos = c->percomissaoprodutos;
  percomissaoservicos = c->percomissaoservicos;
  comissaototal = c->comissaototal.toDouble();
  comissaoprodutos = c->comissaoprodutos.toDouble();
  comissaoservicos = c->comissaoservicos.toDouble();
  baseprodutos = c->baseprodutos.toDouble();
  baseservicos = c->baseservicos.toDouble();
  M[8]->setText(textonumero(comissaototal));
  M[9]->setText(textonumero(comissaoservicos));
  M[10]->setText(textonumero(comissaoprodutos));

  // The cash registers the user may post to.
  const QString escolhido = Combo3->currentText();
  // The list is read again at each opening, so the earlier choice is restored by its text, not its
  // index. If that register is gone, findText gives -1, nothing is selected, and the save asks for
  // one when the purpose has installments.
  Combo3->clear();
  Combo3->addItems(finance::listacaixas(common::bnc()));
  Combo3->setCurrentIndex(Combo3->findText(escolhido));

  Frame2->hide();
  // Qt signals no change when the index stays the same, so with the first purpose already selected
  // the handler has to be called by hand; otherwise the change to 0 runs it.
  if (Combo2->currentIndex() == 0)
    Combo2_Click();
  else
    Combo2->setCurrentIndex(0);
  // Must follow the choice of purpose above, as Combo2_Click sets its own height and button row
  // and would override these opening values.
  vbActiveContainer2->resize(vbActiveContainer2->width(), ui::twips(AlturaCurta));
  posicionasalvar(SalvarAberto);
  vbActiveContainer2->raise();
  vbActiveContainer2->show();
  Combo2->setFocus();
}

// Lays the panel out for the chosen purpose: with installments it is tall and shows Frame2,
// without them it is short. The save asks the same finalidadeparcelas, so the visible boxes and
// the values collected agree.
void avulsos::Combo2_Click() {
  const int posicao = Combo2->currentIndex();
  if (finalidadeparcelas(posicao)) {
    Frame2->show();
    vbActiveContainer2->resize(vbActiveContainer2->width(), ui::twips(AlturaLonga));
    // The boleto button waits for the save, which enables it again.
    CommandXPFree16->setEnabled(false);
    // Index 4 leaves the receipt button in whatever state it had; it does not enable it.
    if (posicao != 4) Command11->setEnabled(false);
    posicionasalvar(SalvarLongo);
    // Puts back the calculated commission, so a value typed in M[8] is lost when the purpose
    // changes to one with installments.
    M[8]->setText(textonumero(comissaototal));
  } else {
    Command11->setEnabled(true);
    Frame2->hide();
    vbActiveContainer2->resize(vbActiveContainer2->width(), ui::twips(AlturaCurta));
    posicionasalvar(SalvarCurto);
  }
}

// Only an empty box receives the current moment; a date already typed survives coming back to the
// box.
void avulsos::Text5_GotFocus() {
  if (Text5->text().isEmpty()) Text5->setText(ui::clock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

void avulsos::Text5_LostFocus() {
  QString texto = Text5->text();
  Text5->setText(common::formatadata(texto));
}

// Checks the form, gathers it into one AprovacaoFinal and leaves the writing to
// gravaaprovacaofinal. The form is marked as approved only after a result without a refusal.
void avulsos::CommandXPFree15_Click() {
  const common::Shared& sh = common::shared();
  const common::IssuingCompany& empresa = common::empresa();
  if (common::instalacao().empresasrecibo.contains(empresa.cnpjempresa)) Command11->setEnabled(true);
  CommandXPFree16->setEnabled(true);
  if (t[0]->text().isEmpty()) return;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Desculpe você não esta autorizado a salvar."), 48);
    return;
  }
  const int posicao = Combo2->currentIndex();
  // The register is required only where installments will be posted; for other purposes an empty
  // choice passes.
  if (finalidadeparcelas(posicao) && Combo3->currentText().isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Caixa por Favor!"), 48);
    return;
  }
  const std::optional<QDateTime> finalizacao = common::readDayMonthYear(Text5->text());
  if (Text5->text().trimmed().isEmpty() || !finalizacao || !finalizacao->isValid()) {
    common::exibemensagem(QStringLiteral("Entre a Data de Finalização!!"), 48);
    return;
  }

  AprovacaoFinal a;
  // Blank amounts become "0" before they are copied. For purposes without installments a.parcelas
  // keeps its initial values, so amounts left in the hidden boxes are not sent. The enabled state
  // of each date box goes along as the third value.
  if (finalidadeparcelas(posicao)) {
    for (int i : {100, 101, 102, 103, 8})
      if (M[i]->text().isEmpty()) M[i]->setText(QStringLiteral("0"));
    for (int i = 0; i < 4; ++i) a.parcelas[size_t(i)] = {t[24 + i]->text(), M[100 + i]->text(), t[24 + i]->isEnabled()};
  }
  a.orcamento = codigo();
  a.ordem = t[0]->text() + List2->currentText() + numeroselecionado();
  a.posicao = posicao;
  a.finalidade = Combo2->currentText();
  // Only the day is passed on; the time that Text5 may show is dropped.
  a.datafinalizacao = finalizacao->date();
  a.cliente = t[0]->text();
  a.nomecliente = t[5]->text();
  a.vendedor = t[18]->text();
  a.pedidocliente = t[1]->text();
  a.total = TOTAL->text();
  a.mediadesc = M[3]->text();
  a.caixa = Combo3->currentText();
  a.saldoempresa = Option1->isChecked();
  // The commission is taken from the boxes as they stand now, while the percentages and bases
  // below come from the calculation made when the panel was opened.
  a.comissao = M[8]->text();
  a.comissaoservicos = M[9]->text();
  a.comissaoprodutos = M[10]->text();
  a.percentualprodutos = percomissaoprodutos;
  a.percentualservicos = percomissaoservicos;
  a.liquidoprodutos = db::Money::fromDouble(baseprodutos);
  a.liquidoservicos = db::Money::fromDouble(baseservicos);
  a.cnpj = empresa.cnpjempresa;
  // Set only when there is more than one company; with a single one the filter keeps its initial
  // value.
  if (empresa.numeroempresas > 1) a.filtrocnpj = empresa.filtrocnpj();
  a.usuario = security::usuario().usuariologado;
  a.agora = ui::clock().now();

  ResultadoAprovacao r;
  try {
    // The first number of the message tells the kind of purpose, 9 with installments and 10
    // without; the second is the error's own number.
    r = gravaaprovacaofinal(db::connections(), a);
  } catch (const platform::NumberedError& e) {
    // Nothing of the approval was written.
    ui::dialogs().msgBox((QStringLiteral("Erro na linha %1 erro :%2").arg(finalidadeparcelas(posicao) ? 9 : 10).arg(e.number()) +
                          QStringLiteral(" - ") + platform::errorText(e)),
                         ui::vbOKOnly | ui::vbExclamation, QStringLiteral("COMMANDXPFREE15CLICK"));
    return;
  }
  // Every refusal returns before the header refresh, the audit event and the approval mark, and
  // leaves the panel open. Where one box is to blame it gets the focus.
  switch (r.falha) {
    case ResultadoAprovacao::Nenhuma:
      break;
    case ResultadoAprovacao::SomaMenor:
      common::exibemensagem(QStringLiteral("A soma das parcelas é menor que o Valor do Pedido!!"), 48);
      M[100]->setFocus();
      return;
    case ResultadoAprovacao::SemVencimento:
      common::exibemensagem(
          QStringLiteral("Esta Finalidade Gera Boleto Avulso. Por Favor Coloque as datas e o valor de Cada parcela!!"), 48);
      t[24]->setFocus();
      return;
    case ResultadoAprovacao::ValorNulo:
      common::exibemensagem(QStringLiteral("O Valor a Lançar Esta Nulo. Preencha um Valor"), 48);
      // linha counts from 0, like the boxes: a result of 1 puts the focus in M[101], the second
      // installment.
      M[100 + r.linha]->setFocus();
      return;
    case ResultadoAprovacao::ValorZero:
      common::exibemensagem(QStringLiteral("O Valor a Lançar Esta ZERO. Preencha um Valor"), 48);
      M[100 + r.linha]->setFocus();
      return;
    case ResultadoAprovacao::SemCarteira:
      ui::dialogs().msgBox(QStringLiteral("Banco ou Carteira não Cadastrado!!"), ui::vbOKOnly | ui::vbExclamation, sh.titulomsg);
      return;
    case ResultadoAprovacao::SemNossoNumero:
      ui::dialogs().msgBox(QStringLiteral("Nosso Número Não foi gerado verifique as carteiras!!"),
                           ui::vbOKOnly | ui::vbExclamation, sh.titulomsg);
      return;
    case ResultadoAprovacao::JaRecebido:
      common::exibemensagem(QStringLiteral("Este Orçamento Já foi Finalizado com a Finalidade de :") + kRecebidoPeloOrcamento +
                                QStringLiteral(" E Não Pode Gerar Parcelas!!"),
                            48);
      return;
  }
  seguecabecalho();
  // Shown only when this approval produced titles; an approval without them does not change its
  // visibility.
  if (!r.titulos.isEmpty()) CommandXPFree16->show();
  security::gravaevento(a.usuario, QStringLiteral("Lançou Aprovação final no Orçamento : ") + a.orcamento, windowTitle(),
                        QStringLiteral("false"));
  chk1->setChecked(true);
  // Installments already paid were not rewritten, so what is stored for them can differ from what
  // was typed; the user is told which ones.
  if (!r.pagas.isEmpty())
    common::exibemensagem(QStringLiteral("As parcelas já pagas foram mantidas como estavam: ") + r.pagas.join(QStringLiteral(", ")) +
                              u'!',
                          48);
  common::exibemensagem(QStringLiteral("Pronto!"), 48);
  // With installments the panel stays open, keeping the receipt and boleto buttons within reach.
  if (!finalidadeparcelas(posicao)) vbActiveContainer2->hide();
}

}  // namespace sales
