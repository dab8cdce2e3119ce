#include "mail/frmcontacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>

#include "common/executaprocedure.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/contacts_file.h"
#include "mail/frmmain.h"
#include "mail/mail_state.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace mail {

namespace {

const QString Atencao = QStringLiteral("Atenção");

void aviso(const QString& texto, int icone = 64, std::optional<QString> titulo = Atencao) {
  common::exibemensagem(texto, icone, std::move(titulo));
}

// A change of the contact file that could not be written is told, never
// taken for done.
void naogravou() { aviso(QStringLiteral("Não foi possível gravar o arquivo de contatos: ") + arquivocontatos()); }

// The busy cursor while the quote-month run lasts.
struct Ampulheta {
  Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

QStringList textos(const QListWidget* lista) {
  QStringList out;
  for (int i = 0; i < lista->count(); ++i) out << lista->item(i)->text();
  return out;
}

}  // namespace

frmContacts::frmContacts() : ui::FormBase(QStringLiteral("frmContacts")) {
  setWindowTitle(QStringLiteral("Enviar Para..."));
  resize(900, 500);
  ui::FormBuilder b(*this);

  fraMain = b.add<QFrame>(QStringLiteral("fraMain"));
  fraMain->setGeometry(0, 0, 900, 500);
  const char* fontes[] = {"Cadastro de Clientes",   "Cadastro de Fornecedores", "Caixa de Contatos",
                          "Cadastro de Vendedores", "Cadastro de Bancos",       "Cadastro de Funcionarios",
                          "Cadastro de Transportadoras"};
  for (int i = 1; i <= 7; ++i) {
    QRadioButton* o = b.add(Option, i, fraMain);
    o->setText(QString::fromUtf8(fontes[i - 1]));
    o->setGeometry(8 + ((i - 1) % 4) * 222, 8 + ((i - 1) / 4) * 24, 218, 22);
  }
  Label7 = b.add<QLabel>(QStringLiteral("Label7"), fraMain);
  Label7->setText(QStringLiteral("Area de Atuação"));
  Label7->setGeometry(8, 60, 100, 22);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), fraMain);
  Combo1->setGeometry(110, 60, 260, 22);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), fraMain);
  Command1->setText(QStringLiteral("Separar por mês de Orc."));
  Command1->setGeometry(380, 60, 180, 24);
  auto* rotulo = b.add<QLabel>(QStringLiteral("Label1"), fraMain);
  rotulo->setText(QStringLiteral("Lista de Contatos"));
  rotulo->setGeometry(8, 90, 200, 20);
  lstContacts = b.add<ui::ListView>(QStringLiteral("lstContacts"), fraMain);
  lstContacts->setColumns({{QStringLiteral("Nome"), 160}, {QStringLiteral("Email"), 180}, {QStringLiteral("Tipo"), 40}});
  lstContacts->setCheckboxes(true);
  lstContacts->setGeometry(8, 112, 540, 330);
  lstContacts->setContextMenuPolicy(Qt::CustomContextMenu);
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), fraMain);
  Check2->setText(QStringLiteral("Selecionar Todos"));
  Check2->setGeometry(8, 446, 200, 22);

  int y = 112;
  const auto destino = [&](QPushButton*& botao, const char* nome, const char* legenda, QListWidget*& lista,
                           const char* nomelista, const char* rotulolista) {
    botao = b.add<QPushButton>(QString::fromLatin1(nome), fraMain);
    botao->setText(QString::fromUtf8(legenda));
    botao->setGeometry(556, y + 20, 80, 24);
    auto* l = b.add<QLabel>(QString::fromLatin1(nomelista) + QStringLiteral("_rotulo"), fraMain);
    l->setText(QString::fromUtf8(rotulolista));
    l->setGeometry(644, y, 240, 18);
    lista = b.add<QListWidget>(QString::fromLatin1(nomelista), fraMain);
    lista->setGeometry(644, y + 20, 248, 88);
    QListWidget* alvo = lista;
    connect(lista, &QListWidget::itemDoubleClicked, this, [this, alvo](QListWidgetItem* item) { lista_DblClick(alvo, item); });
    y += 112;
  };
  destino(cmdTo, "cmdTo", "Para: >>", lstTo, "lstTo", "Para:");
  destino(cmdCC, "cmdCC", "CC: >>", lstCC, "lstCC", "Lista CC");
  destino(cmbBCC, "cmbBCC", "Bcc:>>", lstbcc, "lstbcc", "Lista BCC");
  cmdOK = b.add<QPushButton>(QStringLiteral("cmdOK"), fraMain);
  cmdOK->setText(QStringLiteral("&OK"));
  cmdClear = b.add<QPushButton>(QStringLiteral("cmdClear"), fraMain);
  cmdClear->setText(QStringLiteral("Limpar Tudo"));
  cmdClose = b.add<QPushButton>(QStringLiteral("cmdClose"), fraMain);
  cmdClose->setText(QStringLiteral("Cancelar"));
  int x = 614;
  for (QPushButton* p : {cmdOK, cmdClear, cmdClose}) {
    p->setGeometry(x, 460, 90, 26);
    x += 94;
  }

  pn1 = b.add<ui::FloatingPanel>(QStringLiteral("pn1"), fraMain);
  pn1->setCaption(QStringLiteral("Separar por mês de Orc."));
  pn1->setGeometry(120, 120, 360, 250);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), pn1);
  Check1->setText(QStringLiteral("Incluir Todos os E-mails do Cliente"));
  Check1->setGeometry(8, 26, 300, 22);
  QGroupBox* criterio = b.add(fr, 8, pn1);
  criterio->setTitle(QStringLiteral("&Critério"));
  criterio->setGeometry(8, 52, 340, 80);
  QLabel* mes = b.add(L, 1, criterio);
  mes->setText(QStringLiteral("Mês"));
  mes->setGeometry(8, 20, 30, 22);
  b.add(T, 8, criterio)->setGeometry(40, 20, 40, 22);
  b.add(op1, 2, criterio)->setText(QStringLiteral("Por Mês de Orçamento"));
  op1[2]->setGeometry(100, 20, 230, 22);
  b.add(op1, 3, criterio)->setText(QStringLiteral("Por Vencimento Recargas"));
  op1[3]->setGeometry(100, 46, 230, 22);
  QLabel* ano = b.add(L, 2, pn1);
  ano->setText(QStringLiteral("Para Clientes Anteriores A: CLIENTE/"));
  ano->setGeometry(8, 140, 240, 22);
  b.add(T, 21, pn1)->setGeometry(250, 140, 50, 22);
  b.add(L, 0, pn1)->setText(QStringLiteral("COLOCAR RECARGA"));
  L[0]->setGeometry(8, 166, 200, 22);
  b.add(OP, 0, pn1)->setText(QStringLiteral("&Separar"));
  OP[0]->setGeometry(180, 194, 80, 26);
  b.add(OP, 1, pn1)->setText(QStringLiteral("Fec&har"));
  OP[1]->setGeometry(264, 194, 80, 26);
  pn1->hide();

  fraNewContact = b.add<QFrame>(QStringLiteral("fraNewContact"));
  fraNewContact->setGeometry(0, 0, 900, 500);
  mshContacts = b.add<QTableWidget>(QStringLiteral("mshContacts"), fraNewContact);
  mshContacts->setGeometry(8, 8, 2 * ui::twips(3500) + 24, 300);
  mshContacts->verticalHeader()->hide();
  mshContacts->setSelectionBehavior(QAbstractItemView::SelectRows);
  mshContacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mshContacts->setContextMenuPolicy(Qt::CustomContextMenu);
  const auto campo = [&](QLineEdit*& caixa, const char* nome, const char* legenda, int cy) {
    auto* l = b.add<QLabel>(QString::fromLatin1(nome) + QStringLiteral("_rotulo"), fraNewContact);
    l->setText(QString::fromLatin1(legenda));
    l->setGeometry(8, cy, 120, 22);
    caixa = b.add<QLineEdit>(QString::fromLatin1(nome), fraNewContact);
    caixa->setGeometry(130, cy, 350, 22);
    caixa->setMaxLength(TamanhoCampoContato);
  };
  campo(txtName, "txtName", "Name", 320);
  campo(txtEmail, "txtEmail", "E-mail Address", 348);
  x = 8;
  const std::pair<QPushButton**, const char*> botoes[] = {{&cmdAdd, "&Add"},        {&cmdAddEdit, "&Modify"},
                                                          {&cmdAddDelete, "&Delete"}, {&cmdAddClear, "&Clear"},
                                                          {&cmdAddClose, "Clos&e"}};
  const char* nomes[] = {"cmdAdd", "cmdAddEdit", "cmdAddDelete", "cmdAddClear", "cmdAddClose"};
  for (int i = 0; i < 5; ++i) {
    *botoes[i].first = b.add<QPushButton>(QString::fromLatin1(nomes[i]), fraNewContact);
    (*botoes[i].first)->setText(QString::fromLatin1(botoes[i].second));
    (*botoes[i].first)->setGeometry(x, 384, 90, 26);
    x += 96;
  }
  cmdAddEdit->setEnabled(false);
  fraNewContact->hide();

  b.onClick(Option, &frmContacts::Option_Click);
  b.onChange(Combo1, &frmContacts::Combo1_Click);
  b.onChange(Check2, &frmContacts::Check2_Click);
  connect(lstContacts, &QTreeWidget::itemDoubleClicked, this, [this] { lstContacts_DblClick(); });
  connect(lstContacts, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { menulista(lstContacts->mapToGlobal(p)); });
  connect(mshContacts, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { menulista(mshContacts->mapToGlobal(p)); });
  connect(mshContacts, &QTableWidget::cellDoubleClicked, this, [this] { mshContacts_DblClick(); });
  b.onKeyDown(mshContacts, [this](int& KeyCode, int) {
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) mshContacts_DblClick();
  });
  b.onClick(cmdTo, &frmContacts::cmdTo_Click);
  b.onClick(cmdCC, &frmContacts::cmdCC_Click);
  b.onClick(cmbBCC, &frmContacts::cmbBCC_Click);
  b.onClick(cmdOK, &frmContacts::cmdOK_Click);
  b.onClick(cmdClear, &frmContacts::cmdClear_Click);
  b.onClick(cmdClose, [this] { closeForm(); });
  // "Cancelar" answers Esc.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { closeForm(); });
  b.onClick(Command1, &frmContacts::Command1_Click);
  b.onClick(OP, &frmContacts::OP_Click);
  b.onClick(cmdAdd, &frmContacts::cmdAdd_Click);
  b.onClick(cmdAddEdit, &frmContacts::cmdAddEdit_Click);
  b.onClick(cmdAddDelete, &frmContacts::cmdAddDelete_Click);
  b.onClick(cmdAddClear, &frmContacts::cmdAddClear_Click);
  b.onClick(cmdAddClose, &frmContacts::cmdAddClose_Click);
  // The backquote, the comma and the apostrophe would break a line of the file.
  const auto engole = [](int& KeyAscii) {
    if (KeyAscii == '`' || KeyAscii == ',' || KeyAscii == '\'') KeyAscii = 0;
  };
  b.onKeyPress(txtName, engole);
  b.onKeyPress(txtEmail, engole);
}

// --- Opening and closing ------------------------------------------------------

void frmContacts::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(), QStringLiteral("false"));
  GridClear();
  Combo1->hide();
  Label7->hide();
  Processcontact();
}

void frmContacts::Form_Unload(int& /*Cancel*/) {
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu "), windowTitle(), QStringLiteral("false"));
}

// --- Sources --------------------------------------------------------------

void frmContacts::mostralista(const QList<EntradaContato>& entradas) {
  lstContacts->clear();
  for (const EntradaContato& e : entradas) lstContacts->addItem(e.nome, {e.email, e.tipo});
}

void frmContacts::Option_Click(int Index) {
  Check2->setChecked(false);
  if (Index == 1) {
    Combo1->show();
    Label7->show();
    Command1->show();
    const QSignalBlocker quieto(Combo1);
    Combo1->clear();
    ui::resumeNext([&] { Combo1->addItems(areasdeatuacao(common::bnc())); });
    Combo1->setCurrentIndex(-1);
    return;
  }
  Combo1->hide();
  Label7->hide();
  if (Index == 3) return Processcontact();
  ui::resumeNext([&] { mostralista(contatosdocadastro(common::bancmail(), Index)); });
  Check2->show();
}

void frmContacts::Combo1_Click() {
  Check2->setChecked(false);
  if (Combo1->currentIndex() < 0) return;
  ui::resumeNext([&] { mostralista(clientesdaarea(common::bancmail(), Combo1->currentText())); });
}

void frmContacts::Processcontact() { mostralista(contatosoutlook()); }

// --- Picking ----------------------------------------------------------------

void frmContacts::Check2_Click() {
  for (int i = 0; i < lstContacts->count(); ++i)
    lstContacts->item(i)->setCheckState(0, Check2->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frmContacts::lstContacts_DblClick() {
  QTreeWidgetItem* atual = lstContacts->currentItem();
  if (!atual) return;
  QListWidget* alvo = nullptr;
  switch (estadoemail().campodestinatario) {
    case 1: alvo = lstTo; break;
    case 2: alvo = lstCC; break;
    case 3: alvo = lstbcc; break;
    default: return;
  }
  const QString endereco = atual->text(1);
  if (!textos(alvo).contains(endereco)) alvo->addItem(endereco);
}

void frmContacts::transfere(QListWidget* alvo, const QString& vazia, const QString& nenhum, const QString& titulo) {
  if (lstContacts->count() == 0) {
    aviso(vazia, 64, titulo);
    lstContacts->setFocus();
    return;
  }
  const QList<QTreeWidgetItem*> marcados = lstContacts->checkedItems();
  if (marcados.isEmpty()) {
    aviso(nenhum, 64, titulo);
    lstContacts->setFocus();
    return;
  }
  for (QTreeWidgetItem* item : marcados) {
    alvo->addItem(item->text(1));
    item->setCheckState(0, Qt::Unchecked);
  }
}

void frmContacts::cmdTo_Click() {
  transfere(lstTo, QStringLiteral("Não Há Contatos para Adicionar!!"), QStringLiteral("Não Há contatos selecionados!!"),
            common::shared().titulomsg);
  Check2->setChecked(false);
}

void frmContacts::cmdCC_Click() {
  transfere(lstCC, QStringLiteral("Não Há Contatos para Adicionar!!"), QStringLiteral("Não Há Contatos Selecionados!!"),
            common::shared().titulomsg);
}

void frmContacts::cmbBCC_Click() {
  transfere(lstbcc, QStringLiteral("There is Contacts to add"), QStringLiteral("There is no Contact selected to add"), Atencao);
}

void frmContacts::lista_DblClick(QListWidget* lista, QListWidgetItem* item) { delete lista->takeItem(lista->row(item)); }

void frmContacts::cmdClear_Click() {
  lstTo->clear();
  lstCC->clear();
  lstbcc->clear();
}

void frmContacts::cmdOK_Click() {
  if (lstTo->count() == 0 && lstCC->count() == 0 && lstbcc->count() == 0) {
    aviso(QStringLiteral("Não Há Contatos Selecionados!"));
    lstContacts->setFocus();
    return;
  }
  // The Bcc list goes nowhere: the composer has no Bcc box.
  if (auto* composer = qobject_cast<FrmMain*>(ui::forms().get(QStringLiteral("FrmMain")))) {
    composer->txtTo->setText(juntadestinatarios(composer->txtTo->text(), textos(lstTo)));
    composer->txtCC->setText(juntadestinatarios(composer->txtCC->text(), textos(lstCC)));
  }
  closeForm();
}

// --- The quote-month panel ------------------------------------------------------

void frmContacts::Command1_Click() {
  pn1->show();
  pn1->raise();
}

void frmContacts::OP_Click(int Index) {
  if (Index == 1) return pn1->hide();
  const Ampulheta ampulheta;
  common::shared().etapa = 1;
  bool numero = false;
  const int mes = T[8]->text().trimmed().toInt(&numero);
  if (numero) T[8]->setText(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
  const QString titulo = common::shared().titulomsg;
  const auto recusa = [&](const QString& texto) {
    aviso(texto, 48, titulo);
    T[21]->clear();
    T[21]->setFocus();
  };
  const QString anterior = T[21]->text().trimmed();
  if (anterior.isEmpty()) return recusa(QStringLiteral("Preenha o campo Clientes Anteriores A:"));
  const int ano = anterior.toInt();
  if (ano == ui::clock().today().year() % 100) return recusa(QStringLiteral("Este campo Não pode ser o ano atual:"));
  if (ano <= 0) return recusa(QStringLiteral("Valor Inválido Para Este campo"));
  if (mes == 0) {
    aviso(QStringLiteral("Indique o Mês Desejado Por Favor"), 48, titulo);
    T[8]->setFocus();
    return;
  }
  marcaclientessemnome(common::bnc());
  common::executaprocedure(QStringLiteral("BNC7"), QStringLiteral("LIMPA_CADASTRO_DE_CLIENTES"));
  const common::ProcedureValues argumentos{T[8]->text(), T[21]->text()};
  if (op1[2]->isChecked())
    common::executaprocedure(QStringLiteral("BNC"), QStringLiteral("EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2A"), argumentos);
  else if (op1[3]->isChecked())
    common::executaprocedure(QStringLiteral("BNC"), QStringLiteral("EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2"), argumentos);
  common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("ENVIACLIENTEFX"));
  ui::ResumeNext erro;
  erro([&] { mostralista(clientesdoorcamentofx(common::bancmail(), common::bnc1(), Check1->isChecked())); });
  if (erro.number() != 0)
    common::exibemensagem(QStringLiteral("Erro : %1-%2 na linha: 6").arg(erro.number()).arg(erro.description()), 0, QString());
}

// --- The contact frame --------------------------------------------------------------

void frmContacts::GridClear() {
  mshContacts->clear();
  mshContacts->setRowCount(1);
  mshContacts->setColumnCount(2);
  mshContacts->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Email")});
  for (int c = 0; c < 2; ++c) mshContacts->setColumnWidth(c, ui::twips(3500));
  mshContacts->setCurrentCell(-1, -1);
}

void frmContacts::acrescentalinha(const QString& nome, const QString& email) {
  const int linha = mshContacts->rowCount() - 1;  // the empty last row
  mshContacts->setItem(linha, 0, new QTableWidgetItem(nome));
  mshContacts->setItem(linha, 1, new QTableWidgetItem(email));
  mshContacts->setRowCount(linha + 2);
}

void frmContacts::recarregalista() {
  lstContacts->clear();
  for (const Contato& c : lecontatos(arquivocontatos())) lstContacts->addItem(c.nome, {c.email, QString()});
}

void frmContacts::carregacontato(const QString& nome, const QString& email) {
  txtName->setText(nome);
  txtEmail->setText(email);
  txtEmailTag = email;
}

const QTreeWidgetItem* frmContacts::selecionado() const {
  return lstContacts->currentItem() ? lstContacts->currentItem() : lstContacts->item(0);
}

void frmContacts::menulista(const QPoint& onde) {
  const int escolha = ui::dialogs().popupMenu({QStringLiteral("&Edit"), QStringLiteral("&Delete")}, onde);
  if (escolha == 0) mnuEdit_Click();
  if (escolha == 1) mnuDelete_Click();
}

void frmContacts::mnuEdit_Click() {
  if (fraMain->isVisibleTo(this)) {
    if (lstContacts->count() == 0) return;
    const QTreeWidgetItem* atual = selecionado();
    fraMain->hide();
    fraNewContact->show();
    carregacontato(atual->text(0), atual->text(1));
    cmdAddEdit->setEnabled(true);
    cmdAdd->setEnabled(false);
  } else {
    mshContacts_DblClick();
  }
  txtName->setFocus();
}

void frmContacts::mnuDelete_Click() {
  if (fraMain->isVisibleTo(this)) {
    if (lstContacts->count() == 0) return;
    const QTreeWidgetItem* atual = selecionado();
    carregacontato(atual->text(0), atual->text(1));
  } else {
    mshContacts_DblClick();
  }
  cmdAddDelete_Click();
}

void frmContacts::mshContacts_DblClick() {
  const QTableWidgetItem* primeira = mshContacts->item(0, 1);
  if (!primeira || primeira->text().trimmed().isEmpty()) return;
  const int linha = mshContacts->currentRow();
  const auto celula = [&](int c) {
    const QTableWidgetItem* i = mshContacts->item(linha, c);
    return i ? i->text() : QString();
  };
  carregacontato(celula(0), celula(1));
  cmdAdd->setEnabled(false);
  cmdAddEdit->setEnabled(true);
}

void frmContacts::cmdAdd_Click() {
  const QString nome = txtName->text().trimmed();
  const QString email = txtEmail->text().trimmed();
  switch (adicionacontato(arquivocontatos(), nome, email)) {
    case RecusaContato::SemNome:
      aviso(QStringLiteral("Enter Name"));
      return txtName->setFocus();
    case RecusaContato::SemEmail:
      aviso(QStringLiteral("Enter Email"));
      return txtEmail->setFocus();
    case RecusaContato::EmailInvalido:
      aviso(QStringLiteral("Enter Valid E-mail Address"));
      return txtEmail->setFocus();
    case RecusaContato::JaExiste:
      aviso(QStringLiteral("This Email Address already exists in the Contact List."));
      return txtEmail->setFocus();
    case RecusaContato::Gravacao:
      naogravou();
      return;
    case RecusaContato::Nenhuma:
      break;
  }
  acrescentalinha(nome.left(TamanhoCampoContato), email.left(TamanhoCampoContato));
  recarregalista();
  cmdAddClear_Click();
}

void frmContacts::cmdAddEdit_Click() {
  const QString nome = txtName->text().trimmed();
  const QString email = txtEmail->text().trimmed();
  if (txtEmailTag.trimmed().isEmpty() || nome.isEmpty() || email.isEmpty()) {
    aviso(QStringLiteral("Select the Contact from the List to Edit"));
    return mshContacts->setFocus();
  }
  if (!alteracontato(arquivocontatos(), txtEmailTag, nome, email)) {
    naogravou();
    return;
  }
  const int linha = mshContacts->currentRow();
  if (linha >= 0 && linha < mshContacts->rowCount() - 1) {
    mshContacts->setItem(linha, 0, new QTableWidgetItem(nome));
    mshContacts->setItem(linha, 1, new QTableWidgetItem(email));
  }
  recarregalista();
  cmdAddClear_Click();
}

void frmContacts::cmdAddDelete_Click() {
  const QString nome = txtName->text().trimmed();
  if (txtEmailTag.trimmed().isEmpty() || nome.isEmpty() || txtEmail->text().trimmed().isEmpty()) {
    aviso(QStringLiteral("Select the Contact from the List to Delete"));
    return mshContacts->setFocus();
  }
  const int resposta = ui::dialogs().msgBox(QStringLiteral("Are you sure to Delete this Contact : ") + nome,
                                            ui::vbYesNo | ui::vbQuestion, Atencao);
  if (resposta != ui::vbYes) return;
  if (!apagacontato(arquivocontatos(), txtEmailTag)) {
    naogravou();
    return;
  }
  GridClear();
  recarregalista();
  for (const Contato& c : lecontatos(arquivocontatos())) acrescentalinha(c.nome, c.email);
  cmdAddClear_Click();
}

void frmContacts::cmdAddClear_Click() {
  txtName->clear();
  txtEmail->clear();
  txtEmailTag.clear();
  cmdAddEdit->setEnabled(false);
  cmdAdd->setEnabled(true);
}

void frmContacts::cmdAddClose_Click() {
  fraMain->show();
  fraNewContact->hide();
}

}  // namespace mail
