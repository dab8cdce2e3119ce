/*
 * Chooses the columns of the note search by document type, turns them into a select list with
 * display names and opens it on the header table and status that tabeladanota gives. The two open
 * functions close the record set, then bind status, number and limit as values, while the caller's
 * filter brings both SQL text and its own values, kept in step by position. The number formatter
 * stands apart: it shapes typed text into a padded number and touches no database.
 */
#include "fiscal/note_search_record.h"

#include <cmath>

#include "fiscal/note_import_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace fiscal {
namespace {

// The columns as a select list, each under its name.
QString listadecampos(const QList<CampoBusca>& campos) {
  QStringList partes;
  // The names go into the SQL text itself, so they have to be constants of the program, not typed
  // text. {"DATA EMISSAO", "Emissão"} gives "[DATA EMISSAO] AS [Emissão]"; the brackets let a name
  // hold spaces and accents.
  for (const CampoBusca& c : campos) partes << QStringLiteral("[%1] AS [%2]").arg(c.coluna, c.nome);
  return partes.join(QStringLiteral(", "));
}

// The first four fields of a printed note or an NF-e, and of a series A
// note, whose quote stands where the authorisation is.
QList<CampoBusca> inicio(int tiponota) {
  return {{QStringLiteral("NUMERO DA NOTA"), QStringLiteral("Numero da Nota")},
          {QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("Cliente")},
          {QStringLiteral("DATA EMISSAO"), QStringLiteral("Emissão")},
          {QStringLiteral("VALOR TOTAL DA NOTA"), QStringLiteral("Valor")},
          tiponota == 2 ? CampoBusca{QStringLiteral("CODIGO PEDIDO"), QStringLiteral("autorizacao")}
                        : CampoBusca{QStringLiteral("autorizacao"), QStringLiteral("autorizacao")},
          {QStringLiteral("transmitida"), QStringLiteral("transmitida")}};
}

const CampoBusca Cancelada{QStringLiteral("cancelada"), QStringLiteral("cancelada")};
const CampoBusca Vendedor{QStringLiteral("vendedor"), QStringLiteral("vendedor")};

// A service invoice's two numbers, then (for the look-up) its client.
QList<CampoBusca> numerosdoservico(bool cliente) {
  QList<CampoBusca> c{{QStringLiteral("NUMERO DA NOTA"), QStringLiteral("Numero Rps")},
                      {QStringLiteral("numeronfse"), QStringLiteral("Numero da Nota")}};
  if (cliente) c.push_back({QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("Cliente")});
  c += QList<CampoBusca>{{QStringLiteral("data autorizacao"), QStringLiteral("Emissão")},
                         {QStringLiteral("VALOR TOTAL DA NOTA"), QStringLiteral("Valor")},
                         {QStringLiteral("codigoverificacao"), QStringLiteral("autorizacao")},
                         {QStringLiteral("transmitida"), QStringLiteral("transmitida")}};
  return c;
}

}  // namespace

QList<CampoBusca> camposdalista(int tiponota) {
  const CampoBusca isenta{QStringLiteral("reter"), QStringLiteral("isenta")};
  if (tiponota == 4)
    return numerosdoservico(false) + QList<CampoBusca>{{QStringLiteral("reter"), QStringLiteral("reter")}, Cancelada, Vendedor};
  // Positions matter: transmitida, isenta and cancelada land at 5, 6 and 7, the same places a
  // service invoice's flags take, so a grid can format its flags by column index.
  QList<CampoBusca> c = inicio(tiponota) + QList<CampoBusca>{isenta, Cancelada, Vendedor};
  if (tiponota == 3 || tiponota == 5)
    for (const char* n : {"CHAVEACESSO", "protocolo", "cancelamento", "XMLPROC", "ARQPDF"})
      c.push_back({QString::fromLatin1(n), QString::fromLatin1(n)});
  return c;
}

QList<CampoBusca> camposdaconsulta(int tiponota) {
  const CampoBusca reter{QStringLiteral("reter"), QStringLiteral("reter")};
  if (tiponota == 4) return numerosdoservico(true) + QList<CampoBusca>{reter, Cancelada};
  return inicio(tiponota) + QList<CampoBusca>{reter, Cancelada};
}

void abreultimasnotas(db::RecordSet& rs, const db::Connection& bnc, int tiponota, int linhas, const db::SqlCondition& filtro) {
  const TabelaNota t = tabeladanota(tiponota);
  rs.close();
  // Placeholders are positional: the status, then the filter's values, then the row limit, in the
  // order their marks stand in the text.
  rs.open(bnc,
          QStringLiteral("SELECT %1 FROM [%2] WHERE status = ?%3 ORDER BY [DATA EMISSAO] DESC LIMIT ?")
              .arg(listadecampos(camposdalista(tiponota)), t.tabela, filtro.sql),
          db::Params{t.status} + filtro.params + db::Params{linhas});
}

void abrenotadabusca(db::RecordSet& rs, const db::Connection& bnc, int tiponota, const QString& numero, bool pornfse,
                     const db::SqlCondition& filtro) {
  const TabelaNota t = tabeladanota(tiponota);
  // pornfse counts for type 4 alone; another type is sought by its note number whatever the flag
  // says.
  const QString coluna = tiponota == 4 && pornfse ? QStringLiteral("numeronfse") : QStringLiteral("NUMERO DA NOTA");
  rs.close();
  rs.open(bnc,
          QStringLiteral("SELECT %1 FROM [%2] WHERE [%3] = ? AND status = ?%4 ORDER BY [DATA EMISSAO] DESC LIMIT 1")
              .arg(listadecampos(camposdaconsulta(tiponota)), t.tabela, coluna, filtro.sql),
          db::Params{numero, t.status} + filtro.params);
}

QString numerodabusca(const QString& texto, int digitos) {
  const double v = numeroinicial(texto);
  // The bound of 1e15 keeps the rounding within the range of a long long; an infinite, undefined
  // or larger value becomes 0.
  const long long n = std::isfinite(v) && std::fabs(v) < 1e15 ? std::llround(v) : 0;
  // The sign stays outside the padding, and digits beyond the width are kept: with 6 places 123
  // gives "000123", -5 gives "-000005" and 1234567 stays whole.
  const QString digitosdonumero = QString::number(n < 0 ? -n : n).rightJustified(digitos, u'0');
  return n < 0 ? u'-' + digitosdonumero : digitosdonumero;
}

}  // namespace fiscal
