#include "staff/schema.h"

#include "platform/db/schema.h"

namespace staff {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // One row per region. Readers address the columns by position: the code
  // other registers store, its description, the key the routes link by.
  s.table(QStringLiteral("mestre4"), QStringLiteral("REGIOES"))
      .col(QStringLiteral("regiao"), ColumnType::Text, 15)
      .col(QStringLiteral("descricao"), ColumnType::Text, 50)
      .col(QStringLiteral("ID"), ColumnType::Identity);

  // One row per staff member. The register reads the columns by position,
  // so the order binds; USUARIO ties the employee to a login of the program.
  s.table(QStringLiteral("mestre5"), QStringLiteral("CADASTRO FUNCIONAL"))
      .col(QStringLiteral("CODIGO"), ColumnType::Identity)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("NOME FUNCIONARIO"), ColumnType::Text, 80)
      .col(QStringLiteral("DATA NASCIMENTO"), ColumnType::Date)
      .col(QStringLiteral("CARGO"), ColumnType::Text, 50)
      .col(QStringLiteral("FUNÇÃO"), ColumnType::Text, 50)
      .col(QStringLiteral("LOTAÇÃO"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA ADMISSAO"), ColumnType::Date)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 80)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("TELEFONE RESIDENCIAL"), ColumnType::Text, 20)
      .col(QStringLiteral("CELULAR"), ColumnType::Text, 20)
      .col(QStringLiteral("EMAIL PESSOAL"), ColumnType::Text, 100)
      .col(QStringLiteral("atividades"), ColumnType::Memo)
      .index({QStringLiteral("USUARIO")});
}

}  // namespace staff
