/*
 * Gives each test a fresh database, the shared state the form depends on and the form already
 * open. Tests write rows with nota, receber and entrada, fill the form with periodo or
 * porpagamento, call the form's handlers and then compare the stored entries and the dialogs
 * shown. Commission entries live in two catalogs: BNC reaches the working ones in mestre1, BNC1
 * the copy in mestre that a separation publishes. User, company and settings are process-wide
 * objects, so SetUp assigns them again for each test.
 */
#pragma once
// The commission separation form opened on a small catalog: two salesmen,
// a client, an open and a closed cash box, the rights of the form, and
// helpers that write notes, receivables and commission entries.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "sales/comisorc/comisorc.h"
#include "sales/commission_separation_record.h"
#include "sales/forms.h"
#include "sales/vendedor_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace testcomisorc {

// The company in hand of the fixture.
inline const QString Empresa = QStringLiteral("11222333000181");

// SetUp has an order to keep: database, user, tables, settings, rows and rights, and the form
// last, which fills its cash box list on opening. A row written after that shows only once the
// form reads it again.
class Separacao : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Points at the form that h opened; the fixture does not delete it.
  sales::comisorc* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The commission table is installed twice, once per catalog. NOTAS, NOTAS1 and NFCE are the
    // three note tables that the separation looks instalments up in.
    testsupport::installProgramTables({{"mestre1", "COMISSOES DE VENDA"},
                                       {"mestre1", "PAGAMENTOS DE COMISSOES"},
                                       {"mestre", "COMISSOES DE VENDA"},
                                       {"mestre1", "VENDEDOR"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "NOTAS"},
                                       {"mestre1", "NOTAS1"},
                                       {"mestre1", "NFCE"},
                                       {"mestre1", "CONTAS A RECEBER"},
                                       {"mestre1", "CAIXAS"},
                                       {"SENHAS", "MULTAS"},
                                       {"SENHAS", "controlsenha"},
                                       {"mestre5", "eventos"}});
    // Dialogs nobody scripted are let through and kept in shown(), which is where mostrou() finds
    // them. Tests that must see a particular question still script it.
    h.dialogs().setStrict(false);
    // The company in hand, the installation's one: every entry names it.
    common::empresa().cnpjempresa = Empresa;
    // With one company the run takes instalments whatever their cnpj. Tests about several
    // companies raise this to 2.
    common::empresa().numeroempresas = 1;
    common::SystemSettings& cfg = common::configuracoes();
    // Maximum discount 10 and step 0.5; one row per note.
    for (const auto& [i, v] : std::initializer_list<std::pair<int, QVariant>>{
             {6, 10.0}, {7, 0.5}, {8, 10.0}, {9, 0.5}, {16, false}, {17, 0.0}, {18, 0.0}, {24, false}})
      cfg.configuracao[size_t(i)] = v;
    // Both salesmen earn 5% on products and on services, so one note of 1.000,00 gives 50,00, the
    // figure the tests count in.
    for (const char* codigo : {"00001", "00002"}) {
      sales::FichaVendedor v;
      v.codigo = QString::fromLatin1(codigo);
      v.nome = QStringLiteral("VENDEDOR ") + v.codigo;
      v.comissaovendas = QStringLiteral("5");
      v.comissaoservicos = QStringLiteral("5");
      db::RecordSet rs;
      sales::gravavendedor(bnc(), rs, v, security::Direitos{true, true, true, true, true});
    }
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("JOSE"));
    bnc().execute(QStringLiteral("INSERT INTO CAIXAS (Descricao) VALUES ('GERAL')"));
    // A closing date marks this box as closed, so it must stay out of the form's list. GERAL,
    // inserted first, gets code 1.
    bnc().execute(QStringLiteral("INSERT INTO CAIXAS (Descricao, [data encerramento]) VALUES ('VELHO', ?)"), {QDate(2025, 1, 1)});
    direitos(true, true);
    sales::registerForms(ui::forms());
    // The cast is unchecked and relies on the name being registered for this very class.
    f = static_cast<sales::comisorc*>(&h.open(QStringLiteral("comisorc")));
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // Writes the rights and then loads them again, so a test can change them while the form is open.
  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("comisorc"), testsupport::Concessao().gravar(gravar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("comisorc"));
  }

  // A note of 1.000,00 in products issued on that day by the salesman.
  void nota(const char* tabela, const QString& numero, const QDate& dia, bool status = false, bool reter = false,
            const char* vendedor = "00001") {
    // The table name cannot be a bound parameter and is put into the text; the values are bound.
    // The order number is fixed at 00007/26, so an entry computed from such a note has an order.
    bnc().execute(QStringLiteral("INSERT INTO %1 ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, "
                                 "[CODIGO DO CLIENTE], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], "
                                 "[VALOR TOTAL DA NOTA], [VALOR DA PRIMEIRA], CANCELADA, SAIDA, STATUS, RETER) "
                                 "VALUES (?, '00007/26', ?, ?, '00007', 1000, 0, 1000, 1000, FALSE, TRUE, ?, ?)")
                      .arg(QString::fromLatin1(tabela)),
                  {numero, QDateTime(dia, QTime(10, 30)), QString::fromLatin1(vendedor), status, reter});
  }
  // A receivable instalment of 1.000,00 of the salesman.
  void receber(const QString& codigo, const QString& numero, const QDate& emissao, const QVariant& pagamento,
               const QVariant& comissaopaga = {}, const QString& cnpj = {}) {
    // PAGO follows from the payment date: a null one means an open instalment. A commission mark
    // left out is stored as NULL, not as false.
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO DO VENDEDOR], "
                                 "[CODIGO CLIENTE], [NOME CLIENTE], [DATA LANCAMENTO], [DATA EMISSAO], "
                                 "[VALOR DESTA PARCELA], COMISSAO, PAGO, [DATA DO PAGAMENTO], comissaopaga, cnpj) "
                                 "VALUES (?, ?, '00001', '00007', 'JOSE', ?, ?, 1000, 10, ?, ?, ?, ?)"),
                  {codigo, numero, QDateTime(emissao, QTime()), QDateTime(emissao, QTime(10, 30)), !pagamento.isNull(), pagamento,
                   comissaopaga, cnpj});
  }
  // An entry as a note's save or a separation leaves it, of the company
  // `cnpj` (the company in hand's by default).
  void entrada(const db::Connection& c, const char* vendedor, const char* lancamento, const char* numero, const QDate& dia,
               const char* orcped, int total, bool pago, const QString& cnpj = Empresa) {
    // The note date and the payment date get the same day, so an entry falls in the period
    // whichever of the two a run goes by.
    c.execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [NUMERO NOTA], [DATA DA NOTA], "
                             "[DATA DO PAGAMENTO], [NUMERO DO ORC/PED], TOTAL, PAGO, cnpj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {QString::fromLatin1(vendedor), QString::fromLatin1(lancamento), QString::fromLatin1(numero),
               QDateTime(dia, QTime()), QDateTime(dia, QTime()), QString::fromLatin1(orcped), total, pago, cnpj});
  }
  // Codes of all salesmen and companies, sorted so that they compare with a literal list.
  QStringList lancamentos(const db::Connection& c) {
    QStringList l;
    for (db::RecordSet rs = c.query(QStringLiteral("SELECT LANCAMENTO FROM [COMISSOES DE VENDA] ORDER BY LANCAMENTO")); !rs.eof();
         rs.moveNext())
      l << rs[0].text();
    return l;
  }

  // Writes the fields without their lost-focus handlers, so the salesman's code must be given
  // already padded to five digits.
  void periodo(const char* vendedor = "00001", const char* inicio = "01/01/2026", const char* fim = "31/01/2026") {
    f->T[0]->setText(QString::fromLatin1(vendedor));
    f->T[1]->setText(QString::fromLatin1(inicio));
    f->T[2]->setText(QString::fromLatin1(fim));
  }
  // The type with notes, opr[1], plus Check4 selects the way by payment date; opr[1] alone is the
  // way by issue date.
  void porpagamento() {
    f->opr[1]->setChecked(true);
    f->Check4->setChecked(true);
    f->Check4_Click();
  }
  // Whether a message or box showed that text since the last mark.
  bool mostrou(const QString& texto) {
    // Compares the whole text, not a part of it, and looks only at dialogs shown after the last
    // marca().
    const QList<ui::ShownDialog>& d = h.dialogs().shown();
    for (qsizetype i = marca_; i < d.size(); ++i)
      if (d[i].text == texto) return true;
    return false;
  }
  void marca() { marca_ = h.dialogs().shown().size(); }
  qsizetype marca_ = 0;
};

}  // namespace testcomisorc
