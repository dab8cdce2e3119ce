#include "registers/selcpro.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/sql_translator.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace registers {
namespace {

const QString kServicos =
    QStringLiteral("SELECT CODIGO AS codigo, DISCRIMINACAO AS descricao, TIPO AS tipo, [VALOR 1] AS valor FROM SERVICOS");
const QString kProdutosQuant = QStringLiteral(
    "SELECT [CODIGO DO PRODUTO] AS codigo, [PRODUTO E PECAS] AS descricao, [UNIDADE MEDIDA] AS tipo, "
    "QUANTIDADE AS Quantidade, [VALOR UNITARIO] AS valor FROM MATERIAIS");
const QString kProdutos = QStringLiteral(
    "SELECT [CODIGO DO PRODUTO] AS codigo, [PRODUTO E PECAS] AS descricao, [UNIDADE MEDIDA] AS tipo, "
    "[VALOR UNITARIO] AS valor FROM MATERIAIS");
const QString kExtras =
    QStringLiteral("SELECT CODIGO AS codigo, SERVICO AS descricao, 'Extra' AS tipo, [VALOR 1] AS valor FROM [SERVICO EXTRA]");
const QString kContem = QStringLiteral(" LIKE '%' || ? || '%'");

// The letter a settings place gives a list, if any.
bool letra(const QString& codigo, int posicao) {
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

selcpro::Lista selcpro::lista() const {
  const QString& c = common::shared().opcaoform;
  if (c == QLatin1String("1") || letra(c, 27)) return Lista::Servicos;
  if (c == QLatin1String("2") || c == QLatin1String("99") || letra(c, 29)) return Lista::Produtos;
  if (c == QLatin1String("3") || letra(c, 28)) return Lista::Extras;
  if (c == QLatin1String("4")) return Lista::Balanca;
  return Lista::Nivel;
}

void selcpro::mostra(const QString& sql, const db::Params& params) {
  data1->setRecordSource(sql, params);
  data1->refresh();
}

void selcpro::Form_Load() {
  common::limpatela(*this);
  auditoria(QStringLiteral("Acessou "), windowTitle());
  const QString& c = common::shared().opcaoform;
  switch (lista()) {
    case Lista::Servicos:
      mostra(kServicos + QStringLiteral(" ORDER BY DISCRIMINACAO"));
      break;
    case Lista::Produtos:
      mostra(kProdutosQuant + QStringLiteral(" ORDER BY [PRODUTO E PECAS]"));
      break;
    case Lista::Extras:
      mostra(kExtras + QStringLiteral(" ORDER BY SERVICO"));
      break;
    case Lista::Balanca:
      mostra(kServicos + QStringLiteral(" WHERE TIPO = ? ORDER BY DISCRIMINACAO"), {QStringLiteral("BAL")});
      break;
    case Lista::Nivel:
      mostra(kProdutos + QStringLiteral(" WHERE NIVEL = ? ORDER BY [PRODUTO E PECAS]"), {c});
      break;
  }
  {
    const QSignalBlocker quiet(Option3);
    Option3->setChecked(true);
  }
  Text2->clear();
}

void selcpro::Form_Activate() {
  common::barraprincipal(false);
  Text2->setFocus();
}

void selcpro::Form_Deactivate() { closeForm(); }

void selcpro::Form_QueryUnload(int&, int UnloadMode) {
  // Closed by its window: no choice.
  if (UnloadMode == ui::vbFormControlMenu) common::shared().codigoescolhido = QStringLiteral(".");
  auditoria(QStringLiteral("Saiu  "), windowTitle());
}

// The named lists read again in the order chosen; the others as they were.
void selcpro::ordena(bool porCodigo) {
  const QString& c = common::shared().opcaoform;
  if (c == QLatin1String("1"))
    mostra(kServicos + (porCodigo ? QStringLiteral(" ORDER BY CODIGO") : QStringLiteral(" ORDER BY DISCRIMINACAO")));
  else if (c == QLatin1String("2") || c == QLatin1String("99"))
    mostra(kProdutos +
           (porCodigo ? QStringLiteral(" ORDER BY [CODIGO DO PRODUTO]") : QStringLiteral(" ORDER BY [PRODUTO E PECAS]")));
  else if (c == QLatin1String("3"))
    mostra(kExtras + (porCodigo ? QStringLiteral(" ORDER BY CODIGO") : QStringLiteral(" ORDER BY SERVICO")));
  else if (c.size() == 2 && lista() == Lista::Nivel)
    mostra(kProdutos + QStringLiteral(" WHERE NIVEL = ?") +
               (porCodigo ? QStringLiteral(" ORDER BY [CODIGO DO PRODUTO]") : QStringLiteral(" ORDER BY [PRODUTO E PECAS]")),
           {c});
  else
    data1->refresh();
}

void selcpro::Option3_Click() { ordena(true); }
void selcpro::Option4_Click() { ordena(false); }

void selcpro::Text2_Change() {
  const QString texto = Text2->text();
  if (texto.isEmpty() || texto.contains(u'\'')) return;
  const QString& c = common::shared().opcaoform;
  const db::Params contem{db::escapeLike(texto)};
  const QString ordemProdutos =
      Option4->isChecked() ? QStringLiteral(" ORDER BY [PRODUTO E PECAS]") : QStringLiteral(" ORDER BY [CODIGO DO PRODUTO]");
  if (c == QLatin1String("1"))
    mostra(kServicos + QStringLiteral(" WHERE DISCRIMINACAO") + kContem + QStringLiteral(" ORDER BY CODIGO"), contem);
  else if (c == QLatin1String("2") || c == QLatin1String("99"))
    mostra(kProdutosQuant + QStringLiteral(" WHERE [PRODUTO E PECAS]") + kContem + ordemProdutos, contem);
  else if (c == QLatin1String("3"))
    mostra(kExtras + QStringLiteral(" WHERE SERVICO") + kContem + QStringLiteral(" ORDER BY CODIGO"), contem);
  else if (c.size() == 2 && lista() == Lista::Nivel)
    mostra(kProdutosQuant + QStringLiteral(" WHERE NIVEL = ? AND [PRODUTO E PECAS]") + kContem + ordemProdutos,
           {c, db::escapeLike(texto)});
  else
    data1->refresh();
}

void selcpro::Text2_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyEscape) return;
  KeyAscii = 0;
  common::shared().codigoescolhido = QStringLiteral(".");
  hide();
}

std::optional<QString> selcpro::celula(int coluna) const {
  const QModelIndex atual = DBGrid4->currentIndex();
  if (!atual.isValid()) return std::nullopt;
  return DBGrid4->model()->index(atual.row(), coluna).data(Qt::EditRole).toString();
}

void selcpro::DBGrid4_DblClick() {
  const auto codigo = celula(0);
  if (!codigo) return;
  common::shared().codigoescolhido = *codigo;
  common::shared().codigoselecionado = celula(1).value_or(QString());
  closeForm();
}

void selcpro::DBGrid4_KeyDown(int& KeyCode, int) {
  if (KeyCode != ui::vbKeyReturn) return;
  const auto codigo = celula(0);
  if (!codigo) return;
  common::shared().codigoescolhido = *codigo;
  KeyCode = 0;
  hide();
}

}  // namespace registers
