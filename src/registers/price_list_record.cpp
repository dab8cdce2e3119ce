/*
 * Reads items from three source registers, points list controls at them, and adds or changes lines
 * in a client's price list. The code's first character, or a source named by the caller, decides
 * where an item is read and whether its line carries six kind prices or a single one. Both writing
 * functions check the right first, then open a transaction, call vezdaslinhas, look for an
 * existing line, and write and commit last. Early returns come before any write, and additions
 * share one insert and one audit helper.
 */
#include "registers/price_list_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/row_write.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// The source table of each kind, with its code, description and first price.
struct Fonte {
  // These names are kept without brackets; listafonte adds them when it builds the SQL.
  const char* tabela;
  const char* codigo;
  const char* descricao;
  const char* valor;
};
const Fonte& fonte(FonteItem f) {
  // Indexed by the enum's value, so the rows must stay in the order Servico, Extra, Produto.
  static const Fonte fontes[] = {{"SERVICOS", "CODIGO", "DISCRIMINACAO", "VALOR 1"},
                                 {"SERVICO EXTRA", "CODIGO", "SERVICO", "VALOR 1"},
                                 {"MATERIAIS", "CODIGO DO PRODUTO", "PRODUTO E PECAS", "VALOR UNITARIO"}};
  return fontes[int(f)];
}

// Both writers call this inside the transaction that does the write, after vezdaslinhas; its
// answer chooses between adding, changing and refusing.
bool temlinha(const db::Connection& bnc, const QString& cliente, const QString& item) {
  return db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM LISTA WHERE [CODIGO CLIENTE] = ? AND ITEM = ?"),
                                  {cliente, item})) > 0;
}

// A new line of the client: a service's six prices, or PRECO.
void insere(const db::Connection& bnc, const QString& cliente, const QString& item, const QString& descricao, bool servico,
            const std::array<db::Money, 6>& precos) {
  // A service line fills the six kind columns and leaves PRECO out; any other line stores
  // precos[0] in PRECO and ignores the remaining five.
  if (servico) {
    db::Params v{item, descricao, cliente};
    // Prices are appended in array order, which must match inspecao to troca in the column list.
    // gravalinha repeats that order in its own list of names.
    for (const db::Money& p : precos) v << QVariant::fromValue(p);
    bnc.execute(
        QStringLiteral("INSERT INTO LISTA (ITEM, DESCRICAO, [CODIGO CLIENTE], inspecao, recarga, teste, pintura, decapagem, "
                       "troca) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        v);
  } else {
    bnc.execute(QStringLiteral("INSERT INTO LISTA (ITEM, DESCRICAO, PRECO, [CODIGO CLIENTE]) VALUES (?, ?, ?, ?)"),
                {item, descricao, QVariant::fromValue(precos[0]), cliente});
  }
}

// Called for added lines, before the commit; a price change on an existing line does not come
// through here.
void auditaacrescimo(const QString& codigo, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acrescentou ") + codigo + QStringLiteral(", "),
                        legenda, QStringLiteral("false"));
}

}  // namespace

FonteItem fontedoitem(const QString& codigo) {
  if (codigo.startsWith(u'1')) return FonteItem::Servico;
  if (codigo.startsWith(u'6')) return FonteItem::Extra;
  // An empty code also ends up here, as it starts with neither digit.
  return FonteItem::Produto;
}

std::optional<ItemFonte> leitemfonte(const db::Connection& bnc, const QString& codigo) {
  return leitemfonte(bnc, codigo, fontedoitem(codigo));
}

// Returns nothing when the source has no such code. For extras and products just the first price
// is filled, and the other five keep their initial value.
std::optional<ItemFonte> leitemfonte(const db::Connection& bnc, const QString& codigo, FonteItem f) {
  ItemFonte item;
  switch (f) {
    case FonteItem::Servico: {
      const std::optional<Servico> s = leservico(bnc, codigo);
      if (!s) return std::nullopt;
      item.descricao = s->discriminacao;
      for (size_t i = 0; i < item.precos.size(); ++i) item.precos[i] = s->valor[i].value_or(db::Money());
      break;
    }
    case FonteItem::Extra: {
      const std::optional<ServicoExtra> e = leservicoextra(bnc, codigo);
      if (!e) return std::nullopt;
      item.descricao = e->servico;
      item.precos[0] = e->valor[0].value_or(db::Money());
      break;
    }
    case FonteItem::Produto: {
      const std::optional<Produto> p = leproduto(bnc, codigo);
      if (!p) return std::nullopt;
      item.descricao = p->produto;
      item.precos[0] = p->unitario.value_or(db::Money());
      break;
    }
  }
  return item;
}

void listafonte(db::DataControl& lista, FonteItem f, const QString& filtro) {
  const Fonte& t = fonte(f);
  const QString descricao = QStringLiteral("[%1]").arg(QString::fromLatin1(t.descricao));
  // The five texts are substituted in one call. For a service, %4 adds further price columns
  // straight after valor; for the other sources it is empty.
  QString sql = QStringLiteral("SELECT [%1] AS codigo, %2 AS descricao, [%3] AS valor%4 FROM [%5]")
                    .arg(QString::fromLatin1(t.codigo), descricao, QString::fromLatin1(t.valor),
                         f == FonteItem::Servico ? QStringLiteral(", [VALOR 2], [VALOR 3], [VALOR 4], [VALOR 5]") : QString(),
                         QString::fromLatin1(t.tabela));
  db::Params valores;
  if (filtro.isEmpty()) {
    sql += QStringLiteral(" ORDER BY [%1]").arg(QString::fromLatin1(t.codigo));
  } else {
    // The filter is a starting point, not a search: "M" lists the descriptions from M onwards,
    // including those beginning with N or later letters. The name in %1 already has its brackets,
    // unlike the code column above.
    sql += QStringLiteral(" WHERE %1 >= ? ORDER BY %1").arg(descricao);
    valores << filtro;
  }
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(sql, valores);
  // Refresh comes last, once both the connection and the source are set.
  lista.refresh();
}

// Takes the row with the lowest id. A null or empty name gives an empty label, so the six
// positions still match the six prices.
std::optional<std::array<QString, 6>> nomesdostipos(const db::Connection& bnc) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT [SERVICO 1], [SERVICO 2], [SERVICO 3], [SERVICO 4], [SERVICO 5], [SERVICO 6] "
                               "FROM [TIPOS DE SERVICOS] ORDER BY id LIMIT 1"));
  if (rs.count() == 0) return std::nullopt;
  std::array<QString, 6> nomes;
  for (int i = 0; i < 6; ++i) {
    const QString n = db::toText(rs.valueAt(0, i));
    // Everything after the first character is lowered, later words included: "TESTE GERAL" becomes
    // "Teste geral".
    nomes[size_t(i)] = n.isEmpty() ? QString() : n.left(1) + n.mid(1).toLower();
  }
  return nomes;
}

std::optional<db::Money> precodigitado(const QString& texto) {
  // Blank text is a valid zero, while unreadable text gives no value, so a caller can tell the two
  // apart.
  if (texto.trimmed().isEmpty()) return db::Money();
  return db::Money::parseLocal(texto.trimmed());
}

// Finds the line by the same client and item pair that gravalinha updates by. The result's stored
// flag later tells gravalinha whether a line existed at reading time.
db::LoadedRow lelinha(const db::Connection& bnc, const QString& cliente, const QString& codigo) {
  return db::loadedRow(bnc, QStringLiteral("LISTA"), {QStringLiteral("[CODIGO CLIENTE] = ? AND ITEM = ?"), {cliente, codigo}});
}

// The path depends on two facts: whether the line exists now, and whether it existed when it was
// read. Present now, it is changed; absent now but stored then, it is a conflict; absent both
// times, or with no earlier reading, it is added.
ResultadoLinha gravalinha(const db::Connection& bnc, const QString& cliente, const QString& codigo,
                          const std::array<db::Money, 6>& precos, const security::Direitos& direitos, const QString& legenda,
                          const std::optional<db::LoadedRow>& lido, db::RowClaim* conflito, db::LoadedRow* linha) {
  if (!direitos.podegravar) return ResultadoLinha::SemDireito;
  db::Transaction tx(bnc.database());
  vezdaslinhas(bnc, QStringLiteral("LISTA"), {cliente}, {codigo});
  const bool servico = fontedoitem(codigo) == FonteItem::Servico;
  // Both callers return through this before writing anything, so the transaction ends without its
  // commit.
  const auto recusa = [&](const db::RowClaim& claim) {
    if (conflito) *conflito = claim;
    return ResultadoLinha::Conflito;
  };
  if (temlinha(bnc, cliente, codigo)) {
    db::ColumnValues tela;
    if (servico) {
      const char* tipos[] = {"inspecao", "recarga", "teste", "pintura", "decapagem", "troca"};
      // Rounding happens before the claim, so the comparison with the line as read uses the
      // rounded amounts: a typed 12.345 counts as 12.35.
      for (size_t i = 0; i < 6; ++i)
        tela.push_back({QString::fromLatin1(tipos[i]), QVariant::fromValue(precos[i].roundedAway(2))});
    } else {
      tela.push_back({QStringLiteral("PRECO"), QVariant::fromValue(precos[0].roundedAway(2))});
    }
    const db::SqlCondition dalinha{QStringLiteral("[CODIGO CLIENTE] = ? AND ITEM = ?"), {cliente, codigo}};
    // Without an earlier reading all the typed prices are written, whatever is stored; with one,
    // the claim's writes replace this list.
    db::ColumnValues escritas = tela;
    std::optional<db::RowClaim> claim;
    if (lido) {
      claim = db::claimRow(bnc, QStringLiteral("LISTA"), dalinha, *lido, tela);
      if (!claim->free()) return recusa(*claim);
      escritas = claim->writes;
    }
    const db::SetClause sets = db::setClause(escritas);
    // When no price is left to write the UPDATE is skipped, as its SET would be empty, yet the
    // result is still Alterada.
    if (!sets.empty())
      bnc.execute(QStringLiteral("UPDATE LISTA SET %1 WHERE [CODIGO CLIENTE] = ? AND ITEM = ?").arg(sets.sql),
                  sets.params + dalinha.params);
    if (linha) {
      // Read back before the commit, so the caller gets the line as this transaction leaves it.
      const db::LoadedRow agora = lelinha(bnc, cliente, codigo);
      *linha = claim ? claim->saved(agora) : agora;
    }
    tx.commit();
    return ResultadoLinha::Alterada;
  }
  // A reading that found no line has stored false and passes on to the insertion.
  if (lido && lido->stored) {
    // Deleted since it was read: added again only when asked.
    db::RowClaim apagado;
    apagado.state = db::RowClaim::State::Deleted;
    return recusa(apagado);
  }
  // The source supplies the description alone; its prices are not used. A code without a source
  // item stops here with nothing written.
  const std::optional<ItemFonte> item = leitemfonte(bnc, codigo);
  if (!item) return ResultadoLinha::SemItem;
  // These prices go in as passed, without the rounding applied to a changed line.
  insere(bnc, cliente, codigo, item->descricao, servico, precos);
  auditaacrescimo(codigo, legenda);
  if (linha) *linha = lelinha(bnc, cliente, codigo);
  tx.commit();
  return ResultadoLinha::Acrescentada;
}

// The caller names the source, so the code's first character plays no part, neither in the lookup
// nor in choosing the price columns.
ResultadoLinha acrescentadafonte(const db::Connection& bnc, const QString& cliente, const QString& codigo, FonteItem f,
                                 const QString& descricao, const db::Money& valor, const security::Direitos& direitos,
                                 const QString& legenda) {
  if (!direitos.podegravar) return ResultadoLinha::SemDireito;
  db::Transaction tx(bnc.database());
  vezdaslinhas(bnc, QStringLiteral("LISTA"), {cliente}, {codigo});
  if (temlinha(bnc, cliente, codigo)) return ResultadoLinha::JaCadastrado;
  // Only the first element takes valor; the others are default amounts, which the insertion leaves
  // unused outside services.
  std::array<db::Money, 6> precos{valor};
  if (f == FonteItem::Servico) {
    const std::optional<ItemFonte> servico = leitemfonte(bnc, codigo, FonteItem::Servico);
    if (!servico) return ResultadoLinha::SemItem;
    // For a service valor is discarded: the six prices are read afresh from the source, so the
    // line does not depend on what the picked row showed.
    for (size_t i = 0; i < 6; ++i) precos[i] = servico->precos[i].roundedAway(2);
  }
  insere(bnc, cliente, codigo, descricao, f == FonteItem::Servico, precos);
  auditaacrescimo(codigo, legenda);
  tx.commit();
  return ResultadoLinha::Acrescentada;
}

void listalinhas(db::DataControl& lista, const QString& cliente, bool ordenada) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM LISTA WHERE [CODIGO CLIENTE] = ?") +
                            (ordenada ? QStringLiteral(" ORDER BY ITEM") : QString()),
                        {cliente});
  lista.refresh();
}

// Matches the same pair of keys as lelinha; when the client has no such line the list comes out
// empty.
void listalinha(db::DataControl& lista, const QString& cliente, const QString& item) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM LISTA WHERE [CODIGO CLIENTE] = ? AND ITEM = ?"), {cliente, item});
  lista.refresh();
}

}  // namespace registers
