// The receivables of a remittance file: the bank's double-click, "Ok" over
// the period, the range of codes, the ticks and the cash-register boxes.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>

#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "finance/bank_record.h"
#include "finance/cnab/cnab.h"
#include "finance/collection_record.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {
namespace {

// The period typed in the boxes, when both hold dates in order.
std::optional<PeriodoCobranca> periodo(const QString& inicio, const QString& fim, bool pelaemissao) {
  const std::optional<QDateTime> de = common::readDayMonthYear(inicio);
  const std::optional<QDateTime> ate = common::readDayMonthYear(fim);
  // Only the dates are compared, so a period of a single day is accepted. An empty result covers
  // an unreadable date and a reversed period alike; the caller can't tell them apart.
  if (!de || !ate || de->date() > ate->date()) return std::nullopt;
  return PeriodoCobranca{de->date(), ate->date(), pelaemissao};
}

// Errors that carry no number of their own are reported as 0.
int numerodoerro(const std::exception& e) {
  const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
  return n ? n->number() : 0;
}

}  // namespace

// The answer follows the current row of data1, so whatever moves or reloads that control must run
// before this is called.
QString cnab::bancoatual() { return data1->recordset()["CODIGO BANCO"].text(); }

void cnab::mostracontas(const QList<ContaCobranca>& contas) {
  // Filling the list changes check states just as a click does; the flag is up for the whole fill
  // so that the two can be told apart.
  preenchendo_ = true;
  ListView1->clear();
  // The column order is relied on elsewhere: column 0, the code, identifies the receivable when a
  // tick is stored and when the writers collect their items, and column 7, the cash register, is
  // what Check1_Click compares.
  ListView1->setColumns({{QStringLiteral("Lanc")}, {QStringLiteral("Emissão")}, {QStringLiteral("Venc")}, {QStringLiteral("Cliente")},
                         {QStringLiteral("Valor")}, {QStringLiteral("Titulo")}, {QStringLiteral("Banco")}, {QStringLiteral("Caixa")}});
  int n = 0;
  for (const ContaCobranca& c : contas) {
    // Row keys are C1, C2 and so on, counted afresh at each fill; they give the position in the
    // list, not the receivable's code.
    QTreeWidgetItem* item = ListView1->addItem(
        c.codigo, {c.emissao, c.vencimento, c.cliente, c.valor, c.titulo, c.banco, c.caixa}, QStringLiteral("C") + QString::number(++n));
    item->setCheckState(0, Qt::Checked);
  }
  preenchendo_ = false;
}

// --- The bank's double-click ---------------------------------------------------

void cnab::table2_DblClick() {
  contaslistadas = true;
  // Everything below reads the bank from data1, so the row must be in hand first; with none, the
  // screen keeps its layout, wallets and list.
  if (!table2->moveToCurrentRow()) return;
  legendascontas();
  // Enabled here for each bank and disabled again in the last branch, so a supported bank chosen
  // after an unsupported one gets the button back.
  CommandXPFree2->setEnabled(true);
  const QString banco = bancoatual();
  const QString varios = QStringLiteral("Esta Versão Esta gerando os Registros Header, 1 e 9");
  if (banco == QLatin1String("341")) {
    Option1[0]->setChecked(true);
    Frame3D1->hide();
    Label4->setText(varios);
  } else if (banco == QLatin1String("237")) {
    Option1[1]->setChecked(true);
    Frame3D1->show();
    Label4->setText(QStringLiteral("Esta Versão Esta gerando os Registros 1,2,3 e 9"));
  } else if (banco == QLatin1String("033")) {
    Option1[3]->setChecked(true);
  } else if (banco == QLatin1String("104")) {
    Option1[4]->setChecked(true);
    Option1_Click(4);
    Frame3D1->hide();
    Label4->setText(varios);
  } else {
    Label4->setText(QStringLiteral("Este banco Não esta Disponivel!!"));
    CommandXPFree2->setEnabled(false);
  }
  const db::SqlCondition f = filtro();
  try {
    // Only wallets with gerar set are offered. The filter's text is glued on after the second
    // condition, so it has to bring its own AND, and its parameters go last because the
    // placeholders are filled in order.
    data4->setRecordSource(QStringLiteral("SELECT * FROM CARTEIRAS WHERE BANCO = ? AND gerar = ?") + f.sql + QStringLiteral(" ORDER BY CARTEIRAS"),
                           db::Params{banco, true} + f.params);
    data4->refresh();
  } catch (const std::exception& e) {
    // A failure to read the wallets is told but does not stop the listing. The 410 is fixed text
    // in the message, as 480 is further down; neither follows the source.
    common::exibemensagem(QStringLiteral("Erro %1 na linha 410 - %2").arg(numerodoerro(e)).arg(platform::errorText(e)));
  }
  // Tested only after the layout and wallets are set, so a bank can be chosen first and the period
  // typed later.
  if (t[1]->text().isEmpty() || t[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Agora Selecione o Periodo!!"));
    t[0]->setFocus();
    return;
  }
  // t[1] holds the start of the period and t[0] its end; opt[0] makes the dates count as issue
  // dates.
  const std::optional<PeriodoCobranca> p = periodo(t[1]->text(), t[0]->text(), opt[0]->isChecked());
  if (!p) {
    common::exibemensagem(QStringLiteral("Data Inválida!"));
    t[0]->setFocus();
    return;
  }
  const ui::WaitCursor ampulheta;
  try {
    // The true is what sets this listing apart from the one of "Ok", which passes false with the
    // same bank, period and filter.
    mostracontas(listacobranca(common::bnc(), banco, *p, true, f));
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro %1 na linha 480 - %2").arg(numerodoerro(e)).arg(platform::errorText(e)));
  }
}

// --- Ticks and the cash-register boxes --------------------------------------------

void cnab::ListView1_ItemCheck(QTreeWidgetItem* item) {
  try {
    // The new state is read from the row itself, and the receivable is found by the code in column
    // 0 within the company filter.
    marcacobranca(common::bnc(), item->text(0), item->checkState(0) == Qt::Checked, filtro());
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("A marca da conta %1 não foi gravada: %2").arg(item->text(0), platform::errorText(e)));
  }
}

// Works on the rows already listed, without a new query. The box's caption is the cash register's
// name as CommandXPFree3_Click wrote it, so the comparison with column 7 needs the exact same
// text.
void cnab::Check1_Click(int Index) {
  const bool ligado = Check1[Index]->isChecked();
  const QString caixa = Check1[Index]->text();
  for (int i = 0; i < ListView1->count(); ++i) {
    QTreeWidgetItem* item = ListView1->item(i);
    // Each row is made current in turn, so the last row is the current one when the loop ends.
    ListView1->setCurrentItem(item);
    if (item->text(7) == caixa) item->setCheckState(0, ligado ? Qt::Checked : Qt::Unchecked);
  }
}

// --- "Ok": the period ---------------------------------------------------------------

void cnab::CommandXPFree3_Click() {
  const ui::WaitCursor ampulheta;
  const std::optional<PeriodoCobranca> p = periodo(t[1]->text(), t[0]->text(), opt[0]->isChecked());
  // An invalid period ends here without a message, unlike in the bank's double-click.
  if (!p) return;
  // With no row selected in the grid the first bank is taken, so "Ok" also works before any bank
  // was chosen.
  if (!table2->moveToCurrentRow() && data1->recordset().count() > 0) data1->recordset().moveFirst();
  const db::RecordSet& bancos = data1->recordset();
  if (!bancos.isOpen() || bancos.count() == 0 || bancos.eof() || bancos.bof()) {
    ui::dialogs().msgBox(QStringLiteral("Não existem bancos Cadastrados para Gerar estas cobranças!!"), ui::vbExclamation,
                         common::shared().titulomsg);
    return;
  }
  const QString banco = bancoatual();
  const db::SqlCondition f = filtro();
  // The number passed as linha is a fixed label that tells the two steps apart: 110 for the cash
  // registers, 90 for the listing.
  const auto falha = [](int linha, const std::exception& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro na linha %1 %2 - %3").arg(linha).arg(numerodoerro(e)).arg(platform::errorText(e)),
                         ui::vbExclamation, QStringLiteral("ERRCONT"));
  };
  try {
    const QStringList caixas = caixasdoperiodo(common::bnc(), banco, *p, f);
    // Five boxes are filled at most. The query for the listing does not use them, so a sixth cash
    // register has no box but does not limit what is listed.
    for (int i = 0; i < caixas.size() && i < 5; ++i) {
      Check1[i]->setText(caixas[i]);
      Check1[i]->show();
      // Ticking the box would otherwise signal a click while ListView1 still holds the previous
      // listing; the blocker lasts for this pass of the loop only.
      const QSignalBlocker quieto(Check1[i]);
      Check1[i]->setChecked(true);
    }
  } catch (const std::exception& e) {
    falha(110, e);
  }
  // A separate try, so that the receivables are listed even when the cash registers could not be
  // read.
  try {
    mostracontas(listacobranca(common::bnc(), banco, *p, false, f));
  } catch (const std::exception& e) {
    falha(90, e);
  }
  contaslistadas = true;
}

// --- The range of codes ------------------------------------------------------------

void cnab::cmd_Click(int Index) {
  if (Index != 0) return;
  const ui::WaitCursor ampulheta;
  // t[4] holds the first code of the range and t[3] the last. Both are passed on as typed; only
  // emptiness is checked here.
  if (t[4]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre o Número da Boleto Inicial "));
    t[4]->setFocus();
    return;
  }
  if (t[3]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre o Número da Boleto Final "));
    t[3]->setFocus();
    return;
  }
  const db::SqlCondition f = filtro();
  std::optional<FaixaCobranca> faixa;
  try {
    // The range is read before anything is marked. No result ends the click without a message,
    // leaving the list and the bank as they were.
    faixa = faixacobranca(common::bnc(), t[4]->text(), t[3]->text(), f);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro %1 na seleção pelos números: %2").arg(numerodoerro(e)).arg(QString::fromUtf8(e.what())));
    return;
  }
  if (!faixa) return;
  try {
    // Points data1 at the bank of the range, whichever bank was chosen before; the count below
    // then tells whether that bank is registered.
    mostrabanco(*data1, faixa->banco, f);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  if (data1->recordset().count() == 0) {
    common::exibemensagem(QStringLiteral("Esta Conta não Possui um banco Valido será impossivel continuar!"));
    return;
  }
  // Only a range the screen takes is marked for the file.
  try {
    marcafaixa(common::bnc(), t[4]->text(), t[3]->text(), f);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro %1 na seleção pelos números: %2").arg(numerodoerro(e)).arg(QString::fromUtf8(e.what())));
    return;
  }
  // Puts the first account of that bank in hand, since bancoatual and the writers read the current
  // row. The receivables shown are those read before the marking.
  data1->recordset().moveFirst();
  mostracontas(faixa->contas);
  contaslistadas = true;
}

}  // namespace finance
