#pragma once
// The CNPJ adjustment of the money tables: rows written while the database
// served a single company carry no CNPJ and would drop out of every list
// filtered by company; the adjustment stamps the company in hand on them.

#include <QList>
#include <QString>
#include <span>

namespace company {

struct TabelaAjuste {
  const char* chave;  // connection key of the table's catalog
  const char* tabela;
  int passo = 0;      // the step a failure names (the bank register's run)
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

// The fifteen tables of the bank register's "Ajustar CNPJ's", with the
// step each failure names.
inline constexpr TabelaAjuste TabelasAjusteBancos[] = {
    {"BNC1", "BANCOS", 40},
    {"BNC", "BANCOS", 50},
    {"BNC", "CAIXAS", 60},
    {"BNC1", "CARTEIRAS", 70},
    {"BNC", "CONTAS A RECEBER", 80},
    {"BNC", "CONTAS PAGAR", 90},
    {"BNC", "NOTAS", 100},
    {"BNC", "NOTAS1", 110},
    {"BNC", "saldos", 120},
    {"BNC1", "CAIXA", 130},
    {"BNC", "MOVIMENTO VENDAS SERVICOS", 140},
    {"BNC", "MOVIMENTO VENDAS SERVICOS1", 150},
    {"BNC", "MOVIMENTOS VENDAS", 160},
    {"BNC7", "FATURAR ESTES", 170},
    {"BNC", "MOVIMENTOS VENDAS1", 180},
};

// A table the step-by-step adjustment could not stamp.
struct FalhaAjuste {
  int passo;
  int numero;  // the database's error number
  QString descricao;
};

// Gives the rows of each table whose cnpj is null or empty the CNPJ `cnpj`,
// table by table in one transaction: a table that fails is left as it was
// and told in the list returned (in the order of the tables), and the
// others are stamped all the same. Writes no audit row.
QList<FalhaAjuste> ajustacnpjsporetapa(const QString& cnpj, std::span<const TabelaAjuste> tabelas);

// Gives every row of the thirteen tables whose cnpj is null or empty the
// CNPJ `cnpj` (rows with any CNPJ, blanks included, are left alone), and
// writes the audit row, all in one transaction: a failing table leaves
// every table as it was and throws db::DbError. Returns the rows stamped.
qint64 ajustacnpjs(const QString& cnpj, const QString& formulario);

}  // namespace company
