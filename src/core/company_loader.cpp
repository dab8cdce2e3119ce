/*
 * Loads a company by its CNPJ from EMPRESA and spreads the row over the issuing company's data,
 * the startup state and the report's letterhead. The row stays open in a record set shared under
 * the name rsgeral, and its columns are read through a helper that puts a fallback in place of a
 * missing value.
 */
#include "core/company_loader.h"

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"

namespace core {
namespace {

// A column the row lacks throws and ends in the same fallback as a null one, so an older table
// still loads.
QString orDefault(const db::RecordSet& rs, const char* column, const QString& fallback) {
  try {
    const db::Value v = rs[column];
    return v.isNull() ? fallback : v.text();
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

void lecompanhia(const db::RecordSet& rs) {
  common::IssuingCompany& e = common::empresa();
  StartupState& st = startup();
  // A column that is null or missing leaves the value as it was.
  e.servidorsmtp = orDefault(rs, "servidor smtp", e.servidorsmtp);
  e.emailempresa = orDefault(rs, "email", e.emailempresa);
  e.usuariosmtp = orDefault(rs, "login", e.usuariosmtp);
  e.senhasmtp = common::decifrasenhasmtp(orDefault(rs, "senha", e.senhasmtp));
  st.nomeremetente = orDefault(rs, "NOME", st.nomeremetente);
  // From here on most fallbacks are fixed values, so the previous company's name, id or state does
  // not linger.
  e.nomeempresa = orDefault(rs, "NOME", QStringLiteral("Empresa"));
  e.idempresa = orDefault(rs, "id", QStringLiteral("0")).toLongLong();
  e.ufempresa = orDefault(rs, "ESTADO", QString());
  common::montatimbre(common::relatorio(), rs, common::TimbreNulo::Mantem);
  e.crtempresa = orDefault(rs, "crt", QStringLiteral("1"));
  st.certificadocapacitacao = orDefault(rs, "CERTIFICADO DE CAPACITACAO", QString());
}

bool carregaempresa(const QString& cnpj) {
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsgeral"));
  // The set is shared, so whoever else uses rsgeral sees this company's row from here on.
  rs.close();
  rs.open(common::bnc(), QStringLiteral("SELECT * FROM EMPRESA WHERE cgc = ? ORDER BY id"), {cnpj});
  // Leaves before lecompanhia: the company loaded earlier stays in force, though rsgeral is now
  // empty.
  if (rs.count() == 0) return false;
  lecompanhia(rs);
  return true;
}

}  // namespace core
