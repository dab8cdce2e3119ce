#include "marine/ordemnavio_record.h"

#include "common/keys.h"
#include "marine/balsa_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/client_record.h"
#include "registers/register_values.h"

namespace marine {
namespace {

QString anodoishoje(const QDate& hoje) { return hoje.toString(QStringLiteral("yy")); }

// The next number of the client's counter (its year, never started again
// at a new year), passed over when an order or a quote of the client holds
// it, and the counter moved on to it; nothing when the client is not
// registered. Runs inside the caller's transaction, under the client's lock.
std::optional<QString> tomanumero(const db::Connection& bnc, const QString& cliente, const QDate& hoje) {
  registers::travacliente(bnc, cliente);
  const std::optional<registers::Cliente> c = registers::lecliente(bnc, cliente);
  if (!c) return std::nullopt;
  const QString ultimo = c->ultimoorcamento.trimmed();
  QString ano = c->ultimoano.trimmed();
  if (ano.isEmpty()) ano = anodoishoje(hoje);
  const QString seq = sequencianavio(ultimo.isEmpty() ? 1 : qint64(registers::numerodotexto(ultimo)) + 1);
  const QString numero = registers::numerolivre(bnc, cliente + ano + seq);
  registers::avancacontador(bnc, numero);
  return numero;
}

bool existeordem(const db::Connection& bnc4, const QString& numero) {
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero})) > 0;
}

void acrescentaordem(const db::Connection& bnc4, const QString& numero, const QString& cliente, int numeronavio) {
  bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], NAVIO) VALUES (?, ?, ?)"),
               {numero, cliente, numeronavio});
}

// A date box's text as its column takes it; nothing for an empty box or a
// day that does not exist.
std::optional<QDateTime> datadacaixa(const QString& texto) {
  if (texto.trimmed().isEmpty()) return std::nullopt;
  QDateTime d;
  try {
    d = db::dateTimeFromText(texto);
  } catch (const db::DbError&) {
    return std::nullopt;
  }
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString textodata(const QVariant& v) {
  if (db::isNull(v)) return {};
  return db::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

void listaordensdocliente(db::DataControl& nav2, const QString& cliente) {
  nav2.setConnectionKey(common::chave::BNC4);
  nav2.setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [CODIGO CLIENTE] = ? ORDER BY [NUMERO RETIRADA] DESC"),
                       {cliente});
  nav2.refresh();
}

void listalinhasdaordem(db::DataControl& nav1, const QString& numero, const std::optional<QString>& codigo) {
  nav1.setConnectionKey(common::chave::BNC4);
  if (codigo)
    nav1.setRecordSource(QStringLiteral("SELECT * FROM ITENS WHERE [NUMERO RETIRADA] = ? AND [CODIGO EXTINTOR] = ?"),
                         {numero, *codigo});
  else
    nav1.setRecordSource(QStringLiteral("SELECT * FROM ITENS WHERE [NUMERO RETIRADA] = ?"), {numero});
  nav1.refresh();
}

QString sequencianavio(qint64 n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

std::optional<QString> preparaordemnavio(const db::Connection& bnc, const QString& cliente, const QDate& hoje) {
  db::Transaction tx(bnc.database());
  registers::travacliente(bnc, cliente);
  const std::optional<registers::Cliente> c = registers::lecliente(bnc, cliente);
  if (!c) return std::nullopt;
  // An empty counter is stored as zero.
  QString ultimo = c->ultimoorcamento.trimmed();
  if (ultimo.isEmpty()) ultimo = QStringLiteral("0");
  bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [ULTIMO ORÇAMENTO] = ?, [ULTIMOANO] = ? "
                             "WHERE [CODIGO DO CLIENTE] = ?"),
              {ultimo, anodoishoje(hoje), cliente});
  tx.commit();
  return cliente + anodoishoje(hoje) + sequencianavio(qint64(registers::numerodotexto(ultimo)) + 1);
}

std::optional<NovaOrdemNavio> novaordemnavio(const db::Connection& bnc, const db::Connection& bnc4, const QString& cliente,
                                             int numeronavio, const QDate& hoje) {
  db::Transaction tx(bnc.database());
  const std::optional<QString> numero = tomanumero(bnc, cliente, hoje);
  if (!numero) return std::nullopt;
  NovaOrdemNavio n;
  n.numero = *numero;
  n.criada = !existeordem(bnc4, n.numero);
  if (n.criada) {
    acrescentaordem(bnc4, n.numero, cliente, numeronavio);
    n.linha = db::loadedRow(bnc4, QStringLiteral("ORDEM"), {QStringLiteral("[NUMERO RETIRADA] = ?"), {n.numero}});
  }
  tx.commit();
  return n;
}

GravacaoCabecalhoNavio gravacabecalhonavio(const db::Connection& bnc, const db::Connection& bnc4, const CabecalhoNavio& c,
                                           const QString& cliente, int numeronavio, bool provisorio, const QDate& hoje) {
  GravacaoCabecalhoNavio g;
  QString numero = c.numero.trimmed();
  if (numero.isEmpty()) return g;
  // The order as the panel loaded it; none for a number only shown.
  const std::optional<db::LoadedRow> lido = provisorio ? std::nullopt : c.lido;
  db::ColumnValues tela{{QStringLiteral("RETIRADO POR"), c.retiradopor}};
  const std::pair<const char*, const QString*> datas[] = {{"DATA EMISSAO", &c.dataretirada},
                                                          {"DATA RETIRADA", &c.emissao},
                                                          {"DATA ENTRADA", &c.entrada},
                                                          {"DATA SAIDA", &c.saida},
                                                          {"DATA ENTREGA", &c.entrega}};
  for (const auto& [nome, caixa] : datas) {
    const QString coluna = QString::fromLatin1(nome);
    const std::optional<QDateTime> d = datadacaixa(*caixa);
    if (!d) continue;
    // The box shows a day, not the time of day: showing the day loaded,
    // it holds the value loaded.
    const std::optional<QVariant> antes = lido ? lido->value(coluna) : std::nullopt;
    tela.push_back({coluna, antes && textodata(*antes) == d->toString(QStringLiteral("dd/MM/yyyy")) ? *antes : QVariant(*d)});
  }
  tela.push_back({QStringLiteral("VEICULO"), c.veiculo});
  tela.push_back({QStringLiteral("CHAPA"), c.chapa});

  db::Transaction tx(bnc4.database());
  if (provisorio) {
    // The number shown on opening is no order yet, and another station may
    // have shown and saved it too: the save draws the client's next free one.
    std::optional<QString> livre;
    do livre = tomanumero(bnc, cliente, hoje);
    while (livre && existeordem(bnc4, *livre));
    if (livre) numero = *livre;
  }
  // In the order's turn, which every road adding an order takes: a station
  // adding this number meanwhile is waited for and its row updated.
  registers::travaordem(bnc4, numero);
  const db::SqlCondition donumero{QStringLiteral("[NUMERO RETIRADA] = ?"), {numero}};
  std::optional<db::RowClaim> claim;
  db::ColumnValues escritas = tela;
  if (lido) {
    claim = db::claimRow(bnc4, QStringLiteral("ORDEM"), donumero, *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  if (!existeordem(bnc4, numero)) acrescentaordem(bnc4, numero, cliente, numeronavio);
  if (!escritas.empty()) {
    const db::SetClause sets = db::setClause(escritas);
    bnc4.execute(QStringLiteral("UPDATE ORDEM SET %1 WHERE [NUMERO RETIRADA] = ?").arg(sets.sql),
                 sets.params + db::Params{numero});
  }
  const db::LoadedRow agora = db::loadedRow(bnc4, QStringLiteral("ORDEM"), donumero);
  tx.commit();
  g.numero = numero;
  g.linha = claim ? claim->saved(agora) : agora;
  return g;
}

std::optional<CabecalhoNavio> leordemnavio(const db::Connection& bnc4, const QString& numero) {
  db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? ORDER BY [NUMERO RETIRADA] DESC"), {numero});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  CabecalhoNavio c;
  c.numero = rs["NUMERO RETIRADA"].text();
  c.retiradopor = rs["RETIRADO POR"].text();
  c.dataretirada = textodata(rs.value(QStringLiteral("DATA EMISSAO")));
  c.emissao = textodata(rs.value(QStringLiteral("DATA RETIRADA")));
  c.entrada = textodata(rs.value(QStringLiteral("DATA ENTRADA")));
  c.saida = textodata(rs.value(QStringLiteral("DATA SAIDA")));
  c.entrega = textodata(rs.value(QStringLiteral("DATA ENTREGA")));
  c.veiculo = rs["VEICULO"].text();
  c.chapa = rs["CHAPA"].text();
  c.lido = db::loadedRow(rs);
  return c;
}

RecusaLinha gravalinhanavio(const db::Connection& bnc4, const LinhaNavio& l) {
  const bool semquantidade = l.quantidade.trimmed().isEmpty();
  const std::optional<double> quantidade = numerodigitado(l.quantidade);
  if (!semquantidade && !quantidade) return RecusaLinha::QuantidadeIlegivel;
  db::Transaction tx(bnc4.database());
  // The order's line of the code under its turn: of two stations writing
  // it at once, the later one finds the line the first one added.
  db::takeKeyTurn(bnc4, QStringLiteral("ITENS"), {l.numero, l.codigo});
  const QString onde = QStringLiteral(" WHERE [NUMERO RETIRADA] = ? AND [CODIGO EXTINTOR] = ?");
  const bool existe = db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ITENS") + onde, {l.numero, l.codigo})) > 0;
  if (!existe) {
    if (semquantidade) return RecusaLinha::SemQuantidade;
    bnc4.execute(QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA], [CODIGO CLIENTE], [CODIGO EXTINTOR]) VALUES (?, ?, ?)"),
                 {l.numero, l.cliente, l.codigo});
  } else if (semquantidade) {
    return RecusaLinha::QuantidadeIlegivel;
  }
  bnc4.execute(QStringLiteral("UPDATE ITENS SET DESCRICAO = ?, TIPO = ?, CAPACIDADE = ?, RETIRADO = ?") + onde,
               {l.descricao, l.tipo, l.capacidade, *quantidade, l.numero, l.codigo});
  tx.commit();
  return RecusaLinha::Nenhuma;
}

void excluilinhanavio(const db::Connection& bnc4, const QVariant& chave) {
  db::deleteListedRow(bnc4, QStringLiteral("ITENS"), chave);
}

}  // namespace marine
