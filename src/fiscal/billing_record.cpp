#include "fiscal/billing_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "security/rights.h"

namespace fiscal {

std::vector<NotaAFazer> notasafazer(const db::Connection& bnc7) {
  // The date is read as its text, "YYYY-MM-DD HH:MM:SS" on both backends,
  // and taken apart digit by digit: the driver's own date reading parses
  // and converts every row's value again.
  db::RecordSet rs = bnc7.query(QStringLiteral(
      "SELECT f.orcamento, c.CLIENTE, CAST(f.dataaviso AS TEXT), f.[avisado por], f.vendedor "
      "FROM [FATURAR ESTES] f INNER JOIN mestre1.[CADASTRO DE CLIENTES] c ON f.cliente = c.[CODIGO DO CLIENTE] "
      "WHERE f.faturado = ? AND f.tipo = 0 ORDER BY f.dataaviso DESC"),
                                {false});
  std::vector<NotaAFazer> lista;
  lista.reserve(size_t(rs.count()));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    lista.push_back({rs[0].text(), rs[1].text(), db::parseStoredDateTime(rs[2].text()), rs[3].text(), rs[4].text()});
  return lista;
}

void baixanotaafazer(const db::Connection& bnc7, const QString& orcamento) {
  bnc7.execute(QStringLiteral("DELETE FROM [FATURAR ESTES] WHERE orcamento = ? AND tipo = 0"), {orcamento});
}

FaltasCadastro faltasdocadastro(const registers::Cliente& c) {
  auto falta = [](const QString& v) { return v.trimmed().isEmpty(); };
  return {falta(c.cgc), falta(c.cep), falta(c.cidade), falta(c.estado), falta(c.email), falta(c.telefone1)};
}

std::optional<QString> emailsemespacos(const registers::Cliente& c) {
  if (!c.email.contains(QLatin1Char(' '))) return std::nullopt;
  return QString(c.email).remove(QLatin1Char(' '));
}

bool gravaemailsemespacos(const db::Connection& bnc, const QString& codigo, const QString& email) {
  // The repair is the note's own, not an edit of the user's: it needs no right of the register.
  security::Direitos direitos;
  direitos.podealterar = true;
  return registers::alteracampocliente(bnc, codigo, QStringLiteral("ENDEREÇO E MAIL"), email, direitos, {}) ==
         registers::RecusaAlteracao::Nenhuma;
}

}  // namespace fiscal
