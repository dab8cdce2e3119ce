// The delivery manifest panel of the vehicle log form.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "staff/abastec.h"
#include "staff/form_parts.h"
#include "staff/manifest_record.h"
#include "staff/vehicle_log_record.h"

namespace staff {
namespace {

// Exclamation box for results the user should notice, an empty period or a failed pick; refused
// preconditions go through avisa instead.
void exclama(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation, common::shared().titulomsg); }



}  // namespace

// Creates the panel with its own data control data4 and wires its handlers. CommandXPFree1,
// prnroma and data5 are used here but not created, so the form has to build them before calling
// this.
void abastec::montaromaneio(ui::FormBuilder& b) {
  ors = b.add<ui::FloatingPanel>(QStringLiteral("ors"), this);
  data4 = new db::DataControl(this);
  data4->setConnectionKey(common::chave::BNC4);

  auto* periodo = b.add<QGroupBox>(QStringLiteral("Frame5"), ors);
  periodo->setTitle(QStringLiteral("Finalizadas Entre:"));
  auto* datas = new QGridLayout(periodo);
  const char* rotulos[] = {"Data Inicial", "Data final", "Data Entrega"};
  // Three date boxes in one pass: i = 0 and 1 become tx(0) and tx(1), i = 2 becomes Text1. Their
  // labels, Label30 to Label32, stand in row 0 above the boxes in row 1, which leaves column 3
  // free for the filter button.
  for (int i = 0; i < 3; ++i) {
    QLineEdit* e = i < 2 ? b.add(tx, i, periodo) : (Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), periodo));
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(30 + i), periodo);
    l->setText(QString::fromLatin1(rotulos[i]));
    datas->addWidget(l, 0, i);
    datas->addWidget(e, 1, i);
  }
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), periodo);
  CommandXPFree2->setText(QStringLiteral("Filtrar"));
  datas->addWidget(CommandXPFree2, 1, 3);

  QGroupBox* ordens = quadrocomgrade(b, ors, "Frame6", "Ordens (DUPLO CLICK PARA SELECIONAR UMA A UMA)", DBGrid1, "DBGrid1", data4);
  QGroupBox* incluidas = quadrocomgrade(b, ors, "Frame7", "Incluidas", DBGrid2, "DBGrid2", data5);

  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, ors,
            {{CommandXPFree4, "CommandXPFree4", "Incluir Todas ", &abastec::CommandXPFree4_Click},
             {CommandXPFree3, "CommandXPFree3", "Terminou Clique aqui", &abastec::CommandXPFree3_Click},
             {CommandXPFree5, "CommandXPFree5", "Fechar", [this] { ors->hide(); }}});
  auto* painel = new QVBoxLayout(ors);
  painel->addWidget(periodo);
  painel->addWidget(ordens, 1);
  painel->addWidget(incluidas, 1);
  painel->addLayout(botoes);
  ors->resize(760, 560);
  // Closing only hides the panel as well, so the period typed and the orders found are still there
  // at the next opening.
  ors->hide();

  b.onClick(CommandXPFree1, &abastec::CommandXPFree1_Click);
  b.onClick(prnroma, &abastec::prnroma_Click);
  b.onClick(CommandXPFree2, &abastec::CommandXPFree2_Click);
  b.onDblClick(DBGrid1, &abastec::DBGrid1_DblClick);
  b.onDblClick(DBGrid2, &abastec::DBGrid2_DblClick);
  b.onKeyPress(tx, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onGotFocus(tx, [this](int Index) { tx[Index]->selectAll(); });
  b.onLostFocus(tx, &abastec::tx_LostFocus);
  b.onLostFocus(Text1, &abastec::Text1_LostFocus);
}

// Opens the panel for picking, so it demands an open entry first. The delivery date goes back to
// today at each opening, replacing one typed before.
void abastec::CommandXPFree1_Click() {
  if (!lancamentoaberto()) return;
  listaromaneio(*data5, numerolancamento);
  ors->show();
  ors->raise();
  tx[0]->setFocus();
  Text1->setText(textodata(ui::clock().today()));
}

// Shows the panel without asking for an open entry, so a closed one can still be printed. The
// handlers that add orders make that check themselves, and CommandXPFree3_Click refuses when no
// entry is in hand.
void abastec::prnroma_Click() {
  ors->show();
  ors->raise();
}

// Reads the entry from the database at each call instead of trusting the screen, so one closed in
// the meantime is refused. An entry that is no longer found gets the same answer as a closed one.
bool abastec::lancamentoaberto() {
  if (numerolancamento == 0) {
    avisa(QStringLiteral("Selecione um Abastecimento para gerar um Romaneio Por favor!"));
    return false;
  }
  const std::optional<Abastecimento> a = leabastecimento(common::bnc5(), numerolancamento);
  if (!a || a->encerrado) {
    avisa(QStringLiteral("Impossivel alterar Já esta Fechado!"));
    return false;
  }
  return true;
}

// Lists the finished orders of the period for the regions in regioesrota. Both dates must be valid
// before the query runs.
void abastec::CommandXPFree2_Click() {
  const QDate inicio = diadacaixa(tx[0]), fim = diadacaixa(tx[1]);
  if (!inicio.isValid() || !fim.isValid()) {
    avisa(QStringLiteral("Entre o Período por Favor!"));
    return;
  }
  bool listou = false;
  try {
    listou = listafinalizadas(*data4, inicio, fim, regioesrota);
  } catch (const platform::NumberedError&) {
    listou = false;  // reported below as an empty period
  }
  if (!listou) exclama(QStringLiteral("Não Há Ordens neste periodo!!"));
}

// The return value steers the loop in CommandXPFree4_Click: an unknown customer or order is
// reported and gives true, so the loop goes on, while a database error gives false and ends it.
// The audit line is written only for an order really picked.
bool abastec::separa(const QString& os, int modo) {
  int passo = 3;
  try {
    switch (separaos(common::bnc(), common::bnc4(), common::bnc5(), os, numerolancamento, diadacaixa(Text1), Modo(modo), passo)) {
      case Separacao::SemCliente:
        avisa(QStringLiteral("Cliente não Cadastrado!"));
        return true;
      case Separacao::SemOrdem:
        avisa(QStringLiteral("Ordem de Retirada/Serviço não Localizada!"));
        return true;
      case Separacao::Separada:
        break;
    }
  } catch (const platform::NumberedError& e) {
    // Error number 3021 with passo at 3 reads "Erro na linha 3021-3" and then the description. The
    // description is filled in last, so a percent sign in it is not taken for a placeholder.
    exclama(QStringLiteral("Erro na linha %1-%2 %3").arg(e.number()).arg(passo).arg(e.description()));
    return false;
  }
  audita(*this, QStringLiteral("Separou Os ") + os + QStringLiteral(" em romaneio"));
  return true;
}

void abastec::DBGrid1_DblClick() {
  if (!security::direitos().podegravar) {
    avisa(QStringLiteral("Sem premissaão para Gravar dados contate o gerente da empresa!"));
    listaromaneio(*data5, numerolancamento);
    return;
  }
  if (!lancamentoaberto()) return;
  if (!diadacaixa(Text1).isValid()) {
    avisa(QStringLiteral("Entre a Data De Entrega!"));
    return;
  }
  const QModelIndex atual = DBGrid1->currentIndex();
  if (!atual.isValid()) return;
  db::RecordSet& rs = data4->recordset();
  rs.setBookmark(atual.row());
  // The order number is taken out before separa and the refresh, after which the recordset may
  // stand on other rows.
  const QString os = rs[0].text();
  separa(os, int(Modo::Uma));
  data4->refresh();
  // Selects the same row number again, not the same order: if the picked order has left the list,
  // the one after it is now current.
  DBGrid1->setCurrentIndex(DBGrid1->model()->index(atual.row(), 0));
  listaromaneio(*data5, numerolancamento);
}

void abastec::CommandXPFree4_Click() {
  if (!security::direitos().podegravar) {
    avisa(QStringLiteral("Você não esta autorizado a salvar!"));
    return;
  }
  if (!lancamentoaberto()) return;
  if (!diadacaixa(Text1).isValid()) {
    avisa(QStringLiteral("Entre a Data De Entrega!"));
    return;
  }
  // From the current row down, as listed now.
  QStringList ordens;
  // The numbers are collected before the first pick, so the loop does not depend on the recordset
  // while orders are being changed. With row 3 current in a list of 5, rows 3 and 4 are taken;
  // with no current row the walk starts at 0. A list never filtered is not open and gives no
  // orders.
  db::RecordSet& rs = data4->recordset();
  const int primeira = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
  for (int i = primeira; rs.isOpen() && i < rs.count(); ++i) {
    rs.setBookmark(i);
    ordens << rs[0].text();
  }
  // Orders picked before an error are not undone here; the lists read again below show how far the
  // walk came.
  for (const QString& os : ordens)
    if (!separa(os, int(Modo::Todas))) break;
  if (rs.isOpen()) data4->refresh();
  listaromaneio(*data5, numerolancamento);
}

void abastec::DBGrid2_DblClick() {
  if (!security::direitos().podeexcluir) {
    avisa(QStringLiteral("Você não esta autorizado a excluir!"));
    return;
  }
  if (const db::RecordSet* rs = linhaatual(*DBGrid2, *data5)) {
    const QString os = (*rs)[QStringLiteral("OS")].text();
    // "No" is the default button, so a stray Enter removes nothing.
    const int botoes = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    if (ui::dialogs().msgBox(QStringLiteral("Remover Este Lançamento da Entrega - Confirme?"), botoes,
                             common::shared().titulomsg) == ui::vbYes) {
      removeos(common::bnc4(), common::bnc5(), os);
      // The removed order may belong in the list of orders found again. That list is open only
      // once a filter has run, hence the test.
      if (data4->recordset().isOpen()) data4->refresh();
    }
  }
  data5->refresh();
}

// Ends the picking and prints the manifest. The panel is hidden and the audit line written before
// the print right is tested, so both happen even for a user who may not print.
void abastec::CommandXPFree3_Click() {
  ors->hide();
  audita(*this, QStringLiteral("Separou Romaneio"));
  if (!security::direitos().podeimprimir) {
    avisa(QStringLiteral("Você Não tem autorização para Imprimir"));
    return;
  }
  if (numerolancamento == 0) {
    avisa(QStringLiteral("Selecione um Abastecimento para gerar um Romaneio Por favor!"));
    return;
  }
  // imprimerelatorio takes no arguments: the report name and the selection must be in the shared
  // request before the call, and the request is reset first.
  common::limparelatorio();
  common::relatorio().nomerelatorio = QStringLiteral("romaneio");
  common::relatorio().formulaselecao = formularomaneio(numerolancamento);
  core::imprimerelatorio();
}

void abastec::tx_LostFocus(int Index) {
  QString texto = tx[Index]->text();
  tx[Index]->setText(common::formatadata(texto));
}

// A blank delivery date becomes today when the focus leaves, unlike the period boxes, whose text
// goes to formatadata as it is.
void abastec::Text1_LostFocus() {
  QString texto = Text1->text();
  if (texto.trimmed().isEmpty()) texto = textodata(ui::clock().today());
  Text1->setText(common::formatadata(texto));
}

}  // namespace staff
