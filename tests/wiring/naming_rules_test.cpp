// Who names whose rows, as the whole program declares it: the namings are
// the ones the registers' deletion refusals stand on, each is served by an
// index, and the database refuses a write naming a row that is not there,
// over every naming whose writes it checks.

#include <gtest/gtest.h>

#include <QDate>
#include <QHash>
#include <set>
#include <tuple>

#include "common/issuing_company.h"
#include "fiscal/final_items_record.h"
#include "fiscal/note_header_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/error.h"
#include "platform/db/free_naming.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/write_off_record.h"
#include "registers/post_record.h"
#include "registers/product_record.h"
#include "registers/supplier_record.h"
#include "registers/trelvix_client.h"
#include "secondline/route_order_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/holding_station.h"
#include "support/test_database.h"
#include "table_rows.h"
#include "wiring/wiring.h"

namespace {

using db::ColumnType;
using tablerows::aRow;
using tablerows::insert;
using tablerows::keyOf;
using tablerows::valueOf;

// Each naming the registers' deletions refuse on, as (named table, naming
// table, the naming's columns): a client kept by his notes, a post by its route orders, a
// product by its movements and purchase lines, a supplier by his purchase
// notes, a salesman by his notes and clients, an order by its units and
// certificates.
using Nomeacao = std::tuple<QString, QString, QString>;
const std::set<Nomeacao>& nomeacoesdasexclusoes() {
  static const std::set<Nomeacao> todas = {
      {"mestre1.CADASTRO DE CLIENTES", "mestre1.NOTAS", "CODIGO DO CLIENTE=CODIGO DO CLIENTE"},
      {"mestre1.CADASTRO DE CLIENTES", "mestre1.NOTAS1", "CODIGO DO CLIENTE=CODIGO DO CLIENTE"},
      {"mestre1.CADASTRO DE CLIENTES", "mestre1.NFCE", "CODIGO DO CLIENTE=CODIGO DO CLIENTE"},
      {"mestre4.CADASTRO DE POSTOS", "mestre4.DADOS PEDIDOS", "NUMERO DO CLIENTE=CODIGO DO CLIENTE"},
      {"mestre4.CADASTRO DE POSTOS", "mestre4.DADOS PEDIDOS1", "NUMERO DO CLIENTE=CODIGO DO CLIENTE"},
      {"mestre1.MATERIAIS", "mestre1.MOVIMENTO ESTOQUE", "CODIGO DO PRODUTO=CODIGO DO PRODUTO"},
      {"mestre1.MATERIAIS", "mestre1.MOVIMENTO COMPRAS", "CODIGO DO PRODUTO=CODIGO DO PRODUTO"},
      {"mestre1.CADASTRO DE FORNECEDOR", "mestre1.COMPRAS", "FORNECEDOR=CODIGO"},
      {"mestre1.VENDEDOR", "mestre1.NOTAS", "VENDEDOR=CODIGO DO VENDEDOR"},
      {"mestre1.VENDEDOR", "mestre1.NOTAS1", "VENDEDOR=CODIGO DO VENDEDOR"},
      {"mestre1.VENDEDOR", "mestre1.NFCE", "VENDEDOR=CODIGO DO VENDEDOR"},
      {"mestre1.VENDEDOR", "mestre1.CADASTRO DE CLIENTES", "vendedor=CODIGO DO VENDEDOR"},
      {"mestre3.ORDEM", "mestre3.NOVA HIDRO", "ORDEM RETIRADA=NUMERO RETIRADA"},
      {"mestre3.ORDEM", "mestre5.certificados", "ordem servico=NUMERO RETIRADA"},
  };
  return todas;
}

class RegrasDosNomes : public tablerows::TabelasDoPrograma {};

}  // namespace

// The namings the schema declares (those that keep a row from its
// deletion) are the ones the registers' deletion refusals stand on, no
// more and no fewer.
TEST(RegrasDosNomesDeclaradas, TheNamingsAreTheOnesTheDeletionRefusalsStandOn) {
  db::Schema s;
  wiring::declareSchema(s);
  std::set<Nomeacao> declaradas;
  for (const db::TableDef* t : s.tables())
    for (const db::Naming* n : t->keepingNames()) {
      QStringList colunas;
      for (const auto& [dela, minha] : n->columns) colunas << dela + u'=' + minha;
      declaradas.insert({t->catalog + u'.' + t->name, n->catalog + u'.' + n->table, colunas.join(u',')});
    }
  const auto texto = [](const Nomeacao& n) {
    return (std::get<1>(n) + QStringLiteral(" names ") + std::get<0>(n) + QStringLiteral(" by ") + std::get<2>(n)).toStdString();
  };
  // The company's deletion refuses on every company table but its
  // registers, settings, running totals, worklists and print stagings,
  // which go with it (company::excluiempresa reads each).
  const QStringList comaempresa{"mestre1.saldos", "mestre1.CAIXAS", "mestre.BANCOS", "mestre.CARTEIRAS", "SENHAS.impressaonfse",
                                "SENHAS.ALIQUOTAS SIMPLES", "ORCAMENTOS.FATURAR ESTES", "mestre.NOTAS FISCAIS", "mestre.MOVIMENTOS_VENDAS",
                                "mestre.MOVIMENTO VENDAS NOTAS"};
  // A line naming its header by the company column names the company
  // through it.
  const auto pelocabecalho = [&s](const db::TableDef* t) {
    for (const db::TableDef* u : s.tables())
      for (const db::Naming& n : u->namedBy)
        if (u->name != QStringLiteral("EMPRESA") && n.table.compare(t->name, Qt::CaseInsensitive) == 0 && n.catalog.compare(t->catalog, Qt::CaseInsensitive) == 0)
          for (const auto& [dela, minha] : n.columns)
            if (dela.compare(t->companyColumn, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  std::set<Nomeacao> esperadas = nomeacoesdasexclusoes();
  for (const db::TableDef* t : s.tables())
    if (t->isCompanys() && t->copyOf.isEmpty() && !comaempresa.contains(t->catalog + u'.' + t->name) && !pelocabecalho(t))
      esperadas.insert({QStringLiteral("mestre1.EMPRESA"), t->catalog + u'.' + t->name, t->companyColumn + QStringLiteral("=CGC")});
  for (const Nomeacao& n : esperadas)
    EXPECT_TRUE(declaradas.count(n)) << "not declared: " << texto(n);
  for (const Nomeacao& n : declaradas) EXPECT_TRUE(esperadas.count(n)) << "declared beyond the refusals: " << texto(n);
}

// Every naming the schema declares, those of rows deleted with the row
// they name too, is served by an index of the naming table whose leading
// columns are the naming's: a deletion's look-again and the commit's check
// read one row.
TEST(RegrasDosNomesDeclaradas, EveryNamingIsServedByAnIndex) {
  db::Schema s;
  wiring::declareSchema(s);
  QStringList sem;
  int nomes = 0;
  for (const db::TableDef* t : s.tables())
    for (const db::Naming& n : t->namedBy) {
      const db::TableDef* outra = s.find(n.catalog, n.table);
      ASSERT_NE(outra, nullptr) << "a naming table nobody declares: " << n.table.toStdString();
      ++nomes;
      QSet<QString> colunas;
      for (const auto& [dela, minha] : n.columns) colunas.insert(dela.toLower());
      std::vector<QStringList> indices = outra->indexes;
      indices.insert(indices.end(), outra->uniqueIndexes.begin(), outra->uniqueIndexes.end());
      indices.push_back(outra->key);
      const bool servida = std::any_of(indices.begin(), indices.end(), [&](const QStringList& i) {
        if (i.size() < colunas.size()) return false;
        QSet<QString> primeiras;
        for (qsizetype k = 0; k < colunas.size(); ++k) primeiras.insert(i.at(k).toLower());
        return primeiras == colunas;
      });
      if (!servida)
        sem << n.catalog + u'.' + n.table + u'(' + QStringList(colunas.begin(), colunas.end()).join(u',') + QStringLiteral(") naming ") +
                   t->name;
    }
  EXPECT_TRUE(sem.isEmpty()) << "namings no index serves:\n" << sem.join(u'\n').toStdString();
  EXPECT_GE(nomes, 30);
  RecordProperty("namings", nomes);
}

// Every naming whose writes the database checks: a row inserted naming a
// row that is not there is refused in the house's words, and so is a
// change of its naming columns to such values; an empty value names
// nothing; a row stored naming a missing row (as an earlier version left
// it) takes changes of its other columns; under a named undo the write
// goes; under the naming's own exception (a road that writes it freely)
// the write goes, while the table's other namings stay checked.
TEST_F(RegrasDosNomes, EveryNamingRefusesAWriteNamingARowNotThere) {
  int conferidas = 0;
  for (const db::TableDef* t : db::schema().tables()) {
    for (const db::Naming& nomeacao : t->namedBy) {
      const db::Naming* n = &nomeacao;
      const db::TableDef* outra = db::schema().find(n->catalog, n->table);
      ASSERT_NE(outra, nullptr);
      SCOPED_TRACE((n->catalog + u'.' + n->table + QStringLiteral(" naming ") + t->catalog + u'.' + t->name).toStdString());
      empty(*outra);
      empty(*t);
      // The table's other namings name nothing (an empty text, or NULL).
      const auto vazias = [&](const db::TableDef& tabela, const db::Naming* menos) {
        std::vector<std::pair<QString, QVariant>> r;
        for (const db::TableDef* u : db::schema().tables())
          for (const db::Naming& m : u->namedBy)
            if (&m != menos && m.catalog.compare(tabela.catalog, Qt::CaseInsensitive) == 0 &&
                m.table.compare(tabela.name, Qt::CaseInsensitive) == 0)
              for (const auto& [dela, minha] : m.columns) {
                const db::ColumnDef* c = tabela.column(dela);
                if (c->type == ColumnType::Text || c->type == ColumnType::Memo)
                  r.push_back({dela, QStringLiteral("")});
                else if (c->nullable)
                  r.push_back({dela, QVariant(QMetaType::fromType<qint64>())});
              }
        return r;
      };
      const auto naming = [&](int v) {
        std::vector<std::pair<QString, QVariant>> r = vazias(*outra, n);
        for (const auto& [dela, minha] : n->columns) r.push_back({dela, valueOf(outra->column(dela)->type, v)});
        return r;
      };
      const auto conta = [&] { return db::toInteger(of(*outra).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(outra->name))); };
      // The named row of value 3; nothing holds value 4.
      // (A numbered key given the naming's value of 3.)
      std::vector<std::pair<QString, QVariant>> dele = vazias(*t, nullptr);
      for (const auto& [dela, minha] : n->columns) {
        const ColumnType tipo = t->column(minha)->type;
        dele.push_back({minha, valueOf(tipo == ColumnType::Identity ? outra->column(dela)->type : tipo, 3)});
      }
      {
        // The named row stands whatever it names itself.
        db::Transaction tx(database());
        db::NamedUndo antes(database(), QStringLiteral("teste: a linha nomeada"));
        insert(of(*t), *t, aRow(*t, {}, 1, dele));
        tx.commit();
      }
      const auto recusada = [&](const std::function<void()>& escrita) {
        try {
          escrita();
        } catch (const db::DbError& e) {
          EXPECT_TRUE(e.missingName()) << e.description().toStdString();
          EXPECT_EQ(e.description(), db::missingNameRefusal(*outra, *t));
          return true;
        }
        return false;
      };
      const db::ColumnValues falta = aRow(*outra, {}, 4, naming(4));
      ++conferidas;
      EXPECT_TRUE(recusada([&] { insert(of(*outra), *outra, falta); })) << "a row naming a row not there was written";
      EXPECT_EQ(conta(), 0);
      // Freed by the road that writes it so, the write goes (and goes
      // back); the exception names this naming alone.
      {
        QStringList colunas;
        for (const auto& [dela, minha] : n->columns) colunas << dela;
        db::Transaction tx(database());
        db::FreeNaming livre(database(), n->table, colunas, t->name);
        insert(of(*outra), *outra, falta);
        EXPECT_EQ(conta(), 1);
      }
      EXPECT_EQ(conta(), 0);
      // Named by the row there: written; changed to name a row not there: refused.
      insert(of(*outra), *outra, aRow(*outra, {}, 5, naming(3)));
      // A row final by what it names keeps it: its naming is checked at
      // its write alone (the goods lent to a client).
      const bool fixa =
          !outra->finalRule.condition.isEmpty() &&
          std::all_of(n->columns.begin(), n->columns.end(),
                      [&](const auto& p) { return outra->finalRule.guarded.contains(p.first, Qt::CaseInsensitive); }) &&
          db::toInteger(of(*outra).scalar(
              QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(outra->name, outra->finalRule.condition))) > 0;
      QStringList muda;
      db::Params valores;
      for (const auto& [dela, v] : naming(4)) {
        muda << QStringLiteral("[%1] = ?").arg(dela);
        valores << v;
      }
      if (!fixa) {
        EXPECT_TRUE(recusada([&] { of(*outra).execute(QStringLiteral("UPDATE [%1] SET %2").arg(outra->name, muda.join(u',')), valores); }));
      }
      // Empty: names nothing (an empty text, or NULL).
      std::vector<std::pair<QString, QVariant>> vazio;
      for (const auto& [dela, minha] : n->columns) {
        const db::ColumnDef* c = outra->column(dela);
        if (c->type == ColumnType::Text || c->type == ColumnType::Memo)
          vazio.push_back({dela, QStringLiteral("")});
        else if (c->nullable)
          vazio.push_back({dela, QVariant(QMetaType::fromType<qint64>())});
      }
      if (!vazio.empty()) {
        std::vector<std::pair<QString, QVariant>> linha = vazias(*outra, n);
        linha.insert(linha.end(), vazio.begin(), vazio.end());
        insert(of(*outra), *outra, aRow(*outra, {}, 6, linha));
      }
      // Stored naming a row not there, as an earlier version left it: its
      // other columns change; its naming columns changed to another missing
      // value are refused.
      {
        db::Transaction tx(database());
        db::NamedUndo antes(database(), QStringLiteral("teste: linha de uma versão anterior"));
        insert(of(*outra), *outra, aRow(*outra, {}, 7, naming(4)));
        tx.commit();
      }
      if (fixa) {
        empty(*outra);
        continue;
      }
      // A column no naming of the table holds.
      std::vector<std::pair<QString, QVariant>> outras = vazias(*outra, nullptr);
      for (const auto& [dela, minha] : n->columns) outras.push_back({dela, {}});
      const auto livre = [&](const db::ColumnDef& c) {
        const auto em = [&](const QStringList& l) { return l.contains(c.name, Qt::CaseInsensitive); };
        return c.type == ColumnType::Text && !em(outra->key) && !em(outra->finalRule.guarded) &&
               std::none_of(outra->uniqueIndexes.begin(), outra->uniqueIndexes.end(), em) &&
               std::none_of(outras.begin(), outras.end(), [&](const auto& p) { return p.first.compare(c.name, Qt::CaseInsensitive) == 0; });
      };
      const auto coluna = std::find_if(outra->columns.begin(), outra->columns.end(), livre);
      // A table of no other text column (a running total) has none to change.
      if (coluna == outra->columns.end()) {
        empty(*outra);
        continue;
      }
      QStringList dovalor;
      db::Params quatro{QStringLiteral("Z")};
      for (const auto& [dela, v] : naming(4)) {
        dovalor << QStringLiteral("[%1] = ?").arg(dela);
        quatro << v;
      }
      of(*outra).execute(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE %3").arg(outra->name, coluna->name, dovalor.join(QStringLiteral(" AND "))),
                         quatro);
      EXPECT_EQ(db::toInteger(of(*outra).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = 'Z'").arg(outra->name, coluna->name))), 1);
      EXPECT_EQ(conta(), vazio.empty() ? 2 : 3);
      empty(*outra);
    }
  }
  EXPECT_GE(conferidas, 30);
  RecordProperty("checked", conferidas);
}

// The other order: a station deletes a client, a product, a post or a
// supplier while another saves the note header, the write-off, the route
// order's line or the purchase note that had loaded it. On the server the
// deleting station holds its deletion open (the save waits for it) and,
// apart, has committed it before; the embedded database takes the two in
// turns. Each save finds the row gone, refuses in its own words and writes
// nothing: the note header, the write-off, the route order's line, the
// purchase note, the hand-typed purchase line and a note's final lines. (A salesman's namings take any code, as the note form and the
// central import save any: a note saved naming a salesman deleted
// meanwhile is saved.)
TEST_F(RegrasDosNomes, ASaveWhoseNamedRowAnotherStationDeletesRefusesInItsWordsAndWritesNothing) {
  const bool servidor = backend() == db::Backend::Postgres;
  security::usuario().usuariologado = QStringLiteral("ANA");
  security::direitos() = {true, true, true, true, true};
  common::empresa().numeroempresas = 1;
  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC5")};
  const auto contagem = [&](const char* chave, const QString& sql, const QString& k) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(sql, {k}));
  };
  struct Caso {
    const char* nome;
    std::function<void(const QString& k)> prepara;
    // The deletion, on the deleting station's connections.
    std::function<void(db::ConnectionSet&, const QString& k)> apaga;
    // The save: its refusal in its words, empty when it saved.
    std::function<QString(const QString& k)> grava;
    const char* recusa;
    // The named row and the rows the save would write, counted.
    std::function<qint64(const QString& k)> nomeada, nomeiam;
  };
  const std::vector<Caso> casos = {
      {"a client, and the note header",
       [&](const QString& k) { testsupport::umcliente(k, QStringLiteral("ACME")); },
       [](db::ConnectionSet& s, const QString& k) {
         s.get(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {k});
       },
       [&](const QString& k) {
         fiscal::CabecalhoNota n;
         n.tiponota = 1;
         n.numero = k;
         n.pedido = k;
         n.cliente = k;
         n.emissao = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
         const fiscal::GravacaoCabecalho g =
             fiscal::gravacabecalho(key(QStringLiteral("BNC")), key(QStringLiteral("BNC4")), key(QStringLiteral("BNC2")), n,
                                    common::empresa(), true, 6);
         return g.recusa ? g.recusa->mensagem : QString();
       },
       "Cliente Não Cadastrado!",
       [&](const QString& k) { return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), k); },
       [&](const QString& k) { return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE [NUMERO DA NOTA] = ?"), k); }},
      {"a product, and the write-off",
       [&](const QString& k) {
         testsupport::umproduto(k, QStringLiteral("EXTINTOR"));
         key(QStringLiteral("BNC")).execute(
             QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES (?, ?, 0)"), {k, k});
       },
       [](db::ConnectionSet& s, const QString& k) {
         const db::Connection& bnc = s.get(QStringLiteral("BNC"));
         bnc.execute(QStringLiteral("DELETE FROM [LOTES DE MATERIAIS] WHERE LOTE = ?"), {k});
         EXPECT_EQ(registers::excluiproduto(bnc, k), registers::RecusaExclusao::Nenhuma);
       },
       [&](const QString& k) {
         purchasing::Baixa b;
         b.produto = k;
         b.lote = k;
         b.quantidade = 1;
         b.ccusto = QStringLiteral("1");
         b.data = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
         return purchasing::lancabaixa(key(QStringLiteral("BNC")), b, b.data).resultado == purchasing::ResultadoBaixa::SemProduto
                    ? QStringLiteral("Produto Não Cadastrado!")
                    : QString();
       },
       "Produto Não Cadastrado!",
       [&](const QString& k) { return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), k); },
       [&](const QString& k) {
         return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ?"), k) +
                contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM BAIXAS WHERE PRODUTO = ?"), k);
       }},
      {"a post, and the route order's line",
       [&](const QString& k) {
         key(QStringLiteral("BNC5")).execute(
             QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, 'POSTO')"), {k});
       },
       [](db::ConnectionSet& s, const QString& k) { EXPECT_TRUE(registers::excluiposto(s.get(QStringLiteral("BNC5")), k, false, {})); },
       [&](const QString& k) {
         secondline::Lancamento l;
         l.posto = k;
         l.ano = QStringLiteral("24");
         l.numero = QStringLiteral("001");
         l.linha.produto = QStringLiteral("X0001");
         l.linha.descricao = QStringLiteral("CARGA");
         l.linha.quantidade = 1;
         return secondline::lancalinha(key(QStringLiteral("BNC5")), l, security::direitos(), QDate(2024, 3, 5)).resultado ==
                        secondline::ResultadoLancamento::SemPosto
                    ? QStringLiteral("Cliente Não Cadastrado!")
                    : QString();
       },
       "Cliente Não Cadastrado!",
       [&](const QString& k) {
         return contagem("BNC5", QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), k);
       },
       [&](const QString& k) {
         return contagem("BNC5", QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS1] WHERE [NUMERO DO CLIENTE] = ?"), k) +
                contagem("BNC5", QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO CLIENTE] = ?"), k);
       }},
      {"a supplier, and the purchase note",
       [&](const QString& k) {
         registers::Fornecedor f;
         f[registers::Fornecedor::Codigo] = k;
         f[registers::Fornecedor::Nome] = QStringLiteral("SOLAR");
         registers::gravafornecedor(key(QStringLiteral("BNC")), f, security::direitos());
       },
       [](db::ConnectionSet& s, const QString& k) { EXPECT_TRUE(registers::excluifornecedor(s.get(QStringLiteral("BNC")), k)); },
       [&](const QString& k) {
         purchasing::GravacaoNota g;
         g.nota.lote = k;
         g.nota.nota = QStringLiteral("123");
         g.nota.fornecedor = k;
         g.usuario = QStringLiteral("ANA");
         g.hoje = QDate(2024, 3, 5);
         g.agora = QDateTime(g.hoje, QTime(9, 30));
         g.podealterar = true;
         return purchasing::gravanotacompra(key(QStringLiteral("BNC")), key(QStringLiteral("BNC1")), key(QStringLiteral("BNC2")), g)
                            .resultado == purchasing::ResultadoNota::SemFornecedor
                    ? QStringLiteral("Fornecedor Não Cadastrado!")
                    : QString();
       },
       "Fornecedor Não Cadastrado!",
       [&](const QString& k) { return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?"), k); },
       [&](const QString& k) { return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM COMPRAS WHERE [NUMERO DO LOTE] = ?"), k); }},
      {"a product, and the hand-typed purchase line",
       [&](const QString& k) { testsupport::umproduto(k, QStringLiteral("EXTINTOR")); },
       [](db::ConnectionSet& s, const QString& k) {
         EXPECT_EQ(registers::excluiproduto(s.get(QStringLiteral("BNC")), k), registers::RecusaExclusao::Nenhuma);
       },
       [&](const QString& k) {
         purchasing::ItemNota i;
         i.lote = k;
         i.produto = k;
         i.quantidade = 1;
         i.avaliacao = QStringLiteral("A");
         return purchasing::gravaitemnota(key(QStringLiteral("BNC")), i, true, true) == purchasing::GravacaoItem::SemProduto
                    ? QStringLiteral("Produto Não Cadastrado!")
                    : QString();
       },
       "Produto Não Cadastrado!",
       [&](const QString& k) { return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), k); },
       [&](const QString& k) {
         return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [CODIGO DO PRODUTO] = ?"), k);
       }},
      {"a note, and its final lines",
       [&](const QString& k) {
         key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status) VALUES (?, TRUE)"), {k});
         key(QStringLiteral("BNC1")).execute(
             QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], servico, estacao) "
                            "VALUES (?, 3, 'P1', FALSE, ?)"),
             {k, fiscal::estacaodositens(key(QStringLiteral("BNC")))});
       },
       [](db::ConnectionSet& s, const QString& k) {
         s.get(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM NOTAS WHERE [NUMERO DA NOTA] = ?"), {k});
       },
       [&](const QString& k) {
         fiscal::ItensFinais n;
         n.numero = k;
         n.tiponota = 3;
         return fiscal::mensagemitens(fiscal::gravaitensfinais(key(QStringLiteral("BNC")), n));
       },
       "Esta nota não existe mais",
       [&](const QString& k) { return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE [NUMERO DA NOTA] = ?"), k); },
       [&](const QString& k) { return contagem("BNC", QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = ?"), k); }},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++n;
    for (int vez = 0; vez < (servidor ? 2 : 1); ++vez) {
      SCOPED_TRACE(vez == 0 ? "held" : "committed");
      const QString k = QStringLiteral("%1%2").arg(vez).arg(n, 2, 10, QChar(u'0')) + QStringLiteral("77");
      c.prepara(k);
      ASSERT_EQ(c.nomeada(k), 1);
      QString dito;
      const auto grava = [&] {
        try {
          dito = c.grava(k);
        } catch (const db::DbError& e) {
          dito = QStringLiteral("the database refused it: ") + e.description();
        }
      };
      if (vez == 0) {
        const bool esperou = testsupport::segurando(testDatabase(), chaves, [&](db::ConnectionSet& s) { c.apaga(s, k); }, grava);
        if (servidor) {
          EXPECT_TRUE(esperou) << "the save did not wait for the deletion";
        }
      } else {
        testsupport::comaprimeiracomitada(testDatabase(), chaves, [&](db::ConnectionSet& s) { c.apaga(s, k); }, grava);
      }
      EXPECT_TRUE(dito.startsWith(QString::fromUtf8(c.recusa))) << dito.toStdString();
      EXPECT_EQ(c.nomeada(k), 0) << "the named row stands";
      EXPECT_EQ(c.nomeiam(k), 0) << "the save wrote";
    }
  }
}

// A purchase line naming a code no product holds: typed by hand it is
// refused in the road's words and nothing is written; brought in by the
// note's file (the supplier's code of an item its user gave up
// identifying) it is stored.
TEST_F(RegrasDosNomes, ThePurchaseNotesFileKeepsTheSuppliersCodeAndAHandTypedLineIsRefused) {
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  const auto linhas = [&] {
    return db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [CODIGO DO PRODUTO] = 'F9-77'")));
  };
  for (const char* lote : {"L77", "L78"})
    bnc.execute(QStringLiteral("INSERT INTO COMPRAS ([NUMERO DA NOTA], [NUMERO DO LOTE]) VALUES (?, ?)"),
                {QString::fromLatin1(lote).mid(1), QString::fromLatin1(lote)});
  purchasing::ItemNota i;
  i.lote = QStringLiteral("L77");
  i.produto = QStringLiteral("F9-77");
  i.quantidade = 2;
  i.avaliacao = QStringLiteral("A");
  EXPECT_EQ(purchasing::gravaitemnota(bnc, i, true, true), purchasing::GravacaoItem::SemProduto);
  EXPECT_EQ(linhas(), 0);
  {
    purchasing::LoteItensNota lote;
    EXPECT_EQ(lote.grava(bnc, i, true, true), purchasing::GravacaoItem::Gravado);
    lote.conclui();
  }
  EXPECT_EQ(linhas(), 1);
  i.lote = QStringLiteral("L78");
  EXPECT_EQ(purchasing::gravaitemnota(bnc, i, true, true), purchasing::GravacaoItem::SemProduto);
  EXPECT_EQ(linhas(), 1);
}

// The roads that write a naming freely free that one naming alone: a note
// saved with a salesman code no salesman has, an NFC-e with a client code
// no client has, a client the hand-held import brings with its
// consultant's text; under such an exception the same row's other
// namings stay checked, and an exception names a naming the schema
// declares.
TEST_F(RegrasDosNomes, EachRoadThatWritesANamingFreelyFreesThatOneAlone) {
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("ACME"));
  const auto salva = [&](int tipo, const QString& cliente) {
    fiscal::CabecalhoNota n;
    n.tiponota = tipo;
    n.numero = QStringLiteral("00077%1").arg(tipo);
    n.pedido = n.numero;
    n.cliente = cliente;
    n.vendedor = QStringLiteral("77777");
    n.emissao = QDateTime(QDate(2027, 1, 4), QTime(9, 0));
    const fiscal::GravacaoCabecalho g =
        fiscal::gravacabecalho(bnc, key(QStringLiteral("BNC4")), key(QStringLiteral("BNC2")), n, common::empresa(), true, 6);
    EXPECT_FALSE(g.recusa) << tipo << ": " << (g.recusa ? g.recusa->mensagem.toStdString() : std::string());
    return db::toText(bnc.scalar(
        QStringLiteral("SELECT [CODIGO DO CLIENTE] || '/' || VENDEDOR FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(fiscal::tabeladanota(tipo).tabela),
        {n.numero}));
  };
  EXPECT_EQ(salva(1, QStringLiteral("00042")), QStringLiteral("00042/77777"));
  EXPECT_EQ(salva(5, QStringLiteral("99999")), QStringLiteral("99999/77777"));

  registers::ClienteTrelvix c;
  c.nome = QStringLiteral("DO CELULAR");
  c.consultor = QStringLiteral("JOANA");
  db::RecordSet rs;
  const registers::ResultadoTrelvix r = registers::cadastraclientetrelvix(bnc, rs, c, security::Direitos{true, true, true, true, true});
  EXPECT_EQ(r.recusa, registers::RecusaTrelvix::Nenhuma);
  EXPECT_EQ(db::toText(bnc.scalar(QStringLiteral("SELECT vendedor FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {r.codigo})),
            QStringLiteral("JOANA"));

  {
    db::Transaction tx(database());
    db::FreeNaming vendedor(database(), QStringLiteral("NOTAS"), {QStringLiteral("VENDEDOR")}, QStringLiteral("VENDEDOR"));
    try {
      bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, [CODIGO DO CLIENTE], VENDEDOR) VALUES ('000900', FALSE, '99999', '77777')"));
      ADD_FAILURE() << "a note naming a client not there was written";
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.missingName()) << e.description().toStdString();
    }
  }
  EXPECT_EQ(db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE [NUMERO DA NOTA] = '000900'"))), 0);
  db::Transaction tx(database());
  EXPECT_THROW(db::FreeNaming(database(), QStringLiteral("NOTAS"), {QStringLiteral("OBSERVACAO")}, QStringLiteral("VENDEDOR")), db::DbError);
}

namespace {

// The columns that hold another table's key and name no row of it, each
// as (naming table, its column, named table) with why it is no naming.
struct SemNomeacao {
  const char* tabela;
  const char* coluna;
  const char* nomeada;
  const char* porque;
};
const std::vector<SemNomeacao>& naodeclaradas() {
  static const std::vector<SemNomeacao> todas = {
      // A supplier's CODIGO: the table's own code that shares the name, or
      // another register's or document's code.
      {"mestre1.paises", "codigo", "mestre1.CADASTRO DE FORNECEDOR", "the country's own code"},
      {"mestre1.NCM", "codigo", "mestre1.CADASTRO DE FORNECEDOR", "the NCM's own code"},
      {"mestre1.SERVICO EXTRA", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the extra service's own code"},
      {"mestre1.SERVICOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the service's own code"},
      {"mestre3.SERVICOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the service's own code, in the copy of the services rebuilt whole"},
      {"ORCAMENTOS.SERVICOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the service's own code, in the copy of the services rebuilt whole"},
      {"mestre1.item_lista_servico", "codigo", "mestre1.CADASTRO DE FORNECEDOR", "the service list item's own code"},
      {"mestre1.erros nfse", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the city's own error code"},
      {"mestre1.SECCAO DE CUSTO", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the cost centre's own code"},
      {"mestre1.CONTAS A RECEBER", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the receivable's own code"},
      {"mestre1.CONTAS PAGAR", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the payable's own code (its creditor is CODIGO DO CEDENTE)"},
      {"mestre1.CAIXAS", "codigo", "mestre1.CADASTRO DE FORNECEDOR", "the cash register's own number"},
      {"ORCAMENTOS.condicoes", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the payment condition's own number"},
      {"mestre5.CADASTRO FUNCIONAL", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the employee's own number"},
      {"mestre5.CONTROLE DE AFERIACOES", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the instrument's own code"},
      {"mestre5.AFERICAO", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "the instrument's code: its calibrations are declared deleted with it by CONTROLE DE AFERIACOES"},
      {"mestre2.RELAT COMPONENTES", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "the component test report's own code"},
      {"mestre2.RELAT COMPONENTES DADOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "the component test report's code: its lines are declared deleted with it by RELAT COMPONENTES"},
      {"mestre1.PRODUTOS A FORNECEDOR", "codigo", "mestre1.CADASTRO DE FORNECEDOR",
       "a material's code (CODIGO DO PRODUTO), picked from the materials list; FORNECEDOR holds the supplier's"},
      {"mestre.COMPRAS MATERIAIS ITENS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a material's code (CODIGO DO PRODUTO) of a purchase order's item; the order's header holds the supplier's"},
      {"mestre1.CONTATOS MARKETING", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a client's code, of the call noted: the client's deletion leaves his contact notes"},
      {"EMAILS.Emails", "codigo", "mestre1.CADASTRO DE FORNECEDOR",
       "the code of a party of the register its tipo tells (a client's, a supplier's, an employee's...); a party's deletion "
       "leaves its addresses"},
      {"mestre1.historico contas", "codigo", "mestre1.CADASTRO DE FORNECEDOR",
       "the code of the receivable (tipo 1) or payable (tipo 2) whose history it is"},
      {"mestre.CAIXA", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a cash movement's document code (a receivable's, a payable's, a note's, a quote's...), or a code typed in the book"},
      {"ORCAMENTOS.ORCAMENTOS ENVIADOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "the code of the quote or route order sent, whose follow-up it is"},
      {"ORCAMENTOS.ORCAMENTOS ENVIADOS TOPICOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "the topic quote's code: its follow-up is declared deleted with it by orcamentos topicos"},
      {"mestre4.PEDIDOS ENVIADOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a route order's code, marked sent whether the order is in hand or saved; no road writes a mark, the order's "
       "cancellation deletes it"},
      {"ORCAMENTOS.EQUIPAMENTOS TEMP", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "an equipment's code in the topic quote form's scratch list, which nothing reads"},
      {"mestre4.LISTA CLIENTES VENDAS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a post's code, in the staging rows of the report of a salesman's posts with sales"},
      {"mestre5.MAPA1", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "an instrument's code, in the staging rows of the calibration map"},
      {"mestre5.MAPA2", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR", "an instrument's code, in the staging rows of the calibration map"},
      {"mestre2.ACUMULA CONTAS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a receivable's code, in the staging rows of the separation by suggested minimum"},
      {"mestre2.ORCAMENTOS ENVIADOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a quote's code, in the staging rows of the quotes sent in a period"},
      {"mestre2.ORÇAMENTOS ENVIADOS", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a quote's code, in the staging rows of the quotes sent in a period"},
      {"mestre4.RESUMO DO PERIODO", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a route order's code, in the staging rows of a salesman's summary of the period"},
      {"mestre2.LUCRO LIQUIDO", "CODIGO", "mestre1.CADASTRO DE FORNECEDOR",
       "a service's or product's code, in the staging rows of the profit of the items sold in a period"},

      // A topic quote's number (its ORCAMENTO): the rows that hold a quote
      // number of another kind, or stay when the topic quote goes.
      {"ORCAMENTOS.DADOS ORC AVULSOS", "ORCAMENTO", "ORCAMENTOS.orcamentos topicos", "the plain quote's own number"},
      {"ORCAMENTOS.XPRODUTOS ORC AVULSO", "ORCAMENTO", "ORCAMENTOS.orcamentos topicos",
       "a plain quote's number (DADOS ORC AVULSOS), of its lines"},
      {"mestre4.TOPO INVOICE", "orcamento", "ORCAMENTOS.orcamentos topicos",
       "the number of the plain quote made from the invoice (DADOS ORC AVULSOS)"},
      {"ORCAMENTOS.FATURAR ESTES", "orcamento", "ORCAMENTOS.orcamentos topicos",
       "the code of the document to act on, of any kind (a plain or topic quote, an order ready for its quote); a "
       "quote's deletion leaves its entries"},
      {"ORCAMENTOS.observacoes no corpo", "orcamento", "ORCAMENTOS.orcamentos topicos",
       "the number of a plain quote or of a topic quote alike, whose observation lines they are"},
      {"ORCAMENTOS.observacoes no rodape", "orcamento", "ORCAMENTOS.orcamentos topicos",
       "the number of a plain quote or of a topic quote alike, whose observation lines they are"},
      {"ORCAMENTOS.orcamentos separados", "orcamento", "ORCAMENTOS.orcamentos topicos",
       "the number of lines the schema update found with no header: a list of what it could not join"},
      {"ORCAMENTOS.EQUIPAMENTOS TEMP", "ORCAMENTO", "ORCAMENTOS.orcamentos topicos",
       "a quote's number in the topic quote form's scratch list, which nothing reads"},
      {"mestre.NOVA AVULSOS", "ORCAMENTO", "ORCAMENTOS.orcamentos topicos", "a quote's number, in the print staging rows of a quote"},
      {"ORCAMENTOS.XPRODUTOS DO ORCAMENTO", "ORCAMENTO", "ORCAMENTOS.orcamentos topicos",
       "a quote's number, in the staging rows of a quote's conversion"},
      {"mestre4.NOVA TEMP", "ORCAMENTO", "ORCAMENTOS.orcamentos topicos",
       "a quote's number, in the staging rows of the update of a quote from its order"},
      {"ORCAMENTOS.RELATORIO DE SAIDAS", "ORCAMENTO", "ORCAMENTOS.orcamentos topicos",
       "a quote's number, in the print staging rows of the quotes sent in a period"},
      // The client's code (and a post's, which shares its name) and the salesman's.
      {"mestre1.TELEFONES CLIENTES", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "a client's phones stay when the client is deleted, and a client saved later under the code meets them again"},
      {"ORCAMENTOS.PRODUTOS DOS CLIENTES", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "a client's equipment list stays when the client is deleted, and a client saved later under the code meets it again"},
      {"mestre4.PRODUTOS DOS POSTOS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the stock's holder: a post's code, or a salesman's for his own stock; no client's"},
      {"mestre2.RECLAMACOES DE CLIENTE", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the complaint report, emptied and filled anew for each print"},
      {"mestre2.CLIENTES TEMP", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the inspection reports' lists and labels, emptied and filled anew for each print"},
      {"mestre2.PECAS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the NR 23 labels staged for printing, emptied by each generation and filled from the order"},
      {"mestre4.CHEQUES", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the party that gave the cheque: a post's code where POSTO is set, else a client's"},
      {"ORCAMENTOS.produtos topicos", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the client of the line's topic quote, copied from it: a line goes with its quote, and the client's deletion "
       "leaves his topic quotes"},
      {"mestre1.BALCAO", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the counter sale's client code as typed: a code the client look-up does not find is kept, and the sale goes on"},
      {"mestre1.BALCAO MOVIMENTOS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the client code of the line's counter sale as typed there, which may be one no client has"},
      {"mestre2.COMISSOES", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the commission separation by quote, emptied and filled anew by each run"},
      {"mestre2.RELATORIO COMISSOES", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the commission separation by quote, emptied and filled anew by each run"},
      {"mestre.NOVA AVULSOS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the quote's print, emptied and filled anew for each print"},
      {"ORCAMENTOS.XPRODUTOS DO ORCAMENTO", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of a quote's conversion, emptied and filled anew from its lines"},
      {"mestre.CLIENTES DE ORCAMENTO FX", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the fixed quotes' list of clients, rebuilt from the register by each due analysis and monthly separation"},
      {"mestre2.ORCAMENTOS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the fixed quotes' lines, emptied and filled anew by each separation"},
      {"mestre2.SOMAS DOS ORCAMENTOS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the fixed quotes' sums, made anew by each recalculation"},
      {"mestre4.PRODUTOS DOS PEDIDOS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the post of the line's route order, copied from its header, which names the post: a line goes with its order"},
      {"mestre4.PRODUTOS DOS PEDIDOS1", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "the post of the line's order in hand, copied from its header, which names the post: a line goes with its order"},
      {"mestre4.COMISSAO", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the route orders' commission reports, emptied and filled anew by each run"},
      {"mestre4.ULTIMO PEDIDO", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the report of posts not visited, holding a post's code, emptied and filled anew by each run"},
      {"mestre.NOTAS FISCAIS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of a fiscal document's print, emptied and filled anew for each print"},
      {"mestre2.CONCILIACAO DE NOTAS", "CODIGO DO CLIENTE", "mestre1.CADASTRO DE CLIENTES",
       "staging rows of the report of each client's notes per year, emptied and filled anew for each print"},
      {"mestre1.CONTAS A RECEBER", "CODIGO DO VENDEDOR", "mestre1.VENDEDOR",
       "the salesman of the title's note or order as it holds him: a note's salesman box takes any code, and the "
       "salesman's deletion leaves his titles"},
      {"mestre2.ACUMULA CONTAS", "CODIGO DO VENDEDOR", "mestre1.VENDEDOR",
       "staging rows of a pass of the commission separation by suggested minimum, emptied and filled anew by each run"},
      // The product's code.
      {"mestre2.POSICAOEST", "codigo do produto", "mestre1.MATERIAIS",
       "staging of the stock position of a year: every product staged, emptied and filled anew for each position"},
      {"mestre2.COMISSAO POR MINIMO", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "staging of the separation by suggested minimum: the sold lines of a period, emptied and filled anew by each run"},
      {"ORCAMENTOS.MOVIMENTOS POR ORCAMENTO", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "staging of the separation by quote: the notes' lines of a period, emptied and filled anew by each run"},
      {"mestre4.COMISSAO", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "staging of the route orders' commissions to pay, emptied and filled anew for each print"},
      {"mestre.MOVIMENTOS_VENDAS", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "staging of the note print: one note's lines, emptied and filled anew for each print"},
      {"mestre.NIVEIS DE ESTOQUE", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "staging of the stock levels print, emptied and filled anew for each print"},
      {"mestre1.PREVISAO DE COMPRA", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "staging of the purchase forecast print, emptied and filled anew for each print"},
      {"mestre.MOVIMENTO VENDAS NOTAS", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "a note line's item code of every kind: a service's (\"1\"), an extra service's (\"6\"), a free line's (\"L\") or a "
       "product's, and a product code no product has is no failure: the line goes on without its tax data"},
      {"mestre1.MOVIMENTOS VENDAS", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "the note's final lines copied from its working lines: a free line's code (\"L\"), an NF-e's service lines, and a "
       "product code no product has, which the note entry lets go on"},
      {"mestre1.MOVIMENTOS VENDAS1", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "the note's final goods lines copied from its working lines: a free line's code (\"L\") and a product code no "
       "product has, which the note entry lets go on"},
      {"mestre1.MOVIMENTOS VENDAS NFCE", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "the NFC-e's final lines, every line of the note copied from its working lines: services, free lines and a "
       "product code no product has, which the note entry lets go on"},
      {"mestre1.MOVIMENTO VENDAS SERVICOS", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "a service line's code: a service's, an extra service's or a free service line's, never a product's"},
      {"mestre1.MOVIMENTO VENDAS SERVICOS1", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "a service line's code: a service's, an extra service's or a free service line's, never a product's"},
      {"mestre4.PRODUTOS DOS PEDIDOS", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "a route order line's item code: a product's, a service's or an extra service's, and a code of four characters "
       "or fewer is looked up in none"},
      {"mestre4.PRODUTOS DOS PEDIDOS1", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "a route order line's item code: a product's, a service's or an extra service's, and a code of four characters "
       "or fewer is looked up in none"},
      {"mestre4.PRODUTOS DOS POSTOS", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "a holder's stock by the route order line's item code: a product's, a service's or an extra service's, and a "
       "code of four characters or fewer is looked up in none"},
      {"ORCAMENTOS.PRODUTOS CONSIGNADOS", "CODIGO DO PRODUTO", "mestre1.MATERIAIS",
       "the consigned quote line's item code, whatever its kind (a service's, an extra service's, a free line's or a "
       "product's): the line's description makes it a consignment"},
  };
  return todas;
}

}  // namespace

// Every column that holds another table's code is either a declared naming
// of it or listed above with why it names nothing: a column named as the
// one-column key of a table that others name (a register or a document;
// a table whose key nothing holds says why, by its own statement), in a
// table that is no staging copy. Where several named tables share the
// key's name (a client's and a post's code), a naming of any of them
// declares the column.
TEST(RegrasDosNomesDeclaradas, EveryColumnHoldingAnotherTablesKeyIsDeclared) {
  db::Schema s;
  wiring::declareSchema(s);
  const auto copia = [](const db::TableDef* t) { return t->namedByNothing.startsWith(QStringLiteral("a staging copy")); };
  // The key names of the tables others name, and which tables hold them.
  QHash<QString, std::vector<const db::TableDef*>> chaves;
  for (const db::TableDef* t : s.tables()) {
    if (copia(t) || t->key.size() != 1 || t->namedBy.empty()) continue;
    const db::ColumnDef* c = t->column(t->key.front());
    if (!c || c->type == ColumnType::Identity) continue;
    chaves[c->name.toLower()].push_back(t);
  }
  QStringList faltam, sobram;
  std::set<std::tuple<QString, QString, QString>> listadas;
  for (const SemNomeacao& l : naodeclaradas())
    listadas.insert({QString::fromUtf8(l.tabela).toLower(), QString::fromUtf8(l.coluna).toLower(), QString::fromUtf8(l.nomeada).toLower()});
  std::set<std::tuple<QString, QString, QString>> vistas;
  for (const db::TableDef* u : s.tables()) {
    if (copia(u)) continue;
    for (const db::ColumnDef& c : u->columns) {
      const auto at = chaves.constFind(c.name.toLower());
      if (at == chaves.cend()) continue;
      bool declarada = false, propria = false;
      for (const db::TableDef* t : *at) {
        propria = propria || t == u;
        declarada = declarada || std::any_of(t->namedBy.begin(), t->namedBy.end(), [&](const db::Naming& n) {
                      return n.catalog.compare(u->catalog, Qt::CaseInsensitive) == 0 && n.table.compare(u->name, Qt::CaseInsensitive) == 0 &&
                             std::any_of(n.columns.begin(), n.columns.end(),
                                         [&](const auto& p) { return p.first.compare(c.name, Qt::CaseInsensitive) == 0; });
                    });
      }
      if (propria) continue;
      const db::TableDef* t = at->front();
      const std::tuple<QString, QString, QString> k{(u->catalog + u'.' + u->name).toLower(), c.name.toLower(),
                                                    (t->catalog + u'.' + t->name).toLower()};
      vistas.insert(k);
      if (!declarada && !listadas.count(k))
        faltam << QStringLiteral("{\"%1.%2\", \"%3\", \"%4.%5\", \"\"},").arg(u->catalog, u->name, c.name, t->catalog, t->name);
      if (declarada && listadas.count(k)) sobram << u->name + u'.' + c.name + QStringLiteral(" is declared and listed");
    }
  }
  for (const auto& k : listadas)
    if (!vistas.count(k)) sobram << std::get<0>(k) + u'.' + std::get<1>(k) + QStringLiteral(" is listed and holds no key");
  EXPECT_TRUE(faltam.isEmpty()) << "columns holding another table's key, neither declared nor listed:\n"
                                << faltam.join(u'\n').toStdString();
  EXPECT_TRUE(sobram.isEmpty()) << sobram.join(u'\n').toStdString();
  RecordProperty("listed", int(listadas.size()));
}
