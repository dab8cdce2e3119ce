// The item line of the note form: item codes and their branches, the
// fiscal classification, the combo boxes and the masked boxes' exits.
#include <QGroupBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "common/menu_path.h"
#include "common/system_settings.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "pedidos_items_fixture.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/twips.h"
#include "registers/extra_service_record.h"
#include "registers/service_record.h"
#include "support/business_rows.h"

namespace testpedidos {
namespace {

// Each row leaves t(10) with one code and tells the branch by its traces: description, ICMS rate,
// the state of m(8) and which panel shows. Free items need "L" and five characters: "l2345" is
// raised to "L2345" and accepted, while "L23456" and the trimmed "L234" run no branch.
TEST_F(Itens, TheItemCodeChoosesItsBranch) {
  material(QStringLiteral("00123"));
  material(QStringLiteral("A0001"));
  material(QStringLiteral("71234"));
  testsupport::umextra(QStringLiteral("61234"), QStringLiteral("EXTRA"));
  testsupport::umservico(QStringLiteral("12345"), QStringLiteral("RECARGA"));
  // The three materials carry no ICMS rate of their own, so the 17,5 expected in m(7) can come
  // from nowhere but this state rate.
  f->estado.aliquotas.aliquotaicms = 17.5;
  const struct {
    const char* digitado;
    const char* codigo;  // t(10) afterwards
    const char* descricao;
    char ramo;  // 'L' free item, 'm' material, 'e' extra, 's' service, '-' none
  } casos[] = {{"l2345", "L2345", "ANTES", 'L'},
               {"L23456", "L23456", "ANTES", '-'},
               {"L234 ", "L234", "ANTES", '-'},
               {"61234", "61234", "EXTRA", 'e'},
               {"12345", "12345", "ANTES", 's'},
               {"00123", "00123", "PRODUTO 00123", 'm'},
               {"A0001", "A0001", "PRODUTO A0001", 'm'},
               {"71234", "71234", "PRODUTO 71234", 'm'},
               {"x", "", "ANTES", '-'}};
  // The form is shared by the rows, so each starts by putting back what an earlier branch may have
  // changed. "ANTES" in the description and 5 in m(7) are sentinels: still there afterwards, they
  // prove that the branch did not write them.
  for (const auto& c : casos) {
    f->escreve(19, QStringLiteral("ANTES"));
    f->m[7]->setText(QStringLiteral("5"));
    f->m[8]->setEnabled(true);
    // Nines, so that the zeros checked below must have been written by this exit; they are
    // expected for every row, even those that run no branch.
    for (int i : {37, 38, 39}) f->m[i]->setText(QStringLiteral("9"));
    f->panserv->hide();
    f->panserv1->hide();
    sai(10, QString::fromLatin1(c.digitado));
    SCOPED_TRACE(c.digitado);
    // Lower case comes back raised, a trailing blank is gone, and the lone "x" is wiped from the
    // box.
    EXPECT_EQ(f->texto(10), QString::fromLatin1(c.codigo));
    EXPECT_EQ(f->texto(19), QString::fromLatin1(c.descricao));
    EXPECT_EQ(mt(37) + u'|' + mt(38) + u'|' + mt(39), QStringLiteral("0,00|0|0,00"));
    // Comparing two conditions catches both mistakes: a rate missing on a free item or material,
    // and a rate written by a branch that should leave the 5.
    EXPECT_EQ(mt(7) == QStringLiteral("17,5"), c.ramo == 'L' || c.ramo == 'm');
    EXPECT_EQ(f->m[8]->isEnabled(), c.ramo == '-' || c.ramo == 'e' || c.ramo == 's');
    EXPECT_EQ(f->panserv1->isVisible(), c.ramo == 'e');
    EXPECT_EQ(f->panserv->isVisible(), c.ramo == 's');
  }
}

// Follows two products through the same line, one after the other, so that whatever the second
// does not set shows up as a leftover of the first.
TEST_F(Itens, AMaterialFillsTheLine) {
  // The rate reaches m(64) by way of the product's EMPENHO column, which holds this code.
  ncm(QStringLiteral("12345678"), QStringLiteral("0100100"), 13.45);
  material(QStringLiteral("00001"), {{QStringLiteral("CODIGO FISCAL"), QStringLiteral("20")},
                                     {QStringLiteral("EMPENHO"), QStringLiteral("12345678")},
                                     {QStringLiteral("VALOR UNITARIO"), 50},
                                     {QStringLiteral("IPI"), 10},
                                     {QStringLiteral("UNIDADE MEDIDA"), QStringLiteral("PC")},
                                     {QStringLiteral("gtin"), QStringLiteral("789")},
                                     {QStringLiteral("ALICOTA ICMS"), 12}});
  // ICMS, unit, GTIN and NCM are left null here on purpose: the checks on the second product
  // depend on these gaps.
  material(QStringLiteral("00002"), {{QStringLiteral("CODIGO FISCAL"), QStringLiteral("99")},
                                     {QStringLiteral("VALOR UNITARIO"), 100},
                                     {QStringLiteral("TRIBUTAVEL EM1"), true}});
  // The 40 and the 12 show in the substitution figures below: 40 raises the price to the base, 12
  // is the credit taken off the tax.
  f->estado.aliquotas = {18, 18, 40, 12};

  // The quantity has to be there before the code is left, because the IPI base is computed in that
  // exit: 2 x 50 = 100,00, and 10% of it gives 10,00.
  f->m[6]->setText(QStringLiteral("2"));
  sai(10, QStringLiteral("00001"));
  EXPECT_EQ(f->texto(19), QStringLiteral("PRODUTO 00001"));
  EXPECT_EQ(f->Combo4->currentText(), QStringLiteral("20"));
  EXPECT_EQ(f->texto(48) + u'|' + f->texto(42) + u'|' + f->texto(62), QStringLiteral("12345678|PC|789"));
  EXPECT_EQ(mt(64), QStringLiteral("13,45"));
  // m(16) and m(66) both receive the register's price. The 12 in m(7) is the product's own rate,
  // which wins over the state's 18.
  EXPECT_EQ(mt(16) + u'|' + mt(66) + u'|' + mt(37) + u'|' + mt(38) + u'|' + mt(39) + u'|' + mt(7),
            QStringLiteral("50,00|50,00|100,00|10|10,00|12"));
  EXPECT_TRUE(f->m[7]->isEnabled());
  EXPECT_FALSE(f->m[8]->isEnabled());

  // A small business takes no IPI rate from the register.
  common::empresa().empresaepp = true;
  // The same product as before, with its 10% still in the register: the zeros come from the
  // company flag alone.
  sai(10, QStringLiteral("00001"));
  EXPECT_EQ(mt(37) + u'|' + mt(38) + u'|' + mt(39), QStringLiteral("0,00|0|0,00"));
  // The flag lives in the shared company data, so it is put back before the next product is read.
  common::empresa().empresaepp = false;

  // Substitution, and a tax situation the list lacks; a product without
  // NCM takes none of the last one's unit, GTIN and NCM, and waits in the
  // quantity.
  f->m[6]->setText(QStringLiteral("1"));
  sai(10, QStringLiteral("00002"));
  // With quantity 1 the base is 100 + 40% = 140,00; 18% of that is 25,20, less the 12% credit on
  // 100, which is 12,00, leaves 13,20.
  EXPECT_EQ(mt(34) + u'|' + mt(35) + u'|' + mt(36), QStringLiteral("18|140,00|13,20"));
  // The unknown "99" selects the first entry; it neither keeps the earlier "20" nor leaves the box
  // without a selection.
  EXPECT_EQ(f->Combo4->currentIndex(), 0);
  EXPECT_EQ(f->texto(48) + u'|' + f->texto(42) + u'|' + f->texto(62) + u'|' + mt(64), QStringLiteral("|||0"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(6)"));
  // This product's null rate falls back to the state's 18, replacing the 12 left by the first
  // product.
  EXPECT_EQ(mt(7), QStringLiteral("18"));
}

TEST_F(Itens, AnEntryNatureStopsBeforeThePriceAndTheOldestLotWithStockIsProposed) {
  // With both the write-off flag and a cost centre this material raises no warning, so its two
  // exits script no dialog.
  material(QStringLiteral("00003"), {{QStringLiteral("VALOR UNITARIO"), 30},
                                     {QStringLiteral("baixar"), true},
                                     {QStringLiteral("cc"), QStringLiteral("01")},
                                     {QStringLiteral("EMPENHO"), QStringLiteral("1")}});
  // The flag is false rather than left out. material() would leave it null, which the item line
  // reads as no write-off with no cost centre asked for, and the warnings expected below depend on
  // that difference.
  material(QStringLiteral("00004"), {{QStringLiteral("VALOR UNITARIO"), 30},
                                     {QStringLiteral("baixar"), false},
                                     {QStringLiteral("EMPENHO"), QStringLiteral("1")}});
  // Adds one lot; the proposal is decided by product, quantity and entry date, so these are what
  // the rows vary.
  const auto lote = [this](const char* numero, const char* produto, double quantidade, const QDate& data) {
    linha(QStringLiteral("LOTES DE MATERIAIS"), {{QStringLiteral("LOTE"), QString::fromLatin1(numero)},
                                                 {QStringLiteral("CODIGO DO PRODUTO"), QString::fromLatin1(produto)},
                                                 {QStringLiteral("QUANTIDADE"), quantidade},
                                                 {QStringLiteral("DATA LANCAMENTO"), QDateTime(data, QTime(8, 0))}});
  };
  // The oldest lot of the product, but empty. It must be passed over, or it would be proposed
  // instead of VELHO.
  lote("VAZIO", "00003", 0, QDate(2023, 1, 1));
  // Inserted before the older VELHO, so that taking the first row with stock in table order would
  // give the wrong lot.
  lote("NOVO", "00003", 5, QDate(2024, 2, 1));
  lote("VELHO", "00003", 2, QDate(2023, 6, 1));
  // Has stock and the same date as VELHO but belongs to the other product, so a search that
  // ignored the product code could pick it.
  lote("OUTRO", "00004", 2, QDate(2023, 6, 1));

  f->estado.naturezaentrada = true;
  f->escreve(20, QStringLiteral("ANTES"));
  sai(10, QStringLiteral("00003"));
  // With an entry nature the exit stops before it reaches the lot, so the sentinel survives. The
  // same code with the nature switched off then proposes VELHO.
  EXPECT_EQ(f->texto(20), QStringLiteral("ANTES"));
  f->estado.naturezaentrada = false;
  sai(10, QStringLiteral("00003"));
  EXPECT_EQ(f->texto(20), QStringLiteral("VELHO"));
  // Without the write-off flag only the lots setting proposes one, and
  // a material with the flag but no cost centre is warned about.
  h.dialogs().expectMessage(
      QStringLiteral("Este Produto Não tem Centro de Custo Cadastrado!! \rNão Será possivel a Baixa Automatica!"));
  sai(10, QStringLiteral("00004"));
  // The box held VELHO from the product before: an empty text shows that the old proposal is
  // cleared, not merely that none was made.
  EXPECT_EQ(f->texto(20), QString());
  // Entry 50 is the lots setting. Nothing else changes between the two exits with this code, so it
  // alone accounts for OUTRO being proposed.
  common::configuracoes().configuracao[50] = true;
  h.dialogs().expectMessage(QStringLiteral("Este Produto Não tem Centro de Custo Cadastrado!! "), ui::ScriptedDialogs::Contains);
  sai(10, QStringLiteral("00004"));
  EXPECT_EQ(f->texto(20), QStringLiteral("OUTRO"));
}

// The exit behaves in two ways: with no price ticked it offers the three prices and waits at the
// first, and with one ticked it takes that price straight into the line.
TEST_F(Itens, AnExtraServiceOffersItsPricesThenTakesTheTickedOne) {
  ncm(QStringLiteral("99999999"), QVariant(), 5);
  // The second price is not given, and is therefore offered as 0,00; valor[0], valor[1] and
  // valor[2] feed c1, C2 and c3 in that order.
  testsupport::umextra(QStringLiteral("60001"), QStringLiteral("LAUDO"), [](registers::FichaExtra& e) {
    e.valor[0] = QStringLiteral("120,5");
    e.valor[2] = QStringLiteral("80");
    e.ncm = QStringLiteral("99999999");
  });
  testsupport::umextra(QStringLiteral("60002"), QStringLiteral("VISTORIA"), [](registers::FichaExtra& e) {
    e.valor[0] = QStringLiteral("10");
    e.valor[1] = QStringLiteral("20");
  });
  // An earlier price, to show that the first pass takes none of the offered ones: the 7 is merely
  // reformatted to 7,00.
  f->m[16]->setText(QStringLiteral("7"));
  sai(10, QStringLiteral("60001"));
  EXPECT_EQ(f->c1->text() + u'|' + f->C2->text() + u'|' + f->c3->text(), QStringLiteral("120,50|0,00|80,00"));
  EXPECT_TRUE(f->panserv1->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("c1"));
  EXPECT_EQ(mt(16), QStringLiteral("7,00"));
  EXPECT_EQ(mt(64), QStringLiteral("5"));
  EXPECT_FALSE(f->m[7]->isEnabled());
  // Ticking a price copies it into the line and clears the others.
  f->c3->setChecked(true);
  // Ticking C2 while c3 is ticked copies the missing second price, 0,00, over the 80,00 and must
  // untick c3.
  f->C2->setChecked(true);
  EXPECT_EQ(mt(16) + u'|' + mt(66), QStringLiteral("0,00|0,00"));
  EXPECT_FALSE(f->c3->isChecked());

  // The later pass takes the ticked box's price of the new row.
  f->Command3D1_Click();
  // C2 is still ticked from the service before, so the second price of the new row, 20, goes into
  // both m(16) and m(66). The ticks are then dropped, so the following service does not inherit
  // the choice.
  sai(10, QStringLiteral("60002"));
  EXPECT_EQ(mt(16) + u'|' + mt(66) + u'|' + f->texto(19), QStringLiteral("20,00|20,00|VISTORIA"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(6)"));
  EXPECT_FALSE(f->c1->isChecked() || f->C2->isChecked() || f->c3->isChecked());
  {
    // Ticking normally clears the other boxes, so two ticks at once can be set up only with the
    // signals blocked. c1 is looked at first: its 10,00 is taken, not the price behind c3.
    const QSignalBlocker b1(f->c1), b3(f->c3);
    f->c1->setChecked(true);
    f->c3->setChecked(true);
  }
  sai(10, QStringLiteral("60002"));
  EXPECT_EQ(mt(16), QStringLiteral("10,00"));
}

// Ticks and unticks a service kind and follows the abbreviation and cost it leaves in the shared
// state, then changes service to see that nothing is carried over.
TEST_F(Itens, AServiceOpensItsKindsFromUnticked) {
  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [TIPOS DE SERVICOS]"));  // the fixture's default row
  // The kinds are numbered from 1 and the boxes from 0: CH1 stands for "SERVICO 2", hence "REC"
  // and the price in valor[1].
  linha(QStringLiteral("TIPOS DE SERVICOS"), {{QStringLiteral("SERVICO 1"), QStringLiteral("INSPEÇÃO")},
                                              {QStringLiteral("ABREVIATURA 1"), QStringLiteral("INSP")},
                                              {QStringLiteral("SERVICO 2"), QStringLiteral("RECARGA")},
                                              {QStringLiteral("ABREVIATURA 2"), QStringLiteral("REC")}});
  // Unlike 10002 below, this service has marcar set and a cost value. It is the one for which ch0
  // is disabled and the focus goes on to CH1.
  testsupport::umservico(QStringLiteral("10001"), {}, [](registers::FichaServico& v) {
    v.valor[1] = QStringLiteral("40");
    v.valordecusto = QStringLiteral("7");
    v.marcar = true;
  });
  testsupport::umservico(QStringLiteral("10002"), {}, [](registers::FichaServico& v) { v.valor[1] = QStringLiteral("25"); });
  sai(10, QStringLiteral("10001"));
  EXPECT_FALSE(f->ch0->isEnabled());
  EXPECT_EQ(h.focusedName(), QStringLiteral("CH1"));
  // A sentinel in the ICMS box, put there before the tick so that a cost written to the wrong
  // place would show.
  f->m[7]->setText(QStringLiteral("18"));
  f->CH1->setChecked(true);
  EXPECT_EQ(s.textoaux, QStringLiteral("REC"));
  EXPECT_EQ(s.custoservicos, db::Money::fromUnits(40));
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("18"));  // the ICMS rate takes no service cost
  // Unticking has to undo both effects of the tick, the text and the cost; otherwise ticking again
  // would add them a second time.
  f->CH1->setChecked(false);
  EXPECT_EQ(s.textoaux, QString());
  EXPECT_EQ(s.custoservicos, db::Money());
  // The next service starts unticked and prices afresh.
  f->CH1->setChecked(true);
  sai(10, QStringLiteral("10002"));
  EXPECT_FALSE(f->CH1->isChecked());
  EXPECT_TRUE(f->ch0->isEnabled());
  EXPECT_EQ(h.focusedName(), QStringLiteral("ch0"));
  EXPECT_TRUE(f->panserv->isVisible());
  f->CH1->setChecked(true);
  // 25 is the new service's price alone. A total carried over from the first service would give
  // 65.
  EXPECT_EQ(s.custoservicos, db::Money::fromUnits(25));
}

// Codes typed as list abbreviations open the picker, and what the user picks there is then handled
// as if it had been typed.
TEST_F(Itens, AShortCodeOpensThePickerOnItsList) {
  // Entries 27 to 29 hold the abbreviations. In the rows below "SV" asks for list "1" and "SE" for
  // list "3", while "PR" and "EX" are passed on as they are; "EX" needs no setting here.
  common::configuracoes().configuracao[27] = QStringLiteral("SV");
  common::configuracoes().configuracao[28] = QStringLiteral("SE");
  common::configuracoes().configuracao[29] = QStringLiteral("PR");
  material(QStringLiteral("00009"));
  const struct {
    const char* digitado;
    const char* opcao;
    const char* escolha;
  } casos[] = {{"PR", "PR", "00009"}, {"SV", "1", ""}, {"SE", "3", ""}, {"EX", "EX", "00009"}};
  for (const auto& c : casos) {
    // The list asked for is kept in shared state, so the previous row's value is cleared or it
    // could satisfy this row's check.
    s.opcaoform.clear();
    f->escreve(19, QString());
    // Runs while the modal picker is open and plays the user: the choice travels back through the
    // shared codigoescolhido. The row is captured by reference, which holds because the dialog is
    // used up within the same pass of the loop.
    h.dialogs().expectModal(QStringLiteral("selcpro")).then([&c](ui::FormBase&) {
      common::shared().codigoescolhido = QString::fromLatin1(c.escolha);
    });
    sai(10, QString::fromLatin1(c.digitado));
    SCOPED_TRACE(c.digitado);
    EXPECT_EQ(s.opcaoform, QString::fromLatin1(c.opcao));
    // An empty choice stands for leaving without picking: the abbreviation is wiped from the code
    // box, and the focus still goes to the quantity.
    EXPECT_EQ(f->texto(10), QString::fromLatin1(c.escolha));
    // A picked code also runs the material branch, so the description is filled without leaving
    // the box again.
    EXPECT_EQ(f->texto(19), *c.escolha ? QStringLiteral("PRODUTO 00009") : QString());
    EXPECT_EQ(h.focusedName(), QStringLiteral("m(6)"));
  }
  // A two-character code beginning "L", and longer codes, open nothing.
  for (const char* codigo : {"LX", "ABC"}) {
    sai(10, QString::fromLatin1(codigo));
    EXPECT_EQ(f->texto(10), QString::fromLatin1(codigo));
  }
}

// Leaving Combo4 can change two values, the state rate kept in the form and the box m(7), and the
// rows show that they do not always move together.
TEST_F(Itens, TheTaxSituationSetsTheIcmsRate) {
  // The third row has a null rate, a different case from the 0 of "40": the null sets the state
  // rate to 0 as well, whereas "40" leaves it at 5.
  for (const auto& [st, aliquota] : {std::pair<const char*, QVariant>{"00", 18.0}, {"40", 0.0}, {"41", QVariant()}})
    linha(QStringLiteral("SITUACAO ATRIBUTARIA"),
          {{QStringLiteral("ST"), QString::fromLatin1(st)}, {QStringLiteral("ALICOTA"), aliquota}});
  const struct {
    const char* codigo;
    const char* st;
    bool tributada;
    double aliquota;  // afterwards
    const char* m7;
    bool mensagem;
  } casos[] = {{"", "00", true, 18, "18", false},     {"00001", "40", true, 5, "0", false}, {"00001", "41", true, 0, "0", false},
               {"00001", "00", false, 0, "9", false}, {"12345", "00", true, 5, "9", false}, {"00001", "90", true, 5, "9", true}};
  // With no code, "00" sets both values to 18. For a material "40" zeroes the box alone. Without a
  // taxed nature the state rate becomes 0 and the box keeps its 9. A service code such as "12345"
  // changes neither, and the unregistered "90" warns and changes neither.
  for (const auto& c : casos) {
    f->escreve(10, QString::fromLatin1(c.codigo));
    f->Combo4->setCurrentText(QString::fromLatin1(c.st));
    f->estado.flagsnatureza[0] = c.tributada;
    // Set to 5 and 9, two values no registered rate has, so each expected figure tells whether it
    // was written or left alone.
    f->estado.aliquotas.aliquotaicms = 5;
    f->m[7]->setText(QStringLiteral("9"));
    if (c.mensagem) h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!"));
    f->Combo4_LostFocus();
    SCOPED_TRACE(std::string(c.codigo) + " " + c.st);
    EXPECT_EQ(f->estado.aliquotas.aliquotaicms, c.aliquota);
    EXPECT_EQ(mt(7), QString::fromLatin1(c.m7));
  }
}

// Three boxes that look their text up in a register: the CEST, the NCM and the nature of the line.
// Each is tried with a known and an unknown code.
TEST_F(Itens, CestNcmAndTheLineNatureAreChecked) {
  ncm(QStringLiteral("11111111"), QStringLiteral("0100100"), 31.45);
  ncm(QStringLiteral("22222222"), QVariant(), QVariant());
  linha(QStringLiteral("NATUREZAS"), {{QStringLiteral("NATUREZA"), QStringLiteral("5102")},
                                      {QStringLiteral("DESCRICAO"), QStringLiteral("VENDA")},
                                      {QStringLiteral("TRIBUTAVEL"), false}});
  // CEST: a code no NCM carries is refused and the user stays in it.
  sai(30, QStringLiteral("0100100"));
  EXPECT_EQ(f->texto(30), QStringLiteral("0100100"));
  h.dialogs().expectQuestion(QStringLiteral("CEST Não Cadastrado!!"));
  sai(30, QStringLiteral("9999999"));
  EXPECT_EQ(f->texto(30), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(30)"));
  // Blanks count as no code: no question is scripted here, unlike for the unknown code above.
  sai(30, QStringLiteral("  "));
  // The CEST box is emptied and the focus moved off it before the rows below write "X" there, a
  // code no NCM carries.
  f->escreve(30, QString());
  f->CM->setFocus();

  const struct {
    const char* ncm;
    const char* fica;
    const char* cest;
    const char* m64;
    const char* m65;
    bool mensagem;
  } ncms[] = {{"11111111", "11111111", "0100100", "31,45", "7,00", false},
              {"22222222", "22222222", "", "0", "0,00", false},
              {"33333333", "", "X", "0", "0,00", true}};
  // A known NCM brings its CEST and rate and only reformats m(65). One with null columns clears
  // the CEST and zeroes both boxes. An unknown one is wiped with a message and zeroes both as
  // well, but leaves the CEST "X" alone.
  for (const auto& c : ncms) {
    f->escreve(30, QStringLiteral("X"));
    f->m[64]->setText(QStringLiteral("7"));
    f->m[65]->setText(QStringLiteral("7"));
    if (c.mensagem)
      h.dialogs().expectMessage(common::comcaminho(QStringLiteral("NCM Não Cadastrado!!"), common::caminhos::ncm()));
    sai(48, QString::fromLatin1(c.ncm));
    EXPECT_EQ(f->texto(48) + u'|' + f->texto(30) + u'|' + mt(64) + u'|' + mt(65),
              QString::fromLatin1(c.fica) + u'|' + QString::fromLatin1(c.cest) + u'|' + QString::fromLatin1(c.m64) + u'|' +
                  QString::fromLatin1(c.m65));
  }

  // The line's nature: a non-taxable one zeroes its ICMS and IPI.
  const auto carrega = [this] {
    for (int i : {32, 33, 37, 38, 39}) f->m[i]->setText(QStringLiteral("5"));
  };
  carrega();
  sai(47, QStringLiteral("5102"));
  EXPECT_EQ(QStringList({mt(32), mt(33), mt(37), mt(38), mt(39)}).join(u'|'), QStringLiteral("0,00|0,00|0,00|0|0,00"));
  carrega();
  h.dialogs().expectMessage(
      QStringLiteral("Não Cadastrado!!\rA natureza de operação (CFOP) digitada não existe.\rOnde fica: menu Arquivos > Cadastros > Naturezas de Operação"));
  sai(47, QStringLiteral("5999"));
  EXPECT_EQ(f->texto(47), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(47)"));
  // The refused nature does not touch the taxes: the 5 is still there, merely shown as money.
  EXPECT_EQ(mt(32), QStringLiteral("5,00"));
  // On a note opened with mode 2 the box does not keep even a registered nature; it is cleared and
  // no message is expected.
  reabre(2);
  sai(47, QStringLiteral("5102"));
  EXPECT_EQ(f->texto(47), QString());
}

// Each row: the boxes before, the box left, the boxes after.
struct Caso {
  const char* nome;
  std::vector<std::pair<int, const char*>> antes;
  int campo;
  std::vector<std::pair<int, const char*>> depois;
};

// Leaves one rate box per row and checks the tax computed from the other boxes, with the product
// chosen once beforehand.
TEST_F(Itens, TheRateBoxesRecomputeTheirTaxes) {
  material(QStringLiteral("00001"), {{QStringLiteral("TRIBUTAVEL EM1"), true}});
  material(QStringLiteral("00002"), {{QStringLiteral("TRIBUTAVEL EM1"), false}});
  f->estado.aliquotas.creditoicms = 12;
  // IPI to the cent: 13,03 x 1,65% = 0,214995, shown as 0,21. ST: 18% of 1.000,00 is 180, less the
  // 12% credit on 10 x 50 = 500, which is 60, gives 120,00. ICMS: 10 x 3 = 30,00 at 18% is 5,40;
  // with 10% in m(67) the base drops to 27,00 and the tax to 4,86.
  const Caso casos[] = {
      {"ipi", {{37, "1.000,00"}, {38, "10"}}, 38, {{39, "100,00"}}},
      {"ipi to the cent", {{37, "13,03"}, {38, "1,65"}}, 38, {{39, "0,21"}}},
      {"ipi zero", {{37, "1.000,00"}, {38, "0"}, {39, "5"}}, 38, {{39, "0,00"}}},
      {"ipi without base", {{37, ""}, {38, "10"}}, 38, {{37, "0,00"}, {39, "0,00"}}},
      {"st", {{34, "18"}, {35, "1.000,00"}, {16, "10"}, {6, "50"}}, 34, {{36, "120,00"}}},
      {"st zero", {{34, "0"}, {35, "1.000,00"}, {36, "9"}}, 34, {{35, "0,00"}, {36, "0,00"}}},
      {"icms", {{7, "18"}, {16, "10"}, {6, "3"}, {67, "0"}}, 7, {{32, "30,00"}, {33, "5,40"}}},
      {"icms global discount", {{7, "18"}, {16, "10"}, {6, "3"}, {67, "10"}}, 7, {{32, "27,00"}, {33, "4,86"}}},
      {"icms zero", {{7, "0"}, {32, "9"}, {33, "9"}}, 7, {{32, "0,00"}, {33, "0,00"}}},
      {"icms empty", {{7, ""}, {32, "9"}, {33, "9"}}, 7, {{7, "0"}, {32, "0,00"}, {33, "0,00"}}},
  };
  // The ST rule reads the chosen material's substitution flag, so the product must be in place
  // before the first row. Choosing it inside the loop would overwrite the boxes a row has filled.
  sai(10, QStringLiteral("00001"));
  // Nothing is reset between rows: a box that a row does not name keeps what the row before left
  // in it. A new row must therefore list each box its rule reads.
  for (const Caso& c : casos) {
    for (const auto& [i, v] : c.antes) f->m[i]->setText(QString::fromUtf8(v));
    saim(c.campo, mt(c.campo));
    for (const auto& [i, v] : c.depois) EXPECT_EQ(mt(i), QString::fromUtf8(v)) << c.nome << " m(" << i << ")";
  }
  // A material without substitution keeps its ST base.
  sai(10, QStringLiteral("00002"));
  campos({{34, "18"}, {35, "1.000,00"}, {36, "9"}});
  saim(34, QStringLiteral("18"));
  // The base is left at 1.000,00 but the tax goes from 9 to 0,00, although the rate is 18: without
  // the flag no substitution is charged.
  EXPECT_EQ(mt(35) + u'|' + mt(36), QStringLiteral("1.000,00|0,00"));
}

// Leaving the unit price drives the IPI, the discount, the totals, the approximate tax and the
// substitution, one rule per row.
TEST_F(Itens, TheUnitPriceRecomputesTheLine) {
  material(QStringLiteral("00001"), {{QStringLiteral("IPI"), 10}});
  // The 60 is the taxable part in percent, and it scales the discount shown: 90 against 100 is
  // 10%, and 60% of that gives the "6," of the row "taxable part".
  material(QStringLiteral("00002"), {{QStringLiteral("IPI"), 0}, {QStringLiteral("TRIBUTAVEL EM"), 60}});
  material(QStringLiteral("00003"), {{QStringLiteral("TRIBUTAVEL EM1"), true}});
  f->estado.aliquotas = {18, 18, 40, 12};
  const struct {
    const char* nome;
    const char* codigo;
    std::vector<std::pair<int, const char*>> antes;
    std::vector<std::pair<int, const char*>> depois;
    // The two flags default to false, so that rows for an ordinary note in two decimals can leave
    // them out.
    bool complementar = false;
    bool cinco = false;
  } casos[] = {
      {"format", "00001", {{16, "12,5"}, {6, "1"}, {38, "0"}, {66, "0"}}, {{16, "12,50"}}},
      {"five decimals", "00001", {{16, "12,5"}, {6, "1"}, {66, "0"}}, {{16, "12,50"}}, false, true},
      {"nfe ipi", "00001", {{16, "50"}, {6, "2"}, {66, "0"}}, {{38, "10"}, {37, "100,00"}, {39, "10,00"}, {15, "100,00"}}},
      {"nfe ipi zero", "00002", {{16, "50"}, {6, "2"}, {37, "7"}, {39, "7"}, {66, "0"}}, {{38, "0"}, {37, "7,00"}, {39, "7,00"}}},
      {"discount", "00001", {{16, "90"}, {6, "1"}, {66, "100"}}, {{31, "10,"}}},
      {"no discount", "00001", {{16, "100"}, {6, "1"}, {66, "100"}}, {{31, "0"}}},
      {"taxable part", "00002", {{16, "90"}, {6, "1"}, {66, "100"}}, {{31, "6,"}}},
      {"no original", "00002", {{16, "90"}, {6, "1"}, {66, "0"}, {31, "3"}}, {{31, "3"}}},
      {"complementary", "00002", {{16, "10"}, {6, "3"}, {66, "0"}}, {{15, "10,00"}}, true},
      {"total", "00002", {{16, "10"}, {6, "3"}, {66, "0"}}, {{15, "30,00"}}},
      {"ncm tax", "00002", {{16, "10,555"}, {6, "2"}, {64, "31,45"}, {66, "0"}}, {{65, "6,64"}}},
      {"st", "00003", {{16, "100"}, {6, "1"}, {66, "0"}}, {{34, "18"}, {35, "140,00"}, {36, "13,20"}}},
  };
  // Some figures: 2 x 50 = 100,00 at the register's 10% gives an IPI of 10,00. 10,555 x 2 at
  // 31,45% gives 6,64. A complementary note totals the price alone, 10,00, where an ordinary one
  // has 3 x 10 = 30,00. The trailing comma in "10," comes from a mask without compulsory decimals.
  for (const auto& c : casos) {
    // Choosing the product comes first because it writes price and rates of its own; the row's
    // values then replace them.
    sai(10, QString::fromLatin1(c.codigo));
    f->Combo7->setCurrentIndex(c.complementar ? 1 : 0);
    // The longer mask by itself would show 12,5, yet the row "five decimals" expects 12,50 in the
    // price box, the same as under the usual mask.
    f->estado.formatovalor = c.cinco ? QStringLiteral("###,###.####") : QStringLiteral("###,##0.00");
    for (const auto& [i, v] : c.antes) f->m[i]->setText(QString::fromUtf8(v));
    saim(16, mt(16));
    for (const auto& [i, v] : c.depois) EXPECT_EQ(mt(i), QString::fromUtf8(v)) << c.nome << " m(" << i << ")";
    // Whatever the rule writes, the user leaves the box without a refusal.
    for (int i : f->m.indices())
      EXPECT_TRUE(ui::readsAsNumber(mt(i))) << c.nome << " m(" << i << ") holds " << qPrintable(mt(i));
  }
  // A series U note takes no IPI rate, and a price below the "Original" box m(66) gives it no discount.
  reabre(1);
  // Same product, price and original as the row "discount", which gave "10,". Here the 5 typed in
  // m(31) ends as 0 and the register's 10% IPI is not fetched.
  sai(10, QStringLiteral("00001"));
  campos({{16, "90"}, {6, "1"}, {66, "100"}, {31, "5"}, {38, "0"}});
  saim(16, QStringLiteral("90"));
  EXPECT_EQ(mt(38) + u'|' + mt(31), QStringLiteral("0|0"));
}

// Leaving the discount rebuilds the price from the original in m(66) and then all that hangs on
// it, with separate sums for materials and services.
TEST_F(Itens, TheDiscountRecomputesAMaterialOrAService) {
  material(QStringLiteral("00001"));
  material(QStringLiteral("00002"), {{QStringLiteral("TRIBUTAVEL EM1"), true}});
  const struct {
    const char* nome;
    const char* codigo;
    // The percentage of the amount that bears ICMS; it lowers the ICMS base and not the line
    // total.
    double tributavel;
    std::vector<std::pair<int, const char*>> antes;
    std::vector<std::pair<int, const char*>> depois;
  } casos[] = {
      {"material",
       "00001",
       100,
       {{66, "200,00"}, {31, "10"}, {6, "3"}, {64, "0"}, {38, "5"}, {7, "18"}, {67, "0"}},
       {{16, "180,00"}, {37, "540,00"}, {39, "27,00"}, {32, "540,00"}, {33, "97,20"}, {15, "567,00"}}},
      {"global discount",
       "00001",
       50,
       {{66, "200,00"}, {31, "10"}, {6, "3"}, {64, "0"}, {38, "5"}, {7, "18"}, {67, "10"}},
       {{16, "180,00"}, {32, "243,00"}, {33, "43,74"}, {15, "567,00"}}},
      {"no icms",
       "00001",
       100,
       {{66, "200,00"}, {31, "0"}, {6, "1"}, {7, "0"}, {32, "9"}, {33, "9"}},
       {{32, "0,00"}, {33, "0,00"}}},
      {"substitution",
       "00002",
       100,
       {{66, "100"}, {31, "0"}, {6, "1"}, {7, "0"}, {38, "0"}, {39, "0"}},
       {{34, "18"}, {35, "140,00"}, {36, "13,20"}, {15, "100,00"}}},
      {"service",
       "10001",
       100,
       {{66, "100,00"}, {31, "10"}, {67, "5"}, {6, "2"}, {64, "0"}, {16, "1"}},
       {{16, "85,50"}, {15, "171,00"}, {65, "0,00"}}},
      {"lone comma",
       "00001",
       100,
       {{66, "100"}, {31, ","}, {6, "1"}, {7, "0"}, {38, "0"}, {39, "0"}},
       {{31, "0"}, {16, "100,00"}}},
      {"no material", "09999", 100, {{66, ""}, {31, "10"}, {16, "50"}}, {{66, "0,00"}, {16, "50,00"}}},
  };
  f->estado.aliquotas = {18, 18, 40, 12};
  // Material: 200 less 10% is 180,00, x 3 = 540,00, plus 5% IPI of 27,00 = 567,00. With half of it
  // taxable and 10% in m(67) the ICMS base is 540 x 0,5 x 0,9 = 243,00, the total unchanged. A
  // service takes m(67) into its price instead: 100 x 0,9 x 0,95 = 85,50, and 171,00 for two.
  for (const auto& c : casos) {
    sai(10, QString::fromLatin1(c.codigo));
    // A service code opens this panel on leaving t(10); it is closed again before the boxes are
    // filled and left.
    f->panserv->hide();
    // Written after the code has been left, so that the row's percentage holds whatever that exit
    // did to the rates.
    f->estado.aliquotas.percentualtributavel = c.tributavel;
    for (const auto& [i, v] : c.antes) f->m[i]->setText(QString::fromUtf8(v));
    saim(31, mt(31));
    for (const auto& [i, v] : c.depois) EXPECT_EQ(mt(i), QString::fromUtf8(v)) << c.nome << " m(" << i << ")";
  }
  // A complementary note leaves the line as it is.
  f->Combo7->setCurrentIndex(1);
  campos({{66, "100"}, {31, "10"}, {16, "77"}});
  saim(31, QStringLiteral("10"));
  // 10% off 100 would have given 90,00; the 77 shows that the price was not recomputed.
  EXPECT_EQ(mt(16), QStringLiteral("77,00"));
}

// Guards against compounding: several boxes run the discount rule, and each run must start from
// the original price, not from one already reduced.
TEST_F(Itens, TheDiscountIsTakenOnceFromThePriceBeforeIt) {
  material(QStringLiteral("00001"));
  sai(10, QStringLiteral("00001"));
  // m(66) starts at 0, meaning no original price yet. The first exit stores the 50,00 there before
  // reducing the price to 45,00; the second starts from that 50,00 again. Starting from m(16)
  // would give 40,50.
  campos({{66, "0"}, {16, "50,00"}, {31, "10"}, {6, "1"}, {7, "0"}, {38, "0"}, {39, "0"}, {64, "0"}});
  saim(31, QStringLiteral("10"));
  EXPECT_EQ(mt(16) + u'|' + mt(66), QStringLiteral("45,00|50,00"));
  saim(31, QStringLiteral("10"));
  EXPECT_EQ(mt(16), QStringLiteral("45,00"));
  // A tax situation and a full NCM are what the exit of the total asks for; without them it would
  // refuse before reaching the price.
  f->Combo4->setCurrentIndex(0);
  f->escreve(48, QStringLiteral("12345678"));
  saim(15, mt(15));
  EXPECT_EQ(mt(16), QStringLiteral("45,00"));
}

// Leaving the total checks the line, reprices it and queues it on a timer. The second half shows
// that saving and closing both flush a queued line first.
TEST_F(Itens, TheLineTotalQueuesTheLine) {
  const struct {
    const char* nome;
    int modo;
    const char* codigo;
    const char* ncm;
    int cst;  // Combo4's entry, -1 none
    std::vector<std::pair<int, const char*>> antes;
    std::vector<std::pair<int, const char*>> depois;
    // Whether the line ends up queued, which means step 1 is set and Timer1 is running.
    bool fila;
    bool complementar = false;
    const char* relato = nullptr;  // the failure report expected
  } casos[] = {
      {"discount",
       3,
       "00001",
       "1234567",
       0,
       {{66, "100,00"}, {31, "10"}, {6, "2"}, {64, "13,45"}, {16, "1"}},
       {{16, "90,00"}, {65, "24,21"}},
       true},
      {"short ncm", 3, "00001", "123456", 0, {{66, "100,00"}, {31, "10"}, {6, "2"}, {16, "1"}}, {{16, "1,00"}}, false},
      {"series u without ncm",
       1,
       "00001",
       "",
       0,
       {{66, "100,00"}, {31, "0"}, {6, "2"}, {64, "0"}, {16, "1"}},
       {{16, "100,00"}},
       true},
      {"material without cst", 1, "00001", "", -1, {{66, "100,00"}, {31, "10"}, {6, "1"}, {16, "1"}}, {{16, "1,00"}}, false},
      {"service without cst",
       1,
       "10001",
       "",
       -1,
       {{66, "100,00"}, {31, "10"}, {67, "5"}, {6, "2"}, {64, "0"}, {16, "1"}},
       {{16, "85,50"}, {65, "0,00"}},
       true},
      {"blank price", 1, "00001", "", 0, {{66, "0"}, {31, "0"}, {6, "1"}, {64, "0"}, {16, " "}}, {{16, "0,00"}}, true},
      {"complementary",
       3,
       "00001",
       "1234567",
       0,
       {{66, "100"}, {31, "10"}, {6, "1"}, {16, "7"}, {65, "3"}},
       {{16, "7,00"}, {65, "3,00"}},
       true,
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The kind of note is switched in the shared state, without reopening the form, since the rule
    // reads it on each exit.
    s.tiponota = qint16(c.modo);
    // Undoes the queue of the row before. With the step and the timer left over, a refused line
    // would look queued.
    s.etapa = 0;
    f->Timer1->stop();
    iniciadas.clear();
    // The code is written without leaving its box, so no item branch runs and the rows need no
    // products in the register.
    f->escreve(10, QString::fromLatin1(c.codigo));
    f->escreve(48, QString::fromLatin1(c.ncm));
    f->Combo4->setCurrentIndex(c.cst);
    f->Combo7->setCurrentIndex(c.complementar ? 1 : 0);
    for (const auto& [i, v] : c.antes) f->m[i]->setText(QString::fromUtf8(v));
    // The short NCM is the one refusal with a message. A material without a tax situation is
    // turned down silently, so no dialog is scripted for it.
    if (std::string(c.nome) == "short ncm")
      h.dialogs().expectMessage(QStringLiteral("Campo NCM é Obrigatorio com Sete ou Mais Digitos"));
    saim(15, mt(15));
    // For the row "discount": 100 less 10% is 90,00, and 90 x 2 at 13,45% gives an approximate tax
    // of 24,21. Refused lines keep their price of 1, only formatted, because the checks come
    // before the repricing.
    for (const auto& [i, v] : c.depois) EXPECT_EQ(mt(i), QString::fromUtf8(v)) << " m(" << i << ")";
    EXPECT_EQ(s.etapa == 1 && f->Timer1->isEnabled(), c.fila);
    // A queued line returns to the code for the next item, a short NCM to the NCM box. For the
    // silent refusal the focus is compared with itself, so its place is left open.
    EXPECT_EQ(h.focusedName(), c.fila                               ? QStringLiteral("t(10)")
                               : std::string(c.nome) == "short ncm" ? QStringLiteral("t(48)")
                                                                    : h.focusedName());
    // The line is added only after the rule has returned.
    EXPECT_TRUE(iniciadas.isEmpty());
  }
  // A queued line is added before the note is saved: the OK road runs
  // after it (here to the right to save, which this user lacks).
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  // Relies on the last row of the table having left a line queued; a row added at the end must do
  // so too. The list shows the queued step run first, followed by the totals.
  f->CM_Click();
  EXPECT_EQ(iniciadas, (QStringList{QStringLiteral("Rtimer 1"), QStringLiteral("totalnotaimportacao"),
                                      QStringLiteral("totalnotaimportacao")}));
  EXPECT_EQ(f->passosemissao.value(0), 1);
  // The flush must also stop the timer, or the same line would be added again when it fires.
  EXPECT_FALSE(f->Timer1->isEnabled());
  // And before the form closes: the line typed again, as the run cleared it.
  const auto& ultimo = casos[std::size(casos) - 1];
  f->escreve(10, QString::fromLatin1(ultimo.codigo));
  f->escreve(48, QString::fromLatin1(ultimo.ncm));
  for (const auto& [i, v] : ultimo.antes) f->m[i]->setText(QString::fromUtf8(v));
  saim(15, mt(15));
  iniciadas.clear();
  // The same line again: added once more.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Adicionar + Um?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  // Turns null by itself if the form is destroyed, so the check after close() can be made without
  // touching a dangling pointer.
  const QPointer<fiscal::pedidos> aberto(f);
  f->close();
  // The form object has to outlive close() for the flush; an ASSERT, because going on without it
  // would make no sense.
  ASSERT_TRUE(aberto);
  EXPECT_EQ(iniciadas, (QStringList{QStringLiteral("Rtimer 1"), QStringLiteral("totalnotaimportacao"),
                                      QStringLiteral("totalnotaimportacao")}));
}

TEST_F(Itens, ALineWithoutAMaterialRowLeavesItsTaxesAlone) {
  // No material read yet: the discount and substitution boxes stop
  // without a failure report.
  campos({{31, ""}, {66, ""}, {16, "50"}, {34, "18"}, {35, "9"}, {36, "9"}});
  saim(31, QString());
  saim(34, QStringLiteral("18"));
  // The empty boxes become zeros, the price and the ST base are just formatted, and the
  // substitution tax goes to 0,00 for want of a material that charges it.
  EXPECT_EQ(mt(31) + u'|' + mt(66) + u'|' + mt(16) + u'|' + mt(35) + u'|' + mt(36), QStringLiteral("0|0,00|50,00|9,00|0,00"));
}

// Goes through what happens after any box has been left, whichever rule ran: the recount of the
// note, the service invoice's clearing and the report of a failed rule.
TEST_F(Itens, TheCommonEndingAndTheFailureReport) {
  // Only the freight, costs, products discount and service-invoice amounts
  // recount the note.
  material(QStringLiteral("00001"));
  sai(10, QStringLiteral("00001"));
  // Seven digits and a tax situation satisfy the checks of the line total, which the loop below
  // also leaves, so no refusal message interrupts it.
  f->escreve(48, QStringLiteral("1234567"));
  f->Combo4->setCurrentIndex(0);
  for (int i : f->m.indices()) {
    iniciadas.clear();
    f->m[i]->setText(QStringLiteral("1"));
    // The code is emptied on each pass, so the exits run without an item, including those after an
    // exit that may have written it.
    f->escreve(10, QString());
    const bool recalcula = (i >= 11 && i <= 13) || i == 24 || (i >= 40 && i <= 44) || (i >= 58 && i <= 61);
    // The tax question comes up for these boxes alone. The recount is expected even though the
    // answer is No.
    if (recalcula) h.dialogs().expectQuestion(PerguntaImpostos).answer(ui::vbNo);
    f->m_LostFocus(i);
    EXPECT_EQ(iniciadas.contains(QStringLiteral("recalcule")), recalcula) << i;
  }
  // A service invoice clears the line's ICMS whatever box was left.
  reabre(4);
  // Six different values that are not zero, so a box the clearing missed is easy to recognise.
  // m(8), the box left, is not one of them.
  campos({{32, "1"}, {7, "2"}, {33, "3"}, {35, "4"}, {34, "5"}, {36, "6"}});
  saim(8, QStringLiteral("5"));
  EXPECT_EQ(QStringList({mt(32), mt(7), mt(33), mt(35), mt(34), mt(36)}).join(u'|'), QStringLiteral("0,00|0|0,00|0,00|0|0,00"));

  // A box that is no number: the report names the error and the step, and
  // the rule goes on.
  reabre(3);
  // The "X" is the quantity. The ICMS base is price times quantity, so leaving the rate in m(7)
  // stumbles on it and the tax comes out as 0,00.
  campos({{7, "18"}, {16, "10"}, {6, "X"}, {67, "0"}});
  h.dialogs().expectQuestion(QStringLiteral("Erro:13 na linha 320 - Tipos incompatíveis"));
  saim(7, QStringLiteral("18"));
  EXPECT_EQ(mt(33), QStringLiteral("0,00"));
  // The products total shows as money.
  saim(5, QStringLiteral("1.234,5"));
  // The one exit feeds three places: m(29) without the currency sign and the two labels with it.
  EXPECT_EQ(mt(29) + u'|' + f->l1->text() + u'|' + f->Label9->text(), QStringLiteral("1.234,50|R$ 1.234,50|R$ 1.234,50"));
}

TEST_F(Itens, TheComboBoxesMoveOnAndFoldTheWorklist) {
  f->Combo3->show();  // a service invoice's box: the NF-e activation hides it
  f->Combo3->setFocus();
  // Focus changes are handled through the event loop, so it is left to settle before the key is
  // sent or the width measured.
  h.settle();
  h.pressEnter();
  EXPECT_NE(h.focusedName(), QStringLiteral("Combo3"));
  // The worklist is opened first, so that the narrow width measured afterwards must come from
  // Combo12 taking the focus.
  f->abregrfd();
  f->Combo12->setFocus();
  h.settle();
  EXPECT_EQ(f->grfd->width(), ui::twips(2535));
  // isVisibleTo asks about the label relative to its panel, so the answer does not depend on
  // whether the window itself is on screen.
  EXPECT_FALSE(f->Label28->isVisibleTo(f->grfd));
}

// Plain functions, tested without the form fixture: formatting by mask, plain text, strict reading
// and rounding.
TEST(NumerosNota, FormatsAndReadsTheBoxes) {
  const struct {
    double valor;
    const char* formato;
    const char* texto;
  } formatos[] = {{1234.5, "###,##0.00", "1.234,50"},
                  {0, "###,##0.00", "0,00"},
                  {12.5, "###,###.####", "12,5"},
                  {0, "###,###.####", ","},
                  {10, "###.###", "10,"},
                  {0, "###.###", ","},
                  {6.0000001, "###.###", "6,"},
                  {-0.5, "###,##0.00", "-0,50"},
                  {1234.5, "R$ ###,##0.00", "R$ 1.234,50"},
                  {2.675, "###,##0.00", "2,68"},
                  {1234567.125, "###,###.####", "1.234.567,125"}};
  // A "0" in the mask forces a digit and a "#" drops it, while the decimal comma stays: 0 becomes
  // "0,00" under one mask and a bare "," under the other. 2,675 must give 2,68 although the
  // nearest double lies just below it, so rounding goes by the decimal value.
  for (const auto& f : formatos) {
    EXPECT_EQ(fiscal::formatanota(f.valor, QString::fromLatin1(f.formato)), QString::fromLatin1(f.texto));
    // An amount shows as the number does.
    EXPECT_EQ(fiscal::formatanota(db::Money::fromDouble(f.valor), QString::fromLatin1(f.formato)), QString::fromLatin1(f.texto))
        << f.valor;
  }
  // Unlike the masks, the plain form has no thousands point and no trailing comma, and keeps the
  // zero before the comma.
  for (const auto& [valor, texto] :
       {std::pair<double, const char*>{13.2, "13,2"}, {120, "120"}, {0, "0"}, {-0.5, "-0,5"}, {1.2345, "1,2345"}, {1000, "1000"}})
    EXPECT_EQ(fiscal::textosimples(db::Money::fromDouble(valor)), QString::fromLatin1(texto));
  // The text "10,", which a mask can produce, has to read back as 10. A comma without digits and
  // an empty text are errors, not zero, and raise one.
  EXPECT_EQ(fiscal::numerorequerido(QStringLiteral("10,")), 10);
  EXPECT_EQ(fiscal::numerorequerido(QStringLiteral("1.234,5")), 1234.5);
  EXPECT_THROW(fiscal::numerorequerido(QStringLiteral(",")), platform::NumberedError);
  EXPECT_THROW(fiscal::numerorequerido(QString()), platform::NumberedError);
  EXPECT_EQ(fiscal::textosimples(0.18 * 140 - 12), QStringLiteral("13,2"));
  // Cents half to even.
  EXPECT_EQ(fiscal::ipidabase(100, db::Money::fromRaw(1250)), db::Money::fromCents(12));
  EXPECT_EQ(fiscal::impostoaproximado(1, db::Money::fromRaw(66382), 100), db::Money::fromCents(664));
  EXPECT_EQ(fiscal::moedarequerida(QStringLiteral("1,00005")), db::Money::fromUnits(1));
  // Text that is no number passes through unchanged instead of failing or turning into zero.
  EXPECT_EQ(fiscal::formatatexto(QStringLiteral("abc"), QStringLiteral("###,##0.00")), QStringLiteral("abc"));
}

}  // namespace
}  // namespace testpedidos
