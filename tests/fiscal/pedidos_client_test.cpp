// The client of the note: the client code, the state's ICMS figures, the
// quote code with the client's registration and credit, the note already
// issued for the quote, and the note number.

#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>
#include <QTimer>

#include "common/menu_path.h"
#include "fiscal/note_record.h"
#include "pedidos_fixture.h"
#include "platform/db/shared_record_sets.h"
#include "security/passwords.h"
#include "support/final_rows.h"

namespace testpedidos {
namespace {

using Cliente = Nota;

TEST_F(Cliente, TheCodeIsPaddedAnUnknownOneRefusedAndTheSalesmanTakenFromTheQuoteFirst) {
  aliquota(QStringLiteral("SP"), 18.0);
  clientecompleto(QStringLiteral("00012"));
  f->estado.flagsnatureza = {false, true};  // a nature without ICMS
  h.dialogs().expectMessage(QStringLiteral("Cliente não Cadastrado. Verifique por favor\rOnde fica: menu Arquivos > Cadastros > Clientes"));
  sai(2, QStringLiteral("13"));
  EXPECT_EQ(f->texto(2), QString());

  sai(2, QStringLiteral("12"));
  EXPECT_EQ(f->texto(2), QStringLiteral("00012"));
  EXPECT_EQ(f->l[5]->text(), QStringLiteral("CLIENTE 00012"));
  EXPECT_EQ(f->texto(4), QStringLiteral("00007"));  // the client's, no quote
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("0"));  // a nature without ICMS

  // The quote's salesman, even a null one, comes before the client's.
  // Quote headers under the short codes the note reads, one without a
  // salesman: rows the quote form's save never writes.
  key(QStringLiteral("BNC7"))
      .execute(
          QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, vendedor) VALUES ('00012A', '00003'), ('00012B', NULL)"));
  for (const auto& [orcamento, vendedor] :
       {std::pair{"00012A", "00003"}, std::pair{"00012B", "00007"}, std::pair{"00012C", "00099"}}) {
    f->escreve(0, QString::fromLatin1(orcamento));
    f->escreve(4, QStringLiteral("00099"));
    f->t_LostFocus(2);
    EXPECT_EQ(f->texto(4), QString::fromLatin1(vendedor)) << orcamento;
  }
}

TEST_F(Cliente, ANullRegistrationEndsTheRuleOutsideTheServiceInvoice) {
  aliquota(QStringLiteral("SP"), 18.0);
  clienteantigo(QStringLiteral("00020"), QStringLiteral("SEM IE"), QStringLiteral("ESTADO, VENDEDOR, reteriss"),
                {QStringLiteral("SP"), QStringLiteral("00007"), true});
  for (int modo : {1, 4}) {
    f->close();
    abre(modo);
    h.dialogs().expectMessage(
        QStringLiteral("O CNPJ deste Cliente Não Foi Preenchido!\rIsto Impossibilitará o Salvamento Da Nota!"));
    if (modo == 1)
      h.dialogs().expectMessage(
          QStringLiteral("A Insc. Est. deste Cliente Não Foi Preenchida!\rIsto Impossibilitará o Salvamento Da Nota!"));
    f->m[7]->setText(QStringLiteral("9"));
    f->escreve(2, QStringLiteral("00020"));  // five characters: the rule runs at once
    EXPECT_EQ(f->texto(4), modo == 1 ? QString() : QStringLiteral("00007")) << modo;
    EXPECT_EQ(f->Check3->isChecked(), modo == 4) << modo;
    EXPECT_EQ(f->m[7]->text(), modo == 1 ? QStringLiteral("9") : QStringLiteral("0")) << modo;
  }
}

// A client's state without rates stops the rule with its message once:
// leaving the box again for the same client goes on without it.
TEST_F(Cliente, AStateWithoutRatesIsToldOncePerClient) {
  aliquota(QStringLiteral("SP"), 18.0);
  clientecompleto(QStringLiteral("00012"), QStringLiteral("BA"));
  clientecompleto(QStringLiteral("00013"), QStringLiteral("BA"));
  const QString semlinha =
      QStringLiteral("Este Estado Não Tem Alicota de ICMS cadastrado por favor Saia desta e Cadastre um alicota\rOnde fica: menu Arquivos > Cadastros > Alicotas");
  h.dialogs().expectMessage(semlinha);
  sai(2, QStringLiteral("00012"));
  sai(2, QStringLiteral("00012"));
  h.dialogs().expectMessage(semlinha);
  sai(2, QStringLiteral("00013"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Cliente, TheThreeRateLoadsDifferAsTheirRulesSay) {
  aliquota(QStringLiteral("SP"), 18.0, 4.0, 30.0, 7.0);
  aliquota(QStringLiteral("MG"), QVariant(), QVariant(), QVariant(), QVariant());
  aliquota(QStringLiteral("RJ"), 20.0, QVariant(), QVariant(), QVariant());
  using O = fiscal::OrigemAliquotas;
  const QString semtaxa = QStringLiteral("Este Estado Não Tem Alicota de ICMS Registrado!\rOnde fica: menu Arquivos > Cadastros > Alicotas");
  const QString semlinha =
      QStringLiteral("Este Estado Não Tem Alicota de ICMS cadastrado por favor Saia desta e Cadastre um alicota\rOnde fica: menu Arquivos > Cadastros > Alicotas");
  struct Caso {
    O origem;
    const char* uf;
    bool tributada;
    int modo;
    double icms, st, fator, credito;  // from 1, 2, 3, 4 before
    bool m7;
    QString mensagem;
    bool encerra;
  };
  const Caso casos[] = {
      {O::Cliente, "RJ", true, 3, 20, 0, 0, 0, true, {}, false},
      {O::Cliente, "RJ", false, 3, 0, 0, 0, 0, true, {}, false},
      {O::Orcamento, "RJ", false, 3, 20, 0, 0, 0, false, {}, false},
      {O::EstadoVeiculo, "RJ", false, 3, 20, 0, 0, 0, false, {}, false},
      {O::Cliente, "MG", true, 3, 1, 2, 3, 4, true, semtaxa, false},
      {O::Orcamento, "MG", true, 3, 0, 0, 0, 0, false, {}, false},
      {O::Cliente, "EX", false, 3, 0, 4, 30, 7, true, {}, false},
      {O::Orcamento, "EX", true, 3, 18, 4, 30, 7, true, {}, false},
      {O::EstadoVeiculo, "EX", true, 3, 18, 4, 30, 7, true, {}, false},
      {O::Cliente, "ex", true, 3, 1, 2, 3, 4, false, semlinha, true},
      {O::Orcamento, "ex", true, 3, 1, 2, 3, 4, false,
       QStringLiteral("Este Estado: ex Não Possui Cadastro em Alicotas por Estado Impossivel Continuar!\rOnde fica: menu Arquivos > Cadastros > Alicotas"),
       true},
      {O::EstadoVeiculo, "ex", true, 3, 1, 2, 3, 4, false, {}, false},
      {O::Cliente, "BA", true, 4, 1, 2, 3, 4, false, {}, false},
      {O::Orcamento, "BA", true, 4, 1, 2, 3, 4, false, {}, false},
  };
  for (const Caso& c : casos) {
    fiscal::AliquotasNota a{1, 2, 3, 4};
    const fiscal::CargaAliquotas r = fiscal::carregaaliquotas(key(QStringLiteral("BNC")), c.origem, QString::fromLatin1(c.uf),
                                                              QStringLiteral("SP"), c.tributada, c.modo, a);
    const std::string nome = std::to_string(int(c.origem)) + " " + c.uf + " " + std::to_string(c.tributada);
    EXPECT_DOUBLE_EQ(a.aliquotaicms, c.icms) << nome;
    EXPECT_DOUBLE_EQ(a.aliquotaicmsst, c.st) << nome;
    EXPECT_DOUBLE_EQ(a.fatoricmsst, c.fator) << nome;
    EXPECT_DOUBLE_EQ(a.creditoicms, c.credito) << nome;
    EXPECT_EQ(r.reescrevem7, c.m7) << nome;
    EXPECT_EQ(r.mensagem, c.mensagem) << nome;
    EXPECT_EQ(r.encerra, c.encerra) << nome;
  }
}

TEST_F(Cliente, TheNoteNumberReloadsTheModesNoteOfTheCompanyOrStartsANewOne) {
  nota("NOTAS", QStringLiteral("10"), false);
  nota("NOTAS", QStringLiteral("11"), true);
  nota("NOTAS1", QStringLiteral("12"), false);
  nota("NOTAS1", QStringLiteral("13"), true, {}, QStringLiteral("11.111.111/0001-11"), QStringLiteral("900"));
  bnc().execute(QStringLiteral("INSERT INTO NFCE ([NUMERO DA NOTA], status, cnpj) VALUES ('14', TRUE, '11.111.111/0001-11')"));
  nota("NOTAS", QStringLiteral("15"), true, {}, QStringLiteral("22.222.222/0001-22"));
  common::empresa().numeroempresas = 2;
  struct Caso {
    int modo;
    const char* numero;
    bool pornfse;
    bool achada;
  };
  const Caso casos[] = {{1, "10", false, true},  {1, "11", false, false}, {3, "11", false, true}, {2, "12", false, true},
                        {4, "13", false, true},  {4, "900", true, true},  {4, "13", true, false}, {5, "14", false, true},
                        {3, "15", false, false}, {3, "", false, false}};
  for (const Caso& c : casos) {
    f->close();
    abre(c.modo);
    f->Option8[c.pornfse ? 1 : 0]->setChecked(true);
    f->Text5->setText(QString::fromLatin1(c.numero));
    sai(11, c.pornfse ? QStringLiteral("77") : QString::fromLatin1(c.numero));
    const std::string nome = std::to_string(c.modo) + " " + c.numero;
    if (c.achada) {
      // The closing of an NF-e or NFC-e runs the import total.
      QStringList chamadas;
      if (c.modo != 4) chamadas << "Rtimer 3";
      if (c.modo == 3 || c.modo == 5) chamadas << "totalnotaimportacao";
      EXPECT_EQ(iniciadas, chamadas) << nome;
      // The saved note is on the form, under its own number.
      EXPECT_EQ(f->Label2->text(), QStringLiteral("Nota Fechada")) << nome;
      EXPECT_TRUE(f->estado.notacarregada) << nome;
      EXPECT_EQ(f->texto(11), QString::fromLatin1(c.pornfse ? "13" : c.numero)) << nome;
    } else {
      EXPECT_EQ(iniciadas, QStringList{}) << nome;
      EXPECT_FALSE(f->estado.notacarregada) << nome;
      EXPECT_EQ(f->texto(11), QString()) << nome;
      EXPECT_EQ(f->Label2->text(), QStringLiteral("Nova Nota")) << nome;
      EXPECT_FALSE(f->Label2->isHidden()) << nome;
    }
  }
}

class Orcamento : public Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    aliquota(QStringLiteral("SP"), 18.0, 4.0, 30.0, 7.0, 0.0);
    aliquota(QStringLiteral("RJ"), 20.0, 5.0, 40.0, 8.0, 12.0);
  }
  QVariant ie(const QString& codigo) {
    return bnc().scalar(QStringLiteral("SELECT incestat FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  }
  void receber(const char* codigo, const QDateTime& vencimento, double valor, const QVariant& pago) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO CLIENTE], [DATA VENCIMENTO], "
                                 "[VALOR DESTA PARCELA], PAGO) VALUES (?, '00030', ?, ?, ?)"),
                  {QString::fromLatin1(codigo), vencimento, valor, pago});
  }
};

TEST_F(Orcamento, TheRegistrationSetsTheIndicatorsAndOnlyAnExactISENTOIsEmptied) {
  struct Caso {
    QVariant incestat;
    int combo12;
    int combo10;
    const char* label27;
    QVariant guardada;
  };
  const Caso casos[] = {
      {QVariant(), 2, 1, "VERIFIQUE", QVariant()},
      {QStringLiteral("  "), 1, 0, "  ", QStringLiteral("  ")},
      {QStringLiteral("ISENTO"), 1, 0, "", QStringLiteral("")},
      {QStringLiteral("isento"), 0, 0, "isento", QStringLiteral("isento")},
      {QStringLiteral("12345"), 0, 0, "12345", QStringLiteral("12345")},
  };
  int n = 40;
  for (const Caso& c : casos) {
    const QString codigo = QStringLiteral("000%1").arg(n++);
    clientecompleto(codigo, QStringLiteral("RJ"), c.incestat);
    f->Combo10->setCurrentIndex(0);
    if (c.incestat.isNull())
      h.dialogs().expectMessage(
          QStringLiteral("A Insc. Est. deste Cliente Não Foi Preenchida!\rIsto Impossibilitará o Salvamento Da Nota!"));
    sai(0, codigo + QStringLiteral("A"));
    EXPECT_EQ(f->Combo12->currentIndex(), c.combo12) << codigo.toStdString();
    EXPECT_EQ(f->Combo10->currentIndex(), c.combo10) << codigo.toStdString();
    EXPECT_EQ(f->Label27->text(), QString::fromLatin1(c.label27)) << codigo.toStdString();
    EXPECT_EQ(ie(codigo), c.guardada) << codigo.toStdString();
    EXPECT_EQ(f->m[75]->text(), QStringLiteral("12"));
    EXPECT_TRUE(f->vbf->isVisible());
    EXPECT_DOUBLE_EQ(f->estado.aliquotas.aliquotaicms, 20);
  }
}

TEST_F(Orcamento, OverdueInstalmentsRefuseTheNoteUnlessReleased) {
  common::configuracoes().configuracao[42] = true;
  common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
  clientecompleto(QStringLiteral("00030"));
  const QDateTime agora = QDateTime::currentDateTime();
  const QDateTime ontem(agora.date().addDays(-1), QTime(0, 0)), hoje(agora.date(), QTime(0, 0));
  struct Caso {
    QDateTime vencimento;
    double valor;
    QVariant pago;
    bool atrasado;
  };
  const Caso casos[] = {{ontem, 10.5, false, true},
                        {hoje, 10, false, false},
                        {ontem, 10, true, false},
                        {ontem, 10, QVariant(), false},
                        {ontem, 0, false, false}};
  for (const Caso& c : casos) {
    // The receivable the last case paid goes too.
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    receber("1", c.vencimento, c.valor, c.pago);
    if (c.atrasado) {
      h.dialogs().expectMessage(
          QStringLiteral("Impossivel Emitir Nota Fiscal para este Cliente..\rO cliente Possui Valores em Atraso\rR$ 10,5"));
      libera(QString());
    }
    iniciadas.clear();
    sai(0, QStringLiteral("00030X"));
    EXPECT_EQ(f->texto(0), c.atrasado ? QString() : QStringLiteral("00030X")) << c.valor;
    // The quote's new note is started, or nothing is.
    EXPECT_EQ(f->Label2->isVisible(), !c.atrasado) << c.valor;
    EXPECT_TRUE(f->estado.verificaratraso);
  }
  // Released: the rule goes on.
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  receber("2", ontem, 10.5, false);
  h.dialogs().expectMessage(QStringLiteral("R$ 10,5"), ui::ScriptedDialogs::Contains);
  libera(QStringLiteral("segredo"));
  sai(0, QStringLiteral("00030X"));
  EXPECT_EQ(f->texto(0), QStringLiteral("00030X"));
}

TEST_F(Orcamento, AQuoteTypedAfterTheLinesKeepsThemUnlessTheUserLetsThemGo) {
  clientecompleto(QStringLiteral("00001"));
  const QString pergunta = QStringLiteral("Esta Nota já tem itens lançados!");
  for (const int resposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(resposta);
    f->close();
    abre(3);
    const QString numero = f->texto(11);
    itemdanota(numero, 3, QStringLiteral("EXT01"), QStringLiteral("EXTINTOR"), false);
    itemdanota(numero, 3, QStringLiteral("EXT02"), QStringLiteral("CARGA"), false);
    h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(resposta);
    sai(0, QStringLiteral("0000100001"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const int linhas = key(QStringLiteral("BNC1"))
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ?"), {numero})
                           .toInt();
    EXPECT_EQ(linhas, resposta == ui::vbNo ? 2 : 0);
    EXPECT_EQ(f->panvisio->isVisible(), resposta == ui::vbYes);
    EXPECT_EQ(f->texto(2), QStringLiteral("00001"));
  }
}

TEST_F(Orcamento, LeavingTheQuoteUnchangedKeepsTheLinesWithoutAsking) {
  clientecompleto(QStringLiteral("00001"));
  const QString numero = f->texto(11);
  sai(0, QStringLiteral("0000100001"));  // the first exit: no lines yet, the composition is offered
  EXPECT_TRUE(f->panvisio->isVisible());
  // Beside it the client's panel, which covers none of it.
  EXPECT_TRUE(f->vbf->isVisible());
  EXPECT_FALSE(f->vbf->geometry().intersects(f->panvisio->geometry()));
  EXPECT_TRUE(f->rect().contains(f->vbf->geometry()));
  f->panvisio->hide();
  itemdanota(numero, 3, QStringLiteral("EXT01"), QStringLiteral("EXTINTOR"), false);
  const auto linhas = [&] {
    return key(QStringLiteral("BNC1"))
        .scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ?"), {numero})
        .toInt();
  };
  // Each later exit with the same quote asks nothing and keeps the line.
  for (int vez = 0; vez < 2; ++vez) {
    sai(0, QStringLiteral("0000100001"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(f->texto(11), numero);
    EXPECT_FALSE(f->panvisio->isVisible());
  }
  // Another quote asks; No keeps the line, and leaving that quote again asks no more.
  h.dialogs().expectQuestion(QStringLiteral("Esta Nota já tem itens lançados!"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  sai(0, QStringLiteral("0000100002"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  sai(0, QStringLiteral("0000100002"));
  EXPECT_EQ(linhas(), 1);
}

TEST_F(Orcamento, AnUnknownClientEmptiesTheCodeAndTheNoteOfTheQuoteIsOffered) {
  h.dialogs().expectMessage(QStringLiteral("Cliente não Cadastrado. Verifique por favor\rOnde fica: menu Arquivos > Cadastros > Clientes"));
  h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado!\rOnde fica: menu Arquivos > Cadastros > Clientes"));
  sai(0, QStringLiteral("00099A"));
  EXPECT_EQ(f->texto(0), QString());
  EXPECT_EQ(f->Label2->text(), QStringLiteral("Nota Aberta"));
  EXPECT_FALSE(f->panvisio->isVisible());

  clientecompleto(QStringLiteral("00050"));
  nota("NOTAS", QStringLiteral("321"), true, QStringLiteral("00050B"));
  nota("NOTAS", QStringLiteral("322"), false, QStringLiteral("00050C"));  // a series U note, not searched in mode 3
  const QString pergunta = QStringLiteral("Já Existe uma Nota Emitida com Este Número de Ordem!");
  struct Caso {
    const char* pedido;
    int resposta;  // 0: no question
    const char* label2;
    QStringList chamadas;
    bool painel;
    const char* numero;  // t(11): the new note's number, or the note consulted
  };
  const Caso casos[] = {
      {"00050C", 0, "Nota Aberta", {}, true, "000322"},
      {"00050B", ui::vbCancel, "Nota Aberta", {}, false, "000322"},
      {"00050B", ui::vbNo, "Nota Fechada", {}, false, "321"},
      {"00050B", ui::vbYes, "Nova Nota", {}, true, "000322"},
  };
  for (const Caso& c : casos) {
    f->close();
    abre(3);
    if (c.resposta) h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(c.resposta);
    sai(0, QString::fromLatin1(c.pedido));
    EXPECT_EQ(iniciadas, c.chamadas) << c.pedido << c.resposta;
    EXPECT_EQ(f->texto(11), QString::fromLatin1(c.numero)) << c.pedido << c.resposta;
    if (c.resposta != ui::vbCancel) {
      EXPECT_EQ(f->Label2->text(), QString::fromLatin1(c.label2)) << c.resposta;
    }
    EXPECT_EQ(f->panvisio->isVisible(), c.painel) << c.pedido << c.resposta;
    if (c.resposta == ui::vbNo) {
      EXPECT_EQ(f->texto(11), QStringLiteral("321"));
      EXPECT_EQ(f->texto(0), QStringLiteral("00050B"));
      EXPECT_TRUE(f->estado.notacarregada);
    }
    if (c.resposta == ui::vbYes) {
      EXPECT_EQ(f->texto(0), QStringLiteral("00050B"));
      EXPECT_EQ(f->texto(2), QStringLiteral("00050"));
      EXPECT_FALSE(f->estado.notacarregada);
    }
    if (c.painel) {
      for (int i : {2, 3, 8}) EXPECT_TRUE(f->chnota[i]->isChecked()) << i;
    }
  }
}

// A further note for the quote of a note the authority holds (an NF-e
// authorised, a service invoice whose NFS-e the city or the national
// issuer issued) starts under a new number beside the issued note's lines:
// they are neither asked about nor deleted. A note not yet issued asks, as
// before, and its lines go.
TEST_F(Orcamento, AFurtherNoteLeavesTheLinesOfANoteTheAuthorityHolds) {
  clientecompleto(QStringLiteral("00050"));
  struct Caso {
    const char* nome;
    int modo;
    const char* tabela;
    const char* colunas;  // beyond the number, status, quote and company
    QVariantList valores;
    bool final;
  };
  const QString chave = QStringLiteral("35503082111111111000111000000000000000771234567890");
  const Caso casos[] = {
      {"city NFS-e", 4, "NOTAS1", ", numeronfse", {QStringLiteral("77")}, true},
      {"national NFS-e", 4, "NOTAS1", ", numeronfse, [chave nfse]", {QStringLiteral("77"), chave}, true},
      {"authorised NF-e", 3, "NOTAS", ", autorizacao, protocolo",
       {QStringLiteral("135240000000001 05/03/2024"), QStringLiteral("1")}, true},
      {"NFS-e not issued", 4, "NOTAS1", "", {}, false},
  };
  const QString pergunta = QStringLiteral("Já Existe uma Nota Emitida com Este Número de Ordem!");
  const QString apagar = QStringLiteral("Esta Nota já tem itens lançados!");
  const QString numero = QStringLiteral("000321");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, [CODIGO PEDIDO], cnpj%2) VALUES (?, TRUE, ?, ?%3)")
                      .arg(QLatin1String(c.tabela), QLatin1String(c.colunas), QString(", ?").repeated(c.valores.size())),
                  QVariantList{numero, QStringLiteral("00050B"), QStringLiteral("11.111.111/0001-11")} + c.valores);
    f->close();
    abre(c.modo);
    // The note loaded: its lines copied among this station's working items.
    f->escreve(11, numero);
    f->estado.notacarregada = true;
    itemdanota(numero, c.modo, QStringLiteral("EXT01"), QStringLiteral("EXTINTOR"), c.modo == 4);
    itemdanota(numero, c.modo, QStringLiteral("EXT02"), QStringLiteral("CARGA"), c.modo == 4);
    h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    if (!c.final) h.dialogs().expectQuestion(apagar, ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    sai(0, QStringLiteral("00050B"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const int linhas = key(QStringLiteral("BNC1"))
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND TIPO = ?"),
                                   {numero, c.modo})
                           .toInt();
    EXPECT_EQ(linhas, c.final ? 2 : 0);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Nova Nota"));
    EXPECT_NE(f->texto(11), numero);
    EXPECT_FALSE(f->texto(11).isEmpty());
    EXPECT_FALSE(f->estado.notacarregada);
    key(QStringLiteral("BNC1")).execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    testsupport::esvazia(bnc(), {QStringLiteral("[%1]").arg(QLatin1String(c.tabela))});
  }
}

// A note loaded, and the quote box left with the quote of a note already
// issued: "Cancelar" stops the look-up, as the question says, and the box
// is left again, by a key or by the form's own close button, without the
// question coming back. Another quote asks again.
TEST_F(Orcamento, CancelStopsTheLookUpAndTheQuoteBoxIsLeftWithoutAskingAgain) {
  clientecompleto(QStringLiteral("00050"));
  nota("NOTAS", QStringLiteral("321"), true, QStringLiteral("00050B"));
  nota("NOTAS", QStringLiteral("322"), true, QStringLiteral("00050C"));
  const QString pergunta = QStringLiteral("Já Existe uma Nota Emitida com Este Número de Ordem!");
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.type(QStringLiteral("t(0)"), QStringLiteral("00050B"));
  h.leave();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_TRUE(f->estado.notacarregada);
  // Back into the box on the loaded note, and out again.
  f->t[0]->setFocus();
  h.settle();
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  f->t_LostFocus(0);
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->texto(11), QStringLiteral("321"));
  // Strict dialogs: no question from here on.
  f->t_LostFocus(0);
  f->t[0]->setFocus();
  h.settle();
  h.leave();
  EXPECT_EQ(f->texto(0), QStringLiteral("00050B"));
  EXPECT_EQ(f->texto(11), QStringLiteral("321"));
  // Another quote of an issued note asks again.
  h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbCancel);
  sai(0, QStringLiteral("00050C"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f->t[0]->setFocus();
  h.settle();
  QPointer<fiscal::pedidos> form = f;
  form->close();
  h.settle();
  EXPECT_TRUE(!form || !form->isVisible());
}

// A note loaded from its quote, its quote box in hand: closing the form,
// by the window's close button, by Esc or by "Sair", asks nothing and
// starts no new note, as any other form closes over a box.
TEST_F(Orcamento, ClosingTheFormOverTheQuoteBoxOfALoadedNoteAsksNothing) {
  clientecompleto(QStringLiteral("00050"));
  nota("NOTAS", QStringLiteral("321"), true, QStringLiteral("00050B"));
  const QString pergunta = QStringLiteral("Já Existe uma Nota Emitida com Este Número de Ordem!");
  f->close();
  h.settle();
  // In the main window's area, as the menu opens it: its frame's close
  // button closes it.
  QMdiArea area;
  area.resize(1300, 700);
  area.show();
  for (const char* via : {"close button", "Esc", "Sair"}) {
    SCOPED_TRACE(via);
    f = new fiscal::pedidos;
    QMdiSubWindow* moldura = area.addSubWindow(f);
    moldura->show();
    h.open(f);
    h.dialogs().expectQuestion(pergunta, ui::ScriptedDialogs::Contains).answer(ui::vbNo);
    h.type(QStringLiteral("t(0)"), QStringLiteral("00050B"));
    h.leave();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    ASSERT_TRUE(f->estado.notacarregada);
    f->t[0]->setFocus();
    h.settle();
    QPointer<fiscal::pedidos> form = f;
    if (QLatin1String(via) == QLatin1String("close button"))
      moldura->close();
    else
      h.pressKey(QLatin1String(via) == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_F12);
    h.settle();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

}  // namespace
}  // namespace testpedidos
