// The identification sheet's unit list: a double-click loads the unit of
// its row with the captions of its kind and offers its deletion, the
// number boxes show the stored text whole, and cells change in place only
// for a user with the right and never in the keys, seal or status, each
// only while nobody changed that field since the list read it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include "common/shared.h"
#include "platform/db/values.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "security/rights.h"
#include "support/two_stations.h"
#include "workshop/identifica_sheet_fixture.h"
#include "workshop/named_order.h"
#include "workshop/unit_list_record.h"

namespace {

const QString kOrdem = QStringLiteral("1234524001");

TEST(UnitListNumbers, AStoredNumberShowsWholeWithTheDecimalComma) {
  const std::pair<const char*, const char*> casos[] = {
      {" 5.2", "5,2"},    {"5,2", "5,2"},       {"5.20", "5,2"}, {"abc", "0"},      {"", "0"},
      {"-3.5kg", "-3,5"}, {"1\t2.5\n", "12,5"}, {"7", "7"},      {"+0.25", "0,25"}, {"1.5,3", "1,5"},
  };
  for (const auto& [texto, caixa] : casos)
    EXPECT_EQ(workshop::numerocaixa(QString::fromUtf8(texto)), QString::fromUtf8(caixa)) << texto;
}

class IdentificaList : public IdentificaSheet {
 protected:
  void SetUp() override {
    IdentificaSheet::SetUp();
    servico(QStringLiteral("10030"), QStringLiteral("HD"));
    abre();
    f->Check1->setChecked(true);
  }
  // The rights the sheet loaded, changed as a new activation would.
  void direitos(bool alterar, bool excluir) {
    security::direitos().podealterar = alterar;
    security::direitos().podeexcluir = excluir;
  }
  // The order (new, answered Yes), then each unit's asset and serial
  // number with its service, saved.
  void ordem(std::initializer_list<std::tuple<const char*, const char*, const char*>> unidades) {
    h.dialogs()
        .expectQuestion(QStringLiteral("Ordem de Retirada não Encontrada\rDeseja Iniciar como Nova Ordem?"))
        .answer(ui::vbYes);
    digita(QStringLiteral("t(0)"), kOrdem);
    for (const auto& [patrimonio, serie, codigo] : unidades) {
      digita(QStringLiteral("t(2)"), QString::fromUtf8(patrimonio));
      digita(QStringLiteral("t11"), QString::fromUtf8(serie));
      digita(QStringLiteral("c3"), QString::fromUtf8(codigo));
      f->t[19]->setText(QStringLiteral("1X2"));  // measures, for the kinds that need them
      h.click(QStringLiteral("OK"));
    }
  }
  // The order looked up again, so the list shows the rows as stored.
  void relista() {
    f->t[0]->setFocus();
    digita(QStringLiteral("t(0)"), kOrdem);
  }
  int contagem() { return bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO]")).toInt(); }
  // A double-click on the row, answering the deletion's question, then
  // the message it brings, if one.
  void pega(int linha, int resposta = ui::vbNo, const QString& mensagem = {}) {
    f->table1->setRow(linha);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(resposta);
    if (!mensagem.isEmpty()) h.dialogs().expectMessage(mensagem);
    f->table1_DblClick();
    h.settle();
  }
};

TEST_F(IdentificaList, OnlyTheUnitsOwnDataChangesInPlace) {
  const std::pair<const char*, bool> casos[] = {
      {"ORDEM RETIRADA", false}, {"INDICE", false},      {"SELO", false},        {"NUMERO DO SELO", false},
      {"APROVADO", false},       {"TRANSFERIDO", false}, {"transferido", false}, {"Cilindro", true},
      {"Patrimonio", true},      {"OBSERVACAO", true},   {"TARA", true},         {"V EXTERNA", true},
      {"NAO EXISTE", false},
  };
  for (const auto& [campo, alteravel] : casos) EXPECT_EQ(workshop::campoalteravel(QString::fromUtf8(campo)), alteravel) << campo;
}

TEST_F(IdentificaList, APickedUnitShowsTheListsValuesAndSavesThemBackWhole) {
  ordem({{"P1", "S1", "10025"}});
  ASSERT_EQ(contagem(), 1);
  bnc4().execute(
      QStringLiteral("UPDATE [NOVA HIDRO] SET [PRESSAO TRABALHO] = ' 5.2', [PESO CILINDRO VAZIO] = '5,2', VOLUME = 'abc', "
                     "[PESO CILINDRO CHEIO] = '', TARA = NULL, [PERDA MASSA] = NULL, [PRESSAO TESTE] = NULL, [EXP ELASTICA] = "
                     "NULL, [CAPACIDADE CARGA] = '1,50', "
                     "[PERC DE DEFORMACAO] = 2.5, OBSERVACAO = 'OBS X', [V EXTERNA] = TRUE, [Ensaio Hidrost Mangueira] = TRUE, "
                     "[INSPECAO 0] = NULL, APROVADO = FALSE, [PROXIMA INSP/REC] = '05/2025', [CODIGO PROJETO] = 'PRJ'"));
  relista();
  f->t[2]->setText(QStringLiteral("ZZ"));
  f->t[3]->setText(QStringLiteral("01/1999"));
  f->t[6]->setText(QStringLiteral("XX"));
  pega(0);
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("P1"));
  EXPECT_EQ(f->t11->text(), QStringLiteral("S1"));
  EXPECT_EQ(f->c3->text(), QStringLiteral("10025"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("AG"));
  EXPECT_TRUE(f->t[3]->text().isEmpty());
  const std::pair<int, const char*> caixas[] = {{0, "5,2"}, {2, "5,2"}, {3, "0"},    {1, "0"},   {11, ""},
                                                {5, "0"},   {10, "0"},  {4, "1,50"}, {9, "2,5"}, {12, ""}};
  for (const auto& [i, texto] : caixas) EXPECT_EQ(f->m[i]->text(), QString::fromUtf8(texto)) << "M(" << i << ")";
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("OBS X"));
  // Loaded as not approved, the unit has no next dates.
  EXPECT_TRUE(f->t[9]->text().isEmpty());
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("PRJ"));
  EXPECT_TRUE(f->ch[0]->isChecked());
  EXPECT_TRUE(f->ch[26]->isChecked());
  EXPECT_FALSE(f->ch[17]->isChecked());
  EXPECT_FALSE(f->Check2->isChecked());
  EXPECT_EQ(f->Label1[7]->text(), QStringLiteral("Capac."));
  EXPECT_TRUE(f->t[19]->isHidden());
  EXPECT_EQ(contagem(), 1);  // answered No

  // Saved again, the comma's fraction is kept.
  f->Check2->setChecked(true);
  h.click(QStringLiteral("OK"));
  EXPECT_EQ(workshop::numerocaixa(bnc4().scalar(QStringLiteral("SELECT [PESO CILINDRO VAZIO] FROM [NOVA HIDRO]")).toString()),
            QStringLiteral("5,2"));

  // No service code: c3 empties and the service captions stay.
  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [CODIGO EXTINTOR] = NULL"));
  relista();
  f->Label1[13]->setText(QStringLiteral("ANTES"));
  f->c3->setText(QStringLiteral("10030"));
  pega(0);
  EXPECT_TRUE(f->c3->text().isEmpty());
  EXPECT_EQ(f->Label1[13]->text(), QStringLiteral("ANTES"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("P1"));
}

TEST_F(IdentificaList, CaptionsFollowTheServiceKindAndTheUnitsExactType) {
  ordem({{"H1", "S1", "10030"}});
  relista();
  f->Label1[13]->setText(QStringLiteral("Prox Mant"));
  f->Label1[23]->setText(QStringLiteral("Últ Recareg"));
  f->Label1[7]->setText(QStringLiteral("Capacidade"));
  f->t[19]->hide();
  f->t[0]->setFocus();
  pega(0);
  EXPECT_EQ(f->Label1[13]->text(), QStringLiteral("Prox Insp"));
  EXPECT_EQ(f->Label1[23]->text(), QStringLiteral("Últ Insp"));
  EXPECT_EQ(f->Label1[7]->text(), QStringLiteral("Medidas"));
  EXPECT_FALSE(f->t[19]->isHidden());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(19)"));

  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET TIPO = 'hd'"));
  relista();
  pega(0);
  EXPECT_EQ(f->Label1[13]->text(), QStringLiteral("Prox Insp"));  // from the service
  EXPECT_EQ(f->Label1[7]->text(), QStringLiteral("Capac."));
  EXPECT_TRUE(f->t[19]->isHidden());
}

TEST_F(IdentificaList, DeletingFromTheList) {
  // An empty list: nothing loads and Yes deletes nothing, silently.
  digita(QStringLiteral("t(14)"), QStringLiteral("CORREDOR"));
  pega(-1, ui::vbYes);
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("CORREDOR"));

  ordem({{"P1", "S1", "10025"}, {"P2", "S2", "10025"}, {"P3", "S3", "10025"}});
  ASSERT_EQ(contagem(), 3);
  direitos(true, false);
  pega(0, ui::vbYes, QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  EXPECT_EQ(contagem(), 3);

  direitos(true, true);
  pega(0, ui::vbYes);
  EXPECT_EQ(contagem(), 2);
  EXPECT_EQ(f->table1->recordset()->count(), 2);
  EXPECT_EQ(db::toText(f->table1->recordset()->valueAt(0, 1)), QStringLiteral("P2"));
  EXPECT_EQ(f->Label8->text(), QStringLiteral("Itens na O.S: 3"));

  // Removed meanwhile by another station: said, and the list read again.
  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE [NUMERO FABRICANTE] = 'P2'"));
  pega(0, ui::vbYes, QStringLiteral("Cilindro não encontrado: excluído por outra estação."));
  ASSERT_EQ(f->table1->recordset()->count(), 1);
  EXPECT_EQ(db::toText(f->table1->recordset()->valueAt(0, 1)), QStringLiteral("P3"));
}

// A unit deleted since the list read it, by this station through another
// road or by another station: its deletion from the list, or a cell typed
// into, says it was not found and who deleted it.
TEST_F(IdentificaList, AUnitDeletedMeanwhileIsToldWithWhoDeletedIt) {
  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  const auto semnome = qScopeGuard([] { db::connections().setWriter(QString()); });
  ordem({{"P1", "S1", "10025"}, {"P2", "S2", "10025"}, {"P3", "S3", "10025"}, {"P4", "S4", "10025"}});
  relista();
  direitos(true, true);
  const auto exclui = [&](const char* patrimonio, bool outra) {
    const auto apaga = [&] {
      bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE [NUMERO FABRICANTE] = ?"), {QString::fromLatin1(patrimonio)});
    };
    if (outra)
      testregistros::comooutraestacao(apaga, QStringLiteral("BETO em ESTACAO2"));
    else
      apaga();
  };
  const QString desta = QStringLiteral("Cilindro não encontrado: excluído por esta estação.");
  const QString daoutra = QStringLiteral("Cilindro não encontrado: excluído por outra estação (BETO em ESTACAO2, em ");

  // Deleted from the list: told, and the list read again.
  for (const auto& [patrimonio, outra] : {std::pair{"P1", false}, std::pair{"P2", true}}) {
    SCOPED_TRACE(patrimonio);
    exclui(patrimonio, outra);
    f->table1->setRow(0);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
    h.dialogs().expectMessage(outra ? daoutra : desta, ui::ScriptedDialogs::Contains);
    f->table1_DblClick();
    h.settle();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  ASSERT_EQ(f->table1->recordset()->count(), 2);

  // A cell typed into.
  QAbstractItemModel* modelo = f->table1->model();
  int tara = -1;
  for (int c = 0; c < modelo->columnCount(); ++c)
    if (f->table1->fieldOf(c).compare(QStringLiteral("TARA"), Qt::CaseInsensitive) == 0) tara = c;
  for (const auto& [linha, outra] : {std::pair{0, false}, std::pair{1, true}}) {
    SCOPED_TRACE(linha);
    exclui(linha == 0 ? "P3" : "P4", outra);
    h.dialogs().expectMessage(outra ? daoutra : desta, ui::ScriptedDialogs::Contains);
    EXPECT_FALSE(modelo->setData(modelo->index(linha, tara), QStringLiteral("1,5")));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(contagem(), 0);
}

TEST_F(IdentificaList, CellsChangeInPlaceOnlyWithTheRightAndOutsideTheKeys) {
  ordem({{"P1", "S1", "10025"}});
  relista();
  QAbstractItemModel* modelo = f->table1->model();
  const auto coluna = [&](const QString& campo) {
    for (int c = 0; c < modelo->columnCount(); ++c)
      if (f->table1->fieldOf(c).compare(campo, Qt::CaseInsensitive) == 0) return c;
    return -1;
  };
  const auto celula = [&](const QString& campo) { return modelo->index(0, coluna(campo)); };
  for (const char* fixo : {"ORDEM RETIRADA", "INDICE", "SELO", "APROVADO", "TRANSFERIDO"})
    EXPECT_FALSE(modelo->flags(celula(QString::fromUtf8(fixo))) & Qt::ItemIsEditable) << fixo;
  const auto valor = [&](const char* coluna) {
    return bnc4().scalar(QStringLiteral("SELECT [%1] FROM [NOVA HIDRO]").arg(QString::fromUtf8(coluna)));
  };

  direitos(false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  modelo->setData(celula(QStringLiteral("Cilindro")), QStringLiteral("S9"));
  EXPECT_EQ(valor("NUMERO NO CLIENTE").toString(), QStringLiteral("S1"));

  direitos(true, true);
  modelo->setData(celula(QStringLiteral("Cilindro")), QStringLiteral("S9"));
  modelo->setData(celula(QStringLiteral("TARA")), QStringLiteral("1,5"));
  modelo->setData(celula(QStringLiteral("V EXTERNA")), QStringLiteral("Não"));
  EXPECT_EQ(valor("NUMERO NO CLIENTE").toString(), QStringLiteral("S9"));
  EXPECT_DOUBLE_EQ(valor("TARA").toDouble(), 1.5);
  EXPECT_FALSE(db::toFlag(valor("V EXTERNA")));
  EXPECT_EQ(celula(QStringLiteral("V EXTERNA")).data().toString(), QStringLiteral("Não"));

  h.dialogs().expectMessage(QStringLiteral("Valor inválido para TARA!"));
  modelo->setData(celula(QStringLiteral("TARA")), QStringLiteral("abc"));
  EXPECT_DOUBLE_EQ(valor("TARA").toDouble(), 1.5);
}

// A cell typed into writes only its own field over the row the list read:
// a seal another road of this station wrote meanwhile is kept without a
// question; the same field changed at another station is asked about, No
// shows it as stored and Yes writes the typed value over it.
TEST_F(IdentificaList, ACellWritesOnlyItsFieldAndAsksAboutTheSameFieldChangedMeanwhile) {
  ordem({{"P1", "S1", "10025"}});
  relista();
  QAbstractItemModel* modelo = f->table1->model();
  const auto celula = [&](const char* campo) {
    for (int c = 0; c < modelo->columnCount(); ++c)
      if (f->table1->fieldOf(c).compare(QString::fromUtf8(campo), Qt::CaseInsensitive) == 0) return modelo->index(0, c);
    return QModelIndex();
  };
  const auto valor = [&](const char* coluna) {
    return bnc4().scalar(QStringLiteral("SELECT [%1] FROM [NOVA HIDRO]").arg(QString::fromUtf8(coluna)));
  };
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc4().execute(QString::fromUtf8(sql)); });
  };
  direitos(true, true);

  bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = 'SL-77'"));
  EXPECT_TRUE(modelo->setData(celula("TARA"), QStringLiteral("1,5")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(valor("TARA").toDouble(), 1.5);
  EXPECT_EQ(valor("NUMERO DO SELO").toString(), QStringLiteral("SL-77"));
  EXPECT_EQ(celula("SELO").data().toString(), QStringLiteral("SL-77"));

  outraestacao("UPDATE [NOVA HIDRO] SET [NUMERO NO CLIENTE] = 'S7'");
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: NUMERO NO CLIENTE."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  EXPECT_FALSE(modelo->setData(celula("Cilindro"), QStringLiteral("S9")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(valor("NUMERO NO CLIENTE").toString(), QStringLiteral("S7"));
  EXPECT_EQ(celula("Cilindro").data().toString(), QStringLiteral("S7"));

  outraestacao("UPDATE [NOVA HIDRO] SET [NUMERO NO CLIENTE] = 'S8'");
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: NUMERO NO CLIENTE."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbYes);
  EXPECT_TRUE(modelo->setData(celula("Cilindro"), QStringLiteral("S9")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(valor("NUMERO NO CLIENTE").toString(), QStringLiteral("S9"));
  EXPECT_EQ(valor("NUMERO DO SELO").toString(), QStringLiteral("SL-77"));
}

// A unit typed new that another station stored meanwhile is no row the
// sheet loaded: the save asks, No shows the stored unit and Yes writes the
// typed boxes over it; the order keeps one row of it, and its seal.
TEST_F(IdentificaList, ANewUnitAnotherStationStoredMeanwhileIsAskedAbout) {
  ordem({{"P1", "S1", "10025"}});
  const auto outraestacao = [&](const char* patrimonio) {
    testregistros::comooutraestacao([&] {
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO FABRICANTE], [NUMERO NO CLIENTE], "
                                    "[CODIGO EXTINTOR], [NUMERO DO SELO], LOCALIZACAO) VALUES (?, ?, 'S9', '10025', 'SL-9', "
                                    "'DEPOSITO')"),
                     {kOrdem, QString::fromLatin1(patrimonio)});
    });
  };
  const auto linhasde = [&](const char* patrimonio) {
    return bnc4()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO FABRICANTE] = ?"), {QString::fromLatin1(patrimonio)})
        .toInt();
  };
  const auto nova = [&](const char* patrimonio) {
    digita(QStringLiteral("t(2)"), QString::fromLatin1(patrimonio));
    digita(QStringLiteral("t11"), QStringLiteral("S9"));
    digita(QStringLiteral("c3"), QStringLiteral("10025"));
    f->t[19]->setText(QStringLiteral("1X2"));
    f->t[14]->setText(QStringLiteral("CORREDOR"));
    f->ch[9]->setChecked(true);
    f->Check2->setChecked(true);
  };
  const QString pergunta = QStringLiteral("Este registro foi alterado por outra estação");

  nova("P2");
  outraestacao("P2");
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.click(QStringLiteral("OK"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhasde("P2"), 1);
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("DEPOSITO"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("SL-9"));

  nova("P3");
  outraestacao("P3");
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.click(QStringLiteral("OK"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhasde("P3"), 1);
  const db::RecordSet r =
      bnc4().query(QStringLiteral("SELECT LOCALIZACAO, [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [NUMERO FABRICANTE] = 'P3'"));
  EXPECT_EQ(r[0].text(), QStringLiteral("CORREDOR"));
  EXPECT_EQ(r[1].text(), QStringLiteral("SL-9"));
}

// The boxes of a loaded unit whose order box another form filled name a
// unit the sheet never loaded: No shows that unit as stored, Yes writes the
// boxes over it as they stand, so the sheet shows what is stored.
TEST_F(IdentificaList, AUnitTheSheetDidNotLoadIsShownOnNoAndTakesTheBoxesOnYes) {
  ordem({{"P1", "S1", "10025"}});
  f->t[14]->setText(QStringLiteral("CORREDOR"));
  f->Check2->setChecked(true);
  h.click(QStringLiteral("OK"));
  const auto outraordem = [&](const QString& numero, const char* local) {
    testregistros::comooutraestacao([&] {
      testworkshop::ordemnomeada(bnc4(), numero);
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO FABRICANTE], [NUMERO NO CLIENTE], "
                                    "[CODIGO EXTINTOR], LOCALIZACAO) VALUES (?, 'P1', 'S1', '10025', ?)"),
                     {numero, QString::fromLatin1(local)});
    });
    f->t[0]->setText(numero);
  };
  const auto localde = [&](const QString& numero) {
    return db::toText(bnc4().scalar(QStringLiteral("SELECT LOCALIZACAO FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {numero}));
  };
  const QString pergunta = QStringLiteral("Este registro foi alterado por outra estação");

  const QString segunda = QStringLiteral("1234524002");
  outraordem(segunda, "DEPOSITO");
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.click(QStringLiteral("OK"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {segunda}).toInt(), 1);
  EXPECT_EQ(localde(segunda), QStringLiteral("CORREDOR"));

  const QString terceira = QStringLiteral("1234524003");
  outraordem(terceira, "ARMARIO");
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.click(QStringLiteral("OK"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(localde(terceira), QStringLiteral("ARMARIO"));
  EXPECT_EQ(f->t[0]->text(), terceira);
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("ARMARIO"));
}

}  // namespace
