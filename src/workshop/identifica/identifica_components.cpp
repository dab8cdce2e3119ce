// The identification sheet's panel "Atribuir Peças": the components of the
// unit's service offered with their stock batches, marked by the user and
// recorded as the unit's pending parts with a cost centre and a reason.
// The work list is shared by every station: the station holds the staging
// lock from the preparation until the panel is confirmed or cancelled.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "security/rights.h"
#include "workshop/component_parts_record.h"
#include "workshop/identifica/identifica.h"
#include "workshop/part_record.h"

namespace workshop {
namespace {

// Offers the stock batches of a service's components in a list and records the marked ones for the
// unit in hand. pe_Click takes the lock, has the list prepared for the service, order and unit,
// and shows it; table7_DblClick changes the mark of one row and reads the list again;
// Command6_Click checks the cost centre and the right to save before it confirms. travacomponentes
// holds the lock meanwhile: it is given back after a confirmation, a cancellation, a failed
// preparation or an empty list, and kept when a confirmation is refused.
void aviso(const QString& texto) { common::exibemensagem(texto); }

// Only the text shown is translated; the column itself keeps its flag.
QString simnao(const QVariant& v) { return db::toFlag(v) ? QStringLiteral("Sim") : QStringLiteral("Não"); }

}  // namespace

void identifica::montacomponentes(ui::FormBuilder& b) {
  // "Dados Finais" has no room left: "Peças Vinc" stands under "Materia
  // Utilizada" among the sheet's options.
  QWidget* GR = control(QStringLiteral("GR"));
  pe = b.add<QPushButton>(QStringLiteral("pe"), GR);
  pe->setText(QStringLiteral("Peças Vinc"));
  gradeopcoes->addWidget(pe, 2, 0);

  Panel3D1 = b.add<ui::FloatingPanel>(QStringLiteral("Panel3D1"), this);
  Panel3D1->setCaption(QStringLiteral("Atribuir Peças"));
  auto* g = new QGridLayout(Panel3D1);
  table7 = b.add<ui::DataGrid>(QStringLiteral("table7"), Panel3D1);
  ui::GridColumn selec{QStringLiteral("SELECIONADO"), QStringLiteral("Selec"), 50};
  selec.text = simnao;
  table7->setColumns({selec,
                      {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant"), 50},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260},
                      {QStringLiteral("LOTE"), QStringLiteral("Lote"), 90}});
  g->addWidget(table7, 0, 0, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Motivo:"), Panel3D1), 1, 0);
  motivo = b.add<QComboBox>(QStringLiteral("motivo"), Panel3D1);
  // The reason may be picked or typed: Command6_Click passes on currentText, whichever way it
  // came.
  motivo->setEditable(true);
  g->addWidget(motivo, 1, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("C. Custo"), Panel3D1), 2, 0);
  // The cost centre box is index 1 of the sheet's array t, the index for which t_LostFocus opens
  // the cost centre picker.
  QLineEdit* custo = b.add(t, 1, Panel3D1);
  custo->setMaxLength(12);
  custo->setMinimumWidth(custo->fontMetrics().horizontalAdvance(QString(12, u'0')) + 12);
  g->addWidget(custo, 2, 1);
  auto* Command6 = b.add<QPushButton>(QStringLiteral("Command6"), Panel3D1);
  Command6->setText(QStringLiteral("Confirmar"));
  auto* Command7 = b.add<QPushButton>(QStringLiteral("Command7"), Panel3D1);
  Command7->setText(QStringLiteral("Cancelar"));
  g->addWidget(Command6, 2, 2);
  g->addWidget(Command7, 2, 3);
  Panel3D1->resize(520, 320);
  Panel3D1->hide();

  b.onClick(pe, &identifica::pe_Click);
  b.onDblClick(table7, &identifica::table7_DblClick);
  b.onClick(Command6, &identifica::Command6_Click);
  b.onClick(Command7, &identifica::Command7_Click);
  // However the panel goes (Esc, its close box), the work list is free again.
  connect(Panel3D1, &ui::FloatingPanel::closed, this, [this] { travacomponentes.reset(); });
  // Covers a sheet unloaded with the panel still open. Resetting an empty pointer does nothing, so
  // both reactions may run.
  connect(this, &ui::FormBase::unloaded, this, [this] { travacomponentes.reset(); });
}

void identifica::pe_Click() {
  // Events still waiting are handled before the boxes are read.
  QApplication::processEvents();
  if (c3->text().isEmpty()) {
    aviso(QStringLiteral("Escolha o Serviço Primeiro!"));
    return;
  }
  try {
    // When this station already holds the lock, as on a second press with the panel open, it is
    // kept and the list is merely prepared anew.
    if (!travacomponentes) travacomponentes = std::make_shared<db::StagingLock>(common::bnc1().database());
  } catch (const db::DbError&) {
    aviso(QStringLiteral("Outra Estação Está Atribuindo Peças. Tente Novamente em Instantes!"));
    return;
  }
  // Override cursors are stacked: this one needs exactly one restore, either in the catch or after
  // the block.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  db::RecordSet lista;
  try {
    // The reasons are read only while the box has none, so later openings keep the list.
    if (motivo->count() == 0) motivo->addItems(motivos(common::bnc()));
    preparacomponentes(c3->text(), t[0]->text(), t11->text());
    lista = listacomponentes(common::bnc1());
  } catch (const std::exception& e) {
    QGuiApplication::restoreOverrideCursor();
    travacomponentes.reset();
    aviso(platform::errorText(e));
    return;
  }
  QGuiApplication::restoreOverrideCursor();
  if (lista.count() == 0) {
    // Given back before the message appears, so other stations do not wait for it to be answered.
    travacomponentes.reset();
    aviso(QStringLiteral("não há produtos cadastrador ou os mesmos Não possuem Lote!!"));
    return;
  }
  QWidget* GR = control(QStringLiteral("GR"));
  // Only the x is set here; the height comes from colocapaineis.
  Panel3D1->move(GR->x() + ui::twips(720), Panel3D1->y());
  Panel3D1->show();
  Panel3D1->raise();
  table7->setDataSource(lista);
  table7->setFocus();
}

void identifica::table7_DblClick() {
  db::RecordSet* lista = table7->recordset();
  const int linha = table7->row();
  if (!lista || linha < 0 || linha >= lista->count()) return;
  try {
    // Column 0 of the list identifies the component to mark. The list is then read again, so the
    // grid shows what is stored, and the row is set back for the user to go on from there.
    marcacomponente(common::bnc1(), db::toInteger(lista->valueAt(linha, 0)));
    table7->setDataSource(listacomponentes(common::bnc1()));
    table7->setRow(linha);
  } catch (const std::exception& e) {
    aviso(platform::errorText(e));
  }
}

// Each early return leaves the panel open and the lock held, so the marks remain for another try.
void identifica::Command6_Click() {
  if (t[1]->text().isEmpty()) {
    aviso(QStringLiteral("Por favor Entre o Centro de Custo"));
    t[1]->setFocus();
    return;
  }
  try {
    if (!centrodecustocadastrado(common::bnc(), t[1]->text())) {
      aviso(QStringLiteral("Centro de Custo Não Cadastro!"));
      t[1]->clear();
      t[1]->setFocus();
      return;
    }
  } catch (const std::exception& e) {
    aviso(platform::errorText(e));
    return;
  }
  if (!security::direitos().podegravar) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
    return;
  }
  // The values go in by position and are texts alike, so two of them swapped would still compile:
  // order, serial number, service, type, asset number, reason, cost centre.
  const ConfirmacaoPecas c{t[0]->text(), t11->text(),           c3->text(),  t[6]->text(),
                           t[2]->text(), motivo->currentText(), t[1]->text()};
  try {
    if (const Confirmacao r = confirmacomponentes(common::bnc(), common::bnc4(), c); !r) {
      // A refusal comes back as a false result, not as an exception, and has its own text when
      // semmovimento is set.
      if (r.semmovimento) aviso(textosemmovimento(*r.semmovimento));
      return;
    }
  } catch (const std::exception& e) {
    aviso(QStringLiteral("As Peças Não Foram Gravadas: ") + platform::errorText(e));
    return;
  }
  travacomponentes.reset();
  Panel3D1->hide();
  t11->setFocus();
}

// The prepared list is left as it is; the next pe_Click prepares it again.
void identifica::Command7_Click() {
  travacomponentes.reset();
  Panel3D1->hide();
}

}  // namespace workshop
