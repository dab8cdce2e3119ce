#pragma once
// The issuing companies of table EMPRESA and the rules of the default
// company: a company keeps one row, updated in place by each save, and a
// row is marked as the default only while no row of the table is.

#include <QString>
#include <array>
#include <optional>

namespace company {

// Columns 0 to 21 of EMPRESA, in table order: the register's boxes t(0)
// to t(21) fill them by position.
inline constexpr const char* ColunasEmpresa[22] = {"NOME",     "NATUREZA",      "ENDERECO",
                                                   "BAIRRO",   "CIDADE",        "ESTADO",
                                                   "TELEFONE", "CEP",           "FAX",
                                                   "CGC",      "INSC ESTADUAL", "CERTIFICADO DE CAPACITACAO",
                                                   "EMAIL",    "CONTATO",       "numero",
                                                   "iestST",   "IMunic",        "servidor smtp",
                                                   "login",    "senha",         "codigo municipio",
                                                   "cnae"};
inline constexpr int PosicaoCnpj = 9;
inline constexpr int PosicaoSenha = 19;

// One company as the register saves it.
struct DadosEmpresa {
  std::array<QString, 22> campos;  // by column position; campos[PosicaoSenha] is not used
  // A new SMTP password, kept encrypted; nullopt keeps the stored one.
  std::optional<QString> senhasmtp;
  bool epp = false;
  int crt = 1;
  int regime = 0;
  bool incentivo = false;
  double iss = 0;
  QString itoken;
  QString csc;
};

struct EmpresaGravada {
  qint64 id = 0;
  bool padrao = false;
};

// Saves the company whose CGC is campos[PosicaoCnpj], on BNC, in one
// transaction (a savepoint inside the caller's): its row is updated in
// place, keeping its id and default flag (further rows of the same CGC are
// removed, the flag of any of them passing to the row kept), or a new row
// is added. Either becomes the default when no row of the table is. Throws
// db::DbError (or std::runtime_error for a password that cannot be
// sealed), with nothing written.
EmpresaGravada gravaempresa(const DadosEmpresa& dados);

// The rows of EMPRESA.
int contaempresas();

}  // namespace company
