#include "workshop/part_record.h"

#include <QDateTime>
#include <QSet>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

const QString kColunas = QStringLiteral(
    "[__chave], [CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], [VALOR DA PEÇA], LOTE, "
    "[DATA DA TROCA], GARANTIA, MOTIVO, CLIENTE, QUANTIDADE, TRANSFERIDO, BAIXADO, [VALOR DE CUSTO], [PAGA COMISSAO], "
    "[NUMERO DA NOTA], PATRIMONIO, [C CUSTO], IPI, mangueiras");

Peca dalinha(const db::Rows& r, int i) {
  const int n = int(r.columns->list.size());
  auto v = [&](int c) { return r.values[size_t(i * n + c)]; };
  Peca p;
  p.chave = db::toInteger(v(0));
  p.ordem = db::toText(v(1));
  p.servico = db::toText(v(2));
  p.cilindro = db::toText(v(3));
  p.produto = db::toText(v(4));
  p.nome = db::toText(v(5));
  p.valor = db::toMoney(v(6));
  p.lote = db::toText(v(7));
  p.data = db::toDate(v(8));
  p.garantia = db::toText(v(9));
  p.motivo = db::toText(v(10));
  p.cliente = db::toText(v(11));
  p.quantidade = db::toDouble(v(12));
  p.transferido = db::toFlag(v(13));
  if (!db::isNull(v(14))) p.baixado = db::toFlag(v(14));
  p.custo = db::toDouble(v(15));
  p.pagacomissao = db::toFlag(v(16));
  p.nota = db::toText(v(17));
  p.patrimonio = db::toText(v(18));
  p.ccusto = db::toText(v(19));
  p.mangueiras = db::toFlag(v(21));
  return p;
}

std::vector<Peca> lepecas(const db::Connection& bnc4, const QString& where, const db::Params& params) {
  const db::Rows r = bnc4.database().select(
      bnc4.catalog(), QStringLiteral("SELECT %1 FROM PECAS WHERE %2 ORDER BY [__chave]").arg(kColunas, where), params);
  std::vector<Peca> l;
  for (int i = 0; i < r.rowCount; ++i) l.push_back(dalinha(r, i));
  return l;
}

// The lock under which a product's stock is read and written. SQLite: the
// transaction began IMMEDIATE and holds the write lock already.
void travaproduto(const db::Connection& bnc, const QString& produto) {
  db::Database& d = bnc.database();
  if (!d.inTransaction()) throw db::DbError(db::err::CommandError, QStringLiteral("estoque fora de uma transação"));
  db::lockUntilCommit(d, QStringLiteral("estoque.%1").arg(produto.trimmed().toUpper()));
}

struct Produto {
  double quantidade = 0, maxima = 0, acumulo = 0;
  std::optional<double> minima;
  db::Money custo, reposicao, unitario;
};

std::optional<Produto> leproduto(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT QUANTIDADE, [QUANTIDADE MAXIMA], [QUANTIDADE MINIMA], "
                               "[QUANTIDADE DE ACUMULO], VALORCUSTO, [VALOR REPOSICAO], [VALOR UNITARIO] "
                               "FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ? ORDER BY [CODIGO DO PRODUTO] LIMIT 1"),
                {codigo});
  if (rs.count() == 0) return std::nullopt;
  Produto p;
  p.quantidade = rs["QUANTIDADE"].toDouble();
  p.maxima = rs["QUANTIDADE MAXIMA"].toDouble();
  if (!rs["QUANTIDADE MINIMA"].isNull()) p.minima = rs["QUANTIDADE MINIMA"].toDouble();
  p.acumulo = rs["QUANTIDADE DE ACUMULO"].toDouble();
  p.custo = db::toMoney(rs.value(QStringLiteral("VALORCUSTO")));
  p.reposicao = db::toMoney(rs.value(QStringLiteral("VALOR REPOSICAO")));
  p.unitario = db::toMoney(rs.value(QStringLiteral("VALOR UNITARIO")));
  return p;
}

// The oldest entry of a batch number: its key and quantity.
std::optional<std::pair<qint64, double>> lelote(const db::Connection& bnc, const QString& produto, const QString& lote) {
  const db::Rows r = bnc.database().select(bnc.catalog(),
                                           QStringLiteral("SELECT [__chave], QUANTIDADE FROM [LOTES DE MATERIAIS] "
                                                          "WHERE [CODIGO DO PRODUTO] = ? AND LOTE = ? "
                                                          "ORDER BY [DATA LANCAMENTO], [__chave] LIMIT 1"),
                                           {produto, lote});
  if (r.rowCount == 0) return std::nullopt;
  return std::pair{db::toInteger(r.values[0]), db::toDouble(r.values[1])};
}

void mudalote(const db::Connection& bnc, qint64 chave, double delta) {
  bnc.execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + ? WHERE [__chave] = ?"),
              {delta, chave});
}

// The product's stock in batches that hold some.
double estoqueemlotes(const db::Connection& bnc, const QString& produto) {
  return db::toDouble(bnc.scalar(QStringLiteral("SELECT COALESCE(SUM(QUANTIDADE), 0) FROM [LOTES DE MATERIAIS] "
                                                "WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0"),
                                 {produto}));
}

void gravaproduto(const db::Connection& bnc, const QString& produto, double quantidade, double acumulo) {
  bnc.execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = ?, [QUANTIDADE DE ACUMULO] = ? WHERE [CODIGO DO PRODUTO] = ?"),
              {quantidade, acumulo, produto});
}

void gravaminimo(const db::Connection& bnc, const QString& produto, const Produto& p, double estoque) {
  bnc.execute(QStringLiteral("INSERT INTO MINIMO (produto, data, maximo, minimo, ESTOQUE) VALUES (?, NOW(), ?, ?, ?)"),
              {produto, p.maxima, p.minima.value_or(0), estoque});
}

struct Movimento {
  QString produto, nota, destino, nome, tipo, lote, ccusto;
  QDate recebimento;
  double quantidade = 0, custo = 0, estoque = 0, acumulo = 0;
  QVariant compra, equipamento, tipoitem, capacidade;
};

void gravamovimento(const db::Connection& bnc, const Movimento& m) {
  bnc.execute(
      QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO RECEBIMENTO], "
                     "[DATA DO LANCAMENTO], [DESTINO/ORIGEM], [NOME DESTINO], [TIPO MOVIMENTO], QUANTIDADE, [CUSTO MEDIO], "
                     "LOTE, [CENTRO DE CUSTO], ESTOQUE, ACUMULO, TRANSFERIDO, [PREÇO DE COMPRA], EQUIPAMENTO, tipo, "
                     "CAPACIDADE) VALUES (?, ?, ?, NOW(), ?, ?, ?, ?, ?, ?, ?, ?, ?, TRUE, ?, ?, ?, ?)"),
      {m.produto, m.nota, m.recebimento, m.destino, m.nome, m.tipo, m.quantidade, m.custo, m.lote, m.ccusto, m.estoque, m.acumulo,
       m.compra, m.equipamento, m.tipoitem, m.capacidade});
}

QString nomedocliente(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT CLIENTE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  const QString nome = rs.count() ? rs["CLIENTE"].text() : QString();
  return nome.isEmpty() ? QStringLiteral("Não Cadastrado") : nome;
}

QString textoerro(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The stock-in of a return: movement, product, batch. False when the
// product has no row (nothing is written).
bool devolveaoestoque(const db::Connection& bnc, const Peca& p, double r, int& passo) {
  passo = 190;
  travaproduto(bnc, p.produto);
  const std::optional<Produto> prod = leproduto(bnc, p.produto);
  if (!prod) return false;
  passo = 230;
  const double s = estoqueemlotes(bnc, p.produto);
  passo = 300;
  Movimento m;
  m.produto = p.produto;
  m.nota = p.ordem;
  m.recebimento = p.data;
  m.destino = p.cliente;
  m.nome = nomedocliente(bnc, p.cliente).left(48) + QStringLiteral(" Devolução");
  m.tipo = QStringLiteral("E");
  m.quantidade = r;
  m.custo = p.custo;
  m.lote = p.lote;
  m.ccusto = p.ccusto;
  m.estoque = s + r;
  m.acumulo = prod->unitario.toDouble();
  gravamovimento(bnc, m);
  passo = 310;
  gravaproduto(bnc, p.produto, s + r, prod->acumulo - r);
  passo = 340;
  if (const auto lote = lelote(bnc, p.produto, p.lote)) mudalote(bnc, lote->first, r);
  return true;
}

}  // namespace

std::optional<double> quantidadedigitada(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || t == u'.' || t.startsWith(u',')) return 0.0;
  bool ok = false;
  const double v = QString(t).replace(u',', u'.').toDouble(&ok);
  if (!ok || t.count(u',') + t.count(u'.') > 1) return std::nullopt;
  return v;
}

namespace {
std::pair<QString, db::Params> condicao(const QString& ordem, std::optional<bool> mangueiras, std::optional<bool> baixados) {
  QString where = QStringLiteral("[CODIGO RETIRADA] = ?");
  db::Params params{ordem};
  if (mangueiras) {
    where += QStringLiteral(" AND COALESCE(mangueiras, FALSE) = ?");
    params << *mangueiras;
  }
  if (baixados) {
    where += QStringLiteral(" AND BAIXADO = ?");
    params << *baixados;
  }
  return {where, params};
}
}  // namespace

std::vector<Peca> pecasdaordem(const db::Connection& bnc4, const QString& ordem, std::optional<bool> mangueiras,
                               bool soPendentes) {
  const auto [where, params] = condicao(ordem, mangueiras, soPendentes ? std::optional<bool>(false) : std::nullopt);
  return lepecas(bnc4, where, params);
}

db::RecordSet gradepecas(const db::Connection& bnc4, const QString& ordem, std::optional<bool> mangueiras,
                         std::optional<bool> baixados) {
  const auto [where, params] = condicao(ordem, mangueiras, baixados);
  return bnc4.query(QStringLiteral("SELECT [__chave] AS chave, * FROM PECAS WHERE %1 ORDER BY [__chave]").arg(where), params);
}

bool excluipendente(const db::Connection& bnc4, qint64 chave) {
  return bnc4.execute(QStringLiteral("DELETE FROM PECAS WHERE [__chave] = ? AND BAIXADO = FALSE"), {chave}) > 0;
}

std::optional<Peca> lepeca(const db::Connection& bnc4, qint64 chave) {
  const auto l = lepecas(bnc4, QStringLiteral("[__chave] = ?"), {chave});
  if (l.empty()) return std::nullopt;
  return l.front();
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

bool baixapecalote(const db::Connection& bnc, BaixaLote& b, bool& alerta) {
  alerta = false;
  travaproduto(bnc, b.produto);
  const std::optional<Produto> p = leproduto(bnc, b.produto);
  if (!p) return false;
  const auto lote = lelote(bnc, b.produto, b.lote);
  if (!lote) return false;
  const double s = estoqueemlotes(bnc, b.produto), q = b.quantidade;
  mudalote(bnc, lote->first, -q);
  if (p->minima && *p->minima > 0 && *p->minima >= s - q) {
    alerta = true;
    gravaminimo(bnc, b.produto, *p, p->quantidade - q);
  }
  gravaproduto(bnc, b.produto, s - q, p->acumulo + q);
  if (b.capacidade.trimmed().isEmpty()) b.capacidade = QStringLiteral("0");
  Movimento m;
  m.produto = b.produto;
  m.nota = b.ordem;
  m.recebimento = db::dateFromText(b.data);
  m.destino = b.cliente;
  m.nome = b.nomecliente;
  m.tipo = QStringLiteral("S");
  m.quantidade = q;
  m.custo = b.custo;
  m.lote = b.lote;
  m.ccusto = b.ccusto;
  m.estoque = s - q;
  m.acumulo = p->acumulo + q;
  m.equipamento = b.servico;
  m.tipoitem = b.tipo;
  m.capacidade = quantidadedigitada(b.capacidade).value_or(0);
  gravamovimento(bnc, m);
  if (p->minima && s <= *p->minima) gravaminimo(bnc, b.produto, *p, s - q);
  return true;
}

std::optional<Peca> entradaigual(const db::Connection& bnc4, const Peca& p) {
  QString where = QStringLiteral("[CODIGO RETIRADA] = ? AND COALESCE(mangueiras, FALSE) = ? AND [CODIGO PECA] = ? AND LOTE = ?");
  db::Params params{p.ordem, p.mangueiras, p.produto, p.lote};
  if (!p.cilindro.isEmpty()) {
    where += QStringLiteral(" AND CILINDRO = ?");
    params << p.cilindro;
  }
  const auto l = lepecas(bnc4, where, params);
  if (l.empty()) return std::nullopt;
  return l.front();
}

GravacaoPeca gravapeca(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc5, EntradaPeca& e) {
  GravacaoPeca g;
  int passo = 270;
  Peca& p = e.peca;
  try {
    db::Transaction tr(bnc4.database());
    const std::optional<Peca> igual = entradaigual(bnc4, p);
    // An entry already written off is never filled again (a deferred save
    // would turn it pending with its stock taken): it gets a row beside it.
    qint64 chave = 0;
    if (!igual)
      g.acao = GravacaoPeca::Nova;
    else if (igual->baixado.value_or(true))
      g.acao = GravacaoPeca::Adicionou;
    else {
      chave = igual->chave;
      g.acao = e.imediata ? GravacaoPeca::Alterou : GravacaoPeca::Substituiu;
    }
    if (e.imediata) {
      passo = 610;
      if (!baixapecalote(bnc, e.baixa, g.alerta)) {
        g.acao = leproduto(bnc, e.baixa.produto) ? GravacaoPeca::SemLote : GravacaoPeca::SemProduto;
        return g;
      }
    }
    passo = 970;
    p.baixado = e.imediata;
    const db::Params valores{p.ordem,     p.servico,  p.cilindro, p.produto,      p.nome.left(60), QVariant::fromValue(p.valor),
                             p.lote,      p.data,     p.garantia, p.motivo,       p.cliente,       p.quantidade,
                             true,        e.imediata, p.custo,    p.pagacomissao, p.patrimonio,    p.ccusto,
                             p.mangueiras};
    if (chave == 0) {
      bnc4.execute(
          QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], [NOME DA PEÇA], "
                         "[VALOR DA PEÇA], LOTE, [DATA DA TROCA], GARANTIA, MOTIVO, CLIENTE, QUANTIDADE, TRANSFERIDO, "
                         "BAIXADO, [VALOR DE CUSTO], [PAGA COMISSAO], PATRIMONIO, [C CUSTO], mangueiras) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          valores);
    } else {
      bnc4.execute(
          QStringLiteral("UPDATE PECAS SET [CODIGO RETIRADA] = ?, [CODIGO EXTINTOR] = ?, CILINDRO = ?, [CODIGO PECA] = ?, "
                         "[NOME DA PEÇA] = ?, [VALOR DA PEÇA] = ?, LOTE = ?, [DATA DA TROCA] = ?, GARANTIA = ?, MOTIVO = ?, "
                         "CLIENTE = ?, QUANTIDADE = ?, TRANSFERIDO = ?, BAIXADO = ?, [VALOR DE CUSTO] = ?, "
                         "[PAGA COMISSAO] = ?, PATRIMONIO = ?, [C CUSTO] = ?, mangueiras = ? WHERE [__chave] = ?"),
          valores + db::Params{chave});
    }
    passo = 1180;
    if (p.produto.left(2).toUpper() == QLatin1String("MP")) {
      const db::Connection& item = p.mangueiras ? bnc5 : bnc4;
      const QString sel = p.mangueiras ? QStringLiteral(
                                             "SELECT [__chave], [lote mp] FROM [TESTE DE MANGUEIRA] WHERE IDENTIFICACAO = ? "
                                             "AND OSNUMERO = ? AND [NUMERO DO CLIENTE] = ? ORDER BY [__chave] LIMIT 1")
                                       : QStringLiteral(
                                             "SELECT INDICE, [lote mp] FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = ? "
                                             "AND [ORDEM RETIRADA] = ? AND [NUMERO DO CLIENTE] = ? ORDER BY INDICE LIMIT 1");
      const db::Rows r = item.database().select(item.catalog(), sel, {p.cilindro, p.ordem, p.cliente});
      if (r.rowCount) {
        const QString tabela = p.mangueiras ? QStringLiteral("[TESTE DE MANGUEIRA]") : QStringLiteral("[NOVA HIDRO]");
        const QString chaveitem = p.mangueiras ? QStringLiteral("[__chave]") : QStringLiteral("INDICE");
        const QString atual = db::toText(r.values[1]).trimmed();
        QString coluna;
        if (atual.isEmpty())
          coluna = QStringLiteral("[lote mp]");
        else if (atual.compare(p.lote, Qt::CaseInsensitive) != 0)
          coluna = QStringLiteral("[lote mp1]");
        if (!coluna.isEmpty())
          item.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(tabela, coluna, chaveitem), {p.lote, r.values[0]});
      }
    }
    tr.commit();
  } catch (const std::exception& err) {
    g.acao = GravacaoPeca::Falhou;
    g.alerta = false;
    g.passo = passo;
    g.erro = textoerro(err);
  }
  return g;
}

BaixaGeral baixatudo(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem, const QString& nomecliente) {
  BaixaGeral b;
  // Each part is written off whole or not at all (a savepoint of its own);
  // the parts done are committed together when the run ends, however it ends.
  db::Transaction run(bnc4.database());
  QSet<QString> travados;  // a product's lock lasts until the run ends
  for (const Peca& p : pecasdaordem(bnc4, ordem, std::nullopt, true)) {
    try {
      db::Transaction tr(bnc4.database());
      if (!travados.contains(p.produto)) {
        travaproduto(bnc, p.produto);
        travados.insert(p.produto);
      }
      // Marked first: a part another station wrote off meanwhile is passed
      // over, and a part left pending below gets its mark back with the
      // rest of its savepoint.
      if (bnc4.execute(QStringLiteral("UPDATE PECAS SET BAIXADO = TRUE WHERE [__chave] = ? AND BAIXADO = FALSE"), {p.chave}) == 0)
        continue;
      const auto lote = lelote(bnc, p.produto, p.lote);
      if (!lote) continue;
      const double q = p.quantidade;
      if (lote->second < q) {
        b.semsaldo = p.produto;
        break;
      }
      const std::optional<Produto> prod = leproduto(bnc, p.produto);
      if (!prod) continue;
      const double k = prod->quantidade, a = prod->acumulo;
      if (prod->minima && *prod->minima >= k - q) gravaminimo(bnc, p.produto, *prod, k - q);
      mudalote(bnc, lote->first, -q);
      gravaproduto(bnc, p.produto, k - q, a + q);
      Movimento m;
      m.produto = p.produto;
      m.nota = p.ordem;
      m.recebimento = p.data;
      m.destino = p.ordem.left(5);
      m.nome = nomecliente;
      m.tipo = QStringLiteral("S");
      m.quantidade = q;
      m.custo = prod->custo.toDouble();
      m.lote = p.lote;
      m.ccusto = p.ccusto;
      m.estoque = k - q;
      m.acumulo = a + q;
      m.compra = prod->reposicao.toDouble();
      gravamovimento(bnc, m);
      if (prod->minima && k - q <= *prod->minima) gravaminimo(bnc, p.produto, *prod, k - q);
      tr.commit();
      ++b.baixadas;
    } catch (const std::exception& err) {
      b.erro = textoerro(err);
      b.falhou = p.produto;
      break;
    }
  }
  run.commit();
  return b;
}

Devolucao devolvepeca(const db::Connection& bnc, const db::Connection& bnc4, qint64 chave, double quantidade) {
  Devolucao d;
  int passo = 30;
  try {
    db::Transaction tr(bnc4.database());
    const std::optional<Peca> p = lepeca(bnc4, chave);
    if (!p) return d;
    passo = 70;
    if (p->baixado == false) {
      bnc4.execute(QStringLiteral("DELETE FROM PECAS WHERE [__chave] = ?"), {chave});
      tr.commit();
      d.resultado = Devolucao::Excluida;
      return d;
    }
    passo = 140;
    if (p->quantidade < quantidade) {
      d.resultado = Devolucao::Excesso;
      return d;
    }
    if (!devolveaoestoque(bnc, *p, quantidade, passo)) {
      d.resultado = Devolucao::SemProduto;
      return d;
    }
    passo = 410;
    if (p->quantidade - quantidade == 0)
      bnc4.execute(QStringLiteral("DELETE FROM PECAS WHERE [__chave] = ?"), {chave});
    else
      bnc4.execute(QStringLiteral("UPDATE PECAS SET QUANTIDADE = ? WHERE [__chave] = ?"), {p->quantidade - quantidade, chave});
    tr.commit();
    d.resultado = Devolucao::Devolvida;
  } catch (const std::exception& err) {
    d.resultado = Devolucao::Falhou;
    d.passo = passo;
    d.erro = textoerro(err);
  }
  return d;
}

void devolvepecasdaunidade(const db::Connection& bnc, const db::Connection& bnc4, const QString& ordem, const QString& servico,
                           const QString& cilindro) {
  const auto pecas = lepecas(bnc4, QStringLiteral("[CODIGO RETIRADA] = ? AND [CODIGO EXTINTOR] = ? AND CILINDRO = ?"),
                             {ordem, servico, cilindro});
  for (const Peca& p : pecas) {
    if (p.baixado == false) {
      bnc4.execute(QStringLiteral("DELETE FROM PECAS WHERE [__chave] = ?"), {p.chave});
      continue;
    }
    int passo = 0;
    if (p.quantidade > 0 && devolveaoestoque(bnc, p, p.quantidade, passo))
      bnc4.execute(QStringLiteral("DELETE FROM PECAS WHERE [__chave] = ?"), {p.chave});
  }
}

std::optional<OrdemPeca> leordem(const db::Connection& bnc4, const QString& numero) {
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT [DATA FINALIZACAO] FROM ORDEM WHERE [NUMERO RETIRADA] = ? LIMIT 1"), {numero});
  if (rs.count() == 0) return std::nullopt;
  return OrdemPeca{!rs["DATA FINALIZACAO"].isNull()};
}

std::optional<QString> lecliente(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT CLIENTE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  return rs["CLIENTE"].text();
}

db::RecordSet itensdaordem(const db::Connection& bnc4, const db::Connection& bnc5, bool mangueiras, const QString& ordem,
                           const std::optional<QString>& item) {
  db::Params params{ordem};
  if (item) params << *item;
  if (mangueiras)
    return bnc5.query(QStringLiteral("SELECT * FROM [TESTE DE MANGUEIRA] WHERE OSNUMERO = ?%1 ORDER BY [__chave]")
                          .arg(item ? QStringLiteral(" AND IDENTIFICACAO = ?") : QString()),
                      params);
  return bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?%1 ORDER BY INDICE")
                        .arg(item ? QStringLiteral(" AND [NUMERO NO CLIENTE] = ?") : QString()),
                    params);
}

db::RecordSet ordensabertasdocliente(const db::Connection& bnc4, const QString& cliente) {
  return bnc4.query(QStringLiteral("SELECT [NUMERO RETIRADA], [DATA ENTRADA], [NOME DO CLIENTE] FROM ORDEM "
                                   "WHERE [CODIGO CLIENTE] = ? AND [DATA FINALIZACAO] IS NULL ORDER BY [NUMERO RETIRADA]"),
                    {cliente});
}

db::RecordSet ordensnaoentregues(const db::Connection& bnc4, bool porcliente) {
  return bnc4.query(
      QStringLiteral("SELECT [NUMERO RETIRADA], [DATA ENTRADA], [NOME DO CLIENTE] FROM ORDEM "
                     "WHERE [DATA ENTREGA] IS NULL ORDER BY %1")
          .arg(porcliente ? QStringLiteral("[NOME DO CLIENTE], [NUMERO RETIRADA]") : QStringLiteral("[NUMERO RETIRADA]")));
}

std::optional<ProdutoPeca> leprodutopeca(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT [PRODUTO E PECAS], [VALOR UNITARIO], VALORCUSTO, [VALOR REPOSICAO], "
                                                    "[PAGAR COMISSAO], QUANTIDADE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ? "
                                                    "ORDER BY [CODIGO DO PRODUTO] LIMIT 1"),
                                     {codigo});
  if (rs.count() == 0) return std::nullopt;
  ProdutoPeca p;
  p.descricao = rs["PRODUTO E PECAS"].text();
  p.valor = db::toMoney(rs.value(QStringLiteral("VALOR UNITARIO")));
  p.custo = db::toMoney(rs.value(rs["VALORCUSTO"].isNull() ? QStringLiteral("VALOR REPOSICAO") : QStringLiteral("VALORCUSTO")));
  p.comissao = rs["PAGAR COMISSAO"].toBool();
  if (!rs["QUANTIDADE"].isNull()) p.estoque = rs["QUANTIDADE"].toDouble();
  return p;
}

QStringList motivos(const db::Connection& bnc) {
  QStringList l;
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT DESCRICAO FROM MOTIVOS ORDER BY DESCRICAO"));
  for (int i = 0; i < rs.count(); ++i)
    if (const QString d = rs.valueAt(i, 0).toString(); !d.isEmpty()) l << d;
  return l;
}

}  // namespace workshop
