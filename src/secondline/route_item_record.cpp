/*
 * Works out what a route order line costs and earns from the catalogues and the post's own rows.
 * procuraitem resolves a code; descontoposto reads the post's percentage, which precoservico and
 * precomovimento turn into the boxes of PrecosLinha. precoreferencia and descontoreferencia
 * measure a discount back from the unit price, and calculacomissao derives the commission with the
 * arithmetic of route_order_record. The functions hold no state; what passes from line to line is
 * the caller's TaxasVendedor, which calculacomissao may overwrite.
 */
#include "secondline/route_item_record.h"

#include <cmath>

#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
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
PrecosLinha comdesconto(db::Money v, double d) {
  const db::Money unitario = v - v * (d / 100);
  // The discount is measured back from the unit price, so v must not be 0: 200 less 10 percent
  // gives 180, and 100 - 180 * 100 / 200 gives 10 again. A negative d raises the unit price, and
  // its negative result becomes 0.
  const double desconto = 100 - unitario.toDouble() * 100 / v.toDouble();
  return {v, unitario, desconto < 0 ? 0 : desconto};
}

}  // namespace

// The first catalogue that knows the code wins, so a code held by two of them is priced from the
// earlier one. Only an extra service fills precos; for the other kinds its entries stay without a
// value.
std::optional<ItemCatalogo> procuraitem(const db::Connection& bnc, const QString& codigo) {
  ItemCatalogo item;
  if (const std::optional<registers::Produto> p = registers::leproduto(bnc, codigo)) {
    item.tipo = ItemCatalogo::Tipo::Material;
    item.descricao = p->produto.isEmpty() ? QStringLiteral("SEM NOME") : p->produto;
    item.preco = p->unitario;
    item.pagacomissao = p->pagacomissao;
    item.podedesconto = p->podedesconto;
    return item;
  }
  if (const std::optional<registers::Servico> s = registers::leservico(bnc, codigo)) {
    item.tipo = ItemCatalogo::Tipo::Servico;
    item.descricao = s->discriminacao;
    // The array counts from 0, so index 5 is VALOR 6.
    item.preco = s->valor[5];
    item.pagacomissao = s->pagacomissao;
    item.podedesconto = s->podedesconto;
    return item;
  }
  if (const std::optional<registers::ServicoExtra> e = registers::leservicoextra(bnc, codigo)) {
    item.tipo = ItemCatalogo::Tipo::Extra;
    item.descricao = e->servico;
    item.precos = e->valor;
    item.preco = item.precos[0];
    item.pagacomissao = e->pagacomissao;
    item.podedesconto = e->podedesconto;
    return item;
  }
  return std::nullopt;
}

bool temmateriais(const db::Connection& bnc) { return catalogotemlinhas(bnc, Catalogo::Materiais); }

bool materialexiste(const db::Connection& bnc, const QString& codigo) { return registers::leproduto(bnc, codigo).has_value(); }

bool catalogotemlinhas(const db::Connection& bnc, Catalogo c) {
  const QString tabela = c == Catalogo::Materiais  ? QStringLiteral("MATERIAIS")
                         : c == Catalogo::Servicos ? QStringLiteral("SERVICOS")
                                                   : QStringLiteral("[SERVICO EXTRA]");
  return db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela)) > 0;
}

DescontoPosto descontoposto(const db::Connection& bnc5, const QString& posto) {
  const db::RecordSet rs =
      bnc5.query(QStringLiteral("SELECT desconto FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {posto});
  DescontoPosto d;
  if (rs.count() == 0) return d;
  d.cadastrado = true;
  const QString texto = db::toText(rs.valueAt(0, 0)).trimmed();
  // Text that lenumero cannot read becomes a percentage of 0, which differs from an empty field:
  // precoservico then still fills the discount box.
  if (!texto.isEmpty()) d.percentual = lenumero(texto);
  return d;
}

PrecosLinha precoservico(const std::optional<db::Money>& v, const DescontoPosto& posto) {
  if (!posto.cadastrado || !posto.percentual) {
    if (!v) return {};
    return {*v, *v, std::nullopt};
  }
  // Stops a missing or zero price before comdesconto, which divides by it.
  if (!v || *v <= db::Money()) return {db::Money(), db::Money(), 0};
  return comdesconto(*v, *posto.percentual);
}

PrecosLinha precomovimento(const db::Connection& bnc5, const db::Connection& bnc, const QString& posto, const QString& item,
                           int tipo, const DescontoPosto& desconto) {
  // The result when no price is found: the original box keeps its content while unit price and
  // discount go to 0.
  PrecosLinha p{std::nullopt, db::Money(), 0};
  // Keeps tipo inside the eight entries of kColunaPostos, which is indexed below without another
  // check.
  if (tipo < 0 || tipo > 7) return p;
  const db::RecordSet linha = bnc5.query(
      QStringLiteral("SELECT VENDA, TROCA, CONSIGNACAO, [SEG NIVEL], [TERC NIVEL], CORTESIA FROM [PRODUTOS DOS POSTOS] "
                     "WHERE [CODIGO DO CLIENTE] = ? AND ITEM = ?"),
      {posto, item});
  if (linha.count() > 0) {
    db::Money preco;
    if (kColunaPostos[tipo] >= 0) preco = db::toMoney(linha.valueAt(0, kColunaPostos[tipo]));
    // The post's own price is final: the percentage in desconto is not taken off it.
    return {preco, preco, 0};
  }
  const QString letra = kTiposMovimento.mid(tipo, 1);
  const bool venda = letra == QLatin1String("V"), troca = letra == QLatin1String("T"), consignacao = letra == QLatin1String("C");
  if (!venda && !troca && !consignacao) return p;
  const std::optional<registers::Servico> servico = registers::leservico(bnc, item);
  if (!servico || !desconto.percentual) return p;
  // VALOR 6, the exchange price, or VALOR 7, the price of a new unit.
  const std::optional<db::Money> v = servico->valor[troca ? 5 : 6];
  if (!v) return p;
  if (*v <= db::Money()) return {db::Money(), db::Money(), 0};
  if (consignacao) return {*v, *v, 0};
  return comdesconto(*v, *desconto.percentual);
}

// Drops the first three characters of the legend; a legend of three characters or fewer gives an
// empty word.
QString palavramovimento(const QString& legenda) { return legenda.mid(3).toUpper(); }

db::Money precoreferencia(const db::Connection& bnc, const QString& codigo, const QString& tipo) {
  if (tipo == QLatin1String("T")) {
    const std::optional<registers::Servico> s = registers::leservico(bnc, codigo);
    return s ? s->valor[5].value_or(db::Money()) : db::Money();
  }
  if (tipo != QLatin1String("V")) return db::Money();
  if (codigo.startsWith(QLatin1Char('1'))) {
    const std::optional<registers::Servico> s = registers::leservico(bnc, codigo);
    return s ? s->valor[6].value_or(db::Money()) : db::Money();
  }
  const std::optional<registers::Produto> p = registers::leproduto(bnc, codigo);
  return p ? p->unitario.value_or(db::Money()) : db::Money();
}

std::optional<double> descontoreferencia(db::Money unitario, db::Money referencia) {
  if (referencia <= db::Money()) return std::nullopt;
  // Unlike in comdesconto a negative result is kept: 220 against a reference of 200 gives -10.
  return 100 - unitario.toDouble() * 100 / referencia.toDouble();
}

QString textodesconto(double desconto) {
  // The sign is set aside so that the zeros go between it and the digits: -7.5 becomes "7.50",
  // then "007.50", "007,50" and at last "-007,50".
  QString t = QString::number(std::abs(desconto), 'f', 2).rightJustified(6, QLatin1Char('0'));
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return desconto < 0 ? QStringLiteral("-") + t : t;
}

double limitedesconto(bool servico) { return common::configuracoes().valor(servico ? kLimiteServicos : kLimitePecas); }

ComissaoLinha calculacomissao(const db::Connection& bnc5, const QString& vendedor, const QString& produto, const QString& tipo,
                              bool marcador, db::Money unitario, db::Money lista, db::Money subtotal, double desconto,
                              double limite, TaxasVendedor& taxas) {
  if (!marcador) return {};
  double r = 0;
  const bool venda = tipo == QLatin1String("V"), troca = tipo == QLatin1String("T");
  if (venda || troca) {
    const db::RecordSet rs =
        bnc5.query(QStringLiteral("SELECT comissao, [SUB COMISSAO], comistroca, [sub comistroca] FROM [produto vendedor] "
                                  "WHERE vendedor = ? AND produto = ?"),
                   {vendedor, produto});
    double& principal = venda ? taxas.comissao : taxas.comistroca;
    double& extra = venda ? taxas.subcomissao : taxas.subcomistroca;
    if (rs.count() > 0) {
      principal = db::toDouble(rs.valueAt(0, venda ? 0 : 2));
      extra = db::toDouble(rs.valueAt(0, venda ? 1 : 3));
      // A unit price of 90 against a list price of 100 with rates 10 and 2 gives 9 + 1.8 = 10.8
      // percent; a subtotal of 180 then earns 19.44.
      r = percentualcomissao(unitario, lista, principal, extra);
    }
    // No row, or a row whose rates give nothing: the held rates.
    if (r == 0) r = unitario < lista ? percentualcomissao(unitario, lista, principal, extra) : principal + extra;
  }
  // Tested only after the rates were read, so a line that earns nothing here may still have
  // replaced the rates in taxas.
  if (desconto > limite) return {};
  return {comissaolinha(subtotal, r, desconto, limite), r};
}

}  // namespace secondline
