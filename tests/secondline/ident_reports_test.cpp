// The batch reports of "Identificação de Extintor": what each print
// stages (procedures, keys and values, in order, under the staging lock),
// the template, title and formulas it asks for with a left-over request
// emptied first, the right to print before any staging, the pages of the
// complete report and the parts report, and the parts hand-overs.

#include "ident_reports_fixture.h"
#include "workshop/trocapecas/trocapecas.h"

namespace {

using identrelatorios::IdentRelatorios;
using identrelatorios::Pedido;

const QString kLote = QStringLiteral("000000000017");

TEST_F(IdentRelatorios, EachReportStagesAndAsksForItsTemplate) {
  const QString lote = QStringLiteral("0'1");
  f->T[0]->setText(lote);
  short sim = -1, nao = 0;
  struct Caso {
    const char* nome;
    std::function<void()> acao;
    QStringList procedimentos;
    const char* modelo;
    const char* titulo;
    const char* selecao;
    const char* formula1;
    bool travado;
  };
  const QString limpa = QStringLiteral("LIMPA_NOVA_HIDRO@BNC3()");
  const Caso casos[] = {
      {"i", [&] { f->i_Click(); }, {limpa}, "HIDROP1f", "Relatório de Ordem de Serviço", "", "", true},
      {"inspfinal", [&] { f->inspfinal_Click(); }, {}, "inspecio", "", "{LOTES INSPECIONADOS.OS/LOTE} = '0''1'", "", false},
      {"nconf", [&] { f->nconf_Click(); }, {}, "nconf", "", "{NCONFORMIDADES.OS} = '0''1'", "", false},
      {"reponsa", [&] { f->reponsa_Click(); }, {}, "RESPONSA", "", "{RESPONSA SERVICOS.OS} = '0''1'", "", false},
      {"pntura",
       [&] { f->pntura_Click(); },
       {limpa},
       "hidron1",
       "Relatório de Ordem de Serviço",
       "{NOVA HIDRO.INSPEÇAO} = FALSE AND {NOVA HIDRO.RECARGA} = false AND {NOVA HIDRO.TESTE} = FALSE AND "
       "{NOVA HIDRO.PINTURA} = true",
       "relat='RELATÓRIO DE PINTURAS'",
       true},
      {"ns",
       [&] { f->ns(sim, nao, sim, nao); },
       {"EXCLUI_PECASCIL@BNC3()", limpa, "EXPORTA_PECAS_PARA_MESTRE2@BNC(0'1,0'1)",
        "EXPORTA_NOVA_HIDRO_P/_MESTRE2@BNC4(0'1,True,False,True,False)", "ATUALIZA_PECASCIL@BNC3()", "EXCLUIR_NULOS@BNC3()"},
       "pecascil",
       "",
       "",
       "",
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    common::ReportRequest& r = common::relatorio();
    r.titulorelatorio = QStringLiteral("velho");
    r.formulaselecao = QStringLiteral("{ORDEM.NUMERO RETIRADA} = 'velha'");
    r.formula1 = QStringLiteral("velha = 'x'");
    const Pedido p = imprime(c.acao);
    EXPECT_EQ(p.procedimentos, c.procedimentos);
    EXPECT_EQ(p.modelo, QString::fromLatin1(c.modelo));
    EXPECT_EQ(p.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(p.selecao, QString::fromUtf8(c.selecao));
    EXPECT_EQ(p.formula1, QString::fromUtf8(c.formula1));
    EXPECT_EQ(p.travado, c.travado);
    EXPECT_FALSE(renderiza(p).startsWith(QStringLiteral("no template"))) << c.modelo;
  }
  EXPECT_FALSE(testDatabase().stagingHeldElsewhere());

  // Every service flagged stages the complete set, with the four flags.
  const Pedido p = imprime([&] { f->ns(sim, sim, sim, sim); });
  ASSERT_EQ(p.procedimentos.size(), 6);
  EXPECT_EQ(p.procedimentos[3], QStringLiteral("EXPORTA_NOVA_HIDRO_P/_MESTRE2_PECAS_COMPLETO@BNC4(0'1,True,True,True,True)"));
}

// Without the right to print nothing is staged and nothing printed.
TEST_F(IdentRelatorios, StagingNeedsTheRightToPrint) {
  testsupport::concede(QStringLiteral("ident"), testsupport::Concessao().imprimir(false));
  security::carregapermissoes(QStringLiteral("ident"));
  f->T[0]->setText(kLote);
  short sim = -1;
  const std::function<void()> acoes[] = {[&] { f->i_Click(); }, [&] { f->pntura_Click(); }, [&] { f->imprime(); },
                                         [&] { f->ns(sim, sim, sim, sim); }};
  for (const auto& acao : acoes) {
    h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    acao();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(*chamadas, QStringList());
}

// The complete report shows the batch staged alone (an earlier staged
// batch goes) with its cylinders; a batch without an order row still prints.
TEST_F(IdentRelatorios, TheCompleteReportShowsTheBatch) {
  cilindro(kLote, "C-101", {8});
  cilindro(kLote, "C-102", {9, 10});
  cilindro(QStringLiteral("000000000099"), "Z-900", {8});
  lote(QStringLiteral("000000000099"));
  imprime([&] { f->i_Click(); });
  lote(kLote);
  const Pedido p = imprime([&] { f->i_Click(); });
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 1);
  const QString pagina = renderiza(p);
  for (const char* t : {"000000000017", "SI100", "SF199", "000000007V", "RI77", "C-101", "C-102"})
    EXPECT_TRUE(pagina.contains(QString::fromLatin1(t))) << t << "\n" << pagina.toStdString();
  EXPECT_FALSE(pagina.contains(QStringLiteral("Z-900"))) << pagina.toStdString();

  lote(QStringLiteral("000000000555"));
  const Pedido vazio = imprime([&] { f->i_Click(); });
  EXPECT_EQ(vazio.modelo, QStringLiteral("HIDROP1f"));
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 0);
}

// The parts report lists the parts replaced on the batch's cylinders of
// the services asked for; a staged row without a part is dropped.
TEST_F(IdentRelatorios, ThePartsReportListsTheBatchsParts) {
  cilindro(kLote, "C-201", {9, 11});  // recharge and painting
  cilindro(kLote, "C-202", {8});      // inspection only
  for (const char* c : {"C-201", "C-202"})
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], "
                                "[NOME DA PEÇA], QUANTIDADE, [VALOR DA PEÇA]) VALUES (?, '10006', ?, '00031', ?, 1, 2)"),
                 {kLote, QString::fromLatin1(c), QStringLiteral("GATILHO ") + QString::fromLatin1(c)});
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO) VALUES (?, '10006', 'C-201')"),
               {kLote});
  lote(kLote);
  short sim = -1, nao = 0;
  const Pedido p = imprime([&] { f->ns(sim, nao, sim, nao); });
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM PECASCIL")).toInt(), 1);
  const QString pagina = renderiza(p);
  EXPECT_TRUE(pagina.contains(QStringLiteral("GATILHO C-201"))) << pagina.toStdString();
  EXPECT_FALSE(pagina.contains(QStringLiteral("C-202"))) << pagina.toStdString();
}

// F4 and the parts notes: nothing without a batch, a message for a batch
// with no saved cylinder, otherwise the batch and cylinder handed over.
TEST_F(IdentRelatorios, ThePartsFormsGetTheBatchAndCylinder) {
  cilindro(kLote, "C-301", {8});
  ui::forms().registerForm(QStringLiteral("ordemretira"),
                           [] { return std::make_unique<ui::FormBase>(QStringLiteral("ordemretira")); });
  struct Caso {
    const char* lote;
    const char* mensagem;  // "" none
    bool abre;
  } casos[] = {
      {"", "", false},
      {"000000000018", "O.S Não esta Salva", false},
      {"000000000017", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lote);
    lote(QString::fromLatin1(c.lote));
    f->T[1]->setText(QStringLiteral("C-301"));
    f->prazos.etapa = secondline::PrazosCilindro::Parado;
    s.linha.clear();
    ui::forms().get(QStringLiteral("ordemretira"));
    for (bool notas : {false, true}) {
      if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
      notas ? f->pecd_Click() : f->pec1_click();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    }
    auto* troca = static_cast<workshop::trocapecas*>(ui::forms().loaded(QStringLiteral("trocapecas")));
    ui::FormBase* anotar = ui::forms().loaded(QStringLiteral("anotarpecas"));
    ASSERT_EQ(troca != nullptr, c.abre);
    ASSERT_EQ(anotar != nullptr, c.abre);
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("ordemretira")) == nullptr, c.abre);
    if (!c.abre) continue;
    EXPECT_EQ(troca->T[1]->text(), kLote);
    EXPECT_EQ(troca->T[3]->text(), kLote.left(5));
    EXPECT_EQ(troca->T[5]->text(), QStringLiteral("C-301"));
    EXPECT_EQ(anotar->control<QLineEdit>(QStringLiteral("t(1)"))->text(), kLote);
    EXPECT_EQ(f->prazos.etapa, secondline::PrazosCilindro::Pecas);
    EXPECT_EQ(s.codigoselecionado, kLote);
    EXPECT_EQ(s.opcaoform, kLote.left(5));
    EXPECT_EQ(s.linha, QStringLiteral("C-301"));
  }
  // Over the entry form running modally, a modeless parts form could not
  // be reached: both open modally then.
  f->setWindowModality(Qt::ApplicationModal);
  h.dialogs().expectModal(QStringLiteral("trocapecas"));
  f->pec1_click();
  h.dialogs().expectModal(QStringLiteral("anotarpecas"));
  f->pecd_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f->setWindowModality(Qt::NonModal);
}

}  // namespace
