#include "registers/form_menus.h"
#include "registers/cadastro/cadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/archive_record.h"
#include "mail/email_view.h"
#include "platform/db/connection.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "registers/registers_state.h"
#include "registers/schema.h"
#include "registers/source_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// A caption, naming the control it stands beside (the conflict boxes name
// a field by it).
QLabel* legenda(const QString& texto, QWidget* pai, QWidget* nomeia = nullptr) {
  auto* l = new QLabel(texto, pai);
  if (nomeia) l->setBuddy(nomeia);
  return l;
}

// A caption over its control.
QWidget* campo(const QString& texto, QWidget* controle, QWidget* pai) {
  auto* w = new QWidget(pai);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  l->addWidget(legenda(texto, w, controle));
  l->addWidget(controle);
  return w;
}

QHBoxLayout* linha(QVBoxLayout* pai) {
  auto* h = new QHBoxLayout;
  h->setSpacing(4);
  pai->addLayout(h);
  return h;
}

// A floating panel with its caption, hidden until shown.
ui::FloatingPanel* painel(ui::FormBuilder& b, const QString& nome, const QString& titulo, QWidget* pai) {
  auto* g = b.add<ui::FloatingPanel>(nome, pai);
  g->setCaption(titulo);
  g->hide();
  return g;
}

// Mouse releases over a control, handed to the form's MouseUp handler.
class SolturaDoMouse : public QObject {
 public:
  SolturaDoMouse(QObject* pai, std::function<void(QMouseEvent*)> acao) : QObject(pai), acao_(std::move(acao)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease) acao_(static_cast<QMouseEvent*>(e));
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void(QMouseEvent*)> acao_;
};

QString agora() { return ui::clock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

}  // namespace

ui::DataGrid* cadastro::grade(ui::FormBuilder& b, const QString& nome, QWidget* pai) {
  auto* g = b.add<ui::DataGrid>(nome, pai);
  g->verticalHeader()->setVisible(false);
  return g;
}

cadastro::cadastro() : ui::FormBase(QStringLiteral("cadastro")) {
  setWindowTitle(QString::fromUtf8(Legenda));
  // Closing a window it opened modally must not wipe what was typed.
  setReactivatesAfterModal(false);

  barra = new QMenuBar(this);
  barra->setObjectName(QStringLiteral("barra"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(barra);

  ui::FormBuilder b(*this);
  // Everything lies in the frame gr, kept in the middle of the window. Its
  // left column is wide enough for the portal frame's check box and the
  // history's captions; its width follows the tab control's (below).
  gr = b.add<QFrame>(QStringLiteral("gr"));
  layout->addWidget(gr, 1, Qt::AlignCenter);
  constexpr int coluna = 2355;

  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Atualizar lista Abaixo"));
  CommandXPFree2->setGeometry(ui::twips(60), ui::twips(150), ui::twips(coluna - 60), ui::twips(495));
  b.onClick(CommandXPFree2, &cadastro::CommandXPFree2_Click);
  TreeView1 = b.add<QTreeWidget>(QStringLiteral("TreeView1"), gr);
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(ui::twips(60), ui::twips(720), ui::twips(coluna - 60), ui::twips(3975));

  Frame3 = b.add<QGroupBox>(QStringLiteral("Frame3"), gr);
  Frame3->setTitle(QStringLiteral("Estatísticas"));
  Frame3->setGeometry(0, ui::twips(4680), ui::twips(coluna), ui::twips(2055));
  auto* estatisticas = new QGridLayout(Frame3);
  estatisticas->setContentsMargins(4, 4, 4, 4);
  estatisticas->setVerticalSpacing(0);
  const std::pair<int, const char*> linhas[] = {{0, "Orçamentos:"},   {1, "Notas:"},       {2, "Contas Atraz:"}, {5, "Valor R$:"},
                                                {6, "Ordens. Serv:"}, {3, "Reclamações:"}, {4, "Avaliação:"}};
  const int valores[] = {1, 2, 3, 5, 6, 4, 0};
  for (int i = 0; i < 7; ++i) {
    QLabel* rotulo = b.add(Label22, linhas[i].first, Frame3);
    rotulo->setText(QString::fromUtf8(linhas[i].second));
    QLabel* valor = b.add(Label23, valores[i], Frame3);
    valor->setAutoFillBackground(true);
    estatisticas->addWidget(rotulo, i, 0);
    estatisticas->addWidget(valor, i, 1);
  }

  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"), gr);
  Frame2->setTitle(QStringLiteral("Orbelia"));
  Frame2->setGeometry(0, ui::twips(6720), ui::twips(coluna), ui::twips(2175));
  auto* portal = new QGridLayout(Frame2);
  portal->setContentsMargins(4, 4, 4, 4);
  portal->setVerticalSpacing(1);
  CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), Frame2);
  CommandXPFree6->setText(QStringLiteral("Orbelia"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), Frame2);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), Frame2);
  Text2->setEchoMode(QLineEdit::Password);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), Frame2);
  Check3 = b.add<QCheckBox>(QStringLiteral("Check3"), Frame2);
  Check3->setText(QStringLiteral("Cliente Só Consulta"));
  portal->addWidget(CommandXPFree6, 0, 0, 1, 2);
  portal->addWidget(legenda(QStringLiteral("Usuário"), Frame2, Text1), 1, 0);
  portal->addWidget(Text1, 1, 1);
  portal->addWidget(legenda(QStringLiteral("Senha:"), Frame2, Text2), 2, 0);
  portal->addWidget(Text2, 2, 1);
  portal->addWidget(legenda(QStringLiteral("Empresa"), Frame2, Text3), 3, 0);
  portal->addWidget(Text3, 3, 1);
  portal->addWidget(Check3, 4, 0, 1, 2);

  // The help strip sits below the portal frame: the tabs, all in one row,
  // take the top of the frame.
  Picture1 = b.add<QFrame>(QStringLiteral("Picture1"), gr);
  Picture1->setGeometry(ui::twips(60), ui::twips(8955), ui::twips(1095), ui::twips(255));
  auto* ajudas = new QHBoxLayout(Picture1);
  ajudas->setContentsMargins(0, 0, 0, 0);
  ajudas->setSpacing(0);
  for (int i = 0; i < 3; ++i) {
    QPushButton* h = b.add(chelp, i, Picture1);
    h->setText(QStringLiteral("?"));
    h->setFixedSize(ui::twips(1095) / 3, ui::twips(255));
    ajudas->addWidget(h);
  }
  b.onClick(chelp, [this](int Index) { common::mostraajuda(Index, windowTitle()); });

  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  auto* dadoscliente = new QWidget(SSTab1);
  SSTab1->addTab(dadoscliente, QStringLiteral("Dados do Cliente"));
  montaregistro(dadoscliente);
  montapaineis(dadoscliente);
  montahistorico();
  // Every tab in one row, in the font on screen: the control is at least as
  // wide as its tabs, and gr as wide as the control.
  const int abas = qMax(ui::twips(10455), SSTab1->tabBar()->sizeHint().width());
  SSTab1->setGeometry(ui::twips(coluna + 60), ui::twips(240), abas, ui::twips(8895));
  gr->setFixedSize(SSTab1->geometry().right() + 1 + ui::twips(60), ui::twips(9255));
  ligacampos();
  ligaportal();
  montamenus();

  data1 = new db::DataControl(this);
  data1->setObjectName(QStringLiteral("data1"));
  data1->setConnectionKey(common::chave::BNC);
  Adodc1 = new db::DataControl(this);
  Adodc1->setObjectName(QStringLiteral("Adodc1"));
  Adodc1->setConnectionKey(common::chave::BANCMAIL);
  dt = new db::DataControl(this);
  dt->setObjectName(QStringLiteral("dt"));
  dt->setConnectionKey(common::chave::BNC6);
  dados = new db::DataControl(this);
  dados->setObjectName(QStringLiteral("dados"));
  dados->setConnectionKey(common::chave::BNC);
  dadoscnpj = new db::DataControl(this);
  dadoscnpj->setObjectName(QStringLiteral("dadoscnpj"));
  dadoscnpj->setConnectionKey(common::chave::BNC);
  for (db::DataControl** d : {&data3, &data5, &nota}) {
    *d = new db::DataControl(this);
    (*d)->setConnectionKey(common::chave::BNC);
  }
  data3->setObjectName(QStringLiteral("data3"));
  data5->setObjectName(QStringLiteral("data5"));
  nota->setObjectName(QStringLiteral("nota"));
  ligagrades();
  ligahistorico();
}

void cadastro::montaregistro(QWidget* pagina) {
  ui::FormBuilder b(*this);
  auto caixa = [&](int i) { return b.add(t, i, pagina); };
  auto mascarada = [&](int i) {
    QLineEdit* m = b.add(M, i, pagina);
    m->setAlignment(Qt::AlignRight);
    return m;
  };
  auto* v = new QVBoxLayout(pagina);
  v->setContentsMargins(6, 6, 6, 6);
  v->setSpacing(3);

  QHBoxLayout* l = linha(v);
  b.add(this->l, 0, pagina)->setText(QStringLiteral("Código"));
  l->addWidget(this->l[0]);
  l->addWidget(caixa(0));
  CommandXPFree15 = b.add<QPushButton>(QStringLiteral("CommandXPFree15"), pagina);
  CommandXPFree15->setText(QStringLiteral("..."));
  l->addWidget(CommandXPFree15);
  l->addWidget(legenda(QStringLiteral("Ano:"), pagina));
  l->addWidget(caixa(26));
  l->addWidget(legenda(QStringLiteral("Ultimo Orç:"), pagina));
  l->addWidget(caixa(31));
  l->addWidget(legenda(QStringLiteral("Tópico:"), pagina));
  l->addWidget(caixa(56));
  l->addWidget(legenda(QStringLiteral("Fonte"), pagina));
  // The code, the year and the last quote show whole.
  for (const auto& [i, digitos] : {std::pair{0, 5}, {26, 4}, {31, 8}, {56, 8}})
    t[i]->setMinimumWidth(ui::boxWidthForChars(*t[i], digitos));
  C = b.add<QComboBox>(QStringLiteral("C"), pagina);
  C->setMinimumContentsLength(14);
  l->addWidget(C, 1);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), pagina);
  Command1->setText(QStringLiteral("..."));
  Command1->setToolTip(QStringLiteral("Cadastrar Fontes"));
  l->addWidget(Command1);

  l = linha(v);
  l->addWidget(caixa(46));
  t[46]->setMaximumWidth(40);
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(op, i, pagina);
    o->setText(i == 0 ? QStringLiteral("Pes. Fisica") : QStringLiteral("Pes. Juridica"));
    l->addWidget(o);
  }
  op[1]->setChecked(true);
  l->addStretch();
  CommandXPFree10 = b.add<QPushButton>(QStringLiteral("CommandXPFree10"), pagina);
  CommandXPFree10->setText(QStringLiteral("Consultar"));
  l->addWidget(CommandXPFree10);

  l = linha(v);
  l->addWidget(campo(QStringLiteral("Nome do Cliente:"), caixa(1), pagina), 4);
  l->addWidget(campo(QStringLiteral("DD/MM Aniv. Resp."), caixa(11), pagina), 1);
  l->addWidget(campo(QStringLiteral("CNPJ/cpf"), caixa(12), pagina), 2);

  l = linha(v);
  l->addWidget(campo(QStringLiteral("Cliente Desde?/Ativo"), caixa(2), pagina), 2);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), pagina);
  l->addWidget(campo(QStringLiteral("Região"), Combo1, pagina), 2);
  ch = b.add<QCheckBox>(QStringLiteral("ch"), pagina);
  ch->setText(QStringLiteral("Perdido"));
  l->addWidget(ch);
  l->addWidget(campo(QStringLiteral("Inscrição Estadual"), caixa(13), pagina), 2);
  l->addWidget(campo(QStringLiteral("Insc Munic."), caixa(24), pagina), 2);
  QWidget* mes = campo(QStringLiteral("Mês Orç"), caixa(15), pagina);
  mes->setToolTip(QStringLiteral("Mes em que se repetirá o Orçamento"));
  l->addWidget(mes, 1);

  l = linha(v);
  l->addWidget(campo(QStringLiteral("Contato:"), caixa(3), pagina), 3);
  l->addWidget(campo(QStringLiteral("Inscrição Suframa"), caixa(25), pagina), 2);
  l->addWidget(campo(QStringLiteral("Desc."), mascarada(25), pagina), 1);
  c1 = b.add<QComboBox>(QStringLiteral("c1"), pagina);
  {
    auto* w = new QWidget(pagina);
    auto* vl = new QVBoxLayout(w);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(1);
    b.add(this->l, 10, w)->setText(QStringLiteral("Vendedor"));
    vl->addWidget(this->l[10]);
    vl->addWidget(c1);
    l->addWidget(w, 3);
  }

  l = linha(v);
  l->addWidget(campo(QStringLiteral("Endereço Faturamento:"), caixa(4), pagina), 5);
  l->addWidget(campo(QStringLiteral("Numero"), caixa(16), pagina), 1);
  l->addWidget(campo(QStringLiteral("Complemento"), caixa(20), pagina), 2);
  l->addWidget(campo(QStringLiteral("Prazo Pagto 1ª"), mascarada(29), pagina), 1);
  l->addWidget(campo(QStringLiteral("2ª"), mascarada(30), pagina), 1);
  l->addWidget(campo(QStringLiteral("3ª"), mascarada(31), pagina), 1);

  l = linha(v);
  l->addWidget(campo(QStringLiteral("Bairro"), caixa(5), pagina), 3);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), pagina);
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  l->addWidget(campo(QStringLiteral("Pais"), Combo2, pagina), 3);
  l->addWidget(campo(QStringLiteral("UF:"), caixa(7), pagina), 1);
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), pagina);
  Check2->setText(QStringLiteral("Reter ISS"));
  l->addWidget(Check2);
  l->addWidget(campo(QStringLiteral("Pag.Guia"), caixa(41), pagina), 1);
  l->addWidget(campo(QStringLiteral("Data Atualização"), caixa(14), pagina), 2);

  l = linha(v);
  l->addWidget(campo(QStringLiteral("Cidade:"), caixa(6), pagina), 4);
  auto* codigomunicipio = new QWidget(pagina);
  auto* cm = new QHBoxLayout(codigomunicipio);
  cm->setContentsMargins(0, 0, 0, 0);
  cm->addWidget(caixa(10));
  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"), pagina);
  CommandXPFree7->setText(QStringLiteral("..."));
  CommandXPFree7->setMaximumWidth(24);
  cm->addWidget(CommandXPFree7);
  l->addWidget(campo(QStringLiteral("Codigo"), codigomunicipio, pagina), 2);
  l->addWidget(campo(QStringLiteral("Cep:"), caixa(8), pagina), 2);
  l->addWidget(campo(QStringLiteral("Ramo Atividade"), caixa(17), pagina), 3);
  const char* setas[] = {"<<", "<", ">", ">>", "!"};
  const char* dicas[] = {"Primeiro", "anterior", "proximo", "ultimo", "Organiza em ordem alfabetica"};
  for (int i = 0; i < 5; ++i) {
    QPushButton* s = b.add(coms, i, pagina);
    s->setText(QString::fromLatin1(setas[i]));
    s->setToolTip(QString::fromLatin1(dicas[i]));
    s->setMaximumWidth(30);
    l->addWidget(s);
  }
  b.onClick(coms, &cadastro::coms_Click);

  l = linha(v);
  l->addWidget(campo(QStringLiteral("Tipo Empresa"), caixa(30), pagina), 2);
  l->addWidget(campo(QStringLiteral("Descricao Nat Jurídica"), caixa(32), pagina), 3);
  l->addWidget(campo(QStringLiteral("Nome Fantasia:"), caixa(53), pagina), 3);

  l = linha(v);
  l->addWidget(campo(QStringLiteral("Descrição Cnae"), caixa(33), pagina), 4);
  l->addWidget(campo(QStringLiteral("Situação Cadastral"), caixa(55), pagina), 2);
  l->addWidget(campo(QStringLiteral("Data Abertura"), caixa(52), pagina), 1);
  l->addWidget(campo(QStringLiteral("Data Pesquisa:"), caixa(54), pagina), 1);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), pagina);
  Command2->setText(QStringLiteral("+"));
  Command2->setMaximumWidth(24);
  l->addWidget(Command2);

  SSTab2 = b.add<QTabWidget>(QStringLiteral("SSTab2"), pagina);
  SSTab2->setMinimumHeight(ui::twips(2535));
  v->addWidget(SSTab2, 1);

  auto* observacoes = new QWidget(SSTab2);
  auto* lo = new QVBoxLayout(observacoes);
  obs = b.add<QPlainTextEdit>(QStringLiteral("t(18)"), observacoes);
  obs->setTabChangesFocus(true);
  lo->addWidget(obs);
  SSTab2->addTab(observacoes, QStringLiteral("Observações"));

  auto* cobranca = new QWidget(SSTab2);
  auto* gc = new QGridLayout(cobranca);
  const std::pair<int, const char*> cob[] = {{19, "Endereço"}, {43, "Bairro"},         {44, "Cidade"},           {45, "Uf"},
                                             {34, "Cep"},      {35, "Pagina do Guia"}, {57, "Cnpj Faturamento:"}};
  for (int k = 0; k < 7; ++k)
    gc->addWidget(campo(QString::fromUtf8(cob[k].second), b.add(t, cob[k].first, cobranca), cobranca), k / 4, k % 4);
  SSTab2->addTab(cobranca, QStringLiteral("Endereço de Cobrança"));

  auto* entrega = new QWidget(SSTab2);
  auto* ge = new QGridLayout(entrega);
  const std::pair<int, const char*> ent[] = {{42, "Endereco:"}, {36, "Bairro:"}, {37, "Cidade:"},
                                             {38, "Uf:"},       {39, "Cep:"},    {40, "Página:"}};
  for (int k = 0; k < 6; ++k)
    ge->addWidget(campo(QString::fromUtf8(ent[k].second), b.add(t, ent[k].first, entrega), entrega), k / 3, k % 3);
  SSTab2->addTab(entrega, QStringLiteral("Endereço de Entrega"));

  auto* fones = new QWidget(SSTab2);
  SSTab2->addTab(fones, QStringLiteral("Telefones/Emails"));
  montafones(fones);
  SSTab2->setCurrentIndex(0);
  connect(SSTab2, &QTabWidget::currentChanged, this, &cadastro::SSTab2_Click);
}

void cadastro::ligacampos() {
  ui::FormBuilder b(*this);
  b.onGotFocus(t, &cadastro::t_GotFocus);
  b.onKeyDown(t, &cadastro::t_KeyDown);
  b.onKeyPress(t, &cadastro::t_KeyPress);
  b.onLostFocus(t, &cadastro::t_LostFocus);
  b.onKeyDown(obs, [this](int& KeyCode, int Shift) { t_KeyDown(18, KeyCode, Shift); });
  b.onKeyPress(obs, [this](int& KeyAscii) { t_KeyPress(18, KeyAscii); });
  b.onLostFocus(obs, [this] { t_LostFocus(18); });
  b.onGotFocus(M, &cadastro::M_GotFocus);
  b.onKeyPress(M, &cadastro::M_KeyPress);
  for (QComboBox* lista : {C, c1, Combo2})
    b.onKeyPress(lista, [](int& KeyAscii) {
      if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        common::enviatecla(ui::vbKeyTab, true);
      }
    });
  b.onLostFocus(c1, &cadastro::c1_LostFocus);
  b.onLostFocus(Combo2, &cadastro::Combo2_LostFocus);
  b.onClick(Command2, [this] {
    vbActiveContainer4->show();
    vbActiveContainer4->raise();
  });
  b.onClick(l, &cadastro::l_Click);
  // The right button released over "Vendedor", with the modifier keys held.
  auto* soltura =
      new SolturaDoMouse(this, [this](QMouseEvent* e) { l_MouseUp(10, e->button(), ui::shiftState(e->modifiers())); });
  l[10]->installEventFilter(soltura);
  b.onClick(CommandXPFree8, &cadastro::CommandXPFree8_Click);
  b.onClick(Command1, &cadastro::Command1_Click);
  b.onClick(CommandXPFree7, &cadastro::CommandXPFree7_Click);
  b.onClick(CommandXPFree10, &cadastro::CommandXPFree10_Click);
  b.onClick(CommandXPFree15, &cadastro::CommandXPFree15_Click);
  b.onClick(CommandXPFree16, &cadastro::CommandXPFree16_Click);
}

void cadastro::montafones(QWidget* pagina) {
  ui::FormBuilder b(*this);
  auto* g = new QGridLayout(pagina);
  g->addWidget(legenda(QStringLiteral("Fone"), pagina), 0, 0);
  g->addWidget(b.add(t, 27, pagina), 0, 1);
  t[27]->setMaximumWidth(50);
  g->addWidget(b.add(t, 9, pagina), 0, 2);
  g->addWidget(legenda(QStringLiteral("Ramal"), pagina), 0, 3);
  g->addWidget(b.add(t, 22, pagina), 0, 4);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), pagina);
  Check1->setText(QStringLiteral("Fax"));
  g->addWidget(Check1, 0, 5);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), pagina);
  CommandXPFree1->setText(QStringLiteral("ok"));
  g->addWidget(CommandXPFree1, 0, 6);
  DBGrid1 = grade(b, QStringLiteral("DBGrid1"), pagina);
  g->addWidget(DBGrid1, 1, 0, 1, 7);

  Label11 = b.add<QLabel>(QStringLiteral("Label11"), pagina);
  Label11->setText(QStringLiteral("E-Mail"));
  g->addWidget(Label11, 0, 7);
  g->addWidget(b.add(t, 51, pagina), 0, 8);
  g->addWidget(legenda(QStringLiteral("Nome:"), pagina), 0, 9);
  g->addWidget(b.add(t, 28, pagina), 0, 10);
  g->addWidget(legenda(QStringLiteral("Cargo:"), pagina), 0, 11);
  g->addWidget(b.add(t, 29, pagina), 0, 12);
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), pagina);
  CommandXPFree9->setText(QStringLiteral("ok"));
  g->addWidget(CommandXPFree9, 0, 13);
  DataGrid1 = grade(b, QStringLiteral("DataGrid1"), pagina);
  g->addWidget(DataGrid1, 1, 7, 1, 7);
  // Each box as wide as what it usually holds: area code, phone, extension,
  // address, name and job.
  for (const auto& [i, digitos] : {std::pair{27, 4}, {9, 12}, {22, 5}, {51, 16}, {28, 10}, {29, 8}})
    t[i]->setMinimumWidth(ui::boxWidthForChars(*t[i], digitos));

  b.onClick(CommandXPFree1, &cadastro::CommandXPFree1_Click);
  b.onDblClick(DBGrid1, &cadastro::DBGrid1_DblClick);
  b.onClick(CommandXPFree9, &cadastro::CommandXPFree9_Click);
  b.onDblClick(Label11, &cadastro::Label11_DblClick);
  b.onDblClick(DataGrid1, &cadastro::DataGrid1_DblClick);
}

void cadastro::montapaineis(QWidget* pagina) {
  ui::FormBuilder b(*this);
  p = painel(b, QStringLiteral("p"), QStringLiteral("Cnpj Já Cadastrado.!"), pagina);
  auto* gp = new QGridLayout(p);
  gp->setContentsMargins(6, 6, 6, 6);
  const char* rotulos[] = {"Nome", "Endereço", "CNPJ:", "Tel:", ""};
  for (int i = 0; i < 5; ++i) {
    QLineEdit* e = b.add(lb, i, p);
    e->setReadOnly(true);
    gp->addWidget(legenda(QString::fromUtf8(rotulos[i]), p), i, 0);
    gp->addWidget(e, i, 1);
  }
  dadoscnpj_passo = b.add<QPushButton>(QStringLiteral("dadoscnpj_passo"), p);
  dadoscnpj_passo->setText(QStringLiteral(">"));
  gp->addWidget(dadoscnpj_passo, 5, 1, Qt::AlignRight);
  b.onClick(dadoscnpj_passo, &cadastro::dadoscnpj_Click);
  p->resize(360, 170);

  panx = painel(b, QStringLiteral("panx"), QStringLiteral("Entre a Senha!!"), pagina);
  auto* gx = new QVBoxLayout(panx);
  gx->setContentsMargins(6, 6, 6, 6);
  QLabel* aviso = b.add(Label10, 5, panx);
  aviso->setWordWrap(true);
  Text4 = b.add<QLineEdit>(QStringLiteral("Text4"), panx);
  Text4->setEchoMode(QLineEdit::Password);
  CommandXPFree8 = b.add<QPushButton>(QStringLiteral("CommandXPFree8"), panx);
  CommandXPFree8->setText(QStringLiteral("OK"));
  gx->addWidget(aviso);
  gx->addWidget(Text4);
  gx->addWidget(CommandXPFree8);
  panx->resize(300, 130);

  vbActiveContainer4 = painel(b, QStringLiteral("vbActiveContainer4"), QStringLiteral("Dados adcionais"), pagina);
  auto* ga = new QGridLayout(vbActiveContainer4);
  ga->setContentsMargins(6, 6, 6, 6);
  Text5 = b.add<QLineEdit>(QStringLiteral("Text5"), vbActiveContainer4);
  MaskEdBox1 = b.add<ui::MaskedEdit>(QStringLiteral("MaskEdBox1"), vbActiveContainer4);
  Text6 = b.add<QLineEdit>(QStringLiteral("Text6"), vbActiveContainer4);
  Check4 = b.add<QCheckBox>(QStringLiteral("Check4"), vbActiveContainer4);
  Check4->setText(QStringLiteral("Vendor"));
  ga->addWidget(legenda(QStringLiteral("Classificação"), vbActiveContainer4), 0, 0);
  ga->addWidget(Text5, 0, 1);
  ga->addWidget(legenda(QStringLiteral("Limite"), vbActiveContainer4), 1, 0);
  ga->addWidget(MaskEdBox1, 1, 1);
  ga->addWidget(legenda(QStringLiteral("Situação:"), vbActiveContainer4), 2, 0);
  ga->addWidget(Text6, 2, 1);
  ga->addWidget(Check4, 3, 1);
  vbActiveContainer4->resize(280, 150);
}

void cadastro::montahistorico() {
  ui::FormBuilder b(*this);
  const char* abas[] = {"Orçamentos",       "Notas",
                        "Reclamações",      "Documentos Relacionados",
                        "Emails",           "Ordens de Serviço",
                        "Vendas de Balcão", "Orçamentos com Tópicos",
                        "Pedidos Trelvix"};
  QWidget* paginas[9];
  for (int i = 0; i < 9; ++i) {
    paginas[i] = new QWidget(SSTab1);
    new QVBoxLayout(paginas[i]);
    SSTab1->addTab(paginas[i], QString::fromUtf8(abas[i]));
  }
  SSTab4 = b.add<QTabWidget>(QStringLiteral("SSTab4"), paginas[1]);
  SSTab4->addTab(new QWidget(SSTab4), QStringLiteral("Notas Serie A/U"));
  SSTab4->addTab(new QWidget(SSTab4), QStringLiteral("Notas Serie B/U"));
  paginas[1]->layout()->addWidget(SSTab4);

  // The complaint boxes belong to the record's array of boxes.
  auto* reclamacoes = new QGridLayout;
  const std::pair<int, const char*> recl[] = {{48, "Data"},
                                              {47, "Data Atendimento"},
                                              {23, "Data Solução"},
                                              {21, "Solucionado por"},
                                              {49, "Teor da Reclamação"},
                                              {50, "Ações Corretivas"}};
  for (int k = 0; k < 6; ++k)
    reclamacoes->addWidget(campo(QString::fromUtf8(recl[k].second), b.add(t, recl[k].first, paginas[2]), paginas[2]), k / 4,
                           k % 4);
  static_cast<QVBoxLayout*>(paginas[2]->layout())->addLayout(reclamacoes);
  static_cast<QVBoxLayout*>(paginas[2]->layout())->addStretch();

  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"), paginas[3]);
  listdocs->setColumns({{QStringLiteral("Arquivo")}, {QStringLiteral("Tamanho")}, {QStringLiteral("Data")}});
  paginas[3]->layout()->addWidget(listdocs);

  auto* botoes = new QHBoxLayout;
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), paginas[4]);
  CommandXPFree3->setText(QStringLiteral("Enviados"));
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), paginas[4]);
  CommandXPFree4->setText(QStringLiteral("Recebidos"));
  botoes->addWidget(CommandXPFree3);
  botoes->addWidget(CommandXPFree4);
  botoes->addStretch();
  static_cast<QVBoxLayout*>(paginas[4]->layout())->addLayout(botoes);
  emailview = b.add<mail::VisorEmail>(QStringLiteral("emailview"), paginas[4]);
  RichTextBox2 = b.add<QTextEdit>(QStringLiteral("RichTextBox2"), paginas[4]);
  CommandXPFree16 = b.add<QPushButton>(QStringLiteral("CommandXPFree16"), paginas[4]);
  CommandXPFree16->setText(QStringLiteral("Baixar Emails do WebServices"));
  paginas[4]->layout()->addWidget(CommandXPFree16);
  paginas[4]->layout()->addWidget(emailview);
  paginas[4]->layout()->addWidget(RichTextBox2);
  // Enter on the mail buttons moves on instead of pressing them.
  for (QPushButton* botao : {CommandXPFree3, CommandXPFree4})
    b.onKeyDown(botao, [](int& KeyCode, int) {
      if (KeyCode != ui::vbKeyReturn) return;
      KeyCode = 0;
      common::enviatecla(ui::vbKeyTab, true);
    });

  vbActiveContainer1 = painel(b, QStringLiteral("vbActiveContainer1"), QStringLiteral("Anexos..."), paginas[4]);
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), vbActiveContainer1);
  ListView1->setColumns({{QStringLiteral("Arquivo")}, {QStringLiteral("Local...")}});
  (new QVBoxLayout(vbActiveContainer1))->addWidget(ListView1);

  montatrelvix(paginas[8]);
  montaabas(paginas);
}

void cadastro::montamenus() {
  QMenu* opp = barra->addMenu(QStringLiteral("&Opções"));
  opp->setObjectName(QStringLiteral("opp"));
  salva = itemmenu(opp, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  Novo = itemmenu(opp, "Novo", "&Novo", QKeySequence(Qt::Key_F3));
  Exclui = itemmenu(opp, "Exclui", "&Excluir", QKeySequence(Qt::Key_F5));
  consult = itemmenu(opp, "consult", "&Consultar", QKeySequence(Qt::Key_F9));
  lipre = itemmenu(opp, "lipre", "Ver/Lançar Lista de Preços");
  telek = itemmenu(opp, "telek", "Agendar um Contato Telemarketing", QKeySequence(Qt::Key_F11));
  envmailme = itemmenu(opp, "envmailme", "Enviar Email");
  b1 = opp->addSeparator();
  b1->setObjectName(QStringLiteral("b1"));
  relt = opp->addMenu(QStringLiteral("Imprimir"));
  relt->setObjectName(QStringLiteral("relt"));
  seloper = itemmenu(relt, "seloper", "Relatório de Selos Por Período");
  ipr1 = itemmenu(relt, "ipr1", "Ficha do Cliente atual");
  visita = itemmenu(relt, "visita", "Ordem de Visita");
  opp->addSeparator()->setObjectName(QStringLiteral("a"));
  servi = itemmenu(opp, "servi", "Equipamentos do Cliente", QKeySequence(Qt::CTRL | Qt::Key_F));
  avul = itemmenu(opp, "avul", "&Emitir Orçamento", QKeySequence(Qt::CTRL | Qt::Key_A));
  avul1 = itemmenu(opp, "avul1", "Emitir Orçamento Tópicos", QKeySequence(Qt::CTRL | Qt::Key_T));
  orders = itemmenu(opp, "orders", "&Ordens de Retirada", QKeySequence(Qt::CTRL | Qt::Key_O));
  osss = itemmenu(opp, "osss", "Ordens de &Serviço", QKeySequence(Qt::CTRL | Qt::Key_B));
  spe = itemmenu(opp, "spe", "&Pesquisa Rapida", QKeySequence(Qt::CTRL | Qt::Key_R));
  opp->addSeparator()->setObjectName(QStringLiteral("b"));
  sair = itemmenu(opp, "sair", "Fecha&r", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  connect(salva, &QAction::triggered, this, &cadastro::salva_Click);
  connect(Novo, &QAction::triggered, this, &cadastro::novo_Click);
  connect(consult, &QAction::triggered, this, &cadastro::consult_Click);
  connect(spe, &QAction::triggered, this, &cadastro::Spe_Click);
  connect(sair, &QAction::triggered, this, &cadastro::sair_Click);
  connect(Exclui, &QAction::triggered, this, &cadastro::exclui_Click);
  connect(telek, &QAction::triggered, this, &cadastro::telek_Click);
  connect(seloper, &QAction::triggered, this, &cadastro::seloper_Click);
  connect(ipr1, &QAction::triggered, this, &cadastro::ipr1_Click);
  connect(visita, &QAction::triggered, this, &cadastro::visita_Click);
  connect(lipre, &QAction::triggered, this, &cadastro::lipre_Click);
  connect(servi, &QAction::triggered, this, &cadastro::servi_Click);
  connect(avul, &QAction::triggered, this, &cadastro::AVUL_CLICK);
  connect(t[0], &QLineEdit::textEdited, this, &cadastro::atualizaavul);

  // The history's context menus: popped up over its lists, never shown in the bar.
  auto contexto = [this](QMenu*& menu, const char* nome, const char* titulo,
                         std::initializer_list<std::pair<const char*, const char*>> itens) {
    menu = new QMenu(QString::fromUtf8(titulo), this);
    menu->setObjectName(QString::fromLatin1(nome));
    for (const auto& [n, texto] : itens) menu->addAction(QString::fromUtf8(texto))->setObjectName(QString::fromLatin1(n));
  };
  contexto(reclamax, "reclamax", "Recl", {{"norecla", "Nova Reclamação"}, {"altrecla", "Alterar Esta Reclamação"}});
  contexto(orcn, "orcn", "Orca",
           {{"emitnorc", "Emitir Novo Orçamento"},
            {"editorc1", "Editar Orçamento"},
            {"editorc", "Editar Orçamento"},
            {"verorc1", "Ver o Orçamento"},
            {"verorc", "Ver o Orçamento"}});
  contexto(docsrel, "docsrel", "docrel",
           {{"edithis", "Editar Este documento"}, {"nforthis", "Novo Documento do Word"}, {"ndocex", "Novo Documento do Excel"}});
  contexto(emaielx, "emaielx", "emia", {{"Nemail", "Novo Email"}, {"respema", "Responder"}});
  contexto(confere, "confere", "comb",
           {{"icgrd", "Icones Grandes"},
            {"icpq", "Icones Pequenos"},
            {"listar", "Lista"},
            {"edithisis", "Editar Este Documento"},
            {"excdocs", "Excluir Este Documento"}});
  contexto(ordx, "ordx", "Ordx",
           {{"norderret", "Nova Ordem de Retirada"}, {"vordem", "Ver Esta ordem"}, {"reltase", "Imprimir Relatório de Serviço"}});
  contexto(VNOT, "VNOT", "VNOT", {{"vernot", "Ver Nfe"}});
  contexto(vped, "vped", "vpedi", {{"Verped", "Ver Pedido"}});
  contexto(emaresp, "emaresp", "emaresp", {{"Responder", "Responder"}, {"Encaminhar", "Encaminhar"}, {"Excluir", "Excluir"}});
}

// --- Loading, activation, closing ---------------------------------------

void cadastro::carregalistas() {
  const db::Connection& bnc = common::bnc();
  // A list that cannot be read stays as it was; the others still load.
  // Countries: "code - name".
  ui::resumeNext([&] {
    listapaises(*data1);
    db::RecordSet& rs = data1->recordset();
    if (rs.count() > 0) {
      Combo2->clear();
      for (rs.moveFirst(); !rs.eof(); rs.moveNext()) Combo2->addItem(rs[0].text() + QStringLiteral(" - ") + rs[1].text());
    }
  });
  ui::resumeNext([&] { listaclientes(*data1, false); });
  db::RecordSet& rssenhas = db::sharedRecordSet(QStringLiteral("rssenhas"));
  ui::resumeNext([&] {
    abrefontes(rssenhas, bnc);
    C->clear();
    C->addItem(QString());
    for (rssenhas.moveFirst(); !rssenhas.eof(); rssenhas.moveNext())
      if (!rssenhas[0].isNull()) C->addItem(rssenhas[0].text());
  });
  ui::resumeNext([&] {
    abrevendedores(rssenhas, bnc);
    c1->clear();
    c1->addItem(QString());
    for (rssenhas.moveFirst(); !rssenhas.eof(); rssenhas.moveNext())
      if (!rssenhas[0].isNull() && !rssenhas[1].isNull())
        c1->addItem(rssenhas[0].text().trimmed() + u'-' + rssenhas[1].text().trimmed());
  });
  Combo1->clear();
  Combo1->addItem(QString());
  ui::resumeNext([&] {
    db::RecordSet& rsregioes = db::sharedRecordSet(QStringLiteral("rsregioes"));
    abreregioes(rsregioes, common::bnc5());
    for (rsregioes.moveFirst(); !rsregioes.eof(); rsregioes.moveNext())
      if (!rsregioes[0].isNull()) Combo1->addItem(rsregioes[0].text());
    rsregioes.moveFirst();
  });
}

void cadastro::raizes() {
  TreeView1->clear();
  const char* nos[][3] = {{"A", "Reclamações", "e"},
                          {"B", "Orçamentos", "f"},
                          {"J", "Pedidos de Balcão", "f"},
                          {"C", "Ordens de Serviço", "d"},
                          {"D", "Notas U", "c"},
                          {"G", "Notas A", "b"},
                          {"H", "NFe", "c"},
                          {"I", "Nfse", "b"},
                          {"E", "Docs Relacionados", "a"},
                          {"F", "Emails", "g"}};
  for (const auto& n : nos) {
    auto* raiz = new QTreeWidgetItem(TreeView1, {QString::fromUtf8(n[1])});
    raiz->setData(0, Qt::UserRole, QString::fromLatin1(n[0]));      // the node's key
    raiz->setData(0, Qt::UserRole + 1, QString::fromLatin1(n[2]));  // its image key
    raiz->setExpanded(true);
  }
}

void cadastro::Form_Load() {
  common::limpatela(*this);
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  const common::IssuingCompany& e = common::empresa();
  filtrocnpj = e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
  RichTextBox2->hide();
  emailview->hide();
  listdocs->setView(ui::ListView::View::Icon);
  ListView1->setView(ui::ListView::View::Report);
  // The mail and complaint lists open empty when they cannot be read.
  ui::resumeNext([&] { listaemails(*Adodc1, QString(), mail::TipoCliente); });
  carregalistas();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou ") + agora(), windowTitle(),
                        QStringLiteral("false"));
  QString& selecionado = common::shared().codigoselecionado;
  if (selecionado.size() == 10) selecionado = selecionado.left(5);
  ui::resumeNext([&] { listareclamacoes(*dt, QString()); });
  raizes();
  security::ponteiropadrao();
  SSTab2->setCurrentIndex(0);
}

void cadastro::limpa() {
  for (QComboBox* lista : {Combo1, C, c1})
    for (int i = lista->count() - 1; i >= 0; --i)
      if (lista->itemData(i).toBool()) lista->removeItem(i);
  common::limpatela(*this);
  for (int i : M.indices()) M[i]->setText(QStringLiteral("0"));
  MaskEdBox1->setText(QStringLiteral("0"));
}

void cadastro::abasporDireito() {
  if (!common::itemprincipalativo(QStringLiteral("reclamacli"))) SSTab1->setTabEnabled(3, false);
  if (!common::itemprincipalativo(QStringLiteral("orcav"))) SSTab1->setTabEnabled(1, false);
  const bool serieu = common::itemprincipalativo(QStringLiteral("PED"));
  const bool seriea = common::itemprincipalativo(QStringLiteral("PEDMAT"));
  if (!serieu && !seriea) {
    SSTab1->setTabEnabled(2, false);
  } else {
    SSTab1->setTabEnabled(2, true);
    if (!serieu) SSTab4->setTabEnabled(0, false);
    if (!seriea) SSTab4->setTabEnabled(1, false);
  }
  SSTab1->setTabEnabled(4, true);
  if (!common::itemprincipalativo(QStringLiteral("os"))) SSTab1->setTabEnabled(6, false);
}

void cadastro::Form_Activate() {
  b1->setVisible(false);
  relt->menuAction()->setVisible(true);
  envmailme->setVisible(true);
  setWindowTitle(QString::fromUtf8(Legenda));
  panx->hide();
  Text4->setEchoMode(QLineEdit::Password);
  security::frameActivate(*this, gr);
  limpa();
  for (int i = 0; i < Combo2->count(); ++i) {
    Combo2->setCurrentIndex(i);
    if (Combo2->itemText(i).left(4) == QLatin1String("1058")) break;
  }
  gr->show();
  const QString selecionado = common::shared().codigoselecionado;
  if (!selecionado.trimmed().isEmpty()) {
    t[0]->setText(selecionado);
    c1->setEnabled(false);
    t_LostFocus(0);
  }
  abasporDireito();
  SSTab1->setCurrentIndex(0);
  if (t[1]->isEnabled()) t[1]->setFocus();
  if (t[10]->text().isEmpty()) t[10]->setText(QString::number(qint64(estado().municipioescolhido)));
}

void cadastro::Form_QueryUnload(int&, int) {
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu ") + agora(), windowTitle(),
                        QStringLiteral("false"));
  security::frameQueryUnload();
}

void cadastro::sair_Click() {
  ui::FormBase* atual = ui::forms().formatual();
  (atual ? atual : this)->closeForm();
}

QString cadastro::texto(int i) const { return i == 18 ? obs->toPlainText() : t[i]->text(); }

void cadastro::escreve(int i, const QString& valor) {
  if (i == 18)
    obs->setPlainText(valor);
  else
    t[i]->setText(valor);
}

}  // namespace registers
