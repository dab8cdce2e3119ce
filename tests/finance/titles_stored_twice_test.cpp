// Receivables and payables an earlier version stored twice under one
// company and code (its installer made a plain index where the unique one
// failed): the structure update keeps every paid one and the cash book's
// receipt of each names the title kept, so the money of a code is posted
// once; twins that differ, two paid ones and two notes' titles stay
// beside the kept one, marked, for a user to decide; what the book holds
// of a twin merged (a bank return's tariff) names the kept one. A second start
// changes nothing.

#include <gtest/gtest.h>

#include "common/issuing_company.h"
#include "company/schema.h"
#include "core/schema_update.h"
#include "core/startup_state.h"
#include "finance/cash_book_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/twins.h"
#include "platform/db/values.h"
#include "security/schema.h"
#include "support/key_turns.h"
#include "support/test_database.h"

namespace {

using finance::FonteEvento;

const QString Empresa = QStringLiteral("11222333000181");
const QDateTime Vence(QDate(2026, 3, 10), QTime(0, 0));
const QDateTime Pago(QDate(2026, 3, 9), QTime(10, 0));

struct Titulos {
  const char* tabela;
  const char* prefixo;
  int codigos, pagos;          // codes stored twice, of which the older row is paid
  FonteEvento fonte;
  const char* chave;           // the row key the cash book's event names
  const char* cedente;         // the column naming the client or supplier
  const char* origem;          // the book's origin of the receipt or payment
  const char* tipo;
  const char* dinheiro;        // the money received or paid out
};
const Titulos Tabelas[] = {
    {"CONTAS A RECEBER", "R", 200, 100, FonteEvento::Recebimento, "id", "CODIGO CLIENTE", "Transferido do Contas a receber", "E",
     "VALOR EM DINHEIRO"},
    {"CONTAS PAGAR", "P", 100, 30, FonteEvento::Pagamento, "__chave", "CODIGO DO CEDENTE", "Saida do Contas a pagar", "S",
     "VALOR PAGO EM DINHEIRO"},
};

class TitulosRepetidos : public testsupport::DbTest {
 protected:
  qint64 caixa = 0;
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      company::declareSchema(s);
      security::declareSchema(s);
    });
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    caixa = db::toInteger(bnc().scalar(QStringLiteral("INSERT INTO caixas (Descricao, cnpj) VALUES ('LOJA', ?) RETURNING codigo"), {Empresa}));
    // The earlier version's plain index in place of the unique one.
    for (const Titulos& t : Tabelas) {
      const db::TableDef& d = db::declaredTable(QStringLiteral("mestre1"), QLatin1String(t.tabela));
      testsupport::semchaveunica(database(), d);
    }
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // A title as the earlier version stored it, paid or not: its row key.
  QString titulo(const Titulos& t, const QString& codigo, int valor, bool pago, const QString& nota = QStringLiteral("000100")) {
    const bool receber = t.fonte == FonteEvento::Recebimento;
    const QString colunas = receber ? QStringLiteral("[NUMERO DA NOTA], [TOTAL DA NOTA]") : QStringLiteral("TITULO, [VALOR TOTAL A PAGAR]");
    return db::toText(bnc().scalar(
        QStringLiteral("INSERT INTO [%1] (CODIGO, cnpj, [%2], [DATA VENCIMENTO], [VALOR DESTA PARCELA], PAGO, [DATA DO PAGAMENTO], %3) "
                       "VALUES (?, ?, '00007', ?, ?, ?, ?, ?, ?) RETURNING [%4]")
            .arg(QLatin1String(t.tabela), QLatin1String(t.cedente), colunas, QLatin1String(t.chave)),
        {codigo, Empresa, Vence, QVariant::fromValue(db::Money::fromUnits(valor)), pago,
         pago ? QVariant(Pago) : QVariant(QMetaType::fromType<QDateTime>()), nota, QVariant::fromValue(db::Money::fromUnits(valor))}));
  }
  // The receipt or payment the earlier version posted, naming its title,
  // or, by a version older still, naming none.
  void lancado(const Titulos& t, const QString& codigo, const QString& chave) {
    bnc1().execute(QStringLiteral("INSERT INTO CAIXA (CODIGO, [CODIGO DO DESTINO], VALOR, [TIPO DE MOVIMENTO], OBSERVACAO, caixa, cnpj, "
                                  "evento) VALUES (?, '3.1', 100, ?, ?, ?, ?, ?)"),
                   {codigo, QLatin1String(t.tipo), QLatin1String(t.origem), caixa, Empresa,
                    chave.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(finance::identidadedoevento(t.fonte, chave).texto())});
  }
  // A title the earlier version stored paid in part: dated, 40 received.
  QString parcial(const Titulos& t, const QString& codigo) {
    const QString chave = titulo(t, codigo, 100, false);
    bnc().execute(QStringLiteral("UPDATE [%1] SET [DATA DO PAGAMENTO] = ?, [%2] = 40 WHERE [%3] = ?")
                      .arg(QLatin1String(t.tabela), QLatin1String(t.dinheiro), QLatin1String(t.chave)),
                  {Pago, chave});
    return chave;
  }
  // Settles the title again as the settlement screen does: what it posts.
  finance::Lancamento denovo(const Titulos& t, const QString& codigo, const QString& chave) {
    return finance::lancacaixa(bnc(), bnc1(), QString(), finance::identidadedoevento(t.fonte, chave), qint16(caixa), 1, QVariant(), 0,
                               QVariant(), codigo, QStringLiteral("3.1"), QStringLiteral("CLIENTE"), db::Money::fromUnits(100),
                               QLatin1String(t.tipo), QLatin1String(t.origem))
        .lancamento;
  }
  QStringList linhas(const QString& sql, const db::Params& valores = {}) {
    QStringList l;
    const db::Rows r = database().select(QStringLiteral("mestre1"), sql, valores);
    const size_t w = r.columns->list.size();
    for (size_t i = 0; i < size_t(r.rowCount); ++i) {
      QStringList c;
      for (size_t k = 0; k < w; ++k) c << db::toText(r.values[i * w + k]);
      l << c.join(u' ');
    }
    return l;
  }
  // The titles and the book as they stand.
  QStringList tudo() {
    QStringList l;
    for (const Titulos& t : Tabelas)
      l += linhas(QStringLiteral("SELECT CODIGO, [%1], PAGO, [VALOR DESTA PARCELA] FROM [%2] ORDER BY CODIGO, [%1]")
                      .arg(QLatin1String(t.chave), QLatin1String(t.tabela)));
    const db::Rows r = database().select(QStringLiteral("mestre"), QStringLiteral("SELECT CODIGO, evento FROM CAIXA ORDER BY CODIGO"));
    for (size_t i = 0; i < size_t(r.rowCount); ++i) l << db::toText(r.values[2 * i]) + u' ' + db::toText(r.values[2 * i + 1]);
    return l;
  }
};

TEST_F(TitulosRepetidos, EveryPaidTitleStaysAndItsMoneyIsPostedOnce) {
  for (const Titulos& t : Tabelas)
    for (int i = 0; i < t.codigos; ++i) {
      const QString codigo = QStringLiteral("%1%2/1").arg(QLatin1String(t.prefixo)).arg(i, 4, 10, QChar(u'0'));
      const bool pago = i < t.pagos;
      const QString antiga = titulo(t, codigo, 100, pago);
      if (pago) lancado(t, codigo, antiga);
      titulo(t, codigo, 100, false);
    }
  // Twins no rule decides: a paid one beside an unpaid one of another
  // amount, two paid ones, two notes' titles.
  const Titulos& r = Tabelas[0];
  lancado(r, QStringLiteral("X1/1"), titulo(r, QStringLiteral("X1/1"), 100, true));
  titulo(r, QStringLiteral("X1/1"), 120, false);
  lancado(r, QStringLiteral("X2/1"), titulo(r, QStringLiteral("X2/1"), 100, true));
  titulo(r, QStringLiteral("X2/1"), 100, true);
  titulo(r, QStringLiteral("X3/1"), 100, false, QStringLiteral("000100"));
  titulo(r, QStringLiteral("X3/1"), 100, false, QStringLiteral("000200"));
  // A bank return's tariff on the later of two unpaid twins, which merges
  // into the first.
  const QString primeira = titulo(r, QStringLiteral("X4/1"), 100, false);
  const QString tarifada = titulo(r, QStringLiteral("X4/1"), 100, false);
  bnc1().execute(QStringLiteral("INSERT INTO CAIXA (CODIGO, VALOR, [TIPO DE MOVIMENTO], OBSERVACAO, caixa, cnpj, evento) "
                                "VALUES ('X4/1Tarifa', 2, 'S', 'ENTRADA CONFIRMADA', ?, ?, ?)"),
                 {caixa, Empresa, finance::identidadedoevento(FonteEvento::Tarifa, tarifada, QStringLiteral("ENTRADA CONFIRMADA")).texto()});

  core::resetStartup();
  core::atualizaestrutura(database(), db::schema());
  for (const Titulos& t : Tabelas) {
    SCOPED_TRACE(t.tabela);
    const QString tabela = QLatin1String(t.tabela);
    const QString deles = QStringLiteral("CODIGO LIKE '%1%'").arg(QLatin1String(t.prefixo));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(tabela, deles)), QStringList{QString::number(t.codigos)});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2 AND PAGO = TRUE").arg(tabela, deles)),
              QStringList{QString::number(t.pagos)});
    // Each paid code's money once in the book, under the title kept, which
    // a second posting finds there.
    const QStringList pagos =
        linhas(QStringLiteral("SELECT CODIGO, [%1] FROM [%2] WHERE %3 AND PAGO = TRUE ORDER BY CODIGO").arg(QLatin1String(t.chave), tabela, deles));
    ASSERT_EQ(pagos.size(), t.pagos);
    for (const QString& l : pagos) {
      const QString codigo = l.section(u' ', 0, 0), chave = l.section(u' ', 1, 1);
      const db::Rows m = database().select(QStringLiteral("mestre"), QStringLiteral("SELECT evento FROM CAIXA WHERE CODIGO = ?"), {codigo});
      ASSERT_EQ(m.rowCount, 1) << codigo.toStdString();
      EXPECT_EQ(db::toText(m.values.front()), finance::identidadedoevento(t.fonte, chave));
    }
    const QString codigo = pagos.front().section(u' ', 0, 0), chave = pagos.front().section(u' ', 1, 1);
    EXPECT_EQ(denovo(t, codigo, chave), finance::Lancamento::JaLancado);
  }
  EXPECT_EQ(linhas(QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE CODIGO = 'X4/1'")), QStringList{primeira});
  EXPECT_EQ(db::toText(bnc1().scalar(QStringLiteral("SELECT evento FROM CAIXA WHERE CODIGO = 'X4/1Tarifa'"))),
            finance::identidadedoevento(FonteEvento::Tarifa, primeira, QStringLiteral("ENTRADA CONFIRMADA")));
  // The twins that stay, each listed once, the paid one (or the first) kept.
  const db::TableDef& receber = db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"));
  const std::vector<db::TwinGroup> grupos = db::markedTwins(database(), receber);
  QStringList listados;
  for (const db::TwinGroup& g : grupos) {
    QStringList l;
    for (const db::TwinGroup::Row& row : g.rows) l << (row.final ? QStringLiteral("pago") : QStringLiteral("aberto"));
    listados << g.key.last() + u' ' + l.join(u',');
  }
  EXPECT_EQ(listados, (QStringList{QStringLiteral("X1/1 pago,aberto"), QStringLiteral("X2/1 pago,pago"), QStringLiteral("X3/1 aberto,aberto")}));
  EXPECT_TRUE(db::markedTwins(database(), db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"))).empty());
  EXPECT_THROW(titulo(r, QStringLiteral("X2/1"), 100, false), db::DbError);

  // A later start with another structure changes nothing.
  const QStringList antes = tudo();
  key(QStringLiteral("BNC2")).execute(QStringLiteral("UPDATE ESTRUTURA SET assinatura = ?"), {QStringLiteral("anterior")});
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(tudo(), antes);
}

// A title paid in part beside an unpaid twin of the same figures, in
// either order: the update ends (the database keeps what was paid in
// part, and no merge asks it to delete that row), and the row kept is the
// one paid in part, with its date and money; the key holds.
TEST_F(TitulosRepetidos, AnUnpaidTitleBesideATwinPaidInPartKeepsThePartPaid) {
  for (const Titulos& t : Tabelas) {
    titulo(t, QStringLiteral("%1A/1").arg(QLatin1String(t.prefixo)), 100, false);
    parcial(t, QStringLiteral("%1A/1").arg(QLatin1String(t.prefixo)));
    parcial(t, QStringLiteral("%1B/1").arg(QLatin1String(t.prefixo)));
    titulo(t, QStringLiteral("%1B/1").arg(QLatin1String(t.prefixo)), 100, false);
  }
  core::resetStartup();
  ASSERT_NO_THROW(core::atualizaestrutura(database(), db::schema()));
  for (const Titulos& t : Tabelas) {
    SCOPED_TRACE(t.tabela);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, CASE WHEN [DATA DO PAGAMENTO] = ? AND [%1] = 40 AND COALESCE(PAGO, FALSE) = FALSE "
                                    "THEN 'parcial' ELSE 'outra' END FROM [%2] ORDER BY CODIGO")
                         .arg(QLatin1String(t.dinheiro), QLatin1String(t.tabela)),
                     {Pago}),
              (QStringList{QStringLiteral("%1A/1 parcial").arg(QLatin1String(t.prefixo)),
                           QStringLiteral("%1B/1 parcial").arg(QLatin1String(t.prefixo))}));
    EXPECT_THROW(titulo(t, QStringLiteral("%1A/1").arg(QLatin1String(t.prefixo)), 100, false), db::DbError);
  }
}

// Receipts and payments a version older still posted without their event,
// of codes an earlier version stored twice (a paid title beside an unpaid
// twin, in either order): after the update each movement names the paid
// title kept, and settling it again posts nothing; so too in a database
// the previous version had already upgraded, its twins merged and its
// movements left without an event.
TEST_F(TitulosRepetidos, AMergedPaidTitlesMoneyIsNotPostedAgain) {
  struct Caso {
    int tabela;
    const char* codigo;
    bool pagaprimeiro;
  };
  const Caso casos[] = {{0, "000300", true}, {0, "000303", false}, {1, "P601", true}, {1, "P604", false}};
  for (const Caso& c : casos) {
    const Titulos& t = Tabelas[c.tabela];
    const QString codigo = QLatin1String(c.codigo);
    titulo(t, codigo, 100, c.pagaprimeiro);
    titulo(t, codigo, 100, !c.pagaprimeiro);
    lancado(t, codigo, QString());
  }
  const auto confere = [&] {
    for (const Caso& c : casos) {
      const Titulos& t = Tabelas[c.tabela];
      const QString codigo = QLatin1String(c.codigo);
      SCOPED_TRACE(c.codigo);
      EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE CODIGO = '%2'").arg(QLatin1String(t.tabela), codigo)),
                QStringList{QStringLiteral("1")});
      const QStringList kept = linhas(QStringLiteral("SELECT [%1] FROM [%2] WHERE CODIGO = '%3' AND PAGO = TRUE")
                                          .arg(QLatin1String(t.chave), QLatin1String(t.tabela), codigo));
      ASSERT_EQ(kept.size(), 1);
      const QString chave = kept.front();
      EXPECT_EQ(db::toText(bnc1().scalar(QStringLiteral("SELECT evento FROM CAIXA WHERE CODIGO = ?"), {codigo})),
                finance::identidadedoevento(t.fonte, chave));
      EXPECT_EQ(denovo(t, codigo, chave), finance::Lancamento::JaLancado);
      EXPECT_EQ(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE CODIGO = ?"), {codigo}).toInt(), 1);
    }
  };
  core::resetStartup();
  core::atualizaestrutura(database(), db::schema());
  confere();
  // As the previous version left it: merged, no event, the step not run.
  bnc1().execute(QStringLiteral("UPDATE CAIXA SET evento = NULL"));
  key(QStringLiteral("BNC2")).execute(QStringLiteral("DELETE FROM [PASSOS DE ATUALIZACAO] WHERE passo LIKE '%gêmeos%'"));
  key(QStringLiteral("BNC2")).execute(QStringLiteral("UPDATE ESTRUTURA SET assinatura = ?"), {QStringLiteral("anterior")});
  core::atualizaestrutura(database(), db::schema());
  confere();
}

}  // namespace
