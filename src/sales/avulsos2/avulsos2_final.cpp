// The topic quote's final approval (F4) and the worklist "Fazer Estes
// Orcamentos" of the quotes to make, with its pop-up menu.

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>

#include "common/keys.h"
#include "common/every_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/avulsos2/avulsos2_mouse.h"
#include "sales/final_approval_record.h"
#include "sales/topic_expenses_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

namespace {

// The worklist frame's geometry, in twips: the right edge stays at 11775.
constexpr int LarguraFechada = 2655;  // left 9120
// The left edge follows from the fixed right edge: 11775 - 6135 = 5640 open, and 11775 - 2655 =
// 9120 collapsed.
constexpr int LarguraAberta = 6135;   // left 5640
// The open frame less a margin on both sides: 6135 - 2 * 120 = 5895.
constexpr int LarguraGradeAberta = 5895;
constexpr int Margem = 120;

}  // namespace

// Builds the worklist frame, its grid, its menu and the mouse filters that widen and collapse it.
// The frame is in no layout: an empty placeholder holds its cell and posicionagrfd() lays the
// frame over it, so widening never pushes the neighbouring boxes aside.
void avulsos2::montalistaafazer(ui::FormBuilder& b) {
  // The frame's place under "Acrescentar Despesa", as wide as the
  // collapsed frame and transparent to the mouse; the frame itself stands
  // over it, in the same widget.
  QWidget* pai = CommandXPFree7->parentWidget();
  lugargrfd = new QWidget(pai);
  lugargrfd->setObjectName(QStringLiteral("lugargrfd"));
  lugargrfd->setAttribute(Qt::WA_TransparentForMouseEvents);
  lugargrfd->setFixedSize(ui::twips(LarguraFechada), 96);
  int indice = 0;
  if (QGridLayout* g = gradede(pai->layout(), CommandXPFree7, &indice)) {
    int linha = 0, coluna = 0, altura = 0, largura = 0;
    g->getItemPosition(indice, &linha, &coluna, &altura, &largura);
    g->addWidget(lugargrfd, linha + altura, coluna, 1, 2, Qt::AlignRight);
  }
  // The layout moves only the placeholder, so the frame has to be placed again after each move or
  // resize of it.
  lugargrfd->installEventFilter(new Observador(this, {QEvent::Move, QEvent::Resize}, [this] { posicionagrfd(); }));

  grfd = b.add<QGroupBox>(QStringLiteral("grfd"), pai);
  grfd->setTitle(QStringLiteral("Fazer Estes Orcamentos"));
  DbGrid5 = b.add<ui::DataGrid>(QStringLiteral("DbGrid5"), grfd);
  DbGrid5->move(ui::twips(Margem), 20);
  DbGrid5->resize(ui::twips(LarguraFechada - 2 * Margem), 60);
  data5 = new db::DataControl(this);
  data5->setObjectName(QStringLiteral("data5"));
  data5->setConnectionKey(QStringLiteral("BNC7"));
  // The %1 takes the company condition from semfiltro(), while the type and the `faturado` flag
  // are bound as values. Entries whose flag is set no longer match and stay off the list.
  data5->setRecordSource(QStringLiteral("SELECT * FROM [FATURAR ESTES] WHERE tipo = ? AND faturado = ?%1")
                             .arg(common::semfiltro(common::TodasEmpresas::AvisosDeOrcamento).sql),
                         {2, false});
  DbGrid5->setDataSource(data5);
  DbGrid5->setColumns({});
  // Without the worklist the grid stays empty.
  ui::resumeNext([&] { data5->refresh(); });
  // Gives the frame its first geometry without waiting for the placeholder to be moved or resized.
  posicionagrfd();

  esca = new QMenu(this);
  esca->setObjectName(QStringLiteral("esca"));
  esca->setTitle(QStringLiteral("esca"));
  fatagra = registers::itemmenu(esca, "fatagra", "Fazer este agora");
  baixafat = registers::itemmenu(esca, "baixafat", "Baixa, Não precisa Fazer");
  b.onClick(fatagra, &avulsos2::fatagra_Click);
  b.onClick(baixafat, &avulsos2::baixafat_Click);
  // A double click anywhere on the grid, rows or none.
  DbGrid5->viewport()->installEventFilter(
      new Observador(this, {QEvent::MouseButtonDblClick}, [this] { DbGrid5_DblClick(); }));

  // The mouse over the frame widens it; over the rest of the form it
  // collapses it again.
  grfd->installEventFilter(new Observador(this, {QEvent::Enter, QEvent::MouseMove}, [this] { grfd_MouseMove(); }, true));
  // Without tracking, Qt reports mouse moves over a widget only while a button is held down, and
  // passing over GR would not collapse the frame.
  GR->setMouseTracking(true);
  recolhesobre(GR);
  // The frame and whatever lies inside it are left out; otherwise moving over its own grid would
  // collapse the list while it is in use.
  for (QWidget* w : GR->findChildren<QWidget*>())
    if ((qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<ui::FloatingPanel*>(w)) && w != grfd &&
        !grfd->isAncestorOf(w))
      recolhesobre(w);
  for (int i : t1.indices()) recolhesobre(t1[i]);
  recolhesobre(table1);
  DBGrid3->installEventFilter(new Passagem(this, [this] { DBGrid3_MouseMove(); }));
}

void avulsos2::recolhesobre(QWidget* w) { w->installEventFilter(new Passagem(this, [this] { recolhegrfd(); })); }

// Places the frame from the placeholder's rectangle and the `grfdaberto` flag. It can be called
// before the frame is built, hence the null test.
void avulsos2::posicionagrfd() {
  if (!grfd || !lugargrfd) return;
  const QRect lugar = lugargrfd->geometry();
  const int largura = ui::twips(grfdaberto ? LarguraAberta : LarguraFechada);
  // QRect::right() is one less than the true edge, hence the + 1. For a placeholder at x 600 and
  // 177 wide, right() is 776; a frame 409 wide starts at 368 and still ends at 777.
  grfd->setGeometry(lugar.right() + 1 - largura, lugar.top(), largura, lugar.height());
  // The grid fills what is left under its top with 6 pixels spare: 96 - 20 - 6 = 70. The floor of
  // 20 keeps it visible when the placeholder is very low.
  DbGrid5->resize(DbGrid5->width(), std::max(20, lugar.height() - DbGrid5->y() - 6));
  // The open frame covers its neighbours, so it must be on top; collapsed, it goes behind them
  // again.
  if (grfdaberto)
    grfd->raise();
  else
    grfd->lower();
}

void avulsos2::grfd_MouseMove() {
  // Mouse moves arrive in a stream, and only the first one needs to widen the frame.
  if (grfdaberto) return;
  grfdaberto = true;
  DbGrid5->resize(ui::twips(LarguraGradeAberta), DbGrid5->height());
  posicionagrfd();
}

// Only the frame is narrowed. The grid keeps its open width, and Qt clips the part that reaches
// beyond its parent.
void avulsos2::recolhegrfd() {
  if (!grfd) return;
  grfdaberto = false;
  posicionagrfd();
}

void avulsos2::DBGrid3_MouseMove() { recolhegrfd(); }

// --- Final approval --------------------------------------------------------------

void avulsos2::finalapr_Click() {
  // The right to save is tested first, then the tick on screen, then the stored log. The tick
  // alone is not enough, as it shows the form's state and not what is recorded.
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Desculpe você Não esta Autorizado a Salvar."), 48);
    return;
  }
  const QString inicial = QStringLiteral("Este Orçamento Ainda não Recebeu Aprovação Inicial!");
  if (!chk->isChecked()) {
    common::exibemensagem(inicial, 48);
    return;
  }
  const std::optional<QString> chave = codigo();
  try {
    // Only a quote whose log holds its initial approval is finally approved.
    if (!chave || aprovafinaltopico(common::bnc7(), *chave) == 0) {
      common::exibemensagem(inicial, 48);
      return;
    }
  } catch (const std::exception& ex) {
    common::exibemensagem(platform::errorText(ex), 48);
    return;
  }
  // The final approval is entered in the event log with the user, the quote code and the form's
  // title. `chave` is known to hold a value here, because the test above returned without one.
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Lançou Aprovação final no Orçamento : ") + *chave, windowTitle(),
                        QStringLiteral("false"));
  // Ticked last, so the box shows a final approval only after the logging call has returned.
  chk1->setChecked(true);
}

// --- The worklist ------------------------------------------------------------------

void avulsos2::DbGrid5_DblClick() { ui::dialogs().popupMenu(*esca, QCursor::pos()); }

// Puts the first column of the chosen entry into t(0). Leaving that box runs t_LostFocus(), which
// takes up to 5 characters as a client code and 10 as a whole quote code. The menu opens even on
// an empty grid, so the row is tested here.
void avulsos2::fatagra_Click() {
  if (!DbGrid5->moveToCurrentRow()) return;
  const db::RecordSet& rs = data5->recordset();
  if (rs.eof() || rs.bof()) return;
  t[0]->setText(rs[0].text());
  t[0]->setFocus();
}

// Takes the chosen entry off the worklist. This asks for the right to delete, not the right to
// save that the final approval needs.
void avulsos2::baixafat_Click() {
  if (!DbGrid5->moveToCurrentRow()) return;
  db::RecordSet& rs = data5->recordset();
  if (rs.eof() || rs.bof()) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Desculpe você Não esta Autorizado a Excluir."), 48);
    return;
  }
  try {
    baixaentrada(common::bnc7(), db::listedRowKey(rs));
    // The list is read again inside the same try, so a failure of either step is reported by one
    // message.
    data5->refresh();
  } catch (const std::exception& ex) {
    common::exibemensagem(platform::errorText(ex), 48);
  }
}

}  // namespace sales
