// Each company's documents are its own in every print: the templates that
// read notes, their lines, receivables or commission entries, run in each
// company in hand over two companies whose notes share their numbers,
// print none of the other company's rows and total the company's own; the
// staging procedures that copy or sum the notes, the commission roads (the
// separations, their modes and write-offs), the route orders and the tax
// files work within the company in hand.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>

#include "charts/chart_rows_record.h"
#include "charts/schema.h"
#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/note_company.h"
#include "common/system_settings.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/redf/redf_record.h"
#include "fiscal/sintegra/sintegra_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "reports/company_documents.h"
#include "reports/procedures.h"
#include "sales/commission_payment_record.h"
#include "sales/commission_procedures.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/vendedor_record.h"
#include "secondline/schema.h"
#include "secondline/route_closing_record.h"
#include "security/rights.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "support/two_companies.h"
#include "workshop/schema.h"
#include "workshop/traceability_record.h"

namespace {

using db::Money;
using testsupport::DuasEmpresas;
using testsupport::EmpresaDoTeste;

const QString kModelos = QStringLiteral(TARVENDO_SOURCE_DIR "/templates");

// The month the fixture's notes were issued in, as the catalogue's period
// selects it.
QString novembro(const char* campo) {
  return QStringLiteral("{%1} in %2 to %3")
      .arg(QString::fromUtf8(campo), report::dateLiteral(QDate(2026, 11, 1)), report::dateLiteral(QDate(2026, 11, 30)));
}

// What a print of one company shows: its rows, and the total it prints
// (empty: the template prints none).
struct Esperado {
  int linhas = 0;
  QString total;
};

// One template that reads documents: how its rows are staged (none: it
// reads the live tables), the record selection its catalogue entry gives
// and what each company's print holds; `pula`, when set, names the road of
// another area whose mending the case waits for.
struct Caso {
  const char* modelo;
  std::function<void(const db::Connection& bnc)> prepara;
  QString selecao;
  Esperado a, b;
  bool comissoes = false;  // it reads the commission entries
};

// A staging table holding every row of its live table, both companies'
// alike: what the print lets through is then the print's own doing.
std::function<void(const db::Connection&)> copiatudo(const char* destino, const char* tabela) {
  return [destino, tabela](const db::Connection& bnc) {
    bnc.execute(QStringLiteral("DELETE FROM %1.[%2]").arg(QString::fromLatin1(destino), QString::fromUtf8(tabela)));
    const db::TableDef& de = db::declaredTable(QStringLiteral("mestre1"), QString::fromUtf8(tabela));
    const db::TableDef& para = db::declaredTable(QString::fromLatin1(destino), QString::fromUtf8(tabela));
    const QString colunas = db::sharedColumnList(de, para);
    bnc.execute(QStringLiteral("INSERT INTO %1.[%2] (%3) SELECT %3 FROM mestre1.[%2]")
                    .arg(QString::fromLatin1(destino), QString::fromUtf8(tabela), colunas));
  };
}

// Every template of templates/ that reads notes, lines, receivables or
// commission entries. The fixture's figures: A's goods on NOTAS 53,33 (its
// NF-e), B's 50,00; services of series U 30,00 and 45,00; of NOTAS1
// (series A and service invoice) 85,00 and 115,00. A template added to
// templates/ that reads those tables is added here with its figures.
std::vector<Caso> casos() {
  return {
      {"ms0003", {}, novembro("NOTAS.DATA EMISSAO") + QStringLiteral(" AND NOT {NOTAS.CANCELADA}"), {2, "53,33"}, {1, "50,00"}},
      {"ms0015",
       {},
       novembro("NOTAS.DATA EMISSAO") + QStringLiteral(" AND NOT {NOTAS.CANCELADA} AND {NOTAS.CPOF} <> '5101' AND NOT {NOTAS.reter}"),
       {2, "53,33"},
       {1, "50,00"}},
      {"mv0001", {}, novembro("NOTAS.DATA EMISSAO"), {1, "30,00"}, {1, "45,00"}},
      {"mv0002", {}, novembro("NOTAS1.DATA EMISSAO"), {2, "85,00"}, {2, "115,00"}},
      {"ns0003", {}, novembro("NOTAS.DATA EMISSAO"), {0, ""}, {0, ""}},
      {"ns0001", copiatudo("mestre", "NOTAS"), novembro("NOTAS.DATA EMISSAO"), {2, ""}, {2, ""}},
      {"ns0002", copiatudo("mestre", "NOTAS"), novembro("NOTAS.DATA EMISSAO"), {2, ""}, {2, ""}},
      {"ns0004", copiatudo("mestre", "NOTAS"), novembro("NOTAS.DATA EMISSAO"), {2, ""}, {2, ""}},
      {"ns0001a", copiatudo("mestre", "NOTAS1"), novembro("NOTAS1.DATA EMISSAO"), {2, ""}, {2, ""}},
      {"ct0003", copiatudo("mestre2", "CONTAS A RECEBER"), {}, {6, ""}, {6, ""}},
      {"ct0005", copiatudo("mestre2", "CONTAS A RECEBER"), {}, {6, ""}, {6, ""}},
      {"ct0006", copiatudo("mestre2", "CONTAS A RECEBER"), {}, {6, ""}, {6, ""}},
      {"ct0007", copiatudo("mestre2", "CONTAS A RECEBER"), {}, {6, ""}, {6, ""}},
      {"cv0001", {}, {}, {6, ""}, {6, ""}, true},
      {"cv0002", copiatudo("mestre2", "COMISSOES DE VENDA"), {}, {6, ""}, {6, ""}, true},
      {"ca0001", copiatudo("mestre2", "COMISSOES DE VENDA"), {}, {6, ""}, {6, ""}, true},
      {"ca0007", copiatudo("mestre2", "COMISSOES DE VENDA"), {}, {6, ""}, {6, ""}, true},
  };
}

// What tells a company's rows in a print: its client, salesman, products
// and services, none of which the other company's notes name.
QStringList marcas(const EmpresaDoTeste& e) {
  QStringList m{e.nomecliente};
  for (const testsupport::NotaDaEmpresa& n : e.notas)
    for (const testsupport::LinhaDaNota& l : n.linhas) m << l.codigo;
  m.removeDuplicates();
  return m;
}

class DocumentosDaEmpresa : public testsupport::DbTest {
 protected:
  DuasEmpresas f;
  void SetUp() override {
    DbTest::SetUp();
    f.instala();
    testsupport::installProgramTables({{"mestre", "NOTAS"},
                                       {"mestre", "NOTAS1"},
                                       {"mestre", "CONTAS A RECEBER"},
                                       {"mestre2", "CONTAS A RECEBER"},
                                       {"mestre2", "COMISSOES DE VENDA"},
                                       {"mestre", "TOTAIS DAS NOTAS"},
                                       {"mestre2", "CONCILIACAO DE NOTAS"},
                                       {"mestre2", "LUCRO LIQUIDO"},
                                       {"mestre2", "TOTAIS ICMSISS"},
                                       {"mestre2", "VENDEDOR"}});
    reports::registerProcedures(db::procedures());
    report::setTemplateFolders({kModelos});
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // The template printed to PDF as the print entry runs it for the company
  // in hand, and read back: the rows it printed and its text.
  struct Impresso {
    int linhas = -1;
    QString texto;
  };
  Impresso imprime(const QString& modelo, const QString& selecao) {
    auto r = report::Report::open(report::findTemplate(modelo, {kModelos}));
    r->setRecordSelection(reports::selecaodaempresa(*r, selecao, common::empresa()));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    const report::Document doc = r->render();
    report::writePdf(doc, pdf);
    return {r->rowCount(), pdftools::text(pdf)};
  }

  // Each listed template of `comissoes` kind in A's hands prints A's rows
  // only, and its total is A's own; then the same with B in hand.
  void imprimecadaempresa(bool comissoes) {
    for (const Caso& c : casos()) {
      if (c.comissoes != comissoes) continue;
      SCOPED_TRACE(c.modelo);
      if (c.prepara) c.prepara(bnc());
      for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
        SCOPED_TRACE(e->nome.toStdString());
        f.emmaos(*e);
        const Impresso p = imprime(QString::fromLatin1(c.modelo), c.selecao);
        const Esperado& esperado = e == &f.a ? c.a : c.b;
        EXPECT_EQ(p.linhas, esperado.linhas);
        if (!esperado.total.isEmpty()) {
          EXPECT_TRUE(p.texto.contains(esperado.total)) << p.texto.toStdString();
        }
        for (const QString& m : marcas(f.outra(*e))) EXPECT_FALSE(p.texto.contains(m)) << m.toStdString();
      }
    }
  }
};

// The tables a template file names anywhere (its data block, its
// variants'), read from the file as it stands: "NOTAS" of
// source="mestre1.[NOTAS]".
QStringList tabelasdoarquivo(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&arquivo);
  QStringList tabelas;
  static const QRegularExpression fonte(QStringLiteral("\\[(.+)\\]\\s*$"));
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("table")) {
      const auto m = fonte.match(xml.attributes().value(QLatin1String("source")).toString());
      if (m.hasMatch()) tabelas << m.captured(1);
    }
  return tabelas;
}

// A template is listed above when its data block, or a variant's, reads a
// table of notes, lines, receivables or commission entries, live or staged
// under its name: a new one is not left out of the company's rule.
TEST(DocumentosDosModelos, EveryTemplateThatReadsDocumentsIsListed) {
  QSet<QString> listados;
  for (const Caso& c : casos()) listados << QString::fromLatin1(c.modelo);
  QStringList faltam;
  int lidos = 0;
  for (const QFileInfo& arquivo : QDir(kModelos).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
    bool le = false;
    for (const QString& t : tabelasdoarquivo(arquivo.filePath()))
      le = le || reports::tabelasdedocumentos().contains(t, Qt::CaseInsensitive);
    if (!le) continue;
    ++lidos;
    if (!listados.contains(arquivo.baseName().toLower())) faltam << arquivo.fileName();
  }
  EXPECT_TRUE(faltam.isEmpty()) << "templates reading documents missing from the list: " << faltam.join(u' ').toStdString();
  EXPECT_EQ(lidos, listados.size());
}

TEST_F(DocumentosDaEmpresa, EachTemplatePrintsTheCompanyInHandsRowsOnly) { imprimecadaempresa(false); }

TEST_F(DocumentosDaEmpresa, EachCommissionTemplatePrintsTheCompanyInHandsEntriesOnly) { imprimecadaempresa(true); }

// One staging procedure run for the company in hand, and what it leaves:
// a figure of its staging table for each company.
struct Preparacao {
  const char* procedimento;
  std::vector<std::optional<QVariant>> valores;
  const char* consulta;  // COUNT(*), SUM(...) of the staging table, then the rows of another company (0)
  QString a, b;          // "rows sum" by hand
};

std::vector<Preparacao> preparacoes() {
  const QVariant de = QDateTime(QDate(2026, 11, 1), QTime(0, 0)), ate = QDateTime(QDate(2026, 11, 30), QTime(0, 0));
  return {
      // The taxed notes of NOTAS with their receivables: series U and the
      // NF-e's two instalments, by their codes.
      {"nfgeralcctr", {de, ate}, "SELECT COUNT(*), SUM([VALOR DESTA PARCELA]) FROM mestre.[CONTAS A RECEBER]", "3 83.33", "3 95.00"},
      {"nfgeralcctr", {de, ate}, "SELECT COUNT(*), SUM([VALOR TOTAL DA NOTA]) FROM mestre.NOTAS", "2 83.33", "2 95.00"},
      {"nfgeralcctr1", {de, ate}, "SELECT COUNT(*), SUM([VALOR DESTA PARCELA]) FROM mestre.[CONTAS A RECEBER]", "2 89.00", "2 124.00"},
      {"TOTALIZA_NOTAS_TRIBUTAVEIS", {de, ate}, "SELECT SUM(QUANTIDADE), SUM([VALOR TOTAL DA NOTA]) FROM mestre.[TOTAIS DAS NOTAS]",
       "2 83.33", "2 95.00"},
      {"LUCRO_LIQUIDO_PRODUTOS", {de, ate}, "SELECT COUNT(*), SUM([VALOR VENDA]) FROM mestre2.[LUCRO LIQUIDO]", "2 57.33", "1 59.00"},
      {"LUCRO_LIQUIDO_SERVICOS", {de, ate}, "SELECT COUNT(*), SUM([VALOR VENDA]) FROM mestre2.[LUCRO LIQUIDO]", "1 115.00", "1 160.00"},
      {"ANEXA_CLIENTE_DO_ANO", {QStringLiteral("2026"), QStringLiteral("2026")},
       "SELECT SUM(QUANTIDADE), SUM([VALOR TOTAL]) FROM mestre2.[CONCILIACAO DE NOTAS]", "4 172.33", "4 219.00"},
      // One entry per unit of sale of the company: another company's entry
      // of the same code is its own.
      {"EXPORTA_COMISSOES_GERENTE", {de, ate, QStringLiteral("10"), QStringLiteral("10"), false},
       "SELECT COUNT(*), SUM([VALOR DOS PRODUTOS NEGOCIADO]) FROM mestre2.[COMISSOES DE VENDA] WHERE cnpj = ?", "6 68.33", "6 72.00"},
      // Each entry shows the rates typed, not its salesman's own.
      {"EXPORTA_COMISSOES_GERENTE", {de, ate, QStringLiteral("10"), QStringLiteral("7"), false},
       "SELECT SUM([PRODUTOS % COMISSÃO]), SUM([MAO DE OBRA % COMISSÃO]) FROM mestre2.[COMISSOES DE VENDA] WHERE cnpj = ?", "60 42.00",
       "60 42.00"},
  };
}

// Each staging procedure of the reports in A's hands stages and sums A's
// notes, receivables and entries only; then in B's.
TEST_F(DocumentosDaEmpresa, EachStagingProcedureWorksWithinTheCompanyInHand) {
  for (const Preparacao& p : preparacoes()) {
    SCOPED_TRACE(p.procedimento);
    for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
      SCOPED_TRACE(e->nome.toStdString());
      f.emmaos(*e);
      for (const char* t : {"mestre.NOTAS", "mestre.NOTAS1", "mestre.[CONTAS A RECEBER]", "mestre.[TOTAIS DAS NOTAS]",
                            "mestre2.[LUCRO LIQUIDO]", "mestre2.[CONCILIACAO DE NOTAS]", "mestre2.[COMISSOES DE VENDA]"})
        bnc().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
      const db::Procedure* proc = db::procedures().find(QStringLiteral("mestre1"), QString::fromLatin1(p.procedimento));
      ASSERT_NE(proc, nullptr);
      db::runProcedure(bnc(), *proc, p.valores);
      const QString consulta = QString::fromUtf8(p.consulta);
      const db::Rows r = database().select(QStringLiteral("mestre1"), consulta,
                                           consulta.contains(u'?') ? db::Params{e->cnpj} : db::Params{});
      ASSERT_EQ(r.rowCount, 1);
      const QString obtido = QStringLiteral("%1 %2").arg(db::toInteger(r.values[0])).arg(db::toMoney(r.values[1]).toDouble(), 0, 'f', 2);
      EXPECT_EQ(obtido, e == &f.a ? p.a : p.b);
    }
  }
}

// The commission roads in each company's hands: the separation by issue
// date of the company's salesman shows what it shows without the other
// company's rows, the other company's salesman has nothing there, and the
// write-off pays the company's entries only, leaving the other's owed.
TEST_F(DocumentosDaEmpresa, TheCommissionRoadsWorkWithinTheCompanyInHand) {
  testsupport::installProgramTables({{"mestre1", "PAGAMENTOS DE COMISSOES"}, {"mestre1", "CAIXA"}});
  QStringList falhas;
  const sales::RelatoSeparacao relato = [&falhas](int linha, const platform::NumberedError& e) {
    falhas << QStringLiteral("%1 %2").arg(linha).arg(e.description());
  };
  const auto separa = [&](const QString& vendedor) {
    const sales::Separacao s{vendedor, QDate(2026, 11, 1), QDate(2026, 11, 30), fiscal::filtroempresa(common::empresa())};
    db::RecordSet rsnotas, rsvendedor, rsgeral2;
    qint16 tiponota = 0;
    sales::TrabalhoComissao w;
    sales::abrevendedor(rsvendedor, bnc(), vendedor);
    sales::AmbienteSeparacao a{rsnotas, rsvendedor, rsgeral2, tiponota, w};
    const sales::ResultadoSeparacao r = sales::separaporemissao(bnc(), key(QStringLiteral("BNC1")), s, a, relato, relato);
    return r.vazio ? Money() : r.total;
  };
  const auto devidas = [&](const EmpresaDoTeste& e) {
    return db::toInteger(bnc().scalar(
        QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE cnpj = ? AND COALESCE(PAGO, FALSE) = FALSE"), {e.cnpj}));
  };
  // A's separation with B's rows beside it is what it is without them,
  // and B's salesman has nothing in A's hands; then the same for B.
  for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
    SCOPED_TRACE(e->nome.toStdString());
    f.emmaos(*e);
    const Money junto = separa(e->vendedor);
    EXPECT_GT(junto, Money());
    EXPECT_EQ(separa(f.outra(*e).vendedor), Money());
    db::Transaction t(database());
    {
      db::NamedUndo undo(database(), QStringLiteral("teste: a outra empresa retirada"));
      for (const char* tabela : {"NOTAS", "NOTAS1", "NFCE", "MOVIMENTOS VENDAS", "MOVIMENTOS VENDAS1", "MOVIMENTOS VENDAS NFCE",
                                 "MOVIMENTO VENDAS SERVICOS", "MOVIMENTO VENDAS SERVICOS1", "CONTAS A RECEBER", "COMISSOES DE VENDA"})
        bnc().execute(QStringLiteral("DELETE FROM [%1] WHERE cnpj = ?").arg(QLatin1String(tabela)), {f.outra(*e).cnpj});
    }
    EXPECT_EQ(separa(e->vendedor), junto);
    t.rollback();
  }
  f.emmaos(f.a);
  sales::BaixaComissao b;
  b.vendedor = f.a.vendedor;
  b.inicio = QDate(2026, 11, 1);
  b.fim = QDate(2026, 11, 30);
  b.agora = QDateTime(QDate(2026, 12, 5), QTime(9, 0));
  const qint64 antesa = devidas(f.a), antesb = devidas(f.b);
  {
    db::Transaction t(database());
    const sales::PagamentoComissao p = sales::marcapagas(bnc(), b);
    ASSERT_FALSE(p.vazio());
    sales::registrapagamento(bnc(), p, b.vendedor, b.agora, sales::OrigemComissoesDeVenda, QString());
    t.commit();
  }
  EXPECT_LT(devidas(f.a), antesa);
  EXPECT_EQ(devidas(f.b), antesb);
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE PAGO = TRUE AND cnpj <> ?"),
                                       {f.a.cnpj})),
            0);
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u';').toStdString();
}

// Each commission road in each company's hands, over the fixture's notes
// as their saves left their entries, with the sum it leaves by hand: the
// separation by issue date recomputes each note's one row, its products at
// the products rate and its services at the services rate, once each;
// in the margin mode a note whose margin over the products' suggested
// minimum is above 0 is paid that margin at its percentage, another its
// services at the salesman's rate; the clean-up of withheld notes (both
// companies' series U) drops the company's own unpaid entries of them.
TEST_F(DocumentosDaEmpresa, EachCommissionRoadSumsTheCompanyInHandsOwnEntries) {
  testsupport::installProgramTables({{"mestre1", "AGRUPA COMPONENTES"},
                                     {"mestre1", "TIPOS DE SERVICOS"},
                                     {"mestre2", "COMISSAO POR MINIMO"},
                                     {"mestre2", "ACUMULA CONTAS"},
                                     {"mestre1", "PAGAMENTOS DE COMISSOES"},
                                     {"mestre1", "CAIXA"}});
  sales::registraprocedimentoscomissao(db::procedures());
  QStringList falhas;
  const sales::RelatoSeparacao relato = [&falhas](int linha, const platform::NumberedError& e) {
    falhas << QStringLiteral("%1 %2").arg(linha).arg(e.description());
  };
  const auto novembro = [](const EmpresaDoTeste& e) {
    return sales::Separacao{e.vendedor, QDate(2026, 11, 1), QDate(2026, 11, 30), fiscal::filtroempresa(common::empresa())};
  };
  const auto separa = [&](const EmpresaDoTeste& e) {
    const sales::Separacao s = novembro(e);
    db::RecordSet rsnotas, rsvendedor, rsgeral2;
    qint16 tiponota = 0;
    sales::TrabalhoComissao w;
    sales::abrevendedor(rsvendedor, bnc(), e.vendedor);
    sales::AmbienteSeparacao a{rsnotas, rsvendedor, rsgeral2, tiponota, w};
    const sales::ResultadoSeparacao r = sales::separaporemissao(bnc(), key(QStringLiteral("BNC1")), s, a, relato, relato);
    return r.vazio ? Money() : r.total;
  };
  // What the company's entries add up to, and the other company's.
  const auto soma = [&](const EmpresaDoTeste& e) {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) FROM [COMISSOES DE VENDA] WHERE cnpj = ?"),
                                    {e.cnpj}));
  };
  const auto porcento = [](Money valor, double taxa) { return Money::fromDouble(valor.toDouble() * taxa / 100); };
  // The write-off of the company's salesman for the period after the road
  // before it: what it paid.
  const auto baixa = [&](const std::function<void(const EmpresaDoTeste&)>& antes) {
    return [&, antes](const EmpresaDoTeste& e) {
      if (antes) antes(e);
      sales::BaixaComissao b;
      b.vendedor = e.vendedor;
      b.inicio = QDate(2026, 11, 1);
      b.fim = QDate(2026, 11, 30);
      b.agora = QDateTime(QDate(2026, 12, 5), QTime(9, 0));
      const sales::PagamentoComissao p = sales::marcapagas(bnc(), b);
      if (p.vazio()) return Money();
      sales::registrapagamento(bnc(), p, b.vendedor, b.agora, sales::OrigemComissoesDeVenda, QString());
      return db::toMoney(bnc().scalar(
          QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) FROM [COMISSOES DE VENDA] WHERE cnpj = ? AND PAGO = TRUE"), {e.cnpj}));
    };
  };
  struct Roda {
    const char* nome;
    std::function<void()> modo;
    std::function<Money(const EmpresaDoTeste&)> roda;  // what the road shows, or what is left of the company's entries
    Money a, b;
    bool intacta = true;  // the other company's entries are as they were
  };
  const std::vector<Roda> rodas{
      // 5 % of A's 68,33 of goods and 115,00 of services; 8 % of B's 72,00
      // and 160,00.
      {"separação por emissão", {}, separa, porcento(Money::fromCents(18333), 5), porcento(Money::fromCents(23200), 8)},
      // A: series U 30,00 at 5 % = 1,50; series A (4,00 - 2,00) at 10 % =
      // 0,20; NF-e (33,33 - 10,00 + 20,00 - 4,00) = 3,933; service note
      // 60,00 at 5 % = 3,00; NFC-e (11,00 - 10,00) = 0,10. B: series U 45,00
      // at 8 % = 3,60; series A sells under its minimum, its services 35,00
      // at 8 % = 2,80; NF-e (50,00 - 20,00) = 3,00; service note 6,40; the
      // NFC-e under its minimum, 0.
      {"separação por emissão na margem", [this] { f.modomargem(); }, separa, Money::fromRaw(87330), Money::fromRaw(158000)},
      // The write-off after each separation pays what it showed, in the
      // company's hands alone.
      {"baixa depois da separação", {}, baixa([&](const EmpresaDoTeste& e) { separa(e); }),
       porcento(Money::fromCents(18333), 5), porcento(Money::fromCents(23200), 8)},
      {"baixa depois da separação na margem", [this] { f.modomargem(); }, baixa([&](const EmpresaDoTeste& e) { separa(e); }),
       Money::fromRaw(87330), Money::fromRaw(158000)},
      // "Por Mínimo Sugerido" stages the salesman's sold lines of the
      // period: A's goods 53,33 + 4,00 + 11,00 and services 30,00 + 25,00 +
      // 60,00; B's 50,00 + 9,00 + 13,00 and 45,00 + 35,00 + 80,00.
      {"separação por mínimo sugerido",
       {},
       [&](const EmpresaDoTeste& e) {
         EXPECT_TRUE(sales::separaporminimo(novembro(e), relato));
         return db::toMoney(bnc().scalar(QStringLiteral("SELECT COALESCE(SUM(VENDA), 0) FROM mestre2.[COMISSAO POR MINIMO]")));
       },
       Money::fromCents(18333), Money::fromCents(23200)},
      // The saved series U note's one row goes, the rest of the saved
      // entries stay: A's series A 1,45, service note 3,00, NFC-e 0,55 and
      // the NF-e's two instalments of 26,665 at 5 %, 1,3332 each to four
      // places; B's 3,52, 6,40, 1,04 and 2,00 twice.
      {"limpeza das notas retidas",
       [this] { f.retem(1); },
       [&](const EmpresaDoTeste& e) {
         sales::limpareter(bnc());
         return soma(e);
       },
       Money::fromRaw(76664), Money::fromRaw(149600)},
      // What the write-off pays once the withheld note's entry is gone.
      {"baixa depois da limpeza das notas retidas", [this] { f.retem(1); }, baixa([&](const EmpresaDoTeste&) { sales::limpareter(bnc()); }),
       Money::fromRaw(76664), Money::fromRaw(149600)},
  };
  for (const Roda& r : rodas) {
    SCOPED_TRACE(r.nome);
    for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
      SCOPED_TRACE(e->nome.toStdString());
      db::Transaction t(database());
      const common::SystemSettings antes = common::configuracoes();
      if (r.modo) r.modo();
      f.emmaos(*e);
      const Money outra = soma(f.outra(*e));
      const Money obtido = r.roda(*e);
      EXPECT_EQ(obtido, e == &f.a ? r.a : r.b) << obtido.toDouble();
      if (r.intacta) {
        EXPECT_EQ(soma(f.outra(*e)), outra);
      }
      common::configuracoes() = antes;
      t.rollback();
    }
  }
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u';').toStdString();
}

// Each company's billed route order of the shared number: its receivable
// and its salesman's commission are the company's (A: 2 x 15,00 = 30,00 at
// 5 % = 1,50; B: 3 x 12,00 = 36,00 at 8 % = 2,88), and cancelling A's
// order in A's hands takes back A's and leaves B's; then the same with B
// cancelling.
TEST_F(DocumentosDaEmpresa, EachCompanysRouteOrderBillsAndCancelsItsOwn) {
  f.pedidosderota();
  const auto retrato = [&](const EmpresaDoTeste& e) {
    const QString codigo = f.codigodopedido(e);
    const db::Rows conta = database().select(
        QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*), SUM([VALOR DESTA PARCELA]), SUM(COMISSAO) FROM [CONTAS A RECEBER] "
                                                  "WHERE CODIGO = ? AND cnpj = ?"),
        {codigo, e.cnpj});
    const db::Rows comissao = database().select(
        QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*), SUM([COMISSAO MAO DE OBRA]) FROM [COMISSOES DE VENDA] WHERE "
                                                  "LANCAMENTO = ? AND COMISSIONADO = ? AND cnpj = ?"),
        {codigo, e.vendedor, e.cnpj});
    return QStringLiteral("%1 %2 %3 / %4 %5")
        .arg(db::toInteger(conta.values[0]))
        .arg(db::toMoney(conta.values[1]).toDouble(), 0, 'f', 2)
        .arg(db::toMoney(conta.values[2]).toDouble(), 0, 'f', 2)
        .arg(db::toInteger(comissao.values[0]))
        .arg(db::toMoney(comissao.values[1]).toDouble(), 0, 'f', 2);
  };
  const QString faturadoa = QStringLiteral("1 30.00 1.50 / 1 1.50"), faturadob = QStringLiteral("1 36.00 2.88 / 1 2.88");
  const QString nada = QStringLiteral("0 0.00 0.00 / 0 0.00");
  ASSERT_EQ(retrato(f.a), faturadoa);
  ASSERT_EQ(retrato(f.b), faturadob);
  // Neither company holds a receivable or an entry of the other's code.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO IN (?, ?) AND "
                                                      "cnpj <> CASE WHEN CODIGO = ? THEN ? ELSE ? END"),
                                       {f.codigodopedido(f.a), f.codigodopedido(f.b), f.codigodopedido(f.a), f.a.cnpj, f.b.cnpj})),
            0);
  security::Direitos pode;
  pode.podegravar = pode.podeexcluir = true;
  for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
    SCOPED_TRACE(e->nome.toStdString());
    db::Transaction t(database());
    f.emmaos(*e);
    const secondline::PedidoCancelado c = secondline::cancelapedido(key(QStringLiteral("BNC5")), bnc(), f.codigodopedido(*e), pode,
                                                                    [](const secondline::LancamentoCaixa&) { return true; });
    EXPECT_EQ(c.resultado, secondline::Cancelamento::Cancelado);
    EXPECT_EQ(retrato(*e), nada);
    EXPECT_EQ(retrato(f.outra(*e)), e == &f.a ? faturadob : faturadoa);
    t.rollback();
  }
}

// Each tax file the Tax menu writes, run for the company in hand over the
// fixture's November: the records of its notes hold none of the other
// company's clients, and their count and total are the company's own by
// hand; then the same with B in hand.
TEST_F(DocumentosDaEmpresa, EachTaxFileHoldsTheCompanyInHandsNotesOnly) {
  testsupport::installProgramTables({{"mestre1", "COMPRAS"}, {"mestre1", "ALICOTAS"}, {"mestre1", "CADASTRO DE FORNECEDOR"}});
  QTemporaryDir pasta;
  // The records of the file's notes, read back.
  struct Arquivo {
    const char* nome;
    std::function<QStringList(const EmpresaDoTeste&)> registros;
    int inicio, largura;         // where a record holds the note's total in cents (-1: it holds none)
    QString a, b;                // "records total" (or "records") by hand
    const char* pula = nullptr;  // the road of another area the case waits for
  };
  const auto linhasdoarquivo = [](const QString& caminho, const QString& tipo, const QString& separador) {
    QFile arquivo(caminho);
    QStringList l;
    if (!arquivo.open(QIODevice::ReadOnly)) return l;
    for (const QString& linha : QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      if (linha.startsWith(tipo + separador)) l << linha;
    return l;
  };
  const std::vector<Arquivo> arquivos{
      // The notes of NOTAS and, with "Incluir NFSe", NOTAS1: A's series U
      // 30,00, NF-e 53,33, series A 29,00 and service note 60,00; B's
      // 45,00, 50,00, 44,00 and 80,00.
      {"Sintegra",
       [&](const EmpresaDoTeste&) {
         fiscal::OpcoesSintegra o;
         o.inicio = QDate(2026, 11, 1);
         o.fim = QDate(2026, 11, 30);
         o.arquivo = QStringLiteral("RECE1126.TXT");
         o.finalidade = 1;
         o.modelo = QStringLiteral("01-Nota Fiscal, modelo 1");
         o.serie = QStringLiteral("000");
         o.convenio = QStringLiteral("3 - Convênio ICMS 76/03");
         o.incluirnfse = true;
         fiscal::GeracaoSintegra g(bnc(), o, pasta.path(), common::empresa().cnpjempresa, fiscal::filtroempresa(common::empresa()));
         const fiscal::ResultadoSintegra r = g.executa();
         EXPECT_EQ(r.fim, fiscal::FimSintegra::Pronto) << r.mensagem.toStdString();
         return linhasdoarquivo(r.caminho, QStringLiteral("50"), QString());
       },
       56, 13, QStringLiteral("4 172.33"), QStringLiteral("4 219.00")},
      // "Selecionar Todas" of the series U table, which holds the NF-e
      // too: A's series U note and NF-e; B's two.
      {"REDF",
       [&](const EmpresaDoTeste& e) {
         fiscal::PedidoRedf p;
         p.periodo = {QDate(2026, 11, 1), QDate(2026, 11, 30)};
         p.datainicial = QStringLiteral("01/11/2026");
         p.datafinal = QStringLiteral("30/11/2026");
         p.todas = true;
         p.versao = QStringLiteral("1");
         p.situacao = QStringLiteral("N");
         fiscal::empresadoarquivo(p, common::empresa());
         p.pastadados = pasta.path();
         p.arquivo = QStringLiteral("redf.TXT");
         int passo = 0;
         const fiscal::ResultadoRedf r = fiscal::gravaredf(bnc(), p, passo);
         EXPECT_EQ(r.parada, fiscal::ParadaRedf::Nenhuma) << int(r.parada);
         // Record 10 names the company whose notes the file holds.
         EXPECT_EQ(linhasdoarquivo(r.caminho, QStringLiteral("10"), QStringLiteral("|")).value(0).section(u'|', 2, 2),
                   common::formatacamponumero(e.cnpj, 14));
         return linhasdoarquivo(r.caminho, QStringLiteral("20"), QStringLiteral("|"));
       },
       -1, 0, QStringLiteral("2"), QStringLiteral("2")},
  };
  QStringList esperando;
  for (const Arquivo& a : arquivos) {
    SCOPED_TRACE(a.nome);
    if (a.pula) {
      esperando << QStringLiteral("%1 waits for %2").arg(QString::fromLatin1(a.nome), QString::fromUtf8(a.pula));
      continue;
    }
    for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
      SCOPED_TRACE(e->nome.toStdString());
      f.emmaos(*e);
      const QStringList registros = a.registros(*e);
      Money total;
      for (const QString& r : registros) {
        EXPECT_FALSE(r.contains(f.outra(*e).cnpjcliente)) << r.toStdString();
        if (a.inicio >= 0) total += Money::fromCents(r.mid(a.inicio, a.largura).toLongLong());
      }
      const QString obtido = a.inicio < 0 ? QString::number(registros.size())
                                          : QStringLiteral("%1 %2").arg(registros.size()).arg(total.toDouble(), 0, 'f', 2);
      EXPECT_EQ(obtido, e == &f.a ? a.a : a.b);
    }
  }
  if (!esperando.isEmpty()) GTEST_SKIP() << esperando.join(QStringLiteral("; ")).toStdString();
}

// Every chart: what its statement reads. None reads notes, their lines,
// receivables or commission entries (the orders, parts, hoses, expenses
// and the second line's order items it reads keep no company), so no
// chart can show another company's documents; a chart added to the list
// that reads one fails here until it gets a case of its own in each
// company's hands.
TEST_F(DocumentosDaEmpresa, NoChartReadsDocuments) {
  install([](db::Schema& sc) {
    workshop::declareSchema(sc);
    secondline::declareSchema(sc);
    charts::declareSchema(sc);
  });
  const charts::Periodo novembro{QDate(2026, 11, 1), QDate(2026, 11, 30)};
  const std::vector<std::pair<const char*, std::function<void(db::DataControl&)>>> graficos{
      {"consumograf", [&](db::DataControl& g) { charts::buscaconsumo(g, novembro); }},
      {"gracusto", [&](db::DataControl& g) { charts::buscagastos(g); }},
      {"grafic", [&](db::DataControl& g) { charts::buscaproducao(g, {novembro}); }},
      {"GRAFMANG",
       [&](db::DataControl& g) {
         charts::estagiamangueiras(key(QStringLiteral("BNC5")), key(QStringLiteral("BNC4")), novembro, true);
         charts::buscamangueiras(g, true, false);
       }},
      {"grafvendas por vendedor", [&](db::DataControl& g) { charts::buscavendas(g, charts::Agrupamento::Vendedor, novembro, {}, f.a.vendedor); }},
      {"grafvendas por região", [&](db::DataControl& g) { charts::buscavendas(g, charts::Agrupamento::Regiao, novembro, {}, {}); }},
      {"grafvendas por produto", [&](db::DataControl& g) { charts::buscavendas(g, charts::Agrupamento::Produto, novembro, {}, {}); }},
  };
  static const QRegularExpression tabela(QStringLiteral("\\[([^\\]]+)\\]|\\b(NOTAS1?|NFCE)\\b"), QRegularExpression::CaseInsensitiveOption);
  for (const auto& [nome, busca] : graficos) {
    SCOPED_TRACE(nome);
    db::DataControl g;
    busca(g);
    int lidas = 0;
    for (auto m = tabela.globalMatch(g.recordSource()); m.hasNext(); ++lidas) {
      const auto achado = m.next();
      const QString t = achado.captured(1).isEmpty() ? achado.captured(2) : achado.captured(1);
      EXPECT_FALSE(reports::tabelasdedocumentos().contains(t, Qt::CaseInsensitive)) << g.recordSource().toStdString();
    }
    EXPECT_GT(lidas, 0) << g.recordSource().toStdString();
  }
}

// The lot search in A's hands finds A's line of the lot and the client of
// A's note of its number; then in B's.
TEST_F(DocumentosDaEmpresa, TheLotSearchFindsTheCompanyInHandsLineAndClient) {
  bnc().execute(QStringLiteral("UPDATE [MOVIMENTOS VENDAS] SET LOTE = 'L77' WHERE status = TRUE"));
  for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
    SCOPED_TRACE(e->nome.toStdString());
    f.emmaos(*e);
    const QString primeira = common::primeiraempresa(bnc());
    const workshop::Consulta lote = workshop::consultalote(QStringLiteral("L77"), e->cnpj, primeira);
    db::RecordSet linhas = bnc().query(lote.sql, lote.params);
    EXPECT_EQ(linhas.count(), int(e->nota(3).linhas.size()));
    for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext()) EXPECT_EQ(linhas[QStringLiteral("cnpj")].text(), e->cnpj);
    linhas.moveFirst();
    const workshop::Consulta nota = workshop::consultanota(linhas[QStringLiteral("NUMERO NOTA")].text(),
                                                           linhas[QStringLiteral("status")].toBool(),
                                                           linhas[QStringLiteral("cnpj")].text(), primeira);
    db::RecordSet cliente = bnc().query(nota.sql, nota.params);
    ASSERT_FALSE(cliente.eof());
    EXPECT_EQ(cliente[0].text(), e->cliente);
  }
}

// With one company nothing is filtered: the notes of the single company's
// days, which carry no company, print as before.
TEST_F(DocumentosDaEmpresa, OneCompanyPrintsItsNotesAsBefore) {
  for (const char* t : {"NOTAS", "MOVIMENTOS VENDAS"})
    bnc().execute(QStringLiteral("DELETE FROM [%1] WHERE cnpj = ?").arg(QLatin1String(t)), {f.b.cnpj});
  bnc().execute(QStringLiteral("UPDATE NOTAS SET cnpj = NULL"));
  common::empresa().numeroempresas = 1;
  const Impresso p = imprime(QStringLiteral("ms0003"), novembro("NOTAS.DATA EMISSAO"));
  EXPECT_EQ(p.linhas, 2);
  EXPECT_TRUE(p.texto.contains(QStringLiteral("53,33"))) << p.texto.toStdString();
}

}  // namespace
