#include "finance/cost_centre_record.h"

#include <cmath>

#include "common/numbers.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"

namespace finance {
namespace {

// An empty box is stored as an empty text, never as null.
QVariant texto(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// Changes the row the update finds, or adds one when there is none.
void gravalinha(const db::Connection& bnc, const QString& altera, const QString& inclui, const db::Params& valores,
                const db::Params& chave) {
  if (bnc.execute(altera, valores + chave) == 0) bnc.execute(inclui, valores);
}

// Changes the row of `tabela` whose `chave` column holds `codigo`, or adds
// one with every column of `tela` when there is none, in one transaction;
// a row the register loaded takes only the columns its user changed since
// (LinhaCusto).
RecusaCusto gravacodigo(const db::Connection& bnc, const QString& tabela, const QString& chave, const db::ColumnValues& tela,
                       const QVariant& codigo, LinhaCusto* linha) {
  db::Transaction tx(bnc.database());
  // Stations saving one new code take turns: the second finds the first
  // one's row and, from a screen that loaded none, is told it was created
  // meanwhile.
  db::takeKeyTurn(bnc, tabela, {codigo});
  const db::SqlCondition docodigo{QStringLiteral("[%1] = ?").arg(chave), {codigo}};
  std::optional<db::RowClaim> claim;
  if (linha && linha->lido) {
    claim = db::claimRow(bnc, tabela, docodigo, *linha->lido, tela);
    if (!claim->free()) {
      linha->conflito = *claim;
      return RecusaCusto::Conflito;
    }
  }
  const db::SetClause sets = db::setClause(claim ? claim->writes : tela);
  QStringList nomes, marcas;
  db::Params todos;
  for (const db::ColumnValue& v : tela) {
    nomes << QStringLiteral("[%1]").arg(v.name);
    marcas << QStringLiteral("?");
    todos << v.value;
  }
  const bool guardada = claim ? claim->current.stored : false;
  qint64 mudados = guardada ? 1 : 0;
  if (!sets.empty() && (!claim || guardada))
    mudados = bnc.execute(QStringLiteral("UPDATE [%1] SET %2 WHERE ").arg(tabela, sets.sql) + docodigo.sql,
                          sets.params + docodigo.params);
  if (mudados == 0 && !guardada)
    bnc.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                    .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                todos);
  if (linha) {
    const db::LoadedRow agora = db::loadedRow(bnc, tabela, docodigo);
    linha->linha = claim ? claim->saved(agora) : agora;
  }
  tx.commit();
  return RecusaCusto::Nenhuma;
}

QString ano(const QDate& d) { return QString::number(d.year()).rightJustified(4, u'0'); }
QString mes(const QDate& d) { return QString::number(d.month()).rightJustified(2, u'0'); }

void aponta(db::DataControl& lista, const QString& sql, const db::Params& params = {}) {
  lista.setRecordSource(sql, params);
  lista.refresh();
}

}  // namespace

TipoNivel tipodonivel(bool custofixo, bool custoproducao) {
  if (custoproducao) return TipoNivel::CustoProducao;
  return custofixo ? TipoNivel::CustoFixo : TipoNivel::NaoFixo;
}

std::optional<PrimeiroNivel> leprimeironivel(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [CENTRO DE CUSTO] WHERE [PRIMEIRO NIVEL] = ?"), {codigo});
  if (rs.eof()) return std::nullopt;
  return PrimeiroNivel{rs["PRIMEIRO NIVEL"].text(), rs["DESCRICAO"].text(), db::loadedRow(rs)};
}

std::optional<SubNivel> lesubnivel(const db::Connection& bnc, const QString& nivel) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [NIVEL DE CENTRO DE CUSTO] WHERE NIVEL = ?"), {nivel});
  if (rs.eof()) return std::nullopt;
  return SubNivel{rs["PRIMEIRO NIVEL"].text(), rs["NIVEL"].text(), rs["HISTORICO"].text(),
                  tipodonivel(rs["CUSTO FIXO"].toBool(), rs["CUSTO PRODUCAO"].toBool()), db::loadedRow(rs)};
}

std::optional<CentroDeCusto> lecentrodecusto(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [SECCAO DE CUSTO] WHERE CODIGO = ?"), {codigo});
  if (rs.eof()) return std::nullopt;
  return CentroDeCusto{rs["PRIMEIRO NIVEL"].text(), rs["NIVEL"].text(), rs["CODIGO"].text(), rs["HISTÓRICO"].text(),
                       db::loadedRow(rs)};
}

RecusaCusto gravaprimeironivel(const db::Connection& bnc, const PrimeiroNivel& n, bool podegravar, LinhaCusto* linha) {
  if (!podegravar) return RecusaCusto::SemDireitoGravar;
  return gravacodigo(bnc, QStringLiteral("CENTRO DE CUSTO"), QStringLiteral("PRIMEIRO NIVEL"),
                    {{QStringLiteral("PRIMEIRO NIVEL"), texto(n.codigo)}, {QStringLiteral("DESCRICAO"), texto(n.descricao)}},
                    texto(n.codigo), linha);
}

RecusaCusto gravasubnivel(const db::Connection& bnc, const SubNivel& n, bool podegravar, LinhaCusto* linha) {
  if (!podegravar) return RecusaCusto::SemDireitoGravar;
  return gravacodigo(bnc, QStringLiteral("NIVEL DE CENTRO DE CUSTO"), QStringLiteral("NIVEL"),
                    {{QStringLiteral("PRIMEIRO NIVEL"), texto(n.primeironivel)},
                     {QStringLiteral("NIVEL"), texto(n.nivel)},
                     {QStringLiteral("HISTORICO"), texto(n.historico)},
                     {QStringLiteral("CUSTO FIXO"), n.tipo == TipoNivel::CustoFixo},
                     {QStringLiteral("CUSTO PRODUCAO"), n.tipo == TipoNivel::CustoProducao}},
                    texto(n.nivel), linha);
}

RecusaCusto gravacentrodecusto(const db::Connection& bnc, const CentroDeCusto& c, bool podegravar, LinhaCusto* linha) {
  if (!podegravar) return RecusaCusto::SemDireitoGravar;
  return gravacodigo(bnc, QStringLiteral("SECCAO DE CUSTO"), QStringLiteral("CODIGO"),
                    {{QStringLiteral("PRIMEIRO NIVEL"), texto(c.primeironivel)},
                     {QStringLiteral("NIVEL"), texto(c.nivel)},
                     {QStringLiteral("CODIGO"), texto(c.codigo)},
                     {QStringLiteral("HISTÓRICO"), texto(c.historico)}},
                    texto(c.codigo), linha);
}

void excluiprimeironivel(const db::Connection& bnc, const QString& codigo, const std::function<void()>& auditoria) {
  db::Transaction tx(bnc.database());
  if (auditoria) auditoria();
  for (const char* tabela : {"CENTRO DE CUSTO", "NIVEL DE CENTRO DE CUSTO", "SECCAO DE CUSTO"})
    bnc.execute(QStringLiteral("DELETE FROM [%1] WHERE [PRIMEIRO NIVEL] = ?").arg(QString::fromLatin1(tabela)), {codigo});
  tx.commit();
}

void excluisubnivel(const db::Connection& bnc, const QString& nivel) {
  db::Transaction tx(bnc.database());
  for (const char* tabela : {"SECCAO DE CUSTO", "NIVEL DE CENTRO DE CUSTO"})
    bnc.execute(QStringLiteral("DELETE FROM [%1] WHERE NIVEL = ?").arg(QString::fromLatin1(tabela)), {nivel});
  tx.commit();
}

void excluicentrodecusto(const db::Connection& bnc, const QString& codigo, const std::function<void()>& auditoria) {
  db::Transaction tx(bnc.database());
  if (auditoria) auditoria();
  bnc.execute(QStringLiteral("DELETE FROM [SECCAO DE CUSTO] WHERE CODIGO = ?"), {codigo});
  tx.commit();
}

void listaprimeirosniveis(db::DataControl& lista, const std::optional<QString>& codigo) {
  if (codigo)
    aponta(lista, QStringLiteral("SELECT * FROM [CENTRO DE CUSTO] WHERE [PRIMEIRO NIVEL] = ?"), {*codigo});
  else
    aponta(lista, QStringLiteral("SELECT * FROM [CENTRO DE CUSTO] ORDER BY [PRIMEIRO NIVEL]"));
}

void listasubniveis(db::DataControl& lista, const std::optional<QString>& primeironivel) {
  if (primeironivel)
    aponta(lista, QStringLiteral("SELECT * FROM [NIVEL DE CENTRO DE CUSTO] WHERE [PRIMEIRO NIVEL] = ? ORDER BY NIVEL"),
           {*primeironivel});
  else
    aponta(lista, QStringLiteral("SELECT * FROM [NIVEL DE CENTRO DE CUSTO] WHERE [PRIMEIRO NIVEL] IS NULL ORDER BY NIVEL"));
}

void listasubnivel(db::DataControl& lista, const std::optional<QString>& nivel) {
  if (nivel)
    aponta(lista, QStringLiteral("SELECT * FROM [NIVEL DE CENTRO DE CUSTO] WHERE NIVEL = ?"), {*nivel});
  else
    aponta(lista, QStringLiteral("SELECT * FROM [NIVEL DE CENTRO DE CUSTO] ORDER BY NIVEL"));
}

void listacentros(db::DataControl& lista, const std::optional<QString>& primeironivel, const std::optional<QString>& nivel,
                  bool pornivel) {
  if (!primeironivel) {
    aponta(lista, QStringLiteral("SELECT * FROM [SECCAO DE CUSTO] WHERE [PRIMEIRO NIVEL] IS NULL ORDER BY CODIGO"));
    return;
  }
  // Without a sub-level the code is bound as null, which equals no row's.
  aponta(lista,
         QStringLiteral("SELECT * FROM [SECCAO DE CUSTO] WHERE [PRIMEIRO NIVEL] = ? AND NIVEL = ? ORDER BY ") +
             (pornivel ? QStringLiteral("NIVEL, CODIGO") : QStringLiteral("CODIGO")),
         {*primeironivel, nivel ? texto(*nivel) : QVariant(QMetaType::fromType<QString>())});
}

void listacentro(db::DataControl& lista, const QString& codigo) {
  aponta(lista, QStringLiteral("SELECT * FROM [SECCAO DE CUSTO] WHERE CODIGO = ?"), {codigo});
}

TotalDoMes totaldomes(const db::Connection& bnc, const QDate& hoje) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT SUM(PERCENTUAL) FROM [ORCAMENTO CONTABIL] WHERE ANO = ? AND MES = ? GROUP BY ANO, MES"),
      {ano(hoje), mes(hoje)});
  TotalDoMes t;
  if (rs.eof()) return t;
  t.temlinhas = true;
  if (!rs[0].isNull()) t.soma = rs[0].toDouble();
  return t;
}

QString faltante(double soma) {
  // The shares are typed with decimals that a double holds only nearly.
  const double resto = std::round((100.0 - soma) * 10000.0) / 10000.0;
  return common::textoptbr(resto + 0.0);
}

QString faltantedomes(const db::Connection& bnc, const QDate& hoje) {
  const TotalDoMes t = totaldomes(bnc, hoje);
  return t.soma ? faltante(*t.soma) : QStringLiteral("100");
}

RecusaOrcamento gravaorcamento(const db::Connection& bnc, const QDate& hoje, const QString& nivel, const QString& percentual,
                               bool podegravar) {
  if (!podegravar) return RecusaOrcamento::SemDireitoGravar;
  const std::optional<double> valor = common::numeroptbr(percentual);
  if (!valor) return RecusaOrcamento::PercentualInvalido;
  db::Transaction tx(bnc.database());
  if (common::numeroptbr(faltantedomes(bnc, hoje)).value_or(0) < *valor) return RecusaOrcamento::AcimaDoFaltante;
  if (nivel.isEmpty()) return RecusaOrcamento::SemConta;
  // One row per account and month, whichever station adds it first.
  db::takeKeyTurn(bnc, QStringLiteral("ORCAMENTO CONTABIL"), {ano(hoje), mes(hoje), nivel});
  gravalinha(bnc,
             QStringLiteral("UPDATE [ORCAMENTO CONTABIL] SET NIVEL = ?, MES = ?, ANO = ?, PERCENTUAL = ? "
                            "WHERE ANO = ? AND MES = ? AND NIVEL = ?"),
             QStringLiteral("INSERT INTO [ORCAMENTO CONTABIL] (NIVEL, MES, ANO, PERCENTUAL) VALUES (?, ?, ?, ?)"),
             {nivel, mes(hoje), ano(hoje), *valor}, {ano(hoje), mes(hoje), nivel});
  tx.commit();
  return RecusaOrcamento::Nenhuma;
}

bool temorcamento(const db::Connection& bnc, const QDate& hoje) {
  return !bnc.query(QStringLiteral("SELECT NIVEL FROM [ORCAMENTO CONTABIL] WHERE ANO = ? AND MES = ? LIMIT 1"),
                    {ano(hoje), mes(hoje)})
              .eof();
}

bool refazmes(const db::Connection& bnc, const QDate& hoje, bool remover, const std::function<bool()>& gera) {
  db::Transaction tx(bnc.database());
  if (remover)
    bnc.execute(QStringLiteral("DELETE FROM [ORCAMENTO CONTABIL] WHERE ANO = ? AND MES = ?"), {ano(hoje), mes(hoje)});
  if (!gera()) return false;
  tx.commit();
  return true;
}

void copiamesanterior(const db::Connection& bnc, const QDate& hoje) {
  const QDate anterior = hoje.addMonths(-1);
  db::Transaction tx(bnc.database());
  // The turn of each account's month the copy may add, in the database's
  // order, as the month's save takes it: an account saved meanwhile is
  // found, and left as saved.
  const db::RecordSet niveis =
      bnc.query(QStringLiteral("SELECT DISTINCT NIVEL FROM [ORCAMENTO CONTABIL] WHERE ANO = ? AND MES = ? ORDER BY NIVEL"),
                {ano(anterior), mes(anterior)});
  for (int i = 0; i < niveis.count(); ++i)
    db::takeKeyTurn(bnc, QStringLiteral("ORCAMENTO CONTABIL"), {ano(hoje), mes(hoje), niveis.valueAt(i, 0)});
  bnc.execute(QStringLiteral("INSERT INTO [ORCAMENTO CONTABIL] (NIVEL, MES, ANO, PERCENTUAL) "
                             "SELECT p.NIVEL, ?, ?, p.PERCENTUAL FROM [ORCAMENTO CONTABIL] p WHERE p.ANO = ? AND p.MES = ? "
                             "AND NOT EXISTS (SELECT 1 FROM [ORCAMENTO CONTABIL] a "
                             "WHERE a.ANO = ? AND a.MES = ? AND a.NIVEL = p.NIVEL)"),
              {mes(hoje), ano(hoje), ano(anterior), mes(anterior), ano(hoje), mes(hoje)});
  tx.commit();
}

void listaorcamento(db::DataControl& lista, const QDate& hoje) {
  aponta(lista, QStringLiteral("SELECT * FROM [ORCAMENTO CONTABIL] WHERE ANO = ? AND MES = ? ORDER BY NIVEL"),
         {ano(hoje), mes(hoje)});
}

void listatotalorcamento(db::DataControl& lista, const QDate& hoje) {
  aponta(lista,
         QStringLiteral("SELECT ANO, MES, SUM(PERCENTUAL) AS PERCEN FROM [ORCAMENTO CONTABIL] WHERE ANO = ? AND MES = ? "
                        "GROUP BY ANO, MES ORDER BY ANO, MES"),
         {ano(hoje), mes(hoje)});
}

}  // namespace finance
