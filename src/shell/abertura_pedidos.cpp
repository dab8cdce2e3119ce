// The start page's hand-held order inbox: the company's orders on the
// central server, loaded a second after "Procurar Pedidos Novos"; the
// action panel of the order in hand (its client into the register and the
// quote editor, or its deletion behind the release password); the
// statistics of one salesperson's orders per day, shown and printed.
//
// The central server is the installation's setting, off when unset: the
// inbox then says so and touches nothing.

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/twips.h"
#include "registers/remote_server.h"
#include "registers/trelvix_client.h"
#include "remote/web_orders_record.h"
#include "security/release_password.h"
#include "security/rights.h"
#include "shell/abertura.h"

namespace shell {
namespace {

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbOKOnly | ui::vbExclamation, common::shared().titulomsg); }

void semservidor() {
  common::exibemensagem(
      QStringLiteral("O servidor central não está configurado nesta instalação: os pedidos Trelvix não podem ser consultados."));
}

QString motivo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The number is shown in baixaped's error message; an exception of another type counts as 0.
int numerodoerro(const std::exception& e) {
  const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
  return n ? n->number() : 0;
}

// The central server of the installation opened on the central catalog:
// nullptr when it is unset (told) or out of reach ("Erro ao conectar a
// Base na Internet!!").
const db::Connection* abrecentral() {
  // Both failures are told to the user here, so callers just return on nullptr. The pointer is the
  // address of a connection handed out by registers::abrecentral, and the callers do not own it.
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (!central) {
    semservidor();
    return nullptr;
  }
  try {
    return &registers::abrecentral(*central);
  } catch (const std::exception&) {
    aviso(QStringLiteral("Erro ao conectar a Base na Internet!!"));
    return nullptr;
  }
}

}  // namespace

// Handlers fetch their widgets through this accessor, so the first of them to run builds the whole
// set instead of meeting a null pointer. The inbox, action and result panels are three separate
// children of the page, all hidden at first; the statistics frame lies inside the inbox panel.
Abertura::PedidosWeb& Abertura::pedidosweb() {
  if (pedidosweb_) return *pedidosweb_;
  pedidosweb_ = std::make_unique<PedidosWeb>();
  PedidosWeb& w = *pedidosweb_;
  ui::FormBuilder b(*this);
  w.vbActiveContainer2 = new ui::FloatingPanel(this);
  w.vbActiveContainer2->setObjectName(QStringLiteral("vbActiveContainer2"));
  w.vbActiveContainer2->setCaption(QStringLiteral("Pedidos Trelvix"));
  auto* painel = new QVBoxLayout(w.vbActiveContainer2);
  w.vbActiveContainer2->hide();

  w.GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), w.vbActiveContainer2);
  w.GroupXPFree1->setTitle(QStringLiteral("Pedidos Trelvix"));
  painel->addWidget(w.GroupXPFree1, 1);
  auto* lista = new QVBoxLayout(w.GroupXPFree1);
  auto* opcoes = new QHBoxLayout;
  QRadioButton* todos = b.add(w.Option1, 0, w.GroupXPFree1);
  todos->setText(QStringLiteral("Mostar Todos"));
  QRadioButton* abertos = b.add(w.Option1, 1, w.GroupXPFree1);
  abertos->setText(QStringLiteral("Somente Abertos"));
  // Radio buttons with the same parent exclude each other, so checking this one clears the other.
  // Timer2_Timer reads index 1 alone to decide whether only open orders are loaded.
  abertos->setChecked(true);
  w.Command3 = b.add<QPushButton>(QStringLiteral("Command3"), w.GroupXPFree1);
  w.Command3->setText(QStringLiteral("Procurar Pedidos Novos"));
  opcoes->addWidget(abertos);
  opcoes->addWidget(todos);
  opcoes->addStretch(1);
  opcoes->addWidget(w.Command3);
  lista->addLayout(opcoes);
  auto* legenda = new QLabel(QStringLiteral("CLIQUE DUAS VEZES NA LINHA PARA BAIXAR OS DADOS DO CLIENTE"), w.GroupXPFree1);
  lista->addWidget(legenda);
  w.DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), w.GroupXPFree1);
  w.DataGrid2->verticalHeader()->setVisible(false);
  // Each entry names the field first and its heading second: consultor appears as "Vendedor". The
  // handlers also read _id and Cnpj, which are not columns here, so the loaded record set has to
  // carry them as well.
  w.DataGrid2->setColumns({{QStringLiteral("Data"), QStringLiteral("Data"), 0, QStringLiteral("dd/mm/yyyy")},
                           {QStringLiteral("Cliente"), QStringLiteral("Codigo")},
                           {QStringLiteral("Nome"), QStringLiteral("Nome"), 220},
                           {QStringLiteral("consultor"), QStringLiteral("Vendedor")},
                           {QStringLiteral("TotalBruto"), QStringLiteral("TotalBruto"), 0, QStringLiteral("###,##0.00")},
                           {QStringLiteral("Desconto"), QStringLiteral("Desconto"), 0, QStringLiteral("###,##0.00")},
                           {QStringLiteral("TotalLiquido"), QStringLiteral("TotalLiquido"), 0, QStringLiteral("###,##0.00")},
                           {QStringLiteral("observacao"), QStringLiteral("observa"), 160}});
  w.DataGrid2->setMinimumSize(ui::twips(11000), ui::twips(2800));
  lista->addWidget(w.DataGrid2, 1);

  w.CommandXPFree11 = b.add<QPushButton>(QStringLiteral("CommandXPFree11"), w.vbActiveContainer2);
  w.CommandXPFree11->setText(QStringLiteral("Sincronizar (enviar dados)"));
  w.CommandXPFree11->setToolTip(
      QStringLiteral("Os orçamentos ou ordens de serviço cadastrados via internet aparecem aqui depois de baixados atravez do "
                     "botão sincronizar"));

  w.Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"), w.vbActiveContainer2);
  w.Frame2->setTitle(QStringLiteral("Estatística"));
  auto* grade = new QGridLayout(w.Frame2);
  w.Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), w.Frame2);
  w.Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), w.Frame2);
  w.Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), w.Frame2);
  w.Command1 = b.add<QPushButton>(QStringLiteral("Command1"), w.Frame2);
  w.Command1->setText(QStringLiteral("Ok"));
  grade->addWidget(new QLabel(QStringLiteral("Vendedor"), w.Frame2), 0, 0);
  grade->addWidget(w.Combo1, 0, 1, 1, 3);
  grade->addWidget(new QLabel(QStringLiteral("Inicio"), w.Frame2), 1, 0);
  grade->addWidget(w.Text1, 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Final"), w.Frame2), 1, 2);
  grade->addWidget(w.Text2, 1, 3);
  grade->addWidget(w.Command1, 1, 4);
  auto* baixo = new QHBoxLayout;
  baixo->addWidget(w.Frame2, 1);
  baixo->addWidget(w.CommandXPFree11, 0, Qt::AlignBottom);
  painel->addLayout(baixo);

  w.vbActiveContainer4 = new ui::FloatingPanel(this);
  w.vbActiveContainer4->setObjectName(QStringLiteral("vbActiveContainer4"));
  auto* acoes = new QVBoxLayout(w.vbActiveContainer4);
  w.Command5 = b.add<QPushButton>(QStringLiteral("Command5"), w.vbActiveContainer4);
  w.Command5->setText(QStringLiteral("Processar o Pedido"));
  w.Command4 = b.add<QPushButton>(QStringLiteral("Command4"), w.vbActiveContainer4);
  w.Command4->setText(QStringLiteral("Apagar este Pedido"));
  acoes->addWidget(w.Command5);
  acoes->addWidget(w.Command4);
  w.vbActiveContainer4->hide();

  w.vbActiveContainer3 = new ui::FloatingPanel(this);
  w.vbActiveContainer3->setObjectName(QStringLiteral("vbActiveContainer3"));
  auto* resultado = new QVBoxLayout(w.vbActiveContainer3);
  w.DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), w.vbActiveContainer3);
  w.DataGrid1->verticalHeader()->setVisible(false);
  w.DataGrid1->setColumns({{QStringLiteral("data"), QStringLiteral("Data"), 0, QStringLiteral("dd/mm/yyyy")},
                           {QStringLiteral("Quantidade"), QStringLiteral("Quantidade")},
                           {QStringLiteral("media"), QStringLiteral("Valor Médio"), 0, QStringLiteral("###,##0.00")}});
  w.DataGrid1->setMinimumSize(ui::twips(5000), ui::twips(3000));
  w.Command2 = b.add<QPushButton>(QStringLiteral("Command2"), w.vbActiveContainer3);
  w.Command2->setText(QStringLiteral("Imprimir"));
  // Printing needs a result: Command1_Click enables the button once it has rows for the grid.
  w.Command2->setEnabled(false);
  resultado->addWidget(w.DataGrid1, 1);
  resultado->addWidget(w.Command2, 0, Qt::AlignRight);
  w.vbActiveContainer3->hide();

  w.Timer2 = ui::clock().createTimer(this);
  w.Timer2->setObjectName(QStringLiteral("Timer2"));
  // The timer works as a one-second delay, not as a repeating load: Command3_Click enables it and
  // its own tick disables it.
  w.Timer2->setInterval(1000);
  w.Timer2->setEnabled(false);
  connect(w.Timer2, &ui::ClockTimer::timeout, this, &Abertura::Timer2_Timer);

  b.onClick(w.Command3, &Abertura::Command3_Click);
  b.onDblClick(w.DataGrid2, &Abertura::DataGrid2_DblClick);
  b.onClick(w.Command5, &Abertura::Command5_Click);
  b.onClick(w.Command4, &Abertura::Command4_Click);
  b.onClick(w.CommandXPFree11, &Abertura::CommandXPFree11_Click);
  b.onLostFocus(w.Text1, &Abertura::Text1_LostFocus);
  b.onLostFocus(w.Text2, &Abertura::Text2_LostFocus);
  b.onClick(w.Command1, &Abertura::Command1_Click);
  b.onClick(w.Command2, &Abertura::Command2_Click);
  return w;
}

// One load per press, however often it is pressed before the tick.
void Abertura::Command3_Click() { pedidosweb().Timer2->setEnabled(true); }

void Abertura::Timer2_Timer() {
  PedidosWeb& w = pedidosweb();
  // Switched off before anything else, so that no further tick arrives while the load runs or a
  // message is open.
  w.Timer2->setEnabled(false);
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (!central) {
    semservidor();
    return;
  }
  bool falhou = false;
  {
    // The inner block ends before the messages, so the wait cursor is gone when the user has to
    // answer one.
    ui::WaitCursor espera;
    try {
      // The open-orders choice is read at the tick, so a change made in the second after the press
      // still counts.
      remote::carregapedidosweb(pedidos_, registers::abrecentral(*central), common::empresa().cnpjempresa,
                                w.Option1[1]->isChecked());
    } catch (const std::exception&) {
      // A load that fails part way may leave the set in any state. It is closed, so the grid does
      // not go on offering orders from a load that did not finish.
      pedidos_.close();
      falhou = true;
    }
  }
  // Bound after success and failure alike, and before the messages, so the grid behind them
  // already shows the new state.
  w.DataGrid2->setDataSource(pedidos_);
  if (falhou)
    aviso(QStringLiteral("Erro ao conectar a Base na Internet!!"));
  else if (pedidos_.count() == 0)
    aviso(QStringLiteral("Não Há Pedidos a Processar!!"));
}

// Nothing about the order is stored here. Command5_Click and Command4_Click take the grid's
// current row when they are pressed, so that row is the order in hand.
void Abertura::DataGrid2_DblClick() { mostrapainel(pedidosweb().vbActiveContainer4); }

// baixaped() tells its own outcome and gives back nothing, so the action panel is put away whether
// or not the order went through.
void Abertura::Command5_Click() {
  PedidosWeb& w = pedidosweb();
  baixaped();
  w.vbActiveContainer4->hide();
}

void Abertura::Command4_Click() {
  PedidosWeb& w = pedidosweb();
  w.vbActiveContainer4->hide();
  // The row number and the id are taken before the questions, so the order deleted is the one
  // chosen even if the current row changes while a dialog is open.
  const int linha = w.DataGrid2->row();
  if (!w.DataGrid2->moveToCurrentRow()) return;
  const QVariant id = w.DataGrid2->recordset()->value(QStringLiteral("_id"));
  const QString titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Confirma a Exclusão deste Pedido??"),
                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) != ui::vbYes)
    return;
  // Asked after the confirmation and before the central server is opened: a refused release makes
  // no connection and leaves the order where it is.
  if (!security::liberaalteracao(3)) return;
  const db::Connection* central = abrecentral();
  if (!central) return;
  int apagados = 0;
  try {
    ui::WaitCursor espera;
    // The company's cnpj goes along with the id, and the count that comes back tells a real
    // deletion from an order that was already gone.
    apagados = remote::apagapedidoweb(*central, common::empresa().cnpjempresa, id);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível apagar o pedido no servidor central: ") + motivo(e));
    return;
  }
  // Not an error, but not a deletion either: the row stays in the grid until the next load, and
  // the user learns that nothing was done.
  if (apagados == 0) {
    aviso(QStringLiteral("Este pedido não está mais no servidor central: nada foi apagado."));
    return;
  }
  // Reached only after the server reported a deletion. The row leaves the grid without a new load
  // from the server.
  w.DataGrid2->forget(linha);
}

void Abertura::CommandXPFree11_Click() {
  // The selection is shared by the whole program, so a code left there by an earlier choice is
  // dropped before the form opens.
  common::shared().codigoselecionado.clear();
  if (!ui::forms().has(QStringLiteral("transfer"))) return;
  // The form is fetched and its parts switched before the modal show(), which holds this method
  // until the form closes. A part that is not found is skipped.
  if (ui::FormBase* transfer = ui::forms().get(QStringLiteral("transfer"))) {
    if (auto* enviar = transfer->findChild<QWidget*>(QStringLiteral("gr1"))) enviar->setVisible(true);
    if (auto* portal = transfer->findChild<QWidget*>(QStringLiteral("gr"))) portal->setVisible(false);
  }
  ui::forms().show(QStringLiteral("transfer"), ui::ShowMode::Modal);
}

// Works in two halves: the order's client goes into the register, then, on the user's Yes, the
// quote editor opens with its data passed through common::shared(). Each refusal returns where it
// happens, and nothing here takes back a registration when the second half stops.
void Abertura::baixaped() {
  PedidosWeb& w = pedidosweb();
  if (!w.DataGrid2->moveToCurrentRow()) return;
  const db::RecordSet& linha = *w.DataGrid2->recordset();
  // The client data is copied out of the grid's current record before the server is opened, so the
  // call below does not depend on where the grid stands.
  remote::PedidoEmMaos pedido;
  pedido.cnpj = linha.value(QStringLiteral("Cnpj"));
  pedido.nome = linha[QStringLiteral("Nome")].text();

  const db::Connection* central = abrecentral();
  if (!central) return;
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  remote::ResultadoBaixaped r;
  // Declared outside the try so the handler can show it: it tells how far the call had come when
  // it threw. A 0 in the message means the failure came before the first step was recorded.
  int passo = 0;
  try {
    ui::WaitCursor espera;
    r = remote::registraclientedopedido(*central, common::bnc(), rsclientes, pedido, common::empresa().cnpjempresa,
                                        security::direitosDe(QStringLiteral("cadastro")), passo);
  } catch (const std::exception& e) {
    aviso(QStringLiteral("Erro na linha %1 erro: %2 - %3").arg(passo).arg(numerodoerro(e)).arg(platform::errorText(e)));
    return;
  }
  // The first two outcomes go on to the quote with r.codigo, whether the client is new or was
  // there before. The other two return, as there is no registered client to write a quote for.
  switch (r.caminho) {
    case remote::CaminhoBaixaped::JaCadastrado:
      common::exibemensagem(QStringLiteral("Este cliente já esta Cadastrado no sistema!!"));
      break;
    case remote::CaminhoBaixaped::Cadastrado:
      aviso(QStringLiteral("Pronto!! CLIENTE CADASTRADO NO SISTEMA Com o numero: ") + r.codigo);
      break;
    case remote::CaminhoBaixaped::NaoLocalizado:
      aviso(QStringLiteral("Cliente Não Localizado"));
      return;
    case remote::CaminhoBaixaped::SemDireitoGravar:
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
  }

  common::Shared& s = common::shared();
  // No is the default button. Declining ends here with the client registered and the shared fields
  // for the quote untouched.
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Baixar este Pedido Agora??"),
                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg) != ui::vbYes)
    return;
  s.opcaoform = QStringLiteral("X");
  // The main window's menu entry carries the permission: hidden is refused with a message,
  // disabled stops without one, and when there is no such entry the method goes on.
  if (QAction* orcav = common::itemprincipal(QStringLiteral("orcav"))) {
    if (!orcav->isVisible()) {
      common::exibemensagem(QStringLiteral("Sem autorização para Emitir Orçamentos!\rContate o Administrador do Sistema."));
      return;
    }
    if (!orcav->isEnabled()) return;
  }
  s.codigorelacionado = r.codigo;
  // The year comes from the client's row, so without a row there is nothing to work it out from
  // and the editor is not opened.
  if (rsclientes.count() == 0) return;
  rsclientes.moveFirst();
  // The client's last year is weighed against today's date from ui::clock(), the same source the
  // date boxes use.
  const remote::AnoOrcamento ano = remote::anodoorcamento(rsclientes.value(QStringLiteral("ultimoano")), ui::clock().today());
  s.anoorcamento = ano.anoorcamento;
  // When the year has moved, the quote number starts again at "0" and opcaoform loses the "X"
  // given to it above. Both have to be in place before avulsos is shown.
  if (ano.movido) {
    core::startup().numeroorcamento = QStringLiteral("0");
    s.opcaoform = QStringLiteral("0");
  }
  if (!ui::forms().has(QStringLiteral("avulsos"))) return;
  ui::WaitCursor espera;
  ui::forms().show(QStringLiteral("avulsos"));
}

namespace {

// An empty date box takes its default day, then its text is normalised.
void datapadrao(QLineEdit* caixa, const QDate& dia) {
  // A text already typed is kept and only passes through formatadata; the default fills an empty
  // box alone.
  QString texto = caixa->text();
  if (texto.isEmpty()) texto = dia.toString(QStringLiteral("dd/MM/yyyy"));
  caixa->setText(common::formatadata(texto));
}

// Gives nothing both for text that cannot be read as a date and for one that reads as an invalid
// date. The time of day is dropped.
std::optional<QDate> dia(const QLineEdit* caixa) {
  const std::optional<QDateTime> d = common::readDayMonthYear(caixa->text());
  if (!d || !d->isValid()) return std::nullopt;
  return d->date();
}

}  // namespace

// Counts 30 days back, not one month: leaving the box empty on 31/03 fills in 01/03.
void Abertura::Text1_LostFocus() { datapadrao(pedidosweb().Text1, ui::clock().today().addDays(-30)); }

void Abertura::Text2_LostFocus() { datapadrao(pedidosweb().Text2, ui::clock().today()); }

void Abertura::Command1_Click() {
  PedidosWeb& w = pedidosweb();
  ui::WaitCursor espera;
  // Read once, ahead of the checks, so the days that are checked are the same ones sent to the
  // server.
  const std::optional<QDate> inicio = dia(w.Text1), fim = dia(w.Text2);
  // Returns void, so each check below can tell the user, put the focus on the box at fault and
  // leave in a single return statement.
  auto recusa = [](const char* texto, QWidget* foco) {
    common::exibemensagem(QString::fromUtf8(texto));
    foco->setFocus();
  };
  // Once these checks are passed both optionals hold a day, which the *inicio and *fim below rely
  // on. An empty first box is reported before the last one is looked at, but an unreadable last
  // day is reported before an unreadable first day.
  if (w.Text1->text().isEmpty()) return recusa("Entre a Data Inicial!!", w.Text1);
  if (w.Text2->text().isEmpty() || !fim) return recusa("Entre a Data Final!!", w.Text2);
  if (!inicio) return recusa("Entre a Data Inicial!!", w.Text1);
  if (w.Combo1->currentText().isEmpty()) return recusa("Escolha um Vendedor!!", w.Combo1);

  const db::Connection* central = abrecentral();
  if (!central) return;
  try {
    // Only the first five characters of the chosen entry go out as the salesperson: "00012 abc"
    // sends "00012". The rows are kept in the member because Command2_Click prints them without
    // asking the server again.
    estatistica_ =
        remote::calculaestatistica(*central, common::empresa().cnpjempresa, w.Combo1->currentText().left(5), *inicio, *fim);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível calcular a estatística no servidor central: ") + motivo(e));
    return;
  }
  if (estatistica_.empty()) {
    aviso(QStringLiteral("Não Há Dados a Processar!!"));
    return;
  }
  ui::GridRows linhas;
  // The names must stand in the same order as the values pushed for each row below. consultor
  // travels along although DataGrid1 has no column for it, and each day becomes a QDateTime at
  // midnight.
  linhas.fields = {QStringLiteral("data"), QStringLiteral("consultor"), QStringLiteral("Quantidade"), QStringLiteral("media")};
  for (const remote::LinhaEstatistica& l : estatistica_)
    linhas.rows.push_back({QDateTime(l.data, QTime(0, 0)), l.consultor, l.quantidade, QVariant::fromValue(l.media)});
  w.Command2->setEnabled(true);
  w.DataGrid1->setDataSource(linhas);
  // mostrapainel() fits a panel to its contents only while it has no size yet, so from the second
  // result on the fitting has to be done here.
  w.vbActiveContainer3->adjustSize();  // to the rows of this result
  mostrapainel(w.vbActiveContainer3);
}

void Abertura::Command2_Click() {
  PedidosWeb& w = pedidosweb();
  // The staged rows are this station's until the report is rendered.
  std::optional<db::StagingLock> trava;
  // The lock is taken before the rows are copied. Since trava is declared outside the try, it
  // lasts to the end of the method, past imprimerelatorio(). An exception from either call gives
  // the same message, and no report is started.
  try {
    db::holdStaging(trava);
    remote::copiaestatistica(common::bnc7(), estatistica_);
  } catch (const std::exception&) {
    aviso(QStringLiteral("Erro ao Transferir os dados!!"));
    return;
  }
  // The report request is shared, so it is cleared before this report's title, period and name are
  // filled in; clearing it later would lose them.
  common::limparelatorio();
  security::direitos().podeimprimir = true;
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Pedidos ON-Line por Vendedor");
  r.formula1 = remote::formulaperiodo(w.Text1->text(), w.Text2->text());
  r.nomerelatorio = QStringLiteral("Estatistica");
  core::imprimerelatorio();
  w.vbActiveContainer3->hide();
}

}  // namespace shell
