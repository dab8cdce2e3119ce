/*
 * Lists a product's stock movements, clears stock and movement tables by marked box, and rebuilds
 * the stock of a past year in the staging database mestre2. The rebuild takes two steps in a fixed
 * order: posicaoestoque stages the products with zero stock and puts the id of each product's last
 * movement in POSICAOEST, then lancaposicao follows those ids back to the movements and copies the
 * stock they recorded. POSICAOEST is all that passes between the two steps. The reset walks the
 * table kLimpezas inside one transaction.
 */
#include "registers/stock_record.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "common/every_company.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/service_record.h"

namespace registers {
namespace {

// What each box of the reset clears, on which connection, and the word it
// adds to the audit row; in the order they run.
struct Limpeza {
  // Index into Limpezas, not the place in kLimpezas: the rows run in table order, so moving one
  // changes both the order of the deletes and that of the returned words.
  int caixa;
  bool mestre;  // BNC1 (mestre), else BNC (mestre1)
  // The second entry is nullptr where one statement is enough; the loop skips it.
  const char* comandos[2];
  // Starts with its own blank, because the words are simply appended to one another.
  const char* palavra;
};
constexpr Limpeza kLimpezas[] = {
    {0,
     false,
     {"UPDATE MATERIAIS SET PENDENCIA = 0, PEDIDOS = 0, [DATA ATUALIZACAO] = NOW(), QUANTIDADE = 0, "
      "[QUANTIDADE DE ACUMULO] = 0",
      "DELETE FROM [LOTES DE MATERIAIS]"},
     " MATERIAIS"},
    {1, false, {"DELETE FROM [MOVIMENTO COMPRAS]", "DELETE FROM COMPRAS"}, " MOVIMENTO COMPRAS"},
    // The lots no movement names any more are no longer kept for one.
    {2,
     false,
     {"DELETE FROM [MOVIMENTO ESTOQUE]", "UPDATE [LOTES DE MATERIAIS] SET movimentado = FALSE WHERE movimentado = TRUE"},
     " MOVIMENTO ESTOQUE"},
    {5, false, {"DELETE FROM [CONTAS A RECEBER]", nullptr}, " CONTAS A RECEBER"},
    {4, false, {"DELETE FROM [CONTAS PAGAR]", nullptr}, " CONTAS PAGAR"},
    {6, true, {"DELETE FROM [COMISSOES DE VENDA]", nullptr}, " COMISSOES DE VENDA"},
    {3,
     true,
     {"DELETE FROM [COMPRAS DE MATERIAIS PEDIDO]", "DELETE FROM [COMPRAS MATERIAIS ITENS]"},
     " COMPRAS DE MATERIAIS PEDIDO"},
};

void posicaoestoque(db::ProcedureCall& call) {
  const db::Connection& bnc = call.connection();
  const db::TableDef* materiais = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("MATERIAIS"));
  QStringList colunas;
  for (const db::ColumnDef& c : materiais->columns) colunas << c.name;
  renovacopias(bnc, QStringLiteral("MATERIAIS"), colunas, QStringLiteral("[CODIGO DO PRODUTO]"), {QStringLiteral("mestre2")});
  // The staged rows start from zero, so a product with no movement up to the year reads 0 and not
  // the stock it has today.
  bnc.execute(QStringLiteral("UPDATE mestre2.MATERIAIS SET QUANTIDADE = 0"));
  bnc.execute(QStringLiteral("DELETE FROM mestre2.POSICAOEST"));
  const double ano = call[0].toDouble();
  // Written as a negation so that a NaN also stops here, with the stock already zeroed and
  // POSICAOEST empty.
  if (!(ano >= 1)) return;
  common::semfiltro(common::TodasEmpresas::EstoqueDoProduto);
  // The movements dated before the first day of the next year.
  const QDateTime fim(QDate(int(std::min(std::floor(ano), 9998.0)) + 1, 1, 1), QTime(0, 0));
  // For 2023 the limit is 2024-01-01 00:00, so a movement of 31 December at 23:59 still counts; a
  // fraction of a year is dropped and years above 9998 are cut to 9998, which keeps the limit
  // within year 9999. Among movements with the same date the higher id wins.
  bnc.execute(QStringLiteral("INSERT INTO mestre2.POSICAOEST (id, [codigo do produto]) "
                             "SELECT e.id, e.[CODIGO DO PRODUTO] FROM [MOVIMENTO ESTOQUE] e "
                             "WHERE e.[CODIGO DO PRODUTO] IS NOT NULL AND e.id = (SELECT u.id FROM [MOVIMENTO ESTOQUE] u "
                             "WHERE u.[CODIGO DO PRODUTO] = e.[CODIGO DO PRODUTO] AND u.[DATA DO LANCAMENTO] < ? "
                             "ORDER BY u.[DATA DO LANCAMENTO] DESC, u.id DESC LIMIT 1)"),
              {fim});
}

}  // namespace

void listamovimentos(db::DataControl& lista, const QString& codigo) {
  common::semfiltro(common::TodasEmpresas::EstoqueDoProduto);
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(
      QStringLiteral("SELECT [NUMERO DA NOTA], [DATA DO RECEBIMENTO], [DATA DO LANCAMENTO], [DESTINO/ORIGEM], [NOME DESTINO], "
                     "[TIPO MOVIMENTO], QUANTIDADE, [PREÇO DE COMPRA], [CUSTO MEDIO], LOTE, [CENTRO DE CUSTO], ESTOQUE, ACUMULO, "
                     "TRANSFERIDO, EQUIPAMENTO, tipo, CAPACIDADE, [Icms subst] FROM [MOVIMENTO ESTOQUE] "
                     "WHERE [CODIGO DO PRODUTO] = ? ORDER BY [DATA DO LANCAMENTO] DESC"),
      {codigo});
  lista.refresh();
}

QString zeraestoque(const db::Connection& bnc, const db::Connection& bnc1, const Limpezas& marcadas) {
  QString palavras;
  db::Transaction tx(bnc.database());
  // The reset takes on purpose the rows the database keeps (the lots and
  // write-offs movements name, paid titles): each is recorded under its name.
  db::NamedUndo desfaz(bnc.database(), QStringLiteral("zeramento do estoque"));
  common::semfiltro(common::TodasEmpresas::ZeraTabelas);
  for (const Limpeza& l : kLimpezas) {
    if (!marcadas[size_t(l.caixa)]) continue;
    // The transaction belongs to bnc's database, so bnc1 must work on that same database for its
    // deletes to be undone with the others.
    for (const char* comando : l.comandos)
      if (comando) (l.mestre ? bnc1 : bnc).execute(QString::fromUtf8(comando));
    palavras += QString::fromLatin1(l.palavra);
  }
  tx.commit();
  return palavras;
}

int lancaposicao(const db::Connection& bnc3) {
  db::Transaction tx(bnc3.database());
  // Shared by the value and the EXISTS test below, so both look at the same movement.
  const QString movimento = QStringLiteral(
      "FROM mestre1.[MOVIMENTO ESTOQUE] e INNER JOIN POSICAOEST p ON p.id = e.id "
      "WHERE p.[codigo do produto] = MATERIAIS.[CODIGO DO PRODUTO]");
  // Without the EXISTS, a product with no matching movement would get a null stock; COALESCE only
  // covers a movement whose own ESTOQUE is null.
  bnc3.execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = (SELECT COALESCE(e.ESTOQUE, 0) %1) WHERE EXISTS (SELECT 1 %1)")
                   .arg(movimento));
  // Counts the staged ids, including those whose movement is gone, so it can exceed the number of
  // products updated.
  const int linhas = int(db::toInteger(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM POSICAOEST"))));
  tx.commit();
  return linhas;
}

void registerStockProcedures(db::ProcedureRegistry& r) {
  r.add(QStringLiteral("mestre1"), QStringLiteral("posicaoestoque"), {{QStringLiteral("@ano"), db::ColumnType::Double}},
        posicaoestoque);
}

}  // namespace registers
