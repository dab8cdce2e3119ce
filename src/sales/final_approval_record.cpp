/*
 * Saves a quote's final approval in two stages. The typed instalment rows are first checked into a
 * list of `Parcela` with no database access. One transaction then takes the turns, writes the
 * receivables, marks the approval on the quote, its log row and its order, and files the billing
 * notice. An empty list is how later steps know that the purpose takes no instalments. The order
 * of the turns matters: the quote's first, then the instalment codes', then the portfolio
 * counter's, and the counter is read only after its turn is held.
 */
#include "sales/final_approval_record.h"

#include <optional>
#include <vector>

#include "common/issuing_company.h"
#include "common/dates.h"
#include "finance/receivable_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/listed_row.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/amount_boxes.h"
#include "sales/approval_followup.h"
#include "sales/cash_posting_record.h"
#include "sales/quote_boxes.h"

namespace sales {
namespace {

// Wraps an amount so that it can travel in a `db::Params` list.
QVariant dinheiro(db::Money v) { return QVariant::fromValue(v); }
// The amount a box holds, 0 when none.
db::Money valorde(const QString& texto) { return db::Money::fromDouble(valortexto(texto)); }

// Blank and unreadable text both give nullopt, so callers treat them alike as a row without a due
// date. Any time of day is dropped.
std::optional<QDate> datadigitada(const QString& texto) {
  if (texto.trimmed().isEmpty()) return std::nullopt;
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d || !d->isValid()) return std::nullopt;
  return d->date();
}

// An instalment that passed the checks, ready to be written.
struct Parcela {
  int numero = 0;  // 1 to 4
  QDate vencimento;
  db::Money valor;
};

// The number of instalments the commission is shared by: the last row with
// a value above 0 when there is a commission, otherwise 1.
int divisorcomissao(const AprovacaoFinal& a) {
  if (valortexto(a.comissao) <= 0) return 1;
  int n = 1;
  // Counts by position, not by how many rows are filled: values 100, 0, 50, 0 give 3, so a
  // commission of 90 is shared as 30.
  for (int i = 0; i < 4; ++i)
    if (valortexto(a.parcelas[size_t(i)].valor) > 0) n = i + 1;
  return n;
}

}  // namespace

QString codigoparcela(const QString& orcamento, int numero) {
  // Instalment 2 ends in "/002". The number is the panel row's, so saving the same row again gives
  // the same code, and the search for a paid or replaceable receivable depends on that.
  return orcamento + QLatin1Char('/') + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
}

QString proximonossonumero(const QVariant& contador) {
  if (db::isNull(contador)) return QStringLiteral("0000001");
  // Eight digits is a minimum width: a counter of 41 gives "00000042", while 99999999 gives the
  // nine digits "100000000".
  return QStringLiteral("%1").arg(db::toInteger(contador) + 1, 8, 10, QLatin1Char('0'));
}

ResultadoAprovacao gravaaprovacaofinal(db::ConnectionSet& conexoes, const AprovacaoFinal& a) {
  ResultadoAprovacao r;
  std::vector<Parcela> parcelas;
  if (finalidadeparcelas(a.posicao)) {
    db::Money soma;
    for (const ParcelaDigitada& p : a.parcelas) soma += valorde(p.valor);
    // Only a shortfall is refused. With a total of 100, rows of 60 and 30 stop here, while 60 and
    // 50 go on.
    if (valorde(a.total) > soma) {
      r.falha = ResultadoAprovacao::SomaMenor;
      return r;
    }
    // Tested ahead of the loop, which would otherwise stop at the first row and leave the approval
    // to go through with no receivable at all.
    if (!datadigitada(a.parcelas[0].vencimento)) {
      r.falha = ResultadoAprovacao::SemVencimento;
      return r;
    }
    for (int i = 0; i < 4; ++i) {
      const ParcelaDigitada& p = a.parcelas[size_t(i)];
      // A disabled row is passed over without ending the list, and the rows after it keep their
      // own numbers: rows 0 and 2 become instalments 1 and 3.
      if (!p.habilitada) continue;
      // The instalments end at the first row without a due date.
      const std::optional<QDate> vencimento = datadigitada(p.vencimento);
      if (!vencimento) break;
      // The text itself is tested because `valorde` turns a missing amount into 0, which would be
      // reported as ValorZero instead of ValorNulo.
      if (p.valor.trimmed().isEmpty() || !registers::numerocaixa(p.valor.trimmed())) {
        r.falha = ResultadoAprovacao::ValorNulo;
        r.linha = i;
        return r;
      }
      const db::Money valor = valorde(p.valor);
      if (valor == db::Money()) {
        r.falha = ResultadoAprovacao::ValorZero;
        r.linha = i;
        return r;
      }
      parcelas.push_back({i + 1, *vencimento, valor});
    }
  }

  const db::Connection& bnc = conexoes.get(QStringLiteral("BNC"));
  const db::Connection& bnc1 = conexoes.get(QStringLiteral("BNC1"));
  const db::Connection& bnc4 = conexoes.get(QStringLiteral("BNC4"));
  const db::Connection& bnc7 = conexoes.get(QStringLiteral("BNC7"));
  // The refusals from here on all return before the first INSERT, UPDATE or DELETE below, and
  // without reaching the commit.
  db::Transaction tx(bnc.database());
  // Stations approving one quote take its turn, before any portfolio's:
  // the later approval replaces the earlier one's instalments as it would
  // one after the other, whichever bank each numbers its slips from.
  travaenviado(bnc7, a.orcamento);

  // Read after the quote's turn is taken, so an approval that had to wait sees the purpose as it
  // stands now. A quote with no stored purpose compares as empty text.
  if (!parcelas.empty() &&
      finalidadeenviado(bnc7, a.orcamento).value_or(QString()).compare(kRecebidoPeloOrcamento, Qt::CaseInsensitive) == 0) {
    r.falha = ResultadoAprovacao::JaRecebido;
    return r;
  }
  if (!parcelas.empty()) {
    bool numero = false;
    // The register's code is the part before the first dash: "12-Loja" gives 12. An empty or
    // non-numeric entry leaves `numero` false and is refused below, so instalments cannot be saved
    // without a register.
    const int caixa = a.caixa.section(QLatin1Char('-'), 0, 0).trimmed().toInt(&numero);
    db::RecordSet registro;
    if (numero)
      registro = bnc.query(QStringLiteral("SELECT Banco, conta FROM CAIXAS WHERE codigo = ? ORDER BY codigo LIMIT 1"), {caixa});
    if (!numero || registro.eof()) {
      r.falha = ResultadoAprovacao::SemNossoNumero;
      return r;
    }
    const QString banco = db::toText(registro.value(0));
    const QVariant conta = registro.value(1);
    // The instalments' own turns, which every road writing a receivable
    // takes before it looks the code up, then the portfolio's counter, one
    // station at a time from here to the commit (as a note's instalments
    // take them).
    QStringList codigos;
    // Holds the codes of all the instalments to be written, so that their turns are taken in one
    // call before the loop.
    for (const Parcela& p : parcelas) codigos << codigoparcela(a.orcamento, p.numero);
    finance::vezdoreceber(bnc, a.cnpj, codigos);
    // Must come before the portfolio is read: two stations reading the counter first would both
    // start from the same number.
    finance::vezdonossonumero(bnc1, banco);
    // The company in hand's wallet: each company numbers its slips apart.
    const db::SqlCondition f = common::empresa().filtrovarias();
    // The values bind in the order of the text, the bank first and then the company filter's. If
    // several portfolios match, the one with the lowest key is used.
    const db::RecordSet carteira = bnc1.query(
        QStringLiteral("SELECT [__chave] AS chave, CARTEIRAS, [nosso numero] FROM CARTEIRAS WHERE BANCO = ? AND gerar = TRUE%1 "
                       "ORDER BY [__chave] LIMIT 1")
            .arg(f.sql),
        db::Params{banco} + f.params);
    if (carteira.eof()) {
      r.falha = ResultadoAprovacao::SemCarteira;
      return r;
    }
    const QVariant chavecarteira = carteira.value(0);
    const QString codigocarteira = db::isNull(carteira.value(1)) ? QStringLiteral("0") : db::toText(carteira.value(1));
    // Null for a portfolio that has never numbered a slip. The loop carries it forward in memory,
    // so the portfolio is not read again for each instalment.
    QVariant contador = carteira.value(2);

    const db::Money comissao = valorde(a.comissao) / divisorcomissao(a);
    for (const Parcela& p : parcelas) {
      const QString codigo = codigoparcela(a.orcamento, p.numero);
      // An instalment the client has paid already is kept as it stands: its
      // payment, amount and our-number are history, not to be billed again.
      // It is read locked, as every settlement locks the title it settles:
      // one settled on another station meanwhile is seen paid here.
      const db::Params chave = db::Params{a.orcamento, codigo} + a.filtrocnpj.params;
      const db::RecordSet instalada = bnc.query(
          QStringLiteral("SELECT PAGO, [DATA DO PAGAMENTO] FROM [CONTAS A RECEBER] WHERE pedido = ? AND CODIGO = ?") +
              a.filtrocnpj.sql + QStringLiteral(" ORDER BY id FOR UPDATE"),
          chave);
      bool paga = false;
      // One row with the paid flag set or a payment date is enough to count the instalment as
      // paid; a null flag alone does not.
      for (int i = 0; i < instalada.count(); ++i)
        paga = paga || (!db::isNull(instalada.valueAt(i, 0)) && db::toFlag(instalada.valueAt(i, 0))) ||
               !db::isNull(instalada.valueAt(i, 1));
      if (paga) {
        r.pagas << codigo;
        // Leaves before the counter moves, so a paid instalment uses up no our-number.
        continue;
      }
      // Clears the open receivable of the same code, so that the insert below replaces it instead
      // of adding a second one. On a first approval it finds nothing to delete.
      bnc.execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE pedido = ? AND CODIGO = ? AND ") + finance::TituloAberto +
                      a.filtrocnpj.sql,
                  chave);
      const QString titulo = proximonossonumero(contador);
      // The slip carries the padded text and the portfolio stores the plain number: from 41, the
      // title is "00000042" and the counter 42, and the next instalment gets "00000043".
      contador = titulo.toLongLong();
      bnc1.execute(QStringLiteral("UPDATE CARTEIRAS SET [nosso numero] = ? WHERE [__chave] = ?"), {contador, chavecarteira});

      // Names and values are matched by position with `valores` below, so a column added, removed
      // or moved here needs the same change there.
      QStringList colunas{QStringLiteral("CODIGO"),
                          QStringLiteral("DATA LANCAMENTO"),
                          QStringLiteral("DATA EMISSAO"),
                          QStringLiteral("DATA VENCIMENTO"),
                          QStringLiteral("CODIGO CLIENTE"),
                          QStringLiteral("TITULO"),
                          QStringLiteral("CENTRO DE CUSTO"),
                          QStringLiteral("TOTAL DA NOTA"),
                          QStringLiteral("VALOR DESTA PARCELA"),
                          QStringLiteral("VALOR DESCONTO"),
                          QStringLiteral("VALOR DA MORA"),
                          QStringLiteral("TOTAL DA MORA"),
                          QStringLiteral("VALOR DA MULTA"),
                          QStringLiteral("VALOR TOTAL A PAGAR"),
                          QStringLiteral("PAGO"),
                          QStringLiteral("VENCIDO"),
                          QStringLiteral("ATRASOS EM DIAS"),
                          QStringLiteral("NUMERO DO BANCO"),
                          QStringLiteral("CONTA"),
                          QStringLiteral("COMISSAO"),
                          QStringLiteral("NOME CLIENTE"),
                          QStringLiteral("CODIGO DO VENDEDOR"),
                          QStringLiteral("NUMERO DA NOTA"),
                          QStringLiteral("observacoes"),
                          QStringLiteral("cnpj"),
                          QStringLiteral("CARTEIRA"),
                          QStringLiteral("perCs"),
                          QStringLiteral("perCp"),
                          QStringLiteral("vals"),
                          QStringLiteral("valp"),
                          QStringLiteral("VALNP"),
                          QStringLiteral("VALNS"),
                          QStringLiteral("finalidade"),
                          QStringLiteral("mediadesc"),
                          QStringLiteral("pedido"),
                          QStringLiteral("PARCIAL"),
                          QStringLiteral("saldo empresa")};
      // The discount, late charges and fine start at 0, so the total to pay equals the
      // instalment's value. The instalment code also fills the note number, and the quote code
      // goes into `pedido`, where the paid check and the delete look for it.
      db::Params valores{codigo,
                         a.agora,
                         a.agora,
                         QDateTime(p.vencimento, QTime(0, 0)),
                         a.cliente.left(5),
                         titulo,
                         QString(),
                         dinheiro(valorde(a.total)),
                         dinheiro(p.valor),
                         dinheiro(db::Money()),
                         dinheiro(db::Money()),
                         dinheiro(db::Money()),
                         dinheiro(db::Money()),
                         dinheiro(p.valor),
                         false,
                         false,
                         0,
                         banco,
                         conta,
                         dinheiro(comissao),
                         a.nomecliente,
                         a.vendedor,
                         codigo,
                         a.pedidocliente,
                         a.cnpj,
                         codigocarteira,
                         a.percentualservicos,
                         a.percentualprodutos,
                         dinheiro(valorde(a.comissaoservicos)),
                         dinheiro(valorde(a.comissaoprodutos)),
                         dinheiro(a.liquidoprodutos),
                         dinheiro(a.liquidoservicos),
                         a.finalidade,
                         valortexto(a.mediadesc),
                         a.orcamento,
                         false,
                         a.saldoempresa ? 1 : 0};
      // Name and value are appended together to keep the two lists in step.
      if (!a.caixa.isEmpty()) {
        colunas << QStringLiteral("CAIXA");
        valores << a.caixa.section(QLatin1Char('-'), 0, 0).trimmed();
      }
      QStringList marcas;
      // Counted from the finished column list, so the markers include CAIXA when it was added.
      for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
      // The outer brackets of the pattern close the first and last names, and the separator
      // supplies those in between, as in [CODIGO], [DATA LANCAMENTO].
      bnc.execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] ([%1]) VALUES (%2)")
                      .arg(colunas.join(QStringLiteral("], [")), marcas.join(QStringLiteral(", "))),
                  valores);
      r.titulos << titulo;
    }
  }

  const QDateTime finalizacao(a.datafinalizacao, QTime(0, 0));
  // These marks are written for every purpose, with or without instalments. The quote is found by
  // its own code, but the log row and the order by the order code, which may carry another year.
  bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [data ultima alteracao] = NOW() WHERE ORCAMENTO = ?"),
               {a.orcamento});
  bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [data aprovacao final] = ?, [APROVAÇÃO FINAL] = TRUE, "
                              "finalidade = ?, comissao = ? WHERE codigo = ?"),
               {finalizacao, a.finalidade, dinheiro(valorde(a.comissao)), a.ordem});
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET [data aprovacao final] = ? WHERE [NUMERO RETIRADA] = ?"), {finalizacao, a.ordem});

  if (finalidadenota(a.posicao)) {
    // Only an entry of tipo 0 is reused; the quote's entries in the other lists are left alone.
    const QVariant chave = bnc7.scalar(
        QStringLiteral("SELECT [__chave] FROM [FATURAR ESTES] WHERE orcamento = ? AND tipo = 0 ORDER BY [__chave] LIMIT 1"),
        {a.orcamento});
    // The notice is the company in hand's, which is to bill the quote.
    const db::Params linha{false, a.agora, a.usuario, a.cliente, a.vendedor, common::empresa().cnpjempresa};
    // Both statements start with the values of `linha`, so their first six columns must stay in
    // its order. Approving again updates the entry found and sets `faturado` back to false, which
    // puts the quote up for billing again.
    if (db::isNull(chave))
      bnc7.execute(
          QStringLiteral("INSERT INTO [FATURAR ESTES] (faturado, dataaviso, [avisado por], cliente, vendedor, cnpj, orcamento, "
                         "tipo) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
          linha + db::Params{a.orcamento});
    else
      bnc7.execute(QStringLiteral("UPDATE [FATURAR ESTES] SET faturado = ?, dataaviso = ?, [avisado por] = ?, cliente = ?, "
                                  "vendedor = ?, cnpj = ?, orcamento = ?, tipo = 0 WHERE [__chave] = ?"),
                   linha + db::Params{a.orcamento, chave});
  }
  // Receivables, counter, approval marks and notice take effect together here.
  tx.commit();
  return r;
}

// --- The worklists of [FATURAR ESTES] ------------------------------------------

void passaparatopicos(const db::Connection& bnc7, const QString& orcamento) {
  // The values bind as new tipo, quote, old tipo. Entries of tipo 0, the billing notices written
  // above, are not touched.
  bnc7.execute(QStringLiteral("UPDATE [FATURAR ESTES] SET tipo = ? WHERE orcamento = ? AND tipo = ?"), {2, orcamento, 1});
}

// Deletes by the key the list was loaded with, not by quote, so other entries of the same quote
// stay.
void baixaentrada(const db::Connection& bnc7, const QVariant& chave) {
  db::deleteListedRow(bnc7, QStringLiteral("FATURAR ESTES"), chave);
}

}  // namespace sales
