#pragma once
// The item of a route order line apart from its form: what an item code is
// in the catalogues (material, service or extra service), the post's
// discount, the prices a service takes on a post and by movement type, the
// reference price a line's discount is measured against, the discount
// limits and the salesman's commission on a line. The catalogues are read
// on BNC, the posts and their prices on BNC5.

#include <QString>
#include <array>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace secondline {

// An item code as the catalogues know it: a material first, then a
// service, then an extra service.
struct ItemCatalogo {
  enum class Tipo { Material, Servico, Extra } tipo = Tipo::Material;
  QString descricao;
  // Material: VALOR UNITARIO; service: VALOR 6 (the exchange price); extra:
  // its first price. None where the catalogue holds none.
  std::optional<db::Money> preco;
  std::array<std::optional<db::Money>, 3> precos{};  // an extra service's three prices
  bool podedesconto = false, pagacomissao = false;
};
std::optional<ItemCatalogo> procuraitem(const db::Connection& bnc, const QString& codigo);

// Whether the materials register holds any row, and a material of this code.
bool temmateriais(const db::Connection& bnc);
bool materialexiste(const db::Connection& bnc, const QString& codigo);
// Whether a whole catalogue (MATERIAIS, SERVICOS or SERVICO EXTRA) holds rows.
enum class Catalogo { Materiais, Servicos, Extras };
bool catalogotemlinhas(const db::Connection& bnc, Catalogo c);

// The post's discount percentage: none when the post is not registered,
// and no value when its discount is empty.
struct DescontoPosto {
  bool cadastrado = false;
  std::optional<double> percentual;
};
DescontoPosto descontoposto(const db::Connection& bnc5, const QString& posto);

// The boxes "Original", "Unitário" and "Desc" of the entry row; no value
// means the box keeps what it shows.
struct PrecosLinha {
  std::optional<db::Money> original, unitario;
  std::optional<double> desconto;  // percent
};

// A service's prices on a post, from its exchange price v (none when the
// catalogue holds none) and the post's discount.
PrecosLinha precoservico(const std::optional<db::Money>& v, const DescontoPosto& posto);

// The prices of a movement type (index of the movement options, 0 to 7):
// the post's price row of the item when it has one (an empty price is 0),
// else the service's prices less the post's discount. The unit price and
// the discount start at 0.
PrecosLinha precomovimento(const db::Connection& bnc5, const db::Connection& bnc, const QString& posto, const QString& item,
                           int tipo, const DescontoPosto& desconto);

// The word a movement type puts in front of the line's description.
QString palavramovimento(const QString& legenda);

// The price a sale or an exchange measures the line's discount against:
// an exchange the exchange price (VALOR 6) of the service of this code, a
// sale the new-item price (VALOR 7) of a service (codes beginning with
// "1") or the unit price of a material; 0 when there is none.
db::Money precoreferencia(const db::Connection& bnc, const QString& codigo, const QString& tipo);
// The discount a posted sale or exchange shows: the unit price against the
// reference price, in percent (negative for a unit price above it); none
// without a reference price above 0.
std::optional<double> descontoreferencia(db::Money unitario, db::Money referencia);
// A discount as the line shows it after the posting: "000.00" with a
// decimal comma.
QString textodesconto(double desconto);

// The discount limits of the settings: services and products.
double limitedesconto(bool servico);

// The commission rates held by the form: the salesman's, replaced by a
// product-salesman row's rates once one is found.
struct TaxasVendedor {
  double comissao = 0, subcomissao = 0, comistroca = 0, subcomistroca = 0;
};

struct ComissaoLinha {
  db::Money valor;
  double percentual = 0;
};
// The commission a line earns: only a sale or exchange of an item that
// pays commission; the rates of the salesman's row for the product when
// it has one (kept in `taxas` for the next lines), else the held ones; 0
// when the discount is above the limit.
ComissaoLinha calculacomissao(const db::Connection& bnc5, const QString& vendedor, const QString& produto, const QString& tipo,
                              bool marcador, db::Money unitario, db::Money lista, db::Money subtotal, double desconto,
                              double limite, TaxasVendedor& taxas);

}  // namespace secondline
