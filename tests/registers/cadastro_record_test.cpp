// The client register's record: filling the form from a client, saving it
// column by column, numbering new clients, a save that fails, two stations.

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <thread>

#include "cadastro_fixture.h"
#include "platform/db/database.h"
#include "platform/db/shared_record_sets.h"
#include "registers/client_record.h"
#include "registers/portal_account.h"
#include "security/logged_user.h"
#include "support/two_stations.h"
#include "support/final_rows.h"

namespace testcadastro {
namespace {

using Record = Cadastro;

TEST_F(Record, FillsFromAClientWithNullColumnsWithoutKeepingThePreviousChoices) {
  clienteantigo(
      QStringLiteral("00001"), QStringLiteral("COMPLETA"),
      QStringLiteral("[CODIGO ANTIGO], FONTE, vendedor, VELMORArestrito, PERDIDO, Reteriss, vendor, tipo, [PRAZO DE PAGAMENTO], "
                     "desconto, [Data Abertura], [CNPJ FAT], CGC, ULTIMOano, ULTIMOanotopico, pais, [MES ORCAMENTO]"),
      {QStringLiteral("SUL"), QStringLiteral("JORNAL"), QStringLiteral("00002"), false, true, true, true, true, 28.0, 2.5,
       QDate(2020, 2, 29), QStringLiteral("99.999.999/0001-91"), QStringLiteral("11.444.777/0001-61"), QStringLiteral("23"),
       QStringLiteral("22"), QStringLiteral("0132 - ARGENTINA"), QStringLiteral("07")});
  clienteantigo(QStringLiteral("00002"), QStringLiteral("QUASE VAZIA"), QStringLiteral("CGC, ULTIMOanotopico"),
                {QStringLiteral("52998224725"), QStringLiteral("21")});
  abre();

  mostra(QStringLiteral("1"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00001"));
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("SUL"));
  EXPECT_EQ(f->C->currentText(), QStringLiteral("JORNAL"));
  EXPECT_EQ(f->c1->currentText(), QStringLiteral("00002-PAULO SOUZA"));
  EXPECT_FALSE(f->c1->isEnabled());
  EXPECT_FALSE(f->Check3->isChecked());
  EXPECT_TRUE(f->ch->isChecked() && f->Check2->isChecked() && f->Check4->isChecked());
  EXPECT_TRUE(f->op[0]->isChecked());
  EXPECT_EQ(f->M[29]->text(), QStringLiteral("28"));
  EXPECT_EQ(f->M[25]->text(), QStringLiteral("2.5"));  // read back as saved, not as 2
  EXPECT_EQ(f->t[52]->text(), QStringLiteral("29/02/2020"));
  EXPECT_EQ(f->t[57]->text(), QStringLiteral("99.999.999/0001-91"));
  EXPECT_EQ(f->t[26]->text(), QStringLiteral("23"));
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("0132 - ARGENTINA"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("07"));
  EXPECT_EQ(auditorias(QStringLiteral("Consultou o Cliente 00001")), 1);

  mostra(QStringLiteral("00002"));
  for (int i : {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 16, 17, 19, 20, 22, 24, 25, 27, 30, 31,
                32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 51, 52, 53, 54, 55, 56})
    EXPECT_EQ(f->texto(i), QString()) << "t(" << i << ")";
  EXPECT_EQ(f->texto(18), QString());
  for (int i : {29, 30, 31}) EXPECT_EQ(f->M[i]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->MaskEdBox1->text(), QStringLiteral("0"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->M[25]->text(), QString());
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("1058 - BRASIL"));
  EXPECT_EQ(f->Combo1->currentIndex(), 0);
  EXPECT_EQ(f->C->currentIndex(), 0);
  EXPECT_EQ(f->c1->currentIndex(), 0);  // never the salesman of the client before
  EXPECT_TRUE(f->Check3->isChecked());  // an unset portal flag is consult-only
  EXPECT_FALSE(f->ch->isChecked() || f->Check2->isChecked() || f->Check4->isChecked());
  EXPECT_TRUE(f->op[1]->isChecked());
  EXPECT_EQ(f->t[57]->text(), QStringLiteral("52998224725"));  // CGC stands in for the billing CNPJ
  EXPECT_EQ(f->t[26]->text(), QStringLiteral("21"));
  EXPECT_EQ(f->Text1->text(), QString());
  EXPECT_EQ(f->TreeView1->topLevelItemCount(), 10);
}

TEST_F(Record, UnmatchedRegionSourceAndSalesmanShowAndSaveAsStored) {
  // Stored by an earlier version, of a salesman no salesman row holds.
  testsupport::comoantes(database(), [&] {
    cliente(QStringLiteral("00003"), QStringLiteral("ANTIGA"), [](registers::FichaCliente& c) {
      c.regiao = QStringLiteral("norte");
      c.fonte = QStringLiteral("FEIRA");
      c.vendedor = QStringLiteral("00099");
      c.numero = QStringLiteral("10");
    });
  });
  cliente(QStringLiteral("00004"), QStringLiteral("OUTRA"), [](registers::FichaCliente& c) {
    c.regiao = QStringLiteral("NORTE");
    c.numero = QStringLiteral("1");
  });
  abre();
  mostra(QStringLiteral("00003"));
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("norte"));  // letter case counts
  EXPECT_EQ(f->C->currentText(), QStringLiteral("FEIRA"));
  EXPECT_EQ(f->c1->currentText(), QStringLiteral("00099"));
  f->salva_Click();
  db::RecordSet r = linha(QStringLiteral("00003"));
  EXPECT_EQ(r["CODIGO ANTIGO"].text(), QStringLiteral("norte"));
  EXPECT_EQ(r["FONTE"].text(), QStringLiteral("FEIRA"));
  EXPECT_EQ(r["vendedor"].text(), QStringLiteral("00099"));
  // The stand-in entries go with the client.
  mostra(QStringLiteral("00004"));
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("NORTE"));
  EXPECT_EQ(f->Combo1->count(), 3);
  EXPECT_EQ(f->c1->count(), 3);
}

TEST_F(Record, NewClientsAreNumberedAfterTheHighestCode) {
  abre();
  auto novo = [this](const QString& nome) {
    f->novo_Click();
    f->t[1]->setText(nome);
    f->t[16]->setText(QStringLiteral("1"));
    f->salva_Click();
    return f->t[0]->text();
  };
  EXPECT_EQ(novo(QStringLiteral("PRIMEIRO")), QStringLiteral("00001"));
  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
  for (const char* c : {"00041", "00007", "B0007", "A9999"}) cliente(QString::fromLatin1(c), QStringLiteral("X"));
  EXPECT_EQ(novo(QStringLiteral("NOVO")), QStringLiteral("00042"));
  EXPECT_EQ(linha(QStringLiteral("00042"))["CLIENTE"].text(), QStringLiteral("NOVO"));
  EXPECT_FALSE(linha(QStringLiteral("00042"))["posto"].toBool());
  EXPECT_EQ(auditorias(QStringLiteral("Alterou dados do Cliente 00042")), 1);

  // A typed short code is zero-filled; a five-character code stays. Client
  // 00007 is stored and not loaded: written over only when asked.
  f->novo_Click();
  f->t[0]->setText(QStringLiteral("7 "));
  f->t[1]->setText(QStringLiteral("SETE"));
  f->t[16]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->salva_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00007"));
  EXPECT_EQ(linha(QStringLiteral("00007"))["CLIENTE"].text(), QStringLiteral("SETE"));

  // No five-digit code left: refused, nothing written.
  cliente(QStringLiteral("99999"), QStringLiteral("ULTIMO"));
  const int antes = conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]"));
  h.dialogs().expectMessage(QStringLiteral("Não há mais códigos livres"), ui::ScriptedDialogs::Contains);
  EXPECT_EQ(novo(QStringLiteral("SEM LUGAR")), QString());
  EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]")), antes);
}

// Client B's code typed over client A and saved by F2 at once: B is
// loaded first, as leaving the box would, and saved as it is stored. Put in
// the box without its load and saved from the menu, B is asked about, and
// "Não" writes nothing.
TEST_F(Record, AClientCodeTypedOverAnotherAndSavedAtOnceKeepsThatClient) {
  const auto dados = [](const char* contato, const char* bairro, const char* numero) {
    return [=](registers::FichaCliente& c) {
      c.responsavel = QString::fromLatin1(contato);
      c.bairro = QString::fromLatin1(bairro);
      c.numero = QString::fromLatin1(numero);
    };
  };
  cliente(QStringLiteral("00001"), QStringLiteral("ALFA"), dados("JOSE", "CENTRO", "10"));
  cliente(QStringLiteral("00002"), QStringLiteral("BETA"), dados("RITA", "ICARAI", "22"));
  const auto deb = [&] {
    db::RecordSet r = linha(QStringLiteral("00002"));
    return QStringList{r["CLIENTE"].text(), r["RESPONSAVEL"].text(), r["BAIRRO"].text(), r["numero"].text()};
  };
  const QStringList guardado = deb();
  abre();
  mostra(QStringLiteral("00001"));
  ASSERT_EQ(f->t[1]->text(), QStringLiteral("ALFA"));
  f->t[0]->setFocus();
  f->t[0]->selectAll();
  QTest::keyClicks(f->t[0], QStringLiteral("00002"));
  h.pressKey(Qt::Key_F2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("BETA"));
  EXPECT_EQ(deb(), guardado);

  mostra(QStringLiteral("00001"));
  f->t[0]->setText(QStringLiteral("00002"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.click(QStringLiteral("salva"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(deb(), guardado);
}

// A box that shows a default for a NULL (the country as Brazil, the portal
// flag as consult-only) is no change of the user's while it shows it:
// another station's values stay, unasked.
TEST_F(Record, DefaultsShownForNullsKeepAnotherStationsValues) {
  clienteantigo(QStringLiteral("00005"), QStringLiteral("SEM PAIS"), QStringLiteral("CGC, numero"),
                {QStringLiteral("52998224725"), QStringLiteral("1")});
  abre();
  mostra(QStringLiteral("00005"));
  ASSERT_EQ(f->Combo2->currentText(), QStringLiteral("1058 - BRASIL"));
  ASSERT_TRUE(f->Check3->isChecked());
  testregistros::comooutraestacao([&] {
    key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET pais = '0132 - ARGENTINA', "
                                                      "VELMORArestrito = FALSE WHERE [CODIGO DO CLIENTE] = '00005'"));
  });
  f->t[3]->setText(QStringLiteral("JOANA"));
  h.dialogs().expectMessage(QStringLiteral("estes campos foram alterados: Cliente Só Consulta, Pais."),
                            ui::ScriptedDialogs::Contains);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("0132 - ARGENTINA"));
  EXPECT_FALSE(f->Check3->isChecked());
  db::RecordSet r = linha(QStringLiteral("00005"));
  EXPECT_EQ(r["pais"].text(), QStringLiteral("0132 - ARGENTINA"));
  EXPECT_FALSE(r["VELMORArestrito"].isNull());
  EXPECT_FALSE(r["VELMORArestrito"].toBool());
  EXPECT_EQ(r["RESPONSAVEL"].text(), QStringLiteral("JOANA"));
}

// A code typed by hand among the numbered ones never blocks the next new
// clients: each gets the next number after the highest five-digit code.
TEST_F(Record, NewClientsAfterACodeTypedByHandGetTheNextFreeNumbers) {
  const security::Direitos todos{true, true, true, true, true};
  for (const char* digitado : {"C1234", "1234A", "Z0001", "100000"}) {
    SCOPED_TRACE(digitado);
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    for (const char* c : {"00001", "00002", "00003"}) cliente(QString::fromLatin1(c), QStringLiteral("X"));
    cliente(QString::fromLatin1(digitado), QStringLiteral("DIGITADO"));
    for (const char* esperado : {"00004", "00005"}) {
      db::RecordSet rs;
      registers::GravacaoCliente g;
      g.colunas.push_back({1250, QStringLiteral("CLIENTE"), QStringLiteral("NOVO")});
      int passo = 0;
      const registers::ResultadoGravacao r = registers::gravacliente(key(QStringLiteral("BNC")), rs, g, todos, {}, passo);
      EXPECT_EQ(r.recusa, registers::RecusaGravacao::Nenhuma);
      EXPECT_EQ(r.codigo, QString::fromLatin1(esperado));
    }
    EXPECT_EQ(linha(QString::fromLatin1(digitado))["CLIENTE"].text(), QStringLiteral("DIGITADO"));
  }
}

TEST_F(Record, SaveWritesEveryColumnAndReadsBack) {
  chaveinstalacao();
  // Flagged for the web, which the register's save never leaves; a country
  // and a portal flag the boxes below change.
  clienteantigo(QStringLiteral("00005"), QStringLiteral("ANTES"),
                QStringLiteral("posto, web, ULTIMOano, topico, pais, VELMORArestrito"),
                {false, true, QStringLiteral("23"), QStringLiteral("77"), QStringLiteral("0132 - ARGENTINA"), false});
  abre();
  mostra(QStringLiteral("00005"));
  const int caixas[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 17, 19, 20, 22, 24, 25, 27,
                        30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 51, 53, 55, 57};
  for (int i : caixas) f->escreve(i, QStringLiteral("V%1").arg(i));
  f->t[7]->setText(QStringLiteral("SP"));
  f->t[12]->setText(QStringLiteral("11.444.777/0001-61"));
  f->escreve(18, QStringLiteral("OBS\nDUAS LINHAS"));
  f->t[14]->setText(QStringLiteral("10/01/2024"));
  f->t[52]->setText(QStringLiteral("01/02/2003"));
  f->t[54]->setText(QStringLiteral("nao e data"));
  f->M[25]->setText(QStringLiteral("2,5"));
  f->M[29]->setText(QStringLiteral("30"));
  f->M[30]->setText(QStringLiteral("45.5"));
  f->M[31]->setText(QStringLiteral("abc"));
  f->Text1->setText(QStringLiteral("usu"));
  f->Text2->setText(QStringLiteral("senha"));
  f->Text3->setText(QStringLiteral("77"));
  f->Check3->setChecked(true);
  f->Check2->setChecked(true);
  f->ch->setChecked(false);
  f->op[0]->setChecked(true);
  f->Combo1->setCurrentText(QStringLiteral("SUL"));
  f->C->setCurrentText(QStringLiteral("INDICACAO"));
  f->c1->setCurrentIndex(1);
  f->Combo2->setEditText(QString());
  f->salva_Click();

  db::RecordSet r = linha(QStringLiteral("00005"));
  ASSERT_EQ(r.count(), 1);
  const std::pair<int, const char*> colunas[] = {{1, "CLIENTE"},
                                                 {2, "ATIVO"},
                                                 {3, "RESPONSAVEL"},
                                                 {4, "ENDEREÇO"},
                                                 {5, "BAIRRO"},
                                                 {6, "cidade"},
                                                 {8, "CEP"},
                                                 {27, "DDD 1"},
                                                 {9, "TELEFONE 1"},
                                                 {22, "RAMAL"},
                                                 {11, "ANIVERSARIO RESPONSAVEL"},
                                                 {13, "INCESTAT"},
                                                 {15, "MES ORCAMENTO"},
                                                 {10, "codigo municipio"},
                                                 {16, "numero"},
                                                 {17, "RAMO ATIVIDADE"},
                                                 {31, "ULTIMO ORÇAMENTO"},
                                                 {51, "ENDEREÇO E MAIL"},
                                                 {19, "ENDERECO DE COBRANÇA"},
                                                 {43, "BAIRRO DE COBRANCA"},
                                                 {44, "CIDADE DE COBRANCA"},
                                                 {45, "ESTADO DE COBRANCA"},
                                                 {34, "CEP DE COBRANÇA"},
                                                 {35, "PAGINA DO GUIA DE COBRANÇA"},
                                                 {42, "ENDERECO DE ENTREGA"},
                                                 {36, "BAIRRO DE ENTREGA"},
                                                 {37, "CIDADE DE ENTREGA"},
                                                 {38, "ESTADO DE ENTREGA"},
                                                 {39, "CEP DE ENTREGA"},
                                                 {40, "PAGINA DO GUIA DE ENTREGA"},
                                                 {41, "PAGINA DO GUIA DO ENDERECO"},
                                                 {46, "CONTRATO"},
                                                 {20, "complemento"},
                                                 {57, "cnpj fat"},
                                                 {24, "Insc Municipal"},
                                                 {25, "suframa"},
                                                 {32, "descricao nat juridica"},
                                                 {33, "Descricao Cnae"},
                                                 {53, "nome Fantasia"},
                                                 {30, "TIPO EMPRESA"},
                                                 {55, "situacao cadastral"}};
  for (const auto& [caixa, coluna] : colunas) EXPECT_EQ(r[coluna].text(), QStringLiteral("V%1").arg(caixa)) << coluna;
  EXPECT_EQ(r["ESTADO"].text(), QStringLiteral("SP"));
  EXPECT_EQ(r["CGC"].text(), QStringLiteral("11.444.777/0001-61"));
  EXPECT_EQ(r["obs"].text(), QStringLiteral("OBS\nDUAS LINHAS"));
  EXPECT_EQ(registers::abresenhaportal(r["SENHAVELMORA"].text()), QStringLiteral("senha"));  // kept sealed
  EXPECT_EQ(r["USUARIOVELMORA"].text(), QStringLiteral("usu"));
  EXPECT_EQ(r["EMPRESAVELMORA"].text(), QStringLiteral("77"));
  EXPECT_EQ(r["CODIGO ANTIGO"].text(), QStringLiteral("SUL"));
  EXPECT_EQ(r["FONTE"].text(), QStringLiteral("INDICACAO"));
  EXPECT_EQ(r["vendedor"].text(), QStringLiteral("00001"));
  EXPECT_EQ(r["pais"].text(), QStringLiteral("1058 - BRASIL"));  // a blank country is Brazil
  EXPECT_EQ(r["DATA ATUALIZACÃO"].toDate(), QDate(2024, 1, 10));
  EXPECT_EQ(r["Data Abertura"].toDate(), QDate(2003, 2, 1));
  EXPECT_TRUE(r["Data pesquisa"].isNull());
  EXPECT_DOUBLE_EQ(r["desconto"].toDouble(), 2);  // "2,5" reads as 2
  EXPECT_DOUBLE_EQ(r["PRAZO DE PAGAMENTO"].toDouble(), 30);
  EXPECT_DOUBLE_EQ(r["PRAZO DE PAGAMENTO 1"].toDouble(), 45.5);
  EXPECT_DOUBLE_EQ(r["PRAZO DE PAGAMENTO 2"].toDouble(), 0);
  EXPECT_TRUE(r["DESCONTO ANOTADO"].toBool());
  EXPECT_TRUE(r["VELMORArestrito"].toBool());
  EXPECT_TRUE(r["Reteriss"].toBool());
  EXPECT_FALSE(r["PERDIDO"].toBool());
  EXPECT_TRUE(r["tipo"].toBool());
  EXPECT_FALSE(r["web"].toBool());                         // cleared on every save
  EXPECT_FALSE(r["posto"].toBool());                       // kept from creation
  EXPECT_EQ(r["ULTIMOano"].text(), QStringLiteral("23"));  // not the register's to write
  EXPECT_EQ(r["topico"].text(), QStringLiteral("77"));
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("1058 - BRASIL"));
  EXPECT_EQ(auditorias(QStringLiteral("Alterou dados do Cliente 00005")), 1);

  // Empty boxes are empty texts, not nulls; a foreign client has no CNPJ.
  for (int i : caixas) f->escreve(i, QString());
  f->Combo2->setEditText(QStringLiteral("1058"));
  f->t[12]->setText(QStringLiteral("11.444.777/0001-61"));
  f->t[16]->setText(QStringLiteral("1"));
  f->t[14]->clear();
  f->M[25]->setText(QStringLiteral("0"));
  h.dialogs().expectMessage(QStringLiteral("Pais que não Seja 1058 - BRASIL (veja o traço), Não Tem Cnpj"));
  f->salva_Click();
  r = linha(QStringLiteral("00005"));
  EXPECT_FALSE(r["CLIENTE"].isNull());
  EXPECT_EQ(r["CLIENTE"].text(), QString());
  EXPECT_EQ(r["CGC"].text(), QString());
  EXPECT_FALSE(r["CGC"].isNull());
  EXPECT_EQ(r["INCESTAT"].text(), QString());
  EXPECT_EQ(r["pais"].text(), QStringLiteral("1058"));
  EXPECT_EQ(r["DATA ATUALIZACÃO"].toDate(), QDate(2024, 3, 15));  // today
  EXPECT_FALSE(r["DESCONTO ANOTADO"].toBool());
  EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]")), 1);
}

TEST_F(Record, ChecksBeforeTheSave) {
  cliente(QStringLiteral("00020"), QStringLiteral("DONA DO CNPJ"),
          [](registers::FichaCliente& c) { c.cnpj = QStringLiteral("11.444.777/0001-61"); });
  abre();
  f->t[0]->setText(QStringLiteral("00021"));
  f->t[1]->setText(QStringLiteral("NOVA"));
  f->t[6]->setText(QStringLiteral("SAO PAULO"));
  f->t[7]->setText(QStringLiteral("SP"));
  f->t[10]->clear();
  h.dialogs().expectMessage(QStringLiteral("O Código do Municipio Não Foi Selecionado Impossivel Salvar"));
  f->salva_Click();
  f->t[10]->setText(QStringLiteral("3550308"));
  h.dialogs().expectMessage(QStringLiteral("O Número do Endereço Não Foi digitado Caso não tenha Coloque S/N"));
  f->salva_Click();
  EXPECT_EQ(f->t[16]->text(), QStringLiteral("S/N"));

  // A CNPJ another client holds under another name asks first.
  f->t[12]->setText(QStringLiteral("11.444.777/0001-61"));
  h.dialogs()
      .expectQuestion(
          QStringLiteral("Este cnpj ja esta cadastrado para o \r Cliente: 00020 : DONA DO CNPJ Deseja Salvar mesmo Assim?"))
      .answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Este cadastro não foi Salvo!"));
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00021")).count(), 0);
  f->t[1]->setText(QStringLiteral("DONA DO CNPJ"));  // the same name: no question
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00021")).count(), 1);

  // With the setting on, the first empty required field stops the save.
  common::configuracoes().configuracao[25] = true;
  f->novo_Click();
  f->t[16]->setText(QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral(" O campo CLIENTE não pode ficar em branco!"));
  f->salva_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  f->t[1]->setText(QStringLiteral("X"));
  f->Combo1->setCurrentText(QStringLiteral("SUL"));
  for (int i : {3, 4, 5, 7, 6, 8, 27, 9, 10, 12}) f->t[i]->setText(QStringLiteral(" "));
  h.dialogs().expectMessage(QStringLiteral(" O campo INCRIÇÃO ESTATADUAL não pode ficar em branco!"));
  f->salva_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(13)"));
  EXPECT_EQ(auditorias(QStringLiteral("Alterou")), 1);
}

TEST_F(Record, RefusalsWithoutTheRights) {
  cliente(QStringLiteral("00030"), QStringLiteral("EXISTENTE"));
  abre();
  security::direitos().podegravar = false;
  f->t[0]->setText(QStringLiteral("00031"));
  f->t[16]->setText(QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00031")).count(), 0);
  mostra(QStringLiteral("00030"));
  f->t[1]->setText(QStringLiteral("MUDOU"));
  f->t[16]->setText(QStringLiteral("1"));
  f->salva_Click();  // altering needs only the right to alter
  EXPECT_EQ(linha(QStringLiteral("00030"))["CLIENTE"].text(), QStringLiteral("MUDOU"));

  security::direitos().podegravar = true;
  security::direitos().podealterar = false;
  f->t[1]->setText(QStringLiteral("DE NOVO"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Alterar!"));
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00030"))["CLIENTE"].text(), QStringLiteral("MUDOU"));
  EXPECT_EQ(auditorias(QStringLiteral("Alterou")), 1);

  // Showing a client needs the right to query.
  security::direitos().podeconsultar = false;
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a consultar!"));
  mostra(QStringLiteral("00030"));
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("DE NOVO"));  // the rest keeps what it held
}

// The register's rules as another part of the system calls them: the
// checks and the save of a client from a ficha, without the form.
TEST_F(Record, AClientIsCheckedAndSavedFromAFichaWithoutTheForm) {
  cliente(QStringLiteral("B0001"), QStringLiteral("DONA DO CNPJ"),
          [](registers::FichaCliente& c) { c.cnpj = QStringLiteral("11.444.777/0001-61"); });
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  registers::FichaCliente f;
  f.cliente = QStringLiteral("SEM FORMA");
  f.cnpj = QStringLiteral("11.444.777/0001-61");
  f.desconto = QStringLiteral("3");
  f.vendedor = QStringLiteral("00002-PAULO SOUZA");
  f.dataabertura = QStringLiteral("sem data");
  f.pessoafisica = true;

  const auto vazio = registers::obrigatoriovazio(f);
  ASSERT_TRUE(vazio.has_value());
  EXPECT_EQ(vazio->campo, &registers::FichaCliente::regiao);
  EXPECT_EQ(vazio->passo, 320);
  EXPECT_EQ(vazio->mensagem, QStringLiteral(" O campo REGIÃO não pode ficar em branco!"));

  const auto outro = registers::cnpjrepetido(bnc, f.cnpj, f.codigo, f.cliente);
  ASSERT_TRUE(outro.has_value());
  EXPECT_EQ(outro->codigo, QStringLiteral("B0001"));
  EXPECT_FALSE(registers::cnpjrepetido(bnc, f.cnpj, f.codigo, QStringLiteral("DONA DO CNPJ")));
  EXPECT_FALSE(registers::cnpjrepetido(bnc, QStringLiteral("Isento"), f.codigo, f.cliente));

  db::RecordSet rs;
  int passo = 0;
  const registers::ResultadoGravacao r =
      registers::gravacliente(bnc, rs, registers::colunasdaficha(f), security::Direitos{true, true, true, true, true}, {}, passo);
  ASSERT_EQ(r.recusa, registers::RecusaGravacao::Nenhuma);
  EXPECT_EQ(r.codigo, QStringLiteral("00001"));  // B codes have a numbering of their own
  const db::RecordSet l = linha(r.codigo);
  EXPECT_EQ(l["pais"].text(), QStringLiteral("1058 - BRASIL"));
  EXPECT_EQ(l["CGC"].text(), QStringLiteral("11.444.777/0001-61"));
  EXPECT_EQ(l["vendedor"].text(), QStringLiteral("00002"));
  EXPECT_DOUBLE_EQ(l["desconto"].toDouble(), 3);
  EXPECT_TRUE(l["DESCONTO ANOTADO"].toBool());
  EXPECT_TRUE(l["Data Abertura"].isNull());
  EXPECT_EQ(l["DATA ATUALIZACÃO"].toDate(), QDate(2024, 3, 15));
  EXPECT_TRUE(l["tipo"].toBool());
  EXPECT_FALSE(l["web"].toBool());
  EXPECT_EQ(l["RESPONSAVEL"].text(), QString());
  EXPECT_FALSE(l["RESPONSAVEL"].isNull());
}

TEST_F(Record, ThePortalPasswordIsKeptSealedAndOlderClearOnesStillServe) {
  // Without a password (null, which the register's save never leaves), and
  // with a password kept in the clear, as rows written before the seal hold it.
  clienteantigo(QStringLiteral("00060"), QStringLiteral("SELADA"), QStringLiteral("numero"), {QStringLiteral("1")});
  clienteantigo(QStringLiteral("00061"), QStringLiteral("ANTIGA"), QStringLiteral("numero, SENHAVELMORA"),
                {QStringLiteral("1"), QStringLiteral("CLARA")});
  auto senha = [this](const char* codigo) { return linha(QString::fromLatin1(codigo))["SENHAVELMORA"].text(); };
  abre();

  // Without the installation's key a new password cannot be kept: nothing is written.
  mostra(QStringLiteral("00060"));
  f->t[1]->setText(QStringLiteral("MUDOU"));
  f->Text2->setText(QStringLiteral("SEGREDO"));
  h.dialogs().expectMessage(registers::cadastro::mensagemrecusa(registers::RecusaGravacao::SemChaveSenha));
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00060"))["CLIENTE"].text(), QStringLiteral("SELADA"));
  EXPECT_TRUE(linha(QStringLiteral("00060"))["SENHAVELMORA"].isNull());
  EXPECT_EQ(auditorias(QStringLiteral("Alterou")), 0);
  // An older password kept in the clear is saved again as it stood, and still serves.
  mostra(QStringLiteral("00061"));
  f->t[1]->setText(QStringLiteral("ANTIGA SALVA"));
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00061"))["CLIENTE"].text(), QStringLiteral("ANTIGA SALVA"));
  EXPECT_EQ(senha("00061"), QStringLiteral("CLARA"));
  EXPECT_EQ(registers::abresenhaportal(senha("00061")), QStringLiteral("CLARA"));

  // With the key the password is sealed, the box never shows it in the
  // clear, and saving again seals nothing twice.
  chaveinstalacao();
  mostra(QStringLiteral("00060"));
  f->Text2->setText(QStringLiteral("SEGREDO"));
  f->salva_Click();
  const QString selada = senha("00060");
  EXPECT_TRUE(selada.startsWith(QLatin1String(registers::MarcaSenhaPortal))) << qPrintable(selada);
  EXPECT_FALSE(selada.contains(QLatin1String("SEGREDO")));
  EXPECT_EQ(registers::abresenhaportal(selada), QStringLiteral("SEGREDO"));
  mostra(QStringLiteral("00060"));
  EXPECT_NE(f->Text2->text(), QStringLiteral("SEGREDO"));
  f->salva_Click();
  EXPECT_EQ(senha("00060"), selada);
  // The older one is sealed at its next save.
  mostra(QStringLiteral("00061"));
  f->salva_Click();
  EXPECT_NE(senha("00061"), QStringLiteral("CLARA"));
  EXPECT_EQ(registers::abresenhaportal(senha("00061")), QStringLiteral("CLARA"));
}

// Makes the next insert into the client table fail, on either backend.
void recusainclusao(db::Database& d) {
  if (d.backend() == db::Backend::Sqlite) {
    d.executeNative(
        QStringLiteral("CREATE TRIGGER mestre1.recusa BEFORE INSERT ON \"cadastro de clientes\" "
                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
  } else {
    d.executeNative(
        QStringLiteral("CREATE FUNCTION mestre1.recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$ "
                       "LANGUAGE plpgsql"));
    d.executeNative(
        QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON mestre1.\"cadastro de clientes\" "
                       "FOR EACH ROW EXECUTE FUNCTION mestre1.recusa()"));
  }
}

TEST_F(Record, ASaveThatFailsHalfWayLeavesNothing) {
  cliente(QStringLiteral("00041"), QStringLiteral("X"));
  abre();
  recusainclusao(database());
  f->novo_Click();
  f->t[1]->setText(QStringLiteral("FALHA"));
  f->t[16]->setText(QStringLiteral("1"));
  h.dialogs().expectQuestion(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  f->salva_Click();
  const auto perguntas = h.dialogs().questions();
  ASSERT_FALSE(perguntas.isEmpty());
  EXPECT_TRUE(perguntas.last().contains(QStringLiteral("Na Linha 1970 O registro não foi Salvo! O banco de dados recusou a gravação")))
      << qPrintable(perguntas.last());
  EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]")), 1);
  EXPECT_EQ(auditorias(QStringLiteral("Alterou")), 0);  // the audit row went with it
  EXPECT_FALSE(database().inTransaction());
  EXPECT_EQ(f->t[0]->text(), QString());
}

// Two stations, each on a physical connection of its own, saving new
// clients at the same time: every save succeeds and no code repeats.
TEST_F(Record, TwoStationsNeverTakeTheSameCode) {
  constexpr int porEstacao = 12;
  std::atomic<int> falhas{0};
  const db::ServerSettings servidor = testDatabase().settings();
  auto estacao = [&](int n) {
    try {
      db::ConnectionSet set;
      set.setServer(servidor);
      testsupport::defineStandardKeys(set);
      set.open(QStringLiteral("BNC"));
      security::Direitos todos{true, true, true, true, true};
      for (int i = 0; i < porEstacao; ++i) {
        db::RecordSet rs;
        registers::GravacaoCliente g;
        g.colunas.push_back({1250, QStringLiteral("CLIENTE"), QStringLiteral("ESTACAO %1 N %2").arg(n).arg(i)});
        int passo = 0;
        if (registers::gravacliente(set.get(QStringLiteral("BNC")), rs, g, todos, {}, passo).recusa !=
            registers::RecusaGravacao::Nenhuma)
          ++falhas;
      }
      set.closeAll();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "station " << n << ": " << e.what();
      ++falhas;
    }
  };
  std::thread a(estacao, 1), b(estacao, 2);
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(
      conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(DISTINCT [CODIGO DO CLIENTE]) FROM [CADASTRO DE CLIENTES]")),
      2 * porEstacao);
  EXPECT_EQ(
      key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT MAX([CODIGO DO CLIENTE]) FROM [CADASTRO DE CLIENTES]")).toString(),
      QStringLiteral("%1").arg(2 * porEstacao, 5, 10, QLatin1Char('0')));
}

// Another station, on a physical connection of its own, that saves the
// client through the register's record as its own screen loaded it.
class OutraEstacao {
 public:
  explicit OutraEstacao(const db::ServerSettings& servidor) {
    set_.setServer(servidor);
    testsupport::defineStandardKeys(set_);
    set_.open(QStringLiteral("BNC"));
    set_.setWriter(QStringLiteral("BETO em ESTACAO2"));
  }
  const db::Connection& bnc() { return set_.get(QStringLiteral("BNC")); }
  void grava(const QString& codigo, std::vector<registers::GravacaoCliente::Coluna> colunas) {
    db::RecordSet rs;
    registers::abrecliente(rs, bnc(), codigo);
    registers::GravacaoCliente g;
    g.codigo = codigo;
    g.colunas = std::move(colunas);
    g.lido = db::loadedRow(rs);
    int passo = 0;
    ASSERT_EQ(registers::gravacliente(bnc(), rs, g, security::Direitos{true, true, true, true, true}, {}, passo).recusa,
              registers::RecusaGravacao::Nenhuma);
  }

 private:
  db::ConnectionSet set_;
};

// Station 1 sets Contato and Bairro while station 2 saved Contato and
// Complemento of the same client: station 1 is told who changed it and
// chooses; nothing of either is lost without a word.
TEST_F(Record, AClientChangedOnAnotherStationIsNeverWrittenBackSilently) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"), [](registers::FichaCliente& c) {
    c.responsavel = QStringLiteral("JOSE");
    c.bairro = QStringLiteral("CENTRO");
    c.numero = QStringLiteral("10");
  });
  abre();
  mostra(QStringLiteral("00001"));
  OutraEstacao outra(testDatabase().settings());
  outra.grava(QStringLiteral("00001"), {{0, QStringLiteral("RESPONSAVEL"), QStringLiteral("MARIA")},
                                        {0, QStringLiteral("complemento"), QStringLiteral("SALA 2")}});
  f->escreve(3, QStringLiteral("PEDRO"));
  f->escreve(5, QStringLiteral("ICARAI"));
  auto coluna = [&](const char* c) { return linha(QStringLiteral("00001"))[c].text(); };
  const QString pergunta = QStringLiteral("Este registro foi alterado por outra estação (BETO em ESTACAO2, em ");

  // Cancel: nothing written, the screen as it stands.
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  f->salva_Click();
  EXPECT_EQ(coluna("BAIRRO"), QStringLiteral("CENTRO"));
  EXPECT_EQ(coluna("RESPONSAVEL"), QStringLiteral("MARIA"));
  EXPECT_EQ(f->texto(5), QStringLiteral("ICARAI"));
  // No: the client as stored now; a save then writes on top of it.
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salva_Click();
  EXPECT_EQ(f->texto(3), QStringLiteral("MARIA"));
  EXPECT_EQ(f->texto(20), QStringLiteral("SALA 2"));
  f->escreve(5, QStringLiteral("ICARAI"));
  f->salva_Click();
  EXPECT_EQ(coluna("BAIRRO"), QStringLiteral("ICARAI"));
  EXPECT_EQ(coluna("complemento"), QStringLiteral("SALA 2"));
  // Yes: what the screen holds, over the other station's change.
  outra.grava(QStringLiteral("00001"), {{0, QStringLiteral("RESPONSAVEL"), QStringLiteral("RITA")}});
  f->escreve(3, QStringLiteral("PEDRO"));
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->salva_Click();
  EXPECT_EQ(coluna("RESPONSAVEL"), QStringLiteral("PEDRO"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The form's own saves never count as another station's.
  f->escreve(5, QStringLiteral("FONSECA"));
  f->salva_Click();
  EXPECT_EQ(coluna("BAIRRO"), QStringLiteral("FONSECA"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// "Sim" to another station's change saves again with the answer already
// given: the CNPJ another client holds is asked about once.
TEST_F(Record, SavedAgainOverAnotherStationTheCnpjIsAskedOnce) {
  cliente(QStringLiteral("00020"), QStringLiteral("DONA DO CNPJ"),
          [](registers::FichaCliente& c) { c.cnpj = QStringLiteral("11.444.777/0001-61"); });
  acmenatela();
  OutraEstacao outra(testDatabase().settings());
  outra.grava(QStringLiteral("00001"), {{0, QStringLiteral("BAIRRO"), QStringLiteral("FONSECA")}});
  f->escreve(5, QStringLiteral("ICARAI"));
  f->t[12]->setText(QStringLiteral("11.444.777/0001-61"));
  h.dialogs()
      .expectQuestion(
          QStringLiteral("Este cnpj ja esta cadastrado para o \r Cliente: 00020 : DONA DO CNPJ Deseja Salvar mesmo Assim?"))
      .answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Bairro."), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().questions().size(), 2);
  EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Este cadastro não foi Salvo!")));
  EXPECT_EQ(linha(QStringLiteral("00001"))["BAIRRO"].text(), QStringLiteral("ICARAI"));
  EXPECT_EQ(linha(QStringLiteral("00001"))["CGC"].text(), QStringLiteral("11.444.777/0001-61"));
}

// Station 2 saved the client's complement while station 1 shows him:
// station 1's save of his district asks nothing and keeps both; station 1
// is told what else changed, by the field's caption, and its screen shows
// the complement station 2 saved.
TEST_F(Record, AnotherStationsChangeOfAnotherFieldIsMergedToldAndShown) {
  acmenatela();
  OutraEstacao outra(testDatabase().settings());
  outra.grava(QStringLiteral("00001"), {{0, QStringLiteral("complemento"), QStringLiteral("SALA 2")}});
  f->escreve(5, QStringLiteral("ICARAI"));
  h.dialogs().expectMessage(
      QStringLiteral("Gravado. Depois que você abriu este registro, este campo foi alterado: Complemento.\r"
                     "A alteração foi mantida, e a tela mostra agora o registro como está gravado."));
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linha(QStringLiteral("00001"))["BAIRRO"].text(), QStringLiteral("ICARAI"));
  EXPECT_EQ(linha(QStringLiteral("00001"))["complemento"].text(), QStringLiteral("SALA 2"));
  EXPECT_EQ(f->texto(20), QStringLiteral("SALA 2"));
  EXPECT_EQ(f->texto(5), QStringLiteral("ICARAI"));
  // The next save writes nothing back over it, and tells nothing more.
  f->escreve(5, QStringLiteral("FONSECA"));
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linha(QStringLiteral("00001"))["complemento"].text(), QStringLiteral("SALA 2"));
}

// While the form shows client 00001, this station writes its row by other
// roads: the form's own phone panel (the first phone into TELEFONE 1) and a
// quote's save (its last quote, as the quote record writes it). The form's
// save of another field asks nothing and keeps both; a change of the field
// the user changed too is asked about as this station's own.
TEST_F(Record, AnotherRoadOfThisStationNeverMakesTheSaveAskNorLosesItsChange) {
  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"), [](registers::FichaCliente& c) {
    c.bairro = QStringLiteral("CENTRO");
    c.numero = QStringLiteral("10");
  });
  abre();
  mostra(QStringLiteral("00001"));
  auto coluna = [&](const char* c) { return linha(QStringLiteral("00001"))[c].text(); };
  f->t[27]->setText(QStringLiteral("21"));
  f->t[9]->setText(QStringLiteral("5555-0000"));
  f->CommandXPFree1_Click();
  ASSERT_EQ(coluna("TELEFONE 1"), QStringLiteral("5555-0000"));
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ULTIMOano = '24', [ULTIMO ORÇAMENTO] = '007' "
                              "WHERE [CODIGO DO CLIENTE] = '00001'"));
  f->escreve(5, QStringLiteral("ICARAI"));
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("BAIRRO"), QStringLiteral("ICARAI"));
  EXPECT_EQ(coluna("ULTIMO ORÇAMENTO"), QStringLiteral("007"));
  EXPECT_EQ(coluna("ULTIMOano"), QStringLiteral("24"));
  EXPECT_EQ(coluna("TELEFONE 1"), QStringLiteral("5555-0000"));
  // Its next save too, the screen still showing no last quote.
  f->escreve(5, QStringLiteral("FONSECA"));
  f->salva_Click();
  EXPECT_EQ(coluna("ULTIMO ORÇAMENTO"), QStringLiteral("007"));
  EXPECT_EQ(coluna("BAIRRO"), QStringLiteral("FONSECA"));
  // The field the user changed, changed meanwhile by another road: asked, naming it.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET BAIRRO = 'INGA' WHERE [CODIGO DO CLIENTE] = '00001'"));
  f->escreve(5, QStringLiteral("CENTRO"));
  h.dialogs()
      .expectQuestion(
          QStringLiteral("Este registro foi alterado por esta estação depois que você o abriu.\rCampo alterado: Bairro."),
          ui::ScriptedDialogs::Contains)
      .answer(ui::vbCancel);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("BAIRRO"), QStringLiteral("INGA"));
  db::connections().setWriter(QString());
}

// Two copies of the program one user runs on one machine (one data
// folder, the embedded database): the other copy's change of the field
// the user changed is told as another station's, by its session and
// when, never as this station's; each field by its caption.
TEST_F(Record, TwoCopiesOfOneUserOnOneMachineAreTwoStations) {
  h.clock().setNow(QDateTime(QDate(2026, 12, 31), QTime(9, 5)));
  const QString esta = security::escritordaestacao(QStringLiteral("ANA"), QStringLiteral("ESTACAO1"), 4101);
  const QString outra = security::escritordaestacao(QStringLiteral("ANA"), QStringLiteral("ESTACAO1"), 4202);
  EXPECT_EQ(outra, QStringLiteral("ANA em ESTACAO1, sessão 4202"));
  EXPECT_NE(esta, outra);
  db::connections().setWriter(esta);
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"), [](registers::FichaCliente& c) {
    c.bairro = QStringLiteral("CENTRO");
    c.numero = QStringLiteral("10");
  });
  abre();
  mostra(QStringLiteral("00001"));
  db::connections().setWriter(outra);
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET BAIRRO = 'INGA' WHERE [CODIGO DO CLIENTE] = '00001'"));
  db::connections().setWriter(esta);
  f->escreve(5, QStringLiteral("ICARAI"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Este registro foi alterado por outra estação (ANA em ESTACAO1, sessão 4202, em "),
                      ui::ScriptedDialogs::Contains)
      .answer(ui::vbCancel);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(h.dialogs().shown().last().text.contains(QStringLiteral("Campo alterado: Bairro.")))
      << h.dialogs().shown().last().text.toStdString();
  EXPECT_EQ(linha(QStringLiteral("00001"))["BAIRRO"].text(), QStringLiteral("INGA"));
  db::connections().setWriter(QString());
}

// Station 1 deleted client 00002; station 2, still showing it, saves an
// edit: it is told, and the client comes back only if it asks.
TEST_F(Record, AClientDeletedOnAnotherStationComesBackOnlyWhenAsked) {
  cliente(QStringLiteral("00002"), QStringLiteral("BETA"), [](registers::FichaCliente& c) { c.numero = QStringLiteral("10"); });
  abre();
  mostra(QStringLiteral("00002"));
  OutraEstacao outra(testDatabase().settings());
  outra.bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00002'"));
  f->escreve(5, QStringLiteral("ICARAI"));
  const QString pergunta = QStringLiteral("Este registro foi excluído por outra estação (BETO em ESTACAO2, em ");
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00002")).count(), 0);
  EXPECT_EQ(f->texto(5), QStringLiteral("ICARAI"));
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00002"))["BAIRRO"].text(), QStringLiteral("ICARAI"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
}  // namespace testcadastro
