/*
 * Runs the entry screen that keeps, for each service order, one inspection header and the tests of
 * its components. Losing focus drives it: t_LostFocus tidies the box just left and, by its index,
 * looks the order up through consulta, saves the header, opens the equipment picker or writes a
 * test. Data controls carry query results into the grids, and double clicks carry a row back into
 * the boxes. cabecalho_ and ensaio_ remember which stored rows the boxes came from, so a save can
 * hand over the row it started from.
 */
#include "workshop/vistorias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <optional>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "registers/client_record.h"
#include "registers/form_menus.h"
#include "registers/list_row_record.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/vistoria_record.h"

namespace workshop {
namespace {

// An invalid date becomes an empty text, so a stored row without a date shows a blank box.
QString textodata(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A test is its order, component and cylinder together.
QString chavedoensaio(const QString& ordem, const QString& equipamento, const QString& cilindro) {
  // The line break keeps the parts apart: component "AB" with cylinder "1" and component "A" with
  // cylinder "B1" would otherwise both end in "AB1". Loading, saving and deleting a test must all
  // build the key here, or a loaded test is not recognised later.
  return ordem + u'\n' + equipamento + u'\n' + cilindro;
}

// Text that cannot be read as a date gives no value, which salvar_Click treats as a missing date.
// The time part is dropped.
std::optional<QDate> datadacaixa(const QLineEdit* caixa) {
  const std::optional<QDateTime> d = common::readDayMonthYear(caixa->text());
  if (!d) return std::nullopt;
  return d->date();
}

void avisa(const char* texto) { common::exibemensagem(QString::fromUtf8(texto), 48, common::shared().titulomsg); }

// A box of the form: index, label, length (0: none).
struct Campo {
  // The index in the control array t, and so the number t_LostFocus switches on: changing it moves
  // the lookup or the save to another box.
  int indice;
  const char* legenda;
  int tamanho;
};
constexpr Campo kCabecalho[] = {{0, "Ordem de Servico", 13}, {1, "Entrada", 10}, {2, "Saída", 10},
                                {3, "Responsável", 35},      {4, "Codigo", 5},   {5, "Cliente", 60},
                                {6, "Endereço", 60}};

}  // namespace

// Widgets are built first and events wired after, because the wiring loops over t: a box added
// later would miss the Enter, arrow and selection handling.
inspecoes::inspecoes() : ui::FormBase(QStringLiteral("inspecoes")) {
  // The design caption, which the opening audit row names; activation
  // gives the working one.
  setWindowTitle(QStringLiteral("Pan1"));
  // These exist before the grids, which are bound to them as they are created.
  data1 = new db::DataControl(this);
  data2 = new db::DataControl(this);
  data4 = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salvar = registers::itemmenu(opc, "salvar", "&Salvar", QKeySequence(Qt::Key_F2));
  excluir = registers::itemmenu(opc, "excluir", "&Excluir", QKeySequence(Qt::Key_F5));
  opc->addSeparator();
  imprimir = registers::itemmenu(opc, "imprimir", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  opc->addSeparator();
  fechar = registers::itemmenu(opc, "fechar", "&Fechar", QKeySequence(Qt::Key_F12));

  ui::FormBuilder b(*this);
  int rotulo = 0;
  const auto legenda = [&](QWidget* pai, const char* texto) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulo), pai);
    l->setText(QString::fromUtf8(texto));
    return l;
  };

  // The header: order, dates and responsible on the first line, the
  // client's code, name and address, filled by the program, below.
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  for (int i = 0; i < int(std::size(kCabecalho)); ++i) {
    const Campo& k = kCabecalho[i];
    QLabel* l = legenda(gr, k.legenda);
    QLineEdit* e = b.add(t, k.indice, gr);
    e->setMaxLength(k.tamanho);
    // Entries 0 to 3 share row 0 as pairs, so entry 2 has its label in column 4 and its box in
    // column 5. Entries 4 to 6 take rows 1 to 3, their boxes spanning the remaining seven columns.
    const int linha = i < 4 ? 0 : i - 3;
    const int coluna = i < 4 ? i * 2 : 0;
    g->addWidget(l, linha, coluna);
    g->addWidget(e, linha, coluna + 1, 1, i < 4 ? 1 : 7);
  }
  // Disabled boxes take no focus, so moving on from the responsible box skips them.
  for (int i = 4; i <= 6; ++i) t[i]->setEnabled(false);

  // The component entry, in its tab order.
  Frame3D1 = b.add<QGroupBox>(QStringLiteral("Frame3D1"));
  auto* f1 = new QGridLayout(Frame3D1);
  f1->addWidget(legenda(Frame3D1, "Componente"), 0, 0);
  c1 = b.add<QComboBox>(QStringLiteral("c1"), Frame3D1);
  c1->setEditable(true);
  // The order of the items matters: c1_LostFocus passes the index of a found entry to
  // pressaodocomponente, so the items must not be sorted apart from componentes().
  for (const Componente& k : componentes()) c1->addItem(QString::fromUtf8(k.nome));
  c1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  f1->addWidget(c1, 1, 0);
  f1->addWidget(legenda(Frame3D1, "Pressão Ens."), 0, 1);
  c = b.add<QComboBox>(QStringLiteral("c"), Frame3D1);
  c->setEditable(true);
  // The index that pressaodocomponente returns is applied to this combo, so its items must stay in
  // the order of pressoes().
  for (const char* p : pressoes()) c->addItem(QString::fromUtf8(p));
  c->setMinimumContentsLength(8);
  f1->addWidget(c, 1, 1);
  constexpr Campo kComponente[] = {{7, "Press Res.", 0}, {8, "Insp. Dimensional", 0}, {9, "Cilindro", 15}, {10, "Resp.", 30}};
  for (int i = 0; i < int(std::size(kComponente)); ++i) {
    f1->addWidget(legenda(Frame3D1, kComponente[i].legenda), 0, 2 + i);
    QLineEdit* e = b.add(t, kComponente[i].indice, Frame3D1);
    // Length 0 leaves Qt's default limit of 32767, which also keeps these boxes out of the
    // widening below, meant for lengths up to 20.
    if (kComponente[i].tamanho > 0) e->setMaxLength(kComponente[i].tamanho);
    f1->addWidget(e, 1, 2 + i);
  }
  f1->addWidget(legenda(Frame3D1, "Insp Visual"), 0, 6);
  b.add(Ch, 0, Frame3D1)->setText(QStringLiteral("Sim"));
  f1->addWidget(Ch[0], 1, 6);
  f1->addWidget(legenda(Frame3D1, "Resultado"), 0, 7);
  b.add(Ch, 1, Frame3D1)->setText(QStringLiteral("Aprovado"));
  f1->addWidget(Ch[1], 1, 7);
  // A new test starts as passed and approved; limpacomponente restores the same state after each
  // save.
  for (QCheckBox* k : Ch) k->setChecked(true);

  // The order's component tests, and the picker of its equipment over them.
  Frame3D2 = b.add<QGroupBox>(QStringLiteral("Frame3D2"));
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), Frame3D2);
  table1->setDataSource(data2);
  table1->setColumns({{QStringLiteral("EQUIPAMENTO"), QStringLiteral("Componente"), 300},
                      {QStringLiteral("PRESSAO ENSAIO"), QStringLiteral("Pressão Ens.")},
                      {QStringLiteral("PRESSAO RES"), QStringLiteral("Press Res.")},
                      {QStringLiteral("INSP DIMENSIONAL"), QStringLiteral("Insp. Dimensional")},
                      {QStringLiteral("APROVADO"), QStringLiteral("Aprovado"), 0, {}, ui::DataGrid::yesNo},
                      {QStringLiteral("INSP VISUAL"), QStringLiteral("Insp Visual"), 0, {}, ui::DataGrid::yesNo},
                      {QStringLiteral("CILINDRO"), QStringLiteral("Cilindro")},
                      {QStringLiteral("RESPONSAVEL"), QStringLiteral("Resp.")}});
  (new QVBoxLayout(Frame3D2))->addWidget(table1);
  // The panel is a child of the form and stands in no layout, so it floats over the grids and
  // t_LostFocus has to place it before showing it.
  Pan1 = b.add<ui::FloatingPanel>(QStringLiteral("Pan1"), this);
  Pan1->setCaption(QStringLiteral("Equipamentos da Ordem"));
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), Pan1);
  table3->setDataSource(data4);
  table3->setColumns({{QStringLiteral("NUMERO NO CLIENTE"), QStringLiteral("Cilindro")},
                      {QStringLiteral("CODIGO EXTINTOR"), QStringLiteral("Código")},
                      {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                      {QStringLiteral("CAPACIDADE NORMAL"), QStringLiteral("Capacidade")},
                      {QStringLiteral("NUMERO FABRICANTE"), QStringLiteral("Patrimônio")},
                      {QStringLiteral("MARCA/FABRICANTE"), QStringLiteral("Marca")},
                      {QStringLiteral("MES/ANO FABRICACAO"), QStringLiteral("Fabricação")},
                      {QStringLiteral("NUMERO DO SELO"), QStringLiteral("Selo")}});
  (new QVBoxLayout(Pan1))->addWidget(table3);
  Pan1->resize(720, 300);
  Pan1->hide();

  // The order picker.
  PAN = b.add<ui::FloatingPanel>(QStringLiteral("PAN"), this);
  PAN->setCaption(QStringLiteral("Ordens de Serviço"));
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), PAN);
  table2->setDataSource(data1);
  table2->setColumns({{QStringLiteral("NUMERO RETIRADA"), QStringLiteral("Ordem")},
                      {QStringLiteral("NOME DO CLIENTE"), QStringLiteral("Cliente"), 300},
                      {QStringLiteral("DATA ENTRADA"), QStringLiteral("Entrada"), 0, QStringLiteral("dd/mm/yyyy")},
                      {QStringLiteral("DATA SAIDA"), QStringLiteral("Saída"), 0, QStringLiteral("dd/mm/yyyy")}});
  (new QVBoxLayout(PAN))->addWidget(table2);
  PAN->resize(640, 320);
  PAN->hide();

  // Keys: Enter moves on as Tab in the boxes and the combos, the arrows
  // move on in the boxes, and entering a box selects up to its length.
  const auto enter = [](int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  };
  for (QLineEdit* e : t) {
    b.onKeyPress(e, enter);
    b.onKeyDown(e, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
    security::frameSelectOnFocus(b, e);
  }
  // A short box shows its whole length.
  for (QLineEdit* e : t)
    if (e->maxLength() <= 20) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(e->maxLength(), u'0')) + 16);
  b.onKeyPress(c1, enter);
  b.onKeyPress(c, enter);
  // One handler serves the whole array and is told the index of the box that lost focus.
  b.onLostFocus(t, &inspecoes::t_LostFocus);
  b.onLostFocus(c1, &inspecoes::c1_LostFocus);
  b.onLostFocus(c, &inspecoes::c_LostFocus);
  b.onDblClick(table1, &inspecoes::table1_DblClick);
  b.onDblClick(table2, &inspecoes::table2_DblClick);
  b.onDblClick(table3, &inspecoes::table3_DblClick);
  // Enter picks the row just as a double click does, so an order can be chosen without the mouse.
  b.onKeyDown(table2, [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) table2_DblClick();
  });
  b.onKeyDown(table3, [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) table3_DblClick();
  });
  b.onClick(salvar, &inspecoes::salvar_Click);
  b.onClick(excluir, &inspecoes::excluir_Click);
  b.onClick(imprimir, &inspecoes::imprimir_Click);
  b.onClick(fechar, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  layout->addWidget(Frame3D1);
  // The stretch gives the spare height of the window to the list of tests.
  layout->addWidget(Frame3D2, 1);
  resize(1100, 620);
}

// A failed listing is reported, yet the form is still cleared and set up, so it opens with empty
// lists.
void inspecoes::Form_Load() {
  try {
    // Nothing is listed until an order is looked up.
    listacomponentes(*data2, QString());
    listaequipamentosordem(*data4, QString());
  } catch (const std::exception& e) {
    // Each catch in this form passes a different number, here 1, which tells the failing steps
    // apart; a new catch needs a number not yet used.
    registers::avisaerro(1, e);
  }
  common::limpatela(*this);
  PAN->hide();
  security::frameLoad(*this);
}

void inspecoes::Form_Activate() {
  // The audit row of excluir_Click takes its window name from this title, so changing the text
  // changes what is recorded there.
  setWindowTitle(QStringLiteral("Ensaio de Recebimento"));
  security::frameActivate(*this, gr);
}

// The form records no closing row.
void inspecoes::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// The text is normalised before any decision, so the emptiness tests below see the tidied text and
// not what was typed.
void inspecoes::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if ((Index == 1 || Index == 2) && !t[Index]->text().isEmpty()) {
    QString data = t[Index]->text();
    t[Index]->setText(common::formatadata(data));
  }
  switch (Index) {
    case 9:
      // A filled cylinder needs no help; an empty one opens the picker with the equipment of the
      // order now in t(0).
      if (!t[9]->text().isEmpty()) return;
      try {
        listaequipamentosordem(*data4, t[0]->text());
      } catch (const std::exception& e) {
        registers::avisaerro(2, e);
        return;
      }
      // Centres the panel on the form and holds it at 0 when the form is smaller: 1100 by 620
      // gives x 190 and y 160, while a width of 600 would give -60 and so 0.
      Pan1->move(qMax(0, (width() - Pan1->width()) / 2), qMax(0, (height() - Pan1->height()) / 2));
      Pan1->show();
      Pan1->raise();
      table3->setFocus();
      return;
    case 0:
      consulta();
      return;
    case 3:
      // Runs however the box is left, by key or by mouse, so the checks in salvar_Click may send
      // the focus elsewhere.
      salvar_Click();
      return;
    case 10:
      // An empty responsible writes nothing, so the entry can be walked through or left half
      // filled without storing a test.
      if (!t[10]->text().isEmpty()) gravacomponente();
      return;
    default:
      return;
  }
}

// Has three ends: no number opens the order picker, an unknown number is refused, and a known one
// fills the header and the test list. salvar_Click also calls it to show the stored header again
// after a conflict.
void inspecoes::consulta() {
  const QString ordem = t[0]->text();
  try {
    if (ordem.isEmpty()) {
      listaordensprincipais(*data1);
      PAN->move(qMax(0, (width() - PAN->width()) / 2), qMax(0, (height() - PAN->height()) / 2));
      PAN->show();
      PAN->raise();
      table2->setFocus();
      return;
    }
    // The order must exist on bnc4 before its inspection is looked for on bnc6, so no header is
    // begun for an unknown number.
    const std::optional<DatasOrdem> datas = ordemprincipal(common::bnc4(), ordem);
    if (!datas) {
      common::exibemensagem(QStringLiteral("Ordem de Serviço não Cadastrada!"), 0, QString());
      t[0]->setFocus();
      return;
    }
    if (const std::optional<Inspecao> i = leinspecao(common::bnc6(), ordem)) {
      // The sequence is the box order: item k goes to t(k + 1), so entrada lands in t(1) and
      // endereco in t(6).
      const QString valores[] = {textodata(i->entrada), textodata(i->saida), i->responsavel, i->cliente, i->nome, i->endereco};
      for (int k = 0; k < 6; ++k) t[k + 1]->setText(valores[k]);
      // Keeps the row as it was read, under its order number, for the comparison made when the
      // header is saved.
      cabecalho_.loaded(ordem, i->lido);
    } else {
      // A first inspection begins with the order's dates.
      t[1]->setText(textodata(datas->entrada));
      t[2]->setText(textodata(datas->saida));
      for (int k = 3; k <= 6; ++k) t[k]->clear();
      // No stored row exists yet, so just the order number is noted and the first save has no
      // earlier row to compare with.
      cabecalho_.opened(ordem);
    }
    listacomponentes(*data2, ordem);
    // The client is the one whose code begins the order number.
    t[4]->setText(ordem);
    db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    // The code is read back from t(4) because that box holds 5 characters and cuts what it is
    // given: order 1234500017 leaves 12345. Widening the box would break this lookup.
    registers::abrecliente(rsclientes, common::bnc(), t[4]->text());
    // The header and the test list are already loaded here; without a client, name and address
    // keep what the inspection held, or stay blank for a first one.
    if (rsclientes.count() == 0) {
      avisa("Cliente Não Cadastrado!");
      t[0]->setFocus();
      return;
    }
    rsclientes.moveFirst();
    // Name and address are read by position, 1 and 5, so they depend on the column order of the
    // query behind abrecliente.
    t[5]->setText(rsclientes[1].text());
    t[6]->setText(rsclientes[5].text());
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
  }
}

// The checks run in a fixed order and the first failure stops the save, with the focus put on the
// box concerned. Nothing is written until all of them and the right to save have passed.
void inspecoes::salvar_Click() {
  // A header belongs to an order: without its number there is nothing to
  // file it under.
  if (t[0]->text().isEmpty()) {
    avisa("Campo Ordem de Serviço é obrigatório!");
    t[0]->setFocus();
    return;
  }
  if (t[3]->text().isEmpty()) {
    avisa("Campo Responsável é obrigatório!");
    t[3]->setFocus();
    return;
  }
  const std::optional<QDate> entrada = datadacaixa(t[1]);
  if (!entrada) {
    avisa("Campo Data Entrada é obrigatório!");
    t[1]->setFocus();
    return;
  }
  const std::optional<QDate> saida = datadacaixa(t[2]);
  if (!saida) {
    avisa("Campo Data Saída é obrigatório!");
    t[2]->setFocus();
    return;
  }
  if (!security::direitos().podegravar) {
    avisa("Você Não Está Autorizado a Gravar!");
    return;
  }
  // Filled by position: order, entry, exit, responsible, client code, name, address. A field
  // inserted among these in Inspecao would shift the values.
  const Inspecao i{t[0]->text(), *entrada, *saida, t[3]->text(), t[4]->text(), t[5]->text(), t[6]->text()};
  // A header looked up here takes only what its user changed.
  try {
    // The first function tries the write and returns the conflicting claim, or nothing once
    // stored; the second puts the stored header back on the screen.
    common::gravaperguntando(
        cabecalho_.forSave(i.ordem),
        [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
          const GravacaoVistoria g = gravainspecao(common::bnc6(), i, lido);
          if (g.conflito) return g.conflito;
          // The row just written becomes the new starting point, so a second save of the same
          // order is not compared with the values from before the first.
          cabecalho_.loaded(i.ordem, g.linha);
          return std::nullopt;
        },
        [&] { consulta(); });
  } catch (const std::exception& e) {
    registers::avisaerro(5, e);
  }
}

// Reached by leaving box 10 with a text in it. A stored test empties the entry and returns the
// focus to the component for the next one; a refused or failed one leaves the entry open.
void inspecoes::gravacomponente() {
  if (!security::direitos().podegravar) {
    avisa("Você Não Está Autorizado a Gravar!");
    return;
  }
  EnsaioComponente e;
  e.ordem = t[0]->text();
  e.equipamento = c1->currentText();
  e.pressaoensaio = c->currentText();
  e.pressaores = t[7]->text();
  e.dimensional = t[8]->text();
  e.aprovado = Ch[1]->isChecked();
  e.visual = Ch[0]->isChecked();
  e.cilindro = t[9]->text();
  e.responsavel = t[10]->text();
  // A test loaded from the list takes only what its user changed; another
  // component or cylinder is another test.
  try {
    if (!common::gravaperguntando(
            ensaio_.forSave(chavedoensaio(e.ordem, e.equipamento, e.cilindro)),
            [&](const std::optional<db::LoadedRow>& lido) {
              // The namespace is needed because the member of the same name hides the function
              // that does the writing.
              const GravacaoVistoria g = workshop::gravacomponente(common::bnc6(), e, lido);
              return g.conflito;
            },
            [&] {
              // Brings the stored test into data2 and moves to its row, since mostracomponente
              // reads from the current row. If the test is gone, the boxes stay as typed.
              listacomponente(*data2, e.ordem, e.equipamento, e.cilindro);
              if (data2->recordset().count() == 0) return;
              data2->recordset().moveFirst();
              mostracomponente();
            }))
      return;
    // Asks by component and cylinder as well as order, unlike consulta, which lists by order
    // alone.
    listacomponente(*data2, e.ordem, e.equipamento, e.cilindro);
  } catch (const std::exception& ex) {
    registers::avisaerro(6, ex);
    return;
  }
  limpacomponente();
  c1->setFocus();
}

void inspecoes::limpacomponente() {
  // Forgets the loaded row together with its texts, so the next test typed is not taken for an
  // edit of the last one.
  ensaio_ = {};
  for (int i = 7; i <= 10; ++i) t[i]->clear();
  c1->setCurrentIndex(0);
  c->setCurrentIndex(0);
  for (QCheckBox* k : Ch) k->setChecked(true);
}

void inspecoes::c1_LostFocus() {
  // The text is cut to 60 characters before the search, so a longer one is matched by its first
  // 60. The match is exact, including case, and gives -1 when nothing is found.
  const QString texto = c1->currentText().left(60);
  // A picked entry offers its test pressure; a typed text offers none.
  const int entrada = c1->findText(texto, Qt::MatchExactly);
  if (entrada >= 0)
    c1->setCurrentIndex(entrada);
  else
    c1->setEditText(texto);
  // Runs each time the component is left and replaces the pressure shown, so the pressure is to be
  // entered after the component.
  c->setCurrentIndex(pressaodocomponente(entrada));
}

void inspecoes::c_LostFocus() {
  const QString texto = c->currentText();
  // Keeps the first 15 characters of a longer text; a shorter one is not set again.
  if (texto.size() > 15) c->setEditText(texto.left(15));
}

// Needs the right to delete, a stored header and two confirmations. Refusing the first returns the
// focus to the order box, and refusing the second just stops.
void inspecoes::excluir_Click() {
  if (!security::direitos().podeexcluir) {
    avisa("Você Não tem autorização para Excluir");
    return;
  }
  const QString ordem = t[0]->text();
  try {
    if (!leinspecao(common::bnc6(), ordem)) {
      t[0]->setFocus();
      return;
    }
    if (!common::confirma(QStringLiteral("Deseja Realmente Excluir?"))) {
      t[0]->setFocus();
      return;
    }
    if (!common::confirma(QStringLiteral("Confirme?"))) return;
    // The header and its tests go together or not at all; the audit row
    // tells only what was done.
    if (!excluiinspecao(common::bnc6(), ordem)) return;
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
    return;
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + ordem + QStringLiteral(", "),
                        windowTitle(), QStringLiteral("false"));
  // The deletion is already done here, so a failed refresh is reported by itself and the screen is
  // still cleared.
  try {
    data2->refresh();
  } catch (const std::exception& e) {
    registers::avisaerro(8, e);
  }
  common::limpatela(*this);
  // Both remembered rows were just deleted; keeping them would make the next save compare against
  // rows that no longer exist.
  cabecalho_ = {};
  ensaio_ = {};
  t[0]->setFocus();
}

// With the right to delete, the user is first asked about deleting, and answering no loads the
// test for editing. Without that right the test is loaded at once.
void inspecoes::table1_DblClick() {
  if (!table1->moveToCurrentRow()) return;
  db::RecordSet& rs = data2->recordset();
  if (security::direitos().podeexcluir && common::confirma(QStringLiteral("Deseja Realmente Excluir?"))) {
    // Taken before the deletion, while the record set still stands on the row.
    const QString chave = chavedoensaio(rs["ORDEM DE SERVICO"].text(), rs["EQUIPAMENTO"].text(), rs["CILINDRO"].text());
    try {
      registers::excluilinhadalista(rs);
      table1->reload();
    } catch (const std::exception& e) {
      registers::avisaerro(9, e);
      return;
    }
    // If the entry was showing the deleted test, its link to that row is dropped. The boxes keep
    // their text, so saving them again stores a new test.
    if (ensaio_.key == chave) ensaio_ = {};
    return;
  }
  mostracomponente();
}

// Expects data2 to stand on a row: table1_DblClick moves there by the grid, gravacomponente by
// moveFirst.
void inspecoes::mostracomponente() {
  const db::RecordSet& rs = data2->recordset();
  ensaio_.loaded(chavedoensaio(rs["ORDEM DE SERVICO"].text(), rs["EQUIPAMENTO"].text(), rs["CILINDRO"].text()),
                 db::loadedRow(rs));
  // A null component leaves the combo as it is, while the other fields overwrite whatever was
  // shown.
  if (!rs["EQUIPAMENTO"].isNull()) c1->setEditText(rs["EQUIPAMENTO"].text());
  c->setEditText(rs["PRESSAO ENSAIO"].text());
  t[7]->setText(rs["PRESSAO RES"].text());
  t[8]->setText(rs["INSP DIMENSIONAL"].text());
  Ch[1]->setChecked(rs["APROVADO"].toBool());
  Ch[0]->setChecked(rs["INSP VISUAL"].toBool());
  t[9]->setText(rs["CILINDRO"].text());
  t[10]->setText(rs["RESPONSAVEL"].text());
}

void inspecoes::table2_DblClick() {
  // Without a current row the number stays as it was. Focus goes back to the order box either way,
  // and leaving it runs consulta on the chosen number.
  if (table2->moveToCurrentRow()) t[0]->setText(data1->recordset()[0].text());
  PAN->hide();
  t[0]->setFocus();
}

void inspecoes::table3_DblClick() {
  // Takes the first column of the equipment list as the cylinder. Once the box is filled, leaving
  // it no longer opens the panel.
  if (table3->moveToCurrentRow()) t[9]->setText(data4->recordset()[0].text());
  Pan1->hide();
  t[9]->setFocus();
}

void inspecoes::imprimir_Click() {
  // Cleared before the check, so a print that stops here leaves no earlier request behind.
  common::limparelatorio();
  // The client code is filled in by consulta, so an order that was typed but not looked up is not
  // printed.
  if (t[0]->text().isEmpty() || t[4]->text().isEmpty()) return;
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Impressão de Inspeções");
  r.nomerelatorio = QStringLiteral("inpecao");
  // The request carries a selection by order number and none of the box texts, so edits not yet
  // saved are not passed to the report.
  r.formulaselecao = selecaoinspecao(t[0]->text());
  core::imprimerelatorio();
}

}  // namespace workshop
