/*
 * Deletes a client and the rows stored under its code in several catalogs as one transaction, then
 * removes the linked files from disk. The refusals come first, in a fixed order: notes, a row
 * changed since it was loaded, rows the database keeps. Each one returns before the commit with
 * its reason in ResultadoExclusao, from which mensagemclientecomfinais words the last kind for the
 * user.
 */
#include "registers/client_delete.h"

#include <QFile>
#include <optional>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/named_rows.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "registers/client_record.h"
#include "registers/row_write.h"

namespace registers {

ResultadoExclusao excluicliente(const QString& codigo, const std::function<void()>& auditoria,
                                const std::optional<db::LoadedRow>& lido) {
  ResultadoExclusao r;
  const db::Connection& bnc = common::bnc();
  QStringList arquivos;
  {
    // Every return inside this block happens before tx.commit() and before the first delete.
    db::Transaction tx(bnc.database());
    // The client taken, then the notes that name him looked at: a note
    // another station is saving for him is waited for.
    if (!db::namingsOf(bnc.database(), bnc.catalog(), QStringLiteral("CADASTRO DE CLIENTES"),
                      {{QStringLiteral("CODIGO DO CLIENTE"), codigo}})
             .isEmpty()) {
      r.temnota = true;
      return r;
    }
    r.conflito = reclamaexclusao(bnc, QStringLiteral("CADASTRO DE CLIENTES"), QStringLiteral("CODIGO DO CLIENTE"), codigo, lido);
    if (!r.conflito.free()) return r;
    // What would go with him that the database keeps stops the whole
    // deletion: the record of money he paid stays, and so does he.
    for (const db::KeptRows& k : db::keptRowsDeletedWith(bnc.database(), bnc.catalog(), QStringLiteral("CADASTRO DE CLIENTES"),
                                                        {{QStringLiteral("CODIGO DO CLIENTE"), codigo}}))
      for (const QString& linha : k.rows) {
        if (k.table->name.compare(QLatin1String("CONTAS A RECEBER"), Qt::CaseInsensitive) == 0)
          r.pagas << linha;
        else
          r.outrasfinais << k.table->name + QStringLiteral(": ") + linha;
      }
    // Tested after both loops have finished, so the user is told of all the kept rows at once and
    // not just the first.
    if (!r.pagas.isEmpty() || !r.outrasfinais.isEmpty()) return r;
    // Runs once nothing can refuse any more and while the client's rows are still there to be
    // read.
    if (auditoria) auditoria();
    struct Passo {
      // A function, not a connection, so each step names the catalog its table lives in.
      const db::Connection& (*chave)();
      const char* tabela;
      const char* coluna;
    };
    // The column holding the client's code has a different name from table to table, so a new
    // table needs its own spelling here.
    const Passo passos[] = {
        {common::bnc, "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE"},
        {common::bnc, "CONTAS A RECEBER", "CODIGO CLIENTE"},
        {common::bnc6, "RECLAMACOES DE CLIENTE", "CODIGO DO CLIENTE"},
        {common::bnc7, "ORCAMENTOS ENVIADOS", "CODIGO CLIENTE"},
        {common::bnc7, "XPRODUTOS ORC AVULSO", "CODIGO DO CLIENTE"},
        {common::bnc7, "DADOS ORC AVULSOS", "NUMERO DO CLIENTE"},
        {common::bnc4, "NOVA HIDRO", "NUMERO DO CLIENTE"},
        {common::bnc4, "ORDEM", "CODIGO CLIENTE"},
        {common::bnc4, "ITENS", "CODIGO CLIENTE"},
    };
    for (const Passo& p : passos)
      p.chave().execute(QStringLiteral("DELETE FROM [%1] WHERE [%2] = ?").arg(QLatin1String(p.tabela), QLatin1String(p.coluna)),
                        {codigo});

    // The client's linked documents: their rows now, their files after the commit.
    const db::Connection& bnc6 = common::bnc6();
    // The paths are read before the delete below removes the rows that hold them.
    db::RecordSet docs = bnc6.query(
        QStringLiteral("SELECT localizacao FROM CONSENSO WHERE relacionado = ? AND [TIPO RELACAO] = 1 ORDER BY DATA DESC"),
        {codigo});
    for (docs.moveFirst(); !docs.eof(); docs.moveNext())
      if (!docs[0].text().trimmed().isEmpty()) arquivos << docs[0].text();
    bnc6.execute(QStringLiteral("DELETE FROM CONSENSO WHERE relacionado = ? AND [TIPO RELACAO] = 1"), {codigo});
    tx.commit();
  }

  // A removed file cannot be rolled back, so none is touched until the rows are surely gone.
  for (const QString& arquivo : arquivos) {
    // A file already missing is no failure and is not reported.
    if (!QFile::exists(arquivo)) continue;
    if (!dentrodapastacliente(arquivo, codigo)) {
      r.arquivosfora << arquivo;
      continue;
    }
    // A refusal by the system is noted and the remaining files are still tried.
    if (!QFile::remove(arquivo)) r.arquivosfalhos << arquivo;
  }
  return r;
}

QString mensagemclientecomfinais(const ResultadoExclusao& r) {
  QStringList partes;
  if (!r.pagas.isEmpty()) partes << QStringLiteral("O cliente tem contas pagas: %1.").arg(r.pagas.join(QStringLiteral(", ")));
  if (!r.outrasfinais.isEmpty())
    partes << QStringLiteral("O cliente tem linhas que não podem ser excluídas: %1.").arg(r.outrasfinais.join(QStringLiteral("; ")));
  if (partes.isEmpty()) return {};
  return partes.join(u' ') + QStringLiteral(" Nada foi excluído.");
}

}  // namespace registers
