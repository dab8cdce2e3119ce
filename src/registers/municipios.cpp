#include "registers/municipios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "registers/municipio_record.h"
#include "registers/registers_state.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

void auditoria(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

// Where each register takes the choice: its code box and its city box.
struct Destino {
  const char* formulario;  // nullptr: any other, the company register
  int codigo;
  int cidade;
};
constexpr Destino kDestinos[] = {{"cadastro", 10, 6}, {"cadastro1", 15, 6}, {nullptr, 20, 4}};

const Destino& destino(const QString& formulario) {
  for (const Destino& d : kDestinos)
    if (!d.formulario || formulario == QLatin1String(d.formulario)) return d;
  return kDestinos[std::size(kDestinos) - 1];
}

}  // namespace

municipios::municipios() : ui::FormBase(QStringLiteral("municipios")) {
  setWindowTitle(QStringLiteral("Selecione um Municipio"));
  resize(760, 480);
  data1 = new db::DataControl(this);
  data1->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  auto* rotulo = b.add<QLabel>(QStringLiteral("Label1"));
  rotulo->setText(QStringLiteral("UF:"));
  cbUF = b.add<QComboBox>(QStringLiteral("cbUF"));
  cbUF->setEditable(true);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"));
  CommandXPFree2->setText(QStringLiteral("Listar"));
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"));
  DBGrid1->setDataSource(data1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Selecionado"));
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"));
  CommandXPFree3->setText(QStringLiteral("Retirar Acentos"));

  b.onClick(CommandXPFree2, &municipios::CommandXPFree2_Click);
  b.onClick(CommandXPFree1, &municipios::CommandXPFree1_Click);
  b.onDblClick(DBGrid1, &municipios::DBGrid1_DblClick);
  b.onClick(CommandXPFree3, &municipios::CommandXPFree3_Click);

  auto* layout = new QGridLayout(this);
  layout->addWidget(rotulo, 0, 0);
  layout->addWidget(cbUF, 0, 1);
  layout->addWidget(CommandXPFree2, 0, 2);
  layout->setColumnStretch(3, 1);
  layout->addWidget(DBGrid1, 1, 0, 1, 5);
  layout->addWidget(CommandXPFree3, 2, 0, 1, 2, Qt::AlignLeft);
  layout->addWidget(CommandXPFree1, 2, 4, Qt::AlignRight);
}

void municipios::Form_Load() {
  // The picker is modal: the form in hand now is the one that opened it.
  chamador_ = ui::forms().formatual();
  auditoria(QStringLiteral("Acessou"), windowTitle());
  try {
    cbUF->addItems(estados(common::bnc()));
  } catch (const std::exception& e) {
    avisaerro(2, e);
  }
  // The issuing company's state, else the last one.
  const QString uf = common::empresa().ufempresa.toUpper();
  int escolhido = cbUF->count() - 1;
  for (int i = 0; i < cbUF->count(); ++i)
    if (cbUF->itemText(i).contains(uf)) {
      escolhido = i;
      break;
    }
  cbUF->setCurrentIndex(escolhido);
  CommandXPFree2_Click();
}

void municipios::Form_Unload(int&) { auditoria(QStringLiteral("Saiu"), windowTitle()); }

void municipios::CommandXPFree2_Click() {
  try {
    listaestado(*data1, cbUF->currentText());
  } catch (const std::exception& e) {
    avisaerro(4, e);
  }
}

void municipios::CommandXPFree1_Click() { escolhe(); }
void municipios::DBGrid1_DblClick() { escolhe(); }

void municipios::escolhe() {
  QString nome;
  double& escolhido = estado().municipioescolhido;
  escolhido = 0;
  if (DBGrid1->moveToCurrentRow()) {
    const db::RecordSet& rs = data1->recordset();
    escolhido = rs[QStringLiteral("Município")].toDouble();
    nome = rs[QStringLiteral("Nome_Município")].text();
  }
  if (chamador_) {
    const Destino& d = destino(chamador_->objectName());
    if (auto* caixa = chamador_->control<QLineEdit>(QStringLiteral("t(%1)").arg(d.codigo)))
      caixa->setText(QString::number(qint64(escolhido)));
    if (auto* caixa = chamador_->control<QLineEdit>(QStringLiteral("t(%1)").arg(d.cidade))) caixa->setText(nome.toUpper());
  }
  auditoria(QStringLiteral("Consultou ") + nome, windowTitle());
  closeForm();
}

void municipios::CommandXPFree3_Click() {
  // The reference names change for every register: the opener's right to save.
  if (!chamador_ || !security::direitosDe(chamador_->objectName()).podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  try {
    retiraacentos(common::bnc(), windowTitle());
  } catch (const std::exception& e) {
    avisaerro(20, e);
    return;
  }
  CommandXPFree2_Click();
  CommandXPFree3->hide();
  common::exibemensagem(QStringLiteral("Pronto Foram Criadas as Referencias Sem Acento"), 48);
}

}  // namespace registers
