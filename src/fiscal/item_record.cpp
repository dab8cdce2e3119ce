#include "fiscal/item_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/fiscal/nfe/util.h"

namespace fiscal {

db::RecordSet& rsmateriais() { return db::sharedRecordSet(QStringLiteral("rsmateriais")); }

std::optional<NcmNota> ncmdanota(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT cest, alicotanac FROM NCM WHERE codigo = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  return NcmNota{rs[0].variant(), rs[1].variant()};
}

QString primeirolote(db::DataControl& lotes, const QString& codigo) {
  lotes.setConnectionKey(common::chave::BNC);
  lotes.setRecordSource(QStringLiteral("SELECT * FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0 "
                                       "ORDER BY [DATA LANCAMENTO], LOTE"),
                        {codigo});
  lotes.refresh();
  db::RecordSet& rs = lotes.recordset();
  return rs.count() == 0 ? QString() : rs[0].text();
}

std::optional<QVariant> aliquotasituacao(db::DataControl& situacao, const QString& st) {
  situacao.setConnectionKey(common::chave::BNC);
  situacao.setRecordSource(QStringLiteral("SELECT * FROM [SITUACAO ATRIBUTARIA] WHERE ST = ?"), {st});
  situacao.refresh();
  db::RecordSet& rs = situacao.recordset();
  if (rs.count() == 0) return std::nullopt;
  return rs[3].variant();
}

double aliquotaicmsdasituacao(const QString& situacao, double aliquota) {
  const QString st = situacao.trimmed();
  return st.size() == 3 && !::nfe::Util::icmscomvalor(st) ? 0 : aliquota;
}

}  // namespace fiscal
