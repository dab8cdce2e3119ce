// The correction letters of the note form against the scripted component:
// the panel's next number and list, the text's checks and conversion, the
// files, the header and the letters' table after a registered or refused
// letter, and the pick of a listed letter.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dialog_forms.h"
#include "common/report_request.h"
#include "fiscal/fiscal_state.h"
#include "pedidos_fixture.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "security/rights.h"
#include "support/final_rows.h"
#include "transmissor_roteiro.h"

namespace {

using testnfe::RespostaComponente;

const QString Chave = QStringLiteral("35240311111111000111550010000000421000000421");
const QString Numero = QStringLiteral("000042");
const QString Cnpj = QStringLiteral("11.111.111/0001-11");
const QString Instrucao = QStringLiteral("Digite o Motivo Com no Minimo 15 Dígitos");
const QString Sucesso = QStringLiteral("Atenção: o Envio da Carta de Correção eletrônica efetuado com Sucesso!!");
const QString Falhou = QStringLiteral("Atenção: o Envio da Carta de Correção eletrônica Falhou");

class CceCarta : public testpedidos::Nota {
 protected:
  testnfe::Roteiro roteiro;
  QString pastacliente;

  void SetUp() override {
    Nota::SetUp();
    testsupport::installProgramTables({{"mestre1", "carta correcao"}});
    common::registerDialogForms(ui::forms());
    fiscal::EstadoFiscal& ef = fiscal::estadofiscal();
    ef.pastanfe = QDir(h.dataFolder()).filePath(QStringLiteral("nfe"));
    ef.pastacertificado = QDir(h.dataFolder()).filePath(QStringLiteral("certificado"));
    ef.ambiente = 2;
    pastacliente = QDir(ef.pastanfe).filePath(QStringLiteral("cliente-00042"));
    RespostaComponente escolhido;
    escolhido.status = nfe::CertificadoEscolhido;
    escolhido.nome = QStringLiteral("empresa.pfx");
    roteiro.sempre.insert(QStringLiteral("EscolheCertificado2G"), escolhido);
    f->componentenfe = roteiro.fabrica();
    security::direitos().podegravar = true;
    common::relatorio().arquivoxml.clear();
    f->escreve(0, QStringLiteral("00042-0001"));
    f->escreve(11, Numero);
    f->escreve(44, Chave);
    insere(bnc(), QStringLiteral("NOTAS"),
           {{QStringLiteral("NUMERO DA NOTA"), Numero}, {QStringLiteral("status"), true}, {QStringLiteral("cnpj"), Cnpj}});
  }

  void TearDown() override {
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(h.dialogs().failures().isEmpty()) << qPrintable(h.dialogs().failures().join(u'\n'));
    Nota::TearDown();
  }

  void carta(int numero, const QDateTime& data, const QString& cnpj = Cnpj, const QString& nota = Numero) {
    insere(bnc(), QStringLiteral("carta correcao"),
           {{QStringLiteral("NOTA"), nota},
            {QStringLiteral("CARTA"), numero},
            {QStringLiteral("DATA"), data},
            {QStringLiteral("PROTOCOLO"), QStringLiteral("13524000000%1").arg(numero, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("texto"), QStringLiteral("CORRECAO NUMERO %1 DA NOTA").arg(numero)},
            {QStringLiteral("cnpj"), cnpj}});
  }
  static QDateTime dia(int d) { return QDateTime(QDate(2024, 3, d), QTime(9, 0)); }

  // Opens the panel, the conditions of use read first.
  void abrepainel() {
    h.dialogs().expectModal(QStringLiteral("leiame"));
    f->cce_Click();
  }
  // "Ok" with the text, answered as given.
  void envia(const QString& texto, const RespostaComponente& r) {
    roteiro.responde(QStringLiteral("EnviaCCe2G"), r);
    f->Text7->setPlainText(texto);
    f->CommandXPFree13_Click();
  }
  static RespostaComponente registrada(const QString& protocolo) {
    RespostaComponente r;
    r.status = 135;
    r.mensagem = QStringLiteral("Evento registrado e vinculado a NF-e");
    r.protocolo = protocolo;
    r.datahora = QStringLiteral("2024-03-15T10:00:05-03:00");
    r.resultado = QStringLiteral("<procEventoNFe versao=\"1.00\"><evento/><retEvento/></procEventoNFe>");
    return r;
  }
  int linhas() { return int(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM [carta correcao]")).toInt()); }
  QString arquivo(const QString& nome) const { return QDir(pastacliente).filePath(nome); }
  static QString le(const QString& caminho) {
    QFile a(caminho);
    return a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString();
  }
  QStringList enviados() const {
    QStringList r;
    for (const testnfe::ChamadaComponente& c : roteiro.chamadas)
      if (c.membro == QLatin1String("EnviaCCe2G")) r << c.entradas.value(QStringLiteral("correcao"));
    return r;
  }
};

// The next number is the note's last letter by date plus one, within the
// company in hand; above 20 nothing more can be sent.
TEST_F(CceCarta, ThePanelProposesTheLetterAfterTheLatestAndStopsAfterTwenty) {
  common::empresa().numeroempresas = 2;
  const QString outra = QStringLiteral("22.222.222/0001-22");
  struct Linha {
    int carta, dia;
    QString cnpj = Cnpj, nota = Numero;
  };
  const auto seguidas = [](int n) {
    QList<Linha> l;
    for (int i = 1; i <= n; ++i) l.append({i, i});
    return l;
  };
  const struct {
    const char* nome;
    QList<Linha> cartas;
    int proxima;
  } casos[] = {
      {"no letters (another note's and company's aside)", {{5, 1, Cnpj, QStringLiteral("000043")}, {6, 2, outra}}, 1},
      {"the latest by date is 7", {{9, 1}, {7, 3}, {12, 4, outra}}, 8},
      {"19 letters: the 20th goes", seguidas(19), 20},
      {"20 letters", seguidas(20), 21},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    testsupport::esvazia(bnc(), {QStringLiteral("[carta correcao]")});
    for (const Linha& l : c.cartas) carta(l.carta, dia(l.dia), l.cnpj, l.nota);
    abrepainel();
    EXPECT_EQ(f->estado.numerocce, c.proxima);
    EXPECT_EQ(f->Label16->text(), QStringLiteral("Número desta Carta %1 Max:20").arg(c.proxima));
    EXPECT_EQ(f->Text7->toPlainText(), Instrucao);
    EXPECT_TRUE(f->vbacc->isVisible());
    EXPECT_EQ(f->vbacc->pos(), QPoint(ui::twips(2760), ui::twips(1560)));
    const bool pode = c.proxima <= 20;
    EXPECT_EQ(f->CommandXPFree13->isEnabled(), pode);
    EXPECT_EQ(f->CommandXPFree13->text(), pode ? QStringLiteral("Ok") : QStringLiteral("Execedeu a 20 Cartas"));
    // The list: the note's letters of the company, newest first.
    const db::RecordSet* rs = f->DataGrid2->recordset();
    ASSERT_NE(rs, nullptr);
    if (c.proxima > 1) {
      db::RecordSet lista = *rs;
      lista.moveFirst();
      EXPECT_EQ(lista["CARTA"].toInt(), c.proxima - 1);
      EXPECT_EQ(lista.count(), c.proxima == 8 ? 2 : c.proxima - 1);
    } else {
      EXPECT_TRUE(rs->eof());
    }
  }
}

TEST_F(CceCarta, ACancelledNoteOrAUserWhoCannotSaveSendsNothing) {
  f->op[4]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Nota Fiscal Cancelada Não permite Carta de Correção!!"));
  f->cce_Click();
  EXPECT_FALSE(f->vbacc->isVisible());
  h.dialogs().expectMessage(QStringLiteral("Nota Fiscal Cancelada Não permite Carta de Correção!!"));
  f->CommandXPFree13_Click();

  f->op[5]->setChecked(true);
  abrepainel();
  security::direitos().podegravar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree13_Click();
  EXPECT_TRUE(roteiro.chamadas.isEmpty());
  EXPECT_EQ(linhas(), 0);
}

// The text is converted, its line breaks made blanks, and checked by its
// length after conversion; the instruction left in the box is a text too.
TEST_F(CceCarta, TheTextIsCheckedAfterItsConversion) {
  const QString curto = QStringLiteral("Necessário informar o texto da correção com no mínimo 15 caracteres");
  const QString longo = QStringLiteral("O texto da correção deve ter até 1000 caracteres");
  const struct {
    const char* nome;
    QString texto;
    QString enviado;  // empty: refused with the box
    QString caixa;
  } casos[] = {
      {"the instruction unchanged", Instrucao, QStringLiteral("Digite o Motivo Com no Minimo 15 DIgitos"), {}},
      {"CR LF as two blanks", QStringLiteral("Transportadora\r\nTRANS LTDA"), QStringLiteral("Transportadora  TRANS LTDA"), {}},
      {"15", QString(15, u'x'), QString(15, u'x'), {}},
      {"13 letters and a line break count 15", QStringLiteral("xxxxxxx\nxxxxxx"), QStringLiteral("xxxxxxx  xxxxxx"), {}},
      {"14", QString(14, u'x'), {}, curto},
      {"15 typed, 14 once the apostrophe is dropped", QString(14, u'x') + u'\'', {}, curto},
      {"1000", QString(1000, u'x'), QString(1000, u'x'), {}},
      {"1001", QString(1001, u'x'), {}, longo},
      {"1000 typed, 1001 once a half is spelled", QString(998, u'x') + QStringLiteral("½"), {}, longo},
  };
  abrepainel();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    roteiro.chamadas.clear();
    if (c.enviado.isEmpty()) {
      h.dialogs().expectMessage(c.caixa);
      f->Text7->setPlainText(c.texto);
      f->CommandXPFree13_Click();
      EXPECT_TRUE(enviados().isEmpty());
      continue;
    }
    h.dialogs().expectQuestion(Falhou, ui::ScriptedDialogs::Contains);
    RespostaComponente recusada;
    recusada.status = 573;
    envia(c.texto, recusada);
    EXPECT_EQ(enviados(), QStringList{c.enviado});
  }
}

TEST_F(CceCarta, ARegisteredLetterIsKeptAndRecorded) {
  for (const bool comprotocolo : {true, false}) {
    SCOPED_TRACE(comprotocolo ? "with its protocol" : "no protocol came back");
    testsupport::esvazia(bnc(), {QStringLiteral("[carta correcao]")});
    QFile::remove(arquivo(Chave + QStringLiteral("-procNFe-CC-e1.XML")));
    abrepainel();
    const QString protocolo = comprotocolo ? QStringLiteral("135240000055555") : QString();
    h.dialogs().expectQuestion(Sucesso);
    envia(QStringLiteral("Transportadora correta: TRANS LTDA"), registrada(protocolo));

    const testnfe::ChamadaComponente& c = roteiro.chamadas.last();
    EXPECT_EQ(c.entradas.value(QStringLiteral("certificado")), QStringLiteral("empresa.pfx"));
    EXPECT_EQ(c.entradas.value(QStringLiteral("ambiente")), QStringLiteral("2"));
    EXPECT_EQ(c.entradas.value(QStringLiteral("versao")), QStringLiteral("1.00"));
    EXPECT_EQ(c.entradas.value(QStringLiteral("chave")), Chave);
    EXPECT_EQ(c.entradas.value(QStringLiteral("lote")), QStringLiteral("1"));
    EXPECT_EQ(c.entradas.value(QStringLiteral("numero")), QStringLiteral("1"));
    EXPECT_EQ(c.entradas.value(QStringLiteral("datahora")), QStringLiteral("2024-03-15 10:00:00"));
    EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Sucesso!\""));

    const QString proc = arquivo(Chave + QStringLiteral("-procNFe-CC-e1.XML"));
    EXPECT_EQ(common::relatorio().arquivoxml, proc);
    EXPECT_EQ(QFile::exists(proc), comprotocolo);
    if (comprotocolo) {
      EXPECT_TRUE(le(proc).startsWith(registrada(protocolo).resultado));
    }
    EXPECT_EQ(f->estado.protocolocce, protocolo);
    EXPECT_EQ(f->texto(85), protocolo);
    EXPECT_EQ(f->texto(86), QStringLiteral("15/03/2024 10:00:05"));

    const QDateTime registro(QDate(2024, 3, 15), QTime(10, 0, 5));
    const db::RecordSet nota =
        bnc().query(QStringLiteral("SELECT * FROM NOTAS WHERE [NUMERO DA NOTA] = ? AND status = ?"), {Numero, true});
    EXPECT_EQ(nota["protocolo cce"].text(), protocolo);
    EXPECT_EQ(nota["Data cce"].toDateTime(), registro);
    const db::RecordSet linha = bnc().query(QStringLiteral("SELECT * FROM [carta correcao]"));
    ASSERT_FALSE(linha.eof());
    EXPECT_EQ(linha["NOTA"].text(), Numero);
    EXPECT_EQ(linha["CARTA"].toInt(), 1);
    EXPECT_EQ(linha["DATA"].toDateTime(), registro);
    EXPECT_EQ(linha["PROTOCOLO"].text(), protocolo);
    EXPECT_EQ(linha["texto"].text(), QStringLiteral("Transportadora correta: TRANS LTDA"));
    EXPECT_EQ(linha["cnpj"].text(), Cnpj);
    EXPECT_EQ(linhas(), 1);
  }
}

// An NFC-e's letter lies beside its other files, in its consumer's
// folder, and goes on its own header: an NF-e of the same number keeps
// none of it.
TEST_F(CceCarta, AnNfceLetterGoesToItsConsumersFolderAndItsOwnHeader) {
  common::shared().tiponota = 5;
  f->Text13[0]->setText(QStringLiteral("123.456.789-09"));
  insere(bnc(), QStringLiteral("NFCE"),
         {{QStringLiteral("NUMERO DA NOTA"), Numero}, {QStringLiteral("status"), true}, {QStringLiteral("cnpj"), Cnpj}});
  abrepainel();
  h.dialogs().expectQuestion(Sucesso);
  envia(QStringLiteral("Transportadora correta: TRANS LTDA"), registrada(QStringLiteral("135240000077777")));
  const QString proc = QDir(fiscal::estadofiscal().pastanfe)
                           .filePath(QStringLiteral("cliente-12345678909/") + Chave + QStringLiteral("-procNFe-CC-e1.XML"));
  EXPECT_EQ(common::relatorio().arquivoxml, proc);
  EXPECT_TRUE(QFile::exists(proc));
  EXPECT_EQ(bnc().query(QStringLiteral("SELECT * FROM NFCE"))["protocolo cce"].text(), QStringLiteral("135240000077777"));
  EXPECT_TRUE(bnc().query(QStringLiteral("SELECT * FROM NOTAS"))["protocolo cce"].isNull());
}

TEST_F(CceCarta, ARefusedLetterKeepsTheReasonInItsFileAndRecordsNothing) {
  carta(1, dia(1));
  abrepainel();
  RespostaComponente recusada;
  recusada.status = 573;
  recusada.mensagem = QStringLiteral("Rejeicao: Duplicidade de Evento");
  h.dialogs().expectQuestion(Falhou + u'\r' + recusada.mensagem + QStringLiteral("\r\r"));
  envia(QStringLiteral("Transportadora correta: TRANS LTDA"), recusada);
  EXPECT_EQ(h.dialogs().shown().last().title, s.titulomsg);
  const QString falha = arquivo(Chave + QStringLiteral("-falhaC2.XML"));
  EXPECT_EQ(common::relatorio().arquivoxml, falha);
  EXPECT_TRUE(le(falha).startsWith(recusada.mensagem));
  EXPECT_FALSE(QFile::exists(arquivo(Chave + QStringLiteral("-procNFe-CC-e2.XML"))));
  EXPECT_EQ(linhas(), 1);
  EXPECT_TRUE(bnc().query(QStringLiteral("SELECT * FROM NOTAS"))["protocolo cce"].isNull());
  EXPECT_TRUE(f->texto(85).isEmpty());

  // A typed key that cannot name a file writes none.
  const QString fora = QStringLiteral("../../") + Chave.left(38);
  f->escreve(44, fora);
  h.dialogs().expectQuestion(Falhou, ui::ScriptedDialogs::Contains);
  envia(QStringLiteral("Transportadora correta: TRANS LTDA"), recusada);
  EXPECT_TRUE(common::relatorio().arquivoxml.isEmpty());
  EXPECT_FALSE(QFile::exists(QDir(pastacliente).filePath(fora + QStringLiteral("-falhaC2.XML"))));
}

// A second "Ok" sends the same number again and finds its row; "NOVA"
// moves on; a double click picks a listed letter without touching the
// number being written.
TEST_F(CceCarta, TheNumberMovesOnlyWithNovaAndAPickLeavesIt) {
  abrepainel();
  for (const char* protocolo : {"135240000000001", "135240000000002"}) {
    h.dialogs().expectQuestion(Sucesso);
    envia(QStringLiteral("Transportadora correta: TRANS LTDA"), registrada(QString::fromLatin1(protocolo)));
  }
  EXPECT_EQ(roteiro.chamadas.last().entradas.value(QStringLiteral("numero")), QStringLiteral("1"));
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(f->estado.numerocce, 1);

  f->CommandXPFree30_Click();
  EXPECT_EQ(f->estado.numerocce, 2);
  EXPECT_FALSE(f->CommandXPFree29->isEnabled());

  testsupport::esvazia(bnc(), {QStringLiteral("[carta correcao]")});
  carta(1, dia(1));
  carta(2, dia(2));
  abrepainel();
  f->DataGrid2->setRow(1);
  f->DataGrid2_DblClick();
  EXPECT_EQ(f->estado.cceescolhida, 1);
  EXPECT_EQ(f->estado.numerocce, 3);
  EXPECT_EQ(f->Label16->text(), QStringLiteral("Número desta Carta 1 Max:20"));
  EXPECT_EQ(f->Text7->toPlainText(), QStringLiteral("CORRECAO NUMERO 1 DA NOTA"));
  EXPECT_TRUE(f->CommandXPFree29->isEnabled());
}

}  // namespace
