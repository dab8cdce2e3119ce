#include "finance/cost_centre_record.h"

#include <cmath>

#include "common/numbers.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

namespace finance {
namespace {

// An empty box is stored as an empty text, never as null.
QVariant texto(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// Changes the row the update finds, or adds one when there is none.
void gravalinha(const db::Connection& bnc, const QString& altera, const QString& inclui, const db::Params& valores,
                const db::Params& chave) {
  if (bnc.execute(altera, valores + chave) == 0) bnc.execute(inclui, valores);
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
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [PRIMEIRO NIVEL], DESCRICAO FROM [CENTRO DE CUSTO] WHERE [PRIMEIRO NIVEL] = ?"), {codigo});
  if (rs.eof()) return std::nullopt;
  return PrimeiroNivel{rs[0].text(), rs[1].text()};
}

std::optional<SubNivel> lesubnivel(const db::Connection& bnc, const QString& nivel) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT [PRIMEIRO NIVEL], NIVEL, HISTORICO, [CUSTO FIXO], [CUSTO PRODUCAO] "
                               "FROM [NIVEL DE CENTRO DE CUSTO] WHERE NIVEL = ?"),
                {nivel});
  if (rs.eof()) return std::nullopt;
  return SubNivel{rs[0].text(), rs[1].text(), rs[2].text(), tipodonivel(rs[3].toBool(), rs[4].toBool())};
}

std::optional<CentroDeCusto> lecentrodecusto(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [PRIMEIRO NIVEL], NIVEL, CODIGO, [HISTÓRICO] FROM [SECCAO DE CUSTO] WHERE CODIGO = ?"), {codigo});
  if (rs.eof()) return std::nullopt;
  return CentroDeCusto{rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text()};
}

RecusaCusto gravaprimeironivel(const db::Connection& bnc, const PrimeiroNivel& n, bool podegravar) {
  if (!podegravar) return RecusaCusto::SemDireitoGravar;
  db::Transaction tx(bnc.database());
  gravalinha(bnc, QStringLiteral("UPDATE [CENTRO DE CUSTO] SET [PRIMEIRO NIVEL] = ?, DESCRICAO = ? WHERE [PRIMEIRO NIVEL] = ?"),
             QStringLiteral("INSERT INTO [CENTRO DE CUSTO] ([PRIMEIRO NIVEL], DESCRICAO) VALUES (?, ?)"),
             {texto(n.codigo), texto(n.descricao)}, {texto(n.codigo)});
  tx.commit();
  return RecusaCusto::Nenhuma;
}

RecusaCusto gravasubnivel(const db::Connection& bnc, const SubNivel& n, bool podegravar) {
  if (!podegravar) return RecusaCusto::SemDireitoGravar;
  db::Transaction tx(bnc.database());
  gravalinha(bnc,
             QStringLiteral("UPDATE [NIVEL DE CENTRO DE CUSTO] SET [PRIMEIRO NIVEL] = ?, NIVEL = ?, HISTORICO = ?, "
                            "[CUSTO FIXO] = ?, [CUSTO PRODUCAO] = ? WHERE NIVEL = ?"),
             QStringLiteral("INSERT INTO [NIVEL DE CENTRO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, HISTORICO, [CUSTO FIXO], "
                            "[CUSTO PRODUCAO]) VALUES (?, ?, ?, ?, ?)"),
             {texto(n.primeironivel), texto(n.nivel), texto(n.historico), n.tipo == TipoNivel::CustoFixo,
              n.tipo == TipoNivel::CustoProducao},
             {texto(n.nivel)});
  tx.commit();
  return RecusaCusto::Nenhuma;
}

RecusaCusto gravacentrodecusto(const db::Connection& bnc, const CentroDeCusto& c, bool podegravar) {
  if (!podegravar) return RecusaCusto::SemDireitoGravar;
  db::Transaction tx(bnc.database());
  gravalinha(bnc,
             QStringLiteral("UPDATE [SECCAO DE CUSTO] SET [PRIMEIRO NIVEL] = ?, NIVEL = ?, CODIGO = ?, [HISTÓRICO] = ? "
                            "WHERE CODIGO = ?"),
             QStringLiteral("INSERT INTO [SECCAO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, CODIGO, [HISTÓRICO]) VALUES (?, ?, ?, ?)"),
             {texto(c.primeironivel), texto(c.nivel), texto(c.codigo), texto(c.historico)}, {texto(c.codigo)});
  tx.commit();
  return RecusaCusto::Nenhuma;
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
  bnc.execute(QStringLiteral("INSERT INTO [ORCAMENTO CONTABIL] (NIVEL, MES, ANO, PERCENTUAL) "
                             "SELECT p.NIVEL, ?, ?, p.PERCENTUAL FROM [ORCAMENTO CONTABIL] p WHERE p.ANO = ? AND p.MES = ? "
                             "AND NOT EXISTS (SELECT 1 FROM [ORCAMENTO CONTABIL] a "
                             "WHERE a.ANO = ? AND a.MES = ? AND a.NIVEL = p.NIVEL)"),
              {mes(hoje), ano(hoje), ano(anterior), mes(anterior), ano(hoje), mes(hoje)});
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
