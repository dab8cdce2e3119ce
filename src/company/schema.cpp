#include "company/schema.h"

#include "platform/db/schema.h"

namespace company {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // One row per issuing company; the register fills its boxes from the
  // first 22 columns by position, so the order binds.
  s.table(QStringLiteral("mestre1"), QStringLiteral("EMPRESA"))
      .col(QStringLiteral("NOME"), ColumnType::Text, 50)
      .col(QStringLiteral("NATUREZA"), ColumnType::Text, 35)
      .col(QStringLiteral("ENDERECO"), ColumnType::Text, 35)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 20)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 15)
      .col(QStringLiteral("CEP"), ColumnType::Text, 9)
      .col(QStringLiteral("FAX"), ColumnType::Text, 15)
      .col(QStringLiteral("CGC"), ColumnType::Text, 18)
      .col(QStringLiteral("INSC ESTADUAL"), ColumnType::Text, 18)
      .col(QStringLiteral("CERTIFICADO DE CAPACITACAO"), ColumnType::Text, 20)
      .col(QStringLiteral("EMAIL"), ColumnType::Text, 80)
      .col(QStringLiteral("CONTATO"), ColumnType::Text, 80)
      .col(QStringLiteral("numero"), ColumnType::Text, 18)
      .col(QStringLiteral("iestST"), ColumnType::Text, 80)
      .col(QStringLiteral("IMunic"), ColumnType::Text, 80)
      .col(QStringLiteral("servidor smtp"), ColumnType::Text, 80)
      .col(QStringLiteral("login"), ColumnType::Text, 80)
      .col(QStringLiteral("senha"), ColumnType::Text, 80)
      .col(QStringLiteral("codigo municipio"), ColumnType::Text, 18)
      .col(QStringLiteral("cnae"), ColumnType::Text, 18)
      .col(QStringLiteral("epp"), ColumnType::Bool)
      .col(QStringLiteral("crt"), ColumnType::Int32)
      .col(QStringLiteral("regime Prefeitura"), ColumnType::Int32)
      .col(QStringLiteral("IncentivadorCultural"), ColumnType::Bool)
      .col(QStringLiteral("padrao"), ColumnType::Bool)
      .col(QStringLiteral("iss"), ColumnType::Double)
      .col(QStringLiteral("ITOKEN"), ColumnType::Text, 6)
      .col(QStringLiteral("CSC"), ColumnType::Text, 80)
      .col(QStringLiteral("id"), ColumnType::Identity);

  // The general conditions quotes can take over: one row, read by position.
  s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("CONDICOES GERAIS"))
      .col(QStringLiteral("condicoes de pagamento"), ColumnType::Text, 80)
      .col(QStringLiteral("validade da proposta"), ColumnType::Text, 50)
      .col(QStringLiteral("prazo de entrega"), ColumnType::Text, 50)
      .col(QStringLiteral("observacao"), ColumnType::Text, 250);
}

}  // namespace company
