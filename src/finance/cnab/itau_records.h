#pragma once
// The records both Itaú-layout writers lay alike: the header and a detail.

#include <QByteArray>
#include <QDate>
#include <QString>

#include "finance/remittance_kit.h"

namespace finance::itau {

// The chosen account as the header and every detail carry it.
struct Conta {
  QString agencia;  // four digits
  QString conta;    // seven digits
  QString digito;   // one character
};

// The header, upper case.
QByteArray cabecalho(const Conta& c, const QDate& hoje);

// What a detail takes beside the receivable and its client.
struct Detalhe {
  QString inscricao;      // positions 2-3: "01" a person, "02" a company
  QString inscricao2;     // positions 219-220
  QString documento;      // the client's CPF or CNPJ, digits; empty when it has none
  QString nosso;          // the our-number, eight digits
  QString carteira;       // the wallet, three digits
  QString instrucao1;     // two digits
  QString instrucao2;     // two digits
  QString diasprotesto;   // empty when no protest is asked
  double juros = 0;       // the daily interest in percent
};

// A whole detail record, numbered; the receivable has its dates and amount.
QByteArray detalhe(const Conta& c, const TituloRemessa& t, const SacadoRemessa& s, const Detalhe& d, int numero);

// An instruction box's code: its first two characters, "00" when empty.
QString instrucao(const QString& texto);

}  // namespace finance::itau
