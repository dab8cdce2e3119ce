// The schema update's step over the quotes an earlier version split when
// a withdrawal order's quote was brought up to date from the order: the
// order's lines stayed under the order's number with no header, and the
// save wrote the header under the client's next free number, with no line.

#include <QSet>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/progress.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/quote_record.h"

namespace sales {
namespace {

const QString Orcamentos = QStringLiteral("ORCAMENTOS");

bool algum(db::Database& d, const QString& catalogo, const QString& tabela, const QString& sql, const QString& numero) {
  return db::tableExists(d, catalogo, tabela) && db::toInteger(d.select(catalogo, sql, {numero}).values.front()) > 0;
}

// The header `h` is as the update's save left it, in the release format it
// saves with, and nothing went on from it: no approval on its follow-up, no
// order, note, receivable or billing notice under its number.
bool parounasalva(db::Database& d, const QString& h) {
  return algum(d, Orcamentos, QStringLiteral("DADOS ORC AVULSOS"),
               QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ? AND formato = 3"), h) &&
         !algum(d, Orcamentos, QStringLiteral("ORCAMENTOS ENVIADOS"),
                QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ? AND ([DATA DA APROVACAO] IS NOT "
                               "NULL OR [APROVADOR POR] IS NOT NULL OR COALESCE([APROVAÇÃO FINAL], FALSE) = TRUE)"),
                h) &&
         !algum(d, QStringLiteral("mestre3"), QStringLiteral("ORDEM"),
                QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), h) &&
         !algum(d, QStringLiteral("mestre1"), QStringLiteral("NOTAS"),
                QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE [nosso pedido] = ?"), h) &&
         !algum(d, QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"),
                QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE pedido = ?"), h) &&
         !algum(d, Orcamentos, QStringLiteral("FATURAR ESTES"),
                QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES] WHERE orcamento = ?"), h);
}

}  // namespace

void juntaorcamentosseparados(db::Database& d) {
  if (!db::tableExists(d, Orcamentos, QStringLiteral("XPRODUTOS ORC AVULSO")) ||
      !db::tableExists(d, Orcamentos, QStringLiteral("DADOS ORC AVULSOS")) ||
      !db::tableExists(d, QStringLiteral("mestre3"), QStringLiteral("ORDEM")))
    return;
  // The numbers an order holds whose lines have no header.
  const db::Rows semcabecalho = d.select(
      Orcamentos, QStringLiteral("SELECT DISTINCT x.ORCAMENTO FROM [XPRODUTOS ORC AVULSO] x WHERE LEN(x.ORCAMENTO) = 10 AND "
                                 "NOT EXISTS (SELECT 1 FROM [DADOS ORC AVULSOS] h WHERE h.ORCAMENTO = x.ORCAMENTO) AND "
                                 "EXISTS (SELECT 1 FROM mestre3.ORDEM o WHERE o.[NUMERO RETIRADA] = x.ORCAMENTO) "
                                 "ORDER BY x.ORCAMENTO DESC"));
  const QString andamento = QStringLiteral("orçamentos separados das suas linhas");
  // From the latest lines back: a header only one of them can have is
  // theirs, and no earlier lines' (the header of a save comes after its
  // lines).
  QSet<QString> tomados;
  for (int i = 0; i < semcabecalho.rowCount; ++i) {
    db::progress(andamento, i, semcabecalho.rowCount);
    const QString n = db::toText(semcabecalho.values[size_t(i)]);
    // The headers the save could have written instead: the client's of
    // the year, numbered after it, with no line, of no topic quote.
    const db::Rows h = d.select(
        Orcamentos, QStringLiteral("SELECT h.ORCAMENTO FROM [DADOS ORC AVULSOS] h WHERE h.ORCAMENTO LIKE ? AND "
                                   "LEN(h.ORCAMENTO) = 10 AND h.ORCAMENTO > ? AND COALESCE(h.topicos, 0) = 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM [XPRODUTOS ORC AVULSO] x WHERE x.ORCAMENTO = h.ORCAMENTO) ORDER BY h.ORCAMENTO"),
        {n.left(7) + u'%', n});
    QStringList cabecalhos;
    for (int k = 0; k < h.rowCount; ++k)
      if (const QString c = db::toText(h.values[size_t(k)]); !tomados.contains(c)) cabecalhos << c;
    if (cabecalhos.size() == 1) tomados.insert(cabecalhos.front());
    const bool seguimento = algum(d, Orcamentos, QStringLiteral("ORCAMENTOS ENVIADOS"),
                                  QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), n);
    if (cabecalhos.size() == 1 && !seguimento && parounasalva(d, cabecalhos.front())) {
      // The one header, which went no further than its save, comes to
      // the order's number with its follow-up and observations.
      const db::Params de{n, cabecalhos.front()};
      d.execute(Orcamentos, QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET ORCAMENTO = ?, NUMERO = ? WHERE ORCAMENTO = ?"),
                {n, n.mid(7), cabecalhos.front()});
      if (db::tableExists(d, Orcamentos, QStringLiteral("ORCAMENTOS ENVIADOS")))
        d.execute(Orcamentos, QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET CODIGO = ? WHERE CODIGO = ?"), de);
      for (const char* tabela : {"observacoes no corpo", "observacoes no rodape"})
        if (db::tableExists(d, Orcamentos, QString::fromUtf8(tabela)))
          d.execute(Orcamentos, QStringLiteral("UPDATE [%1] SET orcamento = ? WHERE orcamento = ?").arg(QString::fromUtf8(tabela)),
                    de);
      continue;
    }
    d.execute(Orcamentos, QStringLiteral("INSERT INTO [orcamentos separados] (orcamento, cabecalhos) VALUES (?, ?)"),
              {n, cabecalhos.join(QStringLiteral(", "))});
  }
  db::progress(andamento, semcabecalho.rowCount, semcabecalho.rowCount);
}

std::optional<QString> separadodocabecalho(const db::Connection& bnc7, const QString& orcamento) {
  const db::RecordSet rs = bnc7.query(
      QStringLiteral("SELECT s.cabecalhos FROM [orcamentos separados] s WHERE s.orcamento = ? AND NOT EXISTS (SELECT 1 FROM "
                     "[DADOS ORC AVULSOS] h WHERE h.ORCAMENTO = s.orcamento) ORDER BY s.id LIMIT 1"),
      {orcamento});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].text();
}

QString avisoseparado(const QString& cabecalhos) {
  return QStringLiteral("As linhas deste Orçamento ficaram sem cabeçalho numa versão anterior do sistema.") + QChar(13) +
         (cabecalhos.isEmpty() ? QStringLiteral("Nenhum outro Orçamento deste cliente pode ser o seu cabeçalho.")
                               : QStringLiteral("O seu cabeçalho pode estar no Orçamento ") + cabecalhos +
                                     QStringLiteral(": confira-o antes de gravar este."));
}

}  // namespace sales
