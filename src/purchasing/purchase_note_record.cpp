#include "purchasing/purchase_note_record.h"

#include <map>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/audit.h"

namespace purchasing {
namespace {

const QString kItensDoProduto =
    QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND [CODIGO DO PRODUTO] = ?");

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

}  // namespace

// --- Amount boxes -------------------------------------------------------------------

QString textomoeda(db::Money valor) {
  if (valor < db::Money()) return QStringLiteral("(R$") + (-valor).format() + u')';
  return QStringLiteral("R$") + valor.format();
}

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
  return n;
}

void escrevenota(const db::Connection& bnc, const NotaCompra& n) {
  db::RecordSet rs;
  rs.open(bnc, QStringLiteral("SELECT * FROM COMPRAS WHERE [NUMERO DO LOTE] = ?"), {n.lote});
  if (rs.count() == 0) {
    rs.addNew();
  } else {
    rs.moveFirst();
  }
  rs.set(0, n.lote);
  rs.set(1, textonulo(n.nota));
  rs.set(2, textonulo(n.serie));
  rs.set(3, n.emissao ? QVariant(*n.emissao) : nulo(QMetaType::QDateTime));
  rs.set(4, textonulo(n.centrocusto));
  rs.set(6, textonulo(n.natureza));
  rs.set(7, textonulo(n.cfop));
  rs.set(8, textonulo(n.fornecedor));
  for (int i = 0; i < 3; ++i) {
    rs.set(9 + 2 * i, datanula(n.vencimentos[size_t(i)]));
    rs.set(10 + 2 * i, moedanula(n.valores[size_t(i)]));
  }
  const std::optional<db::Money>* const montantes[] = {&n.baseicms,      &n.valoricms,     &n.baseiss,  nullptr,
                                                       &n.totalprodutos, &n.totalservicos, &n.totalipi, &n.totalnota,
                                                       &n.frete,         &n.seguro};
  for (int i = 0; i < 10; ++i)
    if (montantes[i]) rs.set(15 + i, moedanula(*montantes[i]));
  rs.set(25, textonulo(n.transportadora));
  rs.set(26, textonulo(n.freteporconta));
  rs.set(QStringLiteral("QUANTIDADE"), numeronulo(n.quantidade));
  rs.set(28, textonulo(n.especie));
  rs.set(29, textonulo(n.marca));
  rs.set(30, textonulo(n.numero));
  rs.set(31, numeronulo(n.pesobruto));
  rs.set(32, numeronulo(n.pesoliquido));
  rs.set(33, textonulo(n.recebidopor));
  rs.set(34, datanula(n.recebimento));
  rs.set(QStringLiteral("cancelada"), n.cancelada);
  rs.set(QStringLiteral("observações"), textonulo(n.observacoes));
  rs.set(QStringLiteral("icms subst"), moedanula(n.icmssubst));
  rs.set(QStringLiteral("icms retido"), moedanula(n.icmsretido));
  rs.set(QStringLiteral("base calculo icms subst"), moedanula(n.baseicmssubst));
  rs.set(QStringLiteral("outras"), moedanula(n.outras));
  rs.set(QStringLiteral("modelo"), textonulo(n.modelo));
  rs.update();
}

// --- Item lines -----------------------------------------------------------------------

ItemNota leitemnota(const db::RecordSet& rs) {
  auto t = [&](int c) { return db::toText(rs.value(c)); };
  auto d = [&](int c) { return db::toDouble(rs.value(c)); };
  ItemNota i;
  i.lote = t(0);
  i.nota = t(1);
  i.produto = t(2);
  i.situacao = t(3);
  i.classificacao = t(4);
  i.quantidade = d(5);
  i.unitario = d(6);
  i.total = d(7);
  i.icms = d(8);
  i.ipi = numeroou(rs.value(9));
  i.valoripi = numeroou(rs.value(10));
  i.baixado = db::toFlag(rs.value(11));
  i.descricao = t(12);
  i.avaliacao = t(14);
  i.un = db::toText(rs.value(QStringLiteral("UN")));
  i.cest = db::toText(rs.value(QStringLiteral("cest")));
  i.certificado = db::toText(rs.value(QStringLiteral("CERTIFICADO")));
  i.percentual = db::toDouble(rs.value(QStringLiteral("PERCENTUAL")));
  i.icmssubst = db::toDouble(rs.value(QStringLiteral("icms subst")));
  return i;
}

GravacaoItem gravaitemnota(const db::Connection& bnc, const ItemNota& item, bool podegravar, bool podealterar) {
  db::RecordSet rs;
  rs.open(bnc, kItensDoProduto, {item.lote, item.produto});
  if (rs.count() > 0) {
    if (!podealterar) return GravacaoItem::SemAlterar;
    rs.moveFirst();
  } else {
    if (!podegravar) return GravacaoItem::SemGravar;
    rs.addNew();
    rs.set(0, item.lote);
    rs.set(11, false);
  }
  rs.set(1, textonulo(item.nota));
  rs.set(2, item.produto);
  rs.set(3, item.situacao);
  rs.set(QStringLiteral("cest"), item.cest);
  rs.set(4, item.classificacao);
  rs.set(5, item.quantidade);
  rs.set(6, item.unitario);
  rs.set(7, item.total);
  rs.set(8, item.icms);
  if (item.ipi) rs.set(9, *item.ipi);
  if (item.valoripi) rs.set(10, *item.valoripi);
  rs.set(12, item.descricao);
  rs.set(14, item.avaliacao);
  rs.set(QStringLiteral("CERTIFICADO"), item.certificado);
  rs.set(QStringLiteral("PERCENTUAL"), item.percentual);
  rs.set(QStringLiteral("icms subst"), item.icmssubst);
  rs.update();
  return GravacaoItem::Gravado;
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

// --- Running totals -------------------------------------------------------------------

db::Money TotaisNota::total() const {
  return db::Money::fromDouble(produtos) + db::Money::fromDouble(ipi) + db::Money::fromDouble(icmssubst);
}

TotaisNota totaisdanota(const db::Connection& bnc, const QString& lote) {
  TotaisNota t;
  db::RecordSet ipi = bnc.query(
      QStringLiteral("SELECT COUNT(*), SUM([VALOR DO IPI]) FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? AND [IPI %] >= 0"),
      {lote});
  ipi.moveFirst();
  t.comipi = db::toInteger(ipi.value(0)) > 0;
  t.ipi = db::toDouble(ipi.value(1));
  db::RecordSet icms = bnc.query(
      QStringLiteral("SELECT SUM(QUANTIDADE * UNITARIO * ([ICMS %] * PERCENTUAL / 100) / 100), "
                     "SUM(TOTAL * (PERCENTUAL / 100)), SUM(TOTAL) FROM [MOVIMENTO COMPRAS] "
                     "WHERE LOTE = ? AND [ICMS %] >= 0 GROUP BY [CODIGO DO PRODUTO] ORDER BY [CODIGO DO PRODUTO]"),
      {lote});
  t.comicms = icms.count() > 0;
  for (icms.moveFirst(); !icms.eof(); icms.moveNext()) {
    t.valoricms += db::toDouble(icms.value(0));
    t.baseicms += db::toDouble(icms.value(1));
    t.produtos += db::toDouble(icms.value(2));
  }
  db::RecordSet subst =
      bnc.query(QStringLiteral("SELECT COUNT(*), SUM([icms subst]) FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?"), {lote});
  subst.moveFirst();
  t.comlinhas = db::toInteger(subst.value(0)) > 0;
  t.icmssubst = db::toDouble(subst.value(1));
  return t;
}

// --- A purchase order into a batch ----------------------------------------------------

CopiaPedido copiapedidonanota(const db::Connection& bnc, const QString& codigo, double percentual, bool podegravar) {
  if (!podegravar) return CopiaPedido::SemGravar;
  db::Transaction tx(bnc.database());
  bnc.execute(QStringLiteral("DELETE FROM mestre1.[MOVIMENTO COMPRAS] WHERE LOTE = ? AND BAIXADO = ?"), {codigo, false});
  // The order's catalog and the note's, both named, on the one connection.
  bnc.execute(QStringLiteral("INSERT INTO mestre1.[MOVIMENTO COMPRAS] (LOTE, [CODIGO DO PRODUTO], DESCRICAO, [SITUACAO TRIBUTARIA], "
                             "UN, QUANTIDADE, UNITARIO, TOTAL, [ICMS %], [IPI %], [VALOR DO IPI], BAIXADO, PERCENTUAL, "
                             "[icms subst], AVALIACAO) "
                             "SELECT [CODIGO PEDIDO], CODIGO, [DESCRIÇÃO], ST, UN, QUANTIDADE, [VALOR UNITARIO], TOTAL, "
                             "ICMS, IPI, [VALOR DO IPI], ?, ?, [icms subst], ? "
                             "FROM mestre.[COMPRAS MATERIAIS ITENS] WHERE [CODIGO PEDIDO] = ?"),
              {false, percentual, QStringLiteral("A"), codigo});
  tx.commit();
  return CopiaPedido::Copiado;
}

// --- Payable instalments --------------------------------------------------------------

std::array<std::optional<ParcelaNota>, 6> parcelasdanota(const db::Connection& bnc, const QString& nota,
                                                          const QString& lote, const db::SqlCondition& filtro) {
  std::array<std::optional<ParcelaNota>, 6> p;
  const QString chave = (nota + lote).trimmed();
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

}  // namespace purchasing
