#include "workshop/distribuir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/form_menus.h"
#include "registers/register_values.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/seal_distribution_record.h"

namespace workshop {
namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// The hourglass for the life of a run, the normal pointer back on every path.
struct Ampulheta {
  Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
  Ampulheta(const Ampulheta&) = delete;
  Ampulheta& operator=(const Ampulheta&) = delete;
};

const QString kAtencao = QStringLiteral(
    "Atenção: Se For desmarcada a opção Ordem de Digitação Os Selos Serão distribuidos em ordem de de Tipo e  Capacidade e "
    "depois em Ordem de Número de Série");

}  // namespace

DISTRIBUIR::DISTRIBUIR() : ui::FormBase(QStringLiteral("DISTRIBUIR")) {
  setWindowTitle(QStringLiteral("Distribuir Selos"));
  auto* barra = new QMenuBar(this);
  QMenu* opct = barra->addMenu(QStringLiteral("Opções"));
  opct->setObjectName(QStringLiteral("opct"));
  sair = registers::itemmenu(opct, "sair", "Sair", QKeySequence(Qt::Key_F12));
  QMenu* hp = barra->addMenu(QStringLiteral("?"));
  hp->setObjectName(QStringLiteral("hp"));
  conteudo = registers::itemmenu(hp, "conteudo", "Conteudo", QKeySequence(Qt::Key_F1));
  sobre = registers::itemmenu(hp, "sobre", "Sobre o Tarvendo 10.0", QKeySequence(Qt::CTRL | Qt::Key_N));

  ui::FormBuilder b(*this);
  ui::ControlArray<QGroupBox> quadros{QStringLiteral("Frame3D1")};
  ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  const auto quadro = [&](int i, const char* titulo) {
    QGroupBox* q = b.add(quadros, i);
    q->setTitle(QString::fromUtf8(titulo));
    return q;
  };

  QGroupBox* ordem = quadro(0, "Ordem de Serviço");
  auto* lo = new QVBoxLayout(ordem);
  QLineEdit* t0 = b.add(t, 0, ordem);
  t0->setMaxLength(13);
  lo->addWidget(t0);

  QGroupBox* tipo = quadro(1, "Selecione o Tipo");
  auto* lt = new QVBoxLayout(tipo);
  Combo = b.add<QComboBox>(QStringLiteral("Combo"), tipo);
  Combo->setMinimumContentsLength(8);
  Combo->setEnabled(false);
  lt->addWidget(Combo);

  QGroupBox* selo = quadro(2, "Selo Inicial");
  auto* ls = new QVBoxLayout(selo);
  QLineEdit* t2 = b.add(t, 2, selo);
  t2->setMaxLength(18);
  ls->addWidget(t2);
  auto* Label2 = b.add<QLabel>(QStringLiteral("Label2"), selo);
  Label2->setText(QStringLiteral("Data que o selo foi usado"));
  ls->addWidget(Label2);
  QLineEdit* t1 = b.add(t, 1, selo);
  t1->setMaxLength(10);
  ls->addWidget(t1);

  auto* gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* lg = new QGridLayout(gr);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), gr);
  Check1->setText(QStringLiteral("Ordem Digitação"));
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), gr);
  Check2->setText(QStringLiteral("Não incluir inspeções"));
  Check3 = b.add<QCheckBox>(QStringLiteral("Check3"), gr);
  Check3->setText(QStringLiteral("Não Incluir Prim Nivel"));
  QPushButton* colocar = b.add(Command1, 2, gr);
  colocar->setText(QStringLiteral("&Colocar os Sêlos"));
  QPushButton* sai = b.add(Command1, 1, gr);
  sai->setText(QStringLiteral("&Sair"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Salvar Configurações"));
  lg->addWidget(Check1, 0, 0);
  lg->addWidget(Check2, 1, 0);
  lg->addWidget(Check3, 2, 0);
  lg->addWidget(colocar, 0, 1);
  lg->addWidget(sai, 1, 1);
  lg->addWidget(CommandXPFree1, 2, 1);
  Check4 = b.add<QCheckBox>(QStringLiteral("Check4"));
  Check4->setText(QStringLiteral("Retirar Ampolas"));

  QLabel* letras = b.add(Label1, 3);
  letras->setText(QStringLiteral("Se Sua Numeração de Selo Possui Letras esta Rotina Não Funcionará"));
  letras->setWordWrap(true);
  for (int i : {0, 1}) {
    QLabel* l = b.add(Label1, i);
    l->setText(kAtencao);
    l->setWordWrap(true);
  }

  auto* GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  auto* ll = new QVBoxLayout(GroupXPFree1);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), GroupXPFree1);
  table1->setColumns({{QStringLiteral("Cilindro"), QStringLiteral("Cilindro")},
                      {QStringLiteral("Patrimonio"), QStringLiteral("Patrimonio")},
                      {QStringLiteral("SELO"), QStringLiteral("SELO")},
                      {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                      {QStringLiteral("Capacidade"), QStringLiteral("Capacidade")}},
                     ui::DataGrid::Fields::All);
  ll->addWidget(table1);

  auto* cima = new QHBoxLayout;
  cima->addWidget(ordem);
  cima->addWidget(tipo);
  cima->addWidget(selo);
  auto* opcoes = new QVBoxLayout;
  opcoes->addWidget(gr);
  opcoes->addWidget(Check4);
  cima->addLayout(opcoes);
  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  raiz->addLayout(cima);
  raiz->addWidget(letras);
  raiz->addWidget(Label1[0]);
  raiz->addWidget(GroupXPFree1, 1);
  raiz->addWidget(Label1[1]);

  // The tab order: the order, the seal, the day, then the run.
  setTabOrder(t0, t2);
  setTabOrder(t2, t1);
  setTabOrder(t1, colocar);

  b.onGotFocus(t, &DISTRIBUIR::t_GotFocus);
  b.onLostFocus(t, &DISTRIBUIR::t_LostFocus);
  b.onKeyPress(t, &DISTRIBUIR::t_KeyPress);
  b.onKeyPress(Combo, [](int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    common::enviatecla(9, true);
  });
  connect(Check1, &QCheckBox::clicked, this, [this] { Check1_MouseUp(); });
  connect(Combo, &QComboBox::activated, this, [this] { Combo_Click(); });
  b.onClick(Command1, &DISTRIBUIR::Command1_Click);
  b.onClick(CommandXPFree1, &DISTRIBUIR::CommandXPFree1_Click);
  b.onClick(sair, [this] { closeForm(); });
  b.onClick(conteudo, [] { common::abrepaginavideoaulas(); });
  b.onClick(sobre, [] {
    if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
  });
  resize(1000, 620);
}

void DISTRIBUIR::Form_Load() {
  common::Shared& sh = common::shared();
  sh.ajudaexibida = false;
  common::limpatela(*this);
  Check1->setChecked(true);
  const QString ordem = sh.codigoselecionado;
  // the grid stays empty
  ui::resumeNext([&] {
    lista = unidadesdistribuicao(common::bnc4(), ordem, OpcoesDistribuicao{}, {}, false);
    table1->setDataSource(lista);
  });
  t[0]->setText(ordem);
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(), QStringLiteral("false"));
  // The boxes follow the file; the list shown stays the typing-order one.
  const OpcoesDistribuicao o = leopcoesdistribuicao(arquivoopcoesdistribuicao(core::startup().pastadados), opcoes());
  Check1->setChecked(o.digitacao);
  Check2->setChecked(o.seminspecoes);
  Check3->setChecked(o.semprimnivel);
  Check4->setChecked(o.semampolas);
}

OpcoesDistribuicao DISTRIBUIR::opcoes() const {
  return {Check1->isChecked(), Check2->isChecked(), Check3->isChecked(), Check4->isChecked()};
}

void DISTRIBUIR::mostralista(bool darodada) {
  try {
    lista = unidadesdistribuicao(common::bnc4(), t[0]->text(), opcoes(), Combo->currentText(), darodada);
  } catch (const std::exception& e) {
    aviso(platform::errorText(e));
    lista = db::RecordSet();
  }
  table1->setDataSource(lista);
}

void DISTRIBUIR::t_GotFocus(int Index) {
  Command1[2]->setDefault(Index == 1);
  if (Index == 1 && t[1]->text().isEmpty()) t[1]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  if (Index == 2) {
    // the box keeps its text
    ui::resumeNext([&] {
      const QString livre = primeiroselolivre(common::bnc6());
      if (!livre.isEmpty()) t[2]->setText(livre);
    });
  }
}

void DISTRIBUIR::t_LostFocus(int Index) {
  if (Index != 0 || t[0]->text().isEmpty()) return;
  bool aberta = false;
  try {
    aberta = ordemabertaselos(common::bnc4(), t[0]->text());
  } catch (const std::exception& e) {
    aviso(platform::errorText(e));
    return;
  }
  if (!aberta) {
    aviso(
        QStringLiteral("Ordem de Serviço Não Cadastrada!\rOu Já Finalizada!\r Em caso de Já Finalizada não será Possivel "
                       "Lançar Sêlos!"));
    t[0]->clear();
    t[0]->setFocus();
    return;
  }
  if (!Check1->isChecked()) {
    Combo->setEnabled(true);
    Combo->clear();
    try {
      Combo->addItems(tiposdaordem(common::bnc4(), t[0]->text()));
    } catch (const std::exception& e) {
      aviso(platform::errorText(e));
    }
  }
  mostralista(false);
}

void DISTRIBUIR::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii != 13) return;
  KeyAscii = 0;
  // In the day box Enter presses the default button.
  if (Index == 1 && Command1[2]->isDefault()) {
    Command1_Click(2);
    return;
  }
  common::enviatecla(9, true);
}

void DISTRIBUIR::Check1_MouseUp() {
  Combo->setEnabled(!Check1->isChecked());
  mostralista(false);
}

void DISTRIBUIR::Combo_Click() { mostralista(false); }

void DISTRIBUIR::Command1_Click(int Index) {
  if (Index == 1) {
    closeForm();
    return;
  }
  if (Index != 2) return;
  // The form loads no rights of its own: the sheet's that opened it stand.
  if (!security::direitos().podegravar) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
    return;
  }
  mostralista(true);
  Ampulheta ampulheta;
  if (t[2]->text().isEmpty()) return;
  const std::optional<QDateTime> dia = common::readDayMonthYear(t[1]->text());
  if (!dia) {
    aviso(QStringLiteral("Entre a data que os Selos Foram Utilizados"));
    t[1]->setFocus();
    return;
  }
  if (valorselo(t[2]->text()) <= 0) {
    mostralista(false);
    return;
  }
  Lancamento l{t[0]->text(), t[2]->text(), dia->date(), security::usuario().usuariologado, std::nullopt};
  std::vector<UnidadeSelo> unidades;
  // the seals keep the client's name they had
  ui::resumeNext([&] { l.nomecliente = registers::nomedocliente(common::bnc(), l.ordem.left(5)); });
  const int patrimonio = lista.fieldIndex(QStringLiteral("Patrimonio")), tipo = lista.fieldIndex(QStringLiteral("TIPO")),
            capacidade = lista.fieldIndex(QStringLiteral("Capacidade")), indice = lista.fieldIndex(QStringLiteral("INDICE"));
  for (int i = 0; lista.isOpen() && i < lista.count(); ++i)
    unidades.push_back({db::toInteger(lista.valueAt(i, indice)), db::toText(lista.valueAt(i, patrimonio)),
                        db::toText(lista.valueAt(i, tipo)), lista.valueAt(i, capacidade)});
  try {
    t[2]->setText(distribuiselos(common::bnc6(), common::bnc4(), l, t[2]->text(), unidades, [](const QString& texto) {
      QGuiApplication::restoreOverrideCursor();
      aviso(texto);
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }));
  } catch (const std::exception& e) {
    aviso(QStringLiteral("Os Selos Não Foram Lançados: ") + platform::errorText(e));
  }
  mostralista(true);
}

void DISTRIBUIR::CommandXPFree1_Click() {
  QString erro;
  if (!gravaopcoesdistribuicao(arquivoopcoesdistribuicao(core::startup().pastadados), opcoes(), &erro))
    aviso(QStringLiteral("Não foi possível salvar as configurações: ") + erro);
}

}  // namespace workshop
