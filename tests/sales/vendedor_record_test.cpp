// The salesman record: the places the register reads by position, the
// numbering of new salesmen, the save, the copy in mestre4, the deletion
// checks, the addresses, the periods of the lists, the sent-quote panel,
// the documents and the per-product rates.

#include <QDir>
#include <atomic>
#include <thread>

#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "registers/client_record.h"
#include "sales/produto_vendedor_record.h"
#include "support/business_rows.h"
#include "support/refused_writes.h"
#include "vendedores_fixture.h"

namespace testvendedores {
namespace {

using Registro = Vendedores;

// Every flag set, for the calls whose subject is something other than permission. The opposite end
// is a default security::Direitos{}, which the save answers with recusada.
const security::Direitos kTodos{true, true, true, true, true};

TEST_F(Registro, ColumnsStandAtTheirPlaces) {
  // No salesman is stored yet and none is needed: SELECT * brings the columns in the table's own
  // order, and that order is what the position checks look at.
  const db::RecordSet v = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM VENDEDOR"));
  ASSERT_EQ(v.fieldCount(), 22);
  // The two blanks in "COMISSAO  VENDAS" belong to the column's name. Both sides are lowered
  // before the comparison, so only the case is forgiven, never the spacing.
  const std::pair<int, const char*> lugares[] = {{0, "CODIGO DO VENDEDOR"},
                                                 {13, "COMISSAO  VENDAS"},
                                                 {16, "INTERNO"},
                                                 {17, "COMISSAO DE NOVOS"},
                                                 {19, "SUB SERVICOS"},
                                                 {20, "Email"},
                                                 {21, "web"}};
  for (const auto& [i, nome] : lugares) EXPECT_EQ(v.fieldName(i).toLower(), QString::fromUtf8(nome).toLower()) << i;
  const db::RecordSet copia = key(QStringLiteral("BNC5")).query(QStringLiteral("SELECT * FROM VENDEDOR"));
  // The copy is compared on places 0 to 20 only. Place 21, web, stays out of this loop; the copy
  // test further down looks at that column by name.
  for (int i = 0; i < 21; ++i) EXPECT_EQ(copia.fieldName(i).toLower(), v.fieldName(i).toLower()) << i;
  const db::RecordSet p = key(QStringLiteral("BNC5")).query(QStringLiteral("SELECT * FROM [produto vendedor]"));
  const char* const colunas[] = {"vendedor", "produto", "descricao", "comissao", "sub comissao", "comistroca", "sub comistroca"};
  ASSERT_EQ(p.fieldCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p.fieldName(i).toLower(), QString::fromLatin1(colunas[i])) << i;
}

// New codes come from the highest five-digit code, letters and other
// widths passed over; a typed number takes the mask.
TEST_F(Registro, CodesFollowTheHighestFiveDigitCode) {
  // guardados are the codes already in the table, digitado is what the user types and esperado is
  // the code the save must answer.
  struct Caso {
    QStringList guardados;
    const char* digitado;
    const char* esperado;
  };
  // In the second case 0009A and ABCDE hold letters and 123 is too short, so 00016 is the highest
  // code that counts and the next is 00017. A typed code skips the numbering: 16 is padded to
  // 00016 and 7 to 00007, while X1 is no number and stays as typed.
  const Caso casos[] = {{{}, "", "00001"},
                        {{"00016", "0009A", "ABCDE", "123"}, "", "00017"},
                        {{"00016"}, "16", "00016"},
                        {{}, "7", "00007"},
                        {{}, "X1", "X1"}};
  for (const Caso& c : casos) {
    // Each case starts from an empty table. All of them save under the name NOVO, so a row left by
    // the case before would turn the count of 1 below into 2.
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM VENDEDOR"));
    // Codes as older registers kept them, not all of five digits.
    for (const QString& g : c.guardados)
      key(QStringLiteral("BNC"))
          .execute(QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES (?, 'OUTRO')"), {g});
    // The helper returns the code the save answered with; the count after it shows that exactly
    // one row was really stored under that name.
    EXPECT_EQ(vendedor(QString::fromLatin1(c.digitado), QStringLiteral("NOVO")), QString::fromLatin1(c.esperado)) << c.digitado;
    EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM VENDEDOR WHERE VENDEDOR = 'NOVO'")), 1) << c.digitado;
  }

  // Past the last five-digit code nothing is numbered or overwritten.
  testsupport::umvendedor(QStringLiteral("99999"), QStringLiteral("ULTIMO"));
  db::RecordSet rs;
  sales::FichaVendedor v;
  v.nome = QStringLiteral("DEMAIS");
  // v.codigo is left empty, so the save has to find a number itself, and after 99999 there is none
  // left with five digits. The answer comes back as a flag in the result, not as an exception.
  const sales::GravacaoVendedor g = sales::gravavendedor(key(QStringLiteral("BNC")), rs, v, kTodos);
  EXPECT_TRUE(g.esgotada);
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM VENDEDOR WHERE VENDEDOR = 'DEMAIS'")), 0);
  // A save that gives up must also close its transaction, or the next statement on this connection
  // would run inside it.
  EXPECT_FALSE(database().inTransaction());
}

// Two stations, each on a physical connection of its own, saving new
// salesmen at the same time: every save succeeds and no code repeats.
TEST_F(Registro, TwoStationsNeverTakeTheSameCode) {
  // Ten saves for each of two stations, so 20 rows and the codes 00001 to 00020 are expected at
  // the end.
  constexpr int porEstacao = 10;
  std::atomic<int> falhas{0};
  // Taken by value before the threads start, so each station builds its own connection set from it
  // and does not touch the test's own connection.
  const db::ServerSettings servidor = testDatabase().settings();
  // Everything a station does stays inside the try block, because an exception that leaves a
  // thread's function ends the whole process. The counter is atomic since both threads may raise
  // it.
  auto estacao = [&](int n) {
    try {
      db::ConnectionSet set;
      set.setServer(servidor);
      testsupport::defineStandardKeys(set);
      set.open(QStringLiteral("BNC"));
      for (int i = 0; i < porEstacao; ++i) {
        // The record set and the form data are new for each save and the code stays empty, so all
        // twenty saves must ask for a number while the other station does the same.
        db::RecordSet rs;
        sales::FichaVendedor v;
        v.nome = QStringLiteral("ESTACAO %1 N %2").arg(n).arg(i);
        sales::gravavendedor(set.get(QStringLiteral("BNC")), rs, v, kTodos);
      }
      set.closeAll();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "station " << n << ": " << e.what();
      ++falhas;
    }
  };
  std::thread a(estacao, 1), b(estacao, 2);
  // Both threads are joined before anything is checked. The lambda holds references to the locals
  // of this test, and the counts are final only when both stations have finished.
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  // DISTINCT makes a repeated code show up as a number below 20, even when the table holds 20
  // rows.
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(DISTINCT [CODIGO DO VENDEDOR]) FROM VENDEDOR")), 2 * porEstacao);
  // The number is padded to five digits, 20 becoming 00020. Twenty different codes with 00020 as
  // the highest also mean that no number was skipped.
  EXPECT_EQ(codigos().last(), QStringLiteral("%1").arg(2 * porEstacao, 5, 10, QLatin1Char('0')));
}

// What the save writes and how the boxes show it again.
TEST_F(Registro, SavedSalesmanReadsBackAsTheBoxesShowIt) {
  // The values are set as text, the way the boxes hold them. The typed code 3 is stored as 00003,
  // which is the code the test opens afterwards.
  vendedor(QStringLiteral("3"), QStringLiteral("ANA"), [](sales::FichaVendedor& v) {
    v.aniversario = QStringLiteral("21/12/1980");
    v.atualizacao = QStringLiteral("31/02/2026");  // no date: null
    // The comma is the decimal sign in the boxes: the text 1,5 is stored as the number 1.5 and
    // must come back as 1,5.
    v.comissaovendas = QStringLiteral("1,5");
    v.subpecas = QStringLiteral("2");
    v.subservicos = QStringLiteral("3");
    v.web = true;
    v.email = QStringLiteral("Ana@Empresa.com;b@c");
  });
  db::RecordSet rs;
  sales::abrevendedor(rs, key(QStringLiteral("BNC")), QStringLiteral("00003"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[9].toDate(), QDate(1980, 12, 21));
  // There is no 31 February, so the column is null. The save neither refuses the record nor moves
  // the date to a day in March.
  EXPECT_TRUE(rs[12].isNull());
  EXPECT_DOUBLE_EQ(rs[13].toDouble(), 1.5);
  EXPECT_TRUE(rs["web"].toBool());
  EXPECT_FALSE(rs["INTERNO"].toBool());
  // This is the way back from the row to the boxes: dates as dd/mm/yyyy, a null date as an empty
  // text and a null commission as 0.
  const sales::FichaVendedor f = sales::fichadovendedor(rs);
  EXPECT_EQ(f.aniversario, QStringLiteral("21/12/1980"));
  EXPECT_EQ(f.atualizacao, QString());
  EXPECT_EQ(f.comissaovendas, QStringLiteral("1,5"));
  EXPECT_EQ(f.comissaoservicos, QStringLiteral("0"));  // null shows 0
  EXPECT_EQ(f.subpecas, QStringLiteral("2"));          // SUB PECAS from m(4) and back
  EXPECT_EQ(f.subservicos, QStringLiteral("3"));
  EXPECT_EQ(f.email, QStringLiteral("Ana@Empresa.com;b@c"));
  EXPECT_TRUE(f.web);
  // The same row as other areas read it: typed, an empty commission none.
  const std::optional<sales::Vendedor> v = sales::levendedor(key(QStringLiteral("BNC")), QStringLiteral("00003"));
  // Stops the test here when no salesman was found, since the lines below look inside the
  // optional.
  ASSERT_TRUE(v);
  EXPECT_EQ(v->nome, QStringLiteral("ANA"));
  EXPECT_EQ(v->aniversario, QDate(1980, 12, 21));
  EXPECT_FALSE(v->atualizacao.isValid());
  EXPECT_EQ(v->comissaovendas, 1.5);
  // The typed record keeps "no commission" apart from a commission of zero, a difference the box
  // text 0 no longer shows.
  EXPECT_FALSE(v->comissaoservicos);
  EXPECT_EQ(v->subservicos, 3.0);
  // An unknown code gives an empty optional, so a caller must test the result before using it.
  EXPECT_FALSE(sales::levendedor(key(QStringLiteral("BNC")), QStringLiteral("00004")));

  // Without the right nothing is written.
  sales::FichaVendedor outro;
  outro.nome = QStringLiteral("SEM DIREITO");
  // The record is valid and has a name, so the missing right is the only reason left for a
  // refusal. The list of codes then still holds 00003 alone.
  EXPECT_TRUE(sales::gravavendedor(key(QStringLiteral("BNC")), rs, outro, security::Direitos{}).recusada);
  EXPECT_EQ(codigos(), QStringList{QStringLiteral("00003")});
}

// The register's screen writes a salesman back only while he is the row it
// loaded: another station's change or deletion is told, never undone.
TEST_F(Registro, ASalesmanChangedOnAnotherStationIsNotWrittenOver) {
  vendedor(QStringLiteral("3"), QStringLiteral("ANA"));
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  db::RecordSet rs;
  sales::abrevendedor(rs, bnc, QStringLiteral("00003"));
  sales::FichaVendedor f = sales::fichadovendedor(rs);
  // lido keeps the row as it was when the boxes were filled, and stored tells that it was really
  // in the table. The save compares the table with it to notice a change made in between.
  ASSERT_TRUE(f.lido && f.lido->stored);
  // Written with plain SQL after the load, so the form data in f knows nothing of it, just as with
  // a change from a second station.
  bnc.execute(QStringLiteral("UPDATE VENDEDOR SET BAIRRO = 'DA OUTRA' WHERE [CODIGO DO VENDEDOR] = '00003'"));
  f.bairro = QStringLiteral("DESTA");
  const sales::GravacaoVendedor g = sales::gravavendedor(bnc, rs, f, kTodos);
  // The conflict is reported in the result and the other station's value stays: the table still
  // says DA OUTRA although f holds DESTA.
  EXPECT_EQ(g.conflito.state, db::RowClaim::State::Changed);
  EXPECT_EQ(sales::levendedor(bnc, QStringLiteral("00003"))->bairro, QStringLiteral("DA OUTRA"));
  // The conflict carries the row as it stands now. Once f takes that row as the one it loaded, the
  // same save goes through.
  f.lido = g.conflito.current;  // written over on purpose
  EXPECT_TRUE(sales::gravavendedor(bnc, rs, f, kTodos).conflito.free());
  EXPECT_EQ(sales::levendedor(bnc, QStringLiteral("00003"))->bairro, QStringLiteral("DESTA"));
  bnc.execute(QStringLiteral("DELETE FROM VENDEDOR"));
  // f still refers to a loaded row, so a missing row means that it was deleted. The save must not
  // insert him again, as it would do for a new salesman.
  EXPECT_EQ(sales::gravavendedor(bnc, rs, f, kTodos).conflito.state, db::RowClaim::State::Deleted);
  EXPECT_TRUE(codigos().isEmpty());
}

// copiavendedores replaces the whole copy in one transaction. An empty register gives an empty
// copy, repeated runs add nothing, and a failure in the middle leaves the former copy in place.
TEST_F(Registro, CopyIsRebuiltWholeAndKeptWhenTheRebuildFails) {
  sales::copiavendedores(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")));
  EXPECT_TRUE(codigos("BNC5").isEmpty());
  // ANA is saved with web set, so the null web columns in the copy show that this field is not
  // carried over.
  vendedor(QString(), QStringLiteral("ANA"), [](sales::FichaVendedor& v) { v.web = true; });
  vendedor(QString(), QStringLiteral("RUI"));
  sales::copiavendedores(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")));
  // The second run is deliberate: a rebuild that only added rows would leave four of them, or
  // fail, where two are expected.
  sales::copiavendedores(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5")));
  EXPECT_EQ(codigos("BNC5"), (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
  EXPECT_EQ(conta("BNC5", QStringLiteral("SELECT COUNT(*) FROM VENDEDOR WHERE web IS NULL")), 2);

  // EVA is stored in the register only. After the refused rebuild her code 00003 must be absent
  // from the copy while the two old codes are still there.
  vendedor(QString(), QStringLiteral("EVA"));
  // Only INSERT is refused, so the rebuild fails at the point where it writes the new rows. The
  // old ones can be present afterwards only if they were never lost or were brought back.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("VENDEDOR"), {QStringLiteral("INSERT")});
  EXPECT_ANY_THROW(sales::copiavendedores(key(QStringLiteral("BNC")), key(QStringLiteral("BNC5"))));
  EXPECT_FALSE(database().inTransaction());
  EXPECT_EQ(codigos("BNC5"), (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
}

// Rights first, then notes of either kind, then clients, then an empty code.
TEST_F(Registro, DeletionRefusalsComeInOrder) {
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  vendedor(QStringLiteral("00001"), QStringLiteral("ANA"));
  // The salesmen a note or a client names.
  for (const char* codigo : {"00002", "00003", "00004"}) vendedor(QString::fromLatin1(codigo), QStringLiteral("OUTRO"));
  // One note goes into each of the two tables, for different salesmen, so a check that looked into
  // NOTAS alone would let 00003 be deleted.
  bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], vendedor) VALUES ('1', '00002')"));
  bnc.execute(QStringLiteral("INSERT INTO NOTAS1 ([NUMERO DA NOTA], vendedor) VALUES ('2', '00003')"));
  // Client 00009 names salesman 00002, who also has a note; this double case shows which refusal
  // wins. Client 00010 names 00004, who has no notes, so there the client is the reason.
  for (const auto& [codigo, vendedor] : {std::pair{"00009", "00002"}, std::pair{"00010", "00004"}})
    testsupport::umcliente(QString::fromLatin1(codigo), {},
                           [v = QString::fromLatin1(vendedor)](registers::FichaCliente& c) { c.vendedor = v; });
  using R = sales::RecusaExclusao;
  struct Caso {
    const char* codigo;
    security::Direitos direitos;
    R esperada;
  };
  // A copy with a single flag taken away, so the refusal can come only from the right to delete.
  security::Direitos semexcluir = kTodos;
  semexcluir.podeexcluir = false;
  // Salesman 00002 has a note and a client. Without the right the answer is SemDireito, with it
  // Notas; Clientes appears only for 00004. 00001 has neither and may go.
  const Caso casos[] = {{"00002", semexcluir, R::SemDireito}, {"00002", kTodos, R::Notas}, {"00003", kTodos, R::Notas},
                        {"00004", kTodos, R::Clientes},       {"", kTodos, R::SemCodigo},  {"00001", kTodos, R::Nenhuma}};
  for (const Caso& c : casos)
    EXPECT_EQ(sales::podeexcluirvendedor(bnc, QString::fromLatin1(c.codigo), c.direitos), c.esperada) << c.codigo;
  EXPECT_EQ(sales::mensagemexclusao(R::Notas), QStringLiteral("Vendedor Possui notas de Vendas Impossivel Excluir!"));
  EXPECT_EQ(sales::mensagemexclusao(R::Clientes), QStringLiteral("Vendedor Possui Clientes Impossivel Excluir!"));
}

// The list is cut at the semicolons and nothing is trimmed, so the second address keeps its
// leading blank and sorts first. The last semicolon adds no empty address, and storing the same
// list again adds no rows.
TEST_F(Registro, AddressesAreSplitAndStoredOnce) {
  const db::Connection& mail = key(QStringLiteral("BANCMAIL"));
  const QString lista = QStringLiteral("ana@x.com; rui@y.com;");
  EXPECT_EQ(sales::gravaemailsvendedor(mail, QStringLiteral("00005"), lista, kTodos), sales::RecusaEmail::Nenhuma);
  EXPECT_EQ(sales::gravaemailsvendedor(mail, QStringLiteral("00005"), lista, kTodos), sales::RecusaEmail::Nenhuma);
  EXPECT_EQ(emails(QStringLiteral("00005")), (QStringList{QStringLiteral(" rui@y.com"), QStringLiteral("ana@x.com")}));

  // The button stores the box whole, and only for a stored salesman.
  EXPECT_EQ(sales::gravaemailvendedor(key(QStringLiteral("BNC")), mail, QStringLiteral("00005"), lista, kTodos),
            sales::RecusaEmail::Nenhuma);
  // No salesman 00005 is in the register yet, so nothing was added, and still the answer was
  // Nenhuma. A caller can't tell from the answer alone that a row was written.
  EXPECT_EQ(emails(QStringLiteral("00005")).size(), 2);
  vendedor(QStringLiteral("00005"), QStringLiteral("ANA"));
  sales::gravaemailvendedor(key(QStringLiteral("BNC")), mail, QStringLiteral("00005"), lista, kTodos);
  sales::gravaemailvendedor(key(QStringLiteral("BNC")), mail, QStringLiteral("00005"), lista, kTodos);
  // Two calls for a stored salesman add one row, which holds the complete text of the box,
  // semicolons included, next to the two split addresses.
  EXPECT_EQ(emails(QStringLiteral("00005")), (QStringList{QStringLiteral(" rui@y.com"), QStringLiteral("ana@x.com"), lista}));

  // Refusals write nothing.
  const security::Direitos nenhum{};
  // A code made only of blanks counts as no code.
  EXPECT_EQ(sales::gravaemailsvendedor(mail, QStringLiteral(" "), QStringLiteral("a@b"), kTodos), sales::RecusaEmail::SemCodigo);
  EXPECT_EQ(sales::gravaemailsvendedor(mail, QStringLiteral("00006"), QStringLiteral("a@b"), nenhum),
            sales::RecusaEmail::SemDireito);
  EXPECT_EQ(sales::gravaemailvendedor(key(QStringLiteral("BNC")), mail, QStringLiteral("00005"), QStringLiteral("z@z"), nenhum),
            sales::RecusaEmail::SemDireito);
  // Counts the whole table and not one salesman's rows, so a row written for 00006 or under a
  // blank code would be noticed too.
  EXPECT_EQ(conta("BANCMAIL", QStringLiteral("SELECT COUNT(*) FROM [Emails]")), 3);
}

TEST_F(Registro, PeriodsCountFromMidnightOfTheirFirstDay) {
  const QDate hoje(2026, 12, 21);
  // Pairs of list index and days back: index 1 on 21/12/2026 gives 14/12/2026. The index -1, a
  // combo box with nothing chosen, counts as today.
  const std::pair<int, int> periodos[] = {{0, 0}, {1, 7}, {2, 15}, {3, 30}, {4, 60}, {-1, 0}};
  for (const auto& [indice, dias] : periodos) EXPECT_EQ(sales::inicioperiodo(indice, hoje), hoje.addDays(-dias)) << indice;

  const db::Connection& bnc = key(QStringLiteral("BNC"));
  // The first date lies exactly on the limit of the seven-day period, the second one minute before
  // it, and the third in the future.
  const QDateTime datas[] = {QDateTime(QDate(2026, 12, 14), QTime(0, 0)), QDateTime(QDate(2026, 12, 13), QTime(23, 59)),
                             QDateTime(QDate(2026, 12, 22), QTime(8, 0))};
  for (const QDateTime& d : datas)
    bnc.execute(
        QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA]) VALUES ('00001', ?, ?)"),
        {d.toString(Qt::ISODate), d});
  // A row of another salesman that lies inside the period; if the list forgot to filter by
  // salesman, it would show three rows and not two.
  bnc.execute(
      QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA]) VALUES ('00002', 'x', ?)"),
      {datas[2]});
  db::DataControl lista;
  // The period starts at 14/12 00:00, so that row is in and 13/12 23:59 is out. There is no upper
  // limit: the row of 22/12 is listed although it lies after today.
  sales::listacomissoes(lista, QStringLiteral("00001"), sales::inicioperiodo(1, hoje));
  ASSERT_EQ(lista.recordset().count(), 2);
  EXPECT_EQ(lista.recordset().valueAt(0, 2).toDateTime(), datas[2]);  // newest first
  EXPECT_EQ(lista.recordset().valueAt(1, 2).toDateTime(), datas[0]);
  // Without a start date the list is not limited in time and shows all three rows of this
  // salesman.
  sales::listacomissoes(lista, QStringLiteral("00001"));
  EXPECT_EQ(lista.recordset().count(), 3);
}

TEST_F(Registro, QuotePanelShowsNullsAsTheirDefaults) {
  const db::Connection& bnc7 = key(QStringLiteral("BNC7"));
  // Only code, date and salesman are filled here; the value and both approvals stay null.
  bnc7.execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, VENDEDOR) VALUES ('0000126001', ?, '00001')"),
               {QDateTime(QDate(2026, 12, 1), QTime(0, 0))});
  bnc7.execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, VENDEDOR, [VALOR TOTAL], aprovado, "
                              "[APROVAÇÃO FINAL]) VALUES ('0000126002', ?, '00001', ?, 'S', TRUE)"),
               {QDateTime(QDate(2026, 12, 2), QTime(0, 0)), QVariant::fromValue(db::Money::fromDouble(1234.5))});
  db::DataControl lista;
  sales::listaorcamentos(lista, QStringLiteral("00001"));
  db::RecordSet& rs = lista.recordset();
  ASSERT_EQ(rs.count(), 2);
  // The quotes come newest first, so the first row is the complete one of 2 December and the
  // second is the one with the nulls.
  rs.moveFirst();
  sales::PainelOrcamento p = sales::painelorcamento(rs);
  EXPECT_EQ(p.valor[0], QStringLiteral("0000126002"));
  // The amount has a decimal comma and two places but no thousands separator: 1234.5 becomes R$
  // 1234,50.
  EXPECT_EQ(p.valor[3], QStringLiteral("R$ 1234,50"));
  EXPECT_EQ(p.valor[6], QStringLiteral("S"));
  // The final approval is a true or false column and appears as S or N, like the approval that is
  // stored as a letter.
  EXPECT_EQ(p.valor[9], QStringLiteral("S"));
  rs.moveNext();
  p = sales::painelorcamento(rs);
  EXPECT_EQ(p.valor[2], QStringLiteral("01/12/2026"));
  EXPECT_EQ(p.valor[3], QStringLiteral("R$ 0,00"));
  EXPECT_EQ(p.valor[6], QStringLiteral("N"));
  EXPECT_EQ(p.valor[9], QStringLiteral("N"));
  EXPECT_EQ(p.valor[8], QString());
}

TEST_F(Registro, DocumentsAreKnownByKindAndOnlyInsideTheSalesmansFolder) {
  // The extension decides, in any case of letters: .doc and .docx give 1, the spreadsheets and the
  // PDF give 2.
  const std::pair<const char*, int> tipos[] = {
      {"Contrato.DOCX", 1}, {"Proposta.doc", 1}, {"Tabela.xls", 2}, {"Tabela.xlsx", 2}, {"Catalogo.pdf", 2}};
  for (const auto& [nome, tipo] : tipos) EXPECT_EQ(sales::tipodocumentovendedor(QString::fromLatin1(nome)), tipo) << nome;

  const QString pasta = h.dataFolder() + QStringLiteral("/documentos/vendedores/00012");
  EXPECT_EQ(sales::documentovendedor(QStringLiteral("00012"), QStringLiteral("Contrato.doc")),
            std::optional<QString>(pasta + QStringLiteral("/Contrato.doc")));
  // The code and the name both become parts of a path, so both are checked. Either kind of slash,
  // "..", or an empty part gives no path at all.
  const std::pair<const char*, const char*> hostis[] = {{"00012", "../x"}, {"00012", "a/b.doc"}, {"00012", "a\\b.doc"},
                                                        {"00012", ".."},   {"..", "x.doc"},      {"", "x.doc"},
                                                        {"00012", ""}};
  for (const auto& [codigo, nome] : hostis)
    EXPECT_FALSE(sales::documentovendedor(QString::fromLatin1(codigo), QString::fromLatin1(nome))) << codigo << " " << nome;
}

TEST_F(Registro, ProductRatesAreOneRowPerItemAndNumbersOnly) {
  const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
  testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA"));
  // An item that exists but has no description, to be told apart from an item that does not exist.
  testsupport::umservico(QStringLiteral("10002"), {});
  EXPECT_EQ(sales::descricaoitem(key(QStringLiteral("BNC")), QStringLiteral("10001")),
            std::optional<QString>(QStringLiteral("RECARGA")));
  // Present but empty: the item was found. The unknown code 99999 below gives an empty optional
  // instead.
  EXPECT_EQ(sales::descricaoitem(key(QStringLiteral("BNC")), QStringLiteral("10002")), std::optional<QString>(QString()));
  EXPECT_FALSE(sales::descricaoitem(key(QStringLiteral("BNC")), QStringLiteral("99999")));

  using R = sales::RecusaTaxas;
  sales::TaxasProduto t{QStringLiteral("10001"), QStringLiteral("RECARGA"), QStringLiteral("1,5"),
                        QStringLiteral("2"),     QStringLiteral("3"),       QStringLiteral("4")};
  EXPECT_EQ(sales::gravaprodutovendedor(bnc5, QStringLiteral("00001"), t), R::Nenhuma);
  t.comissao = QStringLiteral("2,5");
  t.comistroca = QString();  // empty counts as 0
  // The second save for the same salesman and item changes the existing row, so the table still
  // holds one row, now with the new rates.
  EXPECT_EQ(sales::gravaprodutovendedor(bnc5, QStringLiteral("00001"), t), R::Nenhuma);
  const db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [produto vendedor]"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_DOUBLE_EQ(rs.valueAt(0, 3).toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(rs.valueAt(0, 5).toDouble(), 0.0);

  // Two commas, a comma without digits, and letters: none can be read as a number, and each
  // refuses the whole record, not just the one rate.
  for (const char* ruim : {"1,2,3", ",", "abc"}) {
    // Each bad value goes into a fresh copy, so t stays valid and the only fault in r is the rate
    // under test.
    sales::TaxasProduto r = t;
    r.subcomissao = QString::fromLatin1(ruim);
    EXPECT_EQ(sales::gravaprodutovendedor(bnc5, QStringLiteral("00001"), r), R::TaxaInvalida) << ruim;
  }
  sales::TaxasProduto vazio = t;
  vazio.produto.clear();
  EXPECT_EQ(sales::gravaprodutovendedor(bnc5, QStringLiteral("00001"), vazio), R::SemProduto);
  // Still the 2 from the valid saves, so none of the refused records reached the row.
  EXPECT_DOUBLE_EQ(bnc5.scalar(QStringLiteral("SELECT [SUB COMISSAO] FROM [produto vendedor]")).toDouble(), 2.0);
}

}  // namespace
}  // namespace testvendedores
