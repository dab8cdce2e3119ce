#include "purchasing/purchase_note_record.h"

#include <functional>
#include <map>
#include <variant>

#include "common/keys.h"
#include "finance/payable_record.h"
#include "finance/schema.h"
#include "platform/db/free_naming.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/resume_next.h"
#include "purchasing/purchase_order_record.h"
#include "registers/stock_moves_record.h"
#include "registers/supplier_record.h"
#include "security/audit.h"
#include "workshop/supplier_grade_record.h"

namespace purchasing {
namespace {

const QString kItensDoProduto =
    QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND [CODIGO DO PRODUTO] = ?");

// The name the table declares for a column of the record set, by position.
QString nomedacoluna(const db::RecordSet& rs, int i) {
  const db::TableDef* t = rs.table();
  return t && i < int(t->columns.size()) ? t->columns[size_t(i)].name : rs.fieldName(i);
}

std::optional<db::Money> moedaou(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  return db::toMoney(v);
}
std::optional<double> numeroou(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  return db::toDouble(v);
}
std::optional<QDate> dataou(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  const QDate d = db::toDate(v);
  return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}
QVariant nulo(QMetaType::Type tipo) { return QVariant(QMetaType(tipo)); }
QVariant moedanula(const std::optional<db::Money>& m) {
  return m ? QVariant::fromValue(*m) : QVariant(QMetaType::fromType<double>());
}
QVariant numeronulo(const std::optional<double>& d) { return d ? QVariant(*d) : nulo(QMetaType::Double); }
QVariant datanula(const std::optional<QDate>& d) { return d ? QVariant(*d) : nulo(QMetaType::QDate); }
QVariant textonulo(const QString& t) { return t.isEmpty() ? nulo(QMetaType::QString) : QVariant(t); }


// The steps of one save: each runs under a savepoint of its own, and a
// failure is kept with its step and gone past.
class Passos {
 public:
  explicit Passos(const db::Connection& bnc, std::vector<FalhaPasso>& falhas) : bnc_(bnc), falhas_(falhas) {}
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

EntradaItem entradadoitem(double q, double u, double s, double r, double Q, double R, std::optional<double> O) {
  EntradaItem e;
  const double L = u + s + u * r / 100;
  e.estoque = Q + q;
  e.custo = e.estoque == 0 ? L : (q * L + Q * R) / e.estoque;
  e.reposicao = u + s;
  e.financeiro = L + u * 0.1;
  if (q > 0) e.pedidos = q <= O.value_or(0) ? O.value_or(0) - q : 0.0;
  return e;
}


// The purchase order takes the note's supplier, number, series, terms,
// totals, carrier and receipt; a figure the boxes did not give keeps its
// value. The substitution goes to the order's own column of that name.
void copianopedido(const db::Connection& bnc1, const NotaCompra& n) {
  db::RecordSet rs;
  rs.open(bnc1, QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE [CODIGO DO PEDIDO] = ?"), {n.lote});
  if (rs.count() == 0) return;
  rs.moveFirst();
  auto moeda = [&](int c, const std::optional<db::Money>& m) {
    if (m) rs.set(c, m->toDouble());
  };
  rs.set(1, n.fornecedor);
  rs.set(2, n.nota);
  rs.set(3, n.serie);
  for (int i = 0; i < 3; ++i) {
    const std::optional<QDate>& d = n.vencimentos[size_t(i)];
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

// --- Amount boxes -------------------------------------------------------------------

QString textomoeda(db::Money valor) { return valor.formatKept(); }

std::optional<db::Money> moedadacaixa(const QString& texto) {
  QString t = texto.trimmed();
  bool negativo = false;
  if (t.startsWith(u'(') && t.endsWith(u')')) {
    negativo = true;
    t = t.mid(1, t.size() - 2).trimmed();
  }
  if (t.startsWith(QLatin1String("R$"))) t = t.mid(2).trimmed();
  if (t.isEmpty()) return negativo ? std::nullopt : std::optional<db::Money>(db::Money());
  std::optional<db::Money> m = db::Money::parseLocal(t);
  if (m && negativo) m = -*m;
  return m;
}

// --- The header ---------------------------------------------------------------------

std::optional<NotaCompra> lenota(const db::Connection& bnc, const QString& lote) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM COMPRAS WHERE [NUMERO DO LOTE] = ?"), {lote});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  auto t = [&](int c) { return db::toText(rs.value(c)); };
  NotaCompra n;
  n.lote = t(0);
  n.nota = t(1);
  n.serie = t(2);
  if (!db::isNull(rs.value(3))) n.emissao = db::toDateTime(rs.value(3));
  n.centrocusto = t(4);
  n.natureza = t(6);
  n.cfop = t(7);
  n.fornecedor = t(8);
  for (int i = 0; i < 3; ++i) {
    n.vencimentos[size_t(i)] = dataou(rs.value(9 + 2 * i));
    n.valores[size_t(i)] = moedaou(rs.value(10 + 2 * i));
  }
  std::optional<db::Money>* const montantes[] = {&n.baseicms,      &n.valoricms,     &n.baseiss,  &n.valoriss,
                                                 &n.totalprodutos, &n.totalservicos, &n.totalipi, &n.totalnota,
                                                 &n.frete,         &n.seguro};
  for (int i = 0; i < 10; ++i) *montantes[i] = moedaou(rs.value(15 + i));
  n.transportadora = t(25);
  n.freteporconta = t(26);
  n.quantidade = numeroou(rs.value(QStringLiteral("QUANTIDADE")));
  n.especie = t(28);
  n.marca = t(29);
  n.numero = t(30);
  n.pesobruto = numeroou(rs.value(31));
  n.pesoliquido = numeroou(rs.value(32));
  n.recebidopor = t(33);
  n.recebimento = dataou(rs.value(34));
  n.cancelada = db::toFlag(rs.value(QStringLiteral("cancelada")));
  n.observacoes = db::toText(rs.value(QStringLiteral("observações")));
  n.icmssubst = moedaou(rs.value(QStringLiteral("icms subst")));
  n.icmsretido = moedaou(rs.value(QStringLiteral("icms retido")));
  n.baseicmssubst = moedaou(rs.value(QStringLiteral("base calculo icms subst")));
  n.outras = moedaou(rs.value(QStringLiteral("outras")));
  n.modelo = db::toText(rs.value(QStringLiteral("modelo")));
  n.lido = db::loadedRow(rs);
  return n;
}

db::RowClaim escrevenota(const db::Connection& bnc, const NotaCompra& n, const std::optional<db::LoadedRow>& lido) {
  const QString select = QStringLiteral("SELECT * FROM COMPRAS WHERE [NUMERO DO LOTE] = ?");
  db::Transaction tx(bnc.database());
  // The supplier's deletion waits for the note that names it.
  if (!n.fornecedor.trimmed().isEmpty()) registers::travafornecedor(bnc, n.fornecedor);
  db::RecordSet rs;
  rs.open(bnc, select, {n.lote});
  // The columns from the note, by position or by name.
  db::ColumnValues tela;
  const auto poe = [&](const std::variant<int, const char*>& c, const QVariant& v) {
    tela.push_back({std::holds_alternative<int>(c) ? nomedacoluna(rs, std::get<int>(c)) : QString::fromUtf8(std::get<const char*>(c)),
                    v});
  };
  poe(0, n.lote);
  poe(1, textonulo(n.nota));
  poe(2, textonulo(n.serie));
  poe(3, n.emissao ? QVariant(*n.emissao) : nulo(QMetaType::QDateTime));
  poe(4, textonulo(n.centrocusto));
  poe(6, textonulo(n.natureza));
  poe(7, textonulo(n.cfop));
  poe(8, textonulo(n.fornecedor));
  for (int i = 0; i < 3; ++i) {
    poe(9 + 2 * i, datanula(n.vencimentos[size_t(i)]));
    poe(10 + 2 * i, moedanula(n.valores[size_t(i)]));
  }
  const std::optional<db::Money>* const montantes[] = {&n.baseicms,      &n.valoricms,     &n.baseiss,  nullptr,
                                                       &n.totalprodutos, &n.totalservicos, &n.totalipi, &n.totalnota,
                                                       &n.frete,         &n.seguro};
  for (int i = 0; i < 10; ++i)
    if (montantes[i]) poe(15 + i, moedanula(*montantes[i]));
  poe(25, textonulo(n.transportadora));
  poe(26, textonulo(n.freteporconta));
  poe("QUANTIDADE", numeronulo(n.quantidade));
  poe(28, textonulo(n.especie));
  poe(29, textonulo(n.marca));
  poe(30, textonulo(n.numero));
  poe(31, numeronulo(n.pesobruto));
  poe(32, numeronulo(n.pesoliquido));
  poe(33, textonulo(n.recebidopor));
  poe(34, datanula(n.recebimento));
  poe("cancelada", n.cancelada);
  poe("observações", textonulo(n.observacoes));
  poe("icms subst", moedanula(n.icmssubst));
  poe("icms retido", moedanula(n.icmsretido));
  poe("base calculo icms subst", moedanula(n.baseicmssubst));
  poe("outras", moedanula(n.outras));
  poe("modelo", textonulo(n.modelo));

  // A header the form loaded takes only what its user changed since, and
  // nothing while another writer changed one of those or deleted it.
  db::RowClaim claim;
  const bool guardada = rs.count() > 0;
  if (lido && guardada) {
    claim = db::openForSave(rs, bnc, select, {n.lote}, *lido, tela);
    if (!claim.free()) return claim;
  } else if (lido && lido->stored) {
    claim.state = db::RowClaim::State::Deleted;
    return claim;
  }
  if (guardada)
    rs.moveFirst();
  else
    rs.addNew();
  for (const db::ColumnValue& v : lido && guardada ? claim.writes : tela) rs.set(v.name, v.value);
  rs.update();
  tx.commit();
  return claim;
}

// --- Item lines -----------------------------------------------------------------------

ItemNota leitemnota(const db::RecordSet& rs) {
  auto t = [&](int c) { return db::toText(rs.value(c)); };
  auto d = [&](int c) { return db::toDouble(rs.value(c)); };
  auto m = [&](int c) { return db::toMoney(rs.value(c)); };
  ItemNota i;
  i.lote = t(0);
  i.nota = t(1);
  i.produto = t(2);
  i.situacao = t(3);
  i.classificacao = t(4);
  i.quantidade = d(5);
  i.unitario = m(6);
  i.total = m(7);
  i.icms = d(8);
  i.ipi = numeroou(rs.value(9));
  i.valoripi = moedaou(rs.value(10));
  i.baixado = db::toFlag(rs.value(11));
  i.descricao = t(12);
  i.avaliacao = t(14);
  i.un = db::toText(rs.value(QStringLiteral("UN")));
  i.cest = db::toText(rs.value(QStringLiteral("cest")));
  i.certificado = db::toText(rs.value(QStringLiteral("CERTIFICADO")));
  i.percentual = db::toDouble(rs.value(QStringLiteral("PERCENTUAL")));
  i.icmssubst = db::toMoney(rs.value(QStringLiteral("icms subst")));
  if (rs.hiddenValue(db::VersionColumn)) i.lido = db::loadedRow(rs);
  return i;
}

namespace {

// The line's save; `doarquivo`: an imported file's, whose product code
// may be the supplier's.
GravacaoItem gravalinha(const db::Connection& bnc, const ItemNota& item, bool podegravar, bool podealterar, db::RowClaim* conflito,
                        bool doarquivo) {
  // The batch's line of the product is looked up and written under its own
  // turn: of two stations writing it at once, the later one finds the row
  // the first one added, and the batch keeps one line of the product.
  db::Transaction tx(bnc.database());
  // A note's lines are stored before the note: their batch code names the
  // header the note's save writes later.
  const db::FreeNaming semnota(bnc.database(), QStringLiteral("MOVIMENTO COMPRAS"), {QStringLiteral("LOTE")},
                               QStringLiteral("COMPRAS"));
  db::takeKeyTurn(bnc, QStringLiteral("MOVIMENTO COMPRAS"), {item.lote, item.produto});
  db::RecordSet rs;
  rs.open(bnc, kItensDoProduto, {item.lote, item.produto});
  const bool guardada = rs.count() > 0;
  if (guardada && !podealterar) return GravacaoItem::SemAlterar;
  if (!guardada && !podegravar) return GravacaoItem::SemGravar;
  // The product the entry line found, looked up again with its row taken
  // (a key share on the server, which its deletion waits for): one
  // deleted since is refused. An imported file's line keeps the supplier's
  // code of an item its user gave up identifying (LoteItensNota).
  if (!doarquivo && bnc.query(QStringLiteral("SELECT 1 FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ? FOR KEY SHARE"), {item.produto})
                        .count() == 0)
    return GravacaoItem::SemProduto;
  // The columns from the line, by position or by name.
  db::ColumnValues tela;
  const auto poe = [&](const std::variant<int, const char*>& c, const QVariant& v) {
    tela.push_back({std::holds_alternative<int>(c) ? nomedacoluna(rs, std::get<int>(c)) : QString::fromUtf8(std::get<const char*>(c)),
                    v});
  };
  poe(1, textonulo(item.nota));
  poe(2, item.produto);
  poe(3, item.situacao);
  poe("cest", item.cest);
  poe(4, item.classificacao);
  poe(5, item.quantidade);
  poe(6, item.unitario.toDouble());
  poe(7, item.total.toDouble());
  poe(8, item.icms);
  if (item.ipi) poe(9, *item.ipi);
  if (item.valoripi) poe(10, item.valoripi->toDouble());
  poe(12, item.descricao);
  poe(14, item.avaliacao);
  poe("CERTIFICADO", item.certificado);
  poe("PERCENTUAL", item.percentual);
  poe("icms subst", item.icmssubst.toDouble());
  if (!item.un.isEmpty()) poe("UN", item.un);

  // Checked only over the line of this batch and product it was read from.
  const auto dalinha = [&](const char* coluna, const QString& valor) {
    return db::toText(item.lido->value(QString::fromUtf8(coluna)).value_or(QVariant())) == valor;
  };
  const bool lida = item.lido && item.lido->stored && dalinha("LOTE", item.lote) && dalinha("CODIGO DO PRODUTO", item.produto);
  db::RowClaim claim;
  claim.writes = tela;
  if (lida && guardada)
    claim = db::openForSave(rs, bnc, kItensDoProduto, {item.lote, item.produto}, *item.lido, tela);
  else if (lida)
    claim.state = db::RowClaim::State::Deleted;
  else if (item.lido && guardada)  // another line of the note than the one shown
    claim = db::openForSave(rs, bnc, kItensDoProduto, {item.lote, item.produto}, db::LoadedRow::unreadKey(), tela);
  if (!claim.free()) {
    if (conflito) *conflito = claim;
    return GravacaoItem::Conflito;
  }
  if (guardada) {
    rs.moveFirst();
  } else {
    rs.addNew();
    rs.set(0, item.lote);
    rs.set(11, false);
  }
  for (const db::ColumnValue& v : claim.writes) rs.set(v.name, v.value);
  rs.update();
  tx.commit();
  return GravacaoItem::Gravado;
}

}  // namespace

GravacaoItem gravaitemnota(const db::Connection& bnc, const ItemNota& item, bool podegravar, bool podealterar,
                           db::RowClaim* conflito) {
  return gravalinha(bnc, item, podegravar, podealterar, conflito, false);
}

LoteItensNota::LoteItensNota() = default;
LoteItensNota::~LoteItensNota() = default;

GravacaoItem LoteItensNota::grava(const db::Connection& bnc, const ItemNota& item, bool podegravar, bool podealterar) {
  if (!aberto_) aberto_ = std::make_unique<db::Transaction>(bnc.database());
  // An item whose product its user gave up identifying keeps the
  // supplier's code, which no product holds.
  const db::FreeNaming codigo(bnc.database(), QStringLiteral("MOVIMENTO COMPRAS"), {QStringLiteral("CODIGO DO PRODUTO")},
                              QStringLiteral("MATERIAIS"));
  return gravalinha(bnc, item, podegravar, podealterar, nullptr, true);
}

void LoteItensNota::conclui() {
  const std::unique_ptr<db::Transaction> lote = std::move(aberto_);
  if (lote) lote->commit();
}

void listaitensnota(db::DataControl& dat, const QString& lote, const std::optional<QString>& nota) {
  dat.setConnectionKey(common::chave::BNC);
  if (nota)
    dat.setRecordSource(QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] = ? AND LOTE = ? "
                                       "ORDER BY [CODIGO DO PRODUTO]"),
                        {*nota, lote});
  else
    dat.setRecordSource(QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? ORDER BY [CODIGO DO PRODUTO]"),
                        {lote});
  dat.refresh();
}

bool excluiitemnota(const db::Connection& bnc, const QString& lote, const QString& produto, const QString& usuario,
                    const QString& legenda) {
  db::Transaction tx(bnc.database());
  const qint64 n = bnc.execute(
      QStringLiteral("DELETE FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND [CODIGO DO PRODUTO] = ? AND BAIXADO = ?"),
      {lote, produto, false});
  if (n == 0) return false;
  security::gravaevento(usuario, QStringLiteral("Excluiu : ") + lote + QStringLiteral(", "), legenda,
                        QStringLiteral("false"));
  tx.commit();
  return true;
}

void juntaitensrepetidos(db::Database& d) {
  const QString mestre1 = QStringLiteral("mestre1");
  const db::Rows grupos = d.select(mestre1, QStringLiteral("SELECT LOTE, [CODIGO DO PRODUTO] FROM [MOVIMENTO COMPRAS] "
                                                           "WHERE LOTE IS NOT NULL AND [CODIGO DO PRODUTO] IS NOT NULL "
                                                           "GROUP BY LOTE, [CODIGO DO PRODUTO] HAVING COUNT(*) > 1"));
  for (int g = 0; g < grupos.rowCount; ++g) {
    const db::Params chave{grupos.values.at(size_t(g) * 2), grupos.values.at(size_t(g) * 2 + 1)};
    const QString doproduto = QStringLiteral(" FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND [CODIGO DO PRODUTO] = ?");
    // Only where one twin alone entered stock: the others entered none.
    if (db::toInteger(d.select(mestre1, QStringLiteral("SELECT COUNT(*)") + doproduto + QStringLiteral(" AND BAIXADO = TRUE"), chave)
                          .values.at(0)) != 1)
      continue;
    d.execute(mestre1, QStringLiteral("DELETE") + doproduto + QStringLiteral(" AND COALESCE(BAIXADO, FALSE) = FALSE"), chave);
  }
}

// --- Running totals -------------------------------------------------------------------

TotaisNota totaisdanota(const db::Connection& bnc, const QString& lote) {
  TotaisNota t;
  db::RecordSet ipi = bnc.query(
      QStringLiteral("SELECT COUNT(*), SUM([VALOR DO IPI]) FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND [IPI %] >= 0"),
      {lote});
  ipi.moveFirst();
  t.comipi = db::toInteger(ipi.value(0)) > 0;
  t.ipi = db::toMoney(ipi.value(1));
  db::RecordSet icms = bnc.query(
      QStringLiteral("SELECT SUM(QUANTIDADE * UNITARIO * ([ICMS %] * PERCENTUAL / 100) / 100), "
                     "SUM(TOTAL * (PERCENTUAL / 100)), SUM(TOTAL) FROM [MOVIMENTO COMPRAS] "
                     "WHERE LOTE = ? AND [ICMS %] >= 0 GROUP BY [CODIGO DO PRODUTO] ORDER BY [CODIGO DO PRODUTO]"),
      {lote});
  t.comicms = icms.count() > 0;
  for (icms.moveFirst(); !icms.eof(); icms.moveNext()) {
    t.valoricms += db::toMoney(icms.value(0));
    t.baseicms += db::toMoney(icms.value(1));
    t.produtos += db::toMoney(icms.value(2));
  }
  db::RecordSet subst =
      bnc.query(QStringLiteral("SELECT COUNT(*), SUM([icms subst]) FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?"), {lote});
  subst.moveFirst();
  t.comlinhas = db::toInteger(subst.value(0)) > 0;
  t.icmssubst = db::toMoney(subst.value(1));
  return t;
}

// --- A purchase order into a batch ----------------------------------------------------

CopiaPedido copiapedidonanota(const db::Connection& bnc, const QString& codigo, double percentual, bool podegravar,
                              QString* produto) {
  if (!podegravar) return CopiaPedido::SemGravar;
  db::Transaction tx(bnc.database());
  // The batch's items are deleted and written again under the batch's turn.
  db::takeKeyTurn(bnc, QStringLiteral("COMPRAS"), {codigo});
  // The order's products looked up with their rows taken (a key share on
  // the server, which a deletion waits for): one deleted since it was
  // ordered is told, and nothing is copied.
  bnc.query(QStringLiteral("SELECT 1 FROM mestre1.MATERIAIS p WHERE EXISTS (SELECT 1 FROM mestre.[COMPRAS MATERIAIS ITENS] i "
                             "WHERE i.[CODIGO PEDIDO] = ? AND i.CODIGO = p.[CODIGO DO PRODUTO]) FOR KEY SHARE"),
              {codigo});
  if (const db::RecordSet falta = bnc.query(
          QStringLiteral("SELECT CODIGO FROM mestre.[COMPRAS MATERIAIS ITENS] i WHERE [CODIGO PEDIDO] = ? AND CODIGO IS NOT NULL "
                         "AND CODIGO <> '' AND NOT EXISTS (SELECT 1 FROM mestre1.MATERIAIS p WHERE p.[CODIGO DO PRODUTO] = i.CODIGO) "
                         "ORDER BY CODIGO LIMIT 1"),
          {codigo});
      falta.count() > 0) {
    if (produto) *produto = db::toText(falta.value(0));
    return CopiaPedido::SemProduto;
  }
  bnc.execute(QStringLiteral("DELETE FROM mestre1.[MOVIMENTO COMPRAS] WHERE LOTE = ? AND BAIXADO = ?"), {codigo, false});
  // The lines come before the note, whose save writes the header later.
  const db::FreeNaming semnota(bnc.database(), QStringLiteral("MOVIMENTO COMPRAS"), {QStringLiteral("LOTE")},
                               QStringLiteral("COMPRAS"));
  // The order's catalog and the note's, both named, on the one connection.
  bnc.execute(QStringLiteral("INSERT INTO mestre1.[MOVIMENTO COMPRAS] (LOTE, [CODIGO DO PRODUTO], DESCRICAO, [SITUACAO TRIBUTARIA], "
                             "UN, QUANTIDADE, UNITARIO, TOTAL, [ICMS %], [IPI %], [VALOR DO IPI], BAIXADO, PERCENTUAL, "
                             "[icms subst], AVALIACAO) "
                             "SELECT [CODIGO PEDIDO], CODIGO, [DESCRIÇÃO], ST, UN, QUANTIDADE, [VALOR UNITARIO], TOTAL, "
                             "ICMS, IPI, [VALOR DO IPI], ?, ?, [icms subst], ? "
                             "FROM mestre.[COMPRAS MATERIAIS ITENS] i WHERE [CODIGO PEDIDO] = ? AND NOT EXISTS "
                             "(SELECT 1 FROM mestre1.[MOVIMENTO COMPRAS] m WHERE m.LOTE = i.[CODIGO PEDIDO] "
                             "AND m.[CODIGO DO PRODUTO] = i.CODIGO)"),
              {false, percentual, QStringLiteral("A"), codigo});
  tx.commit();
  return CopiaPedido::Copiado;
}

// --- Payable instalments --------------------------------------------------------------

QString codigoparcelas(const QString& nota, const QString& lote) {
  return nota.trimmed().rightJustified(LarguraNotaParcelas, u'0') + lote.trimmed();
}

namespace {

// The code the batch's instalments stand under, before their letter: the
// note's number and batch, or, where none stands there, the code they kept
// when the note took a new number while one of them was paid (the batch
// after any number in nine places). The number alone names no payable.
QString prefixodasparcelas(const db::Connection& bnc, const QString& nota, const QString& lote,
                           const db::SqlCondition& filtro) {
  const QString chave = codigoparcelas(nota, lote);
  db::Params letras;
  for (int i = 0; i < 6; ++i) letras << (chave + QChar(u'A' + i));
  if (bnc.query(QStringLiteral("SELECT CODIGO FROM [CONTAS PAGAR] WHERE CODIGO IN (?, ?, ?, ?, ?, ?)") + filtro.sql + QStringLiteral(" LIMIT 1"),
                letras + filtro.params)
          .count() > 0)
    return chave;
  const QString dolote = lote.trimmed().toUpper();
  db::Params guardadas{qsizetype(LarguraNotaParcelas + dolote.size() + 1), LarguraNotaParcelas + 1};
  for (int i = 0; i < 6; ++i) guardadas << (dolote + QChar(u'A' + i));
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT CODIGO FROM [CONTAS PAGAR] WHERE LENGTH(CODIGO) = ? "
                                              "AND UPPER(SUBSTR(CODIGO, ?)) IN (?, ?, ?, ?, ?, ?)") +
                                   filtro.sql + QStringLiteral(" ORDER BY CODIGO LIMIT 1"),
                               guardadas + filtro.params);
  if (rs.count() == 0) return chave;
  rs.moveFirst();
  return db::toText(rs.value(0)).chopped(1);
}

}  // namespace

std::array<std::optional<ParcelaNota>, 6> parcelasdanota(const db::Connection& bnc, const QString& nota,
                                                          const QString& lote, const db::SqlCondition& filtro) {
  std::array<std::optional<ParcelaNota>, 6> p;
  const QString chave = prefixodasparcelas(bnc, nota, lote, filtro);
  for (int i = 0; i < 6; ++i) {
    db::Params params{chave + QChar(u'A' + i)};
    for (const QVariant& v : filtro.params) params.push_back(v);
    db::RecordSet rs = bnc.query(
        QStringLiteral("SELECT [DATA VENCIMENTO], [VALOR DESTA PARCELA] FROM [CONTAS PAGAR] WHERE CODIGO = ?") + filtro.sql,
        params);
    if (rs.count() == 0) continue;
    rs.moveFirst();
    ParcelaNota q;
    q.vencimento = dataou(rs.value(0));
    q.valor = db::toMoney(rs.value(1));
    p[size_t(i)] = q;
  }
  return p;
}

std::array<ParcelaNota, 6> parcelasdopedidonanota(const PedidoCompra& pedido) {
  const std::vector<db::Money> pesos(pedido.valores.begin(), pedido.valores.end());
  db::Money soma;
  for (const db::Money& v : pesos) soma += v;
  const std::vector<db::Money> valores = db::apportion(soma, pesos, 2);
  std::array<ParcelaNota, 6> p;
  for (size_t i = 0; i < p.size(); ++i) p[i] = {pedido.vencimentos[i], valores[i]};
  return p;
}

// --- Saving the note ------------------------------------------------------------------

std::optional<NotaSalva> notasalva(const db::Connection& bnc, const QString& lote) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT cancelada FROM COMPRAS WHERE [NUMERO DO LOTE] = ?"), {lote});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return NotaSalva{!db::isNull(rs.value(0)) && !db::toFlag(rs.value(0))};
}

bool cfopdesaida(const QString& cfop) {
  const QString c = cfop.trimmed();
  return !c.isEmpty() && (c[0] == u'5' || c[0] == u'6' || c[0] == u'7');
}

bool existecentrodecusto(const db::Connection& bnc) {
  return bnc.query(QStringLiteral("SELECT CODIGO FROM [SECCAO DE CUSTO] LIMIT 1")).count() > 0;
}

bool temitemsemavaliacao(const db::Connection& bnc, const QString& lote) {
  return db::toInteger(bnc.scalar(
             QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND AVALIACAO IS NULL"), {lote})) > 0;
}

void cancelanota(const db::Connection& bnc, const QString& lote, const QString& motivo) {
  bnc.execute(QStringLiteral("UPDATE COMPRAS SET cancelada = ?, [observações] = ? WHERE [NUMERO DO LOTE] = ?"),
              {true, motivo, lote});
}

namespace {

// The number the header stands with once written: the screen's, or
// another station's where this user left the number as loaded.
QString numerogravado(const db::LoadedRow& agora) { return db::toText(agora.values.value(QStringLiteral("numero da nota"))); }

// The batch's items take the number the header stands with.
void itensseguemonumero(const db::Connection& bnc, const QString& lote, const QString& numero) {
  bnc.execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET [NUMERO NOTA] = ? WHERE LOTE = ?"), {numero, lote});
}

// The payable instalments of a saved note given a new number take it with
// them (codigoparcelas and a letter) while all of them are open and the new
// codes are free; otherwise they all keep the codes they have and only the
// note takes the number: a paid instalment is settled business.
void seguemonumero(const db::Connection& bnc, const NotaCompra& salva, const QString& numero) {
  const QString de = prefixodasparcelas(bnc, salva.nota, salva.lote, {}), para = codigoparcelas(numero, salva.lote);
  if (de != para) finance::renumeraparcelascompra(bnc, de, para, {});
}

// A supplier the note is given, when it is not the one stored, is looked
// up under the supplier's turn, which its deletion takes too: one another
// station deleted after it was typed is found gone.
bool fornecedorregistrado(const db::Connection& bnc, const NotaCompra& n, const std::optional<NotaCompra>& salva) {
  if (n.fornecedor.trimmed().isEmpty() || (salva && salva->fornecedor == n.fornecedor)) return true;
  registers::travafornecedor(bnc, n.fornecedor);
  return registers::lefornecedor(bnc, n.fornecedor).has_value();
}

}  // namespace

ResultadoNota gravanotacompra(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bnc6,
                              const GravacaoNota& g) {
  ResultadoNota r;
  if (cfopdesaida(g.nota.cfop)) {
    r.resultado = ResultadoNota::CfopDeSaida;
    return r;
  }
  db::Transaction tx(bnc.database());
  db::takeKeyTurn(bnc, QStringLiteral("COMPRAS"), {g.nota.lote});
  // Decided under the lock: of two stations saving one new batch, the
  // second one finds the first one's header and only edits it.
  const std::optional<NotaCompra> salva = lenota(bnc, g.nota.lote);
  const bool existente = salva.has_value();
  NotaCompra n = g.nota;
  if (salva) {
    // A save keeps the note's cancellation as it stands.
    n.cancelada = salva->cancelada;
    n.observacoes = salva->observacoes;
  }
  const bool compedido = !existente && lepedido(bnc1, n.lote).has_value();
  if ((existente || compedido) && !g.podealterar) {
    r.resultado = ResultadoNota::SemAlterar;
    return r;
  }
  if (!fornecedorregistrado(bnc, n, salva)) {
    r.resultado = ResultadoNota::SemFornecedor;
    return r;
  }
  Passos passo(bnc, r.falhas);
  db::RowClaim cabecalho;
  if (!passo(1520, [&] { cabecalho = escrevenota(bnc, n, existente ? g.lido : std::nullopt); })) {
    r.resultado = ResultadoNota::Falhou;
    return r;
  }
  if (!cabecalho.free()) {
    r.resultado = ResultadoNota::Conflito;
    r.conflito = cabecalho;
    return r;
  }
  {
    const db::LoadedRow agora = db::loadedRow(bnc, QStringLiteral("COMPRAS"), {QStringLiteral("[NUMERO DO LOTE] = ?"), {n.lote}});
    r.linha = existente && g.lido ? cabecalho.saved(agora) : agora;
    // The batch's items and open payable instalments follow the number the
    // header stands with.
    const QString numero = numerogravado(agora);
    if (salva) seguemonumero(bnc, *salva, numero);
    passo(930, [&] { itensseguemonumero(bnc, n.lote, numero); });
  }
  if (g.arquivo && !g.arquivo->arquivo.isEmpty())
    passo(190, [&] {
      bnc1.execute(QStringLiteral("INSERT INTO [arquivos compras] (caminho, data, [user], arquivo1) SELECT ?, ?, ?, ? "
                                  "WHERE NOT EXISTS (SELECT 1 FROM [arquivos compras] WHERE arquivo1 = ?)"),
                   {g.arquivo->caminho, g.agora, g.usuario, g.arquivo->arquivo, g.arquivo->arquivo});
    });
  if (existente) {
    tx.commit();
    return r;
  }
  r.primeira = true;
  if (compedido) passo(1840, [&] { copianopedido(bnc1, n); });

  QString nomefornecedor;
  passo(1050, [&] {
    if (const std::optional<registers::Fornecedor> f = registers::lefornecedor(bnc, n.fornecedor))
      nomefornecedor = (*f)[registers::Fornecedor::Nome];
  });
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
    // Every item's product locked at once, in the one order of every road
    // that moves several products.
    QStringList produtos;
    for (const ItemNota& i : itens) produtos << i.produto;
    if (!produtos.isEmpty()) registers::travaestoque(bnc, produtos);
  });
  for (const ItemNota& i : itens) {
    passo(1970, [&] {
      workshop::acrescentaavaliacao(bnc6, {n.fornecedor, i.produto, i.avaliacao, g.hoje, g.usuario, g.nomefornecedor});
    });
    std::optional<ProdutoDaEntrada> p;
    passo(1990, [&] {
      registers::travaestoque(bnc, i.produto);
      p = leprodutodaentrada(bnc, i.produto);
    });
    bool entrou = true;
    if (p) {
      r.tributavelitem = p->tributavel.value_or(0) == 0 ? 100 : *p->tributavel;
      r.aliquotaitem = p->aliquota ? QString::number(*p->aliquota) : QStringLiteral("0");
      const EntradaItem e = entradadoitem(i.quantidade, i.unitario.toDouble(), i.icmssubst.toDouble(), i.ipi.value_or(0),
                                          p->quantidade, p->reposicao, p->pedidos);
      const std::optional<double> pedidos = e.pedidos ? e.pedidos : p->pedidos;
      // The product, its movement and its stock batch enter together or not at all.
      int linha = 2240;
      entrou = passo(2240, [&] {
        registers::gravaestoque(bnc, i.produto, e.estoque, std::nullopt);
        bnc.execute(QStringLiteral("UPDATE MATERIAIS SET VALORCUSTO = ?, [VALOR REPOSICAO] = ?, [VALOR FINANCEIRO] = ?, "
                                   "TRANSFERIDO = TRUE, PEDIDOS = ? WHERE [CODIGO DO PRODUTO] = ?"),
                    {e.custo, e.reposicao, e.financeiro, numeronulo(pedidos), i.produto});
        linha = 2330;
        registers::Movimento m;
        m.produto = i.produto;
        m.nota = i.nota;
        m.recebimento = recebimento;
        m.destino = n.fornecedor;
        m.nome = nomefornecedor;
        m.tipo = QStringLiteral("E");
        m.quantidade = i.quantidade;
        m.compra = db::Money::fromDouble(e.reposicao);
        m.custo = db::Money::fromDouble(e.custo);
        m.lote = i.lote;
        m.ccusto = n.centrocusto;
        m.estoque = e.estoque;
        m.acumulo = numeronulo(p->acumulo);
        m.icmssubst = i.icmssubst;
        registers::gravamovimento(bnc, m);
        linha = 2350;
        registers::gravalote(bnc, {.lote = i.lote,
                                   .nota = i.nota,
                                   .produto = i.produto,
                                   .fornecedor = n.fornecedor,
                                   .nomefornecedor = nomefornecedor,
                                   .quantidade = i.quantidade,
                                   .compra = i.unitario.toDouble(),
                                   .certificado = i.certificado});
      });
      if (!entrou) r.falhas.back().linha = linha;
    }
    if (entrou)
      passo(2380, [&] {
        bnc.execute(QStringLiteral("UPDATE [MOVIMENTO COMPRAS] SET BAIXADO = ? WHERE LOTE = ? AND [CODIGO DO PRODUTO] = ?"),
                    {true, i.lote, i.produto});
      });
  }
  tx.commit();
  return r;
}

CorrecaoNota corrigenota(const db::Connection& bnc, const db::Connection& bnc1, const NotaCompra& n,
                         const std::optional<db::LoadedRow>& lido) {
  CorrecaoNota r;
  db::Transaction tx(bnc.database());
  db::takeKeyTurn(bnc, QStringLiteral("COMPRAS"), {n.lote});
  const std::optional<NotaCompra> salva = lenota(bnc, n.lote);
  if (!salva) return r;
  NotaCompra c = n;
  c.modelo = salva->modelo;
  c.baseicmssubst = salva->baseicmssubst;
  c.icmsretido = salva->icmsretido;
  c.outras = salva->outras;
  c.cancelada = salva->cancelada;
  c.observacoes = salva->observacoes;
  if (!fornecedorregistrado(bnc, c, salva)) {
    r.semfornecedor = true;
    return r;
  }
  const db::RowClaim cabecalho = escrevenota(bnc, c, lido);
  if (!cabecalho.free()) {
    r.conflito = cabecalho;
    return r;
  }
  const db::LoadedRow agora = db::loadedRow(bnc, QStringLiteral("COMPRAS"), {QStringLiteral("[NUMERO DO LOTE] = ?"), {n.lote}});
  const QString numero = numerogravado(agora);
  seguemonumero(bnc, *salva, numero);
  itensseguemonumero(bnc, n.lote, numero);
  copianopedido(bnc1, c);
  r.linha = lido ? cabecalho.saved(agora) : agora;
  tx.commit();
  r.corrigida = true;
  return r;
}

RecusaParcelas lancaparcelas(const db::Connection& bnc, const LancamentoParcelas& l, const db::SqlCondition& filtro) {
  std::vector<finance::ParcelaCompra> parcelas;
  // Each instalment's payable turn (the one every road writing a payable
  // takes) is held from its check to the commit, in the order of the
  // letters: of two stations or roads writing one code, the later one
  // checks the rows the first wrote.
  db::Transaction tx(bnc.database());
  const QString chave = prefixodasparcelas(bnc, l.nota, l.lote, filtro);
  for (int i = 0; i < 6; ++i) {
    const std::optional<QDate> vencimento = vencimentodacaixa(l.vencimentos[size_t(i)]);
    if (!vencimento) continue;
    const QString& texto = l.valores[size_t(i)];
    const std::optional<db::Money> valor = moedadacaixa(texto);
    // A dated instalment of 0 (what an untouched value box shows) is written with value 0.
    if (!valor) return {RecusaParcelas::ValorInvalido, i + 1};
    const std::optional<QDate> emissao = vencimentodacaixa(l.emissao);
    if (!emissao) return {RecusaParcelas::EmissaoInvalida, i + 1};
    finance::ParcelaCompra p;
    p.codigo = chave + QChar(u'A' + i);
    finance::vezdopagar(bnc, l.cnpj, p.codigo);
    const std::optional<finance::ContaPagar> guardada = finance::lecontapagar(bnc, p.codigo, filtro);
    const bool existe = guardada.has_value();
    if (!existe && !l.podegravar) return {RecusaParcelas::SemGravar, i + 1};
    if (existe && !l.podealterar) return {RecusaParcelas::SemAlterar, i + 1};
    // A payable of that code owed to another creditor is no instalment of
    // this note's: it is named, and nothing is written.
    if (existe && guardada->codigocedente.trimmed().compare(l.fornecedor.trimmed(), Qt::CaseInsensitive) != 0) {
      RecusaParcelas r{RecusaParcelas::DeOutroCedente, i + 1};
      r.codigo = p.codigo;
      r.cedente = (guardada->codigocedente + u' ' + guardada->nomecedente).trimmed();
      return r;
    }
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
  RecusaParcelas r;
  for (const finance::ParcelaCompra& p : parcelas)
    if (!finance::gravaparcelacompra(bnc, p, filtro)) r.pagas << p.codigo;
  tx.commit();
  return r;
}

}  // namespace purchasing
