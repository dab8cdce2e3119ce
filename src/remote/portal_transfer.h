#pragma once
// The portal transfer: one service order and what the workshop recorded for
// it, copied to the inspection portal Orbelia for the client's servicing
// company, region and city.
//
// The sections run in a fixed order, each when its box is ticked: the order
// header, its progress, the replaced parts, the hose parts, the hose tests
// with their hoses on the portal's equipment register, and the hydrostatic
// service records with their items on the register (new items added,
// known ones brought up to date and their change of place logged). Each
// section replaces the order's rows for that company, region and city.
//
// The whole transfer is one transaction on the portal: a refusal or an
// error leaves the portal as it was. The order's finalisation is checked
// before anything is written.

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>

namespace db {
class Connection;
}

namespace registers {
struct LoginPortal;
}

namespace remote {

// What the portal view asks for.
struct PedidoPortal {
  QString ordem;  // NUMERO RETIRADA; its first five characters are the client
  // The boxes, in the view's order: the header, the progress, the service
  // records, the hose tests, the parts and the hose parts.
  std::array<bool, 6> secoes{};
  int regiao = 0;
  int cidade = 0;
  QString localizacao;      // given to the equipment on the register; may be empty
  QString predio;           // likewise
  bool norma = false;       // also update the norm of known items
  bool capacidade = false;  // and their extinguishing capacity
};

enum class Desfecho { Concluida, Recusada, Falhou };
struct ResultadoPortal {
  Desfecho desfecho = Desfecho::Falhou;
  QString mensagem;  // what the user is told
  int passo = 0;     // the step that failed, for Falhou
};

// The refusal of a request that reaches no server: no order, no box, a
// client without portal authorisation (none given, or EMPRESAVELMORA null
// or not above 0). Empty when the request may go.
QString recusaportal(const PedidoPortal& pedido, const registers::LoginPortal* cliente);

// Where the transfer reads and writes.
struct BasesPortal {
  const db::Connection& mestre3;  // ORDEM, ANDAMENTO, PECAS, NOVA HIDRO
  const db::Connection& mestre4;  // TESTE DE MANGUEIRA, PECAS TESTE DE MANGUEIRA
  const db::Connection& portal;   // quilmar_inspetor
};

// Runs the transfer for the client's portal login (its company number and
// whether it is consult-only). `nomeempresa` names the servicing company in the
// location log; `hoje` stands for a missing exit date.
ResultadoPortal transfereordemportal(const BasesPortal& bases, const PedidoPortal& pedido, const registers::LoginPortal* cliente,
                                     const QString& nomeempresa, const QDate& hoje);

// --- Value forms, for the sections and their tests -----------------------------

// A local number as the workstation writes it, with a decimal comma; a
// text as it is; null as "".
QString textolocal(const QVariant& v);
// A number for a portal column: a local number as it is; a text read with
// a decimal comma or point; null, empty or no number as NULL.
QVariant pontonumero(const QVariant& v);

// The register's description of a service record's item, and whether its
// type is an extinguisher's (the cylinder flag).
bool tipoextintor(const QString& tipo);
QString descricaoitem(const QString& tipo, const QVariant& capacidade, const QVariant& unidade);
// "MM/YYYY" of a day; "" for a null day.
QString mesano(const QDate& dia);

// --- The client's notice ----------------------------------------------------------

// The HTML body (without the html and body elements) of the mail that tells
// the client the order is on the portal: the portal's http(s) address, the
// login and the region typed, every value escaped.
QString corpoavisoportal(const QString& ordem, const QString& endereco, const QString& usuario, const QString& senha,
                         const QString& empresa, int regiao);

}  // namespace remote
