#include "registers/cadserv/cadserv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>
#include <utility>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/cost_recalculation.h"
#include "registers/form_menus.h"
#include "registers/service_record.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// The list's headings, column by column of SERVICOS.
const char* const kTitulos[] = {"Código",    "Descrição", "Cap",    "Un",        "Tipo",        "Inspeção",    "Recarga",
                                "Teste",     "Pintura",   "Decap",  "Troca",     "Não Insp",    "RELACIONADO", "comissiona",
                                "desconto",  "LUCRO",     "Custo",  "Custo Ins", "Custo Teste", "SUBTIPO",     "Novo",
                                "Per Manut", "Per Teste", "Ingles", "Val Carga", "WEB",         "ncm",         "Custo troca"};

// A field with its caption above it.
QWidget* campo(QWidget* pai, std::initializer_list<QWidget*> partes) {
  auto* w = new QWidget(pai);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  for (QWidget* p : partes) l->addWidget(p);
  return w;
}

// What a cell of the list typed in place becomes, by its column's type;
// nothing for a text that is no value of the type.
std::optional<QVariant> valorcelula(const QString& coluna, const QString& texto) {
  const db::TableDef* tabela = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("SERVICOS"));
  const db::ColumnDef* c = tabela ? tabela->column(coluna) : nullptr;
  if (!c) return std::nullopt;
  switch (c->type) {
    case db::ColumnType::Bool: {
      const QString s = texto.trimmed().toUpper();
      if (s == QLatin1String("SIM") || s == QLatin1String("S") || s == QLatin1String("1")) return QVariant(true);
      if (s == QStringLiteral("NÃO") || s == QLatin1String("NAO") || s == QLatin1String("N") || s == QLatin1String("0"))
        return QVariant(false);
      return std::nullopt;
    }
    case db::ColumnType::Money:
    case db::ColumnType::Double: {
      if (texto.trimmed().isEmpty()) return QVariant();
      QVariant v = valorcaixa(texto, c->type == db::ColumnType::Money);
      if (!v.isValid()) return std::nullopt;
      return v;
    }
    default:
      return QVariant(texto);
  }
}

}  // namespace

cadserv::cadserv() : ui::FormBase(QStringLiteral("cadserv")) {
  setWindowTitle(QStringLiteral("PN"));
  resize(1280, 700);
  data2 = new db::DataControl(this);
  data4 = new db::DataControl(this);
  dat0 = new db::DataControl(this);
  for (db::DataControl* d : {data2, data4, dat0}) d->setConnectionKey(common::chave::BNC);

  auto* barra = new QMenuBar(this);
  QMenu* arq = barra->addMenu(QStringLiteral("&Opções"));
  arq->setObjectName(QStringLiteral("arq"));
  atuar = itemmenu(arq, "atuar", "Atualizar Valores de Custo", QKeySequence(Qt::Key_F8));
  exclui = itemmenu(arq, "exclui", "&Excluir", QKeySequence(Qt::Key_F5));
  servic = itemmenu(arq, "servic", "Lançar Composição do Servico", QKeySequence(Qt::Key_F6));
  salva = itemmenu(arq, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  sai = itemmenu(arq, "sai", "Sai&r", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  int legenda = 0;
  const auto rotulo = [&](const char* texto) {
    QLabel* l = b.add(L, legenda++, gr);
    l->setText(QString::fromUtf8(texto));
    return l;
  };
  const auto texto = [&](int i, int limite) {
    QLineEdit* e = b.add(t, i, gr);
    e->setMaxLength(limite);
    return e;
  };
  const auto numero = [&](int i) {
    ui::MaskedEdit* m = b.add(M, i, gr);
    // The prices and costs are amounts; the profit, periods, capacity and
    // charge validity numbers their columns hold.
    static const std::map<int, const char*> numeros{
        {6, "LUCRO"}, {11, "PERIODO DA INSP"}, {12, "PERIODO DO TESTE"}, {13, "CAPACIDADE"}, {14, "validade carga"}};
    if (const auto n = numeros.find(i); n != numeros.end())
      ui::setNumberBox(*m, QStringLiteral("mestre1"), QStringLiteral("SERVICOS"), QString::fromLatin1(n->second));
    else
      ui::setNumberBox(*m, ui::NumberBox::Amount);
    // A cleared replacement cost leaves the stored one as it was.
    if (i == 15) ui::setBlankKept(*m);
    m->setAlignment(Qt::AlignRight);
    m->setMinimumWidth(60);
    return m;
  };
  const auto preco = [&](int kind, int caixa) {
    QLabel* valor = rotulo("VALOR");
    QLabel* nome = b.add(Label1, kind, gr);
    nome->setText(QStringLiteral("Label1"));
    return campo(gr, {valor, nome, numero(caixa)});
  };

  // The fields in their entry order; the rows they sit in come after.
  QList<QWidget*> linha1, linha2, linha3, linha4;
  linha1 << campo(gr, {rotulo("Código"), texto(0, 5)}) << campo(gr, {rotulo("Descrição"), texto(1, 50)})
         << campo(gr, {rotulo("Em Inglês"), texto(2, 50)});
  linha2 << campo(gr, {rotulo("P Insp"), numero(11)}) << campo(gr, {rotulo("P. Test"), numero(12)})
         << campo(gr, {rotulo("Validade Carga"), numero(14)}) << campo(gr, {rotulo("Capac"), numero(13)});
  QLabel* unid = rotulo("Unid");
  c1 = b.add<QComboBox>(QStringLiteral("c1"), gr);
  c1->setEditable(true);
  QLabel* tipo = rotulo("TIPO");
  C = b.add<QComboBox>(QStringLiteral("C"), gr);
  C->setEditable(true);
  C->setMinimumWidth(90);
  linha2 << campo(gr, {unid, c1}) << campo(gr, {tipo, C});
  for (int k = 0; k < 4; ++k) linha2 << preco(k, k);
  linha3 << preco(4, 5) << preco(5, 4) << campo(gr, {rotulo("%Lucro Recarga"), numero(6)});
  QWidget* custoinspecao = campo(gr, {rotulo("Custo\nInspeção"), numero(8)});
  QWidget* custorecarga = campo(gr, {rotulo("Custo\nRecarga"), numero(7)});
  QWidget* custoteste = campo(gr, {rotulo("Custo\nTeste"), numero(9)});
  QWidget* venda = campo(gr, {rotulo("Valor\nVenda"), numero(10)});
  QWidget* ncm = campo(gr, {rotulo("Ncm"), texto(3, 9)});
  QWidget* referencia = campo(gr, {rotulo("Código de Referencia no Estoque"), texto(6, 5)});
  ch2 = b.add<QCheckBox>(QStringLiteral("ch2"), gr);
  ch2->setText(QStringLiteral("Desc. Autorizado"));
  ch1 = b.add<QCheckBox>(QStringLiteral("ch1"), gr);
  ch1->setText(QStringLiteral("Pagar Comissão"));
  CH = b.add<QCheckBox>(QStringLiteral("CH"), gr);
  CH->setText(QStringLiteral("Marcado Para Não Inspecionar"));
  CH->setMinimumWidth(CH->sizeHint().width());
  CH->setText(QStringLiteral("Marcar Para Não Inspecionar"));
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), gr);
  Check1->setText(QStringLiteral("Disponivel na Internet"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("?"));
  QWidget* custotroca = campo(gr, {rotulo("Custo\nTroca"), numero(15)});
  linha3 << custoinspecao << custorecarga << custoteste << custotroca << venda << ncm << referencia << CommandXPFree1;
  linha4 << ch2 << ch1 << CH << Check1;

  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), gr);
  table1->setDataSource(data2);

  // The pop-up list, placed over the lower left of the list. Nothing on
  // this form gives it lines, so it stays hidden rather than cover the list
  // with an empty panel.
  PN = b.add<ui::FloatingPanel>(QStringLiteral("PN"), this);
  LI = b.add<QListWidget>(QStringLiteral("LI"), PN);
  (new QVBoxLayout(PN))->addWidget(LI);
  PN->resize(220, 160);
  PN->hide();

  // The composition panel, hidden until "Lançar Composição do Servico".
  pan = b.add<ui::FloatingPanel>(QStringLiteral("pan"), this);
  pan->setCaption(QStringLiteral("Composição do Serviço"));
  auto* lancados = b.add<QGroupBox>(QStringLiteral("Frame1"), pan);
  lancados->setTitle(QStringLiteral("lançados"));
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), lancados);
  table3->setDataSource(data4);
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), lancados);
  table2->setDataSource(dat0);
  auto* digite = b.add<QLabel>(QStringLiteral("Label2"), pan);
  digite->setText(QStringLiteral("Digite:"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), pan);
  auto* selecione = b.add<QGroupBox>(QStringLiteral("Frame2"), pan);
  selecione->setTitle(QStringLiteral("Selecione"));
  b.add(op, 1, selecione)->setText(QStringLiteral("Produtos"));
  b.add(op, 0, selecione)->setText(QStringLiteral("Extras"));
  op[1]->setChecked(true);
  auto* recarga = b.add<QGroupBox>(QStringLiteral("Frame3"), selecione);
  recarga->setTitle(QStringLiteral("-"));
  b.add(opv, 0, recarga)->setText(QStringLiteral("Recarga"));
  b.add(opv, 1, recarga)->setText(QStringLiteral("Teste"));
  pan->resize(760, 500);
  pan->hide();

  // Handlers.
  b.onKeyPress(t, &cadserv::t_KeyPress);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(t, &cadserv::t_GotFocus);
  b.onLostFocus(t, &cadserv::t_LostFocus);
  b.onKeyPress(M, &cadserv::M_KeyPress);
  b.onKeyDown(M, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(M, [this](int Index) { ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText); });
  b.onKeyPress(C, &cadserv::C_KeyPress);
  b.onKeyPress(c1, &cadserv::c1_KeyPress);
  b.onLostFocus(C, [this] { C->setEditText(C->currentText().toUpper()); });
  b.onLostFocus(c1, [this] { c1->setEditText(c1->currentText().toUpper()); });
  b.onChange(CH, &cadserv::CH_Click);
  b.onDblClick(L, &cadserv::L_DblClick);
  b.onDblClick(LI, &cadserv::LI_DblClick);
  b.onKeyPress(LI, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) LI_DblClick();
  });
  b.onClick(CommandXPFree1, &cadserv::salva_Click);
  b.onClick(salva, &cadserv::salva_Click);
  b.onClick(sai, [this] { closeForm(); });
  b.onClick(atuar, &cadserv::atuar_Click);
  b.onClick(exclui, &cadserv::table1_DblClick);
  b.onDblClick(table1, &cadserv::table1_DblClick);
  b.onKeyPress(table1, &cadserv::table1_KeyPress);
  b.onClick(servic, &cadserv::servic_Click);
  b.onClick(op, &cadserv::op_Click);
  b.onChange(Text1, &cadserv::Text1_Change);
  b.onDblClick(table3, &cadserv::table3_DblClick);
  b.onKeyPress(table2, &cadserv::table2_KeyPress);
  b.onDblClick(table2, &cadserv::table2_DblClick);

  // The components' quantity changes in place.
  table2->setEditable({QStringLiteral("QUANTIDADE")}, [](const QString&, const QString& texto) -> std::optional<QVariant> {
    if (!security::direitos().podegravar) return std::nullopt;
    const std::optional<double> q = numerocaixa(texto);
    if (!q) return std::nullopt;
    return QVariant(*q);
  });

  // Layout.
  auto* campos = new QVBoxLayout;
  for (const QList<QWidget*>& linha : {linha1, linha2, linha3, linha4}) {
    auto* h = new QHBoxLayout;
    for (QWidget* w : linha) h->addWidget(w, w == linha1.value(1) || w == linha1.value(2) ? 3 : 1);
    h->addStretch(linha == linha4 ? 1 : 0);
    campos->addLayout(h);
  }
  auto* g = new QVBoxLayout(gr);
  g->addLayout(campos);
  g->addWidget(table1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);

  auto* s = new QGridLayout(selecione);
  s->addWidget(op[1], 0, 0);
  s->addWidget(op[0], 1, 0);
  s->addWidget(recarga, 0, 1, 2, 1);
  auto* r = new QVBoxLayout(recarga);
  r->addWidget(opv[0]);
  r->addWidget(opv[1]);
  auto* lan = new QVBoxLayout(lancados);
  lan->addWidget(table3, 1);
  lan->addWidget(table2, 1);
  auto* busca = new QHBoxLayout;
  busca->addWidget(digite);
  busca->addWidget(Text1, 1);
  busca->addWidget(selecione);
  auto* p = new QVBoxLayout(pan);
  p->addWidget(lancados, 1);
  p->addLayout(busca);
}

void cadserv::Form_Load() {
  security::frameLoad(*this);
  tiposvaziosavisado_ = false;
  const db::Connection& bnc = common::bnc();
  listatipos(false);
  ui::resumeNext([&] { mostralista(true); });
  common::limpatela(*this);
  common::shared().etapa = 1;
  listatipos(true);
  c1->clear();
  c1->addItems({QStringLiteral("KG"), QStringLiteral("LT"), QStringLiteral("M"), QStringLiteral("M²"), QStringLiteral("M³"),
                QStringLiteral("UN")});
  c1->setCurrentIndex(0);
  // The kind names head the price boxes.
  db::RecordSet& tipos = db::sharedRecordSet(QStringLiteral("rstiposervico"));
  tipos.close();
  ui::resumeNext([&] {
    listacomponentes(t[0]->text());
    tipos.open(bnc, QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id"));
    if (tipos.count() > 0)
      for (int k = 0; k < 6; ++k) Label1[k]->setText(tipos[QStringLiteral("SERVICO %1").arg(k + 1)].text());
  });
  PN->move(gr->x() + 20, height() - PN->height() - 20);
}

void cadserv::Form_Activate() {
  setWindowTitle(QStringLiteral("Cadastro de Serviços"));
  if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (!moldura->isMaximized()) moldura->showMaximized();
  } else if (!isMaximized()) {
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  common::barraprincipal(false);
  security::carregapermissoes(objectName());
  security::ponteiropadrao();
  // The list changes in place for a user who may save, but for its code
  // and description.
  QStringList editaveis;
  const db::TableDef* servicos = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("SERVICOS"));
  if (servicos && security::direitos().podegravar)
    for (size_t c = 2; c < servicos->columns.size(); ++c) editaveis << servicos->columns[c].name;
  table1->setEditable(editaveis, valorcelula);
  db::RecordSet& tipos = db::sharedRecordSet(QStringLiteral("rstiposervico"));
  const bool preenchida = tipos.isOpen() && tipos.count() > 0 && !tipos["SERVICO 1"].isNull() && !tipos["SERVICO 2"].isNull() &&
                          !tipos["ABREVIATURA 2"].isNull();
  // The empty kinds are told once a load, with where they are registered.
  if (preenchida)
    common::ajudageral(windowTitle());
  else if (!std::exchange(tiposvaziosavisado_, true))
    common::exibemensagem(common::comcaminho(QStringLiteral("A Tabela de Abreviaturas de Serviços Esta Vazia Por Favor "
                                                            "Preencha-a e Volte Aqui!"),
                                             common::caminhos::abreviaturas()),
                          48);
}

void cadserv::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void cadserv::Form_Unload(int&) {
  try {
    copiaservicos(common::bnc());
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
  security::frameUnload(*this);
}

void cadserv::mostralista(bool acentuado, const std::optional<QString>& codigo) {
  QList<ui::GridColumn> colunas;
  const db::TableDef* servicos = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("SERVICOS"));
  for (int i = 0; servicos && i < int(servicos->columns.size()) && i < int(std::size(kTitulos)); ++i) {
    ui::GridColumn c{servicos->columns[size_t(i)].name, QString::fromUtf8(kTitulos[i])};
    if (servicos->columns[size_t(i)].type == db::ColumnType::Bool) c.text = &ui::DataGrid::yesNo;
    colunas << c;
  }
  if (!acentuado && !colunas.isEmpty()) colunas[0].caption = QStringLiteral("Codigo");
  table1->setColumns(colunas, ui::DataGrid::Fields::All);
  listaservicos(*data2, codigo);
}

void cadserv::listatipos(bool fm200) {
  C->clear();
  ui::resumeNext([&] { C->addItems(tiposservicos(common::bnc())); });
  if (fm200) {
    C->addItem(QStringLiteral("FM200"));
    C->setCurrentIndex(0);
  } else {
    // Refilled after a save, the box stays blank.
    C->setCurrentIndex(-1);
    C->setEditText(QString());
  }
}

}  // namespace registers
