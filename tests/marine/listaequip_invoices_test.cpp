// The checklist's invoices (one for all the ship's rafts or one per raft,
// an existing header opened at once, a new one on a period and a raft),
// the invoice questions of an opened checklist, and the test sheets and
// non-conformities opened on the checklist in hand.

#include <QLabel>
#include <QPushButton>
#include <functional>

#include "common/datainc.h"
#include "lista_fixture.h"
#include "marine/egpan/egpan.h"
#include "marine/invoice_record.h"
#include "marine/invoices/invoices.h"
#include "marine/relnavioper_record.h"
#include "platform/db/values.h"
#include "sales/schema.h"
#include "security/logged_user.h"

namespace {

// The time of day matters: the period dialog works on bare dates, so a period of 10/03/2026 to
// 10/03/2026 still has to reach a checklist stamped 09:30.
const QDateTime kAtendimento(QDate(2026, 3, 10), QTime(9, 30));

// SetUp leaves r2 and the other ship's rb each with a checklist on the service date, and r1 with a
// service row but no checklist. A test makes r1's own through abrelista, which also opens the
// form, so nothing may use f before that call.
class Invoices : public testmarine::Lista {
 protected:
  void SetUp() override {
    Lista::SetUp();
    install([](db::Schema& s) { sales::declareSchema(s); });
    lista(aurora, r2, 1, QStringLiteral("[DATA ATENDIMENTO]"), {kAtendimento});
    lista(boreal, rb, 1, QStringLiteral("[DATA ATENDIMENTO]"), {kAtendimento});
    bnc5().execute(
        QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA, SERVICO, [DATA LANCAMENTO]) VALUES (1, ?, ?, 'S1', ?)"),
        {aurora, r1, kAtendimento});
    // The right sits in the shared user record, not in the form, so a test can take it away after
    // the form has opened.
    security::usuario().podeinvoice = true;
  }
  // A checklist of r1 on the service date with these invoice numbers, opened.
  void abrelista(const QVariant& numeroinvoice, const QVariant& invoice2) {
    // The row goes in before abre() and escolhe(), because choosing the raft copies its invoice
    // numbers into estrada(). The number is fixed at 1, so a loop that calls this again first
    // deletes r1's checklist, or two would carry the same number. Row 0 is made current for
    // Table4_DblClick, and box 11 supplies the date the period dialog starts from.
    lista(aurora, r1, 1, QStringLiteral("[DATA ATENDIMENTO], [numero invoice], invoice2"),
          {kAtendimento, numeroinvoice, invoice2});
    abre();
    escolhe(r1);
    f->Table4->setRow(0);
    f->t[11]->setText(QStringLiteral("10/03/2026"));
  }
  // Raft 0 stands for a header of all the ship's rafts. The date, 1 March, differs from the
  // service date, so a period of 10/03/2026 cannot have come from the header.
  int cabecalho(int navio, int balsa) {
    return int(db::toInteger(
        bnc5().scalar(QStringLiteral("INSERT INTO [TOPO INVOICE] (NAVIO, BALSA, DATA) VALUES (?, ?, ?) RETURNING ID"),
                      {navio, balsa, QDate(2026, 3, 1)})));
  }
  // The period dialog, left by "OK" with the dates it was given, or cancelled.
  void periodo(bool ok = true) {
    // Call it before the click that opens the dialog: it only queues the expectation, and the
    // callback runs once DATAINC appears. The text check then shows that the date of box 11
    // arrived as the start of the period.
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this, ok](ui::FormBase& d) {
      EXPECT_EQ(static_cast<common::DATAINC&>(d).Text1->text(), QStringLiteral("10/03/2026"));
      h.open(&d);
      h.click(ok ? QStringLiteral("CommandXPFree1") : QStringLiteral("CommandXPFree2"));
    });
  }
  // The invoice form that opened, if any; then it is closed again.
  int aberto() {
    // The number is read before the unload, while the form is still there. 0 means that no invoice
    // form opened, and the unload lets the next case start without one.
    if (!ui::forms().loaded(QStringLiteral("invoices"))) return 0;
    const int numero = marine::invoices::numero();
    ui::forms().unload(QStringLiteral("invoices"));
    return numero;
  }
  // A checklist tied to no invoice reads as 0, so the callers can compare with 0 without treating
  // NULL apart.
  int coluna(const char* nome, int navio, int balsa) {
    return int(db::toInteger(valor(
        QStringLiteral("SELECT [%1] FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ?").arg(QString::fromLatin1(nome)),
        {navio, balsa})));
  }
  QStringList emitidas() { return acoes(testmarine::kForm).filter(QStringLiteral("Emitiu Invoice")); }
};

// Both ship and date select the rows. The checklists of r1 and r2 take the new number in invoice2
// and the service row takes it in INVOICE2, while boreal's checklist of the same moment stays at
// 0. The header itself carries raft 0.
TEST_F(Invoices, OneForAllRaftsMakesAHeaderForThePeriodAndTiesTheShipsChecklists) {
  abrelista(QVariant(), QVariant());
  periodo();
  f->Command9_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const marine::EstradaBalsa& e = marine::estrada();
  const int id = aberto();
  ASSERT_GT(id, 0);
  EXPECT_EQ(e.invoicecoletivo, id);
  EXPECT_EQ(e.numerobalsa, r1);  // the raft in hand stays
  EXPECT_EQ(db::toInteger(valor(QStringLiteral("SELECT BALSA FROM [TOPO INVOICE] WHERE ID = ?"), {id})), 0);
  EXPECT_EQ(coluna("invoice2", aurora, r1), id);
  EXPECT_EQ(coluna("invoice2", aurora, r2), id);
  EXPECT_EQ(coluna("invoice2", boreal, rb), 0);
  EXPECT_EQ(db::toInteger(valor(QStringLiteral("SELECT INVOICE2 FROM VERSO"))), id);
  EXPECT_EQ(emitidas(), QStringList{QStringLiteral("Emitiu Invoice : 1 navio %1, ").arg(aurora)});
}

// No period dialog is scripted here: with a header known, the service date serves as both ends of
// the period. In the third case the checklist holds no number and estrada() does; the last check
// shows that opening then ties the header to the checklist as well.
TEST_F(Invoices, AHeaderInHandOpensAtOnceOnTheServiceDate) {
  struct Caso {
    const char* nome;
    bool todas;    // "1 Invoice p/ Todas", else "1 Invoice p/ Cada balsa"
    bool nalista;  // the checklist holds the header, else the road does
  };
  for (const Caso& c : {Caso{"all rafts", true, true}, Caso{"per raft", false, true}, Caso{"per raft kept", false, false}}) {
    SCOPED_TRACE(c.nome);
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO] WHERE BALSA = ?"), {r1});
    const int id = cabecalho(aurora, c.todas ? 0 : r1);
    const QVariant naLista = c.nalista ? QVariant(id) : QVariant();
    abrelista(c.todas ? QVariant() : naLista, c.todas ? naLista : QVariant());
    // Set after abrelista, since choosing the raft overwrites this number with the checklist's
    // own, which is empty in this case.
    if (!c.nalista) marine::estrada().numeroinvoice = id;
    // Cleared because it is shared state: the date left by the case before would otherwise satisfy
    // the check below.
    common::shared().datainicial.clear();
    (c.todas ? f->Command9 : f->CommandXPFree5)->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(aberto(), id);
    EXPECT_EQ(common::shared().datainicial, QStringLiteral("10/03/2026"));
    EXPECT_EQ(common::shared().datafinal, QStringLiteral("10/03/2026"));
    EXPECT_EQ(coluna(c.todas ? "invoice2" : "numero invoice", aurora, r1), id);
  }
}

// The serial typed decides whose invoice it is. SERIE-B1 is not found on this ship and an empty
// answer cancels, and both leave no form open. SERIE-A2 makes a header for r2 and ties r2's
// checklist, although r1 is the raft in hand.
TEST_F(Invoices, OnePerRaftConfirmsTheRaftBySerialNumberOnTheShip) {
  struct Caso {
    const char* resposta;
    const char* mensagem;  // nullptr: the invoice opens for SERIE-A2
  };
  for (const Caso& c : {Caso{"SERIE-B1", "Balsa Não Encontrada!!"}, Caso{"", "Ação Cancelada!!"}, Caso{"SERIE-A2", nullptr}}) {
    SCOPED_TRACE(c.resposta);
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO] WHERE BALSA = ?"), {r1});
    abrelista(QVariant(), QVariant());
    // A number kept here would open its header at once, and neither the period nor the serial
    // would be asked.
    marine::estrada().numeroinvoice = 0;
    periodo();
    h.dialogs().expectInput(QStringLiteral("Confirme o Número da balsa")).answer(QString::fromUtf8(c.resposta));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree5_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const int id = aberto();
    EXPECT_EQ(id > 0, !c.mensagem);
    if (c.mensagem) continue;
    EXPECT_EQ(marine::estrada().numerobalsa, r1);  // the raft of the checklist in hand stays
    EXPECT_EQ(marine::estrada().numeroinvoice, id);
    // Confirming the serial narrows the raft list of the form to that raft, while estrada() goes
    // on naming r1.
    EXPECT_EQ(f->conn->recordset().count(), 1);  // the confirmed raft alone
    EXPECT_EQ(db::toInteger(valor(QStringLiteral("SELECT BALSA FROM [TOPO INVOICE] WHERE ID = ?"), {id})), r2);
    EXPECT_EQ(coluna("numero invoice", aurora, r2), id);
    EXPECT_EQ(coluna("numero invoice", aurora, r1), 0);
  }
  // Only the invoice that opened was audited.
  EXPECT_EQ(emitidas().size(), 1);
}

// A missing right ends the click silently; an empty checklist list and a cancelled period each
// give their message. The final count matters most for the cancelled period: no header may be
// written before the dates are confirmed.
TEST_F(Invoices, RefusalsOpenNothingAndAuditNothing) {
  struct Caso {
    const char* nome;
    bool direito, listas, cancela;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"no right", false, true, false, nullptr},
                        Caso{"no checklist listed", true, false, false, "Selecione Uma balsa pelo Menos por favor!!"},
                        Caso{"period cancelled", true, true, true, "Cancelado!!"}}) {
    SCOPED_TRACE(c.nome);
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO] WHERE BALSA = ?"), {r1});
    abrelista(QVariant(), QVariant());
    // No checklist has number 0, so the form's list is empty although r1's row is still in the
    // table.
    if (!c.listas) f->Data2->setRecordSource(QStringLiteral("SELECT * FROM [LISTA DE VERIFICAÇÃO] WHERE ORDEM = 0"));
    f->Data2->refresh();
    security::usuario().podeinvoice = c.direito;
    if (c.cancela) periodo(false);
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->Command9_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(aberto(), 0);
    EXPECT_TRUE(emitidas().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")), 0);
  }
}

// The menu makes a header like the buttons do, hence a number above 0.
TEST_F(Invoices, TheMenuBeforeAnyModeAsksThePeriodAsForANewInvoice) {
  abrelista(QVariant(), QVariant());
  periodo();
  f->invoic->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_GT(aberto(), 0);
  EXPECT_TRUE(emitidas().isEmpty());  // the menu writes no audit row
}

// The first case holds both numbers and shows the order of choice: the raft's own invoice is
// offered before the collective one. After the loop the checklist still holds the collective
// number, so the second double click asks the same question again.
TEST_F(Invoices, OpeningAChecklistOffersItsInvoice) {
  struct Caso {
    bool proprio, coletivo;  // the checklist's own invoice, the collective one
    const char* pergunta;
  };
  for (const Caso& c : {Caso{true, true, "Esta Balsa Ja possui um Invoice! Deseja Ver??"},
                        Caso{false, true, "Já existe Um invoice Para Estas Balsas! Deseja Ver??"}}) {
    SCOPED_TRACE(c.pergunta);
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO] WHERE BALSA = ?"), {r1});
    const int proprio = cabecalho(aurora, r1), coletivo = cabecalho(aurora, 0);
    abrelista(c.proprio ? QVariant(proprio) : QVariant(), c.coletivo ? QVariant(coletivo) : QVariant());
    // The second case must turn this back to false, or the collective invoice would be handled as
    // one of a single raft.
    marine::estrada().invoiceporid = true;  // left by an earlier per-raft invoice
    h.dialogs().expectQuestion(QString::fromUtf8(c.pergunta)).answer(ui::vbYes);
    f->Table4_DblClick();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(aberto(), c.proprio ? proprio : coletivo);
    EXPECT_EQ(marine::estrada().invoiceporid, c.proprio);
    EXPECT_EQ(marine::estrada().numerobalsa, r1);  // the raft in hand, whichever invoice opened
  }
  // No: nothing opens.
  h.dialogs().expectQuestion(QStringLiteral("Já existe Um invoice Para Estas Balsas! Deseja Ver??")).answer(ui::vbNo);
  f->Table4_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(aberto(), 0);
}

// A period of one day runs from 00:00 to 23:59:00, both included: the rows of 00:00 and 23:59 get
// the invoice number, and the one of 23:59:30 keeps 0. The same limits hold for the checklists and
// for the service rows.
TEST_F(Invoices, AnInvoiceTakesTheChecklistsAndServicesOfItsPeriodOnly) {
  const struct {
    QTime hora;
    bool dentro;
  } casos[] = {{QTime(0, 0), true}, {QTime(23, 59), true}, {QTime(23, 59, 30), false}};
  bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO]"));
  bnc5().execute(QStringLiteral("DELETE FROM VERSO"));
  int ordem = 0;
  for (const auto& c : casos) {
    const QDateTime quando(QDate(2026, 3, 12), c.hora);
    lista(aurora, r1, ++ordem, QStringLiteral("[DATA ATENDIMENTO]"), {quando});
    bnc5().execute(QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA, [DATA LANCAMENTO]) VALUES (?, ?, ?, ?)"),
                   {ordem, aurora, r1, quando});
  }
  const marine::Periodo p = marine::periodo(QStringLiteral("12/03/2026"), QStringLiteral("12/03/2026"));
  // Header number 0 asks for a new header. Passing the number returned, as the next line does,
  // opens that one again and leaves a single row in the table. With a raft given, the rows are
  // tied through [numero invoice] and INVOICE, not through the invoice2 columns of a collective
  // invoice.
  const int id = marine::abreinvoice(bnc5(), 0, aurora, r1, true, QDate(2026, 3, 12), p);
  EXPECT_EQ(marine::abreinvoice(bnc5(), id, aurora, r1, true, QDate(2026, 3, 12), p), id);  // opened again, not made again
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE]")), 1);
  ordem = 0;
  for (const auto& c : casos) {
    ++ordem;
    SCOPED_TRACE(c.hora.toString().toStdString());
    EXPECT_EQ(
        db::toInteger(valor(QStringLiteral("SELECT [numero invoice] FROM [LISTA DE VERIFICAÇÃO] WHERE ORDEM = ?"), {ordem})),
        c.dentro ? id : 0);
    EXPECT_EQ(db::toInteger(valor(QStringLiteral("SELECT INVOICE FROM VERSO WHERE ORDEM = ?"), {ordem})), c.dentro ? id : 0);
  }
}

// ---- test sheets and non-conformities

// An invoice opened from the checklist in hand, of all the ship's rafts
// or of another raft confirmed by its serial, takes its own raft; the
// checklist in hand keeps its raft, so the sheets then opened on it
// (here the non-conformities report) are the checklist's own.
TEST_F(Invoices, TheChecklistInHandKeepsItsRaftOnceAnInvoiceHasOpened) {
  // The lambdas run inside the loop, after abrelista has opened the form of that round, and they
  // reach f through the fixture, so they act on the current form.
  const struct {
    const char* nome;
    bool oferecido;  // the checklist holds an invoice of all rafts, offered as it opens
    std::function<void()> abreinvoice;
    int balsa;  // the invoice's raft
  } casos[] = {
      {"all rafts", false,
       [&] {
         periodo();
         f->Command9_Click();
       },
       0},
      {"another raft", false,
       [&] {
         // Without this reset a number kept from before would open its header directly and the
         // serial would never be asked.
         marine::estrada().numeroinvoice = 0;
         periodo();
         h.dialogs().expectInput(QStringLiteral("Confirme o Número da balsa")).answer(QStringLiteral("SERIE-A2"));
         f->CommandXPFree5_Click();
       },
       r2},
      {"offered on opening", true,
       [&] {
         h.dialogs().expectQuestion(QStringLiteral("Já existe Um invoice Para Estas Balsas! Deseja Ver??")).answer(ui::vbYes);
         f->Table4_DblClick();
       },
       0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO] WHERE BALSA = ?"), {r1});
    bnc5().execute(QStringLiteral("DELETE FROM [RELATORIO Não CONFORMES]"));
    abrelista(QVariant(), c.oferecido ? QVariant(cabecalho(aurora, 0)) : QVariant());
    // Both invoice columns are empty here, so the double click takes the checklist in hand without
    // a question.
    if (!c.oferecido) f->Table4_DblClick();  // the checklist in hand, no invoice to offer
    c.abreinvoice();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const int id = aberto();
    ASSERT_GT(id, 0);
    EXPECT_EQ(db::toInteger(valor(QStringLiteral("SELECT BALSA FROM [TOPO INVOICE] WHERE ID = ?"), {id})), c.balsa);
    EXPECT_EQ(marine::estrada().numerobalsa, r1);
    // Opening the report writes its row from estrada(). Had the invoice left its own raft there (0
    // or r2), the row would not match aurora, r1 and order 1.
    h.dialogs().expectModal(QStringLiteral("Nconf"));
    f->nconform_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELATORIO Não CONFORMES] WHERE navio = ? AND balsa = ? AND "
                                   "[Ordem de Servico] = 1"),
                    {aurora, r1}),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELATORIO Não CONFORMES]")), 1);
  }
}

// The right is tested before the checklist: without it nothing is shown, not even the message
// about a missing service order. With it, order 0 gives the message and order 1 opens the form.
TEST_F(Invoices, TheSheetsNeedTheirRightAndAChecklistInHand) {
  struct Caso {
    const char* nome;
    void (marine::listaequip::*acao)();
    const char* form;
    // Points into the shared user record, so that writing through it grants or withdraws the right
    // the handler reads.
    bool* direito;  // nullptr: no right needed
    const char* mensagem;
  };
  security::LoggedUser& u = security::usuario();
  const Caso casos[] = {
      {"egpan", &marine::listaequip::pan_Click, "egpan", &u.podetesteegpan,
       "Selecione Uma Ordem de Serviço pelo Menos por favor!!"},
      {"testept", &marine::listaequip::pt_Click, "testept", &u.podetestept,
       "Selecione Uma Ordem de Serviço pelo Menos por favor!!"},
      {"Nconf", &marine::listaequip::nconform_Click, "Nconf", nullptr, "Selecione uma Ordem de Serviço por Favor!!"}};
  abrelista(QVariant(), QVariant());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const bool comdireito : {false, true}) {
      if (c.direito) *c.direito = comdireito;
      // The non-conformities report asks for no right, so a run without one would only repeat the
      // other.
      if (!c.direito && !comdireito) continue;
      for (const int ordem : {0, 1}) {
        marine::estrada().ordemlista = ordem;
        bool abriu = false;
        if (comdireito && ordem == 0) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
        if (comdireito && ordem == 1)
          h.dialogs().expectModal(QString::fromLatin1(c.form)).then([&](ui::FormBase&) { abriu = true; });
        (f->*c.acao)();
        EXPECT_TRUE(h.dialogs().verifyAllConsumed());
        EXPECT_EQ(abriu, comdireito && ordem == 1);
        EXPECT_EQ(ui::forms().loaded(QString::fromLatin1(c.form)), nullptr);
      }
    }
  }
  // The EG/PAN/CP sheet works on the tests row of the checklist in hand.
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM [TESTES EGPANCP] WHERE ORDEM = 1 AND NAVIO = ? AND BALSA = ?"), {aurora, r1}),
      1);
}

}  // namespace
