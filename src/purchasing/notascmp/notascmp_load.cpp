// The exit of "Pedido/Lote": the saved note of that batch loaded whole, or
// a new note, filled from the purchase order of that code when there is
// one, with the order's items copied into the batch and its term in the
// note's instalments.

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "finance/cost_centre_record.h"
#include "platform/db/data_control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/notascmp/notascmp.h"
#include "purchasing/purchase_order_record.h"
#include "registers/amount_boxes.h"
#include "registers/supplier_record.h"
#include "security/rights.h"

namespace purchasing {
namespace {

// A missing date gives an empty box. Day and month have two digits and the year four, so the 5th
// of March starts with 05/03.
QString textodata(const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A money box's text: the amount in its format, or `nulo` for none.
QString textomoedaou(const std::optional<db::Money>& m, const QString& nulo) { return m ? textomoeda(*m) : nulo; }

}  // namespace

void notascmp::carreganota() {
  if (t[0]->text().trimmed().isEmpty()) return;
  ui::ResumeNext err;
  std::optional<NotaCompra> nota;
  err([&] { nota = lenota(common::bnc(), t[0]->text()); });
  mostraerro(err, 2);
  // No note and no error means a new batch. After a failed read the screen is left alone, because
  // novanota would clear it and might copy an order's items into a batch that already exists.
  if (!nota) {
    if (err.number() == 0) novanota();
    return;
  }
  const NotaCompra& n = *nota;
  // Keeps the row as it was read. Saving and correcting pass it on through forSave, so that a
  // change made by someone else in the meantime can be noticed.
  tela_.loaded(n.lote, n.lido);
  const QString zero = QStringLiteral("0");
  t[1]->setText(n.nota);
  t[2]->setText(n.serie);
  t[3]->setText(n.emissao ? n.emissao->date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
  t[4]->setText(n.centrocusto);
  t[6]->setText(n.natureza);
  t[7]->setText(n.cfop);
  t[8]->setText(n.fornecedor);
  for (int i = 0; i < 3; ++i) {
    t[9 + i]->setText(textodata(n.vencimentos[size_t(i)]));
    // A missing third amount shows "0" and the first two stay empty. Both kinds read as zero on
    // saving, as zeravazias fills empty boxes first.
    M[i]->setText(textomoedaou(n.valores[size_t(i)], i == 2 ? zero : QString()));
  }
  t[15]->setText(n.baseicms ? registers::textonumero(n.baseicms->toDouble()) : QString());
  M[9]->setText(textomoedaou(n.valoricms, zero));
  M[10]->setText(textomoedaou(n.baseiss, zero));
  M[11]->setText(textomoedaou(n.icmssubst, zero));
  // The order of this table is that of the boxes M[12] to M[17], so the two have to change
  // together: i = 3 is totalnota and goes to M[15].
  const std::optional<db::Money>* const montantes[] = {&n.totalprodutos, &n.totalservicos, &n.totalipi,
                                                       &n.totalnota,     &n.frete,         &n.seguro};
  for (int i = 0; i < 6; ++i) M[12 + i]->setText(textomoedaou(*montantes[i], zero));
  t[16]->setText(n.transportadora);
  (n.freteporconta == QLatin1String("1") ? OP[0] : OP[1])->setChecked(true);
  t[17]->setText(n.quantidade ? registers::textonumero(*n.quantidade) : QString());
  t[18]->setText(n.especie);
  t[19]->setText(n.marca);
  t[20]->setText(n.numero);
  M[18]->setText(n.pesobruto ? registers::textonumero(*n.pesobruto) : zero);
  M[19]->setText(n.pesoliquido ? registers::textonumero(*n.pesoliquido) : zero);
  t[21]->setText(n.recebidopor);
  t[22]->setText(textodata(n.recebimento));
  Check1->setChecked(n.cancelada);
  Text1->setPlainText(n.observacoes);

  err.clear();
  // The lookups from here on share one err and one notice after the last. Each is guarded by
  // itself, so a missing cost centre does not keep the supplier or the instalments from being
  // shown.
  err([&] {
    const std::optional<finance::CentroDeCusto> c = finance::lecentrodecusto(common::bnc(), t[4]->text());
    L[44]->setText(c ? c->historico : QString());
  });
  err([&] {
    if (const std::optional<registers::Fornecedor> f = registers::lefornecedor(common::bnc(), t[8]->text()))
      L[23]->setText((*f)[registers::Fornecedor::Nome]);
  });
  err([&] {
    const common::IssuingCompany& e = common::empresa();
    // The company condition is added when there is more than one company; with a single one the
    // empty condition leaves the search unrestricted.
    const auto parcelas = parcelasdanota(common::bnc(), t[1]->text(), t[0]->text(),
                                         e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{});
    // One launched instalment is enough to rule out the order's term. If just the first exists, it
    // is shown and the other five get an empty date and 0; if none exists and there is an order,
    // all six come from the order.
    const bool lancadas = std::any_of(parcelas.begin(), parcelas.end(), [](const auto& p) { return p.has_value(); });
    // A note of an order whose payables were not launched yet still offers
    // the order's term.
    const std::optional<PedidoCompra> pedido =
        lancadas ? std::nullopt : lepedido(common::bnc1(), t[0]->text());
    if (pedido) {
      mostraparcelas(parcelasdopedidonanota(*pedido));
    } else {
      for (int i = 0; i < 6; ++i) {
        const std::optional<ParcelaNota>& p = parcelas[size_t(i)];
        t[vencimentos[i]]->setText(p ? textodata(p->vencimento) : QString());
        M[valores[i]]->setText(p ? textomoeda(p->valor) : zero);
      }
    }
    // Launched instalments are only shown; a note without them may launch them.
    CommandXPFree3->setEnabled(!parcelas[0]);
  });
  mostraerro(err, 6);
  M[7]->setEnabled(true);
  err.clear();
  err([&] { listaitens(t[1]->text()); });
  mostraerro(err, 8);
  // Relies on the listing just above. Without items the method ends before the recalculation, so
  // the totals loaded from the note stay on the screen.
  if (dat->recordset().count() == 0) {
    aviso(QStringLiteral("Não Existe Iténs Nesta Nota!"));
    t[0]->setFocus();
    return;
  }
  // With items present, totaliza replaces the loaded t[15] and M[9] to M[15] with sums of the
  // stored lines.
  etapa = 1;
  Timer1_Timer();
}

// The member tables vencimentos and valores map instalments 0 to 5 to their boxes.
// CommandXPFree3_Click reads the boxes back through the same tables, so what is shown here is what
// gets launched.
void notascmp::mostraparcelas(const std::array<ParcelaNota, 6>& parcelas) {
  for (int i = 0; i < 6; ++i) {
    t[vencimentos[i]]->setText(textodata(parcelas[size_t(i)].vencimento));
    M[valores[i]]->setText(textomoeda(parcelas[size_t(i)].valor));
  }
}

void notascmp::ficanopedido(const QString& codigo) {
  // Errors are dropped on purpose of the flow: a batch need not have a purchase order, and the
  // callers go on either way.
  ui::resumeNext([&] {
    rspedidocompra.open(common::bnc1(),
                         QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE [CODIGO DO PEDIDO] = ? "
                                        "ORDER BY [CODIGO DO PEDIDO]"),
                         {codigo});
    rspedidocompra.moveFirst();
  });
}

void notascmp::novanota() {
  // Copied before limpatela empties the boxes; both branches need the code afterwards.
  const QString codigo = t[0]->text();
  // The screen no longer stands for a stored row. The one read for the previous note must not be
  // compared with this batch when it is saved.
  tela_ = {};
  ui::ResumeNext err;
  std::optional<PedidoCompra> pedido;
  err([&] { pedido = lepedido(common::bnc1(), codigo); });
  mostraerro(err, 1);
  ficanopedido(codigo);
  CommandXPFree3->setEnabled(true);
  // Also taken when reading the order failed: after its notice the user gets a blank note.
  if (!pedido) {
    // The number typed for the note survives the clearing along with the batch code. With an
    // order, the number comes from the order instead.
    const QString numero = t[1]->text();
    common::limpatela(*this);
    t[4]->clear();
    for (int i : {44, 23, 31}) L[i]->clear();
    t[0]->setText(codigo);
    t[1]->setText(numero);
  } else {
    const PedidoCompra& p = *pedido;
    common::limpatela(*this);
    t[0]->setText(p.codigo);
    t[8]->setText(p.fornecedor);
    t[1]->setText(p.nota);
    t[2]->setText(p.serie);
    t[3]->setText(p.emissao.isValid() ? p.emissao.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // The order's term, to the cent, in the note's three instalments and in
    // the six payables the note launches.
    const std::array<ParcelaNota, 6> parcelas = parcelasdopedidonanota(p);
    for (int i = 0; i < 3; ++i) {
      t[9 + i]->setText(textodata(parcelas[size_t(i)].vencimento));
      mostramoeda(i, parcelas[size_t(i)].valor);
    }
    mostraparcelas(parcelas);
    t[15]->setText(registers::textonumero(p.baseicms.toDouble()));
    // Pairs of box and amount. M[9] to M[15] hold the order's figures until the recalculation at
    // the end, which sums the batch's items; freight and insurance in M[16] and M[17] stay.
    const std::pair<int, db::Money> montantes[] = {{9, p.valoricms},      {10, p.baseiss},       {11, p.icmssubst},
                                                   {12, p.totalprodutos}, {13, p.totalservicos}, {14, p.totalipi},
                                                   {15, p.totalpedido},   {16, p.frete},         {17, p.seguro}};
    for (auto [i, v] : montantes) mostramoeda(i, v);
    t[16]->setText(p.transportadora);
    err.clear();
    err([&] {
      if (const std::optional<registers::Fornecedor> f = registers::lefornecedor(common::bnc(), t[8]->text()))
        L[23]->setText((*f)[registers::Fornecedor::Nome]);
    });
    t[4]->clear();
    L[44]->clear();
    err([&] {
      QString produto;
      // Has to run before the listing below, so that the grid and the totals already include the
      // copied items. produto receives the code named in the notice when a product of the order is
      // missing.
      const CopiaPedido c = copiapedidonanota(common::bnc(), codigo, tributavelitem, security::direitos().podegravar, &produto);
      if (c == CopiaPedido::SemGravar) aviso(QStringLiteral("Você Não Esta Autorizado a gravar!"));
      if (c == CopiaPedido::SemProduto)
        aviso(QStringLiteral("Produto Não Cadastrado! O produto %1 do pedido foi excluído: os itens do pedido não foram copiados.")
                  .arg(produto));
    });
    mostraerro(err, 3);
  }
  ui::resumeNext([&] { listaitens(); });
  etapa = 1;
  Timer1_Timer();
}

}  // namespace purchasing
