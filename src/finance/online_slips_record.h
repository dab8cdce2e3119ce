#pragma once
// The online bank slips: receivables sent as titles of the online slip
// service, rows of titulosempresas on the maker's central server, whose
// slip page shows them. A finalised quote sends all its receivables; the
// receivables screen sends the title in hand.

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

// The client's part of every title, from the client register.
struct SacadoBoleto {
  QString sacado, cnpj, endereco, bairro, cidade, uf, cep, email, telefone;
};
// Nothing when no client has the code.
std::optional<SacadoBoleto> sacadoboleto(const db::Connection& bnc, const QString& cliente);

// The company in hand as the titles carry it.
struct EmpresaBoleto {
  QString cnpj;  // the CNPJ the titles are kept under
  QString nome;
  QString endereco;  // street, number and city, blank-separated
  double mora = 0;   // daily late-payment interest, percent
  double multa = 0;  // late-payment fine, percent
};

// Why the sending stopped at a receivable (the titles sent before it stay).
enum class ParadaBoleto {
  Nenhuma,
  BancoNaoCadastrado,  // "Banco Não cadastrado corretamente!!"
  SemConvenio,         // bank 001 without an agreement number
  SemCarteira,         // "Este Titulo não Possui Carteira Cadastrada impossivel continuar!!"
  CarteiraNaoGera,     // the wallet issues no slips
};
QString mensagemboleto(ParadaBoleto parada);

struct EnvioBoletos {
  ParadaBoleto parada = ParadaBoleto::Nenhuma;
  int enviados = 0;
  QString cnpj;  // the CNPJ of the last title (a receivable's own CNPJ takes over from then on)
  QString nota;  // the quote code of the last title sent; empty when none was
};

// Sends the receivables of `orcamento` (under the company filter `filtro`)
// in the order they were written: title n of the sending gets parcela n.
// Each title replaces the earlier rows of its receivable (delete, insert,
// update in one transaction of the central server), so sending again
// never doubles a title. Every value is bound.
EnvioBoletos enviaboletos(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& central,
                          const QString& orcamento, const SacadoBoleto& sacado, const EmpresaBoleto& empresa,
                          const db::SqlCondition& filtro);

struct EnvioTitulo {
  ParadaBoleto parada = ParadaBoleto::Nenhuma;
  int enviados = 0;
  QString cnpj;  // the CNPJ the title went under: its own, else the company's
  // The bank's instruction lines and the reference of the last row.
  QString instrucoes[3];
  QString referente;
};

// Sends the rows of the receivable `codigo` (under `filtro`) as its
// parcels 1, 2...: every row's bank is checked first, and a stop writes
// nothing; then the title's earlier central rows are replaced by one
// transaction of the central server (delete, inserts and updates), so a
// failure leaves them as they were. A code without rows writes nothing.
// The quote's wallet checks do not apply. Throws db::DbError.
EnvioTitulo enviatitulo(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& central, const QString& codigo,
                        const SacadoBoleto& sacado, const EmpresaBoleto& empresa, const db::SqlCondition& filtro);

// The saved note whose slips are registered: its header table (NOTAS,
// NOTAS1 or NFCE, whose client is the one of its CPF), the status its
// saved rows carry for the note's kind, and the codes its receivables
// carry (its instalments' codes, number and mark of its kind: the sales
// area's codigoconta), which tell its receivables from those of a note of
// another kind of the number.
struct NotaBoletos {
  QString tabela;
  bool status = false;
  QStringList contas;
};

struct RegistroBoletos {
  enum class Fim {
    Registrados,
    NotaNaoSalva,  // "Esta Nota Não Esta Salva!!(boleto)"
    SemCliente,    // "Cliente Não Cadastrado!! Impossivel Criar Boletos"
    SemServico,    // the service cannot be reached
    Parada,        // a receivable's bank: `parada` says why
  };
  Fim fim = Fim::Registrados;
  ParadaBoleto parada = ParadaBoleto::Nenhuma;
  int parcelas = 0;  // titles written
};

// Opens the connection to the slip service; throws when it cannot be reached.
using AbreServico = std::function<const db::Connection&()>;

// registraboletos: the receivables of the saved note `nota` (those of its
// codes, `tipo.contas`, of its client; of the company in hand when
// `daempresa` is not empty) become the note's titles on the service, keyed
// by the company's CNPJ, the note and the parcel. The note and its client
// are found before the service is opened; every receivable's bank (and
// bank 001's agreement) is checked before anything is written; then one
// transaction of the service deletes the note's earlier titles of that
// client and writes one title per
// receivable, parcels 1, 2... in the order of the "/n" instalment of their
// codes, so registering again replaces them. `filtro` is the company
// filter of the note and of the banks. Throws db::DbError; a failure
// writes nothing.
RegistroBoletos registraboletos(const db::Connection& bnc, const db::Connection& bnc1, const AbreServico& servico,
                                const QString& nota, const NotaBoletos& tipo, const EmpresaBoleto& empresa,
                                const db::SqlCondition& filtro, const QString& daempresa);

// A title's rows on the service: the CNPJ they are keyed by (the title's
// own, else the company's) and the title's code.
using TituloRemoto = std::pair<QString, QString>;
// Takes those titles' rows off the service, in one transaction of the
// central server. Throws db::DbError.
void apagatitulosremotos(const db::Connection& central, const std::vector<TituloRemoto>& titulos);

// The slip page of the titles on the service at `site` (a host, with or
// without its scheme; the web's plain scheme when none): /boleto/boleto.asp
// with empresacnpj, nota and bol, each value encoded. The quote's page
// takes bol 0, a receivable's 1.
QString enderecoboletos(const QString& site, const QString& cnpj, const QString& nota, int bol = 0);

}  // namespace finance
