// The layouts of the return files by bank: one detail line per bank whose
// fields hold distinct digits over a filler of other digits, so that a
// field cut one position off reads something else; the conversions of
// dates and amounts; and the reader's line breaks.

#include <gtest/gtest.h>

#include "finance/return_file_record.h"
#include "finance/return_lines.h"
#include "finance/cash_book_record.h"

namespace {

using finance::retornotitulo;
using financetest::linharetorno;

struct CasoBanco {
  const char* banco;
  std::vector<std::pair<int, QString>> campos;
  const char *nossonumero, *ocorrencia, *seunumero, *carteira;
  QDate ocorrido, vencimento, credito;
  qint64 valor, tarifa, desconto, juros, outros;  // cents
};

// A line of the bank's fields over a filler of 8s.
QString linha(const CasoBanco& c) {
  QString l = linharetorno(u'1', 2, c.campos);
  for (int i = 1; i < 394; ++i)
    if (l[i] == u' ') l[i] = u'8';
  return l;
}

TEST(LeiautesRetorno, CadaBancoCortaSeusCampos) {
  const QString v = QStringLiteral("0000000015075"), t = QStringLiteral("0000000000211"), d = QStringLiteral("0000000000312"),
                j = QStringLiteral("0000000000413"), o = QStringLiteral("0000000000514"),
                p = QStringLiteral("0000000000615");
  const CasoBanco casos[] = {
      {"341",
       {{63, "00123456"}, {83, "109"}, {109, "06"}, {111, "150324"}, {117, "NF00001234"}, {147, "010499"}, {153, v},
        {176, t}, {241, d}, {254, p}, {267, j}, {280, o}, {296, "160340"}},
       "00123456", "06", "NF00001234", "109", QDate(2024, 3, 15), QDate(1999, 4, 1), QDate(1940, 3, 16), 15075, 211, 312,
       413, 514},
      {"237",
       {{38, "SEU0000000000000000000001"}, {71, "00098765432"}, {109, "09"}, {111, "150324"}, {147, "311239"}, {153, v},
        {176, t}, {241, d}, {254, p}, {267, j}, {280, o}, {296, "160324"}},
       "00098765432", "09", "SEU0000000000000000000001", "", QDate(2024, 3, 15), QDate(2039, 12, 31), QDate(2024, 3, 16),
       15075, 211, 312, 413, 514},
      {"001",
       {{63, "01234567890"}, {111, "150324"}, {153, v}, {176, "170324"}, {182, t}, {228, d}, {254, p}, {267, j}, {280, o}},
       "01234567890", "", "", "", QDate(2024, 3, 15), QDate(), QDate(2024, 3, 17), 15075, 211, 312, 413, 514},
      {"033",
       {{63, "00012345"}, {109, "06"}, {111, "150324"}, {153, v}, {176, t}, {241, d}, {254, p}, {267, j}, {280, o}, {296, "180324"}},
       "00012345", "06", "", "", QDate(2024, 3, 15), QDate(), QDate(2024, 3, 18), 15075, 211, 312, 413, 514},
      {"399",
       {{63, "0000123456789012"}, {111, "150324"}, {153, v}, {176, t}, {241, d}, {254, p}, {267, j}, {280, o}},
       "0000123456789012", "", "", "", QDate(2024, 3, 15), QDate(), QDate(2024, 3, 15), 15075, 211, 312, 413, 514},
      // Caixa's our-number is 11 digits, blanks after it; its credit date
      // is at 294-299.
      {"104",
       {{63, "12345678901     "}, {109, "21"}, {111, "150324"}, {153, v}, {176, t}, {241, d}, {254, p}, {267, j}, {280, o},
        {294, "190324"}},
       "12345678901", "21", "", "", QDate(2024, 3, 15), QDate(), QDate(2024, 3, 19), 15075, 211, 312, 413, 514},
  };
  for (const CasoBanco& c : casos) {
    SCOPED_TRACE(c.banco);
    retornotitulo r;
    const auto recusa = finance::cortaretorno(QLatin1String(c.banco), linha(c), r);
    ASSERT_FALSE(recusa) << recusa->campo.toStdString();
    EXPECT_EQ(r.nossonumero, QLatin1String(c.nossonumero));
    EXPECT_EQ(r.codigoocorrencia, QLatin1String(c.ocorrencia));
    EXPECT_EQ(r.seunumero, QLatin1String(c.seunumero));
    EXPECT_EQ(r.carteira, QLatin1String(c.carteira));
    EXPECT_EQ(r.dataocorrencia, c.ocorrido);
    EXPECT_EQ(r.vencimento, c.vencimento);
    EXPECT_EQ(r.datacredito, c.credito);
    EXPECT_EQ(r.valortitulo, db::Money::fromCents(c.valor));
    EXPECT_EQ(r.tarifa, db::Money::fromCents(c.tarifa));
    EXPECT_EQ(r.desconto, db::Money::fromCents(c.desconto));
    EXPECT_EQ(r.juros, db::Money::fromCents(c.juros));
    EXPECT_EQ(r.outroscreditos, db::Money::fromCents(c.outros));
    EXPECT_EQ(r.valorpago, db::Money::fromCents(615));
  }
}

TEST(LeiautesRetorno, ConverteDatasEValores) {
  retornotitulo r;
  // The value shows as the grid shows amounts.
  ASSERT_FALSE(finance::cortaretorno(QStringLiteral("341"), financetest::detalhe341(2, {}), r));
  EXPECT_EQ(finance::textovalor(r.valortitulo), QStringLiteral("150,75"));
  EXPECT_EQ(r.dataocorrencia.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("15/03/2024"));
  // Zeros and blanks are no date and no amount, without a refusal.
  financetest::TituloTeste t;
  t.credito = QStringLiteral("000000");
  t.data = QStringLiteral("      ");
  t.tarifa = QStringLiteral("0000000000000");
  ASSERT_FALSE(finance::cortaretorno(QStringLiteral("341"), financetest::detalhe341(2, t), r));
  EXPECT_TRUE(r.datacredito.isNull());
  EXPECT_TRUE(r.dataocorrencia.isNull());
  EXPECT_EQ(r.tarifa, db::Money());
  // A paid value of blanks, zeros or other than digits is none.
  for (const char* pago : {"             ", "0000000000000", "00000000002A0"}) {
    SCOPED_TRACE(pago);
    t.pago = QLatin1String(pago);
    ASSERT_FALSE(finance::cortaretorno(QStringLiteral("341"), financetest::detalhe341(2, t), r));
    EXPECT_FALSE(r.valorpago.has_value());
  }
}

TEST(LeiautesRetorno, CadaLinhaComecaDeUmRegistroLimpo) {
  // A code of a bank 341 line is not kept for a line of bank 001, which
  // takes none.
  retornotitulo r;
  ASSERT_FALSE(finance::cortaretorno(QStringLiteral("341"), financetest::detalhe341(2, {}), r));
  ASSERT_EQ(r.codigoocorrencia, QStringLiteral("06"));
  const QString zeros(13, u'0');
  const QString de001 = linharetorno(u'1', 2, {{63, QStringLiteral("00000012345")}, {111, QStringLiteral("150324")},
                                               {153, zeros}, {176, QStringLiteral("000000") + zeros}, {228, zeros},
                                               {267, zeros}, {280, zeros}});
  ASSERT_FALSE(finance::cortaretorno(QStringLiteral("001"), de001, r));
  EXPECT_TRUE(r.codigoocorrencia.isEmpty());
  EXPECT_TRUE(r.seunumero.isEmpty());
}

TEST(LeiautesRetorno, CabecalhoDeRetorno) {
  EXPECT_TRUE(finance::cabecalhoderetorno(financetest::cabecalhoretorno(QStringLiteral("341"))));
  EXPECT_FALSE(finance::cabecalhoderetorno(financetest::cabecalhoretorno(QStringLiteral("341"), QStringLiteral("retorno"))));
  EXPECT_EQ(finance::codigobanco(financetest::cabecalhoretorno(QStringLiteral("237"))), QStringLiteral("237"));
}

TEST(LeiautesRetorno, CrLfELfLeemOMesmo) {
  const std::vector<financetest::TituloTeste> titulos(2);
  const finance::ArquivoRetorno crlf = finance::leretorno(financetest::arquivo341(titulos));
  const finance::ArquivoRetorno lf = finance::leretorno(financetest::arquivo341(titulos, QStringLiteral("\n")));
  ASSERT_EQ(crlf.recusa, finance::RecusaRetorno::Nenhuma) << finance::mensagemretorno(crlf).toStdString();
  ASSERT_EQ(lf.recusa, finance::RecusaRetorno::Nenhuma) << finance::mensagemretorno(lf).toStdString();
  ASSERT_EQ(crlf.titulos.size(), 2u);
  ASSERT_EQ(lf.titulos.size(), 2u);
  EXPECT_EQ(crlf.titulos[1].nossonumero, lf.titulos[1].nossonumero);
  EXPECT_EQ(crlf.codigobanco, QStringLiteral("341"));
  // Without the final line break the last detail is taken all the same.
  QByteArray semfim = financetest::arquivo341(std::vector<financetest::TituloTeste>(1), QStringLiteral("\n"));
  semfim.chop(1);
  EXPECT_EQ(finance::leretorno(semfim).titulos.size(), 1u);
}

}  // namespace
