// The receipt of a movement: its panel filled from the entry area and from
// the receipt kept for the document, and the receipt kept and printed.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "core/print_entry.h"
#include "finance/caixa/caixa.h"
#include "finance/caixa/caixa_refusals.h"
#include "finance/cash_movements_record.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/ui/widgets/twips.h"

namespace finance {

// Builds the receipt panel and its button, then fills, stores and prints the receipt. The panel is
// created hidden; the button's click copies the entry area into it and lets a receipt already
// stored under the same document number overwrite those values. The print click gathers the boxes
// into one record, saves it, and hands the shared report request to the print entry after the save
// has been accepted. The entry area must be built first, because the button is placed in the
// parent of CMD1 and that parent needs a layout.
void caixa::montarecibo(ui::FormBuilder& b) {
  vbActiveContainer4 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer4"));
  vbActiveContainer4->setCaption(QStringLiteral("Emitir Recibo"));
  vbActiveContainer4->hide();
  auto* g = new QGridLayout(vbActiveContainer4);
  // The member pointer comes in by reference, so creating the box also sets the member. The
  // visible width and the accepted length are separate: Text5 is 40 characters wide but takes 100,
  // Text6 shows and takes 10.
  const auto linha = [&](QLineEdit*& caixa, const char* nome, const char* legenda, int largura, int limite, int posicao) {
    caixa = b.add<QLineEdit>(QString::fromLatin1(nome), vbActiveContainer4);
    caixa->setMaxLength(limite);
    caixa->setMinimumWidth(ui::boxWidthForChars(*caixa, largura));
    g->addWidget(new QLabel(QString::fromUtf8(legenda), vbActiveContainer4), posicao, 0);
    g->addWidget(caixa, posicao, 1);
  };
  linha(Text5, "Text5", "Recebemos De:", 40, 100, 0);
  g->addWidget(new QLabel(QStringLiteral("Valor:"), vbActiveContainer4), 1, 0);
  // The amount box joins the entry area's masked array as index 3; both click handlers reach it as
  // M[3].
  ui::MaskedEdit* valor = b.add(M, 3, vbActiveContainer4);
  ui::setNumberBox(*valor, ui::NumberBox::Amount);
  valor->setAlignment(Qt::AlignRight);
  valor->setMinimumWidth(ui::boxWidthForChars(*valor, 14));
  g->addWidget(valor, 1, 1, Qt::AlignLeft);
  linha(Text4, "Text4", "Documento", 20, 20, 2);
  const auto texto = [&](QPlainTextEdit*& caixa, const char* nome, const char* legenda, int posicao) {
    caixa = b.add<QPlainTextEdit>(QString::fromLatin1(nome), vbActiveContainer4);
    // Enter is turned into Tab further down, so Tab has to leave the box rather than be typed into
    // it.
    caixa->setTabChangesFocus(true);
    caixa->setFixedHeight(48);
    g->addWidget(new QLabel(QString::fromUtf8(legenda), vbActiveContainer4), posicao, 0);
    g->addWidget(caixa, posicao, 1);
  };
  texto(referente, "referente", "Referente á:", 3);
  texto(obs, "obs", "Observações", 4);
  linha(Text6, "Text6", "Data:", 10, 10, 5);
  Command12 = b.add<QPushButton>(QStringLiteral("Command12"), vbActiveContainer4);
  Command12->setText(QStringLiteral("Imprimir"));
  g->addWidget(Command12, 6, 1, Qt::AlignRight);

  // Beside "Ok", hidden unless the installation issues receipts.
  QWidget* observacoes = CMD1->parentWidget();
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), observacoes);
  Command2->setText(QStringLiteral("Recibo:"));
  Command2->hide();
  observacoes->layout()->addWidget(Command2);

  b.onClick(Command2, &caixa::Command2_Click);
  b.onClick(Command12, &caixa::Command12_Click);
  // Enter moves on, as in the entry area.
  const auto proximo = [](int& KeyAscii) {
    // Other keys pass through unchanged. Enter is zeroed once Tab has been sent, so that a
    // multi-line box does not also take it as a line break.
    if (KeyAscii != ui::vbKeyReturn) return;
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  };
  for (QLineEdit* e : {Text4, Text5}) b.onKeyPress(e, proximo);
  for (QPlainTextEdit* e : {referente, obs}) b.onKeyPress(e, proximo);
  b.onLostFocus(Text6, [this] {
    QString data = Text6->text();
    Text6->setText(common::formatadata(data));
  });
}

// Fills in two passes: first from the entry area, then from the stored receipt if the document has
// one. The document number must be in Text4 before the lookup, which uses it as the key.
void caixa::Command2_Click() {
  referente->setPlainText(T[3]->text());
  Text4->setText(T[0]->text());
  obs->setPlainText(T4->toPlainText());
  try {
    if (const std::optional<FichaRecibo> r = lerecibo(common::bnc6(), Text4->text())) {
      referente->setPlainText(r->referente);
      M[3]->setText(r->valor);
      Text6->setText(r->data);
      Text5->setText(r->recebemos);
      obs->setPlainText(r->obs);
    }
  } catch (const platform::NumberedError& e) {
    // A failed lookup does not stop the panel from opening; the remark, document and description
    // copied from the entry area stay in it.
    common::exibemensagem(e.description());
  }
  vbActiveContainer4->move(ui::twips(2640), ui::twips(1560));
  vbActiveContainer4->show();
  vbActiveContainer4->raise();
}

// Saves first and prints second, since the report selects its row from the stored receipts by
// document number. A database error or a refused field ends the method before any print.
void caixa::Command12_Click() {
  // A request left by another print must not reach the receipt.
  common::limparelatorio();
  FichaRecibo f;
  f.recebemos = Text5->text();
  f.valor = M[3]->text();
  f.documento = Text4->text();
  f.referente = referente->toPlainText();
  f.obs = obs->toPlainText();
  f.data = Text6->text();
  RecusaRecibo recusa = RecusaRecibo::Nenhuma;
  try {
    recusa = guardarecibo(common::bnc6(), f);
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return;
  }
  using R = RecusaRecibo;
  // With no refusal, no entry of the list matches, the call answers false and printing goes on.
  // Otherwise the message is shown, the focus lands on the box at fault and the panel stays open
  // for correction.
  if (avisarecusa<R>(recusa, {{R::DataInvalida, "Por Favor.. Digite um data Valida", Text6},
                              {R::SemDocumento, "Entre o Número do Documento!", Text4},
                              {R::SemReferente, "Entre o motivo da emissão do Recibo!", referente},
                              {R::SemValor, "Entre o Valor!", M[3]}}))
    return;
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Recibo");
  r.nomerelatorio = QStringLiteral("recibo2");
  // The number is trimmed for the comparison, so one typed as " 123 " selects the receipt of
  // "123".
  r.formulaselecao = QStringLiteral("{recibos.documento} = ") + report::textLiteral(f.documento.trimmed());
  core::imprimerelatorio();
}

}  // namespace finance
