#include "workshop/nr23.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/form_frame.h"

namespace workshop {

namespace {

// The label row's boxes: their index and label.
struct Caixa {
  int indice;
  const char* legenda;
};
const Caixa kCaixas[] = {{1, "Cilindro"},  {2, "Mes/Ano Fabric"}, {3, "Ultimo Tst"}, {4, "Patrimonio"}, {5, "Tipo"},
                         {6, "Capacidade"}, {7, "Peso Cheio"},    {45, "Selo"},      {46, "Prox I/Rec"}, {47, "Prox Teste"}};

// The warranty lines' typed lengths.
constexpr int kLinhaGarantia[10] = {38, 28, 30, 25, 25, 28, 28, 28, 21, 20};

}  // namespace

nr23::nr23() : ui::FormBase(QStringLiteral("nr23")) {
  setWindowTitle(QStringLiteral("Termo de Garantia"));
  ui::FormBuilder b(*this);

  auto* menus = new QMenuBar(this);
  QMenu* opt = menus->addMenu(QStringLiteral("&Opções"));
  opt->setObjectName(QStringLiteral("Opt"));
  gerar = registers::itemmenu(opt, "gerar", "&Gerar", QKeySequence(Qt::Key_F2));
  cadtex = registers::itemmenu(opt, "cadtex", "Cadastrar Texto Garantia");
  pnt = opt->addMenu(QStringLiteral("Imprimir"));
  pnt->setObjectName(QStringLiteral("pnt"));
  prn1 = registers::itemmenu(pnt, "prn1", "Etiquetas Nr23", QKeySequence(Qt::CTRL | Qt::Key_P));
  qrc = registers::itemmenu(pnt, "qrc", "Etiqueta nr23 C QR Code");
  validade = registers::itemmenu(pnt, "validade", "Formato &Validade", QKeySequence(Qt::Key_F3));
  ncil = registers::itemmenu(pnt, "ncil", "Validade sem Nº Cilindro", QKeySequence(Qt::Key_F4));
  barra = pnt->addMenu(QStringLiteral("Etiqueta Codigo de Barras"));
  barra->setObjectName(QStringLiteral("barra"));
  atualon = registers::itemmenu(barra, "atualon", "Somente Atual", QKeySequence(Qt::Key_F5));
  alsep1 = registers::itemmenu(barra, "alsep1", "Todas as Separadas", QKeySequence(Qt::Key_F6));
  gracod = pnt->addMenu(QStringLiteral("Garantia Com Código Barras"));
  gracod->setObjectName(QStringLiteral("gracod"));
  codatua = registers::itemmenu(gracod, "codatua", "Somente Atual", QKeySequence(Qt::Key_F7));
  allsep = registers::itemmenu(gracod, "allsep", "Todas as Separadas", QKeySequence(Qt::Key_F8));
  gqr = pnt->addMenu(QStringLiteral("Garantia Com QR Code"));
  gqr->setObjectName(QStringLiteral("gqr"));
  sauqr = registers::itemmenu(gqr, "sauqr", "Somente Atual");
  tdqr = registers::itemmenu(gqr, "tdqr", "Todas Separadas");
  opt->addSeparator();
  sai = registers::itemmenu(opt, "sai", "Fechar", QKeySequence(Qt::Key_F12));
  // The help entries have no action on this form.
  QMenu* hp = menus->addMenu(QStringLiteral("?"));
  hp->setObjectName(QStringLiteral("hp"));
  registers::itemmenu(hp, "conteudo", "Conteudo", QKeySequence(Qt::Key_F1));
  registers::itemmenu(hp, "sobre", "Sobre o Tarvendo 10.0", QKeySequence(Qt::CTRL | Qt::Key_N));

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* quadro = new QVBoxLayout(gr);

  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("O.S.:"), gr));
  QLineEdit* os = b.add(T, 0, gr);
  os->setMinimumWidth(130);
  topo->addWidget(os);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("ok"));
  topo->addWidget(CommandXPFree1);
  topo->addSpacing(20);
  b.add(Option1, 0, gr)->setText(QStringLiteral("Ordem Patrimonio"));
  b.add(Option1, 1, gr)->setText(QStringLiteral("Ordem de Digitação"));
  Option1[1]->setChecked(true);
  topo->addWidget(Option1[0]);
  topo->addWidget(Option1[1]);
  topo->addStretch();
  quadro->addLayout(topo);

  auto* linha = new QGridLayout;
  for (int i = 0; i < 10; ++i) {
    const Caixa& c = kCaixas[i];
    QLineEdit* e = b.add(T, c.indice, gr);
    e->setEnabled(false);
    linha->addWidget(new QLabel(QString::fromUtf8(c.legenda), gr), (i / 5) * 2, i % 5);
    linha->addWidget(e, (i / 5) * 2 + 1, i % 5);
  }
  quadro->addLayout(linha);

  Frame3D1 = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  Frame3D1->setTitle(QStringLiteral("Peças Substituídas"));
  auto* pecas = new QGridLayout(Frame3D1);
  pecas->setVerticalSpacing(2);
  pecas->addWidget(new QLabel(QStringLiteral("Codigo"), Frame3D1), 0, 0);
  pecas->addWidget(new QLabel(QStringLiteral("Descrição"), Frame3D1), 0, 1);
  pecas->addWidget(new QLabel(QStringLiteral("Quant"), Frame3D1), 0, 2);
  for (int k = 1; k <= 12; ++k) {
    QLineEdit* codigo = b.add(T, 3 * k + 5, Frame3D1);
    codigo->setMaxLength(5);
    codigo->setFixedWidth(70);
    QLineEdit* nome = b.add(T, 3 * k + 6, Frame3D1);
    nome->setMaxLength(90);
    nome->setMinimumWidth(420);
    QLineEdit* quant = b.add(T, 3 * k + 7, Frame3D1);
    quant->setMaxLength(3);
    quant->setFixedWidth(50);
    pecas->addWidget(codigo, k, 0);
    pecas->addWidget(nome, k, 1);
    pecas->addWidget(quant, k, 2);
    for (QLineEdit* e : {codigo, nome, quant})
      connect(e, &QLineEdit::textEdited, this, [this] { alterado_ = true; });
  }
  quadro->addWidget(Frame3D1);

  // The label cursor's bar.
  dados = new db::DataControl(this);
  dados->setConnectionKey(QStringLiteral("BNC3"));
  barradados = b.add<QWidget>(QStringLiteral("dados"), gr);
  auto* nav = new QHBoxLayout(barradados);
  nav->setContentsMargins(0, 0, 0, 0);
  const auto botao = [&](const char* nome, const char* texto, void (nr23::*acao)()) {
    QToolButton* t = b.add<QToolButton>(QString::fromLatin1(nome), barradados);
    t->setText(QString::fromUtf8(texto));
    connect(t, &QToolButton::clicked, this, [this, acao] { (this->*acao)(); });
    return t;
  };
  nav->addWidget(botao("dados_primeira", "|<", &nr23::primeira));
  nav->addWidget(botao("dados_anterior", "<", &nr23::anterior));
  legendadados = b.add<QLabel>(QStringLiteral("legendadados"), barradados);
  legendadados->setText(
      QStringLiteral("Clique aqui para mover-se para a Anterior/Proxima ou Inicio/Final do arquivo de etiquetas"));
  legendadados->setAlignment(Qt::AlignCenter);
  legendadados->setFrameShape(QFrame::Panel);
  nav->addWidget(legendadados, 1);
  nav->addWidget(botao("dados_proxima", ">", &nr23::proxima));
  nav->addWidget(botao("dados_ultima", ">|", &nr23::ultima));
  quadro->addWidget(barradados);

  auto* botoes = new QHBoxLayout;
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), gr);
  CommandXPFree3->setText(QStringLiteral("Imprimir Nr23"));
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), gr);
  CommandXPFree4->setText(QStringLiteral("Imprimir Garantia"));
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), gr);
  CommandXPFree5->setText(QStringLiteral("Imprimir QRCode"));
  botoes->addStretch();
  for (QPushButton* p : {CommandXPFree3, CommandXPFree4, CommandXPFree5}) botoes->addWidget(p);
  quadro->addLayout(botoes);

  // The warranty text panel, over the frame.
  pan = b.add<ui::FloatingPanel>(QStringLiteral("pan"));
  pan->setCaption(QStringLiteral("Termo de Garantia"));
  auto* texto = new QGridLayout(pan);
  for (int i = 0; i < 10; ++i) {
    QLineEdit* l = b.add(Text1, i, pan);
    l->setMaxLength(kLinhaGarantia[i]);
    l->setMinimumWidth(300);
    texto->addWidget(l, i, 0);
  }
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), pan);
  CommandXPFree2->setText(QStringLiteral("Ok"));
  texto->addWidget(CommandXPFree2, 9, 1);
  pan->hide();

  // Tab order: the order, "ok", then the part lines.
  QWidget::setTabOrder(T[0], CommandXPFree1);
  QWidget* antes = CommandXPFree1;
  for (int i = 8; i <= 43; ++i) {
    QWidget::setTabOrder(antes, T[i]);
    antes = T[i];
  }

  b.onKeyPress(T, &nr23::T_KeyPress);
  for (QLineEdit* e : T) security::frameSelectOnFocus(b, e);
  b.onClick(CommandXPFree1, &nr23::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &nr23::CommandXPFree2_Click);
  b.onClick(gerar, &nr23::gerar_Click);
  b.onClick(cadtex, &nr23::cadtex_Click);
  b.onClick(sai, [this] { closeForm(); });
  const struct {
    QAction* item;
    const char* modelo;
    const char* titulo;
    bool atual;
  } impressoes[] = {
      {prn1, "etiqcili", "Relatório de Etiqueta nr23", false},
      {qrc, "etiqciliQR", "Relatório de Etiqueta nr23", false},
      {validade, "valida", "Etiqueta de Validade", false},
      {ncil, "valida1", "Relatório de Etiqueta de Validade", false},
      {atualon, "etiq2x6", "Relatorio Etiqueta Código de Barras", true},
      {alsep1, "etiq2x6", "Relatorio Etiqueta Código de Barras", false},
      {codatua, "GARANTIA", "Relatorio Etiqueta Código de Barras", true},
      {allsep, "garantia", "Relatorio Etiqueta Código de Barras", false},
      {sauqr, "GARANTIAQR", "Relatório Etiqueta Código Qr", true},
      {tdqr, "garantiaqr", "Relatório Etiqueta Código Qr", false},
  };
  for (const auto& i : impressoes) {
    const QString modelo = QString::fromUtf8(i.modelo);
    const QString titulo = QString::fromUtf8(i.titulo);
    const bool atual = i.atual;
    b.onClick(i.item, [this, modelo, titulo, atual] { imprime(modelo, titulo, atual); });
  }
  // The frame's buttons repeat three of the items.
  b.onClick(CommandXPFree3, [this] { prn1->trigger(); });
  b.onClick(CommandXPFree4, [this] { allsep->trigger(); });
  b.onClick(CommandXPFree5, [this] { qrc->trigger(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menus);
  layout->addWidget(gr, 0, Qt::AlignCenter);
  resize(860, 640);
  // The full weight and the parts' quantities, each taking what its column holds.
  ui::setNumberBox(*T[7], QStringLiteral("mestre2"), QStringLiteral("PECAS"), QStringLiteral("PESO CILINDRO CHEIO"));
  for (int k = 1; k <= 12; ++k)
    ui::setNumberBox(*T[3 * k + 7], QStringLiteral("mestre2"), QStringLiteral("PECAS"), QStringLiteral("QUANTIDADE%1").arg(k));
}

void nr23::Form_Load() {
  security::frameLoad(*this);
  abreetiquetas();
}

void nr23::Form_Activate() {
  setWindowTitle(QStringLiteral("Etiquetas NR 23"));
  security::frameActivate(*this, gr);
  // The boxes are emptied; the row they stood for keeps its values.
  mostrando_ = false;
  alterado_ = false;
  common::limpatela(*this);
  QString& selecionado = common::shared().codigoselecionado;
  if (!selecionado.isEmpty()) {
    T[0]->setText(selecionado);
    QString texto = T[0]->text();
    T[0]->setText(common::padronizatexto(texto));
    CommandXPFree1->setFocus();
  }
  selecionado.clear();
}

void nr23::T_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    QString texto = T[Index]->text();
    T[Index]->setText(common::padronizatexto(texto));
    if (Index >= 8 && Index <= 43) alterado_ = alterado_ || mostrando_;
  }
  security::frameKeyPress(*this, KeyAscii);
}

void nr23::gerar_Click() {
  QString texto = T[0]->text();
  T[0]->setText(common::padronizatexto(texto));
  common::enviatecla(ui::vbKeyTab, true);
}

void nr23::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void nr23::Form_Unload(int&) {
  deixalinha();
  try {
    db::StagingLock trava(common::bnc3().database());
    common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("LIMPA_NOVA_HIDRO"));
  } catch (const std::exception& e) {
    // The staging stays filled until the next run empties it.
    registers::avisaerro(14, e);
  }
  security::frameUnload(*this);
}

}  // namespace workshop
