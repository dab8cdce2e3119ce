#include "security/schema.h"

#include "platform/db/schema.h"

namespace security {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // The audit log: only ever inserted into, and read for its report.
  s.table(QStringLiteral("mestre5"), QStringLiteral("eventos"))
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("acao"), ColumnType::Memo)
      .col(QStringLiteral("formulario"), ColumnType::Text, 150)
      .col(QStringLiteral("com senha"), ColumnType::Text, 5);

  // One row per user; the password is kept as its hash.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("SENHAS"))
      .col(QStringLiteral("nome"), ColumnType::Text, 20)
      .col(QStringLiteral("senha"), ColumnType::Text, 255)
      .col(QStringLiteral("admin"), ColumnType::Bool)
      .col(QStringLiteral("email"), ColumnType::Text, 250);

  // One row per user, password and menu item the user may use.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("controlsenha"))
      .col(QStringLiteral("usuario"), ColumnType::Text, 50)
      .col(QStringLiteral("item"), ColumnType::Text, 100)
      .col(QStringLiteral("SENHA"), ColumnType::Text, 255)
      .col(QStringLiteral("nomefrm"), ColumnType::Text, 50)
      .col(QStringLiteral("gravar"), ColumnType::Bool)
      .col(QStringLiteral("alterar"), ColumnType::Bool)
      .col(QStringLiteral("excluir"), ColumnType::Bool)
      .col(QStringLiteral("imprimir"), ColumnType::Bool)
      .col(QStringLiteral("consultar"), ColumnType::Bool);
}

}  // namespace security
