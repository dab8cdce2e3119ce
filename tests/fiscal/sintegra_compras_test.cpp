// The purchase records of the Sintegra file: 50 by receipt date, 51 and 53
// by issue date, their fields (issued by a third party, "T"), a period of
// purchases alone, the suppliers listed by each writer, and a purchase
// note refused (among them one issued in the period and never received) or
// failed ending the file without record 90.

#include <gtest/gtest.h>

#include "fiscal/sintegra/sintegra_record.h"
#include "support/final_rows.h"
#include "sintegra_fixture.h"

namespace {

using fiscal::FimSintegra;

// Each test stores suppliers and purchase notes, runs the generator for March 2024 and reads the
// written file back by character position. SetUp leaves one sales note and one good supplier in
// the tables, so the first record 50 of a run belongs to the sale and the purchases follow it. The
// derived fixture takes that sale away again, to show what purchases do with no sales beside them.
// The later tests turn to the dates that choose a record, to doubtful suppliers, and to runs that
// stop before record 90.
class SintegraPurchases : public sintegratest::SintegraFixture {
 protected:
  // The base SetUp creates the tables, so it must run before any row is inserted. Supplier 00010
  // is the one a default Compra points to; without it a default purchase would have no supplier.
  void SetUp() override {
    SintegraFixture::SetUp();
    nota({});
    fornecedor(QStringLiteral("00010"), QStringLiteral("FORNECEDOR UM"), QStringLiteral("11.444.777/0001-61"),
               QStringLiteral("110.042.490.114"), QStringLiteral("MG"));
  }
  // March with purchases switched on. The flag is the sole difference from marco(), so a test can
  // run both and compare them.
  fiscal::ResultadoSintegra comcompras() {
    fiscal::OpcoesSintegra o = marco();
    o.incluircompras = true;
    return gera(o);
  }
  // Reads the file again at each call, so the result belongs to the latest run. The type is the
  // first two characters of a line, and file order is kept.
  QStringList doTipo(const QString& tipo) {
    QStringList l;
    for (const QString& linha : linhas())
      if (linha.startsWith(tipo)) l << linha;
    return l;
  }
};

// One cancelled note carries amounts for records 50, 51 and 53, and a second one without ICMS, IPI
// or withheld tax yields a record 50 alone.
TEST_F(SintegraPurchases, EachRecordTakesItsFieldsFromTheNoteAndItsSupplier) {
  Compra c;
  // Series is a field of three characters, and this one is stored with its blanks already there;
  // the records must still show it as "1" and two blanks.
  c.serie = QStringLiteral("1  ");
  c.ipi = QStringLiteral("45.5");
  c.retido = QStringLiteral("20");
  c.basest = QStringLiteral("200");
  c.outras = QStringLiteral("10");
  c.frete = QStringLiteral("5");
  c.cancelada = true;
  compra(c);
  Compra semicms;
  // Same supplier and dates as the first note. Its IPI and withheld tax stay at the default 0,
  // which is why one record 51 and one record 53 are expected below, not two.
  semicms.numero = QStringLiteral("4568");
  semicms.base = QStringLiteral("0");
  semicms.icms = QStringLiteral("0");
  compra(semicms);

  const fiscal::ResultadoSintegra r = comcompras();
  ASSERT_EQ(r.fim, FimSintegra::Pronto) << r.mensagem.toStdString();
  for (const QString& l : linhas()) EXPECT_EQ(l.size(), 126);
  const QStringList r50 = doTipo(QStringLiteral("50"));
  // The sale and the two purchases. It is an ASSERT because the lines below index the list, and a
  // short one would be read past its end.
  ASSERT_EQ(r50.size(), 3);
  // CNPJ and state registration lose their punctuation, and the registration is filled to 14 with
  // blanks. The date is the receipt, 6 March, not the issue on the 5th.
  EXPECT_EQ(campo(r50[1], 1, 56), QStringLiteral("5011444777000161110042490114  20240306MG011  0045671102T"));
  // Amounts are 13 digits with two implied decimals: 1500 becomes 0000000150000.
  EXPECT_EQ(campo(r50[1], 57, 39),
            QStringLiteral("0000000150000") + QStringLiteral("0000000100000") + QStringLiteral("0000000018000"));
  // The rate has two implied decimals as well: 180 on a base of 1000 is 18%, written 1800. The S
  // marks the cancelled note. The second note has a base of zero, and its rate must come out as
  // 0000.
  EXPECT_EQ(campo(r50[1], 122, 5), QStringLiteral("1800S"));
  EXPECT_EQ(campo(r50[2], 122, 5), QStringLiteral("0000N"));

  const QStringList r51 = doTipo(QStringLiteral("51"));
  ASSERT_EQ(r51.size(), 1);
  // Record 51 has no model field, so the series follows the state directly and the number starts
  // at 44, two places earlier than in records 50 and 53.
  EXPECT_EQ(campo(r51[0], 31, 23), QStringLiteral("20240306MG1  0045671102"));
  EXPECT_EQ(campo(r51[0], 54, 52), QStringLiteral("0000000150000") + QStringLiteral("0000000004550") + QString(26, u'0'));
  EXPECT_EQ(campo(r51[0], 106, 21), QString(20, u' ') + QStringLiteral("S"));

  const QStringList r53 = doTipo(QStringLiteral("53"));
  ASSERT_EQ(r53.size(), 1);
  // Model, series, number, CFOP and T fill positions 41 to 56. The substitution base (200), the
  // withheld tax (20) and the expenses (15) follow, so the cancellation mark falls at 96 and the
  // rest of the line is blank.
  EXPECT_EQ(campo(r53[0], 41, 16), QStringLiteral("011  0045671102T"));
  // The accessory expenses: outras 10 + FRETE 5 + an empty SEGURO.
  EXPECT_EQ(campo(r53[0], 57, 40),
            QStringLiteral("0000000020000") + QStringLiteral("0000000002000") + QStringLiteral("0000000001500") + u'S');
  EXPECT_EQ(campo(r53[0], 97, 30), QString(30, u' '));
}

// A month of purchases alone: with "Incluir Compras" its records are
// written whole and counted, the sales' own record 50 among them "P".
class SintegraPurchasesAlone : public SintegraPurchases {
 protected:
  // The sales note is inserted by the parent SetUp, so the delete has to come after it. The
  // supplier stays.
  void SetUp() override {
    SintegraPurchases::SetUp();
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
  }
};

TEST_F(SintegraPurchasesAlone, AreFiledWithTheirRecordsCountedAnd90) {
  Compra c;
  c.ipi = QStringLiteral("45.5");
  c.retido = QStringLiteral("20");
  c.basest = QStringLiteral("200");
  compra(c);
  fiscal::OpcoesSintegra o = marco();
  EXPECT_EQ(gera(o).fim, FimSintegra::SemNotas);  // not included: records 10 and 11 alone
  EXPECT_EQ(tipos(linhas()), (QStringList{"10", "11"}));

  // This run uses the same file name as the one before. The types expected below start again at
  // 10, so the second run replaces the file instead of adding to it.
  const fiscal::ResultadoSintegra r = comcompras();
  ASSERT_EQ(r.fim, FimSintegra::Pronto) << r.mensagem.toStdString();
  const QStringList l = linhas();
  ASSERT_EQ(tipos(l), (QStringList{"10", "11", "50", "51", "53", "90"}));
  // Record 50 field by field, as the layout places them.
  struct Campo {
    // Start position, counted from 1, and width of a field.
    int de, largura;
    const char* valor;
  };
  // Checks a line against a table of fields and the table against itself: each field must start
  // where the one before ended, so a gap or an overlap in the table fails too.
  const auto confere = [&](const QString& linha, std::initializer_list<Campo> campos) {
    int seguinte = 1;
    for (const Campo& c : campos) {
      EXPECT_EQ(c.de, seguinte) << linha.left(2).toStdString() << " field at " << c.de;
      EXPECT_EQ(campo(linha, c.de, c.largura), QString::fromLatin1(c.valor)) << linha.left(2).toStdString() << " at " << c.de;
      seguinte = c.de + c.largura;
    }
    // One past the last position, which proves the table covers all 126 characters.
    EXPECT_EQ(seguinte, 127);
  };
  confere(l[2], {{1, 2, "50"},
                 {3, 14, "11444777000161"},
                 {17, 14, "110042490114  "},
                 {31, 8, "20240306"},
                 {39, 2, "MG"},
                 {41, 2, "01"},
                 {43, 3, "1  "},
                 {46, 6, "004567"},
                 {52, 4, "1102"},
                 {56, 1, "T"},
                 {57, 13, "0000000150000"},
                 {70, 13, "0000000100000"},
                 {83, 13, "0000000018000"},
                 {96, 13, "0000000000000"},
                 {109, 13, "0000000000000"},
                 {122, 4, "1800"},
                 {126, 1, "N"}});
  // After the total come the IPI, 45.50 as 4550, two amounts of zero and twenty blanks, with the
  // cancellation mark in the last place.
  confere(l[3], {{1, 2, "51"},
                 {3, 14, "11444777000161"},
                 {17, 14, "110042490114  "},
                 {31, 8, "20240306"},
                 {39, 2, "MG"},
                 {41, 3, "1  "},
                 {44, 6, "004567"},
                 {50, 4, "1102"},
                 {54, 13, "0000000150000"},
                 {67, 13, "0000000004550"},
                 {80, 13, "0000000000000"},
                 {93, 13, "0000000000000"},
                 {106, 20, "                    "},
                 {126, 1, "N"}});
  // Identified by the filing company, not the supplier. Each counter is a record type and eight
  // digits. The 99 counter is 6, the whole file: 10, 11, 50, 51, 53 and this line itself.
  confere(l[5], {{1, 2, "90"},
                 {3, 14, "11222333000181"},
                 {17, 14, "110042490114  "},
                 {31, 10, "5000000001"},
                 {41, 10, "5100000001"},
                 {51, 10, "5300000001"},
                 {61, 10, "5400000000"},
                 {71, 10, "5500000000"},
                 {81, 10, "6000000000"},
                 {91, 10, "7000000000"},
                 {101, 10, "7100000000"},
                 {111, 10, "9900000006"},
                 {121, 5, "     "},
                 {126, 1, "1"}});
  EXPECT_EQ(r.mensagem, QStringLiteral("Pronto!\rAntes de Enviar o Arquivo utilize o programa de Validação"));
}

TEST_F(SintegraPurchasesAlone, AMonthWithoutAnyNoteStillSaysSo) {
  // Both dates lie in February, so neither the receipt rule nor the issue rule lets the note in.
  Compra fora;
  fora.emissao = QDateTime(QDate(2024, 2, 1), QTime(0, 0));
  fora.recebimento = QDate(2024, 2, 2);
  compra(fora);
  const fiscal::ResultadoSintegra r = comcompras();
  EXPECT_EQ(r.fim, FimSintegra::SemNotas);
  EXPECT_EQ(r.mensagem, QStringLiteral("Não Existem Notas neste Periodo!"));
  EXPECT_EQ(tipos(linhas()), (QStringList{"10", "11"}));
}

// Each note has one date inside March and the other outside, so a writer that looked at the wrong
// date would show a wrong number.
TEST_F(SintegraPurchases, FiftyFollowsTheReceiptDateAndFiftyOneAndFiftyThreeTheIssueDate) {
  Compra recebidadepois;
  recebidadepois.numero = QStringLiteral("1");
  recebidadepois.recebimento = QDate(2024, 4, 1);
  recebidadepois.ipi = QStringLiteral("1");
  recebidadepois.retido = QStringLiteral("1");
  compra(recebidadepois);
  // Issued in February and received on the last day of March: a record 50 is due, and no 51 or 53
  // in spite of its IPI and withheld tax.
  Compra emitidaantes;
  emitidaantes.numero = QStringLiteral("2");
  emitidaantes.emissao = QDateTime(QDate(2024, 2, 28), QTime(10, 0));
  emitidaantes.recebimento = QDate(2024, 3, 31);
  emitidaantes.ipi = QStringLiteral("1");
  emitidaantes.retido = QStringLiteral("1");
  compra(emitidaantes);
  // Issued half a minute before the end of the period. A limit compared as midnight of 31 March
  // would lose it. It has no withheld tax, so it gets a 51 and no 53.
  Compra tarde;
  tarde.numero = QStringLiteral("3");
  tarde.emissao = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 30));
  tarde.recebimento = QDate(2024, 4, 2);
  tarde.ipi = QStringLiteral("1");
  compra(tarde);

  ASSERT_EQ(comcompras().fim, FimSintegra::Pronto);
  // The caller gives the start because the number sits at 46 in records 50 and 53 and at 44 in
  // record 51.
  const auto numeros = [&](const QString& tipo, int de) {
    QStringList n;
    for (const QString& l : doTipo(tipo)) n << campo(l, de, 6);
    return n;
  };
  EXPECT_EQ(numeros(QStringLiteral("50"), 46), (QStringList{"000123", "000002"}));
  EXPECT_EQ(numeros(QStringLiteral("51"), 44), (QStringList{"000001", "000003"}));
  EXPECT_EQ(numeros(QStringLiteral("53"), 46), (QStringList{"000001"}));
}

// The first CNPJ ends in 62 where the good one ends in 61, so its check digits fail; the second is
// null.
TEST_F(SintegraPurchases, ASupplierWithABadOrNoCnpjIsListedByEveryWriterAndStillWritten) {
  fornecedor(QStringLiteral("00020"), QStringLiteral("CNPJ ERRADO"), QStringLiteral("11.444.777/0001-62"), QStringLiteral("123"),
             QStringLiteral("SP"));
  fornecedor(QStringLiteral("00030"), QStringLiteral("SEM CNPJ"), QVariant(), QStringLiteral("123"), QStringLiteral("SP"));
  Compra errado;
  errado.fornecedor = QStringLiteral("00020");
  errado.ipi = QStringLiteral("1");
  errado.retido = QStringLiteral("1");
  compra(errado);
  Compra semcnpj;
  semcnpj.numero = QStringLiteral("4600");
  semcnpj.fornecedor = QStringLiteral("00030");
  compra(semcnpj);
  Compra orfa;
  orfa.numero = QStringLiteral("4700");
  orfa.fornecedor = QStringLiteral("00099");
  // Its supplier gone, as an earlier version let it go.
  testsupport::escrevefinais(database(), [&] { compra(orfa); });

  ASSERT_EQ(comcompras().fim, FimSintegra::Pronto);
  const QStringList uma = {QStringLiteral("Nota Compra-00020 - CNPJ ERRADO"), QStringLiteral("Nota Compra-00030 - SEM CNPJ")};
  // One pass for each of the three purchase writers. Supplier 00030 appears in all three although
  // its note has no IPI or withheld tax, so the listing does not depend on a record being written.
  EXPECT_EQ(lista(), uma + uma + uma);
  const QStringList r50 = doTipo(QStringLiteral("50"));
  ASSERT_EQ(r50.size(), 3);  // the sales note and two purchases; the one without supplier is skipped
  // The note of the supplier without CNPJ, which is filed with zeros in its place.
  EXPECT_EQ(campo(r50[2], 3, 14), QString(14, u'0'));
}

TEST_F(SintegraPurchases, ARefusedPurchaseNoteEndsTheFileWithoutRecord90) {
  fornecedor(QStringLiteral("00020"), QStringLiteral("SEM IE"), QStringLiteral("11.444.777/0001-61"), QStringLiteral("  "),
             QStringLiteral("SP"));
  fornecedor(QStringLiteral("00030"), QStringLiteral("SEM UF"), QStringLiteral("11.444.777/0001-61"), QStringLiteral("1"),
             QString());
  struct Caso {
    const char* nome;
    Compra compra;
    QString mensagem;
  };
  Compra semie;
  semie.fornecedor = QStringLiteral("00020");
  // Issued in the period, never received: no record 50 could ever file it.
  Compra semdata;
  semdata.recebimento = QVariant();
  Compra semuf;
  semuf.fornecedor = QStringLiteral("00030");
  Compra semmodelo;
  semmodelo.modelo = QStringLiteral("");
  Compra semserie;
  semserie.serie = QStringLiteral(" ");
  semserie.ipi = QStringLiteral("3");
  // Received after the period, so no record 50 is due and it is the writer of record 51 that meets
  // the blank series.
  semserie.recebimento = QDate(2024, 4, 1);
  const Caso casos[] = {
      {"no state registration", semie,
       QStringLiteral("Impossivel Gerar o Arquivo!! O Fornecedor SEM IE Esta Sem a Inscrição Estadual Preenchida!")},
      {"no state", semuf, QStringLiteral("Impossivel Gerar o Arquivo!! O fornecedor SEM UF Esta Sem o Estado Preenchido!")},
      {"no model", semmodelo, QStringLiteral("Impossivel Gerar o Arquivo!! A Nota 4567 Esta Sem o Modelo Preenchido!")},
      {"no series on a 51", semserie, QStringLiteral("Impossivel Gerar o Arquivo!! O Nota Fiscal 4567 Esta Sem a Serie!")},
      {"no receipt date", semdata,
       QStringLiteral("Impossivel Gerar o Arquivo!! A Nota  4567 Esta Sem a Data de Recebimento Preenchida!")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Leaves the case's own note as the only purchase, so the message can come from no other.
    bnc().execute(QStringLiteral("DELETE FROM COMPRAS"));
    compra(c.compra);
    const fiscal::ResultadoSintegra r = comcompras();
    EXPECT_EQ(r.fim, FimSintegra::Recusada);
    EXPECT_EQ(r.mensagem, c.mensagem);
    EXPECT_FALSE(tipos(linhas()).contains(QStringLiteral("90")));
  }
}

TEST_F(SintegraPurchases, AFailedWriterClosesTheFileAndTheRunEndsWithItsReport) {
  // Received after the period, so no record 50; its record 51 meets a null total.
  Compra semtotal;
  semtotal.recebimento = QDate(2024, 4, 1);
  semtotal.ipi = QStringLiteral("2");
  compra(semtotal);
  // Compra gives the total as a text, so the null is put in afterwards. The table holds this one
  // purchase, so no WHERE is needed.
  bnc().execute(QStringLiteral("UPDATE COMPRAS SET [VALOR TOTAL DA NOTA] = NULL"));
  const fiscal::ResultadoSintegra r = comcompras();
  EXPECT_EQ(r.fim, FimSintegra::Erro);
  EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Encontrado Erro durante a criação do Arquivo Erro = 94 ")))
      << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("linha 5 comprasger51")));
  // What was written before the failure stays in the file: the two opening records and the sale.
  EXPECT_EQ(tipos(linhas()), (QStringList{"10", "11", "50"}));
}

}  // namespace
