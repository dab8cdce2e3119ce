/*
 * Reads and writes the single row of COBERTURA by position, with kColunas as the shared map
 * between list index, column name and kind of value. garantecobertura gives an empty table its
 * row, lecobertura returns the values with the snapshot and hidden key a later save needs, and
 * gravacobertura uses those two to tell the user's changes from another station's. textocobertura
 * shapes a text before it gets that far.
 */
#include "registers/coverage_record.h"

#include "common/fixed_fields.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/amount_boxes.h"
#include "registers/row_write.h"

namespace registers {
namespace {

// The index is the contract: the form's boxes, the masks in textocobertura and the reading by
// rs[i] all count on this order, with the texts before the numbers.
constexpr ColunaCobertura kColunas[] = {
    {"NOME", 80, false},
    {"NATUREZA", 35, false},
    {"ENDEREÇO", 35, false},
    {"BAIRRO", 20, false},
    {"CIDADE", 20, false},
    {"CEP", 9, false},
    {"TELEFONE", 15, false},
    {"FAX", 15, false},
    {"CGC", 18, false},
    {"INSC ESTADUAL", 18, false},
    {"LEGENDA", 0, false},
    {"LEMA", 0, false},
    {"VALIDADE DO ORCAMENTO", 18, false},
    {"CONDICOES DE PAGAMENTO", 18, false},
    {"PRAZO DE ENTREGA", 18, false},
    {"OBSERVAÇOES", 0, false},
    {"AUMENTAR NA PINTURA", 0, true},
    {"AUMENTAR NA RECARGA", 0, true},
    {"AUMENTAR NO TESTE", 0, true},
    {"AUMENTAR NA INSPEÇAO", 0, true},
    {"AUMENTAREM NOVOS", 0, true},
    {"AUMENTAR EM LIVRES", 0, true},
    {"AUMENTAR A BASE DE TROCA", 0, true},
    {"AUMENTAR EM EXTRAS", 0, true},
};
// Stops the build when a column is added here without raising the matching count, which bounds the
// loops below.
static_assert(std::size(kColunas) == kTextosCobertura + kNumerosCobertura);

}  // namespace

std::span<const ColunaCobertura> colunascobertura() { return kColunas; }

void garantecobertura(const db::Connection& bnc) {
  db::Transaction tx(bnc.database());
  // The table's turn: a station giving it its row meanwhile is waited for.
  db::takeKeyTurn(bnc, QStringLiteral("COBERTURA"), {});
  // Counted after taking the turn, so two stations cannot both find the table empty and both
  // insert.
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM COBERTURA"))) > 0) return;
  // Its percentages start at 0, as a save of the empty boxes leaves them.
  QStringList numeros;
  for (const ColunaCobertura& c : kColunas)
    if (c.numero) numeros << QStringLiteral("[%1]").arg(QString::fromUtf8(c.nome));
  bnc.execute(QStringLiteral("INSERT INTO COBERTURA (NOME, %1) VALUES (''%2)")
                  .arg(numeros.join(QStringLiteral(", ")), QStringLiteral(", 0").repeated(int(numeros.size()))));
  tx.commit();
}

QStringList lecobertura(const db::Connection& bnc, db::LoadedRow* lido, QVariant* chave) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM COBERTURA"));
  QStringList valores;
  // Cleared before the count is looked at, so a caller's old snapshot and key do not survive an
  // empty table.
  if (lido) *lido = {};
  if (chave) *chave = QVariant();
  if (rs.count() == 0) return valores;
  rs.moveFirst();
  if (lido) *lido = db::loadedRow(rs);
  if (chave) *chave = db::listedRowKey(rs);
  for (int i = 0; i < kTextosCobertura + kNumerosCobertura; ++i)
    valores << (i < kTextosCobertura ? rs[i].text() : textonumero(rs[i].variant()));
  return valores;
}

QString textocobertura(int posicao, const QString& texto) {
  // The tests run on the upper-cased, trimmed text, so " isento " stays as "ISENTO". At position
  // 5, "12345678" becomes "12345-678", while a text already holding a hyphen is left alone.
  const QString t = texto.toUpper().trimmed();
  const bool isento = t == QLatin1String("ISENTO");
  if (posicao == 8 && !isento && !t.contains(u'/')) return common::aplicamascara(t, QStringLiteral("@@.@@@.@@@/@@@@-@@"));
  if (posicao == 9 && !isento && !t.contains(u'.')) return common::aplicamascara(t, QStringLiteral("@@@.@@@.@@@.@@@"));
  if (posicao == 5 && !t.contains(u'-')) return common::aplicamascara(t, QStringLiteral("@@@@@-@@@"));
  return t;
}

std::optional<db::RowClaim> gravacobertura(const db::Connection& bnc, const QStringList& valores,
                                           const std::optional<db::LoadedRow>& lido, const QVariant& chave) {
  QStringList nomes;
  db::Params v;
  db::ColumnValues tela;
  for (int i = 0; i < kTextosCobertura + kNumerosCobertura; ++i) {
    nomes << QString::fromUtf8(kColunas[i].nome);
    const QString texto = valores.value(i);
    // A list that is too short yields empty texts here, so the missing positions are written as
    // blank or 0.
    v << (i < kTextosCobertura ? QVariant(common::trocasimbolos(texto).trimmed()) : QVariant(numerocaixa(texto).value_or(0)));
    tela.push_back({nomes.last(), v.last()});
  }
  db::Transaction tx(bnc.database());
  if (lido && lido->stored && !db::isNull(chave)) {
    const QString chaveoculta = QString::fromLatin1(db::HiddenKeyColumn);
    const db::SqlCondition dachave{QStringLiteral("[%1] = ?").arg(chaveoculta), {chave}};
    const db::RowClaim claim = db::claimRow(bnc, QStringLiteral("COBERTURA"), dachave, *lido, tela);
    // Returns before the DELETE below, so a conflict leaves the other rows in place too.
    if (!claim.free()) return claim;
    // The row read stays the table's one row.
    bnc.execute(QStringLiteral("DELETE FROM COBERTURA WHERE [%1] <> ?").arg(chaveoculta), {chave});
    // With no changed column there is nothing to put after SET, so the UPDATE is skipped; the
    // commit still follows for the rows deleted above.
    const db::SetClause sets = db::setClause(claim.writes);
    if (!sets.empty())
      bnc.execute(QStringLiteral("UPDATE COBERTURA SET %1 WHERE [%2] = ?").arg(sets.sql, chaveoculta),
                  sets.params + db::Params{chave});
    tx.commit();
    return std::nullopt;
  }
  db::takeKeyTurn(bnc, QStringLiteral("COBERTURA"), {});
  bnc.execute(QStringLiteral("DELETE FROM COBERTURA"));
  bnc.execute(QStringLiteral("INSERT INTO COBERTURA (NOME) VALUES (' ')"));
  // Needs no WHERE, because the two statements before it leave exactly one row. The separator puts
  // a placeholder after each name but the last, whose own is in the text; v follows the order of
  // nomes.
  bnc.execute(QStringLiteral("UPDATE COBERTURA SET %1 = ?").arg(listacolunas(nomes, QStringLiteral(" = ?, "))), v);
  tx.commit();
  return std::nullopt;
}

}  // namespace registers
