// The identification sheet's exit of an order: the exit checklist panel
// stored per order, its blank print, the ready-for-quote notice in the
// billing worklist, and the buttons that hand the order to the NR 23 labels
// and to the inspection portal.

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/report_request.h"
#include "common/shared.h"
#include "identifica_sheet.h"
#include "marine/print_capture.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/twips.h"
#include "support/business_rows.h"
#include "support/two_stations.h"
#include "workshop/component_checklist_record.h"
#include "workshop/exit_checklist_record.h"

namespace {

const QString kOrdem = QStringLiteral("0000119001");
const QString kOutra = QStringLiteral("0000220001");

// The print dialog, which belongs to the reports area.
class DialogoStub : public ui::FormBase {
 public:
  DialogoStub() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

class Saida : public testfolha::Folha {
 protected:
  void SetUp() override {
    Folha::SetUp();
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<DialogoStub>(); });
    for (const QString& o : {kOrdem, kOutra}) testsupport::umaordem(o);
    // Out of the order box, whose leaving looks the order up.
    f->Check3->setFocus();
  }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  // The order in hand on the sheet, as its order box holds it.
  void ordem(const QString& numero) { f->t[0]->setText(numero); }
  void marca(std::initializer_list<int> caixas) {
    for (int i = 0; i < 13; ++i) f->CK[i]->setChecked(std::find(caixas.begin(), caixas.end(), i) != caixas.end());
  }
  // The ticked boxes of the panel, as their numbers.
  QString marcadas() {
    QStringList l;
    for (int i = 0; i < 13; ++i)
      if (f->CK[i]->isChecked()) l << QString::number(i);
    return l.join(u',');
  }
  // The order's stored rows, each as its ticked columns.
  QStringList guardadas(const QString& numero) {
    db::RecordSet rs = bnc4().query(QStringLiteral("SELECT * FROM CHECKLIST WHERE [ORDEM RETIRADA] = ?"), {numero});
    QStringList linhas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList l;
      for (int i = 1; i <= 13; ++i)
        if (rs[i].toBool()) l << QString::number(i - 1);
      linhas << l.join(u',');
    }
    return linhas;
  }
  QStringList avisos() {
    db::RecordSet rs = bnc7().query(QStringLiteral(
        "SELECT orcamento, faturado, dataaviso, tipo, [avisado por], cliente FROM [FATURAR ESTES] ORDER BY tipo, orcamento"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1|%2|%3|%4|%5|%6")
               .arg(rs[0].text(), rs[1].toBool() ? "F" : "-", rs[2].toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                    rs[3].text(), rs[4].text(), rs[5].text());
    return l;
  }
};

TEST_F(Saida, TheChecklistIsShownAndStoredForTheOrderItWasOpenedFor) {
  // No order in hand: no panel.
  f->Chkslt_Click();
  EXPECT_FALSE(f->Pn->isVisible());

  ordem(kOrdem);
  f->Chkslt_Click();
  ASSERT_TRUE(f->Pn->isVisible());
  EXPECT_EQ(marcadas(), QString());
  marca({0, 4, 12});
  // The order box changed while the panel is open: the panel stores under
  // the order it was opened for.
  ordem(kOutra);
  h.click(QStringLiteral("Ok1"));
  EXPECT_FALSE(f->Pn->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("c3"));
  EXPECT_EQ(guardadas(kOrdem), QStringList{QStringLiteral("0,4,12")});
  EXPECT_TRUE(guardadas(kOutra).isEmpty());

  // Another order opens clear, whatever the panel showed last.
  f->Chkslt_Click();
  EXPECT_EQ(marcadas(), QString());
  marca({1});
  h.click(QStringLiteral("Ok1"));
  EXPECT_EQ(guardadas(kOutra), QStringList{QStringLiteral("1")});

  // Back to the first: its own states, and a second store rewrites its row.
  ordem(kOrdem);
  f->Chkslt_Click();
  EXPECT_EQ(marcadas(), QStringLiteral("0,4,12"));
  marca({2, 3});
  h.click(QStringLiteral("Ok1"));
  EXPECT_EQ(guardadas(kOrdem), QStringList{QStringLiteral("2,3")});
  EXPECT_EQ(guardadas(kOutra), QStringList{QStringLiteral("1")});

  // Without the right to save nothing is stored and the panel stays.
  direitos(false, true);
  f->Chkslt_Click();
  marca({5});
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  h.click(QStringLiteral("Ok1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->Pn->isVisible());
  EXPECT_EQ(guardadas(kOrdem), QStringList{QStringLiteral("2,3")});
}

// The panel stores only the marks its user changed of the checklist it
// loaded: another station's mark meanwhile stays, without a question. A
// checklist another station stored meanwhile for an order the panel opened
// clear is asked about, and No shows it as stored.
TEST_F(Saida, TheChecklistStoresOnlyWhatItsUserChanged) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc4().execute(QString::fromLatin1(sql), {kOrdem}); });
  };
  ordem(kOrdem);
  f->Chkslt_Click();
  marca({0, 4});
  outraestacao("INSERT INTO CHECKLIST ([ORDEM RETIRADA], LIMPEZA) VALUES (?, TRUE)");
  h.dialogs()
      .expectQuestion(QStringLiteral("Este registro foi alterado por outra estação"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  h.click(QStringLiteral("Ok1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(guardadas(kOrdem), QStringList{QStringLiteral("7")});
  EXPECT_EQ(marcadas(), QStringLiteral("7"));
  EXPECT_TRUE(f->Pn->isVisible());

  marca({0, 7});
  outraestacao("UPDATE CHECKLIST SET SELOS = TRUE WHERE [ORDEM RETIRADA] = ?");
  h.click(QStringLiteral("Ok1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->Pn->isVisible());
  EXPECT_EQ(guardadas(kOrdem), QStringList{QStringLiteral("0,4,7")});

  // Stored again as it now shows, with the mark it never showed left alone.
  outraestacao("UPDATE CHECKLIST SET SELOS = FALSE, TRAVAS = TRUE WHERE [ORDEM RETIRADA] = ?");
  f->Pn->show();
  f->CK[12]->setChecked(true);
  h.click(QStringLiteral("Ok1"));
  EXPECT_EQ(guardadas(kOrdem), QStringList{QStringLiteral("0,7,9,12")});
}

TEST_F(Saida, TheNoticeIsRewrittenOnYesAndLeftOnNo) {
  // A billing notice of the same number is another entry, never touched.
  bnc7().execute(QStringLiteral("INSERT INTO [FATURAR ESTES] (orcamento, faturado, dataaviso, tipo, [avisado por], cliente) "
                                "VALUES (?, FALSE, '2024-06-01 10:30:00', 0, 'RUI', '00001')"),
                 {kOrdem});
  const QString cobranca = kOrdem + QStringLiteral("|-|01/06/2024 10:30:00|0|RUI|00001");

  // Nothing without an order.
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_EQ(avisos(), QStringList{cobranca});

  ordem(kOrdem);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Today without the time; the client is the number's first five characters.
  const QString primeiro = kOrdem + QStringLiteral("|-|15/06/2024 00:00:00|1|ANA|00001");
  EXPECT_EQ(avisos(), (QStringList{cobranca, primeiro}));

  h.clock().setNow(QDateTime(QDate(2024, 6, 20), QTime(16, 45)));
  security::usuario().usuariologado = QStringLiteral("BETO");
  const QString pergunta = QStringLiteral("Já existe um Aviso de Orçamento Deseja Cancelar o Anterior e Fazer Este?");
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(avisos(), (QStringList{cobranca, primeiro}));

  bnc7().execute(QStringLiteral("UPDATE [FATURAR ESTES] SET faturado = TRUE WHERE tipo = 1"));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(avisos(), (QStringList{cobranca, kOrdem + QStringLiteral("|-|20/06/2024 00:00:00|1|BETO|00001")}));

  // Without the right to save the notice stays as it is.
  direitos(false, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(avisos().size(), 2);
}

TEST_F(Saida, TheBlankChecklistListsTheUnitsOfTheOrderInHand) {
  bnc4().execute(QStringLiteral("DELETE FROM [NOVA HIDRO]"));
  unidade("0000119001", "PAT-A", "S-UM");
  unidade("0000119001", "PAT-B", "S-DOIS");
  unidade("0000220001", "PAT-C", "S-OUTRA");
  // A quote in the number stays inside the selection's text.
  const QString estranha = QStringLiteral("0' OR ''='");
  testworkshop::ordemnomeada(bnc4(), estranha);
  bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE]) VALUES (?, 'S-ASPAS')"),
                 {estranha});
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  QTemporaryDir pasta;
  testmarine::Impressao saida;
  struct Caso {
    QString ordem;
    QStringList sim, nao;
  } casos[] = {
      {kOrdem,
       {QStringLiteral("Ordem: 0000119001"), QStringLiteral("S-UM"), QStringLiteral("S-DOIS"), QStringLiteral("PAT-A"),
        QStringLiteral("Manomêtros"), QStringLiteral("Conferido por")},
       {QStringLiteral("S-OUTRA"), QStringLiteral("S-ASPAS")}},
      {estranha, {QStringLiteral("S-ASPAS")}, {QStringLiteral("S-UM"), QStringLiteral("S-OUTRA")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ordem.toStdString());
    ordem(c.ordem);
    testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida);
    f->chekl->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("CHECKLST"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório CheckList Para ser preenchido a Mão"));
    for (const QString& s : c.sim) EXPECT_TRUE(saida.pdf.contains(s)) << saida.pdf.toStdString();
    for (const QString& s : c.nao) EXPECT_FALSE(saida.pdf.contains(s)) << saida.pdf.toStdString();
  }
  EXPECT_EQ(f->chekl->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
  EXPECT_EQ(f->Chkslt->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
}

class PortalStub : public ui::FormBase {
 public:
  PortalStub() : ui::FormBase(QStringLiteral("transfer")) {
    ui::FormBuilder b(*this);
    gr = b.add<QWidget>(QStringLiteral("gr"));
    gr1 = b.add<QWidget>(QStringLiteral("gr1"));
    gr->hide();
  }
  QWidget *gr, *gr1;
};

TEST_F(Saida, TheOrderIsHandedToTheLabelsAndThePortal) {
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("EXTINTORES SOL"));  // an empty portal company
  // Without a portal company: null, which the register's save never leaves.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00002', 'LUA LTDA')"));
  testsupport::umaordem(QStringLiteral("0000219001"));
  // Leaving the services panel's order shows the portal button for a client
  // of the portal, an empty text counting as one.
  EXPECT_FALSE(f->CommandXPFree6->isVisibleTo(f));
  for (auto [numero, visivel] : {std::pair{kOrdem, true}, {QStringLiteral("0000219001"), false}, {kOrdem, true}}) {
    f->t1[1]->setFocus();
    f->t1[1]->setText(numero);
    h.leave();
    EXPECT_EQ(f->CommandXPFree6->isVisibleTo(f), visivel) << numero.toStdString();
  }

  ordem(kOrdem);
  h.click(QStringLiteral("CommandXPFree12"));
  // The labels form takes the order handed over in codigoselecionado.
  ui::FormBase* etiquetas = ui::forms().loaded(QStringLiteral("nr23"));
  ASSERT_NE(etiquetas, nullptr);
  EXPECT_EQ(etiquetas->control<QLineEdit>(QStringLiteral("t(0)"))->text(), kOrdem);

  common::shared().codigoselecionado.clear();
  ui::forms().registerForm(QStringLiteral("transfer"), [] { return std::make_unique<PortalStub>(); });
  h.dialogs().expectModal(QStringLiteral("transfer")).then([](ui::FormBase& t) {
    auto& portal = static_cast<PortalStub&>(t);
    EXPECT_TRUE(portal.gr->isVisibleTo(&portal));
    EXPECT_FALSE(portal.gr1->isVisibleTo(&portal));
    EXPECT_EQ(common::shared().codigoselecionado, kOrdem);
  });
  h.click(QStringLiteral("CommandXPFree6"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Saida, ActivationPutsTheServicesPanelBelowTheTopOfTheSheet) {
  f->pan3->move(0, 0);
  f->Panel3D1->move(0, 0);
  f->Form_Activate();
  const int topo = f->control(QStringLiteral("GR"))->y() + ui::twips(1680);
  EXPECT_EQ(f->pan3->y(), topo);
  EXPECT_EQ(f->Panel3D1->y(), topo);
}

}  // namespace

namespace {

// Two stations, each on a physical connection of its own, writing the same
// order's checklist, notice and component heading at the same time: one
// row of each.
TEST_F(Saida, TwoStationsKeepOneRowPerOrder) {
  const auto conta = [this](const db::Connection& c, const char* sql) { return c.scalar(QString::fromLatin1(sql)).toInt(); };
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC7"), [](const db::Connection& c, int n) {
    for (int i = 0; i < 10; ++i) workshop::gravaavisoorcamento(c, kOrdem, QStringLiteral("U%1").arg(n), QDate(2024, 6, 15));
  }));
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC4"), [](const db::Connection& c, int n) {
    workshop::ItensConferidos itens{};
    itens[size_t(n)] = true;
    workshop::ChecklistComponentes k;
    k.ordem = kOrdem;
    k.patrimonio = QStringLiteral("PAT7");
    k.mes = QStringLiteral("06/2024");
    k.funcionario = QStringLiteral("F%1").arg(n);
    k.componentes = {{QStringLiteral("Gatilho"), true}};
    for (int i = 0; i < 10; ++i) {
      workshop::gravachecklistsaida(c, kOrdem, itens);
      workshop::gravachecklistcomponentes(c, k);
    }
  }));
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM CHECKLIST"), 1);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [FATURAR ESTES]"), 1);
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM INSPECOES"), 1);
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM [ITENS INSPECIONADOS]"), 1);
}

}  // namespace
