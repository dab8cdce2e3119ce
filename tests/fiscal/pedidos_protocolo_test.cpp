// The note form's events on a sent NF-e: the cancellation and its status
// query, the authority's answer for a signed note from the list and from
// the form, the protocol of a cancelled note and the number invalidation,
// each against the scripted component with every box expected.

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "fiscal/fiscal_state.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_receivables_record.h"
#include "pedidos_fixture.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/product_record.h"
#include "security/rights.h"
#include "support/final_rows.h"
#include "support/refused_writes.h"
#include "transmissor_roteiro.h"

namespace {

using testnfe::RespostaComponente;
using ui::ScriptedDialogs;

// The parts agree with the other values used here: state 35, year and month 2403, CNPJ
// 11111111000111, model 55, series 001 and number 000000042, which is Numero without its padding.
// Changing one of them means changing the key, the file names built from it and the fields
// expected in the calls.
const QString Chave = QStringLiteral("35240311111111000111550010000000421000000421");
const QString Numero = QStringLiteral("000042");
const QString Pedido = QStringLiteral("00042-0001");
// Nineteen characters long, so that left(14) and left(15) give reasons just under and exactly at
// the minimum of fifteen. A shorter text would break both limits at once.
const QString Justificativa = QStringLiteral("NOTA EMITIDA ERRADA");

// Opens the form on an NF-e whose number, key and protocol are already in its boxes, with the
// scripted component behind it. The row in NOTAS is not part of the setup: a test that needs one
// calls salva(), and one that needs the signed file calls assinado().
class Protocolo : public testpedidos::Nota {
 protected:
  // Holds the answers in two ways: sempre serves a member at any time, while responde() adds one
  // answer to that member's queue in fila. Calls made are logged in chamadas with their inputs,
  // which is where the tests read what was sent.
  testnfe::Roteiro roteiro;
  // Where the signed file is put and the processed replies are looked for. Its last part carries
  // the client code 00042 that salva() writes on the note.
  QString pastacliente;

  // The base opens the form first, then tables, folders and rights are put in place, and prepara()
  // comes last because it writes on that form and hooks the component to it.
  void SetUp() override {
    Nota::SetUp();
    testsupport::installProgramTables({{"ORCAMENTOS", "ORCAMENTOS ENVIADOS"}, {"mestre1", "estados"}});
    // Deleting first keeps a single row for SP whether or not the installed table brought one. The
    // code 35 is what the invalidation is later expected to send as cUF.
    bnc().execute(QStringLiteral("DELETE FROM estados WHERE uf = ?"), {QStringLiteral("SP")});
    bnc().execute(QStringLiteral("INSERT INTO estados (numero, uf) VALUES (?, ?)"), {35, QStringLiteral("SP")});
    fiscal::EstadoFiscal& ef = fiscal::estadofiscal();
    // The three folders live under the harness's data folder, so the files written here stay with
    // the test's own data.
    ef.pastanfe = QDir(h.dataFolder()).filePath(QStringLiteral("nfe"));
    ef.pastacertificado = QDir(h.dataFolder()).filePath(QStringLiteral("certificado"));
    ef.pastainutiliza = QDir(h.dataFolder()).filePath(QStringLiteral("inutiliza"));
    ef.serienfse = 1;
    ef.ambiente = 2;
    pastacliente = QDir(ef.pastanfe).filePath(QStringLiteral("cliente-00042"));
    QDir().mkpath(pastacliente);
    security::direitos().podegravar = true;
    // This flag is program-wide. Starting it at false makes the certificate choice part of the
    // test, as the member list in the key and protocol test shows.
    core::startup().certificadoescolhido = false;
    prepara(3);
  }

  // Brings the form to a known state for a kind of note. SetUp calls it once, and the invalidation
  // tests call it again for each case, so it has to work on a form that is already open.
  void prepara(int tipo) {
    // Reopens only when the kind differs, and does so before anything else, so that the component
    // and the box values below land on the form the case will use.
    if (s.tiponota != tipo) {
      f->close();
      abre(tipo);
    }
    RespostaComponente escolhido;
    escolhido.status = nfe::CertificadoEscolhido;
    escolhido.nome = QStringLiteral("empresa.pfx");
    // A standing answer, not a queued one: the certificate may be asked for at whatever point the
    // code under test needs it, without each test having to script it.
    roteiro.sempre.insert(QStringLiteral("EscolheCertificado2G"), escolhido);
    f->componentenfe = roteiro.fabrica();
    security::direitos().podegravar = true;
    h.dialogs().setStrict(true);
    f->escreve(0, Pedido);
    f->escreve(11, Numero);
    f->escreve(44, Chave);
    // Protocol and date share one box, parted by a blank. The cancellation is expected to send
    // just the part before the blank, 135240000012345.
    f->escreve(46, QStringLiteral("135240000012345 15/03/2024 10:00:00"));
  }

  // Checks the boxes for every test of the class, before the base takes the harness down. An
  // expected box that never came up or an unexpected one fails the test here, even if its own body
  // does not look.
  void TearDown() override {
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(h.dialogs().failures().isEmpty()) << qPrintable(h.dialogs().failures().join(u'\n'));
    Nota::TearDown();
  }

  // The note's saved header, as the emission left it.
  void salva(const QVariantMap& mais = {}) {
    QVariantMap c{{QStringLiteral("NUMERO DA NOTA"), Numero},
                  {QStringLiteral("status"), true},
                  {QStringLiteral("cnpj"), common::empresa().cnpjempresa},
                  {QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("00042")},
                  {QStringLiteral("CHAVEACESSO"), Chave},
                  {QStringLiteral("DATA EMISSAO"), QDateTime(QDate(2024, 3, 1), QTime(9, 0))},
                  {QStringLiteral("CANCELADA"), false}};
    // Entries of mais replace the defaults of the same name and add the rest. The map compares
    // names by exact case, so an override must be spelled as above: a different case would make a
    // second entry instead of replacing the first.
    for (auto it = mais.begin(); it != mais.end(); ++it) c[it.key()] = it.value();
    insere(bnc(), QStringLiteral("NOTAS"), c);
  }
  // Reads one column of the saved note afresh from the database, so that what is checked is what
  // was written and not what the form shows. With no matching row it returns a default Value
  // instead of failing.
  db::Value coluna(const char* nome, const QString& numero = Numero) {
    const db::RecordSet r =
        bnc().query(QStringLiteral("SELECT * FROM NOTAS WHERE [NUMERO DA NOTA] = ? AND status = ?"), {numero, true});
    return r.eof() ? db::Value() : r[nome];
  }
  // An empty folder stands for the client's folder, which is where nearly all the files checked
  // here belong.
  QString arquivo(const QString& nome, const QString& pasta = {}) const {
    return QDir(pasta.isEmpty() ? pastacliente : pasta).filePath(nome);
  }
  // A file that cannot be opened and an empty one both read as an empty string. Where the
  // difference matters the tests ask QFile::exists instead.
  static QString le(const QString& caminho) {
    QFile a(caminho);
    return a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString();
  }
  // ASSERT_TRUE leaves this helper only: the test that called it goes on, already marked as
  // failed, without the file. Truncate drops whatever an earlier case left there.
  static void escreve(const QString& caminho, const QString& texto) {
    QFile a(caminho);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
    a.write(texto.toUtf8());
  }
  // The key followed by -nfe_assinado.XML, in the same folder where the -procNFe.XML of the same
  // key is later looked for.
  void assinado() { escreve(arquivo(Chave + QStringLiteral("-nfe_assinado.XML")), QStringLiteral("<NFe>assinada</NFe>")); }
  // The signed note asked about from the list (its first row) or from the
  // form's menu.
  void pega(bool dalista) {
    // The form's entry works on the note in the boxes. The list has to be opened first, then row 0
    // chosen, then the button pressed, so the tests keep one note in NOTAS to be sure which one
    // row 0 is.
    if (!dalista) return f->nduloo_Click();
    f->CommandXPFree25_Click();
    f->DataGrid1->setRow(0);
    f->Command7_Click();
  }
  // Picks the receivable removals out of the commands the program started, for example "apagaconta
  // 000042 3". An empty list means that none was asked for.
  QStringList contas() const {
    QStringList r;
    for (const QString& c : iniciadas)
      if (c.startsWith(QLatin1String("apagaconta"))) r << c;
    return r;
  }
};

RespostaComponente resposta(int status, const QString& resultado = {}, const QString& mensagem = {}) {
  // The same text goes to resultado and retorno. Where a test needs another retorno, it changes
  // the queued answer afterwards, as the cancellation tests do.
  RespostaComponente r;
  r.status = status;
  r.resultado = resultado;
  r.retorno = resultado;
  r.mensagem = mensagem;
  return r;
}

// --- The cancellation ------------------------------------------------------------------

TEST_F(Protocolo, CancellationSendsOnlyAReasonOfFifteenAndRecordsEachAnswer) {
  // The registered event as the authority returns it. The note must end up with "135160000099999
  // 15/03/2016 14:05:33": the protocol, a blank, and the date turned round with its offset
  // dropped.
  const QString evento = QStringLiteral(
      "<retEnvEvento versao=\"1.00\"><retEvento><infEvento><cStat>135</cStat><dhRegEvento>2016-03-15T14:05:33-03:00"
      "</dhRegEvento><nProt>135160000099999</nProt></infEvento></retEvento></retEnvEvento>");
  struct Caso {
    const char* nome;
    QString motivo;
    int status;  // -1: nothing sent
    QString caixa;
    bool pergunta;  // the box is a plain one (msgBox), not a notice
    bool aceito;
  };
  const QString sucesso = QStringLiteral("Cancelamento Efetuado com Sucesso.");
  const QString erro = QStringLiteral("Erro ao Cancelar esta NFE \rRejeicao: Prazo");
  // The scripted message is the same in every case that sends. 135 leaves it out of the box and
  // 155 adds it after a \r, while a refusal and a failure of the layer share one text, shown as a
  // plain box.
  const std::vector<Caso> casos{
      {"14 characters", Justificativa.left(14), -1,
       QStringLiteral("Necessário informar a justificativa com no mínimo 15 caracteres"), false, false},
      {"135", Justificativa.left(15), 135, sucesso, false, true},
      {"155 adds the message", Justificativa, 155, sucesso + QStringLiteral("\rRejeicao: Prazo"), false, true},
      {"refused", Justificativa, 501, erro, true, false},
      {"the layer failed", Justificativa, nfe::ConexaoFalhou, erro, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    salva();
    const QString can = arquivo(Chave + QStringLiteral("-procNFe-can.XML"));
    // The old file serves two ends. It is longer than the reply, so a write that did not truncate
    // would leave a tail behind, and in the cases not accepted it shows whether the file was
    // touched at all.
    escreve(can, QStringLiteral("an older cancellation, longer than the reply that replaces it ").repeated(20));
    f->escreve(63, QString());
    // The log runs on across cases, so it is emptied here: otherwise the call of one case would
    // count as sent in the next.
    roteiro.chamadas.clear();
    if (c.status >= 0)
      roteiro.responde(QStringLiteral("CancelaEventoNFe2G"), resposta(c.status, {}, QStringLiteral("Rejeicao: Prazo")));
    // The event goes in after queueing because resposta() would have filled both fields with one
    // text. It says 135 even in the refused cases, so acceptance has to come from the component's
    // status and not from the XML.
    if (c.status >= 0) roteiro.fila[QStringLiteral("CancelaEventoNFe2G")].last().retorno = evento;
    if (c.pergunta)
      h.dialogs().expectQuestion(c.caixa);
    else
      h.dialogs().expectMessage(c.caixa);
    f->Text1->setText(c.motivo);
    // The box was queued above because the call shows it while running. The return value must tell
    // acceptance alone: 135 and 155 give true, everything else false.
    EXPECT_EQ(f->cancelanfe(), c.aceito);
    const QString esperado = c.aceito ? QStringLiteral("135160000099999 15/03/2016 14:05:33") : QString();
    EXPECT_EQ(f->texto(63), esperado);
    EXPECT_EQ(coluna("cancelamento").text(), esperado);
    // An accepted cancellation replaces the older file with the event. In the other cases the file
    // must not begin with the event, as the reply is not to be stored.
    EXPECT_EQ(le(can).startsWith(QLatin1String("<retEnvEvento")), c.aceito);
    EXPECT_EQ(le(can), c.aceito ? evento + QStringLiteral("\r\n") : le(can));
    EXPECT_EQ(roteiro.membros().contains(QStringLiteral("CancelaEventoNFe2G")), c.status >= 0);
    if (c.status >= 0) {
      // Read only when something was sent, since last() on an empty list is not allowed. The
      // reason must go out as typed, and the event's layout version is 1.00, unlike the 4.00 of
      // the queries.
      const QHash<QString, QString> e = roteiro.chamadas.last().entradas;
      EXPECT_EQ(e.value(QStringLiteral("chave")), Chave);
      EXPECT_EQ(e.value(QStringLiteral("protocolo")), QStringLiteral("135240000012345"));
      EXPECT_EQ(e.value(QStringLiteral("justificativa")), c.motivo);
      EXPECT_EQ(e.value(QStringLiteral("versao")), QStringLiteral("1.00"));
      EXPECT_EQ(e.value(QStringLiteral("certificado")), QStringLiteral("empresa.pfx"));
    }
  }
}

// The authority has accepted the cancellation but the write to NOTAS is refused. The user sees the
// success first and the error after it, and the result is false, so a caller cannot take the note
// as cancelled in the database.
TEST_F(Protocolo, ACancellationThatCannotBeRecordedIsToldWithItsStepAndAnswersFalse) {
  salva();
  roteiro.responde(QStringLiteral("CancelaEventoNFe2G"), resposta(135, {}, {}));
  roteiro.fila[QStringLiteral("CancelaEventoNFe2G")].last().retorno = QStringLiteral(
      "<retEnvEvento><retEvento><infEvento><cStat>135</cStat><dhRegEvento>2016-03-15T14:05:33-03:00</dhRegEvento>"
      "<nProt>135160000099999</nProt></infEvento></retEvento></retEnvEvento>");
  // Placed after salva(), which still has to write its row to the same table.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("NOTAS"));
  h.dialogs().expectMessage(QStringLiteral("Cancelamento Efetuado com Sucesso."));
  // Matched by part of the text, because the number and the description that follow vary. The part
  // with the step and the table is checked separately on the last box shown.
  h.dialogs().expectQuestion(QStringLiteral("Erro: cancelanfe: -"), ui::ScriptedDialogs::Contains);
  f->Text1->setText(Justificativa);
  EXPECT_FALSE(f->cancelanfe());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(
      h.dialogs().shown().last().text.contains(QStringLiteral(" na linha 30 - O banco de dados recusou a gravação de NOTAS")))
      << h.dialogs().shown().last().text.toStdString();
  EXPECT_FALSE(f->vbact->isVisible());  // the steps after the failed one ran
}

// The key is checked through cancelanfe and the protocol through cancelanfeX. Each refusal names
// what is missing, and the other box is filled at that moment so that only one cause is possible.
TEST_F(Protocolo, CancellationNeedsTheKeyAndTheProtocol) {
  f->Text1->setText(Justificativa);
  f->escreve(44, QString());
  h.dialogs().expectMessage(QStringLiteral("Necessário informar a chave de acesso da NF-e para cancelamento da NF-e."));
  EXPECT_FALSE(f->cancelanfe());
  f->escreve(44, Chave);
  f->escreve(46, QString());
  h.dialogs().expectMessage(
      QStringLiteral("Necessário informar o número do protocolo da autorização de uso da NF-e para cancelamento da NF-e."));
  EXPECT_FALSE(f->cancelanfeX());
  // Across both refused calls the component was used once, to choose the certificate. Neither the
  // event nor the status query went out.
  EXPECT_EQ(roteiro.membros(), QStringList{QStringLiteral("EscolheCertificado2G")});
}

TEST_F(Protocolo, TheStatusQueryIsTrueOnlyForACancelledNote) {
  // 100 is an authorised note, 101 a cancelled one and the last a time-out of the layer. Only 101
  // may answer true: a time-out says nothing about the note and must not be read as a
  // cancellation.
  for (const auto& [status, cancelada] :
       {std::pair{100, false}, std::pair{101, true}, std::pair{int(nfe::TempoEsgotado), false}}) {
    SCOPED_TRACE(status);
    const QString reply = QStringLiteral("<retConsSitNFe><cStat>%1</cStat></retConsSitNFe>").arg(status);
    roteiro.responde(QStringLiteral("ConsultaSituacaoNFe2G"), resposta(status, reply));
    EXPECT_EQ(f->cancelanfeX(), cancelada);
    // The reply is kept both in the shared text and in the form's box whatever the status, the
    // time-out included, so that it can be read after a failure.
    EXPECT_EQ(s.textoaux, reply);
    EXPECT_EQ(f->Text3->toPlainText(), reply);
    EXPECT_EQ(roteiro.chamadas.last().entradas.value(QStringLiteral("versao")), QStringLiteral("4.00"));
    EXPECT_EQ(roteiro.chamadas.last().entradas.value(QStringLiteral("chave")), Chave);
  }
}

// --- The authority's answer for a signed note ---------------------------------------------

QString respostasefaz(int status, const QString& mais = {}) {
  // The two blanks at each end are deliberate. They make a reply stored trimmed differ from one
  // stored as it came, which the status table below depends on.
  return QStringLiteral(
             "  <nfeProc versao=\"4.00\"><protNFe><infProt><cStat>%1</cStat>"
             "<dhRecbto>2015-12-21T10:20:30-02:00</dhRecbto><nProt>135150000012345</nProt></infProt>"
             "</protNFe>%2</nfeProc>  ")
      .arg(status)
      .arg(mais);
}

TEST_F(Protocolo, EachStatusOfTheSignedNoteQueryRecordsItsAnswerFromBothEntries) {
  // How the reply must reach the -procNFe.XML file: not at all, without its outer blanks, or
  // unchanged. In the last two a \r\n follows it.
  enum Salvo { Nada, Aparado, ComoVeio };
  struct Caso {
    int status;
    QString caixa;  // the status's own box
    bool pergunta;  // that box asks about the log (answered No)
    QString autorizacao;
    Salvo salvo;
    bool contas;
  };
  // Taken from dhRecbto, 2015-12-21T10:20:30-02:00. Here the offset stays on the recorded text,
  // unlike in the cancellation, where it is cut.
  const QString data = QStringLiteral("21/12/2015 10:20:30-02:00");
  // A denial puts its reason before the protocol, and the text begins with a blank. Both belong to
  // the expected value.
  const QString negada = QStringLiteral(" Denegada:Irregularidade fiscal do destinatário 135150000012345");
  const QString falhou = QStringLiteral("Deseja gravar o log de erro?");
  // 100 records the protocol and 101 and 302 a denial. 105, 106 and 108 store the reply but leave
  // the note alone, as the authority has not decided yet. Receivables go with the denials and with
  // 539, but not when the connection fails, since that is no answer about the note.
  const std::vector<Caso> casos{
      {100, {}, false, QStringLiteral("135150000012345 ") + data, Aparado, false},
      {101, falhou, true, negada + data, Aparado, true},
      {302, falhou, true, negada + data, Aparado, true},
      {105, QStringLiteral("105 - Lote em processamento"), false, {}, ComoVeio, false},
      {106, QStringLiteral("106 - Lote não localizado"), false, {}, ComoVeio, false},
      {108,
       QStringLiteral("108-Recepcao parada\r\rO Web Service está com problemas de recepção, adote o processo de "
                      "contingência se a emissão da NF-e for urgente."),
       false,
       {},
       ComoVeio,
       false},
      {nfe::ConexaoFalhou, falhou, true, {}, Nada, false},
      {539, falhou, true, {}, Nada, true},
  };
  const QString procnfe = arquivo(Chave + QStringLiteral("-procNFe.XML"));
  for (const bool dalista : {true, false}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(testing::Message() << (dalista ? "list " : "menu ") << c.status);
      // The form's entry needs a reply's protocol: the layer's failure is the missing-tag case below.
      if (!dalista && c.status == nfe::ConexaoFalhou) continue;
      testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
      salva();
      assinado();
      QFile::remove(procnfe);
      iniciadas.clear();
      // Emptied so that the last check of the round can tell whether this entry filled the box.
      // prepara() had put a protocol there.
      f->escreve(46, QString());
      const QString reply = c.status == nfe::ConexaoFalhou ? QString() : respostasefaz(c.status);
      RespostaComponente r = resposta(c.status, reply, QStringLiteral("Recepcao parada"));
      // The first six characters, "105 - ", are what the program adds, so mid(6) leaves "Lote em
      // processamento" as the component's message. For 108 the box joins with a bare hyphen and
      // the message set above is used.
      if (c.status == 105 || c.status == 106) r.mensagem = c.caixa.mid(6);
      roteiro.responde(QStringLiteral("ConsultaNFeAssinada2G"), r);
      // Boxes are queued in the order they must appear: the raw reply, then from the list also the
      // status, then the box of the status itself, and from the list a closing notice.
      h.dialogs().expectQuestion(reply);
      if (dalista)
        h.dialogs().expectQuestion(QString::number(c.status == nfe::ConexaoFalhou ? int(nfe::ConexaoFalhou) : c.status));
      if (c.pergunta)
        h.dialogs().expectQuestion(falhou, ScriptedDialogs::Contains).answer(ui::vbNo);
      else if (!c.caixa.isEmpty())
        h.dialogs().expectMessage(c.caixa);
      if (dalista) {
        h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
        f->CommandXPFree25_Click();
        f->DataGrid1->setRow(0);
        f->Command7_Click();
        // The list also leaves the reply on the clipboard, untrimmed. This is not checked for the
        // form's entry.
        EXPECT_EQ(h.shell().clipboardText(), reply);
      } else {
        f->nduloo_Click();
      }
      EXPECT_EQ(coluna("autorizacao").text(), c.autorizacao);
      // Only the denials mark the note as transmitted here. 100 records its authorisation without
      // setting this column.
      EXPECT_EQ(coluna("TRANSMITIDA").toBool(), c.status == 101 || c.status == 302);
      EXPECT_EQ(le(procnfe),
                c.salvo == Nada ? QString() : (c.salvo == Aparado ? reply.trimmed() : reply) + QStringLiteral("\r\n"));
      EXPECT_EQ(contas(), c.contas ? QStringList{QStringLiteral("apagaconta 000042 3")} : QStringList{});
      // The paths of the processed XML and of the PDF are checked for an authorised note. The PDF
      // name is the key followed by "-.PDF", with the hyphen kept.
      if (c.status == 100) {
        EXPECT_EQ(coluna("XMLPROC").text(), procnfe);
        EXPECT_EQ(coluna("ARQPDF").text(), arquivo(Chave + QStringLiteral("-.PDF")));
      }
      // The note on the form shows what its own entry recorded, and a denial from the list too.
      const bool mostra = c.status == 101 || c.status == 302 || (c.status == 100 && !dalista);
      EXPECT_EQ(f->texto(46).isEmpty(), !mostra);
    }
  }
}

// A note authorised already, queried again and answered with a rejection,
// keeps its authorisation and its receivables from either entry.
TEST_F(Protocolo, AnAuthorisedNoteKeepsItsReceivablesOnARejectionOfTheQuery) {
  const QString autorizacao = QStringLiteral("135150000012345 21/12/2015 10:20:30");
  for (const bool dalista : {true, false}) {
    SCOPED_TRACE(dalista ? "list" : "menu");
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    // The authorisation already on the row is what sets this apart from the 539 case above, where
    // the same rejection starts apagaconta because the column is empty.
    salva({{QStringLiteral("autorizacao"), autorizacao}, {QStringLiteral("PROTOCOLO"), QStringLiteral("1")}});
    assinado();
    iniciadas.clear();
    const QString reply = respostasefaz(539);
    roteiro.responde(QStringLiteral("ConsultaNFeAssinada2G"), resposta(539, reply));
    h.dialogs().expectQuestion(reply);
    if (dalista) h.dialogs().expectQuestion(QStringLiteral("539"));
    h.dialogs().expectQuestion(QStringLiteral("Deseja gravar o log de erro?"), ScriptedDialogs::Contains).answer(ui::vbNo);
    if (dalista) h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
    pega(dalista);
    // Checked inside the loop as well as in TearDown, so that a box missing from the list's run is
    // reported under its own trace and not mixed with the menu's.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(coluna("autorizacao").text(), autorizacao);
    EXPECT_EQ(contas(), QStringList{});
  }
}

TEST_F(Protocolo, TheListTakesNotesOfSixMonthsAtMostAndDropsTheChosenNotesReceivables) {
  struct Caso {
    QDateTime emissao;
    bool aceita;
  };
  // The limit is a calendar day, whatever the hour. Counted from 15/03/2024, the day the harness's
  // clock gives, 15/09/2023 is taken at midnight and at 10:00, and 14/09/2023 is refused at both.
  const std::vector<Caso> casos{
      {QDateTime(QDate(2023, 9, 15), QTime(0, 0)), true},
      {QDateTime(QDate(2023, 9, 15), QTime(10, 0)), true},
      {QDateTime(QDate(2023, 9, 14), QTime(0, 0)), false},
      {QDateTime(QDate(2023, 9, 14), QTime(10, 0)), false},
  };
  // The form shows another note: the chosen one's receivables go, its boxes stay.
  f->escreve(11, QStringLiteral("000099"));
  f->escreve(46, QString());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.emissao.toString().toStdString());
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    salva({{QStringLiteral("DATA EMISSAO"), c.emissao}});
    assinado();
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    // One receivable for the note in the list and one for the note on the form. If the removal
    // went by the form's number, 000099 would disappear instead of 000042.
    for (const QString& nota : {Numero, QStringLiteral("000099")})
      bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, PAGO, cnpj) VALUES (?, ?, ?)"),
                    {fiscal::codigoconta(nota, 1, 3), false, common::empresa().cnpjempresa});
    // A refused date must stop the run before the component is asked, so nothing is queued for it
    // and its one box is the notice about the six months.
    if (c.aceita) {
      const QString reply = respostasefaz(205);
      roteiro.responde(QStringLiteral("ConsultaNFeAssinada2G"), resposta(205, reply));
      h.dialogs().expectQuestion(reply);
      h.dialogs().expectQuestion(QStringLiteral("205"));
      h.dialogs().expectQuestion(QStringLiteral("Deseja gravar o log de erro?"), ScriptedDialogs::Contains).answer(ui::vbNo);
      h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
    } else {
      h.dialogs().expectMessage(QStringLiteral("Somente é possivel pegar Protocolos de notas com no maximo 6 meses!!"));
    }
    f->CommandXPFree25_Click();
    f->DataGrid1->setRow(0);
    f->Command7_Click();
    QStringList restantes;
    for (db::RecordSet r = bnc().query(QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] ORDER BY CODIGO")); !r.eof();
         r.moveNext())
      restantes << r["CODIGO"].text();
    // The receivable of 000099 must survive every case. That of 000042 survives only when the note
    // is refused, and goes in front because the query sorts by code.
    QStringList esperadas{fiscal::codigoconta(QStringLiteral("000099"), 1, 3)};
    if (!c.aceita) esperadas.prepend(fiscal::codigoconta(Numero, 1, 3));
    EXPECT_EQ(restantes, esperadas);
    EXPECT_TRUE(f->texto(46).isEmpty());
  }
}

TEST_F(Protocolo, ARetrievalStopsBeforeWritingOnAnEmptyReplyOrAMissingProtocolEnd) {
  salva();
  assinado();
  // The list's empty reply: no protocol, no paths; a rejection of status 0
  // whose log the user then declines to place.
  f->CommandXPFree25_Click();
  f->DataGrid1->setRow(0);
  // With no text given, resultado and retorno are empty, which is why the first box expected is an
  // empty one and the second shows just "0".
  roteiro.responde(QStringLiteral("ConsultaNFeAssinada2G"), resposta(0));
  h.dialogs().expectQuestion(QString());
  h.dialogs().expectQuestion(QStringLiteral("0"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja gravar o log de erro?"), ScriptedDialogs::Contains).answer(ui::vbYes);
  // The user agrees to write the log and then leaves the file dialog without a name. The run must
  // still reach its closing notice.
  h.dialogs().expectFile().answer(QString());
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->Command7_Click();
  EXPECT_FALSE(QFile::exists(arquivo(Chave + QStringLiteral("-procNFe.XML"))));

  // A protocol without its closing tag ends the run before anything is written.
  const QString quebrada = respostasefaz(100).replace(QStringLiteral("</nProt>"), QString());
  roteiro.responde(QStringLiteral("ConsultaNFeAssinada2G"), resposta(100, quebrada));
  h.dialogs().expectQuestion(quebrada);
  h.dialogs().expectQuestion(QStringLiteral("Erro: ao Pegar nota em Duplicidade -5 na linha 120 - a resposta da autoridade não "
                                            "traz o protocolo (nProt) da nota"));
  // The error comes right after the reply is shown. The row and the file are checked next because
  // half a protocol must not reach either of them.
  f->nduloo_Click();
  EXPECT_TRUE(coluna("autorizacao").text().isEmpty());
  EXPECT_FALSE(QFile::exists(arquivo(Chave + QStringLiteral("-procNFe.XML"))));
}

TEST_F(Protocolo, NothingIsRetrievedWithoutTheRightToSave) {
  salva();
  assinado();
  // Taken away after SetUp, since prepara() grants the right each time it runs.
  security::direitos().podegravar = false;
  // Both entries are called through member pointers so that they meet the same expectation: the
  // notice about the right, and no call to the component, not even to choose a certificate.
  for (const auto& entrada : {&fiscal::pedidos::nduloo_Click, &fiscal::pedidos::pegcan_Click}) {
    h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    (f->*entrada)();
  }
  EXPECT_TRUE(roteiro.chamadas.isEmpty());
}

// An NF-e the authority holds cancelled while this program never recorded
// it (its cancellation registered, the program stopped before writing it)
// is found out again by the query of the signed note, from the form or
// from the list: the answer's cancellation is recorded on the note, and
// what the note moved goes back once (its stock, its receivable and its
// commission), whether the status reads the note authorised (its
// protocol, beside the cancellation event) or cancelled. The note is then
// refused by both entries, and nothing moves again.
TEST_F(Protocolo, AQueryAnsweredWithTheNotesCancellationRecordsItAndTakesBackWhatTheNoteMoved) {
  testsupport::installProgramTables({{"mestre1", "MATERIAIS"}});
  // The product is flagged to be written off from stock, so that saving the note has a movement
  // which the cancellation can take back.
  testsupport::umproduto(QStringLiteral("20001"), QStringLiteral("EXTINTOR"), [](registers::FichaProduto& p) { p.baixar = true; });
  // One code links the two tables: it is CODIGO in the receivables and LANCAMENTO in the
  // commissions, so conta() can count either with the same value.
  const QString codigo = fiscal::codigoconta(Numero, 1, 3);
  const auto lote = [this] {
    return bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'")).toDouble();
  };
  const auto conta = [&](const char* tabela, const char* coluna) {
    return bnc()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ?").arg(QLatin1String(tabela), QLatin1String(coluna)),
                {codigo})
        .toInt();
  };
  // The event travels in the answer's own cancelamento field, apart from the reply. This lets the
  // status say 100 while the cancellation is still reported.
  const QString evento = QStringLiteral(
      "<retEvento><infEvento><tpEvento>110111</tpEvento><cStat>135</cStat><nProt>135150000099999</nProt></infEvento>"
      "</retEvento>");
  for (const int status : {100, 101}) {
    for (const bool dalista : {false, true}) {
      SCOPED_TRACE(testing::Message() << status << (dalista ? " list" : " menu"));
      // Each of the four rounds starts from empty tables. The note's items are kept under another
      // connection, BNC1, and so are deleted separately.
      testsupport::esvazia(bnc(), {QStringLiteral("NOTAS"), QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("[MOVIMENTO ESTOQUE]"),
                                   QStringLiteral("[CONTAS A RECEBER]"), QStringLiteral("[COMISSOES DE VENDA]")});
      key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
      // The lot begins at 5, saving the note takes it to 3, and the recorded cancellation must
      // bring it back to 5.
      bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', '20001', 5)"));
      salva({{QStringLiteral("autorizacao"), QStringLiteral("135150000012345 21/12/2015 10:20:30")}});
      assinado();
      // The note as its save left it: 2 written off, one receivable with its commission.
      itemdanota(Numero, 3, QStringLiteral("20001"), QStringLiteral("EXTINTOR"), false);
      key(QStringLiteral("BNC1")).execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET LOTE = 'L1', QUANTIDADE = 2"));
      fiscal::itensdanota(*f->Movimentos, Numero, 3);
      // Asserted, not just expected: if the stock had not gone down to 3 first, finding 5 at the
      // end would prove nothing.
      ASSERT_TRUE(f->baixaestoquenota());
      ASSERT_EQ(lote(), 3);
      contacomcomissao(codigo);
      iniciadas.clear();
      const QString reply = respostasefaz(status);
      RespostaComponente r = resposta(status, reply);
      r.cancelamento = evento;
      roteiro.responde(QStringLiteral("ConsultaNFeAssinada2G"), r);
      h.dialogs().expectQuestion(reply);
      if (dalista) h.dialogs().expectQuestion(QString::number(status));
      // Only 101 leads to the question about the log. With 100 the cancellation is recorded
      // without it.
      if (status == 101)
        h.dialogs().expectQuestion(QStringLiteral("Deseja gravar o log de erro?"), ScriptedDialogs::Contains).answer(ui::vbNo);
      if (dalista) h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
      pega(dalista);
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      // The same result is required in all four rounds: the note marked, the lot restored, the
      // receivable and its commission gone, and a single apagaconta started.
      EXPECT_TRUE(coluna("CANCELADA").toBool());
      EXPECT_EQ(coluna("cancelamento").text(), QStringLiteral("135150000012345 21/12/2015 10:20:30-02:00"));
      EXPECT_EQ(lote(), 5);
      EXPECT_EQ(conta("CONTAS A RECEBER", "CODIGO"), 0);
      EXPECT_EQ(conta("COMISSOES DE VENDA", "LANCAMENTO"), 0);
      EXPECT_EQ(contas(), QStringList{QStringLiteral("apagaconta 000042 3")});

      // Asked again: the cancelled note is refused, and nothing moves.
      h.dialogs().expectMessage(dalista ? QStringLiteral("Esta nota Esta Cancelada use a Opção -> Pegar Protocolo de Nota Cancelada!!")
                                        : QStringLiteral("Esta nota Esta Cancelada use a outra Opção!!"));
      pega(dalista);
      // A second return of the 2 units would show here as 7.
      EXPECT_EQ(lote(), 5);
    }
  }
}

// --- The protocol of a cancelled note --------------------------------------------------

TEST_F(Protocolo, ACancelledNoteTakesTheFixedCutsOfTheAnswer) {
  salva({{QStringLiteral("CANCELADA"), true}, {QStringLiteral("OBSERVAÇÕES"), Justificativa}});
  assinado();
  // The nProt has eighteen digits on purpose. The protocol is cut at fifteen, so
  // 135150000054321999 must give 135150000054321, and the date loses its offset.
  const QString reply = QStringLiteral(
      "<retConsSitNFe><cStat>101</cStat><dhRecbto>2015-12-21T10:20:30-02:00</dhRecbto>"
      "<nProt>135150000054321999</nProt></retConsSitNFe>");
  roteiro.responde(QStringLiteral("ConsultaSituacaoNFe2G"), resposta(101, reply));
  // Disabled beforehand so that finding it enabled afterwards shows that the retrieval did it.
  f->idanfe->setEnabled(false);
  f->pegcan_Click();
  const QString esperado = QStringLiteral("135150000054321 21/12/2015 10:20:30");
  EXPECT_EQ(coluna("cancelamento").text(), esperado);
  EXPECT_EQ(f->texto(63), esperado);
  // The test never wrote this box: the reason comes from the note's OBSERVAÇÕES.
  EXPECT_EQ(f->Text1->text(), Justificativa);
  EXPECT_TRUE(f->idanfe->isEnabled());
  EXPECT_EQ(le(arquivo(Chave + QStringLiteral("-procNFe-can.XML"))), reply + QStringLiteral("\r\n"));

  // A note not cancelled is not asked about.
  bnc().execute(QStringLiteral("UPDATE NOTAS SET CANCELADA = ?"), {false});
  h.dialogs().expectMessage(QStringLiteral("Esta nota NÃO Esta Cancelada use a outra Opção!!"));
  f->pegcan_Click();
  EXPECT_EQ(roteiro.membros().count(QStringLiteral("ConsultaSituacaoNFe2G")), 1);
}

// --- The number invalidation -----------------------------------------------------------

TEST_F(Protocolo, InvalidationChecksThenRecordsTheNumberOfTheFormsModel) {
  struct Caso {
    const char* nome;
    int tipo;
    QString numero;
    QVariant autorizacaoantes;  // invalid: no row of that number
    int empresas;
    QString caixa;  // what the user is told
    bool enviado;
    QString modelo;
  };
  const QString ok = QStringLiteral("Inutilização realizada com sucesso!!");
  // An empty {} for the earlier authorisation is an invalid QVariant and means no row, while
  // QString() is valid though empty and means a row without authorisation. Swapping them would
  // turn the update case into an insert.
  const std::vector<Caso> casos{
      {"leading zeros, new row", 3, QStringLiteral("0012"), {}, 1, ok, true, QStringLiteral("55")},
      {"several companies", 3, QStringLiteral("12"), {}, 2, ok, true, QStringLiteral("55")},
      {"row without authorisation updated", 3, QStringLiteral("12"), QString(), 1, ok, true, QStringLiteral("55")},
      {"used number",
       3,
       QStringLiteral("12"),
       QStringLiteral("135 01/01/2024"),
       1,
       QStringLiteral("Impossivel Inutilizar uma nota que já foi utilizada!!"),
       false,
       {}},
      {"NFC-e", 5, QStringLiteral("12"), {}, 1, ok, true, QStringLiteral("65")},
      {"zero", 3, QStringLiteral("0"), {}, 1, QStringLiteral("Entre o Número da nota!!"), false, {}},
      {"printed note",
       1,
       QStringLiteral("12"),
       {},
       1,
       QStringLiteral("Inutilização somente de números de NF-e ou NFC-e!!"),
       false,
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases go from NF-e to NFC-e, back, and then to a printed note, so the form is reopened
    // on the way.
    prepara(c.tipo);
    // The answer goes to the invalidation folder of the form's kind.
    const QString file = QDir(fiscal::estadofiscal().pastainutiliza).filePath(QStringLiteral("nfe-12-12-procNFe.XML"));
    if (c.tipo == 5) {
      EXPECT_TRUE(file.contains(QLatin1String("nfce"))) << qPrintable(file);
    }
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    QFile::remove(file);
    roteiro.chamadas.clear();
    // A program-wide value, set in each case so that the two companies of one do not carry over to
    // the next.
    common::empresa().numeroempresas = c.empresas;
    if (c.autorizacaoantes.isValid())
      insere(bnc(), QStringLiteral("NOTAS"),
             {{QStringLiteral("NUMERO DA NOTA"), QStringLiteral("000012")},
              {QStringLiteral("status"), true},
              {QStringLiteral("cnpj"), common::empresa().cnpjempresa},
              {QStringLiteral("autorizacao"), c.autorizacaoantes}});
    RespostaComponente r = resposta(102, QStringLiteral("<procInutNFe/>"));
    r.protocolo = QStringLiteral("135240000077777");
    r.datahora = QStringLiteral("2024-03-15T09:59:58-03:00");
    // Queued only when a call is due. The number, its earlier use and the kind of note must all be
    // checked before anything is sent.
    if (c.enviado) roteiro.responde(QStringLiteral("InutilizaNumeroNFe2G"), r);
    h.dialogs().expectMessage(c.caixa);
    f->Text4[0]->setText(c.numero);
    f->Text4[1]->setText(QStringLiteral("14/03/2024"));
    f->Text4[2]->setText(Justificativa);
    f->CommandXPFree2_Click();
    // Asserted because the lines below read the last logged call, which would not exist if nothing
    // had been sent.
    ASSERT_EQ(roteiro.membros().contains(QStringLiteral("InutilizaNumeroNFe2G")), c.enviado);
    const QString autorizacao = QStringLiteral("135240000077777 15/03/2024 09:59:58-03:00");
    if (!c.enviado) {
      EXPECT_FALSE(QFile::exists(file));
      continue;
    }
    const QHash<QString, QString> e = roteiro.chamadas.last().entradas;
    // "0012" and "12" both go out as 12, while the row is looked up as 000012. A single number is
    // sent as a range that starts and ends on it.
    EXPECT_EQ(e.value(QStringLiteral("inicio")), QStringLiteral("12"));
    EXPECT_EQ(e.value(QStringLiteral("fim")), QStringLiteral("12"));
    EXPECT_EQ(e.value(QStringLiteral("modelo")), c.modelo);
    EXPECT_EQ(e.value(QStringLiteral("serie")), QStringLiteral("1"));
    EXPECT_EQ(e.value(QStringLiteral("cUF")), QStringLiteral("35"));
    EXPECT_EQ(e.value(QStringLiteral("ano")), QStringLiteral("24"));
    EXPECT_EQ(e.value(QStringLiteral("cnpj")), QStringLiteral("11111111000111"));
    EXPECT_EQ(e.value(QStringLiteral("versao")), QStringLiteral("4.00"));
    EXPECT_EQ(le(file), QStringLiteral("<procInutNFe/>\r\n"));
    EXPECT_EQ(f->resultadoinutilizacao->text(), autorizacao);
    // The form shows note 000042: another number's result stays off t(46).
    EXPECT_NE(f->texto(46), autorizacao);
    const db::RecordSet n =
        bnc().query(QStringLiteral("SELECT * FROM NOTAS WHERE [NUMERO DA NOTA] = ?"), {QStringLiteral("000012")});
    // An NF-e leaves exactly one row, whether added or updated, so an update that inserted a
    // second one would fail. For an NFC-e no row is expected in NOTAS. The condition covers the
    // whole "or", not just its right side.
    ASSERT_EQ(n.count(), c.tipo == 3 || c.autorizacaoantes.isValid() ? 1 : 0);
    if (c.tipo != 3) continue;
    EXPECT_EQ(n["autorizacao"].text(), autorizacao);
    EXPECT_EQ(n["protocolo"].text(), QStringLiteral("Inutilizada"));
    EXPECT_TRUE(n["CANCELADA"].toBool());
    EXPECT_EQ(n["OBSERVAÇÕES 1"].text(), Justificativa);
    // A new row carries the company's CNPJ only when there are several companies. On an updated
    // row the CNPJ it already had stays.
    EXPECT_EQ(n["cnpj"].text(), c.empresas > 1 || c.autorizacaoantes.isValid() ? common::empresa().cnpjempresa : QString());
    if (!c.autorizacaoantes.isValid()) {
      // A new row is dated from the form's date box, 14/03/2024, and not from the authority's
      // answer of the 15th.
      EXPECT_EQ(n["DATA EMISSAO"].toDate(), QDate(2024, 3, 14));
    }
  }
}

// Where the invalidation no longer exists (the settings' states from their
// day on, or the authority's answer) the number stays unused: told in
// words, nothing asked of the authority where the settings know it, and
// nothing marked invalidated.
TEST_F(Protocolo, InvalidationWhereTheServiceIsGoneIsToldAndMarksNothing) {
  // Adds the states the cases move the company to. SP is already there from SetUp.
  for (const auto& [numero, uf] : {std::pair{29, "BA"}, std::pair{12, "AC"}, std::pair{33, "RJ"}}) {
    bnc().execute(QStringLiteral("DELETE FROM estados WHERE uf = ?"), {QLatin1String(uf)});
    bnc().execute(QStringLiteral("INSERT INTO estados (numero, uf) VALUES (?, ?)"), {numero, QLatin1String(uf)});
  }
  // Ends every message in which the service is gone, so that the user knows the number was left as
  // it was.
  const QString semuso = QStringLiteral(" O número 12 fica sem uso: nada foi marcado como inutilizado.");
  const QString extinta = QStringLiteral(
      "A inutilização de números de NF-e e NFC-e não existe mais em %1 desde 11/11/2026 (Ajustes SINIEF 38 e 40/2026; regra "
      "I01a, rejeição 998), e nada foi enviado à SEFAZ.");
  // The first day counts as gone: BA is refused on 11/11/2026 and still served on the 10th. RJ is
  // not held back by the settings, so the authority is asked and its 998, or the layer's HTTP 404,
  // brings the refusal.
  const struct {
    const char* uf;
    QDate dia;
    int resposta;  // the component's status; 0 not asked
    QString caixa;
  } casos[] = {
      {"BA", QDate(2026, 11, 11), 0, extinta.arg(QLatin1String("BA")) + semuso},
      {"SP", QDate(2027, 1, 4), 0, extinta.arg(QLatin1String("SP")) + semuso},
      {"AC", QDate(2027, 6, 1), 0, extinta.arg(QLatin1String("AC")) + semuso},
      {"BA", QDate(2026, 11, 10), 102, QStringLiteral("Inutilização realizada com sucesso!!")},
      {"RJ", QDate(2027, 1, 4), 998,
       QStringLiteral("A SEFAZ respondeu que o serviço de inutilização não existe mais (998 - Servico Desativado).") + semuso},
      {"RJ", QDate(2027, 1, 4), int(nfe::ServicoDesativado),
       QStringLiteral("A SEFAZ respondeu que o serviço de inutilização não existe mais (HTTP 404).") + semuso},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.uf) + ' ' + c.dia.toString(Qt::ISODate).toStdString());
    prepara(3);
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
    common::empresa().ufempresa = QLatin1String(c.uf);
    // The company's state and the clock together decide whether the service still exists, so both
    // are set before the button is pressed.
    h.clock().setNow(QDateTime(c.dia, QTime(9, 0)));
    roteiro.chamadas.clear();
    if (c.resposta) {
      // The message is the same for all answers, but only the 998 box quotes it. The one for HTTP
      // 404 does not.
      RespostaComponente r = resposta(c.resposta, QStringLiteral("<retInutNFe/>"), QStringLiteral("Servico Desativado"));
      r.protocolo = c.resposta == 102 ? QStringLiteral("135260000077777") : QString();
      r.datahora = QStringLiteral("2026-11-10T09:00:00-03:00");
      roteiro.responde(QStringLiteral("InutilizaNumeroNFe2G"), r);
    }
    h.dialogs().expectMessage(c.caixa);
    f->Text4[0]->setText(QStringLiteral("12"));
    // The box gets the day before the clock's, so the case with BA on 11/11/2026 types 10/11/2026
    // and must still be refused: today's date decides, not the typed one.
    f->Text4[1]->setText(c.dia.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    f->Text4[2]->setText(Justificativa);
    f->CommandXPFree2_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(roteiro.membros().contains(QStringLiteral("InutilizaNumeroNFe2G")), c.resposta != 0);
    // Only the accepted case may leave a cancelled row. In the others the number must not be
    // marked, even where the authority was asked.
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE CANCELADA = TRUE")).toInt(), c.resposta == 102 ? 1 : 0);
    EXPECT_EQ(f->resultadoinutilizacao->text().isEmpty(), c.resposta != 102);
    // The form stays open between cases, and the protocol left by the accepted one would make the
    // next check for an empty box fail.
    f->resultadoinutilizacao->clear();
  }
  // The company's data is shared by the whole program, so the state is put back for the tests that
  // run after this one.
  common::empresa().ufempresa = QStringLiteral("SP");
}

TEST_F(Protocolo, InvalidationOfTheFormsNoteShowsItAndTheDateBoxOffersYesterday) {
  // The form now shows the note being invalidated, typed below as 12. This is why the result must
  // appear in its protocol box, where the earlier test requires that it does not.
  f->escreve(11, QStringLiteral("000012"));
  RespostaComponente r = resposta(102, QStringLiteral("<procInutNFe/>"));
  r.protocolo = QStringLiteral("135240000077777");
  // No offset this time, and none may be added to the text shown.
  r.datahora = QStringLiteral("2024-03-15T09:59:58");
  roteiro.responde(QStringLiteral("InutilizaNumeroNFe2G"), r);
  h.dialogs().expectMessage(QStringLiteral("Inutilização realizada com sucesso!!"));
  // The box is emptied first so that the focus has a date to offer: the day before the clock's
  // 15/03/2024.
  f->Text4[1]->clear();
  f->Text4_GotFocus(1);
  EXPECT_EQ(f->Text4[1]->text(), QStringLiteral("14/03/2024"));
  f->Text4[0]->setText(QStringLiteral("12"));
  // Exactly fifteen characters, the shortest reason accepted.
  f->Text4[2]->setText(Justificativa.left(15));
  f->CommandXPFree2_Click();
  EXPECT_EQ(f->texto(46), QStringLiteral("135240000077777 15/03/2024 09:59:58"));

  // A refusal stores nothing and shows the component's two messages.
  RespostaComponente recusa = resposta(241, {}, QStringLiteral("Rejeicao"));
  // The component may give a second message. The box must show both, parted by two \r.
  recusa.mensagem2 = QStringLiteral("Um numero da faixa ja foi utilizado");
  roteiro.responde(QStringLiteral("InutilizaNumeroNFe2G"), recusa);
  // The accepted run above may have left its row, so the table is emptied before the refusal. A
  // count of 0 then shows that the refusal wrote nothing.
  testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
  h.dialogs().expectMessage(QStringLiteral("Rejeicao\r\rUm numero da faixa ja foi utilizado"));
  f->CommandXPFree2_Click();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS")).toInt(), 0);

  // A short reason is refused before anything is sent.
  f->Text4[2]->setText(Justificativa.left(14));
  h.dialogs().expectMessage(QStringLiteral("Entre a justificativa com pelo menos 15 digitos!!"));
  f->CommandXPFree2_Click();
  // The accepted call and the refused one. The short reason must not add a third.
  EXPECT_EQ(roteiro.membros().count(QStringLiteral("InutilizaNumeroNFe2G")), 2);
}

}  // namespace
