// The settlement form's frame: its controls, the loading and activation,
// the mode switch and the account lists.

#include "finance/baixar/baixar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "finance/account_history_record.h"
#include "finance/cash_book_record.h"
#include "finance/cash_register_chooser.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/twips.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace finance {

namespace {

// The text is read as UTF-8, so accented captions such as "Código" come out right. The parent
// given owns the label and deletes it with itself.
QLabel* rotulo(const char* texto, QWidget* pai) { return new QLabel(QString::fromUtf8(texto), pai); }

// The unpaid accounts "Ver Todas Não Pagas" reads at a time.
constexpr int PaginaNaoPagas = 500;

// A step of the list run: a failure is told with its number and the next
// step runs.
void etapadalista(int numero, const std::function<void()>& f) {
  // ResumeNext runs the step, keeps the error and answers false on failure, so the caller simply
  // goes on to its next step. Both %1 take the step number: step 2 failing with error 3021 reads
  // "erro:2 3021 na linha 2", followed by the description.
  ui::ResumeNext erro;
  if (!erro(f))
    ui::dialogs().msgBox(
        (QStringLiteral("erro:%1 %2 na linha %1").arg(numero).arg(erro.number()) + QStringLiteral(" - ") + erro.description()),
        ui::vbExclamation, common::shared().titulomsg);
}

}  // namespace

// Builds the controls and wires their events; no account is read here. Texts and settings that
// depend on receivables or payables wait for Form_Load, which can run again on the same controls
// when the mode changes.
baixar::baixar() : ui::FormBase(QStringLiteral("baixar")) {
  setWindowTitle(QStringLiteral("Historico"));
  ui::FormBuilder b(*this);
  auto* fora = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  fora->setMenuBar(menu);
  QMenu* opcoes = menu->addMenu(QStringLiteral("Opções"));
  b.action(opcoes, QStringLiteral("imparq"), QStringLiteral("Importar Arquivos de Baixas"), {}, &baixar::imparq_Click);
  opcoes->addSeparator();
  b.action(opcoes, QStringLiteral("fechar"), QStringLiteral("Fechar"), Qt::Key_F12, [] {});

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  fora->addWidget(gr);
  auto* g = new QGridLayout(gr);

  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), gr);
  QList<ui::ListView::Column> colunas;
  // Widths are in twips, 1440 to the inch. Both arrays need one entry for each of the ten columns
  // the loop builds, and acrescenta fills exactly ten cells a row: field 1 and then fields 2 to
  // 10. The headings here last until montagrad puts up those of a list that has rows.
  const int larguras[] = {1440, 1440, 5000, 800, 800, 1440, 1440, 1440, 1440, 1440};
  const char* titulos[] = {"Codigo", "Nome", "Valor", "-", "-", "", "", "", "", ""};
  for (int i = 0; i < 10; ++i) colunas.append({QString::fromUtf8(titulos[i]), ui::twips(larguras[i])});
  ListView1->setColumns(colunas);
  ListView1->setCheckboxes(true);
  ListView1->setMinimumHeight(ui::twips(3600));
  g->addWidget(ListView1, 0, 0, 1, 4);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), gr);
  Label2->setText(QStringLiteral("Para Ver o Histórico ou reemprimir um Boleto de Duplo Click no titulo."));
  g->addWidget(Label2, 1, 0, 1, 4);

  // The criteria.
  auto* ver = new QVBoxLayout;
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), gr);
  Option1->setText(QStringLiteral("Ver Todas Não Pagas"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), gr);
  Option2->setText(QStringLiteral("Ver as Vencendo Hoje"));
  ver->addWidget(Option1);
  ver->addWidget(Option2);
  ver->addWidget(rotulo("Filtrar ", gr));
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), gr);
  Combo2->setEditable(true);
  ver->addWidget(Combo2);
  g->addLayout(ver, 2, 0);

  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  auto* parte = new QGridLayout(GroupXPFree2);
  for (int i = 0; i < 2; ++i) b.add(Text3, i, GroupXPFree2);
  Text3[0]->setMaxLength(5);
  Text3[1]->setMaxLength(60);
  parte->addWidget(rotulo("Codigo", GroupXPFree2), 0, 0);
  parte->addWidget(Text3[0], 0, 1);
  parte->addWidget(rotulo("Ou Nome:", GroupXPFree2), 1, 0);
  parte->addWidget(Text3[1], 1, 1);
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), GroupXPFree2);
  CommandXPFree4->setText(QStringLiteral("OK"));
  parte->addWidget(CommandXPFree4, 2, 1);
  g->addWidget(GroupXPFree2, 2, 1);

  auto* periodo = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  periodo->setTitle(QStringLiteral("Período"));
  auto* p = new QGridLayout(periodo);
  Text4 = b.add<QLineEdit>(QStringLiteral("Text4"), periodo);
  Text5 = b.add<QLineEdit>(QStringLiteral("Text5"), periodo);
  p->addWidget(rotulo("Inicial:", periodo), 0, 0);
  p->addWidget(Text4, 0, 1);
  p->addWidget(rotulo("Final:", periodo), 1, 0);
  p->addWidget(Text5, 1, 1);
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), periodo);
  CommandXPFree5->setText(QStringLiteral("Ok"));
  p->addWidget(CommandXPFree5, 2, 1);
  g->addWidget(periodo, 2, 2);

  // The settlement.
  auto* baixa = new QGridLayout;
  baixa->addWidget(rotulo("Data do Pagamento", gr), 0, 0);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), gr);
  baixa->addWidget(Text1, 0, 1);
  baixa->addWidget(rotulo("Selecione o Caixa", gr), 1, 0);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), gr);
  baixa->addWidget(Combo1, 1, 1);
  // The two balance buttons get a box of their own because Qt makes radio buttons with the same
  // parent exclude each other. Placed straight in gr, choosing a balance would untick Option1 or
  // Option2.
  auto* saldo = new QGroupBox(gr);
  auto* s = new QHBoxLayout(saldo);
  Check1 = b.add<QRadioButton>(QStringLiteral("Check1"), saldo);
  Check1->setText(QStringLiteral("Saldo da Empresa"));
  Check2 = b.add<QRadioButton>(QStringLiteral("Check2"), saldo);
  Check2->setText(QStringLiteral("Saldo do Banco"));
  s->addWidget(Check1);
  s->addWidget(Check2);
  baixa->addWidget(saldo, 2, 0, 1, 2);
  g->addLayout(baixa, 2, 3);

  auto* botoes = new QHBoxLayout;
  // CommandXPFree9 starts without a caption: Form_Load writes it, since it names the mode the
  // button switches to.
  b.buttons(botoes, gr,
            {{CommandXPFree1, "CommandXPFree1", "Baixar Agora", &baixar::CommandXPFree1_Click},
             {CommandXPFree6, "CommandXPFree6", "Imprimir contas com Historico", &baixar::CommandXPFree6_Click},
             {CommandXPFree8, "CommandXPFree8", "imprimir por período", &baixar::CommandXPFree8_Click},
             {CommandXPFree7, "CommandXPFree7", "Importar Arquivo Retorno", &baixar::CommandXPFree7_Click},
             {CommandXPFree9, "CommandXPFree9", "", &baixar::CommandXPFree9_Click},
             {CommandXPFree2, "CommandXPFree2", "Fechar", [this] { closeForm(); }}});
  g->addLayout(botoes, 3, 0, 1, 4);

  montapainel(b);

  b.onClick(Option1, &baixar::Option1_Click);
  b.onClick(Option2, &baixar::Option2_Click);
  // activated comes only from a choice by the user, so montacombo can refill the box without
  // starting a list read.
  connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
  b.onClick(CommandXPFree4, &baixar::CommandXPFree4_Click);
  b.onClick(CommandXPFree5, &baixar::CommandXPFree5_Click);
  b.onDblClick(ListView1, &baixar::ListView1_DblClick);
  // The list's end reached: the next page of the unpaid accounts.
  connect(ListView1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    // Any list can be scrolled to its end, not just the unpaid one; maispaginas itself returns at
    // once unless maisnaopagas_ says another page may follow.
    if (v == ListView1->verticalScrollBar()->maximum()) maispaginas();
  });
  // Enter (13) is turned into key 9, the code of Tab, so it moves on from the box. Leaving the box
  // then formats its date through data_LostFocus.
  for (QLineEdit* caixa : {Text1, Text4, Text5}) {
    b.onKeyPress(caixa, [](int& KeyAscii) {
      if (KeyAscii == 13) common::enviatecla(9, true);
    });
    b.onLostFocus(caixa, [this, caixa] { data_LostFocus(caixa); });
  }
}

// Sets the whole form up for the mode held in the shared opcaoform, so whoever changes the mode
// must write opcaoform before calling this. It runs at opening and again at each change of mode,
// and therefore has to reset everything that differs between the two.
void baixar::Form_Load() {
  modo_ = modobaixa(common::shared().opcaoform);
  const bool receber = modo_ == ModoBaixa::Receber;
  // Clearing comes before the defaults below; done later it would wipe them.
  common::limpatela(*this);
  Check1->setChecked(true);
  Option1->setChecked(true);
  // Rights are those of the receivables or of the payables form, so they are loaded anew with the
  // mode.
  security::carregapermissoes(receber ? QStringLiteral("contasr") : QStringLiteral("apagar"));
  GroupXPFree2->setTitle(receber ? QStringLiteral("Ver do Cliente") : QStringLiteral("Ver do Fornec"));
  CommandXPFree9->setText(receber ? QStringLiteral("Alternar p/ Contas a Pagar") : QStringLiteral("Alternar p/ Contas a Receber"));
  // The slip button of the panel serves receivables only.
  CommandXPFree10->setEnabled(receber);
  montacombocaixas(*Combo1, common::bnc());
  Text1->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  mostrahistoricoconta(*data4, QString(), 0, {});
  vbac->hide();
  montacombo();
  abreremoto();
}

// The main toolbar shows again as the form closes, so the main window
// takes its commands.
void baixar::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void baixar::Form_Activate() {
  // The menu opens the form in the mode it names: another mode than the
  // one loaded loads it afresh, as the switch does.
  if (modobaixa(common::shared().opcaoform) != modo_) Form_Load();
  setWindowTitle(QStringLiteral("Baixar Contas"));
  ui::WaitCursor ocupado;
  // A failing step ends the activation with its number; the pointer comes
  // back as the wait ends.
  int passo = 3;
  // passo holds the number the message shows: 3 while the grid is cleared, 4 while the empty list
  // is read and shown. A failed read thus gives "Erro na linha : 4".
  try {
    ListView1->clear();
    passo = 4;
    // Every activation empties the list: the user loads one again by an
    // option, a label, a party or a period.
    mostra(listavazia(common::bnc(), modo_));
  } catch (const std::exception&) {
    ui::dialogs().msgBox(QStringLiteral("Erro na linha : %1").arg(passo), ui::vbExclamation, QStringLiteral(" Activate"));
  }
}

// Keeps the list in lista_ before drawing, because montagrad draws from there and can redraw
// without another read.
void baixar::mostra(const ListaContas& lista) {
  lista_ = lista;
  montagrad();
}

void baixar::montagrad() {
  ListView1->clear();
  // Paging is switched off for whatever list is drawn, even an empty one; otherwise scrolling a
  // filtered list to its end would add unpaid accounts to it. todasnaopagas switches it on again
  // afterwards.
  maisnaopagas_ = false;
  const db::RecordSet& rs = lista_.rs;
  if (rs.count() == 0) return;
  QStringList cabecalhos{QStringLiteral("Baixar  ")};
  cabecalhos += lista_.titulos;
  ListView1->setHeaderLabels(cabecalhos);
  acrescenta(rs);
}

// Adds below the rows already there, which lets a further page join the first; clearing is left to
// the caller.
void baixar::acrescenta(const db::RecordSet& rs) {
  // Cell text by field number: NULL gives an empty cell, field 8 a date, fields 4 to 7 amounts,
  // the others plain text. A change in the column order of the list queries has to be followed
  // here.
  const auto texto = [&rs](int linha, int coluna) {
    const QVariant v = rs.valueAt(linha, coluna);
    if (db::isNull(v)) return QString();
    if (coluna == 8) return db::toDateTime(v).date().toString(QStringLiteral("dd/MM/yyyy"));
    // Amounts as amounts are shown, every decimal kept, as the panel reads them.
    if (coluna >= 4 && coluna <= 7) return db::toMoney(v).formatKept();
    return db::toText(v);
  };
  for (int i = 0; i < rs.count(); ++i) {
    // A row without field 1 is left out of the grid, yet still counts in naopagaslidas_, which
    // counts rows read and not rows shown.
    if (db::isNull(rs.valueAt(i, 1))) continue;
    QStringList sub{texto(i, 2).toLower()};
    for (int c = 3; c <= 10; ++c) sub << texto(i, c);
    // The row shown, which the settlement compares with the row it finds.
    ListView1->addItem(texto(i, 1), sub)->setData(0, ui::ListView::TagRole, QVariantList{rs.valueAt(i, 11), rs.valueAt(i, 7)});
  }
}

void baixar::montacombo() {
  Combo2->clear();
  Combo2->addItems(filtrosemuso(common::bnc(), modo_));
  Combo3->clear();
  Combo3->addItems(filtrosregistrados(common::bnc(), modo_));
}

// A failing step is told with its number and the next one runs: a list
// that could not be read leaves the list empty.
void baixar::todasnaopagas() {
  // The old list is dropped first, so if the read in step 2 fails, step 3 draws an empty grid and
  // counts zero rows, which also ends the paging.
  etapadalista(1, [&] {
    ListView1->clear();
    lista_ = ListaContas{};
  });
  etapadalista(2, [&] { lista_ = listanaopagas(common::bnc(), modo_, PaginaNaoPagas, 0); });
  etapadalista(3, [&] {
    // montagrad clears maisnaopagas_, so the flag must be set after it.
    montagrad();
    naopagaslidas_ = int(lista_.rs.count());
    // A full page means more may follow. With 1200 accounts the reads bring 500, 500 and 200, and
    // the third ends it; with exactly 500 a second read brings none and ends it.
    maisnaopagas_ = naopagaslidas_ == PaginaNaoPagas;
  });
}

void baixar::maispaginas() {
  if (!maisnaopagas_) return;
  // Cleared before the read, so scroll events raised while rows are being added cannot start a
  // second read of the same page. If the read fails, pagina stays empty and the flag stays off.
  maisnaopagas_ = false;
  ListaContas pagina;
  // The rows read so far are the offset: the second page starts after 500. Later pages go to the
  // grid alone, while lista_ keeps the first.
  etapadalista(2, [&] { pagina = listanaopagas(common::bnc(), modo_, PaginaNaoPagas, naopagaslidas_); });
  etapadalista(3, [&] {
    acrescenta(pagina.rs);
    naopagaslidas_ += int(pagina.rs.count());
    maisnaopagas_ = pagina.rs.count() == PaginaNaoPagas;
  });
}

void baixar::Option1_Click() { todasnaopagas(); }
void baixar::Option2_Click() { mostra(listavencendo(common::bnc(), modo_, ui::clock().today())); }

void baixar::Combo2_Click() {
  // With no label the list on show stays as it is.
  if (Combo2->currentText().isEmpty()) return;
  mostra(listafiltro(common::bnc(), modo_, Combo2->currentText()));
}

// Three outcomes: a blank box gives 1 January 1900, a readable date itself, and unreadable text
// nothing. A blank first day with "10/02/2008" as the last therefore covers everything due up to
// 10 February 2008.
std::optional<QDate> baixar::datadacaixa(const QString& texto) {
  if (texto.trimmed().isEmpty()) return QDate(1900, 1, 1);
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) return std::nullopt;
  return d->date();
}

void baixar::CommandXPFree4_Click() {
  std::optional<Periodo> periodo;
  // The period narrows the party's accounts only when both boxes are filled; with one empty, the
  // other is ignored.
  if (!Text4->text().isEmpty() && !Text5->text().isEmpty()) {
    for (QLineEdit* caixa : {Text4, Text5}) {
      QString t = caixa->text();
      common::formatadata(t);
      caixa->setText(t);
      // formatadata reports through the shared datavalida, which must be read before the next box
      // overwrites it. A bad date stops here with the old list still shown.
      if (!common::shared().datavalida) return;
    }
    // The results are used without a test, which rests on both texts having passed the datavalida
    // check above.
    periodo = Periodo{*datadacaixa(Text4->text()), *datadacaixa(Text5->text())};
  }
  mostra(listaparte(common::bnc(), modo_, Text3[0]->text(), Text3[1]->text(), periodo));
}

void baixar::CommandXPFree5_Click() {
  // Unlike the party search, this one accepts empty boxes and passes on the party's code but not
  // its name. An unreadable date leaves the list unchanged, without a message.
  const std::optional<QDate> inicial = datadacaixa(Text4->text()), final_ = datadacaixa(Text5->text());
  if (!inicial || !final_) return;
  // An empty last day lists nothing: no due date is before 1900.
  mostra(listaperiodo(common::bnc(), modo_, Text3[0]->text(), {*inicial, *final_}));
}

void baixar::CommandXPFree9_Click() {
  // Written first because Form_Load takes its mode from it. Form_Activate then finds the modes
  // equal, so it does not load a second time and just empties the list.
  common::shared().opcaoform = modo_ == ModoBaixa::Receber ? QStringLiteral("2") : QStringLiteral("1");
  Form_Load();
  Form_Activate();
}

void baixar::CommandXPFree7_Click() {
  ui::forms().show(QStringLiteral("Importcob"), ui::ShowMode::Modal);
  // Activation is run by hand to empty the list, so accounts must be listed again after the import
  // before they can be ticked.
  Form_Activate();
}

void baixar::imparq_Click() { ui::forms().show(QStringLiteral("Importcob"), ui::ShowMode::Modal); }

void baixar::data_LostFocus(QLineEdit* caixa) {
  // An empty box stays empty, since that has a meaning of its own to both searches. The date's
  // validity is not looked at here; each search checks it when it runs.
  if (caixa->text().isEmpty()) return;
  QString t = caixa->text();
  caixa->setText(common::formatadata(t));
}

}  // namespace finance
