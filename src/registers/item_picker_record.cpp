/*
 * Builds one SELECT for the list the query names and hands it to the data control, which is
 * pointed at the BNC connection and refreshed. The switch picks the base query and, for two of the
 * lists, a fixed condition; the text filter and the order are then added the same way for every
 * list. The lists share the aliases codigo, descricao, tipo and valor, so a caller can read any of
 * them alike.
 */
#include "registers/item_picker_record.h"

#include "common/keys.h"
#include "platform/db/data_control.h"
#include "platform/db/sql_translator.h"

namespace registers {

void listaitens(db::DataControl& lista, const ConsultaItens& c) {
  using Lista = ConsultaItens::Lista;
  // The real column names, kept beside the query's aliases for the WHERE and ORDER BY parts.
  QString sql, codigo, descricao;
  db::Params valores;
  // Conditions and values grow in step, since each ? takes its value by position: Nivel with a
  // text binds the level first, then the text.
  QStringList condicoes;
  switch (c.lista) {
    case Lista::Servicos:
    case Lista::Balanca:
      sql = QStringLiteral("SELECT CODIGO AS codigo, DISCRIMINACAO AS descricao, TIPO AS tipo, [VALOR 1] AS valor FROM SERVICOS");
      codigo = QStringLiteral("CODIGO");
      descricao = QStringLiteral("DISCRIMINACAO");
      if (c.lista == Lista::Balanca) {
        condicoes << QStringLiteral("TIPO = ?");
        valores << QStringLiteral("BAL");
      }
      break;
    case Lista::Produtos:
    case Lista::Nivel:
      sql = c.quantidade ? QStringLiteral(
                               "SELECT [CODIGO DO PRODUTO] AS codigo, [PRODUTO E PECAS] AS descricao, [UNIDADE MEDIDA] AS tipo, "
                               "QUANTIDADE AS Quantidade, [VALOR UNITARIO] AS valor FROM MATERIAIS")
                         : QStringLiteral(
                               "SELECT [CODIGO DO PRODUTO] AS codigo, [PRODUTO E PECAS] AS descricao, [UNIDADE MEDIDA] AS tipo, "
                               "[VALOR UNITARIO] AS valor FROM MATERIAIS");
      codigo = QStringLiteral("[CODIGO DO PRODUTO]");
      descricao = QStringLiteral("[PRODUTO E PECAS]");
      if (c.lista == Lista::Nivel) {
        condicoes << QStringLiteral("NIVEL = ?");
        valores << c.nivel;
      }
      break;
    case Lista::Extras:
      sql = QStringLiteral(
          "SELECT CODIGO AS codigo, SERVICO AS descricao, 'Extra' AS tipo, [VALOR 1] AS valor FROM [SERVICO EXTRA]");
      codigo = QStringLiteral("CODIGO");
      descricao = QStringLiteral("SERVICO");
      break;
  }
  if (!c.contem.isEmpty()) {
    condicoes << descricao + QStringLiteral(" LIKE '%' || ? || '%'");
    valores << db::escapeLike(c.contem);
  }
  if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  sql += QStringLiteral(" ORDER BY ") + (c.porcodigo ? codigo : descricao);
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(sql, valores);
  lista.refresh();
}

}  // namespace registers
