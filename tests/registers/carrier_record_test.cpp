// The carrier record: numbering and the proposed code, what a save writes
// and leaves (FRETE, ANTT, null dates, empty texts), its rights, the
// layouts of its boxes and the deletion.

#include "parties_fixture.h"
#include "platform/db/database.h"

namespace testpartes {
namespace {

using Carrier = Partes;

// These tests drive the carrier functions on the BNC connection and read the table back through
// SQL, so a wrong save cannot hide behind the register's own reading. The expected codes depend on
// the order of the saves, since the next number comes from the rows already stored. The layouts
// are checked by calling the box function directly, with no form open.
TEST_F(Carrier, AnEmptyCodeTakesTheNextNumberAndTheProposalReservesNothing) {
  EXPECT_EQ(registers::codigoproposto(bnc()), QStringLiteral("00001"));
  EXPECT_EQ(umtransportador(QString(), QStringLiteral("PRIMEIRO")), QStringLiteral("00001"));
  // Fills 00002 to 00041, so the highest numeric code is 41 and the next one must be 00042.
  for (int i = 2; i <= 41; ++i) umtransportador(QString::number(i).rightJustified(5, u'0'), QStringLiteral("T"));
  // A code made of letters is stored as given and must not disturb the count.
  umtransportador(QStringLiteral("ABC"), QStringLiteral("LETRAS"));
  EXPECT_EQ(registers::codigoproposto(bnc()), QStringLiteral("00042"));
  // Asked twice on purpose: a proposal that reserved its number would answer 00043 here.
  EXPECT_EQ(registers::codigoproposto(bnc()), QStringLiteral("00042"));
  EXPECT_FALSE(database().inTransaction());
  // A code of blanks counts as empty, and the save takes the number that was only proposed until
  // now.
  EXPECT_EQ(umtransportador(QStringLiteral("   "), QStringLiteral("NOVO")), QStringLiteral("00042"));
}

TEST_F(Carrier, ASaveWritesItsBoxesLeavesFreteAndKeepsTheHeldAntt) {
  // Inserted by SQL because the save never writes FRETE: the row needs a value there beforehand to
  // show that it survives.
  bnc().execute(QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR, FRETE, ANTT, "
                               "[DATA ANIVERSARIO]) VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("00005"), QStringLiteral("ANTIGO"), QStringLiteral("C"), QStringLiteral("123456"),
                 QDateTime(QDate(1980, 5, 1), QTime(0, 0))});
  bnc().execute(QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES (?, ?)"),
                {QStringLiteral("00006"), QStringLiteral("SEM ANTT")});
  for (const char* codigo : {"00005", "00006"}) {
    // The record is read before it is changed, so the ANTT it holds goes back with the save.
    registers::Transportador t = *registers::letransportador(bnc(), QString::fromLatin1(codigo));
    t.transportador = QStringLiteral("NOVO NOME");
    t.aniversario = registers::datadigitada(QStringLiteral("31/02/2020"));  // no date: null
    t.dataatualizacao = registers::datadigitada(QStringLiteral("01/03/2024"));
    t.frete = QStringLiteral("X");  // never written
    EXPECT_EQ(registers::gravatransportador(bnc(), t, Todos).recusa, registers::RecusaParte::Nenhuma);
  }
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM TRANSPORTADOR ORDER BY [CODIGO DO TRANSPORTADOR]"));
  rs.moveFirst();
  EXPECT_EQ(rs["TRANSPORTADOR"].text(), QStringLiteral("NOVO NOME"));
  EXPECT_EQ(rs["FRETE"].text(), QStringLiteral("C"));
  EXPECT_EQ(rs["ANTT"].text(), QStringLiteral("123456"));
  // The birthday stored as 1 May 1980 is overwritten with null, not kept, when the typed date does
  // not exist.
  EXPECT_TRUE(rs["DATA ANIVERSARIO"].isNull());
  // Dates are typed day first: 01/03/2024 is 1 March.
  EXPECT_EQ(rs["DATA ATUALIZACAO"].toDate(), QDate(2024, 3, 1));
  rs.moveNext();
  EXPECT_TRUE(rs["FRETE"].isNull());
  EXPECT_FALSE(rs["ANTT"].isNull());  // a null ANTT is saved empty
  EXPECT_EQ(rs["ANTT"].text(), QString());
  EXPECT_FALSE(rs["BAIRRO"].isNull());  // an empty box an empty text
  EXPECT_FALSE(rs["OBSERVACOES"].isNull());
}

TEST_F(Carrier, ANewCarrierNeedsTheSaveRightAndARewriteTheAlterRight) {
  umtransportador(QStringLiteral("00001"), QStringLiteral("GUARDADO"));
  registers::Transportador t;
  t.transportador = QStringLiteral("TENTATIVA");
  // The code is still empty, so this is a new carrier; only the first right is missing.
  const registers::GravacaoParte semgravar = registers::gravatransportador(bnc(), t, {false, true, true, true, true});
  EXPECT_EQ(semgravar.recusa, registers::RecusaParte::SemDireitoGravar);
  // With the code of a stored row the same record becomes a rewrite, which is judged by the third
  // right.
  t.codigo = QStringLiteral("00001");
  EXPECT_EQ(registers::gravatransportador(bnc(), t, {true, true, false, true, true}).recusa,
            registers::RecusaParte::SemDireitoAlterar);
  // Neither refusal may leave a trace: still one row, still under its old name.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TRANSPORTADOR")), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT TRANSPORTADOR FROM TRANSPORTADOR")).toString(), QStringLiteral("GUARDADO"));
  // The third right alone is enough for a rewrite; the save right is not asked for.
  EXPECT_EQ(registers::gravatransportador(bnc(), t, {false, false, true, false, false}).recusa, registers::RecusaParte::Nenhuma);
  EXPECT_EQ(valor(QStringLiteral("SELECT TRANSPORTADOR FROM TRANSPORTADOR")).toString(), QStringLiteral("TENTATIVA"));
  registers::excluitransportador(bnc(), QStringLiteral("00001"));
  // Deleting with an empty code, once the table is empty, must pass quietly.
  registers::excluitransportador(bnc(), QString());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TRANSPORTADOR")), 0);
}

TEST_F(Carrier, EachBoxIsUpperCasedAndLaidOutAsItIsLeft) {
  struct Caso {
    // The position of the box selects its rule: the same eight digits become 12345-678 in box 8
    // and, with a leading blank, 1234-5678 in box 9.
    int indice;
    const char* digitado;
    // What the box holds after it is left. In box 12 the number ending in 61 gets its mask, while
    // the same digits ending in 62 leave the box empty.
    const char* fica;
  } casos[] = {
      {0, "7", "00007"},         {0, "abc", "ABC"},
      {8, "12345678", "12345-678"}, {8, "12345-67", "12345-67"},
      {9, "12345678", " 1234-5678"}, {10, "1234-5678", "1234-5678"},
      {12, "isento", "ISENTO"},  {12, "x isento", "X ISENTO"},
      {12, "11444777000161", "11.444.777/0001-61"}, {12, "11444777000162", ""},
      {13, "123456789012", "123.456.789.012"}, {13, "isento", "ISENTO"}, {13, "1.2", "1.2"},
      {21, "Ana@X.com", "ANA@X.COM"}, {1, "d\"alva", "D ALVA"},
      {11, "01/02/2020", "01/02/2020"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(registers::campodetransportador(c.indice, QString::fromUtf8(c.digitado)), QString::fromUtf8(c.fica))
        << c.indice << " " << c.digitado;
}

}  // namespace
}  // namespace testpartes
