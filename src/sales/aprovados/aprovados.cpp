/*
 * Builds and runs the telephone follow-up form, from its widgets and event wiring to looking up a
 * client and saving a contact note. The client code in Text1[0] drives it: when that field loses
 * focus, the client's data fill the labels and the receivables and notes are listed through data2
 * and data4. salva_Click reads the fields back, settles with the operator what to do about a note
 * already on that day, writes and lists the notes again. The shared etapa value gates the
 * rebuilding of the quote grids, and the rights loaded on activation decide whether those grids
 * can be edited.
 */
#include "sales/aprovados/aprovados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "sales/telemarketing_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "registers/marketing_contact_record.h"
#include "security/rights.h"

namespace sales {
namespace {

// kLegendas and kMaximos run in parallel: entry i gives the caption and the greatest length of
// Text1[i]. A new field needs an entry in both, and the constructor's loop bound of 6 raised.
const char* const kLegendas[] = {"Cliente", "Data Contato", "Contatado por", "Retornar Dia", "Pessoa de Contato",
                                 "Observações:"};
const int kMaximos[] = {5, 10, 50, 10, 50, 250};

}  // namespace

// Creates the data controls first, because the grids are bound to them further down, then the
// menu, the fields, the grids and the event wiring. No query is given here; Form_Load sets the
// first record sources.
aprovados::aprovados() : ui::FormBase(QStringLiteral("aprovados")) {
  setWindowTitle(QStringLiteral("Contatos Telemarketing"));
  resize(1180, 700);
  // The controls split by connection: receivables and contact notes go through BNC, the two lists
  // of sent quotes through BNC7. A record source has to name tables that its control's connection
  // can reach.
  data2 = new db::DataControl(this);
  data2->setConnectionKey(common::chave::BNC);
  data4 = new db::DataControl(this);
  data4->setConnectionKey(common::chave::BNC);
  dat = new db::DataControl(this);
  dat->setConnectionKey(common::chave::BNC7);
  Adodc1 = new db::DataControl(this);
  Adodc1->setConnectionKey(common::chave::BNC7);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcao = barra->addMenu(QStringLiteral("&Opções"));
  opcao->setObjectName(QStringLiteral("opcao"));
  salva = b.action(opcao, QStringLiteral("salva"), QStringLiteral("Salvar Contato"), Qt::Key_F2, &aprovados::salva_Click);
  prn = b.action(opcao, QStringLiteral("prn"), QStringLiteral("&Imprimir Orçamentos Enviados Período"), Qt::Key_F5,
                 &aprovados::prn_Click);
  saidasdia = b.action(opcao, QStringLiteral("saidasdia"), QStringLiteral("Relatório de Saídas do Dia"), Qt::Key_F6,
                       &aprovados::saidasdia_Click);
  res = b.action(opcao, QStringLiteral("res"), QStringLiteral("Resumo das Saídas"), Qt::Key_F7, &aprovados::res_Click);
  aged = b.action(opcao, QStringLiteral("aged"), QStringLiteral("Agendamento do dia (por Data do Contato)"), Qt::Key_F9,
                  &aprovados::aged_Click);
  agendaa = b.action(opcao, QStringLiteral("agendaa"), QStringLiteral("Por Data Agendada"), {}, &aprovados::agendaa_Click);
  opcao->addSeparator();
  sair = b.action(opcao, QStringLiteral("sair"), QStringLiteral("Fechar"), Qt::Key_F12, [this] { closeForm(); });
  security::frameHelpMenu(*this, barra);

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    auto* l = new QLabel(QString::fromUtf8(kLegendas[i]), gr);
    g->addWidget(l, i, 0);
    QLineEdit* e = b.add(Text1, i, gr);
    e->setMaxLength(kMaximos[i]);
    // The code field takes one column, leaving room on row 0 for the search button in column 2 and
    // the client's name in columns 3 and 4. The other fields span columns 1 to 4.
    g->addWidget(e, i, 1, 1, i == 0 ? 1 : 4);
  }
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), gr);
  CommandXPFree4->setText(QStringLiteral("..."));
  g->addWidget(CommandXPFree4, 0, 2);
  g->addWidget(b.add(Label2, 0, gr), 0, 3, 1, 2);
  auto* fones = new QHBoxLayout;
  fones->addWidget(new QLabel(QStringLiteral("Telefone"), gr));
  fones->addWidget(b.add(Label3, 0, gr));
  fones->addWidget(new QLabel(QStringLiteral("DDD"), gr));
  fones->addWidget(b.add(Label3, 1, gr));
  g->addLayout(fones, 6, 1, 1, 4);
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), gr);
  CommandXPFree3->setText(QStringLiteral("Salvar"));
  g->addWidget(CommandXPFree3, 6, 0);

  auto* contas = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  contas->setTitle(QStringLiteral("Contas"));
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), contas);
  table2->setDataSource(data2);
  (new QVBoxLayout(contas))->addWidget(table2);
  auto* cima = new QHBoxLayout;
  cima->addLayout(g, 3);
  cima->addWidget(contas, 2);

  auto* contatos = b.add<QGroupBox>(QStringLiteral("Contatos"), gr);
  contatos->setTitle(QStringLiteral("Contatos"));
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), contatos);
  table3->setDataSource(data4);
  auto* lc = new QHBoxLayout(contatos);
  lc->addWidget(table3, 3);
  grt = b.add<QGroupBox>(QStringLiteral("grt"), contatos);
  auto* ld = new QVBoxLayout(grt);
  // Walks over the addresses of the five members so that one loop can create and assign them;
  // table3_DblClick later fills them in this same order.
  for (QLabel** l : {&Label4, &Label5, &Label6, &Label7, &Label8}) {
    *l = b.add<QLabel>(QStringLiteral("Label%1").arg(4 + int(l - &Label4)), grt);
    (*l)->setWordWrap(true);
    ld->addWidget(*l);
  }
  lc->addWidget(grt, 1);
  // The detail box stays hidden until a double click on a note fills it and shows it.
  grt->hide();

  auto* orcamentos = b.add<QGroupBox>(QStringLiteral("Orcamentos"), gr);
  orcamentos->setTitle(QStringLiteral("Orçamentos"));
  auto* lo = new QVBoxLayout(orcamentos);
  auto* filtro = new QHBoxLayout;
  filtro->addWidget(new QLabel(QStringLiteral("Escolha o Período de Orçamentos que Deseja consultar"), orcamentos));
  CO = b.add<QComboBox>(QStringLiteral("CO"), orcamentos);
  filtro->addWidget(CO);
  ch = b.add<QCheckBox>(QStringLiteral("ch"), orcamentos);
  ch->setText(QStringLiteral("Ver Todos deste Cliente"));
  filtro->addWidget(ch);
  filtro->addStretch(1);
  lo->addLayout(filtro);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), orcamentos);
  table1->setDataSource(dat);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), orcamentos);
  DataGrid1->setDataSource(Adodc1);
  lo->addWidget(table1, 1);
  lo->addWidget(DataGrid1, 1);

  auto* v = new QVBoxLayout(gr);
  v->addLayout(cima);
  v->addWidget(contatos, 1);
  v->addWidget(orcamentos, 2);

  // Tab reaches the save button before the remarks field, so a note without remarks can be saved
  // straight from the contact person.
  QWidget* ordem[] = {Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], CommandXPFree3, Text1[5]};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  b.onGotFocus(Text1, &aprovados::Text1_GotFocus);
  b.onKeyDown(Text1, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(Text1, &aprovados::Text1_KeyPress);
  b.onLostFocus(Text1, &aprovados::Text1_LostFocus);
  b.onClick(CommandXPFree3, &aprovados::salva_Click);
  b.onClick(CommandXPFree4, &aprovados::CommandXPFree4_Click);
  b.onDblClick(table3, &aprovados::table3_DblClick);
  b.onDblClick(table1, &aprovados::table1_DblClick);
  b.onDblClick(DataGrid1, &aprovados::DataGrid1_DblClick);
  b.onClick(ch, &aprovados::ch_Click);
  // Entering the combo moves etapa to 2, and MONTAGRD rebuilds the grids only at 1.
  b.onGotFocus(CO, [] { common::shared().etapa = 2; });
  // The activated signal comes only from a choice by the user, so setCurrentIndex in Form_Load
  // does not run CO_Click.
  connect(CO, qOverload<int>(&QComboBox::activated), this, [this] { CO_Click(); });

  montapainel(b);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

// passo is raised ahead of each group of statements, and the catch reports it as the place of the
// failure: an exception from MONTAGRD is shown with 5. One failure skips the remaining steps, but
// the form still opens with the focus on the client code.
void aprovados::Form_Load() {
  common::Shared& sh = common::shared();
  int passo = 1;
  try {
    sh.ajudaexibida = false;
    if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
    passo = 2;
    dat->setRecordSource(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS] WHERE DATA IS NULL"));
    Adodc1->setRecordSource(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE DATA IS NULL"));
    passo = 3;
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(),
                          QStringLiteral("false"));
    passo = 4;
    common::limpatela(*this);
    passo = 5;
    // etapa is 0 while the combo is being filled and selected, and becomes 1 just before MONTAGRD,
    // which needs that value to do its work. Moving the call above that assignment would leave the
    // grids unbuilt.
    sh.etapa = 0;
    CO->clear();
    for (const PeriodoEnviados& p : kPeriodosEnviados) CO->addItem(QString::fromLatin1(p.legenda));
    CO->setCurrentIndex(0);
    sh.etapa = 1;
    MONTAGRD();
    passo = 6;
    // Gives both controls a first source and reads it; Text1_LostFocus later lists the chosen
    // client's rows through the same two controls.
    data2->setRecordSource(QStringLiteral("SELECT * FROM [CONTAS A RECEBER] WHERE [CODIGO CLIENTE] = ''"));
    data2->refresh();
    data4->setRecordSource(QStringLiteral("SELECT * FROM [CONTATOS MARKETING] WHERE CLIENTE = ''"));
    data4->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro: %1 na linha %2").arg(QString::fromUtf8(e.what())).arg(passo), 48);
  }
  Text1[0]->setFocus();
}

// Runs on each activation, not just the first, so rights and title are brought up to date whenever
// the user comes back. The help is shown once per load, since Form_Load resets ajudaexibida and
// this sets it.
void aprovados::Form_Activate() {
  setWindowTitle(QStringLiteral("Orçamentos Emitidos /Agendamento telemarketing -") + common::empresa().cnpjempresa);
  if (!common::shared().ajudaexibida) {
    common::mostraajuda(999, windowTitle());
    common::shared().ajudaexibida = true;
  }
  // Must come before the loop below: podealterar reads the rights that this call loads for the
  // form's name. Without the right, the grids get an empty list of editable columns.
  security::carregapermissoes(objectName());
  // The follow-up columns change in place only with the right to alter.
  for (ui::DataGrid* grade : {table1, DataGrid1}) grade->setEditable(podealterar() ? kColunasSeguimento : QStringList());
  // Paired with Form_Unload, which passes true when the form goes.
  common::barraprincipal(false);
}

void aprovados::Form_Unload(int&) { common::barraprincipal(true); }

bool aprovados::podealterar() const { return security::direitos().podealterar; }

// Fields 1 and 2 are refilled on every entry with today's date and the logged user, replacing what
// was there. Selecting up to maxLength covers the whole text, as the field cannot hold more, so
// typing overwrites it.
void aprovados::Text1_GotFocus(int Index) {
  QLineEdit* e = Text1[Index];
  if (Index == 1) e->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  if (Index == 2) e->setText(security::usuario().usuariologado);
  e->setSelection(0, e->maxLength());
}

// Enter puts the text in capitals and sends a Tab, so on field 0 it also leads to the client
// lookup in Text1_LostFocus. Setting KeyAscii to 0 consumes the key in both branches.
void aprovados::Text1_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    Text1[Index]->setText(Text1[Index]->text().toUpper());
    common::enviatecla(ui::vbKeyTab, true);
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
  }
}

// Only the client code triggers a lookup, and an empty one is left alone so that the operator can
// pass through the field. The code is normalised by codigocinco and written back first, so that
// the search, the lists and a later save use the same text.
void aprovados::Text1_LostFocus(int Index) {
  if (Index != 0 || Text1[0]->text().isEmpty()) return;
  const QString codigo = codigocinco(Text1[0]->text());
  Text1[0]->setText(codigo);
  std::optional<ClienteContato> c;
  try {
    c = leclientecontato(common::bnc(), codigo);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
    return;
  }
  if (!c) {
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!"));
    // Clearing the field before returning the focus matters: left empty, it can be left again
    // without a second lookup and message. The name, phone and lists on screen are not touched
    // here.
    Text1[0]->clear();
    Text1[0]->setFocus();
    return;
  }
  Label2[0]->setText(c->nome);
  Text1[4]->setText(c->responsavel);
  Label3[0]->setText(c->telefone);
  Label3[1]->setText(c->ddd);
  // Each list shows what it could read, whatever the other one met.
  const std::pair<void (*)(db::DataControl&, const QString&), db::DataControl*> listas[] = {
      {&listareceberaberto, data2}, {&listanotascliente, data4}};
  // Both functions share one signature, so they can be paired with their control and called in
  // turn. The try sits inside the loop, which lets the notes load after the receivables have
  // failed.
  for (const auto& [lista, controle] : listas) {
    try {
      lista(*controle, codigo);
    } catch (const std::exception& e) {
      common::exibemensagem(platform::errorText(e), 48);
    }
  }
}

// A code already typed is only normalised, and the quick search opens just when the field is
// empty. The focus goes back to the code so that leaving it runs Text1_LostFocus and loads the
// client found.
void aprovados::CommandXPFree4_Click() {
  Text1[0]->setText(codigocinco(Text1[0]->text()));
  if (!Text1[0]->text().isEmpty()) return;
  Text1[0]->setText(common::pesquisarapida(Text1[0]));
  Text1[0]->setFocus();
}

// Writes the note in up to two attempts. modo starts as Primeiro, changes to the operator's choice
// when the day already has a note, and becomes empty when the operator wants neither, which ends
// the method without writing.
void aprovados::salva_Click() {
  const QString codigo = Text1[0]->text();
  // contato is empty when the text cannot be read as a date. The guard below then returns without
  // a message, as it does for a missing code, a code of "." or a user without the right to save.
  const std::optional<QDate> contato = diadigitado(Text1[1]->text());
  if (Text1[1]->text().isEmpty() || codigo.isEmpty() || codigo == QLatin1String(".") ||
      !security::direitos().podegravar || !contato)
    return;
  // The call-back day is optional: unreadable or empty text becomes a null QDate and does not stop
  // the save, unlike the contact date.
  NotaContato n{codigo,          Label2[0]->text(), *contato, Text1[2]->text(), diadigitado(Text1[3]->text()).value_or(QDate()),
                Text1[4]->text(), Text1[5]->text()};
  // With a note of the day on file, the operator changes it or adds another.
  const auto escolhe = []() -> std::optional<registers::ContatoDoDia> {
    const int botoes = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    const QString& titulo = common::shared().titulomsg;
    // Yes here means Altera; No followed by Yes means Outro; No twice returns nullopt and cancels.
    // Both questions default to No, so Enter alone never changes or adds a note.
    if (ui::dialogs().msgBox(QStringLiteral("Já Existe Este Contato Nesta Data Alterar?"), botoes, titulo) == ui::vbYes)
      return registers::ContatoDoDia::Altera;
    if (ui::dialogs().msgBox(QStringLiteral("Criar Como Novo Lancamento?"), botoes, titulo) == ui::vbYes)
      return registers::ContatoDoDia::Outro;
    return std::nullopt;
  };
  std::optional<registers::ContatoDoDia> modo = registers::ContatoDoDia::Primeiro;
  try {
    if (registers::temcontatonodia(common::bnc(), codigo, *contato)) modo = escolhe();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
    return;
  }
  if (!modo) return;
  try {
    // A note of the day another station saved meanwhile: asked now.
    if (!gravanotacontato(common::bnc(), n, *modo)) {
      // gravanotacontato returned false, so the question is put now and the write repeated with
      // the answer.
      if (!(modo = escolhe())) return;
      gravanotacontato(common::bnc(), n, *modo);
    }
    listanotascliente(*data4, codigo);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O contato não foi gravado: ") + platform::errorText(e), 48);
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto!"));
  // When the focus moves here from another field, Text1_GotFocus puts today's date back, ready for
  // the next contact.
  Text1[1]->setFocus();
}

// Shows five fields of the clicked note, columns 2 to 6 of the record set: column 2 goes to Label4
// and column 6 to Label8. The positions depend on the column order of the query behind data4.
// Without a current row it returns before reading.
void aprovados::table3_DblClick() {
  if (!table3->moveToCurrentRow()) return;
  const db::RecordSet& rs = data4->recordset();
  QLabel* const rotulos[] = {Label4, Label5, Label6, Label7, Label8};
  for (int i = 0; i < 5; ++i) {
    const QVariant v = rs.value(2 + i);
    // A field named OBS holding OK is shown as "obs : OK"; a null one blanks its label, so nothing
    // remains from the note shown before.
    rotulos[i]->setText(db::isNull(v) ? QString() : rs.fieldName(2 + i).toLower() + QStringLiteral(" : ") + rs[2 + i].text());
  }
  grt->show();
}

}  // namespace sales
