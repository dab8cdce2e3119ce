#pragma once
// A run of consecutive seals put on the approved units of one order: the
// unit list the run walks, the options file distrib.dap, the first free
// seal, and the seal of one unit written to the unit (NOVA HIDRO), to the
// order's first and last seal (ORDEM) and to the register (selos).
//
// A seal number is text; its value is the whole number it begins with
// (blanks skipped), so "000150" is worth 150, "100A" 100 and "A100" 0. The
// next number is the value plus one in plain decimal.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/record_set.h"

namespace db {
class Connection;
}

namespace workshop {

qint64 valorselo(const QString& numero);
QString proximoselo(const QString& numero);

// The four boxes of the form, in the options file's order.
struct OpcoesDistribuicao {
  bool digitacao = true;      // "Ordem Digitação": by INDICE; else by type and capacity
  bool seminspecoes = false;  // "Não incluir inspeções"
  bool semprimnivel = false;  // "Não Incluir Prim Nivel"
  bool semampolas = false;    // "Retirar Ampolas", in typing order
};

// distrib.dap in the data folder.
QString arquivoopcoesdistribuicao(const QString& pastadados);
// The options the file holds over `atuais`: a field that is missing or is
// not 0 or 1 leaves its option as it was; no file leaves them all.
OpcoesDistribuicao leopcoesdistribuicao(const QString& arquivo, OpcoesDistribuicao atuais);
// One line "1,0,0,1" and CR LF, replacing the file; false with the reason.
bool gravaopcoesdistribuicao(const QString& arquivo, const OpcoesDistribuicao& o, QString* erro = nullptr);

// The order is registered and not finalised.
bool ordemabertaselos(const db::Connection& bnc4, const QString& ordem);
// The service codes of the order's approved units, the smallest of each
// group of capacity and type, by type.
QStringList tiposdaordem(const db::Connection& bnc4, const QString& ordem);

// The order's approved units (the columns of the unit list): in typing
// order, or of the service code `tipo` (its first five characters) by
// type, capacity and serial number. `darodada` narrows the list by the
// options as a run does; a unit without a value in a column tested is
// left out.
db::RecordSet unidadesdistribuicao(const db::Connection& bnc4, const QString& ordem, const OpcoesDistribuicao& o,
                                   const QString& tipo, bool darodada);

// The first seal in stock in text order, or "" when none.
QString primeiroselolivre(const db::Connection& bnc6);

// What a run puts on each unit besides the number.
struct Lancamento {
  QString ordem;     // the order box
  QString primeiro;  // the run's first seal, as typed
  QDate data;        // the day the seals were used
  QString usuario;
  std::optional<QString> nomecliente;  // of the order's client, when registered
};

// The columns of a unit that the seal's register row records. The register
// names the unit by its asset number (NUMERO FABRICANTE), as the sheet does
// when it saves the unit with its seal and checks the seal against it.
struct UnidadeSelo {
  qint64 indice = 0;
  QString patrimonio;
  QString tipo;
  QVariant capacidade;
};

struct SeloColocado {
  bool colocado = false;
  QString aviso;  // the refusal to show, or ""
};

// Seal `numero` on one unit, in one transaction that takes the seal's
// register row first and checks everything under it: a seal on a unit
// already, unregistered, used elsewhere or damaged is refused with its
// notice (the register row of a seal found on a unit is marked used), so
// two stations never put one seal on two units; a unit deleted or
// rejected since it was listed takes none. It writes the order's row
// before the unit's, the order the second line's cylinder save takes them in.
SeloColocado colocaselo(const db::Connection& bnc6, const db::Connection& bnc4, const Lancamento& l, const QString& numero,
                        const UnidadeSelo& u);

// The run over the units in their order from `numero`, one seal number per
// unit whether put on or not; each refusal or failed row goes to `aviso`
// as it happens. Returns the number after the last one used.
QString distribuiselos(const db::Connection& bnc6, const db::Connection& bnc4, const Lancamento& l, const QString& numero,
                       const std::vector<UnidadeSelo>& unidades, const std::function<void(const QString&)>& aviso);

}  // namespace workshop
