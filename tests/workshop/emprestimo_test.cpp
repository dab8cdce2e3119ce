// Equipment loans: the material lookup and the batch it proposes, the
// quantity check, the save of a loan and of its return with the stock they
// move (once), the refusals, the lists and the two prints.

#include "workshop/emprestimo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/keys.h"
#include "platform/db/values.h"
#include "records_fixture.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "workshop/loan_record.h"

namespace {

// The first five digits are the client's code, 00013, the client that SetUp registers.
const QString kOrdem = QStringLiteral("00013240050");

// Three databases take part: BNC holds the materials, their batches, the stock movements and the
// clients, BNC1 the material levels and BNC7 the loans. A loan's save therefore has to keep BNC
// and BNC7 in step, which is what these tests check from both sides.
class Emprestimos : public testregistros::Registros {
 protected:
  // Filled at the end of SetUp from the form that the harness opened; the fixture does not delete
  // it.
  workshop::emprestimo* f = nullptr;

  // Rows and rights come first and the form is opened last, so that it starts with them in place.
  void SetUp() override {
    Registros::SetUp();
    testsupport::installProgramTables(
        {{"mestre", "NIVEIS DE MATERIAIS"}, {"mestre1", "LOTES DE MATERIAIS"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
    // A bare form in place of the cost centre picker: it opens and closes without choosing
    // anything.
    ui::forms().registerForm(QStringLiteral("selcusto"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("selcusto")); });
    // A level is the first two letters of a material's code. The four descriptions are the cases
    // the form tells apart: one with EMPRESTIMO in capitals, one null, one with the word accented
    // and in small letters, and one without it.
    bnc1().execute(
        QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES ('EM', 'CILINDROS EMPRESTIMO'), "
                       "('NU', NULL), ('EL', 'empréstimo'), ('PC', 'PECAS')"));
    // Stock figures left null, which the stock reads apart from zero and the
    // product register's save never leaves.
    bnc().execute(
        QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], EMPENHO, QUANTIDADE, "
                       "[QUANTIDADE DE ACUMULO], VALORCUSTO) VALUES ('EM001', 'CILINDRO CO2 6KG', 'C-77', 10, NULL, ?), "
                       "('NU001', 'CILINDRO PQS', NULL, 2, 4, NULL), ('EL001', 'X', NULL, 1, 0, NULL), "
                       "('PC001', 'VALVULA', NULL, 1, 0, NULL), ('EM002', 'VAZIO', NULL, 0, 0, NULL)"),
        {QVariant::fromValue(db::Money::fromUnits(35))});
    // Inserted out of date order on purpose. The oldest batch, of 1 January, is empty and the
    // next, L-VELHO of 4 January, has 3, so a choice by age alone or by order of insertion would
    // give another batch.
    lote("EM001", "L-VAZIO", 0, 1);
    lote("EM001", "L-NOVO", 8, 9);
    lote("EM001", "L-VELHO", 3, 4);
    lote("NU001", "L-NU", 2, 2);
    testsupport::umcliente(QStringLiteral("00013"), QStringLiteral("ACME EXTINTORES"));
    // A client without a name, which the register's save never leaves.
    bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE]) VALUES ('00014')"));
    // The order from which the form reads the client once its number is entered.
    testsupport::umaordem(kOrdem);
    direitos("emprestimo", true, true);
    f = static_cast<workshop::emprestimo*>(&h.open(QStringLiteral("emprestimo")));
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // The batch's day falls in January 2024. The empty QTime gives midnight, so the day alone
  // decides which batch is older.
  void lote(const char* produto, const char* lote, double q, int dia) {
    bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] ([CODIGO DO PRODUTO], LOTE, QUANTIDADE, [DATA LANCAMENTO]) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(produto), QString::fromLatin1(lote), q, QDateTime(QDate(2024, 1, dia), QTime())});
  }
  // Setting the text from code moves no focus, so the handler that does the lookup is called by
  // hand. Tests that must avoid the lookup set the box's text directly instead.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  // The order, then the material, as the user leaves their boxes.
  void material(const QString& codigo) {
    sai(1, kOrdem);
    sai(0, codigo);
  }
  double num(const QString& sql, const db::Params& p = {}) { return db::toDouble(bnc().scalar(sql, p)); }
  double estoque(const char* produto) {
    return num(QStringLiteral("SELECT QUANTIDADE FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {QString::fromLatin1(produto)});
  }
  double acumulo(const char* produto) {
    return num(QStringLiteral("SELECT [QUANTIDADE DE ACUMULO] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"),
               {QString::fromLatin1(produto)});
  }
  double saldo(const char* lote) {
    return num(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = ?"), {QString::fromLatin1(lote)});
  }
  // In the order of insertion, which is what makes moveLast() reach the newest movement.
  db::RecordSet movimentos() { return bnc().query(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] ORDER BY id")); }
  // By loan day, so reading a field without moving gives the earliest loan; the tests that do so
  // have a single row.
  db::RecordSet emprestimos() { return bnc7().query(QStringLiteral("SELECT * FROM EMPRESTIMO ORDER BY [DATA DO EMPRESTIMO]")); }

  // Everything a save may touch, as text, to compare before and after.
  QString fotografia() {
    // One text out of the three stock tables and the loans, with a mark after each stock table so
    // that values of one cannot pass for those of the next. A difference in any column shows, not
    // only in the quantities.
    QStringList l;
    for (const char* sql : {"SELECT * FROM MATERIAIS ORDER BY [CODIGO DO PRODUTO]",
                            "SELECT * FROM [LOTES DE MATERIAIS] ORDER BY LOTE", "SELECT * FROM [MOVIMENTO ESTOQUE]"}) {
      const db::RecordSet rs = bnc().query(QString::fromLatin1(sql));
      for (int r = 0; r < rs.count(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) l << db::toText(rs.valueAt(r, c));
      l << QStringLiteral("|");
    }
    const db::RecordSet e = emprestimos();
    for (int r = 0; r < e.count(); ++r)
      for (int c = 0; c < e.fieldCount(); ++c) l << db::toText(e.valueAt(r, c));
    return l.join(u',');
  }

  // A loan of 2 of EM001 to the order's client on 20/05/2024, as the form
  // hands it to its record.
  static workshop::Emprestimo doisdeEM001() {
    // The return day and the batch are left empty: the loan is outstanding and no batch is named.
    // Tests that need either set it on the copy they get.
    workshop::Emprestimo e;
    e.material = QStringLiteral("EM001");
    e.ordem = kOrdem;
    e.cliente = QStringLiteral("00013");
    e.emprestimo = QDate(2024, 5, 20);
    e.quantidade = 2;
    return e;
  }

  // A new loan of q of EM001 from its oldest batch on the form's day.
  void empresta(const char* q) {
    // The lookup comes first because it fills the quantity with the batch's own, 3 for L-VELHO; a
    // quantity typed before it would be overwritten.
    material(QStringLiteral("EM001"));
    f->m[0]->setText(QString::fromLatin1(q));
    f->t[4]->setText(QStringLiteral("20/05/2024"));
    f->t[8]->setText(QStringLiteral("CC1"));
    f->salvar_Click();
  }
};

TEST_F(Emprestimos, TheMaterialsLevelDecidesWhetherItMayBeLent) {
  // A null description lets the material through, but the word in small letters with its accent
  // does not count. ZZ001 has no level at all. EM999 passes at its level and fails only afterwards
  // because no such material exists, so its caption has already changed.
  struct Caso {
    const char* codigo;
    const char* mensagem;  // nullptr: accepted
    const char* legenda;
  } casos[] = {
      {"EM001", nullptr, "Empréstimo - CILINDROS EMPRESTIMO"},
      {"NU001", nullptr, "Empréstimo"},
      {"EL001", "Este Nível Não está Destinado a Materiais de Empréstimo\nCrie Um Nível e Cadastre Materiais!", "Empréstimo"},
      {"PC001", "Este Nível Não está Destinado a Materiais de Empréstimo\nCrie Um Nível e Cadastre Materiais!", "Empréstimo"},
      {"ZZ001", "Nível não Cadastrado", "Empréstimo"},
      {"EM999", "Não Cadastrado!", "Empréstimo - CILINDROS EMPRESTIMO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // The caption is changed by the lookup and not put back, so each case starts again from the
    // plain one.
    f->setWindowTitle(QStringLiteral("Empréstimo"));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    material(QString::fromLatin1(c.codigo));
    // A refused code is emptied out of its box; an accepted one stays.
    EXPECT_EQ(f->t[0]->text(), c.mensagem ? QString() : QString::fromLatin1(c.codigo));
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.legenda));
  }
}

TEST_F(Emprestimos, ANewLoanProposesTheOldestBatchWithStock) {
  material(QStringLiteral("EM001"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("L-VELHO"));
  // The quantity proposed is what the batch holds, 3, not the material's stock of 10.
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("3"));
  EXPECT_TRUE(f->m[0]->isEnabled());
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("CILINDRO CO2 6KG"));
  // Box 9 is filled from the material's EMPENHO, and the client and the client's name come from
  // the order entered before.
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("C-77"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("00013"));
  EXPECT_EQ(f->L->text(), QStringLiteral("ACME EXTINTORES"));

  // Without a batch in stock the material is refused.
  h.dialogs().expectMessage(QStringLiteral("Não Existem Lotes Cadastrados!\nIsto Vai Impossibilitar Salvar Este Lançamento"));
  // EM002 belongs to the level for loans and is registered, so only the lack of a batch with stock
  // refuses it.
  sai(0, QStringLiteral("EM002"));
  EXPECT_EQ(f->t[0]->text(), QString());
}

TEST_F(Emprestimos, TheOrderGivesTheClientAndAnUnknownOrderIsRefused) {
  h.dialogs().expectMessage(QStringLiteral("Ordem Não Localizada!"));
  sai(1, QStringLiteral("99999000001"));
  EXPECT_EQ(f->t[1]->text(), QString());
  // Setting the client's code is enough to refresh the name beside it, without leaving the box. A
  // client found without a name shows an empty text, while the empty code below shows "Não
  // Cadastrado!".
  f->t[3]->setText(QStringLiteral("00014"));
  EXPECT_EQ(f->L->text(), QString());  // a client without a name
  sai(1, QString());
  EXPECT_EQ(f->t[3]->text(), QString());
  EXPECT_EQ(f->L->text(), QStringLiteral("Não Cadastrado!"));
}

TEST_F(Emprestimos, AQuantityOverTheStockResetsToZero) {
  material(QStringLiteral("NU001"));
  // NU001 has a stock of 2. A 5 is over it and falls to 0 with the message, 2 is just allowed, and
  // "1,5" is read with its decimal comma. An empty box becomes 0 without a message. With a loan
  // day filled in the check does not run, and the 5 stays.
  struct Caso {
    const char* digitado;
    const char* data;  // the loan day box
    const char* depois;
  } casos[] = {{"5", "", "0"}, {"2", "", "2"}, {"1,5", "", "1,5"}, {"", "", "0"}, {"5", "20/05/2024", "5"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    f->t[4]->setText(QString::fromLatin1(c.data));
    f->m[0]->setText(QString::fromLatin1(c.digitado));
    // The message is expected when something was typed and ends as 0; the empty box ends as 0 too
    // but has nothing to warn about.
    if (QLatin1String(c.depois) == QLatin1String("0") && *c.digitado)
      h.dialogs().expectMessage(
          QStringLiteral("Sem quantidade no Estoque\nVerifique se houve a Devolução!\nA Quantidade em Estoque é de.: 2"));
    f->m_LostFocus(0);
    EXPECT_EQ(f->m[0]->text(), QString::fromLatin1(c.depois));
  }
}

TEST_F(Emprestimos, ALoanTakesStockOnceAndItsReturnPutsItBack) {
  // Two days after the loan day that empresta() types, so that the two dates of the movement
  // differ and cannot be mistaken for each other.
  h.clock().setNow(QDateTime(QDate(2024, 5, 22), QTime(10, 0)));
  empresta("2");
  // The stock goes from 10 to 8 and the accumulated quantity, null until now, becomes 2. The batch
  // goes from 3 to 1 and the newer batch is not touched.
  EXPECT_DOUBLE_EQ(estoque("EM001"), 8);
  EXPECT_DOUBLE_EQ(acumulo("EM001"), 2);  // from none
  EXPECT_DOUBLE_EQ(saldo("L-VELHO"), 1);
  EXPECT_DOUBLE_EQ(saldo("L-NOVO"), 8);
  // After a save the form is cleared for the next entry.
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  db::RecordSet mv = movimentos();
  ASSERT_EQ(mv.count(), 1);
  // The movement's fifteen positions.
  const QVariantList esperado{QStringLiteral("EM001"),
                              kOrdem,
                              QDateTime(QDate(2024, 5, 22), QTime()),
                              QDateTime(QDate(2024, 5, 20), QTime()),
                              QStringLiteral("00013"),
                              QStringLiteral("ACME EXTINTORES"),
                              QStringLiteral("S"),
                              2.0,
                              QVariant(),
                              35.0,
                              QStringLiteral("L-VELHO"),
                              QStringLiteral("CC1"),
                              8.0,
                              2.0,
                              true};
  // The type of the expected value chooses the comparison, and an empty one demands a null, not a
  // zero or an empty text. Position 7 is the quantity and position 9 the cost of one piece, 35,
  // not the 70 of both. Positions 12 and 13 hold the stock and the accumulated quantity after the
  // move, 8 and 2.
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const QVariant v = mv.value(i);
    if (esperado[i].isNull())
      EXPECT_TRUE(db::isNull(v));
    else if (esperado[i].typeId() == QMetaType::QDateTime)
      EXPECT_EQ(db::toDateTime(v), esperado[i].toDateTime());
    else if (esperado[i].typeId() == QMetaType::Double)
      EXPECT_DOUBLE_EQ(db::toDouble(v), esperado[i].toDouble());
    else if (esperado[i].typeId() == QMetaType::Bool)
      EXPECT_EQ(db::toFlag(v), true);
    else
      EXPECT_EQ(db::toText(v), esperado[i].toString());
  }
  db::RecordSet e = emprestimos();
  ASSERT_EQ(e.count(), 1);
  EXPECT_FALSE(e["DEVOLVIDO"].toBool());
  EXPECT_TRUE(e["DATA DA DEVOLUCAO"].isNull());

  // Loaded again the loan is outstanding; saved again as it is, nothing moves.
  sai(0, QStringLiteral("EM001"));
  EXPECT_FALSE(f->m[0]->isEnabled());
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("2"));
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("20/05/2024"));
  f->t6->setPlainText(QStringLiteral("SEM TAMPA"));
  f->m[0]->setText(QStringLiteral("2"));
  f->salvar_Click();
  // Only the remark is written. The loan was out and stays out, so there is no second movement and
  // no second subtraction.
  EXPECT_EQ(movimentos().count(), 1);
  EXPECT_DOUBLE_EQ(estoque("EM001"), 8);
  EXPECT_DOUBLE_EQ(saldo("L-VELHO"), 1);
  EXPECT_EQ(emprestimos()["OBSERVACOES EMPRESTIMO"].text(), QStringLiteral("SEM TAMPA"));

  // The return: +2 to the stock and the batch, the accumulated left alone.
  sai(0, QStringLiteral("EM001"));
  // Filling in the return day is what turns the next save into a return.
  f->t[5]->setText(QStringLiteral("22/05/2024"));
  f->m[0]->setText(QStringLiteral("2"));
  f->salvar_Click();
  // 8 plus 2 is 10 again and the batch goes from 1 to 3. The accumulated quantity counts what was
  // lent, so it keeps its 2.
  EXPECT_DOUBLE_EQ(estoque("EM001"), 10);
  EXPECT_DOUBLE_EQ(acumulo("EM001"), 2);
  EXPECT_DOUBLE_EQ(saldo("L-VELHO"), 3);
  mv = movimentos();
  ASSERT_EQ(mv.count(), 2);
  mv.moveLast();
  EXPECT_EQ(mv["TIPO MOVIMENTO"].text(), QStringLiteral("E"));
  // The return's movement carries the loan day as its entry date and the return day as the date
  // received.
  EXPECT_EQ(mv["DATA DO LANCAMENTO"].toDate(), QDate(2024, 5, 20));
  EXPECT_EQ(mv["DATA DO RECEBIMENTO"].toDate(), QDate(2024, 5, 22));
  EXPECT_DOUBLE_EQ(mv["ESTOQUE"].toDouble(), 10);
  e = emprestimos();
  ASSERT_EQ(e.count(), 1);
  EXPECT_TRUE(e["DEVOLVIDO"].toBool());
  EXPECT_EQ(e["DATA DA DEVOLUCAO"].toDate(), QDate(2024, 5, 22));

  // The return saved again moves nothing either.
  workshop::Emprestimo de = workshop::emprestimodalinha(e);
  EXPECT_EQ(workshop::gravaemprestimo(bnc(), bnc7(), de, QStringLiteral("X"), QDate(2024, 5, 23)).movimento,
            workshop::MovimentoEmprestimo::Nenhum);
  EXPECT_EQ(movimentos().count(), 2);
  EXPECT_DOUBLE_EQ(estoque("EM001"), 10);

  // Loaded once returned, the form prepares a new loan: a new row, a new move.
  sai(0, QStringLiteral("EM001"));
  // Nothing is outstanding any more, so the quantity is open and the loan day empty. The new day,
  // 23/05/2024, makes this a second row and not a change of the first.
  EXPECT_TRUE(f->m[0]->isEnabled());
  EXPECT_EQ(f->t[4]->text(), QString());
  f->t[4]->setText(QStringLiteral("23/05/2024"));
  f->m[0]->setText(QStringLiteral("1"));
  f->salvar_Click();
  EXPECT_EQ(emprestimos().count(), 2);
  EXPECT_EQ(movimentos().count(), 3);
  EXPECT_DOUBLE_EQ(estoque("EM001"), 9);
}

TEST_F(Emprestimos, OnlyAChangeOfStateMovesStock) {
  using workshop::MovimentoEmprestimo;
  // fora is left without a value, which stands for a loan not yet returned; devolvido holds the
  // return day.
  const std::optional<QDate> fora, devolvido = QDate(2024, 5, 21);
  // Each case is a history of saves followed by one more, whose effect is measured. Out to
  // returned brings 2 in, and returned to out, or nothing to out, takes 2 away. A save that keeps
  // the state moves nothing, nor does a loan that is already returned when first written.
  struct Caso {
    const char* nome;
    std::vector<std::optional<QDate>> antes;  // the saves before, by return day
    std::optional<QDate> agora;
    MovimentoEmprestimo movimento;
    double estoque;  // EM001's stock of 10 afterwards
  } casos[] = {
      {"new loan", {}, fora, MovimentoEmprestimo::Saida, 8},
      {"outstanding again", {fora}, fora, MovimentoEmprestimo::Nenhum, 10},
      {"returned", {fora}, devolvido, MovimentoEmprestimo::Entrada, 12},
      {"returned again", {fora, devolvido}, devolvido, MovimentoEmprestimo::Nenhum, 10},
      {"returned from the start", {}, devolvido, MovimentoEmprestimo::Nenhum, 10},
      {"lent again on its loan day", {fora, devolvido}, fora, MovimentoEmprestimo::Saida, 8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share the same order, material and loan day, so the loans of the case before have
    // to go.
    testsupport::esvazia(bnc7(), {QStringLiteral("EMPRESTIMO")});
    workshop::Emprestimo e = doisdeEM001();
    // Plays the earlier saves in order on the same record, changing only its return day.
    for (const std::optional<QDate>& d : c.antes) {
      e.devolucao = d;
      workshop::gravaemprestimo(bnc(), bnc7(), e, QString(), QDate(2024, 5, 20));
    }
    // The earlier saves have moved the stock, so it goes back to 10 and the last save alone shows:
    // 8 after a loan, 12 after a return, 10 when nothing moves.
    bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = 10 WHERE [CODIGO DO PRODUTO] = 'EM001'"));
    e.devolucao = c.agora;
    EXPECT_EQ(workshop::gravaemprestimo(bnc(), bnc7(), e, QString(), QDate(2024, 5, 22)).movimento, c.movimento);
    EXPECT_DOUBLE_EQ(estoque("EM001"), c.estoque);
    // However many times it was saved, the loan keeps one row, also when it is lent again on its
    // loan day.
    EXPECT_EQ(emprestimos().count(), 1);
  }
}

// An outstanding loan the form loaded writes only what its user changed:
// another station's change to other fields, a return among them, is kept
// without a question and moves no stock again; the same field changed both
// ways is asked about, and No shows it as stored.
TEST_F(Emprestimos, ASaveWritesOnlyWhatItsUserChangedOfTheLoanItLoaded) {
  // Another station's road, its return one of the loan's own, under a
  // named undo as the loan's save takes one.
  const auto outraestacao = [&](const QString& sql, const db::Params& p = {}) {
    // The database refuses a return written directly on a loan that is out, so the other station's
    // write has to run under a named undo.
    testregistros::comooutraestacao([&] { testsupport::escrevefinais(database(), [&] { bnc7().execute(sql, p); }); });
  };
  // Loading the loan again gives the form fresh values to compare with at the save; what the other
  // station writes after this call is a change the form has not seen.
  const auto carrega = [&] {
    sai(0, QStringLiteral("EM001"));
    f->m[0]->setText(QStringLiteral("2"));
  };
  h.clock().setNow(QDateTime(QDate(2024, 5, 22), QTime(10, 0)));
  empresta("2");
  ASSERT_DOUBLE_EQ(estoque("EM001"), 8);

  carrega();
  // Another field than the one this user changes, so both must be in the row after the save.
  outraestacao(QStringLiteral("UPDATE EMPRESTIMO SET [NUMERO DO CILINDRO] = 'CIL-9'"));
  f->t6->setPlainText(QStringLiteral("SEM TAMPA"));
  f->salvar_Click();
  EXPECT_EQ(emprestimos()["OBSERVACOES EMPRESTIMO"].text(), QStringLiteral("SEM TAMPA"));
  EXPECT_EQ(emprestimos()["NUMERO DO CILINDRO"].text(), QStringLiteral("CIL-9"));

  // Returned meanwhile: the save of a note keeps the return and lends nothing again.
  carrega();
  // This writes the loan's row alone and moves no stock. The save that follows sees a loan its
  // form loaded as outstanding but that is stored as returned; it must not take this for a new
  // loan, and the stock stays at 8 with one movement.
  outraestacao(QStringLiteral("UPDATE EMPRESTIMO SET [DATA DA DEVOLUCAO] = ?, DEVOLVIDO = TRUE"),
               {QDateTime(QDate(2024, 5, 21), QTime())});
  f->t6->setPlainText(QStringLiteral("COM TAMPA"));
  f->salvar_Click();
  db::RecordSet e = emprestimos();
  ASSERT_EQ(e.count(), 1);
  EXPECT_EQ(e["OBSERVACOES EMPRESTIMO"].text(), QStringLiteral("COM TAMPA"));
  EXPECT_TRUE(e["DEVOLVIDO"].toBool());
  EXPECT_EQ(e["DATA DA DEVOLUCAO"].toDate(), QDate(2024, 5, 21));
  EXPECT_EQ(movimentos().count(), 1);
  EXPECT_DOUBLE_EQ(estoque("EM001"), 8);

  // Puts the loan out again so that carrega() finds it as outstanding; a returned one would start
  // a new loan instead.
  outraestacao(QStringLiteral("UPDATE EMPRESTIMO SET [DATA DA DEVOLUCAO] = NULL, DEVOLVIDO = FALSE"));
  carrega();
  // The same field changed on both sides this time, AMASSADO stored and RISCADO typed, which is
  // why the save asks.
  outraestacao(QStringLiteral("UPDATE EMPRESTIMO SET [OBSERVACOES EMPRESTIMO] = 'AMASSADO'"));
  f->t6->setPlainText(QStringLiteral("RISCADO"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: OBSERVACOES EMPRESTIMO."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f->salvar_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(emprestimos()["OBSERVACOES EMPRESTIMO"].text(), QStringLiteral("AMASSADO"));
  // After the answer No the form shows the stored remark, and the cylinder number written earlier
  // by the other station with it.
  EXPECT_EQ(f->t6->toPlainText(), QStringLiteral("AMASSADO"));
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("CIL-9"));
  EXPECT_EQ(movimentos().count(), 1);
}

// A loan out is kept by the database as it took its stock: neither
// deleted nor changed in what it took, nor returned but by the loan's save,
// whose return runs under its named undo; the batch and remarks stay open.
TEST_F(Emprestimos, ALoanOutIsKeptButForItsReturn) {
  workshop::Emprestimo e = doisdeEM001();
  // A named batch, so that the change of batch to L-VELHO further down really changes something.
  e.lote = QStringLiteral("L-NOVO");
  ASSERT_EQ(workshop::gravaemprestimo(bnc(), bnc7(), e, QString(), QDate(2024, 5, 20)).movimento,
            workshop::MovimentoEmprestimo::Saida);
  // One deletion, the quantity, the client and a return written directly: each must be refused
  // while the loan is out.
  for (const char* escrita :
       {"DELETE FROM EMPRESTIMO", "UPDATE EMPRESTIMO SET [QUANTIDADE EMPRESTADA] = 5", "UPDATE EMPRESTIMO SET CLIENTE = '00014'",
        "UPDATE EMPRESTIMO SET [DATA DA DEVOLUCAO] = [DATA DO EMPRESTIMO], DEVOLVIDO = TRUE"}) {
    EXPECT_TRUE(testsupport::recusadafinal(bnc7(), QString::fromLatin1(escrita))) << escrita;
  }
  bnc7().execute(QStringLiteral("UPDATE EMPRESTIMO SET [OBSERVACOES EMPRESTIMO] = 'RISCADO', [LOTE EMPRESTADO] = 'L-VELHO'"));
  e.devolucao = QDate(2024, 5, 25);
  EXPECT_EQ(workshop::gravaemprestimo(bnc(), bnc7(), e, QString(), QDate(2024, 5, 25)).movimento,
            workshop::MovimentoEmprestimo::Entrada);
  EXPECT_TRUE(emprestimos()["DEVOLVIDO"].toBool());
  // The return by the loan's own save is recorded as one undo under its name, which is how the
  // database tells it from the direct write refused above.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("EMPRESTIMO"),
                                   QStringLiteral("devolução do empréstimo")),
            1);
  // Returned, it holds nothing out: the save that lends it again writes it.
  e.devolucao.reset();
  EXPECT_EQ(workshop::gravaemprestimo(bnc(), bnc7(), e, QString(), QDate(2024, 5, 26)).movimento,
            workshop::MovimentoEmprestimo::Saida);
  EXPECT_EQ(emprestimos().count(), 1);
}

// Two stations saving the returns of the same loans at once: each loan
// comes back into stock once.
TEST_F(Emprestimos, TwoStationsReturningOneLoanPutItBackOnce) {
  constexpr int Emprestados = 30;
  // A stock that reaches zero no longer moves, as
  // StockThatIsNotPositiveStaysButTheBatchAndAccumulatedMove shows for a negative one. Starting
  // from 10, the thirty loans would use it up and the sum at the end would not come out; from 100
  // it goes to 70 and back.
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = 100 WHERE [CODIGO DO PRODUTO] = 'EM001'"));
  // The loan day is what tells the loans apart: days 0 to 29 give thirty different ones in May.
  // Both stations build the same record for a day, so they meet on the same loan.
  const auto emprestimo = [](int dia) {
    workshop::Emprestimo e;
    e.material = QStringLiteral("EM001");
    e.ordem = kOrdem;
    e.cliente = QStringLiteral("00013");
    e.emprestimo = QDate(2024, 5, 1).addDays(dia);
    e.quantidade = 1;
    e.lote = QStringLiteral("L-VELHO");
    return e;
  };
  for (int d = 0; d < Emprestados; ++d) workshop::gravaemprestimo(bnc(), bnc7(), emprestimo(d), QString(), QDate(2024, 6, 1));
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC7"), [&](const db::Connection& c7, int) {
    // The station was given only BNC7. BNC is opened through the same owner, so the stock is moved
    // on this station's own connections and not on those of the test.
    c7.owner().open(QStringLiteral("BNC"));
    const db::Connection& c = c7.owner().get(QStringLiteral("BNC"));
    for (int d = 0; d < Emprestados; ++d) {
      workshop::Emprestimo e = emprestimo(d);
      e.devolucao = QDate(2024, 6, 2);
      workshop::gravaemprestimo(c, c7, e, QString(), QDate(2024, 6, 2));
    }
  }));
  // Sixty saves of returns but thirty entries: whichever station comes second on a loan finds it
  // returned and moves nothing.
  EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E'")), Emprestados);
  EXPECT_DOUBLE_EQ(estoque("EM001"), 100);
  // The batch started at 3, went down by thirty to -27 and came back to 3. A return counted twice
  // would leave it higher.
  EXPECT_DOUBLE_EQ(saldo("L-VELHO"), 3);
}

TEST_F(Emprestimos, StockThatIsNotPositiveStaysButTheBatchAndAccumulatedMove) {
  // The stock is negative while the batch still holds 2, so the two can be seen to behave
  // differently: the stock keeps its -1, the accumulated quantity goes from 4 to 6 and the batch
  // from 2 to 0.
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = -1 WHERE [CODIGO DO PRODUTO] = 'NU001'"));
  material(QStringLiteral("NU001"));
  f->t[4]->setText(QStringLiteral("20/05/2024"));
  f->m[0]->setText(QStringLiteral("2"));
  f->salvar_Click();
  EXPECT_DOUBLE_EQ(estoque("NU001"), -1);
  EXPECT_DOUBLE_EQ(acumulo("NU001"), 6);
  EXPECT_DOUBLE_EQ(saldo("L-NU"), 0);
  // The movement records the stock as it is after the save, here the unchanged -1.
  EXPECT_DOUBLE_EQ(movimentos()["ESTOQUE"].toDouble(), -1);

  // A batch number no batch has: stock and movement still, batches alone.
  f->t[0]->setText(QStringLiteral("EM001"));
  // Typed without leaving the material's box, so no lookup puts L-VELHO in its place. The stock
  // goes from 10 to 5, and the two real batches keep their 3 and 8.
  f->t[7]->setText(QStringLiteral("L-OUTRO"));
  f->t[4]->setText(QStringLiteral("21/05/2024"));
  f->m[0]->setText(QStringLiteral("5"));
  f->salvar_Click();
  EXPECT_DOUBLE_EQ(estoque("EM001"), 5);
  EXPECT_DOUBLE_EQ(saldo("L-VELHO") + saldo("L-NOVO"), 11);
  EXPECT_EQ(movimentos().count(), 2);
}

TEST_F(Emprestimos, AFailedMovementLeavesAllFourTablesAsTheyWere) {
  empresta("1");
  // Taken after the loan and before the table is made to refuse writes, so it is the state the
  // failed return has to come back to.
  const QString antes = fotografia();
  // From here on a movement cannot be written. The loan lies in another database than the
  // movement, so undoing the stock's side alone would leave a loan marked as returned.
  testsupport::recusaescrita(bnc().database(), QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE"));
  // The return fails at the movement, after the stock and the batch moved.
  sai(0, QStringLiteral("EM001"));
  f->t[5]->setText(QStringLiteral("21/05/2024"));
  f->m[0]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(QStringLiteral(" na linha 8 - "), ui::ScriptedDialogs::Contains);
  f->salvar_Click();
  EXPECT_EQ(fotografia(), antes);
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("1"));  // the entry stays for another try
}

// Each case has one thing wrong and the rest in order, so the message names that one. The boxes
// are filled without leaving them, as the lookups would empty a bad code before the save could see
// it.
TEST_F(Emprestimos, ASaveIsRefusedBeforeAnythingIsWritten) {
  struct Caso {
    const char* nome;
    bool gravar;
    const char* ordem;
    const char* codigo;
    const char* quantidade;
    const char* data;
    const char* mensagem;
  } casos[] = {
      {"right", false, "00013240050", "EM001", "1", "20/05/2024", "Você Não Esta Autorizado a Gravar!"},
      {"order", true, "", "EM001", "1", "20/05/2024", "Falta o Número da O.S"},
      {"material", true, "00013240050", "", "1", "20/05/2024", "Falta o Código do Equipamento Emprestado!"},
      {"zero", true, "00013240050", "EM001", "", "20/05/2024", "Quantidade insuficiente!"},
      {"not a number", true, "00013240050", "EM001", "1,2,3", "20/05/2024", "Quantidade insuficiente!"},
      {"no stock", true, "00013240050", "EM002", "1", "20/05/2024", "Sem quantidade em Estoque para Emprestar!!"},
      // A material the register does not hold would be lent without any stock moving.
      {"unregistered material", true, "00013240050", "EM999", "1", "20/05/2024", "Não Cadastrado!"},
      {"no day", true, "00013240050", "EM001", "1", "", "Digite a Data de Lançamento!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Set again for each case, since the first one withdraws the right to save.
    direitos("emprestimo", c.gravar, true);
    f->t[1]->setText(QString::fromLatin1(c.ordem));
    f->t[3]->setText(QStringLiteral("00013"));
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    f->m[0]->setText(QString::fromLatin1(c.quantidade));
    f->t[4]->setText(QString::fromLatin1(c.data));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->salvar_Click();
  }
  // The record refuses it too, should the material go between the check and the save.
  workshop::Emprestimo e;
  e.material = QStringLiteral("EM999");
  e.ordem = QStringLiteral("00013240050");
  e.cliente = QStringLiteral("00013");
  e.emprestimo = QDate(2024, 5, 20);
  e.quantidade = 1;
  // Called without the form, so its checks do not run: the record itself reports that the material
  // is missing and writes neither a loan nor a movement.
  EXPECT_EQ(workshop::gravaemprestimo(bnc(), bnc7(), e, QString(), QDate(2024, 5, 20)).movimento,
            workshop::MovimentoEmprestimo::SemMaterial);
  // Counted after all the cases together: none of the refusals may have left a row or touched the
  // stock.
  EXPECT_EQ(emprestimos().count(), 0);
  EXPECT_EQ(movimentos().count(), 0);
  EXPECT_DOUBLE_EQ(estoque("EM001"), 10);
}

TEST_F(Emprestimos, TheListsFilterByReturnedStateAndOrder) {
  // Writes through the record, without the form. The client is the order's first five digits,
  // 00013 for kOrdem and 00099 for the other.
  const auto grava = [this](const char* material, const QString& ordem, int dia, bool devolvido) {
    workshop::Emprestimo e;
    e.material = QString::fromLatin1(material);
    e.ordem = ordem;
    e.cliente = ordem.left(5);
    e.emprestimo = QDate(2024, 5, dia);
    if (devolvido) e.devolucao = QDate(2024, 5, 28);
    e.quantidade = 1;
    workshop::gravaemprestimo(bnc(), bnc7(), e, QString(), QDate(2024, 5, 28));
  };
  // Two orders with one returned and one outstanding loan each, saved out of date order so that
  // the lists have to sort them.
  grava("EM001", kOrdem, 12, true);
  grava("NU001", kOrdem, 10, false);
  grava("EM001", QStringLiteral("00099000001"), 11, false);
  grava("NU001", QStringLiteral("00099000001"), 9, true);
  // Option 0 lists the returned loans, 1 the outstanding ones and 2 both. An empty order lists
  // those of both orders.
  struct Caso {
    const char* ordem;
    int opcao;
    QStringList dias;  // the loan days listed, in order
  } casos[] = {
      {"00013240050", 0, {"12/05/2024"}},
      {"00013240050", 1, {"10/05/2024"}},
      {"00013240050", 2, {"10/05/2024", "12/05/2024"}},
      {"", 0, {"09/05/2024", "12/05/2024"}},
      {"", 1, {"10/05/2024", "11/05/2024"}},
      {"", 2, {"09/05/2024", "10/05/2024", "11/05/2024", "12/05/2024"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ordem) + "/" + std::to_string(c.opcao));
    f->t[1]->setText(QString::fromLatin1(c.ordem));
    f->op1[c.opcao]->setChecked(true);
    // Checking the option from code does not fill the list; the release of the mouse does, so its
    // handler is called.
    f->op1_MouseUp(c.opcao);
    EXPECT_EQ(coluna(f->DataGrid1, 4), c.dias);
  }
  // A click refreshes the list; a choice made otherwise does not.
  h.click(QStringLiteral("op1(1)"));
  EXPECT_EQ(coluna(f->DataGrid1, 4), (QStringList{"10/05/2024", "11/05/2024"}));
  // The space bar checks option 0, but the list keeps the days of option 1 clicked before, because
  // no mouse was released.
  f->op1[0]->setFocus();
  h.pressKey(Qt::Key_Space);
  EXPECT_TRUE(f->op1[0]->isChecked());
  EXPECT_EQ(coluna(f->DataGrid1, 4), (QStringList{"10/05/2024", "11/05/2024"}));
}

TEST_F(Emprestimos, PrintsAnOrdersLoansOrThoseOfAPeriod) {
  empresta("2");
  // The second loan is entered by setting the boxes directly, so the batch is given too. It is of
  // April and already returned, the first is of May and still out: the period's options can tell
  // them apart by day and by state.
  f->t[0]->setText(QStringLiteral("NU001"));
  f->t[7]->setText(QStringLiteral("L-NU"));
  f->t[4]->setText(QStringLiteral("02/04/2024"));
  f->t[5]->setText(QStringLiteral("03/04/2024"));
  f->m[0]->setText(QStringLiteral("1"));
  f->salvar_Click();

  common::ReportRequest& r = common::relatorio();
  f->t[1]->clear();
  f->imprimir_Click();  // nothing without an order
  EXPECT_EQ(r.nomerelatorio, QString());

  // The request is shared by the prints, so a second selection left in it would narrow this one
  // unless the form clears it.
  r.formulaselecao2 = QStringLiteral("{X.Y} = 1");  // left by an earlier print
  f->t[1]->setText(kOrdem);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir_Click();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("empresti"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Empréstimos"));
  // The order alone selects, so the print holds both loans, the outstanding one of EM001 and the
  // returned one of batch L-NU.
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{EMPRESTIMO.CODIGO RETIRADA} = '00013240050'"));
  EXPECT_EQ(r.formulaselecao2, QString());
  QString texto = impresso();
  EXPECT_TRUE(texto.contains(QStringLiteral("CILINDRO CO2 6KG"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("ACME EXTINTORES")));
  EXPECT_TRUE(texto.contains(QStringLiteral("L-NU")));

  // An order number with a quote stays one text of the formula.
  f->t[1]->setText(QStringLiteral("X' OR ''='"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimir_Click();
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{EMPRESTIMO.CODIGO RETIRADA} = 'X'' OR ''''='''"));
  texto = impresso();
  EXPECT_FALSE(texto.contains(QStringLiteral("CILINDRO"))) << texto.toStdString();

  // The period begins on 5 March and ends on 20 May, the very day of the second loan, so the last
  // day has to be included. Read with day and month exchanged, it would begin on 3 May and lose
  // the April loan.
  struct Caso {
    int opcao;
    const char* formula;
    bool abril, maio;  // which loans the print holds
  } casos[] = {
      {0,
       "{EMPRESTIMO.DATA DO EMPRESTIMO} >= date(2024,03,05) and {EMPRESTIMO.DATA DO EMPRESTIMO} <= date(2024,05,20) and "
       "{EMPRESTIMO.DEVOLVIDO} = true",
       true, false},
      {1,
       "{EMPRESTIMO.DATA DO EMPRESTIMO} >= date(2024,03,05) and {EMPRESTIMO.DATA DO EMPRESTIMO} <= date(2024,05,20) and "
       "{EMPRESTIMO.DEVOLVIDO} = false",
       false, true},
      {2, "{EMPRESTIMO.DATA DO EMPRESTIMO} >= date(2024,03,05) and {EMPRESTIMO.DATA DO EMPRESTIMO} <= date(2024,05,20)", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcao);
    f->op1[c.opcao]->setChecked(true);
    // The order's box still holds the text with quotes, but the period's formulas do not use it.
    periodo("05/03/2024", "20/05/2024");
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    f->periodo_Click();
    EXPECT_EQ(r.formulaselecao, QString::fromLatin1(c.formula));
    texto = impresso();
    EXPECT_EQ(texto.contains(QStringLiteral("02/04/2024")), c.abril) << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("20/05/2024")), c.maio);
  }

  // A period with a date that is none prints nothing.
  r.nomerelatorio.clear();
  periodo("31/02/2024", "20/05/2024");
  f->periodo_Click();
  EXPECT_EQ(r.nomerelatorio, QString());
}

TEST_F(Emprestimos, EnterGoesThroughTheBoxesAndTheLoanDayStartsAtToday) {
  h.type(QStringLiteral("t(1)"), kOrdem);
  // Enter moves on as a user would, so leaving the box runs the lookup without its handler being
  // called by hand: the client is there at the next line.
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("00013"));
  // Typed in small letters and still found as EM001, with its batch proposed.
  h.type(QStringLiteral("t(0)"), QStringLiteral("em001"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(0)"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("L-VELHO"));
  h.pressEnter();
  // Leaving an empty cost centre asks the picker, "." when none is chosen.
  h.dialogs().expectModal(QStringLiteral("selcusto"));
  h.pressEnter();
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("."));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(9)"));
  // Entering the empty loan day fills it with the day of the clock; settle() lets the change of
  // focus be handled before the text is read.
  f->t[4]->setFocus();
  h.settle();
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("20/05/2024"));

  // The audit holds the opening of the form alone, since closing it adds nothing.
  f->closeForm();  // no closing row
  EXPECT_EQ(acoes(QStringLiteral("Empréstimo")), QStringList{QStringLiteral("Acessou ")});
}

}  // namespace
