// The product record of the product register: the checks of the save, the
// stock of the open batches, every column written and read back, the unit
// a list lacks, and a save the database refuses.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "products_fixture.h"
#include "registers/nature_record.h"

namespace {

using registers::FichaProduto;
using registers::RecusaProduto;

// Gives each test a way to show a stored product without typing its code. The row travels through
// the shared set named rsmateriais: preenche opens it and preencprod, which takes no argument,
// reads the current row from there.
class Produto : public testprodutos::Produtos {
 protected:
  // Positions rsmateriais on the product and fills the screen from it.
  void preenche(const QString& codigo) {
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsmateriais"));
    // The set is shared by name and stays open after each fill, so it is closed before it is
    // opened on another code. A code with no product leaves it open without a current row, the
    // case the last test of this file uses.
    rs.close();
    rs.open(key(QStringLiteral("BNC")), QStringLiteral("SELECT * FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo});
    f->preencprod();
  }
};

// Calls checaproduto directly, without the screen. It returns a single reason, so the rows that
// break two rules at once fix which check comes first.
TEST_F(Produto, TheSaveChecksTheCodeItsGroupAndTheCostCentreInOrder) {
  struct Caso {
    const char* codigo;
    bool baixar;
    RecusaProduto recusa;
  };
  // "05001" shows that a leading zero does not save a prefix that reads as a number above zero.
  // "10001" with baixar set breaks both the code and the cost centre rule and must report the
  // code. "0A01" and "0A0011" have an accepted prefix and only the wrong length, four and six
  // characters, and both give CodigoCurto, the longer one too.
  for (const Caso& c : {
           Caso{"1A001", false, RecusaProduto::CodigoIncorreto},  // "1A" reads as 1
           Caso{"05001", false, RecusaProduto::CodigoIncorreto},
           Caso{"10001", true, RecusaProduto::CodigoIncorreto},  // before the cost centre
           Caso{"0A001", false, RecusaProduto::Nenhuma},         // "0A" reads as 0
           Caso{"AB001", false, RecusaProduto::NivelInexistente},
           Caso{"", false, RecusaProduto::NivelInexistente},  // no group has an empty code
           Caso{"0A001", true, RecusaProduto::SemCentroCusto},
           Caso{"0A01", false, RecusaProduto::CodigoCurto},
           Caso{"0A0011", false, RecusaProduto::CodigoCurto},
       }) {
    SCOPED_TRACE(c.codigo);
    FichaProduto p;
    p.codigo = QString::fromLatin1(c.codigo);
    p.baixar = c.baixar;
    EXPECT_EQ(registers::checaproduto(key(QStringLiteral("BNC1")), p), c.recusa);
  }
  // The goods' origin: a digit of the table of origins, or none.
  for (const char* origem : {"", "0", "1", "8", "9", "A", "10"}) {
    SCOPED_TRACE(origem);
    FichaProduto p;
    p.codigo = QStringLiteral("0A001");
    p.origem = QString::fromLatin1(origem);
    // The size is tested apart because contains looks for a run of characters, not for one digit:
    // "12" would be found in the list. The empty text is contained in any array, so no origin
    // counts as valid; "9" passes the size but is not in the list; "10" already fails on its size.
    const bool valida = QByteArray(origem).size() <= 1 && QByteArray("012345678").contains(origem);
    // The code "0A001" without write-off passes the checks of the first table, so the origin alone
    // decides the result here.
    EXPECT_EQ(registers::checaproduto(key(QStringLiteral("BNC1")), p), valida ? RecusaProduto::Nenhuma : RecusaProduto::Origem);
  }
}

// Drives the refusals through salva_Click, one after the other on the same open screen. Each block
// mends what it broke before the next begins, otherwise an earlier refusal would answer in place
// of the one under test.
TEST_F(Produto, ARefusedSaveSaysWhyOnTheScreenAndWritesNothing) {
  abre();
  struct Caso {
    const char* codigo;
    const char* mensagem;  // nullptr: no message
  };
  // Each refusal names what a code that saves looks like after its own text.
  for (const Caso& c : {Caso{"1A001",
                             "Impossivel salvar Código Incorreto! O código do produto tem 5 caracteres e começa pelos 2 de um "
                             "nível cadastrado em Niveis de Estoque, que não formam um número maior que zero (como 00001, "
                             "0A001 ou EX001).\rOnde fica: menu Arquivos > Estoque > Niveis de Estoque"},
                        Caso{"AB001",
                             "Impossivel salvar Nivel não cadastrado! O código do produto tem 5 caracteres e começa pelos 2 de "
                             "um nível cadastrado em Niveis de Estoque: cadastre o nível \"AB\" ou use um já cadastrado."
                             "\rOnde fica: menu Arquivos > Estoque > Niveis de Estoque"},
                        Caso{"",
                             "Impossivel salvar Nivel não cadastrado! O código do produto tem 5 caracteres e começa pelos 2 de "
                             "um nível cadastrado em Niveis de Estoque.\rOnde fica: menu Arquivos > Estoque > Niveis de Estoque"},
                        Caso{"0A01", nullptr}}) {
    SCOPED_TRACE(c.codigo);
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    // The expected dialog is queued before the click that raises it. For "0A01" none is queued:
    // the short code is refused without a word.
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->salva_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The code typed stays, selected, for the user to mend.
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c.codigo));
    // The selection goes with the message: a refusal that speaks selects the whole code, while the
    // silent one for "0A01" only returns the focus to the box.
    EXPECT_EQ(f->t[0]->selectedText(), c.mensagem ? QString::fromLatin1(c.codigo) : QString());
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  }
  // Automatic write-off wants a cost centre; everything stays as typed.
  f->t[0]->setText(QStringLiteral("EX001"));
  f->ch[2]->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Entre o Centro de Custo Para Baixa Por Favor!!"));
  f->salva_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("EX001"));
  // Unticked again, so that the missing cost centre cannot be what stops the saves below.
  f->ch[2]->setChecked(false);
  // An activity in the Simples that is not two digits is refused at its
  // box, as it is left, and by the save.
  f->t[16]->setFocus();
  h.settle();
  for (const char* atividade : {"AB", "9", "1A"}) {  // the box takes two characters
    SCOPED_TRACE(atividade);
    f->t[16]->setText(QString::fromLatin1(atividade));
    const QString recusa = QStringLiteral("A atividade do Simples (cAtivSN) tem dois dígitos (01, 02, 03, 04 ou 90): \"%1\" não "
                                          "é aceita. Corrija-a ou deixe-a vazia.")
                               .arg(QString::fromLatin1(atividade));
    // The same text is queued twice, once for leaving the box and once for the save, since each
    // path makes the check itself. A bad value therefore cannot pass by a save that comes without
    // leaving the box.
    h.dialogs().expectMessage(recusa);
    f->t_LostFocus(16);
    h.dialogs().expectMessage(recusa);
    f->salva_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(16)"));
  }
  // An empty answer means accepted. Spaces around the two digits do not count, and an empty
  // activity is allowed.
  EXPECT_EQ(registers::recusaatividadesimples(QStringLiteral(" 02 ")), QString());
  EXPECT_EQ(registers::recusaatividadesimples(QString()), QString());
  f->t[16]->clear();
  // A number box that holds no number is named and nothing is written.
  f->t[4]->setText(QStringLiteral("12X"));
  h.dialogs().expectMessage(QStringLiteral("Valor Inválido em Pendência!"));
  f->salva_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(4)"));
  // Without the save right nothing is looked at.
  direitos(false, false);
  // The number is made valid first, so the missing right is the only reason left for a refusal.
  f->t[4]->setText(QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->salva_Click();
  // The test creates no product of its own, so a count of zero covers every save tried above, not
  // just the last one.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM MATERIAIS")), 0);
}

// Tells the stored quantity apart from the one worked out from the batches: EX001 stores 40 while
// its open batches add up to 3 + 2 = 5. The empty batch, the negative one and the batch of EX002
// must stay out; taking in the negative one would give 4, and the one of EX002 would give 12.
TEST_F(Produto, TheStockShownIsTheSumOfTheOpenBatchesAndTheSaveStoresIt) {
  produto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR PQS 4KG"), [](FichaProduto& p) { p.quantidade = "40"; });
  // Made before L2 but dated a month later, so the order the grid must show is not the order of
  // creation.
  lote(QStringLiteral("EX001"), QStringLiteral("L3"), 3, QStringLiteral("2024-02-01"));
  lote(QStringLiteral("EX001"), QStringLiteral("L2"), 2, QStringLiteral("2024-01-01"));
  lote(QStringLiteral("EX001"), QStringLiteral("L0"), 0);
  lote(QStringLiteral("EX001"), QStringLiteral("LN"), -1);
  lote(QStringLiteral("EX002"), QStringLiteral("LX"), 7);
  abre();
  preenche(QStringLiteral("EX001"));
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("5,00"));
  // The batch grid lists the open batches, oldest first.
  EXPECT_EQ(coluna(f->DBGrid1, 0), (QStringList{"L2", "L3"}));
  // One fill leaves exactly one audit entry; the list is read before the save is clicked.
  EXPECT_EQ(acoes(QStringLiteral("Cadastro de Produtos -")), QStringList{"Consultou "});
  f->salva_Click();
  // The save replaced the stored 40 with the sum shown on the screen.
  EXPECT_DOUBLE_EQ(coluna(QStringLiteral("EX001"), QStringLiteral("QUANTIDADE")).toDouble(), 5);

  // A product without open batches shows 0, whatever it stored.
  produto(QStringLiteral("EX003"), QStringLiteral("VALVULA"), [](FichaProduto& p) { p.quantidade = "9"; });
  preenche(QStringLiteral("EX003"));
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("0,00"));
  EXPECT_TRUE(coluna(f->DBGrid1, 0).isEmpty());
}

// Writes a full record with gravaproduto, compares the row, then sends it through the screen and
// back and compares it again. The second pass catches a column the screen fails to load, rounds or
// does not save.
TEST_F(Produto, EveryColumnIsWrittenAndReadBackThroughTheScreen) {
  const FichaProduto cheia = [] {
    FichaProduto p;
    p.codigo = "EX009";
    p.produto = "EXTINTOR CO2 6KG";
    p.codigofiscal = "060";
    p.empenho = "84241000";
    p.pendencia = "2";
    p.pedidos = "3";
    p.peso = "6,5";
    p.unidade = "PÇ";
    p.datacadastro = "05/03/2024";
    p.dataatualizacao = "31/12/2024";
    // No batch is made for EX009 and a save from the screen stores the sum of the open batches, so
    // any other quantity here would make the second comparison fail.
    p.quantidade = "0";
    p.maxima = "100";
    p.minima = "10";
    p.acumulo = "1,5";
    p.unitario = "1234,5";
    p.financeiro = "1300";
    p.reposicao = "900,25";
    p.lucro = "35";
    // Agrees with the cost and the profit below and above it: 900,25 x 1,35 = 1215,3375. Its four
    // decimals matter to the screen check further down.
    p.minimo = "1215,3375";
    p.custo = "900,25";
    p.icmsst = "40";
    p.icms = "18";
    p.tributavel = "100";
    p.ingles = "CO2 EXTINGUISHER";
    p.cest = "2100100";
    p.cc = "OFICINA";
    p.serie = "SN-1";
    p.gtin = "7891234567895";
    p.web = true;
    p.substituicao = true;
    p.pagacomissao = true;
    p.podedesconto = true;
    p.baixar = true;
    p.ipi = "5";
    p.cstibscbs = "000";
    p.cclasstribibscbs = "000001";
    p.cativsn = "02";
    p.origem = "1";
    return p;
  }();
  registers::gravaproduto(key(QStringLiteral("BNC")), cheia);
  // Listed in the column order of the table, because the comparison goes by position. The type of
  // each entry also chooses how it is compared, so numbers are written as doubles (2.0, not 2).
  // The "EX" after the English name has no field of its own in the record: it is the first two
  // characters of the code.
  const QVariantList esperado{QStringLiteral("EX009"),
                              QStringLiteral("EXTINTOR CO2 6KG"),
                              QStringLiteral("060"),
                              QStringLiteral("84241000"),
                              2.0,
                              3.0,
                              6.5,
                              QStringLiteral("PÇ"),
                              QDate(2024, 3, 5),
                              QDate(2024, 12, 31),
                              0.0,
                              100.0,
                              10.0,
                              1.5,
                              1234.5,
                              1300.0,
                              900.25,
                              35.0,
                              1215.3375,
                              900.25,
                              40.0,
                              18.0,
                              100.0,
                              QStringLiteral("CO2 EXTINGUISHER"),
                              QStringLiteral("EX"),
                              QVariant(),  // TRANSFERIDO is the register's to leave alone
                              true,
                              true,
                              5.0,
                              QStringLiteral("2100100"),
                              QStringLiteral("OFICINA"),
                              QStringLiteral("SN-1"),
                              QStringLiteral("7891234567895"),
                              true,
                              true,
                              true,
                              QStringLiteral("000"),
                              QStringLiteral("000001"),
                              QStringLiteral("02"),
                              QStringLiteral("1")};
  // Run once after the direct write and once after the save from the screen. A failed ASSERT
  // leaves only this lambda, not the test.
  const auto confere = [&] {
    db::RecordSet rs = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM MATERIAIS"));
    ASSERT_EQ(rs.count(), 1);
    // Guards the loop, which indexes esperado by column. A column added to the table fails here
    // until it gets its entry in the list.
    ASSERT_EQ(rs.fieldCount(), 40);
    rs.moveFirst();
    for (int i = 0; i < 40; ++i) {
      SCOPED_TRACE(rs.fieldName(i).toStdString());
      const QVariant v = rs.value(i);
      const QVariant& e = esperado[i];
      // An invalid QVariant in the list stands for a column that must be null, so it is tested
      // before the types are looked at.
      if (!e.isValid())
        EXPECT_TRUE(db::isNull(v));
      else if (e.typeId() == QMetaType::Double)
        EXPECT_DOUBLE_EQ(db::toDouble(v), e.toDouble());
      else if (e.typeId() == QMetaType::Bool)
        EXPECT_EQ(db::toFlag(v), e.toBool());
      else if (e.typeId() == QMetaType::QDate)
        EXPECT_EQ(db::toDate(v), e.toDate());
      else
        EXPECT_EQ(db::toText(v), e.toString());
    }
  };
  confere();

  // Shown on the screen and saved again, the row is what it was.
  abre();
  preenche(QStringLiteral("EX009"));
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("1.234,50"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("6,50"));
  EXPECT_EQ(f->m[9]->text(), QStringLiteral("40"));
  // If the box held 1.215,34 instead, the save below would store the rounded amount and the second
  // comparison would fail.
  EXPECT_EQ(f->m[12]->text(), QStringLiteral("1.215,3375"));  // more decimals than the format shows
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("05/03/2024"));
  EXPECT_EQ(f->C[0]->currentText(), QStringLiteral("PÇ"));
  EXPECT_TRUE(f->Check1->isChecked() && f->Check2->isChecked() && f->ch[0]->isChecked() && f->ch[1]->isChecked());
  EXPECT_TRUE(f->t[11]->isVisibleTo(f));  // the cost centre shows while "Baixa Automatica" is ticked
  f->salva_Click();
  confere();
  f->ch[2]->setChecked(false);
  EXPECT_FALSE(f->t[11]->isVisibleTo(f));
}

// Three fills in a row on one screen, where what one product leaves in the unit box bears on the
// next: a unit outside the list, one that differs from its entry only in case, and none at all.
TEST_F(Produto, AStoredUnitTheListLacksIsShownAndKeptAndADateThatIsNoDateIsNone) {
  produto(QStringLiteral("EX001"), QStringLiteral("AGENTE"), [](FichaProduto& p) { p.unidade = "BARRIL"; });
  produto(QStringLiteral("EX002"), QStringLiteral("ANEL"), [](FichaProduto& p) { p.unidade = "un"; });
  produto(QStringLiteral("EX003"), QStringLiteral("SEM UNIDADE"));
  // Set by SQL once the product exists, so the column is null whatever the record was saved with.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("UPDATE MATERIAIS SET [UNIDADE MEDIDA] = NULL WHERE [CODIGO DO PRODUTO] = 'EX003'"));
  abre();
  // Counted before the first fill, as the size the list must return to once BARRIL is gone.
  const int entradas = f->C[0]->count();
  preenche(QStringLiteral("EX001"));
  EXPECT_EQ(f->C[0]->currentText(), QStringLiteral("BARRIL"));
  // February 2024 ends on the 29th. The save goes through all the same and stores the date as
  // null, with no message expected.
  f->t[7]->setText(QStringLiteral("31/02/2024"));
  f->salva_Click();
  EXPECT_EQ(coluna(QStringLiteral("EX001"), QStringLiteral("UNIDADE MEDIDA")).toString(), QStringLiteral("BARRIL"));
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("EX001"), QStringLiteral("DATA ATUALIZACAO"))));
  // The next product takes an entry of the list, which loses the unit it lent.
  preenche(QStringLiteral("EX002"));
  EXPECT_EQ(f->C[0]->currentText(), QStringLiteral("Un"));
  EXPECT_EQ(f->C[0]->count(), entradas);
  // A product without a unit leaves the box as it was.
  preenche(QStringLiteral("EX003"));
  EXPECT_EQ(f->C[0]->currentText(), QStringLiteral("Un"));
}

TEST_F(Produto, ASaveTheDatabaseRefusesIsShownAndLeavesNothingHalfWritten) {
  produto(QStringLiteral("EX001"), QStringLiteral("ANTES"));
  // Must come after the product is made, which is itself a write to MATERIAIS.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MATERIAIS"));
  abre();
  preenche(QStringLiteral("EX001"));
  f->t[1]->setText(QStringLiteral("DEPOIS"));
  // Only a fragment of the error text is matched; the rest of the message is left open.
  h.dialogs().expectQuestion(QStringLiteral(" na linha 9 - "), ui::ScriptedDialogs::Contains);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna(QStringLiteral("EX001"), QStringLiteral("PRODUTO E PECAS")).toString(), QStringLiteral("ANTES"));
  // The typed description stays on the screen after the failure, so the user's change is not lost
  // though the row still holds the old one.
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("DEPOIS"));
}

// The typed text serves as a marker: a fill that cleared or overwrote the boxes would remove it.
// The audit must stay empty too, where a fill that finds its product records "Consultou ".
TEST_F(Produto, AFillWithNoCurrentRowShowsNothingAndAuditsNothing) {
  abre();
  f->t[1]->setText(QStringLiteral("FICA"));
  preenche(QStringLiteral("99999"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("FICA"));
  EXPECT_TRUE(acoes(QStringLiteral("Cadastro de Produtos -")).isEmpty());
}

}  // namespace
