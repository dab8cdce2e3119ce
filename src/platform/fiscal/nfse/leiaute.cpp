/*
 * Cuts the fixed-width RPS records into named fields and writes them as unsigned XML batches in
 * three layouts. A record first goes through cortaregistro with the table of its layout; the
 * resulting Registro then goes to loteabrasf, lotepaulistana or lotedsf. Those builders read plain
 * text with texto and convert amounts, numbers, digits and dates with the helpers, which add to a
 * shared list of errors instead of stopping. Inner elements are built first and nested as text, up
 * to the root. A Documento can therefore hold XML and errors together, so its erros must be looked
 * at before its xml is used.
 */
#include "platform/fiscal/nfse/leiaute.h"

#include <QDateTime>

#include "platform/xml/writer.h"

namespace nfse {

namespace {

// The order and the widths are the layout itself: a field begins where the widths before it end.
// For ide_dEmi that is 15 + 5 + 1 = 21, so it takes positions 22 to 40. Adding, removing or
// resizing an entry moves every field after it and changes the length that cortaregistro demands.
// The names are the keys the builders look up, so they must stay unique within a table.
constexpr Campo Abrasf[] = {
    {"ide_nNF", 15},
    {"ide_serie", 5},
    {"ide_Tipo", 1},
    {"ide_dEmi", 19},
    {"ide_dNatu", 1},
    {"ide_regime", 1},
    {"OptanteSimplesNacional", 1},
    {"IncentivadorCultural", 1},
    {"Status", 1},
    {"rpssubs", 21},
    {"valorservicos", 15},
    {"valordeducoes", 15},
    {"valorpis", 15},
    {"valorcofins", 15},
    {"valorinss", 15},
    {"valorir", 15},
    {"valorcsll", 15},
    {"issretido", 1},
    {"valoriss", 15},
    {"valorissretido", 15},
    {"outrasretencoes", 15},
    {"basecalculo", 15},
    {"Aliquota", 5},
    {"valorliquidonfse", 15},
    {"descontoincondicionado", 15},
    {"descontocondicionado", 15},
    {"itemlistaservico", 5},
    {"emi_CNAE", 7},
    {"CodigoTributacaoMunicipio", 20},
    {"Discriminacao", 2000},
    {"emi_cMun", 7},
    {"emi_CNPJ", 14},
    {"emi_IM", 15},
    {"dest_CPF", 11},
    {"dest_CNPJ", 14},
    {"dest_cIMun", 15},
    {"dest_xNome", 115},
    {"dest_xLgr", 125},
    {"dest_nro", 10},
    {"dest_xCpl", 60},
    {"dest_xBairro", 60},
    {"dest_cMun", 7},
    {"dest_UF", 2},
    {"dest_CEP", 8},
    {"dest_fone", 11},
    {"dest_email", 80},
    {"interRazaoSocial", 115},
    {"intercpf", 11},
    {"intercnpj", 14},
    {"interInscricaoMunicipal", 15},
    {"codigoobra", 15},
    {"art", 15},
};

// Several names are shared with Abrasf but with other widths (ide_serie 2 instead of 5, Aliquota 6
// instead of 5), so a record cut with one table must not go to the builder of the other layout.
constexpr Campo Dsf[] = {
    {"tiporegistro", 1},
    {"emi_IM", 11},
    {"razaosocialnome", 120},
    {"ide_tpNF", 20},
    {"ide_serie", 2},
    {"ide_nNF", 12},
    {"ide_dEmi", 19},
    {"ide_Situ", 1},
    {"SerieRPSSubstituido", 10},
    {"NumeroRPSSubstituido", 10},
    {"NumeroNFSeSubstituida", 10},
    {"DataEmissaoNFSeSubstituida", 10},
    {"SeriePrestacao", 2},
    {"dest_cIMun", 11},
    {"dest_CNPJ", 14},
    {"dest_xNome", 120},
    {"DocTomadorEstrangeiro", 20},
    {"TipoLogradouroTomador", 10},
    {"dest_xLgr", 50},
    {"dest_nro", 9},
    {"dest_xCpl", 30},
    {"TipoBairroTomador", 10},
    {"dest_xBairro", 50},
    {"dest_cMun", 10},
    {"dest_xMun", 50},
    {"dest_CEP", 8},
    {"dest_email", 60},
    {"itemlistaservico", 9},
    {"Aliquota", 6},
    {"TipoRecolhimento", 1},
    {"MunicipioPrestacao", 10},
    {"MunicipioPrestacaoDescricao", 30},
    {"Operacao", 1},
    {"Tributacao", 1},
    {"valorpis", 15},
    {"valorcofins", 15},
    {"valorinss", 15},
    {"valorir", 15},
    {"valorcsll", 15},
    {"AliquotaPIS", 6},
    {"AliquotaCOFINS", 6},
    {"AliquotaINSS", 6},
    {"AliquotaIR", 6},
    {"AliquotaCSLL", 6},
    {"descricaonota", 1500},
    {"dest_fone", 11},
    {"emi_fone", 11},
    {"MotCancelamento", 80},
    {"intercnpj", 14},
};

// tiporegistro is not written by lotedsf, but it has to stay here because its one character moves
// the fields after it.
constexpr Campo DsfItem[] = {
    {"tiporegistro", 1}, {"descricao", 80}, {"quantidade", 10}, {"valorunitario", 15}, {"valortotal", 15}, {"tributavel", 1},
};

// An empty text is not a number here, so a caller that accepts a blank field must test for it
// first, as digitos does. The comparison with '0' and '9' leaves out the digits of other scripts,
// which QChar::isDigit would accept.
bool sodigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Recording an error stops nothing: the caller returns an empty text and the builder goes on, so
// one pass gathers the faults of many fields.
void errado(QStringList& erros, const char* nome, const QString& porque) {
  erros << QStringLiteral("Campo %1: %2").arg(QLatin1String(nome), porque);
}

// Digits with implied decimals as a decimal text.
QString decimais(const QString& d, int casas) {
  // Padding to at least casas + 1 digits leaves one digit for the integer part: with two decimals
  // "5" becomes "005" and then "0.05". The text must hold digits only, which the callers check or
  // guarantee.
  QString t = d;
  while (t.size() <= casas) t.prepend(u'0');
  // Leading zeros go but the last digit stays, so "0000000000100" gives "100" and a row of zeros
  // gives "0", never an empty integer part.
  QString inteiro = t.left(t.size() - casas);
  while (inteiro.size() > 1 && inteiro.startsWith(u'0')) inteiro.remove(0, 1);
  return inteiro + u'.' + t.right(casas);
}

// A blank field is an error here, unlike in digitos, so an amount or rate of zero has to come
// written as zeros. The message quotes the field untrimmed, to show the blanks as they came.
QString implicito(const Registro& r, const char* nome, int casas, QStringList& erros) {
  const QString t = r.texto(nome);
  if (!sodigitos(t)) {
    errado(erros, nome, QStringLiteral("\"%1\" não é um número").arg(r.bruto(nome)));
    return {};
  }
  return decimais(t, casas);
}

// A rate of the ABRASF record (5 digits, two implied decimals, in percent)
// as the fraction the layout wants: "00500" -> "0.0500".
QString aliquotaabrasf(const Registro& r, QStringList& erros) {
  const QString t = r.texto("Aliquota");
  if (!sodigitos(t)) {
    errado(erros, "Aliquota", QStringLiteral("\"%1\" não é um número").arg(r.bruto("Aliquota")));
    return {};
  }
  // Going from percent to fraction divides by 100, which on a number with two implied decimals
  // only means reading the same digits with four. No arithmetic is done, so nothing is rounded.
  return decimais(t, 4);
}

// The municipality loses its leading zeros through numero, while the CEP keeps them through
// digitos, since there they are part of the code.
xml::Builder endereco(const Registro& r, QStringList& erros) {
  xml::Builder e(QStringLiteral("Endereco"));
  e.optional(QStringLiteral("Endereco"), r.texto("dest_xLgr"))
      .optional(QStringLiteral("Numero"), r.texto("dest_nro"))
      .optional(QStringLiteral("Complemento"), r.texto("dest_xCpl"))
      .optional(QStringLiteral("Bairro"), r.texto("dest_xBairro"))
      .optional(QStringLiteral("CodigoMunicipio"), numero(r, "dest_cMun", erros))
      .optional(QStringLiteral("Uf"), r.texto("dest_UF"))
      .optional(QStringLiteral("Cep"), digitos(r, "dest_CEP", erros));
  return e;
}

// The taker's CPF or CNPJ: the one that is not blank.
xml::Builder cpfcnpj(const Registro& r, const char* cpf, const char* cnpj, QStringList& erros) {
  xml::Builder d(QStringLiteral("CpfCnpj"));
  // Both fields are read before one is chosen, so a malformed value is reported even when the
  // other field is the one used.
  const QString numcpf = digitos(r, cpf, erros);
  const QString numcnpj = digitos(r, cnpj, erros);
  // The CNPJ wins when both are filled. With both blank the builder is returned without a child,
  // and no error is added.
  if (!numcnpj.isEmpty())
    d.field(QStringLiteral("Cnpj"), numcnpj);
  else if (!numcpf.isEmpty())
    d.field(QStringLiteral("Cpf"), numcpf);
  return d;
}

}  // namespace

// The spans point at constant tables with static storage, so they stay valid for the whole run and
// can be kept by the caller.
std::span<const Campo> camposabrasf() { return Abrasf; }
std::span<const Campo> camposdsf() { return Dsf; }
std::span<const Campo> camposdsfitem() { return DsfItem; }

// The length must match exactly, because one character too few or too many would silently shift
// the fields after it. Sizes count QString's UTF-16 units, not bytes, so the text must already be
// decoded: an "ã" held as one unit fills one position, whatever it took in the file. campos must
// not be empty, as the error path reads its last entry.
Registro cortaregistro(const QString& texto, std::span<const Campo> campos) {
  Registro r;
  int total = 0;
  for (const Campo& c : campos) total += c.largura;
  if (texto.size() != total) {
    r.erros << QStringLiteral("O registro tem %1 caracteres, o leiaute %2").arg(texto.size()).arg(total);
    int inicio = 0;
    // Each field whose end falls past the text is named with its positions, counted from 1. A DSF
    // service line of 100 characters instead of 122 names valorunitario (92 to 106), valortotal
    // (107 to 121) and tributavel (122 to 122).
    for (const Campo& c : campos) {
      if (inicio + c.largura > texto.size())
        r.erros << QStringLiteral("Campo %1 (posições %2 a %3): fora do registro")
                       .arg(QLatin1String(c.nome))
                       .arg(inicio + 1)
                       .arg(inicio + c.largura);
      inicio += c.largura;
    }
    // With a text that is too long the loop above finds nothing to report, so the surplus is told
    // here against the last field: 125 characters for a layout of 122 give "3 caracteres a mais".
    if (texto.size() > total)
      r.erros << QStringLiteral("Campo %1: seguido de %2 caracteres a mais")
                     .arg(QLatin1String(campos.back().nome))
                     .arg(texto.size() - total);
    // valores is still empty at this point, so each later lookup would give an empty text. Callers
    // tell this case by valido().
    return r;
  }
  int inicio = 0;
  for (const Campo& c : campos) {
    // The slice keeps its blanks, which bruto shows and texto trims. A name that is not in the
    // table is not an error on lookup: it reads as an empty text, so a misspelt name in a builder
    // goes unnoticed.
    r.valores.insert(QLatin1String(c.nome), texto.mid(inicio, c.largura));
    inicio += c.largura;
  }
  return r;
}

QString valor(const Registro& r, const char* nome, QStringList& erros) { return implicito(r, nome, 2, erros); }

// A blank field and a refused one both give an empty text; only the entry added to erros tells
// them apart. Blanks at the ends are dropped, but a blank or punctuation inside, as in "12.345",
// is refused.
QString digitos(const Registro& r, const char* nome, QStringList& erros) {
  const QString t = r.texto(nome);
  if (t.isEmpty()) return {};
  if (!sodigitos(t)) {
    errado(erros, nome, QStringLiteral("\"%1\" não tem só dígitos").arg(r.bruto(nome)));
    return {};
  }
  return t;
}

// "000000000000123" gives "123". The size test keeps the last digit, so a field of zeros gives "0"
// and stays distinct from a blank one, which gives an empty text.
QString numero(const Registro& r, const char* nome, QStringList& erros) {
  QString t = digitos(r, nome, erros);
  while (t.size() > 1 && t.startsWith(u'0')) t.remove(0, 1);
  return t;
}

// Parsing serves only as a check, which also refuses dates that are not in the calendar, such as
// "2023-02-30T10:00:00". The text itself is returned, so the builders can take its first 10
// characters as the date.
QString datahora(const Registro& r, const char* nome, QStringList& erros) {
  const QString t = r.texto(nome);
  const QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  if (!d.isValid()) {
    errado(erros, nome, QStringLiteral("\"%1\" não é data e hora (aaaa-mm-ddThh:mm:ss)").arg(r.bruto(nome)));
    return {};
  }
  return t;
}

// The record's own erros are not copied into the result, so the caller has to check r.valido()
// before calling. Errors of the field conversions do arrive in the Documento, because e refers to
// its list.
Documento loteabrasf(const Registro& r, const QString& lote) {
  Documento d;
  QStringList& e = d.erros;
  // The number is converted once and reused for Numero and the Id. Calling numero again on a bad
  // field would add the same error a second time.
  const QString numerorps = numero(r, "ide_nNF", e);

  xml::Builder ident(QStringLiteral("IdentificacaoRps"));
  ident.field(QStringLiteral("Numero"), numerorps)
      .field(QStringLiteral("Serie"), r.texto("ide_serie"))
      .field(QStringLiteral("Tipo"), r.texto("ide_Tipo"));

  xml::Builder inf(QStringLiteral("InfRps"));
  // An XML Id may not begin with a digit, hence the prefix: "000000000000123" gives "rps123".
  inf.attribute(QStringLiteral("Id"), QStringLiteral("rps") + numerorps)
      .raw(ident.text())
      .field(QStringLiteral("DataEmissao"), datahora(r, "ide_dEmi", e))
      .field(QStringLiteral("NaturezaOperacao"), r.texto("ide_dNatu"))
      .optional(QStringLiteral("RegimeEspecialTributacao"), r.texto("ide_regime"))
      .field(QStringLiteral("OptanteSimplesNacional"), r.texto("OptanteSimplesNacional"))
      .field(QStringLiteral("IncentivadorCultural"), r.texto("IncentivadorCultural"))
      .field(QStringLiteral("Status"), r.texto("Status"));

  // The replaced RPS: number (15), series (5) and type (1).
  const QString subs = r.bruto("rpssubs");
  // Only the test is trimmed. The cut below needs the 21 characters as they came, since dropping
  // blanks at the start would shift the series and the type.
  if (!subs.trimmed().isEmpty()) {
    static constexpr Campo Substituido[] = {{"numero", 15}, {"serie", 5}, {"tipo", 1}};
    // The errors of this cut need no check: rpssubs is 21 wide in Abrasf and 15 + 5 + 1 is 21, so
    // the lengths agree whenever the outer record was cut. A change to either width has to be made
    // to both.
    const Registro s = cortaregistro(subs, Substituido);
    xml::Builder substituido(QStringLiteral("RpsSubstituido"));
    substituido.field(QStringLiteral("Numero"), numero(s, "numero", e))
        .field(QStringLiteral("Serie"), s.texto("serie"))
        .field(QStringLiteral("Tipo"), s.texto("tipo"));
    inf.raw(substituido.text());
  }

  xml::Builder valores(QStringLiteral("Valores"));
  // Each amount is required, since valor reports a blank as an error. IssRetido is a code and goes
  // as text, and the rate goes through aliquotaabrasf because it needs four decimals instead of
  // two.
  valores.field(QStringLiteral("ValorServicos"), valor(r, "valorservicos", e))
      .field(QStringLiteral("ValorDeducoes"), valor(r, "valordeducoes", e))
      .field(QStringLiteral("ValorPis"), valor(r, "valorpis", e))
      .field(QStringLiteral("ValorCofins"), valor(r, "valorcofins", e))
      .field(QStringLiteral("ValorInss"), valor(r, "valorinss", e))
      .field(QStringLiteral("ValorIr"), valor(r, "valorir", e))
      .field(QStringLiteral("ValorCsll"), valor(r, "valorcsll", e))
      .field(QStringLiteral("IssRetido"), r.texto("issretido"))
      .field(QStringLiteral("ValorIss"), valor(r, "valoriss", e))
      .field(QStringLiteral("ValorIssRetido"), valor(r, "valorissretido", e))
      .field(QStringLiteral("OutrasRetencoes"), valor(r, "outrasretencoes", e))
      .field(QStringLiteral("BaseCalculo"), valor(r, "basecalculo", e))
      .field(QStringLiteral("Aliquota"), aliquotaabrasf(r, e))
      .field(QStringLiteral("ValorLiquidoNfse"), valor(r, "valorliquidonfse", e))
      .field(QStringLiteral("DescontoIncondicionado"), valor(r, "descontoincondicionado", e))
      .field(QStringLiteral("DescontoCondicionado"), valor(r, "descontocondicionado", e));
  xml::Builder servico(QStringLiteral("Servico"));
  servico.raw(valores.text())
      .field(QStringLiteral("ItemListaServico"), r.texto("itemlistaservico"))
      .optional(QStringLiteral("CodigoCnae"), numero(r, "emi_CNAE", e))
      .optional(QStringLiteral("CodigoTributacaoMunicipio"), r.texto("CodigoTributacaoMunicipio"))
      .field(QStringLiteral("Discriminacao"), r.texto("Discriminacao"))
      .field(QStringLiteral("CodigoMunicipio"), numero(r, "emi_cMun", e));
  inf.raw(servico.text());

  // Both values are needed twice, in Prestador and again in LoteRps below. Reading the CNPJ once
  // also keeps its error from being listed twice.
  const QString cnpj = digitos(r, "emi_CNPJ", e);
  const QString inscricao = r.texto("emi_IM");
  inf.raw(xml::Builder(QStringLiteral("Prestador"))
              .field(QStringLiteral("Cnpj"), cnpj)
              .optional(QStringLiteral("InscricaoMunicipal"), inscricao)
              .text());

  xml::Builder identtomador(QStringLiteral("IdentificacaoTomador"));
  identtomador.raw(cpfcnpj(r, "dest_CPF", "dest_CNPJ", e).text())
      .optional(QStringLiteral("InscricaoMunicipal"), r.texto("dest_cIMun"));
  xml::Builder contato(QStringLiteral("Contato"));
  contato.optional(QStringLiteral("Telefone"), digitos(r, "dest_fone", e))
      .optional(QStringLiteral("Email"), r.texto("dest_email"));
  xml::Builder tomador(QStringLiteral("Tomador"));
  tomador.raw(identtomador.text()).field(QStringLiteral("RazaoSocial"), r.texto("dest_xNome")).raw(endereco(r, e).text());
  // Contato goes in only when a phone or an e-mail was written to it, whereas the address above is
  // added without such a test.
  if (contato.hasContent()) tomador.raw(contato.text());
  inf.raw(tomador.text());

  // The name, the CPF or the CNPJ opens the group; a municipal registration alone does not. The
  // test looks at the text and not at its digits, so a malformed CPF still gets to cpfcnpj and is
  // reported there.
  if (!r.texto("interRazaoSocial").isEmpty() || !r.texto("intercpf").isEmpty() || !r.texto("intercnpj").isEmpty()) {
    inf.raw(xml::Builder(QStringLiteral("IntermediarioServico"))
                .field(QStringLiteral("RazaoSocial"), r.texto("interRazaoSocial"))
                .raw(cpfcnpj(r, "intercpf", "intercnpj", e).text())
                .optional(QStringLiteral("InscricaoMunicipal"), r.texto("interInscricaoMunicipal"))
                .text());
  }
  // Either field is enough to open the group, and then both elements are written, one of them
  // possibly empty.
  if (!r.texto("codigoobra").isEmpty() || !r.texto("art").isEmpty()) {
    inf.raw(xml::Builder(QStringLiteral("ConstrucaoCivil"))
                .field(QStringLiteral("CodigoObra"), r.texto("codigoobra"))
                .field(QStringLiteral("Art"), r.texto("art"))
                .text());
  }

  xml::Builder loterps(QStringLiteral("LoteRps"));
  // lote is used as given, without a check: "7" gives the Id "lote7" and NumeroLote 7. The
  // quantity is fixed at 1 because a Documento carries a single RPS.
  loterps.attribute(QStringLiteral("Id"), QStringLiteral("lote") + lote)
      .field(QStringLiteral("NumeroLote"), lote)
      .field(QStringLiteral("Cnpj"), cnpj)
      .field(QStringLiteral("InscricaoMunicipal"), inscricao)
      .field(QStringLiteral("QuantidadeRps"), QStringLiteral("1"))
      .raw(xml::Builder(QStringLiteral("ListaRps")).raw(xml::Builder(QStringLiteral("Rps")).raw(inf.text()).text()).text());
  // The inner texts carry no xmlns of their own; the default namespace declared on this root
  // covers them.
  d.xml = xml::Builder(QStringLiteral("EnviarLoteRpsEnvio"))
              .attribute(QStringLiteral("xmlns"), QLatin1String(NsAbrasf))
              .raw(loterps.text())
              .text();
  return d;
}

namespace {

// The request of a DSF or PAULISTANA batch: its header, then the batch
// (Id "lote" + number) holding the RPS.
QString pedidodelote(const QString& raiz, const QString& ns, const xml::Builder& cabecalho, const QString& lote,
                     const xml::Builder& rps) {
  return xml::Builder(raiz)
      .attribute(QStringLiteral("xmlns"), ns)
      .raw(cabecalho.text())
      .raw(xml::Builder(QStringLiteral("Lote"))
               .attribute(QStringLiteral("Id"), QStringLiteral("lote") + lote)
               .raw(rps.text())
               .text())
      .text();
}

}  // namespace

// Takes the same record as loteabrasf, cut with camposabrasf. The sender's CNPJ comes from the
// parameter and not from emi_CNPJ in the record.
Documento lotepaulistana(const Registro& r, const QString& lote, const QString& cnpj) {
  Documento d;
  QStringList& e = d.erros;
  const QString numerorps = numero(r, "ide_nNF", e);
  // These amounts go both into the RPS and into the header's totals. The two can be equal because
  // the batch holds one RPS; with more, the totals would have to be summed.
  const QString servicos = valor(r, "valorservicos", e);
  const QString deducoes = valor(r, "valordeducoes", e);
  const QString emissao = datahora(r, "ide_dEmi", e);

  xml::Builder cabecalho(QStringLiteral("Cabecalho"));
  // The period is the day of the one RPS, so start and end are the same: "2024-03-05T10:20:30"
  // gives "2024-03-05" for both. When datahora refused the field, emissao is empty and so are the
  // dates.
  cabecalho.attribute(QStringLiteral("Versao"), QStringLiteral("1"))
      .raw(xml::Builder(QStringLiteral("CPFCNPJRemetente")).field(QStringLiteral("CNPJ"), cnpj).text())
      .field(QStringLiteral("transacao"), QStringLiteral("true"))
      .field(QStringLiteral("dtInicio"), emissao.left(10))
      .field(QStringLiteral("dtFim"), emissao.left(10))
      .field(QStringLiteral("QtdRPS"), QStringLiteral("1"))
      .field(QStringLiteral("ValorTotalServicos"), servicos)
      .field(QStringLiteral("ValorTotalDeducoes"), deducoes);

  xml::Builder chave(QStringLiteral("ChaveRPS"));
  chave.field(QStringLiteral("InscricaoPrestador"), r.texto("emi_IM"))
      .field(QStringLiteral("SerieRPS"), r.texto("ide_serie"))
      .field(QStringLiteral("NumeroRPS"), numerorps);
  // cpfcnpj cannot serve here, as this layout names the group and its children differently (CNPJ
  // and CPF in capitals). The choice is the same: both are checked, and the CNPJ wins.
  xml::Builder tomador(QStringLiteral("CPFCNPJTomador"));
  const QString cpf = digitos(r, "dest_CPF", e);
  const QString cnpjtomador = digitos(r, "dest_CNPJ", e);
  if (!cnpjtomador.isEmpty())
    tomador.field(QStringLiteral("CNPJ"), cnpjtomador);
  else if (!cpf.isEmpty())
    tomador.field(QStringLiteral("CPF"), cpf);
  xml::Builder enderecotomador(QStringLiteral("EnderecoTomador"));
  enderecotomador.optional(QStringLiteral("Logradouro"), r.texto("dest_xLgr"))
      .optional(QStringLiteral("NumeroEndereco"), r.texto("dest_nro"))
      .optional(QStringLiteral("ComplementoEndereco"), r.texto("dest_xCpl"))
      .optional(QStringLiteral("Bairro"), r.texto("dest_xBairro"))
      .optional(QStringLiteral("Cidade"), numero(r, "dest_cMun", e))
      .optional(QStringLiteral("UF"), r.texto("dest_UF"))
      .optional(QStringLiteral("CEP"), digitos(r, "dest_CEP", e));

  xml::Builder rps(QStringLiteral("RPS"));
  // Two codes are translated for this layout: Status "2" becomes "C" and any other value "N";
  // issretido "1" becomes "true" and any other value, blank included, "false".
  rps.attribute(QStringLiteral("Id"), QStringLiteral("rps") + numerorps)
      .raw(chave.text())
      .field(QStringLiteral("TipoRPS"), QStringLiteral("RPS"))
      .field(QStringLiteral("DataEmissao"), emissao.left(10))
      .field(QStringLiteral("StatusRPS"), r.texto("Status") == QLatin1String("2") ? QStringLiteral("C") : QStringLiteral("N"))
      .field(QStringLiteral("TributacaoRPS"), r.texto("ide_dNatu"))
      .field(QStringLiteral("ValorServicos"), servicos)
      .field(QStringLiteral("ValorDeducoes"), deducoes)
      .field(QStringLiteral("ValorPIS"), valor(r, "valorpis", e))
      .field(QStringLiteral("ValorCOFINS"), valor(r, "valorcofins", e))
      .field(QStringLiteral("ValorINSS"), valor(r, "valorinss", e))
      .field(QStringLiteral("ValorIR"), valor(r, "valorir", e))
      .field(QStringLiteral("ValorCSLL"), valor(r, "valorcsll", e))
      .field(QStringLiteral("CodigoServico"), r.texto("itemlistaservico"))
      .field(QStringLiteral("AliquotaServicos"), aliquotaabrasf(r, e))
      .field(QStringLiteral("ISSRetido"),
             r.texto("issretido") == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false"));
  // The groups for the taker's registration and address are left out when nothing was written to
  // them, so a taker without a CPF or CNPJ has no CPFCNPJTomador at all.
  if (tomador.hasContent()) rps.raw(tomador.text());
  rps.optional(QStringLiteral("InscricaoMunicipalTomador"), r.texto("dest_cIMun"))
      .field(QStringLiteral("RazaoSocialTomador"), r.texto("dest_xNome"));
  if (enderecotomador.hasContent()) rps.raw(enderecotomador.text());
  rps.optional(QStringLiteral("EmailTomador"), r.texto("dest_email"))
      .field(QStringLiteral("Discriminacao"), r.texto("Discriminacao"));

  d.xml = pedidodelote(QStringLiteral("PedidoEnvioLoteRPS"), QLatin1String(NsPaulistana), cabecalho, lote, rps);
  return d;
}

// r must be cut with camposdsf and each item with camposdsfitem. As in the other builders, the
// errors of those cuts stay in the records and are for the caller to check.
Documento lotedsf(const Registro& r, const QList<Registro>& itens, const QString& lote, const QString& cnpj,
                  const QString& empresa) {
  Documento d;
  QStringList& e = d.erros;
  const QString numerorps = numero(r, "ide_nNF", e);
  const QString emissao = datahora(r, "ide_dEmi", e);
  // The rate stays in percent in this layout, with two decimals: "000500" gives "5.00", where the
  // ABRASF record would give a fraction.
  const QString aliquota = implicito(r, "Aliquota", 2, e);

  xml::Builder lista(QStringLiteral("Itens"));
  qint64 centavos = 0;
  for (const Registro& i : itens) {
    const QString total = valor(i, "valortotal", e);
    // The sum is kept in whole cents, so no fraction is rounded: "000000000010000" and
    // "000000000002550" add up to 12550, written as "125.50". A text that is no number adds 0, and
    // valor has already reported it on the line before. At 15 digits an item, a qint64 has room
    // for over 9000 items of the largest amount.
    centavos += i.texto("valortotal").toLongLong();
    lista.raw(xml::Builder(QStringLiteral("Item"))
                  .field(QStringLiteral("DiscriminacaoServico"), i.texto("descricao"))
                  .field(QStringLiteral("Quantidade"), numero(i, "quantidade", e))
                  .field(QStringLiteral("ValorUnitario"), valor(i, "valorunitario", e))
                  .field(QStringLiteral("ValorTotal"), total)
                  .field(QStringLiteral("Tributavel"), i.texto("tributavel"))
                  .text());
  }
  // With no items the sum is 0, which decimais pads to "0.00".
  const QString totalservicos = decimais(QString::number(centavos), 2);

  xml::Builder rps(QStringLiteral("RPS"));
  // This record has a single field for the taker's registration, dest_CNPJ, so there is no choice
  // between two as in the ABRASF record. The service lines go in last, as the finished Itens text.
  rps.attribute(QStringLiteral("Id"), QStringLiteral("rps") + numerorps)
      .field(QStringLiteral("InscricaoMunicipalPrestador"), r.texto("emi_IM"))
      .field(QStringLiteral("RazaoSocialPrestador"), r.texto("razaosocialnome"))
      .field(QStringLiteral("TipoRPS"), r.texto("ide_tpNF"))
      .field(QStringLiteral("SerieRPS"), r.texto("ide_serie"))
      .field(QStringLiteral("NumeroRPS"), numerorps)
      .field(QStringLiteral("DataEmissaoRPS"), emissao)
      .field(QStringLiteral("SituacaoRPS"), r.texto("ide_Situ"))
      .optional(QStringLiteral("SerieRPSSubstituido"), r.texto("SerieRPSSubstituido"))
      .field(QStringLiteral("NumeroRPSSubstituido"), numero(r, "NumeroRPSSubstituido", e))
      .field(QStringLiteral("NumeroNFSeSubstituida"), numero(r, "NumeroNFSeSubstituida", e))
      .field(QStringLiteral("DataEmissaoNFSeSubstituida"), r.texto("DataEmissaoNFSeSubstituida"))
      .field(QStringLiteral("SeriePrestacao"), r.texto("SeriePrestacao"))
      .optional(QStringLiteral("InscricaoMunicipalTomador"), r.texto("dest_cIMun"))
      .field(QStringLiteral("CPFCNPJTomador"), digitos(r, "dest_CNPJ", e))
      .field(QStringLiteral("RazaoSocialTomador"), r.texto("dest_xNome"))
      .optional(QStringLiteral("DocTomadorEstrangeiro"), r.texto("DocTomadorEstrangeiro"))
      .optional(QStringLiteral("TipoLogradouroTomador"), r.texto("TipoLogradouroTomador"))
      .field(QStringLiteral("LogradouroTomador"), r.texto("dest_xLgr"))
      .field(QStringLiteral("NumeroEnderecoTomador"), r.texto("dest_nro"))
      .optional(QStringLiteral("ComplementoEnderecoTomador"), r.texto("dest_xCpl"))
      .optional(QStringLiteral("TipoBairroTomador"), r.texto("TipoBairroTomador"))
      .field(QStringLiteral("BairroTomador"), r.texto("dest_xBairro"))
      .field(QStringLiteral("CidadeTomador"), numero(r, "dest_cMun", e))
      .field(QStringLiteral("CidadeTomadorDescricao"), r.texto("dest_xMun"))
      .field(QStringLiteral("CEPTomador"), digitos(r, "dest_CEP", e))
      .optional(QStringLiteral("EmailTomador"), r.texto("dest_email"))
      .field(QStringLiteral("CodigoAtividade"), r.texto("itemlistaservico"))
      .field(QStringLiteral("AliquotaAtividade"), aliquota)
      .field(QStringLiteral("TipoRecolhimento"), r.texto("TipoRecolhimento"))
      .field(QStringLiteral("MunicipioPrestacao"), numero(r, "MunicipioPrestacao", e))
      .field(QStringLiteral("MunicipioPrestacaoDescricao"), r.texto("MunicipioPrestacaoDescricao"))
      .field(QStringLiteral("Operacao"), r.texto("Operacao"))
      .field(QStringLiteral("Tributacao"), r.texto("Tributacao"))
      .field(QStringLiteral("ValorPIS"), valor(r, "valorpis", e))
      .field(QStringLiteral("ValorCOFINS"), valor(r, "valorcofins", e))
      .field(QStringLiteral("ValorINSS"), valor(r, "valorinss", e))
      .field(QStringLiteral("ValorIR"), valor(r, "valorir", e))
      .field(QStringLiteral("ValorCSLL"), valor(r, "valorcsll", e))
      .field(QStringLiteral("AliquotaPIS"), implicito(r, "AliquotaPIS", 2, e))
      .field(QStringLiteral("AliquotaCOFINS"), implicito(r, "AliquotaCOFINS", 2, e))
      .field(QStringLiteral("AliquotaINSS"), implicito(r, "AliquotaINSS", 2, e))
      .field(QStringLiteral("AliquotaIR"), implicito(r, "AliquotaIR", 2, e))
      .field(QStringLiteral("AliquotaCSLL"), implicito(r, "AliquotaCSLL", 2, e))
      .field(QStringLiteral("DescricaoRPS"), r.texto("descricaonota"))
      .optional(QStringLiteral("TelefonePrestador"), digitos(r, "emi_fone", e))
      .optional(QStringLiteral("TelefoneTomador"), digitos(r, "dest_fone", e))
      .optional(QStringLiteral("MotCancelamento"), r.texto("MotCancelamento"))
      .optional(QStringLiteral("CPFCNPJIntermediario"), digitos(r, "intercnpj", e))
      .raw(lista.text());

  xml::Builder cabecalho(QStringLiteral("Cabecalho"));
  // The header is built after the items because it needs their total; pedidodelote still puts it
  // before the batch. The deductions are a fixed zero, as the DSF record has no field for them.
  // The sender's name and CNPJ come from the parameters, not from the record.
  cabecalho.field(QStringLiteral("CodCidade"), numero(r, "MunicipioPrestacao", e))
      .field(QStringLiteral("CPFCNPJRemetente"), cnpj)
      .field(QStringLiteral("RazaoSocialRemetente"), empresa)
      .field(QStringLiteral("transacao"), QStringLiteral("true"))
      .field(QStringLiteral("dtInicio"), emissao.left(10))
      .field(QStringLiteral("dtFim"), emissao.left(10))
      .field(QStringLiteral("QtdRPS"), QStringLiteral("1"))
      .field(QStringLiteral("ValorTotalServicos"), totalservicos)
      .field(QStringLiteral("ValorTotalDeducoes"), QStringLiteral("0.00"))
      .field(QStringLiteral("Versao"), QStringLiteral("1"))
      .field(QStringLiteral("MetodoEnvio"), QStringLiteral("WS"));

  d.xml = pedidodelote(QStringLiteral("ReqEnvioLoteRPS"), QLatin1String(NsDsf), cabecalho, lote, rps);
  return d;
}

}  // namespace nfse
