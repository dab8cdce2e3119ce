/*
 * Builds the settings window once in the constructor, then carries stored values into its boxes on
 * the first activation. The constructor makes the controls before it connects their handlers,
 * since the connecting loops walk arrays that the tab builders fill. Loading starts in
 * Form_Activate: the boxes are cleared and zeroed, carrega fills the period grids, and then the
 * settings row goes through vinculos, the one list that pairs controls with columns. Setting a
 * check box from code runs its handler, so the order of that list affects the result. carregado_
 * keeps later activations from reading again, and lido_ holds the row as it was read.
 */
#include "company/multas/multas.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "company/print_address_record.h"
#include "company/settings_record.h"
#include "company/tax_reform_record.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"
#include "security/form_frame.h"

namespace company {
namespace {

// One switch: its index in ch and its UTF-8 caption. The index is what vinculos ties to a column,
// so captions may be reordered on screen without changing what is stored.
struct Marca {
  int indice;
  const char* legenda;
};

// The switches ch(i) with their captions, each handed to poe in turn.
template <class Poe>
void marcas(ui::FormBuilder& b, ui::ControlArray<QCheckBox>& ch, QWidget* pai, std::initializer_list<Marca> lista, Poe poe) {
  // The list order is the order of creation and display, not that of the indexes: on the first tab
  // ch(12) comes before ch(0).
  for (const Marca& c : lista) {
    QCheckBox* marca = b.add(ch, c.indice, pai);
    marca->setText(QString::fromUtf8(c.legenda));
    poe(marca);
  }
}

// Captions at the left of their boxes.
const ui::BoxGrid aesquerda{.captions = ui::CaptionAt::Left};

}  // namespace

multas::multas() : ui::FormBase(QStringLiteral("multas")) {
  // A window of its own beside the main window; its design caption, which
  // the audit row of the opening names, until it is first activated.
  setWindowFlags(Qt::Window);
  setWindowTitle(QStringLiteral("Cadastrar Web services"));

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* op1 = barra->addMenu(QStringLiteral("&Opções"));
  op1->setObjectName(QStringLiteral("op1"));
  salva = b.action(op1, "salva", "&Salvar", Qt::Key_F2, &multas::salva_Click);
  op1->addSeparator();
  sai = b.action(op1, "sai", "Sa&ir", Qt::Key_F12, &multas::sai_Click);
  security::frameHelpMenu(*this, barra);

  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"));
  montamultas(b);
  montanotas(b);
  montaservidor(b);
  // The masked boxes hold rates and amounts: each shows seven digits.
  for (ui::MaskedEdit* e : M) {
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 7));
  }
  b.buttons(nullptr, this,
            {{Command1, "Command1", "Sair", &multas::Command1_Click},
             {CommandXPFree1, "CommandXPFree1", "Salvar/Aplicar", &multas::CommandXPFree1_Click}});
  // The panel is left out of the layout made below, so it keeps its own size and floats over the
  // tabs instead of taking space beside them.
  montaenderecos(b);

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

  // Connected after the pages are in, because adding the first page to a QTabWidget already emits
  // currentChanged.
  connect(SSTab1, &QTabWidget::currentChanged, this, &multas::SSTab1_Click);
  // A state set from code runs the handler too, as the loading relies on.
  b.onChange(ch, &multas::ch_Click);
  // Runs when carrega ticks "Lucro Real" as well as when the user does, so Check1_Click can change
  // the limit in M(14) during loading.
  b.onChange(Check1, &multas::Check1_Click);
  b.onKeyPress(M, &multas::M_KeyPress);
  b.onLostFocus(M, &multas::M_LostFocus);
  b.onKeyPress(t, &multas::t_KeyPress);
  for (QLineEdit* e : M) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  b.onDblClick(Text4, &multas::Text4_DblClick);
  // The panel's three boxes share one key handler, for which Escape hides the panel; in the M and
  // t boxes Escape closes the whole form.
  for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, Text5}) {
    b.onKeyPress(w, [this](int& KeyAscii) { painel_KeyPress(KeyAscii); });
    // These boxes have no length limit of their own: the caret goes to the
    // start and nothing is selected.
    b.onGotFocus(w, [w] {
      // The cast yields null for Text2, a plain text edit, so only the two single-line boxes have
      // their caret moved.
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setCursorPosition(0);
    });
  }
  // The settings' numbers, each taking what its column holds (the amounts
  // are declared beside their boxes).
  const db::TableDef& tabela = db::declaredTable(QStringLiteral("SENHAS"), QStringLiteral("MULTAS"));
  for (const Vinculo& v : vinculos()) {
    auto* caixa = qobject_cast<QLineEdit*>(v.controle);
    const db::ColumnDef* coluna = tabela.column(QString::fromUtf8(v.coluna));
    // Passes over check boxes and labels (no line edit), columns the table does not declare, boxes
    // outside the array M, and boxes that already are number boxes, such as M(14) and M(24), which
    // montanotas made amounts.
    if (!caixa || !coluna || !caixa->objectName().startsWith(QLatin1String("M(")) || ui::numberBoxOf(*caixa)) continue;
    // Columns of other types, text for example, leave their box without a numeric type.
    if (coluna->type == db::ColumnType::Int16 || coluna->type == db::ColumnType::Int32 || coluna->type == db::ColumnType::Int64 ||
        coluna->type == db::ColumnType::Double)
      ui::setNumberBox(*caixa, coluna->type);
  }
  // No change has been signalled yet, so this call brings the commission boxes in line with the
  // still unticked ch(10): they start disabled.
  ch_Click(10);
}

// Tab 0: "Multas e Moras", in two columns: the rates, bands and discounts
// at the left, the tables, note lines and switches at the right.
void multas::montamultas(ui::FormBuilder& b) {
  auto* aba0 = new QWidget;
  SSTab1->addTab(aba0, QStringLiteral("Multas e Moras"));
  auto* colunas = new QHBoxLayout(aba0);
  auto* l = new QVBoxLayout;
  auto* direita = new QVBoxLayout;
  colunas->addLayout(l, 1);
  colunas->addLayout(direita, 1);
  auto* alicotas = b.add<QGroupBox>(QStringLiteral("Frame1"), aba0);
  alicotas->setTitle(QStringLiteral("Alicotas"));
  // With the caption at the left an entry takes two grid columns, one for the caption and one for
  // the box, hence the columns 0, 2 and 4 in one row.
  b.captioned(new QGridLayout(alicotas), alicotas, aesquerda,
              {{"Mora Diária", {M, 0}, 0, {0, 0}},
               {"Multa", {M, 1}, 0, {0, 2}},
               {"Alic. ISS", {M, 2}, 0, {0, 4}},
               {"Tam Nº NF", {M, 19}, 0, {1, 0}},
               {"Tam Nº NFe", {M, 22}, 0, {1, 2}}});
  M[19]->setToolTip(QStringLiteral("Tamanho do numero nota fiscal"));
  M[22]->setToolTip(QStringLiteral("Tamanho do numero nota fiscal"));
  l->addWidget(alicotas);

  auto* faixas = b.add<QGroupBox>(QStringLiteral("Frame2"), aba0);
  faixas->setTitle(QStringLiteral("Faixas"));
  b.captioned(new QGridLayout(faixas), faixas, aesquerda,
              {{"Até", {M, 3}, 0, {0, 0}},
               {"De:", {M, 23}, 0, {0, 2}},
               {"Entre:", {M, 4}, 0, {1, 0}},
               {"Acima de", {M, 5}, 0, {1, 2}},
               {"Tam Num Pat", {M, 20}, 0, {2, 0}}});
  M[20]->setToolTip(QStringLiteral("Tamanho numero patromonio"));
  l->addWidget(faixas);

  auto* desconto = b.add<QGroupBox>(QStringLiteral("Frame3"), aba0);
  desconto->setTitle(QStringLiteral("Desconto"));
  // Laid out by hand because it is a small table with headings on both sides: parts use M(6) and
  // M(7), services M(8) and M(9), the maximum discount first and the fraction second.
  auto* g = new QGridLayout(desconto);
  g->addWidget(new QLabel(QStringLiteral("Max Desconto"), desconto), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Fracionar em"), desconto), 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Peças"), desconto), 1, 0);
  g->addWidget(b.add(M, 6, desconto), 1, 1);
  g->addWidget(b.add(M, 7, desconto), 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Serviços"), desconto), 2, 0);
  g->addWidget(b.add(M, 8, desconto), 2, 1);
  g->addWidget(b.add(M, 9, desconto), 2, 2);
  l->addWidget(desconto);
  l->addStretch();

  auto* tabelas = b.add<QGroupBox>(QStringLiteral("Frame4"), aba0);
  tabelas->setTitle(QStringLiteral("Acessar Tabelas"));
  b.captioned(new QGridLayout(tabelas), tabelas, aesquerda,
              {{"Serviços", {t, 0}, 2, {0, 0}}, {"S. Extras", {t, 1}, 2, {0, 2}}, {"Materiais", {t, 2}, 2, {0, 4}}});
  direita->addWidget(tabelas);

  auto* linhas = b.add<QGroupBox>(QStringLiteral("Frame5"), aba0);
  linhas->setTitle(QStringLiteral("Linhas na Nota"));
  b.captioned(new QGridLayout(linhas), linhas, aesquerda, {{"Serviços", {t, 5}, 2, {0, 0}}, {"Produtos", {t, 4}, 2, {0, 2}}});
  direita->addWidget(linhas);

  auto* retorno = new QHBoxLayout;
  retorno->addWidget(new QLabel(QStringLiteral("Dias para retorno Telemarketing"), aba0));
  retorno->addWidget(b.add(M, 15, aba0));
  direita->addLayout(retorno);
  marcas(b, ch, aba0,
         {{12, "Forçar a colocação do Desconto no Orçamento"},
          {0, "Somente alterar Orçamento Quem o Fez"},
          {11, "Não permitir Cadastro do Cliente com dados em branco"},
          {20, "Não permitir Emissão de nota para Clientes em Atraso"},
          {21, "Não permitir Aprovação de Orçamento para Clientes em Atraso"}},
         [&](QCheckBox* c) { direita->addWidget(c); });
  b.buttons(direita, aba0, {{CommandXPFree2, "CommandXPFree2", "Administrar Eventos", &multas::CommandXPFree2_Click}});
  direita->addStretch();
}

// Tab 1: "Notas Fiscais", in two columns: the note switches at the left,
// the commission, cash-book switches, retentions, tools, the company's
// Simples rates and the states' ICMS base at the right.
void multas::montanotas(ui::FormBuilder& b) {
  auto* aba1 = new QWidget;
  SSTab1->addTab(aba1, QStringLiteral("Notas Fiscais"));
  auto* colunas = new QHBoxLayout(aba1);
  auto* esquerda = new QVBoxLayout;
  auto* l = new QGridLayout;
  colunas->addLayout(esquerda);
  colunas->addLayout(l, 1);
  // The next free row of the right column. Each block below takes its row from it and moves it on,
  // so a block can be inserted without renumbering the others.
  int row = 0;
  marcas(b, ch, aba1,
         {{1, "Agregar a Sigla M.O a Serviços"},
          {2, "Trocar Recarga Por Manutenção"},
          {3, "Fragmentar Automaticamente"},
          {19, "Baixar Estoque Pela Nota"},
          {13, "Fragmentar e Acrescentar na Nota"},
          {4, "Separar Comissão Por Parcela"},
          {5, "Checar CGC, I. E e Cep Clientes"},
          {6, "Acrescentar Matéria Prima"},
          {7, "Colocar Serviços 10000 como Produtos"},
          {8, "Colocar Serviços 60000 como Produtos"},
          {9, "Colocar Recargas como Produtos"},
          {10, "Pagar Comissão = X%*((Unit-Custo)-impostos)"},
          {18, "Não calcular ISS para PF"}},
         [&](QCheckBox* c) { esquerda->addWidget(c); });
  auto* ibscbs = b.add<QGroupBox>(QStringLiteral("FrameIbsCbs"), aba1);
  ibscbs->setTitle(QStringLiteral("Alíquotas IBS/CBS"));
  auto* grade = new QVBoxLayout(ibscbs);
  GradeIbsCbs = gradedeperiodos(b, QStringLiteral("GradeIbsCbs"), ibscbs,
                                {QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("IBS UF %"),
                                 QStringLiteral("IBS Mun %"), QStringLiteral("CBS %")},
                                QStringLiteral("9.999.999,99"), 110);
  grade->addWidget(GradeIbsCbs);
  esquerda->addWidget(ibscbs);
  esquerda->addStretch();
  auto* comissao = b.add<QGroupBox>(QStringLiteral("Frame6"), aba1);
  comissao->setTitle(QStringLiteral("% de Comissão"));
  b.captioned(new QGridLayout(comissao), comissao, aesquerda,
              {{"Produtos", {M, 13}, 0, {0, 0}},
               {"Imposto", {M, 10}, 0, {0, 2}},
               {"Serviços", {M, 11}, 0, {1, 0}},
               {"Imposto", {M, 12}, 0, {1, 2}}});
  l->addWidget(comissao, row++, 0, 1, 2);
  marcas(b, ch, aba1,
         {{14, "Lançar as Contas a Receber no Caixa"},
          {15, "Baixar as Contas a Pagar do Caixa"},
          {16, "Lançar o Balcão no Caixa"},
          {17, "Lançar o Pedidos dos Postos no Caixa"}},
         // Two a row, so the frames below them fit the screen.
         [&, i = 0](QCheckBox* c) mutable {
           // Fills two columns from left to right. With row at 1, the four switches land in (1,0),
           // (1,1), (2,0) and (2,1).
           l->addWidget(c, row + i / 2, i % 2);
           ++i;
         });
  // The placing function counts in its own i and leaves row alone, so the two rows used by the
  // four switches are added here. A fifth switch would need a third row.
  row += 2;
  auto* retencoes = new QGridLayout;
  b.captioned(retencoes, aba1, aesquerda,
              {{"Pis", {M, 16}, 0, {0, 0}}, {"Cofins", {M, 17}, 0, {0, 2}}, {"CSLL", {M, 18}, 0, {0, 4}}, {"IRRF", {M, 21}, 0, {0, 6}}});
  QCheckBox* lucro = b.add(Check1, 0, aba1);
  lucro->setText(QStringLiteral("Lucro Real"));
  retencoes->addWidget(lucro, 1, 0, 1, 2);
  // "Lucro Real" covers columns 0 and 1 of this row, so the captions of the two limits begin at
  // columns 2 and 4.
  b.captioned(retencoes, aba1, aesquerda,
              {{"Limite Serviços R$:", {M, 14}, 0, {1, 2}}, {"Limite Retenção R$:", {M, 24}, 0, {1, 4}}});
  // Must come before the constructor's loop over vinculos, which gives a number type only to boxes
  // that have none; these two therefore stay amounts whatever type their columns have.
  for (int i : {14, 24}) ui::setNumberBox(*M[i], ui::NumberBox::Amount);
  l->addLayout(retencoes, row++, 0, 1, 2);
  auto* label9 = b.add<QLabel>(QStringLiteral("Label9"), aba1);
  label9->setText(QStringLiteral("Local UniNFSE (duplo click p remover)"));
  l->addWidget(label9, row++, 0, 1, 2);
  Text4 = b.add<QLabel>(QStringLiteral("Text4"), aba1);
  Text4->setFrameShape(QFrame::StyledPanel);
  l->addWidget(Text4, row, 0);
  // The button shares the row of Text4, which was placed with the same value of row; the increment
  // then frees the next row for the two buttons below.
  b.buttons(l, aba1, {{CommandXPFree4, "CommandXPFree4", "...", &multas::CommandXPFree4_Click, {row++, 1}}});
  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, aba1,
            {{CommandXPFree3, "CommandXPFree3", "Ajustar Cnpjs", &multas::CommandXPFree3_Click},
             {CommandXPFree5, "CommandXPFree5", "Cadastrar Web services", &multas::CommandXPFree5_Click}});
  l->addLayout(botoes, row++, 0, 1, 2);
  // The company's Simples rates beside the national NFS-e's editions, and
  // the states' ICMS base below them.
  auto* quadros = new QVBoxLayout;
  auto* lado = new QHBoxLayout;
  // montasimples returns its frame for the caller to place, whereas montaedicoesnfse and
  // montabaseicms receive the layout they belong to. The call order here gives the order on
  // screen.
  lado->addWidget(montasimples(b, aba1));
  montaedicoesnfse(b, aba1, lado);
  quadros->addLayout(lado);
  montabaseicms(b, aba1, quadros);
  l->addLayout(quadros, row++, 0, 1, 2);
  // By now row is past the last row used, so this empty row takes the spare height and the blocks
  // above stay together at the top.
  l->setRowStretch(row, 1);
}

// Tab 2: "Trocar Servidor": the server switch, the copies of the reports,
// the release passwords and the slips' link.
void multas::montaservidor(ui::FormBuilder& b) {
  auto* aba2 = new QWidget;
  SSTab1->addTab(aba2, QStringLiteral("Trocar Servidor"));
  auto* l = new QVBoxLayout(aba2);
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), aba2);
  GroupXPFree1->setTitle(QStringLiteral("-"));
  auto* g = new QGridLayout(GroupXPFree1);
  auto* label5 = b.add<QLabel>(QStringLiteral("Label5"), GroupXPFree1);
  label5->setText(QStringLiteral("Isso implica que todos os arquivos de relatorios devam estar na sua maquina local"));
  label5->setWordWrap(true);
  g->addWidget(label5, 0, 0, 1, 3);
  // The server boxes t(3), t(6) and t(7) and the box Check2 have no entry in vinculos, so carrega
  // does not touch them; preencheservidor is called each time this tab becomes the current one.
  b.captioned(g, GroupXPFree1, aesquerda, {{"Servidor:", {t, 3}, 0, {1, 0}}});
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), GroupXPFree1);
  Check2->setText(QStringLiteral("Servidor Web"));
  g->addWidget(Check2, 1, 2);
  b.captioned(g, GroupXPFree1, aesquerda, {{"Usuário:", {t, 6}, 0, {2, 0}}, {"Senha:", {t, 7}, 0, {3, 0}}});
  t[7]->setEchoMode(QLineEdit::Password);
  t[7]->setPlaceholderText(QStringLiteral("(inalterada)"));
  b.buttons(g, GroupXPFree1, {{ok, "ok", "Ok", &multas::ok_Click, {3, 2}}});
  l->addWidget(GroupXPFree1);

  Check3 = b.add<QCheckBox>(QStringLiteral("Check3"), aba2);
  Check3->setText(QStringLiteral("Ativar"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), aba2);
  Text6 = b.add<QLineEdit>(QStringLiteral("Text6"), aba2);
  Text8 = b.add<QLineEdit>(QStringLiteral("Text8"), aba2);
  // The release passwords are stored as hashes: these boxes take a new
  // one, and left blank keep the stored one.
  for (QLineEdit* e : {Text6, Text8}) {
    e->setEchoMode(QLineEdit::Password);
    e->setPlaceholderText(QStringLiteral("(inalterada)"));
  }
  Text7 = b.add<QLineEdit>(QStringLiteral("Text7"), aba2);
  auto* g2 = new QGridLayout;
  b.captioned(g2, aba2, aesquerda,
              {{"Enviar Copia de Todos os Relatórios Para:", Text1, 250, {0, 0}},
               {"Senha p Liberações", Text6, 20, {1, 0}},
               {"Senha p Liberações Gerente", Text8, 20, {2, 0}},
               {"Endereço para link dos Boletos", Text7, 250, {3, 0}}});
  g2->addWidget(Check3, 0, 2);
  l->addLayout(g2);
  b.buttons(l, aba2, {{CommandXPFree7, "CommandXPFree7", "Salvar Meu Arquivo Server.dap", &multas::CommandXPFree7_Click}});
  l->addStretch();
}

// The floating panel of the service-invoice print addresses.
void multas::montaenderecos(ui::FormBuilder& b) {
  vbA1 = b.add<ui::FloatingPanel>(QStringLiteral("vbA1"));
  auto* g = new QGridLayout(vbA1);
  Text5 = b.add<QLineEdit>(QStringLiteral("Text5"), vbA1);
  g->addWidget(new QLabel(QStringLiteral("Endereço Site NfSe:"), vbA1), 1, 0, 1, 3);
  Text2 = b.add<QPlainTextEdit>(QStringLiteral("Text2"), vbA1);
  // Without this the Tab key would be typed into the text. Enter in the panel also sends a Tab to
  // move on, which relies on it.
  Text2->setTabChangesFocus(true);
  Text2->setMaximumHeight(60);
  g->addWidget(Text2, 2, 0, 1, 3);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), vbA1);
  // These two rows go around the address box placed above: the CNPJ in row 0, the complement in
  // row 3 with the "Ok" button at its right, and the grid below them in row 4.
  b.captioned(g, vbA1, aesquerda, {{"Para o Cnpj:", Text5, 0, {0, 0}}, {"Complemento:", Text3, 0, {3, 0}}});
  b.buttons(g, vbA1, {{CommandXPFree6, "CommandXPFree6", "Ok", &multas::CommandXPFree6_Click, {3, 2}}});
  // The form is the parent and so owns the data control; the grid only shows its rows.
  rsgeral3 = new db::DataControl(this);
  rsgeral3->setConnectionKey(common::chave::BANCSENHA);
  rsgeral3->setRecordSource(listaimpressaonfse());
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbA1);
  DataGrid1->setDataSource(rsgeral3);
  g->addWidget(DataGrid1, 4, 0, 1, 3);
  vbA1->resize(520, 300);
  vbA1->hide();
}

// Reads no settings: the boxes are filled at the first Form_Activate.
void multas::Form_Load() {
  security::frameLoad(*this);
  common::shared().textoaux = QStringLiteral("ok");
}

// Runs at each activation. The caption, the "Ajustar Cnpjs" button and the server tab are set anew
// every time, while the part after the carregado_ test happens once.
void multas::Form_Activate() {
  setWindowTitle(QStringLiteral("Configurações do Sistema"));
  // Looked at again on every activation, so a number of companies that changed while another
  // window was in front is followed on return.
  CommandXPFree3->setVisible(common::empresa().numeroempresas >= 2);
  security::frameActivate(*this);
  SSTab1->setTabEnabled(2, true);
  // The row is read once per opening: coming back from a message or
  // another window keeps what the user typed.
  if (carregado_) return;
  // Set before the reading starts, so an activation that arrives in the middle of it, after a
  // message for instance, does not begin a second one over the first.
  carregado_ = true;
  SSTab1->setCurrentIndex(0);
  ui::resumeNext([&] { common::limpatela(*this); });
  // After limpatela, so the clearing cannot undo the zeros, and before carrega, so a column the
  // settings do not have leaves its number box at 0 instead of blank.
  zeracaixas();
  carrega();
}

void multas::zeracaixas() {
  for (QLineEdit* e : M) e->setText(QStringLiteral("0"));
}

// Builds the list from the current pointers, so it may be called only once the tabs exist. M(14)
// must stay ahead of Check1(0): a stored limit of 0 with "Lucro Real" on is then raised to 5000 by
// Check1_Click, while in the reverse order the loaded 0 would overwrite the 5000. Several column
// names say something other than the caption of their switch, as with ch(19) and ch(20), so the
// index is what links them. M(23) has no column.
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

void multas::carregaibscbs() {
  const company::ReformaTributaria r = company::lereforma(common::bancsenha());
  // One row more than there are periods: the blank last row where the user types a new one.
  GradeIbsCbs->setRowCount(int(r.periodos.size()) + 1);
  // A rate with the decimals it has, two at least and as many as a note takes.
  const auto numero = [](const std::optional<double>& v) {
    // A rate that is not set shows as blank, which keeps it apart from a rate of zero, shown as
    // 0,00.
    if (!v) return QString();
    // The number is written with its full decimals and trailing zeros are then cut while more than
    // two decimals remain: 0,1000 becomes 0,100 and then 0,10, where the comma and two digits make
    // three characters and the loop stops. 0,1250 ends as 0,125.
    QString t = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*v, 'f', company::CasasAliquota);
    while (t.endsWith(u'0') && t.size() - t.indexOf(u',') > 3) t.chop(1);
    return t;
  };
  // Every cell gets a fresh item, the blank row included, because item() returns null for a cell
  // that never had one. The table owns the items and deletes those they replace.
  for (int i = 0; i < GradeIbsCbs->rowCount(); ++i)
    for (int j = 0; j < 5; ++j) GradeIbsCbs->setItem(i, j, new QTableWidgetItem);
  for (std::size_t i = 0; i < r.periodos.size(); ++i) {
    const company::PeriodoIbsCbs& p = r.periodos[i];
    const int l = int(i);
    GradeIbsCbs->item(l, 0)->setText(p.inicio.toString(QStringLiteral("dd/MM/yyyy")));
    // A period without an end leaves the cell blank.
    GradeIbsCbs->item(l, 1)->setText(p.fim ? p.fim->toString(QStringLiteral("dd/MM/yyyy")) : QString());
    GradeIbsCbs->item(l, 2)->setText(numero(p.pibsuf));
    GradeIbsCbs->item(l, 3)->setText(numero(p.pibsmun));
    GradeIbsCbs->item(l, 4)->setText(numero(p.pcbs));
  }
}

// Nothing is written until the whole grid has been read and accepted. Both ways out with false
// come after the user was told, so a caller need not show a message of its own.
bool multas::gravaibscbs() {
  const QString titulo = QStringLiteral("Alíquotas IBS/CBS");
  const std::optional<std::vector<LinhaDePeriodo>> linhas = periodosdagrade(*GradeIbsCbs, 3, titulo);
  if (!linhas) return false;
  std::vector<company::PeriodoIbsCbs> periodos;
  // Asking periodosdagrade for three rates is what makes the indexes 0 to 2 valid here, in the
  // order of the grid's columns: state IBS, municipal IBS, CBS.
  for (const LinhaDePeriodo& l : *linhas) periodos.push_back({l.inicio, l.fim, l.taxas[0], l.taxas[1], l.taxas[2]});
  // Receives the position of the refused period in periodos. That list runs parallel to linhas,
  // which remembers the grid row: with rows 0 and 2 filled and row 1 blank, position 1 leads back
  // to row 2.
  int errada = -1;
  const QString recusa = company::recusaperiodos(periodos, &errada);
  if (recusadaagrade(*GradeIbsCbs, *linhas, titulo, recusa, errada)) return false;
  company::gravaperiodos(common::bancsenha(), periodos);
  // Shows the periods as stored, with uniform dates and rates and a new blank row at the end.
  carregaibscbs();
  return true;
}

// The four grids are filled first and do not depend on the settings row, so they show their
// contents even when there is none.
void multas::carrega() {
  carregaibscbs();
  carregasimples();
  carregabaseicms();
  carregaedicoesnfse();
  const std::optional<Configuracao> c = leconfiguracao();
  // Kept even when no row was found, so that lido_ has a value after any load; the boxes then stay
  // as Form_Activate left them.
  lido_ = c ? c->lido : db::LoadedRow{};
  if (!c) return;
  // In the loader's order: a check box that changes runs its handler at
  // once, so "Lucro Real" sees the services limit loaded before it.
  for (const Vinculo& v : vinculos()) {
    const QString coluna = QString::fromUtf8(v.coluna);
    // A setting that was not read leaves its control untouched.
    if (!c->tem(coluna)) continue;
    const QVariant valor = c->valor(coluna);
    if (auto* caixa = qobject_cast<QLineEdit*>(v.controle)) {
      // The commission boxes show two decimals and thousands, negatives in parentheses.
      const bool moeda = caixa == M[10] || caixa == M[11] || caixa == M[12] || caixa == M[13];
      // Only values that arrive as doubles are formatted for the locale; whole numbers and texts
      // are shown as they are.
      const bool numero = valor.typeId() == QMetaType::Double;
      caixa->setText(!numero ? valor.toString() : moeda ? textomoeda(valor.toDouble()) : textolocal(valor.toDouble()));
    } else if (auto* marca = qobject_cast<QCheckBox*>(v.controle)) {
      // Signals only a real change. A stored "no" on an unticked box runs no handler, so with
      // "Lucro Real" off the limit just loaded into M(14) is not reset to 0.
      marca->setChecked(valor.toBool());
    } else if (auto* rotulo = qobject_cast<QLabel*>(v.controle)) {
      rotulo->setText(valor.toString());
    }
  }
}

// Leaves Cancel alone, so closing is not refused here. The audit text "Saiu" goes out with the
// last step.
void multas::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  // True when atalho.txt is in the program folder, and in that case the form "atalhos" is not
  // brought up below.
  const bool mostraratalhos = QFileInfo::exists(QDir(core::startup().pastaprograma).filePath(QStringLiteral("atalho.txt")));
  if (common::shared().recarregarinicio == 1 && !mostraratalhos && ui::forms().has(QStringLiteral("atalhos")))
    ui::forms().show(QStringLiteral("atalhos"));
  security::frameUnload(*this, QStringLiteral("Saiu"));
}

void multas::Command1_Click() { closeForm(); }

void multas::salva_Click() { aplica(); }

void multas::sai_Click() {
  // Closes the form the registry holds as current, which may be another one than this; this form
  // is closed only when there is no current one.
  ui::FormBase* atual = ui::forms().formatual();
  (atual ? atual : this)->closeForm();
}

void multas::CommandXPFree2_Click() {
  if (ui::forms().has(QStringLiteral("EVENTOS"))) ui::forms().show(QStringLiteral("EVENTOS"), ui::ShowMode::Modal);
}

void multas::SSTab1_Click(int tab) {
  // Runs at each switch to the server tab, not only the first.
  if (tab == 2) preencheservidor();
}

void multas::ch_Click(int Index) {
  if (Index != 10) return;
  // Without commission on the margin the four boxes are only disabled; their values stay and come
  // back into use when the switch is ticked again.
  for (int i : {13, 10, 11, 12}) M[i]->setEnabled(ch[10]->isChecked());
}

void multas::Check1_Click(int Index) {
  if (Index != 0) return;
  if (Check1[0]->isChecked()) {
    if (M[14]->text().isEmpty()) M[14]->setText(QStringLiteral("0"));
    // An empty box became 0 just above, so it ends at 5000 too. A limit already entered, say 8000,
    // is kept, and so is text that is no number, which reads as -1 here.
    if (numerolocal(M[14]->text()).value_or(-1) == 0) M[14]->setText(QStringLiteral("5000"));
  } else {
    M[14]->setText(QStringLiteral("0"));
  }
}

// Setting KeyAscii to 0 swallows the key. Escape closes the form, a point or a second comma is
// dropped, and Enter acts as Tab.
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

// Derives the following bands from the one just left. Leaving M(3) with 100 sets M(23) to 100.1,
// M(4) to 200 and M(5) to 200.1; leaving M(4) with 250 changes only M(5), to 250.1. Zero, negative
// or unreadable input changes nothing, so bands loaded earlier survive.
void multas::M_LostFocus(int Index) {
  if (Index != 3 && Index != 4) return;
  const double v = numerolocal(M[Index]->text()).value_or(0);
  if (v <= 0) return;
  if (Index == 3) {
    M[23]->setText(textolocal(v + 0.1));
    M[4]->setText(textolocal(v * 2));
  }
  // Reads M(4) back from its box, so it uses the doubled value when M(3) was left and the typed
  // one when M(4) was.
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
  // An empty answer means no folder was chosen, and the present one stays.
  if (pasta.isEmpty()) return;
  // The folder is kept with a closing slash, so C:/notas becomes C:/notas/; one that already ends
  // in either slash is unchanged. Only the label changes here, and the column follows when the
  // form is saved.
  Text4->setText(pasta.endsWith(u'/') || pasta.endsWith(u'\\') ? pasta : pasta + u'/');
}

void multas::Text4_DblClick() {
  Text4->clear();
  // The folder in the settings held in memory is emptied at once, without waiting for a save,
  // unlike the choice of a new folder, which only changes the label.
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

// Brings a box into view before focusing it, since a box on a hidden page could not be seen or
// typed in. The ancestor test finds it inside nested frames too; a box outside the tabs just gets
// the focus.
void multas::mostra(QWidget* caixa) {
  for (int i = 0; i < SSTab1->count(); ++i)
    if (SSTab1->widget(i)->isAncestorOf(caixa)) SSTab1->setCurrentIndex(i);
  caixa->setFocus();
}

}  // namespace company
