#include "fiscal/final_items_record.h"

#include "fiscal/note_opening_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_condition.h"
#include "platform/db/values.h"

namespace fiscal {
namespace {

// Which copy a column belongs to: the goods tables of a series U note, an
// NF-e, a series A note and an NFC-e; the service tables of a series U
// note, a series A note and a DSF service invoice.
enum Copia : unsigned {
  BensU = 1u << 0,
  BensNfe = 1u << 1,
  BensA = 1u << 2,
  BensNfce = 1u << 3,
  ServU = 1u << 4,
  ServA = 1u << 5,
  ServDsf = 1u << 6,
};
constexpr unsigned TodosBens = BensU | BensNfe | BensA | BensNfce;
constexpr unsigned BensFiscais = BensU | BensNfe | BensNfce;  // the tax columns series A keeps none of
constexpr unsigned BensEletronicos = BensNfe | BensNfce;
constexpr unsigned TodosServ = ServU | ServA | ServDsf;

// A final column and what it is copied from: the working column of that
// name (the final column's own when none is given), or an expression over
// the working row w when it holds a call. status and cnpj are the copy's
// own, not listed.
struct Coluna {
  const char* nome;
  const char* origem;
  unsigned copias;
};

// In the tables' own order. The rate of a line is IMPOSTO in the working
// items, ALICOTA ICMS or ALICOTA ISS here; the working items keep the
// order's line as text, the final tables as a number.
constexpr Coluna Colunas[] = {
    {"NUMERO NOTA", nullptr, TodosBens | TodosServ},
    {"CODIGO DO PRODUTO", nullptr, TodosBens | TodosServ},
    {"DESCRIÇÃO", nullptr, TodosBens | TodosServ},
    {"ST", nullptr, TodosBens},
    {"UN", nullptr, TodosBens},
    {"QUANTIDADE", nullptr, TodosBens | TodosServ},
    {"VALOR UNITÁRIO", nullptr, TodosBens | TodosServ},
    {"LOTE", nullptr, TodosBens | TodosServ},
    {"BAIXADO", nullptr, TodosBens | TodosServ},
    {"ALICOTA ICMS", "IMPOSTO", TodosBens},
    {"ALICOTA ISS", "IMPOSTO", TodosServ},
    {"BAIXAR", nullptr, TodosBens},
    {"CODIGO PEDIDO", nullptr, TodosBens | TodosServ},
    {"DEVOLVIDO", nullptr, TodosBens},
    {"total", nullptr, TodosBens | TodosServ},
    {"cfop", nullptr, TodosBens},
    {"NCM", nullptr, TodosBens},
    {"bcicm", nullptr, BensFiscais},
    {"valoricms", nullptr, BensFiscais},
    {"bcicmsst", nullptr, BensFiscais},
    {"pericmsst", nullptr, BensFiscais},
    {"valoricmsst", nullptr, BensFiscais},
    {"bcipi", nullptr, BensFiscais},
    {"alicipi", nullptr, BensFiscais},
    {"valoripi", nullptr, BensFiscais},
    {"SERVICO", "servico", TodosBens},
    {"impncm", nullptr, TodosBens | TodosServ},
    {"valoimpncm", nullptr, TodosBens | TodosServ},
    {"original", "ORIGINAL", TodosBens | TodosServ},
    {"desconto1", nullptr, TodosBens | TodosServ},
    {"ItemListaServico", nullptr, ServDsf},
    {"vBCUFDest", nullptr, BensEletronicos},
    {"pICMSUFDest", nullptr, BensEletronicos},
    {"CEST", nullptr, BensEletronicos},
    {"id", nullptr, TodosBens | ServU},
    {"gtin", nullptr, BensEletronicos},
    {"PERCENTUAL", nullptr, TodosBens},
    {"linha pedido", "VALORDIGITOS(w.[linha pedido])", BensFiscais},
    {"vdesconto", nullptr, BensFiscais},
    {"vseguro", nullptr, BensFiscais},
    {"voutro", "vOutro", BensFiscais},
    {"vfrete", nullptr, BensFiscais},
    {"bcicm ibscbs", nullptr, BensFiscais},
};

const QString Trabalho = QStringLiteral("mestre.[MOVIMENTO VENDAS NOTAS]");

// The company's condition on a table's cnpj, or none with one company.
db::SqlCondition daempresa(const ItensFinais& n, const QString& prefixo = {}) {
  if (!n.variasempresas) return {};
  return {QStringLiteral(" AND %1cnpj = ?").arg(prefixo), {n.cnpjempresa}};
}

// The station's own working rows of the company (w.): another station's
// lines under the same number are its own note's.
db::SqlCondition dositens(const db::Connection& bnc, const ItensFinais& n) {
  const db::SqlCondition empresa = daempresa(n, QStringLiteral("w."));
  const db::SqlCondition estacao = daestacao(bnc, QStringLiteral("w."));
  return {empresa.sql + estacao.sql, empresa.params + estacao.params};
}

void apaga(const db::Connection& bnc, const ItensFinais& n, const QString& tabela, bool status) {
  const db::SqlCondition empresa = daempresa(n);
  bnc.execute(QStringLiteral("DELETE FROM [%1] WHERE [NUMERO NOTA] = ? AND status = %2%3")
                  .arg(tabela, status ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), empresa.sql),
              db::Params{n.numero} + empresa.params);
}

// Copies the note's working rows (only its goods or service lines when
// servico is given) with the columns of the copy.
enum class Linhas { Todas, Bens, Servicos };
void copia(const db::Connection& bnc, const ItensFinais& n, const QString& tabela, unsigned qual, bool status, Linhas linhas) {
  QStringList destino, origem;
  for (const Coluna& c : Colunas) {
    if (!(c.copias & qual)) continue;
    destino << QStringLiteral("[%1]").arg(QString::fromUtf8(c.nome));
    const QString o = QString::fromUtf8(c.origem ? c.origem : c.nome);
    origem << (o.contains(u'(') ? o : QStringLiteral("w.[%1]").arg(o));
  }
  destino << QStringLiteral("status");
  origem << (status ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
  db::Params params;
  if (n.variasempresas) {
    destino << QStringLiteral("cnpj");
    origem << QStringLiteral("?");
    params << n.cnpjempresa;
  }
  params << n.numero << n.tiponota;
  QString onde = QStringLiteral("w.[NUMERO NOTA] = ? AND w.TIPO = ?");
  if (linhas != Linhas::Todas)
    onde += linhas == Linhas::Servicos ? QStringLiteral(" AND COALESCE(w.servico, FALSE) = TRUE")
                                       : QStringLiteral(" AND COALESCE(w.servico, FALSE) = FALSE");
  const db::SqlCondition empresa = dositens(bnc, n);
  bnc.execute(
      QStringLiteral("INSERT INTO [%1] (%2) SELECT %3 FROM %4 w WHERE %5%6 ORDER BY w.id")
          .arg(tabela, destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", ")), Trabalho, onde, empresa.sql),
      params + empresa.params);
}

// The one line that stands for a whole service invoice.
void linhaunica(const db::Connection& bnc, const ItensFinais& n) {
  const db::SqlCondition empresa = dositens(bnc, n);
  db::Params params{n.numero, n.descricao, n.aliquotaiss, n.pedido, n.itemlista};
  if (n.variasempresas) params << n.cnpjempresa;
  params << n.numero << n.tiponota;
  bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS SERVICOS1] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                             "[ALICOTA ISS], [CODIGO PEDIDO], status, cfop, ItemListaServico, impncm, valoimpncm%1) "
                             "SELECT ?, '', ?, ?, ?, TRUE, '', ?, COALESCE(AVG(w.impncm), 0), COALESCE(SUM(w.valoimpncm), 0)%2 "
                             "FROM %3 w WHERE w.[NUMERO NOTA] = ? AND w.TIPO = ? AND COALESCE(w.servico, FALSE) = TRUE%4")
                  .arg(n.variasempresas ? QStringLiteral(", cnpj") : QString(),
                       n.variasempresas ? QStringLiteral(", ?") : QString(), Trabalho, empresa.sql),
              params + empresa.params);
}

// Locks the services the note's working rows name, in the order of their
// codes, until the note's transaction ends: a service's deletion takes the
// same lock before it looks for sales, so it waits for the note and then
// finds its items.
void travaservicos(const db::Connection& bnc, const ItensFinais& n) {
  const db::SqlCondition empresa = dositens(bnc, n);
  bnc.query(QStringLiteral("SELECT s.CODIGO FROM SERVICOS s WHERE s.CODIGO IN (SELECT w.[CODIGO DO PRODUTO] FROM %1 w "
                           "WHERE w.[NUMERO NOTA] = ? AND w.TIPO = ?%2) ORDER BY s.CODIGO FOR UPDATE")
                .arg(Trabalho, empresa.sql),
            db::Params{n.numero, n.tiponota} + empresa.params);
}

// What the note's header lets its final rows be, the header read and
// locked in the transaction in hand: gone (another station deleted the
// note: its deletion came first and is seen, or waits for this save), or
// held by the authority, by the header's own final rule (the condition
// the database keeps it by: a station recording the authority's answer
// meanwhile came first and is seen, or waits for this save).
ItensGravados docabecalho(const db::Connection& bnc, const ItensFinais& n) {
  const TabelaNota t = tabeladanota(n.tiponota);
  const db::SqlCondition empresa = daempresa(n);
  const QString onde = QStringLiteral("[NUMERO DA NOTA] = ? AND status = ?") + empresa.sql;
  const db::Params params = db::Params{n.numero, t.status} + empresa.params;
  if (bnc.query(QStringLiteral("SELECT [NUMERO DA NOTA] FROM [%1] WHERE %2 FOR UPDATE").arg(t.tabela, onde), params).count() == 0)
    return ItensGravados::SemNota;
  const db::TableDef* cabecalho = db::schema().find(bnc.catalog(), t.tabela);
  if (!cabecalho || !cabecalho->hasFinalRows()) return ItensGravados::Gravados;
  return db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2 AND (%3)")
                                      .arg(t.tabela, onde, cabecalho->finalRule.condition),
                                  params)) > 0
             ? ItensGravados::DaAutoridade
             : ItensGravados::Gravados;
}

}  // namespace

QStringList tabelasfinais(int tiponota) {
  switch (tiponota) {
    case 1:
      return {QStringLiteral("MOVIMENTOS VENDAS"), QStringLiteral("MOVIMENTO VENDAS SERVICOS")};
    case 2:
      return {QStringLiteral("MOVIMENTOS VENDAS1"), QStringLiteral("MOVIMENTO VENDAS SERVICOS1")};
    case 3:
      return {QStringLiteral("MOVIMENTOS VENDAS")};
    case 4:
      return {QStringLiteral("MOVIMENTO VENDAS SERVICOS1")};
    case 5:
      return {QStringLiteral("MOVIMENTOS VENDAS NFCE")};
    default:
      return {};
  }
}

QString mensagemitens(ItensGravados g) {
  switch (g) {
    case ItensGravados::Gravados:
      break;
    case ItensGravados::DaAutoridade:
      return QStringLiteral("Esta nota já está com a autoridade: seus itens ficaram como ela os recebeu.");
    case ItensGravados::SemNota:
      return QStringLiteral("Esta nota não existe mais (outra estação a excluiu): seus itens não foram gravados.");
  }
  return {};
}

ItensGravados gravaitensfinais(const db::Connection& bnc, const ItensFinais& n) {
  const QStringList tabelas = tabelasfinais(n.tiponota);
  if (tabelas.isEmpty()) return ItensGravados::Gravados;
  db::Transaction tx(bnc.database());
  if (const ItensGravados g = docabecalho(bnc, n); g != ItensGravados::Gravados) return g;
  travaservicos(bnc, n);
  switch (n.tiponota) {
    case 1:
    case 2: {
      const bool u = n.tiponota == 1;
      apaga(bnc, n, tabelas[0], false);
      copia(bnc, n, tabelas[0], u ? BensU : BensA, false, Linhas::Bens);
      apaga(bnc, n, tabelas[1], false);
      copia(bnc, n, tabelas[1], u ? ServU : ServA, false, Linhas::Servicos);
      break;
    }
    case 3:
      apaga(bnc, n, tabelas[0], true);
      copia(bnc, n, tabelas[0], BensNfe, true, Linhas::Todas);
      break;
    case 4:
      apaga(bnc, n, tabelas[0], true);
      if (n.provedornfse == 1)
        copia(bnc, n, tabelas[0], ServDsf, true, Linhas::Servicos);
      else
        linhaunica(bnc, n);
      break;
    case 5:
      apaga(bnc, n, tabelas[0], true);
      copia(bnc, n, tabelas[0], BensNfce, true, Linhas::Todas);
      break;
  }
  tx.commit();
  return ItensGravados::Gravados;
}

QString ativodoano(const QDate& hoje) {
  return QStringLiteral("CLIENTE/") + QString::number(hoje.year() % 100).rightJustified(2, u'0');
}

qint64 marcaclienteativo(const db::Connection& bnc, const QString& codigo, const QDate& hoje) {
  return bnc.execute(
      QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ATIVO = ? WHERE [CODIGO DO CLIENTE] = ? AND posto = FALSE"),
      {ativodoano(hoje), codigo});
}

}  // namespace fiscal
