// The cylinder grid of "Lançar P1": the row under the cursor loaded back
// into the fields, and its deletion with the right to delete.

#include <QComboBox>

#include "ident1_panels_fixture.h"
#include "platform/ui/widgets/data_grid.h"

namespace {

using ident1teste::Ident1Test;
using ident1teste::kOrdem;

class GradeP1 : public Ident1Test {
 protected:
  void SetUp() override {
    Ident1Test::SetUp();
    ordemnomeada(kOrdem);
    bnc4().execute(
        QStringLiteral(
            "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [MES/ANO FABRICACAO], "
            "[MES/ANO ULTIMO TESTE], [MARCA/FABRICANTE], TIPO, [CAPACIDADE NORMAL], [TESTADO A PRESS DE], [NUMERO DO SELO], "
            "[PROXIMA INSP/REC], [PROXIMO TESTE], [V EXTERNA], [INSPEÇAO], RECARGA, TESTE, APROVADO, [TROCA DE AGENTE], "
            "[ULTIMA VISTORIADORA], [ULTIMA RECARGA], PRODUCAO) VALUES (?, '10025', 'C7', '03/2015', '2019', 'KIDDE', 'CO2', 6, "
            "'250', 'S-1', '05/2025', '2029', TRUE, FALSE, TRUE, FALSE, TRUE, NULL, 'ABC', 'XY', TRUE)"),
        {kOrdem});
    cilindro(QStringLiteral("C7"), QStringLiteral("10006"));  // a second row of the same number
    cilindro(QStringLiteral("C8"));
    f->dt[1]->refresh();
    f->table1->setDataSource(f->dt[1]);
    f->dt[1]->recordset().moveFirst();
  }
};

// Nulls give empty boxes, "0" in the masked ones and unticked boxes.
TEST_F(GradeP1, TheRowIsLoadedBackIntoTheFields) {
  f->M[7]->setText(QStringLiteral("9"));
  f->ch[13]->setChecked(true);
  f->reprovadodeformacao = true;
  direitos(true, false);
  f->Table1_DblClick();
  EXPECT_FALSE(f->reprovadodeformacao.has_value());
  EXPECT_EQ(f->C[3]->currentText(), QStringLiteral("10025"));
  const std::pair<int, const char*> caixas[] = {{1, "C7"},   {3, "03/2015"}, {4, "2019"},  {5, "KIDDE"}, {6, "CO2"}, {7, "6"},
                                                {10, "S-1"}, {9, "05/2025"}, {12, "2029"}, {8, "ABC"},   {13, "XY"}};
  for (const auto& [i, texto] : caixas) EXPECT_EQ(f->T[i]->text(), QString::fromLatin1(texto)) << i;
  for (int i : {0, 5, 7, 8, 9}) EXPECT_EQ(f->M[i]->text(), QStringLiteral("0")) << i;
  EXPECT_EQ(f->M[6]->text(), QStringLiteral("250"));
  EXPECT_TRUE(f->ch[0]->isChecked());
  EXPECT_FALSE(f->ch[1]->isChecked());
  EXPECT_TRUE(f->ch[9]->isChecked());
  EXPECT_FALSE(f->ch[10]->isChecked());
  EXPECT_FALSE(f->ch[13]->isChecked());
  EXPECT_TRUE(f->OP[0]->isChecked());
  EXPECT_EQ(linhas(bnc4(), QStringLiteral("NOVA HIDRO")), 3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// No keeps everything; Yes deletes every row of the order with that
// cylinder number, and the grid drops them.
TEST_F(GradeP1, YesDeletesTheCylindersRows) {
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir..: C7 CO2 6")).answer(ui::vbNo);
  f->Table1_DblClick();
  EXPECT_EQ(linhas(bnc4(), QStringLiteral("NOVA HIDRO")), 3);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir..: C7 CO2 6")).answer(ui::vbYes);
  f->Table1_DblClick();
  EXPECT_EQ(linhas(bnc4(), QStringLiteral("NOVA HIDRO")), 1);
  EXPECT_EQ(f->dt[1]->recordset().count(), 1);
  EXPECT_EQ(f->T[1]->text(), QStringLiteral("C7"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A row without a cylinder number, or no row at all, does nothing.
TEST_F(GradeP1, ARowWithoutNumberDoesNothing) {
  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
  f->dt[1]->refresh();
  f->T[1]->setText(QStringLiteral("KEEP"));
  f->Table1_DblClick();
  cilindro(QString());
  f->dt[1]->refresh();
  f->dt[1]->recordset().moveFirst();
  f->Table1_DblClick();
  EXPECT_EQ(f->T[1]->text(), QStringLiteral("KEEP"));
  EXPECT_EQ(linhas(bnc4(), QStringLiteral("NOVA HIDRO")), 1);
}

}  // namespace
