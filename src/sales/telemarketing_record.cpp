/*
 * Works on the marketing contact notes and the quotes sent to clients: it points screen lists at
 * the right rows, saves a contact note, stages rows for reports and registers the report
 * procedures. The report procedures share one way of turning two typed days into an SQL condition,
 * which fills the condition text and its parameter list together so that placeholders and values
 * stay in step. Some procedures only empty a work table and others only append to it, so a caller
 * must run the emptying one first to get a fresh report. Values that come from the user travel as
 * bound parameters, while column names are fixed texts in the code.
 */
#include "sales/telemarketing_record.h"

#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "common/dates.h"
#include "common/issuing_company.h"
#include "registers/register_values.h"

namespace sales {
namespace {

// The condition of the period on `coluna`, from the procedure's first two
// texts: a side that is no day is left open.
QString periodo(const db::ProcedureCall& call, const QString& coluna, db::Params& p) {
  // An always-true start lets each later condition, here and in the callers, be appended with its
  // own AND, even when both sides of the period are open.
  QString onde = QStringLiteral("1 = 1");
  for (int i = 0; i < 2; ++i) {
    const std::optional<QDate> d = diadigitado(call[i].text());
    if (!d) continue;
    // The end is exclusive at midnight of the following day, so the whole last day counts: from
    // the 5th to the 6th gives >= the 5th 00:00 and < the 7th 00:00.
    onde += QStringLiteral(" AND ") + coluna + (i == 0 ? QStringLiteral(" >= ?") : QStringLiteral(" < ?"));
    p << QDateTime(i == 0 ? *d : d->addDays(1), QTime(0, 0));
  }
  return onde;
}

// The notes staged for a schedule report: by the day of the call or the
// call-back day, in the period, of one contacter when `porquem`.
void agenda(db::ProcedureCall& call, const QString& coluna, bool porquem) {
  db::Params p;
  QString onde = periodo(call, coluna, p);
  if (porquem) {
    onde += QStringLiteral(" AND POR = ?");
    // The contacter is the third procedure parameter, so it may be read only for procedures
    // registered with it. Its value must follow those of the period, because placeholders are
    // filled in order.
    p << call[2].text();
  }
  // The same column list serves the INSERT and the SELECT, so values land in columns of the same
  // name whatever the physical order in either table.
  const QString c = db::columnList(db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("CONTATOS MARKETING")));
  call.connection().execute(QStringLiteral("DELETE FROM mestre2.[CONTATOS MARKETING]"));
  call.connection().execute(
      QStringLiteral("INSERT INTO mestre2.[CONTATOS MARKETING] (%1) SELECT %1 FROM mestre1.[CONTATOS MARKETING] WHERE %2")
          .arg(c, onde),
      p);
}

// The lines of the quotes sent in the period, by their final approval
// (nothing: all of them).
void saidas(db::ProcedureCall& call, std::optional<bool> aprovado) {
  db::Params p;
  QString onde = periodo(call, QStringLiteral("e.DATA"), p);
  if (aprovado) {
    // A quote with no final approval recorded counts as not approved, so it appears in the report
    // asked for with false.
    onde += QStringLiteral(" AND COALESCE(e.[APROVAÇÃO FINAL], FALSE) = ?");
    p << *aprovado;
  }
  // Rows are appended, one per product line, with the quote's own data repeated on each. A quote
  // without lines yields none, because of the inner join.
  call.connection().execute(
      QStringLiteral("INSERT INTO [RELATORIO DE SAIDAS] (ORCAMENTO, DATA, [CODIGO CLIENTE], CLIENTE, VENDEDOR, "
                     "[APROVAÇÃO FINAL], SERVICO, DESCRICAO, QUANTIDADE, SUBTOTAL) SELECT e.CODIGO, e.DATA, "
                     "e.[CODIGO CLIENTE], e.CLIENTE, e.VENDEDOR, e.[APROVAÇÃO FINAL], i.SERVICO, i.DESCRICAO, i.QUANTIDADE, "
                     "i.SUBTOTAL FROM [ORCAMENTOS ENVIADOS] e JOIN [XPRODUTOS ORC AVULSO] i ON i.ORCAMENTO = e.CODIGO "
                     "WHERE %1")
          .arg(onde),
      p);
}

}  // namespace

// Text that can't be read and a date that isn't valid both give no value, which the period
// condition takes as an open side. Any time of day is dropped.
std::optional<QDate> diadigitado(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d || !d->date().isValid()) return std::nullopt;
  return d->date();
}

// Pads a numeric code with zeros to five digits: " 42 " becomes "00042". Longer numbers are not
// cut, and empty, non-numeric or negative text comes back as it was given.
QString codigocinco(const QString& texto) {
  bool numero = false;
  const qlonglong n = texto.trimmed().toLongLong(&numero);
  if (!numero || n < 0) return texto;
  return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// No value means that the client wasn't found. A client without a telephone is still returned,
// with both telephone fields empty; with several, LIMIT 1 without an order takes whichever row
// comes first.
std::optional<ClienteContato> leclientecontato(const db::Connection& bnc, const QString& codigo) {
  const std::optional<registers::Cliente> c = registers::lecliente(bnc, codigo);
  if (!c) return std::nullopt;
  ClienteContato r{c->cliente, c->responsavel, {}, {}};
  const db::RecordSet fones = bnc.query(
      QStringLiteral("SELECT TELEFONE, DDD FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"), {codigo});
  if (fones.count() > 0) {
    r.telefone = fones[0].text();
    r.ddd = fones[1].text();
  }
  return r;
}

void listareceberaberto(db::DataControl& lista, const QString& codigo) {
  // The company filter's text is glued on right after PAGO = FALSE, so it has to bring its own
  // AND, and its parameters must come after the client code.
  const db::SqlCondition f = common::empresa().filtrovarias();
  lista.setRecordSource(QStringLiteral("SELECT * FROM [CONTAS A RECEBER] WHERE [CODIGO CLIENTE] = ? AND PAGO = FALSE%1 "
                                       "ORDER BY [DATA VENCIMENTO] DESC")
                            .arg(f.sql),
                        db::Params{codigo} + f.params);
  lista.refresh();
}

void listanotascliente(db::DataControl& lista, const QString& codigo) {
  lista.setRecordSource(
      QStringLiteral("SELECT * FROM [CONTATOS MARKETING] WHERE CODIGO = ? ORDER BY [CONTATADO EM] DESC"), {codigo});
  lista.refresh();
}

bool gravanotacontato(const db::Connection& bnc, const NotaContato& n, registers::ContatoDoDia modo) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs;
  // Leaving here skips the commit, so a false result means that the note was not saved.
  if (!registers::abrecontatododia(rs, bnc, n.codigo, n.cliente, n.contatadoem, modo)) return false;
  // Fields are set by position, so these numbers depend on the column order of the record set
  // opened above.
  rs.set(3, n.por);
  // An invalid call-back day is stored as null, meaning that no return call is set.
  rs.set(4, n.voltar.isValid() ? QVariant(n.voltar) : QVariant());
  rs.set(5, n.pessoa);
  rs.set(6, n.obs);
  rs.update();
  tx.commit();
  return true;
}

void listaenviados(db::DataControl& orcamentos, db::DataControl& topicos, int periodo, bool docliente,
                   const QString& cliente, const QDate& hoje) {
  // An index outside the table of periods leaves both lists as they were.
  if (periodo < 0 || periodo >= int(std::size(kPeriodosEnviados))) return;
  QStringList condicoes;
  db::Params valores;
  // A negative number of days means no date limit. With 7, on the 20th, the list starts at the
  // 13th 00:00; with 0 it starts today at midnight.
  if (const int dias = kPeriodosEnviados[periodo].dias; dias >= 0) {
    condicoes << QStringLiteral("DATA >= ?");
    valores.push_back(QDateTime(hoje.addDays(-dias), QTime(0, 0)));
  }
  if (docliente) {
    condicoes << QStringLiteral("[CODIGO CLIENTE] = ?");
    valores.push_back(cliente);
  }
  const QString onde = condicoes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  const QString ordem = QStringLiteral(" ORDER BY DATA");
  // Both tables get the same condition and values, so each must have the DATA and [CODIGO CLIENTE]
  // columns.
  topicos.setRecordSource(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS]") + onde + ordem, valores);
  orcamentos.setRecordSource(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS]") + onde + ordem, valores);
  topicos.refresh();
  orcamentos.refresh();
}

// Splits by fixed positions: "0012307B" gives "00123", "07" and "B". A shorter code leaves the
// missing parts empty, so the first part must already be padded to five digits.
CodigoEnviado partesdocodigo(const QString& codigo) {
  return {codigo.left(5), codigo.mid(5, 2), codigo.mid(7)};
}

void encenaenviados(const db::Connection& bnc3, const db::Connection& bnc7, const FiltroEnviados& filtro) {
  const QString dia = filtro.poraprovacao ? QStringLiteral("[DATA DA APROVACAO]") : QStringLiteral("DATA");
  QString onde = dia + QStringLiteral(" >= ? AND ") + dia + QStringLiteral(" <= ?");
  db::Params p{QDateTime(filtro.inicio, QTime(0, 0)), QDateTime(filtro.fim, QTime(23, 59))};
  if (!filtro.vendedor.isEmpty()) {
    onde += QStringLiteral(" AND VENDEDOR = ?");
    p << filtro.vendedor;
  }
  if (!filtro.obs.isEmpty()) {
    // The wildcards are joined in SQL around the bound value, so the text is found anywhere in
    // OBS.
    onde += QStringLiteral(" AND OBS LIKE '%' || ? || '%'");
    p << db::escapeLike(filtro.obs);
  }
  if (filtro.aprovacaofinal != FiltroEnviados::Final::Todos) {
    onde += QStringLiteral(" AND [APROVAÇÃO FINAL] = ?");
    p << (filtro.aprovacaofinal == FiltroEnviados::Final::Sim);
  }
  if (!filtro.finalidade.isEmpty()) {
    onde += QStringLiteral(" AND finalidade = ?");
    p << filtro.finalidade;
  }
  const QString colunas = QStringLiteral(
      "CODIGO, DATA, [CODIGO CLIENTE], CLIENTE, [VALOR TOTAL], VENDEDOR, [PREVISÃO DE FECHAMENTO], TELEFONE, OBS, "
      "APROVADO, [POSIÇÃO]");
  const QString resto = QStringLiteral("finalidade, [nota servicos], [nota produtos], comissao");
  db::Transaction tx(bnc3.database());
  bnc3.execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS]"));
  // The total goes to one of two columns: 500 with approval 'S' gives 500 and 0, with 'N' or null
  // 0 and 500. Any other approval value leaves both null. The three texts are passed in a single
  // arg call, which replaces them in one pass, so the percent signs inside the condition are not
  // read as markers.
  bnc7.execute(QStringLiteral("INSERT INTO mestre2.[ORCAMENTOS ENVIADOS] (%1, TTAPROVADO, NAPROVADO, %2) SELECT %1, "
                              "CASE WHEN UPPER(aprovado) = 'S' THEN [VALOR TOTAL] WHEN aprovado IS NULL OR "
                              "UPPER(aprovado) = 'N' THEN 0 END, CASE WHEN UPPER(aprovado) = 'S' THEN 0 WHEN aprovado "
                              "IS NULL OR UPPER(aprovado) = 'N' THEN [VALOR TOTAL] END, %2 "
                              "FROM [ORCAMENTOS ENVIADOS] WHERE %3")
                   .arg(colunas, resto, onde),
               p);
  tx.commit();
}

void registraprocedimentostelemarketing(db::ProcedureRegistry& r) {
  const db::ProcedureParam inicio{QStringLiteral("@inicio"), db::ColumnType::Text, 10};
  const db::ProcedureParam fim{QStringLiteral("@fim"), db::ColumnType::Text, 10};
  const db::ProcedureParam quem{QStringLiteral("@contatante"), db::ColumnType::Text, 80};
  const struct {
    const char* nome;
    const char* coluna;
    bool porquem;
  } agendas[] = {{"exportamarketing", "[CONTATADO EM]", false},
                 {"exportamarketing1", "[CONTATADO EM]", true},
                 {"exportamarketing3", "[VOLTAR A LIGAR EM]", false},
                 {"exportamarketing2", "[VOLTAR A LIGAR EM]", true}};
  for (const auto& a : agendas) {
    std::vector<db::ProcedureParam> params{inicio, fim};
    // The contacter must stay third, after the two days, since the handler reads it by that
    // position.
    if (a.porquem) params.push_back(quem);
    const QString coluna = QString::fromUtf8(a.coluna);
    const bool porquem = a.porquem;
    // The handler runs after this function has returned, so it captures copies of the column and
    // the flag, not references to the loop's variables.
    r.add(QStringLiteral("mestre1"), QString::fromLatin1(a.nome), params,
          [coluna, porquem](db::ProcedureCall& call) { agenda(call, coluna, porquem); });
  }

  const QString orcamentos = QStringLiteral("ORCAMENTOS");
  r.add(orcamentos, QStringLiteral("EXCLUI_RELATORIO_SAIDAS"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM [RELATORIO DE SAIDAS]"));
  });
  const struct {
    const char* nome;
    std::optional<bool> aprovado;
  } relatorios[] = {{"RELATORIO_DE_SAIDAS", true}, {"RELATORIO_DE_SAIDAS1", false}, {"RELATORIO_DE_SAIDAS2", std::nullopt}};
  for (const auto& s : relatorios) {
    const std::optional<bool> aprovado = s.aprovado;
    r.add(orcamentos, QString::fromLatin1(s.nome), {inicio, fim},
          [aprovado](db::ProcedureCall& call) { saidas(call, aprovado); });
  }
  r.add(orcamentos, QStringLiteral("LIMPA_TOTAL_SAIDAS"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM [TOTAL SAIDAS]")); });
  r.add(orcamentos, QStringLiteral("TOTALIZA_SAIDAS_MATERIAIS"), {inicio, fim}, [](db::ProcedureCall& call) {
    db::Params p;
    const QString onde = periodo(call, QStringLiteral("e.DATA"), p);
    // Grouping is by SERVICO alone, so MAX picks one description where the lines differ. Two lines
    // of a service with quantities 2 and 3 and subtotals 20 and 30 become one row with 5 and 50.
    // Rows are added to those already in the table.
    call.connection().execute(
        QStringLiteral("INSERT INTO [TOTAL SAIDAS] (SERVICO, DESCRICAO, QUANTIDADE, VALOR) SELECT i.SERVICO, "
                       "MAX(i.DESCRICAO), SUM(i.QUANTIDADE), SUM(i.SUBTOTAL) FROM [ORCAMENTOS ENVIADOS] e JOIN "
                       "[XPRODUTOS ORC AVULSO] i ON i.ORCAMENTO = e.CODIGO WHERE %1 GROUP BY i.SERVICO")
            .arg(onde),
        p);
  });
}

// Builds a report formula assignment to peri; the days are shown just as typed, without being
// checked, and textLiteral turns the whole sentence into one formula text.
QString periododorelatorio(const QString& inicio, const QString& fim) {
  return QStringLiteral("peri =") +
         report::textLiteral(QStringLiteral("Inicio.: ") + inicio + QStringLiteral(" Final.: ") + fim);
}

}  // namespace sales
