#pragma once
// The records both Bradesco-layout writers lay alike: the header, the first
// 218 positions of a detail and the messages record, over the account and
// wallet of the bank.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "finance/remittance_kit.h"

namespace db {
class RecordSet;
}

namespace finance::bradesco {

// The bank's account and wallet as every detail and the messages record carry them.
struct Conta {
  QString carteira;  // codigocarteira: the wallet's number, three digits
  QString agencia;   // numeroagencia: five digits
  QString conta;     // numeroconta: seven digits
  QString digito;    // digconta: one character
};

// From the chosen bank row and wallet row; values that are no numbers are
// kept as they are, for the records to refuse.
Conta conta(const db::RecordSet& banco, const db::RecordSet& carteira);

// Wallet, agency, account and digit from position `de` on (16 positions).
void poeconta(RegistroRemessa& r, int de, const Conta& c);

// The header, upper case, with the sending number.
QByteArray cabecalho(const db::RecordSet& banco, const QDate& hoje, int envio);

// Positions 1 to 218 of a detail: `diasprotesto` empty when no protest is
// asked. The receivable has its dates and amount.
RegistroRemessa detalhe(const Conta& c, const TituloRemessa& t, const QString& diasprotesto, double juros);

// The messages record of the four lines, each of 80 characters, upper case.
QByteArray mensagens(const QStringList& linhas, const Conta& c, int numero);

}  // namespace finance::bradesco
