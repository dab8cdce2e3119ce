// The returns' record: the note number and quantity read as the entry
// types them, where each kind of note lies, a return's effects on the
// item, the product, the batch and the movements, a second return of the
// item refused, a conflict and a failed statement leaving nothing, and the
// returns of a period printed.

#include <QRegularExpression>

#include "common/issuing_company.h"
#include "core/schema_update.h"
#include "devolucao_fixture.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "support/final_rows.h"
#include "support/printed_text.h"
#include "support/refused_writes.h"

namespace {

using purchasing::ConferenciaDevolucao;
using purchasing::ResultadoDevolucao;
using purchasing::TipoNota;

class DevolucaoRegistro : public testdevolucao::Devolucoes {
 protected:
  const QDate Hoje = testbaixas::Agora.date();

  ResultadoDevolucao::Resultado devolve(const purchasing::Devolucao& d) {
    const ConferenciaDevolucao c = purchasing::confereDevolucao(bnc(), d);
    EXPECT_EQ(c.resultado, ConferenciaDevolucao::Conferida);
    return purchasing::devolve(bnc(), d, c, Hoje).resultado;
  }
  // Product 00123 with `estoque` in stock, all of lot L1, and series U note
  // 000012 whose line of the lot, written off, sold `vendida`; the
  // note's write-off request, as its save made it.
  fiscal::PedidoDeBaixa vende(double estoque, double vendida) {
    testsupport::installProgramTables({{QStringLiteral("mestre"), QStringLiteral("MOVIMENTO VENDAS NOTAS")}});
    testsupport::umproduto(QStringLiteral("00123"), QStringLiteral("CARGA PQS 4KG"), [&](registers::FichaProduto& p) {
      p.quantidade = QString::number(estoque);
      p.baixar = true;
    });
    lote("00123", "L1", estoque, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
    const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
    fiscal::PedidoDeBaixa p;
    p.linhas.push_back({db::toInteger(bnc1.scalar(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, "
                                                                  "[CODIGO DO PRODUTO], LOTE, QUANTIDADE, BAIXAR, BAIXADO) VALUES "
                                                                  "('000012', 1, '00123', 'L1', ?, TRUE, FALSE) RETURNING id"),
                                                   {vendida})),
                        QStringLiteral("000012"), QStringLiteral("00123"), QStringLiteral("L1"), vendida,
                        QStringLiteral("00007-0001")});
    p.numero = QStringLiteral("000012");
    p.tiponota = 1;
    p.cnpjempresa = QStringLiteral("");
    p.agora = testbaixas::Agora;
    EXPECT_TRUE(fiscal::baixaestoquenota(bnc(), bnc1, p).ok());
    nota("NOTAS", "000012", false);
    item("MOVIMENTOS VENDAS", "000012", "00123", "L1", vendida, false);
    EXPECT_EQ(this->estoque("00123").first, estoque - vendida);
    return p;
  }
};

TEST(DevolucaoEntrada, TheNoteNumberIsZeroFilledAndTheQuantityMustBeANumberAboveZero) {
  struct Nota {
    const char* texto;
    int digitos;
    std::optional<QString> numero;
  };
  for (const Nota& c :
       {Nota{"12", 6, QStringLiteral("000012")}, Nota{"12ABC", 6, QStringLiteral("000012")}, Nota{" 7", 3, QStringLiteral("007")},
        Nota{"1234567", 6, QStringLiteral("1234567")}, Nota{"000012", 9, QStringLiteral("000000012")},
        Nota{"5", 0, QStringLiteral("5")}, Nota{"0", 6, std::nullopt}, Nota{"", 6, std::nullopt}, Nota{"ABC12", 6, std::nullopt},
        Nota{"-3", 6, std::nullopt}}) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(purchasing::numerodanota(QString::fromLatin1(c.texto), c.digitos), c.numero);
  }
  struct Quantidade {
    const char* texto;
    std::optional<double> q;
  };
  for (const Quantidade& c :
       {Quantidade{"2", 2.0}, Quantidade{"1,5", 1.5}, Quantidade{"", std::nullopt}, Quantidade{"abc", std::nullopt},
        Quantidade{"0", std::nullopt}, Quantidade{"-1", std::nullopt}, Quantidade{",", std::nullopt}}) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(purchasing::quantidadedevolvida(QString::fromLatin1(c.texto)), c.q);
  }
}

TEST_F(DevolucaoRegistro, EachKindSeeksItsOwnHeadersItemsStatusAndDigits) {
  EXPECT_EQ(purchasing::digitosdanota(TipoNota::SerieAU), 6);
  EXPECT_EQ(purchasing::digitosdanota(TipoNota::SerieBU), 6);
  EXPECT_EQ(purchasing::digitosdanota(TipoNota::Nfe), 9);
  nota("NOTAS", "000001", false, "00001");
  nota("NOTAS1", "000002", false, "00002");
  nota("NOTAS", "000003", true, "00003");
  struct Caso {
    TipoNota tipo;
    const char* numero;
    const char* cliente;  // nullptr: no such note for the kind
  };
  for (const Caso& c : {Caso{TipoNota::SerieAU, "000001", "00001"}, Caso{TipoNota::SerieAU, "000002", nullptr},
                        Caso{TipoNota::SerieAU, "000003", nullptr}, Caso{TipoNota::SerieBU, "000002", "00002"},
                        Caso{TipoNota::SerieBU, "000001", nullptr}, Caso{TipoNota::Nfe, "000003", "00003"},
                        Caso{TipoNota::Nfe, "000001", nullptr}}) {
    SCOPED_TRACE(c.numero);
    const auto n = purchasing::lenotavendida(bnc(), c.tipo, QString::fromLatin1(c.numero));
    ASSERT_EQ(n.has_value(), c.cliente != nullptr);
    if (n) {
      EXPECT_EQ(n->cliente, QString::fromLatin1(c.cliente));
    }
  }

  // The items each list shows: the first two of an NF-e of the same
  // number as a series A/U note, the third returned, the fourth not
  // written off.
  nota("NOTAS", "000001", true);
  item("MOVIMENTOS VENDAS", "000001", "00123", "L1", 1, false);
  item("MOVIMENTOS VENDAS", "000001", "00123", "L2", 2, true);
  item("MOVIMENTOS VENDAS", "000001", "00124", "L1", 3, false, true, true);
  item("MOVIMENTOS VENDAS", "000001", "00125", "L1", 4, false, false);
  item("MOVIMENTOS VENDAS1", "000001", "00123", "L3", 5, false);
  db::DataControl itens;
  const auto lista = [&](TipoNota tipo, purchasing::ItensDaNota quais, const char* produto = "") {
    purchasing::listaitensdanota(itens, tipo, quais, QStringLiteral("000001"), QString::fromLatin1(produto));
    QStringList l;
    db::RecordSet& rs = itens.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs.value(QStringLiteral("LOTE")).toString() + rs[1].text();
    return l;
  };
  using purchasing::ItensDaNota;
  EXPECT_EQ(lista(TipoNota::SerieAU, ItensDaNota::Abertos), (QStringList{"L100123", "L100125"}));
  EXPECT_EQ(lista(TipoNota::SerieBU, ItensDaNota::Abertos), QStringList{"L300123"});
  EXPECT_EQ(lista(TipoNota::Nfe, ItensDaNota::Abertos), QStringList{"L200123"});
  EXPECT_EQ(lista(TipoNota::SerieAU, ItensDaNota::DoProduto, "00123"), QStringList{"L100123"});
  EXPECT_EQ(lista(TipoNota::Nfe, ItensDaNota::DoProduto, "00123"), QStringList{"L200123"});
  EXPECT_EQ(lista(TipoNota::SerieAU, ItensDaNota::Baixados), QStringList{"L100123"});
  EXPECT_EQ(lista(TipoNota::SerieAU, ItensDaNota::Recusados), QStringList{"L100123"});
  EXPECT_EQ(lista(TipoNota::Nfe, ItensDaNota::Recusados), QStringList{"L200123"});

  // The product check looks at the product's first row on the note.
  const auto primeiro = purchasing::primeiroitem(bnc(), TipoNota::SerieAU, QStringLiteral("000001"), QStringLiteral("00124"));
  ASSERT_TRUE(primeiro);
  EXPECT_TRUE(primeiro->devolvido);
  EXPECT_FALSE(purchasing::primeiroitem(bnc(), TipoNota::Nfe, QStringLiteral("000001"), QStringLiteral("00124")));
}

TEST_F(DevolucaoRegistro, AReturnPutsTheItemBackIntoStockAndTheEarliestBatchRowAndIsWrittenOnce) {
  vendido();
  purchasing::Devolucao d = umadevolucao();
  ASSERT_EQ(devolve(d), ResultadoDevolucao::Devolvida);

  EXPECT_EQ(estoque("00123"), std::make_pair(12.0, 3.0));
  EXPECT_EQ(lotes("00123"), (QList<double>{3, 3}));
  EXPECT_EQ(devolvidos("MOVIMENTOS VENDAS", "000012"), QList<bool>{true});
  db::RecordSet m = bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E'"));
  ASSERT_EQ(m.count(), 1);
  const QDateTime hoje(Hoje, QTime(0, 0));
  EXPECT_EQ(m[0].text(), QStringLiteral("00123"));
  EXPECT_EQ(m[1].text(), QStringLiteral("000012"));
  EXPECT_EQ(m[2].toDateTime(), hoje);
  EXPECT_EQ(m[3].toDateTime(), hoje);
  EXPECT_EQ(m[4].text(), QStringLiteral("00007"));
  EXPECT_EQ(m[5].text(), QStringLiteral("ACME EXTINTORES"));
  EXPECT_EQ(m[6].text(), QStringLiteral("E"));
  EXPECT_EQ(m[7].toDouble(), 2);
  EXPECT_EQ(m[8].toDouble(), 12.5);
  EXPECT_EQ(m[9].toDouble(), 7.25);
  EXPECT_EQ(m[10].text(), QStringLiteral("L1"));
  EXPECT_EQ(m[11].text(), QStringLiteral("CC1"));
  EXPECT_EQ(m[12].toDouble(), 12);
  EXPECT_EQ(m[13].toDouble(), 3);
  EXPECT_TRUE(m[14].toBool());
  // It gives back the note's write-off, which has had its 2 back.
  EXPECT_EQ(m[QStringLiteral("devolve")].toInt(),
            bnc().scalar(QStringLiteral("SELECT id FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'S'")).toInt());
  EXPECT_EQ(devolvidodasbaixas(), QList<double>{2});
  db::RecordSet r = bnc().query(QStringLiteral("SELECT * FROM devolucao"));
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ((QStringList{r[0].text(), r[1].text(), r[2].text(), r[3].text(), r[4].toDate().toString(Qt::ISODate), r[5].text(),
                         r[6].text()}),
            (QStringList{"00123", "000012", "L1", "CC1", "2024-03-10", "2", "ANA"}));
  EXPECT_EQ(testsupport::acoesauditadas(d.formulario), QStringList{"Devolveu..: 00123 Na Nota 000012"});

  // The item is returned: a second return of it is refused.
  EXPECT_EQ(purchasing::confereDevolucao(bnc(), d).resultado, ConferenciaDevolucao::SemItem);

  // A second row of the product and batch is returned as well, without a
  // second return row; a date that is not valid is today's.
  item("MOVIMENTOS VENDAS", "000012", "00123", "L1", 1, false);
  baixa("000012", "L1", 1);
  d.quantidade = 1;
  d.data = QDate();
  ASSERT_EQ(devolve(d), ResultadoDevolucao::Devolvida);
  EXPECT_EQ(estoque("00123"), std::make_pair(13.0, 2.0));
  EXPECT_EQ(lotes("00123"), (QList<double>{4, 3}));
  EXPECT_EQ(linhas("MOVIMENTO ESTOQUE"), 4);
  EXPECT_EQ(devolvidodasbaixas(), (QList<double>{2, 1}));
  EXPECT_EQ(linhas("devolucao"), 1);
}

TEST_F(DevolucaoRegistro, TheChecksOfTheSaveRefuseInTheirOrder) {
  vendido();
  item("MOVIMENTOS VENDAS", "000012", "00123", "L9", 1, false);
  item("MOVIMENTOS VENDAS", "000012", "00123", "L2", 1, false, false);
  lote("00123", "L2", 1, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
  // A batch whose product is gone, as an earlier version left it.
  testsupport::comoantes(bnc().database(), [&] { lote("00999", "L1", 1, QDateTime(QDate(2024, 1, 5), QTime(9, 0))); });
  struct Caso {
    const char* nota;
    const char* produto;
    const char* lote;
    TipoNota tipo;
    ConferenciaDevolucao::Resultado resultado;
  };
  for (const Caso& c : {
           Caso{"000013", "00123", "L1", TipoNota::SerieAU, ConferenciaDevolucao::SemNota},
           Caso{"000012", "00123", "L1", TipoNota::Nfe, ConferenciaDevolucao::SemNota},
           Caso{"000012", "00123", "L9", TipoNota::SerieAU, ConferenciaDevolucao::SemLote},  // sold without a batch row
           Caso{"000012", "00999", "L1", TipoNota::SerieAU, ConferenciaDevolucao::SemProduto},
           Caso{"000012", "00123", "L2", TipoNota::SerieAU, ConferenciaDevolucao::SemItem},  // not written off
           Caso{"000012", "00123", "L1", TipoNota::SerieAU, ConferenciaDevolucao::Conferida},
       }) {
    SCOPED_TRACE(c.lote);
    purchasing::Devolucao d = umadevolucao();
    d.nota = QString::fromLatin1(c.nota);
    d.produto = QString::fromLatin1(c.produto);
    d.lote = QString::fromLatin1(c.lote);
    d.tipo = c.tipo;
    EXPECT_EQ(purchasing::confereDevolucao(bnc(), d).resultado, c.resultado);
  }
}

// With two companies, each numbering its own notes, company A in hand
// finds its own note of the number, its items and its sold item, never
// company B's of the same number and kind (nor of the number and another
// kind), a note stored as one company's and read in the other's hands.
TEST_F(DevolucaoRegistro, WithTwoCompaniesTheCompanyInHandFindsItsOwnNoteAndItems) {
  const QString a = QStringLiteral("11222333000181"), b = QStringLiteral("99888777000166");
  const auto notadaempresa = [&](const QString& cnpj, bool status, const char* cliente, const char* lote, bool baixado) {
    testsupport::clientenomeado(QString::fromLatin1(cliente));
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO DO CLIENTE], status, cnpj) VALUES ('000012', ?, ?, ?)"),
                  {QString::fromLatin1(cliente), status, cnpj});
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], LOTE, QUANTIDADE, BAIXADO, "
                                 "DEVOLVIDO, status, cnpj) VALUES ('000012', '00123', ?, 1, ?, FALSE, ?, ?)"),
                  {QString::fromLatin1(lote), baixado, status, cnpj});
  };
  testsupport::umproduto(QStringLiteral("00123"), QStringLiteral("CARGA PQS 4KG"));
  for (const char* l : {"LA", "LB", "LN"}) lote("00123", l, 1, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
  notadaempresa(b, false, "00008", "LB", true);
  notadaempresa(a, true, "00009", "LN", true);
  notadaempresa(a, false, "00007", "LA", false);
  common::IssuingCompany& e = common::empresa();
  e.numeroempresas = 2;
  db::DataControl itens;
  const auto lotes = [&](TipoNota tipo, purchasing::ItensDaNota quais) {
    purchasing::listaitensdanota(itens, tipo, quais, QStringLiteral("000012"), QStringLiteral("00123"));
    QStringList l;
    db::RecordSet& rs = itens.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs.value(QStringLiteral("LOTE")).toString();
    return l;
  };
  const auto conferencia = [&](TipoNota tipo, const char* lote) {
    purchasing::Devolucao d = umadevolucao();
    d.tipo = tipo;
    d.lote = QString::fromLatin1(lote);
    d.cnpj = e.cnpjempresa;  // as the form names the company in hand
    return purchasing::confereDevolucao(bnc(), d).resultado;
  };
  struct Caso {
    const QString& cnpj;
    const char* cliente;    // the series A/U note's client
    const char* proprio;    // its own item's batch
    const char* doutro;     // the other company's item's batch
    bool baixado;           // its own item was written off
  };
  for (const Caso& c : {Caso{a, "00007", "LA", "LB", false}, Caso{b, "00008", "LB", "LA", true}}) {
    SCOPED_TRACE(c.proprio);
    e.cnpjempresa = c.cnpj;
    const auto n = purchasing::lenotavendida(bnc(), TipoNota::SerieAU, QStringLiteral("000012"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->cliente, QString::fromLatin1(c.cliente));
    EXPECT_EQ(lotes(TipoNota::SerieAU, purchasing::ItensDaNota::Abertos), QStringList{QString::fromLatin1(c.proprio)});
    EXPECT_EQ(purchasing::primeiroitem(bnc(), TipoNota::SerieAU, QStringLiteral("000012"), QStringLiteral("00123"))->lote,
              QString::fromLatin1(c.proprio));
    EXPECT_EQ(conferencia(TipoNota::SerieAU, c.doutro), ConferenciaDevolucao::SemItem);
    EXPECT_EQ(conferencia(TipoNota::SerieAU, c.proprio),
              c.baixado ? ConferenciaDevolucao::Conferida : ConferenciaDevolucao::SemItem);
  }
  // B holds no NF-e of the number; A's NF-e is A's alone.
  EXPECT_FALSE(purchasing::lenotavendida(bnc(), TipoNota::Nfe, QStringLiteral("000012")));
  EXPECT_EQ(lotes(TipoNota::Nfe, purchasing::ItensDaNota::Abertos), QStringList{});
  e.cnpjempresa = a;
  EXPECT_EQ(lotes(TipoNota::Nfe, purchasing::ItensDaNota::Abertos), QStringList{QStringLiteral("LN")});
  EXPECT_EQ(conferencia(TipoNota::Nfe, "LN"), ConferenciaDevolucao::Conferida);
}

TEST_F(DevolucaoRegistro, AnItemReturnedByAnotherStationSinceItWasReadIsAConflictThatWritesNothing) {
  vendido();
  const purchasing::Devolucao d = umadevolucao();
  const ConferenciaDevolucao c = purchasing::confereDevolucao(bnc(), d);
  ASSERT_EQ(c.resultado, ConferenciaDevolucao::Conferida);
  const QString antes = pegadas();
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET DEVOLVIDO = TRUE"));
  EXPECT_EQ(purchasing::devolve(bnc(), d, c, Hoje).resultado, ResultadoDevolucao::Conflito);
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET DEVOLVIDO = FALSE"));
  EXPECT_EQ(pegadas(), antes);
}

// A return gives back at most what the item sold: more is refused with
// the quantity sold, and nothing is written; the item can then be returned.
TEST_F(DevolucaoRegistro, AReturnAboveWhatTheItemSoldWritesNothing) {
  vendido();
  purchasing::Devolucao d = umadevolucao();
  d.quantidade = 50;
  const QString antes = pegadas();
  const ConferenciaDevolucao c = purchasing::confereDevolucao(bnc(), d);
  ASSERT_EQ(c.resultado, ConferenciaDevolucao::Conferida);
  const purchasing::ResultadoDevolucao r = purchasing::devolve(bnc(), d, c, Hoje);
  EXPECT_EQ(r.resultado, ResultadoDevolucao::Excede);
  EXPECT_EQ(r.vendida, 2);
  EXPECT_EQ(pegadas(), antes);
  d.quantidade = 2;
  EXPECT_EQ(devolve(d), ResultadoDevolucao::Devolvida);
  EXPECT_EQ(estoque("00123"), std::make_pair(12.0, 3.0));
}

// A return gives back only through the note's write-offs of the product,
// its own lot's first and then those of the lots that went out for the
// item, one movement naming each; beyond what they hold out (a sale no
// write-off of the note took out, or one that took out less) it is
// refused with what they hold, and writes nothing.
TEST_F(DevolucaoRegistro, AReturnGivesBackThroughTheNotesWriteOffsAndNeverBeyondThem) {
  vendido();
  lote("00123", "L2", 0, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
  for (const char* numero : {"000013", "000014", "000015"}) {
    nota("NOTAS", numero, false);
    item("MOVIMENTOS VENDAS", numero, "00123", "L1", 3, false);
  }
  baixa("000013", "L1", 1);
  baixa("000013", "L2", 2);  // the item's own lot held less
  baixa("000015", "L1", 1);
  const auto de = [&](const char* numero) {
    purchasing::Devolucao d = umadevolucao();
    d.nota = QString::fromLatin1(numero);
    d.quantidade = 3;
    return d;
  };
  for (const auto& [numero, fora] : {std::pair{"000014", 0.0}, std::pair{"000015", 1.0}}) {
    SCOPED_TRACE(numero);
    const QString antes = pegadas();
    const ConferenciaDevolucao c = purchasing::confereDevolucao(bnc(), de(numero));
    ASSERT_EQ(c.resultado, ConferenciaDevolucao::Conferida);
    const purchasing::ResultadoDevolucao r = purchasing::devolve(bnc(), de(numero), c, Hoje);
    EXPECT_EQ(r.resultado, ResultadoDevolucao::SemBaixa);
    EXPECT_EQ(r.vendida, fora);
    EXPECT_EQ(pegadas(), antes);
  }
  ASSERT_EQ(devolve(de("000013")), ResultadoDevolucao::Devolvida);
  EXPECT_EQ(estoque("00123"), std::make_pair(13.0, 2.0));
  const db::RecordSet m = bnc().query(
      QStringLiteral("SELECT e.QUANTIDADE, e.LOTE, b.LOTE, b.devolvido FROM [MOVIMENTO ESTOQUE] e JOIN [MOVIMENTO ESTOQUE] b ON "
                     "b.id = e.devolve ORDER BY e.id"));
  QStringList l;
  for (int i = 0; i < m.count(); ++i)
    l << QStringLiteral("%1 %2<%3 %4").arg(db::toDouble(m.valueAt(i, 0))).arg(db::toText(m.valueAt(i, 1)), db::toText(m.valueAt(i, 2)))
             .arg(db::toDouble(m.valueAt(i, 3)));
  EXPECT_EQ(l, (QStringList{"1 L1<L1 1", "2 L1<L2 2"}));
}

// Returns as the previous version stored them: a return row of the note's
// kind and its incoming movement, naming no write-off. The update makes
// the movement a give-back of the note's write-off that holds it out, so
// the write-off counts it; a return whose number a lot of the batch came
// in under (a purchase of that number), or beyond what the write-offs hold
// out, is left as it is. A second run changes nothing.
TEST_F(DevolucaoRegistro, TheUpdateCountsTheStoredReturnsInTheirNotesWriteOffs) {
  testsupport::umproduto(QStringLiteral("00123"), QStringLiteral("CARGA PQS 4KG"));
  const auto guardada = [&](const char* nota, const char* lote, double quantidade) {
    bnc().execute(QStringLiteral("INSERT INTO devolucao (PRODUTO, NOTA, LOTE, [C CUSTO], QUANTIDADE, [tipo nota], [cnpj nota]) "
                                 "VALUES ('00123', ?, ?, 'CC1', ?, 1, '')"),
                  {QString::fromLatin1(nota), QString::fromLatin1(lote), quantidade});
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [TIPO MOVIMENTO], "
                                 "QUANTIDADE, LOTE, [DESTINO/ORIGEM], [CENTRO DE CUSTO]) VALUES ('00123', ?, 'E', ?, ?, '00007', "
                                 "'CC1')"),
                  {QString::fromLatin1(nota), quantidade, QString::fromLatin1(lote)});
  };
  baixa("000012", "L1", 3);
  guardada("000012", "L1", 2);
  baixa("000013", "L1", 2);
  guardada("000013", "L1", 2);
  lote("00123", "L1", 0, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
  bnc().execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET [NUMERO NOTA] = '000013'"));
  baixa("000014", "L1", 1);
  guardada("000014", "L1", 2);
  for (int vez = 0; vez < 2; ++vez) {
    db::Transaction tx(database());
    purchasing::devolucoesnasbaixas(database());
    tx.commit();
    EXPECT_EQ(devolvidodasbaixas(), (QList<double>{2, 0, 0})) << vez;
  }
  const db::RecordSet m = bnc().query(QStringLiteral(
      "SELECT e.[NUMERO DA NOTA] FROM [MOVIMENTO ESTOQUE] e JOIN [MOVIMENTO ESTOQUE] b ON b.id = e.devolve ORDER BY e.id"));
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(db::toText(m.valueAt(0, 0)), QStringLiteral("000012"));
}

// The whole road: a note's save writes off 3 of lot L1, its client
// returns 2 of them, and the note is deleted: the deletion gives back the
// 1 still out, so the stock stands where it stood before the sale.
TEST_F(DevolucaoRegistro, ANoteDeletedAfterItsClientsReturnGivesBackOnlyWhatIsStillOut) {
  vende(5, 3);
  ASSERT_EQ(estoque("00123").first, 2);
  ASSERT_EQ(devolve(umadevolucao()), ResultadoDevolucao::Devolvida);
  EXPECT_EQ(estoque("00123").first, 4);
  fiscal::devolveestoquenota(bnc(), 1, QStringLiteral(""), QStringLiteral("000012"), testbaixas::Agora);
  EXPECT_EQ(estoque("00123").first, 5);
  EXPECT_EQ(lotes("00123"), QList<double>{5});
}

// A note writes off 2 of lot L1, its client returns 1 and the note's line
// is lowered to 1: the client keeps the unit the line bills, so the stock
// and the lot stand at 3 (the return counts against the note's write-off).
TEST_F(DevolucaoRegistro, ALineLoweredAfterItsClientsReturnKeepsWhatTheLineStillBills) {
  fiscal::PedidoDeBaixa p = vende(4, 2);
  purchasing::Devolucao d = umadevolucao();
  d.quantidade = 1;
  ASSERT_EQ(devolve(d), ResultadoDevolucao::Devolvida);
  ASSERT_EQ(estoque("00123").first, 3);
  p.linhas.front().quantidade = 1;
  ASSERT_TRUE(fiscal::baixaestoquenota(bnc(), key(QStringLiteral("BNC1")), p).ok());
  EXPECT_EQ(estoque("00123").first, 3);
  EXPECT_EQ(lotes("00123"), QList<double>{3});
}

// A client's return an earlier version stored gave back through the
// note's write-off without the note's kind and company: the update gives
// it those of the write-off it names (and leaves every other movement, a
// give-back of a thing that is no note's included, as it was), once.
TEST_F(DevolucaoRegistro, TheUpdateGivesAStoredReturnTheKindAndCompanyOfTheWriteOffItNames) {
  testsupport::umproduto(QStringLiteral("00123"), QStringLiteral("CARGA PQS 4KG"));
  baixa(TipoNota::SerieBU, QStringLiteral("11222333000181"), "000012", "00123", "L1", 2);
  const auto guardada = [&](const QVariant& baixa, const char* nota) {
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [TIPO MOVIMENTO], "
                                 "QUANTIDADE, LOTE, devolve) VALUES ('00123', ?, 'E', 1, 'L1', ?)"),
                  {QString::fromLatin1(nota), baixa});
  };
  const QVariant danota = bnc().scalar(QStringLiteral("SELECT MIN(id) FROM [MOVIMENTO ESTOQUE]"));
  guardada(danota, "000012");
  // A write-off of a unit's part, no note's, and its give-back.
  bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [TIPO MOVIMENTO], "
                               "QUANTIDADE, LOTE, [baixa de], [baixa chave], [baixa vez], devolvido) VALUES "
                               "('00123', 'OS1', 'S', 1, 'L1', 'peca', 'OS1', 1, 0)"));
  guardada(bnc().scalar(QStringLiteral("SELECT MAX(id) FROM [MOVIMENTO ESTOQUE]")), "OS1");
  for (int vez = 0; vez < 2; ++vez) {
    db::Transaction tx(database());
    registers::notadasdevolucoes(database());
    tx.commit();
    const db::RecordSet m = bnc().query(QStringLiteral(
        "SELECT [NUMERO DA NOTA], [tipo nota], [cnpj nota] FROM [MOVIMENTO ESTOQUE] WHERE devolve IS NOT NULL ORDER BY id"));
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(db::toText(m.valueAt(0, 0)), QStringLiteral("000012")) << vez;
    EXPECT_EQ(db::toInteger(m.valueAt(0, 1)), purchasing::tipodanota(TipoNota::SerieBU)) << vez;
    EXPECT_EQ(db::toText(m.valueAt(0, 2)), QStringLiteral("11222333000181")) << vez;
    EXPECT_EQ(db::toText(m.valueAt(1, 0)), QStringLiteral("OS1")) << vez;
    EXPECT_TRUE(db::isNull(m.valueAt(1, 1))) << vez;
    EXPECT_TRUE(db::isNull(m.valueAt(1, 2))) << vez;
  }
}

TEST_F(DevolucaoRegistro, AStatementThatFailsLeavesNothingOfTheReturn) {
  vendido();
  const purchasing::Devolucao d = umadevolucao();
  const QString antes = pegadas();
  EXPECT_EQ(antes, QStringLiteral("10/5/1/3/-/1/0/0"));
  // The return row is the last write before the audit row.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("devolucao"), {QStringLiteral("INSERT")});
  const ConferenciaDevolucao c = purchasing::confereDevolucao(bnc(), d);
  EXPECT_THROW(purchasing::devolve(bnc(), d, c, Hoje), db::DbError);
  EXPECT_EQ(pegadas(), antes);
}

TEST_F(DevolucaoRegistro, TheReturnsOfAPeriodArePrintedFromTheirSelection) {
  EXPECT_EQ(purchasing::selecaodevolucoes(QDate(2024, 3, 5), QDate(2024, 3, 31), QStringLiteral("11222333000181")),
            QStringLiteral("{DEVOLUCAO.DATA DO LANCAMENTO} in datetime(2024,3,5) to datetime(2024,3,31) and "
                           "{DEVOLUCAO.cnpj nota} = '11222333000181'"));
  // The first company's are its own and those stored without a company.
  common::empresa().cnpjprimeira = QStringLiteral("11222333000181");
  EXPECT_EQ(purchasing::selecaodevolucoes(QDate(2024, 3, 5), QDate(2024, 3, 31), QStringLiteral("11222333000181")),
            QStringLiteral("{DEVOLUCAO.DATA DO LANCAMENTO} in datetime(2024,3,5) to datetime(2024,3,31) and "
                           "({DEVOLUCAO.cnpj nota} = '11222333000181' or isnull({DEVOLUCAO.cnpj nota}) or {DEVOLUCAO.cnpj nota} = '')"));
  EXPECT_EQ(purchasing::selecaodevolucoes(QDate(2024, 3, 5), QDate(2024, 3, 31), QStringLiteral("44555666000172")),
            QStringLiteral("{DEVOLUCAO.DATA DO LANCAMENTO} in datetime(2024,3,5) to datetime(2024,3,31) and "
                           "{DEVOLUCAO.cnpj nota} = '44555666000172'"));
  common::empresa().cnpjprimeira.clear();
  vendido();
  item("MOVIMENTOS VENDAS", "000012", "00123", "L2", 2, false);
  lote("00123", "L2", 1, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
  baixa("000012", "L2", 2);
  item("MOVIMENTOS VENDAS", "000012", "00123", "L3", 2, false);
  lote("00123", "L3", 1, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
  baixa("000012", "L3", 2);
  for (auto [lote, dia] : {std::pair{"L1", QDate(2024, 3, 5)}, {"L2", QDate(2024, 3, 31)}, {"L3", QDate(2024, 4, 1)}}) {
    purchasing::Devolucao d = umadevolucao();
    d.lote = QString::fromLatin1(lote);
    d.data = dia;
    ASSERT_EQ(devolve(d), ResultadoDevolucao::Devolvida);
  }
  const QString texto =
      testsupport::textoimpresso(QStringLiteral("devoluca"), purchasing::selecaodevolucoes(QDate(2024, 3, 5), QDate(2024, 3, 31), umadevolucao().cnpj),
                                 {}, {QStringLiteral("PERI='Período Inicial.: 05/03/2024 até ..: 31/03/2024'")});
  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Devoluções"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Período Inicial.: 05/03/2024 até ..: 31/03/2024"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("05/03/2024\\s+000012\\s+00123\\s+L1\\s+CC1\\s+2,00\\s+ANA"))))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("31/03/2024\\s+000012\\s+00123\\s+L2"))));
  EXPECT_FALSE(texto.contains(QStringLiteral("01/04/2024")));
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total devolvido\\s+4,00"))));
}

}  // namespace

// Notes that share their number: company A's and company B's series A/U
// note 000100, and in company A a series A/U note and an NF-e 000100, each
// having sold 2 of batch L1 of 00123. Each return is the note's own: its
// item, its row, its grid and its company's report.
class DevolucaoDasNotas : public DevolucaoRegistro {
 protected:
  const QString A = QStringLiteral("11222333000181"), B = QStringLiteral("44555666000199");

  void SetUp() override {
    DevolucaoRegistro::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("EMPRESA")}});
    for (const QString& c : {A, B}) bnc().execute(QStringLiteral("INSERT INTO EMPRESA (CGC) VALUES (?)"), {c});
    testsupport::umproduto(QStringLiteral("00123"), QStringLiteral("CARGA PQS 4KG"),
                           [](registers::FichaProduto& p) { p.quantidade = QStringLiteral("10"); });
    lote("00123", "L1", 3, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
  }
  // A note of the header table and status of the company, with its item.
  void vendida(const char* cabecalho, const char* itens, bool status, const QString& cnpj) {
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], [CODIGO DO CLIENTE], status, cnpj) VALUES (?, ?, ?, ?)")
                      .arg(QString::fromLatin1(cabecalho)),
                  {QStringLiteral("000100"), QStringLiteral("00007"), status, cnpj});
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], LOTE, QUANTIDADE, BAIXADO, DEVOLVIDO, "
                                 "status, cnpj) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(QString::fromLatin1(itens)),
                  {QStringLiteral("000100"), QStringLiteral("00123"), QStringLiteral("L1"), 2.0, true, false, status, cnpj});
    baixa(status ? TipoNota::Nfe : TipoNota::SerieAU, cnpj, "000100", "00123", "L1", 2);
  }
  static purchasing::Devolucao de(TipoNota tipo, const QString& cnpj, const char* ccusto) {
    purchasing::Devolucao d = umadevolucao();
    d.tipo = tipo;
    d.nota = QStringLiteral("000100");
    d.quantidade = 1;
    d.ccusto = QString::fromLatin1(ccusto);
    d.cnpj = cnpj;
    return d;
  }
  // The returns grid of the note's kind and company: each row's cost centre.
  QStringList grade(TipoNota tipo, const QString& cnpj) {
    db::DataControl devolucoes;
    purchasing::listadevolucao(devolucoes, tipo, cnpj, QStringLiteral("000100"), QStringLiteral("00123"), QStringLiteral("L1"));
    QStringList l;
    db::RecordSet& rs = devolucoes.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs.value(QStringLiteral("C CUSTO")).toString();
    return l;
  }
  // The returned marks of the items of 000100, by status and company.
  QStringList marcas() {
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT status, cnpj, DEVOLVIDO FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = '000100' ORDER BY [__chave]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << (rs[0].toBool() ? u'T' : u'F') + rs[1].text().left(2) + (rs[2].toBool() ? u'D' : u'-');
    return l;
  }
  QString relatorio(const QString& cnpj) {
    return testsupport::textoimpresso(QStringLiteral("devoluca"),
                                      purchasing::selecaodevolucoes(QDate(2024, 3, 1), QDate(2024, 3, 31), cnpj));
  }
};

TEST_F(DevolucaoDasNotas, TwoCompaniesReturnTheSameBatchOfTheirNoteEachItsOwn) {
  vendida("NOTAS", "MOVIMENTOS VENDAS", false, A);
  vendida("NOTAS", "MOVIMENTOS VENDAS", false, B);
  // B returns first: A's item, written first, stays sold.
  ASSERT_EQ(devolve(de(TipoNota::SerieAU, B, "CCB")), ResultadoDevolucao::Devolvida);
  EXPECT_EQ(marcas(), (QStringList{"F11-", "F44D"}));
  ASSERT_EQ(devolve(de(TipoNota::SerieAU, A, "CCA")), ResultadoDevolucao::Devolvida);
  EXPECT_EQ(marcas(), (QStringList{"F11D", "F44D"}));
  EXPECT_EQ(linhas("devolucao"), 2);
  EXPECT_EQ(grade(TipoNota::SerieAU, A), QStringList{"CCA"});
  EXPECT_EQ(grade(TipoNota::SerieAU, B), QStringList{"CCB"});
  const QString a = relatorio(A), b = relatorio(B);
  EXPECT_TRUE(a.contains(QStringLiteral("CCA")) && !a.contains(QStringLiteral("CCB"))) << a.toStdString();
  EXPECT_TRUE(b.contains(QStringLiteral("CCB")) && !b.contains(QStringLiteral("CCA"))) << b.toStdString();
  // Each item is returned: a second return of either is refused.
  EXPECT_EQ(purchasing::confereDevolucao(bnc(), de(TipoNota::SerieAU, A, "X")).resultado, ConferenciaDevolucao::SemItem);
}

TEST_F(DevolucaoDasNotas, ASeriesNoteAndAnNfeOfOneNumberKeepTheirReturnsApart) {
  vendida("NOTAS", "MOVIMENTOS VENDAS", false, A);
  vendida("NOTAS", "MOVIMENTOS VENDAS", true, A);
  ASSERT_EQ(devolve(de(TipoNota::SerieAU, A, "CCU")), ResultadoDevolucao::Devolvida);
  ASSERT_EQ(devolve(de(TipoNota::Nfe, A, "CCN")), ResultadoDevolucao::Devolvida);
  EXPECT_EQ(marcas(), (QStringList{"F11D", "T11D"}));
  EXPECT_EQ(linhas("devolucao"), 2);
  EXPECT_EQ(grade(TipoNota::SerieAU, A), QStringList{"CCU"});
  EXPECT_EQ(grade(TipoNota::Nfe, A), QStringList{"CCN"});
  EXPECT_EQ(grade(TipoNota::Nfe, B), QStringList{});
  const QString a = relatorio(A);
  EXPECT_TRUE(a.contains(QStringLiteral("CCU")) && a.contains(QStringLiteral("CCN"))) << a.toStdString();
}

// Returns an earlier version stored, keyed by batch, number and product
// and naming no kind or company: the update makes the table anew with its
// rows and gives each the kind and company of the one note whose item of
// that product and batch went back (an item without a company being the
// first company's); a return no note, or two, could have been made against
// is no kind's and no company's. A second update changes nothing.
TEST_F(DevolucaoDasNotas, TheUpdateGivesTheStoredReturnsTheirNotesKindAndCompany) {
  db::TableDef antiga = db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("devolucao"));
  antiga.columns.resize(7);
  antiga.key = {QStringLiteral("LOTE"), QStringLiteral("NOTA"), QStringLiteral("PRODUTO")};
  antiga.uniqueIndexes.clear();
  database().executeNative(QStringLiteral("DROP TABLE %1.%2").arg(db::quoteIdentifier(QStringLiteral("mestre1")),
                                                                 db::quoteIdentifier(QStringLiteral("devolucao"))));
  for (const QString& sql : db::createTableSql(backend(), antiga)) database().executeNative(sql);
  database().clearStatementCache();
  const auto item = [&](const char* numero, bool status, const QVariant& cnpj, bool devolvido = true) {
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], LOTE, DEVOLVIDO, status, "
                                 "cnpj) VALUES (?, '00123', 'L1', ?, ?, ?)"),
                  {QString::fromLatin1(numero), devolvido, status, cnpj});
  };
  // The notes' items, as the earlier version stored them beside its returns.
  testsupport::comoantes(database(), [&] {
    item("000100", false, B);          // B's series A/U note
    item("000100", true, A, false);    // A's NF-e of the number, not returned
    item("000200", true, QVariant());  // an NF-e of the one-company days: A's
    item("000300", false, A);          // returned on A's and B's notes alike
    item("000300", false, B);
  });
  for (const char* numero : {"000100", "000200", "000300", "000400"})
    bnc().execute(QStringLiteral("INSERT INTO devolucao (PRODUTO, NOTA, LOTE, [C CUSTO], QUANTIDADE) VALUES ('00123', ?, 'L1', ?, 1)"),
                  {QString::fromLatin1(numero), QString::fromLatin1(numero).right(3)});
  const auto guardadas = [&] {
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT NOTA, [tipo nota], [cnpj nota], id FROM devolucao ORDER BY NOTA"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << rs[0].text() + u' ' + rs[1].text() + u' ' + rs[2].text().left(2) + (rs[3].isNull() ? u'?' : u'#');
    return l;
  };
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    core::atualizaestrutura(database(), db::schema());
    EXPECT_EQ(guardadas(), (QStringList{"000100 1 44#", "000200 3 11#", "000300 0 #", "000400 0 #"}));
  }
  // B's grid of its note shows its return, A's of its NF-e none.
  EXPECT_EQ(grade(TipoNota::SerieAU, B), QStringList{"100"});
  EXPECT_EQ(grade(TipoNota::Nfe, A), QStringList{});
  // A's NF-e item of 000100 is returned now, beside B's stored row.
  bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO DO CLIENTE], status, cnpj) VALUES ('000100', '00007', TRUE, ?)"),
                {A});
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET BAIXADO = TRUE, QUANTIDADE = 2"));
  baixa(TipoNota::Nfe, A, "000100", "00123", "L1", 2);
  ASSERT_EQ(devolve(de(TipoNota::Nfe, A, "CCN")), ResultadoDevolucao::Devolvida);
  EXPECT_EQ(grade(TipoNota::Nfe, A), QStringList{"CCN"});
  EXPECT_EQ(linhas("devolucao"), 5);
}
