// The remittance writers with no form and no database: each bank's file
// laid from typed receivables, its header and detail checked field by
// field against the bank's published CNAB 400 layout (numeric fields all
// digits, fixed codes as the bank lists them), and the amounts the bank
// reads: interest and fine rounded once, in the cents the bank expects.

#include <gtest/gtest.h>

#include "finance/remittance_record.h"
#include "finance/remittance_rows.h"

namespace {

using finance::ItemRemessa;
using finance::Remessa;

QString s(const char* t) { return QString::fromUtf8(t); }

// A field of a published layout: numeric (digits, zero-filled), alphanumeric,
// or a code the bank fixes.
struct Campo {
  int de, ate;
  char tipo;              // 'N', 'A' or 'L'
  const char* fixo = "";  // the code of an 'L' field
};

// Checks a record against its layout; the layout must cover 1-400 once.
void confere(const QString& registro, const std::vector<Campo>& leiaute, const char* qual) {
  ASSERT_EQ(registro.size(), 400) << qual;
  int proxima = 1;
  for (const Campo& c : leiaute) {
    ASSERT_EQ(c.de, proxima) << qual << ": layout gap before " << c.de;
    proxima = c.ate + 1;
    const QString v = registro.mid(c.de - 1, c.ate - c.de + 1);
    if (c.tipo == 'N') {
      for (QChar ch : v) EXPECT_TRUE(ch.isDigit()) << qual << " " << c.de << "-" << c.ate << " \"" << v.toStdString() << "\"";
    }
    if (c.tipo == 'L') {
      EXPECT_EQ(v, s(c.fixo)) << qual << " " << c.de << "-" << c.ate;
    }
  }
  EXPECT_EQ(proxima, 401) << qual;
}

QStringList registros(const Remessa& r) {
  QStringList l = QString::fromLatin1(r.conteudo({1, 1, 1})).split(QStringLiteral("\r\n"));
  l.removeLast();
  return l;
}

// Two instalments of one note, of 1.234,56 and 2,99, one client.
std::vector<ItemRemessa> itens() {
  const finance::SacadoRemessa sacado = financetest::sacadoremessa();
  std::vector<ItemRemessa> v;
  for (const auto& [codigo, valor] : {std::pair{"000000001/01", 123456}, std::pair{"000000001/02", 299}}) {
    finance::TituloRemessa t;
    t.codigo = s(codigo);
    t.titulo = QString::number(v.size() + 1);
    t.emissao = QDate(2025, 3, 1);
    t.vencimento = QDate(2025, 3, 10);
    t.valor = db::Money::fromCents(valor);
    t.codigocliente = QStringLiteral("00001");
    v.push_back({t, sacado, sacado});
  }
  return v;
}

finance::OpcoesRemessa opcoes() {
  finance::OpcoesRemessa o;
  o.hoje = QDate(2025, 3, 5);
  o.nomeempresa = QStringLiteral("Extintores São João");
  o.cnpjempresa = QStringLiteral("11.222.333/0001-81");
  o.cnpjpadrao = QStringLiteral("44.555.666/0001-77");
  o.juros = 0.5;
  o.multa = 2;
  return o;
}

// The amounts of the two details: [de-ate] of the first and of the second.
struct Valor {
  int de, ate;
  const char* primeiro;
  const char* segundo;
};

void valores(const QStringList& r, std::initializer_list<Valor> vs, const char* qual) {
  for (const Valor& v : vs) {
    EXPECT_EQ(r[1].mid(v.de - 1, v.ate - v.de + 1), s(v.primeiro)) << qual << " " << v.de;
    EXPECT_EQ(r[2].mid(v.de - 1, v.ate - v.de + 1), s(v.segundo)) << qual << " " << v.de;
  }
}

TEST(LeiautesRemessa, BradescoByItsPublishedLayout) {
  const Remessa r = finance::remessa237(financetest::contaremessa("237"), itens(), opcoes());
  ASSERT_FALSE(r.recusa);
  EXPECT_TRUE(r.avisos.empty());
  const QStringList l = registros(r);
  ASSERT_EQ(l.size(), 4);
  confere(l[0], {{1, 1, 'L', "0"}, {2, 2, 'L', "1"}, {3, 9, 'L', "REMESSA"}, {10, 11, 'L', "01"}, {12, 26, 'L', "COBRANCA       "},
                 {27, 46, 'N'}, {47, 76, 'A'}, {77, 79, 'L', "237"}, {80, 94, 'L', "BRADESCO       "}, {95, 100, 'N'}, {101, 108, 'A'},
                 {109, 110, 'L', "MX"}, {111, 117, 'N'}, {118, 394, 'A'}, {395, 400, 'L', "000001"}},
          "header");
  for (int i : {1, 2})
    confere(l[i], {{1, 1, 'L', "1"}, {2, 20, 'A'}, {21, 21, 'L', "0"}, {22, 24, 'N'}, {25, 29, 'N'}, {30, 36, 'N'}, {37, 37, 'A'},
                   {38, 62, 'A'}, {63, 65, 'N'}, {66, 66, 'N'}, {67, 70, 'N'}, {71, 81, 'N'}, {82, 82, 'A'}, {83, 92, 'N'},
                   {93, 93, 'L', "2"}, {94, 105, 'A'}, {106, 106, 'N'}, {107, 108, 'A'}, {109, 110, 'L', "01"}, {111, 120, 'A'},
                   {121, 126, 'N'}, {127, 139, 'N'}, {140, 147, 'N'}, {148, 149, 'L', "01"}, {150, 150, 'L', "N"}, {151, 156, 'N'},
                   {157, 173, 'N'}, {174, 218, 'N'}, {219, 220, 'N'}, {221, 234, 'N'}, {235, 326, 'A'}, {327, 334, 'N'},
                   {335, 394, 'A'}, {395, 400, 'N'}},
            "detail");
  // 066: 2, a fine percentage follows; 067-070: 2,00 %. 111-120: the
  // note's number with its instalment. The daily interest of 2,99 at
  // 0,5 % is 0,01495: one cent.
  valores(l, {{66, 70, "20200", "20200"}, {111, 120, "      1/01", "      1/02"}, {161, 173, "0000000000617", "0000000000001"}}, "237");
}

TEST(LeiautesRemessa, SantanderByItsPublishedLayout) {
  const Remessa r = finance::remessa033(financetest::contaremessa("033"), itens(), opcoes());
  ASSERT_FALSE(r.recusa);
  EXPECT_TRUE(r.avisos.empty());
  const QStringList l = registros(r);
  ASSERT_EQ(l.size(), 4);
  confere(l[0], {{1, 1, 'L', "0"}, {2, 2, 'L', "1"}, {3, 9, 'L', "REMESSA"}, {10, 11, 'L', "01"}, {12, 26, 'L', "COBRANCA       "},
                 {27, 46, 'N'}, {47, 76, 'A'}, {77, 79, 'L', "033"}, {80, 94, 'L', "SANTANDER      "}, {95, 100, 'N'}, {101, 116, 'N'},
                 {117, 391, 'A'}, {392, 394, 'N'}, {395, 400, 'L', "000001"}},
          "header");
  for (int i : {1, 2})
    confere(l[i], {{1, 1, 'L', "1"}, {2, 3, 'L', "02"}, {4, 17, 'N'}, {18, 37, 'N'}, {38, 62, 'A'}, {63, 70, 'N'}, {71, 76, 'N'},
                   {77, 77, 'A'}, {78, 78, 'L', "4"}, {79, 97, 'N'}, {98, 101, 'A'}, {102, 110, 'N'}, {111, 120, 'A'},
                   {121, 139, 'N'}, {140, 142, 'L', "033"}, {143, 149, 'N'}, {150, 150, 'A'}, {151, 234, 'N'}, {235, 326, 'A'},
                   {327, 334, 'N'}, {335, 382, 'A'}, {383, 383, 'L', "I"}, {384, 385, 'N'}, {386, 391, 'A'}, {392, 393, 'N'},
                   {394, 394, 'A'}, {395, 400, 'N'}},
            "detail");
  confere(l[3], {{1, 1, 'L', "9"}, {2, 394, 'N'}, {395, 400, 'L', "000004"}}, "trailer");
  // The company of 004-017 is the installation's default one.
  valores(l, {{4, 17, "44555666000177", "44555666000177"}, {79, 82, "0200", "0200"}, {161, 173, "0000000000617", "0000000000001"}},
          "033");
  EXPECT_EQ(l[3].mid(7, 13), QStringLiteral("0000000123755"));
}

TEST(LeiautesRemessa, ItauByItsPublishedLayout) {
  const Remessa r = finance::remessa341(financetest::contaremessa("341"), itens(), opcoes());
  ASSERT_FALSE(r.recusa);
  EXPECT_TRUE(r.avisos.empty());
  const QStringList l = registros(r);
  ASSERT_EQ(l.size(), 4);
  confere(l[0], {{1, 1, 'L', "0"}, {2, 2, 'L', "1"}, {3, 9, 'L', "REMESSA"}, {10, 11, 'L', "01"}, {12, 26, 'L', "COBRANCA       "},
                 {27, 38, 'N'}, {39, 46, 'A'}, {47, 76, 'A'}, {77, 79, 'L', "341"}, {80, 94, 'L', "BANCO ITAU SA  "}, {95, 100, 'N'},
                 {101, 394, 'A'}, {395, 400, 'L', "000001"}},
          "header");
  for (int i : {1, 2})
    confere(l[i], {{1, 1, 'L', "1"}, {2, 29, 'N'}, {30, 33, 'A'}, {34, 37, 'N'}, {38, 62, 'A'}, {63, 86, 'N'}, {87, 107, 'A'},
                   {108, 108, 'L', "I"}, {109, 110, 'L', "01"}, {111, 120, 'A'}, {121, 139, 'N'}, {140, 142, 'L', "341"},
                   {143, 147, 'N'}, {148, 149, 'L', "01"}, {150, 150, 'L', "N"}, {151, 234, 'N'}, {235, 326, 'A'}, {327, 334, 'N'},
                   {335, 385, 'A'}, {386, 391, 'N'}, {392, 393, 'N'}, {394, 394, 'A'}, {395, 400, 'N'}},
            "detail");
  valores(l, {{161, 173, "0000000000617", "0000000000001"}}, "341");
}

// No writer takes a receivable without its our-number (none, blank, the
// zeros a note's instalment gets without a numbering wallet, a title whose
// digits do not lead or make no number): the file is refused before it is
// numbered, naming each receivable and where its number comes from.
TEST(LeiautesRemessa, NoWriterSendsATitleWithoutItsOurNumber) {
  using Escritor = Remessa (*)(const finance::ContaRemessa&, const std::vector<ItemRemessa>&, const finance::OpcoesRemessa&);
  const struct {
    const char* banco;
    Escritor escreve;
  } escritores[] = {{"237", finance::remessa237},   {"237", finance::remessa237b}, {"033", finance::remessa033},
                    {"341", finance::remessa341},   {"341", finance::remessa341b}, {"104", finance::remessa104}};
  const std::optional<QString> semnumero[] = {std::nullopt,          QString(),           QStringLiteral(" "),
                                              QStringLiteral("  "),  QStringLiteral("00000000"), QStringLiteral("NF 0077"),
                                              QStringLiteral("-5")};
  for (const auto& e : escritores) {
    for (const std::optional<QString>& n : semnumero) {
      std::vector<ItemRemessa> v = itens();
      v[1].titulo.titulo = n;
      const Remessa r = e.escreve(financetest::contaremessa(e.banco), v, opcoes());
      ASSERT_TRUE(r.recusa) << e.banco << " \"" << n.value_or(QStringLiteral("null")).toStdString() << "\"";
      EXPECT_TRUE(
          r.recusa->texto.startsWith(s("000000001/02 Esta Cobrança esta Sem o Nosso Número Verifique o Contas a Receber!! \rO "
                                       "Nosso Número é o Título da conta")))
          << r.recusa->texto.toStdString();
      EXPECT_FALSE(r.recusa->texto.contains(s("000000001/01")));
      EXPECT_TRUE(r.recusa->texto.endsWith(s("Onde fica: menu Arquivos > Cadastros > Bancos > campo \"Gera Boleto\"")))
          << r.recusa->texto.toStdString();
    }
    EXPECT_FALSE(e.escreve(financetest::contaremessa(e.banco), itens(), opcoes()).recusa) << e.banco;
  }
}

// No writer sends two receivables under one our-number as it writes it:
// two titles that differ only where the writer cuts or fills them are
// refused together, naming both, and nothing is written.
TEST(LeiautesRemessa, NoWriterSendsTwoTitlesUnderOneOurNumber) {
  using Escritor = Remessa (*)(const finance::ContaRemessa&, const std::vector<ItemRemessa>&, const finance::OpcoesRemessa&);
  const struct {
    const char* banco;
    Escritor escreve;
    const char *primeiro, *segundo, *nosso;
  } casos[] = {{"033", finance::remessa033, "12345678", "1234567", "12345679"},
               {"033", finance::remessa033, "0001234567", "1234567", "12345679"},
               {"237", finance::remessa237, "1", "0001", "00000000001"},
               {"237", finance::remessa237b, "1", "0001", "00000000001"},
               {"341", finance::remessa341, "123456789", "923456789", "23456789"},
               {"341", finance::remessa341b, "123456789", "023456789", "23456789"},
               {"104", finance::remessa104, "1", "001", "00000000000001"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.banco) + " " + c.primeiro + " " + c.segundo);
    std::vector<ItemRemessa> v = itens();
    v[0].titulo.titulo = s(c.primeiro);
    v[1].titulo.titulo = s(c.segundo);
    const Remessa r = c.escreve(financetest::contaremessa(c.banco), v, opcoes());
    ASSERT_TRUE(r.recusa);
    EXPECT_TRUE(r.recusa->texto.startsWith(QStringLiteral("As contas 000000001/01 (Título %1) e 000000001/02 (Título %2) iriam "
                                                          "no arquivo com o mesmo Nosso Número %3.")
                                               .arg(s(c.primeiro), s(c.segundo), s(c.nosso))))
        << r.recusa->texto.toStdString();
    EXPECT_TRUE(r.corpo.isEmpty());
  }
}

// Caixa's refusal of a bank value names the bank register's field.
TEST(LeiautesRemessa, CaixaNamesTheFieldOfTheBankRegister) {
  finance::ContaRemessa c = financetest::contaremessa("104");
  c.convenio = QString();
  Remessa r = finance::remessa104(c, itens(), opcoes());
  ASSERT_TRUE(r.recusa);
  EXPECT_EQ(r.recusa->texto, s("Convênio não é um número: \"\"\rOnde fica: menu Arquivos > Cadastros > Bancos > campo \"Convênio\""));
  c = financetest::contaremessa("104");
  c.agencia = QStringLiteral("12A");
  r = finance::remessa104(c, itens(), opcoes());
  ASSERT_TRUE(r.recusa);
  EXPECT_EQ(r.recusa->texto,
            s("Agência não é um número: \"12A\"\rOnde fica: menu Arquivos > Cadastros > Bancos > campo \"Numero Agencia\""));
}

TEST(LeiautesRemessa, CaixaByItsPublishedLayout) {
  const Remessa r = finance::remessa104(financetest::contaremessa("104"), itens(), opcoes());
  ASSERT_FALSE(r.recusa);
  EXPECT_TRUE(r.avisos.empty());
  const QStringList l = registros(r);
  ASSERT_EQ(l.size(), 4);
  confere(l[0], {{1, 1, 'L', "0"}, {2, 2, 'L', "1"}, {3, 9, 'L', "REMESSA"}, {10, 11, 'L', "01"}, {12, 26, 'L', "COBRANCA       "},
                 {27, 36, 'N'}, {37, 46, 'A'}, {47, 76, 'A'}, {77, 79, 'L', "104"}, {80, 94, 'L', "C ECON FEDERAL "}, {95, 100, 'N'},
                 {101, 389, 'A'}, {390, 394, 'N'}, {395, 400, 'L', "000001"}},
          "header");
  for (int i : {1, 2})
    confere(l[i], {{1, 1, 'L', "1"}, {2, 3, 'L', "02"}, {4, 31, 'N'}, {32, 56, 'A'}, {57, 73, 'N'}, {74, 106, 'A'}, {107, 108, 'L', "01"},
                   {109, 110, 'L', "01"}, {111, 120, 'A'}, {121, 139, 'N'}, {140, 142, 'L', "104"}, {143, 147, 'N'}, {148, 149, 'N'},
                   {150, 150, 'L', "N"}, {151, 234, 'N'}, {235, 326, 'A'}, {327, 334, 'N'}, {335, 351, 'A'}, {352, 367, 'N'},
                   {368, 389, 'A'}, {390, 394, 'N'}, {395, 400, 'N'}},
            "detail");
  // 358-367 holds the fine in cents (9(8)V99): 2 % of 1.234,56 is 24,69; of 2,99, 0,06.
  valores(l, {{358, 367, "0000002469", "0000000006"}, {161, 173, "0000000000617", "0000000000001"}}, "104");
}

}  // namespace
