/*
 * Builds the update window and drives its jobs: copying chosen tables or whole catalogs from the
 * origin to the destination, and backing up, restoring and repairing the destination's catalogs.
 * Each copy goes through roda(), which stores the logins typed, runs executaatualizacao() and
 * hands the outcome to terminaexecucao() for the closing boxes. The state the window shares with
 * the rest sits in harbora(): logins, restart point and the stop flag, which a caller of roda()
 * must clear first. The run stays on the window's own thread, so its callbacks pump the event
 * queue to keep the window alive.
 */
#include "harbora/frmftp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "core/settings_file.h"
#include "harbora/arquivos.h"
#include "harbora/catalogos.h"
#include "harbora/execucao.h"
#include "harbora/gemeas.h"
#include "harbora/manutencao.h"
#include "harbora/mudanca.h"
#include "harbora/navegadorftp.h"
#include "harbora/origem.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"

namespace harbora {
namespace {

// One option box. `tag` holds one or more TABLE;catalog entries split by commas, so an entry can't
// itself contain a comma; an empty tag makes a box that stands for no table and is skipped
// wherever tags are read. `visivel` false keeps a box out of "Selecionar Todas", though
// Command6_Click() still ticks it.
struct Opcao {
  const char* legenda;
  const char* tag;
  Qt::CheckState estado;
  bool visivel;
};

// The table options: caption, entries (TABLE;catalog) and initial state.
const Opcao Opcoes[20] = {
    {"Niveis de Materiais", "NIVEIS DE MATERIAIS;mestre", Qt::Unchecked, true},
    {"Materiais", "materiais;mestre1", Qt::Unchecked, true},
    {"Centro de custo", "CENTRO DE CUSTO;mestre1,NIVEL DE CENTRO DE CUSTO;mestre1,SECCAO DE CUSTO;mestre1", Qt::Unchecked, true},
    {"Serviços", "SERVICOS;mestre1", Qt::Unchecked, true},
    {"Serviços Extras", "SERVICO EXTRA;mestre1", Qt::Unchecked, true},
    {"Fornecedores", "CADASTRO DE FORNECEDOR;mestre1", Qt::Unchecked, true},
    {"Itens de Senha", "ITENS DE SENHA;senhas,EVITARMENU;senhas", Qt::PartiallyChecked, false},
    {"Relatorios", "relatorios;mestre2,tabela relat;mestre2", Qt::PartiallyChecked, true},
    {"Paises", "paises;mestre1", Qt::PartiallyChecked, true},
    {"Municípios", "MUNICIPIOS;mestre1", Qt::PartiallyChecked, true},
    {"Estados", "estados;mestre1", Qt::PartiallyChecked, true},
    {"Naturezas de Operação", "NATUREZAS;mestre1", Qt::Unchecked, true},
    {"Configurações do Sistema", "MULTAS;senhas", Qt::PartiallyChecked, false},
    {"WebServices", "WebServices;mestre1", Qt::PartiallyChecked, true},
    {"----", "", Qt::PartiallyChecked, false},
    {"Ajuda", "Ajuda;mestre5", Qt::PartiallyChecked, true},
    {"EMAILS", "EMAILS;emails", Qt::Checked, false},
    {"NCM", "Ncm;mestre1", Qt::PartiallyChecked, true},
    {"Siafi", "Siafi;mestre1", Qt::PartiallyChecked, true},
    {"CEST", "CEST;mestre1", Qt::PartiallyChecked, true},
};

// The catalog boxes of "Bases de Dados": caption and the catalog it copies.
struct Base {
  // Read as UTF-8 for the screen, so accents are allowed here.
  const char* legenda;
  // Read as Latin-1 and passed on as the catalog's name, so it has to stay plain ASCII.
  const char* catalogo;
};
// Tied to Check1 by position: box i shows Bases[i].legenda and catalogosmarcados() returns
// Bases[i].catalogo. A change in the number of entries also has to reach the array Check1 and the
// loop that fills it.
const Base Bases[9] = {{"Mestre", "mestre"},   {"Mestre1", "mestre1"}, {"Mestre2", "mestre2"},
                       {"Mestre3", "mestre3"}, {"Mestre4", "mestre4"}, {"Mestre5", "mestre5"},
                       {"Orçamentos", "orcamentos"}, {"Emails", "emails"}, {"Senhas", "senhas"}};

// Object name of one member of a numbered group: nome("ck", 4) gives "ck(4)".
QString nome(const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); }

}  // namespace

// Creates and wires the widgets but reads nothing from harbora(); the values come with
// Form_Load(). Widgets are owned by their Qt parents, so the raw pointers kept as members need no
// delete.
frmftp::frmftp(const QString& pasta) : ui::FormBase(QStringLiteral("frmftp")), pasta_(pasta) {
  setWindowTitle(QStringLiteral("Atualizar Sistema"));
  auto* grade = new QGridLayout(this);
  auto* servidores = new QGroupBox(QStringLiteral("Servidores"), this);
  servidores->setObjectName(QStringLiteral("Frame3"));
  auto* s = new QGridLayout(servidores);
  const char* rotulos[6] = {"Origem", "Destino", "Usuário", "Senha", "Usuário", "Senha"};
  // Grid place of each label, its field going one column to the right. Boxes 1, 2 and 3
  // (destination server, user, password) fill the right half and 0, 4 and 5 (origin) the left: box
  // 3 has its label at row 2, column 2 and its field at column 3.
  const int linha[6] = {0, 0, 1, 2, 1, 2}, coluna[6] = {0, 2, 2, 2, 0, 0};
  for (int i = 0; i < 6; ++i) {
    Text2[size_t(i)] = new QLineEdit(servidores);
    Text2[size_t(i)]->setObjectName(nome("Text2", i));
    if (i == 3 || i == 5) Text2[size_t(i)]->setEchoMode(QLineEdit::Password);
    s->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), servidores), linha[i], coluna[i]);
    s->addWidget(Text2[size_t(i)], linha[i], coluna[i] + 1);
    // textEdited fires for typing and not for setText(), so filling the boxes in Form_Load() does
    // not count as a change of server.
    connect(Text2[size_t(i)], &QLineEdit::textEdited, this, [this, i] { Text2_Changed(i); });
  }
  Text3 = new QLineEdit(servidores);
  Text3->setObjectName(QStringLiteral("Text3"));
  Text3->setReadOnly(true);
  s->addWidget(new QLabel(QStringLiteral("Iniciar Em:"), servidores), 3, 0);
  s->addWidget(Text3, 3, 1);
  CommandXPFree2 = new QPushButton(QStringLiteral("Iniciar"), servidores);
  CommandXPFree2->setObjectName(QStringLiteral("CommandXPFree2"));
  CommandXPFree8 = new QPushButton(QStringLiteral("Parar..."), servidores);
  CommandXPFree8->setObjectName(QStringLiteral("CommandXPFree8"));
  CommandXPFree8->hide();
  s->addWidget(CommandXPFree2, 3, 3);
  // Shares the cell of "Iniciar": the two buttons take turns, swapped with show(), raise() and
  // hide() as a run starts and ends.
  s->addWidget(CommandXPFree8, 3, 3);
  // The lambda drops the click's bool, which would not fit the QString* parameter; a click passes
  // no `fim`.
  connect(CommandXPFree2, &QPushButton::clicked, this, [this] { CommandXPFree2_Click(); });
  connect(CommandXPFree8, &QPushButton::clicked, this, &frmftp::CommandXPFree8_Click);
  grade->addWidget(servidores, 0, 0, 1, 2);

  auto* progresso = new QGroupBox(QStringLiteral("Atualização da Base"), this);
  progresso->setObjectName(QStringLiteral("Frame2"));
  auto* p = new QGridLayout(progresso);
  bar = new QProgressBar(progresso);
  bar->setObjectName(QStringLiteral("bar"));
  bar1 = new QProgressBar(progresso);
  bar1->setObjectName(QStringLiteral("bar1"));
  p->addWidget(new QLabel(QStringLiteral("Banco:"), progresso), 0, 0);
  p->addWidget(bar, 0, 1);
  p->addWidget(new QLabel(QStringLiteral("Tabelas:"), progresso), 1, 0);
  p->addWidget(bar1, 1, 1);
  grade->addWidget(progresso, 1, 0);

  // Makes a named button owned by `pai`. The parameter `nome` hides the function nome() inside
  // this lambda.
  const auto botao = [this](const char* legenda, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(legenda), pai);
    b->setObjectName(QLatin1String(nome));
    return b;
  };
  CommandXPFree6 = botao("Preencher as Tabelas", "CommandXPFree6", servidores);
  CommandXPFree5 = botao("Corrigir", "CommandXPFree5", servidores);
  Command4 = botao("Fazer Backup", "Command4", servidores);
  Command5 = botao("Restaurar Backup", "Command5", servidores);
  CommandXPFree9 = botao("...", "CommandXPFree9", servidores);
  Text4 = new QLineEdit(QDir::homePath() + QStringLiteral("/backup tarvendo/"), servidores);
  Text4->setObjectName(QStringLiteral("Text4"));
  // Disabled, so the path can't be typed: it changes through CommandXPFree9_Click(), which accepts
  // a folder only after pastadebackup() does.
  Text4->setEnabled(false);
  s->addWidget(CommandXPFree6, 4, 0);
  s->addWidget(CommandXPFree5, 4, 1);
  s->addWidget(Command4, 4, 2);
  s->addWidget(Command5, 4, 3);
  s->addWidget(Text4, 5, 0, 1, 3);
  s->addWidget(CommandXPFree9, 5, 3);
  connect(CommandXPFree6, &QPushButton::clicked, this, &frmftp::CommandXPFree6_Click);
  connect(CommandXPFree5, &QPushButton::clicked, this, &frmftp::CommandXPFree5_Click);
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(CommandXPFree9, &QPushButton::clicked, this, [this] { CommandXPFree9_Click(); });

  GroupXPFree1 = new QGroupBox(this);
  GroupXPFree1->setObjectName(QStringLiteral("GroupXPFree1"));
  auto* reparo = new QGridLayout(GroupXPFree1);
  lstDatBas = new QListWidget(GroupXPFree1);
  lstDatBas->setObjectName(QStringLiteral("lstDatBas"));
  lstDatBas->setMaximumHeight(120);
  CommandXPFree3 = botao("Reparar", "CommandXPFree3", GroupXPFree1);
  CommandXPFree4 = botao("Fechar", "CommandXPFree4", GroupXPFree1);
  reparo->addWidget(lstDatBas, 0, 0, 1, 2);
  Gemeas = botao("Linhas Gêmeas", "Gemeas", GroupXPFree1);
  reparo->addWidget(CommandXPFree3, 1, 0);
  reparo->addWidget(CommandXPFree4, 1, 1);
  reparo->addWidget(Gemeas, 2, 0, 1, 2);
  connect(CommandXPFree3, &QPushButton::clicked, this, [this] { CommandXPFree3_Click(); });
  connect(Gemeas, &QPushButton::clicked, this, [this] { Gemeas_Click(); });
  connect(CommandXPFree4, &QPushButton::clicked, this, &frmftp::CommandXPFree4_Click);
  GroupXPFree1->hide();
  grade->addWidget(GroupXPFree1, 1, 1);

  Frame1 = new QGroupBox(QStringLiteral("Bases de Dados"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* bases = new QGridLayout(Frame1);
  for (int i = 0; i < 9; ++i) {
    Check1[size_t(i)] = new QCheckBox(QString::fromUtf8(Bases[i].legenda), Frame1);
    Check1[size_t(i)]->setObjectName(nome("Check1", i));
    // Five boxes to a row: i = 7 lands at row 1, column 2. Nine boxes take rows 0 and 1, which
    // leaves row 2 for the buttons.
    bases->addWidget(Check1[size_t(i)], i / 5, i % 5);
  }
  Command1 = botao("Iniciar", "Command1", Frame1);
  Command3 = botao("Fechar", "Command3", Frame1);
  bases->addWidget(Command1, 2, 3);
  bases->addWidget(Command3, 2, 4);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command3, &QPushButton::clicked, this, &frmftp::Command3_Click);
  Frame1->hide();
  grade->addWidget(Frame1, 3, 0, 1, 2);

  auto* opcoes = GroupXPFree2 = new QGroupBox(this);
  opcoes->setObjectName(QStringLiteral("GroupXPFree2"));
  auto* o = new QGridLayout(opcoes);
  for (int i = 0; i < 20; ++i) {
    QCheckBox* c = ck[size_t(i)] = new QCheckBox(QString::fromUtf8(Opcoes[i].legenda), opcoes);
    c->setObjectName(nome("ck", i));
    // The third state is a grey mark that does not choose the table: escolhidas() takes
    // Qt::Checked and nothing else.
    c->setTristate(true);
    c->setCheckState(Opcoes[i].estado);
    // The entries travel with the box as a property, so the later loops over `ck` need no index
    // into Opcoes.
    c->setProperty("Tag", QString::fromUtf8(Opcoes[i].tag));
    // An explicit hide marks the box itself as hidden. Check10_Click() relies on that through
    // isHidden(), which stays false for the other boxes even while their whole group is hidden.
    c->setVisible(Opcoes[i].visivel);
    o->addWidget(c, i / 5, i % 5);
  }
  Check10 = new QCheckBox(QStringLiteral("Selecionar Todas"), opcoes);
  Check10->setObjectName(QStringLiteral("Check10"));
  Check2 = new QCheckBox(QStringLiteral("Checar Dados"), opcoes);
  Check2->setObjectName(QStringLiteral("Check2"));
  Command6 = new QPushButton(QStringLiteral("Transferir a Base toda"), opcoes);
  Command6->setObjectName(QStringLiteral("Command6"));
  Check3 = new QCheckBox(QStringLiteral("Somente Transf"), opcoes);
  Check3->setObjectName(QStringLiteral("Check3"));
  CommandXPFree7 = botao("Feche....", "CommandXPFree7", opcoes);
  o->addWidget(Check10, 4, 0);
  o->addWidget(Check2, 4, 1);
  o->addWidget(Check3, 4, 2);
  o->addWidget(CommandXPFree7, 4, 3);
  o->addWidget(Command6, 4, 4);
  connect(CommandXPFree7, &QPushButton::clicked, this, [this] { CommandXPFree7_Click(); });
  opcoes->hide();
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Check10, &QCheckBox::toggled, this, &frmftp::Check10_Click);
  grade->addWidget(opcoes, 2, 0, 1, 2);
}

frmftp::~frmftp() = default;

void frmftp::Form_Load() {
  const Harbora& h = harbora();
  navegadorftp = std::make_unique<NavegadorFtp>(pasta_, h.pastadados);
  lstDatBas->clear();
  // The last entry of nomesbancos is left out. For an empty list the bound is -1 and nothing is
  // added. Names are shown in capitals, and catalogosdalista() turns them back to lower case.
  for (int i = 0; i < h.nomesbancos.size() - 1; ++i) lstDatBas->addItem(h.nomesbancos[i].toUpper());
  setWindowTitle(QStringLiteral("Atualizar Sistema"));
  // Passwords are never shown: an empty box keeps the stored one.
  Text2[0]->setText(h.servidororigem);
  Text2[4]->setText(h.usuarioorigem);
  Text2[1]->setText(h.servidorsql);
  Text2[2]->setText(h.usuariosql);
  mostraponto();
  // Each installation's backups in a folder of its own.
  Text4->setText(pastadebackuppadrao(h));
}

// Shows the stored restart point as "catalog,table,procedure,". Called on load and again after
// each run, when it replaces the progress text that roda() wrote in the same box.
void frmftp::mostraponto() {
  // No restart point in hand: the box stays empty.
  const PontoReinicio& r = harbora().pontoreinicio;
  Text3->setText(r.vazio() ? QString() : r.catalogo + u',' + r.tabela + u',' + r.procedure + u',');
}

// Boxes 1 to 3 are the destination's login, which gravalogins() writes to the settings file only
// when this flag is set. The origin's boxes 0, 4 and 5 need no flag, since their file is written
// at each run.
void frmftp::Text2_Changed(int Index) {
  if (Index >= 1 && Index <= 3) alterouservidor = true;
}

// Unticking sets Qt::Unchecked, so boxes that began in the grey state do not go back to it.
void frmftp::Check10_Click() {
  // Only the boxes on show: the hidden ones are chosen by the whole-base transfer.
  for (QCheckBox* c : ck)
    if (!c->isHidden() && !c->property("Tag").toString().isEmpty())
      c->setCheckState(Check10->isChecked() ? Qt::Checked : Qt::Unchecked);
}

// Only raises the flag; the run ends when it next asks opcoes.parar. The click arrives while
// executaatualizacao() is still on the stack, delivered by the processEvents() call in that
// callback.
void frmftp::CommandXPFree8_Click() {
  harbora().pararprocesso = true;
  CommandXPFree2->show();
  CommandXPFree2->raise();
  CommandXPFree8->hide();
}

// Copies every table that has an option box, the hidden ones included. The ticks are set after the
// question is answered, so a refusal leaves the user's choice as it was. Returns whether the run
// was made, not whether it succeeded.
bool frmftp::Command6_Click(QString* fim) {
  GroupXPFree2->hide();
  Frame1->show();
  // The e-mail contacts are only merged by this copy: the question leaves them out.
  QStringList legendas, tabelas;
  for (QCheckBox* c : ck) {
    const QString tag = c->property("Tag").toString();
    if (tag.isEmpty() || tag.compare(QLatin1String("EMAILS;emails"), Qt::CaseInsensitive) == 0) continue;
    legendas << c->text();
    // One box can add several entries: "Centro de custo" adds three. They are in capitals, the
    // same form escolhidas() gives to the run.
    tabelas << tag.toUpper().split(u',', Qt::SkipEmptyParts);
  }
  if (!confirmasubstituicao(QStringLiteral("nas tabelas de referência (%1)").arg(legendas.join(QStringLiteral(", "))), tabelas))
    return false;
  for (QCheckBox* c : ck)
    if (!c->property("Tag").toString().isEmpty()) c->setCheckState(Qt::Checked);
  // roda() does not clear the flag itself; left set by an earlier stop, it would make the run stop
  // at its first check.
  harbora().pararprocesso = false;
  // The rest of the base is the next step: the catalogs of "Bases de
  // Dados", all ticked for its "Iniciar".
  const bool rodou = roda(Corrida::Escolhidas, escolhidas(), fim, [](const Execucao& e) {
    // Runs after the copy, and only when roda() finds that it was neither stopped nor fatal.
    QStringList l{QStringLiteral("Copiadas só as tabelas de referência: %1.")
                      .arg(e.resultado.copiadas.isEmpty() ? QStringLiteral("nenhuma") : e.resultado.copiadas.join(QStringLiteral(", ")))};
    l << linhasmantidas(e.resultado.mantidas);
    l << QStringLiteral("Não foram copiados a empresa, os clientes, as notas, as contas, os usuários nem as demais tabelas: "
                        "para copiá-los, marque os catálogos em \"Bases de Dados\" e clique em \"Iniciar\".");
    return l;
  });
  // Done even when the run was refused for an incomplete login or stopped half way.
  for (QCheckBox* c : Check1) c->setChecked(true);
  Command1->setFocus();
  return rodou;
}

// Rebuilds `tablesx` from the fully ticked boxes, in box order. With Paises and Estados ticked it
// becomes "PAISES;MESTRE1,ESTADOS;MESTRE1," and the result has two entries; the closing comma
// would give a third, empty one without SkipEmptyParts. No tick gives an empty list.
QStringList frmftp::escolhidas() {
  tablesx.clear();
  for (QCheckBox* c : ck) {
    const QString tag = c->property("Tag").toString();
    if (c->checkState() == Qt::Checked && !tag.isEmpty()) tablesx += tag + u',';
  }
  tablesx = tablesx.toUpper();
  return tablesx.split(u',', Qt::SkipEmptyParts);
}

// Moves the boxes into harbora() and then to the files. Returns false, with nothing changed, when
// the destination's server, user or password is blank. A file that can't be written does not stop
// the run, which works from harbora(); its message goes to `falhasdosarquivos` for the closing
// box.
bool frmftp::gravalogins(QStringList& falhasdosarquivos) {
  Harbora& h = harbora();
  // The password box starts empty, so an empty box means the stored password; that one has to
  // exist for the check below to pass.
  const QString senhadestino = Text2[3]->text().isEmpty() ? h.senhasql : Text2[3]->text();
  if (Text2[1]->text().trimmed().isEmpty() || Text2[2]->text().trimmed().isEmpty() || senhadestino.trimmed().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Preenha Corretamente os campos SERVIDORORIGEM, Usuario e Senha Por Favor"),
                         ui::vbExclamation, QStringLiteral("Atenção"));
    return false;
  }
  h.servidororigem = Text2[0]->text();
  h.usuarioorigem = Text2[4]->text();
  if (!Text2[5]->text().isEmpty()) h.senhaorigem = Text2[5]->text();
  h.servidorsql = Text2[1]->text();
  h.usuariosql = Text2[2]->text();
  h.senhasql = senhadestino;
  try {
    gravaservidorx(pasta_, h.servidororigem, h.usuarioorigem, h.senhaorigem);
  } catch (const std::exception& e) {
    falhasdosarquivos << QStringLiteral("eRRO NA LINHA 300 ") + QString::fromUtf8(e.what());
  }
  // Separate from the origin's try block, so a failure in one file does not keep the other from
  // being written.
  if (alterouservidor) {
    try {
      core::writeSettingsFile(pasta_, {h.servidorsql, h.tipoinstalacao, h.usuariosql, h.senhasql, h.pastadados});
    } catch (const std::exception& e) {
      falhasdosarquivos << QStringLiteral("eRRO NA LINHA 370 ") + QString::fromUtf8(e.what());
    }
  }
  return true;
}

bool frmftp::CommandXPFree2_Click(QString* fim) {
  harbora().pararprocesso = false;
  return roda(Corrida::Atualizacao, escolhidas(), fim);
}

// The one path for the update, chosen-table and whole-catalog runs. The logins are stored first
// because the run reads them from harbora(). `depois` adds lines to the closing text, and `fim`,
// when given, receives that text. False means the logins were refused and nothing ran.
bool frmftp::roda(Corrida corrida, const QStringList& tabelas, QString* fim,
                  const std::function<QStringList(const Execucao&)>& depois) {
  QStringList falhasdosarquivos;
  if (!gravalogins(falhasdosarquivos)) return false;
  // The update run says where it resumes before it starts.
  if (const QString aviso = corrida == Corrida::Atualizacao ? avisoderetomada() : QString(); !aviso.isEmpty())
    ui::dialogs().msgBox(aviso, ui::vbInformation, QStringLiteral("Atualizar Sistema"));
  CommandXPFree8->show();
  CommandXPFree8->raise();
  const QStringList catalogos = catalogosdosistema();
  bar->setRange(0, int(catalogos.size()));
  // Qt shows a bar with the range 0 to 0 as busy; the setRange(0, 1) after the run ends that.
  bar1->setRange(0, 0);  // busy while a catalog's tables are walked
  OpcoesExecucao opcoes;
  opcoes.corrida = corrida;
  // The run asks this between steps. Pumping events here is what lets a click on "Parar..." be
  // handled, so that the flag read on the next line can have changed.
  opcoes.parar = [] {
    QApplication::processEvents();
    return harbora().pararprocesso;
  };
  opcoes.progresso = [this, &catalogos](const QString& catalogo, const QString& tabela) {
    // The first catalog gives 0 + 1 = 1 and the last fills the bar. A name not in the list gives
    // -1 + 1 = 0, an empty bar. `catalogos` is captured by reference, which holds because it
    // outlives the call that uses it.
    bar->setValue(int(catalogos.indexOf(catalogo)) + 1);
    Text3->setText(catalogo + u',' + tabela + QStringLiteral(",,"));
  };
  opcoes.andamento = [this](const QString& tabela, qint64 copiadas) {
    setWindowTitle(QStringLiteral("Atualizar Sistema - %1: %2").arg(tabela).arg(copiadas));
    // Repaints the title without taking clicks or keys: these stay queued until opcoes.parar pumps
    // events, so a stop is taken up there and not in the middle of a progress report.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  opcoes.checardados = Check2->isChecked();
  Execucao e = executaatualizacao(pasta_, tabelas, opcoes);
  bar1->setRange(0, 1);
  mostraponto();
  // The settings files' failures come first in the list, and any of them turns the closing box
  // into a warning even when every table was copied.
  e.falhas = falhasdosarquivos + e.falhas;
  // What the caller adds tells of a run that went to its end.
  const QStringList mais = depois && !e.resultado.parado && !e.fatal ? depois(e) : QStringList();
  // `depois` has to run before this line, since `e` is moved away here.
  return terminaexecucao(std::move(e), fim, mais);
}

// Shows what a run did and puts the buttons back. Returns true for failed and stopped runs too: it
// tells that a run took place, while success shows in the text and the icon.
bool frmftp::terminaexecucao(Execucao e, QString* fim, const QStringList& mais) {
  // Counted among the failures before the text is made, so that textofinal() sees the repairs and
  // a run with a repair closes with a warning.
  e.falhas << e.textosdosreparos;
  const QString texto = mais.isEmpty() ? textofinal(e) : textofinal(e) + QStringLiteral("\n\n") + mais.join(u'\n');
  if (fim) *fim = texto;
  // 0 needs both no failure and no stop: a run stopped by the user with an empty failure list
  // still gives 1.
  const int saida = e.falhas.isEmpty() && !e.resultado.parado ? 0 : 1;
  for (const MensagemErro& m : e.caixas) ui::dialogs().msgBox(m.linhas.join(u'\n'), ui::vbExclamation, m.titulo);
  ui::dialogs().msgBox(texto, saida == 0 ? ui::vbInformation : ui::vbExclamation, QStringLiteral("Atualizar Sistema"));
  CommandXPFree8->hide();
  CommandXPFree2->show();
  // A damaged catalog or an unknown failure opening one: the program ends,
  // the damaged catalog checked and repaired first (executaatualizacao).
  if (e.fatal) ui::shell().endProgram(1);
  return true;
}

// Opens the option panel with these boxes back in the grey state, so a tick left on Paises (8) no
// longer counts. "Iniciar" stays disabled until CommandXPFree7_Click() or Command3_Click() enables
// it again.
void frmftp::CommandXPFree6_Click() {
  for (const int i : {6, 7, 8, 9, 10, 12, 13}) ck[size_t(i)]->setCheckState(Qt::PartiallyChecked);
  GroupXPFree2->show();
  CommandXPFree2->setEnabled(false);
}

// Closes the option panel. With "Somente Transf" ticked it first copies the ticked tables, and if
// the logins are refused the panel stays open for another try.
bool frmftp::CommandXPFree7_Click(QString* fim) {
  if (Check3->isChecked()) {
    harbora().pararprocesso = false;
    if (!roda(Corrida::Escolhidas, escolhidas(), fim)) return false;
  }
  GroupXPFree2->hide();
  CommandXPFree2->setEnabled(true);
  return true;
}

void frmftp::CommandXPFree5_Click() { GroupXPFree1->show(); }
void frmftp::CommandXPFree4_Click() { GroupXPFree1->hide(); }
// Also re-enables "Iniciar": Command6_Click() swaps the option panel for this one, so the panel's
// own closing button is out of reach by then.
void frmftp::Command3_Click() {
  Frame1->hide();
  CommandXPFree2->setEnabled(true);
}

QStringList frmftp::catalogosdalista() const {
  QStringList r;
  for (int i = 0; i < lstDatBas->count(); ++i)
    if (!lstDatBas->item(i)->text().isEmpty()) r << lstDatBas->item(i)->text().toLower();
  return r;
}

namespace {

// The catalogs behind the ticked boxes, in the boxes' order: each box
// copies the catalog its caption names.
QStringList catalogosmarcados(const std::array<QCheckBox*, 9>& caixas) {
  QStringList r;
  for (size_t i = 0; i < caixas.size(); ++i)
    if (caixas[i]->checkState() == Qt::Checked) r << QString::fromLatin1(Bases[i].catalogo);
  return r;
}

bool confirma(const QString& pergunta) {
  // "No" is the default button, so a stray Enter replaces nothing, and any answer other than Yes
  // counts as a refusal.
  return ui::dialogs().msgBox(pergunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Atenção")) ==
         ui::vbYes;
}

void mostrafalhas(const QStringList& falhas) {
  ui::dialogs().msgBox(QStringLiteral("Erro: ") + falhas.join(u'\n'), ui::vbExclamation, QStringLiteral("Atenção"));
}

// The destination, or null after its failure was shown.
std::unique_ptr<db::Database> destinoaberto() {
  // Only database errors are turned into a message and null; any other exception goes on to the
  // caller. Callers just return on null, since the user has already been told.
  try {
    return abredestino();
  } catch (const db::DbError& e) {
    mostrafalhas({e.nativeText()});
    return nullptr;
  }
}

}  // namespace

bool frmftp::confirmasubstituicao(const QString& onde, const QStringList& tabelas) {
  const QString simples = QStringLiteral("Confirme?");
  // A server not named or not answering yet is told by the run's own failure.
  if (harbora().servidorsql.trimmed().isEmpty()) return confirma(simples);
  // Two levels of failure. An origin that can't be opened or read only empties the list of kept
  // tables, and the detailed question is still asked. A destination that fails falls back to the
  // plain "Confirme?", so the user is asked in either case.
  try {
    std::unique_ptr<db::Database> destino = abredestino();
    // The tables the copy keeps as they are, when the origin answers; one that does not is told by the run.
    QStringList mantidas;
    const Harbora& h = harbora();
    if (!h.servidororigem.trimmed().isEmpty()) {
      try {
        mantidas = mantidasnoservidor(*destino, *Origem::abre(h.servidororigem, h.usuarioorigem, h.senhaorigem), tabelas);
      } catch (const db::DbError&) {
        mantidas.clear();
      }
    }
    return confirma(perguntadesubstituicao(onde, registrosnoservidor(*destino, tabelas), ultimasgravacoes(*destino, 5), mantidas));
  } catch (const db::DbError&) {
    return confirma(simples);
  }
}

// Copies whole catalogs. The order matters: the user confirms, the backup is made, and only then
// does the run start. Returns false without copying when no box is ticked, the user refuses, the
// backup fails or the logins are refused.
bool frmftp::Command1_Click(QString* fim) {
  const QStringList catalogos = catalogosmarcados(Check1);
  if (catalogos.isEmpty()) return false;
  QStringList tabelas;
  for (const QString& c : catalogos)
    for (const db::TableDef* t : db::schema().tablesOf(c)) tabelas << (t->name + u';' + c).toUpper();
  if (!confirmasubstituicao(QStringLiteral("nos catálogos %1").arg(catalogos.join(QStringLiteral(", ")).toUpper()), tabelas))
    return false;
  // The catalogs as they stand are kept in a backup of this run before any row is replaced.
  const QString backup = fazbackup(catalogos);
  if (backup.isEmpty()) return false;
  harbora().pararprocesso = false;
  // The data folder's files go with the rows: copied from an embedded
  // origin's folder, listed for a server's.
  return roda(Corrida::Toda, tabelas, fim, [backup](const Execucao& e) {
    // Read here and not captured earlier, because roda() has meanwhile stored the logins typed in
    // the boxes.
    const Harbora& h = harbora();
    QStringList l = linhasdacopia(e.resultado);
    // As part of `depois` this waits for a run that reached its end: after a stopped or fatal run
    // no file of the data folder is copied.
    l << (origemembutida(h.servidororigem) ? linhasdapasta(copiapastadedados(h.servidororigem.trimmed(), h.pastadados))
                                           : arquivosacopiar(h.pastadados));
    l << QStringLiteral("O servidor como estava antes da cópia ficou no backup %1").arg(QDir::toNativeSeparators(backup));
    return l;
  });
}

bool frmftp::Gemeas_Click() {
  std::unique_ptr<db::Database> destino = destinoaberto();
  if (!destino) return false;
  // Works on a bare pointer to the connection. `destino` is declared first and so is destroyed
  // after the form; keep that order.
  gemeas lista(destino.get());
  ui::dialogs().runModal(lista);
  return true;
}

// Checks and repairs the selected catalog, then offers the next steps in turn: recovery into a new
// file, then a backup. True means the catalog was repaired or recovered, the latter even when rows
// were lost; making the backup still returns false.
bool frmftp::CommandXPFree3_Click() {
  QListWidgetItem* item = lstDatBas->currentItem();
  // A list can have a current item that is not selected, so both are tested.
  if (!item || !item->isSelected()) return false;
  std::unique_ptr<db::Database> destino = destinoaberto();
  if (!destino) return false;
  const QString catalogo = item->text().toLower();
  const ResultadoReparo r = reparaempastaprivada(*destino, catalogo);
  if (r.reparado()) {
    ui::dialogs().msgBox(QStringLiteral("Pronto!!"), ui::vbInformation, QStringLiteral("Atenção"));
    return true;
  }
  ui::dialogs().msgBox(textodoreparo(r, *destino), ui::vbExclamation, QStringLiteral("Atenção"));
  // An embedded catalog still damaged may be recovered into a new file, only when the user says so.
  if (r.erro.isEmpty() && destino->backend() == db::Backend::Sqlite &&
      ui::dialogs().msgBox(QStringLiteral("Deseja recuperar o catálogo %1 num arquivo novo? O arquivo danificado ficará guardado ao lado.").arg(catalogo),
                           ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atenção")) == ui::vbYes) {
    const ResultadoRecuperacao recuperacao = recuperabanco(*destino, catalogo);
    if (recuperacao.ok) {
      // By now the catalog's path leads to the recovered file, and `danificado` names the damaged
      // one kept aside; comparing the two gives the lost rows.
      const std::vector<LinhasPerdidas> perdidas = linhasperdidas(catalogo, recuperacao.danificado, destino->catalogFile(catalogo));
      ui::dialogs().msgBox(textodarecuperacao(catalogo, recuperacao.danificado, perdidas),
                           perdidas.empty() ? ui::vbInformation : ui::vbExclamation, QStringLiteral("Atenção"));
      return true;
    }
    ui::dialogs().msgBox(QStringLiteral("A recuperação de %1 falhou: %2\nO arquivo do catálogo não foi alterado.").arg(catalogo, recuperacao.erro),
                         ui::vbExclamation, QStringLiteral("Atenção"));
  }
  // The file is kept as it is: a backup of it is the next step offered.
  if (r.erro.isEmpty() &&
      ui::dialogs().msgBox(QStringLiteral("Deseja fazer o backup agora?"), ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atenção")) == ui::vbYes)
    Command4_Click();
  return false;
}

// Backs up `catalogos` and returns the folder made for this run. An empty string means failure,
// already shown to the user, so callers only have to stop.
QString frmftp::fazbackup(const QStringList& catalogos) {
  const QString pasta = pastadebackup(Text4->text());
  if (pasta.isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Caminho Inválido.."), ui::vbExclamation, QStringLiteral("Atenção"));
    return {};
  }
  std::unique_ptr<db::Database> destino = destinoaberto();
  if (!destino) return {};
  const ResultadoBackup b = backupgeral(*destino, pasta, catalogos, harbora().pastadados, ui::clock().now());
  // One failure is enough: a partly made backup counts as none, which keeps Command1_Click() from
  // replacing rows on the strength of it.
  if (!b.ok()) {
    mostrafalhas(b.falhas());
    return {};
  }
  return b.pastaexecucao;
}

bool frmftp::Command4_Click() {
  const QString feito = fazbackup(catalogosdalista());
  if (feito.isEmpty()) return false;
  ui::dialogs().msgBox(QStringLiteral("Copie os arquivos!!\n") + QDir::toNativeSeparators(feito), ui::vbExclamation,
                       QStringLiteral("Atenção"));
  ui::shell().openDocument(feito);
  return true;
}

// Restores the listed catalogs from a chosen folder. Nothing is replaced until the folder is
// accepted, every catalog has passed the check and the user has said yes.
bool frmftp::Command5_Click() {
  const QString pasta = pastadebackup(Text4->text());
  // The folder dialog opens at today's backups, or with no starting folder when the path in Text4
  // is not accepted.
  const QString inicio = pasta.isEmpty() ? QString() : pastadodia(pasta, ui::clock().today());
  const QString escolhida = pastadebackup(ui::dialogs().folderName(QStringLiteral("Selecione uma Pasta"), inicio));
  if (escolhida.isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Caminho Inválido.."), ui::vbExclamation, QStringLiteral("Atenção"));
    return false;
  }
  std::unique_ptr<db::Database> destino = destinoaberto();
  if (!destino) return false;
  const QStringList catalogos = catalogosdalista();
  // Checked for all catalogs beforehand, so one refused catalog stops the whole restore instead of
  // leaving some catalogs restored and others not.
  const std::vector<ResultadoCatalogo> recusados = verificarestauracao(*destino, escolhida, catalogos);
  if (!recusados.empty()) {
    QStringList linhas;
    for (const ResultadoCatalogo& r : recusados) linhas << r.catalogo + QStringLiteral(": ") + r.erro;
    mostrafalhas(linhas);
    return false;
  }
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atenção")) != ui::vbYes)
    return false;
  QStringList linhas;
  bool ok = true;
  for (const ResultadoCatalogo& r : restauracaogeral(*destino, escolhida, catalogos)) {
    linhas << r.catalogo + QStringLiteral(": ") + (r.ok ? QStringLiteral("restaurado") : r.erro);
    // One failure makes the result false for good, while the loop goes on to give each catalog its
    // own line.
    ok = ok && r.ok;
  }
  ui::dialogs().msgBox(linhas.join(u'\n'), ok ? ui::vbInformation : ui::vbExclamation, QStringLiteral("Atenção"));
  return ok;
}

bool frmftp::CommandXPFree9_Click() {
  const QString pasta = pastadebackup(ui::dialogs().folderName(QStringLiteral("Selecione uma Pasta"), Text4->text()));
  if (pasta.isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Caminho Inválido.."), ui::vbExclamation, QStringLiteral("Atenção"));
    return false;
  }
  Text4->setText(pasta);
  return true;
}

void registerForms(ui::FormRegistry& forms) {
  // The form is created when the registry calls this lambda, not at registration;
  // applicationDirPath() needs the application object to exist by then.
  forms.registerForm(QStringLiteral("frmftp"), []() -> std::unique_ptr<ui::FormBase> { return std::make_unique<frmftp>(QCoreApplication::applicationDirPath()); });
}

int rodafrmftp(const QString& pasta) {
  // Has to come before the form is shown, because Form_Load() fills the boxes from harbora().
  // Warnings are shown but do not keep the window from opening.
  const Inicio inicio = iniciaharbora(pasta);
  if (!inicio.avisos.isEmpty()) ui::dialogs().msgBox(inicio.avisos.join(u'\n'), ui::vbExclamation, QStringLiteral("main"));
  ui::forms().show(QStringLiteral("frmftp"), ui::ShowMode::Free);
  return QApplication::exec();
}

}  // namespace harbora
