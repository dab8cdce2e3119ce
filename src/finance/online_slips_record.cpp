#include "finance/online_slips_record.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <limits>
#include <vector>

#include "common/note_company.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/register_values.h"

namespace finance {

namespace {

// A column's text, empty for a null.
QString texto(const db::RecordSet& rs, const char* coluna) {
  const QVariant v = rs.value(QString::fromUtf8(coluna));
  return db::isNull(v) ? QString() : db::toText(v);
}

// The bank of a receivable as its slips carry it.
struct BancoBoleto {
  QString convenio, cedente, digitoconta, agencia, conta, instrucoes[3];
};

// The bank row of that number (within the company filter); a stop when
// there is none or bank 001 has no agreement number.
ParadaBoleto lebanco(const db::Connection& bnc1, const QString& numerobanco, const db::SqlCondition& filtro, BancoBoleto& b) {
  db::RecordSet banco =
      bnc1.query(QStringLiteral("SELECT convenio, [CODIGO DA EMPRESA], digitoconta, agencia, [NUMERO DA CONTA], [INTRUCOES 1], "
                                "[INTRUCOES 2], [INTRUCOES 3] FROM BANCOS WHERE [CODIGO BANCO] = ?") +
                     filtro.sql + QStringLiteral(" LIMIT 1"),
                 db::Params{numerobanco} + filtro.params);
  if (banco.count() == 0) return ParadaBoleto::BancoNaoCadastrado;
  banco.moveFirst();
  b = BancoBoleto{texto(banco, "convenio"),    texto(banco, "CODIGO DA EMPRESA"), texto(banco, "digitoconta"),
                  texto(banco, "agencia"),     texto(banco, "NUMERO DA CONTA"),
                  {texto(banco, "INTRUCOES 1"), texto(banco, "INTRUCOES 2"), texto(banco, "INTRUCOES 3")}};
  if (numerobanco == QLatin1String("001") && b.convenio.trimmed().isEmpty()) return ParadaBoleto::SemConvenio;
  return ParadaBoleto::Nenhuma;
}

// The reference the page shows, as HTML: the numbers and remarks go in as text.
QString referencia(const QString& nota, const QString& pedido, const QString& observacoes) {
  QString r;
  if (!nota.isEmpty()) r = QStringLiteral("Ref: Nossa Nota Fiscal Número: ") + nota.toHtmlEscaped();
  if (!pedido.isEmpty()) r += QStringLiteral("<br>Nosso Orçamento Número: ") + pedido.toHtmlEscaped();
  if (!observacoes.isEmpty()) r += QStringLiteral("<br>Observacoes: ") + observacoes.left(120).toHtmlEscaped();
  return r;
}

// One central row of a title: its key (the CNPJ, the column that names
// the title, seunumero or nota, its value and the parcel) and the columns
// its update sets.
struct ParcelaBoleto {
  QString cnpj, chave, titulo;
  int parcela = 0;
  QStringList colunas;
  db::Params valores;
};

ParcelaBoleto compoe(const db::RecordSet& contas, const BancoBoleto& b, const SacadoBoleto& sacado, const EmpresaBoleto& empresa,
                     const QString& cnpj, int parcela, const QString& nota, const QString& referente) {
  ParcelaBoleto p{cnpj, QStringLiteral("seunumero"), texto(contas, "CODIGO"), parcela, {}, {}};
  p.colunas = QStringList{
      QStringLiteral("emp"),         QStringLiteral("sacado"),      QStringLiteral("CNPJ"),     QStringLiteral("Endereco"),
      QStringLiteral("Bairro"),      QStringLiteral("Cidade"),      QStringLiteral("UF"),       QStringLiteral("CEP"),
      QStringLiteral("email"),       QStringLiteral("Telefone"),    QStringLiteral("Convenio"), QStringLiteral("Ccedente"),
      QStringLiteral("digitoconta"), QStringLiteral("banco"),       QStringLiteral("Agencia"),  QStringLiteral("conta"),
      QStringLiteral("Carteira"),    QStringLiteral("nossonumero"), QStringLiteral("nota"),     QStringLiteral("Emissao"),
      QStringLiteral("Vencimento"),  QStringLiteral("mora"),        QStringLiteral("multa"),    QStringLiteral("Valor"),
      QStringLiteral("endemp"),      QStringLiteral("PrMen"),       QStringLiteral("SgMen"),    QStringLiteral("TrMen"),
      QStringLiteral("referente")};
  p.valores = db::Params{empresa.nome,
                         sacado.sacado,
                         sacado.cnpj,
                         sacado.endereco,
                         sacado.bairro,
                         sacado.cidade,
                         sacado.uf,
                         sacado.cep,
                         sacado.email,
                         sacado.telefone,
                         b.convenio,
                         b.cedente,
                         b.digitoconta,
                         texto(contas, "NUMERO DO BANCO"),
                         b.agencia,
                         b.conta,
                         texto(contas, "CARTEIRA"),
                         texto(contas, "TITULO"),
                         nota,
                         contas.value(QStringLiteral("DATA EMISSAO")),
                         contas.value(QStringLiteral("DATA VENCIMENTO")),
                         empresa.mora,
                         empresa.multa,
                         QVariant::fromValue(db::toMoney(contas.value(QStringLiteral("VALOR TOTAL A PAGAR")))),
                         empresa.endereco.left(80),
                         b.instrucoes[0],
                         b.instrucoes[1],
                         b.instrucoes[2],
                         referente};
  // A purpose or a salesman the receivable lacks is left out.
  const struct {
    const char* origem;
    const char* coluna;
  } opcionais[] = {{"finalidade", "finalidade"}, {"CODIGO DO VENDEDOR", "vendedor"}};
  for (const auto& o : opcionais) {
    const QVariant v = contas.value(QString::fromLatin1(o.origem));
    if (db::isNull(v)) continue;
    p.colunas << QString::fromLatin1(o.coluna);
    p.valores << db::toText(v);
  }
  return p;
}

void apaga(const db::Connection& central, const QString& cnpj, const QString& seunumero) {
  central.execute(QStringLiteral("DELETE FROM titulosempresas WHERE empresacnpj = ? AND seunumero = ?"), {cnpj, seunumero});
}

// The row inserted with its key alone, then completed by one update.
void grava(const db::Connection& central, const ParcelaBoleto& p) {
  central.execute(QStringLiteral("INSERT INTO titulosempresas (empresacnpj, %1, parcela) VALUES (?, ?, ?)").arg(p.chave),
                  {p.cnpj, p.titulo, p.parcela});
  QStringList atribuicoes;
  for (const QString& c : p.colunas) atribuicoes << c + QStringLiteral(" = ?");
  central.execute(QStringLiteral("UPDATE titulosempresas SET ") + atribuicoes.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE empresacnpj = ? AND %1 = ? AND parcela = ?").arg(p.chave),
                  p.valores + db::Params{p.cnpj, p.titulo, p.parcela});
}

const QString kColunasConta = QStringLiteral(
    "SELECT CODIGO, cnpj, [NUMERO DO BANCO], CARTEIRA, TITULO, pedido, [DATA EMISSAO], [DATA VENCIMENTO], "
    "[VALOR TOTAL A PAGAR], finalidade, [CODIGO DO VENDEDOR], [NUMERO DA NOTA], observacoes, [forma pagamento] "
    "FROM [CONTAS A RECEBER] ");

SacadoBoleto sacadodocliente(const registers::Cliente& c) {
  SacadoBoleto s;
  s.sacado = c.cliente.left(60);
  s.cnpj = c.cgc;
  s.endereco = c.endereco.left(60) + QLatin1Char(',') + c.numero.left(15);
  s.bairro = c.bairro.left(50);
  s.cidade = c.cidade.left(50);
  s.uf = c.estado;
  s.cep = c.cep;
  s.email = c.email;
  if (!c.telefone1.isEmpty()) s.telefone = c.ddd1 + QLatin1Char(' ') + c.telefone1;
  return s;
}

// The instalment a receivable's code names after its "/", before the mark
// of its note's kind ("0123/10" and "0123/10NFE" are 10); codes without
// one after those with one.
int numerodaparcela(const QString& codigo) {
  const qsizetype barra = codigo.lastIndexOf(u'/');
  if (barra < 0) return std::numeric_limits<int>::max();
  qsizetype fim = barra + 1;
  while (fim < codigo.size() && codigo[fim].isDigit()) ++fim;
  bool ok = false;
  const int n = codigo.mid(barra + 1, fim - barra - 1).toInt(&ok);
  return ok ? n : std::numeric_limits<int>::max();
}

}  // namespace

std::optional<SacadoBoleto> sacadoboleto(const db::Connection& bnc, const QString& cliente) {
  const std::optional<registers::Cliente> c = registers::lecliente(bnc, cliente);
  if (!c) return std::nullopt;
  return sacadodocliente(*c);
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
    case ParadaBoleto::Nenhuma:
      break;
  }
  return {};
}

EnvioBoletos enviaboletos(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& central,
                          const QString& orcamento, const SacadoBoleto& sacado, const EmpresaBoleto& empresa,
                          const db::SqlCondition& filtro) {
  EnvioBoletos envio;
  envio.cnpj = empresa.cnpj;
  db::RecordSet contas = bnc.query(kColunasConta + QStringLiteral("WHERE pedido = ?") + filtro.sql + QStringLiteral(" ORDER BY id"),
                                   db::Params{orcamento} + filtro.params);
  for (contas.moveFirst(); !contas.eof(); contas.moveNext()) {
    if (!texto(contas, "cnpj").trimmed().isEmpty()) envio.cnpj = texto(contas, "cnpj");
    const int parcela = envio.enviados + 1;
    const QString numerobanco = texto(contas, "NUMERO DO BANCO");
    BancoBoleto banco;
    envio.parada = lebanco(bnc1, numerobanco, filtro, banco);
    if (envio.parada != ParadaBoleto::Nenhuma) return envio;
    const db::RecordSet carteira =
        bnc1.query(QStringLiteral("SELECT gerar FROM CARTEIRAS WHERE CARTEIRAS = ? AND BANCO = ? LIMIT 1"),
                   {texto(contas, "CARTEIRA"), numerobanco});
    if (carteira.count() == 0) {
      envio.parada = ParadaBoleto::SemCarteira;
      return envio;
    }
    const QVariant gerar = carteira.valueAt(0, 0);
    if (!db::isNull(gerar) && !db::toFlag(gerar)) {
      envio.parada = ParadaBoleto::CarteiraNaoGera;
      return envio;
    }
    const QString pedido = texto(contas, "pedido");
    const ParcelaBoleto p =
        compoe(contas, banco, sacado, empresa, envio.cnpj, parcela, pedido, referencia(texto(contas, "NUMERO DA NOTA"), pedido, {}));
    db::Transaction tr(central.database());
    apaga(central, p.cnpj, p.titulo);
    grava(central, p);
    tr.commit();
    envio.enviados = parcela;
    envio.nota = pedido;
  }
  return envio;
}

EnvioTitulo enviatitulo(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& central, const QString& codigo,
                        const SacadoBoleto& sacado, const EmpresaBoleto& empresa, const db::SqlCondition& filtro) {
  EnvioTitulo envio;
  envio.cnpj = empresa.cnpj;
  db::RecordSet contas = bnc.query(kColunasConta + QStringLiteral("WHERE CODIGO = ?") + filtro.sql + QStringLiteral(" ORDER BY id"),
                                   db::Params{codigo} + filtro.params);
  std::vector<ParcelaBoleto> parcelas;
  for (contas.moveFirst(); !contas.eof(); contas.moveNext()) {
    if (!texto(contas, "cnpj").trimmed().isEmpty()) envio.cnpj = texto(contas, "cnpj");
    BancoBoleto banco;
    envio.parada = lebanco(bnc1, texto(contas, "NUMERO DO BANCO"), filtro, banco);
    if (envio.parada != ParadaBoleto::Nenhuma) return envio;
    const QString nota = texto(contas, "NUMERO DA NOTA");
    envio.referente = referencia(nota, texto(contas, "pedido"), texto(contas, "observacoes"));
    for (int i = 0; i < 3; ++i) envio.instrucoes[i] = banco.instrucoes[i];
    parcelas.push_back(compoe(contas, banco, sacado, empresa, envio.cnpj, int(parcelas.size()) + 1, nota, envio.referente));
  }
  if (parcelas.empty()) return envio;
  db::Transaction tr(central.database());
  apaga(central, parcelas.front().cnpj, codigo);
  for (const ParcelaBoleto& p : parcelas) grava(central, p);
  tr.commit();
  envio.enviados = int(parcelas.size());
  return envio;
}

RegistroBoletos registraboletos(const db::Connection& bnc, const db::Connection& bnc1, const AbreServico& servico,
                                const QString& nota, const NotaBoletos& tipo, const EmpresaBoleto& empresa,
                                const db::SqlCondition& filtro, const QString& daempresa) {
  using Fim = RegistroBoletos::Fim;
  RegistroBoletos r;
  // The header table is one of the three note tables, never a typed text.
  const bool nfce = tipo.tabela.compare(QLatin1String("NFCE"), Qt::CaseInsensitive) == 0;
  if (!nfce && tipo.tabela.compare(QLatin1String("NOTAS"), Qt::CaseInsensitive) != 0 &&
      tipo.tabela.compare(QLatin1String("NOTAS1"), Qt::CaseInsensitive) != 0) {
    r.fim = Fim::NotaNaoSalva;
    return r;
  }
  const db::RecordSet cabecalho =
      bnc.query(QStringLiteral("SELECT [CODIGO DO CLIENTE]%1 FROM [%2] WHERE [NUMERO DA NOTA] = ? AND status = ?")
                        .arg(nfce ? QStringLiteral(", CPF") : QString(), tipo.tabela) +
                    filtro.sql + QStringLiteral(" LIMIT 1"),
                db::Params{nota, tipo.status} + filtro.params);
  if (cabecalho.count() == 0) {
    r.fim = Fim::NotaNaoSalva;
    return r;
  }
  std::optional<registers::Cliente> cliente;
  if (nfce) {
    db::RecordSet clientes;
    registers::abreclientesporcnpj(clientes, bnc, db::toText(cabecalho.valueAt(0, 1)));
    if (clientes.count() > 0) {
      clientes.moveFirst();
      cliente = registers::lecliente(clientes);
    }
  } else {
    cliente = registers::lecliente(bnc, db::toText(cabecalho.valueAt(0, 0)));
  }
  if (!cliente) {
    r.fim = Fim::SemCliente;
    return r;
  }
  const SacadoBoleto sacado = sacadodocliente(*cliente);

  // Every receivable composed, its bank checked, before the service is touched.
  // The note's own receivables: those of its kind's codes, so a note of
  // another kind of the number (a series U beside an NF-e) lends none.
  QString onde = QStringLiteral("WHERE [NUMERO DA NOTA] = ? AND [CODIGO CLIENTE] = ? AND CODIGO IN (%1)")
                     .arg(tipo.contas.isEmpty() ? QStringLiteral("NULL") : db::placeholders(tipo.contas.size()));
  db::Params p{nota, cliente->codigo};
  for (const QString& codigo : tipo.contas) p << codigo;
  if (!daempresa.isEmpty()) {
    const db::SqlCondition f = common::filtrodocnpj(daempresa);
    onde += f.sql;
    p += f.params;
  }
  db::RecordSet contas = bnc.query(kColunasConta + onde + QStringLiteral(" ORDER BY id"), p);
  std::vector<std::pair<int, int>> ordem;  // (instalment, row)
  for (int i = 0; i < contas.count(); ++i) ordem.emplace_back(numerodaparcela(db::toText(contas.valueAt(i, 0))), i);
  std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ParcelaBoleto> parcelas;
  for (const auto& o : ordem) {
    contas.setBookmark(o.second);
    BancoBoleto banco;
    r.parada = lebanco(bnc1, texto(contas, "NUMERO DO BANCO"), filtro, banco);
    if (r.parada != ParadaBoleto::Nenhuma) {
      r.fim = Fim::Parada;
      return r;
    }
    ParcelaBoleto p = compoe(contas, banco, sacado, empresa, empresa.cnpj, int(parcelas.size()) + 1, nota,
                             referencia(nota, texto(contas, "pedido"), texto(contas, "observacoes")));
    p.chave = QStringLiteral("nota");
    p.titulo = nota;
    p.colunas << QStringLiteral("seunumero");
    p.valores << texto(contas, "CODIGO");
    const QVariant forma = contas.value(QStringLiteral("forma pagamento"));
    if (!db::isNull(forma)) {
      p.colunas << QStringLiteral("[forma pagamento]");
      p.valores << db::toText(forma);
    }
    parcelas.push_back(std::move(p));
  }

  const db::Connection* central = nullptr;
  try {
    central = &servico();
  } catch (const std::exception&) {
    r.fim = Fim::SemServico;
    return r;
  }
  db::Transaction tr(central->database());
  central->execute(QStringLiteral("DELETE FROM titulosempresas WHERE nota = ? AND empresacnpj = ? AND cnpj = ?"),
                   {nota, empresa.cnpj, sacado.cnpj});
  for (const ParcelaBoleto& p : parcelas) grava(*central, p);
  tr.commit();
  r.parcelas = int(parcelas.size());
  return r;
}

void apagatitulosremotos(const db::Connection& central, const std::vector<TituloRemoto>& titulos) {
  if (titulos.empty()) return;
  db::Transaction tr(central.database());
  for (const auto& [cnpj, codigo] : titulos) apaga(central, cnpj, codigo);
  tr.commit();
}

QString enderecoboletos(const QString& site, const QString& cnpj, const QString& nota, int bol) {
  const QString endereco = site.trimmed();
  QUrl url(endereco.contains(QLatin1String("://")) ? endereco : QStringLiteral("http://") + endereco);
  QString caminho = url.path();
  while (caminho.endsWith(u'/')) caminho.chop(1);
  url.setPath(caminho + QStringLiteral("/boleto/boleto.asp"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("empresacnpj"), QString::fromLatin1(QUrl::toPercentEncoding(cnpj)));
  q.addQueryItem(QStringLiteral("nota"), QString::fromLatin1(QUrl::toPercentEncoding(nota)));
  q.addQueryItem(QStringLiteral("bol"), QString::number(bol));
  url.setQuery(q);
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace finance
