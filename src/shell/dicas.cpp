/*
 * Builds and runs a small tool window that lists video lessons and plays the one double-clicked.
 * Titles and film names sit in two lists filled in the same order, and the row number is the only
 * link between them. The window switches between a wide state with the lessons and a narrow one by
 * resizing itself and by hiding or showing the same four widgets in opposite directions. Ticking
 * the checkbox stores the logged user's choice in the database; the buttons that close the window
 * store nothing.
 */
#include "shell/dicas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/twips.h"
#include "security/logged_user.h"
#include "shell/abertura.h"
#include "shell/help_record.h"
#include "shell/inicio/inicio.h"

namespace shell {
namespace {

// Widths of the wide and the narrow state, given in twips (1440 to the inch). At 96 dpi, where a
// pixel is 15 twips, 5835 twips come to 389 pixels and 615 to 41.
constexpr int kLarga = ui::twips(5835);
constexpr int kEstreita = ui::twips(615);

// One lesson: the title the user sees and the film file that plays it. Both are read as UTF-8, so
// accented titles depend on the source staying in that encoding.
struct Aula {
  const char* titulo;
  const char* filme;
};

// The lessons of the maker's lesson page, in the page's order.
const Aula kAulas[] = {
    {"Instalando o Tarvendo 10.0", "instalatarvendo.wmv"},
    {"Demonstração do sistema", "demo.wmv"},
    {"Acertar formato data e Hora do Sistema", "acertarformatohora.wmv"},
    {"Fazendo Backup do Sistema", "fazerbackup.wmv"},
    {"Logando-se no programa pela primeira vez", "senhas1.wmv"},
    {"Antes de usar o Tarvendo", "primeirospassos.wmv"},
    {"Cadastro de abreviaturas de serviços", "abrevi.wmv"},
    {"Cadastro de alíquotas de icms.", "alicotas.wmv"},
    {"Contas a pagar", "apagar.wmv"},
    {"Emissão de orçamentos ", "avulsos.wmv"},
    {"Emissão de orçamentos parte 2", "AVULSOS2.wmv"},
    {"Baixas diretas no estoque", "baixas.wmv"},
    {"Lançamento de vendas no balcão", "BALCAO.wmv"},
    {"Manutenção de orçamentos e Tele-marketing", "APROVADOS.wmv"},
    {"Cadastro de bancos", "bancos.wmv"},
    {"Cadastro de Clientes", "cadclientes.wmv"},
    {"Cadastro de Clientes parte 2", "cadclientes2.wmv"},
    {"Cadastro de Clientes parte 3", "lista.wmv"},
    {"Cadastro de Serviços ", "cadserv.wmv"},
    {"Lançamento do Caixa", "caixa.wmv"},
    {"Cadastro da empresa de cobertura", "cobertura.wmv"},
    {"Compactação dos bancos de dados", "compacta.wmv"},
    {"Emissão de boletos bancários", "contaex.wmv"},
    {"Cadastro de centro de custo", "custo.wmv"},
    {"Lançamento de teste de descarga do extintor De Co2", "testedesc.wmv"},
    {"Devolução de mercadorias", "devoluca.wmv"},
    {"Cadastro da Empresa", "EMPRESA.wmv"},
    {"Lançamento do empréstimo", "emprestimo.wmv"},
    {"Executando o programa pelo primeira Vez", "executando.wmv"},
    {"Exportando dados para velmora", "exportar.wmv"},
    {"Cadastro de Serviços Extras", "extra.wmv"},
    {"Cadastro de Fontes de cliente", "FONTES.wmv"},
    {"Cadastro de Fornecedores", "fornec.wmv"},
    {"Gráfico de Custos de produção", "gracusto.wmv"},
    {"Gráfico de movimentação de estoque", "graficest.wmv"},
    {"Gráfico de produção", "GRAFICOPROD.wmv"},
    {"Rastreabilidade e analise de orçamentos", "manutenc.wmv"},
    {"Cadastro de produtos no estoque", "MATERIAIS.wmv"},
    {"Configurações do sistema", "multas.wmv"},
    {"Cadastro de natureza de Operação", "natureza.wmv"},
    {"Cadastro de Níveis de Estoque", "niveis.wmv"},
    {"Notas de Compras", "notascmp.wmv"},
    {"Emissão de etiquetas de Nr23", "nr23.wmv"},
    {"Emissão e Ordem de Retirada/Entrada", "ordemretira.wmv"},
    {"Cadastro de andamento de O.S", "andamento.wmv"},
    {"Emissão da Ordem de Serviço", "ordemservico.wmv"},
    {"Cadastro de postos de P1", "postos.wmv"},
    {"Cadastro de Regiões", "regioes.wmv"},
    {"Cadastro de Selos danificados", "selosdani.wmv"},
    {"atualização da versão 7/6 para a 10", "Atualiza.wmv"},
    {"Criando nova senhas", "senhas.wmv"},
    {"Cadastro de Transportadoras", "transportadora.wmv"},
    {"Lançamento da Ficha de treinamento de funcionarios", "treina.wmv"},
    {"Trocando peças nos equipamentos", "trocapec.wmv"},
    {"Cadastro de Vendedores", "vendedores.wmv"},
    {"Emitir Notas de Vendas", "Nota.wmv"},
    {"Relatorio de Rastreabilidade", "rastrea.wmv"},
};

}  // namespace

// Builds the window in its wide state: the icon and the "=>" button, which belong to the narrow
// state, start hidden, and a hidden widget takes no room in a layout. The geometry of the
// explanation panel comes last, because its height is worked out from labels that must already be
// in its layout.
dicas::dicas() : ui::FormBase(QStringLiteral("dicas")) {
  setWindowTitle(QStringLiteral("Muito Complicado"));
  setWindowFlags(Qt::Tool);
  ui::FormBuilder b(*this);
  Picture1 = b.add<QLabel>(QStringLiteral("Picture1"));
  Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  Picture1->hide();
  fr = b.add<QGroupBox>(QStringLiteral("fr"));
  fr->setTitle(QStringLiteral("De Duplo Click na Aula que deseja assistir"));
  auto* pergunta = new QLabel(QStringLiteral("O que deseja aprender Hoje?"), fr);
  List1 = b.add<QListWidget>(QStringLiteral("List1"), fr);
  // Holds the film names, row for row with List1. It stays hidden and out of the layout. Sorting
  // or filtering one list alone would make titles play the wrong films.
  List2 = b.add<QListWidget>(QStringLiteral("List2"), fr);
  List2->hide();
  for (const Aula& a : kAulas) {
    List1->addItem(QString::fromUtf8(a.titulo));
    List2->addItem(QString::fromUtf8(a.filme));
  }
  auto* layoutfr = new QVBoxLayout(fr);
  layoutfr->addWidget(pergunta);
  layoutfr->addWidget(List1, 1);
  ch = b.add<QCheckBox>(QStringLiteral("ch"));
  ch->setText(QStringLiteral("Já Conheço o progama retire esta Tela"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("<= Reduzir"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"));
  CommandXPFree2->setText(QStringLiteral("=>"));
  CommandXPFree2->hide();
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"));
  CommandXPFree3->setText(QStringLiteral("Não entendi nada"));
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"));
  CommandXPFree4->setText(QStringLiteral("muito complicado"));
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"));
  CommandXPFree5->setText(QStringLiteral("X"));

  // Kept out of the window's layout, so it covers the lessons instead of pushing them aside and
  // needs its geometry set by hand. It is created after the other widgets, which stacks it above
  // them.
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"));
  vbActiveContainer1->setCaption(QStringLiteral("Muito Complicado?"));
  auto* layoutexp = new QVBoxLayout(vbActiveContainer1);
  for (const char* texto : {"Devido ao fato de este sistema buscar cumprir todas as normas do Inmetro e ao mesmo tempo buscar "
                            "suprir todas as necessidades "
                            "administrativas e de produção da empresa. ",
                            "Consequentemente a quantidade de informações necessárias para o seu funciomento é grande, pois "
                            "sempre que se quer um resultado "
                            "ele estará atrelado a uma informação digitada em alguma parte do programa se esta informação não "
                            "existir vc não conseguirá "
                            "grandes resultados. Ex tirar um relatorio de comissões sem Emitir Nota fiscal, Cadastrar um "
                            "vendedor ou Emitir um orçamento "
                            "sem cadastrar os produtos, e serviço e as abreviaturas de serviço, tabela de preços etc... tudo "
                            "esta interligado. A UNICA "
                            "COISA SIMPLES NESTE PROGRAMA É ESTA EXPLICAÇÃO."}) {
    auto* l = new QLabel(QString::fromUtf8(texto), vbActiveContainer1);
    // With wrapping on, a label's height depends on its width, which is what the height-for-width
    // calculation of the panel relies on.
    l->setWordWrap(true);
    layoutexp->addWidget(l);
  }
  vbActiveContainer1->hide();

  b.onClick(CommandXPFree1, &dicas::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &dicas::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &dicas::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &dicas::CommandXPFree4_Click);
  b.onClick(CommandXPFree5, &dicas::CommandXPFree5_Click);
  b.onDblClick(List1, &dicas::List1_DblClick);
  // clicked is emitted when the user clicks the box, not when code calls setChecked(), so changing
  // the box from code does not store a choice.
  connect(ch, &QCheckBox::clicked, this, &dicas::ch_Click);

  auto* layout = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(Picture1);
  topo->addWidget(fr, 1);
  layout->addLayout(topo, 1);
  layout->addWidget(ch);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* p : {CommandXPFree1, CommandXPFree2, CommandXPFree3, CommandXPFree4, CommandXPFree5}) botoes->addWidget(p);
  layout->addLayout(botoes);
  resize(kLarga, 420);
  // The explanation floats over the lessons, as high as its text needs.
  vbActiveContainer1->setGeometry(8, 8, kLarga - 16, vbActiveContainer1->layout()->totalHeightForWidth(kLarga - 16));
}

// The flags are passed along because setParent() with the parent alone resets them, and the tool
// window would become a widget embedded in the main window. Without a main window it stays a
// window of its own.
void dicas::Form_Load() {
  // Owned by the main window: it stays above it.
  if (inicio* janela = janelaprincipal()) setParent(janela, windowFlags());
}

// Centres the window again on each run, so a position the user dragged it to is lost at the next
// activation. The current width counts: on a screen 1920 wide, a window of 389 goes to x = (1920 -
// 389) / 2 = 765.
void dicas::Form_Activate() {
  ui::resumeNext([this] {
    ui::forms().noteActivated(*this);
    common::limpatela(*this);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect tela = s->geometry();
      move((tela.width() - width()) / 2, (tela.height() - height()) / 2);
    }
  });
}

// Goes to the narrow state. The height is kept, so a height the user chose survives the switch;
// CommandXPFree2_Click must undo each show and hide made here.
void dicas::CommandXPFree1_Click() {
  // resize() does not go below the minimum width, so that limit is lowered first.
  setMinimumWidth(0);
  resize(kEstreita, height());
  Picture1->show();
  CommandXPFree2->show();
  ch->hide();
  fr->hide();
}

// Returns to the wide state, the mirror of CommandXPFree1_Click. The width goes back to kLarga,
// even if the user had made the window wider before reducing it.
void dicas::CommandXPFree2_Click() {
  resize(kLarga, height());
  Picture1->hide();
  CommandXPFree2->hide();
  ch->show();
  fr->show();
}

// Asks the start page to show its questions if that page is loaded. If it is not, the cast gives
// null and the window just closes.
void dicas::CommandXPFree3_Click() {
  if (auto* pagina = qobject_cast<Abertura*>(ui::forms().loaded(QStringLiteral("Abertura")))) pagina->mostraperguntas();
  closeForm();
}

void dicas::CommandXPFree4_Click() { vbActiveContainer1->show(); }

void dicas::CommandXPFree5_Click() { closeForm(); }

void dicas::List1_DblClick() {
  const int linha = List1->currentRow();
  // currentRow() is -1 when no row is current, and item() returns null outside the list, so such a
  // row must stop here before its text is read.
  if (linha < 0 || linha >= List2->count()) return;
  List2->setCurrentRow(linha);
  // The row picks the film: row 3, "Fazendo Backup do Sistema", opens fazerbackup.wmv.
  common::abrefilme(List2->item(linha)->text());
}

void dicas::ch_Click() {
  // Only ticking acts. Clearing the box again does not take back a choice already stored.
  if (!ch->isChecked()) return;
  common::exibemensagem(QStringLiteral("Se desejar esta tela novamente Vá no menu de Configurações e Clique em ativar ajuda"));
  const QString usuario = security::usuario().usuariologado;
  try {
    marcasemdicas(common::bnc2(), usuario);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível guardar a escolha: %1").arg(platform::errorText(e)));
  }
}

}  // namespace shell
