#include "company/multas/multas.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "company/print_address_record.h"
#include "company/settings_record.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/text_width.h"
#include "security/form_frame.h"

namespace company {
namespace {

struct Marca {
  int indice;
  const char* legenda;
};

// A labelled box in a grid, left to right.
void linha(QGridLayout* g, int row, int col, const QString& legenda, QWidget* campo) {
  g->addWidget(new QLabel(legenda, campo->parentWidget()), row, col);
  g->addWidget(campo, row, col + 1);
}

}  // namespace

multas::multas() : ui::FormBase(QStringLiteral("multas")) {
  // A window of its own beside the main window; its design caption, which
  // the audit row of the opening names, until it is first activated.
  setWindowFlags(Qt::Window);
  setWindowTitle(QStringLiteral("Cadastrar Web services"));

  auto* barra = new QMenuBar(this);
  QMenu* op1 = barra->addMenu(QStringLiteral("&Opções"));
  op1->setObjectName(QStringLiteral("op1"));
  salva = op1->addAction(QStringLiteral("&Salvar"));
  salva->setObjectName(QStringLiteral("salva"));
  salva->setShortcut(QKeySequence(Qt::Key_F2));
  op1->addSeparator();
  sai = op1->addAction(QStringLiteral("Sa&ir"));
  sai->setObjectName(QStringLiteral("sai"));
  sai->setShortcut(QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"));
  auto* aba0 = new QWidget;
  auto* aba1 = new QWidget;
  auto* aba2 = new QWidget;
  SSTab1->addTab(aba0, QStringLiteral("Multas e Moras"));
  SSTab1->addTab(aba1, QStringLiteral("Notas Fiscais"));
  SSTab1->addTab(aba2, QStringLiteral("Trocar Servidor"));

  // The masked boxes hold rates and amounts: each shows seven digits.
  auto caixa = [&](int i, QWidget* pai) {
    QLineEdit* e = b.add(M, i, pai);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 7));
    return e;
  };
  auto marca = [&](int i, const char* legenda, QWidget* pai) {
    QCheckBox* c = b.add(ch, i, pai);
    c->setText(QString::fromUtf8(legenda));
    return c;
  };

  // Tab 0: "Multas e Moras", in two columns: the rates, bands and discounts
  // at the left, the tables, note lines and switches at the right.
  {
    auto* colunas = new QHBoxLayout(aba0);
    auto* l = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    colunas->addLayout(l, 1);
    colunas->addLayout(direita, 1);
    auto* alicotas = b.add<QGroupBox>(QStringLiteral("Frame1"), aba0);
    alicotas->setTitle(QStringLiteral("Alicotas"));
    auto* g = new QGridLayout(alicotas);
    linha(g, 0, 0, QStringLiteral("Mora Diária"), caixa(0, alicotas));
    linha(g, 0, 2, QStringLiteral("Multa"), caixa(1, alicotas));
    linha(g, 0, 4, QStringLiteral("Alic. ISS"), caixa(2, alicotas));
    linha(g, 1, 0, QStringLiteral("Tam Nº NF"), caixa(19, alicotas));
    M[19]->setToolTip(QStringLiteral("Tamanho do numero nota fiscal"));
    linha(g, 1, 2, QStringLiteral("Tam Nº NFe"), caixa(22, alicotas));
    M[22]->setToolTip(QStringLiteral("Tamanho do numero nota fiscal"));
    l->addWidget(alicotas);

    auto* faixas = b.add<QGroupBox>(QStringLiteral("Frame2"), aba0);
    faixas->setTitle(QStringLiteral("Faixas"));
    g = new QGridLayout(faixas);
    linha(g, 0, 0, QStringLiteral("Até"), caixa(3, faixas));
    linha(g, 0, 2, QStringLiteral("De:"), caixa(23, faixas));
    linha(g, 1, 0, QStringLiteral("Entre:"), caixa(4, faixas));
    linha(g, 1, 2, QStringLiteral("Acima de"), caixa(5, faixas));
    linha(g, 2, 0, QStringLiteral("Tam Num Pat"), caixa(20, faixas));
    M[20]->setToolTip(QStringLiteral("Tamanho numero patromonio"));
    l->addWidget(faixas);

    auto* desconto = b.add<QGroupBox>(QStringLiteral("Frame3"), aba0);
    desconto->setTitle(QStringLiteral("Desconto"));
    g = new QGridLayout(desconto);
    g->addWidget(new QLabel(QStringLiteral("Max Desconto"), desconto), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fracionar em"), desconto), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Peças"), desconto), 1, 0);
    g->addWidget(caixa(6, desconto), 1, 1);
    g->addWidget(caixa(7, desconto), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Serviços"), desconto), 2, 0);
    g->addWidget(caixa(8, desconto), 2, 1);
    g->addWidget(caixa(9, desconto), 2, 2);
    l->addWidget(desconto);
    l->addStretch();

    auto* tabelas = b.add<QGroupBox>(QStringLiteral("Frame4"), aba0);
    tabelas->setTitle(QStringLiteral("Acessar Tabelas"));
    g = new QGridLayout(tabelas);
    const char* nomes[] = {"Serviços", "S. Extras", "Materiais"};
    for (int i = 0; i < 3; ++i) {
      QLineEdit* e = b.add(t, i, tabelas);
      e->setMaxLength(2);
      linha(g, 0, 2 * i, QString::fromUtf8(nomes[i]), e);
    }
    direita->addWidget(tabelas);

    auto* linhas = b.add<QGroupBox>(QStringLiteral("Frame5"), aba0);
    linhas->setTitle(QStringLiteral("Linhas na Nota"));
    g = new QGridLayout(linhas);
    QLineEdit* servicos = b.add(t, 5, linhas);
    QLineEdit* produtos = b.add(t, 4, linhas);
    servicos->setMaxLength(2);
    produtos->setMaxLength(2);
    linha(g, 0, 0, QStringLiteral("Serviços"), servicos);
    linha(g, 0, 2, QStringLiteral("Produtos"), produtos);
    direita->addWidget(linhas);

    auto* retorno = new QHBoxLayout;
    retorno->addWidget(new QLabel(QStringLiteral("Dias para retorno Telemarketing"), aba0));
    retorno->addWidget(caixa(15, aba0));
    direita->addLayout(retorno);
    for (const Marca& c :
         {Marca{12, "Forçar a colocação do Desconto no Orçamento"}, Marca{0, "Somente alterar Orçamento Quem o Fez"},
          Marca{11, "Não permitir Cadastro do Cliente com dados em branco"},
          Marca{20, "Não permitir Emissão de nota para Clientes em Atraso"},
          Marca{21, "Não permitir Aprovação de Orçamento para Clientes em Atraso"}})
      direita->addWidget(marca(c.indice, c.legenda, aba0));
    CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), aba0);
    CommandXPFree2->setText(QStringLiteral("Administrar Eventos"));
    direita->addWidget(CommandXPFree2);
    direita->addStretch();
  }

  // Tab 1: "Notas Fiscais", in two columns: the note switches at the left,
  // the commission, cash-book switches, retentions and tools at the right.
  {
    auto* colunas = new QHBoxLayout(aba1);
    auto* esquerda = new QVBoxLayout;
    auto* l = new QGridLayout;
    colunas->addLayout(esquerda);
    colunas->addLayout(l, 1);
    int row = 0;
    for (const Marca& c : {Marca{1, "Agregar a Sigla M.O a Serviços"}, Marca{2, "Trocar Recarga Por Manutenção"},
                           Marca{3, "Fragmentar Automaticamente"}, Marca{19, "Baixar Estoque Pela Nota"},
                           Marca{13, "Fragmentar e Acrescentar na Nota"}, Marca{4, "Separar Comissão Por Parcela"},
                           Marca{5, "Checar CGC, I. E e Cep Clientes"}, Marca{6, "Acrescentar Matéria Prima"},
                           Marca{7, "Colocar Serviços 10000 como Produtos"}, Marca{8, "Colocar Serviços 60000 como Produtos"},
                           Marca{9, "Colocar Recargas como Produtos"}, Marca{10, "Pagar Comissão = X%*((Unit-Custo)-impostos)"},
                           Marca{18, "Não calcular ISS para PF"}})
      esquerda->addWidget(marca(c.indice, c.legenda, aba1));
    esquerda->addStretch();
    auto* comissao = b.add<QGroupBox>(QStringLiteral("Frame6"), aba1);
    comissao->setTitle(QStringLiteral("% de Comissão"));
    auto* g = new QGridLayout(comissao);
    linha(g, 0, 0, QStringLiteral("Produtos"), caixa(13, comissao));
    linha(g, 0, 2, QStringLiteral("Imposto"), caixa(10, comissao));
    linha(g, 1, 0, QStringLiteral("Serviços"), caixa(11, comissao));
    linha(g, 1, 2, QStringLiteral("Imposto"), caixa(12, comissao));
    l->addWidget(comissao, row++, 0, 1, 2);
    for (const Marca& c : {Marca{14, "Lançar as Contas a Receber no Caixa"}, Marca{15, "Baixar as Contas a Pagar do Caixa"},
                           Marca{16, "Lançar o Balcão no Caixa"}, Marca{17, "Lançar o Pedidos dos Postos no Caixa"}})
      l->addWidget(marca(c.indice, c.legenda, aba1), row++, 0, 1, 2);
    auto* retencoes = new QGridLayout;
    linha(retencoes, 0, 0, QStringLiteral("Pis"), caixa(16, aba1));
    linha(retencoes, 0, 2, QStringLiteral("Cofins"), caixa(17, aba1));
    linha(retencoes, 0, 4, QStringLiteral("CSLL"), caixa(18, aba1));
    linha(retencoes, 0, 6, QStringLiteral("IRRF"), caixa(21, aba1));
    QCheckBox* lucro = b.add(Check1, 0, aba1);
    lucro->setText(QStringLiteral("Lucro Real"));
    retencoes->addWidget(lucro, 1, 0, 1, 2);
    linha(retencoes, 1, 2, QStringLiteral("Limite Serviços R$:"), caixa(14, aba1));
    linha(retencoes, 1, 4, QStringLiteral("Limite Retenção R$:"), caixa(24, aba1));
    l->addLayout(retencoes, row++, 0, 1, 2);
    auto* label9 = b.add<QLabel>(QStringLiteral("Label9"), aba1);
    label9->setText(QStringLiteral("Local UniNFSE (duplo click p remover)"));
    l->addWidget(label9, row++, 0, 1, 2);
    Text4 = b.add<QLabel>(QStringLiteral("Text4"), aba1);
    Text4->setFrameShape(QFrame::StyledPanel);
    CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), aba1);
    CommandXPFree4->setText(QStringLiteral("..."));
    l->addWidget(Text4, row, 0);
    l->addWidget(CommandXPFree4, row++, 1);
    auto* botoes = new QHBoxLayout;
    CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), aba1);
    CommandXPFree3->setText(QStringLiteral("Ajustar Cnpjs"));
    CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), aba1);
    CommandXPFree5->setText(QStringLiteral("Cadastrar Web services"));
    botoes->addWidget(CommandXPFree3);
    botoes->addWidget(CommandXPFree5);
    l->addLayout(botoes, row++, 0, 1, 2);
    l->setRowStretch(row, 1);
  }

  // Tab 2: "Trocar Servidor".
  {
    auto* l = new QVBoxLayout(aba2);
    GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), aba2);
    GroupXPFree1->setTitle(QStringLiteral("-"));
    auto* g = new QGridLayout(GroupXPFree1);
    auto* label5 = b.add<QLabel>(QStringLiteral("Label5"), GroupXPFree1);
    label5->setText(QStringLiteral("Isso implica que todos os arquivos de relatorios devam estar na sua maquina local"));
    label5->setWordWrap(true);
    g->addWidget(label5, 0, 0, 1, 3);
    QLineEdit* servidor = b.add(t, 3, GroupXPFree1);
    linha(g, 1, 0, QStringLiteral("Servidor:"), servidor);
    Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), GroupXPFree1);
    Check2->setText(QStringLiteral("Servidor Web"));
    g->addWidget(Check2, 1, 2);
    linha(g, 2, 0, QStringLiteral("Usuário:"), b.add(t, 6, GroupXPFree1));
    QLineEdit* senha = b.add(t, 7, GroupXPFree1);
    senha->setEchoMode(QLineEdit::Password);
    senha->setPlaceholderText(QStringLiteral("(inalterada)"));
    linha(g, 3, 0, QStringLiteral("Senha:"), senha);
    ok = b.add<QPushButton>(QStringLiteral("ok"), GroupXPFree1);
    ok->setText(QStringLiteral("Ok"));
    g->addWidget(ok, 3, 2);
    l->addWidget(GroupXPFree1);

    auto* g2 = new QGridLayout;
    Check3 = b.add<QCheckBox>(QStringLiteral("Check3"), aba2);
    Check3->setText(QStringLiteral("Ativar"));
    Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), aba2);
    Text1->setMaxLength(250);
    g2->addWidget(new QLabel(QStringLiteral("Enviar Copia de Todos os Relatórios Para:"), aba2), 0, 0);
    g2->addWidget(Text1, 0, 1);
    g2->addWidget(Check3, 0, 2);
    Text6 = b.add<QLineEdit>(QStringLiteral("Text6"), aba2);
    Text8 = b.add<QLineEdit>(QStringLiteral("Text8"), aba2);
    // The release passwords are stored as hashes: these boxes take a new
    // one, and left blank keep the stored one.
    for (QLineEdit* e : {Text6, Text8}) {
      e->setMaxLength(20);
      e->setEchoMode(QLineEdit::Password);
      e->setPlaceholderText(QStringLiteral("(inalterada)"));
    }
    g2->addWidget(new QLabel(QStringLiteral("Senha p Liberações"), aba2), 1, 0);
    g2->addWidget(Text6, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("Senha p Liberações Gerente"), aba2), 2, 0);
    g2->addWidget(Text8, 2, 1);
    Text7 = b.add<QLineEdit>(QStringLiteral("Text7"), aba2);
    Text7->setMaxLength(250);
    g2->addWidget(new QLabel(QStringLiteral("Endereço para link dos Boletos"), aba2), 3, 0);
    g2->addWidget(Text7, 3, 1);
    l->addLayout(g2);
    CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"), aba2);
    CommandXPFree7->setText(QStringLiteral("Salvar Meu Arquivo Server.dap"));
    l->addWidget(CommandXPFree7);
    l->addStretch();
  }

  Command1 = b.add<QPushButton>(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("Sair"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Salvar/Aplicar"));

  // The floating panel of the service-invoice print addresses.
  vbA1 = b.add<ui::FloatingPanel>(QStringLiteral("vbA1"));
  {
    auto* g = new QGridLayout(vbA1);
    Text5 = b.add<QLineEdit>(QStringLiteral("Text5"), vbA1);
    linha(g, 0, 0, QStringLiteral("Para o Cnpj:"), Text5);
    g->addWidget(new QLabel(QStringLiteral("Endereço Site NfSe:"), vbA1), 1, 0, 1, 3);
    Text2 = b.add<QPlainTextEdit>(QStringLiteral("Text2"), vbA1);
    Text2->setTabChangesFocus(true);
    Text2->setMaximumHeight(60);
    g->addWidget(Text2, 2, 0, 1, 3);
    Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), vbA1);
    linha(g, 3, 0, QStringLiteral("Complemento:"), Text3);
    CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), vbA1);
    CommandXPFree6->setText(QStringLiteral("Ok"));
    g->addWidget(CommandXPFree6, 3, 2);
    rsgeral3 = new db::DataControl(this);
    rsgeral3->setConnectionKey(common::chave::BANCSENHA);
    rsgeral3->setRecordSource(listaimpressaonfse());
    DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbA1);
    DataGrid1->setDataSource(rsgeral3);
    g->addWidget(DataGrid1, 4, 0, 1, 3);
  }
  vbA1->resize(520, 300);
  vbA1->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(SSTab1, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(Command1);
  botoes->addWidget(CommandXPFree1);
  layout->addLayout(botoes);
  // Each tab in two columns as wide as their captions and boxes need.
  resize(minimumSizeHint().expandedTo(QSize(860, 560)));

  b.onClick(Command1, &multas::Command1_Click);
  b.onClick(CommandXPFree1, &multas::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &multas::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &multas::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &multas::CommandXPFree4_Click);
  b.onClick(CommandXPFree5, &multas::CommandXPFree5_Click);
  b.onClick(CommandXPFree6, &multas::CommandXPFree6_Click);
  b.onClick(CommandXPFree7, &multas::CommandXPFree7_Click);
  b.onClick(ok, &multas::ok_Click);
  b.onClick(salva, &multas::salva_Click);
  b.onClick(sai, &multas::sai_Click);
  connect(SSTab1, &QTabWidget::currentChanged, this, &multas::SSTab1_Click);
  // A state set from code runs the handler too, as the loading relies on.
  b.onChange(ch, &multas::ch_Click);
  b.onChange(Check1, &multas::Check1_Click);
  b.onKeyPress(M, &multas::M_KeyPress);
  b.onLostFocus(M, &multas::M_LostFocus);
  b.onKeyPress(t, &multas::t_KeyPress);
  for (QLineEdit* e : M) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  b.onDblClick(Text4, &multas::Text4_DblClick);
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text5}) {
    b.onKeyPress(w, [this](int& KeyAscii) { painel_KeyPress(KeyAscii); });
    // These boxes have no length limit of their own: the caret goes to the
    // start and nothing is selected.
    b.onGotFocus(w, [w] {
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setCursorPosition(0);
    });
  }
  ch_Click(10);
}

void multas::Form_Load() {
  security::frameLoad(*this);
  common::shared().textoaux = QStringLiteral("ok");
}

void multas::Form_Activate() {
  setWindowTitle(QStringLiteral("Configurações do Sistema"));
  CommandXPFree3->setVisible(common::empresa().numeroempresas >= 2);
  security::frameActivate(*this);
  SSTab1->setTabEnabled(2, true);
  // The row is read once per opening: coming back from a message or
  // another window keeps what the user typed.
  if (carregado_) return;
  carregado_ = true;
  SSTab1->setCurrentIndex(0);
  ui::resumeNext([&] { common::limpatela(*this); });
  zeracaixas();
  carrega();
}

void multas::zeracaixas() {
  for (QLineEdit* e : M) e->setText(QStringLiteral("0"));
}

std::vector<multas::Vinculo> multas::vinculos() const {
  return {{M[0], "MORA DIARIA"},
          {M[1], "MULTA"},
          {M[2], "ALIQUOTA ISS"},
          {M[3], "FAIXA ATE"},
          {M[4], "FAIXA ENTRE"},
          {M[5], "FAIXA ACIMA"},
          {M[6], "LIMITE PECAS"},
          {M[7], "FRACAO PECAS"},
          {M[8], "LIMITE SERVICOS"},
          {M[9], "FRACAO SERVICOS"},
          {M[22], "tamanhonfe"},
          {ch[1], "AGREGAR MO"},
          {ch[2], "TROCAR RECARGA"},
          {ch[3], "DESFRAGMENTAR ITENS AUTOMATICAMENTE"},
          {ch[5], "CHECAR CGC"},
          {ch[0], "Somente quem fez"},
          {ch[12], "FORCAR DESCONTO"},
          {ch[4], "SEPARAR COMISSAO POR PARCELA"},
          {M[13], "PERC PARA CALCULO COMISSAO"},
          {M[11], "PERC PARA CALCULO COMISSAO SERV"},
          {M[10], "IMPOSTO PROD"},
          {M[12], "IMPOSTO SERV"},
          {ch[7], "SERVICOS 10000 COMO PRODUTOS"},
          {ch[8], "SERVICOS 60000 COMO PRODUTOS"},
          {ch[9], "RECARGAS COMO PRODUTOS"},
          {ch[10], "COMISSAO SOBRE MARGEM"},
          {ch[11], "Bloquear cadastro"},
          {ch[13], "ACRESCENTAR A NOTA"},
          {t[0], "ACESSAR TABELA SERV"},
          {t[1], "ACESSAR TABELA EXTRA"},
          {t[2], "ACESSAR TABELA PRODUTOS"},
          {ch[6], "Acrescentar Matéria Prima"},
          {ch[14], "A RECEBER NO CAIXA"},
          {ch[15], "A PAGAR NO CAIXA"},
          {ch[16], "BALCAO NO CAIXA"},
          {ch[17], "PEDIDOS P1 NO CAIXA"},
          {ch[18], "reter iss pf"},
          {M[14], "LIMITE SERVICOS LUCRO REAL"},
          {M[15], "retorno"},
          {t[5], "linhas servico"},
          {t[4], "linhas produtos"},
          {M[16], "PIS"},
          {M[17], "COFINS"},
          {M[18], "CSLL"},
          {M[21], "IRRF"},
          {ch[20], "Executar ao Iniciar"},
          {ch[21], "liberaorc"},
          {ch[19], "localizar"},
          {Check1[0], "LUCROREAL"},
          {M[19], "numero nota"},
          {Text6, "liberacao"},
          {Text8, "liberacao1"},
          {M[20], "patrimonio"},
          {Text1, "emailadmin"},
          {Text4, "localuninfe"},
          {M[24], "limiteretencao"},
          {Text7, "siteboleto"},
          {Check3, "auditar email"}};
}

void multas::carrega() {
  const std::optional<Configuracao> c = leconfiguracao();
  if (!c) return;
  // In the loader's order: a check box that changes runs its handler at
  // once, so "Lucro Real" sees the services limit loaded before it.
  for (const Vinculo& v : vinculos()) {
    const QString coluna = QString::fromUtf8(v.coluna);
    if (!c->tem(coluna)) continue;
    const QVariant valor = c->valor(coluna);
    if (auto* caixa = qobject_cast<QLineEdit*>(v.controle)) {
      // The commission boxes show two decimals and thousands, negatives in parentheses.
      const bool moeda = caixa == M[10] || caixa == M[11] || caixa == M[12] || caixa == M[13];
      const bool numero = valor.typeId() == QMetaType::Double;
      caixa->setText(!numero ? valor.toString() : moeda ? textomoeda(valor.toDouble()) : textolocal(valor.toDouble()));
    } else if (auto* marca = qobject_cast<QCheckBox*>(v.controle)) {
      marca->setChecked(valor.toBool());
    } else if (auto* rotulo = qobject_cast<QLabel*>(v.controle)) {
      rotulo->setText(valor.toString());
    }
  }
}

void multas::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  const bool mostraratalhos = QFileInfo::exists(QDir(core::startup().pastaprograma).filePath(QStringLiteral("atalho.txt")));
  if (common::shared().recarregarinicio == 1 && !mostraratalhos && ui::forms().has(QStringLiteral("atalhos")))
    ui::forms().show(QStringLiteral("atalhos"));
  security::frameUnload(*this, QStringLiteral("Saiu"));
}

void multas::Command1_Click() { closeForm(); }

void multas::salva_Click() { aplica(); }

void multas::sai_Click() {
  ui::FormBase* atual = ui::forms().formatual();
  (atual ? atual : this)->closeForm();
}

void multas::CommandXPFree2_Click() {
  if (ui::forms().has(QStringLiteral("EVENTOS"))) ui::forms().show(QStringLiteral("EVENTOS"), ui::ShowMode::Modal);
}

void multas::SSTab1_Click(int tab) {
  if (tab == 2) preencheservidor();
}

void multas::ch_Click(int Index) {
  if (Index != 10) return;
  for (int i : {13, 10, 11, 12}) M[i]->setEnabled(ch[10]->isChecked());
}

void multas::Check1_Click(int Index) {
  if (Index != 0) return;
  if (Check1[0]->isChecked()) {
    if (M[14]->text().isEmpty()) M[14]->setText(QStringLiteral("0"));
    if (numerolocal(M[14]->text()).value_or(-1) == 0) M[14]->setText(QStringLiteral("5000"));
  } else {
    M[14]->setText(QStringLiteral("0"));
  }
}

void multas::M_KeyPress(int Index, int& KeyAscii) {
  QLineEdit* e = M[Index];
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  if (KeyAscii == '.') {
    KeyAscii = 0;  // never typed: the comma is the decimal separator
    return;
  }
  if (KeyAscii == ',' && e->text().contains(u',')) {
    KeyAscii = 0;
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  }
}

void multas::M_LostFocus(int Index) {
  if (Index != 3 && Index != 4) return;
  const double v = numerolocal(M[Index]->text()).value_or(0);
  if (v <= 0) return;
  if (Index == 3) {
    M[23]->setText(textolocal(v + 0.1));
    M[4]->setText(textolocal(v * 2));
  }
  M[5]->setText(textolocal(numerolocal(M[4]->text()).value_or(0) + 0.1));
}

void multas::t_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
  }
}

void multas::CommandXPFree4_Click() {
  const QString pasta = ui::dialogs().folderName(QStringLiteral("Selecione uma Pasta"), Text4->text());
  if (pasta.isEmpty()) return;
  Text4->setText(pasta.endsWith(u'/') || pasta.endsWith(u'\\') ? pasta : pasta + u'/');
}

void multas::Text4_DblClick() {
  Text4->clear();
  common::configuracoes().pastauninfe.clear();
}

void multas::painel_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    vbA1->hide();
  } else if (KeyAscii == ui::vbKeyReturn) {
    // The key still reaches the box: the address box takes a line break.
    common::enviatecla(ui::vbKeyTab, true);
  }
}

void multas::mostra(QWidget* caixa) {
  for (int i = 0; i < SSTab1->count(); ++i)
    if (SSTab1->widget(i)->isAncestorOf(caixa)) SSTab1->setCurrentIndex(i);
  caixa->setFocus();
}

}  // namespace company
