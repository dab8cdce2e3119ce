// The DSF RPS batch: one header record of 2459 characters that describes
// the note (issuer, client, taxes withheld, remarks), then one line of 122
// characters per service line.

#include <QStringList>

#include "common/fixed_fields.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/rps/lote_rps.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"

namespace fiscal {
namespace {

using rps::Campo;

// The header's fields in record order, with the blanks after each name in
// its width box.
constexpr Campo Cabecalho[] = {
    {"tiporegistro", 1, 1},
    {"emi_IM", 11, 1},
    {"razaosocialnome", 120, 1},
    {"ide_tpNF", 20, 1},
    {"ide_serie", 2, 1},
    {"ide_nNF", 12, 1},
    {"ide_dEmi", 19, 1},
    {"ide_Situ", 1, 1},
    {"SerieRPSSubstituido", 10, 1},
    {"NumeroRPSSubstituido", 10, 1},
    {"NumeroNFSeSubstituida", 10, 1},
    {"DataEmissaoNFSeSubstituida", 10, 2},
    {"SeriePrestacao", 2, 1},
    {"dest_cIMun", 11, 1},
    {"dest_CNPJ", 14, 1},
    {"dest_xNome", 120, 1},
    {"DocTomadorEstrangeiro", 20, 1},
    {"TipoLogradouroTomador", 10, 1},
    {"dest_xLgr", 50, 3},
    {"dest_nro", 9, 4},
    {"dest_xCpl", 30, 3},
    {"TipoBairroTomador", 10, 1},
    {"dest_xBairro", 50, 1},
    {"dest_cMun", 10, 1},
    {"dest_xMun", 50, 1},
    {"dest_CEP", 8, 1},
    {"dest_email", 60, 1},
    {"itemlistaservico", 9, 1},
    {"Aliquota", 6, 1},
    {"TipoRecolhimento", 1, 1},
    {"MunicipioPrestacao", 10, 2},
    {"MunicipioPrestacaoDescricao", 30, 1},
    {"Operacao", 1, 1},
    {"Tributacao", 1, 1},
    {"valorpis", 15, 1},
    {"valorcofins", 15, 1},
    {"valorinss", 15, 1},
    {"valorir", 15, 1},
    {"valorcsll", 15, 1},
    {"AliquotaPIS", 6, 1},
    {"AliquotaCOFINS", 6, 1},
    {"AliquotaINSS", 6, 1},
    {"AliquotaIR", 6, 1},
    {"AliquotaCSLL", 6, 1},
    {"descricaonota", 1500, 1},
    {"dest_fone", 11, 3},
    {"emi_fone", 11, 4},
    {"MotCancelamento", 80, 1},
    {"intercnpj", 14, 3},
};

// The record type, the district type and the operation codes carry no
// width test of their own.
bool testado(const Campo& c) {
  // A field named here stays out of the list that errados gives, but its characters still count in
  // the total that confere compares. A record wrong only in one of these is refused with the
  // general notice alone.
  static const QStringList livres{QStringLiteral("tiporegistro"), QStringLiteral("TipoBairroTomador"), QStringLiteral("Operacao"),
                                  QStringLiteral("Tributacao")};
  return !livres.contains(QLatin1String(c.nome));
}

// The text of one width box, passed to confere, which calls it for each field of the wrong size. A
// dest_xLgr of 48 characters gives "Corrija o Tamanho do campo dest_xLgr   : esta com 48 O Correto
// é : 50", with the three blanks taken from the field's row.
QString formato(const Campo& c, int comprimento) {
  return QStringLiteral("Corrija o Tamanho do campo ") + QLatin1String(c.nome) + QString(c.brancos, u' ') +
         QStringLiteral(": esta com ") + QString::number(comprimento) + QStringLiteral(" O Correto é : ") +
         QString::number(c.largura);
}

// The withheld amount as a percent of the services total, rounded to
// hundredths (a half to even), six digits with two implied decimals.
QString percentual(db::Money valor, db::Money total) {
  // A zero amount leaves before the division, so a note with a zero total and nothing withheld
  // still gets its zeros. An amount on a zero total throws, and geranfesdsf turns that into a
  // notice.
  if (valor == db::Money()) return QStringLiteral("000000");
  if (total == db::Money()) throw platform::NumberedError(11, QStringLiteral("Divisão por zero"));
  // Both operands carry the same raw scale, which cancels in the quotient, so the factor 10000
  // alone sets the unit: hundredths of a percent. 6.50 on 1000.00 gives q = 65, that is 0.65 %.
  const qint64 num = valor.raw() * 10000;
  const qint64 den = total.raw();
  // Integer division cuts toward zero and the remainder takes the sign of num. That is why the
  // rounding below works on absolute values and keeps the sign apart; q itself may be 0 and then
  // shows no sign.
  qint64 q = num / den;
  const qint64 resto = num % den;
  const bool negativo = (num < 0) != (den < 0);
  const qint64 dobro = 2 * (resto < 0 ? -resto : resto);
  const qint64 absden = den < 0 ? -den : den;
  // Twice the remainder is compared with the divisor, so no fraction is needed. 1.25 on 1000.00 is
  // 12.5 hundredths and stays at the even 12; 1.35 is 13.5 and goes up to 14.
  if (dobro > absden || (dobro == absden && (q % 2 != 0))) q += negativo ? -1 : 1;
  return common::formatacamponumero(db::Money::fromCents(q), 6);
}

// A quantity as its digits, the decimal separator dropped (1.5 gives 15).
QString digitosdaquantidade(double q) {
  // The six fixed decimals guarantee a point in the text, and the point stops the loop before it
  // can eat zeros of the whole part: 10 becomes "10.000000", then "10.", then "10".
  QString t = QString::number(q, 'f', 6);
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u'.')) t.chop(1);
  return common::formatacamponumero(t, 0);
}

}  // namespace

// Reads company, note, pass, municipality and client in that order, fills the header by field
// name, collects the item lines, then proves and writes. Each way out returns l.lote with the
// notices queued so far, so the caller learns the outcome from it.
LoteRps geranfesdsf(const db::Connection& bnc, const EntradaRps& entrada) {
  EntradaRps servico = entrada;
  // Lote picks the table and the identity of the note by this type. It is set on a copy, so the
  // caller's entry keeps its own value.
  servico.tiponota = 4;
  rps::Lote l(bnc, servico);
  const auto aviso = [&l](const QString& texto) {
    l.avisa(texto, common::shared().titulomsg, true, ui::vbExclamation | ui::vbOKOnly);
  };
  // Tested before anything is read or counted, so a company without the code uses up no pass.
  if (const std::optional<QString> falta = rps::semsiafi()) {
    aviso(*falta);
    return l.lote;
  }
  // The step reached, put into the notice when something throws. It has to be moved on before the
  // work it stands for, or the notice names the previous step.
  int passo = 10;
  try {
    l.leempresa();
    passo = 20;
    if (!l.lenota()) return l.lote;
    passo = 30;
    // The pass is taken before the checks that follow, so a run that ends at one of them has
    // already used its number.
    l.contapassagem();
    passo = 40;
    if (!l.municipio(QStringLiteral("Codigo de municipio Não digitado!! Ação cancelada!!"))) return l.lote;
    // The client the note form opened for its client box.
    passo = 50;
    // The first five characters of the entry serve as the client's code here, while grava hands
    // the whole entry to the folder lookup.
    if (!l.lecliente(entrada.cliente.left(5))) return l.lote;
    const RegistroNfe& n = l.nota;
    const RegistroNfe& c = l.cliente;
    const common::IssuingCompany& e = common::empresa();
    const auto texto = [](const RegistroNfe& r, const char* coluna) { return r[QString::fromUtf8(coluna)].text(); };
    const auto limpo = [](const QString& s) { return common::formatacampoalfa(s, 0); };
    const auto digitos = [](const QString& s) { return common::formatacamponumero(s, 0); };
    // Fields may be defined in any order, since the layout alone decides their place in the text.
    // One that is forgotten adds no characters, which makes the record too short for confere.
    rps::Registro r(Cabecalho);

    // 1. Fixed, issuer and note fields.
    passo = 100;
    r.define("tiporegistro", QStringLiteral("R"));
    r.define("emi_IM", rps::ajusta(digitos(e.imunicempresa), 11));
    r.define("razaosocialnome", rps::ajusta(e.nomeempresa, 120));
    r.define("ide_tpNF", rps::completa(QStringLiteral("RPS"), 20));
    r.define("ide_serie", QStringLiteral("NF"));
    // Filled on the left and never cut: 123 becomes 000000000123, and a number longer than 12
    // digits makes the record too long to pass.
    r.define("ide_nNF", rps::zeros(exigido(n, QStringLiteral("NUMERO DA NOTA")).text(), 12));
    r.define("ide_dEmi", rps::dataemissao(exigido(n, QStringLiteral("DATA EMISSAO")).toDateTime()));
    r.define("ide_Situ", QStringLiteral("N"));
    r.define("SerieRPSSubstituido", QString(10, u' '));
    r.define("NumeroRPSSubstituido", QStringLiteral("0000000000"));
    r.define("NumeroNFSeSubstituida", QStringLiteral("0000000000"));
    r.define("DataEmissaoNFSeSubstituida", QStringLiteral("1900-01-01"));
    r.define("SeriePrestacao", QStringLiteral("99"));
    // Taken as the company holds it, neither filled nor cut, so it has to bring the ten characters
    // of its box.
    r.define("MunicipioPrestacao", e.codsiafi);
    r.define("MunicipioPrestacaoDescricao", limpo(e.nomepreenchido));
    // If the record is refused, the box for this field reports the length of the name as held, not
    // of the cleaned text. The total that confere compares still counts the cleaned text.
    r.mede("MunicipioPrestacaoDescricao", int(e.nomepreenchido.size()));
    r.define("emi_fone", rps::ajusta(digitos(e.telefoneempresa), 11));
    r.define("MotCancelamento", QString(80, u' '));
    r.define("intercnpj", QString(14, u' '));

    // 2. Withheld amounts and their rates on the services total.
    passo = 200;
    const db::Money total = exigido(n, QStringLiteral("VALOR TOTAL DOS SERVICOS")).toMoney();
    // Each row ties the amount field, its rate field and the note's column together, so a tax is
    // added or changed in one place. The same amount v feeds both fields.
    for (const auto& [campo, taxa, coluna] :
         {std::tuple{"valorpis", "AliquotaPIS", "PIS"}, std::tuple{"valorcofins", "AliquotaCOFINS", "COFINS"},
          std::tuple{"valorinss", "AliquotaINSS", "valorinss"}, std::tuple{"valorir", "AliquotaIR", "IRRF"},
          std::tuple{"valorcsll", "AliquotaCSLL", "CSLL"}}) {
      const db::Money v = exigido(n, QString::fromUtf8(coluna)).toMoney();
      r.define(campo, rps::dinheiro(v));
      r.define(taxa, percentual(v, total));
    }

    // 3. The client, its city in the SIAFI register and its postal code.
    passo = 300;
    const db::Value& inscricao = c[QStringLiteral("Insc Municipal")];
    // The zeros go on the right, unlike those of the note number: 12345 becomes 12345000000. A
    // column without value gives blanks instead.
    r.define("dest_cIMun", inscricao.isNull() ? QString(11, u' ') : digitos(inscricao.text()).left(11).leftJustified(11, u'0'));
    // Neither filled nor cut, so a document that does not have 14 digits changes the length of the
    // record and confere refuses it.
    r.define("dest_CNPJ", rps::apara(digitos(exigido(c, QStringLiteral("CGC")).text())));
    r.define("dest_xNome", rps::ajusta(limpo(exigido(c, QStringLiteral("CLIENTE")).text()), 120));
    r.define("DocTomadorEstrangeiro", QString(20, u' '));
    r.define("TipoLogradouroTomador", QString(10, u' '));
    r.define("dest_xLgr", rps::ajusta(limpo(exigido(c, QStringLiteral("ENDEREÇO")).text()), 50));
    for (const auto& [campo, coluna, largura] : {std::tuple{"dest_nro", "numero", 9}, std::tuple{"dest_xCpl", "complemento", 30},
                                                 std::tuple{"dest_xBairro", "bairro", 50}}) {
      const db::Value& v = c[QString::fromUtf8(coluna)];
      r.define(campo, v.isNull() ? QString(largura, u' ') : rps::ajusta(limpo(v.text()), largura));
    }
    r.define("TipoBairroTomador", QString(10, u' '));
    passo = 310;
    const QString cidade = texto(c, "cidade").toUpper();
    // The name is looked up both in capitals and in its cleaned form, so a register row written
    // either way is found. The order by key keeps the choice the same from run to run when two
    // rows match.
    const db::RecordSet siafi =
        bnc.query(QStringLiteral("SELECT nome, [cod siafi] FROM siafi WHERE nome = ? OR nome = ? ORDER BY [__chave] LIMIT 1"),
                  {cidade, limpo(cidade)});
    if (siafi.count() == 0) {
      aviso(QStringLiteral("Cidade deste cliente nao esta na tabela Siafi entre em contato com a quilmar ") +
            common::instalacao().telefonesuporte);
      return l.lote;
    }
    // Six blanks complete a four-character code to the ten of the box: 1234 is followed by six
    // blanks.
    r.define("dest_cMun", siafi[1].text() + QString(6, u' '));
    r.define("dest_xMun", rps::completa(limpo(siafi[0].text()), 50));
    const db::Value& cep = c[QStringLiteral("CEP")];
    r.define("dest_CEP", cep.isNull() ? QString(8, u' ') : rps::ajusta(digitos(cep.text()), 8));

    // 4. The client's telephone.
    passo = 400;
    const std::optional<QString> telefone = rps::telefonedotomador(l);
    // The notice is already queued by telefonedotomador.
    if (!telefone) return l.lote;
    r.define("dest_fone", *telefone);

    // 5. E-mail and the ISS withheld.
    passo = 500;
    const db::Value& email = c[QStringLiteral("ENDEREÇO E MAIL")];
    r.define("dest_email", email.isNull() ? QString(60, u' ') : rps::ajusta(email.text(), 60));
    r.define("TipoRecolhimento", n[QStringLiteral("issretido")].toBool() ? QStringLiteral("R") : QStringLiteral("A"));

    // 6. The service lines: the header keeps the last one's item and rate.
    passo = 600;
    QStringList itens;
    // Every turn overwrites the two header fields. With no line at all they stay empty, the header
    // is 15 characters short (9 + 6) and confere stops the run.
    for (const RegistroNfe& linha : l.leservicos()) {
      r.define("itemlistaservico", rps::ajusta(rps::apara(texto(linha, "ItemListaServico")), 9));
      const double taxa = linha[QStringLiteral("ALICOTA ISS")].toDouble();
      // The format gives two whole digits, a point and four decimals, and digitos drops the point:
      // 2.5 becomes 02.5000 and then 025000.
      r.define("Aliquota", taxa == 0 ? QStringLiteral("000000") : digitos(QString::asprintf("%07.4f", taxa)));
      const db::Value& quantidade = linha[QStringLiteral("QUANTIDADE")];
      // Only a quantity without value stops the run; a stored 0 goes on into the line as zeros.
      if (quantidade.isNull()) {
        aviso(QStringLiteral("A quantidade esta Zero!! Impossivel Continuar!"));
        return l.lote;
      }
      // Items do not go through Registro::texto, which blanks the line breaks of the header, so
      // they need it done here. Each break becomes one blank, before the cut to 80.
      QString descricao = limpo(rps::apara(texto(linha, "DESCRIÇÃO")));
      // A line break inside a description would split the line.
      descricao.replace(QChar(13), QChar(u' '));
      descricao.replace(QChar(10), QChar(u' '));
      // The widths add up to the line: 1 + 80 + 10 + 15 + 15 + 1 = 122. confere measures the
      // header only, so a change to one piece has to keep this sum.
      itens << QStringLiteral("I") + rps::ajusta(descricao, 80) + rps::zeros(digitosdaquantidade(quantidade.toDouble()), 10) +
                   rps::dinheiro(exigido(linha, QStringLiteral("VALOR UNITÁRIO")).toMoney()) +
                   rps::dinheiro(exigido(linha, QStringLiteral("total")).toMoney()) + QStringLiteral("S");
    }

    // 7. and 8. Operation, taxation and the remarks.
    passo = 700;
    r.define("Operacao", n[QStringLiteral("Operacao")].isNull() ? QStringLiteral("A") : texto(n, "Operacao"));
    r.define("Tributacao", n[QStringLiteral("Tributacao")].isNull() ? QStringLiteral("T") : texto(n, "Tributacao"));
    QString observacoes;
    // The four further columns are joined only when the first has a value, each after one blank
    // even if it is empty.
    if (!n[QStringLiteral("OBSERVAÇÕES")].isNull()) {
      observacoes = texto(n, "OBSERVAÇÕES");
      for (const char* coluna : {"OBSERVAÇÕES 1", "OBSERVAÇÕES 2", "OBSERVAÇÕES 3", "OBSERVAÇÕES 4"})
        observacoes += u' ' + texto(n, coluna);
    }
    // Line breaks may still be in the text here; Registro::texto turns them into blanks one for
    // one, so the 1500 characters hold.
    r.define("descricaonota", rps::ajusta(observacoes, 1500));

    // 9. to 12. The header proved, then the file: header, line feed, items.
    passo = 900;
    if (!l.confere(r, r.largura(), formato, ui::vbExclamation, common::shared().titulomsg, testado)) return l.lote;
    passo = 910;
    // The line feeds are added after texto(), which would have blanked them. None follows the last
    // item. Sending is disabled only once grava has succeeded.
    if (l.grava(r.texto() + u'\n' + itens.join(u'\n'))) l.lote.desabilitaenvio = true;
  } catch (const platform::NumberedError& x) {
    // l is declared outside the try, so the notices queued before the error are kept and returned
    // with this one.
    aviso(QStringLiteral("Erro na linha %1 %2").arg(passo).arg(x.description()));
  } catch (const std::exception& x) {
    aviso(QStringLiteral("Erro na linha %1 %2").arg(passo).arg(QString::fromLocal8Bit(x.what())));
  }
  return l.lote;
}

}  // namespace fiscal
