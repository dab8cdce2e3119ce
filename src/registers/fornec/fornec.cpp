#include "registers/fornec/fornec.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "registers/form_menus.h"
#include "registers/history_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/search.h"

namespace registers {
namespace {

// The fields of the tab "Cadastro": index, caption and most characters
// typed, in the order Enter goes through them (the remarks t(13) apart).
struct Campo {
  int indice;
  const char* legenda;
  int limite;
};
constexpr Campo kCampos[] = {
    {0, "Código", 5},           {1, "Nome:", 50},     {2, "Nome Fantasia:", 50},      {3, "Endereço:", 50},
    {4, "Responsável:", 34},    {5, "Bairro:", 20},   {6, "Estado:", 2},              {7, "Cidade:", 20},
    {8, "Cep:", 9},             {9, "Tel", 15},       {10, "Fax", 15},                {11, "Cgc/Cnpj", 18},
    {12, "Inscrição Estadual", 15}, {14, "Email:", 200},
};

void avisa(const std::exception& e) { common::exibemensagem(platform::errorText(e)); }

}  // namespace

QWidget* rotulado(const QString& texto, QWidget* controle, QWidget* pai) {
  auto* w = new QWidget(pai);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  l->addWidget(new QLabel(texto, w));
  l->addWidget(controle);
  return w;
}

void avisarecusa(RecusaParte recusa) {
  switch (recusa) {
    case RecusaParte::Nenhuma:
      return;
    case RecusaParte::SemDireitoGravar:
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    case RecusaParte::SemDireitoAlterar:
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
      return;
    case RecusaParte::CodigosEsgotados:
      common::exibemensagem(QStringLiteral("Não há mais códigos livres de cinco dígitos."));
      return;
    case RecusaParte::Conflito:  // asked in its own words (common::resolveconflito)
      return;
  }
}

fornec::fornec() : ui::FormBase(QStringLiteral("fornec")) {
  setWindowTitle(QString::fromUtf8(Legenda));
  for (db::DataControl** d : {&Adodc1, &data1, &data2, &data3, &prodfor, &dataemails}) *d = new db::DataControl(this);

  barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salva = itemmenu(opc, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  novo = itemmenu(opc, "novo", "&Novo", QKeySequence(Qt::Key_F3));
  exclui = itemmenu(opc, "exclui", "&Excluir", QKeySequence(Qt::Key_F5));
  consult = itemmenu(opc, "consult", "&Consultar", QKeySequence(Qt::Key_F9));
  rap = itemmenu(opc, "rap", "Pesquisa Rápida", QKeySequence(Qt::CTRL | Qt::Key_R));
  envmailme = itemmenu(opc, "envmailme", "Enviar Email");
  sai = itemmenu(opc, "sai", "Sa&ir", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* principal = new QHBoxLayout(gr);

  // The related records at the left, filled by "Ver Dados Adicionais".
  auto* esquerda = new QVBoxLayout;
  TreeView1 = b.add<QTreeWidget>(QStringLiteral("TreeView1"), gr);
  TreeView1->setHeaderHidden(true);
  TreeView1->setFixedWidth(220);
  esquerda->addWidget(TreeView1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Ver Dados Adicionais"));
  esquerda->addWidget(CommandXPFree1);
  principal->addLayout(esquerda);

  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  principal->addWidget(SSTab1, 1);
  QWidget* paginas[6];
  const char* abas[] = {"Cadastro", "Pedidos", "Produtos", "Notas", "Documentos", "E-Mail"};
  for (int i = 0; i < 6; ++i) {
    paginas[i] = new QWidget(SSTab1);
    SSTab1->addTab(paginas[i], QString::fromLatin1(abas[i]));
  }

  // "Cadastro"
  auto* cadastro = new QVBoxLayout(paginas[0]);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), paginas[0]);
  Frame1->setTitle(QStringLiteral("A numeração é automatica Digite os dados e Salve"));
  auto* g = new QGridLayout(Frame1);
  g->setVerticalSpacing(2);
  const int colunas[][3] = {{0, 0, 1}, {0, 1, 3}, {1, 0, 4}, {2, 0, 3}, {2, 3, 1}, {3, 0, 2}, {3, 2, 1},
                            {3, 3, 1}, {4, 0, 1}, {4, 1, 1}, {4, 2, 1}, {5, 0, 2}, {5, 2, 2}, {7, 0, 4}};
  for (std::size_t k = 0; k < std::size(kCampos); ++k) {
    const Campo& c = kCampos[k];
    QLineEdit* e = b.add(t, c.indice, Frame1);
    e->setMaxLength(c.limite);
    if (c.indice == 6) e->setMaximumWidth(50);
    ui::fitBoxToLength(*e);
    g->addWidget(rotulado(QString::fromUtf8(c.legenda), e, Frame1), colunas[k][0], colunas[k][1], 1, colunas[k][2]);
  }
  auto* observacoes = new QGroupBox(QStringLiteral("Observações"), Frame1);
  auto* lo = new QVBoxLayout(observacoes);
  obs = b.add<QPlainTextEdit>(QStringLiteral("t(13)"), observacoes);
  obs->setTabChangesFocus(true);
  obs->setLineWrapMode(QPlainTextEdit::NoWrap);
  obs->setMaximumHeight(52);
  lo->addWidget(obs);
  g->addWidget(observacoes, 6, 0, 1, 4);
  // The contact name and position of the address entry, with its grid,
  // in a column of their own at the right.
  auto* colunacontatos = new QVBoxLayout;
  for (int i : {28, 29}) {
    QLineEdit* e = b.add(t, i, Frame1);
    e->setMaxLength(100);
    colunacontatos->addWidget(rotulado(i == 28 ? QStringLiteral("Nome:") : QStringLiteral("Cargo:"), e, Frame1));
  }
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), Frame1);
  CommandXPFree9->setText(QStringLiteral("Ok"));
  colunacontatos->addWidget(CommandXPFree9, 0, Qt::AlignRight);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), Frame1);
  DataGrid1->setDataSource(Adodc1);
  DataGrid1->setColumns({{QStringLiteral("EMAIL"), QStringLiteral("EMAIL")},
                         {QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("Cargo"), QStringLiteral("Cargo")}});
  colunacontatos->addWidget(DataGrid1, 1);
  g->addLayout(colunacontatos, 0, 4, 8, 1);
  g->setColumnStretch(4, 1);
  cadastro->addWidget(Frame1);
  auto* botoes = new QHBoxLayout;
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), paginas[0]);
  CommandXPFree2->setText(QStringLiteral("Consultar Fornecedor"));
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), paginas[0]);
  CommandXPFree5->setText(QStringLiteral("Consultar Receita"));
  botoes->addStretch();
  botoes->addWidget(CommandXPFree2);
  botoes->addWidget(CommandXPFree5);
  cadastro->addLayout(botoes);

  // "Pedidos"
  DBGrid5 = b.add<ui::DataGrid>(QStringLiteral("DBGrid5"), paginas[1]);
  DBGrid5->setDataSource(data2);
  (new QVBoxLayout(paginas[1]))->addWidget(DBGrid5);

  // "Produtos": what the supplier supplies, what it has supplied, and the
  // picker of materials.
  auto* produtos = new QGridLayout(paginas[2]);
  auto* fornece = new QGroupBox(QStringLiteral("Produtos que Fornece"), paginas[2]);
  DBGrid4 = b.add<ui::DataGrid>(QStringLiteral("DBGrid4"), fornece);
  DBGrid4->setDataSource(prodfor);
  (new QVBoxLayout(fornece))->addWidget(DBGrid4);
  produtos->addWidget(fornece, 0, 0);
  PAN = b.add<ui::FloatingPanel>(QStringLiteral("PAN"), paginas[2]);
  PAN->setCaption(QStringLiteral("Selecione Produtos"));
  auto* pan = new QVBoxLayout(PAN);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), PAN);
  pan->addWidget(Text1);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), PAN);
  DBGrid1->setDataSource(data2);
  pan->addWidget(DBGrid1);
  PAN->hide();
  produtos->addWidget(PAN, 0, 1);
  auto* forneceu = new QGroupBox(QStringLiteral("Produtos que Ja forneceu"), paginas[2]);
  DBGrid6 = b.add<ui::DataGrid>(QStringLiteral("DBGrid6"), forneceu);
  DBGrid6->setDataSource(data3);
  (new QVBoxLayout(forneceu))->addWidget(DBGrid6);
  produtos->addWidget(forneceu, 1, 0, 1, 2);

  // "Notas"
  DBGrid10 = b.add<ui::DataGrid>(QStringLiteral("DBGrid10"), paginas[3]);
  DBGrid10->setDataSource(data1);
  (new QVBoxLayout(paginas[3]))->addWidget(DBGrid10);

  // "Documentos"
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"), paginas[4]);
  listdocs->setColumns({{QStringLiteral("Arquivo")}, {QStringLiteral("Tamanho")}, {QStringLiteral("Data")}});
  (new QVBoxLayout(paginas[4]))->addWidget(listdocs);

  // "E-Mail", the address entry, the documents menu and the release panel;
  // a document deleted there gives the related records again.
  contatos = new ContatosParte(
      *this, TipoFornecedor, {t[0], t[Fornecedor::Email], t[28], t[29], DataGrid1, Adodc1, dataemails, listdocs, CommandXPFree9},
      [this] { return lido_.has_value(); }, [this] { CommandXPFree1_Click(); });
  contatos->montaemail(b, paginas[5]);
  contatos->montapainel(b, gr);
  montapaineis(paginas[1], paginas[3]);

  // Handlers.
  for (int i : t.indices()) security::frameSelectOnFocus(b, t[i], ui::FocusSelection::WholeText);
  b.onGotFocus(t, &fornec::t_GotFocus);
  b.onKeyDown(t, &fornec::t_KeyDown);
  b.onKeyPress(t, &fornec::t_KeyPress);
  b.onLostFocus(t, &fornec::t_LostFocus);
  b.onDblClick(t, [this](int) { t_DblClick(); });
  b.onGotFocus(obs, [this] { t_GotFocus(13); });
  b.onKeyDown(obs, [this](int& KeyCode, int Shift) { t_KeyDown(13, KeyCode, Shift); });
  b.onKeyPress(obs, [this](int& KeyAscii) { t_KeyPress(13, KeyAscii); });
  b.onLostFocus(obs, [this] { t_LostFocus(13); });
  b.onClick(CommandXPFree2, &fornec::CommandXPFree2_Click);
  b.onClick(CommandXPFree5, &fornec::CommandXPFree5_Click);
  b.onChange(Text1, [this] { Text1_Change(); });
  b.onKeyPress(Text1, &fornec::Text1_KeyPress);
  b.onDblClick(DBGrid1, &fornec::DBGrid1_DblClick);
  b.onKeyPress(DBGrid1, &fornec::DBGrid1_KeyPress);
  b.onDblClick(DBGrid4, &fornec::DBGrid4_DblClick);
  b.onDblClick(listdocs, &fornec::listdocs_DblClick);
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  connect(salva, &QAction::triggered, this, &fornec::salva_Click);
  connect(novo, &QAction::triggered, this, &fornec::novo_Click);
  connect(exclui, &QAction::triggered, this, &fornec::exclui_Click);
  connect(consult, &QAction::triggered, this, &fornec::consult_Click);
  connect(rap, &QAction::triggered, this, &fornec::rap_Click);
  connect(envmailme, &QAction::triggered, contatos, &ContatosParte::envmail_Click);
  connect(sai, &QAction::triggered, this, &fornec::sai_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1020, 600);
}

// --- Loading, activation, closing ---------------------------------------

void fornec::raizes() {
  TreeView1->clear();
  const char* nos[][3] = {{"A", "Pedidos", "f"}, {"B", "Notas", "c"}, {"C", "Docs Relacionados", "a"}, {"D", "Emails", "g"}};
  for (const auto& n : nos) {
    auto* raiz = new QTreeWidgetItem(TreeView1, {QString::fromUtf8(n[1])});
    raiz->setData(0, Qt::UserRole, QString::fromLatin1(n[0]));      // the node's key
    raiz->setData(0, Qt::UserRole + 1, QString::fromLatin1(n[2]));  // its image key
  }
}

void fornec::limpa() {
  common::limpatela(*this);
  contatos->fechapainel();
  lido_.reset();
  tela_ = {};
}

void fornec::Form_Load() {
  common::Shared& sh = common::shared();
  sh.ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Acessou ") + ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")), windowTitle(),
                        QStringLiteral("false"));
  sh.codigoselecionado.clear();
  sh.codigorelacionado.clear();
  limpa();
  listdocs->setView(ui::ListView::View::Icon);
  // The lists of the other tabs open empty; a list that cannot be read stays so.
  ui::resumeNext([&] { listaemails(*Adodc1, QString(), TipoFornecedor); });
  ui::resumeNext([&] { listaprodutosdofornecedor(*prodfor, QString()); });
  ui::resumeNext([&] { listanotasdofornecedor(*data1, QString()); });
  ui::resumeNext([&] { listafornecidos(*data3, QString(), Fornecidos::DaFicha); });
  ui::resumeNext([&] { listamateriais(*data2); });
  raizes();
  t[0]->setEnabled(false);
  SSTab1->setCurrentIndex(0);
}

void fornec::Form_Activate() {
  setWindowTitle(QString::fromUtf8(Legenda));
  security::frameActivate(*this, gr);
  common::Shared& sh = common::shared();
  if (!sh.codigoselecionado.isEmpty()) {
    t[0]->setText(sh.codigoselecionado);
    carrega(sh.codigoselecionado);
    sh.codigorelacionado.clear();
  }
  SSTab1->setCurrentIndex(0);
  if (!Frame1->isAncestorOf(QApplication::focusWidget())) t[1]->setFocus();
}

void fornec::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  common::shared().codigorelacionado.clear();
}

void fornec::sai_Click() {
  ui::FormBase* atual = ui::forms().formatual();
  (atual ? atual : this)->closeForm();
}

QString fornec::texto(int i) const { return i == Fornecedor::Obs ? obs->toPlainText() : t[i]->text(); }

void fornec::escreve(int i, const QString& valor) {
  if (i == Fornecedor::Obs)
    obs->setPlainText(valor);
  else
    t[i]->setText(valor);
}

// --- Reading a supplier -------------------------------------------------

void fornec::prencfor() {
  if (lido_)
    for (int i = 0; i < Fornecedor::Colunas; ++i) escreve(i, (*lido_)[i]);
  const QString codigo = t[0]->text();
  ui::resumeNext([&] { listafornecidos(*data3, codigo, Fornecidos::DaFicha); });
  ui::resumeNext([&] { listaemails(*Adodc1, codigo, TipoFornecedor); });
}

bool fornec::carrega(const QString& codigo) {
  try {
    tela_.loaded(codigo, versaodofornecedor(common::bnc(), codigo));
    lido_ = lefornecedor(common::bnc(), codigo);
  } catch (const std::exception& e) {
    avisa(e);
    return false;
  }
  if (!lido_) return false;
  prencfor();
  CommandXPFree1_Click();
  return true;
}

void fornec::buscacodigo() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  if (!carrega(codigo)) {
    limpa();
    t[0]->setText(codigo);
    ui::resumeNext([&] { listaprodutosdofornecedor(*prodfor, QString()); });
    raizes();
  }
}

// --- Save, new, delete ---------------------------------------------------

void fornec::salva_Click() {
  Fornecedor f;
  for (int i = 0; i < Fornecedor::Colunas; ++i) f[i] = texto(i);
  const QString codigo = f[Fornecedor::Codigo];
  GravacaoParte r;
  bool falhou = false;
  if (!common::gravaperguntando(
          tela_.forSave(codigo),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            // The row saved over (the current one after a Yes) is the
            // supplier's row as loaded from then on.
            if (lido) tela_.loaded(codigo, *lido);
            try {
              r = gravafornecedor(common::bnc(), f, security::direitos(), tela_.forSave(codigo));
            } catch (const std::exception& e) {
              // Nothing of the save remains; the stored supplier is as it was.
              avisa(e);
              falhou = true;
              return std::nullopt;
            }
            if (r.recusa == RecusaParte::Conflito) return r.conflito;
            return std::nullopt;
          },
          [&] {
            if (!carrega(codigo)) limpa();
          }) ||
      falhou)
    return;
  if (!r.codigo.isEmpty()) t[0]->setText(r.codigo);
  if (r.recusa != RecusaParte::Nenhuma) {
    avisarecusa(r.recusa);
    return;
  }
  f[Fornecedor::Codigo] = r.codigo;
  lido_ = f;
  tela_.loaded(r.codigo, r.gravado);
  common::exibemensagem(QStringLiteral("Pronto o Cadastro foi Salvo!!"));
  t[1]->setFocus();
}

void fornec::novo_Click() {
  limpa();
  t[1]->setFocus();
}

void fornec::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  SSTab1->setCurrentIndex(0);
  const QString codigo = t[0]->text();
  try {
    if (temnotasdecompra(common::bnc(), codigo)) {
      common::exibemensagem(QStringLiteral("Fornecedor Possui notas de compras Impossivel Excluir!"));
      return;
    }
    if (!codigo.isEmpty() &&
        ui::dialogs().msgBox(QStringLiteral("Confirme a Exclusão!"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                             common::shared().titulomsg) == ui::vbYes) {
      // The supplier as the screen loaded it, unless changed or deleted since.
      bool comnotas = false;
      const common::FimExclusao fim = common::excluiperguntando(
          tela_.forSave(codigo),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            db::RowClaim conflito;
            if (excluifornecedor(common::bnc(), codigo, lido, &conflito)) return std::nullopt;
            if (!conflito.free()) return conflito;
            comnotas = true;
            return std::nullopt;
          },
          [&] { buscacodigo(); });
      if (comnotas) {
        // A note saved meanwhile, here or at another station.
        common::exibemensagem(QStringLiteral("Fornecedor Possui notas de compras Impossivel Excluir!"));
        return;
      }
      if (fim == common::FimExclusao::Mantido) return;
    }
  } catch (const std::exception& e) {
    avisa(e);
    return;
  }
  limpa();
}

// --- Other lookups -------------------------------------------------------

void fornec::CommandXPFree2_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  const QString resposta = ui::dialogs().inputBox(QStringLiteral("Digite o Número do Fornecedor que Deseja Consultar.."),
                                                  common::shared().titulomsg, ultimaconsulta_);
  if (resposta.isEmpty()) return;
  ultimaconsulta_ = resposta;
  const QString codigo = zeros(resposta, 5);
  t[0]->setText(codigo);
  if (!carrega(codigo)) {
    t[0]->clear();
    common::exibemensagem(QStringLiteral("Não Cadastrado!!"));
  }
}

void pesquisaparte(ui::FormBase& form, const QString& tabela, std::function<void(const QVariant& chave)> excluir) {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Entrou em pesquisar "), form.windowTitle(),
                        QStringLiteral("false"));
  security::resetPedidopesquisa();
  security::PedidoPesquisa& pedido = security::pedidopesquisa();
  pedido.catalogo = QStringLiteral("mestre1");
  pedido.tabela = tabela;
  pedido.excluir = std::move(excluir);
  ui::forms().show(QStringLiteral("pesquisa"), ui::ShowMode::Free);
}

// A supplier deleted from the search meets the register's own check and
// goes with its products, as from "&Excluir"; a refusal keeps its row.
void fornec::consult_Click() {
  pesquisaparte(*this, QStringLiteral("CADASTRO DE FORNECEDOR"), [](const QVariant& chave) {
    if (!excluifornecedor(common::bnc(), db::toText(chave))) {
      common::exibemensagem(QStringLiteral("Fornecedor Possui notas de compras Impossivel Excluir!"));
      throw std::runtime_error("fornecedor com notas de compras");
    }
  });
}

void fornec::rap_Click() {
  t[0]->setText(common::pesquisarapida(t[0]));
  t_LostFocus(0);
}

void fornec::CommandXPFree5_Click() {
  const QString pagina = common::instalacao().paginaconsultacnpj;
  if (pagina.isEmpty()) {
    common::exibemensagem(QStringLiteral("A página de consulta do CNPJ não está configurada nesta instalação."));
    return;
  }
  if (!cadastro::disponivel(QStringLiteral("brow"), QStringLiteral("Consulta do CNPJ"))) return;
  common::shared().caminhoarquivo = pagina;
  if (ui::FormBase* brow = ui::forms().get(QStringLiteral("brow"))) {
    if (auto* extrair = brow->findChild<QWidget*>(QStringLiteral("CommandXPFree1"))) extrair->setVisible(true);
    if (auto* quadro = brow->findChild<QWidget*>(QStringLiteral("Frame1"))) quadro->setVisible(false);
  }
  ui::forms().show(QStringLiteral("brow"), ui::ShowMode::Modal);
}

}  // namespace registers
