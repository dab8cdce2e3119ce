#pragma once
// The road every RPS builder walks around its own record: the issuing
// company's address, the saved note and its pass, the municipality and the
// client, the record's fields and their width boxes, and the batch file
// with the note's marks. Shared by the layouts of rps/.

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "fiscal/nfe/montagem.h"
#include "fiscal/rps/rps.h"
#include "platform/db/money.h"

namespace fiscal::rps {

// One field of a layout: its name as the width boxes show it, its width,
// and the blanks its box ends with.
struct Campo {
  const char* nome;
  int largura;
  int brancos = 0;
};

// The 52 fields of the ABRASF / GINFES-type record, which the PAULISTANA
// layout shares: 3053 characters, with the blanks that end each field's
// width box in the generic builder.
extern const std::span<const Campo> CamposAbrasf;
// The field part of their width boxes: " do campo - " and the name, with a
// second blank (and for the first values " O Correto é :") before some.
QString partedocampo(const Campo& c);

// The values of one record, field by field in the layout's order. A field
// never given a value is empty and draws a width box of length 0; one set
// from a column without value adds nothing and draws no box.
class Registro {
 public:
  explicit Registro(std::span<const Campo> layout);

  void define(const char* nome, const QString& valor);
  void ausente(const char* nome);
  // The length the width box measures, where it is not the value's own.
  void mede(const char* nome, int comprimento);
  const QString& valor(const char* nome) const;

  // The fields joined, every carriage return and line feed a blank.
  QString texto() const;
  // The sum of the widths.
  int largura() const;
  // The fields whose measured length differs from their width, in order,
  // with that length; `testado` leaves fields out of the test.
  std::vector<std::pair<const Campo*, int>> errados(const std::function<bool(const Campo&)>& testado = {}) const;

 private:
  struct Valor {
    QString texto;
    bool ausente = false;
    int medida = -1;
  };
  int indice(const char* nome) const;

  std::span<const Campo> layout_;
  std::vector<Valor> valores_;
};

// The road of one build.
class Lote {
 public:
  Lote(const db::Connection& bnc, const EntradaRps& entrada);

  // A notice left for the form in the build's result.
  void avisa(const QString& texto, const QString& titulo, bool caixa = false, int estilo = 48);
  // The company in hand's address and municipality into the issuer's
  // values; they keep theirs without a company row.
  void leempresa();
  // The saved note of the mode and company; "Nota Ainda não esta Salva!!"
  // and false without one.
  bool lenota();
  // The pass counted on the note in one statement, refused or not later.
  void contapassagem();
  // False, with the member's message, without the municipality code.
  bool municipio(const QString& mensagem);
  // The client of that code; "Cliente Não cadastrado: " and false without.
  bool lecliente(const QString& codigo);
  // The note's active service lines, in the order they were saved.
  std::vector<RegistroNfe> leservicos() const;

  // "Erro na formação da Chave Nfse" and one box per field of wrong length
  // when the record is not `total` long; true when it is.
  bool confere(const Registro& r, int total, const std::function<QString(const Campo&, int)>& caixa, int estilo,
               const QString& titulo, const std::function<bool(const Campo&)>& testado = {});
  // The batch file written in the client's folder and the note marked
  // generated; false, with its message, when the folder or the number
  // names no safe path or the file could not be written.
  bool grava(const QString& texto);

  const db::Connection& bnc;
  const EntradaRps& entrada;
  RegistroNfe nota;
  RegistroNfe cliente;
  LoteRps lote;
};

// --- Field forms shared by the layouts ------------------------------------------

// Trimmed of blanks only; line ends stay.
QString apara(const QString& s);
// Blanks on the right up to the width, or cut to it.
QString ajusta(const QString& s, int largura);
// Blanks on the right up to the width; a longer text stays whole.
QString completa(const QString& s, int largura);
// Zeros on the left up to the width; a longer text stays whole.
QString zeros(const QString& s, int largura);
// The amount rounded to cents (a half to even) as 15 digits without sign.
QString dinheiro(db::Money valor);
// The ISS rate as hundredths of a percent in five digits; 0 gives "00000".
QString aliquota(double taxa);
// The issue date as 2016-03-05T00:00:00.
QString dataemissao(const QDateTime& d);
// Every carriage return and line feed as "|".
QString barras(QString s);
// The DSF and PAULISTANA telephone: the area code's first two characters
// and the number (its digits when it has ten characters), without dashes,
// cut to 11 and not filled. Nothing, with the message, when the area code
// holds blanks only or the number has seven characters or fewer (the
// message left on `l`); a column without value passes.
std::optional<QString> telefonedotomador(Lote& l);
// The client's document digits in its field (tipo 0, a company: dest_CNPJ,
// else dest_CPF), the other field blank.
void documentodotomador(Registro& r, const RegistroNfe& cliente);
// The service-invoice files of the DSF municipalities (the RPS, the
// consultation and the cancellation) carry the SIAFI code of the company's
// city: what the user is told when the company in hand has none (the SIAFI
// table lacks its city), with where the table is filled; nothing when it
// has one. (Our wording.)
std::optional<QString> semsiafi();

}  // namespace fiscal::rps
