#pragma once
// The client row of CADASTRO DE CLIENTES as the register reads and writes
// it, apart from the form: the number and mask rules of its boxes and the
// save of a client in one transaction with its audit row.

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace security {
struct Direitos;
}

namespace registers {

// The number a typed text starts with: blanks ignored, "." the decimal
// point, reading stops at the first other character ("2,5" is 2, "abc" 0).
double numerodotexto(const QString& texto);

// A numeric text as a whole number padded with leading zeros to `digitos`
// (the masks "00" and "00000"); a text that is no number stays unchanged.
QString zeros(const QString& texto, int digitos);

// A typed client code as the save keeps it: a code of fewer than five
// characters becomes its leading number with five digits (7 is 00007, a
// code that starts with no digit 00000); longer codes stay as typed.
QString codigopreenchido(const QString& codigo);

// Every column of the client's row the save writes (the code and posto
// aside), in the order of the save, each with the step it is written in.
struct GravacaoCliente {
  struct Coluna {
    int passo;
    QString nome;
    QVariant valor;
  };
  QString codigo;  // empty: the client gets the next free number
  std::vector<Coluna> colunas;
};

enum class RecusaGravacao { Nenhuma, SemDireitoGravar, SemDireitoAlterar, CodigosEsgotados };

struct ResultadoGravacao {
  RecusaGravacao recusa = RecusaGravacao::Nenhuma;
  QString codigo;  // the saved client's code
  bool novo = false;
};

// Highest client code a new client can get.
inline constexpr int MaiorCodigo = 99999;

// Opens rs on the rows of the client with this code (all columns).
void abrecliente(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo);

// Saves the client in one transaction on bnc: a client not yet stored
// needs the right to save, a stored one the right to alter; a new client
// without a code gets the next number after the highest code that does
// not begin with A or B, under the numbering lock, so two stations never
// take the same code. The audit runs inside the transaction, before any
// column is written, with the client's code. A refusal writes nothing. A
// failure throws with `passo` at the failing step, and nothing remains of
// the save. Leaves rs on the saved row.
ResultadoGravacao gravacliente(const db::Connection& bnc, db::RecordSet& rs, const GravacaoCliente& g,
                               const security::Direitos& direitos, const std::function<void(const QString& codigo)>& auditoria,
                               int& passo);

// The folder that keeps the client's linked documents:
// <data folder><documents folder>clientes/<code>.
QString pastacliente(const QString& codigo);
// The file lies inside that folder once "..", links and the like are
// resolved; a path that leaves it (or an empty code) gives false.
bool dentrodapastacliente(const QString& caminho, const QString& codigo);

}  // namespace registers
