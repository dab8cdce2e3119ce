// The supplier record: numbering, the rights of a save, a save that fails,
// the layouts of its boxes, its extra addresses, the deletion with its
// products, the products it supplies and has supplied, two stations.

#include <atomic>

#include "parties_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "purchasing/purchase_note_record.h"
#include "registers/client_contacts_record.h"
#include "support/holding_station.h"
#include "support/two_stations.h"

namespace testpartes {
namespace {

using registers::Fornecedor;
using Supplier = Partes;

// The code typed by hand and the one given by the program share one sequence. With 00001 to 00040
// on file the next number is 00041, although "ABC" and "1234A" compare higher as text. A numbering
// that took the plain text maximum would start from "ABC" and fail here.
TEST_F(Supplier, AnEmptyCodeTakesTheNextFiveDigitNumberPassingOverCodesTypedByHand) {
  EXPECT_EQ(umfornecedor(QString(), QStringLiteral("PRIMEIRO")), QStringLiteral("00001"));
  // Adds 39 rows, 00002 to 00040, padded on the left to five places as a typed code would be
  // stored. The first save already took 00001, so the run has no gap.
  for (int i = 2; i <= 40; ++i) umfornecedor(QString::number(i).rightJustified(5, u'0'), QStringLiteral("F"));
  // A code with letters sorts above the numbers, one of four digits and a
  // letter too; neither breaks the numbering nor is overwritten.
  umfornecedor(QStringLiteral("ABC"), QStringLiteral("LETRAS"));
  umfornecedor(QStringLiteral("1234A"), QStringLiteral("MISTO"));
  EXPECT_EQ(umfornecedor(QString(), QStringLiteral("NOVO")), QStringLiteral("00041"));
  EXPECT_EQ(valor(QStringLiteral("SELECT FORNECEDOR FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = '00001'")).toString(),
            QStringLiteral("PRIMEIRO"));
  EXPECT_EQ(valor(QStringLiteral("SELECT FORNECEDOR FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = 'ABC'")).toString(),
            QStringLiteral("LETRAS"));
  // The sum is 1 numbered, 39 from the loop, 2 with letters and 1 new, so 43. A save that landed
  // on an existing code would leave the total short.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR]")), 43);
}

// In the rights lists the first flag is the right to save and the third the right to alter. A code
// without a row asks for the first, a code on file for the third, and the last two cases show that
// the one right needed is enough without the other four.
TEST_F(Supplier, ANewSupplierNeedsTheSaveRightAndOneOnFileTheAlterRight) {
  umfornecedor(QStringLiteral("00007"), QStringLiteral("GUARDADO"));
  struct Caso {
    // Empty asks for the next number; otherwise the code is used as given.
    const char* codigo;
    security::Direitos direitos;
    registers::RecusaParte recusa;
    // The code the result must carry even when the save is refused: a refused empty code still
    // reports the number it would have had, 00008.
    const char* codigodado;
  } casos[] = {
      {"", {false, true, true, true, true}, registers::RecusaParte::SemDireitoGravar, "00008"},
      {"00009", {false, true, true, true, true}, registers::RecusaParte::SemDireitoGravar, "00009"},
      {"00007", {true, true, false, true, true}, registers::RecusaParte::SemDireitoAlterar, "00007"},
      {"", {true, false, false, false, false}, registers::RecusaParte::Nenhuma, "00008"},
      {"00007", {false, false, true, false, false}, registers::RecusaParte::Nenhuma, "00007"},
  };
  // The cases run in order against the same table and depend on it. The fourth gets 00008 because
  // the refused first one stored nothing, and because the refused second left no 00009 behind,
  // which would have pushed the number to 00010.
  for (const Caso& c : casos) {
    Fornecedor f;
    f[Fornecedor::Codigo] = QString::fromLatin1(c.codigo);
    f[Fornecedor::Nome] = QStringLiteral("NOVO NOME");
    const registers::GravacaoParte r = registers::gravafornecedor(bnc(), f, c.direitos);
    EXPECT_EQ(r.recusa, c.recusa) << c.codigo;
    EXPECT_EQ(r.codigo, QString::fromLatin1(c.codigodado)) << c.codigo;
    const bool gravou = c.recusa == registers::RecusaParte::Nenhuma;
    // Both sides are booleans: the new name must be on file exactly when no refusal is expected.
    // For 00007 refused, the old name GUARDADO stays; for a refused new code there is no name to
    // find.
    EXPECT_EQ(valor(QStringLiteral("SELECT FORNECEDOR FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?"), {r.codigo}).toString() ==
                  QStringLiteral("NOVO NOME"),
              gravou)
        << c.codigo;
  }
}

// The record read from the table is changed and saved twice under the same code, first with
// success and then with the table refusing writes, so the second half starts from what the first
// half stored.
TEST_F(Supplier, ASaveRewritesTheRowInPlaceAndOneThatFailsKeepsTheStoredSupplier) {
  umfornecedor(QStringLiteral("00003"), QStringLiteral("ANTES"));
  // The result is dereferenced without a check, which holds because the row was written on the
  // line before.
  Fornecedor f = *registers::lefornecedor(bnc(), QStringLiteral("00003"));
  EXPECT_EQ(f[Fornecedor::Obs], QString());  // a null column reads empty
  f[Fornecedor::Nome] = QStringLiteral("DEPOIS");
  f[Fornecedor::Email] = QStringLiteral("Compras@Fornecedor.com");
  registers::gravafornecedor(bnc(), f, Todos);
  // Still one row, so saving a code on file updates it and does not insert a second one.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR]")), 1);
  // The address keeps its capitals through the save and the reading back.
  EXPECT_EQ((*registers::lefornecedor(bnc(), QStringLiteral("00003")))[Fornecedor::Email], QStringLiteral("Compras@Fornecedor.com"));
  // Empty boxes are stored as empty texts, never null.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE BAIRRO = '' AND OBS = ''")), 1);

  // From here on writes to the supplier table fail, so the next save breaks inside the database
  // and not on a missing right.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE FORNECEDOR"));
  f[Fornecedor::Nome] = QStringLiteral("PERDIDO");
  EXPECT_ANY_THROW(registers::gravafornecedor(bnc(), f, Todos));
  // The exception must not leave a transaction open on the connection, or later work on it would
  // join the abandoned one.
  EXPECT_FALSE(database().inTransaction());
  EXPECT_EQ(valor(QStringLiteral("SELECT FORNECEDOR FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = '00003'")).toString(),
            QStringLiteral("DEPOIS"));
}

// Each case passes one typed text to the cleaning of one box and compares the whole result, spaces
// included. The function takes the index and the text and needs no form, so the layouts are
// checked without opening one.
TEST_F(Supplier, EachBoxIsCleanedAndLaidOutAsItIsLeft) {
  struct Caso {
    // The box index selects the rule. Box 8 turns eight digits into 12345-678 and leaves five
    // digits as they are; box 12 groups twelve digits by threes; box 14 keeps its capitals while
    // boxes such as 1, 13 and 28 are raised to upper case.
    int indice;
    const char* digitado;
    // What the box must hold afterwards. In box 9 nine digits give 98765-4321, and eight give
    // 1234-5678 with a leading space, so both have the same width. In box 11 fourteen digits are
    // laid out if the check digits agree, as for ending 61, and emptied if they don't, as for
    // ending 62.
    const char* fica;
  } casos[] = {
      {0, "7", "00007"},
      {0, "abc", "ABC"},
      {0, "", ""},
      {8, "12345678", "12345-678"},
      {8, "12345", "12345"},
      {8, "12345-678", "12345-678"},
      {9, "987654321", "98765-4321"},
      {9, "12345678", " 1234-5678"},
      {10, "3333-4444", "3333-4444"},
      {11, "isento", "ISENTO"},
      {11, "11444777000161", "11.444.777/0001-61"},
      {11, "11444777000162", ""},
      {11, "11.444.777/0001-62", "11.444.777/0001-62"},  // typed with a "/": as typed
      {12, "123456789012", "123.456.789.012"},
      {12, "isento", "ISENTO"},
      {12, "12.34", "12.34"},
      {13, "entrega na doca", "ENTREGA NA DOCA"},
      {1, "acme ltda  ", "ACME LTDA"},
      {14, "Compras@Acme.com", "Compras@Acme.com"},
      {28, "maria", "MARIA"},
  };
  // Several cases share an index, so a failure prints the typed text beside it.
  for (const Caso& c : casos)
    EXPECT_EQ(registers::campodefornecedor(c.indice, QString::fromUtf8(c.digitado)), QString::fromUtf8(c.fica))
        << c.indice << " " << c.digitado;
}

// The addresses come as one text separated by semicolons and are stored as one row each, with the
// supplier's code and a kind. The test goes from a refused save to a repeated one and then to the
// listing by kind.
TEST_F(Supplier, SeveralAddressesAreStoredOnceEachUnderTheSupplierKind) {
  // The addresses live under the key BANCMAIL, not under the one that holds the supplier row.
  const auto& mail = key(QStringLiteral("BANCMAIL"));
  // Reads the table again on each call and gives one "address/kind" text per row. Ordering by
  // address makes the comparison independent of the order of insertion.
  const auto enderecos = [&] {
    db::RecordSet rs = mail.query(QStringLiteral("SELECT email, tipo FROM [Emails] WHERE codigo = ? ORDER BY email"),
                                  {QStringLiteral("00005")});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u'/' + rs[1].text();
    return l;
  };
  // Without the right to save the function answers false and writes no row; the other four rights
  // do not help.
  EXPECT_FALSE(registers::gravaemailsdaparte(mail, QStringLiteral("00005"), registers::TipoFornecedor, QStringLiteral("a@x;b@x"),
                                             {false, true, true, true, true}));
  EXPECT_TRUE(enderecos().isEmpty());
  // The second turn saves the same text again and must add nothing. The blank piece between the
  // semicolons and the empty one after the last are dropped, so four pieces give two addresses.
  for (int vez = 0; vez < 2; ++vez)
    EXPECT_TRUE(registers::gravaemailsdaparte(mail, QStringLiteral("00005"), registers::TipoFornecedor,
                                              QStringLiteral("a@x; ;b@x;"), {true, false, false, false, false}));
  EXPECT_EQ(enderecos(), (QStringList{"a@x/2", "b@x/2"}));
  db::DataControl lista;
  // The same code can belong to a carrier and to a supplier, so the kind has to be part of the
  // search: 00005 as a carrier has no addresses here.
  registers::listaemails(lista, QStringLiteral("00005"), registers::TipoTransportador);
  EXPECT_EQ(lista.recordset().count(), 0);
  // The same control is filled again, and its record set now shows the new search and not the
  // empty one before.
  registers::listaemails(lista, QStringLiteral("00005"), registers::TipoFornecedor);
  EXPECT_EQ(lista.recordset().count(), 2);
}

// The purchase notes decide: 00001 has one and 00002 has none. Both are given a product first, so
// that the test can tell a deletion that takes the products along from one that leaves them.
TEST_F(Supplier, ASupplierWithNotesIsKeptAndOneWithoutGoesWithItsProducts) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("COM NOTAS"));
  umfornecedor(QStringLiteral("00002"), QStringLiteral("SEM NOTAS"));
  // The arguments are the batch, the note number and the supplier. This one row is what protects
  // 00001 below.
  umanota(QStringLiteral("L1"), QStringLiteral("100"), QStringLiteral("00001"));
  for (const char* f : {"00001", "00002"})
    registers::acrescentaproduto(bnc(), QString::fromLatin1(f), QStringLiteral("EX001"), QStringLiteral("EXTINTOR"), Todos);
  EXPECT_TRUE(registers::temnotasdecompra(bnc(), QStringLiteral("00001")));
  EXPECT_FALSE(registers::temnotasdecompra(bnc(), QStringLiteral("00002")));
  EXPECT_TRUE(registers::excluifornecedor(bnc(), QStringLiteral("00002")));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = '00002'")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR] WHERE FORNECEDOR = '00002'")), 0);
  // A refusal for notes is an answer of false, not an exception, and it comes with both the
  // supplier and its product still on file.
  EXPECT_FALSE(registers::excluifornecedor(bnc(), QStringLiteral("00001")));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = '00001'")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR] WHERE FORNECEDOR = '00001'")), 1);

  // The two deletions are one: a refused second leaves the supplier.
  umfornecedor(QStringLiteral("00003"), QStringLiteral("TAMBEM SEM NOTAS"));
  registers::acrescentaproduto(bnc(), QStringLiteral("00003"), QStringLiteral("EX001"), QStringLiteral("EXTINTOR"), Todos);
  // Here the supplier has no notes, so the deletion is allowed and gets as far as the products,
  // where the table refuses it.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("PRODUTOS A FORNECEDOR"));
  EXPECT_ANY_THROW(registers::excluifornecedor(bnc(), QStringLiteral("00003")));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = '00003'")), 1);
}

// A supplier deleted while another station saves the first purchase note
// that names it: the deletion waits for the note and then finds it, so the
// supplier stays with its products.
TEST_F(Supplier, ASupplierWhoseFirstNoteAnotherStationIsSavingStays) {
  // The supplier starts without notes, so a deletion that looked before the other station finished
  // would find nothing to stop it.
  umfornecedor(QStringLiteral("00002"), QStringLiteral("SEM NOTAS"));
  registers::acrescentaproduto(bnc(), QStringLiteral("00002"), QStringLiteral("EX001"), QStringLiteral("EXTINTOR"), Todos);
  // Starts as true so that the check for false below passes only if the deletion ran and gave its
  // answer.
  bool excluido = true;
  EXPECT_TRUE(testsupport::segurando(
      testDatabase(), {QStringLiteral("BNC")},
      [](db::ConnectionSet& c) {
        // The note is written through the connection set handed to this function, not through the
        // fixture's own connection; otherwise both steps would share one session and there would
        // be nothing to wait for.
        purchasing::NotaCompra n;
        n.lote = QStringLiteral("L9");
        n.nota = QStringLiteral("77");
        n.fornecedor = QStringLiteral("00002");
        EXPECT_TRUE(purchasing::escrevenota(c.get(QStringLiteral("BNC")), n).free());
      },
      [&] { excluido = registers::excluifornecedor(bnc(), QStringLiteral("00002")); }));
  EXPECT_FALSE(excluido);
  // The supplier and its product are checked separately, since a deletion undone by halves could
  // leave one without the other.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = '00002'")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR] WHERE FORNECEDOR = '00002'")), 1);
}

// What identifies an entry is the supplier together with the material. The description is copied
// in when the entry is added, and a later attempt with another description does not change it.
TEST_F(Supplier, AMaterialIsSuppliedOncePerSupplierWithItsDescriptionOfThen) {
  using registers::ProdutoAcrescentado;
  // The material is fixed as EX001 and the rights default to the full set, so the calls differ
  // just in what each one is about.
  const auto acrescenta = [&](const char* fornecedor, const char* descricao, const security::Direitos& d = Todos) {
    return registers::acrescentaproduto(bnc(), QString::fromLatin1(fornecedor), QStringLiteral("EX001"),
                                        QString::fromLatin1(descricao), d);
  };
  umfornecedor(QStringLiteral("00001"), QStringLiteral("PRIMEIRO"));
  umfornecedor(QStringLiteral("00002"), QStringLiteral("SEGUNDO"));
  EXPECT_EQ(acrescenta("00001", "EXTINTOR", {false, true, true, true, true}), ProdutoAcrescentado::SemDireitoGravar);
  // This is added and not reported as already there, which also shows that the refused call before
  // it wrote nothing.
  EXPECT_EQ(acrescenta("00001", "EXTINTOR"), ProdutoAcrescentado::Acrescentado);
  EXPECT_EQ(acrescenta("00001", "EXTINTOR NOVO"), ProdutoAcrescentado::JaCadastrado);
  // The same material under another supplier is a new entry, not a duplicate.
  EXPECT_EQ(acrescenta("00002", "EXTINTOR"), ProdutoAcrescentado::Acrescentado);
  db::DataControl lista;
  registers::listaprodutosdofornecedor(lista, QStringLiteral("00001"));
  ASSERT_EQ(lista.recordset().count(), 1);
  lista.recordset().moveFirst();
  EXPECT_EQ(lista.recordset().fieldCount(), 3);  // the hidden key stays hidden
  // The list shows the first description, EXTINTOR, and not the EXTINTOR NOVO of the refused
  // second attempt.
  EXPECT_EQ(lista.recordset()[QStringLiteral("DESCRICAO")].text(), QStringLiteral("EXTINTOR"));
  // Removing the current row of the list deletes it from the table. Two entries existed, one for
  // each supplier, and one is left, so the list must still identify its row by the key it does not
  // show.
  lista.recordset().remove();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS A FORNECEDOR]")), 1);
}

// Quantities are summed, but the unit price is the plain mean of the lines and is not weighted by
// quantity. For EX001 grade A, 1 at 10 and 9 at 20 give quantity 10 and price 15; weighting would
// give 19.
TEST_F(Supplier, WhatASupplierHasSuppliedIsSummedPerMaterialAndGradeAveragingTheLines) {
  testsupport::umproduto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS"));
  testsupport::umproduto(QStringLiteral("EX002"), QStringLiteral("MANGUEIRA"));
  // A batch holds one item per product: the material's lines come from
  // three notes of the supplier.
  umanota(QStringLiteral("L1"), QStringLiteral("100"), QStringLiteral("00001"));
  umanota(QStringLiteral("L3"), QStringLiteral("100"), QStringLiteral("00001"));
  umanota(QStringLiteral("L4"), QStringLiteral("100"), QStringLiteral("00001"));
  umanota(QStringLiteral("L2"), QStringLiteral("100"), QStringLiteral("00009"));  // another supplier's
  umanota(QStringLiteral("L9"), QStringLiteral("100"), QStringLiteral("00009"));
  umitem(QStringLiteral("L1"), QStringLiteral("100"), QStringLiteral("EX001"), QStringLiteral("A"), 1, 10);
  umitem(QStringLiteral("L3"), QStringLiteral("100"), QStringLiteral("EX001"), QStringLiteral("A"), 9, 20);
  // Another grade of the same material forms its own group, with quantity 2 and price 30.
  umitem(QStringLiteral("L4"), QStringLiteral("100"), QStringLiteral("EX001"), QStringLiteral("B"), 2, 30);
  // An item of the note's file its user gave up identifying: no material.
  purchasing::ItemNota naoidentificado;
  // The product ZZ999 has no row among the registered products, unlike EX001 and EX002. It sits in
  // a note of the supplier asked for, so if it were not left out the list would gain a third
  // group.
  naoidentificado.lote = QStringLiteral("L1");
  naoidentificado.nota = QStringLiteral("100");
  naoidentificado.produto = QStringLiteral("ZZ999");
  naoidentificado.avaliacao = QStringLiteral("A");
  naoidentificado.quantidade = 5;
  naoidentificado.unitario = db::Money::fromUnits(5);
  naoidentificado.total = db::Money::fromUnits(25);
  purchasing::LoteItensNota arquivo;
  ASSERT_EQ(arquivo.grava(bnc(), naoidentificado, true, true), purchasing::GravacaoItem::Gravado);
  arquivo.conclui();
  // These lines belong to notes of supplier 00009. EX002 is a registered product, so the supplier
  // of the note is what keeps it out of the list.
  umitem(QStringLiteral("L2"), QStringLiteral("100"), QStringLiteral("EX002"), QStringLiteral("A"), 7, 7);
  umitem(QStringLiteral("L9"), QStringLiteral("100"), QStringLiteral("EX002"), QStringLiteral("A"), 7, 7);  // other lot
  // The two forms must give the same groups and figures and differ in their columns: six against
  // five, with another name for the third.
  for (const auto forma : {registers::Fornecidos::DaFicha, registers::Fornecidos::DaAba}) {
    db::DataControl lista;
    registers::listafornecidos(lista, QStringLiteral("00001"), forma);
    db::RecordSet& rs = lista.recordset();
    const bool aba = forma == registers::Fornecidos::DaAba;
    EXPECT_EQ(rs.fieldCount(), aba ? 6 : 5);
    // Names compare without regard to case (the layer lowers them).
    EXPECT_EQ(rs.fieldName(2).toLower(), aba ? QStringLiteral("quantidade") : QStringLiteral("quant"));
    EXPECT_EQ(rs.fieldName(3).toLower(), QStringLiteral("média_unitario"));
    // Just the first five columns go into the text, as the sixth exists in one of the forms.
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1/%2/%3/%4/%5").arg(rs[0].text(), rs[1].text()).arg(rs[2].toDouble()).arg(rs[3].toDouble()).arg(rs[4].text());
    // Sorted because this test does not fix the order of the groups; the next one does.
    l.sort();
    EXPECT_EQ(l, (QStringList{"EX001/A/10/15/EXTINTOR PQS", "EX001/B/2/30/EXTINTOR PQS"}));
  }
}

// The groups follow the text comparison: a code or grade typed in another
// case joins its group, and the groups come by material, then grade.
TEST_F(Supplier, WhatWasSuppliedGroupsCodesAndGradesWithoutRegardToCaseInTheirOrder) {
  testsupport::umproduto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS"));
  testsupport::umproduto(QStringLiteral("EX002"), QStringLiteral("MANGUEIRA"));
  // A batch holds one item per product (as the house compares codes).
  for (const char* lote : {"L1", "L2", "L3"}) umanota(QString::fromLatin1(lote), QStringLiteral("100"), QStringLiteral("00001"));
  // The lines are entered with the second material first and with mixed spelling, so neither the
  // order of entry nor an exact comparison of text would give the expected list.
  umitem(QStringLiteral("L1"), QStringLiteral("100"), QStringLiteral("ex002"), QStringLiteral("b"), 2, 8);
  umitem(QStringLiteral("L1"), QStringLiteral("100"), QStringLiteral("EX001"), QStringLiteral("b"), 5, 5);
  umitem(QStringLiteral("L2"), QStringLiteral("100"), QStringLiteral("ex001"), QStringLiteral("a"), 1, 10);
  umitem(QStringLiteral("L3"), QStringLiteral("100"), QStringLiteral("EX001"), QStringLiteral("A"), 3, 20);
  umitem(QStringLiteral("L2"), QStringLiteral("100"), QStringLiteral("EX002"), QStringLiteral("B"), 4, 2);
  db::DataControl lista;
  registers::listafornecidos(lista, QStringLiteral("00001"), registers::Fornecidos::DaFicha);
  db::RecordSet& rs = lista.recordset();
  QStringList l;
  // The texts are raised to upper case because a group may show any of its members' spellings. The
  // list is not sorted here, since its order is part of what is checked.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    l << QStringLiteral("%1/%2/%3/%4/%5")
             .arg(rs[0].text().toUpper(), rs[1].text().toUpper())
             .arg(rs[2].toDouble())
             .arg(rs[3].toDouble())
             .arg(rs[4].text());
  // EX001 grade A joins "ex001/a" and "EX001/A": 1 + 3 is 4 and the mean of 10 and 20 is 15. EX002
  // grade B joins 2 + 4 into 6, and the mean of 8 and 2 is 5.
  EXPECT_EQ(l, (QStringList{"EX001/A/4/15/EXTINTOR PQS", "EX001/B/5/5/EXTINTOR PQS", "EX002/B/6/5/MANGUEIRA"}));
}

// Two stations, each on a physical connection of its own, numbering new
// suppliers at the same time: every save succeeds and no code repeats.
TEST_F(Supplier, TwoStationsSavingEmptyCodesGetTwoCodes) {
  constexpr int porEstacao = 8;
  // Atomic because the same function runs for both stations at once and both may add to it.
  std::atomic<int> recusas{0};
  // Takes the settings and not an open connection. The saves must use the connection passed in,
  // which hides the fixture's function of the same name.
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& bnc, int n) {
    for (int i = 0; i < porEstacao; ++i) {
      Fornecedor f;
      // The code stays empty, so each of the saves has to ask for a number while the other station
      // does the same.
      f[Fornecedor::Nome] = QStringLiteral("ESTACAO %1 N %2").arg(n).arg(i);
      if (registers::gravafornecedor(bnc, f, Todos).recusa != registers::RecusaParte::Nenhuma) ++recusas;
    }
  }));
  EXPECT_EQ(recusas.load(), 0);
  // Counts distinct codes: 2 stations with 8 saves each must give 16. A number handed out twice
  // would lower the count whether the second save overwrote the first or added a row beside it.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT CODIGO) FROM [CADASTRO DE FORNECEDOR]")), 2 * porEstacao);
}

}  // namespace
}  // namespace testpartes
