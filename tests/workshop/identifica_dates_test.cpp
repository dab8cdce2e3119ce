// The due dates of the identification sheet: the computation table over
// fixed dates, the step code's gates and the lookups a tick runs, then the
// sheet's timer on a real order and service.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "common/shared.h"
#include "workshop/identifica_sheet_fixture.h"
#include "workshop/unit_dates_record.h"

namespace {

using workshop::ConsultasPrazos;
using workshop::EntradaPrazos;
using workshop::EstadoPrazos;
using workshop::PassoPrazos;
using workshop::PeriodosServico;

QDate dia(int d, int m, int a) { return QDate(a, m, d); }

// One order (found or not, with its exit date) and one service, counting
// the lookups.
struct Mundo {
  std::optional<PeriodosServico> servico = PeriodosServico{365, 365, 1825};
  std::optional<std::optional<QDate>> ordem;
  int servicos = 0, ordens = 0;
  ConsultasPrazos consultas() {
    return {[this](const QString&) {
              ++servicos;
              return servico;
            },
            [this](const QString&) {
              ++ordens;
              return ordem;
            }};
  }
};

EntradaPrazos entrada(const QString& t4, const QDate& hoje, bool teste = false) {
  EntradaPrazos e;
  e.c3 = QStringLiteral("10025");
  e.t0 = QStringLiteral("1234524001");
  e.t4 = t4;
  e.aprovado = true;
  e.teste = teste;
  e.hoje = hoje;
  return e;
}

TEST(DueDates, TheComputationOverFixedDates) {
  const std::optional<QDate> semdata;
  const std::optional<std::optional<QDate>> semordem;
  struct Caso {
    const char* nome;
    std::optional<std::optional<QDate>> ordem;
    const char* t4;
    bool teste;
    QDate hoje;
    const char *t9, *t25, *t12;
    bool marca, aplica;
  } casos[] = {
      {"order, test not due", std::optional<QDate>(dia(15, 3, 2024)), "02/2020", false, dia(10, 6, 2024), "03/2025", "03/2025",
       "01/2025", false, false},
      {"order, test due", std::optional<QDate>(dia(15, 3, 2024)), "02/2019", false, dia(10, 6, 2024), "03/2025", "03/2025",
       "03/2029", true, true},
      {"order, year due", std::optional<QDate>(dia(15, 3, 2024)), "2019", false, dia(10, 6, 2024), "03/2025", "03/2025", "2029",
       true, true},
      {"order, year not due", std::optional<QDate>(dia(15, 3, 2024)), "2020", false, dia(10, 6, 2024), "03/2025", "03/2025",
       "2025", false, false},
      {"order, Teste already ticked", std::optional<QDate>(dia(15, 3, 2024)), "02/2020", true, dia(10, 6, 2024), "03/2025",
       "03/2025", "03/2029", false, false},
      {"order, 2004 with the exit in 2005", std::optional<QDate>(dia(10, 5, 2005)), "02/2004", false, dia(10, 6, 2024), "05/2006",
       "05/2006", "01/2009", false, false},
      {"order, last test exactly P before the exit is due", std::optional<QDate>(dia(31, 1, 2024)), "02/2019", false,
       dia(10, 6, 2024), "01/2025", "01/2025", "01/2029", true, true},
      {"order without an exit date", semdata, "02/2019", false, dia(10, 6, 2024), "06/2025", "06/2025", "06/2029", true, true},
      {"no order, test due", semordem, "02/2019", false, dia(10, 6, 2024), "01/2025", "01/2025", "02/2029", true, true},
      {"no order, test not due", semordem, "02/2020", false, dia(10, 6, 2024), "01/2025", "01/2025", "01/2025", false, false},
      {"no order, last test exactly P before today is not due", semordem, "02/2019", false, dia(31, 1, 2024), "01/2025",
       "01/2025", "01/2024", false, false},
      {"no order, Teste ticked", semordem, "02/2020", true, dia(10, 6, 2024), "01/2025", "01/2025", "02/2029", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Mundo m;
    m.ordem = c.ordem;
    EstadoPrazos estado;
    estado.etapa = EstadoPrazos::Calcula;
    const PassoPrazos r = workshop::tickprazos(estado, entrada(QString::fromUtf8(c.t4), c.hoje, c.teste), m.consultas());
    EXPECT_EQ(r.acao, PassoPrazos::Escreve);
    EXPECT_EQ(r.t9, QString::fromUtf8(c.t9));
    EXPECT_EQ(r.t25, QString::fromUtf8(c.t25));
    EXPECT_EQ(r.t12, QString::fromUtf8(c.t12));
    EXPECT_EQ(r.marcateste, c.marca);
    EXPECT_EQ(r.aplica, c.aplica);
    EXPECT_EQ(estado.etapa, EstadoPrazos::Parado);
  }
}

TEST(DueDates, AYearAloneWithoutOrderTakesTheSheetsOwnLastMonth) {
  Mundo m;
  EstadoPrazos estado;
  estado.etapa = EstadoPrazos::Calcula;
  // Nothing remembered yet by this sheet: the attempt waits; no number
  // another form keeps is taken for a month.
  PassoPrazos r = workshop::tickprazos(estado, entrada(QStringLiteral("2019"), dia(10, 6, 2024)), m.consultas());
  EXPECT_EQ(r.acao, PassoPrazos::Nada);
  EXPECT_EQ(estado.etapa, EstadoPrazos::Calcula);

  // A computation with a month leaves "02/" and 2024 for the next one.
  workshop::tickprazos(estado, entrada(QStringLiteral("02/2020"), dia(10, 6, 2024)), m.consultas());
  estado.etapa = EstadoPrazos::Calcula;
  r = workshop::tickprazos(estado, entrada(QStringLiteral("2019"), dia(10, 6, 2024)), m.consultas());
  EXPECT_EQ(r.t9, QStringLiteral("01/2025"));
  EXPECT_EQ(r.t12, QStringLiteral("02/2029"));
  EXPECT_TRUE(r.marcateste);
  EXPECT_FALSE(r.aplica);

  // Not due: the year of the last test plus the period.
  estado.etapa = EstadoPrazos::Calcula;
  r = workshop::tickprazos(estado, entrada(QStringLiteral("2021"), dia(10, 6, 2024)), m.consultas());
  EXPECT_EQ(r.t12, QStringLiteral("2026"));
  EXPECT_FALSE(r.marcateste);
}

TEST(DueDates, TheStepCodeAndItsGates) {
  Mundo m;
  m.ordem = std::optional<QDate>(dia(15, 3, 2024));
  EstadoPrazos estado;
  const QDate hoje = dia(10, 6, 2024);

  // Idle and "type changed" ticks look nothing up; the latter cancels.
  EXPECT_EQ(workshop::tickprazos(estado, entrada(QStringLiteral("02/2020"), hoje), m.consultas()).acao, PassoPrazos::Nada);
  estado.etapa = EstadoPrazos::Tipo;
  workshop::tickprazos(estado, entrada(QStringLiteral("02/2020"), hoje), m.consultas());
  EXPECT_EQ(estado.etapa, EstadoPrazos::Parado);
  EXPECT_EQ(m.servicos + m.ordens, 0);

  // Not approved: the dates are emptied on every tick and the step waits.
  estado.etapa = EstadoPrazos::Calcula;
  EntradaPrazos e = entrada(QStringLiteral("02/2020"), hoje);
  e.aprovado = false;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(workshop::tickprazos(estado, e, m.consultas()).acao, PassoPrazos::Limpa);
  // No service code, or a last test of five characters without "/".
  e = entrada(QStringLiteral("02/2020"), hoje);
  e.c3.clear();
  EXPECT_EQ(workshop::tickprazos(estado, e, m.consultas()).acao, PassoPrazos::Nada);
  EXPECT_EQ(workshop::tickprazos(estado, entrada(QStringLiteral("022020"), hoje), m.consultas()).acao, PassoPrazos::Nada);
  EXPECT_EQ(estado.etapa, EstadoPrazos::Calcula);
  EXPECT_EQ(m.servicos + m.ordens, 0);

  // A service not in the register: one lookup, then none while nothing the
  // tick reads has changed; another code looks again.
  m.servico.reset();
  for (int i = 0; i < 3; ++i) workshop::tickprazos(estado, entrada(QStringLiteral("02/2020"), hoje), m.consultas());
  EXPECT_EQ(m.servicos, 1);
  EXPECT_EQ(estado.etapa, EstadoPrazos::Calcula);
  m.servico = PeriodosServico{365, 365, 1825};
  e = entrada(QStringLiteral("02/2020"), hoje);
  e.c3 = QStringLiteral("10026");
  EXPECT_EQ(workshop::tickprazos(estado, e, m.consultas()).acao, PassoPrazos::Escreve);
  EXPECT_EQ(m.servicos, 2);
  EXPECT_EQ(estado.etapa, EstadoPrazos::Parado);

  // A service without a test period writes nothing and waits, once.
  m.servico = PeriodosServico{365, 365, std::nullopt};
  estado.etapa = EstadoPrazos::Calcula;
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(workshop::tickprazos(estado, entrada(QStringLiteral("02/2020"), hoje), m.consultas()).acao, PassoPrazos::Nada);
  EXPECT_EQ(m.servicos, 3);

  // A lookup that fails is passed over the same way.
  m.servicos = 0;
  estado = EstadoPrazos{};
  estado.etapa = EstadoPrazos::Calcula;
  ConsultasPrazos falha = m.consultas();
  falha.servico = [&](const QString&) -> std::optional<PeriodosServico> {
    ++m.servicos;
    throw std::runtime_error("no connection");
  };
  for (int i = 0; i < 2; ++i) workshop::tickprazos(estado, entrada(QStringLiteral("02/2020"), hoje), falha);
  EXPECT_EQ(m.servicos, 1);

  // Without an order, a last test shorter than a year ends the step.
  m.ordem.reset();
  m.servico = PeriodosServico{365, 365, 1825};
  estado = EstadoPrazos{};
  estado.etapa = EstadoPrazos::Calcula;
  EXPECT_EQ(workshop::tickprazos(estado, entrada(QStringLiteral("20"), hoje), m.consultas()).acao, PassoPrazos::Nada);
  EXPECT_EQ(estado.etapa, EstadoPrazos::Parado);
}

// ---- The sheet's timer ----------------------------------------------------------

const QString kOrdem = QStringLiteral("1234524001");

class IdentificaDates : public IdentificaSheet {
 protected:
  void SetUp() override {
    IdentificaSheet::SetUp();
    servico(QStringLiteral("10026"), QStringLiteral("AG"), QStringLiteral("180"));
    abre();
  }
  void tick() {
    h.clock().advance(100);
    h.settle();
  }
};

TEST_F(IdentificaDates, LeavingTheLastTestFillsTheDatesAtTheNextTick) {
  ASSERT_TRUE(workshop::criaordemident(key(QStringLiteral("BNC4")), kOrdem, QDate(2024, 3, 1), true));
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral("UPDATE ORDEM SET [DATA SAIDA] = ? WHERE [NUMERO RETIRADA] = ?"), {QDate(2024, 3, 15), kOrdem});
  digita(QStringLiteral("t(0)"), kOrdem);
  digita(QStringLiteral("c3"), QStringLiteral("10026"));
  f->ch[10]->setChecked(false);
  f->ch[8]->setChecked(false);
  f->ch[9]->setChecked(true);
  // Another form's step code is its own.
  common::shared().etapa = 1;
  digita(QStringLiteral("t(4)"), QStringLiteral("02/2019"));
  tick();
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("03/2025"));
  EXPECT_EQ(f->t[25]->text(), QStringLiteral("09/2024"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("03/2029"));
  // Due: "Teste" ticked and its checklist applied.
  EXPECT_TRUE(f->ch[10]->isChecked());
  EXPECT_TRUE(f->ch[3]->isChecked());
  EXPECT_EQ(common::shared().etapa, 1);

  // Done: the next ticks leave the boxes alone.
  f->t[9]->setText(QStringLiteral("X"));
  tick();
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("X"));

  // "Aprovado" cleared while a computation waits empties every date.
  digita(QStringLiteral("t(4)"), QStringLiteral("02/2020"));
  f->Check2->setChecked(false);
  f->t[25]->setText(QStringLiteral("01/2020"));
  tick();
  EXPECT_TRUE(f->t[9]->text().isEmpty());
  EXPECT_TRUE(f->t[12]->text().isEmpty());
  EXPECT_TRUE(f->t[25]->text().isEmpty());
  // Ticked again, the dates come back at the next tick.
  f->Check2->setChecked(true);
  tick();
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("03/2029"));
}

TEST_F(IdentificaDates, ATypeChangeCancelsAWaitingComputation) {
  digita(QStringLiteral("c3"), QStringLiteral("10026"));
  digita(QStringLiteral("t(4)"), QStringLiteral("02/2019"));
  f->t[12]->clear();
  f->t[6]->setText(QStringLiteral("PQS"));
  tick();
  EXPECT_TRUE(f->t[12]->text().isEmpty());
  EXPECT_EQ(f->prazos.etapa, EstadoPrazos::Parado);
}

}  // namespace
