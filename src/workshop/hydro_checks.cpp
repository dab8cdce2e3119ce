#include "workshop/hydro_checks.h"

#include <cmath>

#include "company/numeros.h"

namespace workshop {
namespace {

QString texto(double v) { return company::textolocal(v); }

// A blank box, or one whose value is 0, shows "0".
void zera(QString& caixa) {
  if (valorteste(caixa) == 0) caixa = QStringLiteral("0");
}

}  // namespace

double valorteste(const QString& t) {
  QString s = t.trimmed();
  if (!s.contains(u',')) s.replace(u'.', u',');
  return company::numerolocal(s).value_or(0);
}

void saipressaotrabalho(CaixasTeste& m, bool teste, const QString& tipo) {
  zera(m[0]);
  if (teste && (tipo == QLatin1String("CO2") || tipo == QLatin1String("N2"))) m[0] = m[0].trimmed();
}

void saipesocheio(CaixasTeste& m, const QString& tipo) {
  zera(m[1]);
  zera(m[2]);
  const double pc = valorteste(m[1]);
  const double pv = valorteste(m[2]);
  if (pc <= 0 || pv <= 0) return;
  const double v = std::fabs(pc - pv);
  m[3] = texto(v);
  double carga = v * 0.68;
  if (carga > 1) carga = std::trunc(carga);
  m[4] = texto(carga);
  if (tipo == QLatin1String("N2") && !m[3].trimmed().isEmpty()) m[4] = texto(valorteste(m[0]) * v / 1000);
}

bool saipesovazio(CaixasTeste& m) {
  zera(m[11]);
  const double tara = valorteste(m[11]);
  if (tara <= 0) return false;
  if (valorteste(m[2]) == 0) m[2] = QStringLiteral("0");
  bool iguais = false;
  if (m[2] == m[11]) {
    iguais = true;
    m[12] = QStringLiteral("0");
  } else {
    m[12] = texto(100 - valorteste(m[2]) * 100 / tara);
  }
  if (valorteste(m[12]) <= 0) m[12] = QStringLiteral("0");
  return iguais;
}

Deformacao saiexpansao(CaixasTeste& m) {
  if (m[7].trimmed().isEmpty()) m[7] = QStringLiteral("0");
  if (m[8].trimmed().isEmpty()) m[8] = QStringLiteral("0");
  m[9].clear();
  const double total = valorteste(m[7]);
  const double permanente = valorteste(m[8]);
  if (total <= 0 || permanente >= total) return Deformacao::Nenhuma;
  // "000.00": at least three integer digits, two decimals.
  const double d = permanente * 100 / total;
  QString s = QString::number(std::fabs(d), 'f', 2);
  s = s.rightJustified(6, u'0');
  if (d < 0) s.prepend(u'-');
  m[9] = s.replace(u'.', u',');
  return valorteste(m[9]) > 10 ? Deformacao::Reprova : Deformacao::Aprova;
}

QString marcadeformacao(const QString& observacao, bool reprovado) {
  const int onde = observacao.indexOf(kMarcaDeformacao);
  if (reprovado) return onde < 0 ? observacao + kMarcaDeformacao : observacao;
  if (onde < 0) return observacao;
  return observacao.left(onde) + observacao.mid(onde + kMarcaDeformacao.size());
}

}  // namespace workshop
