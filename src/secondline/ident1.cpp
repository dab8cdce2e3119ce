/*
 * Builds a small entry form with an order box, a cylinder box and a cylinder list, and opens the
 * parts replacement from it. The button and the menu item both run pec1_click, which reads the
 * order's cylinders again, shows them and goes on to abretrocapecas only if there is at least one.
 * The common part of the layout comes from entradacilindro, which hands the controls it makes back
 * through its reference parameters.
 */
#include "secondline/ident1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "secondline/cylinder_record.h"
#include "security/form_frame.h"

namespace secondline {

void abretrocapecas(const QString& ordem, const QString& cilindro) {
  common::Shared& s = common::shared();
  s.etapa = 3;
  s.codigoselecionado = ordem;
  // The first five characters, so "1234507" gives "12345"; a shorter order is taken whole.
  s.opcaoform = ordem.left(5);
  ui::FormBase* troca = ui::forms().get(QStringLiteral("trocapecas"));
  // By now the shared stage and texts have changed, and they stay so even when no form is
  // returned.
  if (!troca) return;
  const std::pair<const char*, QString> campos[] = {{"T(1)", ordem}, {"T(3)", ordem.left(5)}, {"T(5)", cilindro}};
  for (const auto& [nome, valor] : campos)
    if (auto* caixa = troca->control<QLineEdit>(QString::fromLatin1(nome))) caixa->setText(valor);
  ui::forms().show(QStringLiteral("trocapecas"));
}

// T, peca and table1 are filled here, but peca gets no click handler; the caller connects it.
QGridLayout* entradacilindro(ui::FormBuilder& b, ui::FormBase& form, ui::ControlArray<QLineEdit>& T, QAction*& peca,
                             ui::DataGrid*& table1) {
  auto* barra = new QMenuBar(&form);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  peca = opc->addAction(QStringLiteral("Atribuir &Peças ao Cilindro Atual"));
  peca->setObjectName(QStringLiteral("peca"));
  peca->setShortcut(QKeySequence(Qt::Key_F4));
  auto* GR = b.add<QGroupBox>(QStringLiteral("GR"));
  auto* grade = new QGridLayout(GR);
  const std::tuple<int, const char*, int> caixas[] = {{0, "Lote nº", 12}, {1, "Nº Cilindro", 15}};
  for (const auto& [i, legenda, tamanho] : caixas) {
    grade->addWidget(new QLabel(QString::fromUtf8(legenda), GR), 0, i);
    QLineEdit* caixa = b.add(T, i, GR);
    caixa->setMaxLength(tamanho);
    grade->addWidget(caixa, 1, i);
    security::frameKeys(b, form, caixa);
  }
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"));
  auto* layout = new QVBoxLayout(&form);
  layout->setMenuBar(barra);
  layout->addWidget(GR);
  layout->addWidget(table1, 1);
  // The boxes take columns 0 and 1, so a caller can add its own frames from column 2 on.
  return grade;
}

ident1::ident1() : ui::FormBase(QStringLiteral("ident1")) {
  setWindowTitle(QStringLiteral("Não Conformidades Verificadas"));
  ui::FormBuilder b(*this);
  QGridLayout* grade = entradacilindro(b, *this, T, peca, table1);
  auto* finalizar = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), grade->parentWidget());
  finalizar->setTitle(QStringLiteral("Finalizar"));
  auto* fl = new QVBoxLayout(finalizar);
  pec1 = b.add<QPushButton>(QStringLiteral("pec1"), finalizar);
  pec1->setText(QStringLiteral("Subst. Peças"));
  fl->addWidget(pec1);
  grade->addWidget(finalizar, 0, 2, 2, 1);
  b.onClick(pec1, &ident1::pec1_click);
  b.onClick(peca, &ident1::pec1_click);
  resize(640, 420);
}

void ident1::Form_Load() {
  security::frameLoad(*this);
  // Back to 0, since abretrocapecas leaves the shared stage at 3.
  common::shared().etapa = 0;
}

void ident1::Form_Activate() {
  setWindowTitle(QStringLiteral("Lançar P1"));
  security::frameActivate(*this);
}

void ident1::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void ident1::pec1_click() {
  const QString ordem = T[0]->text();
  if (ordem.isEmpty()) return;
  dt1 = cilindrosdaordem(common::bnc4(), ordem);
  // Done before the count is tested, so an order without cylinders replaces the previous list too.
  table1->setDataSource(dt1);
  if (dt1.count() == 0) {
    common::exibemensagem(QStringLiteral("O.S Não esta Salva"), 0, QString());
    return;
  }
  abretrocapecas(ordem, T[1]->text());
}

}  // namespace secondline
