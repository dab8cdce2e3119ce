/*
 * Loads receivable titles, works out what the form shows for one, computes late charges and
 * totals, and draws title codes and slip numbers. A row comes in through one column list and one
 * positional reader, becomes a Titulo, and preenchconta turns that into box texts and control
 * states without touching a widget. The charge functions work on amounts; the box functions wrap
 * them, parsing the texts and writing them back. The company filter is a SQL tail with its own
 * parameters, so where a query takes it, its values follow the query's own. Issuing a slip number
 * depends on its order: transaction, bank lock, read, write, commit.
 */
#include "finance/receivable_record.h"

#include <QHash>

#include "finance/cash_book_record.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/register_values.h"

namespace finance {
namespace {

// The order is a contract with letitulo, which reads by position: a column added, moved or dropped
// here needs the same change there, or every later field takes its neighbour's value. The two
// spaces in [VALOR PAGO  EM CHEQUE] are part of the name. [__versao] stays last, as the positional
// reads stop before it.
const QString kColunas = QStringLiteral(
    "CODIGO, [DATA LANCAMENTO], [DATA EMISSAO], [DATA VENCIMENTO], [CODIGO CLIENTE], TITULO, [CENTRO DE CUSTO], "
    "[TOTAL DA NOTA], [VALOR DESTA PARCELA], [VALOR DESCONTO], [VALOR DA MORA], [TOTAL DA MORA], [VALOR DA MULTA], "
    "[VALOR TOTAL A PAGAR], PAGO, VENCIDO, [DATA DO PAGAMENTO], [ATRASOS EM DIAS], [NUMERO DO BANCO], CARTEIRA, "
    "[VALOR EM DINHEIRO], COMISSAO, [CODIGO DO VENDEDOR], VENDEDOR, [VALOR PAGO  EM CHEQUE], [NUMERO DO CHEQUE], "
    "[BOM PARA], BANCO, [CONTA CORRENTE], IMPRESSO, [NOME CLIENTE], [NUMERO DA NOTA], SEPARADO, CAIXA, CONTA, PARCIAL, "
    "[gerou nova], [numero nova], [saldo empresa], cnpj, finalidade, id, pedido, [forma pagamento], observacoes, filtro, "
    "databaixa, baixado, ocorrencia, separar, instrucoes1, instrucoes2, instrucoes3, comissaopaga, perCp, perCs, valp, "
    "vals, VALNP, VALNS, mediadesc, [__versao]");

// Null becomes an invalid QDateTime, which textodata in turn shows as an empty box.
QDateTime quando(const db::Value& v) { return v.isNull() ? QDateTime() : v.toDateTime(); }

// A stored date as a box shows it: day/month/year, with the time of day
// when it has one; "" for none.
QString textodata(const QDateTime& d) { return d.isValid() ? db::RecordSetModel::displayText(d) : QString(); }

// The open registers of the company filter: their account, bank and cost
// centre by code.
struct CaixaAberta {
  QString conta, banco, centrocusto;
};
// The filter text is glued straight after a condition, so it must bring its own leading AND or be
// empty. Should two rows share a code, the later one replaces the earlier in the hash.
QHash<qint64, CaixaAberta> caixasabertas(const db::Connection& bnc, const db::SqlCondition& filtro) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT codigo, conta, Banco, [Centro de custo] FROM caixas WHERE [data encerramento] IS NULL") + filtro.sql,
      filtro.params);
  QHash<qint64, CaixaAberta> abertas;
  for (int i = 0; i < rs.count(); ++i)
    abertas.insert(db::toInteger(rs.valueAt(i, 0)),
                   {db::toText(rs.valueAt(i, 1)), db::toText(rs.valueAt(i, 2)), db::toText(rs.valueAt(i, 3))});
  return abertas;
}

}  // namespace

// --- A title --------------------------------------------------------------------

Titulo letitulo(const db::RecordSet& rs) {
  Titulo t;
  int i = 0;
  // Each call takes the next column, so the statements below must run in the order of kColunas;
  // even a value nobody needs has to be read to keep the count right.
  const auto v = [&] { return rs[i++]; };
  t.codigo = v().text();
  t.datalancamento = quando(v());
  t.dataemissao = quando(v());
  t.datavencimento = quando(v());
  t.codigocliente = v().text();
  t.titulo = v().text();
  t.centrocusto = v().text();
  // Takes seven columns in a row; the order inside the braces is the order of the SELECT, not that
  // of the struct.
  for (db::Money* m : {&t.totalnota, &t.parcela, &t.desconto, &t.mora, &t.totalmora, &t.multa, &t.totalapagar})
    *m = v().toMoney();
  t.pago = v().toBool();
  t.vencido = v().toBool();
  t.datapagamento = quando(v());
  t.atrasos = v().toInt();
  t.numerobanco = v().text();
  t.carteira = v().text();
  t.dinheiro = v().toMoney();
  t.comissao = v().toMoney();
  t.codigovendedor = v().text();
  t.vendedor = v().text();
  t.cheque = v().toMoney();
  t.numerocheque = v().text();
  t.bompara = quando(v());
  t.banco = v().text();
  t.contacorrente = v().text();
  t.impresso = v().toBool();
  t.nomecliente = v().text();
  t.numeronota = v().text();
  t.separado = v().toBool();
  t.caixa = v().text();
  t.conta = v().text();
  t.parcial = v().toBool();
  t.gerounova = v().toBool();
  t.numeronova = v().text();
  t.saldoempresa = v().toInt();
  t.cnpj = v().text();
  t.finalidade = v().text();
  t.id = v().toInt();
  t.pedido = v().text();
  t.formapagamento = v().text();
  t.observacoes = v().text();
  t.filtro = v().text();
  t.databaixa = quando(v());
  t.baixado = v().toBool();
  t.ocorrencia = v().text();
  t.separar = v().toInt();
  t.instrucoes1 = v().text();
  t.instrucoes2 = v().text();
  t.instrucoes3 = v().text();
  t.comissaopaga = v().toBool();
  t.percp = v().toDouble();
  t.percs = v().toDouble();
  for (db::Money* m : {&t.valp, &t.vals, &t.valnp, &t.valns}) *m = v().toMoney();
  t.mediadesc = v().toDouble();
  // The titles' copies in other catalogs carry no version.
  if (rs.hiddenValue(db::VersionColumn)) t.lido = db::loadedRow(rs);
  return t;
}

std::optional<Titulo> letitulo(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  // The placeholders are positional: the code's value goes first because its ? stands before those
  // of the filter.
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT %1 FROM [CONTAS A RECEBER] WHERE CODIGO = ?").arg(kColunas) + filtro.sql + QStringLiteral(" LIMIT 1"),
      db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  return letitulo(rs);
}

std::optional<Titulo> titulodanota(const db::Connection& bnc, const QString& nota, const db::SqlCondition& filtro) {
  // Without the ORDER BY, LIMIT 1 could return any instalment of a note that has several.
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT %1 FROM [CONTAS A RECEBER] WHERE [NUMERO DA NOTA] = ?").arg(kColunas) + filtro.sql +
                    QStringLiteral(" ORDER BY id LIMIT 1"),
                db::Params{nota} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  return letitulo(rs);
}

// --- Late-payment charges ----------------------------------------------------------

Encargos calculaencargos(db::Money parcela, qint64 dias, double percentualmora, double percentualmulta) {
  // Each a rate of an amount, rounded once to the money's four places.
  return {parcela.percent(percentualmora, 4), (parcela * dias).percent(percentualmora, 4), parcela.percent(percentualmulta, 4)};
}

// Nothing is clamped: 100.00 with a discount of 10.00, a fine of 2.00 and interest of 0.33 gives
// 92.33, and a discount above the sum gives a negative total. descontoexcedente is the check for
// that.
db::Money totalapagar(db::Money parcela, db::Money desconto, db::Money multa, db::Money totalmora) {
  return totalmora + multa + parcela - desconto;
}

// --- Due and payment dates ---------------------------------------------------------

bool vencidoem(const QDate& vencimento, const QDate& hoje) { return vencimento.addDays(20) < hoje; }

Pagamento avaliapagamento(const std::optional<QDate>& vencimento, const std::optional<QDate>& pagamento) {
  if (!pagamento) return {Pagamento::Caso::NaoPago, 0};
  if (!vencimento) return {Pagamento::Caso::SemVencimento, 0};
  // Negative for a payment made before the due date, which therefore counts as on time like one
  // made zero to two days after it.
  const qint64 dias = vencimento->daysTo(*pagamento);
  if (dias < 3) return {Pagamento::Caso::EmDia, 0};
  // Qt numbers the days from Monday 1 to Sunday 7, so this holds for 6 and 7. Due on a Saturday
  // and paid on Monday is 2 days and already on time above; paid on Tuesday is 3 days and gives
  // FimDeSemana.
  const bool fimdesemana = vencimento->dayOfWeek() >= Qt::Saturday;
  return {fimdesemana ? Pagamento::Caso::FimDeSemana : Pagamento::Caso::Atrasado, dias};
}

// --- The receivable form's boxes ---------------------------------------------------

const QStringList& finalidades() {
  // The position is the index preenchconta selects, and the text is compared exactly with the
  // stored one, so rewording an entry makes titles stored with the old words show as the last
  // entry. That last entry has to remain the catch-all.
  static const QStringList lista{QStringLiteral("5102 - Venda"),
                                 QStringLiteral("Simples Remessa"),
                                 QStringLiteral("Nota de Serviço"),
                                 QStringLiteral("Nota Consumidor"),
                                 QStringLiteral("Venda Direta Sem nota"),
                                 QStringLiteral("Permuta"),
                                 QStringLiteral("Emprestimo"),
                                 QStringLiteral("Consignação"),
                                 QStringLiteral("Locação"),
                                 QStringLiteral("Consulta de preço"),
                                 QStringLiteral("Outros")};
  return lista;
}

db::Money valorcaixa(const QString& texto) { return db::Money::parseLocal(texto.trimmed()).value_or(db::Money()); }

void encargosdoatraso(FichaTitulo& f, double percentualmora, double percentualmulta) {
  if (f.atrasos.isEmpty()) {
    f.atrasos = QStringLiteral("0");
    return;
  }
  // A text that is not a whole number counts by the number it starts with.
  const double dias = registers::numerodotexto(f.atrasos);
  // Written as a negation so that a NaN would be turned away too, which dias <= 0 would let
  // through.
  if (!(dias > 0)) return;
  for (QString* caixa : {&f.parcela, &f.mora, &f.multa, &f.totalmora})
    if (caixa->isEmpty()) *caixa = db::Money().format();
  const db::Money parcela = valorcaixa(f.parcela);
  // Set before the test below, so the total shows the bare instalment even when no charges can be
  // computed. The charges are not added here; totaldoencargos does that from the boxes.
  f.totalapagar = parcela.formatKept();
  if (parcela == db::Money() || f.datapagamento.isEmpty()) return;
  // The cast cuts a fraction off: 2.7 days are charged as 2. The text in the box stays as typed.
  const Encargos e = calculaencargos(parcela, qint64(dias), percentualmora, percentualmulta);
  f.mora = e.mora.formatKept();
  f.totalmora = e.totalmora.formatKept();
  f.multa = e.multa.formatKept();
}

// Works from the texts in the boxes rather than a stored title, so amounts the user has just typed
// count. With 100 as instalment, 5 discount, 2 fine and 0.33 interest of the whole delay, the
// total becomes 97.33.
void totaldoencargos(FichaTitulo& f) {
  for (QString* caixa : {&f.parcela, &f.desconto, &f.mora, &f.multa, &f.totalmora})
    if (caixa->isEmpty()) *caixa = db::Money().format();
  f.totalapagar =
      totalapagar(valorcaixa(f.parcela), valorcaixa(f.desconto), valorcaixa(f.multa), valorcaixa(f.totalmora)).formatKept();
}

std::optional<QString> descontoexcedente(const FichaTitulo& f) {
  const db::Money desconto = valorcaixa(f.desconto);
  // A zero discount is passed to get the debt before any discount. For 100 with a fine of 2 and
  // interest of 0.33 that is 102.33: a discount of exactly 102.33 is accepted, one of 102.34
  // refused.
  const db::Money devido = totalapagar(valorcaixa(f.parcela), db::Money(), valorcaixa(f.multa), valorcaixa(f.totalmora));
  if (desconto <= devido) return std::nullopt;
  return QStringLiteral("O desconto de R$ %1 é maior que o valor devido de R$ %2 (a parcela com a multa e a mora). "
                        "Corrija o desconto para continuar.")
      .arg(desconto.format(), devido.format());
}

std::optional<QString> nomeclientedotitulo(const db::Connection& bnc, const db::Connection& bnc5, const QString& codigo,
                                           const QString& cliente) {
  // It is the title's code, not the client's, that picks the catalog, and the letters may stand
  // anywhere in it and in either case.
  if (!codigo.contains(QLatin1String("PD"), Qt::CaseInsensitive)) return registers::nomedocliente(bnc, cliente);
  const db::RecordSet rs =
      bnc5.query(QStringLiteral("SELECT CLIENTE FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"), {cliente});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].text();
}

// The order of the blocks matters, as later ones overwrite boxes that earlier ones filled: the
// register step may replace the title's cost centre, and the title's bank number then replaces the
// register's bank.
TelaTitulo preenchconta(const db::Connection& bnc, const db::Connection& bnc5, const Titulo& t, const TelaAntes& antes,
                        const db::SqlCondition& filtro, double percentualmora, double percentualmulta) {
  TelaTitulo r;
  FichaTitulo& f = r.ficha;
  f.codigo = t.codigo;
  f.datalancamento = t.datalancamento.isValid() ? t.datalancamento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
  f.dataemissao = textodata(t.dataemissao);
  r.baixado = t.baixado;
  r.databaixa = t.baixado ? textodata(t.databaixa) : QString();
  f.datavencimento = textodata(t.datavencimento);
  f.codigocliente = t.codigocliente;
  // The client code's reaction names the client once the code is whole.
  if (t.codigocliente.size() >= 5)
    r.nomecliente = nomeclientedotitulo(bnc, bnc5, t.codigo, t.codigocliente).value_or(QString());
  f.titulo = t.titulo;
  f.centrocusto = t.centrocusto;
  f.totalnota = t.totalnota.formatKept();
  f.parcela = t.parcela.formatKept();
  f.desconto = t.desconto.formatKept();
  f.mora = t.mora.formatKept();
  f.totalmora = t.totalmora.formatKept();
  f.multa = t.multa.formatKept();
  f.totalapagar = t.totalapagar.formatKept();
  f.observacoes = t.observacoes;

  // The register: each entry the list comes to selects, and the list's
  // reaction fills the register boxes from that entry's open register.
  f.contacaixa = antes.contacaixa;
  r.caixaindice = antes.caixaindice;
  // Read once and used twice: to find the title's own register and to answer for each list entry
  // selected on the way.
  const QHash<qint64, CaixaAberta> abertas = caixasabertas(bnc, filtro);
  // Mimics a change of the list's selection. Choosing the entry already selected does nothing, so
  // the boxes stay as they are; an entry with no readable code or no open register moves the
  // selection but leaves the boxes alone.
  const auto seleciona = [&](int i) {
    if (i == r.caixaindice) return;
    r.caixaindice = i;
    const std::optional<qint64> codigo = codigocaixa(antes.caixas.at(i));
    if (!codigo || !abertas.contains(*codigo)) return;
    // The hash is const, so the lookup returns a copy and inserts nothing; binding it to a const
    // reference keeps the copy alive to the end of the scope.
    const CaixaAberta& c = abertas[*codigo];
    f.contacaixa = c.conta;
    f.bancocaixa = c.banco;
    f.centrocusto = c.centrocusto;
  };
  // Guards seleciona(0), since at(0) on an empty list is out of range.
  const bool temcaixas = !antes.caixas.isEmpty();
  // A text that is not empty but counts as 0 enters neither branch below: the selection and the
  // account box stay as before the load, and the cost centre stays the title's.
  const qint64 caixa = numerocaixa(t.caixa);
  if (t.caixa.isEmpty()) {
    if (temcaixas) seleciona(0);
  } else if (caixa != 0) {
    if (!abertas.contains(caixa)) {
      // The boxes are cleared before the first entry is selected, so that its register can fill
      // them again. If that entry was already selected there is no reaction, and they stay empty.
      r.caixanaocadastrado = true;
      f.contacaixa.clear();
      f.bancocaixa.clear();
      f.centrocusto.clear();
      if (temcaixas) seleciona(0);
    } else {
      const CaixaAberta& c = abertas[caixa];
      f.contacaixa = c.conta;
      f.bancocaixa = c.banco;
      f.centrocusto = c.centrocusto;
      // Every entry up to the match is selected in turn. With entries for registers 3, 5 and 7 and
      // a title of register 5, the boxes take 3's values, then 5's, and the loop stops with index
      // 1. Filling them beforehand covers a match at index 0 that was already selected, where no
      // reaction runs.
      for (int i = 0; i < antes.caixas.size(); ++i) {
        seleciona(i);
        if (antes.caixas.at(i).isEmpty()) continue;
        if (codigocaixa(antes.caixas.at(i)) == caixa) {
          if (t.pago) r.caixahabilitado = false;
          break;
        }
      }
    }
  }

  // An unpaid title keeps the defaults of TelaTitulo: no labels, and the company's balance ticked
  // whatever the row holds.
  if (t.pago) {
    if (t.parcial) {
      r.label5 = QStringLiteral("Conta Paga Parcialmente");
      r.pagamentoparcial = true;
    }
    if (t.gerounova && !t.numeronova.isEmpty()) {
      r.label6 = QStringLiteral("Diferença: ") + t.numeronova;
      r.label6visivel = true;
    }
    r.saldoempresa = t.saldoempresa == 1;
  }
  r.pago = t.pago;
  r.vencido = t.vencido;
  f.datapagamento = textodata(t.datapagamento);
  r.pagamentohabilitado = !t.datapagamento.isValid();

  // The days late recompute the charges of a title with a payment date;
  // the stored total to pay stays as it is.
  f.atrasos = QString::number(t.atrasos);
  // Same conditions as encargosdoatraso, but taken from the stored amounts. It must follow the
  // filling of datapagamento, for while that box is empty the stored charges are kept.
  if (t.atrasos > 0 && t.parcela != db::Money() && !f.datapagamento.isEmpty()) {
    const Encargos e = calculaencargos(t.parcela, t.atrasos, percentualmora, percentualmulta);
    f.mora = e.mora.formatKept();
    f.totalmora = e.totalmora.formatKept();
    f.multa = e.multa.formatKept();
  }
  f.bancocaixa = t.numerobanco;
  f.dinheiro = t.dinheiro.formatKept();
  f.comissao = t.comissao.formatKept();

  // Three cases: a real code is shown with its name and leaves the enabled state untouched; a code
  // of blanks enables the box and leaves it empty, but still shows the name; an empty code enables
  // it and shows no name.
  if (!t.codigovendedor.trimmed().isEmpty()) {
    f.codigovendedor = t.codigovendedor;
    r.label14 = t.vendedor;
  } else {
    r.vendedorhabilitado = true;
    r.label14 = t.codigovendedor.isEmpty() ? QString() : t.vendedor;
  }
  f.cheque = t.cheque.formatKept();
  f.numerocheque = t.numerocheque;
  f.bompara = textodata(t.bompara);
  f.bancocheque = t.banco;
  f.numerobanco = t.numerobanco;
  f.carteira = t.carteira;
  f.contacorrente = t.contacorrente;
  f.numeronota = t.numeronota;

  if (t.finalidade.isEmpty()) {
    r.finalidadeindice = 0;
  } else {
    const qsizetype i = finalidades().indexOf(t.finalidade);
    // A purpose not in the list falls to the last entry, index 10 of the eleven.
    r.finalidadeindice = int(i < 0 ? finalidades().size() - 1 : i);
  }
  return r;
}

// --- Numbering -----------------------------------------------------------------------

QString proximocodigo(const db::Connection& bnc, const db::SqlCondition& filtro) {
  db::Transaction tr(bnc.database());
  const qint64 n = db::next_number(bnc, QStringLiteral("CONTAS A RECEBER"), QStringLiteral("CODIGO"), filtro, db::Codes::AnyWidth);
  // Nothing done in this transaction is kept: the code is an offer for the form, not a
  // reservation.
  tr.rollback();
  // Pads but does not cut: 42 gives 00042, while 123456 keeps its six digits.
  return QString::number(n).rightJustified(5, u'0');
}

// Needs an open transaction on bnc1's database. The key holds the bank alone, in lower case, so
// spellings that differ in case share one turn and all the wallets of a bank wait for each other.
void vezdonossonumero(const db::Connection& bnc1, const QString& banco) {
  db::lockUntilCommit(bnc1.database(), QStringLiteral("mestre.carteiras.nosso numero.") + banco.toLower());
}

NossoNumero geranossonumero(const db::Connection& bnc1, const db::Connection& bnc, const QString& banco,
                            const QString& carteira, const db::SqlCondition& filtro) {
  using Falha = NossoNumero::Falha;
  // Both refusals come before the transaction, so an incomplete form takes no lock.
  if (banco.isEmpty()) return {Falha::SemBanco, {}};
  if (carteira.isEmpty()) return {Falha::SemCarteira, {}};
  db::Transaction tr(bnc1.database());
  // Must come before the SELECT: two stations that read the counter first and locked afterwards
  // could both start from the same value.
  vezdonossonumero(bnc1, banco);
  const db::RecordSet rs = bnc1.query(
      QStringLiteral("SELECT [__chave] AS chave, [nosso numero] FROM CARTEIRAS WHERE BANCO = ? AND CARTEIRAS = ?") + filtro.sql +
          QStringLiteral(" ORDER BY [__chave] LIMIT 1"),
      db::Params{banco, carteira} + filtro.params);
  if (rs.count() == 0) return {Falha::NaoCadastrado, {}};
  const auto oito = [](qint64 n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); };
  // A counter of 41 gives 00000042. A wallet with a null counter starts at the seven-digit
  // 0000001; if a title already holds that, the loop goes on to 00000002, in eight digits.
  QString numero = rs[1].isNull() ? QStringLiteral("0000001") : oito(rs[1].toInt() + 1);
  // The same filter text is used here and on CARTEIRAS, so it may name only columns that both
  // tables have.
  const QString usado =
      QStringLiteral("SELECT 1 FROM [CONTAS A RECEBER] WHERE TITULO = ?") + filtro.sql + QStringLiteral(" LIMIT 1");
  while (bnc.query(usado, db::Params{numero} + filtro.params).count() > 0) numero = oito(numero.toLongLong() + 1);
  // Stores the number reached after the skipping, as an integer, so the next call does not test
  // the skipped ones again. The row is addressed by the key read under the lock.
  bnc1.execute(QStringLiteral("UPDATE CARTEIRAS SET [nosso numero] = ? WHERE [__chave] = ?"),
               {numero.toLongLong(), rs.value(0)});
  // Committed before the caller has put the number on a title, so one that is not used after all
  // leaves a gap in the sequence.
  tr.commit();
  return {Falha::Nenhuma, numero};
}

// --- The client's titles and a title's history --------------------------------------

std::vector<LinhaTitulo> titulosdocliente(const db::Connection& bnc, const QString& cliente, const db::SqlCondition& filtro) {
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT CODIGO, [DATA LANCAMENTO], [DATA VENCIMENTO], [VALOR DESTA PARCELA], VENDEDOR FROM [CONTAS A RECEBER] "
                     "WHERE [CODIGO CLIENTE] = ?") +
          filtro.sql + QStringLiteral(" ORDER BY id"),
      db::Params{cliente} + filtro.params);
  std::vector<LinhaTitulo> linhas;
  linhas.reserve(size_t(rs.count()));
  // A null instalment shows as empty and a stored zero as an amount; a Titulo could not tell them
  // apart, which is why the columns are read directly here.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    linhas.push_back({rs[0].text(),
                      {textodata(quando(rs[1])).toLower(), textodata(quando(rs[2])).toLower(),
                       rs[3].isNull() ? QString() : rs[3].toMoney().format(), rs[4].text().toLower()}});
  return linhas;
}

void mostrahistorico(db::DataControl& grade, const QString& codigo, const db::SqlCondition& filtro) {
  const QString sql = QStringLiteral(
      "SELECT historico, valortarifa, datavencimento AS vencimento, data FROM [historico contas] WHERE tipo = ?");
  // The empty code runs the same SELECT with tipo 0, so the grid keeps its columns; the filter is
  // left out there, and its values with it.
  if (codigo.isEmpty())
    grade.setRecordSource(sql, {0});
  else
    grade.setRecordSource(sql + QStringLiteral(" AND codigo = ?") + filtro.sql + QStringLiteral(" ORDER BY data"),
                          db::Params{1, codigo} + filtro.params);
  grade.refresh();
}

}  // namespace finance
