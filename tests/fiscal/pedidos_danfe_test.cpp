// The fiscal documents' prints of the note form: the DANFE of an NF-e and
// the NFC-e document (refusals, the PDF path kept on the note, the selection
// formulas, the print under the staging lock, the PDF with its Code 128 and
// QR code), the service invoices (the printed ones and the municipality's
// page) and the correction letter (its staging, its company values and its
// print).

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "common/report_request.h"
#include "core/startup_state.h"
#include "pedidos_fixture.h"
#include "platform/db/error.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "support/refused_writes.h"
#include "support/final_rows.h"

namespace {

// Presses the note form's two print buttons, idanfe for the documents and CommandXPFree29 for the
// correction letter, and inspects the print dialog that opens. A saved row in NOTAS, NFCE or
// NOTAS1 is checked, staged into [NOTAS FISCAIS] of BNC1 and described in the global
// common::relatorio(); imprimira copies that request while the dialog is open and can render it to
// a PDF. The request, the company and the fiscal folders are shared state that SetUp resets or
// fills. Dialogs must be queued before the click, since an unexpected one is refused.
const QString Numero = QStringLiteral("000123");
const QString Cnpj = QStringLiteral("11.111.111/0001-11");
// A second company's number, used for rows that this company's print must not pick up.
const QString Outra = QStringLiteral("22.222.222/0001-22");
// Forty-four digits that agree with the other constants: digits 7 to 20 are those of Cnpj, and
// digits 26 to 34 are the note number, 000000123.
const QString Chave = QStringLiteral("35240311111111000111550010000001231000001234");
const QString Cpf = QStringLiteral("12345678909");
// Built around Chave, so the QR code read back from a print belongs to the same note as its key.
const QString Qr = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + Chave +
                   QStringLiteral("|2|2|1|0A1B2C3D4E5F60718293A4B5C6D7E8F901234567");
// The refusals are matched against these exact texts, accents and exclamation marks included.
const QString NaoSalva = QStringLiteral("Esta nota Não Esta Salva!!");
const QString NaoAutorizada = QStringLiteral("Esta Nota Não Esta Autorizada!!");
const QString SemEndereco = QStringLiteral("Endereçamento de Impressao das NFSe ainda Não foi configurado no sistema!!");

// Wraps the amount as db::Money, so that a money column is bound with its own type and not as a
// floating-point number.
QVariant dinheiro(double v) { return QVariant::fromValue(db::Money::fromDouble(v)); }

// What the print dialog was asked for, and what it found as it opened.
struct Pedido {
  // A copy taken as the dialog opens, so later changes to the global request do not alter what is
  // checked.
  common::ReportRequest r;
  // Whether the staging lock was held at that moment. It has to be sampled inside the dialog,
  // because it is released when the dialog closes.
  bool travado = false;
  QString texto;       // the PDF's text, when rendered
  QStringList barras;  // the symbols found on its first page
};

class DanfeNota : public testpedidos::Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    // The staging tables and the address table live in the program's own databases, apart from the
    // customer data that bnc() reaches, and have to exist before a print is tried.
    testsupport::installProgramTables({{"mestre", "NOTAS FISCAIS"},
                                       {"mestre", "MOVIMENTOS_VENDAS"},
                                       {"mestre1", "carta correcao"},
                                       {"SENHAS", "impressaonfse"}});
    // A bare form under the dialog's name: the print code opens it as usual, and the test's
    // callback stands where the user would be.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // Prints are rendered with the templates of the source tree, so a change to a template can
    // make these tests fail.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // The request is global and outlives a test, so a path or formula from an earlier print would
    // otherwise show up here.
    common::resetRelatorio();
    common::empresa().numeroempresas = 1;
    // The city's road, unless a test sends the notes to the national issuer.
    common::empresa().destinonfse = common::NfseDestino::Prefeitura;
    fiscal::estadofiscal().pastanfe = h.dataFolder() + QStringLiteral("/nfe");
    fiscal::estadofiscal().pastanfse = h.dataFolder() + QStringLiteral("/nfse");
    clientecompleto(QStringLiteral("00001"));
    // A shared record set is found by its name, so opening it here makes client 00001 the current
    // row for code that asks for rsclientes.
    db::sharedRecordSet(QStringLiteral("rsclientes"))
        .open(bnc(),
              QStringLiteral("SELECT [CODIGO DO CLIENTE], CLIENTE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
              {QStringLiteral("00001")});
    // Box 11 holds the note number, box 0 the client and box 44 the access key. The CPF names the
    // client folder of an NFC-e.
    f->escreve(11, Numero);
    f->escreve(0, QStringLiteral("00001 - CLIENTE 00001"));
    f->escreve(44, Chave);
    f->Text13[0]->setText(Cpf);
  }

  // Type 3 prints from NOTAS, 5 from NFCE and 4 is a service invoice. The last one also needs its
  // city, whose code has to come first in the combo's text; without a city the list is left empty.
  void modo(int m, const QString& municipio = {}) {
    s.tiponota = qint16(m);
    f->cbws->clear();
    if (!municipio.isEmpty()) f->cbws->addItem(municipio + QStringLiteral(" - CIDADE"));
  }
  // The saved header of an authorised NF-e (NOTAS) or NFC-e (NFCE).
  void autorizada(const char* tabela, const QVariantMap& mais = {}) {
    // The defaults describe an authorised note, and a test states just its difference.
    QVariantMap v{{"NUMERO DA NOTA", Numero},
                  {"status", true},
                  {"cnpj", Cnpj},
                  {"CODIGO DO CLIENTE", QStringLiteral("00001")},
                  {"Transmitida", true},
                  {"autorizacao", QStringLiteral("135240000004321")},
                  {"chaveacesso", Chave},
                  {"VALOR TOTAL DA NOTA", dinheiro(25)}};
    // An entry with the same key replaces the default and a new key adds a column: {"autorizacao",
    // QVariant()} turns the note into one that was sent but not authorised.
    for (auto i = mais.begin(); i != mais.end(); ++i) v[i.key()] = i.value();
    insere(bnc(), QString::fromLatin1(tabela), v);
  }
  // The line's 2 x 12,50 gives the 25,00 that autorizada stores as the note's total, so a note
  // with one such line adds up.
  void item(const char* tabela, int id, const QString& codigo) {
    insere(bnc(), QString::fromLatin1(tabela),
           {{"NUMERO NOTA", Numero},
            {"id", id},
            {"status", true},
            {"cnpj", Cnpj},
            {"CODIGO DO PRODUTO", codigo},
            {"DESCRIÇÃO", QStringLiteral("EXTINTOR ") + codigo},
            {"QUANTIDADE", 2.0},
            {"VALOR UNITÁRIO", dinheiro(12.5)},
            {"total", dinheiro(25)}});
  }
  // A saved service invoice with the municipality's number and code.
  void servico(const QVariant& codigo, const QString& nfse = QStringLiteral("2024/15"), const QVariant& cnpj = Cnpj) {
    // A null codigo leaves the invoice without the municipality's code, and a null cnpj stores it
    // as an installation with one company may do.
    insere(bnc(), QStringLiteral("NOTAS1"),
           {{"NUMERO DA NOTA", Numero},
            {"status", true},
            {"cnpj", cnpj},
            {"CODIGO DO CLIENTE", QStringLiteral("00001")},
            {"numeronfse", nfse},
            {"codigoverificacao", codigo}});
  }
  // One service line of the note: a recharge of 80,00.
  void linhadeservico(const QVariant& cnpj = Cnpj) {
    insere(bnc(), QStringLiteral("MOVIMENTO VENDAS SERVICOS1"),
           {{"NUMERO NOTA", Numero},
            {"id", 1},
            {"status", true},
            {"cnpj", cnpj},
            {"CODIGO DO PRODUTO", QStringLiteral("S01")},
            {"DESCRIÇÃO", QStringLiteral("RECARGA DE EXTINTOR")},
            {"QUANTIDADE", 1.0},
            {"VALOR UNITÁRIO", dinheiro(80)},
            {"total", dinheiro(80)}});
  }
  void enderecamento(const QString& inicio, const QString& meio) {
    // The address row is keyed by the CNPJ's digits, unlike the note rows, which keep the
    // punctuation. A page address is joined as inicio, first value, meio, second value.
    insere(key(QStringLiteral("BANCSENHA")), QStringLiteral("impressaonfse"),
           {{"cnpj", QStringLiteral("11111111000111")}, {"endereconfe", inicio}, {"subendereco", meio}});
  }
  // In spite of its name, this gives a path under the data folder and has nothing to do with the
  // client table.
  QString cliente(const QString& nome) const { return QDir(h.dataFolder()).filePath(nome); }
  // Reads the PDF path kept on the note. The filter is the number alone, so a test must not leave
  // two rows with the same number in the table.
  QVariant arqpdf(const char* tabela = "NOTAS") {
    return bnc().scalar(QStringLiteral("SELECT arqpdf FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(QLatin1String(tabela)),
                        {Numero});
  }

  // The next print: the request, the lock and, when asked, the PDF as the
  // dialog renders it with the request's selections and letterhead.
  void imprimira(Pedido& p, bool renderiza = false) {
    // The callback keeps a reference to p and runs during the later click, so the Pedido must
    // still be in scope then.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this, &p, renderiza](ui::FormBase&) {
      p.r = common::relatorio();
      p.travado = testDatabase().stagingHeldElsewhere();
      // Most checks need the request alone; rendering is asked for when the printed text or
      // symbols matter.
      if (!renderiza) return;
      auto rel = report::Report::open(report::findTemplate(p.r.nomerelatorio, {report::installedTemplatesFolder()}));
      rel->setRecordSelection(p.r.formulaselecao);
      // The second selection belongs to the lines. A print without one sends it empty, and then it
      // is not applied.
      if (!p.r.formulaselecao2.isEmpty()) rel->setSecondSelection(p.r.formulaselecao2);
      // A slot is text such as "nome = 'X'". parseSlot splits it into name and value, and a slot
      // that does not parse is skipped, leaving the template's own value.
      for (const QString& slot : {p.r.formulanome, p.r.formulacgc})
        if (const auto s = report::parseSlot(slot, false)) rel->setFormula(s->name, s->value);
      const QString pdf = cliente(QStringLiteral("impresso.pdf"));
      // The text and the symbols are read back from the finished PDF, so the checks cover the
      // drawing and not just the data sent to it.
      report::writePdf(rel->render(), pdf);
      p.texto = pdftools::text(pdf);
      p.barras = pdftools::symbols(pdf);
    });
  }
};

// --- The DANFE and the NFC-e document -------------------------------------------------

TEST_F(DanfeNota, ANoteNotSavedForThisCompanyOrNotAuthorisedIsRefusedBeforeAnythingIsStagedOrWritten) {
  struct Caso {
    const char* nome;
    int empresas;
    QVariantMap linha;  // the NOTAS row's columns beside an authorised note's; empty: no row
    QString aviso;
  };
  // "Another company" needs two companies: the number matches, but the row belongs to Outra and so
  // does not count as saved. A row with status False is refused the same way. The last two are
  // saved and lack the authorisation, hence the other message.
  const Caso casos[] = {
      {"no row", 1, {}, NaoSalva},
      {"printed series", 1, {{"status", false}}, NaoSalva},
      {"another company", 2, {{"cnpj", Outra}}, NaoSalva},
      {"sent, not authorised", 1, {{"autorizacao", QVariant()}}, NaoAutorizada},
      {"never sent", 1, {{"Transmitida", false}, {"autorizacao", QVariant()}}, NaoAutorizada},
  };
  modo(3);
  for (const Caso& c : casos) {
    // Saved notes are deleted and changed inside escrevefinais throughout these tests.
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM [NOTAS FISCAIS]"));
    // A row left by an earlier print. The count of 1 after the click shows that the refusal came
    // before the staging table was emptied or added to.
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO [NOTAS FISCAIS] ([NUMERO NOTA], status) VALUES (?, ?)"),
                 {QStringLiteral("ANTES"), true});
    common::empresa().numeroempresas = c.empresas;
    if (!c.linha.isEmpty()) autorizada("NOTAS", c.linha);
    h.dialogs().expectMessage(c.aviso);
    f->idanfe_Click();  // the strict dialogs refuse any print dialog
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.nome;
    EXPECT_EQ(db::toInteger(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COUNT(*) FROM [NOTAS FISCAIS]"))), 1)
        << c.nome;
    // Where a note exists, its PDF path must still be null, since a refusal may not write to the
    // note.
    if (!c.linha.isEmpty()) {
      EXPECT_TRUE(arqpdf().isNull()) << c.nome;
    }
    EXPECT_FALSE(testDatabase().stagingHeldElsewhere());
  }
}

TEST_F(DanfeNota, AnAuthorisedNfeAndNfcePrintUnderTheLockWithTheirKeyAsCode128AndTheDocumentsQrCode) {
  // Both documents go through the same button; the type decides the tables, the client folder, the
  // template and the symbol printed.
  for (int m : {3, 5}) {
    const bool nfce = m == 5;
    modo(m);
    autorizada(nfce ? "NFCE" : "NOTAS");
    for (int i = 1; i <= 3; ++i) item(nfce ? "MOVIMENTOS VENDAS NFCE" : "MOVIMENTOS VENDAS", i, QStringLiteral("P%1").arg(i));
    // An NF-e is filed under the client's code, an NFC-e under the buyer's CPF.
    const QString pasta = cliente(nfce ? QStringLiteral("nfe/cliente-") + Cpf : QStringLiteral("nfe/cliente-00001"));
    // The NFC-e's QR text is read from its stored XML, so the file must be in place before the
    // click. It is closed at the end of this block, which also flushes it.
    if (nfce) {
      QDir().mkpath(pasta);
      QFile xml(QDir(pasta).filePath(Chave + QStringLiteral("-procNFe.XML")));
      ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
      xml.write(QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe%1\"/><infNFeSupl><qrCode><![CDATA[%2]]></qrCode>"
                               "<urlChave>x</urlChave></infNFeSupl></NFe></nfeProc>")
                    .arg(Chave, Qr)
                    .toUtf8());
    }
    Pedido p;
    imprimira(p, true);
    f->idanfe_Click();
    // Fatal, because without the dialog p would be empty and the checks below would say nothing
    // useful.
    ASSERT_TRUE(h.dialogs().verifyAllConsumed()) << m;
    EXPECT_TRUE(p.travado);
    EXPECT_FALSE(testDatabase().stagingHeldElsewhere());  // released once the dialog closed
    EXPECT_EQ(p.r.nomerelatorio, nfce ? QStringLiteral("NFCE") : QStringLiteral("danfe"));
    EXPECT_EQ(p.r.titulorelatorio, QStringLiteral("Nota Fiscal Eletronica CLIENTE 00001"));
    const QString pdf = QDir(pasta).filePath(Chave + QStringLiteral(".PDF"));
    // The same path travels in the request and is stored on the note, so both are compared with
    // the folder and key it is built from.
    EXPECT_EQ(p.r.arquivoxml, pdf);
    EXPECT_EQ(arqpdf(nfce ? "NFCE" : "NOTAS").toString(), pdf);
    // The first and the last of the three lines: finding P3 shows that the print did not stop
    // after one line.
    for (const QString& t :
         {Numero, QStringLiteral("CLIENTE 00001"), QStringLiteral("EXTINTOR P1"), QStringLiteral("EXTINTOR P3")})
      EXPECT_TRUE(p.texto.contains(t)) << m << " " << t.toStdString() << "\n" << p.texto.toStdString();
    // The NF-e is recognised by its key as Code 128, the NFC-e by the full query text of its QR
    // code.
    const QString simbolo = nfce ? QStringLiteral("QR-Code:") + Qr : QStringLiteral("CODE-128:") + Chave;
    EXPECT_TRUE(p.barras.contains(simbolo)) << p.barras.join(u'\n').toStdString();
  }
}

TEST_F(DanfeNota, TheNfceQrTextIsTakenFromItsDocumentInsideTheNfceFolderOnly) {
  struct Caso {
    const char* nome;
    QString cpf, arquivo;  // the document's file, under the data folder
    bool guardado;         // the note names it in xmlproc
    QString qr;
  };
  // The first document is found by CPF and key with no stored path; the second by its stored path,
  // as there is no CPF. The third exists and can be read, but it lies outside the nfe folder, so
  // its QR text stays empty.
  const Caso casos[] = {
      {"client folder", Cpf, QStringLiteral("nfe/cliente-") + Cpf + u'/' + Chave + QStringLiteral("-nfe_assinado.XML"), false,
       Qr},
      {"stored, no CPF", {}, QStringLiteral("nfe/outra/documento.XML"), true, Qr},
      {"stored outside", {}, QStringLiteral("fora/documento.XML"), true, {}},
  };
  modo(5);
  for (const Caso& c : casos) {
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NFCE")); });
    const QString arquivo = cliente(c.arquivo);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile xml(arquivo);
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(QStringLiteral("<NFe><infNFeSupl><qrCode>%1</qrCode></infNFeSupl></NFe>").arg(Qr.toHtmlEscaped()).toUtf8());
    // Closed by hand, because the click comes before the end of the scope and must find the
    // complete file.
    xml.close();
    // xmlproc stays null for the first case, so the client folder is the one place left to look.
    autorizada("NFCE", {{"xmlproc", c.guardado ? QVariant(arquivo) : QVariant()}});
    f->Text13[0]->setText(c.cpf);
    Pedido p;
    imprimira(p);
    f->idanfe_Click();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed()) << c.nome;
    // Read from the staged header, which is where the print takes the QR text from.
    EXPECT_EQ(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT qrcode FROM [NOTAS FISCAIS]")).toString(), c.qr)
        << c.nome;
    // Without a CPF there is no client folder to keep the PDF in.
    EXPECT_EQ(p.r.arquivoxml.isEmpty(), c.cpf.isEmpty()) << c.nome;
    // Removed so that the next case cannot succeed with this one's document.
    QFile::remove(arquivo);
  }
}

TEST_F(DanfeNota, AStoredPdfPathCountsOnlyInsideTheNfeFolderAndABadKeyOrClientCodeBuildsNone) {
  // The path that the form builds itself from folder, client code and key when it does not accept
  // the stored one.
  const QString feito = cliente(QStringLiteral("nfe/cliente-00001/")) + Chave + QStringLiteral(".PDF");
  const QString dentro = cliente(QStringLiteral("nfe/cliente-00001/outro.PDF"));
  struct Caso {
    const char* nome;
    QVariant guardado;
    QString chave, codigo;
    QString esperado;  // arquivoxml and the stored arqpdf; empty: nothing stored
  };
  // A stored path is kept if it really lies in the nfe folder. "Climbs out" starts with that
  // folder's name but nfe/../x.PDF resolves to its parent, so the built path replaces it. The
  // malformed key is "../../" plus 38 digits, still 44 characters, so checking its length would
  // not be enough. With a bad key or client code no path is built.
  const Caso casos[] = {
      {"inside", dentro, Chave, QStringLiteral("00001"), dentro},
      {"outside", QStringLiteral("/etc/passwd"), Chave, QStringLiteral("00001"), feito},
      {"climbs out", cliente(QStringLiteral("nfe/../x.PDF")), Chave, QStringLiteral("00001"), feito},
      {"empty", QString(), Chave, QStringLiteral("00001"), feito},
      {"null", QVariant(), Chave, QStringLiteral("00001"), feito},
      {"key with a path", QVariant(), QStringLiteral("../../") + Chave.left(38), QStringLiteral("00001"), {}},
      {"client code with a path", QVariant(), Chave, QStringLiteral("../.."), {}},
  };
  modo(3);
  for (const Caso& c : casos) {
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    autorizada("NOTAS", {{"arqpdf", c.guardado}});
    f->escreve(44, c.chave);
    f->escreve(0, c.codigo);
    // Left as if by an earlier print: it must be replaced, and emptied when no path can be built.
    common::relatorio().arquivoxml = QStringLiteral("/tmp/antes.PDF");
    Pedido p;
    imprimira(p);
    f->idanfe_Click();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed()) << c.nome;
    EXPECT_EQ(p.r.arquivoxml, c.esperado) << c.nome;
    // When no path is built, the stored value stays as it was; otherwise the note ends up with the
    // path that was printed.
    EXPECT_EQ(arqpdf(), c.esperado.isEmpty() ? c.guardado : QVariant(c.esperado)) << c.nome;
  }
}

TEST_F(DanfeNota, TheSelectionFormulasQuoteTheNumberAsALiteral) {
  struct Caso {
    QString numero;
    int empresas;
    QString notas, itens;
  };
  // In the second case the apostrophe is doubled, so 12'3 becomes '12''3' inside the formula and
  // cannot end the literal early.
  const Caso casos[] = {
      {Numero, 1, QStringLiteral("{NOTAS FISCAIS.NUMERO NOTA} = '000123' and {NOTAS FISCAIS.status} = True"),
       QStringLiteral("{MOVIMENTOS_VENDAS.NUMERO NOTA} = '000123' and {MOVIMENTOS_VENDAS.status} = True")},
      {QStringLiteral("12'3"), 1, QStringLiteral("{NOTAS FISCAIS.NUMERO NOTA} = '12''3' and {NOTAS FISCAIS.status} = True"),
       QStringLiteral("{MOVIMENTOS_VENDAS.NUMERO NOTA} = '12''3' and {MOVIMENTOS_VENDAS.status} = True")},
      // The company is the print entry's to hold, as every print's.
      {Numero, 2, QStringLiteral("{NOTAS FISCAIS.NUMERO NOTA} = '000123' and {NOTAS FISCAIS.status} = True"),
       QStringLiteral("{MOVIMENTOS_VENDAS.NUMERO NOTA} = '000123' and {MOVIMENTOS_VENDAS.status} = True")},
  };
  modo(3);
  for (const Caso& c : casos) {
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    common::empresa().numeroempresas = c.empresas;
    autorizada("NOTAS", {{"NUMERO DA NOTA", c.numero}});
    // The box and the saved row must carry the same number, or the note would be refused as not
    // saved.
    f->escreve(11, c.numero);
    Pedido p;
    imprimira(p);
    f->idanfe_Click();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed()) << c.numero.toStdString();
    EXPECT_EQ(p.r.formulaselecao, c.notas);
    // The lines are filtered by the same number and status as the header, through a selection of
    // their own.
    EXPECT_EQ(p.r.formulaselecao2, c.itens);
    // The staged header is the one the formula names.
    EXPECT_EQ(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT [NUMERO NOTA] FROM [NOTAS FISCAIS]")).toString(),
              c.numero);
  }
}

TEST_F(DanfeNota, AFailedPreparationPrintsNothing) {
  modo(3);
  autorizada("NOTAS");
  // Registered under the name that the print calls, with its three parameters, so the staging step
  // itself throws and what follows can be observed.
  db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("gravanfeA"),
                       {{QStringLiteral("@numero"), db::ColumnType::Text},
                        {QStringLiteral("@e"), db::ColumnType::Bool},
                        {QStringLiteral("@c"), db::ColumnType::Int16}},
                       [](db::ProcedureCall&) { throw db::DbError(db::err::CommandError, QStringLiteral("falhou")); });
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC : gravanfea"), ui::ScriptedDialogs::Contains);
  f->idanfe_Click();  // no print dialog
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The path is not stored on the note either: a failed staging stops the sequence before that
  // step.
  EXPECT_TRUE(arqpdf().isNull());
}

TEST_F(DanfeNota, AFailedStepAfterThePreparationIsToldByItsLineAndThePrintGoesOn) {
  modo(3);
  autorizada("NOTAS");
  // Staging succeeds here, and it is the later UPDATE that stores the PDF path on the note that is
  // refused.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("NOTAS"), {QStringLiteral("UPDATE")});
  h.dialogs().expectQuestion(QStringLiteral("Erro na linha: 90 "), ui::ScriptedDialogs::Contains);
  Pedido p;
  imprimira(p);
  f->idanfe_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  QStringList titulos;
  // Looks through the dialogs shown for those with this error, to check that it appeared once and
  // under the title Idanfe.
  for (const ui::ShownDialog& d : h.dialogs().shown())
    if (d.text.startsWith(QStringLiteral("Erro na linha: 90 "))) titulos << d.title;
  EXPECT_EQ(titulos, QStringList{QStringLiteral("Idanfe")});
  EXPECT_EQ(p.r.nomerelatorio, QStringLiteral("danfe"));
  // Confirms that the refused write was the path's, although the print itself went ahead.
  EXPECT_TRUE(arqpdf().isNull());
}

// --- Service invoices -----------------------------------------------------------------

TEST_F(DanfeNota, AServiceInvoiceOpensItsMunicipalitysPageInTheOrderOfItsCityOrIsRefused) {
  struct Caso {
    const char* nome;
    QString municipio;
    bool enderecado;
    QString inicio;
    QVariant codigo;  // of the saved invoice; an invalid QVariant: none saved
    QString pagina;   // opened; empty: none
    QString aviso;
  };
  // For 3304557 the number comes first and the code loses its hyphen: AB-CD 12 becomes ABCD%2012.
  // Other cities get the code first, hyphen kept, with & and = encoded so that they cannot add
  // parameters. The address is checked before the invoice, as the unsaved case without a row
  // shows, and one that is not http counts as not configured. A code of two spaces counts as not
  // authorised.
  const Caso casos[] = {
      {"3304557",
       QStringLiteral("3304557"),
       true,
       QStringLiteral("https://nfse.rio.gov.br/print?nf="),
       QStringLiteral("AB-CD 12"),
       QStringLiteral("https://nfse.rio.gov.br/print?nf=2024%2F15&cod=ABCD%2012"),
       {}},
      {"others",
       QStringLiteral("3550308"),
       true,
       QStringLiteral("https://nfse.sp.gov.br/print?nf="),
       QStringLiteral("AB-CD&x=1"),
       QStringLiteral("https://nfse.sp.gov.br/print?nf=AB-CD%26x%3D1&cod=2024%2F15"),
       {}},
      {"no address row", QStringLiteral("3550308"), false, {}, QStringLiteral("AB"), {}, SemEndereco},
      {"no address row, not saved", QStringLiteral("3550308"), false, {}, QVariant(), {}, SemEndereco},
      {"not http", QStringLiteral("3550308"), true, QStringLiteral("file:///etc/passwd?"), QStringLiteral("AB"), {}, SemEndereco},
      {"not saved", QStringLiteral("3304557"), true, QStringLiteral("https://x/?"), QVariant(), {}, NaoSalva},
      {"blank code", QStringLiteral("3304557"), true, QStringLiteral("https://x/?"), QStringLiteral("  "), {}, NaoAutorizada},
  };
  for (const Caso& c : casos) {
    // The invoice and the address row are both removed, since a case may depend on either being
    // absent.
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS1")); });
    key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM impressaonfse"));
    modo(4, c.municipio);
    if (c.enderecado) enderecamento(c.inicio, QStringLiteral("&cod="));
    // An invalid QVariant means that no invoice is saved, which differs from one saved with a
    // blank code.
    if (c.codigo.isValid()) servico(c.codigo);
    // The shell keeps the documents of the earlier passes, so just those opened after this point
    // are compared.
    const qsizetype antes = h.shell().documents().size();
    if (!c.aviso.isEmpty()) h.dialogs().expectMessage(c.aviso);
    f->idanfe_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.nome;
    const QStringList abertos = h.shell().documents().mid(antes);
    EXPECT_EQ(abertos, c.pagina.isEmpty() ? QStringList() : QStringList{c.pagina}) << c.nome;
  }
}

TEST_F(DanfeNota, The4314902InvoicePrintsUnsavedAndTheDsfOnePrintsWithoutAnAddressRow) {
  // 4314902: nothing saved, nothing checked; an earlier PDF path is not reused.
  modo(4, QStringLiteral("4314902"));
  common::relatorio().arquivoxml = QStringLiteral("/tmp/antes.PDF");
  Pedido p;
  imprimira(p);
  f->idanfe_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(p.r.nomerelatorio, QStringLiteral("danfers"));
  EXPECT_TRUE(p.travado);
  // The request's old path is cleared, so this print cannot be saved over another document's PDF.
  EXPECT_TRUE(p.r.arquivoxml.isEmpty());

  // DSF: saved and authorised, printed with its PDF beside its XML; the
  // address table is not read.
  modo(4, QStringLiteral("3509502"));
  // The provider selects the DSF print. No address row has been inserted, so a print that asked
  // for one would stop with a message.
  common::empresa().provedornfse = 1;
  servico(QStringLiteral("AB12"), QStringLiteral("15"));
  linhadeservico();
  Pedido d;
  imprimira(d, true);
  f->idanfe_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(d.r.nomerelatorio, QStringLiteral("danfedsf"));
  // The file is named after the municipality's number, 15, and not after the note number 000123.
  EXPECT_EQ(d.r.arquivoxml, cliente(QStringLiteral("nfse/cliente-00001/NotaFiscal-15.PDF")));
  for (const QString& t : {QStringLiteral("NFS-e Nº 15"), QStringLiteral("AB12"), QStringLiteral("RECARGA DE EXTINTOR")})
    EXPECT_TRUE(d.texto.contains(t)) << t.toStdString() << "\n" << d.texto.toStdString();
}

// The national issuer's NFS-e: the program's own print of its fields once
// the note has its key, with the QR code of the portal's query; the rows of
// one company, or of the one company an installation stores without it.
TEST_F(DanfeNota, TheNationalNfseIsPrintedWithItsKeyAndTheQrCodeOfItsQuery) {
  modo(4, QStringLiteral("3509502"));
  // Replaces the city's road chosen in SetUp; from here on the key of the national NFS-e, not the
  // verification code, counts as the authorisation.
  common::empresa().destinonfse = common::NfseDestino::NacionalProducao;
  const QString chave = QStringLiteral("35095022211111111000111000000000000312701000000031");
  // The second pass stores header and line with a null CNPJ, which an installation with one
  // company must still find.
  for (const QVariant& cnpj : {QVariant(Cnpj), QVariant()}) {
    SCOPED_TRACE(cnpj.isNull() ? "rows of no company" : "rows of the company");
    testsupport::escrevefinais(bnc().database(), [&] {
      bnc().execute(QStringLiteral("DELETE FROM NOTAS1"));
      bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS SERVICOS1]"));
    });
    // Saved with number 31 but without its key, so the first click has to be refused.
    servico(QVariant(), QStringLiteral("31"), cnpj);
    h.dialogs().expectMessage(NaoAutorizada);
    f->idanfe_Click();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());

    // Adding the key to the same row is what makes the second click print.
    testsupport::escrevefinais(bnc().database(), [&] {
      bnc().execute(QStringLiteral("UPDATE NOTAS1 SET [chave nfse] = ?, [id dps] = ? WHERE [NUMERO DA NOTA] = ?"),
                    {chave, QStringLiteral("DPS350950221111111100011100001000000000000031"), Numero});
    });
    // The line gets the same CNPJ as its header, null included, so both are found or missed
    // together.
    linhadeservico(cnpj);
    Pedido d;
    imprimira(d, true);
    f->idanfe_Click();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(d.r.nomerelatorio, QStringLiteral("danfenfse"));
    EXPECT_EQ(d.r.arquivoxml, cliente(QStringLiteral("nfse/cliente-00001/NotaFiscal-31.PDF")));
    for (const QString& t : {QStringLiteral("DANFSe"), QStringLiteral("NFS-e Nº 31"), chave, QStringLiteral("RECARGA DE EXTINTOR")})
      EXPECT_TRUE(d.texto.contains(t)) << t.toStdString() << "\n" << d.texto.toStdString();
    // The symbol must hold the portal's query address followed by the complete key.
    EXPECT_TRUE(d.barras.contains(QStringLiteral("QR-Code:https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=") + chave))
        << d.barras.join(u' ').toStdString();
  }
}

// Every service line the DPS carries is printed, each with its code,
// quantity and unit value, on as many pages as they take.
TEST_F(DanfeNota, TheNationalNfsePrintsEveryServiceLineOnAsManyPagesAsItTakes) {
  modo(4, QStringLiteral("3509502"));
  common::empresa().destinonfse = common::NfseDestino::NacionalProducao;
  // Five lines are printed with one and with two companies, since the company count can change how
  // rows are selected; sixty lines are enough to need a second page.
  for (const auto& [linhas, empresas] : {std::pair{5, 1}, std::pair{5, 2}, std::pair{60, 1}}) {
    SCOPED_TRACE(linhas);
    SCOPED_TRACE(empresas);
    common::empresa().numeroempresas = empresas;
    testsupport::escrevefinais(bnc().database(), [&] {
      bnc().execute(QStringLiteral("DELETE FROM NOTAS1"));
      bnc().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS SERVICOS1]"));
    });
    servico(QVariant(), QStringLiteral("31"));
    testsupport::escrevefinais(bnc().database(), [&] {
      bnc().execute(QStringLiteral("UPDATE NOTAS1 SET [chave nfse] = ? WHERE [NUMERO DA NOTA] = ?"),
                    {QStringLiteral("35095022211111111000111000000000000312701000000031"), Numero});
    });
    for (int i = 1; i <= linhas; ++i)
      insere(bnc(), QStringLiteral("MOVIMENTO VENDAS SERVICOS1"),
             {{"NUMERO NOTA", Numero},
              {"id", i},
              {"status", true},
              {"cnpj", Cnpj},
              {"CODIGO DO PRODUTO", QStringLiteral("S%1").arg(i, 3, 10, QChar(u'0'))},
              {"DESCRIÇÃO", QStringLiteral("SERVICO NUMERO %1").arg(i)},
              {"QUANTIDADE", double(i)},
              {"VALOR UNITÁRIO", dinheiro(10 + i)},
              {"total", dinheiro(i * (10 + i))}});
    Pedido d;
    imprimira(d, true);
    f->idanfe_Click();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    for (int i = 1; i <= linhas; ++i) {
      EXPECT_TRUE(d.texto.contains(QStringLiteral("SERVICO NUMERO %1\n").arg(i)) ||
                  d.texto.contains(QStringLiteral("SERVICO NUMERO %1 ").arg(i)))
          << i;
      EXPECT_TRUE(d.texto.contains(QStringLiteral("S%1").arg(i, 3, 10, QChar(u'0')))) << i;
      EXPECT_TRUE(d.texto.contains(QStringLiteral("%1,00").arg(10 + i))) << i;
    }
    // The second page is expected just for the long note; the short ones are not checked for their
    // page count.
    if (linhas == 60) {
      EXPECT_TRUE(d.texto.contains(QStringLiteral("Folha 2 de"))) << d.texto.toStdString();
    }
  }
}

// A service invoice stored as its one line, the note's description of its
// services one a line (as the form saves a note the city's layout takes):
// each service prints on its own line, over pages.
TEST_F(DanfeNota, TheNationalNfseStoredAsOneLinePrintsEveryServiceOfItsDescription) {
  modo(4, QStringLiteral("3509502"));
  common::empresa().destinonfse = common::NfseDestino::NacionalProducao;
  servico(QVariant(), QStringLiteral("31"));
  testsupport::escrevefinais(bnc().database(), [&] {
    bnc().execute(QStringLiteral("UPDATE NOTAS1 SET [chave nfse] = ? WHERE [NUMERO DA NOTA] = ?"),
                  {QStringLiteral("35095022211111111000111000000000000312701000000031"), Numero});
  });
  QStringList linhas;
  // The text of each entry differs by its number, so a service lost at a page break can be named.
  for (int i = 1; i <= 60; ++i) linhas << QStringLiteral("001 SERVICO NUMERO %1").arg(i);
  // One row without quantity or values: the sixty services exist solely as lines of its
  // description, separated by \r\n.
  insere(bnc(), QStringLiteral("MOVIMENTO VENDAS SERVICOS1"),
         {{"NUMERO NOTA", Numero},
          {"status", true},
          {"cnpj", Cnpj},
          {"CODIGO DO PRODUTO", QString()},
          {"DESCRIÇÃO", linhas.join(QStringLiteral("\r\n"))}});
  Pedido d;
  imprimira(d, true);
  f->idanfe_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  // As above, a following line end or space is required, so that service 1 is not taken for found
  // in service 10.
  for (const QString& l : linhas)
    EXPECT_TRUE(d.texto.contains(l + u'\n') || d.texto.contains(l + u' ')) << l.toStdString();
  EXPECT_TRUE(d.texto.contains(QStringLiteral("Folha 2 de"))) << d.texto.toStdString();
}

// --- The correction letter ------------------------------------------------------------

class DanfeCarta : public DanfeNota {
 protected:
  void SetUp() override {
    DanfeNota::SetUp();
    modo(3);
    // The letter picked on the form. Tests therefore store the expected text as letter 2, and a
    // letter 1 serves to show that the choice is respected.
    f->estado.cceescolhida = 2;
  }
  // The protocol ends in the letter's number, 135240000002 for letter 2, so a print shows which
  // letter it came from.
  void carta(int n, const QString& texto, const QString& cnpj = Cnpj) {
    insere(bnc(), QStringLiteral("carta correcao"),
           {{"NOTA", Numero},
            {"CARTA", n},
            {"DATA", QDateTime(QDate(2024, 3, 14), QTime(9, 30))},
            {"PROTOCOLO", QStringLiteral("13524000000%1").arg(n)},
            {"texto", texto},
            {"cnpj", cnpj}});
  }
  // The row carries this company's CNPJ, and a test adds the columns it is about; a null is passed
  // as an empty QVariant.
  void empresa(const QVariantMap& colunas) {
    QVariantMap v{{"CGC", Cnpj}};
    for (auto i = colunas.begin(); i != colunas.end(); ++i) v[i.key()] = i.value();
    insere(bnc(), QStringLiteral("EMPRESA"), v);
  }
  // Reads the staged header with no filter, relying on the staging table holding the one note
  // being printed.
  QVariant encenado(const QString& coluna) {
    return key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT [%1] FROM [NOTAS FISCAIS]").arg(coluna));
  }
};

TEST_F(DanfeCarta, OnlyASavedNfeWithAnAuthorisedLetterIsPrinted) {
  // For these types the button does nothing, not even a message, although no note is saved.
  for (int m : {1, 4, 5}) {
    modo(m);
    f->CommandXPFree29_Click();  // nothing at all: the strict dialogs refuse any
  }
  modo(3);
  h.dialogs().expectMessage(NaoSalva);
  f->CommandXPFree29_Click();
  // A protocol of one space counts as missing, and having letter 2 in the table does not make up
  // for it.
  autorizada("NOTAS", {{"protocolo cce", QStringLiteral(" ")}});
  carta(2, QStringLiteral("listed but not authorised"));
  h.dialogs().expectMessage(QStringLiteral("Esta Carta de Correção Não Esta Autorizada!!"));
  f->CommandXPFree29_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(arqpdf().isNull());
}

TEST_F(DanfeCarta, TheLetterPickedIsStagedWithItsNoteForThisCompanyAndPrintedUnderTheLock) {
  struct Caso {
    int empresas;
    const char* procedimento;
  };
  // The company count is what drives the print; the procedure's name just labels the failure
  // messages.
  for (const Caso c : {Caso{1, "gravacce1"}, Caso{2, "gravacce"}}) {
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    // The letters are removed along with the note, as each pass stores them again under the same
    // numbers.
    testsupport::esvazia(bnc(), {QStringLiteral("[carta correcao]")});
    common::empresa().numeroempresas = c.empresas;
    autorizada("NOTAS", {{"protocolo cce", QStringLiteral("135240000009999")}});
    carta(1, QStringLiteral("Onde se le rua A leia-se rua B"));
    carta(2, QStringLiteral("Onde se le peso 10 leia-se peso 12"));
    // Same note and same letter number, but of Outra: with two companies the staging has to filter
    // by CNPJ to get the right text.
    if (c.empresas > 1) carta(2, QStringLiteral("A carta de outra empresa"), Outra);
    Pedido p;
    imprimira(p, true);
    f->CommandXPFree29_Click();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed()) << c.procedimento;
    EXPECT_TRUE(p.travado);
    EXPECT_EQ(p.r.nomerelatorio, QStringLiteral("cce"));
    EXPECT_EQ(p.r.titulorelatorio, QStringLiteral("Carta de Correção:  CLIENTE 00001"));
    // The letter's print stores the same client folder and key path on the note as the DANFE does.
    EXPECT_EQ(arqpdf().toString(), cliente(QStringLiteral("nfe/cliente-00001/")) + Chave + QStringLiteral(".PDF"));
    EXPECT_EQ(encenado(QStringLiteral("CARTA")).toInt(), 2) << c.procedimento;
    EXPECT_EQ(encenado(QStringLiteral("TEXTO CARTA")).toString(), QStringLiteral("Onde se le peso 10 leia-se peso 12"));
    // The protocol expected is the letter's own, 135240000002, and not the 135240000009999 kept on
    // the note.
    for (const QString& t : {QStringLiteral("Onde se le peso 10 leia-se peso 12"), QStringLiteral("135240000002"), Chave,
                             QStringLiteral("CLIENTE 00001")})
      EXPECT_TRUE(p.texto.contains(t)) << c.procedimento << " " << t.toStdString() << "\n" << p.texto.toStdString();
  }
}

TEST_F(DanfeCarta, TheCompanyValuesFollowItsRowANullKeepingTheSlotAndTheDefaultsStandingIn) {
  autorizada("NOTAS", {{"protocolo cce", QStringLiteral("135240000009999")}});
  carta(2, QStringLiteral("texto"));
  // References to the global values, so the checks after the click read what the print left there.
  common::ReportRequest& r = common::relatorio();
  common::IssuingCompany& e = common::empresa();
  // Set beforehand so that a null column can be seen to leave its slot alone.
  r.formulauf = QStringLiteral("uf = 'XX'");
  r.formulafax = QStringLiteral("FAx = 'antigo'");
  e.ufempresa = QStringLiteral("SP");
  e.crtempresa = QStringLiteral("3");
  empresa({{"NOME", QStringLiteral("EXTINTORES D'ÁVILA")},
           {"NATUREZA", QStringLiteral("D'ÁVILA FOGO")},
           {"EMAIL", QStringLiteral("fiscal@davila.com.br")},
           {"ESTADO", QVariant()},
           {"FAX", QVariant()},
           {"crt", QVariant()},
           {"CIDADE", QStringLiteral("SANTA BÁRBARA D'OESTE")}});
  Pedido p;
  imprimira(p, true);
  f->CommandXPFree29_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  struct Valor {
    QString obtido, esperado;
  };
  // The formula slots double the apostrophe, while the company's own values keep it single. A null
  // ESTADO or FAX leaves the slot as it was, but the company's state is emptied and a null crt
  // becomes "1", replacing the earlier SP and 3.
  const Valor valores[] = {
      {r.formulanome, QStringLiteral("nome = 'EXTINTORES D''ÁVILA'")},
      {r.formulanatureza, QStringLiteral("fantasia = 'D''ÁVILA FOGO'")},
      {r.formulacidade, QStringLiteral("cidade = 'SANTA BÁRBARA D''OESTE'")},
      {r.formulaemail, QStringLiteral("email = 'fiscal@davila.com.br'")},
      {e.emailempresa, QStringLiteral("fiscal@davila.com.br")},
      {r.formulauf, QStringLiteral("uf = 'XX'")},  // a null column keeps the slot
      {r.formulafax, QStringLiteral("FAx = 'antigo'")},
      {e.nomeempresa, QStringLiteral("EXTINTORES D'ÁVILA")},
      {e.ufempresa, QString()},
      {e.crtempresa, QStringLiteral("1")},
  };
  for (const Valor& v : valores) EXPECT_EQ(v.obtido, v.esperado);
  // Once the template has evaluated the slot, the doubled apostrophe is printed as one.
  EXPECT_TRUE(p.texto.contains(QStringLiteral("EXTINTORES D'ÁVILA"))) << p.texto.toStdString();

  // A null name falls back to "Empresa".
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET NOME = NULL"));
  // A second print of the same letter, needed because the company values are read again as it is
  // prepared.
  imprimira(p);
  f->CommandXPFree29_Click();
  EXPECT_EQ(e.nomeempresa, QStringLiteral("Empresa"));
}

TEST_F(DanfeCarta, ACompanyWithoutItsRowKeepsItsValuesAndStillPrints) {
  autorizada("NOTAS", {{"protocolo cce", QStringLiteral("135240000009999")}});
  carta(2, QStringLiteral("texto"));
  // With no EMPRESA row inserted, these values can only survive if the print leaves them
  // untouched.
  common::relatorio().formulanome = QStringLiteral("nome = 'ANTERIOR'");
  common::empresa().nomeempresa = QStringLiteral("ANTERIOR");
  Pedido p;
  imprimira(p);
  f->CommandXPFree29_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(p.r.nomerelatorio, QStringLiteral("cce"));
  EXPECT_EQ(p.r.formulanome, QStringLiteral("nome = 'ANTERIOR'"));
  EXPECT_EQ(common::empresa().nomeempresa, QStringLiteral("ANTERIOR"));
}

TEST_F(DanfeCarta, AFailedStagingOfTheLetterPrintsNothing) {
  autorizada("NOTAS", {{"protocolo cce", QStringLiteral("135240000009999")}});
  // With one company the letter is staged by gravacce1, so this is the procedure made to fail.
  db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("gravacce1"),
                       {{QStringLiteral("@numero"), db::ColumnType::Text},
                        {QStringLiteral("@e"), db::ColumnType::Bool},
                        {QStringLiteral("@c"), db::ColumnType::Int32}},
                       [](db::ProcedureCall&) { throw db::DbError(db::err::CommandError, QStringLiteral("falhou")); });
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC : gravacce1"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree29_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The lock must not stay held after the failure, or later prints would find the staging area
  // taken.
  EXPECT_FALSE(testDatabase().stagingHeldElsewhere());
}

}  // namespace

namespace testpedidos {
namespace {

// A note that carried the IBS and CBS shows their totals and, in its total
// box, what its customer pays; one stored before them (a note of 2025, its columns
// empty after the upgrade) prints as it did, without them.
TEST_F(DanfeNota, TheDanfeAndTheNfceShowTheIbsAndCbsTotalsOfANoteThatCarriedThem) {
  // Numbers the notes 000781 to 000784 across both loops, so the passes do not collide and no row
  // has to be deleted between them.
  int n = 0;
  for (const int m : {3, 5}) {
    for (const bool comibscbs : {true, false}) {
      SCOPED_TRACE(testing::Message() << m << (comibscbs ? " with" : " without"));
      const bool nfce = m == 5;
      const char* tabela = nfce ? "NFCE" : "NOTAS";
      const char* linhas = nfce ? "MOVIMENTOS VENDAS NFCE" : "MOVIMENTOS VENDAS";
      const QString numero = QStringLiteral("00078%1").arg(++n);
      modo(m);
      f->escreve(11, numero);
      QVariantMap mais{{"NUMERO DA NOTA", numero}};
      // The goods' 25,00 plus 0,74 of IBS and 83,02 of CBS make 108,76. Without the flag these
      // columns are not set at all, as in a note stored before them.
      if (comibscbs) {
        mais.insert("vIBS", dinheiro(0.74));
        mais.insert("vCBS", dinheiro(83.02));
        mais.insert("vNFTot", dinheiro(108.76));
        mais.insert("VALOR DO DOCUMENTO", dinheiro(108.76));
      }
      autorizada(tabela, mais);
      insere(bnc(), QString::fromLatin1(linhas),
             {{"NUMERO NOTA", numero},
              {"id", n},
              {"status", true},
              {"cnpj", Cnpj},
              {"CODIGO DO PRODUTO", QStringLiteral("P1")},
              {"DESCRIÇÃO", QStringLiteral("EXTINTOR P1")},
              {"QUANTIDADE", 2.0},
              {"VALOR UNITÁRIO", dinheiro(12.5)},
              {"total", dinheiro(25)}});
      Pedido p;
      imprimira(p, true);
      f->idanfe_Click();
      ASSERT_TRUE(h.dialogs().verifyAllConsumed());
      // Checked first and fatally, since an empty print would also lack the totals and pass the
      // "without" case.
      ASSERT_TRUE(p.texto.contains(QStringLiteral("EXTINTOR P1"))) << p.texto.toStdString();
      const QStringList rotulos = nfce ? QStringList{"IBS R$", "CBS R$"} : QStringList{"Valor do IBS", "Valor da CBS"};
      // Compared with the flag itself, so the same loop demands the labels and amounts in one case
      // and their absence in the other.
      for (const QString& t : rotulos + QStringList{"0,74", "83,02", "108,76"})
        EXPECT_EQ(p.texto.contains(t), comibscbs) << t.toStdString() << "\n" << p.texto.toStdString();
      // The note's total box shows what the customer pays, the document's
      // total, not the stored goods' value (25,00, which the line shows too).
      EXPECT_EQ(p.texto.count(QStringLiteral("25,00")), comibscbs ? 1 : 2) << p.texto.toStdString();
    }
  }
}

}  // namespace
}  // namespace testpedidos
