// Deleting a client from the register: the rights and questions, the refusal
// of a client with fiscal notes, one transaction over every catalog, and the
// linked documents, whose files go only from the client's own folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cadastro_fixture.h"
#include "core/startup_state.h"
#include "finance/schema.h"
#include "platform/db/error.h"
#include "fiscal/schema.h"
#include "registers/client_delete.h"
#include "registers/client_record.h"
#include "support/final_rows.h"
#include "support/qt_print.h"
#include "support/two_stations.h"
#include "workshop/schema.h"

namespace testcadastro {
namespace {

class Exclusao : public Cadastro {
 protected:
  QTemporaryDir dados;

  void SetUp() override {
    Cadastro::SetUp();
    install([](db::Schema& s) {
      workshop::declareSchema(s);
      fiscal::declareSchema(s);
      finance::declareSchema(s);
    });
    core::startup().pastadados = dados.path() + u'/';
  }

  // One row under the code in every table the delete clears, and in those it
  // keeps: partial rows holding the code alone (no quote or order number), which
  // no save writes but which the delete must find all the same.
  void dependentes(const QString& codigo) {
    const std::pair<const char*, const char*> linhas[] = {
        {"BNC", "INSERT INTO [CONTAS A RECEBER] ([CODIGO CLIENTE]) VALUES (?)"},
        {"BNC6", "INSERT INTO [RECLAMACOES DE CLIENTE] ([CODIGO DO CLIENTE]) VALUES (?)"},
        {"BNC7", "INSERT INTO [ORCAMENTOS ENVIADOS] ([CODIGO CLIENTE]) VALUES (?)"},
        {"BNC7", "INSERT INTO [XPRODUTOS ORC AVULSO] ([CODIGO DO CLIENTE]) VALUES (?)"},
        {"BNC7", "INSERT INTO [DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], ORCAMENTO) VALUES (?, ?)"},
        {"BNC4", "INSERT INTO [NOVA HIDRO] ([NUMERO DO CLIENTE]) VALUES (?)"},
        {"BNC4", "INSERT INTO ORDEM ([CODIGO CLIENTE]) VALUES (?)"},
        {"BNC4", "INSERT INTO ITENS ([CODIGO CLIENTE]) VALUES (?)"},
        {"BNC", "INSERT INTO [TELEFONES CLIENTES] ([CODIGO DO CLIENTE], TELEFONE) VALUES (?, '5555')"},
        {"BNC", "INSERT INTO [CONTATOS MARKETING] (CODIGO) VALUES (?)"},
    };
    // Keyed tables take the code as their key too.
    for (const auto& [k, sql] : linhas) {
      const QString texto = QString::fromLatin1(sql);
      key(QString::fromLatin1(k)).execute(texto, texto.count(u'?') == 2 ? db::Params{codigo, codigo} : db::Params{codigo});
    }
  }
  int linhas(const char* chave, const char* tabela, const char* coluna, const QString& codigo) {
    return conta(QString::fromLatin1(chave),
                 QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ?").arg(QLatin1String(tabela), QLatin1String(coluna)),
                 {codigo});
  }
  int apagadas(const QString& codigo) {
    return linhas("BNC", "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", codigo) +
           linhas("BNC", "CONTAS A RECEBER", "CODIGO CLIENTE", codigo) +
           linhas("BNC6", "RECLAMACOES DE CLIENTE", "CODIGO DO CLIENTE", codigo) +
           linhas("BNC7", "ORCAMENTOS ENVIADOS", "CODIGO CLIENTE", codigo) +
           linhas("BNC7", "XPRODUTOS ORC AVULSO", "CODIGO DO CLIENTE", codigo) +
           linhas("BNC7", "DADOS ORC AVULSOS", "NUMERO DO CLIENTE", codigo) +
           linhas("BNC4", "NOVA HIDRO", "NUMERO DO CLIENTE", codigo) + linhas("BNC4", "ORDEM", "CODIGO CLIENTE", codigo) +
           linhas("BNC4", "ITENS", "CODIGO CLIENTE", codigo);
  }
  QString arquivo(const QString& caminho) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return caminho;
  }
  void documento(const QString& codigo, int tipo, const QString& caminho) {
    key(QStringLiteral("BNC6"))
        .execute(QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, DATA, RELACIONADO, [TIPO RELACAO], localizacao) "
                                "VALUES ('doc', ?, ?, ?, ?)"),
                 {QDate(2024, 1, 1), codigo, tipo, caminho});
  }
  void pergunta(int primeira, int segunda = ui::vbYes) {
    h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir ?")).answer(primeira);
    if (primeira == ui::vbYes) h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(segunda);
  }
};

TEST_F(Exclusao, DeletesTheClientAndItsRowsEverywhereAndKeepsItsContacts) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  cliente(QStringLiteral("00002"), QStringLiteral("OUTRO"));
  dependentes(QStringLiteral("00001"));
  dependentes(QStringLiteral("00002"));
  const QString proprio = arquivo(registers::pastacliente(QStringLiteral("00001")) + QStringLiteral("/contrato.docx"));
  const QString fora = arquivo(dados.filePath(QStringLiteral("comum/manual.docx")));
  documento(QStringLiteral("00001"), 1, proprio);
  documento(QStringLiteral("00001"), 1, fora);
  documento(QStringLiteral("00001"), 2, QString());  // a supplier's record with the same code
  abre();
  mostra(QStringLiteral("00001"));

  pergunta(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("fora da pasta do cliente"), ui::ScriptedDialogs::Contains);
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  EXPECT_EQ(apagadas(QStringLiteral("00001")), 0);
  EXPECT_EQ(apagadas(QStringLiteral("00002")), 9);
  EXPECT_EQ(linhas("BNC", "TELEFONES CLIENTES", "CODIGO DO CLIENTE", QStringLiteral("00001")), 1);
  EXPECT_EQ(linhas("BNC", "CONTATOS MARKETING", "CODIGO", QStringLiteral("00001")), 1);
  EXPECT_EQ(conta(QStringLiteral("BNC6"), QStringLiteral("SELECT COUNT(*) FROM CONSENSO WHERE RELACIONADO = '00001'")), 1);
  EXPECT_FALSE(QFile::exists(proprio));
  EXPECT_TRUE(QFile::exists(fora));
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Cliente e todos os seus Dados: 00001, ")), 1);
  EXPECT_EQ(f->t[1]->text(), QString());
}

// A client one of whose titles he paid: the record of the money received
// keeps him whole, the paid title named; the client, his titles and the
// cash movement of the payment stay as they were, with no audit row.
TEST_F(Exclusao, AClientWithAPaidTitleIsKeptWholeAndTheTitleNamed) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] ([CODIGO CLIENTE], CODIGO, PAGO) VALUES ('00001', 'ABERTO1', FALSE)"));
  bnc.execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] ([CODIGO CLIENTE], CODIGO, PAGO, [DATA DO PAGAMENTO]) "
                             "VALUES ('00001', 'PAGO1', TRUE, ?)"),
              {QDateTime(QDate(2024, 2, 1), QTime(10, 0))});
  key(QStringLiteral("BNC1")).execute(QStringLiteral("INSERT INTO CAIXA (CODIGO, [CODIGO DO DESTINO], VALOR, [TIPO DE MOVIMENTO]) "
                                                     "VALUES ('PAGO1', '00001', 100, 'E')"));
  abre();
  mostra(QStringLiteral("00001"));
  pergunta(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("O cliente tem contas pagas: PAGO1. Nada foi excluído."));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("BNC", "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", QStringLiteral("00001")), 1);
  EXPECT_EQ(linhas("BNC", "CONTAS A RECEBER", "CODIGO CLIENTE", QStringLiteral("00001")), 2);
  EXPECT_EQ(linhas("BNC1", "CAIXA", "CODIGO", QStringLiteral("PAGO1")), 1);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Cliente")), 0);
  // The database holds it too: the paid title is no row a deletion takes.
  EXPECT_TRUE(testsupport::recusadafinal(bnc, QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE [CODIGO CLIENTE] = '00001'")));
}

// A client holding goods on consignment: the goods lent are kept for good,
// and the client with them, whole; another client goes as ever. The
// database refuses a consignment for a client no row holds.
TEST_F(Exclusao, AClientHoldingConsignedGoodsIsKeptWhole) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  dependentes(QStringLiteral("00001"));
  const db::Connection& bnc7 = key(QStringLiteral("BNC7"));
  bnc7.execute(QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE) "
                              "VALUES ('00001', '00007', 3)"));
  abre();
  mostra(QStringLiteral("00001"));
  pergunta(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("O cliente tem linhas que não podem ser excluídas: PRODUTOS CONSIGNADOS"),
                            ui::ScriptedDialogs::Contains);
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(apagadas(QStringLiteral("00001")), 9);
  EXPECT_EQ(linhas("BNC7", "PRODUTOS CONSIGNADOS", "CODIGO DO CLIENTE", QStringLiteral("00001")), 1);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Cliente")), 0);
  try {
    bnc7.execute(QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE) "
                                "VALUES ('00009', '00007', 1)"));
    ADD_FAILURE() << "a consignment for a client not there was written";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.missingName()) << e.description().toStdString();
  }
  EXPECT_EQ(linhas("BNC7", "PRODUTOS CONSIGNADOS", "CODIGO DO CLIENTE", QStringLiteral("00009")), 0);
}

TEST_F(Exclusao, RefusalsChangeNothingAndWriteNoAuditRow) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  dependentes(QStringLiteral("00001"));
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO NOTAS1 ([CODIGO DO CLIENTE], [CODIGO PEDIDO]) VALUES ('00001', '1')"));
  abre();
  mostra(QStringLiteral("00001"));

  pergunta(ui::vbNo);
  f->exclui_Click();
  pergunta(ui::vbYes, ui::vbNo);
  f->exclui_Click();
  pergunta(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Este cliente Possui nota fiscal Impossivel Excluir"));
  f->exclui_Click();
  security::direitos().podeexcluir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  EXPECT_EQ(apagadas(QStringLiteral("00001")), 9);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Cliente")), 0);
}

TEST_F(Exclusao, AFailingStepLeavesEveryRowAndEveryFileInPlace) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  dependentes(QStringLiteral("00001"));
  const QString proprio = arquivo(registers::pastacliente(QStringLiteral("00001")) + QStringLiteral("/contrato.docx"));
  documento(QStringLiteral("00001"), 1, proprio);
  // The items' table is missing: the ninth delete fails after eight went through.
  database().executeNative(
      QStringLiteral("DROP TABLE %1.%2")
          .arg(db::quoteIdentifier(QStringLiteral("mestre3")), db::quoteIdentifier(QStringLiteral("ITENS"))));
  database().clearStatementCache();
  bool auditou = false;
  EXPECT_ANY_THROW(registers::excluicliente(QStringLiteral("00001"), [&] { auditou = true; }));
  EXPECT_TRUE(auditou);
  EXPECT_EQ(linhas("BNC", "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", QStringLiteral("00001")), 1);
  EXPECT_EQ(linhas("BNC4", "ORDEM", "CODIGO CLIENTE", QStringLiteral("00001")), 1);
  EXPECT_EQ(conta(QStringLiteral("BNC6"), QStringLiteral("SELECT COUNT(*) FROM CONSENSO")), 1);
  EXPECT_TRUE(QFile::exists(proprio));
}

TEST_F(Exclusao, AClientDeletedFromTheSearchGoesThroughTheSameRule) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  dependentes(QStringLiteral("00001"));
  abre();
  f->consult_Click();
  const security::PedidoPesquisa& pedido = security::pedidopesquisa();
  ASSERT_TRUE(bool(pedido.excluir));
  pedido.excluir(QStringLiteral("00001"));
  EXPECT_EQ(apagadas(QStringLiteral("00001")), 0);
  cliente(QStringLiteral("00002"), QStringLiteral("COM NOTA"));
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO NOTAS ([CODIGO DO CLIENTE], [CODIGO PEDIDO]) VALUES ('00002', '1')"));
  h.dialogs().expectMessage(QStringLiteral("Este cliente Possui nota fiscal Impossivel Excluir"));
  EXPECT_ANY_THROW(pedido.excluir(QStringLiteral("00002")));  // the search keeps the row
  EXPECT_EQ(linhas("BNC", "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", QStringLiteral("00002")), 1);
}

// Another station changed the client the screen shows: the deletion says
// who and asks; Cancel keeps the client, Yes deletes it as it stands.
TEST_F(Exclusao, AClientChangedOnAnotherStationIsDeletedOnlyWhenAsked) {
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  dependentes(QStringLiteral("00001"));
  abre();
  mostra(QStringLiteral("00001"));
  testregistros::comooutraestacao([&] {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET BAIRRO = 'ICARAI' WHERE [CODIGO DO CLIENTE] = '00001'"));
  });
  const QString alterado = QStringLiteral("Este registro foi alterado por outra estação (ESTACAO2, em ");
  pergunta(ui::vbYes);
  h.dialogs().expectQuestion(alterado, ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  f->exclui_Click();
  EXPECT_EQ(apagadas(QStringLiteral("00001")), 9);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Cliente")), 0);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ACME"));
  pergunta(ui::vbYes);
  h.dialogs().expectQuestion(alterado, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(apagadas(QStringLiteral("00001")), 0);
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Cliente e todos os seus Dados: 00001, ")), 1);
}

// Another station deleted the client the screen shows: the deletion, and
// the screen's next look at the client, say so and who did it; the screen
// keeps no code under which a save would write an empty client.
TEST_F(Exclusao, AClientDeletedOnAnotherStationIsToldAtTheDeletionAndAtTheNextLook) {
  const QString foi = QStringLiteral("Este registro foi excluído por outra estação (ESTACAO2, em ");
  const auto apaga = [&](const char* codigo) {
    testregistros::comooutraestacao([&] {
      key(QStringLiteral("BNC"))
          .execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {QString::fromLatin1(codigo)});
    });
  };
  cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  cliente(QStringLiteral("00002"), QStringLiteral("BETA"));
  abre();
  mostra(QStringLiteral("00001"));
  apaga("00001");
  pergunta(ui::vbYes);
  h.dialogs().expectMessage(foi, ui::ScriptedDialogs::Contains);
  f->exclui_Click();
  EXPECT_EQ(auditorias(QStringLiteral("Excluiu Cliente")), 0);
  EXPECT_EQ(f->t[1]->text(), QString());

  mostra(QStringLiteral("00002"));
  apaga("00002");
  h.dialogs().expectMessage(foi, ui::ScriptedDialogs::Contains);
  common::shared().codigoselecionado = QStringLiteral("00002");
  f->Form_Activate();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t[1]->text(), QString());
  // Saved now, the blank screen writes no client under the deleted code.
  h.dialogs().setStrict(false);
  f->salva_Click();
  EXPECT_EQ(linha(QStringLiteral("00002")).count(), 0);
}

}  // namespace
}  // namespace testcadastro
