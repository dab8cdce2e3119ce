/*
 * Writes the Sintegra file of a period: fixed-width lines of 126 characters, from the company
 * header to the closing totals. Record functions turn filled structures into lines,
 * ArquivoSintegra checks, encodes, writes and counts them, and GeracaoSintegra::executa reads the
 * database and drives both in the order the file needs. Record 90 comes last because it is built
 * from those counts. Problems travel as exceptions, RecusaSintegra for data the user must correct
 * and numbered errors for the rest, and executa turns them into its result. The member `serie` is
 * shared: sales are written with it, and purchases then overwrite it.
 */
#include "fiscal/sintegra/sintegra_record.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/file_error.h"
#include "common/cnpj_cpf.h"
#include "common/fixed_fields.h"
#include "company/company_record.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/resume_next.h"
#include "platform/win/windows1252.h"

namespace fiscal {
namespace {

// The width of every line. ArquivoSintegra::grava refuses any other, so a field changed in one
// record must be made up in the same record. Record 50, for one: 2+14+14+8+2+2+3+6+4+1, five
// amounts of 13, 4 and 1 make 126.
constexpr int Largura = 126;

// Raised when a number needs more places than its field has; cutting it would write a different
// value.
[[noreturn]] void estouro() { throw platform::NumberedError(6, QStringLiteral("Estouro")); }
[[noreturn]] void nulo() { throw platform::NumberedError(94, QStringLiteral("Uso inválido de Nulo")); }

// The digits of a text, zeros on the left up to the width, or its first
// width digits.
QString digitos(const QString& texto, int largura) {
  // A postal code "01310-100" at width 8 gives "01310100", a house number "123 A" at width 5 gives
  // "00123", and a text without digits gives only zeros.
  QString d;
  for (QChar c : texto)
    if (c.isDigit()) d += c;
  return d.size() > largura ? d.left(largura) : d.rightJustified(largura, u'0');
}

// A numeric field by formatacamponumero; zeros for a text without digits or letters.
QString numerico(const QString& texto, int largura) {
  const QString n = common::formatacamponumero(texto.trimmed(), largura);
  return n.isEmpty() ? QString(largura, u'0') : n;
}

// No padding is added here: the width is left to formatacampoalfa, and a line that comes out short
// or long is refused when it is written.
QString alfa(const QString& texto, int largura) { return common::formatacampoalfa(texto.trimmed(), largura); }

// A text field by formatacampotexto, blanks up to the width.
QString texto(const QString& t, int largura) {
  // The last argument also cuts, so the result has exactly the width asked for.
  return common::formatacampotexto(t.trimmed(), largura).leftJustified(largura, u' ', true);
}

QString data(const QDate& d) {
  // An invalid date would format as an empty text and shift every field after it, so it is raised
  // as an error. 31 January 2025 becomes "20250131".
  if (!d.isValid()) nulo();
  return d.toString(QStringLiteral("yyyyMMdd"));
}

QString serie3(const QString& serie) {
  const QString s = serie.trimmed();
  // A longer series is an error and is not cut, since its first three characters could be another
  // series. "1" becomes "1" and two blanks.
  if (s.size() > 3) throw platform::NumberedError(380, QStringLiteral("Série com mais de três caracteres: ") + s);
  return s.leftJustified(3);
}

QString modelo2(const QString& modelo) { return modelo.left(2).leftJustified(2); }

// The note number in six places: " 1234 " becomes "001234". Text, an empty value, a negative
// number or 1000000 and above refuse the run and name the note, because dropping digits would name
// a different one.
QString numero6(const QString& numero) {
  bool ok = false;
  const qint64 n = numero.trimmed().toLongLong(&ok);
  const QString nota = QStringLiteral("Impossivel Gerar o Arquivo!! A Nota ") + numero.trimmed();
  if (!ok || n < 0) throw RecusaSintegra{nota + QStringLiteral(" Tem Numero Invalido!")};
  if (n > 999999) throw RecusaSintegra{nota + QStringLiteral(" Tem Numero Maior que 999999!")};
  return QString::number(n).rightJustified(6, u'0');
}

// A whole CFOP gets its four places first, as the picture "0000" gives it;
// a text such as "5102 - VENDA" keeps its leading digits.
QString cfop4(const QString& cfop) {
  const QString t = cfop.trimmed();
  bool inteiro = !t.isEmpty();
  for (QChar c : t)
    if (!c.isDigit()) inteiro = false;
  return numerico(inteiro ? t.rightJustified(4, u'0') : t, 4);
}

QString situacao(bool cancelada) { return cancelada ? QStringLiteral("S") : QStringLiteral("N"); }

// The layout's amounts carry no sign: a note with a negative one is
// refused by its number before anything of it is written.
void semnegativos(const QString& numero, std::initializer_list<db::Money> valores) {
  // Tested after rounding to cents, as the amounts are written: -0.004 counts as zero and passes.
  for (const db::Money v : valores)
    if (v.rounded(2) < db::Money())
      throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! A Nota ") + numero.trimmed() +
                           QStringLiteral(" Tem Valor Negativo!")};
}

// A CPF (11 digits once its separators are gone): an individual, who has
// no state registration.
bool pessoafisica(const QString& cgc) {
  // Only the count of digits matters; check digits are not verified here. Fourteen digits give
  // false, and so does any character other than a digit, a separator or a blank, at once.
  int n = 0;
  for (QChar c : cgc) {
    if (c.isDigit())
      ++n;
    else if (c != u'.' && c != u'-' && c != u'/' && !c.isSpace())
      return false;
  }
  return n == 11;
}

// Half to even of n / d for d > 0.
qint64 divisaopar(__int128 n, __int128 d) {
  // The tie rule at work: 5/2 has quotient 2, already even, and stays 2; 7/2 has quotient 3 and
  // goes up to 4. Only a positive remainder can raise the quotient, so the rule holds for n of
  // zero or more; a negative n is simply cut toward zero.
  __int128 q = n / d;
  const __int128 r = n % d;
  if (r * 2 > d || (r * 2 == d && (q % 2) != 0)) ++q;
  return qint64(q);
}

// Writes a rate held in hundredths of a percent, dropping its sign: 700 becomes "0700" for 7%. The
// largest that fits is 9999, so 100% overflows.
QString quatro(qint64 centesimos) {
  if (centesimos < 0) centesimos = -centesimos;
  const QString a = QString::number(centesimos).rightJustified(4, u'0');
  if (a.size() > 4) estouro();
  return a;
}

QString linha(const QStringList& campos) { return campos.join(QString()); }

}  // namespace

// --- Names -----------------------------------------------------------------------------

QString nomepadraosintegra(const QDate& d) {
  // Month and two-digit year of the date: any day of January 2025 gives RECE0125.TXT, so two runs
  // for one month propose the same name.
  return QStringLiteral("RECE") + d.toString(QStringLiteral("MM")) + d.toString(QStringLiteral("yy")) + QStringLiteral(".TXT");
}

// Admits no blanks, accents or folder separators. The second pattern turns away names made only of
// dots, which the first would let through and which mean a folder.
bool nomesintegravalido(const QString& nome) {
  static const QRegularExpression permitido(QStringLiteral("^[A-Za-z0-9._-]+$"));
  static const QRegularExpression pontos(QStringLiteral("^\\.+$"));
  return permitido.match(nome).hasMatch() && !pontos.match(nome).hasMatch();
}

QString pastasintegra(const QString& pastadados) { return QDir(pastadados).filePath(QStringLiteral("sintegra")); }

// --- Fields ----------------------------------------------------------------------------

QString valorsintegra(db::Money valor) {
  // The raw value counts ten-thousandths, so dividing by 100 after rounding leaves cents: 1234.56
  // has raw 12345600, gives 123456 and is written "0000000123456". Thirteen places hold up to
  // 99,999,999,999.99.
  const qint64 centavos = valor.rounded(2).raw() / 100;
  if (centavos < 0) throw platform::NumberedError(5, QStringLiteral("Valor negativo"));
  const QString v = QString::number(centavos).rightJustified(13, u'0');
  if (v.size() > 13) estouro();
  return v;
}

// Same scale as the amounts: 18.0 has raw 180000 and gives 1800, written "1800".
QString aliquotasintegra(double percentual) { return quatro(db::Money::fromDouble(percentual).rounded(2).raw() / 100); }

QString aliquotadacompra(db::Money icms, db::Money base) {
  // A base of zero, as in an exempt purchase, has no rate and would divide by zero.
  if (base.raw() <= 0) return QStringLiteral("0000");
  // Both raw values share one scale, which cancels out: 18.00 over 100.00 is 180000 * 10000 /
  // 1000000 = 1800. The product can outgrow 64 bits, hence the wider type.
  return quatro(divisaopar(__int128(icms.raw()) * 10000, base.raw()));
}

// --- Records ---------------------------------------------------------------------------

EmpresaSintegra empresasintegra(const db::RecordSet& rs) {
  // Reads the current row, so the caller must have placed the record set on one.
  EmpresaSintegra e;
  e.nome = rs["NOME"].text();
  e.cgc = rs["CGC"].text();
  e.inscricao = rs["INSC ESTADUAL"].text();
  e.cidade = rs["CIDADE"].text();
  e.estado = rs["ESTADO"].text();
  e.fax = rs["FAX"].text();
  e.endereco = rs["ENDERECO"].text();
  e.numero = rs["numero"].text();
  e.bairro = rs["BAIRRO"].text();
  e.cep = rs["CEP"].text();
  e.contato = rs["CONTATO"].text();
  e.telefone = rs["TELEFONE"].text();
  return e;
}

std::optional<EmpresaSintegra> leempresasintegra(const db::Connection& bnc, const QString& cnpj) {
  db::RecordSet rs;
  // An empty CNPJ means the default company. No row found gives nothing, which executa reports as
  // a company not registered.
  if (cnpj.isEmpty())
    company::abreempresapadrao(rs, bnc);
  else
    company::abreempresa(rs, bnc, cnpj);
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return empresasintegra(rs);
}

QString registro10(const EmpresaSintegra& e, const OpcoesSintegra& o) {
  // The last two values are held to one digit each so that the line keeps its width; purpose 0 is
  // what a text typed on the form gives.
  return linha({QStringLiteral("10"), numerico(e.cgc, 14), texto(e.inscricao, 14), alfa(e.nome, 35), alfa(e.cidade, 30),
                alfa(e.estado, 2), digitos(e.fax, 10), data(o.inicio), data(o.fim), o.convenio.left(1).leftJustified(1),
                QString::number(qBound(1, o.natureza, 3)), QString::number(qBound(0, o.finalidade, 9))});
}

QString registro11(const EmpresaSintegra& e) {
  return linha({QStringLiteral("11"), alfa(e.endereco, 34), digitos(e.numero, 5), QString(22, u' '), alfa(e.bairro, 15),
                digitos(e.cep, 8), alfa(e.contato, 28), digitos(e.telefone, 12)});
}

QString registro50(const Dados50& d) {
  // Checked before any field is formatted, so the refusal names the note, where valorsintegra
  // alone would raise an error without its number. The registration and the rate must arrive
  // ready: here the first is only fitted to 14 places and the second is written as it stands.
  semnegativos(d.numero, {d.total, d.base, d.icms, d.isentas, d.outras});
  return linha({QStringLiteral("50"), numerico(d.cgc, 14), d.inscricao.leftJustified(14, u' ', true), data(d.data),
                alfa(d.estado, 2), modelo2(d.modelo), serie3(d.serie), numero6(d.numero), cfop4(d.cfop), QString(d.emitente),
                valorsintegra(d.total), valorsintegra(d.base), valorsintegra(d.icms), valorsintegra(d.isentas),
                valorsintegra(d.outras), d.aliquota, situacao(d.cancelada)});
}

QString registro51(const Dados51& d) {
  semnegativos(d.numero, {d.total, d.ipi});
  // Unlike records 50 and 53, this one carries neither the model nor the issuer. Its last two
  // amounts are written as zero, followed by 20 blanks.
  return linha({QStringLiteral("51"), numerico(d.cgc, 14), d.inscricao.leftJustified(14, u' ', true), data(d.data),
                alfa(d.estado, 2), serie3(d.serie), numero6(d.numero), cfop4(d.cfop), valorsintegra(d.total),
                valorsintegra(d.ipi), valorsintegra({}), valorsintegra({}), QString(20, u' '), situacao(d.cancelada)});
}

QString registro53(const Dados53& d) {
  semnegativos(d.numero, {d.base, d.retido, d.despesas});
  return linha({QStringLiteral("53"), numerico(d.cgc, 14), d.inscricao.leftJustified(14, u' ', true), data(d.data),
                alfa(d.estado, 2), modelo2(d.modelo), serie3(d.serie), numero6(d.numero), cfop4(d.cfop), QString(d.emitente),
                valorsintegra(d.base), valorsintegra(d.retido), valorsintegra(d.despesas), situacao(d.cancelada),
                QString(30, u' ')});
}

// The closing record, built only after all the others are in the file. The types this program does
// not write (55, 60, 70, 71) are still listed, with zero.
QString registro90(const EmpresaSintegra& e, const ContagemSintegra& c) {
  const auto oito = [](qint64 n) {
    const QString s = QString::number(n).rightJustified(8, u'0');
    if (s.size() > 8) estouro();
    return s;
  };
  // The 3 stands for records 10 and 11 and this one, which the counters leave out: 20 of type 50,
  // 3 of type 51 and 2 of type 53 give 28. The first term is widened so that the whole sum is done
  // in 64 bits.
  const qint64 total = qint64(c.r50) + c.r51 + c.r53 + c.r54 + 3;
  return linha({QStringLiteral("90"),
                numerico(e.cgc, 14),
                texto(e.inscricao, 14),
                QStringLiteral("50"),
                oito(c.r50),
                QStringLiteral("51"),
                oito(c.r51),
                QStringLiteral("53"),
                oito(c.r53),
                QStringLiteral("54"),
                oito(c.r54),
                QStringLiteral("55"),
                oito(0),
                QStringLiteral("60"),
                oito(0),
                QStringLiteral("70"),
                oito(0),
                QStringLiteral("71"),
                oito(0),
                QStringLiteral("99"),
                oito(total),
                QString(5, u' '),
                QStringLiteral("1")});
}

// --- The file --------------------------------------------------------------------------

void ArquivoSintegra::abre(const QString& caminho) {
  // The counts must start at zero with each file, because record 90 repeats them. Opening
  // truncates, so a file of the same name from an earlier run is lost from here on.
  contagem = {};
  arquivo_.close();
  arquivo_.setFileName(caminho);
  if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw platform::NumberedError(
        75, QStringLiteral("Erro de acesso ao arquivo ") + caminho + QStringLiteral(": ") + platform::fileErrorText(arquivo_));
}

void ArquivoSintegra::grava(const QString& linha) {
  if (!arquivo_.isOpen()) throw platform::NumberedError(52, QStringLiteral("Nome ou número de arquivo inválido"));
  // Checked before writing, so a line of the wrong width does not reach the file; the message
  // names the record type and the width found.
  if (linha.size() != Largura)
    throw platform::NumberedError(
        5, QStringLiteral("Registro %1 com %2 caracteres em vez de %3").arg(linha.left(2)).arg(linha.size()).arg(Largura));
  const QByteArray bytes = win::toWindows1252(linha) + "\r\n";
  if (arquivo_.write(bytes) != bytes.size())
    throw platform::NumberedError(57, QStringLiteral("Erro de E/S: ") + platform::fileErrorText(arquivo_));
  // Counted only once the write has succeeded. Types 10, 11 and 90 fall through, as registro90
  // adds them itself.
  const QStringView tipo = QStringView(linha).left(2);
  if (tipo == u"50")
    ++contagem.r50;
  else if (tipo == u"51")
    ++contagem.r51;
  else if (tipo == u"53")
    ++contagem.r53;
  else if (tipo == u"54")
    ++contagem.r54;
}

void ArquivoSintegra::fecha() {
  // Closing a file that is not open does nothing, so an error path may close it before executa
  // looks at it again.
  if (!arquivo_.isOpen()) return;
  // Writes are buffered, so a full disk may show only at this flush; its result is kept and
  // reported after the file is closed.
  const bool gravado = arquivo_.flush();
  arquivo_.close();
  if (!gravado || arquivo_.error() != QFileDevice::NoError)
    throw platform::NumberedError(57, QStringLiteral("Erro de E/S: ") + platform::fileErrorText(arquivo_));
}

// --- The run ---------------------------------------------------------------------------

GeracaoSintegra::GeracaoSintegra(const db::Connection& bnc, OpcoesSintegra opcoes, QString pasta, QString cnpjempresa,
                                 db::SqlCondition filtro)
    : serie(opcoes.serie),
      bnc_(bnc),
      opcoes_(std::move(opcoes)),
      pasta_(std::move(pasta)),
      cnpjempresa_(std::move(cnpjempresa)),
      filtro_(std::move(filtro)) {}

namespace {

// The period: from 00:00 of the first day to before 00:00 of the day after the last.
db::Params periodo(const OpcoesSintegra& o) {
  // Used with >= and <: a note of 23:59 on the last day is in, one of 00:00 on the next day is
  // out. The two values must fill the first two placeholders, ahead of those of the filter.
  return {QDateTime(o.inicio, QTime(0, 0)), QDateTime(o.fim.addDays(1), QTime(0, 0))};
}

// The general error of the run, with the step it failed at.
QString errogeral(int numero, const QString& descricao, int passo) {
  return QStringLiteral("Encontrado Erro quando Gerava o Arquivo Erro = %1 %2 linha %3 Command1_Click")
      .arg(numero)
      .arg(descricao)
      .arg(passo);
}

}  // namespace

// Runs the whole generation and reports through the result, since the handlers at the end turn
// failures into a message. passo_ is set before each stage so that an error message can tell where
// it stopped.
ResultadoSintegra GeracaoSintegra::executa() {
  ResultadoSintegra r;
  // What an earlier run left is dropped, the remembered suppliers too, so that registrations
  // corrected in between are read again.
  lista1.clear();
  fornecedores_.clear();
  arquivo.contagem = {};
  try {
    passo_ = 2;
    // Tested before the name is joined to any path.
    if (!nomesintegravalido(opcoes_.arquivo)) {
      r.fim = FimSintegra::Recusada;
      r.mensagem = QStringLiteral("Nome de arquivo inválido! Use apenas letras, números, ponto, hífen e sublinhado.");
      return r;
    }
    const std::optional<EmpresaSintegra> empresa = leempresasintegra(bnc_, cnpjempresa_);
    if (!empresa) {
      r.fim = FimSintegra::Recusada;
      r.mensagem = QStringLiteral("Impossivel Gerar o Arquivo!! A Empresa Não Esta Cadastrada!");
      return r;
    }
    passo_ = 3;
    // Done before the file is opened: the list is there even when the run is refused later, and a
    // failing query leaves an existing file untouched.
    listacnpjs();

    passo_ = 4;
    // Built before the file is opened, because a bad date raises an error here and opening would
    // already have emptied the previous file.
    const QString linha10 = registro10(*empresa, opcoes_);
    if (!QDir().mkpath(pasta_)) throw platform::NumberedError(76, QStringLiteral("Caminho não encontrado: ") + pasta_);
    r.caminho = QDir(pasta_).filePath(opcoes_.arquivo);
    arquivo.abre(r.caminho);
    arquivo.grava(linha10);
    passo_ = 5;
    arquivo.grava(registro11(*empresa));

    passo_ = 6;
    // The filter's text is appended straight to the WHERE clause, so it must be empty or begin
    // with its own AND. The same text also goes into the joined queries below, so its column names
    // must be valid there as well.
    const qint64 notas = db::toInteger(
        bnc_.scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE [DATA EMISSAO] >= ? AND [DATA EMISSAO] < ?") + filtro_.sql,
                    periodo(opcoes_) + filtro_.params));
    // A period of purchases alone still files its purchases.
    if (notas == 0 && !(opcoes_.incluircompras && temcompras())) {
      // The file is left with records 10 and 11 alone.
      arquivo.fecha();
      r.fim = FimSintegra::SemNotas;
      r.mensagem = QStringLiteral("Não Existem Notas neste Periodo!");
      return r;
    }
    if (notas > 0) {
      passo_ = 7;
      gravavendas(QStringLiteral("NOTAS"));
      if (opcoes_.incluirnfse) {
        passo_ = 8;
        gravavendas(QStringLiteral("NOTAS1"));
      }
    }
    if (opcoes_.incluircompras) {
      passo_ = 9;
      // These three number passo_ again from 2, which is why their error messages also carry the
      // name of the writer.
      comprasger();
      comprasger51();
      comprasger53();
    }
    passo_ = 10;
    // Has to follow every other record: the counts are read at this moment.
    arquivo.grava(registro90(*empresa, arquivo.contagem));
    // Closed before the run is called ready, so that a failed flush still turns the result into an
    // error.
    arquivo.fecha();
    r.fim = FimSintegra::Pronto;
    r.mensagem = QStringLiteral("Pronto!\rAntes de Enviar o Arquivo utilize o programa de Validação");
  } catch (const RecusaSintegra& recusa) {
    r.fim = FimSintegra::Recusada;
    r.mensagem = recusa.mensagem;
  } catch (const ErroSintegra& erro) {
    r.fim = FimSintegra::Erro;
    r.mensagem = erro.mensagem;
  } catch (const platform::NumberedError& e) {
    r.fim = FimSintegra::Erro;
    r.mensagem = errogeral(e.number(), e.description(), passo_);
  } catch (const std::exception& e) {
    // An exception of this kind has no number to show, so the message gives 0.
    r.fim = FimSintegra::Erro;
    r.mensagem = errogeral(0, QString::fromLocal8Bit(e.what()), passo_);
  }
  // Only a failed run leaves the file open: it is closed as it stands, and
  // the run has already said why it failed.
  if (arquivo.aberto()) ui::resumeNext([this] { arquivo.fecha(); });
  return r;
}

// Collects the customers whose CNPJ needs checking, without stopping the run. In NOTAS both a
// missing and an invalid one count, with different prefixes; in NOTAS1 only a missing one. The
// list has one line a note, so a customer with three notes appears three times, and the inner join
// leaves out notes whose customer is not registered.
void GeracaoSintegra::listacnpjs() {
  const QString juncao = QStringLiteral(
      " n INNER JOIN [CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = n.[CODIGO DO CLIENTE] "
      "WHERE n.[DATA EMISSAO] >= ? AND n.[DATA EMISSAO] < ?");
  const QString ordem = QStringLiteral(" ORDER BY n.[DATA EMISSAO], n.[NUMERO DA NOTA]");
  db::RecordSet rs = bnc_.query(QStringLiteral("SELECT c.[CODIGO DO CLIENTE] AS codigo, c.CLIENTE AS nome, c.CGC AS cgc "
                                               "FROM NOTAS") +
                                    juncao + filtro_.sql + ordem,
                                periodo(opcoes_) + filtro_.params);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const QString quem = rs["codigo"].text() + QStringLiteral(" - ") + rs["nome"].text();
    if (rs["cgc"].isNull())
      lista1 << QStringLiteral("Nota sem Cnpj-") + quem;
    else if (!common::validacnpjcpf(rs["cgc"].text()))
      lista1 << QStringLiteral("Nota F-") + quem;
  }
  rs = bnc_.query(QStringLiteral("SELECT c.[CODIGO DO CLIENTE] AS codigo, c.CLIENTE AS nome FROM NOTAS1") + juncao +
                      QStringLiteral(" AND c.CGC IS NULL") + filtro_.sql + ordem,
                  periodo(opcoes_) + filtro_.params);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    lista1 << QStringLiteral("Nota M-") + rs["codigo"].text() + QStringLiteral(" - ") + rs["nome"].text();
}

// Writes a record 50 for each sale of the given table, in order of date and number. Both joins are
// outer ones for different reasons: a note without a registered customer is recognised and passed
// over, while a state without a rate must still yield its record.
void GeracaoSintegra::gravavendas(const QString& tabela) {
  db::RecordSet rs = bnc_.query(
      QStringLiteral("SELECT n.[DATA EMISSAO] AS emissao, n.[NUMERO DA NOTA] AS numero, n.[CODIGO DO CLIENTE] AS cliente, "
                     "n.CPOF AS cfop, n.[BASE CALCULO ICMS] AS base, n.[VALOR ICMS] AS icms, "
                     "n.[VALOR DO DOCUMENTO] AS total, n.RETER AS reter, n.CANCELADA AS cancelada, "
                     "c.[CODIGO DO CLIENTE] AS achado, c.CGC AS cgc, c.INCESTAT AS inscricao, c.ESTADO AS estado, "
                     "a.[ALICOTA ICMS] AS aliquota "
                     "FROM [%1] n LEFT JOIN [CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = n.[CODIGO DO CLIENTE] "
                     "LEFT JOIN ALICOTAS a ON a.ESTADO = c.ESTADO "
                     "WHERE n.[DATA EMISSAO] >= ? AND n.[DATA EMISSAO] < ?")
              .arg(tabela) +
          filtro_.sql + QStringLiteral(" ORDER BY n.[DATA EMISSAO], n.[NUMERO DA NOTA]"),
      periodo(opcoes_) + filtro_.params);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (rs["achado"].isNull()) continue;
    const QString cliente = rs["cliente"].text();
    // An individual has no state registration and is written "ISENTO".
    const bool isento = rs["inscricao"].isNull() && pessoafisica(rs["cgc"].text());
    if (rs["inscricao"].isNull() && !isento)
      throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! O cliente ") + cliente +
                           QStringLiteral(" Esta Sem a Inscrição Preenchida!")};
    if (rs["estado"].isNull())
      throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! O cliente ") + cliente +
                           QStringLiteral(" Esta Sem o Estado Preenchido!")};
    // These columns are required, and a null stops the run with error 94 before it could be
    // written as a blank or a zero. The number is not listed, as numero6 refuses an empty one by
    // itself.
    for (const char* coluna : {"cgc", "emissao", "cfop", "total", "base", "icms"})
      if (rs[coluna].isNull()) nulo();
    Dados50 d;
    d.cgc = rs["cgc"].text();
    const QString inscricao = isento ? QString() : common::formatacampotexto(rs["inscricao"].text().trimmed(), 14);
    // A registration that is present but blank also becomes "ISENTO"; only a null one on a
    // customer who is not an individual refuses the run.
    d.inscricao = inscricao.trimmed().isEmpty() ? QStringLiteral("ISENTO") : inscricao;
    d.data = rs["emissao"].toDateTime().date();
    d.estado = rs["estado"].text();
    d.modelo = opcoes_.modelo;
    // The series comes from the run's options, the same for all sales, and not from the note.
    d.serie = serie;
    d.numero = rs["numero"].text();
    d.cfop = rs["cfop"].text();
    d.total = rs["total"].toMoney();
    // A note that retains its ICMS (or does not say) declares its total as exempt.
    if (!rs["reter"].isNull() && !rs["reter"].toBool()) {
      d.base = rs["base"].toMoney();
      d.icms = rs["icms"].toMoney();
    } else {
      d.isentas = d.total;
    }
    // The rate belongs to the customer's state, not to the note; a state without one is written as
    // 18.00%.
    d.aliquota = rs["aliquota"].isNull() ? QStringLiteral("1800") : aliquotasintegra(rs["aliquota"].toDouble());
    d.cancelada = rs["cancelada"].toBool();
    arquivo.grava(registro50(d));
  }
}

// --- The purchase writers --------------------------------------------------------------

template <class F>
void GeracaoSintegra::compras(const QString& nome, F corpo) {
  // Runs one purchase writer and adds its name and step to a numbered error. Refusals pass through
  // unchanged, since their text already tells the user what to correct; other exceptions go on to
  // executa.
  try {
    corpo();
  } catch (const RecusaSintegra&) {
    throw;
  } catch (const platform::NumberedError& e) {
    // Closed before the new error is thrown, so executa finds no open file to close.
    arquivo.fecha();
    throw ErroSintegra{QStringLiteral("Encontrado Erro durante a criação do Arquivo Erro = %1 %2linha %3 %4")
                           .arg(e.number())
                           .arg(e.description())
                           .arg(passo_)
                           .arg(nome)};
  }
}

const std::optional<registers::Fornecedor>& GeracaoSintegra::fornecedor(const QString& codigo) {
  // Each supplier is read once a run. One that does not exist is remembered too, as an empty
  // value, and is not looked up again.
  const auto achado = fornecedores_.find(codigo);
  if (achado != fornecedores_.end()) return achado->second;
  return fornecedores_.emplace(codigo, registers::lefornecedor(bnc_, codigo)).first->second;
}

bool GeracaoSintegra::temcompras() {
  // Record 50 selects purchases by receipt date, records 51 and 53 by issue date, so either one in
  // the period is enough. The same pair of days fills both ranges, hence p + p for the four
  // placeholders.
  const db::Params p = periodo(opcoes_);
  return db::toInteger(bnc_.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPRAS WHERE ([DATA DO RECEBIMENTO] >= ? AND "
                                                  "[DATA DO RECEBIMENTO] < ?) OR (EMISSAO >= ? AND EMISSAO < ?)"),
                                   p + p)) > 0;
}

// Adds one line for each purchase issued in the period whose supplier has a missing or invalid
// CNPJ. It only informs: the purchase is still written.
void GeracaoSintegra::listacompras() {
  db::RecordSet rs = bnc_.query(QStringLiteral("SELECT f.CODIGO AS codigo, f.FORNECEDOR AS nome, f.CGC AS cgc FROM COMPRAS n "
                                               "INNER JOIN [CADASTRO DE FORNECEDOR] f ON f.CODIGO = n.FORNECEDOR "
                                               "WHERE n.EMISSAO >= ? AND n.EMISSAO < ? ORDER BY n.EMISSAO, n.[NUMERO DA NOTA]"),
                                periodo(opcoes_));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (rs["cgc"].isNull() || !common::validacnpjcpf(rs["cgc"].text()))
      lista1 << QStringLiteral("Nota Compra-") + rs["codigo"].text() + QStringLiteral(" - ") + rs["nome"].text();
}

namespace {

// The supplier's registration and state, refused when empty.
void exigefornecedor(const registers::Fornecedor& f) {
  using C = registers::Fornecedor;
  // Blanks count as empty. Suppliers get no "ISENTO" in its place, as customers do: the word must
  // stand in their registration.
  if (f[C::InscricaoEstadual].trimmed().isEmpty())
    throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! O Fornecedor ") + f[C::Nome] +
                         QStringLiteral(" Esta Sem a Inscrição Estadual Preenchida!")};
}
void exigeestado(const registers::Fornecedor& f) {
  using C = registers::Fornecedor;
  if (f[C::Estado].trimmed().isEmpty())
    throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! O fornecedor ") + f[C::Nome] +
                         QStringLiteral(" Esta Sem o Estado Preenchido!")};
}
void exigemodelo(const db::RecordSet& rs) {
  if (rs["modelo"].text().trimmed().isEmpty())
    throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! A Nota ") + rs["NUMERO DA NOTA"].text() +
                         QStringLiteral(" Esta Sem o Modelo Preenchido!")};
}
db::Money exigevalor(const db::RecordSet& rs, const char* coluna) {
  // Without this test a missing amount could pass for zero. Records 50 and 51 use it; record 53
  // accepts empty amounts.
  if (rs[coluna].isNull()) nulo();
  return rs[coluna].toMoney();
}
QDate exigedata(const db::RecordSet& rs) {
  if (rs["DATA DO RECEBIMENTO"].isNull()) nulo();
  return rs["DATA DO RECEBIMENTO"].toDate();
}
// The supplier's and the note's fields every purchase record takes.
template <class D>
D dacompra(const db::RecordSet& rs, const registers::Fornecedor& f, const QDate& data) {
  using C = registers::Fornecedor;
  // Fills only what records 50, 51 and 53 have in common. Amounts, and the model and issuer where
  // the record has them, are left to the caller.
  D d;
  d.cgc = f[C::Cgc];
  d.inscricao = texto(f[C::InscricaoEstadual], 14);
  d.data = data;
  d.estado = f[C::Estado];
  d.serie = rs["serie"].text();
  d.numero = rs["NUMERO DA NOTA"].text();
  d.cfop = rs["CFOP"].text();
  d.cancelada = rs["cancelada"].toBool();
  return d;
}

}  // namespace

void GeracaoSintegra::comprasger() {
  compras(QStringLiteral("comprasger "), [this] {
    passo_ = 2;
    listacompras();
    passo_ = 3;
    // Record 50 files a purchase by its receipt date: one issued in the
    // period without it would be left out of every file, so the run stops
    // naming it.
    const db::RecordSet semdata =
        bnc_.query(QStringLiteral("SELECT [NUMERO DA NOTA] FROM COMPRAS WHERE EMISSAO >= ? AND EMISSAO < ? AND "
                                  "[DATA DO RECEBIMENTO] IS NULL ORDER BY EMISSAO, [NUMERO DA NOTA] LIMIT 1"),
                   periodo(opcoes_));
    if (semdata.count() > 0)
      throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! A Nota  ") + semdata[0].text() +
                           QStringLiteral(" Esta Sem a Data de Recebimento Preenchida!")};
    db::RecordSet rs = bnc_.query(QStringLiteral("SELECT * FROM COMPRAS WHERE [DATA DO RECEBIMENTO] >= ? AND "
                                                 "[DATA DO RECEBIMENTO] < ? ORDER BY [DATA DO RECEBIMENTO], [NUMERO DA NOTA]"),
                                  periodo(opcoes_));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      passo_ = 5;
      const std::optional<registers::Fornecedor>& f = fornecedor(rs["FORNECEDOR"].text());
      // A purchase whose supplier is not registered is passed over without a message.
      if (!f) continue;
      exigefornecedor(*f);
      if (rs["DATA DO RECEBIMENTO"].isNull())
        throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! A Nota  ") + rs["NUMERO DA NOTA"].text() +
                             QStringLiteral(" Esta Sem a Data de Recebimento Preenchida!")};
      exigeestado(*f);
      exigemodelo(rs);
      // Only a null series stops here; an empty text passes and is written as three blanks,
      // whereas record 51 refuses it.
      if (rs["serie"].isNull()) nulo();
      if (rs["CFOP"].isNull()) nulo();
      Dados50 d = dacompra<Dados50>(rs, *f, rs["DATA DO RECEBIMENTO"].toDate());
      d.emitente = u'T';  // the supplier issued it
      d.modelo = rs["modelo"].text();
      d.total = exigevalor(rs, "VALOR TOTAL DA NOTA");
      d.base = exigevalor(rs, "BASE C ICMS");
      d.icms = exigevalor(rs, "VALOR ICMS");
      // The rate is worked out from the note's own amounts: 120.00 of ICMS on a base of 1000.00
      // gives "1200".
      d.aliquota = aliquotadacompra(d.icms, d.base);
      arquivo.grava(registro50(d));
      // The sales are already written by now, so this does not touch them. The last value stays in
      // the member, and the form offers it for the next run.
      serie = d.serie.trimmed();
    }
  });
}

void GeracaoSintegra::comprasger51() {
  compras(QStringLiteral("comprasger51"), [this] {
    passo_ = 2;
    listacompras();
    passo_ = 3;
    // Purchases are selected by issue date here, while the record carries the receipt date. A null
    // IPI does not satisfy the comparison, so such purchases are left out.
    db::RecordSet rs = bnc_.query(QStringLiteral("SELECT * FROM COMPRAS WHERE EMISSAO >= ? AND EMISSAO < ? AND "
                                                 "[VALOR TOTAL IPI] > 0 ORDER BY EMISSAO, [NUMERO DA NOTA]"),
                                  periodo(opcoes_));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      passo_ = 5;
      const std::optional<registers::Fornecedor>& f = fornecedor(rs["FORNECEDOR"].text());
      if (!f) continue;
      exigefornecedor(*f);
      exigeestado(*f);
      if (rs["serie"].text().trimmed().isEmpty())
        throw RecusaSintegra{QStringLiteral("Impossivel Gerar o Arquivo!! O Nota Fiscal ") + rs["NUMERO DA NOTA"].text() +
                             QStringLiteral(" Esta Sem a Serie!")};
      if (rs["CFOP"].isNull()) nulo();
      Dados51 d = dacompra<Dados51>(rs, *f, exigedata(rs));
      d.total = exigevalor(rs, "VALOR TOTAL DA NOTA");
      d.ipi = exigevalor(rs, "VALOR TOTAL IPI");
      arquivo.grava(registro51(d));
      serie = d.serie.trimmed();
    }
  });
}

void GeracaoSintegra::comprasger53() {
  compras(QStringLiteral("comprasger53"), [this] {
    passo_ = 2;
    listacompras();
    passo_ = 3;
    // Takes only purchases with tax withheld; a null or zero amount fails the condition.
    db::RecordSet rs = bnc_.query(QStringLiteral("SELECT * FROM COMPRAS WHERE EMISSAO >= ? AND EMISSAO < ? AND "
                                                 "[ICMS RETIDO] > 0 ORDER BY EMISSAO, [NUMERO DA NOTA]"),
                                  periodo(opcoes_));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      passo_ = 5;
      const std::optional<registers::Fornecedor>& f = fornecedor(rs["FORNECEDOR"].text());
      if (!f) continue;
      exigefornecedor(*f);
      exigeestado(*f);
      exigemodelo(rs);
      if (rs["serie"].isNull()) nulo();
      if (rs["CFOP"].isNull()) nulo();
      Dados53 d = dacompra<Dados53>(rs, *f, exigedata(rs));
      d.emitente = u'T';
      d.modelo = rs["modelo"].text();
      // Amounts left empty count as zero here.
      d.base = rs["base calculo icms subst"].toMoney();
      d.retido = rs["ICMS RETIDO"].toMoney();
      // Three columns make one field: 10.00 + 25.50 + 4.50 gives 40.00, written "0000000004000".
      d.despesas = rs["outras"].toMoney() + rs["FRETE"].toMoney() + rs["SEGURO"].toMoney();
      arquivo.grava(registro53(d));
      serie = d.serie.trimmed();
    }
  });
}

}  // namespace fiscal
