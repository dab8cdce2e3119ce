#pragma once
// The collection return files (CNAB 400) that the banks send back: the
// one reader that checks a whole file before anything of it is applied,
// and the layouts by bank that cut each detail line into the fields of
// one returned title, retornotitulo, with its dates and amounts converted.
//
// A file is taken only when every line passes: at most 8 MiB, lines of
// exactly 400 characters (a CR before the LF is dropped, and the last
// line needs no line break), Windows-1252 text without control bytes, a
// header "02RETORNO" of one of the six banks, detail lines "1", one
// trailer "9" at the end, the record numbers of positions 395-400 running
// from 1, numeric fields of digits and dates that are days. A refusal
// names the line and the field.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db/money.h"

namespace finance {

// The largest return file read.
inline constexpr qint64 TamanhoMaximoRetorno = 8 * 1024 * 1024;

// The banks whose returns are read: "341", "237", "001", "033", "399", "104".
bool bancoderetorno(const QString& banco);

// One returned title. The our-number and the occurrence code as the line
// holds them (leading zeros kept), the your-number and the wallet without
// their filling blanks; a date of blanks or zeros is null; the fields a
// bank's layout does not take stay empty.
struct retornotitulo {
  QString nossonumero;
  QString codigoocorrencia;
  QDate dataocorrencia;
  QString seunumero;
  QDate vencimento;
  QString carteira;
  db::Money valortitulo;
  db::Money tarifa;
  db::Money desconto;
  db::Money juros;
  db::Money outroscreditos;
  QDate datacredito;
  // What the bank paid (254-266 in each bank's layout); none where the
  // field is blank, zeros or not digits: the title then settles at its
  // value with its interest and credits, less its discount.
  std::optional<db::Money> valorpago;
};

// The header's two readings: positions 3-9 "RETORNO" exactly, and the
// bank number of positions 77-79.
bool cabecalhoderetorno(const QString& cabecalho);
QString codigobanco(const QString& cabecalho);

// Why a line cannot be cut: the field and what is wrong with it.
struct CampoRecusado {
  QString campo;
  QString motivo;
};

// Cuts one detail line by the layout of its bank into a fresh record and
// converts it. Returns the first field that is not digits or not a day;
// `titulo` is then incomplete.
std::optional<CampoRecusado> cortaretorno(const QString& banco, const QString& linha, retornotitulo& titulo);

enum class RecusaRetorno {
  Nenhuma,
  Vazio,        // "Impossivel Continuar Arquivo Vazio.."
  NaoRetorno,   // "Impossivel continuar este arquivo Não é de Retorno de Cobrança.."
  OutroBanco,   // a return of a bank none of the six, named in the message
  Invalido,     // a line or field that cannot be trusted, named in the message
};

struct ArquivoRetorno {
  RecusaRetorno recusa = RecusaRetorno::Nenhuma;
  int linha = 0;  // the refused line, from 1
  QString campo;
  QString motivo;
  QString codigobanco;
  std::vector<retornotitulo> titulos;  // the detail lines in their order
};

// The message of a refusal; "" for none.
QString mensagemretorno(const ArquivoRetorno& a);

// Checks and reads a return file's contents.
ArquivoRetorno leretorno(const QByteArray& conteudo);
// The same for a file on disk; one larger than the limit is refused unread.
ArquivoRetorno learquivoretorno(const QString& caminho);

}  // namespace finance
