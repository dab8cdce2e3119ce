#pragma once
// The client register opened offscreen on a fresh database holding the
// tables it reads, with a logged user who has every right on it.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "registers/forms.h"
#include "registers/registers_state.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "security/search.h"
#include "staff/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace testcadastro {

// The main window's menu items the register reads its tabs and history from.
class Principal : public ui::FormBase {
 public:
  Principal() : ui::FormBase(QStringLiteral("inicio")) {
    for (const char* n : {"reclamacli", "orcav", "orctop", "PED", "PEDMAT", "os"}) {
      auto* a = new QAction(this);
      a->setObjectName(QString::fromLatin1(n));
    }
  }
  QAction* item(const char* nome) { return findChild<QAction*>(QString::fromLatin1(nome)); }
  void desliga(const char* nome) { item(nome)->setEnabled(false); }
};

// The print dialog, which belongs to the reports area: a test plays its part.
class Impressora : public ui::FormBase {
 public:
  Impressora() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

class Cadastro : public testsupport::DbTest {
 protected:
  FormHarness h;
  registers::cadastro* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      sales::declareSchema(s);
      staff::declareSchema(s);
    });
    auto& bnc = key(QStringLiteral("BNC"));
    bnc.execute(QStringLiteral("INSERT INTO paises (codigo, pais) VALUES ('0132', 'ARGENTINA')"));
    bnc.execute(QStringLiteral("INSERT INTO Fontes (descricao) VALUES ('JORNAL'), ('INDICACAO')"));
    testsupport::umvendedor(QStringLiteral("00002"), QStringLiteral("PAULO SOUZA"));
    testsupport::umvendedor(QStringLiteral("00001"), QStringLiteral(" ANA "));
    // A salesman without a name, which the salesmen register never leaves.
    bnc.execute(QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00003', NULL)"));
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO REGIOES (regiao, descricao) VALUES ('NORTE', 'N'), ('SUL', 'S')"));
    bnc.execute(
        QStringLiteral("INSERT INTO MUNICIPIOS (ind, UF, [Nome_Município], [Município], cidade, est) VALUES "
                       "(1, 35, 'São Paulo', 3550308, 'SAO PAULO', 'SP'), (2, 33, 'Niterói', 3303302, 'NITEROI', 'RJ')"));
    testsupport::concede(QStringLiteral("cadastro"));
    registers::registerForms(ui::forms());
    security::registerForms(ui::forms());
  }

  void TearDown() override {
    common::resetInstalacao();
    DbTest::TearDown();
  }

  // The installation gets a key for its sealed secrets.
  static void chaveinstalacao() { common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, 'k').toBase64()); }

  registers::cadastro& abre() {
    f = static_cast<registers::cadastro*>(&h.open(QStringLiteral("cadastro")));
    return *f;
  }

  // A client saved by the register, with whatever else the ficha is given.
  void cliente(const QString& codigo, const QString& nome, const testsupport::Ajuste<registers::FichaCliente>& ajuste = {}) {
    testsupport::umcliente(codigo, nome, ajuste);
  }
  // A client row as an older program left it, which the register's save
  // never writes: only the code, the name and the columns given, the
  // others null.
  void clienteantigo(const QString& codigo, const QString& nome, const QString& mais, const QVariantList& valores) {
    QVariantList v{codigo, nome};
    v += valores;
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, %1) VALUES (?, ?%2)")
                     .arg(mais, QStringLiteral(", ?").repeated(int(valores.size()))),
                 v);
  }

  // Client 00001 ACME, of district CENTRO and number 10, shown on the form.
  void acmenatela() {
    cliente(QStringLiteral("00001"), QStringLiteral("ACME"), [](registers::FichaCliente& c) {
      c.bairro = QStringLiteral("CENTRO");
      c.numero = QStringLiteral("10");
    });
    abre();
    mostra(QStringLiteral("00001"));
  }

  // Leaves the code box with the code, as every road that shows a client does.
  void mostra(const QString& codigo) {
    f->t[0]->setText(codigo);
    f->t_LostFocus(0);
  }

  // Leaves box i after typing the text into it.
  QString sai(int i, const QString& texto) {
    f->escreve(i, texto);
    f->t_LostFocus(i);
    return f->texto(i);
  }

  db::RecordSet linha(const QString& codigo) {
    return key(QStringLiteral("BNC"))
        .query(QStringLiteral("SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  }
  int conta(const QString& chave, const QString& sql, const QVariantList& v = {}) { return key(chave).scalar(sql, v).toInt(); }
  int auditorias(const QString& inicio) {
    return conta(QStringLiteral("logevento"), QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE ?"), {inicio + u'%'});
  }
};

}  // namespace testcadastro
