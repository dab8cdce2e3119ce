#include "purchasing/stock_group_record.h"

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/named_rows.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/row_write.h"
#include "registers/stock_moves_record.h"

namespace purchasing {
namespace {

// The products of a group: those whose code's first two characters are
// the group's code, compared without regard to case as text columns
// compare, on both backends (a function's result keeps no column
// collation, so both sides are put in upper case). An equality, never a
// pattern: no character of the code is a wildcard.
const QString DoNivel = QStringLiteral("UPPER(SUBSTR([CODIGO DO PRODUTO], 1, 2)) = UPPER(?)");

}  // namespace

RecusaNivel checanivel(const QString& codigo) {
  if (codigo.left(1).toUpper() == QLatin1String("L")) return RecusaNivel::LetraL;
  if (company::numeroinicial(codigo.left(1)) > 0 || company::numeroinicial(codigo.left(2)) > 0) return RecusaNivel::Numero;
  return RecusaNivel::Nenhuma;
}

Nivel nivelde(const db::RecordSet& rs) {
  return {rs[0].text(), rs[1].text(), rs[2].isNull() || rs[2].toBool(), !rs[3].isNull() && rs[3].toBool(), db::loadedRow(rs)};
}

db::RowClaim gravanivel(const db::Connection& bnc1, const Nivel& n) {
  return registers::gravapelocodigo(bnc1, QStringLiteral("NIVEIS DE MATERIAIS"), QStringLiteral("NIVEL"), n.nivel,
                                    {{QStringLiteral("NIVEL"), n.nivel},
                                     {QStringLiteral("DESCRIMINAÇÃO"), n.descricao},
                                     {QStringLiteral("IMPRIMIVEL"), n.imprimivel},
                                     {QStringLiteral("balsa"), n.balsa}},
                                    n.lido);
}

void listaniveis(db::DataControl& lista, ListaNiveis quais, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC1);
  const QString todos = QStringLiteral("SELECT * FROM [NIVEIS DE MATERIAIS]");
  switch (quais) {
    case ListaNiveis::Todos:
      lista.setRecordSource(todos);
      break;
    case ListaNiveis::PorCodigo:
      lista.setRecordSource(todos + QStringLiteral(" ORDER BY NIVEL"));
      break;
    case ListaNiveis::Desde:
      lista.setRecordSource(todos + QStringLiteral(" WHERE NIVEL >= ? ORDER BY NIVEL"), {codigo});
      break;
    case ListaNiveis::SoEste:
      lista.setRecordSource(todos + QStringLiteral(" WHERE NIVEL = ?"), {codigo});
      break;
  }
  lista.refresh();
}

std::optional<QString> descricaolistada(db::RecordSet& desde, const QString& codigo) {
  if (desde.count() == 0) return std::nullopt;
  desde.moveFirst();
  if (desde[0].isNull()) return std::nullopt;
  if (desde[0].text().compare(codigo, Qt::CaseInsensitive) != 0) return QString();
  return desde[1].text();
}

db::LoadedRow nivellistado(db::RecordSet& desde, const QString& codigo) {
  if (desde.count() == 0) return {};
  desde.moveFirst();
  if (desde[0].text().compare(codigo, Qt::CaseInsensitive) != 0) return {};
  return db::loadedRow(desde);
}

bool nivelvendido(const db::Connection& bnc, const QString& nivel) {
  return !db::isNull(bnc.scalar(QStringLiteral("SELECT 1 FROM [MOVIMENTO ESTOQUE] WHERE ") + DoNivel + QStringLiteral(" LIMIT 1"), {nivel}));
}

QString mensagemnivelmudou() {
  return QStringLiteral("Outra estação cadastrou um produto neste grupo enquanto ele era excluído: nada foi excluído. "
                        "Confira o grupo e exclua de novo.");
}

namespace {

// The codes of the group's products and of those its batches are of, as
// stored, the products' first and by code.
QStringList produtosdonivel(const db::Connection& bnc, const QString& nivel) {
  QStringList codigos;
  for (const QString& tabela : {QStringLiteral("MATERIAIS"), QStringLiteral("[LOTES DE MATERIAIS]")}) {
    const db::RecordSet rs = bnc.query(
        QStringLiteral("SELECT DISTINCT [CODIGO DO PRODUTO] FROM %1 WHERE %2 ORDER BY [CODIGO DO PRODUTO]").arg(tabela, DoNivel),
        {nivel});
    for (int i = 0; i < rs.count(); ++i) codigos << db::toText(rs.valueAt(i, 0));
  }
  return codigos;
}

// A code as the stock turns tell products apart.
QString chavedeestoque(const QString& codigo) { return codigo.trimmed().toUpper(); }

}  // namespace

bool excluinivel(const db::Connection& bnc1, const QString& nivel, const std::function<void()>& auditoria, bool* vendido,
                 bool* mudou) {
  db::Transaction tx(bnc1.database());
  // The group's products and batches as first read, their stock turns
  // taken in one sorted order before any row, as a product's deletion and
  // every stock road take them: a movement another station is saving of
  // one of them is waited for, and no turn is asked once a row is taken,
  // so two roads never wait on each other crosswise. Only these are
  // deleted; a product another station puts in the group meanwhile, seen
  // once the turns are taken or still there once these are deleted, keeps
  // the whole group.
  const db::Connection& bnc = common::bnc();
  const QStringList tomados = produtosdonivel(bnc, nivel);
  if (!tomados.isEmpty()) registers::travaestoque(bnc, tomados);
  QSet<QString> vistos;
  for (const QString& c : tomados) vistos.insert(chavedeestoque(c));
  const auto outros = [&] {
    for (const QString& c : produtosdonivel(bnc, nivel))
      if (!vistos.contains(chavedeestoque(c))) return true;
    return false;
  };
  if (outros()) {
    if (mudou) *mudou = true;
    return false;
  }
  const db::RecordSet produtos =
      bnc.query(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM MATERIAIS WHERE ") + DoNivel, {nivel});
  bool nomeado = false;
  for (int i = 0; !nomeado && i < produtos.count(); ++i)
    nomeado = !db::namingsOf(bnc.database(), bnc.catalog(), QStringLiteral("MATERIAIS"),
                            {{QStringLiteral("CODIGO DO PRODUTO"), produtos.valueAt(i, 0)}})
                   .isEmpty();
  if (nomeado || nivelvendido(bnc, nivel)) {
    if (vendido) *vendido = true;
    return false;
  }
  if (auditoria) auditoria();
  if (!common::executaprocedure(common::chave::BNC, QStringLiteral("LIMPA_MATERIAS"),
                                {QVariant(nivel), QVariant(QStringList(tomados).join(u'\n'))}))
    return false;
  if (outros()) {
    if (mudou) *mudou = true;
    return false;
  }
  bnc1.execute(QStringLiteral("DELETE FROM [NIVEIS DE MATERIAIS] WHERE NIVEL = ?"), {nivel});
  tx.commit();
  return true;
}

void registerStockGroupProcedures(db::ProcedureRegistry& r) {
  r.add(QStringLiteral("mestre1"), QStringLiteral("LIMPA_MATERIAS"),
        {{QStringLiteral("@nivel"), db::ColumnType::Text, 2}, {QStringLiteral("@produtos"), db::ColumnType::Text, 0, QVariant()}},
        [](db::ProcedureCall& call) {
          const db::Connection& c = call.connection();
          const QString nivel = call[0].text();
          if (call.value(1).isNull()) {
            registers::excluilotesdonivel(c, nivel);
            c.execute(QStringLiteral("DELETE FROM MATERIAIS WHERE ") + DoNivel, {nivel});
            return;
          }
          // Only the products given, those of the group among them.
          const QStringList produtos = call[1].text().split(u'\n', Qt::SkipEmptyParts);
          constexpr qsizetype PorBloco = 100;
          for (const QString& tabela : {QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("MATERIAIS")})
            for (qsizetype i = 0; i < produtos.size(); i += PorBloco) {
              const QStringList bloco = produtos.mid(i, PorBloco);
              db::Params p{nivel};
              for (const QString& b : bloco) p << b;
              c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 AND [CODIGO DO PRODUTO] IN (%3)")
                            .arg(tabela, DoNivel, db::placeholders(bloco.size())),
                        p);
            }
        });
}

}  // namespace purchasing
