/*
 * Turns the marked rows of the work table COMPONENTE DE SERVICO into pending rows of PECAS for one
 * item, known by order and serial number. Six stored procedures prepare the work table, a listing
 * and a toggle let the user choose rows, and the confirmation replaces the item's parts with the
 * chosen ones. It then rebuilds the item's row in a table picked by equipment type, writing 'S' in
 * the columns whose reference fragment occurs in a part name.
 */
#include "workshop/component_parts_record.h"

#include <QStringList>
#include <vector>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace workshop {

std::optional<GrupoTipo> grupodotipo(const QString& tipo) {
  static const struct {
    std::vector<const char*> tipos;
    GrupoTipo grupo;
  } grupos[] = {
      {{"AMP", "N2", "CO2"}, {QStringLiteral("ALTA PRESSAO"), QStringLiteral("ALTAPRESSAO")}},
      {{"BC", "ABC", "ESA", "PQS", "AG"}, {QStringLiteral("PRESSURIZADO"), QStringLiteral("PRESSURIZADOS")}},
      {{"ESAM", "AP", "PQSI"}, {QStringLiteral("A PRESSURIZAR"), QStringLiteral("APRESSURIZAR")}},
  };
  // The comparison is exact and no type stands in two groups: "CO2" finds ALTA PRESSAO, "co2"
  // finds nothing, and the confirmation then leaves the type tables alone.
  for (const auto& g : grupos)
    for (const char* t : g.tipos)
      if (tipo == QLatin1String(t)) return g.grupo;
  return std::nullopt;
}

bool preparacomponentes(const QString& servico, const QString& ordem, const QString& serie) {
  using common::executaprocedure;
  namespace chave = common::chave;
  // Each step goes on after a failure, as the preparation always did; the
  // panel then shows what the work list holds.
  bool ok = executaprocedure(chave::BNC1, QStringLiteral("LIMPA_COMPONENTE"));
  // The call stands to the left of `&& ok` so that it runs even when an earlier step failed; with
  // `ok` first it would be skipped.
  ok = executaprocedure(chave::BNC, QStringLiteral("EXPORTA_COMPONENTE"), {servico}) && ok;
  ok = executaprocedure(chave::BNC1, QStringLiteral("LIMPAR_PECAS")) && ok;
  ok = executaprocedure(chave::BNC4, QStringLiteral("EXPORTA_PECAS_COMPONENTE"), {servico, ordem, serie}) && ok;
  ok = executaprocedure(chave::BNC1, QStringLiteral("EXCLUI_LANCADOS")) && ok;
  ok = executaprocedure(chave::BNC1, QStringLiteral("ANEXA_COMPONENTE")) && ok;
  return ok;
}

db::RecordSet listacomponentes(const db::Connection& bnc1) {
  // The key is exposed as `chave` because marcacomponente needs it to find the row again.
  return bnc1.query(
      QStringLiteral("SELECT [__chave] AS chave, SELECIONADO, QUANTIDADE, DESCRICAO, LOTE, PRODUTO, SERVICO, UNITARIO "
                     "FROM [COMPONENTE DE SERVICO] ORDER BY PRODUTO, LOTE"));
}

void marcacomponente(const db::Connection& bnc1, qint64 chave) {
  // A null mark compares to null, which COALESCE makes FALSE and NOT makes TRUE. So null and false
  // both become marked, and true becomes unmarked.
  bnc1.execute(QStringLiteral("UPDATE [COMPONENTE DE SERVICO] SET SELECIONADO = NOT COALESCE(SELECIONADO = TRUE, FALSE) "
                              "WHERE [__chave] = ?"),
               {chave});
}

bool centrodecustocadastrado(const db::Connection& bnc, const QString& codigo) {
  return !bnc.query(QStringLiteral("SELECT codigo FROM [SECCAO DE CUSTO] WHERE codigo = ? LIMIT 1"), {codigo}).eof();
}

namespace {

// The item's row of its type table from the names of all its parts.
void refazlinhadotipo(const db::Connection& bnc, const db::Connection& bnc4, const ConfirmacaoPecas& c) {
  const std::optional<GrupoTipo> g = grupodotipo(c.tipo);
  if (!g) return;
  // The declared table is needed because the reference list names its columns by position.
  const db::TableDef* def = db::schema().find(QStringLiteral("mestre1"), g->tabela);
  if (!def) return;
  db::takeKeyTurn(bnc, g->tabela, {c.ordem, c.serie});
  bnc.execute(QStringLiteral("DELETE FROM [%1] WHERE [ORDEM SERVICO] = ? AND [NUMERO NO CLIENTE] = ?").arg(g->tabela),
              {c.ordem, c.serie});
  db::RecordSet pecas = bnc4.query(
      QStringLiteral("SELECT [NOME DA PEÇA] FROM PECAS WHERE [CODIGO RETIRADA] = ? AND CILINDRO = ?"), {c.ordem, c.serie});
  // An item without parts ends with no type row, since the old one is already deleted.
  if (pecas.eof()) return;
  db::RecordSet lista = bnc4.query(QStringLiteral("SELECT FRAGMENTO, POSICAO FROM [%1]").arg(g->lista));
  QStringList marcadas;
  for (pecas.moveFirst(); !pecas.eof(); pecas.moveNext()) {
    const QString nome = pecas[0].text();
    if (nome.isEmpty()) continue;
    for (lista.moveFirst(); !lista.eof(); lista.moveNext()) {
      // POSICAO counts after the first two columns of the table: 0 is column index 2 and 3 is
      // index 5.
      const qint64 p = db::toInteger(lista.valueAt(lista.position(), 1)) + 2;
      // Positions outside the table are skipped: with 10 columns, POSICAO 7 reaches the last one
      // and 8 is ignored. The fragment must match in exact case.
      if (p < 2 || p >= qint64(def->columns.size()) || !nome.contains(lista[0].text(), Qt::CaseSensitive)) continue;
      const QString coluna = u'[' + def->columns[int(p)].name + u']';
      // Several parts may point to the same column, but an INSERT may name it only once.
      if (!marcadas.contains(coluna)) marcadas << coluna;
    }
  }
  QString colunas = QStringLiteral("[ORDEM SERVICO], [NUMERO NO CLIENTE]"), valores = QStringLiteral("?, ?");
  for (const QString& m : marcadas) {
    colunas += QStringLiteral(", ") + m;
    valores += QStringLiteral(", 'S'");
  }
  bnc.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(g->tabela, colunas, valores), {c.ordem, c.serie});
}

}  // namespace

Confirmacao confirmacomponentes(const db::Connection& bnc, const db::Connection& bnc4, const ConfirmacaoPecas& c) {
  db::Transaction tx(bnc4.database());
  // The item's turn: its parts and its type row are cleared and written
  // again by one station at a time, never twice side by side.
  db::takeKeyTurn(bnc4, QStringLiteral("NOVA HIDRO"), {c.ordem, c.serie});
  Confirmacao r;
  // A written-off part that cannot go back keeps the item's parts as they
  // are: the user is told which, before anything is cleared.
  r.semmovimento = pecasemmovimento(bnc, bnc4, c.ordem, c.servico, c.serie);
  // Returning here leaves `gravada` false, and `semmovimento` tells the caller which part stopped
  // it.
  if (r.semmovimento) return r;
  if (!common::executaprocedure(common::chave::BNC4, QStringLiteral("LIMPAR_PECAS_POR_EQUIPAMENTO"),
                                {c.ordem, c.servico, c.serie}))
    return r;
  // One statement copies all marked rows. UNITARIO fills both the price and the cost, BAIXADO
  // starts FALSE, and CLIENTE is the first five characters of the order, so "0012345" gives
  // "00123".
  bnc4.execute(
      QStringLiteral(
          "INSERT INTO PECAS ([CODIGO EXTINTOR], [CODIGO PECA], [NOME DA PEÇA], [VALOR DA PEÇA], [CODIGO RETIRADA], "
          "CILINDRO, [DATA DA TROCA], MOTIVO, CLIENTE, QUANTIDADE, BAIXADO, [VALOR DE CUSTO], PATRIMONIO, LOTE, [C CUSTO]) "
          "SELECT SERVICO, PRODUTO, SUBSTR(DESCRICAO, 1, 60), UNITARIO, ?, ?, NOW(), ?, ?, QUANTIDADE, FALSE, UNITARIO, ?, "
          "LOTE, ? FROM mestre.[COMPONENTE DE SERVICO] WHERE SELECIONADO = TRUE"),
      {c.ordem, c.serie, c.motivo.left(20), c.ordem.left(5), c.patrimonio, c.ccusto});
  // This must follow the insert, because it reads PECAS back, including the item's parts from
  // other services.
  refazlinhadotipo(bnc, bnc4, c);
  tx.commit();
  r.gravada = true;
  return r;
}

}  // namespace workshop
