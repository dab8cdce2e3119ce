#pragma once
// What a sending of online slips needs before any title goes: the client's
// part of the titles, the service's slip site and the central server's
// slip catalog opened on the shared remote connection, or the refusal that
// stops it. The receivables screen and the quote form send through it.

#include <QString>

#include "finance/online_slips_record.h"

namespace db {
class Connection;
}

namespace finance {

struct PreparoBoletos {
  enum Recusa {
    Nenhuma,
    SemCliente,  // "Cliente Não Cadastrado!!"
    SemServico,  // no central server or slip site in this installation
    SemConexao   // the central server did not answer
  } recusa = Nenhuma;
  QString mensagem;  // the refusal's text
  SacadoBoleto sacado;
  QString site;
  const db::Connection* remoto = nullptr;  // the slip catalog on the central server
};

// Reads the client `cliente` through `bnc` (a database failure reaches the
// caller) and opens the remote connection last: the caller that gets no
// refusal closes it after the sending (registers::FechaBancoRemoto).
PreparoBoletos preparaboletos(const db::Connection& bnc, const QString& cliente);

}  // namespace finance
