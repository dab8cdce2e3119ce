/*
 * Reads a bank's collection return file of 400-character lines into a list of titles, or refuses
 * it with the line, field and reason. learquivoretorno takes the bytes from disk and leretorno
 * checks size, characters, line width, record type and sequence. It takes the bank from the header
 * and hands each detail line to cortaretorno, which cuts it by that bank's row in Leiautes.
 * Reading stops at the first refusal, and the result then carries no titles, so a caller never
 * receives part of a file. mensagemretorno turns the result into text for the user.
 */
#include "finance/return_file_record.h"

#include <QFile>
#include <QFileInfo>
#include <array>

#include "common/dates.h"
#include "platform/win/windows1252.h"

namespace finance {

namespace {

// The width is checked before a line is cut, so in a file the ranges of Leiautes, which end at 301
// at most, fall inside the line.
constexpr int Largura = 400;

// Start and end positions (1-based) of a field; {0, 0} where the bank's
// layout does not take it.
struct Faixa {
  // Both ends are included: {63, 70} is eight characters.
  int de = 0, ate = 0;
};

// The detail layout of one bank.
struct Leiaute {
  // The table below fills these members by position. Adding or moving one means changing the six
  // rows with it, and since the ranges share one type the compiler would not notice a swap.
  const char* banco;
  Faixa nossonumero, codigoocorrencia, dataocorrencia, seunumero, vencimento, carteira, valortitulo, tarifa, desconto,
      juros, outroscreditos, datacredito;
};

// What the bank paid: the same field in the six layouts.
constexpr int PagoDe = 254, PagoAte = 266;

// Marks a field a bank does not give. corta turns it into an empty text, which the readers below
// accept as absent.
constexpr Faixa Nada{};
// Itaú and Santander give the discount granted at 241-253, as Bradesco
// does; their 228-240 is the rebate, which a discount read there would
// miss, posting the cash the bank did not pay.
constexpr std::array<Leiaute, 6> Leiautes{{
    {"341", {63, 70}, {109, 110}, {111, 116}, {117, 126}, {147, 152}, {83, 85}, {153, 165}, {176, 188}, {241, 253},
     {267, 279}, {280, 292}, {296, 301}},
    {"237", {71, 81}, {109, 110}, {111, 116}, {38, 62}, {147, 152}, Nada, {153, 165}, {176, 188}, {241, 253}, {267, 279},
     {280, 292}, {296, 301}},
    {"001", {63, 73}, Nada, {111, 116}, Nada, Nada, Nada, {153, 165}, {182, 194}, {228, 240}, {267, 279}, {280, 292},
     {176, 181}},
    // Santander and Caixa give their occurrence at 109-110 as the others do;
    // without it none of their titles would settle. Caixa's our-number is
    // 63-73, blanks after it; its credit date is at 294-299 (111-116 is
    // the occurrence's date).
    {"033", {63, 70}, {109, 110}, {111, 116}, Nada, Nada, Nada, {153, 165}, {176, 188}, {241, 253}, {267, 279}, {280, 292},
     {296, 301}},
    {"399", {63, 78}, Nada, {111, 116}, Nada, Nada, Nada, {153, 165}, {176, 188}, {241, 253}, {267, 279}, {280, 292},
     {111, 116}},
    {"104", {63, 73}, {109, 110}, {111, 116}, Nada, Nada, Nada, {153, 165}, {176, 188}, {241, 253}, {267, 279}, {280, 292},
     {294, 299}},
}};

// Returns a pointer into the constant table, valid for the whole run, or null for a bank that has
// no row in it.
const Leiaute* leiaute(const QString& banco) {
  for (const Leiaute& l : Leiautes)
    if (banco == QLatin1String(l.banco)) return &l;
  return nullptr;
}

// The field's characters; shortened, or empty, where the line ends first.
QString corta(const QString& linha, Faixa f) {
  if (f.de == 0) return QString();
  // Turns 1-based inclusive positions into a start and a length: {109, 110} becomes mid(108, 2).
  return linha.mid(f.de - 1, f.ate - f.de + 1);
}

// Accepts the ASCII digits only. QChar::isDigit would also take digits of other scripts, and an
// empty text is not a number here.
bool digitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A date field: ddmmyy, or blanks or zeros for no date.
std::optional<CampoRecusado> data(const QString& nome, const QString& campo, QDate& destino) {
  // Reset first, so that a blank or refused field leaves a null date and not an earlier one.
  destino = QDate();
  // Blanks and zeros have to be recognised before the digit test, which would refuse blanks, and
  // before the parsing, where 000000 is no day.
  if (campo.isEmpty() || campo.trimmed().isEmpty() || campo == QString(campo.size(), u'0')) return std::nullopt;
  if (campo.size() != 6 || !digitos(campo)) return CampoRecusado{nome, QStringLiteral("não é uma data")};
  // 050324 is passed on as 05/03/24. The century is left to readDayMonthYear, and what it cannot
  // read is refused.
  const auto d = common::readDayMonthYear(campo.left(2) + u'/' + campo.mid(2, 2) + u'/' + campo.mid(4, 2));
  if (!d) return CampoRecusado{nome, QStringLiteral("não é uma data")};
  destino = d->date();
  return std::nullopt;
}

// An amount field: digits whose last two are the cents.
std::optional<CampoRecusado> valor(const QString& nome, const QString& campo, db::Money& destino) {
  destino = db::Money();
  // Empty means the bank's layout has no such field, or the line ends before it, and the amount
  // stays zero. A field filled with blanks is not empty and is refused below.
  if (campo.isEmpty()) return std::nullopt;
  if (!digitos(campo)) return CampoRecusado{nome, QStringLiteral("não é numérico")};
  // 0000000012345 becomes 12345 cents, that is 123.45. Thirteen digits fit easily in 64 bits, so
  // the conversion cannot overflow for the ranges in the table.
  destino = db::Money::fromCents(campo.toLongLong());
  return std::nullopt;
}

// Only checks the field: the caller keeps the text itself, so leading zeros survive.
std::optional<CampoRecusado> numero(const QString& nome, const QString& campo) {
  if (campo.isEmpty() || digitos(campo)) return std::nullopt;
  return CampoRecusado{nome, QStringLiteral("não é numérico")};
}

// Control bytes and the five bytes Windows-1252 leaves undefined.
bool byteaceito(unsigned char b) {
  // Tabs are refused too, as is a carriage return that is not at the end of its line.
  if (b < 0x20 || b == 0x7f) return false;
  return b != 0x81 && b != 0x8d && b != 0x8f && b != 0x90 && b != 0x9d;
}

ArquivoRetorno recusa(RecusaRetorno r, int linha = 0, const QString& campo = {}, const QString& motivo = {}) {
  // Starts from a fresh result, so titles gathered before the refusal are not in it.
  ArquivoRetorno a;
  a.recusa = r;
  a.linha = linha;
  a.campo = campo;
  a.motivo = motivo;
  return a;
}

}  // namespace

bool bancoderetorno(const QString& banco) { return leiaute(banco) != nullptr; }

// The word stands in characters 3 to 9 of the header.
bool cabecalhoderetorno(const QString& cabecalho) { return cabecalho.mid(2, 7) == QLatin1String("RETORNO"); }

// Characters 77 to 79. A header that is too short gives a shorter text, which matches no bank in
// the table.
QString codigobanco(const QString& cabecalho) { return cabecalho.mid(76, 3); }

std::optional<CampoRecusado> cortaretorno(const QString& banco, const QString& linha, retornotitulo& titulo) {
  // Emptied first, so nothing remains of a title cut before. After a refusal it may hold the
  // fields read up to that point.
  titulo = retornotitulo{};
  const Leiaute* l = leiaute(banco);
  // An unknown bank gives an empty title and no refusal, so callers must test bancoderetorno
  // first, as leretorno does with the header.
  if (!l) return std::nullopt;
  titulo.nossonumero = corta(linha, l->nossonumero);
  titulo.codigoocorrencia = corta(linha, l->codigoocorrencia);
  // The company's texts without the blanks that fill their fields.
  titulo.seunumero = corta(linha, l->seunumero).trimmed();
  titulo.carteira = corta(linha, l->carteira).trimmed();
  // The number and the occurrence code are checked but kept as text, untrimmed: a blank inside
  // them refuses the line.
  if (auto r = numero(QStringLiteral("nossonumero"), titulo.nossonumero)) return r;
  if (auto r = numero(QStringLiteral("codigoocorrencia"), titulo.codigoocorrencia)) return r;
  // Each row ties a name, shown in the refusal, to its range and to the member it fills. The order
  // of the rows is the order of checking, so it decides which of several bad fields is reported.
  const struct {
    const char* nome;
    Faixa faixa;
    QDate* destino;
  } datas[] = {{"dataocorrencia", l->dataocorrencia, &titulo.dataocorrencia},
               {"vencimento", l->vencimento, &titulo.vencimento},
               {"datacredito", l->datacredito, &titulo.datacredito}};
  for (const auto& d : datas)
    if (auto r = data(QLatin1String(d.nome), corta(linha, d.faixa), *d.destino)) return r;
  const struct {
    const char* nome;
    Faixa faixa;
    db::Money* destino;
  } valores[] = {{"valortitulo", l->valortitulo, &titulo.valortitulo},
                 {"tarifa", l->tarifa, &titulo.tarifa},
                 {"juros", l->juros, &titulo.juros},
                 {"outroscreditos", l->outroscreditos, &titulo.outroscreditos},
                 {"desconto", l->desconto, &titulo.desconto}};
  for (const auto& v : valores)
    if (auto r = valor(QLatin1String(v.nome), corta(linha, v.faixa), *v.destino)) return r;
  // A paid value that cannot be read is none: the line is not refused.
  db::Money pago;
  // valor returns nothing when it succeeds, hence the negation. Thirteen zeros are treated like an
  // unreadable field: valorpago is not set.
  if (!valor(QStringLiteral("valorpago"), corta(linha, {PagoDe, PagoAte}), pago) && pago > db::Money()) titulo.valorpago = pago;
  return std::nullopt;
}

QString mensagemretorno(const ArquivoRetorno& a) {
  switch (a.recusa) {
    case RecusaRetorno::Nenhuma:
      return QString();
    case RecusaRetorno::Vazio:
      return QStringLiteral("Impossivel Continuar Arquivo Vazio..");
    case RecusaRetorno::NaoRetorno:
      return QStringLiteral("Impossivel continuar este arquivo Não é de Retorno de Cobrança..");
    case RecusaRetorno::OutroBanco:
      return QStringLiteral("Impossivel continuar: este arquivo é um Retorno de Cobrança do banco %1, que as contas de cobrança "
                            "do sistema não usam (bancos lidos: 341, 237, 001, 033, 399 e 104)..")
          .arg(a.codigobanco);
    case RecusaRetorno::Invalido:
      break;
  }
  QString m = QStringLiteral("Arquivo de retorno recusado: linha %1").arg(a.linha);
  if (!a.campo.isEmpty()) m += QStringLiteral(", campo ") + a.campo;
  return m + QStringLiteral(": ") + a.motivo;
}

ArquivoRetorno leretorno(const QByteArray& conteudo) {
  if (conteudo.size() > TamanhoMaximoRetorno)
    return recusa(RecusaRetorno::Invalido, 0, {}, QStringLiteral("o arquivo passa de 8 MiB"));
  QList<QByteArray> linhas = conteudo.split('\n');
  // A final line break leaves one empty piece after the split, which is not a line. Only one is
  // removed: a further blank line at the end remains and fails the checks below.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  for (QByteArray& l : linhas)
    if (l.endsWith('\r')) l.chop(1);
  // A header and a trailer alone make two lines and hold no title. Past this point there are at
  // least three lines, so first and last are distinct.
  if (linhas.size() <= 2) return recusa(RecusaRetorno::Vazio);

  ArquivoRetorno a;
  const int ultima = int(linhas.size());
  for (int i = 0; i < ultima; ++i) {
    const QByteArray& bytes = linhas[i];
    const int n = i + 1;
    // Tested on the raw bytes, before decoding. Windows-1252 uses one byte for each character, so
    // the position reported is also the character's position in the line.
    for (qsizetype j = 0; j < bytes.size(); ++j)
      if (!byteaceito(static_cast<unsigned char>(bytes[j])))
        return recusa(RecusaRetorno::Invalido, n, {}, QStringLiteral("caractere inválido na posição %1").arg(j + 1));
    const QString linha = win::fromWindows1252(bytes);
    if (i == 0) {
      // The header's kind and bank are tested before its width, so that a file of another sort is
      // told as such and not as a line of the wrong length.
      if (!linha.startsWith(QLatin1String("02")) || !cabecalhoderetorno(linha)) return recusa(RecusaRetorno::NaoRetorno);
      if (!bancoderetorno(codigobanco(linha))) {
        ArquivoRetorno outro = recusa(RecusaRetorno::OutroBanco);
        // The code goes along because mensagemretorno names the bank in its text.
        outro.codigobanco = codigobanco(linha);
        return outro;
      }
      a.codigobanco = codigobanco(linha);
    }
    // Must precede the reads below: an empty line has no character 0 to look at.
    if (linha.size() != Largura)
      return recusa(RecusaRetorno::Invalido, n, {}, QStringLiteral("a linha tem %1 caracteres, não 400").arg(linha.size()));
    const QChar esperado = i == 0 ? u'0' : i == ultima - 1 ? u'9' : u'1';
    if (linha.at(0) != esperado)
      return recusa(RecusaRetorno::Invalido, n, QStringLiteral("tipo de registro"),
                    QStringLiteral("esperado \"%1\"").arg(esperado));
    const QString sequencia = linha.mid(394, 6);
    // Characters 395 to 400 must equal the line's place in the file, 000003 on the third, so a
    // lost, repeated or swapped line is caught. The digit test comes first because toInt would
    // also accept signs and blanks.
    if (!digitos(sequencia) || sequencia.toInt() != n)
      return recusa(RecusaRetorno::Invalido, n, QStringLiteral("número sequencial"), QStringLiteral("esperado %1").arg(n));
    // The header and the trailer are checked like the rest but yield no title.
    if (esperado != u'1') continue;
    retornotitulo t;
    if (const auto r = cortaretorno(a.codigobanco, linha, t)) return recusa(RecusaRetorno::Invalido, n, r->campo, r->motivo);
    a.titulos.push_back(std::move(t));
  }
  return a;
}

ArquivoRetorno learquivoretorno(const QString& caminho) {
  QFile f(caminho);
  // Tested before opening, so an oversized file is not read into memory. A missing file has size
  // 0, passes here and is refused when it cannot be opened.
  if (QFileInfo(caminho).size() > TamanhoMaximoRetorno)
    return recusa(RecusaRetorno::Invalido, 0, {}, QStringLiteral("o arquivo passa de 8 MiB"));
  if (!f.open(QIODevice::ReadOnly))
    return recusa(RecusaRetorno::Invalido, 0, {}, QStringLiteral("o arquivo não pode ser lido"));
  // One byte more than the limit is asked for: if the file grew after the test above, leretorno
  // sees it is too large and refuses it instead of reading a cut copy.
  return leretorno(f.read(TamanhoMaximoRetorno + 1));
}

}  // namespace finance
