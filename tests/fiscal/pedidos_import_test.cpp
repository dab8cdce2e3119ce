// The import of a note's items from quotes, topic quotes and an order's
// withdrawn parts: "Continuar..." of the import panel and Formagrade.
#include "fiscal/item_record.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_import_record.h"
#include "pedidos_items_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/values.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/extra_service_record.h"
#include "registers/nature_record.h"
#include "registers/service_record.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/topic_quote_record.h"
#include "support/business_rows.h"
#include "support/final_rows.h"

namespace testpedidos {
namespace {

// Imports items into a note from quotes, topic quotes and an order's parts, then reads back the
// working rows and the form's boxes. Tests enter at three depths: preencheitemimportado fills the
// item entry from one line, Formagrade imports from the source its argument picks, and continuar
// presses the panel's button, which also brings the quote's header. Options, picked quotes, the
// stage and the last answer about twins live on the form or in shared state and carry over from
// one import to the next, so tests set or clear them first. Quotes, parts and working rows are
// reached through separate connections.
const QString Quote = QStringLiteral("0000124001");

class ImportaNota : public Itens {
 protected:
  void SetUp() override {
    // The base goes first, because the lines below already write to the form's boxes and to tables
    // it prepares.
    Itens::SetUp();
    testsupport::installProgramTables({{"ORCAMENTOS", "XPRODUTOS ORC AVULSO"},
                                       {"ORCAMENTOS", "ORCAMENTOS ENVIADOS"},
                                       {"ORCAMENTOS", "observacoes no corpo"},
                                       {"ORCAMENTOS", "observacoes no rodape"},
                                       {"ORCAMENTOS", "EQUIPAMENTOS POR ORCAMENTO"},
                                       {"ORCAMENTOS", "orcamentos topicos"},
                                       {"ORCAMENTOS", "produtos topicos"},
                                       {"ORCAMENTOS", "ORCAMENTOS ENVIADOS TOPICOS"},
                                       {"mestre3", "PECAS"},
                                       {"mestre3", "ORDEM"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "VENDEDOR"},
                                       {"mestre1", "COMPONENTE DE SERVICO"}});
    // The salesman the client names.
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("JOAO"));
    clientecompleto(QStringLiteral("00001"));
    aliquota(QStringLiteral("SP"), 18.0);
    // The imported rows are stored under this note number; later checks look for note 100.
    f->escreve(11, QStringLiteral("100"));
    f->estado.aliquotas.aliquotaicms = 18;
    // The option boxes have gaps in their numbering, so each index is tested before use. All are
    // cleared so that a test runs with just the options it ticks.
    for (int i = 0; i < 14; ++i)
      if (f->chnota.exists(i)) f->chnota[i]->setChecked(false);
    // Option 0 lets the quote be used at all: the test that clears it gets no items.
    f->chnota[0]->setChecked(true);
  }
  // The three connections split the data: working rows on BNC1, the order's parts on BNC4, quotes
  // on BNC7.
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // Conditions and discount are empty by default, so a test that passes them can tell this header
  // from another quote's.
  void cabecalho(const QString& orcamento, const QString& condicoes = {}, double desconto = 0) {
    testsupport::umorcamento(orcamento, [&](sales::CabecalhoOrcamento& q) {
      q.condicoes = condicoes;
      q.desconto = desconto;
      q.pedido = QStringLiteral("PED-9");
    });
  }
  void linhadoorcamento(const QString& orcamento, const QString& servico, const QString& novo, double unitario, double quantidade,
                        const QString& descricao) {
    sales::GravacaoLinha g;
    g.linha.servico = servico;
    // A quote's first five characters are its client: 0000124001 belongs to client 00001, the one
    // SetUp registers.
    g.linha.cliente = orcamento.left(5);
    g.linha.descricao = descricao;
    g.linha.unitario = db::Money::fromDouble(unitario);
    // The original price equals the unit price, so the line carries no difference between the two.
    g.linha.original = g.linha.unitario;
    g.linha.quantidade = quantidade;
    g.linha.novo = novo;
    g.linha.orcamento = orcamento;
    g.pedido = QStringLiteral("PED-9");  // a line's save rewrites its header's order number
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
    // fails later on the missing line.
    ASSERT_EQ(sales::gravalinha(bnc7(), g, QDateTime(QDate(2024, 3, 1), QTime(9, 0))).resultado, sales::ResultadoLinha::Gravada);
  }
  // Part rows are inserted directly, with a fixed lot LT1 and no price, so an imported part's
  // price has to come from the product's register.
  void peca(const QString& ordem, const QString& produto, const QVariant& quantidade, bool transferido, bool baixado) {
    bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO PECA], [NOME DA PEÇA], LOTE, QUANTIDADE, "
                                  "TRANSFERIDO, BAIXADO) VALUES (?, ?, ?, 'LT1', ?, ?, ?)"),
                   {ordem, produto, QStringLiteral("PECA ") + produto, quantidade, transferido, baixado});
  }
  // Box 0 names the quote in hand and must be filled before the press, which reads it.
  void continuar() {
    f->escreve(0, Quote);
    f->CommandXPFree6_Click();
  }
  // The note's rows as "code description quantity unit-price".
  QStringList itens() {
    // Ordering by id makes the list follow the order of insertion, so comparing it checks the
    // sequence of the import as well as its content.
    const db::RecordSet rs = bnc1().query(
        QStringLiteral("SELECT [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, [VALOR UNITÁRIO] FROM [MOVIMENTO VENDAS NOTAS] "
                       "ORDER BY id"));
    QStringList r;
    // Doubles are written without trailing zeros, so a quantity of 4 at 17,50 reads "4 17.5".
    for (int i = 0; i < rs.count(); ++i)
      r << QStringLiteral("%1 %2 %3 %4")
               .arg(db::toText(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1)))
               .arg(db::toDouble(rs.valueAt(i, 2)))
               .arg(db::toDouble(rs.valueAt(i, 3)));
    return r;
  }
};

// One quote line as the item entry shows it before the item routine adds it.
fiscal::LinhaImportada linhaimportada(const char* codigo, const char* descricao, double unitario = 25, double quantidade = 2) {
  fiscal::LinhaImportada l;
  // A null code leaves the field as the struct made it, while an empty string is still assigned;
  // the register test uses the empty one.
  if (codigo) l.servico = QString::fromUtf8(codigo);
  l.descricao = QString::fromUtf8(descricao);
  l.unitario = db::Money::fromDouble(unitario);
  l.quantidade = quantidade;
  return l;
}

TEST_F(ImportaNota, ALineFillsTheEntryAsTypedWithItsRequisitionWhenAsked) {
  fiscal::LinhaImportada l = linhaimportada("A100", "Carga pó químico");
  l.requisicao = QStringLiteral("REQ-ção");
  f->m[62]->setText(QStringLiteral("ANTES"));
  f->preencheitemimportado(l);
  // Accented small letters turn into plain capitals and the rest keeps its case: "pó químico"
  // becomes "pO quImico".
  EXPECT_EQ(f->texto(19), QStringLiteral("Carga pO quImico"));
  // No product A100 is registered here, so the unit falls back to UN; the price of 25 goes both to
  // m(16) and to m(66).
  EXPECT_EQ(f->texto(10) + u'|' + mt(6) + u'|' + mt(16) + u'|' + mt(66) + u'|' + f->texto(42),
            QStringLiteral("A100|2|25,00|25,00|UN"));
  // While usarorcamento is off, the line's requisition is ignored and the box keeps what it held.
  EXPECT_EQ(mt(62), QStringLiteral("ANTES"));
  f->estado.usarorcamento = true;
  f->preencheitemimportado(l);
  EXPECT_EQ(mt(62), QStringLiteral("REQ-CAo"));
  // A line without a requisition doesn't clear the box, so the one from the previous line stays.
  l.requisicao.reset();
  f->preencheitemimportado(l);
  EXPECT_EQ(mt(62), QStringLiteral("REQ-CAo"));
}

TEST_F(ImportaNota, TheTaxSituationsRateChoosesTheStatesRateOrZero) {
  // Three kinds of rate are registered: a positive one, zero and null. Situation 90, used below,
  // has no row at all.
  for (const auto& [st, aliquota] : {std::pair<const char*, QVariant>{"00", 12.0}, {"40", 0.0}, {"41", QVariant()}})
    linha(QStringLiteral("SITUACAO ATRIBUTARIA"),
          {{QStringLiteral("ST"), QString::fromLatin1(st)}, {QStringLiteral("ALICOTA"), aliquota}});
  // The registered rate only decides; it isn't copied. Situation 00 has 12 but the line gets the
  // state's 18, 40 has zero and gets 0, and a null rate counts as taxed and gets 18. With no row,
  // m(7) keeps its 9. An untaxed nature leaves m(7) alone and zeroes the state's rate instead.
  const struct {
    const char* st;
    bool tributada;
    const char* m7;
    double aliquotaicms;  // afterwards
  } casos[] = {
      {"00", true, "18", 18}, {"40", true, "0", 18}, {"41", true, "18", 18}, {"90", true, "9", 18}, {"00", false, "9", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.st);
    // The last case sets this to zero, so it is restored for each one.
    f->estado.aliquotas.aliquotaicms = 18;
    f->estado.flagsnatureza[0] = c.tributada;
    f->Combo4->setCurrentText(QString::fromLatin1(c.st));
    f->m[7]->setText(QStringLiteral("9"));
    f->preencheitemimportado(linhaimportada("A100", "TUBO"));
    EXPECT_EQ(mt(7), QString::fromLatin1(c.m7));
    EXPECT_EQ(f->estado.aliquotas.aliquotaicms, c.aliquotaicms);
  }
}

// The company's regime decides the line's ICMS as the NF-e does: under a
// Simples Nacional situation without ICMS of its own the line bears none,
// composed from a quote or typed by hand alike; a CSOSN 900 line or a
// normal regime's line bears the state's rate.
TEST(AliquotaDaSituacao, ASimplesSituationWithoutItsOwnIcmsBearsNone) {
  // Blanks around the code are ignored, so " 101 " counts as 101. Situation 40 keeps 18 here
  // because this function looks only at the Simples codes; the zero for 40 in the test above comes
  // from the registered rate.
  const struct {
    const char* st;
    double aliquota;
  } casos[] = {{"101", 0}, {"102", 0}, {"103", 0}, {"201", 0}, {"202", 0}, {"300", 0}, {"400", 0}, {"500", 0}, {" 101 ", 0},
               {"900", 18}, {"00", 18}, {"10", 18}, {"40", 18}, {"P10", 18}, {"", 18}};
  for (const auto& c : casos)
    EXPECT_EQ(fiscal::aliquotaicmsdasituacao(QString::fromLatin1(c.st), 18), c.aliquota) << c.st;
}

TEST_F(ImportaNota, ASimplesCompanysLineBearsNoIcmsComposedFromAQuoteOrTyped) {
  ncm(QStringLiteral("84241000"), QVariant(), 10.0);
  // Situation 101 is registered with a rate of 18 on purpose: going by that table alone the line
  // would be taxed, so a zero can only come from the regime rule.
  linha(QStringLiteral("SITUACAO ATRIBUTARIA"), {{QStringLiteral("ST"), QStringLiteral("101")}, {QStringLiteral("ALICOTA"), 18.0}});
  cabecalho(Quote);
  // Three at 100 give a base of 300, and 18 percent of it is 54, the figures expected for the
  // taxed cases.
  linhadoorcamento(Quote, QStringLiteral("EX001"), QStringLiteral("F"), 100, 3, QStringLiteral("EXTINTOR"));
  const struct {
    const char *crt, *st;
    double imposto;
    const char *base, *icms;  // the line's and the note's
  } casos[] = {{"1", "101", 0, "0", "0"}, {"1", "900", 18, "300", "54"}, {"3", "00", 18, "300", "54"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.crt) + " " + c.st);
    // The regime is set before the form is reopened, so whatever the form reads while opening
    // already sees it.
    common::empresa().crtempresa = QString::fromLatin1(c.crt);
    reabre(3);
    // Reopening gives a new form without the values SetUp typed, so number, rates and options are
    // entered again.
    f->escreve(11, QStringLiteral("100"));
    f->estado.aliquotas.aliquotaicms = 18;
    f->m[7]->setText(QStringLiteral("18"));  // the client's state rate
    for (int i = 0; i < 14; ++i)
      if (f->chnota.exists(i)) f->chnota[i]->setChecked(i == 0);
    // The fiscal code sits on the product, so the product is rebuilt for each case; old rows would
    // also be counted with the new one.
    bnc().execute(QStringLiteral("DELETE FROM MATERIAIS"));
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    material(QStringLiteral("EX001"), {{QStringLiteral("CODIGO FISCAL"), QString::fromLatin1(c.st)},
                                       {QStringLiteral("EMPENHO"), QStringLiteral("84241000")},
                                       {QStringLiteral("VALOR UNITARIO"), 100}});
    // Checks the stored line and the note's totals together: m(1) must show the same base and m(0)
    // the same ICMS as the single row.
    const auto linhadanota = [&] {
      const db::RecordSet rs =
          bnc1().query(QStringLiteral("SELECT IMPOSTO, bcicm, valoricms FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ?"),
                       {f->texto(11)});
      EXPECT_EQ(rs.count(), 1);
      // EXPECT doesn't stop the lambda, so it returns by itself before reading a row that isn't
      // there.
      if (rs.count() == 0) return;
      EXPECT_EQ(db::toDouble(rs.valueAt(0, 0)), c.imposto);
      EXPECT_EQ(db::toMoney(rs.valueAt(0, 1)), *db::Money::parse(QString::fromLatin1(c.base)));
      EXPECT_EQ(db::toMoney(rs.valueAt(0, 2)), *db::Money::parse(QString::fromLatin1(c.icms)));
      // The box shows Brazilian notation. Dots go first and the comma becomes a dot afterwards:
      // 1.234,50 turns into 1234.50, whereas in the other order the decimal mark would be removed
      // too.
      EXPECT_EQ(db::Money::parse(mt(1).remove(u'.').replace(u',', u'.')), db::Money::parse(QString::fromLatin1(c.base)));
      EXPECT_EQ(db::Money::parse(mt(0).remove(u'.').replace(u',', u'.')), db::Money::parse(QString::fromLatin1(c.icms)));
    };
    {
      SCOPED_TRACE("from the quote");
      continuar();
      linhadanota();
    }
    {
      SCOPED_TRACE("typed");
      // The quote's row has to go, or the typed one would make two and be taken for a twin.
      bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
      f->m[7]->setText(QStringLiteral("18"));
      f->m[6]->setText(QStringLiteral("3"));
      sai(10, QStringLiteral("EX001"));
      // Leaving the code box already sets the rate, before anything is added, so a Simples line
      // shows 0 at this point.
      EXPECT_EQ(mt(7), QString::number(c.imposto));
      // Entered again after the code's lookup, so the line is three units whatever the lookup put
      // in the box.
      f->m[6]->setText(QStringLiteral("3"));
      // Stage 1 followed by one tick called by hand runs the step that adds the item, without
      // waiting for the timer.
      s.etapa = 1;
      f->Timer1->start();
      f->Timer1_Timer();
      linhadanota();
    }
  }
}

TEST_F(ImportaNota, EachKindTakesItsRegistersNcmAndApproximateTax) {
  // One NCM has an approximate rate of 10 and the other has none, to tell a known NCM from a known
  // rate.
  ncm(QStringLiteral("8424"), QVariant(), 10.0);
  ncm(QStringLiteral("9999"), QVariant(), QVariant());
  material(QStringLiteral("A100"), {{QStringLiteral("EMPENHO"), QStringLiteral("8424")},
                                    {QStringLiteral("UNIDADE MEDIDA"), QStringLiteral("PC")},
                                    {QStringLiteral("cest"), QStringLiteral("0100")}});
  material(QStringLiteral("A200"), {{QStringLiteral("EMPENHO"), QStringLiteral("9999")}});
  testsupport::umservico(QStringLiteral("1001"), QStringLiteral("RECARGA"),
                         [](registers::FichaServico& v) { v.ncm = QStringLiteral("8424"); });
  testsupport::umextra(QStringLiteral("6001"), QStringLiteral("EXTRA"),
                       [](registers::FichaExtra& v) { v.ncm = QStringLiteral("8424"); });
  // The tax is quantity times price times rate: 2 x 25 at 10 percent gives 5,00, and one unit
  // gives 2,50. A200 has an NCM without a rate, so the NCM is shown with 0. The last three codes
  // are in no register and get an empty NCM and the unit UN.
  const struct {
    const char* codigo;
    double quantidade;
    const char* ncm;
    const char* taxa;
    const char* valor;
    const char* unidade;
  } casos[] = {{"A100", 2, "8424", "10", "5,00", "PC"}, {"A100", 1, "8424", "10", "2,50", "PC"},
               {"A200", 2, "9999", "0", "0,00", "UN"},  {"1001", 2, "8424", "10", "5,00", "UN"},
               {"6001", 2, "8424", "10", "5,00", "UN"}, {"L100", 2, "", "0", "0,00", "UN"},
               {"1999", 2, "", "0", "0,00", "UN"},      {"", 2, "", "0", "0,00", "UN"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    f->preencheitemimportado(linhaimportada(c.codigo, "LINHA", 25, c.quantidade));
    EXPECT_EQ(f->texto(48) + u'|' + mt(64) + u'|' + mt(65) + u'|' + f->texto(42),
              QStringLiteral("%1|%2|%3|%4")
                  .arg(QString::fromLatin1(c.ncm), QString::fromLatin1(c.taxa), QString::fromLatin1(c.valor),
                       QString::fromLatin1(c.unidade)));
  }
  // A100 filled this box early in the loop and a later line without a CEST emptied it again, so
  // nothing passes from one product to the next.
  EXPECT_EQ(f->texto(30), QStringLiteral(""));
  f->preencheitemimportado(linhaimportada("A100", "LINHA"));
  EXPECT_EQ(f->texto(30), QStringLiteral("0100"));
}

TEST_F(ImportaNota, AProductsLotIsTheOldestWithStockUnlessTheOrdersPartGaveIt) {
  // B100 is written off and has a cost centre, B200 lacks the cost centre, and B300 isn't written
  // off.
  material(QStringLiteral("B100"), {{QStringLiteral("baixar"), true}, {QStringLiteral("cc"), QStringLiteral("01")}});
  material(QStringLiteral("B200"), {{QStringLiteral("baixar"), true}});
  material(QStringLiteral("B300"), {{QStringLiteral("baixar"), false}});
  // L0 is the oldest lot but has nothing left, L5 is the next by date, and L9 holds more but came
  // later. Expecting L5 therefore checks both the stock filter and the order by date.
  for (const auto& [lote, quantidade, dia] : {std::tuple{"L0", 0.0, 1}, {"L5", 5.0, 2}, {"L9", 9.0, 3}})
    for (const char* produto : {"B100", "B200", "B300"})
      linha(QStringLiteral("LOTES DE MATERIAIS"),
            {{QStringLiteral("LOTE"), QString::fromLatin1(lote)},
             {QStringLiteral("CODIGO DO PRODUTO"), QString::fromLatin1(produto)},
             {QStringLiteral("QUANTIDADE"), quantidade},
             {QStringLiteral("DATA LANCAMENTO"), QDateTime(QDate(2024, 1, dia), QTime(8, 0))}});
  // The part's lot is looked up under the code in box 0, so the order has to be named before any
  // line is filled.
  f->escreve(0, Quote);
  f->preencheitemimportado(linhaimportada("B100", "TUBO"));
  EXPECT_EQ(f->texto(20), QStringLiteral("L5"));
  // Without a cost centre the user is warned and the lot is chosen all the same.
  h.dialogs().expectMessage(QStringLiteral("Este Produto Não tem Centro de Custo Cadastrado!!"), ui::ScriptedDialogs::Contains);
  f->preencheitemimportado(linhaimportada("B200", "TUBO"));
  EXPECT_EQ(f->texto(20), QStringLiteral("L5"));
  // A product not written off takes a lot only when every product is.
  f->preencheitemimportado(linhaimportada("B300", "TUBO"));
  EXPECT_EQ(f->texto(20), QString());
  // Setting 50 makes products count as written off even when their own mark is false.
  common::configuracoes().configuracao[50] = true;
  f->preencheitemimportado(linhaimportada("B300", "TUBO"));
  EXPECT_EQ(f->texto(20), QStringLiteral("L5"));
  common::configuracoes().configuracao[50] = false;
  // The order's written-off part keeps its own lot; one not marked gives its lot and the stock chooses.
  peca(Quote, QStringLiteral("B100"), 1, false, true);
  // The helper gives parts the lot LT1; a name that no stock lot bears shows that the value came
  // from the order.
  testsupport::escrevefinais(bnc4().database(), [&] { bnc4().execute(QStringLiteral("UPDATE PECAS SET LOTE = 'DA-ORDEM'")); });
  f->preencheitemimportado(linhaimportada("B100", "TUBO"));
  EXPECT_TRUE(s.pedidobaixado);
  EXPECT_EQ(f->texto(20), QStringLiteral("DA-ORDEM"));
  testsupport::escrevefinais(bnc4().database(), [&] { bnc4().execute(QStringLiteral("UPDATE PECAS SET BAIXADO = NULL")); });
  f->preencheitemimportado(linhaimportada("B100", "TUBO"));
  // A null mark counts as not written off. The shared flag also has to fall back to false, or the
  // previous line's answer would still hold.
  EXPECT_FALSE(s.pedidobaixado);
  EXPECT_EQ(f->texto(20), QStringLiteral("L5"));
}

TEST_F(ImportaNota, AQuoteWithoutHeaderOrLinesIsTold) {
  h.dialogs().expectMessage(QStringLiteral("Orçamento não Localizado!!"));
  f->escreve(0, Quote);
  // Without a header the import stops at stage 0, though the source asked for is already recorded
  // in origemorcamento.
  f->Formagrade(1);
  EXPECT_EQ(s.etapa, 0);
  EXPECT_EQ(f->estado.origemorcamento, 1);
  cabecalho(Quote);
  // The two messages differ in a capital letter and in their exclamation marks, and exact matching
  // tells a missing header from a header without lines.
  h.dialogs().expectMessage(QStringLiteral("Orçamento Não Localizado!"));
  f->Formagrade(1);
  EXPECT_TRUE(itens().isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ImportaNota, ContinuarImportsTheMergedLinesOfThePickedQuotesWithTheHeader) {
  const QString outro = QStringLiteral("0000124002");
  cabecalho(Quote, QStringLiteral("30/60/90"), 5);
  cabecalho(outro);
  linhadoorcamento(Quote, QStringLiteral("A100"), QStringLiteral("F"), 10, 1, QStringLiteral("TUBO"));
  linhadoorcamento(outro, QStringLiteral("A100"), QStringLiteral("F"), 20, 3, QStringLiteral("TUBO"));
  linhadoorcamento(Quote, QStringLiteral("A200"), QStringLiteral("B"), 7, 1, QStringLiteral("NOVO"));
  // Both quotes are picked, but box 0 names the first, so client, conditions and discount come
  // from that header.
  f->estado.orcamentosselecionados = {Quote, outro};
  f->escreve(40, QStringLiteral("7"));
  f->chnota[10]->setChecked(true);  // "Remover os Produtos Novos"
  continuar();
  // Equal lines are merged at the weighted price: 1 at 10 plus 3 at 20 is 70 over 4 units, that is
  // 17.5. A200, marked B, is dropped by option 10.
  EXPECT_EQ(itens(), QStringList{"A100 TUBO 4 17.5"});
  EXPECT_EQ(f->texto(2), QStringLiteral("00001"));
  EXPECT_EQ(f->texto(18), QStringLiteral("PED-9"));
  EXPECT_EQ(f->m[17]->text(), QStringLiteral("5"));
  // The conditions are split over three boxes; the fourth keeps the 7 typed earlier because the
  // quote has no fourth term.
  EXPECT_EQ(f->texto(12) + u'/' + f->texto(7) + u'/' + f->texto(9) + u'/' + f->texto(40), QStringLiteral("30/60/90/7"));
  EXPECT_FALSE(f->panvisio->isVisible());
}

TEST_F(ImportaNota, EveryImportHonoursTheRemovalOfLinesEarlierNotesHold) {
  cabecalho(Quote);
  linhadoorcamento(Quote, QStringLiteral("1001"), QStringLiteral("C"), 10, 1, QStringLiteral("RECARGA"));
  linhadoorcamento(Quote, QStringLiteral("1002"), QStringLiteral("C"), 10, 1, QStringLiteral("TESTE"));
  // An earlier note's service row that matches the quote's line by quote, code and description.
  bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS SERVICOS] ([CODIGO PEDIDO], [CODIGO DO PRODUTO], [DESCRIÇÃO]) "
                               "VALUES (?, '1001', 'RECARGA')"),
                {Quote});
  f->chnota[5]->setChecked(true);
  // Run twice to show that the first import doesn't switch the filter off for the second.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    // Left in place, the first round's row would raise the question about twins.
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    f->escreve(0, Quote);
    f->Formagrade(1);
    EXPECT_EQ(itens(), QStringList{"1002 TESTE 1 10"});
    EXPECT_TRUE(f->estado.gradeligada);
  }
}

TEST_F(ImportaNota, ACancelAtATwinQuestionEndsThatImportOnly) {
  cabecalho(Quote);
  for (const char* codigo : {"1001", "1002", "1003"})
    linhadoorcamento(Quote, QString::fromLatin1(codigo), QStringLiteral("C"), 10, 1, QStringLiteral("SERV"));
  f->escreve(0, Quote);
  f->Formagrade(1);
  ASSERT_EQ(itens().size(), 3);
  // The second import meets its twins: a Cancel at the first ends it.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Adicionar + Um?"), ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  f->Formagrade(1);
  EXPECT_EQ(itens().size(), 3);
  // The import still finishes at stage 3 and the answer is put back to 0.
  EXPECT_EQ(s.etapa, 3);
  EXPECT_EQ(f->respostaduplicado, 0);
  // A Cancel on the last row leaves its answer; the next import still adds its first row.
  bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS] WHERE [CODIGO DO PRODUTO] <> '1003'"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Adicionar + Um?"), ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  // Only 1003 is left, so 1001 and 1002 are added without a question and the Cancel falls on the
  // last row, where no further row clears it.
  f->Formagrade(1);
  EXPECT_EQ(f->respostaduplicado, ui::vbCancel);
  bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
  // Starts with the old Cancel still stored; three items show that it no longer ends an import.
  f->Formagrade(1);
  EXPECT_EQ(itens().size(), 3);
}

TEST_F(ImportaNota, TheReplacedPartsOfTheOrderFollowTheQuotesLines) {
  cabecalho(Quote);
  linhadoorcamento(Quote, QStringLiteral("1001"), QStringLiteral("C"), 10, 1, QStringLiteral("RECARGA"));
  // The parts have no price of their own, so the 12.5 expected below is the product's.
  material(QStringLiteral("P0001"),
           {{QStringLiteral("VALOR UNITARIO"), 12.5}, {QStringLiteral("EMPENHO"), QStringLiteral("123")}});
  // A part with quantity zero is billed as one unit.
  peca(Quote, QStringLiteral("P0001"), 0, false, true);
  // The order's code followed by a letter belongs to the same order, so this part is taken as
  // well.
  peca(Quote + u'A', QStringLiteral("P0001"), 2, false, true);
  peca(Quote, QStringLiteral("P0001"), 5, true, true);    // transferred
  peca(Quote, QStringLiteral("P0001"), 7, false, false);  // not written off
  f->chnota[7]->setChecked(true);
  // The second P0001 is a twin of the first; the Yes lets it in as a row of its own and the
  // quantities aren't added up.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Adicionar + Um?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  continuar();
  EXPECT_EQ(itens(), (QStringList{"1001 RECARGA 1 10", "P0001 PECA P0001 1 12.5", "P0001 PECA P0001 2 12.5"}));
}

TEST_F(ImportaNota, UnusedQuoteOnlyRecountsAndNamesTheSalesman) {
  // With option 0 off no quote is looked up, so the missing header raises no message and only the
  // recount and the salesman's name remain.
  f->chnota[0]->setChecked(false);
  f->escreve(4, QStringLiteral("00099"));
  continuar();
  EXPECT_TRUE(itens().isEmpty());
  EXPECT_EQ(f->l[4]->text(), QStringLiteral("Vendedor Não Cadastrado"));
  f->escreve(4, QStringLiteral("00007"));
  continuar();
  EXPECT_EQ(f->l[4]->text(), QStringLiteral("JOAO"));
}

TEST_F(ImportaNota, ATopicQuoteImportsTheTopicsOfTheQuoteInHandOnly) {
  const QString outro = QStringLiteral("0000124002");
  cabecalho(Quote);
  cabecalho(outro);
  // This mark on the header sends the import to the topics instead of the ordinary lines; both
  // quotes get it.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET topicos = 1"));
  // The topic quotes' headers, which their topics name.
  testsupport::clientenomeado(QStringLiteral("00001"));
  for (const QString& orcamento : {Quote, outro})
    bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] ([NUMERO DO CLIENTE], ORCAMENTO) VALUES ('00001', ?)"), {orcamento});
  // Topic 2 is saved before topic 1, so the expected order shows that topics come by number and
  // not by insertion.
  for (const auto& [orcamento, numero, codigo] : {std::tuple{Quote, 2.0, "A200"}, {Quote, 1.0, "A100"}, {outro, 1.0, "A300"}}) {
    sales::Topico t;
    t.codigo = orcamento;
    t.cliente = QStringLiteral("00001");
    t.numero = numero;
    t.descricao = QStringLiteral("TOPICO ") + QString::fromLatin1(codigo);
    sales::gravatopico(bnc7(), t);
    // The topic's code is written by no save of the topic form.
    bnc7().execute(QStringLiteral("UPDATE [EQUIPAMENTOS POR ORCAMENTO] SET [CODIGO TOPICO] = ?, QUANTIDADE = 1, "
                                  "[VALOR LOCACAO] = 30 WHERE [NUMERO ORCAMENTO] = ? AND [NUMERO ITEM] = ?"),
                   {QString::fromLatin1(codigo), orcamento, numero});
  }
  f->estado.orcamentosselecionados = {Quote, outro};
  f->escreve(0, Quote);
  f->Formagrade(1);
  EXPECT_EQ(f->estado.modotopicos, 1);
  // A300 is absent although its quote was picked too: unlike ordinary lines, topics are taken from
  // the quote in box 0 alone.
  EXPECT_EQ(itens(), (QStringList{"A100 TOPICO A100 1 30", "A200 TOPICO A200 1 30"}));
}

TEST_F(ImportaNota, AnOrderWithoutPartsToBillMovesOnToTheItemCode) {
  cabecalho(Quote);
  // The order's only part is already transferred, so there is nothing to bill; this must end
  // without items and without a message.
  peca(Quote, QStringLiteral("P0001"), 1, true, true);
  f->escreve(0, Quote);
  f->Formagrade(3);
  EXPECT_TRUE(itens().isEmpty());
  EXPECT_TRUE(h.dialogs().messages().isEmpty());
}

TEST_F(ImportaNota, AFailingLineStepIsToldAndTheNextStepsRun) {
  material(QStringLiteral("B100"), {{QStringLiteral("EMPENHO"), QStringLiteral("8424")},
                                    {QStringLiteral("baixar"), true},
                                    {QStringLiteral("cc"), QStringLiteral("01")}});
  linha(QStringLiteral("LOTES DE MATERIAIS"), {{QStringLiteral("LOTE"), QStringLiteral("L5")},
                                               {QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("B100")},
                                               {QStringLiteral("QUANTIDADE"), 5.0},
                                               {QStringLiteral("DATA LANCAMENTO"), QDateTime(QDate(2024, 1, 1), QTime(8, 0))}});
  // Without its table the NCM lookup fails for certain, while the lot, which is found in another
  // table, can still be read.
  bnc().database().executeNative(QStringLiteral("DROP TABLE mestre1.ncm"));
  // Only the start of the text is matched, because what follows depends on the database's error.
  h.dialogs().expectQuestion(QStringLiteral("Erro na linha: 80 Erro Numero:"), ui::ScriptedDialogs::Contains).answer(ui::vbOK);
  f->preencheitemimportado(linhaimportada("B100", "TUBO"));
  EXPECT_EQ(h.dialogs().shown().back().title, QStringLiteral("errca"));
  // The lot is filled in after the failing step, so finding L5 proves that the remaining steps
  // ran.
  EXPECT_EQ(f->texto(20), QStringLiteral("L5"));
}

TEST_F(ImportaNota, AFailureInTheRowLoopEndsTheImportKeepingTheLinesAdded) {
  cabecalho(Quote);
  // P0001 has no NCM and gets past the dropped table, with the two warnings scripted below; P0002
  // names one and fails on the lookup.
  material(QStringLiteral("P0001"), {{QStringLiteral("VALOR UNITARIO"), 10}});
  material(QStringLiteral("P0002"),
           {{QStringLiteral("VALOR UNITARIO"), 20}, {QStringLiteral("EMPENHO"), QStringLiteral("8424")}});
  peca(Quote, QStringLiteral("P0001"), 1, false, true);
  peca(Quote, QStringLiteral("P0002"), 1, false, true);
  // This part comes after the failing one. Had the loop gone on, it would have raised an
  // unscripted question about twins.
  peca(Quote, QStringLiteral("P0001"), 3, false, true);
  bnc().database().executeNative(QStringLiteral("DROP TABLE mestre1.ncm"));
  h.dialogs().expectMessage(QStringLiteral("Atenção Existem produtos Sem o NCM Cadastrado, Não"), ui::ScriptedDialogs::Contains);
  h.dialogs().expectMessage(QStringLiteral("Atenção Existem produtos Sem o NCM Cadastrado Não"), ui::ScriptedDialogs::Contains);
  h.dialogs().expectQuestion(QStringLiteral("ERRO NA LINHA: 50")).answer(ui::vbOK);
  f->escreve(0, Quote);
  f->Formagrade(3);
  EXPECT_EQ(h.dialogs().shown().back().title, QStringLiteral("Formagrade"));
  // The row added before the failure stays; the import isn't rolled back.
  EXPECT_EQ(itens(), QStringList{"P0001 PECA P0001 1 10"});
}

TEST_F(ImportaNota, NewProductsAddTheirLinesTotalsToTheNewProductsValue) {
  testsupport::installProgramTables({{"mestre", "NIVEIS DE MATERIAIS"}});
  // A product's level is the first two characters of its code. The names vary to show which count:
  // one containing NOVOS in capitals, another word, small letters and a null.
  bnc1().execute(
      QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES ('NV', 'PRODUTOS NOVOS'), "
                     "('US', 'USADOS'), ('NL', 'novos'), ('SD', NULL), ('1N', 'NOVOS'), ('6N', 'NOVOS')"));
  // Only NV001 adds its total. A null total adds nothing, XX has no level, and codes beginning
  // with 1 or 6 are left out even though their level is called NOVOS.
  const struct {
    const char* codigo;
    QVariant total;
    double somado;
  } casos[] = {{"NV001", 100.0, 100}, {"NV002", QVariant(), 0}, {"US001", 100.0, 0}, {"NL001", 100.0, 0},
               {"SD001", 100.0, 0},   {"XX001", 100.0, 0},      {"1N001", 100.0, 0}, {"6N001", 100.0, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    bnc1().execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], total) "
                                  "VALUES ('100', 3, ?, ?)"),
                   {QString::fromLatin1(c.codigo), c.total});
    // novoss reads the rows through the form's data control, so the control is pointed at the note
    // again after each insert.
    fiscal::itensdanota(*f->Movimentos, QStringLiteral("100"), 3);
    // Starting from 10 instead of zero shows that the sum is added to what was there: NV001 ends
    // at 110, the others stay at 10.
    f->estado.totalnovos = db::Money::fromDouble(10);
    f->novoss();
    EXPECT_EQ(f->estado.totalnovos, db::Money::fromDouble(10 + c.somado));
  }
}

}  // namespace
}  // namespace testpedidos
