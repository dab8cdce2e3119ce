#include "fiscal/itemlista/itemlista.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <functional>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "fiscal/service_list_record.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/rights.h"

namespace fiscal {
namespace {

// A button drawn at the right end of every cell of a grid column; a left
// click on it runs `clique` with the cell's column (the cell is the grid's
// current one by then, made so by the press).
class BotaoDaCelula : public QStyledItemDelegate {
 public:
  BotaoDaCelula(QObject* pai, std::function<void(int coluna)> clique) : QStyledItemDelegate(pai), clique_(std::move(clique)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionButton botao;
    botao.rect = area(option.rect);
    botao.text = QStringLiteral("...");
    botao.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &botao, painter);
  }

  bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !area(option.rect).contains(mouse->position().toPoint())) return false;
    clique_(index.column());
    return true;
  }

  // The button's square at the right end of the cell.
  static QRect area(const QRect& celula) {
    const int lado = qMin(celula.height(), celula.width());
    return {celula.right() - lado + 1, celula.top(), lado, celula.height()};
  }

 private:
  std::function<void(int)> clique_;
};

// "Não Mostrar": "Sim" when set, "False" when clear, nothing before the
// user's first flip.
QString marca(const QVariant& naover) {
  if (db::isNull(naover)) return {};
  return db::toFlag(naover) ? QStringLiteral("Sim") : QStringLiteral("False");
}

// The note form's rights, which govern the register.
security::Direitos direitosdanota() { return security::direitosDe(QStringLiteral("pedidos")); }

// A change the database refused, told as the program tells run-time errors.
void falha(const platform::NumberedError& e) {
  common::exibemensagem(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()));
}

}  // namespace

itemlista::itemlista() : ui::FormBase(QStringLiteral("itemlista")) {
  setWindowTitle(QStringLiteral("Cadastrar Itens de Serviço"));
  resize(640, 460);
  item1 = new db::DataControl(this);
  item1->setObjectName(QStringLiteral("item1"));

  ui::FormBuilder b(*this);
  auto* caixas = new QGridLayout;
  b.captioned(caixas, this, {.captions = ui::CaptionAt::Left},
              {{"Código:", {t, 0}, 10, {0, 0}}, {"Descrição:", {t, 1}, 250, {1, 0}}});
  caixas->setColumnStretch(1, 1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("OK"));
  caixas->addWidget(CommandXPFree1, 1, 2);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"));
  DataGrid1->setDataSource(item1);
  DataGrid1->setColumns({{QStringLiteral("codigo"), QStringLiteral("Codigo"), 100},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição"), 360},
                         {QStringLiteral("naover"), QStringLiteral("Não Mostrar"), 100, {}, marca}});
  DataGrid1->setItemDelegateForColumn(2, new BotaoDaCelula(DataGrid1, [this](int coluna) { DataGrid1_ButtonClick(coluna); }));
  auto* marcas = new QHBoxLayout;
  b.add(Command1, 0)->setText(QStringLiteral("Marc Tudo"));
  b.add(Command1, 1)->setText(QStringLiteral("DesMarc Tudo"));
  marcas->addWidget(Command1[0]);
  marcas->addWidget(Command1[1]);
  marcas->addStretch();

  b.onKeyPress(t, &itemlista::t_KeyPress);
  b.onClick(CommandXPFree1, &itemlista::CommandXPFree1_Click);
  b.onClick(Command1, &itemlista::Command1_Click);
  b.onDblClick(DataGrid1, &itemlista::DataGrid1_DblClick);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(caixas);
  layout->addWidget(DataGrid1, 1);
  layout->addLayout(marcas);
}

void itemlista::Form_Load() {
  lista();
  common::limpatela(*this);
}

void itemlista::lista() {
  try {
    listaitenslista(*item1);
  } catch (const db::DbError& e) {
    falha(e);
  }
}

bool itemlista::aceita(RecusaItemLista recusa) {
  switch (recusa) {
    case RecusaItemLista::Nenhuma:
      return true;
    case RecusaItemLista::SemCodigoOuDescricao:
      common::exibemensagem(QStringLiteral("Digite o Código e a descrição !!"));
      break;
    case RecusaItemLista::SemDireitoGravar:
      common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
      break;
    case RecusaItemLista::SemDireitoExcluir:
      common::exibemensagem(QStringLiteral("Você Não esta Autorizado a Excluir"));
      break;
    case RecusaItemLista::Conflito:
      break;
  }
  return false;
}

void itemlista::t_KeyPress(int, int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  common::enviatecla(ui::vbKeyTab, true);
}

void itemlista::CommandXPFree1_Click() {
  // An item loaded here takes only what its user changed.
  try {
    RecusaItemLista r = RecusaItemLista::Conflito;
    if (common::gravaperguntando(
            tela_.forSave(t[0]->text()),
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              db::RowClaim conflito;
              r = gravaitemlista(common::bnc(), t[0]->text(), t[1]->text(), direitosdanota(), lido, &conflito);
              if (r == RecusaItemLista::Conflito) return conflito;
              return std::nullopt;
            },
            [&] { mostraitem(t[0]->text()); }) &&
        aceita(r)) {
      lista();
      t[0]->clear();
      t[1]->clear();
      tela_ = {};
    }
  } catch (const db::DbError& e) {
    falha(e);
  }
  t[0]->setFocus();
}

void itemlista::mostraitem(const QString& codigo) {
  const db::LoadedRow lido = leitemlista(common::bnc(), codigo);
  tela_.loaded(codigo, lido);
  t[0]->setText(codigo);
  t[1]->setText(db::toText(lido.value(QStringLiteral("descricao")).value_or(QVariant())));
}

void itemlista::Command1_Click(int Index) {
  try {
    if (aceita(marcaitenslista(common::bnc(), Index == 0, direitosdanota()))) lista();
  } catch (const db::DbError& e) {
    falha(e);
  }
}

void itemlista::DataGrid1_ButtonClick(int) {
  const int linha = DataGrid1->row();
  db::RecordSet& rs = item1->recordset();
  if (linha < 0 || linha >= rs.count()) return;
  rs.setBookmark(linha);
  try {
    if (!aceita(viraitemlista(common::bnc(), rs[0].text(), direitosdanota()))) return;
  } catch (const db::DbError& e) {
    falha(e);
    return;
  }
  lista();
  DataGrid1->setRow(linha);  // the order by code keeps the row where it was
}

void itemlista::DataGrid1_DblClick() {
  const int linha = DataGrid1->row();
  db::RecordSet& rs = item1->recordset();
  if (linha < 0 || linha >= rs.count()) return;
  rs.setBookmark(linha);
  const QString codigo = rs[0].text();
  try {
    mostraitem(codigo);
  } catch (const db::DbError& e) {
    falha(e);
    return;
  }
  // Asked only of a user who may delete; the boxes hold the item either way.
  const security::Direitos direitos = direitosdanota();
  if (!direitos.podeexcluir) {
    aceita(RecusaItemLista::SemDireitoExcluir);
    return;
  }
  if (!common::confirma(QStringLiteral("Confirma a Exclusão"))) return;
  try {
    if (aceita(excluiitemlista(common::bnc(), codigo, direitos, windowTitle()))) {
      tela_ = {};
      lista();
    }
  } catch (const db::DbError& e) {
    falha(e);
  }
}

}  // namespace fiscal
