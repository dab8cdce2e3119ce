#pragma once
// A service note issued through the national NFS-e issuer: its DPS fixed
// (series, number from the one numbering and identifier, kept on the note
// for every retry), built, signed with the company's certificate and sent;
// the NFS-e the issuer made (access key, number, XML) recorded on the
// note, which becomes final as an NFS-e the city issued does. Every answer
// comes through the issuer's layer (nfse::Nacional), which gives only an
// NFS-e checked to be this DPS's (its key recomputed, the DPS it carries,
// the issuer's signature under a root kept) or the reason it is not; such
// an answer is Invalida on every road, nothing recorded. A send whose
// answer was lost, and any later try of a DPS already fixed, first ask the
// issuer whether that DPS already made an NFS-e, so one DPS never makes
// two. Stations take the note's turn for the whole try: a second station
// finds the NFS-e the first recorded. Nothing here asks or shows anything.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/issuing_company.h"

namespace db {
class Connection;
}
namespace nfe {
class Certificado;
}
namespace nfse {
class Nacional;
struct RespostaNacional;
}  // namespace nfse

namespace fiscal {

struct EmissaoNacional {
  enum Resultado {
    Emitida,      // the NFS-e was made now (or found made by this DPS) and recorded
    JaEmitida,    // the note already had its NFS-e: nothing was sent
    Recusada,     // the issuer refused the DPS: nothing marked
    SemResposta,  // no answer, and the DPS's look-up found nothing: nothing marked
    Falhou,       // the DPS could not be built or signed, or an answer that cannot be read
    Invalida,     // the issuer answered with an NFS-e that is not this DPS's: nothing recorded
  };
  Resultado resultado = Falhou;
  QString iddps;
  QString chave;   // the NFS-e's access key (50 characters)
  QString numero;  // the NFS-e's number
  QByteArray xml;  // the NFS-e as the issuer gave it
  QString mensagem;  // what the user is told, in Portuguese
  QByteArray resposta;  // Invalida: the answer as it came, kept for support
};

// The national environment the company's service notes go to: the one
// its register stores, or, when it stores none, the environment of the
// note form (1 production, else the restricted test environment).
common::NfseDestino destinonacional(const db::Connection& bnc, int ambientenota);

// Why nothing may go to the national issuer yet: the company's register
// holds neither its tax regime nor where its service notes go (a company
// of an earlier version), so the road would be a guess. Empty when one of
// them is there.
QString rotanaoescolhida(const db::Connection& bnc);

// Issues the saved service note of that number of the company in hand;
// refused, before a DPS is fixed, while rotanaoescolhida says so.
EmissaoNacional emitenfsenacional(const db::Connection& bnc, const QString& nota, common::NfseDestino destino,
                                  const nfe::Certificado& certificado, const nfse::Nacional& api, const QDateTime& agora);

// The note's NFS-e looked up at the national issuer: by its access key
// when the note has one (the NFS-e as the issuer holds it now, nothing
// recorded), else by the DPS fixed for it, an NFS-e that DPS made being
// recorded as emitenfsenacional records it (under the note's turn).
// Emitida when it was found and recorded now, JaEmitida when the key was
// queried, SemResposta when the issuer did not answer or holds none,
// Invalida when it answered with another document (nothing to show).
EmissaoNacional consultanfsenacional(const db::Connection& bnc, const QString& nota, const nfse::Nacional& api);

// The cancellation of the note's NFS-e by the national event (101101):
// the event request built, signed and registered at the issuer, and the
// note recorded cancelled as a cancellation the city confirmed is
// (registracancelamentonfse) with the reason entry. codigo is the
// layout's reason (1 error in the issue, 2 service not rendered, 9
// other); motivo its text, 15 to 255 characters.
struct CancelamentoNacional {
  bool cancelada = false;
  QString mensagem;    // what the user is told, in Portuguese
  QByteArray evento;   // the event the issuer registered
  QDateTime data;      // the moment recorded on the note
  QByteArray resposta; // an answer that is not of this event: as it came, kept for support
};
CancelamentoNacional cancelanfsenacional(const db::Connection& bnc, const QString& nota, common::NfseDestino destino,
                                         const QString& codigo, const QString& motivo, const QString& entrada,
                                         const nfe::Certificado& certificado, const nfse::Nacional& api,
                                         const QDateTime& agora);

// The event request (pedRegEvento) of the cancellation of that NFS-e,
// unsigned; empty when the key or the CNPJ do not fit.
QByteArray pedidocancelamentonacional(const QString& chave, const QString& cnpj, common::NfseDestino destino,
                                      const QDateTime& agora, const QString& codigo, const QString& motivo);

// The issuer's refusal as the user reads it: each message's code and text.
QString recusanacional(const nfse::RespostaNacional& r);

// The NFS-e's number (nNFSe) and processing moment (dhProc) in its XML;
// empty when absent.
struct DadosNfse {
  QString numero;
  QString processamento;
};
DadosNfse dadosdanfse(const QByteArray& xml);

}  // namespace fiscal
