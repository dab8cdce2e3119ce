/*
 * Edits one employee at a time, with personal data, mail accounts and documents. An employee
 * arrives by the code selected elsewhere, by the name or code panel or by the duplicate name
 * check, and pegafunc fills the boxes from it. Box t(15) holds the code that saving, deleting,
 * accounts and documents work on, while tela_ keeps the row as last read or saved, so that a save
 * can detect a conflict. Code that changes the employee on screen has to keep those two in step.
 */
#include "staff/cadfun.h"

#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QLocale>
#include <QTabBar>
#include <QTreeWidgetItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/search.h"
#include "mail/rascunho.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/history_record.h"
#include "security/release_password.h"
#include "staff/employee_documents_record.h"
#include "staff/employee_record.h"
#include "staff/form_parts.h"

namespace staff {
namespace {


}  // namespace

cadfun::cadfun() : ui::FormBase(QStringLiteral("cadfun")) {
  setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
  Adodc1 = new db::DataControl(this);
  Adodc1->setConnectionKey(common::chave::BANCMAIL);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  salvar = b.action(opcoes, QStringLiteral("salvar"), QStringLiteral("Salvar"), QKeySequence(Qt::Key_F2), &cadfun::salvar_Click);
  exclui = b.action(opcoes, QStringLiteral("exclui"), QStringLiteral("Excluir"), QKeySequence(Qt::Key_F5), &cadfun::exclui_Click);
  rcdc = b.action(opcoes, QStringLiteral("rcdc"), QStringLiteral("Consultar por Nome"), QKeySequence(Qt::CTRL | Qt::Key_R),
                  &cadfun::rcdc_Click);
  pesqui = b.action(opcoes, QStringLiteral("pesqui"), QStringLiteral("Pesquisar"), QKeySequence(Qt::Key_F9), &cadfun::pesqui_Click);
  novo = b.action(opcoes, QStringLiteral("novo"), QStringLiteral("Novo"), QKeySequence(Qt::Key_F3), &cadfun::novo_Click);
  FECHAR = b.action(opcoes, QStringLiteral("FECHAR"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_F12), &cadfun::FECHAR_Click);
  envmail = b.action(opcoes, QStringLiteral("envmail"), QStringLiteral("Enviar Email"), {}, &cadfun::envmail_Click);
  // The documents' menu pops up over their list, never in the bar.
  confere = new QMenu(QStringLiteral("comb"), this);
  confere->setObjectName(QStringLiteral("confere"));
  icgrd = b.action(confere, QStringLiteral("icgrd"), QStringLiteral("Icones Grandes"), {}, &cadfun::icgrd_Click);
  icpq = b.action(confere, QStringLiteral("icpq"), QStringLiteral("Icones Pequenos"), {}, &cadfun::icpq_Click);
  listar = b.action(confere, QStringLiteral("listar"), QStringLiteral("Lista"), {}, &cadfun::listar_Click);
  edithisis = b.action(confere, QStringLiteral("edithisis"), QStringLiteral("Editar Este Documento"), {}, &cadfun::edithisis_Click);
  excdocs = b.action(confere, QStringLiteral("excdocs"), QStringLiteral("Excluir Este Documento"), {}, &cadfun::excdocs_Click);
  ndoc = b.action(confere, QStringLiteral("ndoc"), QStringLiteral("Novo Documento Word"), {}, &cadfun::ndoc_Click);
  nexc = b.action(confere, QStringLiteral("nexc"), QStringLiteral("Novo Documento Excel"), {}, &cadfun::nexc_Click);
  security::frameHelpMenu(*this, barra);

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  SSTab1->setFocusPolicy(Qt::NoFocus);
  SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
  auto* Gr1 = b.add<QGroupBox>(QStringLiteral("Gr1"));
  SSTab1->addTab(Gr1, QStringLiteral("Cadastro"));
  auto* campos = new QGridLayout(Gr1);
  struct Caixa {
    int indice;
    const char* rotulo;
  };
  // indice is the box's place in t, which the other methods rely on; the order of this table only
  // decides where the box appears.
  constexpr Caixa kCaixas[] = {{15, "Código:"},        {0, "Nome de Usuário:"},   {1, "Nome do funcionário:"},
                               {2, "Data Nascimento:"}, {3, "Cargo:"},             {4, "Função:"},
                               {5, "Local de trabalho:"}, {6, "Data Admissão:"},   {7, "Endereço:"},
                               {8, "Bairro:"},          {9, "Cidade:"},            {10, "U.F:"},
                               {11, "Telefone:"},       {12, "Celular:"}};
  // Fills two columns of seven rows, each a label and a box. Entry 0, the code, goes to row 0,
  // columns 0 and 1; entry 7, the admission date, to row 0, columns 2 and 3; entry 13, the mobile
  // number, to row 6. Row 7 is then free for the activities group.
  int linha = 0;
  for (const Caixa& k : kCaixas) {
    QLineEdit* e = b.add(t, k.indice, Gr1);
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(k.indice + 1), Gr1);
    l->setText(QString::fromUtf8(k.rotulo));
    campos->addWidget(l, linha % 7, (linha / 7) * 2);
    campos->addWidget(e, linha % 7, (linha / 7) * 2 + 1);
    ++linha;
  }
  auto* GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), Gr1);
  GroupXPFree1->setTitle(QStringLiteral("Atividades"));
  auto* atividades = new QGridLayout(GroupXPFree1);
  QLineEdit* texto = b.add(t, 14, GroupXPFree1);
  atividades->addWidget(texto, 0, 0, 1, 6);
  const Caixa kConta[] = {{13, "Email:"}, {16, "POP3:"}, {17, "Senha:"}};
  // Each label and box takes two columns, so after three pairs coluna is 6, where the "+" button
  // goes. The account grid below spans all 7.
  int coluna = 0;
  for (const Caixa& k : kConta) {
    QLineEdit* e = b.add(t, k.indice, GroupXPFree1);
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(k.indice + 1), GroupXPFree1);
    l->setText(QString::fromUtf8(k.rotulo));
    atividades->addWidget(l, 1, coluna++);
    atividades->addWidget(e, 1, coluna++);
  }
  t[17]->setEchoMode(QLineEdit::Password);
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), GroupXPFree1);
  CommandXPFree9->setText(QStringLiteral("+"));
  atividades->addWidget(CommandXPFree9, 1, coluna);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), GroupXPFree1);
  DataGrid1->setDataSource(Adodc1);
  DataGrid1->setMaximumHeight(120);
  atividades->addWidget(DataGrid1, 2, 0, 1, 7);
  campos->addWidget(GroupXPFree1, 7, 0, 1, 4);

  // Runs before the documents tab is added, because carregadocumentos shows and hides that tab by
  // its index, 2. Adding or moving a tab means changing the index there.
  montaemails(b);
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"));
  listdocs->setColumns({{QStringLiteral("Nome"), 300}, {QStringLiteral("Tamanho"), 100}, {QStringLiteral("Data"), 140}});
  SSTab1->addTab(listdocs, QStringLiteral("Documentos"));
  b.onDblClick(listdocs, &cadfun::listdocs_DblClick);
  connect(listdocs, &ui::ListView::mouseDown, this, [this](Qt::MouseButton botao, const QPoint&) { listdocs_MouseDown(botao); });

  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, gr, {{Command1, "Command1", "...", &cadfun::rcdc_Click}});
  botoes->addStretch();
  auto* v = new QVBoxLayout(gr);
  v->addWidget(SSTab1);
  v->addLayout(botoes);

  panx = b.add<ui::FloatingPanel>(QStringLiteral("panx"), this);
  auto* rotulo = b.add<QLabel>(QStringLiteral("Label20"), panx);
  rotulo->setText(QStringLiteral("Nome ou Codigo:"));
  Text4 = b.add<QLineEdit>(QStringLiteral("Text4"), panx);
  CommandXPFree8 = b.add<QPushButton>(QStringLiteral("CommandXPFree8"), panx);
  CommandXPFree8->setText(QStringLiteral("ok"));
  auto* p = new QHBoxLayout(panx);
  p->addWidget(rotulo);
  p->addWidget(Text4);
  p->addWidget(CommandXPFree8);
  panx->resize(420, 70);
  panx->hide();

  // Wired after the account boxes have been created too, so the loop reaches all of t, from 0 to
  // 17.
  for (QLineEdit* e : t) b.onKeyPress(e, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onLostFocus(t, &cadfun::t_LostFocus);
  b.onClick(CommandXPFree8, &cadfun::CommandXPFree8_Click);
  b.onClick(CommandXPFree9, &cadfun::CommandXPFree9_Click);
  b.onDblClick(DataGrid1, &cadfun::DataGrid1_DblClick);

  auto* tudo = new QVBoxLayout(this);
  tudo->setMenuBar(barra);
  tudo->addWidget(gr);
  resize(1000, 600);
}

void cadfun::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::limpatela(*this);
  listdocs->setView(ui::ListView::View::Icon);
  // Code 0 stands for no employee yet, before one has been loaded.
  listacontas(*Adodc1, 0);
  t[0]->setFocus();
}

// With a code selected, each activation reads that employee again and replaces what stands in the
// boxes, unsaved typing included. With none selected the boxes stay as they are.
void cadfun::Form_Activate() {
  SSTab1->setCurrentIndex(0);
  setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
  security::frameActivate(*this, gr);
  const QString codigo = common::shared().codigoselecionado;
  if (codigo.isEmpty()) return;
  t[15]->setText(codigo);
  if (const std::optional<Funcionario> f = lefuncionario(common::bnc6(), codigodigitado(codigo))) pegafunc(*f);
  carregadocumentos();
}

// However it closes, the main toolbar comes back.
void cadfun::Form_Unload(int&) { common::barraprincipal(true); }

// The array follows the box numbers 0 to 14, so a field moved here must move in salvar_Click as
// well. The code goes to box 15 apart from the loop.
void cadfun::pegafunc(const Funcionario& f) {
  const QString textos[] = {f.USUARIO,  f.NOME,   textodata(f.nascimento), f.CARGO,    f.FUNCAO,
                            f.LOTACAO,  textodata(f.admissao), f.ENDERECO,  f.BAIRRO,   f.CIDADE,
                            f.ESTADO,   f.TELEFONE, f.CELULAR,             f.EMAIL,    f.atividades};
  for (int i = 0; i < 15; ++i) t[i]->setText(textos[i]);
  t[15]->setText(QString::number(f.CODIGO));
  // Remembers the row as it was read, under its code; salvar_Click asks for it by the same code.
  tela_.loaded(QString::number(f.CODIGO), f.lido);
  // The stored password is never shown, and one typed for the previous employee must not stay for
  // this one.
  t[17]->clear();
  listacontas(*Adodc1, f.CODIGO);
}

void cadfun::t_LostFocus(int Index) {
  if (Index == 17) return;  // a password is kept as typed
  QString texto = t[Index]->text();
  texto = common::padronizatexto(texto);
  // Boxes 2 and 6 are the birth and admission dates, which get the date format on top of the
  // common text treatment.
  if (Index == 2 || Index == 6) texto = common::formatadata(texto);
  t[Index]->setText(texto);
}

// Gathers the boxes into f, checks a new employee's name, saves through the conflict dialogue and
// then takes over the code and row that came back. On a refused right or an exception the boxes
// keep what was typed.
void cadfun::salvar_Click() {
  Funcionario f;
  f.CODIGO = codigodigitado(t[15]->text());
  f.USUARIO = t[0]->text();
  f.NOME = t[1]->text();
  f.nascimento = diadacaixa(t[2]);
  f.CARGO = t[3]->text();
  f.FUNCAO = t[4]->text();
  f.LOTACAO = t[5]->text();
  f.admissao = diadacaixa(t[6]);
  QString* resto[] = {&f.ENDERECO, &f.BAIRRO, &f.CIDADE, &f.ESTADO, &f.TELEFONE, &f.CELULAR, &f.EMAIL, &f.atividades};
  // Boxes 7 to 14 in order: i = 0 puts box 7 into ENDERECO and i = 7 puts box 14 into atividades.
  for (int i = 0; i < 8; ++i) *resto[i] = t[i + 7]->text();
  // A blank code box means a new employee, and only then is the name looked up. Declining the
  // duplicate loads the employee already registered in place of the typed data; accepting goes on
  // to a second one of the same name.
  if (t[15]->text().trimmed().isEmpty()) {
    if (const std::optional<Funcionario> mesmo = funcionariopornome(common::bnc6(), f.NOME)) {
      avisa(QStringLiteral("Já Existe um funcionario com Este Nome Cadastrado!"));
      if (!common::confirma(QStringLiteral("Deseja Cadastrar como um novo funcionario!"))) {
        avisa(QStringLiteral("Cadastro Cancelado!"));
        pegafunc(*mesmo);
        return;
      }
    }
  }
  // An employee loaded here takes only what its user changed.
  GravacaoFuncionario g;
  try {
    // A new employee has code 0 and no earlier row to compare, hence nullopt. The save callback
    // returns only the conflict, so the full result is left in g for the steps below. The last
    // callback fills the form with the employee as stored, and a false result ends the save
    // without "Pronto!".
    if (!common::gravaperguntando(
            f.CODIGO != 0 ? tela_.forSave(QString::number(f.CODIGO)) : std::nullopt,
            [&](const std::optional<db::LoadedRow>& lido) {
              g = gravafuncionario(common::bnc6(), f, permissao(), lido);
              return g.conflito;
            },
            [&] {
              if (const std::optional<Funcionario> guardado = lefuncionario(common::bnc6(), f.CODIGO)) pegafunc(*guardado);
            }))
      return;
  } catch (const std::exception& e) {
    // Nothing was saved: the boxes keep what was typed.
    avisa(QStringLiteral("O Funcionário não foi Salvo: %1").arg(platform::errorText(e)));
    return;
  }
  if (g.gravacao == Gravacao::SemDireito) {
    avisa(QStringLiteral("Você não esta autorizado a salvar!"));
    return;
  }
  // A new employee receives its code here, so the next save updates the same row instead of adding
  // another.
  t[15]->setText(QString::number(g.codigo));
  // The row just written becomes the basis for comparison; with the older one kept, a second save
  // could take the user's own change for a conflict.
  tela_.loaded(QString::number(g.codigo), g.linha);
  avisa(QStringLiteral("Pronto!"));
  t[1]->setFocus();
}

void cadfun::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    avisa(QStringLiteral("Voce nâo tem Permissão Para Excluir!"));
    return;
  }
  if (t[15]->text().trimmed().isEmpty()) return;
  // Reads the employee by the code in the box, so the deletion goes by a row that exists; an
  // unknown code ends quietly.
  const std::optional<Funcionario> f = lefuncionario(common::bnc6(), codigodigitado(t[15]->text()));
  if (!f) return;
  // The second question appears only after a yes to the first.
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Cadastro?")) || !common::confirma(QStringLiteral("Confirme?"))) return;
  try {
    excluifuncionario(common::bnc6(), f->CODIGO);
  } catch (const std::exception& e) {
    // Nothing was deleted: nothing is recorded as deleted, and the form keeps the employee.
    avisa(QStringLiteral("O Funcionário não foi Excluído: %1").arg(platform::errorText(e)));
    return;
  }
  // Has to come before limpatela, since the user name is read from the box.
  audita(*this, QStringLiteral("Excluiu : ") + t[0]->text() + QStringLiteral(", "));
  common::limpatela(*this);
  // Forgets the deleted row, so that it is not compared with whatever is saved next.
  tela_ = {};
}

void cadfun::rcdc_Click() {
  // Centres the panel: in a form of 1000 by 600 the panel of 420 by 70 goes to 290, 265.
  panx->move(width() / 2 - panx->width() / 2, height() / 2 - panx->height() / 2);
  panx->raise();
  panx->show();
  Text4->setFocus();
}

void cadfun::pesqui_Click() {
  // The search request is shared, so it is reset and filled in before the search form is shown.
  security::resetPedidopesquisa();
  security::PedidoPesquisa& pedido = security::pedidopesquisa();
  pedido.catalogo = QStringLiteral("mestre5");
  pedido.tabela = QStringLiteral("CADASTRO FUNCIONAL");
  audita(*this, QStringLiteral("Entrou em pesquisar "));
  ui::forms().show(QStringLiteral("pesquisa"), ui::ShowMode::Free);
}

// A blank search only closes the panel. When nothing is found the employee on screen stays, and
// the focus returns to the first box either way.
void cadfun::CommandXPFree8_Click() {
  panx->hide();
  if (!Text4->text().trimmed().isEmpty()) {
    if (const std::optional<Funcionario> f = procurafuncionario(common::bnc6(), Text4->text()))
      pegafunc(*f);
    else
      avisa(QStringLiteral("Não Localizado!!"));
  }
  t[0]->setFocus();
}

void cadfun::novo_Click() {
  common::limpatela(*this);
  // Without this the row of the employee shown before would still be held while a new one is
  // typed.
  tela_ = {};
}

void cadfun::FECHAR_Click() { closeForm(); }

void cadfun::CommandXPFree9_Click() {
  if (t[15]->text().trimmed().isEmpty()) {
    avisa(QStringLiteral("Sem Código Impossivel Salvar o Email!!"));
    return;
  }
  const qint64 codigo = codigodigitado(t[15]->text());
  // An account is saved only for an employee that exists in the database, not for a code merely
  // typed in the box.
  if (lefuncionario(common::bnc6(), codigo)) {
    switch (gravacontaemail(common::bancmail(), codigo, {t[13]->text(), t[16]->text(), t[17]->text()}, permissao())) {
      case Gravacao::SemDireito:
        avisa(QStringLiteral("Você não esta autorizado a salvar!"));
        break;
      // Without the key the password cannot be stored, so the user is told which setting is
      // missing.
      case Gravacao::SemChave:
        avisa(QStringLiteral(
            "A senha do email não pode ser gravada: a instalação não tem a chave smtp ([chaves] em instalacao.ini)."));
        break;
      default:
        break;
    }
  }
  // The typed password is cleared whatever the outcome, and the list is read again for the same
  // code.
  t[17]->clear();
  t[13]->setFocus();
  listacontas(*Adodc1, codigo);
}

void cadfun::DataGrid1_DblClick() {
  const QModelIndex atual = DataGrid1->currentIndex();
  if (!atual.isValid() || !security::direitos().podeexcluir) return;
  db::RecordSet& rs = Adodc1->recordset();
  rs.setBookmark(atual.row());
  if (rs.eof()) return;
  // Column 1 of the account list is the address. The deletion goes by employee code and address,
  // so the row's position no longer matters after this.
  const QString email = rs[1].text();
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Email?")) || !common::confirma(QStringLiteral("Confirme?"))) return;
  audita(*this, QStringLiteral("Excluiu Email: ") + email + QStringLiteral(", "));
  excluicontaemail(common::bancmail(), codigodigitado(t[15]->text()), email);
  Adodc1->refresh();
}

}  // namespace staff

namespace staff {

// Taken from the code box, not from tela_, so it follows what the box shows. The document handlers
// take 0 to mean no employee.
qint64 cadfun::carregado() const { return codigodigitado(t[15]->text()); }

// Needs a user name in box 0, not an address. The recipient is put in lower case for the message
// only; the box keeps its text.
void cadfun::envmail_Click() {
  if (t[0]->text().isEmpty()) return;
  common::shared().opcaoform = QStringLiteral("6");
  mail::Rascunho r;
  r.para = t[13]->text().toLower();
  mail::abrecompositor(r);
}

// The documents tab follows the main menu item "conse": while that is not active the tab is hidden
// and nothing is read. The list is emptied before it is filled, as otherwise each activation would
// add the same documents again.
void cadfun::carregadocumentos() {
  const bool liberado = common::itemprincipalativo(QStringLiteral("conse"));
  SSTab1->setTabVisible(2, liberado);
  if (!liberado) return;
  listdocs->clear();
  // Sizes are written the Brazilian way with two decimals, so 2048 shows as 2.048,00.
  for (const DocumentoFuncionario& d : documentosdofuncionario(common::bnc6(), carregado()))
    listdocs->addItem(d.nome, {QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(d.tamanho), 'f', 2),
                               d.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))});
}

// The editor form is opened without arguments and gets its task through the shared fields, which
// must therefore be set before it is shown.
void cadfun::abreeditor(const QString& opcao, int tipo, const QString& nome) {
  common::Shared& sh = common::shared();
  sh.codigorelacionado = QString::number(carregado());
  sh.opcaoform = opcao;
  sh.tipodocumento = qint16(tipo);
  // Tests for null, not for empty: calls for a new document pass no name and leave the shared one
  // untouched.
  if (!nome.isNull()) sh.nomedocumento = nome;
  // Opens the editor only where such a form is registered; otherwise the call has no visible
  // effect.
  if (ui::forms().has(QStringLiteral("editardocs"))) ui::forms().show(QStringLiteral("editardocs"));
}

void cadfun::listdocs_MouseDown(Qt::MouseButton Button) {
  if (Button == Qt::RightButton) ui::dialogs().popupMenu(*confere, QCursor::pos());
}

void cadfun::icgrd_Click() { listdocs->setView(ui::ListView::View::Icon); }
void cadfun::icpq_Click() { listdocs->setView(ui::ListView::View::SmallIcon); }
void cadfun::listar_Click() { listdocs->setView(ui::ListView::View::Report); }

void cadfun::listdocs_DblClick() {
  const QTreeWidgetItem* item = listdocs->currentItem();
  if (!item) {
    avisa(QStringLiteral("Selecione Um documento Antes!"));
    return;
  }
  // "6X" marks an existing document, while the two handlers for new ones pass "6". The type is
  // worked out from the document's name.
  abreeditor(QStringLiteral("6X"), registers::tipodedocumento(item->text(0)), item->text(0));
}

// Shares the path of the double click, adding the test that an employee is loaded.
void cadfun::edithisis_Click() {
  if (carregado() != 0) listdocs_DblClick();
}

// Type 1 is a new Word document; nexc_Click passes 2 for Excel.
void cadfun::ndoc_Click() {
  if (carregado() != 0) abreeditor(QStringLiteral("6"), 1);
}

void cadfun::nexc_Click() {
  if (carregado() != 0) abreeditor(QStringLiteral("6"), 2);
}

// The employee comes first, then the release by liberaalteracao, then the selected document, so
// the release is asked for even when nothing is selected.
void cadfun::excdocs_Click() {
  if (carregado() == 0) return;
  if (!security::liberaalteracao(3)) return;
  const QTreeWidgetItem* item = listdocs->currentItem();
  if (!item) {
    avisa(QStringLiteral("Selecione Um documento Antes!"));
    return;
  }
  common::shared().nomedocumento = arquivodofuncionario(carregado(), item->text(0));
  excluidocumentodofuncionario(carregado(), item->text(0));
}

}  // namespace staff
