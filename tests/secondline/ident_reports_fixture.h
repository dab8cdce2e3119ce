#pragma once
// "Identificação de Extintor" opened offscreen for its reports: the tables
// of the areas they read, the user's rights on the form, the staging and
// parts procedures recording each run (name, key, values) before doing
// their work, and what reached the print dialog.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "secondline/cylinder_record.h"
#include "secondline/forms.h"
#include "secondline/ident/ident.h"
#include "secondline/procedures.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/recorded_procedures.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace identrelatorios {

// What one print handed to the print dialog.
struct Pedido {
  QStringList procedimentos;
  QString modelo, titulo, selecao, formula1;
  bool travado = false;  // another station found the staging lock taken
};

class IdentRelatorios : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  secondline::ident* f = nullptr;
  std::shared_ptr<QStringList> chamadas = std::make_shared<QStringList>();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    h.clock().setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
    });
    workshop::registerProcedures(db::procedures());
    secondline::registerProcedures(db::procedures());
    gravaprocedimentos();
    secondline::registerForms(ui::forms());
    workshop::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // The client of the batches, whose numbers begin with his code: their
    // cylinders name him.
    testsupport::clientenomeado(QStringLiteral("00000"));
    testsupport::concede(QStringLiteral("ident"));
    f = static_cast<secondline::ident*>(&h.open(QStringLiteral("ident")));
  }

  // The procedures the batch's reports run record their calls.
  void gravaprocedimentos() {
    testsupport::gravachamadas(
        {
            {"mestre2", "LIMPA_NOVA_HIDRO"},
            {"mestre2", "EXCLUI_PECASCIL"},
            {"mestre2", "ATUALIZA_PECASCIL"},
            {"mestre2", "EXCLUIR_NULOS"},
            {"mestre1", "EXPORTA_PECAS_PARA_MESTRE2"},
            {"mestre3", "EXPORTA_NOVA_HIDRO_P/_MESTRE2"},
            {"mestre3", "EXPORTA_NOVA_HIDRO_P/_MESTRE2_PECAS_COMPLETO"},
        },
        chamadas);
  }

  // The batch in hand and its saved cylinders, as the form lists them.
  void lote(const QString& numero) {
    f->T[0]->setText(numero);
    f->dt[1]->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {numero});
    f->dt[1]->refresh();
  }

  // A cylinder of the batch saved through the cylinder record (the first
  // one makes the batch's ORDEM row), with its services by column offset:
  // 8 inspection, 9 recharge, 10 test, 11 painting.
  void cilindro(const QString& numero, const char* cilindro, std::initializer_list<int> servicos) {
    secondline::OrdemP1 o;
    o.numero = numero;
    o.dataentrada = QStringLiteral("02/05/2024");
    o.seloinicial = QStringLiteral("SI100");
    o.selofinal = QStringLiteral("SF199");
    o.lote = QStringLiteral("000000007V");
    o.ridopo = QStringLiteral("RI77");
    secondline::CilindroP1 c;
    c.ordem = numero;
    c.servico = QStringLiteral("10006");
    c.numero = QString::fromLatin1(cilindro);
    c.tipo = QStringLiteral("PQS");
    c.capacidade = QStringLiteral("4");
    c.aprovado = true;
    for (int n : servicos) c.servicos[size_t(n)] = true;
    secondline::gravacilindro(key(QStringLiteral("BNC4")), o, c, QDate(2024, 5, 10));
  }

  // Runs the print and returns what reached the print dialog.
  template <class Acao>
  Pedido imprime(Acao acao) {
    chamadas->clear();
    Pedido p;
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      p = {*chamadas, r.nomerelatorio, r.titulorelatorio, r.formulaselecao, r.formula1, testDatabase().stagingHeldElsewhere()};
    });
    acao();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    return p;
  }

  // The request's template rendered to PDF, read back as text.
  static QString renderiza(const Pedido& p) { return testsupport::textoimpresso(p.modelo, p.selecao, {}, {p.formula1}); }
};

}  // namespace identrelatorios
