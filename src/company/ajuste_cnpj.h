#pragma once
// The CNPJ adjustment of the money tables: rows written while the database
// served a single company carry no CNPJ and would drop out of every list
// filtered by company; the adjustment stamps the company in hand on them.

#include <QString>

namespace company {

struct TabelaAjuste {
  const char* chave;  // connection key of the table's catalog
  const char* tabela;
};
// The thirteen tables, in the order they are stamped.
inline constexpr TabelaAjuste TabelasAjuste[] = {
    {"BNC1", "BANCOS"},
    {"BNC", "BANCOS"},
    {"BNC", "CAIXAS"},
    {"BNC1", "CARTEIRAS"},
    {"BNC", "CONTAS A RECEBER"},
    {"BNC", "NOTAS"},
    {"BNC", "NOTAS1"},
    {"BNC", "saldos"},
    {"BNC1", "CAIXA"},
    {"BNC", "MOVIMENTO VENDAS SERVICOS"},
    {"BNC", "MOVIMENTO VENDAS SERVICOS1"},
    {"BNC", "MOVIMENTOS VENDAS"},
    {"BNC", "MOVIMENTOS VENDAS1"},
};

// Gives every row of the thirteen tables whose cnpj is null or empty the
// CNPJ `cnpj` (rows with any CNPJ, blanks included, are left alone), and
// writes the audit row, all in one transaction: a failing table leaves
// every table as it was and throws db::DbError. Returns the rows stamped.
qint64 ajustacnpjs(const QString& cnpj, const QString& formulario);

}  // namespace company
