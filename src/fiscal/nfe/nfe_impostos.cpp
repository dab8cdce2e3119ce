// One item's taxes: its ICMS, IPI, PIS and COFINS groups, the interstate
// sharing of a sale to a final consumer of another state, the ISSQN of a
// service line, its IBS and CBS, the item's tax group and its detail with
// its value; the item's figures go into the note's sums.

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "common/issuing_company.h"
#include "fiscal/nfe/montagem.h"
#include "fiscal/nfe/nfe_produto.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "fiscal/totais_nota.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"

namespace fiscal {

namespace {

const QString Servico = QStringLiteral("SERVICO");

// The item's ICMS figures, reset for every item. Every amount the item
// prints is rounded to the cent here, once, so the note's totals are the
// sums of what the items print.
struct IcmsItem {
  QString cst;
  double pRedBC = 0;
  db::Money vBC;
  double pICMS = 0;
  db::Money vICMS;
  db::Money vBCST;
  double pICMSST = 0;
  db::Money vICMSST, vICMSDeson;
  double vICMSOp = 0, pDif = 0, vICMSDif = 0;
};

IcmsItem icmsdoitem(const RegistroNfe& item, bool servico) {
  IcmsItem i;
  i.cst = exigido(item, QStringLiteral("ST")).text();
  if (!servico) {
    if (item[QStringLiteral("alicota icms")].toDouble() > 0) {
      i.vBC = exigido(item, QStringLiteral("bcicm")).toMoney().rounded(2);
      i.pICMS = item[QStringLiteral("alicota icms")].toDouble();
      i.vICMS = exigido(item, QStringLiteral("valoricms")).toMoney().rounded(2);
      // The base reduced to the line's taxable percentage: the reduction
      // is what the percentage leaves out.
      const db::Value& tributavel = item[QStringLiteral("PERCENTUAL")];
      if (!tributavel.isNull() && tributavel.toDouble() > 0 && tributavel.toDouble() < 100)
        i.pRedBC = 100 - tributavel.toDouble();
    }
    i.vBCST = exigido(item, QStringLiteral("bcicmsst")).toMoney().rounded(2);
    i.pICMSST = exigido(item, QStringLiteral("pericmsst")).toDouble();
    i.vICMSST = centavospar(exigido(item, QStringLiteral("valoricmsst")).toDouble());
  }
  i.vICMSDeson = centavospar(item[QStringLiteral("vICMSDeson")].toDouble());
  i.vICMSOp = item[QStringLiteral("vICMSOp")].toDouble();
  i.pDif = item[QStringLiteral("pDif")].toDouble();
  i.vICMSDif = item[QStringLiteral("vICMSDif")].toDouble();
  return i;
}

}  // namespace

Contribuicao contribuicaodanota(const RegistroNfe& cab, const QString& coluna) {
  Contribuicao c;
  const db::Money montante = cab[coluna].toMoney();
  if (montante <= db::Money()) return c;
  // A goods note keeps no services total: none is 0.
  const db::Money servicos = cab[QStringLiteral("VALOR TOTAL DOS servicos")].toMoney();
  if (servicos > db::Money()) {
    c.vBC = servicos;
    c.aliquota = montante.toDouble() * 100 / servicos.toDouble();
    c.valor = montante;
  } else if (coluna.compare(QLatin1String("PIS"), Qt::CaseInsensitive) == 0) {
    c.vBC = servicos;
  }
  return c;
}

namespace {

// The origin of the item's product, the note's items read at once.
QString origemdoitem(MontagemNfe& m, const RegistroNfe& item) {
  const QString codigo = item[QStringLiteral("CODIGO DO PRODUTO")].text().trimmed();
  auto i = m.origens.find(codigo);
  if (i == m.origens.end()) {
    std::vector<QString> produtos{codigo};
    for (const RegistroNfe& outro : m.nota.itens) produtos.push_back(outro[QStringLiteral("CODIGO DO PRODUTO")].text().trimmed());
    const std::vector<QString> origens = origensdosprodutos(m.bnc, produtos);
    for (std::size_t k = 0; k < produtos.size(); ++k) m.origens.emplace(produtos[k], origens[k]);
    i = m.origens.find(codigo);
  }
  return i->second;
}

// The sale goes to a final consumer (not a contributor) in another state.
// A recipient without a state (a consumer without address) is no sale to
// another state, and an NFC-e is always a sale inside the state.
bool compartilha(const MontagemNfe& m) {
  if (m.nota.tiponota == 5) return false;
  const QString origem = common::empresa().ufempresa.toUpper();
  const QString destino = m.destino.uf.trimmed().toUpper();
  if (destino.isEmpty() || origem == destino) return false;
  if (exigido(m.nota.cabecalho, QStringLiteral("indIEDest")).toInt() != 9) return false;
  return destino != QLatin1String("EX");
}

// The sharing of the item, on the item's own operation value: the base
// its line keeps, else its value with its freight, insurance and other
// costs, less its discount, with its IPI; the destination's rate its
// line's, else the note's. The note's shares are the sums of its items'
// (written on the header once the items are built: totaisnfe).
QString partilha(MontagemNfe& m, const RegistroNfe& item, const LinhaNfe& linha, db::Money ipi) {
  const RegistroNfe& cab = m.nota.cabecalho;
  db::Money base = item[QStringLiteral("vBCUFDest")].toMoney().rounded(2);
  if (base <= db::Money())
    base = linha.nfevprod + linha.nfevfrete + linha.nfevseg + linha.nfevoutro - linha.nfevdesc + ipi;
  QVariant vBCUFDest = QVariant::fromValue(base), pICMSUFDest;
  if (item.temvalor(QStringLiteral("pICMSUFDest")) && item[QStringLiteral("pICMSUFDest")].toDouble() > 0)
    pICMSUFDest = item[QStringLiteral("pICMSUFDest")].toDouble();
  else if (cab.temvalor(QStringLiteral("pICMSUFDest")))
    pICMSUFDest = cab[QStringLiteral("pICMSUFDest")].toDouble();

  m.passo = 250;
  if (!m.aliquotainterestadual) m.aliquotainterestadual = interestadual(m.bnc, m.destino.uf, common::empresa().ufempresa);
  if (*m.aliquotainterestadual == 0) m.aliquotainterestadual = 7;
  // Imported goods go at their own rate, whatever the states.
  double aliquota = interestadualdoitem(origemdoitem(m, item), *m.aliquotainterestadual);
  QVariant pFCPUFDest = 0.0, pICMSInter = aliquota, pICMSInterPart = 0.0;
  QVariant vFCPUFDest = QVariant::fromValue(db::Money()), vICMSUFDest = vFCPUFDest, vICMSUFRemet = vFCPUFDest;
  QVariant vBCOpeInter = vFCPUFDest, vICMSOpeInter = vFCPUFDest, resultado1, resultado2;

  // The sharing follows the year of the operation: the note's issue date.
  const QDateTime emissao = cab[QStringLiteral("DATA EMISSAO")].toDateTime();
  const int ano = emissao.isValid() ? emissao.date().year() : ui::clock().today().year();
  m.componente.calcICMSUFDest(3, vBCUFDest, pICMSUFDest, aliquota, 0, ano, vBCUFDest, pFCPUFDest, pICMSUFDest, pICMSInter,
                              pICMSInterPart, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vBCOpeInter, vICMSOpeInter, resultado1,
                              resultado2);

  m.passo = 260;
  const QString grupo = m.componente.ICMSUFDest(vBCUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest,
                                                vICMSUFDest, vICMSUFRemet);
  PartilhaNfe& p = m.partilha;
  p.vBCUFDest += db::toMoney(vBCUFDest);
  p.pFCPUFDest = db::toDouble(pFCPUFDest);
  p.pICMSUFDest = std::max(p.pICMSUFDest, db::toDouble(pICMSUFDest));
  p.pICMSInterPart = db::toDouble(pICMSInterPart);
  p.vBCOpeInter += db::toMoney(vBCOpeInter);
  p.vICMSOpeInter += db::toMoney(vICMSOpeInter);
  p.itens = true;
  m.somas.partilhadestino += db::toMoney(vICMSUFDest);
  m.somas.partilhaorigem += db::toMoney(vICMSUFRemet);
  m.somas.fcpdestino += db::toMoney(vFCPUFDest).rounded(2);
  return grupo;
}

}  // namespace

bool importacao(const MontagemNfe& m) {
  const db::Value& importacao = m.nota.cabecalho[QStringLiteral("importacao")];
  return m.destino.estrangeiro() && !importacao.isNull() && importacao.toBool();
}

bool tributosnalinha(const MontagemNfe& m) { return m.comibscbs && m.tributosnototal && !importacao(m); }

bool impostosdoitem(MontagemNfe& m, const RegistroNfe& item, LinhaNfe& linha) {
  const RegistroNfe& cab = m.nota.cabecalho;
  // An item without its flag counts as a service.
  const bool servico = item[Servico].isNull() || item[Servico].toBool();

  // ICMS, and the ISS figures of a service line.
  m.passo = 210;
  const IcmsItem icms = icmsdoitem(item, servico);
  linha.nfevbciss = db::Money();
  linha.nfealiqiss = 0;
  linha.nfeviss = db::Money();
  if (servico) {
    linha.nfevbciss = exigido(item, QStringLiteral("total")).toMoney().rounded(2);
    linha.nfealiqiss = exigido(item, QStringLiteral("alicota icms")).toDouble();
    linha.nfeviss = linha.nfevbciss.percent(linha.nfealiqiss);
  }
  const db::Money bcipi = item[QStringLiteral("bcipi")].toMoney().rounded(2);
  const double alicipi = item[QStringLiteral("alicipi")].toDouble();
  const db::Money valoripi = item[QStringLiteral("valoripi")].toMoney().rounded(2);
  m.somas.desoneracao += icms.vICMSDeson;
  const db::Money tributos = item[QStringLiteral("valoimpncm")].toMoney().rounded(2);

  m.passo = 215;
  const QString origem = origemdoitem(m, item);
  const QString grupoicms = m.componente.icms310(
      origem, icms.cst, 3, icms.pRedBC, icms.vBC, icms.pICMS, icms.vICMS, 0, 0, 0, icms.vBCST, icms.pICMSST,
      icms.vICMSST.toDouble(), 0, 0, 0, 0, 0, 0, QString(), 0, 0, icms.vICMSDeson.toDouble(), icms.vICMSOp, icms.pDif, icms.vICMSDif);

  m.passo = 220;
  const QString cstipi = cab[QStringLiteral("cstipi")].text().left(2);
  // An IPI the note's situation does not bill: the form's total holds it,
  // the document's would not.
  if (const QString recusa = servico ? QString() : recusaipidoitem(cab[QStringLiteral("cstipi")].text(), valoripi);
      !recusa.isEmpty()) {
    avisanfe(m, QStringLiteral("Item %1: ").arg(item[QStringLiteral("CODIGO DO PRODUTO")].text().trimmed()) + recusa);
    return false;
  }
  const QString grupoipi =
      m.componente.ipi(QString(), QString(), QString(), 0, QStringLiteral("999"), cstipi, bcipi, alicipi, valoripi, 0, 0);

  // The item's shares of the note's PIS and COFINS, at the note's rates.
  // A note dated after their end charges none: the groups stay, at zero,
  // with the situation the settings name.
  m.passo = 230;
  const RateioNfe& rateio = m.rateio.at(std::size_t(linha.nitem - 1));
  const QString cstpis = m.semcontribuicoes ? m.reforma.cstpiscofins : cab[QStringLiteral("cstpis")].text().left(2);
  Contribuicao pis;
  if (!m.semcontribuicoes) {
    pis = contribuicaodanota(cab, QStringLiteral("PIS"));
    pis.vBC = rateio.basepis;
    // A situation whose group carries no amount adds none to the totals.
    pis.valor = ::nfe::Util::contribuicaocomvalor(cstpis) ? rateio.pis : db::Money();
  }
  const QString grupopis = m.componente.PIS(cstpis, pis.vBC, pis.aliquota, pis.valor, db::Money(), 0);
  m.passo = 235;
  Contribuicao cofins;
  if (!m.semcontribuicoes) {
    cofins = contribuicaodanota(cab, QStringLiteral("COFINS"));
    cofins.vBC = rateio.basecofins;
    cofins.valor = rateio.cofins;
  }
  const QString grupocofins = m.componente.cofins(m.semcontribuicoes ? m.reforma.cstpiscofins : QStringLiteral("01"), cofins.vBC,
                                                  cofins.aliquota, cofins.valor, db::Money(), 0);

  m.passo = 240;
  QString grupopartilha;
  const db::Money partilhaantes = m.somas.partilhadestino, fcpantes = m.somas.fcpdestino;
  if (compartilha(m)) grupopartilha = partilha(m, item, linha, ::nfe::Util::ipicomvalor(cstipi) ? valoripi : db::Money());
  const db::Money vICMSUFDest = m.somas.partilhadestino - partilhaantes, vFCPUFDest = m.somas.fcpdestino - fcpantes;

  m.passo = 270;
  QString grupoissqn;
  const bool issqn = linha.nfevbciss > db::Money();
  if (issqn) {
    const EscolhasNfe& e = m.escolhas;
    // The service's municipality is the recipient's; a recipient without
    // one (a consumer without address) leaves the issuer's.
    const QString municipio = m.destino.cMun.isEmpty() ? m.cMunFG : m.destino.cMun;
    grupoissqn =
        m.componente.ISSQN310(linha.nfevbciss, linha.nfealiqiss, linha.nfeviss, municipio, 1405, QVariant::fromValue(e.deducoes),
                              QVariant::fromValue(e.outrasretencoes), QVariant::fromValue(e.descontoincondicionado),
                              QVariant::fromValue(e.descontocondicionado), QVariant::fromValue(e.issretido), m.destino.indISS,
                              QString(), QString(), QString(), QString(), 2);
    m.somas.deducoes = e.deducoes;
    m.somas.outrasretencoes = e.outrasretencoes;
    m.somas.descontoincondicionado = e.descontoincondicionado;
    m.somas.descontocondicionado = e.descontocondicionado;
    m.somas.issretido = e.issretido;
  }
  // The IBS and CBS over the base the law gives, from what the item's
  // other groups carry.
  m.passo = 272;
  QString grupoibscbs;
  ::nfe::Util::IbsCbs ibscbs;
  if (m.comibscbs) {
    ParcelasBaseIbsCbs p;
    p.vProd = linha.nfevprod;
    p.vFrete = linha.nfevfrete;
    p.vSeg = linha.nfevseg;
    p.vOutro = linha.nfevoutro;
    p.vDesc = linha.nfevdesc;
    p.vPIS = pis.valor;
    p.vCOFINS = cofins.valor;
    p.vICMS = ::nfe::Util::icmscomvalor(icms.cst) ? icms.vICMS : db::Money();
    p.vICMSUFDest = vICMSUFDest;
    p.vFCPUFDest = vFCPUFDest;
    p.vISSQN = linha.nfeviss;
    const db::Money valor = linha.nfevprod + linha.nfevfrete + linha.nfevseg + linha.nfevoutro - linha.nfevdesc;
    ibscbs = ibscbsdosimples(m.classificacoes.at(std::size_t(linha.nitem - 1)), m.regime, baseibscbs(p), valor, m.aliquotas,
                             m.simples);
    grupoibscbs = m.componente.IBSCBS(ibscbs);
    m.ibscbsitens.push_back(ibscbs);
  }
  // From the day the customer pays them on top, the line's value carries
  // its IBS and CBS (valorbrutodalinha), its unit value with it; the
  // product group is made from them.
  const db::Money bruto = valorbrutodalinha(linha.nfevprod, ibscbs, m.comibscbs && m.tributosnototal, importacao(m));
  const bool noproduto = bruto != linha.nfevprod;
  if (noproduto) {
    linha.nfevprod = bruto;
    if (!servico) linha.nfevmercadoria = bruto;
    linha.nfevuncom = linha.nfevuntrib = bruto.toDouble() / (linha.nfeqcom > 0 ? linha.nfeqcom : 1);
  }
  if (m.comibscbs) m.vprodsitens.push_back(noproduto ? std::optional<db::Money>(bruto) : std::nullopt);
  if (tributosnalinha(m)) grupodoproduto(m, linha);

  m.passo = 275;
  const QString imposto = m.componente.impostoNT2015003(tributos, grupoicms, grupoipi, linha.nfeii, grupopis, QString(),
                                                        grupocofins, QString(), grupoissqn, grupopartilha, grupoibscbs);

  m.passo = 280;
  SomasNfe& s = m.somas;
  s.tributos += tributos;
  s.baseicmslinhas += icms.vBC;
  s.valoricmslinhas += icms.vICMS;
  if (::nfe::Util::icmscomvalor(icms.cst)) {
    s.baseicms += icms.vBC;
    s.valoricms += icms.vICMS;
  }
  s.basest += icms.vBCST;
  s.valorst += icms.vICMSST;
  s.produtos += linha.nfevmercadoria;
  s.frete += linha.nfevfrete;
  s.seguro += linha.nfevseg;
  s.desconto += linha.nfevdesc;
  s.iss += linha.nfeviss;
  s.outros += linha.nfevoutro;
  if (::nfe::Util::ipicomvalor(cstipi)) s.ipi += valoripi;
  if (issqn) {
    s.servicos += linha.nfevprod;
    s.baseiss += linha.nfevbciss;
    s.pisservicos += pis.valor;
    s.cofinsservicos += cofins.valor;
  } else {
    s.pisitens += pis.valor;
    s.cofinsitens += cofins.valor;
  }

  // The item's value as the note's total takes it (VB01), its IBS and CBS
  // in it from the day the customer owes them.
  m.passo = 285;
  std::optional<db::Money> vItem;
  if (m.comibscbs) {
    db::Money v = linha.nfevmercadoria - linha.nfevdesc - icms.vICMSDeson + icms.vICMSST + linha.nfevfrete + linha.nfevseg +
                  linha.nfevoutro;
    if (::nfe::Util::ipicomvalor(cstipi)) v += valoripi;
    if (issqn) v += linha.nfevprod;
    if (m.tributosnototal && !noproduto) v += ibscbs.vIBS + ibscbs.vCBS;
    vItem = v;
    s.valoresdositens += v;
    s.baseibscbs += ibscbs.vBC;
    s.ibssimples += ibscbs.vIBSSN;
    s.cbssimples += ibscbs.vCBSSN;
    s.ibsuf += ibscbs.vIBSUF;
    s.ibsmun += ibscbs.vIBSMun;
    s.ibs += ibscbs.vIBS;
    s.cbs += ibscbs.vCBS;
  }

  m.passo = 290;
  m.detalhes.push_back(m.componente.detalhe310(linha.nitem, linha.nfeprod, imposto, QString(), 0, 0, vItem));
  return true;
}

}  // namespace fiscal
