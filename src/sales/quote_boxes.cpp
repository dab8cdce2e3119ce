/*
 * Reads box text as numbers and writes numbers back as box text. Reading funnels through
 * valortexto, and the optional overloads settle the empty case before handing over to the plain
 * ones.
 */
#include "sales/quote_boxes.h"

#include <QLineEdit>
#include <QLocale>

#include "registers/amount_boxes.h"

namespace sales {

double valortexto(const QString& texto) { return registers::numerocaixa(texto.trimmed()).value_or(0); }

double valorcaixa(const QLineEdit* caixa) { return valortexto(caixa->text()); }

db::Money dinheirocaixa(const QLineEdit* caixa) { return db::Money::fromDouble(valorcaixa(caixa)); }

QString textonumero(double valor) { return registers::textonumero(QVariant(valor)); }

QString textonumero(const std::optional<double>& valor) { return valor ? textonumero(*valor) : QStringLiteral("0"); }

QString textonumero(db::Money valor) { return registers::textonumero(QVariant::fromValue(valor)); }

QString textonumero(const std::optional<db::Money>& valor) { return valor ? textonumero(*valor) : QStringLiteral("0"); }

// Comparing the amount with its own two-decimal rounding shows whether anything lies beyond the
// cents: 2.50 is unchanged and takes format(), while 2.3456 rounds to 2.35, differs, and is
// written "2,3456".
QString textomoeda(db::Money valor) { return valor.rounded(2) == valor ? valor.format() : formata(valor.toDouble(), 4); }

QString textomoeda(const std::optional<db::Money>& valor) { return textomoeda(valor.value_or(db::Money())); }

QString formata(double valor, int casas) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', casas); }

}  // namespace sales
