#pragma once
// The liferaft test forms' fixture: ship AURORA with two liferafts, each
// with checklist 1 and its test marks cleared, the first liferaft's in
// hand, every right granted; and the prints' set-up, which records each
// staging procedure run before it runs.

#include <QTemporaryDir>
#include <functional>

#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/procedures.h"
#include "marine_fixture.h"
#include "platform/db/procedures.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "print_capture.h"
#include "security/rights.h"
#include "support/form_harness.h"

namespace testmarine {

class FolhaDeTeste : public Marinha {
 protected:
  FormHarness h;
  int navio7 = 0, r3 = 0, r4 = 0;

  void SetUp() override {
    Marinha::SetUp();
    marine::registerForms(ui::forms());
    navio7 = navio(QStringLiteral("AURORA"));
    r3 = balsa(navio7, QStringLiteral("SERIE-3")).balsanumero;
    r4 = balsa(navio7, QStringLiteral("SERIE-4")).balsanumero;
    for (int b : {r3, r4})
      bnc5().execute(
          QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM, EGPANCP, pan, cp, [Teste turco], PT) "
                         "VALUES (?, ?, 1, FALSE, FALSE, FALSE, FALSE, FALSE)"),
          {navio7, b});
    marine::EstradaBalsa& e = marine::estrada();
    e.numeronavio = navio7;
    e.numerobalsa = r3;
    e.ordemlista = 1;
    security::direitos() = {true, true, true, true, true};
  }
};

// Prints rendered to PDFs; the staging procedures named are recorded in
// `chamadas` with their values and what `anota` adds, then run.
class FolhaDeTesteImpressa : public FolhaDeTeste {
 protected:
  QTemporaryDir pasta;
  Impressao saida;
  QStringList chamadas;

  void SetUp() override {
    FolhaDeTeste::SetUp();
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    marine::registerProcedures(db::procedures());
  }
  void espia(std::initializer_list<const char*> nomes, std::function<QString()> anota = {}) {
    for (const char* nome : nomes) {
      const db::Procedure p = *db::procedures().find(QStringLiteral("mestre4"), QString::fromLatin1(nome));
      db::procedures().add(p.catalog, p.name, p.params, [this, p, anota](db::ProcedureCall& call) {
        QStringList v;
        for (int i = 0; i < call.count(); ++i) v << call.value(i).toString();
        chamadas << p.name + u'(' + v.join(u',') + u')' + (anota ? u' ' + anota() : QString());
        p.body(call);
      });
    }
  }
  void imprime() { capturaimpressao(h, testDatabase(), pasta.path(), saida); }
};

}  // namespace testmarine
