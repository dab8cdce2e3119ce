// The numbers of the note form's boxes: read in the station's format,
// rounded as money, written plain or in the note's formats.
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cmath>

#include "company/numeros.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/widgets/number_box.h"

namespace fiscal {

double numerorequerido(const QString& texto) {
  // "10," is ten: the discount format writes it so.
  QString t = texto.trimmed();
  if (t.size() > 1 && t.endsWith(u',') && t[t.size() - 2].isDigit()) t.chop(1);
  const std::optional<double> n = company::numerolocal(t);
  if (!n) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
  return *n;
}

db::Money moedarequerida(const QString& texto) { return db::Money::fromDouble(numerorequerido(texto)); }

QString textosimples(double valor) {
  QString s = QString::number(valor, 'g', 15);
  if (s.contains(u'e')) return company::textolocal(valor);
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s.replace(u'.', u',');
}

QString textosimples(db::Money valor) {
  QString s = valor.toString();
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s.replace(u'.', u',');
}

QString textoguardado(const db::Value& v, const QString& senulo) {
  if (v.isNull()) return senulo;
  const QVariant& x = v.variant();
  const QMetaType tipo = x.metaType();
  if (tipo == QMetaType::fromType<db::Money>()) return textosimples(x.value<db::Money>());
  if (tipo == QMetaType::fromType<double>() || tipo == QMetaType::fromType<float>()) return textosimples(x.toDouble());
  if (tipo == QMetaType::fromType<QDate>()) return x.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (tipo == QMetaType::fromType<QDateTime>()) {
    const QDateTime d = x.toDateTime();
    return d.toString(d.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  return v.text();
}

namespace {

// The boxes of numbers other than amounts, each with the column its number
// is saved to: the line's quantity, rates and discounts and its order line
// (the working items), the negotiated discount and the deferral's and
// destination's rates (the note).
struct ColunaDaCaixa {
  int caixa;
  const char* catalogo;
  const char* tabela;
  const char* coluna;
};
constexpr ColunaDaCaixa numeros[] = {
    {6, "mestre", "MOVIMENTO VENDAS NOTAS", "QUANTIDADE"},
    {7, "mestre", "MOVIMENTO VENDAS NOTAS", "IMPOSTO"},
    {8, "mestre", "MOVIMENTO VENDAS NOTAS", "IMPOSTO"},
    {17, "mestre1", "NOTAS", "DESCONTO NEGOCIADO"},
    {31, "mestre", "MOVIMENTO VENDAS NOTAS", "DESCONTO"},
    {34, "mestre", "MOVIMENTO VENDAS NOTAS", "pericmsst"},
    {38, "mestre", "MOVIMENTO VENDAS NOTAS", "alicipi"},
    {62, "mestre", "MOVIMENTO VENDAS NOTAS", "linha pedido"},
    {64, "mestre", "MOVIMENTO VENDAS NOTAS", "impncm"},
    {67, "mestre", "MOVIMENTO VENDAS NOTAS", "desconto1"},
    {69, "mestre1", "NOTAS", "pDif"},
    {73, "mestre1", "NOTAS", "pICMSUFDest"},
    {75, "mestre", "MOVIMENTO VENDAS NOTAS", "pICMSUFDest"},
};

const ColunaDaCaixa* colunadacaixa(int i) {
  const auto c = std::find_if(std::begin(numeros), std::end(numeros), [i](const ColunaDaCaixa& n) { return n.caixa == i; });
  return c == std::end(numeros) ? nullptr : c;
}

}  // namespace

bool caixadequantia(int i) { return i >= 0 && !colunadacaixa(i); }

void declaracaixa(QLineEdit& caixa, int i) {
  if (const ColunaDaCaixa* c = colunadacaixa(i))
    ui::setNumberBox(caixa, QString::fromLatin1(c->catalogo), QString::fromLatin1(c->tabela), QString::fromUtf8(c->coluna));
  else
    ui::setNumberBox(caixa, ui::NumberBox::Amount);
}

QString zerodacaixa(int i) { return caixadequantia(i) ? textoparcela(db::Money()) : QStringLiteral("0"); }

QString textodacaixa(const db::Value& v, int caixa) {
  if (v.isNull()) return zerodacaixa(caixa);
  if (v.variant().metaType() == QMetaType::fromType<db::Money>()) return textoparcela(v.toMoney());
  return textoguardado(v);
}

namespace {

// A format as its symbols read: the text around them, the decimals it
// shows (obrigatorias of them always), the whole digits it always shows,
// and whether it groups thousands.
struct Formato {
  QString prefixo, sufixo;
  bool decimal = false;
  int casas = 0;
  int obrigatorias = 0;
  int minimointeiro = 0;
  bool agrupa = false;
};

Formato leformato(const QString& formato) {
  const QString simbolos = QStringLiteral("#0,.");
  Formato f;
  qsizetype inicio = 0;
  while (inicio < formato.size() && !simbolos.contains(formato[inicio])) ++inicio;
  qsizetype fim = inicio;
  while (fim < formato.size() && simbolos.contains(formato[fim])) ++fim;
  f.prefixo = formato.left(inicio);
  f.sufixo = formato.mid(fim);
  const QString corpo = formato.mid(inicio, fim - inicio);
  const qsizetype ponto = corpo.indexOf(u'.');
  const QString inteiro = ponto < 0 ? corpo : corpo.left(ponto);
  const QString decimal = ponto < 0 ? QString() : corpo.mid(ponto + 1);
  f.decimal = ponto >= 0;
  f.casas = int(decimal.size());
  f.obrigatorias = int(decimal.count(u'0'));
  f.minimointeiro = int(inteiro.count(u'0'));
  f.agrupa = inteiro.contains(u',');
  return f;
}

// The digits of the value in units of the format's last decimal, shown.
QString escreve(QString digitos, bool negativo, const Formato& f) {
  const bool zero = digitos.count(u'0') == digitos.size();
  while (digitos.size() <= f.casas) digitos.prepend(u'0');
  QString parteinteira = digitos.left(digitos.size() - f.casas);
  QString partedecimal = digitos.right(f.casas);
  while (partedecimal.size() > f.obrigatorias && partedecimal.endsWith(u'0')) partedecimal.chop(1);
  while (parteinteira.size() > 1 && parteinteira.startsWith(u'0')) parteinteira.remove(0, 1);
  if (parteinteira == QLatin1String("0") && f.minimointeiro == 0) parteinteira.clear();
  while (parteinteira.size() < f.minimointeiro) parteinteira.prepend(u'0');
  if (f.agrupa) {
    QString agrupada;
    for (qsizetype i = 0; i < parteinteira.size(); ++i) {
      if (i > 0 && (parteinteira.size() - i) % 3 == 0) agrupada += u'.';
      agrupada += parteinteira[i];
    }
    parteinteira = agrupada;
  }
  QString r = parteinteira;
  if (f.decimal) r += u',' + partedecimal;
  return (negativo && !zero ? QStringLiteral("-") : QString()) + f.prefixo + r + f.sufixo;
}

}  // namespace

QString formatanota(double valor, const QString& formato) {
  const Formato f = leformato(formato);
  // Half away from zero, with a nudge for the binary remainder (2.675).
  const double escala = std::pow(10.0, f.casas);
  const double inteiros = std::floor(std::fabs(valor) * escala + 0.5 + 1e-7);
  return escreve(QString::number(inteiros, 'f', 0), valor < 0, f);
}

QString formatanota(db::Money valor, const QString& formato) {
  const Formato f = leformato(formato);
  const qint64 raw = valor.roundedAway(f.casas).raw();
  const QString digitos = QString::number(raw < 0 ? 0 - quint64(raw) : quint64(raw));
  // Ten-thousandths: fewer decimals drop the zeros of the rounding, more add some.
  const QString unidades =
      f.casas <= 4 ? digitos.left(std::max<qsizetype>(1, digitos.size() - (4 - f.casas))) : digitos + QString(f.casas - 4, u'0');
  return escreve(unidades, raw < 0, f);
}

int casasdoformato(const QString& formato) { return leformato(formato).casas; }

QString formatatexto(const QString& texto, const QString& formato) {
  QString t = texto.trimmed();
  if (t.size() > 1 && t.endsWith(u',') && t[t.size() - 2].isDigit()) t.chop(1);
  const std::optional<double> n = company::numerolocal(t);
  return n ? formatanota(*n, formato) : texto;
}

}  // namespace fiscal
