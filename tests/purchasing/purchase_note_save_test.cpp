// The purchase note's save as record code: the header and the linking of
// the batch, the file record, the purchase order's copy, the stock entry's
// numbers and rows, the one-time entry, the rights, the savepoints of the
// steps and the transaction around them, and two stations saving one batch.

#include <QDateTime>
#include <atomic>

#include "finance/payable_record.h"
#include "purchase_note_fixture.h"
#include "platform/db/row_version.h"
#include "purchasing/purchase_note_record.h"
#include "registers/product_record.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/held_stations.h"
#include "support/holding_station.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "workshop/schema.h"

namespace {

using purchasing::ResultadoNota;

const QString Lote = QStringLiteral("P045");

class SalvaNota : public testnotas::Notas {
 protected:
  void SetUp() override {
    Notas::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre5"), QStringLiteral("AVALIACAO DE FORNECEDOR")}});
    fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }

  // A product with its stock Q, replacement value R and quantity on order O.
  void produto(const char* codigo, const char* Q = "", const char* R = "", const char* O = "") {
    testsupport::umproduto(QString::fromLatin1(codigo), QStringLiteral("PRODUTO ") + QString::fromLatin1(codigo),
                           [&](registers::FichaProduto& p) {
                             p.quantidade = QString::fromLatin1(Q);
                             p.reposicao = QString::fromLatin1(R);
                             p.pedidos = QString::fromLatin1(O);
                           });
  }
  purchasing::GravacaoNota gravacao(const QString& lote = Lote) {
    purchasing::GravacaoNota g;
    g.nota.lote = lote;
    g.nota.nota = QStringLiteral("123");
    g.nota.fornecedor = QStringLiteral("00012");
    g.nota.centrocusto = QStringLiteral("CC1");
    g.nota.totalnota = db::Money::fromUnits(100);
    g.nomefornecedor = QStringLiteral("SOLAR");
    g.usuario = QStringLiteral("ANA");
    g.hoje = QDate(2024, 1, 10);
    g.agora = QDateTime(g.hoje, QTime(9, 30));
    g.podealterar = true;
    return g;
  }
  // One instalment of note 123 of the batch, due 10/02/2024, of `valor`.
  static purchasing::LancamentoParcelas umaparcela(const char* valor) {
    purchasing::LancamentoParcelas l;
    l.nota = QStringLiteral("123");
    l.lote = Lote;
    l.emissao = QStringLiteral("10/01/2024");
    l.fornecedor = QStringLiteral("00012");
    l.vencimentos[0] = QStringLiteral("10/02/2024");
    l.valores[0] = QString::fromLatin1(valor);
    l.podegravar = l.podealterar = true;
    l.hoje = QDate(2024, 1, 10);
    return l;
  }
  ResultadoNota salva(const purchasing::GravacaoNota& g) { return purchasing::gravanotacompra(bnc(), bnc1(), bnc6(), g); }
  ResultadoNota salva() { return salva(gravacao()); }

  QVariant materiais(const char* produto, const char* coluna) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?").arg(QString::fromUtf8(coluna)),
                        {QString::fromLatin1(produto)});
  }
  QVariant movimento(const char* produto, const char* coluna) {
    return bnc().scalar(
        QStringLiteral("SELECT [%1] FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ?").arg(QString::fromUtf8(coluna)),
        {QString::fromLatin1(produto)});
  }
  QVariant lote(const char* produto, const char* coluna) {
    return bnc().scalar(
        QStringLiteral("SELECT [%1] FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ?").arg(QString::fromUtf8(coluna)),
        {QString::fromLatin1(produto)});
  }
  bool baixado(const char* produto) {
    return db::toFlag(bnc().scalar(QStringLiteral("SELECT BAIXADO FROM [MOVIMENTO COMPRAS] WHERE [CODIGO DO PRODUTO] = ?"),
                                   {QString::fromLatin1(produto)}));
  }
  qint64 conta(const QString& sql, const db::Connection* c = nullptr) {
    return db::toInteger((c ? *c : bnc()).scalar(sql));
  }
  qint64 movimentos() { return conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]")); }
  qint64 avaliacoes() { return conta(QStringLiteral("SELECT COUNT(*) FROM [AVALIACAO DE FORNECEDOR]"), &bnc6()); }
  qint64 arquivos() { return conta(QStringLiteral("SELECT COUNT(*) FROM [arquivos compras]"), &bnc1()); }
  // Inserts of that product into the table fail from now on.
  void recusaproduto(const QString& tabela, const char* produto) {
    db::Database& d = database();
    const QString p = QString::fromLatin1(produto);
    if (d.backend() == db::Backend::Sqlite) {
      d.executeNative(QStringLiteral("CREATE TRIGGER mestre1.\"recusa produto\" BEFORE INSERT ON \"%1\" WHEN "
                                     "NEW.\"codigo do produto\" = '%2' BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                          .arg(tabela.toLower(), p));
      return;
    }
    d.executeNative(QStringLiteral("CREATE OR REPLACE FUNCTION mestre1.recusaproduto() RETURNS trigger AS $$ BEGIN RAISE "
                                   "EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql"));
    d.executeNative(QStringLiteral("CREATE TRIGGER recusaproduto BEFORE INSERT ON mestre1.\"%1\" FOR EACH ROW WHEN "
                                   "(NEW.\"codigo do produto\" = '%2') EXECUTE FUNCTION mestre1.recusaproduto()")
                        .arg(tabela.toLower(), p));
  }
};

// --- The stock entry's numbers ---------------------------------------------------------------

TEST_F(SalvaNota, EveryItemEntersStockWithItsCostsQuantityOnOrderMovementAndBatch) {
  struct Caso {
    const char* produto;
    const char *Q, *R, *O;             // the product before
    double q, u, s, r;                 // the item
    double N, C, P, F;                 // stock, average cost, replacement, financial cost
    std::optional<double> pedidos;     // the quantity on order after
  };
  const Caso casos[] = {
      {"A0001", "", "", "", 10, 5, 0, 0, 10, 5, 5, 5.5, 0},
      {"A0002", "10", "4,00", "", 10, 6, 1, 10, 20, 5.8, 7, 8.2, 0},
      {"A0003", "", "", "8", 5, 2, 0, 0, 5, 2, 2, 2.2, 3},
      {"A0004", "", "", "3", 5, 2, 0, 0, 5, 2, 2, 2.2, 0},
      {"A0005", "", "", "8", 0, 2, 0, 0, 0, 2, 2, 2.2, 8},  // q = 0: O unchanged, C = L
  };
  for (const Caso& c : casos) {
    produto(c.produto, c.Q, c.R, c.O);
    linha(Lote, c.produto, c.q, c.u, 0, c.r, 100, c.s);
  }
  const ResultadoNota r = salva();
  EXPECT_EQ(r.resultado, ResultadoNota::Gravada);
  EXPECT_TRUE(r.primeira);
  EXPECT_TRUE(r.falhas.empty());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.produto);
    EXPECT_DOUBLE_EQ(db::toDouble(materiais(c.produto, "QUANTIDADE")), c.N);
    EXPECT_DOUBLE_EQ(db::toDouble(materiais(c.produto, "VALORCUSTO")), c.C);
    EXPECT_DOUBLE_EQ(db::toDouble(materiais(c.produto, "VALOR REPOSICAO")), c.P);
    EXPECT_DOUBLE_EQ(db::toDouble(materiais(c.produto, "VALOR FINANCEIRO")), c.F);
    EXPECT_DOUBLE_EQ(db::toDouble(materiais(c.produto, "PEDIDOS")), *c.pedidos);
    EXPECT_TRUE(db::toFlag(materiais(c.produto, "TRANSFERIDO")));
    EXPECT_DOUBLE_EQ(db::toDouble(movimento(c.produto, "PREÇO DE COMPRA")), c.P);
    EXPECT_DOUBLE_EQ(db::toDouble(movimento(c.produto, "CUSTO MEDIO")), c.C);
    EXPECT_DOUBLE_EQ(db::toDouble(movimento(c.produto, "ESTOQUE")), c.N);
    EXPECT_DOUBLE_EQ(db::toDouble(movimento(c.produto, "Icms subst")), c.s);
    EXPECT_EQ(db::toText(movimento(c.produto, "TIPO MOVIMENTO")), QStringLiteral("E"));
    EXPECT_EQ(db::toText(movimento(c.produto, "NUMERO DA NOTA")), QStringLiteral("123"));
    EXPECT_EQ(db::toText(movimento(c.produto, "CENTRO DE CUSTO")), QStringLiteral("CC1"));
    EXPECT_DOUBLE_EQ(db::toDouble(lote(c.produto, "VALOR DE COMPRA")), c.u);
    EXPECT_DOUBLE_EQ(db::toDouble(lote(c.produto, "QUANTIDADE")), c.q);
    EXPECT_EQ(db::toText(lote(c.produto, "NOME FORNECEDOR")), QStringLiteral("SOLAR"));
    EXPECT_TRUE(baixado(c.produto));
  }
  EXPECT_EQ(avaliacoes(), 5);
  EXPECT_EQ(db::toText(bnc6().scalar(QStringLiteral("SELECT USUARIO FROM [AVALIACAO DE FORNECEDOR] WHERE PRODUTO = ?"),
                                     {QStringLiteral("A0002")})),
            QStringLiteral("ANA"));
  // The items carry the note number; the header is stored.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] = '123'")), 5);
  ASSERT_TRUE(purchasing::lenota(bnc(), Lote));
  EXPECT_EQ(purchasing::lenota(bnc(), Lote)->totalnota, db::Money::fromUnits(100));

  // A second save rewrites the header and enters nothing.
  purchasing::GravacaoNota g = gravacao();
  g.nota.totalnota = db::Money::fromUnits(90);
  const ResultadoNota outra = salva(g);
  EXPECT_FALSE(outra.primeira);
  EXPECT_EQ(movimentos(), 5);
  EXPECT_EQ(avaliacoes(), 5);
  EXPECT_DOUBLE_EQ(db::toDouble(materiais("A0001", "QUANTIDADE")), 10);
  EXPECT_EQ(purchasing::lenota(bnc(), Lote)->totalnota, db::Money::fromUnits(90));
}

TEST_F(SalvaNota, AMissingProductGetsItsEvaluationAndBaixadoAloneAndNamesAndDatesFollowTheSupplierAndHeader) {
  linha(Lote, "X0001", 1, 5);
  produto("A0001");
  linha(Lote, "A0001", 1, 5);
  const QString longo = QString(41, u'N');
  fornecedor(QStringLiteral("00013"), longo);
  purchasing::GravacaoNota g = gravacao();
  g.nota.fornecedor = QStringLiteral("00013");
  const ResultadoNota r = salva(g);
  EXPECT_TRUE(r.falhas.empty());
  EXPECT_TRUE(baixado("X0001"));
  EXPECT_EQ(avaliacoes(), 2);
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(db::toText(lote("A0001", "NOME FORNECEDOR")), longo.left(40));
  EXPECT_EQ(db::toText(movimento("A0001", "NOME DESTINO")), longo);
  // No receipt date: the server's time.
  const QDateTime recebido = db::toDateTime(movimento("A0001", "DATA DO RECEBIMENTO"));
  EXPECT_LT(qAbs(recebido.secsTo(QDateTime::currentDateTime())), 3600 * 24);

  // A receipt date in the header is the movement's; a supplier without a
  // row is refused and enters nothing.
  produto("A0002");
  linha(QStringLiteral("P046"), "A0002", 1, 5);
  g = gravacao(QStringLiteral("P046"));
  g.nota.fornecedor = QStringLiteral("99999");
  g.nota.recebimento = QDate(2024, 1, 8);
  EXPECT_EQ(salva(g).resultado, ResultadoNota::SemFornecedor);
  EXPECT_FALSE(baixado("A0002"));
  g.nota.fornecedor = QStringLiteral("00012");
  salva(g);
  EXPECT_EQ(db::toDateTime(movimento("A0002", "DATA DO RECEBIMENTO")).date(), QDate(2024, 1, 8));
  EXPECT_EQ(db::toText(movimento("A0002", "NOME DESTINO")), QStringLiteral("SOLAR"));
  EXPECT_TRUE(baixado("A0002"));
}

// Two notes of one product saved on one day, by two suppliers, grade it
// twice: each adds its grade beside the register's grade of that product
// and day, which stays as it was.
TEST_F(SalvaNota, EachNoteAddsItsGradeBesideTheGradesOfItsProductAndDay) {
  bnc6().execute(QStringLiteral("INSERT INTO [AVALIACAO DE FORNECEDOR] (FORNECEDOR, PRODUTO, AVALIACAO, [DATA LANCAMENTO], "
                                "USUARIO) VALUES ('00099', 'A0001', 'M', ?, 'RUI')"),
                 {QDate(2024, 1, 10)});
  produto("A0001");
  fornecedor(QStringLiteral("00013"), QStringLiteral("LUNAR"));
  linha(Lote, "A0001", 1, 5);
  linha(QStringLiteral("P046"), "A0001", 2, 5);
  ASSERT_TRUE(salva().falhas.empty());
  purchasing::GravacaoNota g = gravacao(QStringLiteral("P046"));
  g.nota.fornecedor = QStringLiteral("00013");
  ASSERT_TRUE(salva(g).falhas.empty());
  const db::RecordSet rs = bnc6().query(QStringLiteral(
      "SELECT FORNECEDOR, AVALIACAO FROM [AVALIACAO DE FORNECEDOR] WHERE PRODUTO = 'A0001' ORDER BY FORNECEDOR"));
  QStringList notas;
  for (int i = 0; i < rs.count(); ++i) notas << db::toText(rs.valueAt(i, 0)) + u' ' + db::toText(rs.valueAt(i, 1));
  EXPECT_EQ(notas, (QStringList{"00012 A", "00013 A", "00099 M"}));
}

// --- The purchase order, the file record and the linking ----------------------------------

TEST_F(SalvaNota, TheOrderOfTheBatchTakesTheNoteAndItsSubstitutionByName) {
  ASSERT_EQ(pedido(Lote).resultado, purchasing::ResultadoPedido::Gravado);
  bnc1().execute(QStringLiteral("UPDATE [COMPRAS DE MATERIAIS PEDIDO] SET [VALOR ISS] = ?"), {7.0});
  produto("A0001");
  linha(Lote, "A0001", 1, 5);
  purchasing::GravacaoNota g = gravacao();
  g.nota.icmssubst = db::Money::fromUnits(3);
  g.nota.serie = QStringLiteral("U");
  g.nota.recebidopor = QStringLiteral("ANA");
  EXPECT_TRUE(salva(g).falhas.empty());
  const std::optional<purchasing::PedidoCompra> p = purchasing::lepedido(bnc1(), Lote);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->recebido());
  EXPECT_EQ(p->nota, QStringLiteral("123"));
  EXPECT_EQ(p->serie, QStringLiteral("U"));
  EXPECT_EQ(p->icmssubst, db::Money::fromUnits(3));
  EXPECT_EQ(p->totalpedido, db::Money::fromUnits(100));
  EXPECT_EQ(p->recebidopor, QStringLiteral("ANA"));
  EXPECT_EQ(p->valoriss, db::Money::fromUnits(7));
  EXPECT_EQ(movimentos(), 1);
}

TEST_F(SalvaNota, RefusalsWriteNothingAtAll) {
  ASSERT_EQ(pedido(Lote).resultado, purchasing::ResultadoPedido::Gravado);
  produto("A0001");
  linha(Lote, "A0001", 1, 5);
  purchasing::GravacaoNota g = gravacao();
  g.arquivo = purchasing::ArquivoNota{QStringLiteral("/x/nfe.xml"), QStringLiteral("nfe.xml")};
  g.podealterar = false;
  // The order of the batch needs the alter right.
  EXPECT_EQ(salva(g).resultado, ResultadoNota::SemAlterar);
  EXPECT_FALSE(purchasing::lenota(bnc(), Lote));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] IS NULL")), 1);
  EXPECT_EQ(arquivos(), 0);
  EXPECT_FALSE(purchasing::lepedido(bnc1(), Lote)->recebido());

  // A header the database refuses undoes the whole save.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("COMPRAS"));
  g.podealterar = true;
  const ResultadoNota r = salva(g);
  EXPECT_EQ(r.resultado, ResultadoNota::Falhou);
  ASSERT_FALSE(r.falhas.empty());
  EXPECT_EQ(r.falhas.back().linha, 1520);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] IS NULL")), 1);
  EXPECT_EQ(arquivos(), 0);
  EXPECT_EQ(movimentos(), 0);
  EXPECT_EQ(avaliacoes(), 0);
}

// A saved header the form loaded writes only what its user changed: a
// change meanwhile to other fields, by another station or by this one's
// cancellation, is kept without a question; the same field changed both
// ways writes nothing of the save, or of the correction, and is told.
TEST_F(SalvaNota, ALoadedHeaderWritesOnlyWhatItsUserChanged) {
  ASSERT_EQ(salva().resultado, ResultadoNota::Gravada);
  purchasing::GravacaoNota g = gravacao();
  g.nota = *purchasing::lenota(bnc(), Lote);
  g.lido = g.nota.lido;
  testregistros::comooutraestacao([&] {
    bnc().execute(QStringLiteral("UPDATE COMPRAS SET TRANSPORTADORA = 'RAPIDO' WHERE [NUMERO DO LOTE] = ?"), {Lote});
  });
  purchasing::cancelanota(bnc(), Lote, QStringLiteral("CANCELADA POR ENGANO NO CAIXA"));
  g.nota.especie = QStringLiteral("CAIXA");
  ResultadoNota r = salva(g);
  ASSERT_EQ(r.resultado, ResultadoNota::Gravada);
  purchasing::NotaCompra n = *purchasing::lenota(bnc(), Lote);
  EXPECT_EQ(n.especie, QStringLiteral("CAIXA"));
  EXPECT_EQ(n.transportadora, QStringLiteral("RAPIDO"));
  EXPECT_TRUE(n.cancelada);

  g.lido = r.linha;
  testregistros::comooutraestacao([&] {
    bnc().execute(QStringLiteral("UPDATE COMPRAS SET ESPECIE = 'FARDO' WHERE [NUMERO DO LOTE] = ?"), {Lote});
  });
  g.nota.especie = QStringLiteral("PALETE");
  g.nota.nota = QStringLiteral("124");
  r = salva(g);
  ASSERT_EQ(r.resultado, ResultadoNota::Conflito);
  EXPECT_EQ(r.conflito.state, db::RowClaim::State::Changed);
  EXPECT_EQ(r.conflito.columns.size(), 1);
  n = *purchasing::lenota(bnc(), Lote);
  EXPECT_EQ(n.especie, QStringLiteral("FARDO"));
  EXPECT_EQ(n.nota, QStringLiteral("123"));
  g.lido = r.conflito.current;  // over it, on purpose
  r = salva(g);
  ASSERT_EQ(r.resultado, ResultadoNota::Gravada);
  EXPECT_EQ(purchasing::lenota(bnc(), Lote)->especie, QStringLiteral("PALETE"));

  // The correction of the note checks the same way.
  testregistros::comooutraestacao([&] {
    bnc().execute(QStringLiteral("UPDATE COMPRAS SET MARCA = 'OUTRA', ESPECIE = 'FARDO' WHERE [NUMERO DO LOTE] = ?"), {Lote});
  });
  g.nota.numero = QStringLiteral("77");
  purchasing::CorrecaoNota c = purchasing::corrigenota(bnc(), bnc1(), g.nota, r.linha);
  ASSERT_TRUE(c.corrigida);
  n = *purchasing::lenota(bnc(), Lote);
  EXPECT_EQ(n.numero, QStringLiteral("77"));
  EXPECT_EQ(n.marca, QStringLiteral("OUTRA"));
  EXPECT_EQ(n.especie, QStringLiteral("FARDO"));
  g.nota.especie = QStringLiteral("CAIXA");
  testregistros::comooutraestacao([&] {
    bnc().execute(QStringLiteral("UPDATE COMPRAS SET ESPECIE = 'SACO' WHERE [NUMERO DO LOTE] = ?"), {Lote});
  });
  c = purchasing::corrigenota(bnc(), bnc1(), g.nota, c.linha);
  EXPECT_FALSE(c.corrigida);
  ASSERT_TRUE(c.conflito);
  EXPECT_EQ(purchasing::lenota(bnc(), Lote)->especie, QStringLiteral("SACO"));
}

TEST_F(SalvaNota, TheFileIsRecordedOnceAndARenumberedNoteKeepsItsItems) {
  produto("A0001");
  linha(Lote, "A0001", 1, 5);
  purchasing::GravacaoNota g = gravacao();
  g.arquivo = purchasing::ArquivoNota{QStringLiteral("/x/nfe.xml"), QStringLiteral("nfe.xml")};
  salva(g);
  g.nota.nota = QStringLiteral("124");
  // A saved note is edited only with the alter right.
  g.podealterar = false;
  EXPECT_EQ(salva(g).resultado, ResultadoNota::SemAlterar);
  g.podealterar = true;
  EXPECT_EQ(salva(g).resultado, ResultadoNota::Gravada);
  EXPECT_EQ(arquivos(), 1);
  EXPECT_EQ(db::toText(bnc1().scalar(QStringLiteral("SELECT caminho FROM [arquivos compras] WHERE arquivo1 = 'nfe.xml'"))),
            QStringLiteral("/x/nfe.xml"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] = '124'")), 1);
}

// "Corrigir" giving a saved note a new number takes its items along with
// its instalments, as the save does: no item is left under the old number.
TEST_F(SalvaNota, ACorrectionRenumberingTheNoteTakesItsItemsAlong) {
  produto("A0001");
  produto("A0002");
  linha(Lote, "A0001", 1, 5);
  linha(Lote, "A0002", 2, 7);
  ASSERT_EQ(salva().resultado, ResultadoNota::Gravada);
  purchasing::GravacaoNota g = gravacao();
  g.nota.nota = QStringLiteral("124");
  ASSERT_TRUE(purchasing::corrigenota(bnc(), bnc1(), g.nota).corrigida);
  EXPECT_EQ(purchasing::lenota(bnc(), Lote)->nota, QStringLiteral("124"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] = '124'")), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] = '123'")), 0);
}

// The note's payable instalments: "Ok" again rewrites the unpaid ones and
// leaves a paid one as it was; a new note number takes its instalments
// with it, so the note keeps one set; while one of them is paid the
// note alone takes the number.
TEST_F(SalvaNota, TheInstalmentsFollowTheNoteNumberAndAPaidOneIsNeverRewritten) {
  produto("A0001");
  linha(Lote, "A0001", 2, 10);
  ASSERT_EQ(salva().resultado, ResultadoNota::Gravada);
  const auto lanca = [&](const char* nota, const char* primeira, const char* segunda) {
    purchasing::LancamentoParcelas l;
    l.nota = QString::fromLatin1(nota);
    l.lote = Lote;
    l.emissao = QStringLiteral("10/01/2024");
    l.fornecedor = QStringLiteral("00012");
    l.centrocusto = QStringLiteral("CC1");
    l.vencimentos[0] = QStringLiteral("10/02/2024");
    l.vencimentos[1] = QStringLiteral("10/03/2024");
    l.valores[0] = QString::fromLatin1(primeira);
    l.valores[1] = QString::fromLatin1(segunda);
    l.podegravar = l.podealterar = true;
    l.cnpj = QStringLiteral("11");
    l.hoje = QDate(2024, 1, 10);
    return purchasing::lancaparcelas(bnc(), l, {});
  };
  const auto parcelas = [&] {
    QStringList l;
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT CODIGO, [VALOR TOTAL A PAGAR], PAGO FROM [CONTAS PAGAR] ORDER BY CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2%3").arg(rs[0].text(), rs[1].toMoney().toString(), rs[2].toBool() ? QStringLiteral(" pago") : QString());
    return l;
  };
  const QString dez = db::Money::fromUnits(10).toString(), doze = db::Money::fromUnits(12).toString();
  EXPECT_TRUE(lanca("123", "10", "10").pagas.isEmpty());
  bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = TRUE WHERE CODIGO = '000000123P045A'"));
  EXPECT_EQ(lanca("123", "12", "12").pagas, QStringList{QStringLiteral("000000123P045A")});
  EXPECT_EQ(parcelas(), (QStringList{QStringLiteral("000000123P045A ") + dez + QStringLiteral(" pago"),
                                     QStringLiteral("000000123P045B ") + doze}));

  // Renumbered by the save, then by "Corrigir", while an instalment is
  // paid: the note and its items take the number, every instalment keeps
  // its code.
  purchasing::GravacaoNota g = gravacao();
  const QStringList pagaseabertas = parcelas();
  for (const char* numero : {"124", "125"}) {
    SCOPED_TRACE(numero);
    g.nota.nota = QString::fromLatin1(numero);
    if (g.nota.nota == QStringLiteral("124"))
      EXPECT_EQ(salva(g).resultado, ResultadoNota::Gravada);
    else
      EXPECT_TRUE(purchasing::corrigenota(bnc(), bnc1(), g.nota).corrigida);
    EXPECT_EQ(purchasing::lenota(bnc(), Lote)->nota, g.nota.nota);
    EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE [NUMERO NOTA] = ?"),
                                         {g.nota.nota})),
              1);
    EXPECT_EQ(parcelas(), pagaseabertas);
    // The note's panel shows the instalments under the codes they kept,
    // and its "Ok" rewrites the open one there: no second set.
    const auto mostradas = purchasing::parcelasdanota(bnc(), g.nota.nota, Lote, {});
    ASSERT_TRUE(mostradas[0] && mostradas[1]);
    EXPECT_EQ(mostradas[1]->valor, db::Money::fromUnits(12));
    EXPECT_EQ(lanca(numero, "12", "12").pagas, QStringList{QStringLiteral("000000123P045A")});
    EXPECT_EQ(parcelas(), pagaseabertas);
  }
  g.nota.nota = QStringLiteral("124");

  // Unpaid, the instalments take the new number from the codes they kept,
  // and "Ok" under it rewrites them: one set of 20 for a note of 20.
  // Paid instalments stay paid on every road: the payment undone by hand.
  testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = FALSE")); });
  EXPECT_EQ(salva(g).resultado, ResultadoNota::Gravada);
  EXPECT_EQ(parcelas(), (QStringList{QStringLiteral("000000124P045A ") + dez, QStringLiteral("000000124P045B ") + doze}));
  EXPECT_TRUE(lanca("124", "10", "10").pagas.isEmpty());
  EXPECT_EQ(parcelas(), (QStringList{QStringLiteral("000000124P045A ") + dez, QStringLiteral("000000124P045B ") + dez}));
  g.nota.nota = QStringLiteral("125");
  EXPECT_TRUE(purchasing::corrigenota(bnc(), bnc1(), g.nota).corrigida);
  EXPECT_EQ(parcelas(), (QStringList{QStringLiteral("000000125P045A ") + dez, QStringLiteral("000000125P045B ") + dez}));
}

// A purchase note's instalment and the payables form writing one payable
// code at once, on two and eight stations, the note's held open: each
// other station waits for the code's turn, then finds the instalment and
// is told it was created meanwhile, nothing written; one row of the code.
TEST_F(SalvaNota, ThePayablesFormWaitsForTheInstalmentOfItsCode) {
  const QString codigo = QStringLiteral("000000123P045A"), cnpj = QStringLiteral("11");
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS PAGAR]"));
    std::atomic<int> ditas{0};
    testsupport::comaprimeiraaberta(
        testDatabase(), estacoes, {QStringLiteral("BNC"), QStringLiteral("BNC1")},
        [&] {
          purchasing::LancamentoParcelas l = umaparcela("100");
          l.cnpj = cnpj;
          EXPECT_EQ(purchasing::lancaparcelas(bnc(), l, {}).motivo, purchasing::RecusaParcelas::Nenhuma);
        },
        [&](db::ConnectionSet& set, int) {
          finance::PedidoConta p;
          p.ficha.codigo = codigo;
          p.ficha.codigocedente = QStringLiteral("00012");
          p.ficha.datavencimento = QStringLiteral("10/02/2024");
          p.ficha.parcela = p.ficha.totalapagar = QStringLiteral("70");
          p.lido = db::LoadedRow{};  // a code the form opened as new
          const finance::ResultadoConta r = finance::gravaconta(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC1")),
                                                                p, {}, {}, cnpj, false, QDate(2024, 1, 10), QString());
          if (r.fim == finance::FimConta::Recusado && r.recusa == finance::RecusaConta::Conflito &&
              r.conflito.state == db::RowClaim::State::Changed)
            ++ditas;
        });
    EXPECT_EQ(ditas.load(), estacoes - 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR] WHERE CODIGO = '000000123P045A'")), 1);
    EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR DESTA PARCELA] FROM [CONTAS PAGAR]"))),
              db::Money::fromUnits(100));
  }
}

// A note renumbered on two and eight stations while the payables form
// saves a payable of the code its instalment would take, the form's save
// held open: each renumbering waits for that code's turn, then finds it in
// use: the note takes its number, the instalment keeps its code.
TEST_F(SalvaNota, ARenumberingWaitsForAPayableSavedUnderItsNewCode) {
  produto("A0001");
  linha(Lote, "A0001", 2, 10);
  ASSERT_EQ(salva().resultado, ResultadoNota::Gravada);
  ASSERT_TRUE(purchasing::lancaparcelas(bnc(), umaparcela("20"), {}).pagas.isEmpty());
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    const QString nova = QStringLiteral("000000%1P045A").arg(200 + estacoes);
    std::atomic<int> gravadas{0};
    testsupport::comaprimeiraaberta(
        testDatabase(), estacoes, {QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC6")},
        [&] {
          finance::PedidoConta p;
          p.ficha.codigo = nova;
          p.ficha.parcela = p.ficha.totalapagar = QStringLiteral("70");
          EXPECT_EQ(finance::gravaconta(bnc(), bnc1(), p, {}, {}, QString(), false, QDate(2024, 1, 10), QString()).fim,
                    finance::FimConta::Salvo);
        },
        [&](db::ConnectionSet& set, int) {
          purchasing::GravacaoNota g = gravacao();
          g.nota.nota = QString::number(200 + estacoes);
          const ResultadoNota r = purchasing::gravanotacompra(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC1")),
                                                              set.get(QStringLiteral("BNC6")), g);
          if (r.resultado == ResultadoNota::Gravada) ++gravadas;
        });
    EXPECT_EQ(gravadas.load(), estacoes - 1);
    EXPECT_EQ(purchasing::lenota(bnc(), Lote)->nota, QString::number(200 + estacoes));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR] WHERE CODIGO = '000000123P045A'")), 1);
    EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [VALOR DESTA PARCELA] FROM [CONTAS PAGAR] WHERE CODIGO = ?"), {nova})),
              db::Money::fromUnits(70));
    ASSERT_EQ(salva().resultado, ResultadoNota::Gravada);  // back to 123 for the next round
  }
}

// Two notes whose number and batch run together alike (45 + 7 and 4 + 57)
// keep a payable each, and each note's panel shows its own; a payable of
// the instalment's code owed to another creditor is refused, named, and
// nothing is written.
TEST_F(SalvaNota, NotesWhoseNumberAndBatchRunTogetherAlikeKeepTheirOwnPayables) {
  fornecedor(QStringLiteral("00021"), QStringLiteral("ACO LTDA"));
  fornecedor(QStringLiteral("00022"), QStringLiteral("TINTAS SA"));
  const auto lanca = [&](const char* nota, const char* lote, const char* fornecedor, const char* valor) {
    purchasing::LancamentoParcelas l;
    l.nota = QString::fromLatin1(nota);
    l.lote = QString::fromLatin1(lote);
    l.emissao = QStringLiteral("10/01/2024");
    l.fornecedor = QString::fromLatin1(fornecedor);
    l.vencimentos[0] = QStringLiteral("10/02/2024");
    l.valores[0] = QString::fromLatin1(valor);
    l.podegravar = l.podealterar = true;
    l.hoje = QDate(2024, 1, 10);
    return purchasing::lancaparcelas(bnc(), l, {});
  };
  const struct {
    const char *nota1, *lote1, *nota2, *lote2;
  } pares[] = {{"45", "7", "4", "57"}, {"1", "23", "12", "3"}, {"", "889", "88", "9"}};
  for (const auto& p : pares) {
    SCOPED_TRACE(std::string(p.nota1) + "+" + p.lote1);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS PAGAR]"));
    EXPECT_EQ(lanca(p.nota1, p.lote1, "00021", "100").motivo, purchasing::RecusaParcelas::Nenhuma);
    EXPECT_EQ(lanca(p.nota2, p.lote2, "00022", "30").motivo, purchasing::RecusaParcelas::Nenhuma);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR]")), 2);
    EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT SUM([VALOR DESTA PARCELA]) FROM [CONTAS PAGAR]"))),
              db::Money::fromUnits(130));
    const auto primeira = purchasing::parcelasdanota(bnc(), QString::fromLatin1(p.nota1), QString::fromLatin1(p.lote1), {});
    ASSERT_TRUE(primeira[0]);
    EXPECT_EQ(primeira[0]->valor, db::Money::fromUnits(100));
  }

  // The first note's instalment A stored as owed to TINTAS: refused,
  // named, and its instalment B is not written either.
  bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET [CODIGO DO CEDENTE] = '00022', [NOME DO CEDENTE] = 'TINTAS SA' "
                               "WHERE CODIGO = ?"),
                {purchasing::codigoparcelas(QStringLiteral("88"), QStringLiteral("9")) + u'A'});
  purchasing::LancamentoParcelas l;
  l.nota = QStringLiteral("88");
  l.lote = QStringLiteral("9");
  l.emissao = QStringLiteral("10/01/2024");
  l.fornecedor = QStringLiteral("00021");
  l.vencimentos = {QStringLiteral("10/02/2024"), QStringLiteral("10/03/2024")};
  l.valores = {QStringLiteral("5"), QStringLiteral("5")};
  l.podegravar = l.podealterar = true;
  l.hoje = QDate(2024, 1, 10);
  const purchasing::RecusaParcelas r = purchasing::lancaparcelas(bnc(), l, {});
  EXPECT_EQ(r.motivo, purchasing::RecusaParcelas::DeOutroCedente);
  EXPECT_EQ(r.codigo, QStringLiteral("0000000889A"));
  EXPECT_EQ(r.cedente, QStringLiteral("00022 TINTAS SA"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CONTAS PAGAR]")), 2);
}

// Another station renumbered the note meanwhile, and this one saves a
// change of another box over the number it loaded: the header keeps the
// other station's number, and its items and payable instalments stay with
// it. A number typed over the note as it stands takes them along.
TEST_F(SalvaNota, TheItemsAndInstalmentsFollowTheNumberTheHeaderStandsWith) {
  produto("A0001");
  linha(Lote, "A0001", 2, 10);
  ASSERT_EQ(salva().resultado, ResultadoNota::Gravada);
  ASSERT_TRUE(purchasing::lancaparcelas(bnc(), umaparcela("20"), {}).pagas.isEmpty());
  const auto numeros = [&] {
    return QStringList{purchasing::lenota(bnc(), Lote)->nota,
                       db::toText(bnc().scalar(QStringLiteral("SELECT [NUMERO NOTA] FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?"), {Lote})),
                       db::toText(bnc().scalar(QStringLiteral("SELECT CODIGO FROM [CONTAS PAGAR]")))};
  };

  purchasing::GravacaoNota g = gravacao();
  g.nota = *purchasing::lenota(bnc(), Lote);
  g.lido = g.nota.lido;
  testregistros::comooutraestacao([&] {
    purchasing::GravacaoNota outra = g;
    outra.nota.nota = QStringLiteral("124");
    ASSERT_EQ(salva(outra).resultado, ResultadoNota::Gravada);
  });
  EXPECT_EQ(numeros(), (QStringList{"124", "124", "000000124P045A"}));
  g.nota.especie = QStringLiteral("CAIXA");
  ResultadoNota r = salva(g);
  ASSERT_EQ(r.resultado, ResultadoNota::Gravada);
  EXPECT_EQ(purchasing::lenota(bnc(), Lote)->especie, QStringLiteral("CAIXA"));
  EXPECT_EQ(numeros(), (QStringList{"124", "124", "000000124P045A"}));
  // The correction the same way.
  g.nota.numero = QStringLiteral("77");
  purchasing::CorrecaoNota c = purchasing::corrigenota(bnc(), bnc1(), g.nota, r.linha);
  ASSERT_TRUE(c.corrigida);
  EXPECT_EQ(numeros(), (QStringList{"124", "124", "000000124P045A"}));

  g.nota = *purchasing::lenota(bnc(), Lote);
  g.lido = g.nota.lido;
  g.nota.nota = QStringLiteral("125");
  r = salva(g);
  ASSERT_EQ(r.resultado, ResultadoNota::Gravada);
  EXPECT_EQ(numeros(), (QStringList{"125", "125", "000000125P045A"}));
}

// --- Savepoints ---------------------------------------------------------------------------

TEST_F(SalvaNota, AnItemWhoseMovementFailsStaysOutOfStockWhileTheOthersEnter) {
  for (const char* p : {"A0001", "A0002", "A0003"}) {
    produto(p, "1", "1,00");
    linha(Lote, p, 2, 5);
  }
  recusaproduto(QStringLiteral("MOVIMENTO ESTOQUE"), "A0002");
  const ResultadoNota r = salva();
  EXPECT_EQ(r.resultado, ResultadoNota::Gravada);
  ASSERT_EQ(r.falhas.size(), 1u);
  EXPECT_EQ(r.falhas[0].linha, 2330);
  EXPECT_NE(r.falhas[0].numero, 0);
  EXPECT_FALSE(baixado("A0002"));
  EXPECT_DOUBLE_EQ(db::toDouble(materiais("A0002", "QUANTIDADE")), 1);
  EXPECT_EQ(lote("A0002", "QUANTIDADE"), QVariant());
  for (const char* p : {"A0001", "A0003"}) {
    EXPECT_TRUE(baixado(p)) << p;
    EXPECT_DOUBLE_EQ(db::toDouble(materiais(p, "QUANTIDADE")), 3) << p;
  }
  EXPECT_EQ(movimentos(), 2);
  EXPECT_EQ(avaliacoes(), 3);
}

TEST_F(SalvaNota, TwoStationsSavingOneNewBatchEnterItsStockOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  produto("A0001");
  linha(Lote, "A0001", 4, 5);
  std::atomic<int> primeiras{0};
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int) {
    c.owner().open(QStringLiteral("BNC1"));
    c.owner().open(QStringLiteral("BNC6"));
    purchasing::GravacaoNota g = gravacao();
    g.arquivo = purchasing::ArquivoNota{QStringLiteral("/x/nfe.xml"), QStringLiteral("nfe.xml")};
    if (purchasing::gravanotacompra(c, c.owner().get(QStringLiteral("BNC1")), c.owner().get(QStringLiteral("BNC6")), g).primeira)
      ++primeiras;
  }));
  EXPECT_EQ(primeiras.load(), 1);
  EXPECT_EQ(movimentos(), 1);
  EXPECT_DOUBLE_EQ(db::toDouble(materiais("A0001", "QUANTIDADE")), 4);
  EXPECT_EQ(arquivos(), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMPRAS")), 1);
}

// Each road that writes a batch's note or an item under its key takes the
// layer's turn of that table and key: while another station holds the
// turn (by the layer, as any other road of the key would), the road waits,
// then does its work. The note's save, its correction and an order's copy
// into the batch wait for the batch's turn; an item line for its batch and
// product's; an order's item for its order and product's.
TEST_F(SalvaNota, EveryRoadOfABatchOrAnItemWaitsForTheLayersTurnOfItsKey) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  produto("A0001");
  ASSERT_EQ(pedido(QStringLiteral("P7")).resultado, purchasing::ResultadoPedido::Gravado);
  ASSERT_EQ(purchasing::gravaitem(bnc1(), QStringLiteral("P7"), item("A0001", 1, 2), QString()), purchasing::ResultadoItem::Gravado);
  const auto outra =
      testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC6")});
  const auto dela = [&](const char* chave) -> const db::Connection& { return outra->get(QString::fromLatin1(chave)); };
  purchasing::ItemNota linha;
  linha.lote = Lote;
  linha.produto = QStringLiteral("A0001");
  linha.descricao = QStringLiteral("PRODUTO A0001");
  linha.quantidade = 2;
  linha.unitario = db::Money::fromUnits(3);
  linha.total = db::Money::fromUnits(6);
  linha.avaliacao = QStringLiteral("A");
  const struct {
    const char* nome;
    const char* tabela;
    db::Params chave;
    std::function<void()> grava;
  } casos[] = {
      {"item line", "MOVIMENTO COMPRAS", {Lote, QStringLiteral("A0001")},
       [&] { EXPECT_EQ(purchasing::gravaitemnota(dela("BNC"), linha, true, true), purchasing::GravacaoItem::Gravado); }},
      {"note saved", "COMPRAS", {Lote}, [&] { EXPECT_TRUE(purchasing::gravanotacompra(dela("BNC"), dela("BNC1"), dela("BNC6"), gravacao()).primeira); }},
      {"note corrected", "COMPRAS", {Lote},
       [&] { EXPECT_TRUE(purchasing::corrigenota(dela("BNC"), dela("BNC1"), gravacao().nota, std::nullopt).corrigida); }},
      {"order copied", "COMPRAS", {QStringLiteral("P7")},
       [&] { EXPECT_EQ(purchasing::copiapedidonanota(dela("BNC"), QStringLiteral("P7"), 100, true), purchasing::CopiaPedido::Copiado); }},
      {"order's item", "COMPRAS MATERIAIS ITENS", {QStringLiteral("P7"), QStringLiteral("A0002")},
       [&] {
         EXPECT_EQ(purchasing::gravaitem(dela("BNC1"), QStringLiteral("P7"), item("A0002", 1, 2), QString()),
                   purchasing::ResultadoItem::Gravado);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString tabela = QString::fromUtf8(c.tabela);
    database().begin();
    db::takeKeyTurn(tabela == QLatin1String("COMPRAS MATERIAIS ITENS") ? bnc1() : bnc(), tabela, c.chave);
    {
      testsupport::SegundaEstacao junto(c.grava);
      EXPECT_TRUE(junto.esperabloqueio(database())) << "the road did not wait for the turn of its key";
      database().commit();
    }
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS] WHERE LOTE = 'P7'")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [COMPRAS MATERIAIS ITENS]"), &bnc1()), 2);
}

// A supplier deleted after it was typed is found gone by the save and the
// correction, which refuse and write nothing; a note keeping the supplier
// it was stored with saves as before.
TEST_F(SalvaNota, ASupplierDeletedSinceItWasTypedIsRefusedAndNothingIsWritten) {
  produto("A0001");
  linha(Lote, "A0001", 4, 5);
  ASSERT_TRUE(registers::excluifornecedor(bnc(), QStringLiteral("00012")));
  EXPECT_EQ(salva().resultado, ResultadoNota::SemFornecedor);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMPRAS")), 0);
  EXPECT_EQ(movimentos(), 0);
  EXPECT_FALSE(baixado("A0001"));

  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  ASSERT_EQ(salva().resultado, ResultadoNota::Gravada);
  purchasing::GravacaoNota outro = gravacao();
  outro.nota.fornecedor = QStringLiteral("00099");
  EXPECT_EQ(salva(outro).resultado, ResultadoNota::SemFornecedor);
  const purchasing::CorrecaoNota c = purchasing::corrigenota(bnc(), bnc1(), outro.nota);
  EXPECT_TRUE(c.semfornecedor);
  EXPECT_FALSE(c.corrigida);
  EXPECT_EQ(purchasing::lenota(bnc(), Lote)->fornecedor, QStringLiteral("00012"));
  EXPECT_TRUE(purchasing::corrigenota(bnc(), bnc1(), gravacao().nota).corrigida);
  EXPECT_EQ(salva().resultado, ResultadoNota::Gravada);
}

// Another station deleting the supplier while this one saves the supplier's
// first note: the save waits for the deletion, finds the supplier gone and
// refuses.
TEST_F(SalvaNota, ASupplierAnotherStationIsDeletingIsFoundGoneByTheSave) {
  produto("A0001");
  linha(Lote, "A0001", 4, 5);
  ResultadoNota r;
  EXPECT_TRUE(testsupport::segurando(
      testDatabase(), {QStringLiteral("BNC")},
      [](db::ConnectionSet& c) {
        EXPECT_TRUE(registers::excluifornecedor(c.get(QStringLiteral("BNC")), QStringLiteral("00012")));
      },
      [&] { r = salva(); }));
  EXPECT_EQ(r.resultado, ResultadoNota::SemFornecedor);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMPRAS")), 0);
  EXPECT_EQ(movimentos(), 0);
}

}  // namespace
