#pragma once
// The batch text files of service invoices (RPS): one saved service note
// written as the fixed-width record of its city's layout into the client's
// folder under the NFS-e folder, "lote_" + note number + pass + ".txt",
// which the conversion step turns into the city's batch request. Each
// builder reads the note from the tables the save wrote, counts the pass
// on the note's row, returns its refusals and width boxes for the form
// to show, and marks the note generated once the file is written.

#include <QString>

#include "common/avisos.h"

namespace db {
class Connection;
}

namespace fiscal {

// What the note form hands a builder.
struct EntradaRps {
  QString nota;     // the note-number box t(11)
  QString cliente;  // the client box t(0): its first five characters name the client folder
  int tiponota = 4;
  QString pastanfse;  // the company's NFS-e folder
  QString cbws;       // the web-service box: municipality code, " - ", the city
};

// What a builder did.
struct LoteRps {
  bool gerado = false;           // the batch file was written and the note marked
  qint64 passagem = 0;           // the pass counted on the note (0: none)
  QString linha;                 // the file's name
  QString arquivo;               // its whole path
  bool desabilitaenvio = false;  // the DSF layout disables "Enviar Rps" once written
  std::vector<common::Aviso> avisos;  // the refusals, width boxes and failed steps, for the form
};

// The ABRASF / GINFES-type record: 52 fields, 3053 characters. A failing
// step leaves its notice ("Erro na linha " + step + " - " + number, titled
// "geranfes") and the next one runs.
LoteRps geranfes(const db::Connection& bnc, const EntradaRps& e);
// The DSF layout: a header of 2459 characters and one line per service. A
// failing step leaves its notice ("Erro na linha " + step + " " + its text)
// and the build stops.
LoteRps geranfesdsf(const db::Connection& bnc, const EntradaRps& e);
// The PAULISTANA layout: 52 fields, 3053 characters. A failing step throws
// platform::NumberedError to the caller.
LoteRps geranfespaulistana(const db::Connection& bnc, const EntradaRps& e);

// The builder of the municipality's provider: 1 DSF, 2 PAULISTANA, any
// other the ABRASF / GINFES type.
LoteRps geralote(const db::Connection& bnc, int provedornfse, const EntradaRps& e);

}  // namespace fiscal
