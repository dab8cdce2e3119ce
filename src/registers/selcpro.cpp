/*
 * Shows one list of items in a grid and hands the picked row back through common::shared(), with
 * no return value. The opener sets opcaoform first; lista() turns it into a kind of list, and
 * mostra() sends the matching query to data1, which feeds DBGrid4. Loading, typing in the filter
 * and changing the order read opcaoform again, so it must keep its value while the form is open.
 * codigoescolhido starts as "." and is replaced when a row is double-clicked or taken with Enter.
 */
#include "registers/selcpro.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "registers/item_picker_record.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace registers {
namespace {

// The letter a settings place gives a list, if any.
bool letra(const QString& codigo, int posicao) {
  // An unset place gives an empty text, which must match nothing; without the test an empty
  // opcaoform would match it. posicao must not be negative, since the cast would turn it into a
  // huge index.
  const QString l = common::configuracoes().configuracao[size_t(posicao)].toString();
  return !l.isEmpty() && codigo == l;
}

void auditoria(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

}  // namespace

selcpro::selcpro() : ui::FormBase(QStringLiteral("selcpro")) {
  setWindowTitle(QStringLiteral("Selecione/Pesquise"));
  resize(640, 420);
  ui::FormBuilder b(*this);
  pan5 = b.add<ui::FloatingPanel>(QStringLiteral("pan5"));
  pan5->setCaption(QStringLiteral("Selecione/Pesquise"));
  // Its close box leaves without a choice, as Esc in the filter does; the
  // picker shown again shows its panel.
  connect(pan5, &ui::FloatingPanel::closed, this, [this] {
    common::shared().codigoescolhido = QStringLiteral(".");
    pan5->show();
    hide();
  });
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), pan5);
  Option3 = b.add<QRadioButton>(QStringLiteral("Option3"), pan5);
  Option3->setText(QStringLiteral("Ordem Código"));
  Option4 = b.add<QRadioButton>(QStringLiteral("Option4"), pan5);
  Option4->setText(QStringLiteral("Ordem Alfabetica"));
  DBGrid4 = b.add<ui::DataGrid>(QStringLiteral("DBGrid4"), pan5);
  data1 = new db::DataControl(this);
  data1->setConnectionKey(common::chave::BNC);
  DBGrid4->setDataSource(data1);
  // The headings of the fields the lists give.
  DBGrid4->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código")},
                       {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                       {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                       {QStringLiteral("quantidade"), QStringLiteral("Quant")},
                       {QStringLiteral("valor"), QStringLiteral("Unitario")}},
                      ui::DataGrid::Fields::All);

  b.onChange(Text2, &selcpro::Text2_Change);
  b.onKeyPress(Text2, &selcpro::Text2_KeyPress);
  // toggled fires for the button switched off as well as for the one switched on; testing on gives
  // one query per change of order instead of two.
  connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option3_Click();
  });
  connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option4_Click();
  });
  b.onDblClick(DBGrid4, &selcpro::DBGrid4_DblClick);
  b.onKeyDown(DBGrid4, &selcpro::DBGrid4_KeyDown);

  auto* opcoes = new QHBoxLayout;
  opcoes->addWidget(Text2, 1);
  opcoes->addWidget(Option3);
  opcoes->addWidget(Option4);
  auto* painel = new QVBoxLayout(pan5);
  painel->addLayout(opcoes);
  painel->addWidget(DBGrid4, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pan5);
}

// The first match wins, so the order of the tests decides when two settings hold the same letter:
// one set at both 27 and 29 gives Servicos. A code that matches nothing, an empty one included,
// falls through to Nivel.
selcpro::Lista selcpro::lista() const {
  const QString& c = common::shared().opcaoform;
  if (c == QLatin1String("1") || letra(c, 27)) return Lista::Servicos;
  if (c == QLatin1String("2") || c == QLatin1String("99") || letra(c, 29)) return Lista::Produtos;
  if (c == QLatin1String("3") || letra(c, 28)) return Lista::Extras;
  if (c == QLatin1String("4")) return Lista::Balanca;
  return Lista::Nivel;
}

void selcpro::mostra(const ConsultaItens& consulta) { listaitens(*data1, consulta); }

void selcpro::Form_Load() {
  // Leaving by any way before a choice is no choice.
  common::shared().codigoescolhido = QStringLiteral(".");
  common::shared().ajudaexibida = false;
  common::limpatela(*this);
  auditoria(QStringLiteral("Acessou "), windowTitle());
  using L = ConsultaItens::Lista;
  switch (lista()) {
    case Lista::Servicos:
      mostra({.lista = L::Servicos});
      break;
    case Lista::Produtos:
      mostra({.lista = L::Produtos, .quantidade = true});
      break;
    case Lista::Extras:
      mostra({.lista = L::Extras});
      break;
    case Lista::Balanca:
      mostra({.lista = L::Balanca});
      break;
    case Lista::Nivel:
      // The code itself is the level: an opcaoform of "05" that no setting claims asks for level
      // "05".
      mostra({.lista = L::Nivel, .nivel = common::shared().opcaoform});
      break;
  }
  // Must follow the query, because it counts the rows data1 holds now.
  avisavazia();
  {
    // Without the blocker, checking the button would call Option3_Click and read the list a second
    // time.
    const QSignalBlocker quiet(Option3);
    Option3->setChecked(true);
  }
  // Text2_Change returns on an empty text, so clearing the filter leaves the list just read in
  // place.
  Text2->clear();
}

// A register with nothing in it yet is no dead end: the user is told where
// its items are registered.
void selcpro::avisavazia() {
  if (data1->recordset().count() > 0) return;
  switch (lista()) {
    case Lista::Produtos:
      common::exibemensagem(common::comcaminho(QStringLiteral("Nenhum produto cadastrado."), common::caminhos::produtos()));
      break;
    case Lista::Servicos:
      common::exibemensagem(common::comcaminho(QStringLiteral("Nenhum serviço cadastrado."), common::caminhos::servicos()));
      break;
    case Lista::Extras:
      common::exibemensagem(
          common::comcaminho(QStringLiteral("Nenhum serviço extra cadastrado."), common::caminhos::servicosextras()));
      break;
    case Lista::Balanca:
    case Lista::Nivel:
      break;
  }
}

void selcpro::Form_Activate() {
  common::barraprincipal(false);
  Text2->setFocus();
}

// Moving to another form closes the picker. codigoescolhido keeps what it holds, which is "."
// until a row is taken.
void selcpro::Form_Deactivate() { closeForm(); }

// The mode has to be tested: DBGrid4_DblClick stores the code and then calls closeForm(), so
// writing "." on every unload would wipe out the choice.
void selcpro::Form_QueryUnload(int&, int UnloadMode) {
  // Closed by its window: no choice.
  if (UnloadMode == ui::vbFormControlMenu) common::shared().codigoescolhido = QStringLiteral(".");
  auditoria(QStringLiteral("Saiu  "), windowTitle());
}

// The named lists read again in the order chosen; the others as they were.
void selcpro::ordena(bool porCodigo) {
  // Only the fixed codes and two-character levels are queried again. A code known through a
  // settings letter ends in the plain refresh, and so does a level such as "123". The lista() test
  // keeps a two-character code that a setting claims from being read as a level.
  const QString& c = common::shared().opcaoform;
  using L = ConsultaItens::Lista;
  if (c == QLatin1String("1"))
    mostra({.lista = L::Servicos, .porcodigo = porCodigo});
  else if (c == QLatin1String("2") || c == QLatin1String("99"))
    mostra({.lista = L::Produtos, .porcodigo = porCodigo});
  else if (c == QLatin1String("3"))
    mostra({.lista = L::Extras, .porcodigo = porCodigo});
  else if (c.size() == 2 && lista() == Lista::Nivel)
    mostra({.lista = L::Nivel, .nivel = c, .porcodigo = porCodigo});
  else
    data1->refresh();
}

void selcpro::Option3_Click() { ordena(true); }
void selcpro::Option4_Click() { ordena(false); }

void selcpro::Text2_Change() {
  const QString texto = Text2->text();
  // An empty filter or one with an apostrophe sends no query, and the rows on screen stay as they
  // are.
  if (texto.isEmpty() || texto.contains(u'\'')) return;
  const QString& c = common::shared().opcaoform;
  using L = ConsultaItens::Lista;
  // Products follow the order chosen; the others go by code.
  const bool produtosporcodigo = !Option4->isChecked();
  if (c == QLatin1String("1"))
    mostra({.lista = L::Servicos, .porcodigo = true, .contem = texto});
  else if (c == QLatin1String("2") || c == QLatin1String("99"))
    mostra({.lista = L::Produtos, .quantidade = true, .porcodigo = produtosporcodigo, .contem = texto});
  else if (c == QLatin1String("3"))
    mostra({.lista = L::Extras, .porcodigo = true, .contem = texto});
  else if (c.size() == 2 && lista() == Lista::Nivel)
    mostra({.lista = L::Nivel, .nivel = c, .quantidade = true, .porcodigo = produtosporcodigo, .contem = texto});
  else
    data1->refresh();
}

void selcpro::Text2_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyEscape) return;
  // Zeroing the code marks the key as used, so that Esc is not handled again after this.
  KeyAscii = 0;
  common::shared().codigoescolhido = QStringLiteral(".");
  hide();
}

// coluna counts in the order given to setColumns: 0 is codigo, 1 is descricao. An empty cell in a
// current row gives an empty string, not nullopt, so callers can tell it from having no row.
std::optional<QString> selcpro::celula(int coluna) const {
  const QModelIndex atual = DBGrid4->currentIndex();
  if (!atual.isValid()) return std::nullopt;
  return DBGrid4->model()->index(atual.row(), coluna).data(Qt::EditRole).toString();
}

// Both values are stored before closeForm(), while the grid still has its row. codigoselecionado
// receives the description here, not a code.
void selcpro::DBGrid4_DblClick() {
  const auto codigo = celula(0);
  if (!codigo) return;
  common::shared().codigoescolhido = *codigo;
  common::shared().codigoselecionado = celula(1).value_or(QString());
  closeForm();
}

// Enter stores the code alone and hides the form instead of closing it; codigoselecionado is left
// untouched. With no current row the key passes on unchanged.
void selcpro::DBGrid4_KeyDown(int& KeyCode, int) {
  if (KeyCode != ui::vbKeyReturn) return;
  const auto codigo = celula(0);
  if (!codigo) return;
  common::shared().codigoescolhido = *codigo;
  KeyCode = 0;
  hide();
}

}  // namespace registers
