// The entries of no company: the rows the schema update could not give a
// company, listed on every company's screen until a user gives each one.

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/keys.h"
#include "platform/numbered_error.h"
#include "sales/comisorc/comisorc.h"
#include "sales/commission_record.h"

namespace sales {

namespace {

// 5 March 2024 gives "05/03/2024"; no date gives an empty cell.
QString dia(const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

// If the query fails, linhas stays empty, so after the message the list is blank and the group is
// hidden, just as when no entry lacks a company.
void comisorc::mostrasemempresa() {
  listasemempresa->clear();
  std::vector<EntradaSemEmpresa> linhas;
  try {
    linhas = entradassemempresa(common::bnc());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  listasemempresa->setHeaderLabels({QStringLiteral("Vendedor"), QStringLiteral("Lançamento"), QStringLiteral("Nota"),
                                    QStringLiteral("Cliente"), QStringLiteral("Data Nota"), QStringLiteral("Total"),
                                    QStringLiteral("Pago")});
  listasemempresa->setRootIsDecorated(false);
  listasemempresa->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  listasemempresa->setMaximumHeight(110);
  for (const EntradaSemEmpresa& l : linhas) {
    // The list given as parent owns the item, and clear() deletes it. The cells must follow the
    // header order; daempresa_Click reads columns 1 and 2 for its question.
    auto* item = new QTreeWidgetItem(listasemempresa, {l.vendedor, l.lancamento, l.numero, l.cliente, dia(l.dianota), l.total.format(),
                                                       l.pago ? QStringLiteral("Sim em ") + dia(l.diapagamento) : QStringLiteral("Não")});
    // The row's id travels hidden in column 0; daempresa_Click uses it to find the entry to
    // update.
    item->setData(0, Qt::UserRole, l.id);
  }
  semempresa->setVisible(!linhas.empty());
}

// True only when the entry took this company; no selection, a refusal, an error or another station
// getting there first all return false.
bool comisorc::daempresa_Click() {
  QTreeWidgetItem* item = listasemempresa->currentItem();
  if (!item) return false;
  const QString cnpj = common::empresa().cnpjempresa;
  if (!common::confirma(QStringLiteral("Este lançamento de comissão (%1, nota %2) passa a ser da empresa %3. Confirme?")
                            .arg(item->text(1), item->text(2), cnpj)))
    return false;
  bool feito = false;
  try {
    feito = daempresaaentrada(common::bnc(), item->data(0, Qt::UserRole).toLongLong(), cnpj);
    if (!feito) common::exibemensagem(QStringLiteral("Este lançamento já recebeu uma empresa em outra estação."));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  // Reloaded after failures too, so an entry settled elsewhere leaves the list. This deletes item,
  // which must not be used afterwards.
  mostrasemempresa();
  return feito;
}

}  // namespace sales
