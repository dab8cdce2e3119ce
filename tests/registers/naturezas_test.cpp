// The natures of operation and the tax situations: the look-up by code,
// the saves and what tells rows apart, the deletions and their rights.

#include "registers/naturezas.h"

#include <QCheckBox>
#include <QLineEdit>

#include "classification_refusals.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/list_row_record.h"
#include "registers/nature_record.h"
#include "services_fixture.h"
#include "support/holding_station.h"
#include "support/two_stations.h"

namespace {

class Naturezas : public testservicos::Servicos {
 protected:
  registers::naturezas* f = nullptr;

  void SetUp() override {
    Servicos::SetUp();
    auto& bnc = key(QStringLiteral("BNC"));
    registers::gravanatureza(
        bnc, {QStringLiteral("5102"), QStringLiteral("VENDA"), true, true, false, QStringLiteral("OBS A"), QString()});
    bnc.execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL) VALUES ('5933', 'SERVICO', NULL)"));
    registers::gravasituacao(bnc,
                             {QStringLiteral("000"), QStringLiteral("TRIB"), QStringLiteral("TRIBUTADA"), QStringLiteral("18")});
    direitos("naturezas", true, true);
    f = static_cast<registers::naturezas*>(&h.open(QStringLiteral("naturezas")));
  }
  QStringList naturezas() {
    db::RecordSet rs = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM NATUREZAS ORDER BY NATUREZA, DESCRICAO"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1/%2/%3%4%5/%6")
               .arg(rs[0].text(), rs[1].text(), rs[2].toBool() ? "T" : "-", rs[3].toBool() ? "C" : "-",
                    rs[4].toBool() ? "E" : "-", rs[5].text());
    return l;
  }
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
};

// The code box as wide as a code of 12 characters, the description as wide
// as a long nature's text: the description is not cut beside the code.
TEST_F(Naturezas, TheCodeBoxIsAsWideAsItsCodeAndTheDescriptionShowsWhole) {
  h.settle();
  f->resize(900, 640);
  h.settle();
  EXPECT_LE(f->t[0]->width(), ui::boxWidthForChars(*f->t[0], 12));
  EXPECT_GE(f->t[0]->width(), ui::boxWidthForChars(*f->t[0], 4));
  EXPECT_GE(f->t[1]->width(), ui::boxWidthForText(*f->t[1], QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS")));
}

TEST_F(Naturezas, ACodeLoadsItsFirstNatureAndSavesTellNaturesApartByCodeAndDescription) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Naturezas de Operação"));
  EXPECT_EQ(coluna(f->DbGrid1, QStringLiteral("TRIBUTAVEL")), (QStringList{"Sim", ""}));
  f->ch[2]->setChecked(true);
  sai(0, QStringLiteral("5933"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("SERVICO"));
  EXPECT_TRUE(f->ch[2]->isChecked());  // a null switch leaves its box
  sai(0, QStringLiteral("5102"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("OBS A"));
  EXPECT_TRUE(f->ch[0]->isChecked());
  sai(0, QStringLiteral("9999"));  // no such nature: the boxes stay
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("VENDA"));

  // Same code, other description: a second row; same pair, not loaded:
  // overwritten when asked.
  sai(0, QStringLiteral("5102"));
  sai(1, QStringLiteral("venda de mercadoria"));
  f->Command1_Click();
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_TRUE(f->ch[0]->isChecked());  // the switches stay for the next
  f->t[0]->setText(QStringLiteral("5102"));
  f->t[1]->setText(QStringLiteral("VENDA"));
  f->ch[1]->setChecked(false);
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->Command1_Click();
  f->t[1]->setText(QStringLiteral("SO DESCRICAO"));
  f->Command1_Click();
  f->Command1_Click();  // both boxes empty now: nothing
  EXPECT_EQ(naturezas(),
            (QStringList{"/SO DESCRICAO/T--/", "5102/VENDA/T--/", "5102/VENDA DE MERCADORIA/TC-/OBS A", "5933/SERVICO/---/"}));

  direitos("naturezas", false, true);
  f->t[0]->setText(QStringLiteral("1102"));
  f->Command1_Click();  // no save right: nothing, silently
  EXPECT_EQ(naturezas().size(), 4);
}

// A nature the register looked up writes only what its user changed:
// another station's change to another field is kept without a question, a
// null switch left as it was stays null; the same field changed both ways
// is asked about, and No shows it as stored.
TEST_F(Naturezas, ASaveWritesOnlyWhatItsUserChangedOfTheNatureItLoaded) {
  auto& bnc = key(QStringLiteral("BNC"));
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc.execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome, const char* codigo) {
    return bnc.scalar(QStringLiteral("SELECT [%1] FROM NATUREZAS WHERE NATUREZA = ?").arg(QString::fromUtf8(nome)),
                      {QString::fromLatin1(codigo)});
  };
  sai(0, QStringLiteral("5102"));
  outraestacao("UPDATE NATUREZAS SET [OBSERVAÇÕES 2] = 'OUTRA' WHERE NATUREZA = '5102'");
  f->t[5]->setText(QStringLiteral("OBS B"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("OBSERVAÇÕES 1", "5102").toString(), QStringLiteral("OBS B"));
  EXPECT_EQ(coluna("OBSERVAÇÕES 2", "5102").toString(), QStringLiteral("OUTRA"));

  f->ch[0]->setChecked(true);
  sai(0, QStringLiteral("5933"));
  f->t[5]->setText(QStringLiteral("NOTA"));
  f->Command1_Click();
  EXPECT_EQ(coluna("OBSERVAÇÕES 1", "5933").toString(), QStringLiteral("NOTA"));
  EXPECT_TRUE(db::isNull(coluna("TRIBUTAVEL", "5933")));

  sai(0, QStringLiteral("5102"));
  outraestacao("UPDATE NATUREZAS SET [OBSERVAÇÕES 1] = 'X' WHERE NATUREZA = '5102'");
  f->t[5]->setText(QStringLiteral("Y"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: OBSERVAÇÕES 1."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("OBSERVAÇÕES 1", "5102").toString(), QStringLiteral("X"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("X"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("OUTRA"));
}

TEST_F(Naturezas, ADoubleClickedNatureIsDeletedAfterTwoYesesAndOnlyWithTheRight) {
  direitos("naturezas", true, false);
  linha(f->DbGrid1, 0);
  f->DbGrid1_DblClick();  // nothing at all, not even shown
  EXPECT_EQ(f->t[0]->text(), QString());

  direitos("naturezas", true, true);
  f->ch[0]->setChecked(true);
  linha(f->DbGrid1, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir esta natureza de operação?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->DbGrid1_DblClick();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("SERVICO"));
  EXPECT_FALSE(f->ch[0]->isChecked());  // a null switch shows unticked
  linha(f->DbGrid1, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir esta natureza de operação?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DbGrid1_DblClick();
  EXPECT_EQ(naturezas(), (QStringList{"5102/VENDA/TC-/OBS A"}));
  EXPECT_EQ(acoes(f->windowTitle()), (QStringList{"Acessou ", "Excluiu : 5933, "}));
}

TEST_F(Naturezas, ARowDeletedFromItsListGoesAloneWithItsAuditRowOrNeither) {
  auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL) VALUES ('5933', 'SERVICO ISENTO', NULL)"));
  const QString legenda = QStringLiteral("Lista de teste");
  db::RecordSet rs;
  rs.open(bnc, QStringLiteral("SELECT * FROM NATUREZAS WHERE NATUREZA = ? ORDER BY DESCRICAO DESC"), {QStringLiteral("5933")});
  registers::excluilinhadalista(bnc, rs, registers::excluiu(QStringLiteral("ANA"), QStringLiteral("5933"), legenda));
  EXPECT_EQ(naturezas(), (QStringList{"5102/VENDA/TC-/OBS A", "5933/SERVICO/---/"}));  // the other of its code stays
  EXPECT_EQ(acoes(legenda), (QStringList{"Excluiu : 5933, "}));

  // Gone meanwhile: refused, and no audit row tells of a deletion.
  ASSERT_EQ(rs.count(), 1);
  bnc.execute(QStringLiteral("DELETE FROM NATUREZAS WHERE NATUREZA = '5933'"));
  try {
    registers::excluilinhadalista(bnc, rs, registers::excluiu(QStringLiteral("ANA"), QStringLiteral("5933"), legenda));
    ADD_FAILURE() << "a row no longer stored was deleted";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::RowChanged);
  }
  EXPECT_EQ(acoes(legenda), (QStringList{"Excluiu : 5933, "}));
}

TEST_F(Naturezas, TaxSituationsAreOverwrittenByCodeAndShownEvenWithoutTheDeleteRight) {
  struct Tecla {
    const char* texto;
    int tecla;
    int fica;
  };
  for (const Tecla& c : {Tecla{"", '.', 0}, Tecla{"1,5", ',', 0}, Tecla{"1", ',', ','}, Tecla{"1", 'x', 'x'}}) {
    f->M->setText(QString::fromLatin1(c.texto));
    int k = c.tecla;
    f->M_KeyPress(k);
    EXPECT_EQ(k, c.fica) << c.texto << " " << char(c.tecla);
  }
  f->M->clear();
  f->M_LostFocus();
  EXPECT_EQ(f->M->text(), QStringLiteral("0"));

  f->t[3]->setText(QStringLiteral("000"));
  f->t[2]->setText(QStringLiteral("TRIBUTADA"));
  f->M->setText(QStringLiteral("12,5"));
  f->Command2_Click();
  f->t[3]->setText(QStringLiteral("040"));
  f->M->clear();
  f->Command2_Click();
  EXPECT_EQ(coluna(f->DbGrid2, QStringLiteral("ST")), (QStringList{"000", "040"}));
  EXPECT_EQ(coluna(f->DbGrid2, QStringLiteral("ALICOTA")), (QStringList{"12,5", "0"}));  // a rate with the decimal comma

  direitos("naturezas", true, false);
  linha(f->DbGrid2, 0);
  f->DbGrid2_DblClick();
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("000"));
  EXPECT_EQ(f->M->text(), QStringLiteral("12,5"));
  direitos("naturezas", true, true);
  linha(f->DbGrid2, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir esta situação tributária?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DbGrid2_DblClick();
  EXPECT_EQ(coluna(f->DbGrid2, QStringLiteral("ST")), (QStringList{"000"}));
}

// Two stations adding one new nature (a code and description neither
// loaded), or one tax situation, at once: the later one waits for the
// first one's row and finds it, so the table keeps one row; the nature is
// told as a row the screen did not load, the situation takes the later
// station's values as its save overwrites its code.
TEST_F(Naturezas, TwoStationsAddingOneNatureOrOneTaxSituationAtOnceLeaveOneRow) {
  const auto natureza = [](const db::Connection& c, const char* obs, db::RowClaim* conflito = nullptr) {
    return registers::gravanatureza(
        c, {QStringLiteral("5405"), QStringLiteral("DEVOLUCAO"), true, false, true, QString::fromLatin1(obs), QString()},
        db::LoadedRow::unreadKey(), conflito);
  };
  const auto situacao = [](const db::Connection& c, const char* abreviatura) {
    registers::gravasituacao(
        c, {QStringLiteral("060"), QString::fromLatin1(abreviatura), QStringLiteral("SUBSTITUICAO"), QStringLiteral("0")});
  };
  std::optional<db::RowClaim> conflito;
  EXPECT_TRUE(testsupport::segurando(
      testDatabase(), {QStringLiteral("BNC")},
      [&](db::ConnectionSet& c) {
        EXPECT_TRUE(natureza(c.get(QStringLiteral("BNC")), "PRIMEIRA"));
        situacao(c.get(QStringLiteral("BNC")), "ST A");
      },
      [&] {
        try {
          db::RowClaim claim;
          if (!natureza(key(QStringLiteral("BNC")), "SEGUNDA", &claim)) conflito = claim;
          situacao(key(QStringLiteral("BNC")), "ST B");
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
        }
      }));
  ASSERT_TRUE(conflito);
  EXPECT_EQ(conflito->state, db::RowClaim::State::Unread);
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM NATUREZAS WHERE NATUREZA = '5405'")), 1);
  EXPECT_EQ(valor("BNC", QStringLiteral("SELECT [OBSERVAÇÕES 1] FROM NATUREZAS WHERE NATUREZA = '5405'")).toString(),
            QStringLiteral("PRIMEIRA"));
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [SITUACAO ATRIBUTARIA] WHERE ST = '060'")), 1);
  EXPECT_EQ(valor("BNC", QStringLiteral("SELECT ABREVIATURA FROM [SITUACAO ATRIBUTARIA] WHERE ST = '060'")).toString(),
            QStringLiteral("ST B"));
}

}  // namespace

// The nature's IBS and CBS classification and its Simples activity are
// typed, saved and shown again with the nature.
TEST_F(Naturezas, TheIbsAndCbsClassificationIsSavedAndShownWithTheNature) {
  sai(0, QStringLiteral("5102"));
  EXPECT_TRUE(f->t[7]->text().isEmpty());
  f->t[7]->setText(QStringLiteral("000"));
  f->t[8]->setText(QStringLiteral("000001"));
  f->t[9]->setText(QStringLiteral("01"));
  f->Command1_Click();
  const db::RecordSet rs = key(QStringLiteral("BNC")).query(
      QStringLiteral("SELECT [CST IBS CBS], [CCLASSTRIB IBS CBS], CATIVSN FROM NATUREZAS WHERE NATUREZA = '5102'"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("000"));
  EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("000001"));
  EXPECT_EQ(rs.valueAt(0, 2).toString(), QStringLiteral("01"));
  f->t[7]->clear();
  f->t[8]->clear();
  f->t[9]->clear();
  sai(0, QStringLiteral("5933"));
  EXPECT_TRUE(f->t[7]->text().isEmpty());
  sai(0, QStringLiteral("5102"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("000"));
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("000001"));
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("01"));
}

// A classification the notes would refuse is refused at the nature's save,
// in words, with its box in focus and nothing written: a CST of a letter or
// of another length, a cClassTrib of five digits or missing, one that does
// not begin with its CST. None at all is a nature without it.
TEST_F(Naturezas, AClassificationNoNoteTakesIsRefusedAtTheSave) {
  testclassificacao::recusacada(
      h,
      {{"0A0", "000001",
        "A classificação do IBS e da CBS (CST \"0A0\", cClassTrib \"000001\") não vai numa nota: o CST tem 3 dígitos e o "
        "cClassTrib 6, ou os dois ficam vazios.",
        "t(7)"},
       {"000", "00001",
        "A classificação do IBS e da CBS (CST \"000\", cClassTrib \"00001\") não vai numa nota: o CST tem 3 dígitos e o "
        "cClassTrib 6, ou os dois ficam vazios.",
        "t(8)"},
       {"000", "",
        "A classificação do IBS e da CBS (CST \"000\", cClassTrib \"\") não vai numa nota: o CST tem 3 dígitos e o cClassTrib 6, "
        "ou os dois ficam vazios.",
        "t(8)"},
       {"000", "200001", "O cClassTrib 200001 não é do CST 000: os três primeiros dígitos do cClassTrib são o CST.", "t(8)"}},
      [&](const QString& cst, const QString& classe) {
        sai(0, QStringLiteral("5102"));
        f->t[7]->setText(cst);
        f->t[8]->setText(classe);
      },
      [&] { f->Command1_Click(); },
      [&] {
        return valor("BNC", QStringLiteral("SELECT [CST IBS CBS] FROM NATUREZAS WHERE NATUREZA = '5102'")).toString().isEmpty();
      });
  f->t[7]->clear();
  f->t[8]->clear();
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM NATUREZAS WHERE NATUREZA = '5102'")), 1);
}

// An activity in the Simples that is not two digits is refused as its box
// is left and by the save, not written; two digits are kept.
TEST_F(Naturezas, AnActivityInTheSimplesThatIsNotTwoDigitsIsRefused) {
  sai(0, QStringLiteral("5102"));
  f->t[9]->setFocus();
  h.settle();
  for (const char* atividade : {"AB", "9", "1A"}) {  // the box takes two characters
    SCOPED_TRACE(atividade);
    f->t[9]->setText(QString::fromLatin1(atividade));
    const QString recusa = QStringLiteral("A atividade do Simples (cAtivSN) tem dois dígitos (01, 02, 03, 04 ou 90): \"%1\" não "
                                          "é aceita. Corrija-a ou deixe-a vazia.")
                               .arg(QString::fromLatin1(atividade));
    h.dialogs().expectMessage(recusa);
    f->t_LostFocus(9);
    h.dialogs().expectMessage(recusa);
    f->Command1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(9)"));
    EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM NATUREZAS WHERE CATIVSN = ?"), {QString::fromLatin1(atividade)}),
              0);
  }
  f->t[9]->setText(QStringLiteral("02"));
  f->t_LostFocus(9);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(valor("BNC", QStringLiteral("SELECT CATIVSN FROM NATUREZAS WHERE NATUREZA = '5102'")).toString(), QStringLiteral("02"));
}
