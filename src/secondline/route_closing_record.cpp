#include "secondline/route_closing_record.h"

#include <QHash>
#include <QSet>

#include "common/note_company.h"
#include "common/dates.h"
#include "common/issuing_company.h"
#include "finance/cheque_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/free_naming.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "secondline/route_order_record.h"
#include "security/rights.h"

namespace secondline {

namespace {

const QString kColunasCabecalho = QStringLiteral(
    "[NUMERO DO CLIENTE], [FORMA DE PAGAMENTO], [EM DINHEIRO], OBSERVACOES, NUMERO, ANO, [DATADE EMISSAO], VENDEDOR, "
    "COMISSAO, [VALOR DE ATRAZADOS], [QUANT PECAS EMPRESTADAS], [PEDIDO FECHADO], PAGO, DESCONTO, P2, CAIXA, CODIGO, "
    "FATURADO, [desconto principal], [VALOR DO PEDIDO]");
const QString kColunasLinhas = QStringLiteral(
    "[CODIGO DO PEDIDO], [CODIGO DO PRODUTO], DESCRICAO, QUANTIDADE, [VALOR UNITARIO], [TIPO DE MOVIMENTO], "
    "[CODIGO DO CLIENTE], NUMERO, ANO, SUBTOTAL, DESCONTO, [NUMERO ITEM], COMISSAO, [PERC COMISSAO], VENDEDOR, "
    "[VALOR ORIGINAL], PAGO, data");

QVariant dinheiro(db::Money v) { return QVariant::fromValue(v); }
QVariant dinheiro(double v) { return dinheiro(db::Money::fromDouble(v)); }

db::SqlCondition filtroempresa() {
  const common::IssuingCompany& e = common::empresa();
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

// The order's receivable among several companies': the company's, or one
// an earlier version wrote without company, which the order's code names
// as its own (route orders are not kept per company).
db::SqlCondition filtrodaconta() {
  const common::IssuingCompany& e = common::empresa();
  if (e.numeroempresas <= 1) return {};
  return {QStringLiteral(" AND (cnpj = ? OR COALESCE(cnpj, '') = '')"), {e.cnpjempresa}};
}

// The header columns the save writes, with the order's values.
db::ColumnValues telacabecalho(const PedidoSalvo& p) {
  return {{QStringLiteral("NUMERO DO CLIENTE"), p.posto},
          {QStringLiteral("EM DINHEIRO"), dinheiro(p.emdinheiro)},
          {QStringLiteral("OBSERVACOES"), p.observacoes},
          {QStringLiteral("NUMERO"), p.numero},
          {QStringLiteral("ANO"), p.ano},
          {QStringLiteral("DATADE EMISSAO"), p.emissao},
          {QStringLiteral("VENDEDOR"), p.vendedor},
          {QStringLiteral("COMISSAO"), p.comissao},
          {QStringLiteral("VALOR DE ATRAZADOS"), p.atrasados.toDouble()},
          {QStringLiteral("QUANT PECAS EMPRESTADAS"), p.p1},
          {QStringLiteral("PEDIDO FECHADO"), p.fechar},
          {QStringLiteral("DESCONTO"), p.desconto.toDouble()},
          {QStringLiteral("P2"), p.p2},
          {QStringLiteral("CAIXA"), p.caixa},
          {QStringLiteral("FATURADO"), p.faturado},
          {QStringLiteral("desconto principal"), p.descontoprincipal},
          {QStringLiteral("VALOR DO PEDIDO"), p.total.toDouble()}};
}

// The work header: the columns `escritas` of a stored one, or a new one
// with every column of the order.
void gravacabecalho(const db::Connection& bnc5, const PedidoSalvo& p, bool existe, const db::ColumnValues& escritas) {
  QStringList nomes;
  db::Params valores;
  for (const db::ColumnValue& v : escritas) {
    nomes << QStringLiteral("[%1]").arg(v.name);
    valores << v.value;
  }
  valores << p.codigo;
  if (existe) {
    if (escritas.empty()) return;
    bnc5.execute(QStringLiteral("UPDATE [DADOS PEDIDOS1] SET %1 = ? WHERE CODIGO = ?").arg(nomes.join(QStringLiteral(" = ?, "))),
                 valores);
    return;
  }
  bnc5.execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS1] (%1, CODIGO) VALUES (%2?)")
                   .arg(nomes.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(int(escritas.size()))),
               valores);
}

void moveparasalvos(const db::Connection& bnc5, const QString& codigo) {
  bnc5.execute(
      QStringLiteral("INSERT INTO [DADOS PEDIDOS] (%1) SELECT %1 FROM [DADOS PEDIDOS1] WHERE CODIGO = ?").arg(kColunasCabecalho),
      {codigo});
  bnc5.execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS1] WHERE CODIGO = ?"), {codigo});
  bnc5.execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] (%1) SELECT %1 FROM [PRODUTOS DOS PEDIDOS1] "
                              "WHERE [CODIGO DO PEDIDO] = ?")
                   .arg(kColunasLinhas),
               {codigo});
  bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ?"), {codigo});
}

// The follow-up row, the post's last order and its debit balance.
void registraposto(const db::Connection& bnc5, const db::Connection& bnc7, const PedidoSalvo& p, const QDateTime& agora) {
  const QVariant telefone =
      bnc5.scalar(QStringLiteral("SELECT [TELEFONE 1] FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {p.posto});
  // The entry's client is the post's code, of the posts register: no client holds it.
  const db::FreeNaming posto(bnc7.database(), QStringLiteral("ORCAMENTOS ENVIADOS"), {QStringLiteral("CODIGO CLIENTE")},
                             QStringLiteral("CADASTRO DE CLIENTES"));
  bnc7.execute(
      QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, [CODIGO CLIENTE], CLIENTE, [VALOR TOTAL], VENDEDOR, "
                     "[PREVISÃO DE FECHAMENTO], TELEFONE, OBS, aprovado, TIPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '1', 4)"),
      {p.codigo, agora, p.posto, p.nomeposto, dinheiro(p.total), p.vendedor, agora, db::toText(telefone)});
  bnc5.execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET [ULTIMO ORÇAMENTO] = ?, ULTIMOANO = ? "
                              "WHERE [CODIGO DO CLIENTE] = ?"),
               {p.numero, p.ano, p.posto});
  // The balance moves in the statement itself, so two stations closing
  // orders of one post both count; the post's first balance is made under
  // its key turn, so the later of two stations adds to it.
  db::takeKeyTurn(bnc5, QStringLiteral("SALDO DEVEDOR"), {p.posto});
  const qint64 n = bnc5.execute(
      QStringLiteral("UPDATE [SALDO DEVEDOR] SET [SALDO DEVEDOR] = COALESCE([SALDO DEVEDOR], 0) - ? + ?, "
                     "[SALDO DEVEDOR PECAS] = CASE WHEN ? THEN COALESCE([SALDO DEVEDOR PECAS], 0) + ? "
                     "ELSE [SALDO DEVEDOR PECAS] END, "
                     "[SALDO DEVEDOR P2] = CASE WHEN ? THEN COALESCE([SALDO DEVEDOR P2], 0) + ? ELSE [SALDO DEVEDOR P2] END "
                     "WHERE [CODIGO CLIENTE] = ?"),
      {dinheiro(p.atrasados), dinheiro(p.total - p.pago), p.p1 != 0, dinheiro(p.p1), p.p2 != 0, dinheiro(p.p2), p.posto});
  if (n == 0)
    bnc5.execute(
        QStringLiteral("INSERT INTO [SALDO DEVEDOR] ([CODIGO CLIENTE], [SALDO DEVEDOR], [SALDO DEVEDOR PECAS], "
                       "[SALDO DEVEDOR P2]) VALUES (?, ?, ?, ?)"),
        {p.posto, dinheiro(p.total - p.pago), p.p1 != 0 ? dinheiro(p.p1) : QVariant(), p.p2 != 0 ? dinheiro(p.p2) : QVariant()});
}

// The receivable of a billed order and the salesman's commission; an
// order with a receivable already gets neither.
void faturapedido(const db::Connection& bnc, const PedidoSalvo& p, const QDateTime& agora) {
  // The receivable's own turn, which every road writing one takes before
  // it looks its code up.
  finance::vezdoreceber(bnc, common::empresa().cnpjempresa, p.codigo);
  const db::SqlCondition conta = filtrodaconta();
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?") + conta.sql,
                               db::Params{p.codigo} + conta.params)) > 0)
    return;
  const db::SqlCondition filtro = filtroempresa();
  const QVariant centro = bnc.scalar(
      QStringLiteral("SELECT [centro de custo] FROM CAIXAS WHERE [data encerramento] IS NULL AND codigo = ?") + filtro.sql,
      db::Params{p.registro} + filtro.params);
  const db::Money valor = p.total;
  const db::Money comissao = valor * (p.comissao / 100);
  const QDateTime hoje(agora.date(), QTime(0, 0));
  // The receivable carries its company, by which its screens and the
  // order's cancellation find it. Its client is the post's code, of the
  // posts register: no client holds it.
  const db::FreeNaming posto(bnc.database(), QStringLiteral("CONTAS A RECEBER"), {QStringLiteral("CODIGO CLIENTE")},
                             QStringLiteral("CADASTRO DE CLIENTES"));
  bnc.execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [DATA LANCAMENTO], [DATA EMISSAO], [DATA VENCIMENTO], "
                             "[CODIGO CLIENTE], [TOTAL DA NOTA], [VALOR DESTA PARCELA], [VALOR TOTAL A PAGAR], COMISSAO, "
                             "[CODIGO DO VENDEDOR], [nome cliente], [centro de custo], caixa, cnpj) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {p.codigo, hoje, hoje, QDateTime(*p.vencimento, QTime(0, 0)), p.posto, QVariant::fromValue(valor),
               QVariant::fromValue(valor), QVariant::fromValue(valor), dinheiro(comissao), p.vendedor, p.nomeposto,
               db::toText(centro), QString::number(p.registro), common::empresa().cnpjempresa});
  // The commission of the order's receivable, of the company in hand.
  const QString cnpj = common::empresa().cnpjempresa;
  const db::SqlCondition dela = common::filtrodocnpj(cnpj);
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ?") + dela.sql,
                               db::Params{p.codigo} + dela.params)) == 0)
    bnc.execute(
        QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA], CLIENTE, "
                       "[DATA DO ORC/PEDIDO], [NUMERO DO ORC/PED], [VALOR DOS SERVICOS NEGOCIADO], "
                       "[MAO DE OBRA % COMISSÃO], [COMISSAO MAO DE OBRA], cnpj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {p.vendedor, p.codigo, hoje, p.posto, hoje, p.codigo, QVariant::fromValue(valor), p.comissao, dinheiro(comissao), cnpj});
}

}  // namespace

QString mensagemrecusa(Recusa r) {
  switch (r) {
    case Recusa::Nenhuma:
      return {};
    case Recusa::JaSalvo:
      return QStringLiteral("Este pedido Ja Foi Salvo Impossivel Altera-lo!");
    case Recusa::SemDireito:
      return QStringLiteral("Você não esta autorizado a gravar!");
    case Recusa::SemData:
      return QStringLiteral("Sem Data impossivel Salvar!");
    case Recusa::DataInvalida:
      return QStringLiteral("Data Inválida Impossivel Salvar!");
    case Recusa::SemVendedor:
      return QStringLiteral("Sem Vendedor impossivel Salvar!");
    case Recusa::SemItens:
      return QStringLiteral("Pedido sem Itens Impossivel Salvar!");
    case Recusa::DuasOpcoes:
      return QStringLiteral("Por favor Marque somente uma opção CAIXA ou FATURADO!!");
    case Recusa::SemSaldo:
      return QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!");
    case Recusa::SemCaixa:
      return QStringLiteral("Selecione um Caixa por Favor!");
  }
  return {};
}

bool perguntapagamento(db::Money pago, bool faturado) { return pago == db::Money() && !faturado; }

Dinheiro valoremdinheiro(db::Money pago, db::Money atrasados, db::Money desconto, db::Money total, bool faturado, bool pagozero) {
  if (pago != db::Money()) return {atrasados + pago - desconto, pago, true};
  if (faturado) return {atrasados - desconto, atrasados - desconto, true};
  if (!pagozero) return {atrasados - desconto, db::Money(), false};
  const db::Money d = atrasados + total - desconto;
  return {d, d, true};
}

std::optional<QDate> levencimento(const QString& texto) {
  if (texto.trimmed().isEmpty()) return std::nullopt;
  if (const auto d = common::readDayMonthYear(texto)) return d->date();
  QString t = texto;
  common::formatadata(t);
  if (t.isEmpty()) return std::nullopt;
  if (const auto d = common::readDayMonthYear(t)) return d->date();
  return std::nullopt;
}

int numerocaixa(const QString& texto) {
  const int traco = int(texto.indexOf(QLatin1Char('-')));
  if (traco < 0) return 0;
  bool ok = false;
  const int n = texto.left(traco).trimmed().toInt(&ok);
  return ok ? n : 0;
}

bool pedidosalvo(const db::Connection& bnc5, const QString& codigo, bool enviados) {
  if (db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS] WHERE CODIGO = ?"), {codigo})) > 0)
    return true;
  return enviados &&
         db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [PEDIDOS ENVIADOS] WHERE CODIGO = ?"), {codigo})) > 0;
}

bool temlinhas(const db::Connection& bnc5, const QString& codigo) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS1] WHERE [CODIGO DO PEDIDO] = ?"),
                                   {codigo})) > 0;
}

Recusa checapedido(const db::Connection& bnc5, const QString& codigo, bool fechar, const QString& datatexto,
                   const QString& vendedor, const security::Direitos& direitos) {
  if (pedidosalvo(bnc5, codigo, fechar)) return Recusa::JaSalvo;
  if (!direitos.podegravar) return Recusa::SemDireito;
  if (datatexto.trimmed().isEmpty()) return Recusa::SemData;
  if (!common::readDayMonthYear(datatexto)) return Recusa::DataInvalida;
  if (vendedor.trimmed().isEmpty()) return Recusa::SemVendedor;
  if (!temlinhas(bnc5, codigo)) return Recusa::SemItens;
  return Recusa::Nenhuma;
}

bool postacaixa(const Pagamento& p) { return p.caixa && !p.faturado && p.emitecaixa && p.total > db::Money(); }

Recusa checapagamento(const Pagamento& p) {
  if (p.caixa && p.faturado) return Recusa::DuasOpcoes;
  if (postacaixa(p)) {
    if (!p.saldoempresa && !p.saldobanco) return Recusa::SemSaldo;
    if (p.registro <= 0) return Recusa::SemCaixa;
  }
  if (p.faturado && p.registro <= 0) return Recusa::SemCaixa;
  return Recusa::Nenhuma;
}

PedidoGravado gravapedido(const db::Connection& bnc5, const db::Connection& bnc, const db::Connection& bnc7, const PedidoSalvo& p,
                          const PostaCaixa& caixa, const QDateTime& agora, const std::optional<db::LoadedRow>& lido) {
  db::Transaction tr(bnc5.database());
  // Stations saving one order take turns: one that finds it closed by
  // another meanwhile is told as the checks before the save tell it.
  travapedido(bnc5, p.codigo);
  if (pedidosalvo(bnc5, p.codigo, p.fechar)) {
    PedidoGravado salvo;
    salvo.recusa = Recusa::JaSalvo;
    return salvo;
  }
  const QString tabela = QStringLiteral("DADOS PEDIDOS1");
  const db::SqlCondition docodigo{QStringLiteral("CODIGO = ?"), {p.codigo}};
  const db::ColumnValues tela = telacabecalho(p);
  const bool existe =
      db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS1] WHERE CODIGO = ?"), {p.codigo})) > 0;
  // The header the form loaded takes only what its user changed: the total,
  // salesman and flags a line's posting wrote meanwhile stay.
  std::optional<db::RowClaim> claim;
  db::ColumnValues escritas = tela;
  if (existe && lido) {
    claim = db::claimRow(bnc5, tabela, docodigo, *lido, tela);
    if (!claim->free()) return {claim};
    escritas = claim->writes;
    // A closing stores what it did with the order (closed, to the cash box
    // or invoiced), whatever a line's posting left in those flags.
    if (p.fechar)
      for (const db::ColumnValue& v : tela)
        if ((v.name == QLatin1String("PEDIDO FECHADO") || v.name == QLatin1String("CAIXA") ||
             v.name == QLatin1String("FATURADO")) &&
            !claim->writesColumn(v.name))
          escritas.push_back(v);
  } else if (!existe && lido && lido->stored) {
    // Deleted since the form loaded it: added again only when asked.
    db::RowClaim apagado;
    apagado.state = db::RowClaim::State::Deleted;
    return {apagado};
  }
  // The book holds what the order brings to the cash now: its value when
  // it posts, nothing when it is billed, at 0 or paid neither way (a
  // movement posted by an earlier save leaves the book); an order paid in
  // cash while the setting posts none keeps what an earlier save posted.
  const bool emdinheiro = p.caixa && !p.faturado && p.total > db::Money();
  if ((p.lancacaixa || !emdinheiro) && caixa &&
      !caixa({p.registro, p.saldoempresa, p.codigo, p.posto, p.nomeposto, QStringLiteral("E"),
              QStringLiteral("Transferido do P1"), p.lancacaixa ? p.total : db::Money()}))
    throw db::DbError(db::err::GeneralFailure, QStringLiteral("Lançamento no caixa não realizado"));
  gravacabecalho(bnc5, p, existe, escritas);
  PedidoGravado g;
  if (p.fechar) {
    moveparasalvos(bnc5, p.codigo);
    registraposto(bnc5, bnc7, p, agora);
    if (p.faturado && p.vencimento) faturapedido(bnc, p, agora);
  } else {
    const db::LoadedRow lida = db::loadedRow(bnc5, tabela, docodigo);
    g.linha = claim ? claim->saved(lida) : lida;
  }
  tr.commit();
  return g;
}

bool recomecapedido(const db::Connection& bnc5, const QString& codigo, const QString& posto, const PostaCaixa& caixa) {
  db::Transaction tr(bnc5.database());
  iniciapedido(bnc5, codigo);
  if (caixa && !caixa({0, 0, codigo, posto, QString(), QStringLiteral("E"), QStringLiteral("Transferido do P1"), db::Money()}))
    return false;
  tr.commit();
  return true;
}

std::optional<db::Money> pagodopedido(db::Money emdinheiro, db::Money atrasados, db::Money desconto, db::Money total,
                                      bool faturado) {
  if (faturado) return emdinheiro == atrasados - desconto ? emdinheiro : emdinheiro - atrasados + desconto;
  if (emdinheiro == atrasados + total - desconto && atrasados != desconto) return std::nullopt;
  return emdinheiro - atrasados + desconto;
}

QString mensagemcancelamento(const PedidoCancelado& c) {
  switch (c.resultado) {
    case Cancelamento::SemDireito:
      return QStringLiteral("Você não esta autorizado a excluir!");
    case Cancelamento::ContaPaga:
      return QStringLiteral("Este Pedido Tem Conta a Receber Paga, Impossivel Cancelar!!");
    case Cancelamento::ComissaoPaga:
      return QStringLiteral("Este Pedido Tem Comissão Paga, Impossivel Cancelar!!");
    case Cancelamento::CaixaRecusou:
      return {};
    case Cancelamento::Cancelado:
      break;
  }
  if (c.saldonaoacertado)
    return QStringLiteral("Pedido Cancelado! O Saldo Devedor em R$ do Posto Não Foi Acertado:") + QChar(13) +
           QStringLiteral("O Valor Que Este Pedido Somou a Ele Não Está Gravado.");
  return {};
}

PedidoCancelado cancelapedido(const db::Connection& bnc5, const db::Connection& bnc, const QString& codigo,
                              const security::Direitos& direitos, const PostaCaixa& caixa) {
  PedidoCancelado c;
  if (!direitos.podeexcluir) {
    c.resultado = Cancelamento::SemDireito;
    return c;
  }
  db::Transaction tr(bnc5.database());
  // Stations cancelling (or closing) one order take turns: the later one
  // finds nothing left to take back.
  travapedido(bnc5, codigo);
  // The order's saved lines are the cancellation's from here on, taken
  // before the register as the commission settlement takes them: a line
  // whose commission is paid keeps the order.
  const db::RecordSet linhas = bnc5.query(
      QStringLiteral("SELECT PAGO FROM [PRODUTOS DOS PEDIDOS] WHERE [CODIGO DO PEDIDO] = ? ORDER BY [NUMERO ITEM] FOR UPDATE"), {codigo});
  bool linhapaga = false;
  for (int i = 0; i < linhas.count(); ++i) linhapaga = linhapaga || db::toFlag(linhas.valueAt(i, 0));
  if (linhapaga) {
    c.resultado = Cancelamento::ComissaoPaga;
    return c;
  }
  // The closed header, a final row, read under lock: the cancellation's
  // undo lets go this one alone.
  const bool fechado =
      bnc5.query(QStringLiteral("SELECT CODIGO FROM [DADOS PEDIDOS] WHERE CODIGO = ? FOR UPDATE"), {codigo}).count() > 0;
  const db::SqlCondition filtro = filtrodaconta();
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ? AND "
                                              "(PAGO = TRUE OR [DATA DO PAGAMENTO] IS NOT NULL)") +
                                   filtro.sql,
                               db::Params{codigo} + filtro.params)) > 0) {
    c.resultado = Cancelamento::ContaPaga;
    return c;
  }
  const db::SqlCondition daempresa = common::filtrodocnpj(common::empresa().cnpjempresa);
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND PAGO = TRUE") +
                                   daempresa.sql,
                               db::Params{codigo} + daempresa.params)) > 0) {
    c.resultado = Cancelamento::ComissaoPaga;
    return c;
  }
  if (const std::optional<CabecalhoPedido> cab = lecabecalho(bnc5, codigo, true)) {
    // The book leaves the order's movement, whatever the order was closed with.
    if (caixa &&
        !caixa({0, 0, codigo, cab->posto, QString(), QStringLiteral("E"), QStringLiteral("Transferido do P1"), db::Money()})) {
      c.resultado = Cancelamento::CaixaRecusou;
      return c;
    }
    // The post's debit balance loses what the closing added (registraposto):
    // T - P, less the arrears A when the post had a balance row then, which
    // nothing stores; so with arrears, and where P cannot be told, the money
    // stays and the pieces alone go back.
    const std::optional<db::Money> pago = pagodopedido(cab->emdinheiro, cab->atrasados, cab->desconto, cab->valor, cab->faturado);
    c.saldonaoacertado = !pago || cab->atrasados != db::Money();
    const db::Money devido = c.saldonaoacertado ? db::Money() : cab->valor - *pago;
    bnc5.execute(
        QStringLiteral("UPDATE [SALDO DEVEDOR] SET [SALDO DEVEDOR] = CASE WHEN ? THEN COALESCE([SALDO DEVEDOR], 0) - ? "
                       "ELSE [SALDO DEVEDOR] END, "
                       "[SALDO DEVEDOR PECAS] = CASE WHEN ? THEN COALESCE([SALDO DEVEDOR PECAS], 0) - ? "
                       "ELSE [SALDO DEVEDOR PECAS] END, "
                       "[SALDO DEVEDOR P2] = CASE WHEN ? THEN COALESCE([SALDO DEVEDOR P2], 0) - ? ELSE [SALDO DEVEDOR P2] END "
                       "WHERE [CODIGO CLIENTE] = ?"),
        {!c.saldonaoacertado, dinheiro(devido), cab->p1 != 0, dinheiro(cab->p1), cab->p2 != 0, dinheiro(cab->p2), cab->posto});
  }
  // Its receivable and commission, unpaid as checked above.
  bnc.execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE CODIGO = ? AND COALESCE(PAGO, FALSE) = FALSE AND "
                             "[DATA DO PAGAMENTO] IS NULL") +
                  filtro.sql,
              db::Params{codigo} + filtro.params);
  bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COALESCE(PAGO, FALSE) = FALSE") +
                  daempresa.sql,
              db::Params{codigo} + daempresa.params);
  apagalinhassalvas(bnc5, codigo);
  if (fechado) {
    const db::NamedUndo desfaz(bnc5.database(), QStringLiteral("cancelamento do pedido"));
    bnc5.execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS] WHERE CODIGO = ?"), {codigo});
  }
  bnc5.execute(QStringLiteral("DELETE FROM [PEDIDOS ENVIADOS] WHERE CODIGO = ?"), {codigo});
  tr.commit();
  return c;
}

void empresadascontasdospedidos(db::Database& d) {
  const QString mestre1 = QStringLiteral("mestre1"), mestre4 = QStringLiteral("mestre4");
  for (const auto& [catalogo, tabela] :
       {std::pair{mestre1, QStringLiteral("CONTAS A RECEBER")}, {mestre4, QStringLiteral("DADOS PEDIDOS")}})
    if (!db::tableExists(d, catalogo, tabela)) return;
  // Each register's company; the installation's company when it has one only.
  QHash<QString, QString> doscaixas;
  if (db::tableExists(d, mestre1, QStringLiteral("CAIXAS"))) {
    const db::Rows c = d.select(mestre1, QStringLiteral("SELECT codigo, cnpj FROM CAIXAS WHERE COALESCE(cnpj, '') <> ''"));
    for (int i = 0; i < c.rowCount; ++i)
      doscaixas.insert(QString::number(db::toInteger(c.values[size_t(i * 2)])), db::toText(c.values[size_t(i * 2 + 1)]));
  }
  QString unica;
  if (db::tableExists(d, mestre1, QStringLiteral("EMPRESA"))) {
    const db::Rows e = d.select(mestre1, QStringLiteral("SELECT CGC FROM EMPRESA LIMIT 2"));
    if (e.rowCount == 1) unica = db::toText(e.values[0]);
  }
  // The receivables under a saved order's code: those without company, and
  // by code how many are and the companies that hold one. A code two of
  // them share, or one its company holds already, is left as it is: one
  // code names one receivable within a company.
  const db::Rows r =
      d.select(mestre1, QStringLiteral("SELECT r.id, r.CODIGO, r.cnpj, r.caixa FROM [CONTAS A RECEBER] r WHERE "
                                       "EXISTS (SELECT 1 FROM mestre4.[DADOS PEDIDOS] p WHERE p.CODIGO = r.CODIGO)"));
  struct Conta {
    QVariant id;
    QString codigo, caixa;
  };
  std::vector<Conta> semempresa;
  QHash<QString, int> quantas;             // without company, by code
  QHash<QString, QSet<QString>> empresas;  // by code
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = r.values.data() + size_t(i) * 4;
    const QString codigo = db::toText(v[1]).toCaseFolded(), cnpj = db::toText(v[2]).trimmed();
    if (!cnpj.isEmpty()) {
      empresas[codigo].insert(cnpj.toCaseFolded());
      continue;
    }
    ++quantas[codigo];
    semempresa.push_back({v[0], codigo, QString::number(db::toText(v[3]).trimmed().toLongLong())});
  }
  QHash<QString, db::Params> porempresa;
  for (const Conta& c : semempresa) {
    const QString empresa = doscaixas.value(c.caixa, unica);
    if (!empresa.isEmpty() && quantas.value(c.codigo) == 1 && !empresas.value(c.codigo).contains(empresa.toCaseFolded()))
      porempresa[empresa] << c.id;
  }
  constexpr qsizetype PorBloco = 400;
  for (auto e = porempresa.cbegin(); e != porempresa.cend(); ++e)
    for (qsizetype i = 0; i < e.value().size(); i += PorBloco) {
      const db::Params bloco = e.value().mid(i, PorBloco);
      d.execute(mestre1,
                QStringLiteral("UPDATE [CONTAS A RECEBER] SET cnpj = ? WHERE id IN (%1)").arg(db::placeholders(bloco.size())),
                db::Params{e.key()} + bloco);
    }
}

QString mensagemcheque(ResultadoCheque r) {
  switch (r) {
    case ResultadoCheque::SemDireito:
      return QStringLiteral("Você não esta autorizado a gravar!");
    case ResultadoCheque::SemNumero:
      return QStringLiteral("Sem o número do cheque impossivel salvar");
    case ResultadoCheque::SemPosto:
      return QStringLiteral("Cliente não cadatrado! impossivel salvar!");
    case ResultadoCheque::DataInvalida:
      return QStringLiteral("Data Inválida!");
    case ResultadoCheque::Depositado:
      return finance::mensagemcheque(finance::RecusaCheque::Depositado);
    case ResultadoCheque::Gravado:
      return {};
  }
  return {};
}

ResultadoCheque gravacheque(const db::Connection& bnc5, const Cheque& c, const security::Direitos& direitos) {
  if (c.numero.trimmed().isEmpty()) return ResultadoCheque::SemNumero;
  if (!direitos.podegravar) return ResultadoCheque::SemDireito;
  if (c.posto.trimmed().isEmpty()) return ResultadoCheque::SemPosto;
  QVariant bompara;
  if (!c.bompara.trimmed().isEmpty()) {
    const auto d = common::readDayMonthYear(c.bompara);
    if (!d) return ResultadoCheque::DataInvalida;
    bompara = d->date();
  }
  db::Transaction tr(bnc5.database());
  // From the update to the insert the writers of one party's cheque take
  // the cheque's own turn, as the cheques form does, so no two roads both
  // find it missing and both add it.
  finance::vezdocheque(bnc5, c.numero, c.posto, c.conta);
  // A deposited cheque is money in the book: it keeps its amount and its
  // good-for date.
  const db::RecordSet guardado = bnc5.query(
      QStringLiteral("SELECT pago, VALOR, [BOM PARA] FROM CHEQUES WHERE [CODIGO DO CLIENTE] = ? AND [NUMERO DO CHEQUE] = ? AND "
                     "[CONTA CORRENTE] = ? FOR UPDATE"),
      {c.posto, c.numero, c.conta});
  for (int i = 0; i < guardado.count(); ++i)
    if (db::toFlag(guardado.valueAt(i, 0)) &&
        (db::toMoney(guardado.valueAt(i, 1)) != c.valor || db::toDateTime(guardado.valueAt(i, 2)).date() != bompara.toDate()))
      return ResultadoCheque::Depositado;
  const db::Params valores{c.numero, dinheiro(c.valor), c.conta, bompara, c.banco, c.posto};
  const qint64 n = bnc5.execute(
      QStringLiteral("UPDATE CHEQUES SET [NUMERO DO CHEQUE] = ?, VALOR = ?, [CONTA CORRENTE] = ?, [BOM PARA] = ?, BANCO = ?, "
                     "[CODIGO DO CLIENTE] = ?, pago = CASE WHEN ? THEN TRUE ELSE pago END "
                     "WHERE [CODIGO DO CLIENTE] = ? AND [NUMERO DO CHEQUE] = ? AND [CONTA CORRENTE] = ?"),
      valores + db::Params{c.pago, c.posto, c.numero, c.conta});
  if (n == 0)
    bnc5.execute(QStringLiteral("INSERT INTO CHEQUES (POSTO, [NUMERO DO CHEQUE], VALOR, [CONTA CORRENTE], [BOM PARA], BANCO, "
                                "[CODIGO DO CLIENTE], pago) VALUES (TRUE, ?, ?, ?, ?, ?, ?, ?)"),
                 valores + db::Params{c.pago});
  tr.commit();
  return ResultadoCheque::Gravado;
}

}  // namespace secondline
