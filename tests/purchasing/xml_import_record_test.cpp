// The supplier NF-e read into plain values (the fixtures valid against the
// authority's schema and signed; the hostile files refused whole), the
// charges spread over the items, and the record's look-ups: the file
// already recorded, the supplier by CNPJ, the company check and the own
// product of an item.

#include <gtest/gtest.h>

#include "common/cnpj_cpf.h"
#include "platform/db/connection.h"
#include "purchase_note_fixture.h"
#include "purchasing/supplier_nfe_record.h"
#include "registers/item_match_record.h"
#include "registers/supplier_record.h"
#include "security/rights.h"
#include "supplier_nfe_fixture.h"
#include "support/business_rows.h"

namespace {

using purchasing::LeituraNfe;
using purchasing::lenfecompra;
using testnfecompra::ItemFixo;
using testnfecompra::NfeFixa;

// Read after checking the file against the schema.
LeituraNfe levalido(const NfeFixa& f) {
  // The checks here don't stop the test: gtest's ASSERT macros need a function returning void, and
  // this one returns the reading. A caller must therefore ASSERT_TRUE(l.nfe) itself before it
  // dereferences the note.
  const QByteArray xml = f.xml();
  QString erros;
  EXPECT_TRUE(testnfecompra::valida(xml, f.proc, &erros)) << qPrintable(erros);
  const LeituraNfe l = lenfecompra(xml);
  EXPECT_TRUE(l.nfe) << qPrintable(l.recusa.motivo);
  return l;
}

// The parsed value is dereferenced unchecked, so pass only literals that Money::parse accepts,
// written with a decimal point.
db::Money dinheiro(const char* texto) { return *db::Money::parse(QString::fromLatin1(texto)); }

// Sets just the code, quantity and unit price; the remaining fields keep the fixture's defaults. A
// test that depends on vProd, vFrete or a tax field sets it on the returned item before placing it
// in itens.
ItemFixo item(const char* codigo, const char* qCom, const char* vUnCom) {
  ItemFixo i;
  i.cProd = QString::fromLatin1(codigo);
  i.qCom = QString::fromLatin1(qCom);
  i.vUnCom = QString::fromLatin1(vUnCom);
  return i;
}

// The proc flag shapes the XML and is also passed to the schema check, so both forms of the file
// must validate and give exactly the same values.
TEST(XmlImportLeitura, AValidNoteGivesItsHeaderTotalsAndItems) {
  for (const bool proc : {false, true}) {
    NfeFixa f;
    f.proc = proc;
    f.nNF = QStringLiteral("123456789");
    f.natOp = QStringLiteral("COMPRA PARA COMERCIALIZACAO");
    // The quote and the percent sign matter to SQL, not to XML; the reader must hand them over
    // untouched, because the own-product look-up later receives this code. The amounts set below
    // agree: 3 × 10.50 = 31.50.
    ItemFixo i = item("A'B%", "3.0000", "10.5000");
    i.CEST = QStringLiteral("1234567");
    i.xPed = QStringLiteral("PED-77");
    i.pICMS = QStringLiteral("12.00");
    i.vProd = QStringLiteral("31.50");
    i.uCom = QStringLiteral("CX");
    f.itens = {i};
    const LeituraNfe l = levalido(f);
    ASSERT_TRUE(l.nfe);
    const purchasing::NfeCompra& n = *l.nfe;
    EXPECT_EQ(n.nNF, QStringLiteral("123456789"));
    EXPECT_EQ(n.serie, 1);
    EXPECT_EQ(n.natOp, QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
    EXPECT_EQ(n.emissao, QDateTime(QDate(2016, 5, 10), QTime(10, 32)));  // its time as written, the zone left out
    EXPECT_TRUE(n.temsaida);
    EXPECT_EQ(n.cnpjemitente, testnfecompra::CnpjFornecedor);
    EXPECT_EQ(n.cnpjdestinatario, testnfecompra::CnpjEmpresa);
    // vNF is compared as text, trailing zero included, unlike the item amounts, which are compared
    // as Money.
    EXPECT_EQ(n.totais.vNF, QStringLiteral("1234.50"));
    // The note's rate comes from its totals, so it stays 18 although the single item carries a
    // pICMS of 12.
    EXPECT_EQ(purchasing::aliquotadanota(n.totais), 18.0);
    ASSERT_EQ(n.itens.size(), 1u);
    const purchasing::ItemNfeCompra& it = n.itens[0];
    EXPECT_EQ(it.cProd, QStringLiteral("A'B%"));
    EXPECT_EQ(it.CEST, QStringLiteral("1234567"));
    EXPECT_EQ(it.CST, QStringLiteral("00"));  // ICMS's, not PIS's or COFINS's
    EXPECT_EQ(it.CFOP, 5102);
    EXPECT_EQ(it.xPed, QStringLiteral("PED-77"));
    EXPECT_EQ(it.pICMS, 12.0);
    const purchasing::LinhaNfeCompra linha = purchasing::linhadoitem(it);
    EXPECT_EQ(linha.quantidade, 3.0);
    EXPECT_EQ(linha.unitario, dinheiro("10.5"));
    EXPECT_EQ(linha.total, dinheiro("31.5"));  // the file's vProd
    EXPECT_EQ(linha.un, QStringLiteral("CX"));
  }
}

// Money holds four decimals. In 0.1234567890 the digits past 0.1234 are more than half a unit of
// the fourth place, giving 0.1235. The total isn't recomputed from that price: 4 × 0.1235 would be
// 0.494, while the line keeps the file's 0.49.
TEST(XmlImportLeitura, UnitPricesKeepTheirTenThousandthsAndTheLineTotalIsTheFilesValue) {
  struct Caso {
    const char *vUnCom, *vProd;
    db::Money unitario, total;
  };
  const Caso casos[] = {
      {"112.5000000000", "450.00", dinheiro("112.5"), dinheiro("450")},
      {"0.1234567890", "0.49", dinheiro("0.1235"), dinheiro("0.49")},  // further decimals half to even
      {"3.3333", "13.33", dinheiro("3.3333"), dinheiro("13.33")},      // not q × u = 13.3332
  };
  for (const Caso& c : casos) {
    NfeFixa f;
    ItemFixo i = item("00001", "4.0000", c.vUnCom);
    i.vProd = QString::fromLatin1(c.vProd);
    f.itens = {i};
    const LeituraNfe l = levalido(f);
    ASSERT_TRUE(l.nfe) << c.vUnCom;
    const purchasing::LinhaNfeCompra linha = purchasing::linhadoitem(l.nfe->itens[0]);
    EXPECT_EQ(l.nfe->itens[0].vUnTrib, c.unitario) << c.vUnCom;
    EXPECT_EQ(linha.unitario, c.unitario) << c.vUnCom;
    EXPECT_EQ(linha.total, c.total) << c.vUnCom;
  }
  // Without vProd the line is quantity × unit price.
  purchasing::ItemNfeCompra semvalor;
  // Only qTrib is filled, not qCom, so the expected total also shows which quantity the line uses:
  // 3 × 2.5 = 7.5.
  semvalor.qTrib = 3;
  semvalor.vUnCom = dinheiro("2.5");
  EXPECT_EQ(purchasing::linhadoitem(semvalor).total, dinheiro("7.5"));
}

TEST(XmlImportLeitura, PrefixesIndentationAndBlanksAroundValuesReadTheSame) {
  NfeFixa f;
  f.itens = {item("00007", "2.0000", "10.5000")};
  NfeFixa prefixado = f;
  prefixado.prefixo = true;
  NfeFixa indentado = f;
  indentado.indentado = true;
  // Both variants hold the same note as f and still pass the schema check, so a difference in the
  // values read can only come from the prefix or the indentation.
  for (const NfeFixa& v : {prefixado, indentado}) {
    const LeituraNfe l = levalido(v);
    ASSERT_TRUE(l.nfe);
    EXPECT_EQ(l.nfe->itens[0].cProd, QStringLiteral("00007"));
    EXPECT_EQ(l.nfe->itens[0].vUnCom, dinheiro("10.5"));
    EXPECT_EQ(l.nfe->nNF, QStringLiteral("1234"));
  }
  // Values written over several lines, and a series with leading zeros.
  QByteArray x = f.semassinatura();
  // The edited bytes go straight to lenfecompra, without levalido's schema check. The search text
  // must match what the fixture writes to the letter: QByteArray::replace leaves the bytes
  // unchanged when it finds nothing, and the plain form would be read instead.
  x.replace("<vUnCom>10.5000</vUnCom>", "<vUnCom>\n      10.5000\n    </vUnCom>");
  x.replace("<serie>1</serie>", "<serie>001</serie>");
  const LeituraNfe l = lenfecompra(x);
  ASSERT_TRUE(l.nfe) << qPrintable(l.recusa.motivo);
  EXPECT_EQ(l.nfe->itens[0].vUnCom, dinheiro("10.5"));
  EXPECT_EQ(l.nfe->serie, 1);
}

// The charge per unit is added to the unit price. With own freight it is the item's vFrete over
// its own quantity: 10 + 10/2 = 15 and 20 + 30/3 = 30. Otherwise the note's freight, insurance and
// other costs are summed and divided by all the quantities: (100 + 4) / (1 + 3) = 26, so 10
// becomes 36 and 20 becomes 46.
TEST(XmlImportLeitura, ChargesGoToEachItemByItsOwnShareElseByTheSumOfQuantities) {
  struct Caso {
    const char* como;
    std::vector<ItemFixo> itens;
    const char *frete, *seguro, *outras;
    // One expected unit price per item, in the order of itens.
    std::vector<double> unitarios;
  };
  ItemFixo comfrete = item("00002", "2.0000", "10.0000");
  comfrete.vFrete = QStringLiteral("10.00");
  ItemFixo outrofrete = item("00003", "3.0000", "20.0000");
  outrofrete.vFrete = QStringLiteral("30.00");
  // Has no vFrete while its neighbours do. Its price must stay 1, because once some item brings
  // its own freight the note's total is not spread over the others.
  ItemFixo semfrete = item("00004", "5.0000", "1.0000");
  const Caso casos[] = {
      {"freight 100 over one item of 4", {item("00001", "4.0000", "10.0000")}, "100.00", "0.00", "0.00", {35}},
      {"10,5 + 0,25", {item("00001", "4.0000", "10.5000")}, "0.00", "0.00", "1.00", {10.75}},
      // The note's totals over the sum of the quantities, not the first item's.
      {"totals over 1 + 3",
       {item("00001", "1.0000", "10.0000"), item("00002", "3.0000", "20.0000")},
       "100.00",
       "4.00",
       "0.00",
       {36, 46}},
      // The items' own freight, an item without one taking none.
      {"own shares", {comfrete, outrofrete, semfrete}, "40.00", "0.00", "0.00", {15, 30, 1}},
  };
  for (const Caso& c : casos) {
    NfeFixa f;
    f.itens = c.itens;
    // These are the note's totals. In the own-shares case 40.00 is the sum of the items' 10.00 and
    // 30.00, so adding it again on top of them would raise the prices above the expected ones.
    f.vFrete = QString::fromLatin1(c.frete);
    f.vSeg = QString::fromLatin1(c.seguro);
    f.vOutro = QString::fromLatin1(c.outras);
    const LeituraNfe l = levalido(f);
    ASSERT_TRUE(l.nfe) << c.como;
    // Must stop the case on a mismatch, since the loop below indexes the items by the length of
    // unitarios.
    ASSERT_EQ(l.nfe->itens.size(), c.unitarios.size()) << c.como;
    for (std::size_t k = 0; k < c.unitarios.size(); ++k)
      EXPECT_EQ(purchasing::linhadoitem(l.nfe->itens[k]).unitario, db::Money::fromDouble(c.unitarios[k])) << c.como << " " << k;
  }
}

TEST(XmlImportLeitura, TheIcmsRateComesFromTheNoteWhenItsBaseIsAboveZero) {
  // Totals with nothing filled in give no rate at all, which is distinct from a rate of zero.
  purchasing::TotaisNfeCompra t;
  EXPECT_FALSE(purchasing::aliquotadanota(t));
  // A base of zero with a tax of 10 would mean dividing by zero, so here too no rate is returned.
  t.vBC = db::Money();
  t.vICMS = db::Money::fromUnits(10);
  EXPECT_FALSE(purchasing::aliquotadanota(t));
  // 175 over 1000, times 100, is 17.5: the rate is a percentage and keeps its fraction.
  t.vBC = db::Money::fromUnits(1000);
  t.vICMS = db::Money::fromUnits(175);
  EXPECT_EQ(purchasing::aliquotadanota(t), 17.5);
}

TEST(XmlImportLeitura, NineHundredNinetyItemsAreReadAndOneMoreIsRefused) {
  NfeFixa f;
  // The fixture starts with an item of its own, which would otherwise count towards the 990.
  f.itens.clear();
  for (int k = 1; k <= 990; ++k)
    f.itens.push_back(item(qPrintable(QString::number(k).rightJustified(5, u'0')), "1.0000", "2.0000"));
  const LeituraNfe l = levalido(f);
  ASSERT_TRUE(l.nfe);
  EXPECT_EQ(l.nfe->itens.size(), 990u);
  EXPECT_EQ(l.nfe->itens.back().cProd, QStringLiteral("00990"));
  // The 991st item goes through lenfecompra directly, as levalido expects both a valid file and a
  // note read. The limit refuses the whole note; the first 990 items are not kept.
  f.itens.push_back(item("00991", "1.0000", "2.0000"));
  const LeituraNfe mais = lenfecompra(f.semassinatura());
  EXPECT_FALSE(mais.nfe);
  EXPECT_EQ(mais.recusa.motivo, QStringLiteral("A NF-e deve ter de 1 a 990 itens"));
}

TEST(XmlImportLeitura, HostileOrForeignFilesAreRefusedWhole) {
  const QByteArray boa = NfeFixa().semassinatura();
  // Copies boa before replacing, so each case departs from the intact note and differs in one
  // respect only. Every occurrence of the searched text is replaced.
  auto troca = [&](const char* de, const QByteArray& para) { return QByteArray(boa).replace(de, para); };
  // Each entity holds ten references to the one before, and lol1 holds ten to lol. Expanded, lol9
  // would be 10^9 copies of a three-letter word, about 3 GB of text, so the file has to be refused
  // without expanding it.
  QByteArray risos = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  for (int k = 1; k <= 9; ++k) {
    risos += "<!ENTITY lol" + QByteArray::number(k) + " \"";
    for (int j = 0; j < 10; ++j) risos += "&lol" + (k == 1 ? QByteArray() : QByteArray::number(k - 1)) + ";";
    risos += "\">";
  }
  risos += "]><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">&lol9;</NFe>";
  QByteArray utf8invalido = boa;
  // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is an ordinary parenthesis and can't continue
  // it. The escape ends before the O, which is no hexadecimal digit.
  utf8invalido.replace("EXTINTOR PO", "EXTINTOR \xC3\x28O");
  // The second infNFe is placed inside the same NFe element, so the XML stays well formed and the
  // refusal must come from counting the notes.
  const QByteArray dois = troca("</infNFe>", "</infNFe><infNFe versao=\"4.00\" Id=\"NFe1\"><ide/></infNFe>");
  const struct {
    const char* como;
    QByteArray xml;
    const char* motivo;  // "" for the reader's own words
  } casos[] = {
      {"truncated", boa.left(boa.size() / 2), ""},
      {"DOCTYPE", "<?xml version=\"1.0\"?><!DOCTYPE NFe SYSTEM \"file:///etc/passwd\">" + boa, ""},
      {"entity to a file", "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + boa, ""},
      {"billion laughs", risos, ""},
      {"invalid UTF-8", utf8invalido, ""},
      {"vUnCom 1e3", troca("<vUnCom>10.0000</vUnCom>", "<vUnCom>1e3</vUnCom>"), "Valor inválido em vUnCom do item 1"},
      {"vUnCom -1", troca("<vUnCom>10.0000</vUnCom>", "<vUnCom>-1</vUnCom>"), "Valor inválido em vUnCom do item 1"},
      {"vUnCom 1,5", troca("<vUnCom>10.0000</vUnCom>", "<vUnCom>1,5</vUnCom>"), "Valor inválido em vUnCom do item 1"},
      {"vUnCom NaN", troca("<vUnCom>10.0000</vUnCom>", "<vUnCom>NaN</vUnCom>"), "Valor inválido em vUnCom do item 1"},
      {"vFrete empty", troca("<vFrete>0.00</vFrete>", "<vFrete></vFrete>"), "Valor inválido em vFrete"},
      {"nNF of 10 digits", troca("<nNF>1234</nNF>", "<nNF>1234567890</nNF>"), "Valor inválido em nNF"},
      {"dhEmi no date", troca("<dhEmi>2016-05-10", "<dhEmi>2016-02-30"), "Valor inválido em dhEmi"},
      {"two infNFe", dois, "O arquivo não traz uma única NF-e"},
      {"no det", troca("<det nItem", "<xdet nItem").replace("</det>", "</xdet>"), "A NF-e deve ter de 1 a 990 itens"},
      {"an event",
       "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\"/></procEventoNFe>",
       "O arquivo não é uma NF-e"},
      {"a CT-e", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe/></cteProc>",
       "O arquivo não é uma NF-e"},
      {"NFe of another namespace", troca("http://www.portalfiscal.inf.br/nfe", "urn:outro"), "O arquivo não é uma NF-e"},
  };
  for (const auto& c : casos) {
    const LeituraNfe l = lenfecompra(c.xml);
    EXPECT_FALSE(l.nfe) << c.como;
    EXPECT_NE(l.recusa.numero, 0) << c.como;
    EXPECT_FALSE(l.recusa.motivo.isEmpty()) << c.como;
    // Cases with an empty motivo fail in the XML reader, whose wording is not pinned down here;
    // they still need a nonzero number and some reason.
    if (*c.motivo) {
      EXPECT_EQ(l.recusa.motivo, QString::fromUtf8(c.motivo)) << c.como;
    }
    // "root:" is how /etc/passwd usually begins, so its presence in the message would show that
    // the external entity had been loaded.
    EXPECT_FALSE(l.recusa.motivo.contains(QLatin1String("root:"))) << c.como;
  }
}

TEST(XmlImportLeitura, AFileAboveTenMebibytesIsRefusedBeforeItIsRead) {
  testnfecompra::Pasta pasta;
  QByteArray grande = NfeFixa().semassinatura();
  // Blanks between elements leave the note well formed, so its size is the only ground for
  // refusal.
  grande.insert(grande.indexOf("<ide>"), QByteArray(11 * 1024 * 1024, ' '));
  const LeituraNfe l = lenfecompra(pasta.grava(QStringLiteral("grande.xml"), grande));
  EXPECT_FALSE(l.nfe);
  EXPECT_EQ(l.recusa.numero, 1);
  EXPECT_TRUE(l.recusa.motivo.startsWith(QStringLiteral("O arquivo passa de"))) << qPrintable(l.recusa.motivo);
  // The same note within the limit is read from its file.
  EXPECT_TRUE(lenfecompra(pasta.grava(QStringLiteral("nota.xml"), NfeFixa().semassinatura())).nfe);
}

// --- The look-ups, on both backends ---------------------------------------------------------

class XmlImportRegistro : public testnotas::Notas {
 protected:
  // Saves through the register's own routine, which takes the user's rights as an argument, hence
  // the rights to insert and to change. The ASSERT leaves only this helper when it fails; the
  // calling test goes on.
  void fornecedorcnpj(const char* codigo, const char* nome, const QString& cnpj) {
    registers::Fornecedor f;
    f[registers::Fornecedor::Codigo] = QString::fromLatin1(codigo);
    f[registers::Fornecedor::Nome] = QString::fromLatin1(nome);
    f[registers::Fornecedor::Cgc] = cnpj;
    security::Direitos todos;
    todos.podegravar = todos.podealterar = true;
    ASSERT_EQ(registers::gravafornecedor(bnc(), f, todos).codigo, QString::fromLatin1(codigo));
  }
};

TEST_F(XmlImportRegistro, TheSupplierIsFoundByItsCnpjAsTextLettersIncluded) {
  fornecedorcnpj("00012", "FORNECEDORA LTDA", testnfecompra::CnpjFornecedorFormatado);
  fornecedorcnpj("00013", "NOVA ALFANUMERICA", QStringLiteral("12.ABC.345/01DE-35"));
  const std::optional<purchasing::FornecedorNfe> f = purchasing::fornecedordocnpj(bnc(), testnfecompra::CnpjFornecedorFormatado);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->codigo, QStringLiteral("00012"));
  EXPECT_EQ(f->nome, QStringLiteral("FORNECEDORA LTDA"));
  // The bare fourteen characters must be formatted first: the register holds the CNPJ with its
  // punctuation, and the look-up is made with that same form. Letters keep their places in the
  // mask.
  QString alfanumerico = QStringLiteral("12ABC34501DE35");
  const QString formatado = common::formatacnpj(alfanumerico);
  EXPECT_EQ(formatado, QStringLiteral("12.ABC.345/01DE-35"));
  ASSERT_TRUE(purchasing::fornecedordocnpj(bnc(), formatado));
  EXPECT_EQ(purchasing::fornecedordocnpj(bnc(), formatado)->codigo, QStringLiteral("00013"));
  EXPECT_FALSE(purchasing::fornecedordocnpj(bnc(), QStringLiteral("99.999.999/0001-91")));
  EXPECT_FALSE(purchasing::fornecedordocnpj(bnc(), QString()));
}

TEST_F(XmlImportRegistro, TheNoteBelongsToTheCompanyOnlyByItsRecipientsCnpj) {
  // The note gives the CNPJ bare and the company's is passed formatted, so the comparison must
  // disregard punctuation. A recipient without a CNPJ is someone else, whereas a note with no
  // recipient at all is accepted.
  const struct {
    const char* como;
    bool destinatario;
    const char* cnpj;
    bool pertence;
  } casos[] = {
      {"the company's", true, "99888777000100", true},
      {"another company's", true, "11222333000181", false},
      {"a CPF", true, "", false},
      {"no recipient", false, "", true},
  };
  for (const auto& c : casos) {
    purchasing::NfeCompra n;
    n.temdestinatario = c.destinatario;
    n.cnpjdestinatario = QString::fromLatin1(c.cnpj);
    EXPECT_EQ(purchasing::destinadaaempresa(n, testnfecompra::CnpjEmpresaFormatado), c.pertence) << c.como;
  }
}

TEST_F(XmlImportRegistro, AFileNameRecordedBySaveIsFoundWithItsDayAndUser) {
  EXPECT_FALSE(purchasing::arquivojaimportado(bnc1(), QStringLiteral("nota.xml")));
  // The path lies in another folder while arquivo1 holds the bare name. The look-up goes by that
  // name, so a file counts as recorded wherever it was imported from. This table is reached
  // through bnc1(), the supplier and product ones through bnc().
  bnc1().execute(QStringLiteral("INSERT INTO [arquivos compras] (caminho, data, [user], arquivo1) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("/outra/pasta/nota.xml"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QStringLiteral("BETO"),
                  QStringLiteral("nota.xml")});
  const std::optional<purchasing::ArquivoRegistrado> a = purchasing::arquivojaimportado(bnc1(), QStringLiteral("nota.xml"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->data, QStringLiteral("05/03/2024 14:07:09"));
  EXPECT_EQ(a->usuario, QStringLiteral("BETO"));
  EXPECT_FALSE(purchasing::arquivojaimportado(bnc1(), QStringLiteral("outra.xml")));
}

TEST_F(XmlImportRegistro, AnItemIsMatchedDirectlyByLinkOrNotAtAll) {
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("EXTINTOR"));
  testsupport::umproduto(QStringLiteral("00002"), QStringLiteral("CARGA"));
  const QString cnpj = testnfecompra::CnpjFornecedorFormatado;
  auto liga = [&](const char* produto, const char* proprio) {
    bnc().execute(QStringLiteral("INSERT INTO [produtos assossiados] (cnpj, Produto, prodassoc) VALUES (?, ?, ?)"),
                  {cnpj, QString::fromLatin1(produto), QString::fromLatin1(proprio)});
  };
  liga("A'B%", "00002");
  // No product 00099 exists, so this link leads nowhere and must be reported as SemProduto, apart
  // from having no link at all.
  liga("SEM-MAT", "00099");
  // A code equal to an own product's matches directly, without a link. "A%" and "%" would fit the
  // linked A'B% if the code were used as a LIKE pattern; they must find nothing.
  const struct {
    const char* codigo;
    purchasing::CasamentoItem::Como como;
    const char* proprio;
  } casos[] = {
      {"00001", purchasing::CasamentoItem::Direto, "00001"},  {"A'B%", purchasing::CasamentoItem::Vinculo, "00002"},
      {"SEM-MAT", purchasing::CasamentoItem::SemProduto, ""}, {"A%", purchasing::CasamentoItem::Nenhum, ""},
      {"%", purchasing::CasamentoItem::Nenhum, ""},
  };
  for (const auto& c : casos) {
    const purchasing::CasamentoItem m = purchasing::casaitem(bnc(), cnpj, QString::fromLatin1(c.codigo));
    EXPECT_EQ(m.como, c.como) << c.codigo;
    // Without a product both sides are empty; Qt compares a null QString equal to an empty one.
    EXPECT_EQ(m.produto ? m.produto->codigo : QString(), QString::fromLatin1(c.proprio)) << c.codigo;
  }
  // Another supplier's link is not this one's.
  EXPECT_EQ(purchasing::casaitem(bnc(), QStringLiteral("12.ABC.345/01DE-35"), QStringLiteral("A'B%")).como,
            purchasing::CasamentoItem::Nenhum);
}

}  // namespace
