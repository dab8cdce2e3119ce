// The parts reports of a service order, printed from the identification
// sheet (replaced parts, parts linked to the services) and from "Lançar
// Peças" (everything posted, parts per service kind): the procedures each
// item runs, what it prints, and the staging lock held until the print ends.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <thread>

#include "common/report_request.h"
#include "marine/print_capture.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/anotarpecas.h"
#include "workshop/attributed_service_record.h"
#include "workshop/forms.h"
#include "workshop/identifica/identifica.h"
#include "workshop/named_order.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

// Both orders start with 00007, the code of the client ACME. SetUp relies on that when it passes
// ordem.left(5) to lancaservico, and the tests expect the same 00007 as the argument of the client
// procedures, so a new number must keep these five digits.
const QString kOrdem = QStringLiteral("0000724001");
const QString kOutra = QStringLiteral("0000724002");

// Every procedure the parts reports run, by catalog.
const std::pair<const char*, const char*> kProcedimentos[] = {
    {"mestre2", "EXCLUI_PECASCIL"},
    {"mestre2", "LIMPA_NOVA_HIDRO"},
    {"mestre2", "ATUALIZA_PECASCIL"},
    {"mestre2", "LIMPA_PECAS1"},
    {"mestre2", "ANEXA_PECAS_SUB_A_PECASCIL"},
    {"mestre3", "LIMPA_CADASTRO_DE_CLIENTES"},
    {"mestre3", "EXPORTA_PECAS_PARA_MESTRE21"},
    {"mestre3", "EXPORTA_PECAS_PARA_MESTRE2"},
    {"mestre3", "EXPORTA_NOVA_HIDRO_P_MESTRE2"},
    {"mestre3", "EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO"},
    {"mestre3", "EXPORTA_NOVA_HIDRO_P/_MESTRE2"},
    {"mestre3", "EXPORTA_NOVA_HIDRO_P/_MESTRE2_PECAS_COMPLETO"},
    {"mestre3", "EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2"},
    {"mestre1", "EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2"},
    {"mestre1", "EXPORTA_SERVICOS_PARA_MESTRE2"},
    {"mestre1", "EXPORTA_CLIENTE_MESTRE3"},
    {"mestre1", "EXPORTA_CLIENTE_MESTRE2"},
};

// One order whose units carry each a combination of services, with parts
// replaced on them and parts attributed to their services; a second order
// of the same client whose rows must never be printed with it; and what an
// earlier print left in the staging.
class PecasDaOrdem : public testsupport::DbTest {
 public:
  FormHarness h;
  QStringList chamadas;  // "catalog.NAME value..." of each procedure run

  void SetUp() override {
    DbTest::SetUp();
    // The tables, the procedures, the forms and the rights are all put in place here before a test
    // opens a form. The registrations must also precede the loop over kProcedimentos, which looks
    // up procedures that already exist.
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    testsupport::installProgramTables({{"mestre2", "CADASTRO DE CLIENTES"}, {"mestre3", "CADASTRO DE CLIENTES"}});
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    // The print dialog, which the tests play.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    testsupport::concede(QStringLiteral("identifica"));
    testsupport::concede(QStringLiteral("anotarpecas"));
    // Points the reports at the templates of the source tree, so the tests that render a PDF
    // exercise the templates kept beside the code.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // Each procedure is replaced by one that notes its call in chamadas and then runs the real
    // body. The tests can so check both the exact sequence of calls and the rows these leave
    // behind.
    for (const auto& [catalogo, nome] : kProcedimentos) {
      const db::Procedure* real = db::procedures().find(QString::fromLatin1(catalogo), QString::fromLatin1(nome));
      // A name missing from the registry ends SetUp here, with the catalog and name in the failure
      // text, before the pointer is read.
      ASSERT_NE(real, nullptr) << catalogo << "." << nome;
      // The procedure is copied out before add() registers another under the same catalog and
      // name. The lambda holds that copy, so its body is the real one and not the recorder calling
      // itself.
      const db::Procedure copia = *real;
      db::procedures().add(copia.catalog, copia.name, copia.params, [this, copia](db::ProcedureCall& call) {
        QString c = copia.catalog + u'.' + copia.name;
        // Arguments are joined with one space before each, and booleans are written as 1 or 0 so
        // that they match what unidades() builds. An empty argument still leaves its space: an
        // export called with an empty order ends in a blank, which one of the tests below expects.
        for (int i = 0; i < call.count(); ++i)
          c += u' ' + (call.value(i).typeId() == QMetaType::Bool ? QString::number(call.value(i).toBool()) : call[i].text());
        chamadas << c;
        copia.body(call);
      });
    }

    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ACME"));
    // The four flags are the services done on the unit, and they go into NOVA HIDRO in this order.
    // The order is held by reference, which is fine for kOrdem and kOutra as they outlive the
    // loop.
    struct Unidade {
      const QString& ordem;
      const char* numero;
      bool recarga, teste, pintura, inspecao;
    };
    // A1 has a recharge alone, A2 recharge and painting, A3 inspection alone, A5 recharge, test
    // and painting. No unit has painting alone, which gives the tests their case without data. B1
    // has the same services as A1 but belongs to the other order, so a report that ignored the
    // order would pick it up.
    for (const Unidade& u : {Unidade{kOrdem, "A1", true, false, false, false}, Unidade{kOrdem, "A2", true, false, true, false},
                             Unidade{kOrdem, "A3", false, false, false, true}, Unidade{kOrdem, "A5", true, true, true, false},
                             Unidade{kOutra, "B1", true, false, false, false}}) {
      testworkshop::ordemnomeada(bnc4(), u.ordem);
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], TIPO, "
                                    "RECARGA, TESTE, PINTURA, [INSPEÇAO]) VALUES (?, '10025', ?, 'PQS', ?, ?, ?, ?)"),
                     {u.ordem, QString::fromLatin1(u.numero), u.recarga, u.teste, u.pintura, u.inspecao});
    }
    // A replaced part is tied to its unit by order and cilindro, the latter holding the same text
    // as the unit's [NUMERO NO CLIENTE].
    struct Peca {
      const QString& ordem;
      const char* cilindro;
      const char* codigo;
      double quantidade, valor;
    };
    // The amounts make the totals checked further down: A1 gives 2 x 3.50 = 7.00, A2 gives 3.50 +
    // 10.00 = 13.50 and A3 gives 4 x 1.00 = 4.00, so the order adds up to 24.50. P0001 is on two
    // units so that summing per part has something to add. A5 gets no replaced part on purpose.
    for (const Peca& p :
         {Peca{kOrdem, "A1", "P0001", 2, 3.5}, Peca{kOrdem, "A2", "P0001", 1, 3.5}, Peca{kOrdem, "A2", "P0002", 1, 10},
          Peca{kOrdem, "A3", "P0003", 4, 1}, Peca{kOutra, "B1", "P0009", 7, 3.5}})
      bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], "
                                    "[NOME DA PEÇA], QUANTIDADE, [VALOR DA PEÇA]) VALUES (?, '10025', ?, ?, ?, ?, ?)"),
                     {p.ordem, QString::fromLatin1(p.cilindro), QString::fromLatin1(p.codigo),
                      QStringLiteral("PEÇA ") + QString::fromLatin1(p.codigo), p.quantidade, p.valor});
    // Posted in "Lançar Peças": parts of the units, an extra service of
    // the order as a whole, and a part of the other order.
    for (const auto& [ordem, cilindro, codigo, nome, valor] :
         {std::tuple{kOrdem, "A3", "S0001", "VEDAÇÃO D'ÁGUA", 2.0}, std::tuple{kOrdem, "A1", "S0002", "ANEL", 1.5},
          std::tuple{kOrdem, "A5", "S0004", "GATILHO", 6.0}, std::tuple{kOrdem, "", "60001", "TAXA DE ENTREGA", 40.0},
          std::tuple{kOutra, "B1", "S0003", "OUTRA ORDEM", 9.0}})
      workshop::lancaservico(bnc4(),
                             {ordem, QStringLiteral("10025"), QString::fromLatin1(cilindro), QString::fromLatin1(codigo),
                              QString::fromUtf8(nome), db::Money::fromDouble(valor), ordem.left(5), 2, false},
                             QDate(2024, 6, 10));
    // These leftovers belong to an order that exists nowhere else. A test that still finds VELHA
    // knows that nothing was staged, and one that prints must see it gone.
    bnc3().execute(QStringLiteral("INSERT INTO PECASCIL ([ORDEM RETIRADA], [CODIGO PECA]) VALUES ('9999999999', 'VELHA')"));
    bnc3().execute(QStringLiteral("INSERT INTO [PECAS ESTAGIADAS] ([CODIGO RETIRADA], [CODIGO PECA]) VALUES ('9999999999', 'VELHA')"));
    // Drops whatever the seeding above may have run through the recorders, so each test starts
    // with an empty list.
    chamadas.clear();
  }

  const db::Connection& bnc3() { return key(QStringLiteral("BNC3")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }

  // The sheet has two order boxes: t[0] serves the replaced parts and t1[1] the services panel,
  // whose order the linked parts take. Both are filled here, and tests clear t[0] to tell which
  // one an item reads.
  workshop::identifica& folha() {
    auto& f = static_cast<workshop::identifica&>(h.open(QStringLiteral("identifica")));
    f.t[0]->setText(kOrdem);
    f.t1[1]->setText(kOrdem);
    return f;
  }
  workshop::anotarpecas& lancar() {
    auto& f = static_cast<workshop::anotarpecas&>(h.open(QStringLiteral("anotarpecas")));
    f.t[1]->setText(kOrdem);
    return f;
  }
  testsupport::TestDatabase& banco() { return testDatabase(); }
  // Looks the menu item up by object name. It is static and takes the form as a plain QWidget, so
  // both confere functions can use it for the sheet and for "Lançar Peças" alike.
  static QAction& item(QWidget& f, const char* nome) {
    auto* a = f.findChild<QAction*>(QString::fromLatin1(nome));
    EXPECT_NE(a, nullptr) << nome;
    return *a;
  }
  // Reads the staged rows as "unit part", sorted so that comparisons don't depend on insertion
  // order. Rows without a unit, such as the sums per part or the stale one, come out as the part
  // code alone because the leading space is trimmed.
  QStringList pecascil() {
    const db::RecordSet rs = bnc3().query(
        QStringLiteral("SELECT [NUMERO NO CLIENTE], [CODIGO PECA] FROM PECASCIL ORDER BY [NUMERO NO CLIENTE], [CODIGO PECA]"));
    QStringList l;
    for (int i = 0; i < rs.count(); ++i) l << (db::toText(rs.valueAt(i, 0)) + u' ' + db::toText(rs.valueAt(i, 1))).trimmed();
    return l;
  }

  // What a print run showed: the template and title the print dialog got
  // (when it is expected to open), the dialogs opened and the message.
  struct Resultado {
    QString modelo, titulo, mensagem;
    int icone = 0;  // the message's
    int dialogos = 0;
  };
  // How a run ends: in the print dialog, in a message, or in neither.
  enum Fim { Imprime, Avisa, Nada };
  // Triggers the item and gathers what it showed. The expected ending has to be scripted before
  // the trigger, and a question the item asks first must already be queued by the caller. Nada
  // scripts nothing here, leaving the test to queue its own dialogs.
  Resultado roda(QAction& a, Fim fim) {
    Resultado r;
    if (fim == Avisa) h.dialogs().expectMessage(QString());
    // The template and title are copied while the print dialog is open, since that is the moment
    // when the request must be complete. Without the dialog both stay empty, which the tests
    // compare against in the cases without data.
    if (fim == Imprime)
      h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&r](ui::FormBase&) {
        r.modelo = common::relatorio().nomerelatorio;
        r.titulo = common::relatorio().titulorelatorio;
      });
    // The harness keeps the dialogs of the whole test, so only those added after this point belong
    // to the run. Questions are neither messages nor modals and leave the result untouched.
    const qsizetype antes = h.dialogs().shown().size();
    a.trigger();
    for (qsizetype i = antes; i < h.dialogs().shown().size(); ++i) {
      const ui::ShownDialog& d = h.dialogs().shown()[i];
      if (d.kind == ui::DialogKind::Message) {
        r.mensagem = d.text;
        r.icone = d.style;
      }
      if (d.kind == ui::DialogKind::Modal) ++r.dialogos;
    }
    // A scripted dialog that did not appear fails the run here, instead of staying queued and
    // being mistaken for one of the next run.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    return r;
  }
};

// The wording with capitals is the sheet's. "Lançar Peças" says the same with "há dados" in lower
// case, so the two texts can't be merged into one constant.
const QString kSemDados = QStringLiteral("Não Há Dados para Imprimir!");

// The tail of a recorded unit staging call: the order and the flags recharge, test, painting and
// inspection. For recharge and painting it gives " 0000724001 1 0 1 0", ready to be appended to
// the procedure's name.
QString unidades(bool r, bool t, bool p, bool i) {
  return QStringLiteral(" %1 %2 %3 %4 %5").arg(kOrdem).arg(int(r)).arg(int(t)).arg(int(p)).arg(int(i));
}

TEST_F(PecasDaOrdem, ReplacedPartsUnitByUnitTakeTheUnitsOfTheItemsServices) {
  auto& f = folha();
  // These calls are the same for every item when the answer is No. The parts export takes just the
  // order, so the choice of service kind can't be made there: it comes from the unit staging and
  // ATUALIZA_PECASCIL, which follow.
  const QStringList comum{"mestre2.EXCLUI_PECASCIL",
                          "mestre3.LIMPA_CADASTRO_DE_CLIENTES",
                          "mestre1.EXPORTA_CLIENTE_MESTRE3 00007",
                          "mestre1.EXPORTA_CLIENTE_MESTRE2 00007",
                          "mestre2.LIMPA_NOVA_HIDRO",
                          "mestre3.EXPORTA_PECAS_PARA_MESTRE2 " + kOrdem};
  const QString simples = QStringLiteral("mestre3.EXPORTA_NOVA_HIDRO_P_MESTRE2");
  const QString completo = QStringLiteral("mestre3.EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO");
  // The flags must match a unit exactly: recharge alone brings A1 and leaves out A2, which was
  // also painted. The exception is cpm, which sets all four flags and calls the _PECAS_COMPLETO
  // procedure, bringing every unit of the order although none has all four services.
  struct Caso {
    const char* item;
    Qt::Key tecla;  // with Ctrl
    QString unidades;
    QStringList pecas;  // PECASCIL as printed; empty with the message
    // Kept apart from pecas because an empty PECASCIL does not by itself mean there is nothing to
    // print: n2 finds no unit and warns, while n3 finds A5 and prints it without parts.
    bool semdados;
  } casos[] = {
      {"n4", Qt::Key_I, simples + unidades(false, false, false, true), {"A3 P0003"}, false},
      {"n1", Qt::Key_R, simples + unidades(true, false, false, false), {"A1 P0001"}, false},
      {"n2", Qt::Key_P, simples + unidades(false, false, true, false), {}, true},
      {"n6", Qt::Key_U, simples + unidades(true, false, true, false), {"A2 P0001", "A2 P0002"}, false},
      {"n3", Qt::Key_L, simples + unidades(true, true, true, false), {}, false},  // A5: a unit without parts is printed
      {"cpm", Qt::Key_C, completo + unidades(true, true, true, true), {"A1 P0001", "A2 P0001", "A2 P0002", "A3 P0003"}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    chamadas.clear();
    // Answering No asks for the report unit by unit. The question comes up in every case, even the
    // one that ends in the message, because the data is looked for after the answer.
    h.dialogs().expectQuestion(QStringLiteral("Sintética por Peça?")).answer(ui::vbNo);
    EXPECT_EQ(item(f, c.item).shortcut(), QKeySequence(Qt::CTRL | c.tecla));
    const Resultado r = roda(item(f, c.item), c.semdados ? Avisa : Imprime);
    EXPECT_EQ(r.dialogos, c.semdados ? 0 : 1);
    EXPECT_EQ(chamadas, (comum + QStringList{c.unidades, "mestre2.ATUALIZA_PECASCIL"}));
    EXPECT_EQ(pecascil(), c.pecas);
    EXPECT_EQ(r.modelo, c.semdados ? QString() : QStringLiteral("pecascil"));
    EXPECT_EQ(r.titulo, c.semdados ? QString() : QStringLiteral("Relatorio de peças"));
    EXPECT_EQ(r.mensagem, c.semdados ? kSemDados : QString());
    EXPECT_EQ(r.icone, c.semdados ? ui::vbExclamation : 0);
  }
}

TEST_F(PecasDaOrdem, ReplacedPartsSummedPerPartAreTheSameForEveryItem) {
  auto& f = folha();
  for (const char* nome : {"n4", "n1", "n2", "n6", "n3", "cpm"}) {
    SCOPED_TRACE(nome);
    chamadas.clear();
    h.dialogs().expectQuestion(QStringLiteral("Sintética por Peça?")).answer(ui::vbYes);
    const Resultado r = roda(item(f, nome), Imprime);
    // With Yes the order's parts are exported already summed, and no units are staged afterwards.
    // The service kind of the item therefore has no effect, and all six items must give the same
    // calls and rows.
    EXPECT_EQ(chamadas, (QStringList{"mestre2.EXCLUI_PECASCIL", "mestre3.LIMPA_CADASTRO_DE_CLIENTES",
                                     "mestre1.EXPORTA_CLIENTE_MESTRE3 00007", "mestre1.EXPORTA_CLIENTE_MESTRE2 00007",
                                     "mestre2.LIMPA_NOVA_HIDRO", "mestre3.EXPORTA_PECAS_PARA_MESTRE21 " + kOrdem}));
    EXPECT_EQ(pecascil(), (QStringList{"P0001", "P0002", "P0003"}));
    EXPECT_EQ(r.modelo, QStringLiteral("pecacil2"));
    EXPECT_EQ(r.titulo, QStringLiteral("Relatorio de peças"));
  }
  // P0001 was replaced twice on A1 and once on A2, so its sum is 3. It is read after six prints in
  // a row, so it also shows that a print empties PECASCIL first; adding to the old rows would have
  // given more.
  EXPECT_DOUBLE_EQ(bnc3().scalar(QStringLiteral("SELECT QUANTIDADE FROM PECASCIL WHERE [CODIGO PECA] = 'P0001'")).toDouble(), 3);
}

TEST_F(PecasDaOrdem, ReplacedPartsAskFirstAndDoNothingWithoutAnOrder) {
  auto& f = folha();
  // The question's default button is Cancel: unanswered, nothing is staged.
  h.dialogs().expectQuestion(QStringLiteral("Sintética por Peça?"));
  // A value left by an earlier report, to show that the request is reset even when the user then
  // cancels.
  common::relatorio().formula1 = QStringLiteral("relat='VELHO'");
  item(f, "cpm").trigger();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().shown().back().style, ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton3);
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(pecascil(), QStringList{"VELHA"});
  EXPECT_TRUE(common::relatorio().formula1.isEmpty());  // the request is cleared before the question
  EXPECT_NE(f.cursor().shape(), Qt::WaitCursor);

  // Without an order in t[0] the item returns before the question, so the count of dialogs must
  // not move at all.
  f.t[0]->clear();
  const qsizetype antes = h.dialogs().shown().size();
  item(f, "n1").trigger();
  EXPECT_EQ(h.dialogs().shown().size(), antes);
  EXPECT_TRUE(chamadas.isEmpty());
}

// The parts linked to the services of the units of each service kind,
// from the sheet's services panel or from "Lançar Peças": the sheet
// stages the attributed parts over mestre3, "Lançar Peças" over mestre1
// and its units under the names with the slash.
struct Vinculada {
  const char* item;
  QKeySequence tecla;
  bool recarga, teste, pintura, inspecao;
  QStringList pecas;
};

// Runs one linked parts item and checks calls, rows and request. Here the attributed parts are
// staged first, then the units of the kind, and PECASCIL is emptied and filled from them last.
// With lancar, the item n3 must call "mestre3.EXPORTA_NOVA_HIDRO_P/_MESTRE2 0000724001 1 1 1 0".
void confere(PecasDaOrdem& t, QWidget& f, bool lancar, const Vinculada& c) {
  SCOPED_TRACE(c.item);
  const QString estagio =
      lancar ? QStringLiteral("mestre3.EXPORTA_NOVA_HIDRO_P/_MESTRE2") : QStringLiteral("mestre3.EXPORTA_NOVA_HIDRO_P_MESTRE2");
  // All four flags together mean the complete report, which uses the procedure with the
  // _PECAS_COMPLETO suffix rather than a match on units having all four services.
  const bool todos = c.recarga && c.teste && c.pintura && c.inspecao;
  t.chamadas.clear();
  QAction& a = PecasDaOrdem::item(f, c.item);
  EXPECT_EQ(a.shortcut(), c.tecla);  // none on the sheet
  const PecasDaOrdem::Resultado r = t.roda(a, c.pecas.isEmpty() ? PecasDaOrdem::Avisa : PecasDaOrdem::Imprime);
  EXPECT_EQ(r.dialogos, c.pecas.isEmpty() ? 0 : 1);
  // The same six calls are expected when there is nothing to print: the message is given after the
  // staging has run, not instead of it.
  EXPECT_EQ(t.chamadas,
            (QStringList{"mestre2.LIMPA_PECAS1",
                         (lancar ? "mestre1" : "mestre3") + QStringLiteral(".EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2 ") + kOrdem,
                         "mestre2.LIMPA_NOVA_HIDRO",
                         estagio + (todos ? QStringLiteral("_PECAS_COMPLETO") : QString()) +
                             unidades(c.recarga, c.teste, c.pintura, c.inspecao),
                         "mestre2.EXCLUI_PECASCIL", "mestre2.ANEXA_PECAS_SUB_A_PECASCIL"}));
  EXPECT_EQ(t.pecascil(), c.pecas);
  EXPECT_EQ(r.modelo, c.pecas.isEmpty() ? QString() : QStringLiteral("pecaser2"));
  // The sheet leaves the title empty for linked parts and "Lançar Peças" sets one, though both
  // print with the template pecaser2.
  EXPECT_EQ(r.titulo, c.pecas.isEmpty() || !lancar ? QString() : QStringLiteral("Relatório de Peças"));
  EXPECT_EQ(r.mensagem, !c.pecas.isEmpty() ? QString() : lancar ? QStringLiteral("Não há dados para Imprimir!") : kSemDados);
}

TEST_F(PecasDaOrdem, LinkedPartsOfTheServicesPanelsOrder) {
  auto& f = folha();
  f.t[0]->clear();  // the linked parts take the services panel's order
  // Unlike the replaced parts, a kind whose units have no linked part ends in the message: A2
  // matches recharge and painting but nothing was posted on it. The delivery fee belongs to no
  // unit, so it is missing even from the complete list.
  for (const Vinculada& c :
       {Vinculada{"pins", {}, false, false, false, true, {"A3 S0001"}},
        Vinculada{"precs", {}, true, false, false, false, {"A1 S0002"}}, Vinculada{"ppint", {}, false, false, true, false, {}},
        Vinculada{"precp", {}, true, false, true, false, {}},  // A2: replaced parts, none linked
        Vinculada{"prectp", {}, true, true, true, false, {"A5 S0004"}},
        Vinculada{"pcomp", {}, true, true, true, true, {"A1 S0002", "A3 S0001", "A5 S0004"}}})
    confere(*this, f, false, c);
}

TEST_F(PecasDaOrdem, LancarPecasPrintsEverythingOrThePartsOfAServiceKind) {
  auto& f = lancar();
  chamadas.clear();
  const Resultado tudo = roda(item(f, "relat"), Imprime);
  EXPECT_EQ(chamadas, (QStringList{"mestre2.LIMPA_PECAS1", "mestre1.EXPORTA_SERVICOS_PARA_MESTRE2 " + kOrdem}));
  EXPECT_EQ(tudo.modelo, QStringLiteral("pecaser1"));
  EXPECT_EQ(tudo.titulo, QStringLiteral("Relatório de Peças"));
  // Three parts and the delivery fee were posted on the order, which makes 4. This report is not
  // tied to units, so the fee counts here, unlike in the reports per service kind below.
  EXPECT_EQ(bnc3().scalar(QStringLiteral("SELECT COUNT(*) FROM [PECAS ESTAGIADAS]")).toInt(), 4);  // the stale row gone, the other order left

  for (const Vinculada& c :
       {Vinculada{"n1", QKeySequence(Qt::CTRL | Qt::Key_R), true, false, false, false, {"A1 S0002"}},
        Vinculada{"n2", QKeySequence(Qt::CTRL | Qt::Key_A), false, false, true, false, {}},
        Vinculada{"n3", QKeySequence(Qt::CTRL | Qt::Key_T), true, true, true, false, {"A5 S0004"}},
        Vinculada{"n4", QKeySequence(Qt::CTRL | Qt::Key_I), false, false, false, true, {"A3 S0001"}},
        Vinculada{"n6", QKeySequence(Qt::CTRL | Qt::Key_U), true, false, true, false, {}},
        Vinculada{"cpm", QKeySequence(Qt::CTRL | Qt::Key_C), true, true, true, true, {"A1 S0002", "A3 S0001", "A5 S0004"}}})
    confere(*this, f, true, c);
  // An empty order box runs both all the same.
  f.t[1]->clear();
  // The full report opens its dialog even with no order, whereas the report per kind ends in the
  // message because no rows come back.
  EXPECT_EQ(roda(item(f, "relat"), Imprime).modelo, QStringLiteral("pecaser1"));
  chamadas.clear();
  EXPECT_EQ(roda(item(f, "cpm"), Avisa).mensagem, QStringLiteral("Não há dados para Imprimir!"));
  // The second call is the parts export. It ends in a space because the recorder writes the empty
  // order after it, proof that the procedure was run with an empty value and not skipped.
  EXPECT_EQ(chamadas.mid(1, 1), QStringList{"mestre1.EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2 "});
  // The menu "&Opções" in its order.
  QStringList opcoes;
  for (QAction* a : f.findChild<QMenu*>(QStringLiteral("opc"))->actions())
    opcoes << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(opcoes, (QStringList{"&Salvar", "-", "&Imprimir Tudo", "&Imprimir Por tipo de Serviço", "-", "Fechar"}));
}

TEST_F(PecasDaOrdem, AFailingStepStopsThePrintAndFreesTheStaging) {
  // Takes the place of the recorder set up for this procedure, so this last staging step of a unit
  // by unit print throws after the earlier ones have already written their rows.
  db::procedures().add(QStringLiteral("mestre2"), QStringLiteral("ATUALIZA_PECASCIL"), {},
                       [](db::ProcedureCall&) { throw db::DbError(db::err::CommandError, QStringLiteral("falhou")); });
  auto& f = folha();
  h.dialogs().expectQuestion(QStringLiteral("Sintética por Peça?")).answer(ui::vbNo);
  // The error is reported as a question naming the connection and the procedure. It is queued
  // after the first one, in the order the two appear, and is matched on part of its text.
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC3 : ATUALIZA_PECASCIL"),
                             ui::ScriptedDialogs::Contains);
  const Resultado r = roda(item(f, "cpm"), Nada);
  EXPECT_EQ(r.dialogos, 0);
  EXPECT_TRUE(r.mensagem.isEmpty());
  EXPECT_NE(f.cursor().shape(), Qt::WaitCursor);
  // The staging is asked for over a second connection, as another station would do. With a wait of
  // 0 a lock still held would throw at once, so the test can't pass by waiting for it.
  auto outra = testDatabase().connect();
  EXPECT_NO_THROW(db::StagingLock(*outra, 0));
}

// Each template rendered from what its item staged, while no other
// station could take the staging: the patterns it shows, the texts it
// must not.
struct Modelo {
  const char* item;
  int resposta;  // to "Sintética por Peça?"; 0: not asked
  QStringList sim, nao;
};

// Prints one item to a PDF and checks its text. The capture plays the print dialog, so it has to
// be installed before the trigger, and the folder it writes to must live until the end of the
// function.
void confere(PecasDaOrdem& t, FormHarness& h, QWidget& f, const Modelo& c) {
  SCOPED_TRACE(c.item);
  QTemporaryDir pasta;
  if (c.resposta) h.dialogs().expectQuestion(QStringLiteral("Sintética por Peça?")).answer(c.resposta);
  testmarine::Impressao saida;
  testmarine::capturaimpressao(h, t.banco(), pasta.path(), saida);
  PecasDaOrdem::item(f, c.item).trigger();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  // One print must have taken place, and the staging must have been locked while it ran. Otherwise
  // another station could have swapped the rows between staging and rendering.
  EXPECT_EQ(saida.vezes, 1);
  EXPECT_TRUE(saida.travado);
  for (const QString& s : c.sim)
    EXPECT_TRUE(saida.pdf.contains(QRegularExpression(s))) << s.toStdString() << "\n" << saida.pdf.toStdString();
  // The forbidden texts are searched literally, while the expected ones above are regular
  // expressions, so that \\s+ can span the gaps between columns. A short text such as "A1" must be
  // absent from the entire page.
  for (const QString& s : c.nao) EXPECT_FALSE(saida.pdf.contains(s)) << s.toStdString() << "\n" << saida.pdf.toStdString();
}

TEST_F(PecasDaOrdem, TheSheetsTemplatesPrintTheStagedOrderOnly) {
  auto& f = folha();
  // The totals follow from the seeded rows. For n6 the two parts of A2 give 3.50 + 10.00 = 13.50;
  // summed per part, 3 + 1 + 4 pieces give 8. Linked parts were posted with quantity 2, so pcomp
  // prints 2 x 2.00 + 2 x 1.50 + 2 x 6.00 = 19.00.
  for (const Modelo& c :
       {Modelo{"n6",
               ui::vbNo,
               {"Relatório de Peças Substituídas", "Ordem: 0000724001", "Nº A2", "PEÇA P0002\\s+1,00\\s+10,00\\s+10,00",
                "Total da Ordem:\\s+13,50"},
               {"A1", "P0003", "P0009"}},
        Modelo{"cpm", ui::vbNo, {"Nº A5", "Total da Ordem:\\s+24,50"}, {"P0009", "VELHA"}},
        Modelo{"cpm",
               ui::vbYes,
               {"PEÇA P0001\\s+3,00\\n", "PEÇA P0003\\s+4,00\\n", "Total de Peças:\\s+8,00\\n"},
               {"P0009", "VELHA"}},
        Modelo{"pcomp",
               0,
               {"Cilindro: A1", "Cilindro: A5", "VEDAÇÃO D'ÁGUA", "GATILHO\\s+2,00\\s+6,00\\s+12,00", "Total da Ordem:\\s+19,00"},
               {"OUTRA ORDEM", "P0001"}}})
    confere(*this, h, f, c);
}

TEST_F(PecasDaOrdem, LancarPecasTemplatesPrintTheStagedOrderOnly) {
  auto& f = lancar();
  // The full report adds the fee to the three linked parts: 19.00 + 2 x 40.00 = 99.00. Inspection
  // alone leaves the part of A3, 2 x 2.00 = 4.00.
  for (const Modelo& c : {Modelo{"relat",
                                 0,
                                 {"TAXA DE ENTREGA\\s+2,00\\s+40,00\\s+80,00", "ANEL", "Total da Ordem:\\s+99,00"},
                                 {"OUTRA ORDEM", "VELHA"}},
                          Modelo{"n4", 0, {"Cilindro: A3", "VEDAÇÃO D'ÁGUA", "Total da Ordem:\\s+4,00"}, {"ANEL", "TAXA"}}})
    confere(*this, h, f, c);
}

TEST_F(PecasDaOrdem, TheSheetsMenusHoldTheItemsInTheirOrder) {
  auto& f = folha();
  // Joins object name and caption, so a caption moved onto the wrong action is caught as well as a
  // change of order.
  const auto legendas = [](QMenu* m) {
    QStringList l;
    for (QAction* a : m->actions()) l << a->objectName() + u' ' + a->text();
    return l;
  };
  EXPECT_EQ(legendas(f.pecassubst), (QStringList{"n4 Manutenção Pr Nivel", "n1 &Recargas", "n2 &Pintura", "n6 Rec/Pint&ura",
                                                 "n3 Rec/&Testes/Pintura", "cpm &Completo"}));
  EXPECT_EQ(legendas(f.pvinculadas), (QStringList{"pins Inspeções", "precs Recargas", "ppint Pinturas", "precp Rec/Pintura",
                                                  "prectp Rec/&Teste/Pintura", "pcomp &Completo"}));
}

// While another station keeps the staging, a print says so and stages
// nothing into the tables that station is reading.
TEST_F(PecasDaOrdem, AStationKeptOutStagesNothing) {
  auto& f = folha();
  auto outra = testDatabase().connect();
  // Held by the other connection until the test ends, so the print finds the staging taken for its
  // whole run.
  const db::StagingLock dela(*outra, 0);
  // The print takes its lock with the default wait, which is shared by the whole process. It is
  // set to 0 to be refused without delay and put back right after the run, before the checks, so
  // that later tests keep the usual wait.
  const int espera = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(0);
  h.dialogs().expectQuestion(QStringLiteral("Sintética por Peça?")).answer(ui::vbYes);
  const Resultado r = roda(item(f, "cpm"), Avisa);
  db::StagingLock::setDefaultTimeout(espera);
  EXPECT_EQ(r.dialogos, 0);
  EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Outra estação"))) << r.mensagem.toStdString();
  // The recorders saw no call, so the lock is asked for ahead of the first procedure, the one that
  // would empty PECASCIL. The stale row is still there for the same reason.
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(pecascil(), QStringList{"VELHA"});
}

// A second station that asks for the staging while a parts report prints
// is kept out, waits, and gets it once the print is over.
TEST_F(PecasDaOrdem, ASecondStationWaitsForThePrint) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  auto& f = lancar();
  // Atomics, as the test thread and the station's thread both touch them. The station copies
  // impresso into depois once it has the lock, so depois is true when the lock came after the
  // print's dialog had finished its work.
  std::atomic<bool> impresso{false}, depois{false}, conseguiu{false};
  std::promise<bool> tentou;  // the second station's first try, without waiting, failed
  std::thread estacao;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    // The thread is started from inside the print dialog, when the staging is already locked, and
    // works over a connection of its own as a separate station would.
    estacao = std::thread([&] {
      auto outra = testDatabase().connect();
      try {
        db::StagingLock(*outra, 0);
        tentou.set_value(false);
      } catch (const db::DbError& e) {
        // Just a timeout counts as being kept out; another database error would make the promise
        // false and fail the test.
        tentou.set_value(e.number() == db::err::Timeout);
      }
      try {
        // This second try waits instead of giving up, and succeeds once the print in the main
        // thread lets go of the staging.
        db::StagingLock dela(*outra, 30000);
        conseguiu = true;
        depois = impresso.load();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the second station never took the staging: " << e.what();
      }
    });
    // Holds the dialog open until the first try has been refused. Without this the print could end
    // before the thread got to ask, and the try would succeed for the wrong reason.
    EXPECT_TRUE(tentou.get_future().get());
    impresso = true;  // rendering ends here
  });
  item(f, "relat").trigger();
  // Joined after trigger() has returned, when the print has released the staging. Joining inside
  // the dialog would leave the thread waiting for a lock that the print, itself waiting for the
  // thread, could not release.
  estacao.join();
  EXPECT_TRUE(conseguiu);
  EXPECT_TRUE(depois);
}

}  // namespace
