#pragma once
// A fresh database with the tables the NF-e build reads, the company in
// hand in SP, and a saved note as the build's reader would give it: the
// company row, an NF-e header of 2016-05-20 14:30 and its client, no items.
// A test changes the rows it needs and makes a build of them.

#include <gtest/gtest.h>

#include <QDateTime>
#include <initializer_list>
#include <memory>
#include <utility>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "fiscal/nfe/montagem.h"
#include "platform/db/connection.h"
#include "platform/fiscal/campo_xml.h"
#include "support/program_tables.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

namespace testnfe {

inline const QString CnpjEmpresa = QStringLiteral("11.111.111/0001-11");

class Nfe : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    dialogs.setStrict(true);
    anteriores = &ui::dialogs();
    ui::setDialogs(&dialogs);
    testsupport::installProgramTables({{"mestre1", "NOTAS"},
                                       {"mestre1", "NFCE"},
                                       {"mestre1", "EMPRESA"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                       {"mestre1", "NATUREZAS"},
                                       {"mestre1", "TRANSPORTADOR"},
                                       {"mestre1", "ALICOTAS"},
                                       {"mestre1", "estados"},
                                       {"mestre1", "MATERIAIS"},
                                       {"SENHAS", "ALIQUOTAS IBS CBS"},
                                       {"SENHAS", "REFORMA TRIBUTARIA"},
                                       {"SENHAS", "ALIQUOTAS SIMPLES"},
                                       {"SENHAS", "IBS CBS NA BASE DO ICMS"}});
    common::IssuingCompany& e = common::empresa();
    e.cnpjempresa = CnpjEmpresa;
    e.numeroempresas = 1;
    e.ufempresa = QStringLiteral("SP");
    e.cidadeemitente = QStringLiteral("SAO PAULO");
    e.crtempresa = QStringLiteral("3");
    bnc().execute(QStringLiteral("INSERT INTO estados (uf, numero) VALUES (?, ?), (?, ?), (?, ?)"),
                  {QStringLiteral("SP"), 35, QStringLiteral("MG"), 31, QStringLiteral("RJ"), 33});
  }

  void TearDown() override {
    ui::setDialogs(anteriores);
    DbTest::TearDown();
  }

  const db::Connection& bnc() { return common::bnc(); }

  // A row from its columns.
  static fiscal::RegistroNfe registro(std::initializer_list<std::pair<const char*, QVariant>> colunas) {
    fiscal::RegistroNfe r;
    for (const auto& [coluna, valor] : colunas) r.define(QString::fromUtf8(coluna), valor);
    return r;
  }

  static fiscal::RegistroNfe empresa() {
    return registro({{"NOME", QStringLiteral("EXTINTORES MODELO LTDA")},
                     {"ENDERECO", QStringLiteral("RUA DAS FLORES")},
                     {"numero", QStringLiteral("100")},
                     {"BAIRRO", QStringLiteral("CENTRO")},
                     {"CIDADE", QStringLiteral("SAO PAULO")},
                     {"ESTADO", QStringLiteral("SP")},
                     {"TELEFONE", QStringLiteral("(11)3456-7890")},
                     {"CEP", QStringLiteral("01001-000")},
                     {"CGC", CnpjEmpresa},
                     {"INSC ESTADUAL", QStringLiteral("110.042.490.114")},
                     {"iestST", QStringLiteral("0")},
                     {"IMunic", QVariant()},
                     {"codigo municipio", QStringLiteral("3550308")},
                     {"cnae", QStringLiteral("4789-0/99")}});
  }

  static fiscal::RegistroNfe cabecalho() {
    const QDateTime quando(QDate(2016, 5, 20), QTime(14, 30));
    return registro({{"NUMERO DA NOTA", QStringLiteral("000123")},
                     {"status", true},
                     {"CODIGO DO CLIENTE", QStringLiteral("00001")},
                     {"DATA EMISSAO", quando},
                     {"data saida", quando},
                     {"CPOF", QStringLiteral("5102-VENDA DE MERCADORIA")},
                     {"NATUREZA", QStringLiteral("VENDA DE MERCADORIA")},
                     {"saida", true},
                     {"serienfe", QStringLiteral("1")},
                     {"finalidade", 1},
                     {"indFinal", 0},
                     {"indPres", 1},
                     {"VALOR TOTAL DA NOTA", QStringLiteral("100.0000")},
                     {"VALOR TOTAL DOS PRODUTOS", QStringLiteral("100.0000")},
                     {"FRETE POR CONTA", QStringLiteral("2")}});
  }

  static registers::Cliente cliente() {
    registers::Cliente c;
    c.codigo = QStringLiteral("00001");
    c.cliente = QStringLiteral("CLIENTE TESTE LTDA");
    c.endereco = QStringLiteral("AV PAULISTA");
    c.numero = QStringLiteral("1000");
    c.bairro = QStringLiteral("BELA VISTA");
    c.codigomunicipio = QStringLiteral("3550308");
    c.cidade = QStringLiteral("SAO PAULO");
    c.estado = QStringLiteral("SP");
    c.cep = QStringLiteral("01310-100");
    c.cgc = QStringLiteral("12.345.678/0001-95");
    c.inscricaoestadual = QStringLiteral("123.456.789.110");
    c.telefone1 = QStringLiteral("(11)3456-7");
    c.email = QStringLiteral("compras@cliente.com.br");
    return c;
  }

  // The saved note in hand: an NF-e (3) with its client, or an NFC-e (5).
  static fiscal::NotaNfe nota(int tiponota = 3) {
    fiscal::NotaNfe n;
    n.tiponota = tiponota;
    n.cabecalho = cabecalho();
    n.empresa = empresa();
    if (tiponota == 3) n.cliente = cliente();
    return n;
  }

  static fiscal::EscolhasNfe escolhas() {
    fiscal::EscolhasNfe e;
    e.ambiente = 2;
    e.fusohorario = QStringLiteral("-03:00");
    e.finalidade = QStringLiteral("1-NF-e normal;");
    e.codigo = QStringLiteral("00001");
    return e;
  }

  std::unique_ptr<fiscal::MontagemNfe> montagem(fiscal::NotaNfe n = nota(), fiscal::EscolhasNfe e = escolhas()) {
    return std::make_unique<fiscal::MontagemNfe>(bnc(), std::move(n), std::move(e));
  }

  // The texts of the notices a build left, in order. The build itself
  // shows nothing: the strict dialogs have seen no box.
  QStringList avisos(const std::vector<common::Aviso>& a) const {
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().constFirst().text.toStdString();
    QStringList t;
    for (const common::Aviso& x : a) t << x.texto;
    return t;
  }

  ui::ScriptedDialogs dialogs;

 private:
  ui::Dialogs* anteriores = nullptr;
};

}  // namespace testnfe
