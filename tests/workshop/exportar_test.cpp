// The transport export: the checks an order passes before it is listed,
// the list kept per station, the transport file built for each choice of
// boxes and reopened with SQLite, and its copy to the transport folder.

#include "workshop/exportar.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "common/installation.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/exportar_record.h"
#include "workshop/forms.h"
#include "workshop/named_order.h"
#include "workshop/schema.h"

namespace {

const QString kA = QStringLiteral("0001324005");  // twelve units, three hoses, parts
const QString kB = QStringLiteral("0002224001");  // a client without an address

// The rows of each table of an SQLite file, opened on a connection of its own.
QMap<QString, int> conta(const QString& arquivo, QStringList* localizacoes = nullptr) {
  QMap<QString, int> n;
  {
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("leitura"));
    d.setDatabaseName(arquivo);
    EXPECT_TRUE(d.open());
    for (const char* t : {"ORDEM DE SERVICO", "TESTE DE MANGUEIRA", "PECAS TESTE DE MANGUEIRA", "PECAS"}) {
      QSqlQuery q(d);
      EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(t))));
      q.next();
      n[QString::fromLatin1(t)] = q.value(0).toInt();
    }
    if (localizacoes) {
      QSqlQuery q(d);
      q.exec(
          QStringLiteral("SELECT \"ORDEM RETIRADA\", \"NUMERO NO CLIENTE\", \"LOCALIZACAO\" FROM \"ORDEM DE SERVICO\" "
                         "WHERE \"NUMERO NO CLIENTE\" IN ('A01', 'A02', 'B01') ORDER BY 2"));
      while (q.next()) localizacoes->append(q.value(1).toString() + u'=' + q.value(2).toString());
    }
    d.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("leitura"));
  return n;
}

class Exportar : public testsupport::DbTest {
 protected:
  FormHarness h;
  QTemporaryDir dados, destino;
  workshop::exportar* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    workshop::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("exportar"));
    core::startup().pastadados = dados.path() + u'/';
    common::instalacao().telefonesuporte = QStringLiteral("(11) 5555-0100");
    workshop::setEstacaoexporta(QStringLiteral("BALCAO"));

    const auto& bnc = key(QStringLiteral("BNC"));
    testsupport::umcliente(QStringLiteral("00013"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.endereco = QStringLiteral("RUA A, 1"); });
    // A client without an address: null, which the register's save never leaves.
    bnc.execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00022', 'BETA')"));
    for (int i = 1; i <= 12; ++i)
      unidade(kA, QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("P%1").arg(i),
              i == 2 ? QVariant() : QVariant(QStringLiteral("SALA %1").arg(i)));
    unidade(kB, QStringLiteral("B01"), QStringLiteral("PB1"), QStringLiteral("PATIO"));
    const auto& bnc5 = key(QStringLiteral("BNC5"));
    for (int i = 1; i <= 3; ++i)
      bnc5.execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO) VALUES (?, ?)"),
                   {kA, QStringLiteral("M%1").arg(i)});
    bnc5.execute(QStringLiteral("INSERT INTO [PECAS TESTE DE MANGUEIRA] (OSNUMERO, PECA1, DESCRICAO1, QUANTIDADE1) "
                                "VALUES (?, '00001', 'UNIAO', 2)"),
                 {kA});
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO PECA], QUANTIDADE) VALUES (?, 'P0001', 1), "
                                "(?, 'P0002', 3)"),
                 {kA, kB});
  }
  void unidade(const QString& ordem, const QString& serie, const QVariant& patrimonio, const QVariant& local) {
    testworkshop::ordemnomeada(key(QStringLiteral("BNC4")), ordem);
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], "
                                "LOCALIZACAO, APROVADO) VALUES (?, ?, ?, ?, TRUE)"),
                 {ordem, serie, patrimonio, local});
  }
  workshop::exportar& abre() {
    f = static_cast<workshop::exportar*>(&h.open(QStringLiteral("exportar")));
    return *f;
  }
  void adiciona(const QString& ordem) {
    f->t->setText(ordem);
    f->Command1_Click();
  }
  QStringList lista(const QString& estacao = QStringLiteral("BALCAO")) {
    return workshop::ordenslistadas(key(QStringLiteral("BNC3")), estacao);
  }
  QString arquivo() const { return dados.path() + QStringLiteral("/transpor.mdb"); }
};

TEST_F(Exportar, AnOrderIsListedOnlyWhenItsUnitsPassTheChecks) {
  abre();
  struct Caso {
    QString ordem;
    QString mensagem;
  };
  testworkshop::ordemnomeada(key(QStringLiteral("BNC4")), QStringLiteral("0003324001"));
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE]) VALUES "
                              "('0003324001', 'C1'), ('0003324001', 'C2')"));
  unidade(QStringLiteral("0004424001"), QStringLiteral("Z9"), QStringLiteral("DUP"), {});
  unidade(QStringLiteral("0004424001"), QStringLiteral("Z1"), QStringLiteral("DUP"), {});
  unidade(QStringLiteral("0004424001"), QStringLiteral("Z5"), QStringLiteral("UNICO"), {});
  const Caso casos[] = {
      {QStringLiteral("000132400"),
       QStringLiteral("A Quantidade de Digitos não Confere\nPor Favor Confira o Número da O.S e Digite Novamente")},
      {QStringLiteral("0009924001"), QStringLiteral("Número da Ordem Não Confere Ou Ainda Não Foi Digitada!")},
      {QStringLiteral("0003324001"),
       QStringLiteral(
           "Atenção : Existem .: 2 Equipamentos, Sem o Número de patrimonio Dititados Não Será possivel Adicionar Esta O.S!")},
      {QStringLiteral("0004424001"),
       QStringLiteral("Atenção : O(s) Equipamento(s) .: Z1, Esta(ão) , Com o Número de Patrimonio Duplicado(s) Não Será possivel "
                      "Adicionar Esta O.S!")},
  };
  for (const Caso& c : casos) {
    h.dialogs().expectMessage(c.mensagem);
    adiciona(c.ordem);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.ordem.toStdString();
  }
  EXPECT_EQ(f->t->text(), QStringLiteral("0004424001"));  // kept after a refused asset number
  EXPECT_TRUE(lista().isEmpty());

  adiciona(kA);
  EXPECT_EQ(f->Label2->text(), QStringLiteral("Serão Copiados...: 12 Extintores e 3 : Mangueiras"));
  EXPECT_TRUE(f->t->text().isEmpty());
  adiciona(kB);
  EXPECT_EQ(f->Label2->text(), QStringLiteral("Serão Copiados...: 1 Extintores e 0 : Mangueiras"));
  h.dialogs().expectMessage(QStringLiteral("Ordem de serviço já Esta Lançada"));
  adiciona(kA);
  EXPECT_EQ(lista(), (QStringList{kA, kB}));
  const db::RecordSet rs = key(QStringLiteral("BNC3")).query(workshop::consultalistaexporta(), {QStringLiteral("BALCAO")});
  EXPECT_EQ(db::toText(rs.valueAt(0, 1)), QStringLiteral("00013"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 2)), QStringLiteral("ACME"));
  EXPECT_EQ(f->DataGrid1 != nullptr, true);
}

// Opening the form on one station empties its own list only.
TEST_F(Exportar, EachStationKeepsItsOwnList) {
  abre();
  adiciona(kA);
  workshop::limpalistaexporta(key(QStringLiteral("BNC3")), QStringLiteral("OFICINA"));
  const auto& bnc3 = key(QStringLiteral("BNC3"));
  EXPECT_EQ(workshop::adicionaordemexporta(bnc3, key(QStringLiteral("BNC4")), key(QStringLiteral("BNC5")),
                                           key(QStringLiteral("BNC")), QStringLiteral("OFICINA"), kA)
                .estado,
            workshop::AdicaoExporta::Adicionada);
  EXPECT_EQ(lista(), QStringList{kA});
  f->closeForm();
  abre();
  EXPECT_TRUE(lista().isEmpty());
  EXPECT_EQ(lista(QStringLiteral("OFICINA")), QStringList{kA});
}

TEST_F(Exportar, TheFileHoldsWhatTheBoxesChoose) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Entre o Número da Ordem de Serviço Por Favor"));
  f->cm_Click(0);
  adiciona(kA);
  adiciona(kB);
  struct Caso {
    bool ordens, pecas, endereco;
    int unidades, mangueiras, pecasmangueira, pecasunidades;
    QStringList locais;
  };
  const Caso casos[] = {
      {true, false, false, 13, 3, 0, 0, {"A01=SALA 1", "A02=", "B01=PATIO"}},
      {true, false, true, 13, 3, 0, 0, {"A01=RUA A, 1", "A02=", "B01=SEM LOCALIZAÇÃO"}},
      {false, true, false, 0, 3, 1, 2, {}},
      {false, true, true, 0, 3, 1, 2, {}},
      {true, true, false, 13, 3, 1, 2, {"A01=SALA 1", "A02=", "B01=PATIO"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ordens) + std::to_string(c.pecas) + std::to_string(c.endereco));
    f->ch[0]->setChecked(c.ordens);
    f->ch[1]->setChecked(c.pecas);
    f->ch[2]->setChecked(c.endereco);
    h.dialogs().expectMessage(QStringLiteral("Arquivo Gerado Com Sucesso!"));
    f->cm_Click(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    QStringList locais;
    const QMap<QString, int> n = conta(arquivo(), &locais);
    EXPECT_EQ(n.value(QStringLiteral("ORDEM DE SERVICO")), c.unidades);
    EXPECT_EQ(n.value(QStringLiteral("TESTE DE MANGUEIRA")), c.mangueiras);
    EXPECT_EQ(n.value(QStringLiteral("PECAS TESTE DE MANGUEIRA")), c.pecasmangueira);
    EXPECT_EQ(n.value(QStringLiteral("PECAS")), c.pecasunidades);
    EXPECT_EQ(locais, c.locais);
  }
  EXPECT_FALSE(QFile::exists(arquivo() + QStringLiteral(".tmp")));
  f->ch[0]->setChecked(false);
  f->ch[1]->setChecked(false);
  f->ch[2]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Não foi Selecionado Nenhuma opção. Escolha uma Opção e Reinicie!"));
  f->cm_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// With the address option a unit's location is its client's address as
// stored, an empty one included; only a null address has none.
TEST_F(Exportar, TheLocationIsTheAddressAsStoredOnlyANullOneIsNone) {
  const struct {
    QVariant endereco;
    QString local;
  } casos[] = {{QStringLiteral("RUA B"), QStringLiteral("B01=RUA B")},
               {QStringLiteral(""), QStringLiteral("B01=")},
               {QVariant(), QStringLiteral("B01=SEM LOCALIZAÇÃO")}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.local.toStdString());
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [ENDEREÇO] = ? WHERE [CODIGO DO CLIENTE] = '00022'"),
                 {c.endereco});
    workshop::criatransporte(key(QStringLiteral("BNC4")), key(QStringLiteral("BNC5")), key(QStringLiteral("BNC")), {kB},
                             {true, false, true}, arquivo());
    QStringList locais;
    conta(arquivo(), &locais);
    EXPECT_EQ(locais, QStringList{c.local});
  }
}

// A build that fails leaves the earlier file as it was.
TEST_F(Exportar, AFailedBuildLeavesTheEarlierFile) {
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  workshop::criatransporte(bnc4, key(QStringLiteral("BNC5")), key(QStringLiteral("BNC")), {kA}, {}, arquivo());
  database().executeNative(QStringLiteral("DROP TABLE mestre4.\"teste de mangueira\""));
  EXPECT_ANY_THROW(
      workshop::criatransporte(bnc4, key(QStringLiteral("BNC5")), key(QStringLiteral("BNC")), {kA, kB}, {}, arquivo()));
  EXPECT_EQ(conta(arquivo()).value(QStringLiteral("ORDEM DE SERVICO")), 12);
  EXPECT_FALSE(QFile::exists(arquivo() + QStringLiteral(".tmp")));
}

TEST_F(Exportar, TheCopyGoesToTheTransportFolderAndOnlyThenLeavesTheDataFolder) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Não há dados para exportar"));
  f->botcan_Click(0);
  adiciona(kA);
  h.dialogs().expectMessage(QStringLiteral("Arquivo Gerado Com Sucesso!"));
  f->cm_Click(0);

  // No folder picked, or one that is no folder: the file stays.
  h.dialogs().expectFolder(QStringLiteral("Pasta do Disco de Transporte")).answer(QString());
  f->botcan_Click(0);
  QFile arquivofalso(destino.filePath(QStringLiteral("arquivo")));
  ASSERT_TRUE(arquivofalso.open(QIODevice::WriteOnly));
  arquivofalso.close();
  h.dialogs().expectFolder(QStringLiteral("Pasta do Disco de Transporte")).answer(destino.filePath(QStringLiteral("arquivo/sub")));
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Copiar o Arquivo de Transporte"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Não Existe Nenhum Disco no Drive ou Este Não Esta Formatado!"));
  h.dialogs().expectMessage(QStringLiteral("Insira um Disco Formatado e Limpo no Drive A: e Reinicie o Processo de Copia!"));
  f->botcan_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(QFile::exists(arquivo()));

  // Answering No copies nothing.
  h.dialogs().expectFolder(QStringLiteral("Pasta do Disco de Transporte")).answer(destino.path());
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Copiar o Arquivo de Transporte"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f->botcan_Click(0);
  EXPECT_FALSE(QFile::exists(destino.filePath(QStringLiteral("TRANSPOR.mdb"))));

  h.dialogs().expectFolder(QStringLiteral("Pasta do Disco de Transporte")).answer(destino.path());
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Copiar o Arquivo de Transporte"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbYes);
  h.dialogs().expectMessage(
      QStringLiteral("Seu Disco de Atualização Foi Copiado Com Sucesso!\nNo Caso de Dúvidas Contate "
                     "Quilmar Tel..: (11) 5555-0100!"));
  f->botcan_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(QFile::exists(arquivo()));
  EXPECT_EQ(conta(destino.filePath(QStringLiteral("TRANSPOR.mdb"))).value(QStringLiteral("ORDEM DE SERVICO")), 12);

  // A second copy finds no file.
  h.dialogs().expectFolder(QStringLiteral("Pasta do Disco de Transporte")).answer(destino.path());
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Copiar o Arquivo de Transporte"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Arquivo não foi Encontrado no Diretorio, Crie o arquivo ou Verifique!"));
  h.dialogs().expectMessage(QStringLiteral("Insira um Disco Formatado e Limpo no Drive A: e Reinicie o Processo de Copia!"));
  f->botcan_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Exportar, NothingIsListedOrWrittenWithoutTheRightToSave) {
  testsupport::concede(QStringLiteral("exportar"), testsupport::Concessao{}.gravar(false));
  abre();
  EXPECT_FALSE(security::direitos().podegravar);
  h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  adiciona(kA);
  h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  f->cm_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(lista().isEmpty());
  EXPECT_FALSE(QFile::exists(arquivo()));
}

}  // namespace
