#pragma once
// The CNPJ adjustment of the money tables: rows written while the database
// served a single company carry no CNPJ. Every company filter counts them
// as the first company's (common::daempresa); the adjustment writes that
// company's CNPJ on them, so every road, file and outside party reads the
// company each of them names.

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

// A row the adjustment could not stamp (a row of that key already names
// the company): its table, what names it ("CODIGO 000123") and why.
struct LinhaRecusada {
  QString tabela;
  QString linha;
  QString motivo;
};

struct ResultadoAjuste {
  qint64 linhas = 0;  // the rows stamped
  QList<LinhaRecusada> recusadas;
  QList<FalhaAjuste> falhas;  // the tables the step-by-step adjustment could not read
};

// The adjustment's named undo (platform/db/named_undo.h): the paid titles
// and authorised notes among the rows are stamped too, the pass recorded
// under this name; the company column is the only one written.
inline const QString UndoAjuste = QStringLiteral("ajuste de cnpjs");

// The company the rows stored without one are stamped with: the first
// company (common::primeiraempresa), whose they are; the company in hand's
// `cnpj` when no company is registered.
QString cnpjdoajuste(const QString& cnpj);

// Gives the rows of each table whose company column is null or empty the
// company's CNPJ (cnpjdoajuste), table by table in one transaction: a
// table that fails is left as it was and told in `falhas` (in the order of
// the tables), a row a key refuses is left as it was and told in
// `recusadas`, and the rest are stamped all the same. Writes no audit row.
ResultadoAjuste ajustacnpjsporetapa(const QString& cnpj, std::span<const TabelaAjuste> tabelas);

// Gives every row of the thirteen tables whose company column is null or
// empty the company's CNPJ (cnpjdoajuste; rows with any CNPJ, blanks
// included, are left alone), and writes the audit row, all in one
// transaction: a row a key refuses is left as it was and told in
// `recusadas`; a failing table leaves every table as it was and throws
// db::DbError.
ResultadoAjuste ajustacnpjs(const QString& cnpj, const QString& formulario);

// The rows refused, one line each ("CONTAS A RECEBER, CODIGO 000123: ..."),
// for the message that names them.
QString linhasrecusadas(const QList<LinhaRecusada>& recusadas);
// Tells the user the rows refused, when there are any.
void avisarecusadas(const QList<LinhaRecusada>& recusadas);

}  // namespace company
