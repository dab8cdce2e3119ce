/*
 * Builds the seal-purchase form and carries one purchase from its boxes to the register. The
 * constructor wires the four boxes and the save button; loading runs limpatela, then fills the
 * grid and the stock count. Saving checks the user's right, has conferecompra test the typed
 * values, asks twice, and hands a CompraSelos to gravacompra. The grid's data control is shared
 * state: a save narrows it to one invoice and date, and listacompras widens it again afterwards.
 */
#include "workshop/selos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "workshop/seal_record.h"

namespace workshop {

namespace {

const QString ListaCompras = QStringLiteral("select *  from [aquisicao selos] ORDER BY [data emissao] desc");

}  // namespace

selos::selos() : ui::FormBase(QStringLiteral("selos")) {
  setWindowTitle(QStringLiteral("Aquisição de Selos"));

  auto* barra = new QMenuBar(this);
  QMenu* opcs = barra->addMenu(QStringLiteral("Opções"));
  opcs->setObjectName(QStringLiteral("opcs"));
  // Neither entry acts: the form closes with Esc or its close box.
  impir = registers::itemmenu(opcs, "impir", "Imprimir por periodo");
  opcs->addSeparator();
  fecha = registers::itemmenu(opcs, "fecha", "Sair", QKeySequence(Qt::Key_F12));

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("Caso vc esteja apenas testando ou conhecendo esta função Por Favor sai agora sem salvar nada"));
  auto* grade = new QGridLayout(gr);
  // Each pair is the longest text a box takes and its caption. The position is also the index in
  // t, so reordering the pairs would put captions and limits on boxes that the handlers read as
  // something else.
  const std::pair<int, const char*> campos[] = {
      {15, "Numero NF"}, {10, "Data Emissão"}, {18, "Numero Inicial"}, {18, "Numero Final"}};
  for (int i = 0; i < 4; ++i) {
    grade->addWidget(new QLabel(QString::fromUtf8(campos[i].second), gr), 0, i);
    QLineEdit* e = b.add(t, i, gr);
    e->setMaxLength(campos[i].first);
    grade->addWidget(e, 1, i);
  }
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Salvar"));
  grade->addWidget(CommandXPFree1, 1, 4);
  grade->addWidget(new QLabel(QStringLiteral("Notas Anteriores somente Visualização"), gr), 2, 0, 1, 5);
  compras = new db::DataControl(this);
  compras->setObjectName(QStringLiteral("selos"));
  compras->setConnectionKey(QStringLiteral("BNC6"));
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), gr);
  DataGrid1->setDataSource(compras);
  DataGrid1->setColumns(
      {{QStringLiteral("data emissao"), QStringLiteral("data emissao"), 0, QStringLiteral("dd/mm/yyyy")},
       {QStringLiteral("data compra"), QStringLiteral("data compra"), 140, QStringLiteral("dd/mm/yyyy hh:mm:ss")}},
      ui::DataGrid::Fields::All);
  grade->addWidget(DataGrid1, 3, 0, 1, 5);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), gr);
  Label2->setText(QStringLiteral("Selos em Estoque"));
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), gr);
  grade->addWidget(Label2, 4, 0, Qt::AlignRight);
  grade->addWidget(Label3, 4, 1);

  b.onKeyPress(t, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onGotFocus(t, &selos::t_GotFocus);
  b.onLostFocus(t, &selos::t_LostFocus);
  b.onClick(CommandXPFree1, &selos::CommandXPFree1_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(760, 480);
}

void selos::Form_Load() {
  common::limpatela(*this);
  listacompras();
  mostraestoque();
}

// Saving needs the right to save on this form.
void selos::Form_Activate() { security::carregapermissoes(objectName()); }

// A failed count shows "0" without a message, so a zero can mean an empty stock or a failed read.
void selos::mostraestoque() {
  try {
    Label3->setText(QString::number(selosemestoque(common::bnc6())));
  } catch (const std::exception&) {
    Label3->setText(QStringLiteral("0"));
  }
}

// Sets the full query each time instead of only refreshing, because a save leaves the control on
// the rows of one invoice. A failed read is reported and goes no further.
void selos::listacompras() {
  compras->setRecordSource(ListaCompras);
  try {
    compras->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(2, e);
  }
}

// The index is ignored: entering any of the four boxes puts today in the issue date when that box
// holds no readable day. Entering the invoice box is thus enough to fill the date, while a
// readable day is kept.
void selos::t_GotFocus(int) {
  if (!common::readDayMonthYear(t[1]->text())) t[1]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
}

void selos::t_LostFocus(int Index) {
  if (Index != 1) return;
  QString texto = t[1]->text();
  t[1]->setText(common::formatadata(texto));
}

void selos::CommandXPFree1_Click() {
  const QString titulo = common::shared().titulomsg;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, titulo);
    return;
  }
  // conferecompra returns a message when it rejects the values and nothing when they pass. It runs
  // before the confirmations, so the user is not asked to confirm a purchase that would be
  // refused.
  if (const std::optional<QString> falha =
          conferecompra(t[0]->text(), t[1]->text(), t[2]->text(), t[3]->text(), common::instalacao().maximoselos)) {
    common::exibemensagem(*falha, 48, titulo);
    return;
  }
  bool gravou = true;
  // The second question is put only after a yes to the first, since && stops at a no.
  if (common::confirma(
          QStringLiteral("SERÁ NECESSARIO DUAS CONFIRMAÇÕES PARA SALVAR ESTE REGISTRO DESEJA REALMENTE CONTINUAR??")) &&
      common::confirma(QStringLiteral("Confirma Este Lançamento?? Não será possivel Desfazer!"))) {
    // An issue date that cannot be read becomes today, and the box is rewritten to show the day
    // being stored.
    std::optional<QDateTime> emissao = common::readDayMonthYear(t[1]->text());
    if (!emissao) {
      emissao = QDateTime(ui::clock().today(), QTime(0, 0));
      t[1]->setText(emissao->date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    const CompraSelos compra{t[0]->text(), emissao->date(), t[2]->text(), t[3]->text()};
    try {
      // The grid shows the invoice's earlier purchase while the seals go in.
      compras->setRecordSource(QStringLiteral("SELECT * FROM [aquisicao selos] WHERE nota = ? AND [data emissao] = ? "
                                              "ORDER BY [data emissao] DESC"),
                               {compra.nota, compra.emissao});
      compras->refresh();
      // Finding the invoice with the same date only gives a notice: gravacompra still runs
      // afterwards.
      if (compras->recordset().count() > 0)
        common::exibemensagem(QStringLiteral("Esta Nota Fiscal ja Foi Lançada!! aguarde refazendo lançamento dos Selos"), 48,
                              titulo);
      // The wait pointer comes after the notice, so that message is answered with the normal
      // pointer. The success path and the catch both call ponteiropadrao.
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      gravacompra(common::bnc6(), compra);
      security::ponteiropadrao();
    } catch (const std::exception& e) {
      security::ponteiropadrao();
      // Nothing of the purchase was written.
      registers::avisaerro(5, e);
      gravou = false;
    }
    mostraestoque();
  }
  listacompras();
  if (gravou) ui::dialogs().msgBox(QStringLiteral("Pronto!!"), ui::vbExclamation, titulo);
}

}  // namespace workshop
