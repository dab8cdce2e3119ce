// The working row of a note's item line below the form: the columns
// gravdata writes from the line's boxes, the row kind the settings give,
// the shares of the note's freight, insurance, other costs and discount,
// the failures it tells and goes on after, and ZERAR_IMPOSTO.

#include <gtest/gtest.h>

#include <QVariant>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "fiscal/item_row_record.h"
#include "fiscal/procedures.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/service_kinds_record.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

const QString Empresa = QStringLiteral("11.111.111/0001-11");

class Linha : public testsupport::DbTest {
 protected:
  // Shared by the whole test: grava points it at the items of note 100, and several tests go on
  // using its recordset afterwards, so what it holds depends on the last search made.
  db::DataControl movimentos;
  // Passed to gravdata as it stands at the call. A test that needs another mode, company or
  // setting changes it here before calling grava.
  fiscal::ContextoLinha c;

  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre", "MOVIMENTO VENDAS NOTAS"}, {"mestre1", "TIPOS DE SERVICOS"}});
    // Goes before letiposservico below, which reads the service kinds over the same connection key
    // into the context.
    registers::garantetipos(key(QStringLiteral("BNC")));
    // The company in hand and the company in the context are set alike, so the rows gravdata
    // writes are the ones itensdanota finds again. TheSearchesKeepToTheCompanyInHand sets them
    // apart on purpose.
    common::empresa().cnpjempresa = Empresa;
    c.tiponota = 3;
    c.cnpjempresa = Empresa;
    c.tipos = fiscal::letiposservico(key(QStringLiteral("BNC")));
  }

  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // A line of the note 100: every box "0" but those given.
  static fiscal::LinhaItem linha(const QString& codigo, std::initializer_list<std::pair<int, const char*>> caixas = {}) {
    // The line has two sets of boxes with separate numbering: m holds the numbers and t the texts.
    // Index 13 is the other costs in m but the CFOP in t, and index 11 is the freight in m but the
    // note number in t.
    fiscal::LinhaItem l;
    l.m.fill(QStringLiteral("0"));
    l.t = {{10, codigo}, {11, QStringLiteral("100")}, {13, QStringLiteral("5102")}, {19, u"ITEM "_qs + codigo}};
    // Runs after the fill, so a given box replaces its "0". The values are text with a decimal
    // comma, as typed in the form.
    for (const auto& [i, v] : caixas) l.m[size_t(i)] = QString::fromUtf8(v);
    return l;
  }
  // The line as a new row of the note; the steps told.
  std::vector<int> grava(fiscal::LinhaItem& l) {
    // The search is made again before each row, so that rows written by earlier calls are in the
    // recordset when the new one is added.
    fiscal::itensdanota(movimentos, QStringLiteral("100"), c.tiponota);
    std::vector<int> passos;
    // gravdata gives its failures back as a list and goes on, so an empty list means that no step
    // failed. It also changes the line it is given: a box holding only a comma comes back as "0".
    for (const fiscal::PassoFalho& f : fiscal::gravdata(bnc1(), movimentos, fiscal::DestinoLinha::Nova, l, c))
      passos.push_back(f.passo);
    return passos;
  }
  // The column of the note's rows of the code, in the order written.
  QVariantList coluna(const QString& codigo, const char* nome) {
    // A column name cannot be bound as a parameter, so it is put into the text, in brackets
    // because some names have blanks. The product code is bound.
    const db::RecordSet rs =
        bnc1().query(QStringLiteral("SELECT [%1] FROM [MOVIMENTO VENDAS NOTAS] WHERE [CODIGO DO PRODUTO] = ? ORDER BY id")
                         .arg(QString::fromUtf8(nome)),
                     {codigo});
    QVariantList v;
    for (int i = 0; i < rs.count(); ++i) v << rs.valueAt(i, 0);
    return v;
  }
  // Takes the first row written with the code. A null column also reads as 0 here, so a test that
  // must tell "no share" from "a share of zero" asks db::isNull of coluna as well.
  double numero(const QString& codigo, const char* nome) { return db::toDouble(coluna(codigo, nome).value(0)); }
};

TEST_F(Linha, ALineAddsARowOrOverwritesTheCurrentOne) {
  fiscal::LinhaItem l = linha(QStringLiteral("00001"), {{6, "2"}});
  EXPECT_TRUE(grava(l).empty());
  // Atual overwrites whichever row is current, so the note is searched again and moved to its
  // first row before the call.
  fiscal::itensdanota(movimentos, QStringLiteral("100"), c.tiponota);
  movimentos.recordset().moveFirst();
  l.m[6] = QStringLiteral("5");
  EXPECT_TRUE(fiscal::gravdata(bnc1(), movimentos, fiscal::DestinoLinha::Atual, l, c).empty());
  ASSERT_EQ(coluna(QStringLiteral("00001"), "QUANTIDADE").size(), 1);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00001"), "QUANTIDADE"), 5);
  // Nova adds a row even though the note already has one of the same code: nothing is merged by
  // product code.
  EXPECT_TRUE(grava(l).empty());
  EXPECT_EQ(coluna(QStringLiteral("00001"), "QUANTIDADE").size(), 2);
}

TEST_F(Linha, EachRowWrittenSharesTheCostsOverEveryGoodsRowToTheCent) {
  // The first row takes the whole freight; the second shares it with it by
  // quantity, and the first row's base and ICMS follow its new share.
  fiscal::LinhaItem primeira = linha(QStringLiteral("00001"), {{6, "2"}, {11, "10"}, {32, "100"}, {7, "18"}});
  // Alone on the note, the row takes all of the freight: the base is 100 + 10 = 110.
  EXPECT_TRUE(grava(primeira).empty());
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00001"), "vfrete"), 10);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00001"), "bcicm"), 110);
  // Box 11 is the freight of the whole note, so it is 10 again and not a second 10 to add. With
  // quantities 2 and 3 the shares are 10 × 2/5 = 4 and 10 × 3/5 = 6. The bases become 100 + 4 =
  // 104 and 50 + 6 = 56, and the ICMS 18 % of 104 = 18,72 and 12 % of 56 = 6,72.
  fiscal::LinhaItem segunda = linha(QStringLiteral("00002"), {{6, "3"}, {11, "10"}, {32, "50"}, {7, "12"}});
  EXPECT_TRUE(grava(segunda).empty());
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00001"), "vfrete"), 4);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00001"), "bcicm"), 104);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00001"), "valoricms"), 18.72);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00002"), "vfrete"), 6);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00002"), "bcicm"), 56);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00002"), "valoricms"), 6.72);

  // Three rows of one: 10,00 is 3,34, 3,33 and 3,33, as the NF-e sends it,
  // each base its value and its shares, each ICMS rounded once.
  bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
  const QStringList codigos{"00003", "00004", "00005"};
  for (const QString& codigo : codigos) {
    // Writing the second and third rows changes the shares of those before, so the values are
    // checked only after the loop, once all three rows exist.
    fiscal::LinhaItem l = linha(codigo, {{6, "1"}, {11, "10"}, {12, "3"}, {32, "100"}, {7, "18"}});
    EXPECT_TRUE(grava(l).empty());
  }
  // 10 / 3 to the cent is 3,33 three times, which leaves one cent over, and the first row takes
  // it. The insurance divides evenly, 3 / 3 = 1. The first base is 100 + 3,34 + 1 = 104,34 and the
  // others 104,33, whose 18 % is 18,7794, so all three round to 18,78.
  const struct {
    double vfrete, vseguro, bcicm, valoricms;
  } esperados[] = {{3.34, 1, 104.34, 18.78}, {3.33, 1, 104.33, 18.78}, {3.33, 1, 104.33, 18.78}};
  double fretes = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(codigos[i].toStdString());
    EXPECT_DOUBLE_EQ(numero(codigos[i], "vfrete"), esperados[i].vfrete);
    EXPECT_DOUBLE_EQ(numero(codigos[i], "vseguro"), esperados[i].vseguro);
    EXPECT_DOUBLE_EQ(numero(codigos[i], "bcicm"), esperados[i].bcicm);
    EXPECT_DOUBLE_EQ(numero(codigos[i], "valoricms"), esperados[i].valoricms);  // 104,34 × 18 % = 18,7812
    fretes += numero(codigos[i], "vfrete");
  }
  // The shares must add up to the note's freight again, with no cent lost in the rounding.
  EXPECT_DOUBLE_EQ(fretes, 10);
  // The items are refreshed on the rows they were pointed at.
  EXPECT_EQ(movimentos.recordset().count(), 3);
}

TEST_F(Linha, TheIcmsBaseTakesTheSharesAndTheDiscountOnce) {
  // 3 × 9,99 at 10 %: the discount 2,997 to cents; m(32) is already net of it.
  fiscal::LinhaItem l =
      linha(QStringLiteral("00001"),
            {{6, "3"}, {16, "9,99"}, {67, "10"}, {7, "18"}, {32, "26,97"}, {33, "4,85"}, {11, "3"}, {12, "1,5"}, {13, "0,75"}});
  // 3 × 9,99 = 29,97 less 3,00 is the 26,97 of box 32, and the base is 26,97 + 3 + 1,5 + 0,75 =
  // 32,22. Taking the discount off again would give 29,22. The ICMS is worked out from that base,
  // so the 4,85 typed in box 33 is not what the row stores.
  EXPECT_TRUE(grava(l).empty());
  const QString codigo = QStringLiteral("00001");
  EXPECT_DOUBLE_EQ(numero(codigo, "vdesconto"), 3);
  EXPECT_DOUBLE_EQ(numero(codigo, "vfrete"), 3);
  EXPECT_DOUBLE_EQ(numero(codigo, "vseguro"), 1.5);
  EXPECT_DOUBLE_EQ(numero(codigo, "vOutro"), 0.75);
  EXPECT_DOUBLE_EQ(numero(codigo, "bcicm"), 32.22);
  EXPECT_DOUBLE_EQ(numero(codigo, "valoricms"), 5.80);  // 32,22 × 18 % = 5,7996
  EXPECT_DOUBLE_EQ(numero(codigo, "desconto1"), 10);
  EXPECT_DOUBLE_EQ(numero(codigo, "IMPOSTO"), 18);
  EXPECT_EQ(coluna(codigo, "cnpj").value(0).toString(), Empresa);
}

TEST_F(Linha, AReturnSharesEveryCostAComplementaryNoteOrServiceRowNothingOrLess) {
  const struct {
    const char* nome;
    const char* codigo;
    QString finalidade;
    QVariant vfrete, voutro, bcicm;
  } casos[] = {
      // A return of goods shares its other costs as the NF-e sends them.
      {"return", "00001", QStringLiteral("4-Devolução de mercadoria"), 10.0, 4.0, 19.0},
      {"complementary", "00002", QStringLiteral("2-NF-e complementar;"), {}, {}, 5.0},
      {"service row", "10001", QString(), {}, {}, 5.0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    fiscal::LinhaItem l = linha(QString::fromLatin1(k.codigo), {{6, "1"}, {11, "10"}, {13, "4"}, {32, "5"}});
    // The purpose of the note decides the first two cases. The third leaves it empty, and there
    // the code 10001 alone makes the row a service.
    l.combo7 = k.finalidade;
    EXPECT_TRUE(grava(l).empty());
    const QString codigo = QString::fromLatin1(k.codigo);
    EXPECT_EQ(db::isNull(coluna(codigo, "vfrete").value(0)), k.vfrete.isNull());
    EXPECT_DOUBLE_EQ(numero(codigo, "vfrete"), k.vfrete.toDouble());
    EXPECT_DOUBLE_EQ(numero(codigo, "vOutro"), k.voutro.toDouble());
    EXPECT_DOUBLE_EQ(numero(codigo, "bcicm"), k.bcicm.toDouble());
  }
}

TEST_F(Linha, TheCodeAndTheSettingsGiveTheRowKind) {
  // L with one or two digits is a service, but L123 and LUVA are goods. 10025 and 60001 are
  // services until their setting makes them products. With the refill setting the description
  // decides, and its case counts: "Rec PO" and "RECARGA PO" are goods, while "REC PO" and an empty
  // description stay services.
  const struct {
    const char* codigo;
    const char* descricao;
    bool servicos, extras, recargas;
    bool servico;
  } casos[] = {
      {"L1", "LIVRE", false, false, false, true},         {"L12", "LIVRE", false, false, false, true},
      {"L123", "LIVRE", false, false, false, false},      {"LUVA", "LUVA", false, false, false, false},
      {"10025", "INSPECAO", false, false, false, true},   {"10025", "INSPECAO", true, false, false, false},
      {"60001", "EXTRA", false, false, false, true},      {"60001", "EXTRA", false, true, false, false},
      {"10002", "Rec PO 4KG", false, false, true, false}, {"10003", "REC PO 4KG", false, false, true, true},
      {"10004", "RECARGA PO", false, false, true, false}, {"10005", "", false, false, true, true},
      {"l123", "PRODUTO", false, false, false, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.codigo) + " " + k.descricao);
    c.servicosprodutos = k.servicos;
    c.extrasprodutos = k.extras;
    c.recargasprodutos = k.recargas;
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    fiscal::LinhaItem l = linha(QString::fromLatin1(k.codigo), {{6, "1"}, {7, "18"}, {8, "5"}, {11, "10"}});
    l.t[19] = QString::fromUtf8(k.descricao);
    grava(l);
    const QString codigo = QString::fromLatin1(k.codigo);
    EXPECT_EQ(db::toFlag(coluna(codigo, "servico").value(0)), k.servico);
    // Both rates are filled in, 18 in box 7 and 5 in box 8, so the stored one shows which box the
    // kind chose. A service row also gets no freight share, which is null rather than 0.
    EXPECT_DOUBLE_EQ(numero(codigo, "IMPOSTO"), k.servico ? 5 : 18);
    EXPECT_EQ(db::isNull(coluna(codigo, "vfrete").value(0)), k.servico);
  }
}

TEST_F(Linha, EmptyAndCommaBoxesAreZeroAndTheListItemIsItsCode) {
  c.tiponota = 4;
  c.baixar = true;
  fiscal::LinhaItem l = linha(QStringLiteral("10001"), {{6, "1"}, {31, ","}, {33, ","}, {39, ","}});
  l.t[47] = QStringLiteral("  ");
  // The list item is the text before the first blank, here "14.01". The entries made by
  // entradasitemlista put blanks after the code, which is what this cut relies on.
  l.combo1 = QStringLiteral("14.01 Lubrificação, limpeza");
  EXPECT_TRUE(grava(l).empty());
  const QString codigo = QStringLiteral("10001");
  for (int i : {31, 33, 39}) EXPECT_EQ(l.m[size_t(i)], QStringLiteral("0")) << i;
  // linha sets no text 42, so the unit is filled in by gravdata, both in the line itself and in
  // the column.
  EXPECT_EQ(l.texto(42), QStringLiteral("UN"));
  EXPECT_EQ(coluna(codigo, "UN").value(0).toString(), QStringLiteral("UN"));
  EXPECT_EQ(coluna(codigo, "cfop").value(0).toString(), QStringLiteral("5102"));
  EXPECT_EQ(coluna(codigo, "ItemListaServico").value(0).toString(), QStringLiteral("14.01"));
  EXPECT_TRUE(db::toFlag(coluna(codigo, "BAIXAR").value(0)));
  EXPECT_FALSE(db::toFlag(coluna(codigo, "BAIXADO").value(0)));

  // Without a blank the list item is told and left unset; the row is still written.
  fiscal::LinhaItem sem = linha(QStringLiteral("10002"), {{6, "1"}});
  sem.combo1 = QStringLiteral("1401");
  // The braces make a list with the single step 830, so this also checks that no other step
  // failed.
  EXPECT_EQ(grava(sem), std::vector<int>{830});
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("10002"), "ItemListaServico").value(0)));
  EXPECT_EQ(coluna(QStringLiteral("10002"), "NUMERO NOTA").value(0).toString(), QStringLiteral("100"));
}

TEST_F(Linha, TheAmountsAreStoredAlikeAsPlainOrAsMoneyAndTheOrderLineIsItsOwnBox) {
  // The amount boxes the row stores as they hold them, by their column
  // (the ICMS base and value follow the shares of the costs).
  const std::pair<int, const char*> caixas[] = {{66, "ORIGINAL"},    {16, "VALOR UNITÁRIO"}, {76, "vBCUFDest"},
                                                {15, "total"},       {65, "valoimpncm"},     {35, "bcicmsst"},
                                                {36, "valoricmsst"}, {37, "bcipi"},          {39, "valoripi"}};
  const struct {
    const char* simples;  // as the line wrote the amounts before
    const char* dinheiro;
    // Kept as a whole number so that the comparison is exact: 125,5 is 1255000 and 1.234,50 is
    // 12345000. The last case, 0,1235, needs all four decimal places.
    qint64 valor;  // in ten-thousandths
  } casos[] = {
      {"125,5", "125,50", 1255000}, {"175", "175,00", 1750000}, {"1234,5", "1.234,50", 12345000}, {"0,1235", "0,1235", 1235}};
  int n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.dinheiro);
    // The first declaration raises n and the second uses the raised value, so the first case has
    // the codes 00001 and 00011. No two rows share a code, and coluna finds each one by itself.
    const QString simples = QStringLiteral("0000%1").arg(++n), dinheiro = QStringLiteral("0001%1").arg(n);
    fiscal::LinhaItem a = linha(simples, {{6, "1"}}), b = linha(dinheiro, {{6, "1"}});
    for (const auto& [i, nome] : caixas) {
      a.m[size_t(i)] = QString::fromUtf8(k.simples);
      b.m[size_t(i)] = QString::fromUtf8(k.dinheiro);
    }
    EXPECT_TRUE(grava(a).empty());
    EXPECT_TRUE(grava(b).empty());
    for (const auto& [i, nome] : caixas) {
      EXPECT_EQ(db::toMoney(coluna(dinheiro, nome).value(0)), db::toMoney(coluna(simples, nome).value(0))) << nome;
      EXPECT_EQ(db::toMoney(coluna(dinheiro, nome).value(0)), db::Money::fromRaw(k.valor)) << nome;
    }
  }
  // The order line is the "Ln Pedido" box, not the service invoice's total beside it.
  fiscal::LinhaItem l = linha(QStringLiteral("00099"), {{6, "1"}, {62, "7"}, {63, "1.234,50"}});
  EXPECT_TRUE(grava(l).empty());
  EXPECT_EQ(coluna(QStringLiteral("00099"), "linha pedido").value(0).toString(), QStringLiteral("7"));
}

TEST_F(Linha, GoodsWithoutQuantityTellTheShareStepsAndGetNoShare) {
  fiscal::LinhaItem l = linha(QStringLiteral("00001"), {{6, "0"}, {11, "10"}, {12, "1"}, {13, "1"}});
  // With a total quantity of zero there is nothing to share by. The steps are told in this order,
  // and the row is written all the same.
  EXPECT_EQ(grava(l), (std::vector<int>{1000, 1010, 1050}));
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("00001"), "vfrete"), 0);
  // A box that is no number is told at its step and the row is still written.
  fiscal::LinhaItem errada = linha(QStringLiteral("00002"), {{6, "1"}, {16, "abc"}});
  const std::vector<int> passos = grava(errada);
  // Only the first failure is fixed here; later steps that use the same box may add theirs.
  EXPECT_EQ(passos.front(), 110);
  EXPECT_EQ(coluna(QStringLiteral("00002"), "QUANTIDADE").value(0).toDouble(), 1);
}

TEST_F(Linha, TheSearchesKeepToTheCompanyInHand) {
  // With more than one company the searches must filter by company. The loop stores the same note,
  // type, code and description for two, so only the CNPJ can bring the count down to 1.
  common::empresa().numeroempresas = 2;
  for (const QString& cnpj : {Empresa, QStringLiteral("22.222.222/0001-22")}) {
    c.cnpjempresa = cnpj;
    fiscal::LinhaItem l = linha(QStringLiteral("00001"), {{6, "1"}});
    grava(l);
  }
  fiscal::itensiguais(movimentos, QStringLiteral("100"), 3, QStringLiteral("00001"), QStringLiteral("ITEM 00001"));
  EXPECT_EQ(movimentos.recordset().count(), 1);
  // The code alone is not enough for itensiguais: another description finds nothing. In the same
  // way, itensdanota finds nothing for the same note number under type 1.
  fiscal::itensiguais(movimentos, QStringLiteral("100"), 3, QStringLiteral("00001"), QStringLiteral("OUTRO"));
  EXPECT_EQ(movimentos.recordset().count(), 0);
  fiscal::itensdanota(movimentos, QStringLiteral("100"), 1);
  EXPECT_EQ(movimentos.recordset().count(), 0);
}

TEST_F(Linha, ZerarImpostoZeroesTheTaxOfTheNotesRowsOfTheModeAndCompany) {
  db::ProcedureRegistry& registro = db::procedures();
  fiscal::registerProcedures(registro);
  // The procedure is given only the note number, so the type of note comes from this shared state
  // and must be set before the call. The rows of types 3 and 1 have the same number, and only the
  // first may change.
  common::shared().tiponota = 3;
  for (int tipo : {3, 1}) {
    c.tiponota = tipo;
    fiscal::LinhaItem l = linha(QStringLiteral("00001"), {{6, "1"}, {7, "18"}});
    grava(l);
  }
  EXPECT_TRUE(
      common::executaprocedure(QStringLiteral("BNC1"), QStringLiteral("ZERAR_IMPOSTO"), {QVariant(QStringLiteral("100"))}));
  const db::RecordSet rs = bnc1().query(QStringLiteral("SELECT TIPO, IMPOSTO FROM [MOVIMENTO VENDAS NOTAS] ORDER BY TIPO"));
  ASSERT_EQ(rs.count(), 2);
  // Ordered by TIPO, row 0 is type 1, which keeps its 18, and row 1 is type 3, which is zeroed.
  EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(0, 1)), 18);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(1, 1)), 0);
}

}  // namespace
