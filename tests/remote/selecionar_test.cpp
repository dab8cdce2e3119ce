// The web-flag picker: each register listed with its flags and written
// back in both states, the clients of one salesman, the materials of the
// chosen levels only.

#include "remote/selecionar.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/list_view.h"
#include "remote/forms.h"
#include "remote/web_flags_record.h"
#include "trelvix_fixture.h"

namespace testtrelvix {
namespace {

class Selecao : public Trelvix {
 protected:
  remote::Selecionar* f = nullptr;

  void SetUp() override {
    Trelvix::SetUp();
    // The form has to be registered before abre can ask for it by name.
    remote::registerForms(ui::forms());
    // Codes and names run in opposite orders, so a list sorted by name, 00002 before 00001, cannot
    // be mistaken for one sorted by code.
    cliente(QStringLiteral("00001"), QStringLiteral("ZULU"), QString(), true);
    cliente(QStringLiteral("00002"), QStringLiteral("ALFA"), QString(), false);
    // This client belongs to another salesman and has its flag set, so it shows whether a list for
    // salesman 00001 leaves it alone.
    cliente(QStringLiteral("00003"), QStringLiteral("OUTRO VENDEDOR"), QString(), true, QStringLiteral("ATIVO"),
            [](registers::FichaCliente& c) { c.vendedor = QStringLiteral("00002-BRUNO"); });
    testsupport::umextra(QStringLiteral("60001"), QStringLiteral("PINTURA"), [](registers::FichaExtra& e) { e.web = true; });
    testsupport::umextra(QStringLiteral("60002"), QStringLiteral("LIMPEZA"));
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA AGUA"), [](registers::FichaServico& s) { s.web = true; });
    testsupport::umservico(QStringLiteral("10002"), QStringLiteral("RECARGA PQS"));
    testsupport::umproduto(QStringLiteral("01001"), QStringLiteral("VALVULA"), [](registers::FichaProduto& p) { p.web = true; });
    testsupport::umproduto(QStringLiteral("01002"), QStringLiteral("MANOMETRO"));
    testsupport::umproduto(QStringLiteral("02001"), QStringLiteral("OUTRO NIVEL"), [](registers::FichaProduto& p) { p.web = true; });
    condicao(QStringLiteral("30 DIAS"), 1.5, true);
    condicao(QStringLiteral("A VISTA"), 0, false);
    // A flag that was never filled in has to be listed as unticked, the same as a false one.
    key(QStringLiteral("BNC7")).execute(QStringLiteral("UPDATE condicoes SET web = NULL WHERE condicao = ?"), {QStringLiteral("A VISTA")});
  }

  // Mode and filter are set before the form is opened, because the list is filled from them. After
  // CommandXPFree2_Click the form is no longer loaded, so f must not be used until the next call.
  remote::Selecionar& abre(const QString& modo, const remote::FiltroWeb& filtro = {}) {
    common::shared().opcaoform = modo;
    auto* s = static_cast<remote::Selecionar*>(ui::forms().get(QStringLiteral("Selecionar")));
    s->filtro = filtro;
    f = static_cast<remote::Selecionar*>(&h.open(QStringLiteral("Selecionar")));
    return *f;
  }
  // Writes each line as its code and a sign, so 00001+ is ticked and 00002- is not, in the order
  // shown.
  QStringList listados() const {
    QStringList r;
    for (int i = 0; i < f->ListView1->count(); ++i)
      r << f->ListView1->item(i)->text(0) + (f->ListView1->item(i)->checkState(0) == Qt::Checked ? u'+' : u'-');
    return r;
  }
  QStringList flags(const QString& chave, const QString& sql) {
    const db::RecordSet rs = key(chave).query(sql);
    QStringList r;
    for (int i = 0; i < rs.count(); ++i) r << db::toText(rs.valueAt(i, 0)) + (db::toFlag(rs.valueAt(i, 1)) ? u'+' : u'-');
    return r;
  }
};

TEST_F(Selecao, EachRegisterIsListedWithItsFlagsAndWrittenBackInBothStates) {
  struct Caso {
    const char* modo;
    remote::FiltroWeb filtro;
    QStringList antes;  // as listed
    QString chave, sql;  // the flags afterwards, by code
    QStringList depois;
  };
  const QString bnc = QStringLiteral("BNC");
  // Rows outside the filter must keep their flag: 00003 belongs to BRUNO and 02001 to another
  // level, so neither is listed and both still end in a plus.
  const Caso casos[] = {
      {"1", {QStringLiteral("00001"), {}}, {"00002-", "00001+"}, bnc,
       "SELECT [CODIGO DO CLIENTE], web FROM [CADASTRO DE CLIENTES] ORDER BY [CODIGO DO CLIENTE]", {"00001-", "00002+", "00003+"}},
      {"2", {}, {"60001+", "60002-"}, bnc, "SELECT CODIGO, web FROM [SERVICO EXTRA] ORDER BY CODIGO", {"60001-", "60002+"}},
      {"3", {}, {"10001+", "10002-"}, bnc, "SELECT CODIGO, WEB FROM SERVICOS ORDER BY CODIGO", {"10001-", "10002+"}},
      {"4", {{}, {QStringLiteral("01")}}, {"01001+", "01002-"}, bnc,
       "SELECT [CODIGO DO PRODUTO], WEB FROM MATERIAIS ORDER BY [CODIGO DO PRODUTO]", {"01001-", "01002+", "02001+"}},
      {"5", {}, {"1+", "2-"}, QStringLiteral("BNC7"), "SELECT CODIGO, web FROM condicoes ORDER BY CODIGO", {"1-", "2+"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    abre(QString::fromLatin1(c.modo), c.filtro);
    QStringList antes = listados();
    // Clients and materials are checked in the order they are listed; the other three registers
    // are sorted first, so their order is not tested.
    if (QString::fromLatin1(c.modo) != u'1' && QString::fromLatin1(c.modo) != u'4') antes.sort();  // as the server returns them
    EXPECT_EQ(antes, c.antes);
    // Every tick turned over, then written.
    for (int i = 0; i < f->ListView1->count(); ++i) {
      QTreeWidgetItem* item = f->ListView1->item(i);
      // Turning every tick over makes the write go both ways in each register, so writing only the
      // ticked or only the unticked rows would fail.
      item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    f->CommandXPFree2_Click();
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("Selecionar")), nullptr);
    EXPECT_EQ(flags(c.chave, c.sql), c.depois);
  }
}

TEST_F(Selecao, TheClientListShowsTheSalesmansClientsByNameWithTheirColumns) {
  // Salesman 00001 ANA is registered with the first client, before BRUNO.
  abre(QStringLiteral("1"), {QStringLiteral("00001"), {}});
  EXPECT_TRUE(f->Combo1->isVisible());
  EXPECT_TRUE(f->Option2[2]->isVisible());
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("00001-ANA"));
  ASSERT_EQ(f->ListView1->count(), 2);
  EXPECT_EQ(f->ListView1->headerItem()->text(0), QStringLiteral("Codigo "));
  EXPECT_EQ(f->ListView1->headerItem()->text(1), QStringLiteral("Nome"));
  EXPECT_EQ(f->ListView1->headerItem()->text(3), QStringLiteral("regiao"));
  EXPECT_EQ(f->ListView1->headerItem()->text(4), QStringLiteral("Vendedor"));
  // The name was registered as ALFA and is listed in small letters.
  EXPECT_EQ(f->ListView1->item(0)->text(1), QStringLiteral("alfa"));
  // Only the code in front of the dash in 00001-ANA is shown.
  EXPECT_EQ(f->ListView1->item(0)->text(4), QStringLiteral("00001"));
  // "Marcar Tudo" ticks them all, and back.
  f->seletranf->setChecked(true);
  // The handler is called by hand because setChecked does not emit a click.
  f->seletranf_Click();
  EXPECT_EQ(f->seletranf->text(), QStringLiteral("Desmarcar Tudo"));
  EXPECT_EQ(listados(), (QStringList{QStringLiteral("00002+"), QStringLiteral("00001+")}));
  f->seletranf->setChecked(false);
  f->seletranf_Click();
  EXPECT_EQ(f->seletranf->text(), QStringLiteral("Marcar Tudo"));
  EXPECT_EQ(listados(), (QStringList{QStringLiteral("00002-"), QStringLiteral("00001-")}));
}

TEST_F(Selecao, TheLevelsAreBoundValuesAndATextOfSqlListsNothingExtra) {
  const auto lista = [this](const QStringList& niveis) {
    QStringList r;
    for (const remote::LinhaWeb& l :
         remote::listaweb(key(QStringLiteral("BNC")), key(QStringLiteral("BNC7")), remote::RegistroWeb::Materiais, {{}, niveis})
             .linhas)
      r << l.codigo;
    return r;
  };
  // No levels at all means no filter, so every material is listed.
  EXPECT_EQ(lista({}), (QStringList{QStringLiteral("01001"), QStringLiteral("01002"), QStringLiteral("02001")}));
  EXPECT_EQ(lista({QStringLiteral("02")}), QStringList{QStringLiteral("02001")});
  // The quotes are part of the value looked for. No material has such a level, so the list is
  // empty, and adding 01 below brings in only the materials of 01.
  EXPECT_TRUE(lista({QStringLiteral("x' or '1'='1")}).isEmpty());
  EXPECT_EQ(lista({QStringLiteral("x' or '1'='1"), QStringLiteral("01")}),
            (QStringList{QStringLiteral("01001"), QStringLiteral("01002")}));
  // More levels than one statement takes: the blocks' rows in one order of codes.
  QStringList muitos;
  // This makes 1202 levels with only two that exist, 02 in the middle and 01 at the very end. The
  // codes must still come out with 01001 first, so the blocks' results cannot just be joined in
  // the order they were read.
  for (int i = 0; i < 1200; ++i) muitos << QStringLiteral("N%1").arg(i);
  muitos.insert(700, QStringLiteral("02"));
  muitos << QStringLiteral("01");
  EXPECT_EQ(lista(muitos), (QStringList{QStringLiteral("01001"), QStringLiteral("01002"), QStringLiteral("02001")}));
}

TEST_F(Selecao, ThousandsOfCodesAreWrittenBackInBlocksAndAnOtherModeListsNothing) {
  QStringList marcados{QStringLiteral("01002")}, desmarcados{QStringLiteral("01001")};
  // The 1300 Z codes match no material. They only lengthen the list past one block and must not
  // create rows.
  for (int i = 0; i < 1300; ++i) desmarcados << QStringLiteral("Z%1").arg(i);
  remote::gravaweb(key(QStringLiteral("BNC")), key(QStringLiteral("BNC7")), remote::RegistroWeb::Materiais, marcados, desmarcados);
  // The material 02001 was in neither list and keeps its flag.
  EXPECT_EQ(flags(QStringLiteral("BNC"), QStringLiteral("SELECT [CODIGO DO PRODUTO], WEB FROM MATERIAIS ORDER BY [CODIGO DO PRODUTO]")),
            (QStringList{QStringLiteral("01001-"), QStringLiteral("01002+"), QStringLiteral("02001+")}));
  // Mode 9 belongs to no register: the form opens empty, and the write button still closes it.
  abre(QStringLiteral("9"));
  EXPECT_EQ(f->ListView1->count(), 0);
  f->CommandXPFree2_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("Selecionar")), nullptr);
}

}  // namespace
}  // namespace testtrelvix
