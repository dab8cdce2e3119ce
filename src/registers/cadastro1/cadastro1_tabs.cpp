// The posts register's tabs: the notes and the products kept at the post,
// its orders (opened in the second line's order form), its cheques with
// their filters and paid mark, and the frame of its debit balance.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/cadastro1/cadastro1.h"
#include "security/rights.h"

namespace registers {

// Builds the lower strip of the form and returns it for the caller to place. The obs box and the
// avul button are used but not created here, so both must exist before this runs. The data
// controls come first because the grids are bound to them as they are made.
QWidget* cadastro1::montaabas() {
  ui::FormBuilder b(*this);
  dt0 = new db::DataControl(this);
  dt0->setObjectName(QStringLiteral("dt(0)"));
  dt1 = new db::DataControl(this);
  dt1->setObjectName(QStringLiteral("dt(1)"));
  dt2 = new db::DataControl(this);
  dt2->setObjectName(QStringLiteral("dt(2)"));
  data1 = new db::DataControl(this);
  data1->setObjectName(QStringLiteral("data1"));

  auto* baixo = new QWidget(this);
  auto* linha = new QHBoxLayout(baixo);
  linha->setContentsMargins(0, 0, 0, 0);
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), baixo);
  SSTab1->setMaximumHeight(230);

  auto* notas = new QWidget(SSTab1);
  auto* ln = new QHBoxLayout(notas);
  // Adding obs to this layout also makes it a child of the notes page, so it leaves its former
  // parent.
  ln->addWidget(obs, 1);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), notas);
  DataGrid1->setDataSource(dt2);
  ln->addWidget(DataGrid1, 2);
  SSTab1->addTab(notas, QStringLiteral("Obs..."));

  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), SSTab1);
  DataGrid2->setDataSource(dt1);
  SSTab1->addTab(DataGrid2, QStringLiteral("Pedidos"));

  auto* cheques = new QWidget(SSTab1);
  auto* lc = new QVBoxLayout(cheques);
  auto* opcoes = new QHBoxLayout;
  int i = 0;
  for (const char* legenda : {"Pedentes", "Pagos", "Todos"}) {
    QRadioButton* o = b.add(pd, i++, cheques);
    o->setText(QString::fromUtf8(legenda));
    opcoes->addWidget(o);
  }
  // Checked before pd_Click is connected further down, so this starting choice loads no cheques
  // while the form is being built.
  pd[2]->setChecked(true);
  opcoes->addStretch();
  lc->addLayout(opcoes);
  DataGrid3 = b.add<ui::DataGrid>(QStringLiteral("DataGrid3"), cheques);
  DataGrid3->setDataSource(dt0);
  lc->addWidget(DataGrid3);
  SSTab1->addTab(cheques, QStringLiteral("Cheques"));
  linha->addWidget(SSTab1, 1);

  auto* saldo = new QGroupBox(QStringLiteral("Saldo Devedor"), baixo);
  auto* ls = new QGridLayout(saldo);
  int coluna = 0;
  // Each entry pairs the address of a label member with its title; the loop stores the new label
  // through that address for mostrasaldo to fill. The column advances only after the second
  // addWidget, so title and value stand in rows 0 and 1 of one column: P1 in 0, P2 in 1, R$ in 2.
  for (auto [rotulo, titulo] : {std::pair{&saldop1, "P1"}, {&saldop2, "P2"}, {&saldorS, "R$"}}) {
    ls->addWidget(new QLabel(QString::fromUtf8(titulo), saldo), 0, coluna);
    *rotulo = new QLabel(saldo);
    ls->addWidget(*rotulo, 1, coluna++);
  }
  linha->addWidget(saldo);

  // The index sent by the signal is dropped: the handler asks for currentIndex(), which the first
  // press of the double click has already moved to that tab.
  connect(SSTab1, &QTabWidget::tabBarDoubleClicked, this, [this](int) { SSTab1_DblClick(); });
  b.onClick(pd, &cadastro1::pd_Click);
  b.onDblClick(DataGrid2, &cadastro1::DataGrid2_DblClick);
  b.onDblClick(DataGrid3, &cadastro1::DataGrid3_DblClick);
  // The labels are rewritten on the refreshed signal of data1, so whatever refreshes that control
  // updates the frame without calling mostrasaldo itself.
  connect(data1, &db::DataControl::refreshed, this, &cadastro1::mostrasaldo);
  b.onClick(avul, &cadastro1::avul_Click);
  return baixo;
}

// Loads the four lists for one code. Nothing is caught here: an exception in one list leaves those
// after it unloaded and goes on to the caller.
void cadastro1::carregaabas(const QString& codigo) {
  listapedidos(*dt1, codigo);
  listacheques(*dt0, codigo);
  listasaldo(*data1, codigo);
  listaprodutos(*dt2, codigo);
}

// Shows the balance from the first row of data1. Without a row, or with a null column, the label
// is blanked so that the previous client's figure does not stay; a stored zero is still formatted
// as money.
void cadastro1::mostrasaldo() {
  db::RecordSet& rs = data1->recordset();
  const bool linha = rs.count() > 0;
  if (linha) rs.moveFirst();
  auto valor = [&](const char* coluna) {
    if (!linha) return QString();
    const QVariant v = rs.value(QString::fromUtf8(coluna));
    return v.isNull() ? QString() : db::toMoney(v).format();
  };
  saldop1->setText(valor("SALDO DEVEDOR PECAS"));
  saldop2->setText(valor("SALDO DEVEDOR P2"));
  saldorS->setText(valor("SALDO DEVEDOR"));
}

// Reloads the current tab on request. The indexes follow the addTab order of montaabas: 1 is the
// orders, 2 the cheques; the notes tab, 0, does nothing.
void cadastro1::SSTab1_DblClick() {
  const QString codigo = t[0]->text();
  try {
    if (SSTab1->currentIndex() == 1) {
      listapedidos(*dt1, codigo);
    } else if (SSTab1->currentIndex() == 2) {
      db::RecordSet& rs = dt0->recordset();
      // Without a current row there is no owner to compare, so the cheques are simply read again.
      if (rs.count() == 0 || rs.eof() || rs.bof()) {
        listacheques(*dt0, codigo);
        return;
      }
      const QString dono = rs.value(QStringLiteral("CODIGO DO CLIENTE")).toString();
      // Cheques that already belong to the code on screen are kept with the filter in use. With
      // rows of 00012 in the grid and 00015 in the box, the list is reloaded.
      if (!dono.isEmpty() && dono != codigo) listacheques(*dt0, codigo);
    }
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
  }
}

void cadastro1::pd_Click(int Index) {
  // Indexed by the position given in montaabas, so Index must be 0 to 2; 1 picks Pagos.
  const FiltroCheques filtros[] = {FiltroCheques::Pendentes, FiltroCheques::Pagos, FiltroCheques::Todos};
  try {
    listacheques(*dt0, t[0]->text(), filtros[Index]);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
  }
}

void cadastro1::DataGrid3_DblClick() {
  // Puts the recordset on the row selected in the grid; the reading and marking below act on that
  // row.
  if (!DataGrid3->moveToCurrentRow()) return;
  db::RecordSet& rs = *DataGrid3->recordset();
  // Marking a cheque paid or not changes a stored row: the right to alter.
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
    return;
  }
  const QVariant pago = rs.value(QStringLiteral("pago"));
  // Only a stored false counts as pending. A null pago is treated like a paid cheque and gets the
  // question for "não Pago".
  const bool pendente = !pago.isNull() && !pago.toBool();
  const bool sim = common::confirma(pendente ? QStringLiteral("Deseja Alterar este cheque para Pago?")
                                             : QStringLiteral("Deseja Alterar este cheque para não Pago?"));
  // The answer is also left in the shared state, for a no as well as a yes, hence before the
  // return.
  common::shared().resposta = sim ? ui::vbYes : ui::vbNo;
  if (!sim) return;
  try {
    // pendente doubles as the new mark: a pending cheque becomes paid, any other unpaid. If the
    // write fails, the refresh below reads the stored rows again.
    marcacheque(common::bnc5(), rs, pendente);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
    ui::resumeNext([&] { dt0->refresh(); });
  }
}

// Hands the chosen order to the avulso1 form through shared state, which must be filled before the
// form is shown. Mode 2 goes with an existing order, mode 1 in avul_Click with a new one.
void cadastro1::DataGrid2_DblClick() {
  common::Shared& s = common::shared();
  if (!DataGrid2->moveToCurrentRow()) return;
  db::RecordSet& rs = *DataGrid2->recordset();
  s.codigoselecionado = s.codigorelacionado = t[0]->text();
  // A reference, so the assignment below writes the shared number itself.
  QString& numero = core::startup().numeroorcamento;
  numero = db::toText(rs.value(QStringLiteral("NUMERO")));
  s.modoavulso1 = 2;
  if (numero.isEmpty()) return;
  s.anoorcamento = db::toText(rs.value(QStringLiteral("ANO")));
  ui::resumeNext([] { ui::forms().show(QStringLiteral("avulso1")); });
}

// Starts a new order for the client on screen, unless the client is marked inactive.
void cadastro1::avul_Click() {
  common::Shared& s = common::shared();
  if (ch->isChecked()) {
    common::exibemensagem(QStringLiteral("Este Cliente Esta marcado como Inativo (Perdido), \r\n"
                                         "Não é Possivel Emitir Pedidos para Clientes Perdidos!"),
                          48, s.titulomsg);
    return;
  }
  t[1]->setFocus();
  const QString codigo = t[0]->text();
  s.codigoselecionado = s.codigorelacionado = codigo;
  if (codigo.trimmed().isEmpty()) return;
  try {
    abreposto(rspostos(), common::bnc5(), codigo);
    // A code that finds no stored client ends here, before the mode and number are touched.
    if (rspostos().count() == 0) return;
    rspostos().moveFirst();
    s.modoavulso1 = 1;
    const QVariant pagina = rspostos().value(QStringLiteral("ULTIMA PAGINA"));
    // The next order number is worked out from the client's last page; a null page is passed on as
    // an empty string.
    core::startup().numeroorcamento = proximopedido(pagina.isNull() ? QString() : db::toText(pagina));
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
    return;
  }
  ui::forms().show(QStringLiteral("avulso1"));
}

}  // namespace registers
