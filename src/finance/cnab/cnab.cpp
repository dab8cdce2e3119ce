/*
 * Runs the window where a bank, its wallet and the receivables are chosen and a remittance file is
 * written. The constructor creates the data controls, lets monta build the widgets and then wires
 * the events; Form_Load fills the lists and queries, and must set the folder before the files are
 * listed. The current row of data1 is the chosen bank: the account captions are read from it, and
 * the file button refuses to go on without it. That button hands over to one writer per layout.
 * The files already in the folder are listed beside it, to be read or deleted by a double click.
 */
#include "finance/cnab/cnab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/folders.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/dates.h"
#include "core/startup_state.h"
#include "finance/collection_record.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/win/windows1252.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace finance {
namespace {

// The position here is the index of Option1, which CommandXPFree2_Click and Option1_Click test by
// number, so a change of order must be made there too.
const char* const Layouts[] = {"Itau", "Bradesco", "Brasil", "Santander", "Caixa Economica"};

}  // namespace

cnab::cnab() : ui::FormBase(QStringLiteral("cnab")) {
  setWindowTitle(QStringLiteral("Separar Dados CNAB400"));
  // These must exist before monta runs, since it binds data1 and data4 to the grids. The form is
  // their parent and deletes them.
  for (db::DataControl** d : {&data1, &data2, &data3, &data4}) *d = new db::DataControl(this);
  data1->setConnectionKey(common::chave::BNC1);
  data2->setConnectionKey(common::chave::BNC);
  data3->setConnectionKey(common::chave::BNC1);
  data4->setConnectionKey(common::chave::BNC1);

  ui::FormBuilder b(*this);
  monta(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gr);

  // The control arrays are filled by monta, so the wiring below can only come after it.
  for (int i : t.indices()) {
    security::frameSelectOnFocus(b, t[i]);
  }
  b.onKeyPress(t, &cnab::t_KeyPress);
  b.onLostFocus(t, &cnab::t_LostFocus);
  b.onClick(Option1, &cnab::Option1_Click);
  b.onClick(CommandXPFree2, &cnab::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &cnab::CommandXPFree3_Click);
  b.onClick(cmd, &cnab::cmd_Click);
  b.onClick(chelp, &cnab::chelp_Click);
  b.onClick(Check1, &cnab::Check1_Click);
  b.onDblClick(table2, &cnab::table2_DblClick);
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
  // Qt sends itemChanged for a change in any column, also one made by code. Only column 0 carries
  // the tick box, and preenchendo_ keeps the filling of the list from counting as the user's
  // ticks.
  connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int coluna) {
    if (coluna == 0 && !preenchendo_) ListView1_ItemCheck(item);
  });
}

// Builds three columns side by side with the instructions across the bottom. The indexes of t and
// chelp do not follow the order on screen, and the handlers depend on them, so a box may be moved
// but not renumbered.
void cnab::monta(ui::FormBuilder& b) {
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* todo = new QVBoxLayout(gr);
  auto* colunas = new QHBoxLayout;
  todo->addLayout(colunas, 1);
  // The index given to a help button is what chelp_Click passes on as the topic.
  const auto ajuda = [&](int i, QWidget* pai) {
    QPushButton* p = b.add(chelp, i, pai);
    p->setText(QStringLiteral("?"));
    p->setFixedWidth(24);
    return p;
  };
  // A limit of 0 leaves the length open; largura only sets the least width on screen, counted in
  // characters.
  const auto caixa = [&](int i, QWidget* pai, int limite, int largura) {
    QLineEdit* e = b.add(t, i, pai);
    if (limite > 0) e->setMaxLength(limite);
    e->setMinimumWidth(ui::boxWidthForChars(*e, largura));
    return e;
  };

  // The bank, its accounts and wallets, and the layout.
  auto* esquerda = new QVBoxLayout;
  auto* bancos = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  bancos->setTitle(QStringLiteral("Escolha o Banco"));
  auto* lb = new QGridLayout(bancos);
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), bancos);
  table2->setDataSource(data1);
  table2->setColumns({{QStringLiteral("CODIGO BANCO"), QStringLiteral("Nr")},
                      {QStringLiteral("ABREVIATURA"), QStringLiteral("Abrev")},
                      {QStringLiteral("NOME DO BANCO"), QStringLiteral("Banco")}});
  table2->setMinimumHeight(110);
  lb->addWidget(table2, 0, 0, 1, 3);
  lb->addWidget(ajuda(2, bancos), 0, 3, Qt::AlignTop);
  auto* conta = b.add<QLabel>(QStringLiteral("Label6"), bancos);
  conta->setText(QStringLiteral("Conta:"));
  lb->addWidget(conta, 1, 0);
  // These two get no caption here: legendascontas writes the account numbers of the current bank
  // on them.
  for (int i = 0; i < 2; ++i) lb->addWidget(b.add(Option3D1, i, bancos), 1, 1 + i);
  esquerda->addWidget(bancos);

  auto* carteiras = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), gr);
  carteiras->setTitle(QStringLiteral("Selecione a Carteira"));
  auto* lc = new QHBoxLayout(carteiras);
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), carteiras);
  table3->setDataSource(data4);
  table3->setColumns({{QStringLiteral("CARTEIRAS"), QStringLiteral("Cart")}, {QStringLiteral("NOME CARTEIRA"), QStringLiteral("Desc")}});
  table3->setMinimumHeight(80);
  lc->addWidget(table3);
  lc->addWidget(ajuda(6, carteiras), 0, Qt::AlignTop);
  esquerda->addWidget(carteiras);

  // Qt makes radio buttons with the same parent exclude each other. The layouts need a box of
  // their own, or choosing one would untick the Emissão or Vencimento choice, whose buttons sit
  // directly in gr.
  auto* layouts = new QGroupBox(gr);
  auto* ll = new QGridLayout(layouts);
  for (int i = 0; i < 5; ++i) {
    QRadioButton* o = b.add(Option1, i, layouts);
    o->setText(QString::fromLatin1(Layouts[i]));
    // Three to a row: index 4 goes to row 1, column 1.
    ll->addWidget(o, i / 3, i % 3);
  }
  esquerda->addWidget(layouts);
  Label4 = b.add<QLabel>(QStringLiteral("Label4"), gr);
  Label4->setWordWrap(true);
  esquerda->addWidget(Label4);
  colunas->addLayout(esquerda, 2);

  // The period, the range, the protest, the instructions, the messages and
  // the cash registers.
  auto* meio = new QVBoxLayout;
  auto* periodo = new QGridLayout;
  const char* rotulos[] = {"Data Inicial", "Data Final"};
  for (int k = 0; k < 2; ++k) {
    auto* r = b.add<QLabel>(QStringLiteral("Label1(%1)").arg(k), gr);
    r->setText(QString::fromLatin1(rotulos[k]));
    periodo->addWidget(r, 0, k);
    // The start date is t(1) and the end date t(0), the reverse of their order on screen.
    periodo->addWidget(caixa(k == 0 ? 1 : 0, gr, 10, 10), 1, k);
  }
  const char* datas[] = {"Emissão", "Vencimento"};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(opt, i, gr);
    o->setText(QString::fromUtf8(datas[i]));
    periodo->addWidget(o, 2, i);
  }
  opt[1]->setChecked(true);
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), gr);
  CommandXPFree3->setText(QStringLiteral("Ok"));
  periodo->addWidget(CommandXPFree3, 1, 2);
  ch = b.add<QCheckBox>(QStringLiteral("ch"), gr);
  ch->setText(QStringLiteral("Não Enviados"));
  periodo->addWidget(ch, 2, 2);
  meio->addLayout(periodo);

  auto* faixa = b.add<QGroupBox>(QStringLiteral("fr(6)"), gr);
  faixa->setTitle(QStringLiteral("Número da Conta "));
  auto* lf = new QGridLayout(faixa);
  auto* inicial = b.add<QLabel>(QStringLiteral("Label8"), faixa);
  inicial->setText(QStringLiteral("Inicial:"));
  lf->addWidget(inicial, 0, 0);
  // Here too the lower index is the upper end: t(4) holds the first number and t(3) the last.
  lf->addWidget(caixa(4, faixa, 11, 11), 0, 1);
  auto* final_ = b.add<QLabel>(QStringLiteral("Label9"), faixa);
  final_->setText(QStringLiteral("Final:"));
  lf->addWidget(final_, 0, 2);
  lf->addWidget(caixa(3, faixa, 11, 11), 0, 3);
  QPushButton* selecionar = b.add(cmd, 0, faixa);
  selecionar->setText(QStringLiteral("Selecionar pelos Números acima"));
  lf->addWidget(selecionar, 1, 0, 1, 3);
  lf->addWidget(ajuda(1, faixa), 1, 3, Qt::AlignRight);
  meio->addWidget(faixa);

  auto* obs = new QHBoxLayout;
  auto* rotuloobs = b.add<QLabel>(QStringLiteral("Label1(2)"), gr);
  rotuloobs->setText(QStringLiteral("OBs"));
  obs->addWidget(rotuloobs);
  obs->addWidget(caixa(2, gr, 0, 24), 1);
  meio->addLayout(obs);

  auto* protesto = new QHBoxLayout;
  pro = b.add<QCheckBox>(QStringLiteral("pro"), gr);
  pro->setText(QStringLiteral("Protestar Após"));
  protesto->addWidget(pro);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), gr);
  protesto->addWidget(Combo1);
  auto* dias = b.add<QLabel>(QStringLiteral("Label2"), gr);
  dias->setText(QStringLiteral("Dias"));
  protesto->addWidget(dias);
  protesto->addStretch();
  protesto->addWidget(ajuda(5, gr));
  meio->addLayout(protesto);

  Frame3D1 = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  Frame3D1->setTitle(QStringLiteral("Mensagens"));
  auto* lm = new QVBoxLayout(Frame3D1);
  for (int i = 0; i < 4; ++i) {
    QLineEdit* e = b.add(Text1, i, Frame3D1);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 24));
    lm->addWidget(e);
  }
  meio->addWidget(Frame3D1);

  auto* caixas = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  caixas->setTitle(QStringLiteral("Caixa"));
  auto* lx = new QGridLayout(caixas);
  for (int i = 0; i < 5; ++i) lx->addWidget(b.add(Check1, i, caixas), i / 3, i % 3);
  meio->addWidget(caixas);
  meio->addStretch();
  colunas->addLayout(meio, 2);

  // The receivables, the existing files and the file button.
  auto* direita = new QVBoxLayout;
  auto* contas = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  contas->setTitle(QStringLiteral("Contas"));
  auto* lv = new QVBoxLayout(contas);
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), contas);
  ListView1->setCheckboxes(true);
  ListView1->setMinimumWidth(420);
  lv->addWidget(ListView1, 1);
  lv->addWidget(ajuda(7, contas), 0, Qt::AlignRight);
  direita->addWidget(contas, 3);
  auto* existentes = b.add<QLabel>(QStringLiteral("Label3"), gr);
  existentes->setText(QStringLiteral("Arquivos Já Existentes"));
  direita->addWidget(existentes);
  File1 = b.add<QListWidget>(QStringLiteral("File1"), gr);
  File1->setMaximumHeight(110);
  direita->addWidget(File1, 1);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Criar Arquivo..."));
  direita->addWidget(CommandXPFree2);
  colunas->addLayout(direita, 3);

  // The two bank instructions under it all: their entries are long.
  auto* instrucoes = b.add<QGroupBox>(QStringLiteral("GroupXPFree4"), gr);
  instrucoes->setTitle(QStringLiteral("Instruções"));
  auto* li = new QHBoxLayout(instrucoes);
  for (int i = 0; i < 2; ++i) li->addWidget(b.add(Combo2, i, instrucoes), 1);
  todo->addWidget(instrucoes);
}

// With a single company there is nothing to separate, so the condition is empty and adds neither
// text nor parameters to the queries.
db::SqlCondition cnab::filtro() {
  const common::IssuingCompany& e = common::empresa();
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

// --- Loading, activation, closing -------------------------------------------

void cnab::Form_Load() {
  contaslistadas = false;
  security::frameLoad(*this);
  common::limpatela(*this);
  setWindowTitle(QStringLiteral("Separar dados Cnab 44 ") + common::empresa().cnpjempresa);
  // The folder name is joined without a separator, so pastadados has to end in one.
  pastaremessa = core::startup().pastadados + QStringLiteral("remessa/");
  common::criapasta(pastaremessa);
  // relearquivos reads both the folder and this pattern, so they are set before the call.
  padraoarquivos = QStringLiteral("*.*");
  relearquivos();
  sequenciainicial = QStringLiteral("0");
  Combo1->clear();
  Combo1->addItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05")});
  Combo1->setCurrentIndex(0);
  for (QComboBox* c : Combo2) {
    c->clear();
    // The empty first entry stands for no instruction and is the one selected at the start.
    c->addItem(QString());
    c->addItems(instrucoesbancarias());
    c->setCurrentIndex(0);
  }
  Label4->setText(QStringLiteral("Esta Versão Esta gerando os Registros 1,2,3 e 9 "));
  const db::SqlCondition f = filtro();
  // One try covers all four queries: the first that fails skips those after it, its message is
  // shown, and loading goes on.
  try {
    // The company's condition is appended straight after an existing one; "1 = 1" gives it
    // something to follow in a query that has no other.
    data1->setRecordSource(QStringLiteral("SELECT * FROM BANCOS WHERE 1 = 1") + f.sql + QStringLiteral(" ORDER BY [CODIGO BANCO]"),
                           f.params);
    data1->refresh();
    data2->setRecordSource(QStringLiteral("SELECT * FROM [CONTAS A RECEBER] WHERE CODIGO = ''") + f.sql, f.params);
    data2->refresh();
    data4->setRecordSource(QStringLiteral("SELECT * FROM CARTEIRAS WHERE BANCO = ''"));
    data4->refresh();
    data3->setRecordSource(QStringLiteral("SELECT * FROM [SEQUENCIA CNAB] ORDER BY SEQUENCIAENVIO"));
    data3->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  mostracontas({});
  ListView1->setColumns({{QStringLiteral("Lanc")}, {QStringLiteral("Emissão")}, {QStringLiteral("Venc")},
                         {QStringLiteral("Cliente")}, {QStringLiteral("Valor")}, {QStringLiteral("Titulo")}});
  // legendascontas reads the current row, so it is called only when there is a bank and after
  // moving to the first.
  if (data1->recordset().count() > 0) {
    data1->recordset().moveFirst();
    legendascontas();
  }
}

void cnab::Form_Activate() { security::frameActivate(*this, gr); }

void cnab::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void cnab::legendascontas() {
  const db::RecordSet& rs = data1->recordset();
  // Number "12345" with digit "6" gives "12345-6", without a digit "12345"; with no number the
  // caption is empty, even if there is a digit.
  const auto legenda = [&](const char* conta, const char* digito) {
    const QString c = rs[conta].text();
    if (c.isEmpty()) return QString();
    const QString d = rs[digito].text();
    return d.isEmpty() ? c : c + u'-' + d;
  };
  Option3D1[0]->setText(legenda("NUMERO DA CONTA", "digitoconta"));
  // The first account is ticked only when both its number and its digit are filled in; otherwise
  // the earlier choice stays as it was. The second is never ticked from here.
  if (!rs["NUMERO DA CONTA"].isNull() && !rs["digitoconta"].isNull()) Option3D1[0]->setChecked(true);
  Option3D1[1]->setText(legenda("NUMERO DA CONTA2", "DIGITO DA CONTA2"));
}

// --- The boxes --------------------------------------------------------------

void cnab::t_KeyPress(int, int& KeyAscii) {
  // Enter moves to the next box as Tab does; the key is set to zero so that the box does not
  // handle it as well.
  if (KeyAscii == 13) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

void cnab::t_LostFocus(int Index) {
  // Only the two period boxes hold dates; the text of the others must not be reformatted.
  if (Index != 0 && Index != 1) return;
  QString texto = t[Index]->text();
  common::formatadata(texto);
  t[Index]->setText(texto);
}

// Setting the limit also cuts a longer text that is already in the box.
void cnab::Option1_Click(int Index) {
  // Once the Caixa layout was chosen the first message line keeps to its 30 characters.
  if (Index == 4) Text1[0]->setMaxLength(30);
}

void cnab::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

// --- The file -----------------------------------------------------------------

void cnab::CommandXPFree2_Click() {
  const db::RecordSet& rs = data1->recordset();
  // The writers work from the current bank row, so an open set with rows is not enough: it must
  // also stand on one of them.
  if (!rs.isOpen() || rs.count() == 0 || rs.eof() || rs.bof()) {
    common::exibemensagem(QStringLiteral("Escolha um Banco Por Favor.."));
    return;
  }
  int escolhido = -1;
  // The buttons exclude each other, so at most one is checked and the order of this search does
  // not change the result.
  for (int i : {0, 1, 2, 4, 3})
    if (Option1[i]->isChecked()) {
      escolhido = i;
      break;
    }
  // With no layout chosen the click ends without a message.
  if (escolhido < 0) return;
  switch (escolhido) {
    case 0:
      geraremessa341();
      break;
    case 1:
      geraremessa237();
      break;
    case 3:
      geraremessa033();
      break;
    case 4:
      geraremessa104();
      break;
    // Only index 2, Brasil, gets here: it can be chosen but has no writer.
    default:
      common::exibemensagem(QStringLiteral("Este banco Não esta Disponivel!!"));
      break;
  }
}

// Emptying the list first keeps a second reading from doubling the names. It runs at loading and
// again after a deletion.
void cnab::relearquivos() {
  File1->clear();
  File1->addItems(arquivosremessa(pastaremessa, padraoarquivos));
}

// One double click serves two ends: a yes to the question deletes the file, a no opens it for
// reading.
void cnab::File1_DblClick() {
  const QListWidgetItem* item = File1->currentItem();
  if (!item) return;
  // The list shows names only; an empty path back means there is no file to act on, and the click
  // is dropped.
  const QString arquivo = arquivoremessa(pastaremessa, item->text());
  if (arquivo.isEmpty()) return;
  if (common::confirma(QStringLiteral("Deseja Excluir?"))) {
    // The right is checked before the file is touched, and a refusal ends here without opening the
    // file instead.
    if (!security::direitos().podeexcluir) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
      return;
    }
    // The message needs the item's text, so it comes before relearquivos, whose clear() deletes
    // the item. The list is read again even after a failure, to show what is really in the folder.
    if (!QFile::remove(arquivo)) common::exibemensagem(QStringLiteral("O arquivo não pôde ser excluído: ") + item->text());
    relearquivos();
    return;
  }
  // Shown for reading, in the code page the files are written in.
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    common::exibemensagem(QStringLiteral("O arquivo não pôde ser aberto: ") + item->text());
    return;
  }
  // The viewer is made on first use and kept: closing it only hides it, so the pointer stays good
  // and the next file replaces the text.
  if (!visor) {
    visor = new QPlainTextEdit;
    visor->setAttribute(Qt::WA_DeleteOnClose, false);
    visor->setReadOnly(true);
    visor->setLineWrapMode(QPlainTextEdit::NoWrap);
    visor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    visor->resize(900, 560);
    // Having no parent makes the viewer a window of its own, but then Qt does not delete it with
    // the form; this connection does.
    connect(this, &QObject::destroyed, visor, &QObject::deleteLater);
  }
  visor->setWindowTitle(item->text());
  visor->setPlainText(win::fromWindows1252(f.readAll()));
  visor->showMaximized();
}

}  // namespace finance
