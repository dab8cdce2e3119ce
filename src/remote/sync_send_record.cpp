#include "remote/sync_send_record.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "common/fixed_fields.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/trelvix_client.h"

namespace remote {
namespace {

// Keys go to the deletes as bound parameters, this many at a time.
constexpr qsizetype kBloco = 500;

const QString kClientes = QStringLiteral("Transferindo Cadastro de Clientes");
const QString kLimpeza = QStringLiteral("Limpando a Lista de Preços");
const QString kCondicoes = QStringLiteral("Transferindo Condições de Pagamento");
const QString kExtras = QStringLiteral("Transferindo Cadastro Serviços Extras");
const QString kProdutos = QStringLiteral("Transferindo Cadastro Produtos");
const QString kServicos = QStringLiteral("Transferindo Cadastro Serviços");
const QString kLeitura = QStringLiteral("Lendo os Cadastros");
const QString kGravacao = QStringLiteral("Gravando no Servidor Central");

QVariant dinheiro(db::Money m) { return QVariant::fromValue(m); }
QString flagtexto(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// Deletes the company's rows of `tabela` whose `coluna` is one of `chaves`.
void apaga(const db::Connection& central, const QString& tabela, const QString& coluna, const QString& empresa,
           const QVariantList& chaves) {
  for (qsizetype de = 0; de < chaves.size(); de += kBloco) {
    const qsizetype n = std::min(kBloco, chaves.size() - de);
    db::Params p{empresa};
    QString marcas;
    for (qsizetype i = de; i < de + n; ++i) {
      p << chaves[i];
      marcas += i == de ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    central.execute(QStringLiteral("DELETE FROM quilmar1.%1 WHERE empresa = ? AND %2 IN (").arg(tabela, coluna) + marcas + u')', p);
  }
}

// Of rows that share a match, the last one: in adding mode each row
// replaces what an earlier one of the same match wrote. Keys compare as
// the central server compares them, without regard to case.
template <class Linha, class Chave>
std::vector<Linha> ultimos(const std::vector<Linha>& linhas, Chave chave) {
  QHash<QString, qsizetype> ultimo;
  for (qsizetype i = 0; i < qsizetype(linhas.size()); ++i) ultimo.insert(chave(linhas[size_t(i)]).toLower(), i);
  std::vector<Linha> r;
  for (qsizetype i = 0; i < qsizetype(linhas.size()); ++i)
    if (ultimo.value(chave(linhas[size_t(i)]).toLower()) == i) r.push_back(linhas[size_t(i)]);
  return r;
}

struct Condicao {
  QVariant codigo;
  QString condicao;
  double taxa = 0;
  bool vendor = false, especial = false;
};

struct Preco {
  QString codigo;
  LinhaPreco linha;
  bool servico = false;
};

// Everything the send takes, read before the central server is touched.
struct Fontes {
  std::vector<registers::Cliente> clientes;
  std::vector<Condicao> condicoes;
  std::vector<Preco> extras, produtos, servicos;
};

Fontes le(const db::Connection& bnc, const db::Connection& bnc7, const PedidoEnvio& p) {
  Fontes f;
  if (p.clientes) f.clientes = registers::clientesdaweb(bnc);
  if (p.condicoes) {
    const db::RecordSet rs =
        bnc7.query(QStringLiteral("SELECT CODIGO, condicao, taxa, vendor, especial FROM condicoes WHERE web = TRUE"));
    for (int i = 0; i < rs.count(); ++i)
      f.condicoes.push_back({rs.valueAt(i, 0), db::toText(rs.valueAt(i, 1)).left(50), db::toDouble(rs.valueAt(i, 2)),
                             db::toFlag(rs.valueAt(i, 3)), db::toFlag(rs.valueAt(i, 4))});
  }
  if (p.extras) {
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [SERVICO EXTRA] WHERE web = TRUE"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const registers::ServicoExtra e = registers::leservicoextra(rs);
      f.extras.push_back({e.codigo, {common::formatacampoalfa(e.servico.left(100), 0), e.valor[0].value_or(db::Money())}, true});
    }
  }
  if (p.produtos) {
    db::RecordSet rs = bnc.query(QStringLiteral(
        "SELECT * FROM MATERIAIS WHERE WEB = TRUE AND [CODIGO DO PRODUTO] IS NOT NULL AND [VALOR UNITARIO] > 0"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const registers::Produto m = registers::leproduto(rs);
      f.produtos.push_back({m.codigo,
                            {common::formatacampoalfa(m.produto.left(100).toLower(), 0) + QStringLiteral(" Venda"),
                             m.unitario.value_or(db::Money())},
                            false});
    }
  }
  if (p.servicos) {
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM SERVICOS WHERE CODIGO IS NOT NULL AND WEB = TRUE"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const registers::Servico s = registers::leservico(rs);
      f.servicos.push_back({s.codigo, precoservico(s, p.recarga, p.teste, p.troca), true});
    }
  }
  return f;
}

// The key a client's central row is found by: its CNPJ as the column
// keeps it, or its code when it has none.
bool semcnpj(const registers::Cliente& c) { return c.cgc.trimmed().isEmpty(); }

class Envio {
 public:
  Envio(const db::Connection& central, const QString& empresa, const PedidoEnvio& p, const AndamentoEnvio& a)
      : c_(central), empresa_(empresa), p_(p), a_(a) {}

  QString passo;
  ResultadoEnvio r;

  void clientes(const std::vector<registers::Cliente>& todos) {
    if (todos.empty()) return;
    inicia(kClientes, -1);
    std::vector<registers::Cliente> linhas = todos;
    if (p_.limpar) {
      c_.execute(QStringLiteral("DELETE FROM quilmar1.ClientesTrelvix WHERE empresa = ?"), {empresa_});
    } else {
      linhas = ultimos(todos, [](const registers::Cliente& c) {
        return semcnpj(c) ? QStringLiteral("codigo:") + c.codigo : QStringLiteral("cnpj:") + c.cgc.left(20);
      });
      QVariantList cnpjs, codigos;
      for (const registers::Cliente& c : linhas) (semcnpj(c) ? codigos : cnpjs) << (semcnpj(c) ? c.codigo : c.cgc.left(20));
      apaga(c_, QStringLiteral("ClientesTrelvix"), QStringLiteral("Cnpj"), empresa_, cnpjs);
      apaga(c_, QStringLiteral("ClientesTrelvix"), QStringLiteral("Codigo"), empresa_, codigos);
    }
    const QString sql = QStringLiteral(
        "INSERT INTO quilmar1.ClientesTrelvix (Codigo, Nome, Contato, Endereco, numero, complemento, Bairro, Cidade, Estado, "
        "CEP, Cnpj, Ie, fone, Email, classificacao, limite, situacao, empresa, vendor, enviado, consultor) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const registers::Cliente& c : linhas) {
      c_.execute(sql, {c.codigo,
                       c.cliente.left(50),
                       c.responsavel.left(50),
                       c.endereco.left(75),
                       c.numero.left(10),
                       c.complemento.left(75),
                       c.bairro.left(40),
                       c.cidade.left(40),
                       c.estado.left(2),
                       c.cep.left(19),
                       c.cgc.left(20),
                       c.inscricaoestadual.left(20),
                       (u'(' + c.ddd1 + u')' + c.telefone1).left(50),
                       c.email.left(100),
                       QStringLiteral("A"),
                       dinheiro(c.limite),
                       c.situacao.left(10),
                       empresa_.left(20),
                       flagtexto(c.vendor),
                       flagtexto(false),
                       c.vendedor.left(5)});
      ++r.clientes;
    }
  }

  void limpaprecos() {
    inicia(kLimpeza, -1);
    c_.execute(QStringLiteral("DELETE FROM quilmar1.produtostrelvix WHERE empresa = ?"), {empresa_});
  }

  void condicoes(const std::vector<Condicao>& todas) {
    if (todas.empty()) return;
    inicia(kCondicoes, int(todas.size()));
    if (p_.limpar) {
      c_.execute(QStringLiteral("DELETE FROM quilmar1.condicoestrelvix WHERE empresa = ?"), {empresa_});
    } else {
      QVariantList codigos;
      for (const Condicao& k : todas) codigos << k.codigo;
      apaga(c_, QStringLiteral("condicoestrelvix"), QStringLiteral("Codigo"), empresa_, codigos);
    }
    for (const Condicao& k : todas) {
      c_.execute(QStringLiteral("INSERT INTO quilmar1.condicoestrelvix (Codigo, condicao, taxa, vendor, especial, empresa) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {k.codigo, k.condicao, k.taxa, flagtexto(k.vendor), flagtexto(k.especial), empresa_});
      ++r.condicoes;
      if (a_.linha) a_.linha();
    }
  }

  void precos(const QString& texto, const std::vector<Preco>& todos) {
    if (todos.empty()) return;
    inicia(texto, int(todos.size()));
    std::vector<Preco> linhas = todos;
    if (!p_.limpar) {
      linhas = ultimos(todos, [](const Preco& x) { return x.linha.descricao; });
      QVariantList descricoes;
      for (const Preco& x : linhas) descricoes << x.linha.descricao;
      apaga(c_, QStringLiteral("produtostrelvix"), QStringLiteral("Descricao"), empresa_, descricoes);
    }
    const QString sql = QStringLiteral(
        "INSERT INTO quilmar1.produtostrelvix (Codigo, Descricao, QtdeCaixa, Fraciona, situacao, PrecoCaixa, PrecoUnidade, "
        "EstoqueCaixas, EstoqueUnidades, servico, empresa) VALUES (?, ?, 1, 0, ?, ?, ?, 0, 0, ?, ?)");
    for (const Preco& x : linhas) {
      c_.execute(sql, {x.codigo, x.linha.descricao, QStringLiteral("Liberado"), dinheiro(x.linha.preco), dinheiro(x.linha.preco),
                       x.servico, empresa_});
      ++r.precos;
    }
    // Rows that gave way to a later one of the same description count as sent.
    if (a_.linha)
      for (size_t i = 0; i < todos.size(); ++i) a_.linha();
  }

  void inicia(const QString& texto, int linhas) {
    passo = texto;
    if (a_.passo) a_.passo(texto, linhas);
  }

 private:
  const db::Connection& c_;
  QString empresa_;
  const PedidoEnvio& p_;
  const AndamentoEnvio& a_;
};

}  // namespace

LinhaPreco precoservico(const registers::Servico& s, bool recarga, bool teste, bool troca) {
  auto v = [&s](int n) { return s.valor[size_t(n - 1)].value_or(db::Money()); };
  QString k;
  db::Money p;
  if (recarga) {
    k = QStringLiteral("Recarga/");
    p = p + v(2);
  }
  if (teste) {
    k += QStringLiteral("Teste ");
    p = p + v(3);
  }
  if (troca && !recarga && !teste) {
    k = QStringLiteral("Troca ");
    p = v(6);
  }
  if (k == QStringLiteral("Recarga/")) k = QStringLiteral("Recarga");
  const QString resto = s.discriminacao.left(std::max<qsizetype>(0, 100 - k.size()));
  QString texto;
  if (s.tipo.toUpper().contains(QStringLiteral("MG"))) {
    texto = QStringLiteral("TESTE ") + resto;
    p = v(3);
  } else {
    texto = k + resto;
  }
  return {texto.left(100).toLower(), p};
}

ResultadoEnvio enviatrelvix(const db::Connection& bnc, const db::Connection& bnc7, const db::Connection& central,
                            const QString& cnpjpadrao, const PedidoEnvio& pedido, const AndamentoEnvio& andamento) {
  Envio e(central, registers::chavetrelvix(cnpjpadrao), pedido, andamento);
  e.passo = kLeitura;
  try {
    const Fontes f = le(bnc, bnc7, pedido);
    db::Transaction tx(central.database());
    // The company's turn on each table the send rewrites, always in this
    // order: a station sending meanwhile (or the due list's transfer)
    // waits, and the rows it deletes and writes again stay one per key.
    const QString empresa = registers::chavetrelvix(cnpjpadrao);
    if (pedido.clientes) db::takeKeyTurn(central, QStringLiteral("ClientesTrelvix"), {empresa});
    if (pedido.condicoes) db::takeKeyTurn(central, QStringLiteral("condicoestrelvix"), {empresa});
    if (pedido.precos()) db::takeKeyTurn(central, QStringLiteral("produtostrelvix"), {empresa});
    if (pedido.clientes) e.clientes(f.clientes);
    if (pedido.limpar && pedido.precos()) e.limpaprecos();
    if (pedido.condicoes) e.condicoes(f.condicoes);
    if (pedido.extras) e.precos(kExtras, f.extras);
    if (pedido.produtos) e.precos(kProdutos, f.produtos);
    if (pedido.servicos) e.precos(kServicos, f.servicos);
    e.passo = kGravacao;
    tx.commit();
  } catch (const std::exception& x) {
    // The transaction rolled back as it left scope: nothing of the send stays.
    ResultadoEnvio falha;
    falha.passo = e.passo;
    falha.motivo = QString::fromUtf8(x.what());
    return falha;
  }
  e.r.enviado = true;
  return e.r;
}

}  // namespace remote
