/*
 * Saves, reads, numbers and cancels quotes, and keeps the payment conditions and observation lines
 * that go with them. A save takes a number if the quote is new, locks the client, the quote's log
 * entry and its header in that order, and then writes the header, the log entry and the client's
 * last quote in one transaction. Cancelling takes the same log entry first, so it cannot overlap
 * an approval or a save of the quote. The numbering helpers work on the texts in which years and
 * numbers are stored. Observation lines live in their own tables, and alteraobs copies them into
 * the header.
 */
#include "sales/quote_record.h"

#include <QLocale>
#include <stdexcept>

#include "common/keys.h"
#include "common/system_settings.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "sales/approval_followup.h"
#include "sales/cash_posting_record.h"
#include "sales/final_approval_record.h"
#include "sales/quote_items_record.h"
#include "security/logged_user.h"

namespace sales {
namespace {

// The leading digits of a text as a number, 0 without any.
qint64 digitosiniciais(const QString& s) {
  // "015A" gives 15 and "A15" gives 0. The limit is tested before each digit is added, so the
  // result stays below 10,000,000 however long the text is, which lets callers narrow it to int.
  qint64 n = 0;
  int i = 0;
  const QString t = s.trimmed();
  while (i < t.size() && t[i].isDigit() && n < 1000000) n = n * 10 + t[i++].digitValue();
  return n;
}

QString texto(const db::RecordSet& rs, const char* coluna) { return rs[coluna].text(); }

const QString kCabecalho = QStringLiteral("DADOS ORC AVULSOS");
// Shared by the claim and by the readings of the header, so that they all address the same row.
db::SqlCondition linhadocabecalho(const QString& orcamento) { return {QStringLiteral("ORCAMENTO = ?"), {orcamento}}; }

}  // namespace

// Years are stored with two digits and pivot at 90: "95" is 1995, "89" is 2089 and "05" is 2005.
// Anything else, "2024" included, gives -1, which compares as earlier than every real year.
int anocompleto(const QString& ano) {
  const QString a = ano.trimmed();
  bool ok = false;
  const int n = a.toInt(&ok);
  if (!ok || n < 0 || n > 99) return -1;
  return n >= 90 ? 1900 + n : 2000 + n;
}

// Numbers run from 1 to 999, and 0 means that none is left. A null, a text without leading digits
// and a zero all start at 1; "041" gives 42 and "999" gives 0.
int proximonumero(const QVariant& ultimo) {
  const qint64 l = db::isNull(ultimo) ? 0 : digitosiniciais(db::toText(ultimo));
  if (l <= 0) return 1;
  if (l >= 999) return 0;
  return int(l + 1);
}

// Proposes one past the higher of the client's counter and the highest number stored for that
// year. With the counter at 41 and a highest quote of 57 the answer is 58; with a highest of 30 it
// is 42. It takes no lock, so the number can be gone by the time of the save, and tomanumero
// settles it then.
int numeronovo(const db::Connection& bnc7, const db::Connection& bnc, const QString& cliente, const QString& ano) {
  const std::optional<registers::UltimosOrcamentos> u = registers::leultimosorcamentos(bnc, cliente);
  const int depoisdoultimo = proximonumero(u && u->numero ? QVariant(*u->numero) : QVariant());
  // A counter already at its end stops the search here, whatever the stored quotes hold.
  if (depoisdoultimo == 0) return 0;
  const QVariant maior = bnc7.scalar(
      QStringLiteral("SELECT MAX(VALORDIGITOS(NUMERO)) FROM [DADOS ORC AVULSOS] WHERE [NUMERO DO CLIENTE] = ? AND ANO = ?"),
      {cliente, ano});
  // A highest number below the counter's proposal, or no quote in that year, leaves the counter's
  // proposal standing.
  if (db::isNull(maior) || db::toInteger(maior) < depoisdoultimo) return depoisdoultimo;
  return db::toInteger(maior) >= 999 ? 0 : int(db::toInteger(maior) + 1);
}

// Settles the number of a new quote. orcamento and numero come in as the screen shows them and are
// replaced together when the number is taken; quem is set only in that case. On false none of the
// three has changed.
bool tomanumero(const db::Connection& bnc7, const db::Connection& bnc, QString& orcamento, QString& numero, bool ordemvista,
                registers::NumeroTomado& quem) {
  // Taken before the checks below: without it two stations could both find the same number free.
  // The first five characters of the code are the client.
  registers::travacliente(bnc, orcamento.left(5));
  // A number is shared by quotes, topic quotes and withdrawal orders, so all three are searched.
  // ordemvista leaves the orders out of the test.
  if (registers::existeorcamento(bnc7, orcamento) || registers::existetopico(bnc7, orcamento) ||
      (!ordemvista && registers::existeordem(bnc.owner().get(common::chave::BNC4), orcamento))) {
    const QString livre = registers::numerolivre(bnc, orcamento);
    // Getting the same code back, or one past the maximum, means there is no other number to give.
    if (livre == orcamento || registers::passoudomaximo(livre)) return false;
    // Asked before orcamento is overwritten, because the question is about the number that was
    // refused.
    quem = registers::quemtomou(bnc, orcamento, registers::Documento::Orcamento);
    orcamento = livre;
    // The number starts after seven characters, so "0001224015" leaves "015".
    numero = livre.mid(7);
  }
  // Whichever write makes the header, the client's next document is
  // numbered past this quote.
  registers::avancacontador(bnc, orcamento);
  return true;
}

// topico tells which kind of document holds the same number, and so how the sentence begins.
QString avisonumerocompartilhado(const QString& numero, bool topico) {
  return (topico ? QStringLiteral("O Orçamento Com Tópicos ") : QStringLiteral("O Orçamento ")) + numero +
         QStringLiteral(" deste cliente tem o mesmo número!") + QChar(13) +
         QStringLiteral("Impossivel Aprovar: a Ordem de Retirada dos dois seria a mesma.");
}

// natela is the number the user saw and gravado the one the quote was saved with; the text gives
// both so that the change does not go unnoticed.
QString avisonumerotomado(const QString& natela, const QString& gravado, registers::NumeroTomado quem) {
  using registers::NumeroTomado;
  QString quemtomou;
  switch (quem) {
    case NumeroTomado::OrcamentoDestaEstacao:
      quemtomou = QStringLiteral("O Orçamento ") + natela + QStringLiteral(" acaba de ser gravado por esta estação.");
      break;
    case NumeroTomado::OrcamentoDeOutraEstacao:
      quemtomou = QStringLiteral("O Orçamento ") + natela + QStringLiteral(" acaba de ser gravado por outra estação.");
      break;
    // The text for an order is the same whichever station made it; for a quote the two stations
    // are told apart.
    case NumeroTomado::OrdemDestaEstacao:
    case NumeroTomado::OrdemDeOutraEstacao:
      quemtomou = QStringLiteral("O número ") + natela + QStringLiteral(" já foi dado a uma Ordem de Retirada deste cliente.");
      break;
    default:
      quemtomou = QStringLiteral("O número ") + natela + QStringLiteral(" já foi dado a outro documento deste cliente.");
  }
  return quemtomou + QChar(13) + QStringLiteral("Este Orçamento foi gravado com o número ") + gravado + u'.';
}

// Only the first two characters count: "30/60 Dias" gives 30, while "0/30 Dias" and "A Combinar"
// give 0. The save adds these days to today for the expected closing date.
int diasdacondicao(const QString& condicao) { return int(digitosiniciais(condicao.left(2))); }

// The sum is not split by line: the smallest NOVO of the quote decides which of the two totals
// receives all of it. Lines of 100 with "B" and 50 with "R" give 150 in produtos and leave
// servicos at its default.
TotaisPorTipo totaisportipo(const db::Connection& bnc7, const QString& orcamento) {
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT MIN(NOVO), SUM(UNITARIO * QUANTIDADE) FROM [XPRODUTOS ORC AVULSO] "
                                               "WHERE ORCAMENTO = ? GROUP BY ORCAMENTO"),
                                {orcamento});
  TotaisPorTipo t;
  // GROUP BY returns no row for a quote without lines, where a plain SUM would return one row of
  // nulls; both totals then stay at their defaults.
  if (rs.count() == 0) return t;
  const QString menor = rs[0].text().toUpper();
  const db::Money soma = db::Money::fromDouble(rs[1].toDouble());
  if (menor == QLatin1String("B") || menor == QLatin1String("F"))
    t.produtos = soma;
  else
    t.servicos = soma;
  return t;
}

// Picks the later of the client's last quote and this one, by year and then by number. Against
// 23/120, quote 24/015 wins; against 24/020 it loses. On a tie the stored one stays, and a stored
// pair with either part null counts as none.
UltimoOrcamento ultimodepois(const QVariant& ultimoano, const QVariant& ultimo, const QString& ano, const QString& numero) {
  if (db::isNull(ultimoano) || db::isNull(ultimo)) return {ano, numero};
  const UltimoOrcamento antes{db::toText(ultimoano), db::toText(ultimo)};
  // Full years are compared because the two-digit texts would put "99" after "05".
  const int esse = anocompleto(ano), aquele = anocompleto(antes.ano);
  if (esse == aquele) return digitosiniciais(numero) > digitosiniciais(antes.numero) ? UltimoOrcamento{ano, numero} : antes;
  return esse > aquele ? UltimoOrcamento{ano, numero} : antes;
}

// Returns with gravado set only after every write has run. The two early exits, no number left and
// a header changed by someone else, leave before the commit; the second one fills conflito.
Gravacao gravaorcamento(const db::Connection& bnc7, const db::Connection& bnc, const CabecalhoOrcamento& natela,
                        const QDate& hoje) {
  // A copy, because tomanumero may replace the number and the header must be written with the new
  // one.
  CabecalhoOrcamento q = natela;
  db::Transaction tx(bnc7.database());
  Gravacao g;
  // The header: a new quote takes its number here, the next free one when
  // a document took the screen's since it was proposed.
  QString orcamento = q.orcamento();
  if (q.novo && !tomanumero(bnc7, bnc, orcamento, q.numero, q.ordemvista, g.tomadopor)) return g;
  g.orcamento = orcamento;
  // The client's counter first, as a new quote's number takes it: the
  // client's last quote, read and written below, moves by one save at a
  // time.
  registers::travacliente(bnc, q.cliente);
  // The quote's entry of the log takes its turn before the header, as an
  // approval takes it, so a save and an approval never wait on each other;
  // then the header's own, which its line writers take.
  travaenviado(bnc7, orcamento);
  travaorcamento(bnc7, orcamento);
  // Asked after the locks, so the answer holds until the header is written.
  const bool existe = registers::existeorcamento(bnc7, orcamento);
  const db::SqlCondition cabecalho = linhadocabecalho(orcamento);
  // The header's columns as the form holds them; a quote loaded gets those
  // its user changed, while nobody changed them meanwhile.
  const db::ColumnValues tela{{QStringLiteral("NUMERO DO CLIENTE"), q.cliente},
                              {QStringLiteral("CONDICOES"), q.condicoes},
                              {QStringLiteral("VALIDADE"), q.validade},
                              {QStringLiteral("PRAZO ENTREGA"), q.prazoentrega},
                              {QStringLiteral("OBS 1"), q.obs},
                              {QStringLiteral("DESCONTO"), q.desconto},
                              {QStringLiteral("MEDIA DESCONTO"), q.mediadesconto},
                              {QStringLiteral("Total do Orçamento"), QVariant::fromValue(q.total)},
                              {QStringLiteral("valor desconto"), QVariant::fromValue(q.valordesconto)},
                              {QStringLiteral("NUMERO"), q.numero},
                              {QStringLiteral("ANO"), q.ano},
                              {QStringLiteral("PECAS"), q.fechado},
                              {QStringLiteral("VENDEDOR"), q.vendedor},
                              {QStringLiteral("NOME VENDEDOR"), q.nomevendedor},
                              {QStringLiteral("PEDIDO NUMERO"), q.pedido},
                              {QStringLiteral("TRANSPORTADORA"), q.transportadora.left(5)},
                              {QStringLiteral("formato"), q.formato},
                              {QStringLiteral("USUARIO"), q.usuario}};
  // Starts by writing every column of the screen. For a quote loaded with its row, claimRow
  // replaces this with the columns to write, or reports that the row is not free.
  db::RowClaim claim;
  claim.writes = tela;
  if (!q.novo && q.lido) {
    claim = db::claimRow(bnc7, kCabecalho, cabecalho, *q.lido, tela);
    if (!claim.free()) {
      g.conflito = claim;
      return g;
    }
  }
  // Inserts just the key, the issue date and a flag; the UPDATE below fills in the rest, so new
  // and existing headers share one statement.
  if (!existe)
    bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [DATADE EMISSAO], Atualizado) VALUES (?, NOW(), ?)"),
                 {orcamento, false});

  // With the kind totals of its lines and the time of the change.
  const TotaisPorTipo totais = totaisportipo(bnc7, orcamento);
  QString colunas;
  db::Params valores;
  // A header inserted just now takes all the columns, since it holds none of them yet. Each name
  // ends in a comma and a space, so the fixed columns after %1 still form a valid statement when
  // the list is empty.
  for (const db::ColumnValue& c : existe ? claim.writes : tela) {
    colunas += u'[' + c.name + QStringLiteral("] = ?, ");
    valores << c.value;
  }
  // The order follows the placeholders: the screen's columns, the two totals, then the key.
  valores << QVariant::fromValue(totais.produtos) << QVariant::fromValue(totais.servicos) << orcamento;
  bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET %1[TOTAL PRODUTOS] = ?, [TOTAL SERVICOS] = ?, "
                              "[data ultima alteracao] = NOW() WHERE ORCAMENTO = ?")
                   .arg(colunas),
               valores);

  // The client's row: its telephone for the follow-up row, its last quote.
  const std::optional<registers::Cliente> cliente = registers::lecliente(bnc, q.cliente);
  const QString telefone = cliente ? cliente->telefone1 : QString();

  // Inserted once per quote, so the date, the expected closing date and "EM ANDAMENTO" keep what
  // the first save gave them. Today plus 30 days is the closing date for "30/60 Dias".
  if (db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {orcamento})) == 0)
    bnc7.execute(
        QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, [PREVISÃO DE FECHAMENTO], OBS, [APROVAÇÃO FINAL]) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {orcamento, QDateTime(hoje, QTime()), QDateTime(hoje.addDays(diasdacondicao(q.condicoes)), QTime()),
         QStringLiteral("EM ANDAMENTO"), false});
  // Runs at every save, for a row just inserted too, so the follow-up shows the header's current
  // total, discount and seller.
  bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [CODIGO CLIENTE] = ?, CLIENTE = ?, [VALOR TOTAL] = ?, "
                              "VENDEDOR = ?, TELEFONE = ?, [valor desconto] = ? WHERE CODIGO = ?"),
               {q.cliente, q.nomecliente, QVariant::fromValue(q.total), q.vendedor, telefone,
                QVariant::fromValue(q.valordesconto), orcamento});

  if (cliente) {
    // An empty last quote is none.
    const auto ounulo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // Saving an older quote again does not move the client's last quote back, as ultimodepois
    // keeps the later one.
    const UltimoOrcamento u = ultimodepois(ounulo(cliente->ultimoano), ounulo(cliente->ultimoorcamento), q.ano, q.numero);
    bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ULTIMOano = ?, [ULTIMO ORÇAMENTO] = ? "
                               "WHERE [CODIGO DO CLIENTE] = ?"),
                {u.ano, u.numero, q.cliente});
  }

  // Has to come before the header is read again below, because it changes that same row.
  alteraobs(bnc7, orcamento);
  g.gravado = true;
  // Read after the last write and inside the transaction, so the form gets the row as this save
  // left it and its next save compares against that.
  g.atual = claim.saved(db::loadedRow(bnc7, kCabecalho, cabecalho));
  tx.commit();
  return g;
}

CabecalhoSeguido::CabecalhoSeguido(const db::Connection& bnc7, const QString& orcamento,
                                   const std::optional<db::LoadedRow>& lido)
    : bnc7_(bnc7), orcamento_(orcamento), lido_(lido) {}

// Returns what was given when there is no loaded row or when it has its stored part; otherwise the
// header is read from the table at the time of the call.
std::optional<db::LoadedRow> CabecalhoSeguido::atual() const {
  if (!lido_ || lido_->stored) return lido_;
  return db::loadedRow(bnc7_, kCabecalho, linhadocabecalho(orcamento_));
}

// True when the logged user must be kept from changing the quote: the setting is on, the quote
// names its creator, and that name differs from the logged one. Case is ignored, and a quote
// without a creator is open to everyone.
bool somentecriador(const QString& usuario) {
  return db::toFlag(common::configuracoes().configuracao[14]) && !usuario.isEmpty() &&
         usuario.toUpper() != security::usuario().usuariologado.toUpper();
}

QString mensagemsomentecriador(const QString& usuario) {
  return QStringLiteral(
             "O Sistema Esta Configurado Para que as Alterações Sejam Feitas somente pela pessoa que Criou o orçamento!! "
             "contate o(a)\rSr(a): ") +
         usuario + QStringLiteral("\r Para Realizar estas Alterações OBRIGADO");
}

// A quote that does not exist gives nullopt, which callers can tell apart from a quote with empty
// fields.
std::optional<OrcamentoLido> leorcamento(const db::Connection& bnc7, const QString& orcamento) {
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT * FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento});
  if (rs.count() == 0) return std::nullopt;
  OrcamentoLido o;
  o.condicoes = texto(rs, "CONDICOES");
  o.validade = texto(rs, "VALIDADE");
  o.prazoentrega = texto(rs, "PRAZO ENTREGA");
  o.obs = texto(rs, "OBS 1");
  o.vendedor = texto(rs, "VENDEDOR");
  o.usuario = texto(rs, "USUARIO");
  o.desconto = rs["DESCONTO"].toDouble();
  o.mediadesconto = rs["MEDIA DESCONTO"].toDouble();
  o.valordesconto = rs["valor desconto"].toMoney();
  o.emissao = rs["DATADE EMISSAO"].toDateTime();
  o.alteracao = rs["data ultima alteracao"].toDateTime();
  o.naoatualizar = rs["nao atualizar mais"].toBool();
  o.fechado = rs["PECAS"].toBool();
  o.padrao = rs["padrao"].toBool();
  // A null leaves the member's own default in place, so a quote saved without a layout is not
  // given whatever number a null converts to.
  if (!rs["formato"].isNull()) o.formato = int(rs["formato"].toInt());
  o.topicos = int(rs["topicos"].toInt());
  o.pedido = texto(rs, "PEDIDO NUMERO");
  o.transportadora = texto(rs, "TRANSPORTADORA");
  return o;
}

// Each address is followed by a semicolon, the last one too; a client without addresses gives an
// empty text.
QString emailsdocliente(const db::Connection& bancmail, const QString& cliente) {
  db::RecordSet rs =
      bancmail.query(QStringLiteral("SELECT email FROM Emails WHERE codigo = ? AND tipo = 1 ORDER BY email"), {cliente});
  QString todos;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].isNull()) todos += rs[0].text() + QLatin1Char(';');
  return todos;
}

// log is the name of the table to count in, put into the text because a table name cannot be bound
// as a value. Rows with no decision are left out of both counts and of the percentage.
Aprovacoes aprovacoesdocliente(const db::Connection& bnc7, const QString& cliente, const QString& log) {
  db::RecordSet rs =
      bnc7.query(QStringLiteral("SELECT [APROVAÇÃO FINAL], COUNT([APROVAÇÃO FINAL]) FROM [%1] "
                                "WHERE [CODIGO CLIENTE] = ? AND [APROVAÇÃO FINAL] IS NOT NULL GROUP BY [APROVAÇÃO FINAL]")
                     .arg(log),
                 {cliente});
  Aprovacoes a;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) (rs[0].toBool() ? a.aprovados : a.naoaprovados) += int(rs[1].toInt());
  const int total = a.aprovados + a.naoaprovados;
  // Guards the division. Three approved and one not give 3 * 100 / 4, shown as "75,00%"; with no
  // decided quote the text stays at its default.
  if (total > 0)
    a.probabilidade =
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(a.aprovados * 100.0 / total, 'f', 2) + QLatin1Char('%');
  return a;
}

bool temordemdaoficina(const db::Connection& bnc4, const QString& orcamento) {
  // An order counts while its [producao p1] is false; a null there does not match the comparison.
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND [producao p1] = ?"),
                                   {orcamento, false})) > 0;
}

QString mensagemcancelamento(CancelamentoOrcamento c) {
  switch (c) {
    case CancelamentoOrcamento::ContaPaga:
      return QStringLiteral("Este Orçamento Tem Conta a Receber Paga, Impossivel Cancelar!!");
    case CancelamentoOrcamento::Recebido:
      return QStringLiteral("Este Orçamento Foi Recebido no Caixa, Impossivel Cancelar!!");
    case CancelamentoOrcamento::Cancelado:
      // A cancellation that went through has nothing to explain, so the text is empty.
      break;
  }
  return {};
}

// Refuses or removes everything: each refusal returns before the first delete. The checks come
// after the lock on the log entry, so their answers still hold when the deletes run.
CancelamentoOrcamento cancelaorcamento(const db::Connection& bnc7, const db::Connection& bnc, const QString& orcamento,
                                       const db::SqlCondition& filtrocnpj) {
  db::Transaction tx(bnc7.database());
  // An approval or a cash posting of the quote going on meanwhile is over
  // first, and a second cancellation finds nothing left.
  travaenviado(bnc7, orcamento);
  // A quote without a log entry, or with no purpose in it, counts as not received and goes on to
  // the next check.
  if (finalidadeenviado(bnc7, orcamento).value_or(QString()).compare(kRecebidoPeloOrcamento, Qt::CaseInsensitive) == 0)
    return CancelamentoOrcamento::Recebido;
  // The final approval's own instalments: a note made from the quote
  // names it too, and its receivables are the note's.
  db::Params parcelas{orcamento};
  // The parameters follow the placeholders of daaprovacao: the quote, its four instalment codes,
  // then those of the filter. The SELECT and the DELETE use the same list, so they reach the same
  // titles.
  for (int n = 1; n <= 4; ++n) parcelas << codigoparcela(orcamento, n);
  parcelas += filtrocnpj.params;
  // The filter's SQL is appended as it stands, so it must be empty or begin with its own AND.
  const QString daaprovacao = QStringLiteral("pedido = ? AND CODIGO IN (?, ?, ?, ?)") + filtrocnpj.sql;
  // Read locked, as every settlement locks the title it settles: one
  // settled on another station meanwhile is seen paid, and nothing goes.
  const db::RecordSet instaladas = bnc.query(
      QStringLiteral("SELECT PAGO, [DATA DO PAGAMENTO] FROM [CONTAS A RECEBER] WHERE ") + daaprovacao +
          QStringLiteral(" ORDER BY CODIGO FOR UPDATE"),
      parcelas);
  // Either sign of payment is enough, the flag or a payment date, and a single paid instalment
  // stops the whole cancellation.
  for (int i = 0; i < instaladas.count(); ++i)
    if ((!db::isNull(instaladas.valueAt(i, 0)) && db::toFlag(instaladas.valueAt(i, 0))) || !db::isNull(instaladas.valueAt(i, 1)))
      return CancelamentoOrcamento::ContaPaga;
  // The open-title condition stands in front and takes no parameter from the list, so parcelas
  // fits here unchanged.
  bnc.execute(
      QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE ") + finance::TituloAberto + QStringLiteral(" AND ") + daaprovacao,
      parcelas);
  bnc7.execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento});
  // The lines go, each taking back what it put with the client from the
  // consignment row it moved.
  devolveconsignacoes(bnc7, QStringLiteral("ORCAMENTO = ?"), {orcamento});
  // With this row gone too, a quote saved again under the same code gets a new log entry with new
  // dates.
  bnc7.execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {orcamento});
  tx.commit();
  return CancelamentoOrcamento::Cancelado;
}

// Seeds only an empty table, so a default condition that a user deleted does not come back while
// any other remains.
void semeiacondicoes(const db::Connection& bnc7) {
  db::Transaction tx(bnc7.database());
  // Each under its own turn: a station seeding or typing a condition
  // meanwhile is waited for, and its row found.
  if (db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM condicoes"))) == 0)
    for (const char* c : {"Á Vista", "A Combinar", "0/30 Dias", "0/30/60 Dias", "30/60 Dias", "30/60/90 Dias"})
      db::insertIfAbsent(bnc7, QStringLiteral("condicoes"), {QStringLiteral("condicao = ?"), {QString::fromUtf8(c)}},
                         {{QStringLiteral("condicao"), QString::fromUtf8(c)}, {QStringLiteral("taxa"), 1.0}});
  tx.commit();
}

QStringList condicoesofertadas(const db::Connection& bnc7) {
  // A condition without a rate is kept in the table but not offered. The texts are put in capitals
  // for the list alone; the rows keep their spelling.
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT condicao FROM condicoes WHERE taxa IS NOT NULL ORDER BY CODIGO"));
  QStringList l;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text().toUpper();
  return l;
}

void gravacondicao(const db::Connection& bnc7, const Condicao& c) {
  bool ok = false;
  // The rate is typed with a decimal comma: "1,05" is read as 1.05. A text that is no number, an
  // empty one included, throws before the transaction opens.
  const double taxa = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(c.taxa.trimmed(), &ok);
  if (!ok) throw std::invalid_argument("taxa");
  db::Transaction tx(bnc7.database());
  // The condition's turn: a station adding the same text waits, then finds it.
  db::takeKeyTurn(bnc7, QStringLiteral("condicoes"), {c.condicao});
  // The text is what identifies a condition here, so saving a changed text adds a new row and
  // leaves the old one. Should several rows share the text, the one with the lowest CODIGO is
  // updated.
  const QVariant codigo =
      bnc7.scalar(QStringLiteral("SELECT CODIGO FROM condicoes WHERE condicao = ? ORDER BY CODIGO LIMIT 1"), {c.condicao});
  if (db::isNull(codigo))
    bnc7.execute(QStringLiteral("INSERT INTO condicoes (condicao, taxa, vendor, especial) VALUES (?, ?, ?, ?)"),
                 {c.condicao, taxa, c.vendor, c.especial});
  else
    bnc7.execute(QStringLiteral("UPDATE condicoes SET condicao = ?, taxa = ?, vendor = ?, especial = ? WHERE CODIGO = ?"),
                 {c.condicao, taxa, c.vendor, c.especial, codigo});
  tx.commit();
}

// Goes by CODIGO and not by text, so other rows with the same text stay.
void excluicondicao(const db::Connection& bnc7, const QVariant& codigo) {
  bnc7.execute(QStringLiteral("DELETE FROM condicoes WHERE CODIGO = ?"), {codigo});
}

// Takes the last but one of the client's quotes in code order: of 014, 015 and 016 it returns the
// terms of 015. With fewer than two there is no earlier quote, and the answer is nullopt.
std::optional<std::array<QString, 4>> condicoesanteriores(const db::Connection& bnc7, const QString& cliente) {
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT CONDICOES, VALIDADE, [PRAZO ENTREGA], [OBS 1] FROM "
                                               "[DADOS ORC AVULSOS] WHERE [NUMERO DO CLIENTE] = ? ORDER BY ORCAMENTO"),
                                {cliente});
  if (rs.count() < 2) return std::nullopt;
  rs.moveLast();
  rs.movePrevious();
  return std::array<QString, 4>{rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text()};
}

// The one place that ties each kind of observation to its table; reading and both deletes go
// through it.
QString tabelaobs(LinhasObs l) {
  return l == LinhasObs::Corpo ? QStringLiteral("observacoes no corpo") : QStringLiteral("observacoes no rodape");
}

// Copies the first body line and the first four foot lines, by id, into the fixed columns of the
// table named by cabecalho. Further lines stay in their own table and do not reach the header.
void alteraobs(const db::Connection& bnc7, const QString& orcamento, const QString& cabecalho) {
  auto linhas = [&](LinhasObs l, int quantas) {
    db::RecordSet rs =
        bnc7.query(QStringLiteral("SELECT Observacao FROM [%1] WHERE orcamento = ? ORDER BY id LIMIT ?").arg(tabelaobs(l)),
                   {orcamento, quantas});
    QStringList t;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) t << rs[0].text().toUpper();
    while (t.size() < quantas) t << QString();
    // The list has at least quantas entries by now, so rodape[3] and corpo[0] exist even for a
    // quote without observations. With two foot lines the last two columns are written from empty
    // entries, which replaces text left by deleted lines.
    return t;
  };
  const QStringList corpo = linhas(LinhasObs::Corpo, 1);
  const QStringList rodape = linhas(LinhasObs::Rodape, 4);
  bnc7.execute(QStringLiteral("UPDATE [%1] SET [OBSERVA RODAPE1] = ?, [OBSERVA RODAPE2] = ?, "
                              "[OBSERVA RODAPE3] = ?, [OBSERVA RODAPE4] = ?, [OBSERVA CORPO] = ? WHERE ORCAMENTO = ?")
                   .arg(cabecalho),
               {rodape[0], rodape[1], rodape[2], rodape[3], corpo[0], orcamento});
}

// Deletes the lines but not their copies in the header, which stay until alteraobs runs for the
// quote.
void apagaobservacoes(const db::Connection& bnc7, LinhasObs l, const QString& orcamento) {
  bnc7.execute(QStringLiteral("DELETE FROM [%1] WHERE orcamento = ?").arg(tabelaobs(l)), {orcamento});
}

// Removes a single line by its id; as above, the header shows the change after the next alteraobs,
// where the following lines move up one place.
void apagaobservacao(const db::Connection& bnc7, LinhasObs l, const QVariant& id) {
  bnc7.execute(QStringLiteral("DELETE FROM [%1] WHERE id = ?").arg(tabelaobs(l)), {id});
}

}  // namespace sales
