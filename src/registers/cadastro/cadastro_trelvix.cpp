// The tab "Pedidos Trelvix": pending orders of the hand-held order product
// and the import of their clients.

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/server_switch.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/wait_cursor.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "registers/remote_server.h"
#include "registers/trelvix_client.h"
#include "security/rights.h"

namespace registers {
namespace {

using common::bnc;

// The plain message box of this tab: OK, the exclamation icon, titulomsg.
void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbOKOnly | ui::vbExclamation, common::shared().titulomsg); }

// Shared by the loading and the import: both return right after it, before any connection to the
// central server is tried.
void semservidor() {
  common::exibemensagem(
      QStringLiteral("O servidor central não está configurado nesta instalação: os pedidos Trelvix não podem ser consultados."));
}

// The exception's text is read as UTF-8, so accented letters survive when it is appended to a
// message.
QString motivo(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// The page must already have a layout, because the group box is added to it here. The widgets
// belong to the group box, while the timer belongs to the form.
void cadastro::montatrelvix(QWidget* pagina) {
  ui::FormBuilder b(*this);
  auto* quadro = b.add<QGroupBox>(QStringLiteral("quadrotrelvix"), pagina);
  quadro->setTitle(QStringLiteral("Pedidos Trelvix"));
  pagina->layout()->addWidget(quadro);
  auto* v = new QVBoxLayout(quadro);
  Command3 = b.add<QPushButton>(QStringLiteral("Command3"), quadro);
  Command3->setText(QStringLiteral("Procurar Pedidos"));
  v->addWidget(Command3, 0, Qt::AlignLeft);
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), quadro);
  DataGrid2->verticalHeader()->setVisible(false);
  // Six columns under their captions, the order's CNPJ in the list only.
  DataGrid2->setColumns({{QStringLiteral("Data"), QStringLiteral("Data")},
                         {QStringLiteral("Cliente"), QStringLiteral("Codigo")},
                         {QStringLiteral("Nome"), QStringLiteral("Nome")},
                         {QStringLiteral("TotalBruto"), QStringLiteral("TotalBruto")},
                         {QStringLiteral("Desconto"), QStringLiteral("Desconto")},
                         {QStringLiteral("TotalLiquido"), QStringLiteral("TotalLiquido")},
                         {.field = QStringLiteral("Cnpj"), .hidden = true}},
                        ui::DataGrid::Fields::Listed);
  v->addWidget(DataGrid2, 1);
  Label28 = b.add<QLabel>(QStringLiteral("Label28"), quadro);
  Label28->setText(QStringLiteral("ESTA ROTINA MUDOU DE LUGAR, ESTA NA TELA INICIAL"));
  v->addWidget(Label28);

  // The timer starts disabled. Command3_Click enables it and the first tick disables it again, so
  // the orders are read about one second after the press.
  Timer1 = ui::clock().createTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  Timer1->setEnabled(false);
  connect(Timer1, &ui::ClockTimer::timeout, this, &cadastro::Timer1_Timer);

  b.onClick(Command3, &cadastro::Command3_Click);
  b.onDblClick(DataGrid2, &cadastro::DataGrid2_DblClick);
}

// One loading per press, however often it is pressed before the tick.
void cadastro::Command3_Click() { Timer1->setEnabled(true); }

void cadastro::Timer1_Timer() {
  // Stopped before anything else: the interval is one second, and a slow read or an open message
  // box must not meet another tick.
  Timer1->setEnabled(false);
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (!central) {
    semservidor();
    return;
  }
  db::RecordSet& rsgeral3 = db::sharedRecordSet(QStringLiteral("rsgeral3"));
  // The failure text is kept until the block below has ended, so the message appears after the
  // wait cursor is gone.
  QString falha;
  {
    ui::WaitCursor espera;
    try {
      abrepedidostrelvix(rsgeral3, abrecentral(*central), common::empresa().cnpjempresa);
    } catch (const std::exception& e) {
      // Whatever the failed opening left behind is dropped, so the grid is not given half a list.
      rsgeral3.close();
      falha = motivo(e);
    }
  }
  // The grid shows a copy of the list now held, an empty one after a
  // failure: what it shows and what a double-click takes stay the same
  // whoever reopens rsgeral3.
  DataGrid2->setDataSource(rsgeral3);
  // A failure returns here; otherwise the empty set would also be reported as "no orders to
  // process".
  if (!falha.isEmpty()) {
    common::exibemensagem(QStringLiteral("Não foi possível ler os pedidos no servidor central: ") + falha);
    return;
  }
  if (rsgeral3.count() == 0) aviso(QStringLiteral("Não Há Pedidos a Processar!!"));
}

// Looks the order's CNPJ up among the local clients. A known client is shown and marked as
// transferred on the central server; an unknown one is read from there, stored locally, shown and
// then marked. Both ways end in the offer to process the order.
void cadastro::DataGrid2_DblClick() {
  if (!DataGrid2->moveToCurrentRow()) return;
  db::RecordSet& pedidos = *DataGrid2->recordset();
  const QVariant valor = pedidos.value(QStringLiteral("Cnpj"));
  // A null CNPJ becomes an empty text, so null, empty and blanks are all refused by the one test
  // below. The trimming serves that test alone; the look-ups get the value as stored.
  const QString cnpj = db::isNull(valor) ? QString() : db::toText(valor);
  if (cnpj.trimmed().isEmpty()) {
    aviso(QStringLiteral("cliente Sem Cnpj Impossivel Transferir!"));
    return;
  }
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (!central) {
    semservidor();
    return;
  }
  // Whoever used the shared connection since the list was loaded may have
  // pointed it elsewhere: it is opened on the central catalog again, and
  // closed when the import is done.
  FechaBancoRemoto fecha;

  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  try {
    abreclientesporcnpj(rsclientes, bnc(), cnpj);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível consultar o cadastro de clientes: ") + motivo(e));
    return;
  }

  // The client exists here already, so nothing is stored locally and no right to save is asked
  // for: the form is filled and the central mark is set.
  if (rsclientes.count() > 0) {
    common::exibemensagem(QStringLiteral("Este cliente já esta Cadastrado no sistema!!"));
    rsclientes.moveFirst();
    t[0]->setText(rsclientes[QStringLiteral("CODIGO DO CLIENTE")].text());
    preenchercli();
    try {
      ui::WaitCursor espera;
      marcaenviado(abrecentral(*central), common::empresa().cnpjpadrao, cnpj);
    } catch (const std::exception& e) {
      common::exibemensagem(QStringLiteral("Não foi possível marcar o cliente como transferido no servidor central: ") +
                            motivo(e));
      return;
    }
  } else {
    // Checked before the central server is contacted, so a user without the right does not wait
    // for a read that could not be used.
    if (!security::direitos().podegravar) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    }
    std::optional<ClienteTrelvix> cliente;
    try {
      ui::WaitCursor espera;
      cliente = clientecentral(abrecentral(*central), common::empresa().cnpjempresa, cnpj);
    } catch (const std::exception& e) {
      common::exibemensagem(QStringLiteral("Não foi possível ler o cliente no servidor central: ") + motivo(e));
      return;
    }
    // An empty optional means the read worked but found no client, unlike the exception above,
    // which means the read itself failed.
    if (!cliente) {
      aviso(QStringLiteral("Cliente Não Localizado"));
      return;
    }
    ResultadoTrelvix r;
    try {
      ui::WaitCursor espera;
      r = cadastraclientetrelvix(bnc(), rsclientes, *cliente, security::direitos());
    } catch (const std::exception& e) {
      common::exibemensagem(QStringLiteral("O cliente não foi cadastrado: ") + motivo(e));
      return;
    }
    // A refusal comes back as a value and a database failure as an exception, so both have to be
    // handled. Without a default branch, a compiler that warns about unhandled enumerators will
    // point here when a new reason is added.
    switch (r.recusa) {
      case RecusaTrelvix::Nenhuma:
        break;
      case RecusaTrelvix::SemDireitoGravar:
        common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
        return;
    }
    t[0]->setText(r.codigo);
    // The client is stored; the form only misses its fill.
    ui::resumeNext([&] {
      abrecliente(rsclientes, bnc(), r.codigo);
      if (rsclientes.count() > 0) preenchercli();
    });
    try {
      ui::WaitCursor espera;
      // The connection opened for reading the client is used again; fecha lives until the method
      // returns, so it has not closed it yet.
      marcaenviado(bancoremoto().conexao(), common::empresa().cnpjpadrao, cnpj);
    } catch (const std::exception& e) {
      // The client is already stored locally at this point and stays so. The message therefore
      // gives its new code, and the method ends without offering to process the order.
      common::exibemensagem(
          QStringLiteral("O cliente %1 foi cadastrado, mas não foi marcado como transferido no servidor central: ")
              .arg(r.codigo) +
          motivo(e));
      return;
    }
    aviso(QStringLiteral("Pronto!! CLIENTE CADASTRADO NO SISTEMA"));
  }

  // Reached from both branches, and only after the central mark has succeeded.
  if (!common::confirma(QStringLiteral("Deseja Baixar este Pedido Agora??"))) return;
  // The option is set before the call, so that it is in place when AVUL_CLICK runs.
  common::shared().opcaoform = QStringLiteral("X");
  AVUL_CLICK();
}

}  // namespace registers
