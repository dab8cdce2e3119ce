#include "sales/commission_separation_record.h"

#include <QDateTime>
#include <QTime>

#include "common/issuing_company.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/commission_steps.h"

namespace sales {

using comissao::Passos;

namespace {

// The 27 columns the payment-date separation copies (all but the order
// date) and the 28 the issue-date one copies.
const QString kColunas27 = QStringLiteral(
    "COMISSIONADO, LANCAMENTO, [DATA DA NOTA], CLIENTE, [NUMERO DO ORC/PED], [VALOR DOS PRODUTOS LISTA], "
    "[VALOR DOS SERVICOS LISTA], [VALOR DOS PRODUTOS NEGOCIADO], [VALOR DOS SERVICOS NEGOCIADO], "
    "[PRODUTOS % COMISSÃO], [MAO DE OBRA % COMISSÃO], [MEDIA DESCONTO], [COMISSAO PRODUTOS], "
    "[COMISSAO MAO DE OBRA], DIFERENÇA, TOTAL, PAGO, [DATA DO PAGAMENTO], [NOME CLIENTE], QUITADO, "
    "[NOVOS COMISSAO], [NOVOS NEGOCIADO], [NOVOS PERCENTUAL], [NUMERO NOTA], [VALOR DESCONTO PECAS], "
    "[VALOR DESCONTO SERVICOS], [valor da parcela], cnpj, pagamento");
const QString kColunas28 = QStringLiteral(
    "COMISSIONADO, LANCAMENTO, [DATA DA NOTA], CLIENTE, [DATA DO ORC/PEDIDO], [NUMERO DO ORC/PED], "
    "[VALOR DOS PRODUTOS LISTA], [VALOR DOS SERVICOS LISTA], [VALOR DOS PRODUTOS NEGOCIADO], "
    "[VALOR DOS SERVICOS NEGOCIADO], [PRODUTOS % COMISSÃO], [MAO DE OBRA % COMISSÃO], [MEDIA DESCONTO], "
    "[COMISSAO PRODUTOS], [COMISSAO MAO DE OBRA], DIFERENÇA, TOTAL, PAGO, [DATA DO PAGAMENTO], [NOME CLIENTE], "
    "QUITADO, [NOVOS COMISSAO], [NOVOS NEGOCIADO], [NOVOS PERCENTUAL], [NUMERO NOTA], [VALOR DESCONTO PECAS], "
    "[VALOR DESCONTO SERVICOS], [valor da parcela], cnpj, pagamento");

// The period's bounds: the start day at 00:00:00 to the end day at 23:59:00.
QDateTime desde(const Separacao& s) { return QDateTime(s.inicio, QTime(0, 0)); }
QDateTime ate(const Separacao& s) { return QDateTime(s.fim, QTime(23, 59)); }

db::Params mais(db::Params p, const db::SqlCondition& c) {
  p.append(c.params);
  return p;
}

// A separation's steps on bnc and bnc1: each failure is reported and
// remembered.
struct Corrida {
  const db::Connection& bnc;
  const db::Connection& bnc1;
  const RelatoSeparacao& relato;
  bool falhou = false;
  Passos passos;
  Corrida(const db::Connection& b, const db::Connection& b1, const RelatoSeparacao& r)
      : bnc(b), bnc1(b1), relato(r), passos(b.database(), [this](int linha, const platform::NumberedError& e) {
          falhou = true;
          relato(linha, e);
        }) {}
};

// The receivable's work as one transaction (a savepoint of the walk's):
// kept when every step of it went through, undone otherwise.
template <typename F>
void numatransacao(Corrida& c, F&& corpo) {
  db::Transaction t(c.bnc.database());
  const bool antes = c.falhou;
  c.falhou = false;
  corpo();
  if (c.falhou)
    t.rollback();
  else
    t.commit();
  c.falhou = c.falhou || antes;
}

// Empties the mestre copy and fills it with the columns from the live
// table's rows of that condition of the company in hand, all or nothing.
void publica(Corrida& c, int linha, const QString& colunas, const QString& condicao, const db::Params& params) {
  c.passos.sql(linha, [&] {
    const db::SqlCondition f = comissao::filtrodasentradas();
    db::Transaction t(c.bnc.database());
    c.bnc1.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    c.bnc.execute(QStringLiteral("INSERT INTO mestre.[COMISSOES DE VENDA] (%1) SELECT %1 FROM "
                                 "mestre1.[COMISSOES DE VENDA] WHERE %2%3")
                      .arg(colunas, condicao, f.sql),
                  params + f.params);
    t.commit();
  });
}

db::Money somanaopagas(const db::Connection& bnc1, const QString& condicao, const db::Params& params) {
  const QVariant v =
      bnc1.scalar(QStringLiteral("SELECT SUM(TOTAL) FROM [COMISSOES DE VENDA] WHERE PAGO = FALSE") + condicao, params);
  return db::toMoney(v);
}

// Deletes the salesman's unpaid rows of that code, of the company in hand:
// a paid one is never changed.
void apaganaopagas(const db::Connection& bnc, const QString& lancamento, const QString& vendedor) {
  const db::SqlCondition f = comissao::filtrodasentradas();
  bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE [lancamento] = ? AND COMISSIONADO = ? AND PAGO = FALSE") + f.sql,
              db::Params{lancamento, vendedor} + f.params);
}

// Opens rsnotas on the receivable's note, of the kind its code says and
// that kind's status, of the company in hand, and sets tiponota; false
// when there is none.
bool abrenotadoreceber(const db::Connection& bnc, AmbienteSeparacao& a, const QString& codigo, const QVariant& numero) {
  a.tiponota = qint16(tiporeceber(codigo));
  a.rsnotas.close();
  const int k = a.tiponota;
  const db::SqlCondition f = comissao::filtrodasnotas();
  a.rsnotas.open(bnc,
                 QStringLiteral("SELECT * FROM %1 WHERE [NUMERO DA NOTA] = ? AND STATUS = ?%2 LIMIT 1").arg(tabelanotas(k), f.sql),
                 db::Params{numero, statusdanota(k)} + f.params);
  return a.rsnotas.count() > 0;
}

// Per instalment, the receivable's entry (rsnotas on its note): made from
// the receivable when the instalment has none, then worked out on the
// instalment's amount.
void recalculaparcela(Corrida& c, const Separacao& s, AmbienteSeparacao& a, const QString& codigo, const QVariant& numero,
                      const QVariant& vendedor, const QVariant& parcela) {
  const db::Connection& bnc = c.bnc;
  const auto recalcula = [&](int linha) {
    c.passos.faz(linha, [&] {
      if (db::isNull(vendedor) || db::isNull(parcela)) throw platform::NumberedError(94, QStringLiteral("Uso inválido de Nulo"));
      recalculacomissao(a.rsnotas, a.rsvendedor, db::toText(numero), db::toText(vendedor), codigo, db::toMoney(parcela), a.w);
    });
  };
  qint64 entradas = 0;
  c.passos.faz(1050, [&] {
    // A row an earlier version left to either note of its number is this instalment's.
    tomacomissoesanteriores(bnc, {codigo}, db::toText(vendedor));
    const db::SqlCondition f = comissao::filtrodasentradas();
    entradas = db::toInteger(
        bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE [lancamento] = ? AND [NUMERO NOTA] = ?") + f.sql,
                   db::Params{codigo, numero} + f.params));
  });
  if (entradas > 0) {
    recalcula(1260);
    return;
  }
  c.passos.sql(1280, [&] { lancaentradareceber(bnc, codigo, s.vendedor, a.tiponota); });
  bool feita = false;
  c.passos.faz(1380, [&] {
    const db::SqlCondition f = comissao::filtrodasentradas();
    feita = db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE [lancamento] = ?") + f.sql,
                                     db::Params{codigo} + f.params)) > 0;
  });
  if (feita) recalcula(1410);
}

}  // namespace

int tiporeceber(const QString& codigo) {
  if (codigo.contains(QStringLiteral("MNFSE"))) return 4;
  if (codigo.contains(QLatin1Char('M'))) return 2;
  if (codigo.contains(QStringLiteral("NFCE"))) return 5;
  if (codigo.contains(QStringLiteral("NFE"))) return 3;
  return 1;
}

QString tabelanotas(int tiponota) {
  if (tiponota == 5) return QStringLiteral("NFCE");
  return tiponota == 2 || tiponota == 4 ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS");
}

bool statusdanota(int tiponota) { return tiponota >= 3; }

QString tabelaprodutos(int tiponota) {
  if (tiponota == 5) return QStringLiteral("MOVIMENTOS VENDAS NFCE");
  return tiponota == 2 || tiponota == 4 ? QStringLiteral("MOVIMENTOS VENDAS1") : QStringLiteral("MOVIMENTOS VENDAS");
}

bool ganhacomissao(const QString& tabela, const QVariant& cancelada, const QVariant& reter) {
  const bool retida = tabela.compare(QLatin1String("NOTAS"), Qt::CaseInsensitive) == 0 && !db::isNull(reter) && db::toFlag(reter);
  return !(!db::isNull(cancelada) && db::toFlag(cancelada)) && !retida;
}

QString ganhacomissao(const QString& tabela, const QString& alias) {
  const QString a = alias.isEmpty() ? QString() : alias + u'.';
  QString c = QStringLiteral("COALESCE(%1CANCELADA, FALSE) = FALSE").arg(a);
  if (tabela.compare(QLatin1String("NOTAS"), Qt::CaseInsensitive) == 0) c += QStringLiteral(" AND COALESCE(%1RETER, FALSE) = FALSE").arg(a);
  return c;
}

QStringList apaganaoganham(const db::Connection& bnc, const QString& entradas, const QVariantList& valores) {
  const db::SqlCondition f = comissao::filtrodasentradas(), n = comissao::filtrodasnotas();
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT DISTINCT LANCAMENTO, [NUMERO NOTA], COALESCE(PAGO, FALSE) FROM [COMISSOES DE "
                                                    "VENDA] WHERE [NUMERO NOTA] IS NOT NULL AND (%1)%2 ORDER BY LANCAMENTO")
                                         .arg(entradas, f.sql),
                                     valores + f.params);
  QStringList pagas;
  for (int i = 0; i < rs.count(); ++i) {
    const QString lancamento = db::toText(rs.valueAt(i, 0)), numero = db::toText(rs.valueAt(i, 1));
    const bool paga = db::toFlag(rs.valueAt(i, 2));
    const int tipo = tiporeceber(lancamento);
    const QString tabela = tabelanotas(tipo);
    const db::RecordSet nota = bnc.query(
        QStringLiteral("SELECT CANCELADA, RETER FROM %1 WHERE [NUMERO DA NOTA] = ? AND status = ?%2 LIMIT 1").arg(tabela, n.sql),
        db::Params{numero, statusdanota(tipo)} + n.params);
    if (nota.count() == 0 || ganhacomissao(tabela, nota.valueAt(0, 0), nota.valueAt(0, 1))) continue;
    if (paga) {
      const QString entrada = QStringLiteral("%1 (nota %2)").arg(lancamento, numero);
      if (!pagas.contains(entrada)) pagas << entrada;
      continue;
    }
    bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND [NUMERO NOTA] = ? AND PAGO = FALSE AND (%1)%2")
                    .arg(entradas, f.sql),
                db::Params{lancamento, numero} + valores + f.params);
  }
  return pagas;
}

QStringList lancamentosdanota(const QString& numero, int tiponota) {
  QStringList codigos{lancamentonota(numero, tiponota)};
  for (int i = 1; i <= 10; ++i) codigos << codigoconta(numero, i, tiponota);
  return codigos;
}

QStringList limpareter(const db::Connection& bnc) {
  // Each note's own entries, by the codes of its kind: a series U note and
  // an NF-e of one number keep each other's, and another company's notes
  // of the number theirs. What the salesman was paid stays paid.
  const db::SqlCondition n = comissao::filtrodasnotas(), f = comissao::filtrodasentradas();
  const db::RecordSet notas =
      bnc.query(QStringLiteral("SELECT [NUMERO DA NOTA], status FROM NOTAS WHERE RETER = TRUE") + n.sql, n.params);
  QStringList pagas;
  for (int i = 0; i < notas.count(); ++i) {
    const QString numero = db::toText(notas.valueAt(i, 0));
    const QStringList codigos = lancamentosdanota(numero, db::toFlag(notas.valueAt(i, 1)) ? 3 : 1);
    db::Params p{numero};
    for (const QString& c : codigos) p << c;
    bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE [NUMERO NOTA] = ? AND PAGO = FALSE AND LANCAMENTO IN (%1)")
                        .arg(db::placeholders(codigos.size())) +
                    f.sql,
                p + f.params);
    const db::RecordSet ficaram = bnc.query(
        QStringLiteral("SELECT DISTINCT LANCAMENTO FROM [COMISSOES DE VENDA] WHERE [NUMERO NOTA] = ? AND PAGO = TRUE AND LANCAMENTO "
                       "IN (%1)")
                .arg(db::placeholders(codigos.size())) +
            f.sql + QStringLiteral(" ORDER BY LANCAMENTO"),
        p + f.params);
    for (int j = 0; j < ficaram.count(); ++j) pagas << QStringLiteral("%1 (nota %2)").arg(db::toText(ficaram.valueAt(j, 0)), numero);
  }
  return pagas;
}

ResultadoSeparacao separaporpagamento(const db::Connection& bnc, const db::Connection& bnc1, const Separacao& s,
                                      AmbienteSeparacao& a, const RelatoSeparacao& relato) {
  Corrida c(bnc, bnc1, relato);
  db::RecordSet data1;
  // (1010-1020) The salesman's receivables paid in the period whose
  // commission is unpaid.
  c.passos.faz(1010, [&] {
    const QString periodo = QStringLiteral("[DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] <= ? AND [CODIGO DO VENDEDOR] = ?");
    const db::Params p{desde(s), ate(s), s.vendedor};
    data1.open(bnc,
               QStringLiteral("SELECT * FROM [contas a receber] WHERE (%1 AND comissaopaga IS NULL%2) OR "
                              "(%1 AND comissaopaga = FALSE%2)")
                   .arg(periodo, s.filtrocnpj.sql),
               mais(p, s.filtrocnpj) + mais(p, s.filtrocnpj));
  });
  // One commit for the walk; each receivable is a savepoint of it.
  db::Transaction percurso(bnc.database());
  const bool porparcela = common::configuracoes().ligado(16);
  for (; data1.isOpen() && !data1.eof(); data1.moveNext()) {
    const QString codigo = data1["CODIGO"].text();
    const QVariant numero = data1.value(QStringLiteral("NUMERO DA NOTA"));
    const QVariant vendedor = data1.value(QStringLiteral("CODIGO DO VENDEDOR"));
    const QVariant parcela = data1.value(QStringLiteral("VALOR DESTA PARCELA"));
    numatransacao(c, [&] {
      // (1080-1200) The note of the receivable's kind and status.
      bool achou = false;
      c.passos.faz(1200, [&] { achou = abrenotadoreceber(bnc, a, codigo, numero); });
      if (!achou) return;
      if (!ganhacomissao(tabelanotas(a.tiponota), a.rsnotas.value(QStringLiteral("cancelada")),
                         a.rsnotas.value(QStringLiteral("RETER")))) {
        // The own entries of a note that earns nothing (cancelled,
        // withheld): another kind's note of its number keeps its
        // commission.
        c.passos.sql(1220, [&] {
          const QString nota = db::toText(a.rsnotas.value(QStringLiteral("NUMERO DA NOTA")));
          const QStringList codigos = lancamentosdanota(nota, a.tiponota);
          const db::SqlCondition f = comissao::filtrodasentradas();
          db::Params p{nota};
          for (const QString& k : codigos) p << k;
          bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE [NUMERO NOTA] = ? AND PAGO = FALSE AND "
                                     "LANCAMENTO IN (%1)")
                              .arg(db::placeholders(codigos.size())) +
                          f.sql,
                      p + f.params);
        });
        return;
      }
      if (porparcela) {
        recalculaparcela(c, s, a, codigo, numero, vendedor, parcela);
        return;
      }
      // Per note the note's one row is its commission, worked out on the
      // note's total: a row of the instalment's code would count it again.
      c.passos.sql(1240, [&] {
        tomacomissoesanteriores(bnc, {codigo}, db::toText(vendedor));
        apaganaopagas(bnc, codigo, db::toText(vendedor));
      });
      c.passos.faz(1260, [&] {
        if (db::isNull(vendedor)) throw platform::NumberedError(94, QStringLiteral("Uso inválido de Nulo"));
        recalculacomissao(a.rsnotas, a.rsvendedor, db::toText(numero), db::toText(vendedor),
                          lancamentonota(db::toText(numero), a.tiponota),
                          db::toMoney(a.rsnotas.value(QStringLiteral("VALOR total da nota"))), a.w);
      });
    });
  }
  percurso.commit();

  ResultadoSeparacao r;
  const QString condicao = QStringLiteral(" AND [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] <= ? AND COMISSIONADO = ?");
  const db::Params p{desde(s), ate(s), s.vendedor};
  // Entries of notes that earn nothing, whichever road wrote them, are
  // not owed.
  c.passos.sql(2740, [&] { r.pagasmantidas = apaganaoganham(bnc, QStringLiteral("1 = 1") + condicao, p); });
  // (2680-2750) Nothing of the salesman paid in the period: the copy stays.
  c.passos.faz(2750, [&] {
    r.vazio =
        db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE 1 = 1") + condicao, p)) == 0;
  });
  if (!r.vazio) {
    publica(c, 2770, kColunas27, QStringLiteral("1 = 1") + condicao, p);
    c.passos.faz(3080, [&] { r.total = somanaopagas(bnc1, condicao, p); });
  }
  r.falhou = c.falhou;
  return r;
}

bool pornota(const db::Connection& bnc, const Separacao& s, AmbienteSeparacao& a, const RelatoSeparacao& relato) {
  bool falhou = false;
  Passos passos(bnc.database(), [&](int linha, const platform::NumberedError& e) {
    falhou = true;
    relato(linha, e);
  });
  const QString tabela = tabelanotas(a.tiponota);
  // The notes of the walked receivable's kind alone: a note of another
  // kind in the same table has entries of its own codes.
  const bool status = statusdanota(a.tiponota);
  QVariant walked;
  db::RecordSet data1;
  const db::SqlCondition f = comissao::filtrodasnotas();
  // (20-80) The salesman's notes of the period from the walked note on, of
  // the company in hand.
  const bool aberta = passos.faz(80, [&] {
    walked = a.rsgeral2.value(QStringLiteral("numero da nota"));
    data1.open(bnc,
               QStringLiteral("SELECT * FROM %1 WHERE [numero da nota] >= ? AND [VENDEDOR] = ? AND cancelada = FALSE "
                              "AND [DATA EMISSAO] >= ? AND [DATA EMISSAO] <= ? AND status = ? AND %2%3 ORDER BY [DATA EMISSAO]")
                   .arg(tabela, ganhacomissao(tabela, QString()), f.sql),
               db::Params{walked, s.vendedor, desde(s), ate(s), status} + f.params);
  });
  if (!aberta || data1.count() == 0) return !falhou;
  passos.sql(100, [&] { apaganaopagas(bnc, lancamentonota(db::toText(walked), a.tiponota), s.vendedor); });
  for (; !data1.eof(); data1.moveNext()) {
    const QVariant numero = data1.value(QStringLiteral("NUMERO DA NOTA"));
    bool pronta = false;
    passos.faz(130, [&] {
      a.rsnotas.close();
      a.rsnotas.open(bnc, QStringLiteral("SELECT * FROM %1 WHERE [NUMERO DA NOTA] = ? AND status = ?%2").arg(tabela, f.sql),
                     db::Params{numero, status} + f.params);
      pronta = a.rsnotas.count() > 0 && ganhacomissao(tabela, a.rsnotas.value(QStringLiteral("cancelada")),
                                                      a.rsnotas.value(QStringLiteral("RETER")));
    });
    if (!pronta) continue;
    passos.faz(210, [&] {
      recalculacomissao(a.rsnotas, a.rsvendedor, db::toText(numero), data1["Vendedor"].text(),
                        lancamentonota(db::toText(numero), a.tiponota), db::toMoney(data1.value(QStringLiteral("VALOR total da nota"))),
                        a.w);
    });
  }
  return !falhou;
}

ResultadoSeparacao separaporemissao(const db::Connection& bnc, const db::Connection& bnc1, const Separacao& s,
                                    AmbienteSeparacao& a, const RelatoSeparacao& relato, const RelatoSeparacao& relatonota) {
  Corrida c(bnc, bnc1, relato);
  ResultadoSeparacao r;
  // (1600-1740) The salesman's instalments issued in the period.
  const bool aberta = c.passos.faz(1740, [&] {
    a.rsgeral2.close();
    a.rsgeral2.open(bnc,
                    QStringLiteral("SELECT [NUMERO DA NOTA], CODIGO, [VALOR DESTA PARCELA] FROM [CONTAS A RECEBER] WHERE "
                                   "[CODIGO DO VENDEDOR] = ? AND [DATA EMISSAO] >= ? AND [DATA EMISSAO] <= ?%1 GROUP BY "
                                   "[NUMERO DA NOTA], CODIGO, [VALOR DESTA PARCELA] ORDER BY [NUMERO DA NOTA], CODIGO")
                        .arg(s.filtrocnpj.sql),
                    mais({s.vendedor, desde(s), ate(s)}, s.filtrocnpj));
  });
  if (!aberta) {
    r.falhou = true;
    return r;
  }
  db::Transaction percurso(bnc.database());
  const bool porparcela = common::configuracoes().ligado(16);
  for (; !a.rsgeral2.eof(); a.rsgeral2.moveNext()) {
    const QString codigo = a.rsgeral2["CODIGO"].text();
    const QVariant numero = a.rsgeral2.value(QStringLiteral("NUMERO DA NOTA"));
    numatransacao(c, [&] {
      a.tiponota = qint16(tiporeceber(codigo));
      if (!porparcela) {
        // Per note the note's one row is its commission: a row of the
        // instalment's code would count it again.
        c.passos.sql(1760, [&] {
          tomacomissoesanteriores(bnc, {codigo}, s.vendedor);
          apaganaopagas(bnc, codigo, s.vendedor);
        });
        if (!pornota(bnc, s, a, relatonota)) c.falhou = true;
        return;
      }
      // Per instalment each instalment's entry is its commission, worked
      // out as the separation by payment date does; a row of the whole
      // note would count it again.
      c.passos.sql(1760, [&] { apaganaopagas(bnc, lancamentonota(db::toText(numero), a.tiponota), s.vendedor); });
      bool achou = false;
      c.passos.faz(1780, [&] { achou = abrenotadoreceber(bnc, a, codigo, numero); });
      if (!achou || !ganhacomissao(tabelanotas(a.tiponota), a.rsnotas.value(QStringLiteral("cancelada")),
                                   a.rsnotas.value(QStringLiteral("RETER")))) {
        c.passos.sql(1800, [&] { apaganaopagas(bnc, codigo, s.vendedor); });
        return;
      }
      recalculaparcela(c, s, a, codigo, numero, QVariant(s.vendedor), a.rsgeral2.value(QStringLiteral("VALOR DESTA PARCELA")));
    });
  }
  percurso.commit();
  // (2020-2060) The salesman's entries of the period that carry an order.
  const QString condicao =
      QStringLiteral("[DATA DA NOTA] >= ? AND [DATA DA NOTA] <= ? AND COMISSIONADO = ? AND [NUMERO DO ORC/PED] <> ''");
  // Entries of notes that earn nothing, whichever road wrote them, are
  // not owed.
  c.passos.sql(2040, [&] { r.pagasmantidas = apaganaoganham(bnc, condicao, {desde(s), ate(s), s.vendedor}); });
  publica(c, 2060, kColunas28, condicao, {desde(s), ate(s), s.vendedor});
  c.passos.faz(2170, [&] { r.total = somanaopagas(bnc1, QString(), {}); });
  r.falhou = c.falhou;
  return r;
}

void abreresultado(db::RecordSet& dados, const db::Connection& bnc1, const Separacao& s, bool porpagamento) {
  dados.close();
  if (porpagamento)
    dados.open(bnc1,
               QStringLiteral("SELECT * FROM [COMISSOES DE VENDA] WHERE [DATA DO PAGAMENTO] >= ? AND "
                              "[DATA DO PAGAMENTO] <= ? AND [COMISSIONADO] = ? ORDER BY [DATA DA NOTA], LANCAMENTO"),
               {desde(s), ate(s), s.vendedor});
  else
    dados.open(bnc1, QStringLiteral("SELECT * FROM [COMISSOES DE VENDA] ORDER BY [DATA DA NOTA], LANCAMENTO"));
}

void excluilancamento(const db::Connection& bnc, const db::Connection& bnc1, const QString& lancamento, const QString& vendedor) {
  const db::SqlCondition f = comissao::filtrodasentradas(), contas = comissao::filtrodasnotas();
  db::Transaction t(bnc.database());
  // The grid's row is the entry of its code and salesman of the company
  // in hand: another company's, or another salesman's, stays.
  bnc1.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COMISSIONADO = ?") + f.sql,
               db::Params{lancamento, vendedor} + f.params);
  {
    db::NamedUndo undo(bnc.database(), QStringLiteral("exclusão de comissão separada"));
    bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COMISSIONADO = ?") + f.sql,
                db::Params{lancamento, vendedor} + f.params);
  }
  bnc.execute(QStringLiteral("UPDATE [contas a receber] SET [comissaopaga] = TRUE WHERE codigo = ?") + contas.sql,
              db::Params{lancamento} + contas.params);
  t.commit();
}

void abrependentes(db::RecordSet& data3, const db::Connection& bnc, const Separacao& s) {
  const db::SqlCondition f = comissao::filtrodasentradas();
  data3.close();
  data3.open(bnc,
             QStringLiteral("SELECT * FROM [COMISSOES DE VENDA] WHERE [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] <= ? "
                            "AND [COMISSIONADO] = ? AND PAGO = FALSE%1 ORDER BY LANCAMENTO")
                 .arg(f.sql),
             db::Params{QDateTime(s.inicio, QTime(0, 0)), QDateTime(s.fim, QTime(0, 0)), s.vendedor} + f.params);
}

QStringList caixasabertas(const db::Connection& bnc) {
  // The company in hand's open registers, which pay its commissions.
  const db::SqlCondition f = common::empresa().filtrovarias();
  db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT codigo, descricao FROM [caixas] WHERE [data encerramento] IS NULL "
                               "AND codigo IS NOT NULL%1 ORDER BY codigo")
                    .arg(f.sql),
                f.params);
  QStringList linhas;
  for (; !rs.eof(); rs.moveNext()) linhas << rs[0].text() + QLatin1Char('-') + rs[1].text();
  return linhas;
}

bool caixaaberta(const db::Connection& bnc, qint64 codigo) {
  return db::toInteger(bnc.scalar(
             QStringLiteral("SELECT COUNT(*) FROM [caixas] WHERE Codigo = ? AND [data encerramento] IS NULL"), {codigo})) > 0;
}

}  // namespace sales
