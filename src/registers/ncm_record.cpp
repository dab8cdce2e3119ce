#include "registers/ncm_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/amount_boxes.h"
#include "registers/row_write.h"

namespace registers {

std::optional<FichaNcm> lencm(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM NCM WHERE codigo = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return FichaNcm{rs["codigo"].text(), rs["descricao"].text(), rs["cest"].text(), textonumero(rs["alicotanac"].variant()),
                  db::loadedRow(rs)};
}

bool cestcadastrado(const db::Connection& bnc, const QString& cest) {
  return db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM NCM WHERE cest = ?"), {cest})) > 0;
}

void listancm(db::DataControl& lista, const ConsultaNcm& c) {
  lista.setConnectionKey(common::chave::BNC);
  if (c.igual)
    lista.setRecordSource(QStringLiteral("SELECT * FROM NCM WHERE codigo = ? ORDER BY codigo"), {*c.igual});
  else if (c.desde)
    lista.setRecordSource(QStringLiteral("SELECT * FROM NCM WHERE codigo >= ? ORDER BY codigo"), {*c.desde});
  else
    lista.setRecordSource(QStringLiteral("SELECT * FROM NCM ORDER BY codigo"));
  lista.refresh();
}

RecusaNcm checancm(const FichaNcm& f) {
  if (f.codigo.size() < 7) return RecusaNcm::CodigoCurto;
  if (numerocaixa(f.alicota).value_or(0) == 0) return RecusaNcm::AlicotaZero;
  return RecusaNcm::Nenhuma;
}

GravacaoNcm gravancm(const db::Connection& bnc, const FichaNcm& f) {
  GravacaoNcm g;
  g.alterado = lencm(bnc, f.codigo).has_value();
  g.linha = gravapelocodigo(bnc, QStringLiteral("NCM"), QStringLiteral("codigo"), f.codigo,
                            {{QStringLiteral("codigo"), f.codigo},
                             {QStringLiteral("descricao"), f.descricao},
                             {QStringLiteral("cest"), f.cest},
                             {QStringLiteral("alicotanac"), numerocaixa(f.alicota).value_or(0)}},
                            f.lido);
  return g;
}

}  // namespace registers
