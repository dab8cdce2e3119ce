#include "finance/remittance_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "common/fixed_fields.h"
#include "common/menu_path.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace finance {
namespace {

const QString LinhaNaoCriada = QStringLiteral("Linha não pode ser Criada.");
const QString SemCodigoDaEmpresa = QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui");
const QString SemCarteiras = QStringLiteral("Este Banco não possui Carteiras Disponiveis Volte ao Cadastro de Bancos. Por Favor!");
const QString SemNossoNumero = QStringLiteral("Esta Cobrança esta Sem o Nosso Número Verifique o Contas a Receber!! ");

AvisoRemessa mensagem(const QString& t) { return {t, AvisoRemessa::Mensagem}; }
AvisoRemessa exclamacao(const QString& t) { return {t, AvisoRemessa::Exclamacao}; }

Remessa recusada(const AvisoRemessa& a) {
  Remessa r;
  r.recusa = a;
  return r;
}

// A field of the bank register, where the user types it.
common::CaminhoMenu nocadastrodebancos(const char* campo) {
  common::CaminhoMenu c = common::caminhos::bancos();
  c.dentro.push_back({common::CaminhoMenu::Parte::Campo, QString::fromUtf8(campo)});
  return c;
}

// The our-number of a receivable as one writer puts it into its detail
// record; empty when the receivable's title gives that writer none to write.
using NossoNumero = QString (*)(const TituloRemessa&);

// No file carries a receivable without its our-number: the bank could not
// collect it, and a return of its number would match no title or the wrong
// one. The writer's own number is what counts: empty or zeros is none (the
// making of a note's receivables writes "00000000" where no wallet numbered
// the instalment). The file is refused before it is numbered, naming each
// receivable and where its number comes from.
std::optional<AvisoRemessa> semnossonumero(const std::vector<ItemRemessa>& itens, NossoNumero nossonumero) {
  QStringList linhas;
  for (const ItemRemessa& i : itens) {
    const QString n = nossonumero(i.titulo);
    if (n.count(u'0') == n.size()) linhas << i.titulo.codigo + u' ' + SemNossoNumero;
  }
  if (linhas.isEmpty()) return std::nullopt;
  linhas << QStringLiteral("O Nosso Número é o Título da conta: a carteira escolhida na parcela o dá ao gerar a conta quando "
                           "\"Gera Boleto\" está marcado nela. Nenhum arquivo foi gerado.");
  return AvisoRemessa{common::comcaminho(linhas.join(u'\r'), nocadastrodebancos("Gera Boleto")), AvisoRemessa::Mensagem};
}

// No file carries two receivables under one our-number: the bank would
// take both for one title, and its return of that number would settle the
// first and call the second's line applied before. Two titles can give one
// number as a writer writes it (Santander's seven digits and check digit
// of an eight-digit title, Itaú's last eight characters). The file is
// refused before it is numbered, naming both receivables, their titles
// and the number.
std::optional<AvisoRemessa> nossonumerorepetido(const std::vector<ItemRemessa>& itens, NossoNumero nossonumero) {
  QHash<QString, const TituloRemessa*> primeiro;
  QStringList linhas;
  for (const ItemRemessa& i : itens) {
    const QString n = nossonumero(i.titulo);
    if (n.count(u'0') == n.size()) continue;
    const auto p = primeiro.constFind(n);
    if (p == primeiro.constEnd()) {
      primeiro.insert(n, &i.titulo);
      continue;
    }
    linhas << QStringLiteral("As contas %1 (Título %2) e %3 (Título %4) iriam no arquivo com o mesmo Nosso Número %5.")
                  .arg((*p)->codigo, (*p)->titulo.value_or(QString()).trimmed(), i.titulo.codigo,
                       i.titulo.titulo.value_or(QString()).trimmed(), n);
  }
  if (linhas.isEmpty()) return std::nullopt;
  linhas << QStringLiteral("O banco não distingue uma da outra: mande-as em arquivos separados ou corrija o Título de uma "
                           "delas no Contas a Receber. Nenhum arquivo foi gerado.");
  return mensagem(linhas.join(u'\r'));
}

// The our-numbers a writer would write, checked before anything else:
// none missing, none twice.
std::optional<AvisoRemessa> recusanossonumero(const std::vector<ItemRemessa>& itens, NossoNumero nossonumero) {
  if (auto recusa = semnossonumero(itens, nossonumero)) return recusa;
  return nossonumerorepetido(itens, nossonumero);
}

// A receivable's record left out: why, then "Linha não pode ser Criada.".
void deixadefora(Remessa& r, const QString& motivo) {
  r.avisos.push_back(exclamacao(motivo));
  r.avisos.push_back(exclamacao(LinhaNaoCriada));
}

// The walk stops at a receivable: its message told last, no file written.
void para(Remessa& r, const AvisoRemessa& a) {
  r.avisos.push_back(a);
  r.parada = true;
}

QString alfa(const std::optional<QString>& texto, int largura) {
  return texto ? common::formatacampoalfa(*texto, 0).left(largura) : QString();
}

// The dates and the amount every detail carries.
void completo(const TituloRemessa& t) {
  if (!t.vencimento || !t.emissao || !t.valor)
    throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(t.codigo));
}

// The daily interest: the rate of the amount, rounded once to the cent.
QString jurospordia(db::Money valor, double juros) { return centavos(valor.percent(juros, 2)); }

// A percentage with two implied decimals: 2 % is 200.
QString percentual(double taxa) { return centavos(db::Money::fromDouble(taxa)); }

// A number zero-filled to `largura`; a text that is no number is refused.
QString numerico(const QString& texto, int largura, const QString& campo) {
  bool ok = false;
  const qint64 v = texto.trimmed().toLongLong(&ok);
  if (!ok || v < 0) throw ValorRecusado(QStringLiteral("%1 não é um número: \"%2\"").arg(campo, texto));
  return QString::number(v).rightJustified(largura, u'0');
}

// The same for a field of the bank register, the refusal saying where it
// is typed.
QString numerodocadastro(const std::optional<QString>& texto, int largura, const QString& campo, const char* legenda) {
  try {
    return numerico(texto.value_or(QString()), largura, campo);
  } catch (const ValorRecusado& e) {
    throw ValorRecusado(common::comcaminho(e.texto(), nocadastrodebancos(legenda)));
  }
}

// The digits a text begins with, without leading zeros.
QString numeroinicial(const QString& texto) {
  QString n;
  for (QChar c : texto.trimmed()) {
    if (c < u'0' || c > u'9') break;
    n += c;
  }
  while (n.startsWith(u'0')) n.remove(0, 1);
  return n;
}

// The our-numbers as each writer writes them.

// Positions 71-81 of both Bradesco writers: the title zero-filled to 11
// digits (a longer one is refused with its record); none when the title
// holds anything but digits.
QString nossonumero237(const TituloRemessa& t) {
  if (!t.titulo || !sodigitos(*t.titulo)) return {};
  return t.titulo->rightJustified(11, u'0');
}

// Positions 63-70 of Santander: the number the title begins with and its
// check digit (modulo11).
QString nossonumero033(const TituloRemessa& t) { return t.titulo ? modulo11(*t.titulo) : QString(); }

// Positions 63-70 of Itaú: the title's last eight characters, zero-filled;
// none when they are not all digits.
QString nossonumero341(const TituloRemessa& t) {
  if (!t.titulo) return {};
  const QString n = t.titulo->rightJustified(8, u'0').right(8);
  return sodigitos(n) ? n : QString();
}

// Positions 63-70 of the second Itaú writer: the digits the title begins
// with, zero-filled to eight, the last eight of a longer number.
QString nossonumero341b(const TituloRemessa& t) {
  return t.titulo ? numeroinicial(*t.titulo).rightJustified(8, u'0').right(8) : QString();
}

// Positions 60-73 of Caixa: the title as a number, zero-filled, its last 14
// digits; none when it is no number.
QString nossonumero104(const TituloRemessa& t) {
  if (!t.titulo) return {};
  try {
    return numerico(*t.titulo, 15, QStringLiteral("Nosso número")).right(14);
  } catch (const ValorRecusado&) {
    return {};
  }
}

// A wallet number as the files carry it: without leading zeros, filled to
// three digits when shorter; a text that is no number is kept trimmed.
QString carteira3(const QString& carteira) {
  QString s = carteira.trimmed();
  bool ok = false;
  const qint64 v = s.toLongLong(&ok);
  if (ok) s = QString::number(v);
  return s.size() < 3 ? s.rightJustified(3, u'0') : s;
}

// --- The Bradesco layout, of both of its writers -----------------------------

namespace bradesco {

// The account and wallet every detail and the messages record carry.
struct Conta {
  QString carteira;  // codigocarteira: three digits
  QString agencia;   // numeroagencia: five digits
  QString conta;     // numeroconta: seven digits
  QString digito;    // digconta: one character
};

Conta conta(const ContaRemessa& b) {
  Conta c;
  c.carteira = b.carteira ? carteira3(*b.carteira) : QStringLiteral("   ");
  const QString agencia = b.agencia.value_or(QStringLiteral("     "));
  bool numerica = false;
  agencia.toLongLong(&numerica);
  c.agencia = numerica ? agencia.rightJustified(5, u'0') : agencia;
  const QString numero = b.numeroconta.value_or(QStringLiteral("       "));
  c.conta = numero.size() <= 6 ? numero.rightJustified(7, u'0') : numero;
  c.digito = b.digitoconta ? b.digitoconta->left(1) : QStringLiteral(" ");
  return c;
}

// Wallet, agency, account and digit from position `de` on (16 positions).
void poeconta(RegistroRemessa& r, int de, const Conta& c) {
  r.numero(de, de + 2, c.carteira, QStringLiteral("Carteira"))
      .numero(de + 3, de + 7, c.agencia, QStringLiteral("Agência"))
      .numero(de + 8, de + 14, c.conta, QStringLiteral("Número da conta"))
      .texto(de + 15, de + 15, c.digito, QStringLiteral("Dígito da conta"));
}

QByteArray cabecalho(const ContaRemessa& b, const OpcoesRemessa& o, int envio) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01REMESSA01COBRANCA"), {})
      .numero(27, 46, b.convenio.value_or(QString()), QStringLiteral("Convênio"))
      .texto(47, 76, common::formatacampoalfa(o.nomeempresa.trimmed(), 0).left(30), {})
      .texto(77, 79, b.codigobanco, QStringLiteral("Código do banco"))
      .texto(80, 94, common::formatacampoalfa(b.abreviatura.value_or(QString()), 0), QStringLiteral("Abreviatura do banco"))
      .numero(95, 100, ddmmaa(o.hoje), {})
      .brancos(101, 108)
      .texto(109, 110, QStringLiteral("MX"), {})
      .numero(111, 117, envio, QStringLiteral("Número da remessa"))
      .brancos(118, 394)
      .numero(395, 400, 1, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

// The document number of 111-120: the receivable's code right-aligned. A
// longer code of a number and its instalment ("000000001/02") keeps the
// instalment whole and as many of the number's last digits, its leading
// zeros dropped, as the field holds, so the instalments of one title stay
// apart; any other longer code gives its first ten characters.
QString documento(const QString& codigo) {
  if (codigo.size() <= 10) return codigo;
  const qsizetype barra = codigo.lastIndexOf(u'/');
  const QString parcela = barra > 0 ? codigo.mid(barra) : QString();
  QString numero = barra > 0 ? codigo.left(barra) : QString();
  while (numero.startsWith(u'0')) numero.remove(0, 1);
  if (numero.isEmpty() || parcela.size() >= 10) return codigo.left(10);
  return numero.right(10 - parcela.size()) + parcela;
}

// Wallet 22-24, agency, account and digit 25-37, our-number 71-81, code 38-62.
constexpr CamposNosso Campos{{25, 37}, {22, 24}, {71, 81}, {38, 62}};

// Positions 1 to 218 of a detail; the receivable has its dates and amount.
RegistroRemessa detalhe(const Conta& c, const TituloRemessa& t, const OpcoesRemessa& o) {
  const QString t11 = nossonumero237(t);
  if (t11.size() > 11) throw ValorRecusado(QStringLiteral("Nosso número não cabe em 11 posições: ") + *t.titulo);
  QString codigo = c.carteira.right(2) + t11;
  const QString nosso = modulo11bra(codigo);
  const QString dias = o.diasprotesto.value_or(QString());
  const bool multa = o.multa > 0;
  RegistroRemessa r;
  r.texto(1, 1, QStringLiteral("1"), {}).brancos(2, 20).texto(21, 21, QStringLiteral("0"), {});
  poeconta(r, 22, c);
  r.adireita(38, 62, t.codigo, QStringLiteral("Código da conta"))
      .numero(63, 65, 0, {})
      .texto(66, 66, multa ? QStringLiteral("2") : QStringLiteral("0"), {})
      .numero(67, 70, multa ? percentual(o.multa) : QString(), QStringLiteral("Percentual de multa"))
      .numero(71, 81, nosso.left(11), QStringLiteral("Nosso número"))
      .texto(82, 82, nosso.mid(11), QStringLiteral("Dígito do nosso número"))
      .numero(83, 92, 0, {})
      .texto(93, 93, QStringLiteral("2"), {})
      .brancos(94, 105)
      .texto(106, 106, QStringLiteral("2"), {})
      .brancos(107, 108)
      .texto(109, 110, QStringLiteral("01"), {})
      .adireita(111, 120, documento(t.codigo), {})
      .numero(121, 126, ddmmaa(*t.vencimento), {})
      .numero(127, 139, centavos(*t.valor), QStringLiteral("Valor"))
      .numero(140, 147, 0, {})
      .texto(148, 150, QStringLiteral("01N"), {})
      .numero(151, 156, ddmmaa(*t.emissao), {})
      .numero(157, 158, dias.isEmpty() ? QStringLiteral("00") : QStringLiteral("06"), {})
      .numero(159, 160, dias.isEmpty() ? QStringLiteral("00") : dias, QStringLiteral("Dias de protesto"))
      .numero(161, 173, jurospordia(*t.valor, o.juros), QStringLiteral("Juros por dia"))
      .numero(174, 218, 0, {});
  return r;
}

// Positions 219 to 400 of a detail whose payer is whole.
void pagador(RegistroRemessa& r, const QString& inscricao, const QString& documento, const SacadoRemessa& s, const QString& primeira,
             int numero) {
  r.numero(219, 220, inscricao, {})
      .texto(221, 234, documento, QStringLiteral("CPF ou CNPJ do sacado"))
      .texto(235, 274, common::formatacampoalfa(*s.nome, 0).left(40), {})
      .texto(275, 314, common::formatacampoalfa(*s.endereco, 0).left(40), {})
      .texto(315, 326, primeira, {})
      .texto(327, 331, s.cep->left(5), QStringLiteral("CEP"))
      .texto(332, 334, s.cep->right(3), QStringLiteral("CEP"))
      .brancos(335, 394)
      .numero(395, 400, numero, {});
}

// The messages record of the four lines, each of 80 characters, upper case.
QByteArray mensagens(const QStringList& linhas, const Conta& c, int numero) {
  RegistroRemessa r;
  r.texto(1, 1, QStringLiteral("2"), {});
  for (int i = 0; i < 4; ++i) r.texto(2 + 80 * i, 81 + 80 * i, linhas.value(i), QStringLiteral("Mensagem %1").arg(i + 1));
  r.brancos(322, 366);
  poeconta(r, 367, c);
  r.brancos(383, 394).numero(395, 400, numero, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

// The bank's values and the fine checked before the file is numbered.
std::optional<AvisoRemessa> confere(const ContaRemessa& b, const Conta& c, const OpcoesRemessa& o) {
  try {
    cabecalho(b, o, 0);
    RegistroRemessa r;
    r.brancos(1, 21);
    poeconta(r, 22, c);
    r.numero(38, 41, percentual(o.multa), QStringLiteral("Percentual de multa"));
  } catch (const ValorRecusado& e) {
    return mensagem(e.texto());
  }
  return std::nullopt;
}

// The first message: the observation box in plain characters, 12 of them.
QString primeiramensagem(const QString& observacao) {
  return common::formatacampoalfa(observacao, 0).left(12).leftJustified(12);
}

bool temmensagem(const QStringList& linhas) {
  for (const QString& l : linhas)
    if (!l.isEmpty()) return true;
  return false;
}

// The end of a file after `registros` records: the messages record when a
// line holds text, each line blank-filled to 80 (`cheiasembranco`: a line
// of 80 or more goes blank), and the trailer; the header by the sending
// number.
void fecha(Remessa& r, const ContaRemessa& b, const Conta& conta, const OpcoesRemessa& o, int registros, bool cheiasembranco) {
  try {
    if (temmensagem(o.mensagens)) {
      QStringList linhas;
      for (int i = 0; i < 4; ++i) {
        const QString l = o.mensagens.value(i);
        linhas << (cheiasembranco && l.size() >= 80 ? QString(80, u' ') : l.leftJustified(80));
      }
      r.mensagens = linhas;
      r.corpo += mensagens(linhas, conta, ++registros);
    }
    r.corpo += trailerremessa(++registros);
  } catch (const ValorRecusado& e) {
    para(r, mensagem(e.texto()));
  }
  r.cabecalho = [b, o](const NumeroRemessa& n) { return cabecalho(b, o, n.envio); };
}

}  // namespace bradesco

// --- The Itaú layout, of both of its writers -------------------------------------

namespace itau {

struct Conta {
  QString agencia;  // four digits
  QString conta;    // seven digits
  QString digito;   // one character
};

void poeconta(RegistroRemessa& r, int de, const Conta& c) {
  r.numero(de, de + 3, c.agencia, QStringLiteral("Agência"))
      .numero(de + 4, de + 10, c.conta, QStringLiteral("Número da conta"))
      .texto(de + 11, de + 11, c.digito, QStringLiteral("Dígito da conta"));
}

QByteArray cabecalho(const Conta& c, const OpcoesRemessa& o) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01Remessa01Cobranca"), {});
  poeconta(r, 27, c);
  r.brancos(39, 46)
      .texto(47, 76, common::formatacampoalfa(o.nomeempresa, 0).left(30), {})
      .texto(77, 94, QStringLiteral("341Banco Itau SA"), {})
      .numero(95, 100, ddmmaa(o.hoje), {})
      .brancos(101, 394)
      .numero(395, 400, 1, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

// Agency, account and digit 18-29, wallet 84-86, our-number 63-70, code 38-62.
constexpr CamposNosso Campos{{18, 29}, {84, 86}, {63, 70}, {38, 62}};

// What a detail takes beside the receivable and its client.
struct Detalhe {
  QString inscricao;   // positions 2-3: "01" a person, "02" a company
  QString inscricao2;  // positions 219-220
  QString documento;   // the client's CPF or CNPJ, digits; empty when it has none
  QString nosso;       // the our-number, eight digits
  QString carteira;    // the wallet, three digits
};

// An instruction box's code: its first two characters, "00" when empty.
QString instrucao(const QString& texto) { return texto.isEmpty() ? QStringLiteral("00") : texto.left(2); }

// A whole detail record, numbered; the receivable has its dates and amount.
QByteArray detalhe(const Conta& c, const TituloRemessa& t, const SacadoRemessa& s, const Detalhe& d, const OpcoesRemessa& o, int numero) {
  const QDate vencimento = *t.vencimento;
  const QString dias = o.diasprotesto.value_or(QString());
  RegistroRemessa r;
  r.texto(1, 1, QStringLiteral("1"), {})
      .numero(2, 3, d.inscricao, {})
      .texto(4, 17, d.documento, QStringLiteral("CPF ou CNPJ do sacado"));
  poeconta(r, 18, c);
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
      .numero(151, 156, ddmmaa(*t.emissao), {})
      .numero(157, 158, instrucao(o.instrucao1), QStringLiteral("Instrução 1"))
      .numero(159, 160, instrucao(o.instrucao2), QStringLiteral("Instrução 2"))
      .numero(161, 173, jurospordia(*t.valor, o.juros), QStringLiteral("Juros por dia"))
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
      .numero(386, 391, ddmmaa(vencimento.addDays(dias.toInt())), {})
      .texto(392, 394, dias.isEmpty() ? QStringLiteral("00") : dias, QStringLiteral("Dias de protesto"))
      .numero(395, 400, numero, {});
  return textoremessa(r.linha());
}

// The account, the wallet and the header checked before the file is numbered.
std::optional<AvisoRemessa> confere(const Conta& c, const QString& carteira, const OpcoesRemessa& o) {
  try {
    cabecalho(c, o);
    RegistroRemessa r;
    r.brancos(1, 83).numero(84, 86, carteira, QStringLiteral("Carteira"));
  } catch (const ValorRecusado& e) {
    return mensagem(e.texto());
  }
  return std::nullopt;
}

}  // namespace itau

// Walks the receivables: `um` lays the record of one, numbered `numero`,
// or returns false to stop the walk; a value that cannot go into the file
// leaves the receivable out, told as `deixadefora` tells it, and so does a
// ValorRecusado of `um`. Returns the records written.
int percorre(Remessa& r, const std::vector<ItemRemessa>& itens,
             const std::function<bool(const ItemRemessa&, int numero, QByteArray& registro)>& um) {
  int registros = 1;
  for (const ItemRemessa& item : itens) {
    QByteArray registro;
    bool segue = true;
    try {
      segue = um(item, registros + 1, registro);
    } catch (const ValorRecusado& e) {
      deixadefora(r, e.texto());
      continue;
    }
    if (!segue) break;
    if (registro.isEmpty()) continue;
    r.corpo += registro;
    r.titulos.insert(item.titulo.codigo, item.titulo.titulo.value_or(QString()).trimmed());
    ++registros;
  }
  return registros;
}

}  // namespace

// --- Reading ----------------------------------------------------------------------

ContaRemessa contaremessa(const db::RecordSet& banco, const db::RecordSet& carteiras) {
  const auto texto = [](const db::RecordSet& rs, const char* coluna) -> std::optional<QString> {
    if (rs[coluna].isNull()) return std::nullopt;
    return rs[coluna].text();
  };
  ContaRemessa c;
  c.codigobanco = banco["CODIGO BANCO"].text();
  c.abreviatura = texto(banco, "ABREVIATURA");
  c.codigoempresa = texto(banco, "CODIGO DA EMPRESA");
  c.convenio = texto(banco, "convenio");
  c.agencia = texto(banco, "agencia");
  c.numeroconta = texto(banco, "NUMERO DA CONTA");
  c.digitoconta = texto(banco, "digitoconta");
  c.temcarteira = carteiras.isOpen() && carteiras.count() > 0 && !carteiras.eof() && !carteiras.bof();
  if (c.temcarteira) c.carteira = texto(carteiras, "CARTEIRAS");
  return c;
}

namespace {

// Runs `sql`, whose "%1" takes a list, over the codes a part at a time (so
// a long list makes no statement too long), within the filter and in the
// order given, and hands each part's rows on. A code's rows come in one part.
void porpartes(const db::Connection& bnc, const QString& sql, const QStringList& codigos, const db::SqlCondition& filtro,
               const QString& ordem, const std::function<void(const db::RecordSet&)>& cada) {
  constexpr qsizetype PorComando = 200;
  for (qsizetype i = 0; i < codigos.size(); i += PorComando) {
    const QStringList parte = codigos.mid(i, PorComando);
    db::Params p;
    for (const QString& c : parte) p << c;
    cada(bnc.query(sql.arg(db::placeholders(parte.size())) + filtro.sql + ordem, p + filtro.params));
  }
}

std::optional<QString> textoounada(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  return db::toText(v);
}

}  // namespace

std::vector<ItemRemessa> leitensremessa(const db::Connection& bnc, const QStringList& codigos, const db::SqlCondition& filtro) {
  // The receivables, the first row of a code holding.
  QHash<QString, TituloRemessa> titulos;
  porpartes(bnc,
            QStringLiteral("SELECT CODIGO, TITULO, [DATA EMISSAO], [DATA VENCIMENTO], [VALOR DESTA PARCELA], [CODIGO CLIENTE], "
                           "CARTEIRA FROM [CONTAS A RECEBER] WHERE CODIGO IN (%1)"),
            codigos, filtro, QStringLiteral(" ORDER BY id"), [&](const db::RecordSet& rs) {
              for (qsizetype k = 0; k < rs.count(); ++k) {
                if (db::isNull(rs.valueAt(k, 0))) continue;
                TituloRemessa t;
                t.codigo = db::toText(rs.valueAt(k, 0));
                const QString chave = t.codigo.toCaseFolded();
                if (titulos.contains(chave)) continue;
                t.titulo = textoounada(rs.valueAt(k, 1));
                if (!db::isNull(rs.valueAt(k, 2))) t.emissao = db::toDate(rs.valueAt(k, 2));
                if (!db::isNull(rs.valueAt(k, 3))) t.vencimento = db::toDate(rs.valueAt(k, 3));
                if (!db::isNull(rs.valueAt(k, 4))) t.valor = db::toMoney(rs.valueAt(k, 4));
                t.codigocliente = db::toText(rs.valueAt(k, 5));
                t.carteira = textoounada(rs.valueAt(k, 6));
                titulos.insert(chave, t);
              }
            });
  // Their clients, by the whole code and by its first five characters.
  QStringList clientes;
  for (const TituloRemessa& t : titulos) clientes << t.codigocliente << t.codigocliente.left(5);
  clientes.removeDuplicates();
  const QHash<QString, registers::EnderecoCliente> sacados = registers::enderecosdosclientes(bnc, clientes);
  const auto sacado = [&](const QString& codigo) -> std::optional<SacadoRemessa> {
    const auto i = sacados.constFind(codigo.toCaseFolded());
    if (i == sacados.constEnd()) return std::nullopt;
    return *i;
  };
  std::vector<ItemRemessa> itens;
  itens.reserve(size_t(codigos.size()));
  for (const QString& c : codigos) {
    const auto t = titulos.constFind(c.toCaseFolded());
    if (t == titulos.constEnd()) continue;
    itens.push_back({*t, sacado(t->codigocliente), sacado(t->codigocliente.left(5))});
  }
  return itens;
}

// --- Bradesco -----------------------------------------------------------------------

Remessa remessa237(const ContaRemessa& b, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o) {
  if (auto recusa = recusanossonumero(itens, nossonumero237)) return recusada(*recusa);
  if (b.codigoempresa.value_or(QString()).trimmed().isEmpty()) return recusada(mensagem(SemCodigoDaEmpresa));
  const bradesco::Conta conta = bradesco::conta(b);
  if (auto recusa = bradesco::confere(b, conta, o)) return recusada(*recusa);

  Remessa r;
  r.pedido = {b.codigobanco, o.hoje, Numeracao::PorDia, false};
  r.extensao = QStringLiteral(".REM");
  r.campos = bradesco::Campos;
  const QString primeira = o.observacao.isEmpty() ? QString(12, u' ') : bradesco::primeiramensagem(o.observacao);
  if (!o.observacao.isEmpty()) r.observacao = primeira;
  const int registros = percorre(r, itens, [&](const ItemRemessa& item, int numero, QByteArray& registro) {
    const TituloRemessa& t = item.titulo;
    completo(t);
    RegistroRemessa d = bradesco::detalhe(conta, t, o);
    const QString cliente = t.codigocliente.left(5);
    if (!item.pagador) {
      r.avisos.push_back(exclamacao(QStringLiteral("Linha não sera gerada verifique cliente Não cadastrado [codigo do cliente] ='%1'").arg(cliente)));
      r.avisos.push_back(exclamacao(LinhaNaoCriada));
      return true;
    }
    const SacadoRemessa& s = *item.pagador;
    QStringList faltas;
    if (!s.nome) faltas << QStringLiteral("Linha não sera gerada verifique: CLIENTE");
    if (!s.endereco) faltas << QStringLiteral("Linha não sera gerada verifique: ENDEREÇO");
    if (!s.cep) faltas << QStringLiteral("Linha não sera gerada verifique: CEP") << QStringLiteral("Linha não sera gerada verifique: CEP");
    if (!s.cgc || !faltas.isEmpty()) {
      for (const QString& f : faltas) r.avisos.push_back(exclamacao(f));
      r.avisos.push_back(exclamacao(LinhaNaoCriada));
      return true;
    }
    const QString documento = documentosacado(*s.cgc);
    if (documento.isEmpty()) throw ValorRecusado(QStringLiteral("O cliente %1 não tem CPF ou CNPJ").arg(cliente));
    bradesco::pagador(d, s.tipo == 1 ? QStringLiteral("01") : QStringLiteral("02"), documento, s, primeira, numero);
    registro = textoremessa(d.linha());
    return true;
  });
  bradesco::fecha(r, b, conta, o, registros, false);
  return r;
}

Remessa remessa237b(const ContaRemessa& b, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o) {
  if (auto recusa = recusanossonumero(itens, nossonumero237)) return recusada(*recusa);
  if (b.codigoempresa.value_or(QString()).trimmed().isEmpty()) return recusada(mensagem(SemCodigoDaEmpresa));
  if (!b.temcarteira) return recusada(mensagem(SemCarteiras));
  const bradesco::Conta conta = bradesco::conta(b);
  if (auto recusa = bradesco::confere(b, conta, o)) return recusada(*recusa);

  Remessa r;
  r.pedido = {b.codigobanco, o.hoje, Numeracao::PorDia, false};
  r.extensao = QStringLiteral(".REM");
  r.campos = bradesco::Campos;
  const QString primeira = bradesco::primeiramensagem(o.observacao);
  const int registros = percorre(r, itens, [&](const ItemRemessa& item, int numero, QByteArray& registro) {
    const std::optional<SacadoRemessa>& s = item.pagador;
    if (!s || !s->cgc || !s->nome || !s->endereco || !s->cep) return true;
    completo(item.titulo);
    RegistroRemessa d = bradesco::detalhe(conta, item.titulo, o);
    r.observacao = primeira;
    bradesco::pagador(d, QStringLiteral("02"), documentosacado(*s->cgc), *s, primeira, numero);
    registro = textoremessa(d.linha());
    return true;
  });
  bradesco::fecha(r, b, conta, o, registros, true);
  return r;
}

// --- Santander ------------------------------------------------------------------------

namespace {

QString campo033(const QString& texto, int largura) { return common::formatacampoalfa(texto, 0).left(largura); }

// The agreement 18-37, the wallet 108-110, the our-number 63-70, the code 38-62.
constexpr CamposNosso Campos033{{18, 37}, {108, 110}, {63, 70}, {38, 62}};

QByteArray cabecalho033(const QString& convenio, const OpcoesRemessa& o) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01REMESSA01COBRANCA"), {})
      .numero(27, 46, convenio, QStringLiteral("Convênio"))
      .texto(47, 76, campo033(o.nomeempresa.trimmed(), 30), {})
      .texto(77, 94, QStringLiteral("033SANTANDER"), {})
      .numero(95, 100, ddmmaa(o.hoje), {})
      .numero(101, 116, 0, {})
      .brancos(117, 391)
      .numero(392, 400, 1, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

}  // namespace

Remessa remessa033(const ContaRemessa& b, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o) {
  if (auto recusa = recusanossonumero(itens, nossonumero033)) return recusada(*recusa);
  if (!b.numeroconta || !b.digitoconta)
    return recusada(exclamacao(QStringLiteral("numero da conta e digito Não preenchidos corretamente favor Retornar e Preencher!!")));
  const QString complemento = b.numeroconta->trimmed().right(1) + b.digitoconta->trimmed().right(1);
  const QString convenio = b.convenio.value_or(QString());
  const QString multa = percentual(o.multa);
  const QString cnpj = common::formatacamponumero(o.cnpjpadrao, 0);
  // The bank's, the company's and the settings' values are checked before the file is numbered.
  try {
    cabecalho033(convenio, o);
    RegistroRemessa r;
    r.brancos(1, 3).numero(4, 17, cnpj, QStringLiteral("CNPJ da empresa padrão")).brancos(18, 78).numero(79, 82, multa, QStringLiteral("Percentual de multa"));
    RegistroRemessa c;
    c.brancos(1, 383).numero(384, 385, complemento, QStringLiteral("Conta e dígito"));
  } catch (const ValorRecusado& e) {
    return recusada(mensagem(e.texto()));
  }

  Remessa r;
  r.pedido = {QStringLiteral("033"), o.hoje, Numeracao::PorDia, false};
  r.extensao = QStringLiteral(".REM");
  r.campos = Campos033;
  db::Money total;
  const QString dias = o.diasprotesto.value_or(QStringLiteral("00"));
  int registros = percorre(r, itens, [&](const ItemRemessa& item, int numero, QByteArray& registro) {
    const TituloRemessa& t = item.titulo;
    if (!item.cliente) {
      para(r, mensagem(QStringLiteral("Cliente Não cadastrado.. impossivel continuar")));
      return false;
    }
    completo(t);
    const QString carteira = t.carteira.value_or(QStringLiteral("019"));
    if (carteira.size() != 3) throw ValorRecusado(QStringLiteral("Carteira da conta não tem 3 posições: ") + carteira);
    RegistroRemessa d;
    d.texto(1, 3, QStringLiteral("102"), {})
        .numero(4, 17, cnpj, {})
        .numero(18, 37, convenio, QStringLiteral("Convênio"))
        .adireita(38, 62, t.codigo, QStringLiteral("Código da conta"))
        .numero(63, 70, nossonumero033(t), {})
        .numero(71, 76, ddmmaa(*t.vencimento), {})
        .texto(77, 78, QStringLiteral(" 4"), {})
        .numero(79, 82, multa, {})
        .numero(83, 97, 0, {})
        .brancos(98, 101)
        .numero(102, 107, 0, {})
        .texto(108, 110, carteira, {})
        .adireita(111, 120, t.codigo.left(10), {})
        .numero(121, 126, ddmmaa(*t.vencimento), {})
        .numero(127, 139, centavos(t.valor->roundedAway(2)), QStringLiteral("Valor"))
        .texto(140, 150, QStringLiteral("0330000001N"), {})
        .numero(151, 156, ddmmaa(*t.emissao), {})
        .numero(157, 160, o.diasprotesto ? QStringLiteral("0600") : QStringLiteral("0000"), {})
        .numero(161, 173, jurospordia(*t.valor, o.juros), QStringLiteral("Juros por dia"))
        .numero(174, 218, 0, {});
    if (!item.pagador) {
      para(r, exclamacao(QStringLiteral("Linha não foi gerada corretamente..")));
      return false;
    }
    const SacadoRemessa& s = *item.pagador;
    QStringList faltas;
    if (!s.nome) faltas << QStringLiteral("CLIENTE SEM NOME");
    if (!s.endereco) faltas << QStringLiteral("CLIENTE SEM ENDERECO");
    if (!s.bairro) faltas << QStringLiteral("CLIENTE SEM BAIRRO");
    if (s.cep && s.cep->trimmed().isEmpty()) faltas << QStringLiteral("CLIENTE SEM CEP");
    if (!s.cidade) faltas << QStringLiteral("CLIENTE SEM CIDADE");
    if (!s.estado) faltas << QStringLiteral("CLIENTE SEM ESTADO");
    if (!s.cgc || !s.cep || !faltas.isEmpty()) {
      for (const QString& f : faltas) r.avisos.push_back(exclamacao(f));
      para(r, exclamacao(QStringLiteral("Linha não foi gerada corretamente.....")));
      return false;
    }
    const QString cep = common::formatacamponumero(*s.cep, 0).left(8);
    if (cep.size() != 8) throw ValorRecusado(QStringLiteral("CEP do cliente não tem 8 dígitos: ") + *s.cep);
    d.numero(219, 220, s.tipo.value_or(0) == 0 ? QStringLiteral("02") : QStringLiteral("01"), {})
        .numero(221, 234, common::formatacamponumero(*s.cgc, 0), QStringLiteral("CPF ou CNPJ do sacado"))
        .texto(235, 274, campo033(*s.nome, 40), {})
        .texto(275, 314, common::upperWindows1252(campo033(*s.endereco, 40)), {})
        .texto(315, 326, campo033(*s.bairro, 12), {})
        .numero(327, 334, cep, {})
        .texto(335, 349, campo033(*s.cidade, 15), {})
        .texto(350, 351, common::formatacampoalfa(*s.estado, 0), QStringLiteral("Estado do cliente"))
        .brancos(352, 382)
        .texto(383, 383, QStringLiteral("I"), {})
        .numero(384, 385, complemento, {})
        .brancos(386, 391)
        .numero(392, 393, dias, QStringLiteral("Dias de protesto"))
        .brancos(394, 394)
        .numero(395, 400, numero, {});
    registro = textoremessa(d.linha());
    total += *t.valor;
    return true;
  });
  ++registros;
  RegistroRemessa trailer;
  try {
    trailer.texto(1, 1, QStringLiteral("9"), {})
        .numero(2, 7, registros, {})
        .numero(8, 20, centavos(total.roundedAway(2)), QStringLiteral("Total"))
        .numero(21, 394, 0, {})
        .numero(395, 400, registros, {});
    r.corpo += textoremessa(trailer.linha());
  } catch (const ValorRecusado& e) {
    para(r, mensagem(e.texto()));
  }
  r.cabecalho = [convenio, o](const NumeroRemessa&) { return cabecalho033(convenio, o); };
  return r;
}

// --- Itaú -------------------------------------------------------------------------------

Remessa remessa341(const ContaRemessa& b, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o) {
  if (auto recusa = recusanossonumero(itens, nossonumero341)) return recusada(*recusa);
  const QString& legenda = b.legendaconta;
  const qsizetype traco = legenda.indexOf(u'-');
  if (traco < 0) return recusada(mensagem(QStringLiteral("A conta escolhida não tem dígito: ") + legenda));
  itau::Conta conta;
  conta.conta = legenda.left(traco);
  if (conta.conta.size() <= 6) conta.conta = conta.conta.rightJustified(7, u'0');
  conta.digito = legenda.mid(traco + 1);
  conta.agencia = b.agencia.value_or(QString());
  const QString carteira = b.carteira ? carteira3(*b.carteira) : QString();
  if (auto recusa = itau::confere(conta, carteira, o)) return recusada(*recusa);

  Remessa r;
  r.pedido = {b.codigobanco, o.hoje, Numeracao::PorDia, true};
  r.extensao = QStringLiteral(".txt");
  r.campos = itau::Campos;
  r.pronto = true;
  int registros = percorre(r, itens, [&](const ItemRemessa& item, int numero, QByteArray& registro) {
    const TituloRemessa& t = item.titulo;
    const std::optional<SacadoRemessa>& s = item.cliente;
    if (!s || !s->cgc || !s->nome || !s->endereco) return true;
    completo(t);
    const itau::Detalhe d{s->tipo == 1 ? QStringLiteral("01") : QStringLiteral("02"), s->tipo == 0 ? QStringLiteral("02") : QStringLiteral("01"),
                          documentosacado(*s->cgc), nossonumero341(t), carteira};
    registro = itau::detalhe(conta, t, *s, d, o, numero);
    return true;
  });
  r.corpo += trailerremessa(++registros);
  r.cabecalho = [conta, o](const NumeroRemessa&) { return itau::cabecalho(conta, o); };
  return r;
}

Remessa remessa341b(const ContaRemessa& b, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o) {
  if (auto recusa = recusanossonumero(itens, nossonumero341b)) return recusada(*recusa);
  if (!b.temcarteira) return recusada(mensagem(SemCarteiras));
  const QString& legenda = b.legendaconta;
  // The caption's last character is the digit; the screen's captions put a "-" before it.
  QString numeroconta = legenda.chopped(legenda.isEmpty() ? 0 : 1);
  if (numeroconta.endsWith(u'-')) numeroconta.chop(1);
  const itau::Conta conta{b.agencia.value_or(QString()).rightJustified(4, u'0'), numeroconta.rightJustified(7, u'0'), legenda.right(1)};
  const QString carteira = b.carteira ? numeroinicial(*b.carteira).rightJustified(3, u'0') : QString();
  if (auto recusa = itau::confere(conta, carteira, o)) return recusada(*recusa);

  Remessa r;
  r.pedido = {b.codigobanco, o.hoje, Numeracao::PorDia, false};
  r.extensao = QStringLiteral(".txt");
  r.campos = itau::Campos;
  r.pronto = true;
  int registros = 1;
  for (const ItemRemessa& item : itens) {
    const TituloRemessa& t = item.titulo;
    if (t.codigo.isEmpty()) continue;
    const std::optional<SacadoRemessa>& s = item.cliente;
    if (!s || !s->cgc || s->cgc->isEmpty() || !s->nome || s->nome->isEmpty() || !s->endereco || s->endereco->isEmpty()) continue;
    try {
      completo(t);
      const QString inscricao = s->tipo == 0 ? QStringLiteral("02") : QStringLiteral("01");
      const itau::Detalhe d{inscricao, inscricao, documentosacado(*s->cgc), nossonumero341b(t), carteira};
      r.corpo += itau::detalhe(conta, t, *s, d, o, registros + 1);
      r.titulos.insert(t.codigo, t.titulo.value_or(QString()).trimmed());
      ++registros;
    } catch (const ValorRecusado&) {
      para(r, {QStringLiteral("Existe erro no Número de titulo desta cobrança verifique no seu contas a receber PARCELA: ") + t.codigo,
               AvisoRemessa::Simples});
      break;
    }
  }
  r.corpo += trailerremessa(++registros);
  r.cabecalho = [conta, o](const NumeroRemessa&) { return itau::cabecalho(conta, o); };
  return r;
}

// --- Caixa Econômica Federal ----------------------------------------------------------

namespace {

struct Conta104 {
  QString agencia;
  QString convenio;
};

// The agency and agreement 18-27, the wallet 57-59, the our-number 60-73, the code 32-56.
constexpr CamposNosso Campos104{{18, 27}, {57, 59}, {60, 73}, {32, 56}};

QByteArray cabecalho104(const Conta104& c, const OpcoesRemessa& o, int arquivo) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01REMESSA01COBRANCA"), {})
      .numero(27, 30, c.agencia, QStringLiteral("Agência"))
      .numero(31, 36, c.convenio, {})
      .brancos(37, 46)
      .texto(47, 76, common::formatacampoalfa(o.nomeempresa, 0).left(30), {})
      .texto(77, 94, QStringLiteral("104C ECON FEDERAL"), {})
      .numero(95, 100, ddmmaa(o.hoje), {})
      .brancos(101, 389)
      .numero(390, 394, arquivo, QStringLiteral("Número do arquivo"))
      .numero(395, 400, 1, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

}  // namespace

Remessa remessa104(const ContaRemessa& b, const std::vector<ItemRemessa>& itens, const OpcoesRemessa& o) {
  if (auto recusa = recusanossonumero(itens, nossonumero104)) return recusada(*recusa);
  const QString mensagem1 = o.mensagens.value(0).trimmed();
  Conta104 conta;
  QString cnpj;
  // The bank's values, the company's and the message line are checked before the file is numbered.
  try {
    conta.agencia = numerodocadastro(b.agencia, 4, QStringLiteral("Agência"), "Numero Agencia");
    conta.convenio = numerodocadastro(b.convenio, 6, QStringLiteral("Convênio"), "Convênio").left(6);
    cabecalho104(conta, o, 0);
    RegistroRemessa r;
    r.brancos(1, 76).texto(77, 106, mensagem1, QStringLiteral("Mensagem"));
    cnpj = documentosacado(o.cnpjempresa);
  } catch (const ValorRecusado& e) {
    return recusada(mensagem(e.texto()));
  }

  Remessa r;
  r.pedido = {QStringLiteral("104"), o.hoje, Numeracao::Corrida, true};
  r.campos = Campos104;
  r.largura = 5;
  r.extensao = QStringLiteral(".txt");
  r.pronto = true;
  const QString dias = o.diasprotesto ? o.diasprotesto->left(2) : QStringLiteral("05");
  int registros = percorre(r, itens, [&](const ItemRemessa& item, int numero, QByteArray& registro) {
    const TituloRemessa& t = item.titulo;
    const std::optional<SacadoRemessa>& s = item.cliente;
    if (!s || !s->cgc || !s->nome || !s->endereco || (s->tipo != 0 && s->tipo != 1)) return true;
    completo(t);
    const QDate vencimento = *t.vencimento;
    RegistroRemessa d;
    d.texto(1, 3, QStringLiteral("102"), {})
        .numero(4, 17, cnpj, {})
        .numero(18, 21, conta.agencia, {})
        .numero(22, 27, conta.convenio, {})
        .numero(28, 31, QStringLiteral("2000"), {})
        .texto(32, 56, t.codigo, QStringLiteral("Código da conta"))
        .numero(57, 59, QStringLiteral("149"), {})
        .numero(60, 73, nossonumero104(t), QStringLiteral("Nosso número"))
        .brancos(74, 76)
        .texto(77, 106, mensagem1, {})
        .numero(107, 110, QStringLiteral("0101"), {})
        .texto(111, 120, t.codigo.left(10), {})
        .numero(121, 126, ddmmaa(vencimento), {})
        .numero(127, 139, centavos(*t.valor), QStringLiteral("Valor"))
        .numero(140, 147, QStringLiteral("10400000"), {})
        .texto(148, 150, t.codigo.contains(QLatin1String("NFES")) ? QStringLiteral("DSN") : QStringLiteral("01N"), {})
        .numero(151, 156, ddmmaa(*t.emissao), {})
        .numero(157, 160, QStringLiteral("0100"), {})
        .numero(161, 173, jurospordia(*t.valor, o.juros), QStringLiteral("Juros por dia"))
        .numero(174, 179, ddmmaa(vencimento), {})
        .numero(180, 218, 0, {})
        .numero(219, 220, s->tipo == 0 ? QStringLiteral("02") : QStringLiteral("01"), {})
        .texto(221, 234, documentosacado(*s->cgc), {})
        .texto(235, 274, alfa(s->nome, 40), {})
        .texto(275, 314, alfa(s->endereco, 40), {})
        .texto(315, 326, alfa(s->bairro, 12), {})
        .texto(327, 334, s->cep ? common::formatacamponumero(*s->cep, 8) : QString(), {})
        .texto(335, 349, alfa(s->cidade, 15), {})
        .texto(350, 351, alfa(s->estado, 2), {})
        .numero(352, 357, ddmmaa(vencimento.addDays(1)), {})
        // The bank reads the fine in cents (9(8)V99).
        .numero(358, 367, centavos(t.valor->percent(o.multa, 2)), QStringLiteral("Multa"))
        .brancos(368, 389)
        .numero(390, 391, QStringLiteral("00"), {})
        .numero(392, 393, dias, QStringLiteral("Dias de protesto"))
        .numero(394, 394, QStringLiteral("1"), {})
        .numero(395, 400, numero, {});
    registro = textoremessa(d.linha());
    return true;
  });
  r.corpo += trailerremessa(++registros);
  r.cabecalho = [conta, o](const NumeroRemessa& n) { return cabecalho104(conta, o, n.arquivo); };
  return r;
}

// --- Numbering and writing ---------------------------------------------------------------

namespace {

// A title as a file's detail record carries it.
struct TituloNoArquivo {
  QString conta;  // the account and the wallet, as the layout writes them
  QString nosso;
  QString codigo;
};

QString campo(const QString& linha, std::pair<int, int> posicoes) {
  return linha.mid(posicoes.first - 1, posicoes.second - posicoes.first + 1);
}

// The detail records of a file's text (Windows-1252, CR LF or LF after
// each record): each line of 400 characters that is a detail.
std::vector<TituloNoArquivo> titulosdoarquivo(const QByteArray& texto, const CamposNosso& c) {
  std::vector<TituloNoArquivo> r;
  for (QByteArray linha : texto.split('\n')) {
    if (linha.endsWith('\r')) linha.chop(1);
    if (linha.size() != 400 || linha[0] != '1') continue;
    const QString l = QString::fromLatin1(linha);
    r.push_back({campo(l, c.conta) + u'|' + campo(l, c.carteira), campo(l, c.nosso), campo(l, c.codigo).trimmed()});
  }
  return r;
}

// The largest remittance file read: 32,767 records of 400 characters.
constexpr qint64 MaiorArquivo = 32767LL * 402;

// The folder's earlier remittance files of the bank ("CB" + day, month and
// number; the header of a CNAB 400 remittance naming the bank at 77-79),
// by name: the titles their details carry, each our-number of an account
// and wallet with the first receivable and file that carried it.
struct Enviado {
  QString codigo, arquivo;
};
QHash<QString, Enviado> enviadosantes(const QString& pasta, const QString& banco, const CamposNosso& c) {
  static const QRegularExpression nome(QStringLiteral("^CB\\d{6,}\\.[A-Za-z]+$"), QRegularExpression::CaseInsensitiveOption);
  QHash<QString, Enviado> r;
  const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& i : arquivos) {
    if (!nome.match(i.fileName()).hasMatch() || i.size() > MaiorArquivo) continue;
    QFile f(i.filePath());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray texto = f.readAll();
    const QByteArray cabecalho = texto.left(400);
    if (!cabecalho.toUpper().startsWith("01REMESSA") || cabecalho.mid(76, 3) != banco.toLatin1()) continue;
    for (const TituloNoArquivo& t : titulosdoarquivo(texto, c)) {
      const QString chave = t.conta + u'|' + t.nosso;
      if (!r.contains(chave)) r.insert(chave, {t.codigo, i.fileName()});
    }
  }
  return r;
}

// A detail of the file whose our-number an earlier file of the bank
// carries for another receivable of the same account and wallet, named
// with that receivable and file.
std::optional<AvisoRemessa> nossonumerojaenviado(const Remessa& r, const QString& pasta) {
  if (!r.campos) return std::nullopt;
  const std::vector<TituloNoArquivo> novos = titulosdoarquivo(r.corpo, *r.campos);
  if (novos.empty()) return std::nullopt;
  const QHash<QString, Enviado> antes = enviadosantes(pasta, r.pedido.banco, *r.campos);
  QStringList linhas;
  for (const TituloNoArquivo& t : novos) {
    const auto e = antes.constFind(t.conta + u'|' + t.nosso);
    if (e == antes.constEnd() || e->codigo.compare(t.codigo, Qt::CaseInsensitive) == 0) continue;
    linhas << QStringLiteral("A conta %1 (Título %2) iria ao banco com o Nosso Número %3, que a conta %4 já levou no arquivo %5.")
                  .arg(t.codigo, r.titulos.value(t.codigo), t.nosso, e->codigo, e->arquivo);
  }
  if (linhas.isEmpty()) return std::nullopt;
  linhas << QStringLiteral("O banco não distingue uma da outra: corrija o Título da conta no Contas a Receber. "
                           "Nenhum arquivo foi gerado.");
  return mensagem(linhas.join(u'\r'));
}

}  // namespace

EmissaoRemessa emiteremessa(const db::Connection& bnc1, const Remessa& r, const QString& pasta, int esperams) {
  if (r.recusa) return {};
  if (r.parada) {
    numeraremessa(bnc1, r.pedido);
    return {};
  }
  // The folder is held before a number is drawn: a write that cannot go
  // spends none, and no other station writes a file of the bank while
  // this one is checked against those before it.
  const VezDaPasta vez(pasta, esperams);
  if (std::optional<AvisoRemessa> recusa = nossonumerojaenviado(r, pasta)) return {{}, recusa};
  NumeroRemessa numero = numeraremessa(bnc1, r.pedido);
  return {escreveremessa(bnc1, r.pedido, numero, vez, r.largura, r.extensao, r.cabecalho, r.corpo), std::nullopt};
}

}  // namespace finance
