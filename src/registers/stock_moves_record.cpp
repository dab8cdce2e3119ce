#include "registers/stock_moves_record.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/locks.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace registers {
namespace {

// Rows inserted a block of them per statement: few round trips for many rows.
void insereemblocos(const db::Connection& bnc, const QString& cabeca, const QString& linha,
                    const std::vector<db::Params>& linhas) {
  constexpr size_t PorInsercao = 40;
  for (size_t i = 0; i < linhas.size(); i += PorInsercao) {
    const size_t n = std::min(PorInsercao, linhas.size() - i);
    db::Params params;
    for (size_t j = i; j < i + n; ++j) params += linhas[j];
    bnc.execute(cabeca + QStringList(qsizetype(n), linha).join(QStringLiteral(", ")), params);
  }
}

// A quantity compared with what a batch holds: a difference below this is
// the rounding of the floating-point figures, not more than the batch holds.
constexpr double Folga = 1e-9;

}  // namespace

void travaestoque(const db::Connection& bnc, const QString& produto) { travaestoque(bnc, QStringList{produto}); }

void travaestoque(const db::Connection& bnc, const QStringList& produtos) {
  db::Database& d = bnc.database();
  if (!d.inTransaction()) throw db::DbError(db::err::CommandError, QStringLiteral("estoque fora de uma transação"));
  QStringList codigos;
  QSet<QString> vistos;
  for (const QString& p : produtos) {
    const QString c = p.trimmed().toUpper();
    if (!vistos.contains(c)) {
      vistos.insert(c);
      codigos << c;
    }
  }
  // The products in the order the database sorts their codes (text without
  // regard to case, in its collation), the order of every road that walks
  // its lines by code: two roads locking the same products never wait on
  // each other crosswise. The embedded database serialises its writers and
  // takes no such locks.
  if (d.backend() == db::Backend::Postgres && codigos.size() > 1) {
    const db::Rows r = d.selectNative(QStringLiteral("SELECT c FROM (VALUES %1) AS v(c) ORDER BY lower(c)")
                                          .arg(QStringList(codigos.size(), QStringLiteral("(CAST(? AS text))")).join(u',')),
                                      db::Params(codigos.cbegin(), codigos.cend()));
    codigos.clear();
    for (const QVariant& v : r.values) codigos << v.toString();
  }
  QStringList nomes;
  for (const QString& c : std::as_const(codigos)) nomes << QStringLiteral("estoque.%1").arg(c);
  db::lockUntilCommit(d, nomes);
}

std::optional<LoteDisponivel> lotemaisantigo(const db::Connection& bnc, const QString& produto) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT LOTE, QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? "
                               "AND QUANTIDADE > 0 ORDER BY [DATA LANCAMENTO] LIMIT 1"),
                {produto});
  if (rs.count() == 0) return std::nullopt;
  return LoteDisponivel{rs["LOTE"].text(), rs["QUANTIDADE"].toDouble()};
}

std::optional<double> saldodolote(const db::Connection& bnc, const QString& produto, const QString& lote) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? "
                                                    "AND QUANTIDADE > 0 AND LOTE = ? ORDER BY [DATA LANCAMENTO] LIMIT 1"),
                                     {produto, lote});
  if (rs.count() == 0) return std::nullopt;
  return rs["QUANTIDADE"].toDouble();
}

std::optional<LinhaLote> lelote(const db::Connection& bnc, const QString& produto, const QString& lote, EscolhaLote escolha) {
  if (lote.isEmpty()) return std::nullopt;
  const QString comsaldo = escolha == EscolhaLote::Disponivel ? QStringLiteral(" AND QUANTIDADE > 0") : QString();
  const db::Rows r = bnc.database().select(bnc.catalog(),
                                           QStringLiteral("SELECT [__chave], QUANTIDADE FROM [LOTES DE MATERIAIS] "
                                                          "WHERE [CODIGO DO PRODUTO] = ? AND LOTE = ?%1 "
                                                          "ORDER BY [DATA LANCAMENTO], [__chave] LIMIT 1")
                                               .arg(comsaldo),
                                           {produto, lote});
  if (r.rowCount == 0) return std::nullopt;
  return LinhaLote{db::toInteger(r.values[0]), db::toDouble(r.values[1])};
}

void mudalote(const db::Connection& bnc, qint64 chave, double delta) {
  bnc.execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + ? WHERE [__chave] = ?"),
              {delta, chave});
}

void mudalotes(const db::Connection& bnc, std::vector<MudancaDeLote> l) {
  // Rows of equal deltas (an emptied batch of 1, of 2...) share a statement:
  // on the server all of them, their keys bound as one array (bigint[], in
  // the dialect's words).
  const bool servidor = bnc.database().backend() == db::Backend::Postgres;
  const size_t PorBloco = servidor ? l.size() : 500;
  std::stable_sort(l.begin(), l.end(), [](const MudancaDeLote& a, const MudancaDeLote& b) { return a.delta < b.delta; });
  for (size_t i = 0; i < l.size();) {
    size_t fim = i;
    while (fim < l.size() && fim - i < PorBloco && l[fim].delta == l[i].delta) ++fim;
    const QString muda =
        QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + ?, movimentado = TRUE WHERE [__chave] IN ");
    if (servidor) {
      QString chaves;
      chaves.reserve(qsizetype(fim - i) * 8 + 2);
      chaves += u'{';
      for (size_t j = i; j < fim; ++j) {
        if (j > i) chaves += u',';
        chaves += QString::number(l[j].chave);
      }
      chaves += u'}';
      bnc.execute(muda + QStringLiteral("(SELECT unnest(CAST(? AS _int8)))"), {l[i].delta, chaves});
      i = fim;
      continue;
    }
    db::Params params{l[i].delta};
    for (size_t j = i; j < fim; ++j) params << l[j].chave;
    bnc.execute(muda + u'(' + db::placeholders(qsizetype(fim - i)) + u')', params);
    i = fim;
  }
}

void gravalote(const db::Connection& bnc, const NovoLote& l) {
  bnc.execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [NUMERO NOTA], [CODIGO DO PRODUTO], FORNECEDOR, "
                             "[NOME FORNECEDOR], QUANTIDADE, [DATA LANCAMENTO], [VALOR DE COMPRA], CERTIFICADO) "
                             "VALUES (?, ?, ?, ?, ?, ?, NOW(), ?, ?)"),
              {l.lote, l.nota, l.produto, l.fornecedor, l.nomefornecedor.left(40), l.quantidade, l.compra, l.certificado});
}

void excluilotesdonivel(const db::Connection& bnc, const QString& nivel) {
  // Both sides in upper case: a function's result keeps no column collation.
  const QString donivel = QStringLiteral("UPPER(SUBSTR([CODIGO DO PRODUTO], 1, 2)) = UPPER(?)");
  db::Transaction tr(bnc.database());
  // The group's products, with batches or a stock row, locked as every
  // stock road locks them before their batches go: a move of one of them
  // on another station ends first, and none starts until the caller's
  // transaction ends.
  QStringList produtos;
  for (const QString& tabela : {QStringLiteral("LOTES DE MATERIAIS"), QStringLiteral("MATERIAIS")}) {
    const db::RecordSet rs =
        bnc.query(QStringLiteral("SELECT DISTINCT [CODIGO DO PRODUTO] FROM [%1] WHERE %2").arg(tabela, donivel), {nivel});
    for (int i = 0; i < rs.count(); ++i) produtos << db::toText(rs.valueAt(i, 0));
  }
  if (!produtos.isEmpty()) travaestoque(bnc, produtos);
  bnc.execute(QStringLiteral("DELETE FROM [LOTES DE MATERIAIS] WHERE ") + donivel, {nivel});
  tr.commit();
}

namespace {

// The SET list of a stock write and its values, the products' codes left
// to the caller.
std::pair<QString, db::Params> colunasdeestoque(const Estoque& e) {
  QString colunas = QStringLiteral("QUANTIDADE = ?");
  db::Params p{e.quantidade};
  if (e.acumulo) {
    colunas += QStringLiteral(", [QUANTIDADE DE ACUMULO] = ?");
    p << *e.acumulo;
  }
  if (e.pendencia) {
    colunas += QStringLiteral(", PENDENCIA = ?");
    p << *e.pendencia;
  }
  if (e.transferido) colunas += QStringLiteral(", TRANSFERIDO = TRUE");
  return {colunas, p};
}

}  // namespace

void gravaestoque(const db::Connection& bnc, const Estoque& e) { gravaestoques(bnc, {e}); }

void gravaestoques(const db::Connection& bnc, const std::vector<Estoque>& l) {
  constexpr qsizetype PorBloco = 100;
  struct Grupo {
    QString colunas;
    db::Params valores;
    QStringList produtos;
  };
  std::vector<Grupo> grupos;
  for (const Estoque& e : l) {
    auto [colunas, valores] = colunasdeestoque(e);
    // The same values, of the same types: a value is bound as it is given.
    const auto iguais = [&valores](const db::Params& v) {
      for (qsizetype i = 0; i < v.size(); ++i)
        if (v[i].metaType() != valores[i].metaType() || v[i] != valores[i]) return false;
      return true;
    };
    auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& x) { return x.colunas == colunas && iguais(x.valores); });
    if (g == grupos.end()) g = grupos.insert(grupos.end(), {std::move(colunas), std::move(valores), {}});
    g->produtos << e.produto;
  }
  for (const Grupo& g : grupos)
    for (qsizetype i = 0; i < g.produtos.size(); i += PorBloco) {
      const QStringList bloco = g.produtos.mid(i, PorBloco);
      bnc.execute(QStringLiteral("UPDATE MATERIAIS SET %1 WHERE [CODIGO DO PRODUTO] IN (%2)")
                      .arg(g.colunas, db::placeholders(bloco.size())),
                  g.valores + db::Params(bloco.cbegin(), bloco.cend()));
    }
}

void gravaestoque(const db::Connection& bnc, const QString& produto, double quantidade, std::optional<double> acumulo) {
  Estoque e{.produto = produto, .quantidade = quantidade};
  if (acumulo) e.acumulo = *acumulo;
  gravaestoque(bnc, e);
}

QString baixadepeca() { return QStringLiteral("peça"); }
QString baixadelista() { return QStringLiteral("lista"); }
QString baixadenota() { return QStringLiteral("nota"); }
QString baixadodiario() { return QStringLiteral("diário"); }

QString chavedanota(int tiponota, const QString& cnpj, const QString& numero, const QString& produto, const QString& lote) {
  // Parts joined by a character none of them holds.
  const QString tipo = QString::number(tiponota);
  QString k;
  k.reserve(tipo.size() + cnpj.size() + numero.size() + produto.size() + lote.size() + 4);
  k += tipo;
  for (const QString* parte : {&cnpj, &numero, &produto, &lote}) {
    k += QChar(0x1f);
    k += *parte;
  }
  return k;
}

QString chavedodiario(const QString& produto, const QString& lote) { return produto + QChar(0x1f) + lote; }

namespace {

// The movement's columns, in the order of their values below.
constexpr const char* kColunas[] = {
    "[CODIGO DO PRODUTO]", "[NUMERO DA NOTA]", "[DATA DO RECEBIMENTO]", "[DATA DO LANCAMENTO]", "[DESTINO/ORIGEM]",
    "[NOME DESTINO]", "[TIPO MOVIMENTO]", "QUANTIDADE", "[CUSTO MEDIO]", "LOTE", "[CENTRO DE CUSTO]", "ESTOQUE",
    "ACUMULO", "TRANSFERIDO", "[PREÇO DE COMPRA]", "EQUIPAMENTO", "tipo", "CAPACIDADE", "[Icms subst]", "[tipo nota]",
    "[cnpj nota]", "[baixa de]", "[baixa chave]", "[baixa vez]", "devolve", "devolvido"};
constexpr qsizetype kTotalDeColunas = qsizetype(std::size(kColunas));

// The head of a movement's INSERT, up to its values.
const QString& cabecamovimento() {
  static const QString cabeca = [] {
    QStringList nomes;
    for (const char* c : kColunas) nomes << QString::fromUtf8(c);
    return QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] (%1) ").arg(nomes.join(QStringLiteral(", ")));
  }();
  return cabeca;
}

// The row's values, a column each, given to `f` bound or as the text the
// statement writes (`texto`): the server's now where it names no posting
// moment. A named write-off has had nothing back yet.
template <typename F>
void cadavalor(const Movimento& m, F&& f) {
  auto dinheiro = [](const std::optional<db::Money>& v) { return v ? QVariant::fromValue(*v) : QVariant(); };
  const auto semtexto = [] { return QVariant(QMetaType(QMetaType::QString)); };
  f(m.produto, nullptr);
  f(m.nota, nullptr);
  f(QVariant(m.recebimento), nullptr);
  if (m.lancamento)
    f(QVariant(*m.lancamento), nullptr);
  else
    f(QVariant(), "NOW()");
  f(m.destino, nullptr);
  f(m.nome, nullptr);
  f(m.tipo, nullptr);
  f(m.quantidade, nullptr);
  f(dinheiro(m.custo), nullptr);
  f(m.lote, nullptr);
  f(m.ccusto, nullptr);
  f(QVariant(m.estoque), nullptr);
  f(QVariant(m.acumulo), nullptr);
  f(QVariant(), "TRUE");
  f(dinheiro(m.compra), nullptr);
  f(QVariant(m.equipamento), nullptr);
  f(QVariant(m.tipoitem), nullptr);
  f(QVariant(m.capacidade), nullptr);
  f(dinheiro(m.icmssubst), nullptr);
  f(QVariant(m.tiponota), nullptr);
  f(QVariant(m.cnpjnota), nullptr);
  f(m.baixa ? QVariant(m.baixa->de) : semtexto(), nullptr);
  f(m.baixa ? QVariant(m.baixa->chave) : semtexto(), nullptr);
  f(m.baixa ? QVariant(m.baixa->vez) : QVariant(QMetaType(QMetaType::Int)), nullptr);
  f(m.devolve ? QVariant(*m.devolve) : QVariant(QMetaType(QMetaType::LongLong)), nullptr);
  f(m.baixa ? QVariant(0.0) : QVariant(QMetaType(QMetaType::Double)), nullptr);
}

// A column's value: bound, or written in the statement (`texto`).
struct Valor {
  QVariant v;
  const char* texto = nullptr;
};

// The row's values, as a block of rows compares them.
std::vector<Valor> valoresdomovimento(const Movimento& m) {
  std::vector<Valor> l;
  l.reserve(size_t(kTotalDeColunas));
  cadavalor(m, [&l](QVariant&& v, const char* texto) { l.push_back({std::move(v), texto}); });
  return l;
}

// A row's place-holders, which only whether it names its posting moment
// changes.
const QString& formadalinha(bool comdata) {
  static const std::array<QString, 2> formas = [] {
    std::array<QString, 2> f;
    for (const bool c : {false, true}) {
      Movimento m;
      if (c) m.lancamento = QDateTime();
      QStringList marcas;
      cadavalor(m, [&marcas](QVariant&&, const char* texto) {
        marcas << (texto ? QString::fromLatin1(texto) : QStringLiteral("?"));
      });
      f[size_t(c)] = u'(' + marcas.join(QStringLiteral(", ")) + u')';
    }
    return f;
  }();
  return formas[size_t(comdata)];
}

// The row's bound values and its place-holders.
std::pair<db::Params, QString> linhamovimento(const Movimento& m) {
  db::Params p;
  p.reserve(kTotalDeColunas);
  cadavalor(m, [&p](QVariant&& v, const char* texto) {
    if (!texto) p.append(std::move(v));
  });
  return {p, formadalinha(m.lancamento.has_value())};
}

// Two values the database is given alike: written alike in the statement,
// or bound of the same type and value (a null is not an empty text); other
// types are told apart.
bool iguais(const Valor& a, const Valor& b) {
  if (a.texto || b.texto) return a.texto && b.texto && std::strcmp(a.texto, b.texto) == 0;
  if (a.v.metaType() != b.v.metaType() || db::isNull(a.v) != db::isNull(b.v)) return false;
  if (db::isNull(a.v)) return true;
  switch (a.v.metaType().id()) {
    case QMetaType::QString:
      return *static_cast<const QString*>(a.v.constData()) == *static_cast<const QString*>(b.v.constData());
    case QMetaType::Double:
      return a.v.toDouble() == b.v.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong:
      return a.v.toLongLong() == b.v.toLongLong();
    default:
      return false;
  }
}

// A block of rows per statement that binds once each value all the
// block's rows share and row by row only those that differ: the database
// converts every value bound, which costs as much as the rows' writes where
// most of the values repeat, as a note's write-offs' do. The rows go in the
// order given. On the server each column that differs is bound once, as an
// array of its rows' values read back into the column's type, so that the
// block is one statement of a few values, however many its rows; where a
// value is not bound, or not of a type an array takes, its rows go as a
// list of values, which takes each column's type from its first row, given
// it here.
void insereagrupados(const db::Connection& bnc, const std::vector<std::vector<Valor>>& linhas) {
  const bool servidor = bnc.database().backend() == db::Backend::Postgres;
  constexpr size_t PorLista = 250;
  const size_t PorInsercao = servidor ? 10000 : PorLista;
  // Each column's type as the table declares it.
  QStringList tipos;
  if (servidor) {
    const db::TableDef& tabela = db::declaredTable(bnc.catalog(), QStringLiteral("MOVIMENTO ESTOQUE"));
    for (const char* c : kColunas) {
      QString nome = QString::fromUtf8(c);
      if (nome.startsWith(u'[')) nome = nome.mid(1, nome.size() - 2);
      const db::ColumnDef* coluna = tabela.column(nome);
      tipos << db::typeName(db::Backend::Postgres, coluna ? coluna->type : db::ColumnType::Text);
    }
  }
  // The rows from the `i`th, `n` of them; `comarrays`: as arrays where it can.
  std::function<void(size_t, size_t, bool)> grava = [&](size_t i, size_t n, bool comarrays) {
    std::vector<qsizetype> variam;
    QStringList lista;
    db::Params params;
    for (qsizetype c = 0; c < kTotalDeColunas; ++c) {
      const Valor& primeiro = linhas[i][size_t(c)];
      bool varia = false;
      for (size_t j = i + 1; j < i + n && !varia; ++j) varia = !iguais(linhas[j][size_t(c)], primeiro);
      if (varia) {
        variam.push_back(c);
        lista << QStringLiteral("v.column%1").arg(variam.size());
      } else if (primeiro.texto) {
        lista << QString::fromLatin1(primeiro.texto);
      } else {
        lista << QStringLiteral("?");
        params << primeiro.v;
      }
    }
    QString sql = cabecamovimento() + QStringLiteral("SELECT ") + lista.join(QStringLiteral(", "));
    if (variam.empty()) {
      bnc.execute(sql, params);
      return;
    }
    // On the server, each column that differs as one array.
    if (comarrays) {
      db::Params arrays;
      QStringList colunas;
      for (qsizetype c : variam) {
        QString a;
        a.reserve(qsizetype(n) * 12);
        a += u'{';
        for (size_t j = i; j < i + n && !a.isNull(); ++j) {
          const Valor& v = linhas[j][size_t(c)];
          if (j > i) a += u',';
          if (v.texto || !db::appendArrayElement(a, v.v)) a = QString();
        }
        if (a.isNull()) break;
        a += u'}';
        arrays << a;
        // text[], in the dialect's words; unnests side by side in a list go
        // row by row together.
        colunas << QStringLiteral("unnest(CAST(? AS _text)) AS column%1").arg(colunas.size() + 1);
      }
      if (arrays.size() == qsizetype(variam.size())) {
        // The text of each element read as its column's type.
        QStringList lidas;
        for (qsizetype k = 0; k < lista.size(); ++k) lidas << lista[k];
        for (size_t k = 0; k < variam.size(); ++k)
          lidas[variam[k]] = QStringLiteral("CAST(v.column%1 AS %2)").arg(k + 1).arg(tipos[variam[k]]);
        bnc.execute(cabecamovimento() + QStringLiteral("SELECT ") + lidas.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM (SELECT %1) AS v").arg(colunas.join(QStringLiteral(", "))),
                    params + arrays);
        return;
      }
      // A list of values binds each value: blocks of a size the server takes.
      for (size_t k = i; k < i + n; k += PorLista) grava(k, std::min(PorLista, i + n - k), false);
      return;
    }
    QStringList tuplas;
    for (size_t j = i; j < i + n; ++j) {
      QStringList marcas;
      for (qsizetype c : variam) {
        const Valor& v = linhas[j][size_t(c)];
        const QString marca = v.texto ? QString::fromLatin1(v.texto) : QStringLiteral("?");
        marcas << (j == i && servidor ? QStringLiteral("CAST(%1 AS %2)").arg(marca, tipos[c]) : marca);
        if (!v.texto) params << v.v;
      }
      tuplas << u'(' + marcas.join(QStringLiteral(", ")) + u')';
    }
    sql += QStringLiteral(" FROM (VALUES %1) AS v").arg(tuplas.join(QStringLiteral(", ")));
    bnc.execute(sql, params);
  };
  for (size_t i = 0; i < linhas.size(); i += PorInsercao) grava(i, std::min(PorInsercao, linhas.size() - i), servidor);
}

// What a give-back returns is added to what its write-off has had back:
// the database refuses it beyond what the write-off took (a remainder
// below the rounding of the figures closes it exactly). A note's
// write-off hands its note (number, kind and company) to the give-back,
// so that the note's road counts it whatever road gave it back.
void devolvenabaixa(const db::Connection& bnc, Movimento& m) {
  const db::Rows r = bnc.database().select(
      bnc.catalog(),
      QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET devolvido = CASE WHEN devolvido + ? > QUANTIDADE AND "
                     "devolvido + ? <= QUANTIDADE + ? THEN QUANTIDADE ELSE devolvido + ? END "
                     "WHERE id = ? AND devolvido IS NOT NULL RETURNING [NUMERO DA NOTA], [tipo nota], [cnpj nota]"),
      {m.quantidade, m.quantidade, Folga, m.quantidade, *m.devolve});
  if (r.rowCount != 1)
    throw db::DbError(db::err::CommandError, QStringLiteral("a baixa %1 que a devolução nomeia não está no estoque").arg(*m.devolve));
  if (db::isNull(r.values.at(1))) return;
  m.nota = db::toText(r.values.at(0));
  m.tiponota = r.values.at(1);
  m.cnpjnota = r.values.at(2);
}

// On the server, a block of a product's lots as a list of values the
// statement joins, typed as the column compares: the server then chooses
// between finding each lot by the index and reading the product's lots
// once, which costs far less when the block is most of them (a note's line
// that empties them all); a list of place-holders it finds lot by lot.
// The list's length is the statement's own: an array bound in its place
// is planned, once the statement is reused, for no length, lot by lot.
void marcanoservidor(const db::Connection& bnc, const QString& produto, const QStringList& lotes) {
  QStringList valores(lotes.size(), QStringLiteral("(?)"));
  valores.front() = QStringLiteral("(CAST(? AS ext.citext))");
  const QString catalogo = bnc.catalog().toLower();
  const QSet<QString> tocados{catalogo};
  bnc.database().executeNative(
      QStringLiteral("UPDATE %1.\"lotes de materiais\" SET movimentado = TRUE WHERE COALESCE(movimentado, FALSE) = FALSE "
                     "AND \"codigo do produto\" = CAST(? AS ext.citext) AND lote IN (SELECT column1 FROM (VALUES %2) AS v)")
          .arg(db::quoteIdentifier(catalogo), valores.join(QStringLiteral(", "))),
      db::Params{produto} + db::Params(lotes.cbegin(), lotes.cend()), &tocados);
}

// The lots the movements name, each product and lot once, marked as named:
// a product's lots a block of them per statement, found by the product's
// index on its lots' numbers.
void marcalotes(const db::Connection& bnc, const std::vector<const Movimento*>& l) {
  // On the server, all the lots of a write-off of many in one block.
  const qsizetype PorBloco = bnc.database().backend() == db::Backend::Postgres ? 10000 : 500;
  QSet<QString> vistos;
  // Each product as first written, with its lots, in the order they come.
  std::vector<std::pair<QString, QStringList>> produtos;
  QHash<QString, size_t> doproduto;
  for (const Movimento* m : l) {
    if (m->lote.trimmed().isEmpty() || m->produto.isEmpty()) continue;
    const QString p = m->produto.toCaseFolded();
    const QString k = p + QChar(0) + m->lote.toCaseFolded();
    if (vistos.contains(k)) continue;
    vistos.insert(k);
    auto em = doproduto.constFind(p);
    if (em == doproduto.constEnd()) {
      em = doproduto.insert(p, produtos.size());
      produtos.push_back({m->produto, {}});
    }
    produtos[*em].second << m->lote;
  }
  const bool servidor = bnc.database().backend() == db::Backend::Postgres;
  for (const auto& [produto, lotes] : produtos)
    for (qsizetype i = 0; i < lotes.size(); i += PorBloco) {
      const QStringList bloco = lotes.mid(i, PorBloco);
      if (servidor) {
        marcanoservidor(bnc, produto, bloco);
        continue;
      }
      bnc.execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET movimentado = TRUE WHERE COALESCE(movimentado, FALSE) = FALSE "
                                 "AND [CODIGO DO PRODUTO] = ? AND LOTE IN (%1)")
                      .arg(db::placeholders(bloco.size())),
                  db::Params{produto} + db::Params(bloco.cbegin(), bloco.cend()));
    }
}

}  // namespace

void gravamovimentos(const db::Connection& bnc, const std::vector<Movimento>& movimentos) {
  // The give-backs as their write-offs name them.
  std::vector<Movimento> devolucoes;
  for (const Movimento& m : movimentos)
    if (m.devolve) devolvenabaixa(bnc, devolucoes.emplace_back(m));
  std::vector<Movimento> copia;
  if (!devolucoes.empty()) {
    copia.reserve(movimentos.size());
    size_t d = 0;
    for (const Movimento& m : movimentos) copia.push_back(m.devolve ? std::move(devolucoes[d++]) : m);
  }
  const std::vector<Movimento>& l = devolucoes.empty() ? movimentos : copia;
  std::vector<const Movimento*> todos;
  for (const Movimento& m : l) todos.push_back(&m);
  // One statement shape for the rows with a posting moment, one for those
  // without.
  for (const bool comdata : {false, true}) {
    std::vector<std::vector<Valor>> valores;
    for (const Movimento& m : l)
      if (m.lancamento.has_value() == comdata) valores.push_back(valoresdomovimento(m));
    if (!valores.empty()) insereagrupados(bnc, valores);
  }
  marcalotes(bnc, todos);
}

qint64 gravamovimento(const db::Connection& bnc, const Movimento& movimento) {
  Movimento m = movimento;
  if (m.devolve) devolvenabaixa(bnc, m);
  const auto [p, marcas] = linhamovimento(m);
  const qint64 id =
      db::toInteger(bnc.scalar(cabecamovimento() + QStringLiteral("VALUES ") + marcas + QStringLiteral(" RETURNING id"), p));
  marcalotes(bnc, {&m});
  return id;
}

namespace {

// A column's place among the movement's values.
qsizetype colunademovimento(const char* nome) {
  for (qsizetype c = 0; c < kTotalDeColunas; ++c)
    if (std::strcmp(kColunas[c], nome) == 0) return c;
  return -1;
}

// A table of the connection's catalog, as the backend names it.
QString tabelanativa(const db::Connection& bnc, const QString& tabela) {
  return db::quoteIdentifier(bnc.catalog().toLower()) + u'.' + db::quoteIdentifier(tabela);
}

}  // namespace

void gravamovimentosdoslotes(const db::Connection& bnc, const Esvaziamento& e) {
  if (e.chaves.empty()) return;
  const bool servidor = bnc.database().backend() == db::Backend::Postgres;
  static const qsizetype quantidade = colunademovimento("QUANTIDADE"), lote = colunademovimento("LOTE"),
                         estoque = colunademovimento("ESTOQUE"), acumulo = colunademovimento("ACUMULO"),
                         chave = colunademovimento("[baixa chave]");
  // The lots' keys as one value, with their places: an array on the
  // server, a JSON array embedded.
  QByteArray numeros;
  numeros.reserve(qsizetype(e.chaves.size()) * 21 + 2);
  numeros += servidor ? '{' : '[';
  for (size_t i = 0; i < e.chaves.size(); ++i) {
    if (i > 0) numeros += ',';
    char numero[24];
    numeros.append(numero, std::to_chars(numero, numero + sizeof numero, e.chaves[i]).ptr - numero);
  }
  numeros += servidor ? '}' : ']';
  const QString chaves = QString::fromLatin1(numeros);
  const QString ordem = servidor ? QStringLiteral("k.n") : QStringLiteral("k.key");
  // What the lots up to each hold, added one after the other from the first.
  const QString tomado =
      QStringLiteral("SUM(l.quantidade) OVER (ORDER BY %1 ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)").arg(ordem);
  const QString numero = servidor ? QStringLiteral("CAST(? AS double precision)") : QStringLiteral("?");
  QStringList colunas, lista;
  db::Params params;
  qsizetype c = 0;
  cadavalor(e.modelo, [&](QVariant&& v, const char* texto) {
    QString nome = QString::fromUtf8(kColunas[c]);
    if (nome.startsWith(u'[')) nome = nome.mid(1, nome.size() - 2);
    colunas << db::quoteIdentifier(nome);
    if (c == quantidade) {
      lista << QStringLiteral("l.quantidade");
    } else if (c == lote) {
      lista << QStringLiteral("l.lote");
    } else if (c == estoque || c == acumulo) {
      lista << numero + (c == estoque ? QStringLiteral(" - ") : QStringLiteral(" + ")) + tomado;
      params << v;
    } else if (c == chave) {
      lista << (servidor ? QStringLiteral("CAST(? AS text) || l.lote") : QStringLiteral("? || l.lote"));
      params << v;
    } else if (texto) {
      lista << QString::fromLatin1(texto);
    } else {
      lista << QStringLiteral("?");
      params << v;
    }
    ++c;
  });
  params << chaves;
  const QString lotes = tabelanativa(bnc, QStringLiteral("LOTES DE MATERIAIS"));
  const QString origem = servidor ? QStringLiteral(
                                        "unnest(CAST(? AS bigint[])) WITH ORDINALITY AS k(chave, n) JOIN %1 AS l "
                                        "ON l.__chave = k.chave")
                                        .arg(lotes)
                                  : QStringLiteral("json_each(?) AS k JOIN %1 AS l ON l.__chave = k.value").arg(lotes);
  // Embedded, the JSON array is read as a table of the connection's main
  // database.
  QSet<QString> tocados{bnc.catalog().toLower()};
  if (!servidor) tocados.insert(QStringLiteral("main"));
  const qint64 escritos =
      bnc.database().executeNative(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY %5")
                                       .arg(tabelanativa(bnc, QStringLiteral("MOVIMENTO ESTOQUE")),
                                            colunas.join(QStringLiteral(", ")), lista.join(QStringLiteral(", ")), origem, ordem),
                                   params, &tocados);
  if (escritos != qsizetype(e.chaves.size()))
    throw db::DbError(db::err::CommandError, QStringLiteral("os lotes do produto %1 não são os lidos").arg(e.produto));
}

void esvazialotes(const db::Connection& bnc, const Esvaziamento& e) {
  if (e.chaves.empty()) return;
  const qint64 n = qint64(e.chaves.size());
  // The product's lots holding none that share a number with one emptied
  // are named as well; a product whose every lot holds stock has none.
  const qint64 todos = db::toInteger(
      bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ?"), {e.produto}));
  if (todos > n)
    bnc.execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET movimentado = TRUE WHERE [CODIGO DO PRODUTO] = ? AND "
                               "COALESCE(movimentado, FALSE) = FALSE AND COALESCE(QUANTIDADE, 0) <= 0 AND LOTE IN "
                               "(SELECT LOTE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0)"),
                {e.produto, e.produto});
  // What each holds less all it holds: nothing.
  if (bnc.execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = ?, movimentado = TRUE "
                                 "WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0"),
                  {0.0, e.produto}) != n)
    throw db::DbError(db::err::CommandError, QStringLiteral("os lotes do produto %1 não são os lidos").arg(e.produto));
}

std::vector<BaixaFeita> baixasemaberto(const db::Connection& bnc, const QString& de, const QString& chave) {
  const db::Rows r = bnc.database().select(
      bnc.catalog(),
      QStringLiteral("SELECT id, [CODIGO DO PRODUTO], LOTE, [CENTRO DE CUSTO], QUANTIDADE, devolvido FROM [MOVIMENTO ESTOQUE] "
                     "WHERE [baixa de] = ? AND [baixa chave] = ? AND devolvido IS NOT NULL AND devolvido < QUANTIDADE "
                     "ORDER BY id DESC"),
      {de, chave});
  std::vector<BaixaFeita> l;
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = &r.values[size_t(i) * 6];
    l.push_back(
        {db::toInteger(v[0]), db::toText(v[1]), db::toText(v[2]), db::toText(v[3]), db::toDouble(v[4]), db::toDouble(v[5])});
  }
  return l;
}

int proximavez(const db::Connection& bnc, const QString& de, const QString& chave) {
  return int(db::toInteger(bnc.scalar(
             QStringLiteral(
                 "SELECT COALESCE(MAX([baixa vez]), 0) FROM [MOVIMENTO ESTOQUE] WHERE [baixa de] = ? AND [baixa chave] = ?"),
             {de, chave}))) +
         1;
}

void identificabaixas(db::Database& d, const QString& de, const QString& chave, const std::vector<MovimentoAntigo>& l,
                      int primeiravez) {
  BaixasIdentificadas b;
  identificabaixas(b, de, chave, l, primeiravez);
  escrevebaixas(d, b);
}

void escrevebaixas(db::Database& d, BaixasIdentificadas& b) {
  const QString m1 = QStringLiteral("mestre1"), t = QStringLiteral("MOVIMENTO ESTOQUE");
  db::updateRows(d, m1, t, QStringLiteral("id"),
                 {QStringLiteral("baixa de"), QStringLiteral("baixa chave"), QStringLiteral("baixa vez"), QStringLiteral("devolvido")},
                 b.baixas);
  db::updateRows(d, m1, t, QStringLiteral("id"), {QStringLiteral("devolve")}, b.devolucoes);
  b = {};
}

void identificabaixas(BaixasIdentificadas& escritas, const QString& de, const QString& chave, const std::vector<MovimentoAntigo>& l,
                      int primeiravez) {
  struct Baixa {
    qint64 id;
    QString lote;
    double quantidade, devolvido;
  };
  std::vector<Baixa> baixas;
  std::vector<std::pair<qint64, qint64>> devolucoes;  // a give-back and the write-off it names
  for (const MovimentoAntigo& m : l) {
    if (m.saida) {
      baixas.push_back({m.id, m.lote, m.quantidade, 0});
      continue;
    }
    double resta = m.quantidade;
    std::optional<qint64> inteira;
    for (auto b = baixas.rbegin(); b != baixas.rend() && resta > Folga; ++b) {
      if (b->lote.compare(m.lote, Qt::CaseInsensitive) != 0) continue;
      const double toma = std::min(resta, b->quantidade - b->devolvido);
      if (toma <= Folga) continue;
      if (resta == m.quantidade && toma >= resta - Folga) inteira = b->id;
      b->devolvido += toma;
      resta -= toma;
    }
    if (inteira) devolucoes.push_back({m.id, *inteira});
  }
  int vez = primeiravez;
  for (const Baixa& b : baixas) escritas.baixas.push_back({b.id, de, chave, vez++, std::min(b.devolvido, b.quantidade)});
  for (const auto& [devolucao, baixa] : devolucoes) escritas.devolucoes.push_back({devolucao, baixa});
}

void marcalotesmovimentados(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  for (const QString& t : {QStringLiteral("LOTES DE MATERIAIS"), QStringLiteral("MOVIMENTO ESTOQUE")})
    if (!db::tableExists(d, m1, t)) return;
  // The movements' products and lots read once, not a product's movements
  // for each lot: no index of the movements leads with both.
  d.execute(m1, QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET movimentado = TRUE WHERE COALESCE(movimentado, FALSE) = FALSE AND "
                               "([CODIGO DO PRODUTO], LOTE) IN (SELECT [CODIGO DO PRODUTO], LOTE FROM [MOVIMENTO ESTOQUE])"));
}

void notadasdevolucoes(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1"), t = QStringLiteral("MOVIMENTO ESTOQUE");
  if (!db::tableExists(d, m1, t)) return;
  const db::Rows r = d.select(
      m1, QStringLiteral("SELECT g.id, b.[NUMERO DA NOTA], b.[tipo nota], b.[cnpj nota] FROM [MOVIMENTO ESTOQUE] g "
                         "JOIN [MOVIMENTO ESTOQUE] b ON b.id = g.devolve WHERE b.[tipo nota] IS NOT NULL AND "
                         "(g.[tipo nota] IS NULL OR g.[tipo nota] <> b.[tipo nota] OR "
                         "COALESCE(g.[cnpj nota], '') <> COALESCE(b.[cnpj nota], '') OR "
                         "COALESCE(g.[NUMERO DA NOTA], '') <> COALESCE(b.[NUMERO DA NOTA], '')) ORDER BY g.id"));
  if (r.rowCount == 0) return;
  std::vector<QVariantList> linhas;
  linhas.reserve(size_t(r.rowCount));
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = &r.values[size_t(i) * 4];
    linhas.push_back({v[0], v[1], v[2], v[3]});
  }
  // A give-back is kept as written; this names its note, nothing else.
  db::NamedUndo undo(d, QStringLiteral("atualização da estrutura: devoluções com a nota da sua baixa"));
  db::updateRows(d, m1, t, QStringLiteral("id"),
                 {QStringLiteral("NUMERO DA NOTA"), QStringLiteral("tipo nota"), QStringLiteral("cnpj nota")}, linhas);
}

void numerabaixasrepetidas(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  const db::Rows r =
      d.select(m1, QStringLiteral("SELECT [baixa de], [baixa chave], [baixa vez], MIN(id) FROM [MOVIMENTO ESTOQUE] "
                                  "WHERE [baixa vez] IS NOT NULL GROUP BY [baixa de], [baixa chave], [baixa vez] "
                                  "HAVING COUNT(*) > 1"));
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = &r.values[size_t(i) * 4];
    d.execute(m1,
              QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [baixa vez] = NULL WHERE [baixa de] = ? AND [baixa chave] = ? AND "
                             "[baixa vez] = ? AND id > ?"),
              {v[0], v[1], v[2], v[3]});
  }
}

qint64 lancaestoque(const db::Connection& bnc, const Estoque& e, const Movimento& m) {
  gravaestoque(bnc, e);
  return gravamovimento(bnc, m);
}

void gravaminimos(const db::Connection& bnc, const std::vector<Minimo>& l, std::optional<QDate> dia) {
  std::vector<db::Params> linhas;
  for (const Minimo& m : l) {
    db::Params p{m.produto};
    if (dia) p << *dia;
    p << m.maximo << m.minimo << m.estoque;
    linhas.push_back(p);
  }
  insereemblocos(bnc, QStringLiteral("INSERT INTO MINIMO (produto, data, maximo, minimo, ESTOQUE) VALUES "),
                 dia ? QStringLiteral("(?, ?, ?, ?, ?)") : QStringLiteral("(?, NOW(), ?, ?, ?)"), linhas);
}

ResultadoMovimento movimentaestoque(const db::Connection& bnc, const MovimentoDeLote& m) {
  ResultadoMovimento r;
  travaestoque(bnc, m.produto);
  const std::optional<ProdutoEmEstoque> p = leprodutoemestoque(bnc, m.produto);
  if (!p) {
    r.resultado = ResultadoMovimento::SemProduto;
    return r;
  }
  const std::optional<LinhaLote> lote = lelote(bnc, m.produto, m.lote, m.escolha);
  if (!lote) {
    r.resultado = ResultadoMovimento::SemLote;
    return r;
  }
  const double q = m.quantidade;
  if (!m.entrada && q > lote->quantidade + Folga) {
    r.resultado = ResultadoMovimento::Excede;
    r.disponivel = lote->quantidade;
    return r;
  }
  const double sinal = m.entrada ? 1 : -1;
  const double estoque = p->quantidade.value_or(0), acumulo = p->acumulo.value_or(0);
  r.estoque = estoque + sinal * q;
  r.acumulo = acumulo - sinal * q;
  mudalote(bnc, lote->chave, sinal * q);
  const bool alerta = !m.entrada && m.alertas && p->minima;
  const Minimo minimo{m.produto, p->produto.maxima, p->minima.value_or(0), r.estoque};
  if (alerta && *p->minima >= r.estoque) gravaminimos(bnc, {minimo}, m.alertas);
  gravaestoque(bnc, m.produto, r.estoque, r.acumulo);
  if (alerta && r.estoque <= *p->minima) {
    r.minimo = true;
    gravaminimos(bnc, {minimo}, m.alertas);
  }
  Movimento mov = m.movimento;
  mov.produto = m.produto;
  mov.lote = m.lote;
  mov.tipo = m.entrada ? QStringLiteral("E") : QStringLiteral("S");
  mov.quantidade = q;
  mov.estoque = r.estoque;
  mov.acumulo = r.acumulo;
  gravamovimento(bnc, mov);
  return r;
}

}  // namespace registers
