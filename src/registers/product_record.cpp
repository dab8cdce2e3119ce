/*
 * Moves a product between its row in MATERIAIS and the texts of a form, and guards its save and
 * its deletion. Three tables pair columns with members of FichaProduto, and the reading, the
 * number check, the column lookup and the save all walk them, so those steps agree on what maps
 * where. A save is expected to pass checaproduto and colunainvalida first, since gravaproduto
 * itself refuses just a text that is no number. Deletion locks the stock, claims the row and
 * checks again inside one transaction before it removes anything.
 */
#include "registers/product_record.h"

#include <stdexcept>

#include "common/every_company.h"
#include "common/dates.h"
#include "common/keys.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/named_rows.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/amount_boxes.h"
#include "registers/nature_record.h"
#include "registers/row_write.h"
#include "registers/stock_moves_record.h"

namespace registers {
namespace {

// The number columns, with the box text each one comes from.
struct Numero {
  const char* coluna;
  QString FichaProduto::*campo;
  // Whether the save stores the value as a db::Money amount instead of a plain floating point
  // number.
  bool dinheiro;
};
// A new number column needs its line here and nothing more to be read, checked and saved. The
// order matters to colunainvalida, which reports the first bad box in this sequence.
constexpr Numero kNumeros[] = {
    {"PENDENCIA", &FichaProduto::pendencia, false},
    {"PEDIDOS", &FichaProduto::pedidos, false},
    {"PESO UNITARIO", &FichaProduto::peso, false},
    {"QUANTIDADE", &FichaProduto::quantidade, false},
    {"QUANTIDADE MAXIMA", &FichaProduto::maxima, false},
    {"QUANTIDADE MINIMA", &FichaProduto::minima, false},
    {"QUANTIDADE DE ACUMULO", &FichaProduto::acumulo, false},
    {"VALOR UNITARIO", &FichaProduto::unitario, true},
    {"VALOR FINANCEIRO", &FichaProduto::financeiro, true},
    {"VALOR REPOSICAO", &FichaProduto::reposicao, true},
    {"LUCRO %", &FichaProduto::lucro, false},
    {"MINIMO SUGERIDO", &FichaProduto::minimo, true},
    {"VALORCUSTO", &FichaProduto::custo, true},
    {"VALOR EM DOLAR", &FichaProduto::icmsst, false},
    {"ALICOTA ICMS", &FichaProduto::icms, false},
    {"TRIBUTAVEL EM", &FichaProduto::tributavel, false},
    {"IPI", &FichaProduto::ipi, false},
};

struct Texto {
  const char* coluna;
  QString FichaProduto::*campo;
};
// The product's code is in this list too, so the save writes it along with the other texts. The
// unit and the two dates stay out because they need their own handling of null.
constexpr Texto kTextos[] = {
    {"CODIGO DO PRODUTO", &FichaProduto::codigo},
    {"PRODUTO E PECAS", &FichaProduto::produto},
    {"CODIGO FISCAL", &FichaProduto::codigofiscal},
    {"EMPENHO", &FichaProduto::empenho},
    {"CEST", &FichaProduto::cest},
    {"DESCRICAO INGLES", &FichaProduto::ingles},
    {"numero serie", &FichaProduto::serie},
    {"cc", &FichaProduto::cc},
    {"gtin", &FichaProduto::gtin},
    {"CST IBS CBS", &FichaProduto::cstibscbs},
    {"CCLASSTRIB IBS CBS", &FichaProduto::cclasstribibscbs},
    {"CATIVSN", &FichaProduto::cativsn},
    {"ORIGEM", &FichaProduto::origem},
};

struct Marca {
  const char* coluna;
  bool FichaProduto::*campo;
};
// Kept apart from the texts because the members are bool, a different pointer-to-member type.
constexpr Marca kMarcas[] = {
    {"TRIBUTAVEL EM1", &FichaProduto::substituicao},
    {"WEB", &FichaProduto::web},
    {"PAGAR COMISSAO", &FichaProduto::pagacomissao},
    {"PODE DAR DESCONTO", &FichaProduto::podedesconto},
    {"baixar", &FichaProduto::baixar},
};

// The number a box holds: an empty box is 0.
std::optional<double> numero(const QString& texto) {
  // Blanks alone count as empty too. Other texts go to numerocaixa, whose empty result marks a
  // text that is no number.
  if (texto.trimmed().isEmpty()) return 0.0;
  return numerocaixa(texto);
}

// Turns the typed text into a date to be stored. A text shorter than eight characters is taken as
// unfinished: "1/2/24" has six and gives a null, while "01/02/24" has eight and goes by what the
// reader made of it. The null keeps the date type, so the column is still bound as a date.
QVariant data(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d || !d->date().isValid() || texto.trimmed().size() < 8) return QVariant(QMetaType(QMetaType::QDate));
  return d->date();
}

QString textodata(const db::Value& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// Fills a ficha from the current row without moving the record set. The member lido is left empty,
// so a caller that wants the save to compare with the loaded row must set it.
FichaProduto fichaproduto(const db::RecordSet& rs) {
  FichaProduto f;
  for (const Texto& t : kTextos) f.*t.campo = rs[t.coluna].text();
  for (const Numero& n : kNumeros) f.*n.campo = textonumero(rs[n.coluna].variant());
  for (const Marca& m : kMarcas) f.*m.campo = rs[m.coluna].toBool();
  // A null unit leaves the member without a value, which keeps it distinct from a unit stored as
  // an empty text.
  if (!rs["UNIDADE MEDIDA"].isNull()) f.unidade = rs["UNIDADE MEDIDA"].text();
  f.datacadastro = textodata(rs["DATA CADASTRO"]);
  f.dataatualizacao = textodata(rs["DATA ATUALIZACAO"]);
  return f;
}

// A cost of 200 with a profit of 35 gives 200 * 35 / 100 = 70, and so 270. The cost is added as an
// amount, so just the profit part passes through floating point.
db::Money minimosugerido(db::Money custo, double lucro) { return custo + db::Money::fromDouble(custo.toDouble() * lucro / 100); }

double estoquelotes(const db::Connection& bnc, const QString& codigo) {
  // SUM over no rows is null in SQL, and the conversion turns that into the 0 promised for a
  // product without open batches.
  return db::toDouble(bnc.scalar(
      QStringLiteral("SELECT SUM(QUANTIDADE) FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0"),
      {codigo}));
}

void listalotes(db::DataControl& lista, const QString& codigo) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT LOTE, [NUMERO NOTA], [NOME FORNECEDOR], QUANTIDADE, [DATA LANCAMENTO], "
                                       "[VALOR DE COMPRA], CERTIFICADO FROM [LOTES DE MATERIAIS] "
                                       "WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0 ORDER BY [DATA LANCAMENTO], LOTE"),
                        {codigo});
  lista.refresh();
}

// Returns the first refusal found, so the order of the tests decides which one the user is told
// when several apply. The group must exist before the rest is looked at, because the save stores
// those same two characters as NIVEL.
RecusaProduto checaproduto(const db::Connection& bnc1, const FichaProduto& f) {
  if (company::numeroinicial(f.codigo.left(2)) > 0) return RecusaProduto::CodigoIncorreto;
  if (!nomenivel(bnc1, f.codigo.left(2))) return RecusaProduto::NivelInexistente;
  if (f.baixar && f.cc.isEmpty()) return RecusaProduto::SemCentroCusto;
  if (f.codigo.isEmpty()) return RecusaProduto::SemCodigo;
  if (f.codigo.size() != 5) return RecusaProduto::CodigoCurto;
  if (!recusaclassificacaoibscbs(f.cstibscbs, f.cclasstribibscbs).isEmpty()) return RecusaProduto::ClassificacaoIbsCbs;
  // Blank passes. The length is tested along with the range, so "8" is accepted while "9" and "10"
  // are refused.
  if (const QString o = f.origem.trimmed(); !o.isEmpty() && (o.size() != 1 || o[0] < u'0' || o[0] > u'8'))
    return RecusaProduto::Origem;
  if (!recusaatividadesimples(f.cativsn).isEmpty()) return RecusaProduto::AtividadeSimples;
  return RecusaProduto::Nenhuma;
}

const QString OrigemInvalida = QStringLiteral(
    "A Origem da mercadoria é um dígito de 0 a 8, o da tabela de origens da NF-e (1, 2, 3 e 8: importada ou com mais de 40 % "
    "de conteúdo importado); deixe-a vazia para nacional.");

// Finds the column by comparing pointers to members, with the same tables the save uses. The unit
// cannot be asked for here: its member is an optional, not a QString.
QString colunadoproduto(QString FichaProduto::*campo) {
  for (const Texto& t : kTextos)
    if (t.campo == campo) return QString::fromLatin1(t.coluna);
  for (const Numero& n : kNumeros)
    if (n.campo == campo) return QString::fromLatin1(n.coluna);
  if (campo == &FichaProduto::datacadastro) return QStringLiteral("DATA CADASTRO");
  if (campo == &FichaProduto::dataatualizacao) return QStringLiteral("DATA ATUALIZACAO");
  return {};
}

QString colunadoproduto(bool FichaProduto::*campo) {
  for (const Marca& m : kMarcas)
    if (m.campo == campo) return QString::fromLatin1(m.coluna);
  return {};
}

// Gives back the member rather than its text, so the caller can find the box to point at, and
// colunadoproduto can name its column.
QString FichaProduto::*colunainvalida(const FichaProduto& f) {
  for (const Numero& n : kNumeros)
    if (!numero(f.*n.campo)) return n.campo;
  return nullptr;
}

// Gathers all the columns before it hands them over in a single write, so a bad number found on
// the way stops the save with nothing stored.
db::RowClaim gravaproduto(const db::Connection& bnc, const FichaProduto& f) {
  Colunas c;
  for (const Texto& t : kTextos) c.emplace_back(QString::fromLatin1(t.coluna), f.*t.campo);
  for (const Numero& n : kNumeros) {
    const std::optional<double> v = numero(f.*n.campo);
    // The exception's message is the column's name, not a sentence for the user; running
    // colunainvalida beforehand avoids getting here.
    if (!v) throw std::invalid_argument(n.coluna);
    c.emplace_back(QString::fromLatin1(n.coluna), n.dinheiro ? QVariant::fromValue(db::Money::fromDouble(*v)) : QVariant(*v));
  }
  for (const Marca& m : kMarcas) c.emplace_back(QString::fromLatin1(m.coluna), f.*m.campo);
  // A ficha without a unit is written with an empty text, as the optional has nothing to give.
  c.emplace_back(QStringLiteral("UNIDADE MEDIDA"), f.unidade.value_or(QString()));
  c.emplace_back(QStringLiteral("DATA CADASTRO"), data(f.datacadastro));
  c.emplace_back(QStringLiteral("DATA ATUALIZACAO"), data(f.dataatualizacao));
  // Derived at each save and not taken from the form, so the group follows the code: "AB123" is
  // stored under "AB".
  c.emplace_back(QStringLiteral("NIVEL"), f.codigo.left(2));
  // With lido empty the write is not compared with a loaded row; with it, the returned claim tells
  // whether someone else got there first.
  return gravapelocodigo(bnc, QStringLiteral("MATERIAIS"), QStringLiteral("CODIGO DO PRODUTO"), f.codigo, c, f.lido);
}

std::optional<QString> nomenivel(const db::Connection& bnc1, const QString& nivel) {
  db::RecordSet rs = bnc1.query(QStringLiteral("SELECT * FROM [NIVEIS DE MATERIAIS] WHERE NIVEL = ?"), {nivel});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  // Taken by position, since the query selects all columns: the table's second column must remain
  // the name.
  return rs[1].text();
}

// The tests run in order and stop at the first hit. Whether the product exists is asked last, so a
// code without a product but with open batches is still answered TemLotes.
RecusaExclusao checaexclusao(const db::Connection& bnc, const QString& codigo) {
  // Whether one row is there, read by the product's index.
  const auto existe = [&](const QString& sql) { return db::anyRow(bnc.database(), bnc.catalog(), sql + QStringLiteral(" LIMIT 1"), {codigo}); };
  if (existe(QStringLiteral("SELECT 1 FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0")))
    return RecusaExclusao::TemLotes;
  if (existe(QStringLiteral("SELECT 1 FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ?") +
             common::semfiltro(common::TodasEmpresas::CadastroEmUso).sql))
    return RecusaExclusao::TemMovimento;
  if (!existe(QStringLiteral("SELECT 1 FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"))) return RecusaExclusao::SemProduto;
  return RecusaExclusao::Nenhuma;
}

RecusaExclusao excluiproduto(const db::Connection& bnc, const QString& codigo, const std::optional<db::LoadedRow>& lido,
                             db::RowClaim* conflito) {
  db::Transaction tx(bnc.database());
  // Taken before the checks below, so the stock they look at cannot be changed by another holder
  // of this lock between check and deletion.
  travaestoque(bnc, codigo);
  const db::RowClaim c = reclamaexclusao(bnc, QStringLiteral("MATERIAIS"), QStringLiteral("CODIGO DO PRODUTO"), codigo, lido);
  // Filled in for a free claim as well, so a caller that passed the pointer can read it whatever
  // the outcome.
  if (conflito) *conflito = c;
  if (!c.free()) return RecusaExclusao::Conflito;
  const RecusaExclusao r = checaexclusao(bnc, codigo);
  // This return, like the other refusals, leaves before the commit, so the transaction ends with
  // no deletion made.
  if (r != RecusaExclusao::Nenhuma) return r;
  // Whatever else the schema says names a product (its purchase lines),
  // and a batch of its that a stock movement names.
  const db::ColumnValues produto{{QStringLiteral("CODIGO DO PRODUTO"), codigo}};
  // The first test looks for rows elsewhere that name the product, the second for rows that would
  // have to stay though their parent goes. Either one is reported as TemMovimento, for lack of a
  // refusal of its own.
  if (!db::namingsOf(bnc.database(), bnc.catalog(), QStringLiteral("MATERIAIS"), produto).isEmpty() ||
      !db::keptRowsDeletedWith(bnc.database(), bnc.catalog(), QStringLiteral("MATERIAIS"), produto).empty())
    return RecusaExclusao::TemMovimento;
  // Its emptied batches go with it.
  bnc.execute(QStringLiteral("DELETE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ?"), {codigo});
  // After the batches, so that no statement leaves a batch naming a product that is gone.
  bnc.execute(QStringLiteral("DELETE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo});
  tx.commit();
  return r;
}

QString textodarecusa(RecusaExclusao r) {
  // Without a default, a compiler that warns about switches can point out a refusal added to the
  // enum and forgotten here.
  switch (r) {
    case RecusaExclusao::TemLotes:
      return QStringLiteral("Você Não Pode Excluir Este Produto pois ele ainda possui Lotes em Estoque!");
    case RecusaExclusao::TemMovimento:
      return QStringLiteral("Você Não Pode Excluir Este Produto pois possui Movimento de Estoque!");
    case RecusaExclusao::Nenhuma:
    case RecusaExclusao::SemProduto:
    case RecusaExclusao::Conflito:
      break;
  }
  return {};
}

void preenchecest(const db::Connection& bnc) {
  // Keeps the usual call down to one count. The test looks at the products alone, so NCM codes
  // without a CEST do not start the fill by themselves.
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE CEST IS NULL"))) == 0) return;
  db::Transaction tx(bnc.database());
  // One NCM code may have several CEST in the list, and MIN makes the choice the same on each run.
  // EXISTS leaves out the codes the list lacks, which would otherwise be rewritten with null.
  bnc.execute(
      QStringLiteral("UPDATE NCM SET cest = (SELECT MIN(c.cest) FROM CEST c WHERE c.NCM = NCM.codigo) "
                     "WHERE cest IS NULL AND EXISTS (SELECT 1 FROM CEST c WHERE c.NCM = NCM.codigo)"));
  // Goes to the reference list directly, through the NCM code held in EMPENHO, and so does not
  // depend on the update of NCM above.
  bnc.execute(
      QStringLiteral("UPDATE MATERIAIS SET CEST = (SELECT MIN(c.cest) FROM CEST c WHERE c.NCM = MATERIAIS.EMPENHO) "
                     "WHERE CEST IS NULL AND EXISTS (SELECT 1 FROM CEST c WHERE c.NCM = MATERIAIS.EMPENHO)"));
  tx.commit();
}

}  // namespace registers
