/*
 * Turns the stored items of a note into the product group of its XML, one line at a time, and
 * shares the note-wide amounts over those lines. Everything passes through the builder m:
 * rateianota fills m.rateio first, then produtodoitem takes the share of its line from there,
 * copies the item's columns into a LinhaNfe and ends in grupodoproduto, which renders the group.
 * Foreign trade data join in between, for recipients abroad. The same rounded line value serves as
 * the weight of the sharing and as the product value written. Two number helpers at the top stand
 * apart from the builder.
 */
#include "fiscal/nfe/nfe_produto.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "common/fixed_fields.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "fiscal/nfe/montagem.h"
#include "fiscal/nfe/nfe_cabecalho.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/totais_nota.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "registers/nature_record.h"

namespace fiscal {

db::Money centavospar(double valor) {
  if (!std::isfinite(valor)) db::MoneyError::overflow();
  QString texto = QString::number(valor, 'f', QLocale::FloatingPointShortest);
  const bool negativo = texto.startsWith(QLatin1Char('-'));
  // The sign comes off before rounding and returns at the end, so a negative amount rounds as its
  // positive twin: -2.675 gives -268 cents.
  if (negativo) texto.remove(0, 1);
  const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
  const QString inteiros = ponto < 0 ? texto : texto.left(ponto);
  const QString decimais = ponto < 0 ? QString() : texto.mid(ponto + 1);
  bool ok = false;
  const qint64 reais = inteiros.toLongLong(&ok);
  // Whole parts too long for 64 bits leave ok false. The bound keeps the multiplication by 100
  // below well inside the range.
  if (!ok || reais > std::numeric_limits<qint64>::max() / 1000000) db::MoneyError::overflow();
  // Padding on the right makes a single decimal count as tens of cents: "5" becomes "50", and no
  // decimals become "00".
  qint64 centavos = reais * 100 + decimais.left(2).leftJustified(2, QLatin1Char('0')).toLongLong();
  const QString resto = decimais.mid(2);
  if (!resto.isEmpty()) {
    // A leading 5 is more than half only if some later digit is not zero.
    const bool acimadameia = resto[0] > QLatin1Char('5') ||
                             (resto[0] == QLatin1Char('5') && resto.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]"))));
    const bool meia = resto[0] == QLatin1Char('5') && !acimadameia;
    if (acimadameia || (meia && centavos % 2 == 1)) ++centavos;
  }
  return db::Money::fromCents(negativo ? -centavos : centavos);
}

// The sign is stepped over before the digits are counted, so " -7/3" gives -7 while a lone "-"
// gives nothing.
std::optional<int> inteiroinicial(const QString& texto) {
  qsizetype i = 0;
  while (i < texto.size() && texto[i].isSpace()) ++i;
  const qsizetype inicio = i;
  if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) ++i;
  const qsizetype digitos = i;
  while (i < texto.size() && texto[i] >= QLatin1Char('0') && texto[i] <= QLatin1Char('9')) ++i;
  if (i == digitos) return std::nullopt;
  bool ok = false;
  const qint64 n = texto.mid(inicio, i - inicio).toLongLong(&ok);
  // The text is first read as 64 bits; digits too many even for that leave ok false and end in the
  // same error.
  if (!ok || n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
    throw platform::NumberedError(6, QStringLiteral("Estouro"));
  return int(n);
}

namespace {

// The line's value, rounded to the cent once: the unit value times a
// positive quantity, the unit value alone otherwise.
db::Money valordoproduto(const RegistroNfe& item) {
  const double quantidade = exigido(item, QStringLiteral("QUANTIDADE")).toDouble();
  const db::Money unitario = exigido(item, QStringLiteral("VALOR UNITÁRIO")).toMoney();
  // A quantity of zero or less counts as 1: zero units at 12.50 are worth 12.50.
  return valoremcentavos(quantidade > 0 ? quantidade : 1, unitario);
}

// The fallback replaces null only; a stored empty text comes back empty.
QString textoou(const RegistroNfe& r, const QString& coluna, const QString& senulo = {}) {
  const db::Value& v = r[coluna];
  return v.isNull() ? senulo : v.text();
}

// A stored date as the layout writes it, today's when there is none.
QString dataouhoje(const RegistroNfe& r, const QString& coluna) {
  const db::Value& v = r[coluna];
  const QDate d = v.isNull() ? ui::clock().today() : v.toDate();
  // Today's date stands in for null alone. A stored value that yields no valid date raises error
  // 13.
  if (!d.isValid()) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
  return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The foreign trade of a line of a note to a recipient abroad: the import
// declaration and import tax of an import, or the note's export group.
// False, after its message, when the shipping data of an export are missing.
bool comercioexterior(MontagemNfe& m, LinhaNfe& linha) {
  const RegistroNfe& c = m.nota.cabecalho;
  const db::Value& importacao = c[QStringLiteral("importacao")];
  // The flag has three states: false demands the shipping place and state here, true leads to the
  // import branch below, and null skips these checks and takes the export branch.
  if (!importacao.isNull() && !importacao.toBool()) {
    m.passo = 151;
    if (!c.temvalor(QStringLiteral("UF DESEMBARACO"))) {
      avisanfe(m, QStringLiteral("Falta a Uf de Embarque!!"));
      return false;
    }
    if (!c.temvalor(QStringLiteral("LOCAL DESEMBARACO"))) {
      avisanfe(m, QStringLiteral("Falta o Local de Embarque!!"));
      return false;
    }
  }

  const QString local = textoou(c, QStringLiteral("LOCAL DESEMBARACO"));
  const QString uf = textoou(c, QStringLiteral("UF DESEMBARACO"));
  if (!importacao.isNull() && importacao.toBool()) {
    m.passo = 152;
    const QString ndi = exigido(c, QStringLiteral("NDI")).text();
    const QString ddi = dataouhoje(c, QStringLiteral("DDI"));
    const QString ddesemb = dataouhoje(c, QStringLiteral("DATA DESEMBARACO"));
    const QString exportador = textoou(c, QStringLiteral("CODIGO EXPORTADOR"));
    // Blank text, or text without a leading number, becomes 0.
    const int nadi = inteiroinicial(textoou(c, QStringLiteral("nadi"))).value_or(0);
    const int seqadi = inteiroinicial(textoou(c, QStringLiteral("seqadi"))).value_or(0);
    const QString fabricante = textoou(c, QStringLiteral("cfabricante"), QStringLiteral("0"));
    // Checks the range before narrowing to 16 bits: 32767 passes, 32768 raises error 6 instead of
    // wrapping round.
    const auto curto = [&](const QString& coluna) {
      const qint64 n = c[coluna].toInt();
      if (n > std::numeric_limits<qint16>::max() || n < std::numeric_limits<qint16>::min())
        throw platform::NumberedError(6, QStringLiteral("Estouro"));
      return qint16(n);
    };
    const qint16 via = curto(QStringLiteral("tpViaTransp"));
    const double afrmm = c[QStringLiteral("vAFRMM_Opc")].toDouble();
    const qint16 intermedio = curto(QStringLiteral("tpIntermedio"));
    // The acquirer's CNPJ may carry letters: kept, in capitals.
    const QString cnpj = c.temvalor(QStringLiteral("CNPJ_Opc")) ? digitosnfe(c[QStringLiteral("CNPJ_Opc")].text())
                                                                : QStringLiteral("00000000000000");
    const QString ufterceiro = textoou(c, QStringLiteral("UFTerceiro_Opc"), QStringLiteral("00"));

    m.passo = 153;
    // The addition is built first because its text is nested in the declaration made next.
    const QString adicao = m.componente.adi(nadi, seqadi, fabricante, 0);
    linha.nfedi = m.componente.DI310(ndi, ddi, local, uf, ddesemb, via, afrmm, intermedio, cnpj, ufterceiro, exportador, adicao);
    m.passo = 154;
    linha.nfeii = m.componente.II(c[QStringLiteral("bcii")].toMoney(), c[QStringLiteral("dii")].toMoney(),
                                  c[QStringLiteral("iofii")].toMoney(), c[QStringLiteral("vii")].toMoney());
  } else {
    m.passo = 155;
    // The export group goes to the builder, not to the line, unlike the import texts.
    m.exporta = m.componente.exporta310(uf, local, QString());
  }
  return true;
}

}  // namespace

// Must run before produtodoitem, which indexes m.rateio by line number. The weight vectors follow
// the order of the items, so share i belongs to item i.
void rateianota(MontagemNfe& m) {
  const RegistroNfe& c = m.nota.cabecalho;
  const std::vector<RegistroNfe>& itens = m.nota.itens;
  m.rateio.assign(itens.size(), RateioNfe());
  if (itens.empty()) return;

  // The weights: each goods line's quantity (a service line shares no
  // freight, as its stored line does not), its goods value and its value.
  std::vector<double> quantidades;
  std::vector<db::Money> mercadorias, valores;
  bool descontonaslinhas = false;
  for (const RegistroNfe& item : itens) {
    const db::Money valor = valordoproduto(item);
    valores.push_back(valor);
    const db::Value& servico = item[QStringLiteral("SERVICO")];
    // A null service flag does not count as goods: such a line gets weight zero for freight and
    // discount, as a service does.
    const bool mercadoria = !servico.isNull() && !servico.toBool();
    quantidades.push_back(mercadoria ? item[QStringLiteral("QUANTIDADE")].toDouble() : 0);
    mercadorias.push_back(mercadoria ? valor : db::Money());
    // One line with a discount that survives rounding to cents switches the whole note to line
    // discounts; 0.004 on a line does not.
    if (item[QStringLiteral("vdesconto")].toMoney().rounded(2) != db::Money()) descontonaslinhas = true;
  }
  // The member pointer selects which field of RateioNfe receives the shares, so one helper serves
  // the bases and the amounts alike.
  const auto reparte = [&m](db::Money total, const std::vector<db::Money>& pesos, db::Money RateioNfe::*parte) {
    const std::vector<db::Money> partes = db::apportion(total, pesos);
    for (std::size_t i = 0; i < partes.size(); ++i) m.rateio[i].*parte = partes[i];
  };

  // Freight, insurance and other costs as the stored lines share them.
  const std::vector<DespesasLinha> despesas =
      despesasdaslinhas(c[QStringLiteral("valor do frete")].toMoney(), c[QStringLiteral("valor do seguro")].toMoney(),
                        c[QStringLiteral("OUTRAS DESP ACESSORIAS")].toMoney(), quantidades);
  for (std::size_t i = 0; i < despesas.size(); ++i) {
    m.rateio[i].frete = despesas[i].frete;
    m.rateio[i].seguro = despesas[i].seguro;
    m.rateio[i].outras = despesas[i].outras;
  }

  // The lines' own discounts; without them, the note's products discount
  // over its goods lines.
  if (descontonaslinhas) {
    for (std::size_t i = 0; i < itens.size(); ++i) m.rateio[i].desconto = itens[i][QStringLiteral("vdesconto")].toMoney().rounded(2);
  } else {
    const std::vector<db::Money> partes =
        descontosdaslinhas(c[QStringLiteral("VALOR DESCONTO PECAS")].toMoney(), mercadorias, false);
    for (std::size_t i = 0; i < partes.size(); ++i) m.rateio[i].desconto = partes[i];
  }

  const Contribuicao pis = contribuicaodanota(c, QStringLiteral("PIS"));
  const Contribuicao cofins = contribuicaodanota(c, QStringLiteral("COFINS"));
  // PIS and COFINS are weighted by the value of all lines, services included, whereas freight and
  // the products discount use goods lines only. Base and amount are shared separately, not derived
  // from each other.
  reparte(pis.vBC, valores, &RateioNfe::basepis);
  reparte(pis.valor, valores, &RateioNfe::pis);
  reparte(cofins.vBC, valores, &RateioNfe::basecofins);
  reparte(cofins.valor, valores, &RateioNfe::cofins);
}

void grupodoproduto(MontagemNfe& m, LinhaNfe& linha) {
  // An empty optional means the folder has not been examined yet; the answer is then kept in m for
  // the following lines.
  if (!m.comcest) {
    const QString& pastadados = core::startup().pastadados;
    // The empty path is tested first because QDir takes it as the current directory.
    m.comcest = !pastadados.isEmpty() && QDir(pastadados).exists(QStringLiteral("cest.dap"));
  }
  if (*m.comcest)
    linha.nfeprod = m.componente.produtoNT2015003(
        linha.nfecprod, linha.nfecean, linha.nfexprod, linha.nfencm, QString(), linha.nfecest, QString(), linha.nfecfop,
        linha.nfeucom, linha.nfeqcom, linha.nfevuncom, linha.nfevprod, linha.nfeceantrib, linha.nfeutrib, linha.nfeqtrib,
        linha.nfevuntrib, linha.nfevfrete, linha.nfevseg, linha.nfevdesc, linha.nfevoutro, linha.nfeindtot, linha.nfedi,
        QString(), QString(), linha.nfexped, linha.nfenitemped, QString(), linha.nfecativsn);
  else
    linha.nfeprod =
        m.componente.produto310(linha.nfecprod, linha.nfecean, linha.nfexprod, linha.nfencm, QString(), QString(), linha.nfecfop,
                                linha.nfeucom, linha.nfeqcom, linha.nfevuncom, linha.nfevprod, linha.nfeceantrib, linha.nfeutrib,
                                linha.nfeqtrib, linha.nfevuntrib, linha.nfevfrete, linha.nfevseg, linha.nfevdesc, linha.nfevoutro,
                                linha.nfeindtot, linha.nfedi, QString(), QString(), linha.nfexped, linha.nfenitemped, QString(),
                                linha.nfecativsn);
}

// Expects linha.nitem to be set, counting from 1, and m.rateio filled. Returns false only when
// comercioexterior refuses the line, and then no product group has been built.
bool produtodoitem(MontagemNfe& m, const RegistroNfe& item, LinhaNfe& linha) {
  const RegistroNfe& c = m.nota.cabecalho;

  m.passo = 101;
  linha.nfecprod = exigido(item, QStringLiteral("CODIGO DO PRODUTO")).text();
  linha.nfecean = textoou(item, QStringLiteral("gtin"));
  linha.nfexprod = textonfe(exigido(item, QStringLiteral("DESCRIÇÃO")).text());

  m.passo = 102;
  const db::Value& ncm = item[QStringLiteral("NCM")];
  // Only a code of eight characters, outer blanks aside, is passed on; "8471" gives an empty NCM.
  linha.nfencm = !ncm.isNull() && ncm.text().trimmed().size() == 8 ? ncm.text() : QString();

  m.passo = 104;
  const db::Value& cfopdoitem = item[QStringLiteral("cfop")];
  const QString textodanatureza = cfopdoitem.isNull() ? QString() : cfopdoitem.text();
  if (item.temcoluna(NotaNfe::NaturezaTributavel)) {
    // A null flag leaves m.tributavel as it stood.
    if (const db::Value& flag = item[NotaNfe::NaturezaTributavel]; !flag.isNull()) m.tributavel = flag.toBool();
  } else {
    auto lida = m.naturezas.find(textodanatureza);
    if (lida == m.naturezas.end()) {
      std::optional<bool> flag;
      // A nature found without the flag counts as taxable. One not found is cached as an empty
      // optional, so it is not looked up again and does not touch m.tributavel.
      if (const auto natureza = registers::lenatureza(m.bnc, textodanatureza)) flag = natureza->tributavel.value_or(true);
      lida = m.naturezas.emplace(textodanatureza, flag).first;
    }
    if (lida->second) m.tributavel = *lida->second;
  }

  m.passo = 105;
  const db::Value& cfop = cfopdoitem.isNull() ? exigido(c, QStringLiteral("cpof")) : cfopdoitem;
  // The column may hold code and description together: "5102-VENDA" is cut to "5102" and gives
  // 5102.
  const std::optional<int> codigocfop = inteiroinicial(cfop.text().left(4));
  if (!codigocfop) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
  linha.nfecfop = *codigocfop;

  m.passo = 106;
  linha.nfeucom = textonfe(exigido(item, QStringLiteral("un")).text());
  const double quantidade = exigido(item, QStringLiteral("QUANTIDADE")).toDouble();
  const double unitario = exigido(item, QStringLiteral("VALOR UNITÁRIO")).toDouble();
  linha.nfeqcom = quantidade;
  linha.nfevuncom = unitario;

  m.passo = 107;
  linha.nfevprod = valordoproduto(item);
  m.passo = 108;
  const db::Value& servico = item[QStringLiteral("SERVICO")];
  linha.servico = servico.toBool();
  // Repeats the goods test of rateianota, so a line counts as goods here exactly when it had
  // weight there.
  linha.nfevmercadoria = !servico.isNull() && !servico.toBool() ? linha.nfevprod : db::Money();

  m.passo = 109;
  linha.nfeceantrib = linha.nfecean;
  linha.nfeutrib = linha.nfeucom;
  linha.nfeqtrib = quantidade;
  linha.nfevuntrib = unitario;

  // The line's shares of the note's freight, insurance and discount.
  m.passo = 110;
  const RateioNfe& rateio = m.rateio.at(std::size_t(linha.nitem - 1));
  linha.nfevfrete = rateio.frete;
  linha.nfevseg = rateio.seguro;
  m.passo = 111;
  linha.nfevdesc = rateio.desconto;

  m.passo = 112;
  // Cleared before the foreign trade step, which fills only one side, so nothing from an earlier
  // line remains.
  linha.nfedi.clear();
  linha.nfeii.clear();
  m.exporta.clear();

  m.passo = 113;
  linha.nfexped = textoou(c, QStringLiteral("seu pedido"));
  linha.nfenitemped = int(item[QStringLiteral("Linha pedido")].toInt());

  m.passo = 114;
  linha.nfevoutro = rateio.outras;

  m.passo = 115;
  if (m.destino.estrangeiro() && !comercioexterior(m, linha)) return false;

  m.passo = 116;
  linha.nfeindtot = 1;
  m.passo = 117;
  const db::Value& cest = item[QStringLiteral("Cest")];
  linha.nfecest = cest.isNull() ? QString() : common::formatacamponumero(cest.text(), 0);

  m.passo = 118;
  const std::size_t n = std::size_t(linha.nitem - 1);
  linha.nfecativsn = m.comatividade && n < m.atividades.size() ? m.atividades[n] : QString();
  // Comes last because grupodoproduto reads the fields set above. When tributosnalinha holds,
  // linha.nfeprod is not built here and the fields stay ready in linha.
  if (!tributosnalinha(m)) grupodoproduto(m, linha);
  return true;
}

}  // namespace fiscal
