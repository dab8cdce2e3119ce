#include "sales/fixed_quote_record.h"

#include <QLocale>
#include <QStringList>
#include <vector>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "registers/client_counter.h"
#include "registers/register_values.h"
#include "sales/approval_followup.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace sales {

namespace {

const QString kDados = QStringLiteral("[DADOS DO ORCAMENTO]");

QString textonulo(const db::Value& v) { return v.isNull() ? QString() : v.text(); }
double numeronulo(const db::Value& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QString numerolocal(double v) {
  QLocale l(QLocale::Portuguese, QLocale::Brazil);
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(v, 'f', QLocale::FloatingPointShortest);
}

// A band limit of the settings; null taken as 0 by the arithmetic.
double limite(int lugar) {
  const QVariant& v = common::configuracoes().configuracao[size_t(lugar)];
  return db::isNull(v) ? 0.0 : db::toDouble(v);
}

// One of three expressions by the band of a quote worth `valor` (a SQL
// expression) against the two limits, bound in that order.
QString pelovalor(const QString& valor, const QString& ate1, const QString& ate2, const QString& acima) {
  return QStringLiteral("CASE WHEN %1 <= CAST(? AS DOUBLE PRECISION) THEN %2 WHEN %1 <= CAST(? AS DOUBLE PRECISION) THEN %3 "
                        "ELSE %4 END")
      .arg(valor, ate1, ate2, acima);
}
// The band (0, 1, 2) of a quote worth `valor`.
QString faixa(const QString& valor) {
  return pelovalor(valor, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"));
}
db::Params limites() { return {limite(3), limite(4)}; }
// A line's base price: VALOR BASE once taken, VALOR 2 as staged before.
QString precobase(const QString& linha) {
  return QStringLiteral("COALESCE(%1.[VALOR BASE], %1.[VALOR 2], 0)").arg(linha);
}
const QString kPrecoBase = precobase(QStringLiteral("ORCAMENTOS"));
// A line's subtotal at its price.
const QString kSubtotal = QStringLiteral("COALESCE([VALOR 2], 0) * COALESCE(QUANTIDADE, 0)");

// True where the column would change on taking the value: they differ, or
// one of them is null. Texts compare exactly, case included (a text joined
// to '' has no case-insensitive comparison on either backend). Writing only
// such rows leaves a recalculation that changes nothing without writes.
QString muda(const QString& coluna, const QString& valor, bool texto = false) {
  const QString fim = texto ? QStringLiteral(" || ''") : QString();
  return QStringLiteral("%1%3 IS DISTINCT FROM (%2)%3").arg(coluna, valor, fim);
}

// A quote's discount and net total from its total and the band's discount.
QString descontode(const QString& total, const QString& percentual) {
  return QStringLiteral("%1 * %2 / 100").arg(total, percentual);
}
QString liquidode(const QString& total, const QString& percentual) {
  return total + QStringLiteral(" - ") + descontode(total, percentual);
}

// The client code of a line as a key to group and join on, equal where the
// codes compare equal: the column itself on SQLite (its collation); on
// PostgreSQL its lower-cased text, which is citext's own equality without
// folding case again at each comparison.
QString chave(const db::Connection& c, const QString& coluna) {
  if (c.database().backend() == db::Backend::Postgres) return QStringLiteral("LOWER(CAST(%1 AS TEXT))").arg(coluna);
  return coluna;
}
const QString kCodigo = QStringLiteral("[CODIGO DO CLIENTE]");

// A SQL expression and the values it binds.
struct Expressao {
  QString sql;
  db::Params valores;
};
// One of the three bands' values, bound as `tipo`, chosen by the band of a
// quote worth `valor` (a SQL expression that binds nothing).
template <class T>
Expressao pelafaixa(const QString& valor, const std::array<T, 3>& v, const char* tipo = "DOUBLE PRECISION") {
  const QString x = QStringLiteral("CAST(? AS %1)").arg(QLatin1String(tipo));
  return {pelovalor(valor, x, x, x), {limite(3), v[0], limite(4), v[1], v[2]}};
}
// The same chosen by a band number (0, 1, 2).
template <class T>
Expressao pelonumero(const QString& numero, const std::array<T, 3>& v, const char* tipo = "DOUBLE PRECISION") {
  const QString x = QStringLiteral("CAST(? AS %1)").arg(QLatin1String(tipo));
  return {QStringLiteral("CASE %1 WHEN 0 THEN %2 WHEN 1 THEN %2 ELSE %2 END").arg(numero, x), {v[0], v[1], v[2]}};
}

// A column of the staged lines and the value it takes.
struct Novo {
  QString coluna;
  QString valor;  // an expression over the line and, joined, its quote `s`
  bool texto = false;
  db::Params valores = {};  // the values the expression binds
};

// Gives the lines of `tabela` (each joined to its quote from `de` where
// `juncao` holds, when given) their new values where any of them changes.
void atualizalinhas(const db::Connection& c, const QString& tabela, const std::vector<Novo>& novos, const QString& de = {},
                    const QString& juncao = {}, const db::Params& dejuncao = {}) {
  QStringList atribuicoes, mudancas;
  db::Params valores;
  for (const Novo& n : novos) {
    atribuicoes << n.coluna + QStringLiteral(" = ") + n.valor;
    mudancas << muda(tabela.section(u'.', -1) + u'.' + n.coluna, n.valor, n.texto);
    valores += n.valores;
  }
  QString sql = QStringLiteral("UPDATE %1 SET %2").arg(tabela, atribuicoes.join(QStringLiteral(", ")));
  if (!de.isEmpty()) sql += QStringLiteral(" FROM ") + de;
  sql += QStringLiteral(" WHERE ") + (juncao.isEmpty() ? QString() : juncao + QStringLiteral(" AND ")) + u'(' +
         mudancas.join(QStringLiteral(" OR ")) + u')';
  // The values of the assignments, of the join, then of the same
  // expressions in the comparisons.
  c.execute(sql, valores + dejuncao + valores);
}

// The conditions' texts every line takes.
std::vector<Novo> textos(const CondicoesFixas& k) {
  const auto texto = [](const char* coluna, const QString& valor) {
    return Novo{QStringLiteral("[%1]").arg(QLatin1String(coluna)), QStringLiteral("CAST(? AS TEXT)"), true, {valor}};
  };
  return {texto("VALIDADE", k.validade), texto("PRAZO DE ENTREGA", k.prazo),
          texto("PRIMEIRA LINHA OBSERVACAO", k.observacoes[0]), texto("SEGUNDA LINHA OBSERVACAO", k.observacoes[1]),
          texto("TERCEIRA LINHA OBSERVACAO", k.observacoes[2])};
}

// The year of an activity mark "CLIENTE/yy" as four digits (the two-digit
// years after this one belong to the last century); 0 for another mark.
int anodamarca(const QString& ativo) {
  if (!ativo.startsWith(QLatin1String("CLIENTE/"), Qt::CaseInsensitive)) return 0;
  bool ok = false;
  const int yy = ativo.mid(8).trimmed().toInt(&ok);
  if (!ok || yy < 0 || yy > 99) return 0;
  const int atual = ui::clock().today().year() % 100;
  return yy <= atual ? 2000 + yy : 1900 + yy;
}

// Stages the quote lines of the chosen clients: each one's equipment
// (all of it, or what falls due in the month) at the service's price.
void exportaorcamentos(db::ProcedureCall& call, bool pormesdeorcamento) {
  const db::Connection& c = call.connection();
  const int mes = int(call[0].toInt());
  const int limiteano = int(call[1].toInt());
  const int limite4 = limiteano <= ui::clock().today().year() % 100 ? 2000 + limiteano : 1900 + limiteano;
  c.execute(QStringLiteral("DELETE FROM mestre2.ORCAMENTOS"));
  db::RecordSet clientes = c.query(QStringLiteral(
      "SELECT [CODIGO DO CLIENTE], ATIVO, [MES ORCAMENTO] FROM mestre1.[CADASTRO DE CLIENTES] WHERE posto = ?"),
      {false});
  QStringList escolhidos;
  for (clientes.moveFirst(); !clientes.eof(); clientes.moveNext()) {
    const QString ativo = clientes["ATIVO"].text().trimmed();
    const bool inativo = ativo.compare(QLatin1String("INATIVO"), Qt::CaseInsensitive) == 0;
    const int ano = anodamarca(ativo);
    if (!inativo && (ano == 0 || ano > limite4)) continue;
    if (pormesdeorcamento && clientes["MES ORCAMENTO"].text().trimmed().toInt() != mes) continue;
    escolhidos << clientes["CODIGO DO CLIENTE"].text();
  }
  const QString insere = QStringLiteral(
      "INSERT INTO mestre2.ORCAMENTOS ([CODIGO DO CLIENTE], SERVICO, DISCRIMINACAO, [VALOR 2], [VALOR BASE], QUANTIDADE, "
      "ATIVO) SELECT p.[CODIGO DO CLIENTE], p.SERVICO, COALESCE(s.DISCRIMINACAO, p.Descricao), COALESCE(s.[VALOR 2], 0), "
      "COALESCE(s.[VALOR 2], 0), p.QUANTIDADE, k.ATIVO FROM orcamentos.[PRODUTOS DOS CLIENTES] p "
      "JOIN mestre1.[CADASTRO DE CLIENTES] k ON k.[CODIGO DO CLIENTE] = p.[CODIGO DO CLIENTE] AND k.posto = ? "
      "LEFT JOIN mestre1.SERVICOS s ON s.CODIGO = p.SERVICO WHERE p.[CODIGO DO CLIENTE] = ?%1");
  for (const QString& cliente : escolhidos) {
    if (pormesdeorcamento)
      c.execute(insere.arg(QString()), {false, cliente});
    else
      c.execute(insere.arg(QStringLiteral(" AND p.[VENCIMENTO RECARGA] = ?")),
                {false, cliente, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
  }
}

// The quotes' catalog, for the procedures that run on another one.
const db::Connection& catalogoorcamentos(const db::ProcedureCall& call) {
  return call.connection().owner().get(common::chave::BNC7);
}

}  // namespace

CondicoesFixas mantemcondicoes(const db::Connection& bnc7) {
  db::Transaction tx(bnc7.database());
  // The table's turn: a station giving it its row meanwhile is waited for.
  db::takeKeyTurn(bnc7, QStringLiteral("DADOS DO ORCAMENTO"), {});
  if (db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + kDados)) == 0)
    bnc7.execute(QStringLiteral("INSERT INTO %1 (VALIDADE) VALUES (?)").arg(kDados), {QString()});
  // The first row the server returns survives.
  const QVariant primeiro = bnc7.scalar(QStringLiteral("SELECT MIN(id) FROM ") + kDados);
  bnc7.execute(QStringLiteral("DELETE FROM %1 WHERE id <> ?").arg(kDados), {primeiro});
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT * FROM ") + kDados);
  tx.commit();
  CondicoesFixas c;
  rs.moveFirst();
  c.id = db::toInteger(primeiro);
  c.lido = db::loadedRow(rs);
  c.validade = textonulo(rs[0]);
  c.prazo = textonulo(rs[1]);
  for (int i = 0; i < 3; ++i) {
    c.descontos[size_t(i)] = numeronulo(rs[2 + i]);
    c.condicoes[size_t(i)] = textonulo(rs[5 + i]);
    c.observacoes[size_t(i)] = textonulo(rs[8 + i]);
    c.acrescimos[size_t(i)] = numeronulo(rs[11 + i]);
  }
  return c;
}

GravacaoCondicoes gravacondicoes(const db::Connection& bnc7, const CondicoesFixas& c, const std::optional<db::LoadedRow>& lido) {
  const db::ColumnValues tela{{QStringLiteral("VALIDADE"), c.validade},
                              {QStringLiteral("PRAZO DE ENTREGA"), c.prazo},
                              {QStringLiteral("DESCONTOS ATE 50"), c.descontos[0]},
                              {QStringLiteral("DESCONTOS DE 50 A 100"), c.descontos[1]},
                              {QStringLiteral("DESCONTOS ACIMA 100"), c.descontos[2]},
                              {QStringLiteral("CONDICOES PARA ATE 50"), c.condicoes[0]},
                              {QStringLiteral("CONDICOES PARA DE 50 A 100"), c.condicoes[1]},
                              {QStringLiteral("CONDICOES PARA ACIMA DE 100"), c.condicoes[2]},
                              {QStringLiteral("PRIMEIRA LINHA OBSERVACAO"), c.observacoes[0]},
                              {QStringLiteral("SEGUNDA LINHA OBSERVACAO"), c.observacoes[1]},
                              {QStringLiteral("TERCEIRA LINHA OBSERVACAO"), c.observacoes[2]},
                              {QStringLiteral("ACRESCIMO ATE 50"), c.acrescimos[0]},
                              {QStringLiteral("ACRESCIMO DE 50 A 100"), c.acrescimos[1]},
                              {QStringLiteral("ACRESCIMO ACIMA 100"), c.acrescimos[2]}};
  const auto escreve = [&](const db::ColumnValues& escritas, const QString& onde, const db::Params& chave) {
    if (escritas.empty()) return;
    const db::SetClause sets = db::setClause(escritas);
    bnc7.execute(QStringLiteral("UPDATE %1 SET %2%3").arg(kDados, sets.sql, onde), sets.params + chave);
  };
  db::Transaction tx(bnc7.database());
  GravacaoCondicoes g;
  if (!lido) {
    escreve(tela, QString(), {});
    tx.commit();
    return g;
  }
  const db::SqlCondition doid{QStringLiteral("id = ?"), {c.id}};
  const bool existe = db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(kDados), {c.id})) > 0;
  std::optional<db::RowClaim> claim;
  if (existe) {
    claim = db::claimRow(bnc7, QStringLiteral("DADOS DO ORCAMENTO"), doid, *lido, tela);
    if (!claim->free()) return {claim};
    escreve(claim->writes, QStringLiteral(" WHERE id = ?"), {c.id});
  } else if (lido->stored) {
    // Deleted since the form loaded it: added again only when asked.
    db::RowClaim apagado;
    apagado.state = db::RowClaim::State::Deleted;
    return {apagado};
  } else {
    QStringList nomes;
    db::Params valores;
    for (const db::ColumnValue& v : tela) {
      nomes << QStringLiteral("[%1]").arg(v.name);
      valores << v.value;
    }
    const QVariant id = bnc7.scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                                        .arg(kDados, nomes.join(QStringLiteral(", ")),
                                             QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                    valores);
    const db::LoadedRow agora = db::loadedRow(bnc7, QStringLiteral("DADOS DO ORCAMENTO"), {QStringLiteral("id = ?"), {id}});
    tx.commit();
    return {std::nullopt, agora, db::toInteger(id)};
  }
  g.linha = claim->saved(db::loadedRow(bnc7, QStringLiteral("DADOS DO ORCAMENTO"), doid));
  g.id = c.id;
  tx.commit();
  return g;
}

std::array<QString, 3> legendasfaixas(const QVariant& limite1, const QVariant& limite2) {
  const auto num = [](const QVariant& v, double mais) {
    return db::isNull(v) ? QString() : numerolocal(db::toDouble(v) + mais);
  };
  return {QStringLiteral("Até R$ ") + num(limite1, 0),
          QStringLiteral("De R$ ") + num(limite1, 0.1) + QStringLiteral(" Até R$ ") + num(limite2, 0),
          QStringLiteral("Acima de R$ ") + num(limite2, 0.1)};
}

QString codigopesquisa(const QString& resposta) {
  const QString r = resposta.trimmed();
  if (r.isEmpty()) return QString();
  bool ok = false;
  const double v = r.toDouble(&ok);
  if (!ok) return resposta;
  if (v == 0) return QString();
  return QStringLiteral("%1").arg(qint64(v), 5, 10, QLatin1Char('0'));
}

std::optional<QString> mesvalido(const QString& texto) {
  bool ok = false;
  const int m = texto.trimmed().toInt(&ok);
  if (!ok || m < 1 || m > 12) return std::nullopt;
  return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

QString numeroordemfixa(const QString& codigo, const QDate& dia) {
  return codigo + dia.toString(QStringLiteral("yyMM")) + QStringLiteral("FX01");
}

void salvalinha(const db::Connection& bnc3, const LinhaFixa& l) {
  bnc3.execute(
      QStringLiteral("UPDATE ORCAMENTOS SET SERVICO = ?, DISCRIMINACAO = ?, [VALOR 2] = ?, QUANTIDADE = ?, subtotal1 = ?, "
                     "[TOTAL GERAL] = ?, desconto = ?, VALIDADE = ?, [PRAZO DE ENTREGA] = ?, [CONDICOES PARA ATE 50] = ?, "
                     "[PRIMEIRA LINHA OBSERVACAO] = ?, [SEGUNDA LINHA OBSERVACAO] = ?, [TERCEIRA LINHA OBSERVACAO] = ? "
                     "WHERE id = ?"),
      {l.servico, l.discriminacao, l.valor2, l.quantidade, l.subtotal1, l.totalgeral, l.desconto, l.validade, l.prazo,
       l.condicoes, l.observacoes[0], l.observacoes[1], l.observacoes[2], l.id});
}

void excluiclientefixo(const db::Connection& bnc1, const QString& codigo) {
  bnc1.execute(QStringLiteral("DELETE FROM [CLIENTES DE ORCAMENTO FX] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
}

void listaclientesfixos(const db::Connection& c, const QString& onde, const db::Params& valores) {
  db::RecordSet rs = c.query(
      QStringLiteral("SELECT * FROM mestre1.[CADASTRO DE CLIENTES] WHERE %1 ORDER BY [CODIGO DO CLIENTE]").arg(onde), valores);
  const auto texto = [](const QString& t) { return t.isNull() ? QVariant() : QVariant(t); };
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const registers::Cliente k = registers::lecliente(rs);
    c.execute(QStringLiteral("INSERT INTO mestre.[CLIENTES DE ORCAMENTO FX] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], [TELEFONE 1], "
                             "FAX, RESPONSAVEL, VENDEDOR, ATIVO, [MES ORCAMENTO], CGC, INCESTAT, [ENDEREÇO E MAIL], NUMERO, BAIRRO, "
                             "CIDADE, ESTADO, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {texto(k.codigo), texto(k.cliente), texto(k.endereco), texto(k.telefone1), texto(k.fax), texto(k.responsavel),
               texto(k.vendedor), texto(k.ativo), texto(k.mesorcamento), texto(k.cgc), texto(k.inscricaoestadual), texto(k.email),
               texto(k.numero), texto(k.bairro), texto(k.cidade), texto(k.estado), texto(k.cep)});
  }
}

void removetipo(const db::Connection& bnc3, const QString& tipo) {
  bnc3.execute(QStringLiteral("DELETE FROM ORCAMENTOS WHERE SERVICO = ?"), {tipo});
}

QString aprovaorcamentofixo(db::ConnectionSet& conexoes, const AprovacaoFixa& a, const QDate& hoje, const QString& legenda) {
  const db::Connection& bnc = conexoes.get(common::chave::BNC);
  const db::Connection& bnc3 = conexoes.get(common::chave::BNC3);
  const db::Connection& bnc4 = conexoes.get(common::chave::BNC4);
  const db::Connection& bnc7 = conexoes.get(common::chave::BNC7);
  const QString numero = numeroordemfixa(a.codigo, hoje);
  const std::optional<QDateTime> aprovada = common::readDayMonthYear(a.dataaprovacao);
  db::Transaction tx(bnc4.database());
  // The order's turn, to the commit, before the quote's: a second approval
  // finds the order and its lines written once.
  registers::travaordem(bnc4, numero);
  registraaprovacao(bnc, bnc7, {a.codigo, numero, a.dataaprovacao, a.aprovador, a.cliente, a.vendedor, a.total, a.telefone});
  bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [data ultima alteracao] = ?, [PEDIDO NUMERO] = ?, "
                              "TRANSPORTADORA = ? WHERE ORCAMENTO = ?"),
               {hoje, a.pedido, a.transportadora.isEmpty() ? QVariant() : QVariant(a.transportadora), numero});
  const QVariant dataaprovacao = aprovada ? QVariant(*aprovada) : QVariant();
  const qint64 existentes = db::toInteger(
      bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND [producao p1] = ?"), {numero, false}));
  if (existentes > 0)
    bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA EMISSAO] = ?, [CODIGO CLIENTE] = ?, [APROVADO POR] = ?, "
                                "[DATA APROVACAO] = ?, [NOME DO CLIENTE] = ? WHERE [NUMERO RETIRADA] = ? AND [producao p1] = ?"),
                 {hoje, a.codigo, a.aprovador, dataaprovacao, a.cliente, numero, false});
  else
    bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [DATA EMISSAO], [CODIGO CLIENTE], [APROVADO POR], "
                                "[DATA APROVACAO], [NOME DO CLIENTE], [producao p1]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {numero, hoje, a.codigo, a.aprovador, dataaprovacao, a.cliente, false});
  bnc4.execute(QStringLiteral("DELETE FROM ITENS WHERE [NUMERO RETIRADA] = ?"), {numero});
  db::RecordSet linhas = bnc3.query(
      QStringLiteral("SELECT SERVICO, DISCRIMINACAO, QUANTIDADE FROM ORCAMENTOS WHERE [CODIGO DO CLIENTE] = ? ORDER BY id"),
      {a.codigo});
  for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext()) {
    const std::optional<registers::MedidasServico> s = registers::lemedidasservico(bnc, linhas["SERVICO"].text().left(5));
    if (!s) continue;
    // The capacity as its number reads, "" for none.
    const QString capacidade = s->capacidade ? db::toText(*s->capacidade) : QString();
    bnc4.execute(QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA], [CODIGO CLIENTE], [CODIGO EXTINTOR], DESCRICAO, RETIRADO, "
                                "CAPACIDADE, TIPO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {numero, a.codigo, s->codigo, linhas["DISCRIMINACAO"].variant(), numeronulo(linhas["QUANTIDADE"]), capacidade,
                  s->tipo.value_or(QString())});
  }
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Lançou Aprovação Inicial do Orçamento Fixo : ") + numero, legenda,
                        QStringLiteral("false"));
  tx.commit();
  return numero;
}

bool orcamentofixoaprovado(const db::Connection& bnc7, const QString& numero) {
  return db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {numero})) > 0;
}

OrdemFixa ordemfixa(const db::Connection& bnc4, const QString& numero) {
  db::RecordSet rs = bnc4.query(QStringLiteral("SELECT [DATA RETIRADA] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero});
  OrdemFixa o;
  if (rs.count() == 0) return o;
  rs.moveFirst();
  o.existe = true;
  o.retirada = !rs[0].isNull();
  return o;
}

bool apagaordemfixa(const db::Connection& bnc4, const QString& numero, const QString& legenda) {
  db::Transaction tx(bnc4.database());
  // Looked at again with the order taken, in turn with its saves: a
  // withdrawal another station confirmed since the form asked keeps the
  // order.
  registers::travaordem(bnc4, numero);
  const db::RecordSet rs = bnc4.query(
      QStringLiteral("SELECT [DATA RETIRADA] FROM ORDEM WHERE [NUMERO RETIRADA] = ? ORDER BY [__chave] FOR UPDATE"), {numero});
  for (int i = 0; i < rs.count(); ++i)
    if (!db::isNull(rs.valueAt(i, 0))) return false;
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + numero + QStringLiteral(", "),
                        legenda, QStringLiteral("false"));
  bnc4.execute(QStringLiteral("DELETE FROM ITENS WHERE [NUMERO RETIRADA] = ?"), {numero});
  bnc4.execute(QStringLiteral("DELETE FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero});
  tx.commit();
  return true;
}

QString mensagemordemfixaretirada() {
  return QStringLiteral("Sinto Muito!! Mas este Orçamento Já teve Retirada Confirmada E Não Pode Ser Excluida");
}

void registraprocedimentosfixos(db::ProcedureRegistry& r) {
  const QString mestre2 = QStringLiteral("mestre2");
  const QString orcamentos = QStringLiteral("ORCAMENTOS");

  // The recalculation, in the order the form runs it: the conditions, the
  // prices with the band's addition, the subtotals, the quotes' sums, the
  // quotes' totals. Bands go by the quote's base value (its lines at their
  // staged prices); the addition and the discount are percentages of the
  // band. Each step writes only the rows whose values change, so a step
  // that finds its values written by an earlier one costs a read.
  //
  // The conditions' texts of the lines of a quote are written with their
  // prices, in the one pass over the lines that follows; this step writes
  // those of the lines of no client.
  r.add(orcamentos, QStringLiteral("ATUALIZACONDICOES"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    atualizalinhas(c, QStringLiteral("mestre2.ORCAMENTOS"), textos(mantemcondicoes(c)), {}, kCodigo + QStringLiteral(" IS NULL"));
  });
  // The lines of each quote with the conditions' texts, the prices with the
  // band's addition, and with them the lines' totals as the quote's sums
  // will give them (ATUALIZA_TOTAIS_DE_ORCAMENTOS then finds them written).
  r.add(mestre2, QStringLiteral("ATUALIZA_O_VALOR2_COM_ACRESCIMOS"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const CondicoesFixas k = mantemcondicoes(catalogoorcamentos(call));
    // Each quote from its lines: the addition, discount and conditions of
    // its band, and its total at the band's prices.
    const QString base = precobase(QStringLiteral("o"));
    const QString valorbase = QStringLiteral("SUM(%1 * COALESCE(o.QUANTIDADE, 0))").arg(base);
    const QString aoacrescimo =
        QStringLiteral("SUM(%1 * (100 + CAST(? AS DOUBLE PRECISION)) / 100 * COALESCE(o.QUANTIDADE, 0))").arg(base);
    const Expressao acrescimo = pelafaixa(valorbase, k.acrescimos);
    const Expressao desconto = pelafaixa(valorbase, k.descontos);
    const Expressao condicoes = pelafaixa(valorbase, k.condicoes, "TEXT");
    const QString porcliente = chave(c, QStringLiteral("o.") + kCodigo);
    const QString orcamentos =
        QStringLiteral("(SELECT %1 AS codigo, %2 AS acrescimo, %3 AS pdesconto, %4 AS condicoes, %5 AS total "
                       "FROM ORCAMENTOS o WHERE o.%6 IS NOT NULL GROUP BY %1) s")
            .arg(porcliente, acrescimo.sql, desconto.sql, condicoes.sql,
                 pelovalor(valorbase, aoacrescimo, aoacrescimo, aoacrescimo), kCodigo);
    // The total binds as the addition does: the limits among the three additions.
    const db::Params valores = acrescimo.valores + desconto.valores + condicoes.valores + acrescimo.valores;
    const QString preco = kPrecoBase + QStringLiteral(" * (100 + s.acrescimo) / 100");
    std::vector<Novo> novos = textos(k);
    novos.insert(novos.end(),
                 {{QStringLiteral("[VALOR BASE]"), kPrecoBase},
                  {QStringLiteral("[VALOR 2]"), preco},
                  {QStringLiteral("subtotal1"), preco + QStringLiteral(" * COALESCE(ORCAMENTOS.QUANTIDADE, 0)")},
                  {QStringLiteral("desconto"), descontode(QStringLiteral("s.total"), QStringLiteral("s.pdesconto"))},
                  {QStringLiteral("[TOTAL GERAL]"), liquidode(QStringLiteral("s.total"), QStringLiteral("s.pdesconto"))},
                  {QStringLiteral("[CONDICOES PARA ATE 50]"), QStringLiteral("s.condicoes"), true}});
    atualizalinhas(c, QStringLiteral("ORCAMENTOS"), novos, orcamentos,
                   QStringLiteral("s.codigo = ") + chave(c, QStringLiteral("ORCAMENTOS.") + kCodigo), valores);
  });
  // The lines whose subtotal does not match their price (those of no quote,
  // or changed since).
  r.add(mestre2, QStringLiteral("ATUALIZA_SUB_TOTAIS"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(
        QStringLiteral("UPDATE ORCAMENTOS SET subtotal1 = %1 WHERE subtotal1 IS NULL OR subtotal1 <> %1").arg(kSubtotal));
  });
  r.add(mestre2, QStringLiteral("EXCLUI_SOMAS"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM [SOMAS DOS ORCAMENTOS]"));
  });
  // Each quote's base value and band, its total from the subtotals, and
  // with them the band's discount, net total and conditions as
  // ATUALIZA_TOTAIS_DE_ORCAMENTOS gives them.
  r.add(mestre2, QStringLiteral("SOMA_DOS_TOTAIS"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const CondicoesFixas k = mantemcondicoes(catalogoorcamentos(call));
    const QString base = QStringLiteral("SUM(%1 * COALESCE(QUANTIDADE, 0))").arg(kPrecoBase);
    const QString total = QStringLiteral("SUM(COALESCE(subtotal1, 0))");
    const Expressao desconto = pelafaixa(base, k.descontos);
    const Expressao condicoes = pelafaixa(base, k.condicoes, "TEXT");
    c.execute(QStringLiteral("DELETE FROM [SOMAS DOS ORCAMENTOS]"));
    c.execute(QStringLiteral("INSERT INTO [SOMAS DOS ORCAMENTOS] ([CODIGO DO CLIENTE], [VALOR BASE], TOTAL, FAIXA, DESCONTO, "
                             "[TOTAL GERAL], CONDICOES) SELECT MIN(%1), %2, %3, %4, %5, %6, %7 FROM ORCAMENTOS "
                             "WHERE %1 IS NOT NULL GROUP BY %8")
                  .arg(kCodigo, base, total, faixa(base), descontode(total, desconto.sql), liquidode(total, desconto.sql),
                       condicoes.sql, chave(c, kCodigo)),
              limites() + desconto.valores + desconto.valores + condicoes.valores);
  });
  r.add(mestre2, QStringLiteral("ATUALIZA_TOTAIS_DE_ORCAMENTOS"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const CondicoesFixas k = mantemcondicoes(catalogoorcamentos(call));
    const QString somas = QStringLiteral("[SOMAS DOS ORCAMENTOS]");
    const QString total = somas + QStringLiteral(".TOTAL");
    const Expressao desconto = pelonumero(somas + QStringLiteral(".FAIXA"), k.descontos);
    const Expressao condicoes = pelonumero(somas + QStringLiteral(".FAIXA"), k.condicoes, "TEXT");
    atualizalinhas(c, somas,
                   {{QStringLiteral("DESCONTO"), descontode(total, desconto.sql), false, desconto.valores},
                    {QStringLiteral("[TOTAL GERAL]"), liquidode(total, desconto.sql), false, desconto.valores},
                    {QStringLiteral("CONDICOES"), condicoes.sql, true, condicoes.valores}});
    atualizalinhas(c, QStringLiteral("ORCAMENTOS"),
                   {{QStringLiteral("desconto"), QStringLiteral("s.DESCONTO")},
                    {QStringLiteral("[TOTAL GERAL]"), QStringLiteral("s.[TOTAL GERAL]")},
                    {QStringLiteral("[CONDICOES PARA ATE 50]"), QStringLiteral("s.CONDICOES"), true}},
                   somas + QStringLiteral(" s"),
                   QStringLiteral("s.[CODIGO DO CLIENTE] = ORCAMENTOS.[CODIGO DO CLIENTE]"));
  });

  // The separation's staging. Each clean-up empties the staging copy of
  // its catalog only.
  r.add(orcamentos, QStringLiteral("LIMPA_CADASTRO_DE_CLIENTES"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM orcamentos.[CADASTRO DE CLIENTES]"));
  });
  r.add(mestre2, QStringLiteral("EXCLUI_MULTAS"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre2.MULTAS")); });
  r.add(QStringLiteral("SENHAS"), QStringLiteral("EXPORTA_MULTAS_P_MESTRE2"), {}, [](db::ProcedureCall& call) {
    const QString c = db::columnList(db::declaredTable(QStringLiteral("SENHAS"), QStringLiteral("MULTAS")));
    call.connection().execute(QStringLiteral("INSERT INTO mestre2.MULTAS (%1) SELECT %1 FROM senhas.MULTAS").arg(c));
  });
  const std::vector<db::ProcedureParam> mesano{{QStringLiteral("@mes"), db::ColumnType::Text, 2},
                                               {QStringLiteral("@ano"), db::ColumnType::Text, 4}};
  r.add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2A"), mesano,
        [](db::ProcedureCall& call) { exportaorcamentos(call, true); });
  r.add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2"), mesano,
        [](db::ProcedureCall& call) { exportaorcamentos(call, false); });
  // The client list rebuilt from the clients that have staged lines.
  r.add(mestre2, QStringLiteral("ENVIACLIENTEFX"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    c.execute(QStringLiteral("DELETE FROM mestre.[CLIENTES DE ORCAMENTO FX]"));
    listaclientesfixos(c, QStringLiteral("posto = ? AND [CODIGO DO CLIENTE] IN (SELECT DISTINCT o.[CODIGO DO CLIENTE] FROM "
                                         "mestre2.ORCAMENTOS o)"),
                       {false});
  });
}

}  // namespace sales
