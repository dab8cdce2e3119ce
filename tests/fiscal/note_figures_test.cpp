// One meaning per stored figure. A note keeps its goods' value (VALOR TOTAL
// DA NOTA: what the commission and the sales reports take) and its
// document's total (VALOR DO DOCUMENTO: what the customer pays), and an
// electronic note its document's products and lines' values (vProd); from
// 2027 the customer pays the IBS and CBS on top and they differ. Every
// reader of them is declared below with the figure its layout names: the
// sweep finds each mention of the columns in the program and its templates
// and fails on one not declared (a new reader is placed by declaring it),
// and the readers that write a paper or a file are run over the worked
// example of 2027 (300,00 + 480,00 + 124,00 in MG: 987,76 with the IBS and
// CBS) and a note of 2025, both as an earlier version stored them and the
// structure update carried them across. A note of 2025 shows its one value
// everywhere, as before.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "fiscal/note_header_record.h"
#include "fiscal/procedures.h"
#include "fiscal/sintegra/sintegra_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "redf_fixture.h"

namespace {

using testredf::m;

// The figures a reader may name.
enum class Figura {
  Mercadorias,  // the goods' value: VALOR TOTAL DA NOTA
  Documento,    // the document's total: VALOR DO DOCUMENTO
  Outra,        // a column of the same name of another table (a supplier's note, a title)
};

// Every mention of the note's two totals in the program and its templates:
// the file, the column, how often the file names it, and what it is.
struct Leitor {
  const char* arquivo;
  const char* coluna;
  int vezes;
  Figura figura;
  const char* oque;
};

constexpr const char* Mercadorias = "VALOR TOTAL DA NOTA";
constexpr const char* Documento = "VALOR DO DOCUMENTO";

const Leitor Leitores[] = {
    // Where the figures are declared, written and carried across.
    {"src/fiscal/schema.cpp", Mercadorias, 4, Figura::Mercadorias, "the note tables, their final columns and the step"},
    {"src/fiscal/schema.cpp", Documento, 2, Figura::Documento, "the note tables and their final columns"},
    {"src/fiscal/note_header_record.h", Mercadorias, 2, Figura::Mercadorias, "the header the form saves"},
    {"src/fiscal/note_header_record.h", Documento, 2, Figura::Documento, "the header the form saves"},
    {"src/fiscal/note_header_record.cpp", Mercadorias, 4, Figura::Mercadorias, "the save; the structure update"},
    {"src/fiscal/note_header_record.cpp", Documento, 3, Figura::Documento, "the save; the structure update"},
    {"src/fiscal/nfe/geranfe.cpp", Mercadorias, 1, Figura::Mercadorias, "the NF-e's build computes the document from the goods"},
    {"src/fiscal/nfe/geranfe.cpp", Documento, 1, Figura::Documento, "the NF-e's build stores its vNF"},
    {"src/fiscal/nfe/nfe_totais.cpp", Mercadorias, 2, Figura::Mercadorias, "a complementary note's typed total; the billing's"},
    // The prints: the staging gives the DANFE, the NFC-e and the series
    // notes' prints the document's total (and vProd); the templates read
    // the staged note.
    {"src/fiscal/procedures.cpp", Mercadorias, 2, Figura::Documento, "the staged note's total, the document's"},
    {"src/fiscal/procedures.cpp", Documento, 1, Figura::Documento, "the staged note's total, the document's"},
    {"src/fiscal/note_print_record.cpp", Mercadorias, 1, Figura::Documento, "a series note's print bills the IBS and CBS"},
    {"templates/danfe.xml", Mercadorias, 1, Figura::Documento, "DANFE: Total da nota (staged)"},
    {"templates/NFCE.xml", Mercadorias, 1, Figura::Documento, "NFC-e: Valor total R$ (staged)"},
    {"templates/danfedsf.xml", Mercadorias, 2, Figura::Documento, "service DANFE: Valor total da nota (staged)"},
    {"templates/danfenfse.xml", Mercadorias, 2, Figura::Documento, "service DANFE: Valor total da nota (staged)"},
    {"templates/danfers.xml", Mercadorias, 2, Figura::Documento, "service DANFE: Valor total da nota (staged)"},
    {"templates/nota.xml", Mercadorias, 1, Figura::Documento, "series U print: its total (staged)"},
    {"templates/nota1.xml", Mercadorias, 1, Figura::Documento, "series A print: its total (staged)"},
    // The tax files: the document's total.
    {"src/fiscal/sintegra/sintegra_record.cpp", Documento, 1, Figura::Documento, "Sintegra record 50: the note's total"},
    {"src/fiscal/sintegra/sintegra_record.cpp", Mercadorias, 2, Figura::Outra, "Sintegra records 50 and 51 of a purchase"},
    {"src/fiscal/redf/redf_record.cpp", Documento, 3, Figura::Documento, "REDF record 40: the note's total"},
    {"src/fiscal/redf/redf_record.cpp", Mercadorias, 7, Figura::Outra,
     "REDF: a purchase's total; the notes list's presence check; the clean-up of null amounts"},
    // What is computed on the goods keeps the goods' value.
    {"src/sales/commission_procedures.cpp", Mercadorias, 3, Figura::Mercadorias, "the commission's staging"},
    {"src/sales/commission_recalc.cpp", Mercadorias, 1, Figura::Mercadorias, "the commission's recalculation"},
    {"src/sales/commission_separation_record.cpp", Mercadorias, 2, Figura::Mercadorias, "the commission's separation"},
    {"src/reports/procedures.cpp", Mercadorias, 5, Figura::Mercadorias, "the sales reports' staging"},
    {"src/reports/catalogue_schema.cpp", Mercadorias, 1, Figura::Mercadorias, "the sales reports' staging table"},
    {"templates/ns0001.xml", Mercadorias, 2, Figura::Mercadorias, "sales report"},
    {"templates/ns0001a.xml", Mercadorias, 2, Figura::Mercadorias, "sales report"},
    {"templates/ns0002.xml", Mercadorias, 2, Figura::Mercadorias, "sales report"},
    {"templates/ns0003.xml", Mercadorias, 2, Figura::Mercadorias, "sales report"},
    {"templates/ns0004.xml", Mercadorias, 2, Figura::Mercadorias, "sales report"},
    {"src/sales/schema.cpp", Mercadorias, 1, Figura::Mercadorias, "the commissions' staging table"},
    // The note form: the box m(29) is the goods' value, its "Total:" and
    // "Valor da Nota" the document's (the form's own test).
    {"src/fiscal/pedidos/pedidos.cpp", Mercadorias, 1, Figura::Mercadorias, "a service invoice's own total box m(63)"},
    {"src/fiscal/pedidos/pedidos_reload.cpp", Mercadorias, 2, Figura::Mercadorias, "the reload's m(15) and goods' value"},
    {"src/fiscal/pedidos/pedidos_reload_tail.cpp", Mercadorias, 3, Figura::Mercadorias, "the reload's m(29) and m(63)"},
    // The lists of notes show the value they always showed.
    {"src/fiscal/note_search_record.cpp", Mercadorias, 2, Figura::Mercadorias, "the note search's Valor"},
    {"src/registers/cadastro/cadastro_notes.cpp", Mercadorias, 1, Figura::Mercadorias, "the client's notes' Valor Total"},
    {"src/sales/avulsos/avulsos_documents.cpp", Mercadorias, 1, Figura::Mercadorias, "the loose documents' notes list"},
    // Columns of the same name of other tables, and a text.
    {"src/purchasing/schema.cpp", Mercadorias, 1, Figura::Outra, "a purchase note's own total"},
    {"src/registers/supplier_tree_record.cpp", Mercadorias, 1, Figura::Outra, "a purchase note's own total"},
    {"src/company/tax_reform_record.cpp", Mercadorias, 1, Figura::Outra, "a state's answer quoted"},
};

int vezes(const QString& texto, const char* coluna) { return int(texto.count(QLatin1String(coluna), Qt::CaseInsensitive)); }

// The source files and templates that name either column, with how often.
std::map<std::pair<QString, QString>, int> mencoes() {
  std::map<std::pair<QString, QString>, int> achadas;
  const QDir raiz(QStringLiteral(TARVENDO_SOURCE_DIR));
  for (const char* pasta : {"src", "templates"}) {
    QDirIterator it(raiz.filePath(QString::fromLatin1(pasta)), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.xml")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString caminho = it.next();
      QFile f(caminho);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString texto = QString::fromUtf8(f.readAll());
      for (const char* coluna : {Mercadorias, Documento})
        if (const int n = vezes(texto, coluna)) achadas[{raiz.relativeFilePath(caminho), QString::fromLatin1(coluna)}] = n;
    }
  }
  return achadas;
}

TEST(FigurasDaNota, EveryMentionOfTheNotesTotalsIsADeclaredReaderOfTheFigureItsColumnHolds) {
  std::map<std::pair<QString, QString>, int> declaradas;
  for (const Leitor& l : Leitores) {
    declaradas[{QString::fromLatin1(l.arquivo), QString::fromLatin1(l.coluna)}] = l.vezes;
    // A reader of the document's total reads its column, or the staged
    // note's total, which the staging gives the document's.
    const bool impressa = QLatin1String(l.arquivo).startsWith(QLatin1String("templates/")) ||
                          QLatin1String(l.arquivo) == QLatin1String("src/fiscal/procedures.cpp") ||
                          QLatin1String(l.arquivo) == QLatin1String("src/fiscal/note_print_record.cpp");
    if (l.figura == Figura::Mercadorias) {
      EXPECT_STREQ(l.coluna, Mercadorias) << l.arquivo << ": " << l.oque;
    }
    if (l.figura == Figura::Documento && !impressa) {
      EXPECT_STREQ(l.coluna, Documento) << l.arquivo << ": " << l.oque;
    }
  }
  const std::map<std::pair<QString, QString>, int> achadas = mencoes();
  for (const auto& [onde, n] : achadas)
    EXPECT_EQ(declaradas.count(onde) ? declaradas.at(onde) : 0, n)
        << onde.first.toStdString() << " names " << onde.second.toStdString() << " " << n
        << " times: declare what it reads in Leitores";
  for (const auto& [onde, n] : declaradas)
    EXPECT_TRUE(achadas.count(onde)) << onde.first.toStdString() << " no longer names " << onde.second.toStdString();
}

// --- The readers run over the worked example ------------------------------------------------

QVariant d(const char* v) { return QVariant::fromValue(*db::Money::parse(QString::fromLatin1(v))); }

// The worked example's lines: goods, IBS of the state and of the city,
// CBS, and the line's value as its document carried it.
struct LinhaExemplo {
  const char* codigo;
  const char* valor;
  const char* ibs;  // of each of the state and the city
  const char* cbs;
  const char* vprod;
};
constexpr LinhaExemplo Exemplo[] = {{"P1", "300", "0.12", "27.55", "327.79"},
                                    {"P2", "480", "0.20", "44.08", "524.48"},
                                    {"P3", "124", "0.05", "11.39", "135.49"}};

struct NotaExemplo {
  const char* numero;
  QDateTime emissao;
  bool ibscbs;             // its document carried the IBS and CBS on top
  const char* documento;   // what the customer pays
};
const NotaExemplo Notas[] = {{"000201", QDateTime(QDate(2027, 1, 4), QTime(10, 0)), true, "987.76"},
                             {"000202", QDateTime(QDate(2025, 5, 20), QTime(10, 0)), false, "904"}};

class FigurasDaNotaGravada : public testredf::RedfBase {
 protected:
  void SetUp() override {
    RedfBase::SetUp();
    testsupport::installProgramTables({{"mestre1", "NFCE"},
                                       {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                       {"mestre1", "EMPRESA"},
                                       {"mestre1", "ALICOTAS"},
                                       {"mestre", "NOTAS FISCAIS"},
                                       {"mestre", "MOVIMENTOS_VENDAS"}});
    fiscal::registerProcedures(db::procedures());
    common::IssuingCompany& e = common::empresa();
    e.cnpjempresa = QStringLiteral("11222333000181");
    e.numeroempresas = 1;
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, [INSC ESTADUAL], CIDADE, ESTADO, FAX, ENDERECO, numero, "
                                 "BAIRRO, CEP, CONTATO, TELEFONE, padrao) VALUES ('EXTINTORES MODELO LTDA', ?, '110.042.490.114', "
                                 "'BELO HORIZONTE', 'MG', '(31) 3333-4444', 'RUA DAS FLORES', '123', 'CENTRO', '30110-000', "
                                 "'JOÃO', '(31) 3232-1000', FALSE)"),
                  {e.cnpjempresa});
    cliente(QStringLiteral("00045"));
    // Each note as an earlier version stored it: one total column, the
    // IBS and CBS its document carried on its header and lines.
    for (const char* tabela : {"NOTAS", "NFCE"})
      for (const NotaExemplo& n : Notas) {
        QVariantMap cab{{"status", true},
                        {"CPOF", "5102"},
                        {"VALOR TOTAL DOS PRODUTOS", d("904")},
                        {"BASE CALCULO ICMS", d("904")},
                        {"VALOR ICMS", d("162.72")},
                        {"VALOR TOTAL DA NOTA", d("904")},
                        {"VALOR DO DOCUMENTO", QVariant()},
                        {"RETER", false}};
        if (n.ibscbs) {
          cab.insert("vIBS", d("0.74"));
          cab.insert("vCBS", d("83.02"));
          cab.insert("vNFTot", d(n.documento));
        }
        notavenda(QString::fromLatin1(tabela), QString::fromLatin1(n.numero), n.emissao, cab);
        for (const LinhaExemplo& l : Exemplo) {
          QVariantMap linha{{"NUMERO NOTA", n.numero},
                            {"status", true},
                            {"CODIGO DO PRODUTO", l.codigo},
                            {"DESCRIÇÃO", QStringLiteral("EXTINTOR %1").arg(QLatin1String(l.codigo))},
                            {"QUANTIDADE", 1.0},
                            {"VALOR UNITÁRIO", d(l.valor)},
                            {"total", d(l.valor)},
                            {"SERVICO", false},
                            {"ST", "00"},
                            {"ALICOTA ICMS", 18.0}};
          if (n.ibscbs) {
            linha.insert("vBCIBSCBS", d(l.valor));
            linha.insert("vIBSUF", d(l.ibs));
            linha.insert("vIBSMun", d(l.ibs));
            linha.insert("vCBS", d(l.cbs));
          }
          insere(QLatin1String(tabela) == QLatin1String("NFCE") ? QStringLiteral("MOVIMENTOS VENDAS NFCE")
                                                                  : QStringLiteral("MOVIMENTOS VENDAS"),
                 linha);
        }
      }
    // The structure update carries them across, once however often it runs.
    fiscal::documentodasnotasanteriores(database());
    fiscal::documentodasnotasanteriores(database());
  }

  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // The note staged for its print, as the DANFE (gravanfe) or the NFC-e
  // (gravanfce) reads it.
  void estagia(const NotaExemplo& n, bool nfce) {
    ASSERT_TRUE(common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_NOTA")));
    ASSERT_TRUE(common::executaprocedure(common::chave::BNC, nfce ? QStringLiteral("gravanfceA") : QStringLiteral("gravanfeA"),
                                         {QVariant(QString::fromLatin1(n.numero)), QVariant(true), QVariant(0)}));
  }
  QString imprime(const char* modelo) {
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + QLatin1String(modelo));
    const QString pdf = pasta.filePath(QStringLiteral("nota.pdf"));
    report::writePdf(rel->render(), pdf);
    return pdftools::text(pdf);
  }
};

db::Money dinheiro(const char* v) { return *db::Money::parse(QString::fromLatin1(v)); }

TEST_F(FigurasDaNotaGravada, TheUpdateGivesEachStoredNoteItsDocumentsFiguresAndANoteOf2025OneValueForBoth) {
  for (const char* tabela : {"NOTAS", "NFCE"})
    for (const NotaExemplo& n : Notas) {
      SCOPED_TRACE(testing::Message() << tabela << " " << n.numero);
      const db::RecordSet cab = bnc().query(
          QStringLiteral("SELECT [VALOR TOTAL DA NOTA], [VALOR DO DOCUMENTO], vProd FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(tabela),
          {QString::fromLatin1(n.numero)});
      EXPECT_EQ(cab[0].toMoney(), dinheiro("904"));
      EXPECT_EQ(cab[1].toMoney(), dinheiro(n.documento));
      EXPECT_EQ(cab[2].isNull(), !n.ibscbs);
      if (n.ibscbs) {
        EXPECT_EQ(cab[2].toMoney(), dinheiro("987.76"));
      }
      db::RecordSet l = bnc().query(QStringLiteral("SELECT [CODIGO DO PRODUTO], total, vProd FROM [%1] WHERE [NUMERO NOTA] = ? "
                                                   "ORDER BY [CODIGO DO PRODUTO]")
                                        .arg(QLatin1String(tabela) == QLatin1String("NFCE") ? "MOVIMENTOS VENDAS NFCE" : "MOVIMENTOS VENDAS"),
                                    {QString::fromLatin1(n.numero)});
      ASSERT_EQ(l.count(), 3);
      for (const LinhaExemplo& e : Exemplo) {
        EXPECT_EQ(l[1].toMoney(), dinheiro(e.valor));
        EXPECT_EQ(l[2].isNull(), !n.ibscbs);
        if (n.ibscbs) {
          EXPECT_EQ(l[2].toMoney(), dinheiro(e.vprod)) << e.codigo;
        }
        l.moveNext();
      }
    }
}

// The DANFE and the NFC-e print show the document's figures: each item's
// value and the products total its vProd, the note's total its vNF; a
// note of 2025 its one value, as before.
TEST_F(FigurasDaNotaGravada, TheDanfeAndTheNfcePrintShowTheDocumentsItemValuesProductsTotalAndTotal) {
  for (const bool nfce : {false, true})
    for (const NotaExemplo& n : Notas) {
      SCOPED_TRACE(testing::Message() << (nfce ? "NFC-e " : "DANFE ") << n.numero);
      estagia(n, nfce);
      const db::RecordSet cab =
          bnc1().query(QStringLiteral("SELECT [VALOR TOTAL DA NOTA], [VALOR TOTAL DOS PRODUTOS] FROM [NOTAS FISCAIS]"));
      ASSERT_EQ(cab.count(), 1);
      EXPECT_EQ(cab[0].toMoney(), dinheiro(n.documento));
      EXPECT_EQ(cab[1].toMoney(), dinheiro(n.documento));
      db::RecordSet l = bnc1().query(
          QStringLiteral("SELECT [CODIGO DO PRODUTO], [VALOR UNITÁRIO], total FROM MOVIMENTOS_VENDAS ORDER BY [CODIGO DO PRODUTO]"));
      ASSERT_EQ(l.count(), 3);
      for (const LinhaExemplo& e : Exemplo) {
        const db::Money valor = dinheiro(n.ibscbs ? e.vprod : e.valor);
        EXPECT_EQ(l[1].toMoney().rounded(2), valor) << e.codigo;
        EXPECT_EQ(l[2].toMoney(), valor) << e.codigo;
        l.moveNext();
      }
      const QString texto = imprime(nfce ? "NFCE.xml" : "danfe.xml");
      const QStringList mostra = n.ibscbs ? QStringList{"327,79", "524,48", "135,49", "987,76"}
                                          : QStringList{"300,00", "480,00", "124,00", "904,00"};
      // (904,00 stays the 2027 DANFE's ICMS base in MG.)
      const QStringList nao = n.ibscbs ? QStringList{"300,00", "480,00", "124,00"} : QStringList{"987,76"};
      for (const QString& t : mostra) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
      for (const QString& t : nao) EXPECT_FALSE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

// Sintegra record 50 and the REDF's record 40 declare the document's
// total; its ICMS base stays within it.
TEST_F(FigurasDaNotaGravada, SintegraAndTheRedfDeclareTheDocumentsTotal) {
  for (const NotaExemplo& n : Notas) {
    SCOPED_TRACE(n.numero);
    const QDate dia = n.emissao.date();
    fiscal::OpcoesSintegra o;
    o.inicio = QDate(dia.year(), dia.month(), 1);
    o.fim = o.inicio.addMonths(1).addDays(-1);
    o.arquivo = QStringLiteral("SINTEGRA.TXT");
    o.finalidade = 1;
    o.modelo = QStringLiteral("55-Nota Fiscal Eletrônica");
    o.serie = QStringLiteral("001");
    o.convenio = QStringLiteral("3 - Convênio ICMS 76/03");
    o.natureza = 3;
    fiscal::GeracaoSintegra g(bnc(), o, pasta.path(), common::empresa().cnpjempresa, fiscal::filtroempresa(common::empresa()));
    const fiscal::ResultadoSintegra r = g.executa();
    ASSERT_EQ(r.fim, fiscal::FimSintegra::Pronto) << r.mensagem.toStdString();
    QFile f(pasta.filePath(o.arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList r50;
    for (const QString& linha : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
      if (linha.startsWith(QLatin1String("50"))) r50 << linha;
    ASSERT_EQ(r50.size(), 1);
    const QString centavos = QString::number(dinheiro(n.documento).rounded(2).toDouble() * 100, 'f', 0).rightJustified(13, u'0');
    EXPECT_EQ(r50[0].mid(56, 13), centavos);
    EXPECT_EQ(r50[0].mid(69, 13), QStringLiteral("0000000090400"));

    fiscal::PedidoRedf p = pedido();
    p.periodo = {o.inicio, o.fim};
    p.datainicial = o.inicio.toString(QStringLiteral("dd/MM/yyyy"));
    p.datafinal = o.fim.toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_EQ(roda(p).parada, fiscal::ParadaRedf::Nenhuma);
    QStringList r40;
    for (const QString& linha : linhas())
      if (linha.startsWith(QLatin1String("40|"))) r40 << linha;
    ASSERT_EQ(r40.size(), 1);
    EXPECT_EQ(r40[0].split(u'|').value(11), QString(dinheiro(n.documento).format()).remove(u'.'));
  }
}

}  // namespace
