/*
 * Copies a quote's receivables into the central table titulosempresas, from which the slip page is
 * served, and builds that page's address. sacadoboleto prepares the payer's data, which
 * enviaboletos repeats on each row it sends. enviaboletos checks a receivable's bank and portfolio
 * before writing it, and stops at the first one that fails; mensagemboleto words the reason. The
 * cnpj and nota it leaves in its result are the two values that enderecoboletos puts in the query.
 */
#include "sales/online_slips_record.h"

#include <QUrl>
#include <QUrlQuery>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace sales {

namespace {

// A column's text, empty for a null.
QString texto(const db::RecordSet& rs, const char* coluna) {
  // Column names are given as UTF-8 literals; a null becomes an empty text so that callers can
  // test with isEmpty alone.
  const QVariant v = rs.value(QString::fromUtf8(coluna));
  return db::isNull(v) ? QString() : db::toText(v);
}

}  // namespace

// Nothing comes back when the client is not found. The cuts with left() bound the longer texts,
// while cnpj, state, postcode and e-mail pass uncut.
std::optional<SacadoBoleto> sacadoboleto(const db::Connection& bnc, const QString& cliente) {
  const std::optional<registers::Cliente> c = registers::lecliente(bnc, cliente);
  if (!c) return std::nullopt;
  SacadoBoleto s;
  s.sacado = c->cliente.left(60);
  s.cnpj = c->cgc;
  // Street and number share one field of at most 76 characters: 60, a comma and 15. The comma is
  // written even when the number is empty.
  s.endereco = c->endereco.left(60) + QLatin1Char(',') + c->numero.left(15);
  s.bairro = c->bairro.left(50);
  s.cidade = c->cidade.left(50);
  s.uf = c->estado;
  s.cep = c->cep;
  s.email = c->email;
  // An area code without a telephone number is not sent.
  if (!c->telefone1.isEmpty()) s.telefone = c->ddd1 + QLatin1Char(' ') + c->telefone1;
  return s;
}

QString mensagemboleto(ParadaBoleto parada) {
  switch (parada) {
    case ParadaBoleto::BancoNaoCadastrado:
      return QStringLiteral("Banco Não cadastrado corretamente!!");
    case ParadaBoleto::SemConvenio:
      return QStringLiteral("O Campo Número Convenio (cadastro do banco) não esta preenchido!!");
    case ParadaBoleto::SemCarteira:
      return QStringLiteral("Este Titulo não Possui Carteira Cadastrada impossivel continuar!!");
    case ParadaBoleto::CarteiraNaoGera:
      return QStringLiteral("Esta Carteira Não Gera boletos Vá ao cadastro de bancos e altere!!");
    // No stop has no message: it leaves the switch and gives an empty text.
    case ParadaBoleto::Nenhuma:
      break;
  }
  return {};
}

// Receivables sent before a stop stay sent, as each has its own commit. With three receivables and
// an unknown bank on the second, the result has enviados 1 and parada BancoNaoCadastrado, and the
// third is not looked at.
EnvioBoletos enviaboletos(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& central,
                          const QString& orcamento, const SacadoBoleto& sacado, const EmpresaBoleto& empresa,
                          const db::SqlCondition& filtro) {
  EnvioBoletos envio;
  envio.cnpj = empresa.cnpj;
  // The filter's SQL goes between the quote's condition and the ORDER BY, and its parameters
  // follow the quote's number for the same reason. The order by id settles which receivable gets
  // which instalment number.
  db::RecordSet contas = bnc.query(
      QStringLiteral("SELECT CODIGO, cnpj, [NUMERO DO BANCO], CARTEIRA, TITULO, pedido, [DATA EMISSAO], [DATA VENCIMENTO], "
                     "[VALOR TOTAL A PAGAR], finalidade, [CODIGO DO VENDEDOR], [NUMERO DA NOTA] FROM [CONTAS A RECEBER] "
                     "WHERE pedido = ?") +
          filtro.sql + QStringLiteral(" ORDER BY id"),
      db::Params{orcamento} + filtro.params);
  for (contas.moveFirst(); !contas.eof(); contas.moveNext()) {
    // A receivable's own cnpj takes the place of the company's, in the result too, and holds for
    // the following rows until another one is filled in.
    if (!texto(contas, "cnpj").trimmed().isEmpty()) envio.cnpj = texto(contas, "cnpj");
    // Numbers run 1, 2, 3 without gaps, since a receivable that cannot be sent ends the loop
    // instead of being skipped.
    const int parcela = envio.enviados + 1;
    const QString numerobanco = texto(contas, "NUMERO DO BANCO");

    // The same filter is applied here as to the receivables, so its columns must exist in BANCOS
    // as well.
    db::RecordSet banco =
        bnc1.query(QStringLiteral("SELECT convenio, [CODIGO DA EMPRESA], digitoconta, agencia, [NUMERO DA CONTA], [INTRUCOES 1], "
                                  "[INTRUCOES 2], [INTRUCOES 3] FROM BANCOS WHERE [CODIGO BANCO] = ?") +
                       filtro.sql + QStringLiteral(" LIMIT 1"),
                   db::Params{numerobanco} + filtro.params);
    if (banco.count() == 0) {
      envio.parada = ParadaBoleto::BancoNaoCadastrado;
      return envio;
    }
    banco.moveFirst();
    // The convenio is required for bank number 001 alone; for another bank a blank one is sent as
    // it is.
    if (numerobanco == QLatin1String("001") && texto(banco, "convenio").trimmed().isEmpty()) {
      envio.parada = ParadaBoleto::SemConvenio;
      return envio;
    }
    const db::RecordSet carteira =
        bnc1.query(QStringLiteral("SELECT gerar FROM CARTEIRAS WHERE CARTEIRAS = ? AND BANCO = ? LIMIT 1"),
                   {texto(contas, "CARTEIRA"), numerobanco});
    if (carteira.count() == 0) {
      envio.parada = ParadaBoleto::SemCarteira;
      return envio;
    }
    const QVariant gerar = carteira.valueAt(0, 0);
    // A null gerar lets the portfolio pass; it takes an explicit false to stop.
    if (!db::isNull(gerar) && !db::toFlag(gerar)) {
      envio.parada = ParadaBoleto::CarteiraNaoGera;
      return envio;
    }

    const QString pedido = texto(contas, "pedido");
    const QString nota = texto(contas, "NUMERO DA NOTA");
    // The page shows the reference as HTML: the numbers go in as text.
    QString referente;
    // Invoice 123 and quote 45 give "Ref: Nossa Nota Fiscal Número: 123<br>Nosso Orçamento Número:
    // 45". Without an invoice the text begins at the line break.
    if (!nota.isEmpty()) referente = QStringLiteral("Ref: Nossa Nota Fiscal Número: ") + nota.toHtmlEscaped();
    if (!pedido.isEmpty()) referente += QStringLiteral("<br>Nosso Orçamento Número: ") + pedido.toHtmlEscaped();

    // Names and values are paired by position alone, so a column added here needs its value at the
    // same place in valores.
    QStringList colunas{
        QStringLiteral("emp"),         QStringLiteral("sacado"),      QStringLiteral("CNPJ"),     QStringLiteral("Endereco"),
        QStringLiteral("Bairro"),      QStringLiteral("Cidade"),      QStringLiteral("UF"),       QStringLiteral("CEP"),
        QStringLiteral("email"),       QStringLiteral("Telefone"),    QStringLiteral("Convenio"), QStringLiteral("Ccedente"),
        QStringLiteral("digitoconta"), QStringLiteral("banco"),       QStringLiteral("Agencia"),  QStringLiteral("conta"),
        QStringLiteral("Carteira"),    QStringLiteral("nossonumero"), QStringLiteral("nota"),     QStringLiteral("Emissao"),
        QStringLiteral("Vencimento"),  QStringLiteral("mora"),        QStringLiteral("multa"),    QStringLiteral("Valor"),
        QStringLiteral("endemp"),      QStringLiteral("PrMen"),       QStringLiteral("SgMen"),    QStringLiteral("TrMen"),
        QStringLiteral("referente")};
    // Two places are easy to misread: CNPJ is the payer's, while the issuer's goes to empresacnpj
    // below, and nota receives the quote's number, the same value that the result's nota carries.
    db::Params valores{empresa.nome,
                       sacado.sacado,
                       sacado.cnpj,
                       sacado.endereco,
                       sacado.bairro,
                       sacado.cidade,
                       sacado.uf,
                       sacado.cep,
                       sacado.email,
                       sacado.telefone,
                       texto(banco, "convenio"),
                       texto(banco, "CODIGO DA EMPRESA"),
                       texto(banco, "digitoconta"),
                       numerobanco,
                       texto(banco, "agencia"),
                       texto(banco, "NUMERO DA CONTA"),
                       texto(contas, "CARTEIRA"),
                       texto(contas, "TITULO"),
                       pedido,
                       contas.value(QStringLiteral("DATA EMISSAO")),
                       contas.value(QStringLiteral("DATA VENCIMENTO")),
                       empresa.mora,
                       empresa.multa,
                       QVariant::fromValue(db::toMoney(contas.value(QStringLiteral("VALOR TOTAL A PAGAR")))),
                       empresa.endereco.left(80),
                       texto(banco, "INTRUCOES 1"),
                       texto(banco, "INTRUCOES 2"),
                       texto(banco, "INTRUCOES 3"),
                       referente};
    // A purpose or a salesman the receivable lacks is left out.
    const struct {
      const char* origem;
      const char* coluna;
    } opcionais[] = {{"finalidade", "finalidade"}, {"CODIGO DO VENDEDOR", "vendedor"}};
    // Name and value are appended together, which keeps the two lists in step.
    for (const auto& o : opcionais) {
      const QVariant v = contas.value(QString::fromLatin1(o.origem));
      if (db::isNull(v)) continue;
      colunas << QString::fromLatin1(o.coluna);
      valores << db::toText(v);
    }
    QStringList atribuicoes;
    // Just the fixed column names enter the SQL text; the data is bound.
    for (const QString& c : colunas) atribuicoes << c + QStringLiteral(" = ?");

    const QString seunumero = texto(contas, "CODIGO");
    // One transaction for each receivable, so the central table does not show a row deleted and
    // not yet replaced, or one with its key alone.
    db::Transaction tr(central.database());
    // The instalment number is left out of the condition on purpose of the key: a title sent
    // before as instalment 2 and now as 1 has its old row removed rather than kept beside the new
    // one.
    central.execute(QStringLiteral("DELETE FROM titulosempresas WHERE empresacnpj = ? AND seunumero = ?"),
                    {envio.cnpj, seunumero});
    // The row starts with its key, and the UPDATE fills the rest from the list of columns, whose
    // length varies with the optional ones.
    central.execute(QStringLiteral("INSERT INTO titulosempresas (empresacnpj, seunumero, parcela) VALUES (?, ?, ?)"),
                    {envio.cnpj, seunumero, parcela});
    central.execute(QStringLiteral("UPDATE titulosempresas SET ") + atribuicoes.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE empresacnpj = ? AND seunumero = ? AND parcela = ?"),
                    valores + db::Params{envio.cnpj, seunumero, parcela});
    tr.commit();
    // Raised after the commit, so the count covers rows that are really in the central table.
    envio.enviados = parcela;
    envio.nota = pedido;
  }
  return envio;
}

QString enderecoboletos(const QString& site, const QString& cnpj, const QString& nota) {
  const QString endereco = site.trimmed();
  // Without a scheme QUrl would take the host name for part of the path, so http is put in front.
  QUrl url(endereco.contains(QLatin1String("://")) ? endereco : QStringLiteral("http://") + endereco);
  QString caminho = url.path();
  while (caminho.endsWith(u'/')) caminho.chop(1);
  // Trailing slashes are cut first, so a site path of /loja/ gives /loja/boleto/boleto.asp with no
  // doubled slash.
  url.setPath(caminho + QStringLiteral("/boleto/boleto.asp"));
  QUrlQuery q;
  // QUrlQuery takes its items already percent-encoded; a raw percent sign in a value could be read
  // as the start of an escape.
  q.addQueryItem(QStringLiteral("empresacnpj"), QString::fromLatin1(QUrl::toPercentEncoding(cnpj)));
  q.addQueryItem(QStringLiteral("nota"), QString::fromLatin1(QUrl::toPercentEncoding(nota)));
  q.addQueryItem(QStringLiteral("bol"), QStringLiteral("0"));
  url.setQuery(q);
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace sales
