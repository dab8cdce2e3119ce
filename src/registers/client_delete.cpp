#include "registers/client_delete.h"

#include <QFile>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"

namespace registers {
namespace {

const db::Connection& chave(const char* nome) { return db::connections().get(QString::fromLatin1(nome)); }

}  // namespace

ResultadoExclusao excluicliente(const QString& codigo, const std::function<void()>& auditoria) {
  ResultadoExclusao r;
  const db::Connection& bnc = chave("BNC");
  for (const char* notas : {"NOTAS", "NOTAS1"}) {
    const QVariant n =
        bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [CODIGO DO CLIENTE] = ?").arg(QLatin1String(notas)), {codigo});
    if (db::toInteger(n) > 0) {
      r.temnota = true;
      return r;
    }
  }

  QStringList arquivos;
  {
    db::Transaction tx(bnc.database());
    if (auditoria) auditoria();
    struct Passo {
      const char* chave;
      const char* tabela;
      const char* coluna;
    };
    const Passo passos[] = {
        {"BNC", "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE"},
        {"BNC", "CONTAS A RECEBER", "CODIGO CLIENTE"},
        {"BNC6", "RECLAMACOES DE CLIENTE", "CODIGO DO CLIENTE"},
        {"BNC7", "ORCAMENTOS ENVIADOS", "CODIGO CLIENTE"},
        {"BNC7", "XPRODUTOS ORC AVULSO", "CODIGO DO CLIENTE"},
        {"BNC7", "DADOS ORC AVULSOS", "NUMERO DO CLIENTE"},
        {"BNC4", "NOVA HIDRO", "NUMERO DO CLIENTE"},
        {"BNC4", "ORDEM", "CODIGO CLIENTE"},
        {"BNC4", "ITENS", "CODIGO CLIENTE"},
    };
    for (const Passo& p : passos)
      chave(p.chave).execute(
          QStringLiteral("DELETE FROM [%1] WHERE [%2] = ?").arg(QLatin1String(p.tabela), QLatin1String(p.coluna)), {codigo});

    // The client's linked documents: their rows now, their files after the commit.
    const db::Connection& bnc6 = chave("BNC6");
    db::RecordSet docs = bnc6.query(
        QStringLiteral("SELECT localizacao FROM CONSENSO WHERE relacionado = ? AND [TIPO RELACAO] = 1 ORDER BY DATA DESC"),
        {codigo});
    for (docs.moveFirst(); !docs.eof(); docs.moveNext())
      if (!docs[0].text().trimmed().isEmpty()) arquivos << docs[0].text();
    bnc6.execute(QStringLiteral("DELETE FROM CONSENSO WHERE relacionado = ? AND [TIPO RELACAO] = 1"), {codigo});
    tx.commit();
  }

  for (const QString& arquivo : arquivos) {
    if (!QFile::exists(arquivo)) continue;
    if (!dentrodapastacliente(arquivo, codigo)) {
      r.arquivosfora << arquivo;
      continue;
    }
    if (!QFile::remove(arquivo)) r.arquivosfalhos << arquivo;
  }
  return r;
}

}  // namespace registers
