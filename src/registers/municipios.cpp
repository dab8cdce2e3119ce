#include "registers/municipios.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "registers/cadastro.h"
#include "registers/municipio_record.h"
#include "registers/registers_state.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace registers {
namespace {

void auditoria(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

// Where each register takes the choice: its code box and its city box.
struct Destino {
  const char* formulario;
  int codigo;
  int cidade;
};
constexpr Destino kPostos{"cadastro1", 15, 6};
constexpr Destino kOutro{nullptr, 20, 4};  // the company register

}  // namespace

municipios::municipios() : ui::FormBase(QStringLiteral("municipios")) {
  setWindowTitle(QStringLiteral("Selecione um Municipio"));
  resize(720, 460);
  data1 = new db::DataControl(this);
  data1->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  auto* rotulo = b.add<QLabel>(QStringLiteral("Label1"));
  rotulo->setText(QStringLiteral("Municipio:"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"));
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"));
  DBGrid1->setDataSource(data1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Selecionado"));

  b.onChange(Text1, &municipios::Text1_Change);
  b.onClick(CommandXPFree1, &municipios::CommandXPFree1_Click);
  b.onDblClick(DBGrid1, &municipios::DBGrid1_DblClick);

  auto* layout = new QGridLayout(this);
  layout->addWidget(rotulo, 0, 0);
  layout->addWidget(Text1, 0, 1);
  layout->addWidget(DBGrid1, 1, 0, 1, 2);
  layout->addWidget(CommandXPFree1, 2, 1, Qt::AlignRight);
}

void municipios::Form_Load() {
  // The picker is modal: the form in hand now is the one that opened it.
  chamador_ = ui::forms().formatual();
  auditoria(QStringLiteral("Acessou"), windowTitle());
  Text1_Change();
}

void municipios::Form_Unload(int&) { auditoria(QStringLiteral("Saiu"), windowTitle()); }

void municipios::Text1_Change() { listamunicipios(*data1, Text1->text()); }

void municipios::CommandXPFree1_Click() { escolhe(); }
void municipios::DBGrid1_DblClick() { escolhe(); }

void municipios::escolhe() {
  db::RecordSet& rs = data1->recordset();
  const QModelIndex atual = DBGrid1->currentIndex();
  QString nome;
  estado().municipioescolhido = 0;
  if (atual.isValid() && atual.row() < rs.count()) {
    rs.setBookmark(atual.row());
    estado().municipioescolhido = rs[QStringLiteral("Município")].toDouble();
    nome = rs[QStringLiteral("Nome_Município")].text();
  }
  const QString codigo = QString::number(qint64(estado().municipioescolhido));
  if (auto* clientes = qobject_cast<cadastro*>(chamador_.data());
      clientes && clientes->objectName() == QLatin1String("cadastro")) {
    clientes->escreve(10, codigo);
    clientes->escreve(6, nome.toUpper());
  } else if (chamador_) {
    const Destino& d = chamador_->objectName() == QLatin1String(kPostos.formulario) ? kPostos : kOutro;
    if (auto* caixa = chamador_->control<QLineEdit>(QStringLiteral("t(%1)").arg(d.codigo))) caixa->setText(codigo);
    if (auto* caixa = chamador_->control<QLineEdit>(QStringLiteral("t(%1)").arg(d.cidade))) caixa->setText(nome.toUpper());
  }
  auditoria(QStringLiteral("Consultou ") + nome, windowTitle());
  closeForm();
}

}  // namespace registers
