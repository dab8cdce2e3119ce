#include "registers/nature_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "registers/amount_boxes.h"

namespace registers {
namespace {

std::optional<bool> flag(const db::Value& v) { return v.isNull() ? std::nullopt : std::optional<bool>(v.toBool()); }

// The first row of the statement made the row's values, or a new row.
void grava(const db::Connection& bnc, const QString& sql, const db::Params& chave, const QVariantList& valores) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs = bnc.query(sql, chave);
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  for (int i = 0; i < valores.size(); ++i) rs.set(i, valores[i]);
  rs.update();
  tx.commit();
}

}  // namespace

Natureza naturezade(const db::RecordSet& rs) {
  return {rs[0].text(), rs[1].text(), flag(rs[2]), flag(rs[3]), flag(rs[4]), rs[5].text(), rs[6].text()};
}

std::optional<Natureza> lenatureza(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM NATUREZAS WHERE NATUREZA = ? ORDER BY NATUREZA"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return naturezade(rs);
}

void gravanatureza(const db::Connection& bnc, const Natureza& n) {
  grava(bnc, QStringLiteral("SELECT * FROM NATUREZAS WHERE NATUREZA = ? AND DESCRICAO = ? ORDER BY NATUREZA"),
        {n.natureza, n.descricao},
        {n.natureza, n.descricao, n.tributavel.value_or(false), n.lancarcontas.value_or(false), n.entrada.value_or(false), n.obs1,
         n.obs2});
}

void listanaturezas(db::DataControl& lista) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [NATUREZAS] ORDER BY NATUREZA"));
  lista.refresh();
}

Situacao situacaode(const db::RecordSet& rs) { return {rs[0].text(), rs[1].text(), rs[2].text(), textonumero(rs[3].variant())}; }

void gravasituacao(const db::Connection& bnc, const Situacao& s) {
  grava(bnc, QStringLiteral("SELECT * FROM [SITUACAO ATRIBUTARIA] WHERE ST = ? ORDER BY ST"), {s.st},
        {s.st, s.abreviatura, s.descricao, numerocaixa(s.alicota).value_or(0)});
}

void listasituacoes(db::DataControl& lista, bool porcodigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(porcodigo ? QStringLiteral("SELECT * FROM [SITUACAO ATRIBUTARIA] ORDER BY ST")
                                  : QStringLiteral("SELECT * FROM [SITUACAO ATRIBUTARIA]"));
  lista.refresh();
}

}  // namespace registers
