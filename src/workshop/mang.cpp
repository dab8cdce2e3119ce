/*
 * Runs the screen on which component test reports are entered, listed, deleted and printed. A
 * report is a header under the code in t[0] plus the lines the grid shows through dat2. Leaving
 * the code box loads both; leaving the order number saves the header, fills in the client and
 * offers to bring in the order's hoses; a line can be added only once the header is stored. Two
 * pieces of state tie the handlers together: codigoproposto, the code the screen itself suggested,
 * and tela_, the header row as last loaded or saved, against which a save is checked.
 */
#include "workshop/mang.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/amount_boxes.h"
#include "registers/list_row_record.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/component_report_record.h"
#include "workshop/discharge_test_record.h"

namespace workshop {
namespace {

// Proposed for a report without a header yet; what gets stored is the text of t[9], which the user
// may change.
const QString kTitulo = QStringLiteral("RELATORIO DE ENSAIO DE COMPONENTES");

// The leading blanks indent the first line of the paragraph.
QString referenciapadrao() {
  return QString(22, u' ') +
         QStringLiteral(
             "OS EQUIPAMENTOS ABAIXO RELACIONADOS FORAM TESTADOS HIDROSTÁTICAMENTE CONFORME NORMA NBR NA PRESSÃO "
             "ESPECIFICADA PELO TIPO E CATEGORIA. AS APROVADAS ESTÃO ASSINALADAS NO CAMPO \"A\" E AS REPROVADAS "
             "NO CAMPO \"R\".");
}

// The second text is recorded as passed; esclui_Click gives the window title for it.
void audita(const QString& acao, const QString& proximorotulo) {
  security::gravaevento(security::usuario().usuariologado, acao, proximorotulo, QStringLiteral("false"));
}

// A number box's text in the stored form of lengths and pressures; a text
// that is no number is stored as typed.
QString numerogravado(const QString& texto) {
  const std::optional<double> v = lenumero(texto);
  return v ? textoinvariante(*v) : texto;
}

}  // namespace

// Builds the controls and ties them to their handlers. The indexes given to t and m here are the
// ones the handlers use (0 is the code, 2 the order number, 5 and 6 the line's quantity and
// description), so changing one means changing every handler that names it.
mang::mang() : ui::FormBase(QStringLiteral("mang")) {
  setWindowTitle(QStringLiteral("Relatório de Teste de Componentes"));
  dat2 = new db::DataControl(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salva = b.action(opc, "salva", "&Salvar", Qt::Key_F2, &mang::salva_Click);
  esclui = b.action(opc, "esclui", "&Excluir", Qt::Key_F3, &mang::esclui_Click);
  novo = b.action(opc, "novo", "&Novo", Qt::Key_F4, &mang::novo_Click);
  impr = b.action(opc, "impr", "&Imprimir", Qt::CTRL | Qt::Key_P, &mang::impr_Click);
  opc->addSeparator();
  sair = b.action(opc, "sair", "&Fechar", Qt::Key_F12, [this] { closeForm(); });
  // The help menu's items do nothing on this screen.
  QMenu* hp = barra->addMenu(QStringLiteral("?"));
  hp->setObjectName(QStringLiteral("hp"));
  b.action(hp, "Conteudo", "Conteudo", Qt::Key_F1);
  b.action(hp, "sobre", "Sobre o Tarvendo 10.0", Qt::CTRL | Qt::Key_N);

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  // One counter serves all the grids and the two labels made by hand further down, so moving a
  // block of captions renumbers the labels after it.
  int rotulos = 0;
  // Captions Label1, Label2, ... beside or over their boxes, in the order
  // Enter goes through the fields.
  const auto proximorotulo = [&](QWidget* pai) { return b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulos), pai); };
  const ui::BoxGrid aolado{.captions = ui::CaptionAt::Left, .caption = proximorotulo};
  b.captioned(g, gr, aolado,
              {{"Título", {t, 9}, 50, {0, 0, 7}},
               {"Código", {t, 0}, 5, {1, 0}},
               {"Data", {t, 1}, 10, {1, 2}},
               {"Ordem nº", {t, 2}, 12, {1, 4}}});
  b.buttons(g, gr, {{CommandXPFree1, "CommandXPFree1", "Salvar Cabeçalho", &mang::CommandXPFree1_Click, {1, 6, 2}}});
  // The client is never typed: it comes from the order in CommandXPFree1_Click or from the stored
  // header.
  for (QWidget* cliente : b.captioned(g, gr, aolado, {{"Cliente", {t, 3}, 5, {2, 0}}, {"", {t, 4}, 60, {2, 1, 6}}}))
    cliente->setEnabled(false);

  // The line entry, its captions over it.
  auto* entrada = new QGridLayout;
  const ui::BoxGrid acima{.caption = proximorotulo};
  b.captioned(entrada, gr, acima, {{"Quant", {t, 5}, 3, {0, 0}}, {"Descrição", {t, 6}, 60, {0, 1}}});
  CH = b.add<QCheckBox>(QStringLiteral("CH"), gr);
  CH->setText(QStringLiteral("Aprov."));
  entrada->addWidget(CH, 1, 2);
  b.captioned(entrada, gr, acima,
              {{"Patrim.", {t, 11}, 6, {0, 3}},
               {"Diam.", {t, 10}, 6, {0, 4}},
               {"Comp.", {m, 0}, 12, {0, 5}},
               {"P.Teste", {m, 1}, 12, {0, 6}},
               {"Obs", {t, 13}, 60, {0, 7}}});
  b.buttons(entrada, gr, {{sal, "sal", "Salvar", &mang::sal_Click, {1, 8}}});
  entrada->setColumnStretch(1, 3);
  entrada->setColumnStretch(7, 2);
  g->addLayout(entrada, 3, 0, 1, 8);

  Equipamentos = b.add<QGroupBox>(QStringLiteral("Equipamentos"), gr);
  Equipamentos->setTitle(QStringLiteral("Equipamentos"));
  auto* e = new QVBoxLayout(Equipamentos);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), Equipamentos);
  table1->setDataSource(dat2);
  e->addWidget(table1);
  g->addWidget(Equipamentos, 4, 0, 1, 8);

  // The labels of the two large boxes below, each spanning half of the eight columns: the
  // reference on the left, the notes on the right.
  for (const auto& [texto, coluna] : {std::pair{"Ref..:", 0}, {"Obs:", 4}}) {
    QLabel* l = proximorotulo(gr);
    l->setText(QString::fromUtf8(texto));
    g->addWidget(l, 5, coluna, 1, 4);
  }
  // Named as members of t but kept as separate controls, so loops and handlers over t do not reach
  // them.
  t8 = b.add<QPlainTextEdit>(QStringLiteral("t(8)"), gr);
  t7 = b.add<QPlainTextEdit>(QStringLiteral("t(7)"), gr);
  for (QPlainTextEdit* p : {t8, t7}) {
    p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Enter in these boxes sends a Tab; without this the Tab would be typed into the text instead
    // of moving on.
    p->setTabChangesFocus(true);
    p->setMaximumHeight(80);
  }
  g->addWidget(t8, 6, 0, 1, 4);
  g->addWidget(t7, 6, 4, 1, 4);
  g->setColumnStretch(7, 1);
  g->setRowStretch(4, 1);

  // This chain is also the path of Enter wherever Enter is turned into a Tab. It goes from the
  // order number straight to the line entry, passing over the disabled client boxes, and leaves
  // the header button for last, since leaving the order number already runs that button's handler.
  setTabOrder(t[9], t[0]);
  setTabOrder(t[0], t[1]);
  setTabOrder(t[1], t[2]);
  setTabOrder(t[2], t[5]);
  setTabOrder(t[5], t[6]);
  setTabOrder(t[6], CH);
  setTabOrder(CH, t[11]);
  setTabOrder(t[11], t[10]);
  setTabOrder(t[10], m[0]);
  setTabOrder(m[0], m[1]);
  setTabOrder(m[1], t[13]);
  setTabOrder(t[13], sal);
  setTabOrder(sal, t8);
  setTabOrder(t8, t7);
  setTabOrder(t7, table1);
  setTabOrder(table1, CommandXPFree1);

  for (QLineEdit* x : t) security::frameKeys(b, *this, x);
  b.onGotFocus(t, &mang::t_GotFocus);
  b.onLostFocus(t, &mang::t_LostFocus);
  for (ui::MaskedEdit* x : m) {
    security::frameSelectOnFocus(b, x);
    b.onKeyDown(x, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  }
  b.onKeyPress(m, &mang::m_KeyPress);
  // Enter in the boxes of several lines breaks the line and moves on.
  for (QPlainTextEdit* p : {t8, t7}) {
    b.onKeyPress(p, [this](int& KeyAscii) {
      // KeyAscii is left as it is, so the box still gets its line break; Escape below is zeroed
      // because the form is closing.
      if (KeyAscii == ui::vbKeyReturn) common::enviatecla(ui::vbKeyTab, true);
      if (KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;
        closeForm();
      }
    });
    b.onKeyDown(p, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
    b.onLostFocus(p, [p] {
      QString texto = p->toPlainText();
      p->setPlainText(common::padronizatexto(texto));
    });
  }
  // A click on the box moves on to the next field, as Enter does elsewhere.
  b.onClick(CH, [] { common::enviatecla(ui::vbKeyTab, true); });
  b.onClick(table1, &mang::table1_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1000, 640);
  ui::setNumberBox(*t[5], QStringLiteral("mestre2"), QStringLiteral("RELAT COMPONENTES DADOS"), QStringLiteral("QUANTIDADE"));
}

// Touches only the title and the reference; Form_Load and mostracabecalho clear the other boxes
// themselves.
void mang::padroes() {
  t[9]->setText(kTitulo);
  t8->setPlainText(referenciapadrao());
}

// The defaults go in last, because limpatela clears the screen and would take them away again. A
// failed listing is reported and the screen still opens.
void mang::Form_Load() {
  security::frameLoad(*this);
  try {
    // The empty code gives the grid its source before any report is chosen; mostralinhas points it
    // at the report later.
    listalinhas(*dat2, QString());
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
  }
  common::limpatela(*this);
  tela_ = {};
  padroes();
}

void mang::Form_Activate() { security::frameActivate(*this, gr); }

void mang::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void mang::Form_Unload(int&) { security::frameUnload(*this, QStringLiteral("Saiu  ")); }

// Lists the lines of whatever code the box holds now, so callers set t[0] first. It reports its
// own errors and can be called after a failure. The number given to avisaerro differs at each
// place in this screen, which tells the failing step.
void mang::mostralinhas() {
  try {
    listalinhas(*dat2, t[0]->text());
  } catch (const std::exception& e) {
    registers::avisaerro(2, e);
  }
}

// Fills an empty date with today and an empty code with the next free one; a box that already has
// text is only selected.
void mang::t_GotFocus(int Index) {
  if (Index == 1 && t[1]->text().isEmpty()) {
    t[1]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  } else if (Index == 0 && t[0]->text().isEmpty()) {
    try {
      // Remembered as well as shown, so that a save can tell a suggested code from one the user
      // typed. The number is not reserved: another station may store a report under it first.
      codigoproposto = proximocodigo(common::bnc3());
      t[0]->setText(codigoproposto);
    } catch (const std::exception& e) {
      registers::avisaerro(3, e);
    }
  }
  // Comes after the filling so that the proposed text is selected and typing replaces it.
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
}

// Tidies the text of the box being left, then acts on two of them: the code loads its report, and
// the order number does the work of the header button.
void mang::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if (Index == 0) {
    if (t[0]->text().isEmpty()) {
      // The code cannot be left empty; on return to the box t_GotFocus proposes one.
      t[0]->setFocus();
      return;
    }
    // Formatted before the comparison below, so that the same number typed in another form still
    // counts as the proposed one. Any other code drops the proposal and is treated as the user's
    // own.
    t[0]->setText(formatacodigo(t[0]->text()));
    if (t[0]->text() != codigoproposto) codigoproposto.clear();
    try {
      // Another station stored a report under the code proposed here: the
      // next free one is proposed instead of showing that report.
      if (!codigoproposto.isEmpty() && existecabecalho(common::bnc3(), codigoproposto)) {
        codigoproposto = proximocodigo(common::bnc3());
        t[0]->setText(codigoproposto);
      }
      mostracabecalho();
    } catch (const std::exception& e) {
      registers::avisaerro(4, e);
    }
    // Outside the try, so the lines are listed even when the header could not be read.
    mostralinhas();
  } else if (Index == 2) {
    CommandXPFree1_Click();
  }
}

// Shows the header stored under the code in t[0], or a blank one with the defaults. salvacabecalho
// also passes it on as the way to reload the screen after a save conflict.
void mang::mostracabecalho() {
  db::LoadedRow lido;
  const std::optional<CabecalhoRelatorio> c = lecabecalho(common::bnc3(), t[0]->text(), &lido);
  if (c) {
    t[1]->setText(c->data);
    t[2]->setText(c->numeroos);
    t[3]->setText(c->codigocliente);
    t[4]->setText(c->nomecliente);
    t8->setPlainText(c->referencia);
    t7->setPlainText(c->observacao);
    t[9]->setText(c->titulo);
    // Keeps the row together with its code; salvacabecalho asks for it by code when saving.
    tela_.loaded(t[0]->text(), lido);
  } else {
    // The date is emptied too, and t_GotFocus puts today in it when the user gets there.
    for (int i : {1, 2, 3, 4}) t[i]->clear();
    t7->clear();
    padroes();
    // Notes that this code was opened with no stored row, replacing whatever report was remembered
    // before.
    tela_.opened(t[0]->text());
  }
}

void mang::m_KeyPress(int Index, int& KeyAscii) { registers::teclavalor(*this, *m[Index], KeyAscii); }

// Works in a fixed order: save the header, find the order's client, then offer to copy the order's
// hoses into the report. It runs from the button and each time the order number is left.
void mang::CommandXPFree1_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (t[2]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Sem o Número da Ordem isto Impossibilitará Salvar!"), 48, titulo);
    t[2]->setFocus();
    return;
  }
  // A header the database refused: nothing is looked up or brought in
  // over it, and the boxes keep what was typed.
  if (!salvacabecalho()) return;
  try {
    const std::optional<QString> cliente = codigoclientedaordem(common::bnc4(), t[2]->text());
    // No result means the order does not exist, while an empty text means an order without a
    // client, which goes on to the question below.
    if (!cliente) {
      common::exibemensagem(QStringLiteral("Ordem Não Existe!"), 48, titulo);
      t[2]->clear();
      t[2]->setFocus();
      return;
    }
    t[3]->setText(*cliente);
    if (!cliente->isEmpty()) t[4]->setText(registers::nomedocliente(common::bnc(), *cliente).value_or(QString()));
    if (common::confirma(QStringLiteral("Deseja lançar neste Relatório as Mangueiras Desta O.S"))) {
      // Copying lines counts as saving, so it needs the same right. Without it the user is told
      // and the lines already there are still listed.
      if (!security::direitos().podegravar)
        common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, titulo);
      else
        common::executaprocedure(common::chave::BNC4, QStringLiteral("EXPORTA_MANGUEIRAS_PARA_RELAT"),
                                 {t[2]->text(), t[0]->text()});
    }
  } catch (const std::exception& e) {
    registers::avisaerro(5, e);
  }
  // Reached after a yes, a no or a reported error, so the grid shows whatever lines the report has
  // by then.
  mostralinhas();
}

// The result can be ignored: salvacabecalho has already told the user of a refusal or an error.
void mang::salva_Click() { salvacabecalho(); }

// Returns false only when an exception was caught. An empty code, a missing order number, a
// conflict not resolved by saving and a refusal all return true, so true does not mean that the
// header was stored.
bool mang::salvacabecalho() {
  const QString& titulo = common::shared().titulomsg;
  if (t[0]->text().isEmpty()) return true;
  if (t[2]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Sem o Número da Ordem Impossivel Salvar"), 48, titulo);
    return true;
  }
  // Filled by position: the reference (t8) comes before the notes (t7), and the title is last.
  CabecalhoRelatorio c{t[0]->text(), t[1]->text(),      t[2]->text(),      t[3]->text(),
                       t[4]->text(), t8->toPlainText(), t7->toPlainText(), t[9]->text()};
  // Holds only while the box still shows the very code that was suggested.
  const bool proposto = !codigoproposto.isEmpty() && c.codigo == codigoproposto;
  const security::Direitos& d = security::direitos();
  try {
    // The header loaded here takes only what its user changed; a proposed
    // code is numbered afresh.
    GravacaoCabecalho g;
    if (!common::gravaperguntando(
            proposto ? std::nullopt : tela_.forSave(c.codigo),
            [&](const std::optional<db::LoadedRow>& lido) {
              g = gravacabecalho(common::bnc3(), c, proposto, d.podegravar, d.podealterar, lido);
              return g.conflito;
            },
            [&] { mostracabecalho(); }))
      return true;
    // The proposal and the remembered row stay untouched, so the user can correct the header and
    // save again.
    if (g.resultado == GravacaoCabecalho::Recusado) {
      common::exibemensagem(g.mensagem, 48, titulo);
      return true;
    }
    // From now on the next save is compared with the row just written, not with the one first
    // loaded.
    tela_.loaded(c.codigo, g.linha);
    if (proposto) {
      // The code the report was stored under, another station's reports
      // passed over.
      codigoproposto.clear();
      // The save may have changed c.codigo: a report proposed as 12 and stored as 13 must show 13,
      // and the grid must follow, since the lines are found by code.
      if (t[0]->text() != c.codigo) {
        t[0]->setText(c.codigo);
        mostralinhas();
      }
    }
  } catch (const std::exception& e) {
    registers::avisaerro(6, e);
    return false;
  }
  return true;
}

// Adds the typed line to the report, then readies the boxes for the next one. A failure returns
// before the clearing, so nothing typed is lost.
void mang::sal_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, titulo);
    return;
  }
  try {
    // Asked of the database and not of tela_, so a header deleted at another station in the
    // meantime is noticed.
    if (!existecabecalho(common::bnc3(), t[0]->text())) {
      ui::dialogs().msgBox(QStringLiteral("O Cabeçalho ainda Não foi salvo digite o Número da OS e de enter para salvar o "
                                          "Cabeçalho."),
                           ui::vbOKOnly | ui::vbExclamation, titulo);
      return;
    }
    // Given by position, the asset number (t[11]) last. Only the length and the pressure go
    // through numerogravado; the quantity and the diameter are passed as typed.
    gravalinha(common::bnc3(), {t[0]->text(), t[2]->text(), t[5]->text(), t[6]->text(), CH->isChecked(), t[10]->text(),
                                numerogravado(m[0]->text()), numerogravado(m[1]->text()), t[13]->text(), t[11]->text()});
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
    return;
  }
  mostralinhas();
  for (int i : {5, 6, 10, 13}) t[i]->clear();
  m[0]->setText(QStringLiteral("0"));
  m[1]->setText(QStringLiteral("0"));
  CH->setChecked(false);
  t[5]->setFocus();
}

// Copies the clicked row into the entry boxes, then offers to delete it. The boxes stay filled
// when the user may not delete or answers no.
void mang::table1_Click() {
  if (!table1->moveToCurrentRow()) return;
  db::RecordSet& rs = dat2->recordset();
  const auto texto = [&rs](int i) { return rs[i].isNull() ? QString() : rs[i].text(); };
  t[5]->setText(texto(2));
  t[6]->setText(texto(3));
  // A null approval shows as not approved.
  CH->setChecked(!rs[4].isNull() && rs[4].toBool());
  t[10]->setText(texto(5));
  // A null measure shows as 0, the same value sal_Click leaves in these boxes.
  m[0]->setText(rs[6].isNull() ? QStringLiteral("0") : texto(6));
  m[1]->setText(rs[7].isNull() ? QStringLiteral("0") : texto(7));
  t[13]->setText(texto(8));
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Vc não tem autorização para Excluir!"), 48, common::shared().titulomsg);
    return;
  }
  // Two questions, the second asked only after a yes to the first; a no to either leaves the line
  // alone.
  if (!common::confirma(QStringLiteral("Deseja Excluir Esta Linha!")) || !common::confirma(QStringLiteral("Confirme?"))) return;
  try {
    // The record set must still stand on the clicked row, and the audit entry's text is made from
    // its first column before the call that deletes it.
    registers::excluilinhadalista(common::bnc3(), rs,
                                  registers::excluiu(security::usuario().usuariologado, texto(0), windowTitle()));
  } catch (const std::exception& e) {
    registers::avisaerro(8, e);
  }
  mostralinhas();
}

// Deletes the whole report after checking the right, that the header exists, and the user's
// confirmation. An empty or unknown code ends quietly.
void mang::esclui_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"), 48, titulo);
    return;
  }
  const QString codigo = t[0]->text();
  try {
    if (codigo.isEmpty() || !existecabecalho(common::bnc3(), codigo)) return;
    if (!common::confirma(QStringLiteral("Confirme?"))) return;
    // Only a deletion that reports success is audited and forgotten by the screen.
    if (excluirelatorio(common::bnc3(), codigo)) {
      // Without this, a later save under the same code would be compared with the row just
      // deleted.
      tela_ = {};
      audita(QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "), windowTitle());
    }
  } catch (const std::exception& e) {
    registers::avisaerro(9, e);
  }
}

// Only proposes a code and moves to its box. The old report stays on screen until that box is
// left, when t_LostFocus finds no header under the new code and shows the defaults.
void mang::novo_Click() {
  try {
    codigoproposto = proximocodigo(common::bnc3());
    t[0]->setText(codigoproposto);
  } catch (const std::exception& e) {
    registers::avisaerro(10, e);
  }
  t[0]->setFocus();
}

// Prints from what is stored, not from the boxes, so an unsaved report is turned away and edits
// not yet saved do not appear on paper.
void mang::impr_Click() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  try {
    if (!existecabecalho(common::bnc3(), codigo)) {
      common::exibemensagem(QStringLiteral("Ainda Não esta Salvo"), 48, common::shared().titulomsg);
      return;
    }
  } catch (const std::exception& e) {
    registers::avisaerro(11, e);
    return;
  }
  // Clears the shared request before it is filled again below, so nothing set for an earlier print
  // carries over.
  common::limparelatorio();
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não tem autorização para Imprimir"), 48, common::shared().titulomsg);
    return;
  }
  try {
    // Held to the end of this block, past the printing, so that the rows prepared for this report
    // stay in place until it has been printed. With no database open, no lock is taken.
    std::optional<db::StagingLock> trava;
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
    // Emptying comes before filling; the other way round would wipe the rows just prepared for
    // this code.
    common::executaprocedure(common::chave::BNC3, QStringLiteral("LIMPA_RELATORIO_TESTE_MANG"));
    common::executaprocedure(common::chave::BNC3, QStringLiteral("EXPORTA_RELATORIO_TESTE"), {codigo});
    common::ReportRequest& r = common::relatorio();
    r.titulorelatorio = QStringLiteral("Relatório de Teste de Componentes");
    r.nomerelatorio = QStringLiteral("relamang");
    core::imprimerelatorio();
  } catch (const std::exception& e) {
    registers::avisaerro(12, e);
  }
}

}  // namespace workshop
