/*
 * Runs the form where banks and their wallets are looked up, saved and deleted. The constructor
 * makes the data controls before monta builds the grids bound to them; Form_Load then fills the
 * grids and Form_Activate clears the form to wait for a bank number. Leaving t[0] looks up the
 * bank and leaving t[9] the wallet. A lookup that finds its row keeps the state read in conta_ or
 * carteira_, and the next save hands that state on so that a row changed meanwhile is noticed.
 * Reads and writes of both tables go through filtro(), which narrows them to the current company
 * when there are several.
 */
#include "finance/banco/banco.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/ajuste_cnpj.h"
#include "platform/db/data_control.h"
#include "platform/db/listed_row.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "registers/history_record.h"
#include "registers/party_contacts.h"
#include "registers/step_error.h"
#include "registers/supplier_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace finance {
namespace {

// Each box of the record with the member of the account it shows.
struct Caixa {
  // The place in the control array t, so it must match the index the box is given in monta.
  int indice;
  QString Banco::*campo;
};
// Serves both directions: buscabanco copies nome into t[2] through {2, &Banco::nome}, and ficha
// copies t[2] back into nome. A new member of the record needs its entry here or it is neither
// shown nor saved. Boxes 9, 10, 28 and 29 are left out because they belong to the wallet entry and
// the contact, not to the bank.
const Caixa kCaixas[] = {
    {0, &Banco::codigo},         {2, &Banco::nome},          {1, &Banco::abreviatura},   {3, &Banco::numeroconta},
    {4, &Banco::agencia},        {5, &Banco::endereco},      {6, &Banco::bairro},        {7, &Banco::cidade},
    {8, &Banco::gerente},        {15, &Banco::instrucoes1},  {16, &Banco::instrucoes2},  {17, &Banco::instrucoes3},
    {11, &Banco::codigoempresa}, {12, &Banco::digitoconta},  {14, &Banco::numeroconta2}, {13, &Banco::digitoconta2},
    {18, &Banco::convenio},      {21, &Banco::email},        {19, &Banco::telefone},     {20, &Banco::fax},
    {22, &Banco::cnpj},
};

}  // namespace

banco::banco() : ui::FormBase(QStringLiteral("banco")) {
  setWindowTitle(QStringLiteral("Cadastro de Bancos"));
  // data1 feeds the bank list and dados the wallets, both on the BNC1 connection. Adodc1 and dt
  // get no key here. All four must exist before monta runs, which hands them to the grids and to
  // the contacts object.
  data1 = new db::DataControl(this);
  data1->setConnectionKey(common::chave::BNC1);
  dados = new db::DataControl(this);
  dados->setConnectionKey(common::chave::BNC1);
  Adodc1 = new db::DataControl(this);
  dt = new db::DataControl(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  opcoes->setObjectName(QStringLiteral("opcoes"));
  salv = b.action(opcoes, QStringLiteral("salv"), QStringLiteral("Salvar"), Qt::Key_F2, &banco::salv_Click);
  novo = b.action(opcoes, QStringLiteral("novo"), QStringLiteral("Novo"), Qt::Key_F3, &banco::novo_Click);
  Excli = b.action(opcoes, QStringLiteral("Excli"), QStringLiteral("Excluir"), Qt::Key_F4, &banco::Excli_Click);
  // contatos is made later, in monta, so the action reads the member through this when it is
  // triggered and not while the menu is being built.
  envmail = b.action(opcoes, QStringLiteral("envmail"), QStringLiteral("Enviar Email"), QKeySequence(Qt::CTRL | Qt::Key_E),
                     [this] { contatos->envmail_Click(); });
  adj = b.action(opcoes, QStringLiteral("adj"), QStringLiteral("Ajustar CNPJ's"), {}, &banco::adj_Click);
  opcoes->addSeparator();
  SAI = b.action(opcoes, QStringLiteral("SAI"), QStringLiteral("Fechar"), Qt::Key_F12, [this] { closeForm(); });
  security::frameHelpMenu(*this, barra);

  monta(b);
  // After the bank's address come its contact and then the wallet entry.
  QWidget::setTabOrder(t[21], t[28]);
  QWidget::setTabOrder(t[28], t[29]);
  QWidget::setTabOrder(t[29], t[9]);
  QWidget::setTabOrder(t[9], t[10]);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(Grp);

  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  security::frameKeys(b, *this, m);
  // One handler serves every box of t and tells them apart by index; the two lookups hang on
  // indexes 0 and 9 there.
  b.onLostFocus(t, &banco::t_LostFocus);
  b.onClick(chelp, &banco::chelp_Click);
  b.onDblClick(Table2, &banco::Table2_DblClick);
  b.onClick(Command1, &banco::Command1_Click);
  b.onDblClick(DataGrid1, &banco::DataGrid1_DblClick);
  b.onDblClick(listdocs, &banco::listdocs_DblClick);
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
}

void banco::monta(ui::FormBuilder& b) {
  Grp = b.add<QGroupBox>(QStringLiteral("Grp"));
  auto* lg = new QVBoxLayout(Grp);
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), Grp);
  lg->addWidget(SSTab1);
  auto* aba0 = new QWidget;
  SSTab1->addTab(aba0, QStringLiteral("Dados do banco"));
  auto* colunas = new QHBoxLayout(aba0);

  // A box under its caption (none for ""), at row `linha` of the grid, wide
  // enough for its longest entry up to forty characters.
  const auto campo = [&](QGridLayout* g, int linha, int coluna, const char* legenda, int i, int limite, int vao = 1) {
    // The grid must already belong to a widget's layout, since parentWidget() is null until then.
    // That is why g is added to esquerda before the first call.
    QWidget* pai = g->parentWidget();
    // The caption goes in row linha and the box in linha + 1, so a captioned line takes two rows
    // and the calls step by two: 0, 2, 4, 6.
    if (*legenda) g->addWidget(new QLabel(QString::fromUtf8(legenda), pai), linha, coluna, 1, vao);
    QLineEdit* e = b.add(t, i, pai);
    e->setMaxLength(limite);
    e->setMinimumWidth(ui::boxWidthForChars(*e, qMin(limite, 40)));
    g->addWidget(e, linha + 1, coluna, 1, vao);
    return e;
  };
  const auto ajuda = [&](int i, QWidget* pai) {
    QPushButton* p = b.add(chelp, i, pai);
    p->setText(QStringLiteral("?"));
    p->setFixedWidth(24);
    return p;
  };

  // The record, its boxes made in the order Enter goes through them.
  gr1 = b.add<QGroupBox>(QStringLiteral("gr1"), aba0);
  auto* esquerda = new QVBoxLayout(gr1);
  auto* g = new QGridLayout;
  esquerda->addLayout(g);
  campo(g, 0, 0, "Numero", 0, 3);
  campo(g, 0, 1, "Nome do Banco", 2, 40, 3);
  campo(g, 0, 4, "Abreviatura", 1, 15, 2);
  campo(g, 2, 0, "Conta Corrente", 3, 18, 2);
  campo(g, 2, 2, "Digito", 12, 1);
  campo(g, 2, 3, "Conta Corrente", 14, 18);
  campo(g, 2, 4, "Digito", 13, 1);
  campo(g, 2, 5, "Numero Agencia", 4, 10);
  campo(g, 4, 0, "Endereço", 5, 35, 3);
  campo(g, 4, 3, "Bairro", 6, 25);
  campo(g, 4, 4, "Cidade", 7, 20, 2);
  campo(g, 6, 0, "Nome do Gerente", 8, 30, 3);
  campo(g, 6, 3, "Telefone:", 19, 15);
  campo(g, 6, 4, "Fax:", 20, 15, 2);
  g->addWidget(ajuda(0, gr1), 0, 6);

  Frame3D2 = b.add<QGroupBox>(QStringLiteral("Frame3D2"), gr1);
  auto* g2 = new QGridLayout(Frame3D2);
  // With no caption the row above stays free, so these three boxes, asked for at 0, 1 and 2, land
  // on rows 1, 2 and 3. The next captions can therefore start at row 4.
  campo(g2, 0, 0, "", 15, 50, 4);
  campo(g2, 1, 0, "", 16, 50, 4);
  campo(g2, 2, 0, "", 17, 50, 4);
  campo(g2, 4, 0, "Cod. Empresa", 11, 20);
  campo(g2, 4, 1, "Convênio", 18, 20);
  // The owning company's CNPJ, shown with several companies only.
  QLabel* rotulo = b.add(l, 16, Frame3D2);
  rotulo->setText(QStringLiteral("CNPJ Empresa:"));
  g2->addWidget(rotulo, 4, 2);
  QLineEdit* cnpj = b.add(t, 22, Frame3D2);
  cnpj->setMaxLength(20);
  cnpj->setMinimumWidth(ui::boxWidthForChars(*cnpj, 20));
  g2->addWidget(cnpj, 5, 2);
  // Both start hidden; Form_Activate shows them when there is more than one company.
  rotulo->hide();
  cnpj->hide();
  campo(g2, 6, 0, "Email:", 21, 200, 4);
  g2->addWidget(ajuda(1, Frame3D2), 0, 4);
  esquerda->addWidget(Frame3D2);
  esquerda->addStretch();
  colunas->addWidget(gr1, 3);

  // The bank list and, under it, the bank's wallets.
  auto* direita = new QVBoxLayout;
  Table2 = b.add<ui::DataGrid>(QStringLiteral("Table2"), aba0);
  Table2->setDataSource(data1);
  // Table2_DblClick reads the bank number from the recordset by the name CODIGO BANCO, so the
  // query behind the list has to keep that field.
  Table2->setColumns({{QStringLiteral("CODIGO BANCO"), QStringLiteral("Nr")},
                      {QStringLiteral("ABREVIATURA"), QStringLiteral("Abrev")},
                      {QStringLiteral("NOME DO BANCO"), QStringLiteral("Banco")}});
  Table2->setMinimumHeight(110);
  direita->addWidget(Table2, 1);
  // The wallet entry on one line, the bank's wallets under it.
  auto* entrada = new QGridLayout;
  entrada->addWidget(new QLabel(QStringLiteral("Número"), aba0), 0, 0);
  // Leaving this box runs buscacarteira, which fills the description, the check box and the last
  // number beside it.
  QLineEdit* codigo = b.add(t, 9, aba0);
  codigo->setMaxLength(3);
  codigo->setFixedWidth(ui::boxWidthForChars(*codigo, 3));
  entrada->addWidget(codigo, 1, 0);
  entrada->addWidget(new QLabel(QStringLiteral("Descrição"), aba0), 0, 1);
  QLineEdit* descricao = b.add(t, 10, aba0);
  descricao->setMaxLength(20);
  descricao->setMinimumWidth(ui::boxWidthForChars(*descricao, 20));
  entrada->addWidget(descricao, 1, 1);
  entrada->addWidget(new QLabel(QStringLiteral("Ultimo Nosso Numero:"), aba0), 2, 0, 1, 2);
  m = b.add<ui::MaskedEdit>(QStringLiteral("m"), aba0);
  // The length is limited here, but whether the text is a whole number is judged on saving, where
  // gravacarteira answers NumeroInvalido.
  m->setMaxLength(12);
  m->setMinimumWidth(ui::boxWidthForChars(*m, 12));
  entrada->addWidget(m, 3, 0, 1, 2);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), aba0);
  Check1->setText(QStringLiteral("Gera Boleto"));
  entrada->addWidget(Check1, 3, 2);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), aba0);
  Command1->setText(QStringLiteral("salvar"));
  entrada->addWidget(Command1, 3, 3);
  direita->addLayout(entrada);
  FR = b.add<QGroupBox>(QStringLiteral("FR"), aba0);
  auto* lfr = new QVBoxLayout(FR);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), FR);
  DataGrid1->setDataSource(dados);
  DataGrid1->setColumns({{QStringLiteral("BANCO"), QStringLiteral("BANCO")},
                         {QStringLiteral("CARTEIRAS"), QStringLiteral("Carteira")},
                         {QStringLiteral("NOME CARTEIRA"), QStringLiteral("Descrição")},
                         {QStringLiteral("gerar"), QStringLiteral("Gera Boleto"), 0, {}, &ui::DataGrid::yesNo},
                         {QStringLiteral("nosso numero"), QStringLiteral("N Numero")}});
  DataGrid1->setMinimumHeight(90);
  lfr->addWidget(DataGrid1);
  direita->addWidget(FR, 1);
  // The contact of an address typed in "Email:", its "ok", and the bank's
  // addresses.
  auto* contato = new QGridLayout;
  const auto caixacontato = [&](int i, const char* legenda, int coluna) {
    contato->addWidget(new QLabel(QString::fromUtf8(legenda), aba0), 0, coluna);
    QLineEdit* e = b.add(t, i, aba0);
    e->setMaxLength(100);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 20));
    contato->addWidget(e, 1, coluna);
  };
  caixacontato(28, "Nome:", 0);
  caixacontato(29, "Cargo:", 1);
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), aba0);
  CommandXPFree9->setText(QStringLiteral("ok"));
  contato->addWidget(CommandXPFree9, 1, 2);
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), aba0);
  DataGrid2->setDataSource(Adodc1);
  DataGrid2->setColumns({{QStringLiteral("email"), QStringLiteral("EMAIL")},
                         {QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("cargo"), QStringLiteral("Cargo")}});
  DataGrid2->setMinimumHeight(80);
  contato->addWidget(DataGrid2, 2, 0, 1, 3);
  direita->addLayout(contato);
  colunas->addLayout(direita, 2);

  // "Emails" and "Documentos Relacionados", with the documents menu and the
  // release panel; a document deleted there looks the bank up again.
  auto* abaemails = new QWidget;
  SSTab1->addTab(abaemails, QStringLiteral("Emails"));
  auto* abadocumentos = new QWidget;
  SSTab1->addTab(abadocumentos, QStringLiteral("Documentos Relacionados"));
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"), abadocumentos);
  listdocs->setColumns({{QStringLiteral("Arquivo")}, {QStringLiteral("Tamanho")}, {QStringLiteral("Data")}});
  (new QVBoxLayout(abadocumentos))->addWidget(listdocs);
  // Made last because it is handed the boxes, the grid, the list and the button themselves, which
  // must all exist by now. The first function answers whether there is a bank to work on: a number
  // in t[0] and at least one row in the bank list. It does not check that the number is among
  // those rows.
  contatos = new registers::ContatosParte(
      *this, registers::TipoBanco, {t[0], t[21], t[28], t[29], DataGrid2, Adodc1, dt, listdocs, CommandXPFree9},
      [this] { return !t[0]->text().isEmpty() && data1->recordset().count() > 0; }, [this] { buscabanco(); });
  // The check by number reads the bank itself, under the same company filter as the form.
  contatos->setCadastrada([](const QString& codigo) { return lebanco(common::bnc1(), codigo, filtro()).has_value(); });
  contatos->montaemail(b, abaemails);
  contatos->montapainel(b, this);
}

db::SqlCondition banco::filtro() {
  const common::IssuingCompany& e = common::empresa();
  // With one company the condition is empty and narrows nothing; from two companies on, rows are
  // held to the current CNPJ. Reading, saving and deleting must share this filter, or a save could
  // miss the row that was shown.
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

void banco::relelista() {
  // Reports its own failure instead of passing it on, so the callers finish their remaining steps
  // even when the list cannot be read.
  try {
    mostrabancos(*data1, filtro());
  } catch (const std::exception& e) {
    registers::avisaerro(6, e);
  }
}

void banco::Form_Load() {
  listdocs->setView(ui::ListView::View::Icon);
  security::frameLoad(*this);
  // A failure to read the addresses is passed over, so the wallets and the bank list are still
  // filled.
  ui::resumeNext([&] { registers::listaemails(*Adodc1, QString(), registers::TipoBanco); });
  relecarteiras();  // a bank number of "" has none
  relelista();
}

void banco::Form_Activate() {
  // Runs on each activation, not only the first, so coming back to the form starts again from an
  // empty record. It comes before the CNPJ box is shown because it also puts the CNPJ in.
  limpa();
  SSTab1->setCurrentIndex(0);
  security::frameActivate(*this, Grp);
  const bool varias = common::empresa().numeroempresas > 1;
  // The owning company's CNPJ, which limpa has put in, is shown but not typed.
  l[16]->setVisible(varias);
  t[22]->setVisible(varias);
  // Disabling stops typing only: ficha still reads the text, and that is how the owning company's
  // CNPJ reaches gravabanco.
  t[22]->setEnabled(false);
  // The cleared form waits for a bank number.
  t[0]->setFocus();
}

void banco::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void banco::limpa() {
  common::limpatela(*this);
  // Forgets the row last read, so that a later save is not compared with the bank that was on
  // screen before.
  conta_ = {};
  contatos->fechapainel();
  const common::IssuingCompany& e = common::empresa();
  // Put in after limpatela, which clears the form's boxes and would wipe it.
  if (e.numeroempresas > 1) t[22]->setText(e.cnpjempresa);
}

void banco::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  // Tidied first, because the lookups below read the box again and must see the final text.
  t[Index]->setText(common::padronizatexto(texto));
  // Only telephone and fax are masked, and only without a hyphen: the ten characters 1122223333
  // fill the ten places as (11)-2222-3333. The mask brings hyphens of its own, so leaving the box
  // again does not apply it twice.
  if ((Index == 19 || Index == 20) && !t[Index]->text().contains(u'-'))
    t[Index]->setText(common::aplicamascara(t[Index]->text(), QStringLiteral("(@@)-@@@@-@@@@")));
  if (Index == 0) buscabanco();
  if (Index == 9) buscacarteira();
}

void banco::buscabanco() {
  if (t[0]->text().isEmpty()) return;
  // Padded to three digits before the query, so 1 is looked up as 001, and written back so that
  // the saved state and the box hold the same number.
  t[0]->setText(registers::zeros(t[0]->text(), 3));
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  std::optional<Banco> conta;
  try {
    conta = lebanco(common::bnc1(), t[0]->text(), filtro());
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
    return;
  }
  if (conta) {
    // Keeps the row as it was read, under the padded number; salv_Click asks for it back under the
    // same key.
    conta_.loaded(t[0]->text(), conta->lido);
    // The number and the CNPJ box keep their text.
    for (const Caixa& c : kCaixas)
      if (c.indice != 0 && c.indice != 22) t[c.indice]->setText((*conta).*c.campo);
    relelista();
    ui::resumeNext([&] { registers::listaemails(*Adodc1, t[0]->text(), registers::TipoBanco); });
    listadocumentos();
  } else {
    // limpa empties t[0] as well, so the number is held here and put back for the user to go on
    // with a new bank.
    const QString numero = t[0]->text();
    limpa();
    t[0]->setText(numero);
    // Has to follow limpa, which resets conta_. It notes that this number was looked up and had no
    // row, a different state from never having been looked up.
    conta_.opened(numero);
    relelista();
  }
  // Runs whether the bank was found or not, so the wallets of the bank shown before do not stay in
  // the grid.
  relecarteiras();
}

void banco::listadocumentos() {
  // Without this module the documents tab is hidden and no query is made. Tab 2 is the third one,
  // after the bank's data and the e-mails.
  if (!common::itemprincipalativo(QStringLiteral("conse"))) {
    SSTab1->setTabVisible(2, false);
    return;
  }
  SSTab1->setTabEnabled(2, true);
  ui::resumeNext([&] {
    int consultados = 0;
    const std::vector<registers::DocumentoHistorico> documentos =
        registers::documentosdaparte(common::bnc6(), t[0]->text(), registers::TipoBanco, &consultados);
    // Emptied before the count is tested, so a bank without documents does not keep showing those
    // of the one before.
    listdocs->clear();
    if (consultados == 0) return;
    SSTab1->setTabVisible(2, true);
    registers::mostradocumentos(*listdocs, documentos);
  });
}

void banco::SSTab1_Click() {
  // The received messages are asked for only when their tab is opened, not with every bank looked
  // up.
  if (SSTab1->currentIndex() == 1) contatos->recebidos();
}

void banco::listdocs_DblClick() { contatos->editadocumento(); }

Banco banco::ficha() const {
  Banco b;
  // The reverse of the copy in buscabanco, but without its exceptions: the number and the CNPJ are
  // taken from their boxes too.
  for (const Caixa& c : kCaixas) b.*c.campo = t[c.indice]->text();
  return b;
}

void banco::salv_Click() {
  const Banco b = ficha();
  RecusaBanco r;
  bool falhou = false;
  // The first function does the saving and the second reloads the bank. A claim returned by the
  // first means the stored row is no longer the one read; nullopt means there is no conflict to
  // ask about, whether the bank was stored, refused or failed. The key is padded as in buscabanco
  // because F2 works with the focus still in t[0], before leaving it has padded the number.
  if (!common::gravaperguntando(
          conta_.forSave(registers::zeros(b.codigo, 3)),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            db::RowClaim conflito;
            try {
              r = gravabanco(common::bnc1(), b, filtro(), common::empresa().numeroempresas > 1, security::direitos().podegravar,
                             lido, &conflito);
            } catch (const std::exception& e) {
              // Nothing was stored: the boxes stay for the user to save again.
              registers::avisaerro(6, e);
              // Needed because nullopt alone looks like a finished save: without the flag the form
              // would be cleared after an error and the typed data lost.
              falhou = true;
              return std::nullopt;
            }
            // The other refusals are no conflict; they stay in r and get their message from the
            // switch below.
            if (r != RecusaBanco::Conflito) return std::nullopt;
            return conflito;
          },
          [&] { buscabanco(); }) ||
      falhou)
    return;
  // Every refusal returns with the boxes as they were, so the user can correct and save again.
  // Only Nenhuma reaches the clearing below.
  switch (r) {
    case RecusaBanco::Conflito:
      return;
    case RecusaBanco::SemDireito:
      common::exibemensagem(QStringLiteral("Você Não tem autorização para Salvar!"));
      return;
    case RecusaBanco::SemNumero:
      return;
    case RecusaBanco::SemCnpj:
      common::exibemensagem(QStringLiteral("Entre o cnpj da empresa a utilizar"));
      return;
    case RecusaBanco::Nenhuma:
      break;
  }
  limpa();
  t[0]->setFocus();
  relelista();
}

void banco::novo_Click() {
  limpa();
  t[0]->setFocus();
}

void banco::Excli_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  const QString numero = t[0]->text();
  if (numero.isEmpty()) {
    common::exibemensagem(QStringLiteral("Por Favor Indique o Número do Banco a Ser Excluído!"));
    return;
  }
  // The second button, No, is the default in both questions, so pressing Enter twice by mistake
  // deletes nothing.
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Banco Será Excluido."), estilo, titulo) == ui::vbYes) {
    // No at this second question leaves at once, while No at the first one falls through to the
    // refreshes below.
    if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, titulo) != ui::vbYes) return;
    try {
      // False means no row matched the number under the filter, so the user is told and no event
      // is recorded. The event is written only after a deletion that took place.
      if (excluibanco(common::bnc1(), numero, filtro())) {
        security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu ") + numero + QStringLiteral(", "),
                              windowTitle(), QStringLiteral("false"));
        limpa();
      } else {
        common::exibemensagem(QStringLiteral("Este Banco Não Existe ou Ainda Não Foi Gravado"));
      }
    } catch (const std::exception& e) {
      registers::avisaerro(7, e);
    }
  }
  // In a try of its own, so that a wallet grid that cannot be refreshed still lets the bank list
  // be read again.
  try {
    dados->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(8, e);
  }
  relelista();
}

void banco::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

// --- The wallets ----------------------------------------------------------------

void banco::relecarteiras(const QString& codigo) {
  // buscacarteira passes the wallet typed, the other callers none. A failure is reported here and
  // not passed on.
  try {
    mostracarteiras(*dados, t[0]->text(), filtro(), codigo);
  } catch (const std::exception& e) {
    registers::avisaerro(9, e);
  }
}

void banco::Table2_DblClick() {
  // The recordset must stand on the row clicked before its field is read; with no such row nothing
  // happens.
  if (!Table2->moveToCurrentRow()) return;
  const QString numero = data1->recordset()["CODIGO BANCO"].text();
  if (numero.isEmpty()) return;
  t[0]->setText(numero);
  // No lookup is made here. The number waits in t[0] with the focus, and the bank is read when the
  // user leaves the box.
  t[0]->setFocus();
}

void banco::buscacarteira() {
  const QString codigo = t[9]->text();
  if (codigo.isEmpty()) return;
  relecarteiras(codigo);
  std::optional<Carteira> c;
  try {
    c = lecarteira(common::bnc1(), t[0]->text(), codigo, filtro());
  } catch (const std::exception& e) {
    registers::avisaerro(10, e);
    return;
  }
  // An unknown code is taken as a new wallet: what stands in the other boxes is left for the user
  // to complete.
  if (!c) return;
  // The key joins bank and wallet, as in 001/17. Command1_Click builds the same text for forSave,
  // so the two must be changed together.
  carteira_.loaded(t[0]->text() + u'/' + codigo, c->lido);
  t[10]->setText(c->nome);
  Check1->setChecked(c->gerar);
  // A wallet with no number stored shows 1; one with 250 stored shows 250.
  m->setText(c->nossonumero ? QString::number(*c->nossonumero) : QStringLiteral("1"));
  // Still showing its 1 for none, the number is no change of the user's.
  carteira_.row.shows(QStringLiteral("nosso numero"), m->text());
}

void banco::Command1_Click() {
  Carteira c;
  c.banco = t[0]->text();
  c.codigo = t[9]->text();
  c.nome = t[10]->text();
  c.gerar = Check1->isChecked();
  // Taken from the current company and not from the CNPJ box, which is filled only when there are
  // several companies.
  c.cnpj = common::empresa().cnpjempresa;
  RecusaCarteira r;
  bool falhou = false;
  // The same pattern as in salv_Click: a claim asks the user, nullopt ends the attempt, and falhou
  // tells an error apart from a save that went through. The reload here is buscacarteira.
  if (!common::gravaperguntando(
          carteira_.forSave(c.banco + u'/' + c.codigo),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            db::RowClaim conflito;
            try {
              r = gravacarteira(common::bnc1(), c, m->text(), filtro(), security::direitos().podegravar, lido, &conflito);
            } catch (const std::exception& e) {
              // Nothing was stored: the entry stays for the user to save again.
              registers::avisaerro(11, e);
              falhou = true;
              return std::nullopt;
            }
            if (r != RecusaCarteira::Conflito) return std::nullopt;
            return conflito;
          },
          [&] { buscacarteira(); }) ||
      falhou)
    return;
  // Refusals the user can mend put the focus on the box concerned. SemDescricao returns without a
  // message, and Nenhuma is the one that goes on to clear the entry.
  switch (r) {
    case RecusaCarteira::Conflito:
      return;
    case RecusaCarteira::SemDescricao:
      return;
    case RecusaCarteira::SemDireito:
      common::exibemensagem(QStringLiteral("Você Não tem autorização para Salvar!"));
      return;
    case RecusaCarteira::CodigoCurto:
      common::exibemensagem(QStringLiteral("Impossível Salvar o Código da Carteira com Menos de 2 Dígitos!"));
      t[9]->setFocus();
      return;
    case RecusaCarteira::NumeroInvalido:
      common::exibemensagem(QStringLiteral("O campo Ultimo Nosso Numero deve ser um número inteiro!"));
      m->setFocus();
      return;
    case RecusaCarteira::BancoNaoSalvo:
      common::exibemensagem(QStringLiteral("Banco Ainda Não Esta Salvo!"));
      t[9]->setFocus();
      return;
    case RecusaCarteira::Nenhuma:
      break;
  }
  // Only the wallet's state is dropped; the bank stays on screen, so its next wallet can be typed
  // straight away.
  carteira_ = {};
  t[9]->clear();
  t[10]->clear();
  t[9]->setFocus();
  relecarteiras();
  relelista();
}

void banco::DataGrid1_DblClick() {
  // A user without the right to delete gets no message: the double click simply does nothing.
  // Moving to the clicked row comes before the question because the deletion takes its key from
  // the recordset's current row.
  if (!security::direitos().podeexcluir || !DataGrid1->moveToCurrentRow()) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Esta Carteira?"))) return;
  try {
    // The key is taken from the row as listed, so it has to be read before the refresh replaces
    // the rows.
    excluilinhadecarteira(common::bnc1(), db::listedRowKey(dados->recordset()));
    dados->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(12, e);
  }
}

// --- "Ajustar CNPJ's" --------------------------------------------------------------

void banco::adj_Click() {
  const common::IssuingCompany& e = common::empresa();
  // The adjustment makes sense only with at least two companies and a current CNPJ to assign, so
  // otherwise the menu entry does nothing.
  if (e.numeroempresas < 2 || e.cnpjempresa.isEmpty()) return;
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
    return;
  }
  company::ResultadoAjuste r;
  try {
    // There are two kinds of failure: those collected in r.falhas are shown one by one below,
    // while an exception is reported and ends the press before any other message.
    r = company::ajustacnpjsporetapa(e.cnpjempresa, company::TabelasAjusteBancos);
  } catch (const std::exception& erro) {
    registers::avisaerro(30, erro);
    return;
  }
  for (const company::FalhaAjuste& f : r.falhas)
    ui::dialogs().msgBox(QStringLiteral("erro %1 na linha:%2 - %3").arg(f.numero).arg(f.passo).arg(f.descricao), ui::vbOKOnly,
                         QString());
  company::avisarecusadas(r.recusadas);
  ui::dialogs().msgBox(QStringLiteral("Pronto Ajustados!"), ui::vbExclamation, common::shared().titulomsg);
}

}  // namespace finance
