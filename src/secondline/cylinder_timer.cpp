#include "secondline/cylinder_timer.h"

#include <QCheckBox>
#include <QLineEdit>

#include "common/dates.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "secondline/cylinder_record.h"

namespace secondline {

namespace {

const QString kMesAno = QStringLiteral("MM/yyyy");

// "01/" and a month/year text as a date; nullopt when it reads as none.
std::optional<QDate> primeirodia(const QString& mesano) {
  const auto d = common::readDayMonthYear(QStringLiteral("01/") + mesano);
  if (!d) return std::nullopt;
  return d->date();
}

// A year of four digits typed alone; 0 when the text is none.
int anodigitado(const QString& t) {
  if (t.size() != 4) return 0;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return 0;
  return t.toInt();
}

QString ano(const QDate& d) { return QString::number(d.year()).rightJustified(4, u'0'); }

// The first day of a month in a year, or nullopt.
std::optional<QDate> inicio(int ano, int mes) {
  const QDate d(ano, mes, 1);
  if (ano <= 0 || !d.isValid()) return std::nullopt;
  return d;
}

}  // namespace

EfeitoPrazo PrazosCilindro::passo(const CamposPrazo& c, const std::function<OrdemPrazo()>& leordem, QDate hoje) {
  if (etapa == Tipo) {
    etapa = Parado;
    EfeitoPrazo e;
    if (!c.roscas) return e;
    // An empty type occurs in every list.
    e.limpam0m5 =
        c.t6.isEmpty() || QStringLiteral("ES,ESA,HA,AP,PP,PQS").contains(c.t6) || QStringLiteral("AG,PI,PQSI").contains(c.t6);
    return e;
  }
  if (etapa == Datas) return datas(c, leordem, hoje);
  return {};
}

bool confereultimoteste(QLineEdit* caixa) {
  const QString t4 = caixa->text();
  if (t4.isEmpty()) {
    caixa->setFocus();
    return false;
  }
  const QString& titulo = common::shared().titulomsg;
  if (t4.size() > 4 && !common::readDayMonthYear(QStringLiteral("01/") + t4)) {
    common::exibemensagem(QStringLiteral("Data Inválida!"), 48, titulo);
    caixa->clear();
    caixa->setFocus();
    return false;
  }
  if (t4.size() == 4 && !common::readDayMonthYear(QStringLiteral("01/01/") + t4)) {
    common::exibemensagem(QStringLiteral("Data Inválida!"), 48, titulo);
    return false;
  }
  return true;
}

bool temordem(const db::RecordSet& rs) { return rs.isOpen() && rs.count() > 0 && !rs.eof() && !rs.bof(); }

OrdemPrazo leordemprazo(db::DataControl& dt0, const QString& numero) {
  OrdemPrazo o;
  try {
    const Consulta q = consultaordemp1(numero);
    dt0.setRecordSource(q.sql, q.params);
    dt0.refresh();
  } catch (const db::DbError&) {
    return o;
  }
  o.achou = temordem(dt0.recordset());
  if (o.achou) o.saida = leordem(dt0.recordset()).saida;
  return o;
}

void PrazosCilindro::passo(const CamposPrazo& c, const CaixasPrazo& caixas, const std::function<OrdemPrazo()>& leordem,
                           QDate hoje) {
  const EfeitoPrazo e = passo(c, leordem, hoje);
  const auto poe = [](QLineEdit* caixa, const std::optional<QString>& texto) {
    if (texto && *texto != caixa->text()) caixa->setText(*texto);
  };
  poe(caixas.t9, e.t9);
  poe(caixas.t12, e.t12);
  if (e.limpam0m5) {
    caixas.m0->clear();
    caixas.m5->clear();
  }
  if (e.marcanivel3) caixas.nivel3->setChecked(true);
  if (e.limpadepois) etapa = Parado;
}

EfeitoPrazo PrazosCilindro::datas(const CamposPrazo& c, const std::function<OrdemPrazo()>& leordem, QDate hoje) {
  EfeitoPrazo e;
  // A rejected cylinder has no next dates; the request waits for it to be approved.
  if (c.reprovado) {
    e.t9 = QString();
    e.t12 = QString();
    return e;
  }
  // A month form without its "/" is not read; the request waits.
  if (c.t4.size() > 4 && !c.t4.contains(u'/')) return e;
  const OrdemPrazo o = leordem();
  if (!o.achou) return tabelaC(c, hoje);
  e.t9 = o.saida.value_or(hoje).addDays(DiasInspecao).toString(kMesAno);
  prefixodia = QStringLiteral("01/");
  EfeitoPrazo t;
  if (c.t4.size() > 4) {
    // Only a month that reads as one is remembered.
    if (const auto l = primeirodia(c.t4)) {
      prefixomes = l->toString(QStringLiteral("MM/"));
      anoreferencia = ano(hoje);
    }
    t = tabelaA(c, o.saida, hoje);
  } else {
    t = tabelaB(c, o.saida, hoje);
  }
  e.t12 = t.t12;
  e.marcanivel3 = t.marcanivel3;
  // Cleared before the flag is ticked: its click asks for one more
  // derivation, which gives the same dates.
  etapa = Parado;
  return e;
}

// Month form, the order found: the test is due when the last one is on or
// before the base (exit date or today) less the test period.
EfeitoPrazo PrazosCilindro::tabelaA(const CamposPrazo& c, std::optional<QDate> saida, QDate hoje) {
  EfeitoPrazo e;
  const auto l = primeirodia(c.t4);
  if (!l) return e;
  const QDate base = saida.value_or(hoje);
  const bool vence = *l <= base.addDays(-DiasTeste);
  if (c.nivel3 && saida) {
    e.t12 = base.addDays(DiasTeste).toString(kMesAno);
    return e;
  }
  e.t12 = (vence ? base : *l).addDays(DiasTeste).toString(kMesAno);
  e.marcanivel3 = vence && !c.nivel3;
  return e;
}

// Year form, the order found: results are years.
EfeitoPrazo PrazosCilindro::tabelaB(const CamposPrazo& c, std::optional<QDate> saida, QDate hoje) {
  EfeitoPrazo e;
  if (c.nivel3 && saida) {
    e.t12 = ano(saida->addDays(DiasTeste));
    return e;
  }
  const int y = anodigitado(c.t4);
  if (saida) {
    const auto l = inicio(y, saida->month());
    if (!l) return e;
    const QDate mes(saida->year(), saida->month(), 1);
    const bool vence = l->year() <= mes.addDays(-DiasTeste).year();
    e.t12 = ano(vence ? saida->addDays(DiasTeste) : l->addDays(DiasTeste));
    e.marcanivel3 = vence;
    return e;
  }
  const auto l = inicio(y, hoje.month());
  if (!l) return e;  // no year to read (an empty last test among them): unchanged
  const bool vence = *l <= hoje.addDays(-DiasTeste);
  e.t12 = ano(vence ? hoje.addDays(DiasTeste) : l->addDays(DiasTeste));
  e.marcanivel3 = vence && !c.nivel3;
  return e;
}

// No second-line order of that number: the base is today and a last test
// on the limit day is not yet due.
EfeitoPrazo PrazosCilindro::tabelaC(const CamposPrazo& c, QDate hoje) {
  EfeitoPrazo e;
  prefixodia = QStringLiteral("01/");
  const QString anoteste = ano(hoje.addDays(DiasTeste));
  const QDate limite = hoje.addDays(-DiasTeste);
  if (c.t4.size() > 4) {
    const auto l = primeirodia(c.t4);
    // A month form that reads as no date gives no dates, nor a month to remember.
    if (!l) {
      etapa = Parado;
      return e;
    }
    prefixomes = l->toString(QStringLiteral("MM/"));
    anoreferencia = ano(hoje);
    if (const auto m = inicio(hoje.year(), prefixomes.left(2).toInt())) e.t9 = m->addDays(DiasInspecao).toString(kMesAno);
    if (c.nivel3) {
      e.t12 = prefixomes + anoteste;
    } else {
      const bool vence = *l < limite;
      e.t12 = vence ? prefixomes + anoteste : l->addDays(DiasTeste).toString(kMesAno);
      e.marcanivel3 = vence;
    }
  } else if (c.t4.size() == 4) {
    // The month and year remembered from an earlier month form.
    if (prefixomes.isEmpty() && anoreferencia.isEmpty()) return e;
    if (const auto m = inicio(anodigitado(anoreferencia), prefixomes.left(2).toInt()))
      e.t9 = m->addDays(DiasInspecao).toString(kMesAno);
    const auto l = inicio(anodigitado(c.t4), hoje.month());
    if (c.nivel3) {
      e.t12 = prefixomes + anoteste;
    } else if (l) {
      const bool vence = *l < limite;
      e.t12 = vence ? prefixomes + anoteste : ano(l->addDays(DiasTeste));
      e.marcanivel3 = vence;
    }
  }
  // Ticked before the request is cleared: no second derivation follows.
  e.limpadepois = true;
  etapa = Parado;
  return e;
}

std::optional<QString> PrazosCilindro::testeprovisorio(const QString& t4, bool nivel3, const QString& t12, bool ordemcarregada,
                                                       std::optional<QDate> saida, QDate hoje, Regra regra) {
  const QDate base = saida.value_or(hoje);
  constexpr int dias = DiasTeste - 1;
  const bool lote = regra == Regra::Lote;
  if (t4.size() == 4) {
    if (nivel3 && t12.isEmpty()) return ano(base.addDays(dias));
    if (nivel3) return ano(hoje.addDays(dias));
    if (t12.isEmpty() && ordemcarregada) return ano((lote ? base : hoje).addDays(dias));
    return std::nullopt;
  }
  if (nivel3 && t12.isEmpty() && (ordemcarregada || !lote)) return base.toString(QStringLiteral("MM/")) + ano(base.addDays(dias));
  return std::nullopt;
}

QString expandemesano(const QString& texto) {
  if (texto.size() == 1) return texto;
  QString t = texto;
  return common::formatamesano(t);
}

}  // namespace secondline
