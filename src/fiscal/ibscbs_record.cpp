#include "fiscal/ibscbs_record.h"

#include <QRegularExpression>

#include "company/tax_reform_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace fiscal {

namespace {

std::optional<ClassificacaoIbsCbs> classificacaodalinha(db::RecordSet& rs) {
  if (rs.eof()) return std::nullopt;
  ClassificacaoIbsCbs c{rs.value(QStringLiteral("CST IBS CBS")).toString().trimmed(),
                        rs.value(QStringLiteral("CCLASSTRIB IBS CBS")).toString().trimmed()};
  if (c.cst.isEmpty() && c.cclasstrib.isEmpty()) return std::nullopt;
  return c;
}

}  // namespace

std::optional<ClassificacaoIbsCbs> classificacaoibscbs(const db::Connection& bnc, const QString& natureza,
                                                       const QString& produto) {
  if (!produto.trimmed().isEmpty()) {
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT [CST IBS CBS], [CCLASSTRIB IBS CBS] FROM MATERIAIS WHERE "
                                                "[CODIGO DO PRODUTO] = ? LIMIT 1"),
                                 {produto.trimmed()});
    if (auto c = classificacaodalinha(rs)) return c;
  }
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [CST IBS CBS], [CCLASSTRIB IBS CBS] FROM NATUREZAS WHERE NATUREZA = ? ORDER BY NATUREZA LIMIT 1"),
      {natureza.trimmed()});
  return classificacaodalinha(rs);
}

QString recusaclassificacao(const std::optional<ClassificacaoIbsCbs>& c, const QString& produto, const QString& natureza) {
  static const QRegularExpression cst(QStringLiteral("^[0-9]{3}$"));
  static const QRegularExpression classe(QStringLiteral("^[0-9]{6}$"));
  const QString item = QStringLiteral("O item %1 (natureza %2)").arg(produto.trimmed(), natureza.trimmed());
  if (!c)
    return item + QStringLiteral(
                      " não tem a classificação do IBS e da CBS (CST e cClassTrib). Preencha-a no cadastro da Natureza de "
                      "Operação ou no do Produto.");
  if (!cst.match(c->cst).hasMatch() || !classe.match(c->cclasstrib).hasMatch())
    return item + QStringLiteral(" tem a classificação do IBS e da CBS incompleta (CST \"%1\", cClassTrib \"%2\"): o CST tem "
                                 "3 dígitos e o cClassTrib 6.")
                      .arg(c->cst, c->cclasstrib);
  if (!c->cclasstrib.startsWith(c->cst))
    return item + QStringLiteral(" tem o cClassTrib %1, que não é do CST %2: os três primeiros dígitos do cClassTrib são o CST.")
                      .arg(c->cclasstrib, c->cst);
  return {};
}

bool cstcomgrupo(const QString& cst) { return cst != QLatin1String("400") && cst != QLatin1String("410"); }

db::Money baseibscbs(const ParcelasBaseIbsCbs& p) {
  return p.vProd + p.vFrete + p.vSeg + p.vOutro + p.vII - p.vDesc - p.vPIS - p.vCOFINS - p.vICMS - p.vICMSUFDest - p.vFCP -
         p.vFCPUFDest - p.vICMSMono - p.vISSQN;
}

nfe::Util::IbsCbs ibscbsdoitem(const ClassificacaoIbsCbs& c, db::Money base, const company::PeriodoIbsCbs& aliquotas) {
  nfe::Util::IbsCbs v;
  v.CST = c.cst;
  v.cClassTrib = c.cclasstrib;
  v.tributado = cstcomgrupo(c.cst);
  if (!v.tributado) return v;
  // A discount beyond the item's value leaves no base.
  v.vBC = base > db::Money() ? base.rounded(2) : db::Money();
  v.pIBSUF = aliquotas.pibsuf.value_or(0);
  v.pIBSMun = aliquotas.pibsmun.value_or(0);
  v.pCBS = aliquotas.pcbs.value_or(0);
  v.vIBSUF = v.vBC.percent(v.pIBSUF);
  v.vIBSMun = v.vBC.percent(v.pIBSMun);
  v.vIBS = v.vIBSUF + v.vIBSMun;
  v.vCBS = v.vBC.percent(v.pCBS);
  return v;
}

}  // namespace fiscal
