// The identification sheet's norm chain over a small register: the
// manufacturer narrows the project codes, the project code the norms, the
// norm fills the extinguishing capacity and the pressures; "Norma" opens
// only a PDF copy inside the norms' folder.

#include <QComboBox>
#include <QDir>
#include <QFile>

#include "identifica_sheet.h"
#include "support/scripted_shell.h"
#include "workshop/norm_record.h"

namespace {

class NormasDaFolha : public testfolha::Folha {
 protected:
  QString pasta;

  void SetUp() override {
    Folha::SetUp();
    pasta = workshop::pastanormas(core::startup().pastadados, core::startup().pastadocumentos);
    QDir().mkpath(pasta);
    norma("AG", "ACME", 10, "P1", "N1", "2A:20B:C", 14, 25);
    norma("AG", "ACME", 10, "P1", "N2", "3A", 12, 22);
    norma("AG", "ACME", 10, "P2", "N3", "4A", 15, 30);
    norma("AG", "ACME", 6, "P9", "N9", "1A", 10, 20);  // another capacity
    norma("CO2", "ACME", 10, "P1", "N1", "5B:C", 60, 250);
    // A norm registered without pressures.
    bnc4().execute(
        QStringLiteral("INSERT INTO normas (TIPO, fabricante, capacidade, [codigo projeto], norma) "
                       "VALUES ('AG', 'ACME', 10, 'P2', 'N4')"));
    f->t[6]->setText(QStringLiteral("AG"));
    f->t[7]->setText(QStringLiteral("10"));
  }
  void norma(const char* tipo, const char* fabricante, double capacidade, const char* projeto, const char* n,
             const char* capextintora, double pt, double pteste) {
    workshop::Norma r;
    r.tipo = QString::fromLatin1(tipo);
    r.fabricante = QString::fromLatin1(fabricante);
    r.capacidade = capacidade;
    r.projeto = QString::fromLatin1(projeto);
    r.norma = QString::fromLatin1(n);
    r.capextintora = QString::fromLatin1(capextintora);
    r.ptrabalho = pt;
    r.pteste = pteste;
    r.data = QDate(2024, 1, 10);
    workshop::gravanorma(bnc4(), r, pasta);
  }
  static QStringList itens(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  void escolhe(QComboBox* c, const char* texto) { c->setEditText(QString::fromLatin1(texto)); }
};

TEST_F(NormasDaFolha, TheChainNarrowsToTheNormAndFillsItsValues) {
  // Typed and left through the widgets.
  h.type(QStringLiteral("Combo1"), QStringLiteral("ACME"));
  h.leave();
  // The unit's stored project code (none here) first, duplicates kept.
  EXPECT_EQ(itens(f->Combo2), (QStringList{"", "P1", "P1", "P2", "P2"}));
  EXPECT_EQ(f->Combo2->currentIndex(), 0);

  escolhe(f->Combo2, "P1");
  f->Combo2_LostFocus();
  EXPECT_EQ(itens(f->Combo3), (QStringList{"", "N1", "N2"}));
  EXPECT_EQ(f->Combo3->currentText(), QString());

  const struct {
    const char* tipo;
    bool teste;
    const char* norma;
    const char* projeto;
    const char* capext;  // t(21)
    const char *m0, *m5, *m6;
  } casos[] = {
      {"AG", false, "N1", "P1", "2A:20B:C", "14", "0", "0"},  // not under test: both test pressures 0
      {"AG", true, "N2", "P1", "3A", "12", "x", "22"},        // any other kind: m(6)
      {"CO2", true, "N1", "P1", "5B:C", "60", "250", "x"},    // CO2, N2 and AMP: m(5)
      {"AG", true, "N4", "P2", "", "", "x", "0"},             // null values: blank, and a null test pressure 0
  };
  for (const auto& c : casos) {
    f->t[6]->setText(QString::fromLatin1(c.tipo));
    f->ch[10]->setChecked(c.teste);
    f->m[5]->setText(QStringLiteral("x"));
    f->m[6]->setText(QStringLiteral("x"));
    escolhe(f->Combo2, c.projeto);
    escolhe(f->Combo3, c.norma);
    f->Combo3_LostFocus();
    EXPECT_EQ(f->t[21]->text(), QString::fromLatin1(c.capext)) << c.tipo << c.norma;
    EXPECT_EQ(f->m[0]->text(), QString::fromLatin1(c.m0)) << c.tipo << c.norma;
    EXPECT_EQ(f->m[5]->text(), QString::fromLatin1(c.m5)) << c.tipo << c.norma;
    EXPECT_EQ(f->m[6]->text(), QString::fromLatin1(c.m6)) << c.tipo << c.norma;
  }
}

TEST_F(NormasDaFolha, NoNormForTheUnitLeavesTheFieldsToTheUser) {
  // A manufacturer without norms of the kind and capacity: one empty entry.
  escolhe(f->Combo1, "OUTRO");
  f->Combo1_LostFocus();
  EXPECT_EQ(itens(f->Combo2), QStringList{""});
  // A capacity that is no number finds nothing either.
  f->t[7]->setText(QStringLiteral("DEZ"));
  escolhe(f->Combo1, "ACME");
  f->Combo1_LostFocus();
  EXPECT_EQ(itens(f->Combo2), QStringList{""});

  f->t[7]->setText(QStringLiteral("10"));
  f->t[21]->setText(QStringLiteral("ANTES"));
  f->m[0]->setText(QStringLiteral("9"));
  escolhe(f->Combo2, "P1");
  escolhe(f->Combo3, "N7");
  h.dialogs().expectMessage(
      QStringLiteral("Não Foram Encontradas Normas Cadastradas para este tipo de Equipamento Então Você terá que completar as "
                     "pressoes de teste e trabalho Manualmente!!"));
  f->Combo3_LostFocus();
  EXPECT_EQ(f->t[21]->text(), QString());
  EXPECT_EQ(f->m[0]->text(), QString());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // A unit in hand puts its stored project code and norm first.
  testworkshop::ordemnomeada(bnc4(), QStringLiteral("0000124001"));
  bnc4().execute(
      QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [CODIGO PROJETO], NORMA) "
                     "VALUES ('0000124001', 'S1', 'PX', 'NX')"));
  f->unidades = workshop::unidadesdaordem(bnc4(), QStringLiteral("0000124001"));
  f->unidades.moveFirst();
  escolhe(f->Combo1, "ACME");
  f->Combo1_LostFocus();
  EXPECT_EQ(itens(f->Combo2), (QStringList{"PX", "P1", "P1", "P2", "P2"}));
  EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("PX"));
  escolhe(f->Combo2, "P2");
  f->Combo2_LostFocus();
  EXPECT_EQ(itens(f->Combo3), (QStringList{"NX", "N3", "N4"}));

  // Clearing the manufacturer empties both lists and the capacity.
  f->t[21]->setText(QStringLiteral("2A"));
  escolhe(f->Combo1, "");
  f->Combo1_LostFocus();
  EXPECT_EQ(f->Combo2->count(), 0);
  EXPECT_EQ(f->Combo3->count(), 0);
  EXPECT_EQ(f->t[21]->text(), QString());
}

TEST_F(NormasDaFolha, NormaOpensOnlyACopyInsideTheNormsFolder) {
  const QString dentro = QDir(pasta).filePath(QStringLiteral("n1.pdf"));
  const QString fora = QDir(h.dataFolder()).filePath(QStringLiteral("fora.pdf"));
  for (const QString& p : {dentro, fora}) {
    QFile a(p);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("%PDF-1.4");
  }
  const QString escapa = pasta + QStringLiteral("../../fora.pdf");
  const struct {
    const char* norma;
    QVariant arquivo;
    bool abre;
    bool aviso;
  } casos[] = {
      {"N1", dentro, true, false},
      {"N2", QVariant(), false, true},  // no PDF linked
      {"N3", fora, false, true},        // a stored path outside the folder
      {"N4", escapa, false, true},      // a path that climbs out of it
      {"N1", pasta + QStringLiteral("sumiu.pdf"), false, true},
      {"N8", QVariant(), false, false},  // no such norm: nothing at all
  };
  escolhe(f->Combo1, "ACME");
  for (const auto& c : casos) {
    bnc4().execute(QStringLiteral("UPDATE normas SET arquivo = ? WHERE norma = ?"), {c.arquivo, QString::fromLatin1(c.norma)});
    escolhe(f->Combo2, c.norma == QLatin1String("N3") || c.norma == QLatin1String("N4") ? "P2" : "P1");
    escolhe(f->Combo3, c.norma);
    const qsizetype antes = h.shell().documents().size();
    if (c.aviso) h.dialogs().expectMessage(QStringLiteral("Arquivo de Norma não vinculado!!"));
    f->CommandXPFree5_Click();
    EXPECT_EQ(h.shell().documents().size(), antes + (c.abre ? 1 : 0)) << c.norma;
    if (c.abre) {
      EXPECT_EQ(h.shell().documents().last(), dentro);
    }
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Esc in any of the three norm boxes hides the panel of the materials
// used and leaves the sheet open.
TEST_F(NormasDaFolha, EscInANormBoxHidesTheMaterialsPanel) {
  for (QComboBox* caixa : {f->Combo1, f->Combo2, f->Combo3}) {
    SCOPED_TRACE(caixa->objectName().toStdString());
    f->vbActiveContainer1->show();
    caixa->setFocus();
    h.settle();
    ASSERT_EQ(h.focusedName(), caixa->objectName());
    h.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(f->vbActiveContainer1->isVisible());
    EXPECT_TRUE(f->isVisible());
  }
}

TEST_F(NormasDaFolha, TheHelpPanelOpensAndCloses) {
  h.click(QStringLiteral("CommandXPFree4"));
  EXPECT_TRUE(f->ajudateste->isVisible());
  EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label17"))->text(), QStringLiteral("NÃO ENTENDEU AINDA?"));
  h.click(QStringLiteral("Command4"));
  EXPECT_FALSE(f->ajudateste->isVisible());
}

}  // namespace
