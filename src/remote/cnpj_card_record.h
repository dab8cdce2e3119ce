#pragma once
// The company registration card of the federal revenue's page, read from
// the text the user copied off the page: the one reader of that text. It
// refuses a text larger than a card can be, drops control characters,
// cleans the text as the card's layout needs and splits it into the card's
// fields, in the order of its labels (field 0 after "NÚMERO DE INSCRIÇÃO",
// 1 "MATRIZ" or "FILIAL", 2 the opening date ... 14 the state).
//
// The maps then say which text box of the register form in hand takes
// which field; each value is cut to the width of the register's column.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace remote {

// The largest page text read (bytes of its UTF-8 form).
inline constexpr qsizetype MaximoPagina = 256 * 1024;

enum class LeituraCartao {
  Recusado,   // too large: nothing read
  Invalido,   // the page says "CNPJ não é válido"
  SemCampos,  // no ";" once cleaned: not a card
  Campos,
};

struct CartaoCnpj {
  LeituraCartao leitura = LeituraCartao::Recusado;
  QString texto;       // the cleaned text (for the access key: the page's text)
  QStringList campos;  // trimmed
  // A field past the end of the list is empty.
  QString campo(int indice) const;
  // The field of the registration status: 15, or 23 past 18 fields.
  int campodasituacao() const { return campos.size() > 18 ? 23 : 15; }
};

// The card read from the page text. With chaveacesso (the note's access-key
// query) the text is only cleaned of its blanks and line ends, and nothing
// is split: leitura is then Campos with texto set, or Recusado/Invalido.
CartaoCnpj lecartaocnpj(const QString& pagina, bool chaveacesso = false);

// One text box of the form in hand and the value it receives.
struct CaixaCartao {
  int indice;  // t(indice)
  QString valor;
};

// The client register's boxes, in the order they are written: first the
// seventeen it empties, then the card's values, the municipality's code
// when MUNICIPIOS knows the city in the state (by either name) and today's
// date as the day of the query.
std::vector<CaixaCartao> caixasdocliente(const CartaoCnpj& c, const db::Connection& bnc, const QDate& hoje);
// Any other register (the suppliers'): its eight boxes; nothing is emptied.
std::vector<CaixaCartao> caixasdofornecedor(const CartaoCnpj& c);

}  // namespace remote
