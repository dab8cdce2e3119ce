/*
 * Translates a supplier's product codes into own materials, stores new associations, and registers
 * a material from an invoice item. Both writing functions follow one order: open a transaction,
 * take the key's turn, check, write, commit. Checking before the turn would let another station
 * change the answer before the write.
 */
#include "registers/item_match_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/product_record.h"
#include "registers/register_values.h"

namespace registers {
namespace {

bool materialexiste(const db::Connection& bnc, const QString& codigo) { return leproduto(bnc, codigo).has_value(); }

}  // namespace

std::optional<QString> produtoassociado(const db::Connection& bnc, const QString& cnpj, const QString& produto) {
  db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT * FROM [produtos assossiados] WHERE cnpj = ? AND Produto = ?"), {cnpj, produto});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  // Read by position, so the table's column order matters. When several rows match, the first one
  // returned is used, and the query sets no order.
  return rs[3].text();
}

void listaassociacoes(db::DataControl& lista, const QString& cnpj, const QString& prodassoc) {
  lista.setConnectionKey(common::chave::BNC);
  if (prodassoc.isEmpty())
    lista.setRecordSource(QStringLiteral("SELECT * FROM [produtos assossiados] WHERE cnpj = ? ORDER BY Produto"), {cnpj});
  else
    lista.setRecordSource(
        QStringLiteral("SELECT * FROM [produtos assossiados] WHERE cnpj = ? AND prodassoc = ? ORDER BY Produto"),
        {cnpj, prodassoc});
  // Comes last, once the connection and the statement are both in place.
  lista.refresh();
}

bool mesmaunidade(const QString& a, const QString& b) { return a.toUpper() == b.toUpper(); }

RecusaAssociacao associa(const db::Connection& bnc, const Associacao& a) {
  db::Transaction tx(bnc.database());
  // The association's turn: a second station associating the same
  // material with this supplier waits, then finds it.
  db::takeKeyTurn(bnc, QStringLiteral("produtos assossiados"), {a.cnpj, a.prodassoc});
  // An association with no material would be taken by every later import
  // as the item's material and then dropped: only a material on file.
  if (!materialexiste(bnc, a.prodassoc)) return RecusaAssociacao::SemMaterial;
  // Written as a negation so that NaN is refused along with 0 and negative factors. "cx" and "CX"
  // are the same unit and pass with a factor of 0.
  if (!mesmaunidade(a.unidade, a.unidadecorreta) && !(a.fator > 0)) return RecusaAssociacao::SemFator;
  // The test is on the material, not the supplier's product code: a second code of this supplier
  // for the same material is refused, while one code may be tied to two materials.
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [produtos assossiados] WHERE cnpj = ? AND prodassoc = ?"),
                               {a.cnpj, a.prodassoc})) > 0)
    return RecusaAssociacao::JaAssociado;
  bnc.execute(QStringLiteral("INSERT INTO [produtos assossiados] (cnpj, Produto, [descricao produto], prodassoc, "
                             "[descricao associado], UNIDADE, [unidade correta], fator) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {a.cnpj, a.produto, a.descricaoproduto, a.prodassoc, a.descricaoassociado, a.unidade, a.unidadecorreta, a.fator});
  tx.commit();
  return RecusaAssociacao::Nenhuma;
}

RecusaMaterial cadastramaterial(const db::Connection& bnc, const FichaProduto& ficha) {
  db::Transaction tx(bnc.database());
  // The turn is per code: a second station registering the same code waits here, then finds the
  // material and gets JaCadastrado.
  db::takeKeyTurn(bnc, QStringLiteral("MATERIAIS"), {ficha.codigo});
  if (materialexiste(bnc, ficha.codigo)) return RecusaMaterial::JaCadastrado;
  // If this throws, the commit below is not reached.
  gravaproduto(bnc, ficha);
  tx.commit();
  return RecusaMaterial::Nenhuma;
}

}  // namespace registers
