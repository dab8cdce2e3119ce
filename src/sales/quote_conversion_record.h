#pragma once
// The conversion of a saved quote: its lines staged, the recharges and tests
// among them broken up by the append procedures into service lines of their
// own, each staged line lowered by what was appended for it, and the quote's
// lines rebuilt from the result.

#include <QString>
#include <functional>

namespace db {
class Connection;
class ProcedureRegistry;
}  // namespace db

namespace sales {

enum class SituacaoConversao { NaoSalvo, JaConvertido, Marcado };

// Steps 2 to 4: the header of `orcamento` read; not saved or already
// converted (padrao true) is refused, otherwise padrao is stored true at once.
SituacaoConversao marcaconvertido(const db::Connection& bnc7, const QString& orcamento);

// The extra-service table: asks until the answer, compared as text, lies
// between "1" and "3"; an empty answer (or Cancel) is "1".
QString tabelaextra(const std::function<QString()>& pergunta);

struct Conversao {
  QString cliente;  // t(0)
  QString ano;      // selected in List2
  QString numero;   // selected in lis
  QString tabela;   // the extra-service table answer
  QString orcamento() const { return cliente + ano + numero; }
};

// Steps 6 to 10 through executaprocedure on the keys of bnc7 (ORCAMENTOS)
// and bnc (mestre1); a failing procedure is told and the next step runs.
// The caller holds the station-wide staging lock. `incluioriginais` asks
// whether the broken-up lines come back too.
void convertelinhas(const db::Connection& bnc7, const db::Connection& bnc, const Conversao& c,
                    const std::function<bool()>& incluioriginais);

// The sixteen procedures of the conversion.
void registraprocedimentosconversao(db::ProcedureRegistry& r);

}  // namespace sales
