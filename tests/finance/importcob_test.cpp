// The bank return import: files the reader refuses write nothing; a file's
// titles settle or write off their receivables, keep one history row per
// title and occurrence, post the receipt and the tariff into the cash book
// when the settings say, and mark the online title paid; a second import
// adds nothing; a line that fails leaves nothing of itself. Then the cash
// posting of a returned title, and the form's wiring and its report.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <memory>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/schema_update.h"
#include "finance/cash_registers_record.h"
#include "finance/central_slips.h"
#include "finance/forms.h"
#include "finance/importcob/importcob.h"
#include "finance/return_import_record.h"
#include "finance/return_lines.h"
#include "finance/receivable_record.h"
#include "finance/return_posting_record.h"
#include "finance/schema.h"
#include "finance/settlement_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/remote_server.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/refused_writes.h"
#include "support/status_bar_stub.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using db::Money;
using financetest::TituloTeste;

const QString Empresa = QStringLiteral("11222333000181");

class Retorno : public testsupport::DbTest {
 protected:
  qint64 loja = 0;
  QString centro = QStringLiteral("3.1");
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      company::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    loja = caixa("");
    const struct {
      const char *codigo, *descricao;
      bool liquidacao, baixa;
    } ocorrencias[] = {{"06", "LIQUIDAÇÃO NORMAL", true, false},
                       {"09", "BAIXA SIMPLES", false, true},
                       {"10", "BAIXA POR TER SIDO LIQUIDADO", true, true},
                       {"02", "ENTRADA CONFIRMADA", false, false}};
    for (const auto& o : ocorrencias)
      bnc().execute(QStringLiteral("INSERT INTO [ocorrencias itau] (nocorrencia, banco, ocorrencia, liquidacao, baixa) "
                                   "VALUES (?, '341', ?, ?, ?)"),
                    {QLatin1String(o.codigo), QString::fromUtf8(o.descricao), o.liquidacao, o.baixa});
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  qint64 caixa(const char* encerramento) {
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QStringLiteral("LOJA");
    f.banco = QStringLiteral("341");
    f.centrocusto = QStringLiteral("3.1");
    f.dataencerramento = QString::fromLatin1(encerramento);
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    return finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt).codigo;
  }
  void conta(const QString& codigo, const QString& titulo, const QVariant& caixa = QVariant()) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, TITULO, cnpj, [NOME CLIENTE], CAIXA, PAGO) "
                                 "VALUES (?, ?, ?, 'ACME', ?, FALSE)"),
                  {codigo, titulo, Empresa, caixa.isValid() ? caixa : QVariant(QString::number(loja))});
  }
  finance::TotaisRetorno importa(const QByteArray& arquivo, bool lancar = true, const db::Connection* central = nullptr,
                                 QStringList* avisos = nullptr) {
    const finance::ArquivoRetorno a = finance::leretorno(arquivo);
    EXPECT_EQ(a.recusa, finance::RecusaRetorno::Nenhuma) << finance::mensagemretorno(a).toStdString();
    finance::PedidoRetorno p;
    p.arquivo = QStringLiteral("/dados/CB1503.ret");
    p.centrocusto = centro;
    p.lancarnocaixa = lancar;
    p.cnpj = Empresa;
    const finance::ResultadoRetorno r =
        finance::aplicaretorno(bnc(), bnc1(), central, a, p, [&](int, const finance::LinhaRetorno& l, const auto&) {
          if (avisos) *avisos << l.avisos;
        });
    if (avisos) *avisos << r.avisos;
    return r.totais;
  }
  QVariant coluna(const QString& codigo, const char* nome) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM [CONTAS A RECEBER] WHERE CODIGO = ?").arg(QLatin1String(nome)),
                        {codigo});
  }
  qint64 contagem(const db::Connection& c, const char* sql) { return db::toInteger(c.scalar(QString::fromUtf8(sql))); }
  qint64 historicos() { return contagem(bnc(), "SELECT COUNT(*) FROM [historico contas]"); }
  qint64 movimentos() { return contagem(bnc1(), "SELECT COUNT(*) FROM caixa"); }
};

TituloTeste titulo(const char* nosso, const char* ocorrencia) {
  TituloTeste t;
  t.nossonumero = QLatin1String(nosso);
  t.ocorrencia = QLatin1String(ocorrencia);
  return t;
}

TEST_F(Retorno, ArquivosRecusadosNadaGravam) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  const QByteArray bom = financetest::arquivo341({titulo("00012345", "06")});
  QByteArray comletra = bom;
  comletra.replace(QByteArray("0000000015075"), QByteArray("00000000015A5"));
  QByteArray datafalsa = bom;
  datafalsa.replace(QByteArray("150324"), QByteArray("320124"));
  QByteArray comnul = bom;
  comnul[500] = '\0';
  QByteArray curta = bom;
  curta.remove(450, 1);
  const struct {
    const char* caso;
    QByteArray arquivo;
    finance::RecusaRetorno recusa;
    int linha;
  } casos[] = {
      {"vazio", QByteArray(), finance::RecusaRetorno::Vazio, 0},
      {"só cabeçalho e trailer", financetest::arquivo341({}), finance::RecusaRetorno::Vazio, 0},
      {"retorno em minúsculas", QByteArray(bom).replace("RETORNO", "retorno"), finance::RecusaRetorno::NaoRetorno, 0},
      {"BOM", QByteArray("\xEF\xBB\xBF") + bom, finance::RecusaRetorno::NaoRetorno, 0},
      {"remessa", QByteArray(bom).replace("02RETORNO", "01REMESSA"), finance::RecusaRetorno::NaoRetorno, 0},
      {"banco 041", financetest::arquivoretorno(QStringLiteral("041"), {financetest::detalhe341(2, {})}),
       finance::RecusaRetorno::OutroBanco, 0},
      {"linha de 399", curta, finance::RecusaRetorno::Invalido, 2},
      {"NUL", comnul, finance::RecusaRetorno::Invalido, 2},
      {"valor com letra", comletra, finance::RecusaRetorno::Invalido, 2},
      {"data 320124", datafalsa, finance::RecusaRetorno::Invalido, 2},
      {"acima de 8 MiB", QByteArray(finance::TamanhoMaximoRetorno + 1, '1'), finance::RecusaRetorno::Invalido, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const finance::ArquivoRetorno a = finance::leretorno(c.arquivo);
    EXPECT_EQ(a.recusa, c.recusa) << finance::mensagemretorno(a).toStdString();
    EXPECT_EQ(a.linha, c.linha);
    EXPECT_TRUE(a.titulos.empty());
  }
  EXPECT_EQ(finance::mensagemretorno(finance::leretorno(comletra)),
            QStringLiteral("Arquivo de retorno recusado: linha 2, campo valortitulo: não é numérico"));
  EXPECT_EQ(finance::mensagemretorno(finance::leretorno(QByteArray(bom).replace("02RETORNO", "01REMESSA"))),
            QStringLiteral("Impossivel continuar este arquivo Não é de Retorno de Cobrança.."));
  // A return of a bank the system does not read is named as such.
  EXPECT_EQ(finance::mensagemretorno(finance::leretorno(financetest::arquivoretorno(QStringLiteral("748"), {financetest::detalhe341(2, {})}))),
            QStringLiteral("Impossivel continuar: este arquivo é um Retorno de Cobrança do banco 748, que as contas de cobrança do "
                           "sistema não usam (bancos lidos: 341, 237, 001, 033, 399 e 104).."));
}

TEST_F(Retorno, AplicaCadaOcorrencia) {
  common::empresa().numeroempresas = 1;
  conta(QStringLiteral("100"), QStringLiteral("12345-6"));
  conta(QStringLiteral("101"), QStringLiteral("912345"));
  conta(QStringLiteral("200"), QStringLiteral("22222"));
  conta(QStringLiteral("300"), QStringLiteral("33333"));
  conta(QStringLiteral("400"), QStringLiteral("44444"));
  TituloTeste liquida = titulo("00012345", "06");
  liquida.juros = QStringLiteral("0000000000100");
  liquida.outros = QStringLiteral("0000000000050");
  liquida.desconto = QStringLiteral("0000000000025");
  const finance::TotaisRetorno t = importa(financetest::arquivo341(
      {liquida, titulo("00022222", "09"), titulo("00033333", "10"), titulo("00044444", "77"), titulo("00055555", "02")}));
  EXPECT_EQ(t.carregados, 5);
  EXPECT_EQ(t.baixados, 2);
  EXPECT_EQ(t.liquidados, 2);
  EXPECT_EQ(t.outros, 1);
  EXPECT_EQ(t.descontos, Money::fromCents(25));

  // The settled title: "12345-6" holds 12345 as a run of its own, "912345"
  // does not.
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("100"), "PAGO")));
  // The cash received is the title with interest and credits, less the discount.
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100"), "VALOR EM DINHEIRO")), Money::fromCents(15075 + 100 + 50 - 25));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("100"), "datacredito")), QDate(2024, 3, 16));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100"), "despesas")), Money::fromCents(250));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100"), "juros")), Money::fromCents(100));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100"), "acrescimosbancarios")), Money::fromCents(50));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100"), "VALOR desconto")), Money::fromCents(25));
  EXPECT_EQ(db::toText(coluna(QStringLiteral("100"), "ocorrencia")), QStringLiteral("LIQUIDAÇÃO NORMAL"));
  // A settled title carries its payment date: the credit date.
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("100"), "DATA DO PAGAMENTO")), QDate(2024, 3, 16));
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("101"), "PAGO")));
  // Written off: unpaid, BAIXADO false as the import writes it, the date of
  // the write-off; both flags: paid, with the occurrence's date.
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("200"), "PAGO")));
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("200"), "BAIXADO")));
  EXPECT_FALSE(db::isNull(coluna(QStringLiteral("200"), "BAIXADO")));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("200"), "DATAbaixa")), QDate(2024, 3, 15));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("300"), "PAGO")));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("300"), "DATA DO PAGAMENTO")), QDate(2024, 3, 15));
  // An unknown occurrence changes nothing.
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("400"), "ocorrencia")));
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("400"), "despesas")));

  // One history row per known occurrence, the our-number as read.
  EXPECT_EQ(historicos(), 4);
  const db::RecordSet h = bnc().query(
      QStringLiteral("SELECT valorpago, juros, valortarifa, ARQUIVO, tipo FROM [historico contas] WHERE codigo = '00012345'"));
  ASSERT_EQ(h.count(), 1);
  EXPECT_EQ(db::toMoney(h.valueAt(0, 0)), Money::fromCents(15075 + 100 + 50 - 25));
  EXPECT_EQ(db::toMoney(h.valueAt(0, 1)), Money::fromCents(150));
  EXPECT_EQ(db::toMoney(h.valueAt(0, 2)), Money::fromCents(250));
  EXPECT_EQ(db::toText(h.valueAt(0, 3)), QStringLiteral("/dados/CB1503.ret"));
  EXPECT_EQ(db::toInteger(h.valueAt(0, 4)), 1);

  // The receipts of the two settled titles and the tariffs of the three
  // unpaid receivables with a known occurrence.
  EXPECT_EQ(movimentos(), 5);
  EXPECT_EQ(db::toMoney(bnc1().scalar(QStringLiteral("SELECT VALOR FROM caixa WHERE CODIGO = '100'"))),
            Money::fromCents(15200));
  // Dated with the day alone.
  EXPECT_EQ(db::toDateTime(bnc1().scalar(QStringLiteral("SELECT [DATA MOVIMENTO] FROM caixa WHERE CODIGO = '100'"))).time(),
            QTime(0, 0));
  EXPECT_EQ(db::toText(bnc1().scalar(QStringLiteral("SELECT [TIPO DE MOVIMENTO] FROM caixa WHERE CODIGO = '100Tarifa'"))),
            QStringLiteral("S"));

  // A second import, to another cost centre, adds nothing and says so: its
  // totals count what it applied, nothing; the line that names no
  // receivable says that again.
  centro = QStringLiteral("4.2");
  const finance::TotaisRetorno outra = importa(
      financetest::arquivo341({liquida, titulo("00022222", "09"), titulo("00033333", "10"), titulo("00055555", "02")}));
  EXPECT_EQ(outra.carregados, 4);
  EXPECT_EQ(outra.repetidas, 3);
  EXPECT_EQ(outra.semconta, 1);
  EXPECT_EQ(outra.liquidados, 0);
  EXPECT_EQ(outra.baixados, 0);
  EXPECT_EQ(outra.outros, 0);
  EXPECT_EQ(outra.descontos, Money());
  EXPECT_EQ(historicos(), 4);
  EXPECT_EQ(movimentos(), 5);
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100"), "despesas")), Money::fromCents(250));
  EXPECT_EQ(db::toText(coluna(QStringLiteral("100"), "ocorrencia")), QStringLiteral("LIQUIDAÇÃO NORMAL"));
}

// A return imported before its title was on file records the line as
// waiting, not as applied: imported again once the title is saved, it
// settles the title once, its receipt posted once, the waiting row then
// applied; imported a third time, nothing more. Lines of whole files and
// lines kept one by one (a group that cannot be written together) alike.
TEST_F(Retorno, AReturnThatCameBeforeItsTitleSettlesItOnceTheTitleIsSaved) {
  const auto recebimentos = [&] { return contagem(bnc1(), "SELECT COUNT(*) FROM caixa WHERE CODIGO = '700'"); };
  const auto aguardando = [&] {
    return contagem(bnc(), "SELECT COUNT(*) FROM [historico contas] WHERE codigo = '00077777' AND aguarda = TRUE");
  };
  for (const bool sozinha : {false, true}) {
    SCOPED_TRACE(sozinha ? "line by line" : "whole group");
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    bnc().execute(QStringLiteral("DELETE FROM [historico contas]"));
    bnc1().execute(QStringLiteral("DELETE FROM caixa"));
    // Two lines of one title make the group go line by line.
    std::vector<TituloTeste> linhas{titulo("00077777", "06")};
    if (sozinha) linhas.push_back(titulo("00077777", "02"));
    const QByteArray arquivo = financetest::arquivo341(linhas);

    finance::TotaisRetorno t = importa(arquivo);
    EXPECT_EQ(t.semconta, qint64(linhas.size()));
    EXPECT_EQ(t.repetidas, 0);
    EXPECT_EQ(aguardando(), qint64(linhas.size()));
    EXPECT_EQ(movimentos(), 0);

    conta(QStringLiteral("700"), QStringLiteral("77777"));
    t = importa(arquivo);
    EXPECT_EQ(t.liquidados, 1);
    EXPECT_EQ(t.repetidas, 0);
    EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("700"), "PAGO")));
    EXPECT_EQ(recebimentos(), 1);
    EXPECT_EQ(aguardando(), 0);
    EXPECT_EQ(historicos(), qint64(linhas.size()));

    const qint64 livro = movimentos();
    t = importa(arquivo);
    EXPECT_EQ(t.liquidados, 0);
    EXPECT_EQ(t.repetidas, qint64(linhas.size()));
    EXPECT_EQ(movimentos(), livro);
    EXPECT_EQ(recebimentos(), 1);
    EXPECT_EQ(historicos(), qint64(linhas.size()));
  }
}

// A returned number finds the receivable whose TITULO is it or begins with
// it, else the one TITULO that holds it as a whole number; a number of
// zeros finds none, whatever the titles hold.
TEST_F(Retorno, UmNumeroSoAchaOTituloQueOTem) {
  conta(QStringLiteral("100"), QStringLiteral("00000000"));
  conta(QStringLiteral("200"), QStringLiteral("7005"));
  conta(QStringLiteral("300"), QStringLiteral("NF 0077"));
  // The title that is the number wins over an earlier one that begins with it.
  conta(QStringLiteral("500"), QStringLiteral("42-1"));
  conta(QStringLiteral("400"), QStringLiteral("00000042"));
  const finance::TotaisRetorno t = importa(financetest::arquivo341(
      {titulo("00000000", "06"), titulo("00000005", "06"), titulo("00000077", "06"), titulo("00000042", "06")}));
  EXPECT_EQ(t.liquidados, 2);
  EXPECT_EQ(t.semconta, 2);
  const struct {
    const char* codigo;
    bool pago;
  } casos[] = {{"100", false}, {"200", false}, {"300", true}, {"400", true}, {"500", false}};
  for (const auto& c : casos) EXPECT_EQ(db::toFlag(coluna(QLatin1String(c.codigo), "PAGO")), c.pago) << c.codigo;
}

// Two stations importing one file at once: each title is settled, posted
// and written into the history once, by one station, which counts it; the
// other finds the lines applied by it and writes nothing.
TEST_F(Retorno, DuasEstacoesAplicamOArquivoUmaVez) {
  constexpr int Titulos = 30;
  std::vector<TituloTeste> linhas;
  for (int i = 1; i <= Titulos; ++i) {
    const QString numero = QString::number(1000 + i).rightJustified(8, u'0');
    conta(QString::number(i), numero);
    linhas.push_back(titulo(numero.toLatin1().constData(), "06"));
  }
  const finance::ArquivoRetorno a = finance::leretorno(financetest::arquivo341(linhas));
  ASSERT_EQ(a.recusa, finance::RecusaRetorno::Nenhuma);
  finance::TotaisRetorno totais[2];
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int n) {
    c.owner().open(QStringLiteral("BNC1"));
    finance::PedidoRetorno p;
    p.arquivo = QStringLiteral("/dados/CB1503.ret");
    p.centrocusto = centro;
    p.lancarnocaixa = true;
    p.cnpj = Empresa;
    totais[n - 1] = finance::aplicaretorno(c, c.owner().get(QStringLiteral("BNC1")), nullptr, a, p).totais;
  }));
  EXPECT_EQ(historicos(), Titulos);
  EXPECT_EQ(movimentos(), 2 * Titulos);
  EXPECT_EQ(totais[0].liquidados + totais[1].liquidados, Titulos);
  EXPECT_EQ(totais[0].repetidas + totais[1].repetidas, Titulos);
  for (const finance::TotaisRetorno& t : totais) EXPECT_EQ(t.liquidados + t.repetidas, Titulos);
  EXPECT_EQ(contagem(bnc(), "SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE PAGO = TRUE"), Titulos);
}

TEST_F(Retorno, UmTituloRepetidoNoArquivoVeOQueAsLinhasAnterioresGravaram) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  const finance::TotaisRetorno t = importa(
      financetest::arquivo341({titulo("00012345", "02"), titulo("00012345", "06"), titulo("00012345", "06")}));
  EXPECT_EQ(t.carregados, 3);
  EXPECT_EQ(t.liquidados, 1);
  EXPECT_EQ(t.repetidas, 1);
  EXPECT_EQ(historicos(), 2);
  // The second line adds its tariff to the first one's; the third, whose
  // history row the second wrote, was applied already and adds nothing.
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100"), "despesas")), Money::fromCents(500));
  EXPECT_EQ(db::toText(coluna(QStringLiteral("100"), "ocorrencia")), QStringLiteral("ENTRADA CONFIRMADALIQUIDAÇÃO NORMAL"));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("100"), "PAGO")));
  // Each line's tariff leaves the register as the title's expenses say,
  // and the receipt comes in once.
  EXPECT_EQ(movimentos(), 3);
  EXPECT_EQ(db::toMoney(bnc1().scalar(QStringLiteral("SELECT SUM(VALOR) FROM caixa WHERE [TIPO DE MOVIMENTO] = 'S'"))),
            Money::fromCents(500));
  EXPECT_EQ(contagem(bnc1(), "SELECT COUNT(*) FROM caixa WHERE [TIPO DE MOVIMENTO] = 'E'"), 1);
}

// One title liquidated by a return one day (06) and again by the next
// day's return (10, written off as liquidated), then settled once more on
// the settlement screen after its release: the 150,75 the bank paid comes
// into the book once, whichever road or occurrence brings it, and the
// register's running total is the hand sum of the book after each step.
TEST_F(Retorno, UmTituloLiquidadoPorDuasOcorrenciasEPelaTelaDeBaixaEntraUmaVez) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [DATA VENCIMENTO] = ?, [VALOR TOTAL A PAGAR] = 150.75, "
                               "[VALOR DESTA PARCELA] = 150.75"),
                {QDateTime(QDate(2024, 3, 10), QTime())});
  const auto confere = [&](qint64 recebimentos, const char* total) {
    EXPECT_EQ(contagem(bnc1(), "SELECT COUNT(*) FROM caixa WHERE [TIPO DE MOVIMENTO] = 'E'"), recebimentos);
    Money soma;
    const db::RecordSet m = bnc1().query(QStringLiteral("SELECT VALOR, [TIPO DE MOVIMENTO] FROM caixa"));
    for (qsizetype i = 0; i < m.count(); ++i)
      soma += db::toText(m.valueAt(i, 1)) == QLatin1String("E") ? db::toMoney(m.valueAt(i, 0)) : -db::toMoney(m.valueAt(i, 0));
    EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [saldo atual] FROM saldos"))), soma);
    EXPECT_EQ(soma, *Money::parse(QString::fromLatin1(total)));
  };
  TituloTeste liquidado = titulo("00012345", "06");
  importa(financetest::arquivo341({liquidado}));
  confere(1, "148.25");  // 150,75 in, the 2,50 tariff out
  TituloTeste baixado = titulo("00012345", "10");
  baixado.data = QStringLiteral("160324");
  QStringList avisos;
  importa(financetest::arquivo341({baixado}), true, nullptr, &avisos);
  confere(1, "148.25");
  EXPECT_EQ(avisos, QStringList{finance::avisojalancado(QStringLiteral("100"), centro)});

  const std::optional<finance::ContaDaBaixa> c =
      finance::localizaconta(bnc(), finance::ModoBaixa::Receber, {QStringLiteral("100"), QStringLiteral("10/03/2024")}, {});
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->pago);
  finance::LiquidacaoConta l;
  l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
  l.pagamento = QDate(2024, 3, 18);
  l.lancarnocaixa = true;
  const finance::ResultadoLiquidacao r = finance::liquidaconta(bnc(), bnc1(), l, *c);
  EXPECT_TRUE(r.gravada);
  ASSERT_TRUE(r.caixa);
  EXPECT_EQ(r.caixa->lancamento, finance::Lancamento::JaLancado);
  EXPECT_EQ(r.caixa->aviso, finance::avisojalancado(QStringLiteral("100"), centro));
  confere(1, "148.25");
}

// A title paid in part leaves its difference title under the same
// our-number: the bank's liquidation of that number settles and posts the
// difference, the unpaid one, not the paid title again.
TEST_F(Retorno, ALiquidationSettlesTheUnpaidDifferenceTitleOfItsNumber) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = '100'"),
                {QDateTime(QDate(2024, 3, 1), QTime())});
  conta(QStringLiteral("100/A"), QStringLiteral("12345"));
  importa(financetest::arquivo341({titulo("00012345", "06")}));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("100/A"), "PAGO")));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("100"), "DATA DO PAGAMENTO")), QDate(2024, 3, 1));
  EXPECT_EQ(db::toMoney(bnc1().scalar(QStringLiteral("SELECT VALOR FROM caixa WHERE CODIGO = '100/A'"))), Money::fromCents(15075));
  EXPECT_EQ(contagem(bnc1(), "SELECT COUNT(*) FROM caixa WHERE [TIPO DE MOVIMENTO] = 'E'"), 1);
}

// A return that says what the bank paid settles that amount: 200,00 paid
// of a title of 329,00 settles it for 200,00, posted so, and leaves 129,00
// open on the title of the difference, as the receivable form's part
// payment does; the import lists it. A paid value that cannot be read
// settles the title whole, as before; a second import adds nothing.
TEST_F(Retorno, APartPaymentLeavesTheRestOpen) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  conta(QStringLiteral("101"), QStringLiteral("22222"));
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR DESTA PARCELA] = 329, [VALOR TOTAL A PAGAR] = 329, "
                               "[DATA VENCIMENTO] = ?, [CODIGO CLIENTE] = '00001'"),
                {QDateTime(QDate(2024, 3, 10), QTime())});
  TituloTeste parte = titulo("00012345", "06"), ilegivel = titulo("00022222", "06");
  for (TituloTeste* t : {&parte, &ilegivel}) {
    t->valor = QStringLiteral("0000000032900");
    t->tarifa = QStringLiteral("0000000000000");
  }
  parte.pago = QStringLiteral("0000000020000");
  ilegivel.pago = QStringLiteral("0000000020O00");
  const auto importa = [&] {
    const finance::ArquivoRetorno a = finance::leretorno(financetest::arquivo341({parte, ilegivel}));
    finance::PedidoRetorno p;
    p.arquivo = QStringLiteral("/dados/CB1503.ret");
    p.centrocusto = centro;
    p.lancarnocaixa = true;
    p.cnpj = Empresa;
    QStringList notas;
    const finance::ResultadoRetorno r =
        finance::aplicaretorno(bnc(), bnc1(), nullptr, a, p, [&](int, const finance::LinhaRetorno& l, const auto&) {
          notas << l.nota;
          EXPECT_EQ(l.avisos, QStringList());
        });
    EXPECT_EQ(r.totais.liquidados + r.totais.repetidas, 2);
    return notas;
  };
  EXPECT_EQ(importa(), (QStringList{"Pago em parte: 200,00 de 329,00; em aberto 129,00 na conta 100/A", ""}));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("100"), "PAGO")));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100"), "VALOR EM DINHEIRO")), Money::fromCents(20000));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("100"), "PARCIAL")));
  EXPECT_EQ(db::toText(coluna(QStringLiteral("100"), "numero nova")), QStringLiteral("100/A"));
  // The rest, open, due when the title was, found by the title's number.
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("100/A"), "PAGO")));
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("100/A"), "DATA DO PAGAMENTO")));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100/A"), "VALOR TOTAL A PAGAR")), Money::fromCents(12900));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100/A"), "VALOR DESTA PARCELA")), Money::fromCents(12900));
  EXPECT_EQ(db::toText(coluna(QStringLiteral("100/A"), "TITULO")), QStringLiteral("12345"));
  EXPECT_EQ(db::toText(coluna(QStringLiteral("100/A"), "CODIGO CLIENTE")), QStringLiteral("00001"));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("100/A"), "DATA VENCIMENTO")), QDate(2024, 3, 10));
  EXPECT_EQ(db::toMoney(bnc1().scalar(QStringLiteral("SELECT VALOR FROM caixa WHERE CODIGO = '100'"))), Money::fromCents(20000));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT valorpago FROM [historico contas] WHERE codigo = '00012345'"))),
            Money::fromCents(20000));
  // The paid value not read: the title settles whole.
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("101"), "VALOR EM DINHEIRO")), Money::fromCents(32900));
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("101"), "PARCIAL")));
  EXPECT_EQ(contagem(bnc(), "SELECT COUNT(*) FROM [CONTAS A RECEBER]"), 3);

  importa();
  EXPECT_EQ(contagem(bnc(), "SELECT COUNT(*) FROM [CONTAS A RECEBER]"), 3);
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("100/A"), "VALOR TOTAL A PAGAR")), Money::fromCents(12900));
  EXPECT_EQ(contagem(bnc1(), "SELECT COUNT(*) FROM caixa"), 2);
}

// A title marked paid by hand, without a payment date, written off by the
// bank: the write-off is the bank's own account of a title paid already,
// written as the import writes it and recorded under the return's undo.
TEST_F(Retorno, AWriteOffOfATitleMarkedPaidIsTheBanksOwnAccount) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE WHERE CODIGO = '100'"));
  importa(financetest::arquivo341({titulo("00012345", "09")}));
  EXPECT_FALSE(db::toFlag(coluna(QStringLiteral("100"), "PAGO")));
  EXPECT_EQ(db::toDate(coluna(QStringLiteral("100"), "DATAbaixa")), QDate(2024, 3, 15));
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"),
                                   QStringLiteral("ocorrências do retorno bancário em conta paga")),
            1);
}

// Two companies' wallets number their slips apart, so their our-numbers
// meet: A's return of 00000101, then B's return of the same number, each
// settle their own company's title once, its receipt and tariff in its own
// book and its history row its own; a second import of either, in its
// company's hands, posts nothing and says it was applied before.
TEST_F(Retorno, EachCompanysReturnOfOneOurNumberSettlesItsOwnTitleOnce) {
  const QString outra = QStringLiteral("99888777000166");
  common::IssuingCompany& e = common::empresa();
  e.numeroempresas = 2;
  e.cnpjprimeira = Empresa;
  const auto emmaos = [&](const QString& cnpj) {
    e.cnpjempresa = cnpj;
    return e.filtrocnpj();
  };
  // Each company's register and its title of the number.
  emmaos(outra);
  finance::FichaCaixa f;
  f.codigo = QStringLiteral("0");
  f.descricao = QStringLiteral("BANCO B");
  f.banco = QStringLiteral("341");
  f.centrocusto = centro;
  for (QString* v : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *v = QStringLiteral("0");
  const qint64 deb = finance::gravacaixa(bnc(), f, 0, outra, true, std::nullopt).codigo;
  conta(QStringLiteral("0001"), QStringLiteral("00000101"));
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, TITULO, cnpj, [NOME CLIENTE], CAIXA, PAGO) "
                               "VALUES ('0001', '00000101', ?, 'BETA', ?, FALSE)"),
                {outra, QString::number(deb)});
  const QByteArray arquivo = financetest::arquivo341({titulo("00000101", "06")});
  const auto importade = [&](const QString& cnpj) {
    const finance::ArquivoRetorno a = finance::leretorno(arquivo);
    finance::PedidoRetorno p;
    p.arquivo = QStringLiteral("/dados/CB1503.ret");
    p.centrocusto = centro;
    p.lancarnocaixa = true;
    p.cnpj = cnpj;
    p.filtro = emmaos(cnpj);
    return finance::aplicaretorno(bnc(), bnc1(), nullptr, a, p).totais;
  };
  // What each company holds: its title paid, its book's movements and
  // their sum, its history rows.
  const auto retrato = [&](const QString& cnpj) {
    const db::Rows livro = database().select(QStringLiteral("mestre"),
                                             QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM caixa WHERE cnpj = ?"), {cnpj});
    return QStringLiteral("%1 %2 %3/%4 %5")
        .arg(db::toInteger(bnc().scalar(
            QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE PAGO = TRUE AND cnpj = ?"), {cnpj})))
        .arg(db::toInteger(livro.values[0]))
        .arg(db::toMoney(livro.values[1]).toDouble(), 0, 'f', 2)
        .arg(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [historico contas] WHERE cnpj = ?"), {cnpj})))
        .arg(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [historico contas] WHERE COALESCE(cnpj, '') = ''"))));
  };
  // The receipt of 150,75 and the tariff of 2,50.
  const QString aplicado = QStringLiteral("1 2 153.25/1 0"), nada = QStringLiteral("0 0 0.00/0 0");
  EXPECT_EQ(importade(Empresa).liquidados, 1);
  EXPECT_EQ(retrato(Empresa), aplicado);
  EXPECT_EQ(retrato(outra), nada);
  const finance::TotaisRetorno b = importade(outra);
  EXPECT_EQ(b.liquidados, 1);
  EXPECT_EQ(b.repetidas, 0);
  EXPECT_EQ(retrato(outra), aplicado);
  EXPECT_EQ(retrato(Empresa), aplicado);
  for (const QString& cnpj : {Empresa, outra}) {
    SCOPED_TRACE(cnpj.toStdString());
    const finance::TotaisRetorno de_novo = importade(cnpj);
    EXPECT_EQ(de_novo.liquidados, 0);
    EXPECT_EQ(de_novo.repetidas, 1);
    EXPECT_EQ(retrato(Empresa), aplicado);
    EXPECT_EQ(retrato(outra), aplicado);
  }
  // The title's bank history in each company's hands is its own row, of
  // the two rows of the our-number.
  for (const QString& cnpj : {Empresa, outra}) {
    db::DataControl grade;
    grade.setConnectionKey(QStringLiteral("BNC"));
    finance::mostrahistorico(grade, QStringLiteral("00000101"), emmaos(cnpj));
    EXPECT_EQ(grade.recordset().count(), 1) << cnpj.toStdString();
  }
}

// The history rows an earlier version stored without a company: the
// update gives each the company of the title it names, by the receivable's
// code or the our-number its TITULO holds, or by the payable's code; where
// both companies hold the number, the title whose occurrences hold the
// row's text; a row no single title decides stays without one, the first
// company's.
TEST_F(Retorno, TheUpdateGivesEachStoredHistoryRowItsTitlesCompany) {
  const QString outra = QStringLiteral("99888777000166");
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("historico contas"))
        .col(QStringLiteral("codigo"), db::ColumnType::Text, 25)
        .col(QStringLiteral("data"), db::ColumnType::DateTime)
        .col(QStringLiteral("historico"), db::ColumnType::Text, 250)
        .col(QStringLiteral("tipo"), db::ColumnType::Int16);
  });
  const auto receber = [&](const char* codigo, const char* titulo, const QString& cnpj, const char* ocorrencia) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, TITULO, cnpj, ocorrencia, PAGO) VALUES (?, ?, ?, ?, FALSE)"),
                  {QLatin1String(codigo), QLatin1String(titulo), cnpj, QString::fromUtf8(ocorrencia)});
  };
  receber("A1", "00000202", Empresa, "");
  receber("A2", "101", Empresa, "ENTRADA CONFIRMADA");
  receber("B2", "00000101-7", outra, "ENTRADA CONFIRMADALIQUIDAÇÃO NORMAL");
  receber("A3", "303", Empresa, "");
  receber("B3", "303", outra, "");
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj) VALUES ('P9', ?)"), {outra});
  const struct {
    const char* codigo;
    int tipo;
    const char* historico;
    const char* empresa;  // what the update gives it ("" none)
  } linhas[] = {
      {"00000202", 1, "LIQUIDAÇÃO NORMAL", "A"},   // A's title by its our-number
      {"A1", 1, "ligou o cliente", "A"},           // A's title by its code
      {"00000101", 1, "LIQUIDAÇÃO NORMAL", "B"},   // both hold 101: B's occurrences hold the text
      {"00000101", 1, "ENTRADA CONFIRMADA", ""},   // both hold it: undecided
      {"00000303", 1, "BAIXA SIMPLES", ""},        // neither's occurrences tell
      {"P9", 2, "pagar dia 10", "B"},              // B's payable
      {"A1", 2, "sem conta a pagar", ""},          // no payable of the code
  };
  for (const auto& l : linhas)
    bnc().execute(QStringLiteral("INSERT INTO [historico contas] (codigo, tipo, historico) VALUES (?, ?, ?)"),
                  {QLatin1String(l.codigo), l.tipo, QString::fromUtf8(l.historico)});
  db::Schema novo;
  finance::declareSchema(novo);
  company::declareSchema(novo);
  security::declareSchema(novo);
  core::atualizaestrutura(database(), novo);
  const db::RecordSet rs = bnc().query(QStringLiteral("SELECT codigo, tipo, historico, cnpj FROM [historico contas] ORDER BY [__chave]"));
  ASSERT_EQ(rs.count(), int(std::size(linhas)));
  for (int i = 0; i < rs.count(); ++i) {
    const auto& l = linhas[i];
    SCOPED_TRACE(l.historico);
    const QString esperado = QString::fromLatin1(l.empresa) == QLatin1String("A")   ? Empresa
                             : QString::fromLatin1(l.empresa) == QLatin1String("B") ? outra
                                                                                    : QString();
    EXPECT_EQ(db::toText(rs.valueAt(i, 3)), esperado);
  }
}

TEST_F(Retorno, JaPagaSemCaixaESemLancamento) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [DATA DO PAGAMENTO] = ?"), {QDateTime(QDate(2024, 3, 1), QTime())});
  conta(QStringLiteral("200"), QStringLiteral("22222"), QString());
  conta(QStringLiteral("300"), QStringLiteral("33333"));
  QStringList avisos;
  importa(financetest::arquivo341({titulo("00012345", "06"), titulo("00022222", "06")}), true, nullptr, &avisos);
  // Already paid: flags and receipt, no tariff.
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("100"), "PAGO")));
  EXPECT_TRUE(db::isNull(coluna(QStringLiteral("100"), "despesas")));
  EXPECT_EQ(contagem(bnc1(), "SELECT COUNT(*) FROM caixa WHERE CODIGO LIKE '100%'"), 1);
  // No register: nothing posted, the receivable settled all the same.
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("200"), "PAGO")));
  EXPECT_EQ(db::toMoney(coluna(QStringLiteral("200"), "despesas")), Money::fromCents(250));
  EXPECT_EQ(contagem(bnc1(), "SELECT COUNT(*) FROM caixa WHERE CODIGO LIKE '200%'"), 0);
  ASSERT_EQ(avisos.size(), 2);
  EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Erro ao lançar")));
  // Setting 32 off: settled without a movement.
  importa(financetest::arquivo341({titulo("00033333", "06")}), false);
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("300"), "PAGO")));
  EXPECT_EQ(contagem(bnc1(), "SELECT COUNT(*) FROM caixa WHERE CODIGO LIKE '300%'"), 0);
}

TEST_F(Retorno, UmaLinhaQueFalhaNadaDeixa) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"), {QStringLiteral("UPDATE")});
  QStringList avisos;
  const finance::TotaisRetorno t = importa(financetest::arquivo341({titulo("00012345", "06")}), true, nullptr, &avisos);
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("erro "))) << avisos[0].toStdString();
  EXPECT_EQ(t.carregados, 1);
  EXPECT_EQ(t.liquidados, 0);
  EXPECT_EQ(historicos(), 0);
  EXPECT_EQ(movimentos(), 0);
}

// A cash book that refuses the movements: each line still keeps its
// history row and its receivable's changes, and says what was not posted.
TEST_F(Retorno, UmCaixaQueRecusaDeixaCadaLinhaComOQueGravou) {
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  conta(QStringLiteral("200"), QStringLiteral("22222"));
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("caixa"), {QStringLiteral("INSERT")});
  QStringList avisos;
  const finance::TotaisRetorno t =
      importa(financetest::arquivo341({titulo("00012345", "06"), titulo("00022222", "06")}), true, nullptr, &avisos);
  EXPECT_EQ(t.liquidados, 2);
  EXPECT_EQ(historicos(), 2);
  EXPECT_EQ(movimentos(), 0);
  for (const char* c : {"100", "200"}) {
    EXPECT_TRUE(db::toFlag(coluna(QLatin1String(c), "PAGO"))) << c;
    EXPECT_EQ(db::toMoney(coluna(QLatin1String(c), "despesas")), Money::fromCents(250)) << c;
  }
  // The receipt and the tariff of each line.
  ASSERT_EQ(avisos.size(), 4);
  for (const QString& a : avisos) EXPECT_TRUE(a.startsWith(QStringLiteral("Erro ao lançar Erro : "))) << a.toStdString();
}

TEST_F(Retorno, BaixacontaPostaNoSaldoEscolhido) {
  const auto posta = [&](const char* codigo, qint16 saldo, const char* tipo, Money valor = Money::fromUnits(10)) {
    return finance::baixaconta(bnc(), bnc1(), qint16(loja), saldo, QStringLiteral("Arquivo Retorno"), false, QString(),
                               QLatin1String(codigo), QStringLiteral("3.1"), QStringLiteral("ACME"), valor,
                               QLatin1String(tipo), QStringLiteral("LIQUIDAÇÃO"),
                               finance::identidadedoevento(finance::FonteEvento::Recebimento, QLatin1String(codigo)));
  };
  ASSERT_TRUE(posta("1/1", 1, "E").lancado);
  // The register's first posting starts its running total.
  EXPECT_EQ(contagem(bnc(), "SELECT COUNT(*) FROM saldos"), 1);
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas"))), Money::fromUnits(10));
  EXPECT_FALSE(db::toFlag(bnc1().scalar(QStringLiteral("SELECT [saldo banco] FROM caixa"))));
  // The same movement again is refused, and says so.
  const finance::PostagemRetorno dupla = posta("1/1", 1, "E");
  EXPECT_FALSE(dupla.lancado);
  EXPECT_EQ(dupla.aviso, finance::avisojalancado(QStringLiteral("1/1"), QStringLiteral("3.1")));
  ASSERT_TRUE(posta("1Tarifa", 0, "S").lancado);
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [saldo Atual] FROM caixas"))), Money::fromUnits(-10));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [saldo atual] FROM saldos"))), Money());
  EXPECT_TRUE(db::toFlag(bnc1().scalar(QStringLiteral("SELECT [saldo banco] FROM caixa WHERE CODIGO = '1Tarifa'"))));
  EXPECT_EQ(movimentos(), 2);
  // A zero amount is written like any other and moves no balance; every
  // movement is dated with the day alone.
  ASSERT_TRUE(posta("2Tarifa", 0, "S", Money()).lancado);
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [saldo Atual] FROM caixas"))), Money::fromUnits(-10));
  EXPECT_EQ(movimentos(), 3);
  const db::RecordSet datas = bnc1().query(QStringLiteral("SELECT [DATA MOVIMENTO] FROM caixa"));
  for (qsizetype i = 0; i < datas.count(); ++i) EXPECT_EQ(db::toDateTime(datas.valueAt(i, 0)).time(), QTime(0, 0));
  bnc1().execute(QStringLiteral("DELETE FROM caixa WHERE CODIGO = '2Tarifa'"));
  // A closed register writes nothing and says why.
  bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ?"), {QDate(2024, 1, 1)});
  const finance::PostagemRetorno fechado = posta("2/2", 1, "E");
  EXPECT_FALSE(fechado.lancado);
  EXPECT_TRUE(fechado.aviso.startsWith(QStringLiteral("Erro ao lançar"))) << fechado.aviso.toStdString();
  EXPECT_EQ(movimentos(), 2);
}

TEST_F(Retorno, TituloOnlineSoParaLiquidacao) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the online slip service is a second PostgreSQL database";
  auto servico = financetest::servicoboletos(
      QStringLiteral(R"("nossonumero" text, "empresacnpj" text, "data do pagamento" timestamp(0), "pago" boolean)"));
  auto central = servico->connect();
  central->executeNative(QStringLiteral(R"(INSERT INTO "quilmar_quilmar1"."titulosempresas" VALUES )"
                                        R"(('00012345', '%1', NULL, false), ('00022222', '%1', NULL, false), )"
                                        R"(('100012345', '%1', NULL, false))")
                             .arg(Empresa));
  const db::ServerSettings& s = servico->settings();
  const db::Connection& c = registers::bancoremoto().abre(s, QStringLiteral("quilmar_quilmar1"));
  importa(financetest::arquivo341({titulo("00012345", "06"), titulo("00022222", "09")}), false, &c);
  const db::RecordSet rs = c.query(QStringLiteral("SELECT nossonumero, pago FROM titulosempresas ORDER BY nossonumero"));
  ASSERT_EQ(rs.count(), 3);
  EXPECT_TRUE(db::toFlag(rs.valueAt(0, 1)));   // 00012345: settled
  EXPECT_FALSE(db::toFlag(rs.valueAt(1, 1)));  // 00022222: only written off
  EXPECT_FALSE(db::toFlag(rs.valueAt(2, 1)));  // 100012345: another title
  registers::bancoremoto().fecha();
}

TEST_F(Retorno, OcorrenciasEntreguesSoNumaTabelaVazia) {
  // The fixture's rows are a user's: they stay as they are.
  db::fillReferenceData(database(), db::schema().tables());
  EXPECT_EQ(contagem(bnc(), "SELECT COUNT(*) FROM [ocorrencias itau]"), 4);
  bnc().execute(QStringLiteral("DELETE FROM [ocorrencias itau]"));
  db::fillReferenceData(database(), db::schema().tables());
  EXPECT_EQ(contagem(bnc(), "SELECT COUNT(*) FROM [ocorrencias itau] WHERE LEN(nocorrencia) <> 2"), 0);
  const struct {
    const char *banco, *codigo;
    bool liquidacao, baixa;
  } casos[] = {{"341", "06", true, false}, {"341", "09", false, true}, {"341", "10", true, true},
               {"341", "02", false, false}, {"237", "06", true, false}, {"001", "06", true, false}, {"104", "02", false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.banco) + " " + c.codigo);
    const db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT liquidacao, baixa FROM [ocorrencias itau] WHERE banco = ? AND nocorrencia = ?"),
        {QLatin1String(c.banco), QLatin1String(c.codigo)});
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(db::toFlag(rs.valueAt(0, 0)), c.liquidacao);
    EXPECT_EQ(db::toFlag(rs.valueAt(0, 1)), c.baixa);
  }
  // The import reads them: bank 341's "06" settles.
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  importa(financetest::arquivo341({titulo("00012345", "06")}));
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("100"), "PAGO")));
}

class TelaRetorno : public Retorno {
 protected:
  FormHarness h;
  finance::Importcob* f = nullptr;
  void SetUp() override {
    Retorno::SetUp();
    finance::registerForms(ui::forms());
    f = dynamic_cast<finance::Importcob*>(&h.open(QStringLiteral("Importcob")));
    ASSERT_NE(f, nullptr);
  }
  QString grava(const QByteArray& conteudo) {
    const QString caminho = QDir(h.dataFolder()).filePath(QStringLiteral("CB1503.ret"));
    QFile a(caminho);
    EXPECT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
    a.write(conteudo);
    return caminho;
  }
};

TEST_F(TelaRetorno, ImportaListaEImprime) {
  EXPECT_TRUE(f->Option2->isChecked());
  // No cost centre: no file is asked for, and the user is told where
  // cost centres are kept.
  h.dialogs().expectMessage(QStringLiteral("Selecione ou digite o centro de custos para as tarifas\r"
                                           "Onde fica: menu Arquivos > Cadastros > Centro de Custo"));
  f->Command2_Click();
  // "Imprimir Resultado" before any file does nothing.
  f->CommandXPFree1_Click();
  EXPECT_TRUE(common::relatorio().nomerelatorio.isEmpty());

  conta(QStringLiteral("100"), QStringLiteral("12345"));
  const QString caminho = grava(financetest::arquivo341({titulo("00012345", "06"), titulo("00099999", "77")}));
  f->Text1->setText(QStringLiteral("3.1"));
  h.dialogs().expectFile(QStringLiteral("Localizar o Arquivo Retorno de Cobrança")).answer(caminho);
  h.dialogs().expectMessage(QStringLiteral("1 linha(s) sem conta a receber com o seu nosso número"));
  f->Command2_Click();
  const QAbstractItemModel* m = f->MSFlexGrid1->model();
  ASSERT_EQ(m->rowCount(), 2);
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Liquidação/Baixa"));
  const QStringList primeira{"ACME", "10/03/2024", "15/03/2024", "150,75", "109", "00012345", "NF123/1", "0,00",
                             "06 LIQUIDAÇÃO NORMAL"};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(m->index(0, c).data().toString(), primeira[c]) << c;
  EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("Sem nome no cliente"));
  EXPECT_EQ(m->index(1, 8).data().toString(), QStringLiteral("Nenhuma conta a receber com este nosso número"));
  EXPECT_EQ(f->Label2->text(), QStringLiteral("Titulos Carregados: 2"));
  EXPECT_EQ(f->Label4->text(), QStringLiteral("Titulos Liquidados : 1"));

  // The same file again: nothing applied, and the totals say so.
  h.dialogs().expectFile(QStringLiteral("Localizar o Arquivo Retorno de Cobrança")).answer(caminho);
  h.dialogs().expectMessage(QStringLiteral("1 linha(s) já aplicada(s) por um retorno anterior: nada foi lançado de novo\n"
                                           "1 linha(s) sem conta a receber com o seu nosso número"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->Label2->text(), QStringLiteral("Titulos Carregados: 2"));
  EXPECT_EQ(f->Label4->text(), QStringLiteral("Titulos Liquidados : 0"));
  EXPECT_EQ(f->Label6->text(), QStringLiteral("Total Descontos: R$ 0,00"));
  EXPECT_EQ(m->index(0, 8).data().toString(), QStringLiteral("06 LIQUIDAÇÃO NORMAL - Já aplicada antes: nada foi lançado de novo"));
  EXPECT_EQ(m->index(1, 8).data().toString(), QStringLiteral("Nenhuma conta a receber com este nosso número"));

  // Another file's rows are not printed.
  bnc().execute(QStringLiteral("INSERT INTO [historico contas] (codigo, historico, tipo, ARQUIVO) VALUES "
                               "('00077777', 'OUTRO ARQUIVO', 1, '/dados/outro.ret')"));
  ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                           [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
  QString impresso;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("historicoc"));
    EXPECT_EQ(r.formulaselecao, QStringLiteral("{historico_contas.ARQUIVO} = '") + caminho + u'\'');
    impresso = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao).simplified();
  });
  f->CommandXPFree1_Click();
  EXPECT_TRUE(impresso.contains(QStringLiteral("00012345 NF123/1 15/03/2024 10/03/2024 LIQUIDAÇÃO NORMAL 150,75 150,75 2,50")))
      << impresso.toStdString();
  EXPECT_FALSE(impresso.contains(QStringLiteral("OUTRO ARQUIVO")));
}

// The import loads no rights of its own: those of the form that opened it
// are still in force when it closes.
TEST_F(TelaRetorno, KeepsTheRightsOfTheFormThatOpenedIt) {
  security::direitos() = {true, true, true, true, true};
  f->Form_Activate();
  EXPECT_TRUE(security::direitos().podegravar);
  EXPECT_TRUE(security::direitos().podeconsultar);
}

// A refused file's notice stays in the main window's status bar until a
// later import goes through: that one says so there, in its place.
TEST_F(TelaRetorno, UmaImportacaoQueDaCertoSubstituiARecusaNaBarraDeStatus) {
  ui::StatusBarPanels& barra = testsupport::barradestatus();
  conta(QStringLiteral("100"), QStringLiteral("12345"));
  f->Text1->setText(centro);
  const QByteArray bom = financetest::arquivo341({titulo("00012345", "06")});
  h.dialogs().expectMessage(QStringLiteral("Arquivo de retorno recusado"), ui::ScriptedDialogs::Contains);
  f->Enche_Grid1(grava(QByteArray(bom).replace(QByteArray("0000000015075"), QByteArray("00000000015A5"))));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(barra.panelText(1).startsWith(QStringLiteral("Atenção: Arquivo de retorno recusado")))
      << barra.panelText(1).toStdString();
  f->Enche_Grid1(grava(bom));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(coluna(QStringLiteral("100"), "PAGO")));
  EXPECT_EQ(barra.panelText(1), QStringLiteral("Arquivo de retorno CB1503.ret importado: 1 título(s) carregado(s)."));
}

TEST_F(TelaRetorno, ArquivoRecusadoDizENadaLista) {
  const QString caminho = grava(QByteArray(financetest::arquivo341({titulo("00012345", "06")})).replace("02RETORNO", "01REMESSA"));
  h.dialogs().expectMessage(QStringLiteral("Impossivel continuar este arquivo Não é de Retorno de Cobrança.."));
  f->Enche_Grid1(caminho);
  EXPECT_EQ(f->MSFlexGrid1->model()->rowCount(), 0);
  EXPECT_EQ(historicos(), 0);
}

}  // namespace
