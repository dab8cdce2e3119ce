#include "harbora/gemeas.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "harbora/execucao.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/named_rows.h"
#include "platform/ui/dialogs.h"

namespace harbora {

std::vector<db::TwinGroup> gemeasdobanco(db::Database& destino, const std::vector<const db::TableDef*>& tabelas) {
  std::vector<db::TwinGroup> r;
  for (const db::TableDef* t : tabelas)
    for (db::TwinGroup& g : db::markedTwins(destino, *t)) r.push_back(std::move(g));
  return r;
}

gemeas::gemeas(db::Database* destino) : ui::FormBase(QStringLiteral("gemeas")), destino_(destino) {
  setWindowTitle(QStringLiteral("Linhas Gêmeas"));
  auto* l = new QVBoxLayout(this);
  lista = new QTreeWidget(this);
  lista->setObjectName(QStringLiteral("lista"));
  lista->setHeaderLabels({QStringLiteral("Tabela e chave"), QStringLiteral("Linha"), QStringLiteral("Final"), QStringLiteral("Valores")});
  // Each column as wide as its widest text, the values of every row whole
  // side by side (the list scrolls sideways for them).
  lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  lista->header()->setStretchLastSection(false);
  lista->setMinimumSize(720, 360);
  excluir = new QPushButton(QStringLiteral("Excluir Linha"), this);
  excluir->setObjectName(QStringLiteral("excluir"));
  fechar = new QPushButton(QStringLiteral("Fechar"), this);
  fechar->setObjectName(QStringLiteral("fechar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(excluir);
  botoes->addWidget(fechar);
  l->addWidget(lista);
  l->addLayout(botoes);
  connect(excluir, &QPushButton::clicked, this, [this] { excluir_Click(); });
  connect(fechar, &QPushButton::clicked, this, [this] { closeForm(); });
}

gemeas::~gemeas() = default;

void gemeas::Form_Load() {
  if (!destino_) {
    try {
      proprio_ = abredestino();
      destino_ = proprio_.get();
    } catch (const db::DbError& e) {
      ui::dialogs().msgBox(QStringLiteral("Erro: ") + e.nativeText(), ui::vbExclamation, QStringLiteral("Atenção"));
      return;
    }
  }
  preenche();
}

void gemeas::preenche() {
  lista->clear();
  grupos_ = destino_ ? gemeasdobanco(*destino_, db::schema().tables()) : std::vector<db::TwinGroup>{};
  for (size_t g = 0; g < grupos_.size(); ++g) {
    const db::TwinGroup& grupo = grupos_[g];
    auto* topo = new QTreeWidgetItem(lista, {grupo.table->catalog + u'.' + grupo.table->name + QStringLiteral(": ") +
                                             grupo.key.join(QStringLiteral(", "))});
    for (size_t i = 0; i < grupo.rows.size(); ++i) {
      const db::TwinGroup::Row& r = grupo.rows[i];
      QStringList valores;
      for (qsizetype c = 0; c < grupo.columns.size() && c < r.values.size(); ++c) valores << grupo.columns.at(c) + QStringLiteral(": ") + r.values.at(c);
      auto* item = new QTreeWidgetItem(topo, {QString(), r.marked ? QStringLiteral("gêmea") : QStringLiteral("mantida"),
                                              r.final ? QStringLiteral("Sim") : QStringLiteral("Não"), valores.join(QStringLiteral("; "))});
      item->setToolTip(3, valores.join(u'\n'));
      item->setData(0, Qt::UserRole, qulonglong(g));
      item->setData(1, Qt::UserRole, qulonglong(i));
    }
    topo->setExpanded(true);
  }
  // Nothing to decide is said as much, not left as an empty list.
  if (grupos_.empty() && destino_) {
    auto* nada = new QTreeWidgetItem(lista, {QStringLiteral("Não há linhas gêmeas a decidir: cada chave tem uma só linha.")});
    nada->setFlags(Qt::ItemIsEnabled);
  }
  // Rows that name a row no longer there (an earlier version deleted it):
  // shown for the user to decide, never deleted here.
  const std::vector<db::BrokenName> quebrados =
      destino_ ? db::brokenNames(*destino_, db::schema().tables()) : std::vector<db::BrokenName>{};
  QTreeWidgetItem* topo = nullptr;
  const db::Naming* de = nullptr;
  for (const db::BrokenName& b : quebrados) {
    if (b.naming != de) {
      de = b.naming;
      topo = new QTreeWidgetItem(lista, {QStringLiteral("%1.%2: linhas que nomeiam em %3 uma linha que não existe")
                                             .arg(b.naming->catalog, b.naming->table, b.named->name)});
      topo->setExpanded(true);
    }
    QStringList valores;
    for (size_t c = 0; c < b.naming->columns.size() && c < size_t(b.values.size()); ++c)
      valores << b.naming->columns[c].first + QStringLiteral(": ") + b.values.at(qsizetype(c));
    new QTreeWidgetItem(topo, {QString(), b.rows == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(b.rows),
                               QString(), valores.join(QStringLiteral("; "))});
  }
  excluir->setEnabled(!grupos_.empty());
}

bool gemeas::excluir_Click() {
  QTreeWidgetItem* item = lista->currentItem();
  // Only a twin's row is deleted here (a row naming a missing one is only shown).
  if (!item || !item->parent() || !destino_ || !item->data(0, Qt::UserRole).isValid()) return false;
  const size_t g = size_t(item->data(0, Qt::UserRole).toULongLong()), i = size_t(item->data(1, Qt::UserRole).toULongLong());
  if (g >= grupos_.size() || i >= grupos_[g].rows.size()) return false;
  const db::TwinGroup& grupo = grupos_[g];
  const QString pergunta =
      QStringLiteral("Excluir esta linha de %1%2? A outra linha da chave %3 fica em seu lugar e recebe o que apontava para esta.")
          .arg(grupo.table->name, grupo.rows[i].final ? QStringLiteral(", que é final (paga, baixada, usada ou autorizada)") : QString(),
               grupo.key.join(QStringLiteral(", ")));
  if (ui::dialogs().msgBox(pergunta, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Linhas Gêmeas")) != ui::vbYes)
    return false;
  bool feito = false;
  try {
    feito = db::dropTwin(*destino_, grupo, i);
    if (!feito)
      ui::dialogs().msgBox(QStringLiteral("Estas linhas mudaram desde que a lista foi lida: confira-as de novo."), ui::vbExclamation,
                           QStringLiteral("Linhas Gêmeas"));
  } catch (const db::DbError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro: ") + e.nativeText(), ui::vbExclamation, QStringLiteral("Linhas Gêmeas"));
  }
  preenche();
  return feito;
}

}  // namespace harbora
