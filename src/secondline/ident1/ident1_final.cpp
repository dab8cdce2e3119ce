// "Lançar P1": the final inspection of the order's batch.

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/row_version.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/text_width.h"
#include "secondline/ident1/ident1.h"
#include "secondline/ident1/ident1_failures.h"
#include "secondline/p1_lote_record.h"
#include "security/rights.h"

namespace secondline {

// T(11) comes into being here and not with the rest of T, which is why poeordem and ordem() test
// T.exists(11) before touching it.
void ident1::montafinal(ui::FormBuilder& b, QWidget* GR) {
  final = b.add<ui::FloatingPanel>(QStringLiteral("final"), GR);
  final->setCaption(QStringLiteral("Inspeção Final"));
  auto* grade = new QGridLayout(final);
  grade->setVerticalSpacing(1);
  grade->addWidget(new QLabel(QStringLiteral("<b>Itens à Verificar</b>"), final), 0, 0);
  grade->addWidget(new QLabel(QStringLiteral("<b>Verif.</b>"), final), 0, 1);
  const char* itens[] = {"Rótulos/Lac./Etiquetas",
                         "Pintura",
                         "Press. ( ± 10.5Kgfcm² )",
                         "Pesagem ( CO² )",
                         "Vazamento",
                         "Corrosão",
                         "Danos Mecânicos",
                         "Cond. Acessórios",
                         "Marcação",
                         "Limpeza",
                         "Embalagem"};
  // A label's position is also its ck index, and mostrainspecao and cm_Click carry that index on
  // to the table column and to insp.itens. Moving or inserting a label would therefore change what
  // the marks already stored mean.
  for (int n = 0; n < 11; ++n) {
    grade->addWidget(new QLabel(QString::fromUtf8(itens[n]), final), 1 + n, 0);
    grade->addWidget(b.add(ck, n, final), 1 + n, 1);
  }
  grade->addWidget(new QLabel(QStringLiteral("<b>Quantidades do Lote</b>"), final), 12, 0, 1, 3);
  auto* quantidades = new QGridLayout;
  const char* legendas[] = {"Total", "Ap.", "Rep."};
  // te(0) to te(2) take the three quantities in the order of the legends; te(3), added further
  // down, takes the name of the releaser.
  for (int n = 0; n < 3; ++n) {
    quantidades->addWidget(new QLabel(QString::fromUtf8(legendas[n]), final), 0, n);
    QLineEdit* e = b.add(te, n, final);
    e->setMaxLength(10);
    ui::fitBoxToLength(*e);
    quantidades->addWidget(e, 1, n);
  }
  grade->addLayout(quantidades, 13, 0, 1, 3);
  grade->addWidget(new QLabel(QStringLiteral("Data Finalização"), final), 14, 0);
  // This box belongs to the order's header, not to the inspection row: poeordem fills it and
  // cm_Click saves it through CabecalhoOrdem.
  QLineEdit* t11 = b.add(T, 11, final);
  t11->setMaxLength(10);
  ui::fitBoxToLength(*t11);
  grade->addWidget(t11, 15, 0);
  grade->addWidget(new QLabel(QStringLiteral("Liberador Por :"), final), 16, 0);
  QLineEdit* liberador = b.add(te, 3, final);
  liberador->setMaxLength(50);
  grade->addWidget(liberador, 17, 0, 1, 3);
  b.add(cm, 1, final)->setText(QStringLiteral("&Confirma Inspeção"));
  grade->addWidget(cm[1], 18, 0, 1, 3);
  final->hide();

  b.onClick(cm, &ident1::cm_Click);
}

// Shows or hides the panel, with the batch's stored inspection.
void ident1::reprov_Click() {
  // isHidden looks at the panel's own state, whatever the form around it does. The stored
  // inspection is read after hiding too, so edits not confirmed give way to the stored row when
  // there is one.
  if (final->isHidden())
    mostrapainel(final);
  else
    final->hide();
  mostrainspecao();
}

// The batch's stored inspection into the panel; none leaves the boxes as
// they are, for a new one.
void ident1::mostrainspecao() {
  try {
    data2->setRecordSource(QStringLiteral("SELECT * FROM [LOTES INSPECIONADOS] WHERE [OS/LOTE] = ?"), {T[0]->text()});
    data2->refresh();
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  db::RecordSet& rs = data2->recordset();
  if (rs.count() == 0) {
    // Held as opened under this order number, so that the save knows no row was there when the
    // panel was read.
    inspecaolida_.opened(T[0]->text());
    return;
  }
  rs.moveFirst();
  // The row is kept as read because cm_Click hands it to the save, where a change made meanwhile
  // is noticed.
  inspecaolida_.loaded(T[0]->text(), db::loadedRow(rs));
  // Columns are taken by position: 1 to 11 are the marks and 12 to 15 the four te boxes, so ck(4)
  // reads column 5 and te(3) column 15. A change in the table's column order would put values in
  // the wrong boxes.
  for (int n = 0; n < 11; ++n) ck[n]->setChecked(rs[1 + n].toBool());
  for (int n = 0; n < 4; ++n) te[n]->setText(rs[12 + n].text());
}

// Stores the inspection and finishes the order with the form's values.
void ident1::cm_Click(int) {
  const common::Shared& s = common::shared();
  if (T[0]->text().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Impossível Prosseguir, O Campo Lote Nº Está Em Branco!"), ui::vbExclamation,
                         s.titulomsg);
    final->hide();
    return;
  }
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, s.titulomsg);
    return;
  }
  InspecaoLote insp;
  insp.os = T[0]->text();
  for (int n = 0; n < 11; ++n) insp.itens[size_t(n)] = ck[n]->isChecked();
  insp.total = te[0]->text();
  insp.aprovados = te[1]->text();
  insp.reprovados = te[2]->text();
  insp.liberador = te[3]->text();
  // These values follow the member order of CabecalhoOrdem. They are all texts, so the compiler
  // would not notice two of them swapped.
  const CabecalhoOrdem c{T[2]->text(),     T[11]->text(),    T[14]->text(),   T[15]->text(),
                         Text1[0]->text(), Text1[1]->text(), Text1[2]->text()};
  // A database error and a completed save both leave the save step with nullopt; this flag is what
  // tells them apart afterwards.
  bool falhou = false;
  if (!common::gravaperguntando(
          inspecaolida_.forSave(insp.os), ordemlida_.forSave(insp.os),
          [&](const std::optional<db::LoadedRow>& lote,
              const std::optional<db::LoadedRow>& ordem) -> std::optional<common::ConflitoEmDuas> {
            GravacaoInspecaoLote g;
            try {
              // The inspection goes in together with the order's header, and both rows as last
              // read go with them, so a conflict on either one can be reported.
              g = gravainspecao(common::bnc5(), common::bnc4(), insp, c, ui::clock().today(), InspecaoLida{lote, ordem});
            } catch (const db::DbError& e) {
              // Neither the inspection nor the order keeps anything: the panel stays.
              avisagravacao(e);
              falhou = true;
              return std::nullopt;
            }
            // The second value says whose row was changed: true for the order, false for the
            // inspection. It reaches the next function as daordem and picks what is read again.
            if (g.conflito) return common::ConflitoEmDuas{*g.conflito, !g.dolote};
            // Both rows are renewed as written; with the old ones still held, the next save from
            // this screen would take its own changes for somebody else's.
            inspecaolida_.loaded(insp.os, g.lote);
            ordemlida_.loaded(insp.os, g.ordem);
            return std::nullopt;
          },
          // What was found changed is shown as stored; the rest of the
          // screen, the other row's panel included, stays as it is.
          [&](bool daordem) {
            if (daordem)
              mostraordem();
            else
              mostrainspecao();
          }) ||
      falhou)
    return;
  // Reached only when the save went through: the control is pointed back at the whole table, and
  // any earlier exit after the blank-order check leaves the panel open with its entries.
  data2->setRecordSource(QStringLiteral("SELECT * FROM [LOTES INSPECIONADOS]"));
  final->hide();
}

}  // namespace secondline
