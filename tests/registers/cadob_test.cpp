// The standard remarks of the fiscal notes: keeping them, and picking one
// into the note form's boxes, as the note form opens the register.

#include "registers/cadob.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/issuing_company.h"
#include "fiscal/forms.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/ui/form_builder.h"
#include "registers/service_kinds_record.h"
#include "services_fixture.h"
#include "common/system_settings.h"
#include "support/program_tables.h"

namespace {

// A note form as the register sees it: its two boxes and the frame of the
// service description.
struct Nota : ui::FormBase {
  QPlainTextEdit* t16;
  QPlainTextEdit* t49;
  QGroupBox* Frame1;
  Nota() : ui::FormBase(QStringLiteral("pedidos")) {
    ui::FormBuilder b(*this);
    t16 = b.add<QPlainTextEdit>(QStringLiteral("t(16)"));
    Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
    t49 = b.add<QPlainTextEdit>(QStringLiteral("t(49)"), Frame1);
  }
};

class Observacoes : public testservicos::Servicos {
 protected:
  void SetUp() override {
    Servicos::SetUp();
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO obsnotas (OBS1, OBS2, OBS3) VALUES ('SO A PRIMEIRA', NULL, NULL), "
                                "('PRIMEIRA', NULL, 'TERCEIRA'), (NULL, 'SEM PRIMEIRA', NULL)"));
    direitos("pedidos", true, true);
  }
  registers::CADOB& abre() { return static_cast<registers::CADOB&>(*ui::forms().get(QStringLiteral("CADOB"))); }
  QStringList primeiras() {
    db::RecordSet rs = key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT OBS1 FROM obsnotas ORDER BY OBS1"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << (rs[0].isNull() ? QStringLiteral("<nulo>") : rs[0].text());
    return l;
  }
  // Picks the grid's row whose first line is given.
  static void clica(registers::CADOB& f, const QString& primeira) {
    linha(f.DataGrid1, int(coluna(f.DataGrid1, QStringLiteral("OBS1")).indexOf(primeira)));
    f.DataGrid1_Click();
  }
};

TEST_F(Observacoes, AddsARemarkOnceByItsFirstLineAndDeletesOneAfterYes) {
  auto& f = abre();
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 3);
  h.dialogs().expectQuestion(QStringLiteral("É necessario Preencher o Primeiro campo no minimo!!"));
  f.t0->setPlainText(QStringLiteral("   "));
  f.CommandXPFree20_Click();
  f.t0->setPlainText(QStringLiteral(" NOVA "));
  f.CommandXPFree20_Click();
  f.t0->setPlainText(QStringLiteral("PRIMEIRA"));
  f.CommandXPFree20_Click();  // kept already: nothing, silently
  EXPECT_EQ(primeiras(), (QStringList{"<nulo>", " NOVA ", "PRIMEIRA", "SO A PRIMEIRA"}));
  EXPECT_EQ(f.t0->toPlainText(), QString());
  EXPECT_EQ(f.DataGrid1->model()->rowCount(), 4);

  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir esta observação!!")).answer(ui::vbNo);
  clica(f, QStringLiteral("SO A PRIMEIRA"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir esta observação!!")).answer(ui::vbYes);
  clica(f, QStringLiteral("SO A PRIMEIRA"));
  EXPECT_EQ(primeiras(), (QStringList{"<nulo>", " NOVA ", "PRIMEIRA"}));
  EXPECT_EQ(acoes(QStringLiteral("Cadastro de Observações")), (QStringList{"Excluiu observação de nota Fiscal"}));

  // The note form's rights decide.
  direitos("pedidos", false, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  f.t0->setPlainText(QStringLiteral("OUTRA"));
  f.CommandXPFree20_Click();
  h.dialogs().expectMessage(QStringLiteral("Você Não esta Autorizado a Excluir"));
  clica(f, QStringLiteral("PRIMEIRA"));
  EXPECT_EQ(primeiras().size(), 3);
}

TEST_F(Observacoes, APickedRemarkGoesIntoTheBoxItsTargetAndTheNoteNameAndCloses) {
  struct Caso {
    const char* opcao;
    bool descricaovisivel;
    const char* primeira;
    const char* remarks;    // t(16) after
    const char* descricao;  // t(49) after
  };
  const Caso casos[] = {
      {"2", true, "SO A PRIMEIRA", "SO A PRIMEIRA", "DESC"},
      {"1", false, "PRIMEIRA", "PRIMEIRA\nTERCEIRA", "DESC"},
      {"1", true, "PRIMEIRA", "ANTES", "DESC\nPRIMEIRA\nTERCEIRA"},
      {"2", true, "", "ANTES\nSEM PRIMEIRA", "DESC"},  // no first line: the text stays
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.remarks);
    auto* nota = new Nota;
    h.open(nota);
    nota->Frame1->setVisible(c.descricaovisivel);
    nota->t16->setPlainText(QStringLiteral("ANTES"));
    nota->t49->setPlainText(QStringLiteral("DESC"));
    s.opcaoform = QString::fromLatin1(c.opcao);
    auto& f = abre();
    f.CommandXPFree20->setEnabled(false);  // as the note form asks for a pick
    clica(f, QString::fromLatin1(c.primeira));
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("CADOB")), nullptr);
    EXPECT_EQ(nota->t16->toPlainText().replace(u'\n', QStringLiteral("\n")).replace(QStringLiteral("\r\r"), QStringLiteral("\r")),
              QString::fromLatin1(c.remarks));
    EXPECT_EQ(nota->t49->toPlainText().replace(u'\n', QStringLiteral("\n")).replace(QStringLiteral("\r\r"), QStringLiteral("\r")),
              QString::fromLatin1(c.descricao));
    nota->closeForm();
    h.settle();
  }
  EXPECT_EQ(primeiras().size(), 3);
}

TEST_F(Observacoes, TheNoteFormOpensTheRegisterToPickOrToKeepRemarks) {
  fiscal::registerForms(ui::forms());
  // What the note form's opening reads besides the registers (its billing worklist too), and the
  // size of a note number.
  testsupport::installProgramTables({{"mestre1", "NOTAS1"},
                                     {"ORCAMENTOS", "FATURAR ESTES"},
                                     {"mestre1", "EMPRESA"},
                                     {"mestre1", "webservices"},
                                     {"mestre1", "CAIXAS"},
                                     {"mestre1", "autorizados"},
                                     {"mestre5", "eventos"}});
  common::configuracoes().configuracao[54] = 6;
  registers::garantetipos(key(QStringLiteral("BNC")));
  s.tiponota = 4;  // a service invoice shows its description frame
  common::empresa().provedornfse = 1;
  auto& nota = static_cast<fiscal::pedidos&>(h.open(QStringLiteral("pedidos")));
  // The activation hides this provider's description frame; the pick's
  // target is told by the option handed to the register.
  EXPECT_TRUE(nota.Frame1->isHidden());
  h.dialogs().expectModal(QStringLiteral("CADOB")).then([&](ui::FormBase& form) {
    auto& f = static_cast<registers::CADOB&>(form);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione"));
    EXPECT_FALSE(f.t0->isEnabled());
    EXPECT_FALSE(f.CommandXPFree20->isEnabled());
    EXPECT_EQ(f.Label1->text(), QStringLiteral("De duplo click para selecionar!!"));
    EXPECT_LE(f.DataGrid1->y(), f.t0->y());
    clica(f, QStringLiteral("SO A PRIMEIRA"));
  });
  // This provider's invoice takes the remark in its remarks box.
  nota.CommandXPFree23->click();
  EXPECT_EQ(s.opcaoform, QStringLiteral("2"));
  EXPECT_EQ(nota.t16->toPlainText(), QStringLiteral("SO A PRIMEIRA"));
  EXPECT_EQ(nota.t49->toPlainText(), QString());

  h.dialogs().expectModal(QStringLiteral("CADOB")).then([&](ui::FormBase& form) {
    auto& f = static_cast<registers::CADOB&>(form);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastrar Obs"));
    EXPECT_TRUE(f.CommandXPFree20->isEnabled());
    f.closeForm();
  });
  nota.CommandXPFree24->click();
  EXPECT_EQ(s.opcaoform, QStringLiteral("1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
