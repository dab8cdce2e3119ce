#include "fiscal/item_row_record.h"

#include <functional>
#include <optional>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "fiscal/totais_nota.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/register_values.h"

namespace fiscal {
namespace {

const QString Moeda = QStringLiteral("R$ ###,##0.00");

// Numbered steps that go on when one fails: each failure is kept with its
// step and error number, unless the steps have gone silent.
class Passos {
 public:
  bool silencioso = false;
  std::vector<PassoFalho> falhas;

  bool operator()(int passo, const std::function<void()>& corpo) {
    try {
      corpo();
      return true;
    } catch (const platform::NumberedError& e) {
      guarda(passo, e.number(), platform::errorText(e));
    } catch (const std::exception& e) {
      guarda(passo, 5, platform::errorText(e));
    }
    return false;
  }

 private:
  void guarda(int passo, int numero, const QString& texto) {
    if (!silencioso) falhas.push_back({passo, numero, texto});
  }
};

QVariant dinheiro(db::Money v) { return QVariant::fromValue(v); }

// A goods row of the note with what its shares of the costs move.
struct Mercadoria {
  QVariant id;
  double quantidade = 0;
  DespesasLinha antes;
  db::Money bcicm;
  double aliquota = 0;
};

// The note's goods rows of the mode, within the filter, in their order.
std::vector<Mercadoria> mercadoriasdanota(const db::Connection& bnc1, const QString& numero, int tiponota,
                                          const db::SqlCondition& filtro) {
  const db::SqlCondition estacao = daestacao(bnc1);
  const db::RecordSet rs =
      bnc1.query(QStringLiteral("SELECT id, QUANTIDADE, vfrete, vseguro, vOutro, bcicm, IMPOSTO FROM [MOVIMENTO VENDAS NOTAS] "
                                "WHERE [NUMERO NOTA] = ?") +
                     filtro.sql + estacao.sql + QStringLiteral(" AND tipo = ? AND servico = FALSE ORDER BY id"),
                 db::Params{numero} + filtro.params + estacao.params + db::Params{tiponota});
  std::vector<Mercadoria> linhas;
  for (int i = 0; i < rs.count(); ++i)
    linhas.push_back({rs.valueAt(i, 0),
                      db::toDouble(rs.valueAt(i, 1)),
                      {db::toMoney(rs.valueAt(i, 2)), db::toMoney(rs.valueAt(i, 3)), db::toMoney(rs.valueAt(i, 4))},
                      db::toMoney(rs.valueAt(i, 5)),
                      db::toDouble(rs.valueAt(i, 6))});
  return linhas;
}

// The base of a row the write of its shares moves: by their change, a
// base of 0 (one without the shares) staying 0.
db::Money basemovida(const Mercadoria& m, const DespesasLinha& agora) {
  if (m.bcicm == db::Money()) return db::Money();
  return m.bcicm - (m.antes.frete + m.antes.seguro + m.antes.outras) + (agora.frete + agora.seguro + agora.outras);
}

// Writes a goods row's shares, its ICMS base and its ICMS, and the global
// discount value where one is given.
void gravapartes(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro,
                 const QVariant& id, const DespesasLinha& e, db::Money base, db::Money icms,
                 const std::optional<db::Money>& desconto = std::nullopt) {
  db::Params valores{dinheiro(e.frete), dinheiro(e.seguro), dinheiro(e.outras), dinheiro(base), dinheiro(icms)};
  if (desconto) valores.push_back(dinheiro(*desconto));
  bnc1.execute(
      QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET vfrete = ?, vseguro = ?, vOutro = ?, bcicm = ?, valoricms = ?%1 "
                     "WHERE id = ? AND [NUMERO NOTA] = ?")
              .arg(desconto ? QStringLiteral(", vdesconto = ?") : QString()) +
          filtro.sql + QStringLiteral(" AND tipo = ? AND servico = FALSE"),
      valores + db::Params{id, numero} + filtro.params + db::Params{tiponota});
}

// The note's rows of the mode, of the company in hand, with the condition.
void apontaitens(db::DataControl& movimentos, const QString& numero, int tiponota, const QString& condicao, db::Params params) {
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  const db::SqlCondition estacao = daestacao(common::bnc1());
  movimentos.setConnectionKey(common::chave::BNC1);
  movimentos.setRecordSource(QStringLiteral("SELECT * FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND TIPO = ?") +
                                 condicao + filtro.sql + estacao.sql,
                             db::Params{numero, tiponota} + params + filtro.params + estacao.params);
  movimentos.refresh();
}

// The description holds the value: an empty value holds in any description
// but the empty one, a null value in none.
bool nomeia(const QString& descricao, const std::optional<QString>& valor) {
  return valor && !descricao.isEmpty() && descricao.contains(*valor, Qt::CaseSensitive);
}

}  // namespace

QString LinhaItem::texto(int i) const {
  const auto it = t.find(i);
  return it == t.end() ? QString() : it->second;
}

bool linhadeservico(const QString& codigo) {
  return codigo.startsWith(u'1') || codigo.startsWith(u'6') || (codigo.startsWith(u'L') && codigo.size() < 4);
}

TiposServico letiposservico(const db::Connection& bnc) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id LIMIT 1"));
  TiposServico t;
  if (rs.count() == 0) return t;
  if (!rs[2].isNull()) t.servico2 = rs[2].text();
  if (!rs[3].isNull()) t.abreviatura2 = rs[3].text();
  return t;
}

void itensdanota(db::DataControl& movimentos, const QString& numero, int tiponota) {
  apontaitens(movimentos, numero, tiponota, {}, {});
}

void itensiguais(db::DataControl& movimentos, const QString& numero, int tiponota, const QString& codigo,
                 const QString& descricao) {
  apontaitens(movimentos, numero, tiponota, QStringLiteral(" AND [DESCRIÇÃO] = ? AND [CODIGO DO PRODUTO] = ?"),
              {descricao, codigo});
}

std::vector<PassoFalho> gravdata(const db::Connection& bnc1, db::DataControl& movimentos, DestinoLinha destino, LinhaItem& l,
                                 const ContextoLinha& c) {
  db::RecordSet& rs = movimentos.recordset();
  if (destino == DestinoLinha::Nova) rs.addNew();
  Passos p;
  const auto n = [&l](int i) { return numerodacaixa(l.m[size_t(i)]); };
  const auto v = [&l](int i) { return db::Money::fromDouble(numerodacaixa(l.m[size_t(i)])); };
  const auto zero = [&l](int i, const char* quando) {
    if (l.m[size_t(i)] == QLatin1String(quando)) l.m[size_t(i)] = QStringLiteral("0");
  };
  const QString codigo = l.texto(10);

  p(20, [&] {
    rs.set(QStringLiteral("NUMERO NOTA"), l.texto(11));
    rs.set(QStringLiteral("estacao"), estacaodositens(bnc1));
  });
  p(30, [&] { rs.set(QStringLiteral("CODIGO DO PRODUTO"), codigo); });
  p(40, [&] { rs.set(QStringLiteral("DESCRIÇÃO"), l.texto(19)); });
  p(50, [&] { rs.set(QStringLiteral("ST"), l.combo4); });
  p(60, [&] {
    if (l.texto(42).isEmpty()) l.t[42] = QStringLiteral("UN");
  });
  p(70, [&] { rs.set(QStringLiteral("UN"), l.texto(42)); });
  p(80, [&] { rs.set(QStringLiteral("ORIGINAL"), dinheiro(v(66))); });
  p(90, [&] { rs.set(QStringLiteral("QUANTIDADE"), n(6)); });
  p(100, [&] { rs.set(QStringLiteral("CEST"), l.texto(30)); });
  p(110, [&] { rs.set(QStringLiteral("VALOR UNITÁRIO"), dinheiro(v(16))); });
  p(120, [&] { rs.set(QStringLiteral("desconto1"), n(67)); });
  p(130, [&] { rs.set(QStringLiteral("LOTE"), l.texto(20)); });
  p(140, [&] { rs.set(QStringLiteral("BAIXADO"), false); });
  p(150, [&] { rs.set(QStringLiteral("BAIXAR"), c.baixar); });

  // The row kind, each rule over the one before.
  const auto tipo = [&](int passo, bool servico) {
    p(passo, [&] {
      rs.set(QStringLiteral("servico"), servico);
      rs.set(QStringLiteral("IMPOSTO"), n(servico ? 8 : 7));
    });
  };
  tipo(160, linhadeservico(codigo));
  if (c.servicosprodutos && codigo.startsWith(u'1')) tipo(230, false);
  if (c.extrasprodutos && codigo.startsWith(u'6')) tipo(290, false);
  if (c.recargasprodutos && (nomeia(l.texto(19), c.tipos.abreviatura2) || nomeia(l.texto(19), c.tipos.servico2)))
    tipo(350, false);

  p(420, [&] { rs.set(QStringLiteral("pICMSUFDest"), n(75)); });
  p(430, [&] { rs.set(QStringLiteral("vBCUFDest"), dinheiro(v(76))); });
  p(460, [&] { rs.set(QStringLiteral("CODIGO PEDIDO"), l.texto(0)); });
  p(470, [&] { rs.set(QStringLiteral("total"), dinheiro(v(15))); });
  p(480, [&] { rs.set(QStringLiteral("impncm"), n(64)); });
  p(490, [&] { rs.set(QStringLiteral("valoimpncm"), dinheiro(v(65))); });
  p(500, [&] { rs.set(QStringLiteral("TIPO"), c.tiponota); });
  p(510, [&] { rs.set(QStringLiteral("cfop"), l.texto(47).trimmed().isEmpty() ? l.texto(13) : l.texto(47)); });
  p(560, [&] { zero(31, ""); });
  p(570, [&] { zero(31, ","); });
  p(600, [&] { rs.set(QStringLiteral("DESCONTO"), n(31)); });
  {
    int passo = 610;
    for (int i : {33, 35, 34, 36, 37, 38, 39}) {
      p(passo, [&] { zero(i, ","); });
      passo += 10;
    }
  }
  p(680, [&] { rs.set(QStringLiteral("gtin"), l.texto(62)); });
  p(690, [&] { rs.set(QStringLiteral("NCM"), l.texto(48)); });
  p(700, [&] { zero(67, ""); });
  // The box's base holds no IBS nor CBS: the totals put them in where the
  // issuer's state says so (apuraibscbsdositens).
  p(710, [&] {
    rs.set(QStringLiteral("bcicm"), dinheiro(v(32)));
    rs.set(QStringLiteral("bcicm ibscbs"), dinheiro(db::Money()));
  });
  p(720, [&] { rs.set(QStringLiteral("valoricms"), dinheiro(v(33))); });
  p(730, [&] { rs.set(QStringLiteral("bcicmsst"), dinheiro(v(35))); });
  p(740, [&] { rs.set(QStringLiteral("pericmsst"), n(34)); });
  p(750, [&] { rs.set(QStringLiteral("valoricmsst"), dinheiro(v(36))); });
  p(760, [&] { rs.set(QStringLiteral("bcipi"), dinheiro(v(37))); });
  p(770, [&] { rs.set(QStringLiteral("alicipi"), n(38)); });
  p(780, [&] { rs.set(QStringLiteral("valoripi"), dinheiro(v(39))); });
  p(790, [&] { rs.set(QStringLiteral("PERCENTUAL"), c.percentualtributavel); });
  // The order line "Ln Pedido"; m(63) holds the service invoice's total.
  p(800, [&] { rs.set(QStringLiteral("linha pedido"), l.m[62]); });
  p(810, [&] { rs.set(QStringLiteral("cnpj"), c.cnpjempresa); });
  if (c.tiponota == 4)
    p(830, [&] {
      const qsizetype espaco = l.combo1.indexOf(u' ');
      if (espaco < 0)
        throw platform::NumberedError(
            5, QStringLiteral("a linha não tem o item da lista de serviços: escolha-o na lista abaixo de \"Selecionar "
                              "Observações\" (o botão \"...\" ao lado dele cadastra os itens)"));
      rs.set(QStringLiteral("ItemListaServico"), l.combo1.left(espaco));
    });
  // A goods row moves every goods row's shares, its own among them: on the
  // embedded database, where each commit costs its own disk flushes, the
  // row and the shares are written in one transaction. On the server the
  // row is committed alone: a transaction repeated there after a cut
  // connection must give what it gave, and the row's new key would not.
  const bool complementar = l.combo7 == NotaComplementar;
  std::optional<db::Transaction> escrita;
  const bool gravada = p(850, [&] {
    if (!complementar && !db::toFlag(rs.value(QStringLiteral("servico"))) && bnc1.database().backend() == db::Backend::Sqlite)
      escrita.emplace(bnc1.database());
    rs.update();
  });

  bool apurado = false;  // the shares were worked out: the refresh then fails silently
  if (!complementar) {
    const db::SqlCondition filtro = filtroempresa(common::empresa());
    // The note's goods rows, in their order, with what their shares move.
    std::vector<Mercadoria> linhas;
    bool lidas = false;
    p(880, [&] {
      linhas = mercadoriasdanota(bnc1, l.texto(11), c.tiponota, filtro);
      lidas = true;
    });
    if (lidas && !linhas.empty()) {
      apurado = true;
      const QVariant id = rs.value(QStringLiteral("id"));
      std::vector<double> quantidades;
      double q = 0;
      size_t esta = linhas.size();  // the row written, among the goods rows
      for (size_t i = 0; i < linhas.size(); ++i) {
        quantidades.push_back(linhas[i].quantidade);
        q += linhas[i].quantidade;
        if (db::toInteger(linhas[i].id) == db::toInteger(id)) esta = i;
      }
      // Each amount over every goods row (error 11 when they have no
      // quantity); an amount whose step failed leaves the rows' shares of it.
      std::optional<std::vector<DespesasLinha>> fretes, seguros, outras;
      const auto reparte = [&](db::Money frete, db::Money seguro, db::Money outros) {
        if (q == 0) throw platform::NumberedError(11, QStringLiteral("Division by zero"));
        return despesasdaslinhas(frete, seguro, outros, quantidades);
      };
      p(1000, [&] { fretes = reparte(v(11), {}, {}); });
      p(1010, [&] { seguros = reparte({}, v(12), {}); });
      p(1050, [&] { outras = reparte({}, {}, v(13)); });
      const auto partes = [&](size_t i) {
        const DespesasLinha& a = linhas[i].antes;
        return DespesasLinha{fretes ? (*fretes)[i].frete : (i == esta ? db::Money() : a.frete),
                             seguros ? (*seguros)[i].seguro : (i == esta ? db::Money() : a.seguro),
                             outras ? (*outras)[i].outras : (i == esta ? db::Money() : a.outras)};
      };
      db::Money d;
      p(1070, [&] {
        if (n(67) > 0) d = porcentodalinha(n(67), n(6), v(16));
      });
      // The ICMS base of the row written: m(32) is already net of the
      // global discount, so only the shares are added.
      db::Money b;
      p(1120, [&] {
        if (esta == linhas.size()) return;
        const DespesasLinha e = partes(esta);
        b = v(32) + e.frete + e.seguro + e.outras;
      });
      p.silencioso = true;
      // Every goods row takes its shares; a row written before keeps its
      // base net of them (a base of 0, one without the shares, stays 0),
      // and each ICMS is its base by its rate rounded once.
      p(1160, [&] {
        std::optional<db::Transaction> tx;  // none when no row's shares move
        for (size_t i = 0; i < linhas.size(); ++i) {
          const DespesasLinha e = partes(i);
          const DespesasLinha& a = linhas[i].antes;
          const bool propria = i == esta;
          if (!propria && e.frete == a.frete && e.seguro == a.seguro && e.outras == a.outras) continue;
          const db::Money base = (propria ? b : basemovida(linhas[i], e)).rounded(2);
          const db::Money icms = base.percent(propria ? n(7) : linhas[i].aliquota);
          if (!tx) tx.emplace(bnc1.database());
          gravapartes(bnc1, l.texto(11), c.tiponota, filtro, linhas[i].id, e, base, icms,
                      propria ? std::optional<db::Money>(d) : std::nullopt);
        }
        if (tx) tx->commit();
      });
    }
  }
  // The row's commit failing is the row's failure, told once.
  p.silencioso = !gravada;
  if (escrita) p(850, [&] { escrita->commit(); });
  p.silencioso = apurado;
  p(1200, [&] { movimentos.refresh(); });

  return p.falhas;
}

void repartedespesas(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro,
                     const EntradaRateio& e) {
  if (e.complementar) return;
  const std::vector<Mercadoria> linhas = mercadoriasdanota(bnc1, numero, tiponota, filtro);
  std::vector<double> quantidades;
  for (const Mercadoria& m : linhas) quantidades.push_back(m.quantidade);
  const std::vector<DespesasLinha> partes = despesasdaslinhas(e.frete, e.seguro, e.outras, quantidades);
  db::Transaction tx(bnc1.database());
  for (size_t i = 0; i < linhas.size(); ++i) {
    const DespesasLinha& agora = partes[i];
    const DespesasLinha& a = linhas[i].antes;
    if (agora.frete == a.frete && agora.seguro == a.seguro && agora.outras == a.outras) continue;
    const db::Money base = basemovida(linhas[i], agora).rounded(2);
    gravapartes(bnc1, numero, tiponota, filtro, linhas[i].id, agora, base, base.percent(linhas[i].aliquota));
  }
  tx.commit();
}

std::vector<ComponenteServico> carregacomponentes(const db::Connection& bnc, const QString& servico) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT c.QUANTIDADE, c.PRODUTO, m.[PRODUTO E PECAS], m.[CODIGO FISCAL], m.[UNIDADE MEDIDA], "
                     "m.[VALOR UNITARIO], m.NIVEL FROM [COMPONENTE DE SERVICO] c "
                     "INNER JOIN MATERIAIS m ON m.[CODIGO DO PRODUTO] = c.PRODUTO WHERE c.SERVICO = ? ORDER BY c.PRODUTO"),
      {servico});
  std::vector<ComponenteServico> r;
  for (int i = 0; i < rs.count(); ++i) {
    ComponenteServico c;
    c.quantidade = db::toDouble(rs.valueAt(i, 0));
    c.produto = db::toText(rs.valueAt(i, 1));
    c.descricao = db::toText(rs.valueAt(i, 2));
    c.st = rs.valueAt(i, 3);
    c.unidade = rs.valueAt(i, 4);
    if (!db::isNull(rs.valueAt(i, 5))) c.preco = db::toMoney(rs.valueAt(i, 5));
    c.comgrupo = !db::isNull(rs.valueAt(i, 6));
    r.push_back(std::move(c));
  }
  return r;
}

std::vector<PassoFalho> desfragmentaitem(const db::Connection& bnc, db::DataControl& movimentos,
                                         const std::vector<ComponenteServico>& componentes, LinhaItem& l,
                                         const ContextoComponentes& c, double& percentualtributavel) {
  Passos p;
  db::RecordSet& rs = movimentos.recordset();
  const auto caixa = [&l](int i) -> QString& { return l.m[size_t(i)]; };
  const auto n = [&l](int i) { return numerodacaixa(l.m[size_t(i)]); };
  const QString numero = l.texto(11);
  const QString cfop = l.texto(47).trimmed().isEmpty() ? l.texto(13) : l.texto(47);

  for (const ComponenteServico& k : componentes) {
    if (!k.comgrupo || c.semlinhas) continue;
    // What one unit of the service uses of a material that gets a line
    // leaves the service's price.
    const auto baixapreco = [&] {
      if (k.preco)
        p(110, [&] {
          caixa(16) = formatanota(db::Money::fromDouble(n(16)) - *k.preco * k.quantidade, Moeda);
          caixa(66) = caixa(16);
        });
    };
    bool existe = true;
    p(180, [&] {
      apontaitens(movimentos, numero, c.tiponota, QStringLiteral(" AND [CODIGO DO PRODUTO] = ? AND [DESCRIÇÃO] = ?"),
                  {k.produto, k.descricao});
      existe = rs.count() > 0;
    });
    if (existe) {
      p(210, [&] {
        rs.moveFirst();
        const double q = rs[QStringLiteral("QUANTIDADE")].toDouble() + k.quantidade * n(6);
        rs.set(QStringLiteral("QUANTIDADE"), q);
        rs.set(QStringLiteral("VALOR UNITÁRIO"), k.preco ? dinheiro(*k.preco) : QVariant());
        rs.set(QStringLiteral("total"), k.preco ? dinheiro((*k.preco * q).roundedAway(2)) : QVariant());
      });
      if (p(250, [&] { rs.update(); })) baixapreco();
      continue;
    }
    if (c.tiponota == 3 || c.tiponota == 4) continue;
    p(290, [&] { rs.addNew(); });
    p(300, [&] {
      const double q = k.quantidade * n(6);
      rs.set(QStringLiteral("NUMERO NOTA"), numero);
      rs.set(QStringLiteral("estacao"), estacaodositens(bnc));
      rs.set(QStringLiteral("CODIGO DO PRODUTO"), k.produto);
      rs.set(QStringLiteral("DESCRIÇÃO"), k.descricao);
      rs.set(QStringLiteral("ST"), k.st);
      rs.set(QStringLiteral("UN"), k.unidade);
      rs.set(QStringLiteral("QUANTIDADE"), q);
      rs.set(QStringLiteral("total"), k.preco ? dinheiro((*k.preco * q).roundedAway(2)) : QVariant());
      rs.set(QStringLiteral("VALOR UNITÁRIO"), k.preco ? dinheiro(*k.preco) : QVariant());
      rs.set(QStringLiteral("BAIXADO"), true);
      rs.set(QStringLiteral("cnpj"), c.cnpjempresa);
    });
    baixapreco();
    std::optional<registers::Produto> m;
    p(400, [&] { m = registers::leproduto(bnc, k.produto); });
    if (m) {
      p(420, [&] {
        percentualtributavel = m->tributavel.value_or(100);
        if (percentualtributavel == 0) percentualtributavel = 100;
      });
      p(440, [&] { caixa(7) = textosimples(c.aliquotas.aliquotaicms); });
      p(460, [&] { caixa(38) = c.empresaepp ? QStringLiteral("0") : textosimples(m->ipi.value_or(0)); });
      p(510, [&] {
        if (!(n(38) > 0)) return;
        caixa(37) = caixa(16);
        caixa(39) = db::Money::fromDouble(n(38) / 100 * n(37)).formatKept();
      });
      p(550, [&] {
        if (!m->substituicao.value_or(false)) return;
        caixa(34) = textosimples(c.aliquotas.aliquotaicmsst);
        if (!(n(34) > 0)) return;
        const double u = n(16);
        caixa(35) = formatanota((u * c.aliquotas.fatoricmsst / 100 + u) * n(6), QStringLiteral("###,##0.00"));
        caixa(36) = db::Money::fromDouble(n(34) / 100 * n(35) - u * n(6) * c.aliquotas.creditoicms / 100).formatKept();
      });
      p(670, [&] { caixa(8) = textosimples(c.aliquotaiss); });
      p(720, [&] {
        if (c.tributavel) return;
        caixa(7) = QStringLiteral("0");
        caixa(8) = QStringLiteral("0");
        percentualtributavel = 100;
      });
    }
    p(790, [&] { rs.set(QStringLiteral("IMPOSTO"), n(7)); });
    p(800, [&] { rs.set(QStringLiteral("TIPO"), c.tiponota); });
    p(810, [&] { rs.set(QStringLiteral("cfop"), cfop); });
    p(860, [&] { rs.set(QStringLiteral("DESCONTO"), n(31)); });
    p(870, [&] { rs.update(); });
  }
  return p.falhas;
}

}  // namespace fiscal
