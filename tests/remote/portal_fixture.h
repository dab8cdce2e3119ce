/*
 * Prepares both ends of an order transfer and runs it for the tests. SetUp installs the workshop
 * schema, creates the portal's tables and points the remote connection at them; the helpers then
 * write workshop rows, envia passes both workshop connections and the portal's to the transfer,
 * and noportal and linhas read the result back. The portal connection is opened on first use and
 * shared by sends and checks. The opening hook refers to the fixture, so it has to be reset before
 * the portal database is destroyed.
 */
#pragma once
// A workshop database with a client authorised on the portal, and the
// portal's own database built from its declaration: on the test cluster
// a second database, on the embedded pass a file of its own, both opened
// through the remote connection's test opening.

#include <QDateTime>
#include <QVariantMap>
#include <memory>

#include "common/installation.h"
#include "common/keys.h"
#include "mail/schema.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/portal_account.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "remote/portal_schema.h"
#include "remote/portal_transfer.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "workshop/order_record.h"
#include "workshop/schema.h"

namespace testportal {

inline const QString kOrdem = QStringLiteral("00001240001");

class Portal : public testsupport::DbTest {
 protected:
  FormHarness h;
  std::unique_ptr<testsupport::TestDatabase> portal_;
  int aberturas = 0;

  // The clock is set to 15 March 2024, the same day envia passes to the transfer, so expected
  // dates such as 03/2024 do not depend on when the tests run.
  void SetUp() override {
    DbTest::SetUp();
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
      security::declareSchema(s);
      mail::declareSchema(s);
    });
    common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    portal_ = std::make_unique<testsupport::TestDatabase>();
    {
      std::unique_ptr<db::Database> d = portal_->connect();
      d->createCatalog(QString::fromLatin1(registers::CatalogoPortal));
      db::Schema s;
      remote::declaraportal(s);
      db::installTables(*d, s.tables());
    }
    // The settings argument is ignored: whatever server the program asks for, it gets the test
    // portal, and aberturas counts how often that happens.
    registers::bancoremoto().setAbertura([this](const db::ServerSettings&) {
      ++aberturas;
      return portal_->connect();
    });
    cliente(false, QStringLiteral("12"));
  }
  void TearDown() override {
    registers::resetBancoremoto();  // before its server goes
    portal_.reset();
    common::resetInstalacao();
    DbTest::TearDown();
  }

  // The client 00001 with its portal login.
  void cliente(bool restrito, const QString& empresa) {
    testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME"), [&](registers::FichaCliente& c) {
      c.usuario = QStringLiteral("ACME<ADM>");
      c.senha = QStringLiteral("s&nha");
      c.empresa = empresa;
      c.restrito = restrito;
    });
  }
  // The main-line order, finalised.
  void ordem(const testsupport::Ajuste<workshop::CabecalhoOrdem>& ajuste = {}) {
    testsupport::umaordem(kOrdem, QStringLiteral("00001"), ajuste);
    testsupport::finalizacaodaordem(kOrdem, QDateTime(QDate(2024, 2, 1), QTime(17, 0)));
  }
  // A workshop row no record code of its own writes whole here.
  void linha(const QString& chave, const QString& tabela, const QVariantMap& valores) {
    QStringList colunas, marcas;
    db::Params v;
    // One pass fills names, marks and values together, so the nth mark always belongs to the nth
    // column. The values are bound, and the brackets let names with spaces, such as NUMERO
    // FABRICANTE, through.
    for (auto i = valores.begin(); i != valores.end(); ++i) {
      colunas << u'[' + i.key() + u']';
      marcas << QStringLiteral("?");
      v << i.value();
    }
    key(chave).execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(tabela, colunas.join(u','), marcas.join(u',')), v);
  }

  const db::Connection& conexao() {
    // Opens only when nothing is open yet, so repeated reads and sends within a test share one
    // connection.
    if (!registers::bancoremoto().aberto())
      registers::bancoremoto().abre(portal_->settings(), QString::fromLatin1(registers::CatalogoPortal));
    return registers::bancoremoto().conexao();
  }
  db::RecordSet noportal(const QString& sql, const db::Params& p = {}) { return conexao().query(sql, p); }
  qint64 linhas(const QString& tabela) {
    return db::toInteger(conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela)));
  }

  // By default all six sections are asked for. Region 3 and city 7 are the values the tests look
  // for in the portal's rows.
  static remote::PedidoPortal pedido(std::array<bool, 6> secoes = {true, true, true, true, true, true}) {
    remote::PedidoPortal p;
    p.ordem = kOrdem;
    p.secoes = secoes;
    p.regiao = 3;
    p.cidade = 7;
    return p;
  }
  remote::ResultadoPortal envia(const remote::PedidoPortal& p, bool restrito = false) {
    // The login is built here rather than read from the client's record, so company 12 and the
    // restrito argument decide the send whatever cliente() wrote. It is passed by address and
    // lives until the call returns.
    const registers::LoginPortal c{{}, {}, QStringLiteral("12"), restrito};
    return remote::transfereordemportal({common::bnc4(), common::bnc5(), conexao()}, p, &c, QStringLiteral("EXTINTORES MODELO"),
                                        QDate(2024, 3, 15));
  }
};

}  // namespace testportal
