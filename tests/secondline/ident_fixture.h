#pragma once
// The cylinder entry form of second-line batches on a fresh database: its
// tables, a user with the form's rights, the clock fixed, and batches made
// of an ORDEM row (producao p1 true) and NOVA HIDRO rows under their entry
// numbers. The rows go in as plain rows (twins, gaps in the entry numbers
// and rows of the main line included), since they are what the form reads.

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/schema.h"
#include "secondline/forms.h"
#include "secondline/ident.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/schema.h"

class IdentBase : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  const QDate hoje{2025, 6, 10};

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
    });
    secondline::registerForms(ui::forms());
    h.clock().setNow(QDateTime(hoje, QTime(9, 0)));
    direitos(true, true);
  }

  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("ident"), testsupport::Concessao().gravar(gravar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("ident"));
  }

  secondline::ident& abre() { return static_cast<secondline::ident&>(h.open(QStringLiteral("ident"))); }

  // A second-line batch's order row; saida "" leaves its exit date empty.
  void lote(const QString& numero, const QString& entrada = QStringLiteral("02/06/2025"), const QString& saida = {},
            bool p1 = true) {
    const auto data = [](const QString& t) {
      return t.isEmpty() ? QVariant(QMetaType(QMetaType::QDateTime))
                         : QVariant(QDateTime(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")), QTime(0, 0)));
    };
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [DATA EMISSAO], [DATA ENTRADA], [DATA SAIDA], "
                                "[producao p1]) VALUES (?, ?, ?, ?, ?)"),
                 {numero, QDateTime(hoje, QTime(0, 0)), data(entrada), data(saida), p1});
  }

  // A cylinder of the batch under its entry number.
  struct Cilindro {
    QString numero = QStringLiteral("C1");  // NUMERO NO CLIENTE
    int entrada = 1;                        // NUMERO
    bool producao = true;                   // PRODUCAO: false for the main line
    QString servico = QStringLiteral("10006");
    QString fabricante = QStringLiteral("ACME");
    QString fabricacao = QStringLiteral("01/2010");
    QString ultimoteste = QStringLiteral("03/2020");
    QString tipo = QStringLiteral("PQS");
    double capacidade = 4;
    bool inspecao = false, recarga = true, teste = false;
  };
  void cilindro(const QString& lote, const Cilindro& c) {
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], "
                                "[MES/ANO FABRICACAO], [MES/ANO ULTIMO TESTE], [MARCA/FABRICANTE], TIPO, "
                                "[CAPACIDADE NORMAL], [PRESSAO TRABALHO], [PRESSAO TESTE], [NUMERO DO SELO], "
                                "[PROXIMA INSP/REC], [PROXIMO TESTE], [INSPEÇAO], RECARGA, TESTE, [ULTIMA VISTORIADORA], "
                                "NUMERO, APROVADO, [NUMERO DO CLIENTE], [JA EXISTE], PRODUCAO) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '12', '28', 'S1', '06/2026', '03/2025', ?, ?, ?, 'VIST', ?, "
                                "TRUE, ?, FALSE, ?)"),
                 {lote, c.servico, c.numero, c.fabricacao, c.ultimoteste, c.fabricante, c.tipo, c.capacidade, c.inspecao,
                  c.recarga, c.teste, c.entrada, lote.left(5), c.producao});
  }

  // A service of the register; marcar is "Marcar Para Não Inspecionar".
  void servico(const QString& codigo, bool marcar = false) {
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO SERVICOS (CODIGO, MARCAR) VALUES (?, ?)"), {codigo, marcar});
  }

  // The batch 000000000057, entered 02/06/2025 without an exit date: its
  // second-line cylinders C1, C2 and C3 under the entry numbers 1, 2 and 5
  // (3 and 4 were deleted), and C4, a main-line row of the same order under
  // 9; the two services of the form, 10007 marked not to be inspected.
  const QString kLote = QStringLiteral("000000000057");
  void loteexemplo() {
    lote(kLote);
    const std::pair<const char*, int> linhas[] = {{"C1", 1}, {"C2", 2}, {"C3", 5}};
    for (const auto& [numero, entrada] : linhas) {
      Cilindro c;
      c.numero = QString::fromLatin1(numero);
      c.entrada = entrada;
      cilindro(kLote, c);
    }
    Cilindro principal;
    principal.numero = QStringLiteral("C4");
    principal.entrada = 9;
    principal.producao = false;
    cilindro(kLote, principal);
    servico(QStringLiteral("10006"));
    servico(QStringLiteral("10007"), true);
  }

  qint64 conta(const QString& sql, const db::Params& p = {}) { return db::toInteger(key(QStringLiteral("BNC4")).scalar(sql, p)); }
};
