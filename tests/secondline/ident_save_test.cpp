// Saving and deleting cylinders on the batch entry form: the refusals, the
// first cylinder making the batch's order, the columns written, the service
// not to be inspected, the entry numbers, a failing or busy save leaving
// nothing behind, two stations saving at once, and the two deletions.
// Runs on both backends.

#include <gtest/gtest.h>

#include <functional>

#include "ident_save_fixture.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/ui/widgets/data_grid.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"

namespace {

using secondline::ident;

// Fixture of the save tests. The deletion fixture derives from it, so both work on the batch
// number, rights and filled-in form that IdentSaveBase prepares.
class IdentGravacao : public IdentSaveBase {
 protected:
  // Calls the handler directly instead of clicking, so the test does not depend on the button
  // being wired. Pending work is settled before the caller reads focus or boxes.
  void salva(ident& f) {
    f.ok_Click();
    h.settle();
  }
  // Sorted by entry number, so moveLast lands on the newest cylinder. A test that saves again has
  // to call this again for the new rows.
  db::RecordSet linhas() {
    return bnc4().query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY NUMERO"), {lote});
  }
};

// The first three cases break two conditions at once, and the message expected is that of the
// earlier check. Together they pin the order: right to save, type and capacity, maintenance level,
// cylinder number.
TEST_F(IdentGravacao, RefusesInItsOrderWithItsFocusAndWritesNothing) {
  struct Caso {
    const char* nome;
    std::function<void(ident&)> prepara;
    const char* mensagem;
    const char* foco;
  } casos[] = {
      {"no right, though the type is missing too",
       [this](ident& f) {
         // The right is withdrawn after the form was opened with it, so the refusal shows that the
         // save looks at the rights in force when it runs.
         direitos(false, true);
         f.T[6]->clear();
       },
       "Você Não Esta Autorizado a Gravar!", "ok"},
      {"no capacity, though no level is ticked either",
       [](ident& f) {
         f.T[7]->clear();
         // preenchido leaves level 3 as the only one ticked, so clearing this box leaves no level
         // at all.
         f.ch[10]->setChecked(false);
       },
       "Você Precisa Especificar o tipo e Capacidade do Extintor\rDê Enter no Campo Serviço. Por Favor!", "C(3)"},
      {"no level, though the cylinder number is empty too",
       [](ident& f) {
         f.ch[10]->setChecked(false);
         f.T[1]->clear();
       },
       "Você Precisa Especificar a Manutenção de Nivel Executada!", "ch(8)"},
      {"no cylinder number", [](ident& f) { f.T[1]->clear(); }, "O Número do Cilindro Esta em Branco!", "T(1)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Gives back the right that the first case took away; all the cases share one fixture.
    direitos(true, true);
    ident& f = preenchido();
    c.prepara(f);
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    salva(f);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.focusedName(), QString::fromLatin1(c.foco));
    // "00000" is what preenchido typed. A completed save replaces it with the next entry number,
    // so finding it unchanged shows that the refusal came before any refresh.
    EXPECT_EQ(f.T[10]->text(), QStringLiteral("00000"));
    EXPECT_EQ(cilindros(), 0);
    EXPECT_EQ(ordens(), 0);
    // The next case then fills a newly opened form instead of one with boxes already cleared.
    ui::forms().unload(QStringLiteral("ident"));
  }
}

// The first save finds no order for the batch and inserts one with the cylinder; the second finds
// that order and only updates its entry date. Entry numbers run 1, 2, while the form shows the
// count in four digits and the next number in six.
TEST_F(IdentGravacao, TheFirstCylinderMakesTheOrderAndTheNextOneJoinsIt) {
  ident& f = preenchido();
  salva(f);
  EXPECT_TRUE(h.dialogs().shown().isEmpty()) << h.dialogs().messages().join(u'|').toStdString();
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0001"));
  // The cylinder took entry 1, so the box offers 1 + 1 = 2 for the next one, and the focus goes to
  // the cylinder number ready for typing.
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("000002"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(1)"));

  db::RecordSet o = bnc4().query(QStringLiteral("SELECT * FROM ORDEM"));
  ASSERT_EQ(o.count(), 1);
  EXPECT_EQ(o["NUMERO RETIRADA"].text(), lote);
  // The issue date is the day of the save, while the entry date comes from the typed "02/05/2024",
  // read day first.
  EXPECT_EQ(o["DATA EMISSAO"].toDate(), hoje);
  EXPECT_EQ(o["DATA ENTRADA"].toDate(), QDate(2024, 5, 2));
  EXPECT_TRUE(o["producao p1"].toBool());
  EXPECT_TRUE(o["CODIGO CLIENTE"].isNull()) << "an order of the batch carries no client";

  db::RecordSet r = linhas();
  ASSERT_EQ(r.count(), 1);
  const std::pair<const char*, const char*> textos[] = {
      {"ORDEM RETIRADA", "000000000007"},
      {"CODIGO EXTINTOR", "10006"},
      {"NUMERO NO CLIENTE", "C1"},
      {"MES/ANO FABRICACAO", "01/2010"},
      {"MES/ANO ULTIMO TESTE", "03/2015"},
      {"MARCA/FABRICANTE", "ACME"},
      {"TIPO", "PQS"},
      {"PRESSAO TRABALHO", "12"},
      {"PRESSAO TESTE", "25"},
      {"PROXIMA INSP/REC", "05/2025"},
      {"PROXIMO TESTE", "03/2020"},
      {"NUMERO DO SELO", "SELO9"},
      {"ULTIMA VISTORIADORA", "EXTINTORES"},  // level 3: the company's first ten characters
      {"NUMERO DO CLIENTE", "00000"},
  };
  for (const auto& [coluna, valor] : textos) EXPECT_EQ(r[coluna].text(), QString::fromUtf8(valor)) << coluna;
  // Typed as "4,5" with a decimal comma and stored as a number, hence the comparison as a double
  // instead of as text.
  EXPECT_DOUBLE_EQ(r["CAPACIDADE NORMAL"].toDouble(), 4.5);
  EXPECT_EQ(r["NUMERO"].toInt(), 1);
  // Boxes ch(8), ch(9) and ch(10) go to INSPEÇAO, RECARGA and TESTE. Only level 3 was ticked, so
  // only TESTE is true.
  EXPECT_FALSE(r["INSPEÇAO"].toBool());
  EXPECT_FALSE(r["RECARGA"].toBool());
  EXPECT_TRUE(r["TESTE"].toBool());
  EXPECT_TRUE(r["APROVADO"].toBool());
  EXPECT_FALSE(r["JA EXISTE"].toBool());
  // PRODUCAO true marks a second-line cylinder. Main-line rows carry false and are left out of the
  // entry numbering.
  EXPECT_TRUE(r["PRODUCAO"].toBool());

  // The next cylinder, level 2 only: the typed inspecting company is kept,
  // the order is found, not made again.
  f.T[1]->setText(QStringLiteral("C2"));
  f.ch[10]->setChecked(false);
  f.ch[9]->setChecked(true);
  f.T[2]->setText(QStringLiteral("03/05/2024"));
  // The first save moved the focus to T(1); this puts it back on the button, as a click would.
  f.ok->setFocus();
  salva(f);
  o = bnc4().query(QStringLiteral("SELECT * FROM ORDEM"));
  ASSERT_EQ(o.count(), 1);
  EXPECT_EQ(o["DATA ENTRADA"].toDate(), QDate(2024, 5, 3));
  EXPECT_EQ(o["DATA EMISSAO"].toDate(), hoje);
  r = linhas();
  ASSERT_EQ(r.count(), 2);
  r.moveLast();
  EXPECT_EQ(r["NUMERO"].toInt(), 2);
  // T(8) was not typed again, so "VIST" also shows that the level 3 save put the company's name in
  // the row without changing the box.
  EXPECT_EQ(r["ULTIMA VISTORIADORA"].text(), QStringLiteral("VIST"));
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0002"));
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("000003"));
  db::RecordSet* grade = f.table1->recordset();
  ASSERT_EQ(grade->count(), 2);
  grade->moveFirst();
  EXPECT_EQ(db::toText(grade->value(QStringLiteral("NUMERO NO CLIENTE"))), QStringLiteral("C2")) << "highest entry first";
}

// The batch's entry date is written only when its user changed it: another
// station's date is kept by the next cylinder's save, and a date changed
// both ways is asked about, Cancel writing no cylinder.
TEST_F(IdentGravacao, TheEntryDateIsWrittenOnlyWhenItsUserChangedIt) {
  // The update needs no WHERE because this test has a single order. It runs as another station's
  // write, so the form still remembers the date it last saw.
  const auto outraestacao = [&](const QDate& d) {
    testregistros::comooutraestacao(
        [&] { bnc4().execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTRADA] = ?"), {d.startOfDay()}); });
  };
  const auto entrada = [&] { return db::toDate(bnc4().scalar(QStringLiteral("SELECT [DATA ENTRADA] FROM ORDEM"))); };
  ident& f = preenchido();
  salva(f);
  ASSERT_EQ(linhas().count(), 1);

  // The form last saved 02/05 and its user leaves the box alone, so the 10/05 stored meanwhile has
  // to survive. Writing the box back blindly would return it to 02/05.
  outraestacao(QDate(2024, 5, 10));
  f.T[1]->setText(QStringLiteral("C2"));
  f.ok->setFocus();
  salva(f);
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_EQ(linhas().count(), 2);
  EXPECT_EQ(entrada(), QDate(2024, 5, 10));

  // Now both sides differ from the date last seen: 11/05 in the database and 04/05 in the box. The
  // save has to ask, and Cancel drops the cylinder as well as the date, so the count stays at 2.
  outraestacao(QDate(2024, 5, 11));
  f.T[1]->setText(QStringLiteral("C3"));
  f.T[2]->setText(QStringLiteral("04/05/2024"));
  f.ok->setFocus();
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Data Entrada."), ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  salva(f);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas().count(), 2);
  EXPECT_EQ(entrada(), QDate(2024, 5, 11));
}

TEST_F(IdentGravacao, ANewBatchWhoseNumberAnotherStationTookTakesTheNextOne) {
  // The order of these steps matters. The form looks the batch up while no order exists and takes
  // it as new; only then does the other station create it. Created earlier, the batch would be
  // found and simply joined.
  ident& f = preenchido();
  // Another station made the batch of the number shown meanwhile.
  testsupport::umaordemdasegundalinha(lote);
  const QString seguinte = QStringLiteral("000000000008");
  h.dialogs().expectMessage(QStringLiteral("O Lote nº 000000000007 foi aberto em outra estação: este cilindro foi gravado "
                                           "no Lote nº ") +
                            seguinte);
  salva(f);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f.T[0]->text(), seguinte);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {seguinte}), 1);
  // The next cylinder joins the batch it made, and a located batch is
  // joined as it stands.
  salva(f);
  // The boxes were not changed, so C1 is stored twice in the batch: a repeated cylinder number is
  // no obstacle to saving.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {seguinte}), 2);
  // One order is the other station's 000000000007, the other is 000000000008 made by the first
  // save. The second save made none.
  EXPECT_EQ(ordens(), 2);
}

// Both cases tick inspection only. For 10006 the save turns it into a recharge, on the form as
// well as in the row; for 10007 it stays an inspection.
TEST_F(IdentGravacao, AServiceNotToBeInspectedIsSavedAsARecharge) {
  servico(QStringLiteral("10006"), QStringLiteral("PQS"), 1, true);
  servico(QStringLiteral("10007"), QStringLiteral("PQS"), 2, false);
  const struct {
    const char* servico;
    bool inspecao, recarga;
  } casos[] = {{"10006", false, true}, {"10007", true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.servico);
    ident& f = preenchido();
    f.C[3]->setCurrentIndex(f.C[3]->findText(QString::fromLatin1(c.servico)));
    // Level 3 is cleared before level 1 is ticked, so that inspection is the only level going into
    // the save.
    f.ch[10]->setChecked(false);
    f.ch[8]->setChecked(true);
    salva(f);
    EXPECT_EQ(f.ch[8]->isChecked(), c.inspecao);
    EXPECT_EQ(f.ch[9]->isChecked(), c.recarga);
    // Filtered by service because the first case's cylinder is still in the batch when the second
    // case runs.
    db::RecordSet r =
        bnc4().query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [CODIGO EXTINTOR] = ?"), {QString::fromLatin1(c.servico)});
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r["INSPEÇAO"].toBool(), c.inspecao);
    EXPECT_EQ(r["RECARGA"].toBool(), c.recarga);
    ui::forms().unload(QStringLiteral("ident"));
  }
}

// The batch holds entries 1 and 3: 2 was deleted.
TEST_F(IdentGravacao, EntryNumbersNeverOverwriteAnotherCylinder) {
  // An Entrada holds a number and whether it was shown as free; 0 asks for the next one. With 1
  // and 3 stored, the next is 3 + 1 = 4, as count plus one would give 3 and hit cylinder B. A free
  // number that was taken moves on to 4, the gap 2 can be filled, and only a number not marked
  // free replaces its row, leaving two rows.
  const struct {
    const char* nome;
    secondline::Entrada entrada;
    int gravado;
    qint64 linhas;
  } casos[] = {
      {"next: the highest plus one, not the count plus one", {0, true}, 4, 3},
      {"a number shown free but taken meanwhile", {3, true}, 4, 3},
      {"a number shown free and still free", {2, true}, 2, 3},
      {"a number meant to be replaced", {3, false}, 3, 2},
  };
  // The batch's order, which its rows name.
  testsupport::umaordemdasegundalinha(lote);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts again from entries 1 and 3, since the save before it added or replaced a
    // row.
    bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    linha(QStringLiteral("A"), 1);
    linha(QStringLiteral("B"), 3);
    // Marks B's row through a column the save leaves alone. It tells whether the row was updated
    // in place or deleted and inserted anew.
    bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO FABRICANTE] = 'F3' WHERE NUMERO = 3"));
    secondline::CilindroP1 cil;
    cil.servico = QStringLiteral("10006");
    cil.numero = QStringLiteral("NOVO");
    cil.capacidade = QStringLiteral("6");
    secondline::LoteP1 l{lote, QStringLiteral("02/05/2024")};
    const int n = secondline::gravacilindrolote(bnc4(), l, cil, c.entrada, hoje, QStringLiteral("X"));
    EXPECT_EQ(n, c.gravado);
    EXPECT_EQ(cilindros(), c.linhas);
    // The number returned has to be the one stored, and on exactly one row, because the caller
    // relies on it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE NUMERO = ? AND [NUMERO NO CLIENTE] = 'NOVO'"), {n}),
              1);
    // A replaced row keeps the columns the save does not write.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO FABRICANTE] = 'F3'")), 1);
  }
  // A main-line cylinder counts in the total, not in the next entry number.
  linha(QStringLiteral("M"), 9, false);
  // The last case left entries 1 and 3, and M makes three in total. M's number 9 is ignored for
  // the next entry, which is 4 and not 10. A batch with no rows starts at 1.
  EXPECT_EQ(secondline::contaordem(bnc4(), lote).total, 3);
  EXPECT_EQ(secondline::proximaentrada(bnc4(), lote), 4);
  EXPECT_EQ(secondline::proximaentrada(bnc4(), QStringLiteral("000000000099")), 1);
}

// Order and cylinder stand or fall together: when either part cannot be written, no order without
// cylinders may remain. The failure is set up after the form is filled, so only the save meets it.
TEST_F(IdentGravacao, AFailingSaveWritesNeitherTheOrderNorTheCylinder) {
  const struct {
    const char* nome;
    std::function<void(ident&)> falha;
    const char* mensagem;
  } casos[] = {
      {"the cylinder row refused",
       [this](ident&) { testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO")); },
       "Não foi possivel salvar, erro:  "},
      {"an entry date that is no date", [](ident& f) { f.T[2]->setText(QStringLiteral("31/02/2024")); },
       "DATA ENTRADA: \"31/02/2024\" não é uma data"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ident& f = preenchido();
    c.falha(f);
    // Matched by part of the text, because what follows the fixed words is the error's own
    // wording, which depends on the backend.
    h.dialogs().expectQuestion(QString::fromUtf8(c.mensagem), ui::ScriptedDialogs::Contains);
    salva(f);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(ordens(), 0);
    EXPECT_EQ(cilindros(), 0);
    EXPECT_EQ(f.T[10]->text(), QStringLiteral("00000")) << "nothing refreshed";
    ui::forms().unload(QStringLiteral("ident"));
  }
}

// Another station holds the write lock of the second-line orders.
class Bloqueio {
 public:
  // The lock is held by an open transaction on a second connection. Our own connection is told to
  // give up soon, so that a blocked save fails quickly instead of hanging the test.
  Bloqueio(testsupport::TestDatabase& banco, db::Database& nosso) : nosso_(nosso) {
    outra_ = banco.connect();
    if (nosso.backend() == db::Backend::Postgres) {
      outra_->begin();
      // A transaction-level advisory lock lasts until that transaction ends. The text hashed has
      // to be the one the save locks on, or the two would never meet.
      outra_->selectNative(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {QStringLiteral("ORDEM P1")});
      nosso.executeNative(QStringLiteral("SET lock_timeout = '200ms'"));
    } else {
      outra_->openCatalog(QStringLiteral("mestre3"));
      outra_->begin();
      nosso.executeNative(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
  }
  // Rolling back frees the lock. The pointer is then cleared, so a second call, such as the
  // destructor's after an explicit one, does nothing.
  void solta() {
    if (outra_) outra_->rollback();
    outra_.reset();
  }
  // Releases the lock first, then restores our connection's waiting time, because that connection
  // outlives this object. In PostgreSQL a lock_timeout of 0 means no limit; SQLite gets 5000 ms.
  ~Bloqueio() {
    solta();
    nosso_.executeNative(nosso_.backend() == db::Backend::Postgres ? QStringLiteral("SET lock_timeout = 0")
                                                                   : QStringLiteral("PRAGMA busy_timeout = 5000"));
  }

 private:
  // Only borrowed, and used again in the destructor, so the database must outlive this object. The
  // second connection is owned.
  db::Database& nosso_;
  std::unique_ptr<db::Database> outra_;
};

TEST_F(IdentGravacao, ABusyDatabaseAsksToTryAgainAsLongAsItStaysBusy) {
  ident& f = preenchido();
  const QString pergunta = QStringLiteral("Não foi possivel salvar, press Sim para tentar novamente");
  {
    // Taken after the form is filled, so only the save runs into the lock. The closing brace
    // releases it before the rows are counted.
    Bloqueio b(testDatabase(), database());
    // Yes makes the save try again, which fails again and asks once more; No ends it. Two
    // questions therefore mean two attempts.
    h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
    h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
    salva(f);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(common::shared().resposta, ui::vbNo);
    for (const ui::ShownDialog& d : h.dialogs().shown()) {
      EXPECT_EQ(d.style, ui::vbYesNo + ui::vbQuestion);
      EXPECT_EQ(d.title, common::shared().titulomsg);
    }
    EXPECT_EQ(f.T[10]->text(), QStringLiteral("00000"));
  }
  EXPECT_EQ(ordens(), 0);
  EXPECT_EQ(cilindros(), 0);
  // The same form, untouched since the failure, now saves: giving up lost nothing that was typed.
  salva(f);
  EXPECT_EQ(h.dialogs().shown().size(), 2) << "no question once the other station is done";
  EXPECT_EQ(cilindros(), 1);
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("000002"));
}

// Two stations save ten cylinders each, both starting from a batch without an order. Twenty
// distinct numbers with 20 as the highest mean that none was shared or skipped, and the single
// order means that only one station created it.
TEST_F(IdentGravacao, TwoStationsSavingIntoOneBatchGetDistinctEntryNumbers) {
  const QString n = lote;
  const QDate dia = hoje;
  EXPECT_TRUE(
      // The register's key open too, as a station has it: the cylinders name the batch's client.
      testregistros::estacoes(testDatabase().settings(), {QStringLiteral("BNC4"), QStringLiteral("BNC")}, 2,
                              [n, dia](db::ConnectionSet& set, int e) {
        const db::Connection& c = set.get(QStringLiteral("BNC4"));
        for (int i = 0; i < 10; ++i) {
          secondline::CilindroP1 cil;
          cil.servico = QStringLiteral("10006");
          cil.numero = QStringLiteral("E%1-%2").arg(e).arg(i);
          cil.servicos[9] = true;
          // Each station shows the next number as it stood after its last save.
          const secondline::Entrada entrada{secondline::proximaentrada(c, n), true};
          secondline::LoteP1 l{n, QStringLiteral("02/05/2024")};
          // The other station may take the number between its reading above and this save. Since
          // it is marked as shown free, the save has to move to another number instead of
          // overwriting.
          secondline::gravacilindrolote(c, l, cil, entrada, dia, QStringLiteral("X"));
        }
      }));
  EXPECT_EQ(ordens(), 1);
  EXPECT_EQ(cilindros(), 20);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM [NOVA HIDRO]")), 20);
  EXPECT_EQ(conta(QStringLiteral("SELECT MAX(NUMERO) FROM [NOVA HIDRO]")), 20);
}

// ---- Deleting ---------------------------------------------------------------

class IdentExclusao : public IdentGravacao {
 protected:
  // C1 twice alike (entries 1 and 2), C2 (3), and C1 of the main line.
  ident& comlote() {
    // The order comes before the rows that name it, and before the form opens, so that preenchido
    // finds an existing batch.
    testsupport::umaordemdasegundalinha(lote);
    linha(QStringLiteral("C1"), 1);
    linha(QStringLiteral("C1"), 2);
    linha(QStringLiteral("C2"), 3);
    // Entry 0 makes linha store a null number, and false marks the main line. The other
    // manufacturer is what keeps this C1 apart from the second-line ones.
    linha(QStringLiteral("C1"), 0, false, QStringLiteral("OUTRO"));
    ident& f = preenchido();
    f.T[1]->setText(QStringLiteral("C1"));
    return f;
  }
  // The menu on a cylinder the batch does not hold deletes nothing and
  // lists the batch, highest entry first.
  void lista(ident& f) {
    // The number typed is put back afterwards, so a test can fill the grid without losing its
    // selected cylinder.
    const QString numero = f.T[1]->text();
    f.T[1]->setText(QStringLiteral("NENHUM"));
    f.exclu_Click();
    f.T[1]->setText(numero);
  }
  // Counts rows of both lines, so comlote starts with three C1.
  qint64 de(const char* numero) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = ?"),
                 {QString::fromLatin1(numero)});
  }
};

TEST_F(IdentExclusao, TheMenuDeletesOneMatchingCylinderPerYes) {
  ident& f = comlote();
  // The question quotes the boxes, "4,5", although the stored rows hold 4. They are still deleted
  // below, so the capacity plays no part in the match.
  const QString pergunta = QStringLiteral("Este Cilindro C1 PQS 4,5 Será Excluído?");
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f.exclu_Click();
  EXPECT_EQ(de("C1"), 3);
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("000004")) << "refreshed after No too";
  // Three of the four rows: the grid leaves out the main-line cylinder, which the total in quanti
  // does count.
  EXPECT_EQ(f.table1->recordset()->count(), 3);

  // Two alike cylinders match, yet each Yes removes just one: 3, then 2, then 1, the last being
  // the main-line row.
  for (int restam : {2, 1}) {
    h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
    f.exclu_Click();
    EXPECT_EQ(de("C1"), restam);
  }
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0002"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [MARCA/FABRICANTE] = 'OUTRO'")), 1)
      << "the main-line cylinder has another manufacturer";
  // Nothing matches any more: no question, the grid is still refreshed.
  f.exclu_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The last cylinders go: the total and the entry number start again, the order stays.
  f.T[1]->setText(QStringLiteral("C2"));
  h.dialogs().expectQuestion(QStringLiteral("Este Cilindro C2 PQS 4,5 Será Excluído?")).answer(ui::vbYes);
  f.exclu_Click();
  // The menu cannot reach the main-line row with these boxes, so it is removed directly. The call
  // after it matches nothing and serves to refresh the form.
  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE PRODUCAO = FALSE"));
  f.exclu_Click();
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0000"));
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("000001"));
  EXPECT_EQ(ordens(), 1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(IdentExclusao, TheGridDeletesEveryRowOfThatCylinderNumber) {
  ident& f = comlote();
  lista(f);
  ASSERT_EQ(f.table1->recordset()->count(), 3);
  // Highest entry first, the rows are C2 (3), C1 (2) and C1 (1), counted from 0.
  f.table1->setRow(1);  // entry 2, C1
  // Here the capacity comes from the stored row, 4, and not from the 4,5 in the boxes.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir..: C1 PQS 4")).answer(ui::vbNo);
  f.table1_DblClick();
  EXPECT_EQ(de("C1"), 3);
  f.table1->setRow(1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir..: C1 PQS 4")).answer(ui::vbYes);
  f.table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Unlike the menu, the grid deletes by cylinder number alone, so neither the manufacturer nor
  // the line spares a row.
  EXPECT_EQ(de("C1"), 0) << "both entries and the main-line row";
  EXPECT_EQ(de("C2"), 1);
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0001"));
  // Only C2 with entry 3 is left, so the total is 1 but the next entry is still 3 + 1 = 4.
  EXPECT_EQ(f.T[10]->text(), QStringLiteral("000004"));
  ASSERT_EQ(f.table1->recordset()->count(), 1);

  // An empty grid does nothing.
  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
  // The rows were deleted behind the form's back; without this refresh the grid would still hold
  // C2.
  f.dt[1]->refresh();
  f.table1_DblClick();
  EXPECT_EQ(h.dialogs().shown().size(), 2) << h.dialogs().questions().join(u'|').toStdString();
}

TEST_F(IdentExclusao, BothDeletionsNeedTheRightToDelete) {
  ident& f = comlote();
  // The grid is filled while the right is still there, because lista goes through the same menu
  // handler that is refused afterwards.
  lista(f);
  direitos(true, false);
  h.dialogs().expectMessage(QStringLiteral("Sem permissão para Excluir!"));
  f.exclu_Click();
  f.table1->setRow(0);
  h.dialogs().expectMessage(QStringLiteral("Sem permissão para Excluir!"));
  f.table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cilindros(), 4);
  // An empty cylinder number is told first.
  f.T[1]->clear();
  // The right is still missing here, so this message shows that the empty number is checked before
  // the right to delete.
  h.dialogs().expectMessage(QStringLiteral("Escolha Um Cilindro Na Lista!"));
  f.exclu_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The menu items, the button and the grid reach their handlers (once the
// form builds them).
TEST_F(IdentExclusao, MenuButtonAndGridAreWired) {
  ident& f = comlote();
  if (!f.sal || !f.exclu) GTEST_SKIP() << "the form builds no menu yet";
  h.click(QStringLiteral("sal"));
  // comlote left four rows; the menu item and then the button each save one more, and the menu
  // deletion takes one away.
  EXPECT_EQ(cilindros(), 5);
  f.ok->click();
  EXPECT_EQ(cilindros(), 6);
  h.dialogs().expectQuestion(QStringLiteral("Este Cilindro "), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.click(QStringLiteral("exclu"));
  EXPECT_EQ(cilindros(), 5);
  // The top row is one of the two cylinders just saved, entry 4 or 5. Both are C1, so the grid
  // deletion clears every C1 whichever one the menu took.
  f.table1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir..: "), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  // Emits the grid's own signal, so the connection to the handler is tested and not just the
  // handler.
  emit f.table1->doubleClicked(f.table1->currentIndex());
  h.settle();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(de("C1"), 0);
}

}  // namespace
