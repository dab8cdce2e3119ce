/*
 * Runs the company register window: it lays out boxes from a table of positions, shows the current
 * row of the data control, and saves, adds or deletes companies. Box indices 0 to 21 double as
 * column positions, which ties the layout, PREENCHE and the save together. A load keeps the row as
 * read in tela_ and the general conditions in condicoes_, and the save hands both back so that it
 * can detect conflicting changes. nfsegravado_ and nfsemostrado_ carry from load to save whether
 * the service note destination was stored or only suggested by the tax regime.
 */
#include "company/lumendo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/note_company.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/ajuste_cnpj.h"
#include "company/company_record.h"
#include "company/numeros.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/text_width.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace company {
namespace {

// indice is the place in the control array t, not the order on screen. 0 to 21 follow the columns
// of EMPRESA, while 22, 23 and 24 show id, ITOKEN and CSC, which PREENCHE reads by column name.
struct Campo {
  int indice;
  const char* legenda;
  int tamanho;                 // 0: no limit
  int linha, coluna, largura;  // the caption's place in the grid of fields; the box follows over `largura` columns
};
// The company fields in screen order, in their screen rows: four captioned
// boxes a row at most.
constexpr Campo Campos[] = {
    {0, "Empresa", 50, 0, 0, 3},
    {1, "Nome Fantasia", 35, 0, 4, 1},
    {22, "Id", 0, 0, 6, 1},
    {2, "Endereço", 35, 1, 0, 1},
    {14, "Numero", 18, 1, 2, 1},
    {5, "U.F", 2, 1, 4, 1},
    {6, "Telefone", 15, 1, 6, 1},
    {3, "Bairro", 20, 2, 0, 1},
    {4, "Cidade", 20, 2, 2, 1},
    {7, "Cep", 9, 3, 0, 1},
    {8, "Fax", 15, 3, 2, 1},
    {9, "Cnpj", 18, 3, 4, 1},
    {10, "Inscriçao Est", 18, 5, 0, 1},
    {11, "Certificado InMetro", 20, 5, 2, 1},
    {12, "E-Mail", 80, 6, 0, 3},
    {13, "Responsável:", 80, 6, 4, 3},
    {23, "iTOKEN", 6, 7, 0, 1},
    {24, "CSC:", 80, 7, 2, 1},
    {15, "I. E.St:", 80, 8, 0, 1},
    {16, "I. Municp:", 80, 8, 2, 1},
    {17, "Smtp:", 80, 9, 0, 1},
    {18, "Login:", 80, 9, 2, 1},
    {19, "Senha:", 80, 10, 0, 1},
    {20, "Codigo do Municipio Sefaz", 18, 10, 2, 1},
    {21, "C.N.A.E:", 18, 10, 4, 1},
};

// The leading digit is data: the save takes the code from the first character of the entry, while
// the load selects by index. Entry n must therefore start with the digit n.
const char* const Regimes[] = {"0 - Nenhum",
                               "1 - Microempresa municipal",
                               "2 - Estimativa",
                               "3 - Sociedade de profissionais",
                               "4 - Cooperativa",
                               "5 - MEI Simples Nacional",
                               "6 - ME EPP Simples Nacional"};

// Where the service notes go, by common::NfseDestino.
const char* const DestinosNfse[] = {"0 - Web service da prefeitura", "1 - Emissor nacional (produção)",
                                    "2 - Emissor nacional (produção restrita)"};

void erroGravando(int linha, int numero, const QString& texto) {
  ui::dialogs().msgBox(QStringLiteral("erro gravando dados da empresa na linha %1 %2 - %3").arg(linha).arg(numero).arg(texto),
                       ui::vbExclamation, common::shared().titulomsg);
}

}  // namespace

// Creates the widgets first and binds the click, double click and lost focus handlers at the end,
// so filling boxes and lists here does not run them. The window's layouts and parent links own the
// widgets; the members only point at them.
Lumendo::Lumendo() : ui::FormBase(QStringLiteral("Lumendo")) {
  setWindowTitle(QStringLiteral("Cadastro da Empresa..."));
  dt = new db::DataControl(this);
  dt->setConnectionKey(common::chave::BNC);
  dt->setRecordSource(listaempresas());

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  sai = opcoes->addAction(QStringLiteral("Sair"));
  sai->setObjectName(QStringLiteral("sai"));
  sai->setShortcut(QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  GR = b.add<QWidget>(QStringLiteral("GR"));
  auto* campos = new QGridLayout;
  campos->setVerticalSpacing(4);
  // A caption takes one cell and its box the next `largura` columns. "Empresa" at column 0 with
  // width 3 fills columns 1 to 3, so "Nome Fantasia" can start at column 4.
  for (const Campo& c : Campos) {
    campos->addWidget(new QLabel(QString::fromUtf8(c.legenda), GR), c.linha, c.coluna);
    QLineEdit* campo = b.add(t, c.indice, GR);
    if (c.tamanho > 0) campo->setMaxLength(c.tamanho);
    ui::fitBoxToLength(*campo);
    security::frameKeys(b, *this, campo);
    campos->addWidget(campo, c.linha, c.coluna + 1, 1, c.largura);
    // Controls without an entry in Campos are placed relative to a neighbouring field, so moving
    // that field moves them too. The CNPJ is in row 3, for example, and its regime frame goes to
    // row 4, which the table leaves free.
    if (c.indice == 4) {
      CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"), GR);
      CommandXPFree7->setText(QStringLiteral("..."));
      campos->addWidget(CommandXPFree7, c.linha, c.coluna + 2, Qt::AlignLeft);
    } else if (c.indice == 9) {
      QLineEdit* iss = b.add(m, 0, GR);
      security::frameKeys(b, *this, iss);
      campos->addWidget(new QLabel(QStringLiteral("I.S.S.Q.N"), GR), c.linha, 6);
      campos->addWidget(iss, c.linha, 7);
      // The tax regime frame across the panel, its options side by side.
      auto* crt = b.add<QGroupBox>(QStringLiteral("Frame1"), GR);
      crt->setTitle(QStringLiteral("Código de Regime Tributário"));
      auto* l = new QHBoxLayout(crt);
      l->setContentsMargins(6, 2, 6, 2);
      const char* opcoes[] = {"1 - Simples Nacional", "2 - Simples Nacional - excesso de sublimite de receita bruta",
                              "3 - Regime Normal "};
      for (int i = 0; i < 3; ++i) {
        QRadioButton* r = b.add(Rad, i, crt);
        r->setText(QString::fromUtf8(opcoes[i]));
        l->addWidget(r);
      }
      campos->addWidget(crt, c.linha + 1, 0, 1, 8);
    } else if (c.indice == 11) {
      // The company's option on its IBS and CBS, just below its regime.
      cbregimeibscbs = b.add<QComboBox>(QStringLiteral("cbregimeibscbs"), GR);
      for (const char* o : OpcoesIbsCbs) cbregimeibscbs->addItem(QString::fromUtf8(o));
      campos->addWidget(new QLabel(QStringLiteral("Opção IBS/CBS"), GR), c.linha, 4);
      campos->addWidget(cbregimeibscbs, c.linha, 5, 1, 3);
    } else if (c.indice == 16) {
      // The cultural incentive frame at the right of the token and registration rows.
      auto* incentivo = b.add<QGroupBox>(QStringLiteral("Frame2"), GR);
      incentivo->setTitle(QStringLiteral("Incentivador Cultural"));
      auto* l = new QHBoxLayout(incentivo);
      l->setContentsMargins(6, 2, 6, 2);
      for (int i = 0; i < 2; ++i) {
        QRadioButton* r = b.add(rd, i, incentivo);
        r->setText(i == 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        l->addWidget(r);
      }
      // Spans two rows upwards from the municipal registration: with that field in row 8, the
      // frame covers rows 7 and 8 from column 4 on, where the table puts no box.
      campos->addWidget(incentivo, c.linha - 1, 4, 2, 4);
    } else if (c.indice == 18) {
      Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), GR);
      for (const char* r : Regimes) Combo1->addItem(QString::fromUtf8(r));
      campos->addWidget(new QLabel(QStringLiteral("Regime Prefeitura"), GR), c.linha, 4);
      campos->addWidget(Combo1, c.linha, 5, 1, 3);
    } else if (c.indice == 21) {
      // Where the service notes go, on a row of its own below.
      cbnfse = b.add<QComboBox>(QStringLiteral("cbnfse"), GR);
      for (const char* d : DestinosNfse) cbnfse->addItem(QString::fromUtf8(d));
      campos->addWidget(new QLabel(QStringLiteral("Emissão da NFS-e"), GR), c.linha + 1, 0);
      campos->addWidget(cbnfse, c.linha + 1, 1, 1, 3);
      txnbs = b.add<QLineEdit>(QStringLiteral("txnbs"), GR);
      txnbs->setMaxLength(9);
      ui::fitBoxToLength(*txnbs);
      security::frameKeys(b, *this, txnbs);
      campos->addWidget(new QLabel(QStringLiteral("NBS:"), GR), c.linha + 1, 4);
      campos->addWidget(txnbs, c.linha + 1, 5);
      txindop = b.add<QLineEdit>(QStringLiteral("txindop"), GR);
      txindop->setMaxLength(6);
      ui::fitBoxToLength(*txindop);
      security::frameKeys(b, *this, txindop);
      campos->addWidget(new QLabel(QStringLiteral("Ind. Operação IBS/CBS:"), GR), c.linha + 1, 6);
      campos->addWidget(txindop, c.linha + 1, 7);
    }
  }
  // The id comes from the database, so it can be read here but not typed.
  t[22]->setReadOnly(true);
  // The SMTP password is kept as typed and never shown: a blank box keeps
  // the stored one.
  t[PosicaoSenha]->setEchoMode(QLineEdit::Password);
  t[PosicaoSenha]->setPlaceholderText(QStringLiteral("(inalterada)"));
  CheckboxXPFree1 = b.add<QCheckBox>(QStringLiteral("CheckboxXPFree1"), GR);
  CheckboxXPFree1->setText(QStringLiteral("E.P.P"));
  // Placed by fixed numbers beside the C.N.A.E field, which fills columns 4 and 5 of row 10; a
  // change to that row in Campos has to be repeated here.
  campos->addWidget(CheckboxXPFree1, 10, 6, 1, 2);

  auto* botoes = new QHBoxLayout;
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), GR);
  CommandXPFree4->setText(QStringLiteral("Excluir"));
  QPushButton* anterior = b.add(CommandXPFree1, 0, GR);
  anterior->setText(QStringLiteral("<<"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), GR);
  CommandXPFree2->setText(QStringLiteral("+1"));
  QPushButton* proximo = b.add(CommandXPFree1, 1, GR);
  proximo->setText(QStringLiteral(">>"));
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), GR);
  CommandXPFree3->setText(QStringLiteral("Salvar"));
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), GR);
  Check2->setText(QStringLiteral("Principal"));
  QPushButton* ajuda = b.add(chelp, 7, GR);
  ajuda->setText(QStringLiteral("?"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{CommandXPFree4, anterior, CommandXPFree2, proximo, CommandXPFree3, Check2, ajuda})
    botoes->addWidget(w);

  auto* condicoes = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), GR);
  condicoes->setTitle(
      QStringLiteral("Condições Gerais p/ Orçamentos (Estas condições de pagamento serão usadas com padrao nos Orçamentos)"));
  auto* lc = new QGridLayout(condicoes);
  lc->setContentsMargins(6, 2, 6, 2);
  lc->setVerticalSpacing(4);
  const char* legendas[] = {"Condições de Pag", "Validade da Proposta", "Prazo de Entrega", "Observação Padrao:"};
  const int tamanhos[] = {80, 50, 50, 250};
  for (int i = 0; i < 4; ++i) {
    QLineEdit* c = b.add(tx, i, condicoes);
    c->setMaxLength(tamanhos[i]);
    // Enter moves to the next box as Tab would. Zeroing KeyAscii swallows the key, so the box does
    // not handle it as well.
    b.onKeyPress(c, [](int& KeyAscii) {
      if (KeyAscii != ui::vbKeyReturn) return;
      common::enviatecla(ui::vbKeyTab, true);
      KeyAscii = 0;
    });
    lc->addWidget(new QLabel(QString::fromUtf8(legendas[i]), condicoes), i, 0);
    lc->addWidget(c, i, 1);
  }
  tx[3]->setMinimumHeight(36);

  auto* grade = b.add<QGroupBox>(QStringLiteral("Frame3"), GR);
  grade->setTitle(QStringLiteral("Empresas Já Cadastradas"));
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), grade);
  DataGrid1->setDataSource(dt);
  // A secret is never listed.
  DataGrid1->setColumns({{.field = QString::fromLatin1(ColunasEmpresa[PosicaoSenha]), .hidden = true}},
                        ui::DataGrid::Fields::All);
  auto* lg = new QVBoxLayout(grade);
  lg->setContentsMargins(4, 2, 4, 2);
  lg->addWidget(DataGrid1);

  auto* painel = new QVBoxLayout(GR);
  painel->setContentsMargins(0, 0, 0, 0);
  painel->addLayout(campos);
  painel->addLayout(botoes);
  painel->addWidget(condicoes);
  // The stretch of 1 gives the spare height to the grid; the parts above it have none and keep
  // their natural size.
  painel->addWidget(grade, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  // Handing the bar to the layout reserves its height, so it does not cover the top of GR.
  layout->setMenuBar(barra);
  layout->addWidget(GR);
  // As large as the fields need, the grid taking what is left of a 700 px
  // height.
  resize(sizeHint().width(), qMax(minimumSizeHint().height(), 640));

  b.onLostFocus(t, &Lumendo::t_LostFocus);
  b.onClick(CommandXPFree1, &Lumendo::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &Lumendo::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &Lumendo::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &Lumendo::CommandXPFree4_Click);
  b.onClick(CommandXPFree7, &Lumendo::CommandXPFree7_Click);
  b.onClick(Rad, &Lumendo::Rad_Click);
  b.onDblClick(DataGrid1, &Lumendo::DataGrid1_DblClick);
  b.onClick(sai, &Lumendo::sai_Click);
}

// Opens the record set and sets up the general conditions, but shows no company yet; Form_Activate
// fills the boxes afterwards.
void Lumendo::Form_Load() {
  common::shared().ajudaexibida = false;
  // The host may leave this hook unset, so it is tested before the call.
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  // A failing step of the load is skipped.
  ui::resumeNext([&] { Combo1->setCurrentIndex(0); });
  ui::resumeNext([&] { dt->refresh(); });
  ui::resumeNext([&] { criacondicoes(common::bnc7()); });
  ui::resumeNext([&] {
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(), QStringLiteral("false"));
  });
  ui::resumeNext([&] { dt->refresh(); });
}

void Lumendo::Form_Activate() {
  security::frameActivate(*this);
  PREENCHE();
}

void Lumendo::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Escape is consumed here and closes the form; other keys go on to the base class.
void Lumendo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeForm();
    return;
  }
  ui::FormBase::keyPressEvent(event);
}

// Text and snapshot come from the same read, so the save compares against exactly what the user
// was shown. When no conditions are stored, the snapshot becomes an empty row and the four boxes
// keep their text.
void Lumendo::mostracondicoes() {
  ui::resumeNext([&] {
    const std::optional<CondicoesGerais> c = lecondicoes(common::bnc7());
    condicoes_ = c ? c->lido : db::LoadedRow{};
    if (c)
      for (int i = 0; i < 4; ++i) tx[i]->setText(c->textos[size_t(i)]);
  });
}

// Copies the current row into the boxes, with a guard around each step so that one bad column does
// not stop the others. If the record set is closed or off either end, only the conditions are
// refreshed and the company boxes stay as they are.
void Lumendo::PREENCHE() {
  mostracondicoes();  // with or without a company
  db::RecordSet& rs = dt->recordset();
  if (!rs.isOpen() || rs.bof() || rs.eof()) return;
  auto texto = [&rs](const char* coluna, const QString& nulo = {}) {
    const db::Value v = rs[coluna];
    return v.isNull() ? nulo : v.text();
  };
  // A field that fails to fill keeps what it showed.
  ui::resumeNext([&] { tela_.loaded(rs["CGC"].text(), db::loadedRow(rs)); });
  ui::resumeNext([&] { Check2->setChecked(rs["padrao"].toBool()); });
  // Two bounds apply and the smaller wins. With 25 fields the last index read is 25 - 10 = 15;
  // boxes 17 and 18 are filled by name further down, whatever the loop reached.
  for (int i = 0; i <= rs.fieldCount() - 10 && i < 22; ++i) {
    if (i == PosicaoSenha) continue;  // never shown again
    ui::resumeNext([&] {
      const db::Value v = rs[i];
      t[i]->setText(v.isNull() ? QString() : v.text());
    });
  }
  ui::resumeNext([&] { CheckboxXPFree1->setChecked(rs["epp"].toBool()); });
  ui::resumeNext([&] { t[17]->setText(texto("servidor smtp")); });
  ui::resumeNext([&] { t[18]->setText(texto("login")); });
  // Drops a password typed while another company was shown; otherwise the next save would store it
  // for this one.
  ui::resumeNext([&] { t[PosicaoSenha]->clear(); });
  // A null rate is shown as 0 because the save refuses a box that does not parse as a number.
  ui::resumeNext([&] {
    const db::Value v = rs["iss"];
    m[0]->setText(v.isNull() ? QStringLiteral("0") : textolocal(v.toDouble()));
  });
  ui::resumeNext([&] { t[22]->setText(texto("id", QStringLiteral("0"))); });
  ui::resumeNext([&] { t[23]->setText(texto("ITOKEN")); });
  ui::resumeNext([&] { t[24]->setText(texto("CSC")); });
  ui::resumeNext([&] { (rs["IncentivadorCultural"].toBool() ? rd[0] : rd[1])->setChecked(true); });
  // A null regime selects entry 5. A code outside 0 to 6 has no entry and leaves the selection
  // unchanged.
  ui::resumeNext([&] {
    const db::Value v = rs["regime Prefeitura"];
    const qint64 r = v.isNull() ? 5 : v.toInt();
    if (r >= 0 && r <= 6) Combo1->setCurrentIndex(int(r));
  });
  ui::resumeNext([&] {
    const db::Value v = rs["crt"];
    const qint64 crt = v.isNull() ? 1 : v.toInt();
    // Codes start at 1 and buttons at 0, so code 3 checks Rad[2]. A null column counts as 1; other
    // codes check nothing.
    if (crt >= 1 && crt <= 3) Rad[int(crt) - 1]->setChecked(true);
  });
  ui::resumeNext([&] {
    const db::Value v = rs["regime ibscbs"];
    const qint64 opcao = v.isNull() ? 0 : v.toInt();
    // Anything outside 1 to 4 falls back to entry 0, which the save treats as no option chosen.
    cbregimeibscbs->setCurrentIndex(opcao >= 1 && opcao <= 4 ? int(opcao) : 0);
  });
  ui::resumeNext([&] { txnbs->setText(texto("nfse nbs")); });
  ui::resumeNext([&] { txindop->setText(texto("nfse indop")); });
  ui::resumeNext([&] {
    const db::Value v = rs["nfse nacional"];
    const db::Value crt = rs["crt"];
    // Keeps apart what the row holds and what the box shows. For a null column nfsegravado_ stays
    // empty while the box displays the destination derived from the regime, with a null crt taken
    // as 1. Saving without touching the box then does not turn that suggestion into a stored
    // choice.
    nfsegravado_ = v.isNull() ? std::nullopt : std::optional<int>(int(v.toInt()));
    nfsemostrado_ = int(common::destinonfse(nfsegravado_ ? std::optional<qint64>(*nfsegravado_) : std::nullopt,
                                            crt.isNull() ? 1 : int(crt.toInt())));
    cbnfse->setCurrentIndex(nfsemostrado_);
  });
}

// Selects in the grid the row the record set stands on. The position is read first and set again
// at the end, so the record set finishes there whatever the selection change did to it. Off either
// end there is no row to select.
void Lumendo::gradeSegueRegistro() {
  const db::RecordSet& rs = dt->recordset();
  if (rs.bof() || rs.eof()) {
    DataGrid1->clearSelection();
    return;
  }
  const int posicao = rs.position();
  DataGrid1->setRow(posicao);
  dt->recordset().setBookmark(posicao);
}

// Index 1 goes forward and 0 goes back, wrapping round in two clicks. From the last row the first
// click reaches the end, where the grid loses its selection and the company boxes keep their text;
// the next click shows the first row.
void Lumendo::CommandXPFree1_Click(int Index) {
  db::RecordSet& rs = dt->recordset();
  if (!rs.isOpen()) return;
  if (Index == 1) {
    if (rs.eof())
      rs.moveFirst();
    else
      rs.moveNext();
  } else {
    if (rs.bof())
      rs.moveLast();
    else
      rs.movePrevious();
  }
  gradeSegueRegistro();
  PREENCHE();
}

void Lumendo::CommandXPFree2_Click() {
  common::limpatela(*this);
  // Forgets the row loaded before, so the new company is not compared with it when saved.
  tela_ = {};
  // A new company takes the road of its regime until one is chosen.
  nfsegravado_.reset();
  // Takes whatever index the clearing left in the box as the untouched state, which lets Rad_Click
  // replace it and the save recognise a deliberate change.
  nfsemostrado_ = cbnfse->currentIndex();
  mostracondicoes();  // they serve every company
  m[0]->setText(QStringLiteral("0"));
  t[0]->setText(QStringLiteral("Nova Empresa"));
}

void Lumendo::Rad_Click(int Index) {
  // A road the row never stored follows the regime clicked, while the box
  // still shows the default it was given.
  if (nfsegravado_ || cbnfse->currentIndex() != nfsemostrado_) return;
  // Index starts at 0 and regime codes at 1, so the third button passes 3. Box and nfsemostrado_
  // change together; if they differed, the next click would take the suggestion for the user's own
  // choice and stop following the regime.
  nfsemostrado_ = int(common::destinonfse(std::nullopt, Index + 1));
  cbnfse->setCurrentIndex(nfsemostrado_);
}

// Tidies a box when it loses focus: trims it, puts it in capitals and, for some fields, applies a
// mask. Text that already holds the separator is taken as formatted, so passing through a box
// twice does not mask it twice.
void Lumendo::t_LostFocus(int Index) {
  QLineEdit& f = *t[Index];
  // The SMTP password and login keep their letters as typed: the mail
  // server compares them.
  if (Index == PosicaoSenha) return;
  f.setText(Index == PosicaoLogin ? f.text().trimmed() : f.text().trimmed().toUpper());
  const QString texto = f.text();
  switch (Index) {
    // The slash marks a number already masked. Fourteen digits such as 12345678000199 become
    // 12.345.678/0001-99, the form in which the CGC is then saved and looked up.
    case 9:
      if (texto != QLatin1String("ISENTO") && !texto.contains(u'/'))
        f.setText(common::aplicamascara(texto, QStringLiteral("@@.@@@.@@@/@@@@-@@")));
      break;
    case 10:
      if (texto != QLatin1String("ISENTO") && !texto.contains(u'.'))
        f.setText(common::aplicamascara(texto, QStringLiteral("@@@.@@@.@@@.@@@")));
      break;
    case 6:
    case 8:
      if (!texto.contains(u'-')) f.setText(common::aplicamascara(texto, QStringLiteral("@@@@@-@@@@")));
      break;
    // Eight digits such as 01234567 become 01234-567.
    case 7:
      if (!texto.contains(u'-')) f.setText(common::aplicamascara(texto, QStringLiteral("@@@@@-@@@")));
      break;
    // The state box takes part in the lookup, and it comes before the city on the screen. When
    // nothing is found, the user is told and the code already in box 20 stays.
    case 4: {
      bool achou = false;
      // A city that cannot be looked up counts as not registered.
      ui::resumeNext([&] {
        if (const std::optional<QString> codigo = codigomunicipio(common::bnc(), texto, t[5]->text())) {
          t[20]->setText(*codigo);
          achou = true;
        }
      });
      if (!achou) common::exibemensagem(QStringLiteral("Cidade não Cadastrada no Sefaz Confira por favor"), 48);
      break;
    }
    default:
      break;
  }
}

// Checks the input, gathers it into DadosEmpresa, writes it through gravaperguntando, and only
// then updates the shared company data. The returns before the write leave both the database and
// the shared data unchanged.
void Lumendo::CommandXPFree3_Click() {
  const QString titulo = common::shared().titulomsg;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  if (t[PosicaoCnpj]->text().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("É obrigatorio a colocação de Um Cnpj"), ui::vbOKOnly | ui::vbExclamation, titulo);
    return;
  }
  // A company not yet stored has no id; 0 is shown for it, as PREENCHE does for a null one.
  if (t[22]->text().isEmpty()) t[22]->setText(QStringLiteral("0"));

  // Everything is checked before anything is written.
  const std::optional<double> iss = numerolocal(m[0]->text());
  if (!iss) {
    m[0]->setFocus();
    erroGravando(340, db::err::TypeMismatch, QStringLiteral("Tipos incompatíveis: a alíquota do ISS não é um número"));
    return;
  }
  const QString senha = t[PosicaoSenha]->text();
  // The key matters only when a new password was typed, so an installation without one can still
  // save the other fields.
  if (!senha.isEmpty() && !common::temchavesmtp()) {
    ui::dialogs().msgBox(QStringLiteral("A senha do e-mail não pode ser gravada: a instalação não tem a chave smtp "
                                        "([chaves] em instalacao.ini)."),
                         ui::vbOKOnly | ui::vbExclamation, titulo);
    return;
  }

  common::IssuingCompany& e = common::empresa();
  DadosEmpresa d;
  for (int i = 0; i < 22; ++i) d.campos[size_t(i)] = t[i]->text();
  // A blank box leaves senhasmtp at nullopt, so a stored password can be replaced from this screen
  // but not erased.
  if (!senha.isEmpty()) d.senhasmtp = senha;
  // Starts from the regime of the company in use, which applies when no button is checked.
  QString crt = e.crtempresa;
  for (int i = 0; i < 3; ++i)
    if (Rad[i]->isChecked()) crt = QString::number(i + 1);
  d.crt = crt.toInt();
  d.epp = CheckboxXPFree1->isChecked();
  const QString incentivo = rd[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
  d.incentivo = incentivo == QLatin1String("1");
  // "5 - MEI Simples Nacional" gives "5" and so 5; with nothing selected the text is empty and the
  // result is 0.
  d.regime = Combo1->currentText().left(1).toInt();
  d.iss = *iss;
  d.itoken = t[23]->text();
  d.csc = t[24]->text();
  // A road left as the load showed it for a row without one stays unset:
  // the regime's default goes on deciding.
  const int destino = cbnfse->currentIndex() < 0 ? 0 : cbnfse->currentIndex();
  // For a row without a destination shown as 1, leaving 1 writes no value and picking 2 writes 2.
  // Once the row has a stored value, the index is passed on even when unchanged.
  if (nfsegravado_ || destino != nfsemostrado_) d.nfsenacional = destino;
  d.nbs = txnbs->text().trimmed();
  d.indop = txindop->text().trimmed();
  if (const int opcao = cbregimeibscbs->currentIndex(); opcao > 0) d.regimeibscbs = opcao;
  // Regime and option are checked as a pair, with 0 standing for no option. A non-empty text is
  // the reason for refusal, shown before anything is written.
  if (const QString recusa = recusaopcaoibscbs(d.crt, d.regimeibscbs.value_or(0)); !recusa.isEmpty()) {
    cbregimeibscbs->setFocus();
    ui::dialogs().msgBox(recusa, ui::vbOKOnly | ui::vbExclamation, titulo);
    return;
  }

  CondicoesGerais condicoes;
  for (int i = 0; i < 4; ++i) condicoes.textos[size_t(i)] = tx[i]->text();
  // The company and the general conditions are written together or not at
  // all; a company and conditions loaded here take only what its user
  // changed.
  const QString cgc = d.campos[PosicaoCnpj];
  // The write callback returns nullopt both on success and after an error it has already reported,
  // so this flag is what tells them apart once gravaperguntando returns.
  bool falhou = false;
  if (!common::gravaperguntando(
          tela_.forSave(cgc), condicoes_,
          [&](const std::optional<db::LoadedRow>& lido,
              const std::optional<db::LoadedRow>& lidas) -> std::optional<common::ConflitoEmDuas> {
            CadastroGravado g;
            try {
              // The snapshots arrive as parameters instead of being read from the members, so
              // gravaperguntando decides what each attempt is compared with.
              g = gravacadastro(common::bnc(), common::bnc7(), d, condicoes, lido, lidas);
            } catch (const platform::NumberedError& erro) {
              erroGravando(340, erro.number(), platform::errorText(erro));
              falhou = true;
              return std::nullopt;
            } catch (const std::exception& erro) {
              // A plain std::exception carries no error number, so 5 is reported in its place.
              erroGravando(340, 5, platform::errorText(erro));
              falhou = true;
              return std::nullopt;
            }
            // The second value is true when the company row itself did not clash, which leaves the
            // general conditions as the source of the conflict. The snapshots are not replaced on
            // this path.
            if (g.conflito()) return common::ConflitoEmDuas{*g.conflito(), !g.empresa.conflito};
            // The rows just written become the new snapshots; without this, a second save from the
            // same screen would see the user's own first save as a change made elsewhere.
            tela_.loaded(cgc, g.empresa.linha);
            condicoes_ = g.condicoes;
            return std::nullopt;
          },
          [&](bool) { mostraempresa(cgc); }) ||
      falhou)
    return;
  for (int i = 0; i < 4; ++i) tx[i]->setText(tx[i]->text().toUpper());
  e.crtempresa = crt;
  e.incentivocultural = incentivo;
  // Only the company in use takes the new destination; saving another one must not redirect its
  // service notes.
  if (e.cnpjempresa == cgc)
    e.destinonfse = common::destinonfse(d.nfsenacional ? std::optional<qint64>(*d.nfsenacional) : std::nullopt, crt.toInt());

  // The data is already stored at this point, so a failed refresh or lookup is skipped and not
  // reported as a failed save.
  ui::resumeNext([&] { dt->refresh(); });
  ui::resumeNext([&] {
    if (const std::optional<LocalEmpresa> primeira = localdaprimeiraempresa(common::bnc())) {
      e.cidadeempresa = primeira->cidade;
      e.estadoempresa = primeira->estado;
    }
  });
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu "), windowTitle(), QStringLiteral("false"));
  // Read before contaempresas updates the shared count. Going from 1 company to 2 offers the
  // adjustment; going from 2 to 3 does not.
  const int antes = e.numeroempresas;
  contaempresas();
  ui::dialogs().msgBox(QStringLiteral("Pronto Gravado!!"), ui::vbExclamation, titulo);
  if (antes < 2 && e.numeroempresas >= 2) ofereceajuste();
}

// The second button, No, is the default, so pressing Enter changes no records. A numbered error
// ends the adjustment with a message, and the company saved just before stays saved.
void Lumendo::ofereceajuste() {
  const QString titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(
          QStringLiteral("Agora há mais de uma empresa cadastrada. As notas, contas a receber, caixas e movimentos do caixa "
                         "gravados quando havia uma só empresa estão sem CNPJ e contam como da primeira empresa. O botão "
                         "\"Ajustar Cnpjs\" das configurações do sistema grava neles o CNPJ da primeira empresa, também nos já "
                         "pagos, sem mudar mais nada neles.\rDeseja ajustá-los agora?"),
          ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) != ui::vbYes)
    return;
  ResultadoAjuste r;
  try {
    r = ajustacnpjs(common::empresa().cnpjempresa, windowTitle());
  } catch (const platform::NumberedError& erro) {
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2").arg(erro.number()).arg(erro.description()), ui::vbExclamation, titulo);
    return;
  }
  avisarecusadas(r.recusadas);
  ui::dialogs().msgBox(QStringLiteral("Pronto Ajustados!"), ui::vbExclamation, titulo);
}

// The company of that CGC and the general conditions shown again as stored.
void Lumendo::mostraempresa(const QString& cgc) {
  // The refresh may move the current row, so the company is searched for again by the exact text
  // of its CGC. The loop stops on the match because gradeSegueRegistro and PREENCHE both work on
  // the current row.
  ui::resumeNext([&] { dt->refresh(); });
  db::RecordSet& rs = dt->recordset();
  if (rs.isOpen() && rs.count() > 0)
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (rs["CGC"].text() == cgc) {
        gradeSegueRegistro();
        PREENCHE();
        return;
      }
  mostracondicoes();  // a company not on file keeps its boxes
}

// Refreshes the shared count and the first company's CNPJ in one guarded step: if counting fails,
// the CNPJ is not looked up either. A count of zero leaves the previous number in place.
void Lumendo::contaempresas() {
  ui::resumeNext([] {
    // The namespace is spelled out because the member of the same name hides the free function.
    const int n = company::contaempresas(common::bnc());
    if (n > 0) common::empresa().numeroempresas = qint16(n);
    common::empresa().cnpjprimeira = common::primeiraempresa(common::bnc());
  });
}

// Works on the current row of the record set, not on what is typed in the boxes, and asks twice
// before deleting. A missing right, a default company, a company that has to be kept or a numbered
// error ends it early with a message.
void Lumendo::excluir() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"), 48);
    return;
  }
  db::RecordSet& rs = dt->recordset();
  if (rs.isOpen() && !rs.bof() && !rs.eof()) {
    const QString cgc = rs["CGC"].text();
    // Any row of the company that is the default protects it.
    bool principal = rs["padrao"].toBool();
    // A failed lookup keeps the flag read from the current row. excluiempresa reports the default
    // case again below, which covers a flag set while the questions were open.
    ui::resumeNext([&] { principal = principal || empresaprincipal(common::bnc(), cgc); });
    if (principal) {
      common::exibemensagem(QStringLiteral("Esta é a empresa principal e não pode ser excluida!!"), 48);
      return;
    }
    // Both questions open on No, and the second is asked only after a Yes to the first.
    const int pergunta = ui::vbYesNo | ui::vbDefaultButton2 | ui::vbQuestion;
    const QString titulo = common::shared().titulomsg;
    if (ui::dialogs().msgBox(QStringLiteral("Deseja realmente Excluir Esta empresa??") + rs["NOME"].text(), pergunta, titulo) ==
            ui::vbYes &&
        ui::dialogs().msgBox(QStringLiteral("confirme!!"), pergunta, titulo) == ui::vbYes) {
      try {
        const EmpresaMantida mantida = excluiempresa(common::bnc(), cgc);
        // Tested ahead of mantida() because the default company has a message of its own; the
        // other reasons share the text built from the result.
        if (mantida.principal) {
          common::exibemensagem(QStringLiteral("Esta é a empresa principal e não pode ser excluida!!"), 48);
          return;
        }
        if (mantida.mantida()) {
          common::exibemensagem(mensagemempresacomdocumentos(mantida), 48);
          return;
        }
      } catch (const platform::NumberedError& erro) {
        ui::dialogs().msgBox(erro.description(), ui::vbExclamation, titulo);
        return;
      }
      // limpatela clears the form, so the conditions, which belong to no single company, are read
      // again after it. Resetting tela_ keeps the deleted row from being compared with the next
      // save.
      ui::resumeNext([&] { dt->refresh(); });
      common::limpatela(*this);
      tela_ = {};
      mostracondicoes();
      m[0]->setText(QStringLiteral("0"));
    }
  }
  // Also reached when the user answers No or there is no current row; the count is then simply
  // read again.
  contaempresas();
}

void Lumendo::CommandXPFree4_Click() { excluir(); }

// Moves the record set to the clicked row first, since excluir acts on the current one. If the
// user declines or the deletion is refused, PREENCHE then shows that row in the boxes.
void Lumendo::DataGrid1_DblClick() {
  const QModelIndex atual = DataGrid1->currentIndex();
  if (atual.isValid()) dt->recordset().setBookmark(atual.row());
  excluir();
  PREENCHE();
}

void Lumendo::CommandXPFree7_Click() {
  // The button does nothing when no form is registered under this name.
  if (ui::forms().has(QStringLiteral("municipios"))) ui::forms().show(QStringLiteral("municipios"), ui::ShowMode::Modal);
}

// The flag is read before closing, so nothing done by closeForm can alter the decision. Opened
// from the menu, the form just closes; otherwise leaving it ends the whole program.
void Lumendo::sai_Click() {
  const bool pelomenu = common::shared().empresapelomenu == 1;
  closeForm();
  if (!pelomenu) ui::shell().endProgram(0);
}

}  // namespace company
