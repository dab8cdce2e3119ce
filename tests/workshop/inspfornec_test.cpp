// The receiving inspection: the supplier and purchase note looked up for
// the header, the header and the component rows saved once per note,
// supplier and component, the sampling verdict, deletion of a whole
// inspection, and the two prints' selections, on both backends.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/db/sql_translator.h"
#include "records_fixture.h"
#include "support/program_tables.h"
#include "support/two_stations.h"
#include "workshop/batch_receiving_record.h"
#include "workshop/inspfornec.h"

namespace {

// The tests call the form's event methods directly instead of moving the focus. Suppliers and
// purchase notes are read from BNC, while the inspections are written to BNC6, a header in
// INSPECOES1 and its components in CONTROLE1. The helpers mirror the order of entry: nota() brings
// up a note, salvar_Click stores its header, componente() adds a row.
class Inspfornec : public testregistros::Registros {
 protected:
  workshop::inspfornec* f = nullptr;

  void SetUp() override {
    Registros::SetUp();
    // COMPRAS has to be installed before the purchase notes below can be inserted.
    testsupport::installProgramTables({{"mestre1", "COMPRAS"}});
    // Note 501 exists for two suppliers with different batches and dates, so a lookup by the note
    // number alone would pick up the wrong one. The supplier BETA has a null address, which must
    // reach the form as empty text.
    const auto& bnc = key(QStringLiteral("BNC"));
    bnc.execute(
        QStringLiteral("INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR, ENDERECO) VALUES "
                       "('00012', 'ALFA VALVULAS', 'RUA A, 1'), ('00020', 'BETA', NULL)"));
    // Note 501 from both suppliers; 502 without a batch.
    bnc.execute(QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA], FORNECEDOR, EMISSAO, "
                               "[DATA DO RECEBIMENTO]) VALUES ('L-12', '501', '00012', ?, ?), ('L-20', '501', '00020', ?, ?), "
                               "(NULL, '502', '00012', ?, NULL)"),
                {QDateTime(QDate(2024, 3, 1), QTime()), QDate(2024, 3, 5), QDateTime(QDate(2024, 2, 1), QTime()),
                 QDate(2024, 2, 2), QDateTime(QDate(2024, 4, 1), QTime())});
  }
  // The rights are granted before the form opens; without arguments the user may do everything.
  workshop::inspfornec& abre(bool gravar = true, bool alterar = true, bool excluir = true) {
    testsupport::concede(QStringLiteral("inspfornec"), testsupport::Concessao().gravar(gravar).alterar(alterar).excluir(excluir));
    f = static_cast<workshop::inspfornec*>(&h.open(QStringLiteral("inspfornec")));
    return *f;
  }
  // Changes the rights while the form is open. Writing the grant is not enough: the loaded
  // permissions must be read again for the form to see it.
  void concede(bool gravar, bool alterar, bool excluir = true) {
    testsupport::concede(QStringLiteral("inspfornec"), testsupport::Concessao().gravar(gravar).alterar(alterar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("inspfornec"));
  }
  // setText moves no focus, so the handler for leaving the box is called by hand with the same
  // index.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  // The note and supplier in hand, looked up.
  void nota(const char* numero, const char* fornecedor) {
    // The note goes in first, because leaving the supplier code in t(4) starts the lookup with
    // both values.
    f->t[0]->setText(QString::fromLatin1(numero));
    sai(4, QString::fromLatin1(fornecedor));
  }
  // Goes through a component in the order the form needs: leaving the type fills in its data,
  // leaving M(2) sets the verdict from sample and approved, and leaving the responsible in t(10)
  // stores the row. The default 10 of 10 is approved.
  void componente(int posicao, const char* responsavel, const char* amostra = "10", const char* aprovadas = "10") {
    f->c1->setCurrentIndex(posicao);
    f->c1_LostFocus();
    f->M[1]->setText(QString::fromLatin1(amostra));
    f->M[2]->setText(QString::fromLatin1(aprovadas));
    f->M2_LostFocus();
    sai(10, QString::fromUtf8(responsavel));
  }
  QStringList componentes() {
    // Sorted by supplier and then by row key, so the expected lists do not depend on how the
    // backend returns rows. The last part of a line is the verdict, 1 for approved and 0 for
    // refused.
    db::RecordSet rs =
        key(QStringLiteral("BNC6")).query(QStringLiteral("SELECT * FROM CONTROLE1 ORDER BY FORNECEDOR, [__chave]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(rs[QStringLiteral("FORNECEDOR")].text(), rs[0].text(), rs[1].text(), rs[2].text(), rs[4].text(), rs[8].text(),
                    rs[9].text(), rs[10].text(), QString::number(rs[11].toBool()));
    return l;
  }
  QString cabecalho(const char* fornecedor) {
    db::RecordSet rs =
        key(QStringLiteral("BNC6"))
            .query(QStringLiteral("SELECT * FROM INSPECOES1 WHERE [CODIGO FORNECEDOR] = ?"), {QString::fromLatin1(fornecedor)});
    // Anything but exactly one header comes back as a count, so a duplicate shows up as "2 rows"
    // and a deleted header can be checked as "0 rows".
    if (rs.count() != 1) return QStringLiteral("%1 rows").arg(rs.count());
    // The first call fills %1 to %8 in one go and the second %9 and %10. A null address is written
    // as "null", which keeps it apart from an empty one.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
        .arg(rs[0].text(), rs[1].toDate().toString(Qt::ISODate), rs[2].toDate().toString(Qt::ISODate), rs[3].text(), rs[5].text(),
             rs[7].text(), rs[8].text(), rs[9].toDate().toString(Qt::ISODate))
        .arg(rs[11].text(), rs[6].isNull() ? QStringLiteral("null") : rs[6].text());
  }
};

TEST_F(Inspfornec, TheSamplingVerdictApprovesUnderTenPercentFailed) {
  // The limit is strict: 10 with 9 approved has exactly 10 percent failed and is refused, while
  // 100 with 91 has 9 percent and passes. More approved than sampled, 11 of 10, passes as well. An
  // empty sample is refused whatever was approved, 0 or 5.
  struct Caso {
    double amostra, aprovadas;
    bool aprovado;
  } casos[] = {{10, 9, false}, {100, 91, true}, {10, 0, false}, {10, 11, true}, {0, 0, false}, {0, 5, false}, {3, 3, true}};
  for (const Caso& c : casos)
    EXPECT_EQ(workshop::aprovadonaamostra(c.amostra, c.aprovadas), c.aprovado) << c.amostra << "/" << c.aprovadas;

  // Through the boxes: empty boxes become 0 and the verdict is chosen.
  abre();
  // Approved is chosen beforehand, so the refusal after the empty boxes has to come from the
  // handler.
  f->OP[0]->setChecked(true);
  f->M[1]->setText(QString());
  f->M[2]->setText(QString());
  f->M2_LostFocus();
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("0"));
  EXPECT_TRUE(f->OP[1]->isChecked());
  f->M[1]->setText(QStringLiteral("100"));
  f->M[2]->setText(QStringLiteral("91"));
  f->M2_LostFocus();
  EXPECT_TRUE(f->OP[0]->isChecked());
}

TEST_F(Inspfornec, TheLookupFillsTheHeaderFromTheNoteOrTheSavedInspection) {
  abre();
  EXPECT_EQ(acoes(QStringLiteral("Fornecedores")), QStringList{QStringLiteral("Acessou ")});
  // The supplier is completed from 12 to 00012 and named even though the note is missing; the
  // message concerns just the note.
  h.dialogs().expectMessage(QStringLiteral("Entre o Número da Nota por Favor"));
  sai(4, QStringLiteral("12"));
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("00012"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("ALFA VALVULAS"));
  h.dialogs().expectMessage(QStringLiteral("Fornecedor Não Cadastrado!"));
  // An unknown supplier empties the code, so it cannot be saved by mistake.
  sai(4, QStringLiteral("77"));
  EXPECT_EQ(f->t[4]->text(), QString());
  f->t[0]->setText(QStringLiteral("999"));
  h.dialogs().expectMessage(QStringLiteral("Nota Não Cadastrada Por Favor va em Notas de compras e Lançe a Nota"));
  sai(4, QStringLiteral("12"));

  // Left empty, the code is picked from the suppliers' panel.
  sai(4, QString());
  EXPECT_TRUE(f->pan->isVisible());
  EXPECT_EQ(f->TABLE2->model()->rowCount(), 2);
  f->Option2->click();
  // Row 1 is the second supplier, BETA.
  linha(f->TABLE2, 1);
  // The box still holds note 999, so the lookup that follows the choice of a supplier ends in the
  // same message as before.
  h.dialogs().expectMessage(QStringLiteral("Nota Não Cadastrada Por Favor va em Notas de compras e Lançe a Nota"));
  f->TABLE2_DblClick();  // the focus goes back to the code, whose leaving looks it up
  f->t_LostFocus(4);
  EXPECT_FALSE(f->pan->isVisible());
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("00020"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("BETA"));

  // A note never inspected: the purchase note's dates and batch, today's inspection.
  nota("501", "12");
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("01/03/2024"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("05/03/2024"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("L-12"));
  // The inspection date is the fixture's current day, not a date of the note, and it may be
  // changed, as the next steps do. The receipt date in t(2) is locked, since it comes from the
  // purchase note.
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("20/05/2024"));
  EXPECT_FALSE(f->t[2]->isEnabled());
  f->t[14]->setText(QStringLiteral("10/03/2024"));
  // The name is typed in lower case and stored as JOÃO, with the accented letter raised too.
  sai(3, QStringLiteral("joão"));  // leaving the inspector saves the header
  EXPECT_EQ(cabecalho("00012"), QStringLiteral("501|2024-03-01|2024-03-05|JOÃO|ALFA VALVULAS|L-12|0|2024-03-10|1|RUA A, 1"));

  // The other supplier's note of the same number has no inspection yet.
  nota("501", "20");
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("JOÃO")) << "the box keeps what was typed";
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("L-20"));
  // BETA's null address replaces the one of the supplier shown before.
  EXPECT_EQ(f->t[6]->text(), QString());
  // A name typed but not saved, so the next lookup shows whether the stored header of 00012 takes
  // precedence over the box.
  f->t[3]->setText(QStringLiteral("ANA"));
  nota("501", "12");
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("JOÃO")) << "the saved header of this supplier";
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("10/03/2024"));

  // Without a batch the header is refused.
  f->t[14]->clear();
  nota("502", "12");
  // The note's null batch is shown as "Sem Lote", and the save treats that text as no batch at
  // all. The count of 1 below is the header stored earlier.
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("Sem Lote"));
  h.dialogs().expectMessage(QStringLiteral("Impossivel Salvar Sem Número do Lote!"));
  f->salvar_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INSPECOES1")), 1);
}

TEST_F(Inspfornec, TheHeaderIsStoredOnceAndThenRewrittenWithTheRights) {
  // A header of another note and supplier stands in the table from the start, so the form must
  // tell a first save of its own note from a rewrite by the key and not by the table being empty.
  workshop::InspecaoRecebimento outra;
  outra.notafiscal = QStringLiteral("900");
  outra.codigofornecedor = QStringLiteral("00099");
  outra.lote = QStringLiteral("L");
  ASSERT_TRUE(workshop::gravainspecao(key(QStringLiteral("BNC6")), outra, true, true).gravado);
  // The user may alter but not save, and the first save of a header asks for the save right, so it
  // is refused.
  abre(false, true);
  nota("501", "12");
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->salvar_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM INSPECOES1")), 1) << "only the other note's";
  // The rights are now the other way round: the first save passes, and the second, with the header
  // present, is refused for want of the alter right.
  concede(true, false);
  f->salvar_Click();
  EXPECT_TRUE(cabecalho("00012").endsWith(QStringLiteral("|1|RUA A, 1")));
  f->t[3]->setText(QStringLiteral("BIA"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->salvar_Click();
  concede(true, true);
  // The refused click left BIA in the box, so the same click with both rights stores it into the
  // existing row.
  f->salvar_Click();
  EXPECT_EQ(cabecalho("00012"), QStringLiteral("501|2024-03-01|2024-03-05|BIA|ALFA VALVULAS|L-12|0|2024-05-20|2|RUA A, 1"));

  // The checks run in the order batch, note, supplier, and the first that fails gives the message:
  // the second case lacks both note and supplier and reports the note. Both rights are passed, so
  // none of the refusals comes from them.
  for (const auto& [lote, nota_, fornecedor, mensagem] :
       {std::tuple{"", "501", "00012", "Impossivel Salvar Sem Número do Lote!"},
        std::tuple{"L", "", "", "Impossivel Salvar Sem Número da Nota!"},
        std::tuple{"L", "501", "", "Impossivel Salvar Sem Número do fornecedor!"}}) {
    workshop::InspecaoRecebimento i;
    i.lote = QString::fromLatin1(lote);
    i.notafiscal = QString::fromLatin1(nota_);
    i.codigofornecedor = QString::fromLatin1(fornecedor);
    EXPECT_EQ(workshop::gravainspecao(key(QStringLiteral("BNC6")), i, true, true).mensagem, QString::fromUtf8(mensagem));
  }
}

// The header the form loaded writes only what its user changed: another
// station's change to other fields is kept without a question; the same
// field changed both ways is asked about, and No shows it as stored.
TEST_F(Inspfornec, ASaveWritesOnlyWhatItsUserChangedOfTheHeaderItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC6")).execute(QString::fromUtf8(sql)); });
  };
  abre();
  nota("501", "12");
  sai(3, QStringLiteral("JOAO"));
  ASSERT_EQ(cabecalho("00012"), QStringLiteral("501|2024-03-01|2024-03-05|JOAO|ALFA VALVULAS|L-12|0|2024-05-20|1|RUA A, 1"));
  // Looked up again so that the form holds the header as stored; this is the state later changes
  // are compared with.
  nota("501", "12");

  outraestacao("UPDATE INSPECOES1 SET ENDERECO = 'RUA B, 2'");
  // The user touches one number while the other station changed the address. The form still shows
  // RUA A, 1, and the save must not write that back.
  f->M[0]->setText(QStringLiteral("40"));
  f->salvar_Click();
  EXPECT_EQ(cabecalho("00012"), QStringLiteral("501|2024-03-01|2024-03-05|JOAO|ALFA VALVULAS|L-12|40|2024-05-20|1|RUA B, 2"));

  outraestacao("UPDATE INSPECOES1 SET RESPONSAVEL = 'ANA'");
  // The inspector now differs on both sides, ANA in the table and BIA in the box, so the save
  // asks. After No, BIA is dropped, and the form also catches up with the address changed earlier.
  f->t[3]->setText(QStringLiteral("BIA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Responsável."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salvar_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cabecalho("00012"), QStringLiteral("501|2024-03-01|2024-03-05|ANA|ALFA VALVULAS|L-12|40|2024-05-20|1|RUA B, 2"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("ANA"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("RUA B, 2"));
}

TEST_F(Inspfornec, AComponentIsOneRowPerNoteSupplierAndType) {
  abre();
  nota("501", "12");
  f->salvar_Click();
  EXPECT_EQ(f->c1->count(), 12);
  EXPECT_EQ(f->c->count(), 10);
  // 9 of 10 approved is refused by the verdict. After the row is stored, the entry returns to its
  // starting values, with the approved option chosen again.
  componente(7, "rui", "10", "9");
  EXPECT_EQ(f->c1->currentIndex(), 0) << "the entry is reset";
  EXPECT_TRUE(f->ch[0]->isChecked() && f->ch[1]->isChecked() && f->OP[0]->isChecked());
  EXPECT_EQ(f->M[1]->text(), QStringLiteral("0"));
  // 91 of 100 passes, so the row of the same type changes from refused to approved instead of
  // getting a twin. The expected list below has it once, with EVA.
  componente(7, "eva", "100", "91");  // the same type again: the row is rewritten
  componente(8, "eva");
  // Free text is accepted but cut on leaving to 15 characters, which ends it at "159-189 bar mui".
  f->c->setEditText(QStringLiteral("159-189 bar muito alto"));
  f->c_LostFocus();
  EXPECT_EQ(f->c->currentText(), QStringLiteral("159-189 bar mui"));
  nota("501", "20");
  componente(1, "ivo", "10", "9");
  EXPECT_EQ(componentes(),
            (QStringList{"00012|501|Válvula de Alívio|16-17|0|EVA|100|91|1", "00012|501|Mangueira de Alta Pressão||0|EVA|10|10|1",
                         "00020|501|Manômetro|10,5|0|IVO|10|9|0"}));
  // The list shows the one component of the supplier in hand, although the table holds three for
  // note 501.
  EXPECT_EQ(f->DBGrid2->model()->rowCount(), 1);

  // Without the alter right a stored type is refused, a new one needs the save right.
  concede(false, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  // Type 1 is already stored for this supplier, so the alter right is the one missing; type 2
  // below would be new and lacks the save right.
  componente(1, "zé");
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  componente(2, "zé");
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("ZÉ")) << "the entry keeps its values";
  EXPECT_EQ(componentes().size(), 3);
  concede(true, true);
  h.dialogs().expectMessage(QStringLiteral("Entre o Nome do responsavel!"));
  // Without a responsible the row is not stored, even with both rights.
  sai(10, QString());
  EXPECT_EQ(componentes().size(), 3);
}

TEST_F(Inspfornec, DeletingAnInspectionTakesItsComponentsAndSparesTheOtherSupplier) {
  abre(true, true, false);
  // Both suppliers get the same note and the same two types. 12 comes last, so its inspection is
  // the one in hand for the deletions that follow.
  for (const char* fornecedor : {"20", "12"}) {
    nota("501", fornecedor);
    f->salvar_Click();
    componente(1, "rui");
    componente(2, "rui");
  }
  // Without the right, neither the button nor a click on the list gets as far as a question.
  h.dialogs().expectMessage(QStringLiteral("Vc não tem autorização para Excluir!"));
  f->excluir_Click();
  h.dialogs().expectMessage(QStringLiteral("Vc não tem autorização para Excluir!"));
  linha(f->DBGrid2, 0);
  f->DBGrid2_Click();
  concede(true, true, true);
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão?")).answer(ui::vbYes);
  // Deleting a whole inspection takes two confirmations, and No to the second one leaves all four
  // component rows.
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->excluir_Click();
  EXPECT_EQ(componentes().size(), 4);

  // One component row by a click on the list.
  linha(f->DBGrid2, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  f->DBGrid2_Click();
  EXPECT_EQ(componentes().size(), 3);

  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->excluir_Click();
  // The remaining rows have the same note number but belong to 00020, so the deletion must go by
  // note and supplier together.
  EXPECT_EQ(componentes(), (QStringList{"00020|501|Manômetro|10,5|0|RUI|10|10|1",
                                        "00020|501|Válvula de descarga de Baixa Pressão|28,0|0|RUI|10|10|1"}));
  EXPECT_EQ(cabecalho("00012"), QStringLiteral("0 rows"));
  EXPECT_EQ(f->t[0]->text(), QString());
  // The single component deleted from the list leaves no audit row; the whole inspection does.
  EXPECT_EQ(acoes(QStringLiteral("Fornecedores")), (QStringList{"Acessou ", "Excluiu : 501, "}));

  // The components' deletion fails: the header stays and nothing is recorded.
  database().executeNative(
      QStringLiteral("DROP TABLE %1.%2")
          .arg(db::quoteIdentifier(QStringLiteral("mestre5")), db::quoteIdentifier(QStringLiteral("CONTROLE1"))));
  // Cached statements still refer to the dropped table.
  database().clearStatementCache();
  // Filled in directly, because a lookup would also want to read the table that is gone.
  f->t[0]->setText(QStringLiteral("501"));
  f->t[4]->setText(QStringLiteral("00020"));
  h.dialogs().expectQuestion(QStringLiteral("Confirma a Exclusão?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral(" na linha 6 "), ui::ScriptedDialogs::Contains);
  f->excluir_Click();
  // The header survives the failure, so an inspection cannot lose it while its components remain,
  // and the audit still has its two earlier rows.
  EXPECT_EQ(cabecalho("00020").left(4), QStringLiteral("501|"));
  EXPECT_EQ(acoes(QStringLiteral("Fornecedores")).size(), 2);
}

TEST_F(Inspfornec, ThePrintsSelectOneNoteByItsReceiptOrAPeriod) {
  // The end runs to 23:59 of the last day, so a receipt on 31 March with a time of day is still
  // inside. The second formula doubles the apostrophe of O'1, which would otherwise end the text
  // early.
  EXPECT_EQ(workshop::formulaperiodoinspecao(QDate(2024, 3, 1), QDate(2024, 3, 31)),
            QStringLiteral("{INSPECOES1.DATA ENTRADA} in datetime(2024,03,01,00,00,00) to datetime (2024,03,31,23,59,00)"));
  EXPECT_EQ(workshop::formulainspecao(QStringLiteral("O'1"), QDate(2024, 3, 5)),
            QStringLiteral("{INSPECOES1.NOTA FISCAL} = 'O''1' and {INSPECOES1.DATA ENTRADA} = CDate (2024,03,05)"));

  const auto& bnc6 = key(QStringLiteral("BNC6"));
  // Two notes lie on the first and last day of the period and two on the days just outside it, 29
  // February and 1 April, so an error of one day at either end shows.
  const struct {
    const char* nota;
    QDate entrada;
  } notas[] = {
      {"N-FEV", QDate(2024, 2, 29)}, {"N-MAR1", QDate(2024, 3, 1)}, {"O'1", QDate(2024, 3, 31)}, {"N-ABR", QDate(2024, 4, 1)}};
  for (const auto& n : notas) {
    workshop::InspecaoRecebimento i;
    i.notafiscal = QString::fromLatin1(n.nota);
    i.dataentrada = n.entrada;
    i.lote = QStringLiteral("L");
    i.codigofornecedor = QStringLiteral("00012");
    ASSERT_TRUE(workshop::gravainspecao(bnc6, i, true, true).gravado);
  }
  abre();
  // The answer for the period has to be ready before porper_Click asks for it.
  periodo("01/03/2024", "31/03/2024");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->porper_Click();
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("ensareceb"));
  QString pdf = impresso();
  EXPECT_TRUE(pdf.contains(QStringLiteral("N-MAR1")) && pdf.contains(QStringLiteral("O'1"))) << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("N-FEV")) || pdf.contains(QStringLiteral("N-ABR")));
  cancelaperiodo();
  // Emptied so that the name left by the first print cannot be taken for one set by the cancelled
  // request.
  common::relatorio().nomerelatorio.clear();
  f->porper_Click();
  EXPECT_EQ(common::relatorio().nomerelatorio, QString()) << "a cancelled period prints nothing";

  // One note by its receipt date; without one the print says so.
  common::relatorio().formula1 = QStringLiteral("x=1");
  f->t[0]->setText(QStringLiteral("O'1"));
  f->t[2]->setText(QString());
  h.dialogs().expectMessage(QStringLiteral("Nota sem Data de Entrada, Impossivel Imprimir!"));
  f->imprimir_Click();
  EXPECT_EQ(common::relatorio().formula1, QString()) << "the request is cleared first";
  // The receipt date is part of the selection, so the text must match the stored 31 March for the
  // note to be found.
  f->t[2]->setText(QStringLiteral("31/03/2024"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir_Click();
  pdf = impresso();
  EXPECT_TRUE(pdf.contains(QStringLiteral("O'1")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("N-MAR1")));
}

}  // namespace
