#include "finance/bank_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

namespace finance {
namespace {

// The columns of an account, each with its member, in the table's order.
struct Coluna {
  const char* nome;
  QString Banco::*campo;
};
const Coluna kColunas[] = {
    {"CODIGO BANCO", &Banco::codigo},
    {"NOME DO BANCO", &Banco::nome},
    {"ABREVIATURA", &Banco::abreviatura},
    {"NUMERO DA CONTA", &Banco::numeroconta},
    {"agencia", &Banco::agencia},
    {"ENDERECO", &Banco::endereco},
    {"BAIRRO", &Banco::bairro},
    {"CIDADE", &Banco::cidade},
    {"GERENTE", &Banco::gerente},
    {"INTRUCOES 1", &Banco::instrucoes1},
    {"INTRUCOES 2", &Banco::instrucoes2},
    {"INTRUCOES 3", &Banco::instrucoes3},
    {"CODIGO DA EMPRESA", &Banco::codigoempresa},
    {"digitoconta", &Banco::digitoconta},
    {"NUMERO DA CONTA2", &Banco::numeroconta2},
    {"DIGITO DA CONTA2", &Banco::digitoconta2},
    {"convenio", &Banco::convenio},
    {"email", &Banco::email},
    {"telefone", &Banco::telefone},
    {"fax", &Banco::fax},
    {"cnpj", &Banco::cnpj},
};

QString colunas() {
  QStringList nomes;
  for (const Coluna& c : kColunas) nomes << QLatin1Char('[') + QString::fromLatin1(c.nome) + QLatin1Char(']');
  return nomes.join(QStringLiteral(", "));
}

// The rows of that code within the company filter, every column.
db::RecordSet contasdocodigo(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro) {
  return bnc1.query(QStringLiteral("SELECT * FROM BANCOS WHERE [CODIGO BANCO] = ?") + filtro.sql, db::Params{codigo} + filtro.params);
}

}  // namespace

QStringList codigosbancos(const db::Connection& bnc1, const db::SqlCondition& filtro) {
  db::RecordSet rs = bnc1.query(QStringLiteral("SELECT [CODIGO BANCO] FROM BANCOS WHERE 1 = 1") + filtro.sql, filtro.params);
  QStringList codigos;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].isNull()) codigos << rs[0].text();
  return codigos;
}

std::optional<Banco> lebanco(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro) {
  const db::RecordSet rs = bnc1.query(QStringLiteral("SELECT ") + colunas() +
                                          QStringLiteral(" FROM BANCOS WHERE [CODIGO BANCO] = ?") + filtro.sql +
                                          QStringLiteral(" LIMIT 1"),
                                      db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  Banco b;
  int i = 0;
  for (const Coluna& c : kColunas) b.*c.campo = rs[i++].text();
  return b;
}

QString outraconta(const Banco& banco, const QString& conta) {
  if (banco.numeroconta.isEmpty()) return {};
  return banco.numeroconta != conta ? banco.numeroconta : banco.numeroconta2;
}

RecusaBanco gravabanco(const db::Connection& bnc1, const Banco& b, const db::SqlCondition& filtro, bool variasempresas,
                       bool podegravar) {
  if (!podegravar) return RecusaBanco::SemDireito;
  if (b.codigo.isEmpty()) return RecusaBanco::SemNumero;
  if (variasempresas && b.cnpj.isEmpty()) return RecusaBanco::SemCnpj;
  db::Transaction tx(bnc1.database());
  db::RecordSet rs = contasdocodigo(bnc1, b.codigo, filtro);
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  for (const Coluna& c : kColunas) {
    // An empty member is stored as an empty text, never as null.
    const QString& valor = b.*c.campo;
    rs.set(QString::fromLatin1(c.nome), valor.isNull() ? QStringLiteral("") : valor);
  }
  rs.update();
  tx.commit();
  return RecusaBanco::Nenhuma;
}

bool excluibanco(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro) {
  db::Transaction tx(bnc1.database());
  db::RecordSet rs = contasdocodigo(bnc1, codigo, filtro);
  if (rs.count() == 0) return false;
  rs.moveFirst();
  rs.remove();
  bnc1.execute(QStringLiteral("DELETE FROM CARTEIRAS WHERE BANCO = ?") + filtro.sql, db::Params{codigo} + filtro.params);
  tx.commit();
  return true;
}

void mostrabancos(db::DataControl& lista, const db::SqlCondition& filtro) {
  lista.setRecordSource(QStringLiteral("SELECT * FROM BANCOS WHERE 1 = 1") + filtro.sql + QStringLiteral(" ORDER BY [CODIGO BANCO]"),
                        filtro.params);
  lista.refresh();
}

}  // namespace finance
