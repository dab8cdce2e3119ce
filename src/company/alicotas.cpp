/*
 * Edits the ICMS rates of each state in a row of boxes above a grid of all stored rates. Leaving
 * the state box reads that state into the other boxes and keeps the row as loaded in estado_.
 * Saving passes that loaded row on, so that a conflicting change to the stored row can be reported
 * instead of overwritten unasked. A double click on the grid asks to delete the row; it does not
 * open it for editing. The grid is read again after each successful save or deletion.
 */
#include "company/alicotas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/save_conflict.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "company/tax_rate_record.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace company {

// Creates the controls first and connects the events last, because b.add fills the t, m and chelp
// arrays that the connections use.
alicotas::alicotas() : ui::FormBase(QStringLiteral("alicotas")) {
  setWindowTitle(QStringLiteral("Cadastro de Alicotas por Estado"));
  resize(760, 460);
  data1 = new db::DataControl(this);
  data1->setConnectionKey(common::chave::BNC);
  data1->setRecordSource(listaaliquotas());

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salva = opcoes->addAction(QStringLiteral("&Salvar"));
  salva->setObjectName(QStringLiteral("salva"));
  salva->setShortcut(QKeySequence(Qt::Key_F2));
  novo = opcoes->addAction(QStringLiteral("&Novo"));
  novo->setObjectName(QStringLiteral("novo"));
  novo->setShortcut(QKeySequence(Qt::Key_F3));
  exclui = opcoes->addAction(QStringLiteral("&Excluir"));
  exclui->setObjectName(QStringLiteral("exclui"));
  exclui->setShortcut(QKeySequence(Qt::Key_F5));
  sai = opcoes->addAction(QStringLiteral("Fechar"));
  sai->setObjectName(QStringLiteral("sai"));
  sai->setShortcut(QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  auto* campos = new QGridLayout;
  // Entries 0 and 1 caption the boxes of t, entries 2 to 6 those of m: m[3] takes entry 5,
  // "Credito %". A change of order here must follow the order of Taxas, which ties each box to its
  // column.
  const char* legendas[] = {"Estado", "Nome do Estado", "Alicota ICMS", "Alic IcmsST", "Margem", "Credito %", "Interestadual"};
  for (int i = 0; i < 2; ++i) {
    QLineEdit* e = b.add(t, i);
    e->setMaxLength(i == 0 ? 2 : 20);
    ui::fitBoxToLength(*e);
    security::frameKeys(b, *this, e);
    campos->addWidget(new QLabel(QString::fromUtf8(legendas[i]), this), 0, i);
    campos->addWidget(e, 1, i);
  }
  for (int i = 0; i < 5; ++i) {
    QLineEdit* e = b.add(m, i);
    e->setAlignment(Qt::AlignRight);
    security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
    campos->addWidget(new QLabel(QString::fromUtf8(legendas[2 + i]), this), 0, 2 + i);
    campos->addWidget(e, 1, 2 + i);
  }
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("Salvar"));
  campos->addWidget(Command1, 1, 7);
  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"));
  Table1->setDataSource(data1);
  auto* ajudas = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    QPushButton* a = b.add(chelp, i);
    a->setText(QStringLiteral("?"));
    ajudas->addWidget(a);
  }
  ajudas->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addLayout(campos);
  layout->addWidget(Table1, 1);
  layout->addLayout(ajudas);

  b.onLostFocus(t, &alicotas::t_LostFocus);
  // The rates, each taking what its column holds.
  for (int i = 0; i < 5; ++i)
    ui::setNumberBox(*m[i], QStringLiteral("mestre1"), QStringLiteral("ALICOTAS"), QString::fromUtf8(Taxas[i]));
  b.onKeyPress(m, &alicotas::m_KeyPress);
  b.onLostFocus(m, &alicotas::m_LostFocus);
  b.onClick(Command1, &alicotas::Command1_Click);
  // The menu entry (F2) and the button share one handler, so both save by the same rules.
  b.onClick(salva, &alicotas::Command1_Click);
  b.onClick(novo, &alicotas::novo_Click);
  b.onClick(exclui, &alicotas::exclui_Click);
  b.onClick(sai, [this] { closeForm(); });
  b.onDblClick(Table1, &alicotas::Table1_DblClick);
  b.onClick(chelp, [this](int Index) { common::mostraajuda(Index, windowTitle()); });
}

void alicotas::Form_Load() {
  security::frameLoad(*this);
  lista();
}

// Activation starts from empty boxes with no state loaded; the grid keeps the rows that Form_Load
// read.
void alicotas::Form_Activate() {
  security::frameActivate(*this);
  limpacampos();
}

void alicotas::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void alicotas::limpacampos() {
  common::limpatela(*this);
  // Forgets the loaded row along with the boxes, so a later save is not compared with a state no
  // longer shown.
  estado_ = {};
  // Set after limpatela, so the rate boxes end at 0 whatever it left in them.
  for (QLineEdit* e : m) e->setText(QStringLiteral("0"));
}

void alicotas::lista() {
  // A grid that cannot be read again keeps the rows it shows.
  ui::resumeNext([&] { data1->refresh(); });
}

void alicotas::novo_Click() {
  limpacampos();
  t[0]->setFocus();
}

void alicotas::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  // padronizatexto also writes into its argument, hence the local copy; the box takes the returned
  // text, so "sp " becomes "SP".
  t[Index]->setText(common::padronizatexto(texto));
  // The name box is only normalised; a state code that is not empty also loads its row and
  // refreshes the grid.
  if (Index != 0 || t[0]->text().isEmpty()) return;
  mostraestado();
  lista();
}

void alicotas::mostraestado() {
  // A state that cannot be read leaves the boxes as they are.
  ui::resumeNext([&] {
    const std::optional<Aliquotas> a = lealiquotas(common::bnc(), t[0]->text());
    // A state with no row is recorded too, with an empty LoadedRow, so the save still knows which
    // state was looked up.
    estado_.loaded(t[0]->text(), a ? a->lido : db::LoadedRow{});
    if (a) {
      t[1]->setText(a->nome);
      // A rate without a value shows as 0.
      for (int i = 0; i < 5; ++i) m[i]->setText(textolocal(a->taxas[size_t(i)].value_or(0)));
    } else {
      // Clearing here keeps the previous state's name and rates from being saved under the new
      // code.
      t[1]->clear();
      for (QLineEdit* e : m) e->setText(QStringLiteral("0"));
    }
  });
}

void alicotas::m_KeyPress(int Index, int& KeyAscii) {
  const QString texto = m[Index]->text();
  // Handled before filtranumero, which would turn Escape into 0 and leave the form open.
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  if (KeyAscii == ',' && texto.contains(u',')) {
    KeyAscii = 0;
    return;
  }
  // filtranumero drops the full stop, so it is let through here, once and only before a comma.
  // "1.234,5" can be typed; in "1,234" a full stop is refused.
  if (KeyAscii == '.') {
    if (texto.contains(u'.') || texto.contains(u',')) KeyAscii = 0;
    return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    // Enter moves on as Tab does; clearing KeyAscii then keeps the box from handling the Enter as
    // well.
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  }
}

void alicotas::m_LostFocus(int Index) {
  if (m[Index]->text().isEmpty()) m[Index]->setText(QStringLiteral("0"));
}

void alicotas::Command1_Click() {
  if (t[0]->text().isEmpty()) return;
  // A rate box that holds no number leaves its column as it was.
  Aliquotas a{t[0]->text(), t[1]->text(), {}};
  // An emptied box counts as 0 here too, because F2 saves without moving the focus and m_LostFocus
  // may not have run.
  for (int i = 0; i < 5; ++i) a.taxas[size_t(i)] = numerolocal(m[i]->text().isEmpty() ? QStringLiteral("0") : m[i]->text());
  try {
    // Declared outside the lambda, which hands only a conflict to gravaperguntando; the other
    // outcomes reach the code below through g.
    GravacaoAliquotas g{};
    if (!common::gravaperguntando(
            estado_.forSave(a.estado),
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              db::RowClaim conflito;
              g = gravaaliquotas(common::bnc(), a, security::direitos(), lido, &conflito);
              if (g != GravacaoAliquotas::Conflito) return std::nullopt;
              return conflito;
            },
            [&] { t_LostFocus(0); }))
      return;
    // Missing rights come out of the lambda as "no conflict", so they must be sorted out here,
    // before the boxes are cleared as after a save.
    if (g == GravacaoAliquotas::SemDireito) {
      common::exibemensagem(QStringLiteral("Você não esta autorizado a salvar!"), 48, QStringLiteral("Atenção"));
      return;
    }
  } catch (const platform::NumberedError& e) {
    // Nothing was written: the fields stay for another try.
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()), ui::vbExclamation,
                         common::shared().titulomsg);
    return;
  }
  lista();
  // Reached only after a successful save: the loaded row is dropped with the boxes and the focus
  // returns to the state box for the next entry.
  estado_ = {};
  t[0]->clear();
  t[1]->clear();
  for (QLineEdit* e : m) e->setText(QStringLiteral("0"));
  t[0]->setFocus();
}

void alicotas::exclui_Click() {
  // Refuses before any question is asked. A double click goes straight to excluir, which therefore
  // checks the right itself.
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a excluir!"), 48);
    return;
  }
  excluir();
}

void alicotas::Table1_DblClick() { excluir(); }

void alicotas::excluir() {
  db::RecordSet& rs = data1->recordset();
  if (!rs.isOpen() || rs.count() == 0) return;
  const QModelIndex atual = Table1->currentIndex();
  // Moves the record set to the grid's current row, both counted from 0; with no current cell the
  // first row is taken.
  rs.setBookmark(atual.isValid() ? atual.row() : 0);
  if (rs.bof() || rs.eof()) return;
  // Copied out, so the deletion below works on the state the user was shown and not on wherever
  // the record set stands by then.
  const QString estado = rs["ESTADO"].text();
  // Shown as stored: kept after a No, its save writes only what its user
  // changes.
  t[0]->setText(estado);
  mostraestado();
  const QString titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Este registro será excluido?"), ui::vbYesNo | ui::vbQuestion, titulo) != ui::vbYes)
    return;
  // The right is tested after the first question, so a user without it can still bring the row
  // into the boxes by a double click.
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"), 48);
    return;
  }
  // A second question has to be accepted as well before anything is deleted.
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  try {
    excluialiquotas(common::bnc(), estado, security::direitos(), windowTitle());
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()), ui::vbExclamation, titulo);
    // Leaves before lista, so after a failed deletion the grid keeps the rows it shows.
    return;
  }
  lista();
}

}  // namespace company
