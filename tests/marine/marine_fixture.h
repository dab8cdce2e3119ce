#pragma once
// A fresh database with the ships' and liferafts' tables, the audit log and
// a logged user; ships and liferafts made through their record code.

#include <gtest/gtest.h>

#include "marine/balsa_record.h"
#include "marine/navio_record.h"
#include "marine/schema.h"
#include "platform/db/connection.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace testmarine {

inline const QString Navios = QStringLiteral("Cadastro de Navios");
inline const QString Balsas = QStringLiteral("Vincular Balsas a Navios");

class Marinha : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      marine::declareSchema(s);
      security::declareSchema(s);
    });
  }

  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  int navio(const QString& nome, const QString& cliente = QStringLiteral("00001")) {
    marine::FichaNavio f;
    f.navio = nome;
    f.cliente = cliente;
    return marine::gravanavio(bnc5(), QString(), f, Navios).numero;
  }
  marine::BalsaGravada balsa(int numeronavio, const QString& serie, const QString& classe = QStringLiteral("1"),
                             const QString& cliente = QStringLiteral("00001")) {
    marine::FichaBalsa f;
    f.modelo = QStringLiteral("RFD");
    f.serie = serie;
    f.classe = classe;
    return marine::gravabalsa(bnc5(), numeronavio, cliente, f, Balsas);
  }

  int conta(const QString& sql, const QVariantList& v = {}) { return int(bnc5().scalar(sql, v).toLongLong()); }
  QVariant valor(const QString& sql, const QVariantList& v = {}) { return bnc5().scalar(sql, v); }
  QStringList acoes(const QString& formulario) { return testsupport::acoesauditadas(formulario); }
};

}  // namespace testmarine
