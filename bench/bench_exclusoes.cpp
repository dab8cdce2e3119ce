// Eight stations at once on one database, each a process of its own with
// its own connection, running a random mix of the deletions of registers
// beside the saves of the documents that name them, through the roads the
// forms call: a client, a product, a post, a salesman, a stock group and a
// note deleted; a note's header saved for a client and a salesman, its
// final lines, a stock write-off of a product, a purchase note's typed
// line of a product, a client given a salesman, a route order's line of a
// post and a unit of a service order for a client. The registers are few
// (3 clients, 3 products in 2 stock groups, 2 posts, 2 salesmen), made
// again now and then through their registers, and every two seconds the
// stations move on to a new set of codes, so that they keep meeting on the
// same rows while each is still free to go.
//
// Every outcome is classed as the form would tell it: done; refused in the
// road's own words (what it names is gone, what it deletes is named, the
// row changed since it was loaded); refused by the database in the house's
// words; a conflict told as such ("Outra estação gravava os mesmos
// registros..."); or anything else, which must never happen. At the end,
// for every naming the schema declares (those that keep the row they name
// and those deleted with it), the rows that name a row no longer there
// are counted; on PostgreSQL the server's own count of deadlocks in the
// database and its log are read. The program fails on any orphan (but on
// a naming one of the mix's roads writes freely by its own exception, which
// is shown apart), any deadlock, and any outcome of the last kind.
//
// bench_exclusoes [--seconds N] [--stations N] [--backend sqlite|postgres]
// (TARVENDO_MIX_SECONDS also gives the duration; 20 s by default, both
// backends, PostgreSQL when TARVENDO_PG_PORT names a server).

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "bench_server.h"
#include "bench_stations.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "fiscal/final_items_record.h"
#include "fiscal/note_deletion_record.h"
#include "fiscal/note_header_record.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/named_rows.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/stock_group_record.h"
#include "purchasing/write_off_record.h"
#include "registers/client_delete.h"
#include "registers/client_record.h"
#include "registers/post_record.h"
#include "registers/product_record.h"
#include "registers/stock_moves_record.h"
#include "sales/vendedor_record.h"
#include "secondline/route_order_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/scripted_dialogs.h"
#include "wiring/wiring.h"
#include "workshop/order_record.h"

namespace {

const QString Empresa = QStringLiteral("11.222.333/0001-81");
const QString Permanente = QStringLiteral("00042");  // the client of the stations' service orders, never deleted
constexpr int Clientes = 3, Produtos = 3, Postos = 2, Vendedores = 2, Grupos = 2;
constexpr qint64 Periodo = 2000;  // ms each set of codes is in use

// The set of codes of the period `g`: five characters each, a product's
// the two of its stock group (letters, no L, as the group register asks)
// and three digits.
QString cliente(int g, int i) { return QStringLiteral("C%1%2").arg(g, 3, 10, QChar(u'0')).arg(i); }
QString vendedor(int g, int i) { return QStringLiteral("V%1%2").arg(g, 3, 10, QChar(u'0')).arg(i); }
QString posto(int g, int i) { return QStringLiteral("P%1%2").arg(g, 3, 10, QChar(u'0')).arg(i); }
QString grupo(int g, int i) {
  static const QString letras = QStringLiteral("ABCDEFGHIJKMNOPQRSTUVWXYZ");
  const int n = g * Grupos + i;
  return QString(letras[(n / letras.size()) % letras.size()]) + letras[n % letras.size()];
}
QString produto(int g, int i) { return grupo(g, i % Grupos) + QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')); }

const db::Connection& chave(const QString& k) { return db::connections().get(k); }
const QDate Hoje(2026, 3, 12);

void adota(std::unique_ptr<db::Database> d) {
  benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                             {"BNC1", "mestre"},
                                             {"BNC2", "mestre5"},
                                             {"BNC3", "mestre2"},
                                             {"BNC4", "mestre3"},
                                             {"BNC5", "mestre4"},
                                             {"BNC6", "mestre5"},
                                             {"BNC7", "ORCAMENTOS"},
                                             {"logevento", "mestre5"},
                                             {"BANCSENHA", "SENHAS"},
                                             {"BANCMAIL", "EMAILS"}});
}

void programa() {
  security::usuario().usuariologado = QStringLiteral("ANA");
  security::direitos() = {true, true, true, true, true};
  common::empresa().cnpjempresa = Empresa;
  common::empresa().numeroempresas = 2;
}

// --- The registers, made through their registers ------------------------------------------

db::LoadedRow lido(const QString& k, const char* tabela, const char* coluna, const QString& codigo) {
  return db::loadedRow(chave(k), QString::fromLatin1(tabela), {QStringLiteral("[%1] = ?").arg(QLatin1String(coluna)), {codigo}});
}

void umcliente(const QString& codigo, const QString& seuvendedor) {
  registers::FichaCliente f;
  f.codigo = codigo;
  f.cliente = QStringLiteral("CLIENTE ") + codigo;
  f.vendedor = seuvendedor;
  db::RecordSet rs;
  int passo = 0;
  registers::GravacaoCliente g = registers::colunasdaficha(f);
  const db::LoadedRow antes = lido(common::chave::BNC, "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", codigo);
  if (antes.stored) g.lido = antes;
  const registers::ResultadoGravacao r =
      registers::gravacliente(chave(common::chave::BNC), rs, g, security::direitos(), [](const QString&) {}, passo);
  if (r.recusa != registers::RecusaGravacao::Nenhuma && r.recusa != registers::RecusaGravacao::Conflito)
    throw std::runtime_error("the client register refused the client");
}

void umproduto(const QString& codigo, bool comestoque) {
  registers::FichaProduto f;
  f.codigo = codigo;
  f.produto = QStringLiteral("EXTINTOR ") + codigo;
  registers::gravaproduto(chave(common::chave::BNC), f);
  if (!comestoque) return;
  // A batch entered, as a purchase's stock entry enters one.
  const db::Connection& bnc = chave(common::chave::BNC);
  db::Transaction tx(bnc.database());
  registers::travaestoque(bnc, codigo);
  registers::NovoLote l;
  l.lote = QStringLiteral("L1");
  l.produto = codigo;
  l.quantidade = 1000;
  registers::gravalote(bnc, l);
  tx.commit();
}

void umvendedor(const QString& codigo) {
  sales::FichaVendedor f;
  f.codigo = codigo;
  f.nome = QStringLiteral("VENDEDOR ") + codigo;
  db::RecordSet rs;
  sales::gravavendedor(chave(common::chave::BNC), rs, f, security::direitos());
}

void umposto(const QString& codigo) {
  registers::FichaPosto f;
  f.codigo = codigo;
  f.cliente = QStringLiteral("POSTO ") + codigo;
  db::RecordSet rs;
  int passo = 0;
  registers::gravaposto(chave(common::chave::BNC5), chave(common::chave::BNC), rs, f, passo);
}

void umgrupo(const QString& codigo) {
  purchasing::Nivel n;
  n.nivel = codigo;
  n.descricao = QStringLiteral("GRUPO ") + codigo;
  purchasing::gravanivel(chave(common::chave::BNC1), n);
}

// --- A station ---------------------------------------------------------------------------

// The kinds, as the report names them.
const char* const Feito = "feito";          // done
const char* const Recusado = "recusado";    // refused in the road's words
const char* const Casa = "casa";            // refused by the database in the house's words
const char* const Conflito = "conflito";    // a conflict told as such
const char* const Ausente = "ausente";      // the form found nothing to load (no question asked)
const char* const Outro = "outro";          // anything else

// What a station was told, by road and kind.
struct Relato {
  std::map<QString, int> contas;  // "road|kind"
  std::map<QString, int> textos;  // each text of the last kind and of the house's refusals, with its road
  void conta(const QString& road, const char* tipo) { ++contas[road + u'|' + QLatin1String(tipo)]; }
  void outro(const QString& road, const QString& texto) {
    conta(road, Outro);
    ++textos[road + QStringLiteral(": ") + QString(texto).replace(u'\n', u' ')];
  }
  // Refused by the database in the house's words: kept with its text too.
  void casa(const QString& road, const QString& texto) {
    conta(road, Casa);
    ++textos[road + QStringLiteral(" (casa): ") + QString(texto).replace(u'\n', u' ')];
  }
};

class Estacao {
 public:
  Estacao(int numero, quint32 semente, qint64 inicio) : numero_(numero), sorte_(semente), inicio_(inicio) {}

  // The station's own documents: its purchase note and its service order.
  void prepara() {
    purchasing::NotaCompra n;
    n.lote = lotedecompra();
    n.nota = QString::number(numero_);
    purchasing::escrevenota(chave(common::chave::BNC), n);
    workshop::CabecalhoOrdem c;
    c.numero = ordem();
    c.cliente = Permanente;
    workshop::gravacabecalho(chave(common::chave::BNC4), chave(common::chave::BNC), c);
  }

  void umavez(Relato& r) {
    g_ = int((QDateTime::currentMSecsSinceEpoch() - inicio_) / Periodo);
    struct Estrada {
      const char* nome;
      int peso;
      void (Estacao::*faz)(Relato&, const QString&);
    };
    static const Estrada estradas[] = {
        {"exclui cliente", 7, &Estacao::excluicliente},  {"exclui produto", 7, &Estacao::excluiproduto},
        {"exclui posto", 7, &Estacao::excluiposto},      {"exclui vendedor", 7, &Estacao::excluivendedor},
        {"exclui grupo", 5, &Estacao::excluigrupo},      {"exclui nota", 4, &Estacao::excluinota},
        {"cabecalho da nota", 9, &Estacao::cabecalho},   {"itens finais", 8, &Estacao::itensfinais},
        {"baixa de estoque", 7, &Estacao::baixa},        {"item de compra", 7, &Estacao::itemdecompra},
        {"cliente e vendedor", 7, &Estacao::clientevendedor}, {"linha do pedido", 7, &Estacao::linhadopedido},
        {"unidade da ordem", 6, &Estacao::unidadedaordem},    {"cadastro de", 12, &Estacao::cadastro},
    };
    int total = 0;
    for (const Estrada& e : estradas) total += e.peso;
    int k = int(sorte_() % unsigned(total));
    for (const Estrada& e : estradas) {
      if (k < e.peso) {
        estrada_ = QString::fromLatin1(e.nome);
        try {
          (this->*e.faz)(r, estrada_);
        } catch (const db::DbError& x) {
          classe(r, estrada_, x);
        }
        return;
      }
      k -= e.peso;
    }
  }
  QString estrada() const { return estrada_; }

  // A failure the form tells as the database gave it: a conflict in its
  // own words, a refusal of the house's rules in the house's, or else
  // anything else.
  static void classe(Relato& r, const QString& road, const db::DbError& x) {
    if (db::isConflict(x.number(), x.description()))
      r.conta(road, Conflito);
    else if (x.missingName() || x.namedRow() || x.duplicateKey() || x.finalRow() || x.number() == db::err::RowChanged)
      r.casa(road, x.description());
    else
      r.outro(road, QStringLiteral("%1 %2").arg(x.number()).arg(x.description()));
  }

 private:
  int numero_;
  std::mt19937 sorte_;
  qint64 inicio_;
  int g_ = 0;
  int seq_ = 0;
  QString estrada_;
  ui::ScriptedDialogs caixas_;

  int um(int n) { return int(sorte_() % unsigned(n)); }
  QString lotedecompra() const { return QStringLiteral("E%1").arg(numero_); }
  QString ordem() const { return QStringLiteral("OS%1").arg(numero_); }
  // The message the form would have shown last, when a road told one.
  QString ultimacaixa() {
    const QStringList q = caixas_.questions();
    return q.isEmpty() ? QString() : q.last();
  }

  void excluicliente(Relato& r, const QString& road) {
    const QString c = cliente(g_, um(Clientes));
    const db::LoadedRow l = lido(common::chave::BNC, "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", c);
    if (!l.stored) return r.conta(road, Ausente);
    const registers::ResultadoExclusao e = registers::excluicliente(c, {}, l);
    if (e.temnota || !e.conflito.free() || !e.pagas.isEmpty() || !e.outrasfinais.isEmpty()) return r.conta(road, Recusado);
    if (!e.arquivosfalhos.isEmpty()) return r.outro(road, QStringLiteral("files kept"));
    r.conta(road, Feito);
  }

  void excluiproduto(Relato& r, const QString& road) {
    const QString p = produto(g_, um(Produtos));
    const db::LoadedRow l = lido(common::chave::BNC, "MATERIAIS", "CODIGO DO PRODUTO", p);
    if (!l.stored) return r.conta(road, Ausente);
    db::RowClaim conflito;
    const registers::RecusaExclusao e = registers::excluiproduto(chave(common::chave::BNC), p, l, &conflito);
    r.conta(road, e == registers::RecusaExclusao::Nenhuma ? Feito : Recusado);
  }

  void excluiposto(Relato& r, const QString& road) {
    const QString p = posto(g_, um(Postos));
    const db::LoadedRow l = lido(common::chave::BNC5, "CADASTRO DE POSTOS", "CODIGO DO CLIENTE", p);
    if (!l.stored) return r.conta(road, Ausente);
    db::RowClaim conflito;
    bool depois = false;
    QStringList fechados;
    // The form asks whether the orders go with it, and the answer is either.
    const bool compedidos = um(2) == 0;
    if (registers::excluiposto(chave(common::chave::BNC5), p, compedidos, {}, l, &conflito, &depois, &fechados))
      return r.conta(road, Feito);
    if (depois || !fechados.isEmpty() || !conflito.free()) return r.conta(road, Recusado);
    r.conta(road, Recusado);  // no post of that code any more
  }

  void excluivendedor(Relato& r, const QString& road) {
    const QString v = vendedor(g_, um(Vendedores));
    const db::LoadedRow l = lido(common::chave::BNC, "VENDEDOR", "CODIGO DO VENDEDOR", v);
    if (!l.stored) return r.conta(road, Ausente);
    // The checks before the questions, then the deletion that looks again.
    if (sales::podeexcluirvendedor(chave(common::chave::BNC), v, security::direitos()) != sales::RecusaExclusao::Nenhuma)
      return r.conta(road, Recusado);
    sales::RecusaExclusao recusa = sales::RecusaExclusao::Nenhuma;
    const db::RowClaim c = sales::excluivendedor(chave(common::chave::BNC), v, {}, l, &recusa);
    r.conta(road, c.free() && recusa == sales::RecusaExclusao::Nenhuma ? Feito : Recusado);
  }

  void excluigrupo(Relato& r, const QString& road) {
    const QString n = grupo(g_, um(Grupos));
    if (!lido(common::chave::BNC1, "NIVEIS DE MATERIAIS", "NIVEL", n).stored) return r.conta(road, Ausente);
    if (purchasing::nivelvendido(chave(common::chave::BNC), n)) return r.conta(road, Recusado);
    bool vendido = false, mudou = false;
    const qsizetype antes = caixas_.questions().size();
    if (purchasing::excluinivel(chave(common::chave::BNC1), n, {}, &vendido, &mudou)) return r.conta(road, Feito);
    if (vendido || mudou) return r.conta(road, Recusado);
    // The procedure failed, and told it.
    const QString dito = caixas_.questions().size() > antes ? ultimacaixa() : QStringLiteral("refused untold");
    if (dito.contains(db::conflictText())) return r.conta(road, Conflito);
    r.outro(road, dito);
  }

  // One of the last notes saved, by any station.
  QString notarecente() {
    const db::RecordSet rs = chave(common::chave::BNC).query(
        QStringLiteral("SELECT [NUMERO DA NOTA] FROM NOTAS WHERE status = FALSE AND cnpj = ? ORDER BY [NUMERO DA NOTA] DESC LIMIT 8"),
        {Empresa});
    if (rs.count() == 0) return {};
    return db::toText(rs.valueAt(um(int(rs.count())), 0));
  }

  void excluinota(Relato& r, const QString& road) {
    const QString n = notarecente();
    if (n.isEmpty()) return r.conta(road, Ausente);
    QStringList pagas;
    const fiscal::Exclusao e = fiscal::excluinota(chave(common::chave::BNC), 1, n, {}, common::empresa().filtrovarias(), {}, Empresa, &pagas);
    r.conta(road, e == fiscal::Exclusao::Excluida ? Feito : e == fiscal::Exclusao::NaoSalva ? Ausente : Recusado);
  }

  void cabecalho(Relato& r, const QString& road) {
    fiscal::CabecalhoNota n;
    n.tiponota = 1;
    n.numero = QStringLiteral("%1").arg(numero_ * 100000 + ++seq_ % 100000, 6, 10, QChar(u'0'));
    n.emissao = QDateTime(Hoje, QTime(9, 0));
    n.cliente = cliente(g_, um(Clientes));
    n.vendedor = vendedor(g_, um(Vendedores));
    const fiscal::GravacaoCabecalho g = fiscal::gravacabecalho(chave(common::chave::BNC), chave(common::chave::BNC4),
                                                               chave(common::chave::BNC6), n, common::empresa(), true, 6);
    if (g.gravado) return r.conta(road, Feito);
    if (g.recusa) return r.conta(road, Recusado);
    if (!g.proposta.isEmpty()) return r.conta(road, Recusado);  // its number another station took: another is proposed
    r.outro(road, QStringLiteral("not saved"));
  }

  // A line typed on one of the last notes (the item save's working row),
  // then the note's final lines.
  void itensfinais(Relato& r, const QString& road) {
    const QString n = notarecente();
    if (n.isEmpty()) return r.conta(road, Ausente);
    chave(common::chave::BNC1)
        .execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                                "QUANTIDADE, [VALOR UNITÁRIO], total, cnpj) VALUES (?, 1, ?, 'LINHA', 1, 10, 10, ?)"),
                 {n, produto(g_, um(Produtos)), Empresa});
    fiscal::ItensFinais f;
    f.numero = n;
    f.tiponota = 1;
    f.variasempresas = true;
    f.cnpjempresa = Empresa;
    const fiscal::ItensGravados g = fiscal::gravaitensfinais(chave(common::chave::BNC), f);
    if (g == fiscal::ItensGravados::Gravados) return r.conta(road, Feito);
    if (g == fiscal::ItensGravados::SemNota) return r.conta(road, Recusado);
    r.outro(road, fiscal::mensagemitens(g));
  }

  void baixa(Relato& r, const QString& road) {
    purchasing::Baixa b;
    b.produto = produto(g_, um(Produtos));
    b.lote = QStringLiteral("L1");
    b.quantidade = 1;
    b.ccusto = QStringLiteral("3.1");
    b.nomecusto = QStringLiteral("OFICINA");
    b.data = QDateTime::currentDateTime();
    b.documento = QStringLiteral("E%1-%2").arg(numero_).arg(++seq_);
    const purchasing::ResultadoBaixa x = purchasing::lancabaixa(chave(common::chave::BNC), b, b.data);
    r.conta(road, x.resultado == purchasing::ResultadoBaixa::Lancada ? Feito : Recusado);
  }

  void itemdecompra(Relato& r, const QString& road) {
    purchasing::ItemNota i;
    i.lote = lotedecompra();
    i.nota = QString::number(numero_);
    i.produto = produto(g_, um(Produtos));
    i.quantidade = 1 + um(5);
    i.unitario = db::Money::fromCents(1000);
    i.total = i.unitario * i.quantidade;
    i.descricao = QStringLiteral("EXTINTOR");
    db::RowClaim conflito;
    const purchasing::GravacaoItem g = purchasing::gravaitemnota(chave(common::chave::BNC), i, true, true, &conflito);
    if (g == purchasing::GravacaoItem::Gravado) return r.conta(road, Feito);
    if (g == purchasing::GravacaoItem::SemProduto || g == purchasing::GravacaoItem::Conflito) return r.conta(road, Recusado);
    r.outro(road, QStringLiteral("refused by the rights"));
  }

  // A client loaded and given one of the salesmen: his register's save.
  void clientevendedor(Relato& r, const QString& road) {
    const QString c = cliente(g_, um(Clientes));
    if (!lido(common::chave::BNC, "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", c).stored) return r.conta(road, Ausente);
    umcliente(c, vendedor(g_, um(Vendedores)) + QStringLiteral("-VENDEDOR"));
    r.conta(road, Feito);
  }

  void linhadopedido(Relato& r, const QString& road) {
    secondline::Lancamento l;
    l.posto = posto(g_, um(Postos));
    l.ano = QStringLiteral("26");
    l.numero = QStringLiteral("%1").arg(numero_ * 100 + um(100), 3, 10, QChar(u'0')).right(3);
    l.data = Hoje;
    l.modo = secondline::Novo;
    l.linha.produto = QStringLiteral("00001");
    l.linha.descricao = QStringLiteral("RECARGA %1").arg(++seq_);
    l.linha.quantidade = 1;
    l.linha.unitario = l.linha.subtotal = db::Money::fromCents(1500);
    const secondline::Postagem p = secondline::lancalinha(chave(common::chave::BNC5), l, security::direitos(), Hoje);
    switch (p.resultado) {
      case secondline::ResultadoLancamento::Lancado: return r.conta(road, Feito);
      case secondline::ResultadoLancamento::SemPosto:
      case secondline::ResultadoLancamento::PedidoFechado:
      case secondline::ResultadoLancamento::Existente: return r.conta(road, Recusado);
      case secondline::ResultadoLancamento::SemDireito: return r.outro(road, QStringLiteral("refused by the rights"));
    }
  }

  void unidadedaordem(Relato& r, const QString& road) {
    workshop::ItemOrdem i;
    i.numero = ordem();
    i.cliente = cliente(g_, um(Clientes));
    i.codigo = QStringLiteral("%1").arg(um(1000), 5, 10, QChar(u'0'));
    i.descricao = QStringLiteral("EXTINTOR PQS 4 KG");
    i.retirado = QStringLiteral("1");
    workshop::gravaitem(chave(common::chave::BNC4), i);
    r.conta(road, Feito);
  }

  // A register of the set in use made again where it is missing, the
  // road named by its register ("cadastro de cliente" and so on).
  void cadastro(Relato& r, const QString&) {
    const int j = um(Clientes + Produtos + Postos + Vendedores + Grupos);
    static const char* const registros[] = {"cliente", "produto", "posto", "vendedor", "grupo"};
    const int qual = j < Clientes                                   ? 0
                     : j < Clientes + Produtos                      ? 1
                     : j < Clientes + Produtos + Postos              ? 2
                     : j < Clientes + Produtos + Postos + Vendedores ? 3
                                                                    : 4;
    estrada_ = QStringLiteral("cadastro de ") + QLatin1String(registros[qual]);
    denovo(r, estrada_, j);
  }
  void denovo(Relato& r, const QString& road, int j) {
    const auto falta = [](const QString& k, const char* t, const char* c, const QString& codigo) { return !lido(k, t, c, codigo).stored; };
    if (j < Clientes) {
      if (!falta(common::chave::BNC, "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", cliente(g_, j))) return r.conta(road, Ausente);
      umcliente(cliente(g_, j), QString());
    } else if ((j -= Clientes) < Produtos) {
      if (!falta(common::chave::BNC, "MATERIAIS", "CODIGO DO PRODUTO", produto(g_, j))) return r.conta(road, Ausente);
      if (falta(common::chave::BNC1, "NIVEIS DE MATERIAIS", "NIVEL", grupo(g_, j % Grupos))) return r.conta(road, Ausente);
      umproduto(produto(g_, j), j % 2 == 0);
    } else if ((j -= Produtos) < Postos) {
      if (!falta(common::chave::BNC5, "CADASTRO DE POSTOS", "CODIGO DO CLIENTE", posto(g_, j))) return r.conta(road, Ausente);
      umposto(posto(g_, j));
    } else if ((j -= Postos) < Vendedores) {
      if (!falta(common::chave::BNC, "VENDEDOR", "CODIGO DO VENDEDOR", vendedor(g_, j))) return r.conta(road, Ausente);
      umvendedor(vendedor(g_, j));
    } else {
      j -= Vendedores;
      if (!falta(common::chave::BNC1, "NIVEIS DE MATERIAIS", "NIVEL", grupo(g_, j))) return r.conta(road, Ausente);
      umgrupo(grupo(g_, j));
    }
    r.conta(road, Feito);
  }

 public:
  void mostracaixas() { ui::setDialogs(&caixas_); }
};

QString texto(const Relato& r) {
  QString s;
  QTextStream o(&s);
  for (const auto& [k, n] : r.contas) o << "conta " << n << ' ' << k << '\n';
  for (const auto& [t, n] : r.textos) o << "texto " << n << ' ' << t << '\n';
  o << "avisos " << benchsupport::layerWarnings() << '\n';
  return s;
}

// Adds a station's report to the sum; false when it has none.
bool le(const QString& arquivo, Relato& total, int& avisos) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString linha = in.readLine();
    const QString k = linha.section(u' ', 0, 0);
    const int n = linha.section(u' ', 1, 1).toInt();
    if (k == QLatin1String("conta"))
      total.contas[linha.section(u' ', 2)] += n;
    else if (k == QLatin1String("texto"))
      total.textos[linha.section(u' ', 2)] += n;
    else if (k == QLatin1String("avisos"))
      avisos += n;
  }
  return true;
}

int estacao(const QStringList& a) {
  benchsupport::countWarnings();
  const auto valor = [&a](const char* nome) { return benchsupport::argument(a, nome); };
  const int numero = valor("--station").toInt();
  adota(db::Database::open(benchsupport::stationDatabase(a)));
  programa();
  const QString nome = QStringLiteral("ESTACAO%1").arg(numero);
  db::connections().setWriter(nome);
  security::usuario().usuariologado = nome;
  const qint64 inicio = valor("--start").toLongLong(), fim = valor("--until").toLongLong();
  Estacao e(numero, quint32(numero * 7919 + valor("--seed").toUInt()), inicio);
  e.mostracaixas();
  Relato r;
  try {
    e.prepara();
  } catch (const std::exception& x) {
    r.outro(QStringLiteral("station's own documents"), QString::fromUtf8(x.what()));
  }
  while (QDateTime::currentMSecsSinceEpoch() < inicio) QThread::msleep(5);
  while (QDateTime::currentMSecsSinceEpoch() < fim) {
    try {
      e.umavez(r);
    } catch (const std::exception& x) {
      r.outro(QStringLiteral("exception of ") + e.estrada(), QString::fromUtf8(x.what()));
    }
  }
  ui::setDialogs(nullptr);
  db::connections().closeAll();
  QFile f(valor("--out"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return 2;
  f.write(texto(r).toUtf8());
  return 0;
}

// --- The supervisor ----------------------------------------------------------------------------

struct Base {
  QTemporaryDir dir;
  db::ServerSettings servidor;

  explicit Base(db::Backend backend) {
    servidor = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(servidor);
    db::prepareServer(*d);
    std::set<QString> catalogos;
    for (const db::TableDef* t : db::schema().tables()) catalogos.insert(t->catalog);
    for (const QString& c : catalogos) d->createCatalog(c);
    db::installTables(*d, db::schema().tables());
    adota(std::move(d));
    programa();
    chave(common::chave::BNC)
        .execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, padrao) VALUES ('EMPRESA', ?, TRUE)"), {Empresa});
    umcliente(Permanente, QString());
    // The first set of codes; the stations make the later ones.
    for (int i = 0; i < Vendedores; ++i) umvendedor(vendedor(0, i));
    for (int i = 0; i < Clientes; ++i) umcliente(cliente(0, i), vendedor(0, i % Vendedores));
    for (int i = 0; i < Postos; ++i) umposto(posto(0, i));
    for (int i = 0; i < Grupos; ++i) umgrupo(grupo(0, i));
    for (int i = 0; i < Produtos; ++i) umproduto(produto(0, i), i % 2 == 0);
  }
  ~Base() { db::connections().closeAll(); }
};

// The road writes that naming freely by an exception of its own (a code
// typed in a box, registered or not): the note's salesman.
bool livre(const db::TableDef& nomeada, const db::Naming& n) {
  return nomeada.name == QLatin1String("VENDEDOR") && (n.table == QLatin1String("NOTAS") || n.table == QLatin1String("NOTAS1"));
}

bool mistura(db::Backend backend, const char* nome, int segundos, int estacoes) {
  const bool pg = backend == db::Backend::Postgres;
  std::printf("== %d stations for %d s on %s\n", estacoes, segundos, nome);
  std::fflush(stdout);
  Base base(backend);
  db::connections().closeAll();
  std::unique_ptr<db::Database> admin;
  benchsupport::ServerCounts antes;
  if (pg) {
    admin = db::Database::open(benchsupport::postgres(QStringLiteral("postgres")));
    antes = benchsupport::serverCounts(*admin, base.servidor.database);
  }
  const qint64 desde = pg ? benchsupport::serverLogEnd() : -1;
  QTemporaryDir relatos;
  const qint64 inicio = QDateTime::currentMSecsSinceEpoch() + 2000, fim = inicio + qint64(segundos) * 1000;
  const std::vector<std::unique_ptr<QProcess>> processos =
      benchsupport::startStations(estacoes, benchsupport::stationArguments(base.servidor, inicio, fim), relatos);
  Relato total;
  int avisos = 0;
  for (int n = 1; n <= estacoes; ++n) {
    QProcess& p = *processos[size_t(n - 1)];
    if (!benchsupport::endedWell(p, fim)) total.outro(QStringLiteral("station"), QStringLiteral("station %1 did not end well").arg(n));
    if (!le(relatos.filePath(QString::number(n)), total, avisos))
      total.outro(QStringLiteral("station"), QStringLiteral("station %1 ended without its report").arg(n));
  }

  // Outcomes, road by road.
  std::map<QString, std::map<QString, int>> porestrada;
  std::map<QString, int> portipo;
  for (const auto& [k, n] : total.contas) {
    porestrada[k.section(u'|', 0, 0)][k.section(u'|', 1)] += n;
    portipo[k.section(u'|', 1)] += n;
  }
  const char* const tipos[] = {Feito, Recusado, Casa, Conflito, Ausente, Outro};
  std::printf("  %-20s", "road");
  for (const char* t : tipos) std::printf(" %9s", t);
  std::printf("\n");
  for (const auto& [road, n] : porestrada) {
    std::printf("  %-20s", qPrintable(road));
    for (const char* t : tipos) std::printf(" %9d", n.count(QString::fromLatin1(t)) ? n.at(QString::fromLatin1(t)) : 0);
    std::printf("\n");
  }
  std::printf("  %-20s", "all");
  for (const char* t : tipos) std::printf(" %9d", portipo[QString::fromLatin1(t)]);
  std::printf("\n  (feito: done; recusado: refused in the road's words; casa: refused by the database in the house's words;\n"
              "   conflito: told as another station's writing; ausente: nothing to load; outro: anything else)\n");
  for (const auto& [t, n] : total.textos) std::printf("    %d x %s\n", n, qPrintable(t));
  std::printf("  warnings the stations logged %d\n", avisos);

  // Every declared naming: the rows that name a row no longer there.
  auto d = db::Database::open(base.servidor);
  std::map<const db::Naming*, qint64> quebrados;
  for (const db::BrokenName& b : db::brokenNames(*d, db::schema().tables(), 1000000, db::Namings::All)) quebrados[b.naming] += b.rows;
  qint64 orfaos = 0, livres = 0;
  int namings = 0;
  std::printf("  rows naming a row no longer there, by naming:\n");
  for (const db::TableDef* t : db::schema().tables())
    for (const db::Naming& n : t->namedBy) {
      ++namings;
      QStringList colunas;
      for (const auto& [deles, minha] : n.columns) colunas << deles;
      const qint64 q = quebrados.count(&n) ? quebrados.at(&n) : 0;
      const bool solto = livre(*t, n);
      (solto ? livres : orfaos) += q;
      std::printf("    %6lld  %s.%s(%s) -> %s%s%s\n", static_cast<long long>(q), qPrintable(n.catalog), qPrintable(n.table),
                  qPrintable(colunas.join(QStringLiteral(", "))), qPrintable(t->name), n.deletedWith ? " (deleted with it)" : "",
                  solto ? " (written freely by its road)" : "");
    }
  std::printf("  %d namings: %lld orphans, %lld more on namings written freely\n", namings, static_cast<long long>(orfaos),
              static_cast<long long>(livres));
  d.reset();

  qint64 impasses = 0;
  if (pg) {
    QThread::msleep(1500);  // the statistics are flushed within a second
    const benchsupport::ServerCounts depois = benchsupport::serverCounts(*admin, base.servidor.database);
    impasses = depois.deadlocks - std::max<qint64>(antes.deadlocks, 0);
    std::printf("  deadlocks on the server %lld (before %lld, after %lld), rollbacks %lld\n", static_cast<long long>(impasses),
                static_cast<long long>(antes.deadlocks), static_cast<long long>(depois.deadlocks),
                static_cast<long long>(depois.rollbacks - std::max<qint64>(antes.rollbacks, 0)));
    if (const benchsupport::ServerLog l = benchsupport::readServerLog(desde); l.read) {
      std::printf("  the server's log: deadlocks %d, serialization failures %d\n", l.deadlocks, l.serialization);
      impasses = std::max<qint64>(impasses, l.deadlocks);
    }
  }
  admin.reset();
  const bool certo = orfaos == 0 && impasses == 0 && portipo[QString::fromLatin1(Outro)] == 0;
  std::printf("  %s\n", certo ? "every check holds" : "A CHECK FAILED");
  std::fflush(stdout);
  return certo;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  wiring::declareSchema(db::schema());
  wiring::registerProcedures(db::procedures());
  purchasing::registerStockGroupProcedures(db::procedures());
  const QStringList a = app.arguments();
  if (a.contains(QStringLiteral("--station"))) return estacao(a);
  return benchsupport::runMixes(a, mistura);
}
