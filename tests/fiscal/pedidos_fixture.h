#pragma once
// The note form opened offscreen on a fresh database with the tables its
// opening and field rules read, a logged user, the company in SP, six
// digits to a note number, a temporary data folder and the clock fixed.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/procedures.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/service_kinds_record.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/release_password.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace testpedidos {

// What a recount of an NF-e records: the item routine, the import total
// before the instalments, the one instalment and the closing's import total.
inline const QStringList RecontaNfe{"Rtimer 2", "totalnotaimportacao", "totalnotaimportacao"};
// The question of the recalculation on a note with goods.
inline const QString PerguntaImpostos = QStringLiteral("recalcular os impostos ICMS e IPI Baseados nos produtos da Nota??");

class Nota : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  fiscal::pedidos* f = nullptr;
  // The outside routines the open form's steps started, in order.
  QStringList iniciadas;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    testsupport::installProgramTables({{"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "ALICOTAS"},
                                       {"mestre1", "CONTAS A RECEBER"},
                                       {"mestre1", "COMISSOES DE VENDA"},
                                       {"ORCAMENTOS", "DADOS ORC AVULSOS"},
                                       {"ORCAMENTOS", "FATURAR ESTES"},
                                       {"mestre1", "MUNICIPIOS"},
                                       {"mestre1", "NOTAS"},
                                       {"mestre1", "NOTAS1"},
                                       {"mestre1", "NFCE"},
                                       {"mestre", "MOVIMENTO VENDAS NOTAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS1"},
                                       {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"},
                                       {"mestre1", "SERVICOS"},
                                       {"mestre1", "NATUREZAS"},
                                       {"mestre1", "TRANSPORTADOR"},
                                       {"mestre1", "LOTES DE MATERIAIS"},
                                       {"mestre1", "MOVIMENTO ESTOQUE"},
                                       {"mestre1", "EMPRESA"},
                                       {"mestre1", "webservices"},
                                       {"mestre1", "item_lista_servico"},
                                       {"mestre1", "CAIXAS"},
                                       {"mestre1", "autorizados"},
                                       {"mestre1", "TIPOS DE SERVICOS"},
                                       {"mestre5", "eventos"},
                                       {"SENHAS", "ALIQUOTAS IBS CBS"},
                                       {"SENHAS", "REFORMA TRIBUTARIA"},
                                       {"SENHAS", "AUTORIZACAO SINCRONA"},
                                       {"SENHAS", "EDICOES NFSE NACIONAL"},
                                       {"SENHAS", "INUTILIZACAO EXTINTA"},
                                       {"SENHAS", "ALIQUOTAS SIMPLES"},
                                       {"SENHAS", "IBS CBS NA BASE DO ICMS"},
                                       {"mestre1", "AUTORIZACOES PENDENTES"}});
    security::registerForms(ui::forms());
    // A saved note shown again clears and refills its working items
    // through the notes' procedures.
    fiscal::registerProcedures(db::procedures());
    fiscal::resetEstadofiscal();
    registers::garantetipos(bnc());
    common::empresa().ufempresa = QStringLiteral("SP");
    common::empresa().estadoempresa = QStringLiteral("SP");
    common::empresa().cnpjempresa = QStringLiteral("11.111.111/0001-11");
    // Six digits to a note number, NF-e and the other types alike.
    common::configuracoes().configuracao[54] = 6;
    common::configuracoes().configuracao[58] = 6;
    core::startup().pastadados = h.dataFolder();
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    abre(3);
  }

  void abre(int modo) {
    s.tiponota = qint16(modo);
    f = new fiscal::pedidos;
    iniciadas.clear();
    f->aochamar = [this](const QString& chamada) { iniciadas << chamada; };
    h.open(f);
  }

  db::Connection const& bnc() { return key(QStringLiteral("BNC")); }

  // A client row as an older program left it, with nulls the register's
  // save never leaves: only the code, the name and the columns given.
  void clienteantigo(const QString& codigo, const QString& nome, const QString& mais, const QVariantList& valores) {
    QVariantList v{codigo, nome};
    v += valores;
    bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, %1) VALUES (?, ?%2)")
                      .arg(mais, QStringLiteral(", ?").repeated(int(valores.size()))),
                  v);
  }
  // A client with CNPJ, registration and state: the rules go through. A
  // null registration is an older row's: the register saves an empty one.
  void clientecompleto(const QString& codigo, const QString& uf = QStringLiteral("SP"),
                       const QVariant& incestat = QStringLiteral("123")) {
    testsupport::umcliente(codigo, QStringLiteral("CLIENTE ") + codigo, [&](registers::FichaCliente& c) {
      c.cnpj = QStringLiteral("11.444.777/0001-61");
      c.inscricaoestadual = incestat.toString();
      c.estado = uf;
      c.vendedor = QStringLiteral("00007");
    });
    if (incestat.isNull())
      bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET INCESTAT = NULL WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  }
  void aliquota(const QString& uf, const QVariant& icms, const QVariant& st = 4.0, const QVariant& fator = 30.0,
                const QVariant& credito = 7.0, const QVariant& inter = 12.0) {
    bnc().execute(QStringLiteral("INSERT INTO ALICOTAS (ESTADO, [ALICOTA ICMS], [Alic IcmsST], FATOR, CREDITO, interestadual) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {uf, icms, st, fator, credito, inter});
  }
  void nota(const char* tabela, const QString& numero, bool status, const QString& pedido = {},
            const QString& cnpj = QStringLiteral("11.111.111/0001-11"), const QString& nfse = {}) {
    const bool servico = QLatin1String(tabela) == QLatin1String("NOTAS1");
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, [CODIGO PEDIDO], cnpj%2) VALUES (?, ?, ?, ?%3)")
                      .arg(QLatin1String(tabela), servico ? QStringLiteral(", numeronfse") : QString(),
                           servico ? QStringLiteral(", ?") : QString()),
                  servico ? QVariantList{numero, status, pedido, cnpj, nfse} : QVariantList{numero, status, pedido, cnpj});
  }
  // A working line of the note: a product (servico false) or a service
  // line, with its NCM (null when ncm is a null QVariant).
  void itemdanota(const QString& numero, int tipo, const QString& codigo, const QString& descricao, bool servico,
                  const QVariant& ncm = QStringLiteral("84241000")) {
    key(QStringLiteral("BNC1")).execute(
        QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], servico, "
                       "NCM, cnpj, QUANTIDADE, total) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 10)"),
        {numero, tipo, codigo, descricao, servico, ncm, common::empresa().cnpjempresa});
  }
  // An unpaid receivable of 10,00 of the company in hand under that code,
  // with its salesman's unpaid commission of 1,00.
  void contacomcomissao(const QString& codigo) {
    insere(bnc(), QStringLiteral("CONTAS A RECEBER"),
           {{QStringLiteral("CODIGO"), codigo},
            {QStringLiteral("VALOR DESTA PARCELA"), QVariant::fromValue(db::Money::fromUnits(10))},
            {QStringLiteral("PAGO"), false},
            {QStringLiteral("cnpj"), common::empresa().cnpjempresa}});
    insere(bnc(), QStringLiteral("COMISSOES DE VENDA"),
           {{QStringLiteral("COMISSIONADO"), QStringLiteral("00007")},
            {QStringLiteral("LANCAMENTO"), codigo},
            {QStringLiteral("TOTAL"), QVariant::fromValue(db::Money::fromUnits(1))},
            {QStringLiteral("PAGO"), false},
            {QStringLiteral("cnpj"), common::empresa().cnpjempresa}});
  }
  // A row of the table with the columns given; the others stay null.
  void insere(const db::Connection& c, const QString& tabela, const QVariantMap& colunas) {
    QStringList nomes, marcas;
    QVariantList valores;
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
      nomes << u'[' + it.key() + u']';
      marcas << QStringLiteral("?");
      valores << it.value();
    }
    // Rows as the notes' roads and the authority left them, lines under an
    // authorised note among them.
    testsupport::escrevefinais(c.database(), [&] {
      c.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(tabela, nomes.join(u','), marcas.join(u',')), valores);
    });
  }
  // Leaves t(i) with the text, as the user would.
  void sai(int i, const QString& texto) {
    f->escreve(i, texto);
    f->t_LostFocus(i);
  }
  void libera(const QString& senha) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([senha](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(senha);
    });
  }
};

}  // namespace testpedidos
