#pragma once
// Whose a row is. A table whose declaration names the column of each row's
// company (db::TableDef::isCompanys) is read within the company in hand by
// every road, print, staging, guard and number: the company filter
// (IssuingCompany::filtrocnpj, a row without a company counting as the
// first company's). The roads below are the only ones that read such a
// table across every company, each because what it shows or does is meant
// to take every company's rows; a road of the list names its entry where
// it leaves the company filter out (semfiltro), and a print of the list
// says so in the report request (ReportRequest::todasasempresas), so that
// the print rule lets the entry's tables through.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/sql_condition.h"

namespace common {

enum class TodasEmpresas {
  Nenhuma,  // within the company in hand, as every other road
  CaixaVerTodos,
  CaixaPorDestino,
  PagarDoCatalogo,
  CaixasParaAutorizar,
  CaixasDosCheques,
  CaixasDoBalcao,
  ContasDaBaixa,
  BoletosPorFaixa,
  NumeroDoPedidoDeCompra,
  ItensSemNumero,
  VencidosDoDia,
  EstoqueDoProduto,
  HistoricoDoCliente,
  ZeraTabelas,
  AvisosDeOrcamento,
  CadastroEmUso,
};

struct LeituraDeTodas {
  TodasEmpresas leitura;
  QString estrada;       // the road, as its form or routine names it
  QStringList tabelas;   // the company's tables it reads across every company
  QString motivo;        // why every company's rows
};

// The list, in the order of the enum (Nenhuma left out).
const std::vector<LeituraDeTodas>& leiturasdetodas();
// The entry of a road of the list.
const LeituraDeTodas& leituradetodas(TodasEmpresas leitura);
// Whether the road reads the table across every company (no: Nenhuma, or
// a table its entry does not name).
bool abrangetodas(TodasEmpresas leitura, const QString& tabela);
// The filter a road of the list appends in place of the company's: none.
db::SqlCondition semfiltro(TodasEmpresas leitura);

}  // namespace common
