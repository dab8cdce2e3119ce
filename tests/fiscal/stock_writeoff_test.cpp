// The stock write-off of a saved note: lines taken from their own lot and
// then the newest ones, the movements, lots and product figures they
// leave, the lines passed over, the refusals and failures that undo the
// whole call, a second save, and two stations on one lot.

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/schema_update.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_deletion_record.h"
#include "fiscal/stock_writeoff_record.h"
#include "fiscal/transmissao_record.h"
#include "pedidos_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/progress.h"
#include "registers/product_record.h"
#include "support/refused_writes.h"
#include "support/stock_lock_order.h"
#include "support/two_stations.h"

namespace {

using fiscal::BaixaDaNota;
using fiscal::LinhaDeBaixa;
using fiscal::PedidoDeBaixa;

const QString Numero = QStringLiteral("000123");
const QString Empresa = QStringLiteral("11.111.111/0001-11");
const QDateTime Agora(QDate(2024, 3, 15), QTime(10, 30));

struct Mov {
  QString lote;
  double quantidade, estoque, acumulo;
  bool operator==(const Mov&) const = default;
};
void PrintTo(const Mov& m, std::ostream* os) {
  *os << m.lote.toStdString() << " " << m.quantidade << " " << m.estoque << " " << m.acumulo;
}

class Baixa : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "MATERIAIS"},
                                       {"mestre1", "LOTES DE MATERIAIS"},
                                       {"mestre1", "MOVIMENTO ESTOQUE"},
                                       {"mestre", "MOVIMENTO VENDAS NOTAS"}});
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  void produto(const QString& codigo, bool baixar, const QString& acumulo = QStringLiteral("7")) {
    testsupport::umproduto(codigo, QStringLiteral("PRODUTO ") + codigo, [&](registers::FichaProduto& p) {
      p.baixar = baixar;
      p.acumulo = acumulo;
      p.reposicao = QStringLiteral("12,5");
      p.custo = QStringLiteral("8,25");
    });
  }
  void lote(const QString& produto, const QString& lote, double quantidade, const QDate& entrada) {
    bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                 "VALUES (?, ?, ?, ?)"),
                  {lote, produto, quantidade, QDateTime(entrada, QTime(8, 0))});
  }
  // A working line of the note, stored as the form holds it.
  LinhaDeBaixa linha(const QString& produto, const QString& lote, double quantidade, const QString& nota = Numero) {
    const QVariant id = bnc1().scalar(
        QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], LOTE, QUANTIDADE, "
                       "[CODIGO PEDIDO], BAIXAR, BAIXADO) VALUES (?, 1, ?, ?, ?, '00042-0001', TRUE, FALSE) RETURNING id"),
        {nota, produto, lote, quantidade});
    return {id.toLongLong(), nota, produto, lote, quantidade, QStringLiteral("00042-0001")};
  }
  BaixaDaNota baixa(std::vector<LinhaDeBaixa> linhas, bool todos = false, int tipo = 1, const QString& empresa = Empresa) {
    PedidoDeBaixa p;
    p.linhas = std::move(linhas);
    p.baixartodos = todos;
    p.numero = p.linhas.empty() ? Numero : p.linhas.front().nota;
    p.tiponota = tipo;
    p.cnpjempresa = empresa;
    p.nomedestino = QStringLiteral("CLIENTE 00042");
    p.agora = Agora;
    return fiscal::baixaestoquenota(bnc(), bnc1(), p);
  }

  std::vector<Mov> movimentos(const QString& produto) {
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT LOTE, QUANTIDADE, ESTOQUE, ACUMULO FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ? ORDER BY id"),
        {produto});
    std::vector<Mov> m;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      m.push_back({rs[0].text(), rs[1].toDouble(), rs[2].toDouble(), rs[3].toDouble()});
    return m;
  }
  // Each line written off at once by a station of its own, inside a save
  // held a moment after the write-off: how many were written off.
  int duasestacoes(const LinhaDeBaixa& l1, const LinhaDeBaixa& l2) {
    std::atomic<int> baixadas{0};
    EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int n) {
      c.owner().open(QStringLiteral("BNC1"));
      PedidoDeBaixa p;
      p.linhas = {n == 1 ? l1 : l2};
      p.agora = Agora;
      db::Transaction t(c.database());
      if (fiscal::baixaestoquenota(c, c.owner().get(QStringLiteral("BNC1")), p).resultado == BaixaDaNota::Baixada) ++baixadas;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      t.commit();
    }));
    return baixadas.load();
  }
  double saldo(const QString& produto, const QString& lote) {
    return bnc()
        .scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND LOTE = ?"),
                {produto, lote})
        .toDouble();
  }
  db::RecordSet estoque(const QString& produto) {
    return bnc().query(QStringLiteral("SELECT QUANTIDADE, [QUANTIDADE DE ACUMULO], TRANSFERIDO FROM MATERIAIS "
                                      "WHERE [CODIGO DO PRODUTO] = ?"),
                       {produto});
  }
  bool baixado(qint64 id) {
    return bnc1().query(QStringLiteral("SELECT BAIXADO FROM [MOVIMENTO VENDAS NOTAS] WHERE id = ?"), {id})[0].toBool();
  }
  int contamovimentos() { return bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]")).toInt(); }

  // Own lot A of 4, the newest lot B of 3, the older lot C of 5.
  void treslotes(const QString& p = QStringLiteral("00001")) {
    produto(p, true);
    lote(p, QStringLiteral("A"), 4, QDate(2024, 1, 10));
    lote(p, QStringLiteral("B"), 3, QDate(2024, 3, 1));
    lote(p, QStringLiteral("C"), 5, QDate(2023, 6, 1));
  }
};

TEST_F(Baixa, TheOwnLotGoesFirstThenTheNewestLots) {
  treslotes();
  const LinhaDeBaixa l = linha(QStringLiteral("00001"), QStringLiteral("A"), 10);
  const BaixaDaNota r = baixa({l});
  EXPECT_EQ(r.resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(r.movimentos, 3);
  // S = 12: stock 8, 5 and 2 after each portion; the accumulation 7 grows by each.
  EXPECT_EQ(movimentos(QStringLiteral("00001")),
            (std::vector<Mov>{{"A", 4, 8, 11}, {"B", 3, 5, 14}, {"C", 3, 2, 17}}));
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("A")), 0);
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("B")), 0);
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("C")), 2);
  const db::RecordSet p = estoque(QStringLiteral("00001"));
  EXPECT_EQ(p[0].toDouble(), 2);
  EXPECT_EQ(p[1].toDouble(), 17);
  EXPECT_TRUE(p[2].toBool());

  // The movement's own columns, and the line marked.
  const db::RecordSet m = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] ORDER BY id LIMIT 1"));
  EXPECT_EQ(m[QStringLiteral("NUMERO DA NOTA")].text(), Numero);
  EXPECT_EQ(m[QStringLiteral("TIPO MOVIMENTO")].text(), QStringLiteral("S"));
  EXPECT_EQ(m[QStringLiteral("DESTINO/ORIGEM")].text(), QStringLiteral("00042"));
  EXPECT_EQ(m[QStringLiteral("NOME DESTINO")].text(), QStringLiteral("CLIENTE 00042"));
  EXPECT_EQ(m[QStringLiteral("CENTRO DE CUSTO")].text(), QStringLiteral("Saida NF"));
  EXPECT_EQ(m[QStringLiteral("PREÇO DE COMPRA")].toMoney(), db::Money::fromCents(1250));
  EXPECT_EQ(m[QStringLiteral("CUSTO MEDIO")].toMoney(), db::Money::fromCents(825));
  EXPECT_EQ(m[QStringLiteral("DATA DO RECEBIMENTO")].toDateTime(), Agora);
  EXPECT_EQ(m[QStringLiteral("DATA DO LANCAMENTO")].toDateTime(), Agora);
  EXPECT_TRUE(m[QStringLiteral("TRANSFERIDO")].toBool());
  const db::RecordSet w = bnc1().query(QStringLiteral("SELECT BAIXAR, BAIXADO, cnpj FROM [MOVIMENTO VENDAS NOTAS]"));
  EXPECT_FALSE(w[0].toBool());
  EXPECT_TRUE(w[1].toBool());
  EXPECT_EQ(w[2].text(), Empresa);
}

TEST_F(Baixa, ARefusalUndoesTheWholeCall) {
  const struct {
    const char* nome;
    std::function<void()> lotes;
    double quantidade;
    BaixaDaNota::Resultado resultado;
  } casos[] = {
      {"own lot empty, others enough",
       [this] {
         lote(QStringLiteral("00002"), QStringLiteral("X"), 0, QDate(2024, 1, 1));
         lote(QStringLiteral("00002"), QStringLiteral("Y"), 50, QDate(2024, 2, 1));
       },
       5, BaixaDaNota::SemEstoque},
      {"no lot holds stock", [] {}, 5, BaixaDaNota::SemEstoque},
      {"the lots hold less",
       [this] {
         lote(QStringLiteral("00002"), QStringLiteral("X"), 2, QDate(2024, 1, 1));
         lote(QStringLiteral("00002"), QStringLiteral("Y"), 2, QDate(2024, 2, 1));
       },
       5, BaixaDaNota::LotesInsuficientes},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"MATERIAIS", "LOTES DE MATERIAIS", "MOVIMENTO ESTOQUE"})
      bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    // A first line that goes through, then the refused one.
    treslotes();
    produto(QStringLiteral("00002"), true);
    c.lotes();
    const LinhaDeBaixa boa = linha(QStringLiteral("00001"), QStringLiteral("A"), 10);
    const BaixaDaNota r = baixa({boa, linha(QStringLiteral("00002"), QStringLiteral("X"), c.quantidade)});
    EXPECT_EQ(r.resultado, c.resultado);
    EXPECT_EQ(r.produto, QStringLiteral("00002"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(contamovimentos(), 0);
    EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("A")), 4);
    EXPECT_EQ(estoque(QStringLiteral("00001"))[1].toDouble(), 7);
    EXPECT_FALSE(baixado(boa.id));
  }
}

TEST_F(Baixa, AFailedStatementUndoesTheCallAndTellsItsStep) {
  treslotes();
  const LinhaDeBaixa l = linha(QStringLiteral("00001"), QStringLiteral("A"), 10);
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE"));
  const BaixaDaNota r = baixa({l});
  EXPECT_EQ(r.resultado, BaixaDaNota::Falha);
  EXPECT_EQ(r.passo, 620);
  EXPECT_NE(r.erro, 0);
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("A")), 4);
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("B")), 3);
  EXPECT_EQ(estoque(QStringLiteral("00001"))[1].toDouble(), 7);
  EXPECT_FALSE(baixado(l.id));
}

TEST_F(Baixa, LinesThatAreNotWrittenOff) {
  produto(QStringLiteral("00001"), false);
  lote(QStringLiteral("00001"), QStringLiteral("A"), 5, QDate(2024, 1, 1));
  produto(QStringLiteral("00003"), true);
  lote(QStringLiteral("00003"), QStringLiteral("A"), 5, QDate(2024, 1, 1));
  const std::vector<LinhaDeBaixa> linhas{
      linha(QStringLiteral("00001"), QStringLiteral("A"), 1),  // the product is not written off by notes
      linha(QStringLiteral("00003"), QString(), 1),            // no lot
      linha(QStringLiteral("00003"), QStringLiteral("   "), 1),  // a lot of blanks
      linha(QStringLiteral("10001"), QStringLiteral("A"), 1),  // a service: no product row
  };
  EXPECT_EQ(baixa(linhas).resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(contamovimentos(), 0);
  for (const LinhaDeBaixa& l : linhas) EXPECT_FALSE(baixado(l.id));

  // Every note writes off its products: the first line goes too.
  const BaixaDaNota r = baixa(linhas, true);
  EXPECT_EQ(r.resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(r.linhas, 1);
  EXPECT_EQ(movimentos(QStringLiteral("00001")), (std::vector<Mov>{{"A", 1, 4, 8}}));
  EXPECT_TRUE(baixado(linhas[0].id));
  EXPECT_FALSE(baixado(linhas[1].id));
}

TEST_F(Baixa, AnEntryNatureAndACancelledNoteEachKeepTheStock) {
  treslotes();
  const LinhaDeBaixa l = linha(QStringLiteral("00001"), QStringLiteral("A"), 2);
  for (const auto& [entrada, cancelada] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
    PedidoDeBaixa p;
    p.linhas = {l};
    p.entrada = entrada;
    p.cancelada = cancelada;
    EXPECT_EQ(fiscal::baixaestoquenota(bnc(), bnc1(), p).resultado, BaixaDaNota::Dispensada);
  }
  EXPECT_EQ(contamovimentos(), 0);
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("A")), 4);
}

TEST_F(Baixa, ASecondSaveWritesNothingTwice) {
  treslotes();
  lote(QStringLiteral("00001"), QStringLiteral("D"), 6, QDate(2022, 1, 1));
  // Two lines of one lot: the second sees the lot as the first left it; a
  // line of quantity 0 gets its movement of 0.
  const std::vector<LinhaDeBaixa> linhas{linha(QStringLiteral("00001"), QStringLiteral("A"), 3),
                                         linha(QStringLiteral("00001"), QStringLiteral("A"), 2),
                                         linha(QStringLiteral("00001"), QStringLiteral("C"), 0)};
  // An incoming movement under the same number (a purchase note) marks nothing.
  bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], LOTE, [TIPO MOVIMENTO], "
                               "QUANTIDADE) VALUES ('00001', ?, 'A', 'E', 4)"),
                {Numero});
  EXPECT_EQ(baixa(linhas).resultado, BaixaDaNota::Baixada);
  const std::vector<Mov> depois = movimentos(QStringLiteral("00001"));
  // S = 18: 3 from A (15); then A's 1 and 1 from B, the newest (13); C's 0.
  EXPECT_EQ(depois, (std::vector<Mov>{{"A", 4, 0, 0}, {"A", 3, 15, 10}, {"A", 1, 14, 11}, {"B", 1, 13, 12}, {"C", 0, 13, 12}}));
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("B")), 2);
  for (const LinhaDeBaixa& l : linhas) EXPECT_TRUE(baixado(l.id));

  const BaixaDaNota again = baixa(linhas);
  EXPECT_EQ(again.resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(again.movimentos, 0);
  EXPECT_EQ(movimentos(QStringLiteral("00001")), depois);
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("B")), 2);
  EXPECT_EQ(estoque(QStringLiteral("00001"))[0].toDouble(), 13);
}

// Lines of one product over many lots, in lots of 1 (L01 the oldest, L40
// the newest; L40 holds 2): each line sees the lots as the lines before it
// left them, a lot half taken included, and one line passes twenty lots.
TEST_F(Baixa, ManyLinesOfOneProductOverManyLots) {
  produto(QStringLiteral("00001"), true);
  for (int i = 1; i <= 40; ++i)
    lote(QStringLiteral("00001"), QStringLiteral("L%1").arg(i, 2, 10, QChar(u'0')), i == 40 ? 2 : 1, QDate(2024, 1, 1).addDays(i));
  const std::vector<LinhaDeBaixa> linhas{linha(QStringLiteral("00001"), QStringLiteral("L01"), 3),
                                         linha(QStringLiteral("00001"), QStringLiteral("L38"), 1),
                                         linha(QStringLiteral("00001"), QStringLiteral("L20"), 25),
                                         linha(QStringLiteral("00001"), QStringLiteral("L02"), 1.5),
                                         linha(QStringLiteral("00001"), QStringLiteral("L03"), 2)};
  const BaixaDaNota r = baixa(linhas);
  ASSERT_EQ(r.resultado, BaixaDaNota::Baixada);
  QStringList feitos;
  for (const Mov& m : movimentos(QStringLiteral("00001")))
    feitos << QStringLiteral("%1 %2 %3 %4").arg(m.lote).arg(m.quantidade).arg(m.estoque).arg(m.acumulo);
  EXPECT_EQ(feitos.join(u','),
            QStringLiteral("L01 1 40 8,L40 2 38 10,"            // S = 41: the own lot, then the newest
                           "L38 1 37 11,"                       // a lot enough on its own
                           "L20 1 36 12,L39 1 35 13,L37 1 34 14,L36 1 33 15,L35 1 32 16,L34 1 31 17,L33 1 30 18,"
                           "L32 1 29 19,L31 1 28 20,L30 1 27 21,L29 1 26 22,L28 1 25 23,L27 1 24 24,L26 1 23 25,"
                           "L25 1 22 26,L24 1 21 27,L23 1 20 28,L22 1 19 29,L21 1 18 30,L19 1 17 31,L18 1 16 32,"
                           "L17 1 15 33,L16 1 14 34,L15 1 13 35,L14 1 12 36,"
                           "L02 1 11 37,L13 0.5 10.5 37.5,"    // L13 left with half
                           "L03 1 9.5 38.5,L13 0.5 9 39,L12 0.5 8.5 39.5"));
  QStringList lotes;
  const db::RecordSet l = bnc().query(QStringLiteral("SELECT LOTE, QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE QUANTIDADE <> 0 ORDER BY LOTE"));
  for (int i = 0; i < l.count(); ++i) lotes << QStringLiteral("%1 %2").arg(l.valueAt(i, 0).toString()).arg(l.valueAt(i, 1).toDouble());
  EXPECT_EQ(lotes.join(u','), QStringLiteral("L04 1,L05 1,L06 1,L07 1,L08 1,L09 1,L10 1,L11 1,L12 0.5"));
  const db::RecordSet p = estoque(QStringLiteral("00001"));
  EXPECT_EQ(p[0].toDouble(), 8.5);
  EXPECT_EQ(p[1].toDouble(), 39.5);
  EXPECT_EQ(r.movimentos, 33);
  EXPECT_EQ(r.linhas, 5);
}

TEST_F(Baixa, NewestLotsSmallerThanTheMeanAreReadOnPastTheFirstPage) {
  // One old lot holds most of the stock: the mean lot is large, the newest
  // lots small.
  produto(QStringLiteral("00001"), true);
  lote(QStringLiteral("00001"), QStringLiteral("VELHO"), 100, QDate(2023, 1, 1));
  for (int i = 1; i <= 10; ++i)
    lote(QStringLiteral("00001"), QStringLiteral("L%1").arg(i, 2, 10, QChar(u'0')), 0.5, QDate(2024, 1, 1).addDays(i));
  const BaixaDaNota r = baixa({linha(QStringLiteral("00001"), QStringLiteral("L10"), 3)});
  ASSERT_EQ(r.resultado, BaixaDaNota::Baixada);
  QStringList feitos;
  for (const Mov& m : movimentos(QStringLiteral("00001")))
    feitos << QStringLiteral("%1 %2 %3 %4").arg(m.lote).arg(m.quantidade).arg(m.estoque).arg(m.acumulo);
  EXPECT_EQ(feitos.join(u','), QStringLiteral("L10 0.5 104.5 7.5,L09 0.5 104 8,L08 0.5 103.5 8.5,L07 0.5 103 9,"
                                              "L06 0.5 102.5 9.5,L05 0.5 102 10"));
  EXPECT_EQ(estoque(QStringLiteral("00001"))[0].toDouble(), 102);
}

// A line that empties every lot of its product holding stock, each whole,
// writes its movements and lots as a whole; the rows are those the road lot
// by lot writes, every column, which the same line takes when a later line
// of the call reads its own product past the first page (that read writes
// what the lines took so far, lot by lot). Lots of other products, lots
// holding nothing and of no number taken, and one of no quantity stay as
// they are; one of a number taken holding nothing is marked on both roads.
TEST_F(Baixa, ALineEmptyingEveryLotWritesTheRowsOfTheRoadLotByLot) {
  struct Lote {
    const char* lote;
    QVariant quantidade;
    QDate entrada;  // none: no date, taken last
  };
  struct Caso {
    const char* nome;
    std::vector<Lote> lotes;
    double pedido;
    bool outro;  // a line of the call empties the other product's lots too
  };
  const QDate d(2024, 1, 10);
  const Caso casos[] = {
      {"fractional lots, two of one day",
       {{"A", 1.5, d}, {"B", 0.25, d.addDays(3)}, {"C", 2.75, d.addDays(3)}, {"D", 0.5, d.addDays(-9)}},
       5,
       true},
      {"lots holding nothing, one of no quantity, one of no date",
       {{"A", 2.0, d},
        {"B", 1.0, d.addDays(1)},
        {"B", 0.0, d.addDays(2)},
        {"C", 4.0, {}},
        {"C", QVariant(), d.addDays(5)},
        {"Z", 0.0, d.addDays(4)},
        {"N", QVariant(), d.addDays(6)}},
       7,
       false},
      {"sums the figures round", {{"A", 0.1, d}, {"B", 0.2, d.addDays(1)}, {"C", 0.7, d.addDays(2)}}, 1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc().execute(QStringLiteral("DELETE FROM [LOTES DE MATERIAIS]"));
    bnc().execute(QStringLiteral("DELETE FROM MATERIAIS"));
    const auto novo = [&](const QString& produto, const QString& lote, const QVariant& q, const QDate& entrada) {
      bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                   "VALUES (?, ?, ?, ?)"),
                    {lote, produto, q, entrada.isValid() ? QVariant(QDateTime(entrada, QTime(8, 0))) : QVariant()});
    };
    produto(QStringLiteral("00001"), true);
    for (const Lote& l : c.lotes) novo(QStringLiteral("00001"), QString::fromLatin1(l.lote), l.quantidade, l.entrada);
    // Another product with lots of the same numbers.
    produto(QStringLiteral("00003"), true);
    for (const char* l : {"A", "B", "C"}) novo(QStringLiteral("00003"), QString::fromLatin1(l), 1.0, d);
    // A product whose line reads on past its first page: its own lot holds
    // most of its stock, its 30 others 1 each.
    produto(QStringLiteral("00002"), true);
    novo(QStringLiteral("00002"), QStringLiteral("X"), 100.0, d.addDays(-100));
    for (int i = 0; i < 30; ++i) novo(QStringLiteral("00002"), QStringLiteral("Y%1").arg(i), 1.0, d.addDays(i));
    std::vector<LinhaDeBaixa> inteiras{linha(QStringLiteral("00001"), QStringLiteral("A"), c.pedido)};
    if (c.outro) inteiras.push_back(linha(QStringLiteral("00003"), QStringLiteral("B"), 3));
    const LinhaDeBaixa adiante = linha(QStringLiteral("00002"), QStringLiteral("X"), 120);
    // Every column of the movements and lots the lines emptying their
    // products' lots leave, the movements in the order of their ids.
    const auto escritos = [&] {
      QStringList linhas;
      for (const QString& sql :
           {QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] <> '00002' ORDER BY id"),
            QStringLiteral("SELECT [__chave], * FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] <> '00002' "
                           "ORDER BY [__chave]")}) {
        const db::Rows r = bnc().database().select(bnc().catalog(), sql);
        const size_t n = r.columns->list.size();
        for (int i = 0; i < r.rowCount; ++i) {
          QStringList v;
          for (size_t k = 0; k < n; ++k) {
            // A movement's id as its place: the server's sequence moves on
            // whatever is undone.
            if (r.columns->list[k].name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0) continue;
            const QVariant& x = r.values[size_t(i) * n + k];
            v << (db::isNull(x) ? QStringLiteral("<null>") : x.toString());
          }
          linhas << v.join(u'|');
        }
      }
      return linhas;
    };
    const auto escreve = [&](std::vector<LinhaDeBaixa> linhas) {
      db::Transaction t(bnc().database());
      const BaixaDaNota r = baixa(std::move(linhas));
      EXPECT_EQ(r.resultado, BaixaDaNota::Baixada);
      const QStringList e = escritos();
      t.rollback();
      return e;
    };
    std::vector<LinhaDeBaixa> todas = inteiras;
    todas.push_back(adiante);
    const QStringList sozinha = escreve(inteiras), lotealote = escreve(todas);
    EXPECT_EQ(sozinha, lotealote);
    EXPECT_GT(sozinha.size(), qsizetype(c.lotes.size())) << "the movements written";
  }
}

// The products of a note's write-off are locked in the database's order of
// their codes, whatever their case or an "_" among them: the one order of
// every road that moves several products, so none waits on another
// crosswise.
TEST_F(Baixa, TheProductsAreLockedInTheDatabasesOrderOfTheirCodes) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the stock locks are the server's";
  int nota = 800;
  for (const QStringList& par : {QStringList{QStringLiteral("p77"), QStringLiteral("PQS4")},
                                 QStringList{QStringLiteral("A_1"), QStringLiteral("AB1")}}) {
    SCOPED_TRACE(par.join(u'/').toStdString());
    const QString numero = QString::number(++nota);
    std::vector<LinhaDeBaixa> linhas;
    for (const QString& p : par) {
      produto(p, true);
      lote(p, QStringLiteral("L"), 10, QDate(2024, 1, 10));
      linhas.push_back(linha(p, QStringLiteral("L"), 1, numero));
    }
    const QStringList tomadas = testsupport::travasantesdaprimeira(
        testDatabase(), bnc(), par, {QStringLiteral("BNC"), QStringLiteral("BNC1")}, [&](db::ConnectionSet& set) {
          PedidoDeBaixa p;
          p.linhas = linhas;
          p.numero = numero;
          p.tiponota = 1;
          p.cnpjempresa = Empresa;
          p.agora = Agora;
          EXPECT_EQ(fiscal::baixaestoquenota(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC1")), p).resultado,
                    BaixaDaNota::Baixada);
        });
    EXPECT_TRUE(tomadas.isEmpty()) << tomadas.join(u',').toStdString();
    for (const QString& p : par) EXPECT_EQ(saldo(p, QStringLiteral("L")), 9);
  }
}

TEST_F(Baixa, TwoStationsOnOneLotEndConsistent) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  produto(QStringLiteral("00001"), true, QStringLiteral("0"));
  lote(QStringLiteral("00001"), QStringLiteral("A"), 5, QDate(2024, 1, 1));
  const LinhaDeBaixa l1 = linha(QStringLiteral("00001"), QStringLiteral("A"), 2, QStringLiteral("000001"));
  const LinhaDeBaixa l2 = linha(QStringLiteral("00001"), QStringLiteral("A"), 2, QStringLiteral("000002"));
  EXPECT_EQ(duasestacoes(l1, l2), 2);
  EXPECT_EQ(saldo(QStringLiteral("00001"), QStringLiteral("A")), 1);
  const db::RecordSet p = estoque(QStringLiteral("00001"));
  EXPECT_EQ(p[0].toDouble(), 1);
  EXPECT_EQ(p[1].toDouble(), 4);
  std::vector<double> estoques;
  for (const Mov& m : movimentos(QStringLiteral("00001"))) estoques.push_back(m.estoque);
  EXPECT_EQ(estoques, (std::vector<double>{3, 1}));
}

// Two stations writing off one product, whichever goes second empties
// every lot still holding stock, so one of them writes its movements from
// the lots and empties them at once: it reads what the first left, and the
// running figures follow each other to nothing.
TEST_F(Baixa, TwoStationsOneOfThemEmptyingEveryLotEndConsistent) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  produto(QStringLiteral("00001"), true, QStringLiteral("0"));
  lote(QStringLiteral("00001"), QStringLiteral("A"), 2, QDate(2024, 1, 1));
  lote(QStringLiteral("00001"), QStringLiteral("B"), 3, QDate(2024, 2, 1));
  lote(QStringLiteral("00001"), QStringLiteral("C"), 1, QDate(2024, 3, 1));
  const LinhaDeBaixa l1 = linha(QStringLiteral("00001"), QStringLiteral("A"), 5, QStringLiteral("000001"));
  const LinhaDeBaixa l2 = linha(QStringLiteral("00001"), QStringLiteral("B"), 1, QStringLiteral("000002"));
  EXPECT_EQ(duasestacoes(l1, l2), 2);
  for (const char* l : {"A", "B", "C"}) EXPECT_EQ(saldo(QStringLiteral("00001"), QString::fromLatin1(l)), 0) << l;
  const db::RecordSet p = estoque(QStringLiteral("00001"));
  EXPECT_EQ(p[0].toDouble(), 0);
  EXPECT_EQ(p[1].toDouble(), 6);
  double resta = 6, saiu = 0;
  for (const Mov& m : movimentos(QStringLiteral("00001"))) {
    resta -= m.quantidade;
    saiu += m.quantidade;
    EXPECT_EQ(m.estoque, resta) << m.lote.toStdString();
    EXPECT_EQ(m.acumulo, saiu) << m.lote.toStdString();
  }
  EXPECT_EQ(resta, 0);
}

// --- The note's own write-off -------------------------------------------------------------

// The lots of product 00001 as they stand ("A 8, B 10"), and its stock.
class BaixaDaPropriaNota : public Baixa {
 protected:
  void SetUp() override {
    Baixa::SetUp();
    testsupport::installProgramTables({{"mestre1", "NOTAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "CONTAS A RECEBER"},
                                       {"mestre1", "COMISSOES DE VENDA"}});
    produto(QStringLiteral("00001"), true, QStringLiteral("0"));
    lote(QStringLiteral("00001"), QStringLiteral("A"), 10, QDate(2024, 1, 10));
    lote(QStringLiteral("00001"), QStringLiteral("B"), 10, QDate(2024, 3, 1));
  }
  QString lotes() {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT LOTE, QUANTIDADE FROM [LOTES DE MATERIAIS] ORDER BY LOTE"));
    for (int i = 0; i < rs.count(); ++i) l << QStringLiteral("%1 %2").arg(rs.valueAt(i, 0).toString()).arg(rs.valueAt(i, 1).toDouble());
    return l.join(QStringLiteral(", ")) + QStringLiteral(" = %1").arg(estoque(QStringLiteral("00001"))[0].toDouble());
  }
  // What the notes' movements wrote off, net, lot by lot.
  QString escrito() {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral(
        "SELECT LOTE, SUM(CASE WHEN [TIPO MOVIMENTO] = 'S' THEN QUANTIDADE ELSE -QUANTIDADE END) FROM [MOVIMENTO ESTOQUE] "
        "WHERE [tipo nota] > 0 GROUP BY LOTE ORDER BY LOTE"));
    for (int i = 0; i < rs.count(); ++i) l << QStringLiteral("%1 %2").arg(rs.valueAt(i, 0).toString()).arg(rs.valueAt(i, 1).toDouble());
    return l.join(QStringLiteral(", "));
  }
  void muda(const LinhaDeBaixa& l) {
    bnc1().execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET LOTE = ?, QUANTIDADE = ? WHERE id = ?"),
                   {l.lote, l.quantidade, l.id});
  }
};

// An NF-e and a series U note of one number, and a note of that number of
// another company: each writes off its own lines.
TEST_F(BaixaDaPropriaNota, EachNoteIsItsTypeCompanyAndNumber) {
  const QString n = QStringLiteral("000500");
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 2, n)}, false, 1).resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 8, B 10 = 18"));
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 3, n)}, false, 3).resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 5, B 10 = 15"));
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 1, n)}, false, 1, QStringLiteral("22.222.222/0001-22")).movimentos, 1);
  EXPECT_EQ(lotes(), QStringLiteral("A 4, B 10 = 14"));
  // Each saved again: nothing moves.
  EXPECT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 2, n)}, false, 1).movimentos, 0);
  EXPECT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 3, n)}, false, 3).movimentos, 0);
  EXPECT_EQ(lotes(), QStringLiteral("A 4, B 10 = 14"));
  EXPECT_EQ(escrito(), QStringLiteral("A 6"));
  const db::RecordSet m = bnc().query(QStringLiteral("SELECT [tipo nota], [cnpj nota] FROM [MOVIMENTO ESTOQUE] ORDER BY id LIMIT 1"));
  EXPECT_EQ(m[0].toInt(), 1);
  EXPECT_EQ(m[1].text(), Empresa);
}

// A deleted note returns what it wrote off, so a new note of its number
// writes off its own lines.
TEST_F(BaixaDaPropriaNota, ADeletedNoteReturnsItsWriteOff) {
  const QString n = QStringLiteral("000350");
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 2, n)}).resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 8, B 10 = 18"));
  bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj) VALUES (?, FALSE, ?)"), {n, Empresa});
  EXPECT_EQ(fiscal::excluinota(bnc(), 1, n, QStringLiteral("00042"), {}, nullptr, Empresa), fiscal::Exclusao::Excluida);
  EXPECT_EQ(lotes(), QStringLiteral("A 10, B 10 = 20"));
  EXPECT_EQ(escrito(), QStringLiteral("A 0"));
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 5, n)}).resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 5, B 10 = 15"));
  EXPECT_EQ(escrito(), QStringLiteral("A 5"));
  // An unsigned NF-e of the test environment, purged, returns its own.
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("B"), 4, n)}, false, 3).resultado, BaixaDaNota::Baixada);
  bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj, assinada) VALUES (?, TRUE, ?, FALSE)"), {n, Empresa});
  EXPECT_EQ(lotes(), QStringLiteral("A 5, B 6 = 11"));
  EXPECT_EQ(fiscal::excluinotashomologacao(bnc(), {}, Empresa), 1);
  EXPECT_EQ(lotes(), QStringLiteral("A 5, B 10 = 15"));
}

// An NF-e the authority denied, or holds cancelled, sold nothing: its
// write-off comes back once, however often its answer is recorded, and
// the series U note of its number keeps its own.
TEST_F(BaixaDaPropriaNota, ADeniedNfeReturnsItsWriteOffOnce) {
  const QString n = QStringLiteral("000360");
  common::empresa().cnpjempresa = Empresa;
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 2, n)}, false, 1).resultado, BaixaDaNota::Baixada);
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("A"), 3, n)}, false, 3).resultado, BaixaDaNota::Baixada);
  bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj) VALUES (?, TRUE, ?)"), {n, Empresa});
  EXPECT_EQ(lotes(), QStringLiteral("A 5, B 10 = 15"));
  for (int vez = 0; vez < 2; ++vez) {
    EXPECT_TRUE(fiscal::registradenegacao(bnc(), 3, n, common::empresa(), QStringLiteral(" Denegada:Irregularidade")));
    EXPECT_EQ(lotes(), QStringLiteral("A 8, B 10 = 18"));
  }
  // A number no note of the kind holds: nothing marked, nothing returned.
  EXPECT_FALSE(fiscal::registradenegacao(bnc(), 3, QStringLiteral("000361"), common::empresa(), QStringLiteral("Denegada")));
  EXPECT_EQ(lotes(), QStringLiteral("A 8, B 10 = 18"));
}

// A line changed after its write-off moves only the difference, and a lot
// it no longer names returns what it gave; what went out from another lot
// for want of the line's own stays out while the line needs it.
TEST_F(BaixaDaPropriaNota, AChangedLineMovesOnlyTheDifferenceLotByLot) {
  LinhaDeBaixa l = linha(QStringLiteral("00001"), QStringLiteral("A"), 2);
  const struct {
    const char* caso;
    const char* lote;
    double quantidade;
    const char* lotes;
    const char* escrito;
  } casos[] = {
      {"written off", "A", 2, "A 8, B 10 = 18", "A 2"},
      {"raised to 5", "A", 5, "A 5, B 10 = 15", "A 5"},
      {"lowered to 1", "A", 1, "A 9, B 10 = 19", "A 1"},
      {"moved to lot B", "B", 1, "A 10, B 9 = 19", "A 0, B 1"},
      {"raised past its lot", "B", 12, "A 8, B 0 = 8", "A 2, B 10"},
      {"saved again", "B", 12, "A 8, B 0 = 8", "A 2, B 10"},
      {"raised again, its lot empty", "B", 13, "A 7, B 0 = 7", "A 3, B 10"},
      {"lowered within its lot", "B", 4, "A 10, B 6 = 16", "A 0, B 4"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    l.lote = QString::fromLatin1(c.lote);
    l.quantidade = c.quantidade;
    muda(l);
    ASSERT_EQ(baixa({l}).resultado, BaixaDaNota::Baixada);
    EXPECT_EQ(lotes(), QString::fromLatin1(c.lotes));
    EXPECT_EQ(escrito(), QString::fromLatin1(c.escrito));
  }
  // The line removed: all of it back.
  ASSERT_EQ(baixa({}).resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 10, B 10 = 20"));
  EXPECT_EQ(escrito(), QStringLiteral("A 0, B 0"));
}

// --- Movements an earlier version wrote ------------------------------------------------

// A database as the earlier version left it: its write-off put no note on
// its movements and counted for a note any outgoing movement of its number,
// product and lot. The schema update gives each its note, once.
class BaixaAnterior : public BaixaDaPropriaNota {
 protected:
  void SetUp() override {
    BaixaDaPropriaNota::SetUp();
    testsupport::installProgramTables({{"mestre1", "EMPRESA"}, {"mestre1", "NOTAS1"}, {"mestre1", "MOVIMENTOS VENDAS1"}});
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('EXTINTORES LTDA', ?)"), {Empresa});
  }
  // A movement as the earlier write-off wrote it, the lot and the product's
  // stock lowered with it: one save's movements share their moment.
  void saiu(const QString& nota, const QString& lote, double quantidade, const QDateTime& quando,
            const QString& produto = QStringLiteral("00001")) {
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO RECEBIMENTO], "
                                 "[DATA DO LANCAMENTO], [DESTINO/ORIGEM], [NOME DESTINO], [TIPO MOVIMENTO], QUANTIDADE, LOTE, "
                                 "[CENTRO DE CUSTO], TRANSFERIDO) VALUES (?, ?, ?, ?, '00042', 'CLIENTE 00042', 'S', ?, ?, "
                                 "'Saida NF', TRUE)"),
                  {produto, nota, quando, quando, quantidade, lote});
    bnc().execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = QUANTIDADE - ? WHERE [CODIGO DO PRODUTO] = ? AND LOTE = ?"),
                  {quantidade, produto, lote});
    bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = COALESCE(QUANTIDADE, 0) - ? WHERE [CODIGO DO PRODUTO] = ?"),
                  {quantidade, produto});
  }
  // A stored note of that type (its header and a saved line), of the only
  // company unless one is named.
  void guardada(int tipo, const QString& nota, const QString& lote, double quantidade, bool baixado = true,
                const QString& cnpj = {}) {
    const bool status = tipo >= 3;
    const QString cabecalho = tipo == 2 || tipo == 4 ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS");
    const QString linhas = tipo == 2 || tipo == 4 ? QStringLiteral("MOVIMENTOS VENDAS1") : QStringLiteral("MOVIMENTOS VENDAS");
    const QVariant empresa = cnpj.isEmpty() ? QVariant() : QVariant(cnpj);
    if (bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [NUMERO DA NOTA] = ? AND status = ?").arg(cabecalho),
                     {nota, status})
            .toInt() == 0)
      bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], [CODIGO DO CLIENTE], status, cnpj) VALUES (?, '00042', ?, ?)")
                        .arg(cabecalho),
                    {nota, status, empresa});
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE, LOTE, BAIXADO, status, cnpj) "
                                 "VALUES (?, '00001', ?, ?, ?, ?, ?)")
                      .arg(linhas),
                  {nota, quantidade, lote, baixado, status, empresa});
  }
  void atualiza() { core::atualizaestrutura(database(), db::schema()); }
  // Each movement as the update left it: number, lot, quantity, note type
  // and company ("-" for none).
  QStringList carimbos() {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral(
        "SELECT [NUMERO DA NOTA], [TIPO MOVIMENTO], LOTE, QUANTIDADE, [tipo nota], [cnpj nota] FROM [MOVIMENTO ESTOQUE] ORDER BY id"));
    for (int i = 0; i < rs.count(); ++i)
      l << QStringLiteral("%1 %2 %3 %4: %5 %6")
               .arg(rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toString(), rs.valueAt(i, 2).toString())
               .arg(rs.valueAt(i, 3).toDouble())
               .arg(rs.valueAt(i, 4).isNull() ? QStringLiteral("-") : rs.valueAt(i, 4).toString(),
                    rs.valueAt(i, 5).isNull() ? QStringLiteral("-") : rs.valueAt(i, 5).toString());
    return l;
  }

  // The earlier version's saves: series U 000500 took 2 of lot A; NF-e
  // 000500 (3 of lot A) was passed over for that movement; series U 000600
  // took 1 of B; series U 000350 took 2 of B and was deleted, giving
  // nothing back. Lot A holds 8, B 7.
  void notasanteriores() {
    bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = 20 WHERE [CODIGO DO PRODUTO] = '00001'"));
    saiu(QStringLiteral("000500"), QStringLiteral("A"), 2, QDateTime(QDate(2023, 5, 2), QTime(9, 0)));
    guardada(1, QStringLiteral("000500"), QStringLiteral("A"), 2);
    guardada(3, QStringLiteral("000500"), QStringLiteral("A"), 3, false);
    saiu(QStringLiteral("000600"), QStringLiteral("B"), 1, QDateTime(QDate(2023, 5, 3), QTime(9, 0)));
    guardada(1, QStringLiteral("000600"), QStringLiteral("B"), 1);
    saiu(QStringLiteral("000350"), QStringLiteral("B"), 2, QDateTime(QDate(2023, 5, 4), QTime(9, 0)));
  }
};

// After the update each note writes off its own lines, whichever is saved
// first: a movement another note of its number made, or a deleted note's,
// is no note's to take.
struct SalvaDepois {
  int tipo;
  const char* nota;
  const char* lote;  // nullptr: the note deleted
  double quantidade;
  const char* lotes;
};
struct CasoAnterior {
  const char* caso;
  std::vector<SalvaDepois> salvas;
};
void PrintTo(const CasoAnterior& c, std::ostream* os) { *os << c.caso; }

class BaixaDepoisDaAtualizacao : public BaixaAnterior, public ::testing::WithParamInterface<CasoAnterior> {};

TEST_P(BaixaDepoisDaAtualizacao, EachNoteWritesOffItsOwnLinesInEitherOrder) {
  notasanteriores();
  atualiza();
  EXPECT_EQ(lotes(), QStringLiteral("A 8, B 7 = 15"));
  for (const SalvaDepois& s : GetParam().salvas) {
    const QString nota = QString::fromLatin1(s.nota);
    SCOPED_TRACE(nota.toStdString() + (s.lote ? " saved" : " deleted"));
    if (s.lote) {
      ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QString::fromLatin1(s.lote), s.quantidade, nota)}, false, s.tipo).resultado,
                BaixaDaNota::Baixada);
    } else {
      ASSERT_EQ(fiscal::excluinota(bnc(), s.tipo, nota, QStringLiteral("00042"), {}, nullptr, Empresa), fiscal::Exclusao::Excluida);
    }
    EXPECT_EQ(lotes(), QString::fromLatin1(s.lotes));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BaixaDepoisDaAtualizacao,
    ::testing::Values(CasoAnterior{"NF-e 000500 first", {{3, "000500", "A", 3, "A 5, B 7 = 12"}, {1, "000500", "A", 2, "A 5, B 7 = 12"}}},
                      CasoAnterior{"series U 000500 first", {{1, "000500", "A", 2, "A 8, B 7 = 15"}, {3, "000500", "A", 3, "A 5, B 7 = 12"}}},
                      CasoAnterior{"new NF-e 000600", {{3, "000600", "B", 1, "A 8, B 6 = 14"}}},
                      CasoAnterior{"new NF-e 000350", {{3, "000350", "B", 2, "A 8, B 5 = 13"}}},
                      CasoAnterior{"NF-e 000500 saved and deleted", {{3, "000500", "A", 3, "A 5, B 7 = 12"}, {3, "000500", nullptr, 0, "A 8, B 7 = 15"}}}));

// Which note each earlier movement is given, once: one save's movements go
// together to the stored note of their number whose lines hold one of their
// lots; between two such notes, the one whose lines ask what they took, else
// the one whose lines were written off, lines without a company being the
// first company's; the rest are marked as no note's, incoming ones among
// them. Later starts change nothing, and no save takes a marked movement.
TEST_F(BaixaAnterior, EachEarlierMovementIsGivenItsNoteOnceByTheUpdate) {
  const QString filial = QStringLiteral("22.222.222/0001-22");
  bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('FILIAL', ?)"), {filial});
  lote(QStringLiteral("00001"), QStringLiteral("C"), 10, QDate(2024, 2, 1));
  bnc().execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = 2 WHERE LOTE = 'A'"));
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = 22"));
  const QDateTime t1(QDate(2023, 6, 1), QTime(8, 0)), t2(QDate(2023, 6, 2), QTime(8, 0));
  // One save of series U 000700: 3 of its lot A, which held 2, the other 1
  // from C; series A 000700 was passed over for that movement.
  saiu(QStringLiteral("000700"), QStringLiteral("A"), 2, t1);
  saiu(QStringLiteral("000700"), QStringLiteral("C"), 1, t1);
  guardada(1, QStringLiteral("000700"), QStringLiteral("A"), 3, true, Empresa);
  guardada(2, QStringLiteral("000700"), QStringLiteral("C"), 4, false, Empresa);
  // Another save of that number, 1 of lot B, which no stored note names.
  saiu(QStringLiteral("000700"), QStringLiteral("B"), 1, t2);
  // Series A and NF-e 000800 both ask 2 of lot B; the NF-e's was written off.
  saiu(QStringLiteral("000800"), QStringLiteral("B"), 2, t1);
  guardada(2, QStringLiteral("000800"), QStringLiteral("B"), 2, false, Empresa);
  guardada(3, QStringLiteral("000800"), QStringLiteral("B"), 2, true, Empresa);
  // The branch's series U 000950; a series U 000900 whose lines name no
  // company, saved when there was one: the first company's.
  saiu(QStringLiteral("000950"), QStringLiteral("B"), 1, t1);
  guardada(1, QStringLiteral("000950"), QStringLiteral("B"), 1, true, filial);
  saiu(QStringLiteral("000900"), QStringLiteral("B"), 1, t1);
  guardada(1, QStringLiteral("000900"), QStringLiteral("B"), 1);
  // A client's return against 000700, and a workshop order's part.
  bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [TIPO MOVIMENTO], QUANTIDADE, "
                               "LOTE) VALUES ('00001', '000700', 'E', 1, 'A')"));
  saiu(QStringLiteral("0000127001"), QStringLiteral("B"), 1, t1);
  const QStringList esperados{QStringLiteral("000700 S A 2: 1 ") + Empresa,
                              QStringLiteral("000700 S C 1: 1 ") + Empresa,
                              QStringLiteral("000700 S B 1: 0 -"),
                              QStringLiteral("000800 S B 2: 3 ") + Empresa,
                              QStringLiteral("000950 S B 1: 1 ") + filial,
                              QStringLiteral("000900 S B 1: 1 ") + Empresa,
                              QStringLiteral("000700 E A 1: - -"),
                              QStringLiteral("0000127001 S B 1: 0 -")};
  // How far each step over them has gone, in note numbers, as the start
  // shows it.
  QStringList andamento;
  const db::ProgressHandler antes = db::setProgressHandler([&](const QString& oque, qint64 feitos, qint64 total) {
    if (oque.startsWith(QStringLiteral("saídas de estoque antigas")))
      andamento << QStringLiteral("%1 %2/%3").arg(oque).arg(feitos).arg(total);
  });
  atualiza();
  db::setProgressHandler(antes);
  EXPECT_EQ(carimbos(), esperados);
  EXPECT_EQ(andamento, (QStringList{QStringLiteral("saídas de estoque antigas: a nota de cada uma 0/5"),
                                    QStringLiteral("saídas de estoque antigas: a nota de cada uma 5/5"),
                                    QStringLiteral("saídas de estoque antigas que duas notas podiam ter 0/2"),
                                    QStringLiteral("saídas de estoque antigas que duas notas podiam ter 2/2")}));
  // A second and a third start, the structure changed in between, run the
  // step no more: a movement it would mark stays as it is.
  atualiza();
  db::schema().table(QStringLiteral("mestre1"), QStringLiteral("OUTRA")).col(QStringLiteral("x"), db::ColumnType::Int32);
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [tipo nota] = NULL WHERE [NUMERO DA NOTA] = '0000127001'"));
  atualiza();
  EXPECT_EQ(carimbos().last(), QStringLiteral("0000127001 S B 1: - -"));

  // Series U 000700 saved again moves nothing; lowered to 1 it gives back
  // 1 of its lot A and C's 1; deleted, the rest of A. The other save's
  // movement of B, the return and the series A note's stay out of it.
  EXPECT_EQ(lotes(), QStringLiteral("A 0, B 4, C 9 = 13"));
  LinhaDeBaixa l = linha(QStringLiteral("00001"), QStringLiteral("A"), 3, QStringLiteral("000700"));
  ASSERT_EQ(baixa({l}).resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 0, B 4, C 9 = 13"));
  l.quantidade = 1;
  muda(l);
  ASSERT_EQ(baixa({l}).resultado, BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 1, B 4, C 10 = 15"));
  EXPECT_EQ(fiscal::excluinota(bnc(), 1, QStringLiteral("000700"), QStringLiteral("00042"), {}, nullptr, Empresa),
            fiscal::Exclusao::Excluida);
  EXPECT_EQ(lotes(), QStringLiteral("A 2, B 4, C 10 = 16"));
  // Series U 000900 saved again: the movement of its save is its own, and
  // nothing more leaves lot B.
  ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QStringLiteral("B"), 1, QStringLiteral("000900"))}).resultado,
            BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 2, B 4, C 10 = 16"));
}

// Earlier movements that two stored notes of their number could own (the
// same product, lot and quantity, their lines marked alike): the update
// gives each save's movements to exactly one of them, the series U note
// first, then the NF-e, the number's saves one note after the other. Each
// note then takes out only its own: saved again, the one given a movement
// writes off nothing more, and the other writes off its own lines once.
TEST_F(BaixaAnterior, AnEarlierMovementTwoNotesCouldOwnIsGivenToExactlyOneOfThem) {
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = 20 WHERE [CODIGO DO PRODUTO] = '00001'"));
  const QDateTime t1(QDate(2023, 7, 1), QTime(8, 0)), t2(QDate(2023, 7, 2), QTime(8, 0));
  saiu(QStringLiteral("000900"), QStringLiteral("A"), 2, t1);
  saiu(QStringLiteral("000901"), QStringLiteral("B"), 1, t1);
  saiu(QStringLiteral("000901"), QStringLiteral("B"), 1, t2);
  for (const int tipo : {1, 3}) {
    guardada(tipo, QStringLiteral("000900"), QStringLiteral("A"), 2, true, Empresa);
    guardada(tipo, QStringLiteral("000901"), QStringLiteral("B"), 1, true, Empresa);
  }
  atualiza();
  EXPECT_EQ(carimbos(), (QStringList{QStringLiteral("000900 S A 2: 1 ") + Empresa, QStringLiteral("000901 S B 1: 1 ") + Empresa,
                                     QStringLiteral("000901 S B 1: 3 ") + Empresa}));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE] WHERE [baixa de] = 'nota' AND [baixa vez] = 1 "
                                        "AND devolvido = 0"))
                .toInt(),
            3);
  EXPECT_EQ(lotes(), QStringLiteral("A 8, B 8 = 16"));
  const struct {
    int tipo;
    const char* nota;
    const char* lote;
    double quantidade;
    const char* lotes;
  } salvas[] = {{1, "000900", "A", 2, "A 8, B 8 = 16"},
                {3, "000900", "A", 2, "A 6, B 8 = 14"},
                {3, "000900", "A", 2, "A 6, B 8 = 14"},
                {1, "000901", "B", 1, "A 6, B 8 = 14"},
                {3, "000901", "B", 1, "A 6, B 8 = 14"}};
  for (const auto& s : salvas) {
    SCOPED_TRACE(std::to_string(s.tipo) + ' ' + s.nota);
    ASSERT_EQ(baixa({linha(QStringLiteral("00001"), QString::fromLatin1(s.lote), s.quantidade, QString::fromLatin1(s.nota))}, false,
                    s.tipo)
                  .resultado,
              BaixaDaNota::Baixada);
    EXPECT_EQ(lotes(), QString::fromLatin1(s.lotes));
  }
  EXPECT_EQ(fiscal::excluinota(bnc(), 1, QStringLiteral("000900"), QStringLiteral("00042"), {}, nullptr, Empresa),
            fiscal::Exclusao::Excluida);
  EXPECT_EQ(lotes(), QStringLiteral("A 8, B 8 = 16"));
}

// --- Through the form --------------------------------------------------------------------

class BaixaNoFormulario : public testpedidos::Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    testsupport::installProgramTables({{"mestre1", "MATERIAIS"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
    testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("TUBO"), [](registers::FichaProduto& p) { p.baixar = true; });
    bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('A', '00001', 3)"));
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], LOTE, QUANTIDADE, "
                                "cnpj) VALUES (?, 3, '00001', 'A', 5, ?)"),
                 {Numero, Empresa});
    f->escreve(11, Numero);
    fiscal::itensdanota(*f->Movimentos, Numero, 3);
    iniciadas.clear();
  }
};

TEST_F(BaixaNoFormulario, ARefusalIsToldAndAnswersFalse) {
  h.dialogs().expectQuestion(QStringLiteral("O Total do Lotes  é inferior a quantidade que esta Sendo Baixada do produto: "
                                            "00001 Impossivel Baixar Este Produto!!"));
  EXPECT_FALSE(f->baixaestoquenota());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(iniciadas, QStringList{"baixaestoquenota"});

  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE"));
  bnc().execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = 5"));
  h.dialogs().expectQuestion(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(f->baixaestoquenota());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The step, then what failed in the user's words.
  EXPECT_TRUE(h.dialogs().shown().last().text.contains(
      QStringLiteral(" na linha..: 620 - O banco de dados recusou a gravação de MOVIMENTO ESTOQUE")))
      << h.dialogs().shown().last().text.toStdString();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS]")).toDouble(), 5);
}

// Another station's write the server cannot fit with this one's, met
// again when the write-off is repeated: the form tells it in the house's
// words, not as a bare number, and nothing leaves stock.
TEST_F(BaixaNoFormulario, AConflictWithAnotherStationIsToldInItsOwnWords) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations conflict on the server";
  bnc().execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = 5"));
  database().executeNative(QStringLiteral("CREATE FUNCTION mestre1.conflita() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                          "'conflito' USING ERRCODE = '40001'; END $$ LANGUAGE plpgsql"));
  database().executeNative(QStringLiteral(
      "CREATE TRIGGER conflita BEFORE INSERT ON mestre1.\"movimento estoque\" FOR EACH ROW EXECUTE FUNCTION mestre1.conflita()"));
  h.dialogs().expectQuestion(db::conflictText());
  EXPECT_FALSE(f->baixaestoquenota());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS]")).toDouble(), 5);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]")).toInt(), 0);
}

TEST_F(BaixaNoFormulario, AWrittenOffNoteShowsItsMarks) {
  bnc().execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = 5"));
  f->op[4]->setChecked(true);
  EXPECT_TRUE(f->baixaestoquenota());
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]")).toInt(), 0);
  f->op[5]->setChecked(true);
  EXPECT_TRUE(f->baixaestoquenota());
  EXPECT_TRUE(f->Movimentos->recordset()[QStringLiteral("BAIXADO")].toBool());
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS]")).toDouble(), 0);
}

}  // namespace
