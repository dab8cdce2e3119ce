/*
 * Lists receivables or payables and settles a chosen one, with one set of functions serving both
 * modes through a table of column names. The list functions each build a condition and its values
 * and hand them to lista(), which adds the SELECT and the headings. For settling, caixadabaixa and
 * localizaconta turn what the user picked into a register and an account, and liquidaconta then
 * reads the row again under a lock, compares it with the list's reading, and writes and posts in
 * one transaction. Its result feeds the message functions, and comoestaagora turns an accepted
 * change into the account for a second call.
 */
#include "finance/settlement_record.h"

#include <cmath>

#include "common/dates.h"
#include "common/every_company.h"
#include "common/save_conflict.h"
#include "finance/cash_registers_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/named_undo.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"

namespace finance {

// There is no error value: an empty or unknown option falls to payables.
ModoBaixa modobaixa(const QString& opcaoform) {
  return opcaoform == QLatin1String("1") ? ModoBaixa::Receber : ModoBaixa::Pagar;
}

int tipodomodo(ModoBaixa modo) { return modo == ModoBaixa::Receber ? 1 : 2; }

namespace {

// What the mode's table calls its columns.
struct Tabela {
  const char* nome;
  const char* nomeparte;
  const char* codigoparte;
  const char* mora;
  const char* dinheiro;
};
// These names are pasted into the SQL as text, since a column or table name cannot be a bound
// value; what the user types is bound through placeholders instead. Both tables are static, so the
// returned reference stays good after the call.
const Tabela& tabela(ModoBaixa modo) {
  static const Tabela receber{"[CONTAS A RECEBER]", "[NOME CLIENTE]", "[CODIGO CLIENTE]", "[TOTAL DA MORA]",
                              "[VALOR EM DINHEIRO]"};
  static const Tabela pagar{"[CONTAS PAGAR]", "[NOME DO CEDENTE]", "[CODIGO DO CEDENTE]", "[VALOR DA MORA]",
                            "[VALOR PAGO EM DINHEIRO]"};
  return modo == ModoBaixa::Receber ? receber : pagar;
}

// The row's own key: the receivable's id, the payable's row key.
QString chavedaconta(ModoBaixa modo) { return modo == ModoBaixa::Receber ? QStringLiteral("id") : QStringLiteral("[__chave]"); }

// Keeps a null amount apart from zero. The settlement depends on it: a null total cannot be
// posted, while a total of 0 counts as posted with nothing to write.
std::optional<db::Money> dinheiro(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  return db::toMoney(v);
}

// The lists' ways of heading their columns 2 to 10.
enum class Lista { Todas, Filtro, ParteComPeriodo, ParteSemPeriodo, Periodo };

// Builds nine headings: the title, the party, the five of meio, the ninth column's and the party
// code's. Heading 0 therefore belongs to list column 2, and heading 8 to column 10. The texts must
// follow the column order of selecao().
QStringList titulos(ModoBaixa modo, Lista lista) {
  const QStringList meio{QStringLiteral("Dsc"), QStringLiteral("Mora"), QStringLiteral("Multa"), QStringLiteral("Valor"),
                         QStringLiteral("vencimento")};
  QString titulo = QStringLiteral("titulo"), parte, nono, codigo;
  if (modo == ModoBaixa::Receber) {
    parte = QStringLiteral("Cliente");
    nono = QStringLiteral("banco");
    switch (lista) {
      case Lista::Todas: titulo = QStringLiteral("Titulo"); codigo = QStringLiteral("CodCliente"); break;
      case Lista::Filtro:
      case Lista::ParteComPeriodo: codigo = QStringLiteral("codcliente"); break;
      case Lista::ParteSemPeriodo: codigo = QStringLiteral("Codcliente"); break;
      case Lista::Periodo: codigo = QStringLiteral("CodCliente"); break;
    }
  } else if (lista == Lista::Todas) {
    titulo = QStringLiteral("Titulo");
    parte = QStringLiteral("Cedente");
    nono = QStringLiteral("C. Custo");
    codigo = QStringLiteral("CodForn");
  } else if (lista == Lista::Filtro) {
    parte = QStringLiteral("Fornecedor");
    nono = QStringLiteral("cheque");
    codigo = QStringLiteral("Cedente");
  } else {
    parte = QStringLiteral("Cedente");
    nono = QStringLiteral("CENTRO DE CUSTO");
    codigo = QStringLiteral("CodForn");
  }
  return QStringList{titulo, parte} + meio + QStringList{nono, codigo};
}

// The eleven columns of the lists, and the mode's table.
QString selecao(ModoBaixa modo, Lista lista) {
  const Tabela& t = tabela(modo);
  // The ninth column's source must agree with its heading in titulos(): for payables, the cheque
  // number in the label list and the cost centre in the others.
  const char* nono = modo == ModoBaixa::Receber ? "[NUMERO DO BANCO]"
                     : lista == Lista::Filtro   ? "[NUMERO DO CHEQUE]"
                                                : "[CENTRO DE CUSTO]";
  // Callers read these columns by position, so a new one can only go at the end without moving the
  // others. The text ends in a space, ready for a condition that starts with WHERE.
  return QStringLiteral("SELECT PAGO, CODIGO, TITULO, %1, [VALOR DESCONTO], %2, [VALOR DA MULTA], [VALOR TOTAL A PAGAR], "
                        "[DATA VENCIMENTO], %3, %4, %6 AS linha FROM %5 ")
      .arg(QLatin1String(t.nomeparte), QLatin1String(t.mora), QLatin1String(nono), QLatin1String(t.codigoparte),
           QLatin1String(t.nome), chavedaconta(modo));
}

// The lists take every company's accounts.
ListaContas lista(const db::Connection& bnc, ModoBaixa modo, Lista l, const QString& condicao, const QVariantList& valores) {
  common::semfiltro(common::TodasEmpresas::ContasDaBaixa);
  return {bnc.query(selecao(modo, l) + condicao, valores), titulos(modo, l)};
}

// The party condition: by code when one is typed, else by a part of the
// name, which matches nothing when empty.
QString condicaoparte(ModoBaixa modo, const QString& codigo, const QString& nome, QVariantList& valores) {
  // The text and its value are added together, because placeholders are filled by position:
  // callers must append this text after whatever conditions have already put values in the list.
  const Tabela& t = tabela(modo);
  if (!codigo.isEmpty()) {
    valores << codigo;
    return QStringLiteral(" AND %1 = ?").arg(QLatin1String(t.codigoparte));
  }
  // Without this, an empty name would give LIKE '%%', which matches every account that has a party
  // name.
  if (nome.isEmpty()) return QStringLiteral(" AND 1 = 0");
  valores << db::escapeLike(nome);
  return QStringLiteral(" AND %1 LIKE '%' || ? || '%'").arg(QLatin1String(t.nomeparte));
}

// Adds its two values in the order of its two placeholders, the first day and then the last.
QString condicaoperiodo(const Periodo& p, QVariantList& valores) {
  valores << p.inicial.startOfDay() << p.final_.startOfDay();
  return QStringLiteral(" AND [DATA VENCIMENTO] >= ? AND [DATA VENCIMENTO] <= ?");
}

// No leading space here, as selecao() ends with one; the pieces that may follow, PorVencimento
// among them, bring their own.
const QString NaoPagas = QStringLiteral("WHERE PAGO = FALSE");
const QString PorVencimento = QStringLiteral(" ORDER BY [DATA VENCIMENTO]");

}  // namespace

ListaContas listavazia(const db::Connection& bnc, ModoBaixa modo) {
  return lista(bnc, modo, Lista::Todas, QStringLiteral("WHERE CODIGO IS NULL") + PorVencimento, {});
}

ListaContas listanaopagas(const db::Connection& bnc, ModoBaixa modo, int linhas, int desde) {
  // The code after the due date keeps the pages' order fixed; the index
  // of unpaid accounts by due date and code gives it without a sort.
  const QString ordem = PorVencimento + QStringLiteral(", CODIGO");
  // Without a page size the whole list comes back and desde is ignored. With linhas 50 and desde
  // 100, the query skips 100 rows and gives the 101st to the 150th.
  if (linhas <= 0) return lista(bnc, modo, Lista::Todas, NaoPagas + ordem, {});
  return lista(bnc, modo, Lista::Todas, NaoPagas + ordem + QStringLiteral(" LIMIT ? OFFSET ?"), {linhas, desde});
}

// The day runs from its midnight up to, but not including, the next one, so an account due at
// 15:00 today is listed and one due at 00:00 tomorrow is not.
ListaContas listavencendo(const db::Connection& bnc, ModoBaixa modo, const QDate& hoje) {
  return lista(bnc, modo, Lista::Todas, NaoPagas + QStringLiteral(" AND [DATA VENCIMENTO] >= ? AND [DATA VENCIMENTO] < ?") +
                                            PorVencimento,
               {hoje.startOfDay(), hoje.addDays(1).startOfDay()});
}

ListaContas listafiltro(const db::Connection& bnc, ModoBaixa modo, const QString& filtro) {
  return lista(bnc, modo, Lista::Filtro, QStringLiteral("WHERE filtro = ? ORDER BY [DATA VENCIMENTO] DESC"), {filtro});
}

ListaContas listaparte(const db::Connection& bnc, ModoBaixa modo, const QString& codigo, const QString& nome,
                       const std::optional<Periodo>& periodo) {
  QVariantList valores;
  QString condicao = NaoPagas;
  // The period comes before the party both in the text and in the values; swapping only one of the
  // two would bind dates to the party's placeholder.
  if (periodo) condicao += condicaoperiodo(*periodo, valores);
  condicao += condicaoparte(modo, codigo, nome, valores);
  return lista(bnc, modo, periodo ? Lista::ParteComPeriodo : Lista::ParteSemPeriodo, condicao + PorVencimento, valores);
}

ListaContas listaperiodo(const db::Connection& bnc, ModoBaixa modo, const QString& codigo, const Periodo& periodo) {
  QVariantList valores;
  QString condicao = NaoPagas + condicaoperiodo(periodo, valores);
  if (!codigo.isEmpty()) {
    condicao += QStringLiteral(" AND %1 = ?").arg(QLatin1String(tabela(modo).codigoparte));
    valores << codigo;
  }
  return lista(bnc, modo, Lista::Periodo, condicao + PorVencimento, valores);
}

QStringList filtrosemuso(const db::Connection& bnc, ModoBaixa modo) {
  // The labels of every company's accounts, which the lists show.
  common::semfiltro(common::TodasEmpresas::ContasDaBaixa);
  // The length test leaves out the empty labels that liquidaconta writes when it clears one, and
  // the grouping gives each label once.
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT filtro FROM %1 WHERE PAGO = FALSE AND filtro IS NOT NULL "
                                                    "AND LEN(filtro) > 0 GROUP BY filtro ORDER BY filtro")
                                         .arg(QLatin1String(tabela(modo).nome)));
  QStringList filtros;
  for (int i = 0; i < rs.count(); ++i) filtros << db::toText(rs.valueAt(i, 0));
  return filtros;
}

QString mensagembaixa(RecusaBaixa r) {
  switch (r) {
    case RecusaBaixa::Nenhuma: return {};
    case RecusaBaixa::DataInvalida: return QStringLiteral("Data Inválida!");
    case RecusaBaixa::SemDireito: return QStringLiteral("Você não esta autorizado a gravar!");
    case RecusaBaixa::CaixaInvalido: return QStringLiteral("Caixa não Cadastrado!!");
    case RecusaBaixa::SemCodigo: return QStringLiteral("Impossivel Baixar uma Conta sem Código");
    case RecusaBaixa::NaoLocalizada: return QStringLiteral("Conta Não Localizada!");
  }
  return {};
}

// Three cases give nothing, and the caller cannot tell them apart: an entry without a readable
// code, a code with no register within the filter, and a register that is not open.
std::optional<CaixaDaBaixa> caixadabaixa(const db::Connection& bnc, const QString& entrada, const db::SqlCondition& filtro) {
  const std::optional<qint64> codigo = codigocaixa(entrada);
  if (!codigo) return std::nullopt;
  const std::optional<Caixa> c = lecaixa(bnc, *codigo, filtro);
  if (!c || !c->aberto()) return std::nullopt;
  return CaixaDaBaixa{c->codigo, c->centrocusto.isEmpty() ? QStringLiteral("Sem Destino") : c->centrocusto};
}

std::optional<ContaDaBaixa> localizaconta(const db::Connection& bnc, ModoBaixa modo, const ContaMarcada& marcada,
                                          const db::SqlCondition& filtro) {
  // A date that cannot be read gives the same answer as an account that does not exist.
  const std::optional<QDateTime> vencimento = common::readDayMonthYear(marcada.vencimento);
  if (!vencimento) return std::nullopt;
  const Tabela& t = tabela(modo);
  // The filter's values go last because its text stands last in the WHERE clause.
  QVariantList valores{marcada.codigo, *vencimento};
  valores += filtro.params;
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT CODIGO, [DATA VENCIMENTO], TITULO, PAGO, %3 AS linha, [VALOR TOTAL A PAGAR] FROM %1 WHERE "
                     "CODIGO = ? AND [DATA VENCIMENTO] = ?%2")
          .arg(QLatin1String(t.nome), filtro.sql, chavedaconta(modo)),
      valores);
  if (rs.count() == 0) return std::nullopt;
  ContaDaBaixa c;
  c.codigo = db::toText(rs.valueAt(0, 0));
  c.vencimento = db::toDateTime(rs.valueAt(0, 1));
  c.titulo = db::toText(rs.valueAt(0, 2)).trimmed();
  // A null PAGO counts as unpaid, the same reading liquidaconta makes of the locked row.
  c.pago = !db::isNull(rs.valueAt(0, 3)) && db::toFlag(rs.valueAt(0, 3));
  c.linha = rs.valueAt(0, 4);
  c.total = dinheiro(rs.valueAt(0, 5));
  // The list's own key and total travel beside the ones just read. liquidaconta compares the
  // stored row with these listed values, so a change made between the listing and this reading is
  // noticed as well.
  c.linhalistada = marcada.linha;
  c.totallistado = marcada.total;
  return c;
}

// Rounds down rather than toward zero, which matters for early payments on due dates with a time.
// Due on the 10th at 00:00 and paid on the 15th: 432000 seconds, 5 days. Due on the 10th at 12:00
// and paid on the 8th: -2.5 days, stored as -3, where a plain conversion to int would give -2.
int atrasoemdias(const QDateTime& vencimento, const QDate& pagamento) {
  return int(std::floor(double(vencimento.secsTo(pagamento.startOfDay())) / 86400.0));
}

// Runs its checks first, on the locked row, and returns at the first one that stops it, with the
// matching field of the result set. Only the path that reaches tr.commit() sets gravada; the early
// returns leave the transaction uncommitted. Database errors come back in erro and descricao
// instead of being thrown.
ResultadoLiquidacao liquidaconta(const db::Connection& bnc, const db::Connection& bnc1, const LiquidacaoConta& l,
                                 const ContaDaBaixa& conta) {
  const Tabela& t = tabela(l.modo);
  const bool receber = l.modo == ModoBaixa::Receber;
  ResultadoLiquidacao res;
  // Tells the catch below where a failure happened: 10 covers the checks and the label, 20 the
  // update of the account, 30 the posting and 40 the commit. It must be moved on before each stage
  // starts.
  int passo = 10;
  try {
    db::Transaction tr(bnc.database());
    // Stations settling one account take turns on its rows: the first to
    // commit settles it, the others find it paid and post nothing. One
    // read paid already was released for settling again by its password.
    // The total and the name settled and posted are the ones stored now,
    // not those of the list's reading (a release password may be asked in
    // between).
    const db::RecordSet agora = bnc.query(
        QStringLiteral("SELECT PAGO, [VALOR TOTAL A PAGAR], %1, %4 AS linha, %5 AS estado FROM %2 WHERE CODIGO = ? AND "
                       "[DATA VENCIMENTO] = ?%3 FOR UPDATE")
            .arg(QLatin1String(t.nomeparte), QLatin1String(t.nome), l.filtro.sql, chavedaconta(l.modo), estadodotitulo()),
        QVariantList{conta.codigo, conta.vencimento} + l.filtro.params);
    const bool pagaagora = agora.count() > 0 && !db::isNull(agora.valueAt(0, 0)) && db::toFlag(agora.valueAt(0, 0));
    // Another row than the list showed: made anew under the code since.
    const auto outralinha = [&](const QVariant& linha) {
      // Only two known keys that differ make another row. When the list gave no key, or the stored
      // one is null, the row passes as the same.
      return !db::isNull(conta.linhalistada) && !db::isNull(linha) && db::toInteger(linha) != db::toInteger(conta.linhalistada);
    };
    // Filled for every outcome, so its presence alone does not signal a change; substituida and
    // totalagora do.
    res.totallistado = conta.totallistado;
    if (agora.count() == 0) {
      // Not under the due date read: moved since, made anew, or gone.
      const db::RecordSet outra = bnc.query(
          QStringLiteral("SELECT [DATA VENCIMENTO], %3 AS linha, [VALOR TOTAL A PAGAR] FROM %1 WHERE CODIGO = ?%2 "
                         "ORDER BY [DATA VENCIMENTO] LIMIT 1")
              .arg(QLatin1String(t.nome), l.filtro.sql, chavedaconta(l.modo)),
          QVariantList{conta.codigo} + l.filtro.params);
      // Say the list showed row 17. If the code now stands on row 25, the account was made anew;
      // if it is still row 17, only its due date moved; with no row at all, it was deleted. An
      // unknown key is taken as a moved date.
      if (outra.count() > 0 && outralinha(outra.valueAt(0, 1)))
        res.substituida = ContaAgora{outra.valueAt(0, 1), db::toDateTime(outra.valueAt(0, 0)), dinheiro(outra.valueAt(0, 2))};
      else if (outra.count() > 0)
        res.vencimento = db::toDateTime(outra.valueAt(0, 0));
      else
        res.excluida = true;
      return res;
    }
    // Same code and due date, but another row. A paid row skips this test and the next: it is
    // either reported as already settled below, or was released for settling again.
    if (!pagaagora && outralinha(agora.valueAt(0, 3))) {
      res.substituida = ContaAgora{agora.valueAt(0, 3), conta.vencimento, dinheiro(agora.valueAt(0, 1))};
      return res;
    }
    // A stored null differs from any listed total, so it stops here too. It is reported as a zero
    // amount, because totalagora has to hold a value for the callers to see that the total
    // changed.
    if (!pagaagora && conta.totallistado && dinheiro(agora.valueAt(0, 1)) != conta.totallistado) {
      res.totalagora = dinheiro(agora.valueAt(0, 1)).value_or(db::Money());
      return res;
    }
    // Paid now but not when localizaconta read it: somebody settled it in between. An account
    // already paid at that reading goes on, to be settled over its payment.
    if (pagaagora && !conta.pago) {
      res.jabaixada = true;
      // Who settled it: this station (its bank return, its account form)
      // or another one.
      const QString escritor = QString::fromLatin1(db::WriterColumn), quando = QString::fromLatin1(db::WrittenAtColumn);
      const db::Rows quem =
          bnc.database().select(bnc.catalog(),
                                QStringLiteral("SELECT [%1], [%2] FROM %3 WHERE CODIGO = ? AND [DATA VENCIMENTO] = ?%4 LIMIT 1")
                                    .arg(escritor, quando, QLatin1String(t.nome), l.filtro.sql),
                                QVariantList{conta.codigo, conta.vencimento} + l.filtro.params);
      if (quem.rowCount > 0) {
        res.baixadapor.writer = db::toText(quem.values.at(0));
        if (!db::isNull(quem.values.at(1))) res.baixadapor.writtenAt = db::toDateTime(quem.values.at(1));
        // The test for an empty writer keeps a row with no writer recorded from being taken as
        // this station's own.
        res.baixadapor.byThisStation = !res.baixadapor.writer.isEmpty() && res.baixadapor.writer == bnc.owner().writer();
      }
      return res;
    }
    // An account paid in part keeps its payment date and the money paid:
    // settling its whole total again would pay that part twice.
    if (estadodotitulo(agora.valueAt(0, 4)) == EstadoTitulo::Parcial) {
      res.emparte = true;
      return res;
    }
    // Total and name are taken from the locked row, not from conta, and null is kept apart from
    // empty: an empty name can still be posted, a null one cannot.
    std::optional<db::Money> total;
    if (!db::isNull(agora.valueAt(0, 1))) total = db::toMoney(agora.valueAt(0, 1));
    std::optional<QString> nome;
    if (!db::isNull(agora.valueAt(0, 2))) nome = db::toText(agora.valueAt(0, 2));
    // The label: every row of the code for receivables, those of the
    // company for payables.
    const db::SqlCondition rotulo = receber ? db::SqlCondition{} : l.filtro;
    bnc.execute(QStringLiteral("UPDATE %1 SET filtro = '' WHERE CODIGO = ?%2").arg(QLatin1String(t.nome), rotulo.sql),
                QVariantList{conta.codigo} + rotulo.params);
    passo = 20;
    {
      // An account read as paid and released by the password for settling
      // again is settled over its payment, as the list's user asked.
      std::optional<db::NamedUndo> liberada;
      // Stays empty for an unpaid account. The braces end it right after the update, so the label
      // cleared before and the posting made after fall outside it.
      if (pagaagora) liberada.emplace(bnc.database(), QStringLiteral("baixa de conta paga, liberada pela senha"));
      // Writes the whole stored total as the cash paid; a null total is written as null, not as 0.
      // The days late come from the due date and the chosen payment day, not from today's date.
      bnc.execute(QStringLiteral("UPDATE %1 SET [DATA DO PAGAMENTO] = ?, PAGO = TRUE, [ATRASOS EM DIAS] = ?, %2 = ?, CAIXA = ? "
                                 "WHERE CODIGO = ? AND [DATA VENCIMENTO] = ?%3")
                      .arg(QLatin1String(t.nome), QLatin1String(t.dinheiro), l.filtro.sql),
                  QVariantList{l.pagamento.startOfDay(), atrasoemdias(conta.vencimento, l.pagamento),
                               total ? QVariant::fromValue(*total) : QVariant(),
                               // The receivables keep the register as text.
                               receber ? QVariant(QString::number(l.caixa.codigo)) : QVariant(l.caixa.codigo), conta.codigo,
                               conta.vencimento} +
                      l.filtro.params);
    }
    passo = 30;
    // Nothing is thrown here, so the code goes on to the commit: the result has gravada true
    // together with passo 30 and erro 94. Callers must therefore look at erro even when the
    // account was settled.
    if (l.lancarnocaixa && (!total || !nome)) {
      res.passo = passo;
      res.erro = 94;
      res.descricao = QStringLiteral("Invalid use of Null");
    } else if (l.lancarnocaixa) {
      // A title settled before (on its own form, here or by a bank return)
      // whose money is in the book already is not posted again, whatever
      // the destination it went to: the posting says so.
      // The event: the receivable's id, the payable's row key.
      const db::Rows chave = bnc.database().select(
          bnc.catalog(),
          QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ? AND [DATA VENCIMENTO] = ?%3 LIMIT 1")
              .arg(receber ? QStringLiteral("id") : QStringLiteral("[__chave]"), QLatin1String(t.nome), l.filtro.sql),
          QVariantList{conta.codigo, conta.vencimento} + l.filtro.params);
      // The event's identity is what lets the book recognise a settlement it already holds. The
      // party's name becomes the movement's history, and E or S marks money coming in or going
      // out. The answer is kept in the result even when refused, since it holds the reason.
      res.caixa = lancacaixa(bnc, bnc1, l.formulario,
                             identidadedoevento(receber ? FonteEvento::Recebimento : FonteEvento::Pagamento,
                                                db::toText((chave.values.empty() ? QVariant() : chave.values.front()))),
                             qint16(l.caixa.codigo), l.saldoempresa ? 1 : 0, QString(), 0, QString(),
                             conta.codigo, l.caixa.destino, *nome, *total, receber ? QStringLiteral("E") : QStringLiteral("S"),
                             receber ? QStringLiteral("Entrada do Contas a Receber") : QStringLiteral("Saida do Contas a pagar"),
                             l.pagamento.toString(QStringLiteral("dd/MM/yyyy")));
      // The account is paid only with its money in the book: a posting
      // refused (the register closed meanwhile, an amount below 0) or
      // failed leaves it open, as it was. A total of 0 has nothing to post,
      // and a movement in the book already is posted.
      if (!lancamentocumprido(*res.caixa)) {
        res.naolancada = true;
        return res;
      }
    }
    passo = 40;
    tr.commit();
    // Set only after the commit returns. If the commit throws, gravada stays false although
    // res.caixa may already hold the answer of a posting that was never committed.
    res.gravada = true;
  } catch (const db::DbError& e) {
    // Only database errors are caught; any other exception passes on to the caller.
    res.passo = passo;
    res.erro = e.number();
    res.descricao = e.description();
  }
  return res;
}

QString mensagemnaolancada(const QString& codigo) {
  return QStringLiteral("A Conta %1 continua em aberto: o lançamento no caixa não foi feito. Nada foi baixado.").arg(codigo);
}

// Gives the text of the first outcome that applies. The order matters little, as liquidaconta
// returns as soon as it sets one of these fields.
QString mensagemnaobaixada(const ResultadoLiquidacao& r, const QString& codigo) {
  if (r.jabaixada)
    return QStringLiteral("A Conta ") + codigo + QStringLiteral(" acaba de ser baixada por ") +
           common::quemalterou(r.baixadapor) + QStringLiteral(". Nada foi lançado.");
  if (r.naolancada) return mensagemnaolancada(codigo);
  if (r.emparte)
    return QStringLiteral("A Conta %1 já tem um pagamento parcial: a data e o valor pago ficam como estão, e a conta não "
                          "é baixada aqui. Nada foi baixado nem lançado.")
        .arg(codigo);
  if (r.vencimento)
    return QStringLiteral("O vencimento da Conta %1 mudou para %2 desde que a lista foi lida. Nada foi baixado nem lançado: "
                          "confira a conta na lista e baixe-a de novo.")
        .arg(codigo, r.vencimento->toString(QStringLiteral("dd/MM/yyyy")));
  if (r.excluida)
    return QStringLiteral("A Conta %1 foi excluída desde que a lista foi lida. Nada foi baixado nem lançado.").arg(codigo);
  const auto valor = [](const std::optional<db::Money>& v) { return v ? v->format() : QStringLiteral("sem valor"); };
  if (r.substituida) {
    QString m = QStringLiteral("A Conta %1 foi refeita desde que a lista foi lida (outra aprovação do seu orçamento ou outra "
                               "gravação a substituiu): vence agora em %2 e vale %3")
                    .arg(codigo, r.substituida->vencimento.toString(QStringLiteral("dd/MM/yyyy")), valor(r.substituida->total));
    // The listed total is mentioned only when it is known and differs: listed at 100,00 and remade
    // at 120,00 names both amounts, while an equal total is named once.
    if (r.totallistado && r.totallistado != r.substituida->total)
      m += QStringLiteral(", onde a lista mostrava %1").arg(r.totallistado->format());
    return m + QStringLiteral(". Nada foi baixado nem lançado.");
  }
  if (r.totalagora)
    return QStringLiteral("O valor da Conta %1 mudou de %2 para %3 desde que a lista foi lida. Nada foi baixado nem lançado.")
        .arg(codigo, valor(r.totallistado), r.totalagora->format());
  // Reached by a settled account, but also by one that failed with a database error: an empty text
  // is no proof of success, and gravada and erro have to be read for that.
  return {};
}

// Only a remade row or a changed total can be accepted by the user; the other refusals get no
// question. A remade row without a total is asked about as 0,00.
QString perguntabaixaragora(const ResultadoLiquidacao& r, const QString& codigo) {
  if (!r.substituida && !r.totalagora) return {};
  const std::optional<db::Money> total = r.substituida ? r.substituida->total : r.totalagora;
  return QStringLiteral("Baixar a Conta %1 como está agora, por %2?").arg(codigo, total ? total->format() : QStringLiteral("0,00"));
}

// Makes the row as it stands now the listed one, so that a second liquidaconta passes its
// comparisons. If the list showed 100,00 and the user accepts 120,00, the listed total becomes
// 120,00; should it change to 130,00 before the second call, the settlement stops and reports it
// again.
ContaDaBaixa comoestaagora(const ContaDaBaixa& conta, const ResultadoLiquidacao& r) {
  ContaDaBaixa c = conta;
  if (r.substituida) {
    c.linha = c.linhalistada = r.substituida->linha;
    c.vencimento = r.substituida->vencimento;
    c.total = c.totallistado = r.substituida->total;
  } else if (r.totalagora) {
    c.total = c.totallistado = r.totalagora;
  }
  return c;
}

void marcatitulopago(const db::Connection& central, const QString& cnpj, const QString& titulo, const QDate& pagamento) {
  // A blank number would otherwise match the company's titles stored with an empty nossonumero and
  // mark them paid.
  if (titulo.trimmed().isEmpty()) return;
  // The number of rows changed is not looked at, so a number that matches no title passes without
  // notice.
  central.execute(QStringLiteral("UPDATE titulosempresas SET pago = TRUE, [data do pagamento] = ? "
                                 "WHERE empresacnpj = ? AND nossonumero = ?"),
                  {pagamento.startOfDay(), cnpj, titulo.trimmed()});
}

}  // namespace finance
