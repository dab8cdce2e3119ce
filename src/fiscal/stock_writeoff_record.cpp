#include "fiscal/stock_writeoff_record.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "common/note_company.h"
#include "fiscal/final_items_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/progress.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"

namespace fiscal {
namespace {

// A quantity compared with what lots hold: a difference below this is the
// rounding of the floating-point figures, not a shortage.
constexpr double Folga = 1e-9;
// A product's other lots are read newest first: a first page, which most
// lines stay within, then pages eight times larger. The first page holds
// twice the lots that what the lines miss takes at the product's mean lot,
// within these bounds.
constexpr int MenorPagina = 4;
constexpr int PrimeiraPagina = 16;

// The refusal that ends the call, its writes undone.
struct Recusa {
  BaixaDaNota::Resultado resultado;
  QString produto;
};

// Keys bound in one IN list.
constexpr qsizetype PorBloco = 100;

// Codes and lots compare without regard to case, as the database compares them.
QString dobrado(const QString& s) { return s.toCaseFolded(); }
QString chave(const QString& produto, const QString& lote) {
  QString k;
  k.reserve(produto.size() + 1 + lote.size());
  k += produto;
  k += QChar(0);
  k += lote;
  return k;
}
// chave(dobrado(a), dobrado(b)) of an `a` already folded, in one text: a
// code of plain letters and digits folds to its small letters.
QString chavedobrada(const QString& dobrada, const QString& b) {
  QString k;
  k.reserve(dobrada.size() + 1 + b.size());
  k += dobrada;
  k += QChar(0);
  for (const QChar c : b) {
    if (c.unicode() >= 0x80) return chave(dobrada, dobrado(b));
    k += c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
  }
  return k;
}

// `n` selects of `parte`, each numbered in its %1 by its place (0 on),
// joined by UNION ALL: the text of a block's statement, built once per
// part and block size.
QString unidas(const QString& parte, qsizetype n) {
  static QHash<QString, QHash<qsizetype, QString>> feitas;
  QString& texto = feitas[parte][n];
  if (texto.isEmpty()) {
    QStringList partes;
    for (qsizetype j = 0; j < n; ++j) partes << parte.arg(j);
    texto = partes.join(QStringLiteral(" UNION ALL "));
  }
  return texto;
}

// A lot row and what it holds, this call's portions taken.
struct Lote {
  QString lote;
  double quantidade = 0;
};

// A note's lot written off: its balance (or a share of it to keep or
// return), and the destination its movements name.
struct Escrito {
  QString nota, produto, lote;
  double quantidade = 0;
  QString destino;
};

// What the call knows of a product: read once, then kept as its lines
// change it.
struct Estado {
  std::optional<registers::ProdutoDaBaixa> produto;
  double acumulo = 0;
  // Its lots holding stock: their sum and count.
  double saldo = 0;
  int comsaldo = 0;
  int lidos = 0;       // those holding stock as read
  int movimentos = 0;  // this call's movements of it
  // Its newest lots holding stock when last read, newest first; `todos`:
  // no older one holds stock.
  std::vector<qint64> recentes;
  bool todos = false;
  int pagina = 0;  // the size of the last read; 0 before the first
};

class Baixa {
 public:
  Baixa(const db::Connection& bnc, const db::Connection& bnc1, const PedidoDeBaixa& p) : bnc_(bnc), bnc1_(bnc1), p_(p) {}

  // Step `n` of the call: a failure inside it is reported with its number.
  template <typename F>
  auto passo(int n, F&& corpo) {
    passo_ = n;
    return corpo();
  }
  int passoatual() const { return passo_; }

  // `excluidas`: notes deleted, whose whole write-off goes back to stock.
  void executa(BaixaDaNota& r, const QStringList& excluidas = {}) {
    travanotas(excluidas);
    passo(130, [&] { leescritos(); });
    travaprodutos();
    le();
    planeja(!excluidas.isEmpty());
    devolve(devolucoes_);
    for (const LinhaDeBaixa& l : p_.linhas) linha(l);
    // What was kept for the lines' want of stock and no line took.
    std::vector<Escrito> sobras;
    for (const std::vector<Escrito>& v : reserva_)
      for (const Escrito& w : v)
        if (w.quantidade > Folga) sobras.push_back(w);
    devolve(sobras);
    conclui(r);
  }

 private:
  // A line's lot taken: its key, the portion, what the line took up to it
  // and the note's write-off number.
  struct Tomada {
    qint64 lote = 0;
    double porcao = 0, tomado = 0;
    int vez = 0;
  };
  // A line's lots taken, in order, its movements made of them once it is
  // done: what each carries, its write-offs' key less the lot, the stock
  // and output before them; their place among the call's movements and the
  // line's first portion.
  struct LinhaFeita {
    QString produto;
    std::vector<Tomada> tomadas;
    registers::Movimento base;
    QString chave;
    double saldo = 0, acumulo = 0;
    size_t primeiro = 0, porcoes = 0;
  };

  // The lines whose lot is written off: those that name one.
  std::vector<const LinhaDeBaixa*> comlote() const {
    std::vector<const LinhaDeBaixa*> v;
    for (const LinhaDeBaixa& l : p_.linhas)
      if (!l.lote.trimmed().isEmpty()) v.push_back(&l);
    return v;
  }

  // The products of the lines and of the notes' earlier write-offs, each
  // once: their locks are taken in the database's order of their codes
  // (travaestoque), the order of every road that moves several products.
  QStringList produtosdachamada() const {
    QStringList produtos;
    for (const LinhaDeBaixa* l : comlote()) produtos << l->produto;
    for (const Escrito& w : escritos_) produtos << w.produto;
    QStringList unicos;
    QSet<QString> vistos;
    for (const QString& p : produtos)
      if (!vistos.contains(dobrado(p))) {
        vistos.insert(dobrado(p));
        unicos << p;
      }
    return unicos;
  }
  void travaprodutos() {
    passo(100, [&] { registers::travaestoque(bnc_, produtosdachamada()); });
  }

  // The notes of the call (their lines' numbers and those deleted), each
  // once: a note's saves and its deletion take turns among stations from
  // the reading of what it wrote off to the commit.
  void travanotas(const QStringList& excluidas) {
    if (!p_.numero.isEmpty()) notas_ << p_.numero;
    for (const LinhaDeBaixa& l : p_.linhas)
      if (!notas_.contains(l.nota)) notas_ << l.nota;
    for (const QString& n : excluidas)
      if (!notas_.contains(n)) notas_ << n;
    excluidas_ = QSet<QString>(excluidas.cbegin(), excluidas.cend());
    QStringList nomes;
    for (const QString& n : notas_) nomes << QStringLiteral("estoque.nota.%1.%2.%3").arg(p_.tiponota).arg(p_.cnpjempresa, n);
    nomes.sort();
    passo(100, [&] {
      for (const QString& n : nomes) db::lockUntilCommit(bnc_.database(), n);
    });
  }

  // What each note of the call has written off, lot by lot: the balance of
  // its own movements, outgoing less returned; and its write-offs that
  // have not all come back, with the highest number each lot's took.
  void leescritos() {
    for (const QString& nota : notas_) {
      const db::Rows r = bnc_.database().select(
          bnc_.catalog(),
          QStringLiteral(
              "SELECT [CODIGO DO PRODUTO], LOTE, [TIPO MOVIMENTO], QUANTIDADE, [DESTINO/ORIGEM], id, devolvido, "
              "[baixa vez] FROM [MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] = ? AND [tipo nota] = ? AND [cnpj nota] = ? "
              "ORDER BY id"),
          {nota, p_.tiponota, p_.cnpjempresa});
      constexpr int Colunas = 8;
      for (int i = 0; i < r.rowCount; ++i) {
        const QVariant* v = r.values.data() + size_t(i) * Colunas;
        const QString produto = db::toText(v[0]), lote = db::toText(v[1]);
        const QString k = chave(dobrado(nota), chave(dobrado(produto), dobrado(lote)));
        tocados_.insert(k);
        if (!indiceescrito_.contains(k)) {
          indiceescrito_.insert(k, escritos_.size());
          escritos_.push_back({nota, produto, lote, 0, db::toText(v[4])});
        }
        const double q = db::toDouble(v[3]);
        const bool entrada = db::toText(v[2]).compare(QLatin1String("E"), Qt::CaseInsensitive) == 0;
        escritos_[indiceescrito_.value(k)].quantidade += entrada ? -q : q;
        if (!db::isNull(v[7])) vezes_[k] = std::max(vezes_.value(k), int(db::toInteger(v[7])));
        if (!entrada && !db::isNull(v[6]) && q - db::toDouble(v[6]) > Folga)
          abertos_[k].insert(abertos_[k].begin(), {db::toInteger(v[5]), q - db::toDouble(v[6])});
      }
    }
  }

  // A product is written off by notes (or every product is, by the settings).
  bool baixavel(const Estado& e) const { return e.produto && (e.produto->baixar || p_.baixartodos); }

  // What each note and product keep of their earlier write-off, what goes
  // back to stock and what the lines still take: the lines' lots keep up to
  // what the lines ask of them; what a line's own lot cannot give now is
  // kept from the note's other lots written off before (they went out for
  // it); the rest of those lots goes back. A product no longer written off
  // by notes keeps what it wrote off, unless the note is deleted.
  void planeja(bool excluida) {
    QHash<QString, double> pedido;  // by note, product and lot
    for (const LinhaDeBaixa* l : comlote()) {
      const Estado& e = estados_[dobrado(l->produto)];
      if (!baixavel(e)) continue;
      pedido[chave(dobrado(l->nota), chave(dobrado(l->produto), dobrado(l->lote)))] += l->quantidade;
    }
    QHash<QString, double> falta;  // by note and product: what the lines' own lots cannot give
    for (auto it = pedido.cbegin(); it != pedido.cend(); ++it) {
      const std::optional<qsizetype> i = indiceescrito_.contains(it.key()) ? std::optional(indiceescrito_.value(it.key())) : std::nullopt;
      const double escrito = i ? std::max(0.0, escritos_[size_t(*i)].quantidade) : 0;
      const double mantido = std::min(escrito, it.value());
      mantidos_[it.key()] = mantido;
      const QString notaproduto = it.key().section(QChar(0), 0, 1);
      double proprio = 0;
      for (qint64 c : proprios_.value(it.key().section(QChar(0), 1))) proprio += lotes_[c].quantidade;
      falta[notaproduto] += std::max(0.0, it.value() - mantido - proprio);
    }
    for (const Escrito& w : escritos_) {
      const QString k = chave(dobrado(w.nota), chave(dobrado(w.produto), dobrado(w.lote)));
      const QString notaproduto = chave(dobrado(w.nota), dobrado(w.produto));
      double sobra = std::max(0.0, w.quantidade) - mantidos_.value(k);
      if (sobra <= Folga) continue;
      const bool devolver = excluida && excluidas_.contains(w.nota);
      if (!devolver && !baixavel(estados_[dobrado(w.produto)])) continue;
      if (!devolver) {
        const double usa = std::min(sobra, falta.value(notaproduto));
        falta[notaproduto] -= usa;
        if (usa > Folga) reserva_[notaproduto].push_back({w.nota, w.produto, w.lote, usa, w.destino});
        sobra -= usa;
      }
      if (sobra > Folga) devolucoes_.push_back({w.nota, w.produto, w.lote, sobra, w.destino});
    }
  }

  // What goes back to stock: each lot raised by its share, the products'
  // stock and accumulated output moved back, through the note's
  // write-offs of that lot, the last one first: one incoming movement of
  // the note for each, naming it. What they no longer hold out stays out.
  void devolve(const std::vector<Escrito>& devolucoes) {
    for (const Escrito& pedida : devolucoes) {
      const QString k = chave(dobrado(pedida.nota), chave(dobrado(pedida.produto), dobrado(pedida.lote)));
      double resta = pedida.quantidade;
      for (Aberta& a : abertos_[k]) {
        if (resta <= Folga) break;
        const double parte = std::min(resta, a.resta);
        if (parte <= Folga) continue;
        a.resta -= parte;
        resta -= parte;
        Escrito d = pedida;
        d.quantidade = parte;
        devolveum(d, a.id);
      }
    }
  }

  // One give-back of a write-off `baixa`, of the note's lot.
  void devolveum(const Escrito& d, qint64 baixa) {
    Estado& e = estados_[dobrado(d.produto)];
    const std::optional<registers::LinhaLote> linha =
        passo(390, [&] { return registers::lelote(bnc_, d.produto, d.lote, registers::EscolhaLote::Qualquer); });
    double antes = 0;
    if (linha) {
      if (!lotes_.contains(linha->chave)) lotes_.insert(linha->chave, {d.lote, linha->quantidade});
      Lote& lote = lotes_[linha->chave];
      antes = lote.quantidade;
      lote.quantidade += d.quantidade;
      porcoes_.push_back({linha->chave, d.quantidade});
    } else {
      // The lot was deleted since: it stands again with what comes back.
      passo(850, [&] {
        registers::NovoLote n;
        n.lote = d.lote;
        n.nota = d.nota;
        n.produto = d.produto;
        n.quantidade = d.quantidade;
        registers::gravalote(bnc_, n);
      });
    }
    const double depois = antes + d.quantidade;
    e.saldo += std::max(depois, 0.0) - std::max(antes, 0.0);
    if (antes <= 0 && depois > 0) ++e.comsaldo;
    e.acumulo -= d.quantidade;

    registers::Movimento m = movimento(d.produto, d.nota, d.destino, e);
    m.tipo = QStringLiteral("E");
    m.quantidade = d.quantidade;
    m.lote = d.lote;
    m.ccusto = QStringLiteral("Retorno NF");
    m.estoque = e.saldo;
    m.acumulo = e.acumulo;
    m.devolve = baixa;
    movimentos_.push_back(std::move(m));
    ++e.movimentos;
    if (!estoques_.contains(dobrado(d.produto))) ordemdeescrita_ << dobrado(d.produto);
    estoques_[dobrado(d.produto)] = {.produto = d.produto, .quantidade = e.saldo, .acumulo = e.acumulo, .transferido = true};
  }

  // A movement of the call with the values every one of them carries.
  registers::Movimento movimento(const QString& produto, const QString& nota, const QString& destino, const Estado& e) const {
    registers::Movimento m;
    m.produto = produto;
    m.nota = nota;
    m.recebimento = p_.agora;
    m.lancamento = p_.agora;
    m.destino = destino;
    m.nome = p_.nomedestino;
    if (e.produto) {
      m.compra = e.produto->reposicao;
      m.custo = e.produto->custo.value_or(db::Money());
    }
    m.tiponota = p_.tiponota;
    m.cnpjnota = p_.cnpjempresa;
    return m;
  }

  // Under the locks, what the lines need, a few statements for them all:
  // their products (and those their notes wrote off before), what the
  // products' lots hold, and the lines' own lots.
  void le() {
    const std::vector<const LinhaDeBaixa*> linhas = comlote();
    const QStringList produtos = produtosdachamada();
    passo(170, [&] {
      const QHash<QString, registers::ProdutoDaBaixa> lidos = registers::leprodutosdabaixa(bnc_, produtos);
      for (const QString& codigo : produtos) {
        Estado& e = estados_[dobrado(codigo)];
        if (const auto p = lidos.constFind(dobrado(codigo)); p != lidos.cend()) {
          e.produto = *p;
          e.acumulo = p->acumulo.value_or(0);
        }
      }
    });
    passo(240, [&] {
      // Embedded, one sum per product, joined: a sum of a single product's
      // rows compares no codes to group them. The server plans the grouped
      // sum better than a hundred joined ones.
      const bool porproduto = bnc_.database().backend() == db::Backend::Sqlite;
      const QString soma = QStringLiteral(
          "SELECT %1, SUM(QUANTIDADE), COUNT(*) FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0");
      for (qsizetype i = 0; i < produtos.size(); i += PorBloco) {
        const QStringList bloco = produtos.mid(i, PorBloco);
        const db::Rows r = bnc_.database().select(
            bnc_.catalog(),
            porproduto ? unidas(soma, bloco.size())
                       : QStringLiteral("SELECT [CODIGO DO PRODUTO], SUM(QUANTIDADE), COUNT(*) FROM [LOTES DE MATERIAIS] "
                                        "WHERE [CODIGO DO PRODUTO] IN (%1) AND QUANTIDADE > 0 GROUP BY [CODIGO DO PRODUTO]")
                             .arg(db::placeholders(bloco.size())),
            db::Params(bloco.cbegin(), bloco.cend()));
        for (int k = 0; k < r.rowCount; ++k) {
          const QVariant* v = r.values.data() + size_t(k) * 3;
          Estado& e = estados_[dobrado(porproduto ? bloco[db::toInteger(v[0])] : db::toText(v[0]))];
          e.saldo = db::toDouble(v[1]);
          e.comsaldo = e.lidos = int(db::toInteger(v[2]));
        }
      }
    });
    passo(390, [&] {
      // Each line's lot: its rows holding stock, newest first.
      for (size_t i = 0; i < linhas.size(); i += size_t(PorBloco)) {
        const size_t n = std::min(size_t(PorBloco), linhas.size() - i);
        QStringList pares;
        db::Params params;
        for (size_t j = i; j < i + n; ++j) {
          pares << QStringLiteral("([CODIGO DO PRODUTO] = ? AND LOTE = ?)");
          params << linhas[j]->produto << linhas[j]->lote;
        }
        const db::Rows r = bnc_.database().select(
            bnc_.catalog(),
            QStringLiteral("SELECT [__chave], [CODIGO DO PRODUTO], LOTE, QUANTIDADE FROM [LOTES DE MATERIAIS] "
                           "WHERE QUANTIDADE > 0 AND (%1) ORDER BY [DATA LANCAMENTO] DESC, [__chave] DESC")
                .arg(pares.join(QStringLiteral(" OR "))),
            params);
        for (int k = 0; k < r.rowCount; ++k) {
          const QVariant* v = r.values.data() + size_t(k) * 4;
          const qint64 c = db::toInteger(v[0]);
          if (lotes_.contains(c)) continue;  // named by two lines
          lotes_.insert(c, {db::toText(v[2]), db::toDouble(v[3])});
          proprios_[chave(dobrado(db::toText(v[1])), dobrado(db::toText(v[2])))].push_back(c);
        }
      }
    });
    passo(390, [&] { leprimeiraspaginas(linhas); });
  }

  // The first page of the newest lots of each product whose lines ask for
  // more than their own lots hold, a block of products per statement on
  // the server, a product per statement embedded; the others are read when
  // a line reaches them. Nothing is taken yet, so the
  // pages are what the later reads would find first.
  void leprimeiraspaginas(const std::vector<const LinhaDeBaixa*>& linhas) {
    QHash<QString, double> pedido, proprio;
    QSet<QString> vistos;
    QStringList produtos;
    for (const LinhaDeBaixa* l : linhas) {
      const QString p = dobrado(l->produto);
      if (!pedido.contains(p)) produtos << l->produto;
      pedido[p] += l->quantidade;
      const QString k = chave(p, dobrado(l->lote));
      if (vistos.contains(k)) continue;
      vistos.insert(k);
      for (qint64 c : proprios_.value(k)) proprio[p] += lotes_[c].quantidade;
    }
    QStringList faltam;
    for (const QString& p : produtos)
      if (pedido[dobrado(p)] > proprio.value(dobrado(p)) + Folga) faltam << p;
    // Each row names its product by its place in the block. The date comes
    // as its text, "YYYY-MM-DD HH:MM:SS" on both backends, which sorts as
    // the date does (a lot without one last): only the order within the
    // page is wanted of it.
    const QString pagina = QStringLiteral(
        "SELECT %1, p%1.* FROM (SELECT [__chave], LOTE, QUANTIDADE, CAST([DATA LANCAMENTO] AS TEXT) FROM [LOTES DE MATERIAIS] "
        "WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0 ORDER BY [DATA LANCAMENTO] DESC, [__chave] DESC LIMIT ?) p%1");
    for (qsizetype i = 0; i < faltam.size(); i += PorBloco) {
      const QStringList bloco = faltam.mid(i, PorBloco);
      db::Params params;
      for (qsizetype j = 0; j < bloco.size(); ++j) {
        const QString p = dobrado(bloco[j]);
        Estado& e = estados_[p];
        const double media = e.comsaldo > 0 ? e.saldo / e.comsaldo : 0;
        const double falta = pedido[p] - proprio.value(p);
        const double quer = media > 0 ? 2 * std::ceil(falta / media) : 0;
        // A page that would hold every lot holding stock reads them all at
        // once: the later, larger pages would read them all again, each
        // after the portions taken so far are written.
        if (media > 0 && quer >= e.comsaldo)
          e.pagina = e.comsaldo + 1;
        else
          e.pagina = media > 0 ? int(std::clamp(quer, double(MenorPagina), double(PrimeiraPagina))) : PrimeiraPagina;
        params << bloco[j] << e.pagina;
      }
      // Each page put newest first here: a joined result keeps no order.
      std::vector<std::vector<std::pair<QString, qint64>>> paginas(size_t(bloco.size()));
      // The rows of the block's products from the `primeiro`th on.
      const auto guarda = [&](const db::Rows& r, qsizetype primeiro) {
        for (int k = 0; k < r.rowCount; ++k) {
          const QVariant* v = r.values.data() + size_t(k) * 5;
          const qint64 c = db::toInteger(v[1]);
          if (!lotes_.contains(c)) lotes_.insert(c, {db::toText(v[2]), db::toDouble(v[3])});
          paginas[size_t(primeiro + db::toInteger(v[0]))].push_back({db::toText(v[4]), c});
        }
      };
      // Embedded, a statement per product, the page as the later reads
      // read it, in its order: with no round trip to spare, a product's
      // page costs less alone than as a part of a joined one.
      if (bnc_.database().backend() == db::Backend::Sqlite) {
        for (qsizetype j = 0; j < bloco.size(); ++j) {
          Estado& e = estados_[dobrado(bloco[j])];
          guardapagina(e, bnc_.database().select(bnc_.catalog(), paginadoproduto(), params.mid(2 * j, 2)));
        }
        continue;
      }
      guarda(bnc_.database().select(bnc_.catalog(), unidas(pagina, bloco.size()), params), 0);
      for (qsizetype j = 0; j < bloco.size(); ++j) {
        std::vector<std::pair<QString, qint64>>& l = paginas[size_t(j)];
        std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a > b; });
        Estado& e = estados_[dobrado(bloco[j])];
        for (const auto& [data, c] : l) e.recentes.push_back(c);
        e.todos = l.size() < size_t(e.pagina);
      }
    }
  }

  // A page of a product's newest lots holding stock, newest first.
  static const QString& paginadoproduto() {
    static const QString texto = QStringLiteral(
        "SELECT [__chave], LOTE, QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0 "
        "ORDER BY [DATA LANCAMENTO] DESC, [__chave] DESC LIMIT ?");
    return texto;
  }
  // The page read as the product's newest lots; `e.pagina` its size.
  void guardapagina(Estado& e, const db::Rows& r) {
    e.recentes.clear();
    e.recentes.reserve(size_t(r.rowCount));
    lotes_.reserve(lotes_.size() + r.rowCount);
    for (int k = 0; k < r.rowCount; ++k) {
      const QVariant* v = r.values.data() + size_t(k) * 3;
      const qint64 c = db::toInteger(v[0]);
      lotes_.insert(c, {db::toText(v[1]), db::toDouble(v[2])});
      e.recentes.push_back(c);
    }
    e.todos = r.rowCount < e.pagina;
  }

  // The product's next newest lots holding stock, read after the portions
  // taken so far are written: a larger page each time.
  void lemais(const QString& produto, Estado& e) {
    passo(850, [&] { baixalotes(); });
    // What was taken is written: no line before empties its lots as a whole.
    for (size_t k = inteiras_.size(); k-- > 0;) assenta(inteiras_[k]);
    inteiras_.clear();
    ++escritas_;
    e.pagina = e.pagina == 0 ? PrimeiraPagina : e.pagina * 8;
    guardapagina(e, passo(390, [&] { return bnc_.database().select(bnc_.catalog(), paginadoproduto(), {produto, e.pagina}); }));
  }

  // The next lot the line takes from: its own lot's newest row holding
  // stock while it names one, then the product's newest lots; 0 when none
  // is left. `seulote`: the line's product and lot, case-folded.
  qint64 proximolote(const LinhaDeBaixa& l, const QString& seulote, Estado& e, bool proprio, size_t& posicao) {
    const auto temsaldo = [this](qint64 c) { return lotes_[c].quantidade > 0; };
    if (proprio) {
      for (qint64 c : proprios_.value(seulote))
        if (temsaldo(c)) return c;
      return 0;
    }
    for (;;) {
      for (; posicao < e.recentes.size(); ++posicao)
        if (temsaldo(e.recentes[posicao])) return e.recentes[posicao++];
      if (e.todos) return 0;
      lemais(l.produto, e);
      posicao = 0;
    }
  }

  // What the note's other lots keep for the line's product (written off
  // before for want of its own lot), and taking up to `q` of it.
  double reservado(const QString& notaproduto) const {
    double r = 0;
    for (const Escrito& w : reserva_.value(notaproduto)) r += w.quantidade;
    return r;
  }
  double consome(const QString& notaproduto, double q) {
    double usado = 0;
    for (Escrito& w : reserva_[notaproduto]) {
      const double u = std::min(q - usado, w.quantidade);
      if (u <= 0) continue;
      w.quantidade -= u;
      usado += u;
    }
    return usado;
  }

  void linha(const LinhaDeBaixa& l) {
    if (passo(120, [&] { return l.lote.trimmed().isEmpty(); })) return;
    // The line's note and product case-folded once, for every key below.
    const QString nota = dobrado(l.nota), produto = dobrado(l.produto);
    Estado& e = estados_[produto];
    if (!e.produto) return;
    if (!passo(200, [&] { return baixavel(e); })) return;
    // What the note wrote off before from the line's lot covers it first;
    // only the rest is taken now. A line of 0 gets its movement of 0 the
    // first time its lot is written off.
    const QString seulote = chave(produto, dobrado(l.lote));
    const QString k = chave(nota, seulote);
    double& mantido = mantidos_[k];
    const double coberto = std::min(mantido, l.quantidade);
    mantido -= coberto;
    double q = l.quantidade - coberto;
    if (q <= Folga && !(l.quantidade == 0 && !tocados_.contains(k))) return;
    const QString notaproduto = chave(nota, produto);

    double t = 0;
    const std::optional<double> saldo = e.comsaldo > 0 ? std::optional(e.saldo) : std::nullopt;
    if (saldo && *saldo + reservado(notaproduto) + Folga < q) throw Recusa{BaixaDaNota::LotesInsuficientes, l.produto};
    const double s = saldo.value_or(0);
    const double acumulo = e.acumulo;
    // The lots the line takes: its movements are made once it is done.
    LinhaFeita feita;
    feita.produto = l.produto;
    feita.base = movimento(l.produto, l.nota, l.pedido.left(5), e);
    feita.base.tipo = QStringLiteral("S");
    feita.base.ccusto = e.produto->cc.isEmpty() ? QStringLiteral("Saida NF") : e.produto->cc;
    feita.chave = registers::chavedanota(p_.tiponota, p_.cnpjempresa, l.nota, l.produto, QString());
    feita.saldo = s;
    feita.acumulo = acumulo;

    bool proprio = true;  // the own lot goes first
    bool moveu = false;
    size_t posicao = 0;
    const int antes = e.movimentos, escritas = escritas_;
    feita.porcoes = porcoes_.size();
    feita.tomadas.reserve(size_t(std::max(e.comsaldo, 0)));
    for (;;) {
      const qint64 c = proximolote(l, seulote, e, proprio, posicao);
      if (c == 0) {
        // The own lot holds nothing: what went out for the line before
        // from other lots covers it, or the line is refused.
        const double usado = proprio ? consome(notaproduto, q) : 0;
        if (usado <= 0) throw Recusa{BaixaDaNota::SemEstoque, l.produto};
        q -= usado;
        if (q <= Folga) break;
        proprio = false;
        continue;
      }
      Lote& lote = lotes_[c];
      const double porcao = q > lote.quantidade + Folga ? lote.quantidade : q;
      t += porcao;
      q -= lote.quantidade;
      tira(e, c, lote, porcao);

      // The note's write-off of the lot taken, under its next number.
      int& vez = vezes_[chavedobrada(notaproduto, lote.lote)];
      feita.tomadas.push_back({c, porcao, t, ++vez});
      ++e.movimentos;
      moveu = true;

      if (q <= Folga) break;
      // The own lot is emptied: what went out before covers what it can,
      // the rest comes from the newest lots.
      if (proprio) {
        q -= consome(notaproduto, q);
        if (q <= Folga) break;
      }
      proprio = false;
    }
    if (!moveu) return;
    feita.primeiro = movimentos_.size();
    if (antes == 0 && escritas == escritas_ && esvazia(e, feita))
      inteiras_.push_back(std::move(feita));
    else
      assenta(feita);

    e.acumulo = acumulo + t;
    if (!estoques_.contains(produto)) ordemdeescrita_ << produto;
    estoques_[produto] = {.produto = l.produto, .quantidade = s - t, .acumulo = acumulo + t, .transferido = true};
    baixadas_.push_back(l.id);
  }

  // A portion taken from a lot: the lot lowered, as its row will be, and
  // the product's lots holding stock without it once it holds none.
  void tira(Estado& e, qint64 c, Lote& lote, double porcao) {
    const double antes = lote.quantidade;
    lote.quantidade = antes + -porcao;
    if (lote.quantidade > 0) {
      e.saldo -= porcao;
    } else {
      e.saldo -= antes;
      --e.comsaldo;
    }
    porcoes_.push_back({c, -porcao});
  }

  // Whether the line took every lot of its product that held stock, each
  // whole, the first to move the product in the call: its lots and
  // movements are then written as a whole, each movement's figures read
  // from the lots: what its lot held, the lot's first write-off number, and
  // the stock and output less and plus what the lots up to it held, added
  // in their order, each sum exact (a database adding them otherwise comes
  // to the same).
  bool esvazia(const Estado& e, const LinhaFeita& i) const {
    if (e.lidos == 0 || e.comsaldo != 0 || i.tomadas.size() != size_t(e.lidos) || !i.base.lancamento) return false;
    double t = 0;
    for (const Tomada& m : i.tomadas) {
      if (lotes_.constFind(m.lote)->quantidade != 0 || m.vez != 1) return false;
      const double soma = t + m.porcao;
      // The rounding of the sum, none when it is exact.
      const double z = soma - t;
      if ((t - (soma - z)) + (m.porcao - z) != 0) return false;
      t = soma;
    }
    return true;
  }

  // The movement of the line's `k`th lot taken.
  registers::Movimento movimentodalinha(const LinhaFeita& i, const Tomada& k) const {
    registers::Movimento m = i.base;
    m.quantidade = k.porcao;
    m.lote = lotes_.value(k.lote).lote;
    m.baixa = registers::BaixaDe{registers::baixadenota(), i.chave + m.lote, k.vez};
    m.estoque = i.saldo - k.tomado;
    m.acumulo = i.acumulo + k.tomado;
    return m;
  }
  // The line's movements, one per lot taken, put in their place among the
  // call's.
  void assenta(const LinhaFeita& i) {
    std::vector<registers::Movimento> l;
    l.reserve(i.tomadas.size());
    for (const Tomada& k : i.tomadas) l.push_back(movimentodalinha(i, k));
    movimentos_.insert(movimentos_.begin() + qsizetype(i.primeiro), std::make_move_iterator(l.begin()),
                       std::make_move_iterator(l.end()));
  }

  // The lots, the products' stock, the movements and the lines' marks, a
  // block of them per statement.
  void conclui(BaixaDaNota& r) {
    // A product another movement of the call moves is written lot by lot:
    // those lines' movements are put in their place, the last first, and
    // the later lines' places move on past them.
    size_t total = movimentos_.size();
    for (size_t k = inteiras_.size(); k-- > 0;) {
      total += inteiras_[k].tomadas.size();
      if (estados_[dobrado(inteiras_[k].produto)].movimentos == qsizetype(inteiras_[k].tomadas.size())) continue;
      assenta(inteiras_[k]);
      for (size_t j = k + 1; j < inteiras_.size(); ++j) inteiras_[j].primeiro += inteiras_[k].tomadas.size();
      inteiras_.erase(inteiras_.begin() + qsizetype(k));
    }
    std::vector<registers::Esvaziamento> esvaziados;
    if (!inteiras_.empty()) {
      // Each line's portions, one per lot it took, follow one another from
      // its first.
      std::vector<bool> inteira(porcoes_.size());
      for (const LinhaFeita& i : inteiras_) {
        registers::Esvaziamento& v = esvaziados.emplace_back();
        v.produto = i.produto;
        for (const Tomada& k : i.tomadas) v.chaves.push_back(k.lote);
        v.modelo = i.base;
        v.modelo.estoque = i.saldo;
        v.modelo.acumulo = i.acumulo;
        v.modelo.baixa = registers::BaixaDe{registers::baixadenota(), i.chave, 1};
        std::fill(inteira.begin() + qsizetype(i.porcoes), inteira.begin() + qsizetype(i.porcoes + i.tomadas.size()), true);
      }
      size_t resta = 0;
      for (size_t j = 0; j < porcoes_.size(); ++j)
        if (!inteira[j]) porcoes_[resta++] = porcoes_[j];
      porcoes_.resize(resta);
    }
    passo(850, [&] { baixalotes(); });
    passo(580, [&] {
      std::vector<registers::Estoque> l;
      for (const QString& p : ordemdeescrita_) l.push_back(estoques_[p]);
      registers::gravaestoques(bnc_, l);
    });
    passo(620, [&] {
      if (inteiras_.empty()) return registers::gravamovimentos(bnc_, movimentos_);
      // In the order taken: the others' before and after each.
      size_t de = 0;
      const auto ate = [&](size_t fim) {
        if (fim > de)
          registers::gravamovimentos(
              bnc_, std::vector<registers::Movimento>(movimentos_.begin() + qsizetype(de), movimentos_.begin() + qsizetype(fim)));
      };
      for (size_t k = 0; k < inteiras_.size(); ++k) {
        ate(inteiras_[k].primeiro);
        registers::gravamovimentosdoslotes(bnc_, esvaziados[k]);
        de = inteiras_[k].primeiro;
      }
      ate(movimentos_.size());
    });
    passo(850, [&] {
      for (const registers::Esvaziamento& v : esvaziados) registers::esvazialotes(bnc_, v);
    });
    passo(910, [&] {
      for (size_t i = 0; i < baixadas_.size(); i += size_t(PorBloco)) {
        const size_t n = std::min(size_t(PorBloco), baixadas_.size() - i);
        db::Params params{p_.cnpjempresa};
        for (size_t j = i; j < i + n; ++j) params << baixadas_[j];
        bnc1_.execute(
            QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET BAIXAR = FALSE, BAIXADO = TRUE, cnpj = ? WHERE id IN (%1)")
                .arg(db::placeholders(qsizetype(n))),
            params);
      }
    });
    r.movimentos = int(total);
    r.linhas = int(baixadas_.size());
  }

  // The portions taken so far, written to their lots: a lot given several
  // gets them one after the other, in the order they were taken, as the
  // figures kept in memory were computed.
  void baixalotes() {
    while (!porcoes_.empty()) {
      std::vector<registers::MudancaDeLote> rodada, resto;
      QSet<qint64> nesta;
      for (const registers::MudancaDeLote& m : porcoes_) {
        (nesta.contains(m.chave) ? resto : rodada).push_back(m);
        nesta.insert(m.chave);
      }
      registers::mudalotes(bnc_, std::move(rodada));
      porcoes_ = std::move(resto);
    }
  }

  const db::Connection& bnc_;
  const db::Connection& bnc1_;
  const PedidoDeBaixa& p_;
  int passo_ = 0;
  QStringList notas_;              // the notes of the call
  QSet<QString> excluidas_;        // those deleted
  std::vector<Escrito> escritos_;  // what the notes wrote off before, in the order first written
  struct Aberta {
    qint64 id = 0;
    double resta = 0;
  };
  QHash<QString, std::vector<Aberta>> abertos_;    // by note, product and lot: the write-offs holding stock out, the last first
  QHash<QString, int> vezes_;                      // by note, product and lot: the highest write-off number
  QHash<QString, qsizetype> indiceescrito_;        // by note, product and lot case-folded
  QSet<QString> tocados_;                          // note, product and lot with movements of the note
  QHash<QString, double> mantidos_;                // by note, product and lot: kept for the lines of that lot
  QHash<QString, std::vector<Escrito>> reserva_;   // by note and product: kept for the lines' want of their own lots
  std::vector<Escrito> devolucoes_;                // what goes back to stock
  QHash<QString, Estado> estados_;                 // by the product's code case-folded
  QHash<qint64, Lote> lotes_;                      // every lot row read, by its key
  QHash<QString, std::vector<qint64>> proprios_;   // the lines' own lots' rows, newest first, by product and lot case-folded
  std::vector<registers::MudancaDeLote> porcoes_;  // taken and not yet written
  // The lines that emptied every lot of their product holding stock, each
  // whole (esvazia), in their order: their movements are written as a whole.
  std::vector<LinhaFeita> inteiras_;
  int escritas_ = 0;                               // the portions' writes before the end
  QStringList ordemdeescrita_;                     // the products written off, in the order of their first line
  QHash<QString, registers::Estoque> estoques_;    // each one's stock as its last line leaves it
  std::vector<registers::Movimento> movimentos_;
  std::vector<qint64> baixadas_;  // ids of the lines written off
};

// A note stored by an earlier save, as its lines that write off tell it.
struct NotaGuardada {
  int tipo = 0;
  QString cnpj;                    // empty: its company is not known
  QHash<QString, double> porlote;  // what its lines ask, by product and lot case-folded
  QHash<QString, bool> baixados;   // by product and lot: every such line marked written off
  QHash<QString, double> porproduto;
};

struct SaidaAntiga {
  qint64 id = 0;
  QString numero, produto, lote;
  double quantidade = 0;
};

// The notes a group of movements of one save could belong to, narrowed as
// far as the stored notes tell: none, one, or those between which nothing
// stored tells.
std::vector<const NotaGuardada*> donas(const std::vector<SaidaAntiga>& grupo, const std::vector<NotaGuardada>& notas) {
  std::vector<const NotaGuardada*> candidatas;
  for (const NotaGuardada& n : notas)
    if (std::any_of(grupo.begin(), grupo.end(),
                    [&n](const SaidaAntiga& m) { return n.porlote.contains(chave(dobrado(m.produto), dobrado(m.lote))); }))
      candidatas.push_back(&n);
  if (candidatas.size() <= 1) return candidatas;
  // What the group took of each product, against what each note's lines ask.
  QHash<QString, double> tomado;
  for (const SaidaAntiga& m : grupo) tomado[dobrado(m.produto)] += m.quantidade;
  std::vector<const NotaGuardada*> iguais;
  for (const NotaGuardada* n : candidatas)
    if (std::all_of(tomado.keyValueBegin(), tomado.keyValueEnd(),
                    [n](const auto& t) { return std::abs(n->porproduto.value(t.first) - t.second) <= Folga; }))
      iguais.push_back(n);
  if (iguais.size() == 1) return iguais;
  // Then the note whose lines of the group's lots were marked written off.
  const std::vector<const NotaGuardada*>& restantes = iguais.empty() ? candidatas : iguais;
  std::vector<const NotaGuardada*> marcadas;
  for (const NotaGuardada* n : restantes)
    if (std::all_of(grupo.begin(), grupo.end(),
                    [n](const SaidaAntiga& m) { return n->baixados.value(chave(dobrado(m.produto), dobrado(m.lote)), true); }))
      marcadas.push_back(n);
  return marcadas.empty() ? restantes : marcadas;
}

// The note a group of movements of one save belongs to, or none.
const NotaGuardada* dona(const std::vector<SaidaAntiga>& grupo, const std::vector<NotaGuardada>& notas) {
  const std::vector<const NotaGuardada*> v = donas(grupo, notas);
  return v.size() == 1 ? v.front() : nullptr;
}

// The outgoing movements `antigas` picks (an earlier version's, which name
// no note), a block of note numbers at a time: each save's group of them
// (its number and posting moment) with the stored notes of its number.
// Tells how far it has gone under `andamento`, in note numbers read.
void legruposantigos(db::Database& d, const QString& antigas, const QString& andamento,
                     const std::function<void(const std::vector<SaidaAntiga>&, const std::vector<NotaGuardada>&)>& grupo) {
  const QString m1 = QStringLiteral("mestre1");
  // A note's lines name their company only once several are on file: lines
  // without one are the first company's, the one the installation was made
  // with, as the notes' own update stamps them.
  const QString primeira =
      db::tableExists(d, m1, QStringLiteral("EMPRESA")) ? common::primeiraempresa(d, m1) : QString();
  const db::Rows numeros = d.select(
      m1, QStringLiteral("SELECT DISTINCT [NUMERO DA NOTA] FROM [MOVIMENTO ESTOQUE] WHERE %1 AND [NUMERO DA NOTA] IS NOT NULL")
              .arg(antigas));
  for (int i = 0; i < numeros.rowCount; i += int(PorBloco)) {
    db::progress(andamento, i, numeros.rowCount);
    const db::Params bloco(numeros.values.begin() + i, numeros.values.begin() + std::min(numeros.rowCount, i + int(PorBloco)));
    // The stored notes of these numbers, by number case-folded.
    QHash<QString, std::vector<NotaGuardada>> notas;
    for (int tipo = 1; tipo <= 5; ++tipo)
      for (const QString& tabela : tabelasfinais(tipo)) {
        const db::Rows r = d.select(m1,
                                    QStringLiteral("SELECT [NUMERO NOTA], [CODIGO DO PRODUTO], LOTE, QUANTIDADE, BAIXADO, cnpj FROM [%1] "
                                                   "WHERE status = ? AND [NUMERO NOTA] IN (%2)")
                                        .arg(tabela, db::placeholders(bloco.size())),
                                    db::Params{tabeladanota(tipo).status} + bloco);
        for (int k = 0; k < r.rowCount; ++k) {
          const QVariant* v = r.values.data() + size_t(k) * 6;
          if (db::toText(v[2]).trimmed().isEmpty()) continue;
          const QString cnpj = db::toText(v[5]).trimmed().isEmpty() ? primeira : db::toText(v[5]);
          std::vector<NotaGuardada>& donumero = notas[dobrado(db::toText(v[0]))];
          auto n = std::find_if(donumero.begin(), donumero.end(), [&](const NotaGuardada& x) {
            return x.tipo == tipo && dobrado(x.cnpj) == dobrado(cnpj);
          });
          if (n == donumero.end()) n = donumero.insert(donumero.end(), NotaGuardada{tipo, cnpj, {}, {}, {}});
          const QString produto = dobrado(db::toText(v[1]));
          const QString k2 = chave(produto, dobrado(db::toText(v[2])));
          n->porlote[k2] += db::toDouble(v[3]);
          n->baixados[k2] = n->baixados.value(k2, true) && db::toFlag(v[4]);
          n->porproduto[produto] += db::toDouble(v[3]);
        }
      }
    // The movements, by number and posting moment: one save's.
    const db::Rows r = d.select(m1,
                                QStringLiteral("SELECT id, [NUMERO DA NOTA], [CODIGO DO PRODUTO], LOTE, QUANTIDADE, [DATA DO LANCAMENTO] "
                                               "FROM [MOVIMENTO ESTOQUE] WHERE %1 AND [NUMERO DA NOTA] IN (%2) ORDER BY id")
                                    .arg(antigas, db::placeholders(bloco.size())),
                                bloco);
    QHash<QString, std::vector<SaidaAntiga>> grupos;
    QStringList ordem;
    for (int k = 0; k < r.rowCount; ++k) {
      const QVariant* v = r.values.data() + size_t(k) * 6;
      const QString g = chave(dobrado(db::toText(v[1])), db::isNull(v[5]) ? QString() : db::storedDateTimeText(db::toDateTime(v[5])));
      if (!grupos.contains(g)) ordem << g;
      grupos[g].push_back({db::toInteger(v[0]), db::toText(v[1]), db::toText(v[2]), db::toText(v[3]), db::toDouble(v[4])});
    }
    for (const QString& g : ordem) grupo(grupos[g], notas[g.section(QChar(0), 0, 0)]);
  }
  db::progress(andamento, numeros.rowCount, numeros.rowCount);
}

// The movements given each note, by its type and company: their ids.
using Carimbos = QHash<std::pair<int, QString>, db::Params>;

void carimba(db::Database& d, const Carimbos& carimbos) {
  for (auto c = carimbos.cbegin(); c != carimbos.cend(); ++c)
    for (qsizetype i = 0; i < c.value().size(); i += PorBloco) {
      const db::Params bloco = c.value().mid(i, PorBloco);
      d.execute(QStringLiteral("mestre1"),
                QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [tipo nota] = ?, [cnpj nota] = ? WHERE id IN (%1)")
                    .arg(db::placeholders(bloco.size())),
                db::Params{c.key().first, c.key().second} + bloco);
    }
}

}  // namespace

void carimbamovimentosanteriores(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, m1, QStringLiteral("MOVIMENTO ESTOQUE"))) return;
  const QString antigas = QStringLiteral("[tipo nota] IS NULL AND [TIPO MOVIMENTO] = 'S'");
  Carimbos carimbos;
  legruposantigos(d, antigas, QStringLiteral("saídas de estoque antigas: a nota de cada uma"), [&](const std::vector<SaidaAntiga>& grupo, const std::vector<NotaGuardada>& notas) {
    const NotaGuardada* n = dona(grupo, notas);
    if (!n || n->cnpj.isEmpty()) return;
    db::Params& ids = carimbos[{n->tipo, n->cnpj}];
    for (const SaidaAntiga& m : grupo) ids << m.id;
  });
  carimba(d, carimbos);
  d.execute(m1, QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [tipo nota] = 0 WHERE ") + antigas);
}

void daempatadasaumanota(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, m1, QStringLiteral("MOVIMENTO ESTOQUE"))) return;
  Carimbos carimbos;
  QHash<QString, int> empates;  // by number case-folded: the groups given so far
  legruposantigos(d, QStringLiteral("[tipo nota] = 0 AND [TIPO MOVIMENTO] = 'S' AND [baixa de] IS NULL"),
                  QStringLiteral("saídas de estoque antigas que duas notas podiam ter"), [&](const std::vector<SaidaAntiga>& grupo, const std::vector<NotaGuardada>& notas) {
                    std::vector<const NotaGuardada*> v = donas(grupo, notas);
                    if (v.size() < 2) return;
                    std::erase_if(v, [](const NotaGuardada* n) { return n->cnpj.isEmpty(); });
                    if (v.empty()) return;
                    std::sort(v.begin(), v.end(), [](const NotaGuardada* a, const NotaGuardada* b) {
                      return a->tipo != b->tipo ? a->tipo < b->tipo : dobrado(a->cnpj) < dobrado(b->cnpj);
                    });
                    int& dados = empates[dobrado(grupo.front().numero)];
                    const NotaGuardada* n = v[size_t(dados++) % v.size()];
                    db::Params& ids = carimbos[{n->tipo, n->cnpj}];
                    for (const SaidaAntiga& m : grupo) ids << m.id;
                  });
  carimba(d, carimbos);
}

void identificabaixasdasnotas(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, m1, QStringLiteral("MOVIMENTO ESTOQUE"))) return;
  // The steps before filled the note's type and company this reads by: the
  // server plans from what it knows of them now, not of the empty columns
  // they were (a plan by the company's index then reads every movement for
  // each block of numbers).
  db::refreshPlannerStats(d, m1, QStringLiteral("MOVIMENTO ESTOQUE"));
  const QString dasnotas =
      QStringLiteral("[tipo nota] > 0 AND [cnpj nota] IS NOT NULL AND [baixa de] IS NULL AND devolve IS NULL");
  const db::Rows numeros = d.select(
      m1, QStringLiteral("SELECT DISTINCT [NUMERO DA NOTA] FROM [MOVIMENTO ESTOQUE] WHERE %1 AND [NUMERO DA NOTA] IS NOT NULL")
              .arg(dasnotas));
  for (int i = 0; i < numeros.rowCount; i += int(PorBloco)) {
    const db::Params bloco(numeros.values.begin() + i, numeros.values.begin() + std::min(numeros.rowCount, i + int(PorBloco)));
    const db::Rows r =
        d.select(m1,
                 QStringLiteral("SELECT id, [tipo nota], [cnpj nota], [NUMERO DA NOTA], [CODIGO DO PRODUTO], LOTE, "
                                "[TIPO MOVIMENTO], QUANTIDADE FROM [MOVIMENTO ESTOQUE] WHERE %1 AND "
                                "[NUMERO DA NOTA] IN (%2) ORDER BY id")
                     .arg(dasnotas, db::placeholders(bloco.size())),
                 bloco);
    // Each note's lot, as stored, in the order written.
    QHash<QString, std::vector<registers::MovimentoAntigo>> lotes;
    QHash<QString, QString> chaves;
    QStringList ordem;
    for (int k = 0; k < r.rowCount; ++k) {
      const QVariant* v = r.values.data() + size_t(k) * 8;
      const QString c = registers::chavedanota(int(db::toInteger(v[1])), db::toText(v[2]), db::toText(v[3]), db::toText(v[4]),
                                               db::toText(v[5]));
      const QString k2 = dobrado(c);
      if (!lotes.contains(k2)) {
        ordem << k2;
        chaves.insert(k2, c);
      }
      lotes[k2].push_back({db::toInteger(v[0]), db::toText(v[5]),
                           db::toText(v[6]).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0, db::toDouble(v[7])});
    }
    registers::BaixasIdentificadas escritas;
    for (const QString& k2 : ordem) registers::identificabaixas(escritas, registers::baixadenota(), chaves[k2], lotes[k2]);
    registers::escrevebaixas(d, escritas);
  }
}

void devolveestoquenota(const db::Connection& bnc, int tiponota, const QString& cnpj, const QString& numero,
                        const QDateTime& agora) {
  PedidoDeBaixa p;
  p.tiponota = tiponota;
  p.cnpjempresa = cnpj;
  p.agora = agora;
  Baixa b(bnc, bnc, p);
  BaixaDaNota r;
  db::Transaction t(bnc.database());
  b.executa(r, {numero});
  t.commit();
}

BaixaDaNota baixaestoquenota(const db::Connection& bnc, const db::Connection& bnc1, const PedidoDeBaixa& pedido) {
  BaixaDaNota r;
  if (pedido.entrada || pedido.cancelada) {
    r.resultado = BaixaDaNota::Dispensada;
    return r;
  }
  Baixa b(bnc, bnc1, pedido);
  try {
    // Any failure undoes the whole write-off: no statement needs a
    // savepoint of its own.
    db::Transaction t(bnc.database(), db::Transaction::AllOrNothing);
    b.executa(r);
    t.commit();
  } catch (const Recusa& e) {
    r = BaixaDaNota{};
    r.resultado = e.resultado;
    r.produto = e.produto;
  } catch (const platform::NumberedError& e) {
    r = BaixaDaNota{};
    r.resultado = BaixaDaNota::Falha;
    r.passo = b.passoatual();
    r.erro = e.number();
    r.texto = platform::errorText(e);
  } catch (const std::exception& e) {
    r = BaixaDaNota{};
    r.resultado = BaixaDaNota::Falha;
    r.passo = b.passoatual();
    r.erro = 5;
    r.texto = platform::errorText(e);
  }
  return r;
}

}  // namespace fiscal
