#include <QDate>
#include <algorithm>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "fiscal/nfe/montagem.h"
#include "fiscal/nfe/nfe_cabecalho.h"
#include "fiscal/totais_nota.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "registers/register_values.h"

namespace fiscal {

namespace {

const QString Complementar = QStringLiteral("2-NF-e complementar;");

// The value column of instalment i (1 to 10).
QString colunadaparcela(int i) {
  switch (i) {
    case 1:
      return QStringLiteral("VALOR DA PRIMEIRA");
    case 2:
      return QStringLiteral("VALOR DA SEGUNDA");
    case 3:
      return QStringLiteral("VALOR DA TERCEIRA");
    case 4:
      return QStringLiteral("VALOR DA QUARTA");
    default:
      return QStringLiteral("valparc") + QString::number(i);
  }
}

// The purpose of the note: the number the purpose box's entry starts with
// ("3-NF-e de ajuste;" gives 3), else the header's.
int finalidadedanota(const MontagemNfe& m) {
  QString digitos;
  for (const QChar c : m.escolhas.finalidade.trimmed()) {
    if (!c.isDigit()) break;
    digitos += c;
  }
  if (!digitos.isEmpty()) return digitos.toInt();
  return int(m.nota.cabecalho[QStringLiteral("finalidade")].toInt());
}

// Whether the note has an instalment of a value above zero.
bool temreceber(const RegistroNfe& cab) {
  for (int i = 1; i <= 10; ++i)
    if (cab[colunadaparcela(i)].toMoney() > db::Money()) return true;
  return false;
}

// The note total: for a complementary note the stored one; otherwise the
// layout's sum of the totals as the items print them (vProd - vDesc -
// vICMSDeson + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI +
// vIPIDevol + vServ). vFCPST and vIPIDevol are always 0 here.
db::Money totaldanota(const MontagemNfe& m) {
  if (m.escolhas.finalidade == Complementar) return m.nota.cabecalho[QStringLiteral("VALOR TOTAL DA NOTA")].toMoney();
  const SomasNfe& s = m.somas;
  return s.produtos - s.desconto - s.desoneracao + s.valorst + s.frete + s.seguro + s.outros + s.impostoimportacao + s.ipi +
         s.servicos;
}

// The note's whole value with the new taxes (vNFTot, W60-10): the sum of
// its items' values (vItem); the note total where no item carries them.
db::Money totalapagar(const MontagemNfe& m) { return m.comibscbs ? m.somas.valoresdositens : totaldanota(m); }

// The note's interstate sharing on its header: the sums of its items'.
void gravapartilha(MontagemNfe& m) {
  const PartilhaNfe& p = m.partilha;
  if (!p.itens) return;
  const auto v = [](db::Money x) { return QVariant::fromValue(x); };
  const SomasNfe& s = m.somas;
  gravanocabecalho(m, {{QStringLiteral("pFCPUFDest"), p.pFCPUFDest},
                       {QStringLiteral("pICMSUFDest"), p.pICMSUFDest},
                       {QStringLiteral("pICMSInterPart"), p.pICMSInterPart},
                       {QStringLiteral("vFCPUFDest"), v(s.fcpdestino)},
                       {QStringLiteral("vICMSUFDest"), v(s.partilhadestino)},
                       {QStringLiteral("vICMSUFRemet"), v(s.partilhaorigem)},
                       {QStringLiteral("vBCOpeInter"), v(p.vBCOpeInter)},
                       {QStringLiteral("vICMSOpeInter"), v(p.vICMSOpeInter)}});
}

// The stored ICMS base and value of the note against its items' sums: a
// note saved with other figures than its lines carry is refused, its
// message shown, before any total is written.
bool confereicms(MontagemNfe& m) {
  const RegistroNfe& cab = m.nota.cabecalho;
  const SomasNfe& s = m.somas;
  const auto difere = [&cab](const char* coluna, db::Money soma) {
    const db::Value& v = cab[QString::fromUtf8(coluna)];
    return !v.isNull() && v.toMoney().rounded(2) != soma;
  };
  if (!difere("BASE CALCULO ICMS", s.baseicmslinhas) && !difere("VALOR ICMS", s.valoricmslinhas)) return true;
  avisanfe(m, QStringLiteral("A Base de Cálculo do ICMS (%1) e o Valor do ICMS (%2) da Nota não são a soma dos itens (%3 e %4)! "
                          "Recalcule a Nota e Salve de novo.")
               .arg(cab[QStringLiteral("BASE CALCULO ICMS")].toMoney().format(),
                    cab[QStringLiteral("VALOR ICMS")].toMoney().format(), s.baseicmslinhas.format(), s.valoricmslinhas.format()));
  return false;
}

void totais(MontagemNfe& m) {
  const SomasNfe& s = m.somas;
  ::nfe::Util& c = m.componente;
  const QString hoje = ui::clock().today().toString(QStringLiteral("yyyy-MM-dd"));

  m.passo = 302;
  const QString icmstot = c.totalICMSNT2015003(
      s.baseicms, s.valoricms, s.basest, s.valorst, s.produtos, s.frete, s.seguro, s.desconto, s.impostoimportacao, s.ipi,
      s.pisitens, s.cofinsitens, s.outros, totaldanota(m), s.tributos, s.desoneracao.toDouble(),
      s.partilhadestino.toDouble(), s.partilhaorigem.toDouble(), s.fcpdestino.toDouble());

  // The services of the lines with an ISS base.
  m.passo = 303;
  QString issqntot;
  if (s.servicos > db::Money()) {
    issqntot = c.totalISS310(s.servicos, s.baseiss, s.iss, s.pisservicos, s.cofinsservicos, hoje, s.deducoes, s.outrasretencoes,
                             s.descontoincondicionado, s.descontocondicionado, s.issretido, common::empresa().regimeprefeitura);
  }
  m.passo = 304;
  m.vnftot = totalapagar(m);
  m.vnf = totaldanota(m);
  if (m.comibscbs) {
    // Inside the Simples (CRT 1) no regular totals; the Simples' own where
    // its items carry them.
    const bool simples = m.regime == RegimeIbsCbs::Simples || m.regime == RegimeIbsCbs::SimplesExcesso;
    std::optional<::nfe::Util::TotaisSimples> totaissimples;
    if (simples) totaissimples = ::nfe::Util::TotaisSimples{s.ibssimples, s.cbssimples};
    m.total = c.TOTAL(icmstot, issqntot, QString(),
                      c.totalIBSCBS(s.baseibscbs, s.ibsuf, s.ibsmun, s.ibs, s.cbs, m.regime != RegimeIbsCbs::Simples, totaissimples),
                      m.vnftot);
  }
  else
    m.total = c.TOTAL(icmstot, issqntot, QString());
}

// The carrier's group, or false after its message when a column the
// group needs has no value.
bool transporte(MontagemNfe& m) {
  const RegistroNfe& cab = m.nota.cabecalho;
  m.passo = 310;
  const QString modfrete =
      cab[QStringLiteral("FRETE POR CONTA")].text().trimmed() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
  m.passo = 311;
  QString transportadora;
  const db::Value& codigo = cab[QStringLiteral("TRANSPORTADORA")];
  std::optional<registers::Transportador> t;
  if (!codigo.isNull()) t = registers::letransportador(m.bnc, codigo.text());
  if (t && !t->transportador.isNull() && t->transportador != QLatin1String("NOSSO CARRO") &&
      t->transportador != QLatin1String("O PROPRIO") && t->transportador != QStringLiteral("O PRÓPRIO")) {
    m.passo = 312;
    // Only a column without value stops the build; an empty text passes.
    const std::pair<const QString*, const char*> exigidas[] = {
        {&t->cgc, "preenha o CNPJ da Transportadora"},
        {&t->inscricaoestadual, "preenha a Insc Estadual da Transportadora"},
        {&t->endereco, "preenha o Endereço da Transportadora"},
        {&t->cidade, "preenha a Cidade da Transportadora"},
        {&t->estado, "preenha o Estado da Transportadora"}};
    for (const auto& [coluna, mensagem] : exigidas) {
      if (coluna->isNull()) {
        avisanfe(m, QString::fromUtf8(mensagem));
        return false;
      }
    }
    m.passo = 313;
    transportadora =
        m.componente.transporta(digitosnfe(t->cgc), QString(), textonfe(t->transportador),
                                common::formatacamponumero(t->inscricaoestadual, 0), textonfe(t->endereco),
                                textonfe(t->cidade), t->estado);
  }
  m.passo = 314;
  m.transporte =
      m.componente.transportador2G(modfrete, transportadora, QString(), QString(), QString(), QString(), QString(), QString());
  return true;
}

void adicionais(MontagemNfe& m) {
  m.passo = 320;
  const db::Value& obs = m.nota.cabecalho[QStringLiteral("OBSERVAÇÕES")];
  QString observacoes = QStringLiteral(" ");
  if (!obs.isNull()) {
    observacoes = obs.text();
    observacoes.remove(QLatin1Char('\n'));
    observacoes.remove(QLatin1Char('\r'));
  }
  const QString complemento =
      textonfe(QStringLiteral("NF-e emitida em aplicacao Tarvendo V.11 ") + observacoes);
  m.adicionais = m.componente.infAdic2G(QString(), complemento, QString(), QString(), QString());
}

// The prazo column of instalment i (1 to 10): its days after the issue.
QString colunadoprazo(int i) {
  return i <= 4 ? QStringLiteral("CONDICOES DE PAGAMENTO %1").arg(i) : QStringLiteral("parcela%1").arg(i);
}

// The billing: one duplicate per instalment of a value. An NFC-e bills only
// what is paid on a later day: what is paid at the counter is no
// duplicate, and without one the note carries no billing.
void cobranca(MontagemNfe& m) {
  const RegistroNfe& cab = m.nota.cabecalho;
  m.passo = 330;
  const QString numero = cab[QStringLiteral("NUMERO DA NOTA")].text();
  const bool nfce = m.nota.tiponota == 5;
  QString parcelas;
  db::Money faturado;
  for (int i = 1; i <= 10; ++i) {
    const db::Value& vencimento = cab[QStringLiteral("venc") + QString::number(i)];
    if (vencimento.isNull()) continue;
    const db::Money valor = cab[colunadaparcela(i)].toMoney();
    if (valor <= db::Money()) continue;
    if (nfce && cab[colunadoprazo(i)].toDouble() <= 0) continue;
    faturado += valor.rounded(2);
    parcelas +=
        m.componente.dup(numero + QLatin1Char('/') + QString::number(i) + QStringLiteral("NFE"), vencimento.toDate(), valor);
  }
  m.passo = 331;
  if (nfce) {
    m.cobranca = parcelas.isEmpty() ? QString() : m.componente.cobr(numero, faturado, db::Money(), faturado, parcelas);
    return;
  }
  // From the day the customer pays the new taxes on top, the invoice is
  // the note's total as the document carries it (vNF), which its
  // instalments sum to (851).
  const db::Money liquido = m.tributosnototal ? totaldanota(m) : cab[QStringLiteral("VALOR TOTAL DA NOTA")].toMoney();
  m.cobranca = m.componente.cobr(numero, m.tributosnototal ? liquido : m.totalnota, db::Money(), liquido, parcelas);
}

// The payment group. An NF-e makes one payment: without payment (an
// adjustment or a return, or a note with no instalment of a value) the
// means 90 at zero, otherwise the duplicates (14) for the whole note. An
// NFC-e is paid as its instalments hold it: one payment per instalment of
// a value, in cash (01) on the day of the sale and by duplicate (14) on a
// later day; what the instalments leave of the total is paid in cash at
// the counter, and what they pass it by is the change.
void pagamento(MontagemNfe& m) {
  m.passo = 340;
  const RegistroNfe& cab = m.nota.cabecalho;
  const db::Money vnf = totaldanota(m);
  std::vector<::nfe::Pagamento> pagamentos;
  std::optional<db::Money> troco;
  if (m.nota.tiponota == 5) {
    db::Money pago;
    for (int i = 1; i <= 10; ++i) {
      const db::Money valor = cab[colunadaparcela(i)].toMoney().rounded(2);
      if (valor <= db::Money()) continue;
      const bool aprazo = cab[colunadoprazo(i)].toDouble() > 0;
      pagamentos.push_back({aprazo ? 1 : 0, aprazo ? QStringLiteral("14") : QStringLiteral("01"), valor});
      pago += valor;
    }
    if (pago < vnf) pagamentos.push_back({0, QStringLiteral("01"), vnf - pago});
    troco = pago > vnf ? pago - vnf : db::Money();
    // The cash handed over at the counter: the cash payment is what was
    // handed over, and the change what it passes the cash owed by.
    db::Money avista;
    for (const ::nfe::Pagamento& p : pagamentos)
      if (p.tPag == QLatin1String("01")) avista += p.vPag;
    const std::optional<db::Money> dacaixa = trocodacaixa(cab[QStringLiteral("valor recebido")].toMoney().rounded(2), avista);
    if (dacaixa && *troco == db::Money() && avista > db::Money()) {
      const auto dinheiro = std::find_if(pagamentos.begin(), pagamentos.end(),
                                         [](const ::nfe::Pagamento& p) { return p.tPag == QLatin1String("01"); });
      dinheiro->vPag += *dacaixa;
      troco = *dacaixa;
    }
  } else {
    const int finalidade = finalidadedanota(m);
    if (finalidade == 3 || finalidade == 4 || !temreceber(cab))
      pagamentos.push_back({m.indPag, QStringLiteral("90"), db::Money()});
    else
      pagamentos.push_back({m.indPag, QStringLiteral("14"), vnf});
  }
  m.pagamento = m.componente.pagamento400(pagamentos, troco);
}

}  // namespace

bool totaisnfe(MontagemNfe& m) {
  m.passo = 301;
  if (!confereicms(m)) return false;
  gravapartilha(m);
  totais(m);
  if (!transporte(m)) return false;
  adicionais(m);
  cobranca(m);
  pagamento(m);
  return true;
}

}  // namespace fiscal
