// The posts register's field entry: the code look-up and the next code,
// the copy from the client register, the contract, the CNPJ and the masks,
// the panel of posts with the same name, the discount's limit and release,
// and the quick search.

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <QFrame>
#include <QPushButton>

#include "common/host_services.h"
#include "common/installation.h"
#include "platform/db/database.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "registers/registers_state.h"
#include "security/passwords.h"
#include "posts_fixture.h"
#include "registers/post_reports_record.h"

namespace {

using postos::Postos;
using postos::umposto;
using registers::FichaPosto;

// A code made of digits is trimmed and filled with zeros to five places, so " 7 " becomes "00007".
// One with a letter is kept as typed, and an empty one stays empty instead of turning into
// "00000".
TEST(PostCodes, TypedCodesAreZeroFilledWhenNumeric) {
  for (const auto& [typed, code] : {std::pair{"12", "00012"}, {"A1", "A1"}, {" 7 ", "00007"}, {"", ""}, {"00003", "00003"}})
    EXPECT_EQ(registers::codigodeposto(QString::fromLatin1(typed)), QString::fromLatin1(code)) << typed;
}

// The highest numeric code of both registers counts: the client's 00009 beats the post's 00007, so
// 00010 is offered. The post "A1" has no number and is passed over.
TEST_F(Postos, TheNextCodeCountsPostsAndClientsAndASavedProposalNeverCollides) {
  umposto(QStringLiteral("00007"), QStringLiteral("POSTO"));
  testsupport::umcliente(QStringLiteral("00009"), QStringLiteral("CLIENTE"));
  umposto(QStringLiteral("A1"), QStringLiteral("LETRAS"));
  auto& f = abre();
  f.t_GotFocus(0);
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00010"));
  // The button is off only while the code box has the focus; entering the next box turns it on
  // again.
  EXPECT_FALSE(f.avul->isEnabled());
  f.t_GotFocus(1);
  EXPECT_TRUE(f.avul->isEnabled());

  // Another station saves a post under the code offered here first.
  umposto(QStringLiteral("00010"), QStringLiteral("OUTRA ESTACAO"));
  f.t[1]->setText(QStringLiteral("ESTE POSTO"));
  // The offered 00010 is taken by now. The save moves on to 00011 instead of overwriting the other
  // station's post, and the box shows the code really used.
  f.salva_Click();
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00011"));
  EXPECT_EQ(coluna("00010", "CLIENTE").toString(), QStringLiteral("OUTRA ESTACAO"));
  EXPECT_EQ(coluna("00011", "CLIENTE").toString(), QStringLiteral("ESTE POSTO"));

}

// Two stations, each on a physical connection of its own, saving new posts
// under the code they were offered at the same time: no code repeats.
TEST_F(Postos, TwoStationsSavingOfferedCodesNeverShareOne) {
  // The race needs two physical connections writing at the same time, which this test only sets up
  // on the server backend.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "several stations need the server";
  constexpr int porEstacao = 6;
  std::atomic<int> falhas{0};
  auto estacao = [&](int n) {
    try {
      // Each thread builds its own set of connections and shares none with the other or with the
      // fixture. The keys must be defined before they can be opened by name.
      db::ConnectionSet set;
      set.setServer(testDatabase().settings());
      testsupport::defineStandardKeys(set);
      set.open(QStringLiteral("BNC5"));
      set.open(QStringLiteral("BNC"));
      for (int i = 0; i < porEstacao; ++i) {
        FichaPosto f;
        f.codigo = registers::codigopropostodeposto(set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC")));
        // Marks the code as one to be numbered by the save. The proposal above may already be
        // stale by the time the row is written, as the other station can take it in between.
        f.numerar = true;
        f.cliente = QStringLiteral("ESTACAO %1 N %2").arg(n).arg(i);
        db::RecordSet rs;
        int passo = 0;
        registers::gravaposto(set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC")), rs, f, passo);
      }
      set.closeAll();
    } catch (const std::exception& e) {
      // An exception leaving a thread's function would end the whole process, so it is turned into
      // a test failure here.
      ADD_FAILURE() << "station " << n << ": " << e.what();
      ++falhas;
    }
  };
  std::thread a(estacao, 1), b(estacao, 2);
  // Both threads must have ended before the count and the table are read, since they use this
  // function's locals by reference.
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  // Six posts from each of two stations must give 12 distinct codes. A code used twice would lower
  // the count even if neither station reported an error.
  EXPECT_EQ(db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(DISTINCT [CODIGO DO CLIENTE]) FROM [CADASTRO DE POSTOS]"))),
            2 * porEstacao);
}

TEST_F(Postos, TheCodeLookUpLoadsOrOffersTheClientCopy) {
  umposto(QStringLiteral("00012"), QStringLiteral("POSTO DOZE"));
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO Fontes (descricao) VALUES ('JORNAL')"));
  testsupport::umvendedor(QStringLiteral("00003"), QStringLiteral("JOSE"));
  testsupport::umcliente(QStringLiteral("00005"), QStringLiteral("CLIENTE CINCO"), [](registers::FichaCliente& c) {
    c.fonte = QStringLiteral("JORNAL");
    c.vendedor = QStringLiteral("00003-JOSE");
    c.cidade = QStringLiteral("CAMPINAS");
    // The contract is filled in on purpose: the empty box checked after the copy then proves that
    // it was left out, not that there was nothing to copy.
    c.contrato = QStringLiteral("00003");
  });
  auto& f = abre();
  // Leaving the box first fills the code with zeros, then finds and loads the post and publishes
  // the code as the selected one in the shared state.
  f.t[0]->setText(QStringLiteral("12"));
  f.t_LostFocus(0);
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00012"));
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("POSTO DOZE"));
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00012"));

  const QString pergunta = QStringLiteral("Este Número ja esta no Cadastro de Clientes deseja copia-lo??");
  f.t[0]->setText(QStringLiteral("5"));
  // Answering No keeps the completed code, so a new post can be typed under it, and copies nothing
  // from the client.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f.t_LostFocus(0);
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00005"));
  EXPECT_EQ(f.t[1]->text(), QString());

  // Ticked beforehand to show that copying the client's fields does not reset this box.
  f.ch->setChecked(true);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f.t_LostFocus(0);
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("CLIENTE CINCO"));
  EXPECT_EQ(f.t[6]->text(), QStringLiteral("CAMPINAS"));
  EXPECT_EQ(f.C->currentText(), QStringLiteral("JORNAL"));
  EXPECT_EQ(f.c1->currentText(), QStringLiteral("00003-JOSE"));
  EXPECT_EQ(f.t[19]->text(), QString());  // the contract is not copied
  EXPECT_TRUE(f.ch->isChecked());

  f.t[0]->setText(QStringLiteral("A1"));
  f.t_LostFocus(0);  // neither a post nor a client: no question
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("A1"));
  EXPECT_EQ(f.t[1]->text(), QString());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A field the copy cannot fill (here a box unloaded from the form) shows
// the error with the copy's step, and the later fields are still copied.
TEST_F(Postos, AFailingStepOfTheClientCopyIsShownAndTheCopyGoesOn) {
  testsupport::umcliente(QStringLiteral("00005"), QStringLiteral("CLIENTE CINCO"), [](registers::FichaCliente& c) {
    // These three values surround the failing step: the number lands in box 21, the complement is
    // meant for the box unloaded below, and the municipal registration in box 31 is only filled if
    // the copy carries on.
    c.numero = QStringLiteral("10");
    c.complemento = QStringLiteral("FUNDOS");
    c.inscricaomunicipal = QStringLiteral("777");
  });
  auto& f = abre();
  f.t.unload(23);
  h.settle();
  h.dialogs().expectQuestion(QStringLiteral("Erro 5 na Linha: 220 - "), ui::ScriptedDialogs::Contains);
  f.preenchercli(*registers::lecliente(key(QStringLiteral("BNC")), QStringLiteral("00005")));
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("CLIENTE CINCO"));
  EXPECT_EQ(f.t[21]->text(), QStringLiteral("10"));
  EXPECT_EQ(f.t[31]->text(), QStringLiteral("777"));
  ASSERT_FALSE(h.dialogs().shown().isEmpty());
  // The error box offers nothing but OK, so the user cannot stop the copy at this point.
  EXPECT_EQ(h.dialogs().shown().last().style, ui::vbOKOnly | ui::vbExclamation);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Postos, TheContractIsASalesmansCode) {
  // The rest of the test needs a salesman with exactly this code. If it were given another one,
  // the failures below would mislead, so the test stops here.
  ASSERT_EQ(testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("SETE")), QStringLiteral("00007"));
  ASSERT_TRUE(registers::nomedovendedor(key(QStringLiteral("BNC")), QStringLiteral("00007")));
  auto& f = abre();
  // "7" is completed to "00007" and accepted because that salesman exists. The completed text has
  // five characters, which in turn disables the box.
  f.t[19]->setText(QStringLiteral("7"));
  f.t_LostFocus(19);
  EXPECT_EQ(f.t[19]->text(), QStringLiteral("00007"));
  EXPECT_FALSE(f.t[19]->isEnabled());  // five characters: no more typing
  // A double click on the label is the way back into a box that a full code has disabled; it also
  // gives the box the focus, which the next step relies on.
  f.l_DblClick(10);
  EXPECT_TRUE(f.t[19]->isEnabled());

  // Typed in place: the fifth character disables the box, which moves the
  // focus on, and leaving it runs the check.
  EXPECT_TRUE(f.t[19]->hasFocus());
  // Expected before the text is set, because setting five characters already runs the whole chain:
  // disable, focus moves on, check, message. The unknown code is then wiped and the box enabled
  // for another try.
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado"));
  f.t[19]->setText(QStringLiteral("00008"));
  EXPECT_EQ(f.t[19]->text(), QString());
  EXPECT_TRUE(f.t[19]->isEnabled());
  f.t_LostFocus(19);  // empty passes
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Postos, LeavingAFieldLaysItOut) {
  struct Caso {
    int caixa;
    const char* digitado;
    const char* fica;
  };
  // Short input is pushed to the right of its mask: eight telephone digits get a leading space in
  // the nine-digit layout, and "ISENTO" fills the last six of twelve places. Text that already has
  // its separators stays as it is, so leaving a box twice does no harm. Some empty boxes receive a
  // default, such as "SEM FAX" or "CLIENTE".
  const Caso casos[] = {
      {9, "12345678", " 1234-5678"},      {9, "912345678", "91234-5678"},
      {20, "12345-6789", "12345-6789"},   {20, "", "     -    "},
      {10, "", "SEM FAX"},                {10, "sem fax", "SEM FAX"},
      {10, "12345678", " 1234-5678"},     {8, "12345678", "12345-678"},
      {8, "12345", "12345"},              {13, "ISENTO", "   .   .ISE.NTO"},
      {13, "", "   .   .   .   "},        {13, "123.456", "123.456"},
      {2, "", "CLIENTE"},                 {2, "revenda", "REVENDA"},
      {33, "posto@ex.com", "posto@ex.com"}, {32, "www.ex.com", "www.ex.com"},
      {12, "11.222.333/0001-81", "11.222.333/0001-81"}, {12, "11222333000181", "11.222.333/0001-81"},
      {11, "0101", ""},
  };
  auto& f = abre();
  for (const Caso& c : casos) {
    f.t[c.caixa]->setText(QString::fromUtf8(c.digitado));
    f.t_LostFocus(c.caixa);
    EXPECT_EQ(f.t[c.caixa]->text(), QString::fromUtf8(c.fica)) << c.caixa << " " << c.digitado;
  }
  // The first number ends in 82 where its check digits are 81. The zeros satisfy the check-digit
  // sum and so need a refusal of their own. The last has eleven digits that hold as a CPF, but
  // this box keeps only a CNPJ.
  for (const char* cnpj : {"11222333000182", "00000000000000", "52998224725"}) {
    f.t[12]->setText(QString::fromLatin1(cnpj));
    h.dialogs().expectMessage(QStringLiteral("Cnpj Ou CPF Inválido!"));
    f.t_LostFocus(12);
    EXPECT_EQ(f.t[12]->text(), QString()) << cnpj;
  }
  f.t[14]->clear();
  f.t_LostFocus(14);
  // The date comes from the program's clock, so the expectation reads the same clock and not the
  // system's.
  EXPECT_EQ(f.t[14]->text(), ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The city's municipality: the row of the post's district first, then the
// city in the state by its official or its plain name.
TEST_F(Postos, TheCityFindsItsMunicipalityByDistrictThenByName) {
  // The first two rows share city and state and differ only in the district, so the district has
  // to decide between them. The third has accents in its official name and none in its plain one.
  const struct {
    int ind;
    const char* nome;
    qint64 codigo;
    const char* distrito;
    const char* cidade;
    const char* uf;
  } linhas[] = {{900001, "VILA DO TESTE", 1111111, "VILA DO TESTE", "VILA DO TESTE", "SP"},
                {900002, "VILA DO TESTE", 2222222, "ALTO DO TESTE", "VILA DO TESTE", "SP"},
                {900003, "SÃO TESTE", 3333333, "SÃO TESTE", "SAO TESTE", "MG"}};
  for (const auto& l : linhas)
    key(QStringLiteral("BNC")).execute(
        QStringLiteral("INSERT INTO MUNICIPIOS (ind, [Nome_Município], [Município], nome_distrito, cidade, est) VALUES (?, ?, ?, ?, ?, ?)"),
        {l.ind, QString::fromUtf8(l.nome), l.codigo, QString::fromUtf8(l.distrito), QString::fromUtf8(l.cidade),
         QString::fromUtf8(l.uf)});
  struct Caso {
    const char* cidade;
    const char* uf;
    const char* bairro;
    const char* codigo;  // nullptr: not found
  };
  // "ALTO DO TESTE" is a district of its own and gives 2222222. "CENTRO" and an empty district
  // match none and fall back to the city's name, giving 1111111. The right names with the wrong
  // state find nothing.
  const Caso casos[] = {
      {"VILA DO TESTE", "SP", "ALTO DO TESTE", "2222222"}, {"VILA DO TESTE", "SP", "CENTRO", "1111111"},
      {"VILA DO TESTE", "SP", "", "1111111"},              {"SAO TESTE", "MG", "SÃO TESTE", "3333333"},
      {"VILA DO TESTE", "MG", "ALTO DO TESTE", nullptr},
  };
  auto& f = abre();
  for (const Caso& c : casos) {
    EXPECT_EQ(registers::municipiodoposto(key(QStringLiteral("BNC")), QString::fromUtf8(c.cidade), QString::fromLatin1(c.uf),
                                          QString::fromUtf8(c.bairro)),
              c.codigo ? std::optional<QString>(QString::fromLatin1(c.codigo)) : std::nullopt)
        << c.cidade << "/" << c.uf << "/" << c.bairro;
    // A code left from before is planted so that the failing case must clear it, not merely leave
    // the box untouched.
    f.t[15]->setText(QStringLiteral("9"));
    // District and state go in before the city is left, because that is when the three boxes are
    // read together.
    f.t[5]->setText(QString::fromUtf8(c.bairro));
    f.t[7]->setText(QString::fromLatin1(c.uf));
    f.t[6]->setText(QString::fromUtf8(c.cidade));
    if (!c.codigo) h.dialogs().expectMessage(QStringLiteral("Estado e Cidade Não Cadastrados Impossivel Continuar!!"));
    f.t_LostFocus(6);
    EXPECT_EQ(f.t[15]->text(), c.codigo ? QString::fromLatin1(c.codigo) : QString()) << c.cidade << "/" << c.bairro;
    EXPECT_EQ(f.t[6]->text(), c.codigo ? QString::fromUtf8(c.cidade) : QString());
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Enter and the arrows move through the fields in their order, the notes
// take Enter as a new line and Ctrl+Enter to move on, typing stops at each
// box's length, the help buttons show their own help, Esc closes.
TEST_F(Postos, KeysLengthsAndHelp) {
  auto& f = abre();
  QList<std::pair<int, QString>> ajudas;
  common::servicos().mostraajuda = [&](int botao, const QString& tela) { ajudas.append({botao, tela}); };
  for (int i : {0, 1, 2, 3}) f.chelp[i]->click();
  // The hook captures a local list by reference and the services object outlives this test, so it
  // is taken off before the list goes away.
  common::servicos().mostraajuda = nullptr;
  EXPECT_EQ(ajudas, (QList<std::pair<int, QString>>{{0, QStringLiteral("Cadastro de Postos")},
                                                     {1, QStringLiteral("Cadastro de Postos")},
                                                     {2, QStringLiteral("Cadastro de Postos")},
                                                     {3, QStringLiteral("Cadastro de Postos")}}));

  // Enter and Down both go forward. Passing through t(2) without typing also runs its leaving
  // step, which fills in the default kind.
  h.type(QStringLiteral("t(1)"), QStringLiteral("posto"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(2)"));
  h.pressKey(Qt::Key_Down);
  EXPECT_EQ(h.focusedName(), QStringLiteral("C2"));
  EXPECT_EQ(f.t[2]->text(), QStringLiteral("CLIENTE"));  // left empty
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(30)"));
  // Up does not retrace the way here: Enter came to this box from C2, but Up leads to t(3).
  h.pressKey(Qt::Key_Up);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(3)"));
  // Typing an empty text only puts the focus in the box.
  h.type(QStringLiteral("t(29)"), QString());
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(10)"));
  h.type(QStringLiteral("M"), QStringLiteral("5"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(17)"));

  f.SSTab1->setCurrentIndex(0);
  // "a" and Enter give "a" plus an empty second line. Up returns the cursor to the start of the
  // first line, where "b" is inserted before the "a": "ba" and a line break. Ctrl+Enter then
  // leaves without adding another line.
  h.type(QStringLiteral("t(18)"), QStringLiteral("a"));
  h.pressEnter();
  h.pressKey(Qt::Key_Up);
  h.type(QStringLiteral("t(18)"), QStringLiteral("b"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(18)"));
  h.pressKey(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_NE(h.focusedName(), QStringLiteral("t(18)"));
  EXPECT_EQ(f.obs->toPlainText(), QStringLiteral("ba\n"));  // the arrows stay in the notes

  // Typing stops at the box's length; text put in by the form is cut too,
  // but for the ten characters of a formatted telephone.
  h.type(QStringLiteral("t(7)"), QStringLiteral("spx"));
  EXPECT_EQ(f.t[7]->text(), QStringLiteral("sp"));
  f.t[1]->setText(QString(70, u'A'));
  EXPECT_EQ(f.t[1]->text().size(), 60);
  // The tenth digit is refused. On leaving, the nine digits gain a hyphen and take ten characters,
  // which must survive the box's own limit.
  h.type(QStringLiteral("t(9)"), QStringLiteral("1234567890"));
  EXPECT_EQ(f.t[9]->text(), QStringLiteral("123456789"));
  h.leave();
  EXPECT_EQ(f.t[9]->text(), QStringLiteral("12345-6789"));
  EXPECT_FALSE(f.t[15]->isEnabled());

  h.type(QStringLiteral("t(5)"), QString());
  h.pressKey(Qt::Key_Escape);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("cadastro1")), nullptr);
}

TEST_F(Postos, TheSameNamePanelShowsOtherPostsOfANewPostOnly) {
  umposto(QStringLiteral("00001"), QStringLiteral("UNICO"));
  for (const char* codigo : {"00002", "00003", "00004"}) umposto(QString::fromLatin1(codigo), QStringLiteral("TRES"));
  auto& f = abre();
  struct Caso {
    const char* codigo;
    const char* nome;
    int postos;
    bool navegacao;
  };
  // "unico" finds "UNICO" whatever the case, and one post needs no navigation. "TRES" finds three.
  // Under 00002 the post is already stored, so its namesakes are not shown.
  for (const Caso c : {Caso{"00009", "unico", 1, false}, Caso{"00009", "TRES", 3, true}, Caso{"00002", "TRES", 0, false}}) {
    // Closes the panel of the case before; otherwise the last case, which expects none, would see
    // the old one still open.
    f.OK_Click();
    f.t[0]->setText(QString::fromLatin1(c.codigo));
    f.t[1]->setText(QString::fromLatin1(c.nome));
    f.t_LostFocus(1);
    EXPECT_EQ(f.p->isVisible(), c.postos > 0) << c.nome;
    if (c.postos == 0) continue;
    EXPECT_EQ(f.postosnopainel(), c.postos);
    EXPECT_EQ(f.navegacao->isVisible(), c.navegacao);
    // The panel opens on the lowest code of the posts found.
    EXPECT_EQ(f.pcodigo->text(), c.postos == 1 ? QStringLiteral("00001") : QStringLiteral("00002"));
    // Without the navigation buttons, OK widens into the space they would take.
    EXPECT_EQ(f.OK->width() > ui::twips(2655), !c.navegacao);
  }
  f.OK_Click();
  EXPECT_FALSE(f.p->isVisible());
}

TEST_F(Postos, TheDiscountHasALimitAndAStoredOneNeedsTheRelease) {
  // The release comes from the installation's settings.
  QTemporaryDir pasta;
  {
    // The block ends the life of this object, which writes the settings to disk, before the
    // installation is loaded from the same folder.
    QSettings ini(QDir(pasta.path()).filePath(QString::fromLatin1(common::InstallationFileName)), QSettings::IniFormat);
    ini.setValue(QStringLiteral("senhas/desconto"), security::hashsenha(QStringLiteral("1234")));
  }
  common::carregainstalacao(pasta.path());
  umposto(QStringLiteral("00001"), QStringLiteral("POSTO"), [](FichaPosto& p) { p.desconto = QStringLiteral("10"); });
  auto& f = abre();
  // Above the limit of 60 the discount falls back to "0". As 00002 is not stored there is no
  // earlier discount to protect, and no password is asked.
  f.t[0]->setText(QStringLiteral("00002"));  // not stored: no release asked
  f.M->setText(QStringLiteral("61"));
  h.dialogs().expectMessage(QStringLiteral("Desconto Máximo Permitido até 60%"));
  f.checadesconto();
  EXPECT_EQ(f.M->text(), QStringLiteral("0"));

  struct Caso {
    const char* resposta;  // nullptr: Cancel
    const char* fica;
  };
  // The right password lets 15 stand; a wrong one or Cancel brings back the stored 10. The check
  // itself saves nothing, so the stored value is still 10 in each case and the password is asked
  // every time.
  for (const Caso c : {Caso{"1234", "15"}, Caso{"9999", "10"}, Caso{nullptr, "10"}}) {
    f.t[0]->setText(QStringLiteral("00001"));
    f.M->setText(QStringLiteral("15"));
    auto& e = h.dialogs().expectPassword(QStringLiteral("Entre a Senha!"));
    e.answer(c.resposta ? QString::fromLatin1(c.resposta) : QString());
    f.checadesconto();
    EXPECT_EQ(f.M->text(), QString::fromLatin1(c.fica)) << (c.resposta ? c.resposta : "cancel");
  }

  // What was typed in the password box is nowhere in the log.
  int senhas = 0;
  for (const ui::ShownDialog& d : h.dialogs().shown()) {
    if (d.kind != ui::DialogKind::Password) continue;
    ++senhas;
    EXPECT_FALSE(d.answer.isValid());
  }
  // The count makes sure that the loop really met the three prompts; with none found, its checks
  // would pass without testing anything.
  EXPECT_EQ(senhas, 3);

  // F2 right after typing in the box runs the same check; the post is not
  // loaded, so nothing is written over it unasked.
  f.M->setText(QStringLiteral("70"));
  // The limit comes first, then the password because the stored discount is 10, and last the
  // question about overwriting a post that is not loaded. Answering No there leaves the stored 10
  // alone.
  h.dialogs().expectMessage(QStringLiteral("Desconto Máximo Permitido até 60%"));
  h.dialogs().expectPassword(QStringLiteral("Entre a Senha!")).answer(QStringLiteral("errada"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f.salva_Click();
  EXPECT_EQ(coluna("00001", "desconto").toString(), QStringLiteral("10"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Postos, AQuickSearchThatPicksNothingLeavesAFullStop) {
  // An empty form takes the place of the quick search: closing it picks nothing, and a test step
  // can set the chosen code in its stead.
  ui::forms().registerForm(QStringLiteral("rapida"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("rapida")); });
  umposto(QStringLiteral("00001"), QStringLiteral("POSTO"));
  auto& f = abre();
  // A post is loaded first, so that the empty name after the search shows the form was cleared.
  f.t[0]->setText(QStringLiteral("00001"));
  f.t_LostFocus(0);
  h.dialogs().expectModal(QStringLiteral("rapida"));
  f.spe_Click();
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("."));
  EXPECT_EQ(f.t[1]->text(), QString());
  // The search hands its pick over through the shared state: the code is set while the modal form
  // is open and read once it has closed.
  h.dialogs().expectModal(QStringLiteral("rapida")).then([](ui::FormBase&) { common::shared().codigorapida = QStringLiteral("00001"); });
  f.spe_Click();
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("POSTO"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
