/*
 * Builds the unsigned XML of a national DPS from a saved service note. montadps loads the company,
 * note, client and lines through one rps::Lote, checks each piece and writes the groups from the
 * inside out with Builder. The helpers before it bring texts, amounts and codes to the layout's
 * form; several give an empty text for a value that does not fit, which montadps turns into a
 * refusal or leaves out. The edition of the environment and day decides where some fields stand.
 * The first failed check ends the build, so id may be filled on a refusal while xml is still
 * empty.
 */
#include "fiscal/nfse/dps_record.h"

#include <QStringList>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "fiscal/nfse/edicao_nacional.h"
#include "fiscal/rps/lote_rps.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/xml/writer.h"

namespace fiscal {

namespace {

using xml::Builder;

QString digitos(const QString& s) { return digitosde(s); }

// The registration as the layout spells it: digits, and the letters an
// alphanumeric CNPJ carries, in capitals.
QString inscricao(const QString& s) {
  // Points, strokes and blanks go and letters stay: "12.abc.345/01de-35" gives 12ABC34501DE35. The
  // limit of 128 keeps out accented letters, which isLetterOrNumber would accept.
  QString r;
  for (const QChar c : s)
    if (c.unicode() < 128 && c.isLetterOrNumber()) r += c.toUpper();
  return r;
}

// An amount with two decimals and a point: "100.00", "0.50".
QString valor(db::Money m) {
  // The text has four decimals, and after rounding to two the last two are zeros, so the cut loses
  // nothing: 1234.56 is "1234.5600" and becomes "1234.56".
  const QString t = m.rounded(2).toString();  // "-1234.5600"
  return t.left(t.size() - 2);
}

// A null column and a blank one both come out empty, so callers need only test isEmpty. The column
// name is read as UTF-8 because some names carry accents, as "ENDEREÇO" does.
QString textode(const RegistroNfe& r, const char* coluna) {
  const db::Value& v = r[QString::fromUtf8(coluna)];
  return v.isNull() ? QString() : v.text().trimmed();
}

// Null counts as zero. Rounding happens before the callers compare with zero, so they test the
// amount that would be written: 0.004 becomes zero, and no discount or withholding is written for
// it.
db::Money dinheiro(const RegistroNfe& r, const char* coluna) {
  const db::Value& v = r[QString::fromUtf8(coluna)];
  return v.isNull() ? db::Money() : v.toMoney().rounded(2);
}

// The national tax code of a list item: item and subitem of the services
// list and the national subdivision, two digits each, as the national
// list writes them with or without the leading zero ("7.02", "07.02.01",
// "14.01.01" give 070201, 070201 and 140101); an item without its
// subdivision takes the first, 01. Digits alone go in pairs from the
// right ("702" is 07.02).
QString tributacaonacional(const QString& item) {
  const QString t = item.trimmed();
  QStringList partes;
  // With points, each part is padded by itself, so "7.2" gives 07 and 02, then 01 for the missing
  // subdivision: 070201.
  if (t.contains(u'.')) {
    for (const QString& p : t.split(u'.')) partes << p.trimmed();
    if (partes.size() < 2 || partes.size() > 3) return {};
    for (QString& p : partes) {
      // An empty part, as in "7.", and one with a letter or sign refuse the whole item; padding it
      // would turn a typing error into a code.
      if (p.isEmpty() || p.size() > 2 || digitos(p) != p) return {};
      p = p.rightJustified(2, u'0');
    }
  } else {
    QString d = digitos(t);
    if (d != t || d.size() < 3 || d.size() > 6) return {};
    // An odd count means that the first pair lost its leading zero: "70201" becomes "070201" and
    // splits into 07, 02 and 01. Without the zero the pairs would be 70, 20 and 1.
    if (d.size() % 2) d.prepend(u'0');
    for (int i = 0; i < d.size(); i += 2) partes << d.mid(i, 2);
    if (partes.size() < 2) return {};
  }
  if (partes[0] == QLatin1String("00")) return {};
  if (partes.size() == 2) partes << QStringLiteral("01");
  return partes.join(QString());
}

// The city's special regime (the company's "regime Prefeitura") in the
// national layout's codes.
QString regimeespecial(const QString& regime) {
  // A blank or non-numeric regime reads as 0 and takes the default, the same as an unlisted
  // number.
  switch (regime.trimmed().toInt()) {
    case 1:  // microempresa municipal
      return QStringLiteral("3");
    case 2:  // estimativa
      return QStringLiteral("2");
    case 3:  // sociedade de profissionais
      return QStringLiteral("6");
    case 4:  // cooperativa
      return QStringLiteral("1");
    default:
      return QStringLiteral("0");
  }
}

QString enderecotomador(const RegistroNfe& c) {
  const QString municipio = digitos(textode(c, "codigo municipio"));
  const QString cep = digitos(textode(c, "CEP"));
  const QString rua = textode(c, "ENDEREÇO");
  const QString bairro = textode(c, "bairro");
  // The address goes whole or not at all. When one of these four is lacking the result is empty,
  // and the taker is written without an address; the note is not refused for it. A missing house
  // number does not count, since it is written as S/N.
  if (municipio.size() != 7 || cep.size() != 8 || rua.isEmpty() || bairro.isEmpty()) return {};
  const QString numero = textode(c, "numero");
  return Builder(QStringLiteral("end"))
      .raw(Builder(QStringLiteral("endNac")).field(QStringLiteral("cMun"), municipio).field(QStringLiteral("CEP"), cep).text())
      .field(QStringLiteral("xLgr"), rua.left(255))
      .field(QStringLiteral("nro"), numero.isEmpty() ? QStringLiteral("S/N") : numero.left(60))
      .optional(QStringLiteral("xCpl"), textode(c, "complemento").left(156))
      .field(QStringLiteral("xBairro"), bairro.left(60))
      .text();
}

// A count of digits outside 6 to 20 gives an empty text, which the callers hand to optional. The
// taker's area code and number are joined before the test, so both count towards the length.
QString telefone(const QString& t) {
  const QString d = digitos(t);
  return d.size() >= 6 && d.size() <= 20 ? d : QString();
}

}  // namespace

// isDigit also accepts the digits of other scripts, so the limit of 128 is what leaves 0 to 9
// alone. Signs and points vanish too: "-7.02" gives 702, which is why callers that must refuse
// such a text compare the result with what was typed.
QString digitosde(const QString& s) {
  QString r;
  for (const QChar c : s)
    if (c.isDigit() && c.unicode() < 128) r += c;
  return r;
}

QString datahoranacional(const QDateTime& d) {
  // The offset in whole hours, as the layout takes it: -03:00.
  const int segundos = d.offsetFromUtc();
  // The sign is written apart because the hours come from the absolute value: an offset of -10800
  // seconds gives "-", then 10800 / 3600 = 3 padded to "03". The date and time are those of d in
  // its own offset, so the two parts agree.
  return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (segundos < 0 ? u'-' : u'+') +
         QStringLiteral("%1:00").arg(qAbs(segundos) / 3600, 2, 10, QLatin1Char('0'));
}

QString iddps(const QString& municipio, const QString& registro, const QString& serie, qint64 numero) {
  const QString m = digitos(municipio);
  const QString r = inscricao(registro);
  const QString s = digitos(serie);
  const QString n = QString::number(numero);
  // Lengths are tested before padding because rightJustified fills a short text but does not cut a
  // long one; an overlong part would push the later ones out of place. The whole is 3 + 7 + 1 + 14
  // + 5 + 15 = 45 characters: series 1 and number 25 end it with 00001 and 000000000000025.
  if (m.size() != 7 || (r.size() != 14 && r.size() != 11) || s.isEmpty() || s.size() > 5 || numero <= 0 || n.size() > 15)
    return {};
  const QChar tipo = r.size() == 11 ? u'1' : u'2';
  return QStringLiteral("DPS") + m + tipo + r.rightJustified(14, u'0') + s.rightJustified(5, u'0') + n.rightJustified(15, u'0');
}

QString seriedps(const QString& serienfse) {
  // The series a sender's own application may use: 00001 to 49999 (the
  // issuer's rule E0010; 50000 and up are its own web and mobile issuers').
  constexpr int UltimaSerieDoAplicativo = 49999;
  const QString s = serienfse.trimmed();
  bool numero = false;
  const int n = s.toInt(&numero);
  // The comparison with digitos refuses "+5", which toInt would accept. Leading zeros are dropped
  // from an accepted series: "00012" gives "12", while "000012" is too long and "50000" too high,
  // so both give "1".
  return numero && n > 0 && n <= UltimaSerieDoAplicativo && s.size() <= 5 && digitos(s) == s ? QString::number(n)
                                                                                               : QStringLiteral("1");
}

namespace {

// Where each piece the DPS needs is typed, as the refusal names it.
common::CaminhoMenu onde(const common::CaminhoMenu& menu, std::vector<common::CaminhoMenu::Parte> dentro) {
  // Works on a copy, so the menu path passed in keeps its own contents.
  common::CaminhoMenu c = menu;
  c.dentro = std::move(dentro);
  return c;
}
using Parte = common::CaminhoMenu::Parte;

}  // namespace

// The reads go in a fixed order: the client is found by the code in the note, so lenota must come
// before lecliente. n and c refer to records held by l and are valid only while l lives.
DpsMontada montadps(const db::Connection& bnc, const EntradaDps& e) {
  DpsMontada m;
  const EntradaRps entrada{e.nota, {}, 4, {}, {}};
  rps::Lote l(bnc, entrada);
  const common::IssuingCompany& empresa = common::empresa();
  // Stores the text and returns a copy of m, so a check ends the build with one return. An empty
  // text takes the first of the notices in l.lote.avisos, if there is one; the failed reads of
  // note and client use this.
  const auto recusa = [&m, &l](const QString& texto) {
    m.recusa = texto.isEmpty() && !l.lote.avisos.empty() ? l.lote.avisos.front().texto : texto;
    return m;
  };
  l.leempresa();
  if (!l.lenota()) return recusa({});
  const RegistroNfe& n = l.nota;
  if (!l.lecliente(textode(n, "CODIGO DO CLIENTE"))) return recusa({});
  const RegistroNfe& c = l.cliente;
  const std::vector<RegistroNfe> linhas = l.leservicos();
  if (linhas.empty()) return recusa(QStringLiteral("A nota não tem serviços."));
  // The edition follows the day of the DPS, not the date of the note, and is read from the
  // settings database, not from bnc.
  const EdicaoNacional edicao = edicaonacional(common::bancsenha(), e.destino, e.emissao.date());
  const bool revisao = edicao == EdicaoNacional::Revisao2026;

  const QString municipio = digitos(empresa.codmunicipioemitente);
  if (municipio.size() != 7)
    return recusa(common::comcaminho(
        QStringLiteral("O código do município da empresa (IBGE, 7 dígitos) não está no cadastro da empresa."),
        onde(common::caminhos::empresa(), {{Parte::Botao, QStringLiteral("...")}})));
  const QString cnpj = inscricao(empresa.cnpjempresa);
  // The identifier repeats what cLocEmi, CNPJ, serie and nDPS carry further down, so both must
  // come from the same values; a change to one of them belongs in both places.
  m.id = iddps(municipio, cnpj, e.serie, e.numero);
  if (m.id.isEmpty()) return recusa(QStringLiteral("Não foi possível formar o identificador da DPS (CNPJ, série ou número)."));

  // What the company states of itself for the national issuer: the NBS
  // code of its services and the IBS/CBS operation indicator.
  const db::RecordSet rse = bnc.query(
      QStringLiteral("SELECT [nfse nbs], [nfse indop] FROM EMPRESA WHERE CGC = ? ORDER BY id LIMIT 1"), {empresa.cnpjempresa});
  // No company row and a blank column both end as an empty text. nbs is required for each DPS and
  // is tested at once; indop is tested only further down, when the nature has an IBS/CBS
  // classification.
  const QString nbs = rse.count() > 0 ? digitos(rse[0].text()) : QString();
  const QString indop = rse.count() > 0 ? digitos(rse[1].text()) : QString();
  if (nbs.size() != 9)
    return recusa(common::comcaminho(QStringLiteral("Informe o código NBS dos serviços (9 dígitos) no cadastro da empresa."),
                                     onde(common::caminhos::empresa(), {{Parte::Campo, QStringLiteral("NBS:")}})));

  // The service: the first line's national code; the descriptions of all.
  const QString item = textode(linhas.front(), "ItemListaServico");
  const QString codigo = tributacaonacional(item);
  if (codigo.isEmpty())
    return recusa(common::comcaminho(
        QStringLiteral("O item da lista de serviços \"%1\" não dá o código de tributação nacional "
                       "(item e subitem da lista, com o desdobramento ou não: 7.02, 07.02.01, 14.01.01).")
            .arg(item),
        onde(common::caminhos::notaservico(), {{Parte::Campo, QStringLiteral("item da lista de serviços")},
                                               {Parte::Botao, QStringLiteral("...")}})));
  QStringList descricoes;
  for (const RegistroNfe& linha : linhas) {
    // Codes are compared, not the typed items, so a line with "7.02" and another with "07.02.01"
    // may share a note: both give 070201. An item that gives no code differs from the first and is
    // refused too.
    if (tributacaonacional(textode(linha, "ItemListaServico")) != codigo)
      return recusa(QStringLiteral("Os serviços de uma NFS-e nacional são de um só item da lista: separe-os em notas."));
    descricoes << textode(linha, "DESCRIÇÃO");
  }
  // simplified turns line breaks and runs of blanks into single spaces. The cut comes after the
  // join, so the 2000 characters hold for all lines together and the last descriptions are lost
  // first.
  const QString descricao = descricoes.join(QStringLiteral(" | ")).simplified().left(2000);
  if (descricao.isEmpty()) return recusa(QStringLiteral("O serviço não tem descrição."));

  // The provider.
  const int crt = empresa.crtempresa.trimmed().toInt();
  // crt 1 and crt 2 both give 3, and regApTribSN then tells them apart: 1 for crt 1 and 2 for crt
  // 2. A blank crtempresa reads as 0 and gives 1, without regApTribSN.
  const QString simples = crt == 4 ? QStringLiteral("2") : (crt == 1 || crt == 2) ? QStringLiteral("3") : QStringLiteral("1");
  Builder regime(QStringLiteral("regTrib"));
  regime.field(QStringLiteral("opSimpNac"), simples);
  // ME/EPP: the federal taxes by the Simples, the ISS with them unless the
  // company passed its sublimit.
  if (simples == QLatin1String("3")) regime.field(QStringLiteral("regApTribSN"), crt == 2 ? QStringLiteral("2") : QStringLiteral("1"));
  regime.field(QStringLiteral("regEspTrib"), regimeespecial(empresa.regimeprefeitura));
  const QString prestador = Builder(QStringLiteral("prest"))
                                .field(QStringLiteral("CNPJ"), cnpj)
                                .optional(QStringLiteral("fone"), telefone(empresa.telefoneempresa))
                                .optional(QStringLiteral("email"), empresa.emailempresa.trimmed().left(80))
                                .raw(regime.text())
                                .text();

  // The taker, when the client has a document: the layout takes a DPS
  // without one (the taker not identified).
  const QString documento = inscricao(textode(c, "CGC"));
  const bool pessoafisica = c[QStringLiteral("tipo")].toBool();
  QString tomador;
  // The client's tipo, not the length, chooses between CPF and CNPJ, so 11 digits on a client
  // marked as a company are refused, not sent as a CPF. With no document tomador stays empty and
  // the DPS goes without the group.
  if (!documento.isEmpty()) {
    if (documento.size() != (pessoafisica ? 11 : 14))
      return recusa(common::comcaminho(QStringLiteral("O CNPJ ou CPF do cliente não está correto no cadastro: %1 "
                                                      "(sem ele, a nota sai sem tomador identificado).")
                                           .arg(textode(c, "CGC")),
                                       onde(common::caminhos::clientes(), {{Parte::Campo, QStringLiteral("CNPJ/cpf")}})));
    const QString nome = textode(c, "CLIENTE");
    if (nome.isEmpty())
      return recusa(common::comcaminho(QStringLiteral("O cliente não tem nome no cadastro."), common::caminhos::clientes()));
    tomador = Builder(QStringLiteral("toma"))
                  .field(pessoafisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), documento)
                  .field(QStringLiteral("xNome"), nome.left(300))
                  .raw(enderecotomador(c))
                  .optional(QStringLiteral("fone"), telefone(textode(c, "DDD 1") + textode(c, "TELEFONE 1")))
                  .optional(QStringLiteral("email"), textode(c, "ENDEREÇO E MAIL").left(80))
                  .text();
  }

  Builder cservico(QStringLiteral("cServ"));
  cservico.field(QStringLiteral("cTribNac"), codigo);
  // The editions differ in the order of these two fields: Revisao2026 takes the description last,
  // the earlier ones take it before cNBS.
  if (revisao) cservico.field(QStringLiteral("cNBS"), nbs).field(QStringLiteral("xDescServ"), descricao);
  else cservico.field(QStringLiteral("xDescServ"), descricao).field(QStringLiteral("cNBS"), nbs);
  // The place of service is the company's own municipality, the same code that goes into cLocEmi.
  const QString servico =
      Builder(QStringLiteral("serv"))
          .raw(Builder(QStringLiteral("locPrest")).field(QStringLiteral("cLocPrestacao"), municipio).text())
          .raw(cservico.text())
          .text();

  // The amounts and taxes.
  const db::Money servicos = dinheiro(n, "VALOR TOTAL DOS SERVICOS");
  // A null total reads as zero and is refused here along with a negative one.
  if (servicos <= db::Money()) return recusa(QStringLiteral("A nota não tem valor de serviços."));
  const db::Money incondicionado = dinheiro(n, "descontoincondicionado");
  const db::Money condicionado = dinheiro(n, "descontocondicionado");
  // This group and tribFed begin empty and are added only when hasContent says so; a note without
  // discounts or federal withholdings gets no empty element.
  Builder descontos(QStringLiteral("vDescCondIncond"));
  if (incondicionado > db::Money()) descontos.field(QStringLiteral("vDescIncond"), valor(incondicionado));
  if (condicionado > db::Money()) descontos.field(QStringLiteral("vDescCond"), valor(condicionado));
  const bool retido = n[QStringLiteral("issretido")].toBool();
  Builder municipal(QStringLiteral("tribMun"));
  // tribISSQN is 1 for every note; only the withholding varies, with 2 when issretido is set.
  municipal.field(QStringLiteral("tribISSQN"), QStringLiteral("1"))
      .field(QStringLiteral("tpRetISSQN"), retido ? QStringLiteral("2") : QStringLiteral("1"));
  // The rate goes where the issuer cannot know it: a withholding taker.
  const db::Value aliquota = linhas.front()[QStringLiteral("ALICOTA ISS")];
  // The rate comes from the first line. A null or zero rate, or one of 10 and above, is left out
  // without refusing the note; a rate of 5 is written as 5.00.
  if (retido && !aliquota.isNull() && aliquota.toDouble() > 0 && aliquota.toDouble() < 10)
    municipal.field(QStringLiteral("pAliq"), QString::number(aliquota.toDouble(), 'f', 2));
  Builder federal(QStringLiteral("tribFed"));
  // Pairs each layout field with its note column, in the order they are written; an amount that is
  // null or not above zero leaves its field out.
  for (const auto& [campo, coluna] : {std::pair{"vRetCP", "valorinss"}, std::pair{"vRetIRRF", "IRRF"}, std::pair{"vRetCSLL", "CSLL"}}) {
    const db::Money v = dinheiro(n, coluna);
    if (v > db::Money()) federal.field(QString::fromLatin1(campo), valor(v));
  }
  const QString tributos = Builder(QStringLiteral("trib"))
                               .raw(municipal.text())
                               .raw(federal.hasContent() ? federal.text() : QString())
                               .raw(Builder(QStringLiteral("totTrib")).field(QStringLiteral("indTotTrib"), QStringLiteral("0")).text())
                               .text();
  const QString valores = Builder(QStringLiteral("valores"))
                              .raw(Builder(QStringLiteral("vServPrest")).field(QStringLiteral("vServ"), valor(servicos)).text())
                              .raw(descontos.hasContent() ? descontos.text() : QString())
                              .raw(tributos)
                              .text();

  // The IBS/CBS classification of the note's nature, where it has one.
  QString ibscbs;
  const db::RecordSet rsn = bnc.query(
      QStringLiteral("SELECT [CST IBS CBS], [CCLASSTRIB IBS CBS] FROM NATUREZAS WHERE NATUREZA = ? ORDER BY NATUREZA LIMIT 1"),
      {textode(n, "CPOF")});
  const QString cst = rsn.count() > 0 ? digitos(rsn[0].text()) : QString();
  const QString classificacao = rsn.count() > 0 ? digitos(rsn[1].text()) : QString();
  // Both codes must be complete; one without the other counts as no classification and goes to the
  // date test below.
  if (cst.size() == 3 && classificacao.size() == 6) {
    if (indop.size() != 6)
      return recusa(common::comcaminho(
          QStringLiteral("Informe o indicador da operação do IBS/CBS (6 dígitos) no cadastro da empresa."),
          onde(common::caminhos::empresa(), {{Parte::Campo, QStringLiteral("Ind. Operação IBS/CBS:")}})));
    Builder grupo(QStringLiteral("IBSCBS"));
    // finNFSe and indDest stand inside this group in the earlier editions and directly in infDPS
    // in Revisao2026, so the tests here and below are opposites and must change together.
    if (!revisao) grupo.field(QStringLiteral("finNFSe"), QStringLiteral("0"));
    grupo.field(QStringLiteral("cIndOp"), indop);
    if (!revisao) grupo.field(QStringLiteral("indDest"), QStringLiteral("0"));
    Builder trib(QStringLiteral("trib"));
    // Revisao2026 takes the two codes straight in trib; the earlier editions wrap them in gIBSCBS.
    if (revisao)
      trib.field(QStringLiteral("CST"), cst).field(QStringLiteral("cClassTrib"), classificacao);
    else
      trib.raw(Builder(QStringLiteral("gIBSCBS"))
                   .field(QStringLiteral("CST"), cst)
                   .field(QStringLiteral("cClassTrib"), classificacao)
                   .text());
    ibscbs = grupo.raw(Builder(QStringLiteral("valores")).raw(trib.text()).text()).text();
  } else if (e.emissao.date() >= ibscbsobrigatoriodesde()) {
    // A DPS of 31/12/2026 with an unclassified nature still goes out without the group; one of
    // 01/01/2027 stops here.
    return recusa(common::comcaminho(
        QStringLiteral("A natureza da operação %1 não tem o CST e a classificação tributária do IBS/CBS, "
                       "que a NFS-e nacional exige desde %2.")
            .arg(textode(n, "CPOF"), ibscbsobrigatoriodesde().toString(QStringLiteral("dd/MM/yyyy"))),
        onde(common::caminhos::naturezas(), {{Parte::Campo, QStringLiteral("CST IBS/CBS")},
                                             {Parte::Campo, QStringLiteral("cClassTrib")}})));
  }

  // The note's own date sets the competence, and the moment of the DPS only stands in when it is
  // null. A note dated 30/11 and sent on 02/12 has dCompet on 30/11 and dhEmi on 02/12.
  const QDate competencia = n[QStringLiteral("DATA EMISSAO")].isNull() ? e.emissao.date()
                                                                       : n[QStringLiteral("DATA EMISSAO")].toDateTime().date();
  Builder inf(QStringLiteral("infDPS"));
  inf.attribute(QStringLiteral("Id"), m.id)
      .field(QStringLiteral("tpAmb"), e.destino == common::NfseDestino::NacionalProducao ? QStringLiteral("1") : QStringLiteral("2"))
      .field(QStringLiteral("dhEmi"), datahoranacional(e.emissao))
      .field(QStringLiteral("verAplic"), QStringLiteral("Tarvendo"))
      .field(QStringLiteral("serie"), digitos(e.serie))
      .field(QStringLiteral("nDPS"), QString::number(e.numero))
      .field(QStringLiteral("dCompet"), competencia.toString(QStringLiteral("yyyy-MM-dd")))
      .field(QStringLiteral("tpEmit"), QStringLiteral("1"));
  if (revisao) inf.field(QStringLiteral("finNFSe"), QStringLiteral("0"));  // a regular NFS-e
  inf.field(QStringLiteral("cLocEmi"), municipio).raw(prestador).raw(tomador);
  // The recipient of the service is its taker (or, without one, not told).
  if (revisao) inf.field(QStringLiteral("indDest"), QStringLiteral("0"));
  inf.raw(servico).raw(valores).raw(ibscbs);
  m.xml = Builder(QStringLiteral("DPS"))
              .attribute(QStringLiteral("xmlns"), QString::fromLatin1(EspacoNfseNacional))
              .attribute(QStringLiteral("versao"), QStringLiteral("1.01"))
              .raw(inf.text())
              .text()
              .toUtf8();
  return m;
}

}  // namespace fiscal
