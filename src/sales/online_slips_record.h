#pragma once
// The online bank slips of a finalised quote: every receivable of the quote
// becomes a title of the online slip service, a row of titulosempresas on
// the maker's central server, and the service's slip page shows them.

#include <QString>
#include <optional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace sales {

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

// The slip page of the titles on the service at `site` (a host, with or
// without its scheme; the web's plain scheme when none): /boleto/boleto.asp
// with empresacnpj, nota and bol=0, each value encoded.
QString enderecoboletos(const QString& site, const QString& cnpj, const QString& nota);

}  // namespace sales
