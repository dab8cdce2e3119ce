#include "company/ajuste_cnpj.h"

#include "common/note_company.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace company {
namespace {

// What names a row of the table to the user: the columns of its first
// unique index that holds the company column, but that column (the code of
// a title, a bank, a register); else its row key.
QStringList colunasquenomeiam(const db::TableDef* t, const QString& coluna) {
  if (!t) return {};
  for (const QStringList& u : t->uniqueIndexes)
    if (u.contains(coluna, Qt::CaseInsensitive)) {
      QStringList l = u;
      l.removeIf([&](const QString& c) { return c.compare(coluna, Qt::CaseInsensitive) == 0; });
      if (!l.isEmpty()) return l;
    }
  return t->rowKey();
}

// Stamps the rows of the table without a company, all at once; where a key
// refuses that (a row of that key names the company already), row by row,
// each refused row told and left as it was.
qint64 carimba(const TabelaAjuste& t, const QString& cnpj, QList<LinhaRecusada>& recusadas) {
  const db::Connection& c = db::connections().get(QString::fromLatin1(t.chave));
  const QString tabela = QString::fromLatin1(t.tabela);
  const db::TableDef* def = db::schema().find(c.catalog(), tabela);
  const QString coluna = def && def->isCompanys() ? def->companyColumn : QStringLiteral("cnpj");
  const QString semempresa = QStringLiteral("([%1] IS NULL OR [%1] = '')").arg(coluna);
  const QString carimbo = QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE ").arg(tabela, coluna);
  try {
    return c.execute(carimbo + semempresa, {cnpj});
  } catch (const db::DbError& e) {
    if (!e.duplicateKey() || !def) throw;
  }
  const QStringList chave = def->rowKey(), nomes = colunasquenomeiam(def, coluna);
  QStringList lidas;
  for (const QString& k : chave + nomes) lidas << u'[' + k + u']';
  const db::RecordSet rs =
      c.query(QStringLiteral("SELECT %1 FROM [%2] WHERE %3").arg(lidas.join(QStringLiteral(", ")), tabela, semempresa));
  QStringList onde;
  for (const QString& k : chave) onde << QStringLiteral("[%1] = ?").arg(k);
  qint64 linhas = 0;
  for (qsizetype i = 0; i < rs.count(); ++i) {
    db::Params valores{cnpj};
    for (qsizetype k = 0; k < chave.size(); ++k) valores << rs.valueAt(i, int(k));
    try {
      linhas += c.execute(carimbo + onde.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ") + semempresa, valores);
    } catch (const db::DbError& e) {
      if (!e.duplicateKey()) throw;
      QStringList nome;
      for (qsizetype k = 0; k < nomes.size(); ++k)
        nome << nomes[k] + u' ' + db::toText(rs.valueAt(i, int(chave.size() + k)));
      recusadas.append({tabela, nome.join(QStringLiteral(", ")), e.description()});
    }
  }
  return linhas;
}

}  // namespace

QString cnpjdoajuste(const QString& cnpj) {
  const QString primeira = common::primeiraempresa(db::connections().get(QStringLiteral("BNC")));
  return primeira.isEmpty() ? cnpj : primeira;
}

ResultadoAjuste ajustacnpjsporetapa(const QString& cnpj, std::span<const TabelaAjuste> tabelas) {
  ResultadoAjuste r;
  // A failed statement inside the transaction is undone alone, so the
  // tables after it are still stamped.
  db::Database& d = db::connections().get(QStringLiteral("BNC")).database();
  db::Transaction tx(d);
  const QString empresa = cnpjdoajuste(cnpj);
  {
    db::NamedUndo undo(d, UndoAjuste);
    for (const TabelaAjuste& t : tabelas) {
      try {
        r.linhas += carimba(t, empresa, r.recusadas);
      } catch (const platform::NumberedError& e) {
        r.falhas.append({t.passo, e.number(), e.description()});
      }
    }
  }
  tx.commit();
  return r;
}

ResultadoAjuste ajustacnpjs(const QString& cnpj, const QString& formulario) {
  db::Database& d = db::connections().get(QStringLiteral("BNC")).database();
  db::Transaction tx(d);
  const QString empresa = cnpjdoajuste(cnpj);
  ResultadoAjuste r;
  {
    db::NamedUndo undo(d, UndoAjuste);
    for (const TabelaAjuste& t : TabelasAjuste) r.linhas += carimba(t, empresa, r.recusadas);
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Ajustou Cnpjs para ") + empresa + QStringLiteral(", "),
                        formulario, QStringLiteral("false"));
  tx.commit();
  return r;
}

QString linhasrecusadas(const QList<LinhaRecusada>& recusadas) {
  QStringList l;
  for (const LinhaRecusada& r : recusadas) l << QStringLiteral("%1, %2: %3").arg(r.tabela, r.linha, r.motivo);
  return l.join(u'\n');
}

void avisarecusadas(const QList<LinhaRecusada>& recusadas) {
  if (recusadas.isEmpty()) return;
  ui::dialogs().msgBox(QStringLiteral("Estas linhas ficaram sem o CNPJ, pois já há outra do mesmo código com o CNPJ da "
                                      "empresa; as demais foram ajustadas:\n") +
                           linhasrecusadas(recusadas),
                       ui::vbExclamation, common::shared().titulomsg);
}

}  // namespace company
