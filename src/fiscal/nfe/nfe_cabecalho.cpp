#include "fiscal/nfe/nfe_cabecalho.h"

#include <algorithm>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "fiscal/nfe/montagem.h"
#include "fiscal/note_import_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/fiscal/nfe/chave.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "registers/municipio_record.h"

namespace fiscal {

QString digitosnfe(const QString& texto) { return common::formatacamponumero(texto, 0).toUpper(); }

QString textonfe(const QString& texto) {
  // "&" and "'" belong to names ("SILVA & FILHOS", "D'AVILA"): kept, for
  // the XML writer to escape; the rest of the text is folded piece by piece.
  QString saida;
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c != u'&' && c != u'\'') continue;
    saida += common::formatacampoalfa(texto.mid(inicio, i - inicio), 0) + c;
    inicio = i + 1;
  }
  saida += common::formatacampoalfa(texto.mid(inicio), 0);
  return saida.trimmed();
}

QString datahoranfe(const QDateTime& quando, const QString& fusohorario) {
  if (!quando.isValid()) return {};
  return quando.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + fusohorario;
}

QString telefonecliente(const QString& telefone) {
  QString fone = telefone.trimmed();
  if (fone.size() == 10) fone = common::formatacamponumero(fone, 0);
  fone.remove(QLatin1Char('-'));
  return fone.left(11);
}

QString indicadordestinatario(const QString& indicador, const QString& inscricao) {
  const QString dado = indicador.trimmed().isEmpty() ? QStringLiteral("1") : indicador;
  if (int(numeroinicial(dado)) != 1) return dado;
  const QString digitos = digitosnfe(inscricao);
  const bool temdigito = std::any_of(digitos.cbegin(), digitos.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  return temdigito ? dado : QStringLiteral("2");
}

namespace {

const QString Palavrachave = QStringLiteral("TARVEND");
const QString Versao = QStringLiteral("Tarvendo_V.11");

// A value that is there and not only blanks.
bool preenchido(const db::Value& v) { return !v.isNull() && !v.text().trimmed().isEmpty(); }

// The recipient's values, in the order of the recipient group.
struct Destinatario {
  QString CNPJ, CPF, xNome, xLgr, nro, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, IE, email;
};

// The NF-e client's address is complete; otherwise its message. A value
// that is empty counts as missing: the register reads none as empty.
bool enderecocompleto(MontagemNfe& m, const registers::Cliente& c) {
  const std::pair<const QString*, const char*> verificacoes[] = {
      {&c.endereco, "Cliente Sem Endereço Impossivel Continuar !!"},
      {&c.bairro, "Bairro inválido Verifique no cadastro do cliente"},
      {&c.codigomunicipio, "Codigo de Cidade inválido Verifique no cadastro do cliente"},
      {&c.cidade, "Cidade inválida Verifique no cadastro do cliente"},
      {&c.estado, "Estado inválido Verifique no cadastro do cliente"},
      {&c.cep, "CEP inválido Verifique no cadastro do cliente"},
  };
  for (const auto& [valor, mensagem] : verificacoes) {
    if (valor->trimmed().isEmpty()) {
      avisanfe(m, QString::fromUtf8(mensagem));
      return false;
    }
  }
  return true;
}

Destinatario clientenfe(const registers::Cliente& c, const QString& indIEDest) {
  Destinatario d;
  (c.pessoafisica ? d.CPF : d.CNPJ) = digitosnfe(c.cgc);
  d.xNome = textonfe(c.cliente);
  d.xLgr = textonfe(c.endereco);
  d.nro = c.numero.trimmed().isEmpty() ? QStringLiteral("S/N") : textonfe(c.numero);
  d.xBairro = textonfe(c.bairro);
  d.cMun = c.codigomunicipio;
  d.xMun = textonfe(c.cidade);
  d.UF = c.estado.trimmed().toUpper();
  d.CEP = digitosnfe(c.cep);
  if (!c.pais.isEmpty()) {
    d.cPais = c.pais.left(4);
    d.xPais = c.pais.mid(7);
  } else {
    d.cPais = QStringLiteral("1058");
    d.xPais = QStringLiteral("BRASIL");
  }
  d.fone = telefonecliente(c.telefone1);
  const int indicador = int(numeroinicial(indIEDest));
  if (indicador != 9 && indicador != 2) d.IE = digitosnfe(c.inscricaoestadual);
  d.email = c.email;
  if (d.cPais != QLatin1String("1058")) {
    d.CNPJ.clear();
    d.IE.clear();
  }
  return d;
}

// The NFC-e consumer, from the header. A consumer without country is in
// Brazil; the municipality's name comes from the consumer's city.
Destinatario consumidornfce(const RegistroNfe& cab) {
  Destinatario d;
  d.CPF = digitosnfe(cab[QStringLiteral("cpf")].text());
  d.xNome = textonfe(cab[QStringLiteral("nome")].text());
  d.xLgr = textonfe(cab[QStringLiteral("ENDEREÇO")].text());
  d.nro = textonfe(cab[QStringLiteral("numeroend")].text());
  if (d.nro.isEmpty() && !d.xLgr.isEmpty()) d.nro = QStringLiteral("S/N");
  d.xBairro = textonfe(cab[QStringLiteral("bairro")].text());
  d.cMun = cab[QStringLiteral("codigo municipio")].text();
  d.xMun = textonfe(cab[QStringLiteral("cidade")].text());
  d.UF = cab[QStringLiteral("estado")].text().trimmed().toUpper();
  d.CEP = digitosnfe(cab[QStringLiteral("cep")].text());
  const QString pais = cab[QStringLiteral("PAIS")].text();
  if (!pais.trimmed().isEmpty()) {
    d.cPais = pais.left(4);
    d.xPais = pais.mid(7);
  } else {
    d.cPais = QStringLiteral("1058");
    d.xPais = QStringLiteral("BRASIL");
  }
  d.fone = cab[QStringLiteral("telefone")].text().trimmed();
  d.email = cab[QStringLiteral("EMAIL")].text();
  return d;
}

}  // namespace

bool cabecalhonfe(MontagemNfe& m) {
  const common::IssuingCompany& e = common::empresa();
  const RegistroNfe& emp = m.nota.empresa;
  const bool nfce = m.nota.tiponota == 5;

  // The issuer.
  m.passo = 21;
  if (emp[QStringLiteral("CGC")].isNull())
    throw platform::NumberedError(3021, QStringLiteral("Empresa não encontrada: ") + e.cnpjempresa);
  if (emp[QStringLiteral("codigo municipio")].isNull()) {
    avisanfe(m, QStringLiteral("Codigo de Cidade Não digitado ação cancelada!!"));
    return false;
  }
  m.cMunFG = emp[QStringLiteral("codigo municipio")].text();
  const QString cnpj = digitosnfe(e.cnpjempresa);
  const QString nome = textonfe(exigido(emp, QStringLiteral("NOME")).text());
  // The trade name ("Nome Fantasia"), the legal name where none is kept.
  const QString fantasia = emp.temvalor(QStringLiteral("NATUREZA")) ? textonfe(emp[QStringLiteral("NATUREZA")].text()) : QString();
  const QString numero = emp[QStringLiteral("numero")].text();
  const QString iest = exigido(emp, QStringLiteral("iestST")).text().trimmed();
  const QString xLgr = textonfe(exigido(emp, QStringLiteral("ENDERECO")).text());
  const QString xBairro = textonfe(exigido(emp, QStringLiteral("BAIRRO")).text());
  const QString uf = exigido(emp, QStringLiteral("ESTADO")).text().trimmed().toUpper();
  const QString cep = digitosnfe(exigido(emp, QStringLiteral("CEP")).text());
  const QString fone = digitosnfe(exigido(emp, QStringLiteral("TELEFONE")).text());
  const QString ie = digitosnfe(exigido(emp, QStringLiteral("INSC ESTADUAL")).text());
  const QString cnae = digitosnfe(exigido(emp, QStringLiteral("CNAE")).text());
  m.passo = 22;
  m.emitente = m.componente.emitente2G(
      cnpj, QString(), nome, fantasia.isEmpty() ? nome : fantasia, xLgr, numero.trimmed().isEmpty() ? QStringLiteral("S/N") : textonfe(numero), QString(),
      xBairro, m.cMunFG, e.cidadeemitente, uf, cep, QStringLiteral("1058"), QStringLiteral("Brasil"), fone, ie,
      iest.isEmpty() || iest == QLatin1String("0") ? QString() : digitosnfe(iest),
      emp.temvalor(QStringLiteral("IMunic")) ? digitosnfe(emp[QStringLiteral("IMunic")].text()) : QString(), cnae, e.crtempresa,
      m.comopcao ? QString::number(m.opcaoregime) : QString());

  // The client of an NF-e.
  m.passo = 23;
  const RegistroNfe& cab = m.nota.cabecalho;
  if (!nfce && !m.nota.cliente) {
    avisanfe(m, QStringLiteral("Cliente não Cadastrado: ") + cab[QStringLiteral("CODIGO DO CLIENTE")].text() +
                 QStringLiteral(" Na Nota: ") + cab[QStringLiteral("NUMERO DA NOTA")].text(),
             QStringLiteral("Atenção"));
    m.resultado = 0;
    return false;
  }

  // The identification values.
  m.passo = 24;
  m.cUF = emp.temcoluna(NotaNfe::CodigoDoEstado) ? int(emp[NotaNfe::CodigoDoEstado].toInt())
                                                 : registers::estadocodigo(m.bnc, uf);
  const QString natOp = textonfe(exigido(cab, QStringLiteral("natureza")).text());
  m.indPag = cab[QStringLiteral("CONDICOES DE PAGAMENTO 1")].toDouble() > 0 ||
                     cab[QStringLiteral("CONDICOES DE PAGAMENTO 2")].toDouble() > 0
                 ? 1
                 : 0;
  const int mod = m.modelo();
  const int serie = cab.temvalor(QStringLiteral("serienfe")) ? int(cab[QStringLiteral("serienfe")].toInt()) : 1;
  const int nNF = int(cab[QStringLiteral("NUMERO DA NOTA")].toInt());
  const QDateTime emissao = exigido(cab, QStringLiteral("data emissao")).toDateTime();
  const QString dhEmi = datahoranfe(emissao, m.escolhas.fusohorario);
  const QString dhSaiEnt = datahoranfe(cab[QStringLiteral("data saida")].toDateTime(), m.escolhas.fusohorario);
  const int tpNF = cab[QStringLiteral("saida")].toBool() ? 1 : 0;
  const int tpImp = nfce ? 4 : 1;
  const int finNFe = cab.temvalor(QStringLiteral("finalidade")) ? int(cab[QStringLiteral("finalidade")].toInt()) : 1;
  const int indFinal = int(cab[QStringLiteral("indFinal")].toInt());
  const int indPres = int(cab[QStringLiteral("indPres")].toInt());
  const QString idEstrangeiro =
      cab.temvalor(QStringLiteral("idEstrangeiro")) ? cab[QStringLiteral("idEstrangeiro")].text() : QStringLiteral("Null");
  const QString im = cab[QStringLiteral("IM")].text();
  if (nfce) {
    m.passo = 25;
    gravanocabecalho(m, {{QStringLiteral("indIEDest"), QStringLiteral("9")}});
    m.indIEDest = QStringLiteral("9");
  } else {
    const QString guardado = cab.temvalor(QStringLiteral("indIEDest")) ? cab[QStringLiteral("indIEDest")].text() : QString();
    m.indIEDest = indicadordestinatario(guardado, m.nota.cliente ? m.nota.cliente->inscricaoestadual : QString());
    // The stored note says what its document says.
    if (m.indIEDest != indicadordestinatario(guardado, QStringLiteral("1"))) {
      m.passo = 25;
      gravanocabecalho(m, {{QStringLiteral("indIEDest"), m.indIEDest}});
    }
  }

  // The referenced NF-e.
  m.passo = 26;
  const db::Value& referencia = cab[QStringLiteral("chareferencia")];
  m.referencia = preenchido(referencia) ? m.componente.NFeRef(referencia.text().trimmed()) : QString();

  // The access key.
  m.passo = 27;
  QString mensagem, codigo, digito, chave;
  const int feita =
      m.componente.CriaChaveNFe2G(QString::number(m.cUF), emissao.toString(QStringLiteral("yy")),
                                  emissao.toString(QStringLiteral("MM")), cnpj, QString::number(mod), QString::number(serie),
                                  QString::number(nNF), QStringLiteral("1"), Palavrachave, mensagem, codigo, digito, chave);
  // A note generated before keeps its key's numeric code: a regeneration
  // (a send whose result never came back, a reprint) names the same
  // document the authority may already hold.
  const QString anterior = cab[QStringLiteral("CHAVEACESSO")].text().trimmed();
  if (feita == ::nfe::ChaveGerada && anterior.size() == 44 && anterior.left(35) == chave.left(35)) {
    codigo = anterior.mid(35, 8);
    digito = QString::number(::nfe::digitochave(chave.left(35) + codigo));
    chave = chave.left(35) + codigo + digito;
  }
  m.chave = chave;

  // The referenced receipt takes the place of a referenced NF-e.
  m.passo = 28;
  const db::Value& modecf = cab[QStringLiteral("mod")];
  if (preenchido(modecf))
    m.referencia = m.componente.ECFRef(modecf.text(), numeroinicial(exigido(cab, QStringLiteral("necf")).text()),
                                       numeroinicial(exigido(cab, QStringLiteral("ncoo")).text()));

  if (feita != ::nfe::ChaveGerada) {
    m.avisos.push_back(
        {QStringLiteral("Ocorreu um erro ao gerar a chave de acesso ") + mensagem + QStringLiteral(" - ") + QString::number(feita),
         ui::vbInformation, QStringLiteral("Geranfe")});
    return false;
  }
  m.codigonumerico = QString::number(codigo.toLongLong());
  m.digito = digito.toInt();

  // The recipient.
  m.passo = 29;
  Destinatario d;
  if (nfce) {
    d = consumidornfce(cab);
    m.destino.cMun = d.cMun;
  } else {
    const registers::Cliente& c = *m.nota.cliente;
    if (!enderecocompleto(m, c)) return false;
    d = clientenfe(c, m.indIEDest);
    m.destino.cMun = c.codigomunicipio;
  }
  m.destino.cPais = d.cPais;
  m.destino.indISS = QStringLiteral("2");
  if (nfce && d.UF.trimmed().isEmpty()) {
    // A consumer without address buys in the issuer's own state.
    m.destino.uf = e.ufempresa;
    m.destino.idDest = 1;
  } else if (d.UF.compare(e.ufempresa, Qt::CaseInsensitive) == 0) {
    m.destino.uf = d.UF;
    m.destino.idDest = 1;
  } else if (d.UF.compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0) {
    m.destino.uf = d.UF;
    m.destino.idDest = 3;
    m.destino.indISS = QStringLiteral("4");
  } else {
    m.destino.uf = d.UF;
    m.destino.idDest = 2;
  }

  m.passo = 30;
  m.identificacao = m.componente.identificador300(
      m.cUF, m.codigonumerico, natOp, m.indPag, mod, serie, nNF, dhEmi, dhSaiEnt, tpNF, m.destino.idDest, m.cMunFG, m.referencia,
      tpImp, 1, m.digito, m.escolhas.ambiente, finNFe, indFinal, indPres, 0, Versao, QString(), QString());
  m.passo = 31;
  m.destinatario =
      m.componente.destinatario310(d.CNPJ, d.CPF, idEstrangeiro, d.xNome, d.xLgr, d.nro, QString(), d.xBairro, d.cMun, d.xMun,
                                   d.UF, d.CEP, d.cPais, d.xPais, d.fone, m.indIEDest, d.IE, QString(), im, d.email);
  return true;
}

}  // namespace fiscal
