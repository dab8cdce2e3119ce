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
  const QString& crt = common::empresa().crtempresa;
  const db::Value& opcao = m.nota.empresa[QStringLiteral("regime ibscbs")];
  m.opcaoregime = opcao.isNull() ? 0 : int(opcao.toDouble());
  m.regime = regimeibscbs(r, crt, m.opcaoregime, dia);
  m.comibscbs = m.regime != RegimeIbsCbs::Nenhum;
  m.comopcao = informaopcao(r, crt, m.opcaoregime, dia);
  m.comatividade = informaatividade(r, crt, m.opcaoregime, dia);
  // Inside the Simples the customer owes nothing on top.
  m.tributosnototal = m.comibscbs && m.regime != RegimeIbsCbs::Simples && r.tributosnototal.isValid() &&
                      dia >= r.tributosnototal;
  m.classificacoes.clear();
  m.atividades.clear();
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
  if (m.regime == RegimeIbsCbs::Simples || m.regime == RegimeIbsCbs::SimplesExcesso) {
    const std::vector<company::PeriodoSimples> lidos = company::lesimples(common::bancsenha(), common::empresa().cnpjempresa);
    const company::PeriodoSimples* simples = company::periodosimples(lidos, dia);
    QStringList semtaxa;
    if (m.regime == RegimeIbsCbs::Simples && (!simples || !simples->pibs)) semtaxa << QStringLiteral("IBS");
    if (!simples || !simples->pcbs) semtaxa << QStringLiteral("CBS");
    if (!semtaxa.isEmpty()) {
      avisanfe(m, QStringLiteral("Não há alíquota efetiva do Simples Nacional de %1 para notas de %2. Digite-a em %3.")
                      .arg(semtaxa.join(QStringLiteral(", ")), dia.toString(QStringLiteral("dd/MM/yyyy")),
                           QString::fromUtf8(company::OndeDigitarSimples)));
      return false;
    }
    m.simples = *simples;
  }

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
  // A classification the item before passed is not checked again: most
  // items carry their nature's.
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const auto& [codigo, produto] = itens[i];
    const ClassificacaoIbsCbs* antes = m.classificacoes.empty() ? nullptr : &m.classificacoes.back();
    const bool vista = antes && lidas[i] && lidas[i]->cst == antes->cst && lidas[i]->cclasstrib == antes->cclasstrib;
    if (const QString recusa = vista ? QString() : recusaclassificacao(lidas[i], produto, codigo); !recusa.isEmpty()) {
      avisanfe(m, recusa);
      return false;
    }
    m.classificacoes.push_back(*lidas[i]);
  }

  // Each item's activity in the Simples, where the note gives it.
  m.passo = 18;
  if (m.comatividade) {
    static const QStringList Atividades{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                                        QStringLiteral("90")};
    m.atividades = atividadessimples(m.bnc, itens);
    for (std::size_t i = 0; i < itens.size(); ++i) {
      if (Atividades.contains(m.atividades[i])) continue;
      avisanfe(m, QStringLiteral("O item %1 (natureza %2) não tem a atividade do Simples Nacional (cAtivSN: 01, 02, 03, 04 ou 90). "
                                 "Preencha-a no cadastro da Natureza de Operação ou no do Produto.")
                      .arg(itens[i].second.trimmed(), itens[i].first.trimmed()));
      return false;
    }
  }
  return true;
}

}  // namespace fiscal
