// Harbora's copies from an origin an earlier version left, short of the
// data steps the server has had: the server forgets those steps before the
// rows come over, its closing box says so, and its next start carries the
// copied rows, so that the stock and the commissions of the old notes come
// out as they do on an installation upgraded in place.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/schema.h"
#include "core/schema_update.h"
#include "finance/schema.h"
#include "fiscal/note_receivables_record.h"
#include "fiscal/schema.h"
#include "fiscal/stock_writeoff_record.h"
#include "harbora/estado.h"
#include "harbora/execucao.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "purchasing/schema.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/schema.h"
#include "sales/vendedor_record.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

const QString Empresa = QStringLiteral("11.111.111/0001-11");
const QString Comissionada = QStringLiteral("000100");
const QDate Emissao(2026, 12, 21);
// The steps the origin had had.
const QStringList DaOrigem{QStringLiteral("company: login smtp como digitado"),
                           QStringLiteral("compras: parcelas a pagar das notas com o número da nota em nove posições")};

enum class Copia { CatalogosMenosMestre5, TabelasEscolhidas };
void PrintTo(Copia c, std::ostream* os) { *os << (c == Copia::CatalogosMenosMestre5 ? "catalogs" : "tables"); }

// The origin is the database the test starts on, filled as the earlier
// version left it; the server is a database of its own, started once by
// the program before the copy. After the copy the program's connections
// move to the server.
class CopiaDeOrigemAntiga : public testsupport::DbTest, public ::testing::WithParamInterface<Copia> {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    harbora::resetHarbora();
    install([](db::Schema& s) {
      for (const auto declara : {core::declareSchema, company::declareSchema, registers::declareSchema, finance::declareSchema,
                                 sales::declareSchema, fiscal::declareSchema, purchasing::declareSchema})
        declara(s);
    });
    common::SystemSettings& cfg = common::configuracoes();
    for (const auto& [i, v] : std::initializer_list<std::pair<int, QVariant>>{
             {6, 10.0}, {7, 0.5}, {8, 10.0}, {9, 0.5}, {16, true}, {17, 0.0}, {18, 0.0}, {24, false}, {54, 6.0}})
      cfg.configuracao[size_t(i)] = v;
    security::direitos() = {true, true, true, true, true};
    // The company in hand, as the login sets it.
    common::empresa().cnpjempresa = Empresa;
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("JOSE DA SILVA"));
    vendedor();
    anterior();
    // The server, as its first start left it: every step recorded.
    auto d = servidor.connect();
    db::prepareServer(*d);
    for (const QString& c : testsupport::standardCatalogs()) d->createCatalog(c);
    core::atualizaestrutura(*d, db::schema());
  }
  void TearDown() override {
    db::connections().closeAll();
    DbTest::TearDown();
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  void vendedor() {
    sales::FichaVendedor v;
    v.codigo = QStringLiteral("00001");
    v.nome = QStringLiteral("VENDEDOR 00001");
    v.comissaovendas = v.comissaoservicos = QStringLiteral("5");
    db::RecordSet rs;
    sales::abrevendedor(rs, bnc(), v.codigo);
    sales::gravavendedor(bnc(), rs, v, security::direitos());
  }

  // The origin as the earlier version left it. Stock: lot A holds 8 and B 7;
  // series U 000500 took 2 of A (NF-e 000500, 3 of A, was passed over),
  // series U 000600 took 1 of B, series U 000350 took 2 of B and was
  // deleted. NF-e 000100 of 1.000,00 at 5 % in two instalments, its rows
  // coded as a series U note's; the first paid by the client, and its
  // commission to the salesman. Its tables without the columns added since,
  // and its record holding the two steps of DaOrigem alone.
  void anterior() {
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('EXTINTORES LTDA', ?)"), {Empresa});
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("CLIENTE 00042"));
    testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("TUBO"), [](registers::FichaProduto& p) {
      p.baixar = true;
      p.acumulo = QStringLiteral("0");
    });
    for (const auto& [lote, quantidade] : {std::pair{"A", 8}, {"B", 7}})
      bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                   "VALUES (?, '00001', ?, ?)"),
                    {QString::fromLatin1(lote), quantidade, QDateTime(QDate(2023, 1, 10), QTime(8, 0))});
    bnc().execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = 15 WHERE [CODIGO DO PRODUTO] = '00001'"));
    const auto saiu = [&](const char* nota, const char* lote, double quantidade, int dia) {
      const QDateTime quando(QDate(2023, 5, dia), QTime(9, 0));
      bnc().execute(
          QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO RECEBIMENTO], "
                         "[DATA DO LANCAMENTO], [DESTINO/ORIGEM], [NOME DESTINO], [TIPO MOVIMENTO], QUANTIDADE, LOTE, "
                         "TRANSFERIDO) VALUES ('00001', ?, ?, ?, '00042', 'CLIENTE 00042', 'S', ?, ?, TRUE)"),
          {QString::fromLatin1(nota), quando, quando, quantidade, QString::fromLatin1(lote)});
    };
    const auto guardada = [&](int tipo, const char* nota, const char* lote, double quantidade, bool baixado) {
      bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO DO CLIENTE], status) VALUES (?, '00042', ?)"),
                    {QString::fromLatin1(nota), tipo == 3});
      bnc().execute(
          QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE, LOTE, BAIXADO, "
                         "status) VALUES (?, '00001', ?, ?, ?, ?)"),
          {QString::fromLatin1(nota), quantidade, QString::fromLatin1(lote), baixado, tipo == 3});
    };
    saiu("000500", "A", 2, 2);
    guardada(1, "000500", "A", 2, true);
    guardada(3, "000500", "A", 3, false);
    saiu("000600", "B", 1, 3);
    guardada(1, "000600", "B", 1, true);
    saiu("000350", "B", 2, 4);

    gravacomissionada();
    for (int i = 1; i <= 2; ++i)
      bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ? WHERE LANCAMENTO = ?"),
                    {QStringLiteral("%1/%2").arg(Comissionada).arg(i), sales::codigoconta(Comissionada, i, 3)});
    const QDateTime dia(QDate(2026, 12, 22), QTime(15, 0));
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = ?"),
                  {dia, sales::codigoconta(Comissionada, 1, 3)});
    bnc().execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET PAGO = TRUE, QUITADO = TRUE, [DATA DO PAGAMENTO] = ? "
                                 "WHERE LANCAMENTO = ?"),
                  {dia, Comissionada + QStringLiteral("/1")});

    // The previous version held no rules over final rows: their triggers
    // go with the columns it lacked, and the start makes them again.
    for (const char* tabela : {"MOVIMENTO ESTOQUE", "COMISSOES DE VENDA"})
      for (const char* gatilho : {"final exclusao", "final alteracao"}) {
        const QString t = QLatin1String(tabela), g = QLatin1String(gatilho);
        database().executeNative(
            backend() == db::Backend::Postgres
                ? QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3")
                      .arg(db::quoteIdentifier(g), db::quoteIdentifier(QStringLiteral("mestre1")), db::quoteIdentifier(t))
                : QStringLiteral("DROP TRIGGER IF EXISTS %1.%2")
                      .arg(db::quoteIdentifier(QStringLiteral("mestre1")), db::quoteIdentifier(t + u' ' + g)));
      }
    for (const auto& [tabela, coluna] : {std::pair{"MOVIMENTO ESTOQUE", "tipo nota"},
                                         {"MOVIMENTO ESTOQUE", "cnpj nota"},
                                         {"COMISSOES DE VENDA", "tipos anteriores"}})
      database().executeNative(QStringLiteral("ALTER TABLE %1.%2 DROP COLUMN %3")
                                   .arg(db::quoteIdentifier(QStringLiteral("mestre1")),
                                        db::quoteIdentifier(QLatin1String(tabela)), db::quoteIdentifier(QLatin1String(coluna))));
    for (const QString& passo : DaOrigem)
      database().execute(QStringLiteral("mestre5"), QStringLiteral("INSERT INTO [PASSOS DE ATUALIZACAO] (passo) VALUES (?)"),
                         {passo});
  }

  // NF-e 000100 of 1.000,00 in two instalments due 10 days apart, saved as
  // the note form saves it: its header, its receivables removed, its
  // commission worked out, its receivables made again with it.
  void gravacomissionada() {
    const Money valor = Money::fromUnits(1000), parcela = Money::fromUnits(500);
    bnc().execute(QStringLiteral("DELETE FROM NOTAS WHERE [NUMERO DA NOTA] = ? AND STATUS = TRUE"), {Comissionada});
    bnc().execute(
        QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, [CODIGO DO CLIENTE], "
                       "[VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DA NOTA], "
                       "[VALOR DESCONTO PECAS], [DESCONTO NEGOCIADO], CANCELADA, SAIDA, STATUS, [VALOR DA PRIMEIRA], "
                       "[VALOR DA SEGUNDA]) VALUES (?, '00007/26', ?, '00001', '00007', ?, 0, ?, 0, 0, FALSE, TRUE, TRUE, ?, ?)"),
        {Comissionada, QDateTime(Emissao, QTime(10, 30)), QVariant::fromValue(valor), QVariant::fromValue(valor),
         QVariant::fromValue(parcela), QVariant::fromValue(parcela)});
    const fiscal::FalhaConta falha = [](int, const platform::NumberedError& e) {
      ADD_FAILURE() << e.description().toStdString();
      return false;
    };
    fiscal::apagacontas(bnc(), Comissionada, 3, QString(), {}, falha);
    sales::NotaComissao n;
    n.orcamento = QStringLiteral("00007/26");
    n.emissao = Emissao.toString(QStringLiteral("dd/MM/yyyy"));
    n.cliente = QStringLiteral("00007");
    n.vendedor = QStringLiteral("00001");
    n.numero = Comissionada;
    n.nomecliente = QStringLiteral("JOSE DA SILVA");
    n.produtos = QStringLiteral("1000,00");
    n.iss = n.servicos = QStringLiteral("0,00");
    n.desconto = QStringLiteral("0");
    for (int k = 0; k < 2; ++k) {
      n.dias[size_t(k)] = QString::number(10 * k);
      n.parcelas[size_t(k)] = QStringLiteral("500,00");
    }
    n.criareceber = true;
    n.indicedigitos = 54;
    n.tiponota = 3;
    sales::TrabalhoComissao w;
    sales::calculacomissaonota(n, w);
    fiscal::NotaReceber r;
    r.tiponota = 3;
    r.numero = Comissionada;
    r.emissao = Emissao;
    r.cliente = QStringLiteral("00007");
    r.nomecliente = QStringLiteral("JOSE DA SILVA");
    r.vendedor = QStringLiteral("00001");
    r.nomevendedor = n.nomevendedor;
    r.pedido = QStringLiteral("00007/26");
    r.total = valor;
    r.comissoes = w.comissoes;
    for (int k = 0; k < 2; ++k) r.parcelas[size_t(k)] = {parcela, Emissao.addDays(10 * k), QString(), QString()};
    fiscal::geracontas(bnc(), bnc1(), r, 2, {}, falha);
  }

  // A separation of December 2026 for salesman 00001: the unpaid commission it shows.
  double separa(bool porpagamento) {
    const sales::Separacao s{QStringLiteral("00001"), QDate(2026, 12, 1), QDate(2026, 12, 31), {}};
    db::RecordSet rsnotas, rsvendedor, rsgeral2;
    qint16 tiponota = 0;
    sales::TrabalhoComissao w;
    sales::abrevendedor(rsvendedor, bnc(), s.vendedor);
    sales::AmbienteSeparacao a{rsnotas, rsvendedor, rsgeral2, tiponota, w};
    const sales::RelatoSeparacao relato = [](int linha, const platform::NumberedError& e) {
      ADD_FAILURE() << linha << ' ' << e.description().toStdString();
    };
    const sales::ResultadoSeparacao r = porpagamento ? sales::separaporpagamento(bnc(), bnc1(), s, a, relato)
                                                     : sales::separaporemissao(bnc(), bnc1(), s, a, relato, relato);
    return r.vazio ? 0 : r.total.toDouble();
  }
  // Each commission row: its code, total and paid mark, paid ones first.
  QStringList comissoes() {
    QStringList l;
    for (db::RecordSet rs = bnc().query(
             QStringLiteral("SELECT LANCAMENTO, TOTAL, PAGO FROM [COMISSOES DE VENDA] ORDER BY PAGO DESC, LANCAMENTO, TOTAL"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2%3")
               .arg(rs[0].text())
               .arg(rs[1].toMoney().toDouble())
               .arg(rs[2].toBool() ? QStringLiteral(" pago") : QString());
    return l;
  }
  QString lotes() {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT LOTE, QUANTIDADE FROM [LOTES DE MATERIAIS] ORDER BY LOTE"));
    for (int i = 0; i < rs.count(); ++i)
      l << QStringLiteral("%1 %2").arg(rs.valueAt(i, 0).toString()).arg(rs.valueAt(i, 1).toDouble());
    return l.join(QStringLiteral(", "));
  }
  // The note's one line written off by its save, as the note form asks it.
  fiscal::BaixaDaNota salva(int tipo, const QString& nota, double quantidade) {
    const QVariant id = bnc1().scalar(
        QStringLiteral(
            "INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], LOTE, QUANTIDADE, "
            "[CODIGO PEDIDO], BAIXAR, BAIXADO) VALUES (?, ?, '00001', 'A', ?, '00042-0001', TRUE, FALSE) RETURNING id"),
        {nota, tipo, quantidade});
    fiscal::PedidoDeBaixa p;
    p.linhas = {{id.toLongLong(), nota, QStringLiteral("00001"), QStringLiteral("A"), quantidade, QStringLiteral("00042-0001")}};
    p.numero = nota;
    p.tiponota = tipo;
    p.cnpjempresa = Empresa;
    p.agora = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
    return fiscal::baixaestoquenota(bnc(), bnc1(), p);
  }

  static QString endereco(const testsupport::TestDatabase& t) {
    const db::ServerSettings& s = t.settings();
    if (s.backend == db::Backend::Sqlite) return s.dataFolder;
    return QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database);
  }
  // Harbora's copy from the origin into the server: every catalog's box
  // ticked but "Mestre5", or the tables of the notes, their stock and their
  // commissions.
  harbora::Execucao copia() {
    harbora::Harbora& h = harbora::harbora();
    h.nomesbancos = harbora::catalogosdosistema();
    const db::ServerSettings& s = servidor.settings();
    h.servidorsql = s.backend == db::Backend::Sqlite ? QStringLiteral("(embutido)") : endereco(servidor);
    h.usuariosql = s.user;
    h.senhasql = s.password;
    h.pastadados = s.dataFolder;
    h.servidororigem = endereco(testDatabase());
    h.usuarioorigem = testDatabase().settings().user;
    h.senhaorigem = testDatabase().settings().password;
    harbora::OpcoesExecucao opcoes;
    QStringList tabelas;
    if (GetParam() == Copia::CatalogosMenosMestre5) {
      opcoes.corrida = harbora::Corrida::Toda;
      for (const QString& c : harbora::catalogosdosistema())
        if (c.compare(QLatin1String("mestre5"), Qt::CaseInsensitive) != 0)
          for (const db::TableDef* t : db::schema().tablesOf(c)) tabelas << (t->name + u';' + c).toUpper();
    } else {
      opcoes.corrida = harbora::Corrida::Escolhidas;
      for (const char* t : {"EMPRESA", "CADASTRO DE CLIENTES", "VENDEDOR", "MATERIAIS", "LOTES DE MATERIAIS", "MOVIMENTO ESTOQUE",
                            "NOTAS", "MOVIMENTOS VENDAS", "CONTAS A RECEBER", "COMISSOES DE VENDA"})
        tabelas << QStringLiteral("%1;MESTRE1").arg(QLatin1String(t));
    }
    return harbora::executaatualizacao(pasta.path(), tabelas, opcoes);
  }
  // The program's connections on the server from here on.
  void noservidor() {
    db::ConnectionSet& set = db::connections();
    set.closeAll();
    set.adopt(servidor.connect());
    testsupport::defineStandardKeys(set);
    for (const char* k : {"BNC", "BNC1", "BNC2", "BNC3", "BNC4", "BNC5", "BNC6", "BNC7", "logevento", "BANCSENHA", "BANCMAIL"})
      set.open(QString::fromLatin1(k));
  }

  testsupport::TestDatabase servidor;
  QTemporaryDir pasta;
};

TEST_P(CopiaDeOrigemAntiga, TheNextStartCarriesTheCopiedRowsThroughTheStepsTheOriginLacked) {
  const harbora::Execucao e = copia();
  ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  QStringList faltavam;
  for (const db::Schema::DataStep& p : db::schema().dataSteps())
    if (!DaOrigem.contains(p.name)) faltavam << p.name;
  QStringList esquecidos = e.resultado.passosarefazer;
  esquecidos.sort();
  faltavam.sort();
  EXPECT_EQ(esquecidos, faltavam);
  EXPECT_TRUE(harbora::textofinal(e).endsWith(
      QStringLiteral("A origem não tinha %1 passo(s) de atualização dos registros que este banco já tinha: a próxima abertura do "
                     "programa os fará sobre os registros copiados.")
          .arg(faltavam.size())))
      << harbora::textofinal(e).toStdString();

  noservidor();
  core::atualizaestrutura(database(), db::schema());
  // Series U 000500 saved unchanged moves nothing; NF-e 000500 takes its 3.
  ASSERT_EQ(lotes(), QStringLiteral("A 8, B 7"));
  ASSERT_EQ(salva(1, QStringLiteral("000500"), 2).resultado, fiscal::BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 8, B 7"));
  ASSERT_EQ(salva(3, QStringLiteral("000500"), 3).resultado, fiscal::BaixaDaNota::Baixada);
  EXPECT_EQ(lotes(), QStringLiteral("A 5, B 7"));
  // NF-e 000100 saved again keeps its commission of 50,00 once: 25,00 paid
  // and 25,00 owed, nothing owed by payment date.
  const QStringList suas{QStringLiteral("000100/1NFE 25 pago"), QStringLiteral("000100/2NFE 25")};
  EXPECT_EQ(comissoes(), suas);
  gravacomissionada();
  EXPECT_EQ(comissoes(), suas);
  EXPECT_EQ(separa(true), 0);
  EXPECT_EQ(separa(false), 25);
  EXPECT_EQ(comissoes(), suas);
}

INSTANTIATE_TEST_SUITE_P(Copias, CopiaDeOrigemAntiga, ::testing::Values(Copia::CatalogosMenosMestre5, Copia::TabelasEscolhidas));

}  // namespace
