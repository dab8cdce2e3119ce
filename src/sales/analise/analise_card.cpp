// The client card of the due analysis form: the register data, phone,
// contact, addresses, contact notes and the month's equipment due of the
// line double-clicked; its remarks are written back to the client's row.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/analise/analise.h"
#include "sales/due_analysis_record.h"
#include "security/logged_user.h"

namespace sales {

// The card opens from a double-clicked line of the due list, shows what is stored about that
// client and offers the ways to act on it. montacartao lays it out hidden; ListView1_DblClick then
// fills its boxes, its two grids and the mail panel's sender and addresses, so montamail must have
// run by then. From there on lb[4], the client's code, is the key the buttons work with, not the
// list's current line. Closing the card and leaving for the register both pass through gravaobs.
void Analise::montacartao() {
  ui::FormBuilder b(*this);
  p = b.add<ui::FloatingPanel>(QStringLiteral("p"), gr);
  p->setCaption(QStringLiteral("Cliente"));
  p->resize(900, 520);
  p->hide();
  auto* g = new QGridLayout;
  // The captions stand in the index order of lb, and campos in ListView1_DblClick must keep the
  // same order.
  const char* const rotulos[] = {"Nome", "Endereço", "CNPJ:", "Tel:", "Código", "Bairro:", "Cidade:", "Contato:"};
  for (int i = 0; i < 8; ++i) {
    // Two pairs of caption and box share a row: i = 5 gives row 2, with the caption in column 2
    // and the box in column 3.
    g->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), p), i / 2, (i % 2) * 2);
    g->addWidget(b.add(lb, i, p), i / 2, (i % 2) * 2 + 1);
  }
  g->addWidget(new QLabel(QStringLiteral("Observações"), p), 4, 0);
  Text2 = b.add<QPlainTextEdit>(QStringLiteral("Text2"), p);
  Text2->setMaximumHeight(60);
  g->addWidget(Text2, 4, 1, 1, 3);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), p);
  g->addWidget(Text3, 5, 1, 1, 3);
  auto* botoes = new QHBoxLayout;
  const char* const legendas[] = {"Fechar", "Limpar Contato"};
  for (int i = 0; i < 2; ++i) {
    b.add(OK, i, p)->setText(QString::fromUtf8(legendas[i]));
    botoes->addWidget(OK[i]);
  }
  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"), p);
  CommandXPFree7->setText(QStringLiteral("Ir p Cadastro"));
  CommandXPFree8 = b.add<QPushButton>(QStringLiteral("CommandXPFree8"), p);
  CommandXPFree8->setText(QStringLiteral("Feito e Fechar"));
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), p);
  CommandXPFree9->setText(QStringLiteral("Enviar Email"));
  botoes->addWidget(CommandXPFree9);
  botoes->addWidget(CommandXPFree7);
  botoes->addWidget(CommandXPFree8);
  botoes->addStretch(1);
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), p);
  // Adodc1 and notas must exist before the card is built, since the grids are bound to them here.
  DataGrid2->setDataSource(Adodc1);
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), p);
  table3->setDataSource(notas);
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(6, 26, 6, 6);
  v->addLayout(g);
  v->addWidget(DataGrid2, 1);
  v->addWidget(table3, 1);
  v->addLayout(botoes);
}

void Analise::ListView1_DblClick() {
  QTreeWidgetItem* linha = ListView1->currentItem();
  const QString codigo = linha ? linha->text(0) : QString();
  if (codigo.isEmpty()) {
    common::exibemensagem(QStringLiteral("Linha esta Vazia!!"), 48);
    return;
  }
  // passo tells the error box how far the filling got: 2 the register read, 4 the equipment, 5 the
  // boxes, 9 the notes.
  int passo = 2;
  try {
    const std::optional<CartaoCliente> c = lecartao(common::bnc(), common::bancmail(), codigo);
    // An unknown code leaves before any box is touched, so the card keeps the client it had.
    if (!c) {
      common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!!"), 48);
      return;
    }
    passo = 4;
    // Column 2 of the line is its "Recarga" text, which picks the equipment together with the
    // code.
    listaequipamentosdomes(*Adodc1, codigo, linha->text(2));
    passo = 5;
    const QString campos[] = {c->nome, c->endereco, c->cnpj, c->telefone, c->codigo, c->bairro, c->cidade, c->contato};
    for (int i = 0; i < 8; ++i) lb[i]->setText(campos[i]);
    Text2->setPlainText(c->obs);
    txtTo->setText(c->emails);
    Text3->setText(txtTo->text());
    txtfrom->setText(security::usuario().emailadministrador);
    passo = 9;
    listanotasdocartao(*notas, codigo);
  } catch (const std::exception& e) {
    // One box, then the card is left as it is: a step that failed once
    // would fail again.
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    // An exception that is no NumberedError shows the number 0, as in "erro na linha 4 0 - " and
    // its text.
    common::exibemensagem(QStringLiteral("erro na linha %1 %2 - %3").arg(passo).arg(n ? n->number() : 0).arg(platform::errorText(e)),
                          48);
    return;
  }
  p->show();
  p->raise();
}

// The remarks go to the card's own client, whatever other forms did in the
// meantime.
bool Analise::gravaobs() {
  // The code is tested first, so a card never filled ends here before the rights are asked for.
  if (lb[4]->text().isEmpty() || !podealterarclientes()) return false;
  try {
    gravaobservacoes(common::bnc(), lb[4]->text(), Text2->toPlainText());
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("As observações não foram gravadas: ") + platform::errorText(e), 48);
    return false;
  }
  return true;
}

void Analise::CommandXPFree7_Click() {
  gravaobs();
  // Index 0 and no choice (-1) both store 0; index 3 stores 3.
  mesescolhido = Combo1->currentIndex() > 0 ? Combo1->currentIndex() : 0;
  common::shared().codigoselecionado = lb[4]->text();
  ui::forms().show(QStringLiteral("cadastro"));
}

void Analise::CommandXPFree8_Click() {
  try {
    // The mark comes before the closing: when it fails, the card stays open with the remarks still
    // in Text2.
    marcafeito(common::bnc7(), lb[4]->text());
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O cliente não foi marcado: ") + platform::errorText(e), 48);
    return;
  }
  OK_Click(0);
  try {
    // Enche_Grid reads just the rows Adodc2 already holds, so they are fetched again first; when
    // that fails the old lines stay.
    Adodc2->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
    return;
  }
  Enche_Grid();
}

void Analise::OK_Click(int Index) {
  if (Index == 0) {
    gravaobs();
    p->hide();
  } else if (Index == 1) {
    ui::FormBase* f = ui::forms().get(QStringLiteral("aprovados"));
    // The other form's box is found by its object name; without the form or the box nothing is
    // opened.
    auto* caixa = f ? f->findChild<QLineEdit*>(QStringLiteral("Text1(0)")) : nullptr;
    if (!caixa) return;
    caixa->setText(lb[4]->text());
    ui::forms().show(QStringLiteral("aprovados"));
  }
}

}  // namespace sales
