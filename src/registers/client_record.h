#pragma once
// The client row of CADASTRO DE CLIENTES apart from the form: reading a
// client, the number and mask rules of its boxes, the checks before a save,
// the save of a client in one transaction with its audit row, one column
// changed from the generic search, and the lists the register offers.

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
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

// The country of Brazil as the country list names it; only a client of
// exactly this country keeps a CNPJ and a state registration.
inline const QString PaisBrasil = QStringLiteral("1058 - BRASIL");

// What the register's boxes hold, as typed, and the state of its check
// boxes: the client as the save writes it. Member by member in the order
// of the save; the box each comes from is named beside it.
struct FichaCliente {
  QString codigo;                            // t(0); empty: the client gets the next free number
  QString senha;                             // Text2, the portal password (kept sealed by the save)
  QString usuario;                           // Text1
  QString empresa;                           // Text3
  QString cliente;                           // t(1)
  QString ativo;                             // t(2)
  QString regiao;                            // Combo1
  QString responsavel;                       // t(3)
  QString endereco;                          // t(4)
  QString bairro;                            // t(5)
  QString estado;                            // t(7)
  QString cidade;                            // t(6)
  QString cep;                               // t(8)
  QString ddd;                               // t(27)
  QString telefone;                          // t(9)
  QString ramal;                             // t(22)
  QString fonte;                             // C
  bool restrito = false;                     // Check3
  QString aniversario;                       // t(11)
  QString cnpj;                              // t(12)
  QString inscricaoestadual;                 // t(13)
  QString dataatualizacao;                   // t(14)
  QString mesorcamento;                      // t(15)
  QString codigomunicipio;                   // t(10)
  QString numero;                            // t(16)
  QString vendedor;                          // c1, the whole entry
  QString prazo1, prazo2, prazo3;            // M(29), M(30), M(31)
  QString desconto;                          // M(25)
  QString ramo;                              // t(17)
  QString obs;                               // t(18)
  QString ultimoorcamento;                   // t(31)
  QString email;                             // t(51)
  QString enderecocobranca, bairrocobranca;  // t(19), t(43)
  QString cidadecobranca, estadocobranca;    // t(44), t(45)
  QString cepcobranca, guiacobranca;         // t(34), t(35)
  QString enderecoentrega, bairroentrega;    // t(42), t(36)
  QString cidadeentrega, estadoentrega;      // t(37), t(38)
  QString cepentrega, guiaentrega;           // t(39), t(40)
  QString guiaendereco;                      // t(41)
  QString contrato;                          // t(46)
  QString complemento;                       // t(20)
  QString cnpjfaturamento;                   // t(57)
  QString inscricaomunicipal;                // t(24)
  QString suframa;                           // t(25)
  QString pais;                              // Combo2
  QString naturezajuridica;                  // t(32)
  QString cnae;                              // t(33)
  QString nomefantasia;                      // t(53)
  QString dataabertura;                      // t(52)
  QString tipoempresa;                       // t(30)
  QString datapesquisa;                      // t(54)
  QString situacaocadastral;                 // t(55)
  bool reteriss = false;                     // Check2
  bool perdido = false;                      // ch
  bool pessoafisica = false;                 // op(0)
};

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
  // The row as the screen loaded it: the save writes only the columns
  // whose value differs from the one loaded, and only while nobody changed
  // those meanwhile (platform/db/row_version.h); a column the screen only
  // shows (the last quote, the counters) is thus never written back.
  // Nothing: every column, no check (a save that loaded nothing).
  std::optional<db::LoadedRow> lido;
  // How a client without a code is numbered: the register's own numbering,
  // or the hand-held import's.
  enum Numeracao { Cadastro, Importacao } numeracao = Cadastro;
};

// The column the save writes a member of the ficha into ("" for a member
// it writes into none).
QString colunadocliente(QString FichaCliente::*campo);
QString colunadocliente(bool FichaCliente::*campo);

// The ficha's country as the save keeps it: a blank country is Brazil.
QString paisgravado(const QString& pais);
// The country keeps a CNPJ and a state registration: exactly Brazil.
bool temcnpj(const QString& pais);

// Every column the save writes from the ficha, by the register's rules:
// texts as typed (an empty box an empty text, never null), numbers by
// numerodotexto, the update date the box's date or today, the opening and
// research dates the box's date or null, the salesman the first five
// characters of the entry, the country as paisgravado says with CNPJ and
// state registration empty for any other country than Brazil, web false
// and the discount mark following the discount.
GravacaoCliente colunasdaficha(const FichaCliente& f);

// The first required field of the ficha left exactly empty (a blank counts
// as filled), in the order of the check: its step, its member and its
// message. Nothing when every one holds something.
struct CampoVazio {
  int passo;
  QString FichaCliente::*campo;
  QString mensagem;
};
std::optional<CampoVazio> obrigatoriovazio(const FichaCliente& f);

// The other client the save asks about before it stores a CNPJ/CPF: the
// first by code that holds it under another code, when its name differs
// from `nome`. Nothing for a blank or exempt ("ISENTO" in any case) number.
struct ClienteRepetido {
  QString codigo;
  QString nome;
};
std::optional<ClienteRepetido> cnpjrepetido(const db::Connection& bnc, const QString& cnpj, const QString& codigo,
                                            const QString& nome);
// Points the list at every client that holds the CNPJ/CPF under another
// code, by code, and refreshes it.
void listacnpjrepetido(db::DataControl& lista, const QString& cnpj, const QString& codigo);

// Conflito: another station changed or deleted the row since the screen
// loaded it (or saved a client under a new code meanwhile).
enum class RecusaGravacao { Nenhuma, SemDireitoGravar, SemDireitoAlterar, CodigosEsgotados, SemChaveSenha, Conflito };

struct ResultadoGravacao {
  RecusaGravacao recusa = RecusaGravacao::Nenhuma;
  QString codigo;  // the saved client's code
  bool novo = false;
  db::RowClaim conflito;  // Conflito: what became of the row
  db::LoadedRow gravado;  // saved: the row as the screen holds it now (RowClaim::saved)
};

// Highest client code a new client can get.
inline constexpr int MaiorCodigo = 99999;

// Opens rs on the rows of the client with this code (all columns).
void abrecliente(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo);
// Opens rs on every client that holds this CNPJ/CPF, by code.
void abreclientesporcnpj(db::RecordSet& rs, const db::Connection& bnc, const QString& cnpj);

// The refusal the rights give a save of this code, before anything is
// shown or written: a client not stored yet (an empty code included)
// needs the right to save, a stored one the right to alter.
RecusaGravacao recusapelosdireitos(const db::Connection& bnc, const QString& codigo, const security::Direitos& direitos);

// Saves the client in one transaction on bnc: a client not yet stored
// needs the right to save, a stored one the right to alter; a new client
// without a code gets, under the numbering lock so two stations never take
// the same code, the next number after the highest code that does not
// begin with A or B, or, numbered as the hand-held import numbers, the
// next code after the highest of all, its letter kept (B0099 gives B0100,
// 99999 gives 100000). The portal password (SENHAVELMORA) is kept sealed
// as senhaportalguardada says; a new password the installation cannot
// seal is refused. The audit runs inside the transaction, before any
// column is written, with the client's code. With the row as the screen
// loaded it, the save locks the row and writes the columns its user
// changed, unless another writer changed one of them meanwhile or deleted
// the row (Conflito). A refusal writes nothing. A failure throws with
// `passo` at the failing step, and nothing remains of the save. Leaves rs
// on the saved row.
ResultadoGravacao gravacliente(const db::Connection& bnc, db::RecordSet& rs, const GravacaoCliente& g,
                               const security::Direitos& direitos, const std::function<void(const QString& codigo)>& auditoria,
                               int& passo);

// One column of a stored client changed from the generic search's grid,
// through the register's save (the right to alter, the audit, one
// transaction): only a column the register's boxes write, the typed text
// taken by that column's rule in colunasdaficha (a flag as "Verdadeiro",
// "Falso", "True", "False" or a number). A changed discount moves its
// mark; a country other than Brazil, and a CNPJ or state registration of
// a client of another country, leave both of those empty.
enum class RecusaAlteracao { Nenhuma, SemDireitoAlterar, SemCliente, ColunaFixa, SemChaveSenha };
RecusaAlteracao alteracampocliente(const db::Connection& bnc, const QString& codigo, const QString& coluna, const QString& texto,
                                   const security::Direitos& direitos,
                                   const std::function<void(const QString& codigo)>& auditoria);

// The lists of the register. Each points a list at its rows and refreshes
// it, or opens a record set on them.
// Every country ("code", "name" first), by name.
void listapaises(db::DataControl& lista);
// Every client by name, code first; with `todos` false, none (the empty
// browse set the register starts with).
void listaclientes(db::DataControl& lista, bool todos);
// The complaints of the client.
void listareclamacoes(db::DataControl& lista, const QString& codigo);
// The salesmen by code (code and name first), and the regions (the
// description first) in the order of the table.
void abrevendedores(db::RecordSet& rs, const db::Connection& bnc);
void abreregioes(db::RecordSet& rs, const db::Connection& bnc5);

// The user is on the staff register (the mail reader is theirs only).
bool funcionariocadastrado(const db::Connection& bnc6, const QString& usuario);

// The folder that keeps a party's linked documents: <data folder>
// <documents folder>, the kind's folder ("clientes/", "fornecedores/",
// "vendedores/", "transportador/", "bancos/", "funcionarios/" for the
// party kinds 1 to 6) and the code; "" for another kind, or for a code
// that is not one plain file name (common::nomedearquivo).
QString pastadaparte(int tipo, const QString& codigo);
// The client's: <data folder><documents folder>clientes/<code>.
QString pastacliente(const QString& codigo);
// The file lies inside that folder once "..", links and the like are
// resolved; a path that leaves it (or an empty code) gives false.
bool dentrodapastacliente(const QString& caminho, const QString& codigo);

// Inside the caller's transaction: stations writing the same client's
// order counter take their turns (the embedded database's write
// transaction already serialises them). The turn is the client's key
// turn, the one a save of a new client of that code takes too.
void travacliente(const db::Connection& bnc, const QString& cliente);

// Sets posto to false on every client that has none (bnc, CADASTRO DE
// CLIENTES): the correction the main window offers before the
// maintenance program.
void corrigepostos(const db::Connection& bnc);

}  // namespace registers
