// "Carregar XML Nfe" on the purchase-note form: the batch typed first, the
// file chosen, a file already recorded refused, the header and totals
// filled, the supplier and the company checked, every item stored under the
// batch typed, matched directly, by link or through "Identifique o
// Produto", and the notice shown; a hostile file changes nothing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchase_note_fixture.h"
#include "purchasing/forms.h"
#include "purchasing/notascmp/notascmp.h"
#include "registers/forms.h"
#include "registers/lernfe/lernfe.h"
#include "registers/product_record.h"
#include "registers/supplier_record.h"
#include "security/rights.h"
#include "supplier_nfe_fixture.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"

namespace {

using testnfecompra::ItemFixo;
using testnfecompra::NfeFixa;

// The batch number the fixture types before each test. Imported lines are stored under it and
// looked up by it.
const QString Lote = QStringLiteral("L0042");

// Drives the purchase-note form the way a user does: a file is written to a temporary folder,
// queued as the file dialog's answer, and the import button is clicked. The tests then compare the
// form's boxes, the messages shown and the rows stored under the batch. The supplier, the company
// and two products exist beforehand, so a default note imports without questions and each test
// changes only what it is about.
class XmlImportForm : public testnotas::Notas {
 protected:
  FormHarness h;
  purchasing::notascmp* f = nullptr;
  testnfecompra::Pasta pasta;

  void SetUp() override {
    Notas::SetUp();
    purchasing::registerForms(ui::forms());
    registers::registerForms(ui::forms());
    // Messages a test does not script are only collected, to be read through ultima. Tests in
    // which no further box may appear turn strictness on themselves.
    h.dialogs().setStrict(false);
    // These names get a bare form, so the purchase-note form can find them without the real ones.
    // The name is captured by value because the factory outlives the loop's variable.
    for (const char* nome : {"selcpro", "selcusto", "Nrelatorios"}) {
      const QString n = QString::fromLatin1(nome);
      ui::forms().registerForm(n, [n] { return std::make_unique<ui::FormBase>(n); });
    }
    // The day of entry the form fills in comes from this clock; it lies years away from the note's
    // emission in 2016, so the two dates cannot be confused.
    h.clock().setNow(QDateTime(QDate(2024, 1, 10), QTime(9, 30)));
    // The import compares the note's recipient with this number; without it, the default note
    // would count as another company's.
    common::empresa().cnpjempresa = testnfecompra::CnpjEmpresaFormatado;
    testsupport::concede(QStringLiteral("notascmp"), testsupport::Concessao());
    registers::Fornecedor fo;
    fo[registers::Fornecedor::Codigo] = QStringLiteral("00012");
    fo[registers::Fornecedor::Nome] = QStringLiteral("FORNECEDORA LTDA");
    fo[registers::Fornecedor::Cgc] = testnfecompra::CnpjFornecedorFormatado;
    // Rights handed to the supplier's record directly; they are separate from the rights on the
    // purchase-note form granted above.
    security::Direitos todos;
    todos.podegravar = todos.podealterar = true;
    ASSERT_EQ(registers::gravafornecedor(bnc(), fo, todos).codigo, QStringLiteral("00012"));
    produto("00001", "EXTINTOR PO 4KG");
    produto("00002", "CARGA PO");
    f = static_cast<purchasing::notascmp*>(&h.open(QStringLiteral("notascmp")));
    // The rights are loaded again once the form is open, so the tests run with those granted above
    // whatever opening it did.
    security::carregapermissoes(QStringLiteral("notascmp"));
    f->grd->setFocus();
    h.settle();
    f->t[0]->setText(Lote);
  }
  // The rate of 12 and the CEST 7654321 differ from the values the tests put into the files, so a
  // stored line shows whether the product or the file supplied each one.
  void produto(const char* codigo, const char* nome) {
    testsupport::umproduto(QString::fromLatin1(codigo), QString::fromLatin1(nome), [](registers::FichaProduto& p) {
      p.tributavel = QStringLiteral("80");
      p.icms = QStringLiteral("12");
      p.codigofiscal = QStringLiteral("010");
      p.unidade = QStringLiteral("UN");
      p.cest = QStringLiteral("7654321");
    });
  }
  // The file of that name chosen in the dialog and imported.
  void importa(const NfeFixa& nfe, const QString& nome = QStringLiteral("nota.xml")) { importa(nfe.xml(), nome); }
  // Any bytes can be imported here, signed or not, which lets a test send text that the signed
  // form of the fixture would not produce.
  void importa(const QByteArray& xml, const QString& nome) {
    escolhe(xml, nome);
    clica();
  }
  // The file the dialog answers with; what the import shows later is
  // scripted after it.
  void escolhe(const QByteArray& xml, const QString& nome) { h.dialogs().expectFile().answer(pasta.grava(nome, xml)); }
  // The file dialog's answer must be queued before this click. Settling afterwards lets the events
  // left by the import run before anything is checked.
  void clica() {
    f->CommandXPFree6_Click();
    h.settle();
  }
  // Empty when no message was shown, so a comparison fails cleanly where m.last() on an empty list
  // would not be allowed.
  QString ultima() {
    const QStringList m = h.dialogs().messages();
    return m.isEmpty() ? QString() : m.last();
  }
  // The batch's rows: product, unit price, quantity, total, ICMS, description.
  struct Linha {
    QString produto;
    double unitario, quantidade, total, icms;
    QString descricao, cest;
    double percentual;
  };
  // Sorted by product code and not by the item's place in the file, so a test must expect that
  // order.
  std::vector<Linha> linhas(const QString& lote = Lote) {
    db::RecordSet rs;
    rs.open(bnc(),
            QStringLiteral("SELECT [CODIGO DO PRODUTO], UNITARIO, QUANTIDADE, TOTAL, [ICMS %], DESCRICAO, cest, PERCENTUAL "
                           "FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? ORDER BY [CODIGO DO PRODUTO]"),
            {lote});
    std::vector<Linha> r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      r.push_back({rs[0].text(), rs[1].toDouble(), rs[2].toDouble(), rs[3].toDouble(), rs[4].toDouble(), rs[5].text(),
                   rs[6].text(), rs[7].toDouble()});
    return r;
  }
  // Counts the lines of every batch, so it also catches an item stored under a batch other than
  // the one typed.
  qint64 todas() { return db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO COMPRAS]"))); }
  // The fields not given here keep the fixture's defaults; the total vProd is one of them, so it
  // does not follow the quantity and price passed in.
  static ItemFixo item(const char* codigo, const char* qCom, const char* vUnCom) {
    ItemFixo i;
    i.cProd = QString::fromLatin1(codigo);
    i.qCom = QString::fromLatin1(qCom);
    i.vUnCom = QString::fromLatin1(vUnCom);
    return i;
  }
  // Every box of the form, to see that nothing changed.
  QStringList caixas() {
    // Gives the texts in a fixed order, so two calls can be compared whole.
    QStringList r;
    for (QLineEdit* e : f->t) r << e->text();
    for (ui::MaskedEdit* e : f->M) r << e->text();
    for (QLabel* l : f->L) r << l->text();
    return r;
  }
};

TEST_F(XmlImportForm, WithoutABatchNumberOrWithTheDialogCancelledNothingHappens) {
  // A batch number of blanks counts as none: the import stops with its message before the file
  // dialog is reached.
  f->t[0]->setText(QStringLiteral("  "));
  f->CommandXPFree6_Click();
  EXPECT_EQ(ultima(), QStringLiteral("Digite um Número de pedido antes de importar o XML"));
  f->t[0]->setText(Lote);
  const QStringList antes = caixas();
  // An empty path is how the dialog reports that it was cancelled.
  h.dialogs().expectFile().answer(QString());
  f->CommandXPFree6_Click();
  // The one message is still that of the missing batch number; cancelling adds none.
  EXPECT_EQ(h.dialogs().messages().size(), 1);
  EXPECT_EQ(caixas(), antes);
  EXPECT_EQ(f->etapa, 0);
}

// Follows one complete import from the file to the boxes and the stored lines. Items and products
// carry different rates and CEST codes, so each stored value shows its source.
TEST_F(XmlImportForm, ANoteFillsTheHeaderTotalsAndStoresEachItemUnderTheBatchTyped) {
  NfeFixa n;
  n.nNF = QStringLiteral("123456789");
  n.natOp = QStringLiteral("COMPRA PARA COMERCIALIZACAO");
  n.vFrete = QStringLiteral("100.00");
  ItemFixo a = item("00001", "1.0000", "10.0000");
  a.xPed = QStringLiteral("OUTRO-PED");
  a.pICMS = QStringLiteral("7.00");
  ItemFixo b = item("00002", "3.0000", "10.5000");
  b.qTrib = QStringLiteral("3");
  b.CEST = QStringLiteral("1111111");
  b.vProd = QStringLiteral("31.50");
  n.itens = {a, b};
  // Strict from here on, before the file is chosen: any box beyond the scripted one is recorded as
  // a failure.
  h.dialogs().setStrict(true);
  h.dialogs().expectFile().answer(pasta.grava(QStringLiteral("nota.xml"), n.xml()));
  f->CommandXPFree6_Click();
  h.settle();
  EXPECT_TRUE(h.dialogs().failures().isEmpty()) << qPrintable(h.dialogs().failures().join(u'\n'));
  EXPECT_EQ(h.dialogs().shown().size(), 1);  // the file dialog alone

  EXPECT_EQ(f->t[0]->text(), Lote);  // xPed moves nothing
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("123456789"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("1"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("10/05/2016"));
  // The box holds 15 characters, so the operation's text is cut in the middle of its last word.
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("COMPRA PARA COM"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("5102"));
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("00012"));
  EXPECT_EQ(f->L[23]->text(), QStringLiteral("FORNECEDORA LTDA"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("1.000,00"));
  EXPECT_EQ(f->t[21]->text(), QStringLiteral("ANA"));
  EXPECT_EQ(f->t[22]->text(), QStringLiteral("10/01/2024"));
  EXPECT_EQ(f->M[15]->text(), QStringLiteral("1.234,50"));
  EXPECT_EQ(f->M[16]->text(), QStringLiteral("100,00"));
  EXPECT_EQ(f->Combo2->currentIndex(), 0);
  EXPECT_FALSE(f->M[7]->isEnabled());
  // The step tells how far the import went: 2 after a complete one, 3 when the supplier or the
  // company is refused, 0 when no file was taken.
  EXPECT_EQ(f->etapa, 2);
  EXPECT_EQ(f->cnpjfornecedor, testnfecompra::CnpjFornecedorFormatado);
  // The file is remembered only by an import that reached its end. This has to be asserted before
  // the name is read from it.
  ASSERT_TRUE(f->arquivoimportado);
  EXPECT_EQ(f->arquivoimportado->arquivo, QStringLiteral("nota.xml"));
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  EXPECT_TRUE(f->Timer2->isEnabled());

  // Freight 100 over the 4 units of the note: 25 a unit on every item;
  // the line's total is the item's value in the file.
  const std::vector<Linha> l = linhas();
  // The share of the freight is 100 / (1 + 3) = 25 a unit, which gives 10 + 25 = 35 and 10.50 + 25
  // = 35.50. The totals stay at the file's 10 and 31.50, without freight.
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].produto, QStringLiteral("00001"));
  EXPECT_DOUBLE_EQ(l[0].unitario, 35);
  EXPECT_DOUBLE_EQ(l[0].quantidade, 1);
  EXPECT_DOUBLE_EQ(l[0].total, 10);
  EXPECT_DOUBLE_EQ(l[0].icms, 7);  // the item's own rate
  EXPECT_EQ(l[0].descricao, QStringLiteral("EXTINTOR PO 4KG"));
  EXPECT_EQ(l[0].cest, QStringLiteral("7654321"));  // a direct match takes the product's
  EXPECT_DOUBLE_EQ(l[0].percentual, 80);
  EXPECT_DOUBLE_EQ(l[1].unitario, 35.5);
  EXPECT_DOUBLE_EQ(l[1].quantidade, 3);
  EXPECT_DOUBLE_EQ(l[1].total, 31.5);
  EXPECT_EQ(todas(), 2);
}

// A supplier's NF-e of two items, 10 × 25,00 and 4 × 112,50 with ICMS00 at
// 18 %, vICMS 126,00 and vNF 700,00: the note saved from it carries the
// file's totals, units and emission moment, and its sale's CFOP must be
// replaced by the entry's first.
TEST_F(XmlImportForm, TheSuppliersFileGivesANoteWithItsTotalsUnitsAndMoment) {
  testsupport::installProgramTables({{QStringLiteral("mestre5"), QStringLiteral("AVALIACAO DE FORNECEDOR")}});
  NfeFixa n;
  // The figures agree with each other: 250 + 450 = 700, and 18 % of 700 is 126.
  n.vBC = QStringLiteral("700.00");
  n.vICMS = QStringLiteral("126.00");
  n.vNF = QStringLiteral("700.00");
  ItemFixo a = item("00001", "10.0000", "25.0000000000");
  a.vProd = QStringLiteral("250.00");
  ItemFixo b = item("00002", "4.0000", "112.5000000000");
  b.vProd = QStringLiteral("450.00");
  // The product is registered in UN, so CX in the stored line can only come from the file.
  b.uCom = QStringLiteral("CX");
  n.itens = {a, b};
  importa(n);
  // The products' taxable share (80 %) would make the ICMS 100,80: the
  // file's own figures stand.
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("700,00"));
  EXPECT_EQ(f->M[9]->text(), QStringLiteral("126,00"));
  EXPECT_EQ(f->M[12]->text(), QStringLiteral("700,00"));
  EXPECT_EQ(f->M[15]->text(), QStringLiteral("700,00"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("10/05/2016"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("5102"));
  db::RecordSet rs;
  rs.open(bnc(),
          QStringLiteral("SELECT [CODIGO DO PRODUTO], UN, UNITARIO, TOTAL FROM [MOVIMENTO COMPRAS] WHERE LOTE = ? "
                         "ORDER BY [CODIGO DO PRODUTO]"),
          {Lote});
  QStringList l;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    l << rs[0].text() + u' ' + rs[1].text() + u' ' + rs[2].toMoney().toString() + u' ' + rs[3].toMoney().toString();
  EXPECT_EQ(l, (QStringList{"00001 UN 25.0000 250.0000", "00002 CX 112.5000 450.0000"}));

  // Saves as the user does, through the button. It is called twice, once with the CFOP the file
  // brought and once with the corrected one.
  const auto salva = [&] {
    f->t[4]->setText(QStringLiteral("."));
    f->sav_Click();
    h.settle();
  };
  salva();
  EXPECT_EQ(ultima(), QStringLiteral("O CFOP 5102 é de saída (começa com 5, 6 ou 7) e esta é uma nota de entrada: digite o "
                                     "CFOP de entrada (começa com 1, 2 ou 3) antes de salvar!"));
  // The refusal comes before anything is written: no note exists under the batch yet.
  EXPECT_FALSE(purchasing::lenota(bnc(), Lote));
  f->t[7]->setText(QStringLiteral("1102"));
  // The question is answered only for the second save; the first one stops at the CFOP and does
  // not get that far.
  h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados?")).answer(ui::vbYes);
  salva();
  EXPECT_EQ(ultima(), QStringLiteral("Terminado!"));
  const std::optional<purchasing::NotaCompra> nota = purchasing::lenota(bnc(), Lote);
  ASSERT_TRUE(nota);
  EXPECT_EQ(nota->cfop, QStringLiteral("1102"));
  // The box showed only the day. The 10:32 of the saved note shows that the moment was kept from
  // the file and not read back from the box.
  EXPECT_EQ(nota->emissao, QDateTime(QDate(2016, 5, 10), QTime(10, 32)));
  EXPECT_EQ(nota->baseicms, db::Money::fromUnits(700));
  EXPECT_EQ(nota->valoricms, db::Money::fromUnits(126));
  EXPECT_EQ(nota->totalprodutos, db::Money::fromUnits(700));
  EXPECT_EQ(nota->totalnota, db::Money::fromUnits(700));
}

// The note's own rate is its ICMS over its base: 175 / 1000 = 17.5 %. The product's 12 must not be
// used for the item that brings none.
TEST_F(XmlImportForm, TheNotesIcmsRateGoesToTheLineBoxAndAnItemWithoutItsOwnTakesIt) {
  NfeFixa n;
  n.vBC = QStringLiteral("1000.00");
  n.vICMS = QStringLiteral("175.00");
  ItemFixo a = item("00001", "1.0000", "10.0000");
  a.pICMS = QString();
  n.itens = {a};
  // The schema needs pICMS; the reading takes an item without it.
  importa(n.semassinatura(), QStringLiteral("sem-aliquota.xml"));
  const std::vector<Linha> l = linhas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_DOUBLE_EQ(l[0].icms, 17.5);
}

TEST_F(XmlImportForm, AFileRecordedBySaveIsRefusedNamingDayAndUser) {
  // The recorded path has another folder but the same file name, so the refusal goes by the name
  // alone.
  bnc1().execute(QStringLiteral("INSERT INTO [arquivos compras] (caminho, data, [user], arquivo1) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("/outra/pasta/nota.xml"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QStringLiteral("BETO"),
                  QStringLiteral("nota.xml")});
  const QStringList antes = caixas();
  importa(NfeFixa());
  // The message breaks its line with a lone carriage return, which the comparison has to
  // reproduce.
  EXPECT_EQ(ultima(), QStringLiteral("Este arquivo já foi Importado Dia: 05/03/2024 14:07:09 Por: BETO") + QChar(13) +
                          QStringLiteral("Impossivel importar Novamente!!"));
  EXPECT_EQ(caixas(), antes);
  EXPECT_EQ(todas(), 0);
  // The same contents under another name are imported.
  importa(NfeFixa(), QStringLiteral("copia.xml"));
  EXPECT_EQ(linhas().size(), 1u);
}

// Supplier and company are checked after the header is filled, so a refused note leaves its number
// and supplier in the boxes while no line is stored.
TEST_F(XmlImportForm, AnUnknownSupplierOrAnotherCompanysNoteKeepsTheHeaderAndStoresNoItem) {
  NfeFixa desconhecido;
  // An emitter's number with letters in it, which the message must still show with its dots, slash
  // and dash.
  desconhecido.emitente = QStringLiteral("12ABC34501DE35");
  importa(desconhecido.semassinatura(), QStringLiteral("a.xml"));
  EXPECT_EQ(ultima(), QStringLiteral("Fornecedor Não Cadastrado!! CNPJ: 12.ABC.345/01DE-35 IMPOSSÍVEL CONTINUAR"));
  // The number is already in its box although the supplier was refused.
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("1234"));
  EXPECT_EQ(f->etapa, 3);
  EXPECT_FALSE(f->arquivoimportado);
  EXPECT_FALSE(f->vbActiveContainer2->isVisible());

  // The recipient is refused both as another company's CNPJ and as a person's CPF, which the file
  // carries in a different field.
  for (const bool cpf : {false, true}) {
    NfeFixa outra;
    if (cpf)
      outra.cpfdestinatario = QStringLiteral("12345678909");
    else
      outra.destinatario = QStringLiteral("11222333000181");
    importa(outra, cpf ? QStringLiteral("c.xml") : QStringLiteral("b.xml"));
    EXPECT_EQ(ultima(), QStringLiteral("Esta Nota fiscal Não Pertence a Esta Empresa portanto nãao Pode Ser Importada!!"));
    // The supplier was found before the company was checked, so its code is in the box even though
    // the note is refused.
    EXPECT_EQ(f->t[8]->text(), QStringLiteral("00012"));
  }
  EXPECT_EQ(todas(), 0);
  EXPECT_FALSE(f->arquivoimportado);
}

TEST_F(XmlImportForm, HostileFilesAreRefusedWithNothingOfTheFormOrTheBatchChanged) {
  // An unsigned but otherwise good note. The broken variants made from it differ from it in one
  // thing each, so the message names that thing.
  const QByteArray boa = NfeFixa().semassinatura();
  QByteArray muitos;
  {
    NfeFixa n;
    // One item more than the 990 a note may have.
    n.itens.assign(991, item("00001", "1.0000", "1.0000"));
    muitos = n.semassinatura();
  }
  const struct {
    const char* nome;
    QByteArray xml;
    // The number and text expected tell which check stopped the file. "1e3" is a number to most
    // readers, but this field takes plain decimals and refuses an exponent.
    const char* erro;
  } casos[] = {
      {"doctype.xml", "<?xml version=\"1.0\"?><!DOCTYPE NFe SYSTEM \"file:///etc/passwd\">" + boa,
       "erro: 1 - O arquivo declara um DTD e não é lido em 0"},
      {"truncado.xml", boa.left(boa.size() - 40), "erro: 1 - O arquivo não é XML válido em 0"},
      {"muitos.xml", muitos, "erro: 4 - A NF-e deve ter de 1 a 990 itens em 0"},
      {"numero.xml", QByteArray(boa).replace("<vUnCom>10.0000</vUnCom>", "<vUnCom>1e3</vUnCom>"),
       "erro: 5 - Valor inválido em vUnCom do item 1 em 0"},
      {"evento.xml", "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"/>",
       "erro: 2 - O arquivo não é uma NF-e em 0"},
  };
  // A successful import puts the logged user into this box, so a text of its own shows whether a
  // refused file touched it.
  f->t[21]->setText(QStringLiteral("QUEM RECEBEU"));
  const QStringList antes = caixas();
  // The same form takes the files one after another, so anything a refused file left behind would
  // show in the next comparison.
  for (const auto& c : casos) {
    importa(c.xml, QString::fromLatin1(c.nome));
    EXPECT_EQ(ultima(), QString::fromUtf8(c.erro)) << c.nome;
    EXPECT_EQ(caixas(), antes) << c.nome;
    EXPECT_EQ(f->etapa, 0) << c.nome;
    // A complete import disables this box; after a refusal it must still be open for typing.
    EXPECT_TRUE(f->M[7]->isEnabled()) << c.nome;
  }
  // The DTD of the first case names a local file; none of that file's text may turn up in a
  // message.
  for (const QString& m : h.dialogs().messages()) EXPECT_FALSE(m.contains(QLatin1String("root:")));
  EXPECT_EQ(todas(), 0);
}

// --- Matching through "Identifique o Produto" ------------------------------------------------

TEST_F(XmlImportForm, AnUnknownCodeAsksTheMatcherAndOkMakesALinkTheNextImportReuses) {
  // The supplier's code contains a quote and a percent sign, which mean something in SQL text and
  // in LIKE patterns. It has to be shown, stored as a link and found again exactly as it is.
  NfeFixa n;
  ItemFixo i = item("A'B%", "2.0000", "5.0000");
  i.xProd = QStringLiteral("CARGA DO FORNECEDOR");
  i.CEST = QStringLiteral("2222222");
  n.itens = {i};
  escolhe(n.xml(), QStringLiteral("nota.xml"));
  // The handler runs while the import waits inside the modal form, so it must be queued before the
  // click and do the whole matching itself.
  h.dialogs().expectModal(QStringLiteral("lernfe")).then([&](ui::FormBase& d) {
    auto& m = static_cast<registers::lernfe&>(d);
    EXPECT_EQ(m.Label3->text(), QStringLiteral("A'B%"));
    EXPECT_EQ(m.Label5->text(), QStringLiteral("CARGA DO FORNECEDOR"));
    m.Text1->setText(QStringLiteral("00002"));
    // Setting the text moves no focus, so the handler that looks the product up is called
    // directly.
    m.Text1_LostFocus();
    m.CommandXPFree1_Click();
  });
  clica();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  std::vector<Linha> l = linhas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].produto, QStringLiteral("00002"));
  EXPECT_EQ(l[0].descricao, QStringLiteral("CARGA PO"));
  EXPECT_EQ(l[0].cest, QStringLiteral("2222222"));  // by link the file's CEST stays
  // The link is kept for the supplier's CNPJ together with the supplier's code, so the same code
  // from another supplier does not fall under it.
  EXPECT_EQ(registers::produtoassociado(bnc(), testnfecompra::CnpjFornecedorFormatado, QStringLiteral("A'B%")),
            QStringLiteral("00002"));

  // The next note of the supplier finds the link without asking.
  f->t[0]->setText(QStringLiteral("L0043"));
  // From here on an opened matcher would count as a failure, which is how the test sees that the
  // link alone was enough.
  h.dialogs().setStrict(true);
  importa(n, QStringLiteral("outra.xml"));
  EXPECT_TRUE(h.dialogs().failures().isEmpty()) << qPrintable(h.dialogs().failures().join(u'\n'));
  l = linhas(QStringLiteral("L0043"));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].produto, QStringLiteral("00002"));
}

// However the matcher is left without a link, the item is stored under the supplier's own code and
// description, and the import goes on to the next item.
TEST_F(XmlImportForm, GivingUpInTheMatcherStoresTheItemAsTheFileGivesItAndGoesOn) {
  // "s" is Esc in the code box, "S" the "Fechar" button: both end the item.
  const struct {
    const char* como;
    std::function<void(registers::lernfe&)> fecha;
  } casos[] = {
      {"s",
       [](registers::lernfe& m) {
         // The key goes in as a variable because the handler takes it by reference.
         int tecla = ui::vbKeyEscape;
         m.Text1_KeyPress(tecla);
       }},
      {"S", [](registers::lernfe& m) { m.Command1_Click(); }},
      // "Associar" without a code answers "Ok" and stores nothing: the
      // item is looked up once more, never asked about again.
      {"Ok without a link", [](registers::lernfe& m) { m.CommandXPFree1_Click(); }},
  };
  // A new batch for each case, L0050 to L0052, keeps the lines of one from being counted in
  // another.
  int lote = 50;
  for (const auto& c : casos) {
    const QString batch = QStringLiteral("L00") + QString::number(lote++);
    f->t[0]->setText(batch);
    NfeFixa n;
    ItemFixo desconhecido = item("XYZ", "1.0000", "4.0000");
    desconhecido.xProd = QStringLiteral("ITEM DO FORNECEDOR");
    // The unknown item stands first, so the second one is stored only if the import really
    // continues after the matcher closes.
    n.itens = {desconhecido, item("00001", "1.0000", "2.0000")};
    // Counts how often the matcher opened; a second opening for the same item would be an error.
    int vezes = 0;
    escolhe(n.xml(), batch + QStringLiteral(".xml"));
    h.dialogs().expectModal(QStringLiteral("lernfe")).then([&](ui::FormBase& d) {
      ++vezes;
      c.fecha(static_cast<registers::lernfe&>(d));
    });
    clica();
    EXPECT_EQ(vezes, 1) << c.como;
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.como;
    const std::vector<Linha> l = linhas(batch);
    ASSERT_EQ(l.size(), 2u) << c.como;
    // The lines come sorted by code, so 00001 precedes XYZ although the file has them the other
    // way round.
    EXPECT_EQ(l[0].produto, QStringLiteral("00001")) << c.como;
    EXPECT_EQ(l[1].produto, QStringLiteral("XYZ")) << c.como;
    EXPECT_EQ(l[1].descricao, QStringLiteral("ITEM DO FORNECEDOR")) << c.como;
    EXPECT_TRUE(f->vbActiveContainer2->isVisible()) << c.como;
  }
}

}  // namespace

namespace {

TEST_F(XmlImportForm, ALineTheDatabaseRefusesEndsTheImportWithItsErrorBox) {
  NfeFixa n;
  n.itens = {item("00001", "1.0000", "1.0000"), item("00002", "1.0000", "2.0000")};
  // Writes to the table of purchase lines are refused by the database itself, so the failure
  // arises in the middle of the import, with the header already read.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO COMPRAS"));
  importa(n);
  EXPECT_TRUE(ultima().startsWith(QStringLiteral("erro: "))) << qPrintable(ultima());
  EXPECT_TRUE(ultima().endsWith(QStringLiteral(" em 0"))) << qPrintable(ultima());
  // Two items could give two errors; a single box shows that the second item was not tried.
  EXPECT_EQ(h.dialogs().messages().size(), 1);  // the first line's failure ends it
  // The box still holds the code of the item being stored when the import stopped, the first of
  // the two.
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("00001"));
  EXPECT_FALSE(f->vbActiveContainer2->isVisible());
  EXPECT_EQ(todas(), 0);
}

}  // namespace
