// The note form's opening, activation, new note and closing: the form
// fitted to each document type, the fiscal folders and setting files it
// reads, the lists it fills, the number it proposes, and the summer-time
// choice it keeps.

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "common/host_services.h"
#include "company/company_record.h"
#include "finance/cash_registers_record.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/forms.h"
#include "pedidos_fixture.h"
#include "platform/db/values.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/rights.h"

namespace testpedidos {
namespace {

// The fixture for opening and activation. Tests lay down rows and files first and then open the
// form again, because what they check is read while it opens.
class AberturaNota : public Nota {
 protected:
  // Bound once for the whole test, so the checks made after resetEstadofiscal() depend on that
  // call resetting the object in place.
  fiscal::EstadoFiscal& fe = fiscal::estadofiscal();

  // Closes the form and opens it again, so that the opening steps run over the data the test has
  // just prepared.
  void reabre(int tipo) {
    f->closeForm();
    abre(tipo);
  }
  QString caminho(const QString& relativo) const { return QDir(h.dataFolder()).filePath(relativo); }
  // Creates the missing folders and replaces former content. The file is closed when the helper
  // returns, so a form opened afterwards reads it whole.
  void arquivo(const QString& relativo, const QByteArray& conteudo) {
    const QString p = caminho(relativo);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(p).path()));
    QFile a(p);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(conteudo);
  }
  // A missing file gives "(nenhum)", which sets it apart from an empty one.
  QByteArray le(const QString& relativo) const {
    QFile a(caminho(relativo));
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray("(nenhum)");
  }
  void empresa() {
    company::DadosEmpresa d;
    d.campos[0] = QStringLiteral("EMPRESA");
    d.campos[company::PosicaoCnpj] = common::empresa().cnpjempresa;
    company::gravaempresa(bnc(), d);
  }
  // An empty cnpj stands for the current company. The number is a QVariant so that a note with a
  // null number can be stored too.
  void notacom(const char* tabela, const QVariant& numero, bool status, const QDate& data, const QString& cnpj = {}) {
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], [DATA EMISSAO], status, cnpj) VALUES (?, ?, ?, ?)")
                      .arg(QLatin1String(tabela)),
                  {numero, QDateTime(data, QTime(0, 0)), status, cnpj.isEmpty() ? common::empresa().cnpjempresa : cnpj});
  }
  void item(const QString& numero, int tipo, const QString& cnpj) {
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, cnpj) VALUES (?, ?, ?)"),
                 {numero, tipo, cnpj});
  }
  // Counts the items of all companies and types, so a test can tell that nothing beyond the
  // expected rows was deleted or left.
  qint64 itens() {
    return db::toInteger(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS]")));
  }
};

// Opens the five document types one after another and compares each with its row in the table.
TEST_F(AberturaNota, EachTypeOpensWithItsLookFoldersEnvironmentAndDigits) {
  empresa();
  const QString pasta = QStringLiteral("11111111000111/");
  const struct {
    int tipo;
    int indicedigitos;
    int ambiente;
    bool ambientes;  // Frame2
    // For type 5 the files go under nfce while the certificate stays under nfe/certificado, which
    // is why the two folders have columns of their own.
    const char* arquivos;   // pastanfe or pastanfse; "" none made
    const char* certificado;
    const char* cbws;
    const char* titulo;
    bool consumidor;  // the NFC-e panel
  } casos[] = {
      {1, 54, 1, false, "", "", "", "Emitir Nota", false},
      {2, 54, 1, false, "", "", "", "Emitir Nota", false},
      {3, 58, 2, true, "nfe", "nfe/certificado", "SP3", "Emitir Nota", false},
      {4, 54, 2, true, "nfse", "nfse/certificado", "Impossível Emitir Nota Serviços Nesta Cidade", "Emitir RPS", false},
      {5, 54, 2, true, "nfce", "nfe/certificado", "SP3", "Emitir Nota", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    // Without the reset, folders set by an earlier type could remain, and the empty ones expected
    // for types 1 and 2 would prove nothing.
    fiscal::resetEstadofiscal();
    reabre(c.tipo);
    EXPECT_EQ(f->estado.indicedigitos, c.indicedigitos);
    EXPECT_EQ(fe.ambiente, c.ambiente);
    EXPECT_EQ(f->Frame2->isVisible(), c.ambientes);
    EXPECT_EQ(f->cbws->currentText(), QString::fromUtf8(c.cbws));
    // The company's state, locked, for the electronic documents; the designed "AC" after the clearing for the printed ones.
    EXPECT_EQ(f->cbUF->currentText(), c.tipo <= 2 ? QStringLiteral("AC") : common::empresa().estadoempresa.toUpper());
    EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.titulo));
    EXPECT_GE(fe.serienfse, 1);
    if (*c.arquivos) {
      const QString arquivos = caminho(pasta + QLatin1String(c.arquivos));
      // Type 4 keeps its folder in pastanfse; types 3 and 5 both use pastanfe, each with its own
      // value.
      EXPECT_EQ(c.tipo == 4 ? fe.pastanfse : fe.pastanfe, arquivos);
      EXPECT_EQ(fe.pastacertificado, caminho(pasta + QLatin1String(c.certificado)));
      EXPECT_EQ(fe.pastainutiliza, arquivos + QStringLiteral("/inutiliza"));
      // The opening must also create these folders on disk, not just compose their paths.
      for (const QString& p : {fe.pastacertificado, fe.pastainutiliza}) EXPECT_TRUE(QDir(p).exists()) << p.toStdString();
    } else {
      EXPECT_TRUE(fe.pastanfe.isEmpty() && fe.pastanfse.isEmpty());
    }
    EXPECT_EQ(f->vbActiveContainer6->isVisible(), c.consumidor);
    // The recipient's registration stands with its caption and indicator,
    // which a service invoice has not.
    for (QWidget* w : std::initializer_list<QWidget*>{f->Label25, f->Combo12, f->Label27})
      EXPECT_EQ(w->isVisible(), c.tipo != 4) << w->objectName().toStdString();
    // The consumer note opens with these recipient fields already filled, and the registration
    // indicator is locked on its third entry.
    if (c.consumidor) {
      EXPECT_EQ(f->Combo12->currentIndex(), 2);
      EXPECT_FALSE(f->Combo12->isEnabled());
      EXPECT_EQ(f->Combo10->currentIndex(), 1);
      EXPECT_EQ(f->Text13[11]->text(), QStringLiteral("1058"));
      EXPECT_EQ(f->Combo11->currentText(), QStringLiteral("1 - Presencial;"));
    }
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  }
}

// Only a 1 in ambiente.TXT selects environment 1, and only a 1 in verao.dap checks Option4. "x" or
// no file gives environment 2 and Option5, while " 1\r\n" still counts as 1 and the file name is
// found in capitals as well.
TEST_F(AberturaNota, TheSettingFilesAndTheCompanyFolderAreRead) {
  const struct {
    const char* cnpj;
    // The folder is the registration without punctuation and in capitals: "12.abc.345/01de-35"
    // becomes 12ABC34501DE35.
    const char* pasta;
    const char* ambientearquivo;  // "" none
    QByteArray ambiente;
    int ambientelido;
    const char* verao;  // "" none
    bool sim;
  } casos[] = {
      {"12.345.678/0001-90", "12345678000190", "ambiente.TXT", "1", 1, "1", true},
      {"12.345.678/0001-90", "12345678000190", "ambiente.TXT", "2", 2, "0", false},
      {"12.abc.345/01de-35", "12ABC34501DE35", "ambiente.TXT", "x", 2, "x", false},
      {"12.abc.345/01de-35", "12ABC34501DE35", "", "", 2, "", false},
      {"12.abc.345/01de-35", "12ABC34501DE35", "AMBIENTE.TXT", " 1\r\n", 1, " 1\r\n", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cnpj + std::string(" ") + c.ambiente.toStdString());
    f->close();  // an NF-e form writes verao.dap as it closes
    common::empresa().cnpjempresa = QString::fromLatin1(c.cnpj);
    const QString certificado = QString::fromLatin1(c.pasta) + QStringLiteral("/nfe/certificado/");
    // Several cases share a company folder, so the ambiente file of the case before has to go, or
    // it would answer for the case that has none.
    QDir(caminho(certificado)).removeRecursively();
    QFile::remove(caminho(QStringLiteral("verao.dap")));
    if (*c.ambientearquivo) arquivo(certificado + QLatin1String(c.ambientearquivo), c.ambiente);
    if (*c.verao) arquivo(QStringLiteral("verao.dap"), c.verao);
    arquivo(QStringLiteral("serienfe.TXT"), "3");
    fiscal::resetEstadofiscal();
    // Plain abre() is enough, as the form was closed at the top of the round, before its files
    // were replaced.
    abre(3);
    // chopped(1) takes off the trailing slash that was needed to build file names.
    EXPECT_EQ(fe.pastacertificado, caminho(certificado.chopped(1)));
    EXPECT_EQ(fe.ambiente, c.ambientelido);
    EXPECT_EQ(f->Combo2->currentIndex(), c.ambientelido == 1 ? 1 : 0);
    EXPECT_EQ(f->Option4->isChecked(), c.sim);
    EXPECT_EQ(f->Option5->isChecked(), !c.sim);
    EXPECT_EQ(fe.serienfse, 3);
    ASSERT_EQ(f->Combo5->count(), 1);
    EXPECT_EQ(f->Combo5->itemText(0), QStringLiteral("001"));
  }
}

TEST_F(AberturaNota, TheListsTheAuditAndTheWorkingItemsOfTheOpening) {
  // The seventh kind as the register leaves it, named by its abbreviation
  // alone; a kind whose name was taken away shows its abbreviation too.
  bnc().execute(QStringLiteral("UPDATE [TIPOS DE SERVICOS] SET [SERVICO 1] = ?, [SERVICO 2] = NULL, [SERVICO 7] = NULL, "
                               "[ABREVIATURA 7] = 'NOVO', [SERVICO 6] = ' ', [ABREVIATURA 6] = NULL"),
                {QStringLiteral("INSPEÇÃO")});
  security::usuario().usuariologado = QStringLiteral("ANA");
  finance::FichaCaixa cx;
  cx.codigo = QStringLiteral("0");
  cx.descricao = QStringLiteral("LOJA");
  cx.banco = QStringLiteral("001");
  for (QString* v : {&cx.saldoinicial, &cx.saldoatual, &cx.saldoinicialtitular, &cx.saldoatualtitular}) *v = QStringLiteral("0");
  // The code given by the register is kept, because the lists show a box as code and description,
  // such as "1-LOJA" for code 1.
  const qint64 loja = finance::gravacaixa(bnc(), cx, 0, common::empresa().cnpjempresa, true, std::nullopt).codigo;
  // Two leftovers without the same fate: an item with no number, which the opening deletes even
  // though it is another company's, and a numbered one, which it must keep.
  item(QString(), 3, QStringLiteral("99.999.999/0001-99"));
  item(QStringLiteral("000007"), 3, common::empresa().cnpjempresa);
  // The fixed clock falls in a leap-year February, so the month must end on the 29th, and it also
  // gives the audit entry an exact time to look for.
  h.clock().setNow(QDateTime(QDate(2024, 2, 10), QTime(9, 30, 5)));
  reabre(3);
  // The number after & is the check box's place, and the name is shown with only its first letter
  // in capitals, accented letters included: INSPEÇÃO becomes Inspeção.
  EXPECT_EQ(f->ch0->text(), QStringLiteral("&1-Inspeção"));
  EXPECT_EQ(f->CH1->text(), QStringLiteral("&2-Rec"));
  EXPECT_EQ(f->CH2->text(), QStringLiteral("&3-Teste"));
  EXPECT_EQ(f->CH5->text(), QString());  // neither a name nor an abbreviation
  EXPECT_EQ(f->CH6->text(), QStringLiteral("&7-Novo"));
  // Each of the ten lists begins with a blank entry, followed by the one registered box.
  for (int i = 2; i <= 11; ++i) {
    ASSERT_EQ(f->c[i]->count(), 2) << i;
    EXPECT_EQ(f->c[i]->itemText(0), QString()) << i;
    EXPECT_EQ(f->c[i]->itemText(1), QString::number(loja) + QStringLiteral("-LOJA")) << i;
  }
  EXPECT_EQ(fe.iniciomes, QDate(2024, 2, 1));
  EXPECT_EQ(fe.fimmes, QDate(2024, 2, 29));
  EXPECT_EQ(itens(), 1);  // the unnumbered item of another company is gone, the numbered one stays
  // The action text carries the time of the fixed clock, so an opening logged at another time is
  // not counted.
  EXPECT_EQ(db::toInteger(key(QStringLiteral("logevento"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = ? AND formulario = ?"),
                                      {QStringLiteral("Acessou 10/02/2024 09:30:05"), QStringLiteral("Emitir Nota")})),
            1);
}

// A new company meets the note without a cash box: the one it registers
// meanwhile is offered when the note is active again or a list is opened,
// the instalments typed and the boxes chosen staying as they were.
TEST_F(AberturaNota, ACashBoxRegisteredMeanwhileIsOfferedAndTheChoicesStay) {
  // The wallets are read from CARTEIRAS, so the table has to exist before a box is chosen.
  testsupport::installProgramTables({{"mestre", "CARTEIRAS"}});
  // Registers a box with zero balances and returns it as the lists show it, code and description
  // joined by a hyphen, ready for comparison.
  const auto caixa = [&](const char* descricao, const char* banco) {
    finance::FichaCaixa cx;
    cx.codigo = QStringLiteral("0");
    cx.descricao = QString::fromLatin1(descricao);
    cx.banco = QString::fromLatin1(banco);
    for (QString* v : {&cx.saldoinicial, &cx.saldoatual, &cx.saldoinicialtitular, &cx.saldoatualtitular}) *v = QStringLiteral("0");
    return QString::number(finance::gravacaixa(bnc(), cx, 0, common::empresa().cnpjempresa, true, std::nullopt).codigo) +
           u'-' + cx.descricao;
  };
  const auto oferecidas = [&](int i) {
    QStringList l;
    for (int k = 0; k < f->c[i]->count(); ++k) l << f->c[i]->itemText(k);
    return l;
  };
  const auto carteiras = [&](int k) {
    QStringList r;
    for (int i = 0; i < f->List1[k]->count(); ++i) r << f->List1[k]->item(i)->text();
    return r;
  };
  // With no box registered, each list holds just its blank entry.
  for (int i = 2; i <= 11; ++i) EXPECT_EQ(oferecidas(i), QStringList{QString()}) << i;
  // Two instalment terms are typed now and read again further down, to show that refilling the
  // lists leaves them alone.
  f->escreve(fiscal::pedidos::diasparcela[0], QStringLiteral("30"));
  f->escreve(fiscal::pedidos::diasparcela[1], QStringLiteral("60"));

  // The box registered, the note active again: every list offers it.
  const QString loja = caixa("LOJA", "237");
  f->Form_Activate();
  for (int i = 2; i <= 11; ++i) {
    EXPECT_EQ(oferecidas(i), (QStringList{QString(), loja})) << i;
    // Filling a list must not choose for the user: nothing is selected, not even the blank entry.
    EXPECT_EQ(f->c[i]->currentIndex(), -1) << i;
  }
  f->c[2]->setCurrentText(loja);
  f->c[3]->setCurrentText(loja);
  EXPECT_EQ(carteiras(0), QStringList());  // its bank has no wallets yet

  // The wallets and a second box registered; opening a list reads them in.
  key(QStringLiteral("BNC1")).execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], cnpj) VALUES (?, ?, ?, ?)"),
                                      {QStringLiteral("237"), QStringLiteral("09"), QStringLiteral("SIMPLES"), common::empresa().cnpjempresa});
  f->List1[1]->addItem(QStringLiteral("01-ESCOLHIDA"));  // a wallet list in hand is not read again
  const QString cofre = caixa("COFRE", "341");
  // The click opens the list of one combo, yet all ten are refreshed. The popup is hidden again so
  // that it doesn't stay open over the rest of the test.
  QTest::mouseClick(f->c[4], Qt::LeftButton);
  f->c[4]->hidePopup();
  // COFRE comes after LOJA, so the boxes are not in alphabetical order here.
  for (int i = 2; i <= 11; ++i) EXPECT_EQ(oferecidas(i), (QStringList{QString(), loja, cofre})) << i;
  EXPECT_EQ(f->c[2]->currentText(), loja);
  EXPECT_EQ(f->c[3]->currentText(), loja);
  // The first wallet list follows c[2]. It was empty, so it is read now that bank 237 has the
  // wallet 09; the second one, filled by hand, stays as it was.
  EXPECT_EQ(carteiras(0), QStringList{QStringLiteral("09-SIMPLES")});
  EXPECT_EQ(carteiras(1), QStringList{QStringLiteral("01-ESCOLHIDA")});
  EXPECT_EQ(f->texto(fiscal::pedidos::diasparcela[0]) + u'|' + f->texto(fiscal::pedidos::diasparcela[1]), QStringLiteral("30|60"));

  // A box closed meanwhile is no longer offered nor chosen.
  bnc().execute(QStringLiteral("UPDATE CAIXAS SET [data encerramento] = ? WHERE descricao = ?"),
                {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QStringLiteral("LOJA")});
  f->Form_Activate();
  EXPECT_EQ(oferecidas(2), (QStringList{QString(), cofre}));
  // The chosen box has gone from the list, so the choice falls back to none and the wallets that
  // depended on it are emptied.
  EXPECT_EQ(f->c[2]->currentIndex(), -1);
  EXPECT_EQ(carteiras(0), QStringList());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The proposal is the current company's highest number among notes with a true status, plus one.
// Here 000123 gives 000124, with 000900 left out by its status and 000950 by its company.
TEST_F(AberturaNota, TheNextNumberIsProposedOnOpeningAndOnNovaNota) {
  const QDate d(2024, 3, 1);
  notacom("NOTAS", QStringLiteral("000123"), true, d);
  // Entered after 000123 with the same date, so the row stored last does not decide the number.
  notacom("NOTAS", QStringLiteral("000121"), true, d);
  notacom("NOTAS", QStringLiteral("000900"), false, d);  // a series U note
  notacom("NOTAS", QStringLiteral("000950"), true, d, QStringLiteral("99.999.999/0001-99"));
  common::empresa().numeroempresas = 2;
  reabre(3);
  EXPECT_EQ(f->texto(11), QStringLiteral("000124"));
  EXPECT_EQ(f->estado.dataultimanota, d);

  // Once 000124 is stored, a new note on the same open form must look the number up again and move
  // on to 000125.
  notacom("NOTAS", QStringLiteral("000124"), true, d);
  f->escreve(48, QStringLiteral("84241000"));
  f->escreve(0, QStringLiteral("00050A"));
  f->novant->trigger();
  EXPECT_EQ(f->texto(11), QStringLiteral("000125"));
  EXPECT_EQ(f->texto(48), QStringLiteral("84241000"));  // kept through the clearing
  EXPECT_EQ(f->texto(1), QStringLiteral("15/03/2024"));

  // The newest note has no number: the typed one is kept, by its leading number.
  notacom("NOTAS", QVariant(), true, QDate(2024, 3, 10));
  // Only the leading digits count, filled with zeros to six places: "57" becomes 000057 and "12A"
  // becomes 000012.
  for (const auto& [digitado, fica] : {std::pair{"57", "000057"}, std::pair{"12A", "000012"}}) {
    f->escreve(11, QString::fromLatin1(digitado));
    // Marks the number as typed by the user, the condition under which iniciarnota() is expected
    // to keep it.
    f->estado.numerodigitado = true;
    f->iniciarnota();
    EXPECT_EQ(f->texto(11), QString::fromLatin1(fica)) << digitado;
  }
}

// Three items share the number 000001, and only the one that also matches the form's type and
// company may be deleted.
TEST_F(AberturaNota, NovaNotaClearsTheLeftoversOfItsNumberTypeAndCompanyOnly) {
  common::empresa().numeroempresas = 2;
  const QString outra = QStringLiteral("99.999.999/0001-99");
  reabre(3);
  ASSERT_EQ(f->texto(11), QStringLiteral("000001"));
  item(QStringLiteral("000001"), 3, common::empresa().cnpjempresa);
  item(QStringLiteral("000001"), 3, outra);
  item(QStringLiteral("000001"), 1, common::empresa().cnpjempresa);
  f->iniciarnota(true);
  // The first count finds the other company's item and the type 1 item still there. The total of
  // two that follows then shows that our own type 3 item is the one that went.
  EXPECT_EQ(db::toInteger(key(QStringLiteral("BNC1"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS] WHERE cnpj = ? OR TIPO = 1"),
                                      {outra})),
            2);
  EXPECT_EQ(itens(), 2);
}

TEST_F(AberturaNota, TheActivationKeepsTheFormSetUpAndAsksForHelpOnce) {
  int ajudas = 0;
  // Counts the requests for help: the opening makes one, and the later activations must add none.
  common::servicos().ajudageral = [&](const QString&) { ++ajudas; };
  common::empresa().provedornfse = 2;
  arquivo(QStringLiteral("11111111000111/nfse/certificado/certificado.txt"), "EMPRESA LTDA:11111111000111");
  // The folder is created before the form opens, and the sending folder checked below is built
  // under it.
  common::configuracoes().pastauninfe = caminho(QStringLiteral("uninfe"));
  ASSERT_TRUE(QDir().mkpath(common::configuracoes().pastauninfe));
  reabre(4);
  EXPECT_EQ(ajudas, 1);
  // The operation and the taxation chosen stay through the activations
  // that follow each message box.
  f->Combo8->setCurrentIndex(1);
  f->Combo9->setCurrentIndex(2);
  for (int vez = 0; vez < 3; ++vez) {
    // Moved off its place each round so that the activation has something to put back. Its return
    // to 1 shows that the steps ran, while the choices in Combo8 and Combo9 stayed.
    f->Combo6->setCurrentIndex(0);
    f->Form_Activate();
  }
  // The counts show that repeated activations do not add the entries a second time.
  EXPECT_EQ(f->Combo8->count(), 2);
  EXPECT_EQ(f->Combo9->count(), 4);
  EXPECT_EQ(f->Combo8->currentIndex(), 1);
  EXPECT_EQ(f->Combo9->currentIndex(), 2);
  EXPECT_EQ(f->Combo6->currentIndex(), 1);
  EXPECT_EQ(ajudas, 1);
  EXPECT_EQ(f->t[43]->text(), QStringLiteral("EMPRESA LTDA:11111111000111"));
  EXPECT_EQ(fe.pastaenvionfse, caminho(QStringLiteral("uninfe/11111111000111/NFSE/Envio")));
  EXPECT_EQ(f->t[11]->maxLength(), 6);

  // While the overdue check is pending only the first steps run.
  f->estado.verificaratraso = true;
  // Here Combo6 keeps the 0, unlike in the loop above, because the activation ends before the step
  // that would set it to 1.
  f->Combo6->setCurrentIndex(0);
  f->Form_Activate();
  EXPECT_EQ(f->Combo6->currentIndex(), 0);
}

// The certificate box shows the name certificado.txt keeps, as a name; a
// path is refused in words and the box left empty, so that the next
// transmission asks for the certificate.
TEST_F(AberturaNota, TheCertificateBoxShowsTheKeptNameOrTheRefusal) {
  const struct {
    const char* conteudo;
    const char* caixa;
    bool recusa;
  } casos[] = {{"a2.pfx\r\n", "a2.pfx", false}, {"..\\outra\\a2.pfx\r\n", "", true}};
  // The line break after the name is dropped. For the path the box stays empty and the refusal is
  // shown as its placeholder, so it can't be taken for a certificate name.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conteudo);
    arquivo(QStringLiteral("11111111000111/nfe/certificado/certificado.txt"), c.conteudo);
    reabre(3);
    EXPECT_EQ(f->t[43]->text(), QString::fromLatin1(c.caixa));
    EXPECT_EQ(f->t[43]->placeholderText().isEmpty(), !c.recusa);
  }
}

TEST_F(AberturaNota, TheServiceListComesFromItsRegisterOnOpeningAndAfterIt) {
  const auto item = [&](const char* codigo, const char* descricao) {
    bnc().execute(QStringLiteral("INSERT INTO item_lista_servico (codigo, descricao) VALUES (?, ?)"),
                  {QString::fromUtf8(codigo), QString::fromUtf8(descricao)});
  };
  // The button opens the register by way of the form registry, so the fiscal forms have to be
  // registered before the click.
  fiscal::registerForms(ui::forms());
  item("14.01", "Lubrificação");
  reabre(4);
  EXPECT_EQ(f->Combo1->count(), 1);
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("14.01  Lubrificação"));
  // An item added in the register is offered at once, the first one chosen.
  h.dialogs().expectModal(QStringLiteral("itemlista")).then([&](ui::FormBase& registro) {
    // Runs while the register is open, as if the user had added the item there. Closing the
    // register lets the click return and the list be read again.
    item("07.02", "Execução de obras");
    registro.closeForm();
  });
  f->CommandXPFree9->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(f->Combo1->count(), 2);
  // 07.02 was added last but sorts before 14.01, so the first entry, and with it the choice, is
  // now the new item.
  EXPECT_EQ(f->Combo1->currentIndex(), 0);
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("07.02  Execução de obras"));
}

TEST_F(AberturaNota, WithoutANumberSizeTheFormClosesBeforeTheRightsLoad) {
  // Slot 58 is the indicedigitos of a type 3 form, as the table of types above has it; a size of 0
  // counts as not configured.
  common::configuracoes().configuracao[58] = 0;
  security::direitos().podegravar = true;  // what the rights would clear
  h.dialogs().expectMessage(QStringLiteral(
      "Por favor Volte ao Menu de configurações e Configure a tamanho do Número da NF\rOnde fica: menu "
      "Configurações > Configurações do Sistema > aba \"Multas e Moras\" > quadro \"Alicotas\" > campo \"Tam Nº NFe\""));
  f->Form_Activate();
  EXPECT_FALSE(f->isLoaded());
  // The permission is still set, so the activation ended before it loaded the rights.
  EXPECT_TRUE(security::direitos().podegravar);
}

TEST_F(AberturaNota, AFailingStepOfTheActivationIsToldOnceAndTheRestRuns) {
  // Dropping the table makes the step that reads the service kinds fail, while the others still
  // have what they need.
  bnc().database().executeNative(QStringLiteral("DROP TABLE mestre1.\"tipos de servicos\""));
  // A wrong length is set on purpose: finding 6 afterwards shows that the step which sets it ran
  // in spite of the failure.
  f->t[11]->setMaxLength(2);
  h.dialogs().expectQuestion(QStringLiteral("linha : 130"), ui::ScriptedDialogs::Contains);
  f->Form_Activate();
  // One question in all, so the failure is neither repeated nor followed by others.
  EXPECT_EQ(h.dialogs().questions().size(), 1);
  EXPECT_EQ(f->t[11]->maxLength(), 6);
}

// Closing a type 3 form writes 1 or 0 with a line break, according to the option checked. Types 5
// and 1 leave no file, even with Option4 checked.
TEST_F(AberturaNota, ClosingKeepsTheSummerTimeChoiceInNfeModeOnly) {
  const struct {
    int tipo;
    bool sim;
    const char* fica;
  } casos[] = {{3, true, "1\r\n"}, {3, false, "0\r\n"}, {5, true, "(nenhum)"}, {1, true, "(nenhum)"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    // The open form is closed before the file is removed, since a type 3 form writes it on closing
    // and would bring it back.
    f->close();
    QFile::remove(caminho(QStringLiteral("verao.dap")));
    abre(c.tipo);
    (c.sim ? f->Option4 : f->Option5)->setChecked(true);
    f->closeForm();
    EXPECT_EQ(le(QStringLiteral("verao.dap")), QByteArray(c.fica));
    // Gives the next round an open form to close. That close writes verao.dap again, and the
    // removal after it clears the file.
    abre(3);
  }
}

}  // namespace
}  // namespace testpedidos
