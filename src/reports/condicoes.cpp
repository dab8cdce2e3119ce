/*
 * Turns what is picked and typed in the condition boxes into a record selection formula and a
 * matching sentence in words. The box handlers each rewrite parts of one of four slots, the
 * formula parts and the word parts side by side, and a slot can switch between a comparison and a
 * null test. Nothing is checked for completeness while typing; the two joining methods ask
 * completa for each slot and pass over those that are not ready. A column has to be chosen first,
 * since the value handlers leave a slot without one untouched.
 */
#include "reports/condicoes.h"

#include <QRegularExpression>

#include "common/dates.h"
#include "common/text_routines.h"
#include "platform/report/formula_literal.h"

namespace reports {

namespace {

// Takes an optional minus, digits, and at most one point with digits after it: -12.5 passes, while
// 12. and 1,5 fail, so callers turn commas into points first.
bool numero(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
  return re.match(t).hasMatch();
}

std::optional<QDate> data(const QString& t) {
  const auto d = common::readDayMonthYear(t);
  if (!d || !d->date().isValid()) return std::nullopt;
  return d->date();
}

// The time comes as ready arguments, so "23,59,59" ends up as the last three arguments of
// DATEtime.
QString datetime(const QDate& d, const char* hora) {
  return QStringLiteral("DATEtime(%1,%2)").arg(report::dateArguments(d), QLatin1String(hora));
}

QString semmarca(QString operador) { return operador.remove(QStringLiteral("{}")); }

}  // namespace

// Operator, value and joiner stay as they were. The column is stored twice because testanulo
// overwrites campo, and desfaznulo needs referencia to put it back.
void CondicoesImpressao::escolhecampo(int k, const QString& tabela, const QString& coluna) {
  condicaoimpressao& c = condicoes[size_t(k)];
  c.campo = u'{' + tabela + u'.' + coluna + u'}';
  c.campotexto = coluna;
  c.referencia = c.campo;
  c.coluna = coluna;
  c.nulo = false;
}

// The box text holds the operator in its first two characters and its wording from the fourth on:
// ">= maior" gives " >= " and " maior ". A text too short for that gives a single blank, which
// completa counts as no operator.
void CondicoesImpressao::saioperador(int k, const QString& t) {
  condicaoimpressao& c = condicoes[size_t(k)];
  const int minimo = k == 0 ? 3 : 2;
  c.operador = t.size() > minimo ? u' ' + t.left(2) + u' ' : QStringLiteral(" ");
  c.operadortexto = u' ' + t.mid(3) + u' ';
}

// The whole test lives in campo, as IsNull({T.F}), so operator and value are emptied; otherwise
// formulacondicoes would append them after it.
void CondicoesImpressao::testanulo(int k, const QString& prefixo) {
  condicaoimpressao& c = condicoes[size_t(k)];
  c.campo = QStringLiteral("IsNull(") + c.referencia + u')';
  c.campotexto = prefixo + c.coluna + u')';
  c.operador.clear();
  c.valor.clear();
  c.operadortexto.clear();
  c.valortexto.clear();
  c.nulo = true;
}

// A value typed after a null test turns the condition back into a
// comparison on its column.
void CondicoesImpressao::desfaznulo(int k) {
  condicaoimpressao& c = condicoes[size_t(k)];
  if (!c.nulo) return;
  c.campo = c.referencia;
  c.campotexto = c.coluna;
  c.nulo = false;
}

QString CondicoesImpressao::mudouvalor(int k, TipoColuna tipo, const QString& texto, bool opcoesvisiveis) {
  QString t = texto;
  t = common::padronizatexto(t);
  condicaoimpressao& c = condicoes[size_t(k)];
  // Without a chosen column there is no condition to fill, so the box just gets its standardised
  // text back.
  if (c.referencia.isEmpty()) return t;
  if (!t.isEmpty()) desfaznulo(k);
  switch (tipo) {
    case TipoColuna::DataHora:
      if (const auto d = data(t)) {
        c.valor = u' ' + datetime(*d, "00,00,00");
        c.valortexto = d->toString(QStringLiteral("dd/MM/yyyy"));
      }
      break;
    case TipoColuna::Inteiro:
    case TipoColuna::Duplo: {
      const QString n = QString(t).replace(u',', u'.');
      // A half-typed number empties the value and so takes the condition out of the formula: "12,"
      // becomes "12.", which fails, and "12,5" brings it back as 12.5.
      c.valor = numero(n) ? n : QString();
      c.valortexto = c.valor.isEmpty() ? QString() : t;
      break;
    }
    default:
      c.valor = t.isEmpty() ? QString() : report::textLiteral(t);
      c.valortexto = t;
      break;
  }
  // Comes after the switch because testanulo has to clear whatever the switch stored for the empty
  // text.
  if (opcoesvisiveis && t.isEmpty()) testanulo(k, k < 3 ? QStringLiteral(" é nulo (") : QStringLiteral("é nulo ("));
  return t;
}

QString CondicoesImpressao::saiuvalor(int k, TipoColuna tipo, const QString& texto) {
  QString t = texto;
  condicaoimpressao& c = condicoes[size_t(k)];
  if (c.referencia.isEmpty() || t.trimmed().isEmpty()) {
    if (!c.referencia.isEmpty()) testanulo(k, k < 3 ? QStringLiteral(" é Nulo (") : QStringLiteral(" é nulo ("));
    return t;
  }
  switch (tipo) {
    case TipoColuna::DataHora: {
      common::formatadata(t);
      const auto d = data(t);
      // Clearing the text here leads to the check after the switch, which turns the condition into
      // a null test.
      if (t.isEmpty() || !d) {
        t.clear();
        break;
      }
      desfaznulo(k);
      c.valor = u' ' + datetime(*d, "00,00,00");
      c.valortexto = d->toString(QStringLiteral("dd/MM/yyyy"));
      break;
    }
    case TipoColuna::Inteiro:
    case TipoColuna::Duplo:
    case TipoColuna::Moeda:
      t.replace(u',', u'.');
      desfaznulo(k);
      c.valor = numero(t.trimmed()) ? t.trimmed() : QString();
      c.valortexto = c.valor;
      break;
    default:
      desfaznulo(k);
      c.valor = report::textLiteral(t);
      c.valortexto = u'\'' + t + u'\'';
      break;
  }
  if (t.isEmpty()) testanulo(k, k < 3 ? QStringLiteral(" é Nulo (") : QStringLiteral(" é nulo ("));
  return t;
}

QString CondicoesImpressao::saiufinal(int k, TipoColuna tipo, const QString& inicio, const QString& fim, bool opcoesvisiveis) {
  condicaoimpressao& c = condicoes[size_t(k)];
  QString f = fim;
  if (c.referencia.isEmpty()) return f;
  if (tipo == TipoColuna::DataHora) common::formatadata(f);
  f = f.toUpper();
  // An end that does not read as a date leaves the condition as it stands.
  if (!data(f)) return f;
  if (tipo == TipoColuna::DataHora) {
    const auto de = data(inicio);
    const auto ate = data(f);
    if (de) {
      desfaznulo(k);
      // The range covers its whole last day.
      c.valor = QStringLiteral(" in ") + datetime(*de, "00,00,00") + QStringLiteral(" to ") + datetime(*ate, "23,59,59");
      c.valortexto =
          de->toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") + ate->toString(QStringLiteral("dd/MM/yyyy"));
    }
  } else if (tipo == TipoColuna::Inteiro || tipo == TipoColuna::Duplo) {
    const QString n = QString(inicio).replace(u',', u'.').trimmed();
    c.valor = numero(n) ? n : QString();
    c.valortexto = inicio;
  } else {
    c.valor = inicio.isEmpty() ? QString() : report::textLiteral(inicio);
    c.valortexto = inicio;
  }
  if (opcoesvisiveis && inicio.isEmpty()) testanulo(k, k < 3 ? QStringLiteral(" é nulo (") : QStringLiteral("é nulo ("));
  return f;
}

void CondicoesImpressao::opcao(int k, bool sim) {
  condicaoimpressao& c = condicoes[size_t(k)];
  desfaznulo(k);
  c.valor = sim ? QStringLiteral("True") : QStringLiteral("False");
  c.valortexto = sim ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Slot 3 has no follower, so it takes no joiner. Pressing "E" stores " AND ", pressing it again
// empties it, and pressing "OU" instead replaces it with " OR ".
void CondicoesImpressao::liga(int k, bool e) {
  if (k < 0 || k > 2) return;
  condicaoimpressao& c = condicoes[size_t(k)];
  const QString l = e ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
  const QString w = e ? QStringLiteral(" E ") : QStringLiteral(" OU ");
  c.ligacao = c.ligacao == l ? QString() : l;
  c.ligacaotexto = c.ligacaotexto == w ? QString() : w;
}

void CondicoesImpressao::limpa() {
  for (condicaoimpressao& c : condicoes) c = condicaoimpressao{};
}

void CondicoesImpressao::arruma() {
  for (condicaoimpressao& c : condicoes) c.operador.remove(QStringLiteral("{}"));
}

// A null test needs no operator or value. A range brings its own "in", so it counts only while the
// operator is blank, whereas a plain value counts only with one.
bool CondicoesImpressao::completa(int k) const {
  const condicaoimpressao& c = condicoes[size_t(k)];
  if (c.campo.isEmpty()) return false;
  if (c.nulo) return true;
  if (c.valor.trimmed().isEmpty()) return false;
  const bool intervalo = c.valor.trimmed().startsWith(QLatin1String("in "));
  const bool comoperador = !semmarca(c.operador).trimmed().isEmpty();
  return intervalo ? !comoperador : comoperador;
}

// The joiner used is that of the last complete slot, not of the slot just before: with slots 0 and
// 2 complete and slot 0 joined by OR, the result is slot 0 OR slot 2, and slot 1's joiner is
// ignored.
QString CondicoesImpressao::formulacondicoes() const {
  QString f, ligacao;
  for (int k = 0; k < 4; ++k) {
    if (!completa(k)) continue;
    const condicaoimpressao& c = condicoes[size_t(k)];
    if (!f.isEmpty()) f += ligacao.isEmpty() ? QStringLiteral(" AND ") : ligacao;
    f += c.campo + semmarca(c.operador) + c.valor;
    ligacao = k < 3 ? c.ligacao : QString();
  }
  return f;
}

// Has to walk the slots just as formulacondicoes does, or the words would describe another
// selection than the one run.
QString CondicoesImpressao::descricaocondicoes() const {
  QString f, ligacao;
  for (int k = 0; k < 4; ++k) {
    if (!completa(k)) continue;
    const condicaoimpressao& c = condicoes[size_t(k)];
    if (!f.isEmpty()) f += ligacao.isEmpty() ? QStringLiteral(" E ") : ligacao;
    f += c.campotexto + c.operadortexto + c.valortexto;
    ligacao = k < 3 ? c.ligacaotexto : QString();
  }
  return f;
}

}  // namespace reports
