// The posts register: the post record's columns and checks, the save and
// the deletion in one transaction, and the form's load, save, lost mark
// and deletion offscreen.

#include <stdexcept>

#include "posts_fixture.h"
#include "support/final_rows.h"
#include "support/two_stations.h"

namespace {

using postos::Postos;
using postos::umposto;
using registers::FichaPosto;

// A post the register looked up writes only what its user changed: the
// last page the orders advanced and another station's change to another
// field are kept without a question; the same field changed both ways is
// asked about, and No shows it as stored.
TEST_F(Postos, ASaveWritesOnlyWhatItsUserChangedOfThePostItLoaded) {
  // Runs a statement as if from another station, so that the form meets it as a change it did not
  // make itself.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  umposto(QStringLiteral("00012"), QStringLiteral("POSTO DOZE"), [](FichaPosto& p) { p.responsavel = QStringLiteral("ANA"); });
  auto& f = abre();
  f.t[0]->setText(QStringLiteral("12"));
  // Leaving the code box completes 12 to 00012 and loads that post. The values loaded here are
  // what the later save compares the boxes with.
  f.t_LostFocus(0);
  ASSERT_EQ(f.t[1]->text(), QStringLiteral("POSTO DOZE"));

  // Changes the row after the form loaded it, so the form still holds ANA while the table already
  // has JOAO. There is no WHERE because only one post exists.
  outraestacao("UPDATE [CADASTRO DE POSTOS] SET [ULTIMA PAGINA] = '007', RESPONSAVEL = 'JOAO'");
  f.t[1]->setText(QStringLiteral("POSTO DOZE LTDA"));
  // Only the name differs from what was loaded, so only CLIENTE may be written. Writing every box
  // would put ANA back over JOAO.
  f.salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("00012", "CLIENTE").toString(), QStringLiteral("POSTO DOZE LTDA"));
  EXPECT_EQ(coluna("00012", "RESPONSAVEL").toString(), QStringLiteral("JOAO"));
  EXPECT_EQ(coluna("00012", "ULTIMA PAGINA").toString(), QStringLiteral("007"));

  outraestacao("UPDATE [CADASTRO DE POSTOS] SET CLIENTE = 'AUTO POSTO DOZE'");
  // Three names now differ: POSTO DOZE LTDA from the last save, AUTO POSTO DOZE in the table and
  // POSTO 12 in the box. A field changed on both sides has to be asked about.
  f.t[1]->setText(QStringLiteral("POSTO 12"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Cliente."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f.salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("00012", "CLIENTE").toString(), QStringLiteral("AUTO POSTO DOZE"));
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("AUTO POSTO DOZE"));
  // The form was opened with ANA in this box, so it must have taken over the stored value by now.
  EXPECT_EQ(f.t[3]->text(), QStringLiteral("JOAO"));
}

// ---- the record

TEST(PostRecord, ColumnsFollowTheBoxRules) {
  struct Caso {
    const char* coluna;
    // Changes a single field of a default record, so each case tests one column's rule by itself.
    std::function<void(FichaPosto&)> ajuste;
    QVariant esperado;
  };
  // A payment term is read from its leading number, so "30 dias" gives 30 while "dias 30" and an
  // empty box give 0. The salesman is cut at the dash, a region of one space is kept, and the
  // discount stays text with "0" for empty. 31/02/2026 does not exist and becomes a NULL that
  // still has the date type.
  const Caso casos[] = {
      {"PRAZO DE PAGAMENTO", [](FichaPosto& f) { f.prazo = QStringLiteral("30 dias"); }, 30.0},
      {"PRAZO DE PAGAMENTO 1", [](FichaPosto& f) { f.prazo1 = QString(); }, 0.0},
      {"PRAZO DE PAGAMENTO 2", [](FichaPosto& f) { f.prazo2 = QStringLiteral("dias 30"); }, 0.0},
      {"VENDEDOR", [](FichaPosto& f) { f.vendedor = QStringLiteral("00003-NOME"); }, QStringLiteral("00003")},
      {"REGIAO", [](FichaPosto& f) { f.regiao = QStringLiteral(" "); }, QStringLiteral(" ")},
      {"FONTE", [](FichaPosto& f) { f.fonte = QString(); }, QStringLiteral("")},
      {"desconto", [](FichaPosto& f) { f.desconto = QString(); }, QStringLiteral("0")},
      {"desconto", [](FichaPosto& f) { f.desconto = QStringLiteral("5,5"); }, QStringLiteral("5,5")},
      {"DESCONTO ANOTADO", [](FichaPosto&) {}, false},
      {"PERDIDO", [](FichaPosto& f) { f.perdido = true; }, true},
      {"DATA ATUALIZACÃO", [](FichaPosto& f) { f.dataatualizacao = QStringLiteral("05/03/2026"); }, QDate(2026, 3, 5)},
      {"DATA ATUALIZACÃO", [](FichaPosto& f) { f.dataatualizacao = QStringLiteral("31/02/2026"); }, QVariant(QMetaType(QMetaType::QDate))},
  };
  for (const Caso& c : casos) {
    FichaPosto f;
    c.ajuste(f);
    // Without this flag a column missing from the list would pass unnoticed, since the loop would
    // then compare nothing.
    bool achou = false;
    for (const registers::ColunaPosto& col : registers::colunasdoposto(f)) {
      // Read as UTF-8 because DATA ATUALIZACÃO has an accented letter, which Latin-1 would turn
      // into two wrong characters.
      if (col.nome != QString::fromUtf8(c.coluna)) continue;
      achou = true;
      EXPECT_EQ(col.valor, c.esperado) << c.coluna;
    }
    EXPECT_TRUE(achou) << c.coluna;
  }
  // The steps run ten apart from CLIENTE at 310 to PERDIDO at 690, 620 left to the discount rule.
  const auto colunas = registers::colunasdoposto(FichaPosto{});
  EXPECT_EQ(colunas.front().passo, 310);
  EXPECT_EQ(colunas.back().passo, 690);
  for (const auto& c : colunas) EXPECT_NE(c.passo, 620);
}

TEST(PostRecord, KeysMunicipalityAndCodes) {
  EXPECT_EQ(registers::postodachave(QStringLiteral("00003ABCDE")), QStringLiteral("00003"));
  // Only a key of exactly ten characters yields a code. These have five, nine, eleven and none, so
  // a bare post code is refused as well.
  for (const char* chave : {"00003", "00003ABCD", "00003ABCDEF", ""})
    EXPECT_EQ(registers::postodachave(QString::fromLatin1(chave)), QString()) << chave;

  struct Caso {
    const char* cidade;
    const char* estado;
    const char* municipio;
    bool falta;
  };
  // The municipality code is missing only when city and state are both filled in. With either one
  // empty, a blank code is accepted.
  for (const Caso& c : {Caso{"CAMPINAS", "SP", "", true}, Caso{"CAMPINAS", "SP", "3509502", false},
                        Caso{"CAMPINAS", "", "", false}, Caso{"", "SP", "", false}}) {
    FichaPosto f;
    f.cidade = QString::fromLatin1(c.cidade);
    f.estado = QString::fromLatin1(c.estado);
    f.codigomunicipio = QString::fromLatin1(c.municipio);
    EXPECT_EQ(registers::faltamunicipio(f), c.falta) << c.cidade << "/" << c.estado;
  }
  // A code made of nothing but a full stop is refused, with or without spaces around it, while
  // letters are allowed.
  for (const auto& [codigo, valido] : {std::pair{"", false}, {".", false}, {" . ", false}, {"00001", true}, {"A1", true}})
    EXPECT_EQ(registers::codigodepostovalido(QString::fromLatin1(codigo)), valido) << codigo;
}

TEST_F(Postos, SaveCreatesThenOverwritesKeepingTheLastPage) {
  umposto(QStringLiteral("00001"), QStringLiteral("POSTO A"), [](FichaPosto& f) { f.prazo = QStringLiteral("30 dias"); });
  // Written straight to the table to give the row a last page and a noted discount, two values
  // whose fate the next save must show.
  bnc5().execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET [ULTIMA PAGINA] = '007', [DESCONTO ANOTADO] = TRUE"));
  // Saving the same code again writes the whole record, so the term of 30 falls back to 0 and the
  // noted discount to false. The last page is left alone and stays 007.
  umposto(QStringLiteral("00001"), QStringLiteral("POSTO B"));
  EXPECT_EQ(coluna("00001", "CLIENTE").toString(), QStringLiteral("POSTO B"));
  EXPECT_EQ(coluna("00001", "ULTIMA PAGINA").toString(), QStringLiteral("007"));
  EXPECT_FALSE(coluna("00001", "DESCONTO ANOTADO").toBool());
  EXPECT_DOUBLE_EQ(coluna("00001", "PRAZO DE PAGAMENTO").toDouble(), 0);
  // Still one row: the second save updated the post and did not add another.
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00001"), 1);
}

// A post goes with its orders only when asked, all or nothing; an order
// the database keeps (closed) keeps it whole, named.
TEST_F(Postos, DeletionTakesTheOrdersOnlyWhenAskedAndAllOrNothing) {
  umposto(QStringLiteral("00001"), QStringLiteral("POSTO A"));
  umposto(QStringLiteral("00002"), QStringLiteral("POSTO B"));
  // The last argument leaves this order open. The next one, 002, is closed by default and is the
  // one that blocks the deletion.
  umpedido("00001", "001", {}, 0, false);
  umpedido("00001", "002");
  umpedido("00002", "001");
  umproduto("00001");
  int auditorias = 0;
  QStringList fechados;
  // One closed order is enough to refuse the whole deletion: the open order 001 and the post
  // itself stay too, and the audit callback is not run.
  EXPECT_FALSE(registers::excluiposto(bnc5(), QStringLiteral("00001"), true, [&] { ++auditorias; }, std::nullopt, nullptr, nullptr,
                                      &fechados));
  // An order's code is the post, the order number and the two-digit year run together: 00001, 002
  // and 26.
  EXPECT_EQ(fechados, QStringList{QStringLiteral("0000100226")});
  EXPECT_EQ(registers::mensagempostocomfechados(fechados),
            QStringLiteral("O posto tem pedidos fechados: 0000100226. Nada foi excluído.\rCancele antes cada um deles no pedido (menu "
                           "\"Cancelar Este Pedido\", F3) e exclua o posto de novo."));
  EXPECT_EQ(auditorias, 0);
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00001"), 1);
  EXPECT_EQ(conta("DADOS PEDIDOS", "NUMERO DO CLIENTE", "00001"), 2);

  // Its closed order cancelled: an audit that fails leaves both tables as they were.
  testsupport::escrevefinais(database(), [&] { bnc5().execute(QStringLiteral("DELETE FROM [DADOS PEDIDOS] WHERE CODIGO = '0000100226'")); });
  // The exception leaves excluiposto, and the counts below show the rollback: the post and its
  // remaining order 001 are both still there.
  EXPECT_ANY_THROW(registers::excluiposto(bnc5(), QStringLiteral("00001"), true, [] { throw std::runtime_error("audit"); }));
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00001"), 1);
  EXPECT_EQ(conta("DADOS PEDIDOS", "NUMERO DO CLIENTE", "00001"), 1);

  EXPECT_TRUE(registers::excluiposto(bnc5(), QStringLiteral("00001"), true, [&] { ++auditorias; }));
  EXPECT_EQ(auditorias, 1);
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00001"), 0);
  EXPECT_EQ(conta("DADOS PEDIDOS", "NUMERO DO CLIENTE", "00001"), 0);
  // This order has the number 001 as well, but under another post, so the orders must be deleted
  // by client and not by number.
  EXPECT_EQ(conta("DADOS PEDIDOS", "NUMERO DO CLIENTE", "00002"), 1);
  EXPECT_EQ(conta("PRODUTOS DOS POSTOS", "CODIGO DO CLIENTE", "00001"), 1);  // products stay
  // The post is already gone, so the call returns false and the audit must not run a second time.
  EXPECT_FALSE(registers::excluiposto(bnc5(), QStringLiteral("00001"), false, [&] { ++auditorias; }));
  EXPECT_EQ(auditorias, 1);
}

// ---- the form

TEST_F(Postos, ATenCharacterKeyOpensItsPostAndOtherKeysOpenEmpty) {
  umposto(QStringLiteral("00003"), QStringLiteral("POSTO C"));
  // Ten characters, of which the form uses the first five as the post to open.
  common::shared().codigoselecionado = QStringLiteral("00003ABCDE");
  auto& f = abre();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Postos"));
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("00003"));
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("POSTO C"));
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("p")), QStringList{QStringLiteral("Acessou ")});
  // Closed first so that the next abre() opens the form anew and reads the new key.
  f.closeForm();

  // The bare five-character code names a stored post, but it is no valid key, so the form must
  // open empty.
  common::shared().codigoselecionado = QStringLiteral("00003");
  auto& g = abre();
  EXPECT_EQ(g.t[0]->text(), QString());
  EXPECT_EQ(g.t[1]->text(), QString());
}

// A region stored NULL shows as the list's first entry " ": saved still
// showing it, it is no change of the user's, and another station's region
// stays, with no question.
TEST_F(Postos, ARegionShownAsTheListsFirstEntryKeepsAnotherStationsRegion) {
  bnc5().execute(QStringLiteral("INSERT INTO REGIOES (regiao, descricao) VALUES ('NORTE', 'N'), ('SUL', 'S')"));
  umposto(QStringLiteral("00001"), QStringLiteral("POSTO A"));
  // Cleared by hand after the save, so that the form loads real NULLs and not the blanks a save
  // would store.
  bnc5().execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET REGIAO = NULL, FONTE = NULL"));
  auto& f = abre();
  f.t[0]->setText(QStringLiteral("00001"));
  f.carregaposto(QStringLiteral("00001"));
  // The rest of the test rests on this: the list has no entry for NULL, so it shows its first one,
  // a single space, which is not what is stored.
  ASSERT_EQ(f.C2->currentText(), QStringLiteral(" "));
  testregistros::comooutraestacao(
      [&] { bnc5().execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET REGIAO = 'NORTE', FONTE = 'JORNAL'")); });
  f.t[1]->setText(QStringLiteral("POSTO A1"));
  // Only the name was edited. If the shown space counted as a change from NULL, this save would
  // either overwrite NORTE or ask about a conflict, and no question is queued.
  f.salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("00001", "REGIAO").toString(), QStringLiteral("NORTE"));
  EXPECT_EQ(coluna("00001", "FONTE").toString(), QStringLiteral("JORNAL"));
  EXPECT_EQ(coluna("00001", "CLIENTE").toString(), QStringLiteral("POSTO A1"));
}

TEST_F(Postos, LoadsTheListsAndKeepsAStoredValueNoEntryHas) {
  bnc5().execute(QStringLiteral("INSERT INTO REGIOES (regiao, descricao) VALUES ('NORTE', 'N'), ('SUL', 'S')"));
  testsupport::umvendedor(QStringLiteral("00003"), QStringLiteral("JOSE"));
  // The sources are kept in a different database from the regions, so they are inserted through
  // the BNC connection.
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO Fontes (descricao) VALUES ('JORNAL')"));
  umposto(QStringLiteral("00001"), QStringLiteral("POSTO A"), [](FichaPosto& f) {
    f.regiao = QStringLiteral("SUL");
    f.vendedor = QStringLiteral("00003");
    f.fonte = QStringLiteral("JORNAL");
    f.aniversario = QStringLiteral("01/01");
  });
  umposto(QStringLiteral("00002"), QStringLiteral("POSTO B"), [](FichaPosto& f) {
    f.regiao = QStringLiteral("LESTE");  // deleted from REGIOES
    f.vendedor = QStringLiteral("00009");
    f.fonte = QStringLiteral("RADIO");
  });
  common::shared().codigoselecionado = QStringLiteral("00001XXXXX");
  auto& f = abre();
  EXPECT_EQ(f.C2->currentText(), QStringLiteral("SUL"));
  // The list shows code and name together, while the record stores only the code, the part before
  // the dash.
  EXPECT_EQ(f.c1->currentText(), QStringLiteral("00003-JOSE"));
  EXPECT_EQ(f.C->currentText(), QStringLiteral("JORNAL"));
  // The two lists open with different blanks: a single space for the region and an empty string
  // for the source.
  EXPECT_EQ(f.C2->itemText(0), QStringLiteral(" "));
  EXPECT_EQ(f.C->itemText(0), QString());
  EXPECT_EQ(f.M->text(), QStringLiteral("0"));
  EXPECT_EQ(f.t[11]->text(), QStringLiteral("01/01"));

  // Saved again as loaded, the post keeps its registration date.
  bnc5().execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET [DATA ATUALIZACÃO] = ? WHERE [CODIGO DO CLIENTE] = '00001'"),
                 {QDate(2026, 3, 5)});
  // The date was written behind the form's back, so the post is loaded again before saving.
  // Otherwise the form would still hold the old value.
  f.carregaposto(QStringLiteral("00001"));
  EXPECT_EQ(f.t[14]->text(), QStringLiteral("05/03/2026"));
  f.salva_Click();
  EXPECT_EQ(coluna("00001", "DATA ATUALIZACÃO").toDate(), QDate(2026, 3, 5));

  f.t[0]->setText(QStringLiteral("00002"));
  f.carregaposto(QStringLiteral("00002"));
  // The post loaded before had 01/01 here. This one has no birthday, so the old text must not be
  // left standing.
  EXPECT_EQ(f.t[11]->text(), QString());
  EXPECT_EQ(f.C2->currentText(), QStringLiteral("LESTE"));
  // No salesman 00009 exists, so the code is shown alone, without a dash or a name.
  EXPECT_EQ(f.c1->currentText(), QStringLiteral("00009"));
  EXPECT_EQ(f.C->currentText(), QStringLiteral("RADIO"));
  // Saved with nothing edited: values missing from the lists must go back as they came and not be
  // replaced by a list entry.
  f.salva_Click();
  EXPECT_EQ(coluna("00002", "REGIAO").toString(), QStringLiteral("LESTE"));
  EXPECT_EQ(coluna("00002", "VENDEDOR").toString(), QStringLiteral("00009"));
  EXPECT_EQ(coluna("00002", "FONTE").toString(), QStringLiteral("RADIO"));
}

TEST_F(Postos, SaveRefusalsAndTheMunicipalityRule) {
  auto& f = abre();
  f.t[0]->setText(QStringLiteral("00005"));
  f.t[1]->setText(QStringLiteral("POSTO E"));
  f.t[6]->setText(QStringLiteral("CAMPINAS"));
  f.t[7]->setText(QStringLiteral("SP"));
  // City and state are both filled and the municipality code is not, so the save must stop before
  // it writes a row.
  h.dialogs().expectMessage(QStringLiteral("O Código do Municipio Não Foi Selecionado Impossivel Salvar"));
  f.salva_Click();
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00005"), 0);

  // Emptying the state alone lifts the refusal, since the code is required only when both are
  // filled.
  f.t[7]->clear();
  f.salva_Click();
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00005"), 1);
  EXPECT_EQ(f.M->text(), QStringLiteral("0"));

  // An empty code and a lone full stop are turned away without a message, so the total below must
  // still be the one post saved above.
  for (const char* codigo : {"", "."}) {
    f.t[0]->setText(QString::fromLatin1(codigo));
    f.salva_Click();
  }
  EXPECT_EQ(db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE POSTOS]"))), 1);

  // The first argument is the right to save and the second the right to delete.
  direitos(false, true);
  f.t[0]->setText(QStringLiteral("00006"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f.salva_Click();
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00006"), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Postos, PerdidoAsksOnlyForAPostWithProducts) {
  umposto(QStringLiteral("00001"), QStringLiteral("SEM PRODUTOS"));
  umposto(QStringLiteral("00002"), QStringLiteral("COM PRODUTOS"));
  umproduto("00002");
  const QString pergunta = QStringLiteral("Cliente Possui Produtos!! Deseja Inativa-lo Mesmo Assim?");
  auto& f = abre();
  f.t[0]->setText(QStringLiteral("00001"));
  // Loads the post whose code is in the box, as the box itself would do when the user leaves it.
  f.procuracodigo();
  f.ch->setChecked(true);
  // setChecked does not run the mouse handler, so the test calls it by hand. This post has no
  // products and no question is queued.
  f.ch_MouseUp();
  EXPECT_TRUE(f.ch->isChecked());
  f.salva_Click();
  EXPECT_TRUE(coluna("00001", "PERDIDO").toBool());

  struct Caso {
    int resposta;
    bool perdido;
  };
  // Each pass is asked twice, once on ticking the box and once on saving, with the same answer to
  // both. No must untick the box and store the post as not lost; Yes keeps the mark in both
  // places.
  for (const Caso c : {Caso{ui::vbNo, false}, Caso{ui::vbYes, true}}) {
    f.t[0]->setText(QStringLiteral("00002"));
    f.procuracodigo();
    f.ch->setChecked(true);
    h.dialogs().expectQuestion(pergunta).answer(c.resposta);
    f.ch_MouseUp();
    EXPECT_EQ(f.ch->isChecked(), c.perdido);
    // After a No the handler has cleared the box, so it is ticked again to make the save ask on
    // its own.
    f.ch->setChecked(true);
    h.dialogs().expectQuestion(pergunta).answer(c.resposta);
    f.salva_Click();
    EXPECT_EQ(coluna("00002", "PERDIDO").toBool(), c.perdido);
    // The last answer is also left in the shared state, where other code can read it.
    EXPECT_EQ(common::shared().resposta, c.resposta);
  }
  // Unticking asks nothing.
  f.ch->setChecked(false);
  f.ch_MouseUp();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Postos, DeleteWithOrdersAsksAndWithoutOrdersClears) {
  umposto(QStringLiteral("00001"), QStringLiteral("COM PEDIDOS"));
  umposto(QStringLiteral("00002"), QStringLiteral("SEM PEDIDOS"));
  umposto(QStringLiteral("00003"), QStringLiteral("COM FECHADO"));
  // Post 00001 gets an open order, which can be deleted, and post 00003 a closed one, which
  // cannot.
  umpedido("00001", "001", {}, 0, false);
  umpedido("00003", "001");
  const QString pergunta = QStringLiteral(
      "Existem Pedidos para Este cliente Deseja Excluir mesmo Assim!\r\n(Serão Excluidos tambem os pedidos)");
  auto& f = abre();
  // A closed order keeps its post, told by number.
  f.t[0]->setText(QStringLiteral("00003"));
  f.t[1]->setText(QStringLiteral("COM FECHADO"));
  // The question comes first and the refusal only after a Yes: agreeing to lose the orders does
  // not override a closed one. 0000300126 is post 00003, order 001, year 26.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("O posto tem pedidos fechados: 0000300126. Nada foi excluído.\rCancele antes cada um deles "
                                           "no pedido (menu \"Cancelar Este Pedido\", F3) e exclua o posto de novo."));
  f.exclui_Click();
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00003"), 1);
  EXPECT_EQ(conta("DADOS PEDIDOS", "NUMERO DO CLIENTE", "00003"), 1);

  f.t[0]->setText(QStringLiteral("00001"));
  f.t[1]->setText(QStringLiteral("COM PEDIDOS"));
  // No must leave the post in place. The same click answered Yes then removes the post and its
  // order together.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f.exclui_Click();
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00001"), 1);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f.exclui_Click();
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00001"), 0);
  EXPECT_EQ(conta("DADOS PEDIDOS", "NUMERO DO CLIENTE", "00001"), 0);
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("COM PEDIDOS"));  // the deleted post stays on the screen

  f.t[0]->setText(QStringLiteral("00002"));
  f.t[1]->setText(QStringLiteral("SEM PEDIDOS"));
  // With no orders there is no question, and the boxes are cleared afterwards, unlike the deletion
  // with orders just above.
  f.exclui_Click();
  EXPECT_EQ(conta("CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "00002"), 0);
  EXPECT_EQ(f.t[1]->text(), QString());
  // Two entries for four attempts: the refused deletion and the one answered No must leave no
  // trace in the audit.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cadastro de Postos")),
            (QStringList{QStringLiteral("Exclui Cliente: 00001 : COM PEDIDOS"), QStringLiteral("Exclui Cliente: 00002 : SEM PEDIDOS")}));

  f.t[0]->setText(QStringLiteral("00009"));
  f.exclui_Click();  // no such post: nothing shown
  // The right to save is kept and the right to delete is taken away, so the refusal depends on the
  // second right alone.
  direitos(true, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f.exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Postos, TheDiscountBoxTakesOneCommaAndNoFullStop) {
  auto& f = abre();
  struct Caso {
    const char* antes;
    int tecla;
    bool aceita;
  };
  // A full stop is refused even in an empty box. The first comma after 5 is taken, a second one
  // after "5," is not, and digits pass.
  for (const Caso c : {Caso{"", '.', false}, Caso{"5", ',', true}, Caso{"5,", ',', false}, Caso{"5", '7', true}}) {
    f.M->setText(QString::fromLatin1(c.antes));
    // A copy, because the handler changes the key it is given: it sets it to 0 to reject the
    // character and leaves it as it was to accept it.
    int tecla = c.tecla;
    f.M_KeyPress(tecla);
    EXPECT_EQ(tecla != 0, c.aceita) << c.antes << char(c.tecla);
  }
}

}  // namespace
