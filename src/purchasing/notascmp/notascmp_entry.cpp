// The field exit of the boxes, the supplier by code or from its list, the
// running totals of the batch and the notice panel.

#include <QLabel>
#include <QLineEdit>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "finance/cost_centre_record.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/notascmp/notascmp.h"
#include "registers/amount_boxes.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "registers/supplier_record.h"

namespace purchasing {

// Gives notice and no answer back, under the shared title; steps that need a Yes or No use
// pergunta or msgBox instead.
void notascmp::aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// Does nothing while err holds no error, so callers can run it straight after a guarded step
// without a test of their own. linha is just a label in the text: 3, for one, is passed from
// several methods and does not name the step by itself.
void notascmp::mostraerro(const ui::ResumeNext& err, int linha) {
  if (err.number() == 0) return;
  aviso(QStringLiteral("Erro: ") + err.description() + QStringLiteral(" - ") + QString::number(err.number()) +
                           QStringLiteral(" - na linha: ") + QString::number(linha));
}

void notascmp::mostramoeda(int Index, db::Money valor) { M[Index]->setText(textomoeda(valor)); }

// A box whose text is no amount counts as zero, so totaliza can add the boxes without checks.
// notadascaixas has to tell the two cases apart and calls moedadacaixa itself.
db::Money notascmp::moeda(int Index) const { return moedadacaixa(M[Index]->text()).value_or(db::Money()); }

// --- Field exit -----------------------------------------------------------------------

void notascmp::t_LostFocus(int Index) {
  ui::ResumeNext err;
  QString texto = t[Index]->text();
  common::padronizatexto(texto);
  t[Index]->setText(texto);
  // The test at the end formats a second set of date boxes. The two sets share no index, so no box
  // is formatted twice on one exit.
  if (Index == 23 || Index == 24 || Index == 25 || Index == 28 || Index == 29 || Index == 30) {
    QString d = t[Index]->text();
    t[Index]->setText(common::formatadata(d));
  }
  // An empty cost centre goes to the picker, whose code is then looked up for the label. A code
  // typed by hand passes without a lookup here; sav_Click refuses one that does not exist.
  if (Index == 4 && t[4]->text().isEmpty()) {
    oferececadastrodecusto();
    t[4]->setText(common::escolhecusto());
    if (t[4]->text() != QLatin1String(".")) {
      err([&] {
        const std::optional<finance::CentroDeCusto> c = finance::lecentrodecusto(common::bnc(), t[4]->text());
        L[44]->setText(c ? c->historico : QString());
      });
      mostraerro(err, 3);
    }
  }
  // Stands apart from the block above so that it catches "." both when typed and when the picker
  // has just put it in the box.
  if (Index == 4 && t[4]->text() == QLatin1String(".")) L[44]->setText(QStringLiteral("Sem Centro de Custo"));
  if (Index == 12) {
    err.clear();
    procuraproduto(err);
    mostraerro(err, 4);
  }
  if (Index == 0) carreganota();
  if (Index == 3 || Index == 22 || Index == 9 || Index == 10 || Index == 11) {
    QString d = t[Index]->text();
    t[Index]->setText(common::formatadata(d));
  }
}

void notascmp::oferececadastrodecusto() {
  // Starts as true so that a failed query counts as "there are some" and the user is not asked to
  // register a cost centre for nothing.
  bool algum = true;
  ui::resumeNext([&] { algum = existecentrodecusto(common::bnc()); });
  if (algum || !ui::forms().has(QStringLiteral("custo"))) return;
  if (ui::dialogs().msgBox(QStringLiteral("Não Há Centro de Custo Cadastrado!") + QChar(13) +
                               QStringLiteral("Deseja Cadastrar Agora?") + QChar(13) +
                               QStringLiteral("(Para a nota ficar sem centro de custo: Esc na lista, ou \".\" no campo)"),
                           ui::vbYesNo | ui::vbQuestion, common::shared().titulomsg) == ui::vbYes)
    ui::forms().show(QStringLiteral("custo"), ui::ShowMode::Modal);
}

// Empty text does nothing, the table key or a two-character text takes the list path, and the rest
// is looked up as a product code. A failed lookup stays in the caller's err, which t_LostFocus
// shows.
void notascmp::procuraproduto(ui::ResumeNext& err) {
  const QString texto = t[12]->text();
  if (texto.isEmpty()) return;
  const QString tabela = common::configuracoes().configuracao[29].toString();
  if (texto == tabela || texto.size() == 2) {
    common::shared().opcaoform = texto;
    // The outer test counts blanks and this one does not: two spaces have size 2 but trim to 0, so
    // they set opcaoform and return without opening the list.
    if (texto.trimmed().size() == 2) {
      t[12]->setText(common::escolheproduto(t[12]));
      // Back in the box, the next exit runs this method again on the chosen code; that second pass
      // is what fills the item's boxes.
      t[12]->setFocus();
    }
    return;
  }
  t[12]->setText(registers::zeros(texto, 5));
  err([&] {
    const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), t[12]->text());
    if (!p) {
      aviso(QStringLiteral("Não Cadastrado Digite ") + tabela + QStringLiteral(" para Ver Tabela"));
      // With the table key in the box, the next exit takes the list path above. The taxable share
      // and the rate fall back to 100 and "18", so no value of the previous product lingers.
      t[12]->setText(tabela);
      t[12]->setFocus();
      tributavelitem = 100;
      aliquotaitem = QStringLiteral("18");
      return;
    }
    L[31]->setText(p->produto.isEmpty() ? QStringLiteral("Produto Sem Descrição") : p->produto);
    t[13]->setText(p->codigofiscal.isEmpty() ? QStringLiteral("00") : p->codigofiscal);
    t[26]->setText(p->cest);
    t[14]->setText(p->unidade.isEmpty() ? QStringLiteral("0") : p->unidade);
    // A missing or zero share means fully taxable: 60 stays 60, while 0 and null become 100.
    // gravalinha stores it as the item's percentual.
    tributavelitem = p->tributavel && *p->tributavel != 0 ? *p->tributavel : 100;
    aliquotaitem = registers::textonumero(p->icms);
    // The rate is also kept in aliquotaitem because limpalinha writes it back to M[6] for the next
    // line.
    M[6]->setText(aliquotaitem);
  });
}

// --- The supplier ---------------------------------------------------------------------

void notascmp::conferefornecedor() {
  // A supplier that is found ends the method with a Tab to the next box. An empty box, an unknown
  // code or a failed lookup all fall through to the list panel.
  if (!t[8]->text().isEmpty()) {
    t[8]->setText(registers::zeros(t[8]->text(), 5));
    std::optional<registers::Fornecedor> f;
    ui::ResumeNext err;
    err([&] { f = registers::lefornecedor(common::bnc(), t[8]->text()); });
    mostraerro(err, 1);
    if (f) {
      const QString& nome = (*f)[registers::Fornecedor::Nome];
      L[23]->setText(nome.isEmpty() ? QStringLiteral("Fornecedor Sem Descrição") : nome);
      common::enviatecla(ui::vbKeyTab, true);
      return;
    }
  }
  ui::resumeNext([&] { selecionafornecedores(QStringLiteral("CODIGO")); });
  w[0]->show();
  w[0]->raise();
  Text2->setFocus();
}

void notascmp::selecionafornecedores(const QString& ordem) {
  data1->setConnectionKey(common::chave::BNC);
  // A column name cannot be a bound parameter, so ordem goes into the text itself. Keep it to
  // fixed names, as the callers here do with CODIGO and FORNECEDOR.
  data1->setRecordSource(QStringLiteral("SELECT * FROM [CADASTRO DE FORNECEDOR] ORDER BY [%1] ASC").arg(ordem));
  data1->refresh();
}

void notascmp::Option_Click(bool nome) {
  ui::resumeNext([&] { selecionafornecedores(nome ? QStringLiteral("FORNECEDOR") : QStringLiteral("CODIGO")); });
}

void notascmp::Text2_Change() {
  // Emptying the box leaves the list as it was. Otherwise the list starts at the first name not
  // below the text and runs to the end, so typing "M" also shows the names from N on.
  if (Text2->text().isEmpty()) return;
  data1->setConnectionKey(common::chave::BNC);
  data1->setRecordSource(
      QStringLiteral("SELECT * FROM [CADASTRO DE FORNECEDOR] WHERE [FORNECEDOR] >= ? ORDER BY [FORNECEDOR] ASC"),
      {Text2->text()});
  ui::resumeNext([&] { data1->refresh(); });
}

void notascmp::TABLE1_DblClick() {
  if (data1->recordset().count() == 0 || !TABLE1->moveToCurrentRow()) return;
  t[8]->setText(data1->recordset()[QStringLiteral("CODIGO")].text());
  // The focus moves to the code box before the panel is hidden, so Qt does not have to pick a box
  // of its own when the focused grid vanishes.
  t[8]->setFocus();
  w[0]->hide();
}

// --- Running totals -------------------------------------------------------------------

void notascmp::Timer1_Timer() {
  // etapa is 1 while the totals are out of date, and a tick that finds 0 does nothing. Loading a
  // note and deleting an item set it to 1 and call this method directly, to have the totals at
  // once.
  if (etapa != 1) return;
  etapa = 0;
  totaliza();
}

void notascmp::totaliza() {
  t[15]->setText(QStringLiteral("0"));
  for (int i : {9, 14, 11, 12, 13, 15, 10}) mostramoeda(i, db::Money());
  ui::ResumeNext err;
  err([&] {
    // The figures come from the stored items of the batch, not from the grid or the item boxes.
    // Each flag of the result guards its boxes: where it is false, the zero written above stays.
    const TotaisNota s = totaisdanota(common::bnc(), t[0]->text());
    if (s.comipi) mostramoeda(14, s.ipi);
    if (s.comicms) {
      t[15]->setText(registers::textonumero(s.baseicms.toDouble()));
      mostramoeda(9, s.valoricms);
      mostramoeda(12, s.produtos);
    }
    if (s.comlinhas) mostramoeda(11, s.icmssubst);
    mostramoeda(13, moeda(10));
    // Must come last, since it reads back the boxes just filled. With 1000 in M[12], 0 in M[13],
    // 50 in M[14] and 20 in M[11] the note totals 1070; the ICMS in M[9] is not added.
    mostramoeda(15, moeda(12) + moeda(13) + moeda(14) + moeda(11));
  });
  mostraerro(err, 6);
}

// --- The notice -----------------------------------------------------------------------

void notascmp::Timer2_Timer() {
  // Counted from 0, the first five ticks return here and the sixth stops the timer and hides the
  // panel.
  if (++contador < 6) return;
  Timer2->stop();
  vbActiveContainer2->hide();
}

void notascmp::vbActiveContainer2_XBoxClick() { Timer2->stop(); }

}  // namespace purchasing
