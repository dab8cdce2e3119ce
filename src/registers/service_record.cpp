/*
 * Moves services between SERVICOS and the screen as a FichaServico, and checks, lists, deletes and
 * copies them. Reading goes through fichade, which turns columns into text; saving goes back
 * through colunas, which turns that text into column values for gravapelocodigo. The row version
 * kept in lido travels with the sheet, and a later save or deletion is handed it to detect changes
 * made meanwhile. Saving does not run checaservico, so a caller that wants the check calls it
 * first. Deletion and copying each open their own transaction.
 */
#include "registers/service_record.h"

#include <utility>
#include <vector>

#include "common/every_company.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/amount_boxes.h"
#include "registers/register_values.h"
#include "registers/row_write.h"

namespace registers {
namespace {

// The order is that of FichaServico::valor, for reading and writing alike: valor[0] is VALOR 1 and
// valor[6] is VALOR 7.
const char* const kValores[7] = {"VALOR 1", "VALOR 2", "VALOR 3", "VALOR 4", "VALOR 5", "VALOR 6", "VALOR 7"};

// Every column the save writes, with the value the boxes give it; a
// number that is no number has none.
Colunas colunas(const FichaServico& f) {
  // The flag tells amounts of money (m: prices, costs) from plain figures (n: capacity, periods,
  // LUCRO).
  const auto n = [](const QString& t) { return valorcaixa(t, false); };
  const auto m = [](const QString& t) { return valorcaixa(t, true); };
  Colunas c{
      {QStringLiteral("CODIGO"), f.codigo},
      {QStringLiteral("DISCRIMINACAO"), f.discriminacao},
      {QStringLiteral("CAPACIDADE"), n(f.capacidade)},
      {QStringLiteral("UNIDADE"), f.unidade.value_or(QString())},
      {QStringLiteral("TIPO"), f.tipo.value_or(QString())},
  };
  for (int i = 0; i < 7; ++i) c.emplace_back(QString::fromLatin1(kValores[i]), m(f.valor[size_t(i)]));
  // SUBTIPO is derived from the code and has no field of its own: code "10023" gives "23".
  c.insert(c.end(), {
                        {QStringLiteral("MARCAR"), f.marcar},
                        {QStringLiteral("PAGAR COMISSAO"), f.pagarcomissao},
                        {QStringLiteral("PODE DAR DESCONTO"), f.podedardesconto},
                        {QStringLiteral("RELACIONADO"), f.relacionado},
                        {QStringLiteral("LUCRO"), n(f.lucro)},
                        {QStringLiteral("VALOR DE CUSTO"), m(f.valordecusto)},
                        {QStringLiteral("CUSTO INSPECAO"), m(f.custoinspecao)},
                        {QStringLiteral("CUSTO TESTE"), m(f.custoteste)},
                        {QStringLiteral("SUBTIPO"), f.codigo.right(2)},
                        {QStringLiteral("PERIODO DA INSP"), n(f.periodoinsp)},
                        {QStringLiteral("PERIODO DO TESTE"), n(f.periodoteste)},
                        {QStringLiteral("DESCRICAO INGLES"), f.descricaoingles},
                        {QStringLiteral("validade carga"), n(f.validadecarga)},
                        {QStringLiteral("ncm"), f.ncm},
                        {QStringLiteral("WEB"), f.web},
                    });
  // A replacement cost that reads as no number (a cleared box) is not written.
  if (const QVariant troca = m(f.custotroca); !db::isNull(troca)) c.emplace_back(QStringLiteral("Custo troca"), troca);
  return c;
}

}  // namespace

std::optional<FichaServico> lefichaservico(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs;
  abreservico(rs, bnc, codigo);
  // Tested before moveFirst, because fichade reads the current row and needs one.
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return fichade(rs);
}

// Reads the row the record set stands on without moving it, so the caller positions it first.
FichaServico fichade(const db::RecordSet& rs) {
  const auto texto = [&](const char* c) { return rs[c].text(); };
  const auto numero = [&](const char* c) { return textonumero(rs[c].variant()); };
  // Keeps a null apart from an empty text, which texto does not; only the unit and the type need
  // the difference.
  const auto opcional = [&](const char* c) { return rs[c].isNull() ? std::nullopt : std::optional<QString>(rs[c].text()); };
  FichaServico f;
  // The services' copies in other catalogs carry no version.
  if (rs.hiddenValue(db::VersionColumn)) f.lido = db::loadedRow(rs);
  f.codigo = texto("CODIGO");
  f.discriminacao = texto("DISCRIMINACAO");
  f.capacidade = numero("CAPACIDADE");
  f.unidade = opcional("UNIDADE");
  f.tipo = opcional("TIPO");
  for (int i = 0; i < 7; ++i) f.valor[size_t(i)] = numero(kValores[i]);
  f.marcar = rs["MARCAR"].toBool();
  f.relacionado = texto("RELACIONADO");
  f.pagarcomissao = rs["PAGAR COMISSAO"].toBool();
  f.podedardesconto = rs["PODE DAR DESCONTO"].toBool();
  f.lucro = numero("LUCRO");
  f.valordecusto = numero("VALOR DE CUSTO");
  f.custoinspecao = numero("CUSTO INSPECAO");
  f.custoteste = numero("CUSTO TESTE");
  f.periodoinsp = numero("PERIODO DA INSP");
  f.periodoteste = numero("PERIODO DO TESTE");
  f.descricaoingles = texto("DESCRICAO INGLES");
  f.validadecarga = numero("validade carga");
  f.web = rs["WEB"].toBool();
  f.ncm = texto("ncm");
  f.custotroca = numero("Custo troca");
  return f;
}

// The missing fields are tested first, so an empty code answers Incompleta, not CodigoIncorreto.
// Nothing is trimmed: a description of one blank counts as filled. Code "2001" with a description
// gives CodigoIncorreto.
RecusaServico checaservico(const FichaServico& f) {
  if (f.codigo.isEmpty() || f.discriminacao.isEmpty()) return RecusaServico::Incompleta;
  if (!f.codigo.startsWith(QLatin1String("10"))) return RecusaServico::CodigoIncorreto;
  return RecusaServico::Nenhuma;
}

// The row is sought by f.codigo, so a sheet whose code was edited aims at the row of the new code
// and does not rename the old one.
db::RowClaim gravaservico(const db::Connection& bnc, const FichaServico& f) {
  return gravapelocodigo(bnc, QStringLiteral("SERVICOS"), QStringLiteral("CODIGO"), f.codigo, colunas(f), f.lido);
}

// A false result has two causes, told apart through conflito: a claim that is not free means the
// row changed or went, while a free one means sales were found and the user has yet to agree.
bool excluiservico(const db::Connection& bnc, const QString& codigo, bool vendido, const std::optional<db::LoadedRow>& lido,
                   db::RowClaim* conflito) {
  // Opened before the locking SELECT, since a row lock lasts only until its transaction ends. The
  // early returns leave without a commit, so nothing is deleted.
  db::Transaction tx(bnc.database());
  // The service's row is taken first, as a note's items take it: a note
  // being written with it ends before the sales are looked for.
  bnc.query(QStringLiteral("SELECT CODIGO FROM SERVICOS WHERE CODIGO = ? FOR UPDATE"), {codigo});
  const db::RowClaim c = reclamaexclusao(bnc, QStringLiteral("SERVICOS"), QStringLiteral("CODIGO"), codigo, lido);
  // Filled before either early return, so that the caller can read the cause in both cases.
  if (conflito) *conflito = c;
  if (!c.free()) return false;
  if (!vendido && temmovimentovenda(bnc, codigo)) return false;
  bnc.execute(QStringLiteral("DELETE FROM SERVICOS WHERE CODIGO = ?"), {codigo});
  tx.commit();
  return true;
}

// The scalar is 1 when a sale exists and null when none does; LIMIT 1 is enough because only
// existence matters.
bool temmovimentovenda(const db::Connection& bnc, const QString& codigo) {
  return !db::isNull(bnc.scalar(QStringLiteral("SELECT 1 FROM [MOVIMENTOS VENDAS] WHERE [CODIGO DO PRODUTO] = ?%1 LIMIT 1")
                                    .arg(common::semfiltro(common::TodasEmpresas::CadastroEmUso).sql),
                                {codigo}));
}

QStringList tiposservicos(const db::Connection& bnc) {
  // GROUP BY folds the services of one type into a single row, so no type is listed twice.
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT TIPO FROM SERVICOS WHERE TIPO IS NOT NULL GROUP BY TIPO ORDER BY TIPO"));
  QStringList tipos;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) tipos << rs[0].text();
  return tipos;
}

void listaservicos(db::DataControl& l, const std::optional<QString>& codigo) {
  l.setConnectionKey(common::chave::BNC);
  // Only an absent code lists everything; an empty text is still a code and filters by it.
  if (codigo)
    l.setRecordSource(QStringLiteral("SELECT * FROM SERVICOS WHERE CODIGO = ?"), {*codigo});
  else
    l.setRecordSource(QStringLiteral("SELECT * FROM SERVICOS ORDER BY CODIGO"));
  // Comes last so that the query runs with the connection and source just set.
  l.refresh();
}

// Table, column and catalog names cannot be bound as values, so they are joined into the statement
// text and callers pass fixed names.
void renovacopias(const db::Connection& bnc, const QString& tabela, const QStringList& colunas, const QString& ordem,
                  const QStringList& catalogos) {
  const QString campos = listacolunas(colunas);
  for (const QString& catalogo : catalogos) {
    const QString copia = catalogo + QStringLiteral(".[") + tabela + u']';
    // Emptying first drops services since deleted from the source and keeps the INSERT from
    // repeating keys. Until it is refilled the copy is empty, hence the need for a transaction
    // around both statements.
    bnc.execute(QStringLiteral("DELETE FROM ") + copia);
    // %2 serves both column lists, so each value lands in the column of its own name. The source
    // has no catalog prefix and is therefore the table of bnc's catalog.
    bnc.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM [%3] ORDER BY %4").arg(copia, campos, tabela, ordem));
  }
}

void copiaservicos(const db::Connection& bnc) {
  const db::TableDef* servicos = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("SERVICOS"));
  QStringList nomes;
  // The columns are taken by position in the declared table, as services_schema.cpp does when it
  // declares the copies. A column added among the first 23 shifts what is copied in both places.
  for (int i = 0; i < kColunasCopiadas; ++i) nomes << servicos->columns[size_t(i)].name;
  db::Transaction tx(bnc.database());
  renovacopias(bnc, QStringLiteral("SERVICOS"), nomes, QStringLiteral("CODIGO"),
               {QStringLiteral("mestre3"), QStringLiteral("ORCAMENTOS")});
  tx.commit();
}

}  // namespace registers
