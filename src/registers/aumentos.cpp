#include "registers/aumentos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/price_increase_record.h"
#include "registers/service_kinds_record.h"
#include "security/form_frame.h"

namespace registers {
namespace {

constexpr int Servicos = 0, Produtos = 1, Extras = 2;

}  // namespace

aumentos::aumentos() : ui::FormBase(QStringLiteral("aumentos")) {
  setWindowTitle(QStringLiteral("Ajustes de Preços"));
  resize(640, 400);

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  sair = opc->addAction(QStringLiteral("Fechar"));
  sair->setObjectName(QStringLiteral("sair"));
  sair->setShortcut(QKeySequence(Qt::Key_F12));
  QMenu* hp = barra->addMenu(QStringLiteral("?"));
  hp->setObjectName(QStringLiteral("hp"));
  conteudo = hp->addAction(QStringLiteral("Conteudo"));
  conteudo->setObjectName(QStringLiteral("conteudo"));
  conteudo->setShortcut(QKeySequence(Qt::Key_F1));
  hp->addSeparator()->setObjectName(QStringLiteral("a"));
  Sobre = hp->addAction(QStringLiteral("Sobre o Tarvendo 10.0"));
  Sobre->setObjectName(QStringLiteral("Sobre"));
  Sobre->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));

  ui::FormBuilder b(*this);
  QGroupBox* majorar = b.add(framex, 2);
  majorar->setTitle(QStringLiteral("Majorar Preços"));
  auto* alvo = new QGridLayout(majorar);
  const char* alvos[] = {"Serviços", "Produtos", "Serviços Extras"};
  for (int k = 0; k < 3; ++k) {
    QPushButton* botao = b.add(Command1, k, majorar);
    botao->setText(QString::fromUtf8(alvos[k]));
    alvo->addWidget(botao, k, 0);
  }
  // The three range frames lie on the same place; fr(1) holds the extra
  // services' codes, fr(2) the products'.
  ui::ControlArray<QLineEdit>* faixas[] = {&t, &ts, &tp};
  for (int k = 0; k < 3; ++k) {
    QGroupBox* quadro = b.add(fr, k, majorar);
    quadro->setTitle(QStringLiteral("Inicial e Final"));
    auto* caixas = new QVBoxLayout(quadro);
    for (int i = 0; i < 2; ++i) caixas->addWidget(b.add(*faixas[k], i, quadro));
    caixas->addStretch();
    alvo->addWidget(quadro, 0, 1, 3, 1);
  }
  for (int k = 0; k < 2; ++k) {
    QPushButton* ajuda = b.add(chelp, k, majorar);
    ajuda->setText(QStringLiteral("?"));
    alvo->addWidget(ajuda, 3, k);
  }

  QGroupBox* percentual = b.add(fr, 3);
  percentual->setTitle(QStringLiteral("Percentual"));
  auto* linhas = new QGridLayout(percentual);
  for (int k = 0; k < 6; ++k) {
    QLabel* rotulo = b.add(la, k, percentual);
    rotulo->setMinimumWidth(rotulo->fontMetrics().horizontalAdvance(QStringLiteral("Decapagem %")) + 8);
    ui::MaskedEdit* caixa = b.add(M, k, percentual);
    caixa->setAlignment(Qt::AlignRight);
    QCheckBox* sim = b.add(Check3D1, k, percentual);
    sim->setText(QStringLiteral("Sim"));
    linhas->addWidget(rotulo, k, 0);
    linhas->addWidget(caixa, k, 1);
    linhas->addWidget(sim, k, 2);
  }
  CM = b.add<QPushButton>(QStringLiteral("CM"), percentual);
  CM->setText(QStringLiteral("Processar"));
  linhas->addWidget(CM, 6, 0, 1, 2);
  QPushButton* ajuda = b.add(chelp, 2, percentual);
  ajuda->setText(QStringLiteral("?"));
  linhas->addWidget(ajuda, 6, 2);

  b.onClick(Command1, &aumentos::Command1_Click);
  b.onKeyPress(M, &aumentos::M_KeyPress);
  b.onLostFocus(M, &aumentos::M_LostFocus);
  b.onKeyDown(M, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  for (ui::MaskedEdit* caixa : M) security::frameSelectOnFocus(b, caixa, ui::FocusSelection::WholeText);
  b.onKeyPress(t, &aumentos::t_KeyPress);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  // The extra services' and products' codes move on with Enter alone.
  for (auto* faixa : {&ts, &tp})
    b.onKeyPress(*faixa, [](int, int& KeyAscii) {
      if (KeyAscii != ui::vbKeyReturn) return;
      KeyAscii = 0;
      common::enviatecla(ui::vbKeyTab, true);
    });
  b.onKeyPress(Check3D1, [this](int, int& KeyAscii) { esc(KeyAscii); });
  b.onKeyPress(Command1, [this](int, int& KeyAscii) { esc(KeyAscii); });
  b.onClick(CM, &aumentos::CM_Click);
  b.onClick(chelp, &aumentos::chelp_Click);
  b.onClick(sair, &aumentos::sair_Click);

  auto* corpo = new QHBoxLayout;
  corpo->addWidget(majorar, 1);
  corpo->addWidget(percentual, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addLayout(corpo);
  // The increases, rates over the prices kept in no column: what a rate
  // column holds, a double.
  for (ui::MaskedEdit* e : M) ui::setNumberBox(*e, db::ColumnType::Double);
}

void aumentos::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::limpatela(*this);
  for (int k = 0; k < 6; ++k) la[k]->setText(QStringLiteral("Entre o %"));
  // Until a target is chosen the services' range shows.
  for (int k = 0; k < 3; ++k) fr[k]->setVisible(k == Servicos);
}

void aumentos::Form_Unload(int&) { common::barraprincipal(true); }

void aumentos::esc(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyEscape) return;
  KeyAscii = 0;
  closeForm();
}

void aumentos::Command1_Click(int Index) {
  // fr(1) is the extra services' frame, shown by the third button.
  const int quadro = Index == Produtos ? 2 : Index == Extras ? 1 : 0;
  fr[quadro]->setVisible(true);
  if (Index == Servicos) {
    QStringList tipos;
    // A kind list that cannot be read counts as an empty one.
    ui::resumeNext([&] { tipos = letipos(common::bnc()); });
    if (tipos.isEmpty()) return;
    fr[1]->setVisible(false);
    fr[2]->setVisible(false);
    t[0]->setFocus();
    for (int k = 0; k < 6; ++k) {
      M[k]->setEnabled(true);
      M[k]->setVisible(true);
      la[k]->setVisible(true);
      Check3D1[k]->setVisible(true);
      const QString nome = tipos.value(2 * k);
      if (!nome.isEmpty()) la[k]->setText(nome.toLower() + QStringLiteral("%"));
    }
    return;
  }
  for (int k = 0; k < 3; ++k)
    if (k != quadro) fr[k]->setVisible(false);
  if (Index == Produtos) {
    tp[0]->setFocus();
    M[0]->setEnabled(true);
    for (int k = 1; k < 6; ++k) {
      M[k]->setVisible(false);
      Check3D1[k]->setVisible(false);
      la[k]->setVisible(false);
    }
    Check3D1[0]->setVisible(true);
    la[0]->setVisible(true);
    la[0]->setText(QStringLiteral("Unitário"));
    return;
  }
  ts[0]->setFocus();
  for (int k = 0; k < 6; ++k) {
    const bool preco = k < 3;
    if (preco) M[k]->setEnabled(true);
    M[k]->setVisible(preco);
    Check3D1[k]->setVisible(preco);
    if (preco) la[k]->setVisible(true);
    la[k]->setText(preco ? QStringLiteral("Valor%1 %").arg(k + 1) : QString());
  }
}

void aumentos::M_KeyPress(int Index, int& KeyAscii) {
  const QString texto = M[Index]->text();
  if (KeyAscii == u',' || KeyAscii == u'.') {
    if (texto.contains(QChar(KeyAscii))) {
      KeyAscii = 0;
      return;
    }
    if (KeyAscii == u'.' && texto.contains(u',')) KeyAscii = 0;
    return;
  }
  if (security::frameKeyPress(*this, KeyAscii)) return;
  KeyAscii = common::filtranumero(KeyAscii);
}

void aumentos::M_LostFocus(int Index) { Check3D1[Index]->setChecked(percentualdigitado(M[Index]->text()) > 0); }

void aumentos::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void aumentos::CM_Click() {
  // The right to the menu item may have been taken away since it opened the screen.
  if (!common::itemprincipalativo(QStringLiteral("major"))) {
    common::exibemensagem(QStringLiteral("Você Não tem Permissão para Aumentar Preços das Tabelas"));
    return;
  }
  Aumento a;
  a.servicos = {t[0]->text(), t[1]->text()};
  a.extras = {ts[0]->text(), ts[1]->text()};
  a.produtos = {tp[0]->text(), tp[1]->text()};
  for (int k = 0; k < 6; ++k)
    if (Check3D1[k]->isChecked()) a.percentuais[size_t(k)] = percentualdigitado(M[k]->text());
  try {
    aumentaprecos(common::bnc(), a);
  } catch (const platform::NumberedError& erro) {
    common::exibemensagem(QStringLiteral("Nenhum preço foi alterado: ") + erro.description());
    return;
  }
  for (auto* faixa : {&t, &ts, &tp})
    for (QLineEdit* caixa : *faixa) caixa->clear();
  for (int k = 0; k < 6; ++k) {
    M[k]->setText(QStringLiteral("0"));
    Check3D1[k]->setChecked(false);
  }
  Command1[0]->setFocus();
  const bool sim = common::confirma(QStringLiteral("Terminado - deseja sair?"));
  common::shared().resposta = qint16(sim ? ui::vbYes : ui::vbNo);
  if (sim) closeForm();
}

void aumentos::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

void aumentos::sair_Click() { closeForm(); }

}  // namespace registers
