// The send view of the synchronisation form (frame gr1, "Enviar"): the
// kinds to send with their "Selecionar" buttons, the service kinds, the
// mode, the levels frame that picks the salesman or the product levels
// for the picker, and "OK", the send to the hand-held tables.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/server_switch.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/wait_cursor.h"
#include "registers/remote_server.h"
#include "registers/trelvix_client.h"
#include "remote/selecionar.h"
#include "remote/sync_send_record.h"
#include "remote/transfer.h"
#include "remote/web_flags_record.h"

namespace remote {
namespace {

// The level boxes of the levels frame.
constexpr int kNiveis = 24;

// The position in kTipos is the Index CommandXPFree2_Click receives, while indice is the place in
// Check2, and the two differ: "Produtos" sits at position 3 but is Check2[7]. Position plus one is
// also the picker's mode, so reordering the rows would make a button open another register.
struct Tipo {
  int indice;  // of Check2
  const char* rotulo;
  bool marcado;
};
// In the order shown, each with its "Selecionar" button (0 to 4).
const Tipo kTipos[] = {{0, "Clientes", false},
                       {2, "Serviços Extras", true},
                       {3, "Servicos", true},
                       {7, "Produtos", true},
                       {1, "Condições de Pagamento", false}};

}  // namespace

// gr1 must exist before this runs, as it is the parent of the widgets and takes the outer layout.
// The click handlers are connected last, once the widgets they use have been created.
void transfer::montaenvio() {
  ui::FormBuilder b(*this);
  auto* tipos = new QGridLayout;
  // The bound is the number of rows in kTipos. Column 1 stays free here for the service kinds.
  for (int i = 0; i < 5; ++i) {
    const Tipo& t = kTipos[i];
    QCheckBox* c = b.add(Check2, t.indice, gr1);
    c->setText(QString::fromUtf8(t.rotulo));
    c->setChecked(t.marcado);
    QPushButton* s = b.add(CommandXPFree2, i, gr1);
    s->setText(QStringLiteral("Selecionar"));
    tipos->addWidget(c, i, 0);
    tipos->addWidget(s, i, 2);
  }
  // The service kinds beside "Servicos".
  auto* tiposervico = new QGroupBox(gr1);
  auto* linha = new QHBoxLayout(tiposervico);
  const char* const kinds[] = {"Recarga", "Teste", "Troca"};
  for (int i = 0; i < 3; ++i) {
    QCheckBox* c = b.add(Check4, i, tiposervico);
    c->setText(QString::fromUtf8(kinds[i]));
    // "Recarga" and "Teste" start ticked and "Troca" does not, which agrees with the exclusion
    // Check4_Click keeps.
    c->setChecked(i < 2);
    linha->addWidget(c);
  }
  // Row 2 is the "Servicos" row of kTipos, so this position has to follow if that table is
  // reordered.
  tipos->addWidget(tiposervico, 2, 1);

  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), gr1);
  Option1->setText(QStringLiteral("Limpar Toda a Base Antes de Enviar"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), gr1);
  Option2->setText(QStringLiteral("Não Limpar a Base Apenas Acrescentar Novos"));
  // Adding is the default, so clearing the base takes a deliberate choice. The send reads only
  // Option1 to decide.
  Option2->setChecked(true);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), gr1);
  p = b.add<QProgressBar>(QStringLiteral("p"), gr1);
  p->setVisible(false);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr1);
  CommandXPFree1->setText(QStringLiteral("OK"));

  Frame4 = b.add<QGroupBox>(QStringLiteral("Frame4"), gr1);
  Frame4->setTitle(QStringLiteral("Niveis"));
  auto* niveis = new QGridLayout(Frame4);
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), Frame4);
  Label3->setText(QStringLiteral("Vendedor"));
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), Frame4);
  Combo1->setMinimumContentsLength(24);
  niveis->addWidget(Label3, 0, 0);
  niveis->addWidget(Combo1, 0, 1, 1, 5);
  // Six boxes to a row, starting below the salesman row: box 7 lands in row 2, column 1. The 24
  // boxes fill rows 1 to 4, which is why "Ok" goes in row 5. Each stays hidden until a level is
  // read for it.
  for (int i = 0; i < kNiveis; ++i) {
    QCheckBox* c = b.add(Check5, i, Frame4);
    c->setVisible(false);
    niveis->addWidget(c, 1 + i / 6, i % 6);
  }
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), Frame4);
  Command1->setText(QStringLiteral("Ok"));
  niveis->addWidget(Command1, 5, 5);
  Label3->setVisible(false);
  Combo1->setVisible(false);
  Frame4->setVisible(false);

  auto* v = new QVBoxLayout(gr1);
  v->addLayout(tipos);
  v->addWidget(Option1);
  v->addWidget(Option2);
  v->addWidget(Frame4);
  v->addWidget(Label2);
  v->addWidget(p);
  v->addWidget(CommandXPFree1, 0, Qt::AlignRight);

  b.onClick(Check4, &transfer::Check4_Click);
  b.onClick(CommandXPFree2, &transfer::CommandXPFree2_Click);
  b.onClick(Command1, &transfer::Command1_Click);
  b.onClick(CommandXPFree1, &transfer::CommandXPFree1_Click);
}

// Keeps "Troca" from being ticked together with either of the other two kinds when the user ticks
// a box.
void transfer::Check4_Click(int Index) {
  // Clearing a box touches no other, so all three may end up unticked.
  if (!Check4[Index]->isChecked()) return;
  // "Troca" alone, or "Recarga" and "Teste" together or apart.
  if (Index == 2) {
    Check4[0]->setChecked(false);
    Check4[1]->setChecked(false);
  } else {
    Check4[2]->setChecked(false);
  }
}

// Records the register to pick from in the shared opcaoform, which Command1_Click reads later.
// Clients and products need a filter first, so they open the levels frame and wait for its "Ok";
// the other kinds go straight to the picker.
void transfer::CommandXPFree2_Click(int Index) {
  QString& opcaoform = common::shared().opcaoform;
  switch (Index) {
    case 0: {
      Label3->setVisible(true);
      Combo1->setVisible(true);
      Combo1->clear();
      opcaoform = QStringLiteral("1");
      Frame4->setVisible(true);
      // The frame is already showing at this point. If the read fails, Combo1 stays empty and
      // Command1_Click will ask for a salesman instead of opening the picker.
      try {
        Combo1->addItems(vendedoresweb(common::bnc()));
      } catch (const std::exception& e) {
        common::exibemensagem(QStringLiteral("Não foi possível ler os vendedores: ") + platform::errorText(e));
      }
      return;
    }
    case 3: {
      Label3->setVisible(false);
      Combo1->setVisible(false);
      Frame4->setVisible(true);
      QStringList niveis;
      try {
        // The limit passed here is the number of boxes built, which keeps the Check5 index below
        // within range.
        niveis = niveisweb(common::bnc1(), kNiveis);
      } catch (const std::exception& e) {
        common::exibemensagem(QStringLiteral("Não foi possível ler os níveis: ") + platform::errorText(e));
        return;
      }
      if (niveis.isEmpty()) return;
      for (int i = 0; i < niveis.size(); ++i) {
        Check5[i]->setText(niveis[i]);
        Check5[i]->setVisible(true);
      }
      opcaoform = QStringLiteral("4");
      return;
    }
    default:
      // The modes count from 1: button 1 gives "2" for extra services, button 2 gives "3" for
      // services and button 4 gives "5" for payment conditions.
      opcaoform = QString::number(Index + 1);
      abreselecionar({}, {});
  }
}

void transfer::Command1_Click() {
  const QString& opcaoform = common::shared().opcaoform;
  QString vendedor;
  QStringList niveis;
  // Only the box captions are collected, and they later serve as the NIVEL values of the query, so
  // a caption must stay exactly as read. With no box ticked the list is empty, and listaweb then
  // lists the materials of all levels.
  if (opcaoform == u'4') {
    for (int i = 0; i < kNiveis; ++i)
      if (Check5[i]->isChecked() && !Check5[i]->text().isEmpty()) niveis << Check5[i]->text();
  }
  if (opcaoform == u'1') {
    // A line such as "12-Ana" yields "12". Without a code the method returns with the frame still
    // open, so the user can choose and press "Ok" again.
    vendedor = vendedordalinha(Combo1->currentText());
    if (vendedor.isEmpty()) {
      common::exibemensagem(QStringLiteral("Escolha um Vendedor!!"));
      return;
    }
  }
  abreselecionar(vendedor, niveis);
  Frame4->setVisible(false);
}

// Both parts of the filter are replaced on each call, so a salesman or level from an earlier
// opening does not carry over. It is set before the form is shown. When the registry gives no
// Selecionar form, nothing opens.
void transfer::abreselecionar(const QString& vendedor, const QStringList& niveis) {
  auto* picker = dynamic_cast<Selecionar*>(ui::forms().get(QStringLiteral("Selecionar")));
  if (!picker) return;
  picker->filtro = {vendedor, niveis};
  ui::forms().show(QStringLiteral("Selecionar"), ui::ShowMode::Modal);
}

// Turns the ticks into a PedidoEnvio, connects to the central server and runs the send. Each
// refusal or failure returns with the form still open and the choices intact; only a completed
// send closes it.
void transfer::CommandXPFree1_Click() {
  const QString& titulo = common::shared().titulomsg;
  PedidoEnvio pedido;
  pedido.clientes = Check2[0]->isChecked();
  pedido.condicoes = Check2[1]->isChecked();
  pedido.extras = Check2[2]->isChecked();
  pedido.servicos = Check2[3]->isChecked();
  pedido.produtos = Check2[7]->isChecked();
  pedido.recarga = Check4[0]->isChecked();
  pedido.teste = Check4[1]->isChecked();
  pedido.troca = Check4[2]->isChecked();
  pedido.limpar = Option1->isChecked();
  // An empty request is refused before the server settings are read or a connection is attempted.
  if (!pedido.algum()) {
    common::exibemensagem(QStringLiteral("Selecione Algo a transferir!!"), ui::vbExclamation, titulo);
    return;
  }
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (!central) {
    common::exibemensagem(QStringLiteral("O servidor central não está configurado nesta instalação: nada foi enviado."),
                          ui::vbExclamation, titulo);
    return;
  }

  // Declared ahead of the connection attempt, so this object lives through it and through the
  // send, until whichever return ends the method.
  registers::FechaBancoRemoto fecha;
  // A pointer, because the connection is obtained inside the try block but used after it.
  const db::Connection* remoto = nullptr;
  try {
    // The wait cursor belongs to the try block, so it is destroyed before the handler shows its
    // messages. The send below has its own block for the same reason.
    ui::WaitCursor espera;
    remoto = &registers::abrecentral(*central);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro de conexão com a internet !! impossivel continuar"), ui::vbExclamation, titulo);
    // Errors that carry a number show it with their description; any other exception shows 0 and
    // its what() text.
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    common::exibemensagem(QStringLiteral("Erro %1 %2 - 0")
                              .arg(n ? n->number() : 0)
                              .arg(n ? n->description() : QString::fromUtf8(e.what())),
                          ui::vbExclamation, titulo);
    return;
  }

  AndamentoEnvio andamento;
  // A step with rows restarts the bar at 1 with a maximum of rows plus one: for 10 rows it runs
  // from 1 to 11, and ten calls of linha fill it. A step reported with 0 rows changes the text
  // only and leaves the bar as it was.
  andamento.passo = [this](const QString& texto, int linhas) {
    if (linhas > 0) {
      p->setMinimum(1);
      p->setMaximum(linhas + 1);
      p->setVisible(true);
      p->setValue(1);
    }
    Label2->setText(texto);
    // Painted at once, since the send runs inside this click handler and an ordinary update would
    // wait for the event loop.
    Label2->repaint();
  };
  andamento.linha = [this] { p->setValue(p->value() + 1); };
  ResultadoEnvio r;
  {
    ui::WaitCursor espera;
    r = enviatrelvix(common::bnc(), common::bnc7(), *remoto, common::empresa().cnpjpadrao, pedido, andamento);
  }
  // A stopped send comes back as a result naming the step and the reason, and the form stays open
  // for another try.
  if (!r.enviado) {
    common::exibemensagem(QStringLiteral("O envio parou em \"%1\": %2. Nada foi alterado no servidor central.").arg(r.passo, r.motivo),
                          ui::vbExclamation, titulo);
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto"), ui::vbExclamation, titulo);
  closeForm();
}

}  // namespace remote
