// The note form's search of saved notes, its consult panel and its
// service-invoice send, consult and cancel buttons.

#include <QAbstractItemModel>
#include <QPlainTextEdit>

#include "fiscal/note_receivables_record.h"
#include "pedidos_fixture.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "security/rights.h"
#include "servico_roteiro.h"
#include "support/business_rows.h"
#include "transmissor_roteiro.h"

namespace testpedidos {
namespace {

// A second company's CNPJ, unlike the 11.111.111/0001-11 that salva writes by default. A row that
// carries it must stay out of the lists when two companies are in use.
const QString Outra = QStringLiteral("22.222.222/0001-22");

// The quick search, whose choice the test gives.
class Rapida : public ui::FormBase {
 public:
  // The form has no controls: the scripted modal of the client test writes the chosen code into
  // common::shared().codigorapida in its place.
  Rapida() : ui::FormBase(QStringLiteral("rapida")) {}
};

// Notes are written straight into the header tables by SQL, and the form is then driven through
// its buttons and read back through the grid's model. Nothing is saved through the form itself, so
// a failing case points at the search or the consult and not at the saving.
class Busca : public Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    ui::forms().registerForm(QStringLiteral("rapida"), [] { return std::make_unique<Rapida>(); });
  }
  // A saved header of the table, emitted `dia` days into 2024.
  void salva(const char* tabela, const QString& numero, bool status, int dia, const QString& cliente = QStringLiteral("00012"),
             const QString& cnpj = QStringLiteral("11.111.111/0001-11"), const QVariant& nfse = {}) {
    // The header names its client by code, so the client is prepared before the row.
    testsupport::clientenomeado(cliente);
    // The table name is put into the text because an identifier cannot be bound; the values are
    // bound. The fixed total 10, transmitida TRUE and the FALSE flags are what the list test reads
    // back as "10,00", "Sim" and "Não".
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, [DATA EMISSAO], [CODIGO DO CLIENTE], cnpj, "
                                 "[VALOR TOTAL DA NOTA], transmitida, reter, cancelada, numeronfse) "
                                 "VALUES (?, ?, ?, ?, ?, 10, TRUE, FALSE, FALSE, ?)")
                      .arg(QLatin1String(tabela)),
                  {numero, status, QDateTime(QDate(2024, 1, 1).addDays(dia), QTime(9, 0)), cliente, cnpj, nfse});
  }
  // The type is chosen when the form opens, so a case of another type needs a new form and has to
  // list or consult again after this call.
  void reabre(int modo) {
    f->close();
    abre(modo);
  }
  // The model is asked of the grid at each call, so a search that gives the grid another model is
  // followed.
  QAbstractItemModel* grade() { return f->DataGrid1->model(); }
  // Reads the display text, so the tests compare dates, money and flags as the user sees them.
  QString celula(int linha, int coluna) { return grade()->index(linha, coluna).data().toString(); }
  QString titulo(int coluna) { return grade()->headerData(coluna, Qt::Horizontal).toString(); }
};

// --- The list -------------------------------------------------------------------------

TEST_F(Busca, TheListShowsSixtyThenTwentyMoreEachTimeAndSixtyAgain) {
  // 130 rows are more than the 100 asked for at most by the buttons below, so the counts 60, 80
  // and 100 come from the limit and not from the table running out. The number doubles as the day,
  // so the highest number is also the newest note.
  for (int i = 1; i <= 130; ++i) salva("NOTAS", QStringLiteral("%1").arg(i, 6, 10, QChar(u'0')), true, i);
  // Command3 adds 20 to the count in hand, while Command4 and a new search both go back to 60,
  // whatever had been added before.
  const struct {
    QPushButton* botao;
    int linhas;
  } passos[] = {{f->CommandXPFree25, 60}, {f->Command3, 80}, {f->Command3, 100}, {f->Command4, 60}, {f->CommandXPFree25, 60}};
  for (const auto& p : passos) {
    p.botao->click();
    EXPECT_EQ(grade()->rowCount(), p.linhas) << p.botao->objectName().toStdString();
  }
  // The newest first, the panel in front and the consult panel hidden.
  EXPECT_EQ(celula(0, 0), QStringLiteral("000130"));
  EXPECT_TRUE(f->vbActiveContainer5->isVisible());
  EXPECT_FALSE(f->pannfse->isVisible());
  EXPECT_EQ(f->vbActiveContainer5->pos(), QPoint(0, ui::twips(2400)));
  // Note 130 is dated 1 January 2024 plus 130 days, which is 10 May because 2024 is a leap year.
  EXPECT_EQ(celula(0, 2), QStringLiteral("10/05/2024 09:00:00"));
  EXPECT_EQ(celula(0, 3), QStringLiteral("10,00"));
  EXPECT_EQ(celula(0, 5), QStringLiteral("Sim"));
  EXPECT_EQ(celula(0, 6), QStringLiteral("Não"));

  // The count is a 16-bit number: it stops at the largest one.
  f->linhasdalista = 32760;
  // 32760 + 20 would be 32780, past what 16 bits with a sign can hold, so the count stays at 32767
  // and does not wrap to a negative one. The grid then shows the 130 rows there are.
  f->Command3->click();
  EXPECT_EQ(f->linhasdalista, 32767);
  EXPECT_EQ(grade()->rowCount(), 130);
}

TEST_F(Busca, EachTypeListsItsOwnTableAndStatusOfTheCompanyInHand) {
  // With two companies in use the CNPJ has to separate the rows as well as the table and the
  // status.
  common::empresa().numeroempresas = 2;
  salva("NOTAS", QStringLiteral("000001"), false, 1);
  salva("NOTAS", QStringLiteral("000003"), true, 2);
  salva("NOTAS1", QStringLiteral("000002"), false, 3);
  salva("NOTAS1", QStringLiteral("000004"), true, 4, QStringLiteral("00012"), QStringLiteral("11.111.111/0001-11"),
        QStringLiteral("904"));
  salva("NFCE", QStringLiteral("000005"), true, 5);
  // One row of the other company in each table, with status true and a later date than the rest.
  // If the company were not filtered, types 3, 4 and 5 would list two rows, this one first.
  for (const char* tabela : {"NOTAS", "NOTAS1", "NFCE"})
    salva(tabela, QStringLiteral("000009"), true, 9, QStringLiteral("00012"), Outra);
  // Types 1 and 3 share NOTAS and types 2 and 4 share NOTAS1, told apart by status false or true;
  // type 5 reads NFCE. Type 4 also changes its columns: the first is headed as the Rps number, and
  // the second shows the city's number, 904, in place of the client's code.
  const struct {
    int modo;
    const char* numero;
    const char* titulo0;
    const char* segunda;  // the second column
    bool protocolo;       // "Pegar Protocolo" shown
  } casos[] = {{1, "000001", "Numero da Nota", "00012", false},
               {2, "000002", "Numero da Nota", "00012", false},
               {3, "000003", "Numero da Nota", "00012", true},
               {4, "000004", "Numero Rps", "904", false},
               {5, "000005", "Numero da Nota", "00012", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    reabre(c.modo);
    f->CommandXPFree25->click();
    // An assertion and not an expectation, because the lines below read row 0.
    ASSERT_EQ(grade()->rowCount(), 1);
    EXPECT_EQ(celula(0, 0), QString::fromLatin1(c.numero));
    EXPECT_EQ(celula(0, 1), QString::fromLatin1(c.segunda));
    EXPECT_EQ(titulo(0), QString::fromLatin1(c.titulo0));
    EXPECT_EQ(f->Command7->isVisible(), c.protocolo);
  }
}

TEST_F(Busca, AnEmptyListOpensNoPanelAndWarnsOnlyAboutAClient) {
  f->CommandXPFree25->click();
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_FALSE(f->vbActiveContainer5->isVisible());

  {
    // The blocker keeps the box's own handlers from running on setText, so what follows comes from
    // the search button alone.
    const QSignalBlocker b(f->t[2]);
    f->t[2]->setText(QStringLiteral("00012"));
  }
  // The box is scripted before the click, because it opens and is answered while the click is
  // still running.
  h.dialogs().expectMessage(QStringLiteral("Não encontrei notas para este cliente!!"));
  f->CommandXPFree25->click();
  EXPECT_FALSE(f->vbActiveContainer5->isVisible());
}

TEST_F(Busca, EditarLetsACellBeTypedIntoButChangesNoSavedNote) {
  salva("NOTAS", QStringLiteral("000007"), true, 7);
  f->CommandXPFree25->click();
  f->Check6->setChecked(true);
  EXPECT_FALSE(f->DataGrid1->isReadOnly());
  const QModelIndex cliente = grade()->index(0, 1);
  EXPECT_TRUE(grade()->flags(cliente) & Qt::ItemIsEditable);
  // Writes through the model as a cell's editor would. The proof is in the next two checks: the
  // table keeps 00012, and the cell shows it again in place of 99999.
  grade()->setData(cliente, QStringLiteral("99999"), Qt::EditRole);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM NOTAS")).toString(), QStringLiteral("00012"));
  EXPECT_EQ(celula(0, 1), QStringLiteral("00012"));
  f->Check6->setChecked(false);
  EXPECT_TRUE(f->DataGrid1->isReadOnly());
}

// --- The look-up and the hand-over ----------------------------------------------------

TEST_F(Busca, OkSeeksTheNumberPaddedOrTheMunicipalitysNumberPlain) {
  salva("NOTAS", QStringLiteral("000012"), true, 1);
  // "abc" has no digits and is sought as 000000, so this row makes that case find a note; without
  // it the case could not be told from a failed search.
  salva("NOTAS", QStringLiteral("000000"), true, 2);
  // The two service notes cross their numbers: 000012 has the city's number "12", and 000013 has
  // "000012". A search by the city's number that padded "12" to six digits would find 000013, the
  // wrong note.
  salva("NOTAS1", QStringLiteral("000012"), true, 3, QStringLiteral("00012"), QStringLiteral("11.111.111/0001-11"),
        QStringLiteral("12"));
  salva("NOTAS1", QStringLiteral("000013"), true, 4, QStringLiteral("00013"), QStringLiteral("11.111.111/0001-11"),
        QStringLiteral("000012"));
  const struct {
    int modo;
    bool pornfse;
    const char* digitado;
    const char* buscado;
    const char* primeira;  // the first column of the row found
  } casos[] = {{3, false, "12", "000012", "000012"},
               {3, false, "abc", "000000", "000000"},
               {4, false, "12", "000012", "000012"},
               {4, true, "0012", "12", "000012"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    reabre(c.modo);
    f->CommandXPFree25->click();
    // Option 0 seeks by the note's own number and option 1 by the city's number.
    f->Option8[c.pornfse ? 1 : 0]->setChecked(true);
    f->Text11->setText(QString::fromLatin1(c.digitado));
    f->Command5->click();
    EXPECT_EQ(f->Text11->text(), QString::fromLatin1(c.buscado));
    ASSERT_EQ(grade()->rowCount(), 1);
    EXPECT_EQ(celula(0, 0), QString::fromLatin1(c.primeira));
  }
  // Nothing of that number: an empty grid.
  f->Text11->setText(QStringLiteral("77"));
  // The form is still the last case's, type 4 seeking by the city's number, and no row has 77. No
  // box is scripted, so the search has to end quietly.
  f->Command5->click();
  EXPECT_EQ(grade()->rowCount(), 0);
}

TEST_F(Busca, ADoubleClickHandsTheRowsNumberToTheConsultPanel) {
  reabre(4);
  salva("NOTAS1", QStringLiteral("000004"), true, 4, QStringLiteral("00012"), QStringLiteral("11.111.111/0001-11"),
        QStringLiteral("904"));
  f->CommandXPFree25->click();
  // The handler takes the grid's current row, so the row is set before it is called.
  f->DataGrid1->setRow(0);
  f->DataGrid1_DblClick();
  // The first column goes over, the note's own number 000004, and not the 904 shown beside it.
  EXPECT_EQ(f->Text5->text(), QStringLiteral("000004"));
  EXPECT_FALSE(f->vbActiveContainer5->isVisible());
  EXPECT_TRUE(f->pannfse->isVisible());
}

// --- The consult panel ----------------------------------------------------------------

TEST_F(Busca, ConsultarNormalisesTheNumberAndReloadsThatNote) {
  // Consulting loads the whole note into the form, so here the client is a complete one and a rate
  // for SP is set, which the plain list tests do without.
  clientecompleto(QStringLiteral("00012"));
  aliquota(QStringLiteral("SP"), 18.0);
  salva("NOTAS", QStringLiteral("000123"), true, 1);
  salva("NOTAS1", QStringLiteral("000123"), true, 2, QStringLiteral("00012"), QStringLiteral("11.111.111/0001-11"),
        QStringLiteral("123"));
  // The number is padded to six digits, or stripped of its leading zeros when it is the city's:
  // "123" becomes "000123", and "00123" becomes "123". "abc" becomes "000000", which no row has
  // here; the record set is then empty, yet the panel closes all the same.
  const struct {
    int modo;
    bool pornfse;
    const char* digitado;
    const char* buscado;
    bool achada;
  } casos[] = {{3, false, "123", "000123", true},
               {4, false, "123", "000123", true},
               {4, true, "00123", "123", true},
               {3, false, "abc", "000000", false}};
  // The reference is taken once, as the set is shared by name: each consult fills this same
  // object, and the count read after a click is that click's.
  const db::RecordSet& rsnotas = db::sharedRecordSet(QStringLiteral("rsnotas"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    reabre(c.modo);
    f->constnfe->trigger();
    EXPECT_TRUE(f->pannfse->isVisible());
    EXPECT_EQ(f->Option8[0]->isVisible(), c.modo == 4);
    // 32767 is the default limit of a Qt line edit, so type 4 has no limit of its own, while the
    // other types take the six digits of a note's number.
    EXPECT_EQ(f->Text5->maxLength(), c.modo == 4 ? 32767 : 6);
    EXPECT_EQ(h.focusedName(), QStringLiteral("Text5"));
    f->Option8[c.pornfse ? 1 : 0]->setChecked(true);
    f->Text5->setText(QString::fromLatin1(c.digitado));
    f->CommandXPFree11->click();
    EXPECT_EQ(f->Text5->text(), QString::fromLatin1(c.buscado));
    EXPECT_EQ(rsnotas.count(), c.achada ? 1 : 0);
    EXPECT_FALSE(f->pannfse->isVisible());
  }
}

TEST_F(Busca, EnterInTheConsultBoxConsultsAndAnOptionGivesItTheFocus) {
  clientecompleto(QStringLiteral("00012"));
  aliquota(QStringLiteral("SP"), 18.0);
  salva("NOTAS", QStringLiteral("000123"), true, 1);
  f->constnfe->trigger();
  // The focus is moved away first. Opening the panel already puts it in Text5, so without this
  // step the check below would pass even if the option did nothing.
  f->CommandXPFree25->setFocus();
  f->Option8_Click(1);
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text5"));
  h.type(QStringLiteral("Text5"), QStringLiteral("123"));
  h.pressEnter();
  EXPECT_EQ(f->Text5->text(), QStringLiteral("000123"));
  EXPECT_EQ(db::sharedRecordSet(QStringLiteral("rsnotas")).count(), 1);
  EXPECT_FALSE(f->pannfse->isVisible());
}

TEST_F(Busca, ConsultarClientesPutsThePickedClientInTheQuoteAndClientBoxes) {
  clientecompleto(QStringLiteral("00050"));
  aliquota(QStringLiteral("SP"), 18.0);
  // The choice travels through the shared codigorapida: it is written while the modal form is
  // open, and the note form reads it once the modal has closed.
  h.dialogs().expectModal(QStringLiteral("rapida")).then([](ui::FormBase&) {
    common::shared().codigorapida = QStringLiteral("00050");
  });
  f->conscli->trigger();
  EXPECT_EQ(f->texto(0), QStringLiteral("00050"));
  EXPECT_EQ(f->texto(2), QStringLiteral("00050"));
  // The quote field's exit loaded the client.
  EXPECT_EQ(f->l[5]->text(), QStringLiteral("CLIENTE 00050"));
}

// --- The service-invoice buttons -------------------------------------------------------

class Servico : public Busca {
 protected:
  const QString Numero = QStringLiteral("000050");
  void SetUp() override {
    Busca::SetUp();
    // The type is set before anything is written, since it opens another form and the values would
    // be left on the former one.
    reabre(4);
    f->escreve(11, Numero);
    // Opening the form and writing its fields may already have recorded actions, and the tests
    // compare this list as a whole.
    iniciadas.clear();
    // A saved service note with its NFS-e, cancelled by the city directly.
    salva("NOTAS1", Numero, true, 1, QStringLiteral("00012"), QStringLiteral("11.111.111/0001-11"), QStringLiteral("123"));
    // The city's number shown on the form, the same 123 as in the row saved above.
    f->Label14[35]->setText(QStringLiteral("123"));
    // The chooser's answer is put under sempre and serves every cancellation of the test, while
    // the answer to CancelarNota is scripted case by case.
    testnfe::RespostaComponente escolhido;
    escolhido.status = nfe::CertificadoEscolhido;
    escolhido.nome = QStringLiteral("empresa.pfx");
    certificados.sempre.insert(QStringLiteral("EscolheCertificado2G"), escolhido);
    f->componentenfe = certificados.fabrica();
    f->componentenfse = cidade.fabrica();
    // Cancelling needs the right to alter; the end of the cancellation test takes it away again.
    security::direitos().podealterar = true;
  }
  testnfe::Roteiro certificados;
  testnfse::Roteiro cidade;
  // An unpaid receivable of the note's instalment.
  void conta(int parcela) {
    // The code is built by the program's own function from the note's number, the instalment and
    // type 4, so the row is one that the form's deletion can find.
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO CLIENTE], PAGO) VALUES (?, '00012', FALSE)"),
                  {fiscal::codigoconta(Numero, parcela, 4)});
  }
  // Counts the whole table, so a test that uses it must empty the table first.
  qint64 contas() { return bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")).toLongLong(); }
};

TEST_F(Servico, TheCancellationDropsTheReceivablesOnlyOnceTheCityGaveItsDate) {
  const QStringList dez{"30", "60", "90", "120", "150", "180", "210", "240", "270", "300"};
  // The first box counts from zero and the others only above it. So "0", "0" makes one instalment,
  // the ten days make ten, and "-1" makes none, in which case apagaconta does not run and the
  // receivable stays. A refusal leaves the receivable too, though its instalment counts.
  const struct {
    const char* nome;
    QStringList dias;  // the day boxes t(12), t(7), t(9)... in order; missing ones empty
    bool aceita;       // the city writes its date into t(84)
    QStringList chamadas;
    qint64 restam;
  } casos[] = {
      {"refused", {"30"}, false, {"cancelanfse", "escolhecertificado"}, 1},
      {"one, first box 0", {"0", "0"}, true, {"cancelanfse", "escolhecertificado", "apagaconta 1"}, 0},
      {"ten", dez, true, {"cancelanfse", "escolhecertificado", "apagaconta 10"}, 0},
      {"none", {"-1"}, true, {"cancelanfse", "escolhecertificado"}, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    conta(1);
    // An accepted case leaves the city's date here. It has to go before the next case, since that
    // date is what tells a cancellation from a refusal.
    f->escreve(84, QString());
    // The boxes beyond the case's list are emptied too. Otherwise "none", which follows "ten",
    // would still find nine of its days.
    for (size_t k = 0; k < fiscal::pedidos::diasparcela.size(); ++k)
      f->escreve(fiscal::pedidos::diasparcela[k], int(k) < c.dias.size() ? c.dias[int(k)] : QString());
    f->Combo6->setCurrentIndex(1);
    testnfse::RespostaServico resposta;
    // Only the accepted answer carries a date; the refused one leaves datahora empty, and t(84)
    // with it.
    resposta.statustexto = c.aceita ? QStringLiteral("5000 - cancelada") : QStringLiteral("5001 - recusada");
    if (c.aceita) resposta.datahora = QStringLiteral("2024-03-15T10:00:00");
    cidade.responde(QStringLiteral("CancelarNota"), resposta);
    if (c.aceita)
      h.dialogs().expectMessage(
          QStringLiteral("Nota fiscal cancelada com sucesso clique em consultar RPS para pegar o XML de Cancelmento!!"));
    else
      h.dialogs().expectQuestion(QStringLiteral("Erro no Recebimento do Lote de Cancelamento Um Arquivo de Log Foi Criado"));
    // Enabled by hand, so that each case can press the button whatever the one before left.
    f->CAncelarnf->setEnabled(true);
    iniciadas.clear();
    f->CAncelarnf->click();
    EXPECT_EQ(f->Text1->text(), QStringLiteral("Serviço não prestado"));
    // "Sim" stays ticked only once the city cancelled.
    EXPECT_EQ(f->op[4]->isChecked(), c.aceita);
    EXPECT_EQ(iniciadas, c.chamadas);
    EXPECT_EQ(contas(), c.restam);
    EXPECT_EQ(f->texto(84), c.aceita ? QStringLiteral("15/03/2024 10:00:00") : QString());
  }

  // Cancelling changes the saved note: without the right nothing moves.
  security::direitos().podealterar = false;
  f->escreve(84, QString());
  // Moves the choice off "Sim", which the last accepted case left ticked, so the check below shows
  // that the refused attempt did not tick it again.
  f->op[5]->setChecked(true);
  f->CAncelarnf->setEnabled(true);
  iniciadas.clear();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->CAncelarnf->click();
  EXPECT_TRUE(iniciadas.isEmpty());
  EXPECT_FALSE(f->op[4]->isChecked());
  // One request for each of the four cases above and none for this click.
  EXPECT_EQ(cidade.membros().count(QStringLiteral("CancelarNota")), 4);
}

TEST_F(Servico, ConsultarRpsAsksTheCityAndEnviarRpsRunsTheOkRoad) {
  // Without a protocol the consult stops at its message.
  h.dialogs().expectMessage(QStringLiteral("Esta nota ainda Não tem protocolo impossivel continuar!"));
  f->CommandXPFree18->click();
  // Nothing but the consult itself was started: it stopped before asking for a certificate.
  EXPECT_EQ(iniciadas, QStringList{"consultaloterps"});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The road's first check, the right to save, is enough to show it ran.
  f->setCursor(Qt::WaitCursor);
  // The wait cursor set above must be gone at the end, so this also checks that the road restores
  // the arrow when it stops early.
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree10->click();
  EXPECT_EQ(f->Text3->width(), ui::twips(2655));
  EXPECT_EQ(f->passosemissao.value(0), 1);
  EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace testpedidos
