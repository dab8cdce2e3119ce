// A note's commission from its save to the salesman's separations: the
// rows the save writes with its receivables, per instalment or per note,
// the separations by payment date and by issue date over them, the
// write-off, and what a re-save, a rate change and the note's deletion do
// to them.

#include <gtest/gtest.h>

#include <QDateTime>

#include "common/issuing_company.h"
#include "common/system_settings.h"
#include "core/schema_update.h"
#include "finance/cash_registers_record.h"
#include "fiscal/note_deletion_record.h"
#include "fiscal/note_receivables_record.h"
#include "platform/db/connection.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/commission_payment_record.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/commission_steps.h"
#include "sales/vendedor_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

using db::Money;

const QString Numero = QStringLiteral("000100");
const QString Empresa = QStringLiteral("11222333000181");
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
                                       {"mestre", "CARTEIRAS"},
                                       {"mestre1", "EMPRESA"},
                                       {"mestre1", "PAGAMENTOS DE COMISSOES"}});
    h.dialogs().setStrict(false);
    // The installation's one company, in hand.
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('BRASA', ?)"), {Empresa});
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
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
  void grava(int parcelas, int tiponota = 1, int total = 1000, const QString& empresa = Empresa, bool cancelada = false) {
    common::empresa().cnpjempresa = empresa;
    const db::SqlCondition filtro = daempresa();
    const QString tabela = sales::tabelanotas(tiponota);
    bnc().execute(QStringLiteral("DELETE FROM %1 WHERE [NUMERO DA NOTA] = ? AND STATUS = ? AND cnpj = ?").arg(tabela),
                  {Numero, tiponota >= 3, empresa});
    const Money valor = Money::fromUnits(total);
    const Money parcela = Money::fromCents(total * 100 / parcelas);
    bnc().execute(QStringLiteral("INSERT INTO %1 ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, "
                                 "[CODIGO DO CLIENTE], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], "
                                 "[VALOR TOTAL DA NOTA], [VALOR DESCONTO PECAS], [DESCONTO NEGOCIADO], CANCELADA, SAIDA, STATUS, "
                                 "[VALOR DA PRIMEIRA], [VALOR DA SEGUNDA], [VALOR DA TERCEIRA], cnpj) "
                                 "VALUES (?, '00007/26', ?, '00001', '00007', ?, 0, ?, 0, 0, ?, TRUE, ?, ?, ?, ?, ?)")
                      .arg(tabela),
                  {Numero, QDateTime(Emissao, QTime(10, 30)), QVariant::fromValue(valor), QVariant::fromValue(valor), cancelada,
                   tiponota >= 3, QVariant::fromValue(parcela),
                   parcelas >= 2 ? QVariant::fromValue(parcela) : QVariant(), parcelas >= 3 ? QVariant::fromValue(parcela) : QVariant(),
                   empresa});

    fiscal::apagacontas(bnc(), Numero, tiponota, empresa, filtro, anota());
    const sales::TrabalhoComissao w = comissao(parcelas, tiponota, total, cancelada);

    fiscal::NotaReceber r;
    r.tiponota = tiponota;
    r.numero = Numero;
    r.emissao = Emissao;
    r.cliente = QStringLiteral("00007");
    r.nomecliente = QStringLiteral("JOSE DA SILVA");
    r.vendedor = QStringLiteral("00001");
    r.nomevendedor = QStringLiteral("VENDEDOR 00001");
    r.pedido = QStringLiteral("00007/26");
    r.total = valor;
    r.comissoes = w.comissoes;
    for (int k = 0; k < parcelas; ++k) r.parcelas[size_t(k)] = {parcela, Emissao.addDays(10 * k), QString(), QString()};
    r.cnpjempresa = empresa;
    r.cancelada = cancelada;
    fiscal::geracontas(bnc(), bnc1(), r, parcelas, filtro, anota());
  }
  // The note's commission worked out as its save does, for the company in
  // hand, from the note form's boxes.
  sales::TrabalhoComissao comissao(int parcelas, int tiponota, int total, bool cancelada) {
    const Money valor = Money::fromUnits(total);
    const Money parcela = Money::fromCents(total * 100 / parcelas);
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
    n.cancelada = cancelada;
    sales::TrabalhoComissao w;
    sales::calculacomissaonota(n, w);
    return w;
  }
  // The company filter of the company in hand, with several companies.
  db::SqlCondition daempresa() {
    const common::IssuingCompany& e = common::empresa();
    return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
  }
  // The client pays the instalment on that day, as the receivables
  // register records it: the receivable and its first commission row.
  void paga(const QString& codigo, const QDate& dia) {
    const QDateTime quando(dia, QTime(15, 0));
    const db::SqlCondition f = daempresa();
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?") + f.sql,
                  db::Params{quando, codigo} + f.params);
    const QVariant id = bnc().scalar(
        QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND cnpj = ? ORDER BY LANCAMENTO, id LIMIT 1"),
        {codigo, common::empresa().cnpjempresa});
    if (!db::isNull(id))
      bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET QUITADO = TRUE, [DATA DO PAGAMENTO] = ? WHERE id = ?"),
                    {quando, id});
  }

  // A separation of December 2026 for salesman 00001: the unpaid
  // commission it shows.
  double separa(bool porpagamento) {
    const sales::Separacao s{QStringLiteral("00001"), QDate(2026, 12, 1), QDate(2026, 12, 31), daempresa()};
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
    db::Transaction t(database());
    const sales::PagamentoComissao p = sales::marcapagas(bnc(), b);
    if (!p.vazio()) sales::registrapagamento(bnc(), p, b.vendedor, b.agora, sales::OrigemComissoesDeVenda, QString());
    t.commit();
  }
  // Empties the tables, paid commissions and all (the test's own undo).
  void esvazia(std::initializer_list<const char*> tabelas) {
    db::Transaction t(database());
    db::NamedUndo undo(database(), QStringLiteral("teste: tabelas esvaziadas"));
    for (const char* tabela : tabelas) bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela)));
    t.commit();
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

  // The note saved per instalment as the earlier version left it: its
  // receivables as now, its instalment rows coded as a series U note's
  // ("000100/1"); the client paid the first instalment on 22/12 and its
  // commission was paid to the salesman.
  void gravaanterior(int tiponota) {
    porparcela(true);
    grava(2, tiponota);
    bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ? WHERE LANCAMENTO = ?"),
                  {Numero + QStringLiteral("/1"), sales::codigoconta(Numero, 1, tiponota)});
    bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ? WHERE LANCAMENTO = ?"),
                  {Numero + QStringLiteral("/2"), sales::codigoconta(Numero, 2, tiponota)});
    const QDateTime dia(QDate(2026, 12, 22), QTime(15, 0));
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"),
                  {dia, sales::codigoconta(Numero, 1, tiponota)});
    bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE, QUITADO = TRUE, [DATA DO PAGAMENTO] = ? "
                                 "WHERE LANCAMENTO = ?"),
                  {dia, Numero + QStringLiteral("/1")});
  }
  void atualiza() { core::atualizaestrutura(database(), db::schema()); }
  // The commission's rows in all: owed and paid.
  std::pair<double, double> somas() {
    const db::RecordSet rs = bnc().query(QStringLiteral(
        "SELECT SUM(CASE WHEN PAGO = FALSE THEN TOTAL ELSE 0 END), SUM(CASE WHEN PAGO = TRUE THEN TOTAL ELSE 0 END) "
        "FROM [COMISSOES DE VENDA]"));
    return {rs[0].toMoney().toDouble(), rs[1].toMoney().toDouble()};
  }
};

// The note of 1.000,00 at 5 % in two instalments, both paid: 50,00 in each
// separation, however often it runs, in either mode; the note is not
// deleted while its instalments are paid, and still counts.
TEST_F(ComissaoDaNota, EachSeparationCountsTheNotesCommissionOnceAndThePaidNoteStays) {
  for (const bool modo : {false, true}) {
    SCOPED_TRACE(modo ? "per instalment" : "per note");
    esvazia({"COMISSOES DE VENDA", "CONTAS A RECEBER"});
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
              fiscal::Exclusao::Recebida);
    for (const bool porpagamento : {true, false})
      EXPECT_EQ(separa(porpagamento), 50) << (porpagamento ? "by payment " : "by issue ") << linhas().join(u',').toStdString();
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
  esvazia({"COMISSOES DE VENDA", "CONTAS A RECEBER"});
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
    testsupport::escrevefinais(database(), [&] {
      for (const char* t : {"COMISSOES DE VENDA", "CONTAS A RECEBER", "NOTAS", "NOTAS1", "NFCE"})
        bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    });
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
    testsupport::escrevefinais(database(), [&] {
      bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {fiscal::codigoconta(Numero, 1, c.tipo)});
    });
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

// An NF-e saved per instalment by the earlier version, upgraded and saved
// again unchanged: its rows take its code, the paid one stays paid, and the
// commission of 50,00 is counted once in each separation: nothing owed on
// the instalment the client paid, 25,00 on the other. Later starts change
// nothing.
TEST_F(ComissaoDaNota, AnEarlierVersionsInstalmentRowsAreTheNotesOwnAfterTheUpdate) {
  gravaanterior(3);
  atualiza();
  const QStringList recodificadas{QStringLiteral("000100/1NFE 25 pago"), QStringLiteral("000100/2NFE 25")};
  EXPECT_EQ(linhas(), recodificadas);
  db::schema().table(QStringLiteral("mestre1"), QStringLiteral("OUTRA")).col(QStringLiteral("x"), db::ColumnType::Int32);
  atualiza();
  atualiza();
  EXPECT_EQ(linhas(), recodificadas);
  grava(2, 3);
  EXPECT_EQ(linhas(), recodificadas);
  EXPECT_EQ(separa(true), 0) << linhas().join(u',').toStdString();
  EXPECT_EQ(separa(false), 25) << linhas().join(u',').toStdString();
  EXPECT_EQ(linhas(), recodificadas);
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// A series U note and an NF-e of one number, salesman and client, both
// saved per instalment: the earlier version kept one set of rows, the last
// saved note's, under the code both gave. The update cannot tell whose:
// the first note saved again, or the first separation that comes to an
// instalment, takes them as its own, and the other note makes its own. So
// the two commissions of 50,00 are 100,00 in all, the 25,00 paid stays
// paid, whichever comes first.
TEST_F(ComissaoDaNota, RowsTwoNotesOfTheNumberCouldOwnAreTakenByTheFirstThatComesToThem) {
  const struct {
    const char* caso;
    std::vector<int> ressalvas;  // note kinds saved again, in order; none: separations only
    QStringList linhas;
  } casos[] = {
      {"NF-e first",
       {3, 1},
       {QStringLiteral("000100/1NFE 25 pago"), QStringLiteral("000100/1 25"), QStringLiteral("000100/2 25"),
        QStringLiteral("000100/2NFE 25")}},
      {"series U first",
       {1, 3},
       {QStringLiteral("000100/1 25 pago"), QStringLiteral("000100/1NFE 25"), QStringLiteral("000100/2 25"),
        QStringLiteral("000100/2NFE 25")}},
      {"separations first",
       {},
       {QStringLiteral("000100/1 25 pago"), QStringLiteral("000100/1NFE 25"), QStringLiteral("000100/2 25"),
        QStringLiteral("000100/2NFE 25")}},
  };
  atualiza();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case on a database the update has not seen.
    esvazia({"COMISSOES DE VENDA", "CONTAS A RECEBER"});
    for (const char* t : {"PASSOS DE ATUALIZACAO", "ESTRUTURA"})
      database().execute(QStringLiteral("mestre5"), QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    porparcela(true);
    grava(2, 1);
    // The NF-e saved last wrote its rows over the series U note's.
    esvazia({"COMISSOES DE VENDA"});
    gravaanterior(3);
    atualiza();
    ASSERT_EQ(linhas(), (QStringList{QStringLiteral("000100/1 25 pago"), QStringLiteral("000100/2 25")}));
    for (const int tipo : c.ressalvas) grava(2, tipo);
    for (const bool porpagamento : {false, true, false}) separa(porpagamento);
    EXPECT_EQ(linhas(), c.linhas);
    EXPECT_EQ(somas(), (std::pair<double, double>{75, 25}));
    for (const int tipo : {1, 3}) grava(2, tipo);
    EXPECT_EQ(somas(), (std::pair<double, double>{75, 25}));
  }
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// A series U note of 1.000,00 and an NF-e of 600,00 of one number,
// salesman and client, saved per instalment by the earlier version, which
// coded the NF-e's first instalment row as the series U note's; the series
// U note's first instalment commission is paid. The update cannot tell the
// two rows of "000100/1" apart and leaves both to either note. Each note
// takes one, the one that matches its receivable (the commission it was
// given), and the other keeps its own: the NF-e saved first takes its 30,00
// and leaves the series U note's 25,00 paid; 55,00 owed through both
// separations and a re-save of each.
TEST_F(ComissaoDaNota, AnUndecidedRowIsTakenByTheOneNoteWhoseReceivableItMatches) {
  porparcela(true);
  grava(2, 1, 1000);
  bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE WHERE LANCAMENTO = ?"), {Numero + QStringLiteral("/1")});
  grava(1, 3, 600);
  bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ? WHERE LANCAMENTO = ?"),
                {Numero + QStringLiteral("/1"), sales::codigoconta(Numero, 1, 3)});
  atualiza();
  ASSERT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE [tipos anteriores] = '13'"))),
            2);
  const QStringList proprias{QStringLiteral("000100/1 25 pago"), QStringLiteral("000100/1NFE 30"), QStringLiteral("000100/2 25")};
  grava(1, 3, 600);
  EXPECT_EQ(linhas(), proprias);
  for (const bool porpagamento : {false, true, false}) {
    separa(porpagamento);
    EXPECT_EQ(linhas(), proprias) << porpagamento;
  }
  EXPECT_EQ(separa(false), 55);
  grava(2, 1, 1000);
  EXPECT_EQ(linhas(), proprias);
  EXPECT_EQ(somas(), (std::pair<double, double>{55, 25}));
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// The same with both rows paid and equal: the series U note and the NF-e
// of one value, both first instalments paid, both rows stored under the
// series U code. Each note takes one, paid as it was: nothing of the
// first instalments is owed again, nor offset by a row below zero.
TEST_F(ComissaoDaNota, TwoEqualPaidRowsOfOneEarlierCodeAreOneForEachNote) {
  porparcela(true);
  grava(2, 1, 1000);
  grava(2, 3, 1000);
  {
    db::Transaction t(database());
    db::NamedUndo undo(database(), QStringLiteral("teste: comissão como a versão anterior a gravou"));
    bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ? WHERE LANCAMENTO = ?"),
                  {Numero + QStringLiteral("/1"), sales::codigoconta(Numero, 1, 3)});
    bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE WHERE LANCAMENTO = ?"), {Numero + QStringLiteral("/1")});
    t.commit();
  }
  atualiza();
  ASSERT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE [tipos anteriores] = '13'"))),
            2);
  for (const bool porpagamento : {false, true, false}) separa(porpagamento);
  const QStringList proprias{QStringLiteral("000100/1 25 pago"), QStringLiteral("000100/1NFE 25 pago"), QStringLiteral("000100/2 25"),
                             QStringLiteral("000100/2NFE 25")};
  EXPECT_EQ(linhas(), proprias);
  EXPECT_EQ(somas(), (std::pair<double, double>{50, 50}));
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// A note's one entry the earlier version coded by its number alone, paid,
// which the update could give neither the series U note nor the NF-e of
// that number ("000100?"): the first of the two saved again takes it as
// its own, paid as it was, and owes nothing more; the other owes its own.
TEST_F(ComissaoDaNota, AnUndecidedNoteEntryIsTakenByTheFirstNoteThatComesToItPaidAsItWas) {
  atualiza();
  for (const int primeira : {3, 1}) {
    SCOPED_TRACE(primeira);
    // Each case on a database the update has not seen.
    esvazia({"COMISSOES DE VENDA", "CONTAS A RECEBER", "NOTAS"});
    for (const char* tabela : {"PASSOS DE ATUALIZACAO", "ESTRUTURA"})
      database().execute(QStringLiteral("mestre5"), QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela)));
    porparcela(false);
    grava(1, 1);
    grava(1, 3);
    // As the earlier version left it: one entry under the number, the last
    // saved note's, paid to the salesman.
    {
      db::Transaction t(database());
      db::NamedUndo undo(database(), QStringLiteral("teste: comissão como a versão anterior a gravou"));
      bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ?"), {Numero});
      bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ?, PAGO = TRUE, cnpj = NULL"), {Numero});
      t.commit();
    }
    atualiza();
    ASSERT_EQ(linhas(), QStringList{Numero + QStringLiteral("? 50 pago")});
    grava(1, primeira);
    grava(1, primeira == 3 ? 1 : 3);
    for (const bool porpagamento : {false, true}) separa(porpagamento);
    const QString tomada = sales::lancamentonota(Numero, primeira), outra = sales::lancamentonota(Numero, primeira == 3 ? 1 : 3);
    QStringList esperadas{tomada + QStringLiteral(" 50 pago"), outra + QStringLiteral(" 50")};
    EXPECT_EQ(linhas(), esperadas);
    EXPECT_EQ(somas(), (std::pair<double, double>{50, 50}));
  }
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// Which code each earlier instalment row is given: its note's kind where
// the stored notes and receivables of its number tell it; kept, and left to
// the first note that comes to it, where two kinds could own it.
TEST_F(ComissaoDaNota, TheUpdateGivesEachEarlierInstalmentRowItsNotesCode) {
  // The salesmen the notes name.
  testsupport::umvendedor(QStringLiteral("00001"), QStringLiteral("ANA"));
  testsupport::umvendedor(QStringLiteral("00002"), QStringLiteral("RUI"));
  const auto nota = [&](const char* numero, int tipo, const char* vendedor) {
    const QString tabela = tipo == 5 ? QStringLiteral("NFCE") : tipo == 2 || tipo == 4 ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS");
    bnc().execute(QStringLiteral("INSERT INTO %1 ([NUMERO DA NOTA], VENDEDOR, [CODIGO DO CLIENTE], status) VALUES (?, ?, '00007', ?)")
                      .arg(tabela),
                  {QString::fromLatin1(numero), QString::fromLatin1(vendedor), tipo >= 3});
  };
  const auto receber = [&](const char* numero, int tipo, const char* vendedor) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO DO VENDEDOR], [CODIGO CLIENTE]) "
                                 "VALUES (?, ?, ?, '00007')"),
                  {sales::codigoconta(QString::fromLatin1(numero), 1, tipo), QString::fromLatin1(numero), QString::fromLatin1(vendedor)});
  };
  const auto linha = [&](const char* codigo, const char* numero) {
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, CLIENTE, TOTAL, PAGO, [NUMERO NOTA]) "
                                 "VALUES ('00001', ?, '00007', 10, FALSE, ?)"),
                  {QString::fromLatin1(codigo), QString::fromLatin1(numero)});
  };
  const struct {
    const char* caso;
    std::function<void()> notas;
    const char* antes;
    const char* depois;  // the code, and "?13" when left to the kinds 1 and 3
  } casos[] = {
      {"an NF-e", [&] { nota("000201", 3, "00001"), receber("000201", 3, "00001"); }, "000201/1", "000201/1NFE"},
      {"a service invoice", [&] { nota("000202", 4, "00001"), receber("000202", 4, "00001"); }, "000202/1M", "000202/1MNFSE"},
      {"an NFC-e", [&] { nota("000203", 5, "00001"); }, "000203/1", "000203/1NFCE"},
      {"a series U note", [&] { nota("000204", 1, "00001"), receber("000204", 1, "00001"); }, "000204/1", "000204/1"},
      {"a series A note", [&] { nota("000205", 2, "00001"); }, "000205/1M", "000205/1M"},
      {"an NF-e with receivables beside a series U note without",
       [&] { nota("000206", 1, "00001"), nota("000206", 3, "00001"), receber("000206", 3, "00001"); }, "000206/1", "000206/1NFE"},
      {"an NF-e of the row's salesman beside another's series U note",
       [&] {
         nota("000207", 1, "00002"), receber("000207", 1, "00002");
         nota("000207", 3, "00001"), receber("000207", 3, "00001");
       },
       "000207/1", "000207/1NFE"},
      {"an NF-e and a series U note alike",
       [&] {
         nota("000208", 1, "00001"), receber("000208", 1, "00001");
         nota("000208", 3, "00001"), receber("000208", 3, "00001");
       },
       "000208/1", "000208/1?13"},
      {"no note on file", [] {}, "000209/1", "000209/1"},
  };
  testsupport::installProgramTables({{"mestre1", "NFCE"}});
  for (const auto& c : casos) {
    c.notas();
    linha(c.antes, QByteArray(c.antes).left(6).constData());
  }
  // A note's one row is the other step's: with no note of its number on
  // file it is marked undecided there, and left so here.
  linha("000210", "000210");
  atualiza();
  QStringList esperados, obtidos;
  for (const auto& c : casos) esperados << QString::fromLatin1(c.caso) + QStringLiteral(": ") + QString::fromLatin1(c.depois);
  esperados << QStringLiteral("one row: 000210?");
  const db::RecordSet rs = bnc().query(QStringLiteral("SELECT LANCAMENTO, [tipos anteriores] FROM [COMISSOES DE VENDA] ORDER BY id"));
  for (int i = 0; i < rs.count(); ++i)
    obtidos << (i < int(std::size(casos)) ? QString::fromLatin1(casos[i].caso) : QStringLiteral("one row")) + QStringLiteral(": ") +
                   rs.valueAt(i, 0).toString() + (rs.valueAt(i, 1).isNull() ? QString() : u'?' + rs.valueAt(i, 1).toString());
  EXPECT_EQ(obtidos, esperados);

  // The step run again over the rows as they stand, as after a copy from an
  // origin that lacked it: the row of 000208 that its series U note took,
  // beside the NF-e's own made since, and a series U note's row beside its
  // NF-e's, both saved since, stay the notes' own; nothing moves.
  {
    db::Transaction tr(bnc().database());
    sales::tomacomissoesanteriores(bnc(), {QStringLiteral("000208/1")}, QStringLiteral("00001"));
    tr.commit();
  }
  linha("000208/1NFE", "000208");
  nota("000211", 1, "00001"), receber("000211", 1, "00001");
  nota("000211", 3, "00001"), receber("000211", 3, "00001");
  linha("000211/1", "000211");
  linha("000211/1NFE", "000211");
  const auto todas = [&] {
    QStringList l;
    const db::RecordSet r =
        bnc().query(QStringLiteral("SELECT LANCAMENTO, [tipos anteriores] FROM [COMISSOES DE VENDA] ORDER BY id"));
    for (int i = 0; i < r.count(); ++i)
      l << r.valueAt(i, 0).toString() + (r.valueAt(i, 1).isNull() ? QString() : u'?' + r.valueAt(i, 1).toString());
    return l;
  };
  const QStringList antes = todas();
  for (const char* t : {"PASSOS DE ATUALIZACAO", "ESTRUTURA"})
    database().execute(QStringLiteral("mestre5"), QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
  atualiza();
  EXPECT_EQ(todas(), antes);
}


// ---------------------------------------------------------------------------
// Two companies whose notes share numbers: each company's commission is
// its own on every road.

const QString Outra = QStringLiteral("99888777000166");

class DuasEmpresas : public ComissaoDaNota {
 protected:
  qint64 caixaA = 0, caixaB = 0;
  void SetUp() override {
    ComissaoDaNota::SetUp();
    testsupport::installProgramTables({{"mestre", "CAIXA"}, {"mestre1", "saldos"}, {"mestre1", "MATERIAIS"}});
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('OUTRA', ?)"), {Outra});
    common::empresa().numeroempresas = 2;
    security::usuario().usuariologado = QStringLiteral("ANA");
    caixaA = caixa(Empresa);
    caixaB = caixa(Outra);
  }
  // An open register of the company.
  qint64 caixa(const QString& empresa) {
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QStringLiteral("LOJA");
    f.banco = QStringLiteral("341");
    f.conta = QStringLiteral("1111");
    f.centrocusto = QStringLiteral("3.1");
    for (QString* v : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *v = QStringLiteral("0");
    return finance::gravacaixa(bnc(), f, 0, empresa, true, std::nullopt).codigo;
  }
  void em(const QString& empresa) { common::empresa().cnpjempresa = empresa; }
  // The company's write-off by notes of salesman 00001's commissions from
  // `inicio` to the end of 2026, out of `registro`, on 05/01/2027.
  sales::ResultadoBaixa baixanotas(const QString& empresa, qint64 registro, const QDate& inicio) {
    em(empresa);
    sales::BaixaComissao b;
    b.vendedor = QStringLiteral("00001");
    b.inicio = inicio;
    b.fim = QDate(2026, 12, 31);
    b.agora = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
    b.caixa = qint16(registro);
    b.saldoempresa = 1;
    b.centro = QStringLiteral("3.1");
    QString aviso;
    const sales::ResultadoBaixa r = sales::baixapornotas(bnc(), bnc1(), b, aviso);
    EXPECT_TRUE(aviso.isEmpty() || r == sales::ResultadoBaixa::Pronto) << aviso.toStdString();
    return r;
  }
  // Each commission row: its company (A or B), code, total and paid mark.
  QStringList linhas() {
    QStringList l;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT cnpj, LANCAMENTO, TOTAL, PAGO FROM [COMISSOES DE VENDA] "
                                                       "ORDER BY cnpj, LANCAMENTO, TOTAL"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3%4")
               .arg(rs[0].text() == Empresa ? QStringLiteral("A") : rs[0].text() == Outra ? QStringLiteral("B") : rs[0].text(),
                    rs[1].text())
               .arg(rs[2].toMoney().toDouble())
               .arg(rs[3].toBool() ? QStringLiteral(" pago") : QString());
    return l;
  }
  // The cash book: register, code, kind and amount.
  QStringList livro() {
    QStringList l;
    for (db::RecordSet rs = bnc1().query(QStringLiteral("SELECT caixa, CODIGO, [TIPO DE MOVIMENTO], VALOR FROM caixa ORDER BY caixa"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3 %4")
               .arg(rs[0].toInt() == caixaA ? QStringLiteral("A") : QStringLiteral("B"), rs[1].text(), rs[2].text())
               .arg(rs[3].toMoney().toDouble());
    return l;
  }
};

// Company A's NF-e 000100 of 1.000,00 and company B's NF-e 000100 of
// 400,00, one salesman at 5 %: 50,00 and 20,00, each kept through the
// other's saves and separations, either mode; A's note cancelled, A's
// commission goes and B's 20,00 stays.
TEST_F(DuasEmpresas, EachCompanysNoteKeepsItsOwnCommission) {
  for (const bool modo : {false, true}) {
    SCOPED_TRACE(modo ? "per instalment" : "per note");
    esvazia({"COMISSOES DE VENDA", "CONTAS A RECEBER", "NOTAS"});
    porparcela(modo);
    const QString codigo = modo ? sales::codigoconta(Numero, 1, 3) : sales::lancamentonota(Numero, 3);
    grava(1, 3, 1000, Empresa);
    grava(1, 3, 400, Outra);
    const QStringList ambas{QStringLiteral("A %1 50").arg(codigo), QStringLiteral("B %1 20").arg(codigo)};
    EXPECT_EQ(linhas(), ambas);
    grava(1, 3, 1000, Empresa);
    EXPECT_EQ(linhas(), ambas);
    for (const QString& e : {Empresa, Outra}) {
      em(e);
      EXPECT_EQ(separa(false), e == Empresa ? 50 : 20);
      paga(sales::codigoconta(Numero, 1, 3), QDate(2026, 12, 22));
      EXPECT_EQ(separa(true), e == Empresa ? 50 : 20);
      EXPECT_EQ(linhas(), ambas);
    }
    grava(1, 3, 1000, Empresa, true);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("B %1 20").arg(codigo)});
    em(Outra);
    EXPECT_EQ(separa(false), 20);
  }
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// A's write-off pays A's commission out of A's register; B's stays owed in
// B, and B's write-off pays it out of B's.
TEST_F(DuasEmpresas, AWriteOffPaysTheCompanysOwnFromItsOwnRegister) {
  grava(1, 3, 1000, Empresa);
  grava(1, 3, 800, Outra);
  const auto baixa = [&](const QString& empresa, qint64 registro) {
    EXPECT_EQ(baixanotas(empresa, registro, QDate(2026, 12, 1)), sales::ResultadoBaixa::Pronto);
  };
  const QString codigo = sales::lancamentonota(Numero, 3);
  const QString movimento = sales::codigomovimento(QStringLiteral("00001"), QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
  baixa(Empresa, caixaA);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("A %1 50 pago").arg(codigo), QStringLiteral("B %1 40").arg(codigo)}));
  EXPECT_EQ(livro(), QStringList{QStringLiteral("A %1 S 50").arg(sales::codigodopagamento(movimento, 1))});
  em(Outra);
  EXPECT_EQ(separa(false), 40);
  baixa(Outra, caixaB);
  EXPECT_EQ(livro(), (QStringList{QStringLiteral("A %1 S 50").arg(sales::codigodopagamento(movimento, 1)),
                                  QStringLiteral("B %1 S 40").arg(sales::codigodopagamento(movimento, 2))}));
}

// A receivable of a code both companies hold, and NF-e of its number in
// both: the entry made from it is one, the company in hand's.
TEST_F(DuasEmpresas, TheEntryMadeFromAReceivableIsOneOfTheCompanyInHand) {
  porparcela(true);
  grava(1, 3, 1000, Empresa);
  grava(1, 3, 400, Outra);
  esvazia({"COMISSOES DE VENDA"});
  em(Empresa);
  const QString codigo = sales::codigoconta(Numero, 1, 3);
  EXPECT_EQ(sales::lancaentradareceber(bnc(), codigo, QStringLiteral("00001"), 3), 1);
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("A %1 50").arg(codigo)});
}

// The margin of a note: its own lines, of its kind and company, once. A's
// NF-e 000100 sells 100,00 over a minimum of 0 at 5 %: 5,00; B's NF-e and
// A's series U note of the number sell other lines.
TEST_F(DuasEmpresas, TheMarginReadsTheNotesOwnLinesOnce) {
  cfg.configuracao[24] = true;
  cfg.configuracao[17] = 5.0;
  cfg.configuracao[19] = 0.0;
  testsupport::umproduto(QStringLiteral("P1"), QStringLiteral("VALVULA"));
  grava(1, 3, 100, Empresa);
  grava(1, 1, 300, Empresa);
  grava(1, 3, 400, Outra);
  const struct {
    const char* empresa;
    bool status;
    double quantidade;
  } linhasdasnotas[] = {{"A", true, 1}, {"A", false, 3}, {"B", true, 4}};
  for (const auto& l : linhasdasnotas)
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE, [VALOR UNITÁRIO], "
                                 "status, cnpj) VALUES (?, 'P1', ?, 100, ?, ?)"),
                  {Numero, l.quantidade, l.status, l.empresa[0] == 'A' ? Empresa : Outra});
  em(Empresa);
  const sales::comissao::Margem m = sales::comissao::margemprodutos(bnc(), Numero, 3, 0, 5);
  EXPECT_EQ(m.venda, Money::fromUnits(100));
  EXPECT_EQ(m.resultado, Money::fromUnits(5));
}


// A note's commission paid to the salesman before the note was withheld
// stays paid through two separations of each kind, each of which clears
// the withheld notes' entries first, and is owed nowhere; what is unpaid
// of it goes. Of two companies, the clean-up takes the company's own alone.
TEST_F(DuasEmpresas, AWithheldNotesPaidCommissionStaysPaidAndTheCleanUpTakesTheCompanysOwn) {
  for (const bool modo : {false, true}) {
    SCOPED_TRACE(modo ? "per instalment" : "per note");
    esvazia({"COMISSOES DE VENDA", "CONTAS A RECEBER", "NOTAS"});
    porparcela(modo);
    grava(2, 1, 1000, Empresa);
    grava(2, 1, 400, Outra);
    em(Empresa);
    for (int k = 1; k <= 2; ++k) paga(sales::codigoconta(Numero, k, 1), QDate(2026, 12, 22));
    baixa();
    bnc().execute(QStringLiteral("UPDATE NOTAS SET RETER = TRUE"));
    const QStringList pagas = modo ? QStringList{QStringLiteral("A 000100/1 25 pago"), QStringLiteral("A 000100/2 25 pago"),
                                                 QStringLiteral("B 000100/1 10"), QStringLiteral("B 000100/2 10")}
                                   : QStringList{QStringLiteral("A 000100 50 pago"), QStringLiteral("B 000100 20")};
    ASSERT_EQ(linhas(), pagas);
    for (const bool porpagamento : {false, true, false, true}) {
      sales::limpareter(bnc());
      EXPECT_EQ(separa(porpagamento), 0) << porpagamento;
      EXPECT_EQ(linhas(), pagas) << porpagamento;
    }
    // B's own clean-up takes B's unpaid entries.
    em(Outra);
    sales::limpareter(bnc());
    QStringList sopagas = pagas;
    sopagas.removeIf([](const QString& l) { return l.startsWith(u'B'); });
    EXPECT_EQ(linhas(), sopagas);
  }
}

// A note cancelled, or saved again, while another station writes its
// commission off: the save waits for the write-off, then finds the entry
// paid and leaves it as it was paid, owing nothing more. On one machine
// the two take turns whole.
TEST_F(DuasEmpresas, ANoteSavedWhileItsCommissionIsWrittenOffLeavesItPaid) {
  for (const bool cancelada : {false, true}) {
    SCOPED_TRACE(cancelada ? "cancelled" : "saved again");
    esvazia({"COMISSOES DE VENDA", "CONTAS A RECEBER", "NOTAS", "PAGAMENTOS DE COMISSOES"});
    porparcela(false);
    grava(1, 3, 1000, Empresa);
    em(Empresa);
    if (backend() == db::Backend::Postgres) {
      const std::unique_ptr<db::ConnectionSet> a =
          testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC"), QStringLiteral("BNC1")});
      const db::Connection& abnc = a->get(QStringLiteral("BNC"));
      db::Transaction aberta(abnc.database());
      sales::BaixaComissao b;
      b.vendedor = QStringLiteral("00001");
      b.inicio = QDate(2026, 12, 1);
      b.fim = QDate(2026, 12, 31);
      b.agora = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
      ASSERT_FALSE(sales::marcapagas(abnc, b).vazio());
      testsupport::SegundaEstacao salva([&] { comissao(1, 3, 1000, cancelada); });
      ASSERT_TRUE(salva.esperabloqueio(abnc.database()));
      aberta.commit();
      salva.termina();
    } else {
      baixa();
      comissao(1, 3, 1000, cancelada);
    }
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("A 000100NFE 50 pago")});
  }
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}


// Rows as the previous version stored them, which named no company, in an
// installation of two companies: the update gives each the company of the
// stored receivables of its code and notes of its number and kind (a note
// of the days of one company counting as the first company's), narrowed
// by the row's salesman; a row none, or both, claim is marked and no
// company's save takes it. Later starts, and the step run again over the
// rows it carried, change nothing.
TEST_F(DuasEmpresas, TheUpdateGivesEachStoredEntryItsCompany) {
  // The salesmen the notes name.
  testsupport::umvendedor(QStringLiteral("00001"), QStringLiteral("ANA"));
  testsupport::umvendedor(QStringLiteral("00002"), QStringLiteral("RUI"));
  const auto nota = [&](const char* numero, bool status, const QVariant& cnpj, const char* vendedor) {
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj, VENDEDOR, [CODIGO DO CLIENTE]) "
                                 "VALUES (?, ?, ?, ?, '00007')"),
                  {QString::fromLatin1(numero), status, cnpj, QString::fromLatin1(vendedor)});
  };
  const auto conta = [&](const char* codigo, const QString& cnpj, const char* vendedor) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], cnpj, [CODIGO DO VENDEDOR], "
                                 "[CODIGO CLIENTE]) VALUES (?, ?, ?, ?, '00007')"),
                  {QString::fromLatin1(codigo), QString::fromLatin1(codigo).section(u'/', 0, 0), cnpj, QString::fromLatin1(vendedor)});
  };
  const auto entrada = [&](const char* vendedor, const char* lancamento, const char* numero, int total, bool pago) {
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [NUMERO NOTA], CLIENTE, TOTAL, PAGO) "
                                 "VALUES (?, ?, ?, '00007', ?, ?)"),
                  {QString::fromLatin1(vendedor), QString::fromLatin1(lancamento), QString::fromLatin1(numero), total, pago});
  };
  nota("000600", true, Empresa, "00001");
  nota("000600", true, Outra, "00002");
  nota("000200", false, QVariant(), "00001");  // of the days of one company
  nota("000100", true, Empresa, "00001");
  nota("000100", true, Outra, "00001");
  conta("000600/1NFE", Empresa, "00001");
  conta("000600/1NFE", Outra, "00002");
  conta("000400/1", Outra, "00001");
  entrada("00001", "000600/1NFE", "000600", 10, false);  // A's receivable of its salesman
  entrada("00002", "000600/1NFE", "000600", 20, false);  // B's
  entrada("00001", "000200", "000200", 30, false);       // the first company's old note
  entrada("00001", "000100NFE", "000100", 40, true);     // both companies' NF-e alike
  entrada("00001", "000400/1", "000400", 50, true);      // B's receivable alone, paid
  entrada("00001", "000500/1", "000500", 60, false);     // nothing stored claims it
  const QStringList esperadas{QStringLiteral("A 000200 30"), QStringLiteral("A 000600/1NFE 10"), QStringLiteral("B 000400/1 50 pago"),
                              QStringLiteral("B 000600/1NFE 20"), QStringLiteral("? 000100NFE 40 pago"),
                              QStringLiteral("? 000500/1 60")};
  atualiza();
  EXPECT_EQ(linhas(), esperadas);
  atualiza();
  {
    db::Transaction t(database());
    sales::carimbaempresadascomissoes(database());
    t.commit();
  }
  EXPECT_EQ(linhas(), esperadas);

  // A's NF-e 000100 saved per note makes no entry beside the marked one,
  // which may be its own, paid: that one waits for a user.
  porparcela(false);
  grava(1, 3, 1000, Empresa);
  EXPECT_EQ(linhas().filter(QStringLiteral("000100NFE")), QStringList{QStringLiteral("? 000100NFE 40 pago")});
}

// Two companies' NF-e 000100 of one salesman and client, with their
// commission rows as the previous version stored them, no company named:
// A's of 1.000,00 issued on 21/12, B's of 600,00 issued on 01/11 and paid
// to the salesman on 05/11 with B's NF-e 000200 in one write-off of 80,00.
// The update gives each row the company whose note has its day and whose
// total its rate makes its amount, and ties the paid one to B's payment,
// which its rows then add up to; two saves of each note and each
// company's write-off pay the salesman each commission once.
TEST_F(DuasEmpresas, TheUpdateDecidesTheEntriesOfNoCompanyByTheirNotesDayAndTotal) {
  porparcela(false);
  const auto nota = [&](const char* numero, const QString& cnpj, const QDate& dia, int produtos) {
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj, VENDEDOR, [CODIGO DO CLIENTE], [DATA EMISSAO], "
                                 "[VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS]) VALUES (?, TRUE, ?, '00001', '00007', ?, ?, 0)"),
                  {QString::fromLatin1(numero), cnpj, QDateTime(dia, QTime(10, 30)), produtos});
  };
  const QDate novembro(2026, 11, 1), pagoem(2026, 11, 5);
  const auto entrada = [&](const char* numero, const QDate& dia, int total, bool pago) {
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [NUMERO NOTA], CLIENTE, [DATA DA NOTA], "
                                 "[PRODUTOS % COMISSÃO], [COMISSAO PRODUTOS], TOTAL, PAGO, [DATA DO PAGAMENTO]) "
                                 "VALUES ('00001', ?, ?, '00007', ?, 5, ?, ?, ?, ?)"),
                  {QString::fromLatin1(numero) + QStringLiteral("NFE"), QString::fromLatin1(numero), QDateTime(dia, QTime()), total, total,
                   pago, pago ? QVariant(QDateTime(pagoem, QTime(15, 0))) : QVariant(QMetaType::fromType<QDateTime>())});
  };
  nota("000100", Empresa, Emissao, 1000);
  nota("000100", Outra, novembro, 600);
  nota("000200", Outra, novembro, 1000);
  entrada("000100", Emissao, 50, false);
  entrada("000100", novembro, 30, true);
  entrada("000200", novembro, 50, true);
  bnc1().execute(QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [DATA MOVIMENTO], VALOR, [TIPO DE MOVIMENTO], "
                                "OBSERVACAO, caixa, cnpj) VALUES (?, '3.1', ?, 80, 'S', 'Baixa de Comissão no Caixa', ?, ?)"),
                 {QStringLiteral("000010511202609"), QDateTime(pagoem, QTime(9, 30)), caixaB, Outra});
  const auto pagamentos = [&] {
    QStringList l;
    for (db::RecordSet rs = bnc().query(QStringLiteral(
             "SELECT p.NUMERO, p.VALOR, (SELECT SUM(c.TOTAL) FROM [COMISSOES DE VENDA] c WHERE c.pagamento = p.NUMERO) "
             "FROM [PAGAMENTOS DE COMISSOES] p ORDER BY p.NUMERO"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3").arg(rs[0].text()).arg(rs[1].toMoney().toDouble()).arg(rs[2].toMoney().toDouble());
    return l;
  };
  const QStringList decididas{QStringLiteral("A 000100NFE 50"), QStringLiteral("B 000100NFE 30 pago"),
                              QStringLiteral("B 000200NFE 50 pago")};
  atualiza();
  EXPECT_EQ(linhas(), decididas);
  EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1 80 80")});
  // The step run again over the rows it carried changes nothing.
  {
    db::Transaction t(database());
    sales::decideempresadasindecisas(database());
    t.commit();
  }
  EXPECT_EQ(linhas(), decididas);
  EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1 80 80")});
  for (int vez = 0; vez < 2; ++vez) {
    grava(1, 3, 1000, Empresa);
    grava(1, 3, 600, Outra);
  }
  EXPECT_EQ(linhas(), decididas);
  // Each company's write-off: A pays its 50,00; B has nothing left to pay.
  for (const auto& [empresa, registro] : {std::pair{Empresa, caixaA}, std::pair{Outra, caixaB}})
    baixanotas(empresa, registro, QDate(2026, 11, 1));
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("A 000100NFE 50 pago"), QStringLiteral("B 000100NFE 30 pago"),
                                   QStringLiteral("B 000200NFE 50 pago")}));
  const QStringList pagos = livro();
  EXPECT_EQ(pagos.size(), 2) << pagos.join(u'\n').toStdString();
  EXPECT_EQ(pagos.filter(QStringLiteral(" S 50")).size(), 1) << pagos.join(u'\n').toStdString();
  EXPECT_EQ(pagos.filter(QStringLiteral(" S 80")).size(), 1) << pagos.join(u'\n').toStdString();
  EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1 80 80"), QStringLiteral("2 50 50")}));
}

// Rows of no company the stored rows cannot decide (two companies' NF-e
// 000100 alike in day and total, one row paid): no save makes an entry
// beside them and no write-off pays them; every company's screen lists
// them until a user gives each its company, and from then on each note's
// save and write-off go by it: the paid one is never owed again.
TEST_F(DuasEmpresas, EntriesOfNoCompanyWaitInSightAndAreNeverPaidTwice) {
  porparcela(false);
  for (const QString& cnpj : {Empresa, Outra})
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj, VENDEDOR, [CODIGO DO CLIENTE], [DATA EMISSAO], "
                                 "[VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS]) VALUES (?, TRUE, ?, '00001', '00007', ?, 1000, 0)"),
                  {Numero, cnpj, QDateTime(Emissao, QTime(10, 30))});
  for (const bool pago : {true, false})
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [NUMERO NOTA], CLIENTE, [DATA DA NOTA], "
                                 "[PRODUTOS % COMISSÃO], TOTAL, PAGO, [DATA DO PAGAMENTO]) VALUES ('00001', ?, ?, '00007', ?, 5, 50, ?, ?)"),
                  {sales::lancamentonota(Numero, 3), Numero, QDateTime(Emissao, QTime()), pago,
                   pago ? QVariant(QDateTime(Emissao.addDays(1), QTime(15, 0))) : QVariant(QMetaType::fromType<QDateTime>())});
  atualiza();
  const auto ordenadas = [&] {
    QStringList l = linhas();
    l.sort();
    return l;
  };
  const QStringList indecisas{QStringLiteral("? 000100NFE 50"), QStringLiteral("? 000100NFE 50 pago")};
  EXPECT_EQ(ordenadas(), indecisas);
  for (int vez = 0; vez < 2; ++vez) {
    grava(1, 3, 1000, Empresa);
    grava(1, 3, 1000, Outra);
  }
  EXPECT_EQ(ordenadas(), indecisas);
  for (const QString& e : {Empresa, Outra}) {
    em(e);
    EXPECT_EQ(separa(false), 0);
  }
  const std::vector<sales::EntradaSemEmpresa> vistas = sales::entradassemempresa(bnc());
  ASSERT_EQ(vistas.size(), 2u);
  EXPECT_TRUE(vistas[0].pago);
  // The paid one was A's; the other is B's.
  ASSERT_TRUE(sales::daempresaaentrada(bnc(), vistas[0].id, Empresa));
  EXPECT_FALSE(sales::daempresaaentrada(bnc(), vistas[0].id, Outra));
  ASSERT_TRUE(sales::daempresaaentrada(bnc(), vistas[1].id, Outra));
  EXPECT_TRUE(sales::entradassemempresa(bnc()).empty());
  for (int vez = 0; vez < 2; ++vez) {
    grava(1, 3, 1000, Empresa);
    grava(1, 3, 1000, Outra);
  }
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("A 000100NFE 50 pago"), QStringLiteral("B 000100NFE 50")}));
  em(Empresa);
  EXPECT_EQ(separa(false), 0);
  em(Outra);
  EXPECT_EQ(separa(false), 50);
}

// Rows the previous version stored paid: those of one company and salesman
// paid on one day go with the one write-off movement of that salesman's
// that day in the company's book, as a payment recorded for it; a day with
// two movements, or none, cannot tell, and its rows name the payment 0.
// Rows unpaid name none. A second start changes nothing.
TEST_F(DuasEmpresas, TheUpdateTiesEachPaidEntryToTheMovementThatPaidIt) {
  const auto entrada = [&](const char* vendedor, const char* codigo, const QString& cnpj, int total, const QVariant& dia) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO DO VENDEDOR]) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(codigo), cnpj, QString::fromLatin1(vendedor)});
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, TOTAL, PAGO, [DATA DO PAGAMENTO]) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(vendedor), QString::fromLatin1(codigo), total, !dia.isNull(), dia});
  };
  const auto movimento = [&](const char* codigo, const QString& cnpj, int valor) {
    bnc1().execute(QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [DATA MOVIMENTO], VALOR, [TIPO DE MOVIMENTO], "
                                  "OBSERVACAO, caixa, cnpj) VALUES (?, '3.1', ?, ?, 'S', 'Baixa de Comissão no Caixa', 1, ?)"),
                   {QString::fromLatin1(codigo), QDateTime(QDate(2027, 1, 5), QTime(9, 30)), valor, cnpj});
  };
  const QDateTime dia5(QDate(2027, 1, 5), QTime()), dia6(QDate(2027, 1, 6), QTime());
  entrada("00001", "R1", Empresa, 30, dia5);
  entrada("00001", "R2", Empresa, 45, dia5);
  entrada("00002", "R3", Empresa, 10, dia6);
  entrada("00001", "R4", Outra, 20, dia5);
  entrada("00001", "R5", Empresa, 15, QVariant());
  movimento("000010501202709", Empresa, 75);
  movimento("000020601202709", Empresa, 5);
  movimento("000020601202710", Empresa, 5);
  const auto pagamentos = [&] {
    QStringList l;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT LANCAMENTO, COALESCE(pagamento, -1) FROM [COMISSOES DE VENDA] "
                                                       "ORDER BY LANCAMENTO"));
         !rs.eof(); rs.moveNext())
      l << rs[0].text() + u' ' + rs[1].text();
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT NUMERO, cnpj, COMISSIONADO, VALOR, [CODIGO DO MOVIMENTO] "
                                                       "FROM [PAGAMENTOS DE COMISSOES] ORDER BY NUMERO"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3 %4 %5").arg(rs[0].text(), rs[1].text() == Empresa ? QStringLiteral("A") : rs[1].text(), rs[2].text())
               .arg(rs[3].toMoney().toDouble())
               .arg(rs[4].text());
    return l;
  };
  const QStringList esperados{QStringLiteral("R1 1"), QStringLiteral("R2 1"), QStringLiteral("R3 0"), QStringLiteral("R4 0"),
                              QStringLiteral("R5 -1"), QStringLiteral("1 A 00001 75 000010501202709")};
  atualiza();
  EXPECT_EQ(pagamentos(), esperados);
  atualiza();
  EXPECT_EQ(pagamentos(), esperados);
}

}  // namespace
