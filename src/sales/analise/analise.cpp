#include "sales/analise/analise.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/register_values.h"
#include "sales/due_analysis_record.h"
#include "security/rights.h"

namespace sales {
namespace {

const char* const kMeses[] = {"01-Janeiro", "02-Fevereiro", "03-Março",    "04-Abril",    "05-Maio",     "06-Junho",
                              "07-Julho",   "08-Agosto",    "09-Setembro", "10-Outubro", "11-Novembro", "12-Dezembro"};

}  // namespace

Analise::Analise() : ui::FormBase(QStringLiteral("Analise")) {
  setWindowTitle(QStringLiteral("Separar"));
  resize(1100, 640);
  Adodc1 = new db::DataControl(this);
  Adodc1->setConnectionKey(common::chave::BNC7);
  notas = new db::DataControl(this);
  notas->setConnectionKey(common::chave::BNC);
  Adodc2 = new db::DataControl(this);
  Adodc2->setConnectionKey(common::chave::BNC7);
  log = new db::DataControl(this);
  log->setConnectionKey(common::chave::BNC4);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("-"));
  auto* g = new QGridLayout;
  const auto rotulo = [&](const char* nome, const char* texto, int linha, int coluna) {
    auto* l = b.add<QLabel>(QString::fromLatin1(nome), gr);
    l->setText(QString::fromUtf8(texto));
    g->addWidget(l, linha, coluna);
    return l;
  };
  rotulo("Label2(0)", "Selecionar o Mês", 0, 0);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), gr);
  for (const char* m : kMeses) Combo1->addItem(QString::fromUtf8(m));
  g->addWidget(Combo1, 1, 0);
  rotulo("Label2(1)", "Selecionar o Vendedor", 0, 1);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), gr);
  g->addWidget(Combo2, 1, 1);
  rotulo("Label7", "Cidade", 0, 2);
  Combo3 = b.add<QComboBox>(QStringLiteral("Combo3"), gr);
  Combo3->setEditable(true);
  g->addWidget(Combo3, 1, 2);
  rotulo("Label8", "Bairro", 0, 3);
  Combo6 = b.add<QComboBox>(QStringLiteral("Combo6"), gr);
  Combo6->setEditable(true);
  g->addWidget(Combo6, 1, 3);
  rotulo("Label1", "Codigo ou Nome do cliente", 0, 4);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), gr);
  g->addWidget(Text1, 1, 4);
  CommandXPFree16 = b.add<QPushButton>(QStringLiteral("CommandXPFree16"), gr);
  CommandXPFree16->setText(QStringLiteral("Ok Processar"));
  g->addWidget(CommandXPFree16, 1, 5);
  CommandXPFree12 = b.add<QPushButton>(QStringLiteral("CommandXPFree12"), gr);
  CommandXPFree12->setText(QStringLiteral("Reiniciar o mês"));
  g->addWidget(CommandXPFree12, 1, 6);

  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), gr);
  CommandXPFree5->setText(QStringLiteral("Localizar Cliente"));
  g->addWidget(CommandXPFree5, 1, 7);
  CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), gr);
  CommandXPFree6->setText(QStringLiteral("Limpar pesquisa"));
  g->addWidget(CommandXPFree6, 0, 7);

  Label3 = rotulo("Label3",
                  "Caso Vc Não tenha Realizado Nenhuma Analise Realize uma antes de Iniciar (clique no botão fazer "
                  "agora)",
                  2, 0);
  Label3->setWordWrap(true);
  g->removeWidget(Label3);
  g->addWidget(Label3, 2, 0, 1, 4);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Fazer Agora"));
  g->addWidget(CommandXPFree1, 2, 4);
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), gr);
  CommandXPFree4->setText(QStringLiteral("Colocar as Descrições"));
  g->addWidget(CommandXPFree4, 2, 5, 1, 2);

  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), gr);
  ListView1->setColumns({{QStringLiteral("Codigo"), 70}, {QStringLiteral("Nome")}, {QStringLiteral("Valor")},
                         {QStringLiteral("-")}});
  ListView1->setCheckboxes(true);
  seletranf = b.add<QCheckBox>(QStringLiteral("seletranf"), gr);
  seletranf->setText(QStringLiteral("Marcar Tudo"));
  auto* ultima = b.add<QGroupBox>(QStringLiteral("Ultima"), gr);
  ultima->setTitle(QStringLiteral("Ultima Analise"));
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), ultima);
  DataGrid1->setDataSource(log);
  DataGrid1->setColumns({{QStringLiteral("usuario"), QStringLiteral("Usuário")},
                         {QStringLiteral("data"), QStringLiteral("Data"), 0, QStringLiteral("dd/mm/yyyy hh:mm:ss")}});
  (new QVBoxLayout(ultima))->addWidget(DataGrid1);
  ultima->setMaximumWidth(320);

  Command3 = b.add<QPushButton>(QStringLiteral("Command3"), gr);
  Command3->setText(QStringLiteral("Corrigir Cidades"));
  g->addWidget(Command3, 2, 7);
  montacidades();
  montacartao();
  montamail();
  montaimpressoes(g);

  auto* baixo = new QHBoxLayout;
  auto* lista = new QVBoxLayout;
  lista->addWidget(ListView1, 1);
  lista->addWidget(seletranf);
  baixo->addLayout(lista, 3);
  baixo->addWidget(ultima, 1);
  auto* v = new QVBoxLayout(gr);
  v->addLayout(g);
  v->addLayout(baixo, 1);

  b.onLostFocus(Combo3, &Analise::Combo3_LostFocus);
  b.onClick(CommandXPFree16, &Analise::CommandXPFree16_Click);
  b.onClick(CommandXPFree12, &Analise::CommandXPFree12_Click);
  b.onClick(CommandXPFree1, &Analise::CommandXPFree1_Click);
  b.onClick(CommandXPFree4, &Analise::CommandXPFree4_Click);
  b.onClick(CommandXPFree5, &Analise::CommandXPFree5_Click);
  b.onClick(CommandXPFree6, &Analise::CommandXPFree6_Click);
  b.onClick(seletranf, &Analise::seletranf_Click);
  b.onClick(Command3, &Analise::Command3_Click);
  b.onDblClick(ListView1, &Analise::ListView1_DblClick);
  b.onClick(OK, &Analise::OK_Click);
  b.onClick(CommandXPFree7, &Analise::CommandXPFree7_Click);
  b.onClick(CommandXPFree8, &Analise::CommandXPFree8_Click);
  b.onClick(CommandXPFree9, &Analise::CommandXPFree9_Click);
  b.onClick(CommandXPFree10, &Analise::CommandXPFree10_Click);
  b.onClick(CommandXPFree11, &Analise::CommandXPFree11_Click);
  b.onClick(Command2, &Analise::Command2_Click);
  connect(vbActiveContainer1, &ui::FloatingPanel::closed, this, [this] { vbActiveContainer1_Closed(); });
  connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int coluna) {
    if (coluna == 0 && !enchendo_) ListView1_ItemCheck(item);
  });
  connect(Text1, &QLineEdit::textEdited, this, [this](const QString& texto) {
    if (texto != texto.toUpper()) Text1->setText(texto.toUpper());
  });

  (new QVBoxLayout(this))->addWidget(gr);
}

void Analise::Form_Load() {
  mesescolhido = 0;
  Combo1->setCurrentIndex(-1);
  Combo6->clear();
  Combo3->clear();
  try {
    Combo2->clear();
    Combo2->addItem(QString());
    Combo2->addItems(entradasdevendedores(common::bnc()));
    log->setRecordSource(QStringLiteral("SELECT * FROM [analise] ORDER BY id DESC"));
    log->refresh();
    Combo3->addItem(QString());
    Combo3->addItems(cidadesdosclientes(common::bnc()));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
}

void Analise::Form_Activate() {
  setWindowTitle(QStringLiteral("Analise de Dados"));
  security::direitos().podeimprimir = true;
  if (mesescolhido != 0) Combo1->setCurrentIndex(mesescolhido);
  common::barraprincipal(false);
}

void Analise::Form_QueryUnload(int&, int) { common::barraprincipal(true); }

void Analise::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeForm();
    return;
  }
  ui::FormBase::keyPressEvent(event);
}

void Analise::Combo3_LostFocus() {
  if (Combo3->currentText().isEmpty()) return;
  Combo6->clear();
  Combo6->addItem(QString());
  try {
    Combo6->addItems(registers::bairrosdacidade(common::bnc(), Combo3->currentText()));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
}

void Analise::CommandXPFree16_Click() {
  const FiltroVencimentos f{Combo3->currentText(), Combo6->currentText(), Combo2->currentText(), Combo1->currentText(),
                            Text1->text()};
  try {
    listavencimentos(*Adodc2, f);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("A lista não foi lida: ") + platform::errorText(e), 48);
    return;
  }
  Enche_Grid();
}

void Analise::CommandXPFree5_Click() { CommandXPFree16_Click(); }

void Analise::CommandXPFree6_Click() {
  Text1->clear();
  Combo1->setCurrentIndex(0);
  CommandXPFree16_Click();
}

void Analise::CommandXPFree12_Click() {
  if (Combo1->currentText().isEmpty()) return;
  try {
    reiniciames(common::bnc7(), Combo1->currentText());
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O mês não foi reiniciado: ") + platform::errorText(e), 48);
    return;
  }
  CommandXPFree16_Click();
}

// The form loads no rights of its own: writes to the clients' rows need the
// client register's right to alter.
bool Analise::podealterarclientes() {
  if (security::direitosDe(QStringLiteral("cadastro")).podealterar) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  return false;
}

}  // namespace sales
