/*
 * Lays the header, detail and messages records of a remittance by fixed positions. A Conta is read
 * from the bank and wallet rows, padded to its widths, and poeconta then writes it into both the
 * detail and the messages record. The header and the messages leave as finished bytes in upper
 * case, while a detail is returned as an open record, filled up to position 218, so that the
 * caller can lay the rest.
 */
#include "finance/cnab/bradesco_records.h"

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/text_routines.h"
#include "finance/cnab/cnab.h"
#include "platform/db/record_set.h"

namespace finance::bradesco {

Conta conta(const db::RecordSet& banco, const db::RecordSet& carteira) {
  Conta c;
  if (carteira["CARTEIRAS"].isNull()) {
    c.carteira = QStringLiteral("   ");
  } else {
    // Going through a number drops surplus zeros before the padding: "9" and "0009" both give
    // "009". A text that is no number is only padded when shorter than three.
    QString s = carteira["CARTEIRAS"].text().trimmed();
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (ok) s = QString::number(v);
    c.carteira = s.size() < 3 ? s.rightJustified(3, u'0') : s;
  }
  const QString agencia = banco["agencia"].isNull() ? QStringLiteral("     ") : banco["agencia"].text();
  bool numerica = false;
  agencia.toLongLong(&numerica);
  // Padding never cuts: "123" becomes "00123", six digits stay six. The blanks of an empty agency
  // are no number, so they stay blanks instead of turning into zeros.
  c.agencia = numerica ? agencia.rightJustified(5, u'0') : agencia;
  const QString numero = banco["NUMERO DA CONTA"].isNull() ? QStringLiteral("       ") : banco["NUMERO DA CONTA"].text();
  // Up to six characters are filled with zeros to seven ("12345" gives "0012345"); seven or more,
  // and the seven blanks of a missing number, pass unchanged.
  c.conta = numero.size() <= 6 ? numero.rightJustified(7, u'0') : numero;
  c.digito = banco["digitoconta"].isNull() ? QStringLiteral(" ") : banco["digitoconta"].text().left(1);
  return c;
}

// The offsets add up to 3 + 5 + 7 + 1 positions: from 22 the block ends at 37, and from 367 at
// 382.
void poeconta(RegistroRemessa& r, int de, const Conta& c) {
  r.numero(de, de + 2, c.carteira, QStringLiteral("Carteira"))
      .numero(de + 3, de + 7, c.agencia, QStringLiteral("Agência"))
      .numero(de + 8, de + 14, c.conta, QStringLiteral("Número da conta"))
      .texto(de + 15, de + 15, c.digito, QStringLiteral("Dígito da conta"));
}

QByteArray cabecalho(const db::RecordSet& banco, const QDate& hoje, int envio) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01REMESSA01COBRANCA"), {})
      .numero(27, 46, banco["convenio"].text(), QStringLiteral("Convênio"))
      .texto(47, 76, common::formatacampoalfa(common::empresa().nomeempresa.trimmed(), 0).left(30), {})
      .texto(77, 79, banco["CODIGO BANCO"].text(), QStringLiteral("Código do banco"))
      .texto(80, 94, common::formatacampoalfa(banco["ABREVIATURA"].text(), 0), QStringLiteral("Abreviatura do banco"))
      .numero(95, 100, ddmmaa(hoje), {})
      .brancos(101, 108)
      .texto(109, 110, QStringLiteral("MX"), {})
      .numero(111, 117, envio, QStringLiteral("Número da remessa"))
      .brancos(118, 394)
      .numero(395, 400, 1, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

RegistroRemessa detalhe(const Conta& c, const TituloRemessa& t, const QString& diasprotesto, double juros) {
  // Without a title number the field stays twelve zeros, eleven for the number and one for its
  // digit.
  QString nosso = QString(12, u'0');
  if (t.titulo) {
    const QString t11 = t.titulo->isEmpty() ? QString() : t.titulo->rightJustified(11, u'0');
    if (t11.size() > 11) throw ValorRecusado(QStringLiteral("Nosso número não cabe em 11 posições: ") + *t.titulo);
    // The check digit is worked out over the last two wallet digits and the eleven of the title:
    // wallet "009" and title "123" give "0900000000123".
    QString codigo = c.carteira.right(2) + t11;
    nosso = cnab::modulo11bra(codigo);
  }
  RegistroRemessa r;
  r.texto(1, 1, QStringLiteral("1"), {}).brancos(2, 20).texto(21, 21, QStringLiteral("0"), {});
  poeconta(r, 22, c);
  r.adireita(38, 62, t.codigo, QStringLiteral("Código da conta"))
      .numero(63, 70, 0, {})
      .numero(71, 81, nosso.left(11), QStringLiteral("Nosso número"))
      .texto(82, 82, nosso.mid(11), QStringLiteral("Dígito do nosso número"))
      .numero(83, 92, 0, {})
      .texto(93, 93, QStringLiteral("2"), {})
      .brancos(94, 105)
      .texto(106, 106, QStringLiteral("2"), {})
      .brancos(107, 108)
      .texto(109, 110, QStringLiteral("01"), {})
      .adireita(111, 120, t.codigo.left(10), {})
      .numero(121, 126, ddmmaa(t.vencimento->date()), {})
      .numero(127, 139, centavos(*t.valor), QStringLiteral("Valor"))
      .numero(140, 147, 0, {})
      .texto(148, 150, QStringLiteral("01N"), {})
      .numero(151, 156, ddmmaa(t.emissao->date()), {})
      .numero(157, 158, diasprotesto.isEmpty() ? QStringLiteral("00") : QStringLiteral("06"), {})
      .numero(159, 160, diasprotesto.isEmpty() ? QStringLiteral("00") : diasprotesto, QStringLiteral("Dias de protesto"))
      .numero(161, 173, centavos(*t.valor * juros / 100.0), QStringLiteral("Juros por dia"))
      .numero(174, 218, 0, {});
  return r;
}

QByteArray mensagens(const QStringList& linhas, const Conta& c, int numero) {
  RegistroRemessa r;
  r.texto(1, 1, QStringLiteral("2"), {});
  // Line i starts at 2 + 80 * i, so the four fill 2-81, 82-161, 162-241 and 242-321. value(i)
  // gives an empty text when the list is shorter than four.
  for (int i = 0; i < 4; ++i) r.texto(2 + 80 * i, 81 + 80 * i, linhas.value(i), QStringLiteral("Mensagem %1").arg(i + 1));
  r.brancos(322, 366);
  poeconta(r, 367, c);
  r.brancos(383, 394).numero(395, 400, numero, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

}  // namespace finance::bradesco
