// The workshop's road of one client, walked through the program's forms as
// its clerks walk it: the withdrawal order, its units identified, tested
// and sealed, the certificate, the quote brought up to date from the order
// and approved, its receivable and the service note composed from it, every
// document under the order's number.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/service_list_record.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/client_record.h"
#include "registers/service_record.h"
#include "sales/avulsos/avulsos.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "wiring/wiring.h"
#include "workshop/identifica/identifica.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/seal_record.h"

namespace {

const QString Cliente = QStringLiteral("00001");
const QString Ordem = QStringLiteral("0000124001");

class EstradaDaOficina : public testsupport::DbTest {
 protected:
  FormHarness h;
  QTemporaryDir dados;

  void SetUp() override {
    DbTest::SetUp();
    // Every message is read from what was shown; the questions are scripted.
    h.dialogs().setStrict(false);
    h.clock().setNow(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    core::startup().pastadados = dados.path() + u'/';
    wiring::wireProgram();
    db::installTables(database(), db::schema().tables());
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The clerk changes stored quotes without the release password.
    security::usuario().bloqueioaplicativos = true;
    for (const char* f : {"ordemretira", "identifica", "avulsos", "pedidos"}) testsupport::concede(QString::fromLatin1(f));
    common::configuracoes().configuracao[54] = 6;  // the digits of a note number
    common::configuracoes().configuracao[58] = 6;
    common::empresa().cnpjempresa = QStringLiteral("11.222.333/0001-81");
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('OFICINA', ?)"), {common::empresa().cnpjempresa});
    common::empresa().ufempresa = common::empresa().estadoempresa = QStringLiteral("SP");

    testsupport::umvendedor(QStringLiteral("00003"), QStringLiteral("JOAO VENDEDOR"));
    testsupport::umcliente(Cliente, QStringLiteral("CLIENTE EXEMPLO LTDA"), [](registers::FichaCliente& c) {
      c.cnpj = QStringLiteral("11.444.777/0001-61");
      c.inscricaoestadual = QStringLiteral("110.042.490.114");
      c.estado = QStringLiteral("SP");
      c.cidade = QStringLiteral("SAO PAULO");
      c.vendedor = QStringLiteral("00003");
    });
    // The extinguisher the units are: its recharge and its test priced.
    testsupport::umservico(QStringLiteral("10025"), QStringLiteral("AG 10L"), [](registers::FichaServico& s) {
      s.capacidade = QStringLiteral("10");
      s.tipo = QStringLiteral("AG");
      s.unidade = QStringLiteral("L");
      s.valor[1] = QStringLiteral("50");
      s.valor[2] = QStringLiteral("80");
      s.periodoinsp = QStringLiteral("365");
      s.periodoteste = QStringLiteral("1825");
    });
    key(QStringLiteral("BNC")).execute(
        QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [ABREVIATURA 1], [SERVICO 2], [ABREVIATURA 2], "
                       "[SERVICO 3], [ABREVIATURA 3], [SERVICO 4], [ABREVIATURA 4], [SERVICO 5], [ABREVIATURA 5]) VALUES "
                       "('INSPECAO', 'INSP', 'RECARGA', 'REC', 'TESTE', 'TH', 'PINTURA', 'PINT', 'DECAPAGEM', 'DEC')"));
    // The seals bought for the workshop.
    workshop::gravacompra(key(QStringLiteral("BNC6")),
                          {QStringLiteral("NF-77"), QDate(2024, 6, 1), QStringLiteral("1001"), QStringLiteral("1010")});
    // The cash box of the receivables, on a bank whose wallet numbers the slips.
    const qint64 caixa = testsupport::umcaixa(QStringLiteral("CAIXA ITAU"), QStringLiteral("12345"), common::empresa().cnpjempresa);
    caixadosboletos = QString::number(caixa);
    // The service of the municipal list the note's services are billed under.
    security::Direitos todos;
    todos.podegravar = true;
    fiscal::gravaitemlista(key(QStringLiteral("BNC")), QStringLiteral("14.01"), QStringLiteral("Lubrificação, limpeza, recarga"), todos);
    key(QStringLiteral("BNC1")).execute(
        QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, gerar, [nosso numero]) VALUES ('341', '109', TRUE, 1000)"));
  }

  template <class Form>
  Form& abre(const char* nome) {
    return static_cast<Form&>(h.open(QString::fromLatin1(nome)));
  }
  // Types into an emptied box of the form in hand and leaves it.
  void digita(const char* campo, const QString& texto) {
    if (auto* caixa = h.form().findChild<QLineEdit*>(QString::fromLatin1(campo))) caixa->clear();
    h.type(QString::fromLatin1(campo), texto);
    h.leave();
  }
  QStringList mensagens() {
    QStringList m;
    for (const auto& d : h.dialogs().shown()) m << d.text;
    return m;
  }
  qint64 conta(const char* chave, const char* sql, const db::Params& p = {}) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(QString::fromUtf8(sql), p));
  }
  QString caixadosboletos;
};

TEST_F(EstradaDaOficina, OneOrderIsIdentifiedCertifiedQuotedApprovedAndBilledUnderItsNumber) {
  // The withdrawal order: the client's code gives its first order of the year.
  auto& ordem = abre<workshop::ordemretira>("ordemretira");
  digita("t(0)", Cliente);
  ASSERT_EQ(ordem.t[0]->text(), Ordem);
  ordem.t[3]->setText(QStringLiteral("10/06/2024"));
  ordem.salvarc_Click();
  ASSERT_EQ(conta("BNC4", "SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?", {Ordem}), 1);

  // The units: identified, recharged and tested, the approved ones sealed;
  // the third fails its test.
  auto& folha = abre<workshop::identifica>("identifica");
  digita("t(0)", Ordem);
  const struct {
    const char *patrimonio, *serie, *permanente, *selo;
  } unidades[] = {{"PAT-1", "S-1", "2,5", "1001"}, {"PAT-2", "S-2", "3", "1002"}, {"PAT-3", "S-3", "12", ""}};
  for (const auto& u : unidades) {
    SCOPED_TRACE(u.serie);
    digita("t(2)", QString::fromLatin1(u.patrimonio));
    digita("t11", QString::fromLatin1(u.serie));
    digita("c3", QStringLiteral("10025"));
    folha.ch[9]->setChecked(true);
    folha.ch[10]->setChecked(true);
    folha.m[7]->setText(QStringLiteral("100"));
    folha.m[8]->setText(QString::fromLatin1(u.permanente));
    folha.m_LostFocus(8);
    digita("t(10)", QString::fromLatin1(u.selo));
    digita("t(17)", QStringLiteral("10/06/2024"));
    h.click(QStringLiteral("OK"));
  }
  ASSERT_EQ(conta("BNC4", "SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?", {Ordem}), 3);
  EXPECT_EQ(conta("BNC4", "SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND APROVADO = TRUE", {Ordem}), 2);
  EXPECT_EQ(conta("BNC6", "SELECT COUNT(*) FROM selos WHERE os = ? AND usado = TRUE", {Ordem}), 2);

  // The certificate of the approved units.
  h.open(&ordem);
  digita("t(0)", Ordem);
  ordem.CommandXPFree10_Click();
  const std::pair<int, const char*> certificado[] = {{0, "C-1"}, {2, "MARIA"}, {5, "10/06/2025"}, {7, "10/06/2024"}};
  for (const auto& [i, v] : certificado) ordem.Text3[i]->setText(QString::fromLatin1(v));
  ordem.CommandXPFree11_Click();
  const db::RecordSet linhas = key(QStringLiteral("BNC6")).query(
      QStringLiteral("SELECT [numero serie], patrimonio, selo, resultado FROM [certificado dados] WHERE [ordem retirada] = ? "
                     "ORDER BY id"),
      {Ordem});
  QStringList certificadas;
  for (int i = 0; i < linhas.count(); ++i)
    certificadas << QStringList{db::toText(linhas.valueAt(i, 0)), db::toText(linhas.valueAt(i, 1)), db::toText(linhas.valueAt(i, 2)),
                                db::toText(linhas.valueAt(i, 3))}
                        .join(u'|');
  EXPECT_EQ(certificadas, (QStringList{QStringLiteral("S-1|PAT-1|1001|APROVADO 2,50%"), QStringLiteral("S-2|PAT-2|1002|APROVADO 3,00%")}));

  // The quote: the client's code proposes the next number, the clerk takes
  // the order's in the list and brings it up to date from the order.
  auto& orcamento = abre<sales::avulsos>("avulsos");
  digita("t(0)", Cliente);
  ASSERT_EQ(orcamento.numeroselecionado(), QStringLiteral("002"));
  QListWidgetItem* item = orcamento.lis->findItems(QStringLiteral("001"), Qt::MatchExactly).value(0);
  orcamento.lis->scrollToItem(item);
  QTest::mouseClick(orcamento.lis->viewport(), Qt::LeftButton, {}, orcamento.lis->visualItemRect(item).center());
  ASSERT_EQ(orcamento.codigo(), Ordem);
  h.dialogs().expectQuestion(QStringLiteral("O pedido de atualização"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  orcamento.Command2_Click();
  orcamento.CommandXPFree6_Click();
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE [NUMERO DO CLIENTE] = ?", {Cliente}), 1);
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?", {Ordem}), 1);
  EXPECT_GT(conta("BNC7", "SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ?", {Ordem}), 0);

  // Its approval: the order's, no other.
  orcamento.apr_Click();
  orcamento.t[21]->setText(QStringLiteral("10/06/2024"));
  orcamento.t[22]->setText(QStringLiteral("JOSE"));
  orcamento.Command3_Click();
  EXPECT_TRUE(orcamento.chk->isChecked());
  EXPECT_EQ(conta("BNC4", "SELECT COUNT(*) FROM ORDEM WHERE [CODIGO CLIENTE] = ?", {Cliente}), 1);

  // The final approval makes its receivable.
  orcamento.CommandXPFree4_Click();
  orcamento.Combo2->setCurrentIndex(5);
  orcamento.Combo3->setCurrentIndex(orcamento.Combo3->findText(caixadosboletos, Qt::MatchStartsWith));
  orcamento.Text5->setText(QStringLiteral("10/06/2024"));
  orcamento.t[24]->setText(QStringLiteral("10/07/2024"));
  orcamento.M[100]->setText(orcamento.TOTAL->text());
  orcamento.CommandXPFree15_Click();
  const db::Money total = db::toMoney(
      key(QStringLiteral("BNC7")).scalar(QStringLiteral("SELECT [Total do Orçamento] FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {Ordem}));
  EXPECT_GT(total, db::Money());
  EXPECT_EQ(db::toMoney(key(QStringLiteral("BNC")).scalar(
                QStringLiteral("SELECT SUM([VALOR DESTA PARCELA]) FROM [CONTAS A RECEBER] WHERE pedido = ?"), {Ordem})),
            total);

  // The service note composed from the quote.
  common::shared().tiponota = 4;
  auto& nota = abre<fiscal::pedidos>("pedidos");
  digita("t(0)", Ordem);
  ASSERT_TRUE(nota.panvisio->isVisible());
  nota.chnota[0]->setChecked(true);  // "Usar o Orçamento"
  nota.CommandXPFree6_Click();
  EXPECT_EQ(db::toMoney(key(QStringLiteral("BNC1")).scalar(
                QStringLiteral("SELECT SUM(total) FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ?"), {nota.t[11]->text()})),
            total);

  for (const char* falha : {"já foi dado a uma Ordem de Retirada", "sem valores ou sem dados", "Não Localizado", "erro"})
    for (const QString& m : mensagens()) EXPECT_FALSE(m.contains(QString::fromUtf8(falha), Qt::CaseInsensitive)) << m.toStdString();
}

}  // namespace
