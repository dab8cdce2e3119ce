// The ABRASF / GINFES-type RPS record: the note, the provider, the values
// and taxes, the taker, the work and the service lines with the rules of
// particular cities, proved field by field and written as the batch file.

#include <QCoreApplication>
#include <climits>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/rps/lote_rps.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"

namespace fiscal {
namespace {

using rps::Campo;

// This city has rules of its own in two places: itemdacidade takes its item from the raw text, and
// step 150 fills an empty municipal registration with blanks where the other cities get zeros.
const QString CidadeSemCadastro = QStringLiteral("4314902");

// Builds the message for a field of the wrong length, the length found first and the right one
// after it. Step 400 hands this function to confere, so its signature must stay the one confere
// takes.
QString formato(const Campo& c, int comprimento) {
  return QStringLiteral("Corrija o Tamanho do campo: ") + QString::number(comprimento) + QStringLiteral(" O Correto é : ") +
         QString::number(c.largura) + u' ' + rps::partedocampo(c) + QString(c.brancos, u' ');
}

// The area code and telephone as eleven digits: "0" before a short result;
// a number of nine digits (a mobile) after the area code whole, its
// padding zeros giving way; one of ten digits as area code and number,
// whose last eight follow.
QString telefone(const QString& area, const QString& numero) {
  QString n;
  // The length decides, not the content. A number of any other length becomes eight zeros, so the
  // area code keeps its place in the field. Step 250 counts the characters of the typed text,
  // before formatacamponumero, so an unexpected length can still arrive here.
  switch (numero.size()) {
    case 8:
    case 9:
      n = numero;
      break;
    case 10:
      n = numero.right(8);
      break;
    default:
      n = QStringLiteral("00000000");
  }
  // Area "021" with "987654321" makes twelve characters, and the loop drops one zero to give
  // "21987654321". With an eight-digit number the eleven are already exact and the zero stays.
  QString r = area + n;
  while (r.size() > 11 && r.startsWith(u'0')) r.remove(0, 1);
  return rps::zeros(r.left(11), 11);
}

// The service city's item and municipal tax code of one service line.
std::pair<QString, QString> itemdacidade(const QString& cidade, const QString& bruto) {
  // The code is cut by position, so the dots must go first. With "14.01.123456", item is "14.01",
  // d is "1401123456" and curto is "1401 ", the fifth place being a blank to keep the item's width
  // of five.
  const QString t = rps::apara(bruto);
  const QString item = rps::completa(t.left(5), 5);
  QString d = t;
  d.remove(u'.');
  QString semponto = item;
  semponto.remove(u'.');
  const QString curto = semponto.left(4) + u' ';
  // From d = "1401123456" the three cities take different slices: the first six characters
  // "140112", the five from index 4 "12345", and up to ten from index 5 "23456".
  if (cidade == QLatin1String("3304557")) return {curto, rps::completa(d.left(6), 20)};
  if (cidade == QLatin1String("3300456")) return {curto, rps::completa(d.mid(4, 5), 20)};
  if (cidade == QLatin1String("3548500")) return {curto, rps::completa(d.mid(5, 10), 20)};
  if (cidade == QLatin1String("3303500")) {
    // This city reads the untrimmed text, so leading blanks count. "1401-12345" gives "1401 " and
    // "12345"; without a hyphen the code is the first five characters of the whole text.
    const qsizetype traco = bruto.indexOf(u'-');
    return {bruto.left(4) + u' ', rps::completa((traco < 0 ? bruto : bruto.mid(traco + 1)).left(5), 20)};
  }
  if (cidade == CidadeSemCadastro) {
    const QString codigo = common::formatacamponumero(bruto, 0);
    // A code wider than its field is refused, not cut. The error leaves step 300 at this line, so
    // the service lines after it are not read.
    if (codigo.size() > 20) throw platform::NumberedError(5, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    return {bruto.left(5), rps::completa(codigo, 20)};
  }
  // Every other city gets the item itself as its municipal code, dot included.
  return {item, rps::completa(item, 20)};
}

}  // namespace

// Fills the record r by field name in numbered steps, which share l, r, nota and area by
// reference. The order matters: the note and the client must be read before their fields are
// taken, and the record is proved in step 400 before step 410 writes it.
LoteRps geranfes(const db::Connection& bnc, const EntradaRps& entrada) {
  rps::Lote l(bnc, entrada);
  rps::Registro r(rps::CamposAbrasf);
  const common::IssuingCompany& e = common::empresa();
  // Bound before steps 20 and 90 read the note and the client, so these must stay references;
  // copies would keep the state from before the reading.
  const RegistroNfe& n = l.nota;
  const RegistroNfe& c = l.cliente;
  const auto dinheiro = [&n](const char* coluna) { return rps::dinheiro(exigido(n, QString::fromUtf8(coluna)).toMoney()); };
  // Money to the cent for the sums of steps 130 and 132, where dinheiro above gives the text of a
  // field.
  const auto arredondado = [&n](const char* coluna) { return exigido(n, QString::fromUtf8(coluna)).toMoney().rounded(2); };
  // The web-service box: the service city before its first "-".
  const QString cidade = rps::apara(entrada.cbws.section(u'-', 0, 0));
  // A function, not a value, because the note has not been read yet at this line.
  const auto retido = [&n] { return n[QStringLiteral("issretido")].toBool(); };

  ui::StepRunner s;
  bool nota = false;
  // The jump goes beyond the highest step number, so neither the proof nor the writing runs;
  // geranfes still returns l.lote.
  const auto fim = [&s] { s.jump(INT_MAX); };
  s.step(10, [&] { l.leempresa(); });
  s.step(20, [&] { nota = l.lenota(); });
  s.step(30, [&] {
    if (!nota) fim();
  });
  s.step(40, [&] { l.contapassagem(); });
  s.step(50, [&] { r.define("emi_CNPJ", common::formatacamponumero(e.cnpjempresa, 0)); });
  s.step(60, [&] {
    if (!l.municipio(QStringLiteral("Codigo de municipio Não digitado ação cancelada!!"))) return fim();
    r.define("emi_cMun", e.codmunicipioemitente);
  });
  s.step(70, [&] { r.define("emi_IM", rps::ajusta(common::formatacamponumero(e.imunicemitente, 0), 15)); });
  s.step(80, [&] { r.define("emi_CNAE", QStringLiteral("0000000")); });
  s.step(90, [&] {
    if (!l.lecliente(n[QStringLiteral("CODIGO DO CLIENTE")].text())) fim();
  });

  // The note.
  s.step(100, [&] { r.define("ide_nNF", rps::zeros(exigido(n, QStringLiteral("NUMERO DA NOTA")).text(), 15)); });
  s.step(101, [&] { r.define("ide_serie", QStringLiteral("00000")); });
  s.step(102, [&] { r.define("ide_Tipo", QStringLiteral("1")); });
  s.step(103, [&] { r.define("ide_dEmi", rps::dataemissao(exigido(n, QStringLiteral("DATA EMISSAO")).toDateTime())); });
  s.step(104, [&] { r.define("ide_dNatu", exigido(n, QStringLiteral("CPOF")).text().left(1)); });
  s.step(105, [&] {
    bool numero = false;
    // "03" becomes "3"; an empty text, zero or one that is not a number becomes a single blank,
    // which keeps the field one character wide.
    const int regime = rps::apara(e.regimeprefeitura).toInt(&numero);
    r.define("ide_regime", numero && regime != 0 ? QString::number(regime) : QStringLiteral(" "));
  });
  s.step(106, [&] {
    // A text that is not a number converts to 0 and so counts as "2", the same as any code other
    // than 1 or 2.
    const int crt = rps::apara(e.crtempresa).toInt();
    r.define("OptanteSimplesNacional", crt == 1 || crt == 2 ? QStringLiteral("1") : QStringLiteral("2"));
  });
  s.step(107, [&] { r.define("IncentivadorCultural", e.incentivocultural); });
  s.step(108, [&] { r.define("Status", n[QStringLiteral("CANCELADA")].toBool() ? QStringLiteral("2") : QStringLiteral("1")); });
  s.step(109, [&] {
    const QString subst = n[QStringLiteral("nfesubstituida")].text();
    const QString aparado = rps::apara(subst);
    if (aparado.isEmpty()) return r.define("rpssubs", QString(21, u' '));
    if (aparado.size() > 15) throw platform::NumberedError(5, QStringLiteral("Chamada de procedimento ou argumento inválido"));
    // The field is 21 characters: fifteen for the number, aligned right with blanks, and six for
    // the fixed ending. "1234" gets eleven blanks before it and "000001" after it.
    r.define("rpssubs", QString(15 - aparado.size(), u' ') + subst + QStringLiteral("000001"));
  });

  // Values and taxes.
  s.step(110, [&] { r.define("valorservicos", dinheiro("VALOR TOTAL DOS SERVICOS")); });
  s.step(111, [&] { r.define("valordeducoes", dinheiro("valordeducoes")); });
  s.step(112, [&] { r.define("valorpis", dinheiro("PIS")); });
  s.step(113, [&] { r.define("valorcofins", dinheiro("COFINS")); });
  s.step(114, [&] { r.define("valorinss", dinheiro("valorinss")); });
  s.step(115, [&] { r.define("valorir", dinheiro("IRRF")); });
  s.step(116, [&] { r.define("valorcsll", dinheiro("CSLL")); });
  s.step(120, [&] {
    // Tax withheld goes into both fields with the same amount; otherwise the withheld field is
    // zeros and the tax comes from its own column. Step 300 may still overwrite valoriss, so it
    // has to come later.
    r.define("issretido", retido() ? QStringLiteral("1") : QStringLiteral("2"));
    if (retido()) {
      r.define("valoriss", dinheiro("valorissretido"));
      r.define("valorissretido", dinheiro("valorissretido"));
    } else {
      r.define("valorissretido", QString(15, u'0'));
      r.define("valoriss", dinheiro("VALOR DO ISS"));
    }
  });
  s.step(130, [&] {
    // Each amount is rounded before the subtraction. With services of 100.00, deductions of 10.004
    // and a discount of 5.004 the base is 85.00; rounding only the result would give 84.99.
    r.define("basecalculo", rps::dinheiro(arredondado("VALOR TOTAL DOS SERVICOS") - arredondado("valordeducoes") -
                                          arredondado("descontoincondicionado") - arredondado("descontocondicionado")));
  });
  s.step(131, [&] { r.define("outrasretencoes", dinheiro("outrasretencoes")); });
  s.step(132, [&] {
    // The deductions lower the base but not this net value, and the ISS counts only when withheld.
    // Services of 1000.00 less PIS 6.50, COFINS 30.00 and withheld ISS 50.00 leave 913.50.
    db::Money v = arredondado("VALOR TOTAL DOS SERVICOS");
    for (const char* coluna : {"PIS", "COFINS", "valorinss", "IRRF", "CSLL", "outrasretencoes"}) v -= arredondado(coluna);
    if (retido()) v -= arredondado("valorissretido");
    // Every discount to the cent, as the base takes them.
    v -= arredondado("descontoincondicionado");
    v -= arredondado("descontocondicionado");
    r.define("valorliquidonfse", rps::dinheiro(v));
  });
  s.step(133, [&] { r.define("descontoincondicionado", dinheiro("descontoincondicionado")); });
  s.step(134, [&] { r.define("descontocondicionado", dinheiro("descontocondicionado")); });
  s.step(140, [&] { rps::documentodotomador(r, c); });
  s.step(150, [&] {
    const QString inscricao = rps::apara(c[QStringLiteral("Insc Municipal")].text());
    const bool semcadastro = cidade == CidadeSemCadastro;
    if (inscricao.isEmpty()) return r.define("dest_cIMun", QString(15, semcadastro ? u' ' : u'0'));
    QString campo = rps::ajusta(common::formatacamponumero(inscricao, 0), 15);
    // Replaces every blank in the adjusted field, padding included, so it must follow ajusta.
    if (!semcadastro) campo.replace(u' ', u'0');
    r.define("dest_cIMun", campo);
  });

  // The taker.
  s.step(200, [&] {
    r.define("dest_xNome", rps::ajusta(common::formatacampoalfa(exigido(c, QStringLiteral("CLIENTE")).text(), 0), 115));
  });
  s.step(201, [&] {
    r.define("dest_xLgr", rps::ajusta(common::formatacampoalfa(exigido(c, QStringLiteral("ENDEREÇO")).text(), 0), 125));
  });
  s.step(210, [&] {
    for (const auto& [campo, coluna, largura] : {std::tuple{"dest_nro", "numero", 10}, std::tuple{"dest_xCpl", "complemento", 60},
                                                 std::tuple{"dest_xBairro", "bairro", 60}}) {
      const db::Value& v = c[QString::fromUtf8(coluna)];
      r.define(campo, v.isNull() ? QString(largura, u' ') : rps::ajusta(common::formatacampoalfa(v.text(), 0), largura));
    }
  });
  s.step(220, [&] {
    for (const auto& [campo, coluna] : {std::pair{"dest_cMun", "codigo municipio"}, std::pair{"dest_UF", "ESTADO"}}) {
      const db::Value& v = c[QString::fromUtf8(coluna)];
      // A NULL here is recorded through ausente, not filled with blanks as in step 210.
      if (v.isNull())
        r.ausente(campo);
      else
        r.define(campo, v.text());
    }
  });
  s.step(230, [&] {
    const db::Value& cep = c[QStringLiteral("CEP")];
    r.define("dest_CEP", cep.isNull() ? QString(8, u' ') : common::formatacamponumero(cep.text(), 0));
  });
  // Filled in step 240 and read in step 250; it is declared outside both so that it outlives them
  // until the run ends.
  QString area;
  s.step(240, [&] {
    const db::Value& ddd = c[QStringLiteral("DDD 1")];
    const QString a = rps::apara(ddd.text());
    // A NULL area code passes as "000", but one that is present and blank stops the run. "21"
    // becomes "021", and more than three characters leave the area empty.
    if (!ddd.isNull() && a.isEmpty()) {
      l.avisa(QStringLiteral("Favor informar o DDD do cliente corretamente!!"), common::shared().titulomsg);
      return fim();
    }
    area = ddd.isNull() ? QStringLiteral("000") : a.size() <= 3 ? rps::zeros(a, 3) : QString();
  });
  s.step(250, [&] {
    const db::Value& fone = c[QStringLiteral("TELEFONE 1")];
    const QString p = rps::apara(fone.text());
    if (fone.isNull() || p.size() <= 7) {
      l.avisa(QStringLiteral("Favor informar o Telefone do cliente corretamente!!"), common::shared().titulomsg);
      return fim();
    }
    r.define("dest_fone", telefone(area, common::formatacamponumero(p, 0)));
  });
  s.step(260, [&] {
    const db::Value& email = c[QStringLiteral("ENDEREÇO E MAIL")];
    r.define("dest_email", email.isNull() ? QString(80, u' ') : rps::ajusta(email.text(), 80));
  });
  s.step(270, [&] {
    r.define("interRazaoSocial", QString(115, u' '));
    r.define("intercpf", QString(11, u' '));
    r.define("intercnpj", QString(14, u' '));
    r.define("interInscricaoMunicipal", QString(15, u' '));
  });
  s.step(280, [&] {
    for (const char* coluna : {"codigoobra", "art"}) {
      const db::Value& v = n[QString::fromUtf8(coluna)];
      // The column name serves as the field name too, so the two must stay the same.
      r.define(coluna, v.isNull() ? QString(15, u' ') : rps::completa(common::formatacamponumero(v.text(), 0), 15));
    }
  });

  // The service lines: each overwrites the one before, the last one read
  // stands.
  s.step(300, [&] {
    for (const RegistroNfe& linha : l.leservicos()) {
      const auto [item, codigo] = itemdacidade(cidade, exigido(linha, QStringLiteral("ItemListaServico")).text());
      r.define("itemlistaservico", item);
      r.define("CodigoTributacaoMunicipio", codigo);
      const QString descricao =
          rps::barras(common::formatacampoalfa(rps::apara(exigido(linha, QStringLiteral("DESCRIÇÃO")).text()), 0));
      // The length is tested after formatacampoalfa and barras, on the very text that goes into
      // the field.
      if (descricao.size() > 2000)
        throw platform::NumberedError(5, QStringLiteral("Chamada de procedimento ou argumento inválido"));
      r.define("Discriminacao", rps::completa(descricao, 2000));
      r.define("Aliquota", rps::aliquota(exigido(linha, QStringLiteral("ALICOTA ISS")).toDouble()));
      // Replaces the tax amount set in step 120 with zeros, whether or not it was withheld.
      if (cidade == QLatin1String("3300456")) r.define("valoriss", QString(15, u'0'));
    }
  });

  // The record proved and written.
  s.step(400, [&] {
    const QString titulo = QCoreApplication::applicationName();
    // A failed proof jumps past step 410, so grava is not called.
    if (!l.confere(r, r.largura(), formato, 0, titulo)) fim();
  });
  s.step(410, [&] { l.grava(r.texto()); });

  // Reports the step number with the error, then answers next() where fim would jump to the end.
  s.run([&l](int passo, const platform::NumberedError& x) {
    l.avisa((QStringLiteral("Erro na linha %1 - %2").arg(passo).arg(x.number()) + QStringLiteral(" - ") + platform::errorText(x)),
            QStringLiteral("geranfes"), true, ui::vbExclamation | ui::vbOKOnly);
    return ui::StepRunner::next();
  });
  return l.lote;
}

// Any provider number other than 1 and 2, zero and negatives included, goes to geranfes.
LoteRps geralote(const db::Connection& bnc, int provedornfse, const EntradaRps& e) {
  switch (provedornfse) {
    case 1:
      return geranfesdsf(bnc, e);
    case 2:
      return geranfespaulistana(bnc, e);
    default:
      return geranfes(bnc, e);
  }
}

}  // namespace fiscal
