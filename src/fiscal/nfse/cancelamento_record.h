#pragma once
// What the cancellation of an issued service invoice (NFS-e) reads and
// records: the note's current row, the city's web-service provider, the
// cancellation request handed to the outside transmitter in one of its
// three layouts (ABRASF, GINFES, DSF), the transmitter's reply and the
// cancellation the city confirmed. Values reach SQL as parameters; the
// request is made by the XML writer, every value escaped. Nothing here
// shows or asks anything.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class Database;
}  // namespace db

namespace fiscal {

// --- The note ---------------------------------------------------------------------------

// The service note has its current row in NOTAS1 under that identity
// (number, status and, with several companies, the company in hand).
// Throws db::DbError.
bool notadeservicosalva(const db::Connection& bnc, const db::SqlCondition& identidade);

// The city confirmed the cancellation: the note's own row gets cancelada,
// motivo and OBSERVAÇÕES (the whole reason entry), data cancelamento, and
// protocolo cancelamento when one is given (the direct route, which has no
// value for it, gives it empty). One statement; false when no row is the
// note's. Throws db::DbError.
bool registracancelamentonfse(const db::Connection& bnc, const db::SqlCondition& identidade, const QDateTime& data,
                              const QString& motivo, const std::optional<QString>& protocolo);
// The schema update's step over the service notes an earlier version's
// cancellation with the city left with their reason in motivo alone: a
// note whose remarks are empty takes the reason there; remarks a note
// holds stay as they are. Throws db::DbError.
void motivosnasobservacoes(db::Database& d);

// --- The city's provider ---------------------------------------------------------------

enum class ProvedorCancelamento {
  SemLinha,     // webservices has no row of the city
  SemProvedor,  // its provider column is null
  Dsf,
  Paulistana,
  Outro,  // the ABRASF and GINFES family
};
// The provider of the city whose IBGE code is `municipio` (the text of the
// web-service box before its first dash, trimmed); a code that is not a
// number has no row. Throws db::DbError.
ProvedorCancelamento provedorcancelamento(const db::Connection& bnc, const QString& municipio);

// The city's code of the web-service box "code - name": the text before
// the first dash, trimmed.
QString municipiodacaixa(const QString& cbws);

// --- The request -----------------------------------------------------------------------

// The city whose requests take the ABRASF layout and its 15-digit numbers.
inline const QString CidadeAbrasf = QStringLiteral("4314902");

// An NFS-e number as that city takes it: its first 4 characters (the
// year), then its characters from the sixth on left-padded with zeros to
// 11 ("2015/45" is "201500000000045"; a 15-digit number whose fifth
// character is a zero stays as it is). Nothing when the rest is longer
// than 11 characters.
std::optional<QString> numeronfsequinzedigitos(const QString& numero);

// The namespaces the services publish for their cancellation requests.
struct EspacosCancelamento {
  QString abrasf = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
  QString ginfesenvio = QStringLiteral("http://www.ginfes.com.br/servico_cancelar_nfse_envio");
  QString ginfestipos = QStringLiteral("http://www.ginfes.com.br/tipos");
  QString dsflote = QStringLiteral("http://localhost:8080/WsNFe2/lote");
  QString dsftipos = QStringLiteral("http://localhost:8080/WsNFe2/tp");
  QString dsfesquema = QStringLiteral("http://localhost:8080/WsNFe2/xsd/ReqCancelamentoNFSe.xsd");
};

// What a cancellation request carries.
struct PedidoCancelamentoNfse {
  int tipo = 0;       // 1 the ABRASF and GINFES family, 2 DSF
  QString municipio;  // the web-service box's city code: "4314902" takes the ABRASF layout whatever the kind
  QString cnpj;       // the company's CNPJ digits
  QString cidade;     // the IBGE code (kind 1) or the SIAFI code (kind 2)
  QString lote;       // the DSF batch's identifier
  QString inscricao;  // the company's municipal registration
  QString numeronfse;
  QString verificacao;   // DSF only
  QString cancelamento;  // the cancellation code (ABRASF) or the reason (DSF); GINFES takes none
};

// The request document, one line of UTF-8 text: ABRASF for city
// 4314902, GINFES for the other cities of kind 1, DSF for kind 2; nothing
// for any other kind.
std::optional<QString> documentocancelamento(const PedidoCancelamentoNfse& p, const EspacosCancelamento& ns = {});

// The transmitter's file names of a note's cancellation: "nfse_" + CNPJ
// digits + "_" + note number + the suffix ("-ped-cannfse.xml" the request,
// "-cannfse.xml" the reply, "-cannfse.err" the error marker). Empty when
// the name would hold anything but letters, digits, ".", "_" and "-".
QString nomecancelamento(const QString& cnpj, const QString& nota, const QString& sufixo);
// A file name built from data: the name itself when it holds only letters,
// digits, ".", "_" and "-", else empty.
QString nomeseguro(const QString& nome);

// --- The reply ---------------------------------------------------------------------------

struct RespostaCancelamento {
  enum Tipo {
    ComData,   // the cancellation's date-time was taken (datahora)
    SemData,   // a cancellation reply without a date-time: not confirmed
    ErroNs5,   // the city's error list (codigo, mensagem, correcao)
    Ilegivel,  // a reply of another shape, or one the XML reader refused
  } tipo = Ilegivel;
  QString datahora;  // as the city wrote it, year-month-day "T" time
  // SemData with a message, and ErroNs5: the city's error.
  bool temerro = false;
  QString codigo, mensagem, correcao;
};
// The transmitter's reply read: it must pass the XML reader (size, no
// DTD, entities or network) before its tags are looked at. Values are the
// text between the first opening tag and the next closing tag, their
// character references resolved; an absent tag gives an empty value.
RespostaCancelamento leretornocancelamento(const QByteArray& resposta);

// A date-time of the city services, year-month-day "T" hours:minutes:
// seconds, as the form shows it: dd/mm/yyyy hh:mm:ss. An offset or
// fractions after the seconds are dropped. Nothing when the result is not
// a valid date and time.
std::optional<QDateTime> datahoradacidade(const QString& xml);

}  // namespace fiscal
