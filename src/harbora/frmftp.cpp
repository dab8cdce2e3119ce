#include "harbora/frmftp.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "core/settings_file.h"
#include "harbora/arquivos.h"
#include "harbora/execucao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"

namespace harbora {
namespace {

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

QString nome(const char* base, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); }

}  // namespace

frmftp::frmftp(const QString& pasta) : ui::FormBase(QStringLiteral("frmftp")), pasta_(pasta) {
  setWindowTitle(QStringLiteral("Atualizar Sistema"));
  auto* grade = new QGridLayout(this);
  auto* servidores = new QGroupBox(QStringLiteral("Servidores"), this);
  servidores->setObjectName(QStringLiteral("Frame3"));
  auto* s = new QGridLayout(servidores);
  const char* rotulos[6] = {"Origem", "Destino", "Usuário", "Senha", "Usuário", "Senha"};
  const int linha[6] = {0, 0, 1, 2, 1, 2}, coluna[6] = {0, 2, 2, 2, 0, 0};
  for (int i = 0; i < 6; ++i) {
    Text2[size_t(i)] = new QLineEdit(servidores);
    Text2[size_t(i)]->setObjectName(nome("Text2", i));
    if (i == 3 || i == 5) Text2[size_t(i)]->setEchoMode(QLineEdit::Password);
    s->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), servidores), linha[i], coluna[i]);
    s->addWidget(Text2[size_t(i)], linha[i], coluna[i] + 1);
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
  s->addWidget(CommandXPFree8, 3, 3);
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

  lstDatBas = new QListWidget(this);
  lstDatBas->setObjectName(QStringLiteral("lstDatBas"));
  lstDatBas->setMaximumHeight(120);
  grade->addWidget(lstDatBas, 1, 1);

  auto* opcoes = new QGroupBox(this);
  opcoes->setObjectName(QStringLiteral("GroupXPFree2"));
  auto* o = new QGridLayout(opcoes);
  for (int i = 0; i < 20; ++i) {
    QCheckBox* c = ck[size_t(i)] = new QCheckBox(QString::fromUtf8(Opcoes[i].legenda), opcoes);
    c->setObjectName(nome("ck", i));
    c->setTristate(true);
    c->setCheckState(Opcoes[i].estado);
    c->setProperty("Tag", QString::fromUtf8(Opcoes[i].tag));
    c->setVisible(Opcoes[i].visivel);
    o->addWidget(c, i / 5, i % 5);
  }
  Check10 = new QCheckBox(QStringLiteral("Selecionar Todas"), opcoes);
  Check10->setObjectName(QStringLiteral("Check10"));
  Check2 = new QCheckBox(QStringLiteral("Checar Dados"), opcoes);
  Check2->setObjectName(QStringLiteral("Check2"));
  Command6 = new QPushButton(QStringLiteral("Transferir a Base toda"), opcoes);
  Command6->setObjectName(QStringLiteral("Command6"));
  o->addWidget(Check10, 4, 0);
  o->addWidget(Check2, 4, 1);
  o->addWidget(Command6, 4, 4);
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Check10, &QCheckBox::toggled, this, &frmftp::Check10_Click);
  grade->addWidget(opcoes, 2, 0, 1, 2);
}

void frmftp::Form_Load() {
  const Harbora& h = harbora();
  lstDatBas->clear();
  for (int i = 0; i < h.nomesbancos.size() - 1; ++i) lstDatBas->addItem(h.nomesbancos[i].toUpper());
  setWindowTitle(QStringLiteral("Atualizar Sistema"));
  // Passwords are never shown: an empty box keeps the stored one.
  Text2[0]->setText(h.servidororigem);
  Text2[4]->setText(h.usuarioorigem);
  Text2[1]->setText(h.servidorsql);
  Text2[2]->setText(h.usuariosql);
  const PontoReinicio& r = h.pontoreinicio;
  Text3->setText(r.catalogo + u',' + r.tabela + u',' + r.procedure + u',');
}

void frmftp::Text2_Changed(int Index) {
  if (Index >= 1 && Index <= 3) alterouservidor = true;
}

void frmftp::Check10_Click() {
  // Only the boxes on show: the hidden ones are chosen by the whole-base transfer.
  for (QCheckBox* c : ck)
    if (c->isVisibleTo(this) && !c->property("Tag").toString().isEmpty())
      c->setCheckState(Check10->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frmftp::CommandXPFree8_Click() { harbora().pararprocesso = true; }

bool frmftp::Command6_Click(QString* fim) {
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atenção")) != ui::vbYes)
    return false;
  for (QCheckBox* c : ck)
    if (!c->property("Tag").toString().isEmpty()) c->setCheckState(Qt::Checked);
  return CommandXPFree2_Click(fim);
}

QStringList frmftp::escolhidas() {
  tablesx.clear();
  for (QCheckBox* c : ck) {
    const QString tag = c->property("Tag").toString();
    if (c->checkState() == Qt::Checked && !tag.isEmpty()) tablesx += tag + u',';
  }
  tablesx = tablesx.toUpper();
  return tablesx.split(u',', Qt::SkipEmptyParts);
}

bool frmftp::CommandXPFree2_Click(QString* fim) {
  Harbora& h = harbora();
  h.pararprocesso = false;
  const QStringList tabelas = escolhidas();
  const QString senhadestino = Text2[3]->text().isEmpty() ? h.senhasql : Text2[3]->text();
  if (Text2[1]->text().trimmed().isEmpty() || Text2[2]->text().trimmed().isEmpty() || senhadestino.trimmed().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Preenha Corretamente os campos SERVIDORORIGEM, Usuario e Senha Por Favor"),
                         ui::vbExclamation, QStringLiteral("Atenção"));
    return false;
  }
  CommandXPFree8->show();
  CommandXPFree8->raise();
  h.servidororigem = Text2[0]->text();
  h.usuarioorigem = Text2[4]->text();
  if (!Text2[5]->text().isEmpty()) h.senhaorigem = Text2[5]->text();
  h.servidorsql = Text2[1]->text();
  h.usuariosql = Text2[2]->text();
  h.senhasql = senhadestino;
  QStringList falhasdosarquivos;
  try {
    gravaservidorx(pasta_, h.servidororigem, h.usuarioorigem, h.senhaorigem);
  } catch (const std::exception& e) {
    falhasdosarquivos << QStringLiteral("eRRO NA LINHA 300 ") + QString::fromUtf8(e.what());
  }
  if (alterouservidor) {
    try {
      core::writeSettingsFile(pasta_, {h.servidorsql, h.tipoinstalacao, h.usuariosql, h.senhasql, h.pastadados});
    } catch (const std::exception& e) {
      falhasdosarquivos << QStringLiteral("eRRO NA LINHA 370 ") + QString::fromUtf8(e.what());
    }
  }
  const QStringList catalogos = catalogosdosistema();
  bar->setRange(0, int(catalogos.size()));
  bar1->setRange(0, 0);  // busy while a catalog's tables are walked
  OpcoesExecucao opcoes;
  opcoes.parar = [] {
    QApplication::processEvents();
    return harbora().pararprocesso;
  };
  opcoes.progresso = [this, &catalogos](const QString& catalogo, const QString& tabela) {
    bar->setValue(int(catalogos.indexOf(catalogo)) + 1);
    Text3->setText(catalogo + u',' + tabela + QStringLiteral(",,"));
  };
  opcoes.andamento = [this](const QString& tabela, qint64 copiadas) {
    setWindowTitle(QStringLiteral("Atualizar Sistema - %1: %2").arg(tabela).arg(copiadas));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  opcoes.checardados = Check2->isChecked();
  Execucao e = executaatualizacao(pasta_, tabelas, opcoes);
  bar1->setRange(0, 1);
  e.falhas = falhasdosarquivos + e.falhas;
  const QString texto = textofinal(e);
  if (fim) *fim = texto;
  const int saida = e.falhas.isEmpty() && !e.resultado.parado ? 0 : 1;
  for (const MensagemErro& m : e.caixas) ui::dialogs().msgBox(m.linhas.join(u'\n'), ui::vbExclamation, m.titulo);
  ui::dialogs().msgBox(texto, saida == 0 ? ui::vbInformation : ui::vbExclamation, QStringLiteral("Atualizar Sistema"));
  CommandXPFree8->hide();
  // A damaged catalog or an unknown failure opening one: the program ends.
  if (e.fatal) ui::shell().endProgram(1);
  return true;
}

void registerForms(ui::FormRegistry& forms) {
  forms.registerForm(QStringLiteral("frmftp"), []() -> std::unique_ptr<ui::FormBase> { return std::make_unique<frmftp>(QCoreApplication::applicationDirPath()); });
}

int rodafrmftp(const QString& pasta) {
  const Inicio inicio = iniciaharbora(pasta);
  if (!inicio.avisos.isEmpty()) ui::dialogs().msgBox(inicio.avisos.join(u'\n'), ui::vbExclamation, QStringLiteral("main"));
  ui::forms().show(QStringLiteral("frmftp"), ui::ShowMode::Free);
  return QApplication::exec();
}

}  // namespace harbora
