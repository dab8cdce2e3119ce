/*
 * Builds the form for the annex, loads the mapping of codes and types into it, checks codes as the
 * user leaves their boxes, and opens earlier annex files. The boxes live in sparse control arrays,
 * so the constant index tables tie together a box, its slot, its type label and its column in the
 * mapping row. Form_Load first gives the grids empty selections and then shows the mapping,
 * keeping the row's loaded state in mapeamento_. Code boxes and picker communicate through the
 * shared opcaoform, which has to be set before the picker opens.
 */
#include "workshop/anexop/anexop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/folders.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/data_control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/form_menus.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "workshop/anexo_p_record.h"

namespace workshop {

// Slot order: 0 BC direct, 1 BC indirect, 2 ABC, 3 CO2, 4 cartridges,
// 5 water direct, 6 water indirect, 7 foam direct, 8 foam indirect, 9 N2.
const int AnexoP::kServicos[10] = {84, 85, 78, 79, 86, 80, 81, 82, 83, 87};
// The boxes holding a material code, by their index in `t`: the BC, ABC, CO2, foam and nitrogen
// tabs. They must equal the `material` numbers in the constructor's tab table, since the handlers
// recognise a material box by this list.
const int AnexoP::kMateriais[5] = {15, 32, 41, 68, 77};
// The box for each code column, in the order of kColunasMapeamento: entry 3 is box 68, which
// therefore shows the value at index 3, the foam material. The first five are kMateriais, the
// other ten kServicos in slot order, and the length has to stay equal to ColunasCodigo.
const int AnexoP::kMapeamento[15] = {15, 32, 41, 68, 77, 84, 85, 78, 79, 86, 80, 81, 82, 83, 87};

namespace {

// Gives a grid its columns without rows: calculamanutencoes makes no row for an empty type, so
// none it produced matches.
const QString CorpoVazio = QStringLiteral("SELECT * FROM [corpo anexo p] where [TIPO] = '' ORDER BY [CARGA NOMINAL]");

// "." is what mostramapeamento puts in a box whose column is null, so it counts as no code, like
// an empty box.
bool semcodigo(const QString& s) { return s.isEmpty() || s == QLatin1String("."); }

// Describes one tab as data, so that a single loop can build the seven of them. The numbers are
// indexes into the form's control arrays: `material` into `t`, a slot into kServicos and Label5.
struct Aba {
  const char* legenda;
  int material;  // 0: none
  const char* prompt;
  std::vector<std::pair<const char*, int>> servicos;  // caption, slot
  // Caption and index in M, the array of figure boxes.
  std::vector<std::pair<const char*, int>> quantidades;
};

// For captions no handler needs to reach: they belong to their parent widget and enter no control
// array.
QLabel* rotulo(const QString& texto, QWidget* pai) { return new QLabel(texto, pai); }

}  // namespace

// Creates the controls first and ties the handlers near the end, once the boxes of `t` exist on
// the tabs and in the seal group. No data is read here; that is left to Form_Load.
AnexoP::AnexoP() : ui::FormBase(QStringLiteral("AnexoP")) {
  setWindowTitle(QStringLiteral("Arquivos Anexo P"));

  auto* barra = new QMenuBar(this);
  QMenu* optc = barra->addMenu(QStringLiteral("Opções"));
  optc->setObjectName(QStringLiteral("optc"));
  exporta = registers::itemmenu(optc, "exporta", "Exportar para Excel", QKeySequence(Qt::CTRL | Qt::Key_E));
  optc->addSeparator();
  fechar = registers::itemmenu(optc, "fechar", "Fechar", QKeySequence(Qt::Key_F12));

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("-"));
  auto* principal = new QVBoxLayout(gr);

  // The period, "Ok" and the earlier files.
  auto* topo = new QHBoxLayout;
  const char* periodo[] = {"Inicio:", "Final:"};
  // Boxes 0 and 1 of `t` hold the period, and t_LostFocus treats these two indexes as dates.
  for (int i = 0; i < 2; ++i) {
    QLabel* l = b.add(L, i, gr);
    l->setText(QString::fromUtf8(periodo[i]));
    topo->addWidget(l);
    QLineEdit* e = b.add(t, i, gr);
    e->setFixedWidth(100);
    topo->addWidget(e);
  }
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), gr);
  CommandXPFree3->setText(QStringLiteral("Ok"));
  topo->addWidget(CommandXPFree3);
  topo->addStretch();
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), gr);
  CommandXPFree4->setText(QStringLiteral("Consultar Arquivos Anteriores"));
  topo->addWidget(CommandXPFree4);
  principal->addLayout(topo);

  Label1 = b.add<QLabel>(QStringLiteral("Label1"), gr);
  Label1->setText(QStringLiteral("QUANTIDADE DE MANUTENÇÕES"));
  principal->addWidget(Label1);
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  principal->addWidget(SSTab1, 3);

  // Makes a data control owned by the form and bound to a connection by key. The key must fit the
  // table its list reads: BNC5 for the staged maintenance rows, BNC for agent purchases, BNC6 for
  // seals and BNC4 for orders.
  const auto controle = [this](const char* nome, const QString& chave) {
    auto* d = new db::DataControl(this);
    d->setObjectName(QString::fromLatin1(nome));
    d->setConnectionKey(chave);
    return d;
  };
  pqs1 = controle("pqs1", common::chave::BNC5);
  selos = controle("selos", common::chave::BNC6);
  pqs = controle("pqs", common::chave::BNC);
  co21 = controle("co21", common::chave::BNC5);
  co2 = controle("co2", common::chave::BNC);
  espuma1 = controle("espuma1", common::chave::BNC5);
  espuma = controle("espuma", common::chave::BNC);
  agua = controle("agua", common::chave::BNC5);
  ampolas = controle("ampolas", common::chave::BNC5);
  pqsabc1 = controle("pqsabc1", common::chave::BNC5);
  pqsabc = controle("pqsabc", common::chave::BNC);
  nitro2 = controle("nitro2", common::chave::BNC5);
  nitro = controle("nitro", common::chave::BNC);
  data1 = controle("data1", common::chave::BNC4);
  Adodc1 = controle("Adodc1", common::chave::BNC6);

  // The position in this table is the tab's index, and the two arrays of data controls below are
  // read with the same index; a tab moved here has to be moved there as well.
  const Aba abas[7] = {
      {"Pó Quimico BC",
       15,
       "Digite o Codigo de Serviço para:",
       {{"Press Direta", 0}, {"Press Indireta", 1}},
       {{"Quantidade reutilizada (kg) :", 2}, {"Quantidade consumida (kg):", 3}, {"Quantidade p/ descarte (kg):", 4}}},
      {"PÓ QUÍMICO ABC ",
       32,
       "Digite o Codigo de Serviço para PqsABC:",
       {{"ABC:", 2}},
       {{"Quantidade reutilizada (kg) :", 9}, {"Quantidade consumida (kg):", 10}, {"Quantidade p/ descarte (kg):", 11}}},
      {"DIÓXIDO DE CARBONO (CO2) ",
       41,
       "Digite o Codigo de Serviço para Co2:",
       {{"CO2:", 3}},
       {{"Quantidade consumida (kg):", 17}}},
      {"AMPOLAS DE DIÓXIDO DE CARBONO", 0, "Digite Um Codigo de Serviço para Ampolas:", {{"Ampolas:", 4}}, {}},
      {"ÁGUA ", 0, "Digite o Codigo de Serviço para:", {{"Press Direta", 5}, {"Press Indireta", 6}}, {}},
      {"ESPUMA MECÂNICA ", 68, "Digite o Codigo de Serviço para:", {{"Press Direta", 7}, {"Press Indireta", 8}}, {}},
      {"NITROGÊNIO /Gás Expelente / Ensaio Comp",
       77,
       "Digite o Codigo de Serviço para N2:",
       {{"N2", 9}},
       {{"Quantidade Consumida m3:", 45}, {"Total de consumo mensal:", 46}}},
  };
  db::DataControl* producao[7] = {pqs1, pqsabc1, co21, ampolas, agua, espuma1, nitro2};
  // The purchases grid of each tab: its index in DataGrid3 and its data control.
  const std::pair<int, db::DataControl*> compras[7] = {{0, pqs},      {2, pqsabc}, {3, co2},  {-1, nullptr},
                                                       {-1, nullptr}, {4, espuma}, {1, nitro}};
  for (int k = 0; k < 7; ++k) {
    const Aba& a = abas[k];
    QGroupBox* g = b.add(GroupXPFree1, k, SSTab1);
    SSTab1->addTab(g, QString::fromUtf8(a.legenda));
    auto* grade = new QGridLayout(g);
    int linha = 0;
    // The cartridge and water tabs have material 0 and get no product box, so their rows start one
    // line higher.
    if (a.material) {
      grade->addWidget(rotulo(QStringLiteral("Código Produto:"), g), linha, 0);
      QLineEdit* e = b.add(t, a.material, g);
      e->setMaxLength(5);
      e->setFixedWidth(70);
      grade->addWidget(e, linha++, 1);
    }
    QLabel* prompt = b.add(Label3, k, g);
    prompt->setText(QString::fromUtf8(a.prompt));
    grade->addWidget(prompt, linha, 0, 1, 2);
    QLabel* tipo = b.add(Label4, k, g);
    tipo->setText(QStringLiteral("Tipo"));
    // Shares the grid row of the prompt; that is why the line number advances here and not after
    // the prompt.
    grade->addWidget(tipo, linha++, 2);
    for (const auto& [legenda, slot] : a.servicos) {
      grade->addWidget(rotulo(QString::fromUtf8(legenda), g), linha, 0);
      // The box takes its index from kServicos while the label beside it takes the slot itself.
      // t_LostFocus walks the same link backwards to find the label for a box.
      QLineEdit* e = b.add(t, kServicos[slot], g);
      e->setMaxLength(5);
      e->setFixedWidth(70);
      grade->addWidget(e, linha, 1);
      QLabel* l = b.add(Label5, slot, g);
      l->setMinimumWidth(120);
      grade->addWidget(l, linha++, 2);
    }
    for (const auto& [legenda, indice] : a.quantidades) {
      grade->addWidget(rotulo(QString::fromUtf8(legenda), g), linha, 0, 1, 2);
      ui::MaskedEdit* m = b.add(M, indice, g);
      m->setFixedWidth(100);
      grade->addWidget(m, linha++, 2);
    }
    // The grids on the tab's right.
    auto* grades = new QVBoxLayout;
    grades->addWidget(rotulo(QStringLiteral("Quantidade Produzida"), g));
    ui::DataGrid* dg = b.add(DataGrid1, k, g);
    dg->setMinimumHeight(70);
    dg->setDataSource(producao[k]);
    grades->addWidget(dg, 1);
    if (k == 0) {
      auto* totais = new QHBoxLayout;
      for (int i = 0; i < 4; ++i) totais->addWidget(rotulo(QStringLiteral("Totais:"), g));
      grades->addLayout(totais);
    }
    if (compras[k].second) {
      grades->addWidget(rotulo(QStringLiteral("Aquisição Agente Exintor"), g));
      ui::DataGrid* cg = b.add(DataGrid3, compras[k].first, g);
      cg->setMinimumHeight(55);
      cg->setDataSource(compras[k].second);
      grades->addWidget(cg, 1);
    }
    // The span takes in the rows used on the left plus the stretching row under them. The BC tab
    // uses seven (product, prompt, two services, three figures), so its grids span eight, rows 0
    // to 7.
    grade->addLayout(grades, 0, 3, std::max(linha, 1) + 1, 1);
    grade->setRowStretch(linha, 1);
    grade->setColumnStretch(3, 1);
  }

  // The seals and the orders finalised.
  auto* direita = new QHBoxLayout;
  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  GroupXPFree2->setTitle(QStringLiteral("Selo de Identificação da Conformidade - Inmetro"));
  auto* s = new QGridLayout(GroupXPFree2);
  s->addWidget(rotulo(QStringLiteral("Lotes recebidos no Período"), GroupXPFree2), 0, 0);
  DataGrid4 = b.add<ui::DataGrid>(QStringLiteral("DataGrid4"), GroupXPFree2);
  DataGrid4->setMinimumHeight(60);
  DataGrid4->setDataSource(Adodc1);
  s->addWidget(DataGrid4, 1, 0, 4, 1);
  // Puts a caption from the L array in column 1; the box that belongs to it is added on the same
  // row by the caller.
  const auto caixaselo = [&](int indiceL, const char* legenda, int linha) {
    QLabel* l = b.add(L, indiceL, GroupXPFree2);
    l->setText(QString::fromUtf8(legenda));
    s->addWidget(l, linha, 1);
  };
  caixaselo(5, "Quant. utilizada no Período:", 0);
  s->addWidget(b.add(M, 0, GroupXPFree2), 0, 2);
  caixaselo(6, "Nº Inicial/Final:", 1);
  s->addWidget(b.add(t, 11, GroupXPFree2), 1, 2);
  s->addWidget(b.add(t, 12, GroupXPFree2), 1, 3);
  caixaselo(7, "Quant. Inutilizada no Período:", 2);
  s->addWidget(b.add(M, 1, GroupXPFree2), 2, 2);
  // The period's figures go to the sheet, none to a column: the seals are
  // counted as a seal's number is (an integer), the agents weighed as the
  // stock's quantities are (a double).
  for (ui::MaskedEdit* e : M) ui::setNumberBox(*e, db::ColumnType::Double);
  // Follows the loop over the whole array, because it replaces the kind just given to these two
  // boxes; in the other order the seal counts would end up as doubles. Both have to wait until the
  // last box of M has been created.
  for (ui::MaskedEdit* e : {M[0], M[1]}) ui::setNumberBox(*e, db::ColumnType::Int32);
  caixaselo(8, "Nº :", 3);
  DataGrid5 = b.add<ui::DataGrid>(QStringLiteral("DataGrid5"), GroupXPFree2);
  DataGrid5->setMinimumHeight(50);
  DataGrid5->setDataSource(selos);
  s->addWidget(DataGrid5, 3, 2, 2, 2);
  s->setColumnStretch(0, 1);
  direita->addWidget(GroupXPFree2);
  GroupXPFree3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), gr);
  GroupXPFree3->setTitle(QStringLiteral("Ordens de Serviço Finalizadas no Periodo"));
  auto* o = new QVBoxLayout(GroupXPFree3);
  o->addWidget(rotulo(QStringLiteral("Ordens de Serviço"), GroupXPFree3));
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), GroupXPFree3);
  DataGrid2->setMinimumHeight(60);
  DataGrid2->setDataSource(data1);
  o->addWidget(DataGrid2);
  direita->addWidget(GroupXPFree3, 1);
  principal->addLayout(direita, 2);

  auto* base = new QHBoxLayout;
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Exportar para Excel"));
  base->addWidget(CommandXPFree2);
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), gr);
  Option1->setText(QStringLiteral("Colocar O Numero da O.S"));
  base->addWidget(Option1);
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), gr);
  Option2->setText(QStringLiteral("Colocar O Numero da O.P"));
  base->addWidget(Option2);
  base->addStretch();
  // Index 1 is the value CommandXPFree1_Click tests before it closes the form.
  QPushButton* fecha = b.add(CommandXPFree1, 1, gr);
  fecha->setText(QStringLiteral("Fechar"));
  base->addWidget(fecha);
  principal->addLayout(base);

  // The earlier annex files, over the form until its close box hides it.
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), this);
  vbActiveContainer1->setCaption(QStringLiteral("Arquivos Anexo P"));
  auto* painel = new QVBoxLayout(vbActiveContainer1);
  File1 = b.add<QListWidget>(QStringLiteral("File1"), vbActiveContainer1);
  painel->addWidget(File1);
  vbActiveContainer1->resize(360, 300);
  vbActiveContainer1->hide();

  // Enter the period and confirm it: the focus goes from the start date to the end date and on to
  // "Ok".
  setTabOrder(t[0], t[1]);
  setTabOrder(t[1], CommandXPFree3);

  // The three handlers serve the whole `t` array and receive the box's index, from which they tell
  // dates, materials and services apart.
  b.onGotFocus(t, &AnexoP::t_GotFocus);
  b.onKeyPress(t, &AnexoP::t_KeyPress);
  b.onLostFocus(t, &AnexoP::t_LostFocus);
  b.onClick(CommandXPFree1, &AnexoP::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &AnexoP::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &AnexoP::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &AnexoP::CommandXPFree4_Click);
  b.onDblClick(File1, &AnexoP::File1_DblClick);
  b.onClick(exporta, &AnexoP::CommandXPFree2_Click);
  b.onClick(fechar, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1320, 670);
}

// The mapping is shown last, after the screen reset and after the grids have their columns. An
// error stops the sequence: if an earlier step fails, mostramapeamento isn't reached and the boxes
// show no codes.
void AnexoP::Form_Load() {
  common::limpatela(*this);
  Option1->setChecked(true);
  SSTab1->setCurrentIndex(0);
  // Advanced before each stage, so that the error message can tell which one failed: 1 the
  // maintenance grids, 2 the purchase grids, 3 the mapping.
  int passo = 1;
  try {
    for (db::DataControl* d : {pqs1, pqsabc1, espuma1, agua, ampolas, nitro2, co21}) {
      d->setRecordSource(CorpoVazio);
      d->refresh();
    }
    passo = 2;
    // One selection serves the five purchase grids, since at this point they need the columns and
    // no rows.
    const FonteAnexoP vazia = fontecomprasvazia();
    for (db::DataControl* d : {pqs, pqsabc, co2, espuma, nitro}) {
      d->setRecordSource(vazia.sql, vazia.params);
      d->refresh();
    }
    passo = 3;
    mostramapeamento();
  } catch (const std::exception& e) {
    registers::avisaerro(passo, e);
  }
}

// Reads the mapping row, which carregamapeamento makes first if the table is empty, and keeps its
// loaded state. gravamapeamento takes such a state to tell the user's changes from those of
// another station.
void AnexoP::mostramapeamento() {
  const MapeamentoAnexoP m = carregamapeamento(common::bnc5());
  mapeamento_ = m.lido;
  // A null column shows as "."; a column holding an empty text shows as an empty box, so the two
  // remain distinct on screen.
  for (int i = 0; i < ColunasCodigo; ++i) t[kMapeamento[i]]->setText(m.valores[size_t(i)].value_or(QStringLiteral(".")));
  // The types follow the fifteen codes: slot 2, the ABC one, reads index 17, tipoprod2. A null
  // type shows as an empty label, not as ".".
  for (int i = 0; i < ColunasTipo; ++i) Label5[i]->setText(m.valores[size_t(ColunasCodigo + i)].value_or(QString()));
}

// The form loads no rights: none of its actions needs one.
void AnexoP::Form_Activate() { setWindowTitle(QStringLiteral("Anexo P")); }

void AnexoP::t_GotFocus(int Index) { ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength); }

// Enter in an empty code box opens the picker in place of the usual key handling; other keys, and
// Enter in a box with text, go on to frameKeyPress.
void AnexoP::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn && t[Index]->text().isEmpty()) {
    const bool material = std::find(std::begin(kMateriais), std::end(kMateriais), Index) != std::end(kMateriais);
    // This range covers exactly the ten boxes of kServicos; a service box numbered outside it
    // would not open the picker on Enter.
    const bool servico = Index >= 78 && Index <= 87;
    if (material || servico) {
      // Consumes the key, so that the Enter that opened the picker isn't handled again as an
      // ordinary one.
      KeyAscii = 0;
      // Tells the picker what to offer, "2" for materials and "1" for services. The value is
      // shared state, so it is set right before the call.
      common::shared().opcaoform = material ? QStringLiteral("2") : QStringLiteral("1");
      t[Index]->setText(common::escolheproduto(t[Index]));
      // The focus goes back to the box, so the chosen code is checked, and a service's type filled
      // in, when the user leaves it and t_LostFocus runs.
      t[Index]->setFocus();
      return;
    }
  }
  security::frameKeyPress(*this, KeyAscii);
}

// Formats the two dates and checks the codes; the remaining boxes are left alone. A service code
// that is found also fills in the equipment type beside it, while a code not found is reported and
// cleared.
void AnexoP::t_LostFocus(int Index) {
  if (Index == 0 || Index == 1) {
    QString texto = t[Index]->text();
    t[Index]->setText(common::formatadata(texto));
    return;
  }
  const bool material = std::find(std::begin(kMateriais), std::end(kMateriais), Index) != std::end(kMateriais);
  // Points into kServicos, so its distance from the start is the slot: box 79 is entry 3, which
  // leads to Label5[3], the CO2 type.
  const int* servico = std::find(std::begin(kServicos), std::end(kServicos), Index);
  if (!material && servico == std::end(kServicos)) return;
  QLineEdit* caixa = t[Index];
  if (semcodigo(caixa->text())) return;
  if (caixa->text().size() == 2) {
    // Two characters open the picker: a material level, or every service.
    common::shared().opcaoform = material ? caixa->text() : QStringLiteral("1");
    caixa->setText(common::escolheproduto(caixa));
    caixa->setFocus();
  }
  // Asked a second time because the picker may have changed the text; if it came back empty or as
  // ".", there is nothing to look up.
  if (semcodigo(caixa->text())) return;
  const QString titulo = common::shared().titulomsg;
  try {
    if (material) {
      // For a material it matters only that the product exists; nothing of the record is shown.
      if (!registers::leproduto(common::bnc(), caixa->text())) {
        ui::dialogs().msgBox(QStringLiteral("Produto Não Cadastrado!!"), ui::vbExclamation, titulo);
        caixa->clear();
      }
    } else if (const std::optional<registers::Servico> s = registers::leservico(common::bnc(), caixa->text())) {
      Label5[int(servico - std::begin(kServicos))]->setText(s->tipo);
    } else {
      ui::dialogs().msgBox(QStringLiteral("Serviço Não Cadastrado!!"), ui::vbExclamation, titulo);
      caixa->clear();
    }
  } catch (const std::exception& e) {
    // Step 4 continues the numbering of Form_Load, so a failed lookup can be told from a failed
    // load.
    registers::avisaerro(4, e);
  }
}

void AnexoP::CommandXPFree1_Click(int Index) {
  if (Index == 1) closeForm();
}

// The parts are joined as they stand, so pastadados and pastadocumentos must bring their own
// separators.
QString AnexoP::pastaanexos() {
  const core::StartupState& st = core::startup();
  return st.pastadados + st.pastadocumentos + QStringLiteral("anexop");
}

// Tries the documents folder of the data first and the "documentos" folder beside the program
// second, so a template placed with the data takes precedence. Gives an empty text when neither
// holds the file.
QString AnexoP::modeloanexo() {
  const core::StartupState& st = core::startup();
  const QString nome = QStringLiteral("anexo_p.xlsx");
  for (const QString& pasta :
       {st.pastadados + st.pastadocumentos, QCoreApplication::applicationDirPath() + QStringLiteral("/documentos/")}) {
    const QFileInfo f(pasta + nome);
    if (f.isFile()) return f.absoluteFilePath();
  }
  return {};
}

// Lists the annex workbooks in name order, ignoring case. The pattern accepts names as nomeanexop
// builds them, such as ANEXO_P0125A0325.XLSX, because QDir matches name filters without regard to
// case. As the names begin with month and year, the order is by month before year.
void AnexoP::listaarquivos(const QString& selecionar) {
  File1->clear();
  const QDir pasta(pastaanexos());
  const QFileInfoList arquivos =
      pasta.entryInfoList({QStringLiteral("anexo_p*.xls*")}, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& f : arquivos) {
    File1->addItem(f.fileName());
    // Selects the named file if it is present, whatever its case; with an empty name no row is
    // chosen here.
    if (!selecionar.isEmpty() && f.fileName().compare(selecionar, Qt::CaseInsensitive) == 0)
      File1->setCurrentRow(File1->count() - 1);
  }
}

// Creates the folder if needed and reads it afresh at each click, so files added since the last
// look appear. Raising the panel brings it in front of the group box that fills the form.
void AnexoP::CommandXPFree4_Click() {
  common::criapasta(pastaanexos());
  listaarquivos();
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
}

// Checks the name against the list's own pattern before building a path from it, then checks the
// file itself. A name that fails either check is ignored without a message.
void AnexoP::File1_DblClick() {
  const QListWidgetItem* item = File1->currentItem();
  if (!item) return;
  const QString nome = item->text();
  // Only a workbook of the annex folder itself opens.
  if (!common::nomedearquivo(nome) || !QDir::match(QStringLiteral("anexo_p*.xls*"), nome)) return;
  const QString caminho = pastaanexos() + u'/' + nome;
  const QFileInfo f(caminho);
  // The list may be older than the folder: the file can have been deleted or replaced by a link
  // since it was read, so this is asked again at the moment of opening.
  if (!f.isFile() || f.isSymLink() || !common::dentrodapasta(caminho, pastaanexos())) return;
  ui::shell().openDocument(f.absoluteFilePath());
}

}  // namespace workshop
