/*
 * Builds the header and detail lines of the Itaú layout as fixed-width records of 400 positions.
 * Each function lays its fields from left to right on a RegistroRemessa, every field starting
 * where the last one ended, and textoremessa turns the finished line into the bytes returned. The
 * account block is shared by both records, at different positions. Nothing is kept between calls,
 * so the caller supplies the record number and keeps the count.
 */
#include "finance/cnab/itau_records.h"

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/text_routines.h"

namespace finance::itau {
namespace {

// Fills twelve positions from `de`: four of branch, seven of account, one of digit. The header
// passes 27 and fills 27 to 38, a detail passes 18 and fills 18 to 29, so the field laid next must
// start at 39 or 30.
void poeconta(RegistroRemessa& r, int de, const Conta& c) {
  r.numero(de, de + 3, c.agencia, QStringLiteral("Agência"))
      .numero(de + 4, de + 10, c.conta, QStringLiteral("Número da conta"))
      .texto(de + 11, de + 11, c.digito, QStringLiteral("Dígito da conta"));
}

// The text is formatted first and cut afterwards, so a long name is shortened to its field. A null
// column gives an empty text.
QString alfa(const std::optional<QString>& texto, int largura) {
  return texto ? common::formatacampoalfa(*texto, 0).left(largura) : QString();
}

}  // namespace

// The record number is fixed at 1, so the caller's details must start at 2. Upper-casing is done
// on the whole line at the end, which covers the mixed-case literals too.
QByteArray cabecalho(const Conta& c, const QDate& hoje) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01Remessa01Cobranca"), {});
  poeconta(r, 27, c);
  r.brancos(39, 46)
      .texto(47, 76, common::formatacampoalfa(common::empresa().nomeempresa, 0).left(30), {})
      .texto(77, 94, QStringLiteral("341Banco Itau SA"), {})
      .numero(95, 100, ddmmaa(hoje), {})
      .brancos(101, 394)
      .numero(395, 400, 1, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

// The due date, issue date and amount of `t` must hold values, as they are dereferenced here
// without a test.
QByteArray detalhe(const Conta& c, const TituloRemessa& t, const SacadoRemessa& s, const Detalhe& d, int numero) {
  const QDate vencimento = t.vencimento->date();
  // An empty text converts to 0, so without protest the date at 386 to 391 is the due date itself.
  // With "5" and a due date of 10 March it is 15 March.
  const int dias = d.diasprotesto.toInt();
  RegistroRemessa r;
  r.texto(1, 1, QStringLiteral("1"), {})
      .numero(2, 3, d.inscricao, {})
      .texto(4, 17, d.documento, QStringLiteral("CPF ou CNPJ do sacado"));
  poeconta(r, 18, c);
  // The interest at 161 to 173 is an amount per day, worked out from the percentage: 1000.00 at
  // 0.2 gives 2.00. The due date is laid twice, at 121 and again at 174.
  r.brancos(30, 33)
      .numero(34, 37, 0, {})
      .texto(38, 62, t.codigo, QStringLiteral("Código da conta"))
      .numero(63, 70, d.nosso, QStringLiteral("Nosso número"))
      .numero(71, 83, 0, {})
      .numero(84, 86, d.carteira, QStringLiteral("Carteira"))
      .brancos(87, 107)
      .texto(108, 110, QStringLiteral("I01"), {})
      .texto(111, 120, t.codigo.left(10), {})
      .numero(121, 126, ddmmaa(vencimento), {})
      .numero(127, 139, centavos(*t.valor), QStringLiteral("Valor"))
      .texto(140, 150, QStringLiteral("3410000001N"), {})
      .numero(151, 156, ddmmaa(t.emissao->date()), {})
      .numero(157, 158, d.instrucao1, QStringLiteral("Instrução 1"))
      .numero(159, 160, d.instrucao2, QStringLiteral("Instrução 2"))
      .numero(161, 173, centavos(*t.valor * d.juros / 100.0), QStringLiteral("Juros por dia"))
      .numero(174, 179, ddmmaa(vencimento), {})
      .numero(180, 218, 0, {})
      .numero(219, 220, d.inscricao2, {})
      .texto(221, 234, d.documento, {})
      .texto(235, 274, alfa(s.nome, 40), {})
      .texto(275, 314, alfa(s.endereco, 40), {})
      .texto(315, 326, alfa(s.bairro, 12), {})
      .texto(327, 334, s.cep ? common::formatacamponumero(*s.cep, 8) : QString(), {})
      .texto(335, 349, alfa(s.cidade, 15), {})
      .texto(350, 351, alfa(s.estado, 2), {})
      .brancos(352, 385)
      .numero(386, 391, ddmmaa(vencimento.addDays(dias)), {})
      .texto(392, 394, d.diasprotesto.isEmpty() ? QStringLiteral("00") : d.diasprotesto, QStringLiteral("Dias de protesto"))
      .numero(395, 400, numero, {});
  // Unlike the header, the line is not upper-cased as a whole.
  return textoremessa(r.linha());
}

// "09-PROTESTAR" gives "09". A text of one character comes back as it is, without padding.
QString instrucao(const QString& texto) { return texto.isEmpty() ? QStringLiteral("00") : texto.left(2); }

}  // namespace finance::itau
