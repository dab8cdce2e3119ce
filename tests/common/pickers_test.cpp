#include "common/pickers.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

// A picking form of another area, as the registry hands it out.
class Picker : public ui::FormBase {
 public:
  explicit Picker(const QString& nome) : ui::FormBase(nome) {
    ui::FormBuilder b(*this);
    b.add<QLineEdit>(QStringLiteral("Text1"));
  }
  void Form_Load() override {
    if (objectName() == QLatin1String("selcusto")) common::shared().codigoescolhido.clear();
    ++carregamentos;
  }
  static inline int carregamentos = 0;
};

class Pickers : public ::testing::Test {
 protected:
  FormHarness h;
  void SetUp() override {
    testsupport::resetProgramState();
    Picker::carregamentos = 0;
    for (const char* nome : {"selcusto", "rapida", "selcpro", "EmailForm", "fontes", "pegecnpj"})
      ui::forms().registerForm(QString::fromLatin1(nome), [nome] { return std::make_unique<Picker>(QString::fromLatin1(nome)); });
  }
  // The user's choice: what the form leaves in the shared state.
  void escolhe(const char* form, std::function<void(ui::FormBase&)> escolha) {
    h.dialogs().expectModal(QString::fromLatin1(form)).then(std::move(escolha));
  }
  void nada(const char* form) {
    escolhe(form, [](ui::FormBase&) {});
  }
};

TEST_F(Pickers, EachReturnsTheChoiceOrItsNoChoiceValue) {
  common::Shared& s = common::shared();
  escolhe("selcusto", [&](ui::FormBase&) { s.codigoescolhido = QStringLiteral("3.1.05"); });
  EXPECT_EQ(common::escolhecusto(), QStringLiteral("3.1.05"));
  nada("selcusto");
  EXPECT_EQ(common::escolhecusto(), QStringLiteral("."));  // the picker empties the choice on loading

  // The product picker's cancel right after a cost centre was chosen.
  escolhe("selcusto", [&](ui::FormBase&) { s.codigoescolhido = QStringLiteral("3.1.05"); });
  common::escolhecusto();
  escolhe("selcpro", [&](ui::FormBase&) { s.codigoescolhido = QStringLiteral("."); });
  EXPECT_EQ(common::escolheproduto(), QString());
  nada("selcpro");
  EXPECT_EQ(common::escolheproduto(), QString());
  escolhe("selcpro", [&](ui::FormBase&) { s.codigoescolhido = QStringLiteral("10004"); });
  EXPECT_EQ(common::escolheproduto(), QStringLiteral("10004"));

  escolhe("rapida", [&](ui::FormBase&) { s.codigorapida = QStringLiteral("00012"); });
  EXPECT_EQ(common::pesquisarapida(), QStringLiteral("00012"));
  nada("rapida");  // nothing found this time: the earlier code does not come back
  EXPECT_EQ(common::pesquisarapida(), QStringLiteral("."));

  escolhe("fontes", [](ui::FormBase& f) { f.closeForm(); });
  EXPECT_TRUE(common::escolhefonte());

  // Every call met a freshly loaded form.
  EXPECT_EQ(Picker::carregamentos, 9);
}

TEST_F(Pickers, PegaemailsHandsTheCodeToTheFormAndForgetsAnEarlierChoice) {
  common::Shared& s = common::shared();
  escolhe("EmailForm", [&](ui::FormBase& f) {
    EXPECT_EQ(f.control<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("00007"));
    s.enderecosemail = QStringLiteral("a@x.com.br;b@x.com.br");
  });
  EXPECT_EQ(common::pegaemails(QStringLiteral("00007")), QStringLiteral("a@x.com.br;b@x.com.br"));
  nada("EmailForm");
  EXPECT_EQ(common::pegaemails(7), QString());
}

TEST_F(Pickers, EscolheempresaLeavesNoCompanyInHandWhenCancelled) {
  common::IssuingCompany& e = common::empresa();
  common::ReportRequest& r = common::relatorio();
  e.cnpjempresa = QStringLiteral("11.111.111/0001-11");
  e.nomeempresa = QStringLiteral("PRIMEIRA");
  r.formulanome = QStringLiteral("nome = 'PRIMEIRA'");

  // A chooser that loaded another company before it was cancelled.
  escolhe("pegecnpj", [&](ui::FormBase&) {
    e.nomeempresa = QStringLiteral("SEGUNDA");
    r.formulanome = QStringLiteral("nome = 'SEGUNDA'");
    e.cnpjempresa.clear();
  });
  EXPECT_FALSE(common::escolheempresa());
  EXPECT_EQ(e.cnpjempresa, QString());
  EXPECT_EQ(e.nomeempresa, QStringLiteral("PRIMEIRA"));
  EXPECT_EQ(r.formulanome, QStringLiteral("nome = 'PRIMEIRA'"));

  escolhe("pegecnpj", [&](ui::FormBase&) {
    e.cnpjempresa = QStringLiteral("22.222.222/0001-22");
    e.nomeempresa = QStringLiteral("SEGUNDA");
  });
  EXPECT_TRUE(common::escolheempresa());
  EXPECT_EQ(e.nomeempresa, QStringLiteral("SEGUNDA"));

  // Nothing in hand before and nothing chosen: no company.
  common::resetEmpresa();
  nada("pegecnpj");
  EXPECT_FALSE(common::escolheempresa());
}

}  // namespace
