/*
 * Builds a bank remittance file and puts it in a shared folder under a name not yet taken. A
 * RegistroRemessa is filled from left to right, linha() hands it over once it is full, and
 * textoremessa turns it into bytes with its line end. numeraremessa reserves the numbers in the
 * database; escreveremessa then joins header and body and writes them, taking new numbers while
 * the name exists. The folder must be held through a VezDaPasta during the write. Data that cannot
 * go into a record raises ValorRecusado, while a misplaced field is a logic_error.
 */
#include "finance/remittance_kit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>

#include "common/fixed_fields.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/win/windows1252.h"

namespace finance {
namespace {

constexpr int TamanhoRegistro = 400;
constexpr qint64 MaiorNumero = 32767;

// 32767 itself passes and 32768 raises error 6. Callers check before narrowing to int.
void cabe(qint64 n, const char* qual) {
  if (n > MaiorNumero)
    throw platform::NumberedError(6, QStringLiteral("Estouro: o %1 do arquivo passaria de 32767").arg(QLatin1String(qual)));
}

// Any other character counts as 0, so it adds nothing to a check digit's sum instead of stopping
// it.
int digito(QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0; }

}  // namespace

// Only ASCII digits count, unlike QChar::isDigit, which also takes those of other scripts. An
// empty text is not a number.
bool sodigitos(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// --- Records ---------------------------------------------------------------------

void RegistroRemessa::poe(int de, int ate, const QString& valor, const QString& campo, QChar enche, bool aesquerda) {
  // Positions count from 1 and include both ends. Each field must start right after the last one,
  // so a gap or overlap in a layout stops here: after field 1-1 the next has to start at 2.
  if (de != linha_.size() + 1 || ate < de || ate > TamanhoRegistro)
    throw std::logic_error(QStringLiteral("campo %1 fora de ordem: %2-%3").arg(campo).arg(de).arg(ate).toStdString());
  const qsizetype largura = ate - de + 1;
  // A value too long is refused, not cut, since a shortened amount or number would be a different
  // one.
  if (valor.size() > largura)
    throw ValorRecusado(QStringLiteral("%1 não cabe em %2 posições: \"%3\"").arg(campo).arg(largura).arg(valor));
  const qsizetype fim = linha_.size() + largura;
  // Filling up to the value's start aligns it to the right: "12" in 395-400 grows the line from
  // 394 to 398 with zeros, then gives 000012. Otherwise the last resize does the filling, after
  // the value.
  if (aesquerda) linha_.resize(fim - valor.size(), enche);
  linha_ += valor;
  linha_.resize(fim, enche);
}

// An empty text passes and becomes all zeros. A minus sign is refused, so the overload below
// cannot write a negative number.
RegistroRemessa& RegistroRemessa::numero(int de, int ate, const QString& digitos, const QString& campo) {
  for (QChar c : digitos)
    if (c < u'0' || c > u'9') throw ValorRecusado(QStringLiteral("%1 não é um número: \"%2\"").arg(campo, digitos));
  poe(de, ate, digitos, campo, u'0', true);
  return *this;
}

RegistroRemessa& RegistroRemessa::numero(int de, int ate, qint64 valor, const QString& campo) {
  return numero(de, ate, QString::number(valor), campo);
}

RegistroRemessa& RegistroRemessa::texto(int de, int ate, const QString& valor, const QString& campo) {
  poe(de, ate, valor, campo);
  return *this;
}

RegistroRemessa& RegistroRemessa::adireita(int de, int ate, const QString& valor, const QString& campo) {
  poe(de, ate, valor, campo, u' ', true);
  return *this;
}

RegistroRemessa& RegistroRemessa::brancos(int de, int ate) { return texto(de, ate, QString(), QString()); }

// An unfinished record never leaves: every position has to be filled first, blanks included.
const QString& RegistroRemessa::linha() const {
  if (linha_.size() != TamanhoRegistro)
    throw std::logic_error(QStringLiteral("registro de %1 posições").arg(linha_.size()).toStdString());
  return linha_;
}

// Rounding to two decimals comes first, so the division drops only zeros: 1262.10, held with four
// decimals as 12621000, gives 126210.
QString centavos(db::Money valor) {
  if (valor < db::Money()) throw ValorRecusado(QStringLiteral("Valor negativo: %1").arg(valor.toString()));
  return QString::number(valor.rounded(2).raw() / 100);
}

// Day 7 of month 3 of 2031 gives 070331. An invalid date leaves the three parts at 0 and gives
// 000000.
QString ddmmaa(const QDate& dia) {
  // Laid by hand: a date format would ask the locale for every record.
  int d = 0, m = 0, a = 0;
  dia.getDate(&a, &m, &d);
  const char16_t t[6] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), char16_t(u'0' + m / 10),
                         char16_t(u'0' + m % 10), char16_t(u'0' + a % 100 / 10), char16_t(u'0' + a % 10)};
  return QString(reinterpret_cast<const QChar*>(t), 6);
}

QString documentosacado(const QString& cgc) {
  // Digits and the usual separators, most registers: the digits alone.
  QString digitos;
  digitos.reserve(14);
  bool simples = true;
  for (QChar c : cgc) {
    if (c >= u'0' && c <= u'9')
      digitos += c;
    else if (c != u'.' && c != u'/' && c != u'-')
      simples = false;
  }
  // An 11-digit number gets three zeros in front. Text with other characters, no digits or more
  // than 14 goes to the general formatter, whose overflow is turned into the ValorRecusado used by
  // the rest of the record code.
  if (simples && !digitos.isEmpty() && digitos.size() <= 14) return digitos.rightJustified(14, u'0');
  try {
    return common::formatacamponumero(cgc, 14, common::Overflow::Refuse);
  } catch (const common::FieldOverflow& e) {
    throw ValorRecusado(QStringLiteral("CPF ou CNPJ do sacado não cabe em 14 posições: ") + e.digits());
  }
}

// The closing record: "9", 393 blanks and the record's number in six digits, so 7 ends it with
// 000007.
QByteArray trailerremessa(int numero) {
  RegistroRemessa r;
  r.texto(1, 1, QStringLiteral("9"), {}).brancos(2, 394).numero(395, 400, numero, {});
  return textoremessa(r.linha());
}

// Returns seven digits and their check digit. "12345" becomes 0012345; weights 2 to 8 from the
// right give 10+12+12+10+6 = 50, remainder 6, digit 5, hence 00123455.
QString modulo11(const QString& codigo) {
  // The number the text begins with, blanks ignored, without its leading zeros.
  QString numero;
  for (QChar c : codigo) {
    if (c == u' ') continue;
    if (c < u'0' || c > u'9') break;
    if (numero.isEmpty() && c == u'0') continue;
    numero += c;
  }
  if (numero.size() < 7) numero = numero.rightJustified(7, u'0');
  // Leading zeros are already gone, so the first seven significant digits are kept: 0012345678
  // gives 1234567.
  if (numero.size() > 7) numero.truncate(7);
  int soma = 0;
  for (int i = 0; i < 7; ++i) soma += digito(numero[6 - i]) * (2 + i);
  // Remainders 0 and 1 give 11 and 10, which are not single digits; both become 0.
  const int d = 11 - soma % 11;
  return numero + QString::number(d >= 10 ? 0 : d);
}

// Changes the caller's codigo to the padded or cut form, and returns it without its first two
// characters but with the check character. 1900000000001 sums 2+63+2 = 67, remainder 1, so the
// result is 00000000001P.
QString modulo11bra(QString& codigo) {
  if (codigo.size() < 13 && sodigitos(codigo)) codigo = codigo.rightJustified(13, u'0');
  // The cut also keeps the loop's index within the thirteen weights. A short code with other
  // characters is not padded and is summed at its own length.
  if (codigo.size() > 13) codigo.truncate(13);
  static constexpr int Pesos[] = {2, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  int soma = 0;
  for (int i = 0; i < codigo.size(); ++i) soma += digito(codigo[i]) * Pesos[i];
  const int r = soma % 11;
  const QString verificador = r == 1 ? QStringLiteral("P") : QString::number(r == 0 ? 0 : 11 - r);
  return codigo.mid(2) + verificador;
}

QByteArray textoremessa(const QString& registro) {
  // Plain printable ASCII, most records, is its own code page.
  const qsizetype n = registro.size();
  QByteArray simples(n + 2, Qt::Uninitialized);
  char* b = simples.data();
  const char16_t* c = reinterpret_cast<const char16_t*>(registro.constData());
  qsizetype i = 0;
  for (; i < n && c[i] >= 0x20 && c[i] < 0x7f; ++i) b[i] = char(c[i]);
  if (i == n) {
    b[n] = '\r';
    b[n + 1] = '\n';
    return simples;
  }
  // Reached only when some character is not printable ASCII. The quick check below compares byte
  // with character; failing it is not yet a refusal, as the loop after it decides character by
  // character.
  QByteArray bytes = win::toWindows1252(registro);
  bool limpo = bytes.size() == registro.size();
  for (int i = 0; limpo && i < bytes.size(); ++i) {
    const uchar b = uchar(bytes[i]);
    // From 0x80 up, a byte equal to the character's own code needs no further question. Others,
    // such as the euro sign (U+20AC, byte 0x80), are looked up in the code page.
    limpo = b >= 0x20 && b != 0x7f && (b < 0x80 || b == uchar(registro[i].unicode()) || win::inWindows1252(registro[i]));
    // '?' stands for a character the code page lacks.
    if (limpo && b == '?') limpo = registro[i] == u'?';
  }
  if (!limpo) {
    for (QChar c : registro) {
      // Control characters are refused because a line break inside a record would split it in two.
      // The message gives their code but not the character itself.
      if (c.unicode() < 0x20 || c.unicode() == 0x7f || !win::inWindows1252(c))
        throw ValorRecusado(QStringLiteral("O caractere \"%1\" (U+%2) não pode ir ao arquivo do banco")
                                .arg(c.unicode() < 0x20 || c.unicode() == 0x7f ? QString() : QString(c))
                                .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
  }
  bytes.append("\r\n", 2);
  return bytes;
}

// --- Numbering ---------------------------------------------------------------------

NumeroRemessa numeraremessa(const db::Connection& bnc1, const PedidoRemessa& pedido) {
  const QString& banco = pedido.banco;
  const QDate& hoje = pedido.hoje;
  const QString tabela = QStringLiteral("SEQUENCIA CNAB");
  // Reading the next numbers and inserting the row that takes them belong to one transaction; an
  // overflow throws before the insert.
  db::Transaction tx(bnc1.database());
  NumeroRemessa n;
  if (pedido.numeracao == Numeracao::Corrida) {
    // One running sequence per bank, its number serving as file, day and shipment number alike.
    const qint64 a = db::next_number(bnc1, tabela, QStringLiteral("SEQUENCIAarq"), db::SqlCondition{QStringLiteral("BANCO = ?"), {banco}});
    cabe(a, "número");
    n = {int(a), int(a), int(a)};
  } else {
    // The shipment number counts over the whole table, while the file number is sought among the
    // rows of this bank and day. The day's counter goes one above that of the day's highest file
    // number: after 3 comes 4.
    const qint64 envio = db::next_number(bnc1, tabela, QStringLiteral("SEQUENCIAENVIO"));
    const db::SqlCondition dodia{QStringLiteral("BANCO = ? AND DATA = ?"), {banco, hoje}};
    const qint64 a = db::next_number(bnc1, tabela, QStringLiteral("SEQUENCIAarq"), dodia);
    const qint64 d = db::toInteger(bnc1.scalar(QStringLiteral("SELECT SEQUENCIADIA FROM [SEQUENCIA CNAB] WHERE BANCO = ? AND DATA = ? "
                                                              "ORDER BY SEQUENCIAarq DESC LIMIT 1"),
                                               {banco, hoje})) +
                     1;
    cabe(envio, "envio");
    cabe(a, "número");
    cabe(d, "contador do dia");
    n = {int(a), int(d), int(envio)};
  }
  bnc1.execute(QStringLiteral("INSERT INTO [SEQUENCIA CNAB] (BANCO, SEQUENCIAarq, DATA, SEQUENCIADIA, SEQUENCIAENVIO, RESERVADO) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {banco, n.arquivo, hoje, n.dia, n.envio, pedido.reservado ? QVariant(0.0) : QVariant()});
  tx.commit();
  return n;
}

// On day 7 of month 3, file 5 with width 2 gives CB070305 and the extension. The width is a
// minimum: file 123 keeps its three digits.
QString nomeremessa(const QDate& hoje, int arquivo, int largura, const QString& extensao) {
  return QStringLiteral("CB") + hoje.toString(QStringLiteral("ddMM")) + QString::number(arquivo).rightJustified(largura, u'0') + extensao;
}

// Holds the folder by an exclusive lock on a file inside it, from construction to destruction, or
// throws error 75 once the wait is over.
VezDaPasta::VezDaPasta(const QString& pasta, int esperams, const QString& arquivo) : pasta_(pasta) {
  const auto recusa = [&](bool emuso) {
    if (!arquivo.isEmpty())
      return platform::NumberedError(75, emuso ? QStringLiteral("O arquivo %1 não pôde ser gravado: a pasta está em uso").arg(arquivo)
                                               : QStringLiteral("O arquivo %1 não pôde ser gravado").arg(arquivo));
    const QString onde = QDir::toNativeSeparators(pasta);
    return platform::NumberedError(75, emuso ? QStringLiteral("O arquivo não pôde ser gravado: a pasta %1 está em uso").arg(onde)
                                             : QStringLiteral("O arquivo não pôde ser gravado na pasta %1").arg(onde));
  };
  trava_ = QFile::encodeName(QDir(pasta).filePath(QStringLiteral("~remessa.lock")));
  const QDeadlineTimer prazo(esperams);
  for (;;) {
    // Opened anew on each round, since the file under this name may have been removed and created
    // again meanwhile.
    fd_ = ::open(trava_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) throw recusa(false);
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      // Held: unless the holder before removed the file meanwhile, as it
      // does on leaving; then the lock is on a file nobody else finds, and
      // the one under the name is tried.
      struct stat aberto {}, nome {};
      if (::fstat(fd_, &aberto) == 0 && ::stat(trava_.constData(), &nome) == 0 && aberto.st_dev == nome.st_dev &&
          aberto.st_ino == nome.st_ino)
        return;
      ::close(fd_);
      continue;
    }
    // Kept before the close, which may change errno.
    const int erro = errno;
    ::close(fd_);
    fd_ = -1;
    // Only a lock held elsewhere or an interrupted call is worth another try. The deadline is
    // tested after the attempt, so a wait of 0 still tries once.
    if ((erro != EWOULDBLOCK && erro != EINTR) || prazo.hasExpired()) throw recusa(erro == EWOULDBLOCK);
    QThread::msleep(20);
  }
}

VezDaPasta::~VezDaPasta() {
  // The file goes while it is still held, so no one waits on it after.
  ::unlink(trava_.constData());
  ::close(fd_);
}

// Takes the folder's turn for this one write. A caller already holding a VezDaPasta on the folder
// must use the form below: the second lock would wait on the first and end in error 75.
bool gravaremessa(const QString& caminho, const QByteArray& conteudo) {
  const QFileInfo i(caminho);
  const VezDaPasta vez(i.absolutePath(), VezDaPasta::Espera, caminho);
  return gravaremessa(vez, i.fileName(), conteudo);
}

// False means the name is taken and that file was left as it was; a failed write throws error 75.
// The temporary file lies in the same folder, so the rename stays within one file system.
bool gravaremessa(const VezDaPasta& vez, const QString& nome, const QByteArray& conteudo) {
  const QDir pasta(vez.pasta());
  const QString caminho = pasta.filePath(nome);
  // While the folder is held no other write is under way there, so a file
  // of the temporary prefix was left by a write cut off (its station
  // killed while writing) and goes.
  const QString prefixo = QStringLiteral("~remessa-");
  for (const QString& sobra : pasta.entryList({prefixo + u'*'}, QDir::Files | QDir::Hidden | QDir::System))
    QFile::remove(pasta.filePath(sobra));
  if (QFileInfo::exists(caminho)) return false;
  // Written whole beside the final name, then renamed to it: the rename
  // never replaces a file, so a taken name is told apart.
  QTemporaryFile f(pasta.filePath(prefixo + QStringLiteral("XXXXXX")));
  // The flush brings out errors of buffered data, such as a full disk, before the file gets its
  // final name.
  if (!f.open() || f.write(conteudo) != conteudo.size() || !f.flush())
    throw platform::NumberedError(75, QStringLiteral("O arquivo %1 não pôde ser gravado").arg(caminho));
  f.close();
  if (!QFile::rename(f.fileName(), caminho)) {
    // The name may have been taken since the first test by a program that does not use the lock.
    if (QFileInfo::exists(caminho)) return false;
    throw platform::NumberedError(75, QStringLiteral("O arquivo %1 não pôde ser gravado").arg(caminho));
  }
  // Switched off only after the rename; every earlier return or throw leaves it on, so the
  // temporary file goes with f.
  f.setAutoRemove(false);
  return true;
}

// Writes under the first free name and returns it; numero ends as the number actually used. The
// header is built again for each number while the body is reused, so the body must not depend on
// it. Each retry commits another row in SEQUENCIA CNAB, and numbers passed over stay taken.
QString escreveremessa(const db::Connection& bnc1, const PedidoRemessa& pedido, NumeroRemessa& numero, const VezDaPasta& vez,
                       int largura, const QString& extensao,
                       const std::function<QByteArray(const NumeroRemessa&)>& cabecalho, const QByteArray& corpo) {
  for (;;) {
    const QString nome = nomeremessa(pedido.hoje, numero.arquivo, largura, extensao);
    if (gravaremessa(vez, nome, cabecalho(numero) + corpo)) return nome;
    numero = numeraremessa(bnc1, pedido);
  }
}

}  // namespace finance
