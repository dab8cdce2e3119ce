// The component test reports: the report code, the header's rights, the
// lines, an order's hoses added once to the report in hand, deletion of a
// whole report, the print's staging, and two stations starting reports at
// once, on both backends.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/db/procedures.h"
#include "platform/db/sql_translator.h"
#include "records_fixture.h"
#include "support/business_rows.h"
#include "support/two_stations.h"
#include "workshop/component_report_record.h"
#include "workshop/hose_test_record.h"
#include "workshop/mang.h"
#include "workshop/procedures.h"

namespace {

using workshop::CabecalhoRelatorio;
using workshop::GravacaoCabecalho;

const QString kOrdem = QStringLiteral("1234524001");

class Mang : public testregistros::Registros {
 protected:
  workshop::mang* f = nullptr;

  void SetUp() override {
    Registros::SetUp();
    workshop::registerProcedures(db::procedures());
    testsupport::umcliente(QStringLiteral("12345"), QStringLiteral("HOTEL D'ÁGUA"));
    testsupport::umaordem(kOrdem, QStringLiteral("12345"));
    testsupport::umaordem(QStringLiteral("9999924001"));
  }
  const db::Connection& bnc3() { return key(QStringLiteral("BNC3")); }
  int conta(const QString& sql, const db::Params& p = {}) { return int(bnc3().scalar(sql, p).toLongLong()); }
  workshop::mang& abre(bool gravar = true, bool alterar = true, bool excluir = true, bool imprimir = true) {
    testsupport::concede(QStringLiteral("mang"),
                         testsupport::Concessao().gravar(gravar).alterar(alterar).excluir(excluir).imprimir(imprimir));
    f = static_cast<workshop::mang*>(&h.open(QStringLiteral("mang")));
    return *f;
  }
  void cabecalho(const QString& codigo, const QString& ordem = kOrdem) {
    CabecalhoRelatorio c{codigo, QStringLiteral("01/03/2024"), ordem, {}, {}, {}, {}, QStringLiteral("T")};
    ASSERT_EQ(workshop::gravacabecalho(bnc3(), c, false, true, true).resultado, GravacaoCabecalho::Inserido);
  }
  void mangueira(const QString& identificacao, bool aprovada = true) {
    workshop::TesteMangueira t;
    t.osnumero = kOrdem;
    t.identificacao = identificacao;
    t.diametro = 1.5;
    t.comprimentoreal = 15;
    t.pressaoensaio = 14;
    t.resultadofinal = aprovada;
    ASSERT_EQ(workshop::gravatestemangueira(key(QStringLiteral("BNC5")), t).resultado, workshop::GravacaoMangueira::Gravado);
  }
  QStringList linhas(const QString& codigo) {
    db::RecordSet rs =
        bnc3().query(QStringLiteral("SELECT * FROM [RELAT COMPONENTES DADOS] WHERE CODIGO = ? ORDER BY [__chave]"), {codigo});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(rs[1].text(), rs[2].text(), rs[3].text(),
                    rs[4].isNull() ? QStringLiteral("null") : QString::number(rs[4].toBool()), rs[5].text(), rs[6].text(),
                    rs[7].text(), rs[8].text(), rs[9].text());
    return l;
  }
  void poelinha(const QString& codigo, const QString& quantidade, const QString& descricao, bool aprovado = false) {
    workshop::LinhaRelatorio l;
    l.codigo = codigo;
    l.numeroos = kOrdem;
    l.quantidade = quantidade;
    l.descricao = descricao;
    l.aprovado = aprovado;
    workshop::gravalinha(bnc3(), l);
  }
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
};

TEST_F(Mang, TheNextCodeIsTheHighestFiveDigitCodePlusOne) {
  EXPECT_EQ(workshop::proximocodigo(bnc3()), QStringLiteral("00001"));
  for (const char* c : {"00041", "7", "ABCDE", "00009"}) cabecalho(QString::fromLatin1(c));
  EXPECT_EQ(workshop::proximocodigo(bnc3()), QStringLiteral("00042"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES]")), 4) << "a proposal reserves nothing";
  for (const auto& [digitado, mostrado] :
       {std::pair{"7", "00007"}, std::pair{"00123", "00123"}, std::pair{" 42", "00042"}, std::pair{"AB", "AB"}})
    EXPECT_EQ(workshop::formatacodigo(QString::fromLatin1(digitado)), QString::fromLatin1(mostrado)) << digitado;

  // Entering the empty box proposes the code; leaving it loads or resets.
  abre();
  f->t[0]->setFocus();
  f->t_GotFocus(0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00042"));
  f->t[2]->setText(QStringLiteral("X"));
  sai(0, QStringLiteral("41"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00041"));
  EXPECT_EQ(f->t[2]->text(), kOrdem);
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("T"));
  sai(0, QStringLiteral("77"));
  EXPECT_EQ(f->t[2]->text(), QString());
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("RELATORIO DE ENSAIO DE COMPONENTES"));
  EXPECT_TRUE(f->t8->toPlainText().contains(QStringLiteral("CAMPO \"A\" E AS REPROVADAS")));
}

TEST_F(Mang, AProposedCodeIsTakenAfreshWhenTheReportIsFirstStored) {
  abre();
  f->novo_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00001"));
  cabecalho(QStringLiteral("00001"));  // another station stored 00001 meanwhile
  f->t[2]->setText(QStringLiteral("9999924001"));
  f->salva_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00002"));
  EXPECT_EQ(workshop::lecabecalho(bnc3(), QStringLiteral("00001"))->numeroos, kOrdem) << "the other report stays";
  EXPECT_EQ(workshop::lecabecalho(bnc3(), QStringLiteral("00002"))->numeroos, QStringLiteral("9999924001"));

  // Left after another station took it, the proposal moves on and the
  // other report is not shown.
  f->novo_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00003"));
  cabecalho(QStringLiteral("00003"));
  f->t[2]->clear();
  sai(0, f->t[0]->text());
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00004"));
  EXPECT_EQ(f->t[2]->text(), QString());
  f->t[2]->setText(QStringLiteral("9999924001"));
  f->salva_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00004"));
  // Saved again, it is the same report.
  f->salva_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES]")), 4);
}

TEST_F(Mang, TwoStationsStartingReportsGetDistinctCodes) {
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC3"), [](const db::Connection& c, int n) {
    for (int i = 0; i < 10; ++i) {
      CabecalhoRelatorio r{workshop::proximocodigo(c), {}, QStringLiteral("OS%1").arg(n), {}, {}, {}, {}, {}};
      workshop::gravacabecalho(c, r, true, true, true);
    }
  }));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES]")), 20);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT CODIGO) FROM [RELAT COMPONENTES]")), 20);
  EXPECT_EQ(workshop::proximocodigo(bnc3()), QStringLiteral("00021"));
}

TEST_F(Mang, TheHeaderSaveFollowsTheRights) {
  struct Caso {
    bool existe, proposto, gravar, alterar;
    GravacaoCabecalho::Resultado resultado;
    const char* mensagem;
  } casos[] = {
      {false, false, true, false, GravacaoCabecalho::Inserido, ""},
      {false, true, true, false, GravacaoCabecalho::Inserido, ""},
      {false, false, false, true, GravacaoCabecalho::Recusado, "Você Não Esta Autorizado a Gravar!"},
      {false, true, false, true, GravacaoCabecalho::Recusado, "Você Não Esta Autorizado a Gravar!"},
      {true, false, false, true, GravacaoCabecalho::Alterado, ""},
      {true, false, true, false, GravacaoCabecalho::Recusado, "Você Não Esta Autorizado a Alterar!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.existe << c.proposto << c.gravar << c.alterar);
    bnc3().execute(QStringLiteral("DELETE FROM [RELAT COMPONENTES]"));
    if (c.existe) cabecalho(QStringLiteral("00005"));
    CabecalhoRelatorio r{QStringLiteral("00005"), {}, QStringLiteral("NOVA"), {}, {}, {}, {}, {}};
    const GravacaoCabecalho g = workshop::gravacabecalho(bnc3(), r, c.proposto, c.gravar, c.alterar);
    EXPECT_EQ(g.resultado, c.resultado);
    EXPECT_EQ(g.mensagem, QString::fromUtf8(c.mensagem));
    const int esperadas = c.existe || c.resultado == GravacaoCabecalho::Inserido ? 1 : 0;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES]")), esperadas);
    const bool escrito = c.resultado != GravacaoCabecalho::Recusado;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES] WHERE [NUMERO OS] = 'NOVA'")), escrito ? 1 : 0);
  }
}

// The header the form loaded writes only what its user changed: another
// station's change to other fields is kept without a question; the same
// field changed both ways is asked about, and No shows it as stored. A
// report another station stored meanwhile under a code typed for a new one
// is asked about too, not overwritten.
TEST_F(Mang, ASaveWritesOnlyWhatItsUserChangedOfTheHeaderItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc3().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome, const char* codigo = "00003") {
    return bnc3()
        .scalar(QStringLiteral("SELECT [%1] FROM [RELAT COMPONENTES] WHERE CODIGO = ?").arg(QString::fromLatin1(nome)),
                {QString::fromLatin1(codigo)})
        .toString();
  };
  cabecalho(QStringLiteral("00003"));
  abre();
  sai(0, QStringLiteral("3"));
  ASSERT_EQ(f->t[2]->text(), kOrdem);

  outraestacao("UPDATE [RELAT COMPONENTES] SET OBSERVACAO = 'SEM AVARIAS'");
  f->t8->setPlainText(QStringLiteral("NBR 11861"));
  f->salva_Click();
  EXPECT_EQ(coluna("REFERENCIA"), QStringLiteral("NBR 11861"));
  EXPECT_EQ(coluna("OBSERVACAO"), QStringLiteral("SEM AVARIAS"));

  outraestacao("UPDATE [RELAT COMPONENTES] SET REFERENCIA = 'NBR 12779'");
  f->t8->setPlainText(QStringLiteral("NBR 13714"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: REFERENCIA."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("REFERENCIA"), QStringLiteral("NBR 12779"));
  EXPECT_EQ(f->t8->toPlainText(), QStringLiteral("NBR 12779"));
  EXPECT_EQ(f->t7->toPlainText(), QStringLiteral("SEM AVARIAS"));

  sai(0, QStringLiteral("8"));
  f->t[2]->setText(QStringLiteral("9999924001"));
  cabecalho(QStringLiteral("00008"));
  h.dialogs().expectQuestion(QStringLiteral("Este registro foi alterado por"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("NUMERO OS", "00008"), kOrdem);
  EXPECT_EQ(f->t[2]->text(), kOrdem);
}

TEST_F(Mang, LinesAreAddedUnderAStoredHeaderAndDeletedWithTheRight) {
  abre(true, true, false);
  sai(0, QStringLiteral("3"));
  h.dialogs().expectQuestion(
      QStringLiteral("O Cabeçalho ainda Não foi salvo digite o Número da OS e de enter para salvar o "
                     "Cabeçalho."));
  f->sal_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES DADOS]")), 0);

  // Without the save right neither a header nor a line is stored.
  direitos("mang", false, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->sal_Click();
  f->t[2]->setText(kOrdem);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->salva_Click();
  EXPECT_FALSE(workshop::existecabecalho(bnc3(), QStringLiteral("00003")));
  direitos("mang", true, false);

  // Leaving the order saves the header first, then reads the order's client.
  h.dialogs().expectQuestion(QStringLiteral("Deseja lançar neste Relatório as Mangueiras Desta O.S")).answer(ui::vbNo);
  sai(2, kOrdem);
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("12345"));
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("HOTEL D'ÁGUA"));
  EXPECT_EQ(workshop::lecabecalho(bnc3(), QStringLiteral("00003"))->codigocliente, QString()) << "saved before the look-up";

  f->t[5]->setText(QStringLiteral("2"));
  f->t[6]->setText(QStringLiteral("VALVULA"));
  f->CH->setChecked(true);
  f->t[11]->setText(QStringLiteral("P-1"));
  f->t[10]->setText(QStringLiteral("1/2"));
  f->m[0]->clear();
  h.type(QStringLiteral("m(0)"), QStringLiteral("1.500,5,.x"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("1.500,5")) << "a second comma, a point after it and letters are dropped";
  f->m[1]->setText(QStringLiteral("-3"));
  f->sal_Click();
  f->t[6]->setText(QStringLiteral("MANOMETRO"));
  f->m[0]->setText(QStringLiteral("abc"));
  f->sal_Click();
  EXPECT_EQ(linhas(QStringLiteral("00003")), (QStringList{kOrdem + QStringLiteral("|2|VALVULA|1|1/2| 1500.5|-3||P-1"),
                                                          kOrdem + QStringLiteral("||MANOMETRO|null||abc| 0||P-1")}));
  EXPECT_EQ(f->t[6]->text(), QString());
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("P-1")) << "the asset number stays";
  EXPECT_FALSE(f->CH->isChecked());

  // A click loads the line; without the delete right it stays.
  testregistros::Registros::linha(f->table1, 0);
  h.dialogs().expectMessage(QStringLiteral("Vc não tem autorização para Excluir!"));
  f->table1_Click();
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("VALVULA"));
  EXPECT_TRUE(f->CH->isChecked());
  EXPECT_EQ(f->m[0]->text(), QStringLiteral(" 1500.5"));

  direitos("mang", true, true);
  testregistros::Registros::linha(f->table1, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Esta Linha!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->table1_Click();
  EXPECT_EQ(linhas(QStringLiteral("00003")).size(), 1);
  EXPECT_EQ(acoes(f->windowTitle()), (QStringList{QStringLiteral("Acessou "), QStringLiteral("Excluiu : 00003, ")}));
}

TEST_F(Mang, AnOrdersHosesAreAddedOnceToTheReportInHand) {
  mangueira(QStringLiteral("M-01"));
  mangueira(QStringLiteral("M-02"), false);
  cabecalho(QStringLiteral("00001"));  // an older report of the same order
  abre(false);
  sai(0, QStringLiteral("2"));
  f->t[2]->setText(kOrdem);
  direitos("mang", true, true);
  f->salva_Click();
  direitos("mang", false, true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja lançar neste Relatório as Mangueiras Desta O.S")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES DADOS]")), 0);

  direitos("mang", true, true);
  for (int vez = 0; vez < 2; ++vez) {
    h.dialogs().expectQuestion(QStringLiteral("Deseja lançar neste Relatório as Mangueiras Desta O.S")).answer(ui::vbYes);
    f->CommandXPFree1_Click();
    if (vez == 0) mangueira(QStringLiteral("M-03"));  // a hose tested since
  }
  EXPECT_EQ(linhas(QStringLiteral("00002")), (QStringList{kOrdem + QStringLiteral("|1|MANGUEIRA M-01|1|1,5| 15| 14||"),
                                                          kOrdem + QStringLiteral("|1|MANGUEIRA M-02|null|1,5| 15| 14||"),
                                                          kOrdem + QStringLiteral("|1|MANGUEIRA M-03|1|1,5| 15| 14||")}));
  EXPECT_EQ(linhas(QStringLiteral("00001")), QStringList()) << "the other report of the order gets none";
  EXPECT_EQ(f->table1->model()->rowCount(), 3);

  // Hoses not yet identified count one by one.
  workshop::PreLancamento p;
  p.osnumero = kOrdem;
  p.diametro = 1.5;
  p.comprimentonominal = 15;
  p.quantidade = 2;
  ASSERT_EQ(workshop::prelanca(key(QStringLiteral("BNC5")), {}, p, true).linhas, 2);
  for (int vez = 0; vez < 2; ++vez) {
    db::Transaction tr(bnc3().database());
    EXPECT_EQ(workshop::lancamangueiras(key(QStringLiteral("BNC4")), kOrdem, QStringLiteral("00002")), vez == 0 ? 2 : 0);
    tr.commit();
  }
  EXPECT_EQ(workshop::lancamangueiras(key(QStringLiteral("BNC4")), kOrdem, QStringLiteral("00077")), 0) << "no such report";
}

TEST_F(Mang, DeletingAReportRemovesItsHeaderAndEveryLineTogether) {
  cabecalho(QStringLiteral("00001"));
  cabecalho(QStringLiteral("00002"));
  for (const char* c : {"00001", "00001", "00002"}) poelinha(QString::fromLatin1(c), QStringLiteral("1"), QStringLiteral("X"));
  abre(true, true, false);
  sai(0, QStringLiteral("1"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->esclui_Click();
  direitos("mang", true, true);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->esclui_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELAT COMPONENTES DADOS]")), 3);

  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->esclui_Click();
  EXPECT_FALSE(workshop::existecabecalho(bnc3(), QStringLiteral("00001")));
  EXPECT_EQ(linhas(QStringLiteral("00001")), QStringList());
  EXPECT_EQ(linhas(QStringLiteral("00002")).size(), 1);
  EXPECT_EQ(acoes(f->windowTitle()), (QStringList{QStringLiteral("Acessou "), QStringLiteral("Excluiu : 00001, ")}));

  // The lines' deletion fails: the header stays and nothing is recorded.
  database().executeNative(
      QStringLiteral("DROP TABLE %1.%2")
          .arg(db::quoteIdentifier(QStringLiteral("mestre2")), db::quoteIdentifier(QStringLiteral("RELAT COMPONENTES DADOS"))));
  database().clearStatementCache();
  f->t[0]->setText(QStringLiteral("00002"));
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral(" na linha 9 "), ui::ScriptedDialogs::Contains);
  f->esclui_Click();
  EXPECT_TRUE(workshop::existecabecalho(bnc3(), QStringLiteral("00002")));
  EXPECT_EQ(acoes(f->windowTitle()).size(), 2);
  int cancel = 0;
  f->Form_Unload(cancel);
  EXPECT_EQ(acoes(f->windowTitle()).last(), QStringLiteral("Saiu  "));
}

TEST_F(Mang, ThePrintStagesTheOneReportUnderTheLockAndNeedsTheRight) {
  cabecalho(QStringLiteral("00001"));
  cabecalho(QStringLiteral("00002"));
  poelinha(QStringLiteral("00001"), QStringLiteral("1"), QStringLiteral("MANGUEIRA O'1"), true);
  poelinha(QStringLiteral("00001"), QStringLiteral("2"), QStringLiteral("VALVULA"));
  poelinha(QStringLiteral("00002"), QStringLiteral("1"), QStringLiteral("OUTRA"));
  abre(true, true, true, false);
  sai(0, QStringLiteral("9"));
  h.dialogs().expectMessage(QStringLiteral("Ainda Não esta Salvo"));
  f->impr_Click();
  sai(0, QStringLiteral("1"));
  common::relatorio().formulaselecao = QStringLiteral("{X.Y} = 1");
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
  f->impr_Click();
  EXPECT_EQ(common::relatorio().formulaselecao, QString()) << "the request is cleared first";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre3.[RELAT COMPONENTES]")), 0) << "nothing staged";

  direitos("mang", true, true);
  imprimetravado();
  f->impr_Click();
  EXPECT_EQ(travada, 1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("relamang"));
  EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Relatório de Teste de Componentes"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre3.[RELAT COMPONENTES DADOS]")), 2);
  const QString pdf = impresso();
  EXPECT_TRUE(pdf.contains(QStringLiteral("MANGUEIRA O'1"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("VALVULA")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("OUTRA")));
}

}  // namespace
