// Which edition of the national NFS-e layout each environment takes from
// which day, on the settings' notes tab: a row per environment and
// edition, its day and the issuer's notice; the user moves a day when the
// issuer's notice moves it.

#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "company/multas/multas.h"
#include "company/nfse_editions_record.h"
#include "platform/ui/form_builder.h"

namespace company {

namespace {

constexpr int Colunas = 4;  // the environment, the edition, from when, its source
// Load, save and the focus on a bad date share this position. The columns before it are the
// read-only ones, so moving it also changes which cells can be typed in.
constexpr int ColunaDesde = 2;

}  // namespace

// Creates GradeEdicoesNfse, which carregaedicoesnfse and gravaedicoesnfsedagrade use without a
// check, so it has to run before them.
void multas::montaedicoesnfse(ui::FormBuilder& b, QWidget* aba, QBoxLayout* linha) {
  auto* quadro = b.add<QGroupBox>(QStringLiteral("FrameEdicoesNfse"), aba);
  // The same constant opens the save's error message, so the user can match the message to this
  // box.
  quadro->setTitle(QString::fromUtf8(QuadroEdicoesNfse));
  auto* grade = new QVBoxLayout(quadro);
  GradeEdicoesNfse = b.add<QTableWidget>(QStringLiteral("GradeEdicoesNfse"), quadro);
  GradeEdicoesNfse->setColumnCount(Colunas);
  GradeEdicoesNfse->setHorizontalHeaderLabels(
      {QStringLiteral("Ambiente"), QStringLiteral("Edição"), QStringLiteral("Desde"), QStringLiteral("Fonte")});
  GradeEdicoesNfse->verticalHeader()->setVisible(false);
  GradeEdicoesNfse->verticalHeader()->setDefaultSectionSize(GradeEdicoesNfse->fontMetrics().height() + 8);
  const QFontMetrics medida = GradeEdicoesNfse->fontMetrics();
  GradeEdicoesNfse->setColumnWidth(0, medida.horizontalAdvance(QStringLiteral("Produção restrita")) + 16);
  GradeEdicoesNfse->setColumnWidth(1, 120);
  GradeEdicoesNfse->setColumnWidth(ColunaDesde, medida.horizontalAdvance(QStringLiteral("00/00/0000")) + 24);
  GradeEdicoesNfse->horizontalHeader()->setStretchLastSection(true);
  GradeEdicoesNfse->setToolTip(QStringLiteral("Desde: o dia do qual o ambiente do emissor nacional toma a edição do leiaute; "
                                              "a DPS de um dia é montada na edição que o seu ambiente toma nele. Fonte: a "
                                              "notícia ou nota técnica que deu o dia."));
  GradeEdicoesNfse->setFixedHeight(70);
  // The first column takes 16 of the 280 pixels beyond its text and the edition takes 120, which
  // leaves about 144 for the date and the start of the source.
  GradeEdicoesNfse->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("Produção restrita")) + 280);
  grade->addWidget(GradeEdicoesNfse);
  linha->addWidget(quadro);
}

// Fills the grid from the stored editions. The save calls it again, so the dates shown are then
// the stored ones.
void multas::carregaedicoesnfse() {
  const std::vector<EdicaoNfse> edicoes = leedicoesnfse(common::bancsenha());
  GradeEdicoesNfse->setRowCount(int(edicoes.size()));
  for (std::size_t i = 0; i < edicoes.size(); ++i) {
    const EdicaoNfse& e = edicoes[i];
    // The first two cells show display names; the values the save needs travel separately, in the
    // first item's user data.
    const QString textos[Colunas] = {nomedoambientenfse(e.ambiente), nomedaedicaonfse(e.edicao),
                                     e.desde.toString(QStringLiteral("dd/MM/yyyy")), e.fonte};
    for (int j = 0; j < Colunas; ++j) {
      auto* item = new QTableWidgetItem(textos[j]);
      item->setToolTip(textos[j]);
      // The rows are the environments' editions: neither is typed. The
      // first cell keeps the row's own names.
      if (j < ColunaDesde) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (j == 0) {
        // gravaedicoesnfsedagrade takes the environment and edition from these two roles, not from
        // the cell text, so the wording shown can change without changing what is saved. The roles
        // and their types must match on both sides.
        item->setData(Qt::UserRole, e.ambiente);
        item->setData(Qt::UserRole + 1, e.edicao);
      }
      GradeEdicoesNfse->setItem(int(i), j, item);
    }
  }
}

// Validates every row it takes before writing any. It is the last of the grid saves in aplica, so
// its result becomes aplica's own once the others have passed.
bool multas::gravaedicoesnfsedagrade() {
  std::vector<EdicaoNfse> edicoes;
  for (int i = 0; i < GradeEdicoesNfse->rowCount(); ++i) {
    const auto texto = [&](int j) {
      return GradeEdicoesNfse->item(i, j) ? GradeEdicoesNfse->item(i, j)->text().trimmed() : QString();
    };
    const QTableWidgetItem* primeira = GradeEdicoesNfse->item(i, 0);
    // Without its first item a row has no environment or edition to save under, so it is left out.
    if (!primeira) continue;
    EdicaoNfse e{primeira->data(Qt::UserRole).toInt(), primeira->data(Qt::UserRole + 1).toString(),
                 QDate::fromString(texto(ColunaDesde), QStringLiteral("dd/MM/yyyy")), texto(3)};
    // An empty day is refused as well, since empty text parses to an invalid date. This differs
    // from the ICMS grid, where an empty day is a valid answer.
    if (!e.desde.isValid()) {
      GradeEdicoesNfse->setCurrentCell(i, ColunaDesde);
      common::exibemensagem(QStringLiteral("%1, linha %2 (%3, %4): \"%5\" não é uma data (dd/mm/aaaa).")
                                .arg(QString::fromUtf8(QuadroEdicoesNfse))
                                .arg(i + 1)
                                .arg(texto(0), texto(1), texto(ColunaDesde)),
                            48);
      return false;
    }
    edicoes.push_back(e);
  }
  // The list is handed over whole only after the loop has passed each row, so a bad date in the
  // last row leaves the stored editions as they were.
  gravaedicoesnfse(common::bancsenha(), edicoes);
  carregaedicoesnfse();
  return true;
}

}  // namespace company
