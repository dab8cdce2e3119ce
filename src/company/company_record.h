#pragma once
// The issuing companies of table EMPRESA apart from the register, and the
// rules of the default company: a company keeps one row, updated in place
// by each save; a row is marked as the default only while no row of the
// table is, and the default company is never deleted. Beside them, the one
// row of general conditions quotes take over (CONDICOES GERAIS), and what
// reading a company whole needs of its municipality.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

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
inline constexpr int PosicaoLogin = 18;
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
  // Where the service notes go (common::NfseDestino); none: the default of
  // the company's tax regime.
  std::optional<int> nfsenacional;
  QString nbs;           // the services' NBS code, for the national DPS
  QString indop;         // the IBS/CBS operation indicator, for the national DPS
  // The company's option on its IBS and CBS (the NF-e's tpRegimeIBSCBS,
  // OpcoesIbsCbs); none without one.
  std::optional<int> regimeibscbs;
};

// The options a company has on its IBS and CBS, by the code the NF-e
// gives them (tpRegimeIBSCBS), as the register lists them: 0 none; 1 a
// company of the Simples (CRT 1 or 2) that opted for the regular regime of
// the IBS and CBS; 2 to 4 a company of the normal regime (CRT 3) whose
// option for the Simples is pending, without the regular regime as CRT 1
// (2) or CRT 2 (3) would be, or with it (4).
inline constexpr const char* OpcoesIbsCbs[] = {
    "0 - Nenhuma", "1 - Simples Nacional com regime regular do IBS e da CBS",
    "2 - Opção pendente pelo Simples (CRT 1), sem regime regular",
    "3 - Opção pendente pelo Simples (CRT 2), sem regime regular",
    "4 - Opção pendente pelo Simples, com regime regular"};
// Why the company's option cannot go with its regime (CRT), in words;
// empty when it can: option 1 is a Simples company's, 2 to 4 a normal
// regime's.
QString recusaopcaoibscbs(int crt, int opcao);

struct EmpresaGravada {
  qint64 id = 0;
  bool padrao = false;
  // The row the register loaded was changed where its user changed it, or
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito;
  db::LoadedRow linha;  // saved: the row as it stands now
};

// Saves the company whose CGC is campos[PosicaoCnpj], on bnc (mestre1), in one
// transaction (a savepoint inside the caller's): its row is updated in
// place, keeping its id and default flag (further rows of the same CGC are
// removed, the flag of any of them passing to the row kept), or a new row
// is added. Either becomes the default when no row of the table is. Throws
// db::DbError (or std::runtime_error for a password that cannot be
// sealed), with nothing written. A company the register loaded (`lido`)
// writes only the columns its user changed since, and nothing while
// another writer changed one of those or deleted the row (`conflito`).
EmpresaGravada gravaempresa(const db::Connection& bnc, const DadosEmpresa& dados,
                            const std::optional<db::LoadedRow>& lido = std::nullopt);

// The rows of EMPRESA.
int contaempresas(const db::Connection& bnc);

// The statement of the register's list: every company, the default first.
QString listaempresas();
// Opens rs on the rows of the company of that CNPJ, in order of id.
void abreempresa(db::RecordSet& rs, const db::Connection& bnc, const QString& cnpj);
// Opens rs on the default company: the first row marked as default in
// order of id (no row when none is marked).
void abreempresapadrao(db::RecordSet& rs, const db::Connection& bnc);
// Opens rs on every row, in order of id.
void abreempresas(db::RecordSet& rs, const db::Connection& bnc);
// Opens rs on one row per CNPJ (columns CGC, nome and id: its first name
// and lowest id), in order of that id.
void abrecnpjs(db::RecordSet& rs, const db::Connection& bnc);

// Some row of the CNPJ is marked as the default.
bool empresaprincipal(const db::Connection& bnc, const QString& cnpj);
// Why a company was kept: one of its rows is the default, or its CNPJ
// still has documents (notes, titles, movements, commission rows: the
// rows of every table of a company's whose rows become final), which would
// stand under a CNPJ no company has; none when it was deleted.
struct EmpresaMantida {
  bool principal = false;
  QStringList documentos;  // the tables holding its documents, in the schema's order
  bool mantida() const { return principal || !documentos.isEmpty(); }
};
// Deletes every row of the CNPJ, in one transaction, with the company's
// rows taken: nothing deleted, and why, when one of them is the default or
// the CNPJ has documents by then (the first company's documents including
// those stored without a CNPJ); a row being written under its CNPJ (which
// takes its row, as every company table's write does) is waited for. Its
// rows that never become final go with it. Throws db::DbError.
EmpresaMantida excluiempresa(const db::Connection& bnc, const QString& cnpj);
// What the user is told of a company kept for its documents.
QString mensagemempresacomdocumentos(const EmpresaMantida& m);

// CIDADE and ESTADO of the row of lowest id (empty when null); nothing
// while the table has no row.
struct LocalEmpresa {
  QString cidade;
  QString estado;
};
std::optional<LocalEmpresa> localdaprimeiraempresa(const db::Connection& bnc);

// The general conditions of quotes: the four texts of the first row.
struct CondicoesGerais {
  std::array<QString, 4> textos;  // payment, validity, delivery, remark
  db::LoadedRow lido;             // the row as read
};
// The first row (a null column empty); nothing while the table has none.
// bnc7: the quotes' catalog (ORCAMENTOS).
std::optional<CondicoesGerais> lecondicoes(const db::Connection& bnc7);
// An empty table gets its row, with "À VISTA" as the payment condition.
void criacondicoes(const db::Connection& bnc7);

// What a save of the register found and wrote.
struct CadastroGravado {
  EmpresaGravada empresa;
  // The conditions' row the register loaded was changed where its user
  // changed it, or deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflitocondicoes;
  db::LoadedRow condicoes;  // saved: the conditions' row as the screen holds it

  // The conflict that stopped the save: the company's, else the conditions'.
  const std::optional<db::RowClaim>& conflito() const { return empresa.conflito ? empresa.conflito : conflitocondicoes; }
};

// Saves the company (as gravaempresa) and the general conditions, in upper
// case, into the first row (or a new one), together or not at all. Throws
// with nothing written. The conditions' row the register loaded
// (`condicoeslidas`) takes only the texts its user changed since, and
// nothing while another writer changed one of those or deleted the row.
CadastroGravado gravacadastro(const db::Connection& bnc, const db::Connection& bnc7, const DadosEmpresa& dados,
                              const CondicoesGerais& condicoes, const std::optional<db::LoadedRow>& lido = std::nullopt,
                              const std::optional<db::LoadedRow>& condicoeslidas = std::nullopt);

// The tax authority's code of the city in that state: the municipality
// whose name is the city, or whose plain-capitals name is the city in
// plain capitals; nothing when there is none. Throws db::DbError.
std::optional<QString> codigomunicipio(const db::Connection& bnc, const QString& cidade, const QString& estado);

// The service-invoice provider of a municipality code: 1 DSF, 2
// PAULISTANA, 4 a municipality without a named provider, 0 none known.
// Throws db::DbError.
int provedornfse(const db::Connection& bnc, const QVariant& municipio);

// The SIAFI code and name of a city (its name or its name in plain
// capitals); nothing when the city is not there. Throws db::DbError.
struct Siafi {
  QString codigo;
  QString nome;
};
std::optional<Siafi> siafidacidade(const db::Connection& bnc, const QString& cidade);

}  // namespace company
