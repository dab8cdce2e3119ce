/*
 * Turns the carrier form's texts into column values and numbers, saves and deletes the carrier's
 * row. Nothing is kept between calls: what ties a load to a later save or deletion is the
 * db::LoadedRow the caller got from versaodotransportador and hands back. Saving and deleting each
 * claim the row first and write only if the claim allows it, inside one transaction. A return
 * before the commit leaves the table as it was.
 */
#include "registers/carrier_record.h"

#include "common/dates.h"
#include "common/fixed_fields.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "registers/register_values.h"
#include "registers/row_write.h"

namespace registers {
namespace {

const QString kTabela = QStringLiteral("TRANSPORTADOR");
const QString kCodigo = QStringLiteral("CODIGO DO TRANSPORTADOR");

// An invalid date becomes a null variant, so the column is stored as null.
QVariant data(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace

QString campodetransportador(int indice, const QString& texto) {
  // Symbols are replaced and the text normalised first, so each layout works on cleaned text;
  // boxes without a layout return that text.
  QString t = common::trocasimbolos(texto);
  t = common::padronizatexto(t);
  switch (indice) {
    case 0:
      return aplicaleiaute(Leiaute::Codigo, t);
    case 8:
      return aplicaleiaute(Leiaute::Cep, t);
    case 9:
    case 10:
      return aplicaleiaute(Leiaute::Telefone, t);
    case 12:
      return aplicaleiaute(Leiaute::Cnpj, t);
    case 13:
      return aplicaleiaute(Leiaute::Inscricao, t);
    default:
      return t;
  }
}

QDateTime datadigitada(const QString& texto) {
  if (texto.trimmed().isEmpty()) return {};
  // A text that is no date gives the same invalid value as an empty one, so the caller cannot tell
  // them apart from the result.
  return common::readDayMonthYear(texto).value_or(QDateTime());
}

QString codigoproposto(const db::Connection& bnc) {
  db::Transaction tx(bnc.database());
  const QString codigo = proximocodigo(bnc, kTabela, kCodigo).value_or(QString());
  // Rolled back before the code is returned, so two screens may be offered the same one.
  tx.rollback();
  return codigo;
}

db::LoadedRow versaodotransportador(const db::Connection& bnc, const QString& codigo) {
  return versaodaparte(bnc, kTabela, kCodigo, codigo);
}

GravacaoParte gravatransportador(const db::Connection& bnc, Transportador t, const security::Direitos& direitos,
                                 const std::optional<db::LoadedRow>& lido) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs;
  // Every column but FRETE (14), which the register does not show.
  db::ColumnValues tela = colunasdaparte(
      bnc, kTabela,
      {textogravado(t.codigo), textogravado(t.transportador), textogravado(t.endereco), textogravado(t.bairro),
       textogravado(t.estado), textogravado(t.cidade), textogravado(t.cep), textogravado(t.telefone), textogravado(t.fax),
       textogravado(t.cgc), textogravado(t.inscricaoestadual), data(t.dataatualizacao), textogravado(t.contato),
       data(t.aniversario)});
  // Added by name because FRETE, at position 14, interrupts the run. The list above goes by
  // position, from codigo at 0 to aniversario at 13, so its order must follow the table's columns.
  tela.push_back({QStringLiteral("OBSERVACOES"), textogravado(t.observacoes)});
  tela.push_back({QStringLiteral("ANTT"), textogravado(t.antt)});
  GravacaoParte r = abregravacao(bnc, kTabela, kCodigo, t.codigo, direitos, rs, lido, tela);
  if (r.recusa != RecusaParte::Nenhuma) return r;
  // Writes what the claim lists, not all of tela, so columns the user left alone keep what is on
  // file.
  for (const db::ColumnValue& c : r.conflito.writes) rs.set(c.name, c.value);
  // Comes after the screen's columns so that a newly numbered code replaces the empty one typed.
  if (r.novo) rs.set(kCodigo, r.codigo);
  rs.update();
  tx.commit();
  // Built from the row after the update, so it describes what is now stored.
  r.gravado = r.conflito.saved(db::loadedRow(rs));
  return r;
}

db::RowClaim excluitransportador(const db::Connection& bnc, const QString& codigo, const std::optional<db::LoadedRow>& lido) {
  db::Transaction tx(bnc.database());
  const db::RowClaim c = reclamaexclusao(bnc, kTabela, kCodigo, codigo, lido);
  // Tested before the DELETE, which itself looks at the code alone and would remove a changed row
  // too.
  if (!c.free()) return c;
  bnc.execute(QStringLiteral("DELETE FROM TRANSPORTADOR WHERE [CODIGO DO TRANSPORTADOR] = ?"), {codigo});
  tx.commit();
  return c;
}

}  // namespace registers
