/*
 * Registers client complaints, lists and filters earlier ones, keeps the list of complaint types
 * and prints a report for a period. The boxes are addressed by one index through texto and
 * poetexto, whether they are single-line or multi-line. A complaint is identified by client, date
 * and text: chave() builds that key from the boxes and tela_ holds the loaded row under it, so the
 * boxes must be filled before tela_ is told. Saving then chooses between adding, overwriting and
 * adding a second time, asking the user where needed. Database errors end in falhabanco, and
 * changes to complaints refresh the counters and the grid.
 */
#include "workshop/reclama.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/client_record.h"
#include "registers/form_menus.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace workshop {

namespace {

// The chosen text itself is handed to the filter and to periododopreset, so a reworded entry must
// be reworded where it is interpreted too. The empty first entry lets the user take a choice back.
const char* const kPresets[] = {"", "Este Mês", "7 Dias", "15 Dias", "30 Dias", "60 Dias", "90 Dias", "180 Dias", "360 Dias"};
// The order gives the index of each radio button, which filtro() turns into the matching
// ColunaData.
const char* const kColunas[] = {"Data da Reclamação", "Data do Atendimento", "Data da solução"};
const QString kSemPermissao = QStringLiteral("Voce Não tem permissao para Gravar...");

// Writes a panel of the main window's status bar, when the window is up.
void painelprincipal(int painel, const QString& texto) {
  ui::FormBase* inicio = ui::forms().loaded(QStringLiteral("inicio"));
  if (!inicio) return;
  if (auto* bar = inicio->findChild<ui::StatusBarPanels*>(QStringLiteral("StatusBar1"))) bar->setPanelText(painel, texto);
}

// With naopadrao the No button is the default, so a plain Enter does not overwrite or delete.
int pergunta(const QString& texto, bool naopadrao) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | (naopadrao ? ui::vbDefaultButton2 : 0),
                              common::shared().titulomsg);
}

}  // namespace

// Builds the main frame, the filter and the two floating panels, then binds the handlers. The
// combo boxes of types stay empty here; carregacombo1 fills them when the form loads.
reclama::reclama() : ui::FormBase(QStringLiteral("reclama")) {
  setWindowTitle(QStringLiteral("Cadastrar Reclamação por Tipo"));
  resize(1000, 660);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  opcoes->setObjectName(QStringLiteral("opc"));
  QAction* salva = registers::itemmenu(opcoes, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  registers::itemmenu(opcoes, "dica", "Para Excluir dê Duplo-Clique na Grade");
  QAction* imprime = registers::itemmenu(opcoes, "imprimir", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  QAction* fecha = registers::itemmenu(opcoes, "fechar", "&Fechar", QKeySequence(Qt::Key_F12));
  // The help items do nothing on this form.
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  registers::itemmenu(ajuda, "conteudo", "Conteúdo", QKeySequence(Qt::Key_F1));
  registers::itemmenu(ajuda, "tarvo", "Sobre");

  ui::FormBuilder b(*this);
  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  raiz->addWidget(gr);
  auto* grade = new QGridLayout(gr);
  grade->setVerticalSpacing(2);

  // The complaint's single-line boxes, each under its caption.
  auto* linha = new QGridLayout;
  // The rows are in screen order and the index is separate: box 7, the complaint date, stands
  // third. A width of 0 leaves the box free to stretch.
  const struct {
    int indice;
    const char* legenda;
    int limite;
    int largura;
  } caixas[] = {{0, "Cliente", 5, 60},
                {1, "Nome", 80, 0},
                {7, "Data da Reclamação", 10, 110},
                {2, "Data Atendimento", 10, 110},
                {3, "Data Solução", 10, 110},
                {4, "Solucionado por", 50, 0}};
  int coluna = 0;
  for (const auto& c : caixas) {
    auto* l = new QLabel(QString::fromUtf8(c.legenda), gr);
    QLineEdit* e = b.add(t, c.indice, gr);
    e->setMaxLength(c.limite);
    if (c.largura) e->setFixedWidth(c.largura);
    linha->addWidget(l, 0, coluna);
    linha->addWidget(e, 1, coluna);
    ++coluna;
  }
  linha->setColumnStretch(1, 3);
  linha->setColumnStretch(5, 2);
  grade->addLayout(linha, 0, 0, 1, 2);

  // The boxes of several lines, each in its frame.
  const auto quadro = [&](const char* legenda, const char* nome) {
    auto* g = new QGroupBox(QString::fromUtf8(legenda), gr);
    auto* v = new QVBoxLayout(g);
    v->setContentsMargins(4, 2, 4, 2);
    auto* e = b.add<QPlainTextEdit>(QString::fromLatin1(nome), g);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of being typed into the text, so the keyboard order
    // runs through these boxes as well.
    e->setTabChangesFocus(true);
    v->addWidget(e);
    return std::pair{g, e};
  };
  auto [teor, e5] = quadro("Teor da Reclamação", "t(5)");
  // The four boxes of several lines are not part of the array t, although they bear names like
  // t(5). texto and poetexto bridge this.
  t5 = e5;
  auto* tipo = new QHBoxLayout;
  tipo->addWidget(new QLabel(QStringLiteral("Tipo de Reclamação"), teor));
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), teor);
  Combo1->setEditable(false);
  Combo1->setMinimumWidth(220);
  tipo->addWidget(Combo1, 1);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), teor);
  Command2->setText(QStringLiteral("Cadastrar"));
  tipo->addWidget(Command2);
  // The cast holds because quadro gives each frame a QVBoxLayout.
  static_cast<QVBoxLayout*>(teor->layout())->addLayout(tipo);
  auto [acoes, e6] = quadro("Ações Corretivas", "t(6)");
  t6 = e6;
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), acoes);
  Command1->setText(QStringLiteral("Salvar"));
  acoes->layout()->addWidget(Command1);
  auto [imediata, e8] = quadro("Ação Imediata:", "t(8)");
  t8 = e8;
  auto [causa, e9] = quadro("Causa:", "t(9)");
  t9 = e9;
  grade->addWidget(teor, 1, 0);
  grade->addWidget(acoes, 1, 1);
  grade->addWidget(imediata, 2, 0);
  grade->addWidget(causa, 2, 1);

  // The filter of earlier complaints.
  auto* filtro = new QGroupBox(QStringLiteral("Filtrar Reclamações Anteriores"), gr);
  auto* f = new QGridLayout(filtro);
  f->setVerticalSpacing(2);
  auto* opcoesdata = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    QRadioButton* r = b.add(rd, i, filtro);
    r->setText(QString::fromUtf8(kColunas[i]));
    opcoesdata->addWidget(r);
  }
  rd[0]->setChecked(true);
  f->addLayout(opcoesdata, 0, 0, 1, 8);
  f->addWidget(new QLabel(QStringLiteral("Ver:"), filtro), 1, 0);
  Combo3 = b.add<QComboBox>(QStringLiteral("Combo3"), filtro);
  Combo3->setEditable(false);
  for (const char* p : kPresets) Combo3->addItem(QString::fromUtf8(p));
  // No entry is selected at the start; imprimir_Click relies on the index being below 0 until one
  // is chosen.
  Combo3->setCurrentIndex(-1);
  f->addWidget(Combo3, 1, 1);
  // Mind the indexes: Text4(2) is the start of the period, Text4(0) its end and Text4(1) the
  // client.
  const std::pair<int, const char*> filtros[] = {{2, "Ou Período De:"}, {0, "Até:"}, {1, "Cliente:"}};
  coluna = 2;
  for (const auto& [i, legenda] : filtros) {
    f->addWidget(new QLabel(QString::fromUtf8(legenda), filtro), 1, coluna++);
    QLineEdit* e = b.add(Text4, i, filtro);
    e->setMaxLength(i == 1 ? 5 : 10);
    e->setFixedWidth(i == 1 ? 60 : 100);
    f->addWidget(e, 1, coluna++);
    security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  }
  Command3 = b.add<QPushButton>(QStringLiteral("Command3"), filtro);
  Command3->setText(QStringLiteral("Ok"));
  // The three captions and boxes have moved coluna from 2 to 8, so the button takes column 8 and
  // the grid below spans nine columns.
  f->addWidget(Command3, 1, coluna);
  DbGrid1 = b.add<ui::DataGrid>(QStringLiteral("DbGrid1"), filtro);
  f->addWidget(DbGrid1, 2, 0, 1, coluna + 1);
  grade->addWidget(filtro, 3, 0, 1, 2);
  grade->setRowStretch(1, 2);
  grade->setRowStretch(2, 2);
  grade->setRowStretch(3, 3);

  // The type panel.
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), this);
  vbActiveContainer1->setCaption(QStringLiteral("Cadastrar Reclamação por Tipo"));
  auto* tp = new QGridLayout(vbActiveContainer1);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), vbActiveContainer1);
  Text1->setMaxLength(50);
  tp->addWidget(Text1, 0, 0);
  Command4 = b.add<QPushButton>(QStringLiteral("Command4"), vbActiveContainer1);
  Command4->setText(QStringLiteral("Ok"));
  tp->addWidget(Command4, 0, 1);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbActiveContainer1);
  tp->addWidget(DataGrid1, 1, 0, 1, 2);
  vbActiveContainer1->setGeometry(300, 120, 400, 300);
  vbActiveContainer1->hide();

  // The print panel.
  vbActiveContainer2 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer2"), this);
  vbActiveContainer2->setCaption(QStringLiteral("Imprimir"));
  auto* pp = new QGridLayout(vbActiveContainer2);
  const std::pair<int, const char*> impressos[] = {{0, "Data Inicial:"}, {1, "Data Final:"}, {2, "Cliente"}};
  for (const auto& [i, legenda] : impressos) {
    pp->addWidget(new QLabel(QString::fromUtf8(legenda), vbActiveContainer2), i, 0);
    QLineEdit* e = b.add(Text2, i, vbActiveContainer2);
    if (i == 2) e->setMaxLength(5);
    pp->addWidget(e, i, 1);
  }
  pp->addWidget(new QLabel(QStringLiteral("Tipo de Reclamação"), vbActiveContainer2), 3, 0);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), vbActiveContainer2);
  Combo2->setEditable(false);
  pp->addWidget(Combo2, 3, 1);
  const char* const opcoesimpressao[] = {"Data da Reclamação", "Data do Atendimento", "Data da Solução"};
  // The options stand in the same order as rd, so imprimir_Click can copy the choice by index.
  for (int i = 0; i < 3; ++i) {
    QRadioButton* r = b.add(Option1, i, vbActiveContainer2);
    r->setText(QString::fromUtf8(opcoesimpressao[i]));
    pp->addWidget(r, 4 + i, 0, 1, 2);
  }
  Option1[0]->setChecked(true);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), vbActiveContainer2);
  Check1->setText(QStringLiteral("Gerar Grafico"));
  pp->addWidget(Check1, 7, 0);
  Command5 = b.add<QPushButton>(QStringLiteral("Command5"), vbActiveContainer2);
  Command5->setText(QStringLiteral("Imprimir"));
  pp->addWidget(Command5, 7, 1);
  vbActiveContainer2->setGeometry(320, 100, 360, 300);
  vbActiveContainer2->hide();

  // Handlers.
  for (int i : t.indices()) {
    QLineEdit* e = t[i];
    security::frameKeys(b, *this, e);
    b.onGotFocus(e, [this, i] { t_GotFocus(i); });
    b.onLostFocus(e, [this, i] { t_LostFocus(i); });
  }
  const std::pair<int, QPlainTextEdit*> varias[] = {{5, t5}, {6, t6}, {8, t8}, {9, t9}};
  for (const auto& [i, e] : varias) {
    // i = i gives each handler its own copy of the index; before C++20 a lambda cannot capture the
    // name of a structured binding directly.
    b.onGotFocus(e, [this, i = i] { t_GotFocus(i); });
    b.onLostFocus(e, [this, i = i] { t_LostFocus(i); });
  }
  b.onLostFocus(Text4, &reclama::Text4_LostFocus);
  b.onKeyPress(Text4, [this](int, int& KeyAscii) {
    // Letters a to z become capitals by subtracting 32, so 'a' (97) is entered as 'A' (65).
    // Accented letters lie outside the range and pass unchanged.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
    security::frameKeyPress(*this, KeyAscii);
  });
  b.onLostFocus(Text2, &reclama::Text2_LostFocus);
  for (QLineEdit* e : Text2) security::frameSelectOnFocus(b, e);
  b.onKeyPress(Text2, [this](int, int& KeyAscii) {
    // Enter is consumed by setting the key to 0 and moves on to the next control of the panel.
    if (KeyAscii == 13) {
      KeyAscii = 0;
      focusNextChild();
    }
  });
  b.onClick(Command1, &reclama::salvar);
  b.onClick(Command2, &reclama::Command2_Click);
  b.onClick(Command3, &reclama::Command3_Click);
  b.onClick(Command4, &reclama::Command4_Click);
  b.onClick(Command5, &reclama::Command5_Click);
  b.onClick(DataGrid1, &reclama::DataGrid1_Click);
  b.onDblClick(DbGrid1, &reclama::DbGrid1_DblClick);
  connect(salva, &QAction::triggered, this, [this] { salvar(); });
  connect(imprime, &QAction::triggered, this, [this] { imprimir_Click(); });
  connect(fecha, &QAction::triggered, this, [this] { ui::forms().unload(objectName()); });
  // Types added or deleted in the panel reach the combo boxes only when it closes.
  connect(vbActiveContainer1, &ui::FloatingPanel::closed, this, [this] { carregacombo1(); });
}

// Lets the other methods read a box by its index without knowing its kind. An index outside the
// four multi-line ones must exist in t.
QString reclama::texto(int Index) const {
  switch (Index) {
    case 5:
      return t5->toPlainText();
    case 6:
      return t6->toPlainText();
    case 8:
      return t8->toPlainText();
    case 9:
      return t9->toPlainText();
    default:
      return t[Index]->text();
  }
}

void reclama::poetexto(int Index, const QString& valor) {
  switch (Index) {
    case 5:
      return t5->setPlainText(valor);
    case 6:
      return t6->setPlainText(valor);
    case 8:
      return t8->setPlainText(valor);
    case 9:
      return t9->setPlainText(valor);
    default:
      t[Index]->setText(valor);
  }
}

// Gathers the boxes in the field order of Reclamacao, not in index order: the complaint date, box
// 7, comes second.
Reclamacao reclama::reclamacao() const {
  return {texto(0), texto(7), texto(2), texto(3), texto(4), texto(5), texto(6), texto(8), texto(9), Combo1->currentText()};
}

// The first option is the fallback, so a column is always set even if none of the buttons is
// checked.
FiltroReclamacoes reclama::filtro() const {
  ColunaData coluna = ColunaData::Reclamacao;
  if (rd[1]->isChecked()) coluna = ColunaData::Atendimento;
  if (rd[2]->isChecked()) coluna = ColunaData::Solucao;
  return {coluna, Text4[2]->text(), Text4[0]->text(), Combo3->currentText(), Text4[1]->text().trimmed()};
}

// Clears the form, then takes over what the opener left in the shared state: a complaint date in
// textoaux and a client in codigoselecionado. The clearing has to come first, or it would wipe
// what was handed in.
void reclama::Form_Load() {
  security::frameLoad(*this);
  DbGrid1->setDataSource(db::RecordSet());
  common::limpatela(*this);
  tela_ = {};
  common::Shared& sh = common::shared();
  if (!sh.textoaux.isEmpty()) {
    ui::resumeNext([&] {
      // The conversion serves only as a check: if it throws, the two lines after it are skipped
      // and the date box stays empty.
      db::dateFromText(sh.textoaux);
      t[7]->setText(sh.textoaux);
      sh.textoaux.clear();
    });
  }
  if (!sh.codigoselecionado.isEmpty()) {
    t[0]->setText(sh.codigoselecionado);
    // The name comes from wherever rsclientes stands, without a search by code, so the opener must
    // have left it on the client handed over.
    const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
    t[1]->setText(rs.isOpen() && !rs.eof() && !rs.bof() ? rs[1].text() : QString());
  }
  try {
    carregacombo1();
    // The counters of the client handed in; no client counts nothing.
    mostracontadores(QStringLiteral("Reclamações Ainda Ñ Atendidas.: "),
                     sh.codigoselecionado.isEmpty() ? Contadores{} : contareclamacoes(common::bnc6(), sh.codigoselecionado));
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
}

// Looks up the complaint of the client and date in the boxes and shows the first one found. With
// no date there is nothing to look up and the method stops after the frame.
void reclama::Form_Activate() {
  setWindowTitle(QStringLiteral("Reclamações de Cliente"));
  security::frameActivate(*this, gr);
  if (t[7]->text().isEmpty()) return;
  // A complaint date that is no date shows nothing.
  ui::resumeNext([&] {
    const QDate data = db::dateFromText(t[7]->text());
    db::RecordSet rs = common::bnc6().query(
        QStringLiteral("SELECT * FROM [RECLAMACOES DE CLIENTE] WHERE [CODIGO DO CLIENTE] = ? AND [DATA DA RECLAMACAO] = ? "
                       "ORDER BY [DATA DA RECLAMACAO] DESC"),
        {t[0]->text(), data});
    // Client and date are what was searched for, so boxes 0 and 7 are not filled again here,
    // unlike in mostrareclamacao.
    if (rs.count() > 0) {
      // Box and column (from 0) of the stored complaint.
      const std::pair<int, int> campos[] = {{2, 2}, {3, 3}, {4, 4}, {5, 7}, {6, 8}, {8, 11}, {9, 12}};
      for (const auto& [caixa, coluna] : campos) poetexto(caixa, db::RecordSetModel::displayText(rs.valueAt(0, coluna)));
      // valueAt reads by row number, but loadedRow takes the current row, so the record set has to
      // be moved onto it first.
      rs.moveFirst();
      tela_.loaded(chave(), db::loadedRow(rs));
    }
    listacliente(t[0]->text());
  });
}

void reclama::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Runs when one of the complaint boxes gets the focus: it puts away open panels and offers today
// as the complaint date while that is empty.
void reclama::t_GotFocus(int Index) {
  vbActiveContainer2->hide();
  if (vbActiveContainer1->isVisible()) {
    vbActiveContainer1->hide();
    // Hiding the panel from here also has to bring new types into the combo boxes.
    carregacombo1();
  }
  if (t[7]->text().isEmpty()) t[7]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  // The multi-line boxes 5, 6, 8 and 9 are not in t, so the text selection is skipped for them.
  if (t.exists(Index)) ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
}

// Normalises the text, formats boxes 2 and 3 as dates and, for the client code, looks the client
// up to show name, earlier complaints and counters.
void reclama::t_LostFocus(int Index) {
  QString s = texto(Index);
  const QString padrao = common::padronizatexto(s);
  // Written back only when it differs, because setting the text of a multi-line box also resets
  // its cursor and undo history.
  if (padrao != texto(Index)) poetexto(Index, padrao);
  if ((Index == 2 || Index == 3) && !padrao.isEmpty()) {
    QString d = padrao;
    common::formatadata(d);
    t[Index]->setText(d);
  }
  if (Index != 0 || padrao.isEmpty()) return;
  bool numero = false;
  const int codigo = padrao.toInt(&numero);
  // A numeric code is padded to five digits, so 42 becomes 00042; a code with other characters is
  // searched as typed.
  if (numero) t[0]->setText(QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0')));
  try {
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
    registers::abrecliente(rs, common::bnc(), t[0]->text());
    if (rs.count() == 0) {
      common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!"));
      return;
    }
    t[1]->setText(rs[1].text());
    listacliente(t[0]->text());
    contadoresgerais();
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
}

// The client box may be disabled, and a disabled box takes no focus; the date box is used then.
void reclama::focoinicio() { (t[0]->isEnabled() ? t[0] : t[7])->setFocus(); }

// linha names the stage reached in salvar, 10 to 70; the other callers pass 0. gravando marks a
// failure during a save, whose message must say that nothing was written.
void reclama::falhabanco(int linha, const std::exception& e, bool gravando) {
  const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
  QString texto = platform::errorText(e);
  // A save that failed before the database spoke (a typed value that is no
  // date) says too that it wrote nothing.
  if (gravando && !texto.contains(QStringLiteral("Nada foi gravado"))) texto += QStringLiteral(". Nada foi gravado.");
  ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2 Na linha: %3").arg(n ? n->number() : 5).arg(texto).arg(linha),
                       ui::vbExclamation, common::shared().titulomsg);
}

// The texts are kept in painel1 and painel2 as well, so they are set even when the main window is
// not up to show them.
void reclama::mostracontadores(const QString& primeiro, const Contadores& c) {
  painel1 = primeiro + QString::number(c.abertas);
  painel2 = QStringLiteral("Total de Reclamações.: ") + QString::number(c.total);
  painelprincipal(1, painel1);
  painelprincipal(2, painel2);
}

void reclama::contadoresgerais() {
  // nullopt counts the complaints of all clients, whereas Form_Load counts those of one.
  mostracontadores(QStringLiteral("Reclamações Ñ Atendidas.: "), contareclamacoes(common::bnc6(), std::nullopt));
}

void reclama::listacliente(const QString& codigo) { DbGrid1->setDataSource(reclamacoesdocliente(common::bnc6(), codigo)); }

// Saves the boxes in one of three ways. A complaint with no equal in the table is added at once.
// Otherwise the user may overwrite the stored one, or, after saying no, add it as a second
// complaint. Saying no to both writes nothing. Client and complaint date are required beforehand.
void reclama::salvar() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(kSemPermissao);
    return;
  }
  if (t[7]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre a Data da Reclamação!"));
    t[7]->setFocus();
    return;
  }
  if (t[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre o Código do Cliente!"));
    focoinicio();
    return;
  }
  // Moves on in tens before each stage, so an error shows how far the save came: 40 means
  // overwriting, 50 adding a second time.
  int linha = 10;
  try {
    const Reclamacao r = reclamacao();
    const QString usuario = security::usuario().usuariologado;
    // A complaint loaded here takes only what its user changed; one
    // deleted meanwhile is not added again unasked.
    const QString k = chave();
    std::optional<db::LoadedRow> lido = tela_.forSave(k);
    // A complaint typed as one stored, not loaded: "Confirma Alteração?"
    // asks before it is written over.
    if (lido && lido->unread) lido.reset();
    linha = 20;
    // A new complaint is added at once, unless another station saved the
    // same one meanwhile: then, as for any complaint found, the user is asked.
    std::optional<db::LoadedRow> nova;
    // A loaded complaint that was stored takes the question path even when no equal one is found,
    // as happens when it was deleted meanwhile.
    if (reclamacoesiguais(common::bnc6(), r) == 0 && !(lido && lido->stored)) {
      linha = 30;
      // Comes back empty when another station saved the same complaint first; the branches below
      // then treat it as an existing one.
      nova = inserereclamacaonova(common::bnc6(), r, usuario);
    }
    if (nova) {
      tela_.loaded(k, *nova);
    } else if (pergunta(QStringLiteral("Confirma Alteração?"), true) == ui::vbYes) {
      linha = 40;
      QVariant id;  // the complaint the conflicting save was made over
      // Overwrites and, on a conflict, lets the user decide. On a conflict the first function
      // keeps the id of the row it was compared with, which recarrega needs to show the stored
      // state. A false result leaves counters and grid untouched.
      if (!common::gravaperguntando(
              lido,
              [&](const std::optional<db::LoadedRow>& comolido) {
                const GravacaoReclamacao g = atualizareclamacao(common::bnc6(), r, usuario, comolido);
                if (!g.conflito)
                  tela_.loaded(k, g.linha);
                else
                  id = comolido->value(QStringLiteral("id")).value_or(QVariant());
                return g.conflito;
              },
              [&] { recarrega(id); })) {
        focoinicio();
        return;
      }
    } else if (pergunta(QStringLiteral("Deseja Lançar como Nova Reclamação?"), false) == ui::vbYes) {
      linha = 50;
      // Adds the complaint although an equal one may exist, because the user has just asked for
      // that.
      tela_.loaded(k, inserereclamacao(common::bnc6(), r, usuario));
    } else {
      focoinicio();
      return;
    }
    linha = 60;
    // Only the three paths that wrote something arrive here; the others have returned.
    contadoresgerais();
    linha = 70;
    listacliente(r.cliente);
    focoinicio();
  } catch (const std::exception& e) {
    falhabanco(linha, e, true);
  }
}

// Reads the types once for the grid and once for both combo boxes. Clearing them drops the current
// choice, so this belongs to moments when the type panel closes or the form loads.
void reclama::carregacombo1() {
  try {
    DataGrid1->setDataSource(common::bnc6().query(QStringLiteral("SELECT * FROM tiporeclame ORDER BY id")));
    const QStringList tipos = tiposreclamacao(common::bnc6());
    Combo1->clear();
    Combo2->clear();
    // The print panel gets an empty first entry, which stands for no particular type; the
    // complaint itself has none.
    Combo2->addItem(QString());
    Combo1->addItems(tipos);
    Combo2->addItems(tipos);
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
}

void reclama::Command2_Click() {
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
  Text1->setFocus();
}

// Refreshes only the panel's grid and lets errors through, as both callers run it inside their own
// try block.
void reclama::mostratipos() {
  DataGrid1->setDataSource(common::bnc6().query(QStringLiteral("SELECT * FROM tiporeclame ORDER BY id")));
}

void reclama::Command4_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(kSemPermissao);
    return;
  }
  try {
    cadastratipo(common::bnc6(), Text1->text());
    mostratipos();
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
}

// A single click on a type offers to delete it. The row is checked against the record set first,
// since a click on an empty grid has no valid row; column 0 holds the id that excluitipo needs.
void reclama::DataGrid1_Click() {
  db::RecordSet* rs = DataGrid1->recordset();
  const int linha = DataGrid1->row();
  if (!security::direitos().podeexcluir || !rs || linha < 0 || linha >= rs->count()) return;
  if (pergunta(QStringLiteral("Deseja Excluir este item ?"), true) != ui::vbYes) return;
  try {
    excluitipo(common::bnc6(), db::toInteger(rs->valueAt(linha, 0)));
    mostratipos();
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
}

// Lists by the filter boxes as they stand; today is passed along so that presets such as 7 Dias
// can be worked out.
void reclama::Command3_Click() {
  try {
    DbGrid1->setDataSource(listareclamacoes(common::bnc6(), filtro(), ui::clock().today()));
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
}

// Formats the two dates of the filter, and pads and looks up its client code. An unknown client
// brings a message, but the code stays in the box.
void reclama::Text4_LostFocus(int Index) {
  QString s = Text4[Index]->text();
  if (Index != 1) {
    if (!s.isEmpty()) {
      common::formatadata(s);
      Text4[Index]->setText(s);
    }
    return;
  }
  if (s.trimmed().isEmpty()) return;
  bool numero = false;
  const int codigo = s.trimmed().toInt(&numero);
  if (numero) Text4[1]->setText(QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0')));
  try {
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
    registers::abrecliente(rs, common::bnc(), Text4[1]->text());
    if (rs.count() == 0) common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!!"));
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
}

// Loads the row for editing first and offers the deletion afterwards, so a user without that right
// can still open a complaint this way.
void reclama::DbGrid1_DblClick() {
  db::RecordSet* rs = DbGrid1->recordset();
  const int linha = DbGrid1->row();
  if (!rs || linha < 0 || linha >= rs->count()) return;
  mostrareclamacao(*rs, linha);
  // If the complaint was deleted since the grid was read, stored is false and the grid's values
  // are not taken over. tela_ is told after mostrareclamacao, because chave() reads the boxes it
  // fills.
  try {
    // The row's version now, with the values the grid read and the boxes show.
    db::LoadedRow lida = db::loadedRow(common::bnc6(), QStringLiteral("RECLAMACOES DE CLIENTE"),
                                       {QStringLiteral("id = ?"), {rs->valueAt(linha, 13)}});
    if (lida.stored)
      for (int i = 0; i < rs->fieldCount(); ++i) lida.take(rs->fieldName(i), rs->valueAt(linha, i));
    tela_.loaded(chave(), lida);
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
  if (!security::direitos().podeexcluir) return;
  if (pergunta(QStringLiteral("Deseja Excluir!"), true) != ui::vbYes) {
    // A no to the first question means the user wants to edit, so the focus goes to the complaint
    // text.
    t5->setFocus();
    return;
  }
  if (pergunta(QStringLiteral("Confirme?"), true) != ui::vbYes) return;
  try {
    // Column 13 is the complaint's id, the same one the version lookup above uses.
    excluireclamacao(common::bnc6(), db::toInteger(rs->valueAt(linha, 13)), t[2]->text(), security::usuario().usuariologado,
                     windowTitle());
    contadoresgerais();
    DbGrid1->setDataSource(reclamacoesdocliente(common::bnc6(), t[0]->text()));
  } catch (const std::exception& e) {
    falhabanco(0, e);
    // After a failed deletion the complaint stays on the screen and in tela_, as the clearing
    // below is skipped.
    return;
  }
  common::Shared& sh = common::shared();
  // The client code is put aside before limpatela empties the boxes and is put back after, so the
  // next complaint of the same client can be typed straight away.
  sh.codigoselecionado = t[0]->text();
  common::limpatela(*this);
  tela_ = {};
  t[0]->setText(sh.codigoselecionado);
  focoinicio();
}

// Fills the boxes from a given row without moving the record set. The column numbers follow the
// order of SELECT *, so they depend on the table's layout.
void reclama::mostrareclamacao(const db::RecordSet& rs, int linha) {
  // Box and column (from 0) of the row.
  const std::pair<int, int> campos[] = {{2, 2}, {3, 3}, {4, 4}, {5, 7}, {6, 8}, {8, 11}, {9, 12}, {0, 0}, {7, 1}};
  for (const auto& [caixa, coluna] : campos) poetexto(caixa, db::RecordSetModel::displayText(rs.valueAt(linha, coluna)));
  const QVariant tipo = rs.valueAt(linha, 10);
  if (!db::isNull(tipo)) {
    const int achado = Combo1->findText(tipo.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stored type missing from the list selects the last entry; with an empty list that index is
    // -1, no selection. A null type leaves the combo box as it was.
    Combo1->setCurrentIndex(achado >= 0 ? achado : Combo1->count() - 1);
  }
}

// Client, date and text together are the key, so editing one of them makes the boxes stand for
// another complaint. The separator keeps neighbouring parts from running together.
QString reclama::chave() const {
  const Reclamacao r = reclamacao();
  return r.cliente + QChar(u'\x1f') + r.data + QChar(u'\x1f') + r.teor;
}

// Shows the stored state after a conflict, searched by id because date or text may have changed.
// If the row is gone, the boxes and tela_ stay as they are.
void reclama::recarrega(const QVariant& id) {
  db::RecordSet rs = common::bnc6().query(QStringLiteral("SELECT * FROM [RECLAMACOES DE CLIENTE] WHERE id = ?"), {id});
  if (rs.count() == 0) return;
  mostrareclamacao(rs, 0);
  rs.moveFirst();
  tela_.loaded(chave(), db::loadedRow(rs));
}

// --- The print panel ------------------------------------------------------------

void reclama::imprimir_Click() {
  Text2[2]->setText(Text4[1]->text());
  if (!Text4[2]->text().isEmpty() || !Text4[0]->text().isEmpty()) {
    Text2[0]->setText(Text4[2]->text());
    Text2[1]->setText(Text4[0]->text());
  } else if (Combo3->currentIndex() >= 0) {
    // A preset without a period, returned as empty, clears both dates.
    const auto periodo = periododopreset(Combo3->currentText(), ui::clock().today());
    Text2[0]->setText(periodo ? periodo->first.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    Text2[1]->setText(periodo ? periodo->second.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  }
  for (int i = 0; i < 3; ++i)
    if (rd[i]->isChecked()) Option1[i]->setChecked(true);
  vbActiveContainer2->show();
  vbActiveContainer2->raise();
  Text2[2]->setFocus();
}

// Boxes 0 and 1 are dates and only formatted. Box 2 is a client code: it is padded and looked up,
// and unless the client is found the box is emptied and gets the focus back.
void reclama::Text2_LostFocus(int Index) {
  QString s = Text2[Index]->text();
  if (s.isEmpty()) return;
  if (Index != 2) {
    common::formatadata(s);
    Text2[Index]->setText(s);
    return;
  }
  bool numero = false;
  const int codigo = s.toInt(&numero);
  if (numero) Text2[2]->setText(QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0')));
  try {
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
    registers::abrecliente(rs, common::bnc(), Text2[2]->text());
    // Only a client that was found leaves here; a failed lookup goes on to the message below after
    // its own error.
    if (rs.count() > 0) return;
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
  common::exibemensagem(QStringLiteral("Cliente Não Cadastrado.."));
  Text2[2]->clear();
  Text2[2]->setFocus();
}

// Needs both dates, then stages the chosen complaints from bnc6 through bnc3 and prints them. An
// empty client or type is passed on as it is.
void reclama::Command5_Click() {
  common::limparelatorio();
  const auto data = [](const QString& texto) {
    std::optional<QDate> dia;
    // An unreadable date leaves dia without a value, so it is asked for just like an empty one.
    if (!texto.isEmpty()) ui::resumeNext([&] { dia = db::dateFromText(texto); });
    return dia;
  };
  const auto inicio = data(Text2[0]->text());
  if (!inicio) {
    common::exibemensagem(QStringLiteral("Entre a Data Inicial"));
    Text2[0]->setFocus();
    return;
  }
  const auto fim = data(Text2[1]->text());
  if (!fim) {
    common::exibemensagem(QStringLiteral("Entre a Data Final"));
    Text2[1]->setFocus();
    return;
  }
  setCursor(Qt::WaitCursor);
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Reclamações de Clientes");
  r.nomerelatorio = Check1->isChecked() ? QStringLiteral("reclamaG") : QStringLiteral("reclama");
  SelecaoRelatorio s;
  // The cast needs ColunaData to keep the order of the option buttons: complaint, attendance,
  // solution.
  for (int i = 0; i < 3; ++i)
    if (Option1[i]->isChecked()) s.coluna = static_cast<ColunaData>(i);
  s.inicio = *inicio;
  s.fim = *fim;
  s.cliente = Text2[2]->text();
  s.tipo = Combo2->currentText();
  try {
    // The staging copy is shared by every station: it stays locked until
    // the report is rendered.
    db::StagingLock trava(*db::connections().database());
    preparareclamacoes(common::bnc6(), common::bnc3(), s);
    // The panel closes only once the staging has succeeded; after an error there it stays open
    // with its values for another try.
    vbActiveContainer2->hide();
    core::imprimerelatorio();
  } catch (const std::exception& e) {
    falhabanco(0, e);
  }
  // Stands after the try block so that the normal cursor returns both after a print and after a
  // reported error.
  unsetCursor();
}

}  // namespace workshop
