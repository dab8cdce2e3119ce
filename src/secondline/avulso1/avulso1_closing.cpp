// The order form's payment boxes, its options menu and the order's save:
// the questions first, then one transaction with the cash posting, the
// header, the closing, the post's records and a billed order's receivable.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "common/dates.h"
#include "common/encerra.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/print_entry.h"
#include "finance/cash_book_adjust.h"
#include "finance/cash_book_notice.h"
#include "finance/cash_book_record.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/avulso1/avulso1.h"
#include "secondline/route_closing_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace secondline {

// Builds the payment and cheque boxes and the options menu, and carries out the menu's commands. A
// menu item goes through cmd_click, salvartudo or prie_Click, which read the boxes directly, so
// the widgets hold the order's state until a save copies them into one record. Saving and
// cancelling both hand postador's callback to the record functions and tell its notice afterwards.
// The work header kept in tela_ is what a save is checked against, so it is replaced or emptied
// whenever the order in hand is saved or cancelled. The post's cheques have their own save, apart
// from the order's.
void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

namespace {

// The menu owns the action it returns. An empty key sequence, as "Imprimir" passes, leaves the
// item without a shortcut.
QAction* item(QMenu* menu, const char* nome, const char* legenda, QKeySequence tecla) {
  QAction* a = menu->addAction(QString::fromUtf8(legenda));
  a->setObjectName(QString::fromLatin1(nome));
  a->setShortcut(tecla);
  return a;
}

}  // namespace

// Only the payment row, the cheque row and the menu are created here. The desconto box is wired
// below but not created, so the form must have made it before this call.
void avulso1::montapagamento(ui::FormBuilder& b, QVBoxLayout* raiz) {
  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salv = item(opc, "salv", "&Salvar", QKeySequence(Qt::Key_F2));
  excl = item(opc, "excl", "&Cancelar Este Pedido", QKeySequence(Qt::Key_F3));
  condic = item(opc, "condic", "Forma Pagamento", QKeySequence(Qt::Key_F5));
  prie = item(opc, "prie", "Imprimir", QKeySequence());
  // Menu order follows call order: the report items land between "Imprimir" and the printer setup
  // because they are added at this point.
  montarelatorios(opc);
  confg = item(opc, "confg", "Confi&gurar Impressora", QKeySequence(Qt::Key_F9));
  opc->addSeparator();
  sa = item(opc, "sa", "Fechar", QKeySequence(Qt::Key_F12));
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  ajuda->setObjectName(QStringLiteral("Ajuda"));
  conteudo = item(ajuda, "conteudo", "Conteúdo", QKeySequence(Qt::Key_F1));
  ajuda->addSeparator();
  tarvo = item(ajuda, "tarvo", "Sobre o Tarvendo 10.0", QKeySequence(Qt::CTRL | Qt::Key_N));
  connect(tarvo, &QAction::triggered, this, &avulso1::tarvo_Click);
  raiz->setMenuBar(barra);
  connect(salv, &QAction::triggered, this, [this] {
    cmd_click(1);
    salvartudo();
  });
  connect(excl, &QAction::triggered, this, [this] { cmd_click(3); });
  connect(condic, &QAction::triggered, this, [this] { cmd_click(5); });
  connect(prie, &QAction::triggered, this, &avulso1::prie_Click);
  connect(confg, &QAction::triggered, this, [this] { cmd_click(0); });
  connect(sa, &QAction::triggered, this, [this] { cmd_click(4); });

  // The balance, the register and "O&k"; below them the post's cheques.
  auto* caixa = new QHBoxLayout;
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"));
  Check1->setText(QStringLiteral("Saldo da Empresa"));
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"));
  Check2->setText(QStringLiteral("Saldo do Banco"));
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"));
  Combo1->setMinimumContentsLength(24);
  b.add(command1, 0)->setText(QStringLiteral("O&k"));
  caixa->addWidget(Check1);
  caixa->addWidget(Check2);
  caixa->addWidget(new QLabel(QStringLiteral("Caixa"), this));
  caixa->addWidget(Combo1, 1);
  caixa->addWidget(command1[0]);
  raiz->addLayout(caixa);

  auto* cheques = new QHBoxLayout;
  auto* campos = new QGridLayout;
  // Pairs each box with its title so that one loop can lay out both. The pairs come from t and M
  // mixed, in the order they appear on screen.
  const struct {
    QLineEdit* caixa;
    const char* titulo;
  } caixas[] = {{b.add(t, 1), "Nº Cheque"},
                {b.add(M, 13), "Valor"},
                {b.add(t, 2), "Conta Corrente"},
                {b.add(t, 3), "Bom Para"},
                {b.add(t, 4), "Banco"}};
  int coluna = 0;
  // The title goes in row 0 and the box in row 1, and the column advances only after the box. Five
  // pairs fill columns 0 to 4, which leaves coluna at 5 for "Pago" and 6 for the cheque's save
  // button.
  for (const auto& c : caixas) {
    campos->addWidget(new QLabel(QString::fromUtf8(c.titulo), this), 0, coluna);
    campos->addWidget(c.caixa, 1, coluna++);
  }
  // The lengths must be set before the widths below, which are computed from maxLength: t(3), with
  // 10 characters, gets the width of ten zeros plus 16 pixels.
  t[1]->setMaxLength(18);
  t[2]->setMaxLength(18);
  t[3]->setMaxLength(10);
  t[4]->setMaxLength(25);
  // The number, the account and the date show whole.
  for (int i : {1, 2, 3})
    t[i]->setMinimumWidth(t[i]->fontMetrics().horizontalAdvance(QString(t[i]->maxLength(), QLatin1Char('0'))) + 16);
  M[13]->setText(QStringLiteral("0"));
  ch = b.add<QCheckBox>(QStringLiteral("ch"));
  ch->setText(QStringLiteral("Pago"));
  cmdc = b.add<QPushButton>(QStringLiteral("cmdc"));
  cmdc->setText(QStringLiteral("&Salvar"));
  campos->addWidget(ch, 1, coluna++);
  campos->addWidget(cmdc, 1, coluna);
  cheques->addLayout(campos, 3);
  dbgrid1 = b.add<ui::DataGrid>(QStringLiteral("dbgrid1"));
  dbgrid1->setFixedHeight(70);
  cheques->addWidget(dbgrid1, 2);
  raiz->addLayout(cheques);

  for (int i : {1, 2, 3, 4}) security::frameKeys(b, *this, t[i]);
  security::frameKeys(b, *this, desconto);
  // Enter in the register list is swallowed and sent on as a Tab (key 9), so it moves to the next
  // control.
  b.onKeyPress(Combo1, [](int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    common::enviatecla(9, true);
  });
  b.onClick(Check1, &avulso1::Check1_Click);
  b.onClick(Check2, &avulso1::Check2_Click);
  b.onClick(cmdc, &avulso1::cmdc_Click);
  cheque = std::make_unique<db::DataControl>();
  cheque->setConnectionKey(common::chave::BNC5);
  dbgrid1->setColumns({{QStringLiteral("NUMERO DO CHEQUE"), QStringLiteral("Cheque")},
                       {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                       {QStringLiteral("BOM PARA"), QStringLiteral("Bom Para")},
                       {QStringLiteral("pago"), QStringLiteral("Pago")}});
  dbgrid1->setDataSource(cheque.get());
}

// Clearing first lets the list be loaded again without repeating registers. The chosen text
// matters beyond display: salvartudo turns it back into the register number.
void avulso1::carregacaixas() {
  Combo1->clear();
  Combo1->addItems(finance::listacaixas(common::bnc()));
}

// The post code is bound as a parameter, not joined into the SQL, so any character typed in t(0)
// stays plain data. Call it again after a cheque is saved, or the grid keeps the old rows.
void avulso1::mostracheques() {
  cheque->setRecordSource(QStringLiteral("SELECT * FROM CHEQUES WHERE [CODIGO DO CLIENTE] = ?"), {t[0]->text()});
  cheque->refresh();
}

// Changes only the caption, never the tick. Code that sets the box itself calls this afterwards to
// bring the caption into step.
void avulso1::FEC_Click() { FEC->setText(FEC->isChecked() ? QStringLiteral("Fechado") : QStringLiteral("Fechar")); }

// Box 0 is cash and box 1 is billed, as salvartudo reads them. A click on the billed box takes the
// tick off cash.
void avulso1::ck_Click(int Index) {
  if (Index == 1) ck[0]->setChecked(false);
}

// Together with Check2_Click this keeps at most one balance ticked; both may be off. Unticking the
// other box cannot bounce back, since each handler acts only when its own box is ticked.
void avulso1::Check1_Click() {
  if (Check1->isChecked()) Check2->setChecked(false);
}

void avulso1::Check2_Click() {
  if (Check2->isChecked()) Check1->setChecked(false);
}

void avulso1::cmd_click(int Index) {
  // Closing is handled apart and returns at once, so nothing below touches the form after close().
  if (Index == 4) {
    close();
    return;
  }
  try {
    switch (Index) {
      case 5:
        t[11]->setFocus();
        break;
      case 2:
        comissaoporvendedor();
        break;
      case 1: {
        common::Shared& s = common::shared();
        // The shared etapa is the request and Timer1_Timer the worker. Calling it directly,
        // without waiting for a tick, means the total is already recounted when this command
        // returns, which salvartudo relies on.
        s.etapa = 2;
        Timer1_Timer();
        break;
      }
      case 3: {
        // The code is taken before the question is shown, so the order cancelled is the one in
        // hand when the command was given. Its saved lines are brought to the grid first, for the
        // user to see what the question is about.
        const QString pedido = codigo();
        mostralinhas(true);
        if (!common::confirma(QStringLiteral("Deseja realmente excluir todos os dados deste pedido?"))) break;
        // The cash posting's notice waits for the cancellation's end, as
        // the save's does.
        QString avisocaixa;
        const PedidoCancelado c =
            cancelapedido(common::bnc5(), common::bnc(), pedido, security::direitos(), postador(avisocaixa));
        finance::avisacaixa(avisocaixa);
        if (const QString m = mensagemcancelamento(c); !m.isEmpty()) aviso(m);
        // Any other result leaves the boxes, the lines and tela_ as they were; only a cancelled
        // order is cleared from the form.
        if (c.resultado != Cancelamento::Cancelado) break;
        orcam1->refresh();  // the lines shown go with the order
        common::limpatela(*this);
        // Without this, the header row read for the cancelled order would stay behind as the basis
        // of a later save.
        tela_ = {};
        t[0]->setFocus();
        break;
      }
      default:
        break;
    }
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(QLatin1Char(' ') + e.description() + QStringLiteral("Erro na linha: %1 ").arg(Index), ui::vbExclamation,
                         QStringLiteral("Sub   cmd_click"));
  }
  // Reached after a command that ran, one that was declined and one whose error was shown. Index 0
  // has no case of its own, so this line is all it does.
  security::ponteiropadrao();
}

// The callback keeps a copy of the window title but only a reference to the caller's string, so
// that string must outlive every use of the callback. Each posting overwrites the notice, leaving
// the last one's text.
PostaCaixa avulso1::postador(QString& aviso) const {
  return [legenda = windowTitle(), &aviso](const LancamentoCaixa& l) {
    const finance::RetornoCaixa r =
        finance::acertacaixa(common::bnc(), common::bnc1(), legenda,
                             finance::identidadedoevento(finance::FonteEvento::Pedido, l.codigo), qint16(l.registro),
                             qint16(l.saldoempresa), l.codigo, l.destino, l.historico, l.valor, l.tipo, l.origem);
    aviso = r.aviso;
    // Only Falhou counts as failure; any other outcome tells the record function that the posting
    // went through.
    return r.lancamento != finance::Lancamento::Falhou;
  };
}

// Runs in stages: recount, refusals and questions, the copy of the boxes into p, the write, then
// the refresh of the form. Each return before the write leaves the database untouched, though
// boxes already normalised keep their new text.
void avulso1::salvartudo() {
  common::Shared& s = common::shared();
  const db::Connection& bnc5 = common::bnc5();
  cmd_click(1);

  // Every question comes before anything is written.
  const Recusa r = checapedido(bnc5, codigo(), FEC->isChecked(), Text1->text(), t[18]->text(), security::direitos());
  if (r != Recusa::Nenhuma) {
    aviso(mensagemrecusa(r));
    // Only the two date refusals move the focus, to the date box that must be corrected.
    if (r == Recusa::SemData || r == Recusa::DataInvalida) Text1->setFocus();
    return;
  }
  if (TOTAL->text().trimmed().isEmpty()) TOTAL->setText(QStringLiteral("0"));
  // An order not yet marked closed is saved only if the user agrees to close it. The tick set here
  // is provisional, since the payment worked out below has the last word.
  if (!FEC->isChecked()) {
    if (!common::confirma(QStringLiteral("Salvar este pedido significa fecha-lo!\nE Não poderá ser alterado. Deseja Continuar?")))
      return;
    FEC->setChecked(true);
    FEC_Click();
  }
  // The wait notice lives until the method returns, so it also spans the questions that follow.
  const common::AvisoEspera aguarde(QStringLiteral("Aguarde... Gravando..."));

  Pagamento pg;
  pg.caixa = ck[0]->isChecked();
  pg.faturado = ck[1]->isChecked();
  pg.saldoempresa = Check1->isChecked();
  pg.saldobanco = Check2->isChecked();
  pg.registro = numerocaixa(Combo1->currentText());
  pg.total = levalor(TOTAL->text());
  pg.emitecaixa = common::configuracoes().ligado(kPedidosNoCaixa);
  if (const Recusa rp = checapagamento(pg); rp != Recusa::Nenhuma) {
    aviso(mensagemrecusa(rp));
    return;
  }

  // The code is put in its standard form before the look-up and before it is copied to the order.
  // When the salesman is found, his service rate replaces whatever M(7) held; when not, the typed
  // rate stays.
  t[18]->setText(formatacodigo(t[18]->text()));
  if (const auto v = carregavendedor(common::bnc(), t[18]->text())) M[7]->setText(numerotexto(v->comissaoservicos));
  for (QLineEdit* m : {M[2], M[6], M[7], M[8], M[9], M[10]})
    if (m->text().trimmed().isEmpty()) m->setText(QStringLiteral("0"));

  const db::Money pago = levalor(M[6]->text());
  // Stays false unless perguntapagamento calls for the question and the user says yes.
  bool pagozero = false;
  if (perguntapagamento(pago, pg.faturado))
    pagozero = common::confirma(QStringLiteral("Valor pago do dia esta zero!\nDeseja Lançar Como Pago?"));
  const Dinheiro d = valoremdinheiro(pago, levalor(M[2]->text()), levalor(M[9]->text()), pg.total, pg.faturado, pagozero);
  M[6]->setText(numerotexto(d.pago));
  // The result decides the closing, so an order ticked above can still be saved open.
  FEC->setChecked(d.fechar);
  FEC_Click();

  PedidoSalvo p;
  p.codigo = codigo();
  p.posto = t[0]->text();
  p.nomeposto = t[5]->text();
  p.vendedor = t[18]->text();
  p.numero = numerodopedido();
  p.ano = s.anoorcamento;
  p.observacoes = t[11]->text();
  // The dereference depends on checapedido having refused a missing or invalid date earlier in
  // this method.
  p.emissao = common::readDayMonthYear(Text1->text())->date();
  p.total = pg.total;
  p.pago = d.pago;
  p.emdinheiro = d.emdinheiro;
  p.atrasados = levalor(M[2]->text());
  p.desconto = levalor(M[9]->text());
  p.comissao = lenumero(M[7]->text());
  p.p1 = lenumero(M[8]->text());
  p.p2 = lenumero(M[10]->text());
  p.descontoprincipal = lenumero(desconto->text());
  p.fechar = d.fechar;
  p.caixa = pg.caixa;
  p.faturado = pg.faturado;
  p.registro = pg.registro;
  p.saldoempresa = pg.saldoempresa ? 1 : 0;
  p.lancacaixa = postacaixa(pg);

  // A billed order's due date; cancelled, the order closes without its
  // receivable.
  if (p.fechar && p.faturado) {
    // Repeats until there is a due date or the user gives up. An entry that yields no date brings
    // the question: "no" asks for the date again, "yes" leaves vencimento empty.
    for (;;) {
      const QString texto = ui::dialogs().inputBox(QStringLiteral("Entre a Data de Vencimento deste Pedido"), s.titulomsg);
      p.vencimento = levencimento(texto);
      if (p.vencimento || common::confirma(QStringLiteral("Deseja cancelar este lançamento?"))) break;
    }
  }

  // An order posted when saved open has its movement brought to the value
  // it is saved with now. The posting's notice waits for the save's end, so
  // no lock of the register or the order is held while it is shown.
  QString avisocaixa;
  const PostaCaixa posta = postador(avisocaixa);
  // The exchange empties the text before it is told, so the second of two calls, one after the
  // write and one in the error handler, does not repeat the notice.
  const auto contacaixa = [&avisocaixa] { finance::avisacaixa(std::exchange(avisocaixa, QString())); };
  PedidoGravado g;
  // The save callback returns nullopt both when the order is saved and when it is refused or
  // fails, because neither is a conflict. This flag tells the two apart afterwards.
  bool falhou = false;
  if (!common::gravaperguntando(
          tela_.forSave(p.codigo),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            try {
              g = gravapedido(bnc5, common::bnc(), common::bnc7(), p, posta, ui::clock().now(), lido);
              contacaixa();
              if (g.recusa != Recusa::Nenhuma) {
                aviso(mensagemrecusa(g.recusa));
                falhou = true;
                return std::nullopt;
              }
            } catch (const platform::NumberedError& e) {
              contacaixa();
              aviso(QStringLiteral("Erro ao gravar o pedido: ") + e.description() + QStringLiteral(" Nada foi gravado."));
              t[0]->setFocus();
              falhou = true;
              return std::nullopt;
            }
            // A conflict, if any, goes back to gravaperguntando to settle. The values to write
            // stay in p, so boxes refilled by the reload below do not change them.
            return g.conflito;
          },
          [&] {
            // Shows the header now stored and makes it the new basis. If it can no longer be read,
            // the boxes and tela_ stay as they are.
            if (const auto cab = lecabecalho(bnc5, p.codigo, false)) {
              mostracabecalho(*cab);
              tela_.loaded(p.codigo, cab->lido);
            }
          }) ||
      falhou)
    return;
  // A closed order is no longer work in hand, so its row is forgotten. An open one keeps the row
  // just written, so the next save is compared with this one and not with the earlier reading.
  if (p.fechar)
    tela_ = {};
  else
    tela_.loaded(p.codigo, g.linha);
  mostralinhas(p.fechar);
  aviso(QStringLiteral("Pronto"));
  t[0]->setFocus();
}

// The cheque is tied to the post in t(0), not to the order, so it can be saved without saving the
// order. A refusal leaves the boxes filled for correction.
void avulso1::cmdc_Click() {
  Cheque c;
  c.posto = t[0]->text();
  c.numero = t[1]->text();
  c.conta = t[2]->text();
  c.bompara = t[3]->text();
  c.banco = t[4]->text();
  c.valor = levalor(M[13]->text());
  c.pago = ch->isChecked();
  const ResultadoCheque r = gravacheque(common::bnc5(), c, security::direitos());
  if (r != ResultadoCheque::Gravado) {
    aviso(mensagemcheque(r));
    return;
  }
  mostracheques();
  // The post code is kept and the focus returns to the number, ready for another cheque of the
  // same post.
  t[1]->clear();
  M[13]->setText(QStringLiteral("0"));
  for (int i : {2, 3, 4}) t[i]->clear();
  t[1]->setFocus();
}

// Does nothing when no form is registered under that name.
void avulso1::tarvo_Click() {
  if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
}

// The code that starts a drag and eventFilter must both use this type, or the drop is ignored.
QString avulso1::tipoarraste() { return QStringLiteral("application/x-tarvendo-controle"); }

void avulso1::Panel3D1_DragDrop(QWidget* Source, int X, int Y) {
  if (Source) Source->move(X, Y);
}

bool avulso1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel3D1 && (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
    // The cast holds for both event types, as Qt derives its drag-enter event from QDropEvent. The
    // enter event has to be accepted too, otherwise Qt never delivers the drop.
    auto* arraste = static_cast<QDropEvent*>(event);
    const QMimeData* dados = arraste->mimeData();
    // Only a control of this form, named by the drag.
    QWidget* origem =
        dados && dados->hasFormat(tipoarraste()) ? findChild<QWidget*>(QString::fromUtf8(dados->data(tipoarraste()))) : nullptr;
    // A drag from elsewhere, or one naming no control of the form, is left to the frame's normal
    // handling.
    if (!origem) return false;
    arraste->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
      const QPoint ponto = arraste->position().toPoint();
      Panel3D1_DragDrop(origem, ponto.x(), ponto.y());
    }
    return true;
  }
  return ui::FormBase::eventFilter(watched, event);
}

// Fills the shared report request and then prints it. The request must be cleared before it is
// filled, since clearing later would drop the report's name and selection.
void avulso1::prie_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Nothing an earlier report left applies; the order code enters the
  // formula as one literal.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("pvenda");
  r.formulaselecao = QStringLiteral("{produtos dos pedidos.CODIGO DO PEDIDO} = ") + report::textLiteral(codigo());
  r.titulorelatorio = QStringLiteral("Pedido de Venda - ") + t[5]->text();
  // Qt stacks override cursors, so the one set above needs its own restore, done here before
  // printing starts.
  QApplication::restoreOverrideCursor();
  core::imprimerelatorio();
}

}  // namespace secondline
