// The documents that follow a quote: the fiscal notes of series U and A and
// the withdrawal order opened from it, the tabs listing the electronic
// notes and service invoices issued for it, and the list of quotes to make.
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/issuing_company.h"
#include "common/every_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "sales/avulsos/avulsos.h"
#include "sales/final_approval_record.h"
#include "sales/quote_handover.h"
#include "security/rights.h"

namespace sales {

// Leads from a quote to the documents that follow it and shows those already issued.
// montadocumentos builds the menu items, the service invoice tab and the worklist, and connects
// them to the handlers. Notes are handed over by emitenota, while the withdrawal order has its own
// checks of permission and approval. Changing tab queries the notes of the quote in t[0], and a
// worklist row can be put into that same field through the pop-up menu.
QList<ui::GridColumn> avulsos::colunasnotas() {
  return {{QStringLiteral("numero da nota"), QStringLiteral("Nota"), 0},
          {QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("Cliente"), 0},
          {QStringLiteral("data emissao"), QStringLiteral("Emissão"), 0, QStringLiteral("dd/mm/yyyy hh:mm:ss")},
          {QStringLiteral("Valor total da nota"), QStringLiteral("Valor"), 0, QString(),
           [](const QVariant& v) { return QStringLiteral("R$ ") + ui::DataGrid::formatted(v, QStringLiteral("#.##0,00")); }},
          {QStringLiteral("Cancelada"), QStringLiteral("Cancelada"), 0, QString(),
           [](const QVariant& v) { return ui::DataGrid::yesNo(v); }}};
}

// Adds to a form already built: the menu "opc", the tabs with DataGrid1, the box gr and Label12
// must exist before this runs.
void avulsos::montadocumentos() {
  ui::FormBuilder b(*this);
  QMenu* opc = findChild<QMenu*>(QStringLiteral("opc"));
  nfi = registers::itemmenu(opc, "nfi", "Nota Fisca&l serie U", QKeySequence(Qt::CTRL | Qt::Key_F));
  seriea = registers::itemmenu(opc, "seriea", "Nota fiscal serie A");
  orderdere = registers::itemmenu(opc, "orderdere", "Ordem de Retirad&a", QKeySequence(Qt::CTRL | Qt::Key_O));
  b.onClick(nfi, &avulsos::nfi_Click);
  b.onClick(seriea, &avulsos::seriea_Click);
  b.onClick(orderdere, &avulsos::orderdere_Click);

  // The notes tab becomes the electronic notes' and the service invoices get theirs.
  SSTab1->setTabText(SSTab1->indexOf(DataGrid1), QStringLiteral("NFE"));
  // SSTab1_Click recognises the tab by this grid and not by a fixed number, so tabs can be added
  // or moved without changing it.
  DataGrid3 = b.add<ui::DataGrid>(QStringLiteral("DataGrid3"), SSTab1);
  SSTab1->addTab(DataGrid3, QStringLiteral("NFSE"));
  notasservico = new db::DataControl(this);
  notasservico->setObjectName(QStringLiteral("notasservico"));
  notasservico->setConnectionKey(QStringLiteral("BNC"));
  DataGrid3->setDataSource(notasservico);
  DataGrid3->setColumns(colunasnotas());
  // The query runs on a change of tab, so choosing the tab already shown does not read the notes
  // again.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

  // The quotes to make, under the quote's status; a double click offers the pop-up.
  grfd = b.add<QGroupBox>(QStringLiteral("grfd"), gr);
  grfd->setTitle(QStringLiteral("Fazer Estes Orcamentos"));
  auto* lf = new QVBoxLayout(grfd);
  DbGrid5 = b.add<ui::DataGrid>(QStringLiteral("DbGrid5"), grfd);
  lf->addWidget(DbGrid5);
  DbGrid5->setMinimumHeight(60);
  // The stretch of 1 lets the worklist take the spare height below the status.
  if (QBoxLayout* estado = caixade(gr->layout(), Label12)) estado->addWidget(grfd, 1);
  data5 = new db::DataControl(this);
  data5->setObjectName(QStringLiteral("data5"));
  data5->setConnectionKey(QStringLiteral("BNC7"));
  // The two question marks take 1 and false in that order, so only rows of tipo 1 not yet marked
  // faturado are listed. The text from semfiltro lands at %1, after both.
  data5->setRecordSource(QStringLiteral("SELECT * FROM [FATURAR ESTES] WHERE tipo = ? AND faturado = ?%1 ORDER BY [__chave]")
                             .arg(common::semfiltro(common::TodasEmpresas::AvisosDeOrcamento).sql),
                         {1, false});
  DbGrid5->setDataSource(data5);
  DbGrid5->setColumns({{QStringLiteral("orcamento"), QStringLiteral("Orçamento"), 0},
                       {QStringLiteral("cliente"), QStringLiteral("Cliente"), 0},
                       {QStringLiteral("dataaviso"), QStringLiteral("Aviso"), 0, QStringLiteral("dd/mm/yyyy")}});
  // Without the worklist the grid stays empty.
  ui::resumeNext([&] { data5->refresh(); });
  // Not attached to the menu bar: DbGrid5_DblClick opens it at the mouse position, and the form
  // owns it as parent.
  esca = new QMenu(this);
  esca->setObjectName(QStringLiteral("esca"));
  FAtagra = registers::itemmenu(esca, "FAtagra", "Fazer este agora");
  b.onClick(FAtagra, &avulsos::FAtagra_Click);
  connect(DbGrid5, &QAbstractItemView::doubleClicked, this, [this] { DbGrid5_DblClick(); });
}

// The form closes only if entreganota returns true; otherwise the quote stays on screen. Type 1 is
// the series U note and 2 the series A one.
void avulsos::emitenota(qint16 tipo) {
  if (entreganota(tipo, codigo(), *this)) closeForm();
}

void avulsos::nfi_Click() { emitenota(1); }

void avulsos::seriea_Click() { emitenota(2); }

void avulsos::orderdere_Click() {
  // Permission comes before approval, so a user without it is not sent on to approve the quote.
  if (!podeemitirordens()) {
    common::exibemensagem(QStringLiteral("Sem autorização para Emitir Ordems de Retirada!\rContate o Administrador do Sistema."),
                          0, QString());
    return;
  }
  if (chk->isChecked()) {
    fechaformulario(QStringLiteral("cadastro"));
    // Set before the form is shown, so that the quote's code is already in the shared state when
    // ordemretira starts.
    common::shared().codigoselecionado = codigo();
    ui::forms().show(QStringLiteral("ordemretira"));
    return;
  }
  common::exibemensagem(QStringLiteral("Este Orçamento Ainda Não Foi Aprovado. Aprove-o Primeiro!"), 48,
                        common::shared().titulomsg);
  // Approval is offered at once, but this method does not go on to the order afterwards; the user
  // chooses the menu item again.
  apr_Click();
}

void avulsos::DbGrid5_DblClick() { ui::dialogs().popupMenu(*esca, QCursor::pos()); }

void avulsos::FAtagra_Click() {
  // Brings the record set to the row selected in the grid, as the fields below are read from the
  // record set's position.
  if (!DbGrid5->moveToCurrentRow()) return;
  const db::RecordSet& rs = data5->recordset();
  if (rs.eof() || rs.bof()) return;
  // Copied out of the row, because the refresh further down replaces the rows it came from.
  const QString orcamento = rs[QStringLiteral("orcamento")].text();
  // The quote goes into the field whatever the answer to the question; a No, a missing right or an
  // error only leaves it on the list.
  t[0]->setText(orcamento);
  if (ui::dialogs().msgBox(QStringLiteral("Marcar para não aparecer mais nesta lista??"), ui::vbYesNo,
                           common::shared().titulomsg) == ui::vbYes) {
    if (!security::direitos().podealterar) {
      common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"), 48, common::shared().titulomsg);
    } else {
      try {
        // The refresh is reached only when this succeeds, so after an error the row is still
        // displayed.
        passaparatopicos(common::bnc7(), orcamento);
        data5->refresh();
      } catch (const std::exception& e) {
        registers::avisaerro(0, e);
      }
    }
  }
  // Reached after success, refusal and error alike, leaving the cursor on the number just filled
  // in.
  t[0]->setFocus();
}

void avulsos::SSTab1_Click() {
  // Without a client or number typed there is no quote to look for, so the grids are left alone.
  if (t[0]->text().trimmed().isEmpty()) return;
  const int aba = SSTab1->currentIndex();
  const bool nfe = aba == SSTab1->indexOf(DataGrid1);
  // Tabs other than the two of notes need no query.
  if (!nfe && aba != SSTab1->indexOf(DataGrid3)) return;
  const common::IssuingCompany& e = common::empresa();
  // With one company the condition is empty and adds neither text nor values to the query.
  const db::SqlCondition filtro = e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
  const QString tabela = nfe ? QStringLiteral("NOTAS") : QStringLiteral("NOTAS1");
  const QString onde = QStringLiteral(" WHERE [nosso pedido] = ? AND status = ?") + filtro.sql;
  // Values must follow the order of the question marks: code, status, then those of the filter. A
  // filter with one mark of its own makes three values.
  const db::Params valores = db::Params{codigo(), true} + filtro.params;
  ui::resumeNext([&] {
    // A quote without notes of the kind leaves the grid as it was.
    if (db::toInteger(common::bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + onde, valores)) == 0) return;
    db::DataControl* d = nfe ? notas : notasservico;
    // Newest notes come first.
    d->setRecordSource(QStringLiteral("SELECT * FROM ") + tabela + onde + QStringLiteral(" ORDER BY [DATA EMISSAO] DESC"),
                       valores);
    d->refresh();
  });
}

}  // namespace sales
