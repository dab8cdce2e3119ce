// A note's commission from its save to the salesman's separations: the
// rows the save writes with its receivables, per instalment or per note,
// the separations by payment date and by issue date over them, the
// write-off, and what a re-save, a rate change and the note's deletion do
// to them.

#include <gtest/gtest.h>

#include <QDateTime>

#include "common/system_settings.h"
#include "fiscal/note_deletion_record.h"
#include "fiscal/note_receivables_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/commission_payment_record.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/vendedor_record.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

using db::Money;

const QString Numero = QStringLiteral("000100");
const QDate Emissao(2026, 12, 21);

// An amount as a box of the note form shows it: "500,00".
QString caixa(Money m) { return QString::number(m.toDouble(), 'f', 2).replace(u'.', u','); }


class ComissaoDaNota : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::SystemSettings& cfg = common::configuracoes();
  QStringList falhas;

  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "COMISSOES DE VENDA"},
                                       {"mestre", "COMISSOES DE VENDA"},
                                       {"mestre1", "VENDEDOR"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "NOTAS"},
                                       {"mestre1", "NOTAS1"},
                                       {"mestre1", "NFCE"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS1"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"},
                                       {"mestre1", "CONTAS A RECEBER"},
                                       {"mestre1", "MOVIMENTO ESTOQUE"},
                                       {"mestre1", "CAIXAS"},
                                       {"mestre", "BANCOS"},
                                       {"mestre", "CARTEIRAS"}});
    h.dialogs().setStrict(false);
    // Maximum discount 10 and step 0.5; the note number keeps six digits.
    for (const auto& [i, v] : std::initializer_list<std::pair<int, QVariant>>{
             {6, 10.0}, {7, 0.5}, {8, 10.0}, {9, 0.5}, {16, false}, {17, 0.0}, {18, 0.0}, {24, false}, {54, 6.0}})
      cfg.configuracao[size_t(i)] = v;
    taxa("5");
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("JOSE DA SILVA"));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  void porparcela(bool sim) { cfg.configuracao[16] = sim; }
  // Salesman 00001 at that rate on products and services.
  void taxa(const char* percentual) {
    sales::FichaVendedor v;
    v.codigo = QStringLiteral("00001");
    v.nome = QStringLiteral("VENDEDOR 00001");
    v.comissaovendas = v.comissaoservicos = QString::fromLatin1(percentual);
    db::RecordSet rs;
    sales::abrevendedor(rs, bnc(), v.codigo);
    sales::gravavendedor(bnc(), rs, v, security::Direitos{true, true, true, true, true});
  }
  fiscal::FalhaConta anota() {
    return [this](int passo, const platform::NumberedError& e) {
      falhas << QStringLiteral("%1 %2").arg(passo).arg(e.description());
      return false;
    };
  }

  // The note of `total` in products saved as the note form saves it: its
  // header, then its receivables removed, its commission worked out and
  // its receivables made again with that commission, in `parcelas` equal
  // instalments due 10 days apart.
  void grava(int parcelas, int tiponota = 1, int total = 1000) {
    const QString tabela = sales::tabelanotas(tiponota);
    bnc().execute(QStringLiteral("DELETE FROM %1 WHERE [NUMERO DA NOTA] = ? AND STATUS = ?").arg(tabela),
                  {Numero, tiponota >= 3});
    const Money valor = Money::fromUnits(total);
    const Money parcela = Money::fromCents(total * 100 / parcelas);
    bnc().execute(QStringLiteral("INSERT INTO %1 ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, "
                                 "[CODIGO DO CLIENTE], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], "
                                 "[VALOR TOTAL DA NOTA], [VALOR DESCONTO PECAS], [DESCONTO NEGOCIADO], CANCELADA, SAIDA, STATUS, "
                                 "[VALOR DA PRIMEIRA], [VALOR DA SEGUNDA], [VALOR DA TERCEIRA]) "
                                 "VALUES (?, '00007/26', ?, '00001', '00007', ?, 0, ?, 0, 0, FALSE, TRUE, ?, ?, ?, ?)")
                      .arg(tabela),
                  {Numero, QDateTime(Emissao, QTime(10, 30)), QVariant::fromValue(valor), QVariant::fromValue(valor),
                   tiponota >= 3, QVariant::fromValue(parcela),
                   parcelas >= 2 ? QVariant::fromValue(parcela) : QVariant(), parcelas >= 3 ? QVariant::fromValue(parcela) : QVariant()});

    fiscal::apagacontas(bnc(), Numero, tiponota, QString(), {}, anota());
    sales::NotaComissao n;
    n.orcamento = QStringLiteral("00007/26");
    n.emissao = Emissao.toString(QStringLiteral("dd/MM/yyyy"));
    n.cliente = QStringLiteral("00007");
    n.vendedor = QStringLiteral("00001");
    n.numero = Numero;
    n.nomecliente = QStringLiteral("JOSE DA SILVA");
    n.produtos = caixa(valor);
    n.iss = n.servicos = QStringLiteral("0,00");
    n.desconto = QStringLiteral("0");
    for (int k = 0; k < parcelas; ++k) {
      n.dias[size_t(k)] = QString::number(10 * k);
      n.parcelas[size_t(k)] = caixa(parcela);
    }
    n.criareceber = true;
    n.indicedigitos = 54;
    n.tiponota = tiponota;
    sales::TrabalhoComissao w;
    sales::calculacomissaonota(n, w);

    fiscal::NotaReceber r;
    r.tiponota = tiponota;
    r.numero = Numero;
    r.emissao = Emissao;
    r.cliente = QStringLiteral("00007");
    r.nomecliente = QStringLiteral("JOSE DA SILVA");
    r.vendedor = QStringLiteral("00001");
    r.nomevendedor = n.nomevendedor;
    r.pedido = QStringLiteral("00007/26");
    r.total = valor;
    r.comissoes = w.comissoes;
    for (int k = 0; k < parcelas; ++k) r.parcelas[size_t(k)] = {parcela, Emissao.addDays(10 * k), QString(), QString()};
    fiscal::geracontas(bnc(), bnc1(), r, parcelas, {}, anota());
  }
  // The client pays the instalment on that day, as the receivables
  // register records it: the receivable and its first commission row.
  void paga(const QString& codigo, const QDate& dia) {
    const QDateTime quando(dia, QTime(15, 0));
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"),
                  {quando, codigo});
    const QVariant id = bnc().scalar(
        QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? ORDER BY LANCAMENTO, id LIMIT 1"), {codigo});
    if (!db::isNull(id))
      bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET QUITADO = TRUE, [DATA DO PAGAMENTO] = ? WHERE id = ?"),
                    {quando, id});
  }

  // A separation of December 2026 for salesman 00001: the unpaid
  // commission it shows.
  double separa(bool porpagamento) {
    const sales::Separacao s{QStringLiteral("00001"), QDate(2026, 12, 1), QDate(2026, 12, 31), {}};
    db::RecordSet rsnotas, rsvendedor, rsgeral2;
    qint16 tiponota = 0;
    sales::TrabalhoComissao w;
    sales::abrevendedor(rsvendedor, bnc(), s.vendedor);
    sales::AmbienteSeparacao a{rsnotas, rsvendedor, rsgeral2, tiponota, w};
    const sales::RelatoSeparacao relato = [this](int linha, const platform::NumberedError& e) {
      falhas << QStringLiteral("%1 %2").arg(linha).arg(e.description());
    };
    const sales::ResultadoSeparacao r =
        porpagamento ? sales::separaporpagamento(bnc(), bnc1(), s, a, relato) : sales::separaporemissao(bnc(), bnc1(), s, a, relato, relato);
    return r.vazio ? 0 : r.total.toDouble();
  }
  // The write-off of the December commissions.
  void baixa() {
    sales::BaixaComissao b;
    b.vendedor = QStringLiteral("00001");
    b.inicio = QDate(2026, 12, 1);
    b.fim = QDate(2026, 12, 31);
    b.porparcela = cfg.ligado(16);
    b.agora = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
    sales::marcapagas(bnc(), b);
  }
  // Each commission row: its code, total and paid mark, paid ones first.
  QStringList linhas() {
    QStringList l;
    for (db::RecordSet rs = bnc().query(
             QStringLiteral("SELECT LANCAMENTO, TOTAL, PAGO FROM [COMISSOES DE VENDA] ORDER BY PAGO DESC, LANCAMENTO, TOTAL"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2%3").arg(rs[0].text()).arg(rs[1].toMoney().toDouble()).arg(rs[2].toBool() ? QStringLiteral(" pago") : QString());
    return l;
  }
  // Each receivable: its code and commission.
  QStringList contas() {
    QStringList l;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT CODIGO, COMISSAO FROM [CONTAS A RECEBER] ORDER BY CODIGO"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2").arg(rs[0].text()).arg(rs[1].toMoney().toDouble());
    return l;
  }
  QStringList caixas() {
    QStringList l;
    for (const ui::ShownDialog& d : h.dialogs().shown()) l << d.title + QStringLiteral(": ") + d.text;
    return l + falhas;
  }
};

// The note of 1.000,00 at 5 % in two instalments, both paid: 50,00 in each
// separation, however often it runs, in either mode; once the note is
// deleted, nothing.
TEST_F(ComissaoDaNota, EachSeparationCountsTheNotesCommissionOnceAndNothingOnceItIsDeleted) {
  for (const bool modo : {false, true}) {
    SCOPED_TRACE(modo ? "per instalment" : "per note");
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    porparcela(modo);
    grava(2);
    // Each receivable carries its instalment's share.
    EXPECT_EQ(contas(), (QStringList{QStringLiteral("000100/1 25"), QStringLiteral("000100/2 25")}));
    paga(Numero + QStringLiteral("/1"), QDate(2026, 12, 22));
    paga(Numero + QStringLiteral("/2"), QDate(2026, 12, 28));
    for (const bool porpagamento : {true, false, true, false}) {
      EXPECT_EQ(separa(porpagamento), 50) << (porpagamento ? "by payment " : "by issue ") << linhas().join(u',').toStdString();
    }
    ASSERT_EQ(fiscal::excluinota(bnc(), 1, Numero, QStringLiteral("00007"), {},
                                 [this] { fiscal::apagacontas(bnc(), Numero, 1, QString(), {}, anota()); }),
              fiscal::Exclusao::Excluida);
    for (const bool porpagamento : {true, false})
      EXPECT_EQ(separa(porpagamento), 0) << (porpagamento ? "by payment " : "by issue ") << linhas().join(u',').toStdString();
  }
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// A commission written off stays as it was paid: re-saving the note and
// changing the salesman's rate leave it, and what is owed besides is a row
// of the difference.
TEST_F(ComissaoDaNota, ACommissionPaidToTheSalesmanIsNeverChanged) {
  // Per instalment: 1.200,00 in three; the first instalment paid by the
  // client and its commission written off.
  porparcela(true);
  grava(3, 1, 1200);
  paga(Numero + QStringLiteral("/1"), QDate(2026, 12, 22));
  baixa();
  const QStringList pagas{QStringLiteral("000100/1 20 pago"), QStringLiteral("000100/2 20"), QStringLiteral("000100/3 20")};
  ASSERT_EQ(linhas(), pagas);
  grava(3, 1, 1200);
  EXPECT_EQ(linhas(), pagas);
  taxa("7");
  separa(false);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("000100/1 20 pago"), QStringLiteral("000100/1 8"), QStringLiteral("000100/2 28"),
                                   QStringLiteral("000100/3 28")}));

  // Per note: 1.000,00 in two, both paid and written off.
  bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  porparcela(false);
  taxa("5");
  grava(2);
  paga(Numero + QStringLiteral("/1"), QDate(2026, 12, 22));
  paga(Numero + QStringLiteral("/2"), QDate(2026, 12, 28));
  baixa();
  ASSERT_EQ(linhas(), QStringList{QStringLiteral("000100 50 pago")});
  grava(2);
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("000100 50 pago")});
  EXPECT_EQ(separa(false), 0);
  taxa("7");
  EXPECT_EQ(separa(false), 20);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("000100 50 pago"), QStringLiteral("000100 20")}));
  taxa("5");
  grava(2, 1, 2000);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("000100 50 pago"), QStringLiteral("000100 50")}));
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// An NF-e and a series U note of one number, per note, at 5 %: 1.000,00
// and 400,00 owe 50,00 and 20,00, each in its own entry, in both
// separations; the NF-e cancelled, the series U note keeps its 20,00. The
// same for a series A note and a service invoice, and for an NFC-e and a
// series U note, of one number.
TEST_F(ComissaoDaNota, NotesOfOneNumberAndTwoKindsKeepOneCommissionEach) {
  const struct {
    int tipo, outro;
    const char *codigo, *outrocodigo;
  } casos[] = {{3, 1, "000100NFE", "000100"}, {4, 2, "000100MNFSE", "000100M"}, {5, 1, "000100NFCE", "000100"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    for (const char* t : {"COMISSOES DE VENDA", "CONTAS A RECEBER", "NOTAS", "NOTAS1", "NFCE"})
      bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    grava(1, c.tipo, 1000);
    grava(1, c.outro, 400);
    const QStringList ambas{QStringLiteral("%1 20").arg(QLatin1String(c.outrocodigo)),
                            QStringLiteral("%1 50").arg(QLatin1String(c.codigo))};
    EXPECT_EQ(linhas(), ambas);
    paga(fiscal::codigoconta(Numero, 1, c.tipo), QDate(2026, 12, 22));
    paga(fiscal::codigoconta(Numero, 1, c.outro), QDate(2026, 12, 23));
    for (const bool porpagamento : {true, false, true}) {
      EXPECT_EQ(separa(porpagamento), 70) << (porpagamento ? "by payment " : "by issue ") << linhas().join(u',').toStdString();
      EXPECT_EQ(linhas(), ambas);
    }
    // The first note cancelled as the note form does: its header marked,
    // its receivables and commission removed.
    bnc().execute(QStringLiteral("UPDATE [%1] SET CANCELADA = TRUE, RETER = TRUE WHERE STATUS = TRUE").arg(sales::tabelanotas(c.tipo)));
    fiscal::apagacontas(bnc(), Numero, c.tipo, QString(), {}, anota());
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {fiscal::codigoconta(Numero, 1, c.tipo)});
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("%1 20").arg(QLatin1String(c.outrocodigo))});
    for (const bool porpagamento : {true, false})
      EXPECT_EQ(separa(porpagamento), 20) << (porpagamento ? "by payment " : "by issue ") << linhas().join(u',').toStdString();
    sales::limpareter(bnc());
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("%1 20").arg(QLatin1String(c.outrocodigo))});
  }
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// An NF-e re-saved in fewer instalments keeps the rows and receivables of
// those it has: 1.200,00 in three, then in one, at 5 %: 60,00.
TEST_F(ComissaoDaNota, ANoteReSavedInFewerInstalmentsKeepsTheRowsOfThoseItHas) {
  porparcela(true);
  grava(3, 3, 1200);
  ASSERT_EQ(linhas().size(), 3);
  grava(1, 3, 1200);
  // The row takes its receivable's code, which the receivables register
  // and the separations look it up by.
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("000100/1NFE 60")});
  EXPECT_EQ(contas(), QStringList{QStringLiteral("000100/1NFE 60")});
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

}  // namespace
