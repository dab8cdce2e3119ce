// The note header's save: the checks and their result codes, the golden
// row read back, the replacement of its own row only, an injected failure,
// the instalments, the seals and the withdrawal order, two stations
// saving new notes under one number, and a loaded note writing only the
// fields its user changed, over nobody's change to those.

#include <QListWidget>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

#include "common/keys.h"
#include "fiscal/cce_record.h"
#include "fiscal/final_items_record.h"
#include "fiscal/item_row_record.h"
#include "fiscal/nfse/consulta_record.h"
#include "fiscal/note_header_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/transmissao_record.h"
#include "pedidos_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/row_version.h"
#include "platform/db/shared_record_sets.h"
#include "support/refused_writes.h"
#include "support/held_lock.h"
#include "support/two_stations.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "transmissor_roteiro.h"
#include "workshop/order_record.h"

namespace {

using db::Money;

// The CNPJ of the company that issues the notes here. It is compared as text in the cnpj column,
// so the rows that salva inserts and the filters of linha have to use this very spelling,
// punctuation included.
const QString Empresa = QStringLiteral("11.111.111/0001-11");
// A second company. Its rows are put beside those of Empresa under the same note number, to show
// that a save or an invalidation touches its own company's row and no other.
const QString Outra = QStringLiteral("22.222.222/0001-22");

// The fixture starts from a form that would save without a message or a question, so that a test
// breaks one thing and whatever happens next comes from that. The form f, the dialogs h and the
// connections come from the base class. Most expected results rest on the number 000041 and the
// quote 0000112024 that preenche types.
class Cabecalho : public testpedidos::Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    // A save also writes to the seals and to the withdrawal order, which live outside the table of
    // notes. Their tables have to be there before the first Gravanotatemp, even in tests that
    // never look at them.
    testsupport::installProgramTables({{"mestre3", "ORDEM"}, {"mestre3", "ANDAMENTO"}, {"mestre5", "selos"}});
    clientecompleto(QStringLiteral("00001"));
    aliquota(QStringLiteral("SP"), 18.0);
    // The nature 5102 goes through without a question. The nature 5949 differs in its first flag,
    // false, which makes the save ask whether the note is really untaxed; tests that need a
    // question on the screen choose it for that.
    registers::gravanatureza(bnc(), {QStringLiteral("5102"), QStringLiteral("VENDA"), true, true, false, {}, {}});
    registers::gravanatureza(bnc(), {QStringLiteral("5949"), QStringLiteral("REMESSA"), false, true, false, {}, {}});
    // Last, because it writes into the form that the base class opened and names the client and
    // the nature registered just above.
    preenche();
  }

  // The two companies in the register, as an installation of several has
  // them: a note's save takes its company's row.
  void duasempresas() {
    // The two rows share a name and differ by CGC alone. Tests that set numeroempresas to 2 and
    // then save through the form call this before the save.
    for (const QString& cnpj : {Empresa, Outra})
      bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('EMPRESA', ?)"), {cnpj});
  }

  // A box's text set as the road finds it, without the field rules of typing.
  void poe(int i, const QString& valor) {
    // Box 16 is a widget of its own, t16, and not an element of the array t. The blocker below has
    // to sit on the very widget that escreve is going to change, so the choice is made here.
    QWidget* w = i == 16 ? static_cast<QWidget*>(f->t16) : static_cast<QWidget*>(f->t[i]);
    // The blocker lasts to the end of the function and so covers the write. Without it the
    // handlers of the box would run as they do for typing, and could refuse or rewrite the value a
    // test wants to hand to the save.
    const QSignalBlocker b(w);
    f->escreve(i, valor);
  }

  // The least a note needs to pass: quote, client, dates, number, nature, series.
  void preenche() {
    // The first five digits of a quote are its client's code: 0000112024 belongs to client 00001,
    // the one registered in SetUp. A quote such as 9999912024 is therefore refused as having no
    // client, even with 00001 in the client box.
    poe(0, QStringLiteral("0000112024"));
    poe(2, QStringLiteral("00001"));
    poe(1, QStringLiteral("15/03/2024"));
    poe(3, QStringLiteral("15/03/2024"));
    poe(11, QStringLiteral("000041"));
    // This flag decides what happens when the number is already stored. False leads to a question
    // whether to replace the stored note; true leads to a refusal and a fresh number, with no
    // question about replacing.
    f->estado.notanova = false;  // a number typed into the box
    poe(13, QStringLiteral("5102"));
    poe(29, QStringLiteral("VENDA"));
    // preenche runs again on a form already filled, so the entry is added just once. The index is
    // set each time, because a case before may have left the list with nothing chosen.
    if (f->Combo5->count() == 0) f->Combo5->addItem(QStringLiteral("1"));
    f->Combo5->setCurrentIndex(0);
  }
  // Reopens the form for another type of note. The types used below are 1 for series U, 2 for
  // series A, 3 for NF-e, 4 for the service invoice and 5 for NFC-e. The new form has lost what
  // was typed, hence the second preenche; a box set by a test must be set after this call.
  void modo(int tipo) {
    f->close();
    abre(tipo);
    preenche();
  }

  // The header row of the note of that number in the table, by status and company.
  db::RecordSet linha(const QString& tabela, bool status, const QString& numero = QStringLiteral("000041"),
                      const QString& cnpj = {}) {
    // Number and table do not name a note alone: series U and NF-e share NOTAS, series A and the
    // service invoice share NOTAS1, and status (false for the paper series, true for the others)
    // tells them apart. The company is a further condition, added only when given, and the
    // parameter list grows with it so that the question marks and the values stay equal in number.
    return bnc().query(QStringLiteral("SELECT * FROM [%1] WHERE [NUMERO DA NOTA] = ? AND status = ?%2")
                           .arg(tabela, cnpj.isEmpty() ? QString() : QStringLiteral(" AND cnpj = ?")),
                       cnpj.isEmpty() ? db::Params{numero, status} : db::Params{numero, status, cnpj});
  }
  // The connection through which the withdrawal orders, table ORDEM, are read and written.
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  // The connection through which the seals, table selos, are read and written.
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  // Counts the rows of all companies and both values of status. That is what catches a second row
  // written beside the right one, which a look through linha could miss.
  int linhas(const QString& tabela) { return bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela)).toInt(); }

  // A saved header with the flags a later emission left.
  void salva(const char* tabela, bool status, const QVariant& protocolo = {}, const QVariant& autorizacao = {},
             bool cancelada = false, const QString& cnpj = Empresa) {
    // The quote ANTIGA is the mark of this row. A test that reads it back afterwards knows that
    // the save left the row alone, and one that finds another quote knows it was replaced. The
    // number is the one preenche types, so the two always meet.
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, cnpj, protocolo, autorizacao, CANCELADA, "
                                 "[CODIGO PEDIDO]) VALUES ('000041', ?, ?, ?, ?, ?, 'ANTIGA')")
                      .arg(QLatin1String(tabela)),
                  {status, cnpj, protocolo, autorizacao, cancelada});
  }

  // The note the form holds deleted as another station would: its next
  // save asks, and Yes writes it again.
  void apaganota() {
    // Empties NOTAS only, whatever the type of the form. The question queued with it has to be
    // used up by the very next save, so call it directly before a grava that gets as far as
    // writing.
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    h.dialogs()
        .expectQuestion(QStringLiteral("Este registro foi excluído por outra estação"), ui::ScriptedDialogs::Contains)
        .answer(ui::vbYes);
  }

  // Queues the messages in the order the save is to show them, then saves and hands back the
  // form's code. In these tests 2 means that the save went through, 1 that the client or company
  // was refused, 0 that another check or an answer stopped it, and 3, 4 and 5 come from notes
  // cancelled or kept.
  int grava(const QStringList& mensagens = {}) {
    for (const QString& m : mensagens) h.dialogs().expectMessage(m);
    return f->Gravanotatemp();
  }
};

// --- Checks and result codes ------------------------------------------------------------

TEST_F(Cabecalho, EachRefusalOfTheClientCompanyOrImportShowsItsMessageAndWritesNothing) {
  // One refusal: prepara spoils a single thing of a note that would pass, and the message and the
  // code are what must come of it.
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QString mensagem;
    int codigo;
  };
  // The checks of client and company answer 1; those of the import and the series answer 0. In the
  // second case the client box holds two blanks, which count as empty.
  const std::vector<Caso> casos{
      {"no quote", [&] { poe(0, QString()); },
       QStringLiteral("Impossivel salvar sem o Número do pedido/Orçamento ou Código do cliente!!"), 1},
      {"no client box", [&] { poe(2, QStringLiteral("  ")); },
       QStringLiteral("Cliente Não Cadastrado!\rIsto Impossibilitará Salvar a Nota!\rOnde fica: menu Arquivos > Cadastros > Clientes"), 1},
      {"quote of no client", [&] { poe(0, QStringLiteral("9999912024")); },
       QStringLiteral("Cliente Não Cadastrado!\rIsto Impossibilitará Salvar a Nota!\rOnde fica: menu Arquivos > Cadastros > Clientes"), 1},
      {"client without state",
       [&] { bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = NULL")); },
       QStringLiteral("Cliente sem estado Cadastrado Impossivel Salvar a Nota!"), 1},
      {"company without state", [&] { common::empresa().ufempresa.clear(); },
       QStringLiteral("O CADASTRO DA SUA EMPRESA ESTA ERRADO Você DEVERA: \r1 - SAIR DESTA TELA\r2 - CLICAR NO MENU "
                      "CONFIGURAÇÕES\r3 - ALTERAR DADOS DA EMPRESA\rImpossivel Salvar a Nota!"),
       1},
      {"5 out of the state", [&] { bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = 'RJ'")); },
       QStringLiteral("Para Clientes de Fora do Estado a natureza de Operação Não pode Começar com 5!\rImpossivel Salvar a Nota!"),
       1},
      {"6 in the state written in other case",
       [&] {
         // The client's state is written sp and the company's SP. They must be taken for the same
         // state, or the 6 of 6102 would pass as a sale to another state.
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = 'sp'"));
         poe(13, QStringLiteral("6102"));
       },
       QStringLiteral(
           "Para Clientes de Dento do Estado a Natureza de Operação Não pode Começar com 6!\rImpossivel Salvar a Nota!"),
       1},
      {"null CNPJ", [&] { bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = NULL")); },
       QStringLiteral("O CNPJ deste Cliente Não Foi Prenchido!\rIsto Impossibilitará Salvar a Nota!"), 1},
      {"null registration", [&] { bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET INCESTAT = NULL")); },
       QStringLiteral("A Insc. Est. deste Cliente Não Foi Prenchida!\rIsto Impossibilitará Salvar a Nota!"), 1},
      {"import without its document",
       [&] {
         // The state EX makes the client a foreign one. That alone is accepted, and its 5102 is
         // not questioned; it is the import box, Check4, that calls for the document.
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = 'EX'"));
         f->Check4->setChecked(true);
       },
       QStringLiteral("Falta o Número do documento de Importação!!"), 0},
      {"import without its date",
       [&] {
         // The same import with its document number filled in, so the check goes one step further
         // and stops at the date.
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = 'EX'"));
         f->Check4->setChecked(true);
         poe(52, QStringLiteral("DI-1"));
       },
       QStringLiteral("Falta a Data do documento de Importação!!"), 0},
      {"empty series", [&] { f->Combo5->setCurrentIndex(-1); }, QStringLiteral("Série Invalida"), 0},
  };
  // The order of the cases matters. Before each one the client, the company's state, the import
  // box and preenche's own boxes are put back, but box 52 is not: the import without a document
  // has to run before the case that types DI-1 there.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // No WHERE is needed, since SetUp registers a single client. The values 1 and 2 only have to
    // be other than NULL, because NULL is what the two checks of CNPJ and registration look for.
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = 'SP', CGC = '1', INCESTAT = '2'"));
    // The issuing company is shared data outside the form, so preenche does not restore it.
    // Without this line the case that clears the state would spoil those after it.
    common::empresa().ufempresa = QStringLiteral("SP");
    f->Check4->setChecked(false);
    preenche();
    c.prepara();
    EXPECT_EQ(grava({c.mensagem}), c.codigo);
    // Zero can be asked after every case because none of them saves. A row that slipped in would
    // also show in the cases that follow.
    EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 0);
  }
}

// The two fields are asked one at a time, the sequence first. The letters x and y serve as marks:
// they come back from necf and ncoo, so a swap of the two columns would show.
TEST_F(Cabecalho, TheReferencedCouponNeedsItsSequenceAndCounterAndThenIsSaved) {
  f->Combo16->setCurrentIndex(3);  // "2D - quando se tratar de Cupom Fiscal (emitido por ECF)"
  EXPECT_EQ(grava({QStringLiteral("Informar o número de ordem seqüencial do ECF que emitiu o Cupom Fiscal (3 digitos)")}), 0);
  f->Text9->setText(QStringLiteral("x"));
  EXPECT_EQ(grava({QStringLiteral("Informar o Número do Contador de Ordem de Operação - COO (6 digitos)")}), 0);
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 0);
  f->Text10->setText(QStringLiteral("y"));
  EXPECT_EQ(grava(), 2);
  const db::RecordSet r = linha(QStringLiteral("NOTAS"), true);
  // The list entry reads "2D - quando se tratar...", and the column keeps only the code in front
  // of the dash.
  EXPECT_EQ(r["mod"].text(), QStringLiteral("2D"));
  EXPECT_EQ(r["necf"].text(), QStringLiteral("x"));
  EXPECT_EQ(r["ncoo"].text(), QStringLiteral("y"));
}

// The note keeps the goods' value, its box m(29), and its document's total,
// what the customer pays with the IBS and CBS on top, each in its column;
// before them the two are one value.
TEST_F(Cabecalho, TheSaveKeepsTheGoodsValueAndTheDocumentsTotalEachInItsColumn) {
  // Two saves by one form. In the first, 904.00 of goods plus 83.76 of IBS and CBS give a document
  // of 987.76; in the second the addition is 0 and both columns hold 904. The second save goes
  // over the form's own row, so it asks nothing.
  for (const auto& [acrescimo, documento] : {std::pair{"83.76", "987.76"}, std::pair{"0", "904"}}) {
    SCOPED_TRACE(acrescimo);
    f->m[29]->setText(QStringLiteral("904,00"));
    f->estado.acrescimoibscbs = *Money::parse(QString::fromLatin1(acrescimo));
    EXPECT_EQ(grava(), 2);
    const db::RecordSet r = linha(QStringLiteral("NOTAS"), true);
    EXPECT_EQ(r["VALOR TOTAL DA NOTA"].variant().value<Money>(), Money::fromUnits(904));
    EXPECT_EQ(r["VALOR DO DOCUMENTO"].variant().value<Money>(), *Money::parse(QString::fromLatin1(documento)));
  }
}

// The foreign client has no CNPJ, no registration and a nature beginning with 5, each of which
// would stop a client of the state. The second half does without a registered client altogether,
// which only the NFC-e allows.
TEST_F(Cabecalho, AForeignClientSkipsTheNatureAndRegistrationChecksAndANfceTheClient) {
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = 'EX', CGC = NULL, INCESTAT = NULL"));
  // Emptied on purpose: the save has to put 0,00 back in the box, which is checked right after it.
  f->m[68]->setText(QString());
  // The list entry begins with a two-digit code, and the column takes it as a number: "04 - Aérea"
  // is stored as 4.
  f->Combo13->addItem(QStringLiteral("04 - Aérea"));
  f->Combo13->setCurrentIndex(f->Combo13->count() - 1);
  poe(90, QStringLiteral("99.999.999/0001-99"));
  EXPECT_EQ(grava(), 2);
  EXPECT_EQ(f->m[68]->text(), QStringLiteral("0,00"));
  db::RecordSet r = linha(QStringLiteral("NOTAS"), true);
  // The column holds the four letters Null as text when the client's CGC is NULL. It is not a NULL
  // of the database.
  EXPECT_EQ(r["idEstrangeiro"].text(), QStringLiteral("Null"));
  EXPECT_EQ(r["tpViaTransp"].variant().toInt(), 4);
  EXPECT_EQ(r["CNPJ_Opc"].text(), QStringLiteral("99.999.999/0001-99"));

  // An empty CNPJ is no null one: it is the identification.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = ''"));
  // With the stored row gone, the next save has to write the whole header anew, so the
  // identification read below cannot be a leftover of the first save.
  apaganota();
  EXPECT_EQ(grava(), 2);
  r = linha(QStringLiteral("NOTAS"), true);
  EXPECT_EQ(r["idEstrangeiro"].text(), QString());
  // Needed beside the line above, because a comparison of QString values takes a null string and
  // an empty one as equal. Only isNull tells an empty text from a column left NULL.
  EXPECT_FALSE(r["idEstrangeiro"].isNull());

  modo(5);
  // Client 77777 is not registered and the client box is emptied next. For types 1 to 4 such a
  // note is refused; here the buyer is known only by the CPF typed in Text13.
  poe(0, QStringLiteral("7777712024"));
  poe(2, QString());
  f->Text13[0]->setText(QStringLiteral("123.456.789-09"));
  EXPECT_EQ(grava(), 2);
  r = linha(QStringLiteral("NFCE"), true);
  EXPECT_EQ(r["im"].text(), QString());
  EXPECT_EQ(r["idEstrangeiro"].text(), QString());
  EXPECT_EQ(r["cpf"].text(), QStringLiteral("123.456.789-09"));
  EXPECT_EQ(r["vAFRMM_Opc"].variant().value<Money>(), Money());
}

// Each case stores a row under the number, chooses whether to cancel, saves, and then looks at
// four things: the code returned, whether cancelanfe was started, how many rows there are, and
// what the row holds. The code alone would not do, since 2 comes back both when an authorised note
// is kept and when a row is replaced.
TEST_F(Cabecalho, AnExistingRowDecidesBetweenRefusalCancellationKeepingAndReplacing) {
  // The fields run in the order the case is played: the note and the row stored for it, then the
  // user's choice in cancelar and the authority's answer in aceito, then what is expected. The
  // field aceito only counts where chamacancelanfe is true.
  struct Caso {
    const char* nome;
    int tipo;
    const char* tabela;
    bool status;
    QVariant protocolo, autorizacao;
    bool cancelada, cancelar, aceito;
    QStringList mensagens;
    int codigo;
    bool chamacancelanfe;
    QVariant canceladadepois;  // null: the row was replaced or unchanged
    QString motivo;            // OBSERVAÇÕES after
    QString pedido;            // CODIGO PEDIDO after
  };
  const QString jacancelada = QStringLiteral("Nota já esta cancelada, Impoossivel continuar!!");
  const QString aceito = QStringLiteral("Cancelamento Efetuado com Sucesso.");
  const QString recusado = QStringLiteral("Erro ao Cancelar esta NFE \rRejeicao: prazo de cancelamento superior");
  // The reason the cancellation sends: at least 15 characters.
  const QString Motivo = QStringLiteral("MOTIVO DO CANCELAMENTO");
  testnfe::Roteiro roteiro;
  // The last two cases turn on lengths. With protocol 123 and the authorisation "123 15/03/2024",
  // 3 characters against 14, the row is kept as authorised. With 123 and " 456 ", 3 against 3 once
  // the outer blanks are gone, it counts as not authorised and is replaced, so its quote becomes
  // 0000112024.
  const std::vector<Caso> casos{
      {"cancelled NF-e", 3, "NOTAS", true, {}, {}, true, true, true, {jacancelada}, 3, false, true, {}, "ANTIGA"},
      {"NF-e cancelled at the authority", 3, "NOTAS", true, {}, {}, false, true, true, {aceito}, 5, true, true, Motivo,
       "ANTIGA"},
      {"NF-e the authority kept", 3, "NOTAS", true, {}, {}, false, true, false, {}, 4, true, false, {}, "ANTIGA"},
      {"service invoice", 4, "NOTAS1", true, {}, {}, false, true, false, {}, 5, false, true, "SERVICO", "ANTIGA"},
      {"series U cancelled", 1, "NOTAS", false, {}, {}, false, true, false, {}, 3, false, true, Motivo, "ANTIGA"},
      {"NFC-e", 5, "NFCE", true, {}, {}, false, true, false, {}, 4, false, false, {}, "ANTIGA"},
      {"series A kept", 2, "NOTAS1", false, {}, {}, false, false, false, {}, 3, false, false, {}, "ANTIGA"},
      {"authorised NF-e kept", 3, "NOTAS", true, "123", "123 15/03/2024", false, false, false, {}, 2, false, false, {},
       "ANTIGA"},
      {"NF-e of equal lengths replaced", 3, "NOTAS", true, "123", " 456 ", false, false, false, {}, 2, false, false, {},
       "0000112024"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A case may leave a cancelled or an authorised row behind, and the next one needs its number
    // free. The three tables are emptied inside escrevefinais, as the other tests here do for rows
    // that carry an authority's answer.
    testsupport::escrevefinais(bnc().database(), [&] {
      for (const char* t : {"NOTAS", "NOTAS1", "NFCE"}) bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    });
    // The form is opened before the old row is stored, so it holds nothing of that row. This is
    // why a replacement has to be asked about further down.
    modo(c.tipo);
    salva(c.tabela, c.status, c.protocolo, c.autorizacao, c.cancelada);
    // Option 4 asks for the cancellation and option 5 for an ordinary save.
    f->op[c.cancelar ? 4 : 5]->setChecked(true);
    // The reason has two sources, and both are filled so that the result shows which one was used.
    // NF-e and series U leave the text of Text1 in OBSERVAÇÕES, while the service invoice leaves
    // the SERVICO chosen in Combo6.
    f->Text1->setText(Motivo);
    f->Combo6->addItem(QStringLiteral("SERVICO"));
    f->Combo6->setCurrentIndex(f->Combo6->count() - 1);
    // A service invoice takes its nature from Combo3, so this type needs an entry chosen there.
    if (c.tipo == 4) {
      f->Combo3->addItem(QStringLiteral("1-Tributação no municipio"));
      f->Combo3->setCurrentIndex(f->Combo3->count() - 1);
    }
    // The authority answers the cancellation event of the note's key and protocol.
    roteiro.fila.clear();
    // The scripted reply to the event: status 135 when the case wants the cancellation accepted,
    // 221 when it wants it refused. The text is the same both times, but it reaches the user only
    // in the refusal, inside the question recusado.
    testnfe::RespostaComponente evento;
    evento.status = c.aceito ? 135 : 221;
    evento.mensagem = QStringLiteral("Rejeicao: prazo de cancelamento superior");
    roteiro.responde(QStringLiteral("CancelaEventoNFe2G"), evento);
    f->componentenfe = roteiro.fabrica();
    // What the road to the authority needs from the form: the certificate file in box 43, a key of
    // 44 characters in box 44, and in box 46 the protocol followed by its date and time. The
    // values are made up, as the component is the scripted one.
    f->escreve(43, QStringLiteral("empresa.pfx"));
    core::startup().certificadoescolhido = true;
    f->escreve(44, QString(44, u'1'));
    f->escreve(46, QStringLiteral("135240000012345 15/03/2024 10:00:00"));
    // Emptied after modo and directly before the save, so that the list holds only what this save
    // started.
    iniciadas.clear();
    if (c.chamacancelanfe && !c.aceito) h.dialogs().expectQuestion(recusado);
    // A stored note replaced from a number typed, not loaded: asked first.
    if (c.pedido != QLatin1String("ANTIGA")) h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    EXPECT_EQ(grava(c.mensagens), c.codigo);
    EXPECT_EQ(iniciadas.contains(QStringLiteral("cancelanfe")), c.chamacancelanfe);
    const db::RecordSet r = linha(QLatin1String(c.tabela), c.status);
    // One row and no more: the cancellation marks the stored row instead of adding one, and the
    // replacement leaves no second row behind.
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r["CODIGO PEDIDO"].text(), c.pedido);
    // A null QVariant turns into false here, so the cases that give no value for the mark expect a
    // row that is not cancelled.
    EXPECT_EQ(r["CANCELADA"].variant().toBool(), c.canceladadepois.toBool());
    EXPECT_EQ(r["OBSERVAÇÕES"].text(), c.motivo);
  }
}

// The two questions lead to three results. Yes to the first goes on as untaxed; No to both zeroes
// the boxes and marks the note exempt in RETER; No and then Yes makes it a taxed note with its
// values as typed. The last two are played here.
TEST_F(Cabecalho, NoToBothUntaxedQuestionsZeroesTheIcmsAndInsuranceAndSavesTheNoteExempt) {
  const QString pergunta = QStringLiteral("Atenção\rO Sistema identificou esta Nota como Não Tributável \rEsta Correto?");
  const QString muda = QStringLiteral("Deseja Muda-la para Tributável?");
  poe(13, QStringLiteral("5949"));
  poe(29, QStringLiteral("REMESSA"));
  // Three boxes start at 10,00 so that the zeroing can be seen. Box 1 is the one that ends in the
  // column VALOR ICMS.
  for (int i : {1, 0, 12}) f->m[i]->setText(QStringLiteral("10,00"));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  h.dialogs().expectQuestion(muda).answer(ui::vbNo);
  EXPECT_EQ(grava(), 2);
  for (int i : {1, 0, 12}) EXPECT_EQ(f->m[i]->text(), QStringLiteral("0,00")) << i;
  EXPECT_TRUE(linha(QStringLiteral("NOTAS"), true)["RETER"].variant().toBool());

  // A nature whose flags are null is taxed and creates receivables: no question.
  apaganota();
  // Both flags become NULL, the state of a nature that was never filled in.
  bnc().execute(QStringLiteral("UPDATE NATUREZAS SET TRIBUTAVEL = NULL, [LANCAR CONTAS] = NULL WHERE NATUREZA = '5949'"));
  // Set to the opposite of what is expected. If the save did not read the nature again, false and
  // false would still stand in the check below.
  f->estado.flagsnatureza = {false, false};
  EXPECT_EQ(grava(), 2);
  EXPECT_EQ(f->estado.flagsnatureza, (std::array<bool, 2>{true, true}));
  // Back to an untaxed nature, as the last part needs the question once more.
  bnc().execute(QStringLiteral("UPDATE NATUREZAS SET TRIBUTAVEL = FALSE WHERE NATUREZA = '5949'"));

  // Changed to taxed, the boxes stay as typed and the note is not exempt.
  bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
  // The first part left 0,00 in these boxes, so they are filled again; otherwise zero and
  // untouched would look the same.
  for (int i : {1, 0, 12}) f->m[i]->setText(QStringLiteral("10,00"));
  // The questions are queued in the order the save asks them, those of the nature first and that
  // of the deleted note last. The helper apaganota is not used here because it would put its
  // question in front of these two.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  h.dialogs().expectQuestion(muda).answer(ui::vbYes);
  h.dialogs()
      .expectQuestion(QStringLiteral("Este registro foi excluído por outra estação"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbYes);
  EXPECT_EQ(grava(), 2);
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("10,00"));
  const db::RecordSet r = linha(QStringLiteral("NOTAS"), true);
  EXPECT_EQ(r["VALOR ICMS"].variant().value<Money>(), Money::fromUnits(10));
  EXPECT_FALSE(r["RETER"].variant().toBool());
}

// --- The golden row ------------------------------------------------------------------------

TEST_F(Cabecalho, AFullFormIsReadBackColumnByColumn) {
  // With more than one company the save writes the company's cnpj, and the row is looked up by it
  // below. The end of the test goes back to one company and finds the column NULL.
  common::empresa().numeroempresas = 2;
  duasempresas();
  // The boxes get values that test the conversions, among them a date with its time, texts that
  // are no date or number, negatives, an impossible day and empty amounts. What the form shows
  // after the save and what the row holds are checked apart, since they do not always agree.
  poe(1, QStringLiteral("14/03/2024 09:30:00"));
  poe(3, QStringLiteral("não é data"));
  poe(4, QStringLiteral("00007"));
  // Negative and unreadable conditions. After the save box 12 shows 0 and box 64, which held abc,
  // shows 0 as well, while box 7 keeps its -5 on the screen. The columns of the first two
  // conditions hold 0 and the third holds the 30 of box 9.
  poe(12, QStringLiteral("-3"));
  poe(7, QStringLiteral("-5"));
  poe(9, QStringLiteral("30"));
  poe(64, QStringLiteral("abc"));
  poe(70, QStringLiteral("15/04/2024"));
  // There is no 31 February. The due date is stored as NULL and the save goes on, so VENC2 is
  // empty while VENC1 has its 15 April.
  poe(71, QStringLiteral("31/02/2024"));
  poe(15, QStringLiteral("01/02/2024"));
  // The four blanks between the words come back as two, and those at the end are gone: the row
  // holds "UM  DOIS". The check compares with exactly two blanks.
  poe(16, QStringLiteral("UM    DOIS  "));
  for (int i : {5, 29}) f->m[i]->setText(QStringLiteral("1.234,56"));
  f->m[18]->setText(QStringLiteral("1.234,56"));
  f->m[74]->setText(QString());
  f->m[24]->setText(QString());
  f->estado.totalnovos = Money::fromCents(5025);
  // Choosing an entry would run the handlers of the list. The blocker stays to the end of the
  // test, so the save sees the choice with none of their effects.
  const QSignalBlocker caixa(f->c[2]);
  f->c[2]->addItem(QStringLiteral("12-LOJA"));
  f->c[2]->setCurrentIndex(f->c[2]->count() - 1);
  // A list item is stored by the code in front of its dash. Row 1 of the first list gives 9; the
  // second list has an entry but none chosen, and gives 0, as the third does.
  f->List1[0]->addItems({QStringLiteral("7-COBRANÇA"), QStringLiteral("9-DESCONTO")});
  f->List1[0]->setCurrentRow(1);
  f->List1[1]->addItem(QStringLiteral("8-SIMPLES"));
  f->List1[1]->setCurrentRow(-1);
  f->op[2]->setChecked(true);
  EXPECT_EQ(grava(), 2);

  EXPECT_EQ(f->texto(12), QStringLiteral("0"));
  EXPECT_EQ(f->texto(7), QStringLiteral("-5"));
  EXPECT_EQ(f->texto(64), QStringLiteral("0"));
  // The text that was no date has been replaced on the form, and DATA SAIDA below holds that same
  // moment. Box and column must not part here.
  EXPECT_EQ(f->texto(3), QStringLiteral("15/03/2024 10:00:00"));
  EXPECT_EQ(f->m[74]->text(), QStringLiteral("0,00"));
  const db::RecordSet r = linha(QStringLiteral("NOTAS"), true, QStringLiteral("000041"), Empresa);
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r["CODIGO PEDIDO"].text(), QStringLiteral("0000112024"));
  EXPECT_EQ(r["DATA EMISSAO"].variant().toDateTime(), QDateTime(QDate(2024, 3, 14), QTime(9, 30)));
  EXPECT_EQ(r["DATA SAIDA"].variant().toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  EXPECT_EQ(r["VENDEDOR"].text(), QStringLiteral("00007"));
  EXPECT_EQ(r["CPOF"].text(), QStringLiteral("5102"));
  EXPECT_EQ(r["VALOR TOTAL DOS PRODUTOS"].variant().value<Money>(), Money::fromCents(123456));
  EXPECT_EQ(r["VALOR DA PRIMEIRA"].variant().value<Money>(), Money::fromCents(123456));
  EXPECT_EQ(r["VALOR DO FRETE"].variant().value<Money>(), Money());
  EXPECT_EQ(r["FRETE POR CONTA"].text(), QStringLiteral("1"));
  EXPECT_EQ(r["CONDICOES DE PAGAMENTO 1"].variant().toDouble(), 0);
  EXPECT_EQ(r["CONDICOES DE PAGAMENTO 2"].variant().toDouble(), 0);
  EXPECT_EQ(r["CONDICOES DE PAGAMENTO 3"].variant().toDouble(), 30);
  EXPECT_EQ(r["parcela5"].variant().toDouble(), 0);
  EXPECT_EQ(r["OBSERVAÇÕES"].text(), QStringLiteral("UM  DOIS"));
  EXPECT_EQ(r["DATA DA SAIDA"].variant().toDateTime().date(), QDate(2024, 2, 1));
  EXPECT_TRUE(r["DATA DA SAIDA 2"].isNull());
  EXPECT_EQ(r["NOVOS"].variant().value<Money>(), Money::fromCents(5025));
  // The number in front of the dash of "12-LOJA", stored as an integer. The second cash box has
  // nothing chosen and gets 0, not NULL.
  EXPECT_EQ(r["caixa1"].variant().toInt(), 12);
  EXPECT_EQ(r["caixa2"].variant().toInt(), 0);
  EXPECT_EQ(r["cart1"].text(), QStringLiteral("9"));
  EXPECT_EQ(r["cart2"].text(), QStringLiteral("0"));
  EXPECT_EQ(r["cart3"].text(), QStringLiteral("0"));
  EXPECT_EQ(r["VENC1"].variant().toDateTime().date(), QDate(2024, 4, 15));
  EXPECT_TRUE(r["VENC2"].isNull());
  EXPECT_TRUE(r["VENC10"].isNull());
  EXPECT_FALSE(r["RETER"].variant().toBool());
  EXPECT_TRUE(r["SAIDA"].variant().toBool());
  EXPECT_FALSE(r["CANCELADA"].variant().toBool());
  EXPECT_FALSE(r["nfegerada"].variant().toBool());
  EXPECT_EQ(r["serienfe"].text(), f->Combo5->currentText());
  EXPECT_TRUE(r["mod"].isNull());
  EXPECT_EQ(r["vBCUFDest"].variant().value<Money>(), Money());
  // The day kept is the 15th, and not the 14th that went into DATA EMISSAO.
  EXPECT_EQ(f->estado.dataultimanota, QDate(2024, 3, 15));

  // With one company no cnpj is written.
  common::empresa().numeroempresas = 1;
  // Type 1 shares the table NOTAS but has status false, so this row stands beside the NF-e saved
  // above instead of replacing it.
  modo(1);
  EXPECT_EQ(grava(), 2);
  EXPECT_TRUE(linha(QStringLiteral("NOTAS"), false)["cnpj"].isNull());
}

// The nature that preenche typed is overwritten: "1-Tributação no municipio" is split at its dash
// into the code 1 for box 13 and the rest for box 29, and the columns follow the boxes.
TEST_F(Cabecalho, AServiceInvoiceTakesItsNatureFromCombo3AndItsOwnColumns) {
  modo(4);
  // The provider decides how much of the Combo8 entry is stored. From ABCDEFG, provider 2 keeps
  // five characters, ABCDE, and provider 1, set further down, keeps just A.
  common::empresa().provedornfse = 2;
  f->Combo3->addItem(QStringLiteral("1-Tributação no municipio"));
  f->Combo3->setCurrentIndex(f->Combo3->count() - 1);
  f->Combo15->addItem(QStringLiteral("01 - Erro de preenchimento dos dados"));
  f->Combo15->setCurrentIndex(f->Combo15->count() - 1);
  f->Combo8->addItem(QStringLiteral("ABCDEFG"));
  f->Combo8->setCurrentIndex(f->Combo8->count() - 1);
  EXPECT_EQ(grava(), 2);
  EXPECT_EQ(f->texto(13), QStringLiteral("1"));
  EXPECT_EQ(f->texto(29), QStringLiteral("Tributação no municipio"));
  db::RecordSet r = linha(QStringLiteral("NOTAS1"), true);
  EXPECT_EQ(r["CPOF"].text(), QStringLiteral("1"));
  EXPECT_EQ(r["NATUREZA"].text(), QStringLiteral("Tributação no municipio"));
  // Cut to 20 characters: "01 - Erro de preenchimento dos dados" ends as "01 - Erro de preench".
  EXPECT_EQ(r["motivosubst"].text(), QStringLiteral("01 - Erro de preench"));
  EXPECT_EQ(r["Operacao"].text(), QStringLiteral("ABCDE"));

  common::empresa().provedornfse = 1;
  EXPECT_EQ(grava(), 2);
  EXPECT_EQ(linha(QStringLiteral("NOTAS1"), true)["Operacao"].text(), QStringLiteral("A"));
}

// --- Replacement and failures ---------------------------------------------------------------

TEST_F(Cabecalho, ASecondSaveReplacesOnlyItsOwnRow) {
  // Three rows share the number 000041 in NOTAS: the series U note, the other company's NF-e and
  // this company's NF-e. A replacement that forgot either status or cnpj in its condition would
  // take one of the first two along, and ANTIGA would be missing from it.
  common::empresa().numeroempresas = 2;
  duasempresas();
  salva("NOTAS", false);                                   // series U of the number
  salva("NOTAS", true, {}, {}, false, Outra);              // the other company's NF-e
  salva("NOTAS", true);                                     // this NF-e, saved before
  f->m[29]->setText(QStringLiteral("10,00"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);  // its number typed, not loaded
  EXPECT_EQ(grava(), 2);
  f->m[29]->setText(QStringLiteral("20,00"));
  // No question this time: after the first save the row belongs to the form, so the second goes
  // over it straight away.
  EXPECT_EQ(grava(), 2);
  // Still three, so both saves replaced the same row.
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 3);
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), false)["CODIGO PEDIDO"].text(), QStringLiteral("ANTIGA"));
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true, QStringLiteral("000041"), Outra)["CODIGO PEDIDO"].text(),
            QStringLiteral("ANTIGA"));
  const db::RecordSet r = linha(QStringLiteral("NOTAS"), true, QStringLiteral("000041"), Empresa);
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r["VALOR TOTAL DA NOTA"].variant().value<Money>(), Money::fromUnits(20));
}

TEST_F(Cabecalho, AFailedInsertKeepsTheOldRowAndLeavesNoMark) {
  salva("NOTAS", true);
  // A seal of the quote being saved, which a save that worked would mark with the note's number.
  bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], os) VALUES ('S1', '0000112024')"));
  // Makes the database itself refuse an INSERT into NOTAS. The save has then passed all its
  // checks, so the failure comes in the middle of the writing.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("NOTAS"), {QStringLiteral("INSERT")});
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);  // its number typed, not loaded
  // The error has to reach the caller. The two checks after it show that nothing is left half
  // done: the old row is still there and the seal carries no number.
  EXPECT_ANY_THROW(f->Gravanotatemp());
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true)["CODIGO PEDIDO"].text(), QStringLiteral("ANTIGA"));
  EXPECT_TRUE(bnc6().query(QStringLiteral("SELECT [nf venda] FROM selos"))[0].isNull());
}

// --- Seals and the withdrawal order -------------------------------------------------------

TEST_F(Cabecalho, TheOrdersSealsCarryTheNoteAndAServiceInvoiceJoinsTheOrder) {
  // S1 and S2 belong to the quote of the form and S3 to another one. The save is to write 000041
  // on its own seals and leave S3 empty.
  bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], os) VALUES ('S1', '0000112024'), ('S2', '0000112024'), "
                                "('S3', 'OUTRA')"));
  EXPECT_EQ(grava(), 2);
  db::RecordSet s = bnc6().query(QStringLiteral("SELECT [numero selo], [nf venda] FROM selos ORDER BY [numero selo]"));
  EXPECT_EQ(s[1].text(), QStringLiteral("000041"));
  // The rows are ordered by seal, so the last one is S3. Index 1 is the second column of the
  // query, [nf venda].
  s.moveLast();
  EXPECT_TRUE(s[1].isNull());

  // The order's field before the save, the number of the service invoice, and the field after it.
  struct Caso {
    QVariant nfsaida;
    QString nota;
    QVariant depois;
  };
  // The number is put at the end of what the order has: 120 and 135 make 120135. It is not added
  // when the text already contains it, as 12 is found inside 120, and an order whose field is NULL
  // stays NULL.
  for (const Caso& c : {Caso{"120", "135", "120135"}, Caso{"120", "12", "120"}, Caso{{}, "135", {}}}) {
    SCOPED_TRACE(c.nota.toStdString());
    bnc4().execute(QStringLiteral("DELETE FROM ORDEM"));
    bnc().execute(QStringLiteral("DELETE FROM NOTAS1"));
    testsupport::umaordem(QStringLiteral("0000112024"), QStringLiteral("00001"));
    // The date is cleared together with the field, so that a date found after the save was written
    // by that save.
    bnc4().execute(QStringLiteral("UPDATE ORDEM SET [NF SAIDA] = ?, [DATA NFSAIDA] = NULL"), {c.nfsaida});
    modo(4);
    poe(11, c.nota);
    EXPECT_EQ(grava(), 2);
    const db::RecordSet o = bnc4().query(QStringLiteral("SELECT [NF SAIDA], [DATA NFSAIDA] FROM ORDEM"));
    EXPECT_EQ(o[0].variant(), c.depois);
    // The date goes with the number: it is filled exactly when the field changed, and stays NULL
    // in the two cases that leave the order as it was.
    EXPECT_EQ(o[1].isNull(), c.depois == c.nfsaida);
  }
  // A series A note leaves the order alone.
  modo(2);
  poe(11, QStringLiteral("777"));
  EXPECT_EQ(grava(), 2);
  EXPECT_TRUE(bnc4().query(QStringLiteral("SELECT [NF SAIDA] FROM ORDEM"))[0].isNull());
}

// --- The checks as record code ------------------------------------------------------------------

// Every client and company check over the header's typed values, without a
// form: its message and result code, or none.
TEST_F(Cabecalho, TheClientChecksRefuseWithTheirMessageAndCode) {
  // Each client lacks one thing, so that a check can be reached by itself: 00002 is abroad and has
  // no CNPJ, 00003 lives in another state, 00004 in the company's state but without a
  // registration, 00005 has no state and 00006 no CNPJ. The states of 00003 and 00004 are in small
  // letters, to show that case does not count.
  clientecompleto(QStringLiteral("00002"), QStringLiteral("EX"));
  clientecompleto(QStringLiteral("00003"), QStringLiteral("rj"));
  clientecompleto(QStringLiteral("00004"), QStringLiteral("sp"), QVariant());
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = NULL WHERE [CODIGO DO CLIENTE] = '00002'"));
  clientecompleto(QStringLiteral("00005"));
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = NULL WHERE [CODIGO DO CLIENTE] = '00005'"));
  clientecompleto(QStringLiteral("00006"));
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = NULL WHERE [CODIGO DO CLIENTE] = '00006'"));
  const QString naocadastrado =
      QStringLiteral("Cliente Não Cadastrado!\rIsto Impossibilitará Salvar a Nota!\rOnde fica: menu Arquivos > Cadastros > Clientes");
  // The quote alone chooses the client, through its first five digits; the other fields are those
  // of the typed header that the check reads.
  struct Caso {
    const char* nome;
    int tipo;
    const char* pedido;
    const char* cfop;
    const char* uf;
    bool importacao;
    const char* documento;
    QString mensagem;  // empty: passes
    int resultado;
  };
  // Client 00004 appears twice and shows the order of the checks. With 6102 it stops at the
  // nature, and only with 5102 does it get as far as the missing registration. The last three
  // cases pass with an empty message, the NFC-e even without a quote, a client or a company state.
  const std::vector<Caso> casos{
      {"no quote", 3, "", "5102", "SP", false, "", QStringLiteral("Impossivel salvar sem o Número do pedido/Orçamento ou Código do cliente!!"), 1},
      {"no such client", 3, "0009912024", "5102", "SP", false, "", naocadastrado, 1},
      {"client without state", 3, "0000512024", "5102", "SP", false, "",
       QStringLiteral("Cliente sem estado Cadastrado Impossivel Salvar a Nota!"), 1},
      {"company without state", 3, "0000112024", "5102", "", false, "",
       QStringLiteral("O CADASTRO DA SUA EMPRESA ESTA ERRADO Você DEVERA: \r1 - SAIR DESTA TELA\r2 - CLICAR NO MENU "
                      "CONFIGURAÇÕES\r3 - ALTERAR DADOS DA EMPRESA\rImpossivel Salvar a Nota!"),
       1},
      {"5 outside the state", 3, "0000312024", "5102", "SP", false, "",
       QStringLiteral("Para Clientes de Fora do Estado a natureza de Operação Não pode Começar com 5!\rImpossivel Salvar a Nota!"), 1},
      {"6 within the state in other case", 3, "0000412024", "6102", "SP", false, "",
       QStringLiteral("Para Clientes de Dento do Estado a Natureza de Operação Não pode Começar com 6!\rImpossivel Salvar a Nota!"), 1},
      {"null CNPJ", 3, "0000612024", "5102", "SP", false, "",
       QStringLiteral("O CNPJ deste Cliente Não Foi Prenchido!\rIsto Impossibilitará Salvar a Nota!"), 1},
      {"null registration", 3, "0000412024", "5102", "SP", false, "",
       QStringLiteral("A Insc. Est. deste Cliente Não Foi Prenchida!\rIsto Impossibilitará Salvar a Nota!"), 1},
      {"import without its document", 3, "0000212024", "7102", "SP", true, "",
       QStringLiteral("Falta o Número do documento de Importação!!"), 0},
      {"abroad, neither CFOP nor registration checked", 3, "0000212024", "5102", "SP", false, "", {}, 0},
      {"6 outside the state", 1, "0000312024", "6102", "SP", false, "", {}, 0},
      {"an NFC-e's buyer unchecked", 5, "", "5102", "", false, "", {}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    fiscal::CabecalhoDigitado d;
    d.tiponota = c.tipo;
    d.pedido = QString::fromLatin1(c.pedido);
    // The client is cut out of the quote, as 0000312024 gives 00003. For an empty quote this is
    // empty too.
    d.cliente = d.pedido.left(5);
    d.cfop = QString::fromLatin1(c.cfop);
    d.ufempresa = QString::fromLatin1(c.uf);
    d.importacao = c.importacao;
    d.documentoimportacao = QString::fromLatin1(c.documento);
    const fiscal::ClienteVerificado v = fiscal::verificaclientedanota(bnc(), d);
    if (c.mensagem.isEmpty()) {
      // The text after << is evaluated only when the check fails, that is when a refusal is there.
      // In a passing case recusa is empty and is not read.
      EXPECT_FALSE(v.recusa) << v.recusa->mensagem.toStdString();
    } else {
      ASSERT_TRUE(v.recusa);
      // Message and code are compared together, so a right text with a wrong code fails as well.
      EXPECT_EQ(*v.recusa, (fiscal::RecusaCabecalho{c.mensagem, c.resultado}));
    }
  }
  // Abroad: the identification is the CNPJ, "Null" for none; the import's date is asked after its document.
  fiscal::CabecalhoDigitado d;
  // Client 00002 once more, now with a document but no date. A refusal does not keep the rest of
  // the answer from being filled in: exterior and idEstrangeiro can be read beside it.
  d.tiponota = 3;
  d.pedido = QStringLiteral("0000212024");
  d.cliente = QStringLiteral("00002");
  d.ufempresa = QStringLiteral("SP");
  d.importacao = true;
  d.documentoimportacao = QStringLiteral("DI 1");
  const fiscal::ClienteVerificado v = fiscal::verificaclientedanota(bnc(), d);
  EXPECT_TRUE(v.exterior);
  EXPECT_EQ(v.idEstrangeiro, QStringLiteral("Null"));
  ASSERT_TRUE(v.recusa);
  EXPECT_EQ(v.recusa->mensagem, QStringLiteral("Falta a Data do documento de Importação!!"));
}

TEST_F(Cabecalho, TheCouponAndSeriesChecks) {
  using R = std::optional<fiscal::RecusaCabecalho>;
  // A model made of blanks means that no coupon is referenced, so the two empty fields are not
  // asked for.
  EXPECT_EQ(fiscal::verificacupom(QStringLiteral(" "), QString(), QString()), R());
  // The counter is given and the sequence is not. With the next check, which has it the other way
  // round, each message is tied to its own field.
  EXPECT_EQ(fiscal::verificacupom(QStringLiteral("2D"), QString(), QStringLiteral("1")),
            R(fiscal::RecusaCabecalho{
                QStringLiteral("Informar o número de ordem seqüencial do ECF que emitiu o Cupom Fiscal (3 digitos)"), 0}));
  EXPECT_EQ(fiscal::verificacupom(QStringLiteral("2D"), QStringLiteral("001"), QString()),
            R(fiscal::RecusaCabecalho{QStringLiteral("Informar o Número do Contador de Ordem de Operação - COO (6 digitos)"), 0}));
  EXPECT_EQ(fiscal::verificacupom(QStringLiteral("2D"), QStringLiteral("001"), QStringLiteral("000123")), R());
  // Only types 3 and 5, NF-e and NFC-e, need a series. For the other three an empty one passes.
  for (int tipo = 1; tipo <= 5; ++tipo)
    EXPECT_EQ(fiscal::verificaserie(tipo, QString()).has_value(), tipo == 3 || tipo == 5) << tipo;
  EXPECT_EQ(fiscal::verificaserie(3, QString())->mensagem, QStringLiteral("Série Invalida"));
  EXPECT_FALSE(fiscal::verificaserie(5, QStringLiteral("1")));
}

// An invalidated NF-e number: a row made for it, or the stored one marked,
// of the company in hand only.
TEST_F(Cabecalho, AnInvalidatedNumberIsRecordedOnItsHeaderRow) {
  // The number and the status will be the same in both companies, so the cnpj is all that
  // separates their rows.
  common::empresa().numeroempresas = 2;
  common::empresa().cnpjempresa = Empresa;
  // In order: the number, the authority's answer, the reason and the date. They end in the columns
  // autorizacao, OBSERVAÇÕES 1 and DATA SAIDA, which are read back below.
  const fiscal::InutilizacaoNota i{QStringLiteral("000041"), QStringLiteral("135 15/03/2024 10:00:00"),
                                   QStringLiteral("numero pulado na emissao"), QDateTime(QDate(2024, 3, 15), QTime(0, 0))};
  salva("NOTAS", true, {}, {}, false, Outra);
  fiscal::gravainutilizacao(bnc(), i, common::empresa());
  // The other company's row and a new one. Had the road looked for the number alone, it would have
  // marked the other company's note and the count would be 1.
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 2);
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true, i.numero, Outra)["protocolo"].text(), QString());
  db::RecordSet r = linha(QStringLiteral("NOTAS"), true, i.numero, Empresa);
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r["autorizacao"].text(), i.autorizacao);
  // The word takes the place of a protocol and marks the row as an invalidated number. The answer
  // itself is in autorizacao.
  EXPECT_EQ(r["protocolo"].text(), QStringLiteral("Inutilizada"));
  EXPECT_EQ(r["OBSERVAÇÕES 1"].text(), i.justificativa);
  EXPECT_EQ(r["DATA SAIDA"].variant().toDateTime(), i.data);
  for (const char* flag : {"Transmitida", "RETER", "CANCELADA"}) EXPECT_TRUE(r[QString::fromLatin1(flag)].toBool()) << flag;
  EXPECT_FALSE(r["SAIDA"].toBool());
  // Recorded again on the row now stored: no second row.
  fiscal::gravainutilizacao(bnc(), {i.numero, QStringLiteral("136 16/03/2024 10:00:00"), i.justificativa, i.data},
                            common::empresa());
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 2);
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true, i.numero, Empresa)["autorizacao"].text(),
            QStringLiteral("136 16/03/2024 10:00:00"));
}

// The roads that add a note's header or a correction letter where none
// has its key take the layer's turn of that table and key: while another
// station holds it (by the layer, as any other road of the key would),
// the road waits, then writes its one row.
TEST_F(Cabecalho, AnInvalidationAndALetterWaitForTheLayersTurnOfTheirKey) {
  // The test rests on one session waiting for a lock held by another, which is why it is skipped
  // on any other backend.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  testsupport::installProgramTables({{"mestre1", "carta correcao"}});
  common::empresa().numeroempresas = 2;
  common::empresa().cnpjempresa = Empresa;
  // The second station has to outlive the loop, since dela refers to a connection inside it.
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  const db::Connection& dela = outra->get(QStringLiteral("BNC"));
  const fiscal::InutilizacaoNota i{QStringLiteral("000041"), QStringLiteral("135 15/03/2024 10:00:00"),
                                   QStringLiteral("numero pulado na emissao"), QDateTime(QDate(2024, 3, 15), QTime(0, 0))};
  const fiscal::CartaCorrecao carta{QStringLiteral("000041"), 1, QDateTime(QDate(2024, 3, 16), QTime(9, 0)),
                                    QStringLiteral("135240000000001"), QStringLiteral("corrige o endereço"), Empresa};
  // Each entry pairs a road with the key whose turn it has to take. The key must match in values
  // and order what the road asks for: the parameters of the note's identity, or the number, the
  // letter and the cnpj. With any difference the two would not meet and the road would not wait.
  const struct {
    const char* tabela;
    db::Params chave;
    std::function<void()> grava;
  } casos[] = {
      {"NOTAS", fiscal::identidadedanota(3, i.numero, common::empresa()).params,
       [&] { fiscal::gravainutilizacao(dela, i, common::empresa()); }},
      {"carta correcao", {carta.nota, carta.carta, carta.cnpj},
       [&] { EXPECT_TRUE(fiscal::gravacarta(dela, carta, fiscal::filtroempresa(common::empresa()))); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString tabela = QString::fromUtf8(c.tabela);
    // The turn is taken inside a transaction that stays open, so it is held until the commit
    // below.
    database().begin();
    db::takeKeyTurn(bnc(), tabela, c.chave);
    {
      // The road runs as the second station while this one holds the turn. The inner block ends,
      // and junto with it, before the rows are counted.
      testsupport::SegundaEstacao junto(c.grava);
      // Asked before the commit: it is true once the second station is seen waiting. A road that
      // wrote without taking the turn would not be waiting, and the check would fail with the
      // message given.
      EXPECT_TRUE(junto.esperabloqueio(database())) << "the road did not wait for the turn of its key";
      database().commit();
    }
    EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela))), 1);
  }
  // The letter recorded again: nothing written.
  EXPECT_FALSE(fiscal::gravacarta(bnc(), carta, fiscal::filtroempresa(common::empresa())));
}

// --- New numbers ------------------------------------------------------------------------------

TEST_F(Cabecalho, ANewNoteWhoseNumberWasTakenIsRefusedWithAFreshNumber) {
  // The record code is called without a form. Three fields are enough here, because the checks of
  // client and nature belong to the form's road.
  fiscal::CabecalhoNota n;
  n.tiponota = 3;
  n.numero = QStringLiteral("000041");
  // Another station saved the number after this one looked it up.
  salva("NOTAS", true);
  // The argument true says that the note is new. A row already stored under the number then
  // refuses the save instead of being replaced, and the answer carries the next number, 000042
  // after 000041.
  const fiscal::GravacaoCabecalho g =
      fiscal::gravacabecalho(bnc(), bnc4(), bnc6(), n, common::empresa(), true, 6);
  EXPECT_FALSE(g.gravado);
  EXPECT_EQ(g.proposta, QStringLiteral("000042"));
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 1);
}

// The emission writes the key into the stored row after the first save. The header as composed on
// the screen here has no key, so a save that wrote all its fields over the row would wipe it out.
TEST_F(Cabecalho, AnElectronicNoteSavedAgainKeepsItsAccessKey) {
  const QString chave = QStringLiteral("35240311111111000111550010000000411876543213");
  for (const int tipo : {3, 5}) {
    SCOPED_TRACE(tipo);
    const QString tabela = tipo == 5 ? QStringLiteral("NFCE") : QStringLiteral("NOTAS");
    fiscal::CabecalhoNota n;
    n.tiponota = tipo;
    n.numero = QStringLiteral("000041");
    ASSERT_TRUE(fiscal::gravacabecalho(bnc(), bnc4(), bnc6(), n, common::empresa(), true, 6).gravado);
    // Puts the row in the state an emission leaves, with its key and the generated mark. The save
    // that follows must keep the first and take back the second.
    bnc().execute(QStringLiteral("UPDATE [%1] SET CHAVEACESSO = ?, nfegerada = TRUE").arg(tabela), {chave});
    ASSERT_TRUE(fiscal::gravacabecalho(bnc(), bnc4(), bnc6(), n, common::empresa(), false, 6).gravado);
    const db::RecordSet r = linha(tabela, true);
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r[QStringLiteral("CHAVEACESSO")].text(), chave);
    EXPECT_FALSE(r[QStringLiteral("nfegerada")].toBool());  // generated again by the emission
  }
}

// Dialogs where another station saves the number while the first
// question is on the screen.
class OutraEstacao : public ui::ScriptedDialogs {
 public:
  // Run once, at the first dialog. It stands for what another station does while the user is still
  // reading the question.
  std::function<void()> enquantopergunta;
  int msgBox(const QString& text, int style, const QString& title) override {
    // The exchange empties the member before the function is called, so the second dialog of the
    // same save does not run it again.
    if (enquantopergunta) std::exchange(enquantopergunta, nullptr)();
    return ScriptedDialogs::msgBox(text, style, title);
  }
};

// What the authority holds of a stored note, saved again straight to the
// record: a service invoice the city issued, an NF-e it cancelled with the
// CANCELADA mark not set, an NF-e it answered. Each is left as it is and
// said so; on the form the cancelled NF-e is told as a cancelled note.
TEST_F(Cabecalho, ANoteTheAuthorityHoldsIsLeftAsItIsAndTold) {
  // Each case gives the SQL that records the authority's answer, the reason the save must state
  // for keeping the note, and the text shown for it.
  const struct {
    const char* caso;
    int tipo;
    const char* tabela;
    const char* registra;  // what the authority's answer wrote
    fiscal::NotaMantida mantida;
    const char* mensagem;
  } casos[] = {
      {"NFS-e issued", 4, "NOTAS1", "numeronfse = '2024000077', codigoverificacao = 'ABCD1234'", fiscal::NotaMantida::NfseEmitida,
       "A prefeitura já emitiu a NFS-e 2024000077 desta nota: ela ficou como estava."},
      {"NF-e cancelled, its mark empty", 3, "NOTAS", "cancelamento = '135150000012345 21/12/2015 10:20:30', CANCELADA = NULL",
       fiscal::NotaMantida::Cancelada, "Nota já esta cancelada, Impoossivel continuar!!"},
      {"NF-e authorised", 3, "NOTAS", "protocolo = '135150000012345', autorizacao = '135150000012345 21/12/2015 10:20:30'",
       fiscal::NotaMantida::Respondida, "A Sefaz já respondeu sobre esta nota (autorização ou denegação): ela ficou como estava."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    testsupport::escrevefinais(bnc().database(), [&] {
      for (const char* t : {"NOTAS", "NOTAS1"}) bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    });
    salva(c.tabela, true);
    bnc().execute(QStringLiteral("UPDATE [%1] SET %2").arg(QLatin1String(c.tabela), QLatin1String(c.registra)));
    // Four fields joined into one text: the quote, which a save would change, and three that the
    // authority's answers fill. Equal texts before and after mean that neither side was touched.
    const auto guardada = [&] {
      return linha(QLatin1String(c.tabela), true)[QStringLiteral("CODIGO PEDIDO")].text() + u' ' +
             linha(QLatin1String(c.tabela), true)[QStringLiteral("numeronfse")].text() + u' ' +
             linha(QLatin1String(c.tabela), true)[QStringLiteral("codigoverificacao")].text() + u' ' +
             linha(QLatin1String(c.tabela), true)[QStringLiteral("cancelamento")].text();
    };
    const QString antes = guardada();
    fiscal::CabecalhoNota nota;
    nota.tiponota = c.tipo;
    nota.numero = QStringLiteral("000041");
    nota.pedido = QStringLiteral("NOVA");
    // The note is passed as not new, so its number being taken is no reason to refuse. What stops
    // the save is the answer found in the stored row.
    const fiscal::GravacaoCabecalho g = fiscal::gravacabecalho(bnc(), bnc4(), bnc6(), nota, common::empresa(), false, 6);
    EXPECT_FALSE(g.gravado);
    EXPECT_EQ(g.mantida, c.mantida);
    // The text is built from the reason and from the stored row returned with it, which is where
    // the 2024000077 of the first message comes from.
    EXPECT_EQ(fiscal::mensagemnotamantida(g.mantida, g.guardado), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(guardada(), antes);
  }
  // The form: the cancelled NF-e as a cancelled note, nothing written.
  modo(3);
  testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS")); });
  salva("NOTAS", true);
  // The cancellation's protocol is there, but the mark CANCELADA is NULL. The save has to go by
  // the protocol too, or it would write over a cancelled note.
  bnc().execute(QStringLiteral("UPDATE NOTAS SET cancelamento = '135150000012345 21/12/2015 10:20:30', CANCELADA = NULL"));
  EXPECT_EQ(grava({QStringLiteral("Nota já esta cancelada, Impoossivel continuar!!")}), 3);
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true)["CODIGO PEDIDO"].text(), QStringLiteral("ANTIGA"));
}

// The city's number recorded by another station ("Consultar NFSe") while
// this station's untaxed-nature question is on the screen: the save reads
// the note again, locked, and leaves the NFS-e with its number and code,
// telling the user; and while the other station still holds its
// transaction, the save waits for it and finds the number.
TEST_F(Cabecalho, TwoStationsTheCitysNumberRecordedDuringTheQuestionIsKept) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  const db::Connection& dela = outra->get(QStringLiteral("BNC"));
  // The other station writes the consult by the same identity the save uses, so that both mean one
  // row.
  const db::SqlCondition identidade = fiscal::identidadedanota(4, QStringLiteral("000041"), common::empresa());
  const auto consulta = [&] {
    ASSERT_TRUE(fiscal::registraconsultanfse(dela, identidade, QStringLiteral("2024000077"), QStringLiteral("ABCD1234"),
                                             QStringLiteral("2024-03-15T10:00:00")));
  };
  const auto nfse = [&] {
    const db::RecordSet r = linha(QStringLiteral("NOTAS1"), true);
    return r["numeronfse"].text() + u' ' + r["codigoverificacao"].text() + u' ' + r["CODIGO PEDIDO"].text();
  };
  const QString mantida = QStringLiteral("A prefeitura já emitiu a NFS-e 2024000077 desta nota: ela ficou como estava.");
  modo(4);
  f->Combo3->addItem(QStringLiteral("5-Tributação no municipio"));
  f->Combo3->setCurrentIndex(f->Combo3->count() - 1);
  poe(13, QStringLiteral("5949"));
  poe(29, QStringLiteral("REMESSA"));
  salva("NOTAS1", true);
  // The fixture's dialogs are replaced by a set that can act while a question is open. It lives on
  // the stack, so the fixture's own have to be put back before the test ends.
  OutraEstacao d;
  d.setStrict(true);
  ui::setDialogs(&d);
  // The city's number is recorded during the first question. Whatever the form read before it is
  // out of date by the time the user answers.
  d.enquantopergunta = consulta;
  d.expectQuestion(QStringLiteral("Atenção\rO Sistema identificou esta Nota como Não Tributável \rEsta Correto?")).answer(ui::vbYes);
  // The second question of the same save, because the stored row was never loaded. Even two Yes
  // answers must not lead to the row being overwritten.
  d.expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  d.expectMessage(mantida);
  EXPECT_EQ(f->Gravanotatemp(), 0);
  EXPECT_TRUE(d.verifyAllConsumed());
  ui::setDialogs(&h.dialogs());
  EXPECT_EQ(nfse(), QStringLiteral("2024000077 ABCD1234 ANTIGA"));

  // The other station's consult holds its transaction while this one saves.
  testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS1")); });
  salva("NOTAS1", true);
  // A third connection, used only to watch. The two others are taken: one holds the open
  // transaction and the other is the one that waits.
  const std::unique_ptr<db::Database> observador = testDatabase().connect();
  // Declared outside the block because the second station fills it and the checks read it after
  // the block is over.
  fiscal::GravacaoCabecalho g;
  {
    // The consult is written but not committed. The save cannot see the number yet, and the only
    // right course for it is to wait.
    db::Transaction aberta(dela.database());
    consulta();
    testsupport::SegundaEstacao eu([&] {
      fiscal::CabecalhoNota nota;
      nota.tiponota = 4;
      nota.numero = QStringLiteral("000041");
      nota.pedido = QStringLiteral("NOVA");
      g = fiscal::gravacabecalho(bnc(), bnc4(), bnc6(), nota, common::empresa(), false, 6);
    });
    // Makes sure that the save really is waiting before the commit lets it go on. Without it, a
    // save that came late would find the number already stored and prove nothing.
    EXPECT_TRUE(eu.esperabloqueio(*observador));
    aberta.commit();
    // Waits for the save to end, so that g is complete when it is read.
    eu.termina();
  }
  EXPECT_FALSE(g.gravado);
  EXPECT_EQ(fiscal::mensagemnotamantida(g.mantida, g.guardado), mantida);
  EXPECT_EQ(nfse(), QStringLiteral("2024000077 ABCD1234 ANTIGA"));
}

TEST_F(Cabecalho, OnTheFormATakenNumberIsToldAndTheNextOneProposed) {
  OutraEstacao d;
  d.setStrict(true);
  ui::setDialogs(&d);
  poe(13, QStringLiteral("5949"));
  poe(29, QStringLiteral("REMESSA"));
  // No row has the number when the save begins; it appears during the question. That is the
  // difference from a stored row found at the start, which leads to the question about replacing
  // it.
  d.enquantopergunta = [&] { salva("NOTAS", true); };
  d.expectQuestion(QStringLiteral("Atenção\rO Sistema identificou esta Nota como Não Tributável \rEsta Correto?"))
      .answer(ui::vbYes);
  d.expectMessage(QStringLiteral("O número desta nota já foi usado por outra estação e a nota não foi salva.\r"
                                 "Confira o novo número proposto e salve a nota de novo."));
  // Nothing was saved, so the code is 0. The form moves to 000042 but does not save by itself: the
  // user has to look at it and press again.
  EXPECT_EQ(f->Gravanotatemp(), 0);
  EXPECT_TRUE(d.verifyAllConsumed());
  ui::setDialogs(&h.dialogs());
  EXPECT_EQ(f->texto(11), QStringLiteral("000042"));
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true)["CODIGO PEDIDO"].text(), QStringLiteral("ANTIGA"));
}

TEST_F(Cabecalho, ANoteTheFormStartedAsNewNeverReplacesAnotherStationsSavedNote) {
  // Another station saved its NF-e under the number this form proposed.
  salva("NOTAS", true);
  // Set by hand, since preenche leaves it false. With it true, the stored note is not offered for
  // replacement and the save refuses at once.
  f->estado.notanova = true;
  EXPECT_EQ(grava({QStringLiteral("O número desta nota já foi usado por outra estação e a nota não foi salva.\r"
                                  "Confira o novo número proposto e salve a nota de novo.")}),
            0);
  EXPECT_EQ(f->texto(11), QStringLiteral("000042"));
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true)["CODIGO PEDIDO"].text(), QStringLiteral("ANTIGA"));
  // Saved under the fresh number, the note is its own from then on.
  EXPECT_EQ(grava(), 2);
  // Cleared by the save that worked. If it stayed true, the next save of the same note would find
  // its own row and take it for another station's.
  EXPECT_FALSE(f->estado.notanova);
  EXPECT_EQ(grava(), 2);
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true, QStringLiteral("000042")).count(), 1);
}

TEST_F(Cabecalho, TwoStationsSavingNewNotesUnderOneNumberSaveOne) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  // The two saves run at the same time, so the counter is atomic and the list is guarded by trava.
  // The checks of GoogleTest come after both have ended.
  std::atomic<int> gravadas{0};
  QStringList propostas;
  std::mutex trava;
  // Copied before the stations start, so that both save for the same company and neither reads the
  // shared one meanwhile.
  const common::IssuingCompany empresa = common::empresa();
  // The function is run once for each station, with a connection of its own and its number n. The
  // first two lines open the keys for orders and seals, which the save also asks for.
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int n) {
    c.owner().open(QStringLiteral("BNC4"));
    c.owner().open(QStringLiteral("BNC6"));
    fiscal::CabecalhoNota nota;
    nota.tiponota = 3;
    nota.numero = QStringLiteral("000041");
    nota.pedido = QStringLiteral("ESTACAO%1").arg(n);
    const fiscal::GravacaoCabecalho g = fiscal::gravacabecalho(c, c.owner().get(QStringLiteral("BNC4")),
                                                               c.owner().get(QStringLiteral("BNC6")), nota, empresa, true, 6);
    if (g.gravado) ++gravadas;
    const std::lock_guard<std::mutex> l(trava);
    if (!g.gravado) propostas << g.proposta;
  }));
  // Exactly one gets the number. Two would mean two rows for one note or one lost, and none would
  // mean that each gave way to the other.
  EXPECT_EQ(gravadas.load(), 1);
  EXPECT_EQ(propostas, QStringList{QStringLiteral("000042")});
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 1);
}

// Two stations composing new NF-e under the one number proposed to both:
// B saves first and starts another note; A, refused, goes on under the
// next number. Each saved note holds its own line alone, and nothing of
// A's lines went with B's note or B's new one.
TEST_F(Cabecalho, TwoStationsComposingUnderOneProposedNumberEachKeepTheirOwnLines) {
  testsupport::installProgramTables({{"mestre1", "MOVIMENTOS VENDAS"}});
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  const QString ana = QStringLiteral("ANA em ESTACAO-A"), bia = QStringLiteral("BIA em ESTACAO-B");
  // The station's form composing its line, as the item routine writes it.
  const auto compoe = [&](fiscal::pedidos* form, const QString& estacao, const char* produto, const char* preco) {
    // The helper works on the form given, but grava and the other members go by f, so f has to be
    // moved along with it.
    f = form;
    // The writer's name is what tells the lines of the two stations apart, since they share this
    // set of connections and the number 000041. It has to be set before any line is read or
    // written.
    db::connections().setWriter(estacao);
    f->estado.notanova = true;
    fiscal::LinhaItem l;
    // The numeric boxes all start from 0 and only the ones this line needs are filled after it.
    l.m.fill(QStringLiteral("0"));
    l.t = {{10, QLatin1String(produto)}, {11, f->texto(11)}, {13, QStringLiteral("5102")}, {19, QStringLiteral("EXTINTOR")}};
    l.m[6] = QStringLiteral("1");
    l.m[15] = l.m[16] = QLatin1String(preco);
    fiscal::ContextoLinha c;
    c.tiponota = 3;
    c.cnpjempresa = Empresa;
    // Loads the lines of this number into the form's set before the new one is added to it.
    fiscal::itensdanota(*f->Movimentos, f->texto(11), 3);
    EXPECT_TRUE(fiscal::gravdata(bnc1, *f->Movimentos, fiscal::DestinoLinha::Nova, l, c).empty());
  };
  // Hides the fixture's salva on purpose. It saves the header and then turns the station's lines
  // into final ones, and it stops after a refused header so that no lines go under a number that
  // is not the form's. The number is read after the save, from the box.
  const auto salva = [&](fiscal::pedidos* form, const QString& estacao) {
    f = form;
    db::connections().setWriter(estacao);
    if (grava() != 2) return false;
    fiscal::ItensFinais n;
    n.numero = f->texto(11);
    n.tiponota = 3;
    fiscal::gravaitensfinais(bnc(), n);
    return true;
  };
  const auto finais = [&](const char* numero) {
    QStringList l;
    const db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = ? ORDER BY id"),
                    {QLatin1String(numero)});
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString();
    return l;
  };
  // Kept because abre makes f point at the second form. This one is left open, as the first
  // station's.
  fiscal::pedidos* a = f;
  compoe(a, ana, "P1", "100");
  abre(3);
  preenche();
  fiscal::pedidos* b = f;
  compoe(b, bia, "P2", "7");
  ASSERT_EQ(a->texto(11), b->texto(11));
  // Both lines are stored under 000041 by now, yet A's form shows one: its own.
  EXPECT_EQ(a->Movimentos->recordset().count(), 1);

  ASSERT_TRUE(salva(b, bia));
  EXPECT_EQ(finais("000041"), QStringList{QStringLiteral("P2")});
  // B starts its next note and is offered 000042, the same number A will get after its refusal.
  // This is the second chance for the lines to mix.
  b->iniciarnota(true);
  EXPECT_EQ(b->texto(11), QStringLiteral("000042"));

  f = a;
  db::connections().setWriter(ana);
  EXPECT_EQ(grava({QStringLiteral("O número desta nota já foi usado por outra estação e a nota não foi salva.\r"
                                  "Confira o novo número proposto e salve a nota de novo.")}),
            0);
  EXPECT_EQ(a->texto(11), QStringLiteral("000042"));
  // The refused save has moved A's form to the new number and its line has come along; otherwise
  // the note would be saved without goods.
  ASSERT_EQ(a->Movimentos->recordset().count(), 1);
  EXPECT_EQ(a->Movimentos->recordset()[QStringLiteral("CODIGO DO PRODUTO")].text(), QStringLiteral("P1"));
  ASSERT_TRUE(salva(a, ana));
  EXPECT_EQ(finais("000041"), QStringList{QStringLiteral("P2")});
  EXPECT_EQ(finais("000042"), QStringList{QStringLiteral("P1")});
  // The writer belongs to the shared connections, so the name is taken back at the end of the
  // test.
  db::connections().setWriter(QString());
}

// --- A loaded note ---------------------------------------------------------------------------

// The header of the note 000041 of that type as another writer leaves it.
void outraescrita(const db::Connection& c, const QString& tabela, const QString& pedido, const char* coluna = "CODIGO PEDIDO") {
  // Changes a single column, by default the quote; the argument pedido is the value for whichever
  // column is named. It goes by the number alone, so the table should hold one row of that number.
  c.execute(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [NUMERO DA NOTA] = '000041'").arg(tabela, QString::fromUtf8(coluna)),
            {pedido});
}

using testregistros::comooutraestacao;

// The save compares three things for every field: what was loaded, what the note holds now and
// what is stored. A field the user did not change is left as stored, and one changed on both sides
// stops the save with a conflict. The steps run for four types of note, each in its own table and
// status.
TEST_F(Cabecalho, ALoadedNoteWritesOnlyWhatItsUserChangedAndAsksOnlyAboutThose) {
  for (const int tipo : {1, 3, 4, 5}) {
    SCOPED_TRACE(tipo);
    const QString tabela = fiscal::tabeladanota(tipo).tabela;
    const bool status = fiscal::tabeladanota(tipo).status;
    bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(tabela));
    fiscal::CabecalhoNota n;
    n.tiponota = tipo;
    n.numero = QStringLiteral("000041");
    n.pedido = QStringLiteral("ESTA");
    // Hides the fixture's grava and calls the record code directly. The argument lido is the row
    // as this station last knew it, which the save needs to tell the user's changes from other
    // people's.
    const auto grava = [&](bool nova, const std::optional<db::LoadedRow>& lido) {
      return fiscal::gravacabecalho(bnc(), bnc4(), bnc6(), n, common::empresa(), nova, 6, lido);
    };
    const auto pedido = [&] { return linha(tabela, status)["CODIGO PEDIDO"].text(); };
    const fiscal::GravacaoCabecalho nova = grava(true, db::LoadedRow{});
    ASSERT_TRUE(nova.gravado);
    // The answer gives the row as stored now: present, and at version 0 since it has just been
    // inserted.
    EXPECT_EQ(nova.linha, (db::LoadedRow{true, 0}));
    const db::LoadedRow lido = nova.linha;

    // The same field changed since, on this screen too: nothing written, the change told.
    comooutraestacao([&] { outraescrita(bnc(), tabela, QStringLiteral("OUTRA")); });
    n.pedido = QStringLiteral("MINHA");
    // Still based on version 0, while the other station's write has moved the row on. Both changed
    // the quote, so nothing is written.
    fiscal::GravacaoCabecalho g = grava(false, lido);
    EXPECT_FALSE(g.gravado);
    ASSERT_TRUE(g.conflito);
    EXPECT_EQ(g.conflito->state, db::RowClaim::State::Changed);
    EXPECT_EQ(g.conflito->writer, QStringLiteral("ESTACAO2"));
    EXPECT_FALSE(g.conflito->byThisStation);
    EXPECT_EQ(g.conflito->columns, QStringList{QStringLiteral("CODIGO PEDIDO")});
    EXPECT_EQ(pedido(), QStringLiteral("OUTRA"));
    if (!status) {
      // A series U or A note's header is not written again: nothing more to try.
      continue;
    }
    // Written over on purpose from the row as it now stands; a replaced row
    // goes on from its version.
    g = grava(false, g.conflito->current);
    ASSERT_TRUE(g.gravado);
    EXPECT_EQ(pedido(), QStringLiteral("MINHA"));
    // The row handed back has to equal one read afresh from the table, because the next save is
    // compared with it. Its version is above 1: the other station's write made it 1, and this one
    // raised it again.
    EXPECT_EQ(g.linha, db::loadedRow(bnc(), tabela, fiscal::identidadedanota(tipo, n.numero, common::empresa())));
    EXPECT_GT(g.linha.version, 1);
    EXPECT_EQ(linhas(tabela), 1);

    // Another field changed since (by another station, or by this one's
    // other roads): kept, and the save asks nothing.
    comooutraestacao([&] { outraescrita(bnc(), tabela, QStringLiteral("PELA OUTRA"), "SEU PEDIDO"); });
    outraescrita(bnc(), tabela, QStringLiteral("PELA ESTA"), "NOSSO PEDIDO");
    n.observacoes = QStringLiteral("NOVA OBSERVACAO");
    // The base is older than both writes just made, yet neither touched a field that this note
    // changed. Only the remarks are written, and the row keeps all three changes.
    g = grava(false, g.linha);
    ASSERT_TRUE(g.gravado);
    EXPECT_FALSE(g.conflito);
    db::RecordSet r = linha(tabela, status);
    EXPECT_EQ(r["CODIGO PEDIDO"].text(), QStringLiteral("MINHA"));
    EXPECT_EQ(r["SEU PEDIDO"].text(), QStringLiteral("PELA OUTRA"));
    EXPECT_EQ(r["NOSSO PEDIDO"].text(), QStringLiteral("PELA ESTA"));
    EXPECT_EQ(r["OBSERVAÇÕES"].text(), QStringLiteral("NOVA OBSERVACAO"));
    EXPECT_EQ(linhas(tabela), 1);

    // Deleted since: not created again unless asked.
    bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(tabela));
    // Even with true for a new note the row is not created, because the base says that it had been
    // stored.
    g = grava(true, g.linha);
    ASSERT_TRUE(g.conflito);
    EXPECT_EQ(g.conflito->state, db::RowClaim::State::Deleted);
    EXPECT_EQ(linhas(tabela), 0);
    // The conflict's row now stands for a note that is not there, so passing it back means the
    // user wants it created again.
    EXPECT_TRUE(grava(true, g.conflito->current).gravado);
    EXPECT_EQ(linhas(tabela), 1);
  }
}

// The note form's own roads that write its header after a save (the PDF
// path of the DANFE print, the authorisation, a denial, the protocol
// commands, the press's electronic marks) never make the next OK ask, and
// what they wrote outside the screen stays.
TEST_F(Cabecalho, TheFormsOwnRoadsWritingItsHeaderNeverMakeTheNextSaveAsk) {
  // Each road is run between two saves of the same form. It writes fields that the user did not
  // change, so the next save has to go through with no question and must not put the old values
  // back.
  ASSERT_EQ(grava(), 2);
  const db::SqlCondition onde = fiscal::identidadedanota(3, QStringLiteral("000041"), common::empresa());
  fiscal::gravanocabecalho(bnc(), 3, onde, {{QStringLiteral("arqpdf"), QStringLiteral("C:\\NFE\\NOTA.PDF")}});
  EXPECT_EQ(grava(), 2);
  fiscal::registraenvio(bnc(), 3, onde, false, QStringLiteral("RECIBO"));
  fiscal::gravanocabecalho(bnc(), 3, onde, {{QStringLiteral("indIEDest"), QStringLiteral("9")}});
  fiscal::registradenegacao(bnc(), 3, QStringLiteral("000041"), common::empresa(), QStringLiteral("DENEGADA"));
  EXPECT_EQ(grava(), 2);
  db::RecordSet r = linha(QStringLiteral("NOTAS"), true);
  // Written by gravanocabecalho and not by the form. The same holds for RETER, which the denial
  // set and the save left alone.
  EXPECT_EQ(r["indIEDest"].text(), QStringLiteral("9"));
  EXPECT_TRUE(r["RETER"].toBool());
  fiscal::registraautorizacao(bnc(), 3, onde, QStringLiteral("135 15/03/2024"), QStringLiteral("PROC.XML"),
                              QStringLiteral("PROC.PDF"));
  fiscal::gravanocabecalho(bnc(), 3, onde, {{QStringLiteral("cancelamento"), QStringLiteral("135")}});
  EXPECT_EQ(grava(), 2);
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
}

// The form asks what to do with a field its user changed that was changed
// meanwhile, or with its note deleted; a change to other fields is kept
// without a word, and its own saves never ask.
TEST_F(Cabecalho, OnTheFormAFieldChangedBothWaysOrANoteDeletedIsAskedAbout) {
  const QString alterada = QStringLiteral("Este registro foi alterado por outra estação");
  const QString excluida = QStringLiteral("Este registro foi excluído por outra estação");
  const auto pedido = [&] { return linha(QStringLiteral("NOTAS"), true)["CODIGO PEDIDO"].text(); };
  // Queues one question, saves, and checks that the question really was asked. Without that check,
  // a save that asked nothing would only show in its result code.
  const auto pergunta = [&](const QString& texto, int resposta) {
    h.dialogs().expectQuestion(texto, ui::ScriptedDialogs::Contains).answer(resposta);
    const int r = f->Gravanotatemp();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    return r;
  };
  ASSERT_EQ(grava(), 2);
  EXPECT_EQ(grava(), 2);  // its own save never asks

  // Another field: kept.
  comooutraestacao([&] { outraescrita(bnc(), QStringLiteral("NOTAS"), QStringLiteral("DA OUTRA"), "SEU PEDIDO"); });
  EXPECT_EQ(grava(), 2);
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true)["SEU PEDIDO"].text(), QStringLiteral("DA OUTRA"));
  EXPECT_TRUE(h.dialogs().questions().isEmpty());

  // The quote box changed here and there: asked, naming the field.
  comooutraestacao([&] { outraescrita(bnc(), QStringLiteral("NOTAS"), QStringLiteral("OUTRA")); });
  poe(0, QStringLiteral("0000132024"));
  // Cancel writes nothing and leaves the form as it was, its base included. The next save
  // therefore asks the same question again, and that is used for the Yes.
  EXPECT_EQ(pergunta(alterada, ui::vbCancel), 0);
  EXPECT_TRUE(h.dialogs().questions().back().contains(QStringLiteral("Campo alterado: CODIGO PEDIDO.")));
  EXPECT_EQ(pedido(), QStringLiteral("OUTRA"));
  EXPECT_EQ(pergunta(alterada, ui::vbYes), 2);
  EXPECT_EQ(pedido(), QStringLiteral("0000132024"));
  EXPECT_EQ(grava(), 2);

  // No: the note as stored comes back on the form, and is its row from then on.
  comooutraestacao([&] { outraescrita(bnc(), QStringLiteral("NOTAS"), QStringLiteral("0000122024")); });
  poe(0, QStringLiteral("0000112024"));
  // The box held 0000112024 and now shows the stored 0000122024: what the user typed is given up.
  // The code is 0 because nothing was saved.
  EXPECT_EQ(pergunta(alterada, ui::vbNo), 0);
  EXPECT_EQ(f->texto(0), QStringLiteral("0000122024"));
  // If the form kept its former base, the next save would take the values just shown for changes
  // of the user.
  EXPECT_EQ(f->notanatela_.row, db::loadedRow(bnc(), QStringLiteral("NOTAS"),
                                               fiscal::identidadedanota(3, QStringLiteral("000041"), common::empresa())));

  // Deleted: No writes nothing, Yes creates it again.
  bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
  // After No the form still holds its note, so saving once more asks again; Yes then writes it as
  // a whole.
  EXPECT_EQ(pergunta(excluida, ui::vbNo), 0);
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 0);
  EXPECT_EQ(pergunta(excluida, ui::vbYes), 2);
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 1);
}

// A list that shows its first entry for a NULL of the note opened is no
// change of the user's while it shows it: another station's value stays,
// with no question.
TEST_F(Cabecalho, AListShowingItsFirstEntryForANullKeepsAnotherStationsValue) {
  f->cstipi->addItems({QStringLiteral("50 - Saída tributada"), QStringLiteral("53 - Saída não tributada")});
  ASSERT_EQ(grava(), 2);
  // The note now has no value in this column, but a list always showing an entry cannot show that.
  // The screen and the loaded row differ without the user having done anything.
  bnc().execute(QStringLiteral("UPDATE NOTAS SET cstipi = NULL"));
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsnotas"));
  // The set is shared by name. It has to hold the note before Remonta puts it on the form.
  fiscal::abrenotapornumero(rs, bnc(), 3, QStringLiteral("000041"), false);
  f->Remonta();
  // The condition the test rests on: entry 0 is shown although the stored value is NULL.
  ASSERT_EQ(f->cstipi->currentIndex(), 0);
  comooutraestacao([&] { bnc().execute(QStringLiteral("UPDATE NOTAS SET cstipi = '53 - Saída não tributada'")); });
  EXPECT_EQ(grava(), 2);
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  // Had the save counted the entry shown as a change, it would have written "50 - Saída tributada"
  // here or asked about a conflict.
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true)["cstipi"].text(), QStringLiteral("53 - Saída não tributada"));
}

// A note opened on the form holds the row it was opened from.
TEST_F(Cabecalho, ANoteOpenedOnTheFormHoldsTheRowItShows) {
  ASSERT_EQ(grava(), 2);
  // A write after the save raises the version from 0 to 1, so the row checked below can only come
  // from opening the note again, not from the save.
  outraescrita(bnc(), QStringLiteral("NOTAS"), QStringLiteral("0000112024"));
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsnotas"));
  fiscal::abrenotapornumero(rs, bnc(), 3, QStringLiteral("000041"), false);
  f->Remonta();
  EXPECT_EQ(f->notanatela_.key, QStringLiteral("000041"));
  EXPECT_EQ(f->notanatela_.row, (db::LoadedRow{true, 1}));
  // The column is asked for in small letters and still found, though the table spells it in
  // capitals.
  EXPECT_EQ(db::toText(f->notanatela_.row.value(QStringLiteral("codigo pedido")).value_or(QVariant())),
            QStringLiteral("0000112024"));
  EXPECT_EQ(grava(), 2);
  comooutraestacao([&] { outraescrita(bnc(), QStringLiteral("NOTAS"), QStringLiteral("OUTRA")); });
  poe(0, QStringLiteral("0000132024"));
  h.dialogs().expectQuestion(QStringLiteral("Este registro foi alterado por outra estação"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbCancel);
  EXPECT_EQ(f->Gravanotatemp(), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Two stations on one server, each holding the note as it loaded it: a
// field both changed is asked about, fields only one changed are merged.
TEST_F(Cabecalho, TwoStationsEditingOneNoteNeverLoseAWrite) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  const common::IssuingCompany empresa = common::empresa();
  const db::SqlCondition onde = fiscal::identidadedanota(3, QStringLiteral("000041"), empresa);
  // A station is its own connections, the row as it last loaded it, and the note on its screen.
  // Nothing is shared between the two but the server.
  struct Estacao {
    db::ConnectionSet set;
    const db::Connection& bnc() { return set.get(QStringLiteral("BNC")); }
    db::LoadedRow lido;
    fiscal::CabecalhoNota n;
    fiscal::GravacaoCabecalho grava(const common::IssuingCompany& e) {
      n.tiponota = 3;
      n.numero = QStringLiteral("000041");
      // A note counts as new as long as this station has no stored row for it, so the first save
      // inserts and later ones update.
      const fiscal::GravacaoCabecalho g = fiscal::gravacabecalho(bnc(), set.get(QStringLiteral("BNC4")),
                                                                 set.get(QStringLiteral("BNC6")), n, e, !lido.stored, 6, lido);
      // Taken over only after a save that worked. After a conflict the old base stays, and the
      // station is asked again until the test gives it the current row.
      if (g.gravado) lido = g.linha;
      return g;
    }
  };
  std::array<Estacao, 2> estacoes;
  for (int i = 0; i < 2; ++i) {
    db::ConnectionSet& set = estacoes[size_t(i)].set;
    // The server and the keys have to be set before a connection is opened. The writer's name is
    // what the other station is told in a conflict.
    set.setServer(testDatabase().settings());
    testsupport::defineStandardKeys(set);
    for (const char* k : {"BNC", "BNC4", "BNC6"}) set.open(QString::fromLatin1(k));
    set.setWriter(QStringLiteral("ESTACAO %1").arg(i + 1));
  }
  Estacao& um = estacoes[0];
  Estacao& dois = estacoes[1];
  um.n.pedido = QStringLiteral("PRIMEIRA");
  ASSERT_TRUE(um.grava(empresa).gravado);
  dois.lido = db::loadedRow(dois.bnc(), QStringLiteral("NOTAS"), onde);
  // Station 2 starts from the same values as station 1. An empty note would differ from the loaded
  // row in the quote, and that would count as a change of its own.
  dois.n = um.n;
  // Station 1 changes the quote, station 2 the remarks: both kept.
  um.n.pedido = QStringLiteral("UM");
  ASSERT_TRUE(um.grava(empresa).gravado);
  um.bnc().execute(QStringLiteral("UPDATE NOTAS SET nfegerada = TRUE"));
  dois.n.observacoes = QStringLiteral("DOIS");
  // Based on the first version, like a screen opened before station 1's change. Its quote still
  // reads PRIMEIRA, but as that is what it loaded, the UM stored since is left in place.
  ASSERT_TRUE(dois.grava(empresa).gravado);
  db::RecordSet r = linha(QStringLiteral("NOTAS"), true);
  EXPECT_EQ(r["CODIGO PEDIDO"].text(), QStringLiteral("UM"));
  EXPECT_EQ(r["OBSERVAÇÕES"].text(), QStringLiteral("DOIS"));
  // Both change the quote: the second is told who changed it.
  um.n.pedido = QStringLiteral("UM DE NOVO");
  ASSERT_TRUE(um.grava(empresa).gravado);
  dois.n.pedido = QStringLiteral("DOIS");
  const fiscal::GravacaoCabecalho g = dois.grava(empresa);
  ASSERT_TRUE(g.conflito);
  EXPECT_EQ(g.conflito->state, db::RowClaim::State::Changed);
  // The conflict names the station that wrote last and the time of it, which is what the user is
  // shown before deciding.
  EXPECT_EQ(g.conflito->writer, QStringLiteral("ESTACAO 1"));
  EXPECT_TRUE(g.conflito->writtenAt.isValid());
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), true)["CODIGO PEDIDO"].text(), QStringLiteral("UM DE NOVO"));
  // Station 2 writes over on purpose; station 1's next change of the quote asks.
  dois.lido = g.conflito->current;
  ASSERT_TRUE(dois.grava(empresa).gravado);
  um.n.pedido = QStringLiteral("UM OUTRA VEZ");
  // Station 1 last knew the quote as UM DE NOVO. Station 2 has written over it, so the rule holds
  // in the other direction too.
  EXPECT_TRUE(um.grava(empresa).conflito);
  // Deleted by station 2: station 1's save creates nothing.
  dois.bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
  const fiscal::GravacaoCabecalho apagada = um.grava(empresa);
  ASSERT_TRUE(apagada.conflito);
  EXPECT_EQ(apagada.conflito->state, db::RowClaim::State::Deleted);
  EXPECT_EQ(linhas(QStringLiteral("NOTAS")), 0);
  for (Estacao& e : estacoes) e.set.closeAll();
}

}  // namespace
