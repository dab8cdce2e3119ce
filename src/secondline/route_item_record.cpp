#include "secondline/route_item_record.h"

#include <cmath>

#include "common/keys.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "secondline/route_order_record.h"

namespace secondline {

namespace {

// The discount limits' places in the settings row (LIMITE PECAS and
// LIMITE SERVICOS).
constexpr int kLimitePecas = 6;
constexpr int kLimiteServicos = 8;

// The price column of a post's price row (as selected below) by movement
// type; none (-1) for a warranty and a return for inspection.
constexpr int kColunaPostos[] = {0, 1, -1, 2, -1, 3, 4, 5};

// The post's discount d on a price v above 0: the unit price and the
// discount it makes, never below 0.
PrecosLinha comdesconto(double v, double d) {
  const double unitario = v - v * d / 100;
  const double desconto = 100 - unitario * 100 / v;
  return {v, unitario, desconto < 0 ? 0 : desconto};
}

}  // namespace

std::optional<ItemCatalogo> procuraitem(const QString& codigo) {
  const db::Connection& bnc = common::bnc();
  ItemCatalogo item;
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT [PRODUTO E PECAS], [VALOR UNITARIO], [PAGAR COMISSAO], [PODE DAR DESCONTO] "
                                              "FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ? ORDER BY [CODIGO DO PRODUTO]"),
                               {codigo});
  if (rs.count() > 0) {
    item.tipo = ItemCatalogo::Tipo::Material;
    item.descricao = db::isNull(rs.valueAt(0, 0)) ? QStringLiteral("SEM NOME") : db::toText(rs.valueAt(0, 0));
    item.preco = rs.valueAt(0, 1);
    item.pagacomissao = db::toFlag(rs.valueAt(0, 2));
    item.podedesconto = db::toFlag(rs.valueAt(0, 3));
    return item;
  }
  rs = bnc.query(QStringLiteral("SELECT DISCRIMINACAO, [VALOR 6], [PAGAR COMISSAO], [PODE DAR DESCONTO] FROM SERVICOS "
                                "WHERE CODIGO = ?"),
                 {codigo});
  if (rs.count() > 0) {
    item.tipo = ItemCatalogo::Tipo::Servico;
    item.descricao = db::toText(rs.valueAt(0, 0));
    item.preco = rs.valueAt(0, 1);
    item.pagacomissao = db::toFlag(rs.valueAt(0, 2));
    item.podedesconto = db::toFlag(rs.valueAt(0, 3));
    return item;
  }
  rs = bnc.query(QStringLiteral("SELECT SERVICO, [VALOR 1], [VALOR 2], [VALOR 3], [PAGAR COMISSAO], [PODE DAR DESCONTO] "
                                "FROM [SERVICO EXTRA] WHERE CODIGO = ?"),
                 {codigo});
  if (rs.count() > 0) {
    item.tipo = ItemCatalogo::Tipo::Extra;
    item.descricao = db::toText(rs.valueAt(0, 0));
    item.precos = {rs.valueAt(0, 1), rs.valueAt(0, 2), rs.valueAt(0, 3)};
    item.preco = item.precos[0];
    item.pagacomissao = db::toFlag(rs.valueAt(0, 4));
    item.podedesconto = db::toFlag(rs.valueAt(0, 5));
    return item;
  }
  return std::nullopt;
}

bool temmateriais() { return catalogotemlinhas(Catalogo::Materiais); }

bool materialexiste(const QString& codigo) {
  return db::toInteger(
             common::bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo})) > 0;
}

bool catalogotemlinhas(Catalogo c) {
  const QString tabela = c == Catalogo::Materiais  ? QStringLiteral("MATERIAIS")
                         : c == Catalogo::Servicos ? QStringLiteral("SERVICOS")
                                                   : QStringLiteral("[SERVICO EXTRA]");
  return db::toInteger(common::bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela)) > 0;
}

DescontoPosto descontoposto(const QString& posto) {
  const db::RecordSet rs =
      common::bnc5().query(QStringLiteral("SELECT desconto FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {posto});
  DescontoPosto d;
  if (rs.count() == 0) return d;
  d.cadastrado = true;
  const QString texto = db::toText(rs.valueAt(0, 0)).trimmed();
  if (!texto.isEmpty()) d.percentual = lenumero(texto);
  return d;
}

PrecosLinha precoservico(const QVariant& v, const DescontoPosto& posto) {
  if (!posto.cadastrado || !posto.percentual) {
    if (db::isNull(v)) return {};
    const double preco = db::toDouble(v);
    return {preco, preco, std::nullopt};
  }
  const double preco = db::toDouble(v);
  if (db::isNull(v) || preco <= 0) return {0, 0, 0};
  return comdesconto(preco, *posto.percentual);
}

PrecosLinha precomovimento(const QString& posto, const QString& item, int tipo, const DescontoPosto& desconto) {
  PrecosLinha p{std::nullopt, 0, 0};
  if (tipo < 0 || tipo > 7) return p;
  const db::RecordSet linha = common::bnc5().query(
      QStringLiteral("SELECT VENDA, TROCA, CONSIGNACAO, [SEG NIVEL], [TERC NIVEL], CORTESIA FROM [PRODUTOS DOS POSTOS] "
                     "WHERE [CODIGO DO CLIENTE] = ? AND ITEM = ?"),
      {posto, item});
  if (linha.count() > 0) {
    double preco = 0;
    if (kColunaPostos[tipo] >= 0) preco = db::toDouble(linha.valueAt(0, kColunaPostos[tipo]));
    return {preco, preco, 0};
  }
  const QString letra = kTiposMovimento.mid(tipo, 1);
  const bool venda = letra == QLatin1String("V"), troca = letra == QLatin1String("T"), consignacao = letra == QLatin1String("C");
  if (!venda && !troca && !consignacao) return p;
  const db::RecordSet servico =
      common::bnc().query(QStringLiteral("SELECT [VALOR 7], [VALOR 6] FROM SERVICOS WHERE CODIGO = ?"), {item});
  if (servico.count() == 0 || !desconto.percentual) return p;
  const QVariant v = servico.valueAt(0, troca ? 1 : 0);
  if (db::isNull(v)) return p;
  const double preco = db::toDouble(v);
  if (preco <= 0) return {0, 0, 0};
  if (consignacao) return {preco, preco, 0};
  return comdesconto(preco, *desconto.percentual);
}

QString palavramovimento(const QString& legenda) { return legenda.mid(3).toUpper(); }

double precoreferencia(const QString& codigo, const QString& tipo) {
  const db::Connection& bnc = common::bnc();
  if (tipo == QLatin1String("T"))
    return db::toDouble(bnc.scalar(QStringLiteral("SELECT [VALOR 6] FROM SERVICOS WHERE CODIGO = ?"), {codigo}));
  if (tipo != QLatin1String("V")) return 0;
  if (codigo.startsWith(QLatin1Char('1')))
    return db::toDouble(bnc.scalar(QStringLiteral("SELECT [VALOR 7] FROM SERVICOS WHERE CODIGO = ?"), {codigo}));
  return db::toDouble(
      bnc.scalar(QStringLiteral("SELECT [VALOR UNITARIO] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo}));
}

QString textodesconto(double desconto) {
  QString t = QString::number(std::abs(desconto), 'f', 2).rightJustified(6, QLatin1Char('0'));
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return desconto < 0 ? QStringLiteral("-") + t : t;
}

double limitedesconto(bool servico) { return common::configuracoes().valor(servico ? kLimiteServicos : kLimitePecas); }

ComissaoLinha calculacomissao(const QString& vendedor, const QString& produto, const QString& tipo, bool marcador,
                              double unitario, double lista, double subtotal, double desconto, double limite,
                              TaxasVendedor& taxas) {
  if (!marcador) return {};
  double r = 0;
  const bool venda = tipo == QLatin1String("V"), troca = tipo == QLatin1String("T");
  if (venda || troca) {
    const db::RecordSet rs = common::bnc5().query(
        QStringLiteral("SELECT comissao, [SUB COMISSAO], comistroca, [sub comistroca] FROM [produto vendedor] "
                       "WHERE vendedor = ? AND produto = ?"),
        {vendedor, produto});
    double& principal = venda ? taxas.comissao : taxas.comistroca;
    double& extra = venda ? taxas.subcomissao : taxas.subcomistroca;
    if (rs.count() > 0) {
      principal = db::toDouble(rs.valueAt(0, venda ? 0 : 2));
      extra = db::toDouble(rs.valueAt(0, venda ? 1 : 3));
      r = percentualcomissao(unitario, lista, principal, extra);
    }
    // No row, or a row whose rates give nothing: the held rates.
    if (r == 0) r = unitario < lista ? percentualcomissao(unitario, lista, principal, extra) : principal + extra;
  }
  if (desconto > limite) return {};
  return {comissaolinha(subtotal, r, desconto, limite), r};
}

}  // namespace secondline
