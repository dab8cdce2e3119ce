#include "finance/bank_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"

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

QString selectcontas(const db::SqlCondition& filtro) {
  return QStringLiteral("SELECT * FROM BANCOS WHERE [CODIGO BANCO] = ?") + filtro.sql;
}

// The rows of that code within the company filter, every column.
db::RecordSet contasdocodigo(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro) {
  return bnc1.query(selectcontas(filtro), db::Params{codigo} + filtro.params);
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
  db::RecordSet rs = bnc1.query(QStringLiteral("SELECT * FROM BANCOS WHERE [CODIGO BANCO] = ?") + filtro.sql +
                                    QStringLiteral(" LIMIT 1"),
                                db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  Banco b;
  for (const Coluna& c : kColunas) b.*c.campo = rs[QString::fromLatin1(c.nome)].text();
  b.lido = db::loadedRow(rs);
  return b;
}

QString outraconta(const Banco& banco, const QString& conta) {
  if (banco.numeroconta.isEmpty()) return {};
  return banco.numeroconta != conta ? banco.numeroconta : banco.numeroconta2;
}

RecusaBanco gravabanco(const db::Connection& bnc1, Banco b, const db::SqlCondition& filtro, bool variasempresas,
                       bool podegravar, const std::optional<db::LoadedRow>& lido, db::RowClaim* conflito) {
  if (!podegravar) return RecusaBanco::SemDireito;
  if (b.codigo.isEmpty()) return RecusaBanco::SemNumero;
  if (variasempresas && b.cnpj.isEmpty()) return RecusaBanco::SemCnpj;
  b.codigo = registers::zeros(b.codigo, 3);
  db::ColumnValues tela;
  for (const Coluna& c : kColunas) {
    // An empty member is stored as an empty text, never as null.
    const QString& valor = b.*c.campo;
    tela.push_back({QString::fromLatin1(c.nome), valor.isNull() ? QStringLiteral("") : valor});
  }
  db::Transaction tx(bnc1.database());
  // Stations saving one new account take its key's turn (the company and
  // the bank's code, in the key's order): the second finds the first one's
  // row (created meanwhile) and writes nothing over it.
  db::takeKeyTurn(bnc1, QStringLiteral("BANCOS"), {b.cnpj, b.codigo});
  db::RecordSet rs = contasdocodigo(bnc1, b.codigo, filtro);
  db::RowClaim claim;
  claim.writes = tela;
  if (lido && (rs.count() > 0 || !lido->stored)) {
    claim = db::openForSave(rs, bnc1, selectcontas(filtro), db::Params{b.codigo} + filtro.params, *lido, tela);
  } else if (lido) {
    claim.state = db::RowClaim::State::Deleted;
  }
  if (!claim.free()) {
    if (conflito) *conflito = claim;
    return RecusaBanco::Conflito;
  }
  db::setWrites(rs, claim);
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

void mostrabanco(db::DataControl& lista, const QString& codigo, const db::SqlCondition& filtro) {
  lista.setRecordSource(QStringLiteral("SELECT * FROM BANCOS WHERE [CODIGO BANCO] = ?") + filtro.sql +
                            QStringLiteral(" ORDER BY [CODIGO BANCO]"),
                        db::Params{codigo} + filtro.params);
  lista.refresh();
}

// --- Collection wallets -----------------------------------------------------------

namespace {

QString selectcarteiras(const db::SqlCondition& filtro) {
  return QStringLiteral("SELECT * FROM CARTEIRAS WHERE BANCO = ? AND CARTEIRAS = ?") + filtro.sql;
}

db::RecordSet carteirasdocodigo(const db::Connection& bnc1, const QString& banco, const QString& codigo,
                                const db::SqlCondition& filtro) {
  return bnc1.query(selectcarteiras(filtro), db::Params{banco, codigo} + filtro.params);
}

}  // namespace

std::optional<Carteira> lecarteira(const db::Connection& bnc1, const QString& banco, const QString& codigo,
                                   const db::SqlCondition& filtro) {
  db::RecordSet rs = carteirasdocodigo(bnc1, banco, codigo, filtro);
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  Carteira c;
  c.banco = rs["BANCO"].text();
  c.codigo = rs["CARTEIRAS"].text();
  c.nome = rs["NOME CARTEIRA"].text();
  c.gerar = !rs["gerar"].isNull() && rs["gerar"].toBool();
  if (!rs["nosso numero"].isNull()) c.nossonumero = rs["nosso numero"].toInt();
  c.cnpj = rs["cnpj"].text();
  c.lido = db::loadedRow(rs);
  return c;
}

std::optional<std::optional<qint64>> nossonumerodigitado(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::optional<qint64>{};
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok || n < 0 || t.startsWith(u'+')) return std::nullopt;
  return std::optional<qint64>{n};
}

RecusaCarteira gravacarteira(const db::Connection& bnc1, Carteira c, const QString& nossonumero,
                             const db::SqlCondition& filtro, bool podegravar, const std::optional<db::LoadedRow>& lido,
                             db::RowClaim* conflito) {
  if (c.nome.isEmpty()) return RecusaCarteira::SemDescricao;
  if (!podegravar) return RecusaCarteira::SemDireito;
  if (c.codigo.trimmed().size() < 2) return RecusaCarteira::CodigoCurto;
  const std::optional<std::optional<qint64>> numero = nossonumerodigitado(nossonumero);
  if (!numero) return RecusaCarteira::NumeroInvalido;
  c.nossonumero = *numero;
  db::Transaction tx(bnc1.database());
  if (contasdocodigo(bnc1, c.banco, filtro).count() == 0) return RecusaCarteira::BancoNaoSalvo;
  // Stations saving one new wallet take its key's turn (the company, the
  // bank and the wallet's code, in the key's order): the second finds the
  // first one's row (created meanwhile) and writes nothing over it.
  db::takeKeyTurn(bnc1, QStringLiteral("CARTEIRAS"), {c.cnpj, c.banco, c.codigo});
  const db::ColumnValues tela{{QStringLiteral("BANCO"), c.banco},
                              {QStringLiteral("CARTEIRAS"), c.codigo},
                              {QStringLiteral("NOME CARTEIRA"), c.nome},
                              {QStringLiteral("gerar"), c.gerar},
                              {QStringLiteral("nosso numero"), c.nossonumero ? QVariant(*c.nossonumero) : QVariant()},
                              {QStringLiteral("cnpj"), c.cnpj}};
  db::RecordSet rs = carteirasdocodigo(bnc1, c.banco, c.codigo, filtro);
  db::RowClaim claim;
  claim.writes = tela;
  if (lido && rs.count() > 0) {
    claim = db::openForSave(rs, bnc1, selectcarteiras(filtro), db::Params{c.banco, c.codigo} + filtro.params, *lido, tela);
  } else if (lido && lido->stored) {
    claim.state = db::RowClaim::State::Deleted;
  }
  if (!claim.free()) {
    if (conflito) *conflito = claim;
    return RecusaCarteira::Conflito;
  }
  db::setWrites(rs, claim);
  rs.update();
  tx.commit();
  return RecusaCarteira::Nenhuma;
}

void excluicarteira(const db::Connection& bnc1, const QString& banco, const QString& codigo, const db::SqlCondition& filtro) {
  bnc1.execute(QStringLiteral("DELETE FROM CARTEIRAS WHERE BANCO = ? AND CARTEIRAS = ?") + filtro.sql,
               db::Params{banco, codigo} + filtro.params);
}

void mostracarteiras(db::DataControl& lista, const QString& banco, const db::SqlCondition& filtro, const QString& codigo) {
  if (codigo.isEmpty())
    lista.setRecordSource(QStringLiteral("SELECT * FROM CARTEIRAS WHERE BANCO = ?") + filtro.sql +
                              QStringLiteral(" ORDER BY CARTEIRAS"),
                          db::Params{banco} + filtro.params);
  else
    lista.setRecordSource(QStringLiteral("SELECT * FROM CARTEIRAS WHERE BANCO = ? AND CARTEIRAS = ?") + filtro.sql,
                          db::Params{banco, codigo} + filtro.params);
  lista.refresh();
}

void excluilinhadecarteira(const db::Connection& bnc1, const QVariant& chave) {
  db::deleteListedRow(bnc1, QStringLiteral("CARTEIRAS"), chave);
}

}  // namespace finance
