#include "secondline/respon_record.h"

#include <initializer_list>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"

namespace secondline {

namespace {

// The text as stored: never a null text, so an empty box compares equal
// to the empty text saved before.
QString texto(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The first row that `sql` selects, or a new one, given the columns of
// `tela` (those its user changed, for a row loaded as `lido`) and
// written; the writers of the key take turns.
GravacaoResponsaveis gravaprimeira(const db::Connection& bnc5, const QString& tabela, const QString& sql,
                                   const db::Params& chave, const db::ColumnValues& tela,
                                   const std::optional<db::LoadedRow>& lido) {
  db::Transaction tx(bnc5.database());
  db::takeKeyTurn(bnc5, tabela, chave);
  db::RecordSet rs;
  GravacaoResponsaveis g;
  db::RowClaim claim;
  if (lido) {
    claim = db::openForSave(rs, bnc5, sql, chave, *lido, tela);
    if (!claim.free()) {
      g.conflito = claim;
      return g;
    }
  } else {
    rs.open(bnc5, sql, chave);
    claim.writes = tela;
  }
  db::setWrites(rs, claim);
  rs.update();
  g.linha = claim.saved(db::loadedRow(rs));
  tx.commit();
  return g;
}

// The columns `nomes` given the values in that order.
db::ColumnValues colunas(std::initializer_list<const char*> nomes, const db::Params& valores) {
  db::ColumnValues c;
  int i = 0;
  for (const char* nome : nomes) c.push_back({QString::fromLatin1(nome), valores[i++]});
  return c;
}

}  // namespace

GravacaoResponsaveis gravaresponsaveis(const db::Connection& bnc5, const ResponsaveisDia& r,
                                       const std::optional<db::LoadedRow>& lido) {
  db::Params valores{texto(r.os)};
  for (const QString& nome : r.etapas) valores << texto(nome);
  valores << texto(r.dia);
  const db::ColumnValues tela = colunas({"OS", "RASTREABILIDADE LOTES", "ENSAIO HIDROSTATICO", "PUNCAO", "BANHO E SECAGEM",
                                         "PINTURA RECIPIENTE", "SERIGRAFIA", "ENVASE DE PO", "MONTAGEM",
                                         "PRESSAO ESTANQUEIDADE", "APLICACAO LACRES", "CONTROLE QUALIDADE", "VISTO TECNICO",
                                         "dIA"},
                                        valores);
  return gravaprimeira(bnc5, QStringLiteral("RESPONSA SERVICOS"),
                       QStringLiteral("SELECT * FROM [RESPONSA SERVICOS] WHERE OS = ? AND COALESCE(dIA, '') = ?"),
                       {texto(r.os), texto(r.dia)}, tela, lido);
}

GravacaoResponsaveis gravavalvulas(const db::Connection& bnc5, const ResponsaveisValvula& v,
                                   const std::optional<db::LoadedRow>& lido) {
  db::Params valores{texto(v.os)};
  for (const QString& nome : v.nomes) valores << texto(nome);
  const db::ColumnValues tela = colunas({"OS", "FORMACAO DE LOTES", "MANUTENCAO VALVULAS", "TESTE VALVULAS"}, valores);
  return gravaprimeira(bnc5, QStringLiteral("RESPONSA VALV"), QStringLiteral("SELECT * FROM [RESPONSA VALV] WHERE OS = ?"),
                       {texto(v.os)}, tela, lido);
}

}  // namespace secondline
