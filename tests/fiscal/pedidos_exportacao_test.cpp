// The XML export of a period: the notes of the period and of the company
// in hand, the files each note gives, the missing processed XML, the dated
// folder reused and overwritten, the checks before anything is read, and
// client codes or documents that would lead outside the folders.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/exportacao_record.h"
#include "fiscal/fiscal_state.h"
#include "pedidos_fixture.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"

namespace {

// The keys differ in the nine digits from position 25, which nfe() turns into the note number, so
// the three notes get 000001, 000002 and 000003. A further key must differ there too.
const QString Chave1 = QStringLiteral("35240311111111000111550010000000011000000011");
const QString Chave2 = QStringLiteral("35240311111111000111550010000000021000000021");
const QString Chave3 = QStringLiteral("35240311111111000111550010000000031000000031");
// Names the client's folder under the source folder, "cliente-00042". Several tests spell that
// folder out in full, so a change here has to be made there as well.
const QString Cliente = QStringLiteral("00042");
// Has to differ from the cnpj of the company in hand, or the test with several companies proves
// nothing.
const QString Outra = QStringLiteral("22.222.222/0001-22");

// A file that cannot be opened gives "<ausente>" and not an empty text, so a comparison tells a
// missing file from an empty one.
QString le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<ausente>");
}

// Makes the parent folders and replaces what the file held. The ASSERT returns from this function
// only: the test is marked as failed, but its caller goes on.
void grava(const QString& caminho, const QString& conteudo) {
  QDir().mkpath(QFileInfo(caminho).path());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(conteudo.toUtf8());
}

// Each test puts notes in the table with nfe() and their files on disk with arquivosnfe(), two
// independent steps, so a note can lack a file. periodo() then fills the form, exporta() runs the
// export, and the test compares the listing of the dated folder with the names it expects.
class ExportaXml : public testpedidos::Nota {
 protected:
  // The same state the form works with: the source folders set in SetUp are the ones exported
  // from, and the form leaves the folder it chose in pastaexportacao.
  fiscal::EstadoFiscal& ef = fiscal::estadofiscal();
  QString pastanfe, pastanfse, exportanfe, exportanfse;

  void SetUp() override {
    Nota::SetUp();
    h.dialogs().setStrict(true);
    pastanfe = QDir(h.dataFolder()).filePath(QStringLiteral("nfe"));
    pastanfse = QDir(h.dataFolder()).filePath(QStringLiteral("nfse"));
    ef.pastanfe = pastanfe;
    ef.pastanfse = pastanfse;
    // The fixture's clock: 15/03/2024.
    exportanfe = QDir(h.dataFolder()).filePath(QStringLiteral("nfe15032024"));
    // Day, month and year follow the source folder's name without separators, beside it in the
    // data folder. Neither dated folder is made here, so a test can check that the form makes it,
    // or that it does not.
    exportanfse = QDir(h.dataFolder()).filePath(QStringLiteral("nfse15032024"));
  }

  void TearDown() override {
    // Checked before the base is torn down, while the dialogs can still be asked. An expected
    // dialog that never came fails the test, and recorded failures are printed one to a line.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(h.dialogs().failures().isEmpty()) << qPrintable(h.dialogs().failures().join(u'\n'));
    Nota::TearDown();
  }

  // The default cnpj is evaluated at each call, so it is that of the company in hand at that
  // moment. Only the row is written; no file comes with it.
  void nfe(const QString& chave, const QDateTime& emissao, bool cancelada = false, const QString& cliente = Cliente,
           const QString& cnpj = common::empresa().cnpjempresa) {
    // The number is the last six of the key's nine digits: Chave1 gives 000000001 and then 000001.
    insere(bnc(), QStringLiteral("NOTAS"),
           {{QStringLiteral("NUMERO DA NOTA"), chave.mid(25, 9).right(6)},
            {QStringLiteral("status"), true},
            {QStringLiteral("chaveacesso"), chave},
            {QStringLiteral("DATA EMISSAO"), emissao},
            {QStringLiteral("cancelada"), cancelada},
            {QStringLiteral("CODIGO DO CLIENTE"), cliente},
            {QStringLiteral("cnpj"), cnpj}});
  }
  // The three files of a note not cancelled and the cancellation's.
  void arquivosnfe(const QString& chave, const QString& cliente = Cliente, bool proc = true) {
    const QString pasta = QDir(pastanfe).filePath(QStringLiteral("cliente-") + cliente);
    // Each kind of file has its own content, but the content is the same for all keys, so the
    // tests tell notes apart by file name.
    grava(QDir(pasta).filePath(chave + QStringLiteral("-nfe.XML")), QStringLiteral("xml"));
    grava(QDir(pasta).filePath(chave + QStringLiteral("-nfe_assinado.XML")), QStringLiteral("assinado"));
    if (proc) grava(QDir(pasta).filePath(chave + QStringLiteral("-procNFe.XML")), QStringLiteral("proc"));
    // Written even for a note that is not cancelled, so that a wrong copy of it would show up in
    // the listing.
    grava(QDir(pasta).filePath(chave + QStringLiteral("-procNFe-can.XML")), QStringLiteral("can"));
  }
  // Check2 holds the plain XML at 0, the signed one at 1 and the processed one at 2. The dates go
  // in as given, without the typing that would normalise them.
  void periodo(const QString& inicio, const QString& fim, bool xml, bool assinado, bool proc) {
    f->txtin->setText(inicio);
    f->txtfin->setText(fim);
    f->Check2[0]->setChecked(xml);
    f->Check2[1]->setChecked(assinado);
    f->Check2[2]->setChecked(proc);
  }
  // The message is expected before the click because the handler shows it while it runs. A test
  // that awaits another dialog queues that one before calling this, as it comes before "Pronto!!".
  void exporta() {
    h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
    f->CommandXPFree5_Click();
  }
  // Sorted by name, which is why the tests sort their expected lists. Subfolders are left out, and
  // a folder that does not exist gives an empty list, not an error.
  static QStringList arquivos(const QString& pasta) { return QDir(pasta).entryList(QDir::Files, QDir::Name); }
};

TEST_F(ExportaXml, OpeningPreparesTodaysFolderAndOpenItsFolderOpensIt) {
  // Opening the panel is enough to choose and create the folder; no export has run yet.
  f->sepnfe_Click();
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  EXPECT_EQ(ef.pastaexportacao, exportanfe);
  EXPECT_TRUE(QFileInfo(exportanfe).isDir());
  f->CommandXPFree8_Click();
  // The folder goes to the shell as a document to open, once, and no program is started for it.
  EXPECT_EQ(h.shell().documents(), QStringList{exportanfe});
  EXPECT_TRUE(h.shell().programs().isEmpty());
}

// The whole of both days is in: the period's end is the next day's start.
TEST_F(ExportaXml, PeriodTakesTheFirstAndWholeLastDay) {
  // For 01/03 to 10/03 the notes taken run from 01/03 00:00:00 up to, but not including, 11/03
  // 00:00:00. The cases sit on both sides of each edge: 23:59:30 on the 10th is in, midnight of
  // the 11th and 23:59:59 on 29/02 are out.
  const struct {
    QString chave;
    QDateTime emissao;
    bool dentro;
  } casos[] = {
      {Chave1, QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)), true},
      {Chave2, QDateTime(QDate(2024, 3, 10), QTime(23, 59, 30)), true},
      {Chave3, QDateTime(QDate(2024, 3, 11), QTime(0, 0, 0)), false},
      {QStringLiteral("35240211111111000111550010000000041000000041"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), false},
  };
  for (const auto& c : casos) {
    nfe(c.chave, c.emissao);
    // Notes outside the period get their files too, so a name absent from the export is due to the
    // date and not to a missing source.
    arquivosnfe(c.chave);
  }
  periodo(QStringLiteral("01/03/2024"), QStringLiteral("10/03/2024"), true, false, false);
  exporta();
  QStringList esperados;
  for (const auto& c : casos)
    if (c.dentro) esperados << c.chave + QStringLiteral("-nfe.XML");
  esperados.sort();
  EXPECT_EQ(arquivos(exportanfe), esperados);
}

TEST_F(ExportaXml, FilesFollowTheBoxesAndACancelledNoteGivesItsCancellationOnly) {
  const struct {
    bool xml, assinado, proc;
    QStringList sufixos;  // of the note not cancelled; the cancelled one always gives "-procNFe-can.XML"
  } casos[] = {
      {true, false, false, {"-nfe.XML"}},
      {false, true, false, {"-nfe_assinado.XML"}},
      {false, false, true, {"-procNFe.XML"}},
      {true, true, true, {"-nfe.XML", "-nfe_assinado.XML", "-procNFe.XML"}},
  };
  nfe(Chave1, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  // Same moment and client as the first note; apart from the key, only the cancellation differs.
  nfe(Chave2, QDateTime(QDate(2024, 3, 5), QTime(9, 0)), true);
  arquivosnfe(Chave1);
  arquivosnfe(Chave2);
  for (const auto& c : casos) {
    // The dated folder is reused within the day, so files of the round before would stay and spoil
    // the comparison: "-nfe.XML" of the first round would still be there in the second.
    QDir(exportanfe).removeRecursively();
    periodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), c.xml, c.assinado, c.proc);
    exporta();
    // The cancellation is expected in each round, whichever boxes are ticked. With only the first
    // box, the folder holds Chave1's "-nfe.XML" and Chave2's "-procNFe-can.XML".
    QStringList esperados{Chave2 + QStringLiteral("-procNFe-can.XML")};
    for (const QString& s : c.sufixos) esperados << Chave1 + s;
    esperados.sort();
    EXPECT_EQ(arquivos(exportanfe), esperados) << c.xml << c.assinado << c.proc;
  }
}

TEST_F(ExportaXml, MissingProcessedXmlIsShownAndLeftOnTheClipboardWhileTheRestCopies) {
  nfe(Chave1, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  nfe(Chave2, QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
  // Only the processed XML is held back; the note's other files exist and must still be copied.
  arquivosnfe(Chave1, Cliente, false);
  arquivosnfe(Chave2);
  const QString ausente = QDir(pastanfe).filePath(QStringLiteral("cliente-00042/") + Chave1 + QStringLiteral("-procNFe.XML"));
  periodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), true, true, true);
  // The question carries the full path of the missing file, and that same path, without the text
  // before it, is what the clipboard must hold afterwards.
  h.dialogs().expectQuestion(QStringLiteral("Arquivo Não Localizado :") + ausente);
  exporta();
  EXPECT_EQ(h.shell().clipboardText(), ausente);
  // Five files: two of the note without its processed XML and three of the complete one.
  QStringList esperados{Chave1 + QStringLiteral("-nfe.XML"), Chave1 + QStringLiteral("-nfe_assinado.XML"),
                        Chave2 + QStringLiteral("-nfe.XML"), Chave2 + QStringLiteral("-nfe_assinado.XML"),
                        Chave2 + QStringLiteral("-procNFe.XML")};
  esperados.sort();
  EXPECT_EQ(arquivos(exportanfe), esperados);
}

TEST_F(ExportaXml, SecondExportOfTheDayOverwrites) {
  nfe(Chave1, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  arquivosnfe(Chave1);
  periodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), true, false, false);
  exporta();
  // The source changes between the two exports, so "v2" in the dated folder shows that the second
  // one replaced the file. QFile::copy refuses a target that exists, so a bare copy would leave
  // the old "xml" there.
  grava(QDir(pastanfe).filePath(QStringLiteral("cliente-00042/") + Chave1 + QStringLiteral("-nfe.XML")), QStringLiteral("v2"));
  exporta();
  EXPECT_EQ(le(QDir(exportanfe).filePath(Chave1 + QStringLiteral("-nfe.XML"))), QStringLiteral("v2"));
}

// A copy that cannot be written (a folder in the way) is told before
// "Pronto!!"; the note's other files still copy.
TEST_F(ExportaXml, AFailedCopyIsToldAndTheRestCopies) {
  nfe(Chave1, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  arquivosnfe(Chave1);
  // A folder with the target's own name makes writing that one file impossible, while the rest of
  // the export folder stays writable.
  ASSERT_TRUE(QDir().mkpath(QDir(exportanfe).filePath(Chave1 + QStringLiteral("-nfe.XML"))));
  periodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), true, true, false);
  // The text names the export folder, then, after a colon and a carriage return, the source file
  // that was not copied.
  h.dialogs().expectMessage(QStringLiteral("Não foi possível copiar para ") + exportanfe + QStringLiteral(":") + QChar(13) +
                            QDir(pastanfe).filePath(QStringLiteral("cliente-00042/") + Chave1 + QStringLiteral("-nfe.XML")));
  exporta();
  // The folder in the way is not listed, as arquivos() returns files only.
  EXPECT_EQ(arquivos(exportanfe), QStringList{Chave1 + QStringLiteral("-nfe_assinado.XML")});
}

TEST_F(ExportaXml, AnotherCompanysNotesStayOutWithSeveralCompanies) {
  common::empresa().numeroempresas = 2;
  nfe(Chave1, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  // Same date, client and kind of files as the first note, so besides the key only the cnpj can
  // keep it out.
  nfe(Chave2, QDateTime(QDate(2024, 3, 5), QTime(9, 0)), false, Cliente, Outra);
  arquivosnfe(Chave1);
  arquivosnfe(Chave2);
  periodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), true, false, false);
  exporta();
  EXPECT_EQ(arquivos(exportanfe), QStringList{Chave1 + QStringLiteral("-nfe.XML")});
}

// Nothing is read or copied, and no folder of an export is made, when a
// check fails; "Final:" is checked first.
TEST_F(ExportaXml, ChecksBeforeTheExport) {
  // The first row has both dates wrong and expects the focus in txtfin, which fixes the order of
  // the checks. An empty date is refused like an impossible one. The last row has good dates but
  // no box ticked.
  const struct {
    QString inicio, fim;
    bool algumacaixa;
    QString mensagem;
    QString foco;
  } casos[] = {
      {"32/13/2024", "xx", true, "Data Invalida....", "txtfin"},
      {"32/13/2024", "31/03/2024", true, "Data Invalida....", "txtin"},
      {"", "31/03/2024", true, "Data Invalida....", "txtin"},
      {"01/03/2024", "31/03/2024", false, "Selecione uma opcao por favor!!", {}},
  };
  // A note within the period, with its files in place, so a check that let the export through
  // would leave a dated folder behind.
  nfe(Chave1, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  arquivosnfe(Chave1);
  for (const auto& c : casos) {
    periodo(c.inicio, c.fim, c.algumacaixa, false, false);
    h.dialogs().expectMessage(c.mensagem);
    // Clicked directly and not through exporta(), since "Pronto!!" must not appear when a check
    // fails.
    f->CommandXPFree5_Click();
    h.settle();
    // The row about the boxes names no field, so the focus is not checked for it.
    if (!c.foco.isEmpty()) {
      EXPECT_EQ(h.focusedName(), c.foco) << c.inicio.toStdString() << c.fim.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(exportanfe));
  }
}

TEST_F(ExportaXml, ServiceInvoicesCopyTheirXmlByServiceInvoiceNumber) {
  // The boxes start the other way round, so the tick found in Check2[0] afterwards comes from the
  // switch to service invoices.
  f->Check2[2]->setChecked(true);
  f->Check2[0]->setChecked(false);
  f->Option3[1]->setChecked(true);
  f->Option3_Click(1);
  EXPECT_TRUE(f->Check2[0]->isChecked());
  EXPECT_TRUE(f->Check2[1]->isHidden());
  EXPECT_TRUE(f->Check2[2]->isHidden());
  const QString pasta = QDir(pastanfse).filePath(QStringLiteral("cliente-00042"));
  // 501 is an ordinary service invoice, 502 a cancelled one, and 503 has no verification code,
  // stored as null. The first two are exported and 503 stays out, although its file exists.
  const struct {
    QString numero, nfse, verificacao;
    bool cancelada;
  } notas[] = {{"000010", "501", "ABC1", false}, {"000011", "502", "ABC2", true}, {"000012", "503", {}, false}};
  for (const auto& n : notas) {
    insere(bnc(), QStringLiteral("NOTAS1"),
           {{QStringLiteral("NUMERO DA NOTA"), n.numero},
            {QStringLiteral("status"), true},
            {QStringLiteral("numeronfse"), n.nfse},
            {QStringLiteral("codigoverificacao"), n.verificacao.isEmpty() ? QVariant() : QVariant(n.verificacao)},
            {QStringLiteral("cancelada"), n.cancelada},
            {QStringLiteral("DATA EMISSAO"), QDateTime(QDate(2024, 3, 5), QTime(9, 0))},
            {QStringLiteral("CODIGO DO CLIENTE"), Cliente},
            {QStringLiteral("cnpj"), common::empresa().cnpjempresa}});
    // Two files for each note, one under the service invoice number and one under the note number,
    // such as NotaFiscal-501 and NotaFiscal-000010. Only the first may be copied.
    grava(QDir(pasta).filePath(QStringLiteral("NotaFiscal-") + n.nfse + QStringLiteral("-nfse.xml")), n.nfse);
    grava(QDir(pasta).filePath(QStringLiteral("NotaFiscal-") + n.numero + QStringLiteral("-nfse.xml")), n.numero);
  }
  f->txtin->setText(QStringLiteral("01/03/2024"));
  f->txtfin->setText(QStringLiteral("31/03/2024"));
  exporta();
  EXPECT_EQ(ef.pastaexportacao, exportanfse);
  EXPECT_EQ(arquivos(exportanfse), (QStringList{"NotaFiscal-501-nfse.xml", "NotaFiscal-502-nfse.xml"}));
  // Only the cancelled one goes when the XML is not asked for.
  QDir(exportanfse).removeRecursively();
  // The processed box is ticked while hidden. It brings no file here, and the tick is still there
  // when the form goes back to the first option.
  periodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), false, false, true);
  exporta();
  EXPECT_EQ(arquivos(exportanfse), QStringList{"NotaFiscal-502-nfse.xml"});
  f->Option3[0]->setChecked(true);
  f->Option3_Click(0);
  EXPECT_FALSE(f->Check2[1]->isHidden());
  EXPECT_FALSE(f->Check2[2]->isHidden());
  EXPECT_TRUE(f->Check2[2]->isChecked());
}

// A client code or a document that is not a plain name reads nothing
// outside the client folders and writes nothing outside the export folder.
TEST_F(ExportaXml, NamesFromTheDatabaseStayInTheirFolders) {
  // A folder beside the client folders, holding a file with a name the export looks for: from
  // cliente-00042, "../../x/" and Chave1 leads exactly to it.
  const QString fora = QDir(h.dataFolder()).filePath(QStringLiteral("x"));
  grava(QDir(fora).filePath(Chave1 + QStringLiteral("-nfe.XML")), QStringLiteral("fora"));
  // Lies in a real client folder, so the document "../cliente-00042/segredo" finds it on reading;
  // joined to the export folder, the same name would land in a folder beside it.
  grava(QDir(pastanfe).filePath(QStringLiteral("cliente-00042/segredo-nfe.XML")), QStringLiteral("fora"));
  arquivosnfe(Chave2);
  QDir().mkpath(exportanfe);
  // A link left in the export folder under a file's name is replaced, not written through.
  const QString alvo = QDir(fora).filePath(QStringLiteral("alvo"));
  grava(alvo, QStringLiteral("alvo"));
  ASSERT_TRUE(QFile::link(alvo, QDir(exportanfe).filePath(Chave2 + QStringLiteral("-nfe.XML"))));
  // Only the first row is a plain name. The last begins with a slash, and QDir::filePath returns
  // an absolute name as it is, ignoring the folder it is called on.
  const QList<fiscal::NotaExportada> notas{
      {Chave2, false, Cliente},
      {Chave1, false, QStringLiteral("../x")},
      {QStringLiteral("../../x/") + Chave1, false, Cliente},
      {QStringLiteral("../cliente-00042/segredo"), false, Cliente},
      {QStringLiteral("/etc/passwd#"), false, Cliente},
  };
  QStringList ausentes;
  // Called without the form, so the rows need not come from the table. The callback gathers the
  // path of each file reported missing.
  const fiscal::ResultadoExportacao r =
      fiscal::exportanotas(notas, false, {true, true, true}, pastanfe, exportanfe, [&](const QString& c) { ausentes << c; });
  QStringList esperados{Chave2 + QStringLiteral("-nfe.XML"), Chave2 + QStringLiteral("-nfe_assinado.XML"),
                        Chave2 + QStringLiteral("-procNFe.XML")};
  esperados.sort();
  EXPECT_EQ(arquivos(exportanfe), esperados);
  // The three files of the first row. The other four rows are passed over without a word: they
  // count neither as failures nor as missing files.
  EXPECT_EQ(r.copiados.size(), 3);
  EXPECT_TRUE(r.falhas.isEmpty());
  EXPECT_TRUE(ausentes.isEmpty());
  // The link's target keeps its text, and the export folder now has a regular file where the link
  // was.
  EXPECT_EQ(le(alvo), QStringLiteral("alvo"));
  EXPECT_FALSE(QFileInfo(QDir(exportanfe).filePath(Chave2 + QStringLiteral("-nfe.XML"))).isSymLink());
  EXPECT_EQ(arquivos(fora).size(), 2);
}

TEST_F(ExportaXml, EnterMovesOnAndEscClosesTheForm) {
  f->sepnfe_Click();
  const struct {
    // Digits typed without separators become a full date on Enter, and a two-digit year gets its
    // century: 010324 becomes 01/03/2024.
    QString campo, digitado, normalizado;
  } datas[] = {{"txtin", "010324", "01/03/2024"}, {"txtfin", "31032024", "31/03/2024"}};
  for (const auto& d : datas) {
    h.type(d.campo, d.digitado);
    h.pressEnter();
    EXPECT_NE(h.focusedName(), d.campo);
    EXPECT_EQ((d.campo == "txtin" ? f->txtin : f->txtfin)->text(), d.normalizado);
  }
  int esc = ui::vbKeyEscape;
  // Closing may destroy the form or only hide it. The QPointer turns null in the first case, so
  // the check never touches a deleted form through f.
  QPointer<fiscal::pedidos> nota(f);
  f->txtin_KeyPress(esc);
  h.settle();
  EXPECT_TRUE(nota.isNull() || !nota->isVisible());
}

}  // namespace
