#include "security/cadsenha.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/user_record.h"

namespace security {
namespace {

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation, common::shared().titulomsg); }

void mensagem(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

const QString kOutraSenha = QStringLiteral("Já Existe um Usuário cadastrado Com Outra Senha Impossivel Continuar!!");

const QString kEntreParaCadastrar =
    QStringLiteral("Para cadastrar outros usuários, feche esta tela e entre no sistema com o administrador já gravado.");

// The fields of the working list in the rights grids, with their captions:
// the user (never filled), the item, then the five rights in the order of
// ListaDireitos::Coluna.
constexpr std::pair<const char*, const char*> kColunasLista[] = {
    {"usuario", "usuario"}, {"item", "Item"},       {"gravar", "Gravar"},    {"consultar", "Consultar"},
    {"alterar", "Alterar"}, {"excluir", "Excluir"}, {"imprimir", "Imprimir"}};

}  // namespace

cadsenha::cadsenha() : ui::FormBase(QStringLiteral("cadsenha")) {
  setWindowFlags(Qt::Dialog);
  ui::FormBuilder b(*this);
  auto caixa = [&](const char* nome, int tamanho) {
    QLineEdit* e = b.add<QLineEdit>(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    b.onKeyPress(e, [this](int& KeyAscii) { caixaKeyPress(KeyAscii); });
    return e;
  };
  Text1 = caixa("Text1", 20);
  Text2 = caixa("Text2", 7);
  Text2->setEchoMode(QLineEdit::Password);
  Text3 = caixa("Text3", 7);
  Text3->setEchoMode(QLineEdit::Password);
  Text4 = caixa("Text4", 250);
  b.onLostFocus(Text2, [this] { Text2_LostFocus(); });
  b.onLostFocus(Text3, [this] { Text3_LostFocus(); });
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"));
  Check1->setText(QStringLiteral("Administrador"));
  Check6 = b.add<QCheckBox>(QStringLiteral("Check6"));
  Check6->setText(QStringLiteral("Alterar/Excluir Orçamentos"));
  Check6->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  b.buttons(nullptr, this,
            {{CommandXPFree1, "CommandXPFree1", "Ok", &cadsenha::CommandXPFree1_Click},
             {CommandXPFree2, "CommandXPFree2", "Novo", &cadsenha::CommandXPFree2_Click},
             {CommandXPFree3, "CommandXPFree3", "Excluir", &cadsenha::CommandXPFree3_Click},
             {CommandXPFree4, "CommandXPFree4", "Adm Senhas", &cadsenha::CommandXPFree4_Click}});

  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"));
  const char* const abas[] = {"Geral",      "Administrador",          "Gerente", "Vendas", "Estoque", "Faturamento",
                              "Financeiro", "Recepção de Mercadoria", "Oficina"};
  // A right shows "Sim" or "Não".
  QList<ui::GridColumn> colunas;
  for (const auto& [campo, titulo] : kColunasLista) {
    ui::GridColumn c{QString::fromLatin1(campo), QString::fromLatin1(titulo)};
    if (colunas.size() >= 2) c.text = &ui::DataGrid::yesNo;
    colunas.append(c);
  }
  for (int i = 0; i <= 9; ++i) {
    ui::DataGrid* grade = b.add(DataGrid10, i);
    grade->setColumns(colunas);
    grade->verticalHeader()->setVisible(false);
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade->viewport()->installEventFilter(this);
    connect(grade, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& celula) { DataGrid10_CellClick(celula.row(), celula.column()); });
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &cadsenha::DataGrid10_HeadClick);
    if (i < 9) {
      auto* pagina = new QWidget(SSTab1);
      auto* l = new QVBoxLayout(pagina);
      l->setContentsMargins(0, 0, 0, 0);
      l->addWidget(grade);
      SSTab1->addTab(pagina, QString::fromUtf8(abas[i]));
    }
  }
  // The user's own rights show on "Geral", in a grid of their own.
  DataGrid10[9]->setParent(SSTab1->widget(0));
  SSTab1->widget(0)->layout()->addWidget(DataGrid10[9]);
  DataGrid10[9]->hide();
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int aba) {
    if (!trocandoaba_) SSTab1_Click(aba);
  });

  vbActiveContainer2 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer2"));
  vbActiveContainer2->setCaption(QStringLiteral("Adm Senhas"));
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbActiveContainer2);
  // Only a hash is kept, and it is never read here: the column shows a mask.
  DataGrid1->setColumns({{QStringLiteral("nome")},
                         {.field = QStringLiteral("senha"), .text = [](const QVariant&) { return QStringLiteral("*******"); }},
                         {.field = QStringLiteral("admin"), .text = &ui::DataGrid::yesNo},
                         {QStringLiteral("email")}});
  b.onDblClick(DataGrid1, &cadsenha::DataGrid1_DblClick);
  auto* painel = new QVBoxLayout(vbActiveContainer2);
  painel->addWidget(DataGrid1);
  vbActiveContainer2->hide();

  auto* layout = new QGridLayout(this);
  const std::pair<const char*, QLineEdit*> caixas[] = {
      {"Usuário:", Text1}, {"Senha:", Text2}, {"Confirme:", Text3}, {"Email", Text4}};
  int linha = 0;
  for (const auto& [rotulo, e] : caixas) {
    layout->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
    layout->addWidget(e, linha++, 1, 1, 3);
  }
  layout->addWidget(Check1, linha, 0, 1, 2);
  layout->addWidget(Check6, linha++, 2, 1, 2);
  layout->addWidget(CommandXPFree1, linha, 0);
  layout->addWidget(CommandXPFree2, linha, 1);
  layout->addWidget(CommandXPFree3, linha, 2);
  layout->addWidget(CommandXPFree4, linha++, 3);
  layout->addWidget(SSTab1, linha++, 0, 1, 4);
  // Every tab in one row.
  SSTab1->setMinimumWidth(SSTab1->tabBar()->sizeHint().width());
  resize(820, 560);
  // The users panel floats over the rights when a handler shows it.
  vbActiveContainer2->setGeometry(300, 40, 500, 320);
}

void cadsenha::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  setWindowTitle(QString());
  existeadmin_ = existeadministrador();
  Check1->setEnabled(!existeadmin_);
  listanova();
  mostrageral(false);
  limpacaixas();
}

void cadsenha::listanova() {
  lista_.listaitens();
  // The first user of an installation starts with every right, the change
  // of quotes without the release password included: the first
  // administrator cannot lock himself out of what he has not ticked yet.
  if (contausuarios() != 0) return;
  for (ItemDireitos& l : lista_.linhas()) l.gravar = l.consultar = l.alterar = l.excluir = l.imprimir = true;
  Check6->setChecked(true);
}

void cadsenha::limpacaixas() {
  Text1->clear();
  Text2->clear();
  Text3->clear();
}

void cadsenha::caixaKeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  }
}

void cadsenha::Text2_LostFocus() {
  Text2->setText(Text2->text().toLower());
  if (Text2->text().isEmpty()) {
    aviso(QStringLiteral("Digite a Senha!"));
    return;
  }
  if (Text1->text().isEmpty()) return;
  if (outrasenha(Text1->text(), Text2->text())) {
    aviso(kOutraSenha);
    limpacaixas();
    Text1->setFocus();
  }
}

void cadsenha::Text3_LostFocus() {
  Text3->setText(Text3->text().toLower());
  if (Text2->text().isEmpty()) return;
  if (Text3->text().isEmpty()) {
    aviso(QStringLiteral("Digite a Confirmação da Senha!"));
    return;
  }
  if (Text3->text() != Text2->text().toLower()) {
    aviso(QStringLiteral("Senhas Não Conferem!"));
    Text3->clear();
    Text3->setFocus();
    return;
  }
  const std::optional<Usuario> guardado = usuariodenome(Text1->text());
  if (!guardado) return;  // a new user
  if (outrasenha(Text1->text(), Text2->text())) {
    aviso(kOutraSenha);
    limpacaixas();
    Text1->setFocus();
    return;
  }
  // An existing user: its permission, mail address and rights.
  const QString nome = Text1->text().trimmed();
  if (const std::optional<bool> orcamentos = alteraorcamentos(nome)) Check6->setChecked(*orcamentos);
  lista_.carregadireitos(nome);
  mostrageral(true);
  Text4->setText(guardado->email);
}

bool cadsenha::recusou(RecusaUsuario recusa) {
  switch (recusa) {
    case RecusaUsuario::Nenhuma:
      return false;
    case RecusaUsuario::SemDireito:
      // Before anyone logged in, only the very first user is saved here.
      mensagem(QStringLiteral("Somente um Administrador Pode Gravar ou Excluir Usuários!") +
               (usuario().usuariologado.isEmpty() ? QChar(13) + kEntreParaCadastrar : QString()));
      break;
    case RecusaUsuario::SemItens:
      mensagem(QStringLiteral("Selecione Pelo menos Um Item Por Favor"));
      break;
    case RecusaUsuario::OutraSenha:
      mensagem(kOutraSenha);
      break;
    case RecusaUsuario::UsuarioLogado:
      mensagem(QStringLiteral("Impossivel Excluir o Usuário que Está Usando o Sistema!"));
      break;
    case RecusaUsuario::UnicoAdministrador:
      mensagem(QStringLiteral("Impossivel Excluir o Único Administrador do Sistema!"));
      break;
  }
  return true;
}

void cadsenha::CommandXPFree1_Click() {
  const QString nome = Text1->text().trimmed();
  if (nome.isEmpty()) {
    mensagem(QStringLiteral("Entre o nome do Usuário!"));
    Text1->setFocus();
    return;
  }
  if (Text2->text().isEmpty()) {
    mensagem(QStringLiteral("Digite a Senha por Favor!"));
    Text2->clear();
    Text2->setFocus();
    return;
  }
  if (Text3->text() != Text2->text()) {
    mensagem(QStringLiteral("Confirme a Senha por Favor!"));
    Text3->clear();
    Text3->setFocus();
    return;
  }
  if (Text4->text().trimmed().isEmpty()) {
    mensagem(QStringLiteral("Entre o Email Por Favor!"));
    Text4->setFocus();
    return;
  }
  // A user is saved as administrator only while none existed when the form loaded.
  if (existeadmin_) Check1->setChecked(false);
  const GravacaoUsuario u{nome, Text2->text(), Text4->text(), Check1->isChecked(), Check6->isChecked()};
  if (recusou(gravausuario(common::bancsenha(), u, lista_, usuario()))) return;
  mostralista();
  mensagem(QStringLiteral("Pronto, Gravado!"));
}

void cadsenha::CommandXPFree2_Click() {
  // Before anyone logged in, the first user once saved is the only one
  // this screen may save: the next is neither an administrator nor saved.
  if (usuario().usuariologado.isEmpty() && !existeadmin_ && existeadministrador()) {
    existeadmin_ = true;
    Check1->setChecked(false);
    Check1->setEnabled(false);
    mensagem(kEntreParaCadastrar);
  }
  limpacaixas();
  // A new user starts without the address of the one shown before.
  Text4->clear();
  apagadireitossemusuario();
  listanova();
  mostrageral(false);
  Text1->setFocus();
}

void cadsenha::CommandXPFree3_Click() {
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  const int total = contausuarios();
  if (total == 0) {
    mensagem(QStringLiteral("Não Há Usuários Cadastrados Impossivel Excluir!"));
    return;
  }
  if (total == 1) {
    mensagem(QStringLiteral("Impossivel Excluir no momento Só existe um usuário Cadastrado!"));
    return;
  }
  const QString nome = Text1->text().trimmed();
  if (!autentica(nome, Text2->text())) return;
  if (recusou(excluiusuario(common::bancsenha(), nome, usuario()))) return;
  lista_.esvazia();
  mostralista();
  Text1->setFocus();
  limpacaixas();
}

void cadsenha::CommandXPFree4_Click() {
  if (!liberaalteracao(0)) return;
  mostrausuarios();
  vbActiveContainer2->show();
  vbActiveContainer2->raise();
}

void cadsenha::mostrausuarios() {
  DataGrid1->setDataSource(abreusuarios());
}

void cadsenha::DataGrid1_DblClick() {
  if (!DataGrid1->moveToCurrentRow()) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir este Usuario??"))) return;
  const QString nome = (*DataGrid1->recordset())[QStringLiteral("nome")].text();
  if (recusou(excluiusuario(common::bancsenha(), nome, usuario()))) return;
  mostrausuarios();
}

void cadsenha::Form_QueryUnload(int& Cancel, int) {
  if (common::shared().etapa == 1 && contausuarios() == 0) {
    mensagem(QStringLiteral("Por Favor!! Cadastre pelo Menos Uma senha"));
    Cancel = 1;
    return;
  }
  hide();
  // Opened from the main window by the user logged in, the screen closes
  // back to it, the user still logged in; opened by the login before anyone
  // logged in, back to the login.
  if (!usuario().usuariologado.isEmpty()) {
    common::barraprincipal(true);
    return;
  }
  if (ui::forms().has(QStringLiteral("senhas"))) ui::forms().show(QStringLiteral("senhas"));
}

void cadsenha::mostrageral(bool direitosdousuario) {
  trocandoaba_ = true;
  SSTab1->setCurrentIndex(0);
  trocandoaba_ = false;
  for (int aba = 1; aba <= 8; ++aba) SSTab1->setTabEnabled(aba, !direitosdousuario);
  DataGrid10[0]->setVisible(!direitosdousuario);
  DataGrid10[9]->setVisible(direitosdousuario);
  Check6->setVisible(true);
  mostralista();
}

ui::DataGrid* cadsenha::gradeatual() const {
  const int aba = SSTab1->currentIndex();
  if (aba == 0 && DataGrid10[9]->isVisibleTo(SSTab1->widget(0))) return DataGrid10[9];
  return DataGrid10[aba < 0 ? 0 : aba];
}

void cadsenha::SSTab1_Click(int aba) {
  if (aba == 0) DataGrid10[9]->hide();
  DataGrid10[0]->show();
  // The permission on quotes belongs with the first four tabs.
  Check6->setVisible(aba <= 3);
  // Ticks not yet saved give way to the tab's role preset.
  lista_.listapapel(ListaDireitos::papeldaaba(aba));
  mostralista();
}

void cadsenha::mostralista() {
  ui::GridRows lista;
  for (const auto& [campo, titulo] : kColunasLista) lista.fields << QString::fromLatin1(campo);
  // The user's column is never filled; an empty right is null.
  auto valor = [](const std::optional<bool>& d) { return d ? QVariant(*d) : QVariant(); };
  for (const ItemDireitos& l : lista_.linhas())
    lista.rows.append(
        {QVariant(), l.item, valor(l.gravar), valor(l.consultar), valor(l.alterar), valor(l.excluir), valor(l.imprimir)});
  gradeatual()->setDataSource(std::move(lista));
}

void cadsenha::DataGrid10_CellClick(int row, int column) {
  auto& linhas = lista_.linhas();
  if (column < 2 || row < 0 || row >= int(linhas.size())) return;
  std::optional<bool>& d = ListaDireitos::direito(linhas[size_t(row)], ListaDireitos::Coluna(column - 2));
  d = !d.value_or(false);
  mostralista();
  gradeatual()->setRow(row);
}

void cadsenha::DataGrid10_HeadClick(int column) {
  if (column < 2 || column > 6) return;
  const bool sim =
      ui::dialogs().msgBox(QStringLiteral("Colocar Sim ou Não?"), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                           QStringLiteral("Atenção")) == ui::vbYes;
  for (ItemDireitos& l : lista_.linhas()) ListaDireitos::direito(l, ListaDireitos::Coluna(column - 2)) = sim;
  mostralista();
  gradeatual()->setRow(0);
}

void cadsenha::DataGrid10_RightButton(int row) {
  auto& linhas = lista_.linhas();
  if (row >= 0 && row < int(linhas.size())) {
    ListaDireitos::inverte(linhas[size_t(row)]);
    mostralista();
    gradeatual()->setRow(row);
  }
  common::enviatecla(ui::vbKeyEscape, true);
}

bool cadsenha::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    for (int i = 0; i <= 9; ++i)
      if (DataGrid10[i]->viewport() == watched) {
        DataGrid10_RightButton(DataGrid10[i]->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
        return true;
      }
  }
  return ui::FormBase::eventFilter(watched, event);
}

}  // namespace security
