#include <QDate>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "fiscal/nfe/montagem.h"
#include "fiscal/nfe/nfe_cabecalho.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "registers/register_values.h"

namespace fiscal {

namespace {

const QString Complementar = QStringLiteral("2-NF-e complementar;");

db::Money r2(db::Money v) { return v.rounded(2); }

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
// layout's sum of the totals as they are written (vProd - vDesc -
// vICMSDeson + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI +
// vIPIDevol, and vServ for a note with services). vFCPST and vIPIDevol are
// always 0 here.
db::Money totaldanota(const MontagemNfe& m, db::Money servicos) {
  if (m.escolhas.finalidade == Complementar) return m.nota.cabecalho[QStringLiteral("VALOR TOTAL DA NOTA")].toMoney();
  const SomasNfe& s = m.somas;
  db::Money total = r2(s.produtos) - r2(s.desconto) - r2(db::Money::fromDouble(s.desoneracao)) + r2(s.valorst) + r2(s.frete) +
                    r2(s.seguro) + r2(s.outros) + r2(s.impostoimportacao) + r2(s.ipi);
  if (servicos > db::Money()) total += r2(servicos);
  return total;
}

void totais(MontagemNfe& m) {
  const RegistroNfe& cab = m.nota.cabecalho;
  const SomasNfe& s = m.somas;
  ::nfe::Util& c = m.componente;
  const QString hoje = ui::clock().today().toString(QStringLiteral("yyyy-MM-dd"));

  m.passo = 301;
  db::Money base = s.baseicms, icms = s.valoricms;
  if (cab.temvalor(QStringLiteral("BASE CALCULO ICMS")) && cab[QStringLiteral("BASE CALCULO ICMS")].toMoney() != s.baseicms) {
    base = cab[QStringLiteral("BASE CALCULO ICMS")].toMoney();
    icms = cab[QStringLiteral("VALOR ICMS")].toMoney();
  }
  const db::Money servicos = cab[QStringLiteral("VALOR TOTAL DOS SERVICOS")].toMoney();

  m.passo = 302;
  const QString icmstot =
      c.totalICMSNT2015003(base, icms, s.basest, s.valorst, s.produtos, s.frete, s.seguro, s.desconto, s.impostoimportacao, s.ipi,
                           s.pisitens, s.cofinsitens, s.outros, totaldanota(m, servicos), s.tributos, s.desoneracao,
                           s.partilhadestino, s.partilhaorigem, s.fcpdestino.toDouble());

  m.passo = 303;
  QString issqntot;
  if (servicos > db::Money()) {
    issqntot = c.totalISS310(servicos, servicos, s.iss, cab[QStringLiteral("PIS")].toMoney(),
                             cab[QStringLiteral("COFINS")].toMoney(), hoje, s.deducoes, s.outrasretencoes,
                             s.descontoincondicionado, s.descontocondicionado, s.issretido, common::empresa().regimeprefeitura);
  }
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
        avisanfe(QString::fromUtf8(mensagem));
        return false;
      }
    }
    m.passo = 313;
    transportadora =
        m.componente.transporta(digitosnfe(t->cgc), QString(), common::formatacampoalfa(t->transportador, 0),
                                common::formatacamponumero(t->inscricaoestadual, 0), common::formatacampoalfa(t->endereco, 0),
                                common::formatacampoalfa(t->cidade, 0), t->estado);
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
      common::formatacampoalfa(QStringLiteral("NF-e emitida em aplicacao Tarvendo V.11 ") + observacoes, 0);
  m.adicionais = m.componente.infAdic2G(QString(), complemento, QString(), QString(), QString());
}

void cobranca(MontagemNfe& m) {
  const RegistroNfe& cab = m.nota.cabecalho;
  m.passo = 330;
  const QString numero = cab[QStringLiteral("NUMERO DA NOTA")].text();
  QString parcelas;
  for (int i = 1; i <= 10; ++i) {
    const db::Value& vencimento = cab[QStringLiteral("venc") + QString::number(i)];
    if (vencimento.isNull()) continue;
    const db::Money valor = cab[colunadaparcela(i)].toMoney();
    if (valor <= db::Money()) continue;
    parcelas +=
        m.componente.dup(numero + QLatin1Char('/') + QString::number(i) + QStringLiteral("NFE"), vencimento.toDate(), valor);
  }
  m.passo = 331;
  m.cobranca =
      m.componente.cobr(numero, m.totalnota, db::Money(), cab[QStringLiteral("VALOR TOTAL DA NOTA")].toMoney(), parcelas);
}

// One payment for the whole note. An NF-e without payment (an adjustment
// or a return, or a note with no instalment of a value) takes the means
// 90 at zero; a note with instalments is paid by the duplicates (14); an
// NFC-e without instalments is paid in cash at the counter (01).
void pagamento(MontagemNfe& m) {
  m.passo = 340;
  const int finalidade = finalidadedanota(m);
  const bool receber = temreceber(m.nota.cabecalho);
  const db::Money vnf = totaldanota(m, m.nota.cabecalho[QStringLiteral("VALOR TOTAL DOS SERVICOS")].toMoney());
  QString meio;
  db::Money valor = vnf;
  if (m.nota.tiponota == 5) {
    meio = receber ? QStringLiteral("14") : QStringLiteral("01");
  } else if (finalidade == 3 || finalidade == 4 || !receber) {
    meio = QStringLiteral("90");
    valor = db::Money();
  } else {
    meio = QStringLiteral("14");
  }
  m.pagamento = m.componente.pagamento400(m.indPag, meio, valor);
}

}  // namespace

bool totaisnfe(MontagemNfe& m) {
  totais(m);
  if (!transporte(m)) return false;
  adicionais(m);
  cobranca(m);
  pagamento(m);
  return true;
}

}  // namespace fiscal
