// The purchase note's save: the header, the file record, the purchase
// order's copy of the note and the stock entry of its items, in one
// transaction with a savepoint per step.

#include <functional>

#include "finance/payable_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/resume_next.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/purchase_order_record.h"
#include "registers/stock_moves_record.h"
#include "registers/supplier_record.h"
#include "workshop/supplier_grade_record.h"

namespace purchasing {
namespace {

// The steps of one save: each runs under a savepoint of its own, and a
// failure is kept with its step and gone past.
class Passos {
 public:
  explicit Passos(const db::Connection& bnc, std::vector<FalhaPasso>& falhas) : bnc_(bnc), falhas_(falhas) {}
  // Passes the step to ResumeNext, which catches what it throws. A throw skips ponto.commit(), so
  // the writes of this step alone are undone while the outer transaction stays usable. The false
  // returned lets the caller decide whether the save can go on without the step.
  bool operator()(int linha, const std::function<void()>& passo) {
    ui::ResumeNext err;
    const bool ok = err([&] {
      db::Transaction ponto(bnc_.database());
      passo();
      ponto.commit();
    });
    if (!ok) falhas_.push_back({linha, err.number(), err.description()});
    return ok;
  }

 private:
  // Both members are references, so the connection and the failure list must outlive this object.
  const db::Connection& bnc_;
  std::vector<FalhaPasso>& falhas_;
};

// The stock figures of one item entering stock (empty values count 0):
// q, u, s, r of the item; Q, R, O of the product before it.
struct EntradaItem {
  double estoque = 0;     // N = Q + q
  double custo = 0;       // C = (q × L + Q × R) / N; L when N is 0
  double reposicao = 0;   // P = u + s
  double financeiro = 0;  // F = L + u / 10
  std::optional<double> pedidos;  // O − q, never below 0 (Null counts 0); nothing when q ≤ 0
};

// Example with q 10, u 5, s 1, r 10, Q 30, R 4 and O 6: L = 5 + 1 + 0.5 = 6.5, stock 40, cost (65
// + 120) / 40 = 4.625, replacement 6, financial 6.5 + 0.5 = 7 and on order 0, because 10 exceeds
// 6. The caller passes the IPI rate as r and the product's replacement value, not its stored cost,
// as R.
EntradaItem entradadoitem(double q, double u, double s, double r, double Q, double R, std::optional<double> O) {
  EntradaItem e;
  const double L = u + s + u * r / 100;
  e.estoque = Q + q;
  // A product at -10 that receives 10 ends at 0; the test avoids dividing by that and takes the
  // item's own unit cost.
  e.custo = e.estoque == 0 ? L : (q * L + Q * R) / e.estoque;
  e.reposicao = u + s;
  e.financeiro = L + u * 0.1;
  // With 15 on order, an entry of 10 leaves 5. For a quantity of 0 or less the field stays unset,
  // which the caller reads as keeping the stored figure.
  if (q > 0) e.pedidos = q <= O.value_or(0) ? O.value_or(0) - q : 0.0;
  return e;
}

// Keeps null apart from 0, so that a null PEDIDOS or accumulated quantity can be written back as
// null.
std::optional<double> numeroou(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  return db::toDouble(v);
}

// The purchase order takes the note's supplier, number, series, terms,
// totals, carrier and receipt; a figure the boxes did not give keeps its
// value. The substitution goes to the order's own column of that name.
void copianopedido(const db::Connection& bnc1, const NotaCompra& n) {
  db::RecordSet rs;
  rs.open(bnc1, QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE [CODIGO DO PEDIDO] = ?"), {n.lote});
  // No order for this batch is a normal case, not a failure: corrigenota calls this without
  // checking first.
  if (rs.count() == 0) return;
  rs.moveFirst();
  auto moeda = [&](int c, const std::optional<db::Money>& m) {
    if (m) rs.set(c, m->toDouble());
  };
  // Texts are written even when empty, so a cleared box clears the order's column, unlike the
  // amounts that go through moeda.
  rs.set(1, n.fornecedor);
  rs.set(2, n.nota);
  rs.set(3, n.serie);
  for (int i = 0; i < 3; ++i) {
    const std::optional<QDate>& d = n.vencimentos[size_t(i)];
    // Due dates go to columns 8, 10 and 12, each followed by its value in 9, 11 and 13; the second
    // instalment (i = 1) uses 10 and 11. A missing date is stored as null, while a missing value
    // leaves the column alone.
    rs.set(8 + 2 * i, d ? QVariant(*d) : QVariant(QMetaType::fromType<QDate>()));
    moeda(9 + 2 * i, n.valores[size_t(i)]);
  }
  moeda(14, n.baseicms);
  moeda(15, n.valoricms);
  moeda(16, n.baseiss);
  if (n.icmssubst) rs.set(QStringLiteral("icms subst"), n.icmssubst->toDouble());
  moeda(18, n.totalprodutos);
  moeda(19, n.totalservicos);
  moeda(20, n.totalipi);
  moeda(21, n.totalnota);
  moeda(22, n.frete);
  moeda(23, n.seguro);
  rs.set(24, n.transportadora);
  rs.set(29, n.recebidopor);
  rs.set(30, n.recebimento ? QVariant(*n.recebimento) : QVariant(QMetaType::fromType<QDate>()));
  rs.update();
}

// The product as the entry reads it before the item.
struct ProdutoDaEntrada {
  double quantidade = 0, reposicao = 0;
  std::optional<double> pedidos, acumulo, tributavel, aliquota;
};
std::optional<ProdutoDaEntrada> leprodutodaentrada(const db::Connection& bnc, const QString& produto) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT QUANTIDADE, [VALOR REPOSICAO], PEDIDOS, [QUANTIDADE DE ACUMULO], "
                                              "[TRIBUTAVEL EM], [ALICOTA ICMS] FROM MATERIAIS "
                                              "WHERE [CODIGO DO PRODUTO] = ? ORDER BY [CODIGO DO PRODUTO]"),
                               {produto});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  ProdutoDaEntrada p;
  p.quantidade = db::toDouble(rs.value(0));
  p.reposicao = db::toDouble(rs.value(1));
  p.pedidos = numeroou(rs.value(2));
  p.acumulo = numeroou(rs.value(3));
  p.tributavel = numeroou(rs.value(4));
  p.aliquota = numeroou(rs.value(5));
  return p;
}

}  // namespace

std::optional<NotaSalva> notasalva(const db::Connection& bnc, const QString& lote) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT cancelada FROM COMPRAS WHERE [NUMERO DO LOTE] = ?"), {lote});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return NotaSalva{!db::isNull(rs.value(0)) && !db::toFlag(rs.value(0))};
}

// A batch without items counts 0 and so gives false.
bool temitemsemavaliacao(const db::Connection& bnc, const QString& lote) {
  return db::toInteger(bnc.scalar(
             QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND AVALIACAO IS NULL"), {lote})) > 0;
}

// A batch number with no header matches no row and raises nothing; the caller is not told.
void cancelanota(const db::Connection& bnc, const QString& lote, const QString& motivo) {
  bnc.execute(QStringLiteral("UPDATE COMPRAS SET cancelada = ?, [observações] = ? WHERE [NUMERO DO LOTE] = ?"),
              {true, motivo, lote});
}

ResultadoNota gravanotacompra(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bnc6,
                              const GravacaoNota& g) {
  ResultadoNota r;
  const NotaCompra& n = g.nota;
  db::Transaction tx(bnc.database());
  // The key must stay the same text as in corrigenota, so that a save and a correction of one
  // batch wait for each other.
  db::lockUntilCommit(bnc.database(), QStringLiteral("mestre1.compras.") + n.lote);
  // Decided under the lock: of two stations saving one new batch, the
  // second one finds the first one's header and only edits it.
  const bool existente = lenota(bnc, n.lote).has_value();
  // An order is found by the batch number itself. It is looked up only for a new note, so saving a
  // stored note again does not touch the order here.
  const bool compedido = !existente && lepedido(bnc1, n.lote).has_value();
  if ((existente || compedido) && !g.podealterar) {
    r.resultado = ResultadoNota::SemAlterar;
    return r;
  }
  Passos passo(bnc, r.falhas);
  // Must run before the items are read below: their note number is copied from there into the
  // stock movement and the stock batch.
  passo(930, [&] {
    bnc.execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET [NUMERO NOTA] = ? WHERE LOTE = ?"), {n.nota, n.lote});
  });
  // The header is the one step the save cannot do without. Returning here leaves the outer
  // transaction uncommitted, which also drops the items' number, although that step had finished
  // its own savepoint.
  if (!passo(1520, [&] { escrevenota(bnc, n); })) {
    r.resultado = ResultadoNota::Falhou;
    return r;
  }
  if (g.arquivo && !g.arquivo->arquivo.isEmpty())
    passo(190, [&] {
      // Only the file name is compared, so the same name from another folder adds no second row.
      bnc1.execute(QStringLiteral("INSERT INTO [arquivos compras] (caminho, data, [user], arquivo1) SELECT ?, ?, ?, ? "
                                  "WHERE NOT EXISTS (SELECT 1 FROM [arquivos compras] WHERE arquivo1 = ?)"),
                   {g.arquivo->caminho, g.agora, g.usuario, g.arquivo->arquivo, g.arquivo->arquivo});
    });
  // A note already saved stops here. Going on would add its quantities to stock a second time.
  if (existente) {
    tx.commit();
    return r;
  }
  r.primeira = true;
  if (compedido) passo(1840, [&] { copianopedido(bnc1, n); });

  QString nomefornecedor;
  // This registered name goes to the movements and stock batches; the evaluations use the name
  // shown on the form. When the supplier is not found, the name stays empty and the entry
  // continues.
  passo(1050, [&] {
    if (const std::optional<registers::Fornecedor> f = registers::lefornecedor(bnc, n.fornecedor))
      nomefornecedor = (*f)[registers::Fornecedor::Nome];
  });
  // Settled once before the loop, so all movements of the note carry the same moment. The database
  // clock is asked only when the receipt date is empty.
  QVariant recebimento;
  if (n.recebimento)
    recebimento = *n.recebimento;
  else
    passo(2300, [&] { recebimento = bnc.scalar(QStringLiteral("SELECT NOW()")); });

  std::vector<ItemNota> itens;
  passo(1860, [&] {
    db::RecordSet rs = bnc.query(
        QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? ORDER BY [CODIGO DO PRODUTO]"), {n.lote});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) itens.push_back(leitemnota(rs));
  });
  for (const ItemNota& i : itens) {
    // A step of its own, so a failed evaluation does not keep the item out of stock.
    passo(1970, [&] {
      workshop::gravaavaliacao(bnc6, {n.fornecedor, i.produto, i.avaliacao, g.hoje, g.usuario, g.nomefornecedor});
    });
    std::optional<ProdutoDaEntrada> p;
    passo(1990, [&] {
      // The turn must be taken before the read: the new totals are computed here from the figures
      // read, so a movement slipping in between would be overwritten.
      registers::travaestoque(bnc, i.produto);
      p = leprodutodaentrada(bnc, i.produto);
    });
    bool entrou = true;
    if (p) {
      // A null or 0 share counts as 100, while 60 stays 60. Both figures are set before the entry,
      // so an item whose entry then fails still leaves them for the next line.
      r.tributavelitem = p->tributavel.value_or(0) == 0 ? 100 : *p->tributavel;
      r.aliquotaitem = p->aliquota ? QString::number(*p->aliquota) : QStringLiteral("0");
      const EntradaItem e =
          entradadoitem(i.quantidade, i.unitario, i.icmssubst, i.ipi.value_or(0), p->quantidade, p->reposicao, p->pedidos);
      const std::optional<double> pedidos = e.pedidos ? e.pedidos : p->pedidos;
      // The product, its movement and its stock batch enter together or not at all.
      int linha = 2240;
      entrou = passo(2240, [&] {
        bnc.execute(QStringLiteral("UPDATE MATERIAIS SET VALORCUSTO = ?, QUANTIDADE = ?, [VALOR REPOSICAO] = ?, "
                                   "[VALOR FINANCEIRO] = ?, TRANSFERIDO = TRUE, PEDIDOS = ? WHERE [CODIGO DO PRODUTO] = ?"),
                    {e.custo, e.estoque, e.reposicao, e.financeiro, pedidos ? QVariant(*pedidos) : QVariant(QMetaType::fromType<double>()),
                     i.produto});
        // Marks how far the step has come, so a failure can be reported against the part that
        // raised it.
        linha = 2330;
        registers::Movimento m;
        m.produto = i.produto;
        m.nota = i.nota;
        m.recebimento = recebimento;
        m.destino = n.fornecedor;
        m.nome = nomefornecedor;
        m.tipo = QStringLiteral("E");
        m.quantidade = i.quantidade;
        // The movement carries unit price plus substitution, the stock batch below the unit price
        // alone: 6 and 5 for a unit of 5 with 1 of substitution.
        m.compra = db::Money::fromDouble(e.reposicao);
        m.custo = db::Money::fromDouble(e.custo);
        m.lote = i.lote;
        m.ccusto = n.centrocusto;
        m.estoque = e.estoque;
        m.acumulo = p->acumulo ? QVariant(*p->acumulo) : QVariant(QMetaType::fromType<double>());
        // Must come before the update below, which finds this row as the product's highest id and
        // relies on the turn taken by travaestoque.
        registers::gravamovimento(bnc, m);
        // The movement's substitution per unit, which the shared row leaves out.
        bnc.execute(QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [Icms subst] = ? WHERE id = "
                                   "(SELECT MAX(id) FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ?)"),
                    {i.icmssubst, i.produto});
        linha = 2350;
        bnc.execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [NUMERO NOTA], [CODIGO DO PRODUTO], FORNECEDOR, "
                                   "[NOME FORNECEDOR], QUANTIDADE, [DATA LANCAMENTO], [VALOR DE COMPRA], CERTIFICADO) "
                                   "VALUES (?, ?, ?, ?, ?, ?, NOW(), ?, ?)"),
                    {i.lote, i.nota, i.produto, n.fornecedor, nomefornecedor.left(40), i.quantidade, i.unitario,
                     i.certificado});
      });
      // The step was recorded as 2240 when it started; a failure in the stock batch insert, for
      // one, is corrected to 2350. The last entry is this failure, since the step has just added
      // it.
      if (!entrou) r.falhas.back().linha = linha;
    }
    if (entrou)
      passo(2380, [&] {
        bnc.execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET BAIXADO = ? WHERE LOTE = ? AND [CODIGO DO PRODUTO] = ?"),
                    {true, i.lote, i.produto});
      });
  }
  // Commits even when steps failed, with resultado still Gravada, so the caller must look at
  // falhas too.
  tx.commit();
  return r;
}

// Unlike the save, no step is caught here: an exception from the header or the order leaves the
// transaction uncommitted and undoes both.
bool corrigenota(const db::Connection& bnc, const db::Connection& bnc1, const NotaCompra& n) {
  db::Transaction tx(bnc.database());
  db::lockUntilCommit(bnc.database(), QStringLiteral("mestre1.compras.") + n.lote);
  const std::optional<NotaCompra> salva = lenota(bnc, n.lote);
  if (!salva) return false;
  // Starts from the form's figures and puts back the stored fields that a correction must not
  // change, the observations among them.
  NotaCompra c = n;
  c.modelo = salva->modelo;
  c.baseicmssubst = salva->baseicmssubst;
  c.icmsretido = salva->icmsretido;
  c.outras = salva->outras;
  c.cancelada = salva->cancelada;
  c.observacoes = salva->observacoes;
  escrevenota(bnc, c);
  copianopedido(bnc1, c);
  tx.commit();
  return true;
}

RecusaParcelas lancaparcelas(const db::Connection& bnc, const LancamentoParcelas& l, const db::SqlCondition& filtro) {
  const QString chave = (l.nota + l.lote).trimmed();
  std::vector<finance::ParcelaCompra> parcelas;
  for (int i = 0; i < 6; ++i) {
    const std::optional<QDate> vencimento = vencimentodacaixa(l.vencimentos[size_t(i)]);
    // A box without a readable date skips the instalment without a refusal, and its value is not
    // looked at.
    if (!vencimento) continue;
    const QString& texto = l.valores[size_t(i)];
    // moedadacaixa reads an empty box as 0, so emptiness is tested first: an empty value is
    // refused, a typed 0 is accepted.
    const std::optional<db::Money> valor = texto.trimmed().isEmpty() ? std::nullopt : moedadacaixa(texto);
    if (!valor) return {RecusaParcelas::ValorInvalido, i + 1};
    // Read inside the loop, so a bad emission date matters only when some instalment has a due
    // date.
    const std::optional<QDate> emissao = vencimentodacaixa(l.emissao);
    if (!emissao) return {RecusaParcelas::EmissaoInvalida, i + 1};
    finance::ParcelaCompra p;
    // The letter follows the box's position, not the count of filled boxes: boxes 1 and 3 give A
    // and C.
    p.codigo = chave + QChar(u'A' + i);
    const bool existe = finance::lecontapagar(bnc, p.codigo, filtro).has_value();
    if (!existe && !l.podegravar) return {RecusaParcelas::SemGravar, i + 1};
    if (existe && !l.podealterar) return {RecusaParcelas::SemAlterar, i + 1};
    p.lancamento = l.hoje;
    p.emissao = *emissao;
    p.vencimento = *vencimento;
    p.cedente = l.fornecedor;
    p.nomecedente = l.nomefornecedor;
    p.centrocusto = l.centrocusto;
    p.valor = *valor;
    p.cnpj = l.cnpj;
    parcelas.push_back(p);
  }
  db::Transaction tx(bnc.database());
  for (const finance::ParcelaCompra& p : parcelas) {
    // Locks are taken in letter order, so two stations launching the same note queue up instead of
    // blocking each other.
    db::lockUntilCommit(bnc.database(), QStringLiteral("mestre1.contas pagar.") + p.codigo);
    finance::gravaparcelacompra(bnc, p, filtro);
  }
  tx.commit();
  return {};
}

}  // namespace purchasing
