// The separations staged in mestre2: by suggested minimum (the salesman's
// sold lines of the period with their minimums, the paid instalments
// handed over in four passes, the minimum rules and each line's
// commission) and by quote (the quote lines, crossed with the notes or
// not, and their report rows).

#include <QDateTime>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/commission_separation_record.h"
#include "sales/commission_steps.h"

namespace sales {

namespace {

// The instalment number right after the marker at `pos` in the code: the
// digits that follow the slash.
QString parcelaem(const QString& codigo, qsizetype pos) {
  // `pos` is the index of the slash itself. The scan stops at the first character that is not a
  // digit, so "55/10" with `pos` 2 gives "10", and a slash with no digit after it gives an empty
  // text.
  qsizetype fim = pos + 1;
  while (fim < codigo.size() && codigo[fim].isDigit()) ++fim;
  return codigo.mid(pos + 1, fim - pos - 1);
}

void relatafalha(const RelatoSeparacao& relato, int linha, const std::exception& e) {
  // A numbered error keeps its own number; any other exception goes on as number 5 with its
  // message, since relato takes numbered errors only.
  if (const auto* n = dynamic_cast<const platform::NumberedError*>(&e))
    relato(linha, *n);
  else
    relato(linha, platform::NumberedError(5, QString::fromUtf8(e.what())));
}

// The steps of one way; ok turns false at the first one that fails.
struct Caminho {
  const RelatoSeparacao& relato;
  // Goes from true to false and is never set back, so one failure marks the whole run however many
  // later steps succeed.
  bool ok = true;
  template <typename F>
  void passo(int linha, F&& corpo) {
    // The exception ends here, which lets the caller go on with its next step.
    try {
      corpo();
    } catch (const std::exception& e) {
      ok = false;
      relatafalha(relato, linha, e);
    }
  }
  void proc(const QString& chave, const QString& nome, const common::ProcedureValues& v = {}) {
    // A false result only clears ok; relato is not called from here for a procedure.
    if (!common::executaprocedure(chave, nome, v)) ok = false;
  }
};

// One condition of a minimum rule: the description holds the text. An
// empty text never matches.
struct Regra {
  // Values in the order contem was called. The calls must follow the order of the placeholders in
  // the statement, and each statement needs a Regra of its own.
  db::Params params;
  QString contem(const QString& texto) {
    // FALSE has no placeholder and appends no value, so the placeholders and the values stay equal
    // in number.
    if (texto.isEmpty()) return QStringLiteral("FALSE");
    params.append(texto);
    return QStringLiteral("CHARINDEX(?, DESCRICAO) > 0");
  }
};

}  // namespace

qint64 acumulaparcelas(const db::Connection& bnc, const Separacao& s, int n) {
  const QString marcador = QStringLiteral("/%1").arg(n);
  const db::SqlCondition f = comissao::filtrodasnotas();
  // CHARINDEX is only a coarse filter here; the loop below decides on the exact instalment. The
  // upper limit is the midnight after fim, excluded, so a payment at 18:00 on the last day still
  // counts.
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT DISTINCT CODIGO, [DATA VENCIMENTO], [TOTAL DA NOTA], [VALOR DESTA PARCELA], PAGO, "
                     "[DATA DO PAGAMENTO], [CODIGO DO VENDEDOR], [NUMERO DA NOTA] FROM [CONTAS A RECEBER] WHERE PAGO = TRUE "
                     "AND CHARINDEX(?, CODIGO) > 0 AND [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ? "
                     "AND [CODIGO DO VENDEDOR] = ?") +
          f.sql,
      db::Params{marcador, QDateTime(s.inicio, QTime(0, 0)), QDateTime(s.fim.addDays(1), QTime(0, 0)), s.vendedor} + f.params);
  db::Transaction t(bnc.database());
  qint64 copiadas = 0;
  for (; !rs.eof(); rs.moveNext()) {
    const QString codigo = rs[0].text();
    const qsizetype pos = codigo.indexOf(marcador);
    // With n = 1 the code "55/10" passes the query, but parcelaem gives "10" and the row is
    // skipped; "55/1" gives "1" and is copied.
    if (pos < 0 || parcelaem(codigo, pos) != QString::number(n)) continue;
    const double total = db::toDouble(rs.value(2));
    const double parcela = db::toDouble(rs.value(3));
    // An instalment of 150 on a note of 600 is stored as 25 percent; the zero test keeps the
    // division from giving an infinite or undefined value. pos + 1 is the marker's position
    // counted from 1.
    bnc.execute(QStringLiteral("INSERT INTO mestre2.[ACUMULA CONTAS] (CODIGO, [DATA VENCIMENTO], [TOTAL DA NOTA], PERCENTUAL, "
                               "[VALOR DESTA PARCELA], PAGO, Expr2, [DATA DO PAGAMENTO], [CODIGO DO VENDEDOR], [NUMERO NOTA], "
                               "[TIPO NOTA]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {codigo, rs.value(1), rs.value(2), total == 0 ? 0.0 : parcela * 100 / total, rs.value(3), rs.value(4),
                 int(pos + 1), rs.value(5), rs.value(6), rs.value(7), tiporeceber(codigo)});
    ++copiadas;
  }
  t.commit();
  return copiadas;
}

// Works in three rounds over the same lines, each overwriting what the one before set: RECOND or a
// single abbreviation, then combinations of abbreviations, then full names. Their order is
// therefore the precedence. No transaction is opened here, so the caller must hold one for the
// rounds to stand or fall together.
void aplicaminimos(const db::Connection& bnc3) {
  const db::RecordSet tipos =
      bnc3.query(QStringLiteral("SELECT [ABREVIATURA 1], [ABREVIATURA 2], [ABREVIATURA 3], [SERVICO 1], [SERVICO 2], [SERVICO 3] "
                                "FROM mestre1.[TIPOS DE SERVICOS] ORDER BY id LIMIT 1"));
  if (tipos.count() == 0) return;
  QString a[3], nome[3];
  for (int i = 0; i < 3; ++i) {
    a[i] = db::toText(tipos.value(i));
    nome[i] = db::toText(tipos.value(i + 3));
  }
  const QString tabela = QStringLiteral("UPDATE mestre2.[COMISSAO POR MINIMO] SET MINIMO = ");
  {
    Regra r;
    const QString recond = QStringLiteral("CHARINDEX('RECOND', UPPER(DESCRICAO)) > 0");
    // The conditions in the order of their parameters; only the lines a
    // branch matches are written.
    const QString c1 = r.contem(a[0]), c2 = r.contem(a[1]), c3 = r.contem(a[2]);
    // The same texts are bound a second time because the WHERE has placeholders of its own: up to
    // six values, the three of the CASE first.
    const QString w1 = r.contem(a[0]), w2 = r.contem(a[1]), w3 = r.contem(a[2]);
    // CASE takes the first match, so in this round a RECOND line gets V1 even when it also holds
    // an abbreviation. The RECOND test binds no value, which is why %1 can appear twice.
    bnc3.execute(tabela + QStringLiteral("CASE WHEN %1 THEN V1 WHEN %2 THEN V5 WHEN %3 THEN V3 WHEN %4 THEN V4 ELSE MINIMO END "
                                         "WHERE %1 OR %5 OR %6 OR %7")
                              .arg(recond, c1, c2, c3, w1, w2, w3),
                 r.params);
  }
  struct Soma {
    bool tem1, tem2, tem3;
    const char* minimo;
  };
  // Each combination tests all three abbreviations as present or absent, so no line meets two of
  // them. With V3 = 20 and V5 = 30, a line holding the first two but not the third gets 50.
  for (const Soma& c :
       {Soma{true, true, false, "V3 + V5"}, Soma{true, true, true, "V3 + V4 + V5"}, Soma{false, true, true, "V3 + V4"}}) {
    Regra r;
    const bool tem[3] = {c.tem1, c.tem2, c.tem3};
    QStringList condicoes;
    // An empty abbreviation turns into FALSE where it is wanted and NOT FALSE where it is not, so
    // a combination that needs it matches nothing and one that excludes it is decided by the other
    // two.
    for (int i = 0; i < 3; ++i) condicoes << (tem[i] ? r.contem(a[i]) : QStringLiteral("NOT ") + r.contem(a[i]));
    bnc3.execute(tabela + QString::fromLatin1(c.minimo) + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")),
                 r.params);
  }
  Regra r;
  const QString c1 = r.contem(nome[0]), c2 = r.contem(nome[1]), c3 = r.contem(nome[2]);
  const QString w1 = r.contem(nome[0]), w2 = r.contem(nome[1]), w3 = r.contem(nome[2]);
  bnc3.execute(
      tabela + QStringLiteral("CASE WHEN %1 THEN V5 WHEN %2 THEN V3 WHEN %3 THEN V4 ELSE MINIMO END WHERE %4 OR %5 OR %6")
                   .arg(c1, c2, c3, w1, w2, w3),
      r.params);
}

// With VENDA 1000, MINIMO 600, V1 10 and V2 5 the margin is 400, less 10 percent 360, and
// RESULTADO 18. The condition is joined to the statement as SQL text and no values are bound, so
// it must be complete in itself.
void calculaminimos(const db::Connection& c, const QString& condicao) {
  c.execute(QStringLiteral("UPDATE mestre2.[COMISSAO POR MINIMO] SET RESULTADO = "
                           "((VENDA - MINIMO) - ((VENDA - MINIMO) * (V1 / 100))) * (V2 / 100) WHERE ") +
            condicao);
}

bool separaporminimo(const Separacao& s, const RelatoSeparacao& relato) {
  namespace chave = common::chave;
  Caminho c{relato};
  // One commit for the staging; each step is a savepoint of it.
  db::Transaction t(common::bnc().database());
  const common::ProcedureValues vp{QVariant(s.vendedor), QVariant(s.inicio), QVariant(s.fim)};
  c.proc(chave::BNC3, QStringLiteral("LIMPA_COMISSAO_MINIMO"));
  c.proc(chave::BNC3, QStringLiteral("LIMPA_CONTAS_COMISSAO_MINIMO"));
  // The last name holds a non-ASCII letter, so these names must be read as UTF-8, not Latin-1.
  for (const char* p :
       {"CRIAR_COMISSAO_POR_MINIMO_PRODUTOS", "CRIAR_COMISSAO_POR_MINIMO_PRODUTOS1", "CRIAR_COMISSAO_POR_MINIMO_PRODUTOS2",
        "CRIAR_COMISSAO_POR_MINIMO_SERVICOS", "CRIAR_COMISSAO_POR_MINIMO_SERVICOS_EX", "EXPORTA_CONTAS_PARA_COMISSÃO"})
    c.proc(chave::BNC, QString::fromUtf8(p), vp);
  // The line reported for a failed copy, one per pass, so the box tells which instalment failed.
  const int copias[] = {410, 490, 560, 630};
  for (int n = 1; n <= 4; ++n) {
    c.proc(chave::BNC3, QStringLiteral("LIMPA_ACUMULADAS"));
    c.passo(copias[n - 1], [&] { acumulaparcelas(common::bnc(), s, n); });
    c.proc(chave::BNC3, QStringLiteral("ATUALIZA_CONTAS_COMISSOES%1").arg(n));
  }
  // The rule updates get a transaction of their own: if one fails, the earlier ones are undone too
  // and MINIMO stays as it was before the step.
  c.passo(750, [&] {
    db::Transaction t(common::bnc3().database());
    aplicaminimos(common::bnc3());
    t.commit();
  });
  // Must follow the rules above, since the formula reads the MINIMO they leave.
  c.passo(780, [&] { calculaminimos(common::bnc3(), QStringLiteral("V3 <> 0 AND V4 <> 0 AND V5 <> 0")); });
  c.proc(chave::BNC3, QStringLiteral("LIMPA_VENDEDOR"));
  c.proc(chave::BNC, QStringLiteral("EXPORTA_VENDEDOR_P_MESTRE2"), {QVariant(s.vendedor)});
  // Reached even after failed steps, because passo and proc do not let those failures out: what
  // succeeded is kept and ok carries the bad news.
  t.commit();
  return c.ok;
}

void abreminimos(db::RecordSet& dados) {
  dados.close();
  dados.open(common::bnc3(), QStringLiteral("SELECT * FROM [COMISSAO POR MINIMO] ORDER BY [numero nota]"));
}

bool separaporcotacao(const Separacao& s, bool cruzar, const RelatoSeparacao& relato) {
  namespace chave = common::chave;
  Caminho c{relato};
  // One commit for the staging; each step is a savepoint of it.
  db::Transaction t(common::bnc().database());
  const common::ProcedureValues vp{QVariant(s.vendedor), QVariant(s.inicio), QVariant(s.fim)};
  c.proc(chave::BNC3, QStringLiteral("LIMPA_COMISSOES"));
  c.proc(chave::BNC4, QStringLiteral("LIMPA_NOTAS_POR_ORCAMENTO"));
  c.proc(chave::BNC3, QStringLiteral("LIMPA_NOTAS_INTEGRACAO"));
  if (cruzar) {
    c.proc(chave::BNC, QStringLiteral("ENVIA_NOTAS_ORCAMENTOS1"), vp);
    c.proc(chave::BNC, QStringLiteral("ENVIA_NOTAS_ORCAMENTOS2"), vp);
    c.proc(chave::BNC7, QStringLiteral("LIMPA_MOVIMENTOS"));
    for (const char* p : {"ENVIA_SERVICOS_ORCAMENTOS", "ENVIA_SERVICOS_ORCAMENTOS_SERVICOS", "ENVIA_PRODUTOS_ORCAMENTOS",
                          "ENVIA_PRODUTOS_ORCAMENTOS_SERVICOS"})
      c.proc(chave::BNC, QString::fromLatin1(p), vp);
    c.proc(chave::BNC7, QStringLiteral("EXPORTA_COMISSAO1"));
    c.proc(chave::BNC3, QStringLiteral("LIMPA_NOTA"));
    c.proc(chave::BNC3, QStringLiteral("SUMARIO_DE_NOTA"));
  } else {
    // This procedure takes the period first and the salesman last, unlike those given vp.
    c.proc(chave::BNC7, QStringLiteral("EXPORTA_COMISSAO2"), {QVariant(s.inicio), QVariant(s.fim), QVariant(s.vendedor)});
  }
  c.proc(chave::BNC3, QStringLiteral("LIMPA_VENDEDOR"));
  c.proc(chave::BNC, QStringLiteral("EXPORTA_VENDEDOR_P_MESTRE2"), {QVariant(s.vendedor)});
  c.proc(chave::BNC3, QStringLiteral("EXCLUI_RELATORIO_COMISSAO"));
  c.passo(3420, [&] { preparacomissoes(s.vendedor, s.inicio, s.fim); });
  t.commit();
  return c.ok;
}

void abrecotacao(db::RecordSet& dados, bool cruzar) {
  dados.close();
  dados.open(common::bnc3(), cruzar ? QStringLiteral("SELECT * FROM [RELATORIO COMISSOES] WHERE NOT [NUMERO DA NOTA] IS NULL")
                                    : QStringLiteral("SELECT * FROM [RELATORIO COMISSOES]"));
}

}  // namespace sales
