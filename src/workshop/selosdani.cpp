/*
 * Marks seals as damaged, deletes damaged ones and prints two reports by period. Leaving the seal
 * box looks the number up with leselo for early notice; saving reads the seal again, asks about a
 * unit that still carries it, and passes a Danificacao to danificaselo. A double click on the grid
 * takes a similar path to excluiselo. Both write an audit row and reload the list only after the
 * change went through. The reports share imprime, which fills the common report request once the
 * period is chosen. Seals are read over bnc6 and units over bnc4.
 */
#include "workshop/selosdani.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/seal_record.h"

namespace workshop {

namespace {

// The reason box is a QPlainTextEdit, which has no maximum length of its own, so its change
// handler enforces this limit.
constexpr int MaximoMotivo = 250;

// A day/month/year text as the report engine's date arguments, "2024,02,09".
QString argumentosdata(const QString& texto) {
  return report::dateArguments(common::readDayMonthYear(texto).value_or(QDateTime()).date());
}

}  // namespace

selosdani::selosdani() : ui::FormBase(QStringLiteral("selosdani")) {
  setWindowTitle(QStringLiteral("Selos Inutilizados"));

  auto* barra = new QMenuBar(this);
  QMenu* opt = barra->addMenu(QStringLiteral("&Opções"));
  opt->setObjectName(QStringLiteral("Opt"));
  salva = registers::itemmenu(opt, "salva", "Salvar", QKeySequence(Qt::Key_F2));
  opt->addSeparator();
  iprm = registers::itemmenu(opt, "iprm", "Imprimir Relatório de Selos Inutilizados", QKeySequence(Qt::CTRL | Qt::Key_P));
  poper = registers::itemmenu(opt, "poper", "Imprimir &Relatorio de Selos por Período", QKeySequence(Qt::CTRL | Qt::Key_R));
  opt->addSeparator();
  sai = registers::itemmenu(opt, "sai", "Fechar", QKeySequence(Qt::Key_F12));
  // The help entries have no action on this form.
  QMenu* hp = barra->addMenu(QStringLiteral("?"));
  hp->setObjectName(QStringLiteral("hp"));
  registers::itemmenu(hp, "conteudo", "Conteudo", QKeySequence(Qt::Key_F1));
  hp->addSeparator();
  registers::itemmenu(hp, "sobre", "Sobre o Tarvendo 10.0", QKeySequence(Qt::CTRL | Qt::Key_N));

  ui::FormBuilder b(*this);
  auto* campos = new QGridLayout;
  campos->addWidget(new QLabel(QStringLiteral("Número do Selo"), this), 0, 0);
  QLineEdit* selo = b.add(t, 0);
  selo->setMaxLength(18);
  campos->addWidget(selo, 0, 1);
  campos->addWidget(new QLabel(QStringLiteral("Motivo"), this), 1, 0, Qt::AlignTop);
  // The reason has index 1 in name only: the array t holds just the one-line boxes 0, 2 and 3, so
  // code must reach this box through t1.
  t1 = b.add<QPlainTextEdit>(QStringLiteral("t(1)"));
  t1->setTabChangesFocus(true);
  t1->setLineWrapMode(QPlainTextEdit::NoWrap);  // both scroll bars, as needed
  t1->setFixedHeight(70);
  campos->addWidget(t1, 1, 1, 1, 3);
  campos->addWidget(new QLabel(QStringLiteral("Responsável"), this), 2, 0);
  b.add(t, 2)->setMaxLength(25);
  campos->addWidget(t[2], 2, 1);
  campos->addWidget(new QLabel(QStringLiteral("Data"), this), 2, 2);
  b.add(t, 3)->setMaxLength(10);
  t[3]->setMaximumWidth(110);
  campos->addWidget(t[3], 2, 3, Qt::AlignLeft);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"));
  Label2->setText(QStringLiteral("Selos em Estoque:"));
  Label3 = b.add<QLabel>(QStringLiteral("Label3"));
  campos->addWidget(Label2, 0, 2, Qt::AlignRight);
  campos->addWidget(Label3, 0, 3);

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  auto* lista = new QVBoxLayout(GroupXPFree1);
  data1 = new db::DataControl(this);
  data1->setObjectName(QStringLiteral("data1"));
  data1->setConnectionKey(QStringLiteral("BNC6"));
  dbgrid1 = b.add<ui::DataGrid>(QStringLiteral("dbgrid1"), GroupXPFree1);
  dbgrid1->setDataSource(data1);
  dbgrid1->setColumns({{QStringLiteral("numero selo"), QStringLiteral("numero selo"), 140},
                       {QStringLiteral("data uso"), QStringLiteral("data uso"), 90, QStringLiteral("dd/mm/yyyy")},
                       {QStringLiteral("danificado"), QStringLiteral("danificado"), 80, {}, ui::DataGrid::yesNo},
                       {QStringLiteral("motivo"), QStringLiteral("motivo"), 300},
                       {QStringLiteral("usuario"), QStringLiteral("usuario"), 110}});
  lista->addWidget(dbgrid1);

  auto* botoes = new QHBoxLayout;
  QPushButton* ajuda = b.add(chelp, 0);
  ajuda->setText(QStringLiteral("?"));
  QPushButton* ok = b.add(Command1, 0);
  ok->setText(QStringLiteral("O&k"));
  QPushButton* fechar = b.add(cm, 1);
  fechar->setText(QStringLiteral("&Fechar"));
  botoes->addWidget(ajuda);
  botoes->addStretch();
  botoes->addWidget(ok);
  botoes->addWidget(fechar);

  // This loop reaches only the one-line boxes, so t1 gets its key, focus and change handlers by
  // hand below.
  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onLostFocus(t, &selosdani::t_LostFocus);
  b.onKeyPress(t1, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onKeyDown(t1, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(t1, [this] {
    // The text from the caret onwards, as the one-line fields select it.
    QTextCursor c = t1->textCursor();
    // KeepAnchor leaves the anchor at the caret while the position moves to the end, which makes
    // the span between them the selection.
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    t1->setTextCursor(c);
  });
  b.onLostFocus(t1, [this] { t_LostFocus(1); });
  b.onChange(t1, [this] {
    if (t1->toPlainText().size() <= MaximoMotivo) return;
    // Without the blocker, setPlainText would raise the change signal and run this handler inside
    // itself. Pasting 300 characters into an empty box keeps the first 250; the caret, which
    // setPlainText sends to the start, is then put at the end.
    const QSignalBlocker bloqueio(t1);
    t1->setPlainText(t1->toPlainText().left(MaximoMotivo));
    t1->moveCursor(QTextCursor::End);
  });
  b.onClick(Command1, &selosdani::Command1_Click);
  b.onClick(salva, [this] { Command1_Click(0); });
  b.onClick(cm, [this](int) { closeForm(); });
  b.onClick(sai, [this] { closeForm(); });
  b.onClick(iprm, &selosdani::iprm_Click);
  b.onClick(poper, &selosdani::poper_Click);
  b.onDblClick(dbgrid1, &selosdani::dbgrid1_DblClick);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addLayout(campos);
  layout->addWidget(GroupXPFree1, 1);
  layout->addLayout(botoes);
  resize(780, 500);
}

void selosdani::Form_Load() {
  security::carregapermissoes(objectName());
  listadanificados();
  common::limpatela(*this);
  mostraestoque();
  // The help buttons follow the user's switch; the audit row "Acessou ".
  security::frameLoad(*this);
}

void selosdani::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void selosdani::mostraestoque() {
  try {
    Label3->setText(QString::number(selosemestoque(common::bnc6())));
  } catch (const std::exception&) {
    Label3->setText(QStringLiteral("0"));
  }
}

void selosdani::listadanificados() {
  // The damaged flag is compared as the text 'True'. Rows come in order of use date, oldest first.
  data1->setRecordSource(
      QStringLiteral("select [numero selo],  [data uso], danificado, motivo, usuario from [selos] where [danificado] =N'True' "
                     "order by [data uso]"));
  try {
    data1->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
  }
}

void selosdani::t_LostFocus(int Index) {
  // Handled before any use of t[Index], because the array has no element 1.
  if (Index == 1) {
    QString texto = t1->toPlainText();
    const QString padrao = common::padronizatexto(texto);
    // Written back only when the text changed, since setPlainText resets the caret and the undo
    // history.
    if (padrao != t1->toPlainText()) t1->setPlainText(padrao);
    return;
  }
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  // The day passes through both routines: padronizatexto first, then formatadata on what that left
  // in the box.
  if (Index == 3) {
    texto = t[3]->text();
    t[3]->setText(common::formatadata(texto));
  }
  if (Index != 0) return;
  std::optional<Selo> s;
  try {
    s = leselo(common::bnc6(), t[0]->text());
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
    return;
  }
  // A number the register lacks, or a used seal, is cleared and the focus returns to the box. A
  // damaged seal only gives a notice and its number stays. Damage is tested before use, so a seal
  // with both marks gets the damage message.
  if (!s) {
    common::exibemensagem(QStringLiteral("Selo não Esta Cadastrado no Sistema!!"));
    t[0]->clear();
    t[0]->setFocus();
  } else if (s->danificado) {
    common::exibemensagem(QStringLiteral("Este selo ja foi lançado como Danificado!!"));
  } else if (s->usado) {
    common::exibemensagem(QStringLiteral("Este selo já foi lançado como Utilizado na O.S ") + s->os + QStringLiteral("!!"));
    t[0]->clear();
    t[0]->setFocus();
  }
}

void selosdani::Command1_Click(int) {
  // This copy serves the look-up, the write and the audit row alike, so they agree on the number
  // even if the box changes while a dialog is open.
  const QString numero = t[0]->text();
  if (numero.isEmpty()) {
    t[0]->setFocus();
    return;
  }
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  if (!common::confirma(QStringLiteral("Confirme!"))) return;
  if (t1->toPlainText().isEmpty()) {
    common::exibemensagem(QStringLiteral("Por favor entre o Motivo!!"));
    t1->setFocus();
    return;
  }
  // A day typed without leaving its box is laid out as leaving it would;
  // an empty one is today.
  QString dia = t[3]->text();
  // A readable day or an empty box skips this step. Other text goes through formatadata, and an
  // empty result sends the user back to the box instead of saving.
  if (!dia.isEmpty() && !common::readDayMonthYear(dia)) {
    t[3]->setText(common::formatadata(dia));
    if (t[3]->text().isEmpty()) {
      t[3]->setFocus();
      return;
    }
  }
  // Starts with today as the day and no unit to take the seal off; both are replaced below when
  // they apply. The user recorded is the one logged in, not the name typed in t(2).
  Danificacao d{numero, t1->toPlainText(), ui::clock().today(), security::usuario().usuariologado, std::nullopt};
  if (const std::optional<QDateTime> typed = common::readDayMonthYear(t[3]->text())) d.data = typed->date();
  try {
    if (const std::optional<Selo> s = leselo(common::bnc6(), numero)) {
      if (s->usado) {
        common::exibemensagem(QStringLiteral("Este selo já foi lançado como Utilizado na O.S ") + s->os + QStringLiteral("!!"));
        // A used seal is not necessarily found on a unit. If none is found, no question is put and
        // retiradaunidade stays empty; if one is, refusing ends the entry before anything is
        // written.
        if (const std::optional<UnidadeComSelo> u = unidadecomselo(common::bnc4(), numero)) {
          if (!common::confirma(QStringLiteral("Deseja Retirar do Cilindro ") + u->numeronocliente + QStringLiteral("??"))) {
            common::exibemensagem(QStringLiteral("Lançamento Não Foi Realizado!!"));
            return;
          }
          d.retiradaunidade = u->indice;
        }
      }
      // The audit row and the reloaded list depend on danificaselo returning true.
      if (danificaselo(common::bnc6(), common::bnc4(), d)) {
        security::gravaevento(d.usuario, QStringLiteral("Lançou Selo Danificado ") + numero, windowTitle(),
                              QStringLiteral("false"));
        listadanificados();
      }
    }
  } catch (const std::exception& e) {
    // Nothing of the entry was written.
    registers::avisaerro(6, e);
  }
  mostraestoque();
}

void selosdani::dbgrid1_DblClick() {
  // Tested in this order: a row must be selected and moveToCurrentRow must succeed before the
  // recordset is read for that row below. A user without the right to delete gets no message.
  if (dbgrid1->row() < 0 || !dbgrid1->moveToCurrentRow() || !security::direitos().podeexcluir) return;
  const QString numero = data1->recordset()[QStringLiteral("numero selo")].text();
  if (!common::confirma(QStringLiteral("Deseja Excluir este item ?"))) return;
  try {
    // A used seal stays the order's: nothing is asked or taken off.
    if (const std::optional<Selo> s = leselo(common::bnc6(), numero); s && s->usado) {
      common::exibemensagem(textoseloemuso(s->os));
      return;
    }
    // A seal still on a unit leaves the register only taken off it.
    std::optional<qint64> retirada;
    if (const std::optional<UnidadeComSelo> u = unidadecomselo(common::bnc4(), numero)) {
      if (!common::confirma(QStringLiteral("Deseja Retirar do Cilindro ") + u->numeronocliente + QStringLiteral("??"))) {
        common::exibemensagem(QStringLiteral("Exclusão Não Foi Realizada!!"));
        return;
      }
      retirada = u->indice;
    }
    // The reads above and this deletion are separate steps with questions between them, so the
    // seal may have changed meanwhile. The returned result decides, and the two refusals below
    // leave before the audit row. An empty retirada means that no unit was found carrying the
    // seal.
    const ExclusaoSelo e = excluiselo(common::bnc6(), common::bnc4(), numero, retirada);
    if (e.resultado == ExclusaoSelo::Usado) {
      // Used meanwhile by another station.
      common::exibemensagem(textoseloemuso(e.os));
      return;
    }
    if (e.resultado == ExclusaoSelo::NaUnidade) {
      common::exibemensagem(QStringLiteral("Este selo consta no Cilindro ") + e.unidade.numeronocliente +
                            QStringLiteral("!! Exclusão Não Foi Realizada!!"));
      return;
    }
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
    return;
  }
  // The refusals and errors above have already returned. numero was copied out of the recordset
  // before the deletion, so it still names the seal now that its row is gone.
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu Selo Danificado ") + numero, windowTitle(),
                        QStringLiteral("false"));
  listadanificados();
}

// The order matters: the request is emptied first, cancelling the period dialog ends the print,
// and the shared dates are read only after that dialog. The callback then adds its formulas before
// imprimerelatorio is called.
void selosdani::imprime(const QString& nome, const QString& titulo,
                        const std::function<void(common::ReportRequest&, const QString&, const QString&)>& periodo) {
  common::limparelatorio();
  if (!common::pegaperiodo()) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const common::Shared& sh = common::shared();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = titulo;
  r.nomerelatorio = nome;
  periodo(r, sh.datainicial, sh.datafinal);
  core::imprimerelatorio();
  security::ponteiropadrao();
}

void selosdani::iprm_Click() {
  imprime(QStringLiteral("danifica1"), QStringLiteral("Relatório de Selos Inutilizados"),
          [](common::ReportRequest& r, const QString& inicio, const QString& fim) {
            // Both end days are included. From 05/03/2024 to 09/03/2024 this gives {selos.DATA
            // uso} >= date(2024,03,05) and {selos.data uso} <= date(2024,03,09). The damage
            // condition travels separately in formulaselecao2.
            r.formulaselecao = QStringLiteral("{selos.DATA uso} >= date(") + argumentosdata(inicio) +
                               QStringLiteral(") and {selos.data uso} <= date(") + argumentosdata(fim) + u')';
            r.formulaselecao2 = QStringLiteral("{selos.danificado} = True");
            r.formula1 = QStringLiteral("PERI=") +
                         report::textLiteral(QStringLiteral("Período Inicial.: ") + inicio + QStringLiteral(" até ..: ") + fim);
          });
}

// Selects by the equipment's exit date, not by the seal's use date. The period goes into
// formulaselecao2 here, and formulaselecao is left as limparelatorio set it, unlike in iprm_Click.
void selosdani::poper_Click() {
  imprime(QStringLiteral("selo1"), QStringLiteral("Relatório de Selos por Período"),
          [](common::ReportRequest& r, const QString& inicio, const QString& fim) {
            // The shared template names the equipment table as every other print does.
            r.formulaselecao2 = QStringLiteral("{NOVA HIDRO.DATA SAIDA} >= date(") + argumentosdata(inicio) +
                                QStringLiteral(") and {NOVA HIDRO.DATA SAIDA} <= date(") + argumentosdata(fim) + u')';
            r.formula1 = QStringLiteral("peri = ") +
                         report::textLiteral(QStringLiteral("Periodo Inicial de..: ") + inicio + QStringLiteral(" até ..: ") + fim);
          });
}

}  // namespace workshop
