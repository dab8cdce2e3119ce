#pragma once
// Typed values the remittance writers take, for the tests and the
// benchmark: an account of a bank with its wallet 09, and a company payer
// whose name and address carry accents.

#include "finance/remittance_record.h"

namespace financetest {

inline finance::ContaRemessa contaremessa(const char* banco) {
  finance::ContaRemessa c;
  c.codigobanco = QString::fromLatin1(banco);
  c.abreviatura = QStringLiteral("BRADESCO");
  c.codigoempresa = QStringLiteral("4321");
  c.convenio = QStringLiteral("98765");
  c.agencia = QStringLiteral("1234");
  c.numeroconta = QStringLiteral("123456");
  c.digitoconta = QStringLiteral("7");
  c.temcarteira = true;
  c.carteira = QStringLiteral("09");
  c.legendaconta = QStringLiteral("123456-7");
  return c;
}

inline finance::SacadoRemessa sacadoremessa() {
  finance::SacadoRemessa s;
  s.tipo = 0;
  s.cgc = QStringLiteral("11.222.333/0001-81");
  s.nome = QStringLiteral("Extintores Conceição");
  s.endereco = QStringLiteral("Rua das Acácias 100");
  s.cep = QStringLiteral("11000-000");
  s.bairro = QStringLiteral("Centro");
  s.cidade = QStringLiteral("Santos");
  s.estado = QStringLiteral("SP");
  return s;
}

}  // namespace financetest
