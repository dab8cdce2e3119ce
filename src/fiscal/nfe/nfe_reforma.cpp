// The law of the note's date for the consumption taxes: whether its items
// carry the IBS and CBS, whether PIS and COFINS are still charged, whether
// the customer pays the new taxes on top; the rates of the date and each
// item's classification, checked before the build writes anything.

#include <QDate>
#include <QStringList>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "company/tax_reform_record.h"
#include "fiscal/ibscbs_record.h"
#include "fiscal/nfe/montagem.h"
#include "platform/ui/clock.h"

namespace fiscal {

QDate diadanota(const NotaNfe& n) {
  const QDateTime emissao = n.cabecalho[QStringLiteral("DATA EMISSAO")].toDateTime();
  return emissao.isValid() ? emissao.date() : ui::clock().today();
}

bool reformanfe(MontagemNfe& m) {
  m.passo = 15;
  m.reforma = m.nota.alteracoesreforma ? company::reformavigente(common::bancsenha(), *m.nota.alteracoesreforma)
                                        : company::lereforma(common::bancsenha());
  const company::ReformaTributaria& r = m.reforma;
  const QDate dia = diadanota(m.nota);
  m.semcontribuicoes = r.fimpiscofins.isValid() && dia >= r.fimpiscofins;
  m.comibscbs = r.comgrupos(common::empresa().crtempresa, dia);
  m.tributosnototal = m.comibscbs && r.tributosnototal.isValid() && dia >= r.tributosnototal;
  m.classificacoes.clear();
  if (!m.comibscbs) return true;

  m.passo = 16;
  const company::PeriodoIbsCbs* periodo = r.periodo(dia);
  QStringList faltam;
  if (!periodo || !periodo->pibsuf) faltam << QStringLiteral("IBS estadual");
  if (!periodo || !periodo->pibsmun) faltam << QStringLiteral("IBS municipal");
  if (!periodo || !periodo->pcbs) faltam << QStringLiteral("CBS");
  if (!faltam.isEmpty()) {
    avisanfe(m, QStringLiteral("Não há alíquota de %1 para notas de %2. Digite-a em %3.")
                    .arg(faltam.join(QStringLiteral(", ")), dia.toString(QStringLiteral("dd/MM/yyyy")),
                         QString::fromUtf8(company::OndeDigitarAliquotas)));
    return false;
  }
  m.aliquotas = *periodo;

  m.passo = 17;
  // The item's nature, else the note's ("5102-VENDA DE MERCADORIA").
  const QString natureza = m.nota.cabecalho[QStringLiteral("cpof")].text().left(4);
  std::vector<std::pair<QString, QString>> itens;  // each item's nature and product
  itens.reserve(m.nota.itens.size());
  for (const RegistroNfe& item : m.nota.itens) {
    const db::Value& doitem = item[QStringLiteral("cfop")];
    itens.emplace_back(doitem.isNull() || doitem.text().trimmed().isEmpty() ? natureza : doitem.text().trimmed(),
                       item[QStringLiteral("CODIGO DO PRODUTO")].text());
  }
  // Read with the items, or looked up for items made otherwise.
  std::vector<std::optional<ClassificacaoIbsCbs>> lidas;
  if (const auto& naturezas = m.nota.classificacoesdasnaturezas) {
    lidas.reserve(itens.size());
    for (std::size_t i = 0; i < itens.size(); ++i) {
      std::optional<ClassificacaoIbsCbs> c = classificacaolida(m.nota.itens[i][NotaNfe::ClassificacaoDoProduto].variant());
      lidas.push_back(c ? c : naturezas->value(itens[i].first.trimmed()));
    }
  } else {
    lidas = classificacoesibscbs(m.bnc, itens);
  }
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const auto& [codigo, produto] = itens[i];
    if (const QString recusa = recusaclassificacao(lidas[i], produto, codigo); !recusa.isEmpty()) {
      avisanfe(m, recusa);
      return false;
    }
    m.classificacoes.push_back(*lidas[i]);
  }
  return true;
}

}  // namespace fiscal
