// The OK road of the note form: the steps each document type goes
// through, every refusal with its tab and focus, the setting files, the
// printed form's capacity, the NCM, the item step of each save result, the
// error box and the lock while the road waits.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimeZone>
#include <QTimer>

#include "common/menu_path.h"
#include "common/report_request.h"
#include "common/setting_files.h"
#include "fiscal/emission_record.h"
#include "fiscal/item_row_record.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/final_items_record.h"
#include "fiscal/note_opening_record.h"
#include "pedidos_fixture.h"
#include "common/installation.h"
#include "fiscal/fiscal_state.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/stub_nfse_nacional.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "servico_roteiro.h"
#include "support/final_rows.h"
#include "transmissor_roteiro.h"
#include "registers/product_record.h"
#include "security/rights.h"
#include "support/final_rows.h"

namespace {

using testpedidos::Nota;

const QString Numero = QStringLiteral("000123");
const QString Pedido = QStringLiteral("00042-0001");
const QString PerguntaHomologacao = QStringLiteral(
    "Voce esta em ambiente de Homologação deseja Gravar o contas a receber?? se Você gravar tera que exclui-las manualmente!!");

// What the road's own stand-ins recorded, without the header save's own
// record (the save's checks are its own).
QStringList daestrada(const QStringList& chamadas) {
  QStringList r;
  for (const QString& c : chamadas)
    if (c != QLatin1String("Gravanotatemp")) r << c;
  return r;
}

class Emissao : public Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    testsupport::installProgramTables({{"mestre1", "VENDEDOR"},
                                       {"mestre3", "ORDEM"},
                                       {"mestre3", "ANDAMENTO"},
                                       {"mestre5", "selos"},
                                       {"mestre", "NIVEIS DE MATERIAIS"}});
    aliquota(QStringLiteral("SP"), 18.0);
    // The service invoices' municipality, of the generic layout.
    bnc().execute(QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (3550308, 'GINFES')"));
    // The printed form holds ten product lines and ten service lines.
    common::configuracoes().configuracao[37] = 10;
    common::configuracoes().configuracao[38] = 10;
    common::empresa().cidadeemitente = QStringLiteral("São Paulo");
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("VENDEDOR SETE"));
    // The nature makes no receivables of its own: the items step's
    // commissions and receivables are final_items_test's.
    bnc().execute(
        QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL, [LANCAR CONTAS], ENTRADA) "
                       "VALUES ('5102', 'VENDA', TRUE, FALSE, FALSE)"));
    // The saved note's final item tables.
    testsupport::installProgramTables({{"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS1"},
                                       {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"}});
    // The quote an authorised note marks.
    testsupport::installProgramTables({{"ORCAMENTOS", "ORCAMENTOS ENVIADOS"}});
  }

  // The form of the type with a note every check of the road passes: its
  // number, quote, client, date, salesman, nature, carrier, the first
  // instalment's cash box, the series and one line (a product, a service
  // on a service invoice); an NF-e's or NFC-e's header row as the save
  // leaves it, unless semcabecalho.
  bool semcabecalho_ = false;
  void pronta(int modo, bool semcabecalho = false) {
    semcabecalho_ = semcabecalho;
    geraxml = 1;
    testsupport::escrevefinais(bnc().database(), [&] {
      for (const char* tabela : {"CADASTRO DE CLIENTES", "NOTAS", "NOTAS1", "NFCE"})
        bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela)));
    });
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    clientecompleto(QStringLiteral("00042"));
    if (!semcabecalho && (modo == 3 || modo == 5)) nota(modo == 3 ? "NOTAS" : "NFCE", Numero, true, Pedido);
    abre(modo);
    roteiro.fila.clear();
    testnfe::RespostaComponente escolhido;
    escolhido.status = nfe::CertificadoEscolhido;
    escolhido.nome = QStringLiteral("empresa.pfx");
    roteiro.sempre.insert(QStringLiteral("EscolheCertificado2G"), escolhido);
    // The batch received and the note authorised.
    testnfe::RespostaComponente recebido;
    recebido.status = 103;
    recebido.recibo = QStringLiteral("351000000000001");
    recebido.resultado = QStringLiteral("<NFe>assinada</NFe>");
    roteiro.sempre.insert(QStringLiteral("EnviaLoteNFe2G"), recebido);
    testnfe::RespostaComponente autorizado;
    autorizado.status = 100;
    autorizado.protocolo = QStringLiteral("135240000000001");
    autorizado.datahora = QStringLiteral("2024-03-15T10:00:00-03:00");
    autorizado.resultado = QStringLiteral("<nfeProc/>");
    roteiro.sempre.insert(QStringLiteral("BuscaRetornoLote2G"), autorizado);
    f->componentenfe = roteiro.fabrica();
    // An NFC-e's files are in its consumer's folder.
    if (modo == 5) f->Text13[0]->setText(QStringLiteral("12345678909"));
    f->geradornfe = [this, modo](int, const QString&, const fiscal::EscolhasNfe& e) {
      entregues = e;
      fiscal::GeracaoNfe g;
      g.resultado = geraxml;
      g.avisos = avisosnfe;
      if (geraxml != 1) return g;
      g.chave = Chave;
      // The file the sending reads.
      const QString pasta = fiscal::pastadocliente(fiscal::estadofiscal().pastanfe, modo, Pedido, f->Text13[0]->text());
      QDir().mkpath(pasta);
      g.arquivo = QDir(pasta).filePath(Chave + (modo == 5 ? QStringLiteral("-nfce.XML") : QStringLiteral("-nfe.XML")));
      fiscal::SALVA_NF(QStringLiteral("<NFe/>"), g.arquivo);
      return g;
    };
    // The RPS record's builders have tests of their own: here the text the
    // conversion reads, converted by a municipality of the generic layout.
    f->geradorrps = [](int, const fiscal::EntradaRps& e) {
      fiscal::LoteRps lote;
      const QString pasta = fiscal::pastadocliente(e.pastanfse, 4, e.cliente, {});
      QDir().mkpath(pasta);
      lote.arquivo = QDir(pasta).filePath(QStringLiteral("lote_") + e.nota + QStringLiteral(".txt"));
      lote.gerado = fiscal::SALVA_NF(QStringLiteral("RPS"), lote.arquivo);
      return lote;
    };
    f->cbws->clear();
    f->cbws->addItem(QStringLiteral("3550308 - SAO PAULO"));
    testnfse::RespostaServico convertido;
    convertido.status = nfse::Convertido;
    convertido.resultado = QStringLiteral("<EnviarLoteRpsEnvio/>");
    roteironfse.sempre.insert(QStringLiteral("GerarXmlLote"), convertido);
    testnfse::RespostaServico loterecebido;
    loterecebido.status = nfse::Sucesso;
    loterecebido.statustexto = QStringLiteral("5000 - Lote recebido");
    loterecebido.protocolo = QStringLiteral("PROT-RPS");
    loterecebido.datahora = QStringLiteral("2024-03-15T10:00:00");
    roteironfse.sempre.insert(QStringLiteral("TransmitirLote"), loterecebido);
    f->componentenfse = roteironfse.fabrica();
    f->escreve(11, Numero);
    f->estado.notanova = false;  // the note of that number is this form's
    f->escreve(0, Pedido);
    f->escreve(2, QStringLiteral("00042"));
    f->escreve(1, QStringLiteral("15/03/2024"));
    f->escreve(4, QStringLiteral("00007"));
    f->escreve(13, QStringLiteral("5102"));
    f->escreve(29, QStringLiteral("VENDA"));
    f->escreve(6, QStringLiteral("1"));
    f->estado.flagsnatureza = {true, true};
    f->estado.dataultimanota = QDate(2024, 3, 15);
    caixa(2, QStringLiteral("1-LOJA"));
    f->Combo5->clear();
    f->Combo5->addItem(QStringLiteral("001"));
    f->Combo7->setCurrentIndex(0);
    // A service invoice holds services only.
    itemdanota(Numero, modo, QStringLiteral("20001"), QStringLiteral("EXTINTOR"), modo == 4);
    mostraitens();
    // No line is left queued, and the user may save.
    f->Timer1->stop();
    s.etapa = 0;
    security::direitos().podegravar = true;
    iniciadas.clear();
    // The header save's own checks and rows are its tests'; here it saves.
    // A service invoice's header row is what its batch reads.
    // The header row is what the note's lines name (and a service
    // invoice's batch reads), but where the case has none.
    f->salvacabecalho = [this] {
      iniciadas << QStringLiteral("Gravanotatemp");
      const fiscal::TabelaNota t = fiscal::tabeladanota(s.tiponota);
      if (!semcabecalho_ &&
          bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(t.tabela), {Numero}).toInt() == 0)
        nota(t.tabela.toUtf8().constData(), Numero, t.status, Pedido);
      return 2;
    };
    // The print step is its own tests'; here it is only recorded.
    f->passoimpressao = [] {};
  }
  void caixa(int i, const QString& texto) {
    const QSignalBlocker b(f->c[i]);
    f->c[i]->clear();
    if (!texto.isEmpty()) f->c[i]->addItem(texto);
  }
  void mostraitens() { fiscal::itensdanota(*f->Movimentos, Numero, s.tiponota); }
  // The note as it stood before a press authorised it, to press OK again.
  void naoenviada() {
    // Its batch no longer received either: the authority holds it no more.
    testsupport::escrevefinais(bnc().database(), [&] {
      for (const char* tabela : {"NOTAS", "NFCE"})
        bnc().execute(QStringLiteral("UPDATE [%1] SET PROTOCOLO = NULL, autorizacao = NULL, Transmitida = FALSE")
                          .arg(QLatin1String(tabela)));
    });
    f->escreve(46, QString());
  }

  // Presses OK with the clock moving through the road's waits.
  void pressiona(const std::function<void()>& durante = {}) {
    QTimer relogio;
    relogio.setInterval(0);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
      if (durante) durante();
      h.clock().advance(1000);
    });
    relogio.start();
    f->CM_Click();
  }
  // The authorised note on the form, its certificate chosen, with
  // "Cancelada: Sim" marked; the authority answers its cancellation event
  // with that status.
  void cancelamarcado(int status, const QString& mensagem = {}) {
    f->escreve(43, QStringLiteral("empresa.pfx"));
    core::startup().certificadoescolhido = true;
    f->escreve(44, Chave);
    f->escreve(46, QStringLiteral("135240000012345 15/03/2024 10:00:00"));
    testnfe::RespostaComponente evento;
    evento.status = status;
    evento.mensagem = mensagem;
    roteiro.responde(QStringLiteral("CancelaEventoNFe2G"), evento);
    f->op[4]->setChecked(true);
  }
  // What the generation answers, the key it makes and what it was handed.
  int geraxml = 1;
  std::vector<common::Aviso> avisosnfe;  // the notices the NF-e builder returns
  testnfe::Roteiro roteiro;
  testnfse::Roteiro roteironfse;
  fiscal::EscolhasNfe entregues;
  inline static const QString Chave = QStringLiteral("35240311111111000111550010000001231876543210");
  // The national issuer's road against the loopback peer: a day its
  // schemas (today's edition) are in force on, its address, the test CA a
  // root the data folder keeps (the peer signs under it), the company's
  // row with that regime (null: none stored) and the service nature.
  void emissornacional(const testnfse::StubNacional& peer, const QVariant& crt) {
    h.clock().setNow(QDateTime(QDate(2027, 1, 4), QTime(10, 0), QTimeZone(-3 * 3600)));
    ASSERT_TRUE(peer.pronto()) << qPrintable(peer.erro());
    common::instalacao().nfsenacionalrestrita = peer.configuracao().endereco;
    common::instalacao().arquivoca = testnfe::pki().ca;
    ASSERT_TRUE(QDir(h.dataFolder()).mkpath(QStringLiteral("raizes")));
    ASSERT_TRUE(QFile::copy(testnfe::pki().ca, QDir(h.dataFolder()).filePath(QStringLiteral("raizes/teste.pem"))));
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (CGC, crt, [codigo municipio], [nfse nbs], [nfse indop]) "
                                 "VALUES (?, ?, '3509502', '120011000', '100301')"),
                  {common::empresa().cnpjempresa, crt});
    bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL, [CST IBS CBS], [CCLASSTRIB IBS CBS]) "
                                 "VALUES ('1', 'TRIBUTACAO NO MUNICIPIO', TRUE, '000', '000001')"));
    common::empresa().codmunicipioemitente = QStringLiteral("3509502");
  }
  // The service note sent to the national issuer (nacional) or the city:
  // the certificate the chooser names, opened as the chooser leaves it,
  // and the header save leaving the note, of that services' value, as the
  // DPS reads it.
  void notadeservico(bool nacional, int valor) {
    nfe::Certificados::daexecucao().guarda(
        QDir(fiscal::estadofiscal().pastacertificado).absoluteFilePath(QStringLiteral("empresa.pfx")),
        nfe::Certificado::abre(testnfe::pki().cliente, testnfe::pki().senha, QDateTime::currentDateTime()));
    common::empresa().crtempresa = nacional ? QStringLiteral("1") : QStringLiteral("3");
    common::empresa().destinonfse = nacional ? common::NfseDestino::NacionalRestrita : common::NfseDestino::Prefeitura;
    f->salvacabecalho = [this, valor] {
      iniciadas << QStringLiteral("Gravanotatemp");
      if (bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS1 WHERE [NUMERO DA NOTA] = ?"), {Numero}).toInt() > 0) return 2;
      bnc().execute(QStringLiteral("INSERT INTO NOTAS1 ([NUMERO DA NOTA], status, cnpj, [CODIGO DO CLIENTE], [DATA EMISSAO], "
                                   "CPOF, [VALOR TOTAL DOS SERVICOS], issretido, CANCELADA, [CODIGO PEDIDO]) "
                                   "VALUES (?, TRUE, ?, '00042', ?, ?, ?, FALSE, FALSE, ?)"),
                    {Numero, common::empresa().cnpjempresa, QDateTime(QDate(2024, 3, 15), QTime(10, 0)),
                     f->Combo3->currentText().left(1), valor, Pedido});
      return 2;
    };
  }
  // The refusal's own message box: exibemensagem's.
  void recusa(const QString& texto) { h.dialogs().expectMessage(texto); }

  QString arquivo(const QString& pasta, const QString& nome) {
    QFile a(QDir(pasta).filePath(nome));
    if (!a.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
    return QString::fromLatin1(a.readAll());
  }
};

// --- The road of each type ----------------------------------------------------------

TEST_F(Emissao, EachTypeGoesThroughTheStepsOfItsRoad) {
  const struct {
    int modo;
    QList<int> passos;
    QStringList chamadas;
  } casos[] = {
      {1,
       {1, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 22},
       {"baixaestoquenota", "gravaitensnota 1", "imprimenotaagora", "registraboletos 000123"}},
      {2,
       {1, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 22},
       {"baixaestoquenota", "gravaitensnota 1", "imprimenotaagora", "registraboletos 000123"}},
      {3,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 22},
       {"baixaestoquenota", "gravaitensnota 1", "imprimenotaagora", "geraxmlnfe 000123", "escolhecertificado", "assinaenvianfe",
        "bautoriza", "registraboletos 000123"}},
      {4,
       {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 18, 20, 21, 22},
       {"baixaestoquenota", "gravaitensnota 1", "imprimenotaagora", "escolhecertificado", "enviarloterps",
        "registraboletos 000123"}},
      {5,
       {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 17, 18, 19, 22},
       {"baixaestoquenota", "gravaitensnota 1", "imprimenotaagora", "geraxmlnfe 000123", "escolhecertificado", "assinaenvianfe",
        "bautoriza", "registraboletos 000123"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    pronta(c.modo);
    if (c.modo <= 2)
      h.dialogs()
          .expectQuestion(QStringLiteral("Confirma os Dados da Nota?\rSE CONFIRMADOS A NOTA NÃO PODERÁ SER ALTERADA"))
          .answer(ui::vbYes);
    pressiona();
    EXPECT_EQ(f->passosemissao, c.passos);
    EXPECT_EQ(daestrada(iniciadas), c.chamadas);
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(f->CM->isEnabled());
    EXPECT_FALSE(f->Timer2->isEnabled());
    EXPECT_EQ(common::relatorio().nomeexportacao, QStringLiteral("Nf_000123"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

// --- Refusals ------------------------------------------------------------------------

TEST_F(Emissao, EachRefusalTellsWhyAndEndsThePressWhereTheFieldIs) {
  const struct {
    const char* nome;
    int modo;
    std::function<void()> prepara;
    QString mensagem;
    bool plataforma;  // the platform's box, not exibemensagem
    int aba;          // the tab shown after, -1 any
    const char* foco;
    int passo;  // the road's last step
  } casos[] = {
      {"no date", 4, [this] { f->escreve(1, QString()); }, "Entre uma data Valida!!", true, -1, nullptr, 5},
      {"a day before the last note", 1, [this] { f->escreve(1, QStringLiteral("14/03/2024")); },
       "Data de Emissão Inválida (Menor que a data da ultima nota): 15/03/2024", true, -1, nullptr, 5},
      {"no right", 3, [] { security::direitos().podegravar = false; }, "Você Não Esta Autorizado a Gravar!", false, -1, nullptr,
       6},
      {"first instalment without cash box", 1, [this] { caixa(2, QString()); },
       "Selecione um Caixa para a primeira Parcela por Favor!\rCrie um caixa, com o seu banco.\rOnde fica: menu Arquivos > "
       "Financeiro > Criar Caixas",
       false, 2, "c(2)", 8},
      {"empty first day box too", 1,
       [this] {
         f->escreve(12, QString());
         caixa(2, QString());
       },
       "Selecione um Caixa para a primeira Parcela por Favor!\rCrie um caixa, com o seu banco.\rOnde fica: menu Arquivos > "
       "Financeiro > Criar Caixas",
       false, 2, "c(2)", 8},
      {"tenth instalment", 3, [this] { f->escreve(69, QStringLiteral("300")); },
       "Selecione um Caixa para a Decima parcela por Favor!\rCrie um caixa, com o seu banco.\rOnde fica: menu Arquivos > "
       "Financeiro > Criar Caixas",
       false, 2, "c(11)", 8},
      {"no number", 1, [this] { f->escreve(11, QStringLiteral("  ")); }, "Falta o Número da Nota", false, -1, nullptr, 9},
      {"no CNPJ", 3,
       [this] {
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = '  ' WHERE [CODIGO DO CLIENTE] = '00042'"));
       },
       "Cliente sem  Cnpj Impossivel continuar!!...", false, -1, nullptr, 10},
      {"no CEP, setting 13 on", 3,
       [this] {
         common::configuracoes().configuracao[13] = true;
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET cep = NULL WHERE [CODIGO DO CLIENTE] = '00042'"));
       },
       "Cliente sem Cep Impossivel continuar!!...", false, -1, nullptr, 10},
      {"no registration, setting 13 on", 3,
       [this] {
         common::configuracoes().configuracao[13] = true;
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET cep = '01001-000', INCESTAT = '' "
                                        "WHERE [CODIGO DO CLIENTE] = '00042'"));
       },
       "Cliente sem Inscrição Estadual Impossivel continuar!!...", false, -1, nullptr, 10},
      {"foreign import without its document number", 3,
       [this] {
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET estado = 'EX', CGC = '' WHERE [CODIGO DO CLIENTE] = '00042'"));
         f->Check4->setChecked(true);
       },
       "Falta o Número do documento de Importação!!", false, -1, nullptr, 10},
      {"foreign import without its customs value", 3,
       [this] {
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET estado = 'EX' WHERE [CODIGO DO CLIENTE] = '00042'"));
         f->Check4->setChecked(true);
         for (int i : {52, 53}) f->escreve(i, QStringLiteral("1"));
         f->m[47]->setText(QString());
         for (int i : {48, 49, 50}) f->m[i]->setText(QStringLiteral("1"));
       },
       "Falta a Base de Calculo do Imposto da importação!!", false, -1, nullptr, 10},
      {"cancelled before", 3,
       [this] {
         f->op[4]->setChecked(true);
         f->escreve(63, QStringLiteral("135 15/03/2024 10:00:00"));
       },
       "Nota Fiscal Já foi Cancelada..!!", false, -1, nullptr, 11},
      {"cancelled at the authority, its mark empty", 3,
       [this] {
         bnc().execute(QStringLiteral("UPDATE NOTAS SET CANCELADA = NULL, cancelamento = '135150000012345 21/12/2015 10:20:30'"));
       },
       "Nota Fiscal Já foi Cancelada..!!", false, -1, nullptr, 11},
      {"no nature", 5, [this] { f->escreve(13, QString()); },
       "O Campo Natureza da Operação Esta Vázio!\rOnde fica: menu Arquivos > Cadastros > Naturezas de Operação", false, -1,
       "t(13)", 12},
      {"nature not from the list", 1, [this] { f->escreve(29, QString()); },
       "Por Favor Selecione Uma Natureza de Operação na Lista!\rOnde fica: menu Arquivos > Cadastros > Naturezas de Operação",
       false, -1, nullptr, 12},
      {"no carrier", 3, [this] { f->escreve(6, QStringLiteral(" ")); },
       "Falta o Número da Transportadora\rA entrega pela própria empresa também é uma transportadora (\"NOSSO CARRO\").\rOnde "
       "fica: menu Arquivos > Cadastros > Transportadora",
       false, 1, "t(6)", 12},
      {"no quote", 4, [this] { f->escreve(0, QString()); },
       "Entre o Número do pedido!\rDigite o código do cliente ou o número do orçamento no campo Orçamento.\r"
       "Onde fica: menu Arquivos > Cadastros > Clientes",
       false, -1, nullptr, 14},
      {"no quote, series A", 2, [this] { f->escreve(0, QString()); },
       "Entre o Número do pedido!\rDigite o código do cliente ou o número do orçamento no campo Orçamento.\r"
       "Onde fica: menu Arquivos > Cadastros > Clientes",
       false, -1, nullptr, 14},
      {"no items", 3,
       [this] {
         key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
         mostraitens();
       },
       "Esta nota não tem itens!\rdigite pelo menos 1 item para continuar!", false, -1, nullptr, 15},
      {"an empty NCM", 3,
       [this] { itemdanota(Numero, 3, QStringLiteral("10001"), QStringLiteral("RECARGA"), true, QString(QLatin1String(""))); },
       "Existem produtos Sem o Ncm Isso impossibilita Salvar a nota!\r O CAMPO NCM É OBRIGATORIO", false, -1, nullptr, 17},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    pronta(c.modo);
    f->SSTab1->setCurrentIndex(0);
    c.prepara();
    if (c.plataforma)
      h.dialogs().expectQuestion(c.mensagem);
    else
      recusa(c.mensagem);
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->passosemissao.last(), c.passo);
    EXPECT_TRUE(daestrada(iniciadas).isEmpty()) << daestrada(iniciadas).join(u',').toStdString();
    if (c.aba >= 0) {
      EXPECT_EQ(f->SSTab1->currentIndex(), c.aba);
    }
    if (c.foco) {
      EXPECT_EQ(h.focusedName(), QString::fromLatin1(c.foco));
    }
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
    if (std::string(c.nome) == "nature not from the list") {
      EXPECT_TRUE(f->texto(13).isEmpty());
    }
    security::direitos().podegravar = true;
    common::configuracoes().configuracao[13] = QVariant();
  }
}

TEST_F(Emissao, WhatPassesTheChecks) {
  const struct {
    const char* nome;
    int modo;
    std::function<void()> prepara;
  } casos[] = {
      {"the last note's date", 1, [] {}},
      {"a stored row skips the dates", 3, [this] { f->escreve(1, QStringLiteral("sem data")); }},
      {"second instalment at 0 days needs no cash box", 1, [this] { f->escreve(7, QStringLiteral("0")); }},
      {"a referenced note needs no cash box", 1,
       [this] {
         caixa(2, QString());
         f->escreve(41, QStringLiteral("000100"));
       }},
      {"setting 13 off: no CEP nor registration", 3,
       [this] {
         bnc().execute(
             QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET cep = NULL, INCESTAT = NULL WHERE [CODIGO DO CLIENTE] = '00042'"));
       }},
      {"foreign client without CNPJ", 3,
       [this] {
         bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET estado = 'EX', CGC = NULL WHERE [CODIGO DO CLIENTE] = '00042'"));
       }},
      {"complementary NF-e without items", 3,
       [this] {
         key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
         mostraitens();
         f->Combo7->setCurrentIndex(1);
       }},
      {"a null NCM", 5,
       [this] { itemdanota(Numero, 5, QStringLiteral("20002"), QStringLiteral("SUPORTE"), false, QVariant()); }},
      {"NFC-e without salesman, client or quote", 5,
       [this] {
         f->escreve(4, QString());
         f->escreve(0, QString());
       }},
      {"RPS without nature or carrier", 4,
       [this] {
         for (int i : {13, 29, 6}) f->escreve(i, QString());
         // No nature read: the form's receivables flag stands, asked in homologation.
         h.dialogs().expectQuestion(PerguntaHomologacao).answer(ui::vbNo);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    pronta(c.modo);
    c.prepara();
    if (c.modo <= 2)
      h.dialogs()
          .expectQuestion(QStringLiteral("Confirma os Dados da Nota?"), ui::ScriptedDialogs::Contains)
          .answer(ui::vbYes);
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->passosemissao.last(), 22);
    EXPECT_TRUE(daestrada(iniciadas).contains(QStringLiteral("baixaestoquenota")));
  }
}

TEST_F(Emissao, TheRealHeaderSaveSavesTheNoteOrEndsThePressAtOnce) {
  // Saved: the header row is written and the road goes on to the items.
  pronta(1);
  f->salvacabecalho = {};
  h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados da Nota?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE [NUMERO DA NOTA] = ? AND status = FALSE"), {Numero}).toInt(),
            1);
  EXPECT_EQ(daestrada(iniciadas),
            (QStringList{"baixaestoquenota", "gravaitensnota 1", "imprimenotaagora", "registraboletos 000123"}));
  // Refused: no write-off, no order mark, no item step.
  pronta(3);
  f->salvacabecalho = {};
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ESTADO = NULL"));
  recusa(QStringLiteral("Cliente sem estado Cadastrado Impossivel Salvar a Nota!"));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->passosemissao.last(), 18);
  EXPECT_TRUE(daestrada(iniciadas).isEmpty());
}

TEST_F(Emissao, TheSalesmanOnlyWarnsAndANatureWithoutReceivablesZeroesTheAmounts) {
  pronta(1);
  f->escreve(4, QStringLiteral("00099"));
  f->estado.flagsnatureza = {true, false};
  caixa(2, QString());
  for (int i : fiscal::pedidos::valorparcela) f->m[i]->setText(QStringLiteral("12,50"));
  recusa(QStringLiteral("Vendedor Não Cadastrado!!\rOnde fica: menu Arquivos > Cadastros > Vendedores"));
  h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados da Nota?"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  for (int i : fiscal::pedidos::valorparcela) EXPECT_EQ(f->m[i]->text(), QStringLiteral("0,00")) << i;
  // Answering No to the confirmation saves nothing.
  EXPECT_EQ(f->passosemissao.last(), 16);
  EXPECT_TRUE(daestrada(iniciadas).isEmpty());

  // An empty box says where the code goes.
  pronta(3);
  recusa(QStringLiteral("Vendedor Não Cadastrado!!\rDigite o código do vendedor no campo Vendedor.\r"
                        "Onde fica: menu Arquivos > Cadastros > Vendedores"));
  f->escreve(4, QString());
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The code as typed, or typed short for the register's five digits.
  for (const char* codigo : {"00007", "7", "07"}) {
    SCOPED_TRACE(codigo);
    pronta(3);
    f->escreve(4, QString::fromLatin1(codigo));
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->l[4]->text(), QStringLiteral("VENDEDOR SETE"));
    EXPECT_EQ(f->t[4]->text(), QStringLiteral("00007"));
  }
}

// --- Offsets and files ---------------------------------------------------------------

TEST_F(Emissao, TheUtcOffsetFollowsTheSummerTimeAndTheCity) {
  const struct {
    bool semverao;
    const char* cidade;
    const char* fuso;
  } casos[] = {
      {true, "Manaus", "-04:00"},    {true, "MANAUS", "-04:00"},   {true, "manaus", "-04:00"},
      {true, "Fernando de Noronha", "-02:00"}, {true, "FERNANDO DE NORONHA", "-02:00"},
      {true, "São Paulo", "-03:00"}, {true, "Manaus AM", "-03:00"}, {true, "Mánaus", "-03:00"},
      {false, "Manaus", "-03:00"},   {false, "Fernando de Noronha", "-01:00"}, {false, "Recife", "-02:00"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(fiscal::fusohorario(c.semverao, QString::fromUtf8(c.cidade)), QString::fromLatin1(c.fuso)) << c.cidade;

  // Through the road: no option chosen is summer time.
  pronta(3);
  common::empresa().cidadeemitente = QStringLiteral("Manaus");
  f->Option4->setAutoExclusive(false);
  f->Option5->setAutoExclusive(false);
  f->Option4->setChecked(false);
  f->Option5->setChecked(false);
  pressiona();
  EXPECT_EQ(f->estado.fusohorario, QStringLiteral("-03:00"));
  f->Option5->setChecked(true);
  naoenviada();
  pressiona();
  EXPECT_EQ(f->estado.fusohorario, QStringLiteral("-04:00"));
}

TEST_F(Emissao, TheElectronicTypesWriteTheirEnvironmentAndSeriesFiles) {
  const QString dados = h.dataFolder();
  const struct {
    int modo;
    const char* serie;
    const char* arquivo;
    const char* conteudo;
  } casos[] = {
      {3, "001", "serienfe.TXT", "1\r\n"},
      {5, " 7 ", "serienfce.TXT", "7\r\n"},
      {4, "A1", "serienfse.TXT", "0\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    pronta(c.modo);
    fiscal::estadofiscal().ambiente = 1;
    f->Combo5->clear();
    f->Combo5->addItem(QString::fromLatin1(c.serie));
    f->Combo7->setCurrentIndex(2);
    pressiona();
    EXPECT_EQ(arquivo(dados, QString::fromLatin1(c.arquivo)), QString::fromLatin1(c.conteudo));
    EXPECT_EQ(arquivo(fiscal::estadofiscal().pastacertificado, QStringLiteral("AMBIENTE.TXT")), QStringLiteral("1\r\n"));
    EXPECT_EQ(f->estado.finalidadenfe, 3);
    EXPECT_EQ(fiscal::leambiente(fiscal::estadofiscal().pastacertificado), 1);
  }
  EXPECT_EQ(fiscal::leserie(dados, 3), 1);

  // A printed note writes none.
  for (const QString& n : QDir(dados).entryList({QStringLiteral("serie*")}, QDir::Files)) QFile::remove(QDir(dados).filePath(n));
  const QString certificado = fiscal::estadofiscal().pastacertificado;
  QFile::remove(QDir(certificado).filePath(QStringLiteral("AMBIENTE.TXT")));
  for (int modo : {1, 2}) {
    pronta(modo);
    h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados da Nota?"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
    pressiona();
  }
  EXPECT_TRUE(QDir(dados).entryList({QStringLiteral("serie*")}, QDir::Files).isEmpty());
  EXPECT_EQ(arquivo(certificado, QStringLiteral("AMBIENTE.TXT")), QStringLiteral("<none>"));
}

// --- Capacity of the printed form ----------------------------------------------------

TEST_F(Emissao, APrintedNoteFitsItsFormOrLosesTheExcess) {
  common::configuracoes().configuracao[38] = 2;  // product lines
  common::configuracoes().configuracao[37] = 1;  // service lines
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  const auto linhas = [&] {
    QStringList r;
    const db::RecordSet rs = bnc1.query(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
    for (int i = 0; i < rs.count(); ++i) r << rs.valueAt(i, 0).toString();
    return r;
  };
  const QString confirma = QStringLiteral("Confirma os Dados da Nota?");

  // Exactly as many as the form holds: no message.
  pronta(1);
  itemdanota(Numero, 1, QStringLiteral("20002"), QStringLiteral("SUPORTE"), false);
  itemdanota(Numero, 1, QStringLiteral("10001"), QStringLiteral("RECARGA"), true);
  h.dialogs().expectQuestion(confirma, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // One product more: No ends the press with the lines kept.
  itemdanota(Numero, 1, QStringLiteral("20003"), QStringLiteral("PLACA"), false);
  recusa(common::comcaminho(
      QStringLiteral("Existem Mais Produtos Nesta Nota do que o Formulário Comporta!\rRetorne e Retire (1) Produtos Para Continuar!"),
      common::caminhos::linhasprodutos()));
  h.dialogs().expectQuestion(QStringLiteral("Deseja retirar automaticamente os (1) Produtos ?")).answer(ui::vbNo);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas().size(), 4);
  EXPECT_EQ(h.dialogs().shown().last().style & ui::vbDefaultButton2, ui::vbDefaultButton2);

  // Yes: the first line goes with its twin, the note is recounted and not saved.
  itemdanota(Numero, 1, QStringLiteral("20001"), QStringLiteral("EXTINTOR"), false);
  recusa(common::comcaminho(
      QStringLiteral("Existem Mais Produtos Nesta Nota do que o Formulário Comporta!\rRetorne e Retire (2) Produtos Para Continuar!"),
      common::caminhos::linhasprodutos()));
  h.dialogs().expectQuestion(QStringLiteral("Deseja retirar automaticamente os (2) Produtos ?")).answer(ui::vbYes);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), (QStringList{"20002", "10001"}));
  EXPECT_EQ(f->passosemissao.last(), 16);
  EXPECT_FALSE(daestrada(iniciadas).contains(QStringLiteral("baixaestoquenota")));
  EXPECT_TRUE(iniciadas.contains(QStringLiteral("Rtimer 2")));

  // Services over their capacity.
  itemdanota(Numero, 1, QStringLiteral("10002"), QStringLiteral("TESTE"), true);
  recusa(common::comcaminho(
      QStringLiteral("Existem Mais Serviços Nesta Nota do que o Formulário Comporta!(1)\rRetorne e Retire (1) Serviços Para Continuar!"),
      common::caminhos::linhasservicos()));
  h.dialogs().expectQuestion(QStringLiteral("Deseja retirar automaticamente os (1) Serviços?")).answer(ui::vbYes);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), (QStringList{"20002", "10002"}));

  // The removal of the excess in passes: the first line, then the second of those left.
  bnc1.execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
  for (const char* codigo : {"a", "b", "c", "d", "e"})
    itemdanota(Numero, 1, QString::fromLatin1(codigo), QString::fromLatin1(codigo), false);
  EXPECT_EQ(fiscal::retiraexcedentes(bnc1, Numero, 1, false, 3, {}), 3);
  EXPECT_EQ(linhas(), (QStringList{"b", "e"}));
}

// The service invoice's batch file written from the note the road saved,
// in the client folder of t(0), and "Gerada" ticked.
TEST_F(Emissao, AServiceInvoiceWritesItsRpsBatchFile) {
  pronta(4, true);
  f->salvacabecalho = {};
  f->geradorrps = {};
  common::empresa().provedornfse = 0;
  common::empresa().incentivocultural = QStringLiteral("2");
  bnc().execute(QStringLiteral("INSERT INTO EMPRESA (CGC, [codigo municipio]) VALUES (?, '3550308')"),
                {common::empresa().cnpjempresa});
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [DDD 1] = '11', [TELEFONE 1] = '3456-7890', CEP = '01310-100', "
                               "[codigo municipio] = '3550308', [ENDEREÇO] = 'AV PAULISTA'"));
  // The service line the item step writes: the description, the item of
  // the service list and the ISS rate on the form.
  f->escreve(49, QStringLiteral("RECARGA DE EXTINTORES"));
  f->Combo1->addItem(QStringLiteral("14.01 - Lubrificação, limpeza, revisão"));
  f->Combo1->setCurrentIndex(f->Combo1->count() - 1);
  f->m[8]->setText(QStringLiteral("5"));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->Check1[0]->isChecked());
  EXPECT_TRUE(iniciadas.contains(QStringLiteral("enviarloterps")));
  QFile lote(QDir(fiscal::estadofiscal().pastanfse).filePath(QStringLiteral("cliente-00042/lote_0001231.txt")));
  ASSERT_TRUE(lote.open(QIODevice::ReadOnly));
  const QByteArray registro = lote.readAll();
  EXPECT_EQ(registro.size(), 3053 + 2);
  EXPECT_TRUE(registro.contains("14.01RECARGA DE EXTINTORES") || registro.contains("RECARGA DE EXTINTORES"));

  // A refusal enables "Enviar Rps" again and ends the road before the batch.
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET [codigo municipio] = NULL"));
  iniciadas.clear();
  recusa(QStringLiteral("Codigo de municipio Não digitado ação cancelada!!"));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(daestrada(iniciadas).contains(QStringLiteral("enviarloterps")));
  EXPECT_TRUE(f->CommandXPFree10->isEnabled());
}

// Where the company sends its service notes decides the road: the city's
// batch for a company of the normal regime, as before, or the DPS to the
// national issuer, which here is the loopback peer.
TEST_F(Emissao, AServiceInvoiceGoesToTheNationalIssuerWhereTheCompanySaysSoAndToTheCityOtherwise) {
  TESTNFE_PKI_PRONTA();
  testnfse::StubNacional peer;
  // A company of an earlier version: no regime stored, nor a road.
  ASSERT_NO_FATAL_FAILURE(emissornacional(peer, QVariant()));
  for (const bool nacional : {false, true}) {
    SCOPED_TRACE(nacional ? "national issuer" : "the city");
    pronta(4, true);
    notadeservico(nacional, 100);
    // The service line: its description, its item of the services list and its ISS rate.
    f->escreve(49, QStringLiteral("RECARGA DE EXTINTORES"));
    f->Combo1->addItem(QStringLiteral("14.01.01 - Lubrificação, limpeza, revisão"));
    f->Combo1->setCurrentIndex(f->Combo1->count() - 1);
    f->m[8]->setText(QStringLiteral("5"));
    if (nacional) {
      // Told where to choose the regime, in a box that stays, and nothing sent.
      h.dialogs().expectQuestion(QStringLiteral("Onde fica: menu Configurações > Alterar Dados Cadastrais Empresa"),
                                 ui::ScriptedDialogs::Contains);
      pressiona();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      EXPECT_EQ(peer.pedidos(), QStringList{});
      bnc().execute(QStringLiteral("UPDATE EMPRESA SET crt = 1"));
      // An answer whose key's check digit is wrong: told in a box that says
      // where the answer was kept, and nothing recorded.
      peer.emitecomdefeito(QStringLiteral("dv"));
      h.dialogs().expectQuestion(QStringLiteral("dígito verificador não confere"), ui::ScriptedDialogs::Contains);
      pressiona();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      EXPECT_TRUE(bnc().scalar(QStringLiteral("SELECT numeronfse FROM NOTAS1")).isNull());
      const QDir pasta(fiscal::pastadocliente(fiscal::estadofiscal().pastanfse, 4, f->texto(0), {}));
      const QStringList guardadas = pasta.entryList({QStringLiteral("Resposta-DPS*.txt")});
      ASSERT_EQ(guardadas.size(), 1);
      QFile resposta(pasta.filePath(guardadas.front()));
      ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
      EXPECT_TRUE(resposta.readAll().contains("nfseXmlGZipB64"));
      // The next OK finds the NFS-e that DPS made, checked, and records it.
      h.dialogs().expectMessage(QStringLiteral("A NFS-e 1 desta DPS já tinha sido emitida e foi registrada na nota."));
    }
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const QStringList estrada = daestrada(iniciadas);
    EXPECT_EQ(estrada.contains(QStringLiteral("emitenfsenacional")), nacional) << qPrintable(estrada.join(u' '));
    EXPECT_EQ(estrada.contains(QStringLiteral("enviarloterps")), !nacional);
    EXPECT_EQ(peer.emitidas().size(), nacional ? 1 : 0);
    if (!nacional) continue;
    EXPECT_EQ(f->Label14[35]->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->CommandXPFree10->isEnabled());
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT numeronfse FROM NOTAS1")).toString(), QStringLiteral("1"));
    // The NFS-e beside the note's files, where its mail takes it from.
    QFile nfse(QDir(fiscal::pastadocliente(fiscal::estadofiscal().pastanfse, 4, f->texto(0), {}))
                   .filePath(QStringLiteral("NotaFiscal-1-nfse.xml")));
    ASSERT_TRUE(nfse.open(QIODevice::ReadOnly));
    EXPECT_TRUE(nfse.readAll().contains("<nNFSe>1</nNFSe>"));

    // "Consultar" answered with another key's NFS-e: refused in words, and
    // the note's number, the reply box and the client's folder stay as
    // they were; the answer is kept beside the note's files.
    peer.consultacomdefeito(QStringLiteral("trocada"));
    h.clock().setNow(QDateTime(QDate(2027, 1, 4), QTime(10, 5), QTimeZone(-3 * 3600)));
    f->Text3->setPlainText(QString());
    h.dialogs().expectQuestion(QStringLiteral("NFS-e de outra chave de acesso: nada foi gravado."),
                               ui::ScriptedDialogs::Contains);
    f->consultanfsenacional();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->Label14[35]->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->Text3->toPlainText().isEmpty());
    const QDir dafolha(fiscal::pastadocliente(fiscal::estadofiscal().pastanfse, 4, f->texto(0), {}));
    EXPECT_EQ(dafolha.entryList({QStringLiteral("NotaFiscal-*")}), QStringList{QStringLiteral("NotaFiscal-1-nfse.xml")});
    EXPECT_EQ(dafolha.entryList({QStringLiteral("Resposta-DPS*.txt")}).size(), 2);
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT numeronfse FROM NOTAS1")).toString(), QStringLiteral("1"));

    // Cancelled from the form: by the national event, the note following.
    f->Combo6->setCurrentIndex(1);  // "2 - Serviço não prestado"
    const QString chave = bnc().scalar(QStringLiteral("SELECT [chave nfse] FROM NOTAS1")).toString();
    h.dialogs().expectMessage(QStringLiteral("NFS-e %1 cancelada no emissor nacional.").arg(chave));
    EXPECT_TRUE(f->cancelanfse());
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(peer.pedidos().contains(QStringLiteral("POST /nfse/") + chave + QStringLiteral("/eventos")));
    EXPECT_TRUE(db::toFlag(bnc().scalar(QStringLiteral("SELECT CANCELADA FROM NOTAS1"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(fiscal::pastadocliente(fiscal::estadofiscal().pastanfse, 4, f->texto(0), {}))
                                      .filePath(QStringLiteral("NotaFiscal-1-nfse-Can.xml"))));
  }
  nfe::Certificados::daexecucao().esquecetodos();
}

// A service note of five services typed on the form, issued by the
// national issuer, prints on its DANFSe every service the NFS-e carries.
TEST_F(Emissao, TheNationalDanfseOfANoteOfFiveServicesPrintsEveryService) {
  TESTNFE_PKI_PRONTA();
  testnfse::StubNacional peer;
  ASSERT_NO_FATAL_FAILURE(emissornacional(peer, 1));
  // The print tables and the print dialog.
  testsupport::installProgramTables({{"mestre", "NOTAS FISCAIS"}, {"mestre", "MOVIMENTOS_VENDAS"}});
  ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                           [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  common::resetRelatorio();
  pronta(4, true);
  notadeservico(true, 50);
  // Five services on the form, the first the fixture's; the totals step
  // each line starts writes the note's description of them.
  const QStringList servicos{QStringLiteral("EXTINTOR"), QStringLiteral("RECARGA PQS 4KG"), QStringLiteral("TESTE HIDROSTATICO"),
                             QStringLiteral("TROCA DE VALVULA"), QStringLiteral("PINTURA DO CILINDRO")};
  for (int i = 1; i < servicos.size(); ++i)
    itemdanota(Numero, 4, QStringLiteral("2000%1").arg(i + 1), servicos[i], true);
  mostraitens();
  f->totaisdanota(1);
  f->Combo1->addItem(QStringLiteral("14.01.01 - Lubrificação, limpeza, revisão"));
  f->Combo1->setCurrentIndex(f->Combo1->count() - 1);
  f->m[8]->setText(QStringLiteral("5"));
  h.dialogs().expectMessage(QStringLiteral("NFS-e 1 emitida."));
  pressiona();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(peer.emitidas().size(), 1);
  // The DPS carries every service.
  QByteArray dps;
  for (const testnfse::StubNacional::Recebido& r : peer.recebidos())
    if (r.documento.contains("infDPS")) dps = r.documento;
  for (const QString& d : servicos) EXPECT_TRUE(dps.contains(d.toUtf8())) << d.toStdString() << "\n" << dps.toStdString();

  // The DANFSe, rendered as the print dialog renders it.
  QString texto;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    rel->setRecordSelection(r.formulaselecao);
    if (!r.formulaselecao2.isEmpty()) rel->setSecondSelection(r.formulaselecao2);
    const QString pdf = QDir(h.dataFolder()).filePath(QStringLiteral("danfse.pdf"));
    report::writePdf(rel->render(), pdf);
    texto = pdftools::text(pdf);
  });
  f->idanfe_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("danfenfse"));
  for (const QString& d : servicos) EXPECT_TRUE(texto.contains(d)) << d.toStdString() << "\n" << texto.toStdString();
  nfe::Certificados::daexecucao().esquecetodos();
}

TEST_F(Emissao, AServiceInvoiceCarriesNoProducts) {
  pronta(4);
  itemdanota(Numero, 4, QStringLiteral("20002"), QStringLiteral("SUPORTE"), false);
  itemdanota(Numero, 4, QStringLiteral("20003"), QStringLiteral("PLACA"), false);
  mostraitens();
  const QString mensagem =
      QStringLiteral("Existem Mais Produtos Nesta Nota do que o Formulário Comporta!\rRetorne e Retire (2) Produtos Para Continuar!");
  recusa(mensagem);
  h.dialogs().expectQuestion(QStringLiteral("Deseja retirar automaticamente os (2) Produtos ?")).answer(ui::vbNo);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(iniciadas.contains(QStringLiteral("enviarloterps")));

  recusa(mensagem);
  h.dialogs().expectQuestion(QStringLiteral("Deseja retirar automaticamente os (2) Produtos ?")).answer(ui::vbYes);
  iniciadas.clear();
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(fiscal::contaitens(key(QStringLiteral("BNC1")), Numero, 4, false, {}), 0);
  EXPECT_EQ(fiscal::contaitens(key(QStringLiteral("BNC1")), Numero, 4, true, {}), 1);
  EXPECT_FALSE(iniciadas.contains(QStringLiteral("enviarloterps")));
  EXPECT_EQ(f->passosemissao.last(), 20);
}

// --- The save and its item step --------------------------------------------------------

TEST_F(Emissao, TheSaveResultChoosesTheItemStep) {
  const struct {
    int resultado;
    bool segue;
    QStringList chamadas;
  } casos[] = {
      {0, false, {}},
      {1, false, {}},
      {2, true, {"gravaitensnota 1", "imprimenotaagora"}},
      {3, true, {"gravaitensnota 2", "imprimenotaagora"}},
      {4, true, {"gravaitensnota 3", "imprimenotaagora"}},
      {5, false, {"apagaconta 10"}},
      {6, true, {}},
  };
  // A nature without receivables: the items step's money has tests of its own.
  f->estado.flagsnatureza = {true, false};
  f->passoimpressao = [] {};
  // The note (and the header) each save result's items step writes under.
  f->escreve(11, Numero);
  for (const int tipo : {1, 2, 3})
    if (bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [NUMERO DA NOTA] = ? AND status = ?")
                         .arg(fiscal::tabeladanota(tipo).tabela), {Numero, fiscal::tabeladanota(tipo).status}).toInt() == 0)
      nota(fiscal::tabeladanota(tipo).tabela.toUtf8().constData(), Numero, fiscal::tabeladanota(tipo).status, Pedido);
  for (const auto& c : casos) {
    iniciadas.clear();
    EXPECT_EQ(f->passositens(c.resultado), c.segue) << c.resultado;
    EXPECT_EQ(iniciadas, c.chamadas) << c.resultado;
  }
}

TEST_F(Emissao, ACancellationOnTheFormIsCompletedOnlyWhenTheSaveCarriedItOut) {
  const db::Connection& bnc7 = key(QStringLiteral("BNC7"));
  const struct {
    int modo;
    int resultado;
    bool marcada;
    bool baixa;
    QStringList chamadas;
  } casos[] = {
      {3, 5, true, true, {}},        {3, 4, true, false, {}},  {3, 2, true, false, {}},
      {1, 3, true, true, {"apagaconta 10"}}, {2, 3, true, true, {"apagaconta 10"}},
      {5, 3, true, false, {}},       {1, 3, false, false, {}}, {4, 5, false, false, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.modo << " " << c.resultado << " " << c.marcada);
    bnc7.execute(QStringLiteral("DELETE FROM [FATURAR ESTES]"));
    bnc7.execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, tipo) VALUES (?, 0)"), {Pedido});
    abre(c.modo);
    f->escreve(0, Pedido);
    iniciadas.clear();
    // Asked and not carried out: the user is told the note stands.
    if (c.resultado == 4 && c.marcada)
      recusa(QStringLiteral("Esta nota não foi cancelada: ela e suas contas a receber continuam como estavam."));
    f->concluicancelamento(c.resultado, c.marcada);
    EXPECT_EQ(daestrada(iniciadas), c.chamadas);
    EXPECT_EQ(bnc7.query(QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES]")).value(0).toInt(), c.baixa ? 0 : 1);
  }
}

TEST_F(Emissao, TheSavedNoteMarksItsOrderAndAStockRefusalEndsThePress) {
  testsupport::umaordem(Pedido, QStringLiteral("00042"));
  pronta(1);
  h.clock().setNow(QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
  // The note's product leaves stock by notes, from a lot that holds nothing.
  testsupport::installProgramTables({{"mestre1", "MATERIAIS"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
  testsupport::umproduto(QStringLiteral("20001"), QStringLiteral("EXTINTOR"), [](registers::FichaProduto& p) { p.baixar = true; });
  key(QStringLiteral("BNC1")).execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET LOTE = 'L1'"));
  h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados da Nota?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("O Total Em Estoque é inferior a quantidade que esta Sendo Baixada do produto: "
                                            "20001 Impossivel Baixar Este Produto!!"));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(daestrada(iniciadas), QStringList{"baixaestoquenota"});
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  const auto marca = [&] {
    return bnc4.query(QStringLiteral("SELECT [NF SAIDA] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {Pedido}).value(0).toString();
  };
  EXPECT_TRUE(marca().isEmpty());

  bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', '20001', 1)"));
  h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados da Nota?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  pressiona();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]")).toInt(), 1);
  EXPECT_EQ(marca(), Numero);
  EXPECT_EQ(bnc4.query(QStringLiteral("SELECT [DATA NFSAIDA] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {Pedido}).value(0).toDate(),
            QDate(2024, 3, 18));
}

TEST_F(Emissao, TheElectronicNoteEndsWhereItsGenerationOrSendingStops) {
  const struct {
    const char* nome;
    std::function<void()> prepara;
    const char* mensagem;
    QStringList depoisdositens;
  } casos[] = {
      {"no XML", [this] { geraxml = 0; }, "Arquivo não Foi gerado Corretamente!!", {"geraxmlnfe 000123"}},
      {"no stored row", [] {}, "Esta nota Não esta Salva!!", {"geraxmlnfe 000123"}},
      {"another company's row", [this] { nota("NOTAS", Numero, true, Pedido, QStringLiteral("22.222.222/0001-22")); },
       "Esta nota Não esta Salva!!", {"geraxmlnfe 000123"}},
      {"no certificate",
       [this] {
         testnfe::RespostaComponente r;
         r.status = nfe::ChooserCancelado;
         r.mensagem = QStringLiteral("nada");
         roteiro.responde(QStringLiteral("EscolheCertificado2G"), r);
         h.dialogs().expectQuestion(QStringLiteral("14 - nada")).answer(ui::vbOK);
       },
       nullptr, {"geraxmlnfe 000123", "escolhecertificado"}},
      {"a failed send",
       [this] {
         testnfe::RespostaComponente r;
         r.status = nfe::ConexaoFalhou;
         r.mensagem = QStringLiteral("sem conexão");
         roteiro.responde(QStringLiteral("EnviaLoteNFe2G"), r);
         h.dialogs().expectQuestion(QStringLiteral("Descrição do erro: \r\r7-sem conexão\r\rDeseja gravar o log de erro?"))
             .answer(ui::vbNo);
       },
       nullptr, {"geraxmlnfe 000123", "escolhecertificado", "assinaenvianfe"}},
      {"authorised already", [this] { f->escreve(46, QStringLiteral("135240000012345 15/03/2024 10:22:01")); }, nullptr,
       {"registraboletos 000123"}},
      // The authorisation taken back by the duplicate-note menu keeps the stamp's offset.
      {"authorised with the offset", [this] { f->escreve(46, QStringLiteral("135240000012345 15/03/2024 10:22:01-03:00")); },
       nullptr,
       {"registraboletos 000123"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const bool semcabecalho = std::string(c.nome) == "no stored row" || std::string(c.nome) == "another company's row";
    pronta(3, semcabecalho);
    common::empresa().numeroempresas = 2;
    c.prepara();
    // No header of the company holds the note: its lines are not written either.
    if (semcabecalho) recusa(fiscal::mensagemitens(fiscal::ItensGravados::SemNota));
    if (c.mensagem) recusa(QString::fromUtf8(c.mensagem));
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(daestrada(iniciadas),
              QStringList({"baixaestoquenota", "gravaitensnota 1", "imprimenotaagora"}) + c.depoisdositens);
    EXPECT_FALSE(f->vbact->isVisible());
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    common::empresa().numeroempresas = 0;
  }
  // A failed send does not keep the next one from its authorisation.
  pronta(3);
  f->estado.falhaenvionfe = 1;
  pressiona();
  EXPECT_TRUE(iniciadas.contains(QStringLiteral("bautoriza")));
  EXPECT_TRUE(core::startup().certificadoescolhido);
}

// From the day the note goes alone and synchronously its answer carries the
// verdict: the press goes on to the slips, without the wait and the
// receipt's look-up of a batch.
TEST_F(Emissao, ASynchronousVerdictGoesOnToTheSlipsWithoutWaitingForAReceipt) {
  pronta(3);
  h.clock().setNow(QDateTime(QDate(2027, 4, 5), QTime(10, 0)));
  fiscal::estadofiscal().ambiente = 1;
  testnfe::RespostaComponente assinada;
  assinada.resultado = QStringLiteral("<NFe>assinada</NFe>");
  roteiro.sempre.insert(QStringLiteral("AssinaNFe2G"), assinada);
  testnfe::RespostaComponente autorizada;
  autorizada.status = 100;
  autorizada.protocolo = QStringLiteral("135270000000001");
  autorizada.datahora = QStringLiteral("2027-04-05T10:00:00-03:00");
  autorizada.resultado = QStringLiteral("<nfeProc/>");
  roteiro.sempre.insert(QStringLiteral("AutorizaNFe2G"), autorizada);
  const qint64 antes = h.clock().msecs();
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(daestrada(iniciadas), QStringList({"baixaestoquenota", "gravaitensnota 1", "imprimenotaagora", "geraxmlnfe 000123",
                                               "escolhecertificado", "assinaenvianfe", "registraboletos 000123"}));
  EXPECT_FALSE(roteiro.membros().contains(QStringLiteral("BuscaRetornoLote2G")));
  EXPECT_LT(h.clock().msecs() - antes, 13000);
  EXPECT_EQ(f->texto(46), QStringLiteral("135270000000001 05/04/2027 10:00:00"));
}

TEST_F(Emissao, GerarNfeWritesTheFileOfASavedNfeOnly) {
  pronta(3);
  iniciadas.clear();
  f->geranf_Click();
  EXPECT_EQ(iniciadas, QStringList{"geraxmlnfe 000123"});
  EXPECT_EQ(f->texto(44), Chave);
  EXPECT_TRUE(f->Check1[0]->isChecked());
  EXPECT_TRUE(entregues.urlqrcodenfce.isEmpty());

  // The installation's NFC-e addresses of the environment in hand.
  const QString certificado = fiscal::estadofiscal().pastacertificado;
  QDir().mkpath(certificado);
  ASSERT_TRUE(common::gravaarquivoconfig(certificado, QStringLiteral("qrcodenfce2.txt"), QStringLiteral("https://qr.exemplo\r\n")));
  ASSERT_TRUE(common::gravaarquivoconfig(certificado, QStringLiteral("consultanfce2.txt"), QStringLiteral("https://consulta.exemplo")));
  fiscal::estadofiscal().ambiente = 2;
  f->geranf_Click();
  EXPECT_EQ(entregues.urlqrcodenfce.trimmed(), QStringLiteral("https://qr.exemplo"));
  EXPECT_EQ(entregues.urlchavenfce.trimmed(), QStringLiteral("https://consulta.exemplo"));

  // The builder's notices come first, each in its own box, then the form's.
  pronta(3);
  geraxml = 0;
  avisosnfe = {{QStringLiteral("Nota Ainda Não esta Salva!!"), ui::vbExclamation, QStringLiteral("Tarvendo")},
               {QStringLiteral("Erro na linha: 10 Geranfe: 5 falhou"), ui::vbExclamation, QStringLiteral("Tarvendo"), true}};
  recusa(QStringLiteral("Nota Ainda Não esta Salva!!"));
  h.dialogs().expectQuestion(QStringLiteral("Erro na linha: 10 Geranfe: 5 falhou"));
  recusa(QStringLiteral("Arquivo não Foi gerado Corretamente!!"));
  f->geranf_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->texto(44).isEmpty());
  avisosnfe.clear();

  for (int modo : {1, 4, 5}) {
    pronta(modo);
    iniciadas.clear();
    f->geranf_Click();
    EXPECT_TRUE(iniciadas.isEmpty()) << modo;
  }
}

TEST_F(Emissao, TheCancellationMarkedOnTheFormWaitsForTheSaveToCarryItOut) {
  const db::Connection& bnc7 = key(QStringLiteral("BNC7"));
  const auto nafila = [&] {
    return bnc7.query(QStringLiteral("SELECT COUNT(*) FROM [FATURAR ESTES] WHERE orcamento = ?"), {Pedido}).value(0).toInt();
  };
  bnc7.execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, tipo) VALUES (?, 0)"), {Pedido});
  const QString pergunta = QStringLiteral("Esta Nota Esta Realmente Cancelada?");

  // No: the note is issued as an ordinary one, "Não" selected.
  pronta(3);
  bnc().execute(QStringLiteral("UPDATE NOTAS SET CANCELADA = FALSE"));
  f->op[4]->setChecked(true);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->op[5]->isChecked());
  EXPECT_EQ(f->passosemissao.last(), 22);

  // Yes with a reason of 14 characters: refused, nothing deleted.
  f->op[4]->setChecked(true);
  f->Text1->setText(QStringLiteral("  motivo curto  "));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  recusa(QStringLiteral("Entre o motivo do Cancelamento com no minimo 15 digitos!"));
  iniciadas.clear();
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(iniciadas.isEmpty());
  EXPECT_EQ(nafila(), 1);

  // 15 characters: the save is asked; a save that did not cancel (here 2)
  // leaves the receivables and the worklist row, and the lines of the note
  // the authority holds as they are.
  f->Text1->setText(QStringLiteral("motivo de teste"));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Esta nota já está com a autoridade: seus itens ficaram como ela os recebeu."));
  iniciadas.clear();
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(iniciadas.contains(QStringLiteral("apagaconta 10")));
  EXPECT_EQ(nafila(), 1);

  // Marked on a note never stored: no question.
  pronta(1);
  f->op[4]->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados da Nota?"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// "Cancelada: Sim" on an authorised NFC-e (whose cancellation this form
// does not make) or on an NF-e whose cancellation the authority refused:
// the note stays valid, and so do its receivable and its commission.
TEST_F(Emissao, ACancellationNotCarriedOutKeepsTheNoteAndItsReceivables) {
  const QString recusado = QStringLiteral("Erro ao Cancelar esta NFE \rRejeicao: Prazo de Cancelamento superior ao previsto");
  const QString naocancelada =
      QStringLiteral("Esta nota não foi cancelada: ela e suas contas a receber continuam como estavam.");
  const struct {
    int modo;
    const char* tabela;
    const char* codigo;
  } casos[] = {{5, "NFCE", "000123/1NFCE"}, {3, "NOTAS", "000123/1NFE"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    pronta(c.modo);
    f->salvacabecalho = {};
    // The nature makes receivables; the note is authorised, with one unpaid
    // receivable and its commission.
    bnc().execute(QStringLiteral("UPDATE NATUREZAS SET [LANCAR CONTAS] = TRUE"));
    fiscal::estadofiscal().ambiente = 1;
    bnc().execute(QStringLiteral("UPDATE [%1] SET CANCELADA = FALSE, PROTOCOLO = '135240000012345', "
                                 "autorizacao = '135240000012345 15/03/2024 10:00:00'")
                      .arg(QLatin1String(c.tabela)));
    contacomcomissao(QLatin1String(c.codigo));
    cancelamarcado(573, QStringLiteral("Rejeicao: Prazo de Cancelamento superior ao previsto"));
    f->Text1->setText(QStringLiteral("cliente desistiu da compra"));
    h.dialogs().expectQuestion(QStringLiteral("Esta Nota Esta Realmente Cancelada?")).answer(ui::vbYes);
    if (c.modo == 3) h.dialogs().expectQuestion(recusado);
    recusa(naocancelada);
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_FALSE(db::toFlag(bnc().scalar(QStringLiteral("SELECT CANCELADA FROM [%1]").arg(QLatin1String(c.tabela)))));
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {c.codigo}).toInt(), 1);
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ?"), {c.codigo}).toInt(),
              1);
    // The form shows the note as it stands: not cancelled.
    EXPECT_TRUE(f->op[5]->isChecked());
  }
}

// An NF-e cancelled whose second instalment was paid in part (200,00 of
// 329,00, its difference "/A" of 129,00 left open): the open instalment and
// the difference go, the paid instalment stays with what it received, and
// the user is told which.
TEST_F(Emissao, ACancelledNoteLosesTheDifferenceOfAPartPaymentAndTellsWhatStays) {
  pronta(3);
  f->salvacabecalho = {};
  bnc().execute(QStringLiteral("UPDATE NATUREZAS SET [LANCAR CONTAS] = TRUE"));
  fiscal::estadofiscal().ambiente = 1;
  bnc().execute(QStringLiteral("UPDATE NOTAS SET CANCELADA = FALSE, PROTOCOLO = '135240000012345', "
                               "autorizacao = '135240000012345 15/03/2024 10:00:00'"));
  const QString segunda = QStringLiteral("000123/2NFE");
  const auto titulo = [&](const QString& codigo, int valor, bool pago) {
    insere(bnc(), QStringLiteral("CONTAS A RECEBER"),
           {{QStringLiteral("CODIGO"), codigo},
            {QStringLiteral("VALOR TOTAL A PAGAR"), QVariant::fromValue(db::Money::fromUnits(valor))},
            {QStringLiteral("VALOR EM DINHEIRO"), QVariant::fromValue(db::Money::fromUnits(pago ? valor : 0))},
            {QStringLiteral("PAGO"), pago},
            {QStringLiteral("DATA DO PAGAMENTO"), pago ? QVariant(QDateTime(QDate(2024, 4, 14), QTime(0, 0))) : QVariant()},
            {QStringLiteral("cnpj"), common::empresa().cnpjempresa}});
  };
  titulo(QStringLiteral("000123/1NFE"), 329, false);
  titulo(segunda, 200, true);
  titulo(segunda + QStringLiteral("/A"), 129, false);
  cancelamarcado(135);
  f->Text1->setText(QStringLiteral("cliente desistiu da compra"));
  h.dialogs().expectQuestion(QStringLiteral("Esta Nota Esta Realmente Cancelada?")).answer(ui::vbYes);
  recusa(QStringLiteral("Cancelamento Efetuado com Sucesso."));
  h.dialogs().expectMessage(QStringLiteral("As contas a receber em aberto desta nota foram excluídas, com as diferenças de "
                                           "pagamentos parciais. Ficaram as que já têm pagamento, com o que foi recebido no "
                                           "caixa: 000123/2NFE."));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(db::toFlag(bnc().scalar(QStringLiteral("SELECT CANCELADA FROM NOTAS"))));
  const db::RecordSet rs = bnc().query(QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] ORDER BY CODIGO"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[0].text(), segunda);
}

// "Cancelada: Sim" and OK on a service invoice: one whose NFS-e the city
// issued stands, with its receivable and commission, until the city's
// cancellation ("Cancelar NFSe") is recorded, and the user is told where
// it is made; one the city never issued is cancelled here and loses them.
TEST_F(Emissao, AServiceInvoiceTheCityIssuedIsCancelledOnlyByTheCity) {
  const QString codigo = QStringLiteral("000123/1MNFSE");
  const QString naocancelada = QStringLiteral(
      "Esta nota não foi cancelada: ela e suas contas a receber continuam como estavam.\r"
      "Uma NFS-e já emitida pela prefeitura se cancela no botão \"Cancelar NFSe\".");
  const struct {
    const char* nome;
    QString nfse;
    bool cancelada;
  } casos[] = {{"issued by the city", QStringLiteral("2024000000077"), false}, {"never issued", QString(), true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    pronta(4);
    nota("NOTAS1", Numero, true, Pedido, common::empresa().cnpjempresa, c.nfse);
    bnc().execute(QStringLiteral("UPDATE NOTAS1 SET CANCELADA = FALSE"));
    f->salvacabecalho = {};
    bnc().execute(QStringLiteral("UPDATE NATUREZAS SET [LANCAR CONTAS] = TRUE"));
    contacomcomissao(codigo);
    f->Combo6->addItem(QStringLiteral("2 - NOTA EMITIDA EM DUPLICIDADE"));
    f->Combo6->setCurrentIndex(f->Combo6->count() - 1);
    f->op[4]->setChecked(true);
    h.dialogs().expectQuestion(QStringLiteral("Esta Nota Esta Realmente Cancelada?")).answer(ui::vbYes);
    if (!c.cancelada) recusa(naocancelada);
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(db::toFlag(bnc().scalar(QStringLiteral("SELECT CANCELADA FROM NOTAS1"))), c.cancelada);
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE CODIGO = ?"), {codigo}).toInt(),
              c.cancelada ? 0 : 1);
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ?"), {codigo}).toInt(),
              c.cancelada ? 0 : 1);
    // A cancellation waiting for the city sends nothing to it again.
    EXPECT_FALSE(f->passosemissao.contains(20) || f->passosemissao.contains(21));
    EXPECT_EQ(f->op[5]->isChecked(), !c.cancelada);
  }
}

// A note cancelled (an NF-e by the authority, a series U note by its mark)
// sold nothing: the stock it wrote off comes back once, and pressing OK on
// it again, "Cancelada" left on "Sim" or turned to "Não", moves nothing.
TEST_F(Emissao, ACancelledNoteGivesBackItsStockOnce) {
  testsupport::installProgramTables({{"mestre1", "MATERIAIS"}});
  testsupport::umproduto(QStringLiteral("20001"), QStringLiteral("EXTINTOR"), [](registers::FichaProduto& p) { p.baixar = true; });
  const auto lote = [this] {
    return bnc().scalar(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE LOTE = 'L1'")).toDouble();
  };
  const auto movimentos = [this] {
    QStringList l;
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT [TIPO MOVIMENTO], QUANTIDADE FROM [MOVIMENTO ESTOQUE] ORDER BY id"));
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString() + QString::number(rs.valueAt(i, 1).toDouble());
    return l.join(u' ');
  };
  const QString confirma = QStringLiteral("Confirma os Dados da Nota?");
  const QString pergunta = QStringLiteral("Esta Nota Esta Realmente Cancelada?");
  for (const int modo : {3, 1}) {
    SCOPED_TRACE(modo);
    testsupport::esvazia(bnc(), {QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("[MOVIMENTO ESTOQUE]")});
    bnc().execute(
        QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', '20001', 5)"));
    pronta(modo);
    f->salvacabecalho = {};
    if (modo == 1) nota("NOTAS", Numero, false, Pedido);
    key(QStringLiteral("BNC1")).execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET LOTE = 'L1', QUANTIDADE = 2"));
    mostraitens();
    // The note as an earlier save left it: 2 written off, authorised.
    ASSERT_TRUE(f->baixaestoquenota());
    ASSERT_EQ(lote(), 3);
    bnc().execute(QStringLiteral("UPDATE NOTAS SET CANCELADA = FALSE, PROTOCOLO = '135240000012345', "
                                 "autorizacao = '135240000012345 15/03/2024 10:00:00'"));
    cancelamarcado(135);
    f->Text1->setText(QStringLiteral("cliente desistiu da compra"));
    h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
    if (modo == 1) h.dialogs().expectQuestion(confirma, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    if (modo == 3) recusa(QStringLiteral("Cancelamento Efetuado com Sucesso."));
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(db::toFlag(bnc().scalar(QStringLiteral("SELECT CANCELADA FROM NOTAS"))));
    EXPECT_EQ(lote(), 5);
    EXPECT_EQ(movimentos(), QStringLiteral("S2 E2"));

    // OK again on the cancelled note, either way the option stands.
    for (const int opcao : {4, 5}) {
      SCOPED_TRACE(opcao);
      f->op[opcao]->setChecked(true);
      if (modo == 3) {
        recusa(QStringLiteral("Nota Fiscal Já foi Cancelada..!!"));
      } else {
        h.dialogs().expectQuestion(confirma, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
        recusa(QStringLiteral("Nota já esta cancelada, Impoossivel continuar!!"));
      }
      pressiona();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      EXPECT_EQ(lote(), 5);
      EXPECT_EQ(movimentos(), QStringLiteral("S2 E2"));
    }
  }
}

TEST_F(Emissao, AnElectronicNoteTransmittedBeforeHasItsReceivablesMadeAgain) {
  pronta(3);
  bnc().execute(QStringLiteral("UPDATE NOTAS SET PROTOCOLO = '1', autorizacao = '135 15/03/2024'"));
  f->escreve(7, QStringLiteral("30"));
  caixa(3, QStringLiteral("1-LOJA"));
  const struct {
    int ambiente;
    bool entrada;
    QStringList chamadas;
  } casos[] = {
      {1, false, {"apagaconta 2", "calculacomissaonota", "geracontasreceber 2"}},
      {2, false, {}},
      {1, true, {}},
  };
  for (const auto& c : casos) {
    fiscal::estadofiscal().ambiente = c.ambiente;
    f->estado.naturezaentrada = c.entrada;
    iniciadas.clear();
    recusa(QStringLiteral("Nota Fiscal Já foi Transmitida..!!"));
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(iniciadas, c.chamadas);
    EXPECT_EQ(f->passosemissao.last(), 11);
  }
}

// A denied NF-e reopened and confirmed with OK, again and again: it sold
// nothing, so no receivable and no commission is made for it, while an
// authorised one gets its receivable made again, once.
TEST_F(Emissao, ADeniedNoteConfirmedAgainMakesNoReceivableNorCommission) {
  // contas: the receivables after each press, and the commission runs of each.
  const struct {
    const char* autorizacao;
    int contas;
  } casos[] = {
      {"135240000012345 15/03/2024 10:00:00", 1},
      {" Denegada:Irregularidade fiscal do destinatário 13524000001234515/03/2024 10:00:00", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.autorizacao);
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    pronta(3);
    bnc().execute(QStringLiteral("UPDATE NATUREZAS SET [LANCAR CONTAS] = TRUE"));
    fiscal::estadofiscal().ambiente = 1;
    bnc().execute(QStringLiteral("UPDATE NOTAS SET TRANSMITIDA = TRUE, PROTOCOLO = '135240000012345', autorizacao = ?"),
                  {QString::fromUtf8(c.autorizacao)});
    for (int vez = 0; vez < 2; ++vez) {
      iniciadas.clear();
      recusa(QStringLiteral("Nota Fiscal Já foi Transmitida..!!"));
      pressiona();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]")).toInt(), c.contas) << vez;
      EXPECT_EQ(iniciadas.filter(QStringLiteral("comissao")).size(), c.contas) << vez;
    }
  }
}

// A note the authority cancelled, reloaded with "Cancelada" turned to
// "Não": OK refuses it as cancelled, and no receivable is made again.
TEST_F(Emissao, ACancelledNoteIsNotTakenBackByTheOptionNorGetsItsReceivables) {
  pronta(3);
  bnc().execute(QStringLiteral("UPDATE NOTAS SET PROTOCOLO = '1', autorizacao = '135 15/03/2024', CANCELADA = TRUE, "
                               "cancelamento = '135160000000009 16/03/2024 10:00:00'"));
  f->escreve(7, QStringLiteral("30"));
  caixa(3, QStringLiteral("1-LOJA"));
  fiscal::estadofiscal().ambiente = 1;
  f->op[5]->setChecked(true);
  iniciadas.clear();
  recusa(QStringLiteral("Nota Fiscal Já foi Cancelada..!!"));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(iniciadas.isEmpty()) << iniciadas.join(u',').toStdString();
  EXPECT_EQ(f->passosemissao.last(), 11);
  EXPECT_TRUE(db::toFlag(bnc().scalar(QStringLiteral("SELECT CANCELADA FROM NOTAS"))));
}

TEST_F(Emissao, EveryTypeCountsItsNewProductsBeforeTheSaveOnce) {
  key(QStringLiteral("BNC1")).execute(
      QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES ('20', 'EXTINTORES NOVOS')"));
  for (int modo : {1, 3, 5}) {
    SCOPED_TRACE(modo);
    pronta(modo);
    // A code of another length is no product of the register.
    itemdanota(Numero, modo, QStringLiteral("200010"), QStringLiteral("EXTINTOR GRANDE"), false);
    mostraitens();
    for (int vez = 0; vez < 2; ++vez) {
      naoenviada();
      if (modo == 1)
        h.dialogs().expectQuestion(QStringLiteral("Confirma os Dados da Nota?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
      pressiona();
      EXPECT_EQ(f->estado.totalnovos, db::Money::fromUnits(10));
    }
  }
}

// --- Errors and the lock ------------------------------------------------------------

TEST_F(Emissao, AQuoteWhoseClientIsNotRegisteredIsRefusedInTheUsersWords) {
  // No internal error reaches the user: the client's register is named,
  // and the press ends there.
  const struct {
    const char* orcamento;
    const char* mensagem;
  } casos[] = {
      {"0004200001", "Cliente Não Cadastrado!\rOnde fica: menu Arquivos > Cadastros > Clientes"},
      {"", "Entre o Número do pedido!\rDigite o código do cliente ou o número do orçamento no campo Orçamento.\rOnde fica: menu "
           "Arquivos > Cadastros > Clientes"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orcamento);
    pronta(3);
    bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    {
      const QSignalBlocker quieto(f->t[0]);
      f->escreve(0, QString::fromLatin1(c.orcamento));
    }
    const auto salvas = [this] { return bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTOS VENDAS]")).toInt(); };
    const int antes = salvas();
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    for (const auto& d : h.dialogs().shown()) EXPECT_FALSE(d.text.startsWith(QStringLiteral("Erro:"))) << d.text.toStdString();
    EXPECT_EQ(f->passosemissao.last(), 10);
    EXPECT_EQ(salvas(), antes);
  }
}

TEST_F(Emissao, OkOnAFreshlyComposedNoteSavesItWithoutAnInternalError) {
  // A new NF-e as the user composes it, saved by the note's own save.
  pronta(3, true);
  f->estado.notanova = true;
  f->salvacabecalho = nullptr;
  h.dialogs().setStrict(false);
  pressiona();
  for (const auto& d : h.dialogs().shown())
    EXPECT_FALSE(d.text.startsWith(QStringLiteral("Erro")) || d.text.contains(QStringLiteral("No current record")))
        << d.title.toStdString() << ": " << d.text.toStdString();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE [NUMERO DA NOTA] = ? AND status = TRUE"), {Numero}).toInt(), 1);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = ?"), {Numero}).toInt(), 1);
}

TEST_F(Emissao, AFailingStatementIsToldAndTheRoadGoesOn) {
  // A certificate folder that cannot take the environment file.
  pronta(3);
  fiscal::estadofiscal().pastacertificado = QDir(h.dataFolder()).filePath(QStringLiteral("nenhuma"));
  h.dialogs().expectQuestion(QStringLiteral("Erro: 75 - Path/File access error linha : 210"));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->passosemissao.last(), 22);
}

TEST_F(Emissao, WhileTheRoadWaitsItsButtonsAreOffAndASecondPressDoesNothing) {
  pronta(3);
  bool visto = false;
  pressiona([&] {
    if (visto || !iniciadas.contains(QStringLiteral("assinaenvianfe"))) return;
    visto = true;
    EXPECT_FALSE(f->CM->isEnabled());
    EXPECT_FALSE(f->salvarnt->isEnabled());
    EXPECT_FALSE(f->sai->isEnabled());
    EXPECT_FALSE(f->CommandXPFree10->isEnabled());
    // Within the wait before the result is fetched.
    EXPECT_FALSE(iniciadas.contains(QStringLiteral("bautoriza")));
    const QStringList antes = iniciadas;
    f->CM_Click();
    f->salvarnt->trigger();
    EXPECT_EQ(iniciadas, antes);
  });
  EXPECT_TRUE(visto);
  EXPECT_EQ(iniciadas.count(QStringLiteral("baixaestoquenota")), 1);
  EXPECT_EQ(iniciadas.count(QStringLiteral("bautoriza")), 1);
  EXPECT_TRUE(f->CM->isEnabled());
  EXPECT_TRUE(f->salvarnt->isEnabled());
  EXPECT_TRUE(f->sai->isEnabled());
  EXPECT_TRUE(f->CommandXPFree10->isEnabled());
}

TEST_F(Emissao, TheCancelledOptionsSwitchTheServiceInvoiceButtons) {
  abre(4);
  f->op[4]->setChecked(true);
  EXPECT_FALSE(f->CommandXPFree10->isEnabled());
  EXPECT_TRUE(f->CAncelarnf->isEnabled());
  f->op[5]->setChecked(true);
  EXPECT_TRUE(f->CommandXPFree10->isEnabled());

  abre(3);
  f->t[0]->setFocus();
  f->op[4]->setChecked(true);
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text1"));
}

}  // namespace

namespace {

// The outside transmitter's exchange: the batch in its request folder, its
// reply looked for and read, the accepted batch stored.
class EmissaoTransmissor : public Emissao {
 protected:
  QString retorno;

  void SetUp() override {
    Emissao::SetUp();
    testsupport::installProgramTables({{"mestre1", "erros nfse"}});
    common::configuracoes().pastauninfe = h.dataFolder() + QStringLiteral("/uninfe");
    // The form's activation names the transmitter's folders of the company.
    pronta(4);
    EXPECT_TRUE(fiscal::estadofiscal().pastaretornonfse.startsWith(common::configuracoes().pastauninfe));
    QDir().mkpath(fiscal::estadofiscal().pastaretornonfse);
    retorno = QDir(fiscal::estadofiscal().pastaretornonfse).filePath(QStringLiteral("nfse_11111111000111_000123-ret-loterps.xml"));
    key(QStringLiteral("BNC7"))
        .execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO) VALUES (?)"), {Pedido});
  }
  void responde(const QString& xml) { fiscal::SALVA_NF(xml, retorno); }
};

TEST_F(EmissaoTransmissor, AnAcceptedBatchIsShownAndStoredOnTheNoteAndItsQuote) {
  responde(QStringLiteral("<ns3:EnviarLoteRpsResposta><ns3:NumeroLote>77</ns3:NumeroLote><ns3:DataRecebimento>"
                          "2015-03-04T10:20:30-03:00</ns3:DataRecebimento><ns3:Protocolo>PROTO-1</ns3:Protocolo>"
                          "</ns3:EnviarLoteRpsResposta>"));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->texto(81), QStringLiteral("04/03/2015 10:20:30-03:00"));
  EXPECT_EQ(f->texto(82), QStringLiteral("PROTO-1"));
  EXPECT_FALSE(f->CommandXPFree10->isEnabled());
  EXPECT_FALSE(daestrada(iniciadas).contains(QStringLiteral("registraboletos 000123")));
  const db::RecordSet n = bnc().query(QStringLiteral("SELECT protocolo, [Data envio] FROM NOTAS1 WHERE [NUMERO DA NOTA] = ?"), {Numero});
  ASSERT_EQ(n.count(), 1);
  EXPECT_EQ(n[0].text(), QStringLiteral("PROTO-1"));
  EXPECT_EQ(n[1].toDateTime(), QDateTime(QDate(2015, 3, 4), QTime(10, 20, 30)));
  EXPECT_EQ(key(QStringLiteral("BNC7")).scalar(QStringLiteral("SELECT [nota servicos] FROM [ORCAMENTOS ENVIADOS]")).toString(),
            Numero);
  // The batch was handed to the transmitter.
  EXPECT_TRUE(QFileInfo::exists(
      QDir(fiscal::estadofiscal().pastaenvionfse).filePath(QStringLiteral("nfse_11111111000111_000123-env-loterps.xml"))));
}

TEST_F(EmissaoTransmissor, ARefusalOrNoReplyStoresNothing) {
  bnc().execute(QStringLiteral("INSERT INTO [erros nfse] (CODIGO, MENSAGEM, SOLUCAO) VALUES ('E10', 'RPS já informado', "
                               "'Verifique o número')"));
  const struct {
    QString xml;  // empty: no reply comes
    QString mensagem;
    bool caixa;
  } casos[] = {
      {QStringLiteral("<Codigo>E10</Codigo><Sucesso>true</Sucesso>"), QStringLiteral("RPS já informado\r\nVerifique o número"),
       false},
      {QStringLiteral("<ns2:Codigo>E4</ns2:Codigo><ns2:Mensagem>Falta</ns2:Mensagem><ns2:Correcao>Corrija</ns2:Correcao>"),
       QStringLiteral("Erro:E4\rFalta\rCorrija"), true},
      {QStringLiteral("<NumeroLote>1</NumeroLote>"), QStringLiteral("Houve erro na recepção do Lote Verifique o XML de retorno!!"),
       false},
      {QString(), QStringLiteral("Arquivo de Retorno Não encontrado.\rTente mais tarde!!"), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    QFile::remove(retorno);
    if (!c.xml.isEmpty()) responde(c.xml);
    if (c.caixa)
      h.dialogs().expectQuestion(c.mensagem);
    else
      recusa(c.mensagem);
    pressiona();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(f->texto(82).isEmpty());
    EXPECT_TRUE(bnc().scalar(QStringLiteral("SELECT protocolo FROM NOTAS1")).isNull());
  }
}

}  // namespace

namespace {

TEST_F(Emissao, ADsfBatchHoldsTwentyFiveServices) {
  pronta(4);
  common::empresa().provedornfse = 1;
  for (int i = 1; i < 25; ++i)
    itemdanota(Numero, 4, QStringLiteral("3%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("SERVICO"), true);
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  const auto servicos = [&] { return fiscal::contaitens(bnc1, Numero, 4, true, {}); };
  ASSERT_EQ(servicos(), 25);
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(daestrada(iniciadas).contains(QStringLiteral("enviarloterps")));

  // One more: told, and No changes nothing.
  itemdanota(Numero, 4, QStringLiteral("39999"), QStringLiteral("OUTRO"), true);
  const QString aviso =
      QStringLiteral("Existem Mais Serviços Nesta Nota do que o XML Comporta!( 25 )\rRetorne e Retire ( 1) Serviços Para Continuar!");
  const QString pergunta = QStringLiteral("Deseja retirar automaticamente os (1 ) Serviços?");
  recusa(aviso);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  iniciadas.clear();
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(daestrada(iniciadas).contains(QStringLiteral("enviarloterps")));
  EXPECT_EQ(servicos(), 26);
  // Yes removes one and ends the press.
  recusa(aviso);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  iniciadas.clear();
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(servicos(), 25);
  EXPECT_FALSE(daestrada(iniciadas).contains(QStringLiteral("enviarloterps")));
}

}  // namespace

namespace {

// The direct send: a refusal ends the press with "Enviar Rps" enabled
// again, an acceptance goes on to the bank slips.
TEST_F(Emissao, ADirectSendTheCityRefusedEndsThePressBeforeTheBankSlips) {
  pronta(4);
  testnfse::RespostaServico recusado;
  recusado.status = nfse::Recusado;
  recusado.statustexto = QStringLiteral("5001 - Recusado pela prefeitura");
  recusado.mensagem = QStringLiteral("E10 - RPS já informado");
  roteironfse.responde(QStringLiteral("TransmitirLote"), recusado);
  recusa(QStringLiteral("Erro 5001 no Envio do RPS Um Arquivo de Log Será Criado"));
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->estado.falhaenvionfe, 5001);
  EXPECT_TRUE(f->CommandXPFree10->isEnabled());
  EXPECT_FALSE(daestrada(iniciadas).contains(QStringLiteral("registraboletos 000123")));
  EXPECT_EQ(h.shell().documents().size(), 1);

  // Received: the protocol on the note, then the bank slips.
  iniciadas.clear();
  pressiona();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->estado.falhaenvionfe, 0);
  EXPECT_EQ(f->texto(82), QStringLiteral("PROT-RPS"));
  EXPECT_FALSE(f->CommandXPFree10->isEnabled());
  EXPECT_TRUE(daestrada(iniciadas).contains(QStringLiteral("registraboletos 000123")));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT protocolo FROM NOTAS1 WHERE [NUMERO DA NOTA] = ?"), {Numero}).toString(),
            QStringLiteral("PROT-RPS"));
}

}  // namespace
