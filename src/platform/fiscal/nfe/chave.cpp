/*
 * Builds the 44-character access key in one pass: each field is checked and padded to its fixed
 * width, a numeric code is drawn, and the check digit over those 43 characters closes the key. The
 * first field that fails ends the work with its name in the message. The source of the numeric
 * code is shared by the whole process and can be replaced through setcodigonumerico.
 */
#include "platform/fiscal/nfe/chave.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace nfe {
namespace {

// Drawn from 0 to 99999999 and padded with zeros, so 42 becomes "00000042".
QString oitodigitos() { return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(100000000u), 8, 10, QChar(u'0')); }

CodigoNumerico& origem() {
  static CodigoNumerico o = oitodigitos;
  return o;
}

// A whole number of at most `digitos` digits, written with them all.
bool numero(const QString& texto, int digitos, qint64 minimo, qint64 maximo, QString& saida) {
  // Eighteen digits fit a qint64, so the conversion below cannot overflow.
  static const QRegularExpression so(QStringLiteral("^[0-9]{1,18}$"));
  if (!so.match(texto).hasMatch()) return false;
  const qint64 v = texto.toLongLong();
  if (v < minimo || v > maximo) return false;
  // The caller's maximum keeps the number within the width: a series of "7" with three digits
  // becomes "007".
  saida = QStringLiteral("%1").arg(v, digitos, 10, QChar(u'0'));
  return true;
}

}  // namespace

// For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the remainder by 11 is 5 and the digit is 6.
int digitochave(const QString& semdigito) {
  int soma = 0, peso = 2;
  for (qsizetype i = semdigito.size() - 1; i >= 0; --i) {
    soma += (semdigito[i].unicode() - 48) * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0.
  return resto < 2 ? 0 : 11 - resto;
}

// An empty function restores the random source.
void setcodigonumerico(CodigoNumerico o) { origem() = o ? std::move(o) : CodigoNumerico(oitodigitos); }

int CriaChaveNFe2G(const QString& uf, const QString& ano, const QString& mes, const QString& cnpj, const QString& modelo,
                   const QString& serie, const QString& numero_, const QString& tipoemissao, const QString&, QString& mensagem,
                   QString& codigonumerico, QString& digito, QString& chave) {
  // Cleared before any check, so that every refusal leaves the key empty; codigonumerico and
  // digito are written only on success.
  chave.clear();
  QString cuf, aa, mm, nserie, nnf, tp;
  static const QRegularExpression cnpjvalido(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
  const auto recusa = [&](const QString& campo) {
    mensagem = QStringLiteral("Dado inválido para a chave de acesso: ") + campo;
    return ChaveInvalida;
  };
  if (!numero(uf, 2, 11, 53, cuf)) return recusa(QStringLiteral("código da UF"));
  if (!numero(ano, 2, 0, 99, aa)) return recusa(QStringLiteral("ano"));
  if (!numero(mes, 2, 1, 12, mm)) return recusa(QStringLiteral("mês"));
  if (!cnpjvalido.match(cnpj).hasMatch()) return recusa(QStringLiteral("CNPJ"));
  if (modelo != QLatin1String("55") && modelo != QLatin1String("65")) return recusa(QStringLiteral("modelo"));
  if (!numero(serie, 3, 0, 999, nserie)) return recusa(QStringLiteral("série"));
  if (!numero(numero_, 9, 1, 999999999, nnf)) return recusa(QStringLiteral("número"));
  if (!numero(tipoemissao, 1, 1, 9, tp)) return recusa(QStringLiteral("tipo de emissão"));
  // The numeric code keeps the key from being guessed from the number.
  QString cnf;
  // The tries are bounded so that a source that keeps giving unusable codes ends in a refusal and
  // not in an endless loop.
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    cnf = origem()();
    // Compared as numbers because the widths differ: code "00000042" and number "000000042" are
    // both 42, and another code is drawn.
    if (cnf.size() == 8 && cnf.toLongLong() != nnf.toLongLong()) break;
    cnf.clear();
  }
  if (cnf.isEmpty()) return recusa(QStringLiteral("código numérico"));
  // The widths add up to 2+2+2+14+2+3+9+1+8 = 43, the order and length the check digit is computed
  // over.
  const QString semdigito = cuf + aa + mm + cnpj + modelo + nserie + nnf + tp + cnf;
  const int dv = digitochave(semdigito);
  codigonumerico = cnf;
  digito = QString::number(dv);
  chave = semdigito + digito;
  mensagem.clear();
  return ChaveGerada;
}

}  // namespace nfe
