#include "sales/quote_items_record.h"

#include <stdexcept>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace sales {
namespace {

std::optional<QString> texto(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.text();
}
std::optional<double> numero(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}

// The writers of one quote's lines take turns among stations.
void trava(const db::Connection& c, const QString& orcamento) {
  db::lockUntilCommit(c.database(), QStringLiteral("orcamento.") + orcamento);
}

bool temcabecalho(const db::Connection& bnc7, const QString& orcamento) {
  return db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento})) >
         0;
}

// The line rule of the subtotal in SQL, over the row's own columns.
const QString kSubtotal = QStringLiteral(
    "CASE WHEN ORIGINAL = UNITARIO THEN QUANTIDADE * UNITARIO - DESCONTO * QUANTIDADE * UNITARIO / 100.0 "
    "ELSE QUANTIDADE * UNITARIO END");

}  // namespace

// --- The item an entry code names -------------------------------------------------

std::optional<ItemDaLista> itemdalista(const QString& cliente, const QString& item) {
  db::RecordSet rs =
      common::bnc().query(QStringLiteral("SELECT DESCRICAO, PRECO, inspecao, recarga, teste, pintura, decapagem FROM LISTA "
                                         "WHERE [CODIGO CLIENTE] = ? AND ITEM = ?"),
                          {cliente, item});
  if (rs.count() == 0) return std::nullopt;
  ItemDaLista l;
  l.descricao = texto(rs[0]);
  l.preco = numero(rs[1]);
  for (int i = 0; i < 5; ++i) l.servicos[i] = numero(rs[2 + i]);
  return l;
}

std::optional<Produto> produto(const QString& codigo) {
  db::RecordSet rs = common::bnc().query(
      QStringLiteral("SELECT [PRODUTO E PECAS], [VALOR UNITARIO], [UNIDADE MEDIDA], EMPENHO, VALORCUSTO, [PODE DAR DESCONTO], "
                     "[PAGAR COMISSAO], [MINIMO SUGERIDO] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"),
      {codigo});
  if (rs.count() == 0) return std::nullopt;
  Produto p;
  p.descricao = texto(rs[0]);
  p.preco = numero(rs[1]);
  p.unidade = texto(rs[2]);
  p.ncm = texto(rs[3]);
  p.custo = numero(rs[4]);
  p.podedesconto = rs[5].toBool();
  p.pagacomissao = rs[6].toBool();
  p.minimo = numero(rs[7]);
  return p;
}

std::optional<Servico> servico(const QString& codigo) {
  db::RecordSet rs = common::bnc().query(
      QStringLiteral(
          "SELECT DISCRIMINACAO, RELACIONADO, MARCAR, [PODE DAR DESCONTO], [PAGAR COMISSAO], [VALOR DE CUSTO] FROM SERVICOS "
          "WHERE CODIGO = ?"),
      {codigo});
  if (rs.count() == 0) return std::nullopt;
  Servico s;
  s.descricao = texto(rs[0]);
  s.relacionado = texto(rs[1]);
  s.marcar = rs[2].toBool();
  s.podedesconto = rs[3].toBool();
  s.pagacomissao = rs[4].toBool();
  s.custo = numero(rs[5]);
  return s;
}

void esquecerelacionado(const QString& codigo) {
  common::bnc().execute(QStringLiteral("UPDATE SERVICOS SET RELACIONADO = NULL WHERE CODIGO = ?"), {codigo});
}

std::optional<ServicoExtra> servicoextra(const QString& codigo) {
  db::RecordSet rs = common::bnc().query(
      QStringLiteral("SELECT SERVICO, [VALOR 1], [VALOR 2], [VALOR 3], [PAGAR COMISSAO], [PODE DAR DESCONTO], "
                     "CUSTO FROM [SERVICO EXTRA] WHERE CODIGO = ?"),
      {codigo});
  if (rs.count() == 0) return std::nullopt;
  ServicoExtra e;
  e.descricao = texto(rs[0]);
  for (int i = 0; i < 3; ++i) e.precos[i] = numero(rs[1 + i]);
  e.pagacomissao = rs[4].toBool();
  e.podedesconto = rs[5].toBool();
  e.custo = numero(rs[6]);
  return e;
}

TiposServico tiposdeservico() {
  TiposServico t;
  db::RecordSet rs = common::bnc().query(QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id"));
  if (rs.count() == 0) return t;
  for (int i = 0; i < 7; ++i) t.nome[i] = rs[2 * i].text();
  return t;
}

// --- Kind letter --------------------------------------------------------------------

Tipificacao tipifica(const QString& codigo, const QString& descricao, const std::optional<QString>& grupo) {
  Tipificacao t{QString(), descricao};
  const auto contem = [&t](const char* s) { return t.descricao.contains(QString::fromUtf8(s), Qt::CaseSensitive); };
  if (codigo.startsWith(u'1')) {
    t.letra = contem("NOVO") ? QStringLiteral("B") : QStringLiteral("C");
    if (contem("MANGUEIRA")) {
      for (const char* s : {"RECARGA", "INSPEÇÃO", "INSPECAO"})
        t.descricao.replace(QString::fromUtf8(s), QStringLiteral("TESTE"));
      t.letra = QStringLiteral("I");
    }
  } else if (codigo.startsWith(u'6')) {
    t.letra = QStringLiteral("D");
  } else if (codigo.startsWith(u'L')) {
    t.letra = codigo.size() < 5 ? QStringLiteral("G") : contem("NOVO") ? QStringLiteral("B") : QStringLiteral("A");
  } else {
    t.letra = grupo && grupo->contains(QStringLiteral("NOVO")) ? QStringLiteral("B") : QStringLiteral("F");
  }
  if (contem("CONSIGNAÇÃO")) t.letra = QStringLiteral("J");
  return t;
}

std::optional<QString> descricaodogrupo(const QString& nivel) {
  db::RecordSet rs = common::bnc1().query(QStringLiteral("SELECT * FROM [NIVEIS DE MATERIAIS] WHERE NIVEL = ?"), {nivel});
  if (rs.count() == 0 || rs.fieldCount() < 2) return std::nullopt;
  return texto(rs[1]);
}

double subtotallinha(const QString& textooriginal, const QString& textounitario, double quantidade, double unitario,
                     double desconto) {
  const double bruto = quantidade * unitario;
  return textooriginal == textounitario ? bruto - desconto * bruto / 100.0 : bruto;
}

// --- Saving a line ------------------------------------------------------------------

ResultadoLinha gravalinha(const GravacaoLinha& g, const QDateTime& agora) {
  const db::Connection& bnc7 = common::bnc7();
  const LinhaOrcamento& l = g.linha;
  db::Transaction tx(bnc7.database());
  trava(bnc7, l.orcamento);

  const bool existe = temcabecalho(bnc7, l.orcamento);
  if (g.criacabecalho && existe) return ResultadoLinha::NumeroTomado;
  if (existe && topicosdoorcamento(l.orcamento).value_or(0) == 1) return ResultadoLinha::Topicos;
  if (!existe)
    bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [DATADE EMISSAO], [NUMERO DO CLIENTE], NUMERO, ANO, "
                                "Atualizado, topicos) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                 {l.orcamento, agora, g.clientecabecalho, l.numero, l.ano, false});

  if (g.substitui)
    bnc7.execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND DESCRICAO = ? AND SERVICO = ? "
                                "AND NOVO <> 'X'"),
                 {l.orcamento, g.anterior, l.servico});

  const QString parcliente = QStringLiteral(" WHERE [CODIGO DO CLIENTE] = ? AND [CODIGO DO PRODUTO] = ?");
  switch (g.consignacao) {
    case Consignacao::Nenhuma:
      break;
    case Consignacao::Nova:
      bnc7.execute(QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, "
                                  "[ESTOQUE ANTERIOR], dataconsig, valor) VALUES (?, ?, ?, 0, NOW(), ?)"),
                   {l.cliente, l.servico, l.quantidade, l.unitario});
      break;
    case Consignacao::Soma:
      bnc7.execute(QStringLiteral("UPDATE [PRODUTOS CONSIGNADOS] SET [ESTOQUE ANTERIOR] = QUANTIDADE, "
                                  "QUANTIDADE = COALESCE(QUANTIDADE, 0) + ?, dataconsig = NOW(), valor = ?") +
                       parcliente,
                   {l.quantidade, l.unitario, l.cliente, l.servico});
      break;
    case Consignacao::Altera:
      bnc7.execute(QStringLiteral("UPDATE [PRODUTOS CONSIGNADOS] SET [ESTOQUE ANTERIOR] = QUANTIDADE, QUANTIDADE = ?, "
                                  "dataconsig = NOW(), valor = ?") +
                       parcliente,
                   {l.quantidade, l.unitario, l.cliente, l.servico});
      break;
  }

  bnc7.execute(
      QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, QUANTIDADE, "
                     "TIPO, DESCONTO, ANO, NUMERO, NOVO, AGREGADO, SUBTOTAL, TRANSFERIDO, ORIGINAL, [PAGA COMISSAO], "
                     "IPI, ORCAMENTO, REQUISICAO, unidade, ncm) "
                     "VALUES (?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {l.servico, l.cliente, l.descricao, l.unitario, l.quantidade, l.desconto, l.ano, l.numero, l.novo, false, l.subtotal, false,
       l.original, l.pagacomissao, l.ipi, l.orcamento, l.requisicao, l.unidade, l.ncm});

  bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET topicos = COALESCE(topicos, 0), [PEDIDO NUMERO] = ?, "
                              "TRANSPORTADORA = ?, [Total do Orçamento] = ?, formato = ?, padrao = ? WHERE ORCAMENTO = ?"),
               {g.pedido, g.transportadora.left(5), g.total, g.formato, true, l.orcamento});
  tx.commit();
  return ResultadoLinha::Gravada;
}

bool clienteexiste(const QString& cliente) {
  return db::toInteger(common::bnc().scalar(
             QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {cliente.left(5)})) > 0;
}

bool linhaexiste(const QString& orcamento, const QString& servico, const QString& descricao) {
  return db::toInteger(common::bnc7().scalar(
             QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND DESCRICAO = ? AND SERVICO = ? "
                            "AND NOVO <> 'X'"),
             {orcamento, descricao, servico})) > 0;
}

qint64 contalinhas(const QString& orcamento) {
  return db::toInteger(common::bnc7().scalar(
      QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO <> 'X'"), {orcamento}));
}

std::optional<int> topicosdoorcamento(const QString& orcamento) {
  db::RecordSet rs =
      common::bnc7().query(QStringLiteral("SELECT topicos FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].isNull() ? 0 : int(rs[0].toInt());
}

// --- The grid -------------------------------------------------------------------------

void alteralinha(qint64 numeroitem, const QString& campo, const QVariant& valor) {
  static const QStringList precos{QStringLiteral("ORIGINAL"), QStringLiteral("UNITARIO"), QStringLiteral("DESCONTO")};
  static const QStringList livres{QStringLiteral("DESCRICAO"),  QStringLiteral("unidade"),  QStringLiteral("ncm"),
                                  QStringLiteral("REQUISICAO"), QStringLiteral("IPI"),      QStringLiteral("SUBTOTAL"),
                                  QStringLiteral("ORIGINAL"),   QStringLiteral("UNITARIO"), QStringLiteral("DESCONTO")};
  // The column's name comes from this list, never from the caller's text.
  QString coluna;
  for (const QString& c : livres)
    if (c.compare(campo, Qt::CaseInsensitive) == 0) coluna = c;
  if (coluna.isEmpty()) throw std::invalid_argument("coluna que não se altera");
  const db::Connection& bnc7 = common::bnc7();
  db::Transaction tx(bnc7.database());
  bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET [%1] = ? WHERE [NUMERO ITEM] = ?").arg(coluna),
               {valor, numeroitem});
  if (precos.contains(coluna))
    bnc7.execute(
        QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET SUBTOTAL = ") + kSubtotal + QStringLiteral(" WHERE [NUMERO ITEM] = ?"),
        {numeroitem});
  tx.commit();
}

void excluilinha(qint64 numeroitem, const QString& cliente, const QString& produto, double quantidade, const QString& acao,
                 const QString& legenda) {
  const db::Connection& bnc7 = common::bnc7();
  db::Transaction tx(bnc7.database());
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
  bnc7.execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE [NUMERO ITEM] = ?"), {numeroitem});
  bnc7.execute(QStringLiteral("UPDATE [PRODUTOS CONSIGNADOS] SET QUANTIDADE = CASE WHEN QUANTIDADE > ? THEN QUANTIDADE - ? "
                              "ELSE 0 END WHERE [CODIGO DO CLIENTE] = ? AND [CODIGO DO PRODUTO] = ?"),
               {quantidade, quantidade, cliente, produto});
  tx.commit();
}

std::optional<double> consignado(const QString& cliente, const QString& produto) {
  db::RecordSet rs = common::bnc7().query(
      QStringLiteral("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS] WHERE [CODIGO DO CLIENTE] = ? AND [CODIGO DO PRODUTO] = ?"),
      {cliente, produto});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].toDouble();
}

// --- Totals -----------------------------------------------------------------------------

SomaOrcamento somaorcamento(const QString& orcamento) {
  db::RecordSet rs =
      common::bnc7().query(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN UNITARIO > 0 THEN QUANTIDADE * UNITARIO END), "
                                          "AVG(CASE WHEN UNITARIO > 0 THEN CASE WHEN ORIGINAL + UNITARIO = 0 THEN 0 "
                                          "WHEN ORIGINAL > 0 THEN 100 - (UNITARIO * 100.0) / ORIGINAL "
                                          "ELSE 100 - (UNITARIO * 100.0) / UNITARIO END END) "
                                          "FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO <> 'X'"),
                           {orcamento});
  SomaOrcamento s;
  if (rs.count() == 0) return s;
  s.temlinhas = rs[0].toInt() > 0;
  s.soma = rs[1].isNull() ? 0 : rs[1].toDouble();
  s.media = numero(rs[2]);
  return s;
}

// --- Expense lines ------------------------------------------------------------------

std::optional<qint64> despesaexistente(const QString& orcamento, const QString& descricao) {
  db::RecordSet rs = common::bnc7().query(
      QStringLiteral("SELECT [NUMERO ITEM] FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO = 'X' AND DESCRICAO = ? "
                     "ORDER BY [NUMERO ITEM]"),
      {orcamento, descricao});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].toInt();
}

void gravadespesa(const Despesa& d, std::optional<qint64> sobre, const QDateTime& agora) {
  const db::Connection& bnc7 = common::bnc7();
  db::Transaction tx(bnc7.database());
  trava(bnc7, d.orcamento);
  if (!temcabecalho(bnc7, d.orcamento))
    bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], DESCONTO, [DATADE EMISSAO], RECARGAS, "
                                "MANGUEIRAS, DIVERSOS, ORCAMENTO) VALUES (?, 0, ?, 0, 0, 0, ?)"),
                 {d.cliente, agora, d.orcamento});
  const db::Params valores{d.servico, d.cliente, d.descricao, d.quantidade, d.valor * d.quantidade,
                           d.valor,   d.valor,   d.orcamento};
  if (sobre)
    bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET SERVICO = ?, [CODIGO DO CLIENTE] = ?, DESCRICAO = ?, "
                                "UNITARIO = 0, QUANTIDADE = ?, SUBTOTAL = ?, DESCONTO = 0, ORIGINAL = ?, custo = ?, "
                                "ORCAMENTO = ?, REQUISICAO = '', NOVO = 'X' WHERE [NUMERO ITEM] = ?"),
                 valores + db::Params{*sobre});
  else
    bnc7.execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                                "QUANTIDADE, SUBTOTAL, DESCONTO, ORIGINAL, custo, ORCAMENTO, REQUISICAO, NOVO) "
                                "VALUES (?, ?, ?, 0, ?, ?, 0, ?, ?, ?, '', 'X')"),
                 valores);
  tx.commit();
}

void excluidespesas(const QString& orcamento, const QString& descricao, double quantidade) {
  common::bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO = 'X' "
                                        "AND DESCRICAO = ? AND QUANTIDADE = ?"),
                         {orcamento, descricao, quantidade});
}

}  // namespace sales
