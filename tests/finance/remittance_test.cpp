// The collection remittance files: the check digits of the our-numbers,
// the numbering and names of the files, and each bank's file as the bank
// receives it, checked record by record and byte by byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <mutex>
#include <set>

#include "common/issuing_company.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "common/text_routines.h"
#include "finance/bank_record.h"
#include "finance/cnab/cnab.h"
#include "finance/cnab/separation_record.h"
#include "finance/forms.h"
#include "finance/remittance_kit.h"
#include "finance/remittance_rows.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/register_values.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/qt_print.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

// The company's number in digits alone. SetUp puts it in common::empresa(), banco() and conta()
// store it with their rows, and the calls to db::companyFilter take it, so rows laid by the
// helpers belong to the company in hand. Records that print a company number compare against these
// same digits.
const QString Empresa = QStringLiteral("11222333000181");

// --- Expected records, laid from position lists -------------------------------

struct Pos {
  // Positions are counted from 1 and both ends are included, as bank layouts print them, so a
  // field holds ate - de + 1 characters. Code that indexes a QString or QByteArray subtracts 1
  // from de first.
  int de;
  int ate;
  // The value exactly as it stands in the file, padding included: registro() fills nothing in, so
  // a short value is reported instead of being widened.
  QString v;
};

// A 400-character record from its fields; every position must be given once.
QString registro(std::initializer_list<Pos> campos) {
  // U+0000 marks a position nobody has filled yet. It cannot occur in a valid record, so one scan
  // at the end finds the gaps, and a position that no longer holds it has been given before.
  QString r(400, QChar(0));
  for (const Pos& p : campos) {
    // A width that disagrees with the range is a mistake in the expected record, not in the
    // writer: {77, 79, "237"} passes since 79 - 77 + 1 is 3. The check goes on after a failure, so
    // one run reports each bad field of the list.
    EXPECT_EQ(p.v.size(), p.ate - p.de + 1) << p.de << "-" << p.ate << " \"" << p.v.toStdString() << "\"";
    // The bound of 400 keeps an overlong value of a late field from being written past the end of
    // the string; its wrong width has been reported already.
    for (int i = 0; i < p.v.size() && p.de - 1 + i < 400; ++i) {
      EXPECT_EQ(r[p.de - 1 + i], QChar(0)) << "position " << p.de + i << " given twice";
      r[p.de - 1 + i] = p.v[i];
    }
  }
  // indexOf gives -1 when no marker is left. Otherwise the message adds 1 to turn the index into
  // the position the layout uses; a gap at index 0 is told as position 1.
  EXPECT_EQ(r.indexOf(QChar(0)), -1) << "position " << r.indexOf(QChar(0)) + 1 << " not given";
  return r;
}
QString b(int n) { return QString(n, u' '); }
// Zero fill for numeric fields that carry nothing. A blank there would differ from the file, and
// the digit checks of valida() would refuse it.
QString z(int n) { return QString(n, u'0'); }
QString s(const char* t) { return QString::fromUtf8(t); }
// Left-justified with blanks, the way text fields are laid. It never cuts: text longer than n
// keeps its length, and registro() then reports the width.
QString esq(const char* t, int n) { return s(t).leftJustified(n); }
// Right-justified with blanks. Where a number is wanted the caller turns the blanks into zeros
// afterwards, as the header of the first golden file does with its 20-digit field.
QString dir(const char* t, int n) { return s(t).rightJustified(n); }

// What every remittance file must be: records of 400 characters, each
// ending in CR LF, of the types in `tipos` order (a header first, a
// trailer last), numbered 000001... in 395-400, single bytes of the code
// page without control bytes, numeric fields of each type digits only.
void valida(const QByteArray& arquivo, const QMap<char, QList<QPair<int, int>>>& numericos) {
  // An ASSERT here leaves valida() and not the test that called it; the test is marked failed but
  // runs on with the same bytes.
  ASSERT_TRUE(arquivo.endsWith("\r\n"));
  // The last CR LF is taken off before splitting at LF, so no empty line follows the trailer. As a
  // result every line but the last still ends in CR, which the loop checks and then removes.
  const QList<QByteArray> linhas = arquivo.left(arquivo.size() - 2).split('\n');
  ASSERT_GE(linhas.size(), 2);
  EXPECT_EQ(linhas.first().at(0), '0');
  EXPECT_EQ(linhas.last().at(0), '9');
  // Record types may repeat or rise but never fall, so comparing each first byte with the one
  // before is enough: 0, 1, 1, 2, 9 passes, while a detail after the message record would fail.
  char anterior = '0';
  for (int i = 0; i < linhas.size(); ++i) {
    QByteArray l = linhas[i];
    // The last line lost its CR together with the final CR LF above, so it is excused here; any
    // other line without one means the records were parted by a bare LF.
    ASSERT_TRUE(i == linhas.size() - 1 || l.endsWith('\r')) << "line " << i + 1;
    if (l.endsWith('\r')) l.chop(1);
    ASSERT_EQ(l.size(), 400) << "line " << i + 1;
    // The cast matters where char is signed: an accented letter such as byte 0xC1 would otherwise
    // count as negative and be taken for a control byte.
    for (char c : l) EXPECT_GE(uchar(c), 0x20) << "line " << i + 1;
    EXPECT_EQ(l.mid(394, 6), QByteArray::number(i + 1).rightJustified(6, '0')) << "line " << i + 1;
    EXPECT_GE(l.at(0), anterior) << "line " << i + 1;
    anterior = l.at(0);
    // value() gives an empty list for a record type the caller did not list, so such a type, often
    // the trailer, passes without a digit check.
    for (const auto& [de, ate] : numericos.value(l.at(0)))
      for (int p = de; p <= ate; ++p) EXPECT_TRUE(l.at(p - 1) >= '0' && l.at(p - 1) <= '9') << "line " << i + 1 << " position " << p;
  }
}

// --- Check digits ------------------------------------------------------------------------

TEST(DigitosRemessa, EachRuleGivesItsWorkedValues) {
  // The result is seven digits and a check digit. For 1234567 the digits from the right times 2 to
  // 8 add up to 112, which leaves 2 when divided by 11, and 11 - 2 gives the final 9. A shorter
  // code is filled with zeros on the left, and an eighth digit is dropped, so 12345678 and 1234567
  // meet in 12345679.
  const struct {
    const char* codigo;
    const char* esperado;
  } modulo11[] = {
      {"1234567", "12345679"}, {"12345", "00123455"}, {"12345678", "12345679"}, {"0", "00000000"}, {"", "00000000"}, {"ABC", "00000000"},
  };
  for (const auto& c : modulo11) EXPECT_EQ(finance::modulo11(s(c.codigo)), s(c.esperado)) << c.codigo;

  // The code is a two-digit wallet and an eleven-digit number, and the result is the number with
  // its check digit. Weights 2 to 7 repeat from the right: for 0900000012345 the sum is 50 for the
  // number plus 9 times 7 for the wallet, 113, which leaves 3, so the digit is 8. The remainders 1
  // and 0 are the special ones, giving P and 0.
  const struct {
    const char* codigo;
    const char* esperado;
    const char* normalizado;
  } bra[] = {
      {"0900000012345", "000000123458", "0900000012345"},  // remainder 3
      {"0900000000002", "00000000002P", "0900000000002"},  // remainder 1
      {"0900000000007", "000000000070", "0900000000007"},  // remainder 0
      {"0900000000001", "000000000011", "0900000000001"},  // remainder 10
      {"0900000000010", "000000000100", "0900000000010"},
      {"900000012345", "000000123458", "0900000012345"},     // 12 digits gain a zero
      {"09000000123459", "000000123458", "0900000012345"},   // 14 are cut
      {"AB1", "15", "AB1"},                                  // not a number: not padded
  };
  for (const auto& c : bra) {
    // A named variable, since modulo11bra also rewrites its argument to the code it really used.
    // The second check reads it back: 900000012345 comes out as 0900000012345.
    QString codigo = s(c.codigo);
    EXPECT_EQ(finance::modulo11bra(codigo), s(c.esperado)) << c.codigo;
    EXPECT_EQ(codigo, s(c.normalizado)) << c.codigo;
  }
}

// --- The kit ----------------------------------------------------------------------------------

TEST(KitRemessa, RecordsRefuseWhatDoesNotFitAndTheTextIsStrict) {
  // Positions 1 to 6 are filled here, so the refused calls below all try the next free range, 7-8,
  // and the record is still incomplete when linha() is asked for it. A value that does not fit is
  // a ValorRecusado to be shown to the user; an unfinished record is a logic_error, a mistake in
  // the layout code.
  finance::RegistroRemessa r;
  r.numero(1, 3, QStringLiteral("7"), {}).texto(4, 6, QStringLiteral("ab"), {});
  EXPECT_THROW(r.numero(7, 8, QStringLiteral("123"), QStringLiteral("Agência")), finance::ValorRecusado);
  EXPECT_THROW(r.numero(7, 8, QStringLiteral("1a"), QStringLiteral("Agência")), finance::ValorRecusado);
  EXPECT_THROW(r.texto(7, 8, QStringLiteral("abc"), QStringLiteral("Nome")), finance::ValorRecusado);
  EXPECT_THROW(r.linha(), std::logic_error);  // short of 400
  // EXPECT_THROW does not hand over the exception, so the call is repeated to read its text. The
  // name passed in must lead the message, since that is how the user learns which value to mend.
  try {
    r.numero(7, 8, QStringLiteral("123"), QStringLiteral("Agência"));
  } catch (const finance::ValorRecusado& e) {
    EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Agência"))) << e.texto().toStdString();
  }
  // A full Unicode upper-casing would turn ß into SS and make the text one character longer, which
  // shifts every field after it in a record of fixed positions. Letters whose capital the code
  // page does not hold therefore stay as they are.
  EXPECT_EQ(common::upperWindows1252(QStringLiteral("ação ß µ é")), QStringLiteral("AÇÃO ß µ É"));
  // The euro sign tells Windows-1252 from Latin-1: in Windows-1252 it is the single byte 0x80, and
  // Latin-1 has no place for it. The line end is part of what the function returns.
  EXPECT_EQ(finance::textoremessa(QStringLiteral("Á€")), QByteArray("\xC1\x80\r\n"));
  // Three ways to be refused: a control character below the blank, characters outside the code
  // page, and the delete character 0x7F. The last would slip past valida(), which looks only for
  // bytes under 0x20.
  for (const QString& hostil : {QStringLiteral("a\tb"), QStringLiteral("日本"), QStringLiteral("x\x7f")})
    EXPECT_THROW(finance::textoremessa(hostil), finance::ValorRecusado) << hostil.toStdString();
  // fromRaw counts ten-thousandths, so 50 is 0,005 and 150 is 0,015. Half a cent goes to the even
  // neighbour: 0,5 cent becomes 0 and 1,5 cents become 2.
  EXPECT_EQ(finance::centavos(db::Money::fromCents(150)), QStringLiteral("150"));
  EXPECT_EQ(finance::centavos(db::Money::fromRaw(50)), QStringLiteral("0"));    // 0,005: half to even
  EXPECT_EQ(finance::centavos(db::Money::fromRaw(150)), QStringLiteral("2"));   // 0,015
  // The name is CB, day, month and the file number. The width is a minimum and not a limit: number
  // 100 at width 2 keeps its three digits. The year does not appear, so files of the same day and
  // number in two years would share a name.
  EXPECT_EQ(finance::nomeremessa(QDate(2025, 3, 7), 2, 2, QStringLiteral(".txt")), QStringLiteral("CB070302.txt"));
  EXPECT_EQ(finance::nomeremessa(QDate(2025, 3, 7), 12, 5, QStringLiteral(".txt")), QStringLiteral("CB070300012.txt"));
  EXPECT_EQ(finance::nomeremessa(QDate(2025, 3, 7), 100, 2, QStringLiteral(".REM")), QStringLiteral("CB0703100.REM"));

  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("CB070301.REM"));
  // The result tells whether the file was written. A name already taken gives false and leaves the
  // bytes that were there, which lets the caller try another number; errors of the folder itself
  // come as exceptions.
  EXPECT_TRUE(finance::gravaremessa(caminho, "um"));
  EXPECT_FALSE(finance::gravaremessa(caminho, "outro"));  // never replaced
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("um"));
  // Hidden files are listed too, so a temporary file or lock left by either call, the refused one
  // included, would show up here.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CB070301.REM")});
}

// Writes cut off: one killed while writing (here by the file size limit,
// in a process of its own) leaves the folder's lock behind, and one killed
// between naming its temporary file and renaming it leaves that file, laid
// down here as it leaves it. The next write into the folder goes ahead and
// leaves nothing but the files written.
TEST(KitRemessa, AWriteCutOffLeavesNoTemporaryFileAfterTheNext) {
  QTemporaryDir pasta;
  // The write runs in a child process, since the signal that cuts it off ends the whole process
  // and the size limit would otherwise bind the rest of the tests.
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    // The default action must be in force for the signal to kill. If it were ignored, write()
    // would merely fail and the writer could tidy up after itself, which is not the case wanted
    // here.
    signal(SIGXFSZ, SIG_DFL);
    // No core dump is left behind, and files stop at 64 KiB. The content is 1 MiB, so the limit is
    // sure to strike in the middle of the write.
    const rlimit semnucleo{0, 0}, limite{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_CORE, &semnucleo);
    setrlimit(RLIMIT_FSIZE, &limite);
    finance::gravaremessa(pasta.filePath(QStringLiteral("CB070301.REM")), QByteArray(1024 * 1024, 'x'));
    // Reached only if the limit did not kill the child, and the check on the signal then fails.
    // _exit skips destructors, so the child does not delete the temporary folder the parent still
    // uses.
    _exit(0);
  }
  int estado = 0;
  waitpid(filho, &estado, 0);
  ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGXFSZ) << estado;
  // Laid by hand under the prefix the writer gives its temporary files; the next write finds such
  // leftovers by name, so a change of that prefix must be made here too.
  QFile sobra(pasta.filePath(QStringLiteral("~remessa-aB3xQ9")));
  ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
  sobra.write(QByteArray(4000, 'x'));
  sobra.close();
  const auto arquivos = [&pasta] { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); };
  // The target name must not exist after a broken write. A partial file under it could be sent to
  // the bank, and it would also make the next write return false.
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("CB070301.REM"))));

  EXPECT_TRUE(finance::gravaremessa(pasta.filePath(QStringLiteral("CB070301.REM")), "um"));
  EXPECT_EQ(arquivos(), QStringList{QStringLiteral("CB070301.REM")});
}

// A folder that cannot be written into (here one that is not there) is
// told as the file not written, not as a folder in use.
TEST(KitRemessa, AFolderThatCannotBeWrittenIsNotToldInUse) {
  QTemporaryDir pasta;
  // The subfolder is never created, so the write cannot even place its lock there. That must not
  // be mistaken for a lock held by someone else.
  const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("sumiu/CB070301.REM"));
  try {
    finance::gravaremessa(caminho, "um");
    // Without this line the test would pass silently if the write returned normally, since both
    // checks stand in the catch block.
    ADD_FAILURE() << "written into a folder that is not there";
  } catch (const platform::NumberedError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.description(), QStringLiteral("O arquivo %1 não pôde ser gravado").arg(caminho));
  }
}

// Fixture for tests that need the numbering table. It bears the same name as the writers' result
// type, so in the tests below that type has to be written finance::Remessa in full.
class Remessa : public testsupport::DbTest {
 protected:
  // The base class comes first because install() needs its database. The three schemas go in
  // together: the screen tests derived from this fixture touch receivables, clients, banks and
  // rights.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& sc) {
      finance::declareSchema(sc);
      registers::declareSchema(sc);
      security::declareSchema(sc);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 2;
  }
  // The tests reach two databases. This one holds the receivables and the clients; bnc1() holds
  // the banks, their wallets and the numbering table, so the numbering functions are always given
  // bnc1().
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  // Each number drawn adds a row, so this count tells whether a file spent a number. Tests compare
  // it before and after a refusal.
  int linhas() { return int(db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM [SEQUENCIA CNAB]")))); }
  // Draws the next number for a bank and day and leaves its row behind. Calls are not repeatable:
  // the same arguments give the next number each time.
  finance::NumeroRemessa numera(const char* banco, const QDate& dia, finance::Numeracao n = finance::Numeracao::PorDia) {
    return finance::numeraremessa(bnc1(), {s(banco), dia, n, false});
  }
};

TEST_F(Remessa, FilesAreNumberedPerBankAndDayOrRunning) {
  // The cases build on one another and must keep their order, since each leaves a row the next one
  // counts from.
  const QDate d1(2025, 3, 7), d2(2025, 3, 8);
  const struct {
    const char* banco;
    QDate dia;
    finance::Numeracao n;
    // The three numbers expected: of the file, of the day and of the sending. Banks numbered by
    // day share one sending sequence, hence 1, 2, 3, 4 over 237 and 033, while the running bank
    // starts at 1 although the others have reached 4. The underscore keeps the number of the day
    // apart from the date above it.
    int arquivo, dia_, envio;
  } casos[] = {
      {"237", d1, finance::Numeracao::PorDia, 1, 1, 1},   // empty table
      {"237", d1, finance::Numeracao::PorDia, 2, 2, 2},   // same day
      {"033", d1, finance::Numeracao::PorDia, 1, 1, 3},   // another bank
      {"237", d2, finance::Numeracao::PorDia, 1, 1, 4},   // next day
      {"104", d1, finance::Numeracao::Corrida, 1, 1, 1},  // its first ever
      {"104", d1, finance::Numeracao::Corrida, 2, 2, 2},
      {"104", d2, finance::Numeracao::Corrida, 3, 3, 3},  // across days
  };
  for (const auto& c : casos) {
    const finance::NumeroRemessa n = numera(c.banco, c.dia, c.n);
    EXPECT_EQ(std::tuple(n.arquivo, n.dia, n.envio), std::tuple(c.arquivo, c.dia_, c.envio)) << c.banco << " " << c.dia.toString().toStdString();
  }
  const db::RecordSet rs = bnc1().query(QStringLiteral("SELECT * FROM [SEQUENCIA CNAB] WHERE BANCO = '237' ORDER BY SEQUENCIAENVIO"));
  EXPECT_EQ(rs["DATA"].toDate(), d1);
  EXPECT_TRUE(rs["RESERVADO"].isNull());
  // A number drawn is a file the bank may hold: the database refuses its
  // row's deletion and any change of its numbers, bank or day.
  for (const char* escrita :
       {"DELETE FROM [SEQUENCIA CNAB] WHERE BANCO = '237'", "UPDATE [SEQUENCIA CNAB] SET SEQUENCIAarq = 9 WHERE BANCO = '237'",
        "UPDATE [SEQUENCIA CNAB] SET SEQUENCIAENVIO = 90 WHERE BANCO = '237'",
        "UPDATE [SEQUENCIA CNAB] SET BANCO = '999' WHERE BANCO = '237'",
        "UPDATE [SEQUENCIA CNAB] SET DATA = NULL WHERE BANCO = '237'",
        "UPDATE [SEQUENCIA CNAB] SET SEQUENCIAarq = NULL WHERE BANCO = '237'"})
    EXPECT_TRUE(testsupport::recusadafinal(bnc1(), QString::fromLatin1(escrita))) << escrita;
  // The cases drew three numbers for 237, two on the first day and one on the second. A write that
  // got through in spite of its error would change this count.
  EXPECT_EQ(
      bnc1().query(QStringLiteral("SELECT * FROM [SEQUENCIA CNAB] WHERE BANCO = '237' AND SEQUENCIAarq IS NOT NULL")).count(), 3);
  // A running file's large sending number carries the common sequence on.
  bnc1().execute(QStringLiteral("INSERT INTO [SEQUENCIA CNAB] (BANCO, SEQUENCIAarq, DATA, SEQUENCIADIA, SEQUENCIAENVIO) VALUES "
                                "('104', 40, ?, 40, 40)"),
                 {d2});
  // The row just added for the running bank holds sending number 40. A bank numbered by day goes
  // on from the largest one in the table, so it gets 41 and not 5.
  EXPECT_EQ(numera("341", d2).envio, 41);
  // The call above drew file 1, the 98 turns here draw 2 to 99, and the next call gets 100, the
  // first number wider than the two digits of the name.
  for (int i = 2; i < 100; ++i) numera("341", d2);
  EXPECT_EQ(finance::nomeremessa(d2, numera("341", d2).arquivo, 2, QStringLiteral(".txt")), QStringLiteral("CB0803100.txt"));

  // Past 32 767 nothing is drawn and no row is written.
  bnc1().execute(QStringLiteral("INSERT INTO [SEQUENCIA CNAB] (BANCO, SEQUENCIAarq, DATA, SEQUENCIADIA, SEQUENCIAENVIO) VALUES "
                                "('104', 32767, ?, 1, 32767)"),
                 {d2});
  // Taken after the row with 32767 was inserted, so the comparison below covers nothing but the
  // two failed draws.
  const int antes = linhas();
  EXPECT_THROW(numera("104", d2, finance::Numeracao::Corrida), platform::NumberedError);
  // The file number of 237 on this day would be a mere 2. It is the shared sending number that
  // would become 32768, so a running file of another bank can exhaust it for all banks numbered by
  // day.
  EXPECT_THROW(numera("237", d2), platform::NumberedError);  // the sending number
  EXPECT_EQ(linhas(), antes);
  // Two rows of one file number of a bank and day are refused.
  EXPECT_THAT(
      [&] {
        // File 1 of 237 on the first day exists from the first case. The day number and the
        // sending number, 9 and 9, are free, so the clash can come from nothing but bank, day and
        // file number.
        bnc1().execute(QStringLiteral("INSERT INTO [SEQUENCIA CNAB] (BANCO, SEQUENCIAarq, DATA, SEQUENCIADIA, SEQUENCIAENVIO) "
                                      "VALUES ('237', 1, ?, 9, 9)"),
                       {d1});
      },
      testing::Throws<db::DbError>(testing::Property(&db::DbError::number, db::err::IntegrityViolation)));
}

TEST_F(Remessa, TwoStationsNeverDrawOneFileNumber) {
  // The test needs two connections that draw at the same time, so it is skipped on any other
  // backend.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  constexpr int Vezes = 50;
  // The two stations run the lambda side by side; the draw itself stays outside the lock, so that
  // they really compete in the database, and just the shared sets are guarded.
  std::mutex m;
  // A set drops repeated values, so 100 members after two times 50 draws prove that no number was
  // given twice. Both the file number and the sending number are checked this way.
  std::set<int> numeros, envios;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC1"), [&](const db::Connection& c, int) {
    for (int i = 0; i < Vezes; ++i) {
      const finance::NumeroRemessa n = finance::numeraremessa(c, {QStringLiteral("237"), QDate(2025, 3, 7), finance::Numeracao::PorDia, false});
      const std::lock_guard l(m);
      numeros.insert(n.arquivo);
      envios.insert(n.envio);
    }
  }));
  EXPECT_EQ(numeros.size(), size_t(2 * Vezes));
  EXPECT_EQ(envios.size(), size_t(2 * Vezes));
}

// A title no writer can make an our-number of: each writer refuses the
// file, and the bank's sequence and the folder stay as they were.
TEST_F(Remessa, ATitleWithoutAnOurNumberSpendsNoFileNumber) {
  using Escritor = finance::Remessa (*)(const finance::ContaRemessa&, const std::vector<finance::ItemRemessa>&,
                                        const finance::OpcoesRemessa&);
  // All the writers share one signature, so the same refusal can be demanded of each through a
  // function pointer. None takes a connection: they lay the records, and emiteremessa draws the
  // number and writes the file.
  const struct {
    const char* banco;
    Escritor escreve;
  } escritores[] = {{"237", finance::remessa237}, {"237", finance::remessa237b}, {"033", finance::remessa033},
                    {"341", finance::remessa341}, {"341", finance::remessa341b}, {"104", finance::remessa104}};
  const finance::SacadoRemessa sacado = financetest::sacadoremessa();
  finance::OpcoesRemessa o;
  o.hoje = QDate(2025, 3, 5);
  o.nomeempresa = QStringLiteral("Extintores São João");
  o.cnpjempresa = Empresa;
  o.cnpjpadrao = Empresa;
  // One number is drawn beforehand, so that the count of 1 checked in the loop shows that the
  // refusals neither add a row nor disturb the one there.
  numera("237", o.hoje);
  QTemporaryDir pasta;
  for (const auto& e : escritores)
    for (const char* titulo : {"NF 0077", "-5", " ", "00000000"}) {
      SCOPED_TRACE(std::string(e.banco) + " \"" + titulo + "\"");
      finance::TituloRemessa t;
      t.codigo = QStringLiteral("000000077/01");
      t.titulo = s(titulo);
      t.emissao = QDate(2025, 3, 1);
      t.vencimento = QDate(2025, 3, 10);
      t.valor = db::Money::fromCents(1000);
      t.codigocliente = QStringLiteral("00001");
      const finance::Remessa r = e.escreve(financetest::contaremessa(e.banco), {{t, sacado, sacado}}, o);
      ASSERT_TRUE(r.recusa);
      EXPECT_TRUE(r.recusa->texto.startsWith(QStringLiteral("000000077/01 Esta Cobrança esta Sem o Nosso Número")));
      // A refused result may still be handed to emiteremessa: it gives back an empty name and
      // leaves table and folder alone, so callers need not test for the refusal first.
      EXPECT_EQ(finance::emiteremessa(bnc1(), r, pasta.path()).nome, QString());
      EXPECT_EQ(linhas(), 1);
      // Nothing at all may be in the folder, not even a lock, since hidden files are listed too.
      EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// A title whose our-number, as each layout writes it, an earlier file of
// the bank carried for another receivable of the same account and wallet
// is refused, naming both and that file, before the file is numbered: the
// bank would take the two for one title. The same receivable sent again,
// and a title of another wallet or account under that number, go out.
TEST_F(Remessa, AnOurNumberAnEarlierFileCarriedForAnotherTitleIsRefusedBeforeNumbering) {
  using Escritor = finance::Remessa (*)(const finance::ContaRemessa&, const std::vector<finance::ItemRemessa>&,
                                        const finance::OpcoesRemessa&);
  const struct {
    const char* banco;
    Escritor escreve;
    // The pairs rely on how each layout narrows a title: zeros on the left for 237, so 123 and
    // 0000123 meet; seven digits and a check digit for 033; the last eight digits for 341; the
    // last fourteen for 104, where 100000000000001 loses its leading 1.
    const char *primeiro, *segundo;  // two titles the layout writes as one our-number
    const char* nosso;               // as it writes it
    // Changes one thing that makes the same number a different title at the bank. Depending on the
    // layout that is the wallet, the branch or the agreement on the account; for 033 it is the
    // wallet on the receivable itself.
    std::function<void(finance::ContaRemessa&, finance::TituloRemessa&)> outra;  // another wallet or account
  } casos[] = {
      {"237", finance::remessa237, "123", "0000123", "00000000123", [](auto& c, auto&) { c.carteira = QStringLiteral("06"); }},
      {"237", finance::remessa237b, "123", "0000123", "00000000123", [](auto& c, auto&) { c.agencia = QStringLiteral("4321"); }},
      {"033", finance::remessa033, "12345678", "1234567", "12345679", [](auto&, auto& t) { t.carteira = QStringLiteral("020"); }},
      {"341", finance::remessa341, "123456789", "23456789", "23456789", [](auto& c, auto&) { c.carteira = QStringLiteral("175"); }},
      {"341", finance::remessa341b, "123456789", "23456789", "23456789", [](auto& c, auto&) { c.carteira = QStringLiteral("175"); }},
      {"104", finance::remessa104, "1", "100000000000001", "00000000000001", [](auto& c, auto&) { c.convenio = QStringLiteral("98766"); }},
  };
  const finance::SacadoRemessa sacado = financetest::sacadoremessa();
  // Builds a receivable that differs from its siblings in nothing but code and title, so a refusal
  // can rest on those two alone.
  const auto titulo = [](const char* codigo, const char* numero) {
    finance::TituloRemessa t;
    t.codigo = s(codigo);
    t.titulo = s(numero);
    t.emissao = QDate(2025, 3, 1);
    t.vencimento = QDate(2025, 4, 10);
    t.valor = db::Money::fromCents(1000);
    t.codigocliente = QStringLiteral("00001");
    return t;
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.banco);
    // Each bank starts from an empty table and a new folder. The counts of 1 and 3 below depend on
    // it, and no file of the bank before can be taken for an earlier one.
    testsupport::esvazia(bnc1(), {QStringLiteral("[SEQUENCIA CNAB]")});
    QTemporaryDir pasta;
    finance::OpcoesRemessa o;
    o.nomeempresa = QStringLiteral("Extintores São João");
    o.cnpjempresa = Empresa;
    o.cnpjpadrao = Empresa;
    // One whole emission: lay the records for the day, then number and write them. The options are
    // shared by reference, and just the day is set anew, since it goes into the header and the
    // file name.
    const auto emite = [&](const QDate& dia, const finance::TituloRemessa& t, const finance::ContaRemessa& conta) {
      o.hoje = dia;
      return finance::emiteremessa(bnc1(), c.escreve(conta, {{t, sacado, sacado}}, o), pasta.path());
    };
    const finance::ContaRemessa conta = financetest::contaremessa(c.banco);
    // The first file must really go out, as it is the one the later title is compared with. Its
    // name is kept because the refusal has to quote it.
    const finance::EmissaoRemessa antes = emite(QDate(2025, 3, 5), titulo("000101/01", c.primeiro), conta);
    ASSERT_FALSE(antes.nome.isEmpty());
    ASSERT_FALSE(antes.recusa);

    // A writer sees just the items handed to it, so it cannot know of this clash. The refusal
    // comes from emiteremessa, which has the folder with the earlier file.
    const finance::EmissaoRemessa depois = emite(QDate(2025, 3, 6), titulo("000102/01", c.segundo), conta);
    EXPECT_TRUE(depois.nome.isEmpty());
    ASSERT_TRUE(depois.recusa);
    EXPECT_EQ(depois.recusa->texto, QStringLiteral("A conta 000102/01 (Título %1) iria ao banco com o Nosso Número %2, que a conta "
                                                   "000101/01 já levou no arquivo %3.\rO banco não distingue uma da outra: corrija o "
                                                   "Título da conta no Contas a Receber. Nenhum arquivo foi gerado.")
                                        .arg(s(c.segundo), s(c.nosso), antes.nome));
    EXPECT_EQ(linhas(), 1);
    // The pattern keeps the list to remittance files; the earlier file must still be there and no
    // second one beside it.
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("CB*")}, QDir::Files), QStringList{antes.nome});

    // The comparison goes by receivable as well as by number: the same code 000101/01 under the
    // same number is a repeat sending, not a clash, and draws the second row.
    EXPECT_FALSE(emite(QDate(2025, 3, 6), titulo("000101/01", c.primeiro), conta).nome.isEmpty());
    // Copies, so that the change of wallet or account does not reach conta. The title keeps the
    // number refused above; it is the other wallet or account alone that lets it pass.
    finance::ContaRemessa outraconta = conta;
    finance::TituloRemessa outro = titulo("000102/01", c.segundo);
    c.outra(outraconta, outro);
    EXPECT_FALSE(emite(QDate(2025, 3, 7), outro, outraconta).nome.isEmpty());
    EXPECT_EQ(linhas(), 3);
  }
}

// The folder's lock as its holders leave it. A writer killed as it made
// the lock file leaves it empty, owner unknown; one killed while holding
// the folder leaves its lock file too: the next file goes at once, its
// number drawn once. A live holder (another program holding the folder)
// refuses the write as the folder in use, and no number is drawn for it.
TEST_F(Remessa, AFolderLockWhoseHolderIsGoneIsNoLiveOneAndAHeldFolderSpendsNoNumber) {
  finance::OpcoesRemessa o;
  o.hoje = QDate(2025, 3, 5);
  o.nomeempresa = QStringLiteral("Extintores São João");
  o.cnpjempresa = Empresa;
  o.cnpjpadrao = Empresa;
  finance::TituloRemessa t;
  t.codigo = QStringLiteral("000000077/01");
  t.titulo = QStringLiteral("77");
  t.emissao = QDate(2025, 3, 1);
  t.vencimento = QDate(2025, 3, 10);
  t.valor = db::Money::fromCents(1000);
  t.codigocliente = QStringLiteral("00001");
  const finance::SacadoRemessa sacado = financetest::sacadoremessa();
  // Laid once and emitted several times: the number is not yet in it, so each emission gives the
  // same records a new file number and name.
  const finance::Remessa r = finance::remessa237(financetest::contaremessa("237"), {{t, sacado, sacado}}, o);
  ASSERT_FALSE(r.recusa);
  QTemporaryDir pasta;
  // The name of the folder's lock as the writer makes it. The test creates and looks for it by
  // hand, so both must stay the same.
  const QString trava = pasta.filePath(QStringLiteral("~remessa.lock"));
  // Runs the given step in a child and kills it there, so that no destructor or cleanup of the
  // child can take the lock away. Waiting for the child also clears its process entry; until then
  // its process id would still name a process, and the lock could look held.
  const auto morto = [&](const std::function<void()>& antes) {
    const pid_t filho = fork();
    EXPECT_GE(filho, 0);
    if (filho == 0) {
      antes();
      raise(SIGKILL);
      _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;
    EXPECT_TRUE(QFileInfo::exists(trava));
  };

  // Killed as it made the lock file: the file is there, empty.
  morto([&] { ::open(QFile::encodeName(trava).constData(), O_WRONLY | O_CREAT | O_EXCL, 0666); });
  // An empty lock file names no owner, so the next writer cannot ask whether the owner lives. It
  // must treat the lock as abandoned; otherwise the folder would stay closed for good.
  EXPECT_EQ(QFileInfo(trava).size(), 0);
  EXPECT_EQ(finance::emiteremessa(bnc1(), r, pasta.path()).nome, QStringLiteral("CB050301.REM"));
  EXPECT_EQ(linhas(), 1);

  // Killed while holding the folder.
  morto([&] { new finance::VezDaPasta(pasta.path()); });
  // The child made a VezDaPasta and died without its destructor, so this lock does carry its
  // owner. The next emission finds that process gone, takes the folder and goes on to file 2, with
  // one row more and not two.
  EXPECT_EQ(finance::emiteremessa(bnc1(), r, pasta.path()).nome, QStringLiteral("CB050302.REM"));
  EXPECT_EQ(linhas(), 2);

  // Held by a program that lives on: refused, no number drawn.
  int segura[2], solta[2];
  // The pipes keep parent and child in step: through segura the child tells that it holds the
  // folder, through solta the parent tells it to end. Without the first, the parent could write
  // before the lock existed.
  ASSERT_EQ(pipe(segura), 0);
  ASSERT_EQ(pipe(solta), 0);
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    // Held for as long as the child waits on the pipe, so that the lock belongs to a living
    // process while the parent tries to write.
    const finance::VezDaPasta vez(pasta.path());
    char c = 'x';
    if (write(segura[1], &c, 1) != 1 || read(solta[0], &c, 1) != 1) _exit(1);
    // _exit runs no destructor, so the lock file is left behind here as well. The emission after
    // the wait therefore takes over the lock of a process that has just ended.
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has reported, so from here on the folder is certainly held.
  ASSERT_EQ(read(segura[0], &c, 1), 1);
  try {
    finance::emiteremessa(bnc1(), r, pasta.path(), 0);
    ADD_FAILURE() << "written into a folder another program holds";
  } catch (const platform::NumberedError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.description(),
              QStringLiteral("O arquivo não pôde ser gravado: a pasta %1 está em uso").arg(QDir::toNativeSeparators(pasta.path())));
  }
  // The folder must be taken before the number is drawn. In the other order each refused try would
  // leave a row with no file to it, and a hole in the bank's sequence.
  EXPECT_EQ(linhas(), 2);
  ASSERT_EQ(write(solta[1], &c, 1), 1);
  int estado = 0;
  waitpid(filho, &estado, 0);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
  // The same call that was refused above now succeeds at once, and its file number 3 follows 2
  // directly, since the refused try drew none.
  EXPECT_EQ(finance::emiteremessa(bnc1(), r, pasta.path(), 0).nome, QStringLiteral("CB050303.REM"));
  EXPECT_EQ(linhas(), 3);
  for (int fd : {segura[0], segura[1], solta[0], solta[1]}) close(fd);
  EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("CB*")}, QDir::Files),
            (QStringList{QStringLiteral("CB050301.REM"), QStringLiteral("CB050302.REM"), QStringLiteral("CB050303.REM")}));
}

// --- The writers on the screen -------------------------------------------------------------------

class Escritor : public Remessa {
 protected:
  FormHarness h;
  // The data folder of the installation for one test. The files land in its subfolder remessa,
  // except those of the second 341 writer, which go into the folder itself.
  QTemporaryDir dados;
  // The open screen, set by lista() or by the test. It belongs to the form registry, so after an
  // unload the tests open it again before they use this pointer.
  finance::cnab* f = nullptr;
  // The expected file names (CB0503...) and the header date 050325 come from this day, and the
  // receivables of conta() are due five days after it.
  const QDate Hoje{2025, 3, 5};

  void SetUp() override {
    Remessa::SetUp();
    // The slash at the end is needed: the code joins the subfolder or file name straight to this
    // path.
    core::startup().pastadados = dados.path() + u'/';
    finance::registerForms(ui::forms());
    // The right to the screen must be granted before it is opened; the separation test takes part
    // of it away again to see the refusal.
    testsupport::concede(QStringLiteral("cnab"));
    h.clock().setNow(QDateTime(Hoje, QTime(10, 0)));
    common::empresa().nomeempresa = QStringLiteral("Extintores São João Ltda");
    // Deliberately another number than Empresa, so that a record shows which of the two it took:
    // the 033 detail carries this one, the 104 detail the company in hand.
    common::empresa().cnpjpadrao = QStringLiteral("44.555.666/0001-77");
    // The daily interest in percent. At 0,5 a receivable of 10,00 earns 0,05 a day, which the file
    // carries as 5 cents.
    common::configuracoes().configuracao[0] = 0.5;
  }
  // The message that tells where "Criar Arquivo..." wrote its file.
  void gravado(const char* nome, bool pronto = false, const QString& pasta = {}) {
    // Expectations are queued before the action that raises the dialog. The writers differ in
    // wording: those that produce .txt files put PRONTO! in front.
    h.dialogs().expectMessage((pronto ? QStringLiteral("PRONTO! ") : QString()) +
                              QStringLiteral("Arquivo %1 gravado na pasta %2").arg(s(nome), pasta.isEmpty() ? dados.filePath(QStringLiteral("remessa/")) : pasta));
  }
  void banco(const char* codigo, const std::function<void(finance::Banco&)>& ajuste = {}) {
    finance::Banco bc;
    bc.codigo = s(codigo);
    bc.nome = QStringLiteral("BANCO ") + bc.codigo;
    bc.abreviatura = QStringLiteral("BRADESCO");
    bc.numeroconta = QStringLiteral("123456");
    bc.digitoconta = QStringLiteral("7");
    bc.agencia = QStringLiteral("1234");
    bc.codigoempresa = QStringLiteral("4321");
    bc.convenio = QStringLiteral("98765");
    bc.cnpj = Empresa;
    // The change is made after the defaults and before the row is saved, so a test names just the
    // value it is about. Calling banco() again with the same code rewrites that bank, which the
    // refusal test uses to mend or spoil a field.
    if (ajuste) ajuste(bc);
    ASSERT_EQ(finance::gravabanco(bnc1(), bc, db::companyFilter(Empresa), true, true), finance::RecusaBanco::Nenhuma);
    // The bank needs a wallet as well, or the 237 writer stops with a message that it has none.
    // Its two digits 09 appear as 009 in the three-digit fields of the records.
    finance::Carteira c{bc.codigo, QStringLiteral("09"), QStringLiteral("COBRANCA"), true, std::nullopt, Empresa};
    ASSERT_EQ(finance::gravacarteira(bnc1(), c, QString(), db::companyFilter(Empresa), true), finance::RecusaCarteira::Nenhuma);
  }
  void cliente(const char* codigo, const char* nome, const char* cgc, bool pessoa = false) {
    // pessoafisica decides the payer kind in the 237, 033, 341 and 104 golden files: 02 for a
    // company, which is the default here, and 01 for a person.
    testsupport::umcliente(s(codigo), s(nome), [&](registers::FichaCliente& c) {
      c.endereco = QStringLiteral("RUA A 10");
      c.cep = QStringLiteral("11000-000");
      c.cnpj = s(cgc);
      c.pessoafisica = pessoa;
      c.bairro = QStringLiteral("Centro");
      c.cidade = QStringLiteral("Santos");
      c.estado = QStringLiteral("SP");
    });
  }
  // A receivable of a client no register holds (the writers' "cliente Não
  // cadastrado") is one an earlier version stored.
  void conta(const char* codigo, const char* cliente, const QVariant& titulo, const char* valor, const char* banco = "237") {
    // Fixed dates keep the expected records simple: issued on 1 March, due on 10 March 2025, both
    // inside the period lista() types. The one value goes into the instalment and into the total.
    const auto escreve = [&] {
      bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DO BANCO], [DATA VENCIMENTO], [DATA EMISSAO], "
                                   "PAGO, cnpj, CAIXA, TITULO, [CODIGO CLIENTE], [VALOR DESTA PARCELA], [VALOR TOTAL A PAGAR]) "
                                   "VALUES (?, ?, ?, ?, ?, ?, '1', ?, ?, ?, ?)"),
                    {s(codigo), s(banco), QDateTime(QDate(2025, 3, 10), QTime(0, 0)), QDateTime(QDate(2025, 3, 1), QTime(0, 0)), false,
                     Empresa, titulo, s(cliente), QVariant::fromValue(*db::Money::parse(s(valor))),
                     QVariant::fromValue(*db::Money::parse(s(valor)))});
    };
    if (registers::lecliente(bnc(), s(cliente)))
      escreve();
    else
      testsupport::comoantes(database(), escreve);
  }
  // The screen opened, the period typed and the first bank double-clicked.
  void lista() {
    f = static_cast<finance::cnab*>(&h.open(QStringLiteral("cnab")));
    // The boxes stand in reverse: t[1] is the first day of the period and t[0] the last.
    f->t[1]->setText(QStringLiteral("01/03/2025"));
    f->t[0]->setText(QStringLiteral("31/03/2025"));
    // Row 0 is the first bank by code. Choosing the row does not list anything yet; the
    // double-click handler does, and without a listing the writer asks for a bank instead of
    // writing.
    f->table2->setCurrentIndex(f->table2->model()->index(0, 0));
    f->table2_DblClick();
  }
  // Hidden files count too, so a forgotten lock or temporary file makes the comparisons with the
  // exact list fail.
  QStringList arquivos() { return QDir(dados.filePath(QStringLiteral("remessa"))).entryList(QDir::Files | QDir::Hidden); }
  QByteArray le(const QString& nome) {
    QFile a(dados.filePath(QStringLiteral("remessa/") + nome));
    EXPECT_TRUE(a.open(QIODevice::ReadOnly)) << nome.toStdString();
    return a.readAll();
  }
  // "Criar Arquivo..." pressed; the last file of the folder by name, checked.
  QByteArray gera(const QMap<char, QList<QPair<int, int>>>& numericos) {
    f->CommandXPFree2_Click();
    // The list is sorted by name, and on one day the name ends in the file number, so the last
    // entry is the newest as long as the number keeps its width. An empty folder means the writer
    // refused, and the empty result skips the checks of valida().
    QStringList l = arquivos();
    if (l.isEmpty()) return {};
    const QByteArray a = le(l.last());
    valida(a, numericos);
    return a;
  }
  QStringList registros(const QByteArray& arquivo) {
    // Latin-1 gives one character for each byte, so positions in the string equal positions in the
    // record even where a byte is an accented letter. The split leaves an empty string after the
    // last CR LF, which is dropped.
    QStringList l = QString::fromLatin1(arquivo).split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
  }
};

// Position ranges by record type, for valida(). The check digit at 82 is left out, since it may be
// the letter P, and so is the account's digit at 37. Type 2 is the message record, where wallet,
// branch and account stand at 367-381.
const QMap<char, QList<QPair<int, int>>> Numericos237{
    {'0', {{27, 46}, {95, 100}, {111, 117}}},
    {'1', {{22, 36}, {63, 81}, {83, 92}, {121, 147}, {151, 234}}},
    {'2', {{367, 381}}},
};

TEST_F(Escritor, BradescoGoldenFile) {
  banco("237");
  cliente("00001", "ACME EXTINTORES", "11.222.333/0001-81");
  cliente("00002", "Maria D'Ávila", "123.456.789-09", true);
  // The client decides the outcome: the first two are registered, and the third receivable names
  // 99999, which no register holds. This writer leaves such a line out with two dialogs and goes
  // on with the rest.
  conta("000101", "00001", QStringLiteral("1"), "10");
  conta("000102", "00002", QStringLiteral("2"), "1.5");
  conta("000103", "99999", QStringLiteral("10"), "3");
  lista();
  h.dialogs().expectQuestion(QStringLiteral("Linha não sera gerada verifique cliente Não cadastrado [codigo do cliente] ='99999'"));
  h.dialogs().expectQuestion(QStringLiteral("Linha não pode ser Criada."));
  gravado("CB050301.REM");
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(arquivos(), QStringList{QStringLiteral("CB050301.REM")});
  EXPECT_EQ(f->File1->count(), 1);

  const QString header = registro({{1, 1, s("0")}, {2, 2, s("1")}, {3, 9, s("REMESSA")}, {10, 11, s("01")}, {12, 26, esq("COBRANCA", 15)},
                                   {27, 46, dir("98765", 20).replace(u' ', u'0')}, {47, 76, esq("EXTINTORES SAO JOAO LTDA", 30)},
                                   {77, 79, s("237")}, {80, 94, esq("BRADESCO", 15)}, {95, 100, s("050325")}, {101, 108, b(8)},
                                   {109, 110, s("MX")}, {111, 117, s("0000001")}, {118, 394, b(277)}, {395, 400, s("000001")}});
  // The fields that differ between the two details are parameters; the rest comes from banco(),
  // cliente() and conta(). Branch 1234 is filled to five digits and account 123456 to seven, and
  // the code stands at the right of its field.
  const auto detalhe = [](const char* codigo, const char* nosso, const char* valor, const char* juros, const char* kind,
                          const char* doc, const char* nome, const char* numero) {
    return registro({{1, 1, s("1")}, {2, 6, b(5)}, {7, 7, b(1)}, {8, 12, b(5)}, {13, 19, b(7)}, {20, 20, b(1)}, {21, 21, s("0")},
                     {22, 24, s("009")}, {25, 29, s("01234")}, {30, 36, s("0123456")}, {37, 37, s("7")}, {38, 62, dir(codigo, 25)},
                     {63, 65, s("000")}, {66, 66, s("0")}, {67, 70, s("0000")}, {71, 82, s(nosso)}, {83, 92, z(10)}, {93, 93, s("2")},
                     {94, 94, b(1)}, {95, 104, b(10)}, {105, 105, b(1)}, {106, 106, s("2")}, {107, 108, b(2)}, {109, 110, s("01")},
                     {111, 120, dir(codigo, 10)}, {121, 126, s("100325")}, {127, 139, s(valor)}, {140, 142, s("000")},
                     {143, 147, s("00000")}, {148, 149, s("01")}, {150, 150, s("N")}, {151, 156, s("010325")}, {157, 158, s("00")},
                     {159, 160, s("00")}, {161, 173, s(juros)}, {174, 179, z(6)}, {180, 192, z(13)}, {193, 205, z(13)},
                     {206, 218, z(13)}, {219, 220, s(kind)}, {221, 234, s(doc)}, {235, 274, esq(nome, 40)},
                     {275, 314, esq("RUA A 10", 40)}, {315, 326, b(12)}, {327, 331, s("11000")}, {332, 334, s("000")},
                     {335, 394, b(60)}, {395, 400, s(numero)}});
  };
  // The interest is 0,5 % of 10,00, so 5 cents. The next record has 0,5 % of 1,50, which is 0,0075
  // or three quarters of a cent and becomes 1. Its number 2 leaves remainder 1 and so ends in P,
  // and its eleven-digit payer number is filled to fourteen.
  const QString d1 = detalhe("000101", "000000000011", "0000000001000", "0000000000005", "02", "11222333000181", "ACME EXTINTORES", "000002");
  const QString d2 = detalhe("000102", "00000000002P", "0000000000150", "0000000000001", "01", "00012345678909", "Maria DAvila", "000003");
  // The trailer is record 4: header, two details, trailer. The receivable left out takes no record
  // number.
  const QString trailer = registro({{1, 1, s("9")}, {2, 394, b(393)}, {395, 400, s("000004")}});
  const QByteArray arquivo = le(QStringLiteral("CB050301.REM"));
  // The comparison of the whole file also covers what the record lists cannot show: the line ends,
  // the last one included, and that nothing follows the trailer.
  EXPECT_EQ(arquivo, (header + "\r\n" + d1 + "\r\n" + d2 + "\r\n" + trailer + "\r\n").toLatin1());
  valida(arquivo, Numericos237);
  const db::RecordSet rs = bnc1().query(QStringLiteral("SELECT * FROM [SEQUENCIA CNAB]"));
  EXPECT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["BANCO"].text(), QStringLiteral("237"));
}

TEST_F(Escritor, BradescoFields) {
  banco("237");
  cliente("00001", "ACME", "11.222.333/0001-81");
  // One field is checked for each case, with the rate at 0,5. A receivable of 1,00 earns exactly
  // 0,005, which is half a cent and goes to the even 0. The fine field is a 2 followed by the
  // percentage with two decimals, so 2,5 gives 20250, or five zeros when no fine is set.
  const struct {
    const char* caso;
    const char* codigo;
    QVariant titulo;
    const char* valor;
    // Runs after the receivables are listed and before the file is made, so it can fill boxes or
    // settings of that moment. An empty function leaves the screen as it opened.
    std::function<void(finance::cnab&)> tela;
    // Positive values count from the header at 0, so 1 is the first detail. With -2 the record
    // before the trailer is meant, which is the message record when a message was typed.
    int registro;  // from the end when negative
    int de, ate;
    const char* esperado;
  } casos[] = {
      {"titulo 10", "000101", QStringLiteral("10"), "1.5", {}, 1, 71, 82, "000000000100"},
      {"1,50", "000101", QStringLiteral("1"), "1.5", {}, 1, 127, 139, "0000000000150"},
      {"half a cent of interest to even", "000101", QStringLiteral("1"), "1", {}, 1, 161, 173, "0000000000000"},
      // 0,5 % of 2,99 is 0,01495 and of 6,99 is 0,03495: rounded once, never via 0,0150 and 0,0350.
      {"interest just under half a cent", "000101", QStringLiteral("1"), "2.99", {}, 1, 161, 173, "0000000000001"},
      {"interest just under three and a half", "000101", QStringLiteral("1"), "6.99", {}, 1, 161, 173, "0000000000003"},
      {"protest", "000101", QStringLiteral("1"), "1", [](finance::cnab& t) { t.pro->setChecked(true); t.Combo1->setCurrentText(QStringLiteral("03")); },
       1, 157, 160, "0603"},
      {"code with a slash", "000123/01", QStringLiteral("1"), "1", {}, 1, 38, 62, "                000123/01"},
      {"document of it", "000123/01", QStringLiteral("1"), "1", {}, 1, 111, 120, " 000123/01"},
      {"long code", "ABCDEFGHIJKL", QStringLiteral("1"), "1", {}, 1, 111, 120, "ABCDEFGHIJ"},
      // Instalments of one title stay apart: the number loses its zeros, never the instalment.
      {"first instalment", "000000001/01", QStringLiteral("1"), "1", {}, 1, 111, 120, "      1/01"},
      {"second instalment", "000000001/02", QStringLiteral("1"), "1", {}, 1, 111, 120, "      1/02"},
      {"long number", "123456789012/02", QStringLiteral("1"), "1", {}, 1, 111, 120, "6789012/02"},
      {"no fine set", "000101", QStringLiteral("1"), "1", {}, 1, 66, 70, "00000"},
      {"the fine of the settings", "000101", QStringLiteral("1"), "1", [](finance::cnab&) { common::configuracoes().percentualmulta = 2; },
       1, 66, 70, "20200"},
      {"a fine with decimals", "000101", QStringLiteral("1"), "1", [](finance::cnab&) { common::configuracoes().percentualmulta = 2.5; },
       1, 66, 70, "20250"},
      {"observation", "000101", QStringLiteral("1"), "1", [](finance::cnab& t) { t.t[2]->setText(QStringLiteral("pagar até o dia 10")); }, 1,
       315, 326, "pagar atE o "},
      {"a message", "000101", QStringLiteral("1"), "1", [](finance::cnab& t) { t.Text1[1]->setText(QStringLiteral("obrigado pela preferência")); },
       -2, 1, 161, "2" "                                                                                "
                   "OBRIGADO PELA PREFERÊNCIA                                                       "},
      {"the account in it", "000101", QStringLiteral("1"), "1", [](finance::cnab& t) { t.Text1[0]->setText(QStringLiteral("x")); }, -2, 322,
       382, "                                             0090123401234567"},
  };
  // The number goes up with each case because the numbering table is not emptied; the files are
  // deleted in between, the numbers drawn are not given back.
  int n = 0;
  for (const auto& c : casos) {
    // Some cases set a fine, and the setting outlives the screen, so it is cleared before each
    // one.
    common::configuracoes().percentualmulta = 0;
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    conta(c.codigo, "00001", c.titulo, c.valor);
    lista();
    if (c.tela) c.tela(*f);
    gravado(QStringLiteral("CB0503%1.REM").arg(++n, 2, 10, QLatin1Char('0')).toUtf8().constData());
    const QStringList r = registros(gera(Numericos237));
    ASSERT_GE(r.size(), 3) << c.caso;
    const QString& l = c.registro > 0 ? r[c.registro] : r[r.size() + c.registro];
    // The expected text takes the same way through Latin-1 as the file's bytes, so accented
    // letters are compared in one form.
    EXPECT_EQ(l.mid(c.de - 1, c.ate - c.de + 1), QString::fromLatin1(QString::fromUtf8(c.esperado).toLatin1())) << c.caso;
    // The next case must open a fresh screen, or a message, an observation or the protest box of
    // this case would go into its file too.
    ui::forms().unload(QStringLiteral("cnab"));
    // Each case's file stands alone: left in the folder, its receivable would
    // hold the next case's our-number for another title.
    for (const QString& a : arquivos()) QFile::remove(dados.filePath(QStringLiteral("remessa/") + a));
  }
}

TEST_F(Escritor, BradescoRefusalsWriteNothing) {
  // What a refusal must leave: its dialogs shown, no file, and the given number of rows in the
  // numbering table. That number is a running total, so it stays at 1 after the one case that
  // draws a number.
  const auto semnada = [&](const char* caso, int linhasnumeracao) {
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << caso;
    EXPECT_TRUE(arquivos().isEmpty()) << caso;
    EXPECT_EQ(linhas(), linhasnumeracao) << caso;
  };
  // Six digits, while the record keeps five positions for the branch. It is refused rather than
  // cut, since a shortened branch would name another one.
  banco("237", [](finance::Banco& b_) { b_.agencia = QStringLiteral("123456"); });
  cliente("00001", "ACME", "11.222.333/0001-81");
  conta("000101", "00001", QStringLiteral("1"), "10");
  f = static_cast<finance::cnab*>(&h.open(QStringLiteral("cnab")));
  f->Option1[1]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Selecione um banco Por Favor!"));
  f->CommandXPFree2_Click();
  semnada("no listing", 0);
  ui::forms().unload(QStringLiteral("cnab"));
  lista();
  h.dialogs().expectMessage(QStringLiteral("Agência não cabe em 5 posições: \"123456\""));
  f->CommandXPFree2_Click();
  semnada("a bank value too wide", 0);
  // Qt does not let the checked button of an auto-exclusive group be unchecked, so the group rule
  // is lifted first; otherwise the account would stay chosen and the case would test nothing.
  f->Option3D1[0]->setAutoExclusive(false);
  f->Option3D1[0]->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Escolha uma Conta Por Favor"));
  f->CommandXPFree2_Click();
  semnada("no account", 0);
  ui::forms().unload(QStringLiteral("cnab"));

  // Two blanks count as an empty code: the value is looked at without its blanks, so a field that
  // merely looks filled does not reach the file.
  banco("237", [](finance::Banco& b_) { b_.codigoempresa = QStringLiteral("  "); });
  lista();
  h.dialogs().expectMessage(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
  f->CommandXPFree2_Click();
  semnada("no company code", 0);
  ui::forms().unload(QStringLiteral("cnab"));

  // A message the code page cannot carry stops the run after numbering.
  banco("237");
  lista();
  // The message record is laid late in the file, which is why its refusal is the one here that
  // costs a number: the count goes to 1, yet no file is left.
  f->Text1[0]->setText(QStringLiteral("日本"));
  h.dialogs().expectMessage(QStringLiteral("O caractere \"日\" (U+65e5) não pode ir ao arquivo do banco"));
  f->CommandXPFree2_Click();
  semnada("a message outside the code page", 1);
  ui::forms().unload(QStringLiteral("cnab"));

  // With the wallets gone the writer stops before numbering, so the count stays at the 1 left by
  // the case before.
  bnc1().execute(QStringLiteral("DELETE FROM CARTEIRAS"));
  lista();
  h.dialogs().expectMessage(QStringLiteral("Este Banco não possui Carteiras Disponiveis Volte ao Cadastro de Bancos. Por Favor!"));
  f->CommandXPFree2_Click();
  semnada("no wallet", 1);
}

TEST_F(Escritor, BradescoLeavesOutAReceivableItCannotCarry) {
  banco("237");
  cliente("00001", "ACME", "11.222.333/0001-81");
  cliente("00002", "Tom \x01 日本", "11.222.333/0001-81");
  cliente("00003", "Ana", "123456789012345678");
  // Each of the first three receivables fails for its own reason: a control character in the name,
  // a payer number of 18 digits for 14 positions, a title of 12 digits for 11. The fourth is sound
  // and shows that a bad line does not stop the file.
  conta("000101", "00002", QStringLiteral("1"), "10");
  conta("000102", "00003", QStringLiteral("2"), "10");
  conta("000103", "00001", QStringLiteral("123456789012"), "10");
  conta("000104", "00001", QStringLiteral("4"), "10");
  lista();
  // The dialogs come in the order of the receivables, two for each: the reason and then the notice
  // that the line is not made. Both are questions on the screen, not plain messages.
  for (const char* aviso : {"O caractere \"\" (U+0001) não pode ir ao arquivo do banco", "CPF ou CNPJ do sacado não cabe em 14 posições: 123456789012345678",
                            "Nosso número não cabe em 11 posições: 123456789012"}) {
    h.dialogs().expectQuestion(s(aviso));
    h.dialogs().expectQuestion(QStringLiteral("Linha não pode ser Criada."));
  }
  gravado("CB050301.REM");
  const QStringList r = registros(gera(Numericos237));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Header, the one detail left and the trailer. gera() has checked through valida() that they are
  // numbered 1 to 3 with no hole.
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[1].mid(37, 25).trimmed(), QStringLiteral("000104"));
}

TEST_F(Escritor, SantanderGoldenFile) {
  banco("033", [](finance::Banco& b_) { b_.abreviatura = QStringLiteral("SANTANDER"); });
  cliente("00001", "ACME EXTINTORES", "11.222.333/0001-81");
  cliente("00002", "Maria D'Ávila da Conceição Albuquerque Silva", "123.456.789-09", true);
  conta("000101", "00001", QStringLiteral("1"), "100", "033");
  conta("000102", "00002", QStringLiteral("12345"), "50.25", "033");
  // The fine goes into this bank's detail as the code 4 at 78 and the percentage 0200 at 79-82.
  common::configuracoes().percentualmulta = 2;
  lista();
  // Asking for protest changes two places of the detail: the instruction 06 at 157-158 and the
  // days, 03, at 392-393.
  f->pro->setChecked(true);
  f->Combo1->setCurrentText(QStringLiteral("03"));
  gravado("CB050301.REM");
  const QByteArray arquivo = gera({{'0', {{27, 46}, {95, 116}, {392, 400}}},
                                   {'1', {{4, 37}, {63, 76}, {79, 97}, {102, 107}, {121, 139}, {151, 234}, {327, 334}, {384, 385}, {392, 393}}},
                                   {'9', {{2, 394}}}});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(arquivos(), QStringList{QStringLiteral("CB050301.REM")});
  const QString header = registro({{1, 26, s("01REMESSA01COBRANCA       ")}, {27, 46, s("00000000000000098765")},
                                   {47, 76, esq("EXTINTORES SAO JOAO LTDA", 30)}, {77, 79, s("033")}, {80, 94, s("SANTANDER      ")},
                                   {95, 100, s("050325")}, {101, 116, z(16)}, {117, 391, b(275)}, {392, 400, s("000000001")}});
  const auto detalhe = [](const char* codigo, const char* nosso, const char* valor, const char* juros, const char* kind, const char* doc,
                          const char* nome, const char* numero) {
    // The detail carries the installation's default company, the header the company in hand.
    return registro({{1, 1, s("1")}, {2, 3, s("02")}, {4, 17, s("44555666000177")}, {18, 37, s("00000000000000098765")},
                     {38, 62, dir(codigo, 25)}, {63, 70, s(nosso)}, {71, 76, s("100325")}, {77, 77, b(1)}, {78, 78, s("4")},
                     {79, 82, s("0200")}, {83, 84, s("00")}, {85, 97, z(13)}, {98, 101, b(4)}, {102, 107, z(6)}, {108, 110, s("019")},
                     {111, 120, dir(codigo, 10)}, {121, 126, s("100325")}, {127, 139, s(valor)}, {140, 150, s("0330000001N")},
                     {151, 156, s("010325")}, {157, 160, s("0600")}, {161, 173, s(juros)}, {174, 179, z(6)}, {180, 192, z(13)},
                     {193, 205, z(13)}, {206, 218, z(13)}, {219, 220, s(kind)}, {221, 234, s(doc)}, {235, 274, esq(nome, 40)},
                     {275, 314, esq("RUA A 10", 40)}, {315, 326, esq("Centro", 12)}, {327, 334, s("11000000")},
                     {335, 349, esq("Santos", 15)}, {350, 351, s("SP")}, {352, 381, b(30)}, {382, 382, b(1)}, {383, 383, s("I")},
                     {384, 385, s("67")}, {386, 391, b(6)}, {392, 393, s("03")}, {394, 394, b(1)}, {395, 400, s(numero)}});
  };
  // The number of title 1 is 0000001 with check digit 9, from 1 times 2 and 11 - 2. The interest
  // is 0,5 % of 100,00, so 50 cents; for 50,25 it is 0,25125, which becomes 25.
  const QString d1 = detalhe("000101", "00000019", "0000000010000", "0000000000050", "02", "11222333000181", "ACME EXTINTORES", "000002");
  // The name is cut at 40 characters, after the apostrophe has gone. Accented small letters come
  // out as plain capitals, hence ConceiCAo, while the letters without accents keep their case.
  const QString d2 = detalhe("000102", "00123455", "0000000005025", "0000000000025", "01", "00012345678909",
                             "Maria DAvila da ConceiCAo Albuquerque Si", "000003");
  // This trailer carries totals: 000004 counts all records, header and trailer included, and 15025
  // is the sum of 10000 and 5025 cents. Any change in which receivables are taken must reach both.
  const QString trailer = registro({{1, 1, s("9")}, {2, 7, s("000004")}, {8, 20, s("0000000015025")}, {21, 394, z(374)}, {395, 400, s("000004")}});
  EXPECT_EQ(registros(arquivo), (QStringList{header, d1, d2, trailer}));
  EXPECT_EQ(arquivo, (header + "\r\n" + d1 + "\r\n" + d2 + "\r\n" + trailer + "\r\n").toLatin1());
}

TEST_F(Escritor, SantanderStopsLeaveNoFileButTheirNumber) {
  banco("033", [](finance::Banco& b_) { b_.abreviatura = QStringLiteral("SANTANDER"); });
  cliente("00001", "ACME", "11.222.333/0001-81");
  conta("000101", "00001", QStringLiteral("1"), "10", "033");
  // Client 00009 is not registered. Where the 237 writer drops the line and goes on, this one
  // gives up the whole file, and as it does so after numbering, the count becomes 1.
  conta("000102", "00009", QStringLiteral("2"), "10", "033");
  lista();
  h.dialogs().expectMessage(QStringLiteral("Cliente Não cadastrado.. impossivel continuar"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(arquivos().isEmpty());
  EXPECT_EQ(linhas(), 1);
  ui::forms().unload(QStringLiteral("cnab"));

  // Without the account's digit the writer stops before it numbers anything, so the count is still
  // the 1 of the first part.
  bnc1().execute(QStringLiteral("UPDATE BANCOS SET digitoconta = NULL"));
  lista();
  h.dialogs().expectQuestion(QStringLiteral("numero da conta e digito Não preenchidos corretamente favor Retornar e Preencher!!"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(arquivos().isEmpty());
  EXPECT_EQ(linhas(), 1);
}

// Santander writes an eight-digit title as its first seven digits and the
// check digit: titles 12345678 and 1234567 would go out as one our-number,
// and the return would settle one of them twice. The file is refused
// before it is numbered, naming both; with the second title mended the
// file goes out, each detail under its own number, as the layout lays it.
TEST_F(Escritor, SantanderRefusesTwoTitlesUnderOneOurNumberBeforeNumbering) {
  banco("033", [](finance::Banco& b_) { b_.abreviatura = QStringLiteral("SANTANDER"); });
  cliente("00001", "ACME", "11.222.333/0001-81");
  conta("000101", "00001", QStringLiteral("12345678"), "10", "033");
  // The amount differs from the first on purpose, so that the detail and the total of the mended
  // file show that each receivable kept its own value.
  conta("000102", "00001", QStringLiteral("1234567"), "44.44", "033");
  lista();
  h.dialogs().expectMessage(
      QStringLiteral("As contas 000101 (Título 12345678) e 000102 (Título 1234567) iriam no arquivo com o mesmo Nosso Número "
                     "12345679.\rO banco não distingue uma da outra: mande-as em arquivos separados ou corrija o Título de uma "
                     "delas no Contas a Receber. Nenhum arquivo foi gerado."));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(arquivos().isEmpty());
  // Zero rows: the clash inside one file is found while the records are compared, before a number
  // is drawn, so the user can mend the title and still get file 1.
  EXPECT_EQ(linhas(), 0);
  ui::forms().unload(QStringLiteral("cnab"));

  // The title is changed in the table while the screen is closed; lista() then opens and lists
  // anew, so the writer works with the new number.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET TITULO = '7654321' WHERE CODIGO = '000102'"));
  lista();
  gravado("CB050301.REM");
  const QByteArray arquivo = gera({{'0', {{27, 46}, {95, 116}, {392, 400}}},
                                   {'1', {{4, 37}, {63, 76}, {79, 97}, {102, 107}, {121, 139}, {151, 234}, {327, 334}, {384, 385}}},
                                   {'9', {{2, 394}}}});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QStringList r = registros(arquivo);
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[1].mid(62, 8), QStringLiteral("12345679"));
  // The digits of 7654321 from the right times 2 to 8 add up to 168, which leaves 3 when divided
  // by 11, so the check digit is 8.
  EXPECT_EQ(r[2].mid(62, 8), QStringLiteral("76543218"));
  EXPECT_EQ(r[2].mid(126, 13), QStringLiteral("0000000004444"));
  // The trailer's total at positions 8-20: 10,00 and 44,44 make 54,44, so both receivables were
  // counted.
  EXPECT_EQ(r[3].mid(7, 13), QStringLiteral("0000000005444"));
  EXPECT_EQ(linhas(), 1);
}

TEST_F(Escritor, BradescoThenSantanderOnOneDayReplaceNothing) {
  banco("237");
  banco("033", [](finance::Banco& b_) { b_.abreviatura = QStringLiteral("SANTANDER"); });
  cliente("00001", "ACME", "11.222.333/0001-81");
  conta("000101", "00001", QStringLiteral("1"), "10", "237");
  conta("000102", "00001", QStringLiteral("1"), "10", "033");
  f = static_cast<finance::cnab*>(&h.open(QStringLiteral("cnab")));
  f->t[1]->setText(QStringLiteral("01/03/2025"));
  f->t[0]->setText(QStringLiteral("31/03/2025"));
  // Row 1 is 237 and goes first, as CB050301.REM. Then 033 draws its own file number 1, finds that
  // name taken and must not overwrite it, so it draws again and writes CB050302.REM. Both banks
  // share the extension and the folder, and the name does not hold the bank.
  for (int linha : {1, 0}) {  // by code: 033 237
    f->table2->setCurrentIndex(f->table2->model()->index(linha, 0));
    f->table2_DblClick();
    gravado(linha ? "CB050301.REM" : "CB050302.REM");
    f->CommandXPFree2_Click();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(arquivos(), (QStringList{QStringLiteral("CB050301.REM"), QStringLiteral("CB050302.REM")}));
  // Positions 77-79 of the header hold the bank code, which proves that each name still belongs to
  // the bank that wrote it.
  EXPECT_EQ(le(QStringLiteral("CB050301.REM")).mid(76, 3), QByteArray("237"));
  EXPECT_EQ(le(QStringLiteral("CB050302.REM")).mid(76, 3), QByteArray("033"));
  // The taken name cost Santander its first number of the day.
  EXPECT_EQ(bnc1().scalar(QStringLiteral("SELECT MAX(SEQUENCIAarq) FROM [SEQUENCIA CNAB] WHERE BANCO = '033'")).toInt(), 2);
}

// The account's check digit, at 38 in the header and 29 in the detail, stands outside these
// ranges; the golden file covers it by value.
const QMap<char, QList<QPair<int, int>>> Numericos341{
    {'0', {{27, 37}, {95, 100}}},
    {'1', {{2, 28}, {34, 37}, {63, 86}, {121, 139}, {151, 234}, {386, 391}}},
};

TEST_F(Escritor, ItauGoldenFile) {
  banco("341", [](finance::Banco& b_) { b_.numeroconta = QStringLiteral("12345"); b_.digitoconta = QStringLiteral("6"); });
  cliente("00001", "ACME EXTINTORES", "11.222.333/0001-81");
  cliente("00002", "Maria D'Ávila", "123.456.789-09", true);
  conta("000101", "00001", QStringLiteral("1"), "10", "341");
  conta("000102", "00002", QStringLiteral("123456789"), "1000", "341");
  // An unregistered client again, but no dialog is queued for it: this writer leaves the
  // receivable out in silence, and the detail numbers close up.
  conta("000103", "99999", QStringLiteral("3"), "3", "341");
  // At 0,033 % a day, 10,00 earns 0,0033, which is no cent at all, and 1.000,00 earns 0,33, which
  // is 33. The two details show both sides.
  common::configuracoes().configuracao[0] = 0.033;
  lista();
  f->pro->setChecked(true);
  // Five days to protest. The detail carries the days at 392-393 and also the date they lead to at
  // 386-391: due on 10 March, so 150325.
  f->Combo1->setCurrentText(QStringLiteral("05"));
  gravado("CB050301.txt", true);
  const QByteArray arquivo = gera(Numericos341);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(arquivos(), QStringList{QStringLiteral("CB050301.txt")});
  const QString header = registro({{1, 26, s("01REMESSA01COBRANCA       ")}, {27, 30, s("1234")}, {31, 37, s("0012345")}, {38, 38, s("6")},
                                   {39, 46, b(8)}, {47, 76, esq("EXTINTORES SAO JOAO LTDA", 30)}, {77, 94, s("341BANCO ITAU SA  ")},
                                   {95, 100, s("050325")}, {101, 394, b(294)}, {395, 400, s("000001")}});
  const auto detalhe = [](const char* kind, const char* doc, const char* codigo, const char* nosso, const char* valor, const char* juros,
                          const char* kind2, const char* nome, const char* numero) {
    return registro({{1, 1, s("1")}, {2, 3, s(kind)}, {4, 17, s(doc)}, {18, 21, s("1234")}, {22, 28, s("0012345")}, {29, 29, s("6")},
                     {30, 33, b(4)}, {34, 37, s("0000")}, {38, 62, esq(codigo, 25)}, {63, 70, s(nosso)}, {71, 83, z(13)},
                     {84, 86, s("009")}, {87, 107, b(21)}, {108, 110, s("I01")}, {111, 120, esq(codigo, 10)}, {121, 126, s("100325")},
                     {127, 139, s(valor)}, {140, 150, s("3410000001N")}, {151, 156, s("010325")}, {157, 160, s("0000")},
                     {161, 173, s(juros)}, {174, 179, s("100325")}, {180, 218, z(39)}, {219, 220, s(kind2)}, {221, 234, s(doc)},
                     {235, 274, esq(nome, 40)}, {275, 314, esq("RUA A 10", 40)}, {315, 326, esq("Centro", 12)},
                     {327, 334, s("11000000")}, {335, 349, esq("Santos", 15)}, {350, 351, s("SP")}, {352, 385, b(34)},
                     {386, 391, s("150325")}, {392, 394, s("05 ")}, {395, 400, s(numero)}});
  };
  const QString d1 = detalhe("02", "11222333000181", "000101", "00000001", "0000000001000", "0000000000000", "02", "ACME EXTINTORES", "000002");
  // The title has nine digits and the field eight, so its first digit is dropped and 123456789
  // goes out as 23456789.
  const QString d2 = detalhe("01", "00012345678909", "000102", "23456789", "0000000100000", "0000000000033", "01", "Maria DAvila", "000003");
  const QString trailer = registro({{1, 1, s("9")}, {2, 394, b(393)}, {395, 400, s("000004")}});
  EXPECT_EQ(registros(arquivo), (QStringList{header, d1, d2, trailer}));
  EXPECT_EQ(arquivo, (header + "\r\n" + d1 + "\r\n" + d2 + "\r\n" + trailer + "\r\n").toLatin1());
  // This bank's row holds 0 in the column, while the rows of 237 leave it null, so the two must
  // not be treated alike when the table is read.
  EXPECT_EQ(bnc1().scalar(QStringLiteral("SELECT RESERVADO FROM [SEQUENCIA CNAB]")).toDouble(), 0.0);
}

TEST_F(Escritor, ItauRefusesAReceivableWithoutOurNumber) {
  banco("341");
  cliente("00001", "ACME", "11.222.333/0001-81");
  conta("000101", "00001", QStringLiteral("1"), "10", "341");
  conta("000102", "00001", QStringLiteral("00000000"), "10", "341");
  lista();
  // Just the beginning is matched, as the message goes on to explain where the number comes from.
  h.dialogs().expectMessage(QStringLiteral("000102 Esta Cobrança esta Sem o Nosso Número Verifique o Contas a Receber!! "),
                            ui::ScriptedDialogs::Contains);
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Refused before the file is numbered: no file, no number spent.
  EXPECT_TRUE(arquivos().isEmpty());
  EXPECT_EQ(linhas(), 0);
  // The file pattern of the screen is already switched to this bank's extension when the refusal
  // comes, so it changes even though no file was made.
  EXPECT_EQ(f->padraoarquivos, QStringLiteral("*.txt"));
}

// 148-149 is left out because the kind of document there may be letters, such as DS, and so is the
// free text between 74 and 106.
const QMap<char, QList<QPair<int, int>>> Numericos104{
    {'0', {{27, 36}, {95, 100}, {390, 394}}},
    {'1', {{4, 31}, {57, 73}, {107, 110}, {121, 147}, {151, 220}, {352, 367}, {390, 394}}},
};

TEST_F(Escritor, CaixaGoldenFile) {
  banco("104", [](finance::Banco& b_) { b_.convenio = QStringLiteral("1234567"); });
  cliente("00001", "ACME EXTINTORES", "11.222.333/0001-81");
  cliente("00002", "Maria D'Ávila", "123.456.789-09", true);
  // A code beginning with NFES gives the document kind DS at 148-149, the other receivable gives
  // 01. The codes are sorted as text, so 000102 comes before this one and takes record 2.
  conta("NFES0001", "00001", QStringLiteral("1"), "1234.56", "104");
  // Fifteen digits for a field of fourteen: the leading 1 is dropped and 23456789012345 remains,
  // after the fixed 149 at 57-59.
  conta("000102", "00002", QStringLiteral("123456789012345"), "10", "104");
  conta("000103", "99999", QStringLiteral("3"), "3", "104");
  common::configuracoes().configuracao[0] = 0.033;
  common::configuracoes().percentualmulta = 2;
  lista();
  // The text is 30 characters with its leading blank. The record carries it without that blank,
  // starting at position 77 and filled again at the end.
  f->Text1[0]->setText(QStringLiteral(" Não receber após o vencimento"));  // the box keeps 30
  // The number in this bank's file names has five digits and runs on over the days; the same
  // number stands in the header at 390-394.
  gravado("CB050300001.txt", true);
  const QByteArray arquivo = gera(Numericos104);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(arquivos(), QStringList{QStringLiteral("CB050300001.txt")});
  const QString header = registro({{1, 26, s("01REMESSA01COBRANCA       ")}, {27, 30, s("1234")}, {31, 36, s("123456")}, {37, 46, b(10)},
                                   {47, 76, esq("EXTINTORES SAO JOAO LTDA", 30)}, {77, 94, s("104C ECON FEDERAL ")},
                                   {95, 100, s("050325")}, {101, 389, b(289)}, {390, 394, s("00001")}, {395, 400, s("000001")}});
  const auto detalhe = [](const char* codigo, const char* nosso, const char* especie, const char* valor, const char* juros,
                          const char* kind, const char* doc, const char* nome, const char* multa, const char* numero) {
    return registro({{1, 1, s("1")}, {2, 3, s("02")}, {4, 17, s("11222333000181")}, {18, 21, s("1234")}, {22, 27, s("123456")},
                     {28, 31, s("2000")}, {32, 56, esq(codigo, 25)}, {57, 59, s("149")}, {60, 73, s(nosso)}, {74, 76, b(3)},
                     {77, 106, esq("Não receber após o vencimento", 30)}, {107, 108, s("01")}, {109, 110, s("01")},
                     {111, 120, esq(codigo, 10)}, {121, 126, s("100325")}, {127, 139, s(valor)}, {140, 147, s("10400000")},
                     {148, 149, s(especie)}, {150, 150, s("N")}, {151, 156, s("010325")}, {157, 160, s("0100")}, {161, 173, s(juros)},
                     {174, 179, s("100325")}, {180, 192, z(13)}, {193, 205, z(13)}, {206, 218, z(13)}, {219, 220, s(kind)},
                     {221, 234, s(doc)}, {235, 274, esq(nome, 40)}, {275, 314, esq("RUA A 10", 40)}, {315, 326, esq("Centro", 12)},
                     {327, 334, s("11000000")}, {335, 349, esq("Santos", 15)}, {350, 351, s("SP")}, {352, 357, s("110325")},
                     {358, 367, s(multa)}, {368, 389, b(22)}, {390, 391, s("00")}, {392, 393, s("05")}, {394, 394, s("1")},
                     {395, 400, s(numero)}});
  };
  // The interest is 0,033 % of 1.234,56, which is 0,4074 or 41 cents. The fine is an amount here
  // and not a percentage, and it falls due at 352-357 on the day after the receivable, 110325.
  const QString d1 = detalhe("NFES0001", "00000000000001", "DS", "0000000123456", "0000000000041", "02", "11222333000181",
                             "ACME EXTINTORES", "0000002469", "000003");  // 2 % of 1.234,56 in cents
  const QString d2 = detalhe("000102", "23456789012345", "01", "0000000001000", "0000000000000", "01", "00012345678909", "Maria DAvila",
                             "0000000020", "000002");
  const QString trailer = registro({{1, 1, s("9")}, {2, 394, b(393)}, {395, 400, s("000004")}});
  EXPECT_EQ(registros(arquivo), (QStringList{header, d2, d1, trailer}));  // by code, as listed
  EXPECT_EQ(arquivo, (header + "\r\n" + d2 + "\r\n" + d1 + "\r\n" + trailer + "\r\n").toLatin1());  // Latin-1 is Windows-1252 here
}

TEST_F(Escritor, CaixaFieldsAndRefusals) {
  banco("104");
  cliente("00001", "ACME", "11.222.333/0001-81");
  testsupport::umcliente(QStringLiteral("00002"), QStringLiteral("SEM TIPO"), [](registers::FichaCliente& c) {
    c.endereco = QStringLiteral("RUA B");
    c.cnpj = QStringLiteral("11.222.333/0001-81");
  });
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET tipo = NULL WHERE [CODIGO DO CLIENTE] = '00002'"));
  conta("000101", "00002", QStringLiteral("1"), "10", "104");  // neither a company nor a person: left out
  conta("000102", "00001", QStringLiteral("2"), "10", "104");
  common::configuracoes().percentualmulta = 2.5;
  lista();
  // The receivables are already listed when their due date moves, so the file shows that the
  // writer reads the date from the table again. The last day of the year is chosen for the fine's
  // date, which must roll over to 010125.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [DATA VENCIMENTO] = ?"), {QDateTime(QDate(2024, 12, 31), QTime(0, 0))});
  // A message line over 30 characters is refused before the file is numbered.
  f->Text1[0]->setMaxLength(80);
  // The box normally stops at 30 characters; with its limit raised, a text of 31 reaches the
  // writer's own check.
  f->Text1[0]->setText(QString(31, u'x'));
  h.dialogs().expectMessage(QStringLiteral("Mensagem não cabe em 30 posições: \"%1\"").arg(QString(31, u'x')));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 0);
  f->Text1[0]->clear();
  f->pro->setChecked(true);
  f->Combo1->setCurrentText(QStringLiteral("03"));
  gravado("CB050300001.txt", true);
  const QStringList r = registros(gera(Numericos104));
  ASSERT_EQ(r.size(), 3);
  // The first detail is receivable 000102, since 000101 was left out. The fine is 2,5 % of 10,00,
  // so 25 cents, and 390-394 holds the three days to protest in 00031.
  const struct {
    int de, ate;
    const char* esperado;
  } campos[] = {{32, 56, "000102                   "}, {77, 106, "                              "}, {121, 126, "311224"},
                {174, 179, "311224"}, {352, 357, "010125"}, {358, 367, "0000000025"}, {390, 394, "00031"}};
  for (const auto& c : campos) EXPECT_EQ(r[1].mid(c.de - 1, c.ate - c.de + 1), s(c.esperado)) << c.de;
  // The running number goes on across days.
  h.clock().setNow(QDateTime(Hoje.addDays(1), QTime(9, 0)));
  // A new day, and still number 2: this bank's sequence does not start again. The same receivable
  // goes out a second time under its own number, which is no clash.
  gravado("CB060300002.txt", true);
  f->CommandXPFree2_Click();
  EXPECT_EQ(arquivos(), (QStringList{QStringLiteral("CB050300001.txt"), QStringLiteral("CB060300002.txt")}));
}

TEST_F(Escritor, SecondBradescoWriterGoldenFile) {
  banco("237");
  cliente("00001", "ACME EXTINTORES", "11.222.333/0001-81");
  cliente("00002", "Maria D'Ávila", "123.456.789-09", true);
  testsupport::umcliente(QStringLiteral("00003"), QStringLiteral("SEM CEP"), [](registers::FichaCliente& c) {
    c.endereco = QStringLiteral("RUA B");
    c.cnpj = QStringLiteral("11.222.333/0001-81");
  });
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CEP = NULL WHERE [CODIGO DO CLIENTE] = '00003'"));
  conta("000101", "00003", QStringLiteral("7"), "10");  // no CEP: left out without a word
  conta("000102", "00001", QStringLiteral("12345"), "150.5");
  conta("000103", "00002", QStringLiteral("3"), "200");
  // At 0,033 % a day, 150,50 earns 0,049665, which becomes 5 cents, and 200,00 earns 0,066, which
  // becomes 7.
  common::configuracoes().configuracao[0] = 0.033;
  lista();
  // The second box fills the second message line, positions 82-161, in capitals. One filled line
  // is enough for the message record to be written between the details and the trailer.
  f->Text1[1]->setText(QStringLiteral("obrigado"));
  f->Text1[2]->setText(QString(80, u'x'));  // 80 characters go blank
  gravado("CB050301.REM");
  // Called directly and not through the button, which runs the other writer for this bank.
  f->geraremessa237b();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(arquivos(), QStringList{QStringLiteral("CB050301.REM")});
  const QByteArray arquivo = le(QStringLiteral("CB050301.REM"));
  valida(arquivo, Numericos237);
  const QString header = registro({{1, 26, s("01REMESSA01COBRANCA       ")}, {27, 46, s("00000000000000098765")},
                                   {47, 76, esq("EXTINTORES SAO JOAO LTDA", 30)}, {77, 79, s("237")}, {80, 94, esq("BRADESCO", 15)},
                                   {95, 100, s("050325")}, {101, 108, b(8)}, {109, 110, s("MX")}, {111, 117, s("0000001")},
                                   {118, 394, b(277)}, {395, 400, s("000001")}});
  const auto detalhe = [](const char* codigo, const char* nosso, const char* valor, const char* juros, const char* doc, const char* nome,
                          const char* numero) {
    return registro({{1, 1, s("1")}, {2, 20, b(19)}, {21, 21, s("0")}, {22, 24, s("009")}, {25, 29, s("01234")}, {30, 36, s("0123456")},
                     {37, 37, s("7")}, {38, 62, dir(codigo, 25)}, {63, 65, s("000")}, {66, 70, s("00000")}, {71, 82, s(nosso)},
                     {83, 92, z(10)}, {93, 94, s("2 ")}, {95, 104, b(10)}, {105, 110, s(" 2  01")}, {111, 120, dir(codigo, 10)},
                     {121, 126, s("100325")}, {127, 139, s(valor)}, {140, 147, z(8)}, {148, 150, s("01N")}, {151, 156, s("010325")},
                     {157, 160, s("0000")}, {161, 173, s(juros)}, {174, 179, z(6)}, {180, 192, z(13)}, {193, 205, z(13)},
                     {206, 218, z(13)}, {219, 220, s("02")}, {221, 234, s(doc)}, {235, 274, esq(nome, 40)},
                     {275, 314, esq("RUA A 10", 40)}, {315, 326, b(12)}, {327, 331, s("11000")}, {332, 334, s("000")},
                     {335, 394, b(60)}, {395, 400, s(numero)}});
  };
  // The check digits follow from the wallet: 09 adds 63 to the sum, so 12345 gives 113 and 3 gives
  // 69. Both leave 3 when divided by 11 and therefore end in 8.
  const QString d1 = detalhe("000102", "000000123458", "0000000015050", "0000000000005", "11222333000181", "ACME EXTINTORES", "000002");
  const QString d2 = detalhe("000103", "000000000038", "0000000020000", "0000000000007", "00012345678909", "Maria DAvila", "000003");
  // The message record takes a number of its own, 4, which pushes the trailer to 5. It repeats
  // wallet, branch, account and digit at 367-382, so it changes with the bank's data too.
  const QString mensagens = registro({{1, 1, s("2")}, {2, 81, b(80)}, {82, 161, esq("OBRIGADO", 80)}, {162, 241, b(80)}, {242, 321, b(80)},
                                      {322, 366, b(45)}, {367, 369, s("009")}, {370, 374, s("01234")}, {375, 381, s("0123456")},
                                      {382, 382, s("7")}, {383, 394, b(12)}, {395, 400, s("000004")}});
  const QString trailer = registro({{1, 1, s("9")}, {2, 394, b(393)}, {395, 400, s("000005")}});
  EXPECT_EQ(registros(arquivo), (QStringList{header, d1, d2, mensagens, trailer}));
  EXPECT_EQ(arquivo, (header + "\r\n" + d1 + "\r\n" + d2 + "\r\n" + mensagens + "\r\n" + trailer + "\r\n").toLatin1());
  EXPECT_TRUE(bnc1().scalar(QStringLiteral("SELECT RESERVADO FROM [SEQUENCIA CNAB]")).isNull());
}

TEST_F(Escritor, SecondItauWriterTakesEveryListedReceivableIntoTheDataFolder) {
  // The branch has three digits on purpose: the header must fill it to 0912 before the account
  // 0012345 and its digit 6.
  banco("341", [](finance::Banco& b_) { b_.numeroconta = QStringLiteral("12345"); b_.digitoconta = QStringLiteral("6"); b_.agencia = QStringLiteral("912"); });
  cliente("00001", "ACME", "11.222.333/0001-81");
  // The title begins with digits and then has a letter. The leading digits are taken as the
  // number, so it goes out as 00000012; a title that begins with letters would be refused.
  conta("000101", "00001", QStringLiteral("12A"), "9.5", "341");
  conta("000102", "99999", QStringLiteral("2"), "9.5", "341");  // no client: left out
  conta("000103", "00001", QStringLiteral("3"), "9.5", "341");
  common::configuracoes().configuracao[0] = 2;
  lista();
  // The list's check marks have no say in this writer: receivable 000103 is unchecked and is still
  // expected as record 2.
  f->ListView1->item(2)->setCheckState(0, Qt::Unchecked);  // taken all the same
  // The message names the data folder itself, and the subfolder remessa must stay empty.
  gravado("CB050301.txt", true, dados.path() + u'/');
  f->geraremessa341b();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(arquivos().isEmpty());
  QFile a(dados.filePath(QStringLiteral("CB050301.txt")));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QByteArray arquivo = a.readAll();
  valida(arquivo, Numericos341);
  const QStringList r = registros(arquivo);
  ASSERT_EQ(r.size(), 4);
  // The record index counts from the header at 0. The interest is 2 % of 9,50, which is 19 cents,
  // and 000103 in record 2 shows that the receivable without a client took no number.
  const struct {
    int registro, de, ate;
    const char* esperado;
  } campos[] = {{0, 27, 38, "091200123456"}, {1, 2, 3, "02"},   {1, 63, 70, "00000012"}, {1, 127, 139, "0000000000950"},
                {1, 161, 173, "0000000000019"}, {1, 157, 160, "0000"}, {2, 38, 62, "000103                   "}, {3, 395, 400, "000004"}};
  for (const auto& c : campos) EXPECT_EQ(r[c.registro].mid(c.de - 1, c.ate - c.de + 1), s(c.esperado)) << c.registro << " " << c.de;

  // A receivable without a title number: the file is refused, no number spent.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET TITULO = NULL WHERE CODIGO = '000103'"));
  h.dialogs().expectMessage(QStringLiteral("000103 Esta Cobrança esta Sem o Nosso Número Verifique o Contas a Receber!! "),
                            ui::ScriptedDialogs::Contains);
  // The screen is still open with its old listing, yet the title just removed from the table is
  // noticed, since the writer reads the receivables again.
  f->geraremessa341b();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(QFile::exists(dados.filePath(QStringLiteral("CB050302.txt"))));
  // The one row is that of the first file; the refusal added none.
  EXPECT_EQ(linhas(), 1);
}

// --- Marking receivables as separated -----------------------------------------------

TEST_F(Escritor, SeparatingMarksTheRangeOrTheBanksReceivablesOfTheCompany) {
  // The codes marked as separated. Those of another company get an asterisk, so a mark that strays
  // over the company's border shows in the comparison, even for the code 000101 that both
  // companies have.
  const auto separados = [&] {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT CODIGO, cnpj FROM [CONTAS A RECEBER] WHERE SEPARADO = ? ORDER BY CODIGO, cnpj"), {true});
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString() + (rs.valueAt(i, 1).toString() == Empresa ? QString() : QStringLiteral("*"));
    return l;
  };
  // Lays four receivables: two of 237 and one of 341 for the company in hand, and one of another
  // company that repeats a code. Marks last, so each case needs this fresh start.
  const auto reinicia = [&] {
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    conta("000101", "00001", QStringLiteral("1"), "1");
    conta("000102", "00001", QStringLiteral("1"), "1", "341");
    conta("000103", "00001", QStringLiteral("1"), "1");
    // Due on the last day of the period but at 23:00. A period that ends at that day's midnight
    // leaves this one out, which tells the period case from the case without dates.
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [DATA VENCIMENTO] = ? WHERE CODIGO = '000103'"), {QDateTime(QDate(2025, 3, 31), QTime(23, 0))});
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DO BANCO], cnpj, [DATA VENCIMENTO]) VALUES ('000101', '237', ?, ?)"),
                  {QStringLiteral("99888777000166"), QDateTime(QDate(2025, 3, 10), QTime(0, 0))});
  };
  const struct {
    const char* caso;
    // In order: first code, last code, bank, first day, last day, and whether the days are due
    // dates (true) or issue dates (false). A full code range wins over the bank, so 000102 of 341
    // is marked although 237 is named. With one code alone the range is dropped and the bank's
    // receivables are taken.
    finance::PedidoSeparacao p;
    QStringList esperado;
  } casos[] = {
      {"range, of the company only", {s("000101"), s("000102"), s("237"), {}, {}, true}, {s("000101"), s("000102")}},
      {"range the wrong way round", {s("000102"), s("000101"), s("237"), {}, {}, true}, {}},
      {"one code: the bank's receivables", {s("000101"), {}, s("237"), {}, {}, true}, {s("000101"), s("000103")}},
      {"the period ends at its last midnight", {{}, {}, s("237"), QDate(2025, 3, 1), QDate(2025, 3, 31), true}, {s("000101")}},
      {"by issue date", {{}, {}, s("237"), QDate(2025, 3, 1), QDate(2025, 3, 1), false}, {s("000101"), s("000103")}},
      {"no bank", {{}, {}, {}, {}, {}, true}, {}},
  };
  for (const auto& c : casos) {
    reinicia();
    // The second filter is what keeps the other company's rows out; the request itself names no
    // company.
    finance::separacontas(bnc(), c.p, db::companyFilter(Empresa));
    EXPECT_EQ(separados(), c.esperado) << c.caso;
  }

  // On the screen: the right to change, the confirmation, one empty date.
  banco("237");
  reinicia();
  lista();
  // The right is withdrawn while the screen is open, so the rights have to be loaded again before
  // they count for it. The refusal comes before the confirmation: no question is queued here.
  testsupport::concede(QStringLiteral("cnab"), testsupport::Concessao().alterar(false));
  security::carregapermissoes(QStringLiteral("cnab"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->marcaseparados();
  testsupport::concede(QStringLiteral("cnab"));
  security::carregapermissoes(QStringLiteral("cnab"));
  const QString confirme = QStringLiteral("Confirme!! Estes Registros Não poderão mais ser Separados");
  // Answering no must leave every row unmarked. The marking cannot be taken back on this screen,
  // as its question says.
  h.dialogs().expectQuestion(confirme).answer(ui::vbNo);
  f->marcaseparados();
  EXPECT_TRUE(separados().isEmpty());
  // With one date missing the whole period is ignored, not just that end. Receivable 000103, due
  // at 23:00 on the last day, is therefore marked too, while the period would have left it out.
  f->t[0]->clear();  // "Data Final"
  h.dialogs().expectQuestion(confirme).answer(ui::vbYes);
  f->marcaseparados();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(separados(), (QStringList{s("000101"), s("000103")}));
}

}  // namespace
