#include "fiscal/stock_writeoff_record.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"

namespace fiscal {
namespace {

// A quantity compared with what lots hold: a difference below this is the
// rounding of the floating-point figures, not a shortage.
constexpr double Folga = 1e-9;
// Lots read newest first: a first page, which a line rarely passes, then
// all that are left.
constexpr int PaginaDeLotes = 200;
constexpr int TodosOsLotes = std::numeric_limits<int>::max();

// The refusal that ends the call, its writes undone.
struct Recusa {
  BaixaDaNota::Resultado resultado;
  QString produto;
};

// Keys bound in one IN list.
constexpr size_t PorBloco = 100;

struct Lote {
  qint64 chave = 0;
  QString lote;
  double quantidade = 0;
};

// The product's lots holding stock, newest first: only those of `lote`
// when it is given.
std::vector<Lote> lotescomsaldo(const db::Connection& bnc, const QString& produto, const QString& lote, int limite) {
  const QString sql =
      QStringLiteral("SELECT [__chave], LOTE, QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? "
                     "AND QUANTIDADE > 0%1 ORDER BY [DATA LANCAMENTO] DESC, [__chave] DESC LIMIT ?")
          .arg(lote.isEmpty() ? QString() : QStringLiteral(" AND LOTE = ?"));
  const db::Rows r = bnc.database().select(bnc.catalog(), sql,
                                           lote.isEmpty() ? db::Params{produto, limite} : db::Params{produto, lote, limite});
  std::vector<Lote> l;
  l.reserve(size_t(r.rowCount));
  for (int i = 0; i < r.rowCount; ++i) {
    const size_t k = size_t(i) * 3;
    l.push_back({db::toInteger(r.values[k]), db::toText(r.values[k + 1]), db::toDouble(r.values[k + 2])});
  }
  return l;
}

// The product's stock as its lots hold it: the sum of the positive ones,
// nothing when none is positive.
std::optional<double> saldodoslotes(const db::Connection& bnc, const QString& produto) {
  const QVariant v = bnc.scalar(
      QStringLiteral("SELECT SUM(QUANTIDADE) FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND QUANTIDADE > 0"),
      {produto});
  if (db::isNull(v)) return std::nullopt;
  return db::toDouble(v);
}

// An outgoing movement of the product and lot under this note number.
bool temsaida(const db::Connection& bnc, const QString& produto, const QString& lote, const QString& nota) {
  return bnc.database()
             .select(bnc.catalog(),
                     QStringLiteral("SELECT id FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ? AND LOTE = ? "
                                    "AND [NUMERO DA NOTA] = ? AND [TIPO MOVIMENTO] = 'S' LIMIT 1"),
                     {produto, lote, nota})
             .rowCount > 0;
}

QString chave(const QString& produto, const QString& lote) { return produto + QChar(0) + lote; }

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

  void executa(BaixaDaNota& r) {
    travaprodutos();
    for (const LinhaDeBaixa& l : p_.linhas) linha(l);
    conclui(r);
  }

 private:
  // The lines' products locked in one order (by code), so two stations
  // writing off the same products never wait on each other crosswise.
  void travaprodutos() {
    QStringList produtos;
    for (const LinhaDeBaixa& l : p_.linhas)
      if (!l.lote.trimmed().isEmpty()) produtos << l.produto;
    produtos.removeDuplicates();
    std::sort(produtos.begin(), produtos.end());
    passo(100, [&] {
      for (const QString& produto : produtos) registers::travaestoque(bnc_, produto);
    });
  }

  void linha(const LinhaDeBaixa& l) {
    if (passo(120, [&] { return l.lote.trimmed().isEmpty(); })) return;
    // Written off at an earlier save: the movement of its lot is there.
    // This call's own movements mark nothing, so a second line of the same
    // product and lot is written off too.
    if (passo(130, [&] { return !feitos_.contains(chave(l.produto, l.lote)) && temsaida(bnc_, l.produto, l.lote, l.nota); }))
      return;
    const std::optional<registers::ProdutoEmEstoque> produto =
        passo(170, [&] { return registers::leprodutoemestoque(bnc_, l.produto); });
    if (!produto) return;
    if (!passo(200, [&] { return produto->produto.baixar || p_.baixartodos; })) return;

    double q = l.quantidade;
    double t = 0;
    const std::optional<double> saldo = passo(240, [&] { return saldodoslotes(bnc_, l.produto); });
    if (saldo && *saldo + Folga < q) throw Recusa{BaixaDaNota::LotesInsuficientes, l.produto};
    const double s = saldo.value_or(0);
    const double acumulo = produto->acumulo.value_or(0);
    const QString ccusto = produto->produto.cc.isEmpty() ? QStringLiteral("Saida NF") : produto->produto.cc;

    std::vector<registers::MudancaDeLote> baixas;  // what each lot gives to the line
    QString emmao = l.lote;  // the lot in hand; empty: any lot
    std::vector<Lote> pagina;
    size_t proximo = 0;
    int paginas = 0;  // pages read of the other lots
    for (;;) {
      if (proximo == pagina.size()) {
        // Lots emptied so far are lowered first: the next page starts with
        // what still holds stock.
        passo(850, [&] { baixalotes(baixas); });
        const int limite = !emmao.isEmpty() ? 1 : paginas++ == 0 ? PaginaDeLotes : TodosOsLotes;
        pagina = passo(390, [&] { return lotescomsaldo(bnc_, l.produto, emmao, limite); });
        proximo = 0;
      }
      if (pagina.empty()) throw Recusa{BaixaDaNota::SemEstoque, l.produto};
      const Lote& lote = pagina[proximo++];
      const double porcao = q > lote.quantidade + Folga ? lote.quantidade : q;
      t += porcao;
      baixas.push_back({lote.chave, -porcao});

      registers::Movimento m;
      m.produto = l.produto;
      m.nota = l.nota;
      m.recebimento = p_.agora;
      m.lancamento = p_.agora;
      m.destino = l.pedido.left(5);
      m.nome = p_.nomedestino;
      m.tipo = QStringLiteral("S");
      m.quantidade = porcao;
      m.compra = produto->produto.reposicao;
      m.custo = produto->produto.custo.value_or(db::Money());
      m.lote = lote.lote;
      m.ccusto = ccusto;
      m.estoque = s - t;
      m.acumulo = acumulo + t;
      movimentos_.push_back(std::move(m));
      feitos_.insert(chave(l.produto, lote.lote));

      q -= lote.quantidade;
      if (q <= Folga) break;
      if (!emmao.isEmpty()) {
        // The own lot is emptied: the rest comes from the newest lots.
        emmao.clear();
        pagina.clear();
        proximo = 0;
      }
    }

    passo(850, [&] { baixalotes(baixas); });
    passo(580, [&] {
      registers::gravaestoque(bnc_, {.produto = l.produto, .quantidade = s - t, .acumulo = acumulo + t, .transferido = true});
    });
    baixadas_.push_back(l.id);
  }

  // The movements and the lines' marks, a block of them per statement.
  void conclui(BaixaDaNota& r) {
    passo(620, [&] { registers::gravamovimentos(bnc_, movimentos_); });
    passo(910, [&] {
      for (size_t i = 0; i < baixadas_.size(); i += PorBloco) {
        const size_t n = std::min(PorBloco, baixadas_.size() - i);
        db::Params params{p_.cnpjempresa};
        for (size_t j = i; j < i + n; ++j) params << baixadas_[j];
        bnc1_.execute(
            QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET BAIXAR = FALSE, BAIXADO = TRUE, cnpj = ? WHERE id IN (%1)")
                .arg(db::placeholders(qsizetype(n))),
            params);
      }
    });
    r.movimentos = int(movimentos_.size());
    r.linhas = int(baixadas_.size());
  }

  // Each lot lowered by its portion.
  void baixalotes(std::vector<registers::MudancaDeLote>& baixas) {
    registers::mudalotes(bnc_, baixas);
    baixas.clear();
  }

  const db::Connection& bnc_;
  const db::Connection& bnc1_;
  const PedidoDeBaixa& p_;
  int passo_ = 0;
  QSet<QString> feitos_;  // product and lot pairs this call has moved
  std::vector<registers::Movimento> movimentos_;
  std::vector<qint64> baixadas_;  // ids of the lines written off
};

}  // namespace

BaixaDaNota baixaestoquenota(const db::Connection& bnc, const db::Connection& bnc1, const PedidoDeBaixa& pedido) {
  BaixaDaNota r;
  if (pedido.entrada || pedido.cancelada) {
    r.resultado = BaixaDaNota::Dispensada;
    return r;
  }
  Baixa b(bnc, bnc1, pedido);
  try {
    db::Transaction t(bnc.database());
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
  } catch (const std::exception&) {
    r = BaixaDaNota{};
    r.resultado = BaixaDaNota::Falha;
    r.passo = b.passoatual();
    r.erro = 5;
  }
  return r;
}

}  // namespace fiscal
