// The identification sheet's unit records apart from the sheet: the
// preferences file, the order and unit lookups, month/year dates, the seal
// checks, and the save, load and prefill of a unit, on both backends.

#include "workshop/hydro_record.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "platform/db/connection.h"
#include "platform/db/named_undo.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "workshop/named_order.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"
#include "workshop/seal_record.h"
#include "workshop/unit_list_record.h"

namespace {

using workshop::Equipamento;
using workshop::Gravacao;

// ---- Preferences ----------------------------------------------------------

TEST(Preferencias, DefaultsWithoutAFile) {
  // The directory is new and empty, so the path names a file that does not exist. Reading it must
  // give the starting ticks, not an array of zeros and not an error.
  QTemporaryDir dir;
  const workshop::Preferencias p = workshop::lepreferencias(dir.filePath(QStringLiteral("identif.dap")));
  // Check1 ticked, the other options not; ch(0)-ch(7), ch(9), ch(13) ticked.
  workshop::Preferencias esperado{};
  // The ch boxes start at index 4 of the array, behind the four options, so ch(0) is index 4 and
  // ch(13) is 4 + 13 = 17. Index 0 is Check1.
  esperado[0] = 1;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 13}) esperado[4 + i] = 1;
  EXPECT_EQ(p, esperado);
}

// Writes the boxes and reads them back, then puts hand-made contents under the same name to fix
// what the reader does with short lines and values that are no box state. A file that exists is
// not read like a missing one: what a line leaves out comes back as 0, except index 0.
TEST(Preferencias, RoundTripShortFilesAndBadValues) {
  QTemporaryDir dir;
  const QString arquivo = workshop::arquivopreferencias(dir.path() + u'/');
  workshop::Preferencias p{};
  // i % 3 runs through 0, 1, 2, 0 and so on, so unticked, ticked and grayed boxes all go through
  // the file. A reader that kept only ticked or not ticked would lose the 2s.
  for (int i = 0; i < workshop::NumPreferencias; ++i) p[i] = i % 3;
  ASSERT_TRUE(workshop::gravapreferencias(arquivo, p));
  EXPECT_EQ(workshop::lepreferencias(arquivo), p);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().endsWith(",\r\n"));
  f.close();

  // An all-zero array differs from the state read without a file, where Check1 and ten ch boxes
  // are ticked. Getting zeros back shows that a stored 0 is kept and not replaced by a default.
  workshop::Preferencias zeros{};
  ASSERT_TRUE(workshop::gravapreferencias(arquivo, zeros));
  // Each of the 31 values is followed by a comma, the last one too, and the line ends in CR LF.
  // The comparison is exact, so dropping the last comma fails here.
  EXPECT_EQ(workshop::linhapreferencias(zeros), QString(QStringLiteral("0,")).repeated(31) + QStringLiteral("\r\n"));
  EXPECT_EQ(workshop::lepreferencias(arquivo), zeros) << "every box unticked, Check1 too";

  // The first line stops after four values: indexes 4, 17 and 30 read 0, although 4 and 17 are
  // ticked when there is no file. In the second, 7 is no box state and gives 1 at index 0, while x
  // gives 0 at index 1. An empty file leaves index 0 ticked and the ch boxes listed unticked.
  struct Caso {
    const char* conteudo;
    std::vector<std::pair<int, int>> estados;  // index, state
  } casos[] = {
      {"1,1,1,1,\r\n", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {17, 0}, {30, 0}}},
      {"7,x,2,0,1,\r\n", {{0, 1}, {1, 0}, {2, 2}, {3, 0}, {4, 1}, {5, 0}}},
      {"", {{0, 1}, {4, 0}, {13, 0}}},
  };
  for (const Caso& c : casos) {
    QFile g(arquivo);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
    g.write(c.conteudo);
    g.close();
    const workshop::Preferencias lidas = workshop::lepreferencias(arquivo);
    // Only the indexes a case lists are compared. The message prints the file's content and the
    // box, since the loop would otherwise not tell which case failed.
    for (auto [i, estado] : c.estados) EXPECT_EQ(lidas[i], estado) << c.conteudo << " box " << i;
  }
}

TEST(Preferencias, AFailedWriteIsReportedAndKeepsTheOldFile) {
  QTemporaryDir dir;
  QString erro;
  // The folder falta does not exist under the temporary directory, so the file cannot be created.
  // The failure must come back both as false and as a text in erro for the caller to show.
  EXPECT_FALSE(workshop::gravapreferencias(dir.filePath(QStringLiteral("falta/identif.dap")), {}, &erro));
  EXPECT_FALSE(erro.isEmpty());
}

// ---- Dates and order numbers ----------------------------------------------

TEST(MesAno, CompletionOfTypedDates) {
  // The number of digits chooses the reading. Two are a year (85 gives 1985, 05 gives 2005), three
  // are a one-digit month and a year (385 gives 03/1985), five and six a month and a full year.
  // Four may be either: 0385 is split, 1998 stays a year. One digit gives nothing, and seven come
  // back as typed.
  const std::pair<const char*, const char*> casos[] = {
      {"85", "1985"},        {"05", "2005"},      {"00", "2000"},   {"385", "03/1985"},
      {"0385", "03/1985"},   {"0305", "03/2005"}, {"1998", "1998"}, {"32004", "03/2004"},
      {"032004", "03/2004"}, {"0085", "00/1985"}, {"7", ""},        {"1234567", "1234567"}};
  for (auto [typed, esperado] : casos)
    EXPECT_EQ(workshop::completamesano(QString::fromLatin1(typed)), QString::fromLatin1(esperado)) << typed;
  using workshop::DataTeste;
  // 00/1985 is what the completion above makes of 0085. Completing a date does not judge its
  // month, so this check is the step that catches month 00. An empty box has its own answer,
  // Vazia, apart from the invalid ones.
  EXPECT_EQ(workshop::confereultimoteste(QStringLiteral("00/1985")), DataTeste::InvalidaMes);
  EXPECT_EQ(workshop::confereultimoteste(QStringLiteral("03/1985")), DataTeste::Valida);
  EXPECT_EQ(workshop::confereultimoteste(QStringLiteral("0000")), DataTeste::InvalidaAno);
  EXPECT_EQ(workshop::confereultimoteste(QString()), DataTeste::Vazia);
}

// The next test is the order's date plus the period: 1825 days are 1825 / 365 = 5 years, so an
// exit in 2024 gives 2029. The last test decides only the shape of the answer, a bare year or a
// month and year.
TEST(MesAno, NextTestFromTheOrdersExitDate) {
  workshop::EntradaProximoTeste e;
  e.teste = true;
  e.temordem = true;
  e.saida = QDate(2024, 3, 15);
  e.periodo = 1825;
  e.hoje = QDate(2024, 3, 1);
  e.ultimoteste = QStringLiteral("2004");
  EXPECT_EQ(workshop::proximoteste(e).proximoteste, QStringLiteral("2029"));
  // With a month in the last test the answer has one too, but it is March, from the 2024 dates,
  // and not the February that was typed.
  e.ultimoteste = QStringLiteral("02/2004");
  EXPECT_EQ(workshop::proximoteste(e).proximoteste, QStringLiteral("03/2029"));
  e.teste = false;
  EXPECT_EQ(workshop::proximoteste(e).proximoteste, QString()) << "a month without Teste never touches t(12)";
  e.teste = true;
  // Without an exit date hoje is what remains to count from. It lies in March 2024 as well, so
  // five years on give the same 03/2029, and the result also asks for the presets.
  e.saida.reset();
  const workshop::ProximoTeste semsaida = workshop::proximoteste(e);
  EXPECT_EQ(semsaida.proximoteste, QStringLiteral("03/2029"));
  EXPECT_TRUE(semsaida.presets);
}

// The length sorts the text, spaces counted: five characters are a client, ten or eleven an order,
// and four or nine are invalid. So " 1234" is a client with its leading space, yet " 123456789" is
// no order although it has ten characters. Nothing but spaces counts as empty.
TEST(OrdemIdent, FormOfTheOrderField) {
  using F = workshop::FormaOrdemIdent;
  const std::pair<const char*, F> casos[] = {{"12345", F::Cliente},
                                             {"1234", F::Invalida},
                                             {"123456789", F::Invalida},
                                             {" 1234", F::Cliente},
                                             {" 123456789", F::Invalida},
                                             {"1234524001", F::Ordem},
                                             {"12345240011", F::Ordem},
                                             {"", F::Vazia},
                                             {"   ", F::Vazia}};
  for (auto [t0, forma] : casos) EXPECT_EQ(workshop::formaordemident(QString::fromLatin1(t0)), forma) << t0;
}

TEST(Servico, PeriodTextsAndCodeCompletion) {
  // The two texts are compared letter for letter, and they differ: the inspection one has no
  // accent on Periodo, and the test one has two spaces after Dias. The years are the days divided
  // by 365, so 1825 shows 5. A period of 0 gets the invalid text instead of a division result.
  EXPECT_EQ(workshop::textoperiodoinsp(QStringLiteral("365")), QStringLiteral("Periodo de inspeção:365 Dias / 365 = 1"));
  EXPECT_EQ(workshop::textoperiodoteste(QStringLiteral("1825")), QStringLiteral("Período de Teste:1825 Dias  / 365 = 5"));
  EXPECT_EQ(workshop::textoperiodoteste(QStringLiteral("0")), QStringLiteral("Período de Teste Inválido"));
  // Two digits are completed to a full code with 100 in front, so 25 becomes 10025. Three digits
  // are left as typed.
  EXPECT_EQ(workshop::completacodigo(QStringLiteral("25")), QStringLiteral("10025"));
  EXPECT_EQ(workshop::completacodigo(QStringLiteral("123")), QStringLiteral("123"));
}

// ---- On the database --------------------------------------------------------

const QString kOrdem = QStringLiteral("1234524001");

// The ground for the database tests: both schemas, the workshop procedures, the unmarked service
// 10025 of type AG, and client 12345. The tests build a unit with unidade, save it with grava and
// then look at the stored rows through linha and conta, so that they judge what was written and
// not only what the save reported.
class Unidades : public testsupport::DbTest {
 protected:
  FormHarness h;  // scripted dialogs for the procedure runner's messages

  // The order matters: the base fixture opens the database, install declares the tables, and only
  // then can the service and the client be written as rows.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
    });
    // db::procedures() does not belong to the fixture, and a test below empties it to put in its
    // own procedure. Registering here gives each test the real ones again.
    workshop::registerProcedures(db::procedures());
    servico(QStringLiteral("10025"), QStringLiteral("AG"), false);
    // The client kOrdem's number leads with, whom its order and units name.
    testsupport::clientenomeado(kOrdem.left(5));
  }
  // The three keys split the data: services, products and stock are reached through BNC, orders,
  // units and their parts through BNC4, and the seals through BNC6. A save touches all three,
  // which is why conexoes hands them over together.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  workshop::ConexoesGravacao conexoes() { return {bnc(), bnc4(), bnc6()}; }

  // marcar is the one setting the tests vary for its effect: a marked service makes the save turn
  // first level into recharge. The helper writes through the register's own function, so the row
  // has the shape the program gives it.
  void servico(const QString& codigo, const QString& tipo, bool marcar) {
    registers::FichaServico f;
    f.codigo = codigo;
    f.discriminacao = QStringLiteral("RECARGA");
    f.capacidade = QStringLiteral("6");
    f.tipo = tipo;
    f.unidade = QStringLiteral("KG");
    f.marcar = marcar;
    f.periodoteste = QStringLiteral("1825");
    registers::gravaservico(bnc(), f);
  }
  // Puts a seal into the register in any state, past the purchase and the save. An order or unit
  // left out arrives as an invalid QVariant and is bound as a null of text type, so that the
  // parameter still has a type.
  void selo(const QString& numero, const QVariant& usado, const QVariant& os = {}, const QVariant& danificado = false,
            const QVariant& equipamento = {}) {
    bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], usado, os, danificado, equipamento) VALUES (?, ?, ?, ?, ?)"),
                   {numero, usado, os.isValid() ? os : QVariant(QMetaType(QMetaType::QString)), danificado,
                    equipamento.isValid() ? equipamento : QVariant(QMetaType(QMetaType::QString))});
  }
  // A unit ready to save under the stored order kOrdem (written bare when
  // the test wrote none), as equipamento makes it.
  Equipamento unidade(const QString& patrimonio, const QString& serie = QStringLiteral("S1")) {
    // The save refuses a unit whose order has no row, so the order is seen to before the unit is
    // handed out. This uses the fixture's connection, which is why code on another thread calls
    // equipamento instead.
    testworkshop::ordemnomeada(bnc4(), kOrdem);
    return equipamento(patrimonio, serie);
  }
  // A unit of kOrdem ready to save, written nowhere (another station's
  // thread makes it): approved, recharged, with a capacity.
  static Equipamento equipamento(const QString& patrimonio, const QString& serie = QStringLiteral("S1")) {
    // Together these values pass the required-field checks: order, serial number, service, type,
    // capacity and a level of maintenance, here ch(9), the recharge. A test that clears one of
    // them meets just that refusal. t(17) is the date of use, which matters once a seal is typed.
    Equipamento e;
    e.t[0] = kOrdem;
    e.t[2] = patrimonio;
    e.t11 = serie;
    e.c3 = QStringLiteral("10025");
    e.t[6] = QStringLiteral("AG");
    e.t[7] = QStringLiteral("6");
    e.ch[9] = 1;
    e.aprovado = true;
    e.t[17] = QStringLiteral("01/03/2024");
    return e;
  }
  // Saves with the right to save, as user ANA. The unit is taken by reference because the save may
  // change its boxes, as the marked-service test shows. lida is the row and the boxes as they were
  // loaded; without it the save has no earlier state to compare with.
  Gravacao grava(Equipamento& e, const std::optional<workshop::UnidadeLida>& lida = std::nullopt) {
    return workshop::gravaequipamento(conexoes(), e, true, QStringLiteral("ANA"), lida);
  }
  int conta(const db::Connection& c, const QString& sql, const db::Params& p = {}) { return c.scalar(sql, p).toInt(); }
  db::RecordSet linha(qint64 indice) {
    db::RecordSet rs = bnc4().query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE INDICE = ?"), {indice});
    return rs;
  }
};

// Follows an order from its refusals to its triage stamp. The two refused calls come first, so the
// count of 0 after them shows that neither left a row behind.
TEST_F(Unidades, NewOrderIsMarkedOnceAndListsNoUnits) {
  EXPECT_FALSE(workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 3, 1), false)) << "refused without the save right";
  // An order of no registered client: told, nothing written.
  QString recusa;
  // The first five digits of an order number are its client. 77777 is not registered, so the order
  // is refused although the right to save is given, and the reason comes back in recusa.
  EXPECT_FALSE(workshop::criaordemident(bnc4(), QStringLiteral("7777724001"), QDate(2024, 3, 1), true, &recusa));
  EXPECT_EQ(recusa, QStringLiteral("Cliente Não Cadastrado!"));
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '7777724001'")), 0);
  EXPECT_EQ(workshop::abreordemident(bnc4(), kOrdem).count(), 0);
  ASSERT_TRUE(workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 3, 1), true));
  db::RecordSet o = workshop::abreordemident(bnc4(), kOrdem);
  ASSERT_EQ(o.count(), 1);
  // A new order has no dates of its own yet, so the one day passed in fills all four. Later saves
  // read DATA SAIDA from here for their units.
  for (const char* data : {"DATA EMISSAO", "DATA RETIRADA", "DATA ENTRADA", "DATA SAIDA"})
    EXPECT_EQ(o[data].toDate(), QDate(2024, 3, 1)) << data;
  EXPECT_EQ(o["CODIGO CLIENTE"].text(), QStringLiteral("12345"));
  EXPECT_TRUE(o["RETIRADO"].toBool());
  EXPECT_FALSE(o["ATIVO FIXO"].toBool());
  EXPECT_TRUE(o["TRIAGEM"].isNull()) << "a new order gets its triage date next time";
  EXPECT_EQ(workshop::unidadesdaordem(bnc4(), kOrdem).count(), 0);

  workshop::marcatriagem(bnc4(), kOrdem);
  const QDateTime primeira = workshop::abreordemident(bnc4(), kOrdem)["TRIAGEM"].toDateTime();
  EXPECT_TRUE(primeira.isValid());
  // The stamp is moved to 2020 so that the second call can be judged: stamping again would bring
  // the present time, while keeping the first stamp leaves 2020 in place.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET TRIAGEM = ? WHERE [NUMERO RETIRADA] = ?"),
                 {QDateTime(QDate(2020, 1, 1), QTime(8, 0)), kOrdem});
  workshop::marcatriagem(bnc4(), kOrdem);
  EXPECT_EQ(workshop::abreordemident(bnc4(), kOrdem)["TRIAGEM"].toDateTime(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
}

TEST_F(Unidades, ClientOrdersAreMainLineOnlyAndThePrefixIsLiteral) {
  workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 3, 1), true);
  workshop::criaordemident(bnc4(), QStringLiteral("1234524002"), QDate(2024, 3, 1), true);
  // The number of this client's order also begins with 123, so it would turn up if the pattern
  // below were not taken literally or were cut short.
  testsupport::clientenomeado(QStringLiteral("12399"));
  workshop::criaordemident(bnc4(), QStringLiteral("1239924001"), QDate(2024, 3, 1), true);
  // The order marked producao p1 is on the second line. It drops out of the client's list, which
  // leaves one of the client's two orders, and abreordemident does not find it either.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [producao p1] = TRUE WHERE [NUMERO RETIRADA] = '1234524002'"));
  db::RecordSet rs = workshop::ordensdocliente(bnc4(), QStringLiteral("12345"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NUMERO RETIRADA"].text(), kOrdem);
  // In an SQL LIKE pattern an underscore stands for any character, so 123_5 would match 12345.
  // Finding none shows that typed text is matched as it stands.
  EXPECT_EQ(workshop::ordensdocliente(bnc4(), QStringLiteral("123_5")).count(), 0);
  EXPECT_EQ(workshop::abreordemident(bnc4(), QStringLiteral("1234524002")).count(), 0) << "second line not found";
}

// Fixes which column each box goes to and in what form, first on insert, then on update, then
// after loading the row again. The stored texts of the two paths differ and are compared exactly,
// so a change to the formatting of one path shows up here.
TEST_F(Unidades, FieldMapOnInsertAndUpdate) {
  // The exit date differs from the date of use in the unit, 01/03/2024. Finding 15 March in DATA
  // SAIDA shows that the unit takes it from its order.
  workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 3, 15), true);
  Equipamento e = unidade(QStringLiteral("P1"));
  e.m[3] = QStringLiteral("5,2");
  e.m[4] = QStringLiteral("1,5");
  e.t[7] = QStringLiteral("1,5");
  e.ch[5] = 2;  // grayed counts as ticked
  Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado) << g.mensagem.toStdString();
  EXPECT_FALSE(g.atualizado);
  db::RecordSet r = linha(g.indice);
  // On insert the volume keeps the comma as typed, 5,2, while the charge is stored with a point,
  // 1.5. The update further down writes 5.2 and, for the charge, 1.5 with a space in front.
  EXPECT_EQ(r["VOLUME"].text(), QStringLiteral("5,2"));
  EXPECT_EQ(r["CAPACIDADE CARGA"].text(), QStringLiteral("1.5"));
  EXPECT_DOUBLE_EQ(r["CAPACIDADE NORMAL"].toDouble(), 1.5);
  // An empty remark is stored as an empty text and not as null. Both would read as an empty
  // string, so the null test has to stand apart.
  EXPECT_FALSE(r["OBSERVACAO"].isNull());
  EXPECT_EQ(r["OBSERVACAO"].text(), QString());
  EXPECT_EQ(r["NUMERO DO CLIENTE"].text(), QStringLiteral("12345"));
  EXPECT_EQ(r["DATA SAIDA"].toDate(), QDate(2024, 3, 15));
  EXPECT_TRUE(r["SECAGEM INTERNA"].toBool());
  EXPECT_FALSE(r["V EXTERNA"].toBool());
  EXPECT_EQ(r["PRESSAO TRABALHO"].text(), QStringLiteral("0")) << "empty boxes M(0)-M(11) save as 0";
  EXPECT_TRUE(r["PERDA MASSA"].isNull()) << "M(12) is never set to 0";
  EXPECT_TRUE(r["JA EXISTE"].isNull());

  // The flag is raised by hand so that the next save has something to lower. Without this, finding
  // it false afterwards would prove nothing.
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET TRANSFERIDO = TRUE"));
  // Saved again from a load that showed other charges: those boxes are
  // the user's change.
  workshop::UnidadeLida lida = g.gravada;
  lida.tela.m[3] = QStringLiteral("4");
  lida.tela.m[4] = QStringLiteral("1");
  const Gravacao g2 = grava(e, lida);
  ASSERT_EQ(g2.resultado, Gravacao::Gravado) << g2.mensagem.toStdString();
  EXPECT_TRUE(g2.atualizado);
  EXPECT_EQ(g2.indice, g.indice);
  r = linha(g.indice);
  EXPECT_EQ(r["VOLUME"].text(), QStringLiteral("5.2"));
  EXPECT_EQ(r["CAPACIDADE CARGA"].text(), QStringLiteral(" 1.5"));
  EXPECT_FALSE(r["TRANSFERIDO"].toBool());
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")), 1);

  // The saved unit, loaded onto the sheet, saves again with its charge whole.
  Equipamento carregado = e;
  // Loading undoes the stored form: the point turns back into a comma and the leading space goes,
  // so " 1.5" shows as 1,5. If the space stayed, saving an untouched unit could alter its charge.
  workshop::pegaiten(r, carregado);
  EXPECT_EQ(carregado.m[3], QStringLiteral("5,2"));
  EXPECT_EQ(carregado.m[4], QStringLiteral("1,5"));
  // Back to the first row before loadedRow reads it, as carrega does too, so that the boxes and
  // the loaded row come from the same record whatever pegaiten did with the cursor.
  r.moveFirst();
  const Gravacao g3 = grava(carregado, workshop::UnidadeLida{db::loadedRow(r), carregado});
  ASSERT_EQ(g3.resultado, Gravacao::Gravado) << g3.mensagem.toStdString();
  EXPECT_EQ(linha(g.indice)["CAPACIDADE CARGA"].text(), QStringLiteral(" 1.5"));
}

TEST_F(Unidades, WithoutAnExitDateTheServersNowAndLettersRefuseTheWholeSave) {
  // unidade writes the order bare, without an exit date, so the save has to take the date from the
  // server. The day of the run is not known here, so only its year is checked.
  Equipamento e = unidade(QStringLiteral("P1"));
  const Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado) << g.mensagem.toStdString();
  EXPECT_GE(linha(g.indice)["DATA SAIDA"].toDate().year(), 2025);

  selo(QStringLiteral("S-9"), false);
  Equipamento letras = unidade(QStringLiteral("P2"));
  letras.t[10] = QStringLiteral("S-9");
  // Letters in a numeric box make the whole save fail, seal included. The message is expected
  // exactly as it stands, with no space between 13 and na. Afterwards the first unit is still the
  // only row, and no seal is marked used.
  letras.m[9] = QStringLiteral("abc");
  const Gravacao falha = grava(letras);
  EXPECT_EQ(falha.resultado, Gravacao::Erro);
  EXPECT_EQ(falha.mensagem, QStringLiteral("erro 13na linha 0 - Tipo incompatível: abc"));
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")), 1);
  EXPECT_EQ(conta(bnc6(), QStringLiteral("SELECT COUNT(*) FROM selos WHERE usado = TRUE")), 0);
}

TEST_F(Unidades, RequiredFieldsInOrderWithTheirFocus) {
  const QString tipo = QStringLiteral(
      "Você Precisa Especificar o tipo e Capacidade ou Medidas do Equipamento!\rDê Enter no Campo Serviço. Por Favor!");
  // Each case starts from a complete unit and spoils it in one way, then names the message and the
  // box that gets the focus. Cases a and c share a message but not the focus: with a measure typed
  // and the type still AG, only the capacity is missing and no box is named.
  struct Caso {
    const char* nome;
    std::function<void(Equipamento&)> muda;
    QString mensagem;
    const char* foco;
  } casos[] = {
      {"a", [](Equipamento& e) { e.t[6].clear(), e.t[7].clear(); }, tipo, "c3"},
      {"b", [](Equipamento& e) { e.t[6] = QStringLiteral("MG"); },
       QStringLiteral("Você Precisa Especificar as medidas do Equipamento!"), "t(19)"},
      {"c", [](Equipamento& e) { e.t[7].clear(), e.t[19] = QStringLiteral("10M"); }, tipo, ""},
      {"d", [](Equipamento& e) { e.ch[9] = 0; }, QStringLiteral("Você Precisa Especificar a Manutenção de Nivel Executada!"),
       "ch(8)"},
      {"e", [](Equipamento& e) { e.t11.clear(); }, QStringLiteral("O Número de Série Está em Branco!"), "t11"},
      {"f", [](Equipamento& e) { e.t[0].clear(); }, QStringLiteral("O Número da Ordem de Serviço Está em Branco!"), "t(0)"},
      {"g", [](Equipamento& e) { e.c3.clear(); }, QStringLiteral("O Serviço Está em Branco!"), "c3"},
  };
  for (const Caso& c : casos) {
    Equipamento e = unidade(QStringLiteral("P1"));
    c.muda(e);
    const Gravacao g = grava(e);
    EXPECT_EQ(g.resultado, Gravacao::Recusado) << c.nome;
    EXPECT_EQ(g.mensagem, c.mensagem) << c.nome;
    EXPECT_EQ(g.foco, QString::fromLatin1(c.foco)) << c.nome;
  }
  // The counterpart of cases b and c: for type MG the measures in t(19) take the place of the
  // capacity, so an empty t(7) is accepted. This is also the only row stored by the end of the
  // test.
  Equipamento mg = unidade(QStringLiteral("P1"));
  mg.t[6] = QStringLiteral("MG");
  mg.t[7].clear();
  mg.t[19] = QStringLiteral("15M");
  EXPECT_EQ(grava(mg).resultado, Gravacao::Gravado) << "a hose saves with measures and no capacity";
  Equipamento semdireito = unidade(QStringLiteral("P2"));
  EXPECT_EQ(workshop::gravaequipamento(conexoes(), semdireito, false, QString()).mensagem,
            QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  // An order no row holds (deleted meanwhile, or typed and never started).
  Equipamento semordem = equipamento(QStringLiteral("P3"));
  // No row has this number, since unidade writes only kOrdem. The save must say so and send the
  // user back to the order box, instead of storing a unit under an order that does not exist.
  semordem.t[0] = QStringLiteral("0009924001");
  const Gravacao g = grava(semordem);
  EXPECT_EQ(g.resultado, Gravacao::Recusado);
  EXPECT_EQ(g.mensagem, QStringLiteral("A Ordem de Serviço 0009924001 Não Está Cadastrada: o equipamento não foi salvo."));
  EXPECT_EQ(g.foco, QStringLiteral("t(0)"));
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")), 1);
}

TEST_F(Unidades, MarkedServiceTurnsFirstLevelIntoRecharge) {
  servico(QStringLiteral("10030"), QStringLiteral("AG"), true);
  Equipamento e = unidade(QStringLiteral("P1"));
  e.c3 = QStringLiteral("10030");
  e.ch[9] = 0;
  // First level is ticked and recharge is not. Because service 10030 is marked, the save moves the
  // tick from ch(8) to ch(9) in the unit itself, so the sheet shows what the row got: RECARGA
  // true, INSPEÇAO false.
  e.ch[8] = 1;
  const Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado) << g.mensagem.toStdString();
  EXPECT_EQ(e.ch[8], 0);
  EXPECT_EQ(e.ch[9], 1);
  EXPECT_TRUE(linha(g.indice)["RECARGA"].toBool());
  EXPECT_FALSE(linha(g.indice)["INSPEÇAO"].toBool());
}

TEST_F(Unidades, UpdateWritesOnlyTheRowFound) {
  // Serial mode: the same serial under two service codes of one order.
  servico(QStringLiteral("10030"), QStringLiteral("CO2"), false);
  // With no asset number a unit is found by its serial number, and both of these have S7. The
  // service code must be part of the search, or the second save would land on the first unit's
  // row.
  Equipamento a = unidade(QString(), QStringLiteral("S7"));
  Equipamento b = unidade(QString(), QStringLiteral("S7"));
  b.c3 = QStringLiteral("10030");
  const Gravacao ga = grava(a), gb = grava(b);
  ASSERT_EQ(gb.resultado, Gravacao::Gravado) << gb.mensagem.toStdString();
  b.t[14] = QStringLiteral("CORREDOR");
  // The save goes in as a change of row gb, with what that save stored as its loaded state. Unit a
  // has the same order and serial number, so an update by those two alone would write CORREDOR
  // there as well.
  ASSERT_TRUE(grava(b, gb.gravada).atualizado);
  EXPECT_EQ(linha(gb.indice)["LOCALIZACAO"].text(), QStringLiteral("CORREDOR"));
  EXPECT_EQ(linha(ga.indice)["LOCALIZACAO"].text(), QString());
  EXPECT_EQ(linha(ga.indice)["CODIGO EXTINTOR"].text(), QStringLiteral("10025"));
}

TEST_F(Unidades, SealStatesOnLeavingTheSealBox) {
  workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 3, 1), true);
  // One seal for each state the check tells apart: free, used in another order, used in this one,
  // used without an order, damaged, and used and damaged. NAUNIDADE is free in the register but
  // will sit on a unit.
  selo(QStringLiteral("L"), false);
  selo(QStringLiteral("OUTRA"), true, QStringLiteral("9999924001"));
  selo(QStringLiteral("ESTA"), true, kOrdem);
  selo(QStringLiteral("SEMOS"), true);
  selo(QStringLiteral("DANO"), false, {}, true);
  selo(QStringLiteral("USADODANO"), true, {}, true);
  selo(QStringLiteral("NAUNIDADE"), false);
  Equipamento outra = unidade(QStringLiteral("P9"), QStringLiteral("S9"));
  outra.t[0] = QStringLiteral("5555524001");
  testsupport::clientenomeado(QStringLiteral("55555"));
  testworkshop::ordemnomeada(bnc4(), outra.t[0]);
  outra.t[10] = QStringLiteral("NAUNIDADE");
  outra.aprovado = false;  // the seal stays on the row without being marked
  ASSERT_EQ(grava(outra).resultado, Gravacao::Gravado);
  // A rejected unit is stored with an empty seal column, so the number is put into the row
  // directly. The register still shows NAUNIDADE unused, which leaves the unit's row as the only
  // place that tells its order, 5555524001.
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = 'NAUNIDADE'"));

  // avisos are told and the user goes on; recusa stops. A seal used without an order only warns,
  // and one used in this same order passes silently. USADODANO shows that the two add up: the
  // warning about its use comes, and then the refusal for damage.
  struct Caso {
    const char* selo;
    QStringList avisos;
    QString recusa;
  } casos[] = {
      {"", {}, {}},
      {"L", {}, {}},
      {"NENHUM", {}, QStringLiteral("Selo Não Esta Cadastrado no Sistema Impossivel Continuar!! ")},
      {"OUTRA", {}, QStringLiteral("Selo Já Registrado na O.S: 9999924001!")},
      {"ESTA", {}, {}},
      {"SEMOS", {QStringLiteral("Selo Já Usado!")}, {}},
      {"DANO", {}, QStringLiteral("Selo Já Lançado Como Danificado!")},
      {"USADODANO", {QStringLiteral("Selo Já Usado!")}, QStringLiteral("Selo Já Lançado Como Danificado!")},
      {"NAUNIDADE", {}, QStringLiteral("Selo Já Registrado na O.S: 5555524001!")},
  };
  for (const Caso& c : casos) {
    const workshop::ConferenciaSelo r =
        workshop::conferenciaselo(bnc6(), bnc4(), QString::fromLatin1(c.selo), kOrdem, QStringLiteral("S1"));
    EXPECT_EQ(r.avisos, c.avisos) << c.selo;
    EXPECT_EQ(r.recusa, c.recusa) << c.selo;
  }
  // Stock means unused and undamaged. Of the seven seals only L and NAUNIDADE are both; DANO is
  // unused but damaged and does not count.
  EXPECT_EQ(workshop::selosemestoque(bnc6()), 2);
}

// One good save and its traces in the register, then six saves that must be refused. Each case
// meets a different obstacle, and the counts at the end show that none of them stored a row or
// took the free seal A2.
TEST_F(Unidades, SealUseOnSaving) {
  workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 3, 1), true);
  selo(QStringLiteral("A1"), false);
  selo(QStringLiteral("A2"), false);
  selo(QStringLiteral("DANO"), true, kOrdem, true);
  selo(QStringLiteral("OUTRA"), true, QStringLiteral("9999924001"));
  selo(QStringLiteral("OUTROEQ"), true, {}, false, QStringLiteral("PX"));

  // The unit is a hose with measures and no capacity, so the seal's capacidade must stay null
  // instead of being filled with some number.
  Equipamento e = unidade(QStringLiteral("P1"));
  e.t[10] = QStringLiteral("A1");
  e.t[6] = QStringLiteral("MG");
  e.t[19] = QStringLiteral("15M");
  e.t[7].clear();
  Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado) << g.mensagem.toStdString();
  // The save reports the stock left behind it. A1 and A2 were the only unused seals, so after A1
  // is taken one remains.
  EXPECT_EQ(g.estoque, 1);
  db::RecordSet s = bnc6().query(QStringLiteral("SELECT * FROM selos WHERE [numero selo] = 'A1'"));
  EXPECT_TRUE(s["usado"].toBool());
  EXPECT_EQ(s["os"].text(), kOrdem);
  EXPECT_EQ(s["cliente"].text(), QStringLiteral("12345"));
  EXPECT_EQ(s["nomecliente"].text(), QStringLiteral("CLIENTE 12345"));
  EXPECT_EQ(s["equipamento"].text(), QStringLiteral("P1"));
  EXPECT_EQ(s["usuario"].text(), QStringLiteral("ANA"));
  EXPECT_EQ(s["data uso"].toDate(), QDate(2024, 3, 1));
  EXPECT_TRUE(s["capacidade"].isNull());
  EXPECT_EQ(grava(e).resultado, Gravacao::Gravado) << "the same unit saves again with its seal";

  // " A2" keeps its leading space and is not found, so the number is not trimmed. OUTROEQ names a
  // unit but no order and is still answered as taken by PX. In the last case the seal is free, but
  // 31 February is no date, and that alone refuses the save.
  struct Caso {
    const char* selo;
    const char* patrimonio;
    const char* datauso;
    QString mensagem;
  } casos[] = {
      {"A1", "P2", "01/03/2024",
       QStringLiteral("Sêlo já consta nesta Ordem de Serviço no equipamento P1 e não pode ser Lançado Novamente!!")},
      {" A2", "P2", "01/03/2024", QStringLiteral("Sêlo Não Consta no sistema não pode ser Lançado!!")},
      {"DANO", "P2", "01/03/2024", QStringLiteral("Sêlo já consta no sistema como danificado e Não pode ser Lançado!!")},
      {"OUTRA", "P2", "01/03/2024",
       QStringLiteral("Sêlo já consta no sistema como lançado em Outra O.S 9999924001 e não pode ser Lançado!!")},
      {"OUTROEQ", "P2", "01/03/2024",
       QStringLiteral("Sêlo já consta nesta Ordem de Serviço no equipamento PX e não pode ser Lançado Novamente!!")},
      {"A2", "P2", "31/02/2024", QStringLiteral("Entre a data de Utilização do Selo!!")},
  };
  for (const Caso& c : casos) {
    Equipamento u = unidade(QString::fromLatin1(c.patrimonio));
    u.t[10] = QString::fromLatin1(c.selo);
    u.t[17] = QString::fromLatin1(c.datauso);
    const Gravacao r = grava(u);
    EXPECT_EQ(r.resultado, Gravacao::Recusado) << c.selo;
    EXPECT_EQ(r.mensagem, c.mensagem) << c.selo;
  }
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")), 1);
  EXPECT_FALSE(bnc6().scalar(QStringLiteral("SELECT usado FROM selos WHERE [numero selo] = 'A2'")).toBool());
}

TEST_F(Unidades, RejectedUnitClearsItsSealAndPendingParts) {
  workshop::criaordemident(bnc4(), kOrdem, QDate(2024, 3, 1), true);
  // Two parts of this unit, pending P and written-off B, and then O under serial number S2. The
  // rejection must remove P only, so each of the others guards one condition: already written off,
  // or belonging to another unit.
  for (const bool baixado : {false, true})
    bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], BAIXADO) "
                                  "VALUES (?, '10025', 'S1', ?, ?)"),
                   {kOrdem, baixado ? QStringLiteral("B") : QStringLiteral("P"), baixado});
  bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], BAIXADO) "
                                "VALUES (?, '10025', 'S2', 'O', FALSE)"),
                 {kOrdem});
  Equipamento e = unidade(QStringLiteral("P1"));
  // X1 is not in the register at all. For a rejected unit the seal is emptied instead of checked,
  // so the save goes through where an approved unit would be refused.
  e.t[10] = QStringLiteral("X1");
  e.aprovado = false;
  const Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado) << g.mensagem.toStdString();
  EXPECT_TRUE(g.reprovado);
  EXPECT_EQ(linha(g.indice)["NUMERO DO SELO"].text(), QString());
  EXPECT_FALSE(linha(g.indice)["APROVADO"].toBool());
  const db::RecordSet pecas = bnc4().query(QStringLiteral("SELECT [CODIGO PECA] FROM PECAS ORDER BY [CODIGO PECA]"));
  ASSERT_EQ(pecas.count(), 2) << "the written-off part and the other unit's part stay";
  EXPECT_EQ(pecas.valueAt(0, 0).toString(), QStringLiteral("B"));
  EXPECT_EQ(pecas.valueAt(1, 0).toString(), QStringLiteral("O"));
}

TEST_F(Unidades, RejectedUnitHandsOrderServiceAndSerialToTheProcedure) {
  // The real procedures are taken out so that one with the same schema and name can record its
  // arguments. The test is about what the save passes and in which order, not about which parts
  // go.
  db::procedures().clear();
  std::vector<QStringList> chamadas;
  db::procedures().add(QStringLiteral("mestre3"), QStringLiteral("LIMPAR_PECAS_POR_EQUIPAMENTO"),
                       {{QStringLiteral("@a"), db::ColumnType::Text},
                        {QStringLiteral("@b"), db::ColumnType::Text},
                        {QStringLiteral("@c"), db::ColumnType::Text}},
                       [&](db::ProcedureCall& call) {
                         chamadas.push_back({db::toText(call.value(0)), db::toText(call.value(1)), db::toText(call.value(2))});
                       });
  Equipamento e = unidade(QStringLiteral("P1"), QStringLiteral("S5"));
  e.aprovado = false;
  ASSERT_EQ(grava(e).resultado, Gravacao::Gravado);
  // One call, with the order, the service code and the serial number in that order. The three are
  // plain texts, so two of them swapped would raise no error and simply match other parts.
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_EQ(chamadas[0], (QStringList{kOrdem, QStringLiteral("10025"), QStringLiteral("S5")}));
  e.aprovado = true;
  grava(e);
  EXPECT_EQ(chamadas.size(), 1u) << "an approved unit keeps its parts";
}

// Native SQL: a unique index on the order number makes a second unit's insert fail.
void unicoporordem(db::Database& d, db::Backend backend) {
  // The two backends name the schema in different places: PostgreSQL puts an index into the schema
  // of its table and wants that on the table, the other wants it on the index name.
  if (backend == db::Backend::Postgres)
    d.executeNative(QStringLiteral("CREATE UNIQUE INDEX so_um ON mestre3.\"nova hidro\" (\"ordem retirada\")"));
  else
    d.executeNative(QStringLiteral("CREATE UNIQUE INDEX mestre3.so_um ON \"nova hidro\" (\"ordem retirada\")"));
}

TEST_F(Unidades, AFailedWriteLeavesNoSealUsedAndNoRow) {
  selo(QStringLiteral("A1"), false);
  // The first unit goes in before the index exists. With one row for the order the index can be
  // built, and the next unit of the same order then passes the save's own checks and fails only
  // when its row is written.
  Equipamento primeiro = unidade(QStringLiteral("P1"));
  ASSERT_EQ(grava(primeiro).resultado, Gravacao::Gravado);
  unicoporordem(database(), backend());
  Equipamento e = unidade(QStringLiteral("P2"));
  e.t[10] = QStringLiteral("A1");
  const Gravacao g = grava(e);
  EXPECT_EQ(g.resultado, Gravacao::Erro);
  EXPECT_TRUE(g.mensagem.startsWith(QStringLiteral("erro "))) << g.mensagem.toStdString();
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")), 1);
  // By the time the insert fails the save may already have marked the seal. Finding it unused
  // shows that the seal and the unit's row are kept or dropped together.
  EXPECT_FALSE(bnc6().scalar(QStringLiteral("SELECT usado FROM selos WHERE [numero selo] = 'A1'")).toBool());
}

// A second station on the same database, with the keys the save uses.
struct Estacao {
  // Its own set over its own connection, so its transactions and locks stand apart from the
  // fixture's. Using the fixture's connection for both sides would give no conflict between them.
  db::ConnectionSet set;
  explicit Estacao(const testsupport::TestDatabase& d) {
    // The new connection is adopted first, and the three keys are then defined on their catalogs
    // and opened over it. The key names are those the save asks for, so either station can be
    // handed to gravaequipamento.
    set.adopt(d.connect());
    for (auto [k, c] : {std::pair{"BNC", "mestre1"}, {"BNC4", "mestre3"}, {"BNC6", "mestre5"}}) {
      set.define(QString::fromLatin1(k), QString::fromLatin1(c));
      set.open(QString::fromLatin1(k));
    }
  }
  workshop::ConexoesGravacao conexoes() {
    return {set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC4")), set.get(QStringLiteral("BNC6"))};
  }
};

TEST_F(Unidades, ALockHeldByAnotherStationGivesTheBlockedText) {
  selo(QStringLiteral("A1"), false);
  testworkshop::ordemnomeada(bnc4(), kOrdem);
  Estacao outra(testDatabase());
  db::Database& d = *outra.set.database();
  d.begin();
  // The update changes nothing, since the seal is already unused. It is there to hold a lock in a
  // transaction that stays open while the save below tries to take the same seal.
  outra.set.get(QStringLiteral("BNC6")).execute(QStringLiteral("UPDATE selos SET usado = FALSE WHERE [numero selo] = 'A1'"));
  Equipamento e = unidade(QStringLiteral("P1"));
  e.t[10] = QStringLiteral("A1");
  const Gravacao g = grava(e);
  // The lock is released only after the save has come back, so the save met it for its whole
  // length. The rollback comes before the checks, because the count below needs the database free.
  d.rollback();
  EXPECT_EQ(g.resultado, Gravacao::Erro);
  EXPECT_TRUE(g.mensagem.startsWith(QStringLiteral("Não foi possivel Salvar, Provavelmente Tem um Terminal Bloqueando")))
      << g.mensagem.toStdString();
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")), 0);
}

// Two threads save different units with the same free seal. Whatever the timing, one must get it
// and the other must be refused, and the register and the units must agree on the winner.
TEST_F(Unidades, TwoStationsRacingForOneSeal) {
  selo(QStringLiteral("A1"), false);
  testworkshop::ordemnomeada(bnc4(), kOrdem);
  std::atomic<int> gravados{0}, recusados{0}, erros{0};
  // Each thread opens its own station and builds its unit with equipamento, which touches no
  // connection. The order was written beforehand for the same reason: unidade would use the
  // fixture's connection from a second thread.
  auto estacao = [&](const QString& patrimonio) {
    Estacao est(testDatabase());
    // Only an error is tried again, up to three times, because it means the other station was in
    // the way. A save or a refusal is a final answer and ends the thread, so each station counts
    // at most once in gravados or recusados.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
      Equipamento e = equipamento(patrimonio);
      e.t[10] = QStringLiteral("A1");
      const Gravacao g = workshop::gravaequipamento(est.conexoes(), e, true, QStringLiteral("ANA"));
      if (g.resultado == Gravacao::Erro) {
        ++erros;  // the other station held the database: try again
        continue;
      }
      (g.resultado == Gravacao::Gravado ? gravados : recusados)++;
      return;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(estacao, QStringLiteral("PA"))), b(QThread::create(estacao, QStringLiteral("PB")));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(gravados.load(), 1);
  EXPECT_EQ(recusados.load(), 1);
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] = 'A1'")), 1);
  // Either thread may win, so the test does not expect PA or PB. It compares the unit the register
  // names with the one unit stored.
  const QString dono = db::toText(bnc6().scalar(QStringLiteral("SELECT equipamento FROM selos WHERE [numero selo] = 'A1'")));
  EXPECT_EQ(db::toText(bnc4().scalar(QStringLiteral("SELECT [NUMERO FABRICANTE] FROM [NOVA HIDRO]"))), dono);
}

// The same new unit saved by two stations: stored once, with the seal the
// first one put on it; the second station meets a conflict, and saving
// again on purpose writes its boxes over the row without emptying the
// seal it did not type.
TEST_F(Unidades, TwoStationsSavingOneNewUnitStoreItOnce) {
  const auto unidadesdo = [&](const QString& p) {
    return conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO FABRICANTE] = ?"), {p});
  };
  const auto selodo = [&](const QString& p) {
    return db::toText(bnc4().scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [NUMERO FABRICANTE] = ?"), {p}));
  };
  selo(QStringLiteral("A1"), false);
  Estacao outra(testDatabase());
  Equipamento primeira = unidade(QStringLiteral("P1"));
  primeira.t[10] = QStringLiteral("A1");
  ASSERT_EQ(grava(primeira).resultado, Gravacao::Gravado);
  Equipamento segunda = unidade(QStringLiteral("P1"));
  segunda.t[14] = QStringLiteral("CORREDOR");
  // The second station gives no loaded state, so it believes the unit is new. Finding P1 stored
  // with other contents, the save writes nothing and hands the present row back in conflito.
  const Gravacao g = workshop::gravaequipamento(outra.conexoes(), segunda, true, QStringLiteral("BIA"));
  ASSERT_TRUE(g.conflito);
  EXPECT_EQ(g.conflito->state, db::RowClaim::State::Changed);
  EXPECT_EQ(unidadesdo(QStringLiteral("P1")), 1);
  EXPECT_EQ(selodo(QStringLiteral("P1")), QStringLiteral("A1"));
  // The row just met becomes the loaded row, and blank boxes the loaded sheet. CORREDOR differs
  // from blank and is written; the seal box is blank on both sides, so it counts as untouched and
  // the row keeps A1.
  const Gravacao denovo = workshop::gravaequipamento(outra.conexoes(), segunda, true, QStringLiteral("BIA"),
                                                     workshop::UnidadeLida{g.conflito->current, Equipamento{}});
  ASSERT_EQ(denovo.resultado, Gravacao::Gravado) << denovo.mensagem.toStdString();
  EXPECT_FALSE(denovo.conflito);
  EXPECT_EQ(unidadesdo(QStringLiteral("P1")), 1);
  EXPECT_EQ(selodo(QStringLiteral("P1")), QStringLiteral("A1"));
  EXPECT_EQ(db::toText(bnc4().scalar(QStringLiteral("SELECT LOCALIZACAO FROM [NOVA HIDRO]"))), QStringLiteral("CORREDOR"));

  // At once on the server: the second save waits for the first one's
  // commit and then finds its unit.
  if (backend() != db::Backend::Postgres) return;
  selo(QStringLiteral("A2"), false);
  Estacao terceira(testDatabase());
  db::Database& d = *terceira.set.database();
  // The save runs inside this transaction, so its unit and seal stay uncommitted. The other
  // station cannot see the row yet and must wait instead of adding a second P2.
  d.begin();
  Equipamento p2 = unidade(QStringLiteral("P2"));
  p2.t[10] = QStringLiteral("A2");
  ASSERT_EQ(workshop::gravaequipamento(terceira.conexoes(), p2, true, QStringLiteral("ANA")).resultado, Gravacao::Gravado);
  std::optional<Gravacao> depois;
  {
    // esperabloqueio returns once the other save is seen waiting, and only then comes the commit,
    // which makes the overlap certain. The inner braces end the second station before depois is
    // read.
    testsupport::SegundaEstacao junto([&] {
      for (int tentativa = 0; tentativa < 3 && (!depois || depois->resultado == Gravacao::Erro); ++tentativa) {
        Equipamento e = equipamento(QStringLiteral("P2"));
        depois = workshop::gravaequipamento(outra.conexoes(), e, true, QStringLiteral("BIA"));
      }
    });
    junto.esperabloqueio(database());
    d.commit();
  }
  ASSERT_TRUE(depois);
  EXPECT_TRUE(depois->conflito) << depois->mensagem.toStdString();
  EXPECT_EQ(unidadesdo(QStringLiteral("P2")), 1);
  EXPECT_EQ(selodo(QStringLiteral("P2")), QStringLiteral("A2"));
}

// A new asset number typed in the unit list takes the unit's seal with
// it: the unit saves again with its seal.
TEST_F(Unidades, TheSealFollowsTheAssetNumberChangedInTheList) {
  selo(QStringLiteral("A1"), false);
  Equipamento e = unidade(QStringLiteral("P1"));
  e.t[10] = QStringLiteral("A1");
  const Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado);
  const db::RecordSet lista = workshop::unidadesdaordem(bnc4(), kOrdem);
  // The list changes one column of one row and passes the row as it was shown, so that a change
  // made meanwhile could be noticed. The seal register lies behind another connection, which is
  // why the call takes both.
  const workshop::AlteracaoUnidade a = workshop::alteraunidade(bnc4(), bnc6(), g.indice, QStringLiteral("Patrimonio"),
                                                               QStringLiteral("P9"), workshop::linhadalista(lista, 0));
  ASSERT_FALSE(a.recusa);
  ASSERT_FALSE(a.conflito);
  EXPECT_EQ(db::toText(bnc6().scalar(QStringLiteral("SELECT equipamento FROM selos WHERE [numero selo] = 'A1'"))),
            QStringLiteral("P9"));
  db::RecordSet r = linha(g.indice);
  Equipamento carregado = unidade(QStringLiteral("P9"));
  workshop::pegaiten(r, carregado);
  // A save that puts a seal on a unit needs a valid date of use, so t(17) is filled here. It goes
  // into the loaded boxes before the copy is made and is therefore no difference between the two.
  carregado.t[17] = QStringLiteral("01/03/2024");
  r.moveFirst();
  // The copy differs from the loaded boxes only in t(14). If the register still named P1, this
  // harmless change would be refused as a seal already used on another unit.
  Equipamento mudado = carregado;
  mudado.t[14] = QStringLiteral("CORREDOR");
  const Gravacao outra = grava(mudado, workshop::UnidadeLida{db::loadedRow(r), carregado});
  EXPECT_EQ(outra.resultado, Gravacao::Gravado) << outra.mensagem.toStdString();
}

// Keyed by code and serial number, the sheet changes a loaded unit's asset
// number in place: its own seal goes with it.
TEST_F(Unidades, TheSealFollowsTheAssetNumberChangedOnTheSheet) {
  selo(QStringLiteral("A1"), false);
  Equipamento e = unidade(QStringLiteral("P1"));
  e.porpatrimonio = false;
  e.t[10] = QStringLiteral("A1");
  const Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado);
  Equipamento mudado = e;
  mudado.t[2] = QStringLiteral("P9");
  const Gravacao denovo = grava(mudado, g.gravada);
  ASSERT_EQ(denovo.resultado, Gravacao::Gravado) << denovo.mensagem.toStdString();
  // The same INDICE shows that the row was changed in place. A second row would have left the seal
  // on P1 and been refused.
  EXPECT_EQ(denovo.indice, g.indice);
  EXPECT_EQ(db::toText(linha(g.indice)[QStringLiteral("NUMERO FABRICANTE")].variant()), QStringLiteral("P9"));
  EXPECT_EQ(db::toText(bnc6().scalar(QStringLiteral("SELECT equipamento FROM selos WHERE [numero selo] = 'A1'"))),
            QStringLiteral("P9"));

  // Keyed by asset number, another asset number is another unit: the seal
  // stays on the first.
  Equipamento outra = mudado;
  // The same boxes, now searched by asset number. P5 matches no stored unit, so this is a new one,
  // and A1 belongs to P9.
  outra.porpatrimonio = true;
  outra.t[2] = QStringLiteral("P5");
  const Gravacao recusada = grava(outra, denovo.gravada);
  EXPECT_EQ(recusada.resultado, Gravacao::Recusado);
  EXPECT_EQ(recusada.mensagem,
            QStringLiteral("Sêlo já consta nesta Ordem de Serviço no equipamento P9 e não pode ser Lançado Novamente!!"));
}

// The list's change of an asset number while another station saves the
// unit: the unit's save holds the seal and then the unit, the list takes
// them in that order too, so neither waits on the other crosswise and both
// go through.
TEST_F(Unidades, AnAssetNumberChangedDuringTheUnitsSaveWaitsItsTurnAtTheSeal) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  selo(QStringLiteral("A1"), false);
  Equipamento e = unidade(QStringLiteral("P1"));
  e.t[10] = QStringLiteral("A1");
  const Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado);
  const db::LoadedRow lida = workshop::linhadalista(workshop::unidadesdaordem(bnc4(), kOrdem), 0);
  Estacao outra(testDatabase());
  db::Database& d = *outra.set.database();
  d.begin();
  // Holds the seal's row as a unit's save would at its first step. The value stays TRUE, so only
  // the lock matters.
  outra.set.get(QStringLiteral("BNC6")).execute(QStringLiteral("UPDATE selos SET usado = TRUE WHERE [numero selo] = 'A1'"));
  std::optional<workshop::AlteracaoUnidade> a;
  {
    testsupport::SegundaEstacao lista([&] {
      // The list runs on another thread, where an exception could not reach the test. It is turned
      // into a refusal text, so a deadlock or a timeout shows up in the checks below.
      try {
        a = workshop::alteraunidade(bnc4(), bnc6(), g.indice, QStringLiteral("Patrimonio"), QStringLiteral("P9"), lida);
      } catch (const std::exception& x) {
        a = workshop::AlteracaoUnidade{QString::fromUtf8(x.what())};
      }
    });
    // The list is now waiting for the seal and must not hold the unit yet. That is what lets the
    // next update through; had it locked the unit first, each side would wait for what the other
    // holds.
    EXPECT_TRUE(lista.esperabloqueio(d));
    EXPECT_NO_THROW(outra.set.get(QStringLiteral("BNC4")).execute(
        QStringLiteral("UPDATE [NOVA HIDRO] SET LOCALIZACAO = 'CORREDOR' WHERE INDICE = ?"), {g.indice}));
    d.commit();
  }
  ASSERT_TRUE(a);
  // gtest builds the message only when the check fails, so recusa is read here only when it holds
  // a text.
  EXPECT_FALSE(a->recusa) << a->recusa->toStdString();
  EXPECT_FALSE(a->conflito);
  EXPECT_EQ(db::toText(bnc4().scalar(QStringLiteral("SELECT [NUMERO FABRICANTE] FROM [NOVA HIDRO]"))), QStringLiteral("P9"));
  EXPECT_EQ(db::toText(bnc6().scalar(QStringLiteral("SELECT equipamento FROM selos WHERE [numero selo] = 'A1'"))),
            QStringLiteral("P9"));
}

// A seal used on a unit stays in the register, the unit untouched, and a
// seal bought again is never put on a second unit while the first still
// carries it.
TEST_F(Unidades, AUsedSealStaysInTheRegisterAndOnOneUnitOnly) {
  // Both numbers are 1001, so the purchase brings in a single seal. It is called twice, the second
  // time after the register's row is gone.
  const auto compra = [&] {
    workshop::gravacompra(bnc6(), {QStringLiteral("NF1"), QDate(2024, 3, 1), QStringLiteral("1001"), QStringLiteral("1001")});
  };
  const auto unidadescom = [&] {
    return conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] = '1001'"));
  };
  compra();
  Equipamento p1 = unidade(QStringLiteral("P1"));
  p1.t[10] = QStringLiteral("1001");
  const Gravacao g1 = grava(p1);
  ASSERT_EQ(g1.resultado, Gravacao::Gravado);

  // Tried without a unit and with the index of the unit that carries the seal. Naming the unit
  // gives no right to delete a used seal either: both calls answer Usado with its order, and both
  // tables stay as they were.
  for (const std::optional<qint64> retirada : {std::optional<qint64>(), std::optional<qint64>(g1.indice)}) {
    const workshop::ExclusaoSelo e = workshop::excluiselo(bnc6(), bnc4(), QStringLiteral("1001"), retirada);
    EXPECT_EQ(e.resultado, workshop::ExclusaoSelo::Usado);
    EXPECT_EQ(e.os, p1.t[0]);
    EXPECT_EQ(conta(bnc6(), QStringLiteral("SELECT COUNT(*) FROM selos")), 1) << "nothing deleted";
    EXPECT_EQ(unidadescom(), 1) << "the unit keeps its seal";
  }

  // The register's row gone by another road, under its undo: the unit's
  // seal still counts.
  {
    db::Transaction tx(database());
    db::NamedUndo undo(database(), QStringLiteral("teste: outra via"));
    bnc6().execute(QStringLiteral("DELETE FROM selos"));
    tx.commit();
  }
  // The register now holds 1001 as a fresh, unused seal, and only P1's row still tells that it is
  // taken. The save has to look at the units too, or P3 would get the same number.
  compra();
  Equipamento p3 = unidade(QStringLiteral("P3"));
  p3.t[10] = QStringLiteral("1001");
  const Gravacao g3 = grava(p3);
  EXPECT_EQ(g3.resultado, Gravacao::Recusado);
  EXPECT_EQ(g3.mensagem,
            QStringLiteral("Sêlo já consta nesta Ordem de Serviço no equipamento P1 e não pode ser Lançado Novamente!!"));
  EXPECT_EQ(unidadescom(), 1);
  EXPECT_FALSE(bnc6().scalar(QStringLiteral("SELECT usado FROM selos")).toBool());
}

// The unit as the sheet loads it from its row: the boxes and the row read.
workshop::UnidadeLida carrega(const db::Connection& bnc4, qint64 indice, Equipamento& e) {
  // The caller's e is filled and a copy of it goes into the result. A test can then change e like
  // a user and pass the result as the loaded state, and only the boxes it changed will differ.
  db::RecordSet r = workshop::unidadepeloindice(bnc4, indice);
  workshop::pegaiten(r, e);
  r.moveFirst();
  return {db::loadedRow(r), e};
}

// The unit list gives the unit the sheet holds another asset number (on
// this station or another): the sheet's save of another box is a change of
// that unit, kept under its new number, with its seal, never a second
// unit; the asset number typed on the sheet too (its serial-number mode)
// is asked about.
TEST_F(Unidades, AnAssetNumberTheListChangedMeanwhileStaysAChangeOfTheLoadedUnit) {
  // selo says whether the unit carries seal 900, outraestacao who makes the list's change, and
  // porpatrimonio how the sheet finds its unit. The last case types Q9 on the sheet while the list
  // writes Z9, so both change the same column.
  struct Caso {
    const char* nome;
    bool selo, outraestacao, porpatrimonio;
    const char* patrimonionafolha;  // typed on the sheet as well; nullptr: left as loaded
  } casos[] = {
      {"this station, no seal", false, false, true, nullptr},   {"this station, with a seal", true, false, true, nullptr},
      {"another station, no seal", false, true, true, nullptr}, {"another station, with a seal", true, true, true, nullptr},
      {"serial mode, with a seal", true, true, false, nullptr}, {"typed on the sheet too", true, true, false, "Q9"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts with no units and a fresh seal. The checks count rows and read the seal's
    // unit, so leftovers of the case before would spoil them.
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    testsupport::esvazia(bnc6(), {QStringLiteral("selos")});
    selo(QStringLiteral("900"), false);
    Equipamento e = unidade(QStringLiteral("P9"));
    e.porpatrimonio = c.porpatrimonio;
    if (c.selo) e.t[10] = QStringLiteral("900");
    const Gravacao g = grava(e);
    ASSERT_EQ(g.resultado, Gravacao::Gravado) << g.mensagem.toStdString();
    Equipamento folha = e;
    const workshop::UnidadeLida lida = carrega(bnc4(), g.indice, folha);

    Estacao outra(testDatabase());
    const workshop::ConexoesGravacao lista = c.outraestacao ? outra.conexoes() : conexoes();
    const workshop::AlteracaoUnidade a =
        workshop::alteraunidade(lista.bnc4, lista.bnc6, g.indice, QStringLiteral("Patrimonio"), QStringLiteral("Z9"),
                                workshop::linhadalista(workshop::unidadesdaordem(lista.bnc4, kOrdem), 0));
    ASSERT_FALSE(a.recusa);
    ASSERT_FALSE(a.conflito);

    folha.t[14] = QStringLiteral("CORREDOR");
    // The sheet was loaded with P9, and the list has made it Z9 since. Left alone, the box equals
    // its loaded state and Z9 survives; typed over with Q9 it is a change of its own against the
    // list's.
    if (c.patrimonionafolha) folha.t[2] = QString::fromLatin1(c.patrimonionafolha);
    const Gravacao s = grava(folha, lida);
    EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")), 1);
    EXPECT_EQ(db::toText(linha(g.indice)["NUMERO FABRICANTE"].variant()), QStringLiteral("Z9"));
    if (c.selo) {
      EXPECT_EQ(db::toText(linha(g.indice)["NUMERO DO SELO"].variant()), QStringLiteral("900"));
      EXPECT_EQ(db::toText(bnc6().scalar(QStringLiteral("SELECT equipamento FROM selos WHERE [numero selo] = '900'"))),
                QStringLiteral("Z9"));
    }
    if (c.patrimonionafolha) {
      // The conflict names the column both sides changed and holds back the whole save:
      // LOCALIZACAO stays empty although nobody else touched it, and the asset number stays Z9.
      ASSERT_TRUE(s.conflito);
      EXPECT_EQ(s.conflito->state, db::RowClaim::State::Changed);
      EXPECT_TRUE(s.conflito->columns.contains(QStringLiteral("NUMERO FABRICANTE"), Qt::CaseInsensitive));
      EXPECT_EQ(db::toText(linha(g.indice)["LOCALIZACAO"].variant()), QString());
      continue;
    }
    ASSERT_EQ(s.resultado, Gravacao::Gravado) << s.mensagem.toStdString();
    EXPECT_FALSE(s.conflito);
    EXPECT_EQ(s.indice, g.indice);
    EXPECT_EQ(db::toText(linha(g.indice)["LOCALIZACAO"].variant()), QStringLiteral("CORREDOR"));
  }
}

// A seal taken back ("Recuperar Sêlo") while the unit's sheet is open, by
// this station or another: the sheet's later save of another box, its seal
// box still showing the seal, leaves the seal off the unit and in stock,
// asks nothing, and the seal goes on another unit afterwards. The same
// with the save and the recovery at once, either one held open.
TEST_F(Unidades, ASealTakenBackWhileTheSheetIsOpenStaysOffTheUnitAndInStock) {
  const auto emestoque = [&] {
    return !bnc6().scalar(QStringLiteral("SELECT usado FROM selos WHERE [numero selo] = '900'")).toBool();
  };
  const auto seloem = [&](qint64 indice) { return db::toText(linha(indice)["NUMERO DO SELO"].variant()); };
  // The order of the names is used below: from RecuperacaoSegura on, the two steps overlap with
  // one transaction held open, which is run only on PostgreSQL. RecuperacaoSegura holds the
  // recovery open and GravacaoSegura the save.
  enum Como { EstaEstacao, OutraEstacao, RecuperacaoSegura, GravacaoSegura };
  for (const Como como : {EstaEstacao, OutraEstacao, RecuperacaoSegura, GravacaoSegura}) {
    SCOPED_TRACE(int(como));
    if (como >= RecuperacaoSegura && backend() != db::Backend::Postgres) continue;
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    testsupport::esvazia(bnc6(), {QStringLiteral("selos")});
    selo(QStringLiteral("900"), false);
    Equipamento e = unidade(QStringLiteral("P1"));
    e.t[10] = QStringLiteral("900");
    const Gravacao g = grava(e);
    ASSERT_EQ(g.resultado, Gravacao::Gravado) << g.mensagem.toStdString();
    Equipamento folha = e;
    const workshop::UnidadeLida lida = carrega(bnc4(), g.indice, folha);
    folha.t[17] = QStringLiteral("01/03/2024");
    folha.t[14] = QStringLiteral("CORREDOR");

    Estacao outra(testDatabase());
    const auto recupera = [&](const workshop::ConexoesGravacao& c) {
      return workshop::recuperaselo(c.bnc6, c.bnc4, QStringLiteral("900"), QStringLiteral("RUI"));
    };
    std::optional<Gravacao> s;
    if (como == EstaEstacao || como == OutraEstacao) {
      ASSERT_EQ(recupera(como == EstaEstacao ? conexoes() : outra.conexoes()), workshop::Recuperacao::Recuperada);
      s = grava(folha, lida);
    } else {
      db::Database& d = *outra.set.database();
      // Keeps the other station's work uncommitted until segura.commit(), so that whatever the
      // first station does to the same seal has to wait for it.
      db::Transaction segura(d);
      std::optional<workshop::Recuperacao> r;
      if (como == RecuperacaoSegura) {
        // The recovery is done but not committed when the sheet is saved. The save waits and
        // afterwards finds the seal gone; its seal box is unchanged since loading and so must not
        // put 900 back.
        ASSERT_EQ(recupera(outra.conexoes()), workshop::Recuperacao::Recuperada);
        testsupport::SegundaEstacao junto([&] { s = grava(folha, lida); });
        EXPECT_TRUE(junto.esperabloqueio(d));
        segura.commit();
      } else {
        // The other way round: the save goes first and still has the seal, and the recovery waits
        // for it. After the commit the recovery takes the seal off the unit as saved, so the end
        // is the same.
        s = workshop::gravaequipamento(outra.conexoes(), folha, true, QStringLiteral("BIA"), lida);
        testsupport::SegundaEstacao junto([&] { r = recupera(conexoes()); });
        EXPECT_TRUE(junto.esperabloqueio(d));
        segura.commit();
        // r is set on the other thread, so that thread has to finish before r is read in the same
        // block.
        junto.termina();
        EXPECT_EQ(r, workshop::Recuperacao::Recuperada);
      }
    }
    ASSERT_TRUE(s);
    ASSERT_EQ(s->resultado, Gravacao::Gravado) << s->mensagem.toStdString();
    EXPECT_FALSE(s->conflito);
    EXPECT_EQ(db::toText(linha(g.indice)["LOCALIZACAO"].variant()), QStringLiteral("CORREDOR"));
    EXPECT_EQ(seloem(g.indice), QString());
    EXPECT_TRUE(emestoque());

    // The proof that the seal is really free: a second unit takes it. If the first unit's row or
    // the register still tied 900 to P1, this save would be refused.
    Equipamento p2 = unidade(QStringLiteral("P2"), QStringLiteral("S2"));
    p2.t[10] = QStringLiteral("900");
    const Gravacao g2 = grava(p2);
    ASSERT_EQ(g2.resultado, Gravacao::Gravado) << g2.mensagem.toStdString();
    EXPECT_EQ(seloem(g2.indice), QStringLiteral("900"));
    EXPECT_EQ(db::toText(bnc6().scalar(QStringLiteral("SELECT equipamento FROM selos WHERE [numero selo] = '900'"))),
              QStringLiteral("P2"));
  }
}

// A unit deleted from the order gives back the seal its save took: the
// register no longer names a unit that is gone, and the seal is in stock
// for the next unit. A seal the register gives another unit stays as it is.
TEST_F(Unidades, ADeletedUnitGivesItsSealBackToStock) {
  selo(QStringLiteral("900"), false);
  selo(QStringLiteral("901"), false);
  Equipamento p1 = unidade(QStringLiteral("P1"));
  p1.t[10] = QStringLiteral("900");
  const Gravacao g1 = grava(p1);
  ASSERT_EQ(g1.resultado, Gravacao::Gravado) << g1.mensagem.toStdString();
  Equipamento p3 = unidade(QStringLiteral("P3"), QStringLiteral("S3"));
  const Gravacao g3 = grava(p3);
  ASSERT_EQ(g3.resultado, Gravacao::Gravado);
  // P3's column names seal 901, which the register gives to P5.
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = '901' WHERE INDICE = ?"), {g3.indice});
  // Now the two tables disagree on 901: P3's row has it, but the register gives it to P5. With 900
  // used by P1 there is no seal in stock, so the count after the deletions shows exactly what came
  // back.
  bnc6().execute(QStringLiteral("UPDATE selos SET usado = TRUE, os = ?, equipamento = 'P5' WHERE [numero selo] = '901'"),
                 {kOrdem});
  ASSERT_EQ(workshop::selosemestoque(bnc6()), 0);

  EXPECT_TRUE(workshop::excluiunidade(bnc(), bnc4(), bnc6(), g1.indice, QStringLiteral("RUI")));
  EXPECT_FALSE(workshop::excluiunidade(bnc(), bnc4(), bnc6(), g1.indice, QStringLiteral("RUI"))) << "gone already";
  // P3 is deleted although its column names 901, but the seal is P5's in the register and must not
  // be freed. The stock therefore rises to 1 and not to 2.
  EXPECT_TRUE(workshop::excluiunidade(bnc(), bnc4(), bnc6(), g3.indice, QStringLiteral("RUI")));
  EXPECT_EQ(workshop::selosemestoque(bnc6()), 1);
  const db::RecordSet s = bnc6().query(QStringLiteral("SELECT os, equipamento, usuario FROM selos WHERE [numero selo] = '900'"));
  // The order and the unit are emptied and the user who deleted is kept, so the three joined
  // fields read as two empty ones and RUI.
  EXPECT_EQ(s[0].text() + u'|' + s[1].text() + u'|' + s[2].text(), QStringLiteral("||RUI"));
  EXPECT_EQ(db::toText(bnc6().scalar(QStringLiteral("SELECT equipamento FROM selos WHERE [numero selo] = '901'"))),
            QStringLiteral("P5"));
  // Seal 900 left its used state under the deletion's undo; 901 was kept.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre5"), QStringLiteral("selos"),
                                   QStringLiteral("exclusão da unidade do selo")),
            1);

  Equipamento p2 = unidade(QStringLiteral("P2"), QStringLiteral("S2"));
  p2.t[10] = QStringLiteral("900");
  const Gravacao g2 = grava(p2);
  EXPECT_EQ(g2.resultado, Gravacao::Gravado) << g2.mensagem.toStdString();
}

// ---- A unit's parts and their stock ------------------------------------------

// A unit with a written-off part: the product 00101 held 10 in batch L1,
// and the part took 2 under the unit's serial number.
class PecasDaUnidade : public Unidades {
 protected:
  // The base SetUp comes first because these tables and rows are added to its database. The
  // product and its batch both start at 10, so every write-off and return can be followed in the
  // total and in the batch.
  void SetUp() override {
    Unidades::SetUp();
    testsupport::installProgramTables({{"mestre1", "MATERIAIS"},
                                       {"mestre1", "LOTES DE MATERIAIS"},
                                       {"mestre1", "MOVIMENTO ESTOQUE"},
                                       {"mestre1", "MINIMO"},
                                       {"mestre4", "TESTE DE MANGUEIRA"}});
    testsupport::umproduto(QStringLiteral("00101"), QStringLiteral("VALVULA"),
                           [](registers::FichaProduto& p) { p.quantidade = QStringLiteral("10"); });
    bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, QUANTIDADE, [DATA LANCAMENTO]) "
                                 "VALUES ('00101', 'L1', 10, ?)"),
                  {QDateTime(QDate(2024, 1, 2), QTime())});
  }
  // Puts a part on a unit and takes it out of stock at once, through the program's own function,
  // so that a movement names the write-off. peca is the unit's part and baixa the stock side; both
  // must carry the same product, batch and quantity, or a later return would not add up.
  workshop::GravacaoPeca peca(const QString& serie, double q) {
    workshop::EntradaPeca e;
    e.peca.ordem = kOrdem;
    e.peca.servico = QStringLiteral("10025");
    e.peca.cilindro = serie;
    e.peca.produto = QStringLiteral("00101");
    e.peca.nome = QStringLiteral("VALVULA");
    e.peca.lote = QStringLiteral("L1");
    e.peca.data = QDate(2024, 3, 1);
    e.peca.cliente = kOrdem.left(5);
    e.peca.quantidade = q;
    e.baixa.produto = e.peca.produto;
    e.baixa.lote = e.peca.lote;
    e.baixa.quantidade = q;
    e.baixa.ordem = kOrdem;
    e.baixa.data = QStringLiteral("01/03/2024");
    e.baixa.cliente = e.peca.cliente;
    e.imediata = true;
    return workshop::gravapeca(bnc(), bnc4(), key(QStringLiteral("BNC5")), e);
  }
  double estoque() {
    return db::toDouble(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = '00101'")));
  }
  double lotel1() { return db::toDouble(bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'"))); }
  int pecas(const QString& serie) {
    return conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM PECAS WHERE CILINDRO = ?"), {serie});
  }
  // The unit as the sheet loads it again, and saved rejected.
  Gravacao reprova(qint64 indice, const QString& serie) {
    db::RecordSet r = linha(indice);
    Equipamento carregado = unidade(QStringLiteral("P1"), serie);
    workshop::pegaiten(r, carregado);
    carregado.t[17] = QStringLiteral("01/03/2024");
    r.moveFirst();
    // Only the approval differs between the loaded boxes and the saved ones, so whatever happens
    // to the parts comes from the rejection and not from another change.
    Equipamento reprovada = carregado;
    reprovada.aprovado = false;
    return grava(reprovada, workshop::UnidadeLida{db::loadedRow(r), carregado});
  }
};

// The serial number corrected in the unit list takes the unit's parts with
// it: saved rejected, the unit gives its valve back (10), and no part stays
// under a serial number no unit has.
TEST_F(PecasDaUnidade, ASerialCorrectedInTheListThenSavedRejectedGivesThePartBack) {
  Equipamento e = unidade(QStringLiteral("P1"), QStringLiteral("S1"));
  const Gravacao g = grava(e);
  ASSERT_EQ(g.resultado, Gravacao::Gravado) << g.mensagem.toStdString();
  ASSERT_EQ(peca(QStringLiteral("S1"), 2).acao, workshop::GravacaoPeca::Nova);
  ASSERT_DOUBLE_EQ(estoque(), 8);
  // Parts are tied to a unit by serial number. If the list changed only the unit, the valve would
  // stay under S1, and the rejection, which looks under S2, would give nothing back.
  const workshop::AlteracaoUnidade a = workshop::alteraunidade(bnc4(), bnc6(), g.indice, QStringLiteral("Cilindro"), QStringLiteral("S2"),
                                                               workshop::linhadalista(workshop::unidadesdaordem(bnc4(), kOrdem), 0));
  ASSERT_FALSE(a.recusa) << a.recusa->toStdString();
  ASSERT_FALSE(a.conflito);
  EXPECT_EQ(pecas(QStringLiteral("S1")), 0);
  EXPECT_EQ(pecas(QStringLiteral("S2")), 1);

  const Gravacao s = reprova(g.indice, QStringLiteral("S2"));
  ASSERT_EQ(s.resultado, Gravacao::Gravado) << s.mensagem.toStdString();
  EXPECT_TRUE(s.reprovado);
  EXPECT_DOUBLE_EQ(estoque(), 10);
  EXPECT_DOUBLE_EQ(lotel1(), 10);
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM PECAS")), 0);
  // e is the movement that returns and s the write-off it points to through devolve. One such
  // pair, with 2 returned and devolvido equal to the quantity of s, shows a full return made once,
  // which the stock figure of 10 alone would not show.
  EXPECT_EQ(conta(bnc(), QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE] e JOIN [MOVIMENTO ESTOQUE] s ON e.devolve = s.id "
                                        "WHERE s.devolvido = s.QUANTIDADE AND e.QUANTIDADE = 2")),
            1)
      << "given back through its write-off, once";
}

// A unit deleted gives its parts back through their write-offs, once. A
// part an earlier version wrote off that no movement names keeps its unit
// and its parts (the deletion and the rejected save are refused, and say
// which part); nothing is given back.
TEST_F(PecasDaUnidade, ADeletedUnitGivesItsPartsBackAndOneWhosePartNoMovementHoldsIsKept) {
  Equipamento p1 = unidade(QStringLiteral("P1"), QStringLiteral("S1"));
  const Gravacao g1 = grava(p1);
  ASSERT_EQ(g1.resultado, Gravacao::Gravado);
  // Three of the ten are taken, leaving 7. Deleting the unit must bring both the total and the
  // batch back to 10, and the second deletion finds no unit and leaves them there.
  ASSERT_EQ(peca(QStringLiteral("S1"), 3).acao, workshop::GravacaoPeca::Nova);
  ASSERT_DOUBLE_EQ(estoque(), 7);
  EXPECT_TRUE(workshop::excluiunidade(bnc(), bnc4(), bnc6(), g1.indice, QStringLiteral("RUI")));
  EXPECT_DOUBLE_EQ(estoque(), 10);
  EXPECT_DOUBLE_EQ(lotel1(), 10);
  EXPECT_EQ(pecas(QStringLiteral("S1")), 0);
  EXPECT_EQ(workshop::excluiunidade(bnc(), bnc4(), bnc6(), g1.indice, QStringLiteral("RUI")).resultado,
            workshop::ExclusaoUnidade::NaoEncontrada);
  EXPECT_DOUBLE_EQ(estoque(), 10) << "nothing given back twice";

  Equipamento p2 = unidade(QStringLiteral("P2"), QStringLiteral("S2"));
  const Gravacao g2 = grava(p2);
  ASSERT_EQ(g2.resultado, Gravacao::Gravado);
  // This part has a movement and takes the stock from 10 to 9. The one inserted next as a bare row
  // has none and leaves the stock at 9, so the unit ends up with one part that could be returned
  // and one that could not.
  ASSERT_EQ(peca(QStringLiteral("S2"), 1).acao, workshop::GravacaoPeca::Nova);
  // As the earlier version stored it: written off, no movement naming it.
  bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], LOTE, QUANTIDADE, "
                                "BAIXADO) VALUES (?, '10025', 'S2', '00101', 'L1', 2, TRUE)"),
                 {kOrdem});
  ASSERT_DOUBLE_EQ(estoque(), 9);
  // One part without a movement is enough to stop the deletion as a whole. The good part is not
  // returned either: the stock stays 9 and both parts stay, so the unit is never left half undone.
  const workshop::ExclusaoUnidade x = workshop::excluiunidade(bnc(), bnc4(), bnc6(), g2.indice, QStringLiteral("RUI"));
  ASSERT_EQ(x.resultado, workshop::ExclusaoUnidade::PecaSemMovimento);
  EXPECT_EQ(workshop::textosemmovimento(*x.peca),
            QStringLiteral("A peça 00101 (lote L1) do cilindro S2 saiu do estoque sem um movimento que a devolva: nada foi "
                           "devolvido nem excluído."));
  const Gravacao s = reprova(g2.indice, QStringLiteral("S2"));
  EXPECT_NE(s.resultado, Gravacao::Gravado);
  EXPECT_EQ(s.mensagem, workshop::textosemmovimento(*x.peca));
  EXPECT_EQ(conta(bnc4(), QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE INDICE = ?"), {g2.indice}), 1);
  EXPECT_EQ(pecas(QStringLiteral("S2")), 2);
  EXPECT_DOUBLE_EQ(estoque(), 9);
}

// The same asset number in three orders, two of client 12345 and one of client 99999. A prefill
// for a new order must take the latest unit of its own client; a load must show exactly the order
// asked for.
TEST_F(Unidades, LoadShowsTheRowAndPrefillTakesTheLatest) {
  for (const char* ordem : {"1234523001", "1234523002", "9999923003"}) testworkshop::ordemnomeada(bnc4(), QString::fromLatin1(ordem));
  Equipamento antigo = unidade(QStringLiteral("P1"));
  antigo.t[0] = QStringLiteral("1234523001");
  antigo.t[14] = QStringLiteral("ANTIGO");
  antigo.fabricante = QStringLiteral("KIDDE");
  grava(antigo);
  Equipamento recente = unidade(QStringLiteral("P1"));
  recente.t[0] = QStringLiteral("1234523002");
  recente.t[14] = QStringLiteral("RECENTE");
  recente.t[3] = QString();
  recente.t[10] = QString();
  recente.ch[10] = 1;
  grava(recente);
  Equipamento outrocliente = unidade(QStringLiteral("P1"));
  outrocliente.t[0] = QStringLiteral("9999923003");
  outrocliente.t[14] = QStringLiteral("OUTRO");
  // Stored last and with the highest order number, but for another client. If the prefill looked
  // at the asset number alone, OUTRO would come back instead of RECENTE.
  grava(outrocliente);

  Equipamento novo;
  novo.t[0] = kOrdem;
  novo.t[2] = QStringLiteral("P1");
  novo.t[3] = QStringLiteral("KEPT");
  ASSERT_TRUE(workshop::procuraultimo(bnc4(), novo));
  EXPECT_EQ(novo.t[14], QStringLiteral("RECENTE"));
  EXPECT_EQ(novo.t[3], QString()) << "a null column empties a kept value";
  // Seven characters are a month and year such as 03/2024. The exact date depends on the day of
  // the run, because the older order has no exit date, so only the form is checked.
  EXPECT_EQ(novo.t[4].size(), 7) << "TESTE true: the last test is the old exit month";
  EXPECT_EQ(novo.t[0], kOrdem);
  // No unit P7 exists. The prefill must answer false and leave the boxes alone, so that what the
  // user has already typed is not lost.
  Equipamento nada;
  nada.t[0] = kOrdem;
  nada.t[2] = QStringLiteral("P7");
  nada.t[14] = QStringLiteral("FICA");
  EXPECT_FALSE(workshop::procuraultimo(bnc4(), nada));
  EXPECT_EQ(nada.t[14], QStringLiteral("FICA"));

  db::RecordSet rs = workshop::unidadespatrimonio(bnc4(), QStringLiteral("1234523001"), QStringLiteral("P1"));
  ASSERT_EQ(rs.count(), 1);
  Equipamento mostrado;
  // The sheet still holds values of a unit shown before. Loading must overwrite them even where
  // the row has nothing: t(9) becomes empty and ch(21) unticked, or the old unit's data would pass
  // into this one.
  mostrado.t[9] = QStringLiteral("ANTERIOR");
  mostrado.ch[21] = 1;
  workshop::pegaiten(rs, mostrado);
  EXPECT_EQ(mostrado.t[14], QStringLiteral("ANTIGO"));
  EXPECT_EQ(mostrado.fabricante, QStringLiteral("KIDDE"));
  EXPECT_EQ(mostrado.t[9], QString());
  EXPECT_EQ(mostrado.ch[21], 0);
  EXPECT_EQ(mostrado.ch[9], 1);
  EXPECT_TRUE(mostrado.aprovado);
  EXPECT_EQ(mostrado.t[7], QStringLiteral("6"));

  // Columns missing from the row: truth values load unticked, texts stay.
  db::RecordSet parcial = bnc4().query(QStringLiteral("SELECT [NUMERO NO CLIENTE], TIPO FROM [NOVA HIDRO] LIMIT 1"));
  // The query returns two columns only. A missing truth value cannot be told from an unticked box
  // and is cleared, while a missing text leaves FICA alone; the column that is there still fills
  // t11.
  Equipamento p;
  p.t[14] = QStringLiteral("FICA");
  p.ch[0] = 1;
  workshop::pegaiten(parcial, p);
  EXPECT_EQ(p.ch[0], 0);
  EXPECT_EQ(p.t11, QStringLiteral("S1"));
}

TEST_F(Unidades, UnitListHasItsColumnsInOrder) {
  Equipamento a = unidade(QStringLiteral("P1"));
  Equipamento b = unidade(QStringLiteral("P2"));
  grava(a);
  grava(b);
  db::RecordSet rs = workshop::unidadesdaordem(bnc4(), kOrdem);
  ASSERT_EQ(rs.count(), 2);
  // The number and the order of the columns are part of the list's contract, so adding a column to
  // the query means changing this figure. The name is compared in lower case, so differences in
  // letter case do not matter.
  EXPECT_EQ(rs.fieldCount(), 83);
  EXPECT_EQ(rs.fieldName(1).toLower(), QStringLiteral("patrimonio"));
  EXPECT_EQ(rs["Patrimonio"].text(), QStringLiteral("P1"));
  rs.moveNext();
  EXPECT_EQ(rs["Patrimonio"].text(), QStringLiteral("P2"));
}

}  // namespace

namespace {

// Runs the presets on box sets written out before and after. What is ticked among ch(8), ch(9) and
// ch(10), first level, recharge and test, decides the other inspections; boxes ticked earlier are
// cleared where the level does not call for them.
TEST(Checklist, TheLevelBoxesSetTheInspections) {
  using Caixas = std::array<int, 27>;
  // Builds a full set of 27 boxes from the numbers of the ticked ones, so a case says just what is
  // ticked and every other box is compared as 0.
  const auto com = [](std::initializer_list<int> marcadas) {
    Caixas c{};
    for (int i : marcadas) c[size_t(i)] = 1;
    return c;
  };
  // Box 18 survives a recharge alone but falls once first level is ticked too. A test ticks box 5
  // for PQS and for AP2 but not for ap, so the type is matched whole and not by its beginning.
  // zeracarga holds where neither recharge nor test is ticked. Boxes 14 to 17 pass through
  // unchanged.
  struct Caso {
    const char* nome;
    Caixas antes;
    const char* tipo;
    Caixas depois;
    bool zeracarga;
  } casos[] = {
      {"nothing", com({0, 1, 7, 13, 18}), "AG", com({}), true},
      {"first level alone", com({8, 0, 7}), "AG", com({8}), true},
      {"recharge keeps the valve tests", com({9, 18, 3}), "AG", com({9, 0, 1, 2, 7, 13, 18}), false},
      {"recharge with first level", com({8, 9, 18}), "AG", com({8, 9, 0, 1, 2, 7, 13}), false},
      {"test on ap", com({10, 8, 20}), "ap", com({10, 0, 1, 2, 3, 4, 6, 7, 11, 12, 13}), false},
      {"test on PQS", com({10}), "PQS", com({10, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13}), false},
      {"test on AP2", com({10}), "AP2", com({10, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13}), false},
      {"untouched boxes", com({9, 14, 15, 16, 17}), "AG", com({9, 0, 1, 2, 7, 13, 14, 15, 16, 17}), false},
  };
  for (const Caso& c : casos) {
    Caixas ch = c.antes;
    // The charge starts at 6 in each case, so both results can be told apart: 0 when the unit gets
    // no recharge or test, and 6 left as it was otherwise.
    QString m4 = QStringLiteral("6");
    workshop::presetsinspecao(ch, QString::fromLatin1(c.tipo), m4);
    EXPECT_EQ(ch, c.depois) << c.nome;
    EXPECT_EQ(m4, c.zeracarga ? QStringLiteral("0") : QStringLiteral("6")) << c.nome;
    // The result is fed in again. The presets may run each time a box is clicked, so a set they
    // have made must be one they leave alone; otherwise the ticks would drift from click to click.
    Caixas denovo = ch;
    workshop::presetsinspecao(denovo, QString::fromLatin1(c.tipo), m4);
    EXPECT_EQ(denovo, ch) << c.nome << ": running it twice";
  }
}

}  // namespace
