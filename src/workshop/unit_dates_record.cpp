/*
 * Works out a unit's next maintenance, charge and test dates on a timer tick, and only while the
 * step code stands at Calcula. tickprazos turns away ticks whose inputs are not ready, runs the
 * lookups and hands their rows to calcula. That counts the first two dates from the order's exit
 * date or today, or, without an order row, from the month and year kept in EstadoPrazos. A result
 * sets the step back to Parado, so the sheet is written once per request.
 */
#include "workshop/unit_dates_record.h"

#include "platform/ui/resume_next.h"

namespace workshop {
namespace {

QString mesano(const QDate& d) { return d.toString(QStringLiteral("MM/yyyy")); }
QString ano(const QDate& d) { return d.toString(QStringLiteral("yyyy")); }
QDate data(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

// Both computations; nothing when a date cannot be formed or a period is
// missing, and the sheet is then left as it was.
std::optional<PassoPrazos> calcula(EstadoPrazos& estado, const EntradaPrazos& e, const PeriodosServico& p,
                                   const std::optional<std::optional<QDate>>& ordem) {
  if (!p.inspecao || !p.carga || !p.teste) return std::nullopt;
  const int P = *p.teste;
  PassoPrazos r;
  r.acao = PassoPrazos::Escreve;
  const bool commes = e.t4.size() > 4;

  if (ordem) {
    const std::optional<QDate>& saida = *ordem;
    const QDate base = saida ? *saida : e.hoje;
    r.t9 = mesano(base.addDays(*p.inspecao));
    r.t25 = mesano(base.addDays(*p.carga));
    const QDate R = base;
    QDate L;
    bool devido = false;
    if (commes) {
      L = data(QStringLiteral("01/") + e.t4);
      if (!L.isValid()) return std::nullopt;
      estado.mes = e.t4.left(2) + u'/';
      estado.ano = ano(e.hoje);
      devido = L <= R.addDays(-P);
    } else {
      L = data(QStringLiteral("01/") + R.toString(QStringLiteral("MM")) + u'/' + e.t4);
      if (!L.isValid()) return std::nullopt;
      devido = L <= R.addDays(-P);
      // With only a year known, whole years are compared: an exit on 15/06/2024 and a period of
      // 1825 days give 01/06/2024 less 1825 days, 03/06/2019, so a last test of "2019" is due and
      // "2020" is not.
      if (!e.teste && saida) devido = L.year() <= QDate(saida->year(), saida->month(), 1).addDays(-P).year();
    }
    QDate mostrada;
    if (e.teste && saida)
      mostrada = saida->addDays(P);
    else if (devido)
      mostrada = (saida ? *saida : e.hoje).addDays(P);
    else
      mostrada = L.addDays(P);
    r.t12 = commes ? mesano(mostrada) : ano(mostrada);
    r.marcateste = r.aplica = !e.teste && devido;
    return r;
  }

  // Text too short for a year still counts as a finished result, so tickprazos ends the step
  // instead of locking the inputs.
  if (e.t4.size() < 4) {
    r.acao = PassoPrazos::Nada;
    return r;
  }
  QString mes = estado.mes, anoref = estado.ano;
  QDate L;
  if (commes) {
    mes = e.t4.left(2) + u'/';
    anoref = ano(e.hoje);
    L = data(QStringLiteral("01/") + e.t4);
  } else {
    if (mes.isEmpty() && anoref.isEmpty()) return std::nullopt;
    L = data(QStringLiteral("01/") + e.hoje.toString(QStringLiteral("MM")) + u'/' + e.t4);
  }
  // The year kept is that of the day of the computation, not the test's own: "03/2021" computed in
  // 2024 gives 01/03/2024, and an inspection period of 365 days then shows 03/2025.
  const QDate base = data(QStringLiteral("01/") + mes + anoref);
  if (!L.isValid() || !base.isValid()) return std::nullopt;
  if (commes) {
    estado.mes = mes;
    estado.ano = anoref;
  }
  r.t9 = mesano(base.addDays(*p.inspecao));
  r.t25 = mesano(base.addDays(*p.carga));
  const bool devido = L < e.hoje.addDays(-P);
  const QString comano = mes + ano(e.hoje.addDays(P));
  if (e.teste) {
    r.t12 = comano;
    r.marcateste = r.aplica = true;
  } else if (devido) {
    r.t12 = comano;
    r.marcateste = true;
    r.aplica = commes;
  } else {
    r.t12 = commes ? mesano(L.addDays(P)) : ano(L.addDays(P));
  }
  return r;
}

}  // namespace

PassoPrazos tickprazos(EstadoPrazos& estado, const EntradaPrazos& e, const ConsultasPrazos& consultas) {
  if (estado.etapa == EstadoPrazos::Tipo) {
    estado.etapa = EstadoPrazos::Parado;
    return {};
  }
  if (estado.etapa != EstadoPrazos::Calcula) return {};
  // The step stays at Calcula, so the boxes are emptied at each tick until approval, and computing
  // then starts without a new request.
  if (!e.aprovado) {
    estado.travado.reset();
    PassoPrazos r;
    r.acao = PassoPrazos::Limpa;
    return r;
  }
  if (e.t4.size() > 4 && !e.t4.contains(u'/')) return {};
  if (e.c3.isEmpty()) return {};
  const std::array<QString, 3> chave{e.c3, e.t0, e.t4};
  if (estado.travado == chave) return {};
  std::optional<PassoPrazos> r;
  // a lookup that fails is an attempt that could not finish
  ui::resumeNext([&] {
    if (const std::optional<PeriodosServico> p = consultas.servico(e.c3)) r = calcula(estado, e, *p, consultas.ordem(e.t0));
  });
  if (!r) {
    estado.travado = chave;
    return {};
  }
  estado.travado.reset();
  estado.etapa = EstadoPrazos::Parado;
  return *r;
}

}  // namespace workshop
