/*
 * Lists and updates the web column of five registers, one register per call. The picker's mode
 * text becomes a RegistroWeb, which selects the query in listaweb and the table and key in
 * gravaweb, so a new register needs an entry in each of those switches. The codes listaweb returns
 * are the keys gravaweb expects back, split into marked and unmarked. Nothing is kept between
 * calls: connections, filter and codes all come from the caller. The two chooser functions supply
 * the salesman and the levels that go into the filter.
 */
#include "remote/web_flags_record.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace remote {
namespace {

// Lists of values go to the statements as bound parameters, this many at a
// time.
constexpr qsizetype kBloco = 500;

// "?, ?, ?" for n values.
QString marcas(qsizetype n) {
  // n must be at least 1, as the first mark is written unconditionally. The loops that call this
  // run only while values remain, so they meet that.
  QString s = QStringLiteral("?");
  s.reserve(int(n * 3));
  for (qsizetype i = 1; i < n; ++i) s += QStringLiteral(", ?");
  return s;
}

// Takes the slice that starts at de, in list order. The slice must lie within the list, and
// callers ensure it by cutting the last block with std::min; its length must equal the number of
// marks in the statement.
db::Params parametros(const QStringList& valores, qsizetype de, qsizetype quantos) {
  db::Params p;
  for (qsizetype i = de; i < de + quantos; ++i) p << valores[i];
  return p;
}

// The table, its key and its connection, for the write-back.
struct Tabela {
  // Table and key names cannot be bound as parameters, so gravaweb puts them into the statement
  // text. They must therefore come only from the constants in tabelade.
  const char* nome;
  const char* chave;
  bool orcamentos;  // on BNC7
};

Tabela tabelade(RegistroWeb r) {
  switch (r) {
    case RegistroWeb::Clientes:
      return {"CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", false};
    case RegistroWeb::ServicosExtras:
      return {"servico extra", "codigo", false};
    case RegistroWeb::Servicos:
      return {"servicos", "codigo", false};
    case RegistroWeb::Materiais:
      return {"materiais", "codigo do produto", false};
    case RegistroWeb::Condicoes:
      return {"condicoes", "codigo", true};
    case RegistroWeb::Nenhum:
      break;
  }
  // A null name stands for no register, and gravaweb tests it before doing anything.
  return {nullptr, nullptr, false};
}

// Appends the rows of rs: the code first, the flag last, the columns
// between them shown.
void acrescenta(ListaWeb& lista, const db::RecordSet& rs, int mostradas) {
  // The flag is found from the end, so a query may read columns that are not shown. The conditions
  // query returns six with mostradas 2: columns 1 and 2 are shown, 3 and 4 are passed over, and 5
  // is the flag.
  const int web = rs.fieldCount() - 1;
  for (int i = 0; i < rs.count(); ++i) {
    const QVariant codigo = rs.valueAt(i, 0);
    // A row without a code could not be named in the write-back, which finds rows by their key.
    if (db::isNull(codigo)) continue;
    LinhaWeb l;
    l.codigo = db::toText(codigo);
    for (int c = 1; c <= mostradas; ++c) l.colunas << db::toText(rs.valueAt(i, c));
    l.web = db::toFlag(rs.valueAt(i, web));
    lista.linhas.push_back(std::move(l));
  }
}

}  // namespace

// Surrounding spaces are ignored, so " 4 " still means materials.
RegistroWeb registroweb(const QString& opcaoform) {
  const QString m = opcaoform.trimmed();
  if (m == u'1') return RegistroWeb::Clientes;
  if (m == u'2') return RegistroWeb::ServicosExtras;
  if (m == u'3') return RegistroWeb::Servicos;
  if (m == u'4') return RegistroWeb::Materiais;
  if (m == u'5') return RegistroWeb::Condicoes;
  return RegistroWeb::Nenhum;
}

// The first switch sets the headings and the second reads the rows. The number of headings must
// equal the count passed to acrescenta, 4 for clients and 2 for the others, or headings and
// columns would not line up. For Nenhum both stay empty.
ListaWeb listaweb(const db::Connection& bnc, const db::Connection& bnc7, RegistroWeb registro, const FiltroWeb& filtro) {
  ListaWeb lista;
  // The names of the columns shown, as the statements name them.
  switch (registro) {
    case RegistroWeb::Clientes:
      lista.cabecalhos = {QStringLiteral("Nome"), QStringLiteral("cidade"), QStringLiteral("regiao"), QStringLiteral("Vendedor")};
      break;
    case RegistroWeb::Condicoes:
      lista.cabecalhos = {QStringLiteral("condicao"), QStringLiteral("taxa")};
      break;
    case RegistroWeb::Nenhum:
      break;
    default:
      lista.cabecalhos = {QStringLiteral("Descricao"), QStringLiteral("Valor")};
  }
  switch (registro) {
    case RegistroWeb::Clientes:
      // The code comes second in the order so that clients sharing a name keep a fixed sequence.
      acrescenta(lista,
                 bnc.query(QStringLiteral("SELECT [CODIGO DO CLIENTE] AS Codigo, Cliente AS Nome, cidade, [codigo antigo] AS "
                                          "regiao, Vendedor, web FROM [cadastro de clientes] WHERE Vendedor = ? ORDER BY "
                                          "Cliente, [CODIGO DO CLIENTE]"),
                           {filtro.vendedor.left(5)}),
                 4);
      break;
    case RegistroWeb::ServicosExtras:
      acrescenta(lista, bnc.query(QStringLiteral("SELECT [codigo], Servico AS Descricao, [Valor 1] AS Valor, web FROM "
                                                 "[servico extra]")),
                 2);
      break;
    case RegistroWeb::Servicos:
      acrescenta(lista, bnc.query(QStringLiteral("SELECT [codigo], DISCRIMINACAO AS Descricao, [Valor 2] AS Valor, web FROM "
                                                 "[servicos]")),
                 2);
      break;
    case RegistroWeb::Materiais: {
      const QString sql = QStringLiteral(
          "SELECT [CODIGO DO PRODUTO] AS Codigo, [produto e pecas] AS Descricao, [Valor unitario] AS Valor, web FROM materiais");
      const QString ordem = QStringLiteral(" ORDER BY [CODIGO DO PRODUTO]");
      // Without levels one query reads the whole table already in order, so neither the blocks nor
      // the sort below are needed.
      if (filtro.niveis.isEmpty()) {
        acrescenta(lista, bnc.query(sql + ordem), 2);
        break;
      }
      // With 1,200 levels this makes three queries, of 500, 500 and 200. Each is ordered only
      // within itself, hence the sort after the loop.
      for (qsizetype de = 0; de < filtro.niveis.size(); de += kBloco) {
        const qsizetype n = std::min(kBloco, filtro.niveis.size() - de);
        acrescenta(lista, bnc.query(sql + QStringLiteral(" WHERE NIVEL IN (") + marcas(n) + u')' + ordem,
                                    parametros(filtro.niveis, de, n)),
                   2);
      }
      // The blocks' rows in one order of codes.
      std::stable_sort(lista.linhas.begin(), lista.linhas.end(),
                       [](const LinhaWeb& a, const LinhaWeb& b) { return a.codigo.compare(b.codigo, Qt::CaseInsensitive) < 0; });
      break;
    }
    case RegistroWeb::Condicoes:
      acrescenta(lista, bnc7.query(QStringLiteral("SELECT codigo, condicao, taxa, vendor, especial, web FROM condicoes")), 2);
      break;
    case RegistroWeb::Nenhum:
      break;
  }
  return lista;
}

// The marked codes are written first and the unmarked ones second, so a code present in both lists
// ends up false. With no register or no codes at all it returns before opening a transaction.
void gravaweb(const db::Connection& bnc, const db::Connection& bnc7, RegistroWeb registro, const QStringList& marcados,
              const QStringList& desmarcados) {
  const Tabela t = tabelade(registro);
  if (!t.nome || (marcados.isEmpty() && desmarcados.isEmpty())) return;
  const db::Connection& c = t.orcamentos ? bnc7 : bnc;
  // Opened on the database of the same connection the updates use, since the conditions are on a
  // different one. An exception in a later block leaves before the commit, so the earlier blocks
  // are not kept either.
  db::Transaction tx(c.database());
  for (const auto& [codigos, flag] : {std::pair{&marcados, true}, std::pair{&desmarcados, false}}) {
    for (qsizetype de = 0; de < codigos->size(); de += kBloco) {
      const qsizetype n = std::min(kBloco, codigos->size() - de);
      // The flag is bound first because the mark of SET precedes those of IN. For 600 marked and 3
      // unmarked codes there are three updates, of 500, 100 and 3 rows' codes.
      db::Params p{flag};
      p << parametros(*codigos, de, n);
      c.execute(QStringLiteral("UPDATE [%1] SET web = ? WHERE [%2] IN (").arg(QString::fromUtf8(t.nome), QString::fromUtf8(t.chave)) +
                    marcas(n) + u')',
                p);
    }
  }
  tx.commit();
}

QStringList vendedoresweb(const db::Connection& bnc) {
  // The statement drops null names; the loop also drops names and codes that read as empty text,
  // so each line has something on both sides of the "-".
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [CODIGO DO VENDEDOR] AS codigo, VENDEDOR AS nome FROM [VENDEDOR] WHERE NOT [VENDEDOR] IS NULL"));
  QStringList linhas;
  for (int i = 0; i < rs.count(); ++i) {
    const QString codigo = db::toText(rs.valueAt(i, 0));
    const QString nome = db::toText(rs.valueAt(i, 1));
    if (!codigo.isEmpty() && !nome.isEmpty()) linhas << codigo + u'-' + nome;
  }
  return linhas;
}

QString vendedordalinha(const QString& linha) {
  // Cutting at the first "-" lets names contain one: "12-Ana-Lia" gives "12". It relies on the
  // codes themselves having none.
  const qsizetype traco = linha.indexOf(u'-');
  return traco < 0 ? QString() : linha.left(traco);
}

QStringList niveisweb(const db::Connection& bnc1, int limite) {
  const db::RecordSet rs = bnc1.query(QStringLiteral("SELECT NIVEL FROM [NIVEIS DE MATERIAIS] ORDER BY NIVEL LIMIT ?"), {limite});
  QStringList niveis;
  for (int i = 0; i < rs.count(); ++i) niveis << db::toText(rs.valueAt(i, 0));
  return niveis;
}

}  // namespace remote
