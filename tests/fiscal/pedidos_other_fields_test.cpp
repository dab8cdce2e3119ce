// The note's other fields: instalment day counts and due dates, the
// operation nature, the referenced note, the dates, the carrier and the lot.

#include <QGroupBox>

#include "common/menu_path.h"
#include "pedidos_fixture.h"

namespace testpedidos {
namespace {

using Outros = Nota;

// A day count and its due date are a pair of boxes: leaving one rewrites the other, counted from
// the emission date in t(1). The count is whole days, so 10/01/2024 plus "30" or "30,5" both give
// 09/02/2024, and 05/01/2024 counts back as -5. Zero, empty or non-numeric counts blank the date.
TEST_F(Outros, DayCountsAndDueDatesFollowEachOtherFromTheEmissionDate) {
  f->escreve(1, QStringLiteral("10/01/2024"));
  struct Caso {
    int campo;
    const char* texto;
    int outro;
    const char* fica;
  } casos[] = {{12, "30", 70, "09/02/2024"},
               {12, "30,5", 70, "09/02/2024"},
               {9, "0", 72, ""},
               {9, "", 72, ""},
               {69, "abc", 79, ""},
               {71, "10/01/2024", 7, "0"},
               {71, "05/01/2024", 7, "-5"},
               {72, "20/01/2024", 9, "10"},
               {74, "20012024", 64, "10"},
               {75, "1", 65, "0"}};
  for (const Caso& c : casos) {
    // The counterpart starts as "antes" so that an expected blank proves the rule wrote it, not
    // that the box was empty already.
    f->escreve(c.outro, QStringLiteral("antes"));
    sai(c.campo, QString::fromLatin1(c.texto));
    EXPECT_EQ(f->texto(c.outro), QString::fromLatin1(c.fica)) << c.campo << " " << c.texto;
  }
  // The case typed "20012024" without separators; the box left is reshaped too, besides its
  // counterpart being counted.
  EXPECT_EQ(f->texto(74), QStringLiteral("20/01/2024"));
  // Check is still unticked here, so ten exits with changed dates have started no recount.
  EXPECT_TRUE(iniciadas.isEmpty());

  // A recount follows when it is automatic; an emission date that is no
  // date is told and leaves the due date as it was.
  f->Check->setChecked(true);
  f->escreve(1, QString());
  f->escreve(70, QStringLiteral("01/01/2024"));
  // With t(1) blank the sum has no date to start from and raises the type mismatch. The recount
  // still starts afterwards, so the error does not end the exit rule.
  h.dialogs().expectQuestion(QStringLiteral("Erro em Lost na linha 0 13 - Tipos incompatíveis"));
  sai(12, QStringLiteral("30"));
  EXPECT_EQ(f->texto(70), QStringLiteral("01/01/2024"));
  EXPECT_EQ(iniciadas, QStringList{"Recalcular"});
}

// Leaving t(13) looks the code up, fills the description, copies the nature's flags into the
// form's state and, when the nature is not taxable, zeroes the rate and the item rows of the note
// in t(11).
TEST_F(Outros, TheNatureTicksTheImportAndANonTaxableOneZeroesTheItemsTax) {
  bnc().execute(
      QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL, [LANCAR CONTAS], ENTRADA) VALUES "
                     "('5102', 'VENDA', FALSE, TRUE, FALSE), ('3102', 'COMPRA EXTERIOR', TRUE, FALSE, TRUE)"));
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  // Two rows should change and two should not: the row of type 1 and the row of note 8 are there
  // to show that the update is limited by type and by note.
  bnc1.execute(
      QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, IMPOSTO, cfop) VALUES "
                     "('7', 3, 12.5, ''), ('7', 3, 3, '6102'), ('7', 1, 4, ''), ('8', 3, 5, '')"));
  f->escreve(11, QStringLiteral("7"));
  // A rate other than zero beforehand, so the zero checked below can only come from the nature.
  f->estado.aliquotas.aliquotaicms = 18;
  sai(13, QStringLiteral("5102"));
  EXPECT_EQ(f->texto(29), QStringLiteral("VENDA"));
  // Index 0 holds TRIBUTAVEL and index 1 holds LANCAR CONTAS, as the opposite values stored for
  // 5102 show.
  EXPECT_FALSE(f->estado.flagsnatureza[0]);
  EXPECT_TRUE(f->estado.flagsnatureza[1]);
  EXPECT_DOUBLE_EQ(f->estado.aliquotas.aliquotaicms, 0);
  EXPECT_FALSE(f->Check4->isChecked());
  db::RecordSet rs =
      bnc1.query(QStringLiteral("SELECT [NUMERO NOTA], TIPO, IMPOSTO, cfop FROM [MOVIMENTO VENDAS NOTAS] "
                                "ORDER BY [NUMERO NOTA], TIPO, cfop"));
  QStringList linhas;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    linhas << QStringLiteral("%1 %2 %3 %4").arg(rs[0].text(), rs[1].text()).arg(rs[2].toDouble()).arg(rs[3].text());
  // The tax goes to 0 on both rows of note 7 with type 3, but only the blank cfop takes 5102; the
  // row that had 6102 keeps it. A choice in the nature panel's grid differs there: it overwrites
  // both.
  EXPECT_EQ(linhas, (QStringList{"7 1 4 ", "7 3 0 5102", "7 3 0 6102", "8 3 5 "}));
  EXPECT_EQ(iniciadas, RecontaNfe);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(10)"));

  sai(13, QStringLiteral("3102"));
  EXPECT_TRUE(f->Check4->isChecked());
  EXPECT_TRUE(f->estado.naturezaentrada);

  // Empty, the picker opens and the rule ends before the tail.
  f->close();
  abre(3);
  sai(13, QString());
  EXPECT_TRUE(f->PANNATURA->isVisible());
  // Only the picker's own entry is recorded; the recount seen after a valid code must be absent.
  EXPECT_EQ(iniciadas, QStringList{"table1"});

  // Over a company without natures, the picker says where they are registered.
  f->close();
  bnc().execute(QStringLiteral("DELETE FROM NATUREZAS"));
  abre(3);
  h.dialogs().expectMessage(
      QStringLiteral("Nenhuma natureza de operação cadastrada.\rOnde fica: menu Arquivos > Cadastros > Naturezas de Operação"));
  sai(13, QString());
  // Confirms that the message really came up; the panel being visible would not show that.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->PANNATURA->isVisible());
}

TEST_F(Outros, TheReferencedNoteIsTheCompanysTransmittedOne) {
  // More than one company, so that the note's cnpj counts in the search.
  common::empresa().numeroempresas = 2;
  bnc().execute(
      QStringLiteral("INSERT INTO NFCE ([NUMERO DA NOTA], status, cnpj, chaveacesso) VALUES "
                     "('1', TRUE, '11.111.111/0001-11', 'CHAVE1'), ('2', TRUE, '11.111.111/0001-11', NULL), "
                     "('3', TRUE, '22.222.222/0001-22', 'CHAVE3')"));
  const struct {
    const char* numero;
    const char* mensagem;
    const char* chave;
  } casos[] = {{"1", nullptr, "CHAVE1"},
               {"2", "Nota Fiscal Ainda não foi transmitida!!", ""},
               {"3", "Nota Fiscal não existe!! digite corretamente por favor", "ANTES"}};
  for (const auto& c : casos) {
    // "ANTES" tells two refusals apart: a note found without a key blanks t(61), while a note of
    // another cnpj leaves it as it was.
    f->escreve(61, QStringLiteral("ANTES"));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    sai(41, QString::fromLatin1(c.numero));
    EXPECT_EQ(f->texto(61), QString::fromLatin1(c.chave)) << c.numero;
  }
  f->close();
  abre(1);
  f->escreve(61, QStringLiteral("X"));
  sai(41, QStringLiteral("1"));
  // On a form opened with 1, the number that found CHAVE1 before ends with both boxes blank and no
  // message expected.
  EXPECT_EQ(f->texto(41) + f->texto(61), QString());
}

// Six digits are read as day, month and two-digit year, where 03 becomes 2003 and 45 becomes 1945.
// Five digits blank the box silently. Field 3 does not stay blank: it returns to 15/03/2024, with
// a message only when something unreadable was typed.
TEST_F(Outros, DatesAreShapedCarriersPaddedAndLotsChecked) {
  const struct {
    int campo;
    const char* texto;
    const char* fica;
    bool mensagem;
  } datas[] = {{15, "010203", "01/02/2003", false},   {35, "010245", "01/02/1945", false}, {38, "01029", "", false},
               {3, "31/02/2020", "15/03/2024", true}, {3, "", "15/03/2024", false},        {3, "020320", "02/03/2020", false}};
  for (const auto& d : datas) {
    if (d.mensagem) h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
    sai(d.campo, QString::fromLatin1(d.texto));
    EXPECT_EQ(f->texto(d.campo), QString::fromLatin1(d.fica)) << d.campo << " " << d.texto;
  }
  // With a note loaded the guard before it stands aside.
  f->estado.notacarregada = true;
  h.dialogs().expectMessage(QStringLiteral("Data Invalida!!"));
  sai(1, QStringLiteral("31/02/2024"));
  // Unlike field 3, the emission date keeps the bad text and takes the focus back for correction.
  EXPECT_EQ(f->texto(1), QStringLiteral("31/02/2024"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  // Puts a valid date back before the carrier and lot checks run on the same form.
  f->escreve(1, QStringLiteral("15/03/2024"));

  bnc().execute(QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES ('00007', 'RODO')"));
  // The code is padded with zeros to five places before the lookup, so "7" finds '00007'; the name
  // goes to the label l[10].
  sai(6, QStringLiteral("7"));
  EXPECT_EQ(f->texto(6), QStringLiteral("00007"));
  EXPECT_EQ(f->l[10]->text(), QStringLiteral("RODO"));
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado!\rOnde fica: menu Arquivos > Cadastros > Transportadora"));
  sai(6, QStringLiteral("8"));
  EXPECT_EQ(f->texto(6), QString());

  // L1 has 5 units on its earliest row and 50 on a later one. Quantity 6 is refused, so the
  // earliest row alone decides.
  bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                               "VALUES ('L1', 'EX001', 5, ?), ('L1', 'EX001', 50, ?)"),
                {QDateTime(QDate(2024, 1, 1), QTime()), QDateTime(QDate(2024, 2, 1), QTime())});
  f->escreve(10, QStringLiteral("EX001"));
  const struct {
    const char* quantidade;
    const char* lote;
    const char* mensagem;
  } lotes[] = {{"5", "L1", nullptr},
               {"6", "L1", "Não Tem Quantidade suficiente Neste lote!\rEste Lote Possui 5 Unidades!"},
               {"1", "L2", "Lote Não Cadastadro!"},
               {"", "L1", "Não Tem Quantidade suficiente Neste lote!\rEste Lote Possui 5 Unidades!"}};
  for (const auto& l : lotes) {
    f->m[6]->setText(QString::fromLatin1(l.quantidade));
    // An empty quantity raises the type mismatch first and is then refused like one that is too
    // large, so two dialogs are expected, in this order.
    if (!*l.quantidade) h.dialogs().expectQuestion(QStringLiteral("Erro em Lost na linha 0 13 - Tipos incompatíveis"));
    if (l.mensagem) h.dialogs().expectMessage(QString::fromUtf8(l.mensagem));
    sai(20, QString::fromLatin1(l.lote));
    EXPECT_EQ(f->texto(20), l.mensagem ? QString() : QString::fromLatin1(l.lote)) << l.quantidade << l.lote;
  }
}

}  // namespace
}  // namespace testpedidos
