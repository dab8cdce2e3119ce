// The identification sheet's seal recovery: a used seal back into stock and
// off its order's units, the refusals, the audit row and the stock count.

#include <QPushButton>
#include <atomic>

#include "identifica_sheet.h"
#include "support/final_rows.h"
#include "support/rights_rows.h"
#include "support/two_stations.h"
#include "workshop/seal_record.h"

namespace {

// Drives the recovery of a seal both through the sheet's panel and by direct calls to the record.
// Seals live in selos on BNC6 and the units that carry them in NOVA HIDRO on BNC4, so a recovery
// has to change both. SetUp seeds both tables, recupera acts as the user, and selo and
// selosdasunidades read the result back as text to compare whole. The panel tests queue each
// expected dialog before the click that raises it, and the last test runs the record from two
// stations at once.
class RecuperaSelo : public testfolha::Folha {
 protected:
  void SetUp() override {
    Folha::SetUp();
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    unidade("0000119001", "P1", "S9");
    unidade("0000220001", "P2", "S9");
    unidade("0000119001", "P3", "S8");
    // unidade writes no seal number, so it is set here. Serial S9 exists in orders 0000119001 and
    // 0000220001, so both units end up with 000150 and a recovery that matched on the seal alone
    // would show.
    bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = '000150' WHERE [NUMERO NO CLIENTE] = 'S9'"));
    // One seal for each state: used, used and damaged, a null used flag, and never used.
    bnc6().execute(QStringLiteral(
        "INSERT INTO selos ([numero selo], usado, danificado, os, cliente, nomecliente, [data uso], usuario, equipamento, "
        "tipo, capacidade) VALUES "
        "('000150', TRUE, FALSE, '0000119001', '00001', 'EXTINTORES SOL', '2024-06-01', 'RUI', '10025', 'AG', 10), "
        "('000151', TRUE, TRUE, '0000119001', '00001', 'EXTINTORES SOL', '2024-06-01', 'RUI', '10025', 'AG', 10), "
        "('000152', NULL, FALSE, '0000119001', '00001', 'EXTINTORES SOL', NULL, 'RUI', '10025', 'AG', 10), "
        "('000153', FALSE, FALSE, '', '', '', NULL, '', '', '', NULL)"));
  }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  // Sets the text without typing or leaving the box; the click alone starts the recovery, so its
  // dialog must already be expected.
  void recupera(const QString& numero) {
    f->Text2[0]->setText(numero);
    h.click(QStringLiteral("CommandXPFree9"));
  }
  // Flattens the row so one comparison covers each field a recovery touches. U and D stand for
  // used and damaged, a dash for neither; date and capacity show only whether they are null. The
  // seal must exist, since the first row is read unchecked.
  QString selo(const QString& numero) {
    const db::RecordSet rs = bnc6().query(
        QStringLiteral("SELECT usado, danificado, os, cliente, nomecliente, [data uso], usuario, equipamento, tipo, capacidade "
                       "FROM selos WHERE [numero selo] = ?"),
        {numero});
    return QStringLiteral("%1%2|%3|%4|%5|%6|%7|%8|%9|%10")
        .arg(rs[0].toBool() ? "U" : "-", rs[1].toBool() ? "D" : "-", rs[2].text(), rs[3].text(), rs[4].text(),
             rs[5].isNull() ? "null" : "date", rs[6].text(), rs[7].text(), rs[8].text(), rs[9].isNull() ? "null" : "cap");
  }
  // INDICE order makes the list predictable: S9 of the first order, S9 of the second, then S8. A
  // unit without a seal leaves a trailing space after its order number.
  QStringList selosdasunidades() {
    db::RecordSet rs =
        bnc4().query(QStringLiteral("SELECT [ORDEM RETIRADA], [NUMERO DO SELO] FROM [NOVA HIDRO] ORDER BY INDICE"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u' ' + rs[1].text();
    return l;
  }
};

TEST_F(RecuperaSelo, AUsedSealGoesBackIntoStockOffItsOrdersUnits) {
  h.click(QStringLiteral("CommandXPFree8"));
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  EXPECT_TRUE(f->Text2[0]->text().isEmpty());
  h.dialogs().expectMessage(QStringLiteral("Selo recuperado com sucesso!!"));
  recupera(QStringLiteral("000150"));
  // Both flags are off, order, client, equipment and type are empty, date and capacity are null,
  // and the user is now the logged ANA instead of RUI.
  EXPECT_EQ(selo(QStringLiteral("000150")), QStringLiteral("--||||null|ANA|||null"));
  // The unit of another order keeps the seal.
  EXPECT_EQ(selosdasunidades(),
            (QStringList{QStringLiteral("0000119001 "), QStringLiteral("0000220001 000150"), QStringLiteral("0000119001 ")}));
  EXPECT_EQ(acoes().last(), QStringLiteral("Recuperou o Selo = 000150"));
  // The used seal left its final state under the recovery's undo.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre5"), QStringLiteral("selos"),
                                   QStringLiteral("recuperação do selo")),
            1);
  // Taken after the successful recovery, so the refusals below can be shown to add no audit row.
  const qsizetype auditadas = acoes().size();
  // 000151 is still used and the null flag of 000152 keeps it out of the count.
  EXPECT_EQ(f->Label25->text(), QStringLiteral("2"));  // 000150 and 000153
  EXPECT_TRUE(f->Text2[0]->text().isEmpty());
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());

  // Twice, unknown, or never used: refused, the box keeping its text.
  struct Caso {
    const char* numero;
    const char* mensagem;
  } casos[] = {{"000150", "Este Sêlo ainda não foi Utilizado ou Já foi Recuperado!!"},
               {"000153", "Este Sêlo ainda não foi Utilizado ou Já foi Recuperado!!"},
               {"999", "Sêlo Não Cadastrado no Sistema!!"}};
  // The first case repeats the seal just recovered, so it depends on the steps above.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    recupera(QString::fromLatin1(c.numero));
    EXPECT_EQ(f->Text2[0]->text(), QString::fromLatin1(c.numero));
  }
  EXPECT_EQ(acoes().size(), auditadas);
  // Without the right to save nothing is taken back.
  testsupport::concede(QStringLiteral("identifica"), testsupport::Concessao{}.gravar(false));
  // The sheet is already open, so the changed rights are loaded again here.
  security::carregapermissoes(QStringLiteral("identifica"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  recupera(QStringLiteral("000151"));
  // Only the flags are compared: still used, still damaged.
  EXPECT_EQ(selo(QStringLiteral("000151")).left(2), QStringLiteral("UD"));
  h.click(QStringLiteral("CommandXPFree10"));
  EXPECT_FALSE(f->vbActiveContainer2->isVisible());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(RecuperaSelo, ADamagedSealStaysDamagedAndANullFlagCountsAsUsed) {
  h.click(QStringLiteral("CommandXPFree8"));
  h.dialogs().expectMessage(QStringLiteral("Selo recuperado com sucesso!!"));
  recupera(QStringLiteral("000151"));
  EXPECT_EQ(selo(QStringLiteral("000151")), QStringLiteral("-D||||null|ANA|||null"));
  // Only 000153 counts; the recovered 000151 has its used flag off but is still damaged.
  EXPECT_EQ(f->Label25->text(), QStringLiteral("1"));  // damaged: not in stock
  h.dialogs().expectMessage(QStringLiteral("Selo recuperado com sucesso!!"));
  recupera(QStringLiteral("000152"));
  EXPECT_EQ(selo(QStringLiteral("000152")), QStringLiteral("--||||null|ANA|||null"));
  // 000152 joins 000153 once its null flag has become false.
  EXPECT_EQ(f->Label25->text(), QStringLiteral("2"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Taken back already, the record refuses it and writes nothing.
  EXPECT_EQ(workshop::recuperaselo(bnc6(), bnc4(), QStringLiteral("000152"), QStringLiteral("RUI")),
            workshop::Recuperacao::NaoUsado);
}

// Two stations taking the same used seals back at once: each seal is taken
// back by one of them, and leaves its unit.
TEST_F(RecuperaSelo, TwoStationsTakeEachSealBackOnce) {
  constexpr int Selos = 15;
  for (int n = 1; n <= Selos; ++n) {
    // Pads to two digits, giving 701 to 715; the leading 7 keeps these seals apart from the 0001xx
    // ones of SetUp in the LIKE counts below.
    const QString numero = QStringLiteral("7%1").arg(n, 2, 10, QChar(u'0'));
    bnc6().execute(
        QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado, os) VALUES (?, TRUE, FALSE, '0000119001')"),
        {numero});
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO DO SELO]) "
                                  "VALUES ('0000119001', ?, ?)"),
                   {QStringLiteral("R%1").arg(n), numero});
  }
  // Atomic because both stations increment it from the same lambda.
  std::atomic<int> recuperados{0};
  EXPECT_TRUE(
      testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC6"), [&](const db::Connection& c6, int n) {
        // The station is handed only its BNC6 connection; the units need BNC4, opened through the
        // same owner so that each station uses its own pair.
        c6.owner().open(QStringLiteral("BNC4"));
        const db::Connection& c4 = c6.owner().get(QStringLiteral("BNC4"));
        // Both stations walk the seals in the same order, so they compete for the same rows.
        for (int i = 1; i <= Selos; ++i)
          if (workshop::recuperaselo(c6, c4, QStringLiteral("7%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("E%1").arg(n)) ==
              workshop::Recuperacao::Recuperada)
            ++recuperados;
      }));
  // Of 30 attempts exactly 15 may succeed: more would mean a seal recovered twice, fewer a seal
  // that neither station got.
  EXPECT_EQ(recuperados.load(), Selos);
  EXPECT_EQ(db::toInteger(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] LIKE '7%'"))),
            0);
  EXPECT_EQ(
      db::toInteger(bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM selos WHERE [numero selo] LIKE '7%' AND usado = FALSE"))),
      Selos);
}

}  // namespace
