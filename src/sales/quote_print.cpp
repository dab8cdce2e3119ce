#include "sales/quote_print.h"

#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/report/formula_literal.h"
#include "security/rights.h"

namespace sales {

QString modelodoorcamento(int formato) {
  static const char* const modelos[] = {"NOVAVULS", "ORCAVFAX",  "ORCAVFRA", "LIBERA",
                                        "pedidos",  "NOVAVULSR", "recibo",   "novacusto"};
  return formato >= 0 && formato < 8 ? QString::fromLatin1(modelos[formato]) : QString::fromLatin1(modelos[0]);
}

void imprimeorcamento(const QString& documento, int formato, const QString& tipo) {
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    return;
  }
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  if (tipo == QLatin1String("T")) {
    const QString codigo = QString(documento).remove(u'T');
    r.nomerelatorio = QStringLiteral("NOVOORC1");
    r.formulaselecao = QStringLiteral("{orcamentos topicos.ORCAMENTO} = ") + report::textLiteral(codigo);
  } else {
    r.nomerelatorio = modelodoorcamento(formato);
    r.formulaselecao = QStringLiteral("{NOVA AVULSOS.ORCAMENTO} = ") + report::textLiteral(documento);
    QString nome;
    try {
      nome = common::bnc()
                 .scalar(QStringLiteral("SELECT CLIENTE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
                         {documento.left(5)})
                 .toString();
    } catch (const std::exception&) {
    }
    r.titulorelatorio = QStringLiteral("Emissão de Orçamento: ") + nome;
  }
  core::imprimerelatorio();
}

void registerServices() { common::servicos().imprimeorcamento = &imprimeorcamento; }

}  // namespace sales
