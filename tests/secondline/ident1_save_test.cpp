// Saving a cylinder of a second-line order: the refusals, the service not
// to be inspected, the order row made once, which row a save updates, the
// record's columns, the deformation remark, and a failing save leaving
// nothing behind. Runs on both backends.

#include <gtest/gtest.h>

#include "ident1_fixture.h"
#include "platform/db/error.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "support/two_stations.h"
#include "workshop/hydro_checks.h"
#include "workshop/seal_distribution_record.h"

namespace {

using secondline::ident1;

class Ident1Gravacao : public Ident1Base {
 protected:
  const QString n = QStringLiteral("000000000321");

  // A cylinder ready to save on the open form.
  ident1& preenchido() {
    auto& f = abre();
    // The focus on the button, as a click leaves it.
    f.ok->setFocus();
    h.settle();
    f.T[0]->setText(n);
    preenche(f);
    return f;
  }
  void preenche(ident1& f) {
    f.T[1]->setText(QStringLiteral("C1"));
    f.T[2]->setText(QStringLiteral("02/05/2024"));
    f.T[3]->setText(QStringLiteral("01/2010"));
    f.T[4]->setText(QStringLiteral("03/2015"));
    f.T[5]->setText(QStringLiteral("ACME"));
    f.T[6]->setText(QStringLiteral("PQS"));
    f.T[7]->setText(QStringLiteral("4,5"));
    f.T[14]->setText(QStringLiteral("A1"));
    f.T[15]->setText(QStringLiteral("A9"));
    f.Text1[0]->setText(QStringLiteral("000000001V"));
  }
  qint64 cilindros() { return conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")); }
  qint64 ordens() { return conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM")); }
  // Cylinder C1 of the order twice: A under service 10006 with seal SA, and
  // B under 10007, CO2 6 at working pressure 150, seal SB. A as saved.
  secondline::CilindroP1 doisc1() {
    auto a = cilindro(n, QStringLiteral("C1"));
    a.selo = QStringLiteral("SA");
    grava(ordem(n), a);
    auto b = cilindro(n, QStringLiteral("C1"));
    b.servico = QStringLiteral("10007");
    b.tipo = QStringLiteral("CO2");
    b.capacidade = QStringLiteral("6");
    b.pressaotrabalho = QStringLiteral("150");
    b.selo = QStringLiteral("SB");
    grava(ordem(n), b);
    return a;
  }
};

TEST_F(Ident1Gravacao, RefusesInItsOrderAndWritesNothing) {
  struct Caso {
    const char* nome;
    std::function<void(ident1&)> prepara;
    const char* mensagem;
    const char* foco;
  } casos[] = {
      {"no right", [this](ident1&) { direitos(false, true); }, "Você Não Esta Autorizado a Gravar!", nullptr},
      {"type and level both missing, type first",
       [](ident1& f) {
         f.T[6]->clear();
         for (int i : {8, 9, 10}) f.ch[i]->setChecked(false);
       },
       "Você Precisa Especificar o tipo e Capacidade do Extintor\rDê Enter no Campo Serviço. Por Favor!", "C(3)"},
      {"no level",
       [](ident1& f) {
         for (int i : {8, 9, 10}) f.ch[i]->setChecked(false);
       },
       "Você Precisa Especificar a Manutenção de Nivel Executada!", "ch(8)"},
      {"no cylinder number", [](ident1& f) { f.T[1]->clear(); }, "O Número do Cilindro Esta em Branco!", "T(1)"},
      {"no order number", [](ident1& f) { f.T[0]->clear(); }, "Impossível Prosseguir, O Campo Lote Nº Está Em Branco!", "T(0)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    direitos(true, true);
    ident1& f = preenchido();
    c.prepara(f);
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f.Ok_Click();
    h.settle();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    if (c.foco) {
      EXPECT_EQ(h.focusedName().toLower(), QString::fromLatin1(c.foco).toLower());
    }
    EXPECT_EQ(cilindros(), 0);
    EXPECT_EQ(ordens(), 0);
    ui::forms().unload(QStringLiteral("ident1"));
  }
}

TEST_F(Ident1Gravacao, ASaveMakesTheOrderOnceAndStoresTheRecordByPosition) {
  servico(QStringLiteral("10006"), QStringLiteral("PQS"), 4, true);
  ident1& f = preenchido();
  f.ch[10]->setChecked(false);
  f.ch[8]->setChecked(true);  // inspection of a service not to be inspected
  f.M[6]->setText(QStringLiteral("25"));
  f.M[9]->setText(QStringLiteral("13,3333333333333"));
  f.T[10]->setText(QStringLiteral("SELO1"));
  f.T[9]->setText(QStringLiteral("05/2025"));
  f.T[12]->setText(QStringLiteral("2029"));
  f.T[8]->setText(QStringLiteral("VIS"));
  f.T[13]->setText(QStringLiteral("REC"));
  f.ch[13]->setChecked(true);
  f.Ok_Click();
  h.settle();
  EXPECT_TRUE(h.dialogs().shown().isEmpty()) << h.dialogs().messages().join(u'|').toStdString();
  EXPECT_FALSE(f.ch[8]->isChecked());
  EXPECT_TRUE(f.ch[9]->isChecked());
  EXPECT_EQ(f.M[7]->text(), QStringLiteral("0"));
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0001"));
  EXPECT_EQ(f.conden->text(), QStringLiteral("0000"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("C(3)"));
  EXPECT_EQ(f.table1->recordset()->count(), 1);

  db::RecordSet o = key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT * FROM ORDEM"));
  ASSERT_EQ(o.count(), 1);
  EXPECT_EQ(o[0].text(), n);
  EXPECT_EQ(o[3].toDate(), hoje);
  EXPECT_TRUE(o["producao p1"].toBool());
  EXPECT_EQ(o[9].text(), QStringLiteral("A1"));
  EXPECT_EQ(o[10].text(), QStringLiteral("A9"));
  EXPECT_EQ(o[11].toDate(), QDate(2024, 5, 2));
  EXPECT_TRUE(o[14].isNull()) << "no finalisation date";
  EXPECT_EQ(o["LOTE"].text(), QStringLiteral("000000001V"));

  db::RecordSet r = key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT * FROM [NOVA HIDRO]"));
  ASSERT_EQ(r.count(), 1);
  const std::pair<int, const char*> textos[] = {
      {0, "000000000321"}, {1, "10006"}, {2, "C1"}, {4, "01/2010"}, {5, "03/2015"}, {6, "ACME"},     {7, "PQS"},   {9, "0"},
      {14, "0"},           {15, "25"},   {16, "0"}, {17, "0"},      {19, "SELO1"},  {20, "05/2025"}, {21, "2029"}, {37, "00000"},
  };
  for (const auto& [i, v] : textos) EXPECT_EQ(r[i].text(), QString::fromUtf8(v)) << i;
  EXPECT_DOUBLE_EQ(r[8].toDouble(), 4.5);
  EXPECT_NEAR(r[18].toDouble(), 13.3333333333333, 1e-12);
  EXPECT_TRUE(r[3].isNull());
  EXPECT_TRUE(r[22].isNull());
  for (int i = 23; i <= 35; ++i) EXPECT_EQ(r[i].toBool(), i - 23 < 8 || i == 32) << i;
  EXPECT_TRUE(r[36].toBool());
  EXPECT_FALSE(r[39].toBool());
  EXPECT_FALSE(r[39].isNull());
  EXPECT_TRUE(r["TROCA DE AGENTE"].toBool());
  EXPECT_EQ(r["ULTIMA VISTORIADORA"].text(), QStringLiteral("VIS"));
  EXPECT_EQ(r["ULTIMA RECARGA"].text(), QStringLiteral("REC"));
  EXPECT_TRUE(r["PRODUCAO"].toBool());

  // The same cylinder again: the same row, and no second order.
  f.T[2]->setText(QStringLiteral("03/05/2024"));
  f.Ok_Click();
  EXPECT_EQ(cilindros(), 1);
  EXPECT_EQ(ordens(), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT DAY([DATA ENTRADA]) FROM ORDEM")), 3);
  // A main-line order of the same number is not this order.
  key(QStringLiteral("BNC4")).execute(QStringLiteral("UPDATE ORDEM SET [producao p1] = FALSE"));
  f.Ok_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [producao p1] = TRUE")), 1);
}

TEST_F(Ident1Gravacao, TheRowUpdatedIsNarrowedByWhatIsFilledOfTheManufacturer) {
  // Saved first: ACME 01/2010. Each case saves with the boxes given and
  // tells whether that row was updated (one row) or a new one added.
  struct Caso {
    const char* fabricacao;
    const char* fabricante;
    bool atualiza;
  } casos[] = {
      {"01/2010", "ACME", true},  {"", "ACME", true},          {"01/2010", "", true}, {"", "", true},
      {"02/2010", "ACME", false}, {"01/2010", "OUTRA", false}, {"", "OUTRA", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.fabricacao << " " << c.fabricante);
    key(QStringLiteral("BNC4")).execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    grava(ordem(n), cilindro(n, QStringLiteral("C1")));
    auto c2 = cilindro(n, QStringLiteral("C1"));
    c2.fabricacao = QString::fromLatin1(c.fabricacao);
    c2.fabricante = QString::fromLatin1(c.fabricante);
    c2.selo = QStringLiteral("NOVO");
    grava(ordem(n), c2);
    EXPECT_EQ(cilindros(), c.atualiza ? 1 : 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] = 'NOVO'")), 1);
  }
  // Another service or cylinder number is another row.
  auto outro = cilindro(n, QStringLiteral("C1"));
  outro.servico = QStringLiteral("10007");
  grava(ordem(n), outro);
  EXPECT_EQ(cilindros(), 3);
}

TEST_F(Ident1Gravacao, TheExitDateIsStoredOnlyWhenItReadsAsADate) {
  for (const auto& [texto, data] :
       {std::pair{"15/03/2020", QDate(2020, 3, 15)}, std::pair{"31/02/2020", QDate()}, std::pair{"", QDate()}}) {
    SCOPED_TRACE(texto);
    grava(ordem(n, QString::fromLatin1(texto)), cilindro(n, QStringLiteral("C1")));
    const QVariant v = key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT [DATA SAIDA] FROM ORDEM"));
    EXPECT_EQ(db::isNull(v) ? QDate() : db::toDate(v), data);
  }
  EXPECT_EQ(ordens(), 1);
}

TEST_F(Ident1Gravacao, TheDeformationRemarkGoesToTheCylindersRemarkOnce) {
  auto c = cilindro(n, QStringLiteral("C1"));
  const auto obs = [this] {
    return db::toText(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT OBSERVACAO FROM [NOVA HIDRO]")));
  };
  grava(ordem(n), c);
  key(QStringLiteral("BNC4")).execute(QStringLiteral("UPDATE [NOVA HIDRO] SET OBSERVACAO = 'AMASSADO'"));
  c.reprovadodeformacao = true;
  grava(ordem(n, QStringLiteral("15/03/2020")), c);
  grava(ordem(n, QStringLiteral("15/03/2020")), c);
  EXPECT_EQ(obs(), QStringLiteral("AMASSADO") + workshop::kMarcaDeformacao);
  EXPECT_EQ(db::toDate(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT [DATA SAIDA] FROM ORDEM"))), QDate(2020, 3, 15))
      << "the order's exit date is untouched by the remark";
  c.reprovadodeformacao = false;
  grava(ordem(n), c);
  EXPECT_EQ(obs(), QStringLiteral("AMASSADO"));
  c.reprovadodeformacao.reset();
  grava(ordem(n), c);
  EXPECT_EQ(obs(), QStringLiteral("AMASSADO"));
}

TEST_F(Ident1Gravacao, AFailingSaveLeavesNothingAndSaysSo) {
  // A cylinder saved before: the grid and the counts show it.
  grava(ordem(n), cilindro(n, QStringLiteral("C0")));
  ident1& f = preenchido();
  f.t_LostFocus(0);
  f.T[1]->setText(QStringLiteral("C1"));
  f.T[6]->setText(QStringLiteral("PQS"));
  f.T[7]->setText(QStringLiteral("4,5,6"));  // no number
  f.T[2]->setText(QStringLiteral("05/05/2024"));
  const QString falha = QStringLiteral("Não foi possivel salvar, erro:  %1 -").arg(db::err::ConversionFailed);
  h.dialogs().expectQuestion(falha, ui::ScriptedDialogs::Contains);
  f.Ok_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(h.dialogs().questions().size(), 1);
  EXPECT_TRUE(h.dialogs().questions()[0].startsWith(falha)) << h.dialogs().questions()[0].toStdString();
  EXPECT_EQ(cilindros(), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT DAY([DATA ENTRADA]) FROM ORDEM")), 2) << "the order's write was rolled back";
  EXPECT_EQ(f.quanti->text(), QStringLiteral("0001"));

  // A new order that fails makes no order row either.
  key(QStringLiteral("BNC4")).execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
  key(QStringLiteral("BNC4")).execute(QStringLiteral("DELETE FROM ORDEM"));
  h.dialogs().expectQuestion(falha, ui::ScriptedDialogs::Contains);
  f.Ok_Click();
  EXPECT_EQ(ordens(), 0);
  EXPECT_EQ(cilindros(), 0);
}

}  // namespace

// The cylinder and the order the form loaded write only what its user
// changed: another station's change to other fields of either row is kept
// without a question; the same field changed both ways is asked about.
TEST_F(Ident1Gravacao, ASaveWritesOnlyWhatItsUserChangedOfTheCylinderAndTheOrder) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC4")).execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* tabela, const char* nome) {
    return db::toText(key(QStringLiteral("BNC4"))
                          .scalar(QStringLiteral("SELECT [%1] FROM [%2]").arg(QString::fromUtf8(nome), QString::fromUtf8(tabela))));
  };
  ident1& f = preenchido();
  f.T[10]->setText(QStringLiteral("SELO1"));
  f.Ok_Click();
  h.settle();
  ASSERT_EQ(cilindros(), 1);
  f.t_LostFocus(0);  // the order, then the cylinder, looked up
  f.T[1]->setText(QStringLiteral("C1"));
  f.t_LostFocus(1);
  h.settle();

  outraestacao("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = 'SELO9'");
  outraestacao("UPDATE ORDEM SET [SELO FINAL] = 'B9'");
  f.T[12]->setText(QStringLiteral("2030"));
  f.T[14]->setText(QStringLiteral("A2"));
  f.Ok_Click();
  h.settle();
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_EQ(coluna("NOVA HIDRO", "NUMERO DO SELO"), QStringLiteral("SELO9"));
  EXPECT_EQ(coluna("NOVA HIDRO", "PROXIMO TESTE"), QStringLiteral("2030"));
  EXPECT_EQ(coluna("ORDEM", "SELO FINAL"), QStringLiteral("B9"));
  EXPECT_EQ(coluna("ORDEM", "SELO INICIAL"), QStringLiteral("A2"));
  EXPECT_EQ(cilindros(), 1);

  outraestacao("UPDATE [NOVA HIDRO] SET [PROXIMO TESTE] = '2031'");
  f.T[12]->setText(QStringLiteral("2032"));
  h.dialogs().expectQuestion(QStringLiteral("Este registro foi alterado por outra estação"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbCancel);
  f.Ok_Click();
  h.settle();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("NOVA HIDRO", "PROXIMO TESTE"), QStringLiteral("2031"));
}

// An order looked up and not found is a new one: when another station
// saved its first cylinder meanwhile, this station's first save writes
// nothing over that order's lot and seals unasked; No shows them as stored,
// and the next save adds the cylinder to that order.
TEST_F(Ident1Gravacao, ANewOrderAnotherStationMadeMeanwhileIsNotWrittenOverUnasked) {
  ident1& f = abre();
  f.ok->setFocus();
  h.settle();
  f.T[0]->setText(n);
  f.t_LostFocus(0);
  preenche(f);
  secondline::OrdemP1 outra = ordem(n);
  outra.seloinicial = QStringLiteral("B1");
  outra.lote = QStringLiteral("000000009V");
  outra.ridopo = QStringLiteral("RI9");
  testregistros::comooutraestacao([&] { grava(outra, cilindro(n, QStringLiteral("C7"))); });
  const auto coluna = [&](const char* nome) {
    return db::toText(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT [%1] FROM ORDEM").arg(QString::fromUtf8(nome))));
  };

  h.dialogs().expectQuestion(QStringLiteral("Este registro foi alterado por outra estação"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f.Ok_Click();
  h.settle();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cilindros(), 1);
  EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("000000009V"));
  EXPECT_EQ(f.T[14]->text(), QStringLiteral("B1"));
  EXPECT_EQ(f.T[1]->text(), QStringLiteral("C1"));

  f.Ok_Click();
  h.settle();
  EXPECT_EQ(h.dialogs().questions().size(), 1) << "asked again";
  EXPECT_EQ(cilindros(), 2);
  EXPECT_EQ(ordens(), 1);
  EXPECT_EQ(coluna("LOTE"), QStringLiteral("000000009V"));
  EXPECT_EQ(coluna("SELO INICIAL"), QStringLiteral("B1"));
  EXPECT_EQ(coluna("RI DO PO"), QStringLiteral("RI9"));
}

// Cylinder C1 is in the order twice: A under service 10006 and B under
// 10007. The save writes the row the form loaded while the boxes that name
// it are as loaded, whatever another road changed of them since; a row it
// did not load, or one deleted since, is told and nothing is written.
TEST_F(Ident1Gravacao, TheCylinderLoadedIsTheRowWrittenAndNoOtherUnasked) {
  using Estado = db::RowClaim::State;
  const struct Caso {
    const char* nome;
    const char* meanwhile;  // another road's write of A (:a its key), or none
    const char* servico;    // the service box at the save
    bool carregado;         // the form loaded A (else no cylinder)
    Estado estado;
    const char* seloa;  // A's and B's seals afterwards ("" for no A)
    const char* selob;
    int linhas;
  } casos[] = {
      {"A's manufacturer changed by another road", "UPDATE [NOVA HIDRO] SET [MARCA/FABRICANTE] = 'OUTRA' WHERE INDICE = ?",
       "10006", true, Estado::Free, "SELO-NOVO", "SB", 2},
      {"the service box turned to B's", nullptr, "10007", true, Estado::Unread, "SA", "SB", 2},
      {"no cylinder loaded", nullptr, "10006", false, Estado::Unread, "SA", "SB", 2},
      {"A deleted meanwhile", "DELETE FROM [NOVA HIDRO] WHERE INDICE = ?", "10006", true, Estado::Deleted, "", "SB", 1},
  };
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  const auto selo = [&](const char* servico) {
    return db::toText(bnc4.scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [CODIGO EXTINTOR] = ?"),
                                  {QString::fromLatin1(servico)}));
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc4.execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
    const secondline::CilindroP1 a = doisc1();
    const qint64 ia = conta(QStringLiteral("SELECT INDICE FROM [NOVA HIDRO] WHERE [CODIGO EXTINTOR] = '10006'"));
    const db::LoadedRow lido = c.carregado
                                   ? db::loadedRow(bnc4, QStringLiteral("NOVA HIDRO"), {QStringLiteral("INDICE = ?"), {ia}})
                                   : db::LoadedRow::unreadKey();
    if (c.meanwhile) testregistros::comooutraestacao([&] { bnc4.execute(QString::fromUtf8(c.meanwhile), {ia}); });

    auto tela = a;
    tela.servico = QString::fromLatin1(c.servico);
    tela.selo = QStringLiteral("SELO-NOVO");
    const secondline::GravacaoCilindro g = secondline::gravacilindro(bnc4, ordem(n), tela, hoje, {std::nullopt, lido});
    EXPECT_EQ(g.conflito ? g.conflito->state : Estado::Free, c.estado);
    if (g.conflito) {
      EXPECT_TRUE(g.docilindro);
    }
    EXPECT_EQ(selo("10006"), QString::fromUtf8(c.seloa));
    EXPECT_EQ(selo("10007"), QString::fromUtf8(c.selob));
    EXPECT_EQ(db::toText(bnc4.scalar(QStringLiteral("SELECT TIPO FROM [NOVA HIDRO] WHERE [CODIGO EXTINTOR] = '10007'"))),
              QStringLiteral("CO2"));
    EXPECT_EQ(cilindros(), c.linhas);
    if (c.estado == Estado::Free) {
      EXPECT_EQ(db::toText(bnc4.scalar(QStringLiteral("SELECT [MARCA/FABRICANTE] FROM [NOVA HIDRO] WHERE INDICE = ?"), {ia})),
                QStringLiteral("OUTRA"));
    }
  }
}

// The same on the form: A loaded by leaving the cylinder box, the service
// box turned to B's and a seal typed. The save asks; No leaves B as stored,
// Yes writes the screen over B; A stays as it was.
TEST_F(Ident1Gravacao, ACylinderTheFormDidNotLoadIsAskedAboutBeforeItIsWrittenOver) {
  servico(QStringLiteral("10006"), QStringLiteral("PQS"), 4, false);
  servico(QStringLiteral("10007"), QStringLiteral("CO2"), 6, false);
  doisc1();
  const auto deb = [&](const char* coluna) {
    return db::toText(
        key(QStringLiteral("BNC4"))
            .scalar(QStringLiteral("SELECT [%1] FROM [NOVA HIDRO] WHERE [CODIGO EXTINTOR] = ?").arg(QString::fromUtf8(coluna)),
                    {QStringLiteral("10007")}));
  };
  const auto sela = [&] {
    return db::toText(key(QStringLiteral("BNC4"))
                          .scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [CODIGO EXTINTOR] = '10006'")));
  };

  ident1& f = abre();
  f.ok->setFocus();
  h.settle();
  f.T[0]->setText(n);
  f.t_LostFocus(0);
  f.C[3]->setEditText(QStringLiteral("10006"));
  f.T[1]->setText(QStringLiteral("C1"));
  f.t_LostFocus(1);
  ASSERT_EQ(f.T[10]->text(), QStringLiteral("SA"));
  f.C[3]->setEditText(QStringLiteral("10007"));
  f.T[10]->setText(QStringLiteral("SELO-NOVO"));

  const QString pergunta = QStringLiteral("O registro informado já existe e não está carregado nesta tela.");
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f.Ok_Click();
  h.settle();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(deb("NUMERO DO SELO"), QStringLiteral("SB"));
  EXPECT_EQ(deb("TIPO"), QStringLiteral("CO2"));
  EXPECT_EQ(deb("PRESSAO TRABALHO"), QStringLiteral("150"));
  EXPECT_DOUBLE_EQ(db::toDouble(key(QStringLiteral("BNC4"))
                                    .scalar(QStringLiteral("SELECT [CAPACIDADE NORMAL] FROM [NOVA HIDRO] "
                                                           "WHERE [CODIGO EXTINTOR] = '10007'"))),
                   6);
  EXPECT_EQ(sela(), QStringLiteral("SA"));

  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f.Ok_Click();
  h.settle();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(deb("NUMERO DO SELO"), QStringLiteral("SELO-NOVO"));
  EXPECT_EQ(sela(), QStringLiteral("SA"));
  EXPECT_EQ(cilindros(), 2);
}

namespace {

// The order's header, written on leaving the report box, and the cylinder
// save both write what their user changed of the order row the form holds.
class Ident1Cabecalho : public Ident1Gravacao {
 protected:
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  QString daordem(const char* coluna) {
    return db::toText(bnc4().scalar(QStringLiteral("SELECT [%1] FROM ORDEM").arg(QString::fromUtf8(coluna))));
  }
  // The order saved with its first cylinder, then loaded and the cylinder
  // looked up, as the user finds them on the form.
  ident1& carregado() {
    ident1& f = preenchido();
    f.Ok_Click();
    h.settle();
    f.t_LostFocus(0);
    f.T[1]->setText(QStringLiteral("C1"));
    f.t_LostFocus(1);
    h.settle();
    return f;
  }
};

// A header written from the screen is the screen's own: the next cylinder
// save, with the same field typed again, asks nothing.
TEST_F(Ident1Cabecalho, TheHeaderWrittenFromTheReportBoxLeavesTheNextSaveSilent) {
  ident1& f = carregado();
  f.Text1[1]->setText(QStringLiteral("R1"));
  f.Text1_LostFocus(1);
  EXPECT_EQ(daordem("RI DO PO"), QStringLiteral("R1"));
  f.Text1[1]->setText(QStringLiteral("R2"));
  f.Ok_Click();
  h.settle();
  EXPECT_TRUE(h.dialogs().questions().isEmpty()) << h.dialogs().questions().join(u'|').toStdString();
  EXPECT_EQ(daordem("RI DO PO"), QStringLiteral("R2"));
}

// Seals put on the order's cylinder by the seal distribution of the same
// station, while the form holds the order, are another road's: the
// header's write, the cylinder's save and the final inspection keep them
// and ask nothing.
TEST_F(Ident1Cabecalho, SealsDistributedMeanwhileAreKeptByTheFormsSaves) {
  ident1& f = carregado();
  key(QStringLiteral("BNC6")).execute(QStringLiteral("INSERT INTO selos ([numero selo]) VALUES ('S500')"));
  const qint64 indice = conta(QStringLiteral("SELECT INDICE FROM [NOVA HIDRO]"));
  const workshop::SeloColocado r =
      workshop::colocaselo(key(QStringLiteral("BNC6")), bnc4(), {n, QStringLiteral("S500"), hoje, QStringLiteral("ANA"), {}},
                           QStringLiteral("S500"), {indice, QStringLiteral("C1"), QStringLiteral("10006"), 4.5});
  ASSERT_TRUE(r.colocado) << r.aviso.toStdString();
  const auto selos = [&] {
    return QStringList{daordem("SELO INICIAL"), daordem("SELO FINAL"),
                       db::toText(bnc4().scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO]")))};
  };
  const QStringList distribuidos{QStringLiteral("S500"), QStringLiteral("S500"), QStringLiteral("S500")};

  f.Text1[1]->setText(QStringLiteral("R1"));
  f.Text1_LostFocus(1);
  EXPECT_EQ(selos(), distribuidos);
  EXPECT_EQ(daordem("RI DO PO"), QStringLiteral("R1"));

  f.T[12]->setText(QStringLiteral("2030"));
  f.Ok_Click();
  h.settle();
  EXPECT_EQ(selos(), distribuidos);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [PROXIMO TESTE] = '2030'")), 1);

  f.reprov_Click();
  f.te[0]->setText(QStringLiteral("1"));
  f.cm_Click(1);
  EXPECT_TRUE(f.final->isHidden());
  EXPECT_EQ(selos(), distribuidos);
  EXPECT_EQ(db::toText(key(QStringLiteral("BNC5")).scalar(QStringLiteral("SELECT TOTAL FROM [LOTES INSPECIONADOS]"))),
            QStringLiteral("1"));
  EXPECT_TRUE(h.dialogs().questions().isEmpty()) << h.dialogs().questions().join(u'|').toStdString();
}

// Another station's change to another header field is kept by the
// header's write without a question; a change to the field the user
// changed is asked about, and No shows the stored value.
TEST_F(Ident1Cabecalho, TheHeaderAsksOnlyAboutTheFieldBothChanged) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc4().execute(QString::fromUtf8(sql)); });
  };
  ident1& f = carregado();
  outraestacao("UPDATE ORDEM SET LOTE1 = 'L9'");
  f.Text1[1]->setText(QStringLiteral("R1"));
  f.Text1_LostFocus(1);
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_EQ(daordem("RI DO PO"), QStringLiteral("R1"));
  EXPECT_EQ(daordem("LOTE1"), QStringLiteral("L9"));

  outraestacao("UPDATE ORDEM SET [RI DO PO] = 'R9'");
  f.Text1[1]->setText(QStringLiteral("R2"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: RI DO PO."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f.Text1_LostFocus(1);
  h.settle();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(daordem("RI DO PO"), QStringLiteral("R9"));
  EXPECT_EQ(f.Text1[1]->text(), QStringLiteral("R9"));
}

}  // namespace
