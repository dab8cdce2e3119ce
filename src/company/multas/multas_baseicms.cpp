// Whether each state's ICMS base holds the IBS and CBS, on the settings'
// notes tab: one state a row, with the state's answer and its reference.

#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "company/multas/multas.h"
#include "company/tax_reform_record.h"
#include "platform/ui/form_builder.h"

namespace company {

namespace {

// The headings, the text array filled on load and its loop all use this count, so a new column
// changes them together.
constexpr int Colunas = 4;  // the state, from when, the answer, its reference

}  // namespace

// GradeBaseIcms is created here, so this runs before carregabaseicms and gravabaseicmsdagrade,
// which both use the pointer without a check.
void multas::montabaseicms(ui::FormBuilder& b, QWidget* aba, QVBoxLayout* coluna) {
  auto* quadro = b.add<QGroupBox>(QStringLiteral("FrameBaseIcms"), aba);
  quadro->setTitle(QStringLiteral("IBS/CBS na base do ICMS"));
  auto* grade = new QVBoxLayout(quadro);
  GradeBaseIcms = b.add<QTableWidget>(QStringLiteral("GradeBaseIcms"), quadro);
  GradeBaseIcms->setColumnCount(Colunas);
  GradeBaseIcms->setHorizontalHeaderLabels(
      {QStringLiteral("UF"), QStringLiteral("Desde"), QStringLiteral("Resposta do estado"), QStringLiteral("Fonte")});
  GradeBaseIcms->verticalHeader()->setVisible(false);
  GradeBaseIcms->verticalHeader()->setDefaultSectionSize(GradeBaseIcms->fontMetrics().height() + 8);
  const QFontMetrics medida = GradeBaseIcms->fontMetrics();
  GradeBaseIcms->setColumnWidth(0, medida.horizontalAdvance(QStringLiteral("UF")) + 24);
  // The width is measured from a sample date in the grid's own font, so a full date fits whatever
  // font is in use; the 24 pixels are room for the cell's margins.
  GradeBaseIcms->setColumnWidth(1, medida.horizontalAdvance(QStringLiteral("00/00/0000")) + 24);
  GradeBaseIcms->setColumnWidth(2, 220);
  GradeBaseIcms->horizontalHeader()->setStretchLastSection(true);
  GradeBaseIcms->setToolTip(QStringLiteral("Desde: o dia do qual o IBS e a CBS compõem a base do ICMS do estado (vazio: não a "
                                           "compõem). Resposta e Fonte: o que o estado respondeu, e onde."));
  GradeBaseIcms->setFixedHeight(86);
  grade->addWidget(GradeBaseIcms);
  coluna->addWidget(quadro);
}

// Rebuilds the rows from the stored list. It also runs after a save, so the grid then shows what
// was stored rather than what was typed.
void multas::carregabaseicms() {
  const std::vector<IbsCbsNaBaseIcms> estados = lereforma(common::bancsenha()).baseicms;
  GradeBaseIcms->setRowCount(int(estados.size()));
  for (std::size_t i = 0; i < estados.size(); ++i) {
    const IbsCbsNaBaseIcms& e = estados[i];
    // A state with no day gets an empty cell, which gravabaseicmsdagrade reads back as no day.
    // Both sides must keep the same dd/MM/yyyy format.
    const QString textos[Colunas] = {e.uf, e.desde ? e.desde->toString(QStringLiteral("dd/MM/yyyy")) : QString(), e.resposta,
                                     e.fonte};
    for (int j = 0; j < Colunas; ++j) {
      auto* item = new QTableWidgetItem(textos[j]);
      if (j >= 2) item->setToolTip(textos[j]);
      // The rows are the states: a state is not typed.
      if (j == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      // The table takes ownership of the item and deletes the one it replaces, so loading again
      // does not leak.
      GradeBaseIcms->setItem(int(i), j, item);
    }
  }
}

// Checks the rows in order and stops at the first bad one, before anything of this grid is
// written. aplica chains the grid saves with &&, so false here also keeps the NFS-e editions from
// being saved, while the grids before it are already stored.
bool multas::gravabaseicmsdagrade() {
  std::vector<IbsCbsNaBaseIcms> estados;
  for (int i = 0; i < GradeBaseIcms->rowCount(); ++i) {
    // A cell without an item reads as empty, and spaces around the text do not count.
    const auto texto = [&](int j) { return GradeBaseIcms->item(i, j) ? GradeBaseIcms->item(i, j)->text().trimmed() : QString(); };
    IbsCbsNaBaseIcms e{texto(0), std::nullopt, texto(2), texto(3)};
    if (!texto(1).isEmpty()) {
      // The optional holds a value even when the text is no date, so the test is on the date
      // itself: 31/02/2027 gives an invalid QDate and is refused.
      e.desde = QDate::fromString(texto(1), QStringLiteral("dd/MM/yyyy"));
      if (!e.desde->isValid()) {
        GradeBaseIcms->setCurrentCell(i, 1);
        common::exibemensagem(QStringLiteral("IBS/CBS na base do ICMS, linha %1 (%2): \"%3\" não é uma data (dd/mm/aaaa). Deixe-a "
                                             "vazia onde o IBS e a CBS não compõem a base do ICMS do estado.")
                                  .arg(i + 1)
                                  .arg(e.uf, texto(1)),
                              48);
        return false;
      }
      // A day is the state's answer: it is kept with what the state answered, and where.
      for (int j : {2, 3}) {
        if (!texto(j).isEmpty()) continue;
        GradeBaseIcms->setCurrentCell(i, j);
        common::exibemensagem(QStringLiteral("IBS/CBS na base do ICMS, linha %1 (%2): com o dia %3, digite %4.")
                                  .arg(i + 1)
                                  .arg(e.uf, texto(1),
                                       j == 2 ? QStringLiteral("a resposta do estado") : QStringLiteral("a fonte da resposta")),
                              48);
        return false;
      }
    }
    // Rows without a day are kept too, with any answer and reference they hold, so the list passed
    // on has one entry per grid row.
    estados.push_back(e);
  }
  gravabaseicms(common::bancsenha(), estados);
  carregabaseicms();
  return true;
}

}  // namespace company
