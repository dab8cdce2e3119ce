/*
 * Gives form tests a common start and builders whose defaults agree with each other. SetUp
 * prepares the database, the logged user, the registered forms and the clock before a test opens
 * the form with abre(). A test fills an order and a cylinder with ordem() and cilindro(), adjusts
 * the fields it cares about, stores both with grava() and checks the rows with conta().
 */
#pragma once
// The second-line identification form on a fresh database: its tables, a
// user with its rights, the clock fixed, and orders and cylinders made
// through the cylinder record.

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/keys.h"
#include "common/shared.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "secondline/cylinder_record.h"
#include "secondline/forms.h"
#include "secondline/ident1/ident1.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/schema.h"

class Ident1Base : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  // One date serves both the form's clock and grava(), so rows stored directly and rows stored
  // through the form carry the same today.
  const QDate hoje{2024, 5, 10};

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
    });
    // The forms must be registered before abre() can open one by name.
    secondline::registerForms(ui::forms());
    h.clock().setNow(QDateTime(hoje, QTime(9, 0)));
    direitos(true, true);
    // The client of the batches, whose numbers begin with his code: their
    // cylinders name him.
    testsupport::clientenomeado(QStringLiteral("00000"));
  }

  // Granting is followed by loading the permissions again, so a test can call this midway to
  // change the rights.
  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("ident1"), testsupport::Concessao().gravar(gravar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("ident1"));
  }

  // The cast is unchecked: the name must stay the one under which the ident1 form is registered.
  secondline::ident1& abre() { return static_cast<secondline::ident1&>(h.open(QStringLiteral("ident1"))); }

  // The capacity is given as a number and stored as text in the local format.
  void servico(const QString& codigo, const QString& tipo, double capacidade, bool marcar) {
    testsupport::umservico(codigo, {}, [&](registers::FichaServico& s) {
      s.capacidade = company::textolocal(capacidade);
      s.tipo = tipo;
      s.marcar = marcar;
    });
  }

  // Both batches, 000000001V and 000000002V, begin with 00000, the client code SetUp creates.
  // Without saida the order has no exit date.
  static secondline::OrdemP1 ordem(const QString& numero, const QString& saida = {}) {
    secondline::OrdemP1 o;
    o.numero = numero;
    o.dataentrada = QStringLiteral("02/05/2024");
    o.datasaida = saida;
    o.seloinicial = QStringLiteral("A100");
    o.selofinal = QStringLiteral("A199");
    o.lote = QStringLiteral("000000001V");
    o.ridopo = QStringLiteral("RI7");
    o.lote1 = QStringLiteral("000000002V");
    return o;
  }

  // The order number must match the one given to ordem() for the two records to belong together.
  static secondline::CilindroP1 cilindro(const QString& ordem, const QString& numero, bool aprovado = true) {
    secondline::CilindroP1 c;
    c.ordem = ordem;
    c.servico = QStringLiteral("10006");
    c.numero = numero;
    c.fabricacao = QStringLiteral("01/2010");
    c.ultimoteste = QStringLiteral("03/2015");
    c.fabricante = QStringLiteral("ACME");
    c.tipo = QStringLiteral("PQS");
    c.capacidade = QStringLiteral("4");
    c.aprovado = aprovado;
    c.servicos[9] = true;
    return c;
  }

  void grava(const secondline::OrdemP1& o, const secondline::CilindroP1& c) {
    secondline::gravacilindro(common::bnc4(), o, c, hoje);
  }

  qint64 conta(const QString& sql, const db::Params& p = {}) { return db::toInteger(key(QStringLiteral("BNC4")).scalar(sql, p)); }
};
