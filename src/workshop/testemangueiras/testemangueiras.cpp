/*
 * Builds the hose test form, wires its events and handles opening, copying, pre-launching,
 * transferring and deleting an order's tests. The number in t(0) ties them together: data2 lists
 * that order's tests, while data3 lists another order's, from which a hose can be copied. Tests
 * reach the boxes through mostra, and lecampos reads the boxes back into a TesteMangueira. tela_
 * stands for the stored test the boxes show and is emptied when they take a copy. Failures of the
 * lists, the copy and the deletion are caught here and shown as messages, so the form stays open.
 */
#include "workshop/testemangueiras/testemangueiras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "workshop/discharge_test_record.h"
#include "workshop/hose_test_record.h"
#include "workshop/testemangueiras/testemangueiras_choices.h"

namespace workshop {
namespace {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// A failure of a list or a copy leaves the form usable and says what went.
void avisaerro(const std::exception& e) {
  // An error with its own number keeps it for the message text; another exception is reported as
  // GeneralFailure, its what() read as UTF-8.
  if (const auto* n = dynamic_cast<const platform::NumberedError*>(&e))
    avisa(textoerromangueira(n->number(), n->description(), 0));
  else
    avisa(textoerromangueira(db::err::GeneralFailure, QString::fromUtf8(e.what()), 0));
}

}  // namespace

testemangueiras::testemangueiras() : ui::FormBase(QStringLiteral("testemangueiras")) {
  setWindowTitle(QStringLiteral("Ordens"));
  for (db::DataControl** d : {&data1, &data2, &data3, &materiais, &andamet}) *d = new db::DataControl(this);
  data1->setConnectionKey(QStringLiteral("BNC4"));
  data2->setConnectionKey(QStringLiteral("BNC5"));
  data3->setConnectionKey(QStringLiteral("BNC5"));
  materiais->setConnectionKey(QStringLiteral("BNC"));
  andamet->setConnectionKey(QStringLiteral("BNC4"));

  auto* menu = new QMenuBar(this);
  QMenu* optc = menu->addMenu(QStringLiteral("Opções"));
  optc->setObjectName(QStringLiteral("optc"));
  salvar = registers::itemmenu(optc, "salvar", "Salvar", QKeySequence(Qt::Key_F2));
  excliesta = registers::itemmenu(optc, "excliesta", "Excluir Esta Os (Toda)", QKeySequence(Qt::Key_F5));
  lampec = registers::itemmenu(optc, "lampec", "Lanças Peças", QKeySequence());
  imprimi = registers::itemmenu(optc, "imprimi", "Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  QMenu* impbar = optc->addMenu(QStringLiteral("Imprimir Codigo de Barras"));
  impbar->setObjectName(QStringLiteral("impbar"));
  codatua = registers::itemmenu(impbar, "codatua", "Somente atual", QKeySequence(Qt::CTRL | Qt::Key_B));
  barra = registers::itemmenu(impbar, "barra", "Todas da OS", QKeySequence(Qt::CTRL | Qt::Key_T));
  repromg = registers::itemmenu(optc, "repromg", "Relatório de Mangueras Reprovadas", QKeySequence());
  optc->addSeparator();
  sair = registers::itemmenu(optc, "sair", "Sair", QKeySequence(Qt::Key_F12));

  // These three run before the wiring below: the control members start as null pointers, and the
  // builder calls and the number boxes at the end take them as they then stand.
  montacampos();
  montaescolhas();
  montapaineis();

  ui::FormBuilder b(*this);
  b.onClick(Command1, &testemangueiras::Command1_Click);
  b.onClick(DataGrid1, &testemangueiras::DataGrid1_Click);
  b.onClick(CommandXPFree1, &testemangueiras::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &testemangueiras::CommandXPFree2_Click);
  b.onClick(Command2, &testemangueiras::salvar_Click);
  b.onClick(salvar, &testemangueiras::salvar_Click);
  b.onClick(excliesta, &testemangueiras::excliesta_Click);
  b.onDblClick(table1, &testemangueiras::table1_DblClick);
  b.onChange(Check3D3, &testemangueiras::Check3D3_Click);
  // A change of choice fires for the button that goes out as well as for the one that comes on;
  // the test lets the rule run once, for the button now chosen.
  b.onChange(Option3D1, [this](int Index) {
    if (Option3D1[Index]->isChecked()) Option3D1_Click(Index);
  });
  b.onKeyPress(t, &testemangueiras::t_KeyPress);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(t, &testemangueiras::t_GotFocus);
  b.onLostFocus(t, &testemangueiras::t_LostFocus);
  b.onKeyPress(m, &testemangueiras::m_KeyPress);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  for (ui::MaskedEdit* caixa : m) security::frameSelectOnFocus(b, caixa, ui::FocusSelection::WholeText);
  b.onLostFocus(m, &testemangueiras::m_LostFocus);
  // Enter is swallowed and sent on as Tab, so the focus leaves the list and Combo1_LostFocus fills
  // in the test pressure of the type.
  b.onKeyPress(Combo1, [](int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  });
  b.onLostFocus(Combo1, &testemangueiras::Combo1_LostFocus);
  b.onClick(imprimi, &testemangueiras::imprimi_Click);
  b.onClick(repromg, &testemangueiras::repromg_Click);
  b.onClick(codatua, &testemangueiras::codatua_Click);
  b.onClick(barra, &testemangueiras::barra_Click);
  b.onClick(lampec, &testemangueiras::lampec_Click);
  b.onClick(sair, [this] { closeForm(); });
  b.onChange(Option1, [this](int Index) {
    if (Option1[Index]->isChecked()) Option1_Click(Index);
  });
  b.onDblClick(TAB3, &testemangueiras::TAB3_DblClick);
  b.onKeyDown(TAB3, &testemangueiras::TAB3_KeyDown);
  b.onChange(Option2, [this](int Index) {
    if (Option2[Index]->isChecked()) Option2_Click(Index);
  });
  b.onDblClick(table4, &testemangueiras::table4_DblClick);
  b.onKeyDown(table4, &testemangueiras::table4_KeyDown);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addWidget(gr);
  resize(1340, 690);
  // The hoses' differences, figures of the test (doubles); the hoses to
  // launch, a count (whole).
  for (int i : {6, 7}) ui::setNumberBox(*m[i], db::ColumnType::Double);
  ui::setNumberBox(*m[10], db::ColumnType::Int32);
}

void testemangueiras::Form_Load() {
  // Opening and closing are not audited here.
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::limpatela(*this);
  for (ui::FloatingPanel* p : {Panel3D7, panX1}) p->move(p->x(), ui::twips(720));
  try {
    // One try covers the four lists: the first failure skips those after it and the form still
    // opens. If materiais is left closed by it, Form_Activate finds no services and closes the
    // form.
    apontaordem(*data1, QString());
    apontatestes(*data2, QString());
    apontaservicos(*materiais, std::nullopt);
    andamet->setRecordSource(QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {QString()});
    andamet->refresh();
  } catch (const std::exception& e) {
    avisaerro(e);
  }
  panX1->lower();
}

void testemangueiras::Form_Activate() {
  setWindowTitle(QStringLiteral("Teste de Mangueiras -") + common::empresa().cnpjempresa);
  security::frameActivate(*this, gr);
  if (materiais->recordset().isOpen() && materiais->recordset().count() > 0) return;
  avisa(
      QStringLiteral("Não Existem Mangeiras Cadastradas no Cadastro de Serviços!\nPor Favor Volte ao Cadastro de Serviços e "
                     "Cadastre pelo menos Uma!"));
  // The close is queued so that it runs after this activation handler has returned to the event
  // loop, not in the middle of the activation.
  QMetaObject::invokeMethod(
      this, [this] { closeForm(); }, Qt::QueuedConnection);
}

void testemangueiras::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Reports its own failure instead of throwing, so handlers can call it as a last step, even after
// a save or deletion that itself failed.
void testemangueiras::listatestes(const QString& osnumero) {
  try {
    apontatestes(*data2, osnumero);
  } catch (const std::exception& e) {
    avisaerro(e);
  }
}

void testemangueiras::Command1_Click() {
  if (Text1->text().isEmpty()) return;
  try {
    apontatestes(*data3, Text1->text());
  } catch (const std::exception& e) {
    avisaerro(e);
  }
}

// The order in hand and its client stay: only the hose is copied.
void testemangueiras::DataGrid1_Click() {
  if (!DataGrid1->moveToCurrentRow()) return;
  copia(*data3);
  tela_ = {};  // a copy, not the order's own test
}

bool testemangueiras::copia(db::DataControl& origem) {
  db::RecordSet& rs = origem.recordset();
  if (!rs.isOpen() || rs.bof() || rs.eof()) return false;
  try {
    // TesteMangueira carries the type as plain text, so whether column 6 was null is taken from
    // the row itself and passed beside it.
    mostra(testedoregistro(rs), rs[6].isNull());
  } catch (const std::exception& e) {
    avisaerro(e);
    return false;
  }
  return true;
}

void testemangueiras::mostra(const TesteMangueira& x, bool tiponulo) {
  t[1]->setText(x.identificacao);
  t[2]->setText(x.marcaduto);
  t[3]->setText(x.marcauniao);
  m[0]->setText(textonumero(x.diametro));
  m[1]->setText(textonumero(x.comprimentonominal));
  t[4]->setText(x.servico);
  if (!tiponulo) {
    int i = 0;
    // The search stops short of the last item, so a type not in the list ends there: with four
    // items, indexes 0 to 2 are compared and anything else selects 3.
    for (; i < Combo1->count() - 1; ++i)
      if (Combo1->itemText(i) == x.tipo) break;
    Combo1->setCurrentIndex(i);
  }
  t[5]->setText(x.mesanofabricacao);
  m[2]->setText(textonumero(x.pressaoensaio));
  m[3]->setText(textonumero(x.comprimentoreal));
  m[4]->setText(textonumero(x.comprimentoluva));
  const auto pares = paresmangueira();
  // Looks the column up in the pairs and turns on the option that matches the flag: for column 12,
  // unioes true checks Option3D1(17) and false checks Option3D1(16).
  auto escolhe = [&](int coluna) {
    for (const ParEscolha& p : pares)
      if (p.coluna == coluna) Option3D1[x.*p.campo ? p.verdadeiro : p.falso]->setChecked(true);
  };
  for (int c = 11; c <= 16; ++c) escolhe(c);
  m[5]->setText(textonumero(x.comprimentofinal));
  for (int c = 18; c <= 20; ++c) escolhe(c);
  Check3D1->setChecked(x.novoensaiosim);
  Check3D2->setChecked(x.novoensaioaprov);
  escolhe(23);
  escolhe(24);
  // Setting a choice can run its change handler, so the stored final result follows all the pairs
  // and the stored observations follow it; each replaces what a handler may have put there before.
  Check3D3->setChecked(x.resultadofinal);
  t[9]->setText(x.observacoes);
  t[10]->setText(x.numerolacre);
  t[6]->setText(x.proximainspecao);
  t[7]->setText(x.proximomanutencao);
}

// Each pair starts on the side its padrao names: carcaca on Option3D1(0), reempatacao on
// Option3D1(4). The final result is set last, after the handlers of the options have run.
void testemangueiras::padroes() {
  for (const ParEscolha& p : paresmangueira()) Option3D1[p.padrao ? p.verdadeiro : p.falso]->setChecked(true);
  Check3D1->setChecked(false);
  Check3D2->setChecked(true);
  Check3D3->setChecked(true);
}

// t(15), where a previous seal is typed, and m(10), the pre-launch quantity, are left alone;
// CommandXPFree1_Click has its own check for an empty quantity.
void testemangueiras::preencheembranco() {
  for (int i = 0; i <= 14; ++i)
    if (t[i]->text().isEmpty()) t[i]->setText(QStringLiteral(" "));
  for (int i = 0; i <= 9; ++i)
    if (m[i]->text().isEmpty()) m[i]->setText(QStringLiteral("0"));
}

// Stops at the first box without a number, with the numbers before it already written to x, so a
// caller must discard x on false.
bool testemangueiras::lecampos(TesteMangueira& x) const {
  double* numeros[] = {&x.diametro,        &x.comprimentonominal, &x.pressaoensaio,
                       &x.comprimentoreal, &x.comprimentoluva,    &x.comprimentofinal};
  const int caixas[] = {0, 1, 2, 3, 4, 5};
  for (int i = 0; i < 6; ++i) {
    const std::optional<double> v = lenumero(m[caixas[i]]->text());
    if (!v) return false;
    *numeros[i] = *v;
  }
  x.osnumero = t[0]->text();
  x.identificacao = t[1]->text();
  x.marcaduto = t[2]->text();
  x.marcauniao = t[3]->text();
  x.servico = t[4]->text();
  x.mesanofabricacao = t[5]->text();
  x.proximainspecao = t[6]->text();
  x.proximomanutencao = t[7]->text();
  x.observacoes = t[9]->text();
  x.numerolacre = t[10]->text();
  x.tipo = Combo1->currentText();
  for (const ParEscolha& p : paresmangueira()) x.*p.campo = Option3D1[p.verdadeiro]->isChecked();
  x.novoensaiosim = Check3D1->isChecked();
  x.novoensaioaprov = Check3D2->isChecked();
  x.resultadofinal = Check3D3->isChecked();
  // No box holds the client; it is derived from the order number, so t(0) must be read first.
  x.numerocliente = clientedaordem(x.osnumero);
  return true;
}

void testemangueiras::CommandXPFree1_Click() {
  const security::Direitos& d = security::direitos();
  if (!d.podegravar) {
    avisa(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  for (int i : {9, 8})
    if (m[i]->text().isEmpty()) m[i]->setText(QStringLiteral("0"));
  const std::optional<double> diametro = lenumero(m[9]->text());
  const std::optional<double> nominal = lenumero(m[8]->text());
  if (!diametro || *diametro == 0) {
    avisa(QStringLiteral("Você Precisa Especificar o Diametro do Equipamento!!. Por Favor!"));
    m[9]->setFocus();
    return;
  }
  if (!nominal || *nominal == 0) {
    avisa(QStringLiteral("Você Precisa Especificar o Comprimento Nominal do Equipamento!!. Por Favor!"));
    m[8]->setFocus();
    return;
  }
  // Trimmed because preencheembranco puts a blank in an empty t(0), which isEmpty would let
  // through. The focus goes to t(8), since leaving that box brings an order into t(0).
  if (t[0]->text().trimmed().isEmpty()) {
    avisa(QStringLiteral("O Número da Ordem de Serviço Está em Branco!"));
    t[8]->setFocus();
    return;
  }
  if (m[10]->text().isEmpty()) {
    avisa(QStringLiteral("Entre a Quantidade!"));
    m[10]->setText(QStringLiteral("1"));
    m[10]->setFocus();
    return;
  }
  const std::optional<double> quantidade = lenumero(m[10]->text());
  // The limit is tested on the rounded value, the same one launched below: 2.5 counts as 3.
  // Testing before the conversion to int also keeps a huge number out of it.
  if (!quantidade || std::round(*quantidade) > MaxPreLancamento) {
    avisa(QStringLiteral("Entre a Quantidade!"));
    m[10]->setFocus();
    return;
  }
  // Zero or a negative quantity launches nothing and just reloads the list.
  if (*quantidade > 0) {
    // Filled first so that an empty number box reads as 0 and does not make lecampos refuse the
    // whole model.
    preencheembranco();
    TesteMangueira modelo;
    if (!lecampos(modelo)) {
      avisa(textoerromangueira(13, QString(), 1));
      return;
    }
    PreLancamento p;
    // The order in hand is the one launched, whichever box brought it.
    p.osnumero = t[0]->text();
    p.marcaduto = t[12]->text();
    p.marcauniao = t[13]->text();
    p.tipo = Combo2->currentText();
    p.mesanofabricacao = t[14]->text();
    p.diametro = *diametro;
    p.comprimentonominal = *nominal;
    p.quantidade = int(std::round(*quantidade));
    const GravacaoMangueira g = prelanca(common::bnc5(), modelo, p, d.podegravar);
    if (g.resultado != GravacaoMangueira::Gravado) avisa(g.mensagem);
  }
  listatestes(t[0]->text());
  t[8]->setFocus();
}

void testemangueiras::CommandXPFree2_Click() {
  if (!security::direitos().podegravar) {
    avisa(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  // The order number goes over in the shared text and the two groups are switched before the modal
  // show, so the other form opens with both in place.
  common::shared().codigoselecionado = t[0]->text();
  ui::FormBase* f = ui::forms().get(QStringLiteral("transfer"));
  if (!f) return;
  if (auto* g = f->findChild<QWidget*>(QStringLiteral("gr"))) g->show();
  if (auto* g1 = f->findChild<QWidget*>(QStringLiteral("gr1"))) g1->hide();
  ui::forms().show(QStringLiteral("transfer"), ui::ShowMode::Modal);
}

void testemangueiras::excliesta_Click() {
  if (!security::direitos().podeexcluir) return;
  // No is the default button, so Enter on the question deletes nothing.
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                           QStringLiteral("Atenção")) != ui::vbYes)
    return;
  try {
    excluiordemmangueiras(common::bnc5(), t[0]->text());
  } catch (const std::exception& e) {
    avisaerro(e);
  }
  // Reloaded after a failure too, so the grid shows what the table still holds.
  listatestes(t[0]->text());
}

}  // namespace workshop
