// The component checklist of a unit: the list its type reads, one box per
// component, the marks stored per order, asset and month and ticked once
// per opening, the heading row, the next inspection from the service and
// the inspector with the company.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "common/shared.h"
#include "identifica_sheet.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/widgets/twips.h"
#include "registers/service_record.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "workshop/checklist.h"
#include "workshop/component_checklist_record.h"

namespace {

const QString kOrdem = QStringLiteral("0000119001");

class ChecklistComponentes : public testfolha::Folha {
 protected:
  void SetUp() override {
    Folha::SetUp();
    bnc4().execute(
        QStringLiteral("INSERT INTO [CHECKLIST EXTINTOR] (ITEM, DESCRICAO, LOCAL, TIPO) VALUES "
                       "('I01', 'MANOMETRO', 'VALVULA', 'E'), ('I02', 'GATILHO', 'CABECOTE', 'E'), "
                       "('I03', 'PINTURA EXTERNA', 'CORPO', 'E'), ('C01', 'VALVULA CO2', 'TOPO', 'co2'), "
                       "('P01', 'CILINDRO', 'BASE', 'PQSABC')"));
    registers::FichaServico sv;
    sv.codigo = QStringLiteral("10025");
    sv.discriminacao = QStringLiteral("RECARGA");
    sv.tipo = QStringLiteral("CO2");
    sv.periodoinsp = QStringLiteral("200");
    registers::gravaservico(key(QStringLiteral("BNC")), sv);
    db::sharedRecordSet(QStringLiteral("rsempresa"))
        .open(key(QStringLiteral("BNC")), QStringLiteral("SELECT 'EXTINTORES DO VALE DO PARAIBA' AS NOME"));
    unidade(kOrdem.toLatin1().constData(), "PAT7", "S1");
    naunidade(QStringLiteral("CO2"), QStringLiteral("10025"));
  }
  // The unit in hand on the sheet and handed over as "..." hands it.
  void naunidade(const QString& tipo, const QString& servico, const QString& patrimonio = QStringLiteral("PAT7")) {
    f->t[0]->setText(kOrdem);
    f->t[6]->setText(tipo);
    f->c3->setText(servico);
    common::shared().textos[41] = patrimonio;
    common::shared().textos[42] = QStringLiteral("17");
  }
  workshop::CHECKLIST* abre() {
    auto* c = new workshop::CHECKLIST;
    h.open(c);
    return c;
  }
  QStringList legendas(const workshop::CHECKLIST& c) {
    QStringList l;
    for (QCheckBox* b : c.CH) l << b->text() + (b->isVisibleTo(&c) ? "" : " (oculta)");
    return l;
  }
  QString marcadas(const workshop::CHECKLIST& c) {
    QStringList l;
    for (int i : c.CH.indices())
      if (c.CH[i]->isChecked()) l << QString::number(i);
    return l.join(u',');
  }
  QStringList gravadas() {
    db::RecordSet rs = bnc4().query(QStringLiteral(
        "SELECT [ORDEM DE SERVICO], PATRIMONIO, [DATA DA INSPECAO], LAUDO, LOCAL, [PROXIMA INSPECAO], DESCRICAO, "
        "[ITEN INSPECIONADO], TIPO, INDICE, INSPECIONADOR FROM [ITENS INSPECIONADOS] ORDER BY [DATA DA INSPECAO], DESCRICAO"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList c;
      for (int i = 0; i < 11; ++i) c << (i == 3 ? (rs[i].isNull() ? "null" : rs[i].toBool() ? "V" : "F") : rs[i].text());
      l << c.join(u'|');
    }
    return l;
  }
  QStringList cabecalhos() {
    db::RecordSet rs = bnc4().query(QStringLiteral("SELECT * FROM INSPECOES ORDER BY [DATA INSPECAO]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1|%2|%3|%4|%5|%6")
               .arg(rs[0].text(), rs[1].text(), rs[2].text(), rs[4].toBool() ? "V" : "F", rs[5].toBool() ? "V" : "F",
                    rs[6].text());
    return l;
  }
  void ok() { h.click(QStringLiteral("Command1(0)")); }
};

TEST_F(ChecklistComponentes, TheTypeChoosesItsListAndEachComponentGetsABox) {
  EXPECT_EQ(workshop::listadochecklist(QStringLiteral("CO2")), QStringLiteral("E"));
  struct Caso {
    const char* tipo;
    QStringList caixas;
  } casos[] = {
      {"CO2", {QStringLiteral("Gatilho"), QStringLiteral("Manometro"), QStringLiteral("Pintura externa")}},
      {"PQSI", {QStringLiteral("Gatilho"), QStringLiteral("Manometro"), QStringLiteral("Pintura externa")}},
      {"co2", {QStringLiteral("Valvula co2")}},  // the eight types are matched in their own case
      {"PQSABC", {QStringLiteral("Cilindro")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    naunidade(QString::fromLatin1(c.tipo), QStringLiteral("10025"));
    workshop::CHECKLIST* f = abre();
    EXPECT_EQ(legendas(*f), c.caixas);
    EXPECT_EQ(f->cl.count(), c.caixas.size());
    EXPECT_EQ(f->T[0]->text(), QStringLiteral("PAT7"));
    EXPECT_FALSE(f->T[0]->isEnabled());
    EXPECT_EQ(f->T[1]->text(), QStringLiteral("06/2024"));
    // One under the other, each overlapping the one above by 15 twips.
    for (int i = 1; i < f->CH.count(); ++i) EXPECT_EQ(f->CH[i]->y(), f->CH[i - 1]->geometry().bottom() + 1 - ui::twips(15));
    h.click(QStringLiteral("Command1(1)"));
    EXPECT_FALSE(f->isLoaded());
  }

  // No list for the type: the message, and the form closes.
  for (const char* tipo : {"HALON", ""}) {
    SCOPED_TRACE(tipo);
    naunidade(QString::fromLatin1(tipo), QStringLiteral("10025"));
    h.dialogs().expectMessage(QStringLiteral("Não Existem Componentes Vinculados a Este Tipo!\rImpossivel Continuar!"));
    ui::FormBase* f = ui::forms().get(QStringLiteral("CHECKLIST"));
    ASSERT_NE(f, nullptr);
    f->Form_Activate();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("CHECKLIST")), nullptr);
  }
}

TEST_F(ChecklistComponentes, MarksAreStoredPerMonthAndRemovedWhenCleared) {
  workshop::CHECKLIST* f = abre();
  // A ticked box does not conform.
  f->CH[1]->setChecked(true);
  EXPECT_EQ(f->cl[1]->text(), QStringLiteral("Ñ Confor"));
  EXPECT_EQ(f->cl[0]->text(), QStringLiteral("Conforme"));
  f->CH[2]->setChecked(true);
  f->Text1->setText(QStringLiteral("JOAO"));
  ok();
  EXPECT_FALSE(f->isLoaded());
  // Next inspection 200 days on; the inspector with 20 characters of the company.
  EXPECT_EQ(gravadas(),
            (QStringList{kOrdem + "|PAT7|06/2024|F|VALVULA|01/2025|MANOMETRO|I01|CO2|17|JOAO-EXTINTORES DO VALE D",
                         kOrdem + "|PAT7|06/2024|F|CORPO|01/2025|PINTURA EXTERNA|I03|CO2|17|JOAO-EXTINTORES DO VALE D"}));
  const QStringList cabeca{kOrdem + "|PAT7|06/2024|V|V|EXTINTORES DO VALE DO PARAIBA"};
  EXPECT_EQ(cabecalhos(), cabeca);

  // Opened again: the marks come back ticked, the name up to its first "-".
  f = abre();
  EXPECT_EQ(marcadas(*f), QStringLiteral("1,2"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("JOAO"));
  // Cleared and saved: the row goes, none replaces it; the heading stays one
  // row and keeps the company it was made with.
  f->CH[1]->setChecked(false);
  db::sharedRecordSet(QStringLiteral("rsempresa"))
      .open(key(QStringLiteral("BNC")), QStringLiteral("SELECT 'OUTRA EMPRESA' AS NOME"));
  ok();
  EXPECT_EQ(gravadas(), (QStringList{kOrdem + "|PAT7|06/2024|F|CORPO|01/2025|PINTURA EXTERNA|I03|CO2|17|JOAO-OUTRA EMPRESA"}));
  EXPECT_EQ(cabecalhos(), cabeca);

  // Another month typed: heading and marks under it; a service not
  // registered puts the next inspection 30 days on.
  naunidade(QStringLiteral("CO2"), QStringLiteral("99999"));
  f = abre();
  f->T[1]->setText(QStringLiteral("07/2024"));
  f->CH[0]->setChecked(true);
  f->Text1->setText(QStringLiteral("ANA-LIA"));
  ok();
  // The box ticked from June's marks is saved under July too.
  EXPECT_EQ(gravadas().mid(1),
            (QStringList{kOrdem + "|PAT7|07/2024|F|CABECOTE|07/2024|GATILHO|I02|CO2|17|ANA-LIA-OUTRA EMPRESA",
                         kOrdem + "|PAT7|07/2024|F|CORPO|07/2024|PINTURA EXTERNA|I03|CO2|17|ANA-LIA-OUTRA EMPRESA"}));
  EXPECT_EQ(cabecalhos().size(), 2);
}

TEST_F(ChecklistComponentes, StoredMarksAreTickedOncePerOpening) {
  bnc4().execute(QStringLiteral("INSERT INTO [ITENS INSPECIONADOS] ([ORDEM DE SERVICO], PATRIMONIO, [DATA DA INSPECAO], LAUDO, "
                                "DESCRICAO, INSPECIONADOR) VALUES "
                                "(?, 'PAT7', '06/2024', FALSE, 'MANOMETRO', 'RUI-EMPRESA'), "
                                "(?, 'PAT7', '06/2024', TRUE, 'GATILHO', 'RUI-EMPRESA'), "
                                "(?, 'PAT7', '06/2024', FALSE, 'FORA DA LISTA', 'LIA-EMPRESA'), "
                                "(?, 'PAT7', '05/2024', FALSE, 'PINTURA EXTERNA', 'VAL-EMPRESA')"),
                 {kOrdem, kOrdem, kOrdem, kOrdem});
  workshop::CHECKLIST* f = abre();
  // A mark whose LAUDO is true, or out of the list, ticks nothing; the name
  // is the last mark's, and another month's marks are not this month's.
  EXPECT_EQ(marcadas(*f), QStringLiteral("1"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("LIA"));

  // The user clears the mark and the name: the refusal's message does not
  // tick the box again, so the component is saved as conforming.
  f->CH[1]->setChecked(false);
  f->Text1->clear();
  h.dialogs().expectMessage(QStringLiteral("Entre o Nome do Funcionario!"));
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_TRUE(f->isLoaded());
  f->Form_Activate();
  EXPECT_EQ(marcadas(*f), QString());
  f->Text1->setText(QStringLiteral("LIA"));
  ok();
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [ITENS INSPECIONADOS] WHERE DESCRICAO = 'MANOMETRO'")).toInt(), 0);

  // The save goes by the sheet's rights: without the right to save, nothing.
  direitos(false, true);
  f = abre();
  f->CH[0]->setChecked(true);
  f->Text1->setText(QStringLiteral("LIA"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->isLoaded());
  EXPECT_EQ(
      bnc4()
          .scalar(QStringLiteral("SELECT COUNT(*) FROM [ITENS INSPECIONADOS] WHERE DESCRICAO = 'GATILHO' AND LAUDO = FALSE"))
          .toInt(),
      0);
  // However it closes, the asset number stays in codigoselecionado.
  h.click(QStringLiteral("Command1(1)"));
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("PAT7"));
}

}  // namespace

namespace {

// A save that fails half-way stores nothing: the heading written before the
// failing mark goes with it, and the form stays open with its marks.
TEST_F(ChecklistComponentes, AFailedSaveStoresNothing) {
  workshop::CHECKLIST* f = abre();
  f->CH[0]->setChecked(true);
  f->Text1->setText(QStringLiteral("JOAO"));
  testsupport::recusaescrita(bnc4().database(), QStringLiteral("mestre3"), QStringLiteral("ITENS INSPECIONADOS"),
                             {QStringLiteral("INSERT")});
  h.dialogs().expectMessage(QString(), ui::ScriptedDialogs::Contains);
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->isLoaded());
  EXPECT_TRUE(f->CH[0]->isChecked());
  EXPECT_EQ(cabecalhos(), QStringList());
}

// The marks the form read are written only where its user changed them:
// another station's mark of a component the user left alone and its change
// to another column are kept without a question; the inspector changed
// both ways is asked about, and No shows the marks as stored.
TEST_F(ChecklistComponentes, ASaveWritesOnlyWhatItsUserChangedOfTheMarksItRead) {
  const auto outraestacao = [&](const QString& sql, const db::Params& p = {}) {
    testregistros::comooutraestacao([&] { bnc4().execute(sql, p); });
  };
  workshop::CHECKLIST* f = abre();
  f->CH[1]->setChecked(true);
  f->Text1->setText(QStringLiteral("RUI"));
  ok();
  ASSERT_EQ(gravadas().size(), 1);

  f = abre();
  ASSERT_EQ(marcadas(*f), QStringLiteral("1"));
  outraestacao(QStringLiteral("INSERT INTO [ITENS INSPECIONADOS] ([ORDEM DE SERVICO], PATRIMONIO, [DATA DA INSPECAO], LAUDO, "
                              "DESCRICAO, INSPECIONADOR) VALUES (?, 'PAT7', '06/2024', FALSE, 'GATILHO', 'RUI-EMPRESA')"),
               {kOrdem});
  outraestacao(QStringLiteral("UPDATE [ITENS INSPECIONADOS] SET LOCAL = 'BOCAL' WHERE DESCRICAO = 'MANOMETRO'"));
  f->CH[2]->setChecked(true);
  ok();
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_FALSE(f->isLoaded());
  EXPECT_EQ(gravadas(),
            (QStringList{kOrdem + "|PAT7|06/2024|F|||GATILHO||||RUI-EMPRESA",
                         kOrdem + "|PAT7|06/2024|F|BOCAL|01/2025|MANOMETRO|I01|CO2|17|RUI-EXTINTORES DO VALE D",
                         kOrdem + "|PAT7|06/2024|F|CORPO|01/2025|PINTURA EXTERNA|I03|CO2|17|RUI-EXTINTORES DO VALE D"}));

  f = abre();
  ASSERT_EQ(marcadas(*f), QStringLiteral("0,1,2"));
  outraestacao(QStringLiteral("UPDATE [ITENS INSPECIONADOS] SET INSPECIONADOR = 'LIA-EMPRESA'"));
  f->CH[2]->setChecked(false);
  f->Text1->setText(QStringLiteral("ANA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: INSPECIONADOR."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_TRUE(f->isLoaded());
  EXPECT_EQ(marcadas(*f), QStringLiteral("0,1,2"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("LIA"));
  EXPECT_EQ(
      bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [ITENS INSPECIONADOS] WHERE INSPECIONADOR = 'LIA-EMPRESA'")).toInt(), 3);
}

// The next inspection lies the service's inspection period on from the
// day; a service whose period the register left empty, or no service at
// all, gives 30 days, while a period of 0 gives the day itself.
TEST_F(ChecklistComponentes, TheNextInspectionIsThePeriodOnOr30DaysWithoutOne) {
  for (const auto& [codigo, periodo] : {std::pair{"10026", ""}, std::pair{"10027", "0"}}) {
    registers::FichaServico sv;
    sv.codigo = QString::fromLatin1(codigo);
    sv.discriminacao = QStringLiteral("INSPECAO");
    sv.periodoinsp = QString::fromLatin1(periodo);
    registers::gravaservico(key(QStringLiteral("BNC")), sv);
  }
  const struct {
    const char* servico;
    const char* proxima;
  } casos[] = {{"10025", "01/2025"}, {"10026", "07/2024"}, {"10027", "06/2024"}, {"99999", "07/2024"}};
  for (const auto& c : casos)
    EXPECT_EQ(workshop::proximainspecao(key(QStringLiteral("BNC")), QString::fromLatin1(c.servico), QDate(2024, 6, 20)),
              QString::fromLatin1(c.proxima))
        << c.servico;
}

}  // namespace
