/*
 * Reads, lays out, saves and deletes suppliers, and fills the lists that go with them. A save
 * turns the form's fields into column values by position, then abregravacao settles the code,
 * looks for a conflict with the row as it was loaded, checks the rights and leaves the record set
 * on the row to write; only then are values set and committed. Deleting takes the supplier's turn
 * first and then looks for rows that still name him. Refusals return before the commit, so they
 * leave nothing written. The numbering, version and opening helpers take the table and code column
 * as arguments and are not tied to suppliers.
 */
#include "registers/supplier_record.h"

#include <QStringList>
#include <stdexcept>

#include "common/issuing_company.h"
#include "common/cnpj_cpf.h"
#include "common/fixed_fields.h"
#include "common/keys.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/named_rows.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "registers/client_record.h"
#include "registers/row_write.h"
#include "security/rights.h"

namespace registers {
namespace {

const QString kTabela = QStringLiteral("CADASTRO DE FORNECEDOR");
const QString kFornecedor = QStringLiteral("SELECT * FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?");
// This query and kProdutos must end in their WHERE clause, since callers append further AND
// conditions or an ORDER BY.
const QString kEmails = QStringLiteral("SELECT * FROM [Emails] WHERE CODIGO = ? AND tipo = ?");
const QString kProdutos = QStringLiteral("SELECT * FROM [PRODUTOS A FORNECEDOR] WHERE FORNECEDOR = ?");

// In the phone and postal code layouts a dash marks text that is already laid out and must not be
// masked again.
bool semtraco(const QString& texto) { return !texto.contains(u'-'); }

}  // namespace

std::optional<Fornecedor> lefornecedor(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs = bnc.query(kFornecedor, {codigo});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  Fornecedor f;
  // Fields are taken by position, so the indices of Fornecedor must follow the column order of the
  // table; gravafornecedor relies on the same order when it writes.
  for (int i = 0; i < Fornecedor::Colunas; ++i) f[i] = rs[i].text();
  return f;
}

// --- Field layouts --------------------------------------------------------------------

QString aplicaleiaute(Leiaute leiaute, const QString& texto) {
  QString t = texto;
  switch (leiaute) {
    case Leiaute::Nenhum:
      return t;
    case Leiaute::Codigo:
      return zeros(t, 5);
    case Leiaute::Telefone:
      return semtraco(t) ? common::aplicamascara(t, QStringLiteral("@@@@@-@@@@")) : t;
    case Leiaute::CepOuCinco:
      // A five-character text stays as typed here, while the plain Cep layout would send it
      // through the mask.
      if (t.size() == 5) return t;
      [[fallthrough]];
    case Leiaute::Cep:
      return semtraco(t) ? common::aplicamascara(t, QStringLiteral("@@@@@-@@@")) : t;
    case Leiaute::CnpjOuBarra:
      // Only the exact word ISENTO or a text with a slash is kept. The Cnpj layout below differs:
      // it keeps any text containing ISENTO and does not test for a slash.
      if (t == QStringLiteral("ISENTO") || t.contains(u'/')) return t;
      return common::formatacnpj(t);
    case Leiaute::Cnpj:
      if (t.contains(QStringLiteral("ISENTO"))) return t;
      return common::formatacnpj(t);
    case Leiaute::Inscricao:
      // A dot means the mask is already there, so laying out the same text twice changes nothing.
      if (t == QStringLiteral("ISENTO") || t.contains(u'.')) return t;
      return common::aplicamascara(t, QStringLiteral("@@@.@@@.@@@.@@@"));
  }
  return t;
}

QString campodefornecedor(int indice, const QString& texto) {
  QString t = common::trocasimbolos(texto);
  // The e-mail gets the symbol replacement only; every other field is also standardised before its
  // layout is applied.
  if (indice != Fornecedor::Email) t = common::padronizatexto(t);
  switch (indice) {
    case Fornecedor::Codigo:
      return aplicaleiaute(Leiaute::Codigo, t);
    case Fornecedor::Telefone:
    case Fornecedor::Fax:
      return aplicaleiaute(Leiaute::Telefone, t);
    case Fornecedor::Cgc:
      return aplicaleiaute(Leiaute::CnpjOuBarra, t);
    case Fornecedor::InscricaoEstadual:
      return aplicaleiaute(Leiaute::Inscricao, t);
    case Fornecedor::Cep:
      return aplicaleiaute(Leiaute::CepOuCinco, t);
    default:
      return t;
  }
}

// --- Saving and deleting ----------------------------------------------------------------

std::optional<QString> proximocodigo(const db::Connection& bnc, const QString& tabela, const QString& coluna) {
  // The number is only a proposal: another station may save the same one first, which is why
  // abregravacao checks it again after taking its turn. With 42 as the next number the result is
  // "00042"; past MaiorCodigo there is none.
  const qint64 n = db::next_number(bnc, tabela, coluna);
  if (n > MaiorCodigo) return std::nullopt;
  return QString::number(n).rightJustified(5, u'0');
}

// The column name goes into the SQL text itself, so it must come from the program; the code is
// bound as a parameter.
db::LoadedRow versaodaparte(const db::Connection& bnc, const QString& tabela, const QString& coluna, const QString& codigo) {
  return db::loadedRow(bnc, tabela, {QStringLiteral("[%1] = ?").arg(coluna), {codigo}});
}

db::ColumnValues colunasdaparte(const db::Connection& bnc, const QString& tabela, const std::vector<QVariant>& valores) {
  const db::TableDef* t = db::schema().find(bnc.catalog(), tabela);
  // Values are paired with the table's first columns in schema order, so three values name the
  // first three columns. Fewer values than columns is allowed; more, or a table the schema does
  // not know, is a programming error and throws.
  if (!t || t->columns.size() < valores.size()) throw std::logic_error("colunas da parte");
  db::ColumnValues c;
  for (std::size_t i = 0; i < valores.size(); ++i) c.push_back({t->columns[i].name, valores[i]});
  return c;
}

// Must run inside the caller's transaction. When recusa stays Nenhuma, rs stands on a new or an
// existing row and the caller still has to set conflito.writes, call update and commit; on a
// refusal rs must not be written.
GravacaoParte abregravacao(const db::Connection& bnc, const QString& tabela, const QString& coluna, const QString& codigo,
                           const security::Direitos& direitos, db::RecordSet& rs, const std::optional<db::LoadedRow>& lido,
                           const db::ColumnValues& tela) {
  GravacaoParte r;
  r.codigo = codigo;
  // A blank code asks for the next free number; a typed one is used as given, whether or not its
  // row exists.
  if (codigo.trimmed().isEmpty()) {
    const std::optional<QString> proximo = proximocodigo(bnc, tabela, coluna);
    if (!proximo) {
      r.recusa = RecusaParte::CodigosEsgotados;
      return r;
    }
    r.codigo = *proximo;
  }
  const QString daparte = QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?").arg(tabela, coluna);
  // The comparison with the loaded row needs a code the user gave: a number assigned just above
  // belongs to no row that was loaded.
  if (lido && !codigo.trimmed().isEmpty()) {
    r.conflito = db::openForSave(rs, bnc, daparte, {r.codigo}, *lido, tela);
    if (!r.conflito.free()) {
      r.recusa = RecusaParte::Conflito;
      return r;
    }
  } else {
    // The code's turn, then its row read: a code numbered here that another
    // station saved meanwhile gives way to the next one.
    for (;;) {
      db::takeKeyTurn(bnc, tabela, {r.codigo});
      rs.open(bnc, daparte, {r.codigo});
      // A typed code leaves on the first pass even when its row exists, which makes the save a
      // change. An assigned one must be free: if 00042 was saved meanwhile, the loop goes on with
      // 00043.
      if (rs.count() == 0 || !codigo.trimmed().isEmpty()) break;
      const std::optional<QString> seguinte = proximocodigo(bnc, tabela, coluna);
      // The same number proposed again means the numbering cannot get past the taken code, so the
      // loop stops instead of running forever.
      if (!seguinte || *seguinte == r.codigo) {
        r.recusa = RecusaParte::CodigosEsgotados;
        return r;
      }
      r.codigo = *seguinte;
    }
    // With no loaded row to compare against, all the screen's values are written.
    r.conflito.writes = tela;
  }
  // Which right applies depends on whether the row exists, known only after the reading above, so
  // these checks cannot move to the top.
  r.novo = rs.count() == 0;
  if (r.novo && !direitos.podegravar) r.recusa = RecusaParte::SemDireitoGravar;
  if (!r.novo && !direitos.podealterar) r.recusa = RecusaParte::SemDireitoAlterar;
  // Leaves before addNew, so a refused save starts no new row.
  if (r.recusa != RecusaParte::Nenhuma) return r;
  if (r.novo)
    rs.addNew();
  else
    rs.moveFirst();
  return r;
}

// Replaces a null text before it is bound, so a field that was never filled does not reach the
// column as a null.
QVariant textogravado(const QString& texto) { return texto.isNull() ? QVariant(QStringLiteral("")) : QVariant(texto); }

db::LoadedRow versaodofornecedor(const db::Connection& bnc, const QString& codigo) {
  return versaodaparte(bnc, kTabela, QStringLiteral("CODIGO"), codigo);
}

GravacaoParte gravafornecedor(const db::Connection& bnc, Fornecedor f, const security::Direitos& direitos,
                              const std::optional<db::LoadedRow>& lido) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs;
  std::vector<QVariant> valores;
  // One value per column in the table's order, as colunasdaparte pairs them by position.
  for (int i = 0; i < Fornecedor::Colunas; ++i) valores.push_back(textogravado(f[i]));
  GravacaoParte r = abregravacao(bnc, kTabela, QStringLiteral("CODIGO"), f[Fornecedor::Codigo], direitos, rs, lido,
                                 colunasdaparte(bnc, kTabela, valores));
  if (r.recusa != RecusaParte::Nenhuma) return r;
  // Writes the values the conflict check settled on, which need not be all those of the screen.
  for (const db::ColumnValue& c : r.conflito.writes) rs.set(c.name, c.value);
  // Has to follow the loop: when the code was left blank, the screen's values carry that blank,
  // and the assigned code must replace it.
  if (r.novo) rs.set(QStringLiteral("CODIGO"), r.codigo);
  rs.update();
  tx.commit();
  // Filled after the commit, so a save that failed never reports a stored row.
  r.gravado = r.conflito.saved(db::loadedRow(rs));
  return r;
}

bool temnotasdecompra(const db::Connection& bnc, const QString& codigo) {
  return bnc.query(QStringLiteral("SELECT FORNECEDOR FROM COMPRAS WHERE FORNECEDOR = ? LIMIT 1"), {codigo}).count() > 0;
}

void travafornecedor(const db::Connection& bnc, const QString& codigo) {
  // Trimmed, so a code with stray blanks around it takes the same turn as the bare code.
  db::takeKeyTurn(bnc, QStringLiteral("CADASTRO DE FORNECEDOR"), {codigo.trimmed()});
}

// Returns false for two reasons that conflito tells apart: a claim that is not free means the row
// itself was refused, while a free claim with false means other rows still name the supplier. The
// pointer may be null.
bool excluifornecedor(const db::Connection& bnc, const QString& codigo, const std::optional<db::LoadedRow>& lido,
                      db::RowClaim* conflito) {
  db::Transaction tx(bnc.database());
  // The turn comes before both checks, so what they find still holds when the row is deleted.
  travafornecedor(bnc, codigo);
  const db::RowClaim c = reclamaexclusao(bnc, QStringLiteral("CADASTRO DE FORNECEDOR"), QStringLiteral("CODIGO"), codigo, lido);
  if (conflito) *conflito = c;
  if (!c.free()) return false;
  // Looked at again with the supplier taken: a purchase note another
  // station saved for him since the form's check keeps him.
  if (!db::namingsOf(bnc.database(), bnc.catalog(), QStringLiteral("CADASTRO DE FORNECEDOR"), {{QStringLiteral("CODIGO"), codigo}})
           .isEmpty())
    return false;
  bnc.execute(QStringLiteral("DELETE FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?"), {codigo});
  // The supplier's product list goes in the same transaction, so he cannot disappear and leave it
  // behind.
  bnc.execute(QStringLiteral("DELETE FROM [PRODUTOS A FORNECEDOR] WHERE FORNECEDOR = ?"), {codigo});
  tx.commit();
  return true;
}

// --- Mail addresses of a party ----------------------------------------------------------

bool gravaemailsdaparte(const db::Connection& bancmail, const QString& codigo, int tipo, const QString& texto,
                        const security::Direitos& direitos) {
  if (!direitos.podegravar) return false;
  db::Transaction tx(bancmail.database());
  // Takes the turn for all the non-blank addresses at once, before the first is looked up.
  vezdaslinhas(bancmail, QStringLiteral("Emails"), {codigo, tipo}, naovazias(texto.split(u';')));
  // Each non-blank piece between semicolons is one address: "x;;y" saves two. An address already
  // stored for this party and type is rewritten, not doubled, even when the text repeats it.
  // Addresses absent from the text are left stored.
  for (const QString& parte : texto.split(u';')) {
    if (parte.trimmed().isEmpty()) continue;
    db::RecordSet rs;
    rs.open(bancmail, kEmails + QStringLiteral(" AND email = ?"), {codigo, tipo, parte});
    if (rs.count() == 0)
      rs.addNew();
    else
      rs.moveFirst();
    rs.set(QStringLiteral("email"), parte);
    rs.set(QStringLiteral("tipo"), tipo);
    rs.set(QStringLiteral("codigo"), codigo);
    rs.update();
  }
  tx.commit();
  return true;
}

// --- The lists of the tabs -----------------------------------------------------------

void listapedidosdofornecedor(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC1);
  // The supplier's purchase orders of the company in hand.
  const db::SqlCondition f = common::empresa().filtrovarias();
  // The company condition is spliced in after the supplier's, so its parameters must follow codigo
  // in the list.
  lista.setRecordSource(
      QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE FORNECEDOR = ?%1 ORDER BY [CODIGO DO PEDIDO] DESC").arg(f.sql),
      db::Params{codigo} + f.params);
  lista.refresh();
}

void listanotasdofornecedor(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM COMPRAS WHERE FORNECEDOR = ?"), {codigo});
  lista.refresh();
}

void listamateriais(db::DataControl& lista, const QString& filtro) {
  lista.setConnectionKey(common::chave::BNC);
  // Without a filter all materials come in code order; with one, those whose description contains
  // the text come in order of description. The text passes through escapeLike and is bound between
  // the wildcards.
  if (filtro.isEmpty())
    lista.setRecordSource(
        QStringLiteral("SELECT [CODIGO DO PRODUTO], [PRODUTO E PECAS] FROM MATERIAIS ORDER BY [CODIGO DO PRODUTO]"));
  else
    lista.setRecordSource(QStringLiteral("SELECT [CODIGO DO PRODUTO], [PRODUTO E PECAS] FROM MATERIAIS "
                                         "WHERE [PRODUTO E PECAS] LIKE '%' || ? || '%' ORDER BY [PRODUTO E PECAS]"),
                          {db::escapeLike(filtro)});
  lista.refresh();
}

void listaprodutosdofornecedor(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(kProdutos + QStringLiteral(" ORDER BY DESCRICAO"), {codigo});
  lista.refresh();
}

ProdutoAcrescentado acrescentaproduto(const db::Connection& bnc, const QString& fornecedor, const QString& codigo,
                                      const QString& descricao, const security::Direitos& direitos) {
  if (!direitos.podegravar) return ProdutoAcrescentado::SemDireitoGravar;
  db::Transaction tx(bnc.database());
  // Turn first, then the lookup: of two stations adding the same product, the second finds the
  // first one's row and gets JaCadastrado instead of writing a duplicate.
  vezdaslinhas(bnc, QStringLiteral("PRODUTOS A FORNECEDOR"), {fornecedor}, {codigo});
  db::RecordSet rs = bnc.query(kProdutos + QStringLiteral(" AND codigo = ?"), {fornecedor, codigo});
  if (rs.count() > 0) return ProdutoAcrescentado::JaCadastrado;
  rs.addNew();
  // Set by position in the SELECT * result: supplier, description, product code. Reordering the
  // table's columns would put the values in the wrong places.
  rs.set(0, fornecedor);
  rs.set(1, descricao);
  rs.set(2, codigo);
  rs.update();
  tx.commit();
  return ProdutoAcrescentado::Acrescentado;
}

void listafornecidos(db::DataControl& lista, const QString& codigo, Fornecidos forma) {
  // The tab's form names the sum QUANTIDADE and adds a certificate column; the other form names it
  // Quant and has none.
  const bool aba = forma == Fornecidos::DaAba;
  // The items are grouped first and each group then joined to its one
  // material (its code is the materials' key), so the description is read
  // once per group instead of once per item; the groups come by material
  // and grade on both databases.
  lista.setConnectionKey(common::chave::BNC);
  // The average is taken per purchase line and not weighted by quantity: 10 units at 2.00 and 1
  // unit at 4.00 give a quantity of 11 and an average of 3.00. When certificates are asked for,
  // MIN picks a single one per group. An item whose product code has no row in MATERIAIS drops out
  // through the inner join.
  lista.setRecordSource(
      QStringLiteral("SELECT G.[CODIGO DO PRODUTO], G.AVALIACAO, G.[%1], G.[Média_Unitario], M.[PRODUTO E PECAS] AS Descricao%2 "
                     "FROM (SELECT I.[CODIGO DO PRODUTO], I.AVALIACAO, SUM(I.QUANTIDADE) AS [%1], "
                     "AVG(I.UNITARIO) AS [Média_Unitario]%3 "
                     "FROM COMPRAS C INNER JOIN [MOVIMENTO COMPRAS] I "
                     "ON C.[NUMERO DA NOTA] = I.[NUMERO NOTA] AND C.[NUMERO DO LOTE] = I.LOTE "
                     "WHERE C.FORNECEDOR = ? GROUP BY I.[CODIGO DO PRODUTO], I.AVALIACAO) G "
                     "INNER JOIN MATERIAIS M ON G.[CODIGO DO PRODUTO] = M.[CODIGO DO PRODUTO] "
                     "ORDER BY G.[CODIGO DO PRODUTO], G.AVALIACAO")
          .arg(aba ? QStringLiteral("QUANTIDADE") : QStringLiteral("Quant"),
               aba ? QStringLiteral(", G.certificado") : QString(),
               aba ? QStringLiteral(", MIN(I.CERTIFICADO) AS certificado") : QString()),
      {codigo});
  lista.refresh();
}

}  // namespace registers
