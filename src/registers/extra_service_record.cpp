/*
 * Moves an extra service between its row in SERVICO EXTRA and a FichaExtra, the form in which the
 * screen holds it. Reading keeps a snapshot of the row in lido, and saving or deleting hands that
 * snapshot back so that changes made meanwhile are noticed. A claim that is not free means the
 * write did not happen, and the caller has to deal with it.
 */
#include "registers/extra_service_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "registers/amount_boxes.h"
#include "registers/register_values.h"
#include "registers/row_write.h"

namespace registers {

FichaExtra fichaextra(const db::RecordSet& rs) {
  const auto numero = [&](const char* c) { return textonumero(rs[c].variant()); };
  FichaExtra f;
  f.codigo = rs["CODIGO"].text();
  f.servico = rs["SERVICO"].text();
  // Boxes count from 0 and columns from 1: valor[0] comes from "VALOR 1".
  for (int i = 0; i < 3; ++i) f.valor[i] = textonumero(rs[QStringLiteral("VALOR %1").arg(i + 1)].variant());
  f.pagarcomissao = rs["PAGAR COMISSAO"].toBool();
  f.podedardesconto = rs["PODE DAR DESCONTO"].toBool();
  f.lucro = numero("LUCRO");
  f.custo = numero("CUSTO");
  f.descricaoingles = rs["DESCRICAO INGLES"].text();
  f.ncm = rs["ncm"].text();
  f.web = rs["web"].toBool();
  f.lido = db::loadedRow(rs);
  return f;
}

std::optional<FichaExtra> leextra(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs;
  abreservicoextra(rs, bnc, codigo);
  if (rs.count() == 0) return std::nullopt;
  // fichaextra reads whatever row is current, so the set is placed on its first row beforehand.
  rs.moveFirst();
  return fichaextra(rs);
}

// Tests the text as given: "60001" passes, while an empty code or one with a leading space does
// not.
bool codigoextravalido(const QString& codigo) { return codigo.startsWith(u'6'); }

db::RowClaim gravaextra(const db::Connection& bnc, const FichaExtra& f) {
  const auto n = [](const QString& t) { return valorcaixa(t, false); };
  // CODIGO is both the search key and one of the columns, so that a new row receives its code.
  return gravapelocodigo(bnc, QStringLiteral("SERVICO EXTRA"), QStringLiteral("CODIGO"), f.codigo,
                         {{QStringLiteral("CODIGO"), f.codigo},
                          {QStringLiteral("SERVICO"), f.servico},
                          {QStringLiteral("VALOR 1"), n(f.valor[0])},
                          {QStringLiteral("VALOR 2"), n(f.valor[1])},
                          {QStringLiteral("VALOR 3"), n(f.valor[2])},
                          {QStringLiteral("PAGAR COMISSAO"), f.pagarcomissao},
                          {QStringLiteral("PODE DAR DESCONTO"), f.podedardesconto},
                          {QStringLiteral("LUCRO"), n(f.lucro)},
                          {QStringLiteral("CUSTO"), n(f.custo)},
                          {QStringLiteral("DESCRICAO INGLES"), f.descricaoingles},
                          {QStringLiteral("ncm"), f.ncm},
                          {QStringLiteral("web"), f.web}},
                         f.lido);
}

db::RowClaim excluiextra(const db::Connection& bnc, const QString& codigo, const std::optional<db::LoadedRow>& lido) {
  // Check and deletion share one transaction, so the row checked is the row deleted; a refused
  // claim leaves before the DELETE.
  db::Transaction tx(bnc.database());
  const db::RowClaim c = reclamaexclusao(bnc, QStringLiteral("SERVICO EXTRA"), QStringLiteral("CODIGO"), codigo, lido);
  if (!c.free()) return c;
  bnc.execute(QStringLiteral("DELETE FROM [SERVICO EXTRA] WHERE CODIGO = ?"), {codigo});
  tx.commit();
  return c;
}

void listaextras(db::DataControl& lista) {
  // The key and the source are set first, since refresh runs the query with them.
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [SERVICO EXTRA] ORDER BY CODIGO"));
  lista.refresh();
}

}  // namespace registers
