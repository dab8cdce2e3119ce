// The PAULISTANA RPS record: the 52 fields of the ABRASF-type layout made
// from the note, the provider, the client and the last service line, one
// line of 3053 characters. A column without value gives zero or blanks.

#include <QCoreApplication>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/rps/lote_rps.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"

namespace fiscal {
namespace {

using rps::Campo;

// The text of one width box: the length found, the right one, then the field in the words of
// partedocampo. A dest_cMun of 4 characters gives "Corrija o Tamanho 4 O Correto é : 7" followed
// by " do campo - dest_cMun".
QString formato(const Campo& c, int comprimento) {
  return QStringLiteral("Corrija o Tamanho ") + QString::number(comprimento) + QStringLiteral(" O Correto é : ") +
         QString::number(c.largura) + u' ' + rps::partedocampo(c);
}

// The replaced NFS-e, when this note names one that is on file for the
// company in hand (the city numbers each provider's NFS-e apart): its
// number right-aligned in 15, the note's series right-aligned in 5, then "1".
QString substituida(const db::Connection& bnc, const RegistroNfe& n) {
  const db::Value& numero = n[QStringLiteral("nfesubstituida")];
  if (numero.isNull()) return QString(21, u' ');
  const db::SqlCondition daempresa = filtroempresa(common::empresa());
  // Only the existence of a row matters, so the query selects a constant. The parameters must
  // follow the order of the marks: number, status, then those of the company filter appended to
  // the text.
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT 1 FROM NOTAS1 WHERE numeronfse = ? AND status = ?") + daempresa.sql +
                                         QStringLiteral(" LIMIT 1"),
                                     db::Params{numero.variant(), true} + daempresa.params);
  if (rs.count() == 0) return QString(21, u' ');
  const QString serie = n[QStringLiteral("serienfse")].text();
  const qsizetype brancosnumero = 15 - rps::apara(numero.text()).size();
  const qsizetype brancosserie = 5 - rps::apara(serie).size();
  // A number above 15 characters or a series above 5 leaves a negative count of blanks, which
  // cannot be aligned. The error passes through geranfespaulistana, which catches nothing, to its
  // caller.
  if (brancosnumero < 0 || brancosserie < 0)
    throw platform::NumberedError(5, QStringLiteral("Chamada de procedimento ou argumento inválido"));
  // Number 123 with series A gives 12 blanks, 123, 4 blanks, A and 1: 21 characters, the same as
  // the blank form returned above.
  return QString(brancosnumero, u' ') + numero.text() + QString(brancosserie, u' ') + serie + u'1';
}

}  // namespace

// Unlike the DSF builder it has no catch, so an error thrown on the way reaches the caller and the
// notices gathered in l are lost with it. The expected stops, such as a note not found, return the
// lot with their notice instead.
LoteRps geranfespaulistana(const db::Connection& bnc, const EntradaRps& entrada) {
  EntradaRps servico = entrada;
  servico.tiponota = 4;
  rps::Lote l(bnc, servico);
  l.leempresa();
  if (!l.lenota()) return l.lote;
  l.contapassagem();
  if (!l.municipio(QStringLiteral("Codigo de municipio Não digitado ação cancelada!!"))) return l.lote;
  const RegistroNfe& n = l.nota;
  // The client is the one stored on the note, so lenota must have run. The entry's client still
  // decides the folder in grava.
  if (!l.lecliente(n[QStringLiteral("CODIGO DO CLIENTE")].text())) return l.lote;
  const RegistroNfe& c = l.cliente;
  const common::IssuingCompany& e = common::empresa();
  // Rounds an amount of the note to the given number of places, four unless the call says
  // otherwise. The places chosen in each call decide whether cents are settled before or after the
  // sums below.
  const auto valor = [&n](const char* coluna, int casas = 4) { return n[QString::fromUtf8(coluna)].toMoney().rounded(casas); };
  const auto texto = [](const RegistroNfe& r, const char* coluna) { return r[QString::fromUtf8(coluna)].text(); };
  const bool retido = n[QStringLiteral("issretido")].toBool();

  rps::Registro r(rps::CamposAbrasf);
  // 1. The note.
  r.define("ide_nNF", rps::zeros(texto(n, "NUMERO DA NOTA"), 15));
  {
    bool numero = false;
    // A numeric series is rewritten from its value, so 001 becomes 00001. A column without value
    // gives 00000, and any other text goes in as it is and has to bring its own five characters.
    const qlonglong serie = rps::apara(texto(n, "SERIE")).toLongLong(&numero);
    r.define("ide_serie", numero                                ? rps::zeros(QString::number(serie), 5)
                          : n[QStringLiteral("SERIE")].isNull() ? QStringLiteral("00000")
                                                                : texto(n, "SERIE"));
  }
  r.define("ide_Tipo", texto(n, "Operacao"));
  const db::Value& emissao = n[QStringLiteral("DATA EMISSAO")];
  // A note without date leaves the field empty, 19 characters short, and confere then refuses the
  // record.
  r.define("ide_dEmi", emissao.isNull() ? QString() : rps::dataemissao(emissao.toDateTime()));
  r.define("ide_dNatu", texto(n, "Tributacao").left(1));
  const QString regime = rps::apara(e.regimeprefeitura);
  // Text that is empty, zero or not a number converts to 0 and gives one blank, which keeps the
  // field's width of 1.
  r.define("ide_regime", regime.toDouble() != 0 ? regime : QStringLiteral(" "));
  r.define("OptanteSimplesNacional", rps::apara(e.crtempresa));
  r.define("IncentivadorCultural", e.incentivocultural);
  r.define("Status", n[QStringLiteral("CANCELADA")].toBool() ? QStringLiteral("2") : QStringLiteral("1"));

  // 2. The provider.
  r.define("emi_CNPJ", common::formatacamponumero(e.cnpjempresa, 0));
  r.define("emi_cMun", e.codmunicipioemitente);
  r.define("emi_IM", rps::ajusta(common::formatacamponumero(e.imunicemitente, 0), 15));
  r.define("emi_CNAE", QStringLiteral("0000000"));

  // 3. The replaced NFS-e.
  r.define("rpssubs", substituida(bnc, n));

  // 4. Values: the calculation base unrounded, the payable value term by
  // term, a half always to even.
  for (const auto& [campo, coluna] :
       {std::pair{"valorservicos", "VALOR TOTAL DOS SERVICOS"}, std::pair{"valordeducoes", "valordeducoes"},
        std::pair{"valorpis", "PIS"}, std::pair{"valorcofins", "COFINS"}, std::pair{"valorinss", "valorinss"},
        std::pair{"valorir", "IRRF"}, std::pair{"valorcsll", "CSLL"}, std::pair{"outrasretencoes", "outrasretencoes"},
        std::pair{"descontoincondicionado", "descontoincondicionado"}, std::pair{"descontocondicionado", "descontocondicionado"}})
    r.define(campo, rps::dinheiro(valor(coluna)));
  r.define("issretido", retido ? QStringLiteral("1") : QStringLiteral("2"));
  r.define("valoriss", rps::dinheiro(valor("VALOR DO ISS", 2)));
  r.define("valorissretido", retido ? rps::dinheiro(valor("VALOR DO ISS", 2)) : QString(15, u'0'));
  // The terms keep four places and dinheiro rounds the result once. 100.00 less 10.004 and 0.004
  // is 89.992 and gives 89.99; rounding each term first would give 90.00.
  r.define("basecalculo", rps::dinheiro(valor("VALOR TOTAL DOS SERVICOS") - valor("valordeducoes") -
                                        valor("descontoincondicionado") - valor("descontocondicionado")));
  db::Money liquido = valor("VALOR TOTAL DOS SERVICOS", 2);
  // Here each tax is rounded to cents before it is taken off. 100.00 less PIS 0.654 and COFINS
  // 3.004 gives 100.00 - 0.65 - 3.00 = 96.35, while one rounding at the end would give 96.34.
  for (const char* coluna : {"PIS", "COFINS", "valorinss", "IRRF", "CSLL"}) liquido -= valor(coluna, 2);
  liquido -= valor("outrasretencoes");
  // The ISS lowers the payable value only when the client withholds it.
  if (retido) liquido -= valor("valorissretido", 2);
  liquido -= valor("descontoincondicionado", 2);
  liquido -= valor("descontocondicionado", 0);
  r.define("valorliquidonfse", rps::dinheiro(liquido));

  // 5. The taker: the document by the client's kind, the registration,
  // the name and street cut or filled by their cleaned length.
  rps::documentodotomador(r, c);
  const db::Value& inscricao = c[QStringLiteral("Insc Municipal")];
  // Zeros fill the right side, so 12345 becomes 123450000000000; here a column without value gives
  // zeros too, not the blanks of the DSF header.
  r.define("dest_cIMun", inscricao.isNull() ? QString(15, u'0')
                                            : common::formatacamponumero(inscricao.text(), 0).left(15).leftJustified(15, u'0'));
  r.define("dest_xNome", rps::ajusta(common::formatacampoalfa(texto(c, "CLIENTE"), 0), 115));
  r.define("dest_xLgr", rps::ajusta(common::formatacampoalfa(texto(c, "ENDEREÇO"), 0), 125));
  for (const auto& [campo, coluna, largura] : {std::tuple{"dest_nro", "numero", 10}, std::tuple{"dest_xCpl", "complemento", 60},
                                               std::tuple{"dest_xBairro", "bairro", 60}}) {
    const db::Value& v = c[QString::fromUtf8(coluna)];
    r.define(campo, v.isNull() ? QString(largura, u' ') : rps::ajusta(common::formatacampoalfa(v.text(), 0), largura));
  }
  // The city code, the state and the postal code's digits are neither filled nor cut, so they have
  // to come with 7, 2 and 8 characters or the total no longer fits.
  r.define("dest_cMun", texto(c, "codigo municipio"));
  r.define("dest_UF", texto(c, "ESTADO"));
  const db::Value& cep = c[QStringLiteral("CEP")];
  r.define("dest_CEP", cep.isNull() ? QString(8, u' ') : common::formatacamponumero(cep.text(), 0));

  // 6. The client's telephone.
  const std::optional<QString> telefone = rps::telefonedotomador(l);
  if (!telefone) return l.lote;
  r.define("dest_fone", *telefone);

  // 7. Contacts, intermediary, work.
  const db::Value& email = c[QStringLiteral("ENDEREÇO E MAIL")];
  r.define("dest_email", email.isNull() ? QString(80, u' ') : rps::ajusta(email.text(), 80));
  // No intermediary is sent, but its four fields still need their full width in blanks, because
  // the record has no separators and later fields would shift.
  r.define("interRazaoSocial", QString(115, u' '));
  r.define("intercpf", QString(11, u' '));
  r.define("intercnpj", QString(14, u' '));
  r.define("interInscricaoMunicipal", QString(15, u' '));
  for (const char* coluna : {"codigoobra", "art"}) {
    const db::Value& v = n[QString::fromUtf8(coluna)];
    // The column has the same name as the field, so one word serves both. More than 15 digits are
    // not cut and make the record too long.
    r.define(coluna, v.isNull() ? QString(15, u' ') : rps::completa(common::formatacamponumero(v.text(), 0), 15));
  }

  // 8. The service lines: the last one read stands.
  for (const RegistroNfe& linha : l.leservicos()) {
    // With no service line this body never runs, and the four fields set in it stay empty: 5 + 20
    // + 2000 + 5 = 2030 characters short, so confere refuses the record.
    const QString item = rps::apara(texto(linha, "ItemListaServico")).left(5);
    r.define("itemlistaservico", item);
    r.define("CodigoTributacaoMunicipio", rps::completa(rps::completa(item, 5), 20));
    // The breaks must become bars here, before the record is joined, because Registro::texto would
    // turn those still left into plain blanks.
    const QString descricao = rps::barras(common::formatacampoalfa(rps::apara(texto(linha, "DESCRIÇÃO")), 0));
    r.define("Discriminacao", rps::ajusta(descricao, 2000));
    r.define("Aliquota", rps::aliquota(linha[QStringLiteral("ALICOTA ISS")].toDouble()));
  }

  // 9. and 10. The record proved, then written.
  if (!l.confere(r, r.largura(), formato, 0, QCoreApplication::applicationName())) return l.lote;
  // The result is not needed here: lote.gerado and the notices already tell the caller whether the
  // file was made.
  l.grava(r.texto());
  return l.lote;
}

}  // namespace fiscal
