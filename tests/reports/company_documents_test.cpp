// Each company's rows are its own in every print: every template that
// reads a table the schema declares a company's, printed through the print
// entry as the user prints it, in each company in hand over two companies
// whose notes, titles and movements share their numbers, prints none of
// the other company's rows and totals the company's own, but where its
// road takes every company's (common/every_company.h); the staging
// procedures that copy or sum them, the guards against applying a bank
// return twice, the commission roads (the separations, their modes and
// write-offs), the route orders and the tax files work within the company
// in hand.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>

#include "charts/chart_rows_record.h"
#include "charts/schema.h"
#include "common/every_company.h"
#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/note_company.h"
#include "common/report_request.h"
#include "common/system_settings.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "finance/account_history_record.h"
#include "finance/cash_book_record.h"
#include "finance/cash_registers_record.h"
#include "finance/return_import_record.h"
#include "finance/return_lines.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/procedures.h"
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
#include "platform/ui/form_registry.h"
#include "reports/company_documents.h"
#include "reports/forms.h"
#include "reports/nrelatorios/nrelatorios.h"
#include "reports/procedures.h"
#include "sales/commission_payment_record.h"
#include "sales/commission_procedures.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"
#include "sales/vendedor_record.h"
#include "secondline/route_closing_record.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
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

// What a print of one company shows: its rows, and the texts it prints
// (the totals, by hand; none: no text checked).
struct Esperado {
  int linhas = 0;
  QStringList textos;
};

// One template that reads a company's table: how its road stages its rows
// (none: it reads the live tables), in the hands of the company given; the
// record selection its road gives; what each company's print holds; and,
// for a road that takes every company's rows, which.
struct Caso {
  const char* modelo;
  std::function<void(const EmpresaDoTeste&)> prepara;
  QString selecao;
  Esperado a, b;
  common::TodasEmpresas leitura = common::TodasEmpresas::Nenhuma;
};

const db::Connection& chave(const char* k) { return db::connections().get(QString::fromLatin1(k)); }

// A staging table holding every row of its live table (of `origem`), both
// companies' alike: what the print lets through is then the print's own
// doing.
std::function<void(const EmpresaDoTeste&)> copiatudo(const char* destino, const char* tabela, const char* origem = "mestre1") {
  return [destino, tabela, origem](const EmpresaDoTeste&) {
    const db::Connection& bnc = chave("BNC");
    bnc.execute(QStringLiteral("DELETE FROM %1.[%2]").arg(QString::fromLatin1(destino), QString::fromUtf8(tabela)));
    const db::TableDef& de = db::declaredTable(QString::fromLatin1(origem), QString::fromUtf8(tabela));
    const db::TableDef& para = db::declaredTable(QString::fromLatin1(destino), QString::fromUtf8(tabela));
    const QString colunas = db::sharedColumnList(de, para);
    bnc.execute(QStringLiteral("INSERT INTO %1.[%2] (%3) SELECT %3 FROM %4.[%2]")
                    .arg(QString::fromLatin1(destino), QString::fromUtf8(tabela), colunas, QString::fromLatin1(origem)));
  };
}

// A stored procedure of the registry run with its values, on the key of
// its catalog, as executaprocedure runs it.
void procedimento(const char* catalogo, const char* nome, const std::vector<std::optional<QVariant>>& valores = {}) {
  const db::Procedure* p = db::procedures().find(QString::fromLatin1(catalogo), QString::fromLatin1(nome));
  if (!p) throw std::runtime_error(std::string("no procedure ") + nome);
  const QString c = QString::fromLatin1(catalogo);
  const char* k = c == QLatin1String("mestre") ? "BNC1" : c == QLatin1String("mestre2") ? "BNC3" : "BNC";
  db::runProcedure(chave(k), *p, valores);
}

// The fiscal documents' print tables holding both companies' note of that
// kind, as the note's print stages each (the staging procedure given the
// note's company): the print lets the company in hand's through.
std::function<void(const EmpresaDoTeste&)> estagianotas(const char* nome, bool eletronica, bool carta = false) {
  return [nome, eletronica, carta](const EmpresaDoTeste&) {
    procedimento("mestre", "EXCLUI_NOTA");
    for (const QString& cnpj : {QStringLiteral("11222333000181"), QStringLiteral("44555666000172")}) {
      if (carta)
        procedimento("mestre1", nome, {DuasEmpresas::Numero, eletronica, cnpj, 1});
      else
        procedimento("mestre1", nome, {DuasEmpresas::Numero, eletronica, 0, cnpj});
    }
  };
}

const QVariant DeNovembro = QDateTime(QDate(2026, 11, 1), QTime(0, 0)), AteNovembro = QDateTime(QDate(2026, 11, 30), QTime(0, 0));

// The catalogue's management profit staging in the company's hands: the
// profit of the notes, the ICMS and ISS, the period's payments.
void lucroliquido(const EmpresaDoTeste&) {
  procedimento("mestre2", "LIMPA_LUCRO_LIQUIDO");
  procedimento("mestre1", "LUCRO_LIQUIDO_PRODUTOS", {DeNovembro, AteNovembro});
  procedimento("mestre1", "LUCRO_LIQUIDO_SERVICOS", {DeNovembro, AteNovembro});
  procedimento("mestre2", "LIMPA_PAGAMENTO_LIQUIDO");
  procedimento("mestre2", "LIMPA_TOTAIS_ICMSISS");
  procedimento("mestre1", "TOTALIZA_ICMISS", {DeNovembro, AteNovembro});
  procedimento("mestre1", "PAGAMENTO_LIQUIDO", {DeNovembro, AteNovembro});
  procedimento("mestre2", "ATUALIZA_PAGAMENTO_LIQUIDO");
}

// Every template of templates/ that reads a table the schema declares a
// company's. The fixture's figures: A's goods on NOTAS 53,33 (its NF-e),
// B's 50,00; services of series U 30,00 and 45,00; of NOTAS1 (series A and
// service invoice) 85,00 and 115,00. Its books (DocumentosDaEmpresa::livros):
// each company's cash book holds its series U title's receipt (A 30,00, B
// 45,00) and its tariff (2,50) from its bank return, and its payable's
// payment (A 70,00, B 90,00); one payable each, one goods return, one
// purchase order of one item, one correction letter of its NF-e, one stock
// movement of its NF-e's product; its history a row of its return and a
// note on its payable. A template added to templates/ that reads a
// company's table is added here with its figures.
std::vector<Caso> casos() {
  const QString historicorec = finance::formulahistorico(finance::ModoBaixa::Receber, QDate(2026, 11, 1), QDate(2026, 11, 30));
  const QString historicoap = finance::formulahistorico(finance::ModoBaixa::Pagar, QDate(2026, 11, 1), QDate(2026, 11, 30));
  const QString historicoca = finance::formulahistoricoambos(QDate(2026, 11, 1), QDate(2026, 11, 30));
  const QString doarquivo = QStringLiteral("{historico_contas.ARQUIVO} = '/dados/CB2011.ret'");
  const QString docaixa = QStringLiteral("{CAIXA.DATA MOVIMENTO} >= Date (2026,11,01) and {CAIXA.DATA MOVIMENTO} <= Date (2026,11,30)");
  const auto todas = common::TodasEmpresas::PagarDoCatalogo;
  return {
      {"ms0003", {}, novembro("NOTAS.DATA EMISSAO") + QStringLiteral(" AND NOT {NOTAS.CANCELADA}"), {2, {"53,33"}}, {1, {"50,00"}}},
      {"ms0015",
       {},
       novembro("NOTAS.DATA EMISSAO") + QStringLiteral(" AND NOT {NOTAS.CANCELADA} AND {NOTAS.CPOF} <> '5101' AND NOT {NOTAS.reter}"),
       {2, {"53,33"}},
       {1, {"50,00"}}},
      {"mv0001", {}, novembro("NOTAS.DATA EMISSAO"), {1, {"30,00"}}, {1, {"45,00"}}},
      {"mv0002", {}, novembro("NOTAS1.DATA EMISSAO"), {2, {"85,00"}}, {2, {"115,00"}}},
      {"ns0003", {}, novembro("NOTAS.DATA EMISSAO"), {0, {}}, {0, {}}},
      {"ns0001", copiatudo("mestre", "NOTAS"), novembro("NOTAS.DATA EMISSAO"), {2, {}}, {2, {}}},
      {"ns0002", copiatudo("mestre", "NOTAS"), novembro("NOTAS.DATA EMISSAO"), {2, {}}, {2, {}}},
      {"ns0004", copiatudo("mestre", "NOTAS"), novembro("NOTAS.DATA EMISSAO"), {2, {}}, {2, {}}},
      {"ns0001a", copiatudo("mestre", "NOTAS1"), novembro("NOTAS1.DATA EMISSAO"), {2, {}}, {2, {}}},
      {"ct0003", copiatudo("mestre2", "CONTAS A RECEBER"), {}, {6, {}}, {6, {}}},
      {"ct0005", copiatudo("mestre2", "CONTAS A RECEBER"), {}, {6, {}}, {6, {}}},
      {"ct0006", copiatudo("mestre2", "CONTAS A RECEBER"), {}, {6, {}}, {6, {}}},
      {"ct0007", copiatudo("mestre2", "CONTAS A RECEBER"), {}, {6, {}}, {6, {}}},
      {"cv0001", {}, {}, {6, {}}, {6, {}}},
      {"cv0002", copiatudo("mestre2", "COMISSOES DE VENDA"), {}, {6, {}}, {6, {}}},
      {"ca0001", copiatudo("mestre2", "COMISSOES DE VENDA"), {}, {6, {}}, {6, {}}},
      {"ca0007", copiatudo("mestre2", "COMISSOES DE VENDA"), {}, {6, {}}, {6, {}}},
      // The notes' prints, each company's note staged: A's NF-e has two
      // goods lines, B's one.
      {"nota", estagianotas("gravanfe", false), {}, {1, {}}, {1, {}}},
      {"nota1", estagianotas("gravanfe1", false), {}, {1, {}}, {1, {}}},
      {"danfe", estagianotas("gravanfe", true), {}, {2, {"53,33"}}, {1, {"50,00"}}},
      {"danfedsf", estagianotas("gravanfe", true), {}, {2, {"53,33"}}, {1, {"50,00"}}},
      {"danfers", estagianotas("gravanfe", true), {}, {2, {"53,33"}}, {1, {"50,00"}}},
      {"danfenfse", estagianotas("gravanfe", true), {}, {2, {"53,33"}}, {1, {"50,00"}}},
      {"NFCE", estagianotas("gravanfce", true), {}, {1, {"11,00"}}, {1, {"13,00"}}},
      {"cce", estagianotas("gravacce", true, true), {}, {1, {"CORRECAO DA ALFA"}}, {1, {"CORRECAO DA BETA"}}},
      // The cash book: A's 30,00 in, 2,50 and 70,00 out; B's 45,00, 2,50
      // and 90,00.
      {"caixa", copiatudo("mestre1", "CAIXA", "mestre"), docaixa, {3, {"30,00", "70,00"}}, {3, {"45,00", "90,00"}}},
      {"caixa1", copiatudo("mestre1", "CAIXA", "mestre"), docaixa, {3, {"30,00", "70,00"}}, {3, {"45,00", "90,00"}}},
      {"caixa2", {}, docaixa, {3, {"30,00", "70,00"}}, {3, {"45,00", "90,00"}}},
      // The payables: A's 70,00, B's 90,00; the catalogue's lists of the
      // payables paid in the period take both companies'.
      {"cc0001", {}, {}, {1, {"70,00"}}, {1, {"90,00"}}},
      {"cc0003", copiatudo("mestre2", "CONTAS PAGAR"), {}, {1, {"70,00"}}, {1, {"90,00"}}},
      {"cc0004", copiatudo("mestre2", "CONTAS PAGAR"), {}, {2, {"70,00", "90,00"}}, {2, {"70,00", "90,00"}}, todas},
      {"cc0005", copiatudo("mestre2", "CONTAS PAGAR"), {}, {2, {"70,00", "90,00"}}, {2, {"70,00", "90,00"}}, todas},
      {"devoluca", {}, {}, {1, {}}, {1, {}}},
      // The accounts' history: each company's return row and payable note.
      {"historicorec", {}, historicorec, {1, {}}, {1, {}}},
      {"historicoap", {}, historicoap, {1, {"PAGAR DIA 10 A ALFA"}}, {1, {"PAGAR DIA 10 A BETA"}}},
      {"historicoca", {}, historicoca, {2, {}}, {2, {}}},
      {"historicoc", {}, doarquivo, {1, {}}, {1, {}}},
      // The stock is one for every company: its movements print both
      // companies' in either's hands.
      {"ms0020", {}, {}, {2, {"P0001", "P0003"}}, {2, {"P0001", "P0003"}}, common::TodasEmpresas::EstoqueDoProduto},
      {"pc0001", {}, {}, {1, {}}, {1, {}}},
      {"relcomp1", {}, {}, {1, {}}, {1, {}}},
      {"relcompr", {}, {}, {1, {}}, {1, {}}},
      // "Lucro Líquido do Período", staged in the company's hands: its
      // notes' profit (A's goods and services 3 lines, B's 2) and its
      // "Recebimentos e Pagamentos", A 30,00 in, 70,00 out, -40,00; B
      // 45,00, 90,00, -45,00.
      {"ge0005", lucroliquido, {}, {3, {"30,00", "70,00", "-40,00"}}, {2, {"45,00", "90,00", "-45,00"}}},
  };
}

// What tells a company's rows in a print: its client, products and
// services, supplier and the texts of its books, none of which the other
// company's rows name.
QStringList marcas(const EmpresaDoTeste& e) {
  QStringList m{e.nomecliente, QStringLiteral("FORNECEDOR DA ") + e.nome.section(u' ', 0, 0),
                QStringLiteral("PAGAR DIA 10 A ") + e.nome.section(u' ', 0, 0)};
  for (const testsupport::NotaDaEmpresa& n : e.notas)
    for (const testsupport::LinhaDaNota& l : n.linhas) m << l.codigo;
  m.removeDuplicates();
  return m;
}

// The tables a template file names anywhere (its data block, its
// variants', its subreports'), with their catalogs, read from the file as
// it stands: {"mestre1", "NOTAS"} of source="mestre1.[NOTAS]".
std::vector<testsupport::ProgramTable> tabelasdoarquivo(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&arquivo);
  std::vector<testsupport::ProgramTable> tabelas;
  static const QRegularExpression fonte(QStringLiteral("^\\s*(\\w+)\\.\\[(.+)\\]\\s*$"));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("table")) {
      const auto m = fonte.match(xml.attributes().value(QLatin1String("source")).toString());
      if (m.hasMatch()) tabelas.push_back({m.captured(1), m.captured(2)});
    } else if (xml.name() == QLatin1String("subreport")) {
      const QString sub = xml.attributes().value(QLatin1String("template")).toString();
      const auto t = tabelasdoarquivo(report::findTemplate(sub, {kModelos}));
      tabelas.insert(tabelas.end(), t.begin(), t.end());
    }
  }
  return tabelas;
}

// Whether a table of that name is a company's in some catalog of the schema.
bool dealgumaempresa(const QString& tabela) {
  for (const db::TableDef* t : db::schema().tables())
    if (t->isCompanys() && t->name.compare(tabela, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Whether the template reads a table the schema declares a company's.
bool ledaempresa(const QString& caminho) {
  for (const testsupport::ProgramTable& t : tabelasdoarquivo(caminho))
    if (const db::TableDef* d = db::schema().find(t.catalog, t.name); d && d->isCompanys()) return true;
  return false;
}

class DocumentosDaEmpresa : public testsupport::DbTest {
 protected:
  DuasEmpresas f;
  FormHarness harness;
  QTemporaryDir dados;
  report::ScriptedPrinting impressoras;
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

  // The print entry as a user reaches it: the print dialog, its printer
  // chosen, the print right, the data folder and the templates installed.
  void entradadeimpressao() {
    testsupport::installProgramTables({{"mestre", "relatorios"}, {"mestre5", "eventos"}});
    fiscal::registerProcedures(db::procedures());
    core::startup().pastadados = dados.path() + u'/';
    report::setInstalledTemplatesFolder(kModelos);
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::direitos().podeimprimir = true;
    impressoras.printers = {{QStringLiteral("Escritorio"), QStringLiteral("ipp://10.0.0.5/printers/x")}};
    impressoras.defaultName = QStringLiteral("Escritorio");
    report::setPrinting(&impressoras);
    reports::registerForms(ui::forms());
    harness.open(new ui::FormBase(QStringLiteral("relatorios")));
    // The books are written in the notes' month.
    harness.clock().setNow(QDateTime(QDate(2026, 11, 20), QTime(9, 0)));
  }

  // The template printed as a user prints it: the report request filled as
  // the template's road fills it, "Imprimir" of the print dialog with the
  // printer chosen; then what it printed: its rows and its text.
  struct Impresso {
    int linhas = -1;
    QString texto;
  };
  // The tables the template reads, as its road finds them.
  static void instalamodelo(const QString& modelo) {
    for (const testsupport::ProgramTable& t : tabelasdoarquivo(report::findTemplate(modelo, {kModelos})))
      if (db::schema().find(t.catalog, t.name)) testsupport::installProgramTables({t});
  }
  Impresso imprime(const QString& modelo, const QString& selecao,
                   common::TodasEmpresas leitura = common::TodasEmpresas::Nenhuma) {
    instalamodelo(modelo);
    common::limparelatorio();
    common::ReportRequest& r = common::relatorio();
    r.nomerelatorio = modelo;
    r.titulorelatorio = QStringLiteral("Relatório");
    r.formulaselecao = selecao;
    r.todasasempresas = leitura;
    Impresso p;
    harness.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase& form) {
      auto& d = static_cast<reports::Nrelatorios&>(form);
      d.opt[1]->setChecked(true);
      d.copm->setCurrentItem(d.copm->findItems(QStringLiteral("1"), Qt::MatchExactly).value(0));
      d.CommandXPFree1_Click();
      if (!d.relatorioaberto) return;
      QTemporaryDir pasta;
      const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
      report::writePdf(d.relatorioaberto->render(), pdf);
      p = {d.relatorioaberto->rowCount(), pdftools::text(pdf)};
    });
    core::imprimerelatorio();
    return p;
  }

  // Each company's books beside its notes, as their roads write them: a
  // register of its own; its bank return of the our-number 00000101 (each
  // company's series U title carries it), which settles the title and posts
  // its receipt and tariff into its book; a paid payable of code 000001,
  // its payment in the book and a note on it in the account's history; a
  // goods return of its NF-e's product; a purchase order of one item of its
  // own number; a correction letter of its NF-e; a stock movement of its
  // NF-e's product. Ends with A in hand.
  void livros() {
    testsupport::installProgramTables({{"mestre1", "CONTAS PAGAR"},
                                       {"mestre1", "historico contas"},
                                       {"mestre1", "ocorrencias itau"},
                                       {"mestre1", "saldos"},
                                       {"mestre", "CAIXA"},
                                       {"mestre1", "CAIXA"},
                                       {"mestre2", "CONTAS PAGAR"},
                                       {"mestre1", "devolucao"},
                                       {"mestre1", "carta correcao"},
                                       {"mestre", "COMPRAS DE MATERIAIS PEDIDO"},
                                       {"mestre", "COMPRAS MATERIAIS ITENS"},
                                       {"mestre", "CADASTRO DE FORNECEDOR"},
                                       {"mestre2", "PAGAMENTO LIQUIDO"},
                                       {"mestre1", "SECCAO DE CUSTO"},
                                       {"mestre1", "NIVEL DE CENTRO DE CUSTO"},
                                       {"mestre", "NOTAS FISCAIS"},
                                       {"mestre", "MOVIMENTOS_VENDAS"},
                                       {"mestre", "SECCAO DE CUSTO"},
                                       {"mestre", "NIVEL DE CENTRO DE CUSTO"},
                                       {"mestre2", "GASTOS POR CUSTO"}});
    bnc().execute(QStringLiteral("INSERT INTO [ocorrencias itau] (nocorrencia, banco, ocorrencia, liquidacao, baixa) "
                                 "VALUES ('06', '341', 'LIQUIDAÇÃO NORMAL', TRUE, FALSE)"));
    const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
    int pedido = 0;
    for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
      f.emmaos(*e);
      const QString quem = e->nome.section(u' ', 0, 0);
      const bool a = e == &f.a;
      finance::FichaCaixa c;
      c.codigo = QStringLiteral("0");
      c.descricao = QStringLiteral("CAIXA DA ") + quem;
      c.banco = QStringLiteral("341");
      c.centrocusto = QStringLiteral("3.1");
      for (QString* v : {&c.saldoinicial, &c.saldoatual, &c.saldoinicialtitular, &c.saldoatualtitular}) *v = QStringLiteral("0");
      const qint64 registro = finance::gravacaixa(bnc(), c, 0, e->cnpj, true, std::nullopt).codigo;
      bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET TITULO = '00000101', CAIXA = ? WHERE CODIGO = ? AND cnpj = ?"),
                    {QString::number(registro), sales::codigoconta(DuasEmpresas::Numero, 1, 1), e->cnpj});
      const Money titulo = e->nota(1).total();
      financetest::TituloTeste t;
      t.nossonumero = QStringLiteral("00000101");
      t.data = t.credito = QStringLiteral("201126");
      t.valor = QString::number(titulo.raw() / 100).rightJustified(13, u'0');
      finance::PedidoRetorno r;
      r.arquivo = QStringLiteral("/dados/CB2011.ret");
      r.centrocusto = QStringLiteral("3.1");
      r.lancarnocaixa = true;
      r.cnpj = e->cnpj;
      r.filtro = common::empresa().filtrocnpj();
      const finance::TotaisRetorno aplicado =
          finance::aplicaretorno(bnc(), bnc1, nullptr, finance::leretorno(financetest::arquivo341({t})), r).totais;
      if (aplicado.liquidados != 1) throw std::runtime_error("the company's return settled no title");
      const Money paga = Money::fromUnits(a ? 70 : 90);
      const QString fornecedor = a ? QStringLiteral("00011") : QStringLiteral("00022");
      testsupport::escrevefinais(database(), [&] {
        bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, [DATA LANCAMENTO], [DATA EMISSAO], [DATA VENCIMENTO], "
                                     "[CODIGO DO CEDENTE], [NOME DO CEDENTE], [VALOR DESTA PARCELA], [VALOR DESCONTO], "
                                     "[VALOR TOTAL A PAGAR], PAGO, [DATA DO PAGAMENTO], [VALOR PAGO  EM CHEQUE], CAIXA, cnpj) "
                                     "VALUES ('000001', ?, ?, ?, ?, ?, ?, 0, ?, FALSE, NULL, ?, ?, ?)"),
                      {DeNovembro, DeNovembro, QDateTime(QDate(2026, 11, 15), QTime(0, 0)), fornecedor,
                       QStringLiteral("FORNECEDOR DA ") + quem, QVariant::fromValue(paga), QVariant::fromValue(paga),
                       QVariant::fromValue(paga), registro, e->cnpj});
      });
      // The panel's note on the open payable, which is then paid.
      finance::PainelConta nota;
      nota.codigo = QStringLiteral("000001");
      nota.nota = QStringLiteral("PAGAR DIA 10 A ") + quem;
      nota.desconto = nota.mora = nota.multa = QStringLiteral("0");
      nota.total = caixa(paga);
      nota.cnpj = e->cnpj;
      if (!finance::gravapainel(bnc(), finance::ModoBaixa::Pagar, nota, QDateTime(QDate(2026, 11, 15), QTime(9, 0)),
                                common::empresa().filtrocnpj())
               .empty())
        throw std::runtime_error("the payable's note was not saved");
      bnc().execute(QStringLiteral("UPDATE [CONTAS PAGAR] SET PAGO = TRUE, [DATA DO PAGAMENTO] = ? WHERE CODIGO = '000001' AND cnpj = ?"),
                    {QDateTime(QDate(2026, 11, 15), QTime(0, 0)), e->cnpj});
      const QVariant conta = bnc().scalar(QStringLiteral("SELECT [__chave] FROM [CONTAS PAGAR] WHERE CODIGO = '000001' AND cnpj = ?"),
                                          {e->cnpj});
      finance::PostagemCaixa pagamento{.idcaixa = qint16(registro),
                                       .obspagamento = {},
                                       .pagamentoparcial = {},
                                       .numeronova = {},
                                       .codigo = QStringLiteral("000001"),
                                       .destino = fornecedor,
                                       .historico = QStringLiteral("FORNECEDOR DA ") + quem,
                                       .valor = paga,
                                       .tipo = QStringLiteral("S"),
                                       .origem = QStringLiteral("Contas Pagas"),
                                       .data = QStringLiteral("15/11/2026"),
                                       .aceitazero = false,
                                       .evento = finance::identidadedoevento(finance::FonteEvento::Pagamento, db::toText(conta))};
      finance::lancacaixas(bnc(), bnc1, QStringLiteral("Contas a Pagar"), 0, {pagamento});
      const QString produto = e->nota(3).linhas.front().codigo;
      bnc().execute(QStringLiteral("INSERT INTO devolucao (PRODUTO, NOTA, LOTE, QUANTIDADE, [DATA DO LANCAMENTO], [tipo nota], "
                                   "[cnpj nota]) VALUES (?, ?, 'L1', 1, ?, 3, ?)"),
                    {produto, DuasEmpresas::Numero, QDate(2026, 11, 20), e->cnpj});
      bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO LANCAMENTO], "
                                   "[TIPO MOVIMENTO], QUANTIDADE, [tipo nota], [cnpj nota]) VALUES (?, ?, ?, 'S', 1, 3, ?)"),
                    {produto, DuasEmpresas::Numero, QDateTime(QDate(2026, 11, 10), QTime(10, 30)), e->cnpj});
      const QString numero = QString::number(++pedido).rightJustified(4, u'0');
      bnc1.execute(QStringLiteral("INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR) VALUES (?, ?)"),
                   {fornecedor, QStringLiteral("FORNECEDOR DA ") + quem});
      bnc1.execute(QStringLiteral("INSERT INTO [COMPRAS DE MATERIAIS PEDIDO] ([CODIGO DO PEDIDO], FORNECEDOR, EMISSAO, cnpj) "
                                  "VALUES (?, ?, ?, ?)"),
                   {numero, fornecedor, DeNovembro, e->cnpj});
      bnc1.execute(QStringLiteral("INSERT INTO [COMPRAS MATERIAIS ITENS] ([CODIGO PEDIDO], CODIGO, QUANTIDADE, cnpj) VALUES (?, ?, 1, ?)"),
                   {numero, produto, e->cnpj});
      bnc().execute(QStringLiteral("INSERT INTO [carta correcao] (NOTA, CARTA, DATA, PROTOCOLO, texto, cnpj) VALUES (?, 1, ?, '1', ?, ?)"),
                    {DuasEmpresas::Numero, DeNovembro, QStringLiteral("CORRECAO DA ") + quem, e->cnpj});
    }
    f.emmaos(f.a);
  }
  static QString caixa(Money m) { return QString::number(m.toDouble(), 'f', 2).replace(u'.', u','); }
};

// A template is listed above when it reads a table the schema (every
// area's, as the fixture declares it) declares a company's, in its data
// block, a variant's or a subreport's: a new one is not left out of the
// company's rule.
TEST_F(DocumentosDaEmpresa, EveryTemplateThatReadsACompanysTableIsListed) {
  QSet<QString> listados;
  for (const Caso& c : casos()) listados << QString::fromLatin1(c.modelo).toLower();
  QStringList faltam;
  int lidos = 0;
  for (const QFileInfo& arquivo : QDir(kModelos).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
    if (!ledaempresa(arquivo.filePath())) continue;
    ++lidos;
    if (!listados.contains(arquivo.baseName().toLower())) faltam << arquivo.fileName();
  }
  EXPECT_TRUE(faltam.isEmpty()) << "templates reading a company's table missing from the list: " << faltam.join(u' ').toStdString();
  // The list holds them and the profit report, whose staging is the company's.
  EXPECT_EQ(lidos + 1, listados.size());
}

// The roads that read a company's table across every company are listed
// in one place, each naming its road, tables the schema declares a
// company's and why it takes every company's rows.
TEST_F(DocumentosDaEmpresa, EveryRoadThatTakesEveryCompanysRowsIsListedWithItsTablesAndWhy) {
  QSet<QString> daempresa;
  for (const db::TableDef* t : db::schema().tables())
    if (t->isCompanys()) daempresa << t->name.toCaseFolded();
  QSet<int> vistas;
  for (const common::LeituraDeTodas& l : common::leiturasdetodas()) {
    SCOPED_TRACE(l.estrada.toStdString());
    EXPECT_FALSE(vistas.contains(int(l.leitura)));
    vistas << int(l.leitura);
    EXPECT_FALSE(l.estrada.trimmed().isEmpty());
    EXPECT_GT(l.motivo.trimmed().size(), 20);
    ASSERT_FALSE(l.tabelas.isEmpty());
    for (const QString& t : l.tabelas) {
      EXPECT_TRUE(daempresa.contains(t.toCaseFolded())) << t.toStdString();
      EXPECT_TRUE(common::abrangetodas(l.leitura, t));
    }
    EXPECT_FALSE(common::abrangetodas(l.leitura, QStringLiteral("EMPRESA")));
  }
  EXPECT_FALSE(common::abrangetodas(common::TodasEmpresas::Nenhuma, QStringLiteral("CAIXA")));
}

// One staging procedure run for the company in hand, and what it leaves:
// a figure of its staging table for each company.
struct Preparacao {
  const char* catalogo;
  const char* procedimento;
  std::vector<std::optional<QVariant>> valores;
  bool comcnpj;          // the company in hand's CNPJ follows the values
  const char* consulta;  // COUNT(*), SUM(...) of the staging table, then the rows of another company (0)
  QString a, b;          // "rows sum" by hand
};

std::vector<Preparacao> preparacoes() {
  const QVariant de = DeNovembro, ate = AteNovembro;
  const QString todas = QStringLiteral("2 160.00");  // every company's payables paid in the period
  return {
      // The taxed notes of NOTAS with their receivables: series U and the
      // NF-e's two instalments, by their codes.
      {"mestre1", "nfgeralcctr", {de, ate}, false, "SELECT COUNT(*), SUM([VALOR DESTA PARCELA]) FROM mestre.[CONTAS A RECEBER]", "3 83.33", "3 95.00"},
      {"mestre1", "nfgeralcctr", {de, ate}, false, "SELECT COUNT(*), SUM([VALOR TOTAL DA NOTA]) FROM mestre.NOTAS", "2 83.33", "2 95.00"},
      {"mestre1", "nfgeralcctr1", {de, ate}, false, "SELECT COUNT(*), SUM([VALOR DESTA PARCELA]) FROM mestre.[CONTAS A RECEBER]", "2 89.00", "2 124.00"},
      {"mestre1", "TOTALIZA_NOTAS_TRIBUTAVEIS", {de, ate}, false,
       "SELECT SUM(QUANTIDADE), SUM([VALOR TOTAL DA NOTA]) FROM mestre.[TOTAIS DAS NOTAS]", "2 83.33", "2 95.00"},
      {"mestre1", "LUCRO_LIQUIDO_PRODUTOS", {de, ate}, false, "SELECT COUNT(*), SUM([VALOR VENDA]) FROM mestre2.[LUCRO LIQUIDO]", "2 57.33", "1 59.00"},
      {"mestre1", "LUCRO_LIQUIDO_SERVICOS", {de, ate}, false, "SELECT COUNT(*), SUM([VALOR VENDA]) FROM mestre2.[LUCRO LIQUIDO]", "1 115.00", "1 160.00"},
      {"mestre1", "ANEXA_CLIENTE_DO_ANO", {QStringLiteral("2026"), QStringLiteral("2026")}, false,
       "SELECT SUM(QUANTIDADE), SUM([VALOR TOTAL]) FROM mestre2.[CONCILIACAO DE NOTAS]", "4 172.33", "4 219.00"},
      // One entry per unit of sale of the company: another company's entry
      // of the same code is its own.
      {"mestre1", "EXPORTA_COMISSOES_GERENTE", {de, ate, QStringLiteral("10"), QStringLiteral("10"), false}, false,
       "SELECT COUNT(*), SUM([VALOR DOS PRODUTOS NEGOCIADO]) FROM mestre2.[COMISSOES DE VENDA] WHERE cnpj = ?", "6 68.33", "6 72.00"},
      // Each entry shows the rates typed, not its salesman's own.
      {"mestre1", "EXPORTA_COMISSOES_GERENTE", {de, ate, QStringLiteral("10"), QStringLiteral("7"), false}, false,
       "SELECT SUM([PRODUTOS % COMISSÃO]), SUM([MAO DE OBRA % COMISSÃO]) FROM mestre2.[COMISSOES DE VENDA] WHERE cnpj = ?", "60 42.00",
       "60 42.00"},
      // "Lucro Líquido do Período": what came in (the series U title the
      // return settled) and went out (the payable) of the company, and the
      // balance: A 30,00 / 70,00 / -40,00, B 45,00 / 90,00 / -45,00.
      {"mestre1", "PAGAMENTO_LIQUIDO", {de, ate}, false, "SELECT COUNT(*), SUM(RECEBIMENTOS) FROM mestre2.[PAGAMENTO LIQUIDO]", "1 30.00", "1 45.00"},
      {"mestre1", "PAGAMENTO_LIQUIDO", {de, ate}, false, "SELECT COUNT(*), SUM(PAGAMENTOS) FROM mestre2.[PAGAMENTO LIQUIDO]", "1 70.00", "1 90.00"},
      {"mestre1", "PAGAMENTO_LIQUIDO", {de, ate}, false, "SELECT COUNT(*), SUM(LIQUIDO) FROM mestre2.[PAGAMENTO LIQUIDO]", "1 -40.00", "1 -45.00"},
      // The cash book's movements where its reports read them.
      {"mestre1", "transpcaixas", {}, false, "SELECT COUNT(*), SUM(VALOR) FROM mestre1.CAIXA", "3 102.50", "3 137.50"},
      {"mestre1", "transpcaixas1", {}, true, "SELECT COUNT(*), SUM(VALOR) FROM mestre1.CAIXA", "3 102.50", "3 137.50"},
      {"mestre", "EXPORTA_CAIXA_PARA_MESTRE1", {de, ate}, false, "SELECT COUNT(*), SUM(VALOR) FROM mestre1.CAIXA", "3 102.50", "3 137.50"},
      // The period's payables paid, the receivables received, the cash
      // book's outflows, each per cost centre.
      {"mestre1", "GASTOS_DE_CONTAS_POR_CUSTO", {de, ate}, false, "SELECT COUNT(*), SUM(VALOR) FROM mestre2.[GASTOS POR CUSTO]", "1 70.00", "1 90.00"},
      {"mestre1", "GASTOS_DE_CONTAS_POR_CUSTO_REC", {de, ate}, false, "SELECT COUNT(*), SUM(VALOR) FROM mestre2.[GASTOS POR CUSTO]", "1 30.00", "1 45.00"},
      {"mestre", "ANEXA_CAIXA_AO_GASTO", {de, ate}, false, "SELECT COUNT(*), SUM(VALOR) FROM mestre2.[GASTOS POR CUSTO]", "0 0.00", "0 0.00"},
      // The catalogue's payables paid in the period by cheque: every
      // company's.
      {"mestre1", "APAGAR_PAGAS", {de, ate}, false, "SELECT COUNT(*), SUM([VALOR DESTA PARCELA]) FROM mestre2.[CONTAS PAGAR]", todas, todas},
  };
}

// The whole of a company's rule over the print entry, the staging
// procedures and the guards, in A's hands and in B's over the two
// companies: each company's bank return of one our-number settled its own
// title once and a second import of either posts nothing; each staging
// procedure stages and sums the company's rows only; each template printed
// through the print entry prints the company's rows only, and totals them,
// but where its road takes every company's.
TEST_F(DocumentosDaEmpresa, EveryPrintStagingAndGuardWorksWithinTheCompanyInHand) {
  entradadeimpressao();
  livros();

  // The guards: both titles of the our-number settled, each in its own
  // book (the receipt and the tariff), each once; a second import of
  // either company's return in its hands posts nothing and says so.
  const auto livro = [&](const EmpresaDoTeste& e) {
    const db::Rows r = database().select(QStringLiteral("mestre"),
                                         QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM CAIXA WHERE cnpj = ?"), {e.cnpj});
    return QStringLiteral("%1 %2").arg(db::toInteger(r.values[0])).arg(db::toMoney(r.values[1]).toDouble(), 0, 'f', 2);
  };
  for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
    SCOPED_TRACE(e->nome.toStdString());
    f.emmaos(*e);
    const QString antes = livro(*e);
    EXPECT_EQ(antes, e == &f.a ? QStringLiteral("3 102.50") : QStringLiteral("3 137.50"));
    EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE TITULO = '00000101' AND "
                                                        "PAGO = TRUE AND cnpj = ?"),
                                         {e->cnpj})),
              1);
    financetest::TituloTeste t;
    t.nossonumero = QStringLiteral("00000101");
    t.data = t.credito = QStringLiteral("201126");
    t.valor = QString::number(e->nota(1).total().raw() / 100).rightJustified(13, u'0');
    finance::PedidoRetorno r;
    r.arquivo = QStringLiteral("/dados/CB2011.ret");
    r.lancarnocaixa = true;
    r.cnpj = e->cnpj;
    r.filtro = common::empresa().filtrocnpj();
    const finance::TotaisRetorno de_novo =
        finance::aplicaretorno(bnc(), key(QStringLiteral("BNC1")), nullptr, finance::leretorno(financetest::arquivo341({t})), r).totais;
    EXPECT_EQ(de_novo.repetidas, 1);
    EXPECT_EQ(de_novo.liquidados, 0);
    EXPECT_EQ(livro(*e), antes);
    EXPECT_EQ(livro(f.outra(*e)), e == &f.a ? QStringLiteral("3 137.50") : QStringLiteral("3 102.50"));
  }

  for (const Preparacao& p : preparacoes()) {
    SCOPED_TRACE(p.procedimento);
    for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
      SCOPED_TRACE(e->nome.toStdString());
      f.emmaos(*e);
      for (const char* t : {"mestre.NOTAS", "mestre.NOTAS1", "mestre.[CONTAS A RECEBER]", "mestre.[TOTAIS DAS NOTAS]",
                            "mestre2.[LUCRO LIQUIDO]", "mestre2.[CONCILIACAO DE NOTAS]", "mestre2.[COMISSOES DE VENDA]",
                            "mestre2.[PAGAMENTO LIQUIDO]", "mestre1.CAIXA", "mestre2.[GASTOS POR CUSTO]", "mestre2.[CONTAS PAGAR]"})
        bnc().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
      std::vector<std::optional<QVariant>> valores = p.valores;
      if (p.comcnpj) valores.emplace_back(e->cnpj);
      procedimento(p.catalogo, p.procedimento, valores);
      const QString consulta = QString::fromUtf8(p.consulta);
      const db::Rows r = database().select(QStringLiteral("mestre1"), consulta,
                                           consulta.contains(u'?') ? db::Params{e->cnpj} : db::Params{});
      ASSERT_EQ(r.rowCount, 1);
      const QString obtido = QStringLiteral("%1 %2").arg(db::toInteger(r.values[0])).arg(db::toMoney(r.values[1]).toDouble(), 0, 'f', 2);
      EXPECT_EQ(obtido, e == &f.a ? p.a : p.b);
    }
  }

  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.modelo);
    for (const EmpresaDoTeste* e : {&f.a, &f.b}) {
      SCOPED_TRACE(e->nome.toStdString());
      f.emmaos(*e);
      instalamodelo(QString::fromLatin1(c.modelo));
      if (c.prepara) c.prepara(*e);
      const Impresso p = imprime(QString::fromLatin1(c.modelo), c.selecao, c.leitura);
      const Esperado& esperado = e == &f.a ? c.a : c.b;
      EXPECT_EQ(p.linhas, esperado.linhas);
      for (const QString& t : esperado.textos) EXPECT_TRUE(p.texto.contains(t)) << t.toStdString() << "\n" << p.texto.toStdString();
      if (c.leitura != common::TodasEmpresas::Nenhuma) continue;
      for (const QString& m : marcas(f.outra(*e))) EXPECT_FALSE(p.texto.contains(m)) << m.toStdString();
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
      EXPECT_FALSE(dealgumaempresa(t)) << g.recordSource().toStdString();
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
  entradadeimpressao();
  const Impresso p = imprime(QStringLiteral("ms0003"), novembro("NOTAS.DATA EMISSAO"));
  EXPECT_EQ(p.linhas, 2);
  EXPECT_TRUE(p.texto.contains(QStringLiteral("53,33"))) << p.texto.toStdString();
}

}  // namespace
