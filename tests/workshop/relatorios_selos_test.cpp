// The seal reports of the traceability form and of the identification
// sheet: each item's criteria, the request it fills from empty on either
// form, what ends it without printing, and the two templates rendered.

#include <QAction>
#include <QTemporaryDir>

#include "platform/report/formula.h"
#include "records_fixture.h"
#include "support/business_rows.h"
#include "workshop/named_order.h"
#include "workshop/seal_reports.h"

namespace {

// The inherited fixture supplies the form harness h, the shared state s, the database keys and the
// period helpers. A test queues the dialogs an item will raise, triggers the item, then reads the
// global request the item filled. The two seeded clients mark the edges of the client report: one
// has an apostrophe in its name, the other has no name at all.
class RelatoriosSelos : public testregistros::Registros {
 protected:
  // The base runs first because the inserts below need its database. The apostrophe in D'ÁVILA has
  // to come out doubled inside a formula literal and single again in the rendered text, so one
  // client covers both sides of the quoting.
  void SetUp() override {
    Registros::SetUp();
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("D'ÁVILA EXTINTORES"));
    // A client without a name, which the register's save never leaves.
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE]) VALUES ('00008')"));
  }
  // The item of the form's menu, the form opened.
  QAction* item(const char* formulario, const char* nome) {
    // Opens the form as a side effect, so a call both shows the form and hands back its action.
    // findChild gives null when no action bears that name; the first test asserts on this before
    // it triggers.
    ui::FormBase& f = h.open(QString::fromLatin1(formulario));
    return f.findChild<QAction*>(QString::fromLatin1(nome));
  }
  void resposta(const char* pedido, const char* texto) {
    // The item's prompt carries a carriage return and the cancelling notice after the question, so
    // callers pass the question alone. Answers are consumed in the order queued: the initial seal
    // has to be queued before the final one. An empty text is the user's cancel.
    h.dialogs()
        .expectInput(QString::fromUtf8(pedido) + QStringLiteral("\rDeixe em Branco Para Cancelar"))
        .answer(QString::fromUtf8(texto));
  }
  // A request an earlier print left behind.
  static void sujarelatorio() {
    // Each of these fields gets a value that no item produces, so a field the item fails to
    // overwrite or empty shows up as VELHO in the comparisons that follow.
    common::ReportRequest& r = common::relatorio();
    for (QString* t : {&r.formula1, &r.formula2, &r.formulaselecao, &r.formulaselecao2, &r.campoordenacao, &r.titulorelatorio})
      *t = QStringLiteral("VELHO");
  }
  // The request's template rendered with its formulas and first slot, as
  // pdftotext lays it out.
  static QString renderiza() {
    // Works on the global request, so it has to run after the item's trigger and before another
    // item fills the request again. The template's file name is the request's name in lower case:
    // Selo1 is read from selo1.xml.
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + r.nomerelatorio.toLower() +
                                    QStringLiteral(".xml"));
    // Both selections go to the report because the items divide their criteria between them. On
    // the sheet, the report by date keeps approval in the first and the dates in the second, and a
    // row has to pass both.
    rel->setRecordSelection(r.formulaselecao);
    rel->setSecondSelection(r.formulaselecao2);
    // formula1 holds a whole assignment such as peri = 'text', which is split here into the slot's
    // name and its value. On a refusal the returned text carries the slot itself, so the failing
    // check prints what was wrong with it.
    const auto slot = report::parseSlot(r.formula1, false);
    if (!slot || !rel->setFormula(slot->name, slot->value)) return QStringLiteral("slot refused: ") + r.formula1;
    // The folder and its PDF are deleted when the function returns, so the text is extracted
    // before that and handed back as a string.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    report::writePdf(rel->render(), pdf);
    return pdftools::text(pdf);
  }
};

// Expected as the first selection of just one item, the report by date on the identification
// sheet. The length test drops units whose seal is empty, on top of those not approved.
const char* const Aprovados = "{NOVA HIDRO.aprovado}= True and len({NOVA HIDRO.numero do selo}) > 0";

// Every item on both forms, over a request an earlier print left: the
// template, title, formulas, slot and sort, nothing of the earlier one.
TEST_F(RelatoriosSelos, EachItemFillsTheRequestOnBothForms) {
  // The two selection fields are compared separately, so a criterion placed in the wrong one fails
  // even if the printed rows would be the same. An empty string here means that the item must have
  // cleared what the earlier print left.
  struct Caso {
    const char* formulario;
    const char* item;
    const char* modelo;
    const char* titulo;
    const char* selecao;
    const char* selecao2;
    const char* slot;
    const char* ordem;
  };
  // The days typed as 05/03/2024 and 09/03/2024 turn into date(year,month,day) with both ends
  // included.
  const char* const datas = "{NOVA HIDRO.DATA SAIDA} >= date(2024,03,05) and {NOVA HIDRO.DATA SAIDA} <= date(2024,03,09)";
  // Seals are compared as quoted text, not as numbers. The final seal is typed as 0000000010'A,
  // and its apostrophe is doubled so that it stays inside the literal.
  const char* const numeros = "{NOVA HIDRO.NUMERO DO SELO} >= '0000000009A' AND {NOVA HIDRO.NUMERO DO SELO} <='0000000010''A'";
  // Damaged seals come from a table of their own and are filtered through the first selection,
  // whereas the other items put their criteria in the second.
  const char* const danificados = "{SELOS INUTILIZADOS.DATA} >= date(2024,03,05) and {SELOS INUTILIZADOS.DATA} <= date(2024,03,09)";
  // The two forms agree on each item except the report by date, where the sheet adds the approval
  // filter. The damaged report takes a full period for its selection but names just the first day
  // in its slot.
  const Caso casos[] = {
      {"manutencao", "selop", "Selo1", "Relatório de Selos por Data", "", datas,
       "peri = 'Período Inicial de..: 05/03/2024 até ..: 09/03/2024'", "+{NOVA HIDRO.DATA SAIDA}"},
      {"identifica", "selop", "Selo1", "Relatório de Selos por Data", Aprovados, datas,
       "peri = 'Período Inicial de..: 05/03/2024 até ..: 09/03/2024'", "+{NOVA HIDRO.DATA SAIDA}"},
      {"manutencao", "selonum", "Selo1", "Relatório de Selos por Numero", "", numeros,
       "peri = 'Período Inicial de Selo..: 0000000009A até ..: 0000000010''A'", ""},
      {"identifica", "selonum", "Selo1", "Relatório de Selos por Numero", "", numeros,
       "peri = 'Período Inicial de Selo..: 0000000009A até ..: 0000000010''A'", ""},
      {"manutencao", "selocli", "Selo1", "Relatório de Selos Cliente", "", "{NOVA HIDRO.NUMERO DO CLIENTE} = '00007'",
       "peri = 'Selos do cliente..: D''ÁVILA EXTINTORES'", ""},
      {"identifica", "selocli", "Selo1", "Relatório de Selos Cliente", "", "{NOVA HIDRO.NUMERO DO CLIENTE} = '00007'",
       "peri = 'Selos do cliente..: D''ÁVILA EXTINTORES'", ""},
      {"manutencao", "selod", "danifica", "Relatório de Selos Danificados", danificados, "",
       "peri = 'A partir de ..: 05/03/2024'", ""},
      {"identifica", "selod", "danifica", "Relatório de Selos Danificados", danificados, "",
       "peri = 'A partir de ..: 05/03/2024'", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.formulario) + " " + k.item);
    QAction* a = item(k.formulario, k.item);
    ASSERT_NE(a, nullptr);
    const QString nome = QString::fromLatin1(k.item);
    // The criteria are queued before the trigger because the item asks for them while trigger is
    // still running. The print dialog is queued after them, matching the order in which the item
    // opens them.
    if (nome == QLatin1String("selop") || nome == QLatin1String("selod")) {
      periodo("05/03/2024", "09/03/2024");
    } else if (nome == QLatin1String("selonum")) {
      resposta("Digite o Selo Inicial", "0000000009A");
      resposta("Digite o Selo Final", "0000000010'A");
    } else {
      // The user types 7 and the item pads it to the register's five digits: the selection is
      // expected to hold '00007', and so is the shared state checked below.
      resposta("Digite o Número do Cliente", "7");
    }
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    sujarelatorio();
    // A value left in the shared state, so that the damaged seals item can be seen emptying it;
    // without it the check at the end of the loop would pass on a field nobody touched.
    s.opcaoform = QStringLiteral("C");
    a->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(k.modelo));
    EXPECT_EQ(r.titulorelatorio, QString::fromUtf8(k.titulo));
    EXPECT_EQ(r.formulaselecao, QString::fromUtf8(k.selecao));
    EXPECT_EQ(r.formulaselecao2, QString::fromUtf8(k.selecao2));
    EXPECT_EQ(r.formula1, QString::fromUtf8(k.slot));
    EXPECT_EQ(r.formula2, QString());
    EXPECT_EQ(r.campoordenacao, QString::fromLatin1(k.ordem));
    // The client report leaves the padded client code in datainicial, a field otherwise named for
    // a date. Code that reads the field after this item finds 00007 there, not a day.
    if (nome == QLatin1String("selocli")) {
      EXPECT_EQ(s.datainicial, QStringLiteral("00007"));
    }
    if (nome == QLatin1String("selod")) {
      EXPECT_EQ(s.opcaoform, QString());
    }
    // The same form serves several cases, so it is unloaded to let the next case start from a
    // newly opened one.
    ui::forms().unload(QString::fromLatin1(k.formulario));
  }
}

// A cancelled criterion, an empty answer or an unknown client print
// nothing (strict dialogs: the print dialog is never opened); a client
// without a name gives the slot its text alone.
TEST_F(RelatoriosSelos, WhatEndsAnItemWithoutPrinting) {
  cancelaperiodo();
  item("manutencao", "selop")->trigger();
  cancelaperiodo();
  item("manutencao", "selod")->trigger();
  // One answer is queued, not two: an empty initial seal must end the item before it asks for the
  // final one, since the strict dialogs reject a prompt nobody expected.
  resposta("Digite o Selo Inicial", "");
  item("manutencao", "selonum")->trigger();
  resposta("Digite o Selo Inicial", "100");
  resposta("Digite o Selo Final", "");
  item("manutencao", "selonum")->trigger();
  resposta("Digite o Número do Cliente", "");
  item("manutencao", "selocli")->trigger();
  // An unknown code gets a message, while the empty answer above ends the item silently. Client
  // 00099 is not among the seeded ones.
  resposta("Digite o Número do Cliente", "99");
  h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado!"));
  item("manutencao", "selocli")->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The request is still without a template name after all of these runs, so none of them got as
  // far as naming a report.
  EXPECT_EQ(common::relatorio().nomerelatorio, QString());

  // Client 00008 is registered but nameless. That does not stop the print: the dialog opens and
  // the slot keeps its label with nothing after it.
  resposta("Digite o Número do Cliente", "8");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  item("manutencao", "selocli")->trigger();
  EXPECT_EQ(common::relatorio().formula1, QStringLiteral("peri = 'Selos do cliente..: '"));
}

// The seal template through the number range as text, with the period
// line, and the damaged seals of the period, both days included.
TEST_F(RelatoriosSelos, TheTemplatesPrintTheSealsChosen) {
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  for (const char* ordem : {"00007-0001", "00007-0002"}) testworkshop::ordemnomeada(bnc4, QString::fromLatin1(ordem));
  // CIL-A leaves in the afternoon of the first day and CIL-B at midnight of the last, so both
  // bounds are exercised. CIL-C lies just past the range by number and by date. CIL-D has 9A
  // without zeros, which sorts after 0000000010A as text, and leaves a day too early.
  bnc4.execute(QStringLiteral(
      "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO DO SELO], [NUMERO DO CLIENTE], APROVADO, "
      "[DATA SAIDA]) VALUES "
      "('00007-0001', 'CIL-A', '0000000009A', '00007', TRUE, '2024-03-05 16:30:00'), "
      "('00007-0001', 'CIL-B', '0000000010A', '00007', TRUE, '2024-03-09 00:00:00'), "
      "('00007-0002', 'CIL-C', '0000000011A', '00007', FALSE, '2024-03-10 00:00:00'), "
      "('00007-0002', 'CIL-D', '9A', '00007', TRUE, '2024-03-04 00:00:00')"));
  // One damaged seal on the day before the period, one on each of its bounds and one on the day
  // after, so a bound wrongly left out or let in changes the printed list.
  bnc4.execute(
      QStringLiteral("INSERT INTO [SELOS INUTILIZADOS] (DATA, SELO) VALUES ('2024-03-04 00:00:00', 'DAN-1'), "
                     "('2024-03-05 00:00:00', 'DAN-2'), ('2024-03-09 00:00:00', 'DAN-3'), ('2024-03-10 00:00:00', 'DAN-4')"));
  // criterios is a function because the answers have to be queued at the case's own turn; queuing
  // them while the table is built would mix the answers of all the cases.
  const struct {
    const char* item;
    std::function<void()> criterios;
    QStringList dentro, fora;
  } casos[] = {
      {"selonum",
       [this] {
         resposta("Digite o Selo Inicial", "0000000009A");
         resposta("Digite o Selo Final", "0000000010A");
       },
       {"Período Inicial de Selo..: 0000000009A até ..: 0000000010A", "CIL-A", "CIL-B", "00007 - D'ÁVILA EXTINTORES"},
       {"CIL-C", "CIL-D"}},
      // Typed without the leading zeros, 9A sorts after 10A as text.
      {"selonum",
       [this] {
         // No text can be at least 9A and at most 10A, as '9' sorts after '1'. Even CIL-D, whose
         // seal is exactly 9A, fails the upper bound, so the report prints its period line and no
         // units.
         resposta("Digite o Selo Inicial", "9A");
         resposta("Digite o Selo Final", "10A");
       },
       {"Período Inicial de Selo..: 9A até ..: 10A"},
       {"CIL-A", "CIL-B", "CIL-C", "CIL-D"}},
      {"selop",
       [this] { periodo("05/03/2024", "09/03/2024"); },
       {"Período Inicial de..: 05/03/2024 até ..: 09/03/2024", "CIL-A", "CIL-B"},
       {"CIL-C", "CIL-D"}},
      {"selod",
       [this] { periodo("05/03/2024", "09/03/2024"); },
       {"Relatório de Selos Danificados", "A partir de ..: 05/03/2024", "DAN-2", "DAN-3"},
       {"DAN-1", "DAN-4"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.item);
    k.criterios();
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    item("manutencao", k.item)->trigger();
    const QString texto = renderiza();
    for (const QString& t : k.dentro) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    for (const QString& t : k.fora) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
  }
}

// On the sheet the report by date leaves out equipment not approved or
// without a seal.
TEST_F(RelatoriosSelos, OnTheSheetOnlyApprovedSealedEquipment) {
  testworkshop::ordemnomeada(key(QStringLiteral("BNC4")), QStringLiteral("00007-0001"));
  // All three units leave on the same day and belong to the same order, so approval and the seal
  // are the only things that can separate them. CIL-C has a NULL seal rather than an empty one.
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral(
          "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO DO SELO], [NUMERO DO CLIENTE], APROVADO, "
          "[DATA SAIDA]) VALUES ('00007-0001', 'CIL-A', '0000000009A', '00007', TRUE, '2024-03-05 00:00:00'), "
          "('00007-0001', 'CIL-B', '0000000010A', '00007', FALSE, '2024-03-05 00:00:00'), "
          "('00007-0001', 'CIL-C', NULL, '00007', TRUE, '2024-03-05 00:00:00')"));
  // The maintenance form is run over the same rows as a control: it prints all three, which shows
  // that the units missing from the sheet were dropped by its filter and not by the dates.
  const struct {
    const char* formulario;
    QStringList dentro, fora;
  } casos[] = {{"identifica", {"CIL-A"}, {"CIL-B", "CIL-C"}}, {"manutencao", {"CIL-A", "CIL-B", "CIL-C"}, {}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.formulario);
    // The initial and final day are the same, which still selects that day because both bounds are
    // included.
    periodo("05/03/2024", "05/03/2024");
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    item(k.formulario, "selop")->trigger();
    const QString texto = renderiza();
    for (const QString& t : k.dentro) EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    for (const QString& t : k.fora) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
  }
}

}  // namespace
