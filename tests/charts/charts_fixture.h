#pragma once
// The chart windows on a fresh database: a logged user, the chart forms
// registered, the clock on 03/05/2024, the print dialog as a bare form the
// tests render the request from, the series kinds of a chart, and the units
// of the production charts.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <functional>
#include <optional>

#include "charts/GRAFMANG.h"
#include "charts/chart_drawing.h"
#include "charts/chart_rows_record.h"
#include "charts/consumograf.h"
#include "charts/forms.h"
#include "charts/gracusto.h"
#include "charts/grafic.h"
#include "charts/grafico.h"
#include "charts/grafvendas.h"
#include "charts/procedures.h"
#include "charts/schema.h"
#include "common/datainc.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "reports/procedures.h"
#include "sales/schema.h"
#include "secondline/p1_lote_record.h"
#include "secondline/procedures.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/program_tables.h"
#include "support/recorded_procedures.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/order_record.h"
#include "workshop/schema.h"

namespace testcharts {

// A logged user, the chart forms and a fixed clock.
class Janelas : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    charts::registerForms(ui::forms());
    h.clock().setNow(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
  }
};

// The print dialog, opened by name; the test renders the request itself.
class PrintDialog : public ui::FormBase {
 public:
  PrintDialog() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// The kinds of a chart's series, as "bar", "line", "area" and "pie".
inline QStringList series(QChart* c) {
  QStringList l;
  for (QAbstractSeries* s : c->series()) {
    switch (s->type()) {
      case QAbstractSeries::SeriesTypeBar:
      case QAbstractSeries::SeriesTypeStackedBar:
        l << QStringLiteral("bar");
        break;
      case QAbstractSeries::SeriesTypeLine:
        l << QStringLiteral("line");
        break;
      case QAbstractSeries::SeriesTypeArea:
        l << QStringLiteral("area");
        break;
      case QAbstractSeries::SeriesTypePie:
        l << QStringLiteral("pie");
        break;
      default:
        l << QStringLiteral("other");
    }
  }
  return l;
}

// Orders of both lines with their units of equipment, for the production
// charts and their reports.
class Producao : public testcharts::Janelas {
 protected:
  charts::JanelaProducao* f = nullptr;

  void SetUp() override {
    Janelas::SetUp();
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
      security::declareSchema(sc);
    });
    testsupport::concede(QStringLiteral("grafic"));
    testsupport::concede(QStringLiteral("grafico"));
    testsupport::umaordem(QStringLiteral("000001"), {},
                          [](workshop::CabecalhoOrdem& o) { o.entrada = QStringLiteral("05/03/2024"); });
    testsupport::umaordem(QStringLiteral("000002"), {},
                          [](workshop::CabecalhoOrdem& o) { o.entrada = QStringLiteral("31/03/2024"); });
    testsupport::umaordemdasegundalinha(QStringLiteral("000003"),
                                        [](secondline::CabecalhoOrdem& o) { o.entrada = QStringLiteral("10/03/2024"); });
    testsupport::umaordem(QStringLiteral("000004"), {},
                          [](workshop::CabecalhoOrdem& o) { o.entrada = QStringLiteral("31/03/2024"); });
    // Later in the day on the last day falls outside the period.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTRADA] = ? WHERE [NUMERO RETIRADA] = ?"),
                 {QDateTime(QDate(2024, 3, 31), QTime(14, 0)), QStringLiteral("000004")});
    unidade("000001", "pqs", 4, true, {true, false, false, false, false});
    unidade("000001", "pqs", 4, true, {true, false, false, false, false});
    unidade("000001", "pqs", 6, true, {true, false, false, false, false});
    unidade("000002", "co2", 6, true, {true, false, false, false, false});
    unidade("000002", "co2", 6, false, {true, false, false, false, false});       // rejected
    unidade("000002", "co2", 6, true, {true, true, false, false, false});         // tested too
    unidade("000002", "co2", 6, true, {QVariant(), false, false, false, false});  // a null flag
    unidade("000003", "pqs", 4, true, {true, false, false, false, false});        // the second line
    unidade("000004", "pqs", 4, true, {true, false, false, false, false});        // 14:00 on the last day
  }
  // A unit of equipment of an order with its services RECARGA, TESTE,
  // INSPEÇAO, DECAPAGEM and PINTURA; no record of the tests writes these rows.
  // A null tipo or capacidade is a null column.
  void unidade(const char* ordem, const char* tipo, std::optional<double> capacidade, const QVariant& aprovado,
               const std::vector<QVariant>& servicos) {
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], TIPO, [CAPACIDADE NORMAL], APROVADO, RECARGA, "
                                "TESTE, [INSPEÇAO], DECAPAGEM, PINTURA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(ordem), tipo ? QVariant(QString::fromLatin1(tipo)) : QVariant(),
                  capacidade ? QVariant(*capacidade) : QVariant(), aprovado, servicos[0], servicos[1], servicos[2], servicos[3],
                  servicos[4]});
  }
  void abre(const char* nome) {
    f = static_cast<charts::JanelaProducao*>(&h.open(QString::fromLatin1(nome)));
    f->t[0]->setText(QStringLiteral("01/03/2024"));
    f->t[1]->setText(QStringLiteral("31/03/2024"));
  }
  QStringList rotulos() { return f->MSChart1->modelo().rotulos; }
  QString marcadas() {
    QString s;
    for (int i = 0; i < 6; ++i) s += f->ck[i]->isChecked() ? QChar(u'0' + i) : QChar(u'-');
    return s;
  }
};

}  // namespace testcharts
