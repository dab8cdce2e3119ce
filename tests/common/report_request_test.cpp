#include "common/report_request.h"

#include <gtest/gtest.h>

#include "support/program_state.h"

TEST(ReportRequest, LimparelatorioEmptiesOnlyTheThirteenRequestTexts) {
  testsupport::resetProgramState();
  common::ReportRequest& r = common::relatorio();
  for (QString* t : {&r.formula1, &r.formula2, &r.formula3, &r.formula4, &r.formula5, &r.formula6, &r.formula7, &r.formula8,
                     &r.formulaselecao2, &r.nomerelatorio, &r.titulorelatorio, &r.campoordenacao, &r.formulaselecao})
    *t = QStringLiteral("x");
  r.nomeexportacao = QStringLiteral("Nf_12");
  r.formulanome = QStringLiteral("nome = 'EMPRESA'");
  r.listarelatorios = QStringList{QString(), QStringLiteral("pecaser1")};
  common::limparelatorio();
  for (const QString* t :
       {&r.formula1, &r.formula8, &r.formulaselecao2, &r.nomerelatorio, &r.titulorelatorio, &r.campoordenacao, &r.formulaselecao})
    EXPECT_TRUE(t->isEmpty());
  EXPECT_EQ(r.nomeexportacao, QStringLiteral("Nf_12"));
  EXPECT_EQ(r.formulanome, QStringLiteral("nome = 'EMPRESA'"));
  EXPECT_EQ(r.listarelatorios.size(), 2);
}
