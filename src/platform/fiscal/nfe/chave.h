#pragma once
// The access key of an NF-e or NFC-e: 44 characters made of the state's
// code, the emission's year and month, the issuer's CNPJ, the model, the
// series, the number, the emission type, an eight-digit numeric code and
// a check digit (modulo 11 with weights 2 to 9 from the right, each
// character worth its code less 48, so that the letters of an
// alphanumeric CNPJ count as the authority's rule counts them).

#include <QString>
#include <functional>

namespace nfe {

// Results of the key maker.
inline constexpr int ChaveGerada = 5601;
inline constexpr int ChaveInvalida = 5602;

// The check digit of the 43 characters before it.
int digitochave(const QString& semdigito);

// Where the numeric code comes from: eight random digits by default;
// tests give their own.
using CodigoNumerico = std::function<QString()>;
void setcodigonumerico(CodigoNumerico origem);

// Makes the key: state code (1 or 2 digits), year and month (two digits
// each), the CNPJ (14 characters, digits or capital letters), the model
// (55 or 65), the series (0 to 999), the number (1 to 999999999), the
// emission type (one digit) and a word the key does not use. The numeric
// code is never the note's number. ChaveGerada with the code, the check
// digit and the key in their arguments; ChaveInvalida with the reason in
// `mensagem` and the key left empty.
int CriaChaveNFe2G(const QString& uf, const QString& ano, const QString& mes, const QString& cnpj, const QString& modelo,
                   const QString& serie, const QString& numero, const QString& tipoemissao, const QString& palavra,
                   QString& mensagem, QString& codigonumerico, QString& digito, QString& chave);

}  // namespace nfe
