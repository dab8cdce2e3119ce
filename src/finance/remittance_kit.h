#pragma once
// What every collection remittance writer shares: the fixed 400-character
// records laid field by field, the strict Windows-1252 text of the file,
// the numbering of the files in SEQUENCIA CNAB, their names, the written
// file that never replaces another, and the receivable and client rows a
// detail record reads.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"
#include "registers/register_values.h"

namespace db {
class Connection;
}

namespace finance {

// A value that cannot go into the file: too wide for its field, not digits
// in a numeric field, or a character the code page lacks. The text names
// the field or the character.
class ValorRecusado : public std::runtime_error {
 public:
  explicit ValorRecusado(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
  const QString& texto() const { return texto_; }

 private:
  QString texto_;
};

// One record of a CNAB 400 file, laid from position 1 on: each field must
// start where the previous one ended, and the record must end at 400.
class RegistroRemessa {
 public:
  RegistroRemessa() { linha_.reserve(400); }
  // Digits, zero-filled on the left; anything else or a wider value is refused.
  RegistroRemessa& numero(int de, int ate, const QString& digitos, const QString& campo);
  RegistroRemessa& numero(int de, int ate, qint64 valor, const QString& campo);
  // Text, blank-filled on the right; a wider text is refused.
  RegistroRemessa& texto(int de, int ate, const QString& valor, const QString& campo);
  // Text blank-filled on the left (right-aligned); a wider text is refused.
  RegistroRemessa& adireita(int de, int ate, const QString& valor, const QString& campo);
  // Blanks.
  RegistroRemessa& brancos(int de, int ate);
  // The 400 characters; refused when the fields do not reach 400.
  const QString& linha() const;

 private:
  // The value at its place, filled to the field's width with `enche` on
  // the left (`aesquerda`) or on the right.
  void poe(int de, int ate, const QString& valor, const QString& campo, QChar enche = u' ', bool aesquerda = false);
  QString linha_;
};

// Whether the text holds digits and nothing else.
bool sodigitos(const QString& texto);

// Amounts in whole cents, rounded half to even, as digits.
QString centavos(db::Money valor);
// A day as DDMMYY.
QString ddmmaa(const QDate& dia);

// The payer's CPF or CNPJ as 14 digits (zeros on the left), empty when it
// holds no digit; more than 14 digits are refused.
QString documentosacado(const QString& cgc);
// The trailer of the files that carry nothing but the record number.
QByteArray trailerremessa(int numero);

// The check digits of the our-numbers. modulo11: the number the text
// begins with as seven digits and its digit (weights 2 to 8 from the
// right). modulo11bra: the 13-character code (two wallet digits and the
// 11-digit title number), normalised in place, as the title number and its
// check character ("P" for remainder 1).
QString modulo11(const QString& codigo);
QString modulo11bra(QString& codigo);

// The file's text in Windows-1252 with CR LF after every record. A control
// character or one the code page lacks is refused, naming it.
QByteArray textoremessa(const QString& registro);

// --- Numbering -------------------------------------------------------------------

struct NumeroRemessa {
  int arquivo = 0;  // SEQUENCIAarq: the file number of the name
  int dia = 0;      // SEQUENCIADIA
  int envio = 0;    // SEQUENCIAENVIO
};

enum class Numeracao {
  PorDia,   // per bank and day; the sending number common to every bank
  Corrida,  // per bank over every day; the three numbers are one
};

// Whose file is numbered, on which day, by which scheme; `reservado`
// writes 0 into RESERVADO (left null otherwise).
struct PedidoRemessa {
  QString banco;
  QDate hoje;
  Numeracao numeracao = Numeracao::PorDia;
  bool reservado = false;
};

// Draws the next numbers of the bank's file of the day and inserts its
// row, in one transaction under the numbering's lock. A number past 32 767
// throws platform::NumberedError 6 (overflow) with no row written.
NumeroRemessa numeraremessa(const db::Connection& bnc1, const PedidoRemessa& pedido);

// "CB" + DDMM + the file number zero-filled to `largura` (wider numbers
// whole) + the extension.
QString nomeremessa(const QDate& hoje, int arquivo, int largura, const QString& extensao);

// A remittance folder held for one write at a time, among stations and
// programs: an exclusive lock on its file "~remessa.lock", which the
// system releases when its holder ends, however it ends; so a holder
// killed, whatever it left in that file, is never taken for a live one.
// The holder removes the file as it leaves.
// Waits up to `esperams` for another holder; then throws
// platform::NumberedError 75 naming the folder in use, or, for a folder
// whose lock file cannot be made, the file not written (`arquivo`, the
// path of the file to be written, or the folder when none is named yet).
// Released when destroyed.
class VezDaPasta {
 public:
  static constexpr int Espera = 10000;
  VezDaPasta(const QString& pasta, int esperams = Espera, const QString& arquivo = QString());
  ~VezDaPasta();
  VezDaPasta(const VezDaPasta&) = delete;
  VezDaPasta& operator=(const VezDaPasta&) = delete;
  const QString& pasta() const { return pasta_; }

 private:
  QString pasta_;
  QByteArray trava_;
  int fd_ = -1;
};

// Writes the file whole under that path, never replacing one: false, with
// nothing written, when the name is taken. Throws platform::NumberedError
// for a file that cannot be written; no part of it is left then. The
// write takes its folder's turn (VezDaPasta), or goes under the one its
// caller holds, and first removes what a write cut off there left (its
// temporary file "~remessa-...").
bool gravaremessa(const QString& caminho, const QByteArray& conteudo);
bool gravaremessa(const VezDaPasta& vez, const QString& nome, const QByteArray& conteudo);

// Writes the numbered file into the folder its caller holds: its header,
// made from the numbers, then the body. While its name is taken by
// another file the bank's next number is drawn (a row each) and the
// header made again. Returns the file's name; `numero` holds the numbers
// it went out with.
QString escreveremessa(const db::Connection& bnc1, const PedidoRemessa& pedido, NumeroRemessa& numero, const VezDaPasta& vez,
                       int largura, const QString& extensao,
                       const std::function<QByteArray(const NumeroRemessa&)>& cabecalho, const QByteArray& corpo);

// --- What a detail record reads -------------------------------------------------

struct TituloRemessa {
  QString codigo;
  std::optional<QString> titulo;  // the our-number; null is none
  std::optional<QDate> emissao;
  std::optional<QDate> vencimento;
  std::optional<db::Money> valor;  // VALOR DESTA PARCELA
  QString codigocliente;
  std::optional<QString> carteira;  // CARTEIRA
};

// A payer as the bank's file names it: the client's collection address.
using SacadoRemessa = registers::EnderecoCliente;

}  // namespace finance
